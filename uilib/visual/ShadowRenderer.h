// CLxShadowRenderer: a control renderer whose image is a generated soft shadow spot.
#pragma once
#include "uilib/visual/ControlRenderer.h"

class CLxShadowRenderer : public CLxControlRenderer {
    DECLARE_DYNCREATE(CLxShadowRenderer)
public:
    CLxShadowRenderer();
    ~CLxShadowRenderer() override;

    // A shadow cannot be loaded from parameters: FALSE, nothing changes.
    BOOL Create(const DIRU_RENDERER_PARAMS& params, BOOL flipVertically = FALSE) override;
    // Also darkens the inside of the outer corner when alpha is 128 or more.
    BOOL Draw(CDC* dc, CRect rect, UINT state = 0, BYTE alpha = 255) override;
    // Only the pieces of a drop shadow: the right (or, right-to-left, the left) side, the bottom and three corners.
    BOOL DrawFrame(CDC* dc, CRect rect, UINT state = 0, BYTE alpha = 255) override;
    void ResetImageScale() override;
    BOOL CopyTo(CLxControlRenderer& other) override;

    // Builds the shadow image (kept while depth, colour and opacities stay the same). Colour -1: the bar face.
    // FALSE for depth 0, maximum opacity 0, or when the image cannot be made.
    virtual BOOL CreateShadow(int depth, COLORREF color, int minOpacity, int maxOpacity, BOOL mirror = FALSE,
                              double sharpness = 1.0, double colorFactor = 0.25);

    // Draws the whole frame (all eight pieces), as the frame-shadow side windows do.
    BOOL DrawFullFrame(CDC* dc, CRect rect, UINT state = 0, BYTE alpha = 255)
    {
        return CLxControlRenderer::DrawFrame(dc, rect, state, alpha);
    }

    int GetDepth() const { return depth; }
    COLORREF GetColor() const { return color; }
    int GetMinOpacity() const { return minOpacity; }
    int GetMaxOpacity() const { return maxOpacity; }

    // The draw manager's drop shadow through a shadow renderer (the visual area's services): draws into the
    // captured area of a memory DC; FALSE when the renderer cannot build its image.
    static BOOL DrawManagerShadow(HDC memDC, const CRect& area, int depth, COLORREF color, int minPercent,
                                  int maxPercent, BOOL mirror);

protected:
    int depth = 0;
    COLORREF color = 0;
    int minOpacity = 0;
    int maxOpacity = 100;
};
