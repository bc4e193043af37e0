// The floating frame of a tasks pane: its Back, Forward and other-pages buttons follow the pane's pages and
// history, run the pane's navigation when clicked, name themselves in tooltips and keep still while the
// pages menu is open.
#include "PaneFrameFixture.h"

#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/TaskPaneHost.h"
#include "uilib/docking/TaskPaneMiniFrameWnd.h"

#include <commctrl.h>
#include <memory>
#include <string>

namespace {

// A small tasks pane: pages and a history it moves through, and the calls it receives from its frame.
class TestTasksPane : public CLxDockingControlBar, public CLxTaskPaneHost {
public:
    // Chooses the frame class the pane floats in. FloatPane downcasts the pane's parent frame to
    // this same class, so creating another one here would make FloatPane return null.
    CLxMiniFrameWnd* CreateDefaultMiniFrame(CRect rect) override
    {
        return CreateMiniFrame(new CLxTaskPaneMiniFrameWnd, rect);
    }
    BOOL CanBeClosed() const override { return closable; }

    int GetPageCount() const override { return pages; }
    BOOL HidesCaptionNavigation() const override { return hideNavigation; }
    int GetHistoryPosition() const override { return position; }
    int GetHistoryLength() const override { return length; }
    void GoBack() override { calls += L"back;"; }
    void GoForward() override { calls += L"forward;"; }
    // Runs inside the frame's handling of the menu click, so it can record what holds just then:
    // whether the frame already reports its menu as showing, and whether a hover still highlights
    // a button. The test reads both results after the click has returned.
    void OnPageMenuCommand(CLxCaptionMenuButton* button, CWnd* frame) override
    {
        auto* miniFrame = DYNAMIC_DOWNCAST(CLxTaskPaneMiniFrameWnd, frame);
        calls += L"menu";
        calls += miniFrame != nullptr && miniFrame->IsMenuShowing() ? L"(showing)" : L"(not showing)";
        calls += button != nullptr && button->GetHitCode() == kHitMenuButton ? L";" : L"?;";
        if (miniFrame != nullptr) {
            // The caption keeps still while the menu is open.
            const CLxCaptionButton* back = miniFrame->FindCaptionButton(kHitBackButton);
            CRect window;
            miniFrame->GetWindowRect(window);
            // The button's rectangle is relative to the window's top-left corner, while
            // WM_NCMOUSEMOVE carries screen coordinates, hence the sum.
            const CPoint over = window.TopLeft() + back->GetRect().CenterPoint();
            miniFrame->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(over.x, over.y));
            // Copied while the menu still counts as open; reading the highlight after the click
            // has returned would say nothing about this moment.
            hotDuringMenu = back->m_highlighted;
        }
    }

    // The defaults describe a pane with two pages and a history of one entry, so the buttons are
    // shown but neither Back nor Forward has anywhere to go.
    int pages = 2;
    BOOL hideNavigation = FALSE;
    int position = 0;
    int length = 1;
    BOOL closable = TRUE;
    BOOL hotDuringMenu = FALSE;
    // Each call appends an entry ending in a semicolon, so one string comparison checks which
    // calls came, how often and in what order.
    std::wstring calls;
};

class TaskPaneMiniFrameTest : public PaneFrameFixture {
protected:
    // The pane was docked to the fixture's frame, so the pane object is kept until the fixture's
    // own teardown has run and is deleted after it.
    void TearDown() override
    {
        PaneFrameFixture::TearDown();
        pane.reset();
    }

    // Creates the pane, docks it at the right and then floats it. Returns null if a step fails or
    // the pane ends up in another class of frame, so callers assert on the result before using it.
    CLxTaskPaneMiniFrameWnd* FloatPane(BOOL closable)
    {
        pane = std::make_unique<TestTasksPane>();
        // Set before the pane is created, so that a CanBeClosed call made while the pane or its
        // frame is being built already gets the final answer.
        pane->closable = closable;
        if (!pane->CreatePaneAtRect(L"Tasks", &frame, CRect(0, 0, 180, 240), TRUE, 401,
                                    WS_CHILD | WS_VISIBLE | kBarAlignRight, 0x20, 0x0F))
            return nullptr;
        pane->SetEnabledAlignment(kBarAlignAny);
        // The floating rectangle keeps the size the pane was created with: 330 - 150 = 180 wide
        // and 360 - 120 = 240 high.
        if (!pane->DockToFrameWindow(kBarAlignRight) ||
            !pane->FloatControlBar(CRect(150, 120, 330, 360), DockMethodMouse, true))
            return nullptr;
        PumpMessages();
        auto* miniFrame = DYNAMIC_DOWNCAST(CLxTaskPaneMiniFrameWnd, pane->GetParentMiniFrame());
        // The hover tests start at once, not with the move that ends a mouse float.
        if (miniFrame != nullptr)
            miniFrame->ignoreNextMouseMove = false;
        return miniFrame;
    }

