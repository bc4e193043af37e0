// A library frame with a tabbed toolbar holding three toolbars of different widths as its tabs.
#include "FrameFixture.h"
#include "AddRemoveButtonsTestResource.h"

#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/frames/TabbedToolbar.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2003.h"
#include "tests/TestSupport.h"

#include <algorithm>

namespace {

constexpr UINT kTabbedBarId = 0xE850;
constexpr UINT kTabBarIds[3] = {0xE851, 0xE852, 0xE853};
// The middle toolbar has the most buttons and is also the one opened at start, so several tests
// use `bars[1]` as both the widest and the active bar. Changing these counts can break them.
constexpr int kTabButtonCounts[3] = {2, 5, 3};
const wchar_t* const kTabNames[3] = {L"Files", L"Edit", L"Tools"};

// A toolbar whose button can be taken away as if dragged off it.
class TabToolBar : public CLxToolBar {
public:
    // `RemoveDraggedButton` takes no button, so the member has to be set first to the one at
    // `index`. The buttons after it then move down by one, which matters to callers that remove
    // several in a row.
    void RemoveAsDragged(int index)
    {
        m_dragButton = GetButton(index);
        RemoveDraggedButton(FALSE);
    }
};

class CTabbedToolbarFrame : public CLxFrameWnd {
    DECLARE_DYNCREATE(CTabbedToolbarFrame)
public:
    CLxTabbedToolbar tabbed;
    TabToolBar bars[3];
    // Has no window until the floating test creates it; the frame itself leaves it out of the
    // tabs.
    TabToolBar spare;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTabbedToolbarFrame, CLxFrameWnd)

BEGIN_MESSAGE_MAP(CTabbedToolbarFrame, CLxFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CTabbedToolbarFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class goes first so that the frame is set up before bars are added to it. Returning
    // -1, here or below, makes the window creation fail.
    if (CLxFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // Left and right alignment asked for: the tabbed bar keeps only top and bottom.
    if (!tabbed.CreateTabbedBar(this, WS_CHILD | WS_VISIBLE | kBarAlignTop | kBarAlignLeft | kBarAlignRight,
                                kTabbedBarId, 1))
        return -1;
    // Each toolbar starts as a child of the frame and gets its buttons and window text before
    // `AddTab` hands it to the tab window. The text is what the first test expects as the tab's
    // label.
    for (int i = 0; i < 3; ++i) {
        if (!bars[i].CreateBar(this, WS_CHILD | WS_VISIBLE | kBarAlignTop, kTabBarIds[i]))
            return -1;
        for (int b = 0; b < kTabButtonCounts[i]; ++b) {
            CString text;
            text.Format(L"B%d", b + 1);
            // Ids repeat after three buttons while the labels do not: the five buttons of the
            // second bar use offsets 0, 1, 2, 0, 1 and the texts B1 to B5.
            CLxToolbarButton button(ID_QUICK_NEW + static_cast<UINT>(b % 3), -1, text);
            bars[i].InsertButtonCopy(button);
        }
        bars[i].SetWindowText(kTabNames[i]);
    }
    // The first flag shows the tab and the second activates it. The result is that tab 1 is open,
    // tab 0 is visible but closed, and tab 2 is hidden.
    tabbed.AddTab(&bars[0], TRUE, FALSE, FALSE);
    tabbed.AddTab(&bars[1], TRUE, TRUE, FALSE);
    tabbed.AddTab(&bars[2], FALSE, FALSE, FALSE);
    // Docked only once the tabs are in, so the layout pass that follows already has their sizes to
    // work with.
    DockControlBar(&tabbed);
    RecalcLayout(TRUE);
    return 0;
}

class TabbedToolbarTest : public TemplateFrameTest {
protected:
    void SetUp() override
    {
        OpenTemplateFrame(IDR_QUICKBAR, RUNTIME_CLASS(CTabbedToolbarFrame));
        // A fatal failure inside a helper returns only from that helper, so it has to be checked
        // here before the main window is used. The test body is then skipped and `frame` stays
        // null.
        if (HasFatalFailure())
            return;
        // The cast is unchecked and relies on the runtime class passed above being the one the
        // main window was created from.
        frame = static_cast<CTabbedToolbarFrame*>(FramesApp().m_pMainWnd);
        PumpThroughAppLoop();
    }

    CTabbedToolbarFrame* frame = nullptr;
};

TEST_F(TabbedToolbarTest, HoldsEachToolbarAsATabOwnedByTheFrame)
{
    CLxTabWnd* tabs = frame->tabbed.GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    // Fatal, because the loop below indexes the tabs by the same count.
    ASSERT_EQ(3, tabs->GetTabCount());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&frame->bars[i], tabs->GetTabWnd(i)) << i;
        // Parent and owner differ on purpose: the tab window holds the toolbar as its child while
        // the frame remains its owner.
        EXPECT_EQ(tabs, frame->bars[i].GetParent()) << i;
        EXPECT_EQ(static_cast<CWnd*>(frame), frame->bars[i].GetOwner()) << i;
        // A toolbar in a tab has no gripper of its own; the tabbed bar around it carries one.
        EXPECT_EQ(0u, frame->bars[i].GetBarStyle() & kBarGripper) << i;
        CString label;
        EXPECT_TRUE(tabs->GetTabLabel(i, label));
        EXPECT_EQ(CString(kTabNames[i]), label) << i;
    }
    // Added with the activate flag, the second tab is the active one; the third was added hidden.
    EXPECT_EQ(1, tabs->GetActiveTab());
    EXPECT_TRUE(tabs->IsTabVisible(0));
    EXPECT_FALSE(tabs->IsTabVisible(2));
    // Hiding a tab does not remove it: the total stays at three while the visible count is two.
    EXPECT_EQ(2, tabs->GetVisibleTabCount());
    EXPECT_TRUE(frame->bars[1].IsWindowVisible());
    // A visible tab is not the same as a visible page: tab 0 shows in the strip, but its toolbar's
    // window is hidden because tab 1 is open.
    EXPECT_FALSE(frame->bars[0].IsWindowVisible());
    EXPECT_NE(nullptr, CLxToolBar::GetAllToolBars().Find(&frame->tabbed));
}

