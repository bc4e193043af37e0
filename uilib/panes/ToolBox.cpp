// CLxToolBox and CLxToolBoxBar: the docking toolbox around an outlook bar of toolbox pages.
#include "framework/Pch.h"
#include "uilib/panes/ToolBox.h"

#include "uilib/frames/TabWnd.h"
#include "uilib/panes/ToolBoxPage.h"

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
    if (toolBoxBar.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    toolBoxBar.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int active = GetActivePageIndex();
    if (active >= 0)
        OnActivatePage(active);
}

void CLxToolBox::AddPage(CLxToolBoxPage* page, LPCTSTR label)
{
    CLxBaseTabWnd* tabs = toolBoxBar.GetTabWindow();
    if (page == nullptr || tabs == nullptr)
        return;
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
        if (window != nullptr && window->GetSafeHwnd() == page->GetSafeHwnd())
            return i;
    }
    return -1;
}

CLxToolBoxPage* CLxToolBox::GetPage(int index) const
{
    CLxBaseTabWnd* tabs = toolBoxBar.GetTabWindow();
    return tabs != nullptr ? DYNAMIC_DOWNCAST(CLxToolBoxPage, tabs->GetTabWnd(index)) : nullptr;
}

void CLxToolBox::OnToolSelected(int, int)
{
    CWnd* owner = GetOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CLxToolBox::OnActivatePage(int index)
{
    const CLxToolBoxPage* page = GetPage(index);
    if (page == nullptr)
        return;
    toolBoxBar.scrollEnabled = TRUE;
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
    page->RecalcLayout();
    OnActivatePage(active);
}
