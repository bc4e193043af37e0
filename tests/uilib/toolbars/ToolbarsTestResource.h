// Resource ids of the toolbar tests.
#pragma once

// Numeric ids by which the toolbar tests and their resources refer to the same bars, images and
// commands, so both sides must use the same values.
#define IDR_MAINFRAME 128
#define IDR_MENUIMAGES 136
#define IDB_MAIN_HOT 139
#define IDB_MAIN_COLD 140
#define IDR_PNGBAR 150
#define IDR_SHORTBAR 160
#define IDR_GNUSHORTBAR 161
#define IDR_EMPTYBAR 162
#define IDR_TOOLS 170
#define ID_TOOL_ONE 33101
#define ID_TOOL_TWO 33102

#define ID_MAILBOX_ADD 32771
#define ID_MAILBOX_EXPORT 32772
#define ID_APP_ABOUT 0xE140
#define ID_HELP 0xE146
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_SAVE 0xE103
#define ID_PNG_ONE 33001
#define ID_PNG_TWO 33002
