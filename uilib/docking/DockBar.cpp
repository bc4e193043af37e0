// CLxDockBar: the window along a frame edge, its rows and the bars docked into them.
#include "framework/Pch.h"
#include "uilib/docking/DockBar.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>

// Manages the strip along one frame edge: m_rows holds the rows, which it owns and deletes, and
// m_bars the docked bars, which it only refers to. DockControlBar finds or adds a row and puts the
// bar into it; MoveControlBar handles a drag by floating the bar, moving it to another row or
// sliding it along its own. The thickness of the window has to follow the extents of the visible
// rows, so a change to a row has two halves: shifting the rows behind it and resizing the window.
// AdjustDockSiteLayout then has the frame arrange itself again.
IMPLEMENT_DYNCREATE(CLxDockBar, CLxBaseControlBar)
IMPLEMENT_DYNCREATE(CLxAutoHideDockBar, CLxDockBar)

namespace {

// Dock-bar identifiers of the four edges.
struct DockBarEdge {
    // A single bit of the 0xF000 alignment mask; CreateDockBarEx tests it against the window
    // style.
    DWORD alignment;
    UINT id;
};
// In table order the edges are top, left, right and bottom, as the rectangles in CreateDockBarEx
// show.
constexpr DockBarEdge kDockBarEdges[] = {
    {0x2000, 0xE81B},
    {0x1000, 0xE81C},
    {0x4000, 0xE81D},
    {0x8000, 0xE81E},
};

// The position must not be null, as GetAt needs a valid one; the cast holds because m_rows is
// filled with rows alone.
CLxDockBarRow* RowAt(const CObList& rows, POSITION pos)
{
    return static_cast<CLxDockBarRow*>(rows.GetAt(pos));
}

} // namespace

BEGIN_MESSAGE_MAP(CLxDockBar, CLxBaseControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLxDockBar::CLxDockBar() = default;

CLxDockBar::~CLxDockBar()
{
    // An object deleted before its window (one its owner holds) takes its bars' windows down only after this: their
    // WM_DESTROY must not reach this dock bar, which is no longer one, nor the rows deleted below.
    if (m_hWnd != nullptr) {
        // FromHandlePermanent finds existing objects without creating temporary ones, so foreign
        // child windows are passed over.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, CWnd::FromHandlePermanent(child)))
                bar->ForgetParentDockBar(this);
        }
    }
    while (!m_rows.IsEmpty())
        delete static_cast<CLxDockBarRow*>(m_rows.RemoveHead());
}

BOOL CLxAutoHideDockBar::CanAcceptBar(const CLxBaseControlBar* bar) const
{
    return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxAutoHideToolBar));
}

BOOL CLxDockBar::CreateDockBar(DWORD style, const RECT& rect, CWnd* parent, DWORD abilityFlags, CCreateContext* context)
{
    return CreateDockBarEx(0, style, rect, parent, abilityFlags, context);
}

// The extended style and the rectangle are ignored: the bar's place follows from the alignment
// bits and the parent's client area.
BOOL CLxDockBar::CreateDockBarEx(DWORD, DWORD style, const RECT&, CWnd* parent, DWORD abilityFlags,
                                 CCreateContext* context)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    m_enabledAlignment |= style & 0xF000;
    SetCurrentAlignment(style & 0xF000);
    CRect rect;
    parent->GetClientRect(rect);
    // The first edge found in the style decides. The bar starts with no thickness: in an 800 by
    // 600 client area a top bar is 800 wide and 0 high, and grows as AddRow resizes it.
    for (const DockBarEdge& edge : kDockBarEdges) {
        if ((style & edge.alignment) == 0)
            continue;
        m_dockBarId = edge.id;
        if (edge.alignment == 0x2000)
            rect.bottom = rect.top;
        else if (edge.alignment == 0x1000)
            rect.right = 0;
        else if (edge.alignment == 0x4000)
            rect.left = rect.right;
        else
            rect.top = rect.bottom;
        break;
    }
    // A parent that is no frame, such as a dialog, leaves the dock site null.
    SetDockSiteFrame(DYNAMIC_DOWNCAST(CFrameWnd, parent));
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUDockBar");
    return CreateBarWindow(0, className, nullptr, style | 0x46000000, rect, parent, m_dockBarId, abilityFlags, context);
}

