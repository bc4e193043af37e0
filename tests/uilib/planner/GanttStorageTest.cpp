// Gantt data: an item's starting values and archive layout, a storage's archive round trip with its links, the
// change notices of removal and reading (also to an owner window of another thread), the messages and the tables.
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"

#include "uilib/planner/gantt/GanttItemStorage.h"
#include "uilib/planner/gantt/GanttMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace plannertest;

namespace {

// What a test follows, in order: notices, the storage's calls and item deletions.
std::vector<std::string>* g_events = nullptr;

// Does nothing while g_events is null, so items can be deleted outside a running fixture test
// without writing to a vector that is gone.
void Record(const std::string& event)
{
    if (g_events)
        g_events->push_back(event);
}

// An item that records its deletion under its id.
class CTestGanttItem : public CLxGanttItem {
public:
    // The id is still readable here because the base part of the item is destroyed only after this
    // body has run.
    ~CTestGanttItem() override { Record("deleted " + std::to_string(id)); }
};

// The same, known to the archive by its own class name so that reading creates it.
class CCountedGanttItem : public CTestGanttItem {
    // The macro also adds the default creation that the archive needs to build this class from its
    // stored name.
    DECLARE_SERIAL(CCountedGanttItem)
};

// The runtime base named here is CLxGanttItem and not the C++ base, since CTestGanttItem declares
// no runtime class of its own. A stored CTestGanttItem therefore goes into an archive as a plain
// CLxGanttItem, while this class keeps its name and comes back recording its deletion.
IMPLEMENT_SERIAL(CCountedGanttItem, CLxGanttItem, 1)

// A concrete storage: items in a list, links in an array it owns; it records the calls the base makes.
class CTestGanttStorage : public CLxGanttItemStorageBase {
    DECLARE_SERIAL(CTestGanttStorage)
public:
    // The storage owns its links and whatever items are still in the list. An item taken out by
    // RemoveItem or RemoveAt is no longer deleted here, so whoever removed it must delete it.
    ~CTestGanttStorage() override
    {
        for (INT_PTR i = 0; i < links.GetSize(); ++i)
            delete links[i];
        while (!items.IsEmpty())
            delete items.RemoveHead();
    }
    POSITION GetHeadPosition() const override { return items.GetHeadPosition(); }
    CLxGanttItem* GetNext(POSITION& position) const override { return items.GetNext(position); }
    // Walks the list from the head; GetNext returns the current item and moves pos on, and the
    // index grows only after a mismatch. With ids 0, 1, 2 in the list, the item with id 2 gives 2.
    // An item that is not in the list gives -1.
    int IndexOf(const CLxGanttItem* item) const override
    {
        int index = 0;
        for (POSITION pos = items.GetHeadPosition(); pos; ++index) {
            if (items.GetNext(pos) == item)
                return index;
        }
        return -1;
    }
    CLxGanttItem* GetItem(int index) const override
    {
        // Negative indexes are turned away before the list is asked, and FindIndex answers null
        // past the end, so both ends of the range give a null item.
        POSITION pos = index >= 0 ? items.FindIndex(index) : nullptr;
        return pos ? items.GetAt(pos) : nullptr;
    }
    int GetCount() const override { return static_cast<int>(items.GetCount()); }
    void GetConnections(XLxGanttConnectionArray& out) const override
    {
        // Clearing first makes the result a replacement and not an addition to what the caller's
        // array held. Only pointers are copied, so the links still belong to this storage and the
        // caller must not delete them.
        out.RemoveAll();
        out.Append(links);
    }
    int OnRemoveItem(CLxGanttItem* item) override
    {
        // A null item is recorded as -1 so that the call still shows up in the event list.
        Record("OnRemoveItem " + std::to_string(item ? item->id : -1));
        // The same answer goes back for each item, which lets a test pick the path the base takes
        // once the range is gone.
        return removeAnswer;
    }
    // Links are appended without a check for duplicates, so their order in the array is the order
    // of the calls, and LinkTexts depends on that.
    int AddConnection(CLxGanttItem* source, CLxGanttItem* target, int type) override
    {
        auto* link = new CLxGanttConnection;
        link->source = source;
        link->target = target;
        link->type = type;
        links.Add(link);
        return 1;
    }
    void AddItem(CLxGanttItem* item) override
    {
        items.AddTail(item);
        // The back pointer ties the item to its storage. An item without one announces nothing
        // when it changes, as the loose item in a later test shows.
        item->storage = this;
    }
    void RemoveItem(CLxGanttItem* item) override
    {
        // Recorded before the lookup, so even a call for an item that is not listed leaves a
        // trace. The item is only unlinked here and stays alive for the notice that follows.
        Record("RemoveItem " + std::to_string(item ? item->id : -1));
        POSITION pos = items.Find(item);
        if (pos)
            items.RemoveAt(pos);
    }
    // The counterpart of RemoveItem by position, recorded under another name so that the tests can
    // tell which of the two the base called. It does not delete the item either.
    void RemoveAt(int index) override
    {
        Record("RemoveAt " + std::to_string(index));
        POSITION pos = items.FindIndex(index);
        if (pos)
            items.RemoveAt(pos);
    }

