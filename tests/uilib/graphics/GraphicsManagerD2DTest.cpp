// The Direct2D graphics manager: loading and fallback, binding and the pass, device loss, the primitive sheet
// against the GDI back end's, geometries, clipping, text, images and the 3-D shapes.
#include "framework/Pch.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerD2D.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "tests/uilib/graphics/GraphicsTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <d2d1.h>
#include <dwrite.h>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Aliases of the colours the primitive sheet is drawn with, so that pixels of the sheet and pixels
// drawn directly by these tests compare against the same values.
const COLORREF kD2DPaper = kSheetPaper;
const COLORREF kD2DInk = kSheetInk;
const COLORREF kD2DEdge = kSheetEdge;

// Whether Direct2D can make a DC render target here (Wine makes none without a display).
bool HasRenderTarget()
{
    // A new probe is made on every call and its answer is not kept, because some tests change the
    // library names that the answer depends on.
    CLxGraphicsManagerD2D probe;
    return probe.IsValid() != FALSE;
}

// A macro and not a function, since GTEST_SKIP returns from the function it stands in: it has to
// be written in the test body itself. Checks placed before it still count where no target can be
// made.
#define SKIP_WITHOUT_RENDER_TARGET() \
    if (!HasRenderTarget()) \
    GTEST_SKIP() << "no Direct2D render target here (Wine without a display)"

// A Direct2D manager bound to the surface with its whole rectangle, in a pass begun by clearing to the
// surface's paper: Wine's DC render target does not read back what the DC held.
std::unique_ptr<CLxGraphicsManagerD2D> BeginOn(TestSurface& surface)
{
    // The caller gets a manager in an open pass and has to call EndDraw before reading the
    // surface's pixels.
    auto manager = std::make_unique<CLxGraphicsManagerD2D>();
    manager->BindDCWithRect(&surface.Dc(), CRect(0, 0, surface.Width(), surface.Height()));
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a pointer.
    EXPECT_TRUE(manager->BeginDraw());
    // The paper is read from the top left pixel, so the surface must not have been painted there
    // yet.
    manager->Clear(CLxGraphicsColor(surface.Color(0, 0)));
    return manager;
}

int ChannelDistance(COLORREF a, COLORREF b)
{
    // The largest of the three differences, not their sum: RGB(0, 90, 200) and RGB(0, 160, 60)
    // differ by 0, 70 and 140, which gives 140. The byte values are widened to int before the
    // subtraction, so a negative difference does not wrap.
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// The smallest channel distance from the colour among the pixels within the radius of (x, y).
int NearestDistance(const TestSurface& surface, int x, int y, int radius, COLORREF color)
{
    // 255 is the largest distance two colours can have, so the first pixel looked at can replace
    // it. A radius of 0 looks at one pixel, a radius of 1 at nine.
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
        // The block ends this manager before the Direct2D pass starts. Nothing is cleared here:
        // the GDI picture lies on the paper that the surface was made with.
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
    // How many further passes are to be reported as lost; a test may raise it before drawing.
    int losses = 1;

protected:
    long EndTargetDraw() override
    {
        // The real call comes first so that the target's pass is properly closed; only the result
        // is replaced.
        const long hr = CLxGraphicsManagerD2D::EndTargetDraw();
        // The count is compared before it is lowered: with 1 the first call sees 1 > 0 and reports
        // the loss, the second sees 0 and passes on the true result.
        return losses-- > 0 ? static_cast<long>(D2DERR_RECREATE_TARGET) : hr;
    }
};

} // namespace

TEST(GraphicsD2D, LoadsTheLibrariesAndDrawsIntoADibSection)
{
    // Loading the libraries is checked before the skip, since the factories can be had even where
    // no render target can.
    ASSERT_TRUE(CLxGraphicsManagerD2D::LoadDirect2DFactories());
    EXPECT_NE(nullptr, CLxGraphicsManagerD2D::GetFactory());
    EXPECT_NE(nullptr, CLxGraphicsManagerD2D::GetWriteFactory());
    EXPECT_NE(nullptr, CLxGraphicsManagerD2D::GetImagingFactory());
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(60, 40, kD2DPaper);
    auto manager = BeginOn(surface);
    EXPECT_EQ(63, manager->GetCapabilities());
    // The fill covers x from 10 up to but not including 30 and y from 5 up to 25, so pixel (10, 5)
    // is inked while x = 30 and x = 9 stay paper.
    manager->FillRectangle(RectLR(10, 30, 5, 25), CLxBrush(CLxGraphicsColor(kD2DInk)));
    manager->EndDraw();
    EXPECT_EQ(kD2DInk, surface.Color(20, 15));
    EXPECT_EQ(kD2DInk, surface.Color(10, 5));
    EXPECT_EQ(kD2DPaper, surface.Color(30, 15));
    EXPECT_EQ(kD2DPaper, surface.Color(9, 15));
}

TEST(GraphicsD2D, FactoryFallsBackToGdiWhenTheLibraryIsMissing)
{
    // Earlier tests may have loaded the factories already; they are released so that the next load
    // goes by the new name.
    CLxGraphicsManagerD2D::ReleaseDirect2DFactories();
    CLxGraphicsManagerD2D::SetLibraryNames(L"NoSuchDirect2D.dll", nullptr);
    // The second argument says whether a GDI manager may stand in. Without that leave the caller
    // gets null, with it a working manager that reports itself as GDI.
    EXPECT_EQ(nullptr, CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDirect2D, FALSE));
    std::unique_ptr<CLxGraphicsManager> fallback(
        CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDirect2D, TRUE));
    ASSERT_NE(nullptr, fallback);
    EXPECT_FALSE(fallback->IsDirect2D());
    EXPECT_EQ(CLxGraphicsManager::KindGdi, fallback->GetType());
    // Constructing the class directly has no fallback: the object exists but is invalid and offers
    // no capabilities.
    CLxGraphicsManagerD2D orphan;
    EXPECT_FALSE(orphan.IsValid());
    EXPECT_EQ(0, orphan.GetCapabilities());

    // The real name is put back before the skip below, which leaves the test; otherwise the tests
    // that follow would run with a missing library.
    CLxGraphicsManagerD2D::SetLibraryNames(L"D2D1.dll", nullptr);
    EXPECT_TRUE(CLxGraphicsManagerD2D::LoadDirect2DFactories());
    SKIP_WITHOUT_RENDER_TARGET();
    // The default kind picks Direct2D once its library loads.
    std::unique_ptr<CLxGraphicsManager> direct(CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDefault));
    ASSERT_NE(nullptr, direct);
    EXPECT_TRUE(direct->IsDirect2D());
    EXPECT_EQ(CLxGraphicsManager::KindDirect2D, direct->GetType());
}

TEST(GraphicsD2D, WithoutDirectWriteTextIsSkipped)
{
    SKIP_WITHOUT_RENDER_TARGET();
    // Same order as in the fallback test: release, rename, then load.
    CLxGraphicsManagerD2D::ReleaseDirect2DFactories();
    CLxGraphicsManagerD2D::SetLibraryNames(nullptr, L"NoSuchDirectWrite.dll");
    TestSurface surface(80, 40, kD2DPaper);
    // Loading succeeds with Direct2D alone; a missing DirectWrite shows only as a null write
    // factory.
    EXPECT_TRUE(CLxGraphicsManagerD2D::LoadDirect2DFactories());
    EXPECT_EQ(nullptr, CLxGraphicsManagerD2D::GetWriteFactory());
    {
        // The block destroys the manager and the text format before the factories are released
        // further down.
        auto manager = BeginOn(surface);
        EXPECT_TRUE(manager->IsValid());
        CLxTextFormat format;
        format.Create(L"Arial", 18.0f);
        // Measuring answers with an empty size and drawing leaves the surface as it was, both
        // without ending the pass.
        EXPECT_TRUE(manager->GetTextSize(L"Text", format) == CLxGraphicsSize());
        manager->DrawText(L"Text", RectLR(0, 80, 0, 40), format, CLxBrush(CLxGraphicsColor(kD2DInk)));
        manager->EndDraw();
    }
    EXPECT_EQ(0, surface.CountOtherThan(RECT{0, 0, 80, 40}, kD2DPaper));
    // The checks above are EXPECTs, so this restoring is reached even when one fails. The release
    // makes the next load look for DirectWrite under its real name.
    CLxGraphicsManagerD2D::ReleaseDirect2DFactories();
    CLxGraphicsManagerD2D::SetLibraryNames(nullptr, L"DWrite.dll");
}