BOOL CLxDockBar::HasBarInDragMode() const
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, m_bars.GetNext(pos));
        if (bar != nullptr && bar->IsDragMode())
            return TRUE;
    }
    return FALSE;
}

CLxDockBarRow* CLxDockBar::CreateRow(CLxDockBar*, int offset, int extent)
{
    auto* row = new CLxDockBarRow(this, offset, extent);
    // A row that reports itself invalid is deleted here, so callers get either a usable row or
    // null.
    if (!row->IsValid()) {
        delete row;
        return nullptr;
    }
    return row;
}

CRect CLxDockBar::RecentScreenRect(CLxControlBar* bar) const
{
    CRect rect = bar->GetRecentDockInfo().GetRecentDockedRect(TRUE);
    // The remembered rectangle is in this window's client coordinates, while placing a bar in a
    // row works with screen ones.
    ClientToScreen(rect);
    return rect;
}

BOOL CLxDockBar::DockControlBar(CLxControlBar* bar, int method, LPCRECT rect)
{
    if (bar == nullptr)
        return FALSE;
    CRect working = rect != nullptr ? CRect(*rect) : CRect();
    // Measured before docking and again afterwards, because joining the row can change the bar's
    // size.
    const CSize size = bar->CalcStretchSize(FALSE, IsHorizontal());
    const int thickness = RowThickness(size);
    // Docking a bar that is already here succeeds without moving it.
    if (m_bars.Find(bar) != nullptr)
        return TRUE;
    CLxDockBarRow* row = nullptr;
    BOOL before = FALSE;
    CLxRecentDockInfo& recent = bar->GetRecentDockInfo();
    if (method == DockMethodMouse) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        row = FindRowByPoint(cursor.x, cursor.y, before);
    } else if (method == DockMethodDoubleClick && recent.recentRow != nullptr &&
               m_rows.Find(recent.recentRow) != nullptr) {
        row = recent.recentRow;
        working = RecentScreenRect(bar);
    } else if (method == DockMethodDoubleClick || method == DockMethodRect) {
        const CRect recentRect = recent.GetRecentDockedRect(TRUE);
        if (g_dockLayoutApplying) {
            // While a saved layout is applied, missing rows are added up to the remembered index:
            // index 2 in an empty dock bar creates three rows.
            while (m_rows.GetCount() <= recent.recentRowIndex && AddRow(nullptr, thickness) != nullptr) {
            }
            row = RowAt(m_rows, m_rows.FindIndex(recent.recentRowIndex));
        } else if (method == DockMethodDoubleClick && recent.recentRowIndex < m_rows.GetCount()) {
            row = RowAt(m_rows, m_rows.FindIndex(recent.recentRowIndex));
            // Matters if the row turns out not to be shareable: the new row then goes ahead of it
            // instead of behind.
            before = TRUE;
        } else if (method == DockMethodDoubleClick && !recentRect.IsRectEmpty()) {
            row = RowFromClientRect(recentRect);
        } else if (method == DockMethodRect && rect != nullptr) {
            row = RowFromClientRect(*rect);
        }
        if (row == nullptr)
            row = AddRow(nullptr, thickness);
        working = RecentScreenRect(bar);
    }
    POSITION remembered = nullptr;
    // An exclusive row, or an occupied one for a bar that does not share, is not used; its
    // position is kept so that the new row lands beside it.
    if (row != nullptr && (row->IsExclusiveRow() || (!bar->AllowsSharedRow() && !row->IsEmpty()))) {
        remembered = m_rows.Find(row);
        row = nullptr;
    }
    if (row == nullptr) {
        POSITION insertAt = nullptr;
        if (remembered != nullptr) {
            insertAt = remembered;
            // GetNext steps past the refused row; after the last one the position becomes null,
            // which AddRow takes as a request to append.
            if (!before)
                m_rows.GetNext(insertAt);
        } else if (before) {
            insertAt = m_rows.GetHeadPosition();
        }
        row = AddRow(insertAt, thickness);
        if (row == nullptr)
            return FALSE;
    }
    row->AddControlBar(bar, method, &working, FALSE);
    const CSize after = bar->CalcStretchSize(FALSE, IsHorizontal());
    // The row was made for the first size, so it is fitted to the new thickness once the bar has
    // settled.
    if (after != size)
        ResizeRow(row, RowThickness(after), TRUE);
    m_bars.AddTail(bar);
    AdjustDockSiteLayout();
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CLxDockBar::DockNextToBar(CLxControlBar* bar, CLxControlBar* target)
{
    CLxDockBarRow* row = FindRowOfBar(target);
    if (row == nullptr)
        return FALSE;
    CRect targetRect;
    target->GetWindowRect(targetRect);
    ScreenToClient(targetRect);
    const CSize size = bar->CalcStretchSize(FALSE, IsHorizontal());
    CRect rect = targetRect;
    // The bar is proposed 10 units ahead of the target, so that the row sorts it in before it. For
    // a target at left 200 and a bar 80 wide, the proposal runs from 110 to 190.
    if (IsHorizontal()) {
        rect.right = targetRect.left - 10;
        rect.left = rect.right - size.cx;
    } else {
        rect.bottom = targetRect.top - 10;
        rect.top = rect.bottom - size.cy;
    }
    bar->AttachToDockBar(this, DockMethodRect);
    ClientToScreen(rect);
    // Hidden bars take part in the row's arrangement until the layout below is done; the flag must
    // be reset afterwards.
    row->SetIncludeHidden(TRUE);
    row->AddControlBar(bar, DockMethodRect, &rect, FALSE);
    POSITION targetPos = m_bars.Find(target);
    // The list order follows the docked order: the new bar comes just before its target.
    if (targetPos != nullptr)
        m_bars.InsertBefore(targetPos, bar);
    else
        m_bars.AddTail(bar);
    AdjustDockSiteLayout();
    RecalcRows();
    row->SetIncludeHidden(FALSE);
    return TRUE;
}