    // The links in their order as "source>target:type" of item ids.
    std::vector<std::string> LinkTexts() const
    {
        // Reads the ids through the link pointers, so both ends of each link must still be alive.
        // A link of type 3 from item 1 to item 2 becomes "1>2:3".
        std::vector<std::string> texts;
        for (INT_PTR i = 0; i < links.GetSize(); ++i)
            texts.push_back(std::to_string(links[i]->source->id) + ">" + std::to_string(links[i]->target->id) + ":" +
                            std::to_string(links[i]->type));
        return texts;
    }

    // Zero unless a test changes it; with 1, the range removal test expects one more change notice
    // at the end.
    int removeAnswer = 0;
    // The list order is the item index that notices, links and RemoveAt refer to.
    CList<CLxGanttItem*, CLxGanttItem*> items;
    XLxGanttConnectionArray links;
};

// Registers the storage with the framework under its own name, with the base storage as its
// runtime parent.
IMPLEMENT_SERIAL(CTestGanttStorage, CLxGanttItemStorageBase, 1)

// "action first..last item extra" of a notice; the item as its id, or "-" for none.
std::string ChangeText(const GanttStorageChange& change)
{
    // A removal notice with action 2 for the single item at index 2 with id 2 reads "notice 2 2..2
    // 2 0". For a range from 2 to 5, which carries no item, it is "notice 2 2..5 - 0".
    return "notice " + std::to_string(change.action) + " " + std::to_string(change.first) + ".." +
           std::to_string(change.last) + " " + (change.item ? std::to_string(change.item->id) : std::string("-")) +
           " " + std::to_string(change.extra);
}

// A window that records each storage notice while its record still lives.
class GanttOwner : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message number is registered at run time, so it can only be compared and not used as
        // a case label. The record is turned into text at once, because the pointer is good only
        // for the length of this call.
        if (message == LXM_NM_GANTT_STORAGECHANGED && wParam == 0 && lParam)
            Record(ChangeText(*reinterpret_cast<const GanttStorageChange*>(lParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a fresh event list and a real owner window. Storages are locals of the test
// bodies, so they are gone before TearDown destroys the window and stops the recording.
class GanttStorageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Recording starts before the window exists, and a failed creation ends the test before
        // its body runs.
        g_events = &events;
        ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 50, 50)));
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        // The vector dies with the fixture, so the global pointer must not outlive it.
        g_events = nullptr;
    }
    // Fills a storage with items of ids 0 .. count - 1.
    static void Fill(CTestGanttStorage& storage, int count)
    {
        for (int i = 0; i < count; ++i) {
            // These items record their deletion, but they are archived as CLxGanttItem, so the
            // copies read from an archive are silent when deleted.
            auto* item = new CTestGanttItem;
            item->id = i;
            storage.AddItem(item);
        }
    }
    static std::vector<BYTE> Store(CLxGanttItemStorageBase& storage)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            storage.Serialize(ar);
            // Closing flushes the archive's buffer into the memory file; without it the length
            // taken below could miss the last bytes.
            ar.Close();
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        // Writing left the file position at the end, so it has to go back before the bytes can be
        // read.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // The bytes come by value because CMemFile wants a writable buffer and works directly on it.
    // The caller's vector stays unchanged, so a test can load the same bytes twice.
    static void Load(CLxGanttItemStorageBase& storage, std::vector<BYTE> bytes)
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        storage.Serialize(ar);
        ar.Close();
    }

    std::vector<std::string> events;
    GanttOwner owner;
};

} // namespace

