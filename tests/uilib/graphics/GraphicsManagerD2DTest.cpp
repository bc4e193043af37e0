// The Direct2D graphics manager: loading and fallback, binding and the pass, device loss, the primitive sheet
// against the GDI back end's, geometries, clipping, text, images and the 3-D shapes.
#include "framework/Pch.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerD2D.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <d2d1.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const COLORREF kD2DPaper = kSheetPaper;
const COLORREF kD2DInk = kSheetInk;
const COLORREF kD2DEdge = kSheetEdge;

// Whether Direct2D can make a DC render target here (Wine makes none without a display).
bool HasRenderTarget()
{
    CLxGraphicsManagerD2D probe;
    return probe.IsValid() != FALSE;
}

#define SKIP_WITHOUT_RENDER_TARGET() \
    if (!HasRenderTarget()) \
    GTEST_SKIP() << "no Direct2D render target here (Wine without a display)"

// A Direct2D manager bound to the surface with its whole rectangle, in a pass begun by clearing to the
// surface's paper: Wine's DC render target does not read back what the DC held.
std::unique_ptr<CLxGraphicsManagerD2D> BeginOn(TestSurface& surface)
{
    auto manager = std::make_unique<CLxGraphicsManagerD2D>();
    manager->BindDCWithRect(&surface.Dc(), CRect(0, 0, surface.Width(), surface.Height()));
    EXPECT_TRUE(manager->BeginDraw());
    manager->Clear(CLxGraphicsColor(surface.Color(0, 0)));
    return manager;
}

int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// The smallest channel distance from the colour among the pixels within the radius of (x, y).
int NearestDistance(const TestSurface& surface, int x, int y, int radius, COLORREF color)
{
    int best = 255;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            best = std::min(best, ChannelDistance(surface.Color(x + dx, y + dy), color));
    return best;
}

// Draws the same picture through the GDI manager and through the Direct2D manager.
void DrawOnBothBackEnds(TestSurface& gdi, TestSurface& d2d, const std::function<void(CLxGraphicsManager&)>& draw)
{
    {
        CLxGraphicsManagerGDI manager(&gdi.Dc(), FALSE);
        draw(manager);
        manager.EndDraw();
    }
    auto manager = BeginOn(d2d);
    draw(*manager);
    manager->EndDraw();
}

// Turns the first pass's end into a lost device.
class LosingManager : public CLxGraphicsManagerD2D {
public:
    int losses = 1;

protected:
    long EndTargetDraw() override
    {
        const long hr = CLxGraphicsManagerD2D::EndTargetDraw();
        return losses-- > 0 ? static_cast<long>(D2DERR_RECREATE_TARGET) : hr;
    }
};

} // namespace

TEST(GraphicsD2D, LoadsTheLibrariesAndDrawsIntoADibSection)
{
    ASSERT_TRUE(CLxGraphicsManagerD2D::LoadDirect2DFactories());
    EXPECT_NE(nullptr, CLxGraphicsManagerD2D::GetFactory());
    EXPECT_NE(nullptr, CLxGraphicsManagerD2D::GetWriteFactory());
    EXPECT_NE(nullptr, CLxGraphicsManagerD2D::GetImagingFactory());
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(60, 40, kD2DPaper);
    auto manager = BeginOn(surface);
    EXPECT_EQ(63, manager->GetCapabilities());
    manager->FillRectangle(RectLR(10, 30, 5, 25), CLxBrush(CLxGraphicsColor(kD2DInk)));
    manager->EndDraw();
    EXPECT_EQ(kD2DInk, surface.Color(20, 15));
    EXPECT_EQ(kD2DInk, surface.Color(10, 5));
    EXPECT_EQ(kD2DPaper, surface.Color(30, 15));
    EXPECT_EQ(kD2DPaper, surface.Color(9, 15));
}

TEST(GraphicsD2D, FactoryFallsBackToGdiWhenTheLibraryIsMissing)
{
    CLxGraphicsManagerD2D::ReleaseDirect2DFactories();
    CLxGraphicsManagerD2D::SetLibraryNames(L"NoSuchDirect2D.dll", nullptr);
    EXPECT_EQ(nullptr, CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDirect2D, FALSE));
    std::unique_ptr<CLxGraphicsManager> fallback(
        CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDirect2D, TRUE));
    ASSERT_NE(nullptr, fallback);
    EXPECT_FALSE(fallback->IsDirect2D());
    EXPECT_EQ(CLxGraphicsManager::KindGdi, fallback->GetType());
    CLxGraphicsManagerD2D orphan;
    EXPECT_FALSE(orphan.IsValid());
    EXPECT_EQ(0, orphan.GetCapabilities());

    CLxGraphicsManagerD2D::SetLibraryNames(L"D2D1.dll", nullptr);
    EXPECT_TRUE(CLxGraphicsManagerD2D::LoadDirect2DFactories());
    SKIP_WITHOUT_RENDER_TARGET();
    std::unique_ptr<CLxGraphicsManager> direct(CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDefault));
    ASSERT_NE(nullptr, direct);
    EXPECT_TRUE(direct->IsDirect2D());
    EXPECT_EQ(CLxGraphicsManager::KindDirect2D, direct->GetType());
}

