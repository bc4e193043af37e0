// The ribbon bar drawing its frame's caption in the Office 2007 look: the frame drops its own caption, the bar's
// caption row holds the icon, quick access toolbar, title and the frame's caption buttons, which act on the frame by
// real clicks; the default look gives the frame its caption back.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "tests/uilib/visual/RendererPixels.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameCaption.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonPrintPreviewView.h"
#include "uilib/visual/VisualManager2007.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the system menus it was asked to show and the times it painted; its caption row can be set.
class CaptionRibbon : public CLxRibbonBar {
public:
    void ShowSysMenu(CPoint screen) override { sysMenus.push_back(screen); }
    void PaintBar(CDC* pDC) override
    {
        ++paints;
        CLxRibbonBar::PaintBar(pDC);
    }
    void SetCaptionRowHeight(int height) { captionRowHeight = height; }
    std::vector<CPoint> sysMenus;
    int paints = 0;
};

class CaptionFrame : public CLxFrameWnd {
public:
    CaptionRibbon ribbon;
    std::vector<WPARAM> nonClientPresses; // the hit codes of the left presses on the frame's non-client area

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN)
            nonClientPresses.push_back(wParam);
        return CLxFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The insets of the frame's client area from its window's left and top edges.
CSize ClientInsets(CWnd& frame)
{
    CRect window;
    frame.GetWindowRect(&window);
    CPoint origin(0, 0);
    frame.ClientToScreen(&origin);
    return CSize(origin.x - window.left, origin.y - window.top);
}

