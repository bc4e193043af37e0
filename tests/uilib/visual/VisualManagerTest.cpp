// The current manager: creation on first use, change of look, temporary managers, colour refresh.
#include "LookFixture.h"
#include "RenderSurface.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/ShadowRenderer.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"
#include "uilib/visual/VisualManagerXP.h"

#include <cstdlib>

namespace {

// A look derived from the base one, to show that a stored class is what GetInstance builds.
class TestDerivedLook : public CLxVisualManager {
    // A stored class has to be able to build its own object, so this is DYNCREATE and not DYNAMIC;
    // that needs a constructor callable without arguments.
    DECLARE_DYNCREATE(TestDerivedLook)
};

IMPLEMENT_DYNCREATE(TestDerivedLook, CLxVisualManager)

// Not a look at all.
class TestNotALook : public CObject {
    // Just as creatable as the derived look, so its refusal can only come from its ancestry.
    DECLARE_DYNCREATE(TestNotALook)
};

IMPLEMENT_DYNCREATE(TestNotALook, CObject)

// Copied while statics are set up, before those of other files, as a window file of the library or of a program may
// copy it for its message map.
struct ChangeMessageCopy {
    UINT message = CLxVisualManager::ChangeMessage();
};
// Priorities up to 100 are reserved for the implementation, so 101 is the earliest a program may
// ask for; objects without a priority are constructed later.
__attribute__((init_priority(101))) const ChangeMessageCopy changeMessageAtStartUp;

} // namespace

TEST(VisualManager_Instance, CreatedOnFirstUseAndShared)
{
    CLxVisualManager* first = CLxVisualManager::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, CLxVisualManager::GetInstance());
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CLxVisualManager)));
    // These are the values of a look that no test has altered. The object is shared, so tests that
    // write to it, such as those for embossDisabledImage and look2000, put the value back.
    EXPECT_EQ(first->look2000, 0);
    EXPECT_EQ(first->menuShadowDepth, 6);
    EXPECT_EQ(first->popupMenuBorderSize, 2);
    EXPECT_EQ(first->checkedFillOnAllButtons, 1);
    EXPECT_EQ(first->embossDisabledImage, 1);
}

TEST(VisualManager_Instance, RefusesClassThatIsNotALook)
{
    CLxVisualManager* before = CLxVisualManager::GetInstance();
    CRuntimeClass* storedBefore = CLxVisualManager::GetDefaultManagerClass();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(TestNotALook));
    // Asked before GetInstance, which would create a look and so hide that the old one had been
    // dropped.
    EXPECT_TRUE(CLxVisualManager::HasInstance());
    EXPECT_EQ(before, CLxVisualManager::GetInstance());
    EXPECT_EQ(storedBefore, CLxVisualManager::GetDefaultManagerClass());
}

TEST(VisualManager_Instance, NullSelectionRebuildsBaseLookOnNextUse)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(TestDerivedLook));
    // Storing a class drops the current look at once, but the new one is built only by the next
    // GetInstance. A pointer obtained before the call must not be used after it.
    EXPECT_FALSE(CLxVisualManager::HasInstance());
    EXPECT_TRUE(CLxVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(TestDerivedLook)));

    CLxVisualManager::SetDefaultManager(nullptr);
    EXPECT_FALSE(CLxVisualManager::HasInstance());
    CLxVisualManager* rebuilt = CLxVisualManager::GetInstance();
    // Compares the exact class, because IsKindOf would also accept a leftover TestDerivedLook.
    EXPECT_EQ(rebuilt->GetRuntimeClass(), RUNTIME_CLASS(CLxVisualManager));
}

TEST(VisualManager_Instance, TemporaryManagerNeverBecomesCurrent)
{
    CLxVisualManager* current = CLxVisualManager::GetInstance();
    {
        // The inner block ends the temporary's life before the last checks, so they cover its
        // destructor as well as its constructor: neither may replace or clear the current look.
        CLxVisualManager temporary(TRUE);
        EXPECT_EQ(current, CLxVisualManager::GetInstance());
    }
    EXPECT_TRUE(CLxVisualManager::HasInstance());
    EXPECT_EQ(current, CLxVisualManager::GetInstance());
}

