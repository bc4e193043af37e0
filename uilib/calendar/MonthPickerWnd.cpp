// CLxMonthPickerWnd: rows of months, hot tracking, scrolling by timer outside the window, and the pick.
#include "framework/Pch.h"
#include "uilib/calendar/MonthPickerWnd.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"

#include <algorithm>

// Seven months are listed in a captured popup around the month pressed in a calendar, and
// releasing the mouse button over one moves the calendar there. Painting, scrolling and the pick
// all count from the first row, kept in topYear and topMonth. The work passes between OnMouseMove,
// which follows the cursor over the rows and stops the timer, and OnTimer, which scrolls while the
// cursor is above or below the window. Release, cancel and Escape all end in Close, after which
// the object is gone.
BEGIN_MESSAGE_MAP(CLxMonthPickerWnd, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

// Months counted from year 0, so that (year, month) pairs compare and step as one number.
int MonthNumber(int year, int month)
{
    // March 2024 gives 2024 * 12 + 2 = 24290; division by 12 gives back 2024, and the remainder 2
    // is the zero-based month.
    return year * 12 + month - 1;
}

} // namespace

CLxMonthPickerWnd::CLxMonthPickerWnd(CLxCalendar* owner, int index) : calendar(owner), monthIndex(index)
{
    topMonth = owner->firstMonth;
    topYear = owner->firstYear;
    // Walking index months on and three back puts the pressed month on row 3, the initial hotRow.
    // No limit applies, so the top row may lie before minDate; Paint leaves such rows blank.
    for (int i = 0; i < index; ++i)
        ScrollForward(FALSE);
    for (int i = 0; i < 3; ++i)
        ScrollBack(FALSE);
}

CLxMonthPickerWnd::~CLxMonthPickerWnd()
{
    if (calendar != nullptr)
        calendar->monthPickerWnd = nullptr;
}

void CLxMonthPickerWnd::ScrollBack(BOOL limit)
{
    int number = MonthNumber(topYear, topMonth) - 1;
    if (limit)
        number = std::max<int>(number, MonthNumber(calendar->minDate.GetYear(), calendar->minDate.GetMonth()));
    topYear = number / 12;
    topMonth = number % 12 + 1;
}

void CLxMonthPickerWnd::ScrollForward(BOOL limit)
{
    int number = MonthNumber(topYear, topMonth) + 1;
    // Six less than maxDate lets the last of the seven rows stop there: with maxDate in December
    // 2030 the top row stops at June 2030.
    if (limit)
        number = std::min<int>(number, MonthNumber(calendar->maxDate.GetYear(), calendar->maxDate.GetMonth()) - 6);
    topYear = number / 12;
    topMonth = number % 12 + 1;
}

BOOL CLxMonthPickerWnd::Create(int x, int y)
{
    const CString className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr);
    BOOL destroyed = FALSE;
    // A failure during creation can run PostNcDestroy and delete the object before CreateEx
    // returns. The flag is on the stack, so it can still be read; no member may be touched before
    // that check.
    m_destroyed = &destroyed;
    const BOOL created = CMiniFrameWnd::CreateEx(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, L"",
                                                 WS_POPUP | MFS_SYNCACTIVE, CRect(x, y, x, y), nullptr, 0);
    if (destroyed)
        return FALSE;
    m_destroyed = nullptr;
    if (!created) {
        // PostNcDestroy has not run here, so nothing else frees the object.
        delete this;
        return FALSE;
    }
    return TRUE;
}

void CLxMonthPickerWnd::PostNcDestroy()
{
    if (m_destroyed != nullptr)
        *m_destroyed = TRUE;
    CMiniFrameWnd::PostNcDestroy();
}

int CLxMonthPickerWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CMiniFrameWnd::OnCreate(create) == -1)
        return -1;
    calendar->monthPickerWnd = m_hWnd;
    // Scrolling outside the window and the final release depend on the capture.
    SetCapture();
    CClientDC dc(this);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HFONT>(calendar->SendMessage(WM_GETFONT)));
    CSize widest(0, 0);
    {
        // Format takes the %B name from the run-time's locale, so the scope has to span the loop.
        CLxLocaleScope scope(calendar->keepRuntimeLocale);
        const int year = COleDateTime::GetCurrentTime().GetYear();
        for (int m = 0; m < 12; ++m) {
            monthNames[m] = COleDateTime(year, m + 1, 1, 0, 0, 0).Format(L"%B");
            const CSize extent = dc.GetTextExtent(monthNames[m]);
            widest.cx = std::max<int>(widest.cx, extent.cx);
            widest.cy = std::max<int>(widest.cy, extent.cy);
        }
    }
    const int yearWidth = dc.GetTextExtent(L" 9999").cx;
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    rowHeight = widest.cy + 4;
    const int height = 7 * rowHeight + 2;
    const int width = widest.cx + yearWidth + 20;
    SetWindowPos(nullptr, create->x - width / 2, create->y - height / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(timerId, scrollPeriod, nullptr);
    return 0;
}

