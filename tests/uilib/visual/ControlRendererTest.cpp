// Control renderer: cutting a strip of state images into corners, sides and interior.
#include "framework/Pch.h"
#include "RenderSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/ControlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Describes the first 9 x 9 image of a strip. (COLORREF)-1 means that no colour is transparent.
// Side sizes and interior are not given, so Create derives them from the corners.
DIRU_RENDERER_PARAMS StripParams(HBITMAP bitmap, const CRect& corners = CRect(3, 3, 3, 3))
{
    return LxRendererParams::FromBitmap(bitmap, (COLORREF)-1, CRect(0, 0, 9, 9), corners);
}

} // namespace

TEST(ControlRenderer_Params, CornersOnly_SidesTakeCornersAndInteriorIsImageLessCorners)
{
    // Declared before the renderer so that it is destroyed after it; the same order is kept
    // throughout these tests.
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    // The rectangle holds four thicknesses in the order left, top, right, bottom, all different so
    // that a mix-up would show.
    ASSERT_TRUE(renderer.Create(StripParams(strip.handle, CRect(2, 3, 4, 1))));
    EXPECT_EQ(renderer.GetParams().sideSizes, CRect(2, 3, 4, 1));
    // The interior runs from the left and top sizes to the image size less the right and bottom
    // ones: 9 - 4 = 5 and 9 - 1 = 8.
    EXPECT_EQ(renderer.GetParams().interiorRect, CRect(2, 3, 5, 8));
    EXPECT_TRUE(renderer.IsValid());
}

TEST(ControlRenderer_Draw, PaintsCornersSidesAndInterior_IntoMemoryDC)
{
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(StripParams(strip.handle)));
    RenderSurface surface(50, 40);
    CRect rect(5, 5, 45, 35);
    EXPECT_TRUE(renderer.Draw(surface.DcPtr(), rect));
    surface.SavePng("control_renderer_nine_pieces");

    // The points lie on the seams between pieces. The target starts at 5, so the top-left corner
    // ends at (7, 7) and the interior begins at (8, 8). The interior ends at (41, 31) and the
    // bottom-right corner begins at (42, 32).
    struct Case { int x, y; int piece; } cases[] = {
        {5, 5, TL}, {7, 7, TL}, {44, 5, TR}, {5, 34, BL}, {44, 34, BR}, {42, 32, BR},
        {20, 5, T}, {20, 34, B}, {5, 20, L}, {44, 20, R}, {8, 8, C}, {25, 20, C}, {41, 31, C},
    };
    for (const Case& c : cases)
        EXPECT_EQ(surface.Color(c.x, c.y), PieceColor(c.piece, 0)) << "at " << c.x << "," << c.y;
    // The rectangle's right and bottom edges are exclusive, so (45, 35) is already outside, just
    // as (4, 4) is on the other side.
    EXPECT_EQ(surface.Color(4, 4), RGB(255, 255, 255));
    EXPECT_EQ(surface.Color(45, 35), RGB(255, 255, 255));
}

TEST(ControlRenderer_Draw, StateImage_StackedFromItsThird_SideBySideFromItsImage)
{
    struct Probe
    {
        int x, y;
        Piece piece;
    };
    struct Case
    {
        bool stacked;
        UINT state;
        Probe probes[3];
    };
    // The two layouts ask for different states, each past the first image, so a wrong offset or a
    // wrong stepping direction picks up the colours of another state.
    const Case cases[] = {
        {true, 2, {{0, 0, TL}, {15, 15, C}, {29, 29, BR}}},
        {false, 1, {{0, 0, TL}, {15, 0, T}, {15, 15, C}}},
    };
    for (const Case& c : cases) {
        OwnedBitmap strip{MakePieceStrip(3, c.stacked)};
        CLxControlRenderer renderer;
        ASSERT_TRUE(renderer.Create(StripParams(strip.handle)));
        // The count is not passed in: it has to follow from the strip's extent and the 9 x 9 image
        // rectangle, whichever way the images are laid out.
        EXPECT_EQ(renderer.GetStateCount(), 3) << c.stacked;
        RenderSurface surface(30, 30);
        renderer.Draw(surface.DcPtr(), CRect(0, 0, 30, 30), c.state);
        for (const Probe& p : c.probes)
            EXPECT_EQ(surface.Color(p.x, p.y), PieceColor(p.piece, c.state)) << c.stacked << " " << p.x << "," << p.y;
    }
}