TEST(GraphicsD2D, WithoutDirectWriteTextIsSkipped)
{
    SKIP_WITHOUT_RENDER_TARGET();
    CLxGraphicsManagerD2D::ReleaseDirect2DFactories();
    CLxGraphicsManagerD2D::SetLibraryNames(nullptr, L"NoSuchDirectWrite.dll");
    TestSurface surface(80, 40, kD2DPaper);
    EXPECT_TRUE(CLxGraphicsManagerD2D::LoadDirect2DFactories());
    EXPECT_EQ(nullptr, CLxGraphicsManagerD2D::GetWriteFactory());
    {
        auto manager = BeginOn(surface);
        EXPECT_TRUE(manager->IsValid());
        CLxTextFormat format;
        format.Create(L"Arial", 18.0f);
        EXPECT_TRUE(manager->GetTextSize(L"Text", format) == CLxGraphicsSize());
        manager->DrawText(L"Text", RectLR(0, 80, 0, 40), format, CLxBrush(CLxGraphicsColor(kD2DInk)));
        manager->EndDraw();
    }
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 80, 40}, kD2DPaper));
    CLxGraphicsManagerD2D::ReleaseDirect2DFactories();
    CLxGraphicsManagerD2D::SetLibraryNames(nullptr, L"DWrite.dll");
}

TEST(GraphicsD2D, BindingToAMemoryDcNeedsARectangle)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(40, 40, kD2DPaper);
    CLxGraphicsManagerD2D manager(&surface.Dc());
    EXPECT_TRUE(manager.IsBindFailed());
    EXPECT_FALSE(manager.BeginDraw());
    manager.BindDCWithRect(&surface.Dc(), CRect(0, 0, 40, 40));
    EXPECT_FALSE(manager.IsBindFailed());
    EXPECT_TRUE(manager.BeginDraw());
    manager.Clear(CLxGraphicsColor(kD2DEdge));
    manager.EndDraw();
    EXPECT_EQ(kD2DEdge, surface.Color(39, 39));
}

TEST(GraphicsD2D, LostDeviceDropsNativeObjectsAndTheNextPassMakesThemAgain)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(60, 40, kD2DPaper);
    LosingManager manager;
    manager.BindDCWithRect(&surface.Dc(), CRect(0, 0, 60, 40));
    CLxBrush brush{CLxGraphicsColor(kD2DInk)};
    CLxEllipseGeometry shape(CLxGraphicsEllipse(CLxPoint(30, 20), 15, 10));
    CLxTextFormat format;
    format.Create(L"Arial", 12.0f);
    ASSERT_TRUE(manager.BeginDraw());
    manager.FillGeometry(shape, brush);
    manager.GetTextSize(L"x", format);
    EXPECT_NE(nullptr, brush.GetNativeHandle());
    EXPECT_NE(nullptr, shape.GetNativeHandle());
    EXPECT_NE(nullptr, format.GetNativeHandle());
    manager.EndDraw();
    EXPECT_EQ(nullptr, brush.GetNativeHandle());
    EXPECT_EQ(nullptr, shape.GetNativeHandle());
    EXPECT_EQ(nullptr, format.GetNativeHandle());
    EXPECT_EQ(0, manager.GetResourceCount());

    ASSERT_TRUE(manager.BeginDraw());
    manager.Clear(CLxGraphicsColor(kD2DPaper));
    manager.FillGeometry(shape, brush);
    manager.EndDraw();
    EXPECT_NE(nullptr, brush.GetNativeHandle());
    EXPECT_EQ(2, manager.GetResourceCount());
    EXPECT_EQ(kD2DInk, surface.Color(30, 20));
    EXPECT_EQ(kD2DPaper, surface.Color(10, 20));
}

