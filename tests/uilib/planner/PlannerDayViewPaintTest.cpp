// The day view's painting on real planner windows, checked by defining pixels: working and non-working rows (with
// and without the owner's answer), the selected rows, the current-time marker, an appointment's frame, shadow,
// duration strip and selection handles, the all-day bar, a whole-day selected caption and an image in a box's
// first line.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2010.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace plannertest;

namespace {

// A day view whose owner answers every interval with one kind.
class CAnsweringDayView : public CLxPlannerViewDay {
public:
    int kind = TimeIntervalDefault;
    COLORREF working = 0xFF000000;
    COleDateTime clock; // the time it reads; zero: the real clock
    void SetTimeFlags(int flags) { timeDisplayFlags = flags; }
    COleDateTime ReadClock() const override { return clock.m_dt != 0.0 ? clock : CLxPlannerViewDay::ReadClock(); }
    // A text for the row that starts at textHour, in textColor within the row grown by textMargins.
    int textHour = -1;
    CString text;
    CRect textMargins;
    COLORREF textColor = RGB(0, 0, 0);
    // The rectangles the caption backgrounds were drawn in.
    std::vector<CRect> captionBackgrounds;
    COLORREF OnDrawCaption(CDC* pDC, const CRect& rect, BOOL today, BOOL selected, BOOL option) override
    {
        captionBackgrounds.push_back(rect);
        return CLxPlannerViewDay::OnDrawCaption(pDC, rect, today, selected, option);
    }
    int QueryTimeIntervalInfo(DWORD, const COleDateTime& start, const COleDateTime&, TimeIntervalInfo& info) override
    {
        info.workingColor = working;
        if (start.GetHour() == textHour && start.GetMinute() == 0) {
            info.text = text;
            info.textMargins = textMargins;
            info.textColor = textColor;
        }
        return kind;
    }
};

// Draws a box's times on its own.
class CTimesDayView : public CLxPlannerViewDay {
public:
    using CLxPlannerViewDay::DrawBoxTimes;
};

// A look that gives each kind of time-grid line a colour of its own: red for working time, green for hour lines.
class CHourLinesLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CHourLinesLook)
public:
    COLORREF GetPlannerHourColor(CLxPlannerView*, BOOL working, BOOL hourLine) override
    {
        return RGB(working ? 200 : 100, hourLine ? 200 : 100, 7);
    }
};
IMPLEMENT_DYNCREATE(CHourLinesLook, CLxVisualManager)

// A look whose day-view option asks for a caption background under each part of a two-line caption.
class CDayViewOptionLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CDayViewOptionLook)
public:
    int GetPlannerDayViewOption() override { return 1; }
};
IMPLEMENT_DYNCREATE(CDayViewOptionLook, CLxVisualManager)

// A look that gives appointment times a green of their own; it keeps the timed flag it was asked with.
class CTimesColourLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CTimesColourLook)
public:
    static constexpr COLORREF kTimes = RGB(0, 150, 0);
    static inline int askedTimed = -1;
    COLORREF GetAppointmentTextColor(CLxPlannerView*, BOOL, BOOL timed, DWORD) override
    {
        askedTimed = timed;
        return kTimes;
    }
};
IMPLEMENT_DYNCREATE(CTimesColourLook, CLxVisualManager)

// Makes a look the current one for a scope; the base look again afterwards.
struct LookScope {
    explicit LookScope(CRuntimeClass* look) { CLxVisualManager::SetDefaultManager(look); }
    ~LookScope() { CLxVisualManager::SetDefaultManager(nullptr); }
};

class CAnsweringPlanner : public CLxPlannerManagerCtrl {
public:
    CLxPlannerView* CreateView(int type) override
    {
        return type == PlannerViewType::Day ? new CAnsweringDayView : CLxPlannerManagerCtrl::CreateView(type);
    }
};

class PlannerDayPaintFixture : public PlannerFixture<CWnd, CAnsweringPlanner> {
protected:
    void SetUp() override { ASSERT_TRUE(CreateOwner(CRect(40, 40, 940, 760), FALSE)); }
    void Create(int scale = TimeScale60Minutes, const COleDateTime& date = Date(2024, 1, 10))
    {
        planner.timeScale = scale;
        planner.showScrollBars = FALSE;
        const int rows = 24 * 60 / GetTimeScaleStepMinutes(scale);
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 600, rows * 22 + 80)));
        planner.SetDate(date);
    }
    CAnsweringDayView& View() { return *static_cast<CAnsweringDayView*>(planner.GetView()); }
    std::unique_ptr<TestSurface> Paint()
    {
        CRect client;
        planner.GetClientRect(client);
        auto surface = std::make_unique<TestSurface>(client.Width(), client.Height(), RGB(1, 2, 3));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface->Dc().GetSafeHdc()), PRF_CLIENT);
        return surface;
    }
    // The inside of a grid row (its lines left out) of the first day, counted from midnight.
    CRect RowInside(int row, int day = 0)
    {
        const CRect cell = View().GetDayRects()[day];
        const int h = View().GetRowHeight();
        const int top = cell.top + (row - View().GetFirstVisibleRow()) * h;
        return CRect(cell.left + g_globalUtils.ScaleByDPI(6) + 3, top + 1, cell.right - 2, top + h - 2);
    }
    CLxAppointment* Add(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text)
    {
        CLxAppointment* appointment = NewAppointment(start, finish, text);
        planner.AddAppointment(appointment);
        return FindShown(planner.GetQueryedAppointments(), text);
    }
};

} // namespace

