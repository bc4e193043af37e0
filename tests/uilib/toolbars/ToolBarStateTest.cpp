// Saved state of tool bars: the registry key per bar, damaged data, resource changes and the class-wide options.
#include "ToolbarFixture.h"

#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// In decimal 0xE800 is 59392, the number spelled out in the key names that tests here compare or
// delete, such as ZIVToolBar-59392. Changing the id means changing those literals too.
const UINT kBarId = 0xE800;

// A button of a class the bar may carry as its customise button.
class StateChevron : public CLxToolbarButton
{
    DECLARE_DYNCREATE(StateChevron)
};
IMPLEMENT_DYNCREATE(StateChevron, CLxToolbarButton)

class ToolBarStateTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // Both options are static and so shared by all tool bars. A command still forbidden from
        // another test could be missing from the bar that is loaded two lines below.
        CLxToolBar::NonPermittedCommands.RemoveAll();
        CLxToolBar::KeepNonPermittedButtons = FALSE;
        // A fatal failure here keeps the test body from running, so each test may take it that the
        // bar exists with its five entries.
        ASSERT_TRUE(CreateLoaded(saved));
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that a command forbidden by one test is not
        // refused in the next.
        CLxToolBar::NonPermittedCommands.RemoveAll();
        ToolbarTest::TearDown();
    }
    // The default id gives a second bar the same control id as the fixture's own bar. Both then
    // use one registry key, which is how a new bar can read what the other one saved.
    BOOL CreateLoaded(CLxToolBar& bar, UINT id = kBarId)
    {
        // The resource is loaded only when the window was created. A FALSE result therefore stands
        // for a failure of either step.
        return bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), id) &&
               bar.LoadToolBar(IDR_MAINFRAME);
    }
    // With -1 for both index and id, the name comes from the control id of the fixture's bar, here
    // ZIVToolBar-59392 behind the profile prefix.
    CString Key() const { return saved.GetStateKey(path.Profile(), -1, (UINT)-1); }

    // Declared before the bar, so it is destroyed after it. The profile prefix it supplies starts
    // every key used in these tests.
    StateRegistryArea path{L"LxToolBarStateTest"};
    CLxToolBar saved;
    // The command order of IDR_MAINFRAME, with 0 for the separator. Expected lists are derived
    // from it, so it has to change together with the resource.
    const std::vector<UINT> resource{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP};
};

} // namespace

// Without an index, the name ends in the control id in decimal, 59392 for 0xE800. With index 7 and
// id 0x1A2B it ends in 71a2b: the index in decimal, then the id in lower-case hex with nothing
// between them.
TEST_F(ToolBarStateTest, KeyNamesTakeTheControlIdOrTheIndexFollowedByTheHexId)
{
    const CString plain = saved.GetStateKey(path.Profile(), -1, (UINT)-1);
    EXPECT_EQ(CString(path.Profile()) + L"ZIVToolBar-59392", plain);
    EXPECT_EQ(CString(path.Profile()) + L"ZIVToolBar-71a2b", saved.GetStateKey(path.Profile(), 7, 0x1A2B));
}

// The bar is edited before saving so that its list differs from the resource. Removing entry 0
// leaves EXPORT, 0, ABOUT, HELP, and the insertion at 1 gives EXPORT, NEW, 0, ABOUT, HELP. A load
// that merely kept the resource's buttons would not match.
TEST_F(ToolBarStateTest, SavedListIsReadBackByAnotherBarWithItsCustomiseButtonKept)
{
    ASSERT_TRUE(saved.RemoveButton(0));
    CLxToolbarButton extra(ID_FILE_NEW, -1, L"New", FALSE, FALSE);
    ASSERT_GE(saved.InsertButtonCopy(extra, 1), 0);
    // This style bit is set on purpose before the save. The mask 0x00030000 further down checks
    // that it does not come back with the loaded button.
    saved.GetButton(0)->m_nStyle |= 0x00010000;
    saved.SetWindowText(L"Main bar");
    EXPECT_TRUE(saved.SaveState(path.Profile()));
    // The name is read straight from the registry, which separates a failed save from a failed
    // load. The lambda ends the holder's lifetime before the next bar loads.
    EXPECT_EQ(L"Main bar", [&] {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        CString name;
        registry.OpenKey(Key());
        registry.ReadString(L"Name", name);
        return name;
    }());

    CLxToolBar loaded;
    ASSERT_TRUE(CreateLoaded(loaded, kBarId));
    // The saved bar had no customise button. The one enabled here belongs to the loading bar, and
    // the load must put it behind the five stored entries.
    loaded.EnableCustomizeButton(TRUE, 33999, L"Customize");
    ASSERT_TRUE(loaded.LoadState(path.Profile()));
    std::vector<UINT> expected{ID_MAILBOX_EXPORT, ID_FILE_NEW, 0, ID_APP_ABOUT, ID_HELP, 0};
    std::vector<UINT> actual = BarCommands(loaded);
    // The customise button's command is blanked because only its place matters here. The check on
    // the last button's pointer then proves that it is the bar's own customise button.
    actual.back() = 0;
    EXPECT_EQ(expected, actual);
    EXPECT_EQ(loaded.GetButton(loaded.GetCount() - 1), loaded.GetCustomizeButton());
    EXPECT_EQ(0u, loaded.GetButton(0)->m_nStyle & 0x00030000u);
    EXPECT_EQ(L"New", loaded.GetButtonText(1));
    CString name;
    loaded.GetWindowText(name);
    EXPECT_EQ(L"Main bar", name);
}

