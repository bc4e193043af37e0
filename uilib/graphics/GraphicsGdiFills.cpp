// The GDI graphics manager's pens, brushes and rectangle fills: solid, gradient, tiled image and alpha pictures.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/TransferFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A colour at a place from 0.0 to 1.0 along the gradient. RenderGradientCache scales the place by
// 255, so 0.7 lands on index 178.
struct GradientStop {
    double position;
    CLxGraphicsColor color;
};

// Whether the brush's native handle is a pen (a pen of width 0 and a brush share the same cache key).
bool HoldsPen(const CLxBrush& brush)
{
    if (brush.GetNativeHandle() == nullptr)
        return false;
    // CreatePen makes an OBJ_PEN and ExtCreatePen an OBJ_EXTPEN. CreatePenFromBrush may have
    // stored either, so both count as a pen.
    const DWORD kind = ::GetObjectType(brush.GetNativeHandle());
    return kind == OBJ_PEN || kind == OBJ_EXTPEN;
}

// The highlight of types 17 and 18: color2, or color1 lighter by a half when color2 is pure white.
CLxGraphicsColor HighlightColor(const CLxBrush& brush)
{
    if (brush.GetColor2().ToColorRef() != RGB(255, 255, 255))
        return brush.GetColor2();
    // Lightens a copy, so the brush keeps its own color1.
    CLxGraphicsColor light = brush.GetColor1();
    light.MakeLighter(0.5);
    return light;
}

int ClampByte(double v)
{
    // The fraction is cut off, not rounded: 178.5 gives 178.
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

// The index (0..255 along the gradient) of pixel (x, y), y from the top, of the gradient picture of the type.
int GradientIndex(int type, int x, int y)
{
    switch (type) {
    case 0: return 255;
    case 2:
    case 6:
    case 17: return 255 - x;
    case 1:
    case 5:
    case 18: return y;
    // The halving in integers gives neighbouring diagonals one index: x + y of 4 and of 5 both
    // count as 4. The far corner (254, 254) gives 508 * 255 / 509, cut to 254.
    case 3: return ClampByte(2 * ((x + y) / 2) * 255.0 / 509.0);
    case 4: return ClampByte(255.0 - 2 * ((x + 254 - y) / 2) * 255.0 / 509.0);
    default: {
        // The radial types differ just in where their centre lies: a shift of 63.75 pixels up or
        // down here, left or right below. Type 12 is shifted both ways and has its centre at
        // (63.25, 63.25).
        const double fy = (type == 7 || type == 12 || type == 13)   ? -63.75
                          : (type == 9 || type == 14 || type == 15) ? 63.75
                                                                    : 0.0;
        const double fx = (type == 10 || type == 12 || type == 14)   ? -63.75
                          : (type == 11 || type == 13 || type == 15) ? 63.75
                                                                     : 0.0;
        const double dx = 1.5 * (x - 127 - fx);
        const double dy = 1.5 * (y - 127 - fy);
        // A bell curve around the centre, turned over below so that the index is 0 at the centre
        // and grows outwards. 85 pixels away dx is 127.5, the exponent is -0.5, g is about 154.7
        // and the index is 100.
        const double g = std::clamp(255.0 * std::exp(-0.5 * (dx * dx + dy * dy) / (255.0 * 255.0 / 4.0)), 0.0, 255.0);
        return ClampByte(255.0 - g);
    }
    }
}

// Must agree with GradientIndex: 255 - x and y stay within a byte just because those pictures are
// 256 pixels long. A gradient along one axis needs a single row or column, as
// FillWithGradientCache stretches the picture over the rectangle.
CSize GradientPictureSize(int type)
{
    switch (type) {
    case 0: return CSize(1, 1);
    case 2:
    case 6:
    case 17: return CSize(256, 1);
    case 1:
    case 5:
    case 18: return CSize(1, 256);
    default: return CSize(255, 255);
    }
}

// Position 0.0 belongs to index 0 of GradientIndex. As types 2, 6 and 17 count from the right, the
// 0.7 of type 17 lies at x = 77, about as far from the left as the 0.3 of type 18 (y = 76) lies
// from the top.
std::vector<GradientStop> GradientStops(const CLxBrush& brush)
{
    const CLxGraphicsColor& c1 = brush.GetColor1();
    const CLxGraphicsColor& c2 = brush.GetColor2();
    switch (brush.GetGradientType()) {
    case 0: return {{0.0, c1}};
    case 5:
    case 6: return {{0.0, c2}, {0.5, c1}, {1.0, c2}};
    case 17: return {{0.0, c1}, {0.7, HighlightColor(brush)}, {1.0, c1}};
    case 18: return {{0.0, c1}, {0.3, HighlightColor(brush)}, {1.0, c1}};
    default: return {{0.0, c2}, {1.0, c1}};
    }
}

// The linear type a radial one is drawn as, and whether its colours are exchanged.
struct RadialAsLinear {
    int radial;
    int linear;
    bool exchange;
};

// The exchange keeps color2 on the side where the radial centre lies. Type 10 has its centre,
// index 0 and so color2, on the left, while linear type 2 has color1 there, so the colours are
// swapped; type 11 has its centre on the right and needs no swap.
const RadialAsLinear kRadialAsLinear[] = {
    {7, 3, false}, {12, 3, false}, {8, 5, true},   {9, 3, true},  {15, 3, true},
    {10, 2, true}, {11, 2, false}, {13, 4, false}, {14, 4, true},
};

int DegreesOfVector(double y, double x)
{
    return static_cast<int>(NormalizeDegrees(std::atan2(y, x) * 180.0 / std::numbers::pi));
}

} // namespace