TEST_F(PlannerDayPaintFixture, WorkingRowsFollowTheHoursTheWeekendAndTheOwnersAnswer)
{
    struct XCase {
        const char* name;
        COleDateTime date;
        int kind;
        int row;
        bool working;
    };
    const XCase cases[] = {
        {"Wednesday 10:00", Date(2024, 1, 10), TimeIntervalDefault, 10, true},
        {"Wednesday 6:00", Date(2024, 1, 10), TimeIntervalDefault, 6, false},
        {"Wednesday 18:00", Date(2024, 1, 10), TimeIntervalDefault, 18, false},
        {"Saturday 10:00", Date(2024, 1, 13), TimeIntervalDefault, 10, false},
        {"answered non-working at 10:00", Date(2024, 1, 10), TimeIntervalNonWorking, 10, false},
        {"answered working at 6:00", Date(2024, 1, 10), TimeIntervalWorking, 6, true},
        {"answered work hours on Saturday 10:00", Date(2024, 1, 13), TimeIntervalWorkHours, 10, true},
        {"answered work hours at 20:00", Date(2024, 1, 10), TimeIntervalWorkHours, 20, false},
    };
    Create();
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        View().kind = c.kind;
        planner.SetDate(c.date);
        View().SetSelection(Date(2024, 1, 1), Date(2024, 1, 1), FALSE);
        const auto surface = Paint();
        const CRect inside = RowInside(c.row);
        const int area = inside.Width() * inside.Height();
        // The base look fills working rows with the window colour and other rows with the button face, plainly.
        const COLORREF fill = c.working ? g_globalUiData.windowColor : g_globalUiData.btnFaceColor;
        EXPECT_EQ(surface->CountColor(inside, fill), area);
    }
    // An owner's working colour fills the row.
    View().kind = TimeIntervalWorking;
    View().working = RGB(10, 200, 30);
    planner.SetDate(Date(2024, 1, 10));
    const auto surface = Paint();
    const CRect inside = RowInside(3);
    EXPECT_EQ(surface->CountColor(inside, RGB(10, 200, 30)), inside.Width() * inside.Height());
}

TEST_F(PlannerDayPaintFixture, TheOwnersRowTextStartsAtTheTopOfItsRectangle)
{
    Create();
    planner.SetDate(Date(2024, 1, 10));
    View().SetSelection(Date(2024, 1, 1), Date(2024, 1, 1), FALSE);
    // The 23:00 row's text rectangle reaches one row above and one below it: the text stands at its top, in the
    // 22:00 row, not in the middle.
    const int h = View().GetRowHeight();
    View().textHour = 23;
    View().text = L"Lunch";
    View().textMargins = CRect(0, -h, 0, -h);
    View().textColor = RGB(200, 0, 100);
    const auto surface = Paint();
    EXPECT_GT(surface->CountColor(RowInside(22), RGB(200, 0, 100)), 0);
    EXPECT_EQ(surface->CountColor(RowInside(23), RGB(200, 0, 100)), 0);
}

TEST_F(PlannerDayPaintFixture, ATimedTripsStripInTheFirstColumnStartsAtTheDaysEdge)
{
    Create();
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11, 23, 59));
    View().SetSelection(Date(2024, 1, 1), Date(2024, 1, 1), FALSE);
    CLxAppointment* trip = NewAppointment(Date(2024, 1, 9, 10), Date(2024, 1, 12, 12), L"trip");
    trip->SetDurationColor(RGB(10, 200, 30));
    planner.AddAppointment(trip);
    const auto surface = Paint();
    const int stripWidth = g_globalUtils.ScaleByDPI(6);
    // Both columns' strips are stripWidth wide: the first from the day's left edge, the next one pixel in, after
    // the line between the days.
    for (int d = 0; d < 2; ++d) {
        const CRect day = View().GetDayRects()[d];
        const int y = day.CenterPoint().y;
        const int left = day.left + (d == 0 ? 0 : 1);
        EXPECT_EQ(surface->CountColor(CRect(day.left - 1, y, day.left + stripWidth + 2, y + 1), RGB(10, 200, 30)),
                  day.left + stripWidth - left)
            << d;
        EXPECT_EQ(surface->Color(left, y), RGB(10, 200, 30)) << d;
    }
}

