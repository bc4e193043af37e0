// The print preview view's ribbon category, and the print preview control of the backstage print page.
#include <gtest/gtest.h>
#include "RibbonBarFixture.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestPrintView.h"
#include "tests/TestSurface.h"
#include "uilib/docking/DockManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonPrintPreviewCtrl.h"
#include "uilib/ribbon/RibbonPrintPreviewView.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <memory>
#include <vector>

namespace {

class RibbonPrintPreviewTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        printView = new CTestPrintView;
        ASSERT_TRUE(printView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                      AFX_IDW_PANE_FIRST, nullptr));
        frame->SetActiveView(printView);
        frame->RecalcLayout(TRUE);
        PumpRibbon(20);
    }
    CLxPrintPreviewView* Preview() { return DYNAMIC_DOWNCAST(CLxPrintPreviewView, frame->GetActiveView()); }
    CLxRibbonButton* PreviewButton(UINT id)
    {
        CLxRibbonCategory* category = Bar().GetActiveCategory();
        return category != nullptr ? DYNAMIC_DOWNCAST(CLxRibbonButton, category->FindByID(id, TRUE, TRUE)) : nullptr;
    }
    void UpdateNumPage()
    {
        CCmdUI cmdUI;
        cmdUI.m_nID = AFX_ID_PREVIEW_NUMPAGE;
        cmdUI.DoUpdate(Preview(), FALSE);
    }
    void ClickPreviewButton(UINT id)
    {
        CLxRibbonButton* button = PreviewButton(id);
        ASSERT_NE(button, nullptr);
        ClickBar(button->GetRect().CenterPoint());
    }

    CTestPrintView* printView = nullptr;
};

} // namespace

TEST_F(RibbonPrintPreviewTest, PreviewView_SwitchesTheRibbonToItsCategoryAndBack)
{
    Bar().SetActiveCategory(view);
    ASSERT_TRUE(printView->DoPrintPreview(printView, RUNTIME_CLASS(CLxPrintPreviewView), nullptr));
    PumpRibbon(30);
    CLxPrintPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->ribbonBar, &Bar());
    ASSERT_NE(Bar().printPreviewCategory, nullptr);
    EXPECT_EQ(Bar().GetActiveCategory(), Bar().printPreviewCategory);
    // The buttons' images: eight large and eight small; the Print button shows the printer with its green lamp.
    EXPECT_EQ(Bar().printPreviewCategory->GetLargeImages().GetCount(), 8);
    EXPECT_EQ(Bar().printPreviewCategory->GetSmallImages().GetCount(), 8);
    {
        CRect bar;
        Bar().GetClientRect(&bar);
        TestSurface picture(bar.Width(), bar.Height());
        PrintClientTree(picture.Dc().GetSafeHdc(), Bar().GetSafeHwnd(), CPoint(0, 0));
        picture.SavePng("print_preview_category");
        CLxRibbonButton* print = PreviewButton(AFX_ID_PREVIEW_PRINT);
        ASSERT_NE(print, nullptr);
        EXPECT_GT(picture.CountColor(print->GetRect(), RGB(0, 128, 0)), 0);
    }
    EXPECT_FALSE(home->IsVisible());
    EXPECT_FALSE(view->IsVisible());
    // No toolbar with a ribbon; the framework's own bar stays above the pages beside the category.
    EXPECT_EQ(preview->toolBar.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(preview->GetPreviewBar()->IsWindowVisible());

    // The preview sits below the ribbon and shows a page inside its client area.
    CRect ribbonRect;
    CRect previewRect;
    Bar().GetWindowRect(&ribbonRect);
    preview->GetWindowRect(&previewRect);
    EXPECT_GE(previewRect.top, ribbonRect.bottom);
    CRect client;
    preview->GetClientRect(&client);
    ExpectInside(preview->GetPageRect(0), client, "page");

    // The category's buttons lie inside the bar, apart from each other, and their texts fit.
    CRect bar;
    Bar().GetClientRect(&bar);
    const UINT ids[] = {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT,
                        AFX_ID_PREVIEW_NEXT,  AFX_ID_PREVIEW_PREV,    AFX_ID_PREVIEW_CLOSE};
    std::vector<CRect> rects;
    for (UINT id : ids) {
        CLxRibbonButton* button = PreviewButton(id);
        ASSERT_NE(button, nullptr) << id;
        ExpectInside(button->GetRect(), bar, "button");
        for (const CRect& other : rects)
            EXPECT_FALSE(Overlap(other, button->GetRect())) << id;
        rects.push_back(button->GetRect());
    }

    ClickPreviewButton(AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame->GetActiveView(), printView);
    EXPECT_EQ(Bar().GetActiveCategory(), view);
    EXPECT_TRUE(home->IsVisible());
    EXPECT_FALSE(Bar().printPreviewCategory->IsVisible());
    EXPECT_FALSE(Bar().printPreviewMode);
}