    // Hovers a caption button (the frame takes the capture), presses and releases it.
    static void Click(CLxMiniFrameWnd& miniFrame, UINT hitCode)
    {
        const CLxCaptionButton* button = miniFrame.FindCaptionButton(hitCode);
        // A fatal assertion leaves just this helper, not the calling test, which goes on and then
        // fails on the calls it expected.
        ASSERT_NE(nullptr, button) << hitCode;
        CRect window;
        miniFrame.GetWindowRect(window);
        // The real cursor is moved to the same screen point as the messages, so code that asks for
        // the cursor position agrees with code that reads the message.
        const CPoint screen = window.TopLeft() + button->GetRect().CenterPoint();
        ::SetCursorPos(screen.x, screen.y);
        miniFrame.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        // The button messages carry client coordinates, unlike the hover message. A point above
        // the client area has a negative y, which MAKELPARAM keeps as a signed 16-bit word: -10
        // travels as 0xFFF6.
        CPoint client = screen;
        miniFrame.ScreenToClient(&client);
        miniFrame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        miniFrame.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        // Gives back a capture the frame still holds, so that the next click starts afresh; a
        // capture held by another window is left alone.
        if (::GetCapture() == miniFrame.GetSafeHwnd())
            ::ReleaseCapture();
    }

    std::unique_ptr<TestTasksPane> pane;
};

} // namespace

TEST_F(TaskPaneMiniFrameTest, NavigationButtonsFollowThePagesAndTheHistory)
{
    CLxTaskPaneMiniFrameWnd* miniFrame = FloatPane(TRUE);
    ASSERT_NE(nullptr, miniFrame);
    for (UINT code : {kHitBackButton, kHitForwardButton, kHitMenuButton})
        ASSERT_NE(nullptr, miniFrame->FindCaptionButton(code)) << code;
    // 0x70 covers the bits 0x10, 0x20 and 0x40. All three must be set, and the other flags are
    // masked out.
    EXPECT_EQ(0x70u, miniFrame->GetCaptionButtonFlags() & 0x70u);
    // In the cases below, the buttons are shown when there is more than one page and the pane does
    // not hide them. Back needs position > 0 and Forward needs position < length - 1: at position
    // 1 of 3 both are enabled, at position 2 just Back. The last case shows that the enabled state
    // follows the history even while the buttons are hidden.
    struct Case {
        int pages;
        BOOL hide;
        int position;
        int length;
        BOOL shown;
        BOOL backEnabled;
        BOOL forwardEnabled;
    } cases[] = {
        {1, FALSE, 0, 1, FALSE, FALSE, FALSE}, // one page: no navigation
        {2, FALSE, 0, 1, TRUE, FALSE, FALSE},  // two pages, no history
        {3, FALSE, 1, 3, TRUE, TRUE, TRUE},    // in the middle of the history
        {3, FALSE, 2, 3, TRUE, TRUE, FALSE},   // at its end
        {3, TRUE, 1, 3, FALSE, TRUE, TRUE},    // the pane keeps navigation out of the caption
    };
    // One pane and frame serve all the cases, so each case sets all four values and nothing
    // carries over from the one before.
    for (const Case& c : cases) {
        pane->pages = c.pages;
        pane->hideNavigation = c.hide;
        pane->position = c.position;
        pane->length = c.length;
        // The frame is given a paint after the pane's answers change and before its buttons are
        // read. SendMessage returns once the message has been handled, so no pumping is needed.
        miniFrame->SendMessage(WM_NCPAINT);
        const CLxCaptionButton* back = miniFrame->FindCaptionButton(kHitBackButton);
        const CLxCaptionButton* forward = miniFrame->FindCaptionButton(kHitForwardButton);
        const CLxCaptionButton* menu = miniFrame->FindCaptionButton(kHitMenuButton);
        EXPECT_EQ(!c.shown, back->m_hidden) << c.pages << " pages, position " << c.position;
        EXPECT_EQ(!c.shown, forward->m_hidden) << c.pages << " pages, position " << c.position;
        EXPECT_EQ(!c.shown, menu->m_hidden) << c.pages << " pages, position " << c.position;
        EXPECT_EQ(c.backEnabled, back->m_enabled) << c.pages << " pages, position " << c.position;
        EXPECT_EQ(c.forwardEnabled, forward->m_enabled) << c.pages << " pages, position " << c.position;
    }
}

