// The gradient look: its colour scheme from fixed theme colours and the defining pixels of what it draws.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/TabsLookAccess.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualThemes.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {

// ---- A fixed Windows theme: its system colours, theme colours and colour-scheme name ----

const COLORREF kMenuBar = RGB(200, 190, 150);
const COLORREF kWindow = RGB(255, 255, 255);
const COLORREF kFace = RGB(230, 228, 220);
const COLORREF kLight3d = RGB(241, 239, 226);
const COLORREF kShadow = RGB(172, 168, 153);
const COLORREF kDarkShadow = RGB(113, 111, 100);
// Five accents that differ from one another, so a formula that picks the wrong one gives another
// result. FakeThemeColor hands them out by key.
const COLORREF kA1 = RGB(255, 210, 100);
const COLORREF kA2 = RGB(248, 179, 48);
const COLORREF kA3 = RGB(225, 60, 40);
const COLORREF kB1 = RGB(28, 81, 128);
const COLORREF kB2 = RGB(100, 150, 220);
const int kMenuBarIndex = 29;

// FakeThemeName reads it on each call. UseFixedTheme sets it before a refresh and TearDown puts it
// back, so a scheme name does not carry over to the next test.
const wchar_t* g_colorName = L"NormalColor";

// Fixed answers for the colours the schemes are built from keep the expected values independent of
// the machine. Any other index gets the real system colour.
COLORREF WINAPI FakeSysColor(HTHEME, int index)
{
    switch (index) {
    case kMenuBarIndex: return kMenuBar;
    case COLOR_WINDOW: return kWindow;
    case COLOR_BTNFACE: return kFace;
    case COLOR_3DLIGHT: return kLight3d;
    case COLOR_BTNHIGHLIGHT: return kWindow;
    case COLOR_BTNSHADOW: return kShadow;
    case COLOR_3DDKSHADOW: return kDarkShadow;
    default: return ::GetSysColor(index);
    }
}

// Undoes the numbering of FakeOpen: handle 0x103 is class index 3. The offset of 0x100 keeps class
// 0 from becoming a null handle, which would look like a failed open.
int ClassOf(HTHEME theme)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(theme) - 0x100);
}

HTHEME WINAPI FakeOpen(HWND, LPCWSTR name)
{
    // The search runs through the manager's own table, so the handle numbers follow the order of
    // that table. The comparison is case sensitive, and an unknown name gives null.
    for (int i = 0; i < CLxWinXPThemeManager::themeCount; ++i)
        if (wcscmp(CLxWinXPThemeManager::themeClassNames[i], name) == 0)
            return reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x100 + i));
    return nullptr;
}

// The handles are plain numbers, so there is nothing to release.
HRESULT WINAPI FakeClose(HTHEME)
{
    return S_OK;
}

// Reports success and paints nothing. A themed part therefore leaves the surface at its
// background, and a test can tell it from a part the look drew itself.
HRESULT WINAPI FakeDraw(HTHEME, HDC, int, int, const RECT*, const RECT*)
{
    return S_OK;
}

// Class indexes of the handles: 0 WINDOW, 3 BUTTON, 9 EXPLORERBAR.
const std::map<std::tuple<int, int, int, int>, COLORREF>& ThemeColors()
{
    // The keys are class index, part, state and property, in the order in which FakeThemeColor
    // builds them. The entries of class 9 differ from one another, so a swapped lookup shows up in
    // the tasks pane checks.
    static const std::map<std::tuple<int, int, int, int>, COLORREF> colors = {
        {{3, 1, 0, 3823}, kA1},
        {{3, 2, 0, 3823}, kA2},
        {{0, 18, 0, 3821}, kA3},
        {{3, 2, 0, 3822}, kB1},
        {{3, 1, 5, 3823}, kB2},
        {{9, 0, 0, 3810}, RGB(123, 162, 231)},
        {{9, 0, 0, 3811}, RGB(99, 117, 214)},
        {{9, 5, 0, 3802}, RGB(214, 223, 247)},
        {{9, 12, 0, 3802}, RGB(0, 73, 181)},
        {{9, 9, 0, 3821}, RGB(239, 243, 255)},
        {{9, 5, 0, 3801}, RGB(250, 251, 252)},
    };
    return colors;
}

HRESULT WINAPI FakeThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color)
{
    const auto found = ThemeColors().find(std::make_tuple(ClassOf(theme), part, state, property));
    // A key that is missing from the table fails and leaves *color as the caller had it.
    if (found == ThemeColors().end())
        return E_FAIL;
    *color = found->second;
    return S_OK;
}

HRESULT WINAPI FakeThemeName(LPWSTR file, int fileLength, LPWSTR color, int colorLength, LPWSTR, int)
{
    // _TRUNCATE shortens a name that does not fit the caller's buffer, where the plain call would
    // go to the invalid-parameter handler. The file name stays the same in all tests; the scheme
    // name is what varies.
    wcsncpy_s(file, fileLength, L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", _TRUNCATE);
    wcsncpy_s(color, colorLength, g_colorName, _TRUNCATE);
    return S_OK;
}

// Expected colours are computed with the library's own mixer and not written out as numbers, so
// they carry its rounding.
COLORREF Mix(COLORREF a, COLORREF b, double f, int w1, int w2)
{
    return CLxDrawManager::MixColorsHSV(a, b, f, w1, w2);
}

// p is in percent, so Scale(RGB(200, 190, 150), 120) is RGB(240, 228, 180).
COLORREF Scale(COLORREF c, int p)
{
    return CLxDrawManager::ScaleColor(c, p);
}

// The far end of a gradient of 64 bands stops a band short of its colour: compare within a few steps.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected)
{
    // The largest difference of the three channels counts. The byte values are promoted to int
    // before the subtraction, so a negative result is possible and abs is needed.
    const int d = std::max({std::abs(GetRValue(actual) - GetRValue(expected)),
                            std::abs(GetGValue(actual) - GetGValue(expected)),
                            std::abs(GetBValue(actual) - GetBValue(expected))});
    // A channel that crosses the full range of 255 in 64 bands moves about 4 a band, so 8 allows
    // for two bands.
    if (d <= 8)
        return ::testing::AssertionSuccess();
    // Without the casts the byte values would be printed as characters.
    return ::testing::AssertionFailure() << "RGB(" << int(GetRValue(actual)) << "," << int(GetGValue(actual)) << ","
                                         << int(GetBValue(actual)) << ") is not near RGB(" << int(GetRValue(expected))
                                         << "," << int(GetGValue(expected)) << "," << int(GetBValue(expected)) << ")";
}

// A gradient down column x of a surface 64 rows high: near its top colour, exactly its bottom colour.
::testing::AssertionResult TopToBottom(TestSurface& surface, int x, COLORREF top, COLORREF bottom)
{
    ::testing::AssertionResult first = Near(surface.Color(x, 0), top);
    // Row 63 is the last of 64, which is why callers use surfaces of that height. On a higher one
    // this would read a colour from the middle of the gradient.
    const COLORREF last = surface.Color(x, 63);
    if (first && last == bottom)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // Both ends are examined before reporting, so a gradient drawn upside down shows two wrong
    // colours in one message.
    if (!first)
        failure << "top: " << first.message() << " ";
    if (last != bottom)
        failure << "bottom: RGB(" << int(GetRValue(last)) << "," << int(GetGValue(last)) << "," << int(GetBValue(last))
                << ") is not RGB(" << int(GetRValue(bottom)) << "," << int(GetGValue(bottom)) << ","
                << int(GetBValue(bottom)) << ")";
    return failure;
}

// Runs each test against the gradient look in a known state: 32-bit colour, the fixed palette, and
// colours worked out from these two. A test that also needs a known theme calls UseFixedTheme
// first and takes its colours from the look afterwards.
class GradientLook : public LookTest
{
protected:
    void SetUp() override
    {
        LookTest::SetUp();
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
        // Creates the look at this point, before the palette goes in. A manager constructed later
        // could load the system colours over the fixed ones.
        Grad();
        g_globalUiData.bitsPerPixel = 32;
        ApplyPalette();
        // The refresh works from the colour depth and the palette, so it comes after both.
        Grad()->RefreshColors();
    }
    void TearDown() override
    {
        // The two switches are static and the scheme name is global, so they outlast the look. A
        // test that changed them must not decide how the next one recognises its scheme.
        CLxVisualManager2003::RecognizeColorScheme = 1;
        CLxVisualManager2003::UseThemeAlways = 1;
        g_colorName = L"NormalColor";
        // Lets go of the gradient look while the fixture is still set up, so the next test does
        // not start with this one's theme functions and handles.
        CLxVisualManager::SetDefaultManager(nullptr);
        LookTest::TearDown();
    }
    // The cast holds while this class is the default manager, as SetUp arranges. A test that
    // installs another look must not call it until it has switched back.
    CLxVisualManager2003* Grad() { return static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance()); }

    // Replaces the theme library's entry points with the fixed theme above and refreshes.
    void UseFixedTheme(const wchar_t* colorName, BOOL vista)
    {
        CLxVisualManager2003* g = Grad();
        // The open handles belong to the functions in use so far. They are closed through those
        // functions, before the fakes take over and would be asked to close handles they did not
        // make.
        g->CloseThemes();
        g->openThemeData = FakeOpen;
        g->closeThemeData = FakeClose;
        g->drawThemeBackground = FakeDraw;
        g->getThemeSysColor = FakeSysColor;
        g->getThemeColor = FakeThemeColor;
        g->getCurrentThemeName = FakeThemeName;
        g_colorName = colorName;
        g_globalUiData.isVistaOrLater = vista;
        // An earlier refresh has written its own results into the shared bar colours. Putting the
        // palette back gives each scheme the same starting point.
        ApplyPalette();
        // Opens the theme classes again, now through FakeOpen, and works out the scheme from the
        // fake name and colours.
        g->RefreshColors();
    }
};

} // namespace

// ---- Colour scheme ----

TEST_F(GradientLook, IsCreatedByItsClassWithItsOptions)
{
    EXPECT_TRUE(Look()->IsKindOf(RUNTIME_CLASS(CLxVisualManager2003)));
    // The look must also pass for the flat look it is derived from, whose drawing it falls back
    // on.
    EXPECT_TRUE(Look()->IsKindOf(RUNTIME_CLASS(CLxVisualManagerXP)));
    EXPECT_EQ(Grad()->menuShadowDepth, 3);
    EXPECT_EQ(Grad()->shadowHighlightedImage, 0);
    EXPECT_EQ(Grad()->fadeInactiveImage, 0);
    EXPECT_EQ(Grad()->gripperDotShadow, 1);
    EXPECT_EQ(Grad()->gradientTabs, 1);
    EXPECT_FALSE(Grad()->IsPressedContentShifted());
    // The last two answers are the reverse of the base look's, where hot tracking is off and the
    // tabbed bar option is on.
    EXPECT_TRUE(Grad()->IsTabHotTrackingEnabled());
    EXPECT_FALSE(Grad()->GetTabbedBarTabOption());
}

