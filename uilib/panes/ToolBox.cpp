// CLxToolBox and CLxToolBoxBar: the docking toolbox around an outlook bar of toolbox pages.
#include "framework/Pch.h"
#include "uilib/panes/ToolBox.h"

#include "uilib/frames/TabWnd.h"
#include "uilib/panes/ToolBoxPage.h"

// Hosts toolbox pages as the tabs of an outlook bar that fills a docking pane. The inner bar
// reports page changes, scrolling and context menus to its parent CLxToolBox, which looks up the
// page and acts on it. A page's firstRow and rowsBelow decide which scroll buttons are enabled,
// and OnActivatePage carries them over to the bar after a page change, a scroll or a resize. The
// accessibility methods at the end present the pages as children numbered from 1.
IMPLEMENT_DYNCREATE(CLxToolBox, CLxDockingControlBar)

namespace {

constexpr DWORD kToolBoxBarStyle = 0x50001000;
constexpr DWORD kToolBoxBarBarStyle = 0x1034;

} // namespace

BEGIN_MESSAGE_MAP(CLxToolBoxBar, CLxOutlookBar)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CLxToolBoxBar::OnTabPageChanged(int index)
{
    if (auto* toolBox = DYNAMIC_DOWNCAST(CLxToolBox, GetParent()))
        toolBox->OnActivatePage(index);
}

void CLxToolBoxBar::OnScroll(BOOL down)
{
    if (auto* toolBox = DYNAMIC_DOWNCAST(CLxToolBox, GetParent()))
        toolBox->ScrollActivePage(down);
}

void CLxToolBoxBar::OnContextMenu(CWnd* window, CPoint point)
{
    auto* toolBox = DYNAMIC_DOWNCAST(CLxToolBox, GetParent());
    CRect client;
    GetClientRect(client);
    // The point comes in screen coordinates, so the client area is converted before the test. A
    // menu opened from the keyboard arrives as (-1, -1) and normally falls through to the base
    // class.
    ClientToScreen(client);
    if (toolBox != nullptr && client.PtInRect(point) && toolBox->OnShowToolContextMenu(point.x, point.y, nullptr, -1))
        return;
    CLxOutlookBar::OnContextMenu(window, point);
}

