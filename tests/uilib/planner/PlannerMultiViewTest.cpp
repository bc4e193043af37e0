// The multi-resource view: sub-columns per resource, the resource list and captions, the current resource chosen
// by a real click, placement of each resource's appointments in its own sub-columns, and the painting of
// working hours per resource.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "framework/File.h"
#include "framework/OleDragDrop.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClipboard.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/PlannerNotifications.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerViewMulti.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace plannertest;

namespace {

// What the view showed of the dragged copies at each drag-over.
struct XDragSeen {
    BOOL own = FALSE;
    BOOL shown = FALSE;
    INT_PTR count = 0;
    std::string start;
    DWORD resource = 0;
    CRect placed;
};

class CRecordingPlanner : public CLxPlannerManagerCtrl {
public:
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override
    {
        const DROPEFFECT effect = CLxPlannerManagerCtrl::OnDragOver(data, keyState, point);
        const auto* view = static_cast<CLxPlannerViewMulti*>(GetView());
        XDragSeen seen;
        seen.own = view->IsDragDrop();
        seen.shown = view->IsDragCopiesShown();
        seen.count = view->GetDragAppointments().GetSize();
        if (seen.count > 0) {
            const CLxAppointment* copy = view->GetDragAppointments()[0];
            seen.start = Text(copy->GetStart());
            seen.resource = copy->GetResourceID();
            view->GetAppointmentRect(copy, 0, seen.placed);
        }
        drags.push_back(seen);
        return effect;
    }
    // Answers the interval questions of the resources in intervals (kind and the working and non-working colours
    // given) and records which resources were asked.
    int QueryTimeIntervalInfo(DWORD resource, const COleDateTime& start, const COleDateTime& finish,
                              TimeIntervalInfo& info) override
    {
        asked.insert(resource);
        const auto found = intervals.find(resource);
        if (found == intervals.end())
            return CLxPlannerManagerCtrl::QueryTimeIntervalInfo(resource, start, finish, info);
        info.workingColor = found->second.second;
        info.nonWorkingColor = found->second.second;
        info.text = L"not drawn";
        return found->second.first;
    }
    void ClearToolTips() override
    {
        tips.clear();
        CLxPlannerManagerCtrl::ClearToolTips();
    }
    void AddToolTip(const CRect& rect) override
    {
        tips.push_back(rect);
        CLxPlannerManagerCtrl::AddToolTip(rect);
    }
    std::vector<XDragSeen> drags;
    std::vector<CRect> tips;
    std::map<DWORD, std::pair<int, COLORREF>> intervals;
    std::set<DWORD> asked;
};

class PlannerMultiViewFixture : public PlannerFixture<NotifyOwner, CRecordingPlanner> {
protected:
    void SetUp() override { ASSERT_TRUE(CreateOwner(CRect(40, 40, 980, 760), TRUE)); }
    // A planner of the given width with resources 1 ... count (captions "Room 1" ...), on 10 January 2024.
    void Create(int count, int width = 700, int height = 560)
    {
        planner.useMultiStorage = TRUE;
        planner.SetStorageClass(nullptr);
        planner.showScrollBars = FALSE;
        for (int i = 1; i <= count; ++i)
            AddResource(static_cast<DWORD>(i), nullptr);
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, width, height)));
        planner.SetType(PlannerViewType::Multi);
        ASSERT_TRUE(planner.GetView()->IsKindOf(RUNTIME_CLASS(CLxPlannerViewMulti)));
        planner.SetDate(Date(2024, 1, 10));
        planner.AdjustLayout(TRUE);
    }
    PlannerResourceDescription* AddResource(DWORD id, PlannerResourceDescription* description)
    {
        if (!description) {
            CString name;
            name.Format(L"Room %u", id);
            description = new PlannerResourceDescription(name);
        }
        EXPECT_TRUE(Multi()->AddResource(id, new CLxAppointmentStorage, description, TRUE));
        return description;
    }
    CLxAppointmentBaseMultiStorage* Multi()
    {
        return static_cast<CLxAppointmentBaseMultiStorage*>(planner.GetStorage());
    }
    CLxPlannerViewMulti& View() { return *static_cast<CLxPlannerViewMulti*>(planner.GetView()); }
    void Add(DWORD resource, const COleDateTime& start, const COleDateTime& finish, LPCWSTR text, BOOL allDay = FALSE)
    {
        CLxAppointment* appointment = NewAppointment(start, finish, text);
        appointment->SetResourceID(resource);
        appointment->SetAllDay(allDay);
        ASSERT_TRUE(planner.AddAppointment(appointment));
    }
    const CRect& Column(int resourceIndex, int day) { return View().GetResource(resourceIndex).columns[day]; }
    CRect Placed(LPCWSTR text, int day = 0)
    {
        CRect rect;
        const CLxAppointment* appointment = Shown(text);
        EXPECT_NE(appointment, nullptr) << CW2A(text);
        if (appointment) {
            EXPECT_TRUE(View().GetAppointmentRect(appointment, day, rect)) << CW2A(text);
        }
        return rect;
    }
    // Widens the planner so that its first day is exactly dayWidth pixels wide.
    void SetDayWidth(int dayWidth)
    {
        CRect window;
        planner.GetWindowRect(window);
        const int width = window.Width() + dayWidth - View().GetDayRects()[0].Width();
        planner.SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
        planner.AdjustLayout(FALSE);
    }

    // A point in the row of the hour inside a resource's sub-column of the first day.
    CPoint RowPoint(int resourceIndex, int hour)
    {
        const int row = hour - View().GetFirstVisibleRow();
        return CPoint(Column(resourceIndex, 0).CenterPoint().x, View().GetRect().top + row * View().GetRowHeight() + 2);
    }
};

