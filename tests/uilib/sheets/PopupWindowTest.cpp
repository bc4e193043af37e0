/*
 * Checks the alert window together with its hosted dialog: placement, caption and buttons, tail,
 * auto-close, pinning, shadow, slide animation, and the layout of text, link and icon. Most tests
 * create an alert through the fixture, whose owner window records the close notifications, and
 * then send messages or move the real cursor. Outcomes that depend on timers are awaited by
 * pumping messages, with the window handle telling whether the alert still exists. Rules that need
 * only fields, such as the anchor position, are tested on an alert without a window. Where sizes
 * matter, the expected value is worked out again from the library's font metrics and DPI scaling.
 */
#include "SheetsTestSupport.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/sheets/PopupDlg.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/toolbars/ShadowWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The alert's owner: records the close notifications and the commands it receives.
class AlertOwner : public CWnd {
public:
    // The tests only count these pointers; an alert that reported its closing may be gone by the
    // time the list is looked at.
    std::vector<CLxPopupWindow*> closed;
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_ON_CLOSEPOPUPWINDOW)
            closed.push_back(reinterpret_cast<CLxPopupWindow*>(lParam));
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        // Messages are recorded and still passed on, so the owner otherwise behaves like a plain
        // window.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A hosted dialog of the caller's class.
class TestAlertDialog : public CLxPopupDlg {
    // Makes the class creatable from its CRuntimeClass, the form in which it is handed to
    // CreateWithDialogClass.
    DECLARE_DYNCREATE(TestAlertDialog)
};
IMPLEMENT_DYNCREATE(TestAlertDialog, CLxPopupDlg)

class AlertFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, CRect(100, 100, 500, 400), nullptr, 0));
        ::SetCursorPos(0, 0);
    }
    void TearDown() override
    {
        if (m_alertWnd != nullptr && ::IsWindow(m_alertWnd))
            ::DestroyWindow(m_alertWnd);
        // Pumped while the owner still exists, so that whatever the alert's destruction left in
        // the queue is handled before the owner goes too.
        PumpSheetMessages();
        m_owner.DestroyWindow();
    }

    // A default alert with a text, created at a position.
    CLxPopupWindow* CreateTextAlert(CPoint position, int autoClose, int animation = 0)
    {
        // The dialog gets both a text and a link whose command is 4321. The alert's fields have to
        // be set before creation, which already starts the animation and the timers.
        auto* alert = new CLxPopupWindow;
        alert->autoCloseTime = autoClose;
        alert->animationType = animation;
        AlertContentParams params;
        params.text = L"Three messages exported.";
        params.linkText = L"Open folder";
        params.linkCommand = 4321;
        if (!alert->CreateWithParams(&m_owner, &params, nullptr, position))
            return nullptr;
        m_alertWnd = alert->GetSafeHwnd();
        return alert;
    }

    // An alert of only a text that asks for a pin button.
    CLxPopupWindow* CreatePinAlert(int autoClose, const wchar_t* text)
    {
        auto* alert = new CLxPopupWindow;
        alert->autoCloseTime = autoClose;
        // This is only a request: with an auto-close time of 0 the alert gets no pin button.
        alert->showPin = TRUE;
        AlertContentParams params;
        params.text = text;
        if (!alert->CreateWithParams(&m_owner, &params, nullptr, CLxPopupWindow::kBottomRight))
            return nullptr;
        m_alertWnd = alert->GetSafeHwnd();
        return alert;
    }

    BOOL AlertAlive() const { return m_alertWnd != nullptr && ::IsWindow(m_alertWnd); }

    AlertOwner m_owner;
    // Holds only the latest alert, so a test that creates several has to close each one before the
    // next.
    HWND m_alertWnd = nullptr;
};

