// CLxShadowRenderer: a generated shadow spot cut into corners and sides.
#include "framework/Pch.h"
#include "uilib/visual/ShadowRenderer.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/DrawManagerShadow.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>

namespace {

// Keeps the centred side x side square of a square bitmap (the generator makes its spot at least 7 wide).
void CropCentre(CBitmap& bitmap, int side)
{
    // A failed query, or a bitmap no wider than the wanted side, leaves the bitmap as it came.
    // Only the width is tested because the spot is square.
    BITMAP info = {};
    if (bitmap.GetBitmap(&info) == 0 || info.bmWidth <= side)
        return;
    CBitmap cropped;
    if (!cropped.Attach(CreateDIB32(CSize(side, side))))
        return;
    {
        BitmapDC source(bitmap);
        BitmapDC target(cropped);
        // Half the surplus goes on each side: a spot 7 wide cut to side 5 gives offset 1, so
        // columns and rows 1 to 5 are kept.
        int offset = (info.bmWidth - side) / 2;
        ::BitBlt(target.Dc(), 0, 0, side, side, source.Dc(), offset, offset, SRCCOPY);
    }
    // The inner block has ended by now, so neither bitmap is still held by a BitmapDC when the
    // handle moves. Detach leaves the local object empty, so its destructor cannot delete the
    // bitmap just handed over.
    bitmap.Attach(cropped.Detach());
}

// The draw manager's drop shadow through a renderer made for the one call.
BOOL DrawShadowWithRenderer(HDC memDC, const CRect& area, int depth, COLORREF color, int minPercent,
                            int maxPercent, BOOL mirror)
{
    CLxShadowRenderer renderer;
    if (!renderer.CreateShadow(depth, color, minPercent, maxPercent, mirror, 1.0, 0.25))
        return FALSE;
    CDC dc;
    // The DC belongs to the caller. It must be detached again before the local CDC is destroyed,
    // because that destructor deletes a DC it still holds.
    dc.Attach(memDC);
    renderer.DrawFrame(&dc, area, 0, 255);
    dc.Detach();
    return TRUE;
}

} // namespace

IMPLEMENT_DYNCREATE(CLxShadowRenderer, CLxControlRenderer)

CLxShadowRenderer::CLxShadowRenderer() = default;

CLxShadowRenderer::~CLxShadowRenderer() = default;

BOOL CLxShadowRenderer::DrawManagerShadow(HDC memDC, const CRect& area, int depth, COLORREF color, int minPercent,
                                          int maxPercent, BOOL mirror)
{
    return DrawShadowWithRenderer(memDC, area, depth, color, minPercent, maxPercent, mirror);
}

BOOL CLxShadowRenderer::Create(const DIRU_RENDERER_PARAMS&, BOOL)
{
    return FALSE;
}

void CLxShadowRenderer::ResetImageScale()
{
}

