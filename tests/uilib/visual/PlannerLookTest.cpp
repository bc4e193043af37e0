// Base look of the planner: captions, appointment area, appointment colours and the plain answers.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/visual/PlannerLookAccess.h"

#include <set>

namespace {

// Checks the base planner drawing by painting onto small surfaces and reading single pixels back,
// and by comparing the colours the look returns. The view and appointment pointers handed to the
// look are really plain test structs: the look asks the installed service about them, and the
// service casts them back and hands over the prepared values. The fixture installs that service
// before each test and removes it afterwards, so a test only fills in a struct or a global display
// setting, calls the look and compares.
const COLORREF kFrame = RGB(33, 44, 55);
// Nothing here installs this colour: it is the working colour the base look must answer by itself,
// as the GetPlannerWorkColor check below confirms.
const COLORREF kWork = RGB(255, 255, 0);

struct TestPlannerView
{
    LxPlannerViewLook look;
};

struct TestAppointment
{
    // Left at the marker, the look falls back to the window colour; any other value is answered as
    // it stands.
    COLORREF background = kPlannerNoColor;
};

class TestPlanner : public CLxPlannerLookServices
{
public:
    // The pointer was made by As from a TestPlannerView, so From has to name that same type. The
    // whole struct is copied on each read, so a test must set its fields before it calls the look.
    BOOL ReadView(CLxPlannerView* v, LxPlannerViewLook& look) override
    {
        look = From<TestPlannerView>(v).look;
        return TRUE;
    }
    COLORREF AppointmentBackground(CLxAppointment* a) override { return From<TestAppointment>(a).background; }
};

class PlannerLook : public LookTest
{
protected:
    void SetUp() override
    {
        CLxVisualManager::GetInstance(); // created first, so that its colour refresh precedes the palette
        LookTest::SetUp();
        g_globalUiData.windowFrameColor = kFrame;
        LxSetPlannerLookServices(&planner);
    }
    void TearDown() override
    {
        // The registration was given the address of a fixture member, so it is cleared before that
        // member goes away with the fixture.
        LxSetPlannerLookServices(nullptr);
        LookTest::TearDown();
    }
    TestPlanner planner;
};

} // namespace

TEST_F(PlannerLook, CaptionFillLineAndTextColourByKind)
{
    // Caption (0, 0, 20, 10): shrunk to (1, 1, 19, 9); the bottom line runs along row 9.
    struct Case
    {
        BOOL month, today, selected, noBottomLine;
        COLORREF text, face, line;
    };
    // The first row is a month caption that gets neither fill nor line, so both probes keep the
    // background. Today's caption keeps its line although noBottomLine is set, and a selected
    // caption is filled and underlined even in a month view.
    const Case cases[] = {
        {TRUE, FALSE, FALSE, FALSE, Palette::btnText, kBack, kBack},
        {FALSE, FALSE, FALSE, FALSE, Palette::btnText, Palette::btnFace, Palette::btnShadow},
        {FALSE, FALSE, FALSE, TRUE, Palette::btnText, Palette::btnFace, kBack},
        {FALSE, TRUE, FALSE, TRUE, Palette::btnText, Palette::barLight, Palette::barShadow},
        {TRUE, FALSE, TRUE, FALSE, Palette::highlightText, Palette::highlight, Palette::btnShadow},
    };
    for (const Case& c : cases) {
        TestSurface surface(22, 12, kBack);
        TestPlannerView view;
        view.look.monthView = c.month;
        const COLORREF text = Look()->DrawPlannerCaption(&surface.Dc(), As<CLxPlannerView>(view), CRect(0, 0, 20, 10),
                                                         c.today, c.selected, c.noBottomLine, FALSE, FALSE);
        // The pointer difference is the row's index in the table, so a failure names its case.
        EXPECT_EQ(text, c.text) << &c - cases;
        EXPECT_EQ(surface.Color(10, 4), c.face) << &c - cases;
        EXPECT_EQ(surface.Color(10, 9), c.line) << &c - cases;
        // Column 0 lies outside the shrunk caption and must stay untouched in every case.
        EXPECT_EQ(surface.Color(0, 4), kBack) << &c - cases;
    }
}

