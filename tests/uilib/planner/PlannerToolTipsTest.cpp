// The planner's tooltips: tool areas only for appointments whose text does not fit (all with the for-all option,
// none with tooltips off), the rebuilding message, and the tip shown for a real pointer resting on an appointment.
#include "PlannerFixture.h"
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace plannertest;

namespace {

constexpr int kTipColumnWidth = 240;
constexpr int kTipHourHeight = 40;

// Three day columns of timed boxes, an hour per kTipHourHeight pixels; the shared painter draws the appointments and
// the tooltips are rebuilt after each paint that follows a placement.
class CTipView : public CFakeColumnsView {
public:
    CTipView() : CFakeColumnsView(3, kTipColumnWidth, 24 * kTipHourHeight) {}
    void AdjustAppointments() override
    {
        XLxAppointmentArray* list = GetQueryAppointments();
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* a = (*list)[i];
            if (!a)
                continue;
            a->ResetDraw();
            const int column = PlannerWholeDays(PlannerDateOnly(a->GetStart()) - firstDate);
            auto y = [](const COleDateTime& t) { return (t.GetHour() - 8) * kTipHourHeight; };
            a->SetDrawRect(CRect(column * kTipColumnWidth, y(a->GetStart()), (column + 1) * kTipColumnWidth - 10,
                                 y(a->GetFinish())),
                           COleDateTime());
            a->SetVisibleDraw(TRUE, COleDateTime());
        }
        toolTipsStale = TRUE;
    }
    void OnPaint(CDC* pDC, const CRect& rect) override
    {
        OnDrawClient(pDC, rect);
        OnDrawAppointments(pDC, CRect(), COleDateTime());
        UpdateToolTipsIfNeeded();
    }
    void OnDrawClient(CDC* pDC, const CRect& rect) override { pDC->FillSolidRect(rect, RGB(255, 255, 255)); }
    BOOL IsDrawTimeFinish() const override { return TRUE; }
};

class PlannerToolTipsFixture : public PlannerFixture<NotifyOwner, CFakeViewPlanner<CTipView>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateOwner(CRect(40, 40, 820, 560), TRUE));
        planner.AddAppointment(NewAppointment(Date(2024, 1, 9, 10), Date(2024, 1, 9, 12), L"Lunch"), FALSE, FALSE);
        planner.AddAppointment(NewAppointment(Date(2024, 1, 10, 9), Date(2024, 1, 10, 11), kLongText), FALSE, FALSE);
        ASSERT_TRUE(CreatePlanner(CRect(0, 0, 760, 480)));
        planner.showScrollBars = FALSE;
        planner.SetDate(Date(2024, 1, 9));
        Relayout();
    }
    // Places the appointments again and paints, which rebuilds the tool areas.
    void Relayout()
    {
        planner.AdjustLayout(TRUE);
        planner.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpAppMessages(30);
    }
    // The tool's rectangle, or an empty one.
    CRect ToolRect(UINT_PTR id)
    {
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        if (!planner.GetToolTip()->GetToolInfo(info, &planner, id))
            return CRect();
        return CRect(info.rect);
    }
    void MovePointer(CPoint client)
    {
        const CPoint to = Screen(client);
        INPUT move = ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, to);
        ::SendInput(1, &move, sizeof(INPUT));
        PumpAppMessages(40);
    }
    BOOL WaitForTip(BOOL visible, DWORD limit)
    {
        const ULONGLONG start = ::GetTickCount64();
        while (planner.GetToolTip()->IsWindowVisible() != visible && ::GetTickCount64() - start < limit)
            PumpAppMessages(25);
        return planner.GetToolTip()->IsWindowVisible() == visible;
    }

    static constexpr LPCWSTR kLongText = L"Quarterly planning review with the regional teams and the board";
};

} // namespace