// The sheet through both back ends: each defining pixel of the Direct2D sheet is within the tolerance of the GDI
// sheet's colour there (searched within the radius, for anti-aliased or half-pixel-shifted outlines).
TEST(GraphicsD2D, PrimitiveSheetMatchesTheGdiSheet)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface gdi(480, 360, kD2DPaper);
    TestSurface d2d(480, 360, kD2DPaper);
    DrawOnBothBackEnds(gdi, d2d, [](CLxGraphicsManager& m) { DrawPrimitiveSheet(m); });
    TestSurface both(960, 360, kD2DPaper);
    ::BitBlt(both.Dc().GetSafeHdc(), 0, 0, 480, 360, gdi.Dc().GetSafeHdc(), 0, 0, SRCCOPY);
    ::BitBlt(both.Dc().GetSafeHdc(), 480, 0, 480, 360, d2d.Dc().GetSafeHdc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(both.SavePng("sheet_gdi_d2d"));

    struct Sample {
        const char* what;
        int x, y;
        int radius;
        int tolerance;
    } samples[] = {
        {"horizontal line", 60, 10, 0, 8},
        {"rectangle outline", 170, 10, 1, 8},
        {"rectangle inside", 170, 35, 0, 0},
        {"vertical gradient top", 270, 14, 0, 40},
        {"vertical gradient bottom", 270, 56, 0, 40},
        {"rounded gradient left", 340, 35, 0, 40},
        {"rounded gradient right", 460, 35, 0, 40},
        {"ellipse outline top", 60, 80, 1, 130},
        {"ellipse inside", 60, 110, 0, 0},
        {"filled ellipse", 170, 110, 0, 0},
        {"arc at 90 degrees", 270, 80, 1, 60},
        {"arc gap at 300 degrees", 290, 136, 0, 0},
        {"arc bottom", 380, 160, 1, 130},
        {"arc top side empty", 380, 80, 0, 0},
        {"pie inside", 41, 193, 0, 0},
        {"pie gap", 77, 210, 0, 0},
        {"doughnut ring", 200, 200, 0, 0},
        {"doughnut hole", 170, 200, 0, 0},
        {"bevel fill", 270, 200, 0, 40},
        {"star centre", 390, 200, 0, 0},
        {"radio dot", 185, 305, 0, 0},
    };
    for (const Sample& s : samples)
        EXPECT_LE(NearestDistance(d2d, s.x, s.y, s.radius, gdi.Color(s.x, s.y)), s.tolerance)
            << s.what << ": gdi " << std::hex << gdi.Color(s.x, s.y) << " d2d " << d2d.Color(s.x, s.y);
    // Text: the same amount of ink within a factor of two.
    const RECT textBox{230, 280, 330, 320};
    const int gdiText = gdi.CountOtherThan(textBox, kD2DPaper);
    const int d2dText = d2d.CountOtherThan(textBox, kD2DPaper);
    EXPECT_GT(d2dText, gdiText / 2);
    EXPECT_LT(d2dText, gdiText * 2);
}

TEST(GraphicsD2D, ThreeDShapesKeepTheirDefiningPixelsOnBothBackEnds)
{
    SKIP_WITHOUT_RENDER_TARGET();
    const COLORREF front = RGB(0, 90, 200);
    const COLORREF side = RGB(0, 160, 60);
    const COLORREF top = RGB(240, 200, 0);
    auto draw = [&](CLxGraphicsManager& m) {
        const CLxBrush frontBrush{CLxGraphicsColor(front)};
        const CLxBrush outline{CLxGraphicsColor(kD2DEdge)};
        m.DrawBoxWithBrushes(RectLR(20, 200, 20, 180), 20, frontBrush, CLxBrush(CLxGraphicsColor(side)), outline, 0, 40,
                             -1, FALSE, CLxBrush(CLxGraphicsColor(top)));
        m.DrawBoxWithBrushes(RectLR(220, 400, 20, 180), 20, frontBrush, CLxBrush(), outline, 0, 50, -1, TRUE,
                             CLxBrush(CLxGraphicsColor(top)));
        m.DrawFrustum(RectLR(420, 620, 20, 180), 40, 40, frontBrush, outline, 0, 160);
        m.Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 250), 80, 40), 0.4, 20, 0, 360, frontBrush,
                         CLxBrush(CLxGraphicsColor(side)), outline, 0, 0x3F);
    };
    TestSurface gdi(640, 320, kD2DPaper);
    TestSurface d2d(640, 320, kD2DPaper);
    DrawOnBothBackEnds(gdi, d2d, draw);
    struct Case {
        const char* what;
        int x, y;
        COLORREF expected;
    } cases[] = {
        {"pyramid left face", 80, 140, front},
        {"pyramid right face", 140, 140, side},
        {"pyramid cut top", 110, 58, top},
        {"above the cut", 110, 30, kD2DPaper},
        {"cone body", 310, 150, front},
        {"cone cap", 310, 67, top},
        {"above the cone cut", 310, 40, kD2DPaper},
        {"funnel top", 520, 30, front},
        {"funnel neck", 520, 170, front},
        {"beside the neck", 460, 170, kD2DPaper},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, gdi.Color(c.x, c.y)) << "gdi " << c.what;
        EXPECT_EQ(c.expected, d2d.Color(c.x, c.y)) << "d2d " << c.what;
    }
}

