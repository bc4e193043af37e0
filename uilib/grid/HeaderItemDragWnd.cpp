// The header item drag windows and the grid's tracking of them: where a dragged item would go, the marker and
// the cursor.
#include "framework/Pch.h"
#include "uilib/grid/HeaderItemDragWnd.h"

#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/grid/GridColumnChooser.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Two popup windows carry a header drag: one follows the cursor with the item's picture, the other
// is cut to a pair of arrows at the insertion place. Each tracking call finds the target under the
// screen point, settles the marker, moves the floating window and then picks a cursor. That order
// matters, because the cursor choice reads whether the marker is visible. Both objects delete
// themselves once their window is gone, while the grid keeps plain pointers to them that must be
// cleared in step.
constexpr int kCursorBelow = 6;
constexpr int kArrowSize = 9;

// The lambda runs on the first call only, so the class is registered once and both windows share
// its name.
CString DragWindowClass()
{
    // The save-bits style spares the windows below a repaint while the item moves over them.
    static const CString name = [] {
        WNDCLASSW wc = {};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        // Win32 takes a system colour index in place of a brush only with 1 added to it.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"LxHeaderItemDrag";
        ::RegisterClassW(&wc);
        return CString(wc.lpszClassName);
    }();
    return name;
}

HCURSOR LibraryCursor(UINT id)
{
    CLxLocalResource local;
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

} // namespace

// The static keeps the handle after the first call, so tracking does not load the cursor at every
// mouse move; LoadCursor handles are shared and need no destroying.
HCURSOR LxColumnRemovalCursor()
{
    static const HCURSOR cursor = LibraryCursor(IDC_LX_COLUMN_REMOVE);
    return cursor;
}

HCURSOR LxNoDropCursor()
{
    static const HCURSOR cursor = LibraryCursor(IDC_LX_NO_DROP);
    return cursor;
}

BEGIN_MESSAGE_MAP(CLxHeaderItemDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CLxHeaderItemDragWnd::Create(CLxGridCtrl* grid, int column)
{
    if (grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pGrid = grid;
    m_nColumn = column;
    // Taken once here, so painting keeps to the same form even if the grid's press flags change
    // later.
    m_bFromList = grid->m_bPressFromGroupByBox || grid->m_bPressFromColumnChooser;
    CRect rect = grid->m_rectDragItem;
    if (m_bFromList) {
        CClientDC dc(grid);
        // The caption is measured in the font OnPaint draws with; the old font goes back before
        // the DC is released.
        HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), grid->GetGridFont());
        const CSize text = dc.GetTextExtent(grid->GetColumnsInfo().GetColumnName(column));
        ::SelectObject(dc.GetSafeHdc(), oldFont);
        const auto* chooser = dynamic_cast<const CLxGridColumnChooser*>(grid->m_pColumnChooser);
        // At scale 1 a caption 60 wide gives 60 + 49 + 3 = 112 for a group-by box item; a chooser
        // item takes the larger of the list width and 80.
        const int width = grid->m_bPressFromGroupByBox
                              ? text.cx + g_globalUtils.ScaleByDPI(49) + g_globalUtils.ScaleByDPI(3)
                              : std::max<int>(chooser != nullptr ? chooser->GetListWidth() : 0,
                                              text.cx + g_globalUtils.ScaleByDPI(20));
        rect.right = rect.left + width;
        rect.bottom = rect.top + text.cy + g_globalUtils.ScaleByDPI(10);
    }
    // The popup is owned by the grid, so it is destroyed along with the grid's window. It starts
    // hidden, as WS_VISIBLE is absent, and WS_DISABLED keeps it from taking mouse input during the
    // drag.
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, DragWindowClass(), L"", WS_POPUP | WS_DISABLED, rect, grid, 0);
}

void CLxHeaderItemDragWnd::PostNcDestroy()
{
    // The pointer is cleared only if it still means this window; otherwise the grid would be left
    // with a deleted object or lose another one.
    if (m_pGrid != nullptr && m_pGrid->m_pWndHeaderDrag == this)
        m_pGrid->m_pWndHeaderDrag = nullptr;
    delete this;
}

void CLxHeaderItemDragWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    GlobalUiData& g = g_globalUiData;
    dc.FillRect(client, &g.brBtnFace);
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), m_pGrid->GetGridFont());
    dc.SetBkMode(TRANSPARENT);
    if (m_bFromList) {
        dc.SetTextColor(g.btnTextColor);
        CRect text = client;
        text.DeflateRect(5, 0);
        dc.DrawText(m_pGrid->GetColumnsInfo().GetColumnName(m_nColumn), -1, text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        dc.Draw3dRect(client, g.btnHighlightColor, g.btnShadowColor);
    } else {
        dc.SetTextColor(CLxVisualManager::GetInstance()->GetGridDragHeaderTextColor(m_pGrid));
        const int margin = g_globalUtils.ScaleByDPI(5);
        // Drawn as the dragged item, without a sort arrow: its image only when the columns show images in drags,
        // else its caption.
        m_pGrid->GetColumnsInfo().DrawColumn(&dc, m_nColumn, client, margin, margin, FALSE, TRUE, TRUE);
    }
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

BOOL CLxHeaderItemDragWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (!m_bOverTarget) {
        ::SetCursor(nullptr);
        // TRUE ends the processing here; the default handling could set the class's arrow again.
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

BEGIN_MESSAGE_MAP(CLxHeaderItemDropWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CLxHeaderItemDropWnd::Create(int headerHeight)
{
    const int arrow = g_globalUtils.ScaleByDPI(kArrowSize);
    // With a header 20 high at scale 1 the window is 9 by 38: one arrow height above the header,
    // one below.
    const CRect rect(0, 0, arrow, headerHeight + 2 * arrow);
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, DragWindowClass(), L"", WS_POPUP | WS_DISABLED, rect, nullptr, 0))
        return FALSE;
    // A down arrow above the header and an up arrow below it.
    const POINT down[] = {{3, 0}, {3, 4}, {0, 4}, {5, 9}, {5, 8}, {9, 4}, {6, 4}, {6, 0}};
    const POINT up[] = {{3, 9}, {3, 5}, {-1, 5}, {5, -1}, {5, 0}, {9, 5}, {6, 5}, {6, 9}};
    const double scale = g_globalUiData.dpiScale;
    POINT points[16];
    for (int i = 0; i < 8; ++i) {
        points[i] = {static_cast<LONG>(down[i].x * scale), static_cast<LONG>(down[i].y * scale)};
        // The second arrow is moved down past the first one and the header, here by 20 + 9 = 29.
        // The region leaves out the stretch between them, so the header stays visible.
        points[8 + i] = {static_cast<LONG>(up[i].x * scale), static_cast<LONG>(up[i].y * scale) + headerHeight + arrow};
    }
    const INT counts[] = {8, 8};
    CRgn region;
    // The window owns the region once it is set.
    if (region.CreatePolyPolygonRgn(points, counts, 2, WINDING) && ::SetWindowRgn(m_hWnd, region, FALSE) != 0)
        region.Detach();
    return TRUE;
}

// The whole client area turns red; the window region set in Create is what limits it to the
// arrows.
BOOL CLxHeaderItemDropWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillSolidRect(client, RGB(255, 0, 0));
    return TRUE;
}

