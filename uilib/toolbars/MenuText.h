// Texts of menu items: reading one by position and finding its access key.
#pragma once
#include "framework/FrameworkCore.h"

// The text of the menu item at the position (at most 1,024 characters; empty when there is none).
CString LxMenuItemText(HMENU menu, int position);
// The upper-case form of a character key.
UINT LxUpperKey(UINT key);
// The upper-case access key of a text: the character after its first single "&"; 0 when there is none.
UINT LxAccessKeyOf(const CString& text);
