// Base look of push buttons, check boxes, popup windows and the item hooks.
#include "LookFixture.h"
#include "tests/TestSurface.h"

using ButtonsLook = LookTest;

TEST_F(ButtonsLook, ButtonFaceByState)
{
    struct Case
    {
        BOOL pushed;
        BOOL hot;
        BOOL isDefault;
        COLORREF outer;       // left edge
        COLORREF outerRight;  // right edge
    };
    // Sunken needs both pushed and hot. A button that is pushed while the pointer is elsewhere
    // looks raised, and the default flag darkens both outer edges.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, Palette::barLight, Palette::barDarkShadow},       // raised
        {TRUE, FALSE, FALSE, Palette::barLight, Palette::barDarkShadow},        // pushed but not hot: raised
        {TRUE, TRUE, FALSE, Palette::barDarkShadow, Palette::barHighlight},     // sunken
        {FALSE, FALSE, TRUE, Palette::barDarkShadow, Palette::barDarkShadow},   // default: dark outer frame
    };
    for (const Case& c : cases) {
        TestSurface surface(40, 20, kBack);
        TestButton button;
        button.pushed = c.pushed;
        button.hot = c.hot;
        button.isDefault = c.isDefault;
        // The face drawing hands the text colour back through this reference, so one call yields
        // both the pixels and the colour the caller should write with.
        COLORREF text = 0;
        EXPECT_TRUE(Look()->DrawButtonFace(&surface.Dc(), CRect(0, 0, 40, 20), As<CLxButton>(button), text));
        EXPECT_EQ(text, Palette::barText);
        // The pointer difference is the row number in the table, printed on failure to tell which
        // case broke.
        EXPECT_EQ(surface.Color(0, 10), c.outer) << &c - cases;
        // Column 39 is the last one, because the right edge of a 40 wide rectangle is exclusive.
        EXPECT_EQ(surface.Color(39, 10), c.outerRight) << &c - cases;
        EXPECT_EQ(surface.Color(20, 10), Palette::barFace) << &c - cases;
    }
}

TEST_F(ButtonsLook, DisabledDefaultButtonIsGreyWithDarkFrame)
{
    CWnd window;
    // The disabled state is taken from a real window's WS_DISABLED style, so a window has to
    // exist; TestButton is given nothing but its handle.
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"b", WS_POPUP | WS_DISABLED, CRect(0, 0, 10, 10), nullptr, 0));
    TestSurface surface(40, 20, kBack);
    TestButton button;
    // The handle is borrowed. The window must stay alive until DrawButtonFace has returned, which
    // is why it is destroyed at the end of the test.
    button.hwnd = window.GetSafeHwnd();
    button.isDefault = TRUE;
    COLORREF text = 0;
    Look()->DrawButtonFace(&surface.Dc(), CRect(0, 0, 40, 20), As<CLxButton>(button), text);
    EXPECT_EQ(text, Palette::grayText);
    EXPECT_EQ(surface.Color(0, 10), Palette::barDarkShadow);
    window.DestroyWindow();
}

TEST_F(ButtonsLook, PushButtonLeavesFaceToButtonWithoutTheme)
{
    // The theme handle is taken away for this test and put back on the last line. The checks in
    // between use EXPECT, which carries on after a failure; an ASSERT would return early and leave
    // the look without its button theme.
    HTHEME saved = Look()->themeButton;
    Look()->themeButton = nullptr;
    TestSurface surface(40, 20, kBack);
    TestButton button;
    // FALSE tells the caller that nothing was drawn and that it has to paint the face itself. The
    // untouched centre pixel confirms it.
    EXPECT_FALSE(Look()->DrawPushButton(&surface.Dc(), CRect(0, 0, 40, 20), As<CLxButton>(button), 0));
    EXPECT_EQ(surface.Color(20, 10), kBack);
    Look()->themeButton = saved;
}

TEST_F(ButtonsLook, PressedOrHotButtonBorder)
{
    struct Case
    {
        BOOL pushed;
        BOOL hot;
        COLORREF topLeft;
    };
    // A pushed button is drawn pressed whether or not the pointer is still over it.
    const Case cases[] = {{FALSE, FALSE, kBack},
                          {FALSE, TRUE, Palette::barHighlight},
                          {TRUE, TRUE, Palette::barShadow},
                          {TRUE, FALSE, Palette::barShadow}};
    // Each case draws the border and the fill on separate surfaces, so that a pixel of one cannot
    // pass for the other. Pushed wins over hot in both: the row with both flags set expects the
    // shadow edge and a fill.
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        TestButton button;
        button.pushed = c.pushed;
        button.hot = c.hot;
        CRect rect(0, 0, 20, 20);
        Look()->DrawPressedOrHotButtonBorder(&surface.Dc(), &rect, As<CLxButton>(button), 0);
        EXPECT_EQ(surface.Color(0, 10), c.topLeft) << &c - cases;
        TestSurface fill(20, 20, kBack);
        Look()->FillPressedOrHotButton(&fill.Dc(), CRect(0, 0, 20, 20), As<CLxButton>(button));
        // Being hot alone changes the border but not the interior; the centre is filled exactly in
        // the rows where pushed is TRUE.
        EXPECT_EQ(fill.Color(10, 10) != kBack, c.pushed == TRUE) << &c - cases;
        // The fill keeps clear of the outermost column even when pushed, which leaves that column
        // to the border.
        EXPECT_EQ(fill.Color(0, 10), kBack) << &c - cases;
    }
}

