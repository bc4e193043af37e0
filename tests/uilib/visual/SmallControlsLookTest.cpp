// Base look of combo boxes, spin buttons, control borders, edits, the calculator and the calendar colours.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/visual/SmallControlsLookAccess.h"

namespace {

// SetUp writes this into the global light colour, so an expectation of kLight shows that the look
// read that field.
const COLORREF kLight = RGB(90, 91, 92);

// Stands in for a progress control. As<CLxProgressCtrl> passes its address through the look as a
// control pointer, and ReadProgress turns it back. The pointer must never be used as a real
// control, since no window or MFC object is behind it.
struct TestProgress
{
    LxProgressLook look;
};

class ProgressControls : public TestControlLook
{
public:
    // The look asks this service for a control's settings, which lets a test set the bar colour
    // and style flags without creating a window.
    BOOL ReadProgress(CLxProgressCtrl* c, LxProgressLook& look) override
    {
        look = From<TestProgress>(c).look;
        return TRUE;
    }
};

class SmallControlsLook : public LookTest
{
protected:
    void SetUp() override
    {
        CLxVisualManager::GetInstance(); // created first, so that its colour refresh precedes the palette
        LookTest::SetUp();
        g_globalUiData.lightColor = kLight;
        // The look reaches the controls through this pointer while a test draws. The object is a
        // fixture member, so it outlives the test body.
        LxSetControlLookServices(&controls);
    }
    void TearDown() override
    {
        // The flat style belongs to the look object, not to the fixture, so a value set by one
        // test would otherwise carry over into the next. It is cleared while the base fixture is
        // still set up.
        Look()->flatDropDownLook = 0;
        LookTest::TearDown();
    }
    ProgressControls controls;
    // Sets only the global flag the look reads. The system's own contrast setting and the palette
    // stay as they are.
    void SetHighContrast(BOOL on) { g_globalUiData.isHighContrastBlack = on; }
};

// A popup parent with one child edit of the given style.
struct EditWindow
{
    CWnd parent;
    CWnd edit;
    explicit EditWindow(DWORD style)
    {
        parent.CreateEx(0, L"STATIC", L"p", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0);
        edit.CreateEx(0, L"EDIT", L"", WS_CHILD | style, CRect(0, 0, 40, 20), &parent, 1);
    }
    ~EditWindow()
    {
        // Child first: destroying the parent would take the edit's window down with it, before the
        // edit's own DestroyWindow ran.
        edit.DestroyWindow();
        parent.DestroyWindow();
    }
};

} // namespace

TEST_F(SmallControlsLook, ComboDropButtonMovesDownRightWhenDropped)
{
    struct Case
    {
        BOOL dropped;
        BOOL highlighted;
        COLORREF inside;    // (1, 8): face, or the moved sunken frame
        COLORREF right;     // (19, 8): the right edge of the button
        COLORREF outside;   // (20, 8): one pixel right of it (the moved frame's edge)
    };
    const Case cases[] = {
        {FALSE, FALSE, Palette::barFace, Palette::barHighlight, kBack},
        {FALSE, TRUE, Palette::barFace, Palette::barShadow, kBack},
        {TRUE, FALSE, Palette::barShadow, Palette::barHighlight, Palette::barHighlight},
    };
    for (const Case& c : cases) {
        // The surface is 4 pixels larger than the button each way, so the face shifted by (1, 1)
        // still lands on it. Columns 0 to 19 become 1 to 20, which is why column 20 changes only
        // in the dropped case.
        TestSurface surface(24, 20, kBack);
        Look()->DrawComboDropButtonFace(&surface.Dc(), CRect(0, 0, 20, 16), FALSE, c.dropped, c.highlighted, nullptr);
        // Column 0 is the same in each case: the shifted face starts at column 1 and leaves the
        // first column uncovered. The streamed pointer difference is the index of the failing row.
        EXPECT_EQ(surface.Color(0, 8), Palette::barHighlight) << &c - cases;
        EXPECT_EQ(surface.Color(1, 8), c.inside) << &c - cases;
        EXPECT_EQ(surface.Color(19, 8), c.right) << &c - cases;
        EXPECT_EQ(surface.Color(20, 8), c.outside) << &c - cases;
    }
}

