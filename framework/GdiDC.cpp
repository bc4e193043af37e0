// CDC and the paint, client and window DCs.
#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/Wnd.h"

// Wraps a GDI device context in an object that carries two handles, m_hDC for drawing and
// m_hAttribDC for queries such as text extents and mapping state. Attach sets both to the same DC
// and registers the object in a handle map; Detach undoes both steps and hands the raw handle
// back. State setters apply a change to both DCs when they differ, once when they are equal, and
// report the attribute DC's previous value if there is one. The window-bound classes acquire their
// DC in the constructor and must detach it in their own destructor, before the base destructor
// could delete it.
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

CObject* CreateTempDC(HANDLE h)
{
    CDC* pDC = new CDC;
    pDC->m_hDC = pDC->m_hAttribDC = static_cast<HDC>(h);
    return pDC;
}

// Nulling both handles makes a later ~CDC skip DeleteDC, so destroying a temporary wrapper does
// not destroy a DC that it only borrowed.
void ClearTempDC(CObject* pObject)
{
    CDC* pDC = static_cast<CDC*>(pObject);
    pDC->m_hDC = pDC->m_hAttribDC = nullptr;
}

CHandleMap& DCMap()
{
    // The map is allocated on first use and static destruction does not delete it, so a CDC with
    // static lifetime can still unregister itself while the program exits.
    static CHandleMap* pMap = new CHandleMap(CreateTempDC, ClearTempDC);
    return *pMap;
}

} // namespace

// DeleteDC is right only for created DCs. Derived classes whose DC comes from BeginPaint, GetDC or
// GetWindowDC clear m_hDC in their own destructors, which run first, so this test then fails and
// nothing is deleted.
CDC::~CDC()
{
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return static_cast<CDC*>(DCMap().FromHandle(hDC));
}

void PASCAL CDC::DeleteTempMap()
{
    DCMap().DeleteTemp();
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

// Takes over hDC for both roles. A null handle is refused before anything changes, so a failed
// create call passed straight in returns FALSE and leaves the current DC in place.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    // A different DC already held is deleted first, which also drops its map entry. Attaching the
    // handle already held skips this, since deleting it would destroy the very DC being attached.
    if (m_hDC != nullptr && m_hDC != hDC)
        DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    DCMap().SetPermanent(m_hDC, this);
    return TRUE;
}

// Gives up ownership without deleting: the caller must release the returned handle in the way it
// was obtained. Returns null when no DC was held.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    // The map entry has to go while the handle value is still known, because the two release calls
    // below clear both members.
    if (hDC != nullptr)
        DCMap().RemoveHandle(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

// These four change one handle each and touch neither the map nor the DC itself. Giving the two
// members different handles is what makes the setters below call GDI twice.
void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void CDC::ReleaseOutputDC() { m_hDC = nullptr; }

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null source asks GDI for a memory DC compatible with the screen.
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detach runs before DeleteDC is entered, so the members are already null and the destructor
    // cannot delete the same handle again.
    return ::DeleteDC(Detach());
}

// With one shared handle this saves once and returns that level. With two, the levels can differ,
// say 3 on the attribute DC and 1 on the output DC, so no single positive number fits both; -1
// means the most recent save on either.
int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != nullptr)
        nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1; // the output DC's level differs: restore with -1
    return nRetVal;
}

// Takes the value returned by SaveDC. With two DCs the output DC is restored first, and the
// attribute DC is restored only if that succeeded.
BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != nullptr)
        bRetVal = (bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC));
    return bRetVal;
}

BOOL CDC::ResetDC(const DEVMODE* lpDevMode)
{
    // On success GDI returns the same handle it was given, so the members and the map entry stay
    // valid and only the null test matters.
    return ::ResetDC(m_hAttribDC, lpDevMode) != nullptr;
}

