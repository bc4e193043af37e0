// The draw manager's DIB functions, region effects (highlight, grey, mirror, alpha) and gradients.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/DibCanvas.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ImageSwitches.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>

namespace {


// Produces effects that plain GDI calls do not offer by working on pixels in memory. The rectangle
// effects copy part of the target DC into a DibCanvas, change its 32-bit pixels and copy the
// result back, while the bitmap functions edit DIB bits directly. Gradients are built from 64
// solid bands and take the canvas route only on glass, where the alpha byte has to be made opaque.
// Screen depth, default colours and the glass state are read from g_globalUiData and
// LxImageSwitches and are not changed here.
HBITMAP CreateDib(SIZE size, WORD bitCount, void** bits)
{
    if (bits)
        *bits = nullptr;
    if (size.cx <= 0 || size.cy == 0)
        return nullptr;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    bmi.bmiHeader.biHeight = size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = bitCount;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
    if (bitmap && p && bits)
        *bits = p;
    return bitmap;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    CBrush brush;
    if (brush.CreateSolidBrush(color))
        FillRect(dc, &rect, static_cast<HBRUSH>(brush.GetSafeHandle()));
}

// Fills with the light (checked-button) brush; on glass through an opaque DIB fill.
void FillLightBrushRect(CLxDrawManager& dm, const CRect& rect)
{
    HBRUSH light = static_cast<HBRUSH>(g_globalUiData.brLight.GetSafeHandle());
    if (LxImageSwitches::DrawingOnGlass()) {
        LOGBRUSH lb = {};
        if (light && GetObjectW(light, sizeof(lb), &lb))
            dm.DrawRect(rect, lb.lbColor, (COLORREF)-1);
        return;
    }
    if (light)
        FillRect(dm.GetDC().GetSafeHdc(), &rect, light);
}

COLORREF BandColor(COLORREF start, COLORREF finish, int i)
{
    // The two weights add up to 64, so the shift by 6 is the division. From 0 to 255, band 0 gives
    // 0, band 32 gives 127 and band 63 gives 251: the last band stops just short of the finish
    // colour.
    auto ch = [i](int s, int f) { return (s * (64 - i) + f * i) >> 6; };
    return RGB(ch(GetRValue(start), GetRValue(finish)), ch(GetGValue(start), GetGValue(finish)),
               ch(GetBValue(start), GetBValue(finish)));
}

int ByteOf(DWORD v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

} // namespace

HBITMAP CreateDIB32(SIZE size, void** bits)
{
    return CreateDib(size, 32, bits);
}

HBITMAP CreateDIB24(SIZE size, void** bits)
{
    return CreateDib(size, 24, bits);
}

HBITMAP CopyBitmapTo32(HBITMAP source, COLORREF transparent)
{
    BITMAP bm = {};
    if (!source || !GetObjectW(source, sizeof(bm), &bm))
        return nullptr;
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller BITMAP size, and the copy then goes through GDI.
    bool isDib32 = GetObjectW(source, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBitsPixel == 32 &&
                   ds.dsBm.bmBits != nullptr;
    // Keep the source's row order so a top-down source is not turned upside down by the byte copy.
    LONG height = (isDib32 && ds.dsBmih.biHeight < 0) ? -bm.bmHeight : bm.bmHeight;
    void* bits = nullptr;
    HBITMAP copy = CreateDIB32(SIZE{bm.bmWidth, height}, &bits);
    if (!copy || !bits) {
        if (copy)
            DeleteObject(copy);
        return nullptr;
    }
    if (isDib32) {
        GdiFlush();
        // Rows of 32-bit pixels need no padding, so width x height x 4 bytes is the whole image.
        // The source's alpha is kept as it is, and the transparent colour plays no part on this
        // path.
        memcpy(bits, ds.dsBm.bmBits, static_cast<size_t>(bm.bmWidth) * std::abs(bm.bmHeight) * 4);
        return copy;
    }
    {
        CDC srcDC, dstDC;
        srcDC.Attach(CreateCompatibleDC(nullptr));
        dstDC.Attach(CreateCompatibleDC(nullptr));
        // The selectors are declared after the DCs and therefore destroyed before them, and the
        // block ends before the bits are edited below.
        ObjectSelector srcSelection(srcDC.GetSafeHdc(), source), dstSelection(dstDC.GetSafeHdc(), copy);
        BitBlt(dstDC.GetSafeHdc(), 0, 0, bm.bmWidth, bm.bmHeight, srcDC.GetSafeHdc(), 0, 0, SRCCOPY);
    }
    GdiFlush();
    DWORD* px = static_cast<DWORD*>(bits);
    size_t count = static_cast<size_t>(bm.bmWidth) * bm.bmHeight;
    DWORD key = ColorToDibPixel(transparent);
    // The blitted pixels carry no useful alpha, so it is made here: 0x00123456 becomes 0xFF123456,
    // and a pixel of the transparent colour becomes 0. Clearing its colour along with its alpha
    // keeps it valid as premultiplied colour.
    for (size_t i = 0; i < count; ++i) {
        if (transparent != (COLORREF)-1 && (px[i] & 0x00FFFFFF) == key)
            px[i] = 0;
        else
            px[i] |= 0xFF000000;
    }
    return copy;
}

void DrawAlphaBitmap(HDC target, const RECT& t, HDC source, const RECT& s, BYTE alpha)
{
    int tw = t.right - t.left, th = t.bottom - t.top, sw = s.right - s.left, sh = s.bottom - s.top;
    LxAlphaBlendFn alphaBlend = LxImageSwitches::AlphaBlendFn();
    if (alphaBlend && !g_globalUiData.isWin9x) {
        // AC_SRC_ALPHA expects source colours already multiplied by their alpha; the alpha
        // argument then fades the whole image on top of that. The plain copies below ignore both
        // kinds of alpha.
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        alphaBlend(target, t.left, t.top, tw, th, source, s.left, s.top, sw, sh, bf);
    } else if (tw == sw && th == sh) {
        BitBlt(target, t.left, t.top, tw, th, source, s.left, s.top, SRCCOPY);
    } else {
        StretchBlt(target, t.left, t.top, tw, th, source, s.left, s.top, sw, sh, SRCCOPY);
    }
}

void DrawAlphaBitmap(CDC& target, const CRect& targetRect, CDC& source, const CRect& sourceRect, BYTE alpha)
{
    DrawAlphaBitmap(target.GetSafeHdc(), targetRect, source.GetSafeHdc(), sourceRect, alpha);
}

namespace {

// Visits the 32-bit pixels of a rectangle of a bitmap (clipped to the bitmap).
template <typename Fn>
void ForEachRectPixel(const CRect& rect, HBITMAP bitmap, Fn fn)
{
    if (!bitmap || rect.IsRectEmpty())
        return;
    BitmapBitsAccessor acc;
    if (!acc.Attach(bitmap, POINT{0, 0}) || acc.bytesPerPixel != 4)
        return;
    CRect r;
    // Clipping to the bitmap keeps the pointer walk inside its memory; rowBytes / 4 is the width
    // in pixels. A rectangle wholly outside ends here.
    if (!r.IntersectRect(&rect, CRect(0, 0, acc.rowBytes / 4, acc.rows)))
        return;
    BYTE* row = acc.firstRow + acc.rowStep * r.top;
    for (int y = r.top; y < r.bottom; ++y, row += acc.rowStep) {
        DWORD* px = reinterpret_cast<DWORD*>(row) + r.left;
        for (int x = r.left; x < r.right; ++x, ++px)
            fn(*px);
    }
}

} // namespace

void SetBitmapRectAlpha(const CRect& rect, HBITMAP bitmap, BYTE alpha)
{
    DWORD a = static_cast<DWORD>(alpha) << 24;
    // Only the top byte is replaced. The colours are not rescaled, so a caller that needs
    // premultiplied pixels has to see to that itself.
    ForEachRectPixel(rect, bitmap, [a](DWORD& px) { px = (px & 0x00FFFFFF) | a; });
}

void ClearBitmapRectColor(const CRect& rect, HBITMAP bitmap, COLORREF color)
{
    DWORD key = ColorToDibPixel(color);
    // Alpha is left out of the comparison, so a matching colour is cleared whatever its alpha, and
    // the pixel becomes fully transparent.
    ForEachRectPixel(rect, bitmap, [key](DWORD& px) {
        if ((px & 0x00FFFFFF) == key)
            px = 0;
    });
}

CLxDrawManager::CLxDrawManager(CDC& dc) : m_dc(dc) {}

CLxDrawManager::~CLxDrawManager() = default;

namespace {

bool IsHighlightTransparent(DWORD px, DWORD key, COLORREF transparent, int tolerance)
{
    if (transparent == (COLORREF)-1)
        return false;
    if (tolerance < 1)
        return px == key;
    // Each channel must differ by less than the tolerance: with 10, a channel of 209 matches a key
    // of 200 but 210 does not, and one channel too far off is enough to reject the pixel.
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(ByteOf(px, shift) - ByteOf(key, shift)) >= tolerance)
            return false;
    return true;
}

// Works in one of three ways. A percentage of -1 mixes two parts of the pixel with one part of the
// highlight colour: 100 and 255 give 151. With a blend colour the channel moves that percentage of
// the way towards it: 200 towards 100 at 25 percent gives 175. Otherwise the percentage is a
// brightness factor, 120 meaning 1.2. The result is opaque in each case.
DWORD HighlightPixel(DWORD px, int percentage, DWORD highlight, DWORD blend, bool hasBlend)
{
    if (percentage == -1) {
        DWORD out = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            out |= static_cast<DWORD>((2 * ByteOf(px, shift) + ByteOf(highlight, shift)) / 3) << shift;
        return out | 0xFF000000;
    }
    if (!hasBlend) {
        double f = percentage * 0.01;
        return CLxDrawManager::ScaleColorChannels(px & 0x00FFFFFF, f, f, f) | 0xFF000000;
    }
    DWORD out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int c = ByteOf(px, shift);
        int v = c + MulDiv(ByteOf(blend, shift) - c, percentage, 100);
        out |= static_cast<DWORD>(std::clamp(v, 0, 255)) << shift;
    }
    return out | 0xFF000000;
}

} // namespace