TEST_F(SmallControlsLook, ComboFrameOnlyWhenActiveOrHighContrast)
{
    struct Case
    {
        BOOL dropped;
        BOOL highlighted;
        BOOL highContrast;
        int flat;
        COLORREF edge;  // (0, 8)
        COLORREF inner; // (1, 8)
        COLORREF right; // (19, 8)
    };
    // An idle combo gets no frame at all; highlight or high contrast brings the sunken one, shadow
    // on the left and highlight on the right. With the flat style a dropped combo leaves the outer
    // pixels alone and has its dark line one pixel further in.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, 0, kBack, kBack, kBack},
        {FALSE, TRUE, FALSE, 0, Palette::barShadow, kBack, Palette::barHighlight},
        {FALSE, FALSE, TRUE, 0, Palette::barShadow, kBack, Palette::barHighlight},
        {TRUE, FALSE, FALSE, 1, kBack, Palette::barDarkShadow, kBack},
    };
    for (const Case& c : cases) {
        // Both settings are shared state that the look reads while drawing, so each row writes
        // both, and nothing is left over from the row before.
        SetHighContrast(c.highContrast);
        Look()->flatDropDownLook = c.flat;
        TestSurface surface(20, 16, kBack);
        Look()->DrawComboFrame(&surface.Dc(), CRect(0, 0, 20, 16), FALSE, c.dropped, c.highlighted, nullptr);
        EXPECT_EQ(surface.Color(0, 8), c.edge) << &c - cases;
        EXPECT_EQ(surface.Color(1, 8), c.inner) << &c - cases;
        EXPECT_EQ(surface.Color(19, 8), c.right) << &c - cases;
    }
}

TEST_F(SmallControlsLook, ComboBackgroundIsWindowOrFramedButtonFace)
{
    for (BOOL disabled : {FALSE, TRUE}) {
        TestSurface surface(20, 16, kBack);
        Look()->FillComboBoxBackground(&surface.Dc(), CRect(0, 0, 20, 16), disabled, FALSE, FALSE, nullptr);
        EXPECT_EQ(surface.Color(10, 8), disabled ? Palette::btnFace : Palette::window);
        // Only the disabled box has a frame, seen at its left edge. The enabled one is plain
        // window colour right up to the border.
        EXPECT_EQ(surface.Color(0, 8), disabled ? Palette::barHighlight : Palette::window);
    }
}

TEST_F(SmallControlsLook, VerticalSpinSplitsWithOneBackgroundRow)
{
    // Shrunk rectangle (1, 1, 13, 11): upper half rows 1-5, background row 6, lower half rows 7-10.
    struct Case
    {
        int state;
        COLORREF upperBottomRight;
        COLORREF lowerBottomRight;
    };
    // Bit 1 presses the upper half and bit 2 the lower. 0x13 holds both bits along with 0x10, so
    // like 3 it presses neither.
    const Case cases[] = {
        {0, Palette::barShadow, Palette::barShadow},
        {1, Palette::barHighlight, Palette::barShadow},
        {2, Palette::barShadow, Palette::barHighlight},
        {3, Palette::barShadow, Palette::barShadow}, // both bits press neither half
        {0x13, Palette::barShadow, Palette::barShadow},
    };
    for (const Case& c : cases) {
        TestSurface surface(14, 12, kBack);
        Look()->DrawSpinButton(&surface.Dc(), CRect(0, 0, 14, 12), c.state, FALSE, nullptr);
        // The button is drawn in a rectangle shrunk by one pixel on each side, so the outermost
        // ring keeps the background.
        EXPECT_EQ(surface.Color(0, 0), kBack);
        // The last column and row of a half tell its state: shadow there means raised, highlight
        // means pressed.
        EXPECT_EQ(surface.Color(12, 5), c.upperBottomRight) << c.state;
        EXPECT_EQ(surface.Color(12, 10), c.lowerBottomRight) << c.state;
        EXPECT_EQ(surface.Color(3, 6), Palette::barFace) << c.state;
        // The background row isn't plain face over its whole length: it ends in a highlight pixel,
        // whichever half is pressed.
        EXPECT_EQ(surface.Color(12, 6), Palette::barHighlight) << c.state;
    }
}

TEST_F(SmallControlsLook, HorizontalSpinGivesTheRightHalfTheSmallerPart)
{
    // Shrunk width 11: right half columns 7-11, left half columns 1-6; the left one pressed.
    TestSurface surface(13, 10, kBack);
    // State 2, which presses the lower half of a vertical spin, presses the left half here. The
    // width of 11 splits into 11 / 2 = 5 columns on the right and the remaining 6 on the left.
    Look()->DrawSpinButton(&surface.Dc(), CRect(0, 0, 13, 10), 2, TRUE, nullptr);
    EXPECT_EQ(surface.Color(1, 4), Palette::barShadow);
    // Columns 6 and 7 touch, with no background column between the halves. Both are highlight: one
    // is the right edge of the pressed half, the other the left edge of the raised one.
    EXPECT_EQ(surface.Color(6, 4), Palette::barHighlight);
    EXPECT_EQ(surface.Color(7, 4), Palette::barHighlight);
    EXPECT_EQ(surface.Color(11, 4), Palette::barShadow);
}