TEST_F(GanttStorageFixture, NewItemStartsNowForADayWithNoColours)
{
    // The constructor's time must fall between two readings of the clock, which holds even if the
    // second turns over in the middle.
    const COleDateTime before = COleDateTime::GetCurrentTime();
    CLxGanttItem item;
    const COleDateTime after = COleDateTime::GetCurrentTime();
    EXPECT_GE(item.start, before);
    EXPECT_LE(item.start, after);
    // Whole seconds.
    const double seconds = item.start.m_dt * 86400.0;
    // Adding 0.5 and cutting off the fraction gives the nearest whole second. The tolerance
    // absorbs the rounding of a date that is stored as a fraction of days.
    EXPECT_NEAR(seconds, static_cast<double>(static_cast<long long>(seconds + 0.5)), 1e-3);
    EXPECT_EQ(Text(item.finish - COleDateTimeSpan(1, 0, 0, 0)), Text(item.start));
    // A date counts in days, so a difference of 1.0 is exactly 24 hours.
    EXPECT_DOUBLE_EQ(item.finish.m_dt - item.start.m_dt, 1.0);
    EXPECT_EQ(item.firstColor, 0xFF000000u);
    EXPECT_EQ(item.secondColor, 0xFF000000u);
    EXPECT_EQ(item.integer1, 1);
    EXPECT_EQ(item.integer2, 1);
    EXPECT_EQ(item.integer3 + item.integer4 + item.integer5 + item.integer6 + item.integer7 + item.id, 0);
    EXPECT_EQ(item.storage, nullptr);
}

TEST_F(GanttStorageFixture, ItemArchivesItsFieldsInTheirOrder)
{
    // The integers all get different values, so two fields swapped in the archive would change the
    // bytes.
    CLxGanttItem item;
    item.firstText = L"Design";
    item.start = Date(2024, 3, 4, 9);
    item.finish = Date(2024, 3, 8, 17);
    item.realValue = 0.25;
    item.integer1 = 11;
    item.integer2 = 12;
    item.integer3 = 13;
    item.integer4 = 14;
    item.integer5 = 15;
    item.integer6 = 16;
    item.integer7 = 17;
    item.secondText = L"Alice";
    item.firstColor = RGB(1, 2, 3);
    item.secondColor = 0xFF000000;
    item.id = 42;
    // The order the archive takes; the third integer is not archived.
    CMemFile expected;
    {
        CArchive ar(&expected, CArchive::store);
        // The expected stream is written by hand: integer6 (16) stands ahead of integer1 and
        // integer2 (11, 12) and integer4 (14), then come the second text and both colours, and
        // integer5 (15), integer7 (17) and the id 42 close it. The casts fix the colours at four
        // bytes each.
        ar << CString(L"Design") << Date(2024, 3, 4, 9) << Date(2024, 3, 8, 17) << 0.25 << 16 << 11 << 12 << 14
           << CString(L"Alice") << static_cast<DWORD>(RGB(1, 2, 3)) << static_cast<DWORD>(0xFF000000) << 15 << 17 << 42;
        ar.Close();
    }
    CMemFile actual;
    {
        CArchive ar(&actual, CArchive::store);
        // Calling Serialize directly puts no class name ahead of the fields, so the bytes can be
        // compared with the plain stream above.
        item.Serialize(ar);
        ar.Close();
    }
    // The lengths must agree before going on, since both buffers are sized from the actual file.
    ASSERT_EQ(actual.GetLength(), expected.GetLength());
    std::vector<BYTE> a(static_cast<size_t>(actual.GetLength())), e(a.size());
    actual.SeekToBegin();
    actual.Read(a.data(), static_cast<UINT>(a.size()));
    expected.SeekToBegin();
    expected.Read(e.data(), static_cast<UINT>(e.size()));
    EXPECT_EQ(a, e);

    // As a framework object it reads back with every archived field.
    std::unique_ptr<CObject> loaded(LoadObject(StoreObject(&item)));
    // The cast gives null if nothing was loaded or if the object is of another class, and the
    // assertion below stops the test before the pointer is used.
    auto* copy = DYNAMIC_DOWNCAST(CLxGanttItem, loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->firstText, L"Design");
    EXPECT_EQ(copy->secondText, L"Alice");
    EXPECT_EQ(Text(copy->start), "2024-03-04 09:00");
    EXPECT_EQ(Text(copy->finish), "2024-03-08 17:00");
    EXPECT_EQ(copy->realValue, 0.25);
    const int integers[] = {copy->integer1, copy->integer2, copy->integer3, copy->integer4,
                            copy->integer5, copy->integer6, copy->integer7, copy->id};
    // The third value is 0 although the source held 13, because the field is left out of the
    // archive and keeps the value a new item has.
    const int wanted[] = {11, 12, 0, 14, 15, 16, 17, 42};
    EXPECT_TRUE(std::equal(std::begin(integers), std::end(integers), std::begin(wanted)));
    EXPECT_EQ(copy->firstColor, RGB(1, 2, 3));
    EXPECT_EQ(copy->secondColor, 0xFF000000u);
}

