// CLxGridPage and LxGridPrintJob: the pages of a grid's print job and the layout it prints with.
#pragma once
#include "uilib/grid/GridCtrl.h"

#include <vector>

// One printed page: a band of rows and a band of columns.
class CLxGridPage : public CObject {
public:
    CLxGridPage() = default;
    CLxGridPage(const CLxGridPage& other) : CObject() { *this = other; }
    CLxGridPage& operator=(const CLxGridPage& other)
    {
        nFirstRow = other.nFirstRow;
        nPlainRows = other.nPlainRows;
        nGroupRows = other.nGroupRows;
        nRows = other.nRows;
        nOffset = other.nOffset;
        nWidth = other.nWidth;
        nFirstColumn = other.nFirstColumn;
        nLastColumn = other.nLastColumn;
        return *this;
    }

    int nFirstRow = 0;    // index in the current row list
    int nPlainRows = 0;   // visible rows that are not group rows
    int nGroupRows = 0;   // visible group rows
    int nRows = 0;        // list entries covered, hidden rows included
    int nOffset = 0;      // printer units of the columns' width that earlier pages of the band cover
    int nWidth = 0;       // printer units
    int nFirstColumn = 0; // positions among the visible columns
    int nLastColumn = 0;
};

// The rows and columns to print and the current page; the print information's user data points here.
struct LxGridPrintRange {
    int nFirstRow = 0;
    int nLastRow = 0;
    int nFirstColumn = 0;
    int nLastColumn = 0;
    int nPlainRowsBefore = 0;
    int nGroupRowsBefore = 0;
    int nCurPage = 1;
    int nPageFirstRow = 0;
    int nPagePlainRows = 0;
    int nPageGroupRows = 0;
    int nPageRows = 0;
    int nPageWidth = 0;
    int nPageFirstColumn = 0;
    int nPageLastColumn = 0;
    RECT rectClip = {};
    int nScaleX = 1;
    int nScaleY = 1;
};

struct LxGridPrintJob {
    int nGroupByBoxHeight = 0;
    int nPageHeaderHeight = 0;
    int nPageFooterHeight = 0;
    CRect rectHeader;
    CRect rectRowHeader;
    CRect rectSelectAll;
    CRect rectList;
    CLxGridCache rowCache; // rows made for printing in virtual mode
    int nHorzOffset = 0;
    CPrintInfo* pInfo = nullptr;
    LxGridPrintRange range;
    int nRowIndex = -1;
    std::vector<CLxGridPage> pages;
};