// The grid's lines ask the look for their colour with the row's working state and whether the line ends an hour.
TEST_F(PlannerDayPaintFixture, GridLinesTakeTheLooksColourForWorkingTimeAndHourLines)
{
    LookScope look(RUNTIME_CLASS(CHourLinesLook));
    Create(TimeScale30Minutes);
    View().SetSelection(Date(2024, 1, 1), Date(2024, 1, 1), FALSE);
    const auto surface = Paint();
    struct XCase {
        const char* name;
        int row; // half hours from midnight
        COLORREF line;
    };
    const XCase cases[] = {
        {"10:00, working, step line", 20, RGB(200, 100, 7)},
        {"10:30, working, hour line", 21, RGB(200, 200, 7)},
        {"4:00, non-working, step line", 8, RGB(100, 100, 7)},
        {"4:30, non-working, hour line", 9, RGB(100, 200, 7)},
    };
    const CRect cell = View().GetDayRects()[0];
    const int h = View().GetRowHeight();
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int y = cell.top + (c.row - View().GetFirstVisibleRow() + 1) * h - 1;
        EXPECT_EQ(c.line, surface->Color(cell.CenterPoint().x, y));
    }
}

TEST_F(PlannerDayPaintFixture, Office2010HeaderStartsWithAnHourColumnAfterTheTimeBar)
{
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Blue);
    {
        LookScope scope(RUNTIME_CLASS(CLxVisualManager2010));
        auto* look = static_cast<CLxVisualManager2010*>(CLxVisualManager::GetInstance());
        ASSERT_TRUE(look->CanDraw());
        Create();
        const CRect area = View().GetViewRect();
        ASSERT_EQ(area.left, View().GetTimeBarRect().right);
        ASSERT_GT(area.left, 0);
        ASSERT_GT(View().GetHeaderHeight(), 2);
        const auto surface = Paint();
        const COLORREF hour = look->GetPlannerHourColor(&View(), FALSE, FALSE);
        ASSERT_NE(hour, look->GetPlannerSeparatorColor(&View()));
        // The header's first column, at the view's left edge beside the day captions, is in the hour colour.
        for (const int y : {1, View().GetHeaderHeight() / 2})
            EXPECT_EQ(surface->Color(area.left, y), hour) << y;
    }
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Silver);
}

// The view asks for its caption's shading from top to bottom: in the Office 2003 look today's caption runs from
// the button face at the top to the today colour at the bottom, each row one colour, over the today line.
TEST_F(PlannerDayPaintFixture, TodaysCaptionIsShadedDownwardInTheOffice2003Look)
{
    const int depth = g_globalUiData.bitsPerPixel;
    g_globalUiData.bitsPerPixel = 32;
    {
        LookScope scope(RUNTIME_CLASS(CLxVisualManager2003));
        auto* look = static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance());
        look->RefreshColors();
        ASSERT_TRUE(CLxVisualManager::IsRichColor());
        Create();
        TestSurface surface(80, 40, RGB(1, 2, 3));
        EXPECT_EQ(View().OnDrawCaption(&surface.Dc(), CRect(0, 0, 80, 40), TRUE, FALSE, FALSE),
                  g_globalUiData.btnTextColor);
        const auto alike = [](COLORREF x, COLORREF y) {
            return std::abs(GetRValue(x) - GetRValue(y)) <= 8 && std::abs(GetGValue(x) - GetGValue(y)) <= 8 &&
                   std::abs(GetBValue(x) - GetBValue(y)) <= 8;
        };
        ASSERT_FALSE(alike(g_globalUiData.btnFaceColor, look->plannerTodayColor));
        for (const int y : {1, 12, 25, 38})
            EXPECT_EQ(surface.Color(1, y), surface.Color(78, y)) << y;
        EXPECT_TRUE(alike(surface.Color(40, 1), g_globalUiData.btnFaceColor));
        EXPECT_TRUE(alike(surface.Color(40, 38), look->plannerTodayColor));
        EXPECT_EQ(surface.Color(40, 39), look->plannerTodayLineColor);
        EXPECT_EQ(surface.Color(0, 20), RGB(1, 2, 3));
    }
    g_globalUiData.bitsPerPixel = depth;
}

// A caption split at its line break ("d\ndddd") gets one background under both parts in one cell, whatever the
// look's day-view option; on two lines the option gives each part a background of its own.
TEST_F(PlannerDayPaintFixture, SplitCaptionsGetOneBackgroundUnlessTheLooksOptionSplitsTwoLines)
{
    Create();
    planner.useDefaultDrawFlags = FALSE;
    const struct {
        DWORD flags;
        BOOL option;
        size_t backgrounds;
    } cases[] = {{0x00000800, FALSE, 1}, {0x00000800, TRUE, 1}, {0x00800800, FALSE, 1}, {0x00800800, TRUE, 2}};
    for (const auto& c : cases) {
        std::unique_ptr<LookScope> look;
        if (c.option)
            look = std::make_unique<LookScope>(RUNTIME_CLASS(CDayViewOptionLook));
        planner.drawFlags = c.flags;
        planner.AdjustLayout(FALSE);
        View().captionBackgrounds.clear();
        Paint();
        const int header = View().GetHeaderHeight();
        ASSERT_GT(header, 0);
        size_t inHeader = 0;
        for (const CRect& rect : View().captionBackgrounds) {
            if (rect.bottom <= header)
                inHeader++;
        }
        EXPECT_EQ(c.backgrounds, inHeader) << std::hex << c.flags << " option " << c.option;
    }
}

