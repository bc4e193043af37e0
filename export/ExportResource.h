// Resource identifiers of the export engine's dialogs.
#pragma once

#define IDD_NEW_PROFILE_NAME 149
#define IDC_NEW_PROFILE_NAME 1035
