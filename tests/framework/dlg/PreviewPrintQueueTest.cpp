// The print preview's Print button sends the view's pages to a real printer: the PDF print queue.
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "framework/Preview.h"
#include "tests/PrintQueue.h"
#include "tests/TestApp.h"

namespace {

// Opens the PDF queue before any window exists, then shows a framed view of three pages for the
// test to preview and print. A reason to skip ends SetUp early, with frame and view still null.
class PreviewPrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = lxtest::OpenPrintQueue();
        if (!queue.skipReason.empty())
            GTEST_SKIP() << queue.skipReason;
        ASSERT_EQ(queue.error, "");
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Preview", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 620)));
        view = new lxtest::QueuePrintView;
        view->m_nPageCount = 3;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                 AFX_IDW_PANE_FIRST, nullptr));
        frame->SetActiveView(view);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        PumpPending();
    }
    void TearDown() override
    {
        // gtest runs TearDown after a skipped or failed SetUp too, so frame may be null or have no
        // window. Destroying the frame also destroys the child view's window.
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }

    lxtest::PrintQueueState queue;
    CFrameWnd* frame = nullptr;
    lxtest::QueuePrintView* view = nullptr;
};

} // namespace

TEST_F(PreviewPrintQueue, PrintButtonPrintsEveryPageOfTheViewOnThePrintersPaper)
{
    // The preview lays its pages out on the default printer, which is the queue's.
    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    auto* preview = DYNAMIC_DOWNCAST(CPreviewView, frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    // Has to exist before the command is sent: taken is read afterwards and must have counted one
    // use.
    lxtest::QueuePrintSettings settings(queue.printer);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT);
    std::vector<lxtest::PrintedPdf> pdfs;
    std::string error;
    // An ASSERT, since pdfs[0] is read below.
    ASSERT_TRUE(lxtest::WaitForPdfs(1, pdfs, error)) << error;
    EXPECT_EQ(settings.taken, 1);
    // Printing ended the preview and made the printed view active again, so preview isn't touched
    // after this line.
    EXPECT_EQ(frame->GetActiveView(), view);
    const lxtest::PrintedPdf& pdf = pdfs[0];
    EXPECT_EQ(pdf.pages, 3) << pdf.name;
    const SIZE paper = lxtest::PrinterPagePoints(queue.printer);
    EXPECT_NEAR(pdf.width, paper.cx, 1.0);
    EXPECT_NEAR(pdf.height, paper.cy, 1.0);
    for (const char* line : {"Queue page 1", "Queue page 2", "Queue page 3"})
        EXPECT_TRUE(pdf.Has(line)) << line << " missing from:\n" << pdf.text;
}