void CLxDockBar::RemoveControlBar(CLxBaseControlBar* bar)
{
    POSITION pos = m_bars.IsEmpty() ? nullptr : m_bars.Find(bar);
    // A bar that is not listed is ignored, so removing it twice does no harm.
    if (pos == nullptr)
        return;
    m_bars.RemoveAt(pos);
    auto* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, bar);
    if (controlBar != nullptr && bar->GetDockBarRow() != nullptr)
        bar->GetDockBarRow()->RemoveControlBar(controlBar);
}

void CLxDockBar::MoveRowsAfter(POSITION rowPos, int delta)
{
    POSITION pos = rowPos;
    if (pos == nullptr)
        return;
    // GetNext returns the current row and advances, so the row at rowPos itself stays in place.
    m_rows.GetNext(pos);
    while (pos != nullptr)
        static_cast<CLxDockBarRow*>(m_rows.GetNext(pos))->Move(delta);
}

void CLxDockBar::ShowRow(POSITION rowPos)
{
    // Opens the gap for a row by pushing the rows behind it away; the window itself is resized
    // separately.
    if (rowPos != nullptr)
        MoveRowsAfter(rowPos, RowAt(m_rows, rowPos)->GetRowExtent());
}

void CLxDockBar::HideRow(POSITION rowPos, BOOL force)
{
    if (rowPos == nullptr)
        return;
    CLxDockBarRow* row = RowAt(m_rows, rowPos);
    // A hidden row takes up no room, so there is nothing to close; force is for a row whose
    // visible state may have changed already.
    if (row->IsVisible() || force)
        MoveRowsAfter(rowPos, -row->GetRowExtent());
}

int CLxDockBar::ResizeRowBy(CLxDockBarRow* row, int delta)
{
    // The row may accept less than was asked, so the rows behind move by the applied amount.
    const int applied = row->ChangeExtent(delta);
    // A hidden row keeps the new extent for later, but reports 0 so that the window does not
    // change size.
    if (!row->IsVisible())
        return 0;
    MoveRowsAfter(m_rows.Find(row), applied);
    return applied;
}

