// Resource ids the calendar area uses: its string shares the grid's string block (Grid.rc) and its cursor is
// with the library's other cursors (Foundation.rc).
#pragma once

// The Today button's text.
#define IDS_LX_CALENDAR_TODAY 17104
// The row-selection cursor shown over the week-number column.
#define IDC_LX_CALENDAR_SELECT_ROW 17066
