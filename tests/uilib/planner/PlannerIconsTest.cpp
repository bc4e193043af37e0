// The planner's icons: the more-appointments icons point up and down, and the painter puts the recurrence icon
// and an appointment's images in front of its text.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/recurrence/Recurrence.h"
#include "uilib/planner/views/PlannerViewMulti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace plannertest;

namespace {

constexpr COLORREF kRingColor = RGB(30, 110, 40);
constexpr COLORREF kStrikeColor = RGB(210, 30, 30);

// Black pixels per row of an icon drawn on white.
std::vector<int> BlackRows(HICON icon, CSize size)
{
    TestSurface surface(size.cx, size.cy, RGB(255, 255, 255));
    ::DrawIconEx(surface.Dc().GetSafeHdc(), 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    std::vector<int> rows;
    for (int y = 0; y < size.cy; ++y)
        rows.push_back(surface.CountColor(CRect(0, y, size.cx, y + 1), RGB(0, 0, 0)));
    return rows;
}

// The row where the arrow is narrowest (its point) lies above (-1) or below (1) the row where it is widest.
int PointSide(const std::vector<int>& rows)
{
    int narrow = -1;
    int wide = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        if (rows[y] == 0)
            continue;
        if (narrow < 0 || rows[y] < rows[narrow])
            narrow = y;
        if (wide < 0 || rows[y] > rows[wide])
            wide = y;
    }
    if (narrow < 0 || wide < 0 || narrow == wide)
        return 0;
    return narrow < wide ? -1 : 1;
}

class PlannerIconsFixture : public PlannerFixture<> {
protected:
    void SetUp() override { ASSERT_TRUE(CreateOwner(CRect(40, 40, 940, 760), TRUE)); }
    // A multi-resource view of one resource: its appointments are drawn by the shared painter.
    void Create()
    {
        planner.useMultiStorage = TRUE;
        planner.SetStorageClass(nullptr);
        planner.showScrollBars = FALSE;
        auto* multi = static_cast<CLxAppointmentBaseMultiStorage*>(planner.GetStorage());
        ASSERT_TRUE(multi->AddResource(1, new CLxAppointmentStorage, new PlannerResourceDescription(L"Room"), TRUE));
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 600, 600)));
        planner.SetType(PlannerViewType::Multi);
        planner.SetDate(Date(2024, 1, 10));
    }
    // Paints the planner and counts the pixels of colour in the left part of the appointment's box.
    int CountInFront(LPCWSTR text, COLORREF colour)
    {
        CLxAppointment* appointment = FindShown(planner.GetQueryedAppointments(), text);
        EXPECT_NE(appointment, nullptr) << CW2A(text);
        if (!appointment)
            return -1;
        CRect client;
        planner.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        planner.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        CRect box = appointment->rectView;
        box.right = std::min(box.right, box.left + 120);
        return surface.CountColor(box, colour);
    }
};

} // namespace

TEST_F(PlannerIconsFixture, MoreAppointmentsIconsPointUpAndDown)
{
    const CSize size = planner.upDownIconSize;
    ASSERT_GT(size.cx, 0);
    ASSERT_GT(size.cy, 0);
    const int expected[2] = {-1, 1};
    for (int index = 0; index < 2; ++index) {
        HICON icon = planner.GetUpDownIcon(index);
        ASSERT_NE(icon, nullptr) << index;
        EXPECT_EQ(PointSide(BlackRows(icon, size)), expected[index]) << index;
        ::DestroyIcon(icon);
    }
    EXPECT_EQ(planner.GetUpDownIcon(2), nullptr);
}

TEST_F(PlannerIconsFixture, SharedPlannerIconsHoldTheRecurrenceAndExceptionMarks)
{
    const CSize size = CLxPlannerManagerCtrl::GetPlannerIconSize();
    ASSERT_EQ(size.cx, 16);
    ASSERT_GT(size.cy, 0);
    TestSurface surface(size.cx * 2, size.cy, RGB(255, 255, 255));
    CLxPlannerManagerCtrl::DrawPlannerIcon(&surface.Dc(), CPoint(0, 0), 0);
    CLxPlannerManagerCtrl::DrawPlannerIcon(&surface.Dc(), CPoint(size.cx, 0), 1);
    // Out of range draws nothing.
    CLxPlannerManagerCtrl::DrawPlannerIcon(&surface.Dc(), CPoint(0, 0), 99);
    const CRect first(0, 0, size.cx, size.cy);
    const CRect second(size.cx, 0, 2 * size.cx, size.cy);
    // Both have the ring; only the exception is struck through; the corners stay transparent.
    EXPECT_GT(surface.CountColor(first, kRingColor), 20);
    EXPECT_GT(surface.CountColor(second, kRingColor), 10);
    EXPECT_EQ(surface.CountColor(first, kStrikeColor), 0);
    EXPECT_GT(surface.CountColor(second, kStrikeColor), 10);
    EXPECT_EQ(surface.Color(0, 0), RGB(255, 255, 255));
}

TEST_F(PlannerIconsFixture, PainterDrawsTheRecurrenceIconAndImagesBeforeTheText)
{
    Create();
    CLxRecurrenceRuleDaily rule;
    rule.SetStartDate(Date(2024, 1, 8));
    CLxAppointment* series = NewAppointment(Date(2024, 1, 8, 9), Date(2024, 1, 8, 11), L"daily");
    series->SetResourceID(1);
    MakeRecurring(*series, rule);
    ASSERT_TRUE(planner.AddAppointment(series));
    CLxAppointment* marked = NewAppointment(Date(2024, 1, 10, 13), Date(2024, 1, 10, 15), L"marked");
    marked->SetResourceID(1);
    CLxAppointmentImageList images;
    images.Add(4);
    marked->SetImages(images);
    ASSERT_TRUE(planner.AddAppointment(marked));
    CLxAppointment* plain = NewAppointment(Date(2024, 1, 10, 16), Date(2024, 1, 10, 18), L"plain");
    plain->SetResourceID(1);
    ASSERT_TRUE(planner.AddAppointment(plain));
    planner.AdjustLayout(FALSE);

    CLxAppointment* occurrence = FindShown(planner.GetQueryedAppointments(), L"daily");
    ASSERT_NE(occurrence, nullptr);
    ASSERT_TRUE(occurrence->IsRecurrenceClone());
    EXPECT_GT(CountInFront(L"daily", kRingColor), 20);
    EXPECT_EQ(CountInFront(L"daily", kStrikeColor), 0);
    // Image 4 is the red exclamation mark.
    EXPECT_GT(CountInFront(L"marked", kStrikeColor), 10);
    EXPECT_EQ(CountInFront(L"plain", kRingColor), 0);
    EXPECT_EQ(CountInFront(L"plain", kStrikeColor), 0);
    // The draw flags switch both off.
    planner.useDefaultDrawFlags = FALSE;
    planner.drawFlags = 0x40 | 0x80;
    EXPECT_EQ(CountInFront(L"daily", kRingColor), 0);
    EXPECT_EQ(CountInFront(L"marked", kStrikeColor), 0);
}