TEST(ControlRenderer_DrawFrame, TooSmallRect_DrawsNothing_WideButLowRect_DrawsNoLeftOrRightSide)
{
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(StripParams(strip.handle, CRect(3, 3, 3, 3))));
    // Sides thicker than the corners show whether a left or right side is drawn.
    renderer.GetParams().sideSizes = CRect(2, 1, 2, 1);

    RenderSurface small(20, 20);
    // Two corners of 3 use up the whole 6 x 6 rectangle in both directions, so there is no room
    // for any side and the frame is refused.
    EXPECT_FALSE(renderer.DrawFrame(small.DcPtr(), CRect(0, 0, 6, 6)));
    EXPECT_EQ(small.Color(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(small.Color(3, 3), RGB(255, 255, 255));

    RenderSurface low(30, 20);
    // Here the height alone is used up by the corners. The frame is still drawn with its top and
    // bottom sides, which have 20 - 6 = 14 columns between the corners.
    EXPECT_TRUE(renderer.DrawFrame(low.DcPtr(), CRect(0, 0, 20, 6)));
    EXPECT_EQ(low.Color(10, 0), PieceColor(T, 0));
    EXPECT_EQ(low.Color(10, 5), PieceColor(B, 0));
    EXPECT_EQ(low.Color(0, 0), PieceColor(TL, 0));
    EXPECT_EQ(low.Color(19, 5), PieceColor(BR, 0));
    // Top and bottom sides are 1 thick and cover rows 0 and 5, so row 3 between them must stay
    // blank.
    EXPECT_EQ(low.Color(10, 3), RGB(255, 255, 255));

    RenderSurface high(20, 30);
    renderer.DrawFrame(high.DcPtr(), CRect(0, 0, 10, 20));
    EXPECT_EQ(high.Color(0, 10), PieceColor(L, 0));
    EXPECT_EQ(high.Color(9, 10), PieceColor(R, 0));
    // The left side is 2 thick and covers columns 0 and 1, so column 4 would be painted by an
    // interior and by nothing else.
    EXPECT_EQ(high.Color(4, 10), RGB(255, 255, 255)); // no interior in a frame
}

TEST(ControlRenderer_Mirror, MirroredRenderer_TakesLeftSideFromRightEdgeOfImage)
{
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(StripParams(strip.handle)));
    ASSERT_TRUE(renderer.Mirror());
    EXPECT_TRUE(renderer.IsMirrored());
    // The images are mirrored and the sources swapped: the picture keeps its original sides.
    RenderSurface surface(30, 30);
    renderer.Draw(surface.DcPtr(), CRect(0, 0, 30, 30));
    EXPECT_EQ(surface.Color(0, 15), PieceColor(L, 0));
    EXPECT_EQ(surface.Color(29, 15), PieceColor(R, 0));
    EXPECT_EQ(surface.Color(0, 0), PieceColor(TL, 0));
    EXPECT_EQ(surface.Color(29, 29), PieceColor(BR, 0));
    // Mirroring is its own inverse: a second call brings the renderer back to the unmirrored
    // state.
    ASSERT_TRUE(renderer.Mirror());
    EXPECT_FALSE(renderer.IsMirrored());
}

TEST(ControlRenderer_Create, FlipVertically_SwapsTopAndBottomSizes_AndFlipsImages)
{
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    DIRU_RENDERER_PARAMS params = StripParams(strip.handle, CRect(2, 3, 2, 5));
    // The interior is set by hand, since the derived one would be empty of meaning with uneven
    // sizes: 9 - 5 = 4 leaves a single row from 3 to 4, which makes the flip easy to follow.
    params.interiorRect = CRect(2, 3, 7, 4);
    ASSERT_TRUE(renderer.Create(params, TRUE));
    EXPECT_EQ(renderer.GetParams().cornerSizes, CRect(2, 5, 2, 3));
    EXPECT_EQ(renderer.GetParams().sideSizes, CRect(2, 5, 2, 3));
    // Flipped in a height of 9, the old bottom 4 becomes the top 9 - 4 = 5 and the old top 3
    // becomes the bottom 9 - 3 = 6. Left and right do not change.
    EXPECT_EQ(renderer.GetParams().interiorRect, CRect(2, 5, 7, 6));

    // Equal corners of 3 make the sizes the same before and after the flip, so the colours alone
    // show that the image itself was turned over.
    CLxControlRenderer even;
    ASSERT_TRUE(even.Create(StripParams(strip.handle), TRUE));
    RenderSurface surface(30, 30);
    even.Draw(surface.DcPtr(), CRect(0, 0, 30, 30));
    EXPECT_EQ(surface.Color(0, 0), PieceColor(BL, 0));
    EXPECT_EQ(surface.Color(15, 29), PieceColor(T, 0));
}

