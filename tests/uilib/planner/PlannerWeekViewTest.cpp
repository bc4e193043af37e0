// The week view: its six day cells for several first days of the week, the rows of a fixed set of
// appointments, the hidden-row icon, copies dragged over the week, the endless scroll bar, selection snapping and
// the two-column keyboard.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include "framework/OleDragDrop.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClipboard.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewWeek.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plannertest;

namespace {

// A week view of a program's own that decides which rows show: it hides every row of the day it is told.
class CCheckingWeekView : public CLxPlannerViewWeek {
public:
    // The base class runs first and the flags are overwritten afterwards, so for the hidden day
    // the answer given here is the last one.
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& cell, BOOL wholeOnly) override
    {
        checked.push_back(Text(date) + (wholeOnly ? " whole" : " part"));
        CLxPlannerViewWeek::CheckVisibleAppointments(date, cell, wholeOnly);
        XLxAppointmentArray* shown = GetQueryAppointments();
        // The day test sits in the loop condition, so on other days the body never runs. A null
        // array ends the loop the same way.
        for (INT_PTR i = 0; PlannerDateOnly(date) == hiddenDay && shown && i < shown->GetSize(); ++i)
            (*shown)[i]->SetVisibleDraw(FALSE, date);
    }
    std::vector<std::string> checked;
    // Compared with a date stripped of its time, so it has to be set at midnight. Left at its
    // default, day zero of COleDateTime (30 December 1899), it matches no day these tests show and
    // nothing is hidden.
    COleDateTime hiddenDay;
};

class CCheckingWeekPlanner : public CLxPlannerManagerCtrl {
public:
    // Swaps in the recording view for the week type and leaves the other types to the base class.
    // This is why tests may cast the week view to CCheckingWeekView.
    CLxPlannerView* CreateView(int type) override
    {
        return type == PlannerViewType::Week ? new CCheckingWeekView : CLxPlannerManagerCtrl::CreateView(type);
    }
};

// Every test starts from a Monday-first week view showing 8 to 14 January 2024, with Wednesday the
// 10th as the date set.
class PlannerWeekViewFixture : public PlannerFixture<CWnd, CCheckingWeekPlanner> {
protected:
    void SetUp() override
    {
        // The first day of the week is a static setting that outlives the planner. It is read
        // before the first ASSERT because TearDown runs even when SetUp fails, and would otherwise
        // write back the 0 of the initializer.
        savedFirstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(1);
        ASSERT_TRUE(CreateOwner(CRect(40, 40, 940, 760), FALSE));
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 700, 600)));
        planner.SetType(PlannerViewType::Week, FALSE);
        // View() casts without a check, so the kind of view is established once here.
        ASSERT_TRUE(planner.GetView()->IsKindOf(RUNTIME_CLASS(CLxPlannerViewWeek)));
        planner.SetDate(Date(2024, 1, 10), FALSE);
    }
    void TearDown() override
    {
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(savedFirstDay);
        PlannerFixture::TearDown();
    }
    // Asks the planner again on each call, so it follows a view replaced by SetType. The cast
    // holds only while the week type is set; code that switches to other types has to use
    // planner.GetView().
    CLxPlannerViewWeek& View() { return *static_cast<CLxPlannerViewWeek*>(planner.GetView()); }
    void Add(const COleDateTime& start, const COleDateTime& finish, LPCWSTR text)
    {
        planner.AddAppointment(NewAppointment(start, finish, text), TRUE, TRUE);
    }
    // Text leaves out the time at midnight and otherwise prints to the minute, so a forward
    // selection of one whole day reads "2024-01-09 - 2024-01-09 23:59".
    std::string Selection() { return Text(View().GetSelectionStart()) + " - " + Text(View().GetSelectionEnd()); }

    int savedFirstDay = 0;
};

} // namespace