BOOL Inside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right;
}

} // namespace

TEST_F(PlannerMultiViewFixture, EveryDaySplitsIntoOneSubColumnPerResource)
{
    struct Case {
        int resources;
        int dayWidth;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {3, 301, {100, 100, 101}},  {3, 302, {101, 101, 100}}, {2, 301, {151, 150}},
        {4, 300, {75, 75, 75, 75}}, {1, 250, {250}},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        Create(c.resources);
        SetDayWidth(c.dayWidth);
        const CRect day = View().GetDayRects()[0];
        ASSERT_EQ(day.Width(), c.dayWidth) << c.resources;
        ASSERT_EQ(View().GetResourceCount(), c.resources);
        int left = day.left;
        for (int j = 0; j < c.resources; ++j) {
            const CRect& column = Column(j, 0);
            EXPECT_EQ(column.left, left) << c.resources << " resources, column " << j;
            EXPECT_EQ(column.Width(), c.widths[j]) << c.resources << " resources, column " << j;
            EXPECT_EQ(column.top, day.top);
            EXPECT_EQ(column.bottom, day.bottom);
            left = column.right;
        }
        EXPECT_EQ(left, day.right) << c.resources;
    }
}

TEST_F(PlannerMultiViewFixture, SeveralDaysEachGetTheirOwnSubColumns)
{
    Create(3, 900);
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 12, 23, 59));
    ASSERT_EQ(View().GetDayCount(), 3);
    ASSERT_EQ(View().GetDayRects().GetSize(), 3);
    for (int d = 0; d < 3; ++d) {
        const CRect& day = View().GetDayRects()[d];
        EXPECT_EQ(Column(0, d).left, day.left) << d;
        EXPECT_EQ(Column(2, d).right, day.right) << d;
        EXPECT_EQ(Column(0, d).right, Column(1, d).left) << d;
        EXPECT_EQ(Column(1, d).right, Column(2, d).left) << d;
    }
}

