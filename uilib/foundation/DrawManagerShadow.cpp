// CLxDrawManager::DrawShadow and CreateShadowBitmap.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManagerShadow.h"
#include "uilib/foundation/DibCanvas.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"

#include <algorithm>
#include <cmath>

namespace {

// A DIB pixel darkened to the brightness and mixed 3:1 with the base colour; alpha 0.
DWORD ShadowPixel(DWORD pixel, int brightness, COLORREF base)
{
    // The DIB pixel holds blue in its low byte, while the base is a COLORREF. Unpacking through
    // RGB() puts both in the same order before they are mixed.
    COLORREF scaled = CLxDrawManager::ScaleColor(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF),
                                                 brightness);
    // With the default base of 192 and brightness 75, a white channel becomes 191, then (3 * 191 +
    // 192) / 4 = 191.
    int r = (3 * GetRValue(scaled) + GetRValue(base)) / 4;
    int g = (3 * GetGValue(scaled) + GetGValue(base)) / 4;
    int b = (3 * GetBValue(scaled) + GetBValue(base)) / 4;
    return static_cast<DWORD>((r << 16) | (g << 8) | b);
}

// Shades the bottom strip and the side strip in d passes, from the inner edge outwards, with both
// far ends fading in. The loop bounds meet along diagonals, so for a rectangle at least 2d wide
// and high no pixel is shaded twice. That matters because shade darkens whatever the canvas
// already holds, and a second pass would leave a dark spot.
void DrawPerPixelShadow(DibCanvas& canvas, int w, int h, int d, int b1, int b2, COLORREF base, BOOL right)
{
    // Integer division, so d must not be 0, which DrawShadow checks. Brightness 100 to 75 over
    // depth 5 gives -5, and b2 - i * step then runs 75, 80, 85, 90, 95 outwards.
    int step = (b2 - b1) / d;
    auto shade = [&](int x, int y, int brightness) {
        int column = right ? x : w + d - x;
        int row = y - 1;
        if (canvas.Contains(column, row))
            canvas.At(column, row) = ShadowPixel(canvas.At(column, row), brightness, base);
    };
    for (int i = 0; i < d; ++i) {
        for (int y = h; y <= h + d - i - 1; ++y)
            shade(d + i, y, b2 - (d - i) * step);
        for (int x = 2 * d - i; x <= w + i - 1; ++x)
            shade(x, h + i, b2 - i * step);
        for (int y = 2 * d - i; y <= h + i; ++y)
            shade(w + i, y, b2 - i * step);
        for (int x = w; x <= w + d - i - 1; ++x)
            shade(x, d + i, b2 - (d - i) * step);
    }
}

void SaveStrip(CDC& dc, HDC memDC, CBitmap* bitmap, int x, int y, int width, int height, int bitmapWidth,
               int bitmapHeight)
{
    if (!bitmap)
        return;
    // The bitmap is one pixel larger than the copied strip across the shadow's depth.
    HBITMAP strip = ::CreateCompatibleBitmap(dc.GetSafeHdc(), bitmapWidth, bitmapHeight);
    if (!strip)
        return;
    // The handle passes to the caller's object, so it is not deleted here.
    bitmap->Attach(strip);
    // Selecting the strip replaces the canvas bitmap in this DC. The pixels therefore come from
    // the target DC, which must already show the finished shadow.
    ObjectSelector selection(memDC, strip);
    ::BitBlt(memDC, 0, 0, width, height, dc.GetSafeHdc(), x, y, SRCCOPY);
}

} // namespace