TEST_F(SmallControlsLook, ControlBorderRingsByKind)
{
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, L"STATIC", L"d", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    struct Case
    {
        BOOL classic;
        CWnd* control;
        COLORREF left;
        COLORREF right;
    };
    // A popup window gets a ring of one colour, while a missing control is treated like an
    // ordinary one with different left and right edges. The classic version follows the same rule
    // with button colours.
    const Case cases[] = {
        {FALSE, nullptr, Palette::barDarkShadow, Palette::barLight},
        {FALSE, &popup, Palette::barShadow, Palette::barShadow},
        {TRUE, nullptr, Palette::btnShadow, kLight},
        {TRUE, &popup, Palette::btnShadow, Palette::btnShadow},
    };
    for (const Case& c : cases) {
        TestSurface surface(12, 12, kBack);
        if (c.classic)
            Look()->DrawControlBorderClassic(&surface.Dc(), CRect(0, 0, 12, 12), c.control, FALSE);
        else
            Look()->DrawControlBorder(&surface.Dc(), CRect(0, 0, 12, 12), c.control, FALSE);
        EXPECT_EQ(surface.Color(0, 6), c.left) << &c - cases;
        EXPECT_EQ(surface.Color(11, 6), c.right) << &c - cases;
        // The border is two pixels deep: the coloured ring and inside it a ring in the window
        // colour. The area within, sampled at (5, 6), must stay untouched so that the border can
        // go around finished content.
        EXPECT_EQ(surface.Color(1, 6), Palette::window) << &c - cases;
        EXPECT_EQ(surface.Color(5, 6), kBack) << &c - cases;
    }
    popup.DestroyWindow();
}

TEST_F(SmallControlsLook, ProgressBarColourFallsBackByStyle)
{
    struct Case
    {
        COLORREF own;
        BOOL visualManagerStyle;
        COLORREF expected;
    };
    // The control's own colour wins. With -1 the visual manager style takes the highlight from the
    // shared palette, and the other style asks Windows, so that expected value depends on the
    // machine running the test.
    const Case cases[] = {
        {RGB(9, 99, 9), FALSE, RGB(9, 99, 9)},
        {(COLORREF)-1, TRUE, Palette::highlight},
        {(COLORREF)-1, FALSE, ::GetSysColor(COLOR_HIGHLIGHT)},
    };
    for (const Case& c : cases) {
        TestSurface surface(10, 10, kBack);
        TestProgress progress;
        progress.look.barColor = c.own;
        progress.look.visualManagerStyle = c.visualManagerStyle;
        Look()->FillProgressBar(&surface.Dc(), As<CLxProgressCtrl>(progress), CRect(2, 2, 8, 8), 0);
        EXPECT_EQ(surface.Color(5, 5), c.expected) << &c - cases;
        // Column 1 is just left of the bar's rectangle, so the fill must not have reached it.
        EXPECT_EQ(surface.Color(1, 5), kBack);
    }
    // This default is a fixed green, separate from the highlight colours that the fill falls back
    // to.
    EXPECT_EQ(Look()->GetProgressBarDefaultColor(nullptr), RGB(0, 128, 0));
}

TEST_F(SmallControlsLook, CalculatorKeysAreLitWhenActiveAndFramedByState)
{
    struct Case
    {
        ButtonDrawState state;
        COLORREF face;
        COLORREF edge;
    };
    // A regular key has no fill of its own and shows what is behind it. Pressed and highlighted
    // keys share the light face, and only the frame edge tells them apart.
    const Case cases[] = {
        {ButtonsIsRegular, kBack, Palette::barHighlight},
        {ButtonsIsPressed, Palette::barLight, Palette::barShadow},
        {ButtonsIsHighlighted, Palette::barLight, Palette::barHighlight},
    };
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        EXPECT_TRUE(Look()->FillCalculatorButton(&surface.Dc(), CRect(0, 0, 20, 20), nullptr, c.state, 0, nullptr));
        EXPECT_EQ(surface.Color(10, 10), c.face) << c.state;
        EXPECT_EQ(surface.Color(0, 10), c.edge) << c.state;
    }
}

