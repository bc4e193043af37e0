// Custom drawing of the program's trees: only the selected item is painted as selected, in the highlight
// colours while its tree has the keyboard focus and in a clearly visible inactive colour without it.
#pragma once
#include "framework/Controls.h"

#include <commctrl.h>

// The inactive selection's background: the highlight colour mixed into the window colour.
COLORREF TreeInactiveSelectionColor();
// Answers a tree's NM_CUSTOMDRAW: asks for each item, and sets the item's colours.
LRESULT PaintTreeSelection(const CTreeCtrl& tree, NMTVCUSTOMDRAW* draw);
