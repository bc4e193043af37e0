// The column chooser: a small tool window listing the grid's hidden columns, from which they are dragged back.
#include "framework/Pch.h"
#include "uilib/grid/GridColumnChooser.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Lets the user keep hidden columns in a small window and drag them back to the grid. The grid
// creates the window on first use, then hides and shows it; the window reports its moves, closing
// and destruction back to the grid. Its child list box is filled from the column collection, and a
// press on an item starts the grid's header drag for that column. With no hidden columns the list
// is hidden and the window paints a message in its place.
const UINT kChooserCaptionId = 17065;
const UINT kChooserEmptyTextId = 17106;
const UINT kHideCommandTextId = 61457;

CString ChooserString(UINT id, LPCTSTR fallback)
{
    CString text;
    // The fallback keeps the window readable when the string resource is missing.
    if (!text.LoadString(id))
        text = fallback;
    return text;
}

} // namespace

// ---- The grid's side ----

void CLxGridCtrl::ShowColumnChooser(BOOL show, BOOL themed)
{
    if (!show) {
        // The window is kept when hidden, so showing it again needs no new one.
        if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
            m_pColumnChooser->ShowWindow(SW_HIDE);
        m_bColumnChooserVisible = FALSE;
        return;
    }
    if (m_pColumnChooser == nullptr && GetSafeHwnd() != nullptr) {
        auto* chooser = new CLxGridColumnChooser(&m_Columns);
        CRect rect = m_rectColumnChooser;
        // With no remembered place, a 100 by 100 box is put at the grid's right edge. A grid
        // window with right 800 and top 100 gives 700 to 800 across and 150 to 250 down.
        if (rect.IsRectEmpty()) {
            CRect window;
            GetWindowRect(window);
            rect = CRect(window.right - 100, window.top + 50, window.right, window.top + 150);
        }
        if (!chooser->Create(this, rect, this)) {
            delete chooser;
            return;
        }
        // Set only after creation succeeded, so a chooser deleted above is not taken for the
        // grid's own when its destructor reports back.
        m_pColumnChooser = chooser;
    }
    if (auto* chooser = dynamic_cast<CLxGridColumnChooser*>(m_pColumnChooser))
        chooser->SetThemed(themed);
    m_bColumnChooserThemed = themed;
    // Shown without activation, so that the active window stays as it is.
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
        m_pColumnChooser->ShowWindow(SW_SHOWNOACTIVATE);
    // Also set while the grid has no window and no chooser could be made, so it records the wish;
    // IsColumnChooserVisible asks the real window.
    m_bColumnChooserVisible = TRUE;
}

BOOL CLxGridCtrl::IsColumnChooserVisible() const
{
    return m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr &&
           m_pColumnChooser->IsWindowVisible();
}

void CLxGridCtrl::UpdateColumnChooser()
{
    if (auto* chooser = dynamic_cast<CLxGridColumnChooser*>(m_pColumnChooser))
        chooser->UpdateList();
}

void CLxGridCtrl::OnColumnChooserClosed(CWnd* chooser, BOOL destroyed)
{
    // Ignores a chooser that the grid has not adopted, such as one whose creation failed.
    if (m_pColumnChooser != chooser)
        return;
    // A chooser going with its window's owner was not closed by the user: it stays marked visible, so that the
    // state saved while the windows go reopens it.
    if (destroyed) {
        // The object is being destroyed, so the pointer must not outlive this call.
        m_pColumnChooser = nullptr;
        return;
    }
    m_bColumnChooserVisible = FALSE;
    OnHideColumnChooser();
}

void CLxGridCtrl::OnColumnChooserMoved(const CRect& rect)
{
    m_rectColumnChooser = rect;
}

const CString& CLxGridCtrl::GetColumnChooserEmptyText() const
{
    return m_strColumnChooserEmpty;
}

void CLxGridCtrl::SetColumnChooserEmptyText(LPCTSTR text)
{
    // A null text is stored as an empty one, which makes the chooser show its default message.
    m_strColumnChooserEmpty = text != nullptr ? text : L"";
}

// ---- The list ----