class RibbonFrameCaption : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBits = g_globalUiData.bitsPerPixel;
        savedStyle = CLxVisualManager2007::GetStyle();
        g_globalUiData.bitsPerPixel = 32;
    }

    void TearDown() override
    {
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        PumpRibbon(10);
        CLxVisualManager::SetDefaultManager(nullptr);
        g_globalUiData.bitsPerPixel = savedBits;
        CLxVisualManager2007::SetStyle(savedStyle);
        CLxVisualManager::GetInstance()->RefreshColors();
    }

    static void Use2007()
    {
        CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
        PumpRibbon(40);
    }

    static void UseDefault()
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        PumpRibbon(40);
    }

    // A shown frame with a ribbon of one category and two commands on the quick access toolbar above it.
    void Open(DWORD style = WS_OVERLAPPEDWINDOW)
    {
        frame = new CaptionFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Ribbon caption", style, CRect(40, 40, 840, 440)));
        frameHandle = frame->GetSafeHwnd();
        ASSERT_TRUE(Bar().Create(frame));
        frame->DockControlBar(&Bar());
        CLxRibbonCategory* home = Bar().AddCategory(L"Home");
        CLxRibbonPanel* clipboard = home->AddPanel(L"Clipboard");
        clipboard->Add(new CLxRibbonButton(kPasteCmd, L"Paste"));
        clipboard->Add(new CLxRibbonButton(kCutCmd, L"Cut"));
        CArray<UINT, UINT> commands;
        commands.Add(kPasteCmd);
        commands.Add(kCutCmd);
        Bar().SetQuickAccessCommands(commands);
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        frame->RecalcLayout(TRUE);
        PumpRibbon(60);
    }

    CaptionRibbon& Bar() { return frame->ribbon; }

    // Shows or hides the bar; the frame then goes through a change of look, which places its caption again.
    void ShowBarAndRelayout(BOOL show)
    {
        Bar().ShowControlBar(show, FALSE, FALSE);
        frame->SendMessage(CLxVisualManager::ChangeMessage());
        PumpRibbon(40);
    }

    CLxBaseRibbonElement* FrameButton(UINT command)
    {
        const CLxRibbonElementArray& buttons = Bar().GetFrameCaptionButtons();
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i) {
            if (buttons[i]->GetID() == command)
                return buttons[i];
        }
        return nullptr;
    }

    std::vector<UINT> FrameButtonCommands()
    {
        std::vector<UINT> commands;
        const CLxRibbonElementArray& buttons = Bar().GetFrameCaptionButtons();
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i)
            commands.push_back(buttons[i]->GetID());
        return commands;
    }

    CPoint ScreenCentre(const CRect& rect)
    {
        CPoint point = rect.CenterPoint();
        Bar().ClientToScreen(&point);
        return point;
    }

    void ClickFrameButton(UINT command)
    {
        CLxBaseRibbonElement* button = FrameButton(command);
        ASSERT_NE(nullptr, button) << command;
        ClickScreenPoint(ScreenCentre(button->rect));
        PumpRibbon(120);
    }

    // The caption row as the ribbon caption: every part inside the row and the bar, none over another.
    void ExpectCaptionLayout()
    {
        CLxRibbonBar& bar = Bar();
        ASSERT_TRUE(bar.captionShown);
        EXPECT_FALSE(bar.captionOnGlass);
        const CRect caption = bar.captionRect;
        ASSERT_FALSE(caption.IsRectEmpty());
        EXPECT_EQ(bar.GetCaptionRowRect(), caption);
        EXPECT_GE(caption.Height(), ::GetSystemMetrics(SM_CYCAPTION));
        CRect client;
        bar.GetClientRect(client);
        ExpectInside(caption, client, "caption");
        const CRect icon = bar.GetSysIconRect();
        const CRect toolbar = bar.GetQuickAccessToolbar().rect;
        const CRect text = bar.GetCaptionTextRect();
        ExpectInside(icon, caption, "icon");
        ExpectInside(toolbar, caption, "toolbar");
        ExpectInside(text, caption, "title");
        EXPECT_FALSE(Overlap(icon, toolbar));
        EXPECT_FALSE(Overlap(toolbar, text));
        const CLxRibbonElementArray& buttons = bar.GetFrameCaptionButtons();
        ASSERT_EQ(3, buttons.GetSize());
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i) {
            const CRect button = buttons[i]->rect;
            const std::string name = "button " + std::to_string(i);
            ExpectInside(button, caption, name);
            EXPECT_FALSE(Overlap(button, toolbar)) << name;
            EXPECT_FALSE(Overlap(button, text)) << name;
            if (i > 0) {
                EXPECT_LE(buttons[i - 1]->rect.right, button.left) << name;
            }
        }
        // Close at the row's right end; the tabs start below the row.
        EXPECT_EQ(caption.right, buttons[2]->rect.right);
        EXPECT_GE(bar.GetTabRowRect().top, caption.bottom);
    }

    // The frame's caption drawn by itself: its client area below the system caption.
    void ExpectFrameCaption()
    {
        EXPECT_FALSE(Bar().captionShown);
        EXPECT_TRUE(Bar().captionRect.IsRectEmpty());
        EXPECT_EQ(0, Bar().GetFrameCaptionButtons().GetSize());
        const CSize insets = ClientInsets(*frame);
        EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), insets.cy - insets.cx);
    }

    CaptionFrame* frame = nullptr;
    HWND frameHandle = nullptr;
    int savedBits = 32;
    int savedStyle = 0;
};

} // namespace

TEST_F(RibbonFrameCaption, TheLookDecidesWhetherTheFrameOrTheRibbonShowsTheCaption)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ExpectFrameCaption());
    for (int round = 0; round < 2; ++round) {
        Use2007();
        ASSERT_TRUE(CLxVisualManager::GetInstance()->IsOwnerDrawnMainFrameCaption());
        // The frame keeps only its borders; the bar's caption row takes the caption's place.
        const CSize insets = ClientInsets(*frame);
        EXPECT_EQ(insets.cx, insets.cy) << round;
        EXPECT_TRUE(frame->GetFrameImpl().RibbonReplacesCaption()) << round;
        ASSERT_NO_FATAL_FAILURE(ExpectCaptionLayout());
        EXPECT_EQ((std::vector<UINT>{SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}), FrameButtonCommands()) << round;
        UseDefault();
        ASSERT_NO_FATAL_FAILURE(ExpectFrameCaption());
        EXPECT_FALSE(frame->GetFrameImpl().RibbonReplacesCaption()) << round;
    }
}

