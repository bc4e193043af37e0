// GDI wrappers: CGdiObject with CPen, CBrush, CFont, CBitmap, CRgn, CPalette; CDC with CPaintDC, CClientDC, CWindowDC.
#pragma once
#include <windows.h>
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Types.h"

// windowsx.h macros that collide with member names.
#undef CopyRgn

// Declares wrappers for GDI handles: the objects one draws with and the device contexts they are
// selected into. An object wrapper receives its handle from a Create or Load method or from
// Attach, and deletes it on destruction unless Detach came first. CDC holds one DC for output and
// one for queries, and its inline methods pass straight to GDI with the one that fits. The usual
// order is to create an object, select it, draw, select the former object back and only then let
// the new one go, since it must not be deleted while a DC has it selected.
class CWnd;
class CDC;

// Whether p is null, out of the optimiser's sight: members like GetSafeHandle answer for a null object.
bool AfxIsNullObject(const void* p);

// Owns one GDI object handle; deleting the wrapper deletes the handle unless it was detached.
class CGdiObject : public CObject {
    // Pairs with an IMPLEMENT_DYNAMIC line in Gdi.cpp; a new wrapper class needs both to have its
    // own run-time class.
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    // Null while the wrapper is empty. Change it through Attach, Detach or DeleteObject, not by
    // assignment, since the handle map must know which wrapper a handle belongs to.
    HGDIOBJ m_hObject = nullptr;

    // Lets a wrapper stand where GDI expects a handle. A null wrapper pointer gives a null handle,
    // and the typed operators below get the same behaviour through GetSafeHandle.
    operator HGDIOBJ() const { return AfxIsNullObject(this) ? nullptr : m_hObject; }
    HGDIOBJ GetSafeHandle() const { return AfxIsNullObject(this) ? nullptr : m_hObject; }

    // The wrapper bound to h: the permanent one, else a temporary freed at idle (right class by object type).
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    // Ends the life of the temporary wrappers from FromHandle. Code that needs an object for
    // longer should keep the handle, not the wrapper pointer.
    static void PASCAL DeleteTempMap();

    // Takes ownership of hObject; a handle held before is deleted first.
    BOOL Attach(HGDIOBJ hObject);
    // Gives the handle up without deleting it.
    HGDIOBJ Detach();
    // FALSE when no handle was held or GDI refused. The wrapper is empty afterwards and can be
    // used for another Create call.
    BOOL DeleteObject();

    // Returns the number of bytes written, 0 on failure. The typed helpers such as GetLogBrush
    // pass the size of their own structure.
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    // Choose an index that fits the wrapper's class, such as BLACK_PEN for a CPen, because
    // conversions like operator HPEN cast without looking at the object.
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();
    // Compares handles, not properties: two pens created with the same values are unequal, while
    // two empty wrappers are equal.
    BOOL operator==(const CGdiObject& obj) const { return obj.m_hObject == m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const { return obj.m_hObject != m_hObject; }
};

// Holds either a simple pen, described by LOGPEN, or an extended one from ExtCreatePen, described
// by EXTLOGPEN; read it back with the getter of the matching kind.
class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // The third argument selects the overload. Write RGB(0, 0, 0) for black, as a bare 0 converts
    // equally well to a colour and to a pointer and does not compile.
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr);
    static CPen* PASCAL FromHandle(HPEN hPen);

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
    int GetLogPen(LOGPEN* pLogPen) { return GetObject(sizeof(LOGPEN), pLogPen); }
    // EXTLOGPEN has room for one dash entry. For a longer custom style call GetObject with a null
    // buffer to learn the size, then with a buffer that large.
    int GetExtLogPen(EXTLOGPEN* pLogPen) { return GetObject(sizeof(EXTLOGPEN), pLogPen); }
};

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit, so that a plain number is not silently turned into a brush where a CBrush is
    // expected.
    explicit CBrush(COLORREF crColor);
    // The hatch style such as HS_CROSS comes first and the colour second; both are integers, so
    // the compiler does not notice a swap.
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);
    static CBrush* PASCAL FromHandle(HBRUSH hBrush);

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage);
    // Takes the plain COLOR_ index, without the 1 that is added when a system colour serves as a
    // window class background.
    BOOL CreateSysColorBrush(int nIndex);
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
    int GetLogBrush(LOGBRUSH* pLogBrush) { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

// CreateFont and CreateFontIndirect take heights in logical units, the point font methods in
// tenths of a point. A point font fits the DC it was made for: 100 (10 point) becomes 13 units at
// 96 dpi but 83 at 600 dpi in MM_TEXT.
class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT hFont);

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // nPointSize is in tenths of a point, converted through pDC (the screen when null).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    // Reads lfHeight as tenths of a point and converts a copy, so the caller's structure stays
    // unchanged and can be reused for another device.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
    int GetLogFont(LOGFONT* pLogFont) { return GetObject(sizeof(LOGFONT), pLogFont); }
};