TEST(GraphicsD2D, BindingToAMemoryDcNeedsARectangle)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(40, 40, kD2DPaper);
    // A memory DC belongs to no window from which an area could be taken, so binding in the
    // constructor fails.
    CLxGraphicsManagerD2D manager(&surface.Dc());
    EXPECT_TRUE(manager.IsBindFailed());
    EXPECT_FALSE(manager.BeginDraw());
    // The same manager recovers from the failed binding once it is given a rectangle; BeginDraw is
    // refused before and accepted after.
    manager.BindDCWithRect(&surface.Dc(), CRect(0, 0, 40, 40));
    EXPECT_FALSE(manager.IsBindFailed());
    EXPECT_TRUE(manager.BeginDraw());
    // The clear has to reach the last pixel of the bound rectangle, (39, 39).
    manager.Clear(CLxGraphicsColor(kD2DEdge));
    manager.EndDraw();
    EXPECT_EQ(kD2DEdge, surface.Color(39, 39));
}

// The window is looked up before any render target is asked: this holds also where none can be made.
TEST(GraphicsD2D, AWindowsDcBindsToItsClientAreaAlsoForAWindowTheFrameworkDoesNotKnow)
{
    // A system window class created directly through the API, so that no CWnd is attached to it.
    const HWND plain = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 48, 32, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, plain);
    // The condition the test rests on: with a permanent CWnd for the handle it would go the
    // ordinary way.
    ASSERT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
    const HDC hdc = ::GetDC(plain);
    {
        // The block ends the manager and the CDC before the handle is released and the window
        // destroyed.
        CDC dc;
        dc.Attach(hdc);
        CLxGraphicsManagerD2D manager(&dc);
        EXPECT_FALSE(manager.IsBindFailed());
        // Called while the CDC still holds the handle, since the next line takes it away.
        manager.EndDraw();
        // Without Detach the CDC's destructor would delete a DC that came from GetDC and has to go
        // back through ReleaseDC.
        dc.Detach();
    }
    ::ReleaseDC(plain, hdc);
    ::DestroyWindow(plain);
}