// A locked bar's Buttons value is 8 bytes long and carries no button list. Loading it succeeds and
// leaves the buttons as they stand, whereas an unlocked bar treats a record of just those 8 bytes
// as damaged.
TEST_F(ToolBarStateTest, LockedBarStoresOnlyItsAlignmentAndKeepsItsButtonsOnLoad)
{
    CLxToolBar locked;
    ASSERT_TRUE(locked.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE801));
    // The fourth argument loads the bar locked, and both the save and the load depend on that.
    ASSERT_TRUE(locked.LoadToolBar(IDR_MAINFRAME, 0, 0, TRUE));
    locked.SaveState(path.Profile());
    EXPECT_EQ(8u, ReadStateBytes(locked.GetStateKey(path.Profile(), -1, (UINT)-1), L"Buttons").size());
    // Makes the bar differ from what it was when saved. If the load brought back a list, the
    // removed button would reappear and the comparison would fail.
    ASSERT_TRUE(locked.RemoveButton(0));
    const std::vector<UINT> before = BarCommands(locked);
    EXPECT_TRUE(locked.LoadState(path.Profile()));
    EXPECT_EQ(before, BarCommands(locked));
}

// The record holds ADD twice, at the head and at the end. Forbidding the command removes the first
// one on load and leaves the last, so the result is EXPORT, 0, ABOUT, HELP, ADD.
TEST_F(ToolBarStateTest, FirstButtonOfEachNonPermittedCommandIsDroppedOnLoad)
{
    CLxToolbarButton again(ID_MAILBOX_ADD, -1, nullptr, FALSE, FALSE);
    ASSERT_GE(saved.InsertButtonCopy(again), 0);
    saved.SaveState(path.Profile());
    // Forbidden only after the copy was inserted and the bar saved, since InsertButtonCopy returns
    // -1 for a forbidden command and the record would then not hold the second button.
    CLxToolBar::NonPermittedCommands.AddTail(ID_MAILBOX_ADD);
    CLxToolBar loaded;
    ASSERT_TRUE(CreateLoaded(loaded));
    ASSERT_TRUE(loaded.LoadState(path.Profile()));
    const std::vector<UINT> expected{ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP, ID_MAILBOX_ADD};
    EXPECT_EQ(expected, BarCommands(loaded));
}

// The record stores a width of 321. A workspace state of 6.20 gives it to the bar, while 6.10 and
// -1.-1 leave the bar's own 32767 in place.
TEST_F(ToolBarStateTest, LastWidthIsReadOnlyForDataOfLaterVersions)
{
    saved.SetMRUWidth(321);
    saved.SaveState(path.Profile());
    // The docking record keeps a width of its own; only the bar's record is looked at here.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(path.Profile()) + L"DIRUControlBar-59392");
    struct Case
    {
        int major;
        int minor;
        int width;
    };
    for (const Case& c : {Case{-1, -1, 32767}, Case{6, 10, 32767}, Case{6, 20, 321}}) {
        // The bar is never handed this workspace, so the load has to find the state version by
        // itself. Declared before the bar, the workspace outlives it.
        CLxWorkspace workspace;
        workspace.stateVersionMajor = c.major;
        workspace.stateVersionMinor = c.minor;
        CLxToolBar loaded;
        ASSERT_TRUE(CreateLoaded(loaded, 0xE802));
        // A width different from the stored 321, so that an unread value can be told from a read
        // one.
        loaded.SetMRUWidth(32767);
        // This bar's own id is 0xE802, so its own key holds no record. Passing kBarId as the index
        // names the key ending in 59392, where the fixture's bar was saved.
        loaded.LoadState(path.Profile(), kBarId);
        EXPECT_EQ(c.width, loaded.GetMRUWidth()) << c.major << "." << c.minor;
    }
}

