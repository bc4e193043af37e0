// Shared helpers of the calendar tests: a shown host frame that records the notifications of its children,
// clicks and keys through the windows' own procedures, and date shorthands.
#pragma once
#include "framework/Pch.h"
#include "framework/OleDate.h"
#include "tests/HostWindow.h"

#include <gtest/gtest.h>

#include <vector>

class CLxCalendar;

// A frame that records LXM_CALENDAR_ON_SELCHANGED and the WM_COMMAND notifications of its children.
class CalendarHostFrame : public CTestHostFrame {
public:
    ~CalendarHostFrame() override { DestroyHost(); }
    BOOL CreateShown(int clientWidth, int clientHeight);

    int selectionChanges = 0;
    std::vector<UINT> commands;
    // The notification codes of the same commands.
    std::vector<UINT> codes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnCalendarSelChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A day at midnight.
COleDateTime Day(int year, int month, int day);
// "yyyy-mm-dd hh:mm:ss" of a date, for readable failures.
std::string DateText(const COleDateTime& date);
std::string DateText(DATE date);
// A left click (press and release) at a client point, through the window's procedure, with key flags.
void ClickWindow(CWnd& window, CPoint client, UINT flags = 0);
void PressWindow(CWnd& window, CPoint client, UINT flags = 0);
void ReleaseWindow(CWnd& window, CPoint client, UINT flags = 0);
// A key press as the window's procedure sees it.
void KeyToWindow(CWnd& window, UINT key);
// The centre of a day's cell in a calendar.
CPoint DayPoint(const CLxCalendar& calendar, const COleDateTime& day);
// The selected days of a calendar, sorted.
std::vector<std::string> SelectedDays(const CLxCalendar& calendar);
// Runs the pending messages of this thread for at least the given time.
void PumpCalendarMessages(DWORD milliseconds = 0);