// On Vista the highlight accents of this scheme are constants in the look, while the menu bar
// colour and some others still come from the theme. Most values build on earlier ones, so the
// first failure in the list is the one to look at.
TEST_F(GradientLook, BlueSchemeOnVistaUsesFixedAccentsAndThemeMenuBar)
{
    UseFixedTheme(L"NormalColor", TRUE);
    CLxVisualManager2003* g = Grad();
    // Everything below depends on the scheme, so the test stops here if the name was not
    // recognised.
    ASSERT_EQ(g->colorScheme, 1);
    EXPECT_EQ(g->schemeRecognized, 1);
    const COLORREF m = kMenuBar;
    // An even mix of menu bar and window colour. The highlight and light colours below are scaled
    // from it, so a wrong face makes all three checks fail.
    const COLORREF face = Mix(m, kWindow, 1.0, 1, 1);
    EXPECT_EQ(g_globalUiData.barFaceColor, face);
    EXPECT_EQ(g_globalUiData.barHighlightColor, Scale(face, 130));
    EXPECT_EQ(g_globalUiData.barLightColor, Scale(face, 110));
    EXPECT_EQ(g->GetThemedMenuBarColor(), m);
    EXPECT_EQ(g->toolbarGradientDarkColor, Mix(m, kFace, 0.93, 2, 1));
    EXPECT_EQ(g->barGradientStartColor, Mix(m, kLight3d, 0.99, 2, 1));
    EXPECT_EQ(g->toolbarGradientLightColor, Mix(m, kWindow, 1.03, 1, 1));
    EXPECT_EQ(g->barGradientEndColor, g->toolbarGradientLightColor);
    EXPECT_EQ(g->toolbarVertGradientDarkColor, Scale(g->toolbarGradientDarkColor, 98));
    // These take the place of kA1 to kA3, which the theme table offers but this scheme must not
    // use. The olive test checks the opposite.
    const COLORREF a = RGB(250, 196, 88), a3 = RGB(228, 93, 61);
    EXPECT_EQ(g->themeAccentColor, Mix(a, a, 1.3, 1, 1));
    EXPECT_EQ(g->highlightGradientTopColor, Mix(a, a3, 1.55, 2, 1));
    EXPECT_EQ(g->highlightGradientBottomColor, Mix(a, a, 1.03, 2, 1));
    EXPECT_EQ(g->pressedGradientTopColor, Mix(a, a3, 1.03, 1, 2));
    // Pressed and highlighted gradients end in the same colour and differ at the top alone.
    EXPECT_EQ(g->pressedGradientBottomColor, g->highlightGradientBottomColor);
    EXPECT_EQ(g->checkedGradientBottomColor, Scale(g->pressedGradientTopColor, 120));
    EXPECT_EQ(g->customizeButtonDarkColor, RGB(7, 57, 142));
    EXPECT_EQ(g->customizeButtonLightColor, Mix(RGB(7, 57, 142), m, 1.61, 3, 1));
    // The bar's dark shadow is the same fixed blue as the dark end of the customise button.
    EXPECT_EQ(g_globalUiData.barDarkShadowColor, RGB(7, 57, 142));
    // Not all accents are fixed here. The bar shadow is mixed from kB2, and the floating caption
    // below from kB1, both read from the theme table.
    EXPECT_EQ(g_globalUiData.barShadowColor, Mix(kB2, m, 1.4, 1, 3));
    EXPECT_EQ(g->toolbarBottomLineColor, Scale(g->toolbarGradientDarkColor, 50));
    // Taken from the vertical dark colour, which is itself the toolbar's dark colour at 98
    // percent. The separator two checks on starts from the same value at 81 percent.
    EXPECT_EQ(g->gripperDotColor, Scale(g->toolbarVertGradientDarkColor, 40));
    EXPECT_EQ(g->separatorColor, Scale(g->toolbarVertGradientDarkColor, 81));
    EXPECT_EQ(g->highlightBorderColor, g->gripperDotColor);
    EXPECT_EQ(g->menuBorderColor, Scale(m, 80));
    EXPECT_EQ(g->plannerTodayColor, RGB(249, 203, 95));
    EXPECT_EQ(g->plannerTodayLineColor, RGB(187, 85, 3));
    // Starts from the fixture's palette and not from the theme's window colour, at 96 percent in
    // each channel.
    EXPECT_EQ(g->menuBackgroundColor, CLxDrawManager::ScaleColorChannels(Palette::window, 0.96, 0.96, 0.96));
    EXPECT_EQ(g->floatingCaptionColor, Mix(kB1, m, 0.84, 1, 4));
    EXPECT_EQ(g->sliderTickColor, RGB(7, 57, 142));
    EXPECT_EQ(static_cast<COLORREF>(g->plannerWorkColor), RGB(255, 255, 213));
    // Blue on Vista: the tasks pane takes the bar gradient, not the explorer-bar theme.
    EXPECT_EQ(g->tasksPaneBkgndBottomColor, g->barGradientStartColor);
    EXPECT_EQ(g->tasksPaneBkgndTopColor, g->barGradientEndColor);
    EXPECT_EQ(g->tasksPaneSpecialCaptionLeftColor, g->toolbarGradientDarkColor);
    // The group border is the exception: it does come from the explorer-bar class, the entry with
    // property 3801 in the table.
    EXPECT_EQ(g->tasksPaneGroupBorderColor, RGB(250, 251, 252));
}

// Unlike the blue scheme on Vista, this one asks the theme for its accents, so kA1 to kB2 appear
// in the formulas.
TEST_F(GradientLook, OliveSchemeReadsButtonThemeAccents)
{
    UseFixedTheme(L"HomeStead", FALSE);
    CLxVisualManager2003* g = Grad();
    ASSERT_EQ(g->colorScheme, 2);
    const COLORREF m = kMenuBar;
    EXPECT_EQ(g->toolbarGradientDarkColor, RGB(240, 228, 180)); // 120 % of the menu bar
    EXPECT_EQ(g->barGradientStartColor, Mix(m, kFace, 0.87, 1, 3));
    EXPECT_EQ(g->toolbarGradientLightColor, Mix(m, kWindow, 1.0, 2, 1));
    EXPECT_EQ(g->barGradientEndColor, Mix(m, kWindow, 1.03, 1, 1));
    // Half of the dark colour above: 240, 228 and 180 become 120, 114 and 90.
    EXPECT_EQ(g->toolbarBottomLineColor, RGB(120, 114, 90));
    EXPECT_EQ(g->themeAccentColor, Mix(kA1, kA2, 1.3, 1, 1));
    EXPECT_EQ(g->highlightGradientTopColor, Mix(kA1, kA3, 1.55, 2, 1));
    EXPECT_EQ(g->customizeButtonDarkColor, Mix(kB1, m, 0.63, 1, 3));
    EXPECT_EQ(g->customizeButtonLightColor, Mix(kB2, m, 1.2, 1, 3));
    // The dark end of captions is shared with the customise button.
    EXPECT_EQ(g->captionGradientDarkColor, g->customizeButtonDarkColor);
    // The face is mixed from the two toolbar gradient colours checked above, two parts of the dark
    // one to one part of the light one.
    const COLORREF face = Mix(Scale(m, 120), Mix(m, kWindow, 1.0, 2, 1), 1.0, 2, 1);
    EXPECT_EQ(g_globalUiData.barFaceColor, face);
    // Not blue on Vista: the explorer-bar theme's colours, then the look's own for the rest.
    EXPECT_EQ(g->tasksPaneBkgndTopColor, RGB(123, 162, 231));
    EXPECT_EQ(g->tasksPaneBkgndBottomColor, RGB(99, 117, 214));
    // This and the other three fixed values are entries of class 9 in ThemeColors, each found
    // under a part number of its own.
    EXPECT_EQ(g->tasksPaneSpecialCaptionLeftColor, RGB(0, 73, 181));
    EXPECT_EQ(g->tasksPaneGroupAreaColor, RGB(239, 243, 255));
}

// The bar shadow is what sets this scheme apart. Blue mixes it from an accent, while here it
// remains 70 percent of the face, as the refresh derived it.
TEST_F(GradientLook, SilverKeepsRefreshedBarShadow)
{
    UseFixedTheme(L"Metallic", FALSE);
    CLxVisualManager2003* g = Grad();
    ASSERT_EQ(g->colorScheme, 3);
    const COLORREF m = kMenuBar;
    // The light part is mixed with factor 1.03, whereas the toolbar's light colour below uses
    // 0.98. The face can therefore not be taken from the two toolbar colours as in the olive
    // scheme.
    const COLORREF face = Scale(Mix(Mix(m, kFace, 0.75, 2, 1), Mix(m, kWindow, 1.03, 1, 1), 1.0, 1, 1), 95);
    EXPECT_EQ(g_globalUiData.barFaceColor, face);
    EXPECT_EQ(g_globalUiData.barShadowColor, Scale(face, 70));
    EXPECT_EQ(g->toolbarGradientDarkColor, Mix(m, kFace, 0.75, 2, 1));
    // The menu bar at 120 percent, which the olive scheme uses for the dark end of its toolbars.
    EXPECT_EQ(g->barGradientStartColor, RGB(240, 228, 180));
    EXPECT_EQ(g->toolbarGradientLightColor, Mix(m, kWindow, 0.98, 1, 1));
    EXPECT_EQ(g->toolbarBottomLineColor, Scale(g->toolbarGradientDarkColor, 80));
    EXPECT_EQ(g->customizeButtonLightColor, Mix(g->customizeButtonDarkColor, m, 1.0, 3, 1));
}

TEST_F(GradientLook, UnrecognisedSchemeUsesFlatHighlightsAndButtonColours)
{
    // Has to be cleared before UseFixedTheme, whose refresh reads it. The theme still reports a
    // known name, so it is this switch alone that prevents recognition.
    CLxVisualManager2003::RecognizeColorScheme = 0;
    UseFixedTheme(L"NormalColor", FALSE);
    CLxVisualManager2003* g = Grad();
    EXPECT_EQ(g->colorScheme, 0);
    EXPECT_EQ(g->schemeRecognized, 0);
    EXPECT_EQ(g_globalUiData.barFaceColor, kFace);
    EXPECT_EQ(g_globalUiData.barShadowColor, kShadow);
    EXPECT_EQ(g_globalUiData.barDarkShadowColor, kDarkShadow);
    // The menu bar colour of the theme is no longer used. The button face takes its place here and
    // in the mixes below.
    EXPECT_EQ(g->GetThemedMenuBarColor(), kFace);
    EXPECT_EQ(g->toolbarGradientLightColor, Mix(kFace, kWindow, 1.0, 1, 4));
    EXPECT_EQ(g->toolbarGradientDarkColor, Mix(kFace, kFace, 0.93, 2, 1));
    // -1 says that there is no accent colour. Code that fills with the accent must therefore have
    // another colour ready, as the hot menu item does.
    EXPECT_EQ(g->themeAccentColor, (COLORREF)-1);
    EXPECT_EQ(g->GetReportCtrlRowBackColor(), (COLORREF)-1);
    // Without accents the gradients are put together from the plain highlight and pressed fill
    // colours.
    EXPECT_EQ(g->highlightGradientTopColor, g->highlightFillColor);
    EXPECT_EQ(g->highlightGradientBottomColor, g->pressedFillColor);
    EXPECT_EQ(g->pressedGradientTopColor, Scale(g->highlightFillColor, 120));
    EXPECT_EQ(g->customizeButtonDarkColor, kShadow);
    EXPECT_EQ(g->gripperDotColor, kShadow);
    EXPECT_EQ(g->separatorColor, kShadow);
    EXPECT_EQ(g->toolbarBottomLineColor, Scale(g->toolbarGradientDarkColor, 75));
    EXPECT_EQ(g->captionGradientDarkColor, kDarkShadow);
    EXPECT_EQ(g->plannerTodayColor, g->highlightFillColor);
    EXPECT_EQ(g->plannerTodayLineColor, g->highlightBorderColor);
    // The tasks pane follows the toolbar and customise colours here, although the explorer-bar
    // entries are in the theme table.
    EXPECT_EQ(g->tasksPaneCaptionLeftColor, g->toolbarGradientLightColor);
    EXPECT_EQ(g->tasksPaneSpecialCaptionRightColor, g->customizeButtonLightColor);
}

TEST_F(GradientLook, LowColourKeepsGradientsAndUsesSystemColours)
{
    UseFixedTheme(L"NormalColor", TRUE);
    CLxVisualManager2003* g = Grad();
    // Kept from the refresh in 32-bit colour. The refresh at 8 bits must leave these two as they
    // are and replace the light ends alone, so a gradient member may hold a colour from an earlier
    // depth.
    const COLORREF dark = g->toolbarGradientDarkColor;
    const COLORREF start = g->barGradientStartColor;
    g_globalUiData.bitsPerPixel = 8;
    g->RefreshColors();
    EXPECT_EQ(g->toolbarGradientDarkColor, dark);
    EXPECT_EQ(g->barGradientStartColor, start);
    EXPECT_EQ(g->toolbarGradientLightColor, g_globalUiData.barLightColor);
    EXPECT_EQ(g->barGradientEndColor, g_globalUiData.barLightColor);
    // The tasks pane and the image shadow go over to plain system colours, which an 8-bit display
    // can show.
    EXPECT_EQ(g->tasksPaneBkgndTopColor, g_globalUiData.windowColor);
    EXPECT_EQ(g->tasksPaneGroupBorderColor, g_globalUiData.btnShadowColor);
    EXPECT_EQ(g->imageShadowColor, g_globalUiData.btnHighlightColor);
}

