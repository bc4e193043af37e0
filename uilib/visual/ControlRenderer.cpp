// CLxControlRenderer and the operations of its parameter record.
#include "framework/Pch.h"
#include "uilib/visual/ControlRenderer.h"
#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/StyleTagReader.h"

#include <algorithm>

namespace {

// Draws skinned control images as nine pieces: a stretched interior, four sides and four corners,
// for a given state. Create loads a bitmap or resource into the image strip and completes the
// parameter record; Draw then fills the interior and lays the frame over it. States are either
// separate images in the strip or stacked downwards in a single image, and the source rectangles
// are worked out for both. The mirrored flag records that the pixels are flipped left to right,
// while the parameters keep their unflipped values, so the drawing code swaps the edges it reads.
// The tag reader's entries at the end build renderers from style text.
const COLORREF kNoTransparency = 0xFF000000;

// Needed after RotateRect, which moves coordinates without ordering them.
void Normalize(CRect& rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
}

// Treats the four values as margins: clockwise, the old bottom becomes the left, left the top, top
// the right and right the bottom. A plain rectangle can come out reversed: (0,0,10,20) gives
// (20,0,0,10), which Normalize turns into (0,0,20,10).
void RotateRect(CRect& rect, BOOL clockwise)
{
    CRect r = rect;
    if (clockwise)
        rect.SetRect(r.bottom, r.left, r.top, r.right);
    else
        rect.SetRect(r.top, r.right, r.bottom, r.left);
}

int RoundScaled(int value, double factor)
{
    // The cast truncates, so adding 0.5 rounds non-negative values to the nearest: 5 at 1.5 is 7.5
    // and gives 8.
    return static_cast<int>(value * factor + 0.5);
}

// Scales the width and height themselves rather than the far edges, so equal sizes stay equal
// wherever the rectangle lies. Columns 1..4 at 1.5 become 2..7, 5 wide; rounding the right edge on
// its own would give 6.
CRect ScaleRect(const CRect& rect, double factor)
{
    int left = RoundScaled(rect.left, factor);
    int top = RoundScaled(rect.top, factor);
    return CRect(left, top, left + RoundScaled(rect.Width(), factor), top + RoundScaled(rect.Height(), factor));
}

// Columns of a piece `width` wide at the image's left (or right) edge; mirrored images swap the edges.
CRect EdgeColumns(const CRect& img, int width, BOOL fromLeft, BOOL mirrored)
{
    if (mirrored)
        fromLeft = !fromLeft;
    // Top and bottom stay 0 for the caller to fill in. For an image at columns 0..30, a left piece
    // 4 wide is 0..4, or 26..30 when mirrored.
    return fromLeft ? CRect(img.left, 0, img.left + width, 0) : CRect(img.right - width, 0, img.right, 0);
}

// Id 0 together with an empty name means no resource.
BOOL HasResource(const DIRU_RENDERER_PARAMS& params)
{
    return !params.resourceName.IsEmpty() || params.resourceId != 0;
}

} // namespace

