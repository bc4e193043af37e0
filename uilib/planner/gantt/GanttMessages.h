// The Gantt components' registered window messages and the time-step tables a chart's time scale chooses from.
#pragma once
#include "framework/Pch.h"

// Reserved for the chart and control windows.
extern const UINT LXM_GANTT_ITEM_CLICK;
extern const UINT LXM_GANTT_HEADER_CLICK;
extern const UINT LXM_GANTT_CHART_CLICK;
extern const UINT LXM_GANTT_ITEM_DBLCLICK;
extern const UINT LXM_GANTT_HEADER_DBLCLICK;
extern const UINT LXM_GANTT_CHART_DBLCLICK;
extern const UINT LXM_GANTT_ITEM_MOVING;
extern const UINT LXM_GANTT_SCALE_CHANGING;
extern const UINT LXM_GANTT_SCALE_CHANGED;
// Sent by a Gantt item storage to its owner window: wParam 0, lParam a GanttStorageChange*.
extern const UINT LXM_NM_GANTT_STORAGECHANGED;
// Reserved for the chart and control windows.
extern const UINT LXM_NM_GANTT_LINKADDED;
extern const UINT LXM_NM_GANTT_LINKREMOVED;
extern const UINT LXM_GANTT_CTRL_READITEMFROMGRID;
extern const UINT LXM_GANTT_CTRL_WRITEITEMTOGRID;
extern const UINT LXM_GANTT_CONTROL_CREATE_CHART;
extern const UINT LXM_GANTT_CONTROL_CREATE_GRID;

// One step of a chart's time scale.
struct GanttScaleStep {
    double length; // in days
    int unit;
    LPCWSTR format; // a date picture, "Long", "Short" or empty
    int code;
};

constexpr int kGanttScaleStepCount = 19;
constexpr int kGanttSpanStepCount = 18;

// From 15 minutes to a year.
extern const GanttScaleStep GanttScaleStepTable[kGanttScaleStepCount];
// From 30 seconds to 12 hours.
extern const COleDateTimeSpan GanttSpanStepTable[kGanttSpanStepCount];