TEST_F(GradientLook, PensAndBrushesHoldTheirColours)
{
    // Refreshes a look that already had its pens and brushes. An object left over from the first
    // refresh would still hold its old colour and fail below.
    UseFixedTheme(L"NormalColor", TRUE);
    CLxVisualManager2003* g = Grad();
    struct Case
    {
        HGDIOBJ object;
        COLORREF color;
    };
    // Each handle is paired with the colour the look reports for it. GDI is then asked what the
    // object really holds, since a colour member and its pen or brush can drift apart.
    const Case cases[] = {{g->penToolbarBottomLine.GetSafeHandle(), g->toolbarBottomLineColor},
                          {g->penBarHighlight.GetSafeHandle(), g_globalUiData.barHighlightColor},
                          {g->brSolidFace.GetSafeHandle(), g_globalUiData.barFaceColor},
                          {g->brToolbarGradientLight.GetSafeHandle(), g->toolbarGradientLightColor},
                          {g->penExpandBoxLight.GetSafeHandle(), Scale(g->toolbarBottomLineColor, 210)},
                          {g->penExpandBoxDark.GetSafeHandle(), Scale(g->toolbarBottomLineColor, 75)},
                          {g->penPlannerTodayLine.GetSafeHandle(), RGB(187, 85, 3)},
                          {g->brTabArea.GetSafeHandle(), g->toolbarGradientLightColor},
                          {g_globalUiData.brBarFace.GetSafeHandle(), g_globalUiData.barFaceColor}};
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.object);
        // The list mixes pens and brushes, which fill different structures, so the type decides
        // which one to read.
        if (::GetObjectType(c.object) == OBJ_PEN) {
            LOGPEN lp = {};
            ASSERT_NE(0, ::GetObject(c.object, sizeof(lp), &lp));
            EXPECT_EQ(lp.lopnColor, c.color);
        } else {
            LOGBRUSH lb = {};
            ASSERT_NE(0, ::GetObject(c.object, sizeof(lb), &lb));
            EXPECT_EQ(lb.lbColor, c.color);
        }
    }
}

TEST_F(GradientLook, PlannerBaseColourIsTheControlsBackgroundNotItsAppointmentColour)
{
    // The view pointer is the address of a plain record owned by the test, so its facts can be
    // changed between two calls.
    struct ViewReader : CLxPlannerLookServices {
        BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
        {
            look = *reinterpret_cast<LxPlannerViewLook*>(view);
            return TRUE;
        }
    } reader;
    CLxPlannerLookServices* saved = LxSetPlannerLookServices(&reader);
    CLxVisualManager2003* g = Grad();
    LxPlannerViewLook view;
    // Set for both calls. If either answer came out in this green, the look would have read the
    // wrong member.
    view.appointmentColor = RGB(10, 200, 30);
    auto* asView = reinterpret_cast<CLxPlannerView*>(&view);
    // The background is still at its default here, which the look takes as none, so the planner's
    // own working colour is the answer.
    const COLORREF withoutBackground = g->GetPlannerBaseColor(asView);
    view.backgroundColor = RGB(40, 50, 60);
    const COLORREF withBackground = g->GetPlannerBaseColor(asView);
    // The services go back before the checks, as the reader and the view are local to this test.
    LxSetPlannerLookServices(saved);
    EXPECT_EQ(withoutBackground, static_cast<COLORREF>(g->plannerWorkColor));
    EXPECT_EQ(withBackground, RGB(40, 50, 60));
}

TEST_F(GradientLook, PlannerColourChainDarkensWorkingColour)
{
    CLxVisualManager2003* g = Grad();
    // White is a special case: it becomes the button face and not a darker white.
    EXPECT_EQ(g->DarkenPlannerColor(RGB(255, 255, 255)), Palette::btnFace);
    const COLORREF base = g->GetPlannerBaseColor(nullptr);
    EXPECT_EQ(base, RGB(255, 255, 213));
    EXPECT_EQ(g->GetPlannerWorkHourColor(nullptr), base);
    double h = 0, s = 0, l = 0;
    // The working colour is fully saturated by the usual formula: (255 - 213) / (510 - 255 - 213)
    // = 42 / 42 = 1. Such a colour is darkened through its hue and a little lightness, others
    // through lightness alone. The expected value keeps both ways, so it follows what RGBtoHSL
    // really returns. Mind the order of the arguments, which is h, s, l in this call and h, l, s
    // in HLStoRGB.
    CLxDrawManager::RGBtoHSL(base, &h, &s, &l);
    const COLORREF expected =
        s == 1.0 ? CLxDrawManager::HLStoRGB(h * 0.84, l * 0.95, s) : CLxDrawManager::HLStoRGB(h, l * 0.84, s);
    EXPECT_EQ(g->GetPlannerNonWorkHourColor(nullptr), expected);
    // Lines over working time take the non-working colour; hour lines are scaled to 85 percent, step lines to 95.
    EXPECT_EQ(g->GetPlannerHourColor(nullptr, FALSE, FALSE), Scale(base, 95));
    // The two flags work independently: the first picks the colour to start from, the second the
    // percentage.
    EXPECT_EQ(g->GetPlannerHourColor(nullptr, FALSE, TRUE), Scale(base, 85));
    EXPECT_EQ(g->GetPlannerHourColor(nullptr, TRUE, FALSE), Scale(expected, 95));
    EXPECT_EQ(g->GetPlannerHourColor(nullptr, TRUE, TRUE), Scale(expected, 85));
}

// ---- Bars ----

TEST_F(GradientLook, BarsShareOneGradientAcrossTheScreen)
{
    CLxVisualManager2003* g = Grad();
    // The gradient is laid out over the width of the work area and not over the bar. A bar shows
    // the part that its own pixels cover, so two bars of different width agree wherever both
    // exist.
    g_globalUiData.workArea = {0, 0, 630, 400};
    TestSurface narrow(200, 10, kBack), wide(400, 10, kBack);
    TestBar bar;
    bar.look.alignment = 0x2000;
    g->FillBarBackground(&narrow.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 200, 10), CRect());
    g->FillBarBackground(&wide.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 400, 10), CRect());
    EXPECT_EQ(narrow.Color(0, 5), g->barGradientStartColor);
    // The points lie within the narrow bar, whose last column is 199.
    for (int x : {0, 50, 120, 199})
        EXPECT_EQ(narrow.Color(x, 5), wide.Color(x, 5)) << x;
    // Guards against a flat fill, which would pass the loop above.
    EXPECT_NE(wide.Color(0, 5), wide.Color(399, 5));
}

TEST_F(GradientLook, ColourCalculatorAndCalendarBarsKeepTheFlatFill)
{
    CLxVisualManager2003* g = Grad();
    struct Case {
        LxBarClass barClass;
        COLORREF fill;
    };
    // The bars have the alignment that gives a gradient in the test before, so the class of the
    // bar is what turns it off. The colour bar and the calendar take the menu background, the
    // calculator the bar face.
    const Case cases[] = {{LxBarClassColorBar, g->menuBackgroundColor},
                          {LxBarClassCalendarBar, g->menuBackgroundColor},
                          {LxBarClassCalculator, g_globalUiData.barFaceColor}};
    for (const Case& c : cases) {
        TestSurface surface(40, 20, kBack);
        TestBar bar;
        bar.look.barClass = c.barClass;
        bar.look.alignment = 0x2000;
        g->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 40, 20), CRect());
        EXPECT_EQ(surface.Color(0, 10), c.fill) << c.barClass;
        // Both ends are probed, as a gradient could match the fill at one of them by chance.
        EXPECT_EQ(surface.Color(39, 10), c.fill) << c.barClass;
    }
}

// A tool box differs from other bars twice: its gradient starts from the end colour, and it is
// spread over the bar's own width, so the other colour is already reached at x = 39.
TEST_F(GradientLook, ToolBoxGradientRunsFromTheEndColour)
{
    CLxVisualManager2003* g = Grad();
    TestSurface surface(40, 20, kBack);
    TestBar bar;
    bar.look.toolBox = TRUE;
    g->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 40, 20), CRect());
    // If the two colours lay within the tolerance of Near, the checks below would pass for either
    // direction.
    ASSERT_FALSE(Near(g->barGradientEndColor, g->barGradientStartColor));
    EXPECT_TRUE(Near(surface.Color(0, 10), g->barGradientEndColor));
    EXPECT_TRUE(Near(surface.Color(39, 10), g->barGradientStartColor));
}

// Without a colour of its own, marked by -1, the bar runs between the look's caption colours. With
// one it runs from 150 percent of that colour down to the colour itself, here from RGB(90, 135,
// 180) to RGB(60, 90, 120).
TEST_F(GradientLook, CaptionBarGradientRunsTopToBottom)
{
    CLxVisualManager2003* g = Grad();
    struct Case
    {
        COLORREF own;
        COLORREF top, bottom;
    };
    const COLORREF own = RGB(60, 90, 120);
    const Case cases[] = {{(COLORREF)-1, g->captionGradientLightColor, g->captionGradientDarkColor},
                          {own, Scale(own, 150), own}};
    for (const Case& c : cases) {
        TestSurface surface(40, 64, kBack);
        TestBar bar;
        bar.look.kind = LxBarCaption;
        bar.look.backColor = c.own;
        g->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 40, 64), CRect());
        EXPECT_TRUE(TopToBottom(surface, 20, c.top, c.bottom));
    }
}

TEST_F(GradientLook, GripperDotsHaveLightShadowDownRight)
{
    CLxVisualManager2003* g = Grad();
    TestSurface surface(20, 24, kBack);
    g->DrawBarGripper(&surface.Dc(), CRect(0, 0, 10, 24), TRUE, nullptr);
    // Strip x 6..9; 5 dots of 24 - 4 = 20 pixels, the first at (24 - 20) / 2 = 2.
    EXPECT_EQ(surface.Color(6, 2), g->gripperDotColor);
    // A dot is a square of 2 by 2 pixels, here from (6, 2) to (7, 3). Its light copy lies one
    // pixel further right and down, so (8, 4) is the corner that stays visible.
    EXPECT_EQ(surface.Color(7, 3), g->gripperDotColor);
    EXPECT_EQ(surface.Color(8, 4), Palette::btnHighlight);
    // The next dot begins 4 rows below the first.
    EXPECT_EQ(surface.Color(6, 6), g->gripperDotColor);
    EXPECT_EQ(surface.Color(6, 1), kBack);
    EXPECT_EQ(surface.Color(5, 2), kBack);
    // Four dark pixels for each of five dots. The count also proves the order of drawing: light
    // squares put on top would hide one dark pixel of each dot and leave 15.
    EXPECT_EQ(surface.CountColor(CRect(0, 0, 20, 24), g->gripperDotColor), 5 * 4);
}

// The separator is a dark line with a light one beside it, drawn across the bar's direction. The
// same pixels are expected for both classes and both kinds, so a rebar must make no difference.
TEST_F(GradientLook, ToolbarSeparatorIsDarkAndLightLineAcrossTheBar)
{
    CLxVisualManager2003* g = Grad();
    // Tool bars and menu bars, in a rebar or not.
    for (LxBarClass barClass : {LxBarClassToolBar, LxBarClassMenuBar}) {
        for (LxBarKind kind : {LxBarPlain, LxBarInReBar}) {
            TestBar bar;
            bar.look.barClass = barClass;
            bar.look.kind = kind;
            {
                // A horizontal bar: a vertical line at x = 0 + 10 / 2 - 1 = 4, shortened by a fifth (6) at both
                // ends.
                TestSurface surface(10, 30, kBack);
                g->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 10, 30), TRUE);
                EXPECT_EQ(surface.Color(4, 10), g->separatorColor) << barClass << " " << kind;
                EXPECT_EQ(surface.Color(5, 10), g_globalUiData.barHighlightColor) << barClass << " " << kind;
                // A fifth of 30 is 6, so the line covers rows 6 to 23. Rows 5 and 24 are the
                // nearest ones left free.
                EXPECT_EQ(surface.Color(4, 5), kBack) << barClass << " " << kind;
                EXPECT_EQ(surface.Color(4, 24), kBack) << barClass << " " << kind;
            }
            {
                // A vertical bar: a horizontal line at y = 4, shortened by 6 at both ends.
                TestSurface surface(30, 10, kBack);
                g->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 30, 10), FALSE);
                EXPECT_EQ(surface.Color(10, 4), g->separatorColor) << barClass << " " << kind;
                EXPECT_EQ(surface.Color(10, 5), g_globalUiData.barHighlightColor) << barClass << " " << kind;
                EXPECT_EQ(surface.Color(5, 4), kBack) << barClass << " " << kind;
                EXPECT_EQ(surface.Color(24, 4), kBack) << barClass << " " << kind;
            }
        }
    }
}