void CLxDockBar::ShowOrHideRow(POSITION rowPos, BOOL show)
{
    if (show)
        ShowRow(rowPos);
    else
        HideRow(rowPos, TRUE);
}

CLxDockBarRow* CLxDockBar::AddRow(POSITION before, int extent)
{
    int offset = 0;
    // The offset is the sum of the visible rows ahead: behind rows of 30 and 26 a new row starts
    // at 56.
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr && pos != before;) {
        CLxDockBarRow* row = RowAt(m_rows, pos);
        m_rows.GetNext(pos);
        if (row->IsVisible())
            offset += row->GetRowExtent();
    }
    ResizeDockBar(extent, TRUE);
    CLxDockBarRow* row = CreateRow(this, offset, extent);
    if (row == nullptr)
        return nullptr;
    // An inserted row pushes the later ones back; an appended row has none behind it.
    if (before != nullptr)
        ShowRow(m_rows.InsertBefore(before, row));
    else
        m_rows.AddTail(row);
    return row;
}

void CLxDockBar::RemoveRow(CLxDockBarRow* row)
{
    if (row->IsVisible())
        ResizeDockBar(-row->GetRowExtent(), TRUE);
    POSITION pos = m_rows.Find(row);
    if (pos == nullptr)
        return;
    // The gap is closed while the row is still in the list, because its position tells which rows
    // follow. The row is deleted afterwards, so callers must drop their pointer.
    HideRow(pos, FALSE);
    m_rows.RemoveAt(pos);
    delete row;
}

int CLxDockBar::ResizeRow(CLxDockBarRow* row, int newExtent, BOOL adjustLayout)
{
    const int delta = newExtent - row->GetRowExtent();
    // Shrinking is refused if the bars need more room: from 50 to 30 with bars that need 40
    // returns 0 and changes nothing. An empty row has no such limit.
    if (delta < 0 && !row->IsEmpty()) {
        const CSize needed = row->GetExtent(TRUE, IsHorizontal());
        if (newExtent < RowThickness(needed))
            return 0;
    }
    const int applied = ResizeRowBy(row, delta);
    ResizeDockBar(applied, adjustLayout);
    return applied;
}

void CLxDockBar::SetRowVisibility(CLxDockBarRow* row, BOOL show, BOOL adjustLayout)
{
    // The rows behind move first, then the window grows or shrinks by the same extent; the row's
    // own visible flag is not set here.
    ShowOrHideRow(m_rows.Find(row), show);
    ResizeDockBar(show ? row->GetRowExtent() : -row->GetRowExtent(), adjustLayout);
}

void CLxDockBar::SwapRows(CLxDockBarRow* first, CLxDockBarRow* second)
{
    POSITION firstPos = m_rows.Find(first);
    POSITION secondPos = m_rows.Find(second);
    if (firstPos == nullptr || secondPos == nullptr)
        return;
    // GetNextVisibleRow changes the position it is given, so a copy is used and restarted for the
    // other direction. Rows that are not visible neighbours are not swapped.
    POSITION probe = firstPos;
    const BOOL secondAfter = GetNextVisibleRow(probe, TRUE) == second;
    probe = firstPos;
    if (!secondAfter && GetNextVisibleRow(probe, FALSE) != second)
        return;
    m_rows.SetAt(firstPos, second);
    m_rows.SetAt(secondPos, first);
    if (secondAfter) {
        // Each row moves by the extent of the other: with first 30 at offset 0 and second 20 at
        // offset 30, second goes to 0 and first to 20.
        second->Move(-first->GetRowExtent());
        first->Move(second->GetRowExtent());
    } else {
        second->Move(first->GetRowExtent());
        first->Move(-second->GetRowExtent());
    }
    RecalcRows();
}

