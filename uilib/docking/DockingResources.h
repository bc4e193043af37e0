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
