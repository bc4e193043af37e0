// Resource and control ids of the colour dialog and its two pages (ColorDialog.rc).
#pragma once

#define IDD_LX_COLOR_DIALOG 16961
#define IDD_LX_COLOR_PAGE_STANDARD 16962
#define IDD_LX_COLOR_PAGE_CUSTOM 16963
#define IDB_LX_COLOR_SELECT 17046
// The picking cursor is with the library's other cursors (Foundation.rc).
#define IDC_LX_COLOR_PICK_CURSOR 16145

#define IDC_LX_COLOR_SAMPLE 16662
#define IDC_LX_COLOR_TAB_PLACEHOLDER 16970
#define IDC_LX_COLOR_SELECT 17045
#define IDC_LX_COLOR_HEX 16974
#define IDC_LX_COLOR_GREY 16972
#define IDC_LX_COLOR_LUM 16973
#define IDC_LX_COLOR_RED 16964
#define IDC_LX_COLOR_GREEN 16965
#define IDC_LX_COLOR_BLUE 16966
#define IDC_LX_COLOR_LUM_EDIT 16967
#define IDC_LX_COLOR_SAT_EDIT 16968
#define IDC_LX_COLOR_HUE_EDIT 16969
#define IDC_LX_COLOR_HUE_SPIN 16976
#define IDC_LX_COLOR_BLUE_SPIN 16981
