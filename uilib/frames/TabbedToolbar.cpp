// CLxTabbedToolbar: creation, tabs and the placement that fits the largest tab.
#include "framework/Pch.h"
#include "uilib/frames/TabbedToolbar.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/TabWnd.h"

// Hosts ordinary toolbars as the tabs of an inner tab window and keeps the bar as large as its
// largest tab needs. CreateTabbedBar makes the bar's window, and OnCreate then makes the tab
// window inside it. AddTab works only after that: it takes a toolbar away from docking, moves it
// into a tab and calls RecalcPlacement. The methods share m_tabWindow, which is null before
// creation and again after OnNcDestroy, so they test it first.
IMPLEMENT_SERIAL(CLxTabbedToolbar, CLxToolBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CLxTabbedToolbar, CLxToolBar)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
    ON_REGISTERED_MESSAGE(LXM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

namespace {

constexpr UINT kTabbedToolbarTabsId = 101;
// Left and right alignment and borders: the bar lies only at the top or bottom.
constexpr DWORD kSideAlignmentAndBorders = 0x5500;

} // namespace

CLxTabbedToolbar::CLxTabbedToolbar()
{
    m_leftBorder = 0;
    m_rightBorder = 0;
    m_topBorder = 0;
    m_bottomBorder = 0;
}

CLxTabbedToolbar::~CLxTabbedToolbar()
{
    delete m_tabWindow;
}

BOOL CLxTabbedToolbar::CreateTabbedBar(CWnd* parent, DWORD barStyle, UINT id, DWORD abilities)
{
    // The gripper is added before the style is split below, so it takes part in both masks.
    if (abilities & 1)
        barStyle |= kBarGripper;
    barStyle &= ~kSideAlignmentAndBorders;
    // This mask and the one for windowStyle are complements, so each bit goes to one side only.
    // The default style 0x50002000 gives the bar style 0x2000 and the window style 0x50000000 plus
    // the two clip flags.
    m_barStyle = barStyle & 0x0040FFFF;
    SetCurrentAlignment(m_barStyle & kBarAlignAny);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUTabbedToolBar");
    const DWORD windowStyle = (barStyle & 0xFFBF0000) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CreateControlBar(className, windowStyle, CRect(0, 0, 0, 0), parent, id, abilities);
}

int CLxTabbedToolbar::OnCreate(LPCREATESTRUCT create)
{
    // The toolbar's own creation (tooltips, drop target) is not wanted: the tabs hold the buttons.
    if (CLxBaseToolBar::OnCreate(create) == -1)
        return -1;
    m_tabWindow = new CLxTabWnd;
    // A result of -1 makes the window creation fail. The pointer is cleared with the delete,
    // because OnNcDestroy and the destructor delete it too.
    if (!m_tabWindow->Create(0, CRect(0, 0, create->cx, create->cy), this, kTabbedToolbarTabsId, 1)) {
        delete m_tabWindow;
        m_tabWindow = nullptr;
        return -1;
    }
    m_tabWindow->autoDestroyWindows = FALSE;
    m_tabWindow->HideSingleTab(FALSE);
    m_tabWindow->wrapWindows = FALSE;
    m_tabWindow->reorderByDrag = FALSE;
    // The bar joins the list only once its tab window stands, so a failed creation leaves no entry
    // here.
    AllToolBars.AddTail(this);
    return 0;
}

void CLxTabbedToolbar::OnNcDestroy()
{
    CLxToolBar::OnNcDestroy();
    // Child windows are already destroyed when this message arrives, so only the object is left to
    // free. Clearing the pointer keeps the destructor from deleting it twice.
    delete m_tabWindow;
    m_tabWindow = nullptr;
}

LRESULT CLxTabbedToolbar::OnChangeActiveTab(WPARAM, LPARAM)
{
    return 0;
}

BOOL CLxTabbedToolbar::AddTab(CLxToolBar* toolBar, BOOL visible, BOOL activate, BOOL detachable)
{
    if (m_tabWindow == nullptr || toolBar == nullptr || toolBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // The tab window lays the bar out from now on, not the frame's docking.
    RemoveControlBarFromDockManager(toolBar, FALSE, FALSE, FALSE, nullptr);
    toolBar->SetParent(m_tabWindow);
    toolBar->SetOwner(GetOwnerFrameWnd(this));
    // Inside a tab the toolbar cannot be dragged by a gripper, so that bit goes and the other
    // style bits stay.
    toolBar->SetBarStyle(toolBar->GetBarStyle() & ~kBarGripper);
    CString label;
    toolBar->GetWindowText(label);
    m_tabWindow->AddTab(toolBar, label, -1, detachable);
    // The new tab is taken to be the last one: with three tabs after the call its index is 2.
    const int index = m_tabWindow->GetTabCount() - 1;
    if (activate)
        m_tabWindow->SetActiveTab(index);
    m_tabWindow->ShowTab(index, visible, TRUE, FALSE);
    RecalcPlacement();
    return TRUE;
}

void CLxTabbedToolbar::RecalcPlacement()
{
    if (m_tabWindow != nullptr && m_tabWindow->GetSafeHwnd() != nullptr) {
        const CSize largest = m_tabWindow->GetMaxTabSize();
        const int border = m_tabWindow->GetTabBorderSize();
        // With a largest tab of 300 x 26, a border of 1 and tabs 20 high, the height is 20 + 26 +
        // 2 + 2 = 50 and the width 302.
        const int height = m_tabWindow->GetTabsHeight() + largest.cy + 2 * border + 2;
        const int width = largest.cx + 2 * border;
        CRect old;
        // The old size must be read before SetWindowPos, or the difference passed to StretchBar
        // would be 0.
        m_tabWindow->GetWindowRect(old);
        m_tabWindow->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        m_tabWindow->RecalcLayout();
        StretchBar(width - old.Width());
        UpdateLayoutRect();
        // A floating bar resizes its mini frame; a docked one makes the frame lay out its bars
        // again.
        if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
            miniFrame->SizeToContent();
        } else if (CFrameWnd* frame = GetDockSiteFrame()) {
            if (frame->GetSafeHwnd() != nullptr)
                frame->RecalcLayout(TRUE);
        }
    }
    CLxControlBar::RecalcPlacement();
}

CSize CLxTabbedToolbar::CalcStretchSize(BOOL, BOOL)
{
    if (m_tabWindow == nullptr || m_tabWindow->GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect tabs;
    m_tabWindow->GetWindowRect(tabs);
    // The square only measures the borders: whatever the deflation takes from 1000 is added to the
    // tab window's size. Borders of 2 on each side leave 996 and so add 4.
    CRect probe(0, 0, 1000, 1000);
    DeflateRectByBorders(probe, TRUE);
    return CSize(tabs.Width() + 1000 - probe.Width(), tabs.Height() + 1000 - probe.Height());
}
