// Resource ids of the calendar area (Calendar.rc).
#pragma once

// The Today button's text.
#define IDS_LX_CALENDAR_TODAY 17104
// The row-selection cursor shown over the week-number column.
#define IDC_LX_CALENDAR_SELECT_ROW 17066