TEST_F(ButtonsLook, CheckBoxStates)
{
    struct Case
    {
        int state;
        BOOL enabled;
        COLORREF interior;
    };
    // Both rows are unchecked, so the centre shows the plain interior: window colour when enabled,
    // bar face when disabled.
    const Case cases[] = {{0, TRUE, Palette::window}, {0, FALSE, Palette::barFace}};
    for (const Case& c : cases) {
        TestSurface surface(13, 13, kBack);
        Look()->DrawCheckBox(&surface.Dc(), CRect(0, 0, 13, 13), c.state, FALSE, FALSE, c.enabled);
        // The two frame lines are expected at columns 1 and 2, so the box sits one pixel inside
        // the 13 x 13 rectangle.
        EXPECT_EQ(surface.Color(1, 6), Palette::barDarkShadow) << c.enabled;
        EXPECT_EQ(surface.Color(2, 6), Palette::barShadow) << c.enabled;
        EXPECT_EQ(surface.Color(6, 6), c.interior) << c.enabled;
    }
    // Checked: the check glyph puts dark pixels inside the box.
    TestSurface checked(13, 13, kBack);
    Look()->DrawCheckBox(&checked.Dc(), CRect(0, 0, 13, 13), 1, FALSE, FALSE, TRUE);
    int marks = 0;
    // Columns and rows 3 to 9 lie inside both frame lines, so a pixel there that is not window
    // colour can only come from the check glyph. The glyph's exact shape is left open; one such
    // pixel is enough.
    for (int y = 3; y < 10; ++y)
        for (int x = 3; x < 10; ++x)
            marks += checked.Color(x, y) != Palette::window;
    EXPECT_GT(marks, 0);
}

TEST_F(ButtonsLook, RadioButtonDotOnlyWhenChecked)
{
    for (BOOL checkedState : {FALSE, TRUE}) {
        TestSurface surface(15, 15, kBack);
        Look()->DrawRadioButton(&surface.Dc(), CRect(0, 0, 15, 15), checkedState, FALSE, FALSE, TRUE);
        // Pixel 7 is the exact middle of 0 to 14, where the dot sits. Unchecked it shows the
        // highlight colour, checked the shadow colour, and each comparison below must hold in one
        // pass and fail in the other.
        const COLORREF centre = surface.Color(7, 7);
        EXPECT_EQ(centre == Palette::barHighlight, !checkedState);
        EXPECT_EQ(centre == Palette::barShadow, checkedState);
    }
}

TEST_F(ButtonsLook, PopupWindowButtonBorder)
{
    struct Case
    {
        BOOL pushed;
        BOOL hot;
        COLORREF outer;
    };
    // As with the push button face, pushed without hot still gives the raised edge; both flags
    // together give the sunken one.
    const Case cases[] = {
        {FALSE, TRUE, Palette::barLight}, {TRUE, FALSE, Palette::barLight}, {TRUE, TRUE, Palette::barDarkShadow}};
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        TestButton button;
        button.pushed = c.pushed;
        button.hot = c.hot;
        Look()->DrawPopupWindowButtonBorder(&surface.Dc(), CRect(0, 0, 20, 20), As<CLxPopupWndButton>(button));
        EXPECT_EQ(surface.Color(0, 10), c.outer) << &c - cases;
    }
}

TEST_F(ButtonsLook, PopupWindowCaption)
{
    struct Case
    {
        BOOL smallCaption;
        BOOL captionColors;
        COLORREF fill;
        COLORREF text;
    };
    // The captionColors flag decides for a small caption. The last row shows that a caption of
    // normal size gets the caption colours even with the flag off.
    const Case cases[] = {{TRUE, TRUE, Palette::activeCaption, Palette::captionText},
                          {TRUE, FALSE, Palette::barFace, Palette::barText},
                          {FALSE, FALSE, Palette::activeCaption, Palette::captionText}};
    for (const Case& c : cases) {
        TestSurface surface(30, 10, kBack);
        TestPopupWindow window;
        window.look.smallCaption = c.smallCaption;
        window.look.captionColors = c.captionColors;
        // The return value is the text colour that belongs to the fill just painted, so the two
        // must change together: caption text on the caption colour, bar text on the bar face.
        EXPECT_EQ(Look()->FillPopupWindowCaption(&surface.Dc(), CRect(0, 0, 30, 10), As<CLxPopupWindow>(window)),
                  c.text);
        EXPECT_EQ(surface.Color(15, 5), c.fill);
    }
}

