// GDI object wrappers and their handle map.
#include "framework/Gdi.h"
#include "framework/HandleMap.h"
#include "framework/ScreenDC.h"
#include "framework/Wnd.h"

// Binds the Win32 GDI object calls to wrappers that own one handle each. A creating or loading
// method gets a raw handle from GDI and passes it to CGdiObject::Attach, so ownership and the
// handle map are dealt with in one place and the caller receives Attach's result. GdiMap leads
// from a handle back to its wrapper, with NewTempGdiObject supplying one of a fitting class when a
// temporary is needed. Destruction runs the other way: DeleteObject detaches the handle from the
// wrapper, then has GDI destroy it.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

// Kept out of line and out of inter-procedural analysis so that a null 'this' is not assumed away.
__attribute__((noipa, noinline)) bool AfxIsNullObject(const void* p)
{
    // The pointer arrives as a plain const void*, for which null is a legal value, so the
    // comparison really is made; written against 'this' inside a member it could be folded to
    // false.
    return p == nullptr;
}

namespace {

// A temporary wrapper of the class that matches the object's kind.
CGdiObject* NewTempGdiObject(HANDLE h)
{
    // The class must fit because the typed FromHandle functions static_cast the result. CreatePen
    // and ExtCreatePen yield different object types that share CPen. The new wrapper still has a
    // null m_hObject when it is returned.
    switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    case OBJ_PAL: return new CPalette;
    // GetObjectType returns 0 for a handle it does not recognise, which ends up here as a plain
    // CGdiObject.
    default: return new CGdiObject;
    }
}

using GdiMap = CTypedHandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject, &NewTempGdiObject>;

} // namespace

// ---- CGdiObject ----

CGdiObject::~CGdiObject()
{
    // Serves the derived classes as well, as none of them declares a destructor. After Detach
    // there is no handle, DeleteObject returns FALSE and the GDI object lives on.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) { return GdiMap::FromHandle(hObject); }
void PASCAL CGdiObject::DeleteTempMap() { GdiMap::DeleteTemp(); }
HGDIOBJ CGdiObject::Detach() { return GdiMap::Detach(this); }
// The map is given DeleteObject as the way to dispose of a handle the wrapper already holds, so a
// second Create call on the same wrapper replaces the first object.
BOOL CGdiObject::Attach(HGDIOBJ hObject) { return GdiMap::Attach(this, hObject, &CGdiObject::DeleteObject); }

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detaching comes first because GDI can reuse a handle value once the object is gone, and a
    // new object must not be found under this wrapper. Select the object out of its DC beforehand:
    // the wrapper has given the handle up by the time GDI answers.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // A stock handle is attached like an owned one, so the destructor will pass it to
    // ::DeleteObject, which has no effect on stock objects.
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    // For a palette, GDI maps the entries afresh at the next RealizePalette; for a brush it does
    // nothing and reports success.
    return ::UnrealizeObject(m_hObject);
}

// ---- CPen ----

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor cannot return the result, so a failed creation shows only as a null handle;
    // ask GetSafeHandle afterwards.
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    // Pass a handle that really is a pen: the cast relies on the permanent wrapper, or the one
    // NewTempGdiObject picks, being a CPen.
    return static_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    // nStyleCount and lpStyle describe custom dashes for PS_USERSTYLE; for other styles they must
    // be 0 and null, as the declaration's defaults are.
    return Attach(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

// ---- CBrush ----

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}

CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // A null bitmap gives FALSE without calling GDI. Deleting the brush later does not delete the
    // bitmap, which still belongs to pBitmap.
    return pBitmap != nullptr && Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}

BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage)
{
    // A packed DIB has its header, colour table and pixels in one block; nUsage tells whether the
    // table holds RGB values or palette indexes.
    return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // This brush is shared and kept by the system, not newly made, and it follows later changes of
    // the system colour.
    return Attach(::GetSysColorBrush(nIndex));
}

// ---- CFont ----

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    // The zeroed fields leave width, weight and style to the font mapper's defaults. lfHeight
    // carries tenths of a point for now, 90 for 9 point, until CreatePointFontIndirect converts
    // it.
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    // Copies at most 31 characters and the terminator, so a longer face name is cut to fit
    // lfFaceName.
    lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

