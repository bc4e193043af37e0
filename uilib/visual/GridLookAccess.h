// Access record through which the looks read a grid or report control of the grid area (see LookServices.h).
#pragma once
#include "framework/FrameworkCore.h"

class CLxGridCtrl;

// What a look reads of a grid. The defaults describe an unfocused grid in a dialog without own colours.
struct LxGridLook {
    BOOL focused = FALSE;
    BOOL inFrame = FALSE;                      // the parent is not a dialog: bar colours, else button colours
    BOOL greyed = FALSE;                       // row text in the face set's shadow colour
    COLORREF background = (COLORREF)-1;        // colour-set background
    COLORREF horzLine = (COLORREF)-1;          // colour-set horizontal grid lines
    COLORREF vertLine = (COLORREF)-1;          // colour-set vertical grid lines
    COLORREF sortedColumnColor = (COLORREF)-1; // stored from GetGridBackgroundColor
    BOOL colorTheme = FALSE;                   // the grid takes its colours from the look
    BOOL gridLines = TRUE;                     // the grid draws its grid lines
    BOOL fullHeightSeparators = FALSE;         // header flag 0x100: column separators run the full height
    BOOL layoutSuspended = FALSE;              // the grid keeps its layout (a derived grid's choice)
};

LxGridLook ReadGridLook(CLxGridCtrl* grid);
