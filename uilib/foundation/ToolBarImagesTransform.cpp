// CLxToolBarImages: rescaling, mirroring, recolouring, colour mapping and bitmap copies.
#include "framework/Pch.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/DibCanvas.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Pairs a fixed grey with the index of the system colour that stands for it. MapToSysColor looks
// up by the first field, MapFromSysColor by the second.
struct StandardColor {
    COLORREF color;
    int sysIndex;
};

// Both lookups scan in this order and stop at the first match. The order matters in the reverse
// direction: if two system colours are equal, the earlier row decides which grey comes back.
const StandardColor kStandardColors[] = {
    {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW},
    {RGB(192, 192, 192), COLOR_BTNFACE},
    {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
};

// COLORREF keeps red in the low byte, while a 32-bit DIB pixel read as a DWORD keeps blue there.
// The swap converts either way, so applying it twice restores the colour; the top byte comes out
// as 0.
COLORREF SwapRedBlue(COLORREF color)
{
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

// GetObjectW fills a whole DIBSECTION for DIB sections alone; for a device-dependent bitmap it
// returns the smaller size of a BITMAP. The size test therefore tells the two apart, and a true
// result means bmBits may be addressed directly. Callers that touch the bits call GdiFlush first,
// so that batched GDI drawing has landed.
bool ReadDib(HBITMAP bitmap, DIBSECTION& dib)
{
    return bitmap && ::GetObjectW(bitmap, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits;
}

} // namespace

// Returns a new bitmap that the caller owns, or null. Before Vista CopyImage does the whole job;
// later, a DIB section of 24 bits or more is recreated at its own depth and row order, and
// anything else becomes a compatible bitmap.
HBITMAP CopyBitmap(HBITMAP bitmap)
{
    if (!bitmap)
        return nullptr;
    if (!g_globalUiData.isVistaOrLater)
        return static_cast<HBITMAP>(::CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info = {};
    if (::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return nullptr;
    int height = std::abs(info.bmHeight);
    CBitmap copy;
    DIBSECTION dib = {};
    if (info.bmBitsPixel >= 24 && ReadDib(bitmap, dib)) {
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof(header);
        header.biWidth = info.bmWidth;
        // The height comes from the DIB header because its sign carries the row order. A top-down
        // source thus gives a top-down copy.
        header.biHeight = dib.dsBmih.biHeight;
        header.biPlanes = info.bmPlanes;
        header.biBitCount = info.bmBitsPixel;
        header.biCompression = BI_RGB;
        void* bits = nullptr;
        copy.Attach(
            ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    }
    {
        // This block ends the life of both BitmapDC objects before the handle is detached and
        // handed out.
        BitmapDC source(bitmap);
        // Reached for shallow or device-dependent bitmaps, and as a fallback when CreateDIBSection
        // fails. The format is taken from the bitmap selected in the source DC; a fresh memory DC
        // would yield a monochrome copy.
        if (!copy.GetSafeHandle() && !copy.Attach(::CreateCompatibleBitmap(source.Dc(), info.bmWidth, height)))
            return nullptr;
        BitmapDC target(copy);
        ::BitBlt(target.Dc(), 0, 0, info.bmWidth, height, source.Dc(), 0, 0, SRCCOPY);
    }
    return static_cast<HBITMAP>(copy.Detach());
}

// Builds the region of pixels that differ from the given colour. It starts as the full rectangle
// and loses one pixel per match: in a 3 by 1 bitmap whose middle pixel matches, x = 0 and x = 2
// remain. The caller owns the returned region.
HRGN CreateRegionFromBitmap(HBITMAP bitmap, COLORREF color)
{
    BITMAP info = {};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return nullptr;
    int height = std::abs(info.bmHeight);
    HRGN region = ::CreateRectRgn(0, 0, info.bmWidth, height);
    BitmapDC source(bitmap);
    CRgn pixel;
    pixel.CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            if (::GetPixel(source.Dc(), x, y) != color)
                continue;
            // Right and bottom edges of a region rectangle are exclusive, so x + 1 and y + 1 cover
            // exactly one pixel. The same region object is reshaped for every match instead of
            // creating a new one.
            pixel.SetRectRgn(x, y, x + 1, y + 1);
            ::CombineRgn(region, region, pixel, RGN_DIFF);
        }
    }
    return region;
}

// Colours outside the table are returned unchanged. With rgbQuad set, both the argument and the
// result have red and blue exchanged.
COLORREF MapToSysColor(COLORREF color, BOOL rgbQuad)
{
    for (const StandardColor& entry : kStandardColors) {
        COLORREF standard = rgbQuad ? SwapRedBlue(entry.color) : entry.color;
        if (standard == color) {
            COLORREF system = g_globalUiData.GetSysColor(entry.sysIndex);
            // The table greys have three equal channels, so the swap leaves them as they are; it
            // is the system colour, which may be tinted, that needs it.
            return rgbQuad ? SwapRedBlue(system) : system;
        }
    }
    return color;
}

// Inverse lookup of MapToSysColor. The system colour is swapped before the comparison, because the
// argument is already in swapped order when rgbQuad is set.
COLORREF MapFromSysColor(COLORREF color, BOOL rgbQuad)
{
    for (const StandardColor& entry : kStandardColors) {
        COLORREF system = g_globalUiData.GetSysColor(entry.sysIndex);
        if (rgbQuad)
            system = SwapRedBlue(system);
        if (system == color)
            return rgbQuad ? SwapRedBlue(entry.color) : entry.color;
    }
    return color;
}

// Recolours a copy and, on success, deletes the caller's bitmap and stores the new handle in its
// place, so other copies of the old handle become invalid. On failure the handle is left as it
// was. A source of -1 maps through the system colour table; otherwise exact matches of source
// become destination, which must then be given.
BOOL MapBitmapColors(HBITMAP& bitmap, BOOL rgbQuad, COLORREF source, COLORREF destination)
{
    if (!bitmap || (source != (COLORREF)-1 && destination == (COLORREF)-1))
        return FALSE;
    BITMAP info = {};
    if (::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return FALSE;
    int height = std::abs(info.bmHeight);
    CBitmap copy;
    {
        BitmapDC from(bitmap);
        if (!from.Ok() || !copy.Attach(::CreateCompatibleBitmap(from.Dc(), info.bmWidth, height)))
            return FALSE;
        BitmapDC to(copy);
        if (!to.Ok())
            return FALSE;
        ::BitBlt(to.Dc(), 0, 0, info.bmWidth, height, from.Dc(), 0, 0, SRCCOPY);
        for (int x = 0; x < info.bmWidth; ++x) {
            for (int y = 0; y < height; ++y) {
                COLORREF c = ::GetPixel(to.Dc(), x, y);
                // In table mode each pixel is looked up separately; in single-colour mode,
                // anything that is not exactly source keeps its value.
                COLORREF mapped = source == (COLORREF)-1 ? MapToSysColor(c, rgbQuad) : (c == source ? destination : c);
                if (mapped != c)
                    ::SetPixel(to.Dc(), x, y, mapped);
            }
        }
    }
    ::DeleteObject(bitmap);
    // Detaching stops the local wrapper from deleting the bitmap that the caller now holds.
    bitmap = static_cast<HBITMAP>(copy.Detach());
    return TRUE;
}

// The member is passed by reference, so stripBitmap holds the new handle after a successful call.
BOOL CLxToolBarImages::MapColors(BOOL rgbQuad, COLORREF source, COLORREF destination)
{
    return MapBitmapColors(stripBitmap, rgbQuad, source, destination);
}

// Flips each image of width w in place and keeps the order of the images in the strip. A null
// bitmap counts as success. Columns beyond the last whole image stay untouched: width 10 with w =
// 4 gives two images and leaves two columns alone.
BOOL MirrorBitmapImages(HBITMAP bitmap, int w)
{
    if (!bitmap)
        return TRUE;
    BITMAP info = {};
    // An image width of 0 or less gives no images to mirror (the count would divide by it).
    if (::GetObjectW(bitmap, sizeof(info), &info) == 0 || w <= 0)
        return FALSE;
    int count = info.bmWidth / w;
    int height = std::abs(info.bmHeight);
    if (info.bmBitsPixel == 32) {
        DIBSECTION dib = {};
        // Pixels of 32 bits are swapped as whole DWORDs so that alpha moves with the colour, which
        // GetPixel and SetPixel would not carry. This needs direct access to the bits, hence the
        // failure for anything but a DIB section.
        if (!ReadDib(bitmap, dib))
            return FALSE;
        ::GdiFlush();
        DWORD* pixels = static_cast<DWORD*>(dib.dsBm.bmBits);
        for (int image = 0; image < count; ++image)
            for (int row = 0; row < height; ++row) {
                // Rows of 32-bit pixels need no padding, so the width alone serves as the row
                // step. Row order is irrelevant here, since pixels move only within their row.
                DWORD* line = pixels + row * info.bmWidth + image * w;
                // Stopping at half the width avoids swapping every pair back again. With w = 5 the
                // pairs are 0 and 4, 1 and 3, and the middle column stays.
                for (int k = 0; k < w / 2; ++k)
                    std::swap(line[k], line[w - 1 - k]);
            }
        return TRUE;
    }
    BitmapDC selected(bitmap);
    for (int image = 0; image < count; ++image)
        for (int row = 0; row < height; ++row)
            for (int k = 0; k < w / 2; ++k) {
                int a = image * w + k, b = image * w + w - 1 - k;
                COLORREF left = ::GetPixel(selected.Dc(), a, row);
                ::SetPixel(selected.Dc(), a, row, ::GetPixel(selected.Dc(), b, row));
                ::SetPixel(selected.Dc(), b, row, left);
            }
    return TRUE;
}

// Counterpart of MirrorBitmapImages for images stacked on top of each other, each h rows high. A
// strip that is just h rows high counts as one image and is flipped as a whole.
BOOL MirrorBitmapImagesVert(HBITMAP bitmap, int h)
{
    if (!bitmap)
        return TRUE;
    BITMAP info = {};
    // An image height of 0 or less gives no images to mirror (the count would divide by it).
    if (::GetObjectW(bitmap, sizeof(info), &info) == 0 || h <= 0)
        return FALSE;
    int count = std::abs(info.bmHeight) / h;
    // Below 16 bits the rows are swapped pixel by pixel through GDI, which also works without a
    // DIB section. From 16 bits up whole rows are exchanged in memory, and a DIB section is
    // required.
    if (info.bmBitsPixel < 16) {
        BitmapDC selected(bitmap);
        for (int image = 0; image < count; ++image)
            for (int l = 0; l < h / 2; ++l)
                for (int x = 0; x < info.bmWidth; ++x) {
                    int a = image * h + l, b = image * h + h - 1 - l;
                    COLORREF top = ::GetPixel(selected.Dc(), x, a);
                    ::SetPixel(selected.Dc(), x, a, ::GetPixel(selected.Dc(), x, b));
                    ::SetPixel(selected.Dc(), x, b, top);
                }
        return TRUE;
    }
    DIBSECTION dib = {};
    if (!ReadDib(bitmap, dib) || dib.dsBm.bmBitsPixel != info.bmBitsPixel)
        return FALSE;
    ::GdiFlush();
    // DIB rows are padded to a multiple of four bytes. At 24 bits and width 5 a row holds 15
    // bytes, and the rounding gives 16.
    int stride = ((info.bmBitsPixel * info.bmWidth / 8) + 3) & ~3;
    BYTE* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    std::vector<BYTE> temp(stride);
    for (int image = 0; image < count; ++image)
        for (int l = 0; l < h / 2; ++l) {
            BYTE* a = bits + (image * h + l) * stride;
            BYTE* b = bits + (image * h + h - 1 - l) * stride;
            std::memcpy(temp.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, temp.data(), stride);
        }
    return TRUE;
}

namespace {

// Mirrors the strip and, when it succeeded, the faded and shadow copies with it.
BOOL MirrorStripAndCopies(BOOL (*mirror)(HBITMAP, int), int extent, HBITMAP strip, HBITMAP faded, HBITMAP shadow)
{
    // The strip goes first, and its failure leaves the copies unflipped so that they still match
    // it. Results for the copies are ignored.
    if (!mirror(strip, extent))
        return FALSE;
    if (faded)
        mirror(faded, extent);
    if (shadow)
        mirror(shadow, extent);
    return TRUE;
}

} // namespace

BOOL CLxToolBarImages::Mirror()
{
    return MirrorStripAndCopies(MirrorBitmapImages, imageSize.cx, stripBitmap, fadedBitmap, shadowBitmap);
}

BOOL CLxToolBarImages::MirrorVert()
{
    return MirrorStripAndCopies(MirrorBitmapImagesVert, imageSize.cy, stripBitmap, fadedBitmap, shadowBitmap);
}

// Resamples every image separately into a new 32-bit strip. Strips under 24 bits and a factor of 0
// are refused, while a factor that changes nothing after rounding returns TRUE without work. The
// new strip and size are stored only once the resampling is complete.
BOOL CLxToolBarImages::ScaleImages(double factor)
{
    if (!stripBitmap || bitsPerPixel < 24 || factor == 0.0)
        return FALSE;
    if (factor == 1.0)
        return TRUE;
    // Adding 0.5 rounds to the nearest whole pixel: 15 scaled by 1.5 is 22.5 and becomes 23.
    CSize newSize(static_cast<int>(factor * imageSize.cx + 0.5), static_cast<int>(factor * imageSize.cy + 0.5));
    if (newSize == imageSize || newSize.cx <= 0 || newSize.cy <= 0 || imageSize.cx <= 0 || imageSize.cy <= 0
        || imageCount == 0)
        return TRUE;
    DIBSECTION dib = {};
    BITMAP info = {};
    ::GetObjectW(stripBitmap, sizeof(info), &info);
    BOOL negative = ReadDib(stripBitmap, dib) && dib.dsBmih.biHeight < 0;
    // A single recorded image that is lower than the bitmap means the images are stacked
    // vertically. A strip 48 rows high with imageSize.cy = 16 is then handled as three images.
    bool stacked = imageCount == 1 && imageSize.cy < std::abs(info.bmHeight);
    int count = stacked ? std::abs(info.bmHeight) / imageSize.cy : imageCount;

    // Kept so that both failure exits below can restore scale and leave it in step with the
    // unchanged strip.
    double previousScale = scale;
    scale *= factor;
    CBitmap source;
    if (!source.Attach(CopyBitmapTo32(stripBitmap, transparentColor))) {
        scale = previousScale;
        return FALSE;
    }
    CSize destSize = stacked ? CSize(newSize.cx, newSize.cy * count) : CSize(newSize.cx * count, newSize.cy);
    void* destBits = nullptr;
    CBitmap dest;
    DIBSECTION srcDib = {};
    // A negative height asks for a top-down DIB, so the result keeps the row order of the old
    // strip.
    if (!dest.Attach(CreateDIB32(CSize(destSize.cx, negative ? -destSize.cy : destSize.cy), &destBits))
        || !ReadDib(source, srcDib)) {
        scale = previousScale;
        return FALSE;
    }
    // Shrinking uses the Lanczos filter and enlarging uses Mitchell.
    int filter = factor < 1.0 ? Lanczos3Filter : MitchellFilter;
    CLxZoomKernel horz, vert;
    // All images share one cell size, so one kernel per axis serves them all. Its indices are
    // relative to a cell; srcX0 and srcY0 below move them to the image being scaled.
    horz.Create(imageSize.cx, newSize.cx, 0, imageSize.cx, filter);
    vert.Create(imageSize.cy, newSize.cy, 0, imageSize.cy, filter);

    ::GdiFlush();
    const BYTE* src = static_cast<const BYTE*>(srcDib.dsBm.bmBits);
    BYTE* dst = static_cast<BYTE*>(destBits);
    int srcWidth = srcDib.dsBm.bmWidth;
    int srcHeight = std::abs(srcDib.dsBm.bmHeight);
    // Rows are addressed top-down inside each image cell, whatever the DIB's orientation.
    bool srcBottomUp = srcDib.dsBmih.biHeight > 0;
    bool dstBottomUp = !negative;
    for (int image = 0; image < count; ++image) {
        int srcX0 = stacked ? 0 : image * imageSize.cx, srcY0 = stacked ? image * imageSize.cy : 0;
        int dstX0 = stacked ? 0 : image * newSize.cx, dstY0 = stacked ? image * newSize.cy : 0;
        for (int y = 0; y < newSize.cy && y < vert.GetSize(); ++y) {
            int dstRow = dstY0 + y;
            // In a bottom-up DIB the top row is stored last: with 24 rows, row 0 lies at position
            // 23. The source line below is found in the same way.
            BYTE* dstLine = dst + (dstBottomUp ? destSize.cy - 1 - dstRow : dstRow) * destSize.cx * 4;
            for (int x = 0; x < newSize.cx && x < horz.GetSize(); ++x) {
                double sum[4] = {};
                const ZoomKernelEntry& ve = vert[y];
                const ZoomKernelEntry& he = horz[x];
                for (unsigned v = 0; v < ve.count; ++v) {
                    int srcRow = srcY0 + ve.weights[v].index;
                    const BYTE* srcLine = src + (srcBottomUp ? srcHeight - 1 - srcRow : srcRow) * srcWidth * 4;
                    // Each source row is first combined horizontally, then added with its vertical
                    // weight, so that weight is applied once per row and channel instead of once
                    // per sample.
                    double rowSum[4] = {};
                    for (unsigned hI = 0; hI < he.count; ++hI) {
                        const BYTE* p = srcLine + (srcX0 + he.weights[hI].index) * 4;
                        for (int c = 0; c < 4; ++c)
                            rowSum[c] += he.weights[hI].weight * p[c];
                    }
                    for (int c = 0; c < 4; ++c)
                        sum[c] += ve.weights[v].weight * rowSum[c];
                }
                BYTE* out = dstLine + (dstX0 + x) * 4;
                // Both filters have negative weights, so a sum can fall below 0 or exceed 255 next
                // to sharp edges. Without the clamp the conversion to BYTE would give wrong
                // values.
                for (int c = 0; c < 4; ++c)
                    out[c] = static_cast<BYTE>(std::clamp(sum[c], 0.0, 255.0));
                // Channels were clamped independently, so a colour may exceed its alpha, which
                // premultiplied pixels must not do.
                ClampColorToAlpha(out, out[3]);
            }
        }
    }
    // Filled on the first scaling only, so repeated scaling keeps the size from before the first
    // one.
    if (unscaledImageSize == CSize(0, 0))
        unscaledImageSize = imageSize;
    imageSize = newSize;
    unscaledTransparentColor = transparentColor;
    // The new strip carries transparency in its alpha channel, so no key colour applies any more.
    transparentColor = (COLORREF)-1;
    ReplaceStrip(static_cast<HBITMAP>(dest.Detach()));
    bitsPerPixel = 32;
    // Images derived from the strip still have the old size and must go.
    DeleteDerivedImages();
    return stripBitmap != nullptr;
}

// Edits the strip's bits in place. Pixels whose hue is within recolorHueTolerance of h1 are
// shifted by the given offsets instead of being set to one colour, so differences in shade
// survive.
void CLxToolBarImages::RecolorByPixels(double h1, double dH, double dS, double dL, BOOL keep)
{
    auto recolor = [&](COLORREF c, COLORREF& out) {
        double h, s, l;
        CLxDrawManager::RGBtoHSL(c, &h, &s, &l);
        if (std::fabs(h1 - h) >= recolorHueTolerance)
            return false;
        // HLStoRGB takes lightness before saturation, whereas RGBtoHSL returns saturation first.
        // Hue is cyclic and goes through PositiveFraction, while the other two are clamped to
        // their range.
        out = CLxDrawManager::HLStoRGB(PositiveFraction(h + dH), keep ? l : std::clamp(l + dL, 0.0, 1.0),
                                       std::clamp(s + dS, 0.0, 1.0));
        return true;
    };
    // Without a transparent colour the button face colour is taken as background. The key protects
    // pixels in the 24-bit branch; the 32-bit branch relies on alpha.
    COLORREF key = transparentColor == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparentColor;
    DIBSECTION dib = {};
    if (!ReadDib(stripBitmap, dib))
        return;
    ::GdiFlush();
    int width = dib.dsBm.bmWidth, height = std::abs(dib.dsBm.bmHeight);
    BYTE* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
    if (dib.dsBm.bmBitsPixel == 24) {
        int stride = ((width * 24 + 31) / 32) * 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = bits + y * stride + x * 3;
                COLORREF c = RGB(p[2], p[1], p[0]), out = c;
                if (c != key && recolor(c, out)) {
                    p[0] = GetBValue(out);
                    p[1] = GetGValue(out);
                    p[2] = GetRValue(out);
                }
            }
    } else if (dib.dsBm.bmBitsPixel == 32) {
        for (int i = 0; i < width * height; ++i) {
            BYTE* p = bits + i * 4;
            BYTE a = p[3];
            // Fully transparent pixels have no colour to recover, and the division below would be
            // by zero.
            if (a == 0)
                continue;
            // Stored channels are premultiplied, so they are divided by alpha to get the true hue.
            // A channel of 64 at alpha 128 becomes 127, and multiplying back gives 63.
            COLORREF c = RGB(p[2] * 255 / a, p[1] * 255 / a, p[0] * 255 / a), out = c;
            // Only recoloured pixels are written back: the round trip through straight colour would darken the
            // other half-transparent pixels by truncation.
            if (recolor(c, out)) {
                p[0] = static_cast<BYTE>(GetBValue(out) * a / 255);
                p[1] = static_cast<BYTE>(GetGValue(out) * a / 255);
                p[2] = static_cast<BYTE>(GetRValue(out) * a / 255);
            }
        }
    }
}

// Turns the difference between base and target into hue, saturation and lightness offsets and
// applies them to pixels with a hue close to base. Strips of 24 bits or more with accessible bits
// go to RecolorByPixels; others are recoloured through GDI on a copy, so a failed copy leaves the
// strip as it was.
void CLxToolBarImages::RecolorImages(COLORREF base, COLORREF target, BOOL keepLightness)
{
    double h1, s1, l1, h2, s2, l2;
    CLxDrawManager::RGBtoHSL(base, &h1, &s1, &l1);
    CLxDrawManager::RGBtoHSL(target, &h2, &s2, &l2);
    // The request to keep lightness takes effect only for target hues in the upper half of the
    // range; for others the lightness offset is still applied.
    BOOL keep = keepLightness && h2 > 0.5;
    double dH = h2 - h1, dS = s2 - s1, dL = l2 - l1;
    DIBSECTION dib = {};
    // For a device-dependent bitmap GetObjectW fills just the leading BITMAP part, which is all
    // the GDI path reads later.
    if (!stripBitmap || ::GetObjectW(stripBitmap, sizeof(dib), &dib) == 0)
        return;
    if (bitsPerPixel >= 24 && ReadDib(stripBitmap, dib)) {
        RecolorByPixels(h1, dH, dS, dL, keep);
        return;
    }
    CBitmap copy;
    if (!copy.Attach(CopyBitmap(stripBitmap)))
        return;
    COLORREF key = transparentColor == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparentColor;
    {
        BitmapDC selected(copy);
        BITMAP info = dib.dsBm;
        for (int x = 0; x < info.bmWidth; ++x)
            for (int y = 0; y < std::abs(info.bmHeight); ++y) {
                COLORREF c = ::GetPixel(selected.Dc(), x, y);
                if (c == key)
                    continue;
                double h, s, l;
                CLxDrawManager::RGBtoHSL(c, &h, &s, &l);
                if (std::fabs(h1 - h) >= recolorHueTolerance)
                    continue;
                COLORREF out = CLxDrawManager::HLStoRGB(PositiveFraction(h + dH),
                                                        keep ? l : std::clamp(l + dL, 0.0, 1.0),
                                                        std::clamp(s + dS, 0.0, 1.0));
                if (out != c)
                    ::SetPixel(selected.Dc(), x, y, out);
            }
    }
    ReplaceStrip(static_cast<HBITMAP>(copy.Detach()));
    DeleteDerivedImages();
}

// The factor is stored even when remember is false; paleApplied tells whether it is in force.
void CLxToolBarImages::MakePale(double factor, BOOL remember)
{
    MakeBitmapPale(stripBitmap, transparentColor, factor);
    DeleteDerivedImages();
    paleApplied = remember;
    paleFactor = factor;
}

// The amount is relative to no change: 0.2 is passed on as a factor of 1.2, and -0.2 as 0.8.
// ScaleLightness takes the factor itself.
void CLxToolBarImages::ShiftLightness(double amount)
{
    AdjustBitmapLightness(stripBitmap,
                          transparentColor == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparentColor,
                          1.0 + amount);
    DeleteDerivedImages();
}

void CLxToolBarImages::ScaleLightness(double factor)
{
    AdjustBitmapLightness(stripBitmap,
                          transparentColor == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparentColor, factor);
    DeleteDerivedImages();
}

namespace {

// The strip copied into a 32-bit DIB as it is drawn: pixels keep their colour and a zero top byte, so the
// transparent colour keeps its value for the grey pass.
HBITMAP PlainCopy32(HBITMAP strip)
{
    BITMAP info = {};
    if (::GetObjectW(strip, sizeof(info), &info) == 0)
        return nullptr;
    BitmapDC source(strip);
    DibCanvas canvas(source.Dc(), info.bmWidth, std::abs(info.bmHeight));
    if (!source.Ok() || !canvas.IsValid())
        return nullptr;
    canvas.CopyFrom(source.Dc(), 0, 0);
    // Detaching hands the bitmap to the caller before the canvas is destroyed.
    return canvas.DetachBitmap();
}

} // namespace

// Replaces the strip with a grey version, working on a copy so that a failure leaves the strip
// alone. Pixels with alpha are computed one by one; the rest go through GrayRect, which is given
// the key colour.
BOOL CLxToolBarImages::GrayImages(int percentage)
{
    // Recorded before the early return, so the request is remembered even when there is no strip
    // or the display is too shallow to grey it.
    grayed = TRUE;
    grayPercentage = percentage;
    if (!stripBitmap || g_globalUiData.bitsPerPixel < 9 || !g_globalUiData.isWin2000OrLater)
        return TRUE;
    const BOOL alphaPixels = bitsPerPixel == 32 && alphaBlendFn;
    CBitmap copy;
    if (!copy.Attach(alphaPixels ? CopyBitmapTo32(stripBitmap) : PlainCopy32(stripBitmap)))
        return FALSE;
    // Zero or a negative percentage selects 130, which brightens: the channel factor is then 1.3.
    int p = percentage <= 0 ? 130 : percentage;
    if (alphaPixels) {
        DIBSECTION dib = {};
        if (!ReadDib(copy, dib) || dib.dsBm.bmBitsPixel != 32)
            return FALSE;
        ::GdiFlush();
        BYTE* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
        int count = dib.dsBm.bmWidth * std::abs(dib.dsBm.bmHeight);
        for (int i = 0; i < count; ++i) {
            BYTE* px = bits + i * 4;
            double h, s, l;
            CLxDrawManager::RGBtoHSL(RGB(px[2], px[1], px[0]), &h, &s, &l);
            // Saturation 0 removes the colour and leaves a grey of the same lightness.
            COLORREF g = CLxDrawManager::HLStoRGB(h, l, 0);
            COLORREF t = CLxDrawManager::ScaleColorChannels(g, p * 0.01, p * 0.01, p * 0.01);
            BYTE a = px[3];
            px[0] = static_cast<BYTE>(GetBValue(t) * a / 255);
            px[1] = static_cast<BYTE>(GetGValue(t) * a / 255);
            px[2] = static_cast<BYTE>(GetRValue(t) * a / 255);
        }
    } else {
        BITMAP info = {};
        ::GetObjectW(copy, sizeof(info), &info);
        BitmapDC selected(copy);
        CLxDrawManager manager(selected.Cdc());
        manager.GrayRect(CRect(0, 0, info.bmWidth, std::abs(info.bmHeight)), p,
                         transparentColor == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparentColor,
                         (COLORREF)-1);
    }
    ReplaceStrip(static_cast<HBITMAP>(copy.Detach()));
    return TRUE;
}

// Makes near-white pixels transparent and turns the rest white while keeping their alpha. Strips
// below 32 bits are left alone, and that counts as success.
BOOL CLxToolBarImages::ConvertToWhiteGlyphs()
{
    if (!stripBitmap || g_globalUiData.bitsPerPixel < 9 || !g_globalUiData.isWin2000OrLater || bitsPerPixel < 32)
        return TRUE;
    CBitmap copy;
    if (!copy.Attach(CopyBitmapTo32(stripBitmap)))
        return FALSE;
    DIBSECTION dib = {};
    if (alphaBlendFn && ReadDib(copy, dib)) {
        ::GdiFlush();
        BYTE* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
        int count = dib.dsBm.bmWidth * std::abs(dib.dsBm.bmHeight);
        for (int i = 0; i < count; ++i) {
            BYTE* px = bits + i * 4;
            double h, s, l;
            CLxDrawManager::RGBtoHSL(RGB(px[2], px[1], px[0]), &h, &s, &l);
            // Setting the colour channels equal to alpha is white in premultiplied form: alpha 128
            // gives 128 in all four bytes, a half-transparent white. Clearing the whole DWORD
            // removes alpha too.
            if (l >= 0.87)
                *reinterpret_cast<DWORD*>(px) = 0;
            else
                px[0] = px[1] = px[2] = px[3];
        }
    }
    ReplaceStrip(static_cast<HBITMAP>(copy.Detach()));
    return TRUE;
}

// Moves the strip from key-colour transparency to 32 bits. Passing -1 uses the strip's own
// transparentColor, and a strip already at 32 bits is accepted unchanged.
BOOL CLxToolBarImages::ConvertTo32Bits(COLORREF transparent)
{
    if (!stripBitmap)
        return FALSE;
    if (bitsPerPixel == 32)
        return TRUE;
    if (transparent == (COLORREF)-1)
        transparent = transparentColor;
    HBITMAP copy = CopyBitmapTo32(stripBitmap, transparent);
    if (!copy)
        return FALSE;
    // Reached only with a finished copy, so a failure above changes no member. Depth and key
    // colour are then updated together with the strip, because other methods choose their pixel
    // path by them.
    ReplaceStrip(copy);
    transparentColor = (COLORREF)-1;
    bitsPerPixel = 32;
    DeleteDerivedImages();
    return TRUE;
}