TEST_F(AlertFixture, PopupWindow_OpensAtBottomRightOfWorkArea)
{
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 0);
    ASSERT_NE(alert, nullptr);
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect window;
    alert->GetWindowRect(&window);
    EXPECT_EQ(window.BottomRight(), work.BottomRight());
    EXPECT_EQ(window.Size(), alert->finalSize);
    EXPECT_NE(alert->GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_NE(alert->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    // Animation type 0 leaves nothing to wait for: the alert has its final size and a visible
    // dialog as soon as it is created.
    EXPECT_TRUE(alert->animationDone);
    EXPECT_TRUE(alert->GetDialog()->IsWindowVisible());
}

// A full caption is as high as the larger of the menu glyphs and the caption font's text line with its margin, plus
// eight pixels; the hosted dialog starts below it.
TEST_F(AlertFixture, PopupWindow_FullCaptionHoldsTheTextLineWithItsMargin)
{
    for (BOOL large : {FALSE, TRUE}) {
        auto* alert = new CLxPopupWindow;
        alert->autoCloseTime = 0;
        alert->smallCaption = FALSE;
        alert->largeCaptionFont = large;
        AlertContentParams params;
        params.text = L"Full caption";
        ASSERT_TRUE(alert->CreateWithParams(&m_owner, &params, nullptr, CLxPopupWindow::kBottomRight));
        m_alertWnd = alert->GetSafeHwnd();
        const int text = large ? g_globalUiData.largeTextHeight[0] : g_globalUiData.textHeight;
        // With a margin of zero, a caption that left it out would be just as high and the test
        // could not tell.
        ASSERT_GT(g_globalUiData.textMargin, 0);
        // With a text line of 20, glyphs no taller than that and no scaling, the caption is 20 + 8
        // = 28 high.
        const int expected =
            std::max(static_cast<int>(MenuGlyphImages::GetImageSize().cy), text) + g_globalUtils.ScaleByDPI(8);
        EXPECT_EQ(expected, alert->GetCaptionHeight()) << "large font " << large;
        CRect dialog;
        alert->GetDialog()->GetWindowRect(&dialog);
        alert->ScreenToClient(&dialog);
        // The extra pixel is the border line above the caption, so a caption of 28 puts the
        // dialog's top at 29.
        EXPECT_EQ(expected + 1, dialog.top) << "large font " << large;
        alert->DestroyWindow();
        m_alertWnd = nullptr;
        PumpSheetMessages();
    }
}

// The distance is the gap left between the anchor and the alert, and the size is that of the whole
// alert.
struct AnchorCase {
    int tail;
    CPoint anchor;
    int distance;
    CSize size;
    CPoint expected;
};

TEST(PopupWindowAnchor, PopupWindow_AnchorRulePlacesTailTipAtAnchor)
{
    // Tail 0 leaves the anchor alone. Tail 1 puts the alert right of it, at 500 + 4, and centres
    // it vertically at 800 - 100 / 2; tail 2 puts it left, at 500 - 200 - 4 = 296. Tails 4 and 7
    // centre it horizontally at 400, below at 804 or above at 800 - 100 - 4 = 696. Tail 8 is also
    // above, with the right edge one tail size past the anchor: 500 - 200 + 15 = 315.
    const AnchorCase cases[] = {
        {0, {500, 800}, 4, {200, 100}, {500, 800}}, {1, {500, 800}, 4, {200, 100}, {504, 750}},
        {2, {500, 800}, 4, {200, 100}, {296, 750}}, {4, {500, 800}, 4, {200, 100}, {400, 804}},
        {7, {500, 800}, 4, {200, 100}, {400, 696}}, {8, {500, 800}, 4, {200, 100}, {315, 696}},
    };
    for (const AnchorCase& c : cases) {
        // No window is needed: the rule works on the fields set here and changes the point in
        // place.
        CLxPopupWindow alert;
        alert.tailPosition = c.tail;
        alert.tailSize = 15;
        alert.tailDistance = c.distance;
        alert.finalSize = c.size;
        CPoint point = c.anchor;
        alert.AdjustPosition(point);
        EXPECT_EQ(point, c.expected) << "tail " << c.tail;
    }
}

TEST_F(AlertFixture, PopupWindow_TailSizeIsLimitedToSevenAndCaptionHeight)
{
    // A request of 3 is raised to 7, 200 is cut to the system's caption height, and 10 lies
    // between the limits and stays.
    const struct {
        int asked;
        int expected;
    } cases[] = {{3, 7}, {200, ::GetSystemMetrics(SM_CYCAPTION)}, {10, 10}};
    for (const auto& c : cases) {
        auto* alert = new CLxPopupWindow;
        alert->autoCloseTime = 0;
        alert->tailPosition = 7;
        alert->tailSize = c.asked;
        AlertContentParams params;
        params.text = L"Tail";
        ASSERT_TRUE(alert->CreateWithParams(&m_owner, &params, nullptr, CPoint(600, 500)));
        // The limit is written back to the field during creation, so it can be read from there.
        EXPECT_EQ(alert->tailSize, c.expected) << c.asked;
        // The fixture was not told about this window, so it has to be destroyed here.
        alert->DestroyWindow();
    }
}

TEST_F(AlertFixture, PopupWindow_StaysWhileHoveredAndClosesByItsTimerAfterwards)
{
    // The pointer rests where the alert opens (the work area's bottom right corner) before it opens, so its first
    // auto-close tick finds it hovered however late the test runs on a busy machine.
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::SetCursorPos(work.right - 20, work.bottom - 10);
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 150);
    ASSERT_NE(alert, nullptr);
    CRect window;
    alert->GetWindowRect(&window);
    // Guards the setup: an alert too small to cover the resting pointer would close on time, and
    // the waiting below would prove nothing.
    ASSERT_TRUE(window.PtInRect(CPoint(work.right - 20, work.bottom - 10)));
    ASSERT_TRUE(WaitForState([&] { return alert->hot == TRUE; }));
    // Several auto-close periods pass while the mouse rests on the alert.
    PumpSheetMessages(600);
    ASSERT_TRUE(AlertAlive());
    EXPECT_TRUE(m_owner.closed.empty());

    ::SetCursorPos(0, 0);
    EXPECT_TRUE(WaitForState([&] { return !AlertAlive(); }));
    // The owner hears of the closing exactly once, however many auto-close periods went by while
    // the alert was hovered.
    ASSERT_EQ(m_owner.closed.size(), 1u);
}

