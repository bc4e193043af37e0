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

// The commands of the server's in-place menu: "&Edit" (edit group), "&Object" (object group) and "&Help" (help
// group), one item each.
#define OLESTANDIN_CMD_EDIT 0x8201
#define OLESTANDIN_CMD_OBJECT 0x8202
#define OLESTANDIN_CMD_HELP 0x8203

// A menu bar of popups with one command each, as the server's and a test container's menus hold them; the
// caller owns the menu.
struct OleStandinPopup {
    const wchar_t* title;
    const wchar_t* item;
    UINT command;
};
inline HMENU OleStandinCreateMenu(const OleStandinPopup* popups, int count)
{
    HMENU menu = ::CreateMenu();
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::CreatePopupMenu();
        ::AppendMenuW(popup, MF_STRING, popups[i].command, popups[i].item);
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), popups[i].title);
    }
    return menu;
}

// Exported by the server: documents alive in it, and the last command of its menu that reached its frame
// (0: none yet).
typedef LONG(WINAPI* OleStandinObjectCountProc)();
typedef UINT(WINAPI* OleStandinLastCommandProc)();