namespace LxRendererParams {

DIRU_RENDERER_PARAMS Cleared()
{
    DIRU_RENDERER_PARAMS params;
    params.checkPremultiplied = TRUE;
    return params;
}

DIRU_RENDERER_PARAMS FromBitmap(HBITMAP bitmap, COLORREF transparent, const CRect& image, const CRect& corners,
                                const CRect& sides, const CRect& interior, BOOL premultiplyCheck)
{
    // Starting from the cleared record gives the fields not passed here their defaults.
    DIRU_RENDERER_PARAMS params = Cleared();
    params.bitmap = bitmap;
    params.transparentColor = transparent;
    params.imageRect = image;
    params.cornerSizes = corners;
    params.sideSizes = sides;
    params.interiorRect = interior;
    params.checkPremultiplied = premultiplyCheck;
    return params;
}

void SetResource(DIRU_RENDERER_PARAMS& params, UINT_PTR value)
{
    // Windows packs integer resource ids into the low 16 bits of a name pointer, so a larger value
    // is a real string. The other field is reset in both branches, as GetResourceName prefers a
    // name over an id.
    if (value > 0xFFFF) {
        params.resourceName = reinterpret_cast<LPCTSTR>(value);
        params.resourceId = 0;
    } else {
        params.resourceName.Empty();
        params.resourceId = static_cast<UINT>(value);
    }
}

// The result is either a pointer into the params' own string, good only while that string is
// unchanged, or an id packed as a pointer, which must go to resource functions and not be read as
// text.
LPCTSTR GetResourceName(const DIRU_RENDERER_PARAMS& params)
{
    if (!params.resourceName.IsEmpty())
        return params.resourceName;
    return MAKEINTRESOURCEW(params.resourceId);
}

// Both colors must differ from (COLORREF)-1 for Create to recolor.
void SetRecolor(DIRU_RENDERER_PARAMS& params, COLORREF from, COLORREF to)
{
    params.toneBaseColor = from;
    params.toneTargetColor = to;
}

void Rotate(DIRU_RENDERER_PARAMS& params, BOOL clockwise)
{
    RotateRect(params.imageRect, clockwise);
    RotateRect(params.cornerSizes, clockwise);
    RotateRect(params.sideSizes, clockwise);
    RotateRect(params.interiorRect, clockwise);
    // Only the two rectangles are put in order; corner and side sizes are margins, where left may
    // rightly exceed right.
    Normalize(params.imageRect);
    Normalize(params.interiorRect);
}

} // namespace LxRendererParams

IMPLEMENT_DYNCREATE(CLxControlRenderer, CObject)

CLxControlRenderer::CLxControlRenderer() : params(LxRendererParams::Cleared())
{
}

CLxControlRenderer::~CLxControlRenderer()
{
    CleanUp();
}

void CLxControlRenderer::ApplyTransparentColor(COLORREF color)
{
    images.ApplyTransparentColor(color);
}

BOOL CLxControlRenderer::Create(const DIRU_RENDERER_PARAMS& source, BOOL flipVertically)
{
    // Runs before the copy, so the source must not be this renderer's own params, which are reset
    // here.
    CleanUp();
    params = source;
    // Having nothing to load counts as success and leaves an empty renderer.
    if (!HasResource(params) && !params.bitmap)
        return TRUE;

    images.SetImageSize(params.imageRect.Size());
    images.UpdateCount();
    images.SetCheckPremultiplied(params.checkPremultiplied);
    images.SetMapTo3DColors(params.mapTo3DColors);
    // A bitmap takes precedence when a resource is given as well.
    if (params.bitmap)
        images.AddImage(params.bitmap, TRUE);
    else
        images.Load(LxRendererParams::GetResourceName(params), nullptr, FALSE);

    if (flipVertically)
        images.MirrorVert();
    // kNoTransparency has a non-zero high byte, so no RGB() color equals it. It means "leave the
    // images' color alone", unlike (COLORREF)-1, which CleanUp applies to remove one.
    if (params.transparentColor != kNoTransparency && params.transparentColor != images.GetTransparentColor())
        ApplyTransparentColor(params.transparentColor);
    if (params.toneBaseColor != (COLORREF)-1 && params.toneTargetColor != (COLORREF)-1)
        images.RecolorImages(params.toneBaseColor, params.toneTargetColor, TRUE);
    // Goes through the renderer's own Mirror so that the mirrored flag is set along with the
    // pixels. Only 32-bit images without a transparent color are flipped here.
    if (CLxToolBarImages::mirrorImages && images.GetImageWell() && params.transparentColor == kNoTransparency
        && images.GetBitsPerPixel() == 32)
        Mirror();

    CSize size = params.imageRect.Size();
    // Sides left at all zeros take the thickness of the corners.
    if (params.sideSizes.IsRectNull())
        params.sideSizes = params.cornerSizes;
    // The interior is relative to the image's own corner, not to the strip; FillInterior adds the
    // offset. A 30 x 20 image with corners 4,3,4,3 gets (4,3,26,17).
    if (params.interiorRect.IsRectEmpty())
        params.interiorRect.SetRect(params.cornerSizes.left, params.cornerSizes.top,
                                    size.cx - params.cornerSizes.right, size.cy - params.cornerSizes.bottom);
    // The pixels were flipped above, so the measures follow. This comes after the defaults are
    // filled in, so that derived values are flipped too. In a 20 high image, interior rows 3..15
    // become 5..17.
    if (flipVertically) {
        std::swap(params.cornerSizes.top, params.cornerSizes.bottom);
        std::swap(params.sideSizes.top, params.sideSizes.bottom);
        int top = params.interiorRect.top;
        params.interiorRect.top = size.cy - params.interiorRect.bottom;
        params.interiorRect.bottom = size.cy - top;
    }
    return TRUE;
}

