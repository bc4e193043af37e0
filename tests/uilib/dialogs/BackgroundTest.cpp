// Background painting of the library dialog: colour, image placements, visual-manager fill, the expand band.
#include "DialogsTestSupport.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2007.h"
#include "tests/uilib/visual/Office2007Blue.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The two colours the tests expect inside the background bitmap: yellow near a tile's top-left
// corner and blue further in, so a probe tells where in a tile it landed.
constexpr COLORREF kTileBlue = RGB(30, 60, 200);
constexpr COLORREF kTileYellow = RGB(255, 220, 0);
// Surfaces start in this colour, so a pixel that still shows it after an erase was not touched by
// the dialog.
constexpr COLORREF kUnpainted = RGB(255, 0, 255);

// Captures what a dialog paints as its background. The constructor makes a surface as large as the
// client area and sends WM_ERASEBKGND with the surface's DC; SendMessage returns after the erase
// is done, so the pixels can be read at once. The dialog needs its window by then, and background
// settings have to be made before the capture, because the picture is taken once and does not
// follow later changes.
struct Painted
{
    explicit Painted(TestDialog& dialog)
    {
        dialog.GetClientRect(&client);
        surface = std::make_unique<TestSurface>(client.Width(), client.Height(), kUnpainted);
        dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface->Dc().GetSafeHdc()));
    }
    // Starts at 0,0, so surface coordinates are client coordinates. Right and bottom are
    // exclusive: the last pixel is right - 1, bottom - 1.
    CRect client;
    std::unique_ptr<TestSurface> surface;
};

} // namespace

TEST(DialogBackground, ColourFillsTheClientArea)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.SetBackgroundColor(RGB(10, 200, 30));
    Painted paint(dialog);
    EXPECT_EQ(RGB(10, 200, 30), paint.surface->Color(0, 0));
    EXPECT_EQ(RGB(10, 200, 30), paint.surface->Color(paint.client.right - 1, paint.client.bottom - 1));
    dialog.DestroyWindow();
}

TEST(DialogBackground, RemovingTheColourFallsBackToThePlainDialog)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.SetBackgroundColor(RGB(10, 200, 30));
    // The value becomes 0xFFFFFFFF, which no RGB() call yields, and stands for "no colour". The
    // brush made by the call before must go with it, which the next line checks.
    dialog.SetBackgroundColor(static_cast<COLORREF>(-1));
    EXPECT_EQ(nullptr, dialog.m_backgroundBrush.GetSafeHandle());
    Painted paint(dialog);
    EXPECT_EQ(g_globalUiData.GetSysColor(COLOR_3DFACE), paint.surface->Color(3, 3));
    dialog.DestroyWindow();
}

TEST(DialogBackground, ImagePlacements)
{
    // Placements 1 to 4 put the image in the top-left, top-right, bottom-left and bottom-right
    // corner. 7 is outside that range and is expected to behave like 1.
    struct Case
    {
        int placement;
        bool right;
        bool bottom;
    } cases[] = {{1, false, false}, {2, true, false}, {3, false, true}, {4, true, true}, {7, false, false}};
    for (const Case& c : cases) {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(kControlsDialog));
        // White occurs in neither of the expected tile colours, so each probe below can tell image
        // from fill.
        dialog.SetBackgroundColor(RGB(255, 255, 255), FALSE);
        ASSERT_TRUE(dialog.SetBackgroundImage(kBackgroundBitmap, c.placement, FALSE));
        Painted paint(dialog);
        // The expected image is 40 pixels wide and 30 high. In a client area 300 wide, a
        // right-hand image starts at x = 260 and is probed at 262 for yellow and at 280 for blue.
        const int x = c.right ? paint.client.right - 40 : 0;
        const int y = c.bottom ? paint.client.bottom - 30 : 0;
        EXPECT_EQ(kTileYellow, paint.surface->Color(x + 2, y + 2)) << c.placement;
        EXPECT_EQ(kTileBlue, paint.surface->Color(x + 20, y + 20)) << c.placement;
        // Outside the image the white colour shows.
        const int ox = c.right ? x - 5 : x + 45;
        // The probe lies five pixels beyond the image on its inner side: x - 5 for a right-hand
        // image, and x + 45, past the 40-pixel width, for a left-hand one.
        EXPECT_EQ(RGB(255, 255, 255), paint.surface->Color(ox, y + 20)) << c.placement;
        dialog.DestroyWindow();
    }
}