BEGIN_MESSAGE_MAP(CLxToolBox, CLxDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CLxToolBox::CLxToolBox() = default;

CLxToolBox::~CLxToolBox() = default;

int CLxToolBox::OnCreate(LPCREATESTRUCT create)
{
    if (CLxDockingControlBar::OnCreate(create) == -1)
        return -1;
    // The bar starts with an empty rectangle and gets its size from AdjustLayout. Returning -1
    // makes the creation of the whole pane fail.
    if (!toolBoxBar.Create(L"", this, CRect(0, 0, 0, 0), 0, kToolBoxBarStyle, 0, nullptr))
        return -1;
    toolBoxBar.SetBarStyle(kToolBoxBarBarStyle);
    toolBoxBar.SetTabsOption(FALSE);
    return 0;
}

void CLxToolBox::OnSize(UINT type, int cx, int cy)
{
    CLxDockingControlBar::OnSize(type, cx, cy);
    AdjustLayout();
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
}

void CLxToolBox::AdjustLayout()
{
    // A size message can arrive before OnCreate has made the inner bar.
    if (toolBoxBar.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    toolBoxBar.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The scroll buttons are set again from the active page once the bar has its new size.
    const int active = GetActivePageIndex();
    if (active >= 0)
        OnActivatePage(active);
}

void CLxToolBox::AddPage(CLxToolBoxPage* page, LPCTSTR label)
{
    CLxBaseTabWnd* tabs = toolBoxBar.GetTabWindow();
    if (page == nullptr || tabs == nullptr)
        return;
    // The link to the toolbox is set before the tab is added, so the page already has it if adding
    // the tab causes calls to the page.
    page->toolBox = this;
    tabs->AddTab(page, label, -1, FALSE);
}

int CLxToolBox::GetActivePageIndex() const
{
    CLxBaseTabWnd* tabs = toolBoxBar.GetTabWindow();
    return tabs != nullptr ? tabs->GetActiveTab() : -1;
}

int CLxToolBox::GetPageIndex(const CLxToolBoxPage* page) const
{
    CLxBaseTabWnd* tabs = toolBoxBar.GetTabWindow();
    if (tabs == nullptr || page == nullptr)
        return -1;
    for (int i = 0; i < tabs->GetTabCount(); ++i) {
        CWnd* window = tabs->GetTabWnd(i);
        // Pages are matched by window handle, and the result is the tab position that GetPage
        // accepts.
        if (window != nullptr && window->GetSafeHwnd() == page->GetSafeHwnd())
            return i;
    }
    return -1;
}

CLxToolBoxPage* CLxToolBox::GetPage(int index) const
{
    CLxBaseTabWnd* tabs = toolBoxBar.GetTabWindow();
    // A tab window that is not a CLxToolBoxPage gives null, which the callers treat as no page.
    return tabs != nullptr ? DYNAMIC_DOWNCAST(CLxToolBoxPage, tabs->GetTabWnd(index)) : nullptr;
}

void CLxToolBox::OnToolSelected(int, int)
{
    CWnd* owner = GetOwner();
    // The command is posted, so this method returns before the owner handles it. It carries the
    // control ID and the window handle but neither of the two arguments.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CLxToolBox::OnActivatePage(int index)
{
    const CLxToolBoxPage* page = GetPage(index);
    if (page == nullptr)
        return;
    toolBoxBar.scrollEnabled = TRUE;
    // With firstRow 2 and rowsBelow 0, up is enabled and down is not. The flags are kept in the
    // bar and also handed to the outlook window, so the two must change together.
    toolBoxBar.scrollUpEnabled = page->firstRow > 0;
    toolBoxBar.scrollDownEnabled = page->rowsBelow > 0;
    if (auto* window = DYNAMIC_DOWNCAST(CLxOutlookWnd, toolBoxBar.GetTabWindow()))
        window->EnableScrollButtons(TRUE, toolBoxBar.scrollUpEnabled, toolBoxBar.scrollDownEnabled);
}

void CLxToolBox::ScrollActivePage(BOOL down)
{
    const int active = GetActivePageIndex();
    CLxToolBoxPage* page = GetPage(active);
    if (page == nullptr)
        return;
    page->firstRow += down ? 1 : -1;
    // The layout runs before OnActivatePage, which sets the scroll buttons from the values the
    // layout leaves in the page.
    page->RecalcLayout();
    OnActivatePage(active);
}

// ---- Accessibility ----

namespace {

HRESULT ToolBoxWindowAccessible(HWND window, IDispatch** dispatch)
{
    // IAccessible derives from IDispatch, so the returned pointer can be used as an IDispatch. It
    // comes with a reference that the receiver must release.
    return ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(dispatch));
}

} // namespace

HRESULT CLxToolBox::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    CLxBaseTabWnd* tabs = toolBoxBar.GetTabWindow();
    *count = tabs != nullptr ? tabs->GetTabCount() : 0;
    return S_OK;
}

HRESULT CLxToolBox::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    // Child IDs start at 1, so child 3 is page 2. CHILDID_SELF is 0 and gives S_FALSE, as do other
    // kinds of VARIANT.
    if (child.vt != VT_I4 || child.lVal <= 0)
        return S_FALSE;
    CLxToolBoxPage* page = GetPage(child.lVal - 1);
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (FAILED(ToolBoxWindowAccessible(page->GetSafeHwnd(), dispatch)) || *dispatch == nullptr) {
        *dispatch = nullptr;
        return S_FALSE;
    }
    return S_OK;
}

HRESULT CLxToolBox::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    ::VariantInit(child);
    // The point is in screen coordinates, as WindowFromPoint expects. The toolbox's own window
    // answers CHILDID_SELF, and another window answers with its own accessible object.
    const HWND window = ::WindowFromPoint(CPoint(x, y));
    if (window == m_hWnd) {
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    IDispatch* dispatch = nullptr;
    if (window == nullptr || FAILED(ToolBoxWindowAccessible(window, &dispatch)) || dispatch == nullptr)
        return S_FALSE;
    child->vt = VT_DISPATCH;
    // The reference passes to the caller inside the VARIANT, so it is not released here.
    child->pdispVal = dispatch;
    return S_OK;
}