int CLxControlRenderer::GetStateCount() const
{
    HBITMAP well = images.GetImageWell();
    BITMAP info = {};
    if (!well || ::GetObjectW(well, sizeof(info), &info) == 0)
        return 0;
    // More than one image means one per state. A single image may hold the states stacked: 80 rows
    // with an imageRect 20 high make 4 states.
    if (images.GetCount() != 1)
        return images.GetCount();
    int height = params.imageRect.Height();
    return height > 0 ? std::abs(info.bmHeight) / height : 0;
}

CRect CLxControlRenderer::StateImageRect(UINT state, int& stripIndex) const
{
    CRect image = params.imageRect;
    // In a stacked image the rectangle moves down by whole image heights: state 2 of (0,0,30,20)
    // is (0,40,30,60) in image 0. Otherwise the state selects the image and the rectangle stays
    // put.
    if (images.GetCount() == 1) {
        image.OffsetRect(0, image.Height() * static_cast<int>(state));
        stripIndex = 0;
    } else {
        stripIndex = static_cast<int>(state);
    }
    return image;
}

void CLxControlRenderer::DrawPiece(CDC* dc, const CRect& dest, ImageAlignHorz horz, ImageAlignVert vert, const CRect& source,
                                   int stripIndex, BYTE alpha)
{
    images.DrawInRect(dc, dest, stripIndex, horz, vert, source, alpha);
}

BOOL CLxControlRenderer::Draw(CDC* dc, CRect rect, UINT state, BYTE alpha)
{
    const CRect& s = params.sideSizes;
    // The interior reaches to the sides, not the corners, so thin sides with large corners leave
    // no gap. The frame is drawn afterwards, over the places where the two overlap.
    CRect inside(rect.left + s.left, rect.top + s.top, rect.right - s.right, rect.bottom - s.bottom);
    FillInteriorStretched(dc, inside, state, alpha);
    // The result speaks for the frame alone; the interior may have been drawn even when it is
    // FALSE.
    return DrawFrame(dc, rect, state, alpha);
}

// What remains between the corners. It has a negative width or height when rect is smaller than
// its corners, which DrawFrame checks for.
CRect CLxControlRenderer::InnerRect(const CRect& rect) const
{
    const CRect& c = params.cornerSizes;
    return CRect(rect.left + c.left, rect.top + c.top, rect.right - c.right, rect.bottom - c.bottom);
}

void CLxControlRenderer::DrawSidePiece(CDC* dc, const CRect& rect, UINT state, BYTE alpha, FramePiece side)
{
    int index = 0;
    CRect img = StateImageRect(state, index);
    const CRect& c = params.cornerSizes;
    const CRect& s = params.sideSizes;
    CRect inner = InnerRect(rect);
    // The top and bottom strips read the columns between the corners, and flipped pixels have the
    // corners exchanged. A 30 wide image with corners 4 and 6 is read at 4..24, or at 6..26 when
    // mirrored. The target keeps the unswapped sizes.
    int cl = mirrored ? c.right : c.left, cr = mirrored ? c.left : c.right;
    CRect source;
    switch (side) {
    case PieceLeft:
        source = EdgeColumns(img, s.left, TRUE, mirrored);
        // Rows run between the corners, while the columns use the side's own thickness, which may
        // differ from the corner's width.
        source.top = img.top + c.top;
        source.bottom = img.bottom - c.bottom;
        DrawPiece(dc, CRect(rect.left, inner.top, rect.left + s.left, inner.bottom), ImageAlignHorzLeft,
                  ImageAlignVertStretch, source, index, alpha);
        break;
    case PieceRight:
        source = EdgeColumns(img, s.right, FALSE, mirrored);
        source.top = img.top + c.top;
        source.bottom = img.bottom - c.bottom;
        DrawPiece(dc, CRect(rect.right - s.right, inner.top, rect.right, inner.bottom), ImageAlignHorzRight,
                  ImageAlignVertStretch, source, index, alpha);
        break;
    case PieceTop:
        DrawPiece(dc, CRect(inner.left, rect.top, inner.right, rect.top + s.top), ImageAlignHorzStretch,
                  ImageAlignVertTop,
                  CRect(img.left + cl, img.top, img.right - cr, img.top + s.top), index, alpha);
        break;
    case PieceBottom:
        DrawPiece(dc, CRect(inner.left, rect.bottom - s.bottom, inner.right, rect.bottom), ImageAlignHorzStretch,
                  ImageAlignVertBottom,
                  CRect(img.left + cl, img.bottom - s.bottom, img.right - cr, img.bottom), index, alpha);
        break;
    default:
        break;
    }
}