TEST(ControlRenderer_Scale, OneOrLess_IsRefused_OneAndAHalf_ScalesImageRect)
{
    // An image of 10 instead of 9 scales to the whole number 15.
    OwnedBitmap strip{MakePieceStrip(1, false, 10)};
    CLxControlRenderer renderer;
    DIRU_RENDERER_PARAMS params =
        LxRendererParams::FromBitmap(strip.handle, (COLORREF)-1, CRect(0, 0, 10, 10), CRect(3, 3, 3, 3));
    ASSERT_TRUE(renderer.Create(params));
    // A factor of 1 is refused and must leave the parameters and the scaled flag as they were.
    EXPECT_FALSE(renderer.Scale(1.0));
    EXPECT_EQ(renderer.GetParams().imageRect, CRect(0, 0, 10, 10));
    EXPECT_FALSE(renderer.IsScaled());
    ASSERT_TRUE(renderer.Scale(1.5));
    EXPECT_EQ(renderer.GetParams().imageRect, CRect(0, 0, 15, 15));
    // Before scaling, the interior is (3, 3, 7, 7). Times 1.5 that is 4.5 and 10.5, which come out
    // as 5 and 11.
    EXPECT_EQ(renderer.GetParams().interiorRect, CRect(5, 5, 11, 11));
    // The corner sizes stay at 3 although the image rectangle grows, so they cannot be taken as
    // scaled values.
    EXPECT_EQ(renderer.GetParams().cornerSizes, CRect(3, 3, 3, 3));
    EXPECT_TRUE(renderer.IsScaled());
}

TEST(ControlRenderer_CopyTo, OntoItself_IsRefused_OntoOther_CopiesImagesAndParams)
{
    OwnedBitmap strip{MakePieceStrip(2, false)};
    CLxControlRenderer renderer, copy;
    ASSERT_TRUE(renderer.Create(StripParams(strip.handle)));
    // Copying onto itself is refused. The successful copy and the draws that follow show that the
    // source was not emptied by the attempt.
    EXPECT_FALSE(renderer.CopyTo(renderer));
    ASSERT_TRUE(renderer.CopyTo(copy));
    EXPECT_EQ(copy.GetParams().cornerSizes, CRect(3, 3, 3, 3));
    // Different handles mean that the copy has a bitmap of its own and does not share the
    // source's.
    EXPECT_NE(copy.GetImages().GetImageWell(), renderer.GetImages().GetImageWell());
    RenderSurface a(30, 30), b(30, 30);
    // State 1 is the second image of the strip, so the comparison also covers the copying of more
    // than the first image.
    renderer.Draw(a.DcPtr(), CRect(0, 0, 30, 30), 1);
    copy.Draw(b.DcPtr(), CRect(0, 0, 30, 30), 1);
    EXPECT_TRUE(a.SameAs(b));
}

TEST(ControlRenderer_Rotate, Clockwise_TurnsRectsAndImage)
{
    void* bits = nullptr;
    OwnedBitmap strip{CreateDIB24(CSize(9, 6), &bits)};
    // A red top-left pixel in a white image (the DIB is bottom-up: the top row is stored last).
    const int stride = (9 * 3 + 3) & ~3;
    std::fill_n(static_cast<BYTE*>(bits), stride * 6, BYTE(255));
    BYTE* topLeft = static_cast<BYTE*>(bits) + 5 * stride;
    // Pixels are stored as blue, green, red. Clearing the first two bytes and leaving the third at
    // 255 turns white into red.
    topLeft[0] = topLeft[1] = 0;
    CLxControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(LxRendererParams::FromBitmap(strip.handle, (COLORREF)-1, CRect(0, 0, 9, 6),
                                                             CRect(1, 2, 3, 4))));
    ASSERT_TRUE(renderer.Rotate(TRUE));
    EXPECT_EQ(renderer.GetParams().imageRect, CRect(0, 0, 6, 9));
    // Turned clockwise, the old bottom becomes the left, the left the top, the top the right and
    // the right the bottom: (1, 2, 3, 4) becomes (4, 1, 2, 3).
    EXPECT_EQ(renderer.GetParams().cornerSizes, CRect(4, 1, 2, 3));
    EXPECT_EQ(renderer.GetImages().GetImageSize(), CSize(6, 9));
    BITMAP info = {};
    ASSERT_NE(GetObjectW(renderer.GetImages().GetImageWell(), sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(std::abs(info.bmHeight), 9);
    // Turned clockwise, the top-left corner goes to the top-right.
    {
        CDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        // GetPixel reads through a DC, so the renderer's bitmap is selected for the moment. It is
        // taken out again before the DC is deleted, because the renderer goes on owning it.
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), renderer.GetImages().GetImageWell());
        // The turned image is 6 wide, so column 5 is its last one.
        EXPECT_EQ(RGB(255, 0, 0), ::GetPixel(dc.GetSafeHdc(), 5, 0));
        EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(dc.GetSafeHdc(), 0, 0));
        ::SelectObject(dc.GetSafeHdc(), old);
        ::DeleteDC(dc.Detach());
    }

    CLxControlRenderer empty;
    EXPECT_FALSE(empty.Rotate(TRUE));
}