TEST_F(GanttStorageFixture, StorageRoundTripKeepsItemsLinksAndAnnouncesTheLoad)
{
    // The source has no owner window, so filling and storing it leaves no notices among the events
    // checked later.
    CTestGanttStorage source;
    Fill(source, 3);
    source.GetItem(1)->firstText = L"Build";
    source.GetItem(2)->start = Date(2024, 5, 1, 8, 30);
    source.AddConnection(source.GetItem(0), source.GetItem(1), 1);
    source.AddConnection(source.GetItem(1), source.GetItem(2), 3);
    const std::vector<BYTE> bytes = Store(source);

    CTestGanttStorage target;
    target.SetOwner(&owner);
    Load(target, bytes);
    ASSERT_EQ(target.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target.GetItem(i)->id, i);
        // Loading must tie each item to the storage that read it and not to the one that wrote it.
        EXPECT_EQ(target.GetItem(i)->storage, &target);
        // The source items were CTestGanttItem, which has no runtime class of its own, so the
        // archive knew them only as CLxGanttItem.
        EXPECT_EQ(target.GetItem(i)->GetRuntimeClass(), RUNTIME_CLASS(CLxGanttItem));
    }
    EXPECT_EQ(target.GetItem(1)->firstText, L"Build");
    EXPECT_EQ(Text(target.GetItem(2)->start), "2024-05-01 08:30");
    // The links survive as positions in the item list and are rebuilt between the new items, so
    // the texts match those of the source.
    EXPECT_EQ(target.LinkTexts(), (std::vector<std::string>{"0>1:1", "1>2:3"}));
    // An empty storage removes nothing; the load ends with one change notice for all items.
    EXPECT_EQ(events, (std::vector<std::string>{"notice 4 0..2 - -1"}));

    // Loading again replaces the items: the old ones are removed with their notices first.
    events.clear();
    Load(target, bytes);
    EXPECT_EQ(target.GetCount(), 3);
    // Only the two ends of the sequence are pinned here: the notice ahead of the removal carries
    // extra 0, and the one that closes the load carries -1.
    EXPECT_EQ(events.front(), "notice 2 0..2 - 0");
    EXPECT_EQ(events.back(), "notice 4 0..2 - -1");
}