TEST_F(PlannerWeekViewFixture, SixCellsInTwoColumnsWithTheWeekendSharingOne)
{
    SizeView(planner, 401, 301);
    // The expected cells are written from 0, 0 and moved by this corner before the comparison,
    // because the day rectangles are in the planner's client coordinates.
    const CPoint o = planner.GetViewRect().TopLeft();
    // The cells of a 401 x 301 view: columns 0..200 and 201..401, rows of 100, the last to the bottom edge.
    const CRect cells[6] = {CRect(0, 0, 200, 100),   CRect(0, 101, 200, 201),   CRect(0, 202, 200, 301),
                            CRect(201, 0, 401, 100), CRect(201, 101, 401, 201), CRect(201, 202, 401, 301)};
    struct XCase {
        int firstDay; // the control's: 0 Sunday ... 6 Saturday
        const char* first;
        // The cell of each shown day in date order; U and L the upper and lower half of the weekend cell.
        std::vector<std::string> places;
    };
    // With Tuesday first, 9 to 12 January fill cells 0 to 3, Saturday and Sunday share cell 4, and
    // Monday the 15th gets cell 5. The split follows the weekend, not a fixed cell.
    const XCase cases[] = {
        {0, "2024-01-08", {"0", "1", "2", "3", "4", "5U", "5L"}}, // Sunday first counts as Monday
        {1, "2024-01-08", {"0", "1", "2", "3", "4", "5U", "5L"}},
        {2, "2024-01-09", {"0", "1", "2", "3", "4U", "4L", "5"}}, // Tuesday to the next Monday
        {6, "2024-01-06", {"0U", "0L", "1", "2", "3", "4", "5"}},
        {3, "2024-01-10", {"0", "1", "2", "3U", "3L", "4", "5"}}, // the weekend tops the second column
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.firstDay);
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(c.firstDay);
        // The 12th is a Friday, so the week has to reach back to its first day: to the 6th for
        // Saturday first, to the 10th for Wednesday first.
        View().SetDate(Date(2024, 1, 12));
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
        EXPECT_EQ(Text(View().GetDateEnd()), Text(PlannerAddDays(View().GetDateStart(), 6)) + " 23:59");
        const CArray<CRect, const CRect&>& days = View().GetDayRects();
        // Seven rectangles come from six cells, as each weekend day has its own half. The loop
        // below indexes all seven, hence the ASSERT.
        ASSERT_EQ(days.GetSize(), 7);
        for (int d = 0; d < 7; ++d) {
            const std::string& place = c.places[d];
            CRect expected = cells[place[0] - '0'];
            if (place.size() > 1) {
                // The halves leave one pixel between them for the separator. Cell 0, from 0 to
                // 100, splits into 0 to 50 and 51 to 100; cell 2, 99 high from 202, splits at 251.
                const int half = expected.top + expected.Height() / 2;
                expected = place[1] == 'U' ? CRect(expected.left, expected.top, expected.right, half)
                                           : CRect(expected.left, half + 1, expected.right, expected.bottom);
            }
            expected.OffsetRect(o);
            EXPECT_EQ(days[d], expected) << "day " << d << " " << place;
        }
    }
}