TEST_F(AlertFixture, PopupWindow_PinnedAlertStaysUntilUnpinned)
{
    CLxPopupWindow* alert = CreatePinAlert(100, L"Pinned");
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->pinButton.GetSafeHwnd(), nullptr);
    // Imitates the click notification of the pin button; the alert has to recognise the button by
    // the window handle in lParam.
    alert->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED),
                       reinterpret_cast<LPARAM>(alert->pinButton.GetSafeHwnd()));
    EXPECT_TRUE(alert->pinned);
    PumpSheetMessages(500);
    ASSERT_TRUE(AlertAlive());
    // The second press goes straight to the handler and unpins the alert, after which the 100 ms
    // auto-close takes effect again.
    alert->ProcessCommand(&alert->pinButton);
    EXPECT_TRUE(WaitForState([&] { return !AlertAlive(); }));
}

TEST_F(AlertFixture, PopupWindow_NoPinButtonWithoutAutoClose)
{
    CLxPopupWindow* alert = CreatePinAlert(0, L"No pin");
    ASSERT_NE(alert, nullptr);
    // An alert that never closes by itself has nothing to pin, so only the close button is made.
    EXPECT_EQ(alert->pinButton.GetSafeHwnd(), nullptr);
    EXPECT_NE(alert->closeButton.GetSafeHwnd(), nullptr);
}

TEST_F(AlertFixture, PopupWindow_CaptionButtonsAreFlatAndLightUpUnderTheMouse)
{
    // The auto-close time must not be zero, or there would be no pin button, and a minute is long
    // enough not to end the alert during the test.
    CLxPopupWindow* alert = CreatePinAlert(60000, L"Flat buttons");
    ASSERT_NE(alert, nullptr);
    for (CLxPopupWndButton* button : {&alert->closeButton, &alert->pinButton}) {
        ASSERT_NE(button->GetSafeHwnd(), nullptr);
        EXPECT_EQ(1, button->borderStyle);
        EXPECT_FALSE(button->drawFocus);
        CRect rect;
        button->GetClientRect(&rect);
        const CPoint centre = rect.CenterPoint();
        CPoint screen = centre;
        button->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The cursor is moved as well as the message sent, so the button finds the mouse over it
        // whichever of the two it goes by.
        button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
        EXPECT_TRUE(button->hot) << "the mouse over the button";
        ::SetCursorPos(0, 0);
        // A point outside the client area together with a cursor far away makes the button drop
        // its highlight.
        button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));
        EXPECT_FALSE(button->hot) << "the mouse gone";
    }
}

TEST_F(AlertFixture, PopupWindow_SmallCaptionPutsButtonsIntoTheDialog)
{
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 0);
    ASSERT_NE(alert, nullptr);
    // The small caption, the default, has no room for the buttons, so their parent is the dialog
    // and not the alert.
    EXPECT_EQ(alert->closeButton.GetParent(), alert->GetDialog());
    EXPECT_FALSE(alert->closeButton.inCaption);
}