CPoint CDC::GetBrushOrg() const
{
    POINT point{};
    ::GetBrushOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT point{};
    ::SetBrushOrgEx(m_hDC, x, y, &point);
    return point;
}

// ---- selection ----

CGdiObject* CDC::SelectGdiObject(HGDIOBJ hObject)
{
    // With equal handles the first test fails and the object is selected once. A second selection
    // into the same DC would return hObject itself as the old object and lose the real one. With
    // two handles, the attribute DC's old object wins.
    HGDIOBJ hOldObj = nullptr;
    if (m_hDC != m_hAttribDC)
        hOldObj = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != nullptr)
        hOldObj = ::SelectObject(m_hAttribDC, hObject);
    return CGdiObject::FromHandle(hOldObj);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return SelectGdiObject(::GetStockObject(nIndex));
}

// The downcasts in these overloads rely on GDI replacing an object with one of the same kind:
// selecting a pen returns the previous pen. Keep the result and select it back before the new
// object is destroyed.
CPen* CDC::SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectGdiObject(pPen->GetSafeHandle())); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(SelectGdiObject(pBrush->GetSafeHandle())); }
CFont* CDC::SelectObject(CFont* pFont) { return static_cast<CFont*>(SelectGdiObject(pFont->GetSafeHandle())); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return static_cast<CBitmap*>(SelectGdiObject(pBitmap->GetSafeHandle()));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return SelectGdiObject(pObject->GetSafeHandle()); }

int CDC::SelectObject(CRgn* pRgn)
{
    // For a region, SelectObject returns a complexity code such as SIMPLEREGION instead of an old
    // handle, hence the cast through INT_PTR to int and no wrapper lookup. GDI_ERROR remains when
    // there is no DC to select into.
    int nRetVal = GDI_ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn->GetSafeHandle())));
    if (m_hAttribDC != nullptr)
        nRetVal = static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hAttribDC, pRgn->GetSafeHandle())));
    return nRetVal;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ hOldObj = nullptr;
    if (m_hDC != m_hAttribDC)
        hOldObj = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != nullptr)
        hOldObj = ::SelectObject(m_hAttribDC, hObject);
    return hOldObj;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    // Unlike the other selections, the palette goes to the output DC alone, so pPalette must be
    // valid and the attribute DC keeps its own palette.
    return CPalette::FromHandle(::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->GetSafeHandle()), bForceBackground));
}

// The current-object getters read the output DC, while SelectObject reports the attribute DC's old
// object; the two can disagree when the handles differ.
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}
CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

// ---- attributes set on both DCs ----

#define LX_SET_BOTH(call)            \
    HDC hDC = m_hDC;                 \
    decltype(call) result{};         \
    if (m_hDC != m_hAttribDC)        \
        result = call;               \
    if (m_hAttribDC != nullptr) {    \
        hDC = m_hAttribDC;           \
        result = call;               \
    }                                \
    return result

