// DIRU_TOOLTIP_SETTINGS: how library tooltips look (filled by the looks and their style resources).
#pragma once
#include <windows.h>

struct DIRU_TOOLTIP_SETTINGS
{
    BOOL balloon = FALSE;
    BOOL drawIcon = TRUE;
    BOOL drawDescription = TRUE;
    int maxDescriptionWidth = 200;
    BOOL roundedCorners = FALSE;
    BOOL boldLabel = TRUE;
    COLORREF colorFill = (COLORREF)-1;
    COLORREF colorFillGradient = (COLORREF)-1;
    int gradientAngle = -1;
    COLORREF colorText = (COLORREF)-1;
    COLORREF colorBorder = (COLORREF)-1;
    BOOL drawSeparator = FALSE;
    int reserved[8] = {};
};
