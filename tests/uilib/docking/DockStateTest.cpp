// The saved docking arrangement: written as one binary value, read back, damaged values ignored.
#include "DockDoubles.h"

#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"

#include <vector>

namespace {

// Gives an empty vector when the key cannot be opened or the value cannot be read, so a comparison
// with expected bytes also proves that a value was stored. It has no ASSERT because GoogleTest's
// fatal assertions work only in functions returning void.
std::vector<BYTE> ReadLayoutValue(const DockStatePath& path)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    BYTE* data = nullptr;
    UINT bytes = 0;
    std::vector<BYTE> value;
    if (registry.OpenKey(path.LayoutKey()) && registry.ReadBinary(L"DockingCBAndSliders", data, bytes))
        value.assign(data, data + bytes);
    // The buffer filled by ReadBinary is the caller's to free. If the key did not open, data is
    // still null and delete[] does nothing.
    delete[] data;
    return value;
}

// Stores the bytes exactly as given, so a test can supply a layout that SaveState never wrote. A
// failing ASSERT here leaves only this helper; the calling test runs on unless it wraps the call
// in ASSERT_NO_FATAL_FAILURE.
void WriteLayoutValue(const DockStatePath& path, const std::vector<BYTE>& value)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(registry.CreateKey(path.LayoutKey()));
    ASSERT_TRUE(registry.WriteBinary(L"DockingCBAndSliders", value.data(), static_cast<UINT>(value.size())));
}

// Little-endian 32-bit values followed by raw bytes.
std::vector<BYTE> LayoutBytes(std::initializer_list<int> ints, const char* raw = nullptr, size_t rawLength = 0)
{
    std::vector<BYTE> bytes;
    for (int value : ints) {
        // Lowest byte first: 0x5EED becomes ED 5E 00 00. The cast to unsigned lets a negative
        // number be shifted by its bit pattern, so -1 becomes four FF bytes.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<BYTE>((static_cast<unsigned>(value) >> shift) & 0xFF));
    }
    if (raw != nullptr)
        bytes.insert(bytes.end(), raw, raw + rawLength);
    return bytes;
}

// A new-class record of the archive naming a class: tag, schema, name length, name.
std::vector<BYTE> ClassRecord(const char* name)
{
    // The length is stored low byte first and the name has no terminator. "CLxDockBar" gives FF FF
    // 02 00 0A 00 and then its ten letters.
    const WORD length = static_cast<WORD>(::strlen(name));
    std::vector<BYTE> bytes = {0xFF, 0xFF, 0x02, 0x00, static_cast<BYTE>(length & 0xFF), static_cast<BYTE>(length >> 8)};
    bytes.insert(bytes.end(), name, name + length);
    return bytes;
}

std::vector<BYTE> JoinBytes(std::vector<BYTE> first, const std::vector<BYTE>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A default slider that keeps the panes it is asked to put back.
class RecordingSlider : public SliderDouble {
public:
    // Does not call the base class, so the bar is noted and returned but not placed anywhere.
    // Whatever else changes on the bar during an apply is therefore not this method's work.
    CLxDockingControlBar* AddRecentControlBar(CLxDockingControlBar* bar) override
    {
        putBack.push_back(bar);
        return bar;
    }
    std::vector<CLxDockingControlBar*> putBack;
};

// Each test starts from a frame with one bar at the top and one at the bottom, so that an applied
// or refused layout shows up in innerDockRect. Most tests go through SaveState or
// WriteLayoutValue, then LoadState, which only reads the layout, then ApplyLoadedLayout, which
// changes the windows.
class DockStateTest : public DockLayoutTest
{
protected:
    void SetUp() override
    {
        DockLayoutTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // both bars existing.
        ASSERT_TRUE(tools.CreateIn(&frame, CRect(0, 0, 10, 10), 0xE800, kBarAlignTop));
        ASSERT_TRUE(status.CreateIn(&frame, CRect(0, 0, 10, 10), 0xE801, kBarAlignBottom));
        // With tools 25 high at the top and status 20 high at the bottom, a 300 by 200 client area
        // leaves the inner rectangle (0, 25, 300, 180), which several tests expect. With tools
        // hidden its top moves up to 0.
        frame.ResizeClient(300, 200);
    }

    // A resizable tabbed pane 21 at the right whose default slider, taken off the dock manager's list, is the one
    // given; a saved layout that holds only that pane.
    void PairTabbedPaneWithSlider(TabbedPaneDouble& pane, RecordingSlider& slider)
    {
        ASSERT_TRUE(pane.CreateIn(&frame, 21, kBarAlignRight));
        // Without the float ability the pane belongs to the first section of the layout, the
        // tabbed panes stored with their tab data. A floatable one would be stored as a docked
        // item.
        pane.SetAbilityFlags(kBarAbilityResize);
        ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 4));
        frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
        pane.slider = &slider;
        // One tabbed pane with id 21 and tab data 0x5EED, then zero counts for docked items, mini
        // frames, auto-hide records and tabbed documents. SaveState is not called, so no record of
        // the pane itself is written here.
        WriteLayoutValue(path, LayoutBytes({1, 21, 0x5EED, 0, 0, 0, 0}));
    }

    DockStatePath path;
    LayoutBar tools{25};
    LayoutBar status{20};
};

} // namespace

