// Resampling kernel, 32-bit memory DC, bitmap-bits cursor and the in-place bitmap effects.
#include "framework/Pch.h"
#include "uilib/foundation/BitmapEffects.h"
#include "framework/ScreenDC.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/TransferFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>

namespace {


// Computes filter weights for resampling, gives byte access to bitmap rows, and recolours or turns
// bitmaps. CLxZoomKernel picks a filter through kFilters and stores, for each destination pixel,
// source indexes with weights. Greyscale, colour table and blend each pass a lambda to
// ChangeBitmapPixels, which walks the rows with BitmapBitsAccessor or falls back to GetPixel and
// SetPixel; lightness has its own loop. Icon conversion draws into a CMemoryDC and then edits its
// 32-bit pixels. GDI batches drawing, so GdiFlush has to come before pixels are touched directly.
double BoxFilterFn(double x) { return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0; }

// Weight falls in a straight line with distance: 0.75 at 0.25, 0 from 1 on. This is bilinear
// interpolation when enlarging.
double TriangleFilterFn(double x)
{
    x = std::abs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

double HermiteFilterFn(double x)
{
    double a = std::abs(x);
    // A smooth step without negative weights: 1 at distance 0, 0.5 at 0.5, 0 at 1.
    return a < 1.0 ? 2.0 * a * a * a - 3.0 * x * x + 1.0 : 0.0;
}

double BellFilterFn(double x)
{
    double a = std::abs(x);
    // The two pieces meet at distance 0.5, where both give 0.5, and the outer one reaches 0 at
    // 1.5.
    if (a < 0.5)
        return 0.75 - x * x;
    if (a < 1.5)
        return 0.5 * (a - 1.5) * (a - 1.5);
    return 0.0;
}

double BSplineFilterFn(double x)
{
    double a = std::abs(x);
    // The centre weighs only 2/3 and each neighbour at distance 1 weighs 1/6, so this filter
    // softens the picture even at unchanged size. Both pieces give 1/6 at distance 1.
    if (a < 1.0)
        return 0.5 * a * a * a - x * x + 2.0 / 3.0;
    if (a < 2.0)
        return (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0;
    return 0.0;
}

double Sinc(double x)
{
    // Avoids 0/0; 1 is the limit of sin(x)/x at zero.
    if (x == 0.0)
        return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

double Lanczos3FilterFn(double x)
{
    // Weights can be negative, about -0.135 at distance 1.5, so a resampled sum may leave the 0 to
    // 255 range and needs clamping by whoever applies it.
    return std::abs(x) < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
}

double MitchellFilterFn(double x)
{
    // The usual Mitchell-Netravali choice. It gives 8/9 at distance 0 and 1/18 at distance 1,
    // where the two pieces join.
    const double B = 1.0 / 3.0, C = 1.0 / 3.0;
    double a = std::abs(x), x2 = x * x;
    if (a < 1.0)
        return ((12 - 9 * B - 6 * C) * a * x2 + (-18 + 12 * B + 6 * C) * x2 + (6 - 2 * B)) / 6.0;
    if (a < 2.0)
        return ((-B - 6 * C) * a * x2 + (6 * B + 30 * C) * x2 + (-12 * B - 48 * C) * a + (8 * B + 24 * C)) / 6.0;
    return 0.0;
}

struct FilterInfo
{
    double (*fn)(double);
    // The distance beyond which fn is zero. Create sizes its window from it, so too small a value
    // would cut weights off.
    double support;
};

// The position in this table is the filter number that callers pass to Create, so the order must
// stay.
const FilterInfo kFilters[] = {
    {BoxFilterFn, 0.5},      {TriangleFilterFn, 1.0}, {HermiteFilterFn, 1.0},  {BellFilterFn, 1.5},
    {BSplineFilterFn, 2.0},  {Lanczos3FilterFn, 3.0}, {MitchellFilterFn, 2.0},
};

} // namespace

CLxZoomKernel::~CLxZoomKernel()
{
    Free();
}

// Leaves the kernel empty with a count of 0, so calling it again, as Create and the destructor
// may, does no harm.
void CLxZoomKernel::Free()
{
    for (int i = 0; i < m_count; ++i)
        delete[] m_entries[i].weights;
    delete[] m_entries;
    m_entries = nullptr;
    m_count = 0;
}

// For each destination pixel, collects the source pixels under the filter and their weights. Sizes
// below 1 return before Free, so an earlier kernel then stays as it was.
void CLxZoomKernel::Create(int srcSize, int dstSize, int offset, int srcLength, int filter)
{
    if (srcSize < 1 || dstSize < 1)
        return;
    if (srcLength < 1)
        srcLength = srcSize; // the mirroring below divides by it
    Free();
    m_count = dstSize;
    m_entries = new ZoomKernelEntry[dstSize];
    // A number out of range takes the nearest end of the table: -1 gives the box filter, 9 gives
    // Mitchell.
    const FilterInfo& info = kFilters[std::clamp(filter, 0, static_cast<int>(std::size(kFilters)) - 1)];
    double scale = static_cast<double>(dstSize) / srcSize;
    double argScale = 1.0, window = info.support;
    if (scale < 1.0) {
        // When shrinking, the filter is stretched over the source so that no pixel is skipped: at
        // scale 0.5 the triangle's window grows from 1 to 2 and distances are halved to match.
        argScale = scale;
        window = info.support / scale;
    }
    for (int i = 0; i < dstSize; ++i) {
        ZoomKernelEntry& entry = m_entries[i];
        // Maps pixel centres rather than corners. At scale 0.5, destination pixel 0 lands at 0.5 /
        // 0.5 - 0.5 = 0.5, midway between source pixels 0 and 1.
        double center = (i + 0.5) / scale - 0.5;
        int left = static_cast<int>(std::floor(center - window));
        int right = static_cast<int>(std::ceil(center + window));
        // Both ends are included, hence the + 1: centre 0.5 with window 2 gives -2 to 3, six
        // slots. Zero weights and merged indexes use none, so this is an upper bound.
        entry.weights = new ZoomKernelWeight[right - left + 1];
        double total = 0.0;
        bool seen = false, mirrored = false;
        for (int j = left; j <= right; ++j) {
            double w = info.fn((center - j) * argScale);
            if (w == 0.0) {
                // Zeros before the first weight are skipped; a zero after it ends the scan.
                if (seen)
                    break;
                continue;
            }
            seen = true;
            int k = offset + j;
            // Indexes outside the source are folded back in. With srcLength 10, -1 becomes 1, 10
            // becomes 9 and 11 becomes 8; the remainder keeps far-off indexes within 0 to 9.
            if (k < 0) {
                k = -(k % srcLength);
                mirrored = true;
            } else if (k >= srcLength) {
                k = srcLength - (k % srcLength) - 1;
                mirrored = true;
            }
            total += w;
            // Folding can yield an index that is already stored, so its weights are added
            // together. The flag stays set for the rest of the scan because a later, unfolded
            // index may match an earlier folded one.
            if (mirrored) {
                auto* end = entry.weights + entry.count;
                auto* found = std::find_if(entry.weights, end, [k](const ZoomKernelWeight& z) { return z.index == k; });
                if (found != end) {
                    found->weight += w;
                    continue;
                }
            }
            entry.weights[entry.count++] = ZoomKernelWeight{k, w};
        }
        // Scales the weights to a sum of 1, so an evenly coloured area keeps its colour. Triangle
        // weights 0.25, 0.75, 0.75, 0.25 add up to 2 and become 0.125, 0.375, 0.375, 0.125.
        if (total != 0.0)
            for (unsigned n = 0; n < entry.count; ++n)
                entry.weights[n].weight /= total;
    }
}

CMemoryDC::~CMemoryDC()
{
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    if (m_dc.GetSafeHdc() && m_oldBitmap)
        ::SelectObject(m_dc.GetSafeHdc(), m_oldBitmap);
    m_bitmap.DeleteObject();
    m_dc.DeleteDC();
}

void CMemoryDC::EnsureDC()
{
    if (m_dc.GetSafeHdc())
        return;
    // The temporary screen DC lives until the end of this statement, long enough for the call.
    m_dc.Attach(::CreateCompatibleDC(CScreenDC()));
}

void CMemoryDC::SetSize(const CSize& size)
{
    EnsureDC();
    // A bitmap of the same size is kept together with its contents; only a different size replaces
    // it.
    if (m_bitmap.GetSafeHandle() && size != m_size) {
        if (m_oldBitmap)
            ::SelectObject(m_dc.GetSafeHdc(), m_oldBitmap);
        m_oldBitmap = nullptr;
        m_bitmap.DeleteObject();
    }
    m_size = size;
    if (!m_bitmap.GetSafeHandle()) {
        HBITMAP dib = CreateDIB32(size);
        if (dib) {
            m_bitmap.Attach(dib);
            m_oldBitmap = ::SelectObject(m_dc.GetSafeHdc(), dib);
        }
    }
    // Runs even when the size did not change, but not if the DIB could not be created.
    if (m_bitmap.GetSafeHandle())
        OnSetSize();
}

BOOL BitmapBitsAccessor::Attach(HBITMAP bitmap, POINT start)
{
    Reset();
    if (!bitmap)
        return FALSE;
    DIBSECTION ds = {};
    int width = 0, height = 0, bits = 0;
    void* data = nullptr;
    // GetObject returns the full DIBSECTION size only for DIB sections. Below 8 bits a pixel has
    // no byte of its own, so such bitmaps are refused here and in the branch below.
    if (GetObjectW(bitmap, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits && ds.dsBmih.biBitCount >= 8) {
        width = ds.dsBmih.biWidth;
        height = ds.dsBmih.biHeight;
        bits = ds.dsBmih.biBitCount;
        data = ds.dsBm.bmBits;
    } else {
        BITMAP bm = {};
        if (!GetObjectW(bitmap, sizeof(bm), &bm) || !bm.bmBits || bm.bmBitsPixel < 8)
            return FALSE;
        width = bm.bmWidth;
        height = bm.bmHeight;
        bits = bm.bmBitsPixel;
        data = bm.bmBits;
    }
    int bpp = bits / 8;
    BOOL bottomUp = height > 0;
    height = std::abs(height);
    // Rows are padded to four bytes: 5 pixels of 3 bytes make 15, stored as 16.
    int strideBytes = ((bpp * width) + 3) & ~3;
    RECT bounds = {0, 0, width, height};
    // Moves a bitmap-sized rectangle to start and clips it: start (2, 3) in a 10 x 10 bitmap
    // leaves columns 2 to 9 and rows 3 to 9. With no overlap the attach fails.
    RECT placed = {start.x, start.y, start.x + width, start.y + height};
    RECT r;
    if (!IntersectRect(&r, &bounds, &placed))
        return FALSE;
    return Init(data, r, height, strideBytes, bpp, bottomUp);
}

// Sets the cursor to a rectangle whose right and bottom are exclusive. A stride of 0 means rows
// packed without padding, and a total of 0 means the bitmap ends at rect.bottom. Since Reset comes
// first, a refused call does not leave the previous bitmap attached.
BOOL BitmapBitsAccessor::Init(void* bits, const RECT& rect, int total, int strideBytes, int bpp, BOOL bottomUp)
{
    Reset();
    if (!bits || bpp <= 0)
        return FALSE;
    if (strideBytes == 0)
        strideBytes = rect.right * bpp;
    if (total == 0)
        total = rect.bottom;
    if (strideBytes < rect.right * bpp || total < rect.bottom || rect.top < 0 || rect.left < 0)
        return FALSE;
    stride = strideBytes;
    totalHeight = total;
    top = rect.top;
    left = rect.left;
    rows = rect.bottom - rect.top;
    rowBytes = (rect.right - rect.left) * bpp;
    bytesPerPixel = bpp;
    // Negative for bottom-up bitmaps, so adding it moves one row down the picture in either
    // layout.
    rowStep = bottomUp ? -stride : stride;
    BYTE* base = static_cast<BYTE*>(bits) + left * bpp;
    if (bottomUp) {
        // Bottom-up memory starts with the lowest row. With total 10, top 2 and 3 rows, the first
        // row is stored row 7 and the last is row 5.
        firstRow = base + static_cast<ptrdiff_t>(total - top - 1) * stride;
        lastRow = base + static_cast<ptrdiff_t>(total - top - rows) * stride;
    } else {
        firstRow = base + static_cast<ptrdiff_t>(top) * stride;
        lastRow = base + static_cast<ptrdiff_t>(top + rows - 1) * stride;
    }
    currentRow = firstRow;
    return TRUE;
}

void BitmapBitsAccessor::Reset()
{
    *this = BitmapBitsAccessor();
}

void ClampColorToAlpha(BYTE* pixel, BYTE alpha)
{
    BYTE mx = std::max({pixel[0], pixel[1], pixel[2]});
    // Also covers an all-black pixel, so mx is not 0 in the division below.
    if (alpha == 255 || alpha >= mx)
        return;
    // Premultiplied pixels must not have a channel above alpha. All three shrink by one factor to
    // keep the hue: 200, 100, 50 with alpha 100 becomes 100, 50, 25.
    double x = static_cast<double>(alpha) / mx;
    for (int i = 0; i < 3; ++i)
        pixel[i] = static_cast<BYTE>(std::min(static_cast<int>(pixel[i] * x), static_cast<int>(alpha)));
}

namespace {

// Null for anything but a DIB section. Callers index the result as one DWORD per pixel, which fits
// only 32-bit bitmaps.
DWORD* DibBits(HBITMAP bitmap)
{
    DIBSECTION ds = {};
    if (!bitmap || GetObjectW(bitmap, sizeof(ds), &ds) != sizeof(ds))
        return nullptr;
    return static_cast<DWORD*>(ds.dsBm.bmBits);
}

} // namespace

BOOL GetIconImageSize(HICON icon, CSize& size, BOOL monochromeFromMask)
{
    // TRUE means only that the icon could be read; size may still be 0 x 0, so callers have to
    // check it.
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return FALSE;
    // GetIconInfo hands over copies of both bitmaps.
    CBitmap color, mask;
    // Attaching both handles lets the CBitmap destructors delete them on every return.
    color.Attach(info.hbmColor);
    mask.Attach(info.hbmMask);
    BITMAP bm = {};
    size = CSize(0, 0);
    // A monochrome icon has no colour bitmap, and its mask stacks two images: a 32 x 64 mask means
    // a 32 x 32 icon.
    if (color.GetSafeHandle() && color.GetBitmap(&bm))
        size = CSize(bm.bmWidth, bm.bmHeight);
    else if (!color.GetSafeHandle() && monochromeFromMask && mask.GetBitmap(&bm))
        size = CSize(bm.bmWidth, bm.bmHeight / 2);
    return TRUE;
}

HBITMAP CreateBitmapFromIcon(HICON icon)
{
    if (!icon)
        return nullptr;
    CSize size(0, 0);
    // With FALSE a monochrome icon yields size 0 x 0, so the function returns null for it.
    GetIconImageSize(icon, size, FALSE);
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    CMemoryDC image;
    image.SetSize(CSize(size));
    DrawIconEx(image.GetDC().GetSafeHdc(), 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    GdiFlush();
    HBITMAP imageBitmap = static_cast<HBITMAP>(image.GetBitmap().GetSafeHandle());
    DWORD* px = DibBits(imageBitmap);
    if (!px)
        return nullptr;
    int count = size.cx * size.cy;
    // If no pixel has any alpha, the icon is an older kind that marks transparency in its mask,
    // and alpha is built from that.
    if (std::none_of(px, px + count, [](DWORD v) { return (v >> 24) != 0; })) {
        CMemoryDC mask;
        mask.SetSize(CSize(size));
        DrawIconEx(mask.GetDC().GetSafeHdc(), 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_MASK);
        GdiFlush();
        DWORD* maskPx = DibBits(static_cast<HBITMAP>(mask.GetBitmap().GetSafeHandle()));
        if (!maskPx)
            return nullptr;
        // The mask is white where the icon is transparent: 255 turns into alpha 0, and black turns
        // into 255.
        for (int i = 0; i < count; ++i)
            px[i] = (px[i] & 0x00FFFFFF) | (static_cast<DWORD>(255 - ((maskPx[i] >> 16) & 0xFF)) << 24);
    }
    // The DIB belongs to the local CMemoryDC and is deleted with it, so a copy is returned.
    return CopyBitmapTo32(imageBitmap, (COLORREF)-1);
}

namespace {

// Visits every pixel of a bitmap (in place for 24/32 bits, else through GetPixel/SetPixel).
// change(colour, lowDepth) gives the new colour; lowDepth is set on the GetPixel path at 8 bits or less.
template <typename Change>
BOOL ChangeBitmapPixels(HBITMAP bitmap, COLORREF transparent, BOOL ignoreAlpha, int minBits, Change change)
{
    BITMAP bm = {};
    if (!bitmap || GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm) || bm.bmBitsPixel < minBits)
        return FALSE;
    BitmapBitsAccessor acc;
    // Attach fails for bitmaps without accessible bits, such as device-dependent ones; those take
    // the slower GetPixel path below.
    if ((bm.bmBitsPixel == 24 || bm.bmBitsPixel == 32) && acc.Attach(bitmap, POINT{0, 0})) {
        GdiFlush();
        // With alpha honoured, fully transparent pixels are skipped and the transparent colour is
        // not consulted at all; otherwise only that colour is skipped.
        bool honourAlpha = acc.bytesPerPixel == 4 && !ignoreAlpha;
        BYTE* row = acc.firstRow;
        for (int y = 0; y < acc.rows; ++y, row += acc.rowStep) {
            for (BYTE* p = row; p < row + acc.rowBytes; p += acc.bytesPerPixel) {
                // Bytes lie in memory as blue, green, red, the reverse of the RGB arguments.
                COLORREF c = RGB(p[2], p[1], p[0]);
                if (honourAlpha ? p[3] == 0 : c == transparent)
                    continue;
                COLORREF n = change(c, false);
                p[0] = GetBValue(n);
                p[1] = GetGValue(n);
                p[2] = GetRValue(n);
                // The new colour may be brighter than the unchanged alpha allows in premultiplied
                // form.
                if (honourAlpha)
                    ClampColorToAlpha(p, p[3]);
            }
        }
        return TRUE;
    }
    CDC memory;
    if (!memory.Attach(CreateCompatibleDC(nullptr)))
        return FALSE;
    HDC dc = memory.GetSafeHdc();
    ObjectSelector selection(dc, bitmap);
    // Selecting fails if the bitmap is already selected into another DC.
    if (!selection.Ok())
        return FALSE;
    bool lowDepth = bm.bmBitsPixel <= 8;
    for (int y = 0; y < bm.bmHeight; ++y) {
        for (int x = 0; x < bm.bmWidth; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            if (c == transparent)
                continue;
            COLORREF n = change(c, lowDepth);
            if (n != c)
                SetPixel(dc, x, y, n);
        }
    }
    return TRUE;
}

} // namespace

BOOL GrayscaleBitmap(HBITMAP bitmap, COLORREF transparent, BOOL ignoreAlpha, double brightness)
{
    brightness = std::clamp(brightness, 0.0, 2.0);
    // The weights add up to 1, so white stays white at brightness 1; scaling them scales the
    // result.
    double wr = 0.299, wg = 0.587, wb = 0.114;
    if (brightness != 1.0) {
        wr *= brightness;
        wg *= brightness;
        wb *= brightness;
    }
    // The minimum of 4 bits lets palette bitmaps in but refuses monochrome ones.
    return ChangeBitmapPixels(bitmap, transparent, ignoreAlpha, 4, [=](COLORREF c, bool lowDepth) {
        if (lowDepth) {
            double h, s, l;
            CLxDrawManager::RGBtoHSL(c, &h, &s, &l);
            // Small palettes have few greys, so lightness is cut to four levels: 0.6 at brightness
            // 1 gives 153, which becomes 192.
            int v = static_cast<int>(std::clamp(brightness * l * 255.0, 0.0, 255.0));
            if (v < 64)
                return RGB(0, 0, 0);
            if (v < 128)
                return RGB(128, 128, 128);
            if (v < 255)
                return RGB(192, 192, 192);
            return RGB(255, 255, 255);
        }
        double g = GetBValue(c) * wb + (GetGValue(c) * wg + GetRValue(c) * wr);
        // Brightness up to 2 can push the sum past 255, hence the clamp. RGB(200, 100, 50) at
        // brightness 1 gives 124.2, stored as 124.
        int grey = static_cast<int>(std::clamp(g, 0.0, 255.0));
        return RGB(grey, grey, grey);
    });
}

BOOL ApplyColorTable(HBITMAP bitmap, COLORREF transparent, BOOL ignoreAlpha, const ColorMapTable& table,
                     BOOL makeGrey)
{
    return ChangeBitmapPixels(bitmap, transparent, ignoreAlpha, 16, [&](COLORREF c, bool) {
        int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        // The weights add up to 1000, so white gives exactly 255 and the result remains a valid
        // table index. The tables still apply afterwards and can tint the grey.
        if (makeGrey)
            r = g = b = (r * 299 + g * 587 + b * 114) / 1000;
        return RGB(table.red[r], table.green[g], table.blue[b]);
    });
}

BOOL BlendBitmapToBlackOrWhite(HBITMAP bitmap, COLORREF transparent, BOOL ignoreAlpha, double factor)
{
    factor = std::clamp(factor, 0.0, 2.0);
    COLORREF target = RGB(0, 0, 0);
    // Factors up to and including 1 mix with black, those above with white: 0.3 gives black with p
    // = 30, 1.3 gives white with p = 30.
    if (factor > 1.0) {
        target = RGB(255, 255, 255);
        factor -= 1.0;
    }
    int p = std::clamp(static_cast<int>(std::floor(factor * 100.0 + 0.5)), 0, 100);
    return ChangeBitmapPixels(bitmap, transparent, ignoreAlpha, 16,
                              [=](COLORREF c, bool) { return CLxDrawManager::MixColors(target, c, p); });
}

BOOL AdjustBitmapLightness(HBITMAP bitmap, COLORREF transparent, double factor)
{
    // Comes before any check of the bitmap, so factor 1 succeeds even for null.
    if (factor == 1.0)
        return TRUE;
    DIBSECTION ds = {};
    if (!bitmap || GetObjectW(bitmap, sizeof(ds), &ds) != sizeof(ds) || !ds.dsBm.bmBits ||
        ds.dsBm.bmBitsPixel < 24)
        return FALSE;
    auto change = [factor](COLORREF c) {
        // The two calls take different amounts: 1.2 passes 0.2 to ColorMakeLighter, 0.8 passes 0.8
        // itself to ColorMakeDarker.
        return factor > 1.0 ? CLxDrawManager::ColorMakeLighter(c, factor - 1.0, TRUE)
                            : CLxDrawManager::ColorMakeDarker(c, factor, TRUE);
    };
    auto store = [](BYTE* p, COLORREF n) {
        p[0] = GetBValue(n);
        p[1] = GetGValue(n);
        p[2] = GetRValue(n);
    };
    GdiFlush();
    int width = ds.dsBm.bmWidth, height = std::abs(ds.dsBm.bmHeight);
    BYTE* bits = static_cast<BYTE*>(ds.dsBm.bmBits);
    if (ds.dsBm.bmBitsPixel == 24) {
        // Rounds a row up to whole 32-bit units: 5 pixels are 120 bits, giving 16 bytes. Each
        // pixel changes on its own, so the row order does not matter.
        int stride = ((width * 24 + 31) >> 5) * 4;
        for (int y = 0; y < height; ++y) {
            for (BYTE* p = bits + y * stride; p < bits + y * stride + width * 3; p += 3) {
                COLORREF c = RGB(p[2], p[1], p[0]);
                if (c != transparent)
                    store(p, change(c));
            }
        }
        return TRUE;
    }
    if (ds.dsBm.bmBitsPixel != 32)
        return FALSE;
    // 32-bit rows have no padding, so the image is one run of pixels. Here alpha 0 decides what is
    // skipped, not the transparent colour.
    for (BYTE* p = bits; p < bits + static_cast<size_t>(width) * height * 4; p += 4) {
        if (p[3] == 0)
            continue;
        store(p, change(RGB(p[2], p[1], p[0])));
        ClampColorToAlpha(p, p[3]);
    }
    return TRUE;
}

namespace {

HBITMAP RotateThroughDC(HBITMAP bitmap, int W, int H, BOOL counterClockwise)
{
    CScreenDC screen;
    CDC srcDC, dstDC;
    srcDC.Attach(CreateCompatibleDC(screen));
    dstDC.Attach(CreateCompatibleDC(screen));
    CBitmap result;
    // Width and height swap. The bitmap is made from the screen DC because a fresh memory DC holds
    // a monochrome one and would produce the same.
    result.Attach(CreateCompatibleBitmap(screen, H, W));
    HDC src = srcDC.GetSafeHdc(), dst = dstDC.GetSafeHdc();
    // The selections end before the owners above release the DCs and, on failure, the result.
    ObjectSelector srcSelection(src, bitmap), dstSelection(dst, result.GetSafeHandle());
    if (!srcSelection.Ok() || !dstSelection.Ok())
        return nullptr;
    for (int m = 0; m < H; ++m)
        for (int n = 0; n < W; ++n) {
            // With W = 3 and H = 2, the counterclockwise turn fills the top left from source (2,
            // 0), the top right corner; the other turn sends source (0, 0) to (1, 0), the new top
            // right.
            if (counterClockwise)
                SetPixel(dst, m, n, GetPixel(src, W - 1 - n, m));
            else
                SetPixel(dst, H - 1 - m, n, GetPixel(src, n, m));
        }
    // Detach keeps the CBitmap destructor from deleting the bitmap, which now belongs to the
    // caller.
    return static_cast<HBITMAP>(result.Detach());
}

} // namespace

BOOL RotatesThroughBits(HBITMAP bitmap)
{
    DIBSECTION ds = {};
    return bitmap && GetObjectW(bitmap, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits && ds.dsBm.bmBitsPixel >= 24;
}

HBITMAP RotateBitmap90(HBITMAP bitmap, BOOL flag)
{
    BITMAP bm = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm))
        return nullptr;
    int W = bm.bmWidth, H = bm.bmHeight;
    // Only DIB sections of 24 bits or more are copied byte by byte; the rest go pixel by pixel
    // through DCs.
    if (!RotatesThroughBits(bitmap))
        return RotateThroughDC(bitmap, W, H, flag);
    DIBSECTION ds = {};
    GetObjectW(bitmap, sizeof(ds), &ds);
    int bpp = bm.bmBitsPixel / 8;
    void* dstBits = nullptr;
    // Width and height swap here too. RotatesThroughBits guarantees at least 3 bytes per pixel.
    HBITMAP result = bpp == 4 ? CreateDIB32(SIZE{H, W}, &dstBits) : CreateDIB24(SIZE{H, W}, &dstBits);
    if (!result || !dstBits) {
        if (result)
            DeleteObject(result);
        return nullptr;
    }
    GdiFlush();
    // The two row lengths differ and are padded separately: 5 x 3 pixels at 3 bytes need 16 bytes
    // per source row and 12 per new row.
    int srcStride = (bpp * W + 3) & ~3, dstStride = (bpp * H + 3) & ~3;
    const BYTE* src = static_cast<const BYTE*>(ds.dsBm.bmBits);
    BYTE* dst = static_cast<BYTE*>(dstBits);
    // Rows are taken in the order stored, as in a bottom-up DIB (the new bitmap is one; the DIB section's own
    // header does not tell a top-down one apart).
    auto srcPixel = [&](int row, int column) { return src + row * srcStride + column * bpp; };
    auto dstPixel = [&](int row, int column) { return dst + row * dstStride + column * bpp; };
    for (int k = 0; k < H; ++k)
        for (int l = 0; l < W; ++l) {
            if (flag)
                memcpy(dstPixel(W - 1 - l, k), srcPixel(k, l), bpp);
            else
                memcpy(dstPixel(l, H - 1 - k), srcPixel(k, l), bpp);
        }
    return result;
}