// No style, or a dash style not listed, gives a solid pen. DashDot stands for dots alone (PS_DOT);
// the dash and dot pattern is DashDashDot.
int CLxGraphicsManagerGDI::PenStyleOf(const CLxStrokeStyle* style)
{
    if (style == nullptr)
        return PS_SOLID;
    switch (style->dashStyle) {
    case CLxStrokeStyle::DashDash: return PS_DASH;
    case CLxStrokeStyle::DashDot: return PS_DOT;
    case CLxStrokeStyle::DashDashDot: return PS_DASHDOT;
    case CLxStrokeStyle::DashDashDotDot: return PS_DASHDOTDOT;
    default: return PS_SOLID;
    }
}

// Returns a pen of color1 that the brush keeps and owns, so the caller must not delete it. The
// brush has one native handle for either a pen or a solid brush: asking for a pen drops the GDI
// brush that CreateBrush stored, and the other way round. The pen is reused while its rounded
// width and style stay the same.
HPEN CLxGraphicsManagerGDI::CreatePenFromBrush(const CLxBrush& brush, const CLxStrokeStyle* style, double width)
{
    const int w = static_cast<int>(std::floor(width + 0.5));
    const int penStyle = PenStyleOf(style);
    if (HoldsPen(brush) && brush.GetPenWidth() == w && brush.GetPenStyle() == penStyle)
        return static_cast<HPEN>(brush.GetNativeHandle());
    // A native object of another kind of manager (Direct2D) is no GDI handle: releasing it here would hand a COM
    // pointer to DeleteObject. Such a brush gives no pen, as CreateBrush gives it no GDI brush.
    if (!OwnsNative(brush))
        return nullptr;
    // Clears the gradient picture as well, so the next alpha fill with this brush renders it
    // again. If no pen can be made below, the brush is left without a handle.
    DestroyBrush(const_cast<CLxBrush&>(brush));
    const COLORREF color = brush.GetColor1().ToColorRef();
    HPEN pen = nullptr;
    // A pen from CreatePen is solid whenever it is wider than 1, so wide dashed pens have to be
    // geometric ones.
    if (w > 1 && penStyle != PS_SOLID) {
        LOGBRUSH logBrush = {BS_SOLID, color, 0};
        pen = ::ExtCreatePen(PS_GEOMETRIC | penStyle, w, &logBrush, 0, nullptr);
    } else {
        pen = ::CreatePen(penStyle, w, color);
    }
    if (pen == nullptr)
        return nullptr;
    brush.Set(this, pen);
    brush.SetPenCache(w, penStyle);
    return pen;
}

