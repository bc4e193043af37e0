// Resource ids of the form view and taskbar preview tests.
#pragma once

#define IDD_FORMTEST 2750
#define IDC_FORMTEST_LIST 2751