TEST(VisualManager_Instance, ChangeMessageIsRegisteredEvenForACopyTakenAtStartUp)
{
    // Windows returns the same number for the same string throughout a session, so registering it
    // again here only looks it up.
    EXPECT_EQ(CLxVisualManager::ChangeMessage(), ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ"));
    // Registered messages lie in 0xC000 to 0xFFFF and a failed registration gives 0, so this also
    // rules out failure.
    EXPECT_GE(CLxVisualManager::ChangeMessage(), 0xC000u);
    EXPECT_EQ(changeMessageAtStartUp.message, CLxVisualManager::ChangeMessage());
}

TEST(VisualManager_Instance, ThemeHandlesFollowSystemTheme)
{
    // Wine's visual styles are active: the wrapper bound UxTheme's entry points and opened the button theme,
    // which draws a push button as the system's own button theme does.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    ASSERT_NE(look->themeLibrary, nullptr);
    EXPECT_EQ(reinterpret_cast<FARPROC>(look->drawThemeBackground),
              ::GetProcAddress(look->themeLibrary, "DrawThemeBackground"));
    EXPECT_EQ(reinterpret_cast<FARPROC>(look->openThemeData), ::GetProcAddress(look->themeLibrary, "OpenThemeData"));
    ASSERT_NE(look->themeButton, nullptr);
    const CRect rect(0, 0, 40, 20);
    struct Drawn
    {
        HTHEME theme;
        // Only the theme is given for each entry; the surface takes its 40 by 20 default. The
        // handle in own is opened here and must be closed here, while the other two belong to the
        // look.
        RenderSurface surface{40, 20};
    } held{look->themeButton}, own{look->openThemeData(nullptr, L"BUTTON")}, other{look->themeToolTip};
    ASSERT_NE(own.theme, nullptr);
    // Part, state and rectangle are the same for the three, so a difference between surfaces can
    // only come from the theme handle.
    for (Drawn* d : {&held, &own, &other})
        look->drawThemeBackground(d->theme, d->surface.Dc().GetSafeHdc(), 1, 1, &rect, nullptr);
    look->closeThemeData(own.theme);
    EXPECT_TRUE(held.surface.SameAs(own.surface));
    // Guards the comparison above: if no call drew anything, held and own would match as well, but
    // so would this one.
    EXPECT_FALSE(other.surface.SameAs(own.surface)) << "another class's theme draws something else";
}

using VisualManager_Colors = LookTest;

TEST_F(VisualManager_Colors, SelectionPairsFollowSystemHighlight)
{
    // TRUE asks for the system highlight unchanged; with FALSE the look may soften it, as the
    // lightness test below shows.
    EXPECT_EQ(Look()->GetSelectionColor(nullptr, TRUE), Palette::highlight);
    EXPECT_EQ(Look()->GetSelectionTextColor(nullptr, TRUE), Palette::highlightText);
    EXPECT_EQ(Look()->reportSelectionColor, Palette::highlight);
    EXPECT_EQ(Look()->sliderTickColor, Palette::barShadow);
    EXPECT_EQ(Look()->sliderMarkerColor, Palette::barText);
    LOGBRUSH brush = {};
    // GetLogBrush returns 0 when there is no valid brush, so this checks that the GDI object
    // exists before its colour is read.
    ASSERT_NE(Look()->barShadowBrush.GetLogBrush(&brush), 0);
    EXPECT_EQ(brush.lbColor, Palette::barShadow);
}

TEST_F(VisualManager_Colors, LowColourAndHighContrastUsePlainPairs)
{
    struct Case
    {
        int bits;
        BOOL black;
        BOOL white;
    };
    // Each row has a single reason for plain colours: 8 bits per pixel without high contrast, then
    // black and white high contrast at 32 bits.
    const Case cases[] = {{8, FALSE, FALSE}, {32, TRUE, FALSE}, {32, FALSE, TRUE}};
    for (const Case& c : cases) {
        g_globalUiData.bitsPerPixel = c.bits;
        g_globalUiData.isHighContrastBlack = c.black;
        g_globalUiData.isHighContrastWhite = c.white;
        // The look works out its colours here from g_globalUiData, so the row's values must be set
        // first.
        Look()->RefreshColors();
        EXPECT_EQ(Look()->GetSelectionColor(nullptr, FALSE), Palette::highlight) << c.bits;
        EXPECT_EQ(Look()->GetSelectionTextColor(nullptr, FALSE), Palette::highlightText) << c.bits;
    }
}

TEST_F(VisualManager_Colors, SoftenedSelectionLightnessIsCapped)
{
    // The arguments run hue, lightness, saturation, while RGBtoHSL below hands back hue,
    // saturation, lightness. A lightness of 0.95 is so near the top that softening runs into the
    // limit of 1.0.
    const COLORREF pale = CLxDrawManager::HLStoRGB(0.6, 0.95, 0.5);
    g_globalUiData.highlightColor = pale;
    Look()->RefreshColors();
    double h = 0, s = 0, l = 0;
    CLxDrawManager::RGBtoHSL(Look()->GetSelectionColor(nullptr, FALSE), &h, &s, &l);
    // The tolerance covers rounding to 8-bit channels, where one step is 1/255, about 0.004.
    EXPECT_NEAR(l, 1.0, 0.01);
    EXPECT_EQ(Look()->GetSelectionColor(nullptr, TRUE), pale);
}

TEST_F(VisualManager_Colors, BaseLookAnswers)
{
    EXPECT_FALSE(Look()->IsWindowsThemeActive());
    EXPECT_FALSE(Look()->IsDarkLook());
    EXPECT_TRUE(Look()->IsToolbarGradientFlat());
    EXPECT_FALSE(Look()->IsOwnerDrawnFrameBorder());
    EXPECT_FALSE(Look()->AreFrameShadowsEnabled());
    EXPECT_EQ(Look()->GetDisabledTextColor(), Palette::grayText);
    EXPECT_EQ(Look()->GetSeparatorColor(), Palette::barShadow);
    EXPECT_EQ(Look()->GetBarBackgroundColor(), Palette::barFace);
    EXPECT_EQ(Look()->GetDialogTextColor(nullptr), Palette::barText);
    EXPECT_EQ(Look()->GetPopupWindowTextColor(nullptr), Palette::barText);
    EXPECT_EQ(Look()->GetMenuItemMargins(), CRect(2, 1, 0, 2));
    EXPECT_EQ(Look()->GetMenuImageMargin(), 2);
    EXPECT_EQ(Look()->GetSmartDockingStyle(), 1);
    EXPECT_EQ(Look()->GetNeutralGrayColor(nullptr), RGB(128, 128, 128));
    // As a COLORREF, -1 is 0xFFFFFFFF. RGB() leaves the high byte zero, so this answer cannot be
    // mistaken for a real colour, white included.
    EXPECT_EQ(Look()->GetCustomColor1(nullptr), (COLORREF)-1);
    EXPECT_EQ(Look()->GetMenuShadowColor(), (COLORREF)-1);
    EXPECT_EQ(Look()->GetFrameShadowColor(TRUE), (COLORREF)-1);
}

TEST(VisualManager_Instance, PowerResumeKeepsBaseLookWhenNoClassIsStored)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    // The look must exist before the reload, or there would be nothing to keep.
    CLxVisualManager* current = CLxVisualManager::GetInstance();
    LxVisualServices().ReloadLooks();
    EXPECT_TRUE(CLxVisualManager::HasInstance());
    EXPECT_EQ(current, CLxVisualManager::GetInstance());
}