TEST_F(GradientLook, SeparatorOfABarThatIsNoToolBarIsTheFlatLine)
{
    // The flat look's separator: one line at the middle, x = 5, over the whole height.
    CLxVisualManager2003* g = Grad();
    // Three classes that are neither tool bars nor menu bars, among them the general one, so the
    // short double line is not the fallback.
    for (LxBarClass barClass : {LxBarClassOther, LxBarClassRibbonBar, LxBarClassDockingControlBar}) {
        TestBar bar;
        bar.look.barClass = barClass;
        TestSurface surface(10, 30, kBack);
        g->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 10, 30), TRUE);
        // Rows 2 and 27 lie in the ends that a tool bar's separator leaves free, so they tell the
        // full height from the shortened line.
        EXPECT_EQ(surface.Color(5, 2), g->separatorColor) << barClass;
        EXPECT_EQ(surface.Color(5, 27), g->separatorColor) << barClass;
        // Free columns on both sides show a line one pixel wide without the light one beside it.
        EXPECT_EQ(surface.Color(4, 10), kBack) << barClass;
        EXPECT_EQ(surface.Color(6, 10), kBack) << barClass;
    }
}

TEST_F(GradientLook, HighlightedButtonFillFollowsKnownScheme)
{
    UseFixedTheme(L"NormalColor", TRUE);
    CLxVisualManager2003* g = Grad();
    struct Case
    {
        CBrush* brush;
        COLORREF top, bottom;
    };
    // The brush tells FillHighlightedArea which state is meant. With a known scheme each of the
    // look's three fill brushes stands for a pair of gradient colours, and its own colour is not
    // what gets drawn.
    const Case cases[] = {{&g->brHighlightFill, g->highlightGradientTopColor, g->highlightGradientBottomColor},
                          {&g->brPressedFill, g->pressedGradientTopColor, g->pressedGradientBottomColor},
                          {&g->brCheckedFill, g->checkedGradientTopColor, g->checkedGradientBottomColor}};
    for (const Case& c : cases) {
        TestSurface surface(30, 64, kBack);
        TestToolbarButton button;
        g->FillHighlightedArea(&surface.Dc(), CRect(0, 0, 30, 64), c.brush, As<CLxToolbarButton>(button));
        EXPECT_TRUE(TopToBottom(surface, 10, c.top, c.bottom));
    }
    // A hot popup-menu item is flat in the accent colour.
    TestSurface surface(30, 64, kBack);
    TestToolbarButton item;
    // The same brush gives a flat fill once the button belongs to a popup menu.
    item.look.inPopupMenuBar = TRUE;
    g->FillHighlightedArea(&surface.Dc(), CRect(0, 0, 30, 64), &g->brHighlightFill, As<CLxToolbarButton>(item));
    EXPECT_EQ(surface.Color(10, 0), g->themeAccentColor);
    EXPECT_EQ(surface.Color(10, 63), g->themeAccentColor);
}

// Without a known scheme the accent colour is -1 and can't be used for filling. The popup item
// must then fall back on the flat highlight colour.
TEST_F(GradientLook, WithoutKnownSchemeHotItemIsFlatHighlight)
{
    // The switch has no effect by itself. It is the refresh on the next line that forgets the
    // scheme.
    CLxVisualManager2003::RecognizeColorScheme = 0;
    Grad()->RefreshColors();
    TestSurface surface(30, 20, kBack);
    TestToolbarButton item;
    item.look.inPopupMenuBar = TRUE;
    Grad()->FillHighlightedArea(&surface.Dc(), CRect(0, 0, 30, 20), &Grad()->brHighlightFill,
                                As<CLxToolbarButton>(item));
    EXPECT_EQ(surface.Color(10, 0), Grad()->highlightFillColor);
    EXPECT_EQ(surface.Color(10, 19), Grad()->highlightFillColor);
}

TEST_F(GradientLook, CustomizeButtonIsNotchedGradient)
{
    CLxVisualManager2003* g = Grad();
    struct Case
    {
        int state;
        COLORREF top, bottom;
    };
    // State 0 is the idle button in its own two colours. State 2 takes the gradient of highlighted
    // buttons.
    const Case cases[] = {{0, g->customizeButtonLightColor, g->customizeButtonDarkColor},
                          {2, g->highlightGradientTopColor, g->highlightGradientBottomColor}};
    for (const Case& c : cases) {
        // The surface is 6 pixels wider than the button, so that a fill running past its right
        // edge can be noticed.
        TestSurface surface(20, 64, kBack);
        g->DrawCustomizeButton(&surface.Dc(), CRect(0, 0, 14, 64), TRUE, c.state, FALSE, FALSE);
        // Column 8 lies well inside the shape, clear of the notch and of the outer edge.
        EXPECT_TRUE(TopToBottom(surface, 8, c.top, c.bottom)) << c.state;
        EXPECT_EQ(surface.Color(1, 32), kBack) << c.state; // the notch on the inner edge
        EXPECT_EQ(surface.Color(15, 32), kBack) << c.state;
    }
}

namespace {

// Answers for a frame with large icons, where one bar can be named as the menu bar by its address.
// The two tests that use it install it for a few calls and then put the former services back.
class LargeIconToolbars : public TestToolbarLook {
public:
    BOOL LargeIcons() override { return TRUE; }
    // The one tool bar that is a menu bar.
    BOOL ToolBarIsMenuBar(CLxToolBar* bar) override { return bar == menuBar; }
    CLxToolBar* menuBar = nullptr;
};

// The lowest row of the column range that holds a black pixel (the customise glyph), or -1.
int LowestBlackRow(TestSurface& surface, int width, int height)
{
    // Searching upwards from the bottom gives the lowest row of the arrow at the first hit. This
    // relies on the button's gradient and edges having no pure black of their own.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            if (surface.Color(x, y) == RGB(0, 0, 0))
                return y;
    return -1;
}

} // namespace

TEST_F(GradientLook, CustomizeArrowAreaDoublesWithLargeIcons)
{
    CLxVisualManager2003* g = Grad();
    TestSurface small(20, 64, kBack);
    // Drawn with the services of the fixture, that is with normal icons, before the other answers
    // are installed.
    g->DrawCustomizeButton(&small.Dc(), CRect(0, 0, 14, 64), TRUE, 0, TRUE, FALSE);
    LargeIconToolbars large;
    CLxToolbarLookServices* previous = LxSetToolbarLookServices(&large);
    TestSurface big(20, 64, kBack);
    g->DrawCustomizeButton(&big.Dc(), CRect(0, 0, 14, 64), TRUE, 0, TRUE, FALSE);
    LxSetToolbarLookServices(previous);
    // The arrow is centred in an area as high as the glyph (doubled) plus the margins, at the bottom.
    const int smallRow = LowestBlackRow(small, 14, 64);
    const int bigRow = LowestBlackRow(big, 14, 64);
    // A result of -1 would mean that no arrow was found, and the difference of the rows would say
    // nothing.
    ASSERT_GE(smallRow, 0);
    // Half a glyph higher; an odd remainder of the centring may fall either way.
    const int glyph = MenuGlyphImages::GetImageSize().cy;
    EXPECT_GE(smallRow - bigRow, glyph / 2);
    EXPECT_LE(smallRow - bigRow, (glyph + 1) / 2);
}

TEST_F(GradientLook, ToolBarsButNotMenuBarsAreRounded)
{
    // The two variables lend their addresses, so that there are two different bars. Their values
    // play no part.
    int toolBar = 0, menuBar = 0;
    LargeIconToolbars toolbars;
    toolbars.menuBar = reinterpret_cast<CLxToolBar*>(&menuBar);
    CLxToolbarLookServices* previous = LxSetToolbarLookServices(&toolbars);
    EXPECT_TRUE(Grad()->IsToolbarRounded(reinterpret_cast<CLxToolBar*>(&toolBar)));
    // The answer depends on what the services say about this one bar, since both pointers are
    // alike in every other way.
    EXPECT_FALSE(Grad()->IsToolbarRounded(reinterpret_cast<CLxToolBar*>(&menuBar)));
    LxSetToolbarLookServices(previous);
}

namespace {

// Auto-hide buttons along a left or right edge.
class VerticalAutoHide : public TestDockingLook {
public:
    // Takes the place of the default answer. The button pointer is ignored, so the tests may pass
    // null.
    BOOL AutoHideButtonHorizontal(CLxAutoHideButton*) override { return FALSE; }
};

} // namespace

TEST_F(GradientLook, AutoHideButtonGradientFollowsItsOrientation)
{
    CLxVisualManager2003* g = Grad();
    // Two colours within the tolerance of Near would let a gradient in the wrong direction pass.
    ASSERT_FALSE(Near(g->barGradientEndColor, g->barGradientStartColor));
    TestSurface horizontal(40, 64, kBack);
    // The fixture's own docking services are still in place and count a button as horizontal,
    // which gives a gradient from top to bottom.
    g->FillAutoHideButton(&horizontal.Dc(), CRect(0, 0, 40, 64), nullptr);
    EXPECT_TRUE(TopToBottom(horizontal, 20, g->barGradientStartColor, g->barGradientEndColor));
    VerticalAutoHide docking;
    CLxDockingLookServices* previous = LxSetDockingLookServices(&docking);
    TestSurface vertical(40, 40, kBack);
    g->FillAutoHideButton(&vertical.Dc(), CRect(0, 0, 40, 40), nullptr);
    LxSetDockingLookServices(previous);
    // Along a side edge the gradient runs across the button, and it starts with the end colour
    // where the horizontal button starts with the other.
    EXPECT_TRUE(Near(vertical.Color(0, 20), g->barGradientEndColor));
    EXPECT_TRUE(Near(vertical.Color(39, 20), g->barGradientStartColor));
    // Equal colours at the top and the bottom of one column show that nothing of the vertical
    // gradient is left.
    EXPECT_EQ(vertical.Color(20, 0), vertical.Color(20, 39));
}

namespace {

// Every window is a month calendar in its dialog look.
class DialogLookCalendars : public CLxCalendarLookServices {
public:
    // The window is not examined, so a bare CWnd without a handle can serve as the calendar.
    BOOL CalendarDialogLook(CWnd*) override { return TRUE; }
};

} // namespace

TEST_F(GradientLook, CalendarInDialogLookTakesTheBarColours)
{
    CLxVisualManager2003* g = Grad();
    DialogLookCalendars calendars;
    CLxCalendarLookServices* previous = LxSetCalendarLookServices(&calendars);
    CWnd calendar;
    // A new record starts with its colours at -1, and the look fills in those it has an opinion
    // on. otherMonthFace is still -1 after the call below.
    DIRU_CALENDAR_THEME_COLORS colors;
    g->GetCalendarColors(&calendar, colors);
    LxSetCalendarLookServices(previous);
    EXPECT_EQ(colors.selectedFace, g_globalUiData.barFaceColor);
    EXPECT_EQ(colors.selectedText, g_globalUiData.barTextColor);
    EXPECT_EQ(colors.otherMonthText, g->separatorColor);
    EXPECT_EQ(colors.otherMonthFace, (COLORREF)-1);
    // The services are back, so the same window now counts as an ordinary calendar. A second
    // record is needed, because the first still holds the answers of the dialog look.
    DIRU_CALENDAR_THEME_COLORS plain;
    g->GetCalendarColors(&calendar, plain);
    EXPECT_EQ(plain.selectedFace, (COLORREF)-1);
}

namespace {

// Holds the state of the last themed drawing. Tests set it to 0 beforehand, so a remaining 0 means
// that the theme was not used.
int g_themedButtonState = 0;

// Takes the place of the theme library's drawing function. It notes the state it was asked for and
// paints nothing.
HRESULT WINAPI RecordingDraw(HTHEME, HDC, int, int state, const RECT*, const RECT*)
{
    g_themedButtonState = state;
    return S_OK;
}

// An edit in the visual-manager style or not, never on glass.
class StyledEdits : public TestControlLook {
public:
    BOOL EditVisualManagerMode(CLxEdit*) override { return styled; }
    BOOL styled = FALSE;
};

} // namespace