BOOL CLxShadowRenderer::CreateShadow(int newDepth, COLORREF newColor, int newMin, int newMax, BOOL mirror,
                                     double sharpness, double colorFactor)
{
    // The mirror flag, sharpness and colour factor are not part of this comparison: a call that
    // differs only in those keeps the present image.
    if (images.GetImageWell() && newDepth == depth && newColor == color && newMin == minOpacity
        && newMax == maxOpacity)
        return TRUE;
    // Runs before the depth and opacity test, so a refused request has already dropped the earlier
    // state.
    CleanUp();
    if (newDepth == 0 || newMax == 0)
        return FALSE;
    depth = newDepth;
    color = newColor;
    minOpacity = newMin;
    maxOpacity = newMax;

    // The member keeps -1 as the request; only the generator receives the resolved bar face
    // colour. The comparison above and GetColor therefore work with -1.
    COLORREF generated = newColor == (COLORREF)-1 ? g_globalUiData.barFaceColor : newColor;
    CBitmap bitmap;
    if (!bitmap.Attach(CreateShadowBitmap(newDepth, generated, newMin, newMax, sharpness, colorFactor)))
        return FALSE;
    // Corners and sides are d thick around a single middle pixel. Depth 5 gives side 11 with the
    // interior at 5 to 6; depth 1 is raised to d = 2 and gives side 5.
    int d = std::max(newDepth, 2);
    int side = 2 * d + 1;
    // Depths below 3 get a spot wider than the image: keep its centre so that both stay one size.
    CropCentre(bitmap, side);

    params.imageRect.SetRect(0, 0, side, side);
    params.cornerSizes.SetRect(d, d, d, d);
    params.sideSizes.SetRect(d, d, d, d);
    params.interiorRect.SetRect(d, d, d + 1, d + 1);
    images.SetImageSize(CSize(side, side));
    images.SetCheckPremultiplied(params.checkPremultiplied);
    images.SetMapTo3DColors(params.mapTo3DColors);
    images.AddImage(bitmap, TRUE);

    if (mirror && CLxToolBarImages::mirrorImages && images.GetImageWell())
        Mirror();
    // The count confirms that the bitmap was taken as exactly one image of the size set above.
    return images.GetCount() == 1;
}

BOOL CLxShadowRenderer::Draw(CDC* dc, CRect rect, UINT state, BYTE alpha)
{
    // The extra patch lies one side width in from the right and bottom edges: for a rectangle
    // 0,0,100,100 and sides of 5 it covers 90,90 to 95,95, or 5,90 to 10,95 when images are
    // mirrored.
    if (alpha >= 128) {
        const CRect& s = params.sideSizes;
        CRect corner(rect.right - 2 * s.right, rect.bottom - 2 * s.bottom, rect.right - s.right,
                     rect.bottom - s.bottom);
        if (CLxToolBarImages::mirrorImages) {
            corner.left = rect.left + s.left;
            corner.right = rect.left + 2 * s.left;
        }
        FillInteriorStretched(dc, corner, state, alpha);
    }
    return DrawFrame(dc, rect, state, alpha);
}

BOOL CLxShadowRenderer::DrawFrame(CDC* dc, CRect rect, UINT state, BYTE alpha)
{
    CRect inner = InnerRect(rect);
    BOOL wide = inner.Width() >= 1, high = inner.Height() >= 1;
    // One usable direction is enough: a rectangle with no inner width still gets its vertical side
    // and the corners. Only when both are missing is nothing drawn.
    if (!wide && !high)
        return FALSE;
    // Right-to-left drawing switches to the left-hand pieces only while the image itself is not
    // mirrored; a mirrored image keeps the right-hand piece names.
    BOOL rtl = CLxToolBarImages::mirrorImages && !mirrored;
    if (high)
        DrawSidePiece(dc, rect, state, alpha, rtl ? PieceLeft : PieceRight);
    if (wide)
        DrawSidePiece(dc, rect, state, alpha, PieceBottom);
    DrawCornerPiece(dc, rect, state, alpha, rtl ? PieceTopLeft : PieceTopRight);
    DrawCornerPiece(dc, rect, state, alpha, PieceBottomLeft);
    DrawCornerPiece(dc, rect, state, alpha, PieceBottomRight);
    return TRUE;
}

BOOL CLxShadowRenderer::CopyTo(CLxControlRenderer& other)
{
    // The base part is copied before the type test, so a target of another renderer class has
    // received it even though the result is FALSE.
    if (&other == this || !CLxControlRenderer::CopyTo(other))
        return FALSE;
    CLxShadowRenderer* shadow = DYNAMIC_DOWNCAST(CLxShadowRenderer, &other);
    if (!shadow)
        return FALSE;
    // These four values are what CreateShadow compares, so they must describe the image the target
    // holds.
    shadow->depth = depth;
    shadow->color = color;
    shadow->minOpacity = minOpacity;
    shadow->maxOpacity = maxOpacity;
    return TRUE;
}