TEST_F(PlannerWeekViewFixture, EachAppointmentTakesARowOnEveryDayItCovers)
{
    SizeView(planner, 600, 540);
    Add(Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"monday");
    Add(Date(2024, 1, 9, 22), Date(2024, 1, 10, 2), L"over midnight");
    Add(Date(2024, 1, 10, 8), Date(2024, 1, 10, 9), L"early wednesday");
    Add(Date(2024, 1, 5, 12), Date(2024, 1, 9, 12), L"from last week");
    Add(Date(2024, 1, 13, 10), Date(2024, 1, 16, 10), L"into next week");
    Add(Date(2024, 1, 14), Date(2024, 1, 15), L"sunday all day");
    struct XRowCase {
        LPCWSTR text;
        std::vector<int> rowPerDay; // the row on Monday ... Sunday, -1 where it is not shown
    };
    // Rows follow the start time, with no gaps kept from the day before. "over midnight" is in row
    // 1 on Tuesday, below the appointment begun on the 5th, but moves up to row 0 on Wednesday,
    // where that one has ended.
    const XRowCase cases[] = {
        {L"from last week", {0, 0, -1, -1, -1, -1, -1}}, {L"monday", {1, -1, -1, -1, -1, -1, -1}},
        {L"over midnight", {-1, 1, 0, -1, -1, -1, -1}},  {L"early wednesday", {-1, -1, 1, -1, -1, -1, -1}},
        {L"into next week", {-1, -1, -1, -1, -1, 0, 0}}, {L"sunday all day", {-1, -1, -1, -1, -1, -1, 1}},
    };
    const int h = View().GetCaptionHeight();
    // The distance from one row's top to the next. Where ScaleByDPI(3) gives 3, a row of height 18
    // repeats every 20 pixels, leaving 2 free.
    const int pitch = h + g_globalUtils.ScaleByDPI(3) - 1;
    const CArray<CRect, const CRect&>& days = View().GetDayRects();
    for (const XRowCase& c : cases) {
        const CLxAppointment* appointment = FindShown(planner.GetQueryedAppointments(), c.text);
        ASSERT_NE(appointment, nullptr) << CW2A(c.text);
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE(testing::Message() << CW2A(c.text) << " day " << d);
            CRect rect;
            // GetAppointmentRect answers FALSE for a day the appointment has no row on. Both sides
            // are turned into bool first, so a BOOL other than 1 still counts as true.
            ASSERT_EQ(View().GetAppointmentRect(appointment, d, rect) != FALSE, c.rowPerDay[d] >= 0);
            if (c.rowPerDay[d] < 0)
                continue;
            // Rows start one pixel below the day's caption, and the rectangle is also drawn in by
            // one pixel at the left and right.
            const int top = days[d].top + View().GetCaptionHeightEx() + 1 + c.rowPerDay[d] * pitch;
            EXPECT_EQ(rect, CRect(days[d].left + 1, top, days[d].right - 1, top + h));
            EXPECT_TRUE(View().IsAppointmentVisible(appointment, d));
        }
    }
    EXPECT_EQ(View().GetAccName(), CString(L"Week View"));
}

TEST_F(PlannerWeekViewFixture, RowsThatDoNotFitAreHiddenBehindOneDownIcon)
{
    // A fixed icon size lets the expected icon rectangle be written out as 10 by 8.
    planner.upDownIconSize = CSize(10, 8);
    SizeView(planner, 600, 300);
    const int h = View().GetCaptionHeight();
    const int pitch = h + g_globalUtils.ScaleByDPI(3) - 1;
    // Copied by value, so it stays usable while the Adds below lay the view out again.
    const CRect tuesday = View().GetDayRects()[1];
    const int room = tuesday.bottom - (tuesday.top + View().GetCaptionHeightEx() + 1);
    // Row i ends at i * pitch + h and that must be less than room. With room 70, h 18 and pitch
    // 20, 51 / 20 gives 2, so 3 rows fit: they end at 18, 38 and 58, and the next would end at 78.
    const int fitting = (room - h - 1) / pitch + 1; // rows whose bottom stays above the cell's bottom
    std::vector<std::wstring> texts;
    for (int i = 0; i < fitting + 2; ++i) {
        texts.push_back(L"row " + std::to_wstring(i));
        // One-hour steps give each row a distinct start, so the row order equals i. The hour is 8
        // + i, which stays within the day for up to 16 rows.
        Add(Date(2024, 1, 9, 8 + i), Date(2024, 1, 9, 8 + i, 30), texts.back().c_str());
    }
    for (int i = 0; i < fitting + 2; ++i) {
        const CLxAppointment* appointment = FindShown(planner.GetQueryedAppointments(), texts[i].c_str());
        // Rows that do not fit are still in the queried list; being hidden is a state of the day,
        // not a removal.
        ASSERT_NE(appointment, nullptr);
        EXPECT_EQ(View().IsAppointmentVisible(appointment, 1) != FALSE, i < fitting) << i;
    }
    // The one down icon sits at the Tuesday cell's bottom-right corner.
    const CArray<CRect, const CRect&>& downIcons = View().GetDownIcons();
    // Two rows are hidden, yet the cell gets a single icon.
    ASSERT_EQ(downIcons.GetSize(), 1);
    EXPECT_EQ(downIcons[0], CRect(tuesday.right - 10, tuesday.bottom - 8, tuesday.right, tuesday.bottom));
}