// Gives the solid brush of color1, made on first use and then kept in the CLxBrush. With a parent
// manager the whole request goes there. A stored GDI brush is returned without comparing its
// colour, and a stored pen is destroyed to make room. Null means a foreign handle or a failed
// creation.
LPVOID CLxGraphicsManagerGDI::CreateBrush(CLxBrush& brush)
{
    if (m_parentManager != nullptr)
        return m_parentManager->CreateBrush(brush);
    if (brush.GetNativeHandle() != nullptr) {
        if (!OwnsNative(brush))
            return nullptr;
        if (!HoldsPen(brush))
            return brush.GetNativeHandle();
        DestroyBrush(brush);
    }
    HBRUSH handle = ::CreateSolidBrush(brush.GetColor1().ToColorRef());
    if (handle != nullptr)
        brush.Set(this, handle);
    return handle;
}

// Deletes the handles without asking who made them; CreateBrush and CreatePenFromBrush ask
// OwnsNative before they come here. A pen or brush must no longer be selected into a device
// context, since GDI does not delete a selected object. Afterwards the brush is unbound and its
// pen key is back to 0, 0.
BOOL CLxGraphicsManagerGDI::DestroyBrush(CLxBrush& brush)
{
    for (LPVOID handle : {brush.GetNativeHandle(), brush.GetNativeHandle2(), brush.GetNativeHandle3()}) {
        if (handle != nullptr)
            ::DeleteObject(static_cast<HGDIOBJ>(handle));
    }
    brush.GetGradientCache().Clear();
    brush.SetPenCache(0, 0);
    brush.Set(nullptr, nullptr);
    return TRUE;
}

// Tries the kinds of fill in order: a tiled image, the cached alpha picture if it is forced, a
// solid colour, then a gradient by the draw manager. An empty rectangle draws nothing.
void CLxGraphicsManagerGDI::FillBrushRect(const CRect& r, const CLxBrush& brush)
{
    if (r.Width() == 0 || r.Height() == 0 || !CanDraw(brush))
        return;
    if (brush.HasImage()) {
        const CLxGraphicsSize imageSize = brush.image.GetSize(this);
        const int iw = static_cast<int>(imageSize.cx);
        const int ih = static_cast<int>(imageSize.cy);
        // A size of 0 would keep the loops below from ever advancing.
        if (iw == 0 || ih == 0)
            return;
        for (int x = r.left; x < r.right; x += iw) {
            for (int y = r.top; y < r.bottom; y += ih) {
                // The last column and row are cut, not squeezed, because the source rectangle
                // shrinks with the tile: an image 16 wide over a width of 40 gives tiles of 16, 16
                // and 8.
                const int tw = std::min(iw, static_cast<int>(r.right) - x);
                const int th = std::min(ih, static_cast<int>(r.bottom) - y);
                if (tw > 0 && th > 0)
                    DrawImage(brush.image, CLxPoint(x, y), CLxGraphicsSize(tw, th), brush.GetOpacity(), 0,
                              CLxGraphicsRect(0, 0, tw, th));
            }
        }
        return;
    }
    // If the picture could not be made, the fill goes on with the plain GDI ways below.
    if (m_forceAlphaFill && FillWithGradientCache(r, brush))
        return;
    COLORREF c1 = brush.GetColor1().ToColorRef();
    COLORREF c2 = brush.GetColor2().ToColorRef();
    int type = brush.GetGradientType();
    // Compared before the highlight is worked out, so a highlight brush with two equal colours is
    // filled solid too.
    if (c1 == c2 || type == CLxBrush::Solid || type == CLxBrush::Beveled) {
        HBRUSH solid = static_cast<HBRUSH>(CreateBrush(const_cast<CLxBrush&>(brush)));
        if (solid != nullptr)
            ::FillRect(m_drawDC->GetSafeHdc(), &r, solid);
        return;
    }
    if (type == CLxBrush::HorizontalHighlight || type == CLxBrush::VerticalHighlight) {
        c2 = c1;
        c1 = HighlightColor(brush).ToColorRef();
    }
    // Radial types are drawn by the nearest linear one here; the true radial shape exists just in
    // the cached picture.
    for (const auto& entry : kRadialAsLinear) {
        if (entry.radial == type) {
            type = entry.linear;
            if (entry.exchange)
                std::swap(c1, c2);
            break;
        }
    }
    switch (type) {
    case 1:
    case 2: m_drawManager->FillGradient(r, c1, c2, type == 1, 0, 0); break;
    // The angle follows the rectangle's diagonal with y pointing up. For a 100 by 100 rectangle
    // type 3 takes the angle of (100, -100), which is -45 degrees before normalizing, and type 4
    // that of (-100, 100), which is 135.
    case 3: m_drawManager->FillGradientByAngle(r, c2, c1, DegreesOfVector(r.top - r.bottom, r.right - r.left)); break;
    case 4: m_drawManager->FillGradientByAngle(r, c1, c2, DegreesOfVector(r.bottom - r.top, r.left - r.right)); break;
    case 5:
    case 18: m_drawManager->FillSplitGradient(r, c1, c2, c2, c1, TRUE, 50); break;
    case 6:
    case 17: m_drawManager->FillSplitGradient(r, c2, c1, c1, c2, FALSE, 50); break;
    default: break;
    }
}