TEST_F(GanttStorageFixture, ReadingSkipsLinksWithBadIndexes)
{
    CTestGanttStorage source;
    Fill(source, 3);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The stream is built by hand in the storage's layout: the item count, the items, the link
        // count, then four integers for each link. That way it can hold links a storage would not
        // write itself.
        ar << 3;
        for (int i = 0; i < 3; ++i)
            ar << static_cast<const CObject*>(source.GetItem(i));
        // Each row is source index, target index, type and a fourth value. With three items the
        // valid indexes are 0 to 2, so -1 and both rows with a 3 are dropped, and so is {2, 2},
        // which joins an item to itself. {2, 0, 7, 99} and {0, 1, 2, 0} remain; the 99 does not
        // keep its link out.
        const int links[][4] = {{-1, 0, 1, 0}, {0, 3, 1, 0}, {2, 2, 1, 0}, {2, 0, 7, 99}, {3, 1, 1, 0}, {0, 1, 2, 0}};
        ar << 6;
        for (const auto& link : links)
            ar << link[0] << link[1] << link[2] << link[3];
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CTestGanttStorage target;
    Load(target, bytes);
    // The kept links stay in stream order, and a skipped row does not stop the rows after it from
    // being read.
    EXPECT_EQ(target.LinkTexts(), (std::vector<std::string>{"2>0:7", "0>1:2"}));
}

// Items that the storage does not keep are deleted by the read; the ones it keeps stay its own.
TEST_F(GanttStorageFixture, ReadingDeletesTheItemsAStorageDoesNotKeep)
{
    CTestGanttStorage source;
    for (int i = 0; i < 2; ++i) {
        // The class must be the serial one: only then does reading create items that record their
        // deletion. Ids 10 and 11 differ from the indexes 0 and 1.
        auto* item = new CCountedGanttItem;
        item->id = 10 + i;
        source.AddItem(item);
    }
    const std::vector<BYTE> bytes = Store(source);

    // The base storage keeps no items, so each one that is read has no keeper and must be deleted
    // by the read itself.
    CLxGanttItemStorageBase base;
    Load(base, bytes);
    // The source is still alive at this point, so these deletions can only be those of the copies.
    EXPECT_EQ(events, (std::vector<std::string>{"deleted 10", "deleted 11"}));

    events.clear();
    {
        CTestGanttStorage keeper;
        Load(keeper, bytes);
        // The keeper has no owner window, so neither a notice nor a deletion may appear during the
        // load.
        EXPECT_TRUE(events.empty());
        ASSERT_EQ(keeper.GetCount(), 2);
        EXPECT_EQ(keeper.GetItem(1)->GetRuntimeClass(), RUNTIME_CLASS(CCountedGanttItem));
    }
    // The inner scope has ended, so the keeper's destructor has now deleted each copy exactly
    // once, in list order.
    EXPECT_EQ(events, (std::vector<std::string>{"deleted 10", "deleted 11"}));
}

// A storage that keeps its items without answering IndexOf (the base body's -1) keeps what it read: nothing is
// deleted under it.
TEST_F(GanttStorageFixture, ReadingLeavesItemsToAStorageThatKeepsThemWithoutIndexOf)
{
    // Differs from its base only in IndexOf, so a read that took -1 as a sign of an unkept item
    // would delete items still in the list.
    class CUnindexedGanttStorage : public CTestGanttStorage {
    public:
        int IndexOf(const CLxGanttItem* item) const override { return CLxGanttItemStorageBase::IndexOf(item); }
    };
    CTestGanttStorage source;
    for (int i = 0; i < 2; ++i) {
        auto* item = new CCountedGanttItem;
        item->id = 20 + i;
        source.AddItem(item);
    }
    const std::vector<BYTE> bytes = Store(source);
    events.clear();
    {
        CUnindexedGanttStorage keeper;
        Load(keeper, bytes);
        if (!events.empty()) {
            // RemoveAll on the list drops the pointers without deleting what they point to, so the
            // destructor finds nothing left to delete.
            keeper.items.RemoveAll(); // gone already: the storage must not use or delete them again
            FAIL() << "the read deleted items the storage keeps";
        }
        ASSERT_EQ(2, keeper.GetCount());
        EXPECT_EQ(21, keeper.GetItem(1)->id);
    }
    // One deletion for each item, and only once the keeper has gone out of scope.
    EXPECT_EQ(events, (std::vector<std::string>{"deleted 20", "deleted 21"}));
}