TEST_F(AlertFixture, PopupWindow_CloseButtonAndDialogCancelCloseTheAlert)
{
    // 0 stands for a click on the alert's own close button; the other two are commands sent to the
    // dialog.
    const UINT ways[] = {0, IDCANCEL, IDOK};
    for (UINT way : ways) {
        CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 0);
        ASSERT_NE(alert, nullptr);
        if (way == 0)
            alert->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED),
                               reinterpret_cast<LPARAM>(alert->closeButton.GetSafeHwnd()));
        else
            alert->GetDialog()->SendMessage(WM_COMMAND, way, 0);
        EXPECT_TRUE(WaitForState([&] { return !AlertAlive(); })) << way;
    }
    // The list runs on through the loop: one notification for each of the three ways.
    EXPECT_EQ(m_owner.closed.size(), 3u);
}

TEST_F(AlertFixture, PopupWindow_HiddenAlertMovedStaysHiddenWithItsShadow)
{
    auto* alert = new CLxPopupWindow;
    alert->shadow = TRUE;
    AlertContentParams params;
    params.text = L"Three messages exported.";
    ASSERT_TRUE(alert->CreateWithParams(&m_owner, &params, nullptr, CLxPopupWindow::kBottomRight));
    m_alertWnd = alert->GetSafeHwnd();
    CWnd* shadow = alert->shadowWnd;
    ASSERT_TRUE(shadow != nullptr && shadow->GetSafeHwnd() != nullptr);
    ASSERT_TRUE(shadow->IsWindowVisible());
    CRect window, shadowRect;
    alert->GetWindowRect(window);
    shadow->GetWindowRect(shadowRect);
    // The shadow is a window of its own, so its place is compared as an offset from the alert's
    // corner rather than in screen coordinates.
    const CSize offset = shadowRect.TopLeft() - window.TopLeft();
    alert->ShowWindow(SW_HIDE);
    EXPECT_FALSE(shadow->IsWindowVisible());
    // Moving a hidden alert must not bring its shadow back, which would leave a shadow on the
    // screen with no alert above it.
    alert->SetWindowPos(nullptr, window.left - 40, window.top - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(alert->IsWindowVisible());
    EXPECT_FALSE(shadow->IsWindowVisible());
    // Shown again, the shadow follows the alert to its new place.
    alert->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_TRUE(shadow->IsWindowVisible());
    alert->GetWindowRect(window);
    shadow->GetWindowRect(shadowRect);
    // The move made while hidden has to reach the shadow by the time both are shown again.
    EXPECT_EQ(offset, shadowRect.TopLeft() - window.TopLeft());
}

TEST_F(AlertFixture, PopupWindow_SlideOpeningAndClosingDrivenByTimers)
{
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 100, 2);
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->animationDone);
    // This slide is vertical only: the width is final from the start, while the height begins at
    // one vertical step.
    EXPECT_EQ(alert->animatedSize.cx, alert->finalSize.cx);
    EXPECT_EQ(alert->animatedSize.cy, alert->vertStep);
    // The alert in the lower half grows from its bottom edge.
    EXPECT_FALSE(alert->anchoredTop);
    // The handle is tested first because the alert may open, wait its 100 ms and close within one
    // round of pumping; its fields may not be read after that.
    ASSERT_TRUE(WaitForState([&] { return !AlertAlive() || alert->animationDone; }));
    EXPECT_TRUE(WaitForState([&] { return !AlertAlive(); }));
    EXPECT_EQ(m_owner.closed.size(), 1u);
}

TEST(PopupWindowSteps, PopupWindow_AnimationStepsFollowTheLongerSide)
{
    // The shorter side moves 10 a step and the longer one in proportion, so both finish together:
    // 300 x 100 gives 10 * 300 / 100 = 30 across, and 50 x 400 gives 10 * 400 / 50 = 80 down.
    const struct {
        CSize size;
        int horz;
        int vert;
    } cases[] = {{{300, 100}, 30, 10}, {{100, 300}, 10, 30}, {{50, 400}, 10, 80}};
    for (const auto& c : cases) {
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        auto* alert = new CLxPopupWindow;
        alert->animationType = 1;
        ASSERT_TRUE(
            alert->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, c.size.cx, c.size.cy), nullptr, 0));
        // The window is created bare, without CreateWithParams, so the size to grow to has to be
        // given by hand before the animation starts.
        alert->finalSize = c.size;
        alert->StartAnimation(TRUE);
        EXPECT_EQ(alert->horzStep, c.horz);
        EXPECT_EQ(alert->vertStep, c.vert);
        // Type 1 grows in both directions, so the first frame is one step wide and one step high.
        EXPECT_EQ(alert->animatedSize, CSize(c.horz, c.vert));
        alert->DestroyWindow();
        host.DestroyWindow();
    }
}

