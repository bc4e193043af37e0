/*
 * Colours, sorts and repaints a list view, taking its colours from the visual manager while
 * visualManagerMode is on and from the list itself otherwise. Setup runs through InitList from
 * both PreSubclassWindow and OnCreateMsg, attaching the header and passing it the mode. A column
 * click leads to Sort, which records the column and direction that CompareProc, the background
 * erase and the custom drawing then read. A change of mode or visual manager sets the list's own
 * background colour again, so that the control's native painting matches the cells.
 */
#include "uilib/controls/ListCtrl.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/controls/ControlHelpers.h"

#include <commctrl.h>

namespace {

using lxctl::kChangeVisualManager;
using lxctl::Look;

// A null brush leaves the zeroed LOGBRUSH as it is, so the answer is 0, which is black.
COLORREF BrushColor(CBrush* brush)
{
    LOGBRUSH logBrush = {};
    if (brush != nullptr)
        brush->GetLogBrush(&logBrush);
    return logBrush.lbColor;
}

} // namespace

IMPLEMENT_DYNAMIC(CLxListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CLxListCtrl, CListCtrl)
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrintMsg)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_STYLECHANGED()
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(kChangeVisualManager, OnChangeVisualManager)
END_MESSAGE_MAP()

BOOL CLxListCtrl::InitHeader()
{
    // Several paths lead here, and a header that is already attached must not be subclassed a
    // second time.
    if (header.GetSafeHwnd() != nullptr)
        return TRUE;
    // The list view's header child has control ID 0. A list that has not yet been in report view
    // may have no header, and the call then fails.
    return header.SubclassDlgItem(0, this);
}

void CLxListCtrl::InitColors()
{
    // This is a stored shade of the current background, so it has to be computed again when that
    // background changes with the system colours.
    sortedColumnColor = CLxDrawManager::ScaleColorChannels(GetBkColor(), 0.97, 0.97, 0.97);
}

BOOL CLxListCtrl::InitList()
{
    InitHeader();
    InitColors();
    if (header.GetSafeHwnd() != nullptr)
        header.SendMessage(LXM_ONSETCONTROLVMMODE, visualManagerMode);
    return TRUE;
}

BOOL CLxListCtrl::IsInternalScrollBarEnabled()
{
    // Before the window exists there is no style to read, so the auto-arrange test is skipped.
    return (g_globalUiData.vistaControlsMask & 0x02) && visualManagerMode &&
           (GetSafeHwnd() == nullptr || (GetStyle() & LVS_AUTOARRANGE) == 0);
}

BOOL CLxListCtrl::OnSetScrollPos(int bar, int pos)
{
    SCROLLINFO info = {sizeof(info), SIF_TRACKPOS};
    if (!GetScrollInfo(bar, &info, SIF_TRACKPOS))
        return FALSE;
    CSize delta(0, 0);
    if (bar == SB_HORZ) {
        delta.cx = pos - info.nTrackPos;
    } else {
        delta.cy = pos - info.nTrackPos;
        CRect item;
        // In report view the vertical position counts rows while Scroll expects pixels. A thumb
        // moved from row 10 to row 13 with rows 17 pixels high gives 3 * 17 = 51. On an empty list
        // there is no item 0 to measure.
        if ((GetStyle() & LVS_TYPEMASK) == LVS_REPORT && GetItemRect(0, &item, LVIR_BOUNDS))
            delta.cy *= item.Height();
    }
    if (delta != CSize(0, 0))
        Scroll(delta);
    return FALSE;
}

BOOL CLxListCtrl::IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // GetExtendedStyle itself sends a message to the list, so the key range is tested first.
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST && message != LVM_GETEXTENDEDLISTVIEWSTYLE &&
        (GetExtendedStyle() & LVS_EX_DOUBLEBUFFER))
        return TRUE;
    return TLxInternalScrollBarWrapperWnd<CListCtrl>::IsRedrawMessage(message, wParam, lParam);
}

void CLxListCtrl::PreSubclassWindow()
{
    // The wrapper's own records the scroll-bar styles now rather than at the next WM_NCCALCSIZE: the same styles,
    // read earlier, which no drawing or hit test can tell apart.
    TLxInternalScrollBarWrapperWnd<CListCtrl>::PreSubclassWindow();
    // A control attached to an existing window gets no WM_CREATE, so the setup has to happen here
    // too.
    InitList();
}

LRESULT CLxListCtrl::OnCreateMsg(WPARAM, LPARAM)
{
    // The list must finish its own creation first, because the header may not exist before that. A
    // result of -1 makes the window creation fail.
    if (Default() == -1)
        return -1;
    InitList();
    return 0;
}

COLORREF CLxListCtrl::GetListBkColor()
{
    if (!visualManagerMode)
        return GetBkColor();
    return BrushColor(Look()->GetListCtrlBackgroundBrush(this));
}

COLORREF CLxListCtrl::GetSortedColumnColor()
{
    return visualManagerMode ? Look()->GetListCtrlSortColumnColor(this) : sortedColumnColor;
}

COLORREF CLxListCtrl::OnGetCellTextColor(int, int)
{
    return visualManagerMode ? Look()->GetListCtrlTextColor(this) : GetTextColor();
}

COLORREF CLxListCtrl::OnGetCellBkColor(int, int)
{
    return GetListBkColor();
}

int CLxListCtrl::GetColumnSortState(int column) const
{
    return header.GetColumnSortState(column);
}