TEST_F(TaskPaneMiniFrameTest, BackAndForwardSitAtTheLeftAndCloseOnlyWhenThePaneCanClose)
{
    CLxTaskPaneMiniFrameWnd* miniFrame = FloatPane(FALSE);
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_EQ(nullptr, miniFrame->FindCaptionButton(kHitMiniFrameCloseButton));
    CRect borders;
    miniFrame->GetBorderSize(borders);
    // The rectangle holds four border widths here, not a position: 3 pixels on each side.
    EXPECT_EQ(CRect(3, 3, 3, 3), borders);
    pane->position = 1;
    pane->length = 3;
    // Asks for a pin as well, so that the layout has a button to the right of the navigation
    // group.
    miniFrame->SetCaptionButtons(kMiniFrameCloseButton | kMiniFramePinButton);
    miniFrame->SendMessage(WM_NCPAINT);
    CRect caption;
    miniFrame->GetCaptionRect(caption);
    const CRect back = miniFrame->FindCaptionButton(kHitBackButton)->GetRect();
    const CRect forward = miniFrame->FindCaptionButton(kHitForwardButton)->GetRect();
    const CRect menu = miniFrame->FindCaptionButton(kHitMenuButton)->GetRect();
    const CRect pin = miniFrame->FindCaptionButton(kHitPinButton)->GetRect();
    EXPECT_EQ(caption.left, back.left);
    // The strict comparisons demand a gap of at least one pixel between neighbours, while the pin
    // may touch the caption's right edge.
    EXPECT_LT(back.right, forward.left);
    EXPECT_LT(forward.right, menu.left);
    EXPECT_LT(menu.right, pin.left);
    EXPECT_LE(pin.right, caption.right);
    for (const CRect& rect : {back, forward, menu, pin}) {
        CRect inside;
        // A rectangle equals its intersection with the caption when it lies wholly inside, so this
        // checks top and bottom too, which the comparisons above leave out.
        inside.IntersectRect(rect, caption);
        EXPECT_EQ(rect, inside);
    }
}

TEST_F(TaskPaneMiniFrameTest, CaptionButtonsRunThePanesNavigation)
{
    CLxTaskPaneMiniFrameWnd* miniFrame = FloatPane(TRUE);
    ASSERT_NE(nullptr, miniFrame);
    pane->pages = 3;
    // The middle of a three-entry history enables both Back and Forward, so both clicks can reach
    // the pane.
    pane->position = 1;
    pane->length = 3;
    miniFrame->SendMessage(WM_NCPAINT);
    Click(*miniFrame, kHitBackButton);
    Click(*miniFrame, kHitForwardButton);
    Click(*miniFrame, kHitMenuButton);
    // The last entry also proves that the frame reports its menu as showing before it calls the
    // pane, and that it passes the button with the menu's hit code; a wrong button would log "?;".
    EXPECT_EQ(L"back;forward;menu(showing);", pane->calls);
    EXPECT_FALSE(pane->hotDuringMenu);
    // The showing state must end with the click, or the caption would go on ignoring the mouse.
    EXPECT_FALSE(miniFrame->IsMenuShowing());
    // A disabled Back does not take the click.
    pane->position = 0;
    miniFrame->SendMessage(WM_NCPAINT);
    pane->calls.clear();
    Click(*miniFrame, kHitBackButton);
    EXPECT_EQ(L"", pane->calls);
}

TEST_F(TaskPaneMiniFrameTest, NavigationTooltipsNameTheirButtons)
{
    CLxTaskPaneMiniFrameWnd* miniFrame = FloatPane(TRUE);
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_NE(nullptr, miniFrame->GetToolTip());
    const CObList& buttons = miniFrame->GetCaptionButtons();
    // The loop below pairs tools with buttons by position, which makes sense when there is one
    // tool for each button.
    ASSERT_EQ(buttons.GetCount(), miniFrame->GetToolTip()->GetToolCount());
    int checked = 0;
    UINT_PTR id = 1;
    // Tool ids count from 1 in list order. GetNext moves pos on and the loop step moves id on, so
    // the two stay in step.
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr; ++id) {
        const UINT code = static_cast<CLxCaptionButton*>(buttons.GetNext(pos))->GetHitCode();
        // Imitates the request a tooltip control sends when it needs a text, with the tool's id in
        // idFrom. The structure starts zeroed, so a request the frame does not answer leaves
        // lpszText null and is read as an empty string.
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = miniFrame->GetToolTip()->GetSafeHwnd();
        info.hdr.idFrom = id;
        info.hdr.code = TTN_GETDISPINFOW;
        miniFrame->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
        const CString text = info.lpszText != nullptr ? CString(info.lpszText) : CString();
        if (code == kHitBackButton) {
            EXPECT_STREQ(L"Back", text);
            ++checked;
        } else if (code == kHitForwardButton) {
            EXPECT_STREQ(L"Forward", text);
            ++checked;
        } else if (code == kHitMenuButton) {
            EXPECT_STREQ(L"Other Tasks Pane", text);
            ++checked;
        } else if (code == kHitMiniFrameCloseButton) {
            EXPECT_STREQ(L"Close", text);
        }
    }
    // Close is compared but not counted, so the three are Back, Forward and the menu button.
    // Without the count, a missing button would go unnoticed by the loop.
    EXPECT_EQ(3, checked);
}