BOOL CLxDrawManager::HighlightRect(CRect rect, int percentage, COLORREF transparent, int tolerance, COLORREF blend)
{
    if (percentage == 100 || rect.Width() < 1 || rect.Height() < 1)
        return TRUE;
    // With a palette of 256 colours or fewer the computed shades could not be shown faithfully, so
    // a plain light fill stands in for the effect, and the percentage and transparent colour are
    // ignored.
    if (g_globalUiData.bitsPerPixel <= 8) {
        FillLightBrushRect(*this, rect);
        return TRUE;
    }
    bool hasBlend = blend != (COLORREF)-1;
    // Beyond 100 percent a channel would overshoot the blend colour. A percentage of -1 gets past
    // this test, and HighlightPixel then leaves the blend colour unused.
    if (hasBlend && percentage > 100)
        return FALSE;
    HDC hdc = m_dc.GetSafeHdc();
    DibCanvas dib(hdc, rect.Width(), rect.Height());
    if (!dib.IsValid())
        return FALSE;
    dib.CopyFrom(hdc, rect.left, rect.top);
    DWORD key = ColorToDibPixel(transparent);
    DWORD highlight = ColorToDibPixel(g_globalUiData.btnHighlightColor);
    DWORD blendPx = ColorToDibPixel(blend);
    DWORD* px = dib.Bits();
    for (int i = 0; i < dib.Count(); ++i) {
        if (!IsHighlightTransparent(px[i], key, transparent, tolerance))
            px[i] = HighlightPixel(px[i], percentage, highlight, blendPx, hasBlend);
    }
    dib.CopyTo(hdc, rect.left, rect.top);
    return TRUE;
}