// A power resume drops the 2007 look's style module; with a chosen look the colour styles are selected again,
// without one the 2007 style goes back to blue.
TEST(VisualManager_Instance, PowerResumeDropsTheStyleModuleAndKeepsTheChosenLooksStyles)
{
    struct Case {
        const char* name;
        CRuntimeClass* chosen;
        int style2007After;
    } const cases[] = {{"XP look chosen", RUNTIME_CLASS(CLxVisualManagerXP), CLxVisualManager2007::StyleBlack},
                       {"no look chosen", nullptr, CLxVisualManager2007::StyleBlue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxVisualManager::SetDefaultManager(c.chosen);
        CLxVisualManager::GetInstance();
        // Black differs from the blue expected in the second row, so a reset by the reload is
        // visible there and its absence is visible in the first.
        CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlack);
        CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Black);
        // Any loaded module serves as a non-null handle; GetModuleHandleW adds no reference, so
        // there is nothing to release.
        CLxVisualManager2007::SetResourceModule(::GetModuleHandleW(L"kernel32.dll"));
        LxVisualServices().ReloadLooks();
        EXPECT_EQ(nullptr, CLxVisualManager2007::GetResourceModule());
        EXPECT_EQ(c.style2007After, CLxVisualManager2007::GetStyle());
        // The 2010 style stays black in both rows; only the 2007 style depends on a chosen look.
        EXPECT_EQ(CLxVisualManager2010::Style2010Black, CLxVisualManager2010::GetStyle());
        if (c.chosen) {
            EXPECT_TRUE(CLxVisualManager::GetInstance()->IsKindOf(c.chosen));
        }
    }
    // Styles and stored class are static and outlive the test, so the last row's settings would
    // otherwise reach later tests.
    CLxVisualManager2010::CleanStyle();
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST(VisualManager_Instance, PopupMenuShadowsComeFromShadowRenderer)
{
    // Creating the look installs the shadow renderer's own drawing into the draw manager's shadows.
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager::GetInstance();
    TestSurface surface(48, 48);
    ASSERT_TRUE(LxVisualServices().DrawShadowImage(surface.Dc().GetSafeHdc(), CRect(4, 4, 40, 40), 4, RGB(0, 0, 0),
                                                   25, 75, FALSE));
    // A black shadow darkens white to greys, nothing else.
    int darkened = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // The mask drops the top byte, which holds no colour, so that it cannot make a white
            // pixel look changed.
            const DWORD p = surface.Pixel(x, y) & 0xFFFFFF;
            if (p == 0xFFFFFF)
                continue;
            ++darkened;
            // Pixels hold red in bits 16 to 23 and blue in the lowest byte, the reverse of a
            // COLORREF.
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Allows small rounding differences between channels: 128, 127, 128 sums to 2 and
            // passes, 128, 124, 127 sums to 7 and fails. ASSERT stops at the first bad pixel
            // instead of reporting up to 2304.
            ASSERT_LE(std::abs(r - g) + std::abs(g - b), 4) << x << "," << y;
        }
    // The bound of 120 pixels is deliberately loose: one 36-pixel side at depth 4 alone would
    // cover 144.
    EXPECT_GT(darkened, 4 * 30);
}