TEST_F(GanttStorageFixture, RemovingOneItemAnnouncesItBeforeAndAfterThenDeletesIt)
{
    CTestGanttStorage storage;
    Fill(storage, 4);
    storage.SetOwner(&owner);
    storage.RemoveRange(2, 2);
    // A single item goes through RemoveItem, and both notices carry it. The second comes after the
    // item has left the list but before its deletion, so the owner can still read its id.
    EXPECT_EQ(events, (std::vector<std::string>{"notice 2 2..2 2 0", "OnRemoveItem 2", "RemoveItem 2",
                                                "notice 3 2..2 2 0", "deleted 2"}));
    EXPECT_EQ(storage.GetCount(), 3);
}

TEST_F(GanttStorageFixture, RemovingARangeTakesItFromTheEndAndAnnouncesTheRest)
{
    struct XCase {
        int answer; // what OnRemoveItem returns for each item
        std::vector<std::string> tail;
    };
    // With answer 1 a closing notice covers what is left: seven items less four leaves indexes 0
    // to 2.
    const XCase cases[] = {
        {0, {"notice 3 2..5 - 0", "deleted 5", "deleted 4", "deleted 3", "deleted 2"}},
        {1, {"notice 3 2..5 - 0", "deleted 5", "deleted 4", "deleted 3", "deleted 2", "notice 4 0..2 - 0"}},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.answer);
        // The storage of the previous round recorded the deletion of its remaining items when it
        // went out of scope, so the list is emptied before each round.
        events.clear();
        CTestGanttStorage storage;
        Fill(storage, 7);
        storage.SetOwner(&owner);
        storage.removeAnswer = c.answer;
        storage.RemoveRange(2, 5);
        std::vector<std::string> expected = {"notice 2 2..5 - 0"};
        // Going down from 5 to 2 keeps the lower indexes valid while items are taken out. The
        // deletions come only after the second notice, when the whole range has left the list.
        for (int i = 5; i >= 2; --i) {
            expected.push_back("OnRemoveItem " + std::to_string(i));
            expected.push_back("RemoveAt " + std::to_string(i));
        }
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(events, expected);
        ASSERT_EQ(storage.GetCount(), 3);
        // The item with id 6 stood behind the removed range and has moved from index 6 to index 2.
        EXPECT_EQ(storage.GetItem(2)->id, 6);
    }
}

TEST_F(GanttStorageFixture, WithoutAnOwnerWindowNothingIsSentAndItemsStillGo)
{
    CTestGanttStorage storage;
    Fill(storage, 3);
    storage.RemoveAll();
    // With no owner, the calls and deletions follow the same order as for an owned range, just
    // without the notices.
    EXPECT_EQ(events,
              (std::vector<std::string>{"OnRemoveItem 2", "RemoveAt 2", "OnRemoveItem 1", "RemoveAt 1",
                                        "OnRemoveItem 0", "RemoveAt 0", "deleted 2", "deleted 1", "deleted 0"}));
    EXPECT_EQ(storage.GetCount(), 0);
    // An owner without a window counts as none.
    CWnd unmade;
    // With one item left, removing everything takes the single item path, so RemoveItem appears in
    // place of RemoveAt.
    Fill(storage, 1);
    storage.SetOwner(&unmade);
    events.clear();
    storage.RemoveAll();
    EXPECT_EQ(events, (std::vector<std::string>{"OnRemoveItem 0", "RemoveItem 0", "deleted 0"}));
}

TEST_F(GanttStorageFixture, AChangedItemAnnouncesItselfAndIsFoundByItsId)
{
    CTestGanttStorage storage;
    Fill(storage, 3);
    // Id 70 at index 1 makes sure the notice and the search cannot mix up id and position.
    storage.GetItem(1)->id = 70;
    storage.SetOwner(&owner);
    storage.GetItem(1)->NotifyChanged();
    // The argument travels as the notice's extra value, and the range spans all three items
    // without naming one.
    storage.NotifyAllChanged(5);
    EXPECT_EQ(events, (std::vector<std::string>{"notice 4 1..1 70 0", "notice 4 0..2 - 5"}));
    EXPECT_EQ(storage.FindItemByID(70), storage.GetItem(1));
    EXPECT_EQ(storage.FindItemByID(71), nullptr);
    // The base storage holds nothing.
    CLxGanttItemStorageBase base;
    EXPECT_EQ(base.FindItemByID(0), nullptr);
    EXPECT_EQ(base.GetCount(), 0);
    CLxGanttItem loose;
    loose.NotifyChanged();
    // The loose item belongs to no storage, so its call must add nothing to the two notices
    // already recorded.
    EXPECT_EQ(events.size(), 2u);
}

