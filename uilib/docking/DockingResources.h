// String ids of the docking area's own resources (caption-button tooltips).
#pragma once

#define IDS_LX_PANE_CLOSE 16048
#define IDS_LX_PANE_AUTO_HIDE 16049
#define IDS_LX_PANE_AUTO_HIDE_ALL 16050
#define IDS_LX_PANE_WINDOW_POSITION 16051
#define IDS_LX_TASKS_BACK 16052
#define IDS_LX_TASKS_FORWARD 16053
#define IDS_LX_TASKS_OTHER_PANE 16054
