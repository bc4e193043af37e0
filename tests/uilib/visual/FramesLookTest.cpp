// Base look of frames, dialogs, message boxes, tooltips, group boxes, sliders and menu metrics.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"

using FramesLook = LookTest;

// Checks the base look one element at a time: it calls a drawing or query method on the shared
// look, then compares the returned value or single pixels with the test palette. Surfaces start
// out in kBack, so a pixel still holding kBack shows that nothing was drawn there. Theme handles,
// the theme colour function and the frame services belong to the look and not to a test, so a test
// that replaces one puts it back before it ends. Tests that need a frame create a real popup
// window, because activation and regions are tied to window handles.
TEST_F(FramesLook, FrameActivationDefaultsToActiveAndIsForgotten)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"f", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_TRUE(Look()->IsFrameActive(&frame));
    Look()->frameActivationMap[frame.GetSafeHwnd()] = TRUE;
    Look()->ForgetFrameWindow(&frame);
    EXPECT_FALSE(Look()->IsFrameActive(&frame));
    // Window handles can be reused by the system, so no entry for this one may outlive the window
    // destroyed next.
    Look()->frameActivationMap.clear();
    frame.DestroyWindow();
    EXPECT_FALSE(Look()->IsFrameActive(nullptr));
}

TEST_F(FramesLook, PlainWindowKeepsItsRegion)
{
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"d", WS_POPUP, CRect(0, 0, 100, 80), nullptr, 0));
    EXPECT_FALSE(Look()->UpdateFrameRegion(&dialog, 100, 80));
    // GetWindowRgn copies into a region that already exists, so an empty one is created first. It
    // answers ERROR when the window has no region, which is the expected result here.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetWindowRgn(dialog.GetSafeHwnd(), region), ERROR);
    ::DeleteObject(region);
    dialog.DestroyWindow();
}

TEST_F(FramesLook, MaximisedRibbonFrameLosesRegionAndFullScreenAnswersFalse)
{
    CWnd frame, ribbon;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"f", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    ASSERT_TRUE(ribbon.CreateEx(0, nullptr, L"r", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &frame, 1));
    // Reports the child window as the frame's ribbon with a caption. The full screen answer comes
    // from a field, so the test can change it between two calls.
    struct RibbonFrames : TestFrameLook {
        BOOL FrameRibbon(CWnd*, HWND& r, BOOL& caption, BOOL& full) override
        {
            r = ribbon;
            caption = TRUE;
            full = fullScreen;
            return TRUE;
        }
        HWND ribbon = nullptr;
        BOOL fullScreen = FALSE;
    } frames;
    frames.ribbon = ribbon.GetSafeHwnd();
    LxSetFrameLookServices(&frames);
    // Restored: rounded top corners.
    EXPECT_TRUE(Look()->UpdateFrameRegion(&frame, 100, 80));
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(frame.GetSafeHwnd(), region), ERROR);
    // The corner pixel lies outside the region because of the rounding, while the middle of the
    // 100 by 80 frame lies inside it.
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_TRUE(::PtInRegion(region, 50, 40));
    // The look holds a pointer to this object, so changing the field is enough to alter the next
    // answer. The region set before must then be taken off the window, not merely left unchanged.
    frames.fullScreen = TRUE;
    EXPECT_FALSE(Look()->UpdateFrameRegion(&frame, 100, 80));
    EXPECT_EQ(::GetWindowRgn(frame.GetSafeHwnd(), region), ERROR);
    ::DeleteObject(region);
    // The look must stop pointing at the local services object before it goes out of scope.
    InstallTestHooks();
    frame.DestroyWindow();
}

TEST_F(FramesLook, DialogBackgroundAndButtonStrip)
{
    TestSurface surface(60, 30, kBack);
    EXPECT_TRUE(Look()->FillDialogBackground(&surface.Dc(), nullptr, CRect(0, 0, 60, 30)));
    EXPECT_EQ(surface.Color(30, 15), Palette::barFace);
    Look()->FillDialogButtonStrip(&surface.Dc(), nullptr, CRect(0, 10, 60, 30));
    EXPECT_EQ(surface.Color(30, 20), CLxDrawManager::ColorMakeDarker(Palette::barFace, 0.05));
    // Row 10 is the first row of the strip and is darkened by 0.1, twice as much as the 0.05 used
    // below it.
    EXPECT_EQ(surface.Color(30, 10), CLxDrawManager::ColorMakeDarker(Palette::barFace, 0.1));

    // At 8 bits per pixel the strip is left out. The surface is refilled first, since the pixels
    // of the earlier call would otherwise still be there.
    g_globalUiData.bitsPerPixel = 8;
    surface.Fill(kBack);
    Look()->FillDialogButtonStrip(&surface.Dc(), nullptr, CRect(0, 10, 60, 30));
    EXPECT_EQ(surface.Color(30, 20), kBack);
}