// To be drawn on, a bitmap is selected into a memory DC, and into one DC at a time.
class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);

    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // Packs the number into a resource name with MAKEINTRESOURCE and goes on to the overload
    // above.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    // Loads a bitmap resource with its button-face colours mapped to the current system colours.
    BOOL LoadMappedBitmap(UINT nIDBitmap, UINT nFlags = 0, LPCOLORMAP lpColorMap = nullptr, int nMapSize = 0);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
    // For a DIB section bmBits points at the pixels; for a device-dependent bitmap it is null.
    int GetBitmap(BITMAP* pBitMap) { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;
};

// The Create methods make a new region, while SetRectRgn, CombineRgn, CopyRgn and OffsetRgn change
// one that must already exist. CombineRgn, CopyRgn, OffsetRgn and GetRgnBox return the region's
// type: NULLREGION for an empty one, or ERROR, which is 0.
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* PASCAL FromHandle(HRGN hRgn);
    operator HRGN() const { return static_cast<HRGN>(GetSafeHandle()); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL CreateFromPath(CDC* pDC);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    // With RGN_DIFF the order counts: the result is pRgn1 without the parts in pRgn2.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL EqualRgn(const CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point);
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT lpRect) const;
    int GetRegionData(LPRGNDATA lpRgnData, int nCount) const;
};

// A palette goes into a DC through CDC::SelectPalette, not SelectObject, and takes effect with
// RealizePalette.
class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* PASCAL FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return static_cast<HPALETTE>(GetSafeHandle()); }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    BOOL CreateHalftonePalette(CDC* pDC);
    int GetEntryCount();
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
    BOOL ResizePalette(UINT nNumEntries);
};