// The two items arrive as their item data, not as indexes, and the third value is the list pointer
// passed by Sort. Descending order is the negated comparison, so a result of 1 becomes -1.
int CALLBACK CLxListCtrl::CompareProc(LPARAM item1, LPARAM item2, LPARAM list)
{
    auto* self = reinterpret_cast<CLxListCtrl*>(list);
    const int result = self->OnCompareItems(item1, item2, self->sortColumn);
    return self->sortAscending ? result : -result;
}

// The column and direction are stored before SortItems because CompareProc reads them during that
// call. The add flag reaches just the header marks; items are still compared by this one column.
void CLxListCtrl::Sort(int column, BOOL ascending, BOOL add)
{
    CWaitCursor wait;
    header.SetColumnSortState(column, ascending, add);
    sortColumn = column;
    sortAscending = ascending;
    SortItems(CompareProc, reinterpret_cast<DWORD_PTR>(this));
}

void CLxListCtrl::OnColumnClick(NMHDR* notify, LRESULT* result)
{
    const int column = reinterpret_cast<NMLISTVIEW*>(notify)->iSubItem;
    const BOOL add = ::GetAsyncKeyState(VK_SHIFT) < 0 && header.multipleSort;
    // A state of 0 or -1 is below 1 and gives an ascending sort; a state of 1 gives a descending
    // one, so repeated clicks alternate.
    Sort(column, header.GetColumnSortState(column) < 1, add);
    *result = 0;
}

BOOL CLxListCtrl::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    BOOL answer = TRUE;
    if (visualManagerMode)
        dc->FillRect(client, Look()->GetListCtrlBackgroundBrush(this));
    else
        answer = static_cast<BOOL>(Default());
    if (sortColumn >= 0 && markSortedColumn && header.GetSafeHwnd() != nullptr) {
        CRect column;
        if (header.GetItemRect(sortColumn, column)) {
            // The header reports the rectangle in its own coordinates, and mapping it keeps the
            // band under its column when the list is scrolled sideways.
            header.MapWindowPoints(this, column);
            dc->FillSolidRect(CRect(column.left, client.top, column.right, client.bottom), GetSortedColumnColor());
        }
    }
    return answer;
}

void CLxListCtrl::OnNcPaint()
{
    Default();
    lxctl::DrawStyledBorder(*this, visualManagerMode);
}

LRESULT CLxListCtrl::OnPrintMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    return lxctl::PrintStyledBorder(*this, visualManagerMode, wParam, lParam) ? 0 : result;
}

// Custom drawing is a dialogue: each stage must ask for the next finer one. Report view goes down
// to cells, while the other views are coloured per item as column 0.
void CLxListCtrl::OnCustomDraw(NMHDR* notify, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(notify);
    *result = CDRF_DODEFAULT;
    const DWORD stage = draw->nmcd.dwDrawStage;
    const BOOL report = (GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
    if (stage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (stage == CDDS_ITEMPREPAINT && report) {
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    const BOOL cellPrePaint = stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || stage == CDDS_ITEMPREPAINT;
    const BOOL cellPostPaint = stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM) || stage == CDDS_ITEMPOSTPAINT;
    if (cellPrePaint) {
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        const int subItem = report ? draw->iSubItem : 0;
        draw->clrText = OnGetCellTextColor(item, subItem);
        draw->clrTextBk = OnGetCellBkColor(item, subItem);
        // The sort shade replaces just the ordinary background, so a colour chosen by an
        // OnGetCellBkColor override stays visible.
        if (subItem == sortColumn && markSortedColumn && draw->clrTextBk == GetListBkColor())
            draw->clrTextBk = GetSortedColumnColor();
        HFONT font = OnGetCellFont(item, subItem, draw->nmcd.lItemlParam);
        if (font != nullptr) {
            // The previous font is kept until the post-paint stage requested here, where it is
            // selected back into the device context.
            cellFont = static_cast<HFONT>(::SelectObject(draw->nmcd.hdc, font));
            *result = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
    } else if (cellPostPaint && cellFont != nullptr) {
        ::SelectObject(draw->nmcd.hdc, cellFont);
        cellFont = nullptr;
    }
}

void CLxListCtrl::OnSysColorChange()
{
    CListCtrl::OnSysColorChange();
    InitColors();
    RedrawWindow();
}

void CLxListCtrl::OnSize(UINT, int, int)
{
    Default();
    if (header.GetSafeHwnd() != nullptr)
        header.RedrawWindow();
}

void CLxListCtrl::OnStyleChanged(int which, LPSTYLESTRUCT style)
{
    Default();
    const BOOL nowReport = (style->styleNew & LVS_TYPEMASK) == LVS_REPORT;
    const BOOL wasReport = (style->styleOld & LVS_TYPEMASK) == LVS_REPORT;
    // A list created in another view gets its header on the first switch to report view. The
    // GWL_STYLE test matters because extended style bits would be misread as view types.
    if (which == GWL_STYLE && nowReport && !wasReport && header.GetSafeHwnd() == nullptr)
        InitHeader();
}

LRESULT CLxListCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    visualManagerMode = static_cast<BOOL>(wParam);
    if (header.GetSafeHwnd() != nullptr)
        header.SendMessage(LXM_ONSETCONTROLVMMODE, wParam);
    // GetListBkColor reads visualManagerMode, so the mode has to be stored before this line.
    SetBkColor(visualManagerMode ? GetListBkColor() : ::GetSysColor(COLOR_WINDOW));
    return 0;
}

LRESULT CLxListCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (visualManagerMode)
        SetBkColor(GetListBkColor());
    return 0;
}