// An edit in the visual-manager style is painted by the look itself, any other by the theme. The
// recorded state tells the two ways apart without examining themed pixels.
TEST_F(GradientLook, EditBrowseButtonIsThemedOnlyOutsideTheVisualManagerStyle)
{
    CLxVisualManager2003* g = Grad();
    const HTHEME savedTheme = g->themeButton;
    const auto savedDraw = g->drawThemeBackground;
    // A made-up handle that is not null lets the look take the themed way on machines without a
    // theme too. RecordingDraw ignores its value.
    g->themeButton = reinterpret_cast<HTHEME>(0x103);
    g->drawThemeBackground = RecordingDraw;
    StyledEdits edits;
    CLxControlLookServices* previous = LxSetControlLookServices(&edits);
    int edit = 0;
    COLORREF text = 0;
    struct Case {
        BOOL styled;
        int state, themed;
    };
    // The look's states 0, 1 and 2 become the theme's 1, 3 and 2, so the two numberings are not in
    // the same order. A styled edit leaves the record at 0.
    const Case cases[] = {{FALSE, 1, 3}, {FALSE, 2, 2}, {FALSE, 0, 1}, {TRUE, 1, 0}, {TRUE, 0, 0}};
    for (const Case& c : cases) {
        edits.styled = c.styled;
        g_themedButtonState = 0;
        TestSurface surface(20, 64, kBack);
        g->DrawEditBrowseButton(&surface.Dc(), CRect(0, 0, 20, 64), reinterpret_cast<CLxEdit*>(&edit), c.state, text);
        EXPECT_EQ(g_themedButtonState, c.themed) << c.styled << " " << c.state;
        // The gradient is checked for the idle state alone, since a pressed button has other
        // colours.
        if (c.styled && c.state == 0) {
            EXPECT_TRUE(TopToBottom(surface, 10, g->toolbarGradientLightColor, g->toolbarGradientDarkColor));
        }
    }
    LxSetControlLookServices(previous);
    // The invented handle must not stay in the look, which would hand it to the real theme library
    // when it closes its themes.
    g->themeButton = savedTheme;
    g->drawThemeBackground = savedDraw;
}

TEST_F(GradientLook, CaptionedThemeTakesTheHighlightFrameAndGradient)
{
    CLxVisualManager2003* g = Grad();
    CaptionedVisualThemeRecord theme;
    g->GetCaptionedVisualTheme(theme);
    EXPECT_EQ(theme.brush2.GetColor1().ToColorRef(), g_globalUiData.barShadowColor);
    EXPECT_EQ(theme.color1.ToColorRef(), g_globalUiData.barShadowColor);
    EXPECT_EQ(theme.color2.ToColorRef(), g->highlightBorderColor);
    EXPECT_EQ(theme.color3.ToColorRef(), g->highlightBorderColor);
    // Brush 4 begins with the bottom colour of the highlight gradient and ends with the top one,
    // the reverse of the order used for buttons.
    EXPECT_EQ(theme.brush4.GetColor1().ToColorRef(), g->highlightGradientBottomColor);
    EXPECT_EQ(theme.brush4.GetColor2().ToColorRef(), g->highlightGradientTopColor);
}

TEST_F(GradientLook, MenuTextAreaHasGradientImageColumn)
{
    CLxVisualManager2003* g = Grad();
    TestSurface surface(120, 20, kBack);
    // The return value is the colour for the text on this background, so it is checked together
    // with the fill.
    EXPECT_EQ(g->FillButtonTextArea(&surface.Dc(), CRect(0, 0, 120, 20), FALSE), Palette::barText);
    EXPECT_TRUE(Near(surface.Color(0, 10), g->toolbarGradientLightColor));
    // x = 110 is far to the right of the image column, where the flat menu background begins.
    EXPECT_EQ(surface.Color(110, 10), g->menuBackgroundColor);
}

// The image column of the text area and of the rarely-used items is as wide as the toolbars' menu images (16
// pixels here, with the 3-pixel margin), not the look's 9-pixel menu glyphs.
TEST_F(GradientLook, MenuImageColumnIsAsWideAsTheToolbarsMenuImages)
{
    CLxVisualManager2003* g = Grad();
    // The columns below are worked out from this margin, so another value would make them
    // meaningless.
    ASSERT_EQ(3, g->GetMenuImageMargin());
    TestSurface text(120, 20, kBack);
    g->FillButtonTextArea(&text.Dc(), CRect(0, 0, 120, 20), FALSE);
    // Image and margins take 16 + 2 * 3 = 22 pixels, and the gradient ends one short of that: x =
    // 20 still belongs to it, x = 21 is plain menu background.
    EXPECT_NE(g->menuBackgroundColor, text.Color(20, 10));
    EXPECT_EQ(g->menuBackgroundColor, text.Color(21, 10));
    TestSurface rare(120, 20, kBack);
    // The run starts at x = 1. Its column reaches one pixel further on each side, from 1 - 1 = 0
    // up to 1 + 22 + 1 = 24 (exclusive), so x = 23 is painted and x = 24 is not.
    g->DrawRarelyUsedMenuItemsBackground(&rare.Dc(), CRect(1, 0, 120, 20));
    EXPECT_NE(kBack, rare.Color(23, 10));
    EXPECT_EQ(kBack, rare.Color(24, 10));
}

// ---- Captions, panes, tabs ----

TEST_F(GradientLook, DockingCaptionStates)
{
    CLxVisualManager2003* g = Grad();
    struct Case
    {
        BOOL active;
        COLORREF top, bottom;
    };
    // An active caption looks like a highlighted button, an inactive one like a toolbar.
    const Case cases[] = {{TRUE, g->highlightGradientTopColor, g->highlightGradientBottomColor},
                          {FALSE, g->toolbarGradientLightColor, g->toolbarGradientDarkColor}};
    for (const Case& c : cases) {
        TestSurface surface(50, 64, kBack);
        // The text colour is the same in both states, so the gradient is the one sign of activity.
        // No bar object is needed for the answer.
        EXPECT_EQ(g->FillDockingBarCaption(&surface.Dc(), nullptr, c.active, CRect(0, 0, 50, 64), CRect()),
                  Palette::barText);
        EXPECT_TRUE(TopToBottom(surface, 25, c.top, c.bottom));
    }
}

TEST_F(GradientLook, OutlookPageButtonStates)
{
    CLxVisualManager2003* g = Grad();
    struct Case
    {
        BOOL hot, pressed;
        COLORREF top, bottom;
    };
    // A pressed button has the pressed gradient upside down, and a button that is pressed while
    // hot has it the right way up. The idle one uses the bar gradient from its end colour to its
    // start colour.
    const Case cases[] = {{FALSE, FALSE, g->barGradientEndColor, g->barGradientStartColor},
                          {TRUE, FALSE, g->highlightGradientTopColor, g->highlightGradientBottomColor},
                          {FALSE, TRUE, g->pressedGradientBottomColor, g->pressedGradientTopColor},
                          {TRUE, TRUE, g->pressedGradientTopColor, g->pressedGradientBottomColor}};
    for (const Case& c : cases) {
        TestSurface surface(50, 64, kBack);
        CRect rect(0, 0, 50, 64);
        COLORREF text = 0;
        g->FillOutlookPageButton(&surface.Dc(), rect, c.hot, c.pressed, text);
        EXPECT_EQ(text, Palette::btnText);
        EXPECT_TRUE(TopToBottom(surface, 25, c.top, c.bottom)) << c.hot << c.pressed;
    }
}

TEST_F(GradientLook, CaptionBarWithOwnColourIsFlatEvenInLowColour)
{
    CLxVisualManager2003* g = Grad();
    // The look is not refreshed afterwards, so its colour members still come from 32-bit colour.
    // The depth alone changes, and it must not push the bar's own colour aside.
    g_globalUiData.bitsPerPixel = 8;
    TestSurface surface(40, 20, kBack);
    g->FillCaptionBarBackground(&surface.Dc(), nullptr, CRect(0, 0, 40, 20), RGB(10, 200, 30), FALSE);
    EXPECT_EQ(surface.Color(20, 10), RGB(10, 200, 30));
    // The first and the last column are edge lines in the look's colours, drawn over the flat
    // fill.
    EXPECT_EQ(surface.Color(0, 10), g->barGradientEndColor);
    EXPECT_EQ(surface.Color(39, 10), g->toolbarBottomLineColor);
}

// The light end of the gradient must touch the page: the bottom of the strip for tabs above it,
// the top for tabs below it.
TEST_F(GradientLook, TabStripIsLightestNextToThePage)
{
    CLxVisualManager2003* g = Grad();
    struct TabsAt
    {
        int location;
        COLORREF top, bottom;
    };
    const TabsAt cases[] = {{kTabLocationTop, g->toolbarGradientDarkColor, g->toolbarGradientLightColor},
                            {kTabLocationBottom, g->toolbarGradientLightColor, g->toolbarGradientDarkColor}};
    for (const TabsAt& c : cases) {
        // Answers the location alone and leaves the other facts at their defaults, so the strip is
        // an ordinary one.
        struct Stand : CLxTabWndLookServices {
            int location = 0;
            BOOL ReadTabWnd(CLxBaseTabWnd*, LxTabWndLook& look) override
            {
                look.location = location;
                return TRUE;
            }
        } stand;
        // Set before the look draws, since the direction is read from the services during the
        // call.
        stand.location = c.location;
        CLxTabWndLookServices* previous = LxSetTabWndLookServices(&stand);
        TestSurface surface(40, 64, kBack);
        int dummy = 0;
        g->FillTabArea(&surface.Dc(), CRect(0, 0, 40, 64), reinterpret_cast<CLxBaseTabWnd*>(&dummy));
        LxSetTabWndLookServices(previous);
        EXPECT_TRUE(TopToBottom(surface, 20, c.top, c.bottom)) << c.location;
    }
}

namespace {

// A tab window with one set of facts for every tab.
struct StandTabs : CLxTabWndLookServices {
    // A test changes these two records directly, before or after the services are installed. The
    // look gets a copy at each read.
    LxTabWndLook window;
    LxTabLook tab;
    BOOL ReadTabWnd(CLxBaseTabWnd*, LxTabWndLook& look) override
    {
        look = window;
        return TRUE;
    }
    // The index is ignored, so any tab exists and looks like the others. A test needs no list of
    // tabs for this.
    BOOL ReadTab(CLxBaseTabWnd*, int, LxTabLook& look) override
    {
        look = tab;
        return TRUE;
    }
};

} // namespace

TEST_F(GradientLook, PropertySheetAndBandTabAreasArePlain)
{
    CLxVisualManager2003* g = Grad();
    struct Case {
        BOOL propertySheet, style8;
        COLORREF fill;
    };
    // The two kinds of window get different plain colours: button face for a property sheet, bar
    // face for tabs with colour bands.
    const Case cases[] = {{TRUE, FALSE, Palette::btnFace}, {FALSE, TRUE, g_globalUiData.barFaceColor}};
    for (const Case& c : cases) {
        StandTabs stand;
        stand.window.propertySheet = c.propertySheet;
        stand.window.style8 = c.style8;
        CLxTabWndLookServices* previous = LxSetTabWndLookServices(&stand);
        TestSurface surface(40, 64, kBack);
        int dummy = 0;
        g->FillTabArea(&surface.Dc(), CRect(0, 0, 40, 64), reinterpret_cast<CLxBaseTabWnd*>(&dummy));
        LxSetTabWndLookServices(previous);
        EXPECT_EQ(surface.Color(20, 0), c.fill) << c.propertySheet;
        // The first and the last row have the same colour, which rules out the gradient of an
        // ordinary strip.
        EXPECT_EQ(surface.Color(20, 63), c.fill) << c.propertySheet;
    }
}

