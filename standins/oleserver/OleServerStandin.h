// The in-place test server's class and what a container can check of it (shared with its tests).
#pragma once
#include <windows.h>

// The embedded document's class, registered only in the build tree's own Wine prefix.
#define OLESTANDIN_CLSID_TEXT L"{C7A4B339-75BD-484B-8326-BE045A7F8B55}"
#define OLESTANDIN_PROGID L"Qlx.InPlaceStandin"
// The window class of the server's view and the id and button count of its toolbar.
#define OLESTANDIN_VIEW_CLASS L"QlxInPlaceStandinView"
#define OLESTANDIN_TOOLBAR_ID 0xE800
#define OLESTANDIN_TOOLBAR_BUTTONS 3
// The view's colour, filling the item rectangle.
#define OLESTANDIN_VIEW_COLOR RGB(40, 120, 200)

// Exported by the server: documents alive in it.
typedef LONG(WINAPI* OleStandinObjectCountProc)();
