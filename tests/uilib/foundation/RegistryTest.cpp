// Registry access: paths, value layouts and round trips through the real registry.
#include "framework/Pch.h"
#include "uilib/foundation/Registry.h"
#include "RegistryTestApp.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Drives the registry class against real keys: a test creates a key, writes values, and reads them
// back through a second object or as raw bytes with ReadRawValue. The fixture's application object
// supplies a key named after the process and deletes it when the test ends, so paths must be built
// with Path to stay inside it. The second argument of RegistryHolder::Create makes the object
// read-only. Several tests write damaged bytes on purpose, to pin down what a failed read leaves
// in the caller's variable.
class RegistryTest : public ::testing::Test {
protected:
    RegistryTestApp app{L"Registry"};
    CString Path(LPCTSTR sub) const { return app.ProfilePath() + sub; }
};

} // namespace

TEST(RegistryPath, ComposesSectionUnderKeyAndProfile)
{
    // An empty registry key drops out together with its backslash, while a null section still
    // leaves its own behind, so that path ends in two. An empty explicit path counts as none; any
    // other is returned as it is, with no backslash added.
    struct Case {
        LPCTSTR registryKey;
        LPCTSTR section;
        LPCTSTR explicitPath;
        LPCTSTR expected;
    } cases[] = {
        {L"K", L"ZIVWorkspace", nullptr, L"SOFTWARE\\K\\Tovrane\\ZIVWorkspace\\"},
        {L"K", L"ZIVWorkspace", L"", L"SOFTWARE\\K\\Tovrane\\ZIVWorkspace\\"},
        {L"K", L"ZIVWorkspace", L"Explicit\\Path", L"Explicit\\Path"},
        {L"", L"Bars", nullptr, L"SOFTWARE\\Tovrane\\Bars\\"},
        {L"K", nullptr, nullptr, L"SOFTWARE\\K\\Tovrane\\\\"},
    };
    // GetRegistryPath is not given an application, so it takes key and profile name from the
    // current one, which this object becomes.
    CWinApp app(L"Tovrane");
    for (const Case& c : cases) {
        app.SetRegistryKey(c.registryKey);
        EXPECT_STREQ(c.expected, GetRegistryPath(c.section, c.explicitPath)) << c.registryKey << "/" << c.section;
    }
}

TEST(RegistryPath, IsEmptyWithoutRegistryKey)
{
    // SetRegistryKey is not called here at all. That differs from setting an empty key, which
    // still gives a path in the test above.
    CWinApp app(L"Tovrane");
    EXPECT_STREQ(L"", GetRegistryPath(L"ZIVWorkspace"));
}