void CLxHeaderItemDropWnd::Show(CPoint screenPoint)
{
    CRect rect;
    GetWindowRect(rect);
    // For the 9 by 38 window, a point at (100, 50) puts the corner at (96, 31). If that point is
    // the middle of a header spanning 40 to 60, the arrows end just at its edges.
    SetWindowPos(&CWnd::wndTopMost, screenPoint.x - rect.Width() / 2, screenPoint.y - rect.Height() / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CLxHeaderItemDropWnd::Hide()
{
    ShowWindow(SW_HIDE);
}

// ---- The grid's side of the drag ----

void CLxGridCtrl::ShowHeaderDropMarker(BOOL show, CPoint clientPoint)
{
    if (!show) {
        if (m_pWndHeaderDrop != nullptr)
            m_pWndHeaderDrop->Hide();
        return;
    }
    if (m_pWndHeaderDrop == nullptr) {
        auto* marker = new CLxHeaderItemDropWnd;
        if (!marker->Create(m_rectHeader.Height())) {
            delete marker;
            return;
        }
        m_pWndHeaderDrop = marker;
    }
    ClientToScreen(&clientPoint);
    m_pWndHeaderDrop->Show(clientPoint);
}

BOOL CLxGridCtrl::IsHeaderDropMarkerShown() const
{
    return m_pWndHeaderDrop != nullptr && m_pWndHeaderDrop->IsWindowVisible();
}

void CLxGridCtrl::DestroyHeaderDragWindows()
{
    if (m_pWndHeaderDrag != nullptr)
        m_pWndHeaderDrag->DestroyWindow();
    if (m_pWndHeaderDrop != nullptr)
        m_pWndHeaderDrop->DestroyWindow();
    // The drag window has already cleared its pointer in PostNcDestroy, but the marker holds no
    // grid, so its pointer would dangle without this.
    m_pWndHeaderDrag = nullptr;
    m_pWndHeaderDrop = nullptr;
}

BOOL CLxGridCtrl::TrackHeaderDragWindows(CPoint screenPoint)
{
    if (m_pWndHeaderDrag == nullptr) {
        auto* window = new CLxHeaderItemDragWnd;
        if (!window->Create(this, m_nDraggedColumn)) {
            delete window;
            return FALSE;
        }
        m_pWndHeaderDrag = window;
    }
    // The header, columns and group-by box are tested in client coordinates, the chooser in screen
    // coordinates, so both points are kept.
    CPoint point = screenPoint;
    ScreenToClient(&point);
    const int column = m_nDraggedColumn;
    const BOOL wasOver = m_pWndHeaderDrag->m_bOverTarget;
    BOOL over = FALSE;
    BOOL refused = FALSE;
    BOOL overChooser = FALSE;
    BOOL overBox = FALSE;
    CRect client;
    GetClientRect(client);
    CRect box(client.left, client.top, client.right, client.top + m_nGroupByBoxHeight);
    CRect chooser;
    if (m_pColumnChooser != nullptr && m_pColumnChooser->GetSafeHwnd() != nullptr)
        m_pColumnChooser->GetWindowRect(chooser);
    const int visible = m_Columns.GetColumnCount(TRUE);
    const int under = m_Columns.HitTestColumn(point.x, point.y, FALSE, 0);
    // The chooser goes first, as it may lie over the header. An empty rectangle means it has no
    // window, which also guards the pointer used next.
    if (!chooser.IsRectEmpty() && m_pColumnChooser->IsWindowVisible() && chooser.PtInRect(screenPoint)) {
        ShowHeaderDropMarker(FALSE, point);
        over = overChooser = TRUE;
    } else if (m_rectHeader.PtInRect(point) && (under >= 0 || visible == 0)) {
        const int s = m_Columns.GetColumnPosition(column);
        int t = under >= 0 ? m_Columns.GetColumnPosition(under) : -1;
        int markerX = 0;
        if (t < 0 || t >= visible) {
            t = 0;
        } else {
            CRect target;
            m_Columns.GetColumnRect(under, target);
            // A visible item moving right lands after the target, one moving left before it: from
            // 1 to 3 the marker is at the right edge, from 3 to 1 at the left. For the item itself
            // or a hidden one, the half under the cursor decides.
            const BOOL after = (t == s || s == -1) ? point.x > target.CenterPoint().x : s < t;
            markerX = after ? target.right : target.left;
            // An item from outside the header dropped after the target goes in at t + 1, as the drop places it;
            // the owner is asked about that place.
            if (after && s == -1 && (m_bPressFromGroupByBox || m_bPressFromColumnChooser))
                ++t;
        }
        // Dropping an item on its own place changes nothing, so no marker shows, yet the header
        // still counts as a target.
        if (t != s || m_bPressFromGroupByBox) {
            if (!CanMoveColumnTo(t, s) || m_bHeaderAutoScroll) {
                ShowHeaderDropMarker(FALSE, point);
                refused = TRUE;
            } else {
                ShowHeaderDropMarker(TRUE, CPoint(markerX, m_rectHeader.CenterPoint().y));
            }
        } else {
            ShowHeaderDropMarker(FALSE, point);
        }
        over = !refused;
    } else if (m_bGroupByBox && box.PtInRect(point)) {
        CPoint marker;
        const int g = GetGroupByBoxDropIndex(point, &marker);
        if (g >= 0) {
            const int p = m_Columns.GetGroupColumnPos(column);
            // Inserting before or just after the item's own place keeps the order: at p = 1,
            // indexes 1 and 2 change nothing, while 0 and 3 do.
            const BOOL changes = p < 0 || (g != p && g != p + 1);
            if ((!m_bPressFromGroupByBox && p >= 0) || !CanGroupByColumn(column))
                ShowHeaderDropMarker(FALSE, point);
            else
                ShowHeaderDropMarker(changes, marker);
        }
        over = overBox = TRUE;
    } else {
        ShowHeaderDropMarker(FALSE, point);
    }
    m_pWndHeaderDrag->m_bOverTarget = over;
    CRect rect;
    m_pWndHeaderDrag->GetWindowRect(rect);
    // The window is centred on the cursor with its bottom edge 6 below it: at y = 200 and a height
    // of 25 it spans 181 to 206.
    m_pWndHeaderDrag->SetWindowPos(&CWnd::wndTopMost, screenPoint.x - rect.Width() / 2,
                                   screenPoint.y + kCursorBelow - rect.Height(), 0, 0,
                                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (wasOver != over)
        m_pWndHeaderDrag->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::SetCursor(HeaderDragCursor(over, refused, overChooser, overBox));
    return TRUE;
}

HCURSOR CLxGridCtrl::HeaderDragCursor(BOOL over, BOOL refused, BOOL overChooser, BOOL overBox) const
{
    const BOOL marker = IsHeaderDropMarkerShown();
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    HCURSOR noDrop = LxNoDropCursor();
    // For a chooser item the marker alone decides, so the chooser itself shows the no-drop cursor.
    if (m_bPressFromColumnChooser)
        return marker ? arrow : noDrop;
    if (!over)
        return CanHideColumnByDrag(m_nDraggedColumn) ? LxColumnRemovalCursor() : noDrop;
    // An item dragged from the box keeps the arrow there without a marker, since dropping it back
    // in place is allowed.
    if ((overBox && !marker && !m_bPressFromGroupByBox) || refused)
        return noDrop;
    if (overChooser && !CanDragColumn(m_nDraggedColumn))
        return noDrop;
    return arrow;
}
