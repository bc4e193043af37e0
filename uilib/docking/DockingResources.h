// String ids of the docking area's own resources (caption-button tooltips, the pane-position menu).
#pragma once

#define IDS_LX_PANE_CLOSE 16048
#define IDS_LX_PANE_AUTO_HIDE 16049
#define IDS_LX_PANE_AUTO_HIDE_ALL 16050
#define IDS_LX_PANE_WINDOW_POSITION 16051
#define IDS_LX_TASKS_BACK 16052
#define IDS_LX_TASKS_FORWARD 16053
#define IDS_LX_TASKS_OTHER_PANE 16054
// The pane-position menu: each text's id is its command's low word (commands -102 to -106).
#define IDS_LX_PANE_MENU_FLOATING 65434
#define IDS_LX_PANE_MENU_DOCKING 65433
#define IDS_LX_PANE_MENU_AUTO_HIDE 65432
#define IDS_LX_PANE_MENU_HIDE 65431
#define IDS_LX_PANE_MENU_TABBED_DOCUMENT 65430
// The smart-docking marker pictures of the four built-in styles (res/uilib/markers, made by
// tools/make_smart_docking_markers.py).
#define IDB_LX_SD1_TOP 17033
#define IDB_LX_SD1_BOTTOM 17034
#define IDB_LX_SD1_LEFT 17035
#define IDB_LX_SD1_CENTRE 17036
#define IDB_LX_SD1_RIGHT 17037
#define IDB_LX_SD2_TOP 17125
#define IDB_LX_SD2_BOTTOM 17126
#define IDB_LX_SD2_LEFT 17127
#define IDB_LX_SD2_CENTRE 17128
#define IDB_LX_SD2_RIGHT 17129
#define IDB_LX_SD2_TOP_LIT 17130
#define IDB_LX_SD2_BOTTOM_LIT 17131
#define IDB_LX_SD2_LEFT_LIT 17132
#define IDB_LX_SD2_CENTRE_LIT 17133
#define IDB_LX_SD2_RIGHT_LIT 17134
#define IDB_LX_SD2_BASE 17135
#define IDB_LX_SD3_TOP 17141
#define IDB_LX_SD3_BOTTOM 17142
#define IDB_LX_SD3_LEFT 17143
#define IDB_LX_SD3_CENTRE 17144
#define IDB_LX_SD3_RIGHT 17145
#define IDB_LX_SD3_BASE 17146
#define IDB_LX_SD4_TOP 17288
#define IDB_LX_SD4_BOTTOM 17289
#define IDB_LX_SD4_LEFT 17290
#define IDB_LX_SD4_CENTRE 17291
#define IDB_LX_SD4_RIGHT 17292
#define IDB_LX_SD4_BASE 17293