TEST_F(PlannerDayPaintFixture, SelectedRowsAreFilledUnlessWholeDaysAreSelected)
{
    Create(TimeScale30Minutes);
    View().SetSelection(Date(2024, 1, 10, 11), Date(2024, 1, 10, 11, 59), FALSE);
    auto surface = Paint();
    const COLORREF highlight = g_globalUiData.highlightColor;
    for (int row = 21; row <= 24; ++row) {
        const CRect inside = RowInside(row);
        EXPECT_EQ(surface->CountColor(inside, highlight), row == 22 || row == 23 ? inside.Width() * inside.Height() : 0)
            << row;
    }
    // A whole day: no row is highlighted; the day's caption and all-day part show it instead.
    View().SetSelection(Date(2024, 1, 10), Date(2024, 1, 10) + COleDateTimeSpan(0, 23, 59, 59), FALSE);
    ASSERT_EQ(View().GetWholeDaySelected()[0], 1);
    surface = Paint();
    EXPECT_EQ(surface->CountColor(RowInside(22), highlight), 0);
    const CRect cell = View().GetDayRects()[0];
    const CRect caption(cell.left + 3, 3, cell.right - 3, View().GetHeaderHeight() - 3);
    EXPECT_GT(surface->CountColor(caption, highlight), caption.Width() * caption.Height() / 2);
    const CRect allDay(cell.left + 2, View().GetHeaderHeight() + 2, cell.right - 2, cell.top - 2);
    EXPECT_EQ(surface->CountColor(allDay, g_globalUiData.windowColor), allDay.Width() * allDay.Height());
}

TEST_F(PlannerDayPaintFixture, CurrentTimeMarkerSitsAtTheTickInTheTimeBarOrAcrossTheGrid)
{
    // Any time of day, the day's first and last quarter hour included: the marker ends at the tick. In the time bar
    // the part above the grid is covered again; across the days, near midnight, the marker reaches above the grid.
    const int times[][2] = {{10, 40}, {0, 0}, {0, 1}, {0, 7}, {0, 14}, {0, 15}, {23, 45}, {23, 59}};
    Create(TimeScale60Minutes, Date(2024, 3, 31));
    for (const auto& time : times) {
        View().clock = Date(2024, 3, 31, time[0], time[1]);
        for (const bool across : {false, true}) {
            SCOPED_TRACE(testing::Message() << time[0] << ":" << time[1] << (across ? " across" : " time bar"));
            planner.useDefaultDrawFlags = FALSE;
            planner.drawFlags = across ? 0x80000000 : 0;
            planner.AdjustLayout(FALSE);
            ASSERT_TRUE(View().IsCurrentTimeVisible());
            View().OnTimer(1974);
            const COleDateTime tick = View().GetLastTick();
            ASSERT_EQ(tick.GetHour() * 60 + tick.GetMinute(), time[0] * 60 + time[1]);
            const auto surface = Paint();
            const CRect bar = View().GetTimeBarRect();
            const int h = View().GetRowHeight();
            const int top = bar.top + View().GetHeaderHeight() + View().GetAllDayHeight();
            const int y0 = top - 1;
            const int bottom = y0 + static_cast<int>(std::lround((tick.GetHour() + tick.GetMinute() / 60.0) * h));
            // Inside the marker, apart from an hour line that may cross it.
            for (int y = std::max(bottom - h / 4 + 1, top); y < bottom - 1; ++y) {
                if ((y - y0) % h != 0) {
                    EXPECT_EQ(surface->Color(bar.left + 7, y), g_globalUiData.activeCaptionColor) << y;
                }
            }
            // Nothing of it above the grid in the time bar, short of its last column where the marker across the
            // days starts again.
            EXPECT_EQ(
                surface->CountColor(CRect(bar.left, bar.top, bar.right - 1, top), g_globalUiData.activeCaptionColor),
                0);
            // Over the days (clear of the appointments) only across and once its bottom reaches the grid, at its
            // whole height, also where the all-day area lies above the grid.
            const CRect grid = planner.GetViewRect();
            const CRect onDays(grid.right - 20, std::max(bottom - h / 4 + 1, top - View().GetAllDayHeight()),
                               grid.right - 10, bottom - 1);
            ASSERT_FALSE(onDays.IsRectEmpty());
            EXPECT_EQ(surface->CountColor(onDays, g_globalUiData.activeCaptionColor),
                      across && bottom >= top ? onDays.Width() * onDays.Height() : 0);
        }
    }
}

