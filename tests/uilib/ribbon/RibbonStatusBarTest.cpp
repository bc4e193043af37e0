// The ribbon status bar in a frame: its panes and extended panes in one row, clicks, hover and a zoom slider by
// real input, the Office 2007 look of its panes, background and the frame's bottom border, and the backstage view.
#include "RibbonBarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonSlider.h"
#include "uilib/ribbon/RibbonStatusBar.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualManager2007.h"

#include <memory>
#include <string>

namespace {

// The colour the frame shows at a point of its window (non-client area included).
COLORREF WindowPixel(CWnd& window, CPoint point)
{
    HDC dc = ::GetWindowDC(window.GetSafeHwnd());
    const COLORREF color = ::GetPixel(dc, point.x, point.y);
    ::ReleaseDC(window.GetSafeHwnd(), dc);
    return color;
}

// Moves the pointer to a point of a window's client area by real input.
void PointAt(CWnd& window, CPoint client)
{
    window.ClientToScreen(&client);
    ::SetCursorPos(client.x, client.y);
    PumpRibbon(60);
}

// The text width of a pane's text in the bar's font.
int TextWidth(CLxRibbonStatusBar& bar, const CString& text)
{
    CClientDC dc(&bar);
    CFont* old = dc.SelectObject(bar.GetBarFont());
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

} // namespace

class RibbonStatusBarTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        if (HasFatalFailure())
            return;
        status = std::make_unique<CLxRibbonStatusBar>();
        ASSERT_TRUE(status->Create(frame));
        label = new CLxRibbonLabel(L"Page 1 of 3");
        words = new CLxRibbonButton(kGridCmd, L"Words: 1,024");
        zoomLevel = new CLxRibbonButton(kActualSizeCmd, L"100%");
        slider = new CLxRibbonSlider(kZoomCmd, 120);
        slider->hasZoomButtons = TRUE;
        status->AddElement(label);
        status->AddElement(words);
        status->AddExtendedElement(zoomLevel);
        status->AddExtendedElement(slider);
        frame->AddControlBar(status.get());
        SetBarWidth(900);
    }
    void TearDown() override
    {
        if (lookChanged) {
            CLxVisualManager::SetDefaultManager(nullptr);
            g_globalUiData.bitsPerPixel = savedBits;
            CLxVisualManager2007::SetStyle(saved2007);
            CLxVisualManager::GetInstance()->RefreshColors();
        }
        RibbonBarTest::TearDown();
        status.reset();
    }

    // The Office 2007 look in a colour style; the frame lays its borders out again.
    CLxVisualManager2007* Use2007(int style)
    {
        if (!lookChanged) {
            savedBits = g_globalUiData.bitsPerPixel;
            saved2007 = CLxVisualManager2007::GetStyle();
            lookChanged = TRUE;
        }
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxVisualManager2007::SetStyle(style);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
        g_globalUiData.bitsPerPixel = 32;
        CLxVisualManager::GetInstance()->RefreshColors();
        Relayout();
        return static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    }
    void Relayout()
    {
        frame->SendMessage(CLxVisualManager::ChangeMessage());
        frame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        frame->RecalcLayout(TRUE);
        ::RedrawWindow(frame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpRibbon(60);
    }
    // The bar as it paints itself.
    std::unique_ptr<TestSurface> PaintedBar()
    {
        CRect client;
        status->GetClientRect(client);
        auto surface = std::make_unique<TestSurface>(client.Width(), client.Height(), RGB(1, 2, 3));
        status->PaintBar(&surface->Dc());
        return surface;
    }

    std::unique_ptr<CLxRibbonStatusBar> status;
    CLxRibbonLabel* label = nullptr;
    CLxRibbonButton* words = nullptr;
    CLxRibbonButton* zoomLevel = nullptr;
    CLxRibbonSlider* slider = nullptr;
    BOOL lookChanged = FALSE;
    int savedBits = 32;
    int saved2007 = 0;
};