// The frame leaves the hit test of its caption to the system only while the ribbon draws that caption on glass.
TEST_F(RibbonFrameCaption, TheSystemHitTestsTheCaptionOnlyWhenTheRibbonDrawsItOnGlass)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Bar().captionShown);
    const struct {
        BOOL shown;
        BOOL onGlass;
        BOOL systemHitTest;
    } cases[] = {{TRUE, FALSE, FALSE}, {TRUE, TRUE, TRUE}, {FALSE, TRUE, FALSE}, {FALSE, FALSE, FALSE}};
    for (const auto& c : cases) {
        Bar().captionShown = c.shown;
        Bar().captionOnGlass = c.onGlass;
        EXPECT_EQ(c.systemHitTest, frame->GetFrameImpl().RibbonLetsSystemHitTest()) << c.shown << c.onGlass;
    }
    Bar().captionShown = TRUE;
    Bar().captionOnGlass = FALSE;
}

TEST_F(RibbonFrameCaption, TheFrameHasNoCaptionButtonsOfItsOwnUnderTheRibbonCaption)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    CLxFrameCaption& caption = frame->GetFrameImpl().caption;
    ASSERT_TRUE(caption.IsOwnerDrawCaption());
    CRect window;
    frame->GetWindowRect(&window);
    auto hitAt = [&](CPoint inWindow) {
        const CPoint screen = inWindow + window.TopLeft();
        return static_cast<UINT>(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    };
    // The frame keeps its caption while the bar is hidden: close, maximise and minimise answer hit tests.
    ShowBarAndRelayout(FALSE);
    ASSERT_FALSE(caption.HasRibbonCaption());
    ASSERT_EQ(3, caption.m_captionButtons.GetCount());
    std::vector<CPoint> centres;
    for (UINT hit : {kHitCloseButton, kHitMaxButton, kHitMinButton}) {
        CLxFrameCaptionButton* button = caption.FindCaptionButton(hit);
        ASSERT_NE(nullptr, button) << hit;
        centres.push_back(button->GetRect().CenterPoint());
        EXPECT_EQ(hit, hitAt(centres.back())) << hit;
    }
    // With the bar shown again the ribbon draws the caption: the frame's buttons are gone and where they were the
    // frame answers its caption.
    for (int round = 0; round < 2; ++round) {
        ShowBarAndRelayout(TRUE);
        ASSERT_TRUE(caption.HasRibbonCaption()) << round;
        EXPECT_TRUE(caption.m_captionButtons.IsEmpty()) << round;
        for (const CPoint& centre : centres)
            EXPECT_EQ(static_cast<UINT>(HTCAPTION), hitAt(centre)) << round;
        ShowBarAndRelayout(FALSE);
        EXPECT_EQ(3, caption.m_captionButtons.GetCount()) << round;
    }
    // The default look draws no caption of the frame's: the frame makes no buttons.
    ShowBarAndRelayout(TRUE);
    UseDefault();
    EXPECT_TRUE(caption.m_captionButtons.IsEmpty());
    EXPECT_FALSE(caption.IsOwnerDrawCaption());
}

TEST_F(RibbonFrameCaption, ARibbonMadeUnderTheLookTakesTheCaptionAtOnce)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    const CSize insets = ClientInsets(*frame);
    EXPECT_EQ(insets.cx, insets.cy);
    ExpectCaptionLayout();
}

TEST_F(RibbonFrameCaption, CaptionRowShowsTheTitleInTheLooksColourAndTheButtons)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->CanDraw());
    CRect client;
    Bar().GetClientRect(client);
    const CRect text = Bar().GetCaptionTextRect();
    for (BOOL active : {TRUE, FALSE}) {
        // The frame really is active and so keeps the stay-active flag: clear it to draw it inactive.
        frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, 0);
        frame->SendMessage(WM_NCACTIVATE, active, 0);
        EXPECT_EQ(active, Bar().frameActive);
        TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
        Bar().PaintBar(&surface.Dc());
        const COLORREF title = look->GetFrameCaptionPartColor(active, TRUE);
        EXPECT_GT(surface.CountColor(text, title), 15) << active;
        // Nothing of the title between its rectangle and the buttons.
        const CRect right(text.right, text.top, Bar().GetFrameCaptionButtons()[0]->rect.left, text.bottom);
        EXPECT_EQ(0, surface.CountColor(right, title)) << active;
        // Each button shows a glyph on the caption background, drawn for the frame's state.
        const CLxRibbonElementArray& buttons = Bar().GetFrameCaptionButtons();
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i) {
            auto* button = DYNAMIC_DOWNCAST(CLxRibbonCaptionButton, buttons[i]);
            ASSERT_NE(nullptr, button);
            EXPECT_EQ(active, button->frameActive) << i;
            const CRect rect = button->rect;
            EXPECT_GT(surface.CountOtherThan(rect, surface.Color(rect.left, rect.top)), 4) << i;
        }
    }
    frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
}