BOOL CLxDrawManager::GrayRect(CRect rect, int percentage, COLORREF transparent, COLORREF disabled)
{
    if (rect.Width() < 1 || rect.Height() < 1)
        return TRUE;
    if (g_globalUiData.bitsPerPixel <= 8) {
        FillLightBrushRect(*this, rect);
        return TRUE;
    }
    // The default has to be settled before the colour is converted to a DIB pixel below.
    if (disabled == (COLORREF)-1)
        disabled = g_globalUiData.btnHighlightColor;
    HDC hdc = m_dc.GetSafeHdc();
    DibCanvas dib(hdc, rect.Width(), rect.Height());
    if (!dib.IsValid())
        return FALSE;
    dib.CopyFrom(hdc, rect.left, rect.top);
    DWORD key = ColorToDibPixel(transparent);
    DWORD dis = ColorToDibPixel(disabled);
    double f = percentage * 0.01;
    DWORD* px = dib.Bits();
    for (int i = 0; i < dib.Count(); ++i) {
        // -1 means no transparent colour: every pixel is greyed.
        if (transparent != (COLORREF)-1 && px[i] == key)
            continue;
        double h, s, l;
        RGBtoHSL(px[i] & 0x00FFFFFF, &h, &s, &l);
        // Zero saturation with the lightness kept gives a grey as light as the original. Lightness
        // depends only on the largest and smallest channel, so it does not matter that DIB pixels
        // hold blue where a COLORREF holds red.
        DWORD grey = HLStoRGB(h, l, 0.0);
        DWORD out;
        if (percentage == -1) {
            // The three channels of a grey are equal, so the lowest byte stands for all of them.
            // Each output channel then goes halfway to the disabled colour: grey 100 with a
            // disabled channel of 255 gives 100 + 77 = 177.
            int g = ByteOf(grey, 0);
            out = 0;
            for (int shift = 0; shift <= 16; shift += 8)
                out |= static_cast<DWORD>(std::min(g + (ByteOf(dis, shift) - g) / 2, 255)) << shift;
        } else {
            out = ScaleColorChannels(grey, f, f, f);
        }
        px[i] = out | 0xFF000000;
    }
    dib.CopyTo(hdc, rect.left, rect.top);
    return TRUE;
}