// Renders the picture on first use and stretches it over r. The brush's opacity is applied while
// drawing and is not part of the picture, so a change of opacity needs no new rendering. FALSE
// means there is no picture and nothing was drawn.
BOOL CLxGraphicsManagerGDI::FillWithGradientCache(const CRect& r, const CLxBrush& brush)
{
    CLxToolBarImages& cache = brush.GetGradientCache();
    if (cache.GetImageWell() == nullptr)
        RenderGradientCache(brush);
    if (cache.GetImageWell() == nullptr)
        return FALSE;
    const int previous = m_drawDC->SetStretchBltMode(HALFTONE);
    const CSize size = cache.GetImageSize();
    const BYTE alpha = static_cast<BYTE>(std::clamp(brush.GetOpacity() * 255.0, 0.0, 255.0));
    cache.DrawInRect(m_drawDC, r, 0, ImageAlignHorzStretch, ImageAlignVertStretch, CRect(0, 0, size.cx, size.cy),
                     alpha);
    m_drawDC->SetStretchBltMode(previous);
    return TRUE;
}

// Makes an 8-bit picture whose pixels are colour table indexes. The positive height stores it
// bottom-up, and its table stays black until RenderGradientCache fills it. The caller owns the
// bitmap; bits is null when creation fails.
HBITMAP CLxGraphicsManagerGDI::CreateIndexBitmap(int width, int height, BYTE** bits)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap =
        ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<BYTE*>(pixels);
    return bitmap;
}