TEST_F(AlertFixture, PopupDlg_TextOnlyContentSizeAndCutText)
{
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 0);
    ASSERT_NE(alert, nullptr);
    CLxPopupDlg* dialog = alert->GetDialog();
    AlertContentParams params;
    params.text = CString(L'x', 600);
    dialog->params = params;
    // BuildContent can run again on a live dialog: it lays the content out from the parameters
    // just assigned.
    dialog->BuildContent();
    CString shown;
    dialog->textStatic.GetWindowText(shown);
    // Of the 600 characters 511 are kept, and the three dots make 514.
    EXPECT_EQ(shown.GetLength(), 514);
    EXPECT_EQ(shown.Right(3), L"...");

    params.text = L"Short";
    dialog->params = params;
    dialog->BuildContent();
    const CSize text = dialog->GetOptimalTextSize(L"Short");
    const int mx = g_globalUtils.ScaleByDPI(10);
    // With neither icon nor link, the content is the text plus a scaled margin of 10 on each side.
    EXPECT_EQ(dialog->GetContentSize(), CSize(text.cx + 2 * mx, text.cy + 2 * mx));
}

TEST_F(AlertFixture, PopupDlg_LinkFollowsTheLookAndUnderlinesOnlyWhenHot)
{
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 0);
    ASSERT_NE(alert, nullptr);
    const CLxURLLinkButton& link = alert->GetDialog()->link;
    ASSERT_NE(link.GetSafeHwnd(), nullptr);
    // The link's control ID is the command from the parameters, so a click reports that command.
    EXPECT_EQ(link.GetDlgCtrlID(), 4321);
    EXPECT_TRUE(link.visualManagerMode);
    EXPECT_TRUE(link.multiLine);
    EXPECT_FALSE(link.alwaysUnderline);
    EXPECT_FALSE(link.drawFocus);
    EXPECT_TRUE(link.notifyOnly); // open link is off: the link sends its command
}

TEST_F(AlertFixture, PopupDlg_ClickOnBackgroundStartsMovingTheAlert)
{
    auto* alert = new CLxPopupWindow;
    alert->autoCloseTime = 0;
    ASSERT_TRUE(alert->CreateWithDialogClass(&m_owner, kAlertDialog, nullptr, CLxPopupWindow::kBottomRight,
                                             RUNTIME_CLASS(TestAlertDialog)));
    m_alertWnd = alert->GetSafeHwnd();
    CLxPopupDlg* dialog = alert->GetDialog();
    ASSERT_NE(dialog->GetSafeHwnd(), nullptr);
    // The dialog takes its template's size in pixels below the caption.
    CRect expected(0, 0, 120, 40);
    // Turns the template's 120 x 40 dialog units into pixels, which depend on the dialog's font.
    dialog->MapDialogRect(&expected);
    CRect placed;
    dialog->GetWindowRect(&placed);
    EXPECT_EQ(alert->GetTemplateSize(), expected.Size());
    EXPECT_EQ(placed.Height(), expected.Height());
    // A press on a button does not move the alert.
    MSG msg = {dialog->GetDlgItem(102)->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)};
    dialog->PreTranslateMessage(&msg);
    EXPECT_FALSE(alert->dragging);
    // Control 101 is not a button, so a press on it counts as a press on the background and starts
    // the drag.
    msg.hwnd = dialog->GetDlgItem(101)->GetSafeHwnd();
    dialog->PreTranslateMessage(&msg);
    EXPECT_TRUE(alert->dragging);
    // The system sends this message to cancel modes such as mouse capture; the drag must end with
    // it, even without a button release.
    alert->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(alert->dragging);
}

} // namespace