void CLxDrawManager::MirrorRect(CRect rect, BOOL horizontal)
{
    if (rect.IsRectEmpty())
        return;
    HDC hdc = m_dc.GetSafeHdc();
    CRect clip;
    GetClipBox(hdc, &clip);
    CRect both;
    both.UnionRect(&clip, &rect);
    // The union equals the clip box only when the rectangle lies wholly inside it. A part outside
    // could not be read back reliably, and mirroring would move that content into the visible
    // half, so nothing is done.
    if (both != clip)
        return;
    DibCanvas dib(hdc, rect.Width(), rect.Height());
    if (!dib.IsValid())
        return;
    dib.CopyFrom(hdc, rect.left, rect.top);
    int w = dib.Width(), h = dib.Height();
    if (horizontal) {
        // Swapping stops at half the width, since going on would swap the pixels back. With a
        // width of 5, columns 0 and 4 and columns 1 and 3 change places, and column 2 stays.
        for (int row = 0; row < h; ++row)
            for (int j = 0; j < w / 2; ++j)
                std::swap(dib.AtRow(j, row), dib.AtRow(w - 1 - j, row));
    } else {
        // Whole rows change places in memory order; turning the picture over gives the same result
        // whether the DIB is stored bottom-up or top-down.
        for (int k = 0; k < h / 2; ++k)
            for (int x = 0; x < w; ++x)
                std::swap(dib.AtRow(x, k), dib.AtRow(x, h - 1 - k));
    }
    dib.CopyTo(hdc, rect.left, rect.top);
}

void CLxDrawManager::FillAlpha(const CRect& rect, BYTE alpha)
{
    HDC hdc = m_dc.GetSafeHdc();
    DibCanvas dib(hdc, rect.Width(), rect.Height());
    if (!dib.IsValid())
        return;
    dib.CopyFrom(hdc, rect.left, rect.top);
    DWORD a = static_cast<DWORD>(alpha) << 24;
    DWORD* px = dib.Bits();
    // The alpha is added by OR, so a pixel whose alpha is 0 takes exactly the given value, and 255
    // makes a pixel opaque whatever it held.
    for (int i = 0; i < dib.Count(); ++i)
        px[i] |= a;
    dib.CopyTo(hdc, rect.left, rect.top);
}