TEST_F(DockStateTest, FrameWithoutPanesSavesFiveZeroCounts)
{
    EXPECT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    // Five 32-bit counts of zero make 20 bytes. The two plain bars of the fixture are in none of
    // the five sections.
    EXPECT_EQ(std::vector<BYTE>(20, 0), ReadLayoutValue(path));
    EXPECT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    EXPECT_FALSE(frame.dockManager.layoutInvalid);
}

TEST_F(DockStateTest, MissingValueLoadsNothingAndChangesNothing)
{
    EXPECT_FALSE(frame.dockManager.LoadState(path.Profile(), 0));
    // A missing value makes LoadState fail without marking the layout invalid. A value that is
    // present but unusable does set the mark, as the tests of damaged values check.
    EXPECT_FALSE(frame.dockManager.layoutInvalid);
    EXPECT_TRUE(frame.dockManager.GetLoadedPanesAndSliders().IsEmpty());
}

TEST_F(DockStateTest, AppliedLayoutHidesABarSavedHidden)
{
    tools.ShowControlBar(FALSE, FALSE, FALSE);
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    // The bar is shown again so that the window differs from what was saved. Without this the
    // final checks would pass even if ApplyLoadedLayout did nothing.
    tools.ShowControlBar(TRUE, FALSE, FALSE);
    ASSERT_EQ(CRect(0, 25, 300, 180), frame.dockManager.innerDockRect);
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    frame.dockManager.ApplyLoadedLayout();
    EXPECT_FALSE(tools.GetStyle() & WS_VISIBLE);
    // The hidden bar gives up its 25 units at the top, while the status bar keeps its 20 at the
    // bottom.
    EXPECT_EQ(CRect(0, 0, 300, 180), frame.dockManager.innerDockRect);
    EXPECT_FALSE(g_dockLayoutApplying);
    EXPECT_FALSE(g_dockLayoutSuspended);
}

