// The frame's bar list: registration at creation, removal at destruction, list operations and queries.
#include "BarFixture.h"

#include "framework/PropertySheet.h"
#include "tests/TestSupport.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <memory>
#include <vector>

TEST_F(BarTest, BarRegistersWithItsFrameWhenCreated)
{
    // The test never adds the bar itself. CreateIn alone has to put it in the frame's list and set
    // the links that the two getters below read.
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    EXPECT_TRUE(frame.dockManager.IsListed(&bar));
    EXPECT_EQ(&frame, bar.GetDockSiteFrame());
    EXPECT_EQ(&frame.dockManager, bar.GetDockManager());
    EXPECT_EQ(&bar, frame.dockManager.FindBarById(0xE800));
}

TEST_F(BarTest, DestroyedBarLeavesTheList)
{
    // The object is still alive when the list is checked, so it is the end of the window, not of
    // the C++ object, that takes the bar off. The next test covers the object's end.
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    bar.DestroyWindow();
    EXPECT_FALSE(frame.dockManager.IsListed(&bar));
    EXPECT_EQ(0, frame.dockManager.GetBarList().GetCount());
}

TEST_F(BarTest, DeletedBarObjectLeavesTheList)
{
    auto bar = std::make_unique<TestBar>();
    ASSERT_TRUE(bar->CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    // Kept for the check after reset(). By then it points to a deleted object, so it serves only
    // as a value to look for and must not be read through.
    const CLxBaseControlBar* address = bar.get();
    bar.reset();
    EXPECT_FALSE(frame.dockManager.IsListed(address));
}

TEST_F(BarTest, AddingTwiceIsRefusedAndListsAreSeparate)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 0, 200, 26), 0xE800, 0x2000));
    CLxDockManager& manager = frame.dockManager;
    // Creation has already put the bar in the main list, so a second add is refused. With TRUE,
    // TRUE the same bar goes into the other list, the one IsListed reads when its second argument
    // is TRUE, and the main list still counts 1.
    EXPECT_FALSE(manager.AddControlBar(&bar));
    EXPECT_TRUE(manager.AddControlBar(&bar, TRUE, TRUE));
    EXPECT_TRUE(manager.IsListed(&bar, TRUE));
    EXPECT_EQ(1, manager.GetBarList().GetCount());
    // The fourth argument picks the list, as the second one does in IsListed. With TRUE here the
    // bar leaves only the other list.
    manager.RemoveControlBar(&bar, FALSE, FALSE, TRUE, nullptr);
    EXPECT_FALSE(manager.IsListed(&bar, TRUE));
}

TEST_F(BarTest, InsertPlacesBeforeOrAfterTheAnchor)
{
    TestBar first;
    TestBar second;
    TestBar third;
    ASSERT_TRUE(first.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000));
    ASSERT_TRUE(second.CreateIn(&frame, CRect(0, 20, 100, 40), 2, 0x2000));
    // CreateIn has listed the second bar, and a listed bar can't be inserted again. Taking it off
    // leaves its window alive, ready for InsertControlBar.
    frame.dockManager.RemoveControlBar(&second, FALSE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(third.CreateIn(&frame, CRect(0, 40, 100, 60), 3, 0x2000));
    EXPECT_TRUE(first.InsertControlBar(&second, &first, FALSE));
    EXPECT_FALSE(first.InsertControlBar(&second, &third, TRUE)); // already listed
    // The list held first and third when second went in before first, so the order is now second,
    // first, third. The refused insertion after third must change nothing, hence the count of 3.
    const CObList& list = frame.dockManager.GetBarList();
    ASSERT_EQ(3, list.GetCount());
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(&second, list.GetNext(pos));
    EXPECT_EQ(&first, list.GetNext(pos));
    EXPECT_EQ(&third, list.GetNext(pos));
}

TEST_F(BarTest, RemoveWithReplacementPutsItInPlace)
{
    TestBar first;
    TestBar second;
    TestBar replacement;
    ASSERT_TRUE(first.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000));
    ASSERT_TRUE(second.CreateIn(&frame, CRect(0, 20, 100, 40), 2, 0x2000));
    ASSERT_TRUE(replacement.CreateIn(&frame, CRect(0, 40, 100, 60), 3, 0x2000));
    // The replacement has to be off the list first, so that its place afterwards comes from the
    // removal below and not from its creation.
    frame.dockManager.RemoveControlBar(&replacement, FALSE, FALSE, FALSE, nullptr);
    // TRUE as the second argument also destroys the window of the removed bar, as the null handle
    // below shows. The replacement takes the head position that first had, ahead of second.
    first.RemoveControlBarFromDockManager(&first, TRUE, FALSE, FALSE, &replacement);
    EXPECT_EQ(nullptr, first.GetSafeHwnd());
    const CObList& list = frame.dockManager.GetBarList();
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(&replacement, list.GetNext(pos));
    EXPECT_EQ(&second, list.GetNext(pos));
}