TEST_F(PlannerLook, CaptionTextHighlightBandFitsTheCaption)
{
    TestPlannerView view;
    {
        // Narrower than the text: the band fills the shrunk caption (1 to 8).
        TestSurface surface(12, 12, kBack);
        surface.Dc().SetBkMode(TRANSPARENT);
        Look()->DrawPlannerCaptionText(&surface.Dc(), As<CLxPlannerView>(view), CRect(0, 0, 10, 12),
                                       L"Wednesday", kBack, 1, TRUE, FALSE);
        EXPECT_EQ(surface.Color(0, 6), kBack);
        EXPECT_EQ(surface.Color(1, 6), Palette::highlight);
        EXPECT_EQ(surface.Color(8, 6), Palette::highlight);
        EXPECT_EQ(surface.Color(9, 6), kBack);
    }
    {
        // Wide caption, right aligned: the band is text width plus 4 at the right end.
        TestSurface surface(200, 12, kBack);
        surface.Dc().SetBkMode(TRANSPARENT);
        const int width = surface.Dc().GetTextExtent(CString(L"W")).cx + 4;
        Look()->DrawPlannerCaptionText(&surface.Dc(), As<CLxPlannerView>(view), CRect(0, 0, 200, 12), L"W", kBack, 2,
                                       TRUE, FALSE);
        // The band ends before column 199, one pixel inside the caption. With a width of 14, for
        // example, it covers columns 185 to 198: 199 - 14 = 185 is its first column and 198 - 14 =
        // 184 is still background.
        EXPECT_EQ(surface.Color(198, 1), Palette::highlight);
        EXPECT_EQ(surface.Color(199 - width, 1), Palette::highlight);
        EXPECT_EQ(surface.Color(198 - width, 1), kBack);
    }
}

TEST_F(PlannerLook, AreaFillByModeContrastAndWorkingHours)
{
    const COLORREF own = RGB(10, 200, 10);
    struct Case
    {
        BOOL highContrast;
        int mode;
        COLORREF appointment;
        BOOL working;
        COLORREF expected;
    };
    // High contrast ignores the appointment colour altogether. Otherwise that colour fills working
    // rows only: mode 3 with the same colour outside working hours still expects the button face.
    const Case cases[] = {
        {TRUE, 2, own, TRUE, Palette::window},
        {TRUE, 2, own, FALSE, Palette::btnFace},
        {FALSE, 2, own, TRUE, own},
        {FALSE, 3, own, FALSE, Palette::btnFace},
        {FALSE, 6, kPlannerNoColor, TRUE, Palette::window},
        // With more than 256 colours the day-like views' rows are plain: no dither of the work colour.
        {FALSE, 0, kPlannerNoColor, TRUE, Palette::window},
        {FALSE, 0, kPlannerNoColor, FALSE, Palette::btnFace},
        {FALSE, 4, kPlannerNoColor, TRUE, Palette::window},
        {FALSE, 5, kPlannerNoColor, FALSE, Palette::btnFace},
        {FALSE, 1, own, TRUE, own},
    };
    for (const Case& c : cases) {
        // Written in every round, so the high contrast of the first two rows does not carry over
        // into the later ones.
        g_globalUiData.isHighContrastBlack = c.highContrast;
        TestSurface surface(8, 8, kBack);
        TestPlannerView view;
        view.look.mode = c.mode;
        view.look.appointmentColor = c.appointment;
        Look()->FillPlannerArea(&surface.Dc(), As<CLxPlannerView>(view), CRect(0, 0, 8, 8), c.working);
        // Two neighbouring pixels are read because a dithered fill would show a different colour
        // in one of them.
        EXPECT_EQ(surface.Color(3, 3), c.expected) << &c - cases;
        EXPECT_EQ(surface.Color(4, 3), c.expected) << &c - cases;
    }
}

