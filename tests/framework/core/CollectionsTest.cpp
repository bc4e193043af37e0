// CArray, CList, CMap and their concrete kinds: POSITION iteration, lookups and archive round trips.
#include "framework/Pch.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// The archive sits in its own scope because CArchive buffers its output. Its destructor flushes
// the last bytes into the file, so the length read afterwards covers everything the object stored.
std::vector<BYTE> StoreObject(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    // Storing left the position at the end, so without the rewind the read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Reverses StoreObject: the bytes go into a memory file, the position returns to the start, and
// the object's own Serialize reads them back.
void LoadObject(const std::vector<BYTE>& bytes, CObject& object)
{
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

struct Record {
    int id;
    CString name;
};

} // namespace

TEST(Collections, ListIteratesForwardAndBackward)
{
    CStringList list;
    list.AddTail(L"b");
    list.AddTail(CString(L"c"));
    list.AddHead(L"a");
    POSITION pos = list.GetHeadPosition();
    CString joined;
    // GetNext returns the element at pos and then moves pos on. It turns null after the tail,
    // which ends the loop; GetPrev does the same towards the head.
    while (pos)
        joined += list.GetNext(pos);
    EXPECT_STREQ(L"abc", joined);
    joined.Empty();
    for (pos = list.GetTailPosition(); pos;)
        joined += list.GetPrev(pos);
    EXPECT_STREQ(L"cba", joined);
    EXPECT_EQ(3, list.GetCount());
}

TEST(Collections, ListInsertsFindsAndRemoves)
{
    CList<int, int> list;
    for (int i = 1; i <= 5; ++i)
        list.AddTail(i);
    POSITION three = list.Find(3);
    ASSERT_NE(nullptr, three);
    // The position stays valid while its neighbours change. The inserts give 1 2 30 3 31 4 5;
    // dropping index 0, the tail 5 and the head 2 leaves 30 3 31 4.
    list.InsertBefore(three, 30);
    list.InsertAfter(three, 31);
    list.RemoveAt(list.FindIndex(0));
    EXPECT_EQ(5, list.RemoveTail());
    EXPECT_EQ(2, list.RemoveHead());
    std::vector<int> rest;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        rest.push_back(list.GetNext(pos));
    EXPECT_EQ((std::vector<int>{30, 3, 31, 4}), rest);
    EXPECT_EQ(nullptr, list.Find(99));
    // Four elements remain, so index 4 is one past the last and gives null.
    EXPECT_EQ(nullptr, list.FindIndex(4));
    list.SetAt(list.GetHeadPosition(), 7);
    EXPECT_EQ(7, list.GetHead());
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
}

TEST(Collections, ArrayGrowsInsertsAndRemoves)
{
    CArray<Record, const Record&> records;
    // The array starts empty with a growth step of 2, so the ten additions have to carry existing
    // records, each with a CString, through growth.
    records.SetSize(0, 2);
    for (int i = 0; i < 10; ++i)
        records.Add(Record{i, CString(L'n', i)});
    EXPECT_EQ(10, records.GetSize());
    // Two copies go in before id 1, giving 0, 100, 100, 1 to 9. Removing index 0 leaves eleven
    // records, so id 9 with its nine letters ends up at index 10.
    records.InsertAt(1, Record{100, L"x"}, 2);
    records.RemoveAt(0);
    EXPECT_EQ(100, records[0].id);
    EXPECT_EQ(100, records[1].id);
    EXPECT_EQ(1, records[2].id);
    EXPECT_STREQ(L"nnnnnnnnn", records[10].name);
    // Writing at index 15 stretches the array to 16 elements, and indexes 11 to 14 become the gap.
    records.SetAtGrow(15, Record{15, L"far"});
    EXPECT_EQ(16, records.GetSize());
    EXPECT_EQ(0, records[12].id); // the gap is value-initialised
    records.SetSize(3);
    EXPECT_EQ(3, records.GetCount());
    EXPECT_EQ(2, records.GetUpperBound());
}

TEST(Collections, ArrayCopiesAndAppends)
{
    CDWordArray a;
    a.Add(1);
    a.Add(2);
    CDWordArray b;
    b.Copy(a);
    // Copy replaces the content and Append adds behind it, so b holds 1, 2, 1, 2.
    b.Append(a);
    EXPECT_EQ(4, b.GetSize());
    EXPECT_EQ(2u, b.GetData()[3]);
    CStringArray strings;
    strings.Add(L"x");
    strings.Add(CString(L"y"));
    strings.InsertAt(0, L"w");
    EXPECT_STREQ(L"w", strings[0]);
    EXPECT_STREQ(L"y", strings.GetAt(2));
}

TEST(Collections, MapLooksUpSetsAndRemoves)
{
    CMapStringToString map;
    map.SetAt(L"From", L"a@b");
    map[L"To"] = L"c@d";
    CString value;
    EXPECT_TRUE(map.Lookup(L"From", value));
    EXPECT_STREQ(L"a@b", value);
    // Keys are case-sensitive, so "from" does not find "From".
    EXPECT_FALSE(map.Lookup(L"from", value));
    EXPECT_TRUE(map.RemoveKey(L"From"));
    EXPECT_FALSE(map.RemoveKey(L"From"));
    EXPECT_EQ(1, map.GetCount());

    CMap<UINT, UINT, double, double> dates;
    // A hundred keys in ten buckets must share buckets, so lookup and iteration also have to work
    // along the chains.
    dates.InitHashTable(10);
    EXPECT_EQ(10u, dates.GetHashTableSize());
    for (UINT id = 0; id < 100; ++id)
        dates[id] = id * 0.5;
    double d = 0;
    EXPECT_TRUE(dates.Lookup(42, d));
    EXPECT_EQ(21.0, d);
    int visited = 0;
    // GetNextAssoc returns a pair and advances pos, which is null after the last one. Hash order
    // is not key order, so each value is checked against its own key and the visits are counted.
    for (POSITION pos = dates.GetStartPosition(); pos;) {
        UINT key = 0;
        double v = 0;
        dates.GetNextAssoc(pos, key, v);
        EXPECT_EQ(key * 0.5, v);
        ++visited;
    }
    EXPECT_EQ(100, visited);
    const auto* pair = dates.PLookup(7);
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(3.5, pair->value);
}

TEST(Collections, TypedPointerCollectionsCastTheirElements)
{
    // The typed wrapper only casts the stored void pointers. The list does not own its elements,
    // so records on the stack can go in.
    CTypedPtrList<CPtrList, Record*> list;
    Record one{1, L"one"};
    Record two{2, L"two"};
    list.AddTail(&one);
    list.AddTail(&two);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(1, list.GetNext(pos)->id);
    EXPECT_EQ(2, list.GetNext(pos)->id);
    EXPECT_EQ(&two, list.GetAt(list.Find(&two)));

    CTypedPtrArray<CPtrArray, Record*> array;
    array.Add(&two);
    EXPECT_EQ(2, array[0]->id);

    CTypedPtrMap<CMapStringToPtr, CString, Record*> map;
    map.SetAt(L"one", &one);
    Record* found = nullptr;
    EXPECT_TRUE(map.Lookup(L"one", found));
    EXPECT_EQ(&one, found);
    POSITION mpos = map.GetStartPosition();
    CString key;
    map.GetNextAssoc(mpos, key, found);
    EXPECT_STREQ(L"one", key);
    // The map has a single entry, so fetching it already ends the iteration.
    EXPECT_EQ(nullptr, mpos);
}

TEST(Collections, DWordArraySerializesAsCountAndValues)
{
    CDWordArray point;
    point.Add(10);
    point.Add(0x200);
    std::vector<BYTE> bytes = StoreObject(point);
    // A 16-bit count comes first, then four little-endian bytes per value: 10 is 10, 0, 0, 0 and
    // 0x200 is 0, 2, 0, 0.
    EXPECT_EQ((std::vector<BYTE>{2, 0, 10, 0, 0, 0, 0, 2, 0, 0}), bytes);
    CDWordArray back;
    LoadObject(bytes, back);
    ASSERT_EQ(2, back.GetSize());
    EXPECT_EQ(0x200u, back[1]);
}

TEST(Collections, StringCollectionsRoundTripThroughArchive)
{
    CStringList list;
    list.AddTail(L"alpha");
    list.AddTail(L"");
    std::vector<BYTE> bytes = StoreObject(list);
    // After the count, each string has a three-byte marker, its length in characters and two bytes
    // per character. The empty string is the marker and a zero length.
    std::vector<BYTE> expected = {2, 0, 0xFF, 0xFE, 0xFF, 5, 'a', 0, 'l', 0, 'p', 0, 'h', 0, 'a', 0, 0xFF, 0xFE, 0xFF, 0};
    EXPECT_EQ(expected, bytes);
    CStringList back;
    LoadObject(bytes, back);
    ASSERT_EQ(2, back.GetCount());
    EXPECT_STREQ(L"alpha", back.GetHead());

    CMapStringToString map;
    map[L"k1"] = L"v1";
    map[L"k2"] = L"v2";
    CMapStringToString mapBack;
    LoadObject(StoreObject(map), mapBack);
    CString v;
    EXPECT_TRUE(mapBack.Lookup(L"k2", v));
    EXPECT_STREQ(L"v2", v);
}

TEST(Collections, ObjectListSerializesObjectRecords)
{
    CObList list;
    // The same heap object is listed twice, so the archive has to write it once and refer back to
    // it the second time.
    CStringArray* shared = new CStringArray;
    shared->Add(L"x");
    list.AddTail(shared);
    list.AddTail(shared);
    CObList back;
    LoadObject(StoreObject(list), back);
    ASSERT_EQ(2, back.GetCount());
    EXPECT_EQ(back.GetHead(), back.GetTail()); // the second record is a back reference
    auto* loaded = DYNAMIC_DOWNCAST(CStringArray, back.GetHead());
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ(L"x", loaded->GetAt(0));
    // CObList does not delete its elements. Both entries point to one loaded object, so one delete
    // frees it and a second would free it twice.
    delete loaded;
    delete shared;
}
