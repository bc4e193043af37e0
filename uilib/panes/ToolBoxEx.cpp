// CLxToolBoxEx: toolbox pages as the groups of a tasks pane, the filter over their tools, the selection kept
// in one page and the empty-pane text.
#include "framework/Pch.h"
#include "uilib/panes/ToolBoxEx.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/panes/ToolBoxPage.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNCREATE(CLxToolBoxEx, CLxTasksPane)

BEGIN_MESSAGE_MAP(CLxToolBoxEx, CLxTasksPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CLxToolBoxEx::CLxToolBoxEx()
{
    vertMargin = 0;
    horzMargin = 0;
    groupSpacing = 0;
    groupCaptionHorzOffset = 0;
    groupCaptionVertOffset = 0;
    windowTasksUseOffsets = FALSE;
    animateGroups = TRUE;
}

CLxToolBoxEx::~CLxToolBoxEx() = default;

int CLxToolBoxEx::OnCreate(LPCREATESTRUCT create)
{
    if (CLxTasksPane::OnCreate(create) == -1)
        return -1;
    EnableScrollButtons(FALSE);
    return 0;
}

void CLxToolBoxEx::OnSize(UINT type, int cx, int cy)
{
    CLxTasksPane::OnSize(type, cx, cy);
    AdjustLayout();
}

CLxTasksPaneGroup* CLxToolBoxEx::AddToolsPage(CLxToolBoxPage* page, LPCTSTR caption)
{
    if (page == nullptr)
        return nullptr;
    CLxTasksPaneGroup* group = AddGroup(0, caption);
    if (group == nullptr)
        return nullptr;
    page->toolBoxEx = this;
    AddWindow(group, page->GetSafeHwnd(), page->GetRequiredHeight());
    return group;
}

CLxTasksPaneGroup* CLxToolBoxEx::GroupAt(int position) const
{
    const POSITION pos = position >= 0 ? groups.FindIndex(position) : nullptr;
    return pos != nullptr ? groups.GetAt(pos) : nullptr;
}

CLxToolBoxPage* CLxToolBoxEx::PageOfGroup(const CLxTasksPaneGroup* group) const
{
    if (group == nullptr || group->tasks.IsEmpty())
        return nullptr;
    const HWND window = group->tasks.GetHead()->window;
    return window != nullptr ? DYNAMIC_DOWNCAST(CLxToolBoxPage, CWnd::FromHandlePermanent(window)) : nullptr;
}

int CLxToolBoxEx::FindPageIndex(const CLxToolBoxPage* page) const
{
    int position = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr; ++position) {
        const CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (page != nullptr && !group->tasks.IsEmpty() && group->tasks.GetHead()->window == page->GetSafeHwnd())
            return position;
    }
    return -1;
}

int CLxToolBoxEx::GetPageCount(BOOL visibleOnly) const
{
    if (!visibleOnly || filterText.IsEmpty())
        return static_cast<int>(groups.GetCount());
    int count = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;)
        if (groups.GetNext(pos)->isVisible)
            ++count;
    return count;
}

CLxToolBoxPage* CLxToolBoxEx::GetPage(int position, BOOL visibleOnly) const
{
    if (!visibleOnly || filterText.IsEmpty())
        return PageOfGroup(GroupAt(position));
    int visible = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        const CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (!group->isVisible)
            continue;
        if (visible++ == position)
            return PageOfGroup(group);
    }
    return nullptr;
}

void CLxToolBoxEx::AdjustLayout()
{
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        CLxToolBoxPage* page = PageOfGroup(group);
        if (page == nullptr)
            continue;
        const int height = page->GetRequiredHeight();
        group->tasks.GetHead()->windowHeight = height;
        group->isVisible = height > 0;
    }
    RecalcAndRedraw(TRUE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxToolBoxEx::SetFilterText(LPCTSTR text)
{
    filterText = text != nullptr ? text : L"";
    filterText.MakeUpper();
    filterText.Trim();
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        CLxToolBoxPage* page = PageOfGroup(group);
        if (page != nullptr && page->SetFilter(filterText) && !filterText.IsEmpty() && group->isCollapsed)
            group->isCollapsed = FALSE;
    }
    AdjustLayout();
}

void CLxToolBoxEx::OnToolSelected(int page, int)
{
    CWnd* owner = GetOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    DeselectOtherPages(page);
}

void CLxToolBoxEx::DeselectOtherPages(int position)
{
    const int count = GetPageCount(FALSE);
    for (int i = 0; i < count; ++i) {
        CLxToolBoxPage* page = i != position ? GetPage(i, FALSE) : nullptr;
        if (page == nullptr)
            continue;
        page->SetSelectedTool(-1);
        page->hotButton = -1;
        page->SetHotTool(-1);
    }
}

void CLxToolBoxEx::OnFillBackground(CDC* pDC, CRect rect)
{
    CLxVisualManager::GetInstance()->FillBarBackground(pDC, this, rect, rect, FALSE);
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;)
        if (groups.GetNext(pos)->isVisible)
            return;
    CRect text = rect;
    text.top += rect.Height() / 3;
    text.DeflateRect(10, 0);
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF old = pDC->SetTextColor(g_globalUiData.barTextColor);
    FontSelector font(*pDC, &g_globalUiData.regularFont);
    pDC->DrawText(noItemsText, text, DT_CENTER | DT_WORDBREAK);
    pDC->SetTextColor(old);
}

void CLxToolBoxEx::OnWindowTaskScrolled(HWND window, int hiddenPixels)
{
    if (auto* page = DYNAMIC_DOWNCAST(CLxToolBoxPage, CWnd::FromHandlePermanent(window)))
        page->SetScrollPixels(hiddenPixels);
}

void CLxToolBoxEx::OnContextMenu(CWnd* window, CPoint point)
{
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    if (client.PtInRect(point) && OnShowToolContextMenu(point.x, point.y, nullptr, -1))
        return;
    CLxDockingControlBar::OnContextMenu(window, point);
}