TEST_F(DockStateTest, DamagedValuesAreIgnoredAndTheBarsStayAsTheyAre)
{
    const char unknown[] = "CLxNoSuchBar";
    struct Case
    {
        const char* what;
        // The numbers follow the section order: tabbed panes, docked items, mini frames, auto-hide
        // records. The last case has three empty sections, then one record for pane 7 with
        // alignment 0x1000, visible flag 1 and no siblings; its data end after 1 and 2, where four
        // rectangle values are due.
        std::vector<BYTE> value;
    } cases[] = {
        {"cut inside the first count", {0, 0, 0}},
        {"count larger than the data", LayoutBytes({5})},
        {"negative count", LayoutBytes({-1})},
        {"a tabbed pane that does not exist", LayoutBytes({1, 0x1234, 0, 0, 0, 0})},
        {"unknown docked-item kind", LayoutBytes({0, 1, 7, 0, 0, 0})},
        {"a slider with no slider class", LayoutBytes({0, 1, 0, 0, 0, 0})},
        {"unknown class name", JoinBytes(LayoutBytes({0, 0, 1}), ClassRecord(unknown))},
        {"a class that is no mini frame", JoinBytes(LayoutBytes({0, 0, 1}), ClassRecord("CLxDockBar"))},
        {"too many sibling ids", LayoutBytes({0, 0, 0, 1, 7, 0x1000, 1, 0x7FFFFFFF})},
        {"auto-hide record cut in its rectangle", LayoutBytes({0, 0, 0, 1, 7, 0x1000, 1, 0, 1, 2})},
    };
    // This save records tools as hidden while the next lines show it again. If ApplyLoadedLayout
    // acted on the bars' records after a refused layout, tools would vanish and the checks at the
    // end of the loop would fail.
    tools.ShowControlBar(FALSE, FALSE, FALSE);
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    tools.ShowControlBar(TRUE, FALSE, FALSE);
    for (const Case& c : cases) {
        WriteLayoutValue(path, c.value);
        // Cleared in each turn, so that the mark found after LoadState comes from this case and
        // not from the one before.
        frame.dockManager.layoutInvalid = FALSE;
        EXPECT_FALSE(frame.dockManager.LoadState(path.Profile(), 0)) << c.what;
        EXPECT_TRUE(frame.dockManager.layoutInvalid) << c.what;
        EXPECT_TRUE(frame.dockManager.GetLoadedPanesAndSliders().IsEmpty()) << c.what;
        EXPECT_TRUE(frame.dockManager.GetLoadedMiniFrames().IsEmpty()) << c.what;
        EXPECT_TRUE(frame.dockManager.GetAutoHideRecords().empty()) << c.what;
        // Applying after a failed load must be harmless: there are no loaded items left, and both
        // the visible bar and the inner rectangle stay as they were.
        frame.dockManager.ApplyLoadedLayout();
        EXPECT_TRUE(tools.GetStyle() & WS_VISIBLE) << c.what;
        EXPECT_EQ(CRect(0, 25, 300, 180), frame.dockManager.innerDockRect) << c.what;
    }
}