TEST_F(ButtonsLook, PopupWindowBorderAndRoundedFrame)
{
    TestSurface surface(30, 30, kBack);
    Look()->DrawPopupWindowBorder(&surface.Dc(), CRect(0, 0, 30, 30));
    // Row 15 is half way down, clear of the corners, so these probes see nothing but the vertical
    // edges. Columns 0 and 1 are the outer and inner line on the left, column 28 is the inner line
    // on the right.
    EXPECT_EQ(surface.Color(0, 15), Palette::barDarkShadow);
    EXPECT_EQ(surface.Color(1, 15), Palette::barHighlight);
    EXPECT_EQ(surface.Color(28, 15), Palette::barShadow);
    // Wipes the first border, so that the colours checked next can only come from the rounded
    // frame.
    surface.Fill(kBack);
    Look()->DrawPopupWindowRoundedFrame(&surface.Dc(), CRect(0, 0, 30, 30), nullptr, 6);
    EXPECT_EQ(surface.Color(0, 15), Palette::barShadow);
    EXPECT_EQ(surface.Color(1, 15), Palette::barLight);
    // The centre keeps the ground colour: the call draws a frame and does not fill the window.
    EXPECT_EQ(surface.Color(15, 15), kBack);
}

TEST_F(ButtonsLook, ItemTextOfDisabledWindowIsGrey)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"s", WS_POPUP | WS_DISABLED, CRect(0, 0, 10, 10), nullptr, 0));
    TestSurface surface(60, 20, RGB(255, 255, 255));
    LxItemLook item;
    item.text = L"WWWW";
    // Red is the colour the caller asks for. The disabled window must override it, so no red may
    // appear at all.
    Look()->DrawItemText(&surface.Dc(), &window, &item, CRect(0, 0, 60, 20), 0, RGB(255, 0, 0));
    int grey = 0, red = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            // Only exact matches are counted. Smoothed edge pixels are mixtures and count for
            // neither colour, which is why grey just has to be above zero.
            grey += surface.Color(x, y) == Palette::grayText;
            red += surface.Color(x, y) == RGB(255, 0, 0);
        }
    EXPECT_GT(grey, 0);
    EXPECT_EQ(red, 0);
    window.DestroyWindow();
}

TEST_F(ButtonsLook, ItemMarkersByState)
{
    struct Case
    {
        int state;
        BOOL markerA;
        BOOL fillMarker;
    };
    // States 1 and 64 get both markers, 2048 gets marker A but no fill marker, and 0 gets neither,
    // so the two methods must not share one state test.
    const Case cases[] = {{1, TRUE, TRUE}, {64, TRUE, TRUE}, {2048, TRUE, FALSE}, {0, FALSE, FALSE}};
    for (const Case& c : cases) {
        TestSurface a(20, 10, kBack), f(20, 10, kBack);
        Look()->DrawItemMarkerA(&a.Dc(), nullptr, nullptr, CRect(0, 0, 20, 10), c.state, RGB(0, 99, 0));
        Look()->FillItemMarker(&f.Dc(), nullptr, CRect(0, 0, 20, 10), c.state, RGB(0, 99, 0));
        EXPECT_EQ(a.Color(5, 5) == RGB(0, 99, 0), c.markerA) << c.state;
        // Marker A stops short of the right edge: the last column keeps the ground colour even in
        // the states where column 5 is painted.
        EXPECT_EQ(a.Color(19, 5), kBack) << c.state;
        EXPECT_EQ(f.Color(5, 5) == RGB(0, 99, 0), c.fillMarker) << c.state;
    }
}

TEST_F(ButtonsLook, OwnerDrawItemWithoutBackColourUsesWindowColour)
{
    TestSurface surface(20, 10, kBack);
    // With no window there is nobody to ask for a back colour, so the item is filled with the
    // window colour, and the matching window text colour is returned for the caller to write with.
    EXPECT_EQ(Look()->FillOwnerDrawItem(&surface.Dc(), nullptr, CRect(0, 0, 20, 10)), Palette::windowText);
    EXPECT_EQ(surface.Color(10, 5), Palette::window);
}