TEST_F(PlannerWeekViewFixture, EachDaysRowsAreCheckedThroughTheViewsOwnVisibilityTest)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeView(planner, 600, 540);
    CCheckingWeekView& view = static_cast<CCheckingWeekView&>(View());
    view.hiddenDay = Date(2024, 1, 9);
    // Drops the calls recorded while the fixture was set up and the view resized.
    view.checked.clear();
    Add(Date(2024, 1, 9, 9), Date(2024, 1, 9, 10), L"tuesday");
    Add(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"wednesday");
    // Once per shown day, whole rows only, for each layout.
    ASSERT_GE(view.checked.size(), 7u);
    // The number of layouts is not fixed, so only the last seven calls, one full layout, are
    // compared.
    const std::vector<std::string> last(view.checked.end() - 7, view.checked.end());
    EXPECT_EQ(last,
              (std::vector<std::string>{"2024-01-08 whole", "2024-01-09 whole", "2024-01-10 whole", "2024-01-11 whole",
                                        "2024-01-12 whole", "2024-01-13 whole", "2024-01-14 whole"}));
    // The view's own answer holds: Tuesday's row is hidden behind a down icon, Wednesday's shows.
    EXPECT_FALSE(View().IsAppointmentVisible(FindShown(planner.GetQueryedAppointments(), L"tuesday"), 1));
    EXPECT_TRUE(View().IsAppointmentVisible(FindShown(planner.GetQueryedAppointments(), L"wednesday"), 2));
    const CRect tuesday = View().GetDayRects()[1];
    // The cell has ample room for one row, so this icon comes from the flag the override cleared
    // and not from lack of space.
    ASSERT_EQ(View().GetDownIcons().GetSize(), 1);
    EXPECT_EQ(View().GetDownIcons()[0], CRect(tuesday.right - 10, tuesday.bottom - 8, tuesday.right, tuesday.bottom));
}