TEST(GraphicsD2D, LostDeviceDropsNativeObjectsAndTheNextPassMakesThemAgain)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(60, 40, kD2DPaper);
    // Reports its first EndDraw as a lost device and then behaves normally, so one test sees both
    // the loss and the recovery.
    LosingManager manager;
    manager.BindDCWithRect(&surface.Dc(), CRect(0, 0, 60, 40));
    CLxBrush brush{CLxGraphicsColor(kD2DInk)};
    CLxEllipseGeometry shape(CLxGraphicsEllipse(CLxPoint(30, 20), 15, 10));
    CLxTextFormat format;
    format.Create(L"Arial", 12.0f);
    ASSERT_TRUE(manager.BeginDraw());
    // Native objects are made on first use: the fill creates those of the brush and the shape, and
    // the measuring below creates the one of the format.
    manager.FillGeometry(shape, brush);
    manager.GetTextSize(L"x", format);
    EXPECT_NE(nullptr, brush.GetNativeHandle());
    EXPECT_NE(nullptr, shape.GetNativeHandle());
    EXPECT_NE(nullptr, format.GetNativeHandle());
    // The loss is noticed here. The manager drops the native objects from the brush, shape and
    // format, while the objects themselves stay usable with their own settings.
    manager.EndDraw();
    EXPECT_EQ(nullptr, brush.GetNativeHandle());
    EXPECT_EQ(nullptr, shape.GetNativeHandle());
    EXPECT_EQ(nullptr, format.GetNativeHandle());
    EXPECT_EQ(0, manager.GetResourceCount());

    // The second pass has to begin without any new binding by the test.
    ASSERT_TRUE(manager.BeginDraw());
    manager.Clear(CLxGraphicsColor(kD2DPaper));
    manager.FillGeometry(shape, brush);
    manager.EndDraw();
    EXPECT_NE(nullptr, brush.GetNativeHandle());
    // Two and not three: the format is not used in this pass, so its native object is not made
    // again.
    EXPECT_EQ(2, manager.GetResourceCount());
    EXPECT_EQ(kD2DInk, surface.Color(30, 20));
    // The ellipse reaches from x = 15 to 45, so x = 10 is outside it.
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
    // GDI's sheet on the left and Direct2D's on the right, saved as one picture to compare by eye
    // when a sample fails.
    TestSurface both(960, 360, kD2DPaper);
    ::BitBlt(both.Dc().GetSafeHdc(), 0, 0, 480, 360, gdi.Dc().GetSafeHdc(), 0, 0, SRCCOPY);
    ::BitBlt(both.Dc().GetSafeHdc(), 480, 0, 480, 360, d2d.Dc().GetSafeHdc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(both.SavePng("sheet_gdi_d2d"));

    // A tolerance of 0 stands at flat fills and empty places, where both back ends must give the
    // same colour. Gradients get more because their steps may differ, and outlines most, because
    // an anti-aliased edge mixes ink with paper.
    struct Sample {
        const char* what;
        int x, y;
        // How far around the point the Direct2D sheet is searched; the GDI colour is taken from
        // the point itself.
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
    // The GDI pixel serves as the expected value, so no colours are written into the table. A
    // change that alters both back ends alike is not seen here.
    for (const Sample& s : samples)
        EXPECT_LE(NearestDistance(d2d, s.x, s.y, s.radius, gdi.Color(s.x, s.y)), s.tolerance)
            << s.what << ": gdi " << std::hex << gdi.Color(s.x, s.y) << " d2d " << d2d.Color(s.x, s.y);
    // Text: the same amount of ink within a factor of two.
    const RECT textBox{230, 280, 330, 320};
    // Glyph pixels differ too much between the two text engines for a comparison by point, so the
    // inked pixels are counted: with 100 in GDI, Direct2D may have 51 to 199.
    const int gdiText = gdi.CountOtherThan(textBox, kD2DPaper);
    const int d2dText = d2d.CountOtherThan(textBox, kD2DPaper);
    EXPECT_GT(d2dText, gdiText / 2);
    EXPECT_LT(d2dText, gdiText * 2);
}

TEST(GraphicsD2D, ThreeDShapesKeepTheirDefiningPixelsOnBothBackEnds)
{
    SKIP_WITHOUT_RENDER_TARGET();
    // Three clearly different colours, so that a face painted with the wrong brush cannot pass for
    // another one.
    const COLORREF front = RGB(0, 90, 200);
    const COLORREF side = RGB(0, 160, 60);
    const COLORREF top = RGB(240, 200, 0);
    // One lambda draws the scene for both back ends, so the two surfaces get the same calls in the
    // same order.
    auto draw = [&](CLxGraphicsManager& m) {
        const CLxBrush frontBrush{CLxGraphicsColor(front)};
        const CLxBrush outline{CLxGraphicsColor(kD2DEdge)};
        m.DrawBoxWithBrushes(RectLR(20, 200, 20, 180), 20, frontBrush, CLxBrush(CLxGraphicsColor(side)), outline, 0, 40,
                             -1, FALSE, CLxBrush(CLxGraphicsColor(top)));
        // An empty side brush is passed here, and the body is still expected in the front colour.
        m.DrawBoxWithBrushes(RectLR(220, 400, 20, 180), 20, frontBrush, CLxBrush(), outline, 0, 50, -1, TRUE,
                             CLxBrush(CLxGraphicsColor(top)));
        m.DrawFrustum(RectLR(420, 620, 20, 180), 40, 40, frontBrush, outline, 0, 160);
        m.Draw3DDoughnut(CLxGraphicsEllipse(CLxPoint(120, 250), 80, 40), 0.4, 20, 0, 360, frontBrush,
                         CLxBrush(CLxGraphicsColor(side)), outline, 0, 0x3F);
    };
    TestSurface gdi(640, 320, kD2DPaper);
    TestSurface d2d(640, 320, kD2DPaper);
    DrawOnBothBackEnds(gdi, d2d, draw);
    // The points lie well inside the faces, away from outlines. The first solid spans x from 20 to
    // 200 with its middle at 110, so 80 falls on the front face and 140 on the side face.
    struct Case {
        const char* what;
        int x, y;
        // Compared without tolerance on both back ends, unlike the samples of the primitive sheet.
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
    // RGN_COPY replaces the clip in force: if the next call were combined with this one, the two
    // separate areas would leave nothing to paint.
    manager->SetClipRect(RectLR(10, 40, 10, 40), RGN_COPY);
    manager->SetClipRect(RectLR(50, 90, 10, 40), RGN_COPY); // replaces the first
    // The fill is wider than the clip on every side, so the clip alone decides what is painted:
    // (70, 25) is inside it, (25, 25) lies in the replaced one and (70, 45) below both.
    manager->FillRectangle(RectLR(0, 100, 0, 50), ink);
    // Needed before the next clip: the rectangle ends at y = 40 and the circle starts at y = 55,
    // so RGN_AND of the two would be empty.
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

TEST(GraphicsD2D, AnOpenSplineIsDrawnAsItsCurve)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(80, 80, kD2DPaper);
    auto manager = BeginOn(surface);
    CLxSplineGeometry spline;
    // The two inner control points coincide at (10, 10). Half-way the curve is at (10 + 30 + 30 +
    // 60) / 8 = 16.25 in x and the same in y, whereas the straight chord passes (35, 35).
    for (const CLxPoint& p : {CLxPoint(10, 60), CLxPoint(10, 10), CLxPoint(10, 10), CLxPoint(60, 10)})
        spline.points.Add(p);
    // The GDI manager makes no region from an open spline; Direct2D gives it bounds and an
    // outline.
    spline.isClosed = FALSE;
    CLxGraphicsRect bounds;
    manager->GetGeometryBoundingRect(spline, bounds);
    // Wine's bounds of a curve reach a little past it, toward its control points.
    EXPECT_LE(bounds.left, 11.0);
    EXPECT_GE(bounds.left, 7.0);
    EXPECT_LE(bounds.top, 11.0);
    EXPECT_GE(bounds.top, 7.0);
    EXPECT_NEAR(60.0, bounds.right, 1.0);
    EXPECT_NEAR(60.0, bounds.bottom, 1.0);
    manager->DrawGeometry(spline, CLxBrush(CLxGraphicsColor(kD2DInk)), 1.0);
    manager->EndDraw();
    // The curve's middle lies near (16, 16); the chord's middle stays paper.
    EXPECT_LT(NearestDistance(surface, 16, 16, 2, kD2DInk), 100);
    // Neither the chord nor a filled inside may appear, so this pixel shows that the path stays
    // open.
    EXPECT_EQ(kD2DPaper, surface.Color(35, 35));
}

TEST(GraphicsD2D, AnArcFromMinusOneMinusOneIsDrawn)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(80, 60, kD2DPaper);
    auto manager = BeginOn(surface);
    // Counter-clockwise from the left end to the right one: the half circle below its centre (29, -1).
    manager->DrawArc(CLxPoint(-1, -1), CLxPoint(59, -1), CLxGraphicsSize(30, 30), FALSE, FALSE,
                     CLxBrush(CLxGraphicsColor(kD2DInk)), 2.0);
    manager->EndDraw();
    // With radius 30 around (29, -1) the lowest point is (29, 29); (8, 20) and (50, 20) lie 21
    // across and 21 down from the centre, about 29.7 away. An arc whose start point was refused
    // would leave all three as paper.
    EXPECT_LT(NearestDistance(surface, 29, 29, 2, kD2DInk), 100);
    EXPECT_LT(NearestDistance(surface, 8, 20, 2, kD2DInk), 100);
    EXPECT_LT(NearestDistance(surface, 50, 20, 2, kD2DInk), 100);
    // Points inside and outside the half circle stay paper: the arc is stroked, not filled.
    EXPECT_EQ(kD2DPaper, surface.Color(29, 10));
    EXPECT_EQ(kD2DPaper, surface.Color(29, 45));
}

TEST(GraphicsD2D, GeometryBoundsRotationOffScreenPicturesAndBitmaps)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(100, 100, kD2DPaper);
    auto manager = BeginOn(surface);
    CLxGraphicsRect bounds;
    // The radii are added to both sides of the centre: 50 - 10 and 50 + 10 across, 40 - 5 and 40 +
    // 5 down.
    manager->GetGeometryBoundingRect(CLxEllipseGeometry(CLxGraphicsEllipse(CLxPoint(50, 40), 10, 5)), bounds);
    EXPECT_TRUE(bounds == RectLR(40, 60, 35, 45));

    manager->SetRotation(90, CLxPoint(30, 30));
    // Direct2D multiplies a row vector by the matrix, so x comes from the first column (_11, _21,
    // _31) and y from the second.
    D2D1_MATRIX_3X2_F m{};
    manager->GetCurrentTarget()->GetTransform(&m);
    EXPECT_EQ(30.0f, m._11 * 31 + m._21 * 30 + m._31); // (31, 30) turns to (30, 29)
    EXPECT_EQ(29.0f, m._12 * 31 + m._22 * 30 + m._32);
    // The angle goes back to 0 because the drawing that follows is checked at unturned positions.
    manager->SetRotation(0, CLxPoint(30, 30));

    CLxImage picture;
    // A rectangle without width yields no manager, and the picture is left for the next call to
    // fill.
    EXPECT_EQ(nullptr, manager->CreateOffScreenManager(RectLR(0, 0, 0, 10), &picture));
    std::unique_ptr<CLxGraphicsManager> offScreen(manager->CreateOffScreenManager(RectLR(0, 20, 0, 10), &picture));
    ASSERT_NE(nullptr, offScreen);
    offScreen->Clear(CLxGraphicsColor(kD2DEdge));
    // Ending the off-screen pass comes before the picture is used, and the off-screen manager is
    // destroyed too: the picture has to outlive it.
    offScreen->EndDraw();
    offScreen.reset();
    ASSERT_NE(nullptr, picture.GetNativeHandle());
    EXPECT_TRUE(manager->GetImageSize(picture) == CLxGraphicsSize(20, 10));
    // Covers (60, 60) up to (80, 70), so (70, 65) shows the edge colour and (85, 65) the paper.
    manager->DrawImage(picture, CLxPoint(60, 60));

    void* bits = nullptr;
    HBITMAP green = CreateDIB32(CSize(8, 8), &bits);
    ASSERT_NE(nullptr, green);
    // 64 pixels, 8 by 8, each opaque with green 0xA0, which reads back from the surface as RGB(0,
    // 160, 0).
    std::fill_n(static_cast<DWORD*>(bits), 64, 0xFF00A000u);
    CLxImage bitmap;
    // Both images point at the one bitmap. The test keeps ownership and deletes it after the pass
    // has ended.
    bitmap.hBitmap = green;
    manager->DrawImage(bitmap, CLxPoint(10, 80));
    CLxImage tinted;
    tinted.hBitmap = green;
    tinted.colorize = CLxGraphicsColor(RGB(255, 0, 0));
    manager->DrawImage(tinted, CLxPoint(30, 80));
    // The caller owns the bitmaps returned here and deletes each after reading its pixels.
    HBITMAP rendered = manager->CreateBitmapFromImage(bitmap);
    HBITMAP renderedTint = manager->CreateBitmapFromImage(tinted); // the DIB shows the image's effects
    manager->EndDraw();
    ::DeleteObject(green);
    ASSERT_NE(nullptr, rendered);
    BITMAP info{};
    ::GetObjectW(rendered, sizeof(info), &info);
    EXPECT_EQ(8, info.bmWidth);
    // The mask removes the alpha byte, so the check is about the colour alone.
    EXPECT_EQ(0x00A000u, static_cast<const DWORD*>(info.bmBits)[0] & 0xFFFFFF);
    ::DeleteObject(rendered);
    ASSERT_NE(nullptr, renderedTint);
    ::GetObjectW(renderedTint, sizeof(info), &info);
    const DWORD tintPixel = static_cast<const DWORD*>(info.bmBits)[0];
    ::DeleteObject(renderedTint);
    // In the 32-bit pixel red is the third byte and green the second. The exact tint is left open;
    // red must outweigh green although the source has no red.
    EXPECT_GT((tintPixel >> 16) & 0xFF, (tintPixel >> 8) & 0xFF) << std::hex << tintPixel;
    const COLORREF tint = surface.Color(34, 84);
    EXPECT_GT(GetRValue(tint), GetGValue(tint)) << std::hex << tint;
    EXPECT_EQ(kD2DEdge, surface.Color(70, 65));
    EXPECT_EQ(kD2DPaper, surface.Color(85, 65));
    EXPECT_EQ(RGB(0, 160, 0), surface.Color(14, 84));
    // The untinted image is 8 wide from x = 10 and ends at 18, so this point shows that it is not
    // stretched.
    EXPECT_EQ(kD2DPaper, surface.Color(20, 84));
}

