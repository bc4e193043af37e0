// Office 2007 look: planner views drawn from shades of each view's base colour and the style's PLANNER colours,
// asked through the look with the records a planner passes.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"

#include <cstdlib>
#include <string>

namespace {

struct TestPlannerView2007 {
    LxPlannerViewLook look;
};

class Planner2007Services : public CLxPlannerLookServices {
public:
    BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
    {
        look = From<TestPlannerView2007>(view).look;
        return TRUE;
    }
};

bool NearPlanner(COLORREF a, COLORREF b, int tolerance = 1)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Within a few steps of either colour (the gradient's bands at its ends).
bool NearEither(COLORREF color, COLORREF a, COLORREF b)
{
    return NearPlanner(color, a, 12) || NearPlanner(color, b, 12);
}

::testing::AssertionResult IsNear(COLORREF actual, COLORREF expected, int tolerance = 1)
{
    if (NearPlanner(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "RGB(" << (int)GetRValue(actual) << ", " << (int)GetGValue(actual) << ", "
                                         << (int)GetBValue(actual) << ") is not near RGB(" << (int)GetRValue(expected)
                                         << ", " << (int)GetGValue(expected) << ", " << (int)GetBValue(expected) << ")";
}

} // namespace

// The Office 2007 look (blue) with a planner service that reads the test's view records.
class Office2007Planner : public Office2007LookTest {
protected:
    void InstallServices() override { previous = LxSetPlannerLookServices(&planner); }
    void RemoveServices() override
    {
        look->SetPlannerDrawContext(0, 0);
        look->SetPlannerDrawPart(0);
        LxSetPlannerLookServices(previous);
    }
    CLxPlannerView* View(TestPlannerView2007& view) { return As<CLxPlannerView>(view); }

    Planner2007Services planner;
    CLxPlannerLookServices* previous = nullptr;
};

// ---- Colours ----

TEST_F(Office2007Planner, ShadesOfTheBaseColour)
{
    // A saturated red and white: every product on the value is limited to 1, and so is the saturation.
    struct Case {
        COLORREF base;
        COLORREF hourFirst, hourSecond, hourNeither, selection, separator, text;
    } cases[] = {
        {RGB(255, 0, 0), RGB(255, 204, 204), RGB(255, 59, 59), RGB(255, 168, 168), RGB(143, 0, 0), RGB(217, 0, 0),
         RGB(128, 0, 0)},
        {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(143, 143, 143),
         RGB(217, 217, 217), RGB(128, 128, 128)},
    };
    for (const Case& c : cases) {
        TestPlannerView2007 view;
        view.look.backgroundColor = c.base;
        CLxPlannerView* v = View(view);
        EXPECT_EQ(look->GetPlannerBaseColor(v), c.base);
        EXPECT_TRUE(IsNear(look->GetPlannerHourShade(v, TRUE, FALSE), c.hourFirst));
        EXPECT_TRUE(IsNear(look->GetPlannerHourShade(v, TRUE, TRUE), c.hourSecond));
        EXPECT_TRUE(IsNear(look->GetPlannerHourShade(v, FALSE, FALSE), c.hourNeither));
        // The hour-line flag picks its shade whatever the working flag; else the working flag picks.
        EXPECT_TRUE(IsNear(look->GetPlannerHourColor(v, TRUE, FALSE), c.hourFirst));
        EXPECT_TRUE(IsNear(look->GetPlannerHourColor(v, TRUE, TRUE), c.hourSecond));
        EXPECT_TRUE(IsNear(look->GetPlannerHourColor(v, FALSE, TRUE), c.hourSecond));
        EXPECT_TRUE(IsNear(look->GetPlannerHourColor(v, FALSE, FALSE), c.hourNeither));
        EXPECT_TRUE(IsNear(look->GetPlannerSelectionColor(v), c.selection));
        EXPECT_TRUE(IsNear(look->GetPlannerSeparatorColor(v), c.separator));
        EXPECT_TRUE(IsNear(look->GetAppointmentTextColor(v, FALSE, TRUE, 0), c.text));
        EXPECT_EQ(look->GetPlannerWorkHourColor(v), RGB(255, 255, 255));
        // Non-working hours: the first flag's shade in day views, the second's elsewhere.
        view.look.dayView = TRUE;
        EXPECT_TRUE(IsNear(look->GetPlannerNonWorkHourColor(v), c.hourFirst));
        view.look.dayView = FALSE;
        EXPECT_TRUE(IsNear(look->GetPlannerNonWorkHourColor(v), c.hourSecond));
    }
    // A selected appointment not drawn in its own colours keeps the text colour it has.
    TestPlannerView2007 view;
    EXPECT_EQ(look->GetAppointmentTextColor(View(view), TRUE, TRUE, 0), kPlannerNoColor);
    EXPECT_NE(look->GetAppointmentTextColor(View(view), TRUE, TRUE, 4), kPlannerNoColor);
}

TEST_F(Office2007Planner, ViewWithoutItsOwnColourTakesTheStyleWorkColour)
{
    TestPlannerView2007 view;
    ASSERT_EQ(view.look.backgroundColor, kPlannerNoColor);
    EXPECT_EQ(look->GetPlannerBaseColor(View(view)), RGB(236, 244, 255));
    EXPECT_EQ(look->GetPlannerDefaultImageId(), 28447u);
}

// The base colour is the planner control's background colour, as in the 2003 look: its appointment colour plays no
// part, in the base colour or in what is drawn from it.
TEST_F(Office2007Planner, BaseColourIsTheControlsBackgroundNotItsAppointmentColour)
{
    const COLORREF work = RGB(236, 244, 255);
    struct Case {
        COLORREF background, appointment, base;
    } cases[] = {
        {kPlannerNoColor, RGB(10, 200, 30), work},
        {RGB(40, 50, 60), RGB(10, 200, 30), RGB(40, 50, 60)},
        {RGB(40, 50, 60), kPlannerNoColor, RGB(40, 50, 60)},
    };
    for (const Case& c : cases) {
        TestPlannerView2007 view;
        view.look.backgroundColor = c.background;
        view.look.appointmentColor = c.appointment;
        EXPECT_EQ(look->GetPlannerBaseColor(View(view)), c.base) << c.background << " " << c.appointment;
        EXPECT_EQ(look->CLxVisualManager2003::GetPlannerBaseColor(View(view)), c.base);
        // A day view's header cell is filled with the base colour.
        view.look.dayView = TRUE;
        TestSurface cell(30, 20, kBack);
        look->DrawPlannerHeaderCell(&cell.Dc(), View(view), CRect(0, 0, 30, 20));
        EXPECT_EQ(cell.CountOtherThan(CRect(0, 0, 30, 20), c.base), 0) << c.background << " " << c.appointment;
    }
}

// ---- Areas ----

TEST_F(Office2007Planner, AreaFillAndTodayBorderFollowTheDrawContext)
{
    TestPlannerView2007 week;
    week.look.backgroundColor = RGB(200, 100, 50);
    const COLORREF border = look->plannerTodayBorderColor;
    ASSERT_NE(border, RGB(0, 0, 0)) << "the style gives a today border colour";
    // The look's own fill, and the two-pixel border around a week view's today.
    EXPECT_EQ(look->SetPlannerDrawContext(3, 7), 7) << "the second value comes back";
    EXPECT_EQ(look->SetPlannerDrawContext(1, 1), 1);
    TestSurface surface(40, 30, kBack);
    look->FillPlannerArea(&surface.Dc(), View(week), CRect(5, 5, 35, 25), TRUE);
    const COLORREF fill = look->GetPlannerHourShade(View(week), TRUE, FALSE);
    EXPECT_EQ(surface.Color(20, 15), fill);
    EXPECT_EQ(surface.Color(5, 15), border);
    EXPECT_EQ(surface.Color(4, 15), border) << "the second frame, one to the left";
    EXPECT_EQ(surface.Color(33, 15), border) << "the right edge moved in by one";
    EXPECT_EQ(surface.Color(34, 15), border);
    EXPECT_EQ(surface.Color(20, 25), border) << "the second frame, one lower";
    EXPECT_EQ(surface.Color(3, 15), kBack);
    // A day view gets no border; without its own fill the area is the 2003 look's in this look's colours.
    TestPlannerView2007 day = week;
    day.look.dayView = TRUE;
    EXPECT_EQ(look->SetPlannerDrawContext(1, 0), 0);
    TestSurface plain(40, 30, kBack);
    look->FillPlannerArea(&plain.Dc(), View(day), CRect(5, 5, 35, 25), TRUE);
    EXPECT_EQ(plain.CountOtherThan(CRect(5, 5, 35, 25), RGB(255, 255, 255)), 0);
    EXPECT_EQ(plain.Color(4, 15), kBack);
}

TEST_F(Office2007Planner, TimeBarHeaderAllDayAndDayAreas)
{
    TestPlannerView2007 month;
    month.look.monthView = TRUE;
    TestPlannerView2007 day;
    day.look.dayView = TRUE;
    day.look.backgroundColor = RGB(60, 120, 200);
    COLORREF line = 0;
    TestSurface bar(30, 40, kBack);
    EXPECT_EQ(look->FillPlannerTimeBar(&bar.Dc(), View(day), CRect(0, 0, 30, 40), line, FALSE),
              look->plannerNcTextColor);
    EXPECT_EQ(line, look->plannerNcLineColor);
    EXPECT_EQ(bar.CountOtherThan(CRect(0, 0, 30, 40), look->plannerNcAreaColor), 0);

    // Header cells: the base colour, or the non-client colour in a month view, which alone has a border.
    TestSurface cell(30, 20, kBack);
    look->DrawPlannerHeaderCell(&cell.Dc(), View(day), CRect(0, 0, 30, 20));
    EXPECT_EQ(cell.CountOtherThan(CRect(0, 0, 30, 20), RGB(60, 120, 200)), 0);
    look->DrawPlannerHeaderCell(&cell.Dc(), View(month), CRect(0, 0, 30, 20));
    EXPECT_EQ(cell.CountOtherThan(CRect(0, 0, 30, 20), look->plannerNcAreaColor), 0);
    TestSurface borders(30, 30, kBack);
    EXPECT_FALSE(look->DrawPlannerHeaderCellBorder(&borders.Dc(), View(day), CRect(5, 5, 20, 25)));
    EXPECT_EQ(borders.CountOtherThan(CRect(0, 0, 30, 30), kBack), 0);
    EXPECT_TRUE(look->DrawPlannerHeaderCellBorder(&borders.Dc(), View(month), CRect(5, 5, 20, 25)));
    EXPECT_EQ(borders.CountOtherThan(CRect(19, 3, 20, 27), look->plannerNcTextColor), 0);
    EXPECT_EQ(borders.Color(19, 2), kBack);
    EXPECT_EQ(borders.Color(18, 10), kBack);

    TestSurface allDay(30, 20, kBack);
    look->FillPlannerAllDayArea(&allDay.Dc(), View(day), CRect(0, 0, 30, 20));
    EXPECT_EQ(allDay.Color(15, 10), look->GetPlannerHourShade(View(day), FALSE, TRUE));

    // A selected day: the left edge one in, the selection shade; today's border around it.
    TestSurface area(40, 30, kBack);
    look->FillPlannerDayArea(&area.Dc(), View(day), CRect(5, 5, 35, 25), TRUE, TRUE);
    const COLORREF border = look->plannerTodayBorderColor;
    EXPECT_EQ(area.Color(20, 15), look->GetPlannerSelectionColor(View(day)));
    EXPECT_EQ(area.Color(6, 15), border);
    EXPECT_EQ(area.Color(5, 15), border);
    EXPECT_EQ(area.Color(20, 4), border) << "the top moved up by one";
    EXPECT_EQ(area.Color(33, 15), border);
    EXPECT_EQ(area.Color(20, 25), border);
}

// ---- Captions ----

TEST_F(Office2007Planner, TodayCaptionIsTwoHalvesOfItsCaptionColours)
{
    TestPlannerView2007 week;
    // The flag after the no-border flag splits the caption; the last flag is not read.
    for (BOOL vertical : {TRUE, FALSE}) {
        TestSurface surface(60, 40, kBack);
        EXPECT_EQ(look->DrawPlannerCaption(&surface.Dc(), View(week), CRect(0, 0, 60, 40), TRUE, FALSE, FALSE, vertical,
                                           !vertical),
                  0u);
        // Each half runs between its own two caption colours: out from its middle to both its ends.
        for (int at : {1, 19, 20, 38}) {
            const int x = at * 3 / 2;
            const CPoint first = vertical ? CPoint(x, 10) : CPoint(15, at);
            const CPoint second = vertical ? CPoint(x, 30) : CPoint(45, at);
            EXPECT_TRUE(NearEither(surface.Color(first.x, first.y), look->plannerTodayCaption1StartColor,
                                   look->plannerTodayCaption1FinishColor))
                << vertical << " " << at;
            EXPECT_TRUE(NearEither(surface.Color(second.x, second.y), look->plannerTodayCaption2StartColor,
                                   look->plannerTodayCaption2FinishColor))
                << vertical << " " << at;
        }
        // Framed in the border colour, widened by one at each side outside the day view.
        EXPECT_EQ(surface.Color(30, 0), look->plannerTodayBorderColor);
        EXPECT_EQ(surface.Color(30, 39), look->plannerTodayBorderColor);
    }
    // The no-border flag leaves the frame out.
    TestSurface open(60, 40, kBack);
    look->DrawPlannerCaption(&open.Dc(), View(week), CRect(0, 0, 60, 40), TRUE, FALSE, TRUE, TRUE, FALSE);
    EXPECT_NE(open.Color(30, 0), look->plannerTodayBorderColor);
}

TEST_F(Office2007Planner, OtherCaptionsByView)
{
    TestPlannerView2007 day;
    day.look.dayView = TRUE;
    day.look.backgroundColor = RGB(90, 140, 210);
    TestPlannerView2007 month = day;
    month.look.dayView = FALSE;
    month.look.monthView = TRUE;
    // Day view: one in on every side, no frame.
    TestSurface daySurface(60, 30, kBack);
    look->DrawPlannerCaption(&daySurface.Dc(), View(day), CRect(0, 0, 60, 30), FALSE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(daySurface.Color(0, 15), kBack);
    EXPECT_EQ(daySurface.Color(30, 0), kBack);
    EXPECT_NE(daySurface.Color(1, 15), kBack);
    EXPECT_NE(daySurface.Color(30, 1), RGB(90, 140, 210));
    // Month view: framed in the base colour, one lower and one wider at each side.
    TestSurface monthSurface(62, 32, kBack);
    look->DrawPlannerCaption(&monthSurface.Dc(), View(month), CRect(1, 0, 61, 30), FALSE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(monthSurface.Color(0, 15), RGB(90, 140, 210));
    EXPECT_EQ(monthSurface.Color(61, 15), RGB(90, 140, 210));
    EXPECT_EQ(monthSurface.Color(30, 30), RGB(90, 140, 210));
    EXPECT_EQ(monthSurface.Color(30, 31), kBack);
    // With the planner's header part set, a month caption only answers the text colour.
    look->SetPlannerDrawPart(1);
    TestSurface none(60, 30, kBack);
    EXPECT_EQ(look->DrawPlannerCaption(&none.Dc(), View(month), CRect(0, 0, 60, 30), FALSE, FALSE, FALSE, TRUE, FALSE),
              look->plannerNcTextColor);
    EXPECT_EQ(none.CountOtherThan(CRect(0, 0, 60, 30), kBack), 0);
}

TEST_F(Office2007Planner, CaptionTextAndCurrentTime)
{
    TestPlannerView2007 day;
    TestSurface text(80, 20, kWhite);
    text.Dc().SetTextColor(RGB(9, 9, 9));
    EXPECT_EQ(look->DrawPlannerCaptionText(&text.Dc(), View(day), CRect(0, 0, 80, 20), L"WWW", RGB(200, 0, 0), DT_LEFT,
                                           FALSE, FALSE),
              RGB(9, 9, 9))
        << "the previous text colour is returned";
    EXPECT_EQ(text.Dc().GetTextColor(), RGB(9, 9, 9)) << "the previous text colour is put back";
    EXPECT_GT(text.CountColor(CRect(2, 0, 80, 20), RGB(200, 0, 0)), 0);
    EXPECT_EQ(text.CountOtherThan(CRect(0, 0, 2, 20), kWhite), 0) << "two pixels in";

    // The current time: a gradient towards the non-client colour and a line along the bottom.
    TestSurface now(40, 12, kBack);
    look->DrawPlannerTimeBarCurrent(&now.Dc(), View(day), CRect(0, 0, 40, 11));
    EXPECT_TRUE(IsNear(now.Color(20, 1), look->plannerNcAreaColor, 30));
    EXPECT_EQ(now.Color(20, 11), PenColor(look->penPlannerTodayLine));
}

// ---- Fallback ----

TEST_F(Office2007Planner, WithoutImagesThe2003LookDraws)
{
    g_globalUiData.isHighContrastBlack = TRUE;
    ASSERT_FALSE(look->CanDraw());
    TestPlannerView2007 week;
    week.look.appointmentColor = RGB(200, 100, 50);
    look->SetPlannerDrawContext(1, 1);
    TestSurface area(40, 30, kBack), area2003(40, 30, kBack);
    look->FillPlannerArea(&area.Dc(), View(week), CRect(5, 5, 35, 25), TRUE);
    look->CLxVisualManager2003::FillPlannerArea(&area2003.Dc(), View(week), CRect(5, 5, 35, 25), TRUE);
    EXPECT_EQ(area.CountDifferences(area2003), 0);
    TestSurface caption(60, 30, kBack), caption2003(60, 30, kBack);
    look->DrawPlannerCaption(&caption.Dc(), View(week), CRect(0, 0, 60, 30), TRUE, FALSE, FALSE, TRUE, FALSE);
    look->CLxVisualManager2003::DrawPlannerCaption(&caption2003.Dc(), View(week), CRect(0, 0, 60, 30), TRUE, FALSE,
                                                   FALSE, TRUE, FALSE);
    EXPECT_EQ(caption.CountDifferences(caption2003), 0);
    EXPECT_EQ(look->GetPlannerSelectionColor(View(week)), g_globalUiData.highlightColor);
    EXPECT_EQ(look->GetPlannerDefaultImageId(), 0u);
}

TEST_F(Office2007Planner, PaletteRefreshAfterAStyleKeepsTheHourRowsHatched)
{
    // The style loaded by the fixture gives the work colour a solid brush of its own.
    ASSERT_NE(look->plannerWorkBrush.GetSafeHandle(), nullptr);
    g_globalUiData.bitsPerPixel = 8;
    look->RefreshColors();
    ASSERT_FALSE(look->CanDraw());
    const COLORREF own = RGB(10, 200, 10);
    struct Case {
        int mode;
        BOOL working;
        COLORREF second;
    } cases[] = {{0, TRUE, kWhite}, {1, FALSE, RGB(128, 128, 128)}, {5, TRUE, kWhite}};
    for (const Case& c : cases) {
        TestPlannerView2007 view;
        view.look.mode = c.mode;
        view.look.appointmentColor = own;
        TestSurface surface(8, 8, kBack);
        look->FillPlannerArea(&surface.Dc(), View(view), CRect(0, 0, 8, 8), c.working);
        const COLORREF first = surface.Color(2, 2);
        const COLORREF next = surface.Color(3, 2);
        EXPECT_TRUE((first == own && next == c.second) || (first == c.second && next == own))
            << "mode " << c.mode << ": a checkerboard of the view's colour and the row's background";
        EXPECT_EQ(surface.Color(3, 3), first) << "mode " << c.mode;
    }
}

namespace {
// A day view drawn through the look: time bar, header captions, all-day area and hour slots.
void DrawDayViewPicture(CLxVisualManager2007* look, CLxPlannerView* v, TestSurface& surface)
{
    CDC& dc = surface.Dc();
    dc.SetBkMode(TRANSPARENT);
    COLORREF line = 0;
    const COLORREF text = look->FillPlannerTimeBar(&dc, v, CRect(0, 0, 50, 200), line, FALSE);
    look->FillPlannerHeader(&dc, v, CRect(50, 0, 260, 24));
    look->DrawPlannerCaption(&dc, v, CRect(50, 0, 155, 24), FALSE, FALSE, FALSE, TRUE, FALSE);
    look->DrawPlannerCaption(&dc, v, CRect(155, 0, 260, 24), TRUE, FALSE, FALSE, TRUE, FALSE);
    look->DrawPlannerCaptionText(&dc, v, CRect(50, 0, 155, 24), L"Monday 14", text, DT_CENTER, FALSE, FALSE);
    look->DrawPlannerCaptionText(&dc, v, CRect(155, 0, 260, 24), L"Tuesday 15", text, DT_CENTER, FALSE, FALSE);
    look->FillPlannerAllDayArea(&dc, v, CRect(50, 24, 260, 44));
    look->FillPlannerDayArea(&dc, v, CRect(155, 24, 260, 44), TRUE, FALSE);
    for (int row = 0; row < 8; row++) {
        const CRect slot(50, 44 + row * 19, 260, 63 + row * 19);
        const BOOL working = row >= 2 && row < 7;
        look->SetPlannerDrawContext(0, 0);
        look->FillPlannerArea(&dc, v, slot, working);
        CPen pen(PS_SOLID, 1, look->GetPlannerHourColor(v, working, TRUE));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(50, slot.bottom - 1);
        dc.LineTo(260, slot.bottom - 1);
        dc.SelectObject(old);
        CString hour;
        hour.Format(L"%d:00", 7 + row);
        look->DrawPlannerCaptionText(&dc, v, CRect(0, slot.top, 50, slot.bottom), hour, text, DT_RIGHT, FALSE, FALSE);
    }
    look->DrawPlannerTimeBarCurrent(&dc, v, CRect(0, 100, 50, 104));
    CBrush separator(look->GetPlannerSeparatorColor(v));
    dc.FillRect(CRect(155, 24, 156, 200), &separator);
}
} // namespace

TEST_F(Office2007Planner, DayViewPicture)
{
    TestPlannerView2007 day;
    day.look.dayView = TRUE;
    TestSurface surface(260, 200, kWhite);
    CLxPlannerView* v = View(day);
    DrawDayViewPicture(look, v, surface);
    EXPECT_TRUE(surface.SavePng("office2007_planner_day_blue"));
    EXPECT_EQ(surface.Color(10, 60), look->plannerNcAreaColor);
    EXPECT_EQ(surface.Color(100, 90), RGB(255, 255, 255)) << "working hours are white";
    EXPECT_EQ(surface.Color(100, 50), look->GetPlannerNonWorkHourColor(v));
}

TEST_F(Office2007Planner, DayViewPicturesOfEveryStyle)
{
    TestPlannerView2007 day;
    day.look.dayView = TRUE;
    CLxPlannerView* v = View(day);
    for (const OfficeStyle& style : kOfficeStyles) {
        look = UseOfficeStyle(style);
        ASSERT_TRUE(look->CanDraw()) << style.name;
        TestSurface surface(260, 200, kWhite);
        DrawDayViewPicture(look, v, surface);
        EXPECT_TRUE(surface.SavePng(std::string("planner_day_") + style.name));
        // The time bar takes the style's frame colour and the slots its working and other hours' colours.
        EXPECT_EQ(surface.Color(10, 60), look->plannerNcAreaColor) << style.name;
        EXPECT_EQ(surface.Color(100, 50), look->GetPlannerNonWorkHourColor(v)) << style.name;
    }
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Silver);
    look = UseOfficeStyle(kOfficeStyles[0]);
}
