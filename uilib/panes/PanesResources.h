// Resource ids of the panes area.
#pragma once

#define IDS_LX_TASKS_PANE 17019
