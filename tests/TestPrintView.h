// A document view whose printed pages the tests know, printed to a stand-in printer (Wine has none here).
#pragma once
#include "framework/Pch.h"
#include "framework/View.h"

// Page n holds one black block in a 1000 x 1000 logical page: x 100 to 300, y 100 n to 100 n + 100.
// A display information context stands in for the printer.
class CTestPrintView : public CView {
public:
    UINT m_nPageCount = 5;
    int m_nBeginCalls = 0;
    int m_nEndCalls = 0;

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_nBeginCalls; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEndCalls; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // Where a point of the logical page lands in a page's screen rectangle.
    static CPoint PagePoint(const CRect& page, int x, int y);
    // Which page's block the surface shows inside a page rectangle: its number, 0 for none, -1 for several.
    static int DrawnPage(const class TestSurface& surface, const CRect& page);
};

// A made-up printer's DEVNAMES (driver, device and output names after the header), in a movable global block.
HGLOBAL MakeDevNames(const wchar_t* driver, const wchar_t* device, const wchar_t* output);