void CLxControlRenderer::DrawCornerPiece(CDC* dc, const CRect& rect, UINT state, BYTE alpha, FramePiece corner)
{
    int index = 0;
    CRect img = StateImageRect(state, index);
    const CRect& c = params.cornerSizes;
    BOOL left = corner == PieceTopLeft || corner == PieceBottomLeft;
    BOOL top = corner == PieceTopLeft || corner == PieceTopRight;
    int width = left ? c.left : c.right, height = top ? c.top : c.bottom;
    // Corners are optional one by one; a zero width or height drops that corner.
    if (width <= 0 || height <= 0)
        return;
    CRect source = EdgeColumns(img, width, left, mirrored);
    source.top = top ? img.top : img.bottom - height;
    source.bottom = source.top + height;
    // The target is the whole rect; the two alignments choose the corner the piece goes to.
    DrawPiece(dc, rect, left ? ImageAlignHorzLeft : ImageAlignHorzRight, top ? ImageAlignVertTop : ImageAlignVertBottom,
              source, index, alpha);
}

BOOL CLxControlRenderer::DrawFrame(CDC* dc, CRect rect, UINT state, BYTE alpha)
{
    const CRect& s = params.sideSizes;
    CRect inner = InnerRect(rect);
    BOOL wide = inner.Width() >= 1, high = inner.Height() >= 1;
    // One positive direction is enough to go on. With corners of 5, a rect 8 x 30 has an inner
    // size of -2 x 20: left and right sides are drawn, top and bottom are skipped, and the corners
    // still follow.
    if (!wide && !high)
        return FALSE;
    if (high && s.left > 0)
        DrawSidePiece(dc, rect, state, alpha, PieceLeft);
    if (high && s.right > 0)
        DrawSidePiece(dc, rect, state, alpha, PieceRight);
    if (wide && s.top > 0)
        DrawSidePiece(dc, rect, state, alpha, PieceTop);
    if (wide && s.bottom > 0)
        DrawSidePiece(dc, rect, state, alpha, PieceBottom);
    for (FramePiece corner : {PieceTopLeft, PieceTopRight, PieceBottomLeft, PieceBottomRight})
        DrawCornerPiece(dc, rect, state, alpha, corner);
    return TRUE;
}

BOOL CLxControlRenderer::FillInterior(CDC* dc, CRect rect, ImageAlignHorz horzMode, ImageAlignVert vertMode, UINT state,
                                      BYTE alpha)
{
    if (params.interiorRect.IsRectEmpty())
        return FALSE;
    CRect source = params.interiorRect;
    // Reflects the interior within the image width, as the stored rectangle describes unflipped
    // pixels: in a 30 wide image, 4..24 is read from 6..26.
    if (mirrored) {
        int width = source.Width();
        source.left = params.imageRect.Width() - params.interiorRect.right;
        source.right = source.left + width;
    }
    // From image coordinates to strip coordinates; the state is then applied by the same two
    // layouts as in StateImageRect.
    source.OffsetRect(params.imageRect.TopLeft());
    int index = 0;
    if (images.GetCount() == 1)
        source.OffsetRect(0, params.imageRect.Height() * static_cast<int>(state));
    else
        index = static_cast<int>(state);
    return images.DrawInRect(dc, rect, index, horzMode, vertMode, source, alpha);
}