// Each case replaces the Buttons value with something unusable. The load must return FALSE and
// still leave a usable bar: the resource's five entries followed by the customise button.
TEST_F(ToolBarStateTest, DamagedButtonsValueRebuildsTheBarFromItsResource)
{
    saved.EnableCustomizeButton(TRUE, 33999, L"Customize");
    ASSERT_TRUE(saved.RemoveButton(1));
    saved.SaveState(path.Profile());
    const std::vector<BYTE> good = ReadStateBytes(Key(), L"Buttons");
    // The cuts at 8 and 14 bytes and the patches at bytes 8 and 9 need a record at least this
    // long.
    ASSERT_GT(good.size(), 20u);

    std::vector<BYTE> unknownClass = good;
    // The archive stores the runtime class name as plain narrow characters, so it can be searched
    // for in the raw bytes.
    const std::string className = "CLxToolbarButton";
    auto found = std::search(unknownClass.begin(), unknownClass.end(), className.begin(), className.end());
    ASSERT_NE(unknownClass.end(), found);
    // Turns the name into CLxQoolbarButton. The length stays the same, so everything after it
    // keeps its offset and the class lookup is the one thing that fails.
    found[3] = 'Q';
    std::vector<BYTE> hugeCount = good;
    // The list's count follows the 8 bytes of alignment, low byte first. FE FF reads as 65534, the
    // largest count that CObList writes in two bytes, far more than the data can supply.
    hugeCount[8] = 0xFE;
    hugeCount[9] = 0xFF;
    CObList repeated;
    CLxToolbarButton shared(ID_HELP, -1, nullptr, FALSE, FALSE);
    repeated.AddTail(&shared);
    // The archive writes the second entry as a reference to the first object. Reading it would
    // give a list with one button in two places, and thus two owners' claims on one object.
    repeated.AddTail(&shared);
    CObList foreign;
    CObList inner;
    // The cast selects the overload that adds one object. Without it, AddTail would take the
    // CObList as a list whose entries are to be appended, and since it is empty, nothing would be
    // added.
    foreign.AddTail(static_cast<CObject*>(&inner));

    struct Case
    {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // The cut at 14 bytes leaves the alignment, the count and only four bytes of the first button.
    // The cut at half the length ends further on. The last three entries are wrong in registry
    // type or size before any list can be read.
    const std::vector<Case> cases{
        {"truncated in the list", REG_BINARY, std::vector<BYTE>(good.begin(), good.begin() + 14)},
        {"truncated in a button", REG_BINARY, std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
        {"alignment only", REG_BINARY, std::vector<BYTE>(good.begin(), good.begin() + 8)},
        {"unknown class", REG_BINARY, unknownClass},
        {"count beyond the data", REG_BINARY, hugeCount},
        {"repeated object", REG_BINARY, HandMadeBarRecord(repeated, L"Hand made")},
        {"object not a button", REG_BINARY, HandMadeBarRecord(foreign, L"Hand made")},
        {"wrong type", REG_DWORD, {1, 0, 0, 0}},
        {"text", REG_SZ, {'a', 0, 'b', 0, 0, 0}},
        {"one byte", REG_BINARY, {7}},
    };
    for (const Case& c : cases) {
        // Only the Buttons value is replaced. The other values under the key remain as the save
        // above left them.
        WriteStateBytes(Key(), L"Buttons", c.type, c.bytes);
        CLxToolBar loaded;
        ASSERT_TRUE(CreateLoaded(loaded));
        loaded.EnableCustomizeButton(TRUE, 33999, L"Customize");
        // The bar no longer shows its resource's list: a damaged record gives the resource's list back, with the
        // customise button still last.
        ASSERT_TRUE(loaded.RemoveButton(0));
        const std::vector<UINT> before = BarCommands(loaded);
        // With one button removed the bar has five entries including the customise button, and a
        // rebuilt bar has six. An untouched bar can therefore never pass as a rebuilt one.
        ASSERT_NE(resource.size() + 1, before.size());
        ASSERT_NE(nullptr, loaded.GetCustomizeButton());
        std::vector<UINT> rebuilt = resource;
        // The id is taken before the load and from this very bar, so the comparison also shows
        // that the rebuild kept the customise button's command.
        rebuilt.push_back(loaded.GetCustomizeButton()->m_nID);
        EXPECT_FALSE(loaded.LoadState(path.Profile())) << c.what;
        EXPECT_EQ(rebuilt, BarCommands(loaded)) << c.what;
        ASSERT_NE(nullptr, loaded.GetCustomizeButton()) << c.what;
    }
}

// A null entry empties the bar, which then comes back from its resource or, without one, stays empty; the
// customise button stays last either way.
TEST_F(ToolBarStateTest, NullEntryEmptiesTheBarAndRestoresItFromItsResource)
{
    CObList withNull;
    CLxToolbarButton first(ID_HELP, -1, nullptr, FALSE, FALSE);
    withNull.AddTail(&first);
    // A bare nullptr would fit both pointer overloads of AddTail, so the cast names the one that
    // adds an object. The button in front of it is sound, yet it must not survive the load either.
    withNull.AddTail(static_cast<CObject*>(nullptr));
    WriteStateBytes(Key(), L"Buttons", REG_BINARY, HandMadeBarRecord(withNull, L"Hand made"));
    // The first round can fall back on a resource. The second builds its bar from single buttons,
    // so nothing is there to rebuild from and only the customise button remains.
    for (const BOOL fromResource : {TRUE, FALSE}) {
        CLxToolBar loaded;
        if (fromResource) {
            ASSERT_TRUE(CreateLoaded(loaded));
        } else {
            ASSERT_TRUE(
                loaded.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), kBarId));
            for (UINT id : {ID_MAILBOX_EXPORT, ID_APP_ABOUT}) {
                CLxToolbarButton button(id, -1, nullptr, FALSE, FALSE);
                ASSERT_GE(loaded.InsertButtonCopy(button), 0);
            }
        }
        loaded.EnableCustomizeButton(TRUE, 33999, L"Customize");
        ASSERT_TRUE(loaded.RemoveButton(0));
        // Confirms that the round really has the source it is meant to have, since the expected
        // list below depends on it.
        ASSERT_EQ(fromResource, loaded.CanBeRestored());
        std::vector<UINT> expected = fromResource ? resource : std::vector<UINT>{};
        expected.push_back(loaded.GetCustomizeButton()->m_nID);
        EXPECT_FALSE(loaded.LoadState(path.Profile())) << fromResource;
        EXPECT_EQ(expected, BarCommands(loaded)) << fromResource;
        EXPECT_EQ(loaded.GetButton(loaded.GetCount() - 1), loaded.GetCustomizeButton()) << fromResource;
    }
}