TEST(DialogBackground, TiledImageCoversEverythingWithoutFill)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.SetBackgroundColor(RGB(255, 255, 255), FALSE);
    ASSERT_TRUE(dialog.SetBackgroundImage(kBackgroundBitmap, 0, FALSE));
    Painted paint(dialog);
    // With 40 x 30 tiles, (42, 32) is pixel (2, 2) of the tile in the second column and second
    // row, and (60, 50) is pixel (20, 20) of that same tile. (82, 2) is pixel (2, 2) of the third
    // tile in the first row.
    EXPECT_EQ(kTileYellow, paint.surface->Color(42, 32));
    EXPECT_EQ(kTileBlue, paint.surface->Color(60, 50));
    EXPECT_EQ(kTileYellow, paint.surface->Color(82, 2));
    // The last, partial tile reaches the right edge: no white anywhere.
    EXPECT_NE(RGB(255, 255, 255), paint.surface->Color(paint.client.right - 1, paint.client.bottom - 1));
    dialog.DestroyWindow();
}

TEST(DialogBackground, MissingBitmapIsRefused)
{
    TestDialog dialog;
    // The dialog has no window here, so the answer depends on the resource lookup alone. A refused
    // id must leave the image list empty.
    EXPECT_FALSE(dialog.SetBackgroundImage(6999, 1, FALSE));
    EXPECT_EQ(0, dialog.m_impl.m_backgroundImage.GetCount());
    // Id 0 succeeds although it names no bitmap, so a caller may pass it without getting the
    // failure of an unknown id.
    EXPECT_TRUE(dialog.SetBackgroundImage(0, 1, FALSE));
}

TEST(DialogBackground, ColourMakesStaticsHollowButNotIcons)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.SetBackgroundColor(RGB(200, 0, 0));
    // The surface just lends a DC for the messages; nothing is read back from its pixels.
    TestSurface surface(4, 4);
    HDC hdc = surface.Dc().GetSafeHdc();
    HWND label = ::GetDlgItem(dialog.GetSafeHwnd(), 6101);
    HWND icon = ::GetDlgItem(dialog.GetSafeHwnd(), 6102);
    // The dialog's answer to WM_CTLCOLORSTATIC is the brush the control erases with. A null brush
    // paints nothing, so the dialog's colour stays visible behind the label.
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)),
              dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(label)));
    // Transparent mode stops the text from painting a box behind its letters. It is read before
    // the icon's message, which gets the same DC and could change the mode.
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(hdc));
    EXPECT_NE(reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)),
              dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(icon)));
    dialog.DestroyWindow();
}

TEST(DialogBackground, VisualManagerModeFillsWithTheLook)
{
    // The base look fills a dialog with its bar-face brush, here a colour apart from the plain dialog's.
    const COLORREF face = RGB(90, 160, 110);
    // The colour and the brush are stored separately, so both are replaced to keep them in step.
    // The old brush is deleted first because an MFC brush object must be empty before it can take
    // a new handle.
    g_globalUiData.barFaceColor = face;
    g_globalUiData.brBarFace.DeleteObject();
    g_globalUiData.brBarFace.CreateSolidBrush(face);
    TestDialog dialog;
    dialog.EnableVisualManagerMode(TRUE);
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    Painted paint(dialog);
    EXPECT_EQ(face, paint.surface->Color(0, 0));
    // The probes at the far edges catch a fill that stops short of the client area.
    EXPECT_EQ(face, paint.surface->Color(paint.client.CenterPoint().x, paint.client.bottom - 2));
    EXPECT_EQ(face, paint.surface->Color(paint.client.right - 1, paint.client.bottom - 1));
    dialog.DestroyWindow();
    // The global data outlives this test, so the system colours are loaded again to keep the green
    // face out of later tests.
    g_globalUiData.UpdateSysColors();
}

TEST(DialogBackground, ExpandBandOfAPlainDialogGetsTwoLines)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // The heights are set directly on the dialog, before the capture, so the expected band can be
    // worked out from known numbers.
    dialog.m_expandHeight = 20;
    dialog.m_expandAreaHeight = 10;
    Painted paint(dialog);
    const int bandHeight = 10 + 16 + 20; // area + 2 x 8 + expand height while expanded (96 DPI)
    // The band is 46 pixels high and sits at the bottom: in a client area 200 high its two lines
    // are rows 154 and 155.
    const int top = paint.client.bottom - bandHeight;
    const COLORREF face = g_globalUiData.btnFaceColor;
    // A darker row directly above a lighter one gives an engraved separator. Both shades come from
    // the button face with the same 0.1 factor.
    EXPECT_EQ(CLxDrawManager::ColorMakeDarker(face, 0.1), paint.surface->Color(5, top));
    EXPECT_EQ(CLxDrawManager::ColorMakeLighter(face, 0.1), paint.surface->Color(5, top + 1));
    dialog.DestroyWindow();
}