TEST_F(DockStateTest, ValueOfTheWrongTypeIsNotALayout)
{
    CString key = path.LayoutKey();
    HKEY handle = nullptr;
    // The value is written through the Windows API because WriteLayoutValue can store only binary
    // data. The key is created here since no SaveState has run before.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                                               nullptr));
    const wchar_t text[] = L"not a layout";
    ::RegSetValueExW(handle, L"DockingCBAndSliders", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    ::RegCloseKey(handle);
    EXPECT_FALSE(frame.dockManager.LoadState(path.Profile(), 0));
    EXPECT_TRUE(frame.dockManager.layoutInvalid);
}

TEST_F(DockStateTest, AutoHideRecordsAreReadAndThoseOfMissingPanesIgnored)
{
    // Three empty sections, then one record: pane 77, alignment 0x4000, visible 1, two sibling ids
    // 5 and -1, rectangle (10, 20, 110, 220) and group values 0, 1, 1. The last 0 counts the
    // tabbed documents.
    WriteLayoutValue(path, LayoutBytes({0, 0, 0, 1, 77, 0x4000, 1, 2, 5, -1, 10, 20, 110, 220, 0, 1, 1, 0}));
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    ASSERT_EQ(1u, frame.dockManager.GetAutoHideRecords().size());
    const DIRU_AUTOHIDEBAR_SAVE_INFO& record = frame.dockManager.GetAutoHideRecords()[0];
    EXPECT_EQ(77, record.paneId);
    EXPECT_EQ(0x4000u, record.alignment);
    // Two ids were stored, but the -1 is left out of the list.
    EXPECT_EQ(std::vector<UINT>{5}, record.siblingIds);
    EXPECT_EQ(CRect(10, 20, 110, 220), record.rect);
    EXPECT_EQ(0, record.groupFlag1);
    // The frame has no pane 77. The record is still loaded, and only applying it has no effect on
    // the layout.
    frame.dockManager.ApplyLoadedLayout();
    EXPECT_EQ(CRect(0, 25, 300, 180), frame.dockManager.innerDockRect);
}

TEST_F(DockStateTest, AutoHiddenPaneIsSavedWithItsRecordAndHiddenAgainWhenApplied)
{
    PaneDouble pane;
    SliderDouble slider;
    ASSERT_TRUE(pane.CreateIn(&frame, 7, kBarAlignLeft));
    ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 4));
    frame.dockManager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
    frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
    // Only the slider goes back on the manager's list. The pane is tied to it by the two pointers
    // set next, firstBar and slider.
    frame.dockManager.AddControlBar(&slider, TRUE, TRUE);
    slider.firstBar = &pane;
    pane.slider = &slider;
    // Gives the window the 80 by 100 size that the record is later checked for.
    pane.SetWindowPos(nullptr, 0, 30, 80, 100, SWP_NOZORDER);
    // The strips delete themselves with their windows, which go with the frame.
    auto* before = new AutoHideToolBarDouble;
    auto* after = new AutoHideToolBarDouble;
    ASSERT_TRUE(before->CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 0, 0), &frame, 1, 0));
    ASSERT_TRUE(after->CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 0, 0), &frame, 2, 0));
    before->SetGroupValues(FALSE, TRUE, FALSE);
    pane.strip = before;
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    // The strip is exchanged between saving and loading, so group values found on the new strip
    // can only have come from the saved record.
    pane.strip = after;
    const std::vector<BYTE> value = ReadLayoutValue(path);
    // 64 bytes: three zero counts (12), the record count (4), id, alignment, visibility and a
    // sibling count of zero (16), the rectangle (16), three group values (12) and the count of
    // tabbed documents (4).
    ASSERT_EQ(12u + 4u + 4u * 4u + 16u + 3u * 4u + 4u, value.size());
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    ASSERT_EQ(1u, frame.dockManager.GetAutoHideRecords().size());
    const DIRU_AUTOHIDEBAR_SAVE_INFO& record = frame.dockManager.GetAutoHideRecords()[0];
    EXPECT_EQ(7, record.paneId);
    EXPECT_EQ(kBarAlignLeft, record.alignment);
    EXPECT_EQ(80, record.rect.Width());
    EXPECT_EQ(100, record.rect.Height());
    frame.dockManager.ApplyLoadedLayout();
    ASSERT_EQ(1u, pane.frameDocks.size());
    EXPECT_EQ(kBarAlignLeft, pane.frameDocks[0].first);
    ASSERT_FALSE(pane.autoHideModes.empty());
    EXPECT_EQ(std::make_pair(TRUE, kBarAlignLeft), pane.autoHideModes.back());
    // The starting value -1 differs from both 0 and 1, so the checks fail if GetGroupValues leaves
    // a variable untouched.
    int first = -1, last = -1, linked = -1;
    after->GetGroupValues(first, last, linked);
    EXPECT_EQ(0, first);
    EXPECT_EQ(1, last);
    EXPECT_EQ(0, linked);
    // The strip's button of the pane takes the saved visibility.
    ASSERT_EQ(1u, after->buttonShows.size());
    EXPECT_EQ(std::make_pair(static_cast<CLxDockingControlBar*>(&pane), TRUE), after->buttonShows[0]);
}