// With a known scheme the tab colours come from the bar set: the outline (the second colour) in the bar's dark
// shadow, the face the window colour unless the active tab has its own; a dialog tab window keeps the base's.
TEST_F(GradientLook, TabColoursOfAKnownSchemeOutlineInTheBarDarkShadow)
{
    UseFixedTheme(L"NormalColor", TRUE);
    CLxVisualManager2003* g = Grad();
    ASSERT_EQ(1, g->schemeRecognized);
    const GlobalUiData& d = g_globalUiData;
    // If these two were equal, the check of the second colour could not tell the outline from
    // ordinary bar text.
    ASSERT_NE(d.barDarkShadowColor, d.barTextColor);
    // GetTabColors gets the derived window type, so the services must also say which base window
    // belongs to it.
    struct Stand : StandTabs {
        CLxBaseTabWnd* BaseOfTabWnd(CLxTabWnd* w) override { return reinterpret_cast<CLxBaseTabWnd*>(w); }
    };
    const COLORREF own = RGB(0, 200, 0);
    struct Case {
        BOOL style5, dialog;
        COLORREF tabColor;
        COLORREF face, text, highlight;
    };
    // The first row is the plain case. style5 changes the highlight to the bar shadow, a colour on
    // the tab changes the face to the bar face, and dialogColors brings back the button colours of
    // the base look.
    const Case cases[] = {
        {FALSE, FALSE, (COLORREF)-1, d.windowColor, d.barDarkShadowColor, d.barLightColor},
        {TRUE, FALSE, (COLORREF)-1, d.windowColor, d.barDarkShadowColor, d.barShadowColor},
        {FALSE, FALSE, own, d.barFaceColor, d.barDarkShadowColor, d.barLightColor},
        {FALSE, TRUE, (COLORREF)-1, d.btnFaceColor, d.btnTextColor, d.btnHighlightColor},
    };
    for (const Case& c : cases) {
        Stand stand;
        stand.window.style5 = c.style5;
        stand.window.dialogColors = c.dialog;
        // The look asks for the active tab's colour, so there has to be a valid active index.
        stand.window.activeTab = 0;
        stand.tab.bkColor = c.tabColor;
        CLxTabWndLookServices* previous = LxSetTabWndLookServices(&stand);
        int dummy = 0;
        COLORREF dark = 0, text = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
        CBrush* faceBrush = nullptr;
        CBrush* blackBrush = nullptr;
        g->GetTabColors(reinterpret_cast<CLxTabWnd*>(&dummy), dark, text, highlight, face, darkShadow, light, faceBrush,
                        blackBrush);
        LxSetTabWndLookServices(previous);
        const int index = static_cast<int>(&c - cases);
        EXPECT_EQ(c.face, face) << index;
        EXPECT_EQ(c.text, text) << index;
        EXPECT_EQ(c.highlight, highlight) << index;
        // For a dialog the remaining answers come from the base look, whose own test covers them.
        if (!c.dialog) {
            EXPECT_EQ(d.barShadowColor, dark) << index;
            EXPECT_EQ(d.barShadowColor, darkShadow) << index;
            EXPECT_EQ(d.barFaceColor, light) << index;
        }
    }
}

// A slanted tab that reaches past the end of the strip is cut there and closed with a vertical
// line, so that its outline does not stay open.
TEST_F(GradientLook, SlantedTabCutAtStripEndGetsClosingLine)
{
    CLxVisualManager2003* g = Grad();
    StandTabs stand;
    stand.window.style4 = TRUE;
    stand.window.location = kTabLocationTop;
    // The strip ends at 100 while the tab drawn below would run on to 120.
    stand.window.tabsRect = CRect(0, 0, 100, 20);
    stand.tab.firstInTabOrder = TRUE;
    CLxTabWndLookServices* previous = LxSetTabWndLookServices(&stand);
    TestSurface surface(130, 24, kBack);
    int dummy = 0;
    g->DrawTab(&surface.Dc(), CRect(60, 2, 120, 20), 1, FALSE, reinterpret_cast<CLxBaseTabWnd*>(&dummy));
    LxSetTabWndLookServices(previous);
    EXPECT_EQ(surface.Color(100, 10), g_globalUiData.barDarkShadowColor); // the cut edge
    EXPECT_EQ(surface.Color(90, 2), g_globalUiData.barDarkShadowColor);   // the outline's top
    // The light line follows directly below the dark top of the outline.
    EXPECT_EQ(surface.Color(90, 3), g_globalUiData.barHighlightColor);    // the inner light line
    EXPECT_EQ(surface.Color(90, 16), Palette::window);                    // an inactive tab: its window colour
    // x = 105 lies inside the tab's rectangle but beyond the strip, so the part that was cut off
    // is not drawn.
    EXPECT_EQ(surface.Color(105, 10), kBack);
    EXPECT_EQ(surface.Color(62, 5), kBack); // left of the slant
}

// A slanted tab below the page starts its fill a pixel lower, and the active tab's joining row lies on that first
// row, in the tab's own colour.
TEST_F(GradientLook, ActiveSlantedTabBelowThePageJoinsItOnItsFirstRow)
{
    CLxVisualManager2003* g = Grad();
    StandTabs stand;
    stand.window.style4 = TRUE;
    stand.window.location = kTabLocationBottom;
    stand.window.tabsRect = CRect(0, 0, 130, 30);
    stand.window.activeTab = 0;
    stand.tab.firstInTabOrder = TRUE;
    // The colour is used for the body and for the joining row, so one colour can be expected for
    // both.
    stand.tab.bkColor = RGB(10, 200, 30);
    CLxTabWndLookServices* previous = LxSetTabWndLookServices(&stand);
    TestSurface surface(130, 30, kBack);
    int dummy = 0;
    // Moved up a pixel, the tab spans rows 4 to 23; its body and joining row start at row 5.
    g->DrawTab(&surface.Dc(), CRect(20, 5, 80, 25), 0, TRUE, reinterpret_cast<CLxBaseTabWnd*>(&dummy));
    LxSetTabWndLookServices(previous);
    EXPECT_EQ(RGB(10, 200, 30), surface.Color(40, 5));
    // Close to the right end at 80, where the slant would already leave a gap. The joining row
    // must reach this far to close the tab against the page.
    EXPECT_EQ(RGB(10, 200, 30), surface.Color(78, 5));
    // Row 4 belongs to the tab's rectangle after the move but stays free, as the fill begins one
    // row lower.
    EXPECT_EQ(kBack, surface.Color(40, 4));
    EXPECT_EQ(kBack, surface.Color(82, 10)); // nothing right of the tab
}

// A slanted tab's label is written in the tab's own text colour, whatever colour the DC had.
TEST_F(GradientLook, SlantedTabLabelTakesTheTabsOwnTextColour)
{
    CLxVisualManager2003* g = Grad();
    StandTabs stand;
    stand.window.style4 = TRUE;
    stand.window.location = kTabLocationTop;
    stand.window.tabsRect = CRect(0, 0, 160, 24);
    stand.tab.firstInTabOrder = TRUE;
    stand.tab.label = L"Mailboxes";
    stand.tab.textColor = RGB(220, 0, 40);
    CLxTabWndLookServices* previous = LxSetTabWndLookServices(&stand);
    TestSurface surface(160, 24, kBack);
    // A known colour that differs from the tab's. Red letters must then come from the tab, and the
    // last check can see whether the DC got its colour back.
    surface.Dc().SetTextColor(RGB(0, 0, 0));
    int dummy = 0;
    g->DrawTab(&surface.Dc(), CRect(0, 2, 150, 22), 0, FALSE, reinterpret_cast<CLxBaseTabWnd*>(&dummy));
    LxSetTabWndLookServices(previous);
    // Letters may be smoothed at their edges, so a minimum of pixels in the exact colour is asked
    // for and not a fixed number.
    EXPECT_GT(surface.CountColor(CRect(0, 0, 160, 24), RGB(220, 0, 40)), 10);
    // The look may change the text colour for the label but has to restore it, since the caller
    // goes on using the DC.
    EXPECT_EQ(RGB(0, 0, 0), surface.Dc().GetTextColor());
}

TEST_F(GradientLook, TabFillFollowsOptionsAndGradientSwitch)
{
    CLxVisualManager2003* g = Grad();
    StandTabs stand;
    stand.window.location = kTabLocationTop;
    CLxTabWndLookServices* previous = LxSetTabWndLookServices(&stand);
    int dummy = 0;
    auto* tabWnd = reinterpret_cast<CLxBaseTabWnd*>(&dummy);
    const COLORREF k = Scale(g->barGradientStartColor, 105);
    struct Case
    {
        BOOL active;
        int gradient;
        COLORREF bottom;
    };
    // An inactive tab is not filled here. An active one ends in 105 percent of the bar's start
    // colour, and with gradients switched off in that colour scaled by a further 110 percent.
    const Case cases[] = {{FALSE, 1, kBack}, {TRUE, 1, k}, {TRUE, 0, Scale(k, 110)}};
    for (const Case& c : cases) {
        g->gradientTabs = c.gradient;
        TestSurface surface(40, 64, kBack);
        g->FillTab(&surface.Dc(), CRect(0, 0, 40, 64), nullptr, 0, c.active, tabWnd);
        EXPECT_EQ(surface.Color(20, 63), c.bottom) << c.active << c.gradient;
    }
    // The last case left the switch at 0. Later drawing in this look expects its normal value of
    // 1.
    g->gradientTabs = 1;
    LxSetTabWndLookServices(previous);
}

TEST_F(GradientLook, TasksPaneSpecialCaptionRunsDarkToLightWithRoundedCorner)
{
    CLxVisualManager2003* g = Grad();
    struct Stand : CLxPanesLookServices
    {
        BOOL ReadTasksGroup(CLxTasksPaneTaskGroup*, LxTasksGroupLook& look) override
        {
            // The caption's size is taken from this record, as the drawing call itself gets no
            // rectangle. It is as large as the surface.
            look.caption = CRect(0, 0, 120, 20);
            look.special = TRUE;
            return TRUE;
        }
    } stand;
    CLxPanesLookServices* previous = LxSetPanesLookServices(&stand);
    TestSurface surface(120, 20, kBack);
    int dummy = 0;
    g->DrawTasksPaneGroupCaption(&surface.Dc(), reinterpret_cast<CLxTasksPaneTaskGroup*>(&dummy), FALSE, FALSE,
                                 FALSE);
    LxSetPanesLookServices(previous);
    // The topmost pixels of the first column stay free, which is what rounds the corner.
    EXPECT_EQ(surface.Color(0, 0), kBack);
    EXPECT_EQ(surface.Color(0, 1), kBack);
    // The left end is exact, because a gradient starts with its first colour. The right end stops
    // a band short and is compared with Near.
    EXPECT_EQ(surface.Color(0, 19), g->tasksPaneSpecialCaptionLeftColor);
    EXPECT_TRUE(Near(surface.Color(119, 19), g->tasksPaneSpecialCaptionRightColor));
}

TEST_F(GradientLook, TasksPaneToolBoxCaptionEndsInALineOnItsBottomRow)
{
    CLxVisualManager2003* g = Grad();
    struct Stand : CLxPanesLookServices {
        BOOL ReadTasksGroup(CLxTasksPaneTaskGroup*, LxTasksGroupLook& look) override
        {
            look.caption = CRect(0, 0, 120, 20);
            look.toolBoxMode = TRUE;
            return TRUE;
        }
    } stand;
    CLxPanesLookServices* previous = LxSetPanesLookServices(&stand);
    TestSurface surface(120, 20, kBack);
    int dummy = 0;
    g->DrawTasksPaneGroupCaption(&surface.Dc(), reinterpret_cast<CLxTasksPaneTaskGroup*>(&dummy), FALSE, FALSE, FALSE);
    LxSetPanesLookServices(previous);
    // The line and the top of the gradient share this colour.
    const COLORREF line = CLxDrawManager::ScaleColor(g->toolbarGradientDarkColor, 120);
    // The gradient covers rows 1 to 17; row 18 is left alone; the line lies on the caption's bottom row.
    EXPECT_TRUE(Near(surface.Color(60, 1), line));
    EXPECT_EQ(surface.Color(60, 18), kBack);
    // The line leaves out one pixel at each end: it runs from x = 1 to x = 118 in a caption 120
    // wide.
    EXPECT_EQ(surface.Color(1, 19), line);
    EXPECT_EQ(surface.Color(118, 19), line);
    EXPECT_EQ(surface.Color(0, 19), kBack);
    EXPECT_EQ(surface.Color(119, 19), kBack);
}

TEST_F(GradientLook, TasksPaneSeparatorOfSpecialGroupIsLightToDark)
{
    CLxVisualManager2003* g = Grad();
    TestSurface surface(20, 64, kBack);
    // The flag after the rectangle marks a special group. It is enough to choose the colours, so
    // no group is passed.
    g->DrawTasksPaneSeparator(&surface.Dc(), nullptr, CRect(0, 0, 20, 64), TRUE, FALSE, FALSE);
    EXPECT_TRUE(TopToBottom(surface, 10, g->tasksPaneSpecialCaptionRightColor, g->tasksPaneSpecialCaptionLeftColor));
}

// ---- Small controls and answers ----