// Compares the resource's list at the time of saving with the present one. Commands that are new
// go onto the bar at their resource position, and commands that are gone leave it.
TEST_F(ToolBarStateTest, ResourceChangesAreMergedIntoTheSavedList)
{
    struct Case
    {
        const char* what;
        std::vector<UINT> savedResource;
        BOOL changed;
        std::vector<UINT> result;
    };
    // In the second case ABOUT is missing from the old list, so it must come in at index 3. In the
    // third, OPEN is no longer in the resource and must go. Both end in the present resource
    // order.
    const std::vector<Case> cases{
        {"same", resource, FALSE, resource},
        {"new command at 3", {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_HELP}, TRUE, resource},
        {"command gone", {ID_MAILBOX_ADD, ID_FILE_OPEN, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP}, TRUE, resource},
    };
    for (const Case& c : cases) {
        CLxToolBar bar;
        ASSERT_TRUE(CreateLoaded(bar, 0xE803));
        for (UINT id : c.savedResource) {
            // The first loop adds to the bar what only the old resource had. Separators are
            // skipped because id 0 names no single button.
            if (id != 0 && bar.CommandToIndex(id) < 0) {
                CLxToolbarButton extra(id, -1, nullptr, FALSE, FALSE);
                bar.InsertButtonCopy(extra, 1);
            }
        }
        for (UINT id : resource) {
            const bool kept = std::find(c.savedResource.begin(), c.savedResource.end(), id) != c.savedResource.end();
            // The second loop takes away what the old resource lacked. For the case with a new
            // command, the bar becomes ADD, EXPORT, 0, HELP, as it would have been before ABOUT
            // existed.
            if (!kept && bar.CommandToIndex(id) >= 0)
                bar.RemoveButton(bar.CommandToIndex(id));
        }
        CObList list;
        for (UINT id : c.savedResource)
            list.AddTail(new CLxToolbarButton(id, -1, nullptr, FALSE, TRUE));
        EXPECT_EQ(c.changed, bar.SyncWithOriginalItems(list)) << c.what;
        EXPECT_EQ(c.changed, bar.AreOriginalItemsChanged()) << c.what;
        EXPECT_EQ(c.result, BarCommands(bar)) << c.what;
        // CObList holds bare pointers and deletes nothing, so the buttons made above are freed
        // here. The merge must therefore not take them over.
        while (!list.IsEmpty())
            delete list.RemoveHead();
    }
}

