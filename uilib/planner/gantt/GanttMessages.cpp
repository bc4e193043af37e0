// The Gantt messages, registered by name at start-up, and the scale tables.
#include "framework/Pch.h"
#include "uilib/planner/gantt/GanttMessages.h"

namespace {

// Sets up the window messages and time-step tables that Gantt components share. Message numbers
// are registered by name at start-up, so they are not compile-time constants and cannot be case
// labels in a switch. Both tables run from short to long steps, and the scale table has its
// lengths converted to days: 15 minutes is 15 / 1440, about 0.0104.
double StepDays(int days, int hours, int minutes)
{
    return COleDateTimeSpan(days, hours, minutes, 0).GetTotalDays();
}

} // namespace

// Windows gives the same number to everyone who registers the same string, so changing a name here
// cuts the link with code that registers the old one. A failed registration gives 0.
const UINT LXM_GANTT_ITEM_CLICK = ::RegisterWindowMessageW(L"LXM_GANTT_ITEM_CLICK");
const UINT LXM_GANTT_HEADER_CLICK = ::RegisterWindowMessageW(L"LXM_GANTT_HEADER_CLICK");
const UINT LXM_GANTT_CHART_CLICK = ::RegisterWindowMessageW(L"LXM_GANTT_CHART_CLICK");
const UINT LXM_GANTT_ITEM_DBLCLICK = ::RegisterWindowMessageW(L"LXM_GANTT_ITEM_DBLCLICK");
const UINT LXM_GANTT_HEADER_DBLCLICK = ::RegisterWindowMessageW(L"LXM_GANTT_HEADER_DBLCLICK");
const UINT LXM_GANTT_CHART_DBLCLICK = ::RegisterWindowMessageW(L"LXM_GANTT_CHART_DBLCLICK");
const UINT LXM_GANTT_ITEM_MOVING = ::RegisterWindowMessageW(L"LXM_GANTT_ITEM_MOVING");
const UINT LXM_GANTT_SCALE_CHANGING = ::RegisterWindowMessageW(L"LXM_GANTT_SCALE_CHANGING");
const UINT LXM_GANTT_SCALE_CHANGED = ::RegisterWindowMessageW(L"LXM_GANTT_SCALE_CHANGED");

// One length may appear with several formats, as 1 day does four times. Months count as 28 days
// and years as 365, the shortest of each. Entries beyond kGanttScaleStepCount do not compile, and
// missing ones would become zeros.
const GanttScaleStep GanttScaleStepTable[kGanttScaleStepCount] = {
    {StepDays(0, 0, 15), 16, L"", 3},     {StepDays(0, 0, 15), 16, L"", 2},   {StepDays(0, 0, 30), 16, L"", 3},
    {StepDays(0, 0, 30), 16, L"", 2},     {StepDays(0, 1, 0), 10, L"", 3},    {StepDays(0, 1, 0), 10, L"", 1},
    {StepDays(0, 2, 0), 10, L"", 3},      {StepDays(0, 2, 0), 10, L"", 1},    {StepDays(0, 4, 0), 10, L"", 3},
    {StepDays(0, 4, 0), 10, L"", 1},      {StepDays(1, 0, 0), 5, L"Long", 0}, {StepDays(1, 0, 0), 5, L"Short", 0},
    {StepDays(1, 0, 0), 5, L"d MMM", 0},  {StepDays(1, 0, 0), 5, L"dd", 0},   {StepDays(28, 0, 0), 3, L"MMMM yyyy", 0},
    {StepDays(28, 0, 0), 3, L"MMMM", 0},  {StepDays(28, 0, 0), 3, L"MMM", 0}, {StepDays(28, 0, 0), 3, L"MM", 0},
    {StepDays(365, 0, 0), 1, L"yyyy", 0},
};

// These values are built at run time, so a static initialiser in another source file cannot count
// on finding them ready.
const COleDateTimeSpan GanttSpanStepTable[kGanttSpanStepCount] = {
    COleDateTimeSpan(0, 0, 0, 30), COleDateTimeSpan(0, 0, 0, 45), COleDateTimeSpan(0, 0, 2, 0),
    COleDateTimeSpan(0, 0, 4, 0),  COleDateTimeSpan(0, 0, 8, 0),  COleDateTimeSpan(0, 0, 12, 0),
    COleDateTimeSpan(0, 0, 15, 0), COleDateTimeSpan(0, 0, 20, 0), COleDateTimeSpan(0, 0, 30, 0),
    COleDateTimeSpan(0, 0, 40, 0), COleDateTimeSpan(0, 1, 0, 0),  COleDateTimeSpan(0, 1, 30, 0),
    COleDateTimeSpan(0, 2, 0, 0),  COleDateTimeSpan(0, 3, 0, 0),  COleDateTimeSpan(0, 4, 0, 0),
    COleDateTimeSpan(0, 6, 0, 0),  COleDateTimeSpan(0, 8, 0, 0),  COleDateTimeSpan(0, 12, 0, 0),
};

// The storage's messages, then the reserved ones of the chart and control windows.
const UINT LXM_NM_GANTT_STORAGECHANGED = ::RegisterWindowMessageW(L"LXM_NM_GANTT_STORAGECHANGED");
const UINT LXM_NM_GANTT_LINKADDED = ::RegisterWindowMessageW(L"LXM_NM_GANTT_LINKADDED");
const UINT LXM_NM_GANTT_LINKREMOVED = ::RegisterWindowMessageW(L"LXM_NM_GANTT_LINKREMOVED");
const UINT LXM_GANTT_CTRL_READITEMFROMGRID = ::RegisterWindowMessageW(L"LXM_GANTT_CTRL_READITEMFROMGRID");
const UINT LXM_GANTT_CTRL_WRITEITEMTOGRID = ::RegisterWindowMessageW(L"LXM_GANTT_CTRL_WRITEITEMTOGRID");
const UINT LXM_GANTT_CONTROL_CREATE_CHART = ::RegisterWindowMessageW(L"LXM_GANTT_CONTROL_CREATE_CHART");
const UINT LXM_GANTT_CONTROL_CREATE_GRID = ::RegisterWindowMessageW(L"LXM_GANTT_CONTROL_CREATE_GRID");