TEST_F(PlannerMultiViewFixture, ResourceListFollowsTheStorage)
{
    Create(2);
    EXPECT_EQ(View().GetResource(0).name, CString(L"Room 1"));
    EXPECT_EQ(View().GetResource(1).name, CString(L"Room 2"));
    EXPECT_FALSE(View().RebuildResourceList());
    // A changed caption and a new working time are picked up once.
    auto* second = static_cast<PlannerResourceDescription*>(Multi()->GetResourceInfo(2));
    second->caption = L"Hall";
    EXPECT_TRUE(View().RebuildResourceList());
    EXPECT_EQ(View().GetResource(1).name, CString(L"Hall"));
    EXPECT_FALSE(View().RebuildResourceList());
    second->workStart = Date(2024, 1, 1, 7);
    EXPECT_TRUE(View().RebuildResourceList());
    EXPECT_FALSE(View().RebuildResourceList());
    // A new resource is added in id order; a removed one goes.
    AddResource(5, new PlannerResourceDescription(L"Store"));
    EXPECT_TRUE(View().RebuildResourceList());
    ASSERT_EQ(View().GetResourceCount(), 3);
    EXPECT_EQ(View().GetResource(2).id, 5u);
    EXPECT_TRUE(Multi()->RemoveResource(1));
    EXPECT_TRUE(View().RebuildResourceList());
    ASSERT_EQ(View().GetResourceCount(), 2);
    EXPECT_EQ(View().GetResource(0).id, 2u);
    EXPECT_EQ(View().FindResourceIndex(5), 1);
    EXPECT_EQ(View().FindResourceIndex(1), -1);
}

TEST_F(PlannerMultiViewFixture, HeaderLowerHalfIsTheResourceCaptions)
{
    Create(3);
    const int header = View().GetHeaderHeight();
    EXPECT_EQ(header, 2 * View().GetCaptionHeight());
    struct Case {
        int resource;
        int y;
        int hit;
        DWORD id;
    };
    // Points over each sub-column: the upper half of the header is the date, the lower half the resource name;
    // below the header the point still answers the resource of its sub-column.
    const Case cases[] = {
        {0, 2, HitHeader, 1},
        {1, 2, HitHeader, 1},
        {0, header / 2, HitResourceCaption, 1},
        {1, header - 1, HitResourceCaption, 2},
        {2, header - 2, HitResourceCaption, 3},
        {2, header + View().GetAllDayHeight() + 5, HitClient, 3},
    };
    for (const Case& c : cases) {
        const CPoint point(Column(c.resource, 0).CenterPoint().x, c.y);
        EXPECT_EQ(View().HitTestArea(point), c.hit) << c.resource << " at " << c.y;
        EXPECT_EQ(View().GetResourceFromPoint(point), c.id) << c.resource << " at " << c.y;
    }
    // The resource name is the tooltip of its caption.
    const CPoint caption(Column(1, 0).CenterPoint().x, header - 2);
    EXPECT_EQ(View().GetToolTipText(caption), CString(L"Room 2"));
}

TEST_F(PlannerMultiViewFixture, LongNamesAreMarkedTruncated)
{
    Create(3, 420);
    auto* third = static_cast<PlannerResourceDescription*>(Multi()->GetResourceInfo(3));
    third->caption = L"A meeting room with a very long name indeed";
    View().RebuildResourceList();
    planner.AdjustLayout(FALSE);
    EXPECT_FALSE(View().GetResource(0).captionTruncated);
    EXPECT_TRUE(View().GetResource(2).captionTruncated);
    EXPECT_EQ(View().GetAccName(), CString(L"Room 1. Day View"));
}

TEST_F(PlannerMultiViewFixture, ATruncatedNameHasATipOverItsCaption)
{
    // No appointments: the names alone call for the tips.
    Create(3, 420);
    auto* third = static_cast<PlannerResourceDescription*>(Multi()->GetResourceInfo(3));
    third->caption = L"A meeting room with a very long name indeed";
    View().RebuildResourceList();
    planner.AdjustLayout(FALSE);
    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    const int header = View().GetHeaderHeight();
    ASSERT_EQ(planner.tips.size(), 1u);
    EXPECT_EQ(planner.tips[0], CRect(Column(2, 0).left, header / 2, Column(2, 0).right, header));
}