TEST_F(TabbedToolbarTest, DocksOnlyAtTopOrBottomWithAGripper)
{
    const DWORD style = frame->tabbed.GetBarStyle();
    EXPECT_EQ(0u, style & (kBarAlignLeft | kBarAlignRight | kBarBorderLeft | kBarBorderRight));
    EXPECT_NE(0u, style & kBarGripper);
    EXPECT_EQ(kBarAlignTop, frame->tabbed.GetCurrentAlignment());
}

TEST_F(TabbedToolbarTest, SizesItselfToTheLargestTabPlusBordersAndStrip)
{
    CLxTabWnd* tabs = frame->tabbed.GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    // Width and height are maximised separately, so they may come from different bars. The hidden
    // third bar is included as well.
    CSize largest(0, 0);
    for (CLxToolBar& bar : frame->bars) {
        const CSize size = bar.CalcStretchSize(FALSE, TRUE);
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    // The widest bar holds five buttons.
    EXPECT_EQ(frame->bars[1].CalcStretchSize(FALSE, TRUE).cx, largest.cx);
    const int border = tabs->GetTabBorderSize();
    CRect rect;
    tabs->GetWindowRect(rect);
    EXPECT_EQ(largest.cx + 2 * border, rect.Width());
    // The height has two terms the width lacks: the tab strip and two further pixels.
    EXPECT_EQ(tabs->GetTabsHeight() + largest.cy + 2 * border + 2, rect.Height());
    // The stretched size adds the bar's borders, here only the gripper's width.
    const CSize stretch = frame->tabbed.CalcStretchSize(FALSE, TRUE);
    // The gripper of a horizontal bar takes up width only, hence a strictly larger width and an
    // equal height.
    EXPECT_GT(stretch.cx, rect.Width());
    EXPECT_EQ(rect.Height(), stretch.cy);
    // The active toolbar lies inside the tab window, below the strip.
    CRect active;
    frame->bars[1].GetWindowRect(active);
    EXPECT_TRUE(CRect().IntersectRect(active, rect));
    EXPECT_GE(active.left, rect.left);
    EXPECT_LE(active.right, rect.right);
    EXPECT_LE(active.bottom, rect.bottom);
}

TEST_F(TabbedToolbarTest, PicturesInTwoLooksShowTheStripAndTheActiveBar)
{
    CLxTabWnd* tabs = frame->tabbed.GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    struct Look {
        CRuntimeClass* manager;
        const char* name;
    };
    // A null manager stands for the base look, which is also what the test returns to at its end.
    const Look looks[] = {{nullptr, "tabbed_toolbar_base"},
                          {RUNTIME_CLASS(CLxVisualManager2003), "tabbed_toolbar_2003"}};
    std::vector<std::vector<COLORREF>> pictures;
    for (const Look& look : looks) {
        CLxVisualManager::SetDefaultManager(look.manager);
        // `RDW_UPDATENOW` repaints before the call returns, so the windows have taken on the new
        // look before they are printed.
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpThroughAppLoop();
        CRect rect;
        frame->tabbed.GetClientRect(rect);
        // The surface starts in a fill colour that marks every pixel nobody has painted; the count
        // near the end of the loop looks for it.
        TestSurface surface(rect.Width(), rect.Height(), RGB(1, 2, 3));
        PrintClientTree(surface.Dc().GetSafeHdc(), frame->tabbed.GetSafeHwnd(), CPoint(0, 0));
        // The tab window's print leaves its page area out of the DC's clip: the active bar is printed on its own.
        CRect active;
        // The client rectangle starts in the toolbar's own coordinates. Mapped to the tabbed bar,
        // its top left corner is the offset at which the toolbar must be printed to land in its
        // place.
        frame->bars[1].GetClientRect(active);
        frame->bars[1].MapWindowPoints(&frame->tabbed, active);
        PrintClientTree(surface.Dc().GetSafeHdc(), frame->bars[1].GetSafeHwnd(), active.TopLeft());
        EXPECT_TRUE(surface.SavePng(look.name));
        // The active bar's buttons show their labels inside the tab window, below the strip.
        CRect strip;
        frame->tabbed.GetTabWnd()->GetClientRect(strip);
        strip.bottom = strip.top + frame->tabbed.GetTabWnd()->GetTabsHeight();
        EXPECT_GE(active.top, strip.bottom) << look.name;
        // One pixel near the bottom right corner serves as the background, and each pixel that
        // differs from it counts as a mark. The offset of 2 stays inside the bar, as `right` and
        // `bottom` are exclusive.
        const COLORREF face = surface.Color(active.right - 2, active.bottom - 2);
        int marks = 0;
        for (int y = active.top; y < active.bottom; ++y) {
            for (int x = active.left; x < active.right; ++x)
                marks += surface.Color(x, y) != face ? 1 : 0;
        }
        EXPECT_GT(marks, 30) << look.name;
        std::vector<COLORREF> pixels;
        for (int y = 0; y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x)
                pixels.push_back(surface.Color(x, y));
        }
        // The tab window is painted all over: nothing of the fill colour is left in it.
        CRect tabsArea;
        tabs->GetClientRect(tabsArea);
        tabs->MapWindowPoints(&frame->tabbed, tabsArea);
        EXPECT_EQ(0, surface.CountColor(tabsArea, RGB(1, 2, 3))) << look.name;
        pictures.push_back(pixels);
    }
    // The default manager is shared by the whole process, so it is reset for the tests that
    // follow.
    CLxVisualManager::SetDefaultManager(nullptr);
    // The vectors differ if a single pixel does, or if the two looks give the bar a different
    // size.
    EXPECT_NE(pictures[0], pictures[1]);
}

} // namespace

