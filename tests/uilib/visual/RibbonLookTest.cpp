// Base look of the ribbon: constant answers, context colours, buttons, sliders and progress bars.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/graphics/GraphicsManager.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/visual/RibbonLookAccess.h"

namespace {


// Checks the base ribbon drawing through returned colours and single pixels read back from small
// surfaces. Elements and categories are plain test structs passed under the library's pointer
// types; the installed service casts them back and copies their state whenever the look asks for
// it. The fixture keeps one element for the whole test, so a test changes its fields between calls
// and sees how the answer changes. Global display settings such as colour depth and high contrast
// are varied in the same way.
struct TestRibbonElement
{
    LxRibbonElementLook look;
};

struct TestRibbonCategory
{
    LxRibbonCategoryLook look;
};

class TestRibbon : public CLxRibbonLookServices
{
public:
    // The pointer has to come from As on a TestRibbonElement, which is what Element() returns. A
    // null element would not survive the cast and read, so tests pass null only to calls that
    // answer without reading the element.
    BOOL ReadElement(CLxBaseRibbonElement* e, LxRibbonElementLook& look) override
    {
        look = From<TestRibbonElement>(e).look;
        return TRUE;
    }
    BOOL ReadCategory(CLxRibbonCategory* c, LxRibbonCategoryLook& look) override
    {
        look = From<TestRibbonCategory>(c).look;
        return TRUE;
    }
};

class RibbonLook : public LookTest
{
protected:
    void SetUp() override
    {
        CLxVisualManager::GetInstance(); // created before the palette, which its creation would reset
        LookTest::SetUp();
        LxSetRibbonLookServices(&ribbon);
        // A default size for the button tests, which draw on 20 by 20 surfaces; the tab test sets
        // its own rectangle.
        element.look.rect = CRect(0, 0, 20, 20);
    }
    void TearDown() override
    {
        // Cleared while the ribbon member still exists, because the registration was given its
        // address.
        LxSetRibbonLookServices(nullptr);
        LookTest::TearDown();
    }
    TestRibbon ribbon;
    // The same object is handed out every time, so a change to element.look takes effect at the
    // look's next read.
    CLxBaseRibbonElement* Element() { return As<CLxBaseRibbonElement>(element); }

    TestRibbonElement element;
};

} // namespace