TEST_F(PlannerDayPaintFixture, BoxShowsItsFrameShadowExactStripAndHandles)
{
    Create(TimeScale30Minutes);
    CLxAppointment* box = Add(Date(2024, 1, 10, 9, 10), Date(2024, 1, 10, 9, 50), L"Visit");
    ASSERT_NE(box, nullptr);
    box->SetBackgroundColor(RGB(250, 220, 150));
    box->SetDurationColor(RGB(30, 90, 200));
    planner.AdjustLayout(FALSE);
    const CRect r = box->GetDrawRect(COleDateTime(0.0));
    const int h = View().GetRowHeight();
    // 9:10-9:50 with 30-minute rows: the box spans 9:00-10:00, two rows.
    ASSERT_EQ(r.Height(), 2 * h);
    const auto surface = Paint();
    const COLORREF frame = g_globalUiData.windowFrameColor;
    EXPECT_EQ(surface->CountColor(CRect(r.left, r.top + 4, r.left + 1, r.bottom - 4), frame), r.Height() - 8);
    EXPECT_EQ(surface->CountColor(CRect(r.left + 20, r.top, r.right - 20, r.top + 1), frame), r.Width() - 40);
    EXPECT_EQ(surface->CountColor(CRect(r.right - 1, r.top + 4, r.right, r.bottom - 4), frame), r.Height() - 8);
    // The strip: white where the appointment does not reach, the duration colour from a third of a row below the
    // top to a third above the bottom.
    const int s6 = g_globalUtils.ScaleByDPI(6);
    const double pitch = r.Height() / 2.0;
    const int exactTop = r.top + static_cast<int>(pitch / 3);
    const int exactBottom = r.bottom - static_cast<int>(pitch / 3);
    const CRect above(r.left + 2, r.top + 2, r.left + s6 - 1, exactTop - 1);
    const CRect exact(r.left + 2, exactTop + 2, r.left + s6 - 1, exactBottom - 2);
    EXPECT_EQ(surface->CountColor(above, g_globalUiData.windowColor), above.Width() * above.Height());
    EXPECT_EQ(surface->CountColor(exact, RGB(30, 90, 200)), exact.Width() * exact.Height());
    // The body in its own colour.
    const CRect body(r.left + s6 + 4, r.bottom - 6, r.right - 4, r.bottom - 2);
    EXPECT_EQ(surface->CountColor(body, RGB(250, 220, 150)), body.Width() * body.Height());

    // The shadow darkens the grid to the right of and below the box; flag 0x8000 leaves it out.
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x8000;
    const auto plain = Paint();
    int darker = 0;
    for (int y = r.top + 8; y < r.bottom; ++y) {
        const COLORREF a = surface->Color(r.right + 2, y);
        const COLORREF b = plain->Color(r.right + 2, y);
        darker += GetRValue(a) + GetGValue(a) + GetBValue(a) < GetRValue(b) + GetGValue(b) + GetBValue(b) ? 1 : 0;
    }
    EXPECT_GT(darker, (r.Height() - 8) / 2);

    // Selected: handles above and below in the duration colour, framed.
    planner.drawFlags = 0;
    planner.SelectAppointment(box, TRUE, FALSE);
    const auto selected = Paint();
    const CRect handleTop(r.left + 2, r.top - s6 + 3, r.right - 2, r.top - 1);
    const CRect handleBottom(r.left + 2, r.bottom + 1, r.right - 2, r.bottom + s6 - 3);
    EXPECT_EQ(selected->CountColor(handleTop, RGB(30, 90, 200)), handleTop.Width() * handleTop.Height());
    EXPECT_EQ(selected->CountColor(handleBottom, RGB(30, 90, 200)), handleBottom.Width() * handleBottom.Height());
    EXPECT_EQ(selected->CountColor(CRect(r.left + 20, r.top - s6 + 1, r.right - 20, r.top - s6 + 2), frame),
              r.Width() - 40);
}

