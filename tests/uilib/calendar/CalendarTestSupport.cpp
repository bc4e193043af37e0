// Shared helpers of the calendar tests.
#include "CalendarTestSupport.h"

#include "uilib/calendar/Calendar.h"

#include <algorithm>

// Gives the calendar tests a shown frame that logs what its children report, and helpers that
// drive a window by sent messages. SendMessage returns only after the window's procedure has run,
// so a test can check state right after a helper; only posted work needs PumpCalendarMessages.
BEGIN_MESSAGE_MAP(CalendarHostFrame, CTestHostFrame)
    ON_REGISTERED_MESSAGE(LXM_CALENDAR_ON_SELCHANGED, OnCalendarSelChanged)
END_MESSAGE_MAP()

BOOL CalendarHostFrame::CreateShown(int clientWidth, int clientHeight)
{
    if (!CreateHost(L"Calendar tests", CRect(40, 40, 400, 400)))
        return FALSE;
    ResizeClient(clientWidth, clientHeight);
    ShowForInput();
    return TRUE;
}

BOOL CalendarHostFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control's id and the high word its notification code. Both lists grow
    // together, so the same index means the same notification only while they are cleared
    // together.
    commands.push_back(LOWORD(wParam));
    codes.push_back(HIWORD(wParam));
    return CTestHostFrame::OnCommand(wParam, lParam);
}

LRESULT CalendarHostFrame::OnCalendarSelChanged(WPARAM, LPARAM)
{
    ++selectionChanges;
    return 0;
}

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

std::string DateText(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return "invalid";
    char text[32] = {};
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
             date.GetHour(), date.GetMinute(), date.GetSecond());
    return text;
}

std::string DateText(DATE date)
{
    return DateText(COleDateTime(date));
}

void PressWindow(CWnd& window, CPoint client, UINT flags)
{
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(client.x, client.y));
}

void ReleaseWindow(CWnd& window, CPoint client, UINT flags)
{
    window.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(client.x, client.y));
}

void ClickWindow(CWnd& window, CPoint client, UINT flags)
{
    PressWindow(window, client, flags);
    ReleaseWindow(window, client, flags);
}

void KeyToWindow(CWnd& window, UINT key)
{
    window.SendMessage(WM_KEYDOWN, key, 1);
}

CPoint DayPoint(const CLxCalendar& calendar, const COleDateTime& day)
{
    CRect cell;
    // A day without a cell is reported as a failure, but the caller goes on.
    EXPECT_TRUE(calendar.GetDayRect(day.GetYear(), day.GetMonth(), day.GetDay(), cell)) << DateText(day);
    return cell.CenterPoint();
}

std::vector<std::string> SelectedDays(const CLxCalendar& calendar)
{
    std::vector<std::string> days;
    // The first ten characters are the date alone, as in "2024-04-15"; sorting makes comparisons
    // independent of the selection's own order.
    for (DATE day : calendar.selection)
        days.push_back(DateText(day).substr(0, 10));
    std::sort(days.begin(), days.end());
    return days;
}

void PumpCalendarMessages(DWORD milliseconds)
{
    PumpHostMessages(milliseconds, nullptr);
}