TEST_F(RibbonLook, ConstantAnswers)
{
    CLxVisualManager* look = Look();
    EXPECT_FALSE(look->IsRibbonMainButtonTabStyle());
    EXPECT_FALSE(look->IsBackstageWatermarkShown());
    EXPECT_FALSE(look->UseRibbonStyleImages());
    EXPECT_FALSE(look->IsRibbonMainButtonTall());
    EXPECT_FALSE(look->IsDarkStyle());
    EXPECT_TRUE(look->IsRibbonCaptionTextCentered());
    EXPECT_TRUE(look->IsDefaultTrue());
    EXPECT_EQ(look->GetRibbonQATLeftMargin(), 0);
    EXPECT_EQ(look->GetRibbonQATExtraWidth(), 0);
    EXPECT_EQ(look->GetRibbonButtonOptionDefaultA(nullptr), 0);
    EXPECT_EQ(look->GetRibbonButtonOptionDefaultB(nullptr), 0);
    EXPECT_EQ(look->GetRibbonButtonOptionDefaultC(nullptr), 0);
    EXPECT_EQ(look->GetRibbonPanelExtraMargin(), 0);
    EXPECT_EQ(look->GetRibbonPanelOption(), 0);
    EXPECT_EQ(look->GetRibbonBarOptionDefault(), 0);
    EXPECT_FALSE(look->IsRibbonButtonOptionSet());
    EXPECT_EQ(look->GetRibbonSpacing(), 1);
    EXPECT_EQ(look->GetRibbonTabExtraWidth(), 3);
    EXPECT_EQ(look->GetDefaultSmallMargin(), CSize(14, 5));
    EXPECT_EQ(look->GetRibbonButtonsGroupMargin(), CSize(0, 0));
    EXPECT_EQ(look->GetRibbonTextColor(), Palette::barText);
    EXPECT_EQ(look->GetRibbonStatusBarTextColor(nullptr), Palette::barText);
    // (COLORREF)-1 stands for no colour. The null device context and null group show that the base
    // look draws nothing here.
    EXPECT_EQ(look->DrawRibbonButtonsGroup(nullptr, nullptr, CRect(), 0, 0, 0), (COLORREF)-1);
    EXPECT_EQ(look->GetRibbonButtonFont(), nullptr);
    EXPECT_EQ(look->GetRibbonPanelMenuBorderSize(nullptr), 2);
    EXPECT_EQ(look->GetRibbonButtonDisabledTextColor(FALSE), (COLORREF)-1);
    EXPECT_EQ(look->GetRibbonButtonDisabledTextColor(TRUE), look->GetDisabledTextColor());
    // The two calls differ in the last argument only, which swaps the window colour for the bar
    // face.
    EXPECT_EQ(look->GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, FALSE), Palette::window);
    EXPECT_EQ(look->GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, TRUE), Palette::barFace);
    EXPECT_EQ(look->GetRibbonEditDisabledTextColor(nullptr, FALSE, TRUE), Palette::grayText);
    EXPECT_EQ(look->GetRibbonGlyphState(Element()), 2);
    look->SetRenderOption(RGB(1, 2, 3));
    // The field is an int that also takes colours: RGB(1, 2, 3) is stored as 0x030201.
    EXPECT_EQ(look->renderOption, (int)RGB(1, 2, 3));
    // Put back to -1 so that the test colour does not stay in the look.
    look->SetRenderOption(-1);
}

TEST_F(RibbonLook, ContextColoursByDepth)
{
    // 0 and 8 lie just outside the numbered colours, 1 and 7 are the first and the last; outside
    // that range the answer is no colour.
    EXPECT_EQ(Look()->GetRibbonContextColor(0), (COLORREF)-1);
    EXPECT_EQ(Look()->GetRibbonContextColor(8), (COLORREF)-1);
    EXPECT_EQ(Look()->GetRibbonContextColor(1), RGB(255, 160, 160));
    EXPECT_EQ(Look()->GetRibbonContextColor(7), RGB(214, 178, 209));
    g_globalUiData.bitsPerPixel = 8;
    EXPECT_EQ(Look()->GetRibbonContextColor(1), RGB(255, 0, 0));
    // The depth goes back to 32 first, so the dark colour expected next is due to high contrast
    // alone.
    g_globalUiData.bitsPerPixel = 32;
    g_globalUiData.isHighContrastWhite = TRUE;
    EXPECT_EQ(Look()->GetRibbonContextColor(6), RGB(0, 0, 128));
}

TEST_F(RibbonLook, SliderColoursByState)
{
    struct Case
    {
        BOOL hot, pressed, disabled;
        COLORREF border, fill;
    };
    // The first row sets all three flags and shows that disabled wins over hot and pressed.
    const Case cases[] = {
        {TRUE, TRUE, TRUE, Palette::barShadow, Palette::barShadow},
        {TRUE, FALSE, FALSE, Palette::barDarkShadow, Palette::barHighlight},
        {FALSE, TRUE, FALSE, Palette::barDarkShadow, Palette::barFace},
    };
    for (const Case& c : cases) {
        COLORREF border = 0, fill = 0;
        // The fill comes back twice, as the return value and through the reference, and both have
        // to agree.
        EXPECT_EQ(Look()->GetSliderColors(nullptr, c.hot, c.pressed, c.disabled, border, fill), c.fill);
        EXPECT_EQ(border, c.border);
        EXPECT_EQ(fill, c.fill);
    }
}