TEST_F(PlannerDayPaintFixture, ZeroLengthBoxShowsATriangleAndAllDayBarIsFramed)
{
    Create(TimeScale30Minutes);
    CLxAppointment* instant = Add(Date(2024, 1, 10, 14, 10), Date(2024, 1, 10, 14, 10), L"Now");
    instant->SetDurationColor(RGB(200, 40, 40));
    CLxAppointment* holiday = Add(Date(2024, 1, 10), Date(2024, 1, 10), L"Holiday");
    holiday->SetAllDay(TRUE);
    holiday->SetBackgroundColor(RGB(230, 180, 230));
    planner.AdjustLayout(FALSE);
    const auto surface = Paint();
    const CRect r = instant->GetDrawRect(COleDateTime(0.0));
    const int h = View().GetRowHeight();
    ASSERT_EQ(r.Height(), h);
    // The triangle's tip is a third of the row down, at the strip's left; it widens to the right and downwards.
    const int y = r.top + h / 3;
    const int s6 = g_globalUtils.ScaleByDPI(6);
    EXPECT_EQ(surface->Color(r.left + s6 - 1, y + s6 - 2), RGB(200, 40, 40));
    EXPECT_EQ(surface->Color(r.left + 1, y + s6 - 2), g_globalUiData.windowColor);
    EXPECT_EQ(surface->Color(r.left + 1, y - 2), g_globalUiData.windowColor);

    const CRect bar = holiday->GetDrawRect(COleDateTime(0.0));
    ASSERT_LT(bar.bottom, planner.GetViewRect().top);
    // Indented by 4 at both ends, framed in the frame colour and filled with its own colour.
    const COLORREF frame = g_globalUiData.windowFrameColor;
    EXPECT_EQ(surface->CountColor(CRect(bar.left + 4, bar.top + 2, bar.left + 5, bar.bottom - 2), frame),
              bar.Height() - 4);
    EXPECT_EQ(surface->CountColor(CRect(bar.right - 5, bar.top + 2, bar.right - 4, bar.bottom - 2), frame),
              bar.Height() - 4);
    EXPECT_NE(surface->Color(bar.left + 2, bar.top + bar.Height() / 2), frame);
    EXPECT_GT(surface->CountColor(CRect(bar.left + 6, bar.top + 1, bar.right - 6, bar.bottom - 1), RGB(230, 180, 230)),
              0);
}

TEST_F(PlannerDayPaintFixture, ABarWithItsStartTimeIsFramedAtItsOwnEdgesNotAroundTheText)
{
    Create(TimeScale30Minutes);
    CLxAppointment* trip = Add(Date(2024, 1, 10, 9), Date(2024, 1, 12, 15), L"Trip");
    trip->SetBackgroundColor(RGB(230, 180, 230));
    planner.AdjustLayout(FALSE);
    const auto surface = Paint();
    const CRect bar = trip->GetDrawRect(Date(2024, 1, 10));
    ASSERT_LT(bar.bottom, planner.GetViewRect().top);
    ASSERT_GT(bar.Width(), 100);
    // The piece holds the start only: a side line 4 pixels in at the left, top and bottom lines from there on,
    // although the start time takes the bar's left part.
    const COLORREF frame = g_globalUiData.windowFrameColor;
    EXPECT_EQ(surface->CountColor(CRect(bar.left + 4, bar.top + 2, bar.left + 5, bar.bottom - 2), frame),
              bar.Height() - 4);
    EXPECT_EQ(surface->CountColor(CRect(bar.left + 4, bar.top, bar.left + 40, bar.top + 1), frame), 36);
    EXPECT_EQ(surface->CountColor(CRect(bar.left + 4, bar.bottom - 1, bar.left + 40, bar.bottom), frame), 36);
}

TEST_F(PlannerDayPaintFixture, PictureOfOverlapsAnAllDayBarAndASelection)
{
    Create(TimeScale30Minutes);
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11) + COleDateTimeSpan(0, 23, 59, 59));
    const struct {
        int h0, m0, h1, m1;
        LPCWSTR text;
        COLORREF fill;
        COLORREF duration;
    } boxes[] = {
        {9, 0, 11, 0, L"Planning", RGB(250, 220, 150), RGB(200, 120, 30)},
        {9, 30, 10, 30, L"Review", RGB(190, 220, 250), RGB(40, 110, 200)},
        {10, 10, 12, 0, L"Call with the printer about the new catalogue", RGB(200, 240, 200), RGB(40, 150, 60)}};
    for (const auto& box : boxes) {
        CLxAppointment* a = Add(Date(2024, 1, 10, box.h0, box.m0), Date(2024, 1, 10, box.h1, box.m1), box.text);
        a->SetBackgroundColor(box.fill);
        a->SetDurationColor(box.duration);
    }
    CLxAppointment* trip = Add(Date(2024, 1, 10), Date(2024, 1, 11), L"Trade fair");
    trip->SetAllDay(TRUE);
    trip->SetBackgroundColor(RGB(230, 190, 230));
    CLxAppointment* night = Add(Date(2024, 1, 10, 22), Date(2024, 1, 11, 1, 30), L"Night shift");
    night->SetDurationColor(RGB(90, 90, 160));
    planner.AdjustLayout(FALSE);
    View().SetScrollPositions(16, 0);
    planner.SelectAppointment(FindShown(planner.GetQueryedAppointments(), L"Review"), TRUE, FALSE);
    View().SetSelection(Date(2024, 1, 11, 13), Date(2024, 1, 11, 14, 29), FALSE);
    const auto surface = Paint();
    surface->SavePng("day_view_painted");
    EXPECT_GT(surface->CountColor(RowInside(27, 1), g_globalUiData.highlightColor), 0);
}

