// The planner's document view printed to a real printer, the PDF print queue: the day, dual, week and month pages.
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/PrintQueue.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/planner/PlannerDocView.h"

#include <gtest/gtest.h>

using namespace plannertest;

namespace {

// Prints the planner's document view through a print queue and checks the PDF that comes out.
// SetUp opens the queue first and skips the test when it gives a skip reason, then fixes locale
// and first weekday so that the expected texts are stable, and builds the view in a host window.
// The test adds two appointments, then for each layout sets the view type, sends the print
// command, waits for the finished PDF and compares page count, paper size and texts.
class PlannerPrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = lxtest::OpenPrintQueue();
        if (!queue.skipReason.empty())
            GTEST_SKIP() << queue.skipReason;
        ASSERT_EQ(queue.error, "");
        savedLocale =
            CLxLocaleScope::SetUserLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), SORT_DEFAULT));
        savedFirstDay = CLxPlannerManagerCtrl::GetFirstDayOfWeek();
        // Monday starts the week, so the week of Wednesday 10 January 2024 runs from the 8th to
        // the 14th, as the expected texts require.
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(1);
        // Set only once both old values are saved. TearDown also runs after a skip or failed
        // assertion in SetUp, and without this flag it would then write the zero defaults back as
        // settings.
        restore = true;
        ASSERT_TRUE(frame.CreateHost(L"Planner view", CRect(60, 60, 760, 560)));
        view = new CLxPlannerManagerView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &frame, 1, nullptr));
        view->GetPlanner().SetDate(Date(2024, 1, 10), FALSE);
    }
    void TearDown() override
    {
        frame.DestroyHost(); // the view deletes itself with its window
        if (!restore)
            return;
        CLxPlannerManagerCtrl::SetFirstDayOfWeek(savedFirstDay);
        CLxLocaleScope::SetUserLocale(savedLocale);
    }

    lxtest::PrintQueueState queue;
    LCID savedLocale = 0;
    int savedFirstDay = 0;
    bool restore = false;
    CTestHostFrame frame;
    CLxPlannerManagerView* view = nullptr;
};

} // namespace

// The print command takes the layout of the view type: one page each, on the printer's paper, with the
// appointments and the layout's own headings.
TEST_F(PlannerPrintQueue, PrintCommandPrintsTheDayDualWeekAndMonthPages)
{
    CLxPlannerManagerCtrl& planner = view->GetPlanner();
    planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9, 0), Date(2024, 1, 10, 10, 0), L"Standup"), TRUE, FALSE);
    planner.AddAppointment(NewAppointment(Date(2024, 1, 12, 14, 0), Date(2024, 1, 12, 15, 0), L"Review"), TRUE, FALSE);
    struct Case {
        const char* layout;
        int type;
        int days; // shown days of a day-type view
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"day", PlannerViewType::Day, 1, {"Standup", "Wednesday", "10 January 2024"}},
        {"dual", PlannerViewType::Day, 3, {"Standup", "Review", "10 January 2024", "8 January 2024"}},
        {"week", PlannerViewType::Week, 7, {"Standup", "Review", "Monday 8 January", "14 January 2024"}},
        {"month", PlannerViewType::Month, 35, {"Standup", "Review", "January 2024", "Sat/Sun"}},
    };
    const SIZE paper = lxtest::PrinterPagePoints(queue.printer);
    size_t jobs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        planner.SetType(c.type, FALSE);
        // Only the day type needs an interval: with days = 3 it runs from the 10th to 10 + 3 - 1 =
        // the 12th, which brings in Review.
        if (c.type == PlannerViewType::Day)
            planner.SetDateInterval(Date(2024, 1, 10), Date(2024, 1, 10 + c.days - 1), FALSE);
        lxtest::QueuePrintSettings settings(queue.printer);
        // SendMessage returns only after the command is handled, so taken can be checked at once.
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        ASSERT_EQ(settings.taken, 1);
        std::vector<lxtest::PrintedPdf> pdfs;
        std::string error;
        // The job count grows over the passes, 1 for day up to 4 for month, and the last PDF is
        // taken as this pass's.
        ASSERT_TRUE(lxtest::WaitForPdfs(++jobs, pdfs, error)) << error;
        const lxtest::PrintedPdf& pdf = pdfs.back();
        EXPECT_EQ(pdf.pages, 1) << pdf.name;
        EXPECT_NEAR(pdf.width, paper.cx, 1.0);
        EXPECT_NEAR(pdf.height, paper.cy, 1.0);
        for (const char* text : c.texts)
            EXPECT_TRUE(pdf.Has(text)) << text << " missing from:\n" << pdf.text;
    }
}