TEST_F(ToolBarStateTest, OriginalItemsTravelWithTheBarWhenTheWorkspaceKeepsThem)
{
    // Made before the save and alive until after the load, so both work with a workspace that
    // keeps the original items.
    CLxWorkspace workspace(TRUE);
    saved.SaveState(path.Profile());
    EXPECT_FALSE(ReadStateBytes(Key(), L"OriginalItems").empty());
    EXPECT_FALSE(ReadStateBytes(Key(), L"OrigResetItems").empty());
    CLxToolBar loaded;
    ASSERT_TRUE(CreateLoaded(loaded));
    ASSERT_TRUE(loaded.LoadState(path.Profile()));
    EXPECT_FALSE(loaded.AreOriginalItemsChanged());
    EXPECT_EQ(resource.size(), static_cast<size_t>(loaded.GetOriginalResetButtons().GetCount()));
    EXPECT_TRUE(loaded.RemoveStateFromRegistry(path.Profile()));
    // With the bar's state removed from the registry, a load has nothing to read and reports
    // failure.
    EXPECT_FALSE(loaded.LoadState(path.Profile()));
}

namespace {

// Gives the bytes of a list on its own: its count, then its objects. Unlike a Buttons record, no
// alignment stands in front of it.
std::vector<BYTE> ObListRecord(CObList& list)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
        // The archive buffers its output, so it must be closed before the file's length and
        // contents are read.
        ar.Close();
    }
    const UINT size = static_cast<UINT>(file.GetLength());
    // Detach hands the buffer to the caller and resets the file's length to 0, which is why the
    // size is taken first. CMemFile allocates with malloc by default, hence the free below.
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + size);
    std::free(data);
    return bytes;
}

// The cast is unchecked, so the list may hold only buttons. A null or foreign entry would be read
// as a button.
std::vector<UINT> ListCommands(const CObList& list)
{
    std::vector<UINT> commands;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        commands.push_back(static_cast<const CLxToolbarButton*>(list.GetNext(pos))->m_nID);
    return commands;
}

} // namespace

// The saved list a reset returns to keeps its buttons when it also holds entries that are no buttons; an entry
// named twice makes it unsound, and the list stays as it was.
TEST_F(ToolBarStateTest, ResetListKeepsItsButtonsAndLeavesOutOtherEntries)
{
    // Writes a complete sound record first, so each case below differs from it in the one value
    // replaced by hand.
    saved.SaveState(path.Profile());
    CLxToolbarButton help(ID_HELP, -1, nullptr, FALSE, FALSE);
    CLxToolbarButton about(ID_APP_ABOUT, -1, nullptr, FALSE, FALSE);
    CObList inner;
    // The order is button, foreign object, null, button. HELP and ABOUT must come through in that
    // order, so reading has to carry on past both unusable entries.
    CObList mixed;
    mixed.AddTail(&help);
    mixed.AddTail(static_cast<CObject*>(&inner));
    mixed.AddTail(static_cast<CObject*>(nullptr));
    mixed.AddTail(&about);
    // The entry named twice is not even a button. Still the whole list is refused, and HELP
    // between the two is not taken.
    CObList twice;
    twice.AddTail(static_cast<CObject*>(&inner));
    twice.AddTail(&help);
    twice.AddTail(static_cast<CObject*>(&inner));
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        std::vector<UINT> expected; // empty: the list as it was
    };
    const std::vector<Case> cases{
        {"buttons among other entries", ObListRecord(mixed), {ID_HELP, ID_APP_ABOUT}},
        {"an entry named twice", ObListRecord(twice), {}},
    };
    for (const Case& c : cases) {
        WriteStateBytes(Key(), L"OrigResetItems", REG_BINARY, c.bytes);
        CLxToolBar loaded;
        ASSERT_TRUE(CreateLoaded(loaded));
        const std::vector<UINT> before = ListCommands(loaded.GetOriginalResetButtons());
        if (!c.expected.empty()) {
            // If the bar already had the expected reset list, the check after the load would pass
            // without anything having been read.
            ASSERT_NE(c.expected, before) << c.what;
        }
        loaded.LoadState(path.Profile());
        EXPECT_EQ(c.expected.empty() ? before : c.expected, ListCommands(loaded.GetOriginalResetButtons())) << c.what;
    }
}