TEST(ControlRenderer_Create, MissingResource_LeavesEmptyRenderer_ThatDrawsNothing)
{
    CLxControlRenderer renderer;
    DIRU_RENDERER_PARAMS params(L"NO_SUCH_RENDERER_IMAGE", CRect(0, 0, 9, 9), CRect(3, 3, 3, 3));
    // Create reports success even though the resource does not exist. Whether there is an image to
    // draw has to be asked through IsValid().
    EXPECT_TRUE(renderer.Create(params));
    EXPECT_FALSE(renderer.IsValid());
    RenderSurface surface(20, 20);
    renderer.Draw(surface.DcPtr(), CRect(0, 0, 20, 20));
    EXPECT_EQ(surface.Color(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(surface.Color(10, 10), RGB(255, 255, 255));
}

TEST(ControlRenderer_CleanUp, ResetsParamsAndImages)
{
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(StripParams(strip.handle)));
    renderer.CleanUp();
    EXPECT_FALSE(renderer.IsValid());
    EXPECT_TRUE(renderer.GetParams().imageRect.IsRectNull());
    // The cleared transparent colour is 0xFF000000, which is not the same value as the
    // (COLORREF)-1 used elsewhere for no colour.
    EXPECT_EQ(renderer.GetParams().transparentColor, 0xFF000000u);
    EXPECT_TRUE(renderer.GetParams().checkPremultiplied);
}

TEST(RendererParams, SetResource_NamePointerOrId)
{
    DIRU_RENDERER_PARAMS params = LxRendererParams::Cleared();
    static const wchar_t name[] = L"BUTTON_FACE";
    // One integer parameter carries either a name pointer or an id. A value that fits into 16 bits
    // is an id by the Windows resource convention; a larger one is read as a pointer.
    LxRendererParams::SetResource(params, reinterpret_cast<UINT_PTR>(name));
    EXPECT_STREQ(LxRendererParams::GetResourceName(params), L"BUTTON_FACE");
    LxRendererParams::SetResource(params, 123);
    // Setting the id has to drop the earlier name, otherwise the parameters would describe two
    // resources at once.
    EXPECT_EQ(params.resourceId, 123u);
    EXPECT_TRUE(params.resourceName.IsEmpty());
    EXPECT_TRUE(IS_INTRESOURCE(LxRendererParams::GetResourceName(params)));
    // For an id, the returned pointer is the number itself and not the address of a text, so it
    // must not be read as a string.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(LxRendererParams::GetResourceName(params)), 123u);
}

TEST(RendererParams, Constructors_ClearFirst_AndTakeAnIntegerResourceNameAsTheId)
{
    static const wchar_t name[] = L"BUTTON_FACE";
    // Each row builds its parameters through another constructor. The last one passes an integer
    // disguised as a name pointer, which has to end up in the id with the name left empty.
    struct Case {
        const char* what;
        DIRU_RENDERER_PARAMS params;
        UINT id;
        const wchar_t* name;
    } cases[] = {
        {"default", DIRU_RENDERER_PARAMS(), 0, L""},
        {"id", DIRU_RENDERER_PARAMS(7u, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3)), 7, L""},
        {"name", DIRU_RENDERER_PARAMS(name, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3)), 0, L"BUTTON_FACE"},
        {"integer name", DIRU_RENDERER_PARAMS(MAKEINTRESOURCEW(123), CRect(0, 0, 9, 9), CRect(3, 3, 3, 3)), 123, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.params.resourceId, c.id) << c.what;
        EXPECT_STREQ(static_cast<LPCTSTR>(c.params.resourceName), c.name) << c.what;
        EXPECT_TRUE(c.params.checkPremultiplied) << c.what;
        EXPECT_FALSE(c.params.mapTo3DColors) << c.what;
        // The default transparent colour differs from the two tone colours below, which use
        // (COLORREF)-1, so the constructors cannot set all three alike.
        EXPECT_EQ(c.params.transparentColor, 0xFF000000u) << c.what;
        EXPECT_EQ(c.params.toneBaseColor, (COLORREF)-1) << c.what;
        EXPECT_EQ(c.params.toneTargetColor, (COLORREF)-1) << c.what;
        EXPECT_EQ(c.params.bitmap, nullptr) << c.what;
    }
}