namespace {

TEST_F(AlertFixture, PopupDlg_TallIconSetsTheContentHeight)
{
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 0);
    ASSERT_NE(alert, nullptr);
    CLxPopupDlg* dialog = alert->GetDialog();
    AlertContentParams params;
    params.text = L"Tall icon";
    // CopyImage yields an icon that belongs to the test, which therefore has to destroy it at the
    // end.
    params.icon = static_cast<HICON>(::CopyImage(::LoadIcon(nullptr, IDI_INFORMATION), IMAGE_ICON, 48, 48, 0));
    ASSERT_NE(params.icon, nullptr);
    dialog->params = params;
    dialog->BuildContent();
    const CSize icon = g_globalUtils.GetIconSize(params.icon);
    const int my = g_globalUtils.ScaleByDPI(10);
    // The icon must be the taller part, or the height checked next would come from the text.
    ASSERT_GT(icon.cy, dialog->GetOptimalTextSize(params.text).cy);
    EXPECT_EQ(dialog->GetContentSize().cy, icon.cy + 2 * my);
    // The icon static stays hidden; the dialog draws the icon itself.
    ASSERT_NE(dialog->iconStatic.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(dialog->iconStatic.IsWindowVisible());
    // The alert goes first, since its dialog draws with the icon that is destroyed right after.
    alert->DestroyWindow();
    ::DestroyIcon(params.icon);
}

// The text's word-wrapped size in a box of the given width, measured with the library's regular font.
CSize WrappedTextSize(const CString& text, int width)
{
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, g_globalUiData.regularFont.GetSafeHandle());
    // DT_CALCRECT keeps the width as the wrapping limit and extends the height from 1 to what the
    // lines need. The width can come back different, to fit the widest line.
    CRect measured(0, 0, width, 1);
    ::DrawTextW(dc, text, text.GetLength(), measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return measured.Size();
}

TEST_F(AlertFixture, PopupDlg_LongTextWidensTheMeasuringBox)
{
    CLxPopupWindow* alert = CreateTextAlert(CLxPopupWindow::kBottomRight, 0);
    ASSERT_NE(alert, nullptr);
    CLxPopupDlg* dialog = alert->GetDialog();
    const int base = g_globalUiData.textHeight;
    ASSERT_GT(base, 0);
    CRect window;
    dialog->GetWindowRect(window);
    MONITORINFO monitor = {sizeof(monitor)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(window.TopLeft(), MONITOR_DEFAULTTONEAREST), &monitor));
    const CRect work(monitor.rcWork);
    // GetOptimalTextSize adds half of each margin parameter to the wrapped text.
    const CSize margins(dialog->params.horzMargin / 2, dialog->params.vertMargin / 2);
    struct Case {
        int words;
        bool reachesWorkArea;
    } cases[] = {{1, false}, {40, false}, {300, false}, {4000, true}};
    for (const Case& c : cases) {
        CString text;
        for (int i = 0; i < c.words; ++i)
            text += L"word ";
        // The box is 3b x b after k - 1 steps of 3b x b: the first that holds the wrapped text, or the first wider
        // or taller than the work area.
        int k = 1;
        // With a text height of 16 the boxes are 48 x 16, 96 x 32, 144 x 48 and so on. The loop
        // ends at the first box that is high enough for the text, or that has outgrown the work
        // area.
        while (WrappedTextSize(text, 3 * base * k).cy > base * k && 3 * base * k <= work.Width() &&
               base * k <= work.Height())
            ++k;
        const CSize wrapped = WrappedTextSize(text, 3 * base * k);
        EXPECT_EQ(wrapped + margins, dialog->GetOptimalTextSize(text)) << c.words << " words, box " << k;
        // Only the 4000 words still overflow the box when the loop ends, which shows that the work
        // area stopped it.
        EXPECT_EQ(c.reachesWorkArea, wrapped.cy > base * k) << c.words << " words";
        // A single word fits the first box; the longer texts need at least one widening.
        EXPECT_EQ(c.words > 1, k > 1) << c.words << " words, box " << k;
    }
    // An empty text takes no room at all, not even the margins.
    EXPECT_EQ(dialog->GetOptimalTextSize(L""), CSize(0, 0));
}

} // namespace

// The frames hear that a desktop alert is being created only while it is, and only of an alert.
TEST(PopupWindowFrames, FramesSeeAnAlertBeingCreatedOnlyWhileItIs)
{
    CLxPopupWindow alert;
    CWnd other;
    CLxNavigatorServices& services = LxNavigatorServices();
    EXPECT_FALSE(services.IsPopupWindowBeingCreated(&alert));
    // Set by hand, so the answer depends on this flag alone and no window has to be created.
    alert.creating = TRUE;
    EXPECT_TRUE(services.IsPopupWindowBeingCreated(&alert));
    // A window that is not an alert, or no window at all, gives FALSE even while an alert is being
    // created.
    EXPECT_FALSE(services.IsPopupWindowBeingCreated(&other));
    EXPECT_FALSE(services.IsPopupWindowBeingCreated(nullptr));
}