// The macro pastes its argument as text, so hDC in each call names the macro's local variable.
// That variable is switched to the attribute DC before the second call. decltype does not evaluate
// the call, so it adds no extra GDI call, and with both handles null the result stays zero.
COLORREF CDC::SetBkColor(COLORREF crColor) { LX_SET_BOTH(::SetBkColor(hDC, crColor)); }
int CDC::SetBkMode(int nBkMode) { LX_SET_BOTH(::SetBkMode(hDC, nBkMode)); }
int CDC::SetPolyFillMode(int nPolyFillMode) { LX_SET_BOTH(::SetPolyFillMode(hDC, nPolyFillMode)); }
int CDC::SetROP2(int nDrawMode) { LX_SET_BOTH(::SetROP2(hDC, nDrawMode)); }
int CDC::SetStretchBltMode(int nStretchMode) { LX_SET_BOTH(::SetStretchBltMode(hDC, nStretchMode)); }
COLORREF CDC::SetTextColor(COLORREF crColor) { LX_SET_BOTH(::SetTextColor(hDC, crColor)); }
int CDC::SetGraphicsMode(int iMode) { LX_SET_BOTH(::SetGraphicsMode(hDC, iMode)); }
BOOL CDC::SetWorldTransform(const XFORM* pXform) { LX_SET_BOTH(::SetWorldTransform(hDC, pXform)); }
DWORD CDC::SetLayout(DWORD dwLayout) { LX_SET_BOTH(::SetLayout(hDC, dwLayout)); }
int CDC::SetMapMode(int nMapMode) { LX_SET_BOTH(::SetMapMode(hDC, nMapMode)); }
UINT CDC::SetTextAlign(UINT nFlags) { LX_SET_BOTH(::SetTextAlign(hDC, nFlags)); }
int CDC::SetTextJustification(int nBreakExtra, int nBreakCount)
{
    LX_SET_BOTH(::SetTextJustification(hDC, nBreakExtra, nBreakCount));
}
int CDC::SetTextCharacterExtra(int nCharExtra) { LX_SET_BOTH(::SetTextCharacterExtra(hDC, nCharExtra)); }

#undef LX_SET_BOTH

// Runs a point- or size-returning setter on both DCs; the attribute DC's previous value is returned.
#define LX_SET_BOTH_EX(type, fn, a, b)       \
    type value{};                            \
    if (m_hDC != m_hAttribDC)                \
        ::fn(m_hDC, a, b, &value);           \
    if (m_hAttribDC != nullptr)              \
        ::fn(m_hAttribDC, a, b, &value);     \
    return value

// The previous value is written into one local by both calls, so the attribute DC's answer
// overwrites the output DC's. With no DC at all the result is (0, 0).
CPoint CDC::SetViewportOrg(int x, int y) { LX_SET_BOTH_EX(POINT, SetViewportOrgEx, x, y); }
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) { LX_SET_BOTH_EX(POINT, OffsetViewportOrgEx, nWidth, nHeight); }
CSize CDC::SetViewportExt(int cx, int cy) { LX_SET_BOTH_EX(SIZE, SetViewportExtEx, cx, cy); }
CPoint CDC::SetWindowOrg(int x, int y) { LX_SET_BOTH_EX(POINT, SetWindowOrgEx, x, y); }
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) { LX_SET_BOTH_EX(POINT, OffsetWindowOrgEx, nWidth, nHeight); }
CSize CDC::SetWindowExt(int cx, int cy) { LX_SET_BOTH_EX(SIZE, SetWindowExtEx, cx, cy); }

#undef LX_SET_BOTH_EX

// Each DC scales its own current extent by the fraction: an x extent of 100 with xNum 3 and xDenom
// 2 becomes 150. The return value is the extent before scaling. Neither denominator may be zero.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size{};
    if (m_hDC != m_hAttribDC)
        ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != nullptr)
        ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size{};
    if (m_hDC != m_hAttribDC)
        ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
    if (m_hAttribDC != nullptr)
        ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    return size;
}