TEST_F(BarTest, FixedBarIsOnlyListedWhenDocked)
{
    // The anchor keeps the list from being empty. Without another listed bar, DockControlBar
    // leaves the bar unlisted, as the next test shows.
    TestBar anchor;
    TestBar bar;
    ASSERT_TRUE(anchor.CreateIn(&frame, CRect(0, 0, 100, 20), 1, 0x2000));
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 20, 100, 40), 2, 0x2000));
    frame.dockManager.RemoveControlBar(&bar, FALSE, FALSE, FALSE, nullptr);
    frame.dockManager.DockControlBar(&bar);
    EXPECT_TRUE(frame.dockManager.IsListed(&bar));
}

TEST_F(BarTest, DockingIntoAnEmptyListDoesNothing)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(0, 20, 100, 40), 2, 0x2000));
    // This was the only listed bar, so the list is empty when docking is asked for.
    frame.dockManager.RemoveControlBar(&bar, FALSE, FALSE, FALSE, nullptr);
    frame.dockManager.DockControlBar(&bar);
    EXPECT_FALSE(frame.dockManager.IsListed(&bar));
}

TEST_F(BarTest, ControlBarFromPointHonoursSensitivityAndExactness)
{
    TestBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame, CRect(10, 10, 110, 30), 1, 0x2000));
    CRect window;
    bar.GetWindowRect(window);
    // Five pixels past the right edge, in screen coordinates. A sensitivity of 10 reaches that far
    // and 2 does not, while an exact query ignores the sensitivity and wants the point inside the
    // window.
    const CPoint beside(window.right + 5, window.top);
    EXPECT_EQ(&bar, bar.ControlBarFromPoint(beside, 10, FALSE, nullptr));
    EXPECT_EQ(nullptr, bar.ControlBarFromPoint(beside, 10, TRUE, nullptr));
    EXPECT_EQ(nullptr, bar.ControlBarFromPoint(beside, 2, FALSE, nullptr));
    // The point lies inside the bar, but the bar is not a CFrameWnd, so the class filter alone
    // rules it out.
    EXPECT_EQ(nullptr, bar.ControlBarFromPoint(window.TopLeft(), 0, TRUE, RUNTIME_CLASS(CFrameWnd)));
}

TEST(DockManager, LimitsDockedRectangleToHalfTheInnerArea)
{
    struct Case
    {
        CRect rect;
        DWORD alignment;
        BOOL limited;
        CRect expected;
    } cases[] = {
        {CRect(0, 0, 50, 100), 0x2000, TRUE, CRect(0, 0, 50, 100)},  // exactly half still counts
        {CRect(0, 0, 50, 150), 0x2000, TRUE, CRect(0, 0, 50, 100)},
        {CRect(0, 50, 50, 200), 0x8000, TRUE, CRect(0, 100, 50, 200)},
        {CRect(0, 0, 50, 99), 0x2000, FALSE, CRect(0, 0, 50, 99)},
        {CRect(0, 0, 250, 20), 0x1000, TRUE, CRect(0, 0, 200, 20)},
        {CRect(0, 0, 250, 20), 0x4000, TRUE, CRect(50, 0, 250, 20)},
        {CRect(0, 0, 150, 20), 0x4000, FALSE, CRect(0, 0, 150, 20)},
    };
    CLxDockManager manager;
    // Half of this area is 200 wide and 100 high. Alignments 0x2000 and 0x8000 limit the height,
    // 0x1000 and 0x4000 the width. The docked edge stays and the opposite one moves: for 0x8000
    // the bottom stays at 200 and the top goes from 50 to 100, and for 0x4000 the right stays at
    // 250 and the left goes from 0 to 50.
    manager.innerDockRect = CRect(0, 0, 400, 200);
    for (const Case& c : cases) {
        // LimitDockedRect changes its argument, so each case works on a copy.
        CRect rect = c.rect;
        EXPECT_EQ(c.limited, manager.LimitDockedRect(rect, c.alignment)) << c.alignment;
        EXPECT_EQ(c.expected, rect) << c.alignment;
    }
}

// The largest share a docked rectangle may take is the application's setting, half the inner area by default.
TEST(DockManager, TheLargestDockedShareIsTheSharedSetting)
{
    // The loop overwrites a setting that the whole process shares, so its value is kept here to be
    // put back when the test ends.
    lxtest::Restore keep(g_globalUiData.dockingSensitivity);
    CLxDockManager manager;
    manager.innerDockRect = CRect(0, 0, 400, 200);
    struct Case {
        int percent;
        CRect top;
        // At 25 percent the 400 by 200 area allows a width of 100 and a height of 50.
        CRect left;
    } cases[] = {{50, CRect(0, 0, 50, 100), CRect(0, 0, 200, 20)}, {25, CRect(0, 0, 50, 50), CRect(0, 0, 100, 20)}};
    // One manager serves both passes while the setting changes between them, so LimitDockedRect
    // has to read the setting at the time of the call.
    for (const Case& c : cases) {
        g_globalUiData.dockingSensitivity = c.percent;
        CRect top(0, 0, 50, 150);
        EXPECT_TRUE(manager.LimitDockedRect(top, 0x2000)) << c.percent;
        EXPECT_EQ(c.top, top) << c.percent;
        CRect left(0, 0, 250, 20);
        EXPECT_TRUE(manager.LimitDockedRect(left, 0x1000)) << c.percent;
        EXPECT_EQ(c.left, left) << c.percent;
    }
}