// A device context: drawing goes to m_hDC, queries to m_hAttribDC, settings to both.
// The destructor deletes the DC it holds (DeleteDC); the paint and window DC classes release theirs.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    ~CDC() override;

    HDC m_hDC = nullptr;
    // Equal to m_hDC after Attach. Inline getters such as GetTextMetrics and GetMapMode read this
    // one, so text can be measured for one device and drawn on another.
    HDC m_hAttribDC = nullptr;
    // IsPrinting reports this flag as it stands and does not ask the device.
    BOOL m_bPrinting = FALSE;

    // Hands out the output DC. Code that calls GDI directly for measurements should use
    // m_hAttribDC to agree with the getters here.
    operator HDC() const { return AfxIsNullObject(this) ? nullptr : m_hDC; }
    HDC GetSafeHdc() const { return AfxIsNullObject(this) ? nullptr : m_hDC; }
    CWnd* GetWindow() const;

    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();
    // Takes over hDC as both output and attribute DC.
    BOOL Attach(HDC hDC);
    HDC Detach();
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    // A memory DC compatible with pDC (the screen when null).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    virtual int SaveDC();
    virtual BOOL RestoreDC(int nSavedDC);
    // Answers for the attribute device, so LOGPIXELSY matches the text measurements.
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
    UINT SetBoundsRect(LPCRECT lpRectBounds, UINT flags) { return ::SetBoundsRect(m_hDC, lpRectBounds, flags); }
    UINT GetBoundsRect(LPRECT lpRectBounds, UINT flags) { return ::GetBoundsRect(m_hAttribDC, lpRectBounds, flags); }
    BOOL ResetDC(const DEVMODE* lpDevMode);

    CPoint GetBrushOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

    // Selection: each returns the object that was selected before (a temporary wrapper), or null.
    CGdiObject* SelectStockObject(int nIndex);
    // The return value has the argument's class, so it can be passed straight back to the same
    // overload. Do that before the new pen is destroyed.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    // The only virtual one of the SelectObject overloads. A derived class that overrides it hides
    // the others by C++ name lookup unless it adds a using declaration.
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // GDI works with a copy of the region, so pRgn stays independent of the DC.
    int SelectObject(CRgn* pRgn); // region type, like SelectClipRgn
    CGdiObject* SelectObject(CGdiObject* pObject);
    // For handles without a wrapper: takes and returns the raw handle, so no temporary is involved
    // for the caller.
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Call after SelectPalette. It returns how many entries were mapped to the system palette.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    // Colours and modes.
    COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }
    // The getters from here on need one DC and are inline; the setters have two DCs to keep in
    // step and are defined out of line.
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    virtual COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    int SetPolyFillMode(int nPolyFillMode);
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);
    virtual COLORREF SetTextColor(COLORREF crColor);
    int GetGraphicsMode() const { return ::GetGraphicsMode(m_hAttribDC); }
    int SetGraphicsMode(int iMode);
    // GDI accepts a world transform only in GM_ADVANCED, so call SetGraphicsMode first.
    BOOL SetWorldTransform(const XFORM* pXform);
    BOOL GetWorldTransform(XFORM* pXform) const { return ::GetWorldTransform(m_hAttribDC, pXform); }
    DWORD GetLayout() const { return ::GetLayout(m_hAttribDC); }
    DWORD SetLayout(DWORD dwLayout);

    // Mapping.
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    CPoint GetViewportOrg() const;
    virtual int SetMapMode(int nMapMode);
    virtual CPoint SetViewportOrg(int x, int y);
    // Forwards to the virtual form instead of GDI, so a derived class that overrides that one also
    // governs this call.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize GetViewportExt() const;
    // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC, so the map mode is set first.
    // In MM_ISOTROPIC set the window extent before the viewport extent, because GDI adjusts the
    // latter to keep the scales equal.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    // A RECT has the layout of two POINTs, left-top and right-bottom, so it is converted as an
    // array of two. Where the y axis runs upwards, top comes out greater than bottom.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void LPtoDP(LPSIZE lpSize) const;

    // Clipping.
    virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    // Clipping is asked of the output DC, unlike colours and mapping, because that is where
    // drawing gets cut off.
    virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
    // The region is taken in device units, not logical ones, and GDI clips to a copy, so pRgn may
    // be changed or deleted afterwards.
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int ExcludeUpdateRgn(CWnd* pWnd);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int OffsetClipRgn(int x, int y);
    int OffsetClipRgn(SIZE size) { return OffsetClipRgn(size.cx, size.cy); }

    // Lines and shapes.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws from the current position up to, but not including, the end point and then moves
    // there, so chained lines do not draw their joints twice.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        // The first four values bound the whole ellipse. The last two points need not lie on it;
        // they only give the directions from its centre at which the arc starts and ends.
        return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle);
    // Leaves the current position alone, whereas PolylineTo starts from it and moves it to the
    // last point.
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    BOOL PolylineTo(const POINT* lpPoints, int nCount) { return ::PolylineTo(m_hDC, lpPoints, nCount); }
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
    {
        // lpPolyPoints holds the length of each line. With {2, 3}, nCount is 2 and five points are
        // read.
        return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, nCount);
    }
    // Needs one starting point and three for each curve, so two curves take 7 points. PolyBezierTo
    // starts at the current position and takes 6.
    BOOL PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, nCount); }
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount) { return ::PolyBezierTo(m_hDC, lpPoints, nCount); }

    // The right column and bottom row of the rectangle are left out, so adjacent rectangles do not
    // overlap.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    // Inverting the same rectangle again restores the pixels, which suits temporary marks.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
    // The brush has no default here: with one in both icon overloads, a call without a brush would
    // be ambiguous.
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE,
                   int nTextLen = 0, HBRUSH hBrush = nullptr);
    // As the brush has no default, C++ does not let the two parameters before it have one either,
    // so callers pass all of them.
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                   CBrush* pBrush);
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                   HBRUSH hBrush = nullptr);
    // With BF_ADJUST in nFlags, lpRect is shrunk to the area inside the edge, which is why it is
    // not const.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
    {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }
    // Drawn by XOR, so a second call with the same rectangle removes it. Erase it before scrolling
    // or moving the contents beneath.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    // The tracking rectangle drawn by XOR: erases lpRectLast (size sizeLast) and draws lpRect (size size).
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = nullptr,
                      CBrush* pBrushLast = nullptr);

    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // Outlined with the current pen and filled with the current brush; select the stock NULL_BRUSH
    // to get the outline alone.
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        // Like Chord, uses its last two points only as directions. Pie joins the arc's ends to the
        // centre, Chord joins them to each other.
        return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // Closes the figure by itself, so the first point need not be repeated; the fill mode decides
    // how self-crossing areas are filled.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
    {
        return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
    }
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect)
    {
        return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    BOOL RoundRect(LPCRECT lpRect, POINT point)
    {
        // Here point is a size, the width and height of the corner ellipse, and not a position.
        return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
    }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL InvertRgn(CRgn* pRgn);
    BOOL PaintRgn(CRgn* pRgn);

    // Bitmaps.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        // There is no source DC, so dwRop may combine only brush and destination, as PATCOPY,
        // PATINVERT and BLACKNESS do.
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    // With AC_SRC_ALPHA in blend the source needs 32 bits per pixel and colours already multiplied
    // by their alpha: half-transparent pure red is stored as about 128, not 255.
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
    // Reads the output DC, where the pixels are. A point outside the clipping region gives
    // CLR_INVALID.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return ::SetPixel(m_hDC, point.x, point.y, crColor); }
    // Reports only success, not the colour really set, so GDI has less to do than in SetPixel.
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    // Here crColor is the border at which filling stops. ExtFloodFill with FLOODFILLSURFACE turns
    // this round and spreads for as long as it finds crColor.
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
    {
        return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
    }
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                 int xMask, int yMask, DWORD dwRop);
    // dwMode decides whether pMesh is read as GRADIENT_RECT or GRADIENT_TRIANGLE entries, whose
    // indexes refer to pVertices.
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode);

    // Text.
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    // Takes the length from the string and passes through the virtual overload, so a derived DC's
    // version of it is used here too.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                            LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
    {
        return ExtTextOut(x, y, nOptions, lpRect, str, str.GetLength(), lpDxWidths);
    }
    virtual CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions,
                                LPINT lpnTabStopPositions, int nTabOrigin);
    // With DT_CALCRECT nothing is drawn and lpRect is resized to fit the text, so a first call can
    // measure for a second. An nCount of -1 means a null-terminated string.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return DrawText(str, str.GetLength(), lpRect, nFormat);
    }
    // The text is not const because DT_MODIFYSTRING lets the shortened form with its ellipsis be
    // written back into the buffer.
    virtual int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat,
                           LPDRAWTEXTPARAMS lpDTParams);
    int DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str, str.GetLength()); }
    CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const;
    virtual BOOL GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData,
                            int nCount, int x, int y, int nWidth, int nHeight);
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags);
    int GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFace(m_hAttribDC, nCount, lpszFacename); }
    int GetTextFace(CString& rString) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hAttribDC, lpMetrics); }
    // Asks the output DC where GetTextMetrics asks the attribute DC; the answers can differ when
    // the two DCs do.
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
    int SetTextJustification(int nBreakExtra, int nBreakCount);
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
    int SetTextCharacterExtra(int nCharExtra);
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
    {
        // The buffer needs nLastChar - nFirstChar + 1 entries, for instance 26 for 'A' to 'Z'.
        return ::GetCharWidth32(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
    }
    BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const
    {
        // Works for TrueType fonts. A + B + C is the advance width, and A or C is negative where a
        // glyph reaches over its neighbour.
        return ::GetCharABCWidths(m_hAttribDC, nFirstChar, nLastChar, lpabc);
    }
    DWORD GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const
    {
        return ::GetFontData(m_hAttribDC, dwTable, dwOffset, lpData, cbData);
    }
    int GetKerningPairs(int nPairs, LPKERNINGPAIR lpkrnpair) const
    {
        // With a null buffer the number of pairs is returned, so callers can size the array first.
        return static_cast<int>(::GetKerningPairs(m_hAttribDC, nPairs, lpkrnpair));
    }
    UINT GetOutlineTextMetrics(UINT cbData, LPOUTLINETEXTMETRIC lpotm) const
    {
        // The font's names follow the structure in the same buffer, so its size varies. Call with
        // 0 and null to get the byte count, then allocate that much.
        return ::GetOutlineTextMetrics(m_hAttribDC, cbData, lpotm);
    }

    // Paths and metafiles.
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    // Drawing between BeginPath and EndPath is recorded, not shown. Only after this call can
    // FillPath, StrokePath, SelectClipPath or CRgn::CreateFromPath use the path, and each of those
    // uses it up.
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    // Does both in one call, because after FillPath alone no path would be left for StrokePath.
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
    BOOL WidenPath() { return ::WidenPath(m_hDC); }
    BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
    BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }
    // Takes an enhanced metafile and scales its picture to fit lpBounds, given in logical units.
    BOOL PlayMetaFile(HENHMETAFILE hEnhMF, LPCRECT lpBounds) { return ::PlayEnhMetaFile(m_hDC, hEnhMF, lpBounds); }

    // Printing.
    int StartDoc(LPDOCINFO lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
    int StartDoc(LPCTSTR lpszDocName);
    // Pages lie between StartDoc and EndDoc, each enclosed by StartPage and EndPage. Zero or a
    // negative result from these calls means failure.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    // Ends the job in place of EndDoc, after an error or when the user cancels.
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // Set the procedure before StartDoc; GDI calls it during printing, and a return value of FALSE
    // cancels the job.
    int SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int)) { return ::SetAbortProc(m_hDC, lpfn); }
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
    {
        return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
    }

    // Helpers drawing with a colour of their own.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);