TEST_F(RibbonPrintPreviewTest, PreviewView_RibbonButtonsPageAndSwitchOneAndTwoPages)
{
    ASSERT_TRUE(printView->DoPrintPreview(printView, RUNTIME_CLASS(CLxPrintPreviewView), nullptr));
    PumpRibbon(30);
    CLxPrintPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);

    // One page shown: the button offers two pages (large image 5, key "2").
    UpdateNumPage();
    ASSERT_NE(preview->ribbonNumPageButton, nullptr);
    EXPECT_EQ(preview->ribbonNumPageButton->largeImageIndex, 5);
    EXPECT_EQ(preview->ribbonNumPageButton->GetKeys(), CString(L"2"));

    ClickPreviewButton(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    ClickPreviewButton(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetShownPageCount(), 2u);
    UpdateNumPage();
    EXPECT_EQ(preview->ribbonNumPageButton->largeImageIndex, 4);
    EXPECT_EQ(preview->ribbonNumPageButton->GetKeys(), CString(L"1"));
    ClickPreviewButton(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 4u);
    ClickPreviewButton(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);

    CRect client;
    preview->GetClientRect(&client);
    TestSurface surface(client.Width(), client.Height());
    surface.Fill(RGB(128, 128, 128));
    preview->OnDraw(&surface.Dc());
    EXPECT_EQ(CTestPrintView::DrawnPage(surface, preview->GetPageRect(0)), 2);
    EXPECT_EQ(CTestPrintView::DrawnPage(surface, preview->GetPageRect(1)), 3);
    ClickPreviewButton(AFX_ID_PREVIEW_CLOSE);
}

// ---- The print preview control ----

namespace {

class PrintPreviewCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(L"Preview control", CRect(40, 40, 640, 540)));
        host.ResizeClient(600, 500);
        view = new CTestPrintView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &host, 100, nullptr));
        ASSERT_TRUE(ctrl.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 600, 500), &host, 17168));
        ctrl.pageNotifyId = 17165;
        ctrl.zoomNotifyId = 17172;
        host.ShowForInput();
    }
    void TearDown() override { host.DestroyHost(); }
    void Render(TestSurface& surface)
    {
        surface.Fill(RGB(128, 128, 128));
        ctrl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    }
    void ClickCtrl(CPoint point)
    {
        ctrl.ClientToScreen(&point);
        ClickScreenPoint(point);
        PumpAppMessages(20);
    }

    class CNotifiedHost : public CTestHostFrame {
    public:
        std::vector<UINT> notices;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            if (LOWORD(wParam) == 17165 || LOWORD(wParam) == 17172) {
                notices.push_back(LOWORD(wParam));
                return TRUE;
            }
            return CTestHostFrame::OnCommand(wParam, lParam);
        }
    };

    CNotifiedHost host;
    CTestPrintView* view = nullptr;
    CLxPrintPreviewCtrl ctrl;
};

} // namespace

TEST_F(PrintPreviewCtrlTest, SetPrintView_ShowsTheWholeFirstPageCentredInTheArea)
{
    ASSERT_TRUE(ctrl.SetPrintView(view));
    EXPECT_TRUE(ctrl.ownsPrintInfo);
    EXPECT_EQ(view->m_nBeginCalls, 1);
    EXPECT_EQ(ctrl.printInfo->GetMaxPage(), 5u);
    CRect client;
    ctrl.GetClientRect(&client);
    CRect area = client;
    area.DeflateRect(16, 16);
    ExpectInside(ctrl.pageRect, area, "page");
    // Whole page: the page fills the area in one direction.
    EXPECT_TRUE(ctrl.pageRect.Width() >= area.Width() - 2 - ::GetSystemMetrics(SM_CXVSCROLL) ||
                ctrl.pageRect.Height() >= area.Height() - 2);
    HDC screen = ::GetDC(nullptr);
    const double aspect = static_cast<double>(::GetDeviceCaps(screen, HORZRES)) / ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    EXPECT_NEAR(static_cast<double>(ctrl.pageRect.Width()) / ctrl.pageRect.Height(), aspect, 0.03);

    TestSurface surface(client.Width(), client.Height());
    Render(surface);
    EXPECT_EQ(CTestPrintView::DrawnPage(surface, ctrl.pageRect), 1);
    surface.SavePng("print_preview_ctrl");
}