// The notice's record lives on the sender's stack: an owner window of another thread reads it intact.
TEST_F(GanttStorageFixture, AnOwnerOnAnotherThreadReadsTheNoticeBeforeTheCallReturns)
{
    // Both values pass between the threads and are therefore atomic. The list of seen notices
    // needs no lock, since this thread reads it only after the join.
    std::atomic<HWND> window{nullptr};
    std::atomic<DWORD> threadId{0};
    std::vector<std::string> seen;
    std::thread other([&] {
        // A window belongs to the thread that creates it, so a message sent from the test thread
        // is handled in the loop below.
        HWND created = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // A window procedure cannot capture locals, so the address of the list has to reach it
        // through a static pointer.
        static std::vector<std::string>* target = nullptr;
        target = &seen;
        struct Proc {
            static LRESULT CALLBACK Window(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
            {
                if (message == LXM_NM_GANTT_STORAGECHANGED && lParam) {
                    // Give the sender time to leave a call that did not wait.
                    ::Sleep(50);
                    target->push_back(ChangeText(*reinterpret_cast<const GanttStorageChange*>(lParam)));
                    return 0;
                }
                return ::DefWindowProcW(hwnd, message, wParam, lParam);
            }
        };
        ::SetWindowLongPtrW(created, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc::Window));
        threadId = ::GetCurrentThreadId();
        // Set last, because the test thread waits only for the window and must find the thread id
        // already there.
        window = created;
        MSG msg;
        // Messages sent from the other thread are delivered inside GetMessageW. It returns 0 for
        // the quit message and -1 on an error, and both end the loop.
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessageW(&msg);
        ::DestroyWindow(created);
    });
    while (!window)
        ::Sleep(5);
    CWnd remote;
    remote.Attach(window);
    {
        CTestGanttStorage storage;
        Fill(storage, 3);
        storage.SetOwner(&remote);
        storage.RemoveRange(1, 1);
    }
    // The CWnd must let go of the handle before its destructor runs, as that would try to destroy
    // a window that only its own thread can destroy.
    remote.Detach();
    ::PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    // Joining makes the list safe to read, and a thread object destroyed while still joinable
    // would end the program.
    other.join();
    EXPECT_EQ(seen, (std::vector<std::string>{"notice 2 1..1 1 0", "notice 3 1..1 1 0"}));
}