TEST_F(PlannerLook, AreaOfHatchedModesIsACheckerboardOnPaletteDisplays)
{
    // Eight bits per pixel is what brings the dither out; the rows of the test above expect plain
    // fills for the same modes.
    g_globalUiData.bitsPerPixel = 8;
    const COLORREF own = RGB(10, 200, 10);
    struct Case
    {
        int mode;
        COLORREF appointment;
        BOOL working;
        COLORREF first, second;
    };
    // The first colour is the planner's own, or the working colour when none is set. The second is
    // white during working hours and grey outside them.
    const Case cases[] = {
        {0, own, TRUE, own, kWhite},
        {1, own, FALSE, own, RGB(128, 128, 128)},
        {4, kPlannerNoColor, TRUE, kWork, kWhite},
        {5, own, TRUE, own, kWhite},
    };
    for (const Case& c : cases) {
        TestSurface surface(8, 8, kBack);
        TestPlannerView view;
        view.look.mode = c.mode;
        view.look.appointmentColor = c.appointment;
        Look()->FillPlannerArea(&surface.Dc(), As<CLxPlannerView>(view), CRect(0, 0, 8, 8), c.working);
        // A set is compared because it does not matter which colour falls on which pixel, only
        // that two neighbours show both. A plain fill would give a set of one and fail.
        const std::set<COLORREF> seen = {surface.Color(2, 2), surface.Color(3, 2)};
        EXPECT_EQ(seen, (std::set<COLORREF>{c.first, c.second})) << c.mode;
        // Diagonal neighbours must match; together with the check above this tells a checkerboard
        // from vertical stripes.
        EXPECT_EQ(surface.Color(2, 2), surface.Color(3, 3)) << c.mode;
    }
}

TEST_F(PlannerLook, AppointmentColoursByViewSelectionAndFlags)
{
    const COLORREF own = RGB(40, 80, 160);
    const COLORREF unset = kPlannerNoColor;
    struct Case
    {
        BOOL day;
        BOOL selected;
        int option;
        DWORD flags;
        COLORREF appointment;
        COLORREF background, background2, border, frame, text;
    };
    // The expected blends are computed with MixColors instead of being written as numbers, so the
    // table states which colours are mixed and in what proportion, not how the mix is rounded.
    const COLORREF workBorder = CLxDrawManager::MixColors(kWork, RGB(0, 0, 0), 75);
    const COLORREF ownBorder = CLxDrawManager::MixColors(own, RGB(0, 0, 0), 75);
    const COLORREF ownLight = CLxDrawManager::MixColors(own, kWhite, 25);
    const COLORREF highlightBorder = CLxDrawManager::MixColors(Palette::highlight, RGB(0, 0, 0), 75);
    const Case cases[] = {
        // plain appointment in a day view
        {TRUE, FALSE, 0, 0, unset, Palette::window, Palette::window, kFrame, kFrame, Palette::windowText},
        // selected outside a day view
        {FALSE, TRUE, 0, 0, unset, Palette::highlight, Palette::highlight, kFrame, kFrame, Palette::highlightText},
        // selected in a day view with option 0
        {TRUE, TRUE, 0, 0, unset, Palette::btnFace, Palette::btnFace, kFrame, kFrame, Palette::btnText},
        // selected but flag 0x4: not drawn as selected
        {FALSE, TRUE, 1, 0x4, unset, unset, unset, kFrame, kFrame, Palette::windowText},
        // shaded without a colour of the planner: the working colour, white second colour
        {TRUE, FALSE, 0, 0x1, unset, kWork, kWhite, workBorder, workBorder, Palette::windowText},
        // shaded with the planner's colour
        {FALSE, FALSE, 1, 0x1, own, own, ownLight, ownBorder, ownBorder, Palette::windowText},
        // shaded and selected outside a day view: the frame stays
        {FALSE, TRUE, 1, 0x1, own, Palette::highlight, Palette::highlight, highlightBorder, kFrame,
         Palette::highlightText},
        // not shaded, flag 0x20000, default colour taken: bar text
        {FALSE, FALSE, 1, 0x20000, unset, kWork, kWork, kFrame, kFrame, Palette::barText},
    };
    for (const Case& c : cases) {
        TestPlannerView view;
        view.look.dayView = c.day;
        view.look.appointmentColor = c.appointment;
        // All five start as the marker, so an output the look leaves unwritten fails wherever the
        // table expects a real colour.
        COLORREF background = unset, background2 = unset, border = unset, frame = unset, text = unset;
        Look()->GetPlannerAppointmentColors(As<CLxPlannerView>(view), c.selected, c.option, c.flags, background,
                                            background2, border, frame, text);
        const int i = static_cast<int>(&c - cases);
        EXPECT_EQ(background, c.background) << i;
        EXPECT_EQ(background2, c.background2) << i;
        EXPECT_EQ(border, c.border) << i;
        EXPECT_EQ(frame, c.frame) << i;
        EXPECT_EQ(text, c.text) << i;
    }
}