void CLxMonthPickerWnd::OnPaint()
{
    CPaintDC paint(this);
    CLxMemDC memDC(paint, this);
    Paint(memDC.GetDC());
}

void CLxMonthPickerWnd::Paint(CDC& dc)
{
    CRect client;
    GetClientRect(client);
    dc.FillRect(client, &g_globalUiData.brWindow);
    CBrush frame(g_globalUiData.windowTextColor);
    dc.FrameRect(client, &frame);
    dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HFONT>(calendar->SendMessage(WM_GETFONT)));
    const int first = MonthNumber(calendar->minDate.GetYear(), calendar->minDate.GetMonth());
    const int last = MonthNumber(calendar->maxDate.GetYear(), calendar->maxDate.GetMonth());
    CRect row = client;
    row.DeflateRect(1, 1);
    row.bottom = row.top + rowHeight;
    for (int r = 0; r < 7; ++r, row.OffsetRect(0, rowHeight)) {
        const int number = MonthNumber(topYear, topMonth) + r;
        // Rows before minDate are skipped but keep their place, so that drawn rows still match
        // RowFromPoint.
        if (number > last)
            break;
        if (number < first)
            continue;
        const BOOL hot = r == hotRow;
        if (hot)
            dc.FillSolidRect(row, g_globalUiData.windowTextColor);
        dc.SetTextColor(hot ? g_globalUiData.windowColor : g_globalUiData.windowTextColor);
        CString text;
        text.Format(L"%s %04d", monthNames[number % 12].GetString(), number / 12);
        dc.DrawText(text, row, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

int CLxMonthPickerWnd::RowFromPoint(CPoint point) const
{
    CRect client;
    GetClientRect(client);
    if (!client.PtInRect(point) || rowHeight <= 0)
        return -1;
    // The one-pixel frame comes off first: with rows of 17, y = 17 is row 0 and y = 18 is row 1.
    return (point.y - 1) / rowHeight;
}

void CLxMonthPickerWnd::OnMouseMove(UINT, CPoint point)
{
    const int row = RowFromPoint(point);
    if (row >= 0) {
        KillTimer(timerId);
        if (row != hotRow) {
            hotRow = row;
            Invalidate();
        }
    } else if (hotRow >= 0) {
        hotRow = -1;
        SetTimer(timerId, scrollPeriod, nullptr);
        Invalidate();
    }
}

void CLxMonthPickerWnd::OnTimer(UINT_PTR id)
{
    if (id != timerId) {
        CMiniFrameWnd::OnTimer(id);
        return;
    }
    KillTimer(timerId);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(client);
    int period = scrollPeriod;
    if (cursor.y < client.top) {
        ScrollBack(TRUE);
        Invalidate();
        // The wait shrinks with distance, down to 50 ms: with rows of 17 and a scrollPeriod of
        // 200, 10 pixels give 340 ms and 34 give 100. The strict comparison keeps the divisor
        // above zero.
        period = std::max<int>(50, scrollPeriod * rowHeight / (client.top - cursor.y));
    } else if (cursor.y > client.bottom) {
        ScrollForward(TRUE);
        Invalidate();
        period = std::max<int>(50, scrollPeriod * rowHeight / (cursor.y - client.bottom));
    }
    SetTimer(timerId, period, nullptr);
}

void CLxMonthPickerWnd::OnLButtonUp(UINT, CPoint)
{
    KillTimer(timerId);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (hotRow != -1) {
        // The calendar stores its first month, while the pick is for the month at monthIndex: with
        // index 1, picking May makes April the first month.
        for (int i = 0; i < hotRow; ++i)
            ScrollForward(FALSE);
        for (int i = 0; i < monthIndex; ++i)
            ScrollBack(FALSE);
        // The chosen month must stay a month a calendar can show.
        const int number = MonthNumber(topYear, topMonth);
        const BOOL inRange = number >= MonthNumber(100, 1) && number <= MonthNumber(9998, 12);
        if (inRange && (topMonth != calendar->firstMonth || topYear != calendar->firstYear)) {
            calendar->firstMonth = topMonth;
            calendar->firstYear = topYear;
            calendar->scrolling = TRUE;
            calendar->RecalcLayout(TRUE);
            // Cleared again: a later layout (a resize, a font change) must not move the selection as a scroll does.
            calendar->scrolling = FALSE;
        }
    }
    Close();
}

void CLxMonthPickerWnd::OnCancelMode()
{
    CMiniFrameWnd::OnCancelMode();
    Close();
}

void CLxMonthPickerWnd::Close()
{
    KillTimer(timerId);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The message is sent, not posted: the object is deleted before this returns, so callers must
    // not use a member afterwards.
    SendMessage(WM_CLOSE);
}

BOOL CLxMonthPickerWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        Close();
        return TRUE;
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}