TEST_F(PlannerDayPaintFixture, RoundedPiecesOverMidnightStaySquareWhereTheyContinue)
{
    Create();
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11) + COleDateTimeSpan(0, 23, 59, 59));
    CLxAppointment* night = Add(Date(2024, 1, 10, 20), Date(2024, 1, 11, 3), L"Night");
    night->SetBackgroundColor(RGB(250, 220, 150));
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x2;
    planner.AdjustLayout(FALSE);
    const auto surface = Paint();
    const COLORREF frame = g_globalUiData.windowFrameColor;
    const CRect first = night->GetDrawRect(Date(2024, 1, 10));
    const CRect second = night->GetDrawRect(Date(2024, 1, 11));
    ASSERT_NE(first, second);
    // The first piece: rounded at its top corners, square at the bottom where it goes on into the next day.
    EXPECT_NE(surface->Color(first.right - 1, first.top), frame);
    EXPECT_NE(surface->Color(first.right - 1, first.top), RGB(250, 220, 150));
    EXPECT_EQ(surface->Color(first.right - 1, first.bottom - 1), frame);
    // The second piece the other way round.
    EXPECT_EQ(surface->Color(second.right - 1, second.top + 1), frame);
    EXPECT_NE(surface->Color(second.right - 1, second.bottom), frame);
    EXPECT_NE(surface->Color(second.right - 1, second.bottom), RGB(250, 220, 150));
    EXPECT_EQ(surface->Color(second.CenterPoint().x, second.CenterPoint().y + 8), RGB(250, 220, 150));
}

// A box's times are drawn whole or not at all: in a box too narrow for the range the start time stands alone, and
// in one too narrow for that nothing is drawn; the tooltip then has them.
TEST_F(PlannerDayPaintFixture, AnImageStandsInATallBoxsFirstLineBeforeItsTimes)
{
    Create();
    CLxAppointment* box = Add(Date(2024, 1, 10, 9), Date(2024, 1, 10, 12), L"Visit");
    ASSERT_NE(box, nullptr);
    CLxAppointmentImageList images;
    images.Add(4); // the red exclamation mark
    box->SetImages(images);
    planner.AdjustLayout(FALSE);
    const CSize icon = CLxPlannerManagerCtrl::GetPlannerIconSize();
    ASSERT_GT(icon.cy, 0);
    const CRect r = box->GetDrawRect(COleDateTime(0.0));
    ASSERT_GT(r.Height(), 3 * icon.cy);
    const auto surface = Paint();
    const COLORREF mark = RGB(210, 30, 30);
    // From the box's first line down, four pixels after the strip.
    const int left = r.left + g_globalUtils.ScaleByDPI(6) + 1 + 4;
    const CRect firstLine(left, r.top + 1, r.right, r.top + 1 + icon.cy);
    EXPECT_GT(surface->CountColor(firstLine, mark), 10);
    EXPECT_EQ(surface->CountColor(r, mark), surface->CountColor(firstLine, mark));
    // The image comes first: the start time follows it.
    const CRect first(left, r.top + 1, left + icon.cx, r.top + 1 + icon.cy);
    EXPECT_EQ(surface->CountColor(first, mark), surface->CountColor(firstLine, mark));
}

TEST_F(PlannerDayPaintFixture, ImagesWithoutRoomAskForATooltip)
{
    Create();
    CLxAppointment* box = Add(Date(2024, 1, 10, 9), Date(2024, 1, 10, 12), L"Visit");
    ASSERT_NE(box, nullptr);
    for (const int count : {1, 100}) {
        SCOPED_TRACE(count);
        CLxAppointmentImageList images;
        for (int i = 0; i < count; ++i)
            images.Add(4);
        box->SetImages(images);
        planner.AdjustLayout(FALSE);
        Paint();
        EXPECT_EQ(box->IsToolTipNeeded(COleDateTime()) != FALSE, count == 100);
    }
}