TEST(VisualManager_Instance, ImageStripsAskTheCurrentLook)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CLxVisualServices& images = LxVisualServices();
    EXPECT_EQ(images.EmbossDisabledImages(), look->embossDisabledImage);
    EXPECT_EQ(images.ShadowHighlightedImages(), look->shadowHighlightedImage);
    EXPECT_EQ(images.ImageFadeBaseColor(), g_globalUiData.barFaceColor);
    EXPECT_DOUBLE_EQ(images.ImageLightness(), 1.0);
    EXPECT_EQ(images.ImageShadowColor(), (COLORREF)-1);
    // Changing the live object shows that the services read the look's field at the time of the
    // call.
    look->embossDisabledImage = 0;
    EXPECT_FALSE(images.EmbossDisabledImages());
    look->embossDisabledImage = 1;
}

TEST(VisualManager_Instance, ColoursFollowSystemColours)
{
    // Fetches the real system colours first, since other tests put their own values into
    // g_globalUiData; the refresh below then passes them to the look, which may already exist.
    g_globalUiData.UpdateSysColors();
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->RefreshColors();
    EXPECT_EQ(look->GetSelectionColor(nullptr, TRUE), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(look->GetSelectionTextColor(nullptr, TRUE), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(look->GetDisabledTextColor(), ::GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(look->GetDefaultTextColor(nullptr), ::GetSysColor(COLOR_WINDOWTEXT));
}

namespace {

// A frame that counts the change-of-look messages and repaints it receives.
class CountingFrame : public CWnd
{
public:
    int changes = 0;
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message number is known only at run time, so it cannot be a switch case and is
        // compared here.
        if (message == CLxVisualManager::ChangeMessage())
            ++changes;
        if (message == WM_PAINT)
            ++paints;
        // Counted messages still go on to CWnd: an unhandled WM_PAINT would leave the window
        // invalid and be sent again and again.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

HWND g_registeredFrame = nullptr;

// The frames area's list of frames: the one registered frame.
struct OneFrame : CLxFrameLookServices {
    // The visitor takes nothing but a handle, and the handle is read at the time of the call, so
    // g_registeredFrame must be set before a notification goes out.
    void ForEachFrame(void (*visit)(HWND)) override { visit(g_registeredFrame); }
};

} // namespace

TEST(VisualManager_Instance, ChangeOfLookReachesRegisteredFrames)
{
    CountingFrame frame;
    // The window must be visible, because a hidden one gets no WM_PAINT. The null class name makes
    // MFC supply its own window class.
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    g_registeredFrame = frame.GetSafeHwnd();
    OneFrame frames;
    CLxFrameLookServices* previous = LxSetFrameLookServices(&frames);

    CLxVisualManager::NotifyFramesOfChange();
    EXPECT_EQ(frame.changes, 1);
    CLxVisualManager::SetDefaultManager(nullptr);
    // Storing a class notifies the frames by itself, even when it is null, so the count goes from
    // 1 to 2.
    EXPECT_EQ(frame.changes, 2);
    // The test runs no message loop, so a paint must arrive during the calls themselves. How many
    // arrive is not fixed, hence only more than zero.
    EXPECT_GT(frame.paints, 0);

    CLxVisualManager::GetInstance()->SetLook2000(TRUE);
    EXPECT_EQ(CLxVisualManager::GetInstance()->look2000, 1);
    CLxVisualManager::GetInstance()->SetLook2000(FALSE);

    // Put back before the window is destroyed and before frames goes out of scope, so that no
    // later notification uses a dead handle or object.
    LxSetFrameLookServices(previous);
    frame.DestroyWindow();
}