TEST_F(PlannerWeekViewFixture, CopiesDraggedOverTheWeekTakeTheFirstRowsOfTheirDay)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeView(planner, 600, 300);
    const int h = View().GetCaptionHeight();
    const int pitch = h + g_globalUtils.ScaleByDPI(3) - 1;
    const CRect thursday = View().GetDayRects()[3];
    const int top = thursday.top + View().GetCaptionHeightEx() + 1;
    // The same count as in the down icon test: the rows whose bottom stays above the cell's
    // bottom.
    const int fitting = (thursday.bottom - top - h - 1) / pitch + 1;
    // The dragged data is made from an appointment of this planner that is then taken out.
    Add(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"visitor");
    planner.SelectAppointment(FindShown(planner.GetQueryedAppointments(), L"visitor"), TRUE, FALSE);
    // Built once and used for both cases. The visitor is removed at the start of each case, so the
    // data has to work without the original appointment.
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(source, nullptr);
    struct XCase {
        const char* name;
        int own; // the planner's own appointments on Thursday
    };
    // As many own rows as fit exactly: the copy in front then pushes the last of them out.
    const XCase cases[] = {{"an empty week", 0}, {"a full Thursday", fitting}};
    for (const XCase& c : cases) {
        SCOPED_TRACE(c.name);
        planner.RemoveAllAppointments(TRUE);
        std::vector<std::wstring> texts;
        for (int i = 0; i < c.own; ++i) {
            texts.push_back(L"own " + std::to_wstring(i));
            Add(Date(2024, 1, 11, 8 + i), Date(2024, 1, 11, 8 + i, 30), texts.back().c_str());
        }
        // IDropTarget takes screen coordinates, so the centre of the Thursday cell is converted
        // before the call.
        CPoint point = thursday.CenterPoint();
        planner.ClientToScreen(&point);
        // The drop target is driven through its COM interface directly, which needs no mouse and
        // no modal drag loop.
        IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
        // An in and out value: it enters with the effects the source allows and returns with the
        // one chosen.
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON, {point.x, point.y}, &effect), S_OK);
        // Entering is enough to create the copy; no DragOver is sent.
        ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
        const CLxAppointment* copy = View().GetDragAppointments()[0];
        CRect rect;
        ASSERT_TRUE(View().GetAppointmentRect(copy, 3, rect));
        // The copy of a Wednesday appointment lands in row 0 of Thursday, ahead of own
        // appointments that start as early as 8:00.
        EXPECT_EQ(rect, CRect(thursday.left + 1, top, thursday.right - 1, top + h));
        EXPECT_TRUE(View().IsAppointmentVisible(copy, 3));
        // The own rows follow the copy; the last one no longer fits and leaves the one down icon.
        for (int i = 0; i < c.own; ++i) {
            const CLxAppointment* own = FindShown(planner.GetQueryedAppointments(), texts[i].c_str());
            ASSERT_NE(own, nullptr);
            ASSERT_TRUE(View().GetAppointmentRect(own, 3, rect));
            // Row 0 belongs to the copy, so own row i is one pitch lower than it would be without
            // the drag. With 3 fitting rows, own rows 0 and 1 show and own row 2 is hidden.
            EXPECT_EQ(rect.top, top + (i + 1) * pitch) << i;
            EXPECT_EQ(View().IsAppointmentVisible(own, 3) != FALSE, i + 1 < fitting) << i;
        }
        EXPECT_EQ(View().GetDownIcons().GetSize(), c.own == fitting ? 1 : 0);
        // Leaving drops the copies, so the second case begins without any from the first.
        target->DragLeave();
        EXPECT_TRUE(View().GetDragAppointments().IsEmpty());
    }
    // COleDataSource is reference counted, so the reference is released instead of the object
    // being deleted. This waits until both cases have used it.
    source->InternalRelease();
}

TEST_F(PlannerWeekViewFixture, TheDownIconIsPaintedOverTheCell)
{
    planner.upDownIconSize = CSize(10, 8);
    SizeView(planner, 600, 300);
    // Twelve rows, at 8:30 to 19:30 by their ends, are more than the Tuesday cell of a view 300
    // high can hold; the ASSERT below confirms the icon is there before its painting is compared.
    for (int i = 0; i < 12; ++i)
        Add(Date(2024, 1, 9, 8 + i), Date(2024, 1, 9, 8 + i, 30), L"row");
    ASSERT_EQ(View().GetDownIcons().GetSize(), 1);
    int changed = 0;
    int left = 0;
    CompareMoreIconsPaint(planner, View().GetDownIcons(), changed, left);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(left, 0);
}