TEST_F(FramesLook, PageBackgroundWhiteUnlessHighContrast)
{
    TestSurface surface(20, 20, kBack);
    Look()->FillPageBackground(&surface.Dc(), nullptr, CRect(0, 0, 20, 20));
    EXPECT_EQ(surface.Color(10, 10), RGB(255, 255, 255));
    g_globalUiData.isHighContrastBlack = TRUE;
    Look()->FillPageBackground(&surface.Dc(), nullptr, CRect(0, 0, 20, 20));
    EXPECT_EQ(surface.Color(10, 10), Palette::window);
}

TEST_F(FramesLook, MessageBoxButtonAreaIsShadowWithDarkTopLine)
{
    TestSurface surface(40, 20, kBack);
    Look()->FillMessageBoxButtonArea(&surface.Dc(), nullptr, CRect(0, 0, 40, 20));
    EXPECT_EQ(surface.Color(20, 10), Palette::barShadow);
    EXPECT_EQ(surface.Color(20, 0), Palette::barDarkShadow);
}

TEST_F(FramesLook, InstructionColourWithoutThemeIsHighlight)
{
    // Clearing the handle forces the path without a theme on machines that do have one. The other
    // tests that clear a theme handle work the same way.
    HTHEME saved = Look()->themeTextStyle;
    Look()->themeTextStyle = nullptr;
    EXPECT_EQ(Look()->GetMessageBoxInstructionTextColor(nullptr), ::GetSysColor(COLOR_HIGHLIGHT));
    Look()->themeTextStyle = saved;
}

TEST_F(FramesLook, NoIconDrawsNothing)
{
    TestSurface surface(20, 20, kBack);
    EXPECT_FALSE(Look()->DrawIconWithTheme(&surface.Dc(), nullptr, CRect(0, 0, 20, 20)));
    EXPECT_EQ(surface.Color(10, 10), kBack);
}

TEST_F(FramesLook, ToolTipParamsAreDefaults)
{
    DIRU_TOOLTIP_SETTINGS params;
    // The fields start with values that differ from the expected ones, so the checks prove that
    // they were overwritten. (COLORREF)-1 has its top byte set, which no RGB() value has.
    params.balloon = TRUE;
    params.maxDescriptionWidth = 7;
    params.colorFill = RGB(1, 2, 3);
    EXPECT_TRUE(Look()->GetToolTipParams(params, nullptr));
    EXPECT_FALSE(params.balloon);
    EXPECT_EQ(params.maxDescriptionWidth, 200);
    EXPECT_EQ(params.colorFill, (COLORREF)-1);
    EXPECT_TRUE(params.boldLabel);
}

TEST_F(FramesLook, ToolTipWithoutThemeColourLeavesColours)
{
    auto savedColor = Look()->getThemeColor;
    Look()->getThemeColor = nullptr;
    TestSurface surface(30, 20, kBack);
    COLORREF text = RGB(7, 7, 7), border = RGB(8, 8, 8);
    Look()->FillToolTip(&surface.Dc(), nullptr, CRect(0, 0, 30, 20), text, border);
    EXPECT_EQ(text, RGB(7, 7, 7));
    EXPECT_EQ(border, RGB(8, 8, 8));
    // The background still comes from the theme here, so its exact colour is unknown and only a
    // change from kBack can be checked.
    EXPECT_NE(surface.Color(15, 10), kBack);
    Look()->getThemeColor = savedColor;

    HTHEME savedTheme = Look()->themeToolTip;
    // The colour function is back in place by now, so the solid COLOR_INFOBK fill results from the
    // missing theme handle alone.
    Look()->themeToolTip = nullptr;
    Look()->FillToolTip(&surface.Dc(), nullptr, CRect(0, 0, 30, 20), text, border);
    EXPECT_EQ(surface.Color(15, 10), ::GetSysColor(COLOR_INFOBK));
    Look()->themeToolTip = savedTheme;
}