TEST_F(RibbonLook, ProgressBarWithEmptyDoneRectDrawsOnlyTheSunkenTrack)
{
    TestSurface s(40, 10, kBack);
    Look()->DrawRibbonProgressBar(&s.Dc(), nullptr, CRect(0, 0, 40, 10), CRect(), FALSE);
    // Dark on the left edge and light on the right gives the sunken look; the middle stays
    // untouched because there is no progress to fill.
    EXPECT_EQ(s.Color(0, 5), Palette::barShadow);
    EXPECT_EQ(s.Color(39, 5), Palette::barHighlight);
    EXPECT_EQ(s.Color(5, 5), kBack);
    // The second call draws over the first on the same surface. The done part ends at column 20,
    // so column 5 is filled and column 25 still shows the background.
    Look()->DrawRibbonProgressBar(&s.Dc(), nullptr, CRect(0, 0, 40, 10), CRect(0, 0, 20, 10), FALSE);
    EXPECT_EQ(s.Color(5, 5), Palette::highlight);
    EXPECT_EQ(s.Color(25, 5), kBack);
}

TEST_F(RibbonLook, MenuItemReportsDarkTextByHighlightTextColour)
{
    element.look.highlighted = TRUE;
    TestSurface s(20, 20, kBack);
    BOOL dark = FALSE;
    EXPECT_EQ(Look()->FillRibbonMenuItem(&s.Dc(), Element(), dark), Palette::highlightText);
    EXPECT_FALSE(dark); // RGB(240,240,240) is light
    EXPECT_EQ(s.Color(10, 10), Palette::highlight);
    // Only the global text colour changes between the two calls, from light to black, and that
    // alone turns the dark flag on.
    g_globalUiData.highlightTextColor = RGB(0, 0, 0);
    EXPECT_EQ(Look()->FillRibbonMenuItem(&s.Dc(), Element(), dark), RGB(0, 0, 0));
    EXPECT_TRUE(dark);
    element.look.highlighted = FALSE;
    // An item that is not highlighted answers no colour, and the flag still reads TRUE after the
    // call, as it did before it.
    EXPECT_EQ(Look()->FillRibbonMenuItem(&s.Dc(), Element(), dark), (COLORREF)-1);
    EXPECT_TRUE(dark);
}

TEST_F(RibbonLook, ButtonBorderByState)
{
    struct Case
    {
        BOOL highlighted, pressed, checked, focused;
        COLORREF topLeft, bottomRight;
    };
    // Light on the left and dark on the right reads as raised, the reverse as sunken. Pressed
    // alone is still raised, while checked, or highlighted together with focused, is sunken.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, FALSE, kBack, kBack},
        {TRUE, FALSE, FALSE, FALSE, Palette::barHighlight, Palette::barShadow},
        {FALSE, TRUE, FALSE, FALSE, Palette::barHighlight, Palette::barShadow},
        {FALSE, FALSE, TRUE, FALSE, Palette::barShadow, Palette::barHighlight},
        {TRUE, FALSE, FALSE, TRUE, Palette::barShadow, Palette::barHighlight},
    };
    for (const Case& c : cases) {
        element.look.highlighted = c.highlighted;
        element.look.pressed = c.pressed;
        element.look.checked = c.checked;
        element.look.focused = c.focused;
        // A new surface for each row, since the first row expects no border and would otherwise
        // show the one drawn before.
        TestSurface s(20, 20, kBack);
        Look()->DrawRibbonButtonBorder(&s.Dc(), Element());
        EXPECT_EQ(s.Color(0, 10), c.topLeft);
        EXPECT_EQ(s.Color(19, 10), c.bottomRight);
    }
}

TEST_F(RibbonLook, CaptionButtonForOtherCommandDrawsOnlyTheFill)
{
    element.look.highlighted = TRUE;
    // The element is highlighted, so the missing border is due to the command and not to an idle
    // state; the same element gets its border once the command is SC_CLOSE.
    element.look.systemCommand = SC_CONTEXTHELP;
    TestSurface s(20, 20, kBack);
    Look()->DrawRibbonCaptionButton(&s.Dc(), Element());
    EXPECT_EQ(s.Color(0, 10), kBack); // no border
    element.look.systemCommand = SC_CLOSE;
    Look()->DrawRibbonCaptionButton(&s.Dc(), Element());
    EXPECT_EQ(s.Color(0, 10), Palette::barHighlight);
    EXPECT_EQ(s.Color(19, 10), Palette::barShadow);
}