TEST_F(PlannerToolTipsFixture, ToolAreasFollowTheOptions)
{
    ASSERT_NE(planner.GetToolTip(), nullptr);
    ASSERT_NE(planner.GetToolTip()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(planner.GetToolTip()->SendMessage(TTM_GETMAXTIPWIDTH), 150);
    CLxAppointment* lunch = Shown(L"Lunch");
    CLxAppointment* review = Shown(kLongText);
    ASSERT_NE(lunch, nullptr);
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(lunch->IsToolTipNeeded(COleDateTime()));
    EXPECT_TRUE(review->IsToolTipNeeded(COleDateTime()));

    struct XCase {
        const char* name;
        BOOL show;
        BOOL forAll;
        int tools;
    };
    const XCase cases[] = {
        {"only the text that does not fit", TRUE, FALSE, 1},
        {"every appointment", TRUE, TRUE, 2},
        {"tooltips off", FALSE, TRUE, 0},
        {"back on", TRUE, FALSE, 1},
    };
    for (const XCase& c : cases) {
        planner.showToolTips = c.show;
        planner.toolTipForAll = c.forAll;
        Relayout();
        EXPECT_EQ(planner.GetToolTipCount(), c.tools) << c.name;
        EXPECT_EQ(static_cast<int>(planner.GetToolTip()->GetToolCount()), c.tools) << c.name;
    }
    // The tool lies over the appointment's text, 4 pixels in from its top and bottom in a day-type view.
    CRect expected = review->GetTextRect(COleDateTime());
    expected.DeflateRect(0, 4);
    EXPECT_EQ(ToolRect(1), expected);
    EXPECT_FALSE(expected.IsRectEmpty());
}

TEST_F(PlannerToolTipsFixture, UpdateMessageRebuildsOnlyForThePlannersKind)
{
    const HWND before = planner.GetToolTip()->GetSafeHwnd();
    planner.SendMessage(LXM_UPDATETOOLTIPS, 0x2000, 0);
    EXPECT_EQ(planner.GetToolTip()->GetSafeHwnd(), before);
    planner.SendMessage(LXM_UPDATETOOLTIPS, 0x100, 0);
    ASSERT_NE(planner.GetToolTip(), nullptr);
    EXPECT_NE(planner.GetToolTip()->GetSafeHwnd(), before);
    EXPECT_FALSE(::IsWindow(before));
    EXPECT_EQ(planner.GetToolTipCount(), 1);
    EXPECT_EQ(planner.GetToolTip()->GetToolCount(), 1);
}

TEST_F(PlannerToolTipsFixture, RestingPointerShowsTheTextThatDoesNotFit)
{
    CLxAppointment* review = Shown(kLongText);
    ASSERT_NE(review, nullptr);
    const CRect tool = ToolRect(1);
    ASSERT_FALSE(tool.IsRectEmpty());
    MovePointer(CPoint(tool.left + 5, tool.top + 5));
    MovePointer(tool.CenterPoint());
    ASSERT_TRUE(WaitForTip(TRUE, kStateWaitMs));
    CString text;
    planner.GetToolTip()->GetWindowText(text);
    EXPECT_EQ(text, review->GetToolTip());
    EXPECT_NE(text.Find(kLongText), -1);
    // The text is wrapped at the planner's width.
    CRect tip;
    planner.GetToolTip()->GetWindowRect(tip);
    EXPECT_LT(tip.Width(), 200);

    // Over the appointment whose text fits there is no tool: the tip goes and does not come back.
    CLxAppointment* lunch = Shown(L"Lunch");
    ASSERT_NE(lunch, nullptr);
    MovePointer(lunch->GetTextRect(COleDateTime()).CenterPoint());
    EXPECT_TRUE(WaitForTip(FALSE, kStateWaitMs));
    PumpAppMessages(1200);
    EXPECT_FALSE(planner.GetToolTip()->IsWindowVisible());
}

// An appointment loaded again from an archive drops the layout it had: its rectangles are empty, it counts as shown
// and printed, and it needs no tooltip until it is placed and drawn again.
TEST_F(PlannerToolTipsFixture, LoadingIntoAShownAppointmentDropsItsLayout)
{
    CLxAppointment* review = Shown(kLongText);
    ASSERT_NE(review, nullptr);
    const COleDateTime whole;
    review->SetPrintRect(CRect(5, 6, 70, 80), whole);
    review->SetPrintVisible(FALSE, whole);
    review->SetVisibleDraw(FALSE, whole);
    ASSERT_TRUE(review->IsToolTipNeeded(whole));
    ASSERT_FALSE(review->GetTextRect(whole).IsRectEmpty());
    ASSERT_FALSE(review->GetEditRect(whole).IsRectEmpty());
    ASSERT_FALSE(review->GetPrintRect(whole).IsRectEmpty());
    ASSERT_FALSE(review->IsPrintVisible(whole));
    ASSERT_FALSE(review->IsVisibleDraw(whole));

    std::unique_ptr<CLxAppointment> source(NewAppointment(Date(2024, 1, 11, 9), Date(2024, 1, 11, 10), L"Call"));
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        source->Serialize(store);
        store.Close();
    }
    file.SeekToBegin();
    {
        CArchive load(&file, CArchive::load);
        review->Serialize(load);
        load.Close();
    }
    EXPECT_EQ(review->GetDescription(), CString(L"Call"));
    EXPECT_TRUE(review->GetDrawRect(whole).IsRectEmpty());
    EXPECT_TRUE(review->GetEditRect(whole).IsRectEmpty());
    EXPECT_TRUE(review->GetTextRect(whole).IsRectEmpty());
    EXPECT_TRUE(review->GetPrintRect(whole).IsRectEmpty());
    EXPECT_TRUE(review->IsVisibleDraw(whole));
    EXPECT_TRUE(review->IsPrintVisible(whole));
    EXPECT_FALSE(review->IsToolTipNeeded(whole));
}