TEST_F(RibbonStatusBarTest, FrameKnowsTheBarAndItsPanesKnowTheirBar)
{
    EXPECT_EQ(status.get(), frame->GetFrameImpl().ribbonStatusBar);
    EXPECT_EQ(&Bar(), frame->GetFrameImpl().ribbonBar);
    EXPECT_TRUE(status->IsStatusBarLike());
    EXPECT_FALSE(Bar().IsStatusBarLike());
    // Adding the bar to the frame makes it the frame's ribbon status bar.
    frame->GetFrameImpl().ribbonStatusBar = nullptr;
    frame->AddControlBar(status.get());
    EXPECT_EQ(status.get(), frame->GetFrameImpl().ribbonStatusBar);

    struct Case {
        CLxBaseRibbonElement* element;
        BOOL extended;
    } cases[] = {{label, FALSE}, {words, FALSE}, {zoomLevel, TRUE}, {slider, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CW2A(c.element->text)));
        EXPECT_TRUE(c.element->onStatusBar);
        EXPECT_EQ(c.extended, status->IsExtendedElement(c.element));
        EXPECT_EQ(c.extended, ReadRibbonElement(c.element).extendedElement);
        EXPECT_TRUE(ReadRibbonElement(c.element).inStatusBar);
    }
    EXPECT_FALSE(status->IsExtendedElement(nullptr));
    EXPECT_FALSE(status->IsExtendedElement(home->GetPanel(0)->GetElement(0)));
    // An element of the ribbon itself is not on a status bar.
    EXPECT_FALSE(home->GetPanel(0)->GetElement(0)->onStatusBar);

    // The frame's input mode reaches both bars.
    frame->GetFrameImpl().SetInputMode(1);
    EXPECT_EQ(1, Bar().GetInputMode());
    EXPECT_EQ(1, status->GetInputMode());
}

TEST_F(RibbonStatusBarTest, PanesLieInOneRowWithTheExtendedPanesOnTheRight)
{
    CRect client;
    status->GetClientRect(client);
    // The bar is docked along the bottom of the frame's client area, under the ribbon.
    CRect barRect;
    status->GetWindowRect(barRect);
    frame->ScreenToClient(barRect);
    CRect frameClient;
    frame->GetClientRect(frameClient);
    EXPECT_EQ(frameClient.bottom, barRect.bottom);
    EXPECT_EQ(frameClient.Width(), barRect.Width());
    CRect ribbonRect;
    Bar().GetWindowRect(ribbonRect);
    frame->ScreenToClient(ribbonRect);
    EXPECT_LE(ribbonRect.bottom, barRect.top);
    EXPECT_GE(client.Height(), TextWidth(*status, L"W") / 2);

    CLxBaseRibbonElement* panes[] = {label, words, zoomLevel, slider};
    for (CLxBaseRibbonElement* pane : panes) {
        SCOPED_TRACE(std::string(CW2A(pane->text)));
        ASSERT_FALSE(pane->rect.IsRectEmpty());
        ExpectInside(pane->rect, client, "pane in the bar");
        // Each pane is as high as the bar.
        EXPECT_EQ(client.top, pane->rect.top);
        EXPECT_EQ(client.bottom, pane->rect.bottom);
        for (CLxBaseRibbonElement* other : panes) {
            if (other != pane) {
                EXPECT_FALSE(Overlap(pane->rect, other->rect));
            }
        }
    }
    // Left panes in order from the left; the extended panes in order up to the right end.
    EXPECT_LT(label->rect.right, words->rect.left);
    EXPECT_LT(words->rect.right, zoomLevel->rect.left);
    EXPECT_LT(zoomLevel->rect.right, slider->rect.left);
    EXPECT_GE(client.right - slider->rect.right, 0);
    EXPECT_LE(client.right - slider->rect.right, 4);
    EXPECT_GT(zoomLevel->rect.left, client.Width() / 2);
    CRect extended;
    ASSERT_TRUE(status->GetExtendedArea(extended));
    EXPECT_EQ(client.right, extended.right);
    EXPECT_LE(extended.left, zoomLevel->rect.left);
    EXPECT_GT(extended.left, words->rect.right);
    // Texts fit.
    EXPECT_GE(label->rect.Width(), TextWidth(*status, label->text));
    EXPECT_GE(words->rect.Width(), TextWidth(*status, words->text));
    EXPECT_GE(zoomLevel->rect.Width(), TextWidth(*status, zoomLevel->text));

    // A narrow bar drops the left panes that no longer fit; the extended panes keep the right end.
    SetBarWidth(zoomLevel->rect.Width() + slider->rect.Width() + label->rect.Width() + 20);
    status->GetClientRect(client);
    EXPECT_FALSE(slider->rect.IsRectEmpty());
    EXPECT_FALSE(zoomLevel->rect.IsRectEmpty());
    EXPECT_TRUE(words->rect.IsRectEmpty());
    ASSERT_TRUE(status->GetExtendedArea(extended));
    if (!label->rect.IsRectEmpty()) {
        EXPECT_LE(label->rect.right, extended.left);
    }
}