// With quick customisation, a command new in the resource goes into the reset list where it went on the bar: at
// its resource position, or at the bar's end when the bar holds fewer buttons; a reset list too short for that
// position does not take it.
TEST_F(ToolBarStateTest, NewCommandGoesIntoTheResetListWhereItWentOnTheBar)
{
    struct Case {
        const char* what;
        std::vector<UINT> bar;   // before the chevron
        std::vector<UINT> reset; // as stored
        std::vector<UINT> expected;
    };
    // The resource's list as it was before HELP was added. Compared with the present resource,
    // HELP is the single new command, at position 4.
    const std::vector<UINT> before{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT};
    // A trimmed bar counts two buttons, ADD and the customise button, so HELP goes to position 2
    // of the reset list, which even the two-entry list can take. On the whole bar the position is
    // 4: the end of the four-entry list, but beyond the two-entry one.
    const std::vector<Case> cases{
        {"trimmed bar", {ID_MAILBOX_ADD}, before, {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, ID_HELP, 0, ID_APP_ABOUT}},
        {"trimmed bar, short reset list",
         {ID_MAILBOX_ADD},
         {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT},
         {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, ID_HELP}},
        {"whole bar", before, before, {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP}},
        {"whole bar, short reset list",
         before,
         {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT},
         {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT}},
    };
    for (const Case& c : cases) {
        CObList stored;
        for (UINT id : c.reset)
            stored.AddTail(new CLxToolbarButton(id, -1, nullptr, FALSE, TRUE));
        WriteStateBytes(Key(), L"OrigResetItems", REG_BINARY, ObListRecord(stored));
        CLxToolBar bar;
        ASSERT_TRUE(CreateLoaded(bar));
        bar.EnableCustomizeButton(TRUE, 33999, L"Customize");
        ASSERT_TRUE(bar.IsQuickCustomize());
        // Starts at the entry before the customise button, which cannot be removed. Going
        // backwards keeps the indexes of the entries still to be visited valid.
        for (int i = bar.GetCount() - 2; i >= 0; --i) {
            const UINT id = bar.GetButton(i)->m_nID;
            if (std::find(c.bar.begin(), c.bar.end(), id) == c.bar.end()) {
                ASSERT_TRUE(bar.RemoveButton(i)) << c.what;
            }
        }
        {
            RegistryHolder holder;
            CLxRegistry& registry = holder.Create(FALSE, TRUE);
            ASSERT_TRUE(registry.OpenKey(Key()));
            // Loads the reset list alone, so the trimmed buttons of the bar stay as arranged.
            bar.LoadOrigResetItems(registry);
        }
        ASSERT_EQ(c.reset, ListCommands(bar.GetOriginalResetButtons())) << c.what;
        // This local list hides the fixture's bar of the same name for the rest of the loop body.
        CObList saved;
        for (UINT id : before)
            saved.AddTail(new CLxToolbarButton(id, -1, nullptr, FALSE, TRUE));
        EXPECT_TRUE(bar.SyncWithOriginalItems(saved)) << c.what;
        EXPECT_EQ(c.expected, ListCommands(bar.GetOriginalResetButtons())) << c.what;
        std::vector<UINT> shown = c.bar;
        // On the bar itself the customise button stays last, so the new button ends up in front of
        // it: index 1 after a lone ADD, index 4 on the whole bar.
        shown.insert(shown.begin() + std::min<size_t>(4, shown.size()), ID_HELP);
        shown.push_back(bar.GetCustomizeButton()->m_nID);
        EXPECT_EQ(shown, BarCommands(bar)) << c.what;
        while (!saved.IsEmpty())
            delete saved.RemoveHead();
        while (!stored.IsEmpty())
            delete stored.RemoveHead();
    }
}