TEST_F(SmallControlsLook, EditBrowseButtonFrameReachesOnePixelOut)
{
    TestSurface surface(16, 16, kBack);
    // The text colour is passed by reference, so the look could change it. An arbitrary value
    // going in and coming out shows that the base look doesn't.
    COLORREF text = RGB(7, 7, 7);
    EXPECT_TRUE(Look()->DrawEditBrowseButton(&surface.Dc(), CRect(2, 2, 12, 12), nullptr, 0, text));
    EXPECT_EQ(text, RGB(7, 7, 7));
    // Right and bottom are exclusive, so column 12 is already outside the rectangle (2, 2, 12,
    // 12). The frame runs along rows and columns 1 and 12, and column 13 is untouched again.
    EXPECT_EQ(surface.Color(12, 6), Palette::darkShadow);
    EXPECT_EQ(surface.Color(6, 1), Palette::darkShadow);
    EXPECT_EQ(surface.Color(6, 12), Palette::darkShadow);
    EXPECT_EQ(surface.Color(7, 7), Palette::btnFace);
    EXPECT_EQ(surface.Color(13, 6), kBack);
}

TEST_F(SmallControlsLook, EditBackgroundBrushFollowsEditState)
{
    // Brushes are compared by address: the look must return the shared window brush object itself,
    // not another of the same colour. No edit at all counts as an ordinary one.
    EXPECT_EQ(Look()->GetEditBackgroundBrush(nullptr), &g_globalUiData.brWindow);
    {
        EditWindow plain(0);
        EXPECT_EQ(Look()->GetEditBackgroundBrush(&plain.edit), &g_globalUiData.brWindow);
    }
    {
        EditWindow readOnly(ES_READONLY);
        // Read-only and disabled edits blend into their dialog, so the brush is the one the look
        // gives for the parent window.
        EXPECT_EQ(Look()->GetEditBackgroundBrush(&readOnly.edit), Look()->GetDialogBackgroundBrush(&readOnly.parent));
    }
    {
        EditWindow disabled(WS_DISABLED);
        EXPECT_EQ(Look()->GetEditBackgroundBrush(&disabled.edit), Look()->GetDialogBackgroundBrush(&disabled.parent));
    }
}

TEST_F(SmallControlsLook, CalendarColoursByWindowStateAndContrast)
{
    CWnd disabled;
    ASSERT_TRUE(disabled.CreateEx(0, L"STATIC", L"c", WS_POPUP | WS_DISABLED, CRect(0, 0, 10, 10), nullptr, 0));
    struct Case
    {
        CWnd* window;
        BOOL highContrast;
        COLORREF text, captionFace, captionText, selectedText, otherMonthText;
    };
    // A colour left at -1 is one the look doesn't set for that state.
    const COLORREF none = (COLORREF)-1;
    // High contrast swaps the caption's face and text colours. A disabled window greys the text
    // and is the only case that also sets the selected and other-month text.
    const Case cases[] = {
        {nullptr, FALSE, Palette::btnText, Palette::btnFace, Palette::btnText, none, none},
        {nullptr, TRUE, Palette::btnText, Palette::btnText, Palette::btnFace, none, none},
        {&disabled, FALSE, Palette::grayText, Palette::btnFace, Palette::grayText, Palette::grayText, kLight},
    };
    for (const Case& c : cases) {
        SetHighContrast(c.highContrast);
        // Declared inside the loop so that each case starts from a fresh structure, and a colour
        // set for the previous window can't pass for one set now.
        DIRU_CALENDAR_THEME_COLORS colors;
        Look()->GetCalendarColors(c.window, colors);
        EXPECT_EQ(colors.face, Palette::btnFace) << &c - cases;
        EXPECT_EQ(colors.text, c.text) << &c - cases;
        EXPECT_EQ(colors.captionFace, c.captionFace) << &c - cases;
        EXPECT_EQ(colors.captionText, c.captionText) << &c - cases;
        EXPECT_EQ(colors.todayMarker, RGB(187, 85, 3));
        EXPECT_EQ(colors.selectedFace, none);
        EXPECT_EQ(colors.selectedText, c.selectedText) << &c - cases;
        EXPECT_EQ(colors.otherMonthFace, none);
        EXPECT_EQ(colors.otherMonthText, c.otherMonthText) << &c - cases;
    }
    disabled.DestroyWindow();
}