// A pane slid in to nothing (the resizing slide) has an empty window: its record keeps the rectangle it is shown
// at, not the one it had when last docked.
TEST_F(DockStateTest, AutoHiddenPaneWithAnEmptyWindowIsSavedWithTheRectangleItIsShownAt)
{
    PaneDouble pane;
    SliderDouble slider;
    const CRect shownAt(0, 30, 140, 190);
    ASSERT_TRUE(pane.CreatePaneAtRect(L"", &frame, shownAt, FALSE, 7, WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0,
                                      kBarAbilityFloat | kBarAbilityResize));
    ASSERT_EQ(shownAt, pane.GetRestoredRect());
    ASSERT_TRUE(slider.CreateIn(&frame, kBarAlignLeft, 4));
    frame.dockManager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
    frame.dockManager.RemoveControlBar(&slider, FALSE, FALSE, FALSE, nullptr);
    frame.dockManager.AddControlBar(&slider, TRUE, TRUE);
    slider.firstBar = &pane;
    pane.slider = &slider;
    // This rectangle differs from shownAt, so the final check tells which of the two was saved.
    pane.GetRecentDockInfo().GetRecentDockedRect(TRUE) = CRect(5, 6, 55, 66);
    pane.SetWindowPos(nullptr, 0, 30, 0, 0, SWP_NOZORDER);
    auto* strip = new AutoHideToolBarDouble; // deletes itself with its window, which goes with the frame
    ASSERT_TRUE(strip->CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 0, 0), &frame, 1, 0));
    pane.strip = strip;
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    ASSERT_EQ(1u, frame.dockManager.GetAutoHideRecords().size());
    EXPECT_EQ(shownAt, frame.dockManager.GetAutoHideRecords()[0].rect);
}

TEST_F(DockStateTest, AutoHiddenPaneThatHidesInAutoHideModeIsShownByItsRecord)
{
    // A pane whose own answer, not the class-wide switch, hides it with its strip button.
    class HidingPane : public PaneDouble {
    public:
        BOOL IsHideInAutoHideMode() const override { return TRUE; }
        void ShowControlBar(BOOL show, BOOL delay, BOOL activate) override
        {
            shown.push_back(show);
            PaneDouble::ShowControlBar(show, delay, activate);
        }
        std::vector<BOOL> shown;
    } pane;
    // With the class-wide switch off, hiding can only result from the pane's own override.
    ASSERT_FALSE(CLxDockingControlBar::hideInAutoHideMode);
    ASSERT_TRUE(pane.CreateIn(&frame, 7, kBarAlignLeft));
    // The strip deletes itself with its window, which goes with the frame.
    auto* strip = new AutoHideToolBarDouble;
    ASSERT_TRUE(strip->CreateControlBar(nullptr, WS_CHILD, CRect(0, 0, 0, 0), &frame, 1, 0));
    pane.strip = strip;
    // An auto-hide record of pane 7 at the left edge, saved hidden.
    WriteLayoutValue(path, LayoutBytes({0, 0, 0, 1, 7, kBarAlignLeft, 0, 0, 0, 30, 80, 130, 0, 0, 0, 0}));
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    ASSERT_EQ(1u, frame.dockManager.GetAutoHideRecords().size());
    // Calls made while creating the pane or loading do not count; the final check wants exactly
    // one call, with FALSE, during the apply.
    pane.shown.clear();
    frame.dockManager.ApplyLoadedLayout();
    EXPECT_EQ(std::vector<BOOL>{FALSE}, pane.shown);
}

TEST_F(DockStateTest, TabbedPanesKeepTheirTabsAndEmptyOnesAreDropped)
{
    TabbedPaneDouble fixed;
    TabbedPaneDouble empty;
    ASSERT_TRUE(fixed.CreateIn(&frame, 21, kBarAlignRight));
    fixed.SetAbilityFlags(kBarAbilityResize);
    fixed.tabData = 0x5EED;
    ASSERT_TRUE(empty.CreateIn(&frame, 22, kBarAlignRight));
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    // The fixed pane's tabs, then the floatable empty pane as a docked item.
    EXPECT_EQ(LayoutBytes({1, 21, 0x5EED, 1, 1, 22, 0, 0, 0}), ReadLayoutValue(path));
    // Cleared so that the value checked after LoadState must come from the saved layout. The tab
    // data return with the load, before anything is applied.
    fixed.tabData = 0;
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    EXPECT_EQ(0x5EED, fixed.tabData);
    // The pane loses its tabs only after the load, so it is ApplyLoadedLayout that finds it empty,
    // destroys its window and takes it off the list.
    empty.tabs = 0;
    frame.dockManager.ApplyLoadedLayout();
    // Not held by a container, the fixed pane restores its tabs only once, at the end.
    EXPECT_EQ((std::vector<int>{1}), fixed.restores);
    EXPECT_EQ(nullptr, empty.GetSafeHwnd());
    EXPECT_FALSE(frame.dockManager.IsListed(&empty));
    EXPECT_TRUE(frame.dockManager.IsListed(&fixed));
}