TEST_F(PlannerMultiViewFixture, AClickInAnotherSubColumnMakesItsResourceCurrent)
{
    Create(3);
    owner.SetForegroundWindow();
    planner.SetFocus();
    PumpAppMessages(50);
    EXPECT_EQ(planner.GetCurrentResourceID(), 1u);
    // The same id again: accepted, nothing sent.
    owner.notices.clear();
    EXPECT_TRUE(View().SetCurrentResourceID(1, FALSE, TRUE));
    EXPECT_TRUE(owner.Of(LXM_PLANNER_RESOURCEID_CHANGED).empty());

    const int y = View().GetRect().top + 3 * View().GetCaptionHeight();
    ClickScreenPoint(Screen(CPoint(Column(2, 0).CenterPoint().x, y)));
    EXPECT_EQ(planner.GetCurrentResourceID(), 3u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_RESOURCEID_CHANGED).size(), 1u);
    ClickScreenPoint(Screen(CPoint(Column(1, 0).CenterPoint().x, y)));
    EXPECT_EQ(planner.GetCurrentResourceID(), 2u);
    EXPECT_EQ(owner.Of(LXM_PLANNER_RESOURCEID_CHANGED).size(), 2u);
    // The current resource's column holds the selected time.
    const CRect selected = View().GetRectFromDate(planner.GetSelectionStart());
    EXPECT_EQ(selected.left, Column(1, 0).left);
    EXPECT_EQ(selected.right, Column(1, 0).right);
}

TEST_F(PlannerMultiViewFixture, EachResourcesAppointmentsStayInItsSubColumns)
{
    Create(3, 900);
    Add(1, Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"one");
    Add(2, Date(2024, 1, 10, 9), Date(2024, 1, 10, 11), L"two-a");
    Add(2, Date(2024, 1, 10, 10), Date(2024, 1, 10, 12), L"two-b");
    Add(3, Date(2024, 1, 10, 9, 30), Date(2024, 1, 10, 10, 30), L"three");
    Add(3, Date(2024, 1, 9, 22), Date(2024, 1, 10, 2), L"night");
    // Every appointment of every resource is shown at once.
    ASSERT_EQ(planner.GetQueryedAppointmentsCount(), 5);
    struct Case {
        LPCWSTR text;
        int resource;
    };
    const Case cases[] = {{L"one", 0}, {L"two-a", 1}, {L"two-b", 1}, {L"three", 2}, {L"night", 2}};
    for (const Case& c : cases) {
        const CRect rect = Placed(c.text);
        EXPECT_TRUE(Inside(rect, Column(c.resource, 0))) << CW2A(c.text);
        EXPECT_GT(rect.Width(), 0) << CW2A(c.text);
    }
    // Only the two of resource 2 overlap: they stand side by side; the others keep their column's width.
    EXPECT_LT(Placed(L"two-a").right, Placed(L"two-b").left);
    EXPECT_GT(Placed(L"one").Width(), Column(0, 0).Width() / 2);
    EXPECT_GT(Placed(L"three").Width(), Column(2, 0).Width() / 2);
    // The one crossing midnight starts at the day's top.
    EXPECT_LT(Placed(L"night").top, Placed(L"three").top);
}