namespace {

// The font with its height (tenths of a point) converted to the DC's logical units.
LOGFONT PointFontForDC(HDC hDC, const LOGFONT& pointFont)
{
    // The 720 below is 72 points per inch times ten. At 96 dpi in MM_TEXT a height of 90 gives 96
    // * 90 / 720 = 12 pixels, and the returned lfHeight is -12.
    LOGFONT logFont = pointFont;
    // lfHeight is in tenths of a point: convert to device units, then to the DC's logical units.
    POINT pt{0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    ::DPtoLP(hDC, &pt, 1);
    // DPtoLP also applies the window and viewport origins, so the converted zero point is
    // subtracted to leave a pure distance. With the viewport origin at y = 100 in MM_TEXT, 12 and
    // 0 become -88 and -100, still 12 apart.
    POINT ptOrg{0, 0};
    ::DPtoLP(hDC, &ptOrg, 1);
    // A negative height asks for the character height without internal leading, which is what a
    // point size measures. The abs is needed for map modes whose y axis runs upwards, where the
    // difference is negative.
    logFont.lfHeight = -abs(pt.y - ptOrg.y);
    return logFont;
}

} // namespace

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    LOGFONT logFont;
    if (pDC != nullptr) {
        // The attribute DC supplies both the resolution and the mapping, so the font is sized for
        // the device that text is measured on.
        logFont = PointFontForDC(pDC->m_hAttribDC, *lpLogFont);
    } else {
        // Only the computed height is wanted from the screen DC, so it lives just for this block.
        CScreenDC screen;
        logFont = PointFontForDC(screen, *lpLogFont);
    }
    return CreateFontIndirect(&logFont);
}

// ---- CBitmap ----

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmap(hInst, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // A null instance makes LoadBitmap look among the system's predefined bitmaps (the OBM_ ids)
    // instead of a module's resources.
    return Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(nIDBitmap)));
}

BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDBitmap), RT_BITMAP);
    // With a null lpColorMap the common controls library uses its default mapping; nMapSize counts
    // entries, not bytes.
    return Attach(::CreateMappedBitmap(hInst, nIDBitmap, nFlags, lpColorMap, nMapSize));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // Pass the DC that will finally be drawn on: a fresh memory DC holds a 1 by 1 monochrome
    // bitmap, and a bitmap compatible with it would be monochrome too.
    if (pDC != nullptr)
        return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
    CScreenDC screen;
    return Attach(::CreateCompatibleBitmap(screen, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The result is an ordinary compatible bitmap, so its contents stay until it is deleted.
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits));
}

CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    // The dimension is a note in tenths of a millimetre and does not change the pixels. The former
    // value is returned, or 0 by 0 if the call fails, thanks to the initialiser.
    SIZE size{};
    ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size);
    return size;
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size{};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return size;
}

// ---- CRgn ----

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode)
{
    // lpPoints lists the polygons one after another. With counts {3, 4}, nCount is 2 and seven
    // points are read.
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // x3 and y3 are the width and height of the corner ellipse, not a point: 10 and 10 give
    // corners of radius 5.
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreateFromPath(CDC* pDC)
{
    // The path must be finished with EndPath first. PathToRegion uses it up and yields a region in
    // device coordinates.
    return pDC != nullptr && Attach(::PathToRegion(pDC->m_hDC));
}

// Alters the region in place, so one must have been created before; the handle stays the same.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
void CRgn::SetRectRgn(LPCRECT lpRect) { ::SetRectRgn(*this, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // GDI writes the result into this region, which must therefore exist already and may also be
    // one of the sources. A null second source suits RGN_COPY, which reads only the first.
    return ::CombineRgn(*this, pRgn1 ? HRGN(*pRgn1) : nullptr, pRgn2 ? HRGN(*pRgn2) : nullptr, nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return ::CombineRgn(*this, *pRgnSrc, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(*this, *pRgn); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
int CRgn::OffsetRgn(POINT point) { return ::OffsetRgn(*this, point.x, point.y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion(*this, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }

int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const
{
    // GDI takes the byte count before the buffer. With a null buffer it returns the size needed,
    // so callers can ask first and allocate.
    return static_cast<int>(::GetRegionData(*this, nCount, lpRgnData));
}

// ---- CPalette ----

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return pDC != nullptr && Attach(::CreateHalftonePalette(pDC->m_hDC));
}

int CPalette::GetEntryCount()
{
    // For a palette GetObject writes just a WORD with the number of entries. Starting from 0 makes
    // a failed call look like an empty palette.
    WORD nEntries = 0;
    ::GetObject(m_hObject, sizeof(WORD), &nEntries);
    return nEntries;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    // Colours on the device do not follow until the palette is realized again.
    return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

// Changes only entries flagged PC_RESERVED, and shows at once without another RealizePalette.
void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    ::AnimatePalette(*this, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
// Entries added by growing start as black; shrinking keeps the remaining ones as they were.
BOOL CPalette::ResizePalette(UINT nNumEntries) { return ::ResizePalette(*this, nNumEntries); }
