// Resource identifiers of the program.
#pragma once

#define IDD_ADD_MBOX_PROGRESS 155
#define IDD_ADD_FILE_ERROR 156

#define IDC_SCAN_PROGRESS 1060
#define IDC_SCAN_STATUS 1061