TEST(RendererParams, Rotate_TurnsEachRectAndNormalises)
{
    struct Case { BOOL clockwise; CRect corners; CRect expected; } cases[] = {
        {TRUE, CRect(1, 2, 3, 4), CRect(4, 1, 2, 3)},
        {FALSE, CRect(1, 2, 3, 4), CRect(2, 3, 4, 1)},
    };
    for (const Case& c : cases) {
        DIRU_RENDERER_PARAMS params = LxRendererParams::Cleared();
        params.imageRect = CRect(0, 0, 10, 4);
        params.cornerSizes = c.corners;
        // The two directions move the sizes opposite ways: clockwise the old bottom, 4, becomes
        // the left, counter-clockwise the old top, 2, does.
        LxRendererParams::Rotate(params, c.clockwise);
        EXPECT_EQ(params.cornerSizes, c.expected) << "clockwise " << c.clockwise;
        // Either way a 10 x 4 rectangle ends up as 4 x 10 starting at the origin, with no negative
        // or swapped edges left from the turn.
        EXPECT_EQ(params.imageRect, CRect(0, 0, 4, 10)) << "clockwise " << c.clockwise;
    }
}

TEST(ControlRenderer_Create, TransparentColour_LeavesThosePixelsUndrawn)
{
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    DIRU_RENDERER_PARAMS params = StripParams(strip.handle);
    // Each piece has its own colour, so making the top-left one transparent leaves out that corner
    // and no other piece.
    params.transparentColor = PieceColor(TL, 0);
    ASSERT_TRUE(renderer.Create(params));
    EXPECT_EQ(renderer.GetImages().GetTransparentColor(), PieceColor(TL, 0));
    RenderSurface surface(30, 30);
    renderer.Draw(surface.DcPtr(), CRect(0, 0, 30, 30));
    EXPECT_EQ(surface.Color(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.Color(28, 1), PieceColor(TR, 0));
    EXPECT_EQ(surface.Color(15, 15), PieceColor(C, 0));

    renderer.CleanUp();
    // CleanUp also resets the transparent colour held by the images, so an old colour is not
    // carried over into the next use of the renderer.
    EXPECT_EQ(renderer.GetImages().GetTransparentColor(), (COLORREF)-1);
}

TEST(ControlRenderer_StyleText, RendererWithoutImageRect_IsRefusedAndLeftEmpty)
{
    OwnedBitmap strip{MakePieceStrip(1, false)};
    CLxControlRenderer renderer;
    // The renderer starts out valid, so the check after the failed parse shows that it was emptied
    // and not just left alone.
    ASSERT_TRUE(renderer.Create(StripParams(strip.handle)));
    EXPECT_FALSE(CLxTagManager::ParseControlRenderer(L"<CORNERS>1, 1, 1, 1</CORNERS>", renderer, L"ANY"));
    EXPECT_FALSE(renderer.IsValid());

    CLxTagManager reader(L"<FACE><RECT>0, 0, 9, 9</RECT><CORNERS>2, 2, 2, 2</CORNERS></FACE>");
    // As with Create, a missing image resource does not make reading fail. The sizes and the
    // resource name from the call are kept in the parameters.
    EXPECT_TRUE(reader.ReadControlRenderer(L"FACE", renderer, L"NO_SUCH_RENDERER_IMAGE"));
    EXPECT_EQ(renderer.GetParams().cornerSizes, CRect(2, 2, 2, 2));
    EXPECT_EQ(renderer.GetParams().resourceName, CString(L"NO_SUCH_RENDERER_IMAGE"));
}