CLxDockBarRow* CLxDockBar::FindRowByPoint(int x, int y, BOOL& before) const
{
    before = FALSE;
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr;) {
        auto* row = static_cast<CLxDockBarRow*>(m_rows.GetNext(pos));
        CRect rect;
        row->GetRowScreenRect(rect);
        // The point is in screen coordinates; hidden rows are skipped, as their rectangles may
        // overlap visible ones.
        if (row->IsVisible() && rect.PtInRect(CPoint(x, y)))
            return row;
    }
    CRect window;
    GetWindowRect(window);
    // Tells the caller, when no row was hit, whether the point lies ahead of the whole dock bar,
    // so that a new row goes to the front rather than the end.
    before = IsHorizontal() ? y < window.top : x < window.left;
    return nullptr;
}

CLxDockBarRow* CLxDockBar::RowFromClientRect(CRect rect) const
{
    ClientToScreen(rect);
    BOOL before = FALSE;
    // The top left corner alone decides, whichever rows the rest of the rectangle covers.
    return FindRowByPoint(rect.left, rect.top, before);
}

CLxDockBarRow* CLxDockBar::FindRowOfBar(const CLxBaseControlBar* bar) const
{
    // Rows hold CLxControlBar objects, so any other kind of bar ends the search at once with null.
    auto* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, const_cast<CLxBaseControlBar*>(bar));
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr && controlBar != nullptr;) {
        auto* row = static_cast<CLxDockBarRow*>(m_rows.GetNext(pos));
        if (row->HasBar(controlBar))
            return row;
    }
    return nullptr;
}

CLxDockBarRow* CLxDockBar::GetNextVisibleRow(POSITION& pos, BOOL forward) const
{
    if (m_rows.IsEmpty()) {
        pos = nullptr;
        return nullptr;
    }
    // A null position starts from the end that matches the direction; otherwise the search begins
    // beyond the given row. On return the position is that of the row found, or null.
    if (pos == nullptr) {
        pos = forward ? m_rows.GetHeadPosition() : m_rows.GetTailPosition();
    } else if (forward) {
        m_rows.GetNext(pos);
    } else {
        m_rows.GetPrev(pos);
    }
    for (; pos != nullptr; forward ? m_rows.GetNext(pos) : m_rows.GetPrev(pos)) {
        CLxDockBarRow* row = RowAt(m_rows, pos);
        if (row->IsVisible())
            return row;
    }
    return nullptr;
}

void CLxDockBar::ResizeDockBar(int delta, BOOL adjustLayout)
{
    CRect rect;
    GetWindowRect(rect);
    // GetWindowRect gives screen coordinates, while a child window is placed in those of its
    // parent.
    if (GetParent() != nullptr)
        GetParent()->ScreenToClient(rect);
    // The edge facing the inside of the frame moves and the outer one stays: a right-hand bar at
    // left 700 grown by 30 gets left 670.
    switch (GetCurrentAlignment() & 0xF000) {
    case 0x1000: rect.right += delta; break;
    case 0x4000: rect.left -= delta; break;
    case 0x2000: rect.bottom += delta; break;
    case 0x8000: rect.top -= delta; break;
    default: break;
    }
    MoveBar(rect, TRUE, nullptr);
    if (adjustLayout)
        AdjustDockSiteLayout();
}

int CLxDockBar::GetRowIndex(const CLxDockBarRow* row) const
{
    int index = 0;
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr && row != nullptr; ++index) {
        if (m_rows.GetNext(pos) == row)
            return index;
    }
    // A null or unlisted row also gives 0, the same as the first row.
    return 0;
}

CLxBaseControlBar* CLxDockBar::FindBarByID(UINT id)
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_bars.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
        // A rebar holds bars of its own that are not in m_bars, so its child windows are searched
        // as well. The class is looked up by name at run time.
        if (bar->GetSafeHwnd() != nullptr && bar->IsKindOf(CRuntimeClass::FromName("CLxReBar"))) {
            auto* child = DYNAMIC_DOWNCAST(CLxControlBar, bar->GetDlgItem(static_cast<int>(id)));
            if (child != nullptr)
                return child;
        }
    }
    return nullptr;
}

void CLxDockBar::GetHeldBars(CObList& bars) const
{
    // Collected from the rows, so the result is in row order; the caller's list is added to, not
    // emptied first.
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr;) {
        const CObList& held = static_cast<CLxDockBarRow*>(m_rows.GetNext(pos))->GetBars();
        for (POSITION barPos = held.GetHeadPosition(); barPos != nullptr;)
            bars.AddTail(held.GetNext(barPos));
    }
}