TEST_F(PlannerLook, HeaderCellIsRaisedButtonFace)
{
    TestSurface surface(20, 10, kBack);
    TestPlannerView view;
    Look()->DrawPlannerHeaderCell(&surface.Dc(), As<CLxPlannerView>(view), CRect(0, 0, 20, 10));
    // Light on the left edge and dark on the right is what makes the cell look raised.
    EXPECT_EQ(surface.Color(0, 5), Palette::btnHighlight);
    EXPECT_EQ(surface.Color(19, 5), Palette::btnShadow);
    EXPECT_EQ(surface.Color(10, 5), Palette::btnFace);

    // Three areas share one surface side by side, columns 0 to 9, 10 to 14 and 15 to 19, and each
    // is probed inside its own columns.
    TestSurface areas(20, 10, kBack);
    Look()->FillPlannerAllDayArea(&areas.Dc(), As<CLxPlannerView>(view), CRect(0, 0, 10, 10));
    Look()->FillPlannerDayArea(&areas.Dc(), As<CLxPlannerView>(view), CRect(10, 0, 15, 10), FALSE, FALSE);
    // Only the last argument differs from the call before: with FALSE the background shows
    // through, with TRUE the area is filled with the window colour.
    Look()->FillPlannerDayArea(&areas.Dc(), As<CLxPlannerView>(view), CRect(15, 0, 20, 10), FALSE, TRUE);
    EXPECT_EQ(areas.Color(5, 5), Palette::btnShadow);
    EXPECT_EQ(areas.Color(12, 5), kBack);
    EXPECT_EQ(areas.Color(17, 5), Palette::window);
}

TEST_F(PlannerLook, PlainAnswersAndDrawState)
{
    CLxVisualManager* look = Look();
    EXPECT_EQ(look->GetPlannerDayViewOption(), 0);
    // The marker means that the look has no text colour of its own to offer for the appointment.
    EXPECT_EQ(look->GetAppointmentTextColor(nullptr, FALSE, TRUE, 0), kPlannerNoColor);
    EXPECT_EQ(look->GetPlannerHourColor(nullptr, TRUE, TRUE), RGB(128, 128, 128));
    EXPECT_EQ(look->GetPlannerDefaultImageId(), 0u);
    EXPECT_TRUE(look->IsPlannerMonthCompact());
    EXPECT_EQ(look->GetPlannerCaptionExtraHeight(), 0);
    EXPECT_EQ(look->GetPlannerWorkColor(), kWork);
    EXPECT_EQ(look->GetPlannerSelectionColor(nullptr), Palette::highlight);
    EXPECT_EQ(look->GetPlannerSeparatorColor(nullptr), kFrame);

    TestAppointment plain, coloured;
    coloured.background = RGB(5, 6, 7);
    EXPECT_EQ(look->GetAppointmentBackgroundColor(nullptr, As<CLxAppointment>(plain)), Palette::window);
    EXPECT_EQ(look->GetAppointmentBackgroundColor(nullptr, As<CLxAppointment>(coloured)), RGB(5, 6, 7));

    TestSurface surface(10, 10, kBack);
    COLORREF line = 0;
    // One call gives three results: the returned text colour, the line colour through the
    // reference and the fill on the surface.
    EXPECT_EQ(look->FillPlannerTimeBar(&surface.Dc(), nullptr, CRect(0, 0, 10, 10), line, FALSE), Palette::btnText);
    EXPECT_EQ(line, Palette::btnShadow);
    EXPECT_EQ(surface.Color(5, 5), Palette::btnFace);

    // Both fields start non-zero so that the reset can be seen: SetPlannerDrawContext clears them
    // whatever it is given, here 5 and 7.
    look->plannerDrawPart = 3;
    look->plannerDrawSubPart = 4;
    EXPECT_EQ(look->SetPlannerDrawContext(5, 7), 0);
    EXPECT_EQ(look->plannerDrawPart, 0);
    EXPECT_EQ(look->plannerDrawSubPart, 0);
    // This setter writes plannerPart, a different field from the plannerDrawPart checked above.
    look->SetPlannerDrawPart(9);
    EXPECT_EQ(look->plannerPart, 9);
    // Put back to 0 so that the 9 does not stay behind in the look.
    look->SetPlannerDrawPart(0);
}