TEST_F(RibbonLook, MarkerAndStepButtonAreRoundInTheirColours)
{
    TestSurface s(60, 30, kBack);
    Look()->DrawRibbonMarker(&s.Dc(), CRect(0, 0, 30, 30), FALSE, 0, 0);
    EXPECT_EQ(s.Color(15, 15), RGB(160, 208, 128));
    // The corner of the rectangle lies outside the circle, so it shows that the marker is not
    // filled as a square.
    EXPECT_EQ(s.Color(1, 1), kBack);
    // The flags are minus, hot, pressed and disabled in that order, so this is a hot minus button
    // and its fill matches the hot row of SliderColoursByState.
    Look()->DrawSliderStepButton(&s.Dc(), nullptr, CRect(30, 0, 60, 30), TRUE, TRUE, FALSE, FALSE);
    EXPECT_EQ(s.Color(45, 11), Palette::barHighlight); // fill above the sign
    EXPECT_EQ(s.Color(31, 1), kBack);
    s.SavePng("ribbon_marker_step");
    g_globalUiData.bitsPerPixel = 8;
    // Drawn over the first marker in the same place; on a palette display the centre must turn to
    // a plain dark green.
    Look()->DrawRibbonMarker(&s.Dc(), CRect(0, 0, 30, 30), FALSE, 0, 0);
    EXPECT_EQ(s.Color(15, 15), RGB(0, 127, 0));
}

TEST_F(RibbonLook, CategoryFillLeavesGapUnderTheTab)
{
    TestRibbonCategory category;
    // The tab spans columns 10 to 30 and ends at row 0, where the category begins. The top border
    // must stop between those columns so that tab and category join: column 20 shows the face,
    // columns 5 and 40 the border.
    category.look.tabRect = CRect(10, -20, 30, 0);
    TestSurface s(60, 40, kBack);
    Look()->FillRibbonCategory(&s.Dc(), As<CLxRibbonCategory>(category), CRect(0, 0, 60, 40));
    EXPECT_EQ(s.Color(5, 0), Palette::barShadow);
    EXPECT_EQ(s.Color(20, 0), Palette::barFace); // the gap
    EXPECT_EQ(s.Color(40, 0), Palette::barShadow);
    // The right border sits at column 57 of 60 and the bottom one at row 37 of 40, which leaves
    // room for the shadow beyond them.
    EXPECT_EQ(s.Color(57, 20), Palette::barShadow);
    EXPECT_EQ(s.Color(20, 37), Palette::barShadow);
    EXPECT_EQ(s.Color(20, 20), Palette::barFace);
    EXPECT_NE(s.Color(58, 20), kBack); // the drop shadow
    // With the first tab-style switch there is no shadow.
    Look()->ribbonCategoryOptionA = 1;
    TestSurface plain(60, 40, kBack);
    Look()->FillRibbonCategory(&plain.Dc(), As<CLxRibbonCategory>(category), CRect(0, 0, 60, 40));
    // Reset straight after drawing, before the checks, so that the switch does not stay set in the
    // look.
    Look()->ribbonCategoryOptionA = 0;
    EXPECT_EQ(plain.Color(58, 20), kBack);
    // The border keeps its place without the shadow; the space beside it is left clear, not taken
    // up by the category.
    EXPECT_EQ(plain.Color(57, 20), Palette::barShadow);
}

TEST_F(RibbonLook, HyperlinkColoursByState)
{
    EXPECT_EQ(Look()->GetRibbonHyperlinkColor(Element()), Palette::link);
    element.look.highlighted = TRUE;
    EXPECT_EQ(Look()->GetRibbonHyperlinkColor(Element()), Palette::linkAlt);
    // Highlighted is still set here, so this also shows that disabled takes precedence.
    element.look.disabled = TRUE;
    EXPECT_EQ(Look()->GetRibbonHyperlinkColor(Element()), Look()->GetDisabledTextColor());
}