// With horizontal set the bands are level strips that run from start at the bottom to finish at
// the top; otherwise they run from start at the left to finish at the right. startFlat and endFlat
// are percentages of solid colour at the top or left and at the bottom or right. Each solid part
// takes the colour of the gradient end it touches, which is why the horizontal case paints finish
// first and start last.
void CLxDrawManager::FillGradientBands(CRect rect, COLORREF start, COLORREF finish, BOOL horizontal,
                                       int startFlat, int endFlat)
{
    HDC hdc = m_dc.GetSafeHdc();
    if (start == finish) {
        FillSolid(hdc, rect, start);
        return;
    }
    if (startFlat > 0) {
        startFlat = std::min(startFlat, 100);
        if (horizontal) {
            CRect part = rect;
            part.bottom = rect.top + (rect.bottom - rect.top) * startFlat / 100;
            FillSolid(hdc, part, finish);
            rect.top = part.bottom;
        } else {
            CRect part = rect;
            part.right = rect.left + (rect.right - rect.left) * startFlat / 100;
            FillSolid(hdc, part, start);
            rect.left = part.right;
        }
    }
    if (endFlat > 0) {
        endFlat = std::min(endFlat, 100);
        if (horizontal) {
            CRect part = rect;
            // The rectangle has already lost its first flat part, so this percentage applies to
            // what is left. With a height of 200, startFlat 25 and endFlat 50, the parts are 50
            // rows, then 75 of the remaining 150, leaving 75 for the gradient.
            part.top = rect.bottom - (rect.bottom - rect.top) * endFlat / 100;
            FillSolid(hdc, part, start);
            rect.bottom = part.top;
        } else {
            CRect part = rect;
            part.left = rect.right - (rect.right - rect.left) * endFlat / 100;
            FillSolid(hdc, part, finish);
            rect.right = part.left;
        }
    }
    if (std::max(startFlat, 0) + std::max(endFlat, 0) > 100)
        return;
    for (int i = 0; i < 64; ++i) {
        CRect band = rect;
        if (horizontal) {
            int span = rect.bottom - rect.top;
            // Both edges are worked out from the full span rather than from a rounded band height,
            // so one band ends exactly where the next begins and rounding leaves no gaps. With a
            // span of 100, band 0 covers offset 0 and band 1 covers offsets 1 and 2.
            band.top = rect.bottom - (((i + 1) * span) >> 6);
            band.bottom = rect.bottom - ((span * i) >> 6);
        } else {
            int span = rect.right - rect.left;
            band.left = rect.left + ((span * i) >> 6);
            band.right = rect.left + (((i + 1) * span) >> 6);
        }
        // A span under 64 pixels gives empty bands, which are skipped: with 10 pixels, bands 0 to
        // 5 have no extent and band 6 paints the first pixel.
        if (band.right > band.left && band.bottom > band.top)
            FillSolid(hdc, band, BandColor(start, finish, i));
    }
}

void CLxDrawManager::FillGradient(CRect rect, COLORREF start, COLORREF finish, BOOL horizontal, int startFlat,
                                  int endFlat)
{
    if (!LxImageSwitches::DrawingOnGlass()) {
        FillGradientBands(rect, start, finish, horizontal, startFlat, endFlat);
        return;
    }
    // The canvas rejects negative sizes, so swapped edges are put in order first.
    rect.NormalizeRect();
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    HDC hdc = m_dc.GetSafeHdc();
    DibCanvas dib(hdc, rect.Width(), rect.Height());
    if (!dib.IsValid())
        return;
    CDC mem;
    mem.Attach(dib.Dc());
    {
        CLxDrawManager inner(mem);
        // Calling the band routine directly keeps the drawing off the glass path, which would
        // otherwise be entered again from here.
        inner.FillGradientBands(CRect(0, 0, rect.Width(), rect.Height()), start, finish, horizontal, startFlat,
                                endFlat);
    }
    // The canvas owns this DC and deletes it in its destructor, so mem has to let go of it first.
    mem.Detach();
    GdiFlush();
    DWORD* px = dib.Bits();
    // Solid GDI fills leave the alpha byte at 0, which glass would show as transparent, so each
    // pixel is made opaque before the copy.
    for (int i = 0; i < dib.Count(); ++i)
        px[i] |= 0xFF000000;
    dib.CopyTo(hdc, rect.left, rect.top);
}