TEST_F(ButtonsLook, LinkAndSmartDockingColours)
{
    // The three link getters differ on purpose in these checks: the flag switches GetLinkColor
    // between link and bar text, the popup window has its own link colour, and the URL link keeps
    // the link colour even with FALSE.
    EXPECT_EQ(Look()->GetLinkColor(TRUE), Palette::link);
    EXPECT_EQ(Look()->GetLinkColor(FALSE), Palette::barText);
    EXPECT_EQ(Look()->GetPopupWindowLinkColor(nullptr, TRUE), Palette::linkAlt);
    EXPECT_EQ(Look()->GetURLLinkColor(nullptr, FALSE), Palette::link);
    COLORREF fill = 0, border = 0;
    // Both colours come back through pointers, while the highlight colour below has a getter of
    // its own.
    Look()->GetSmartDockingMarkerColors(&fill, &border);
    EXPECT_EQ(fill, Palette::barFace);
    EXPECT_EQ(border, Palette::barShadow);
    EXPECT_EQ(Look()->GetSmartDockingHighlightColor(), Palette::activeCaption);
}

TEST_F(ButtonsLook, ItemArrowPointsDownForStateOne)
{
    // Each arrow gets a fresh surface, because the check for unpainted pixels would fail if the
    // other arrow had been drawn there too.
    TestSurface down(20, 20, kBack), right(20, 20, kBack);
    Look()->DrawItemArrow(&down.Dc(), nullptr, nullptr, CRect(0, 0, 20, 20), 1, RGB(0, 0, 0));
    Look()->DrawItemArrow(&right.Dc(), nullptr, nullptr, CRect(0, 0, 20, 20), 0, RGB(0, 0, 0));
    // Down: below the centre is filled, above is not.
    EXPECT_EQ(down.Color(11, 11), RGB(0, 0, 0));
    EXPECT_EQ(down.Color(11, 8), kBack);
    // Right: left of the tip is filled above and below the centre line.
    EXPECT_EQ(right.Color(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(right.Color(13, 10), kBack);
}

TEST_F(ButtonsLook, OwnerDrawItemOfWindowThatDoesNotAnswerIsNotBlack)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Black is 0 as a COLORREF, so a plain 0 could not tell a missing answer from a real black.
    // The query reports (COLORREF)-1, which is no RGB value, and the fill below then falls back to
    // the window colour.
    EXPECT_EQ(CLxVisualManager::SendQueryBackColor(&window), (COLORREF)-1);
    TestSurface surface(20, 10, kBack);
    Look()->FillOwnerDrawItem(&surface.Dc(), &window, CRect(0, 0, 20, 10));
    EXPECT_EQ(surface.Color(10, 5), Palette::window);
    window.DestroyWindow();
}

TEST_F(ButtonsLook, ThemedPathsDrawWithSystemTheme)
{
    // The test needs visual styles to be active; without a theme handle it stops here rather than
    // passing with nothing checked.
    ASSERT_NE(Look()->themeProgress, nullptr);
    TestSurface selected(40, 16, kBack);
    Look()->FillSelectedItem(&selected.Dc(), nullptr, CRect(0, 0, 40, 16), CRect(0, 0, 40, 16), 0);
    EXPECT_NE(selected.Color(20, 8), kBack);
    // Being different from the plain highlight colour as well shows that the themed path painted
    // the item, not a solid highlight fill.
    EXPECT_NE(selected.Color(20, 8), Palette::highlight);

    ASSERT_NE(Look()->themeTrackBar, nullptr);
    TestSurface thumb(20, 30, kBack);
    Look()->DrawSliderThumb(&thumb.Dc(), nullptr, CRect(5, 5, 15, 25), FALSE, FALSE, FALSE, FALSE, FALSE, FALSE,
                            FALSE);
    // The point (10, 15) is the middle of the thumb rectangle, which spans columns 5 to 14 and
    // rows 5 to 24.
    EXPECT_NE(thumb.Color(10, 15), kBack);
}

TEST_F(ButtonsLook, CheckedButtonFaceIsSunkenEvenWhenNotPushed)
{
    CWnd window;
    // This has to be a window of the system BUTTON class, because that class keeps the check state
    // set by BM_SETCHECK. A window of a plain class would have no such state to report.
    ASSERT_TRUE(window.CreateEx(0, L"BUTTON", L"c", WS_POPUP | BS_CHECKBOX, CRect(0, 0, 10, 10), nullptr, 0));
    window.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    TestSurface surface(40, 20, kBack);
    TestButton button;
    button.hwnd = window.GetSafeHwnd();
    COLORREF text = 0;
    // Neither pushed nor hot is set here, so the sunken edges can only follow from the window's
    // check state. They are the same colours as in the pushed and hot row of ButtonFaceByState.
    Look()->DrawButtonFace(&surface.Dc(), CRect(0, 0, 40, 20), As<CLxButton>(button), text);
    EXPECT_EQ(surface.Color(0, 10), Palette::barDarkShadow);
    EXPECT_EQ(surface.Color(39, 10), Palette::barHighlight);
    EXPECT_EQ(surface.Color(1, 10), Palette::barShadow);
    window.DestroyWindow();
}