TEST_F(RibbonStatusBarTest, ClickOnAPaneSendsItsCommandAndHoverHighlightsIt)
{
    PointAt(*status, words->rect.CenterPoint());
    EXPECT_TRUE(words->IsHighlighted());
    EXPECT_FALSE(zoomLevel->IsHighlighted());
    PointAt(*status, zoomLevel->rect.CenterPoint());
    EXPECT_FALSE(words->IsHighlighted());
    EXPECT_TRUE(zoomLevel->IsHighlighted());

    frame->commands.clear();
    ClickClient(*status, words->rect.CenterPoint());
    ASSERT_EQ(1u, frame->commands.size());
    EXPECT_EQ(kGridCmd, frame->commands[0]);
    // A label runs no command; a press that leaves the pane before the release runs none either.
    frame->commands.clear();
    ClickClient(*status, label->rect.CenterPoint());
    PressMoveRelease(*status, words->rect.CenterPoint(), label->rect.CenterPoint());
    EXPECT_TRUE(frame->commands.empty());
    // A disabled pane sends nothing.
    frame->disabledCommand = kGridCmd;
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    PumpRibbon(30);
    EXPECT_TRUE(words->IsDisabled());
    ClickClient(*status, words->rect.CenterPoint());
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonStatusBarTest, ZoomSliderTakesADragAndItsButtons)
{
    slider->rangeMin = 0;
    slider->rangeMax = 200;
    slider->SetPos(100);
    status->RecalcLayout();
    ASSERT_FALSE(slider->thumbRect.IsRectEmpty());
    frame->commands.clear();
    const CPoint thumb = slider->thumbRect.CenterPoint();
    const CPoint right(slider->channelRect.right - 1, thumb.y);
    PressMoveRelease(*status, thumb, right, 30);
    EXPECT_GT(slider->position, 150);
    ASSERT_FALSE(frame->commands.empty());
    EXPECT_EQ(kZoomCmd, frame->commands.back());

    const int before = slider->position;
    ASSERT_FALSE(slider->zoomOutRect.IsRectEmpty());
    ClickClient(*status, slider->zoomOutRect.CenterPoint());
    EXPECT_EQ(before - slider->pageSize, slider->position);
}

TEST_F(RibbonStatusBarTest, BackstageViewHidesTheBarWhileItIsOpen)
{
    auto* panel = new CLxRibbonBackstageViewPanel;
    panel->AddCommand(kFindCmd, L"Find");
    Bar().SetBackstagePanel(panel);
    ASSERT_TRUE(status->IsWindowVisible());
    ASSERT_TRUE(Bar().OpenBackstageView(Bar().GetBackstagePanel()));
    PumpRibbon(60);
    CLxRibbonBackstageView* view = Bar().GetBackstageView();
    ASSERT_NE(nullptr, view);
    EXPECT_FALSE(status->IsWindowVisible());
    EXPECT_FALSE(status->temporaryHide);
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_TRUE(status->IsWindowVisible());
    // The frame lays the bar out again at its bottom.
    CRect barRect;
    status->GetWindowRect(barRect);
    frame->ScreenToClient(barRect);
    CRect frameClient;
    frame->GetClientRect(frameClient);
    EXPECT_EQ(frameClient.bottom, barRect.bottom);
}

// ---- The Office 2007 look ----

