// CPreviewDC: printer attributes, screen output with the printer's mapping scaled onto the screen.
#include "framework/Preview.h"

// Lets a view draw as if to the printer while the result lands scaled on the screen. Mapping calls
// change the attribute DC, then MirrorMappingMode rebuilds the output DC's mapping from it with
// the scale ratio and the top-left offset. Handles, ratio and offset can be set in any order,
// since each setter mirrors again and nothing is mirrored until both handles are there. Both
// handles are borrowed, so whoever attaches one must detach it before it goes away.
// AfxGetPrinterPageSize stands apart and supplies the page size that the preview's scale is based
// on.
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::~CPreviewDC()
{
    // Neither DC is owned: the printer DC belongs to the print information, the output DC to its painter.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::ReleaseAttribDC()
{
    m_hAttribDC = nullptr;
}

void CPreviewDC::ReleaseOutputDC()
{
    m_hDC = nullptr;
}

int CPreviewDC::SaveDC()
{
    return CDC::SaveDC();
}

BOOL CPreviewDC::RestoreDC(int nSavedDC)
{
    BOOL bResult = CDC::RestoreDC(nSavedDC);
    // The restored output mapping may belong to an older ratio or offset, so it is rebuilt from
    // the attribute DC.
    MirrorMappingMode();
    return bResult;
}

int CPreviewDC::SetMapMode(int nMapMode)
{
    int nOld = m_hAttribDC != nullptr ? ::SetMapMode(m_hAttribDC, nMapMode) : 0;
    MirrorMappingMode();
    return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    POINT old = {};
    if (m_hAttribDC != nullptr)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &old);
    MirrorMappingMode();
    return old;
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old = {};
    if (m_hAttribDC != nullptr)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE old = {};
    if (m_hAttribDC != nullptr)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE old = {};
    if (m_hAttribDC != nullptr)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE old = {};
    if (m_hAttribDC != nullptr)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return old;
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE old = {};
    if (m_hAttribDC != nullptr)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMappingMode();
    return old;
}

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    // A part that is zero or negative becomes 1, so MulDiv never divides by zero.
    m_nScaleNum = nNumerator > 0 ? nNumerator : 1;
    m_nScaleDen = nDenominator > 0 ? nDenominator : 1;
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CSize sizeTopLeft)
{
    m_sizeTopLeft = sizeTopLeft;
    MirrorMappingMode();
}

void CPreviewDC::MirrorMappingMode()
{
    // One handle in both roles is left alone, because scaling a DC from its own extents would
    // compound with each call.
    if (m_hDC == nullptr || m_hAttribDC == nullptr || m_hDC == m_hAttribDC)
        return;
    // With extents of 1 and a ratio of 408 to 5100, the output gets a window extent of 5100 and a
    // viewport extent of 408, so logical 600 lands 48 pixels from the origin.
    SIZE windowExt = {};
    SIZE viewportExt = {};
    POINT windowOrg = {};
    POINT viewportOrg = {};
    ::GetWindowExtEx(m_hAttribDC, &windowExt);
    ::GetViewportExtEx(m_hAttribDC, &viewportExt);
    ::GetWindowOrgEx(m_hAttribDC, &windowOrg);
    ::GetViewportOrgEx(m_hAttribDC, &viewportOrg);
    // The scale goes into the extents as a fraction, so nothing is rounded away.
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, windowExt.cx * m_nScaleDen, windowExt.cy * m_nScaleDen, nullptr);
    ::SetViewportExtEx(m_hDC, viewportExt.cx * m_nScaleNum, viewportExt.cy * m_nScaleNum, nullptr);
    ::SetWindowOrgEx(m_hDC, windowOrg.x, windowOrg.y, nullptr);
    ::SetViewportOrgEx(m_hDC, ::MulDiv(viewportOrg.x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx,
                       ::MulDiv(viewportOrg.y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy, nullptr);
}

void CPreviewDC::PrinterDPtoScreenDP(LPPOINT lpPoint) const
{
    // The top-left offset is not added: DrawPage uses this to scale the print offset from which it
    // then computes that top-left offset.
    lpPoint->x = ::MulDiv(lpPoint->x, m_nScaleNum, m_nScaleDen);
    lpPoint->y = ::MulDiv(lpPoint->y, m_nScaleNum, m_nScaleDen);
}

void CPreviewDC::ClipToPage()
{
    if (m_hDC == nullptr || m_hAttribDC == nullptr)
        return;
    // Ratio and offset must be set by now. At 408 to 5100 a printable area of 4800 by 6300 becomes
    // 384 by 504 pixels. RGN_AND can only narrow the painter's own clip region.
    POINT corner = {::GetDeviceCaps(m_hAttribDC, HORZRES), ::GetDeviceCaps(m_hAttribDC, VERTRES)};
    PrinterDPtoScreenDP(&corner);
    // Clip regions are in device units of the output, where the page starts at the top-left offset.
    HRGN hRgn =
        ::CreateRectRgn(m_sizeTopLeft.cx, m_sizeTopLeft.cy, m_sizeTopLeft.cx + corner.x, m_sizeTopLeft.cy + corner.y);
    ::ExtSelectClipRgn(m_hDC, hRgn, RGN_AND);
    ::DeleteObject(hRgn);
}

// The printer's physical page: the escape first, then the device caps, then the printable area.
CSize AfxGetPrinterPageSize(HDC hPrinter)
{
    POINT size = {};
    int nEscape = GETPHYSPAGESIZE;
    if (::Escape(hPrinter, QUERYESCSUPPORT, sizeof(nEscape), reinterpret_cast<LPCSTR>(&nEscape), nullptr) > 0 &&
        ::Escape(hPrinter, GETPHYSPAGESIZE, 0, nullptr, &size) > 0 && size.x > 0 && size.y > 0)
        return CSize(size.x, size.y);
    CSize physical(::GetDeviceCaps(hPrinter, PHYSICALWIDTH), ::GetDeviceCaps(hPrinter, PHYSICALHEIGHT));
    if (physical.cx > 0 && physical.cy > 0)
        return physical;
    // This last source is not checked, so a zero size can come out; PositionPages then lays out no
    // page.
    return CSize(::GetDeviceCaps(hPrinter, HORZRES), ::GetDeviceCaps(hPrinter, VERTRES));
}