TEST_F(RibbonFrameCaption, CaptionButtonsMinimiseMaximiseRestoreAndCloseTheFrame)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickFrameButton(SC_MINIMIZE);
    EXPECT_TRUE(frame->IsIconic());
    frame->ShowWindow(SW_RESTORE);
    frame->SetForegroundWindow();
    PumpRibbon(80);
    ASSERT_FALSE(frame->IsIconic());

    ClickFrameButton(SC_MAXIMIZE);
    EXPECT_TRUE(frame->IsZoomed());
    // The same button restores now.
    EXPECT_EQ(nullptr, FrameButton(SC_MAXIMIZE));
    ClickFrameButton(SC_RESTORE);
    EXPECT_FALSE(frame->IsZoomed());
    EXPECT_NE(nullptr, FrameButton(SC_MAXIMIZE));

    ClickFrameButton(SC_CLOSE);
    EXPECT_FALSE(::IsWindow(frameHandle));
}

TEST_F(RibbonFrameCaption, TheFramesBoxStylesChooseItsButtons)
{
    Use2007();
    struct Case {
        DWORD style;
        std::vector<UINT> commands;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}},
        {WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, {SC_MINIMIZE, SC_CLOSE}},
        {WS_OVERLAPPEDWINDOW & ~(WS_MAXIMIZEBOX | WS_MINIMIZEBOX), {SC_CLOSE}},
        {WS_OVERLAPPEDWINDOW & ~WS_SYSMENU, {}},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Open(c.style));
        EXPECT_TRUE(Bar().captionShown) << c.style;
        EXPECT_EQ(c.commands, FrameButtonCommands()) << c.style;
        const CLxRibbonElementArray& buttons = Bar().GetFrameCaptionButtons();
        if (buttons.GetSize() > 0) {
            EXPECT_EQ(Bar().captionRect.right, buttons[buttons.GetSize() - 1]->rect.right) << c.style;
        }
        frame->DestroyWindow();
        PumpRibbon(20);
    }
}