TEST_F(PlannerWeekViewFixture, TheEndlessBarScrollsAWeekPerLine)
{
    // The bar starts in the middle of 0 to 50, so position 25 stands for the week of 8 January and
    // each step away from it is one week.
    EXPECT_EQ(View().GetVertScroll().position, 25);
    EXPECT_EQ(View().GetVertScroll().maximum, 50);
    EXPECT_EQ(View().GetVertScroll().page, 1);
    struct XCase {
        UINT code;
        UINT position;
        const char* first;
        int barPosition;
    };
    // The cases build on each other and must stay in this order. Thumb position 30 is 5 weeks
    // after 8 January, so 12 February; the top is 25 weeks before it, 17 July 2023. A line up from
    // there still moves on and puts the position at -1.
    const XCase cases[] = {
        {SB_THUMBPOSITION, 30, "2024-02-12", 30}, {SB_LINEUP, 0, "2024-02-05", 29},
        {SB_PAGEDOWN, 0, "2024-02-12", 30},       {SB_TOP, 0, "2023-07-17", 0},
        {SB_LINEUP, 0, "2023-07-10", -1},         {SB_BOTTOM, 0, "2024-07-01", 50},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.first);
        // The low word carries the scroll code and the high word the thumb position. A zero lParam
        // is what a window's own scroll bar sends, as opposed to a scroll bar control.
        planner.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.position), 0);
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
        EXPECT_EQ(View().GetVertScroll().position, c.barPosition);
        // The selection moved with the weeks and stays whole days.
        EXPECT_EQ(Text(PlannerDateOnly(View().GetSelectionStart())), Text(PlannerAddDays(View().GetDateStart(), 2)));
    }
}

TEST_F(PlannerWeekViewFixture, SelectionsSnapToWholeDays)
{
    // A backward selection keeps its direction. Its start, the later day, snaps to the end of that
    // day and its end snaps to midnight, so both days are covered in full.
    View().SetSelection(Date(2024, 1, 12, 14), Date(2024, 1, 9, 10), FALSE);
    EXPECT_EQ(Selection(), "2024-01-12 23:59 - 2024-01-09");
    // Text shows no seconds, so the last second of the day is checked separately.
    EXPECT_EQ(View().GetSelectionStart().GetSecond(), 59);
    View().SetSelection(Date(2024, 1, 9, 10), Date(2024, 1, 12, 14), FALSE);
    EXPECT_EQ(Selection(), "2024-01-09 - 2024-01-12 23:59");
    // The times run backward but the day is the same, so the result is the plain forward whole
    // day.
    View().SetSelection(Date(2024, 1, 9, 14), Date(2024, 1, 9, 10), FALSE);
    EXPECT_EQ(Selection(), "2024-01-09 - 2024-01-09 23:59");
}

TEST_F(PlannerWeekViewFixture, ArrowsMoveInTheTwoColumnLayout)
{
    struct XCase {
        int fromDay; // in January 2024; the week of 8 to 14 January is shown
        UINT key;
        const char* to;
        const char* first; // first shown day afterwards
    };
    // The left column holds Monday to Wednesday and the right one Thursday to Sunday. Crossing
    // inside the week is 3 days, as from the 8th to the 11th. Right from the right column or Left
    // from the left one is 4 days and changes the week, as from the 11th to the 15th. Up and Down
    // move one day.
    const XCase cases[] = {
        {8, VK_RIGHT, "2024-01-11", "2024-01-08"},  {10, VK_RIGHT, "2024-01-13", "2024-01-08"},
        {11, VK_RIGHT, "2024-01-15", "2024-01-15"}, {12, VK_RIGHT, "2024-01-16", "2024-01-15"},
        {14, VK_RIGHT, "2024-01-18", "2024-01-15"}, {11, VK_LEFT, "2024-01-08", "2024-01-08"},
        {14, VK_LEFT, "2024-01-11", "2024-01-08"},  {8, VK_LEFT, "2024-01-04", "2024-01-01"},
        {9, VK_LEFT, "2024-01-05", "2024-01-01"},   {10, VK_LEFT, "2024-01-06", "2024-01-01"},
        {14, VK_DOWN, "2024-01-15", "2024-01-15"},  {8, VK_UP, "2024-01-07", "2024-01-01"},
        {9, VK_UP, "2024-01-08", "2024-01-08"},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromDay << " key " << c.key);
        // An earlier case may have left another week showing, so date and selection are both set
        // again and the ASSERT confirms the starting week.
        planner.SetDate(Date(2024, 1, c.fromDay), FALSE);
        View().SetSelection(Date(2024, 1, c.fromDay), Date(2024, 1, c.fromDay), FALSE);
        ASSERT_EQ(Text(View().GetDateStart()), "2024-01-08");
        planner.SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(Selection(), std::string(c.to) + " - " + c.to + " 23:59");
        EXPECT_EQ(Text(PlannerDateOnly(View().GetDate())), c.to);
        EXPECT_EQ(Text(View().GetDateStart()), c.first);
    }
    // Home and End go to the week's first and last day; Page Down shows the next week.
    planner.SetDate(Date(2024, 1, 10), FALSE);
    // These three keys are chained: End starts from the 10th, Home from the 14th, and Page Down
    // from Monday the 8th, which it moves by 7 days to the 15th.
    planner.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(Selection(), "2024-01-14 - 2024-01-14 23:59");
    planner.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(Selection(), "2024-01-08 - 2024-01-08 23:59");
    planner.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(Text(View().GetDateStart()), "2024-01-15");
    EXPECT_EQ(Selection(), "2024-01-15 - 2024-01-15 23:59");
}