BOOL CLxDrawManager::DrawShadow(CRect rect, int d, int b1, int b2, CBitmap* bottomBitmap, CBitmap* sideBitmap,
                                COLORREF base, BOOL right)
{
    CDC& dc = m_dc;
    // Having nothing to draw counts as success; FALSE is kept for a canvas that could not be
    // created.
    if (d <= 0 || rect.IsRectEmpty())
        return TRUE;
    if (base == (COLORREF)-1)
        base = RGB(192, 192, 192);
    int w = rect.Width(), h = rect.Height();
    int sideX = right ? rect.right : rect.left - d;
    int bottomX = right ? rect.left : rect.left - d;
    // Both strips must be filled before they are reused. This path paints them as they are,
    // without looking at depth, colours or the present background.
    if (bottomBitmap && sideBitmap && bottomBitmap->GetSafeHandle() && sideBitmap->GetSafeHandle()) {
        ::DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(sideBitmap->GetSafeHandle()), 0,
                     sideX, rect.top, d, h + d, DST_BITMAP);
        ::DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(bottomBitmap->GetSafeHandle()), 0,
                     bottomX, rect.bottom, w + d, d, DST_BITMAP);
        return TRUE;
    }
    int areaX = right ? rect.left : rect.left - d;
    DibCanvas canvas(dc.GetSafeHdc(), w + d, h + d);
    if (!canvas.IsValid())
        return FALSE;
    // The background has to be in the canvas first, since the per-pixel path darkens what it finds
    // there.
    canvas.CopyFrom(dc.GetSafeHdc(), areaX, rect.top);
    BOOL rendered = FALSE;
    // The renderer takes darkness where this method takes brightness, so the defaults 100 and 75
    // are passed as 0 and 25.
    if (g_globalUiData.layeredWindowsSupported && !g_globalUiData.isWin9x)
        rendered = LxVisualServices().DrawShadowImage(canvas.Dc(), CRect(d, d, w + d, h + d), d, base, 100 - b1,
                                                      100 - b2, CLxToolBarImages::mirrorImages);
    // Also reached when the renderer reports failure. GDI batches its calls, so the flush makes
    // pending drawing land before the bits are read directly.
    if (!rendered) {
        ::GdiFlush();
        DrawPerPixelShadow(canvas, w, h, d, b1, b2, base, right);
    }
    canvas.CopyTo(dc.GetSafeHdc(), areaX, rect.top);
    // The strips are read back from the target, so they are saved after the canvas has been copied
    // there.
    SaveStrip(dc, canvas.Dc(), sideBitmap, sideX, rect.top, d, h + d, d + 1, h + d);
    SaveStrip(dc, canvas.Dc(), bottomBitmap, bottomX, rect.bottom, w + d, d, w + d, d + 1);
    return TRUE;
}

HBITMAP CreateShadowBitmap(int depth, COLORREF color, int minPercent, int maxPercent, double spread,
                           double colorScale)
{
    if (depth == 0)
        return nullptr;
    if (spread <= 0)
        spread = 1.0;
    if (color == (COLORREF)-1)
        color = RGB(192, 192, 192);
    // The radius is at least 3, so the smallest spot is 7 by 7. The odd side gives it a true
    // centre pixel.
    int r = std::max(depth, 3);
    int n = 2 * r + 1;
    void* bits = nullptr;
    HBITMAP dib = CreateDIB32(CSize(n, n), &bits);
    if (!dib)
        return nullptr;
    BYTE* pixels = static_cast<BYTE*>(bits);
    std::fill(pixels, pixels + n * n * 4, BYTE(0));
    double lo = minPercent / 100.0, hi = maxPercent / 100.0;
    // This is the squared radius of the circle that fits the square. For n = 7 it is 12.25, limit
    // 12, so offset (3, 1) at distance 10 is inside and (3, 2) at 13 is outside.
    double q = n * n / 4.0;
    int limit = static_cast<int>(std::floor(q + 0.5));
    // With spread 1 the exponential falls from 1 at the centre to about e^-2, or 0.14, at the rim.
    // A larger spread fades faster.
    double k = spread * (-2.0 / q);
    auto channel = [](double v) { return static_cast<BYTE>(std::clamp(v, 0.0, 255.0)); };
    BYTE* p = pixels;
    for (int i = -r; i <= r; ++i) {
        for (int j = -r; j <= r; ++j, p += 4) {
            int distance = j * j + i * i;
            // Pixels outside the circle keep the zero fill and stay transparent; the loop header
            // still advances p.
            if (distance > limit)
                continue;
            double v = std::min(std::max(std::exp(distance * k) * (hi - lo) + lo, lo), hi);
            // Colour is multiplied by the same v as alpha, which gives premultiplied pixels.
            // colorScale changes the colour bytes but leaves alpha alone.
            p[0] = channel(v * GetBValue(color) * colorScale);
            p[1] = channel(v * GetGValue(color) * colorScale);
            p[2] = channel(v * GetRValue(color) * colorScale);
            p[3] = channel(v * 255);
        }
    }
    return dib;
}