TEST_F(RibbonFrameCaption, CaptionClicksDragMaximiseAndOpenTheSystemMenu)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    const CRect text = Bar().GetCaptionTextRect();
    ASSERT_FALSE(text.IsRectEmpty());
    const CPoint onCaption = ScreenCentre(text);
    ASSERT_EQ(nullptr, Bar().HitTest(text.CenterPoint()));

    // A drag on the caption moves the frame.
    CRect before;
    frame->GetWindowRect(&before);
    ASSERT_TRUE(DragThroughScreenPoints({onCaption, onCaption + CSize(10, 6), onCaption + CSize(30, 20)}));
    CRect after;
    const auto moved = [&] {
        frame->GetWindowRect(&after);
        return after.TopLeft() == before.TopLeft() + CSize(30, 20);
    };
    EXPECT_TRUE(PumpAppMessagesUntil(moved))
        << "the frame is at " << after.left << "," << after.top << ", was at " << before.left << "," << before.top;

    // A double click maximises, another restores.
    for (BOOL zoomed : {TRUE, FALSE}) {
        DoubleClickScreenPoint(ScreenCentre(Bar().GetCaptionTextRect()));
        EXPECT_TRUE(PumpAppMessagesUntil([&] { return frame->IsZoomed() == zoomed; }))
            << "after a double click the frame is " << (frame->IsZoomed() ? "maximised" : "not maximised");
    }

    // A right click on the caption opens the system menu.
    const CPoint title = ScreenCentre(Bar().GetCaptionTextRect());
    ASSERT_TRUE(MovePointerTo(title));
    INPUT inputs[] = {ScreenMouseInput(MOUSEEVENTF_RIGHTDOWN), ScreenMouseInput(MOUSEEVENTF_RIGHTUP)};
    ::SendInput(2, inputs, sizeof(INPUT));
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return !Bar().sysMenus.empty(); })) << "no system menu after a right click";
    ASSERT_EQ(1u, Bar().sysMenus.size());
    EXPECT_EQ(title, Bar().sysMenus[0]);

    // A click on the icon's square is a press on the caption, which drags the frame; with the application button
    // drawn as a tab, the square opens the system menu at its bottom-left corner.
    const CRect square = Bar().GetSysIconRect();
    ASSERT_GE(square.Width(), 12);
    ASSERT_FALSE(square.IsRectEmpty());
    // The two clicks lie further apart than a double click may.
    CPoint first(square.left + 2, square.CenterPoint().y);
    CPoint second(square.right - 3, square.CenterPoint().y);
    Bar().ClientToScreen(&first);
    Bar().ClientToScreen(&second);
    frame->nonClientPresses.clear();
    ClickScreenPoint(first);
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return !frame->nonClientPresses.empty() || Bar().sysMenus.size() > 1; }))
        << "nothing came of a click on the icon";
    EXPECT_EQ(1u, Bar().sysMenus.size()) << "a click on the icon opened the system menu";
    EXPECT_EQ((std::vector<WPARAM>{HTCAPTION}), frame->nonClientPresses);
    Bar().tabStyleMainButtonSet = TRUE;
    Bar().tabStyleMainButton = TRUE;
    ASSERT_EQ(square, Bar().GetSysIconRect());
    ClickScreenPoint(second);
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return Bar().sysMenus.size() >= 2; }))
        << "no system menu after a click on the icon beside a tab-style application button";
    ASSERT_EQ(2u, Bar().sysMenus.size());
    CPoint corner(square.left, square.bottom);
    Bar().ClientToScreen(&corner);
    EXPECT_EQ(corner, Bar().sysMenus[1]);
}

TEST_F(RibbonFrameCaption, TitleChangeAndActivationRedrawTheCaption)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    Bar().UpdateWindow();
    int paints = Bar().paints;
    frame->SetWindowText(L"Another title");
    EXPECT_GT(Bar().paints, paints);
    paints = Bar().paints;
    frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, 0);
    frame->SendMessage(WM_NCACTIVATE, FALSE, 0);
    EXPECT_GT(Bar().paints, paints);
    EXPECT_FALSE(Bar().frameActive);
    frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    EXPECT_TRUE(Bar().frameActive);
}

// The frame's borders beside the ribbon's caption row show the caption image all the row down, when the row is
// higher than the system's caption.
TEST_F(RibbonFrameCaption, BordersBesideATallCaptionRowTakeTheCaptionImage)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    ASSERT_TRUE(look->IsFrameActive(frame));
    CRect window;
    frame->GetWindowRect(&window);
    window.OffsetRect(-window.TopLeft());
    const CSize borders = g_globalUtils.GetWindowBorders(frame);
    ASSERT_GT(borders.cx, 1);
    const int row = ::GetSystemMetrics(SM_CYCAPTION) + 16;
    Bar().SetCaptionRowHeight(row);
    TestSurface surface(window.Width(), window.Height(), RGB(1, 2, 3));
    ASSERT_TRUE(frame->GetFrameImpl().caption.PaintNonClient(&surface.Dc()));
    const CRect caption(0, 0, window.Width(), borders.cy + row);
    const CRect below(0, caption.bottom, window.Width(), window.Height());
    const CRect systemBelow(0, borders.cy + ::GetSystemMetrics(SM_CYCAPTION), window.Width(), window.Height());
    int checked = 0;
    for (int x = 0; x < borders.cx; ++x) {
        const int y = caption.bottom - 3;
        const COLORREF expected = lxtest::RendererDrawnColor(look->captionBorderRenderer, 0, caption, x, y);
        if (expected == lxtest::RendererDrawnColor(look->mainBorderRenderer, 0, systemBelow, x, y))
            continue;
        checked++;
        EXPECT_EQ(surface.Color(x, y), expected) << x;
        // Under the row the main border takes over.
        EXPECT_EQ(surface.Color(x, below.top + 3),
                  lxtest::RendererDrawnColor(look->mainBorderRenderer, 0, below, x, below.top + 3))
            << x;
    }
    EXPECT_GT(checked, 0) << "the caption and border images differ somewhere in the border";
}