// The page shadow frame: loaded at creation with its side sizes as the frame margins; drawn round a page it leaves
// the page clear, lines the page's edge darker than the shadow, and fades out to the ground beyond it.
TEST_F(PrintPreviewCtrlTest, PageShadowFrameHasItsSidesAndLeavesThePageClear)
{
    ASSERT_TRUE(ctrl.frameRenderer.IsValid());
    EXPECT_EQ(CRect(10, 7, 9, 12), ctrl.frameMargins);
    const CRect page(40, 40, 140, 180);
    CRect frame = page;
    frame.InflateRect(ctrl.frameMargins);
    for (UINT state : {0u, 1u}) {
        TestSurface surface(200, 240);
        ASSERT_TRUE(ctrl.frameRenderer.DrawFrame(&surface.Dc(), frame, state, 255));
        EXPECT_EQ(0, surface.CountOtherThan(CRect(page.left + 1, page.top + 1, page.right - 1, page.bottom - 1),
                                            RGB(255, 255, 255)))
            << state;
        const int x = page.CenterPoint().x;
        auto grey = [&surface](int px, int py) { return GetGValue(surface.Color(px, py)); };
        EXPECT_LT(grey(x, page.bottom), grey(x, page.bottom + 2)) << "the edge line, then the shadow";
        EXPECT_LT(grey(x, page.bottom + 2), 255) << state;
        EXPECT_LT(grey(x, page.bottom + 2), grey(x, page.bottom + 8)) << "the shadow fades";
        EXPECT_EQ(RGB(255, 255, 255), surface.Color(x, frame.bottom + 2));
        EXPECT_LT(grey(page.right, page.CenterPoint().y), 200) << "the right edge line";
    }
}

TEST(PrintPreviewCtrlInfo, CreatePrintInfo_MakesItsPrintDialogAPrintSetupDialog)
{
    CLxPrintPreviewCtrl control;
    std::unique_ptr<CPrintInfo> info(control.CreatePrintInfo());
    ASSERT_NE(nullptr, info);
    ASSERT_NE(nullptr, info->m_pPD);
    EXPECT_EQ(28681u, info->m_pPD->m_nIDHelp);
    EXPECT_EQ(&info->m_pPD->m_pd, &info->m_pd);
    EXPECT_EQ(DWORD(PD_PRINTSETUP), info->m_pd.Flags & PD_PRINTSETUP);
    EXPECT_EQ(0u, info->m_pd.Flags & PD_RETURNDC);
    // What the framework's print information asks otherwise stays.
    EXPECT_EQ(DWORD(PD_USEDEVMODECOPIES | PD_NOSELECTION), info->m_pd.Flags & (PD_USEDEVMODECOPIES | PD_NOSELECTION));
}

