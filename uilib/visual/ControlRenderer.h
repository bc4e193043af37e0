// CLxControlRenderer: draws a skinned part from a strip of state images cut into corners, sides and interior.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/RendererParams.h"
#include "uilib/foundation/ToolBarImages.h"

// Operations of the renderer parameter record beyond its fields.
namespace LxRendererParams {

// A cleared record: no resource, empty rectangles, no transparency, pre-multiply check on, no 3D mapping.
DIRU_RENDERER_PARAMS Cleared();
// A record taking its images from a bitmap (the caller keeps the bitmap).
DIRU_RENDERER_PARAMS FromBitmap(HBITMAP bitmap, COLORREF transparent, const CRect& image, const CRect& corners,
                                const CRect& sides = CRect(), const CRect& interior = CRect(),
                                BOOL premultiplyCheck = TRUE);
// A value above 0xFFFF is a pointer to a name; any other value is an id.
void SetResource(DIRU_RENDERER_PARAMS& params, UINT_PTR value);
// The name when there is one, else the id in the integer-resource form.
LPCTSTR GetResourceName(const DIRU_RENDERER_PARAMS& params);
void SetRecolor(DIRU_RENDERER_PARAMS& params, COLORREF from, COLORREF to);
// Turns the four rectangles by 90 degrees and normalises the image and interior rectangles.
void Rotate(DIRU_RENDERER_PARAMS& params, BOOL clockwise);

} // namespace LxRendererParams

class CLxControlRenderer : public CObject {
    DECLARE_DYNCREATE(CLxControlRenderer)
public:
    CLxControlRenderer();
    ~CLxControlRenderer() override;
    CLxControlRenderer(const CLxControlRenderer&) = delete;
    CLxControlRenderer& operator=(const CLxControlRenderer&) = delete;

    // Loads the images the record names and cuts them; a resource that does not load leaves no images.
    virtual BOOL Create(const DIRU_RENDERER_PARAMS& params, BOOL flipVertically = FALSE);
    // The interior stretched inside the sides, then the frame.
    virtual BOOL Draw(CDC* dc, CRect rect, UINT state = 0, BYTE alpha = 255);
    virtual BOOL DrawFrame(CDC* dc, CRect rect, UINT state = 0, BYTE alpha = 255);
    // Placement modes per direction: 0 start, 1 centred, 2 end, 3 stretched.
    virtual BOOL FillInterior(CDC* dc, CRect rect, ImageAlignHorz horzMode, ImageAlignVert vertMode, UINT state = 0,
                              BYTE alpha = 255);
    virtual BOOL FillInteriorStretched(CDC* dc, CRect rect, UINT state = 0, BYTE alpha = 255);
    virtual void ResetImageScale();
    virtual BOOL Mirror();
    virtual BOOL Rotate(BOOL clockwise);
    virtual void CleanUp();
    virtual BOOL CopyTo(CLxControlRenderer& other);

    // Scales the images and the image and interior rectangles; FALSE for factors of 1.0 or less.
    BOOL Scale(double factor);

    BOOL IsValid() const { return images.GetImageWell() != nullptr; }
    const DIRU_RENDERER_PARAMS& GetParams() const { return params; }
    DIRU_RENDERER_PARAMS& GetParams() { return params; }
    CLxToolBarImages& GetImages() { return images; }
    BOOL IsMirrored() const { return mirrored; }
    BOOL IsScaled() const { return scaled; }
    // Number of state images: stacked vertically when the strip holds one image, else the strip's count.
    int GetStateCount() const;

protected:
    enum FramePiece { PieceLeft, PieceTop, PieceRight, PieceBottom, PieceTopLeft, PieceTopRight, PieceBottomLeft,
                      PieceBottomRight };

    // The destination rectangle less the corners.
    CRect InnerRect(const CRect& rect) const;
    // One side stretched along its edge, or one corner at its size; mirrored images take their sources from
    // the opposite side of the image.
    void DrawSidePiece(CDC* dc, const CRect& rect, UINT state, BYTE alpha, FramePiece side);
    void DrawCornerPiece(CDC* dc, const CRect& rect, UINT state, BYTE alpha, FramePiece corner);
    // The source rectangle of a state (the image rectangle, moved down for the stacked layout) and the
    // strip image to draw it from.
    CRect StateImageRect(UINT state, int& stripIndex) const;
    void DrawPiece(CDC* dc, const CRect& dest, ImageAlignHorz horz, ImageAlignVert vert, const CRect& source,
                   int stripIndex, BYTE alpha);
    void ApplyTransparentColor(COLORREF color);

    CLxToolBarImages images;
    DIRU_RENDERER_PARAMS params;
    BOOL mirrored = FALSE;
    BOOL scaled = FALSE;
};