// This and the three getters after it read the attribute DC, the same DC whose old value the
// matching setters return. Zero initialisation gives (0, 0) if the call fails.
CPoint CDC::GetViewportOrg() const
{
    POINT point{};
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

CSize CDC::GetViewportExt() const
{
    SIZE size{};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point{};
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

CSize CDC::GetWindowExt() const
{
    SIZE size{};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

// Sizes convert as vectors: the difference of two converted points.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    // Subtracting the converted origin cancels any viewport or window offset. In MM_TEXT with the
    // viewport origin at (10, 10), device points (0, 0) and (30, 20) become (-10, -10) and (20,
    // 10), and the size stays 30 by 20.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hAttribDC, pts, 2);
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hAttribDC, pts, 2);
    lpSize->cx = pts[1].x - pts[0].x;
    // No absolute value is taken, so a mapping mode whose y axis points up turns a positive height
    // into a negative one.
    lpSize->cy = pts[1].y - pts[0].y;
}

// ---- clipping ----

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null region pointer becomes a null HRGN, which tells GDI to remove the clip region
    // altogether.
    HRGN hRgn = pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr;
    // ERROR is the result if there is no DC to clip; otherwise the last call's region complexity
    // replaces it.
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SelectClipRgn(m_hDC, hRgn);
    if (m_hAttribDC != nullptr)
        nRetVal = ::SelectClipRgn(m_hAttribDC, hRgn);
    return nRetVal;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // A null region is valid here only with RGN_COPY, where it resets clipping; the other modes
    // need a real region.
    HRGN hRgn = pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr;
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExtSelectClipRgn(m_hDC, hRgn, nMode);
    if (m_hAttribDC != nullptr)
        nRetVal = ::ExtSelectClipRgn(m_hAttribDC, hRgn, nMode);
    return nRetVal;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != nullptr)
        nRetVal = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeUpdateRgn(CWnd* pWnd)
{
    return ::ExcludeUpdateRgn(m_hDC, pWnd->GetSafeHwnd());
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != nullptr)
        nRetVal = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC != nullptr)
        nRetVal = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRetVal;
}

// ---- lines and shapes ----

CPoint CDC::GetCurrentPosition() const
{
    POINT point{};
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT point{};
    if (m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &point);
    if (m_hAttribDC != nullptr)
        ::MoveToEx(m_hAttribDC, x, y, &point);
    return point;
}

// Drawing happens on the output DC only. A separate attribute DC has its position moved to the
// line's end without drawing, so GetCurrentPosition, which reads that DC, keeps step with the pen.
BOOL CDC::LineTo(int x, int y)
{
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ::Arc(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x,
                 ptEnd.y);
}

BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
    return ::AngleArc(m_hDC, x, y, nRadius, fStartAngle, fSweepAngle);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    // The region and brush are dereferenced for their handle conversions, so neither pointer may
    // be null; the same holds for the region in the next three methods.
    return ::FillRgn(m_hDC, *pRgn, *pBrush);
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, *pRgn); }
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, *pRgn); }

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    // Each DrawState overload adds the DST_ type that matches its argument, so callers pass only
    // state flags such as DSS_DISABLED in nFlags.
    return ::DrawState(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                       nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, static_cast<HBITMAP>(pBitmap->GetSafeHandle()), nFlags,
                     static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawState(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                       nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, hIcon, nFlags, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    HBRUSH hBrush)
{
    // A length of 0 makes GDI take the text as null-terminated and count it itself. DST_PREFIXTEXT
    // treats an ampersand as the mark of an underlined mnemonic, while DST_TEXT draws it
    // literally.
    return ::DrawState(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), static_cast<WPARAM>(nTextLen),
                       pt.x, pt.y, size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    CBrush* pBrush)
{
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags, HBRUSH hBrush)
{
    // With DST_COMPLEX the image is drawn by lpDrawProc, which receives lData unchanged.
    return ::DrawState(m_hDC, hBrush, lpDrawProc, lData, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_COMPLEX);
}

// Moves a drag frame by inverting pixels, so the next call must be given this call's rectangle,
// size and brush as the "last" values to erase exactly what was drawn. A null lpRectLast means
// there is no earlier frame to remove.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    // The frame is the rectangle minus its inner part; XOR-ing the old frame erases it.
    static const WORD patternBits[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap halftone;
    CBrush halftoneBrush;
    if (pBrush == nullptr) {
        halftone.CreateBitmap(8, 8, 1, 1, patternBits);
        halftoneBrush.CreatePatternBrush(&halftone);
        pBrush = &halftoneBrush;
    }
    // This must follow the default above: when both brushes are null, both pointers then refer to
    // the same halftone brush and the combined update further down is used.
    if (pBrushLast == nullptr)
        pBrushLast = pBrush;

    CRgn rgnNew, rgnOutside, rgnInside;
    rgnOutside.CreateRectRgnIndirect(lpRect);
    CRect rect(lpRect);
    rect.InflateRect(-size.cx, -size.cy);
    // Intersecting keeps the inner part within the outer one. For a 100 by 50 rectangle at the
    // origin and size 2 by 2, the inner part is (2, 2, 98, 48), leaving a ring 2 wide. If the size
    // exceeds half the rectangle, the inner part turns empty and the whole rectangle is the frame.
    rect.IntersectRect(rect, lpRect);
    rgnInside.CreateRectRgnIndirect(rect);
    // CombineRgn needs a destination region that already exists, so an empty one is created first.
    rgnNew.CreateRectRgn(0, 0, 0, 0);
    rgnNew.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);

    CRgn rgnLast, rgnUpdate;
    if (lpRectLast != nullptr) {
        rgnLast.CreateRectRgn(0, 0, 0, 0);
        rgnOutside.SetRectRgn(lpRectLast);
        rect = *lpRectLast;
        rect.InflateRect(-sizeLast.cx, -sizeLast.cy);
        rect.IntersectRect(rect, lpRectLast);
        rgnInside.SetRectRgn(rect);
        rgnLast.CombineRgn(&rgnOutside, &rgnInside, RGN_XOR);
        if (pBrush->m_hObject == pBrushLast->m_hObject) {
            rgnUpdate.CreateRectRgn(0, 0, 0, 0);
            // With one brush, pixels in both frames would be inverted twice and end up unchanged.
            // XOR of the two regions leaves them out, so a single PatBlt erases the old frame and
            // draws the new one without flicker in the overlap.
            rgnUpdate.CombineRgn(&rgnLast, &rgnNew, RGN_XOR);
        }
    }

    CRect clip;
    // Different brushes do not cancel in the overlap, so the old frame is first inverted with its
    // own brush, and the new one is drawn separately below.
    if (pBrush->m_hObject != pBrushLast->m_hObject && lpRectLast != nullptr) {
        SelectClipRgn(&rgnLast);
        GetClipBox(&clip);
        CBrush* pOld = SelectObject(pBrushLast);
        PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATINVERT);
        SelectObject(pOld);
    }
    // rgnUpdate has a handle only when an earlier frame exists and the brushes match; in the other
    // cases the new frame is drawn on its own.
    SelectClipRgn(rgnUpdate.m_hObject != nullptr ? &rgnUpdate : &rgnNew);
    GetClipBox(&clip);
    CBrush* pOld = SelectObject(pBrush);
    // PatBlt covers the whole clip box, and the selected clip region limits the inversion to the
    // frame itself.
    PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATINVERT);
    // The old brush goes back before the function ends, because the local halftone brush must not
    // still be selected when it is destroyed.
    SelectObject(pOld);
    SelectClipRgn(nullptr);
}

// ---- bitmaps ----

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source DC is allowed for raster operations that read no source, such as PATCOPY or
    // BLACKNESS.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    // There is no null check on the source here or in AlphaBlend, since both operations always
    // read source pixels.
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                            nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
                        blend);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                  int xMask, int yMask, DWORD dwRop)
{
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, maskBitmap, xMask, yMask, dwRop);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