BOOL CLxControlRenderer::FillInteriorStretched(CDC* dc, CRect rect, UINT state, BYTE alpha)
{
    return FillInterior(dc, rect, ImageAlignHorzStretch, ImageAlignVertStretch, state, alpha);
}

void CLxControlRenderer::ResetImageScale()
{
    if (images.GetImageWell())
        images.OnSysColorChange();
}

BOOL CLxControlRenderer::Mirror()
{
    if (!images.Mirror())
        return FALSE;
    // Changes only when the pixels did flip, so flag and pixels agree. A second call restores
    // both, which the bitmap cache relies on when it renders unmirrored.
    mirrored = !mirrored;
    return TRUE;
}

BOOL CLxControlRenderer::Rotate(BOOL clockwise)
{
    if (!images.GetImageWell())
        return FALSE;
    CBitmap rotated;
    // The rotation's flag means clockwise for a DIB turned through its bits, counter-clockwise otherwise.
    const HBITMAP well = images.GetImageWell();
    // The turned bitmap is made before anything is cleared, so a failure leaves the renderer as it
    // was.
    if (!rotated.Attach(RotateBitmap90(well, RotatesThroughBits(well) ? clockwise : !clockwise)))
        return FALSE;
    // Has to precede SetImageSize, which needs the turned size: 10 x 20 images become 20 x 10.
    LxRendererParams::Rotate(params, clockwise);
    images.Clear();
    images.SetImageSize(params.imageRect.Size());
    images.UpdateCount();
    images.SetCheckPremultiplied(params.checkPremultiplied);
    images.SetMapTo3DColors(params.mapTo3DColors);
    if (params.transparentColor != kNoTransparency && params.transparentColor != images.GetTransparentColor())
        ApplyTransparentColor(params.transparentColor);
    images.AddImage(rotated, TRUE);
    return TRUE;
}

void CLxControlRenderer::CleanUp()
{
    images.Clear();
    if (images.GetTransparentColor() != (COLORREF)-1)
        ApplyTransparentColor((COLORREF)-1);
    // Anything still needed from params has to be read before this call.
    params = LxRendererParams::Cleared();
    mirrored = FALSE;
}

BOOL CLxControlRenderer::CopyTo(CLxControlRenderer& other)
{
    // Copying onto itself would clear the images before they could be read.
    if (&other == this)
        return FALSE;
    other.CleanUp();
    // A failed copy leaves the other renderer cleared, not with its former images.
    if (!images.CopyTo(other.images))
        return FALSE;
    other.params = params;
    other.mirrored = mirrored;
    return TRUE;
}

BOOL CLxControlRenderer::Scale(double factor)
{
    // Only enlarging is accepted. The images are scaled first, so the rectangles stay unchanged if
    // that fails.
    if (factor <= 1.0 || !images.ScaleImages(factor))
        return FALSE;
    params.imageRect = ScaleRect(params.imageRect, factor);
    params.interiorRect = ScaleRect(params.interiorRect, factor);
    scaled = TRUE;
    return TRUE;
}

// The style reader's renderer entries, defined here where the renderer is known.
BOOL CLxTagManager::ReadControlRenderer(LPCTSTR tag, CLxControlRenderer& renderer, LPCTSTR resourceName)
{
    CString text;
    // Without the tag the renderer is not touched, since parsing does not start.
    return ExcludeTag(tag, text) && ParseControlRenderer(text, renderer, resourceName);
}

BOOL CLxTagManager::ParseControlRenderer(const CString& text, CLxControlRenderer& renderer, LPCTSTR resourceName)
{
    // Cleared before parsing, so text that cannot be parsed leaves an empty renderer instead of
    // the previous look.
    renderer.CleanUp();
    DIRU_RENDERER_PARAMS params(resourceName, CRect(), CRect());
    if (!ParseControlRendererParams(text, params))
        return FALSE;
    return renderer.Create(params, FALSE);
}