// Adds the options that belong to all tool bars, menus and the usage counter. They are static, so
// every test here starts from a cleared counter and the options are put back afterwards.
class ToolBarParametersTest : public ToolBarStateTest
{
protected:
    void SetUp() override
    {
        ToolBarStateTest::SetUp();
        CCmdUsageCount::Instance.Reset();
    }
    void TearDown() override
    {
        // An option changed by a further test has to be put back here too, or it would carry over
        // into later tests of the same process.
        CLxToolBar::ShowTooltips = TRUE;
        CLxToolBar::ShowShortcutKeys = TRUE;
        CLxToolBar::SetLargeIcons(FALSE);
        CLxPopupMenu::AnimationType = 999;
        CLxMenuBar::RecentlyUsedMenus = TRUE;
        CLxMenuBar::MenuShadows = TRUE;
        CLxMenuBar::ShowAllMenusAfterDelay = TRUE;
        CCmdUsageCount::Instance.Reset();
        ToolBarStateTest::TearDown();
    }
    // One key serves all bars, so its name has no control id.
    CString OptionsKey() const { return CString(path.Profile()) + L"ZIVToolbarParameters"; }
};

TEST_F(ToolBarParametersTest, OptionsAreReadBackAsTheyWereSaved)
{
    CLxToolBar::ShowTooltips = FALSE;
    CLxToolBar::ShowShortcutKeys = FALSE;
    CLxPopupMenu::AnimationType = 2;
    CLxMenuBar::RecentlyUsedMenus = FALSE;
    CLxMenuBar::MenuShadows = FALSE;
    CLxMenuBar::ShowAllMenusAfterDelay = FALSE;
    CLxVisualManager::GetInstance()->SetLook2000(TRUE);
    CCmdUsageCount::Instance.AddCmd(ID_TOOL_ONE);
    ASSERT_TRUE(CLxToolBar::SaveParameters(path.Profile()));

    // Every option is turned to a different value before the load, for instance the animation type
    // from 2 to 0 and the count from 1 to 0. An option that was not read back would show.
    CLxToolBar::ShowTooltips = TRUE;
    CLxToolBar::ShowShortcutKeys = TRUE;
    CLxPopupMenu::AnimationType = 0;
    CLxMenuBar::RecentlyUsedMenus = TRUE;
    CLxMenuBar::MenuShadows = TRUE;
    CLxMenuBar::ShowAllMenusAfterDelay = TRUE;
    CLxVisualManager::GetInstance()->SetLook2000(FALSE);
    CCmdUsageCount::Instance.Reset();
    ASSERT_TRUE(CLxToolBar::LoadParameters(path.Profile()));
    EXPECT_FALSE(CLxToolBar::ShowTooltips);
    EXPECT_FALSE(CLxToolBar::ShowShortcutKeys);
    EXPECT_EQ(2, CLxPopupMenu::AnimationType);
    EXPECT_FALSE(CLxMenuBar::RecentlyUsedMenus);
    EXPECT_FALSE(CLxMenuBar::MenuShadows);
    EXPECT_FALSE(CLxMenuBar::ShowAllMenusAfterDelay);
    EXPECT_EQ(1, CLxVisualManager::GetInstance()->look2000);
    EXPECT_EQ(1u, CCmdUsageCount::Instance.GetCount(ID_TOOL_ONE));
}

// A missing or unusable value has one of two effects: the option either keeps its present value or
// gets a fallback. The load returns FALSE in each case, yet applies what it could read.
TEST_F(ToolBarParametersTest, PartialOrDamagedOptionsApplyWhatWasReadAndTheFallbacks)
{
    const std::vector<BYTE> off{0, 0, 0, 0};
    struct Case
    {
        const char* what;
        std::vector<std::pair<LPCTSTR, DWORD>> values;
        BOOL tooltips;
    };
    // Tooltips turns FALSE only from the proper DWORD. Text, or a binary value of a single byte,
    // leaves it at the TRUE set before the load.
    const std::vector<Case> cases{
        {"two values", {{L"Tooltips", REG_DWORD}, {L"ShortcutKeys", REG_DWORD}}, FALSE},
        {"text tooltips", {{L"Tooltips", REG_SZ}, {L"ShortcutKeys", REG_DWORD}}, TRUE},
        {"short binary", {{L"Tooltips", REG_BINARY}}, TRUE},
    };
    for (const Case& c : cases) {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, OptionsKey());
        for (const auto& value : c.values)
            WriteStateBytes(OptionsKey(), value.first, value.second,
                            value.second == REG_BINARY ? std::vector<BYTE>{0} : off);
        // Starting values chosen so that the outcome is visible: tooltips on, an animation type
        // other than 0, shadows off and the look option on.
        CLxToolBar::ShowTooltips = TRUE;
        CLxPopupMenu::AnimationType = 999;
        CLxMenuBar::MenuShadows = FALSE;
        CLxVisualManager::GetInstance()->SetLook2000(TRUE);
        EXPECT_FALSE(CLxToolBar::LoadParameters(path.Profile())) << c.what;
        EXPECT_EQ(c.tooltips, CLxToolBar::ShowTooltips) << c.what;
        // None of the cases stores these values. The animation type drops from 999 to 0 and the
        // look option from TRUE to 0, while the menu shadows keep their FALSE.
        EXPECT_EQ(0, CLxPopupMenu::AnimationType) << c.what;
        EXPECT_EQ(0, CLxVisualManager::GetInstance()->look2000) << c.what;
        EXPECT_FALSE(CLxMenuBar::MenuShadows) << c.what;
    }
}