void CLxDockBar::AdjustRectToDockBar(const CRect& rect)
{
    CRect client;
    GetClientRect(client);
    // Measured against the present client size, so this must run before the window takes the new
    // rectangle. From 800 to 760 wide, dx is -40 and the rows are told to shrink by 40.
    const int dx = rect.Width() - client.Width();
    const int dy = rect.Height() - client.Height();
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr;) {
        auto* row = static_cast<CLxDockBarRow*>(m_rows.GetNext(pos));
        if (dx == 0 && dy == 0) {
            row->RefitBars();
            continue;
        }
        if (dx != 0)
            row->RedistributeBars(rect, WMSZ_RIGHT, dx > 0, std::abs(dx));
        if (dy != 0)
            row->RedistributeBars(rect, WMSZ_BOTTOM, dy > 0, std::abs(dy));
    }
}

void CLxDockBar::RecalcRows()
{
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxDockBarRow*>(m_rows.GetNext(pos))->SyncBarRects(FALSE, nullptr);
}

BOOL CLxDockBar::ShowControlBar(CLxBaseControlBar* bar, BOOL show, BOOL delay, BOOL)
{
    CLxDockBarRow* row = FindRowOfBar(bar);
    auto* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, bar);
    // Showing and hiding is left to the row, so a bar without one is refused.
    if (row == nullptr || controlBar == nullptr)
        return FALSE;
    return row->ShowControlBar(controlBar, show, delay);
}

CLxBaseControlBar* CLxDockBar::ControlBarFromPoint(CPoint point)
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_bars.GetNext(pos));
        CRect rect;
        bar->GetWindowRect(rect);
        // The point is in screen coordinates, and the first match in list order wins.
        if (rect.PtInRect(point))
            return bar;
    }
    return nullptr;
}

void CLxDockBar::AdjustDockSiteLayout(HDWP)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // A dialog has no frame layout to run; the one thing noted is whether it is the application's
    // main window.
    if (parent->IsKindOf(RUNTIME_CLASS(CDialog))) {
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->GetSafeHwnd() == parent->GetSafeHwnd())
            g_globalUtils.mainWindowIsDialog = TRUE;
        return;
    }
    // Each library frame kind lays out its own docking; any other parent is left alone.
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent);
    if (frame != nullptr)
        LxFrameServices().AdjustDockingLayout(frame);
}

void CLxDockBar::MoveDockBar(const CWnd* insertAfter, const CRect& rect, UINT flags)
{
    // SWP_NOACTIVATE is always added, so that moving the dock bar does not activate it.
    SetBarWindowPos(insertAfter, rect.left, rect.top, rect.Width(), rect.Height(), flags | SWP_NOACTIVATE);
}

void CLxDockBar::AdjustLayout()
{
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxBaseControlBar*>(m_bars.GetNext(pos))->AdjustLayout();
}

CSize CLxDockBar::CalcStretchSize(BOOL stretch, BOOL horizontal)
{
    for (POSITION pos = m_rows.GetHeadPosition(); pos != nullptr;) {
        auto* row = static_cast<CLxDockBarRow*>(m_rows.GetNext(pos));
        if (!row->IsVisible())
            continue;
        const int needed = RowThickness(row->GetExtent(stretch, horizontal));
        // Passes FALSE because this is a size calculation, and a frame layout must not start from
        // inside it. Rows that need 0 keep their extent.
        if (needed > 0 && needed != row->GetRowExtent())
            ResizeRow(row, needed, FALSE);
    }
    CRect window;
    GetWindowRect(window);
    return window.Size();
}