TEST_F(SmallControlsLook, PlainAnswers)
{
    // The first flag greys the text; the other two, set together in the next line, change nothing.
    EXPECT_EQ(Look()->GetComboBoxTextColor(nullptr, TRUE, FALSE, FALSE), Palette::grayText);
    EXPECT_EQ(Look()->GetComboBoxTextColor(nullptr, FALSE, TRUE, TRUE), Palette::windowText);
    // Both start at 0 and are filled through references, while the return value is the raw handle
    // of the shared window brush.
    COLORREF text = 0, back = 0;
    EXPECT_EQ(Look()->GetComboBoxColors(nullptr, text, back), (HBRUSH)g_globalUiData.brWindow.GetSafeHandle());
    EXPECT_EQ(text, Palette::windowText);
    EXPECT_EQ(back, Palette::window);
    EXPECT_EQ(Look()->GetCalculatorDisplayTextColor(), (COLORREF)-1);
    EXPECT_EQ(Look()->GetEditTextColor(nullptr), Palette::windowText);

    struct Key
    {
        BOOL third;
        int kind;
        COLORREF expected;
    };
    // With the first flag set the colour is magenta whatever the kind. Without it the kind
    // decides: 0 and 11 are blue, 1 is red.
    const Key keys[] = {{FALSE, 0, RGB(0, 0, 255)}, {FALSE, 11, RGB(0, 0, 255)}, {FALSE, 1, RGB(255, 0, 0)},
                        {TRUE, 100, RGB(255, 0, 255)}, {TRUE, 0, RGB(255, 0, 255)}};
    for (const Key& k : keys)
        EXPECT_EQ(Look()->GetCalculatorButtonTextColor(k.third, k.kind), k.expected) << k.kind;
    // High contrast overrides these colours: the key (TRUE, 0), magenta a moment ago, now takes
    // the bar text colour. It is switched on last so that the table above runs without it.
    SetHighContrast(TRUE);
    EXPECT_EQ(Look()->GetCalculatorButtonTextColor(TRUE, 0), Palette::barText);
}

TEST_F(SmallControlsLook, DateTimeButtonIsSunkenWhenPressedAndItsArrowGreyWhenDisabled)
{
    struct Case
    {
        BOOL disabled;
        BOOL pressed;
        COLORREF left;
        COLORREF right;
    };
    const Case cases[] = {
        {FALSE, FALSE, Palette::barHighlight, Palette::barShadow},
        {FALSE, TRUE, Palette::barShadow, Palette::barHighlight},
        {TRUE, FALSE, Palette::barHighlight, Palette::barShadow},
    };
    for (const Case& c : cases) {
        TestSurface surface(20, 16, kBack);
        Look()->DrawDateTimeDropButton(&surface.Dc(), CRect(0, 0, 20, 16), c.disabled, c.pressed, FALSE, nullptr);
        EXPECT_EQ(surface.Color(0, 8), c.left) << &c - cases;
        EXPECT_EQ(surface.Color(19, 8), c.right) << &c - cases;
        int black = 0, other = 0;
        // The counted area, columns 2 to 17 and rows 2 to 13, leaves out two pixels on each side.
        // The frame can't be mistaken for the arrow.
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 18; ++x) {
                const COLORREF color = surface.Color(x, y);
                black += color == RGB(0, 0, 0);
                // Each comparison adds 0 or 1. A pixel that is neither black nor face can only
                // come from an arrow in another colour.
                other += color != RGB(0, 0, 0) && color != Palette::barFace;
            }
        // An enabled button must have black pixels and no others besides the face. A disabled one
        // must have no black at all but some other colour, so a missing arrow fails in both
        // states.
        EXPECT_EQ(black > 0, !c.disabled) << &c - cases;
        EXPECT_EQ(other > 0, c.disabled) << &c - cases;
    }
}

