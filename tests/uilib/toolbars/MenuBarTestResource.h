// Resource ids of the menu bar and popup menu tests.
#pragma once

#define IDR_MENUBAR_TEST 2300
#define IDR_MENU_CONTEXT 2301

#define ID_MB_NEW 34300
#define ID_MB_OPEN 34301
#define ID_MB_FIRST 34302
#define ID_MB_SECOND 34303
#define ID_MB_EXIT 34304
#define ID_MB_UNDO 34305
#define ID_MB_CHECKED 34306
#define ID_MB_DISABLED 34307
#define ID_MB_RADIO 34308
#define ID_MB_HELP 34309
#define ID_MB_CUT 34310
#define ID_MB_COPY 34311
#define ID_MB_LONG_FIRST 34320
