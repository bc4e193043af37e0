// Records through which the looks read progress bars and edits, and the calendar colour set.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Colours of a calendar or date-time control; the callers set every entry to -1 before asking.
struct DIRU_CALENDAR_THEME_COLORS
{
    COLORREF face = (COLORREF)-1;
    COLORREF text = (COLORREF)-1;
    COLORREF captionFace = (COLORREF)-1;
    COLORREF captionText = (COLORREF)-1;
    COLORREF todayMarker = (COLORREF)-1;
    COLORREF selectedFace = (COLORREF)-1;
    COLORREF selectedText = (COLORREF)-1;
    COLORREF otherMonthFace = (COLORREF)-1;
    COLORREF otherMonthText = (COLORREF)-1;
};

// What the looks read of a progress bar.
struct LxProgressLook
{
    COLORREF barColor = (COLORREF)-1; // own bar colour
    BOOL visualManagerStyle = FALSE;
    BOOL onGlass = FALSE;
};
