// Resource ids of the panes area.
#pragma once

#define IDS_LX_TASKS_PANE 17019

// Tasks pane navigation: command and string ids, the images (back, forward, home, close).
#define IDS_LX_TASKS_PANE_BACK 17020
#define IDS_LX_TASKS_PANE_FORWARD 17021
#define IDS_LX_TASKS_PANE_HOME 17022
#define IDS_LX_TASKS_PANE_CLOSE 17023
#define IDS_LX_TASKS_PANE_PAGES 17024
#define IDB_LX_TASKS_PANE_NAVIGATION 17019
#define IDB_LX_TASKS_PANE_NAVIGATION_HC 17052
