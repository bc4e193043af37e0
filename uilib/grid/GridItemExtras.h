// The settings of a grid cell that most cells never set, kept in one block made on first use.
#pragma once
#include "uilib/grid/GridItem.h"

struct CLxGridItem::Extras
{
    CString editMask;
    CString editTemplate;
    CString validChars;
    CStringList options{10};
    CList<DWORD, DWORD> optionData{10};
    int minListWidth = 50;
    int listHeight = 400;
    CWnd* inPlaceEdit = nullptr;
    CWnd* inPlaceCombo = nullptr;
    CWnd* inPlaceSpin = nullptr;
    CRect buttonRect;
    BOOL buttonPressed = FALSE;
    int spinMin = 0;
    int spinMax = 0;
    COLORREF background = (COLORREF)-1;
    COLORREF text = (COLORREF)-1;
    CLxMergedCells* merged = nullptr;
    int dataBar = -1;
    int colorScale = -1;
    int iconSet = -1;
};
