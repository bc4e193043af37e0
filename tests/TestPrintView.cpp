/*
 * Prints pages that each carry a recognisable mark and finds that mark again in a rendered
 * surface. The DC setup stretches a 1000 by 1000 logical page over the device, the page drawing
 * puts a black block at a height set by the page number, and the lookup probes those same heights
 * through its own page-to-rectangle mapping. Block geometry and probe points therefore have to
 * change together. A separate helper packs three printer names into one global block.
 */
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
    // The mode has to come first: in MM_TEXT, GDI ignores the extents set below.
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
    // In a page 500 pixels wide at left 20, x 200 lands at 20 + 100 = 120.
    return CPoint(page.left + ::MulDiv(page.Width(), x, 1000), page.top + ::MulDiv(page.Height(), y, 1000));
}

int CTestPrintView::DrawnPage(const TestSurface& surface, const CRect& page)
{
    // A first match stores its page number; a second one turns the result into -1, and it stays -1
    // from then on.
    int found = 0;
    for (int n = 1; n <= 8; n++) {
        // Page 3 is probed at (200, 350), the middle of its block. The point at x 600 must be
        // white, so an all-black area does not count as a page.
        const CPoint inside = PagePoint(page, 200, 100 * n + 50);
        const CPoint beside = PagePoint(page, 600, 100 * n + 50);
        if (surface.Color(inside.x, inside.y) == RGB(0, 0, 0) &&
            surface.Color(beside.x, beside.y) == RGB(255, 255, 255))
            found = found == 0 ? n : -1;
    }
    return found;
}

HGLOBAL MakeDevNames(const wchar_t* driver, const wchar_t* device, const wchar_t* output)
{
    const size_t d = wcslen(driver) + 1, n = wcslen(device) + 1, o = wcslen(output) + 1;
    HGLOBAL handle = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8 + sizeof(wchar_t) * (d + n + o));
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(handle));
    auto* text = reinterpret_cast<wchar_t*>(names);
    // Offsets count characters, not bytes, from the start of the block: the 8-byte header takes
    // four of them. With the driver "ab", d is 3 and the device name starts at 7.
    names->wDriverOffset = 4;
    names->wDeviceOffset = static_cast<WORD>(4 + d);
    names->wOutputOffset = static_cast<WORD>(4 + d + n);
    wcscpy_s(text + names->wDriverOffset, d, driver);
    wcscpy_s(text + names->wDeviceOffset, n, device);
    wcscpy_s(text + names->wOutputOffset, o, output);
    ::GlobalUnlock(handle);
    return handle;
}