namespace {

// Counts the calls for the decoration and fills the area it is given with green. The count shows
// that one erase asks for it once, and the colour shows that the page background does not cover
// it.
struct DecoratedPage : TestDialog
{
    void OnDrawDecorationArea(CDC* dc, const CRect& rect) override
    {
        ++decorations;
        dc->FillSolidRect(&rect, RGB(0, 128, 0));
    }
    int decorations = 0;
};

} // namespace

TEST(DialogBackground, BackstagePagePaintsPageAndDecoration)
{
    DecoratedPage page;
    page.EnableVisualManagerMode(TRUE);
    ASSERT_TRUE(page.Create(kControlsDialog));
    page.m_impl.EnableBackstageMode();
    // The point (10, 10) probed below is inside this area and (100, 100) is outside, so the second
    // probe sees the page background alone.
    page.m_decorationArea = CRect(5, 5, 25, 25);
    Painted paint(page);
    EXPECT_EQ(1, page.decorations);
    EXPECT_EQ(RGB(0, 128, 0), paint.surface->Color(10, 10));
    // The page's colour belongs to the look, so the test just asks that something was painted
    // there.
    EXPECT_NE(kUnpainted, paint.surface->Color(100, 100));
    page.DestroyWindow();
}

TEST(DialogBackground, BackstagePageWithAColourStillPaintsPageAndDecoration)
{
    DecoratedPage page;
    page.EnableVisualManagerMode(TRUE);
    ASSERT_TRUE(page.Create(kControlsDialog));
    page.m_impl.EnableBackstageMode();
    // The colour is the one difference from the test above. On a plain dialog it fills the client
    // area; on a backstage page it must neither show through nor suppress the decoration.
    page.SetBackgroundColor(RGB(10, 200, 30), FALSE);
    page.m_decorationArea = CRect(5, 5, 25, 25);
    Painted paint(page);
    EXPECT_EQ(1, page.decorations);
    EXPECT_EQ(RGB(0, 128, 0), paint.surface->Color(10, 10));
    EXPECT_NE(RGB(10, 200, 30), paint.surface->Color(100, 100)) << "the page background covers the colour";
    page.DestroyWindow();
}

namespace {

// Gives the page a left band 40 pixels wide, the width the expected rectangle in the band test
// repeats.
struct BandedPage : TestDialog {
    int GetLeftBandWidth() override { return 40; }
};

// A look that shows the backstage watermark, and a ribbon stand-in that counts the watermarks asked of it.
class WatermarkLook : public CLxVisualManager {
    // SetDefaultManager takes a runtime class rather than an object, so the look must be creatable
    // from its class.
    DECLARE_DYNCREATE(WatermarkLook)
public:
    BOOL IsBackstageWatermarkShown() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(WatermarkLook, CLxVisualManager)

class CountingRibbon : public CLxRibbonDialogServices {
public:
    BOOL DrawBackstageWatermark(CWnd*, CDC*, const CRect&) override
    {
        ++drawn;
        return TRUE;
    }
    int drawn = 0;
};

} // namespace

// The backstage watermark is drawn when the current look shows it, and only then.
TEST(DialogBackground, BackstageWatermarkFollowsTheLook)
{
    CountingRibbon ribbon;
    // The registration is global and the ribbon is a local object, so the previous services are
    // kept and put back before the ribbon goes out of scope.
    CLxRibbonDialogServices* previous = LxSetRibbonDialogServices(&ribbon);
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    TestSurface surface(100, 100);
    // The null look selects the default one. It comes second, so the test also shows that leaving
    // the watermark look takes effect.
    const struct {
        CRuntimeClass* look;
        int drawn;
    } cases[] = {{RUNTIME_CLASS(WatermarkLook), 1}, {nullptr, 0}};
    for (const auto& c : cases) {
        CLxVisualManager::SetDefaultManager(c.look);
        // Without the reset the 1 counted for the first look would carry over and fail the second
        // case, which expects 0.
        ribbon.drawn = 0;
        // Called directly instead of through an erase, so the dialog needs no backstage mode here.
        dialog.OnDrawBackstageWatermark(&surface.Dc(), CRect(0, 0, 100, 100));
        EXPECT_EQ(c.drawn, ribbon.drawn) << (c.look != nullptr ? "showing look" : "default look");
    }
    CLxVisualManager::SetDefaultManager(nullptr);
    dialog.DestroyWindow();
    LxSetRibbonDialogServices(previous);
}

// A backstage page with a watermark fills its left band as the look fills the ribbon: in the Office 2007 look that
// is the look's gradient with its edge line, not the flat bar face.
TEST(DialogBackground, BackstageLeftBandIsTheLooksRibbonBackground)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    auto* look = UseOffice2007Blue();
    ASSERT_TRUE(look->CanDraw());
    BandedPage page;
    page.EnableVisualManagerMode(TRUE);
    ASSERT_TRUE(page.Create(kControlsDialog));
    page.m_impl.EnableBackstageMode();
    page.m_backstageWatermark = TRUE;
    Painted paint(page);
    const CRect band(0, 0, 40, paint.client.bottom);
    // The reference picture comes from the look itself, drawn on a surface of the same size and
    // starting colour, so the two bands can be compared pixel by pixel.
    TestSurface expected(paint.client.Width(), paint.client.Height(), kUnpainted);
    look->FillRibbonBackground(&expected.Dc(), band);
    // Column 39 is the last of the band. If it matched column 10, the band would look flat there
    // and the comparison could not tell the look's fill from a plain one.
    ASSERT_NE(expected.Color(10, 0), expected.Color(39, 0)) << "the look's band has an edge line";
    int differing = 0;
    // Each sampled row is compared over the band's full width, so the narrow edge line is
    // included. Rows are taken in steps of seven to save pixel reads: a band 200 high gives 29
    // rows, or 1160 pixels.
    for (int y = 0; y < band.bottom; y += 7)
        for (int x = 0; x < band.right; ++x)
            differing += paint.surface->Color(x, y) != expected.Color(x, y);
    EXPECT_EQ(0, differing);
    page.DestroyWindow();
    // Brings back the default look, so later tests do not paint with the Office 2007 one.
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST(DialogBackground, SizeGripIsDrawnInTheCorner)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.EnableLayout(TRUE));
    dialog.SetBackgroundColor(RGB(255, 255, 255), FALSE);
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    Painted paint(dialog);
    // Read after the resize, so the rectangle belongs to the final client size.
    const CRect grip = dialog.m_impl.m_sizeGripRect;
    ASSERT_FALSE(grip.IsRectEmpty());
    // How the grip looks is left open: a pixel that is not the white background counts as a mark,
    // and one is enough.
    int marks = 0;
    for (int y = grip.top; y < grip.bottom; ++y)
        for (int x = grip.left; x < grip.right; ++x)
            marks += paint.surface->Color(x, y) != RGB(255, 255, 255);
    EXPECT_GT(marks, 0);
    dialog.DestroyWindow();
}