// Options read before any look was made set the Look2000 option of the default look, made then.
TEST_F(ToolBarParametersTest, Look2000ReachesTheDefaultLookMadeWhenTheOptionsAreRead)
{
    CLxVisualManager::GetInstance()->SetLook2000(TRUE);
    ASSERT_TRUE(CLxToolBar::SaveParameters(path.Profile()));
    // No bar is laid out again either: nothing else makes a look.
    saved.DestroyWindow();
    // Deleting the look also clears the shared pointer to it, as the next line confirms.
    delete CLxVisualManager::GetInstance();
    ASSERT_FALSE(CLxVisualManager::HasInstance());
    EXPECT_TRUE(CLxToolBar::LoadParameters(path.Profile()));
    ASSERT_TRUE(CLxVisualManager::HasInstance());
    EXPECT_EQ(1, CLxVisualManager::GetInstance()->look2000);
    // The look made by the load lives on after this test, so its option is turned off again.
    CLxVisualManager::GetInstance()->SetLook2000(FALSE);
}

TEST_F(ToolBarParametersTest, DamagedUsageRecordLeavesTheCounterAsItWas)
{
    ASSERT_TRUE(CLxToolBar::SaveParameters(path.Profile()));
    // Counted after the save, so the stored options do not know of it. The count of 1 can only
    // remain if the failed load leaves the counter alone.
    CCmdUsageCount::Instance.AddCmd(ID_TOOL_ONE);
    WriteStateBytes(OptionsKey(), L"CommandsUsage", REG_BINARY, {5, 0, 0, 0, 9, 0, 1});
    EXPECT_FALSE(CLxToolBar::LoadParameters(path.Profile()));
    EXPECT_EQ(1u, CCmdUsageCount::Instance.GetCount(ID_TOOL_ONE));
}

// Loading the options over a counter in use takes the stored pairs and total and keeps the commands the record
// does not hold.
TEST_F(ToolBarParametersTest, LoadedUsageRecordKeepsCommandsItDoesNotHold)
{
    CCmdUsageCount::Instance.AddCmd(ID_TOOL_ONE);
    ASSERT_TRUE(CLxToolBar::SaveParameters(path.Profile()));
    // The record holds one use of ID_TOOL_ONE and a total of 1. The live counter then goes to 2
    // and 2, total 4. After the load the counts are 1 and 2, but the total is the stored 1, not
    // their sum.
    CCmdUsageCount::Instance.AddCmd(ID_TOOL_ONE);
    CCmdUsageCount::Instance.AddCmd(ID_TOOL_TWO);
    CCmdUsageCount::Instance.AddCmd(ID_TOOL_TWO);
    ASSERT_EQ(4u, CCmdUsageCount::Instance.GetTotal());
    EXPECT_TRUE(CLxToolBar::LoadParameters(path.Profile()));
    EXPECT_EQ(1u, CCmdUsageCount::Instance.GetCount(ID_TOOL_ONE));
    EXPECT_EQ(2u, CCmdUsageCount::Instance.GetCount(ID_TOOL_TWO));
    EXPECT_EQ(1u, CCmdUsageCount::Instance.GetTotal());
}

// First there is no key at all, then a key with this single value. The reader needs none of the
// other options to succeed.
TEST_F(ToolBarParametersTest, LargeIconsOptionAloneNeedsTheKeyAndTheValue)
{
    EXPECT_FALSE(CLxToolBar::LoadLargeIconsOption(path.Profile()));
    WriteStateBytes(OptionsKey(), L"LargeIcons", REG_DWORD, {1, 0, 0, 0});
    CLxToolBar::LargeIcons = FALSE;
    EXPECT_TRUE(CLxToolBar::LoadLargeIconsOption(path.Profile()));
    EXPECT_TRUE(CLxToolBar::LargeIcons);
    // The option is static and affects how sizes are set up, so it must not stay on.
    CLxToolBar::LargeIcons = FALSE;
}
