/*
 * Drives the print preview of a test view inside a real frame window and checks what is shown,
 * drawn and restored. A test starts DoPrintPreview on the view, which makes a CPreviewView the
 * frame's active view, then sends it commands, scroll, wheel and key messages or clicks its bar.
 * Page rectangles tell where the pages lie, and drawing into a TestSurface tells which page number
 * was painted there. The preview is reached through the frame's active view, so a null result
 * there means that no preview is open. The last test checks the page description text and needs no
 * window.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "framework/FrameworkResources.h"
#include "framework/Preview.h"
#include "tests/TestApp.h"
#include "tests/TestPrintView.h"
#include "tests/TestSurface.h"
#include "tests/TestSupport.h"

#include <winspool.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Gives a test a shown 800 by 600 frame whose active view is a CTestPrintView. The view needs the
// frame as its parent, and RecalcLayout runs after both exist so that it finds the view in place.
class PreviewViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Preview", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 620)));
        view = new CTestPrintView;
        // The 10 by 10 size is a placeholder: RecalcLayout gives the child with the
        // AFX_IDW_PANE_FIRST id the room inside the frame.
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                 AFX_IDW_PANE_FIRST, nullptr));
        frame->SetActiveView(view);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        PumpPending();
    }
    void TearDown() override
    {
        // A frame whose Create failed has no window, and then there is nothing to destroy.
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
    }
    // Null while the active view is not a preview, which the printer test uses to tell that none
    // was opened.
    CPreviewView* Preview() { return DYNAMIC_DOWNCAST(CPreviewView, frame->GetActiveView()); }
    void Render(TestSurface& surface)
    {
        // Grey beforehand, so that white paper and black marks found later were painted by OnDraw
        // and not left over from an earlier call.
        surface.Fill(RGB(128, 128, 128));
        Preview()->OnDraw(&surface.Dc());
    }
    // Presses a preview bar button with a click at the middle of its screen rectangle, so the
    // button's own way to its command is tested too. Pumping afterwards lets the click be handled
    // before the caller looks at the result.
    void ClickBarButton(UINT nID)
    {
        CWnd* button = Preview()->GetPreviewBar()->GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetWindowRect(&rect);
        // The click goes to a point on the screen, so the frame has to be in front of other
        // windows there.
        frame->SetForegroundWindow();
        ClickScreenPoint(rect.CenterPoint());
        PumpPending();
    }

    CFrameWnd* frame = nullptr;
    CTestPrintView* view = nullptr;
};

// A view that previews on the print-preview command; with defaultPrinter its preparation is the framework's, which
// lays the pages out on the default printer.
class CPreviewCommandView : public CTestPrintView {
public:
    // Chooses the device the pages are laid out on: the framework's preparation asks for the
    // default printer, the test view's own does not need one.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        return defaultPrinter ? CView::OnPreparePrinting(pInfo) : CTestPrintView::OnPreparePrinting(pInfo);
    }

    // Read during preparation, so it has to be set before a preview starts.
    BOOL defaultPrinter = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
};

// A frame hands a command it receives to its active view, so ID_FILE_PRINT_PREVIEW sent to the
// frame ends up here.
BEGIN_MESSAGE_MAP(CPreviewCommandView, CTestPrintView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

} // namespace

TEST_F(PreviewViewTest, PrintPreview_TakesTheViewsPaneAndDrawsItsFirstPage)
{
    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    // The frame lays out the child that has the first pane's id. The preview takes that id over,
    // and the hidden view is parked under another until the preview closes.
    EXPECT_EQ(preview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(view->m_nBeginCalls, 1);

    // The bar takes the top strip of the frame and the preview the rest.
    CRect bar;
    CRect client;
    preview->GetPreviewBar()->GetWindowRect(&bar);
    preview->GetWindowRect(&client);
    EXPECT_EQ(bar.bottom, client.top);
    EXPECT_GT(bar.Height(), 0);

    // One page inside the client area, with the printer's proportions.
    preview->GetClientRect(&client);
    const CRect page = preview->GetPageRect(0);
    // With one page shown, the second slot has no page and gives an empty rectangle.
    EXPECT_TRUE(preview->GetPageRect(1).IsRectEmpty());
    // PtInRect leaves out the right and bottom edges, so the page's bottom right corner has to lie
    // strictly inside the client area.
    EXPECT_TRUE(client.PtInRect(page.TopLeft()) && client.PtInRect(page.BottomRight()));
    HDC hScreen = ::GetDC(nullptr);
    const double printerAspect =
        static_cast<double>(::GetDeviceCaps(hScreen, HORZRES)) / ::GetDeviceCaps(hScreen, VERTRES);
    ::ReleaseDC(nullptr, hScreen);
    // The expected proportions are the screen's. A screen of 1920 by 1080 gives 1.78, and 0.02
    // leaves room for rounding the page to whole pixels.
    EXPECT_NEAR(static_cast<double>(page.Width()) / page.Height(), printerAspect, 0.02);

    // As large as the client area, because page rectangles are in client coordinates and are used
    // unchanged to look into the surface.
    TestSurface surface(client.Width(), client.Height());
    Render(surface);
    EXPECT_EQ(CTestPrintView::DrawnPage(surface, page), 1);
    surface.SavePng("preview_one_page");
}

TEST_F(PreviewViewTest, PrintPreview_TwoPagesSideBySideAndZoomGrowsOnePage)
{
    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    CPreviewView* preview = Preview();
    const CRect single = preview->GetPageRect(0);
    // The command is a toggle: sent once it shows two pages, sent again it goes back to one.
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE, 0);
    EXPECT_EQ(preview->GetShownPageCount(), 2u);
    const CRect left = preview->GetPageRect(0);
    const CRect right = preview->GetPageRect(1);
    EXPECT_LT(left.right, right.left);
    EXPECT_EQ(left.Size(), right.Size());
    EXPECT_EQ(left.top, right.top);

    CRect client;
    preview->GetClientRect(&client);
    TestSurface surface(client.Width(), client.Height());
    Render(surface);
    EXPECT_EQ(CTestPrintView::DrawnPage(surface, left), 1);
    // Page 2 can be drawn here because the test view has more than one page without m_nPageCount
    // being set.
    EXPECT_EQ(CTestPrintView::DrawnPage(surface, right), 2);

    // Back to one page, then each zoom step shows one larger page.
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE, 0);
    EXPECT_EQ(preview->GetPageRect(0), single);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN, 0);
    const CRect middle = preview->GetPageRect(0);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN, 0);
    const CRect full = preview->GetPageRect(0);
    EXPECT_EQ(preview->GetShownPageCount(), 1u);
    EXPECT_NE(middle.Width(), single.Width());
    EXPECT_NE(full.Width(), middle.Width());
    // At the largest zoom a page pixel is a device pixel. The page is laid out for the screen, so
    // it is as wide as the screen.
    EXPECT_EQ(full.Width(), ::GetSystemMetrics(SM_CXSCREEN));
    // Two steps out undo the two steps in and must restore the first rectangle exactly, with no
    // rounding left behind.
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT, 0);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT, 0);
    EXPECT_EQ(preview->GetPageRect(0), single);
}

TEST_F(PreviewViewTest, PrintPreview_PagesForwardAndBackByClicksWithinTheDocument)
{
    view->m_nPageCount = 3;
    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    CPreviewView* preview = Preview();
    CRect client;
    preview->GetClientRect(&client);
    TestSurface surface(client.Width(), client.Height());
    // The third step forward and the third step back are asked for at the end of the document and
    // must leave the page number where it is: 1, 2, 3, 3, then 2, 1, 1.
    const struct {
        UINT nCommand;
        UINT nExpected;
    } steps[] = {
        {AFX_ID_PREVIEW_NEXT, 2}, {AFX_ID_PREVIEW_NEXT, 3}, {AFX_ID_PREVIEW_NEXT, 3},
        {AFX_ID_PREVIEW_PREV, 2}, {AFX_ID_PREVIEW_PREV, 1}, {AFX_ID_PREVIEW_PREV, 1},
    };
    for (const auto& step : steps) {
        ClickBarButton(step.nCommand);
        EXPECT_EQ(preview->GetCurrentPage(), step.nExpected);
        // The page number alone could change without the picture, so the page is drawn again and
        // the number read back from it.
        Render(surface);
        EXPECT_EQ(CTestPrintView::DrawnPage(surface, preview->GetPageRect(0)), static_cast<int>(step.nExpected));
    }
}

TEST_F(PreviewViewTest, PrintPreview_AZoomedPageScrollsByItsBarsTheWheelAndTheKeysToBothEnds)
{
    const int gap = 8; // the margin around the pages
    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    CPreviewView* preview = Preview();
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN, 0);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN, 0);
    CRect client;
    preview->GetClientRect(&client);
    const CRect first = preview->GetPageRect(0);
    // Scroll bars in both directions need a page larger than the view both ways. At the largest
    // zoom the page is as wide as the screen, while the frame is 800 wide.
    ASSERT_GT(first.Height(), client.Height());
    ASSERT_GT(first.Width(), client.Width());
    EXPECT_EQ(first.TopLeft(), CPoint(gap, gap));
    EXPECT_NE(preview->GetStyle() & WS_VSCROLL, 0u);
    EXPECT_NE(preview->GetStyle() & WS_HSCROLL, 0u);

    // Where the page's top left corner is after each step: a line is a tenth of the view, a notch the user's lines.
    const lxtest::WheelLinesSetting lines(4);
    // Has to match the number of lines given to WheelLinesSetting above.
    const int notch = 4;
    const int lineY = client.Height() / 10;
    const int lineX = client.Width() / 10;
    // The page's top when scrolled fully down, with its lower edge a margin above the bottom of
    // the view. With a view 500 high and a page of 1080, that is 500 - 8 - 1080 = -588.
    const int bottom = client.bottom - gap - first.Height();
    const int right = client.right - gap - first.Width();
    // The steps run in order, each from where the one before left the page. With a view 500 high a
    // line is 50: a line down moves the top from 8 to -42, a notch up would add 200 but stops at
    // 8, a notch down gives -192. After the three thirds have moved the page back up, a full notch
    // down shows that no part is left over. Page Down moves by the view's height, to 8 - 500 =
    // -492, unless the bottom comes first.
    const struct {
        UINT message;
        WPARAM wParam;
        CPoint expected;
    } steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, {gap, gap - lineY}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), {gap, gap}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), {gap, gap - notch * lineY}},
        // Thirds of a notch, as a touchpad sends them: the third completes a notch.
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 3), {gap, gap - notch * lineY}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 3), {gap, gap - notch * lineY}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 3), {gap, gap}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), {gap, gap - notch * lineY}},
        {WM_VSCROLL, SB_BOTTOM, {gap, bottom}},
        {WM_VSCROLL, SB_LINEDOWN, {gap, bottom}},
        {WM_KEYDOWN, VK_UP, {gap, bottom + lineY}},
        {WM_KEYDOWN, VK_HOME, {gap, gap}},
        {WM_KEYDOWN, VK_UP, {gap, gap}},
        {WM_KEYDOWN, VK_NEXT, {gap, std::max(bottom, gap - client.Height())}},
        {WM_KEYDOWN, VK_PRIOR, {gap, gap}},
        {WM_HSCROLL, SB_RIGHT, {right, gap}},
        {WM_KEYDOWN, VK_RIGHT, {right, gap}},
        {WM_KEYDOWN, VK_LEFT, {right + lineX, gap}},
        {WM_HSCROLL, SB_LEFT, {gap, gap}},
        {WM_KEYDOWN, VK_RIGHT, {gap - lineX, gap}},
    };
    for (const auto& step : steps) {
        preview->SendMessage(step.message, step.wParam, 0);
        const CRect page = preview->GetPageRect(0);
        EXPECT_EQ(page.TopLeft(), step.expected) << "message " << step.message << ", " << step.wParam;
        // Scrolling moves the page and must not resize it.
        EXPECT_EQ(page.Size(), first.Size());
        const int horz = preview->GetScrollPos(SB_HORZ);
        const int vert = preview->GetScrollPos(SB_VERT);
        // A scroll position is the distance the page has moved from its margin: a top at -42 means
        // a vertical position of 8 + 42 = 50.
        EXPECT_EQ(CPoint(horz, vert), CPoint(gap - step.expected.x, gap - step.expected.y));
    }

    // The picture moves with the page: a line down shows the first page's mark a line higher.
    preview->SendMessage(WM_HSCROLL, SB_LEFT, 0);
    // The table ended one line to the right, so both directions return to their starts before the
    // single line down. The points below are worked out from the unscrolled rectangle and need
    // exactly that one line subtracted.
    preview->SendMessage(WM_VSCROLL, SB_TOP, 0);
    preview->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    TestSurface surface(client.Width(), client.Height());
    Render(surface);
    const CPoint mark = CTestPrintView::PagePoint(first, 200, 150);
    const CPoint beside = CTestPrintView::PagePoint(first, 600, 150);
    // Colours are read at both points, so they have to be inside the drawn area after the move.
    ASSERT_TRUE(client.PtInRect(CPoint(mark.x, mark.y - lineY)) && client.PtInRect(CPoint(beside.x, beside.y - lineY)));
    EXPECT_EQ(surface.Color(mark.x, mark.y - lineY), RGB(0, 0, 0));
    EXPECT_EQ(surface.Color(beside.x, beside.y - lineY), RGB(255, 255, 255));
    // A tenth of the page's height below the mark is white again, so the black found above belongs
    // to the mark and not to a larger dark area.
    EXPECT_EQ(surface.Color(mark.x, mark.y + 100 * first.Height() / 1000 - lineY), RGB(255, 255, 255));

    // Zoomed out the page fits again: no bars, and the wheel and the keys turn the pages.
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT, 0);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT, 0);
    EXPECT_EQ(preview->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u);
    preview->GetClientRect(&client);
    EXPECT_TRUE(client.PtInRect(preview->GetPageRect(0).TopLeft()));
}

TEST_F(PreviewViewTest, PrintPreview_TheWheelAndTheKeysTurnPagesThatFitWithinTheDocument)
{
    view->m_nPageCount = 3;
    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    CPreviewView* preview = Preview();
    // Starts on page 1 of 3. Page Down reaches the last page, where Down changes nothing. Half a
    // notch up waits for the other half and then goes back to 2, and Home reaches page 1, where Up
    // changes nothing. The scroll bar message turns the page although no bar is shown.
    const struct {
        UINT message;
        WPARAM wParam;
        UINT expected;
    } steps[] = {
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 2},
        {WM_KEYDOWN, VK_NEXT, 3},
        {WM_KEYDOWN, VK_DOWN, 3},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 3},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 2},
        {WM_KEYDOWN, VK_HOME, 1},
        {WM_KEYDOWN, VK_UP, 1},
        {WM_VSCROLL, SB_LINEDOWN, 2},
    };
    for (const auto& step : steps) {
        preview->SendMessage(step.message, step.wParam, 0);
        EXPECT_EQ(preview->GetCurrentPage(), step.expected) << "message " << step.message << ", " << step.wParam;
    }
}

TEST_F(PreviewViewTest, PrintPreview_CloseBringsTheViewBackAndEndsPrinting)
{
    ASSERT_TRUE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
    ClickBarButton(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(view->IsWindowVisible());
    // Printing was begun once when the preview opened, and closing must end it once, so that what
    // the view set up for printing is released.
    EXPECT_EQ(view->m_nEndCalls, 1);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
}

TEST_F(PreviewViewTest, PrintPreview_ViewThatRefusesPreparationLeavesTheFrameAsItWas)
{
    // Returning FALSE from preparation is how a view cancels a print job before it begins.
    class CRefusingView : public CTestPrintView {
    public:
        BOOL OnPreparePrinting(CPrintInfo*) override { return FALSE; }
    };
    auto* refusing = new CRefusingView;
    // The new view takes over the pane's id, so the fixture's view goes first. The member view
    // must not be used after this; TearDown needs the frame alone.
    view->DestroyWindow();
    ASSERT_TRUE(refusing->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                 AFX_IDW_PANE_FIRST, nullptr));
    frame->SetActiveView(refusing);
    EXPECT_FALSE(refusing->DoPrintPreview(refusing, RUNTIME_CLASS(CPreviewView), nullptr));
    // These checks look at what an opened preview would have changed: the active view, the pane's
    // id, the view's visibility and the bar.
    EXPECT_EQ(frame->GetActiveView(), refusing);
    EXPECT_EQ(refusing->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(refusing->IsWindowVisible());
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
}

// The print-preview command shows the preview; when no printer is installed to lay the pages out on, the user is
// told to install one (the test application records the message box instead of showing it) and the frame keeps
// its view.
TEST_F(PreviewViewTest, PrintPreviewCommand_WithoutAPrinterTellsTheUserToInstallOne)
{
    DWORD nameLength = 0;
    // Asked with no buffer, the call fails with ERROR_INSUFFICIENT_BUFFER when a default printer
    // exists, because its name doesn't fit. A different error means there is none, and the test
    // can go on.
    if (::GetDefaultPrinterW(nullptr, &nameLength) || ::GetLastError() == ERROR_INSUFFICIENT_BUFFER)
        GTEST_SKIP() << "a default printer is installed here";
    CString expected;
    ASSERT_TRUE(expected.LoadString(AFX_IDP_NO_PRINTER_INSTALLED));
    // Looks at the wording as well, since comparing the message with the same resource would also
    // succeed for a wrong text.
    EXPECT_NE(std::wstring::npos, std::wstring(expected).find(L"install a printer"));
    struct Case {
        const char* name;
        BOOL defaultPrinter;
        bool previewed;
        bool direct; // the program calls the preview itself instead of sending the command
    };
    // The first row shows that the command works without a printer when the view brings its own
    // device. The other two fail for lack of a printer, once through the command and once through
    // a direct call, and must give the same message.
    const Case cases[] = {
        {"pages laid out on a device of the view's own", FALSE, true, false},
        {"pages laid out on the default printer, none installed", TRUE, false, false},
        {"the preview called by the program, none installed", TRUE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* previewing = new CPreviewCommandView;
        previewing->defaultPrinter = c.defaultPrinter;
        view->DestroyWindow();
        // The member follows the new view, so that the next round destroys this one and not the
        // view already gone.
        view = previewing;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                 AFX_IDW_PANE_FIRST, nullptr));
        frame->SetActiveView(view);
        // Drops the messages of earlier rounds, because the comparison below expects exactly one.
        TestApp().m_messages.clear();
        if (c.direct)
            EXPECT_FALSE(view->DoPrintPreview(view, RUNTIME_CLASS(CPreviewView), nullptr));
        else
            frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
        CPreviewView* preview = Preview();
        EXPECT_EQ(c.previewed, preview != nullptr);
        if (c.previewed) {
            EXPECT_TRUE(TestApp().m_messages.empty());
        } else {
            EXPECT_EQ(std::vector<std::wstring>{std::wstring(expected)}, TestApp().m_messages);
            EXPECT_EQ(frame->GetActiveView(), view);
            EXPECT_TRUE(view->IsWindowVisible());
        }
        // The next round destroys and replaces the view, so the preview has to give the pane back
        // first.
        if (preview != nullptr)
            preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        // An ASSERT, because going on with a different active view would upset the rounds that
        // follow.
        ASSERT_EQ(frame->GetActiveView(), view);
    }
}

TEST(PreviewViewFormatTest, PageDescription_OnePageAndARange)
{
    const struct {
        const wchar_t* desc;
        UINT nPage;
        UINT nCount;
        BOOL bResult;
        const wchar_t* expected;
    } cases[] = {
        {L"Page %u\nPages %u-%u\n", 3, 1, TRUE, L"Page 3"},
        {L"Page %u\nPages %u-%u\n", 3, 2, TRUE, L"Pages 3-4"},
        {L"Page %u", 3, 2, FALSE, L""},
        {L"", 1, 1, FALSE, L""},
    };
    for (const auto& c : cases) {
        CString text;
        EXPECT_EQ(CPreviewView::FormatPageDesc(c.desc, c.nPage, c.nCount, text), c.bResult) << c.desc;
        EXPECT_STREQ(text, c.expected) << c.desc;
    }
}
