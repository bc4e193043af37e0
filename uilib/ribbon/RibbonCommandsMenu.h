// CLxCommandsMenu: the popup menu that shows the results of a command search typed into a ribbon edit.
#pragma once
#include "uilib/toolbars/PopupMenu.h"

// While it is open, a searching edit leaves Enter to it and closes it when the edit loses the focus.
class CLxCommandsMenu : public CLxPopupMenu {
    DECLARE_DYNAMIC(CLxCommandsMenu)
};