// ---- text ----

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin)
{
    LONG lResult = ::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    // GDI packs the size into one value with the width in the low word and the height in the high
    // word: 0x00100064 means 100 wide and 16 high.
    return CSize(LOWORD(lResult), HIWORD(lResult));
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // DT_MODIFYSTRING would write into the caller's text: DrawText works on a copy then.
    if ((nFormat & DT_MODIFYSTRING) != 0) {
        // A negative count means the text is null-terminated, so its length is measured before
        // copying.
        CString copy(lpszString, nCount < 0 ? lstrlen(lpszString) : nCount);
        int nLength = copy.GetLength();
        // With DT_MODIFYSTRING, GDI may append up to four characters, for instance for an
        // ellipsis, so the buffer gets that much room beyond the text.
        LPTSTR pBuffer = copy.GetBuffer(nLength + 4);
        int nResult = ::DrawText(m_hDC, pBuffer, nLength, lpRect, nFormat);
        // ReleaseBuffer must follow the GetBuffer call before the string is used again, as it sets
        // the length anew from the terminator.
        copy.ReleaseBuffer();
        return nResult;
    }
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    return ::DrawTextEx(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}

int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    CString copy(str);
    int nLength = copy.GetLength();
    LPTSTR pBuffer = copy.GetBuffer(nLength + 4);
    // The modify flag is masked out because the caller's string is const and could not receive the
    // changed text; any ellipsis is still drawn.
    int nResult = ::DrawTextEx(m_hDC, pBuffer, nLength, lpRect, nFormat & ~DT_MODIFYSTRING, lpDTParams);
    copy.ReleaseBuffer();
    return nResult;
}

// Measures with the font and mapping of the attribute DC. GetOutputTextExtent makes the same call
// on the output DC, and the results can differ when the two handles do.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size{};
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size{};
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
{
    DWORD dw = ::GetTabbedTextExtent(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(dw), HIWORD(dw));
}

BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount, int x,
                     int y, int nWidth, int nHeight)
{
    return ::GrayString(m_hDC, static_cast<HBRUSH>(pBrush->GetSafeHandle()), lpfnOutput, lpData, nCount, x, y, nWidth,
                        nHeight);
}

int CDC::GetTextFace(CString& rString) const
{
    // LF_FACESIZE counts the terminator too, so the buffer holds the longest face name that fits a
    // LOGFONT.
    int nResult = ::GetTextFace(m_hAttribDC, LF_FACESIZE, rString.GetBuffer(LF_FACESIZE));
    rString.ReleaseBuffer();
    return nResult;
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO di{};
    // GDI uses cbSize to recognise the structure, so it must be set; the zeroed remainder means no
    // output file and no data type.
    di.cbSize = sizeof(di);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

// ---- colour helpers ----

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque ExtTextOut with no characters fills the rectangle with the background colour,
    // which avoids creating a brush. The colour is changed on the output DC only and put back at
    // once.
    COLORREF clrOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, clrOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Right and bottom are exclusive: x 10 with cx 5 gives right 15 and fills columns 10 to 14.
    RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The edges share no pixel between the two colours. For a 10 by 6 box at the origin, the top
    // edge covers columns 0 to 8 and the left edge rows 0 to 4; column 9 and row 5 are left whole
    // for clrBottomRight, including the top-right and bottom-left corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// ---- window DCs ----

CPaintDC::CPaintDC(CWnd* pWnd)
{
    // The window handle is stored because EndPaint in the destructor needs the same window and the
    // same m_ps that BeginPaint filled.
    m_hWnd = pWnd->GetSafeHwnd();
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // EndPaint releases the DC, so Detach only clears the members and the map entry; otherwise
    // ~CDC would call DeleteDC on it. If BeginPaint failed, m_hDC is null and both steps are
    // skipped.
    if (m_hDC != nullptr) {
        ::EndPaint(m_hWnd, &m_ps);
        Detach();
    }
}

CClientDC::CClientDC(CWnd* pWnd)
{
    m_hWnd = pWnd->GetSafeHwnd();
    // A null window handle makes GetDC return a DC for the whole screen, and ReleaseDC accepts the
    // same null handle later.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd)
{
    m_hWnd = pWnd->GetSafeHwnd();
    // GetWindowDC covers the whole window including caption, borders and scroll bars, with its
    // origin at the window's top-left corner instead of the client area's.
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    // Detach supplies the handle and clears m_hDC in one step, so the DC is released once here and
    // ~CDC finds nothing to delete.
    if (m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}
