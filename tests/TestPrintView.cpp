#include "tests/TestPrintView.h"
#include "tests/TestSurface.h"

BOOL CTestPrintView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->m_pd.hDC = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    pInfo->SetMaxPage(m_nPageCount);
    return pInfo->m_pd.hDC != nullptr;
}

void CTestPrintView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(1000, 1000);
    pDC->SetViewportExt(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
}

void CTestPrintView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const int top = 100 * static_cast<int>(pInfo->m_nCurPage);
    pDC->FillSolidRect(CRect(100, top, 300, top + 100), RGB(0, 0, 0));
}

CPoint CTestPrintView::PagePoint(const CRect& page, int x, int y)
{
    return CPoint(page.left + ::MulDiv(page.Width(), x, 1000), page.top + ::MulDiv(page.Height(), y, 1000));
}

int CTestPrintView::DrawnPage(const TestSurface& surface, const CRect& page)
{
    int found = 0;
    for (int n = 1; n <= 8; n++) {
        const CPoint inside = PagePoint(page, 200, 100 * n + 50);
        const CPoint beside = PagePoint(page, 600, 100 * n + 50);
        if (surface.Color(inside.x, inside.y) == RGB(0, 0, 0) &&
            surface.Color(beside.x, beside.y) == RGB(255, 255, 255))
            found = found == 0 ? n : -1;
    }
    return found;
}