TEST(GanttMessages, SixteenMessagesAreRegisteredByTheirNames)
{
    const struct {
        UINT id;
        LPCWSTR name;
    } messages[] = {
        {LXM_GANTT_ITEM_CLICK, L"LXM_GANTT_ITEM_CLICK"},
        {LXM_GANTT_HEADER_CLICK, L"LXM_GANTT_HEADER_CLICK"},
        {LXM_GANTT_CHART_CLICK, L"LXM_GANTT_CHART_CLICK"},
        {LXM_GANTT_ITEM_DBLCLICK, L"LXM_GANTT_ITEM_DBLCLICK"},
        {LXM_GANTT_HEADER_DBLCLICK, L"LXM_GANTT_HEADER_DBLCLICK"},
        {LXM_GANTT_CHART_DBLCLICK, L"LXM_GANTT_CHART_DBLCLICK"},
        {LXM_GANTT_ITEM_MOVING, L"LXM_GANTT_ITEM_MOVING"},
        {LXM_GANTT_SCALE_CHANGING, L"LXM_GANTT_SCALE_CHANGING"},
        {LXM_GANTT_SCALE_CHANGED, L"LXM_GANTT_SCALE_CHANGED"},
        {LXM_NM_GANTT_STORAGECHANGED, L"LXM_NM_GANTT_STORAGECHANGED"},
        {LXM_NM_GANTT_LINKADDED, L"LXM_NM_GANTT_LINKADDED"},
        {LXM_NM_GANTT_LINKREMOVED, L"LXM_NM_GANTT_LINKREMOVED"},
        {LXM_GANTT_CTRL_READITEMFROMGRID, L"LXM_GANTT_CTRL_READITEMFROMGRID"},
        {LXM_GANTT_CTRL_WRITEITEMTOGRID, L"LXM_GANTT_CTRL_WRITEITEMTOGRID"},
        {LXM_GANTT_CONTROL_CREATE_CHART, L"LXM_GANTT_CONTROL_CREATE_CHART"},
        {LXM_GANTT_CONTROL_CREATE_GRID, L"LXM_GANTT_CONTROL_CREATE_GRID"},
    };
    for (const auto& m : messages) {
        // Windows hands out registered message numbers from 0xC000 upwards and returns 0 on
        // failure, so this also catches a failed registration.
        EXPECT_GE(m.id, 0xC000u) << CW2A(m.name);
        // Registering the same name again gives the same number, so equality proves which name the
        // constant was registered under.
        EXPECT_EQ(m.id, ::RegisterWindowMessageW(m.name)) << CW2A(m.name);
    }
    // Both classes are known to the framework by name.
    EXPECT_EQ(CRuntimeClass::FromName(L"CLxGanttItem"), RUNTIME_CLASS(CLxGanttItem));
    EXPECT_EQ(CRuntimeClass::FromName(L"CLxGanttItemStorageBase"), RUNTIME_CLASS(CLxGanttItemStorageBase));
}

TEST(GanttMessages, ScaleTablesHoldTheirSteps)
{
    // The array is sized by the shared constant, so a row too many would not compile.
    const struct {
        int minutes;
        int unit;
        LPCWSTR format;
        int code;
    } steps[kGanttScaleStepCount] = {
        {15, 16, L"", 3},
        {15, 16, L"", 2},
        {30, 16, L"", 3},
        {30, 16, L"", 2},
        {60, 10, L"", 3},
        {60, 10, L"", 1},
        {120, 10, L"", 3},
        {120, 10, L"", 1},
        {240, 10, L"", 3},
        {240, 10, L"", 1},
        {1440, 5, L"Long", 0},
        {1440, 5, L"Short", 0},
        {1440, 5, L"d MMM", 0},
        {1440, 5, L"dd", 0},
        {28 * 1440, 3, L"MMMM yyyy", 0},
        {28 * 1440, 3, L"MMMM", 0},
        {28 * 1440, 3, L"MMM", 0},
        {28 * 1440, 3, L"MM", 0},
        {365 * 1440, 1, L"yyyy", 0},
    };
    for (int i = 0; i < kGanttScaleStepCount; ++i) {
        SCOPED_TRACE(i + 1);
        // The table keeps lengths as parts of a day: 15 minutes is 15 / 1440, about 0.0104, a
        // month step counts as 28 days and a year step as 365.
        EXPECT_NEAR(GanttScaleStepTable[i].length, steps[i].minutes / 1440.0, 1e-12);
        EXPECT_EQ(GanttScaleStepTable[i].unit, steps[i].unit);
        EXPECT_STREQ(GanttScaleStepTable[i].format, steps[i].format);
        EXPECT_EQ(GanttScaleStepTable[i].code, steps[i].code);
    }
    const int seconds[kGanttSpanStepCount] = {30,   45,   120,  240,  480,   720,   900,   1200,  1800,
                                              2400, 3600, 5400, 7200, 10800, 14400, 21600, 28800, 43200};
    for (int i = 0; i < kGanttSpanStepCount; ++i) {
        // The spans are compared in days as well, so the first one, 30 seconds, is 30 / 86400 of a
        // day.
        EXPECT_NEAR(GanttSpanStepTable[i].GetTotalDays(), seconds[i] / 86400.0, 1e-12) << i;
        EXPECT_EQ(GanttSpanStepTable[i].GetStatus(), COleDateTimeSpan::valid) << i;
    }
}