TEST_F(FramesLook, GroupBoxWithoutCaptionFramesAtHalfLetterHeight)
{
    HTHEME saved = Look()->themeButton;
    Look()->themeButton = nullptr;
    TestSurface surface(60, 40, kBack);
    // The top line runs through the middle of a caption's letters even when there is no caption.
    // With letters 16 high it is row 8, and row 7 stays untouched.
    const int half = surface.Dc().GetTextExtent(CString(L"A")).cy / 2;
    Look()->DrawGroupBox(&surface.Dc(), nullptr, CRect(0, 0, 60, 40), CString());
    EXPECT_EQ(surface.Color(30, half), Palette::barDarkShadow);
    EXPECT_EQ(surface.Color(30, half - 1), kBack);
    // With an empty caption the line has no gap, so it is also present near the left end, at
    // column 5.
    EXPECT_EQ(surface.Color(5, half), Palette::barDarkShadow);
    Look()->themeButton = saved;
}

TEST_F(FramesLook, SliderChannelThinHorizontalGrowsToThree)
{
    HTHEME saved = Look()->themeTrackBar;
    Look()->themeTrackBar = nullptr;
    TestSurface surface(40, 10, kBack);
    // The channel is given rows 2 and 3 only. It grows to three rows, which puts the highlight on
    // row 4 and leaves row 5 alone.
    Look()->DrawSliderChannel(&surface.Dc(), nullptr, FALSE, CRect(0, 2, 40, 4), FALSE);
    EXPECT_EQ(surface.Color(20, 2), Palette::barShadow);
    EXPECT_EQ(surface.Color(20, 4), Palette::barHighlight);
    EXPECT_EQ(surface.Color(20, 5), kBack);
    Look()->themeTrackBar = saved;
}

TEST_F(FramesLook, SliderThumbStates)
{
    HTHEME saved = Look()->themeTrackBar;
    Look()->themeTrackBar = nullptr;
    struct Case
    {
        BOOL hot;
        BOOL disabled;
        COLORREF fill;
        COLORREF border;
    };
    // The last case is both hot and disabled: disabled wins, giving the plain face fill and the
    // lighter border.
    const Case cases[] = {{FALSE, FALSE, Palette::barFace, Palette::barDarkShadow},
                          {TRUE, FALSE, Palette::barHighlight, Palette::barDarkShadow},
                          {TRUE, TRUE, Palette::barFace, Palette::barShadow}};
    for (const Case& c : cases) {
        TestSurface surface(20, 30, kBack);
        // A horizontal thumb 10 wide: shrunk to 8, then 16 high about the centre.
        Look()->DrawSliderThumb(&surface.Dc(), nullptr, CRect(5, 5, 15, 25), c.hot, FALSE, c.disabled, FALSE, FALSE,
                                FALSE, FALSE);
        EXPECT_EQ(surface.Color(10, 15), c.fill) << &c - cases;
        // Columns 5 to 14 shrink by one on each side to 6 to 13, so column 6 is the left border.
        // The streamed pointer difference gives the index of the failing case.
        EXPECT_EQ(surface.Color(6, 15), c.border) << &c - cases;
    }
    Look()->themeTrackBar = saved;
}

TEST_F(FramesLook, MenuAndSheetMetrics)
{
    // With the first flag set, the third one picks between 1 and 5. With all three flags clear the
    // result is 0.
    EXPECT_EQ(Look()->GetPropSheetButtonState(TRUE, FALSE, TRUE, 0), 1);
    EXPECT_EQ(Look()->GetPropSheetButtonState(TRUE, FALSE, FALSE, 0), 5);
    EXPECT_EQ(Look()->GetPropSheetButtonState(FALSE, FALSE, FALSE, 0), 0);
    EXPECT_EQ(Look()->GetPropertySheetImagesId(TRUE), 17114u);
    EXPECT_EQ(Look()->GetPropertySheetImagesIdAlt(FALSE), 17111u);
    // The expected height uses the same DPI scaling helper, so the check does not depend on the
    // screen's scaling.
    EXPECT_EQ(Look()->GetShowAllButtonHeight(0, 0),
              MenuGlyphImages::GetImageSize().cy + 2 * g_globalUtils.ScaleByDPI(3));
    EXPECT_FALSE(Look()->IsScrollBarOwnerDrawn());
    EXPECT_EQ(Look()->GetSubmenuPopupOffset(), 1);
}