TEST_F(DockStateTest, LoadedTabbedPaneIsPutBackByItsDefaultSlider)
{
    TabbedPaneDouble fixed;
    RecordingSlider slider;
    // One tabbed pane with its tab data; no docked items, mini frames or auto-hide records.
    ASSERT_NO_FATAL_FAILURE(PairTabbedPaneWithSlider(fixed, slider));
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    ASSERT_EQ(0x5EED, fixed.tabData);
    frame.dockManager.ApplyLoadedLayout();
    EXPECT_EQ((std::vector<CLxDockingControlBar*>{&fixed}), slider.putBack);
    // The pane was created at the right and its slider at the left. The recording slider changes
    // nothing itself, so the apply step gave the pane the slider's edge.
    EXPECT_EQ(kBarAlignLeft, fixed.GetCurrentAlignment() & kBarAlignAny);
}

TEST_F(DockStateTest, BarSavedDockedGoesBackIntoTheDockBarOfItsRecentEdge)
{
    DockBarDouble left;
    DockBarDouble top;
    LayoutBar bar(20);
    ASSERT_TRUE(left.CreateIn(&frame, 0xE81C, kBarAlignLeft));
    ASSERT_TRUE(top.CreateIn(&frame, 0xE81B, kBarAlignTop));
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 60, 20), 0xE810, kBarAlignLeft, kBarAbilityFloat));
    bar.SetEnabledAlignment(kBarAlignAny);
    frame.dockManager.DockControlBar(&bar, 0xE81C);
    ASSERT_EQ(&left, bar.GetParentDockBar());
    // Hidden before saving, so that the bar must come back docked yet still hidden; the last check
    // expects FALSE from the dock bar's show call.
    bar.ShowWindow(SW_HIDE);
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    {
        // A bar saved in a dock bar records that dock bar's edge; the record is changed to another edge.
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        // The key name ends in the bar's id in decimal: 0xE810 is 59408.
        ASSERT_TRUE(registry.CreateKey(CString(path.Profile()) + L"DIRUControlBar-59408"));
        DWORD alignment = 0;
        ASSERT_TRUE(registry.ReadInt(L"RecentFrameAlignment", alignment));
        EXPECT_EQ(kBarAlignLeft, alignment);
        // The bar still sits in the left dock bar, so finding it in the top one after the apply
        // proves that the edge came from the record.
        ASSERT_TRUE(registry.WriteDword(L"RecentFrameAlignment", kBarAlignTop));
    }
    ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
    frame.dockManager.ApplyLoadedLayout();
    EXPECT_EQ(&top, bar.GetParentDockBar());
    EXPECT_TRUE(left.held.empty());
    ASSERT_EQ(1u, top.shown.size());
    EXPECT_EQ(std::make_pair(static_cast<CLxBaseControlBar*>(&bar), FALSE), top.shown[0]);
}

TEST_F(DockStateTest, MiniFramesSaveAndLoadTheirBarsRecordsUnderTheBarsOwnIds)
{
    MiniFrameDouble miniFrame;
    ASSERT_TRUE(miniFrame.CreateAt(&frame, CRect(100, 100, 150, 150)));
    frame.dockManager.AddMiniFrame(&miniFrame);
    EXPECT_TRUE(frame.dockManager.SaveState(path.Profile(), 3));
    EXPECT_TRUE(frame.dockManager.LoadState(path.Profile(), 3));
    // Not the frame's identifier: two floating bars would share one record, and a bar docked at the next start
    // would not find its own.
    const std::vector<std::pair<BOOL, UINT>> expected = {{FALSE, UINT(-1)}, {TRUE, UINT(-1)}};
    // The first of each pair is FALSE for the save and TRUE for the load. The id is -1 both times,
    // not the 3 passed to SaveState and LoadState.
    EXPECT_EQ(expected, miniFrame.stateIds);
    // The mini frame is a local that dies before the fixture's frame, so it is taken off the
    // manager's list first.
    frame.dockManager.RemoveMiniFrame(&miniFrame);
}