TEST_F(RegistryTest, WritesEachValueKindInItsLayout)
{
    {
        // The holder lives only in this block, so the writing object is gone before the raw reads
        // open the key themselves.
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        // The trailing backslash is accepted here; the raw reads below name the same key without
        // it.
        ASSERT_TRUE(reg.CreateKey(Path(L"Layouts\\")));
        EXPECT_TRUE(reg.WriteInt(L"Int", -2));
        EXPECT_TRUE(reg.WriteDword(L"Dword", 7));
        EXPECT_TRUE(reg.WriteDouble(L"Double", 1.5));
        EXPECT_TRUE(reg.WriteString(L"String", L"ab"));
        EXPECT_TRUE(reg.WriteRect(L"Rect", CRect(1, 2, 3, -4)));
        LONG xy[2] = {5, -6};
        EXPECT_TRUE(reg.WritePoint(L"Point", xy));
        CWordArray words;
        words.Add(0x1234);
        words.Add(0xABCD);
        EXPECT_TRUE(reg.WriteWordArray(L"Words", words));
        CStringArray strings;
        strings.Add(L"A");
        EXPECT_TRUE(reg.WriteCollection(L"Strings", strings));
    }
    DWORD type = 0;
    // Integers are stored as a little-endian REG_DWORD, so -2, which is 0xFFFFFFFE, starts with
    // the byte 0xFE.
    EXPECT_EQ(lxtest::ByteString({0xFE, 0xFF, 0xFF, 0xFF}), ReadRawValue(Path(L"Layouts"), L"Int", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(lxtest::ByteString({7, 0, 0, 0}), ReadRawValue(Path(L"Layouts"), L"Dword"));
    // Holds the same 1.5 that was written. The stored form is simply the eight bytes of the double
    // in memory.
    double half = 1.5;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&half), 8), ReadRawValue(Path(L"Layouts"), L"Double", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // The terminating null is stored too: two characters and the null make six bytes.
    EXPECT_EQ(lxtest::ByteString({'a', 0, 'b', 0, 0, 0}), ReadRawValue(Path(L"Layouts"), L"String", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    // Four 32-bit values in the order left, top, right, bottom, with no count in front.
    EXPECT_EQ(lxtest::ByteString({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF}),
              ReadRawValue(Path(L"Layouts"), L"Rect"));
    // A point is stored like a DWORD array: a 16-bit count of 2, then x and y, ten bytes in all.
    EXPECT_EQ(lxtest::ByteString({2, 0, 5, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF}), ReadRawValue(Path(L"Layouts"), L"Point"));
    // Word arrays have a 32-bit count, unlike the 16-bit count of the other collections here, so
    // the two layouts cannot be read for one another.
    EXPECT_EQ(lxtest::ByteString({2, 0, 0, 0, 0x34, 0x12, 0xCD, 0xAB}), ReadRawValue(Path(L"Layouts"), L"Words"));
    // Count 1, then the framework's string form: 0xFF, 0xFFFE, length 1, UTF-16.
    EXPECT_EQ(lxtest::ByteString({1, 0, 0xFF, 0xFE, 0xFF, 1, 'A', 0}), ReadRawValue(Path(L"Layouts"), L"Strings"));
}

TEST_F(RegistryTest, ReadsBackEveryValueKind)
{
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Path(L"RoundTrip")));
        // The write results are not checked here, since the reads below fail if a value is not
        // there.
        reg.WriteInt(L"Int", -42);
        reg.WriteDouble(L"Double", 3.25);
        // The accented letters show that text outside ASCII survives.
        reg.WriteString(L"String", L"Qlx \x00e9t\x00e9");
        reg.WriteRect(L"Rect", CRect(10, 20, 30, 40));
        LONG xy[2] = {-7, 9};
        reg.WritePoint(L"Point", xy);
        CDWordArray dwords;
        dwords.Add(1);
        dwords.Add(0xFFFFFFFF);
        reg.WriteCollection(L"Dwords", dwords);
        CStringList list;
        list.AddTail(L"one");
        list.AddTail(L"two");
        reg.WriteCollection(L"List", list);
        CByteArray bytes;
        bytes.Add(9);
        reg.WriteCollection(L"Bytes", bytes);
    }
    RegistryHolder holder;
    // A second, read-only object does the reading, so nothing can come from the state of the
    // writer.
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.OpenKey(Path(L"RoundTrip")));
    // The variables start with values other than the stored ones, so a read that returns TRUE
    // without assigning is noticed.
    int i = 0;
    EXPECT_TRUE(reg.ReadInt(L"Int", i));
    EXPECT_EQ(-42, i);
    double d = 0;
    EXPECT_TRUE(reg.ReadDouble(L"Double", d));
    EXPECT_EQ(3.25, d);
    CString s;
    EXPECT_TRUE(reg.ReadString(L"String", s));
    EXPECT_STREQ(L"Qlx \x00e9t\x00e9", s);
    CRect r;
    EXPECT_TRUE(reg.ReadRect(L"Rect", r));
    EXPECT_EQ(CRect(10, 20, 30, 40), r);
    LONG xy[2] = {};
    EXPECT_TRUE(reg.ReadPoint(L"Point", xy));
    EXPECT_EQ(-7, xy[0]);
    EXPECT_EQ(9, xy[1]);
    CDWordArray dwords;
    EXPECT_TRUE(reg.ReadDwordArray(L"Dwords", dwords));
    ASSERT_EQ(2, dwords.GetSize());
    // The largest DWORD shows that all 32 bits survive and none is lost to a signed or narrower
    // type.
    EXPECT_EQ(0xFFFFFFFFu, dwords[1]);
    CStringList list;
    EXPECT_TRUE(reg.ReadStringList(L"List", list));
    ASSERT_EQ(2, list.GetCount());
    // Checking the tail also checks that the order of the strings is kept.
    EXPECT_STREQ(L"two", list.GetTail());
    CByteArray bytes;
    EXPECT_TRUE(reg.ReadByteArray(L"Bytes", bytes));
    ASSERT_EQ(1, bytes.GetSize());
    EXPECT_EQ(9, bytes[0]);
}