TEST_F(PlannerMultiViewFixture, AllDayPiecesArePlacedPerResourceAndDay)
{
    Create(2, 900);
    planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 11, 23, 59));
    Add(2, Date(2024, 1, 10), Date(2024, 1, 11), L"trip", TRUE);
    Add(1, Date(2024, 1, 10), Date(2024, 1, 10), L"first", TRUE);
    Add(1, Date(2024, 1, 11), Date(2024, 1, 11), L"second", TRUE);
    Add(1, Date(2024, 1, 10), Date(2024, 1, 11), L"long", TRUE);
    ASSERT_EQ(View().GetDayCount(), 2);
    // The two-day appointment of resource 2 has one piece per day, each in that day's resource-2 column.
    CLxAppointment* trip = Shown(L"trip");
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(trip->GetViewPieces().GetCount(), 2);
    for (int d = 0; d < 2; ++d) {
        const CRect piece = trip->GetDrawRect(PlannerAddDays(Date(2024, 1, 10), d));
        EXPECT_EQ(piece.left, Column(1, d).left) << d;
        EXPECT_EQ(piece.right, Column(1, d).right) << d;
    }
    // Resource 1: rows are stacked per day; the long one sits below whichever came first on each day.
    const int row = View().GetCaptionHeight() + 2;
    const CRect long0 = Placed(L"long", 0);
    const CRect long1 = Placed(L"long", 1);
    const CRect first = Placed(L"first", 0);
    const CRect second = Placed(L"second", 1);
    EXPECT_TRUE(Inside(first, Column(0, 0)));
    EXPECT_TRUE(Inside(second, Column(0, 1)));
    EXPECT_EQ(long0.top - first.top == row || first.top - long0.top == row, true);
    EXPECT_EQ(long1.top - second.top == row || second.top - long1.top == row, true);
    // Two all-day lines: the busiest day of any resource.
    EXPECT_GE(View().GetAllDayHeight(), 2 * row);
    // Selecting it highlights both pieces: each is a visible piece of its own.
    for (int d = 0; d < 2; ++d)
        EXPECT_TRUE(trip->IsVisibleDraw(PlannerAddDays(Date(2024, 1, 10), d))) << d;
}

TEST_F(PlannerMultiViewFixture, OnlyTheSecondResourcesBusiestDayCountsForTheAllDayLines)
{
    Create(2, 900);
    const int row = View().GetCaptionHeight() + 2;
    const int empty = View().GetAllDayHeight();
    Add(2, Date(2024, 1, 10), Date(2024, 1, 10), L"a", TRUE);
    Add(2, Date(2024, 1, 10), Date(2024, 1, 10), L"b", TRUE);
    Add(2, Date(2024, 1, 10), Date(2024, 1, 10), L"c", TRUE);
    EXPECT_LT(empty, 2 * row);
    EXPECT_GE(View().GetAllDayHeight(), 3 * row);
}