TEST(GraphicsD2D, ClipsToRectanglesAndGeometries)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(100, 100, kD2DPaper);
    auto manager = BeginOn(surface);
    const CLxBrush ink{CLxGraphicsColor(kD2DInk)};
    manager->SetClipRect(RectLR(10, 40, 10, 40), RGN_COPY);
    manager->SetClipRect(RectLR(50, 90, 10, 40), RGN_COPY); // replaces the first
    manager->FillRectangle(RectLR(0, 100, 0, 50), ink);
    manager->ReleaseClipArea();
    manager->SetClipGeometry(CLxEllipseGeometry(CLxGraphicsEllipse(CLxPoint(50, 75), 20, 20)), RGN_AND);
    manager->FillRectangle(RectLR(0, 100, 50, 100), ink);
    manager->EndDraw();
    EXPECT_EQ(kD2DPaper, surface.Color(25, 25));
    EXPECT_EQ(kD2DInk, surface.Color(70, 25));
    EXPECT_EQ(kD2DPaper, surface.Color(70, 45));
    EXPECT_EQ(kD2DInk, surface.Color(50, 75));
    // Wine's Direct2D pushes no layer (PushLayer is a stub there): the geometric clip shows only on Windows.
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr)
        return;
    EXPECT_EQ(kD2DPaper, surface.Color(33, 58)); // outside the circle, inside its box
    EXPECT_EQ(kD2DPaper, surface.Color(90, 75));
}

TEST(GraphicsD2D, GeometryBoundsRotationOffScreenPicturesAndBitmaps)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(100, 100, kD2DPaper);
    auto manager = BeginOn(surface);
    CLxGraphicsRect bounds;
    manager->GetGeometryBoundingRect(CLxEllipseGeometry(CLxGraphicsEllipse(CLxPoint(50, 40), 10, 5)), bounds);
    EXPECT_TRUE(bounds == RectLR(40, 60, 35, 45));

    manager->SetRotation(90, CLxPoint(30, 30));
    D2D1_MATRIX_3X2_F m{};
    manager->GetCurrentTarget()->GetTransform(&m);
    EXPECT_EQ(30.0f, m._11 * 31 + m._21 * 30 + m._31); // (31, 30) turns to (30, 29)
    EXPECT_EQ(29.0f, m._12 * 31 + m._22 * 30 + m._32);
    manager->SetRotation(0, CLxPoint(30, 30));

    CLxImage picture;
    EXPECT_EQ(nullptr, manager->CreateOffScreenManager(RectLR(0, 0, 0, 10), &picture));
    std::unique_ptr<CLxGraphicsManager> offScreen(manager->CreateOffScreenManager(RectLR(0, 20, 0, 10), &picture));
    ASSERT_NE(nullptr, offScreen);
    offScreen->Clear(CLxGraphicsColor(kD2DEdge));
    offScreen->EndDraw();
    offScreen.reset();
    ASSERT_NE(nullptr, picture.GetNativeHandle());
    EXPECT_TRUE(manager->GetImageSize(picture) == CLxGraphicsSize(20, 10));
    manager->DrawImage(picture, CLxPoint(60, 60));

    void* bits = nullptr;
    HBITMAP green = CreateDIB32(CSize(8, 8), &bits);
    ASSERT_NE(nullptr, green);
    std::fill_n(static_cast<DWORD*>(bits), 64, 0xFF00A000u);
    CLxImage bitmap;
    bitmap.hBitmap = green;
    manager->DrawImage(bitmap, CLxPoint(10, 80));
    CLxImage tinted;
    tinted.hBitmap = green;
    tinted.colorize = CLxGraphicsColor(RGB(255, 0, 0));
    manager->DrawImage(tinted, CLxPoint(30, 80));
    HBITMAP rendered = manager->CreateBitmapFromImage(bitmap);
    manager->EndDraw();
    ::DeleteObject(green);
    ASSERT_NE(nullptr, rendered);
    BITMAP info{};
    ::GetObjectW(rendered, sizeof(info), &info);
    EXPECT_EQ(8, info.bmWidth);
    EXPECT_EQ(0x00A000u, static_cast<const DWORD*>(info.bmBits)[0] & 0xFFFFFF);
    ::DeleteObject(rendered);
    const COLORREF tint = surface.Color(34, 84);
    EXPECT_GT(GetRValue(tint), GetGValue(tint)) << std::hex << tint;
    EXPECT_EQ(kD2DEdge, surface.Color(70, 65));
    EXPECT_EQ(kD2DPaper, surface.Color(85, 65));
    EXPECT_EQ(RGB(0, 160, 0), surface.Color(14, 84));
    EXPECT_EQ(kD2DPaper, surface.Color(20, 84));
}