TEST_F(RegistryTest, MissingValuesKeepDefaultsAndEmptyStrings)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(Path(L"Missing")));
    // A failed read of a number or rectangle leaves the variable alone, so a caller can put its
    // default there first.
    int i = 17;
    EXPECT_FALSE(reg.ReadInt(L"Nope", i));
    EXPECT_EQ(17, i);
    double d = 2.5;
    EXPECT_FALSE(reg.ReadDouble(L"Nope", d));
    EXPECT_EQ(2.5, d);
    // Strings behave differently: a failed read empties them. A caller that wants a default must
    // look at the return value.
    CString s(L"keep");
    EXPECT_FALSE(reg.ReadString(L"Nope", s));
    EXPECT_TRUE(s.IsEmpty());
    CRect r(1, 1, 1, 1);
    EXPECT_FALSE(reg.ReadRect(L"Nope", r));
    EXPECT_EQ(CRect(1, 1, 1, 1), r);
}

TEST_F(RegistryTest, RejectsShortRectAndPointsThatAreNotPairs)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(Path(L"Shapes")));
    // Twelve bytes hold only three of the four values a rectangle needs.
    BYTE twelve[12] = {1};
    reg.WriteBinary(L"Short", twelve, sizeof(twelve));
    // Twenty bytes are more than a rectangle needs: the first sixteen are used and the four nines
    // at the end are ignored.
    BYTE twenty[20] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 9, 9, 9, 9};
    reg.WriteBinary(L"Long", twenty, sizeof(twenty));
    // A valid array of three values, yet no point, because ReadPoint wants exactly two and
    // otherwise leaves the pair unchanged.
    CDWordArray three;
    three.Add(1);
    three.Add(2);
    three.Add(3);
    reg.WriteCollection(L"Three", three);
    // The 16-bit count says 5, but the four bytes after it hold only one DWORD.
    BYTE truncated[] = {5, 0, 1, 0, 0, 0};
    reg.WriteBinary(L"Truncated", truncated, sizeof(truncated));

    CRect r(7, 7, 7, 7);
    EXPECT_FALSE(reg.ReadRect(L"Short", r));
    EXPECT_EQ(CRect(7, 7, 7, 7), r);
    EXPECT_TRUE(reg.ReadRect(L"Long", r));
    EXPECT_EQ(CRect(1, 2, 3, 4), r);
    LONG xy[2] = {8, 8};
    EXPECT_FALSE(reg.ReadPoint(L"Three", xy));
    EXPECT_EQ(8, xy[0]);
    CDWordArray dwords;
    EXPECT_FALSE(reg.ReadDwordArray(L"Truncated", dwords));
    // Read as a word array, the same bytes start with a 32-bit count: 05 00 01 00 is 65541 words,
    // with two bytes left to supply them.
    CWordArray words;
    EXPECT_FALSE(reg.ReadWordArray(L"Truncated", words));
}

TEST_F(RegistryTest, ReadOnlyObjectRefusesWritesAndKeyChanges)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    EXPECT_FALSE(reg.CreateKey(Path(L"ReadOnly")));
    EXPECT_FALSE(reg.WriteInt(L"X", 1));
    EXPECT_FALSE(reg.WriteString(L"X", L"x"));
    // Even an empty collection is refused, so the answer does not depend on there being data to
    // write.
    CStringArray none;
    EXPECT_FALSE(reg.WriteCollection(L"X", none));
    EXPECT_FALSE(reg.DeleteKey(Path(L"ReadOnly")));
    // Asking whether a key exists is allowed on a read-only object. The answer is no, because
    // CreateKey above was refused.
    EXPECT_FALSE(reg.KeyExists(Path(L"ReadOnly")));
}

TEST_F(RegistryTest, SecondCreateKeyResolvesBelowTheFirst)
{
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Path(L"A")));
        // With a key already open, the name is taken relative to it, so this creates A\B and the
        // value lands there.
        ASSERT_TRUE(reg.CreateKey(L"B"));
        reg.WriteInt(L"Here", 1);
    }
    // Four bytes mean the DWORD was found. If the key had been created elsewhere, ReadRawValue
    // would return an empty string.
    EXPECT_EQ(4u, ReadRawValue(Path(L"A\\B"), L"Here").size());
}

