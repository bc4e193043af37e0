// Resource identifiers of the Add wizard and of the list-loading dialog.
#pragma once

#define IDD_ADD_MBOX_TYPE 152
#define IDD_ADD_MBOX_FILE 153
#define IDD_ADD_MBOX_STATUS 154
#define IDD_ITEM_PROGRESS 157

// The mail-client radio buttons run from the first to the last id, one per client.
#define IDC_ADD_CLIENT_FIRST 1051
#define IDC_ADD_CLIENT_LAST 1070

#define IDC_ADD_BROWSE 1053
#define IDC_ADD_FOLDER 1054
#define IDC_ADD_FOLDER_MODE 1055
#define IDC_ADD_FILES_MODE 1056
#define IDC_ADD_REMOVE_FILE 1057
#define IDC_ADD_FILES 1058
#define IDC_ADD_REMOVE_ALL 1059

#define IDC_ITEM_COUNT 1050
#define IDC_ITEM_PROGRESS 1060
#define IDC_ITEM_PATH 1061