BEGIN_MESSAGE_MAP(CLxGridColumnListBox, CListBox)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CLxGridCtrl* CLxGridColumnListBox::Grid() const
{
    return m_pColumns != nullptr ? m_pColumns->GetOwnerGrid() : nullptr;
}

// Prefers the font assigned to the grid, then the grid's default font, and the shared regular font
// when there is no grid.
CFont* CLxGridColumnListBox::GetListFont() const
{
    CLxGridCtrl* grid = Grid();
    if (grid != nullptr && grid->GetAssignedFont() != nullptr)
        return CFont::FromHandle(grid->GetAssignedFont());
    return grid != nullptr ? grid->GetDefaultFont() : &g_globalUiData.regularFont;
}

int CLxGridColumnListBox::GetListItemHeight() const
{
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(GetListFont());
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    // Adds 6 pixels of room to the font height: a height of 16 gives items of 22.
    return metrics.tmHeight + 6;
}

int CLxGridColumnListBox::FillHiddenColumns()
{
    ResetContent();
    for (int column = 0; m_pColumns != nullptr && column < m_pColumns->GetColumnCount(); ++column) {
        if (m_pColumns->IsColumnVisible(column))
            continue;
        const int index = AddString(m_pColumns->GetColumnName(column));
        // Stores the column index, since list positions skip visible columns: with columns 1 and 3
        // hidden, items 0 and 1 hold 1 and 3.
        SetItemData(index, static_cast<DWORD_PTR>(column));
    }
    return GetCount();
}

int CLxGridColumnListBox::OnCreate(LPCREATESTRUCT create)
{
    if (CListBox::OnCreate(create) == -1)
        return -1;
    const int itemHeight = GetListItemHeight();
    SetItemHeight(0, static_cast<UINT>(itemHeight));
    const int columns = m_pColumns != nullptr ? m_pColumns->GetColumnCount() : 0;
    // Room for 5 to 10 items: 3 columns still give 5 rows, and 30 give 10.
    const int rows = std::min(std::max(columns, 5), 10);
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    int width = dc.GetTextExtent(ChooserString(kChooserCaptionId, L"Field Chooser")).cx + 20;
    dc.SelectObject(GetListFont());
    // Measures visible columns too, so the width still fits if they are hidden later.
    for (int column = 0; column < columns; ++column)
        width = std::max(width, static_cast<int>(dc.GetTextExtent(m_pColumns->GetColumnName(column)).cx));
    dc.SelectObject(old);
    const int count = FillHiddenColumns();
    // Resizes the chooser, not the list; the chooser's OnSize then fits the list to the new client
    // area.
    if (CWnd* chooser = GetParent())
        chooser->SetWindowPos(nullptr, 0, 0, width + ::GetSystemMetrics(SM_CXHSCROLL) + 20, rows * itemHeight + 20,
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The list is created without the visible style, so it appears only here, when there is
    // something to list.
    ShowWindow(count > 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
    return 0;
}

BOOL CLxGridColumnListBox::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bThemed || Grid() == nullptr) {
        // The value -1 tells DrawItem that no themed text colour is known and the window text
        // colour applies.
        m_clrText = (COLORREF)-1;
        return CListBox::OnEraseBkgnd(pDC);
    }
    CRect client;
    GetClientRect(client);
    // Filled like the group-by box; the look's answer is the colour of the column names.
    m_clrText = CLxVisualManager::GetInstance()->FillGridGroupByBox(pDC, client);
    return TRUE;
}

void CLxGridColumnListBox::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // Windows passes an item number of -1 for an empty list.
    if (draw == nullptr || static_cast<int>(draw->itemID) < 0)
        return;
    CDC* pDC = CDC::FromHandle(draw->hDC);
    CRect rect = draw->rcItem;
    const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
    COLORREF text = m_clrText != (COLORREF)-1 ? m_clrText : g_globalUiData.windowTextColor;
    if (m_bThemed && Grid() != nullptr) {
        const COLORREF themed = CLxVisualManager::GetInstance()->DrawGridColumnListItem(Grid(), pDC, rect, selected);
        // An answer of -1 keeps the colour chosen above.
        if (themed != (COLORREF)-1)
            text = themed;
    } else {
        pDC->FillRect(rect, &g_globalUiData.brBtnFace);
        pDC->Draw3dRect(rect, g_globalUiData.lightColor, g_globalUiData.darkShadowColor);
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(inner, g_globalUiData.btnHighlightColor, g_globalUiData.btnShadowColor);
    }
    CString name;
    GetText(static_cast<int>(draw->itemID), name);
    CFont* old = pDC->SelectObject(GetListFont());
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(text);
    CRect textRect = rect;
    textRect.DeflateRect(6, 1);
    pDC->DrawText(name, textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(old);
    // Inverted after the text is drawn, so that background and name change together. A themed item
    // was told of its selection when it was painted.
    if (selected && !m_bThemed)
        pDC->InvertRect(rect);
}