TEST_F(GradientLook, ComboParts)
{
    CLxVisualManager2003* g = Grad();
    TestSurface idle(30, 30, kBack);
    g->DrawComboFrame(&idle.Dc(), CRect(0, 0, 30, 30), FALSE, FALSE, FALSE, nullptr);
    // All 30 * 30 = 900 pixels are still background: an idle combo has no frame.
    EXPECT_EQ(idle.CountColor(CRect(0, 0, 30, 30), kBack), 900);
    TestSurface hot(30, 30, kBack);
    g->DrawComboFrame(&hot.Dc(), CRect(0, 0, 30, 30), FALSE, FALSE, TRUE, nullptr);
    // The frame lies one pixel inside the rectangle, so column 1 has it and column 0 stays free.
    EXPECT_EQ(hot.Color(1, 15), g->highlightBorderColor);
    EXPECT_EQ(hot.Color(0, 15), kBack);
    TestSurface disabled(30, 30, kBack);
    // The other two state flags are set as well. Being disabled wins over both and gives a flat
    // button face, right out to the corners.
    g->DrawComboDropButtonFace(&disabled.Dc(), CRect(0, 0, 30, 30), TRUE, TRUE, TRUE, nullptr);
    EXPECT_EQ(disabled.Color(0, 0), Palette::btnFace);
    EXPECT_EQ(disabled.Color(29, 29), Palette::btnFace);
    TestSurface normal(30, 64, kBack);
    g->DrawComboDropButtonFace(&normal.Dc(), CRect(0, 0, 30, 64), FALSE, FALSE, FALSE, nullptr);
    // The outer edge has the window colour. The gradient begins inside it, as the next two checks
    // show.
    EXPECT_EQ(normal.Color(0, 30), Palette::window);
    EXPECT_NE(normal.Color(3, 1), Palette::window);
    EXPECT_NE(normal.Color(3, 1), normal.Color(3, 62));
}

TEST_F(GradientLook, ColourAnswers)
{
    CLxVisualManager2003* g = Grad();
    COLORREF border = 0, fill = 0;
    // The same call serves three states. The last flag, set here alone, gives plain colours
    // without any accent.
    g->GetSliderColors(nullptr, FALSE, FALSE, TRUE, border, fill);
    EXPECT_EQ(border, Palette::darkShadow);
    EXPECT_EQ(fill, g_globalUiData.barFaceColor);
    g->GetSliderColors(nullptr, TRUE, TRUE, FALSE, border, fill);
    EXPECT_EQ(border, g_globalUiData.barDarkShadowColor);
    EXPECT_EQ(fill, g->pressedGradientTopColor);
    DIRU_TOOLTIP_SETTINGS params;
    // These two values belong to the caller. The look may fill in its own colours and corners but
    // must leave them as they are.
    params.maxDescriptionWidth = 321;
    params.balloon = TRUE;
    EXPECT_TRUE(g->GetToolTipParams(params, nullptr));
    EXPECT_EQ(params.maxDescriptionWidth, 321);
    EXPECT_TRUE(params.balloon);
    EXPECT_TRUE(params.roundedCorners);
    EXPECT_EQ(params.colorFill, g_globalUiData.barHighlightColor);
    EXPECT_EQ(params.colorBorder, g_globalUiData.barShadowColor);
    COLORREF markerFill = 0, markerBorder = 0;
    g->GetSmartDockingMarkerColors(&markerFill, &markerBorder);
    // The marker colours are constants, independent of scheme and palette.
    EXPECT_EQ(markerFill, RGB(228, 228, 228));
    EXPECT_EQ(markerBorder, RGB(181, 181, 181));
    EXPECT_EQ(g->GetPopupWindowBorderColor(), g->highlightBorderColor);
    EXPECT_EQ(g->GetCaptionGradientColor(TRUE), g->pressedGradientBottomColor);
    EXPECT_EQ(g->GetImageShadowColor(), g->imageShadowColor);
}

TEST_F(GradientLook, ItemBarFractionIsClamped)
{
    CLxVisualManager2003* g = Grad();
    const COLORREF color = RGB(40, 120, 200);
    // The upper part of an item bar is the colour moved 15 to 30 percent towards white, and the
    // lower part runs from the colour itself to 20 percent towards black.
    const COLORREF upperTop = CLxDrawManager::InterpolateColor(color, RGB(255, 255, 255), 0.15);
    const COLORREF upperBottom = CLxDrawManager::InterpolateColor(color, RGB(255, 255, 255), 0.30);
    const COLORREF lowerBottom = CLxDrawManager::InterpolateColor(color, RGB(0, 0, 0), 0.20);
    struct Full {
        int fraction;
        COLORREF top, bottom;
    };
    // The fraction runs from 0 to 1: at 1 or more the upper gradient fills the bar, at 0 or less the lower one.
    const Full full[] = {
        {1, upperTop, upperBottom}, {150, upperTop, upperBottom}, {0, color, lowerBottom}, {-20, color, lowerBottom}};
    // The values 150 and -20 lie outside the range and must look like 1 and 0. A look that took
    // the fraction as a percentage would already fail at 1, which has to fill the whole bar.
    for (const Full& c : full) {
        TestSurface surface(10, 64, kBack);
        const CRect rect(0, 0, 10, 64);
        g->FillItemBar(nullptr, &surface.Dc(), &rect, color, 0, c.fraction);
        // The bar is 64 rows high, so row 0 and row 63 are the two ends of the one gradient that
        // fills it.
        EXPECT_TRUE(Near(surface.Color(5, 0), c.top)) << c.fraction;
        EXPECT_TRUE(Near(surface.Color(5, 63), c.bottom)) << c.fraction;
    }
}

TEST_F(GradientLook, CalendarColoursWithoutWindowKeepBarText)
{
    CLxVisualManager2003* g = Grad();
    DIRU_CALENDAR_THEME_COLORS colors;
    // No window means there is nothing to ask about the dialog look, so the answers are the
    // ordinary ones.
    g->GetCalendarColors(nullptr, colors);
    EXPECT_EQ(colors.face, g->barGradientStartColor);
    EXPECT_EQ(colors.text, Palette::barText);
    EXPECT_EQ(colors.captionText, Palette::barText);
    EXPECT_EQ(colors.todayMarker, RGB(187, 85, 3));
    // Left at the record's default, as the look has no colour for this.
    EXPECT_EQ(colors.otherMonthFace, (COLORREF)-1);
}

// ---- Planner, grid, ribbon ----

TEST_F(GradientLook, TodayPlannerCaptionHasGradientAndLine)
{
    CLxVisualManager2003* g = Grad();
    // The gradient begins at x = 1, so a width of 66 leaves 64 columns between the two edge
    // columns, one for each band. That makes the first column exact and the last one near its
    // colour.
    TestSurface surface(66, 20, kBack);
    EXPECT_EQ(g->DrawPlannerCaption(&surface.Dc(), nullptr, CRect(0, 0, 66, 20), TRUE, FALSE, FALSE, FALSE, FALSE),
              Palette::btnText);
    EXPECT_EQ(surface.Color(1, 5), g->plannerTodayColor);
    EXPECT_TRUE(Near(surface.Color(64, 5), Palette::btnFace));
    // The line lies on the bottom row of the caption, over its gradient.
    EXPECT_EQ(surface.Color(10, 19), g->plannerTodayLineColor);
    EXPECT_EQ(surface.Color(0, 5), kBack);
}

TEST_F(GradientLook, GridExpandBoxIsWidenedToEvenSize)
{
    CLxVisualManager2003* g = Grad();
    TestSurface surface(20, 20, kBack);
    // The rectangle is 9 by 9. One pixel is added on the right and at the bottom, which gives the
    // box a middle with equal halves.
    g->DrawGridExpandBox(&surface.Dc(), CRect(2, 2, 11, 11), TRUE, RGB(255, 0, 0));
    const COLORREF dark = Scale(g->toolbarBottomLineColor, 75);
    // Widened to (2, 2, 12, 12): centre 7, the minus from 5 to 10 (exclusive).
    EXPECT_EQ(surface.Color(12, 7), dark); // right edge line at the new right
    EXPECT_EQ(surface.Color(5, 7), dark);
    EXPECT_EQ(surface.Color(9, 7), dark);
    // The minus covers x = 5 to 9, so x = 10 is the first column after it.
    EXPECT_NE(surface.Color(10, 7), dark);
    EXPECT_NE(surface.Color(7, 5), dark); // expanded: no vertical stroke
    // The top edge uses the light colour, at 210 percent of the line colour where the right edge
    // has 75.
    EXPECT_EQ(surface.Color(5, 2), Scale(g->toolbarBottomLineColor, 210));
}

TEST_F(GradientLook, GridRowHeaderHasNoBottomLine)
{
    CLxVisualManager2003* g = Grad();
    TestSurface surface(20, 20, kBack);
    LOGPEN pen = {};
    // The expected colour is read from the shared pen itself, so the test holds for whatever the
    // palette put there.
    ASSERT_NE(0, ::GetObject(g_globalUiData.penBarShadow.GetSafeHandle(), sizeof(pen), &pen));
    const COLORREF line = pen.lopnColor;
    // If the line had the background colour, the missing bottom line could not be told from a
    // drawn one.
    ASSERT_NE(line, kBack);
    EXPECT_TRUE(g->DrawGridRowHeaderCell(nullptr, &surface.Dc(), CRect(2, 2, 18, 18), FALSE));
    EXPECT_EQ(surface.Color(2, 10), line);
    EXPECT_EQ(surface.Color(17, 10), line);
    EXPECT_EQ(surface.Color(10, 2), line);
    // Left, right and top have lines. The last row inside the rectangle must stay free.
    EXPECT_EQ(surface.Color(10, 17), kBack);
}

TEST_F(GradientLook, GridSelectAllTriangleFillsLowerRightHalf)
{
    CLxVisualManager2003* g = Grad();
    for (BOOL active : {TRUE, FALSE}) {
        TestSurface surface(20, 20, kBack);
        g->DrawGridSelectAllTriangle(nullptr, &surface.Dc(), CRect(0, 0, 20, 20), 20, active);
        // The colour depends on the active flag, the shape does not. (17, 17) is inside the lower
        // right half and (2, 2) in the opposite corner.
        EXPECT_EQ(surface.Color(17, 17), active ? g->gridSelectAllHighlightColor : g->separatorColor);
        EXPECT_EQ(surface.Color(2, 2), kBack);
    }
}

TEST_F(GradientLook, GridColoursWithoutKnownSchemeSelectNothing)
{
    CLxVisualManager2003::RecognizeColorScheme = 0;
    // The theme is available but its scheme is not recognised, so the grid has handles to theme
    // classes and at the same time no accent colours.
    UseFixedTheme(L"NormalColor", FALSE);
    CLxVisualManager2003* g = Grad();
    // The check of the header colour at the end depends on this handle: with a header theme the
    // look leaves the header's colours to it.
    ASSERT_NE(nullptr, g->themeHeader);
    DIRU_GRID_COLOR_DATA colors;
    // A marker value. It has to come back unchanged, which shows that the look did not write to
    // the header colours.
    colors.headerColors.fill = RGB(1, 2, 3);
    EXPECT_TRUE(g->GetGridColors(nullptr, colors));
    // -1 stands for no fill, so a selected row keeps its background and has black text.
    EXPECT_EQ(colors.selColors.fill, (COLORREF)-1);
    EXPECT_EQ(colors.selColors.text, RGB(0, 0, 0));
    EXPECT_EQ(colors.horzLine, g->toolbarGradientDarkColor);
    EXPECT_EQ(colors.evenColors.fill, g->toolbarGradientLightColor);
    EXPECT_EQ(colors.groupSelColors.fillGradient, g->highlightGradientTopColor);
    EXPECT_EQ(colors.leftOffsetColors.border, g->toolbarGradientDarkColor);
    EXPECT_EQ(colors.headerColors.fill, RGB(1, 2, 3));
}

TEST_F(GradientLook, RibbonTabSpacingStripAndIdleTab)
{
    CLxVisualManager2003* g = Grad();
    struct Case
    {
        int spacing;
        BOOL strip;
        int percent;
    };
    // Without spacing there is no strip between the tabs. With it the strip is a share of the bar
    // shadow, and the wider spacing gives the smaller percentage and so the darker line.
    const Case cases[] = {{0, FALSE, 0}, {40, TRUE, 80}, {190, TRUE, 10}};
    for (const Case& c : cases) {
        struct Stand : CLxRibbonLookServices
        {
            int spacing = 0;
            BOOL ReadElement(CLxBaseRibbonElement*, LxRibbonElementLook& look) override
            {
                look.rect = CRect(0, 0, 40, 67);
                look.tabSpacing = spacing;
                return TRUE;
            }
        } stand;
        stand.spacing = c.spacing;
        CLxRibbonLookServices* previous = LxSetRibbonLookServices(&stand);
        TestSurface surface(40, 67, kBack);
        int dummy = 0;
        EXPECT_EQ(g->DrawRibbonCategoryTab(&surface.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&dummy), FALSE),
                  Palette::barText);
        LxSetRibbonLookServices(previous);
        const COLORREF d = Scale(g_globalUiData.barShadowColor, c.percent);
        // The last pixel at the lower right is probed, since the strip lies along the right side
        // of the tab.
        EXPECT_EQ(surface.Color(39, 66), c.strip ? d : kBack) << c.spacing;
        // The middle of an idle tab is left to the background behind it.
        EXPECT_EQ(surface.Color(20, 30), kBack) << c.spacing;
    }
}