TEST_F(PlannerMultiViewFixture, PaintsWorkingHoursPerResourceAndSeparatesTheColumns)
{
    Create(3, 760, 600);
    // No shadows: the probes stand just right of the appointment boxes.
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x8000;
    auto* early = static_cast<PlannerResourceDescription*>(Multi()->GetResourceInfo(2));
    early->caption = L"Early shift";
    early->workStart = Date(2024, 1, 1, 7);
    early->workEnd = Date(2024, 1, 1, 15);
    View().RebuildResourceList();
    planner.AdjustLayout(FALSE);
    auto colored = [this](DWORD resource, const COleDateTime& start, const COleDateTime& finish, LPCWSTR text,
                          COLORREF colour) {
        CLxAppointment* appointment = NewAppointment(start, finish, text);
        appointment->SetResourceID(resource);
        appointment->SetBackgroundColor(colour);
        ASSERT_TRUE(planner.AddAppointment(appointment));
    };
    colored(1, Date(2024, 1, 10, 9), Date(2024, 1, 10, 11), L"Planning", RGB(250, 200, 120));
    colored(2, Date(2024, 1, 10, 7, 30), Date(2024, 1, 10, 9), L"Delivery", RGB(140, 200, 250));
    colored(2, Date(2024, 1, 10, 8), Date(2024, 1, 10, 10), L"Stock", RGB(160, 230, 160));
    colored(3, Date(2024, 1, 10, 10), Date(2024, 1, 10, 12), L"Review", RGB(230, 180, 230));
    CLxAppointment* holiday = NewAppointment(Date(2024, 1, 10), Date(2024, 1, 10), L"Away");
    holiday->SetAllDay(TRUE);
    holiday->SetResourceID(3);
    planner.AddAppointment(holiday);

    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    surface.SavePng("multi_view_three_resources");

    const int h = View().GetCaptionHeight();
    const int top = View().GetRect().top;
    const int first = View().GetFirstVisibleRow();
    // A point in the row of an hour, away from appointments, the strip and the lines.
    auto rowY = [&](int hour) { return top + (hour - first) * h + h / 2; };
    auto probeX = [&](int resource) { return Column(resource, 0).right - 4; };
    // The fills are patterns: a fill is known by the two colours of neighbouring pixels.
    auto fill = [&](int x, int y) {
        const COLORREF a = surface.Color(x, y);
        const COLORREF b = surface.Color(x + 1, y);
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    const auto working = fill(probeX(0), rowY(12));
    const auto nonWorking = fill(probeX(0), rowY(7));
    ASSERT_NE(working, nonWorking);
    // Resource 2 works 07:00-15:00, the others the control's 09:00-18:00.
    EXPECT_EQ(fill(probeX(1), rowY(8)), working);
    EXPECT_EQ(fill(probeX(0), rowY(8)), nonWorking);
    EXPECT_EQ(fill(probeX(2), rowY(8)), nonWorking);
    EXPECT_EQ(fill(probeX(1), rowY(16)), nonWorking);
    EXPECT_EQ(fill(probeX(0), rowY(16)), working);
    // A separator line at the left of every sub-column after the first.
    const COLORREF separator = CLxVisualManager::GetInstance()->GetPlannerSeparatorColor(&View());
    for (int j = 1; j < 3; ++j)
        EXPECT_EQ(surface.Color(Column(j, 0).left, rowY(13)), separator) << j;
    // Each appointment shows its colour inside its own column.
    EXPECT_EQ(surface.Color(Placed(L"Planning").CenterPoint().x, rowY(10)), RGB(250, 200, 120));
    EXPECT_EQ(surface.Color(Placed(L"Review").CenterPoint().x, rowY(11)), RGB(230, 180, 230));
    // The row of resource names sits under the date captions: each name is drawn inside its own cell.
    for (int j = 0; j < 3; ++j) {
        const int header = View().GetHeaderHeight();
        const CRect cell(Column(j, 0).left + 2, header - h, Column(j, 0).right - 2, header - 1);
        const COLORREF ground = surface.Color(cell.left + 1, cell.top + 2);
        EXPECT_GT(surface.CountOtherThan(cell, ground), 5) << j;
    }
}

TEST_F(PlannerMultiViewFixture, TheOwnerSaysHowEachResourcesTimeIsShown)
{
    Create(3, 760, 600);
    // Resource 1 by the default rule; 2 works all day in its own colour; 3 has no working time in another.
    const COLORREF allDay = RGB(20, 180, 190);
    const COLORREF away = RGB(190, 20, 170);
    planner.intervals[2] = std::make_pair(static_cast<int>(TimeIntervalWorking), allDay);
    planner.intervals[3] = std::make_pair(static_cast<int>(TimeIntervalNonWorking), away);
    planner.asked.clear();
    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(planner.asked, (std::set<DWORD>{1, 2, 3}));

    const int h = View().GetCaptionHeight();
    const int top = View().GetRect().top;
    const int first = View().GetFirstVisibleRow();
    const int rows = View().GetRect().Height() / h;
    // Each column's rows below the strip, without the row lines: 7:00 (before the work hours) and 12:00.
    for (int hour : {7, 12}) {
        if (hour < first || hour >= first + rows)
            continue;
        const int y = top + (hour - first) * h + h / 2;
        const CRect own(Column(1, 0).right - 12, y, Column(1, 0).right - 2, y + 1);
        const CRect none(Column(2, 0).right - 12, y, Column(2, 0).right - 2, y + 1);
        const CRect plain(Column(0, 0).right - 12, y, Column(0, 0).right - 2, y + 1);
        EXPECT_EQ(surface.CountColor(own, allDay), own.Width()) << hour;
        EXPECT_EQ(surface.CountColor(none, away), none.Width()) << hour;
        EXPECT_EQ(surface.CountColor(plain, allDay) + surface.CountColor(plain, away), 0) << hour;
    }
}

TEST_F(PlannerMultiViewFixture, APaintAfterALayoutGivesCutTextsTheirTips)
{
    Create(3, 760, 600);
    Add(1, Date(2024, 1, 10, 12), Date(2024, 1, 10, 13), L"A description far too long for a narrow sub-column");
    planner.AdjustLayout(FALSE);
    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_TRUE(Shown(L"A description far too long for a narrow sub-column")->IsToolTipNeeded(Date(2024, 1, 10)));
    EXPECT_EQ(planner.GetToolTipCount(), 1);
}

TEST_F(PlannerMultiViewFixture, DraggedCopiesShowInTheirResourceColumnWhileOver)
{
    Create(2, 900);
    const COLORREF colour = RGB(40, 170, 210);
    CLxAppointment* moved = NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"moved");
    moved->SetResourceID(2);
    moved->SetBackgroundColor(colour);
    ASSERT_TRUE(planner.AddAppointment(moved));
    planner.SelectAppointment(Shown(L"moved"), TRUE, FALSE);
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(nullptr, source);
    planner.ClearAppointmentSelection(FALSE);
    IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
    const CPoint point = RowPoint(1, 15);
    ASSERT_EQ(View().GetDateFromPoint(point), Date(2024, 1, 10, 15));
    const CPoint screen = Screen(point);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON | MK_CONTROL, {screen.x, screen.y}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    // One copy, at the date under the pointer, placed in its resource's column and painted there.
    EXPECT_TRUE(View().IsDragCopiesShown());
    ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
    const CLxAppointment* copy = View().GetDragAppointments()[0];
    EXPECT_EQ(Text(copy->GetStart()), "2024-01-10 15:00");
    CRect placed;
    ASSERT_TRUE(View().GetAppointmentRect(copy, 0, placed));
    EXPECT_TRUE(Inside(placed, Column(1, 0)));
    EXPECT_LE(placed.top, point.y);
    EXPECT_GE(placed.bottom, point.y);
    CRect client;
    planner.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    surface.SavePng("multi_view_drag_copy");
    EXPECT_GT(surface.CountColor(placed, colour), placed.Width() * placed.Height() / 3);
    // Leaving takes the copies away.
    target->DragLeave();
    EXPECT_TRUE(View().GetDragAppointments().IsEmpty());
    source->InternalRelease();
}