// A hot or selected swatch's rim takes the light brush; on glass that fill is opaque (drawn through the draw
// manager), where a plain brush fill would leave the glass clear.
TEST_F(RibbonLook, SwatchRimTakesTheLightFillOpaqueOnGlass)
{
    const struct {
        BOOL glass;
        BOOL hot;
        BOOL selected;
    } cases[] = {{FALSE, TRUE, FALSE}, {FALSE, FALSE, TRUE}, {TRUE, TRUE, FALSE}, {TRUE, FALSE, TRUE}};
    for (const auto& c : cases) {
        TestSurface surface(20, 20, kBack);
        // Alpha starts at 0 everywhere, so an alpha of 255 found later can only come from the
        // swatch drawing.
        surface.Fill(kBack, 0);
        LxImageSwitches::SetDrawingOnGlass(c.glass);
        Look()->DrawColorSwatch(&surface.Dc(), Element(), 0, RGB(0, 128, 0), CRect(2, 2, 18, 18), 0, c.selected, c.hot);
        // Turned off before the checks, because the switch is global and would affect whatever is
        // drawn next.
        LxImageSwitches::SetDrawingOnGlass(FALSE);
        // Inside the outer frame, outside the colour box: the light fill.
        EXPECT_EQ(Palette::barLight, surface.Color(3, 10)) << c.glass << c.hot << c.selected;
        EXPECT_EQ(Palette::barLight, surface.Color(10, 3)) << c.glass << c.hot << c.selected;
        // Alpha is checked on glass only; without glass the test asks for the right colours and
        // nothing more.
        if (c.glass) {
            EXPECT_EQ(255, surface.Alpha(3, 10)) << c.hot << c.selected;
            EXPECT_EQ(255, surface.Alpha(10, 3)) << c.hot << c.selected;
        }
        EXPECT_EQ(RGB(0, 128, 0), surface.Color(10, 10)) << c.glass << c.hot << c.selected;
    }
}

TEST_F(RibbonLook, CategoryTabOutlinesActiveTabAndHighlightsInHighContrast)
{
    element.look.rect = CRect(0, 0, 40, 23);
    TestSurface s(40, 23, kBack);
    // The active flag alone makes the tab drawn: the element is neither highlighted nor pressed
    // here.
    EXPECT_EQ(Look()->DrawRibbonCategoryTab(&s.Dc(), Element(), TRUE), Palette::barText);
    EXPECT_EQ(s.Color(20, 3), Palette::barShadow); // top edge, 3 pixels down
    EXPECT_EQ(s.Color(0, 15), Palette::barShadow);
    EXPECT_EQ(s.Color(20, 12), Palette::barFace);
    EXPECT_EQ(s.Color(0, 3), kBack);               // cut corner
    EXPECT_EQ(s.Color(20, 1), kBack);
    // Minimised ribbon without a dropped-down element: not drawn active.
    element.look.barOptions = 0x1;
    TestSurface idle(40, 23, kBack);
    // Active is still passed as TRUE, so the untouched background is due to the bar option.
    Look()->DrawRibbonCategoryTab(&idle.Dc(), Element(), TRUE);
    EXPECT_EQ(idle.Color(20, 12), kBack);
    element.look.barOptions = 0;
    element.look.highlighted = TRUE;
    g_globalUiData.isHighContrastBlack = TRUE;
    TestSurface contrast(40, 23, kBack);
    // This time the tab is not active; highlighting in high contrast fills it, even at row 1,
    // which the normal tab leaves clear.
    EXPECT_EQ(Look()->DrawRibbonCategoryTab(&contrast.Dc(), Element(), FALSE), Palette::highlightText);
    EXPECT_EQ(contrast.Color(20, 1), Palette::highlight);
}