private:
    CGdiObject* SelectGdiObject(HGDIOBJ hObject);
};

// The DC of WM_PAINT: BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Use one for each WM_PAINT. BeginPaint validates the update region, so a second would find
    // nothing to paint, and with none the window would keep receiving WM_PAINT.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    // rcPaint bounds the area that needs drawing, which lets a handler skip the rest. EndPaint
    // needs the same structure, so leave it unchanged while the object lives.
    PAINTSTRUCT m_ps{};
protected:
    // A window handle, not a CWnd pointer, so that ending the paint need not rely on the wrapper
    // object.
    HWND m_hWnd = nullptr;
};

// The client-area DC of a window (GetDC / ReleaseDC).
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    // For drawing outside WM_PAINT, with the origin at the client area's top left corner. It does
    // not validate the update region, so it cannot replace CPaintDC there.
    explicit CClientDC(CWnd* pWnd);
    // A DC from GetDC must be released on the thread that obtained it, so keep the object local to
    // one function.
    ~CClientDC() override;
protected:
    HWND m_hWnd = nullptr;
};

// The whole-window DC of a window (GetWindowDC / ReleaseDC).
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    // The origin is the window's top left corner, caption and borders included, so client
    // coordinates must be shifted before they are used with this DC.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;
protected:
    HWND m_hWnd = nullptr;
};