namespace {

// Sets a process-wide switch of the Direct2D manager for one test and puts it back.
class D2DSwitchScope {
public:
    // The old value is read in the initialiser, before the body sets the new one; the other order
    // would save the new value.
    D2DSwitchScope(void (*set)(BOOL), BOOL (*get)(), BOOL value) : m_set(set), m_saved(get()) { set(value); }
    // Runs on every way out of the test, also when a failed ASSERT or a skip leaves it early, so
    // the switch does not carry over to other tests.
    ~D2DSwitchScope() { m_set(m_saved); }
    // A copy would restore the switch a second time, possibly at the wrong moment.
    D2DSwitchScope(const D2DSwitchScope&) = delete;
    D2DSwitchScope& operator=(const D2DSwitchScope&) = delete;

private:
    void (*m_set)(BOOL);
    BOOL m_saved;
};

// The bounding box of the pixels within the box that are at least half-way from the paper to black.
RECT InkBox(const TestSurface& surface, const RECT& box, int* count = nullptr)
{
    // Starts inside out, so that the first inked pixel sets all four sides through min and max. A
    // box without ink gives this inverted rectangle back, with a count of 0.
    RECT ink{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    int pixels = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (ChannelDistance(surface.Color(x, y), kD2DPaper) >= 128) {
                // Right and bottom are one past the last inked pixel, as usual for a RECT: a
                // single pixel at (12, 15) gives (12, 15, 13, 16).
                ink =
                    RECT{std::min(ink.left, static_cast<LONG>(x)), std::min(ink.top, static_cast<LONG>(y)),
                         std::max(ink.right, static_cast<LONG>(x + 1)), std::max(ink.bottom, static_cast<LONG>(y + 1))};
                ++pixels;
            }
    if (count != nullptr)
        *count = pixels;
    return ink;
}

// How far the ink of the box's top third lies right of the ink of its bottom third (a slanted stem leans right).
int Lean(const TestSurface& surface, const RECT& box)
{
    // The box has to contain ink, since the thirds are measured on the ink's own height and not on
    // that of the box.
    const RECT ink = InkBox(surface, box);
    const LONG third = (ink.bottom - ink.top) / 3;
    // Cuts the ink into strips: with ink from row 110 to 140, rows 110 to 119 are the top and 130
    // to 139 the bottom.
    const RECT top = InkBox(surface, RECT{box.left, ink.top, box.right, ink.top + third});
    const RECT bottom = InkBox(surface, RECT{box.left, ink.bottom - third, box.right, ink.bottom});
    // An upright stem gives about 0; a slanted one starts further right at the top than at the
    // bottom and gives a positive number.
    return static_cast<int>(top.left - bottom.left);
}

// What GDI makes of a LOGFONT: its face name and metrics.
struct GdiFont {
    CString face;
    TEXTMETRICW metrics{};
};

GdiFont MeasureGdiFont(const LOGFONTW& logFont)
{
    GdiFont result;
    // A tiny surface that only supplies a DC; nothing is drawn on it.
    TestSurface surface(4, 4, kD2DPaper);
    HFONT font = ::CreateFontIndirectW(&logFont);
    // The previous font is kept so that it can be selected again: a font must not be deleted while
    // a DC still has it selected.
    const HGDIOBJ old = ::SelectObject(surface.Dc().GetSafeHdc(), font);
    // Filled with the face GDI really chose, which may differ from the one the LOGFONT names.
    wchar_t face[LF_FACESIZE] = L"";
    ::GetTextFaceW(surface.Dc().GetSafeHdc(), LF_FACESIZE, face);
    result.face = face;
    ::GetTextMetricsW(surface.Dc().GetSafeHdc(), &result.metrics);
    ::SelectObject(surface.Dc().GetSafeHdc(), old);
    ::DeleteObject(font);
    return result;
}

// A tall capital, a low letter and one with a descender, so the ink box covers the height above
// and below the baseline.
const wchar_t kGlyphs[] = L"Hxg";
// One plain stem, the simplest shape on which a slant can be measured by Lean.
const wchar_t kStem[] = L"l";
// The upper and lower halves of a 300 by 200 surface, so the two samples are measured apart.
const RECT kGlyphBox{0, 0, 300, 100};
const RECT kStemBox{0, 100, 300, 200};

// The glyphs at (10, 10) and the stem at (10, 110) in black, through GDI.
void DrawGdiSample(TestSurface& surface, const LOGFONTW& logFont)
{
    const HDC dc = surface.Dc().GetSafeHdc();
    // A sample's font lives for this call alone and is deselected before it is deleted.
    HFONT font = ::CreateFontIndirectW(&logFont);
    const HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::TextOutW(dc, 10, 10, kGlyphs, lstrlenW(kGlyphs));
    ::TextOutW(dc, 10, 110, kStem, lstrlenW(kStem));
    ::SelectObject(dc, old);
    ::DeleteObject(font);
}

} // namespace

// With GDI-compatible text on, a format made from a LOGFONT takes the face, size, weight and slant GDI gives the
// same LOGFONT: the native format's fields and the glyph extents against GDI's drawing of the same text.
TEST(GraphicsD2D, GdiCompatibleTextFollowsTheLogFont)
{
    SKIP_WITHOUT_RENDER_TARGET();
    const D2DSwitchScope gdiText(&CLxGraphicsManagerD2D::SetGdiCompatibleText,
                                 &CLxGraphicsManagerD2D::IsGdiCompatibleText, TRUE);
    struct Case {
        const wchar_t* face; // null: a format without size or family, which takes the regular font
        LONG height;
        LONG weight;
        BYTE italic;
    } cases[] = {
        {L"DejaVu Sans", -16, FW_NORMAL, FALSE},
        {L"DejaVu Sans", -26, FW_BOLD, FALSE},
        {L"Liberation Serif", -22, FW_NORMAL, TRUE},
        {L"Liberation Serif", -30, FW_BOLD, TRUE},
        {L"Arial", -20, FW_BOLD, FALSE}, // a name GDI maps to another face
        {nullptr, 0, 0, FALSE},
    };
    for (const Case& c : cases) {
        // Zeroed, so the fields that no branch sets keep their defaults.
        LOGFONTW logFont{};
        CLxTextFormat format;
        // A named face goes to both sides through the same LOGFONT. The last row leaves the format
        // empty and instead reads the regular font into the LOGFONT, so GDI measures the font that
        // the empty format should fall back on.
        if (c.face != nullptr) {
            lstrcpynW(logFont.lfFaceName, c.face, LF_FACESIZE);
            logFont.lfHeight = c.height;
            logFont.lfWeight = c.weight;
            logFont.lfItalic = c.italic;
            format.CreateFromLogFont(logFont);
        } else {
            ::GetObjectW(g_globalUiData.regularFont.GetSafeHandle(), sizeof(logFont), &logFont);
        }
        const CString what = c.face != nullptr ? CString(c.face) : CString(L"regular font");
        SCOPED_TRACE(CStringA(what).GetString());
        // The expected values come from GDI at run time, so the test does not depend on which
        // fonts are installed.
        const GdiFont gdiFont = MeasureGdiFont(logFont);

        TestSurface d2d(300, 200, kD2DPaper);
        TestSurface gdi(300, 200, kD2DPaper);
        DrawGdiSample(gdi, logFont);
        auto manager = BeginOn(d2d);
        // Not released here, unlike the result of TextFormatFromLogFont in the next test.
        auto* native = static_cast<IDWriteTextFormat*>(manager->CreateTextFormat(format));
        ASSERT_NE(nullptr, native);
        wchar_t family[100] = L"";
        native->GetFontFamilyName(family, 100);
        // Compared with the face GDI settled on, not with the name asked for; the two differ when
        // GDI substitutes a font.
        EXPECT_STREQ(gdiFont.face.GetString(), family);
        // The cell height less the internal leading is the em height, which is what DirectWrite
        // calls the font size.
        EXPECT_NEAR(gdiFont.metrics.tmHeight - gdiFont.metrics.tmInternalLeading, native->GetFontSize(), 1.0);
        EXPECT_EQ(gdiFont.metrics.tmWeight, static_cast<LONG>(native->GetFontWeight()));
        // Both the italic and the oblique style count as slanted.
        EXPECT_EQ(gdiFont.metrics.tmItalic != 0, native->GetFontStyle() != DWRITE_FONT_STYLE_NORMAL);
        const CLxBrush black{CLxGraphicsColor(RGB(0, 0, 0))};
        // Drawn from the same corners, (10, 10) and (10, 110), as DrawGdiSample uses, so the ink
        // boxes can be compared by position as well as by size.
        manager->DrawText(kGlyphs, RectLR(10, 290, 10, 90), format, black);
        manager->DrawText(kStem, RectLR(10, 290, 110, 190), format, black);
        manager->EndDraw();

        int d2dInk = 0;
        int gdiInk = 0;
        const RECT d2dBox = InkBox(d2d, kGlyphBox, &d2dInk);
        const RECT gdiBox = InkBox(gdi, kGlyphBox, &gdiInk);
        EXPECT_NEAR(gdiBox.bottom - gdiBox.top, d2dBox.bottom - d2dBox.top, 2);
        EXPECT_NEAR(gdiBox.right - gdiBox.left, d2dBox.right - d2dBox.left, 3);
        EXPECT_NEAR(gdiBox.top, d2dBox.top, 2);
        EXPECT_NEAR(gdiBox.left, d2dBox.left, 2);
        // Together with the next check this keeps Direct2D's ink between two thirds and one and a
        // half times GDI's: with 300 pixels there, 201 to 449 pass. A wrong weight would move the
        // count beyond that.
        EXPECT_GT(d2dInk * 3, gdiInk * 2) << "d2d ink " << d2dInk << ", gdi ink " << gdiInk;
        EXPECT_LT(d2dInk * 2, gdiInk * 3) << "d2d ink " << d2dInk << ", gdi ink " << gdiInk;
        const int gdiLean = Lean(gdi, kStemBox);
        const int d2dLean = Lean(d2d, kStemBox);
        // A lean of one pixel or more must appear exactly when the font is italic. GDI's own
        // drawing is checked too, which shows that the measure works on the reference.
        EXPECT_EQ(gdiFont.metrics.tmItalic != 0, gdiLean >= 1) << "gdi lean " << gdiLean;
        EXPECT_EQ(gdiFont.metrics.tmItalic != 0, d2dLean >= 1) << "d2d lean " << d2dLean;
    }
}

// A LOGFONT with a positive height gives the cell height: the format's size is the em height GDI finds in it.
TEST(GraphicsD2D, GdiCompatibleTextReadsAPositiveHeightAsTheCellHeight)
{
    // Only the libraries are needed here, not a render target, so the test is not skipped where
    // none can be made.
    ASSERT_TRUE(CLxGraphicsManagerD2D::LoadDirect2DFactories());
    IDWriteGdiInterop* interop = CLxGraphicsManagerD2D::GetGdiInterop();
    ASSERT_NE(nullptr, interop);
    EXPECT_EQ(interop, CLxGraphicsManagerD2D::GetGdiInterop()); // made once and kept
    for (const LONG height : {14L, 22L, 40L}) {
        LOGFONTW logFont{};
        lstrcpynW(logFont.lfFaceName, L"DejaVu Sans", LF_FACESIZE);
        // Positive, so it includes the internal leading; the font size has to come out smaller
        // than this number.
        logFont.lfHeight = height;
        const GdiFont gdiFont = MeasureGdiFont(logFont);
        IDWriteTextFormat* native = CLxGraphicsManagerD2D::TextFormatFromLogFont(logFont, L"en-US");
        ASSERT_NE(nullptr, native) << height;
        EXPECT_LT(native->GetFontSize(), static_cast<float>(height));
        EXPECT_NEAR(gdiFont.metrics.tmHeight - gdiFont.metrics.tmInternalLeading, native->GetFontSize(), 1.0) << height;
        // The caller owns the format it gets from TextFormatFromLogFont.
        native->Release();
    }
    LOGFONTW unknown{};
    lstrcpynW(unknown.lfFaceName, L"DejaVu Sans", LF_FACESIZE);
    // A negative height is already the em height, so it becomes the size without conversion,
    // exactly 12. The null locale must be accepted as well.
    unknown.lfHeight = -12;
    IDWriteTextFormat* plain = CLxGraphicsManagerD2D::TextFormatFromLogFont(unknown, nullptr);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(12.0f, plain->GetFontSize());
    plain->Release();
}

// Line snapping on puts a horizontal line at a whole y on the row below it, fully inked; off, the one-pixel line
// straddles the two rows.
TEST(GraphicsD2D, LineSnappingSwitchMovesNearlyStraightLinesOntoPixelCentres)
{
    SKIP_WITHOUT_RENDER_TARGET();
    const CLxBrush ink{CLxGraphicsColor(kD2DInk)};
    for (const BOOL snapping : {TRUE, FALSE}) {
        // Set before the manager is made and restored after it is gone, so the switch holds for
        // the whole pass.
        const D2DSwitchScope scope(&CLxGraphicsManagerD2D::SetLineSnapping, &CLxGraphicsManagerD2D::IsLineSnapping,
                                   snapping);
        TestSurface surface(60, 40, kD2DPaper);
        auto manager = BeginOn(surface);
        // One pixel wide around y = 20, the line covers 19.5 to 20.5, half of row 19 and half of
        // row 20. Snapped to 20.5 it covers 20 to 21, which is row 20 alone.
        manager->DrawLine(CLxPoint(5, 20), CLxPoint(50, 20), ink);
        manager->DrawLine(CLxPoint(5, 5), CLxPoint(50, 15), ink); // a slanted line is never snapped
        manager->EndDraw();
        SCOPED_TRACE(snapping ? "snapping" : "no snapping");
        if (snapping) {
            EXPECT_EQ(kD2DInk, surface.Color(30, 20));
            EXPECT_EQ(kD2DPaper, surface.Color(30, 19));
            EXPECT_EQ(kD2DPaper, surface.Color(30, 21));
        } else {
            // Half covered, both rows are a mix: row 20 is not the full ink and row 19 is no
            // longer paper. The exact mix is left open.
            EXPECT_NE(kD2DInk, surface.Color(30, 20)) << std::hex << surface.Color(30, 20);
            EXPECT_NE(kD2DPaper, surface.Color(30, 19)) << std::hex << surface.Color(30, 19);
            EXPECT_EQ(kD2DPaper, surface.Color(30, 21));
        }
        EXPECT_EQ(kD2DPaper, surface.Color(30, 22));
    }
}

namespace {

// The using declaration makes the inherited function public here, so the choice of target type can
// be checked without creating a target.
class TargetTypeProbe : public CLxGraphicsManagerD2D {
public:
    using CLxGraphicsManagerD2D::RenderTargetTypeFor;
};

} // namespace

// The software switch asks for a software render target when no options are given; options decide otherwise.
TEST(GraphicsD2D, SoftwareRenderingSwitchAsksForASoftwareTarget)
{
    // Default options: they ask for no software rendering, yet by being given at all they outrank
    // the switch.
    CLxGraphicsManagerParams hardware;
    CLxGraphicsManagerParams software;
    software.useSoftwareRendering = 1;
    struct Case {
        BOOL switchOn;
        const CLxGraphicsManagerParams* params;
        int expected;
    } cases[] = {
        {FALSE, nullptr, D2D1_RENDER_TARGET_TYPE_DEFAULT},   {TRUE, nullptr, D2D1_RENDER_TARGET_TYPE_SOFTWARE},
        {TRUE, &hardware, D2D1_RENDER_TARGET_TYPE_DEFAULT},  {FALSE, &software, D2D1_RENDER_TARGET_TYPE_SOFTWARE},
        {TRUE, &software, D2D1_RENDER_TARGET_TYPE_SOFTWARE},
    };
    // The table runs before the skip because it needs no render target; the part after the skip
    // then draws with the switch on.
    for (const Case& c : cases) {
        const D2DSwitchScope scope(&CLxGraphicsManagerD2D::SetSoftwareRendering,
                                   &CLxGraphicsManagerD2D::IsSoftwareRendering, c.switchOn);
        EXPECT_EQ(c.expected, TargetTypeProbe::RenderTargetTypeFor(c.params))
            << "switch " << c.switchOn << ", options " << (c.params != nullptr);
    }
    SKIP_WITHOUT_RENDER_TARGET();
    // A second scope, as those in the loop have put the switch back by now.
    const D2DSwitchScope scope(&CLxGraphicsManagerD2D::SetSoftwareRendering,
                               &CLxGraphicsManagerD2D::IsSoftwareRendering, TRUE);
    TestSurface surface(40, 40, kD2DPaper);
    auto manager = BeginOn(surface);
    manager->FillRectangle(RectLR(10, 30, 10, 30), CLxBrush(CLxGraphicsColor(kD2DInk)));
    manager->EndDraw();
    EXPECT_EQ(kD2DInk, surface.Color(20, 20));
    EXPECT_EQ(kD2DPaper, surface.Color(5, 20));
}

// A shape lays the gradient axis of a linear type over its rectangle; the bevel type's first brush keeps the axis
// it was made with.
TEST(GraphicsD2D, ShapesLayTheLinearAxisButNotTheBevelOne)
{
    SKIP_WITHOUT_RENDER_TARGET();
    // The axis expected for the rectangle from (10, 10) to (30, 30): type 1 runs down the middle
    // at x = 20, type 3 from corner to corner, and the bevel type keeps both ends at the origin.
    struct Case {
        int type;
        D2D1_POINT_2F start;
        D2D1_POINT_2F end;
    } cases[] = {
        {1, {20.0f, 10.0f}, {20.0f, 30.0f}},
        {3, {10.0f, 10.0f}, {30.0f, 30.0f}},
        {CLxBrush::Beveled, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        TestSurface surface(40, 40, kD2DPaper);
        auto manager = BeginOn(surface);
        // A new brush for each row, so its native brush is made for this drawing and not carried
        // over from another type.
        CLxBrush brush(CLxGraphicsColor(kD2DInk), CLxGraphicsColor(kD2DEdge), c.type);
        manager->DrawRectangle(RectLR(10, 30, 10, 30), brush, 1.0);
        manager->EndDraw();
        // The native brush can still be read after EndDraw, since nothing has released it; it
        // carries the axis last laid.
        auto* linear = static_cast<ID2D1LinearGradientBrush*>(brush.GetNativeHandle());
        ASSERT_NE(nullptr, linear) << "type " << c.type;
        const D2D1_POINT_2F start = linear->GetStartPoint();
        const D2D1_POINT_2F end = linear->GetEndPoint();
        EXPECT_EQ(c.start.x, start.x) << "type " << c.type;
        EXPECT_EQ(c.start.y, start.y) << "type " << c.type;
        EXPECT_EQ(c.end.x, end.x) << "type " << c.type;
        EXPECT_EQ(c.end.y, end.y) << "type " << c.type;
    }
}

// An image's effects start from its own pixels on transparent black: where the picture is transparent the
// background still shows, neither the window colour nor black.
TEST(GraphicsD2D, EffectsKeepTheTransparentPixelsOfAnImage)
{
    SKIP_WITHOUT_RENDER_TARGET();
    // A process-wide colour, kept here and put back once the drawing is done.
    const COLORREF savedWindow = g_globalUiData.barWindowColor;
    // Unlike both the background and black, so that an effect that filled transparent pixels with
    // it would be visible.
    g_globalUiData.barWindowColor = RGB(250, 240, 200);
    void* bits = nullptr;
    HBITMAP half = CreateDIB32(CSize(8, 8), &bits);
    ASSERT_NE(nullptr, half);
    // The left half opaque green, the right half transparent.
    for (int i = 0; i < 64; ++i)
        static_cast<DWORD*>(bits)[i] = i % 8 < 4 ? 0xFF00A000u : 0u;
    const COLORREF back = RGB(40, 80, 160);
    TestSurface surface(50, 12, back);
    // Declared before the manager and kept through the whole pass; one image for each row of the
    // table.
    CLxImage images[3];
    auto manager = BeginOn(surface);
    struct Case {
        const char* name;
        double lightness;
        CLxGraphicsColor colorize;
        // The left edge of the 8-pixel image; steps of 16 leave a gap so that neighbours do not
        // touch.
        int x;
    } cases[] = {
        {"plain", 1.0, CLxGraphicsColor(), 2},
        {"lightened", 1.5, CLxGraphicsColor(), 18},
        {"colorized", 1.0, CLxGraphicsColor(RGB(255, 0, 0)), 34},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        images[i].hBitmap = half;
        images[i].lightness = cases[i].lightness;
        images[i].colorize = cases[i].colorize;
        manager->DrawImage(images[i], CLxPoint(cases[i].x, 2));
    }
    manager->EndDraw();
    // The manager goes before the bitmap is deleted, so nothing of Direct2D still refers to the
    // images.
    manager.reset();
    g_globalUiData.barWindowColor = savedWindow;
    for (const Case& c : cases) {
        // Column 1 lies in the opaque left half, column 6 in the transparent right half. The first
        // must differ from the background, the second must match it within 2 per channel to leave
        // room for rounding.
        const COLORREF opaque = surface.Color(c.x + 1, 5);
        const COLORREF clear = surface.Color(c.x + 6, 5);
        EXPECT_NE(back, opaque) << c.name << std::hex << " " << opaque;
        EXPECT_LE(ChannelDistance(back, clear), 2) << c.name << std::hex << " " << clear;
    }
    ::DeleteObject(half);
}

// The GDI manager copies into an image that Direct2D made: Direct2D releases its bitmap and the image holds the copy.
TEST(GraphicsD2D, AGdiCopyIntoADirect2DImageReleasesTheBitmapAndBindsTheCopy)
{
    SKIP_WITHOUT_RENDER_TARGET();
    void* bits = nullptr;
    HBITMAP picture = CreateDIB32(CSize(8, 8), &bits);
    ASSERT_NE(nullptr, picture);
    for (int i = 0; i < 64; ++i)
        static_cast<DWORD*>(bits)[i] = 0xFF00A000u;
    TestSurface surface(20, 20, RGB(255, 255, 255));
    TestSurface other(20, 20, RGB(255, 255, 255));
    CLxGraphicsManagerGDI gdi(&other.Dc(), FALSE);
    auto d2d = BeginOn(surface);
    CLxImage source;
    source.hBitmap = picture;
    CLxImage destination;
    destination.hBitmap = picture;
    // Makes the destination an image of the Direct2D manager, with a native bitmap that the GDI
    // copy then has to replace.
    auto* bitmap = static_cast<ID2D1Bitmap*>(d2d->CreateImage(destination));
    ASSERT_NE(nullptr, bitmap);
    // The test's own reference keeps the object alive through the copy, so the count can be read
    // afterwards.
    bitmap->AddRef();
    // The default rectangle stands for the whole source: the copy is measured below as 8 by 8.
    EXPECT_TRUE(gdi.CopyImagePart(source, destination, CLxGraphicsRect()));
    // Release returns the references that remain. A result of 0 means the test held the last one,
    // so Direct2D had already given up its own.
    EXPECT_EQ(0u, bitmap->Release()) << "Direct2D let its bitmap go";
    // The image changes hands: from now on the GDI manager is the one that knows it.
    EXPECT_EQ(&gdi, destination.GetManager());
    EXPECT_EQ(CLxGraphicsSize(8, 8), gdi.GetImageSize(destination));
    d2d->EndDraw();
    destination.Destroy(TRUE);
    ::DeleteObject(picture);
}

TEST(GraphicsD2D, AnIconIsScaledToTheImagesSize)
{
    SKIP_WITHOUT_RENDER_TARGET();
    void* bits = nullptr;
    HBITMAP colour = CreateDIB32(CSize(16, 16), &bits);
    ASSERT_NE(nullptr, colour);
    // 256 pixels, 16 by 16, all opaque blue.
    std::fill_n(static_cast<DWORD*>(bits), 256, 0xFF0000C0u);
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, mask, colour};
    // CreateIconIndirect copies both bitmaps, so they can be deleted at once.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    ASSERT_NE(nullptr, icon);
    TestSurface surface(60, 60, kD2DPaper);
    auto manager = BeginOn(surface);
    // Without a size of its own the image takes that of the icon.
    CLxImage natural;
    natural.hIcon = icon;
    EXPECT_TRUE(manager->GetImageSize(natural) == CLxGraphicsSize(16, 16));
    CLxImage large;
    large.hIcon = icon;
    // The requested size applies to measuring and drawing alike.
    large.size = CLxGraphicsSize(32, 32);
    const CLxGraphicsSize size = manager->GetImageSize(large);
    EXPECT_EQ(32.0, size.cx);
    EXPECT_EQ(32.0, size.cy);
    // At 32 pixels the icon covers 10 up to 42, so (40, 40) is painted and (44, 44) is not;
    // unscaled it would end at 26.
    manager->DrawImage(large, CLxPoint(10, 10));
    manager->EndDraw();
    // The manager is destroyed before the icon whose picture it drew.
    manager.reset();
    ::DestroyIcon(icon);
    EXPECT_EQ(RGB(0, 0, 0xC0), surface.Color(40, 40)) << std::hex << surface.Color(40, 40);
    EXPECT_EQ(kD2DPaper, surface.Color(44, 44));
}

namespace {

// Counts the bevelled rectangle fills it is asked for.
class BevelFillProbe : public CLxGraphicsManagerD2D {
public:
    void FillRectangleSpecialGradient(const CLxGraphicsRect& rect, const CLxBrush& brush, int depth,
                                      BOOL drawBorder) override
    {
        // Counts the call and passes it on, so the drawing itself is unchanged.
        ++bevelFills;
        CLxGraphicsManagerD2D::FillRectangleSpecialGradient(rect, brush, depth, drawBorder);
    }
    int bevelFills = 0;
};

} // namespace

TEST(GraphicsD2D, ABevelledBrushFillsARectangleWithItsBevelEvenWithAPattern)
{
    SKIP_WITHOUT_RENDER_TARGET();
    TestSurface surface(60, 60, kD2DPaper);
    // Built here and not through BeginOn, which makes the plain manager class and not the probe.
    BevelFillProbe manager;
    manager.BindDCWithRect(&surface.Dc(), CRect(0, 0, 60, 60));
    ASSERT_TRUE(manager.BeginDraw());
    void* bits = nullptr;
    HBITMAP pattern = CreateDIB32(CSize(4, 4), &bits);
    ASSERT_NE(nullptr, pattern);
    std::fill_n(static_cast<DWORD*>(bits), 16, 0xFF00A000u);
    CLxBrush plain;
    plain.SetColors(CLxGraphicsColor(RGB(0, 0, 200)), CLxGraphicsColor(RGB(200, 200, 255)), CLxBrush::Beveled, 1.0);
    // Copied first and given the pattern afterwards, so the two brushes differ in the image alone.
    CLxBrush patterned(plain);
    patterned.image.hBitmap = pattern;
    ASSERT_TRUE(patterned.HasImage());
    manager.FillRectangle(RectLR(5, 25, 5, 25), plain);
    manager.FillRectangle(RectLR(30, 50, 5, 25), patterned);
    manager.EndDraw();
    // One bevel fill for each rectangle: the pattern must not lead the second brush away from the
    // bevel path.
    EXPECT_EQ(2, manager.bevelFills);
    ::DeleteObject(pattern);
}

namespace {

// Keeps the brush opacities it is asked to apply.
class OpacityProbe : public CLxGraphicsManagerD2D {
public:
    BOOL SetBrushOpacity(CLxBrush& brush) override
    {
        // Recorded before the base class acts, so the list holds the opacity the brush had at the
        // moment of each call.
        applied.push_back(brush.GetOpacity());
        return CLxGraphicsManagerD2D::SetBrushOpacity(brush);
    }
    std::vector<double> applied;
};

void FillInkSquare(CLxGraphicsManager& m, const CLxBrush& b)
{
    m.FillRectangle(RectLR(10, 30, 10, 30), b);
}

void DrawInkText(CLxGraphicsManager& m, const CLxBrush& b)
{
    CLxTextFormat format;
    // Large and very heavy, so that the strokes cover some pixels whole; thin strokes would not
    // reach the expected grey.
    format.Create(L"Arial", 36.0f, FW_BLACK);
    m.DrawText(L"M", RectLR(0, 40, 0, 40), format, b);
}

} // namespace

// The manager's opacity override scales the brush's opacity for one call, shapes and text alike, through the
// overridable opacity update, then puts the brush's own opacity back the same way.
TEST(GraphicsD2D, OpacityOverrideGoesThroughTheBrushOpacityUpdate)
{
    SKIP_WITHOUT_RENDER_TARGET();
    const struct Case {
        const char* name;
        // Plain function pointers, so shapes and text run through the same steps and checks.
        void (*draw)(CLxGraphicsManager&, const CLxBrush&);
    } cases[] = {{"rectangle", FillInkSquare}, {"text", DrawInkText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface surface(40, 40, kD2DPaper);
        OpacityProbe manager;
        manager.BindDCWithRect(&surface.Dc(), CRect(0, 0, 40, 40));
        ASSERT_TRUE(manager.BeginDraw());
        manager.Clear(CLxGraphicsColor(kD2DPaper));
        // The brush's own 0.8 times the override 0.5 gives the 0.4 expected as the first applied
        // value.
        CLxBrush ink(CLxGraphicsColor(RGB(0, 0, 0)), 0.8);
        manager.SetOpacityOverride(0.5);
        c.draw(manager, ink);
        manager.EndDraw();
        // Exactly two updates, one to scale and one to restore; stopping here also protects the
        // index accesses below.
        ASSERT_EQ(2u, manager.applied.size());
        EXPECT_DOUBLE_EQ(0.4, manager.applied[0]);
        EXPECT_DOUBLE_EQ(0.8, manager.applied[1]);
        // The brush is passed as const, and its own opacity must read as before once the call is
        // over.
        EXPECT_DOUBLE_EQ(0.8, ink.GetOpacity());
        // Black at 0.4 over white: 60 % of white is left where the ink covers the pixel whole.
        COLORREF darkest = kD2DPaper;
        // The darkest pixel is taken as the fully covered one, so no glyph position has to be
        // known. Its expected value is 255 * 0.6 = 153.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (GetRValue(surface.Color(x, y)) < GetRValue(darkest))
                    darkest = surface.Color(x, y);
        EXPECT_LE(ChannelDistance(RGB(153, 153, 153), darkest), 2) << std::hex << darkest;
    }
}

namespace {

// Draws through its default brush, moved by the origin, as a derived manager may.
class OriginProbe : public CLxGraphicsManagerD2D {
public:
    void UseOrigin(BOOL use, COLORREF paint)
    {
        // Switches the origin on or off for the draws that follow and gives the default brush one
        // plain colour, which tells its paint from that of the brush passed in.
        m_useOrigin = use;
        m_defaultBrush.SetColors(CLxGraphicsColor(paint), CLxGraphicsColor(paint), CLxBrush::Solid, 1.0);
    }
};

void FillSquare(CLxGraphicsManager& m, const CLxBrush& b)
{
    m.FillRectangle(RectLR(10, 30, 10, 30), b);
}

void DrawThickLine(CLxGraphicsManager& m, const CLxBrush& b)
{
    // Four pixels wide, so the line covers rows 18 to 21, and rows 20 to 23 once moved: row 19 is
    // hit unmoved, row 23 moved.
    m.DrawLine(CLxPoint(10, 20), CLxPoint(30, 20), b, 4.0);
}

void FillRoundedSquare(CLxGraphicsManager& m, const CLxBrush& b)
{
    m.FillRoundedRectangle(CLxGraphicsRoundedRect(RectLR(10, 30, 10, 30), 3, 3), b);
}

void FillCircle(CLxGraphicsManager& m, const CLxBrush& b)
{
    m.FillEllipse(CLxGraphicsEllipse(CLxPoint(20, 20), 8, 8), b);
}

void FillSquarePair(CLxGraphicsManager& m, const CLxBrush& b)
{
    const CLxRectangleGeometry outer(RectLR(10, 30, 10, 30));
    // Lies inside the outer square with a margin of 4, leaving a frame around it.
    const CLxRectangleGeometry inner(RectLR(14, 26, 14, 26));
    m.FillGeometryPair(b, outer, inner);
}

} // namespace

// While the origin is used every shape is painted with the default brush 2 pixels further right and down, whatever
// the gradient or bevel of the given brush, including one whose own native brushes were made before.
TEST(GraphicsD2D, TheOriginPaintsEveryShapeWithTheDefaultBrush)
{
    SKIP_WITHOUT_RENDER_TARGET();
    // Differs from both colours of the brush that the shapes are given, so the pixel tells which
    // brush painted it.
    const COLORREF paint = RGB(0, 0, 200);
    struct Case {
        const char* name;
        int type;
        void (*draw)(CLxGraphicsManager&, const CLxBrush&);
        // For the circle around (20, 20) with radius 8 the pixel (29, 22) is too far out, but it
        // is inside the one moved to (22, 22); (13, 22) is the reverse.
        POINT moved; // painted only with the shape moved by (2, 2)
        POINT left;  // painted only without the move
        // False where neither point may show paint; the moved point must then still be paper.
        bool painted;
    } cases[] = {
        {"rectangle", 1, FillSquare, {31, 31}, {11, 11}, true},
        {"line", 1, DrawThickLine, {31, 23}, {11, 19}, true},
        {"rounded rectangle", CLxBrush::Beveled, FillRoundedSquare, {31, 22}, {11, 20}, true},
        {"ellipse", CLxBrush::Beveled, FillCircle, {29, 22}, {13, 22}, true},
        // The default brush has no bevel brushes of its own for the pair's first fill.
        {"geometry pair", CLxBrush::Beveled, FillSquarePair, {20, 20}, {27, 27}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface surface(40, 40, kD2DPaper);
        OriginProbe manager;
        manager.BindDCWithRect(&surface.Dc(), CRect(0, 0, 40, 40));
        ASSERT_TRUE(manager.BeginDraw());
        CLxBrush brush(CLxGraphicsColor(kD2DInk), CLxGraphicsColor(kD2DEdge), c.type);
        // Drawn with the origin off. A shape that went on using these native brushes, and not the
        // default brush, would show the wrong colour below.
        manager.FillEllipse(CLxGraphicsEllipse(CLxPoint(20, 20), 8, 8), brush); // makes the brush's own natives
        // Removes the preparing circle, which would otherwise cover some of the checked points.
        manager.Clear(CLxGraphicsColor(kD2DPaper));
        manager.UseOrigin(TRUE, paint);
        c.draw(manager, brush);
        manager.EndDraw();
        const COLORREF moved = surface.Color(c.moved.x, c.moved.y);
        EXPECT_EQ(c.painted ? paint : kD2DPaper, moved) << std::hex << moved;
        // Holds for every row, painted or not: no shape may appear at its unmoved place.
        EXPECT_EQ(kD2DPaper, surface.Color(c.left.x, c.left.y)) << std::hex << surface.Color(c.left.x, c.left.y);
    }
}
