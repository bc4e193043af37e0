// Pixels of a look's image strips and renderer state images, and the image pixel that a renderer's nine-piece
// drawing shows at a point: what the look tests compare drawn pixels with.
#pragma once
#include "tests/TestSurface.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/ControlRenderer.h"

#include <vector>

namespace lxtest {

// The colour of a pixel of an image strip's bitmap; (COLORREF)-2 outside it.
inline COLORREF StripPixel(CLxToolBarImages& strip, int x, int y)
{
    HBITMAP well = strip.GetImageWell();
    BITMAP info = {};
    if (well == nullptr || ::GetObject(well, sizeof(info), &info) == 0 || x >= info.bmWidth || y >= info.bmHeight)
        return (COLORREF)-2;
    BITMAPINFO header = TopDown32BitInfo(info.bmWidth, info.bmHeight);
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, well, 0, info.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    const DWORD p = pixels[static_cast<size_t>(y) * info.bmWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The colour of a pixel of a state of a renderer's stacked image.
inline COLORREF RendererStatePixel(CLxControlRenderer& renderer, int state, int x, int y)
{
    return StripPixel(renderer.GetImages(), x, state * renderer.GetParams().imageRect.Height() + y);
}

// The source coordinate of a drawn coordinate along one axis of a nine-piece image.
inline int NinePieceSourceOf(int v, int from, int to, int size, int low, int high)
{
    if (v - from < low)
        return v - from;
    if (to - v <= high)
        return size - (to - v);
    const int middle = size - low - high;
    const int span = to - from - low - high;
    return span > 0 ? low + (2 * (v - from - low) + 1) * middle / (2 * span) : low;
}

// The colour of the state image pixel that the renderer, drawn into dest, shows at (x, y).
inline COLORREF RendererDrawnColor(CLxControlRenderer& renderer, int state, const CRect& dest, int x, int y)
{
    const CRect image = renderer.GetParams().imageRect;
    const CRect corners = renderer.GetParams().cornerSizes;
    return RendererStatePixel(renderer, state,
                              NinePieceSourceOf(x, dest.left, dest.right, image.Width(), corners.left, corners.right),
                              NinePieceSourceOf(y, dest.top, dest.bottom, image.Height(), corners.top, corners.bottom));
}

} // namespace lxtest