// TRUE is returned only when the bar has left the dock bar and floats; moves within it give FALSE.
BOOL CLxDockBar::MoveControlBar(CLxControlBar* bar, UINT, CSize offset)
{
    CLxDockBarRow* barRow = bar->GetDockBarRow();
    if (barRow == nullptr)
        return FALSE;
    CRect moved = bar->GetLayoutRectScreen();
    moved.OffsetRect(offset);
    CRect rowRect;
    barRow->GetRowScreenRect(rowRect);
    CLxBaseControlBar* dockBarUnder = nullptr;
    if (bar->OnDragMove(15, dockBarUnder)) {
        // The layout rectangle is moved along first, so that it matches the rectangle the bar
        // floats at.
        bar->OffsetLayoutRect(offset.cx, offset.cy);
        bar->FloatControlBar(moved, DockMethodMouse, true);
        return TRUE;
    }
    const CPoint centre = moved.CenterPoint();
    BOOL before = FALSE;
    CLxDockBarRow* under = FindRowByPoint(centre.x, centre.y, before);
    const BOOL horizontal = IsHorizontal();
    // How far the bar has moved across its row, positive towards the start. For a row from 100 to
    // 130 and a bar 24 high moved to 80, the differences are 26 and 20, so cross is 20.
    const int cross = horizontal ? std::min(rowRect.bottom - moved.bottom, rowRect.top - moved.top)
                                 : std::min(rowRect.right - moved.right, rowRect.left - moved.left);
    // Two thirds of the bar's thickness must be passed before it leaves its row: for 24 the limit
    // is 16, so a cross of 20 is enough.
    const int threshold = 2 * (horizontal ? moved.Height() : moved.Width()) / 3;
    if (std::abs(cross) > threshold) {
        // A bar that shares its row gets a new row beside it; one that is alone goes to the row
        // under its centre.
        if (barRow->GetBars().GetCount() > 1 && cross < barRow->GetRowExtent()) {
            MoveBarToNewRow(bar, barRow, cross >= 0, horizontal ? moved.Height() : moved.Width());
        } else if (under != nullptr && under != barRow) {
            SetRedraw(FALSE);
            // An exclusive row cannot take or give up a single bar, so the two rows change places
            // instead.
            if (barRow->IsExclusiveRow()) {
                SwapRows(under, barRow);
            } else if (under->IsExclusiveRow()) {
                SwapRows(barRow, under);
            } else {
                barRow->RemoveControlBar(bar);
                under->AddControlBarFromRow(bar, DockMethodMouse);
            }
            SetRedraw(TRUE);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        return FALSE;
    }
    if (std::abs(cross) < rowRect.Height())
        barRow->DragBarAlongRow(bar, offset.cx, offset.cy, TRUE);
    return FALSE;
}

void CLxDockBar::MoveBarToNewRow(CLxControlBar* bar, CLxDockBarRow* row, BOOL before, int thickness)
{
    // Looked up before the bar is taken out. MoveControlBar comes here with at least two bars in
    // the row, so it does not become empty.
    POSITION insertAt = m_rows.Find(row);
    if (!before) {
        POSITION probe = insertAt;
        // The new row goes ahead of the next visible one; with none left, the null position makes
        // AddRow append it.
        GetNextVisibleRow(probe, TRUE);
        insertAt = probe;
    }
    row->RemoveControlBar(bar);
    CLxDockBarRow* newRow = AddRow(insertAt, thickness);
    if (newRow != nullptr)
        newRow->AddControlBarFromRow(bar, DockMethodMouse);
}

BOOL CLxDockBar::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CLxVisualManager::GetInstance()->FillBarBackground(pDC, this, client, client, FALSE);
    return TRUE;
}

void CLxDockBar::OnContextMenu(CWnd*, CPoint point)
{
    // No menu opens while another menu or customizing is active, or while a bar is being dragged.
    if (LxToolbarServices().MenuOrCustomizeActive() || HasBarInDragMode())
        return;
    CFrameWnd* frame = LxTopLevelFrameOf(this);
    if (frame != nullptr)
        OnShowBarMenu(frame, point.x, point.y);
}

void CLxDockBar::OnDestroy()
{
    // Taken out of the dock manager before the base class handles the message, while the window
    // still exists.
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, nullptr);
    CLxBaseControlBar::OnDestroy();
}

void CLxDockBar::PostNcDestroy()
{
    // The object ends with its window, so one whose window is destroyed first must come from new
    // and must not be used afterwards.
    delete this;
}