TEST_F(SmallControlsLook, OnGlassBordersAndFillsKeepAlphaOpaque)
{
    // The switch is global, not tied to a surface, and is turned off again further down. The
    // checks in between are EXPECT, which carry on after a failure, so that line is reached.
    LxImageSwitches::SetDrawingOnGlass(TRUE);
    {
        TestSurface surface(12, 12, kBack);
        Look()->DrawControlBorder(&surface.Dc(), CRect(0, 0, 12, 12), nullptr, TRUE);
        // Off glass the same call gives a dark left and a light right edge; on glass both sides
        // share the bar shadow colour.
        EXPECT_EQ(surface.Color(0, 6), Palette::barShadow);
        EXPECT_EQ(surface.Color(11, 6), Palette::barShadow);
        EXPECT_EQ(surface.Color(1, 6), Palette::window);
        // On glass the window is composed by alpha, so a border pixel left at alpha 0 would let
        // the glass show through.
        EXPECT_EQ(surface.Alpha(0, 6), 255);
        EXPECT_EQ(surface.Alpha(1, 6), 255);
    }
    {
        // On glass the dropped face moves by (1, 1) and gets a plain frame in the bar shadow colour.
        TestSurface surface(24, 20, kBack);
        Look()->DrawComboDropButtonFace(&surface.Dc(), CRect(0, 0, 20, 16), FALSE, TRUE, FALSE, nullptr);
        EXPECT_EQ(surface.Color(0, 8), Palette::barHighlight);
        EXPECT_EQ(surface.Color(1, 8), Palette::barShadow);
        EXPECT_EQ(surface.Color(20, 8), Palette::barShadow);
        EXPECT_EQ(surface.Alpha(20, 8), 255);
    }
    LxImageSwitches::SetDrawingOnGlass(FALSE);
    {
        TestSurface surface(10, 10, kBack);
        TestProgress progress;
        progress.look.barColor = RGB(9, 99, 9);
        // The switch is off by now: the progress bar takes its glass state from the control's own
        // settings instead.
        progress.look.onGlass = TRUE;
        Look()->FillProgressBar(&surface.Dc(), As<CLxProgressCtrl>(progress), CRect(2, 2, 8, 8), 0);
        EXPECT_EQ(surface.Color(5, 5), RGB(9, 99, 9));
        EXPECT_EQ(surface.Alpha(5, 5), 255);
    }
}

TEST_F(SmallControlsLook, ToolbarEditBorderOnlyWhenHighlighted)
{
    for (BOOL highlighted : {FALSE, TRUE}) {
        TestSurface surface(20, 16, kBack);
        Look()->DrawToolbarEditBorder(&surface.Dc(), CRect(0, 0, 20, 16), FALSE, highlighted, nullptr);
        // The left side is 0 or 1 and so can be compared with the BOOL directly: the edge differs
        // from the background exactly when highlighted.
        EXPECT_EQ(surface.Color(0, 8) != kBack, highlighted);
        EXPECT_EQ(surface.Color(10, 8), kBack);
    }
}

// For judging by eye: combo buttons, date-time buttons, spins, pins, calculator keys and edit buttons.
TEST_F(SmallControlsLook, GalleryPicture)
{
    TestSurface surface(260, 100, Palette::barFace);
    CDC* dc = &surface.Dc();
    CLxVisualManager* look = Look();
    // Three columns 30 pixels apart, at x = 4, 34 and 64, with a second group moved right by 100.
    // For the combo button, i = 0 is highlighted, 1 dropped and 2 disabled.
    for (int i = 0; i < 3; ++i) {
        const int x = 4 + i * 30;
        look->DrawComboDropButtonFace(dc, CRect(x, 4, x + 18, 22), i == 2, i == 1, i == 0, nullptr);
        look->DrawDateTimeDropButton(dc, CRect(x, 28, x + 18, 46), i == 2, i == 1, FALSE, nullptr);
        look->DrawSpinButton(dc, CRect(x, 52, x + 18, 74), i + 1, FALSE, nullptr);
        // The last horizontal spin gets 0x10 instead of 3, so the picture also shows that bit
        // without either pressed bit.
        look->DrawSpinButton(dc, CRect(x, 78, x + 26, 96), i == 2 ? 0x10 : i + 1, TRUE, nullptr);
        look->FillCalculatorButton(dc, CRect(100 + x, 4, 100 + x + 26, 22), nullptr, (ButtonDrawState)i, 0, nullptr);
        look->DrawPin(dc, CRect(100 + x, 28, 100 + x + 20, 46), i == 1, i != 0, FALSE, FALSE, i == 2);
        COLORREF text = 0;
        look->DrawEditBrowseButton(dc, CRect(100 + x, 56, 100 + x + 18, 74), nullptr, i == 1 ? 1 : 0, text);
    }
    look->DrawControlBorder(dc, CRect(200, 4, 250, 30), nullptr, FALSE);
    look->DrawControlBorderClassic(dc, CRect(200, 36, 250, 62), nullptr, FALSE);
    look->FillComboBoxBackground(dc, CRect(200, 68, 250, 94), TRUE, FALSE, FALSE, nullptr);
    // Saving is the only thing checked here; the drawing itself is left to the eye.
    EXPECT_TRUE(surface.SavePng("small_controls"));
}