TEST_F(PlannerWeekViewFixture, CaptionPicturesFollowTheShortFlag)
{
    CStringArray formats;
    // Turned off so that the control's own drawFlags decide the pictures.
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x800;
    View().GetCaptionFormatStrings(formats);
    // The size is asserted before the elements are indexed.
    ASSERT_EQ(formats.GetSize(), 3);
    EXPECT_EQ(formats[0], CString(L"d\ndddd"));
    EXPECT_EQ(formats[2], CString(L"d"));
    planner.drawFlags = 0;
    View().GetCaptionFormatStrings(formats);
    // The same array is passed again, and 4 rather than 7 entries show that the call replaces its
    // contents instead of appending.
    ASSERT_EQ(formats.GetSize(), 4);
    // The order of day and month follows the user's locale, so the expected picture is chosen at
    // run time.
    EXPECT_EQ(formats[0], CString(IsDayBeforeMonth() ? L"dddd d MMMM" : L"dddd MMMM d"));
    EXPECT_EQ(formats[3], CString(L"ddd d"));
}

TEST_F(PlannerWeekViewFixture, PaintsSeparatorsBetweenCellsAndTheRowsInTheirCells)
{
    SizeView(planner, 600, 450);
    CLxAppointment* monday = NewAppointment(Date(2024, 1, 8, 9), Date(2024, 1, 8, 10), L"Green");
    monday->SetBackgroundColor(RGB(40, 200, 60));
    planner.AddAppointment(monday);
    CLxAppointment* sunday = NewAppointment(Date(2024, 1, 14, 9), Date(2024, 1, 14, 10), L"Blue");
    sunday->SetBackgroundColor(RGB(40, 60, 210));
    planner.AddAppointment(sunday);

    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    // WM_PRINTCLIENT makes the control paint into the given device context, so the result does not
    // depend on what is visible on the screen.
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    surface.SavePng("week_view");
    // Taken from the current visual manager, so the test does not depend on one style's colour.
    const COLORREF line = CLxVisualManager::GetInstance()->GetPlannerSeparatorColor(&View());
    const CArray<CRect, const CRect&>& days = View().GetDayRects();
    const CRect view = planner.GetViewRect();
    // The column line runs the view's height at the first cell's right edge.
    const int x = days[0].right;
    // The strip is one pixel wide, so a count equal to the height means the line has no gap.
    EXPECT_EQ(surface.CountColor(CRect(x, view.top, x + 1, view.bottom), line), view.Height());
    // A line one pixel above each cell that does not start at the top, the weekend split included.
    for (int d : {1, 2, 4, 5, 6}) {
        // The pixel row left free between a cell, or weekend half, and the one above it. Days 0
        // and 3 head the columns and have none.
        const int y = days[d].top - 1;
        EXPECT_EQ(surface.CountColor(CRect(days[d].left, y, days[d].right, y + 1), line), days[d].Width()) << d;
    }
    // Each appointment's row shows its colour in its own day's cell only.
    const CLxAppointment* green = FindShown(planner.GetQueryedAppointments(), L"Green");
    const CLxAppointment* blue = FindShown(planner.GetQueryedAppointments(), L"Blue");
    ASSERT_NE(green, nullptr);
    ASSERT_NE(blue, nullptr);
    CRect greenRow;
    CRect blueRow;
    ASSERT_TRUE(View().GetAppointmentRect(green, 0, greenRow));
    ASSERT_TRUE(View().GetAppointmentRect(blue, 6, blueRow));
    // Only more than half of the row is required, since text and borders cover part of the
    // background.
    EXPECT_GT(surface.CountColor(greenRow, RGB(40, 200, 60)), greenRow.Width() * greenRow.Height() / 2);
    EXPECT_GT(surface.CountColor(blueRow, RGB(40, 60, 210)), blueRow.Width() * blueRow.Height() / 2);
    EXPECT_EQ(surface.CountColor(days[6], RGB(40, 200, 60)), 0);
    EXPECT_EQ(surface.CountColor(days[0], RGB(40, 60, 210)), 0);
}