void CLxGridColumnListBox::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    if (measure != nullptr)
        measure->itemHeight = static_cast<UINT>(GetListItemHeight());
}

void CLxGridColumnListBox::OnLButtonDown(UINT flags, CPoint point)
{
    int hit = -1;
    CRect hitRect;
    // Finds the item before the base class handles the press, so that scrolling during that
    // handling cannot shift the rectangles.
    for (int i = 0; i < GetCount(); ++i) {
        CRect item;
        GetItemRect(i, item);
        if (item.PtInRect(point)) {
            hit = i;
            hitRect = item;
            break;
        }
    }
    CListBox::OnLButtonDown(flags, point);
    CLxGridCtrl* grid = Grid();
    if (hit < 0 || grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return;
    // The drag runs in the grid, so the item's rectangle is converted to grid coordinates.
    MapWindowPoints(grid, hitRect);
    grid->SetPressPoint(CPoint(0, 0));
    grid->StartHeaderDrag(static_cast<int>(GetItemData(hit)), hitRect, FALSE, TRUE);
}

void CLxGridColumnListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    CLxGridCtrl* grid = Grid();
    // The list may hold the keyboard focus during a drag it started, so Escape is passed on to end
    // the drag at a point outside the grid.
    if (key == VK_ESCAPE && grid != nullptr && grid->IsHeaderDragging()) {
        grid->OnHeaderDragEnd(CPoint(-1, -1), FALSE);
        return;
    }
    CListBox::OnKeyDown(key, repeat, flags);
}

// ---- The chooser window ----

BEGIN_MESSAGE_MAP(CLxGridColumnChooser, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLxGridColumnChooser::~CLxGridColumnChooser()
{
    // The chooser is half destroyed here. The grid may compare the pointer, as it does, but must
    // not call through it.
    if (m_pGrid != nullptr)
        m_pGrid->OnColumnChooserClosed(this, TRUE);
}

BOOL CLxGridColumnChooser::Create(CLxGridCtrl* grid, const RECT& rect, CWnd* parent)
{
    // Set before the window is created, because messages sent during creation already use the
    // grid.
    m_pGrid = grid;
    m_strEmptyText = grid != nullptr ? grid->GetColumnChooserEmptyText() : CString();
    const CString className =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    // Takes over the parent's right-to-left layout.
    const DWORD layout = parent != nullptr ? (parent->GetExStyle() & WS_EX_LAYOUTRTL) : 0;
    if (!CMiniFrameWnd::CreateEx(layout, className, ChooserString(kChooserCaptionId, L"Field Chooser"),
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_MOVEFRAME | MFS_BLOCKSYSMENU,
                                 rect, parent))
        return FALSE;
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            menu->DeleteMenu(command, MF_BYCOMMAND);
        CString hide;
        if (hide.LoadString(kHideCommandTextId)) {
            // The entry is replaced only when its new text could be loaded. It keeps the SC_CLOSE
            // command, so choosing it still leads to OnClose.
            menu->DeleteMenu(SC_CLOSE, MF_BYCOMMAND);
            menu->AppendMenu(MF_STRING, SC_CLOSE, hide);
        }
    }
    return TRUE;
}

int CLxGridColumnChooser::OnCreate(LPCREATESTRUCT create)
{
    if (CMiniFrameWnd::OnCreate(create) == -1)
        return -1;
    CRect client;
    GetClientRect(client);
    if (!m_wndList.Create(WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                              LBS_NOTIFY,
                          client, this, 1))
        return -1;
    m_bListEmpty = m_wndList.GetCount() == 0;
    // Has to follow the list's creation, which resizes this window and could push it past the
    // screen edge.
    KeepOnScreen();
    return 0;
}