namespace {

// The step button as the base look drew it before graphics managers existed: an anti-aliased circle and a sign
// of two-pixel pen strokes.
void DrawStepButtonDirectly(CDC& dc, CRect rect, BOOL minus, COLORREF border, COLORREF fill)
{
    // With s at 7 and the centre at (15, 15), the circle's rectangle is 15 pixels wide and starts
    // at (8, 8). The horizontal stroke then runs from x 11 to 18 at y 16, and the vertical one
    // from y 12 to 19 at x 16.
    const int s = g_globalUtils.ScaleByDPI(7);
    const CPoint centre = rect.CenterPoint();
    CLxDrawManager dm(dc);
    dm.DrawEllipse(CRect(CPoint(centre.x - s, centre.y - s), CSize(2 * s + 1, 2 * s + 1)), fill, border);
    const int half = s / 2;
    CPen pen(PS_SOLID, 2, border);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(centre.x - half - 1, centre.y + 1);
    dc.LineTo(centre.x - half - 1 + s, centre.y + 1);
    if (!minus) {
        dc.MoveTo(centre.x + 1, centre.y - half);
        dc.LineTo(centre.x + 1, centre.y - half + s);
    }
    // The pen has to leave the device context before it is destroyed at the end of the function,
    // as GDI does not delete a selected pen.
    dc.SelectObject(old);
}

} // namespace

TEST_F(RibbonLook, SliderStepButtons_AreDrawnDirectlyWithoutDirect2DAndFromAStripWithIt)
{
    // The look asks the factory for Direct2D without the GDI fallback. Where that can be had, the buttons come from
    // one image strip made once; where not (Wine without a display), every state is drawn directly.
    const bool direct2D = std::unique_ptr<CLxGraphicsManager>(
                              CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDirect2D)) != nullptr;
    if (direct2D) {
        // The four low bits are minus, hot, pressed and disabled, so 16 rounds cover every
        // combination; state 5, for example, is a pressed minus button.
        for (int state = 0; state < 16; ++state) {
            TestSurface drawn(30, 30, kBack);
            Look()->DrawSliderStepButton(&drawn.Dc(), nullptr, CRect(0, 0, 30, 30), state & 1, (state >> 1) & 1,
                                         (state >> 2) & 1, (state >> 3) & 1);
            EXPECT_NE(kBack, drawn.Color(15, 15)) << state;
            // An assertion that ends the test, because the next line goes through the pointer.
            ASSERT_NE(nullptr, Look()->sliderStepButtonImages) << state;
            // The count has to stay at six through all rounds: a look that added images on each
            // draw would fail in the second one.
            EXPECT_EQ(6, Look()->sliderStepButtonImages->GetCount()) << state;
        }
        return;
    }
    for (int state = 0; state < 16; ++state) {
        const BOOL minus = state & 1;
        const BOOL hot = (state >> 1) & 1;
        const BOOL pressed = (state >> 2) & 1;
        const BOOL disabled = (state >> 3) & 1;
        TestSurface drawn(30, 30, kBack);
        Look()->DrawSliderStepButton(&drawn.Dc(), nullptr, CRect(0, 0, 30, 30), minus, hot, pressed, disabled);
        TestSurface expected(30, 30, kBack);
        COLORREF border = 0;
        COLORREF fill = 0;
        // The colours come from the look itself, so the comparison is about shape and position;
        // SliderColoursByState checks the colours.
        Look()->GetSliderColors(nullptr, hot, pressed, disabled, border, fill);
        DrawStepButtonDirectly(expected.Dc(), CRect(0, 0, 30, 30), minus, border, fill);
        EXPECT_EQ(0, drawn.CountDifferences(expected)) << state;
        // Matching pictures could both be blank, so the centre must also differ from the
        // background.
        EXPECT_NE(kBack, drawn.Color(15, 15)) << state;
        // No strip may be created on this path, in whatever state the button is drawn.
        EXPECT_EQ(nullptr, Look()->sliderStepButtonImages) << state;
    }
}