// A font taken back from the view itself lays it out again in the regular font; taking back none changes nothing.
TEST_F(PlannerWeekViewFixture, AFontTakenBackFromTheViewLaysItOutAgain)
{
    const int regularCaption = View().GetCaptionHeight();
    CFont font;
    // CreatePointFont counts in tenths of a point, so this is 26 points, large enough to make the
    // caption taller.
    ASSERT_TRUE(font.CreatePointFont(260, L"Arial"));
    const auto handle = static_cast<HFONT>(font.GetSafeHandle());
    // SetFont returns the font that was set before, here none; the later calls return the handle
    // and then none again.
    EXPECT_EQ(View().SetFont(handle), nullptr);
    const int largeCaption = View().GetCaptionHeight();
    ASSERT_GT(largeCaption, regularCaption);
    EXPECT_EQ(View().SetFont(nullptr), handle);
    EXPECT_EQ(View().GetCaptionHeight(), regularCaption);
    EXPECT_EQ(View().SetFont(nullptr), nullptr);
    EXPECT_EQ(View().GetCaptionHeight(), regularCaption);
}

// A font given to the control stays its font when the view changes: every view lays out and paints with it, and
// the control answers it.
TEST_F(PlannerWeekViewFixture, AFontSetOnTheControlStaysWhenTheViewChanges)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(140, L"Arial"));
    const auto handle = reinterpret_cast<LRESULT>(font.GetSafeHandle());
    // Sent as a message, so the font goes to the control and not straight to the current view.
    planner.SendMessage(WM_SETFONT, static_cast<WPARAM>(handle), TRUE);
    const int weekCaption = View().GetCaptionHeight();
    // Week comes last so that View() is valid again for the caption check after the loop.
    for (int type : {PlannerViewType::Day, PlannerViewType::Month, PlannerViewType::WorkWeek, PlannerViewType::Week}) {
        planner.SetType(type, FALSE);
        EXPECT_EQ(planner.SendMessage(WM_GETFONT), handle) << type;
        EXPECT_EQ(reinterpret_cast<LRESULT>(planner.GetView()->GetViewFont()), handle) << type;
    }
    EXPECT_EQ(View().GetCaptionHeight(), weekCaption);
    // Taken back, it leaves the next view too.
    planner.SendMessage(WM_SETFONT, 0, TRUE);
    planner.SetType(PlannerViewType::Day, FALSE);
    // The new view is given no font of its own once the control's has been taken back.
    EXPECT_EQ(planner.GetView()->GetFont(), nullptr);
    // Only that the old handle is gone is checked, not which font is answered instead.
    EXPECT_NE(planner.SendMessage(WM_GETFONT), handle);
    // The local font is deleted when the test body ends, before TearDown runs. Destroying the
    // window here makes sure it goes first.
    planner.DestroyWindow();
}
