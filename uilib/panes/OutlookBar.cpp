// CLxOutlookBar: creation with its tab window, the docking answers of a bar of pages, and painting.
#include "framework/Pch.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/PanesLayer.h"

#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBarPane.h"
#include "uilib/visual/VisualManager.h"

// Runs a docking bar whose content is a tab window of pages. Creating the bar's window makes that
// tab window in OnCreate, and later methods reach it through GetTabWindow, which gives null until
// then. Create afterwards decides whether the bar docks, registers with a dock manager or is left
// to its parent. The docking answers turn on two conditions, CanFloat and navigationPaneMode: a
// bar that cannot float accepts only outlook content and offers its whole client area as a tab
// target.
IMPLEMENT_SERIAL(CLxOutlookBar, CLxBaseTabbedBar, 1)

BOOL CLxOutlookBar::customPageIdTaken[CLxOutlookBar::customPageIdCount] = {};

namespace {

constexpr UINT kOutlookTabWindowId = 101;
constexpr DWORD kOutlookTabbedStyle = 0x40;
constexpr int kDockNone = 0;
constexpr int kDockBeside = 2;
constexpr int kDockAsTab = 3;

} // namespace

BEGIN_MESSAGE_MAP(CLxOutlookBar, CLxBaseTabbedBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLxOutlookBar::CLxOutlookBar()
{
    LxEnsurePanesLayer();
}

CLxOutlookBar::~CLxOutlookBar()
{
    // The bar owns its custom pages. Each pointer leaves the list before its page is deleted, so
    // the list holds no dangling pointer while a page destructor runs.
    while (!customPages.empty()) {
        CLxOutlookBarPane* page = customPages.front();
        customPages.erase(customPages.begin());
        delete page;
    }
}

BOOL CLxOutlookBar::Create(LPCTSTR name, CWnd* parent, const RECT& rect, UINT id, DWORD style, DWORD abilities,
                           CCreateContext* context)
{
    if (!CreatePaneAtRect(name, parent, rect, FALSE, id, style, kOutlookTabbedStyle, abilities, context))
        return FALSE;
    if (abilities & 4) {
        SetEnabledAlignment(0xF000);
        DockToDockSite();
    } else if (CLxDockManager* manager = CLxDockManager::FromWindow(parent)) {
        manager->AddControlBar(this, TRUE);
    } else {
        // Inside another window (a toolbox, a sheet) the bar is laid out by that window, not by the frame.
        RemoveControlBarFromDockManager(this, FALSE);
    }
    // A null name leaves barName as it was; while that is empty, GetPaneInfo keeps the title the
    // base class gives.
    if (name != nullptr)
        barName = name;
    return TRUE;
}

CLxBaseTabWnd* CLxOutlookBar::CreateTabWindow(const CRect& rect)
{
    auto* tabs = new CLxOutlookWnd;
    if (!tabs->Create(rect, this, kOutlookTabWindowId)) {
        delete tabs;
        return nullptr;
    }
    return tabs;
}

int CLxOutlookBar::GetRequestedLargeButtons() const
{
    auto* window = DYNAMIC_DOWNCAST(CLxOutlookWnd, GetTabWindow());
    return window != nullptr ? window->requestedLargeButtons : -1;
}

void CLxOutlookBar::SetRequestedLargeButtons(int count)
{
    if (auto* window = DYNAMIC_DOWNCAST(CLxOutlookWnd, GetTabWindow()))
        window->requestedLargeButtons = count;
}

int CLxOutlookBar::OnCreate(LPCREATESTRUCT create)
{
    if (CLxBaseTabbedBar::OnCreate(create) == -1)
        return -1;
    CLxBaseTabWnd* tabs = CreateTabWindow(CRect(0, 0, create->cx, create->cy));
    if (tabs == nullptr)
        return -1;
    tabs->wrapWindows = TRUE;
    tabs->wrapperClass = RUNTIME_CLASS(CLxOutlookBarDockingPane);
    if (CanFloat())
        tabs->HideSingleTab(TRUE);
    // Stored only once the tab window is created and configured; a failure above returns -1, which
    // makes the creation of the bar's window fail too.
    tabWindow = tabs;
    return 0;
}

CLxBaseTabWnd* CLxOutlookBar::GetTabWindow() const
{
    return tabWindow != nullptr ? DYNAMIC_DOWNCAST(CLxBaseTabWnd, tabWindow->GetPaneTabWnd()) : nullptr;
}

void CLxOutlookBar::OnPaint()
{
    CPaintDC paint(this);
    // Declared after the paint DC, so it is destroyed first, while the DC it was built on still
    // exists.
    CLxMemDC memory(paint, this);
    CRect client;
    GetClientRect(client);
    CLxVisualManager::GetInstance()->FillBarBackground(&memory.GetDC(), this, client, client, FALSE);
}

BOOL CLxOutlookBar::CanAcceptBar(const CLxBaseControlBar* bar) const
{
    // Navigation pane mode refuses a bar before CanFloat is asked, so it holds for floating bars
    // as well.
    if (bar == nullptr || navigationPaneMode)
        return FALSE;
    if (CanFloat())
        return CLxBaseTabbedBar::CanAcceptBar(bar);
    return bar->IsKindOf(RUNTIME_CLASS(CLxOutlookBarDockingPane)) || bar->IsKindOf(RUNTIME_CLASS(CLxOutlookBarPane)) ||
           bar->IsKindOf(RUNTIME_CLASS(CLxOutlookBar));
}

void CLxOutlookBar::GetTabArea(CRect& top, CRect& bottom) const
{
    top.SetRectEmpty();
    bottom.SetRectEmpty();
    if (CanFloat()) {
        // The navigation window gives its button areas in screen coordinates already.
        if (CLxBaseTabWnd* tabs = GetTabWindow())
            tabs->GetTabsAreaRects(top, bottom);
        return;
    }
    GetClientRect(top);
    ClientToScreen(top);
}

int CLxOutlookBar::GetDockingStatus(CPoint point, int sensitivity)
{
    CLxBaseTabWnd* tabs = GetTabWindow();
    if (tabs == nullptr)
        return kDockNone;
    // With no visible tab there is no tab area to aim at, so the point is not tested.
    if (tabs->GetTabCount() == 0 || tabs->GetVisibleTabCount() == 0)
        return kDockAsTab;
    const int hit = HitTest(point, TRUE);
    CRect top;
    CRect bottom;
    GetTabArea(top, bottom);
    // Only areas that exist are widened, towards the middle of the bar. With a sensitivity of 10,
    // a top area from 100 to 120 reaches to 130, and a bottom area from 300 to 320 starts at 290.
    if (!top.IsRectEmpty())
        top.bottom += sensitivity;
    if (!bottom.IsRectEmpty())
        bottom.top -= sensitivity;
    if (hit == 2 || top.PtInRect(point) || bottom.PtInRect(point))
        return kDockAsTab;
    const int status = CLxBaseTabbedBar::GetDockingStatus(point, sensitivity);
    // A bar that cannot float turns docking beside it into no docking; other answers of the base
    // class pass through.
    return !CanFloat() && status == kDockBeside ? kDockNone : status;
}

void CLxOutlookBar::GetPaneInfo(CString& title, CString& description, HICON& icon, BOOL& flag)
{
    CLxBaseTabbedBar::GetPaneInfo(title, description, icon, flag);
    if (!barName.IsEmpty())
        title = barName;
}

BOOL CLxOutlookBar::FloatTab(CWnd* window, int index, int dockMethod, BOOL hide)
{
    CLxBaseTabWnd* tabs = GetTabWindow();
    // The last remaining tab cannot be torn off, so floating pages one by one does not empty the
    // bar.
    if (tabs == nullptr || tabs->GetTabCount() < 2)
        return FALSE;
    return CLxBaseTabbedBar::FloatTab(window, index, dockMethod, hide);
}

BOOL CLxOutlookBar::GetTabsOption() const
{
    return navigationPaneMode ? TRUE : CLxBaseTabbedBar::GetTabsOption();
}