TEST_F(RibbonFrameCaption, PictureOfTheFrameWithTheRibbonCaption)
{
    Use2007();
    ASSERT_NO_FATAL_FAILURE(Open());
    frame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    CRect window;
    frame->GetWindowRect(&window);
    TestSurface surface(window.Width(), window.Height(), RGB(255, 255, 255));
    ASSERT_TRUE(frame->GetFrameImpl().caption.PaintNonClient(&surface.Dc()));
    CRect bar;
    Bar().GetWindowRect(&bar);
    const CPoint origin = bar.TopLeft() - window.TopLeft();
    // The bar straight under the frame's top border.
    EXPECT_EQ(ClientInsets(*frame).cy, origin.y);
    const int saved = surface.Dc().SaveDC();
    surface.Dc().SetViewportOrg(origin);
    Bar().PaintBar(&surface.Dc());
    surface.Dc().RestoreDC(saved);
    EXPECT_TRUE(surface.SavePng("ribbon_office2007_frame_caption"));
}

namespace {

class CaptionMDIFrame : public CLxMDIFrameWnd {
public:
    CLxRibbonBar ribbon;
};

} // namespace

TEST_F(RibbonFrameCaption, AnMDIFrameDropsItsCaptionForTheRibbonsToo)
{
    auto* mdiFrame = new CaptionMDIFrame;
    ASSERT_TRUE(mdiFrame->Create(nullptr, L"Mail", WS_OVERLAPPEDWINDOW, CRect(40, 40, 840, 500)));
    frameHandle = mdiFrame->GetSafeHwnd();
    ASSERT_TRUE(mdiFrame->ribbon.Create(mdiFrame));
    mdiFrame->DockControlBar(&mdiFrame->ribbon);
    mdiFrame->ribbon.AddCategory(L"Home")->AddPanel(L"Clipboard")->Add(new CLxRibbonButton(kPasteCmd, L"Paste"));
    mdiFrame->ShowWindow(SW_SHOW);
    mdiFrame->RecalcLayout(TRUE);
    PumpRibbon(60);
    CSize insets = ClientInsets(*mdiFrame);
    EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), insets.cy - insets.cx);
    Use2007();
    insets = ClientInsets(*mdiFrame);
    EXPECT_EQ(insets.cx, insets.cy);
    EXPECT_TRUE(mdiFrame->ribbon.captionShown);
    EXPECT_EQ(3, mdiFrame->ribbon.GetFrameCaptionButtons().GetSize());
    CRect bar;
    mdiFrame->ribbon.GetWindowRect(&bar);
    CRect window;
    mdiFrame->GetWindowRect(&window);
    EXPECT_EQ(insets.cy, bar.top - window.top);
    UseDefault();
    insets = ClientInsets(*mdiFrame);
    EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), insets.cy - insets.cx);
    EXPECT_FALSE(mdiFrame->ribbon.captionShown);
}

// The frames take only the print preview's own toolbars for preview toolbars.
TEST(RibbonFrameServices, OnlyThePreviewsToolbarsArePreviewToolbars)
{
    CLxPrintPreviewToolBar preview;
    CLxToolBar other;
    CLxFrameRibbonServices& services = LxFrameRibbonServices();
    EXPECT_TRUE(services.IsPrintPreviewToolBar(&preview));
    EXPECT_FALSE(services.IsPrintPreviewToolBar(&other));
    EXPECT_FALSE(services.IsPrintPreviewToolBar(nullptr));
}