TEST_F(PlannerMultiViewFixture, ACopyDraggedOverItsOriginalKeepsTheColumnsWidth)
{
    Create(2, 900);
    CLxAppointment* moved = NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 11), L"moved");
    moved->SetResourceID(2);
    ASSERT_TRUE(planner.AddAppointment(moved));
    const CRect alone = Placed(L"moved");
    ASSERT_GT(alone.Width(), Column(1, 0).Width() / 2);
    planner.SelectAppointment(Shown(L"moved"), TRUE, FALSE);
    COleDataSource* source = SelectedAppointmentsSource(planner);
    ASSERT_NE(nullptr, source);
    planner.ClearAppointmentSelection(FALSE);
    IDropTarget* target = planner.GetDropTarget()->GetDropTarget();
    // Over the original's second hour: the copy runs 10:00 to 12:00, beside nothing but its own original.
    const CPoint point = RowPoint(1, 10);
    ASSERT_EQ(View().GetDateFromPoint(point), Date(2024, 1, 10, 10));
    const CPoint screen = Screen(point);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(source->GetDataObject(), MK_LBUTTON | MK_CONTROL, {screen.x, screen.y}, &effect), S_OK);
    ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
    const CLxAppointment* copy = View().GetDragAppointments()[0];
    EXPECT_EQ(Text(copy->GetStart()), "2024-01-10 10:00");
    // The copies are split among themselves only: neither the copy nor the original is narrowed.
    CRect placed;
    ASSERT_TRUE(View().GetAppointmentRect(copy, 0, placed));
    const CRect original = Placed(L"moved");
    EXPECT_EQ(alone.left, placed.left);
    EXPECT_EQ(alone.right, placed.right);
    EXPECT_EQ(alone.left, original.left);
    EXPECT_EQ(alone.right, original.right);
    target->DragLeave();
    source->InternalRelease();
}