// Draws the gradient as indexes first, turns them into colours through a 256-entry table, then
// writes the alpha by hand. An early return leaves the cache empty, which FillWithGradientCache
// reports as FALSE.
void CLxGraphicsManagerGDI::RenderGradientCache(const CLxBrush& brush)
{
    CLxToolBarImages& cache = brush.GetGradientCache();
    cache.Clear();
    const int type = brush.GetGradientType();
    const CSize size = GradientPictureSize(type);
    BYTE* indexBits = nullptr;
    CBitmap indexBitmap;
    if (!indexBitmap.Attach(CreateIndexBitmap(size.cx, size.cy, &indexBits)) || indexBits == nullptr)
        return;
    // Rows of a DIB are padded to 4 bytes: a width of 255 takes 256 bytes and a width of 1 takes
    // 4.
    const int indexStride = (size.cx + 3) & ~3;
    for (int y = 0; y < size.cy; ++y) {
        // GradientIndex counts y from the top, but the first row in memory is the bottom one.
        BYTE* row = indexBits + static_cast<size_t>(size.cy - 1 - y) * indexStride;
        for (int x = 0; x < size.cx; ++x)
            row[x] = static_cast<BYTE>(GradientIndex(type, x, y));
    }
    ColorTransferTable colors(256);
    CLxTransferFunction alphaFunction;
    for (CLxTransferFunction* f : {&colors.red, &colors.green, &colors.blue, &alphaFunction}) {
        f->SetInput(0.0, 255.0, 1.0);
        f->SetOutput(0.0, 255.0);
    }
    for (const GradientStop& stop : GradientStops(brush)) {
        const int p = ClampByte(stop.position * 255.0);
        const int a = ClampByte(stop.color.a * 255.0);
        // The colour is multiplied by its alpha, the form alpha blending expects. Red 1.0 at alpha
        // 0.5 gives a = 127 and a stored red of 127.
        colors.red.AddPoint(p, ClampByte(stop.color.r * a));
        colors.green.AddPoint(p, ClampByte(stop.color.g * a));
        colors.blue.AddPoint(p, ClampByte(stop.color.b * a));
        alphaFunction.AddPoint(p, a);
    }
    std::vector<double> alphas;
    alphaFunction.Calculate(alphas);
    try {
        colors.Build();
    } catch (CException* e) {
        e->Delete();
        return;
    }
    // The loop below looks up alphas by a byte index, so all 256 entries must exist.
    if (alphas.size() < 256)
        return;
    CDC indexDC;
    CDC pictureDC;
    if (!indexDC.CreateCompatibleDC(m_drawDC) || !pictureDC.CreateCompatibleDC(m_drawDC))
        return;
    // SetDIBColorTable works on the DIB section selected into the context, so the selection has to
    // come first. The copy to the 32-bit picture then looks up the colours.
    CBitmap* oldIndex = indexDC.SelectObject(&indexBitmap);
    ::SetDIBColorTable(indexDC.GetSafeHdc(), 0, 256, colors.GetTable());
    DWORD* pictureBits = nullptr;
    CBitmap picture;
    if (picture.Attach(CreateDIB32(size, reinterpret_cast<void**>(&pictureBits))) && pictureBits != nullptr) {
        CBitmap* oldPicture = pictureDC.SelectObject(&picture);
        ::BitBlt(pictureDC.GetSafeHdc(), 0, 0, size.cx, size.cy, indexDC.GetSafeHdc(), 0, 0, SRCCOPY);
        pictureDC.SelectObject(oldPicture);
        ::GdiFlush();
        // Both pictures are stored bottom-up; the alpha of each pixel is that of its index.
        for (int row = 0; row < size.cy; ++row) {
            for (int x = 0; x < size.cx; ++x) {
                const BYTE index = indexBits[static_cast<size_t>(row) * indexStride + x];
                DWORD& pixel = pictureBits[static_cast<size_t>(row) * size.cx + x];
                pixel = (pixel & 0x00FFFFFF) | (static_cast<DWORD>(static_cast<BYTE>(alphas[index])) << 24);
            }
        }
        cache.SetImageSize(size);
        cache.AddImage(static_cast<HBITMAP>(picture.GetSafeHandle()), TRUE);
    }
    indexDC.SelectObject(oldIndex);
    // The brush is bound with the handles it holds: binding it with none would drop its pen or brush undeleted.
    if (cache.GetImageWell() != nullptr)
        brush.Set(this, brush.GetNativeHandle(), brush.GetNativeHandle2(), brush.GetNativeHandle3());
}
