// CLxTabbedControlBar: its tab window, the list of live tabbed panes and closing the active tab.
#include "framework/Pch.h"
#include "uilib/docking/TabbedControlBar.h"

#include "framework/FrameWnd.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Manages a docking bar whose panes are shown as tabs of one tab window. OnCreate builds that
// window from the static settings and the visual manager's look, then enters the bar's handle in a
// static list; OnDestroy takes it out again. ResetTabs walks the list to restyle the bars that
// already exist, so a change to the static style or colours reaches them only through that call.
// The remaining methods guard the detaching of tabs, report where the tab strip lies and close the
// active tab.
IMPLEMENT_SERIAL(CLxTabbedControlBar, CLxBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

// The tab window class lives in the frames area, which names it here when it registers (null until then).
CRuntimeClass* CLxTabbedControlBar::tabWindowClass = nullptr;
int CLxTabbedControlBar::tabStyle = 0;
BOOL CLxTabbedControlBar::autoTabColors = FALSE;
BOOL CLxTabbedControlBar::tabsOnTop = FALSE;
std::vector<COLORREF> CLxTabbedControlBar::tabColors;
std::vector<HWND> CLxTabbedControlBar::tabbedBarList;

namespace {

constexpr UINT kTabWindowId = 101;

} // namespace

BEGIN_MESSAGE_MAP(CLxTabbedControlBar, CLxBaseTabbedBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLxTabbedControlBar::CLxTabbedControlBar() : CLxBaseTabbedBar(FALSE) {}

CLxTabbedControlBar::CLxTabbedControlBar(BOOL deleteOnDestroy) : CLxBaseTabbedBar(deleteOnDestroy) {}

int CLxTabbedControlBar::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CLxDockingControlBar::OnCreate(createStruct) == -1)
        return -1;
    const CRect rect(0, 0, createStruct->cx, createStruct->cy);
    // The tab position is passed as 1 for top and 0 for bottom, the same coding
    // IsTabLocationBottom tests for.
    tabWindow = LxPaneTabServices().CreatePaneTabWindow(tabWindowClass, tabStyle, rect, this, kTabWindowId,
                                                        tabsOnTop ? 1 : 0, FALSE);
    if (tabWindow == nullptr)
        return -1;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    tabWindow->SetPaneOptions(TRUE, FALSE, TRUE);
    if (autoTabColors) {
        tabWindow->EnableAutoColor(TRUE);
        tabWindow->SetAutoColors(tabColors);
    }
    tabWindow->HideSingleTab(TRUE);
    tabWindow->SetTabBorderSize(look->GetTabbedBarBorderSize(), TRUE);
    tabWindow->SetDrawOption(look->IsPaneCaptionUpperCase());
    // Registered only after every step that can fail, so a bar whose creation was refused here
    // never enters the list.
    tabbedBarList.push_back(GetSafeHwnd());
    return 0;
}

void CLxTabbedControlBar::OnDestroy()
{
    // The handle must leave the list while the window still has it, since the search compares
    // handles.
    auto found = std::find(tabbedBarList.begin(), tabbedBarList.end(), GetSafeHwnd());
    if (found != tabbedBarList.end())
        tabbedBarList.erase(found);
    CLxDockingControlBar::OnDestroy();
}

void CLxTabbedControlBar::ResetTabs()
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    for (HWND hwnd : tabbedBarList) {
        // FromHandlePermanent makes no temporary wrapper: a handle without a lasting CWnd gives
        // null, and DYNAMIC_DOWNCAST turns null or another class into null, so such entries are
        // skipped.
        auto* bar = ::IsWindow(hwnd) ? DYNAMIC_DOWNCAST(CLxTabbedControlBar, CWnd::FromHandlePermanent(hwnd)) : nullptr;
        CLxPaneTabWindow* tabs = bar != nullptr ? bar->GetTabWnd() : nullptr;
        if (tabs == nullptr)
            continue;
        tabs->SetTabBorderSize(look->GetTabbedBarBorderSize(), TRUE);
        tabs->SetTabOptionA(look->GetTabbedBarTabOption());
        tabs->SetDrawOption(look->IsPaneCaptionUpperCase());
        tabs->SetTabStyle(tabStyle, FALSE);
        tabs->RecalcLayout();
        tabs->EnableAutoColor(autoTabColors);
        // An empty list is handed over when automatic colours are off, which replaces colours set
        // earlier.
        tabs->SetAutoColors(autoTabColors ? tabColors : std::vector<COLORREF>());
    }
}

BOOL CLxTabbedControlBar::FloatTab(CWnd* window, int index, int dockMethod, BOOL hide)
{
    if (GetTabCount() <= 1)
        return FALSE;
    return CLxBaseTabbedBar::FloatTab(window, index, dockMethod, hide);
}

BOOL CLxTabbedControlBar::DetachPane(CWnd* window, BOOL hide)
{
    // Looser than FloatTab: with exactly one tab FloatTab refuses, while this still passes the
    // request on, so the last pane can be detached.
    if (GetTabCount() == 0)
        return FALSE;
    return CLxBaseTabbedBar::DetachPane(window, hide);
}

void CLxTabbedControlBar::GetTabArea(CRect& top, CRect& bottom) const
{
    top.SetRectEmpty();
    bottom.SetRectEmpty();
    if (tabWindow == nullptr)
        return;
    CRect strip;
    tabWindow->GetTabsRect(strip);
    if (strip.IsRectEmpty())
        return;
    // The strip comes in client coordinates of the inner tab window and is returned in screen
    // coordinates. At most one of the two rectangles is filled; the other stays empty.
    tabWindow->GetPaneTabWnd()->ClientToScreen(strip);
    (IsTabLocationBottom() ? bottom : top) = strip;
}

BOOL CLxTabbedControlBar::IsTabLocationBottom() const
{
    return tabWindow == nullptr || tabWindow->GetTabsLocation() == 0;
}

void CLxTabbedControlBar::CloseBar()
{
    if (tabWindow == nullptr)
        return;
    CFrameWnd* owner = GetOwnerFrameWnd(this);
    // The owner frame is asked first, with the active pane as the argument; a non-zero answer ends
    // the close here.
    if (owner != nullptr &&
        owner->SendMessage(LXM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(tabWindow->GetActiveWnd())) != 0)
        return;
    // Counted before the tab is hidden, so 1 means the active tab is the last visible one. The tab
    // itself is hidden in either case.
    if (GetVisibleTabCount() == 1)
        CLxDockingControlBar::CloseBar();
    tabWindow->ShowTab(tabWindow->GetActiveTab(), FALSE, TRUE, FALSE);
}