TEST_F(RibbonStatusBarTest, Office2007PaneFaceAndTextColoursByState)
{
    CLxVisualManager2007* look = Use2007(CLxVisualManager2007::StyleBlue);
    ASSERT_TRUE(look->CanDraw());
    ASSERT_TRUE(look->ribbonStatusPaneButtonRenderer.IsValid());
    // The hot pane under the pointer shows the pane face, image 0, one pixel inside its rectangle.
    PointAt(*status, words->rect.CenterPoint());
    ASSERT_TRUE(words->IsHighlighted());
    std::unique_ptr<TestSurface> hot = PaintedBar();
    CRect face = words->rect;
    face.DeflateRect(1, 1);
    TestSurface expected(hot->Width(), hot->Height(), RGB(1, 2, 3));
    look->ribbonStatusPaneButtonRenderer.Draw(&expected.Dc(), face, 0);
    for (const CPoint& p : {CPoint(face.left + 1, face.CenterPoint().y), CPoint(face.CenterPoint().x, face.top + 1),
                            CPoint(face.right - 2, face.bottom - 2)})
        EXPECT_EQ(expected.Color(p.x, p.y), hot->Color(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_GT(hot->CountColor(words->rect, look->toolbarTextHighlightedColor), 3);
    // The pane's text takes the colour of its state; a pane that is not hot has no face.
    PointAt(*status, CPoint(0, 0));
    struct Case {
        const char* name;
        CLxRibbonButton* pane;
        BOOL disabled;
        COLORREF text;
    } cases[] = {{"normal", words, FALSE, look->statusBarTextNormalColor},
                 {"disabled", words, TRUE, look->statusBarTextDisabledColor},
                 {"extended disabled", zoomLevel, TRUE, look->statusBarTextExtendedDisabledColor},
                 {"extended normal", zoomLevel, FALSE, look->statusBarTextNormalColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.pane->disabled = c.disabled;
        std::unique_ptr<TestSurface> shown = PaintedBar();
        EXPECT_GT(shown->CountColor(c.pane->rect, c.text), 3);
        EXPECT_NE(expected.Color(face.left + 1, face.CenterPoint().y),
                  shown->Color(face.left + 1, face.CenterPoint().y));
        c.pane->disabled = FALSE;
    }
    // The label's text is the bar's text colour.
    EXPECT_GT(PaintedBar()->CountColor(label->rect, look->GetRibbonStatusBarTextColor(nullptr)), 3);
}

TEST_F(RibbonStatusBarTest, Office2007BackgroundAndBottomBorderContinueTheBar)
{
    CLxVisualManager2007* look = Use2007(CLxVisualManager2007::StyleBlue);
    ASSERT_TRUE(look->CanDraw());
    if (!look->IsOwnerDrawnFrame())
        GTEST_SKIP() << "desktop composition or a low-colour screen: the look leaves the frame to the system";
    // The owner-drawn frame lets the bar reach into its bottom border.
    EXPECT_TRUE(status->IsBottomFrame());
    CRect window;
    frame->GetWindowRect(window);
    CRect barWindow;
    status->GetWindowRect(barWindow);
    // The bar reaches into the border (the default handling may keep a pixel of the system's own frame).
    const CSize borders = g_globalUtils.GetWindowBorders(frame);
    EXPECT_LT(window.bottom - barWindow.bottom, borders.cy);

    // The bar's background is the status-bar image over the bar widened by the frame's side borders, and the
    // extended area's image at the right.
    CRect client;
    status->GetClientRect(client);
    std::unique_ptr<TestSurface> bar = PaintedBar();
    TestSurface expected(client.Width(), client.Height(), RGB(1, 2, 3));
    CRect extended;
    ASSERT_TRUE(status->GetExtendedArea(extended));
    const int state = frame->IsWindowEnabled() && ::GetActiveWindow() == frame->GetSafeHwnd() ? 0 : 1;
    look->statusBarBackRenderer.Draw(&expected.Dc(), CRect(-borders.cx, 0, extended.left + borders.cx, client.bottom),
                                     state, 255);
    const int y = client.Height() / 2;
    EXPECT_EQ(expected.Color(0, y), bar->Color(0, y));
    const int free = (words->rect.right + extended.left) / 2;
    EXPECT_EQ(expected.Color(free, 1), bar->Color(free, 1));
    EXPECT_EQ(expected.Color(free, client.Height() - 2), bar->Color(free, client.Height() - 2));
    EXPECT_NE(RGB(1, 2, 3), bar->Color(client.right - 1, y));

    // The pane boundary is the pane-border image, a little taller than the bar, at the boundary's right.
    const CRect boundary(label->rect.right - 1, -5, label->rect.right + 3, client.bottom + 2);
    TestSurface borderImage(client.Width(), client.Height(), RGB(1, 2, 3));
    look->statusBarPaneBorderImages.DrawInRect(&borderImage.Dc(), boundary, 0, ImageAlignHorzRight,
                                               ImageAlignVertStretch, CRect(), 255);
    int borderColumns = 0;
    for (int x = boundary.left; x < boundary.right; x++) {
        if (borderImage.Color(x, y) == RGB(1, 2, 3))
            continue;
        ++borderColumns;
        EXPECT_EQ(borderImage.Color(x, y), bar->Color(x, y)) << x;
    }
    EXPECT_GT(borderColumns, 0);

    // With the switch off the background grows down by the border's height, the extended area's too.
    status->SetBottomFrame(FALSE);
    std::unique_ptr<TestSurface> off = PaintedBar();
    TestSurface grown(client.Width(), client.Height(), RGB(1, 2, 3));
    look->statusBarBackRenderer.Draw(
        &grown.Dc(), CRect(-borders.cx, 0, extended.left + borders.cx, client.bottom + borders.cy), state, 255);
    EXPECT_EQ(grown.Color(free, client.Height() - 2), off->Color(free, client.Height() - 2));
    EXPECT_EQ(grown.Color(0, y), off->Color(0, y));
    status->SetBottomFrame(TRUE);

    // The frame's side borders beside the bar show the same image over a strip of the bar's height at the
    // window's bottom: the bar continues into them.
    const int stripTop = window.Height() - client.Height();
    TestSurface strip(window.Width(), window.Height(), RGB(1, 2, 3));
    look->statusBarBackRenderer.Draw(&strip.Dc(), CRect(0, stripTop, window.Width(), window.Height()), state, 255);
    const int leftBorder = barWindow.left - window.left;
    for (int row : {2, client.Height() / 2, client.Height() - 2}) {
        for (const CPoint& border : {CPoint(leftBorder / 2, stripTop + row), CPoint(0, stripTop + row)}) {
            EXPECT_EQ(strip.Color(border.x, border.y), WindowPixel(*frame, border)) << border.x << "," << row;
        }
    }
    // The strip differs from the frame's own border image above it.
    EXPECT_NE(strip.Color(0, stripTop + 2), WindowPixel(*frame, CPoint(0, stripTop - 30)));

    // The default look draws no frame of its own: the bar stays out of the bottom border.
    CLxVisualManager::SetDefaultManager(nullptr);
    Relayout();
    EXPECT_FALSE(status->IsBottomFrame());
    Use2007(CLxVisualManager2007::StyleBlue);
    EXPECT_TRUE(status->IsBottomFrame());
}

TEST_F(RibbonStatusBarTest, Office2007BarReachesTheWindowsBottomEdge)
{
    CLxVisualManager2007* look = Use2007(CLxVisualManager2007::StyleBlue);
    ASSERT_TRUE(look->CanDraw());
    if (!look->IsOwnerDrawnFrame())
        GTEST_SKIP() << "desktop composition or a low-colour screen: the look leaves the frame to the system";
    ASSERT_TRUE(status->IsBottomFrame());
    CRect window;
    frame->GetWindowRect(window);
    CRect client;
    frame->GetClientRect(client);
    frame->ClientToScreen(client);
    CRect barWindow;
    status->GetWindowRect(barWindow);
    // The look draws over the system's frame, as wide on every side as the default handling made it (which may be
    // wider than the library's border size for the style); the bar takes the bottom one whole.
    const int border = client.left - window.left;
    EXPECT_GT(border, 0);
    EXPECT_EQ(border, window.right - client.right);
    EXPECT_EQ(border, client.top - window.top);
    EXPECT_EQ(window.bottom, client.bottom);
    EXPECT_EQ(window.bottom, barWindow.bottom);
    EXPECT_EQ(client.left, barWindow.left);
    EXPECT_EQ(client.right, barWindow.right);

    // The window's last rows under the bar are the rows the bar paints at its bottom.
    std::unique_ptr<TestSurface> bar = PaintedBar();
    CRect barClient;
    status->GetClientRect(barClient);
    CRect extended;
    ASSERT_TRUE(status->GetExtendedArea(extended));
    const int free = (words->rect.right + extended.left) / 2;
    const CPoint origin = barWindow.TopLeft() - window.TopLeft();
    for (int row = 1; row <= 3; row++) {
        const CPoint inWindow(origin.x + free, window.Height() - row);
        EXPECT_EQ(bar->Color(free, barClient.Height() - row), WindowPixel(*frame, inWindow)) << row;
    }
}

TEST_F(RibbonStatusBarTest, PictureOfTheFrameInTheBlueStyle)
{
    CLxVisualManager2007* look = Use2007(CLxVisualManager2007::StyleBlue);
    ASSERT_TRUE(look->CanDraw());
    slider->SetPos(40);
    PointAt(*status, words->rect.CenterPoint());
    CRect window;
    frame->GetWindowRect(window);
    TestSurface picture(window.Width(), window.Height());
    HDC dc = ::GetWindowDC(frame->GetSafeHwnd());
    ::BitBlt(picture.Dc().GetSafeHdc(), 0, 0, window.Width(), window.Height(), dc, 0, 0, SRCCOPY);
    ::ReleaseDC(frame->GetSafeHwnd(), dc);
    EXPECT_TRUE(picture.SavePng("ribbon_status_bar_office2007_blue"));
}