// A derived manager's hiding of the bars and mini frames is reached through the base class.
TEST(DockManager, HidingBarsAndMiniFramesCanBeOverridden)
{
    class HidingManager : public CLxDockManager {
    public:
        // Bars record 0 or 1 and mini frames 2 or 3, so one list shows which method ran, with
        // which argument and in what order.
        BOOL HideAllBars(BOOL show) override
        {
            calls.push_back(show ? 1 : 0);
            return FALSE;
        }
        void HideMiniFrames(BOOL show) override { calls.push_back(show ? 3 : 2); }
        std::vector<int> calls;
    };
    HidingManager derived;
    CLxDockManager& manager = derived;
    manager.HideAllBars(FALSE);
    manager.HideMiniFrames(FALSE);
    manager.HideAllBars(TRUE);
    manager.HideMiniFrames(TRUE);
    EXPECT_EQ((std::vector<int>{0, 2, 1, 3}), derived.calls);
}

TEST(DockManager, WindowsOfNoFrameHaveNoManager)
{
    EXPECT_EQ(nullptr, CLxDockManager::FromWindow(nullptr));
    // No window is attached to this object, so its handle is null.
    CWnd desktop;
    EXPECT_EQ(nullptr, CLxDockManager::FromWindow(&desktop));
}

namespace {

// Asked about windows of several kinds, each the main window of a framework thread or not: whether each answer
// marked the main window as a dialog. Runs on its own thread, whose main window the test may set.
struct DialogKindRun {
    struct Case {
        CRuntimeClass* kind;
        BOOL isMain;
    };
    std::vector<Case> cases;
    // Run adds one entry per case here and to noManager, in the order of cases, so the test can
    // match all three by index.
    std::vector<BOOL> marked;
    std::vector<BOOL> noManager;

    static UINT Run(LPVOID param)
    {
        auto* run = static_cast<DialogKindRun*>(param);
        CWinThread* thread = AfxGetThread();
        for (const Case& c : run->cases) {
            CDialog dialog;
            CPropertySheet sheet;
            CWnd plain;
            // The kinds are compared by address, since each class has a single CRuntimeClass
            // object. A kind other than the first two falls through to the plain CWnd.
            CWnd* target = c.kind == RUNTIME_CLASS(CDialog)          ? static_cast<CWnd*>(&dialog)
                           : c.kind == RUNTIME_CLASS(CPropertySheet) ? static_cast<CWnd*>(&sheet)
                                                                     : &plain;
            // Every kind gets the same plain STATIC popup, so only the class of the C++ object
            // tells the cases apart.
            HWND hwnd =
                ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
            target->Attach(hwnd);
            thread->m_pMainWnd = c.isMain ? target : nullptr;
            // The flag is global and would otherwise still hold TRUE from an earlier case. The
            // plain CWnd, which follows the property sheet, would then look marked.
            g_globalUtils.mainWindowIsDialog = FALSE;
            run->noManager.push_back(CLxDockManager::FromWindow(target) == nullptr);
            run->marked.push_back(g_globalUtils.mainWindowIsDialog);
            // The thread must not keep a pointer to an object that dies with this pass. Detach
            // comes before the window is destroyed, so the object's destructor finds no handle to
            // destroy a second time.
            thread->m_pMainWnd = nullptr;
            target->Detach();
            ::DestroyWindow(hwnd);
        }
        return 0;
    }
};

} // namespace

TEST(DockManager, AMainWindowOfDialogKindMarksBarsAsDialogBars)
{
    lxtest::Restore keepMainWindowIsDialog(g_globalUtils.mainWindowIsDialog);
    DialogKindRun run;
    // Only a dialog or a property sheet that is the main window marks it; no kind has a dock manager.
    run.cases = {{RUNTIME_CLASS(CDialog), TRUE},
                 {RUNTIME_CLASS(CPropertySheet), TRUE},
                 {RUNTIME_CLASS(CWnd), TRUE},
                 {RUNTIME_CLASS(CDialog), FALSE},
                 {RUNTIME_CLASS(CPropertySheet), FALSE}};
    const BOOL expected[] = {TRUE, TRUE, FALSE, FALSE, FALSE};
    CWinThread thread(&DialogKindRun::Run, &run);
    // The thread object lives on the stack, so MFC must not delete it when the thread ends. This
    // also keeps m_hThread valid for the wait below, and it has to be set before CreateThread.
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    // The vectors in run have no lock, so they are read only once the thread has ended.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread.m_hThread, 10000));
    ASSERT_EQ(run.cases.size(), run.marked.size());
    for (size_t i = 0; i < run.cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << run.cases[i].kind->m_lpszClassName << " main " << run.cases[i].isMain);
        EXPECT_EQ(expected[i], run.marked[i]);
        EXPECT_TRUE(run.noManager[i]);
    }
}