TEST_F(PrintPreviewCtrlTest, SetZoom_ClampsToTheLimitsAndIgnoresTheSameValue)
{
    ASSERT_TRUE(ctrl.SetPrintView(view));
    const struct {
        int value;
        int expectedMode;
    } cases[] = {{250, 100}, {-5, 0}, {40, 40}, {2, 2}, {0, 0}};
    for (const auto& c : cases) {
        ctrl.SetZoom(c.value, FALSE);
        EXPECT_EQ(ctrl.zoomMode, c.expectedMode) << c.value;
    }
    host.notices.clear();
    ctrl.SetZoom(0, FALSE);
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(PrintPreviewCtrlTest, ClicksAndPagingMoveThroughAGridOfPages)
{
    ASSERT_TRUE(ctrl.SetPrintView(view));
    // A zoom at which two pages fit across, one row shown.
    ctrl.maxRows = 1;
    HDC screen = ::GetDC(nullptr);
    const int fullWidth = ::GetDeviceCaps(screen, HORZRES);
    ::ReleaseDC(nullptr, screen);
    const int percent = (600 - 32 - ::GetSystemMetrics(SM_CXVSCROLL)) * 100 / (2 * fullWidth + 12) - 1;
    ctrl.SetZoom(percent, TRUE);
    ASSERT_EQ(ctrl.cols, 2);
    ASSERT_EQ(ctrl.rows, 1);
    EXPECT_TRUE(ctrl.vScroll);

    host.notices.clear();
    ClickCtrl(ctrl.GetShownPageRect(1).CenterPoint());
    EXPECT_EQ(ctrl.currentPage, 2u);
    EXPECT_EQ(host.notices, std::vector<UINT>{17165});
    // The gap between pages is no page.
    EXPECT_EQ(ctrl.HitTestPage(CPoint(ctrl.GetShownPageRect(0).right + 2, ctrl.pageRect.CenterPoint().y)), 0u);

    const struct {
        UINT page;
        UINT first;
    } steps[] = {{4, 3}, {5, 5}, {1, 1}, {9, 5}};
    CRect client;
    ctrl.GetClientRect(&client);
    TestSurface surface(client.Width(), client.Height());
    for (const auto& step : steps) {
        ctrl.GotoPage(step.page, TRUE);
        EXPECT_EQ(ctrl.GetFirstShownPage(), step.first) << step.page;
        Render(surface);
        EXPECT_EQ(CTestPrintView::DrawnPage(surface, ctrl.GetShownPageRect(0)), static_cast<int>(step.first));
    }
    // Page 5 stands alone in the last row: the place of a sixth page keeps the background.
    const CPoint sixth = ctrl.GetShownPageRect(1).CenterPoint();
    EXPECT_EQ(surface.Color(sixth.x, sixth.y), surface.Color(2, 2));

    // A double click on a page while zoomed returns to the whole page.
    ctrl.GotoPage(1, TRUE);
    const CPoint second = ctrl.GetShownPageRect(1).CenterPoint();
    CPoint screenPoint = second;
    ctrl.ClientToScreen(&screenPoint);
    ClickScreenPoint(screenPoint);
    ClickScreenPoint(screenPoint);
    PumpAppMessages(20);
    EXPECT_EQ(ctrl.zoomMode, 0);
    EXPECT_EQ(ctrl.currentPage, 2u);
}

// In page mode the scroll bar moves by rows: dragging the thumb moves nothing until it is let go; a moved row makes
// the first shown page current, and the parent hears of it only when that changes the current page.
TEST_F(PrintPreviewCtrlTest, ScrollBarCodesMoveTheRowsAndTellOnlyAChangedPage)
{
    ASSERT_TRUE(ctrl.SetPrintView(view));
    // A zoom at which two pages fit across and two down: five pages make three rows.
    ctrl.maxRows = 2;
    HDC screen = ::GetDC(nullptr);
    const int fullWidth = ::GetDeviceCaps(screen, HORZRES);
    ::ReleaseDC(nullptr, screen);
    const int percent = (600 - 32 - ::GetSystemMetrics(SM_CXVSCROLL)) * 100 / (2 * fullWidth + 12) - 1;
    ctrl.SetZoom(percent, TRUE);
    ASSERT_EQ(ctrl.cols, 2);
    ASSERT_EQ(ctrl.rows, 2);
    ASSERT_TRUE(ctrl.vScroll);
    ctrl.GotoPage(3, TRUE);
    ASSERT_EQ(ctrl.firstRow, 0);
    PumpAppMessages(20);
    const struct {
        const char* name;
        UINT code;
        UINT pos;
        int firstRow;
        UINT currentPage;
        size_t notices;
    } steps[] = {
        {"thumb dragged", SB_THUMBTRACK, 1, 0, 3, 0},
        {"thumb let go on the current page's row", SB_THUMBPOSITION, 1, 1, 3, 0},
        {"a line up", SB_LINEUP, 0, 0, 1, 1},
        {"the bottom", SB_BOTTOM, 0, 1, 3, 1},
        {"thumb let go at the top", SB_THUMBPOSITION, 0, 0, 1, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        host.notices.clear();
        ctrl.SendMessage(WM_VSCROLL, MAKEWPARAM(step.code, step.pos), 0);
        PumpAppMessages(20);
        EXPECT_EQ(ctrl.firstRow, step.firstRow);
        EXPECT_EQ(ctrl.GetScrollPos(SB_VERT), step.firstRow);
        EXPECT_EQ(ctrl.currentPage, step.currentPage);
        EXPECT_EQ(host.notices, std::vector<UINT>(step.notices, 17165u));
    }
}

TEST_F(PrintPreviewCtrlTest, Refresh_RestartsThePrintingAndKeepsThePage)
{
    ASSERT_TRUE(ctrl.SetPrintView(view));
    ctrl.GotoPage(3, FALSE);
    view->m_nPageCount = 4;
    ASSERT_TRUE(ctrl.Refresh());
    EXPECT_EQ(view->m_nEndCalls, 1);
    EXPECT_EQ(view->m_nBeginCalls, 2);
    EXPECT_EQ(ctrl.printInfo->GetMaxPage(), 4u);
    EXPECT_EQ(ctrl.currentPage, 3u);
    ctrl.DestroyWindow();
    EXPECT_EQ(view->m_nEndCalls, 2);
}

// A view without a window of its own (a printing-only view) still has its printing ended before it begins again; only
// the control's destruction asks for the view's window.
TEST_F(PrintPreviewCtrlTest, Refresh_EndsThePrintingOfAViewWithoutAWindow)
{
    CTestPrintView windowless;
    ASSERT_EQ(nullptr, windowless.GetSafeHwnd());
    ASSERT_TRUE(ctrl.SetPrintView(&windowless));
    ASSERT_EQ(windowless.m_nBeginCalls, 1);
    ASSERT_TRUE(ctrl.Refresh());
    EXPECT_EQ(windowless.m_nEndCalls, 1);
    EXPECT_EQ(windowless.m_nBeginCalls, 2);
    ctrl.DestroyWindow();
    EXPECT_EQ(windowless.m_nEndCalls, 1);
}

// An area smaller than its margins: whole-page mode gives a zoom of 0 (never below) and an empty page, drawn as
// nothing; the zoom comes back with room again.
TEST_F(PrintPreviewCtrlTest, AnAreaTooSmallForAPageGivesZoomZeroAndAnEmptyPage)
{
    ASSERT_TRUE(ctrl.SetPrintView(view));
    ASSERT_GT(ctrl.zoom, 0.0);
    struct Case {
        int side;
        BOOL pageShown;
    };
    // 36: 4 pixels inside the margins, less than a per cent of the page; 20: no room at all; 400: room.
    const Case cases[] = {{36, FALSE}, {20, FALSE}, {400, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side);
        ctrl.SetWindowPos(nullptr, 0, 0, c.side, c.side, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ctrl.CalcLayout(TRUE);
        EXPECT_EQ(c.pageShown, !ctrl.pageRect.IsRectEmpty());
        if (c.pageShown) {
            EXPECT_GT(ctrl.zoom, 0.0);
        } else {
            EXPECT_EQ(0.0, ctrl.zoom);
        }
        EXPECT_GE(ctrl.pageRect.Width(), 0);
        EXPECT_GE(ctrl.pageRect.Height(), 0);
    }
}

// The view lowered the document's end below the page shown: that page's frame is drawn with nothing in it.
TEST_F(PrintPreviewCtrlTest, APageShownPastTheDocumentsEndKeepsItsFrame)
{
    ASSERT_TRUE(ctrl.SetPrintView(view));
    ctrl.GotoPage(5, TRUE);
    ASSERT_EQ(5u, ctrl.GetFirstShownPage());
    ctrl.printInfo->SetMaxPage(4);
    ctrl.needRedraw = TRUE;
    CRect client;
    ctrl.GetClientRect(&client);
    TestSurface surface(client.Width(), client.Height());
    Render(surface);
    const CRect page = ctrl.pageRect;
    const int y = page.CenterPoint().y;
    const COLORREF ground = surface.Color(client.left + 2, y);
    EXPECT_NE(ground, surface.Color(page.left - 1, y)) << "the frame's left side";
    EXPECT_NE(ground, surface.Color(page.right, y)) << "the frame's right side";
    EXPECT_EQ(0, CTestPrintView::DrawnPage(surface, page)) << "no page drawn in it";
}

TEST_F(RibbonPrintPreviewTest, PreviewView_HiddenRibbonStaysOutOfPrintPreviewMode)
{
    Bar().ShowControlBar(FALSE, FALSE, FALSE);
    frame->RecalcLayout(TRUE);
    ASSERT_FALSE(Bar().IsVisible());
    ASSERT_TRUE(printView->DoPrintPreview(printView, RUNTIME_CLASS(CLxPrintPreviewView), nullptr));
    PumpRibbon(20);
    CLxPrintPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(Bar().printPreviewMode);
    // The library's toolbar needs its resource; without it the framework's bar stays in charge.
    EXPECT_TRUE(preview->GetPreviewBar()->IsWindowVisible());
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT, 0);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    PumpRibbon(20);
    EXPECT_EQ(frame->GetActiveView(), printView);
    EXPECT_FALSE(Bar().printPreviewMode);
    EXPECT_EQ(Bar().GetActiveCategory(), home);
}

// The preview looks for the ribbon where a frame keeps its menu bar or ribbon, the id a ribbon gets by default: a
// ribbon elsewhere, or a menu bar there, leaves the commands to the preview's own toolbar.
TEST_F(RibbonPrintPreviewTest, PreviewView_FindsTheRibbonOnlyAtTheMenuBarsId)
{
    const int ribbonId = Bar().GetDlgCtrlID();
    EXPECT_EQ(0xE806, ribbonId);
    struct Case {
        const char* name;
        int ribbonId;
        BOOL menuBar;
        BOOL ribbonMode;
    };
    const Case cases[] = {
        {"a ribbon at the menu bar's id", 0xE806, FALSE, TRUE},
        {"a ribbon at another id", 0xE80A, FALSE, FALSE},
        {"a menu bar at the id", 0xE80A, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar().SetDlgCtrlID(c.ribbonId);
        std::unique_ptr<CLxMenuBar> menuBar;
        if (c.menuBar) {
            // Not the frame's own menu bar: the frame keeps its state.
            CLxFrameImpl* impl = LxFrameServices().FrameImplOf(frame);
            ASSERT_NE(nullptr, impl);
            CLxToolBar* const frameMenuBar = impl->menuBar;
            menuBar = std::make_unique<CLxMenuBar>();
            ASSERT_TRUE(menuBar->CreateBar(frame, WS_CHILD | 0x2000, 0xE806));
            impl->menuBar = frameMenuBar;
            frame->GetDockManager().RemoveControlBar(menuBar.get(), FALSE, FALSE, FALSE, nullptr);
        }
        ASSERT_TRUE(printView->DoPrintPreview(printView, RUNTIME_CLASS(CLxPrintPreviewView), nullptr));
        PumpRibbon(20);
        CLxPrintPreviewView* preview = Preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(c.ribbonMode ? &Bar() : nullptr, preview->ribbonBar);
        EXPECT_EQ(c.ribbonMode, Bar().printPreviewMode);
        EXPECT_EQ(!c.ribbonMode, preview->toolBar.GetSafeHwnd() != nullptr);
        preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        PumpRibbon(20);
        EXPECT_EQ(frame->GetActiveView(), printView);
        EXPECT_FALSE(Bar().printPreviewMode);
        if (menuBar != nullptr)
            menuBar->DestroyWindow();
    }
    Bar().SetDlgCtrlID(ribbonId);
}

// Without a shown ribbon the preview's own toolbar holds the seven commands in their order with their images; the
// eighth image, two pages, is kept for the one/two-pages button; Print and Close show their texts.
TEST_F(RibbonPrintPreviewTest, PreviewView_ToolbarHoldsTheCommandsWithTheirImages)
{
    Bar().ShowControlBar(FALSE, FALSE, FALSE);
    frame->RecalcLayout(TRUE);
    ASSERT_TRUE(printView->DoPrintPreview(printView, RUNTIME_CLASS(CLxPrintPreviewView), nullptr));
    PumpRibbon(20);
    CLxPrintPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    CLxPrintPreviewToolBar& bar = preview->toolBar;
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    // The toolbar heads the frame's bar list, so it is laid out first, above any other bar docked at the top.
    CLxDockManager* manager = CLxDockManager::FromWindow(frame);
    ASSERT_NE(nullptr, manager);
    ASSERT_FALSE(manager->GetBarList().IsEmpty());
    EXPECT_EQ(static_cast<CObject*>(&bar), manager->GetBarList().GetHead());
    int listed = 0;
    for (POSITION pos = manager->GetBarList().GetHeadPosition(); pos != nullptr;)
        listed += manager->GetBarList().GetNext(pos) == &bar ? 1 : 0;
    EXPECT_EQ(1, listed);
    EXPECT_EQ(8, bar.GetLockedImages().GetCount());
    EXPECT_EQ(CSize(16, 16), bar.GetLockedImages().GetImageSize());
    const struct {
        UINT command;
        int image;
        LPCWSTR text;
    } buttons[] = {{AFX_ID_PREVIEW_PRINT, 0, L"&Print"}, {AFX_ID_PREVIEW_NEXT, 1, nullptr},
                   {AFX_ID_PREVIEW_PREV, 2, nullptr},    {AFX_ID_PREVIEW_NUMPAGE, -1, nullptr},
                   {AFX_ID_PREVIEW_ZOOMIN, 4, nullptr},  {AFX_ID_PREVIEW_ZOOMOUT, 5, nullptr},
                   {AFX_ID_PREVIEW_CLOSE, 6, L"&Close"}};
    ASSERT_EQ(nullptr, bar.GetButton(7)) << "the two-pages button is taken out";
    for (int i = 0; i < 7; i++) {
        CLxToolbarButton* button = bar.GetButton(i);
        ASSERT_NE(nullptr, button) << i;
        EXPECT_EQ(buttons[i].command, button->m_nID) << i;
        if (buttons[i].image >= 0) {
            EXPECT_EQ(buttons[i].image, button->GetImage()) << i;
        }
        if (buttons[i].text != nullptr) {
            EXPECT_TRUE(button->m_showText) << i;
            EXPECT_EQ(CString(buttons[i].text), button->m_strText) << i;
        }
    }
    EXPECT_TRUE(bar.GetButton(0)->m_showImage);
    EXPECT_FALSE(bar.GetButton(6)->m_showImage);
    EXPECT_EQ(7, preview->twoPagesImage);
    EXPECT_EQ(3, preview->onePageImage);
    // The update shows the picture of the layout the button switches to.
    UpdateNumPage();
    EXPECT_EQ(preview->m_nZoomOutPages == 1 ? 7 : 3, bar.GetButton(preview->numPageButtonIndex)->GetImage());
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    PumpRibbon(20);
}

namespace {

// Records the panels handed to it each time print preview starts.
class PreviewSetUpBar : public CLxRibbonBar {
public:
    void SetUpPrintPreviewPanels(CLxRibbonPanel* print, CLxRibbonPanel* zoom, CLxRibbonPanel* preview) override
    {
        setUps.push_back({print, zoom, preview});
    }
    std::vector<std::vector<CLxRibbonPanel*>> setUps;
};

class PreviewSetUpFrame : public CLxFrameWnd {
public:
    PreviewSetUpBar ribbon;
};

} // namespace

// Each start of print preview hands the category's three panels to the bar; a layout left pending when the preview
// last ended is done again without making the library's fonts anew.
TEST(RibbonPrintPreviewMode, EachStartHandsThePanelsToTheBarAndKeepsTheFonts)
{
    auto* frame = new PreviewSetUpFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Preview", WS_OVERLAPPEDWINDOW, CRect(20, 20, 720, 420)));
    const HWND frameHandle = frame->GetSafeHwnd();
    PreviewSetUpBar& bar = frame->ribbon;
    ASSERT_TRUE(bar.Create(frame));
    frame->DockControlBar(&bar);
    bar.AddCategory(L"Home")->AddPanel(L"Clipboard")->Add(new CLxRibbonButton(kPasteCmd, L"Paste"));
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout(TRUE);
    PumpRibbon(30);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        bar.previewRelayoutPending = round == 2;
        const HFONT font = static_cast<HFONT>(g_globalUiData.regularFont.GetSafeHandle());
        bar.fontsChanged = FALSE;
        bar.SetPrintPreviewMode(TRUE);
        CLxRibbonCategory* category = bar.printPreviewCategory;
        ASSERT_NE(nullptr, category);
        ASSERT_EQ(3, category->GetPanelCount());
        ASSERT_EQ(size_t(round), bar.setUps.size());
        EXPECT_EQ((std::vector<CLxRibbonPanel*>{category->GetPanel(0), category->GetPanel(1), category->GetPanel(2)}),
                  bar.setUps.back());
        EXPECT_EQ(category, bar.GetActiveCategory());
        EXPECT_FALSE(bar.previewRelayoutPending);
        EXPECT_FALSE(bar.fontsChanged);
        EXPECT_EQ(font, g_globalUiData.regularFont.GetSafeHandle()) << "the library's fonts were made anew";
        bar.SetPrintPreviewMode(FALSE);
        EXPECT_EQ(size_t(round), bar.setUps.size());
    }
    ::DestroyWindow(frameHandle);
    PumpRibbon(10);
}