// A hidden tabbed pane that its slider shows while putting it back (as when it becomes a tab there) is hidden again
// only while the class-wide hiding switch is on.
TEST_F(DockStateTest, HiddenTabbedPaneShownByItsSliderStaysHiddenWhileTheHidingSwitchIsOn)
{
    class ShowingSlider : public RecordingSlider {
    public:
        CLxDockingControlBar* AddRecentControlBar(CLxDockingControlBar* bar) override
        {
            bar->ShowWindow(SW_SHOWNOACTIVATE);
            return RecordingSlider::AddRecentControlBar(bar);
        }
    };
    // Turns the static switch off even when a failed ASSERT leaves the test early, so that later
    // tests do not inherit it.
    struct SwitchBack {
        ~SwitchBack() { CLxDockingControlBar::hideInAutoHideMode = FALSE; }
    } switchBack;
    for (const BOOL hidingSwitch : {TRUE, FALSE}) {
        SCOPED_TRACE(hidingSwitch);
        TabbedPaneDouble fixed;
        ShowingSlider slider;
        // The pane's own record was never read, so the layout shows it hidden.
        ASSERT_NO_FATAL_FAILURE(PairTabbedPaneWithSlider(fixed, slider));
        ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
        CLxDockingControlBar::hideInAutoHideMode = hidingSwitch;
        frame.dockManager.ApplyLoadedLayout();
        CLxDockingControlBar::hideInAutoHideMode = FALSE;
        ASSERT_EQ((std::vector<CLxDockingControlBar*>{&fixed}), slider.putBack);
        // With the switch on, the window shown by the slider must be hidden again; with it off, it
        // stays visible.
        EXPECT_EQ(!hidingSwitch, (fixed.GetStyle() & WS_VISIBLE) != 0);
        frame.dockManager.RemoveControlBar(&fixed, FALSE, FALSE, FALSE, nullptr);
    }
}

// The panes shown as tabbed documents are read only from data newer than version 9.19.
TEST_F(DockStateTest, TabbedDocumentsAreReadOnlyFromDataNewerThanVersion919)
{
    struct Case {
        int major, minor;
        bool read;
    };
    CLxWorkspace* previous = g_pWorkspace;
    // 9.20 and 9.19 lie on either side of the limit, and a version of -1 counts as not newer.
    for (const Case& c : {Case{9, 20, true}, Case{9, 19, false}, Case{-1, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        PaneDouble pane;
        ASSERT_TRUE(pane.CreateIn(&frame, 31, kBarAlignLeft));
        // The list is compared with its content at the start of the turn, as it may still hold
        // entries from an earlier one.
        const std::vector<HWND> before = frame.dockManager.GetTabbedDocumentBars();
        // Nothing in the first four sections; pane 31 as a tabbed document.
        WriteLayoutValue(path, LayoutBytes({0, 0, 0, 0, 1, 31}));
        {
            CLxWorkspace workspace;
            workspace.stateVersionMajor = c.major;
            workspace.stateVersionMinor = c.minor;
            // The load succeeds in all three cases: leaving the fifth section unread does not make
            // the layout invalid.
            ASSERT_TRUE(frame.dockManager.LoadState(path.Profile(), 0));
        }
        g_pWorkspace = previous;
        EXPECT_EQ(c.read, pane.IsTabbedDocument() != FALSE);
        // A pane taken over as a tabbed document is hidden as a docking pane; otherwise it stays
        // visible where it was.
        EXPECT_EQ(c.read, (pane.GetStyle() & WS_VISIBLE) == 0);
        std::vector<HWND> expected = before;
        if (c.read)
            expected.push_back(pane.GetSafeHwnd());
        EXPECT_EQ(expected, frame.dockManager.GetTabbedDocumentBars());
        frame.dockManager.RemoveControlBar(&pane, FALSE, FALSE, FALSE, nullptr);
    }
}