TEST_F(TabbedToolbarTest, AToolbarButtonDraggedOverATabOpensItWithTheKeysEffect)
{
    CLxTabWnd* tabs = frame->tabbed.GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    ASSERT_EQ(1, tabs->GetActiveTab());
    IDropTarget* target = tabs->GetDropTarget();
    ASSERT_NE(nullptr, target);
    CLxToolbarButton button(ID_QUICK_SAVE, -1, L"Save");
    // Reference counted, so it is given up with `Release` at the end and not deleted.
    auto* source = new CLxButtonDataSource;
    ASSERT_TRUE(button.WriteToDataSource(*source));
    // Saved and put back by hand. Between here and the restoring line there are only EXPECT
    // checks, which do not return; an ASSERT there could leave the mode on for later tests.
    const BOOL savedCustomize = CLxToolBar::CustomizeModeActive;
    CLxToolBar::CustomizeModeActive = TRUE;
    // Tab rectangles are in client coordinates, while a drop target is given screen coordinates.
    auto screenPointOf = [&](int tab) {
        CRect rect;
        tabs->GetTabRect(tab, rect);
        CPoint point = rect.CenterPoint();
        tabs->ClientToScreen(&point);
        return POINTL{point.x, point.y};
    };
    struct Case {
        int tab;
        DWORD keys;
        DWORD effect;
    };
    // The order matters, as each case must open a tab other than the current one: from tab 1 to 0,
    // then 1, then 0 again. Control gives a copy; no key or the left button alone gives a move.
    const Case cases[] = {
        {0, MK_CONTROL, DROPEFFECT_COPY},
        {1, 0, DROPEFFECT_MOVE},
        {0, MK_LBUTTON, DROPEFFECT_MOVE},
    };
    // The effect goes in as what the source allows and comes out as what the target chose, so it
    // is filled again before each call.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(source->GetDataObject(), cases[0].keys, screenPointOf(cases[0].tab), &effect);
    EXPECT_EQ(cases[0].effect, effect);
    EXPECT_EQ(cases[0].tab, tabs->GetActiveTab());
    // Case 0 was used up by `DragEnter`, which opens the drag and hands over the data. `DragOver`
    // gets no data object and so depends on that call.
    for (size_t i = 1; i < std::size(cases); ++i) {
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragOver(cases[i].keys, screenPointOf(cases[i].tab), &effect);
        EXPECT_EQ(cases[i].effect, effect) << "case " << i;
        EXPECT_EQ(cases[i].tab, tabs->GetActiveTab()) << "case " << i;
    }
    // Over the pages, away from every tab, nothing is offered and the open tab stays.
    CRect pages;
    // The last case left tab 0 open, so this toolbar's rectangle lies in the shown page area.
    // Control is held, which over a tab would have given a copy.
    frame->bars[0].GetWindowRect(pages);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_CONTROL, POINTL{pages.CenterPoint().x, pages.CenterPoint().y}, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    EXPECT_EQ(0, tabs->GetActiveTab());
    target->DragLeave();
    CLxToolBar::CustomizeModeActive = savedCustomize;
    source->Release();
}