TEST_F(RegistryTest, EnumeratesAndDeletesTreesDeepestFirst)
{
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        // One call creates all the levels on the way down; only the deepest gets a value.
        ASSERT_TRUE(reg.CreateKey(Path(L"Tree\\L1\\L2\\L3")));
        reg.WriteInt(L"Deep", 3);
    }
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.OpenKey(Path(L"Tree")));
    CStringArray names;
    // The entry put in first shows that EnumSubKeys appends to the array instead of clearing it.
    names.Add(L"existing");
    EXPECT_TRUE(reg.EnumSubKeys(names));
    ASSERT_EQ(2, names.GetSize());
    EXPECT_STREQ(L"L1", names[1]);
    // FALSE also means that nothing was found: Tree itself holds no values, just as L3 below has
    // no subkeys.
    EXPECT_FALSE(reg.EnumValueNames(names));
    // Relative again: the path continues from Tree, which is still open.
    ASSERT_TRUE(reg.OpenKey(L"L1\\L2\\L3"));
    CStringArray leaves;
    EXPECT_FALSE(reg.EnumSubKeys(leaves));
    EXPECT_EQ(0, leaves.GetSize());
    EXPECT_TRUE(reg.EnumValueNames(leaves));
    EXPECT_TRUE(reg.ValueExists(L"Deep"));
    EXPECT_TRUE(reg.DeleteValue(L"Deep"));
    EXPECT_FALSE(reg.ValueExists(L"Deep"));

    // DeleteKey gets the full path although L3 is the open key, so unlike OpenKey it does not
    // resolve the path below that key.
    EXPECT_TRUE(reg.DeleteKey(Path(L"Tree\\")));
    // A fresh object checks the result, free of any key the first one still has open.
    RegistryHolder check;
    EXPECT_FALSE(check.Create(FALSE, TRUE).KeyExists(Path(L"Tree")));
}

TEST_F(RegistryTest, ObjectPointerRoundTripCreatesTheObject)
{
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Path(L"Objects")));
        CStringArray strings;
        strings.Add(L"x");
        strings.Add(L"y");
        EXPECT_TRUE(reg.WriteObjectPtr(L"Array", &strings));
    }
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.OpenKey(Path(L"Objects")));
    // ReadObjectPtr creates the object from the class stored with the data, and the caller owns
    // it, hence the delete at the end.
    CObject* object = nullptr;
    ASSERT_TRUE(reg.ReadObjectPtr(L"Array", object));
    ASSERT_NE(nullptr, object);
    // Gives null for an object of another class, so this checks that the stored class was restored
    // along with the content.
    CStringArray* strings = DYNAMIC_DOWNCAST(CStringArray, object);
    ASSERT_NE(nullptr, strings);
    EXPECT_EQ(2, strings->GetSize());
    EXPECT_STREQ(L"y", strings->GetAt(1));
    delete object;
}

TEST_F(RegistryTest, FailedCollectionReadsLeaveTheCollectionEmpty)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(Path(L"Corrupt")));
    // Count 3, but only the first element follows.
    BYTE threeOfOne[] = {3, 0, 1, 0, 0, 0};
    reg.WriteBinary(L"Dwords", threeOfOne, sizeof(threeOfOne));
    // The count says two strings. The first is whole, but the second announces four characters and
    // only one follows.
    BYTE stringsCut[] = {2, 0, 0xFF, 0xFE, 0xFF, 1, 'A', 0, 0xFF, 0xFE, 0xFF, 4, 'B', 0};
    reg.WriteBinary(L"Strings", stringsCut, sizeof(stringsCut));
    // The count says 4, but two bytes follow.
    BYTE bytesCut[] = {4, 0, 9, 9};
    reg.WriteBinary(L"Bytes", bytesCut, sizeof(bytesCut));
    // A 32-bit count of 3, followed by the single word 0x1234.
    BYTE wordsCut[] = {3, 0, 0, 0, 0x34, 0x12};
    reg.WriteBinary(L"Words", wordsCut, sizeof(wordsCut));

    CDWordArray dwords;
    // The old element shows that a failed read also removes what the array held before, not only
    // the elements it had read so far.
    dwords.Add(7);
    EXPECT_FALSE(reg.ReadDwordArray(L"Dwords", dwords));
    EXPECT_EQ(0, dwords.GetSize());
    CStringArray strings;
    EXPECT_FALSE(reg.ReadStringArray(L"Strings", strings));
    EXPECT_EQ(0, strings.GetSize());
    CStringList list;
    list.AddTail(L"old");
    // The list is read from the same value as the array, as both use one stored form.
    EXPECT_FALSE(reg.ReadStringList(L"Strings", list));
    EXPECT_EQ(0, list.GetCount());
    CByteArray bytes;
    EXPECT_FALSE(reg.ReadByteArray(L"Bytes", bytes));
    EXPECT_EQ(0, bytes.GetSize());
    CWordArray words;
    EXPECT_FALSE(reg.ReadWordArray(L"Words", words));
    EXPECT_EQ(0, words.GetSize());
}

