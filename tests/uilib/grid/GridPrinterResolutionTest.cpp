// Painters of the printed grid on a real printer's device context, whose resolution is not the screen's.
#include "GridFixture.h"
#include "tests/PrintQueue.h"

#include <vector>

namespace {

// Keeps the rectangles its text is drawn in.
class TextRectGrid : public CLxGridCtrl {
public:
    BOOL DrawItemText(CDC*, CString, CRect rect, UINT, LPCRECT, BOOL) override
    {
        textRects.push_back(rect);
        return FALSE;
    }
    std::vector<CRect> textRects;
};

// A device context of the print queue's printer; the tests skip where no queue runs.
class GridPrinterDcPrintQueue : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        const lxtest::PrintQueueState queue = lxtest::OpenPrintQueue();
        if (!queue.skipReason.empty())
            GTEST_SKIP() << queue.skipReason;
        ASSERT_EQ(queue.error, "");
        printer.Attach(::CreateDCW(L"WINSPOOL", queue.printer.c_str(), nullptr, nullptr));
        ASSERT_NE(printer.GetSafeHdc(), nullptr);
        dpi = printer.GetDeviceCaps(LOGPIXELSX);
        ASSERT_GT(dpi, LxGridScreenDpi()) << "a printer of a finer resolution than the screen";
    }
    void TearDown() override
    {
        if (printer.GetSafeHdc() != nullptr)
            ::DeleteDC(printer.Detach());
        GridTest::TearDown();
    }

    CDC printer;
    int dpi = 0;
};

} // namespace

// The printer's header-item painter scales its caption margin by the device it draws on, also when a caller uses it
// outside a print job.
TEST_F(GridPrinterDcPrintQueue, APrintedHeaderItemIsScaledByThePrintersResolutionOutsideAPrintJob)
{
    TextRectGrid own;
    own.InsertColumn(0, L"Subject", 100);
    DIRU_GRID_HEADER_PARAMS params;
    params.text = L"Subject";
    params.column = 0;
    const CRect item(100, 100, 900, 200);
    own.OnPrintHeaderItemEx(&printer, item, item, &params);
    ASSERT_EQ(own.textRects.size(), 1u);
    const int m = ::MulDiv(3, dpi, LxGridScreenDpi());
    const CRect& text = own.textRects[0];
    EXPECT_EQ(text.left - item.left, m) << dpi << " dpi";
    EXPECT_EQ(text.top - item.top, m);
    EXPECT_EQ(item.right - text.right, m);
    EXPECT_EQ(text.bottom, item.bottom);
}