TEST_F(TabbedToolbarTest, AButtonDroppedOnOrDraggedOffATabsToolbarRefitsTheTabWindow)
{
    CLxTabWnd* tabs = frame->tabbed.GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    lxtest::Restore keepCustomizeModeActive(CLxToolBar::CustomizeModeActive);
    CLxToolBar::CustomizeModeActive = TRUE;
    TabToolBar& widest = frame->bars[1];
    auto tabsWidth = [&] {
        CRect rect;
        tabs->GetWindowRect(rect);
        return rect.Width();
    };
    // Works out the expected width anew from the toolbars' present sizes, hidden one included, so
    // the same check holds after every change. The explicit `int` is needed because `cx` is a
    // `LONG`.
    auto fittingWidth = [&] {
        int largest = 0;
        for (CLxToolBar& bar : frame->bars)
            largest = std::max<int>(largest, bar.CalcStretchSize(FALSE, TRUE).cx);
        return largest + 2 * tabs->GetTabBorderSize();
    };
    const int before = tabsWidth();
    ASSERT_EQ(fittingWidth(), before);

    // A copy dropped at the end of the widest toolbar widens the tab window with it.
    CLxToolbarButton dropped(ID_QUICK_SAVE, -1, L"Dropped");
    auto* source = new CLxButtonDataSource;
    ASSERT_TRUE(dropped.WriteToDataSource(*source));
    // The drop point lies two pixels inside the right edge of the last button, index 4 of five, so
    // that the copy goes to the end.
    const CRect last = widest.GetButton(widest.GetCount() - 1)->m_rect;
    const CPoint point(last.right - 2, last.CenterPoint().y);
    // The toolbar's handlers are called directly, in the order of a real drag: enter, then drop.
    widest.OnDragEnter(source->GetDataObject(), MK_LBUTTON, point);
    ASSERT_TRUE(widest.OnDrop(source->GetDataObject(), DROPEFFECT_COPY, point));
    source->Release();
    const int grown = tabsWidth();
    EXPECT_GT(grown, before);
    EXPECT_EQ(fittingWidth(), grown);

    // Two buttons dragged off it narrow the tab window again.
    widest.RemoveAsDragged(0);
    widest.RemoveAsDragged(0);
    const int shrunk = tabsWidth();
    EXPECT_LT(shrunk, grown);
    EXPECT_EQ(fittingWidth(), shrunk);
}