TEST_F(RegistryTest, FailedObjectListReadDeletesWhatItRead)
{
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Path(L"ObList")));
        CObList objects;
        objects.AddTail(new CStringArray);
        objects.AddTail(new CDWordArray);
        EXPECT_TRUE(reg.WriteCollection(L"Two", objects));
        // The list does not own its objects and writing takes none over, so they are deleted by
        // hand.
        while (!objects.IsEmpty())
            delete objects.RemoveHead();
    }
    // The string is a container for raw bytes that may include nulls, so its size counts, not a
    // terminator.
    std::string two = ReadRawValue(Path(L"ObList"), L"Two");
    ASSERT_GT(two.size(), 4u);
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.OpenKey(Path(L"ObList")));
        // The same list with its last byte cut off: the first object reads, the second does not.
        reg.WriteBinary(L"Cut", reinterpret_cast<const BYTE*>(two.data()), static_cast<UINT>(two.size() - 1));
    }
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.OpenKey(Path(L"ObList")));
    CObList objects;
    // The list is passed in with an object in it. The count of 2 below shows that old content is
    // replaced, not added to.
    objects.AddTail(new CStringArray);
    EXPECT_TRUE(reg.ReadObList(L"Two", objects));
    ASSERT_EQ(2, objects.GetCount());
    EXPECT_TRUE(objects.GetHead()->IsKindOf(RUNTIME_CLASS(CStringArray)));
    EXPECT_TRUE(objects.GetTail()->IsKindOf(RUNTIME_CLASS(CDWordArray)));
    // The list still holds two objects from the good read. The failed one must leave none behind,
    // as the test deletes nothing afterwards.
    EXPECT_FALSE(reg.ReadObList(L"Cut", objects));
    EXPECT_EQ(0, objects.GetCount());
}

TEST_F(RegistryTest, DeleteKeyRefusesAnEmptyPath)
{
    {
        RegistryHolder holder;
        ASSERT_TRUE(holder.Create(FALSE, FALSE).CreateKey(Path(L"Kept")));
    }
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    // An empty workspace path must not turn into "everything below the current user's root".
    for (LPCTSTR path : {L"", L"\\"})
        EXPECT_FALSE(reg.DeleteKey(path)) << static_cast<const void*>(path);
    // The surviving key shows that neither path was taken as a request to delete from the root
    // down.
    EXPECT_TRUE(reg.KeyExists(Path(L"Kept")));
}

TEST_F(RegistryTest, PlainReadsTakeTheBytesWhateverTheType)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(Path(L"Plain")));
    // Stored as binary, yet readable as an integer because the size fits; the low byte comes
    // first, giving 0x12345678.
    BYTE four[] = {0x78, 0x56, 0x34, 0x12};
    reg.WriteBinary(L"Four", four, sizeof(four));
    BYTE six[] = {1, 2, 3, 4, 5, 6};
    reg.WriteBinary(L"Six", six, sizeof(six));
    reg.WriteDword(L"Dword", 0x40490FDB);
    // The null in the middle ends the string when it is read, so the c after it is dropped.
    WCHAR cut[] = {L'a', L'b', 0, L'c', 0};
    reg.WriteBinary(L"Cut", reinterpret_cast<const BYTE*>(cut), sizeof(cut));

    int i = 0;
    EXPECT_TRUE(reg.ReadInt(L"Four", i));
    EXPECT_EQ(0x12345678, i);
    // Longer than the variable: the query fails and the variable keeps its value.
    EXPECT_FALSE(reg.ReadInt(L"Six", i));
    EXPECT_EQ(0x12345678, i);
    DWORD d = 0;
    EXPECT_TRUE(reg.ReadInt(L"Dword", d));
    EXPECT_EQ(0x40490FDBu, d);
    CString s;
    EXPECT_TRUE(reg.ReadString(L"Cut", s));
    EXPECT_STREQ(L"ab", s);
    BYTE* data = nullptr;
    // Starts at 1 to show that a failed ReadBinary resets the size, as well as giving a null
    // pointer, so there is nothing to free.
    UINT bytes = 1;
    EXPECT_FALSE(reg.ReadBinary(L"Missing", data, bytes));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, bytes);
}
