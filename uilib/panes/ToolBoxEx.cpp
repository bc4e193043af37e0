// CLxToolBoxEx: toolbox pages as the groups of a tasks pane, the filter over their tools, the selection kept
// in one page and the empty-pane text.
#include "framework/Pch.h"
#include "uilib/panes/ToolBoxEx.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/panes/ToolBoxPage.h"
#include "uilib/visual/VisualManager.h"

namespace {

// The search box's child id, the one its EN_CHANGE is taken from.
constexpr UINT kToolBoxSearchId = 1;

} // namespace

// Holds no page list of its own: a page is found again through the window handle stored in the
// first task of its group. A filter change runs in a fixed order: the text is normalised, the
// pages mark their tools, and AdjustLayout turns each page's required height into the height and
// visibility of its group. Typing in the search box enters that path through OnCommand. A tool
// chosen in a page arrives at OnToolSelected, which notifies the owner and clears the other pages,
// so that one page at most keeps a selection.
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

// Runs the layout again after the base class has sized the pane, because the height of a page in
// grid mode depends on its width.
void CLxToolBoxEx::OnSize(UINT type, int cx, int cy)
{
    CLxTasksPane::OnSize(type, cx, cy);
    AdjustLayout();
}

// The page's window must exist already, since the group keeps its handle and later lookups compare
// it.
CLxTasksPaneGroup* CLxToolBoxEx::AddToolsPage(CLxToolBoxPage* page, LPCTSTR caption)
{
    if (page == nullptr)
        return nullptr;
    CLxTasksPaneGroup* group = AddGroup(0, caption);
    if (group == nullptr)
        return nullptr;
    // Set before the height is asked for: GetRequiredHeight reads the filter text through this
    // pointer.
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
    // FromHandlePermanent finds only windows that already have a lasting CWnd object, so a foreign
    // handle gives null here and no temporary wrapper.
    return window != nullptr ? DYNAMIC_DOWNCAST(CLxToolBoxPage, CWnd::FromHandlePermanent(window)) : nullptr;
}

// The position counts hidden groups too, so it fits GetPage(position, FALSE). Under a filter it
// can differ from the position among visible pages.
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

// With visibleOnly and a filter, position counts the visible groups alone: if the second of three
// groups is hidden, position 1 gives the third group's page.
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
        // A height of 0 means that the page has no tool to show, and its whole group goes with it.
        group->isVisible = height > 0;
    }
    RecalcAndRedraw(TRUE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxToolBoxEx::SetFilterText(LPCTSTR text)
{
    filterText = text != nullptr ? text : L"";
    // ApplyFilter looks for this text in upper-cased labels, so the upper case here is what makes
    // the match ignore case.
    filterText.MakeUpper();
    filterText.Trim();
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        CLxToolBoxPage* page = PageOfGroup(group);
        // SetFilter stands first in the condition because it must run for each page, also when the
        // filter is empty and the tools are to come back. Only a match under a real filter opens a
        // collapsed group.
        if (page != nullptr && page->SetFilter(filterText) && !filterText.IsEmpty() && group->isCollapsed)
            group->isCollapsed = FALSE;
    }
    // Comes last, since the heights it reads depend on both filterText and the marks just set on
    // the tools.
    AdjustLayout();
}

void CLxToolBoxEx::OnToolSelected(int page, int)
{
    CWnd* owner = GetOwner();
    // The message carries the control id and window but not the tool. It is posted, so the other
    // pages are already deselected when an owner on this thread handles it.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    DeselectOtherPages(page);
}

// Position -1, which FindPageIndex returns for an unknown page, matches no page and so clears them
// all. SetSelectedTool tells no owner, so this does not lead back to OnToolSelected.
void CLxToolBoxEx::DeselectOtherPages(int position)
{
    const int count = GetPageCount(FALSE);
    for (int i = 0; i < count; ++i) {
        CLxToolBoxPage* page = i != position ? GetPage(i, FALSE) : nullptr;
        if (page == nullptr)
            continue;
        page->SetSelectedTool(-1);
        // Forgetting the hot index lets the next mouse move over the same tool count as a change;
        // SetHotTool then removes the mark itself.
        page->hotButton = -1;
        page->SetHotTool(-1);
    }
}

void CLxToolBoxEx::OnFillBackground(CDC* pDC, CRect rect)
{
    CLxVisualManager::GetInstance()->FillBarBackground(pDC, this, rect, rect, FALSE);
    // The text below is drawn only when no group is visible, for example when the filter matches
    // nothing.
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

// The page window does its own scrolling: it shifts its tools up by the hidden pixels.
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

BOOL CLxToolBoxEx::EnableSearchBox()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // A second call keeps the existing box and only sets the header and layout again.
    if (searchEdit.GetSafeHwnd() == nullptr) {
        LOGFONT font = {};
        if (searchFont.GetSafeHandle() == nullptr && g_globalUiData.regularFont.GetLogFont(&font) != 0)
            searchFont.CreateFontIndirect(&font);
        // Room for a line of text plus 8 pixels: a text height of 16 gives 24, and one of 10 is
        // raised to 13 and gives 21.
        const int height = std::max(g_globalUiData.textHeight, 13) + 8;
        if (!searchEdit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                 CRect(0, 0, 100, height), this, kToolBoxSearchId))
            return FALSE;
        if (searchFont.GetSafeHandle() != nullptr)
            searchEdit.SetFont(&searchFont, FALSE);
    }
    headerWindow = searchEdit.GetSafeHwnd();
    searchBoxEnabled = TRUE;
    AdjustLayout();
    return TRUE;
}

BOOL CLxToolBoxEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The box's id is IDOK's, which the pane forwards to its focused child: its EN_CHANGE is taken first.
    if (LOWORD(wParam) == kToolBoxSearchId && HIWORD(wParam) == EN_CHANGE && searchEdit.GetSafeHwnd() != nullptr &&
        reinterpret_cast<HWND>(lParam) == searchEdit.GetSafeHwnd()) {
        CString text;
        searchEdit.GetWindowText(text);
        SetFilterText(text);
        return TRUE;
    }
    return CLxTasksPane::OnCommand(wParam, lParam);
}

BOOL CLxToolBoxEx::PreTranslateMessage(MSG* pMsg)
{
    if (searchBoxEnabled && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        searchEdit.GetSafeHwnd() != nullptr && ::GetFocus() == searchEdit.GetSafeHwnd()) {
        // A single-line edit control sends EN_CHANGE for a text set this way, so the filter
        // follows through OnCommand.
        searchEdit.SetWindowText(L"");
        SetFocus();
        return TRUE;
    }
    return CLxTasksPane::PreTranslateMessage(pMsg);
}

HRESULT CLxToolBoxEx::get_accChildCount(long* count)
{
    const HRESULT result = CLxTasksPane::get_accChildCount(count);
    // The pane counts its extra children afresh only while it is shown.
    if (result == S_OK && searchBoxEnabled && GetSafeHwnd() != nullptr && (GetStyle() & WS_VISIBLE) != 0) {
        // The box takes the last extra id: if the pane counted one extra child, the value becomes
        // 2 and get_accChild hands out the box for id 2.
        ++accExtraChildren;
        ++*count;
    }
    return result;
}

HRESULT CLxToolBoxEx::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    if (searchBoxEnabled && child.vt == VT_I4 && child.lVal == accExtraChildren && searchEdit.GetSafeHwnd()) {
        *dispatch = nullptr;
        return ::AccessibleObjectFromWindow(searchEdit.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(dispatch));
    }
    return CLxTasksPane::get_accChild(child, dispatch);
}