TEST_F(TabbedToolbarTest, AToolbarInATabKeepsItsHotButtonWhenTheMouseLeavesWhileItsTabsHaveTheFocus)
{
    CLxTabWnd* tabs = frame->tabbed.GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    TabToolBar& bar = frame->bars[1];
    ASSERT_TRUE(bar.IsWindowVisible());
    // Clears the disabled state so that the state of the button's command does not decide whether
    // it can become hot.
    bar.GetButton(0)->m_nStyle &= ~kButtonDisabled;
    struct Case {
        CWnd* focus;
        BOOL keeps;
        const char* what;
    };
    // (The tab window itself hands the focus on to its active page, the toolbar.)
    const Case cases[] = {
        {&frame->tabbed, TRUE, "the tabbed toolbar"},
        {frame, FALSE, "the frame"},
    };
    const CPoint centre = bar.GetButton(0)->m_rect.CenterPoint();
    for (const Case& c : cases) {
        c.focus->SetFocus();
        // The frame hands the focus on to its view.
        if (c.keeps) {
            ASSERT_EQ(c.focus->GetSafeHwnd(), ::GetFocus()) << c.what;
        } else {
            ASSERT_NE(frame->tabbed.GetSafeHwnd(), ::GetFocus()) << c.what;
        }
        // Neither the toolbar nor the tab window may have the focus itself; otherwise a kept hot
        // button would not show that focus on the tabbed bar is enough.
        for (const CWnd* holder : {static_cast<CWnd*>(&bar), static_cast<CWnd*>(tabs)})
            ASSERT_NE(holder->GetSafeHwnd(), ::GetFocus()) << c.what;
        // Each case makes the button hot again and checks it, so the result after leaving does not
        // depend on the case before.
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
        ASSERT_EQ(0, bar.GetHighlightedIndex()) << c.what;
        bar.SendMessage(WM_MOUSELEAVE);
        // Index 0 means the button stayed hot, -1 that none is.
        EXPECT_EQ(c.keeps ? 0 : -1, bar.GetHighlightedIndex()) << c.what;
    }
}

TEST_F(TabbedToolbarTest, FloatingItSizesItsMiniFrameToItAlsoWhenATabIsAdded)
{
    CLxTabWnd* tabs = frame->tabbed.GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    // The rectangle is only 100 by 60; the size expected below comes from the bar's stretched size
    // instead.
    ASSERT_TRUE(frame->tabbed.FloatControlBar(CRect(200, 200, 300, 260), DockMethodUnknown, true));
    PumpThroughAppLoop();
    CLxMiniFrameWnd* miniFrame = frame->tabbed.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    // The mini frame wraps the bar's stretched size in its borders and caption.
    auto expectFrameFits = [&](const char* when) {
        const CSize wanted = frame->tabbed.CalcStretchSize(FALSE, TRUE);
        CRect borders;
        miniFrame->GetBorderSize(borders);
        CRect window;
        miniFrame->GetWindowRect(window);
        EXPECT_EQ(wanted.cx + borders.left + borders.right, window.Width()) << when;
        EXPECT_EQ(wanted.cy + borders.top + borders.bottom + miniFrame->GetCaptionHeight(), window.Height()) << when;
    };
    expectFrameFits("floated");
    CRect before;
    tabs->GetWindowRect(before);

    // A wider toolbar added while floating widens the tab window and the mini frame with it.
    ASSERT_TRUE(frame->spare.CreateBar(frame, WS_CHILD | WS_VISIBLE | kBarAlignTop, 0xE854));
    // Nine buttons with longer labels make this bar wider than the five-button one, so it alone
    // sets the new width.
    for (int b = 0; b < 9; ++b) {
        CLxToolbarButton button(ID_QUICK_NEW, -1, L"Wide");
        frame->spare.InsertButtonCopy(button);
    }
    frame->spare.SetWindowText(L"More");
    ASSERT_TRUE(frame->tabbed.AddTab(&frame->spare, TRUE, TRUE, FALSE));
    PumpThroughAppLoop();
    // The bar must stay in the same mini frame, resized and not replaced, since the lambda goes on
    // using this pointer.
    EXPECT_EQ(miniFrame, frame->tabbed.GetParentMiniFrame());
    CRect after;
    tabs->GetWindowRect(after);
    EXPECT_EQ(frame->spare.CalcStretchSize(FALSE, TRUE).cx + 2 * tabs->GetTabBorderSize(), after.Width());
    EXPECT_GT(after.Width(), before.Width());
    expectFrameFits("tab added");
}
