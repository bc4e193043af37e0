// The backstage print page over a real printer, the PDF print queue: it lists the printer and its papers, and its
// Print button prints the chosen pages there.
#include "RibbonBarFixture.h"

#include "tests/PrintQueue.h"
#include "tests/TestApp.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBackstagePagePrint.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"

namespace {

// Each test here depends on a print queue that may be absent on the machine, so the fixture looks
// for it before it builds any window. After that it sets up a frame, a backstage panel with one
// print item and a four-page view, which the page finds as the frame's active view.
class BackstagePrintQueue : public RibbonBarTest {
protected:
    void SetUp() override
    {
        // This runs ahead of the base SetUp. When the test is skipped or fails here, frame is
        // still null, and TearDown uses that to leave without touching a ribbon that was not
        // built.
        queue = lxtest::OpenPrintQueue();
        if (!queue.skipReason.empty())
            GTEST_SKIP() << queue.skipReason;
        ASSERT_EQ(queue.error, "");
        RibbonBarTest::SetUp();
        if (HasFatalFailure())
            return;
        app.m_pMainWnd = frame;
        frame->SetWindowPos(nullptr, 0, 0, 1000, 760, SWP_NOZORDER | SWP_NOACTIVATE);
        auto* panel = new CLxRibbonBackstageViewPanel;
        panel->AddView(0, L"&Print",
                       new CLxRibbonBackstageViewItemForm(CLxRibbonBackstagePagePrint::defaultTemplateId,
                                                          RUNTIME_CLASS(CLxRibbonBackstagePagePrint)));
        Bar().SetBackstagePanel(panel);
        printView = new lxtest::QueuePrintView;
        // Four pages leave one page on either side of the chosen range 2 to 3, so a range that is
        // off by one at either end shows up.
        printView->m_nPageCount = 4;
        ASSERT_TRUE(printView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                      AFX_IDW_PANE_FIRST, nullptr));
        frame->SetActiveView(printView);
        frame->RecalcLayout(TRUE);
        PumpRibbon(20);
    }
    void TearDown() override
    {
        if (frame == nullptr)
            return;
        // The view is closed and its messages are pumped while the frame still exists, because the
        // base TearDown comes after.
        if (Bar().GetBackstageView() != nullptr)
            Bar().GetBackstageView()->SendMessage(WM_CLOSE);
        PumpRibbon(20);
        RibbonBarTest::TearDown();
        app.m_pMainWnd = nullptr;
    }

    // Returns null when the view does not open, the item is not found or its window has another
    // class, so callers must assert on the result.
    CLxRibbonBackstagePagePrint* OpenPage()
    {
        if (!Bar().OpenBackstageView(Bar().GetBackstagePanel()))
            return nullptr;
        PumpRibbon(80);
        CLxRibbonBackstageView* backstage = Bar().GetBackstageView();
        if (backstage == nullptr)
            return nullptr;
        CLxRibbonElementArray all;
        backstage->GetBackstagePanel()->GetElements(all);
        for (INT_PTR i = 0; i < all.GetSize(); i++) {
            CLxRibbonBackstageViewItemForm* form =
                all[i]->text == L"&Print" ? CLxRibbonBackstageViewPanel::GetPage(all[i]) : nullptr;
            if (form != nullptr)
                return DYNAMIC_DOWNCAST(CLxRibbonBackstagePagePrint, form->GetFormWnd());
        }
        return nullptr;
    }

    lxtest::PrintQueueState queue;
    CMessageRecordingApp app{L"LxBackstagePrintQueueTest"};
    lxtest::QueuePrintView* printView = nullptr;
};

} // namespace

TEST_F(BackstagePrintQueue, PrintButtonPrintsTheChosenPagesOnThePrinter)
{
    CLxRibbonBackstagePagePrint* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->printButton.IsWindowEnabled());
    // The printer list shows the queue's printer, chosen, and the paper list the printer's papers.
    const int chosen = page->printerGallery.GetGallery().GetSelectedItem();
    ASSERT_GE(chosen, 0);
    ASSERT_LT(chosen, page->printers.GetSize());
    EXPECT_EQ(page->printers[chosen].printerName, CString(queue.printer.c_str()));
    EXPECT_GT(page->papers.GetSize(), 1);
    // Item 2 is the custom range, which makes the two edits below count.
    page->SelectGalleryItem(page->pageRangeGallery, 2);
    page->fromPageEdit.SetWindowText(L"2");
    page->toPageEdit.SetWindowText(L"3");
    CRect button;
    page->printButton.GetWindowRect(button);
    ClickScreenPoint(button.CenterPoint());
    std::vector<lxtest::PrintedPdf> pdfs;
    std::string error;
    // Printing goes on after the click, so the test waits for one finished PDF instead of checking
    // at once.
    ASSERT_TRUE(lxtest::WaitForPdfs(1, pdfs, error)) << error;
    EXPECT_EQ(Bar().GetBackstageView(), nullptr);
    const lxtest::PrintedPdf& pdf = pdfs[0];
    EXPECT_EQ(pdf.pages, 2) << pdf.name;
    const SIZE paper = lxtest::PrinterPagePoints(queue.printer);
    // Sizes are compared in points with a tolerance of one, since the PDF's size need not be a
    // whole number.
    EXPECT_NEAR(pdf.width, paper.cx, 1.0);
    EXPECT_NEAR(pdf.height, paper.cy, 1.0);
    // The text proves which pages came out; the count of 2 alone would also fit pages 1 and 2.
    EXPECT_TRUE(pdf.Has("Queue page 2") && pdf.Has("Queue page 3")) << pdf.text;
    EXPECT_FALSE(pdf.Has("Queue page 1") || pdf.Has("Queue page 4")) << pdf.text;
}