void CLxDrawManager::FillGradientByAngle(CRect rect, COLORREF start, COLORREF finish, int angle)
{
    int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0)
        return;
    HDC hdc = m_dc.GetSafeHdc();
    if (start == finish) {
        FillSolid(hdc, rect, start);
        return;
    }
    // Right angles need no slanted strips. The start colour lies at the left for 0, at the bottom
    // for 90, at the right for 180 and at the top for 270.
    switch (angle) {
    case 0:
    case 360: FillGradient(rect, start, finish, FALSE, 0, 0); return;
    case 90: FillGradient(rect, start, finish, TRUE, 0, 0); return;
    case 180: FillGradient(rect, finish, start, FALSE, 0, 0); return;
    case 270: FillGradient(rect, finish, start, TRUE, 0, 0); return;
    default: break;
    }
    CDC memory;
    CBitmap bitmap;
    if (!memory.Attach(CreateCompatibleDC(hdc)) || !bitmap.Attach(CreateCompatibleBitmap(hdc, width, height)))
        return;
    HDC mem = memory.GetSafeHdc();
    ObjectSelector bitmapSelection(mem, bitmap.GetSafeHandle());
    // Polygon outlines its shape with the current pen; the null pen keeps lines from showing
    // between the strips.
    ObjectSelector penSelection(mem, GetStockObject(NULL_PEN));
    // off is how far a strip's lower end is shifted sideways from its upper end. At 60 degrees and
    // height 100 it is about -50, so strips lean left and the sweep runs from 0 to width + 50.
    // When off is positive the sweep starts at -off instead. Either way the extra length lets the
    // slanted strips reach all four corners.
    int off = static_cast<int>(std::cos((angle + 180) * std::numbers::pi / 180.0) * height);
    int total = std::abs(off) + width;
    int x0 = off > 0 ? -off : 0;
    for (int i = 0; i < 64; ++i) {
        int c = ((i * total) >> 6) + x0;
        int d = (((i + 1) * total) >> 6) + x0;
        if (c == d)
            continue;
        POINT pts[4] = {{c, 0}, {d, 0}, {d + off, height}, {c + off, height}};
        CBrush brush;
        brush.CreateSolidBrush(BandColor(start, finish, i));
        // Declared after the brush, the selector is destroyed before it in each pass, so the brush
        // is no longer in use when it is deleted.
        ObjectSelector brushSelection(mem, brush.GetSafeHandle());
        Polygon(mem, pts, 4);
    }
    BitBlt(hdc, rect.left, rect.top, width, height, mem, 0, 0, SRCCOPY);
}

void CLxDrawManager::FillSplitGradient(CRect rect, COLORREF start1, COLORREF finish1, COLORREF start2,
                                       COLORREF finish2, BOOL horizontal, int split)
{
    split = std::clamp(split, 0, 100);
    CRect first = rect, second = rect;
    if (horizontal) {
        // Both parts take the same edge, so they meet without gap or overlap. The first is the
        // upper or left one: a height of 200 with split 30 gives it 60 rows.
        first.bottom = second.top = rect.top + (rect.bottom - rect.top) * split / 100;
    } else {
        first.right = second.left = rect.left + (rect.right - rect.left) * split / 100;
    }
    FillGradient(first, start1, finish1, horizontal, 0, 0);
    FillGradient(second, start2, finish2, horizontal, 0, 0);
}

namespace {

COLORREF TwoPartRowColor(const CRect& rect, int y, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4)
{
    // Each half runs through its own pair of colours. For rows 0 to 99 the middle is 50: row 0 is
    // c1, row 49 is 98 percent of the way to c2, row 50 is c3 and row 99 is 98 percent of the way
    // to c4. Callers rule out a zero height, which would make span a zero divisor.
    int mid = (rect.top + rect.bottom) / 2;
    double span = rect.bottom - rect.top;
    if (y < mid)
        return CLxDrawManager::InterpolateColor(c1, c2, (y - rect.top) * 2 / span);
    return CLxDrawManager::InterpolateColor(c3, c4, (y - mid) * 2 / span);
}

} // namespace

void FillTwoPartGradient(CDC& dc, const CRect& rect, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4)
{
    if (rect.bottom - rect.top <= 0)
        return;
    HDC hdc = dc.GetSafeHdc();
    for (int y = rect.top; y < rect.bottom; ++y) {
        RECT row = {rect.left, y, rect.right, y + 1};
        SetBkColor(hdc, TwoPartRowColor(rect, y, c1, c2, c3, c4));
        // With no text and ETO_OPAQUE this only paints the row in the background colour, which
        // saves creating a brush for each row. The DC is left with the last row's background
        // colour.
        ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
    }
}

void DrawTwoPartGradientFrame(CDC& dc, const CRect& rect, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4)
{
    if (rect.bottom - rect.top <= 0)
        return;
    HDC hdc = dc.GetSafeHdc();
    FillSolid(hdc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, c1);
    FillSolid(hdc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, c4);
    // The top and bottom rows are already drawn in pure c1 and c4, so the sides cover only the
    // rows between them. Their colours come from the same formula as FillTwoPartGradient, so given
    // equal colours and rectangle the sides match the fill row by row.
    for (int y = rect.top + 1; y <= rect.bottom - 2; ++y) {
        COLORREF c = TwoPartRowColor(rect, y, c1, c2, c3, c4);
        SetPixel(hdc, rect.left, y, c);
        SetPixel(hdc, rect.right - 1, y, c);
    }
}