TEST_F(PlannerDayPaintFixture, BoxTimesAreNeverCutAtTheBoxEdge)
{
    Create();
    CLxAppointment* appointment = Add(Date(2024, 1, 10, 10, 10), Date(2024, 1, 10, 12), L"Review");
    const CString start = appointment->GetStartText();
    const CString range = start + L"-" + appointment->GetFinishText();
    CTimesDayView view;
    TestSurface measure(10, 10, RGB(250, 250, 250));
    CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    measure.Dc().SelectObject(font);
    const int rangeWidth = measure.Dc().GetTextExtent(range).cx;
    const int startWidth = measure.Dc().GetTextExtent(start).cx;
    struct XCase {
        int width;
        const CString* shown;
    };
    const XCase cases[] = {{rangeWidth + 10, &range}, {rangeWidth - 4, &start}, {startWidth - 4, nullptr}};
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.width);
        TestSurface drawn(200, 30, RGB(250, 250, 250));
        TestSurface expected(200, 30, RGB(250, 250, 250));
        for (TestSurface* surface : {&drawn, &expected}) {
            surface->Dc().SelectObject(font);
            surface->Dc().SetBkMode(TRANSPARENT);
            surface->Dc().SetTextColor(RGB(0, 0, 0));
        }
        CRect rect(10, 5, 10 + c.width + 5, 25);
        BOOL toolTip = FALSE;
        const BOOL shown = view.DrawBoxTimes(&drawn.Dc(), appointment, FALSE, rect, toolTip);
        EXPECT_EQ(shown, c.shown != nullptr);
        EXPECT_EQ(toolTip, c.shown != &range);
        if (c.shown != nullptr) {
            CRect place(14, 6, 10 + c.width + 4, 25);
            expected.Dc().DrawText(*c.shown, &place, DT_NOPREFIX);
        }
        EXPECT_EQ(drawn.CountDifferences(expected), 0);
    }
}

// With times shown (time flag 1) a description too wide for the rest of the first line starts on the line below,
// even where the times themselves found no room; without times it starts on the first line.
TEST_F(PlannerDayPaintFixture, ABoxsDescriptionGoesBelowTheTimesLineWhenTimesAreShown)
{
    Create();
    CLxAppointment* appointment = Add(Date(2024, 1, 10, 10, 10), Date(2024, 1, 10, 12), L"Quarterly review");
    ASSERT_NE(appointment, nullptr);
    const COLORREF ink = RGB(0, 0, 128);
    appointment->SetTextColor(ink);
    CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    for (const int flags : {7, 0}) {
        SCOPED_TRACE(flags);
        View().SetTimeFlags(flags);
        TestSurface surface(300, 200, RGB(250, 250, 250));
        surface.Dc().SelectObject(font);
        const CSize line = surface.Dc().GetTextExtent(appointment->GetStartText());
        // Too narrow for the start time, tall enough for several lines.
        const CRect box(20, 20, 20 + g_globalUtils.ScaleByDPI(6) + line.cx, 20 + 8 * line.cy);
        CLxAppointmentDrawStructEx piece;
        piece.SetRect(box);
        piece.SetBorder(3);
        View().OnDrawAppointment(&surface.Dc(), appointment, &piece);
        const CRect first(box.left, box.top, box.right, box.top + 1 + line.cy);
        const CRect second(box.left, first.bottom, box.right, first.bottom + line.cy);
        EXPECT_EQ(surface.CountColor(first, ink) == 0, flags == 7);
        EXPECT_GT(surface.CountColor(second, ink), 0);
    }
    View().SetTimeFlags(7);
}

// The colour a look gives the times stays for the description after them, in a box and on a multi-day bar with
// times as text; the text colour is restored afterwards.
TEST_F(PlannerDayPaintFixture, TheDescriptionTakesTheTimesColour)
{
    Create();
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x8;
    CLxAppointment* box = Add(Date(2024, 1, 10, 10, 10), Date(2024, 1, 10, 12), L"Review");
    CLxAppointment* bar = Add(Date(2024, 1, 9, 10), Date(2024, 1, 11, 15), L"Trip");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(bar, nullptr);
    const COLORREF ink = RGB(0, 0, 128);
    LookScope look(RUNTIME_CLASS(CTimesColourLook));
    struct XCase {
        CLxAppointment* appointment;
        CRect rect;
    };
    const XCase cases[] = {{box, CRect(20, 20, 420, 120)}, {bar, CRect(20, 20, 420, 40)}};
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.appointment == box ? "box" : "bar");
        CTimesColourLook::askedTimed = -1;
        c.appointment->SetTextColor(ink);
        TestSurface surface(440, 140, RGB(250, 250, 250));
        surface.Dc().SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
        surface.Dc().SetTextColor(RGB(1, 1, 1));
        CLxAppointmentDrawStructEx piece;
        piece.SetRect(c.rect);
        piece.SetBorder(3);
        View().OnDrawAppointment(&surface.Dc(), c.appointment, &piece);
        const CRect inside(c.rect.left + 2, c.rect.top + 1, c.rect.right - 2, c.rect.bottom - 1);
        // Times and description in green: more than the times alone at the left.
        const CSize start = surface.Dc().GetTextExtent(c.appointment->GetStartText());
        const CRect afterTimes(c.rect.left + g_globalUtils.ScaleByDPI(6) + 12 + 2 * start.cx, c.rect.top,
                               c.rect.right - 12 - 2 * start.cx, c.rect.bottom);
        EXPECT_GT(surface.CountColor(afterTimes, CTimesColourLook::kTimes), 0);
        EXPECT_EQ(surface.CountColor(inside, ink), 0);
        EXPECT_EQ(surface.Dc().GetTextColor(), RGB(1, 1, 1));
        EXPECT_EQ(CTimesColourLook::askedTimed, c.appointment == box);
    }
}
