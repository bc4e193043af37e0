// The grid view printed to a real printer, the PDF print queue: every page of rows, each under the header.
#include "tests/PrintQueue.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridView.h"

#include <gtest/gtest.h>

namespace {

// Keeps the page count the grid gave the print job.
class PageCountingGridView : public CLxGridView {
public:
    void OnEndPrinting(CDC* pDC, CPrintInfo* info) override
    {
        pages = info->GetMaxPage();
        CLxGridView::OnEndPrinting(pDC, info);
    }
    UINT pages = 0;
};

int Occurrences(const std::string& text, const char* needle)
{
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

class GridPrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = lxtest::OpenPrintQueue();
        if (!queue.skipReason.empty())
            GTEST_SKIP() << queue.skipReason;
        ASSERT_EQ(queue.error, "");
        ASSERT_TRUE(frame.CreateEx(0, L"Static", L"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0));
        view = new PageCountingGridView;
        ASSERT_TRUE(view->Create(nullptr, L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 380), &frame, 5));
    }
    void TearDown() override
    {
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow(); // the view deletes itself with its window
    }

    lxtest::PrintQueueState queue;
    CWnd frame;
    PageCountingGridView* view = nullptr;
};

} // namespace

TEST_F(GridPrintQueue, PrintCommandPrintsEveryRowOnPagesThatEachRepeatTheHeader)
{
    CLxGridCtrl* grid = view->GetGridCtrl();
    ASSERT_NE(grid, nullptr);
    for (int c = 0; c < 3; ++c) {
        CString name;
        name.Format(L"Column %d", c);
        grid->InsertColumn(c, name, 120);
    }
    constexpr int kRows = 150;
    for (int r = 0; r < kRows; ++r) {
        CLxGridRow* row = grid->CreateRow(3);
        for (int c = 0; c < 3; ++c) {
            CString text;
            text.Format(L"r%dc%d", r, c);
            row->GetItem(c)->SetValue(COleVariant(text), FALSE);
        }
        grid->AddRow(row, FALSE);
    }
    grid->AdjustLayout();
    lxtest::QueuePrintSettings settings(queue.printer);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_EQ(settings.taken, 1);
    std::vector<lxtest::PrintedPdf> pdfs;
    std::string error;
    ASSERT_TRUE(lxtest::WaitForPdfs(1, pdfs, error)) << error;
    const lxtest::PrintedPdf& pdf = pdfs[0];
    // More rows than one page holds: the PDF has the pages the grid counted, each headed by the columns.
    EXPECT_GE(view->pages, 2u);
    EXPECT_EQ(pdf.pages, static_cast<int>(view->pages)) << pdf.name;
    const SIZE paper = lxtest::PrinterPagePoints(queue.printer);
    EXPECT_NEAR(pdf.width, paper.cx, 1.0);
    EXPECT_NEAR(pdf.height, paper.cy, 1.0);
    EXPECT_EQ(Occurrences(pdf.text, "Column 2"), pdf.pages) << pdf.text;
    // Each row's last cell once, none missing, none twice.
    std::string wrong;
    for (int r = 0; r < kRows; ++r) {
        const std::string cell = "r" + std::to_string(r) + "c2";
        const int times = Occurrences(pdf.text, cell.c_str());
        if (times != 1)
            wrong += " " + cell + " x" + std::to_string(times);
    }
    EXPECT_EQ(wrong, "");
}