TEST_F(PlannerMultiViewFixture, RealOleDragShowsTheMovedCopyWhereItWillLand)
{
    Create(2, 900);
    CLxAppointment* moved = NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 10), L"moved");
    moved->SetResourceID(2);
    ASSERT_TRUE(planner.AddAppointment(moved));
    owner.SetForegroundWindow();
    PumpAppMessages();
    CLxAppointment* shown = Shown(L"moved");
    ASSERT_NE(shown, nullptr);
    // Press on the box (clear of its edges), then move with the button held: the control starts the OLE drag,
    // and with the button up OLE drops at once where the cursor is.
    const CPoint press = shown->rectView.CenterPoint();
    CPoint screen = Screen(press);
    ::SetCursorPos(screen.x, screen.y);
    planner.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    ASSERT_TRUE(shown->IsSelected());
    const CPoint to(press.x, RowPoint(1, 15).y);
    screen = Screen(to);
    owner.moveCursorOnDrag = true;
    owner.cursorOnDrag = screen;
    planner.drags.clear();
    planner.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x + 30, to.y));
    PumpAppMessages();
    ASSERT_FALSE(planner.drags.empty());
    const XDragSeen& seen = planner.drags.back();
    EXPECT_TRUE(seen.own);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.start, "2024-01-10 15:00");
    EXPECT_EQ(seen.resource, 2u);
    EXPECT_TRUE(Inside(seen.placed, Column(1, 0)));
    // After the drop the copies are gone and the appointment moved.
    EXPECT_FALSE(planner.IsDragging());
    EXPECT_TRUE(View().GetDragAppointments().IsEmpty());
    ASSERT_NE(Shown(L"moved"), nullptr);
    EXPECT_EQ(Text(Shown(L"moved")->GetStart()), "2024-01-10 15:00");
}

// With the view's hours starting at 08:00, a timed trip's strip still runs to the time it ends on each day: to the
// column's bottom on a day it goes on past, to its finish on its last day.
TEST_F(PlannerMultiViewFixture, ATimedTripsStripRunsToItsEndWhenTheViewHoursStartLater)
{
    struct Case {
        int startDay, startHour, finishDay, finishHour;
        int endHour; // the hour whose row the strip ends above; 0: the column's bottom
    };
    const Case cases[] = {
        {8, 20, 11, 9, 0},
        {10, 13, 12, 10, 0},
        {8, 20, 10, 14, 14},
    };
    planner.viewFirstHour = 8;
    planner.viewLastHour = 18;
    Create(2, 700, 560);
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x8000;
    const COLORREF trip = RGB(10, 200, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDay * 100 + c.finishDay);
        planner.RemoveAllAppointments();
        CLxAppointment* appointment =
            NewAppointment(Date(2024, 1, c.startDay, c.startHour), Date(2024, 1, c.finishDay, c.finishHour), L"Trip");
        appointment->SetResourceID(2);
        appointment->SetDurationColor(trip);
        ASSERT_TRUE(planner.AddAppointment(appointment));
        planner.AdjustLayout(FALSE);
        ASSERT_EQ(View().GetFirstVisibleRow(), 8);

        CRect client;
        planner.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(0, 0, 0));
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);

        const CRect column = Column(1, 0);
        const int x = column.left + g_globalUtils.ScaleByDPI(6) / 2;
        int lowest = -1;
        for (int y = column.top; y < column.bottom; ++y) {
            if (surface.Color(x, y) == trip)
                lowest = y;
        }
        const int h = View().GetCaptionHeight();
        const int expected = c.endHour ? column.top - 1 + (c.endHour - 8) * h - 1 : column.bottom - 1;
        EXPECT_EQ(lowest, expected);
    }
}