namespace {

// Answers every ribbon element with the given record.
struct FixedRibbonElement : CLxRibbonLookServices {
    // Set by the test before drawing. The element pointer is ignored, so any address will do for
    // an element.
    LxRibbonElementLook record;
    BOOL ReadElement(CLxBaseRibbonElement*, LxRibbonElementLook& look) override
    {
        look = record;
        return TRUE;
    }
};

} // namespace

TEST_F(GradientLook, RibbonButtonsGroupBorderOnlyAroundBorderedGroups)
{
    CLxVisualManager2003* g = Grad();
    struct Case {
        BOOL quickAccess;
        int count;
        BOOL border;
        BOOL drawn;
    };
    // The first row draws a border and each of the others breaks one condition: the group is on
    // the quick access toolbar, it is empty, or its first button has no border.
    const Case cases[] = {
        {FALSE, 2, TRUE, TRUE}, {TRUE, 2, TRUE, FALSE}, {FALSE, 0, TRUE, FALSE}, {FALSE, 2, FALSE, FALSE}};
    for (const Case& c : cases) {
        FixedRibbonElement stand;
        stand.record.quickAccessToolbar = c.quickAccess;
        stand.record.groupCount = c.count;
        stand.record.firstInGroupBorder = c.border;
        CLxRibbonLookServices* previous = LxSetRibbonLookServices(&stand);
        TestSurface surface(30, 16, kBack);
        int dummy = 0;
        const COLORREF answer = g->DrawRibbonButtonsGroup(
            &surface.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&dummy), CRect(0, 0, 30, 16), 0, 0, 0);
        LxSetRibbonLookServices(previous);
        // -1 means that the group asks for no text colour of its own, whether or not a border was
        // drawn.
        EXPECT_EQ(answer, (COLORREF)-1);
        // The border runs one pixel inside the rectangle; the inside stays unfilled.
        EXPECT_EQ(surface.Color(1, 8), c.drawn ? g->toolbarGradientDarkColor : kBack) << c.count;
        EXPECT_EQ(surface.Color(15, 1), c.drawn ? g->toolbarGradientDarkColor : kBack) << c.count;
        EXPECT_EQ(surface.Color(0, 8), kBack);
        EXPECT_EQ(surface.Color(15, 8), kBack);
    }
}

TEST_F(GradientLook, RibbonProgressBarOfAnElementIsThemed)
{
    CLxVisualManager2003* g = Grad();
    // Installs the fake theme, whose handles are not null and whose drawing function leaves the
    // surface alone.
    UseFixedTheme(L"NormalColor", TRUE);
    FixedRibbonElement stand;
    // The element supplies its range and position. For the plain bar, which has no element, the
    // filled rectangle passed in is what counts.
    stand.record.rangeMax = 100;
    stand.record.position = 50;
    CLxRibbonLookServices* previous = LxSetRibbonLookServices(&stand);
    int dummy = 0;
    // The fixed theme draws nothing: a themed bar leaves the surface as it was.
    TestSurface themed(40, 10, kBack), plain(40, 10, kBack);
    g->DrawRibbonProgressBar(&themed.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&dummy), CRect(0, 0, 40, 10),
                             CRect(0, 0, 20, 10), FALSE);
    g->DrawRibbonProgressBar(&plain.Dc(), nullptr, CRect(0, 0, 40, 10), CRect(0, 0, 20, 10), FALSE);
    LxSetRibbonLookServices(previous);
    EXPECT_EQ(themed.Color(5, 5), kBack);
    // Without an element the look fills the finished part itself in the highlight colour, which
    // proves that the untouched surface above was the theme's doing.
    EXPECT_EQ(plain.Color(5, 5), g_globalUiData.highlightColor);
}

TEST_F(GradientLook, RibbonContextCaptionStripsRunToTheSeparatorDownTheCategory)
{
    CLxVisualManager2003* g = Grad();
    FixedRibbonElement stand;
    stand.record.rect = CRect(10, 0, 60, 20);
    // Marks the caption as belonging to a context colour, which the strips are drawn in.
    stand.record.contextColor = 1;
    stand.record.separatorWidth = 40; // a position, not a width
    stand.record.contextTabRect = CRect(0, 20, 70, 50);
    CLxRibbonLookServices* previous = LxSetRibbonLookServices(&stand);
    TestSurface surface(70, 50, kBack);
    int dummy = 0;
    g->DrawRibbonContextCaption(&surface.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&dummy));
    LxSetRibbonLookServices(previous);
    // Two thirds of the category's 30 pixels: rows 20 to 39, at the caption's left and left of the separator.
    for (int x : {10, 39}) {
        EXPECT_NE(surface.Color(x, 25), kBack) << x;
        EXPECT_NE(surface.Color(x, 39), kBack) << x;
        EXPECT_EQ(surface.Color(x, 40), kBack) << x;
    }
    // x = 49 is still below the caption, which reaches to 60, but right of the separator position.
    EXPECT_EQ(surface.Color(49, 25), kBack);
}

// At 8 bits the listed methods must draw exactly what the flat look draws. A real flat look serves
// as the model, so the test needs no fixed colours and keeps up with changes to that look.
TEST_F(GradientLook, LowColourFallsBackToTheFlatLook)
{
    g_globalUiData.bitsPerPixel = 8;
    Grad()->RefreshColors();
    CLxVisualManagerXP flat(TRUE);
    // Both looks are refreshed at the low depth before the first drawing, so they work from the
    // same conditions.
    flat.RefreshColors();
    using Draw = void (*)(CLxVisualManager*, CDC*);
    struct Case
    {
        const char* name;
        Draw draw;
    };
    // The functions capture nothing, which lets them be stored as plain pointers. Look and DC come
    // in as arguments, so the same call runs against both looks.
    const Case cases[] = {
        {"docking caption",
         [](CLxVisualManager* vm, CDC* dc) {
             vm->FillDockingBarCaption(dc, nullptr, TRUE, CRect(0, 0, 40, 30), CRect());
         }},
        {"tab area", [](CLxVisualManager* vm, CDC* dc) { vm->FillTabArea(dc, CRect(0, 0, 40, 30), nullptr); }},
        {"popup window", [](CLxVisualManager* vm, CDC* dc) { vm->FillPopupWindowBackground(dc, CRect(0, 0, 40, 30)); }},
        {"combo button",
         [](CLxVisualManager* vm, CDC* dc) {
             vm->DrawComboDropButtonFace(dc, CRect(0, 0, 40, 30), FALSE, FALSE, TRUE, nullptr);
         }},
        {"menu text area",
         [](CLxVisualManager* vm, CDC* dc) { vm->FillButtonTextArea(dc, CRect(0, 0, 40, 30), FALSE); }},
        {"disabled combo frame",
         [](CLxVisualManager* vm, CDC* dc) {
             vm->DrawComboFrame(dc, CRect(0, 0, 40, 30), TRUE, FALSE, FALSE, nullptr);
         }},
        {"calculator display",
         [](CLxVisualManager* vm, CDC* dc) {
             vm->FillCalculatorDisplay(dc, CRect(0, 0, 40, 30), L"", FALSE, nullptr);
         }},
    };
    for (const Case& c : cases) {
        TestSurface mine(40, 30, kBack), theirs(40, 30, kBack);
        c.draw(Grad(), &mine.Dc());
        c.draw(&flat, &theirs.Dc());
        // The rows at the edges catch frames and lines and the middle row catches the fill.
        // Between them lie only rows that would repeat the same finding.
        for (int y : {0, 1, 15, 28, 29})
            for (int x = 0; x < 40; ++x)
                EXPECT_EQ(mine.Color(x, y), theirs.Color(x, y)) << c.name << " at " << x << "," << y;
    }
    // The rarely used items: the flat look gets the image column of the run, not the run.
    const CRect run(10, 0, 40, 30);
    // With menu images of 16 pixels and a margin of 3 the column runs from 10 - 1 = 9 to 10 + 16 +
    // 6 + 1 = 33 (exclusive).
    const CRect column(run.left - 1, run.top,
                       run.left + LxToolbarLookServices().MenuImageSize().cx + 2 * Grad()->GetMenuImageMargin() + 1,
                       run.bottom);
    TestSurface mine(40, 30, kBack), theirs(40, 30, kBack);
    Grad()->DrawRarelyUsedMenuItemsBackground(&mine.Dc(), run);
    flat.DrawRarelyUsedMenuItemsBackground(&theirs.Dc(), column);
    // The comparison covers the whole width, so painting right of the column, where the run
    // continues to 40, would fail as well.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(mine.Color(x, 15), theirs.Color(x, 15)) << "rarely used at " << x;
}

TEST_F(GradientLook, SmallPopupCaptionHasGradientAndGripper)
{
    CLxVisualManager2003* g = Grad();
    struct Stand : CLxControlLookServices
    {
        BOOL ReadPopupWindow(CLxPopupWindow*, LxPopupWindowLook& look) override
        {
            // A small caption has a gripper, and the caption colours give it the gradient of
            // captions in place of another background.
            look.smallCaption = TRUE;
            look.captionColors = TRUE;
            return TRUE;
        }
    } stand;
    CLxControlLookServices* previous = LxSetControlLookServices(&stand);
    TestSurface surface(80, 64, kBack);
    int dummy = 0;
    EXPECT_EQ(g->FillPopupWindowCaption(&surface.Dc(), CRect(0, 0, 80, 64), reinterpret_cast<CLxPopupWindow*>(&dummy)),
              Palette::barText);
    LxSetControlLookServices(previous);
    // Probed at x = 5, well to the left of the gripper, which begins at 20.
    EXPECT_EQ(surface.Color(5, 63), g->captionGradientDarkColor);
    EXPECT_TRUE(Near(surface.Color(5, 0), g->captionGradientLightColor));
    // The gripper across (20, 28, 60, 34): rows 30 to 33, 9 dots from x = 22.
    EXPECT_EQ(surface.Color(22, 30), g->gripperDotColor);
    // The light corner is two pixels right of and below the dot's first pixel, the same offset as
    // for the gripper of a bar.
    EXPECT_EQ(surface.Color(24, 32), Palette::btnHighlight);
}

// ---- Switching the look on a live window ----

TEST_F(GradientLook, SwitchingToGradientLookRepaintsLiveWindow)
{
    // The fixture has already installed the gradient look. Going back to the default first makes
    // the later switch a real change.
    CLxVisualManager::SetDefaultManager(nullptr);
    // The window paints through whichever look is current at that moment, so its pixels follow a
    // change of the default manager. The point given last is the place the painted colour is taken
    // from.
    LiveLookWindow frame(
        [](CDC* dc) {
            CLxVisualManager::GetInstance()->FillBarBackground(dc, nullptr, CRect(0, 0, 60, 40), CRect(0, 0, 60, 40));
        },
        CPoint(0, 5));
    ASSERT_TRUE(frame.Open(L"gradient"));
    frame.UpdateWindow();
    const COLORREF before = frame.painted;
    // No pixel can have this value, so the colour found after the switch must come from a new
    // painting.
    frame.painted = (COLORREF)-1;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
    // UpdateWindow paints only if part of the window is invalid. A new colour therefore proves
    // that SetDefaultManager itself invalidated the open window.
    frame.UpdateWindow();
    // The sampled point is at x = 0, where the bar gradient has its start colour exactly.
    const COLORREF expected = Grad()->barGradientStartColor;
    EXPECT_EQ(frame.painted, expected);
    // Without this the test could pass on a look that paints the same colour as the one before it.
    EXPECT_NE(before, expected);
    frame.painted = (COLORREF)-1;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    frame.UpdateWindow();
    EXPECT_NE(frame.painted, expected);
}