// In the Office 2007 look the grip of a dialog that draws through the look is the style's size-box image; a
// dialog that does not keeps the parent look's grip.
TEST(DialogBackground, Office2007GripIsTheStylesSizeBoxOnlyInALookDialog)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    auto* look = UseOffice2007Blue();
    ASSERT_TRUE(look->CanDraw());
    ASSERT_GT(look->statusBarSizeBoxImages.GetCount(), 0);
    struct Case {
        const char* name;
        BOOL lookDialog;
    } cases[] = {{"look dialog", TRUE}, {"plain dialog", FALSE}};
    for (const Case& c : cases) {
        TestDialog dialog;
        ASSERT_TRUE(dialog.EnableLayout(TRUE));
        // Both cases run with the same current look; this mode alone decides which grip is
        // expected.
        if (c.lookDialog)
            dialog.EnableVisualManagerMode(TRUE);
        ASSERT_TRUE(dialog.Create(kControlsDialog));
        dialog.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
        Painted paint(dialog);
        const CRect grip = dialog.m_impl.m_sizeGripRect;
        ASSERT_FALSE(grip.IsRectEmpty()) << c.name;
        // Each grip drawn over the dialog's own background beside the grip.
        const COLORREF back = paint.surface->Color(grip.left - 2, grip.top - 2);
        // Both reference surfaces start in the sampled colour, so places the grip leaves unpainted
        // match the dialog's own background.
        TestSurface own(paint.client.Width(), paint.client.Height(), back);
        own.Dc().SetBkMode(TRANSPARENT);
        look->DrawStatusBarSizeGrip(&own.Dc(), nullptr, grip);
        TestSurface plain(paint.client.Width(), paint.client.Height(), back);
        plain.Dc().SetBkMode(TRANSPARENT);
        // The qualified name bypasses the virtual call and runs the parent class's grip on the
        // same look object.
        look->CLxVisualManager2003::DrawStatusBarSizeGrip(&plain.Dc(), nullptr, grip);
        // The two grips must differ, or the comparison below would pass whichever one the dialog
        // drew.
        ASSERT_GT(own.CountDifferences(plain), 0) << c.name;
        const TestSurface& expected = c.lookDialog ? own : plain;
        int differing = 0;
        for (int y = grip.top; y < grip.bottom; ++y)
            for (int x = grip.left; x < grip.right; ++x)
                differing += paint.surface->Color(x, y) != expected.Color(x, y);
        EXPECT_EQ(0, differing) << c.name;
        dialog.DestroyWindow();
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}