void CLxGridColumnChooser::KeepOnScreen()
{
    CRect window;
    GetWindowRect(window);
    CRect work;
    MONITORINFO info = {sizeof(MONITORINFO)};
    // The nearest monitor is taken, so a remembered place on a monitor no longer present still
    // leads to a usable one.
    HMONITOR monitor = ::MonitorFromPoint(window.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && ::GetMonitorInfo(monitor, &info))
        work = info.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CPoint place = window.TopLeft();
    if (place.x < work.left)
        place.x = work.left;
    else if (window.right > work.right)
        place.x = work.right - window.Width();
    if (place.y < work.top)
        place.y = work.top;
    else if (window.bottom > work.bottom)
        place.y = work.bottom - window.Height();
    if (place != window.TopLeft())
        SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CLxGridColumnChooser::GetListWidth() const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CRect window;
    GetWindowRect(window);
    return window.Width() - ::GetSystemMetrics(SM_CXHSCROLL);
}

void CLxGridColumnChooser::UpdateList()
{
    if (GetSafeHwnd() == nullptr || m_wndList.GetSafeHwnd() == nullptr)
        return;
    if (m_wndList.FillHiddenColumns() > 0) {
        if (!m_wndList.IsWindowVisible())
            m_wndList.ShowWindow(SW_SHOWNOACTIVATE);
        m_bListEmpty = FALSE;
    } else {
        // Set before the redraw, because OnPaint draws the message only when this flag is set.
        m_bListEmpty = TRUE;
        // The list covers the client area and would hide the message.
        m_wndList.ShowWindow(SW_HIDE);
        RedrawWindow();
    }
}

void CLxGridColumnChooser::SetThemed(BOOL themed)
{
    if (m_wndList.m_bThemed == themed)
        return;
    m_wndList.m_bThemed = themed;
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.RedrawWindow();
}

void CLxGridColumnChooser::OnSize(UINT type, int cx, int cy)
{
    CMiniFrameWnd::OnSize(type, cx, cy);
    // Size messages can arrive before the list exists.
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxGridColumnChooser::OnClose()
{
    // Closing only hides the chooser: it comes back at the same place.
    ShowWindow(SW_HIDE);
    // FALSE reports a closing by the user, which clears the grid's visible mark but keeps its
    // pointer.
    if (m_pGrid != nullptr)
        m_pGrid->OnColumnChooserClosed(this, FALSE);
}

void CLxGridColumnChooser::OnWindowPosChanged(WINDOWPOS* position)
{
    // The default handling of this message is what sends WM_SIZE, so without it OnSize would not
    // run.
    CMiniFrameWnd::OnWindowPosChanged(position);
    if (m_pGrid != nullptr) {
        CRect window;
        GetWindowRect(window);
        // Records resizing as well as moving, as the whole window rectangle is passed.
        m_pGrid->OnColumnChooserMoved(window);
    }
}

void CLxGridColumnChooser::OnPaint()
{
    // Created even when there is nothing to draw, since it validates the window; otherwise paint
    // messages would keep coming.
    CPaintDC dc(this);
    if (!m_bListEmpty)
        return;
    CRect client;
    GetClientRect(client);
    COLORREF text = g_globalUiData.grayTextColor;
    if (m_wndList.m_bThemed && m_pGrid != nullptr) {
        CLxVisualManager::GetInstance()->FillGridGroupByBox(&dc, client);
        text = CLxVisualManager::GetInstance()->GetDisabledTextColor();
    } else {
        dc.FillRect(client, &g_globalUiData.brBtnFace);
    }
    const CString message =
        m_strEmptyText.IsEmpty() ? ChooserString(kChooserEmptyTextId, L"(no fields available)") : m_strEmptyText;
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    CRect area = client;
    // Starts the message half a line above the middle, but not above the client area: height 150
    // and text height 16 give 67.
    area.top = std::max(static_cast<int>(client.top),
                        static_cast<int>(client.CenterPoint().y) - g_globalUiData.textHeight / 2);
    dc.DrawText(message, area, DT_CENTER | DT_WORDBREAK);
    dc.SelectObject(old);
}
