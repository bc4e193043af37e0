// A docking pane's caption in a real frame: the tooltips of its buttons, the wheel and the held and
// double-clicked scroll buttons paging its content, and the frame's say before a pane or mini frame closes.
#include "PaneFrameFixture.h"

#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/visual/VisualManager.h"

#include <commctrl.h>
#include <memory>
#include <vector>

namespace {

// Sets or clears the Ctrl key in the thread's key state, as GetKeyState reads it.
void SetCtrlState(BOOL down)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // GetKeyState takes the high bit, 0x80, as held down. The other 255 entries go back as they
    // were read, so only Ctrl changes.
    keys[VK_CONTROL] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// A pane whose content is a column of lines, scrolled one line at a time; from line horzFrom on (when not -1) it
// can also scroll right.
class ScrollingPane : public CLxDockingControlBar {
public:
    BOOL CanScrollVert(BOOL up) const override { return up ? line > 0 : line < lines; }
    // Left is refused at every position, so only the button for scrolling right can ever be called
    // for.
    BOOL CanScrollHorz(BOOL left) const override { return !left && horzFrom >= 0 && line >= horzFrom; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts the releases that the pane's own button handling passes on. One that it swallows
        // never gets here.
        if (message == WM_LBUTTONUP)
            ++buttonUpDefaults;
        return CLxDockingControlBar::DefWindowProc(message, wParam, lParam);
    }
    void ScrollContent(UINT code) override
    {
        // The code is recorded before any check, so a call made at either end of the range still
        // shows up in the list. An empty list therefore proves that the pane did not call at all.
        codes.push_back(code);
        // These two codes move the position by one and stop at the ends. Other codes are recorded
        // and leave the line where it is.
        if (code == 0x00FF && line > 0)
            --line;
        else if (code == 0x01FF && line < lines)
            ++line;
    }

    BOOL ShowPaneMenu(CPoint point) override
    {
        // Records the point in place of opening a menu, so no menu loop holds up the test.
        menuPoints.push_back(point);
        return TRUE;
    }

    int line = 0;
    int lines = 0;
    int horzFrom = -1;
    int buttonUpDefaults = 0;
    std::vector<UINT> codes;
    std::vector<CPoint> menuPoints;
};

// Refuses or allows every close through the frames' hooks; registered for one test.
class CloseHooks : public CLxFrameDockingServices {
public:
    // Both hooks write frameAsked, so a test that checks it after several questions has to clear
    // it in between. The pointers are only noted here, not owned.
    BOOL CanCloseMiniFrame(CFrameWnd* frame, CWnd*) override
    {
        frameAsked = frame;
        return allowMiniFrame;
    }
    BOOL CanCloseDockingPane(CFrameWnd* frame, CLxBaseControlBar* pane) override
    {
        asked = pane;
        frameAsked = frame;
        return allowPane;
    }

    // Both answers start as a refusal; a test has to switch on the close it wants to let through.
    BOOL allowMiniFrame = FALSE;
    BOOL allowPane = FALSE;
    CLxBaseControlBar* asked = nullptr;
    CFrameWnd* frameAsked = nullptr;
};

// Reports an open popup menu while one is set and counts the repaints of its shadows.
class MenuShadowServices : public CLxToolbarServices {
public:
    // A null menu stands for no popup being open.
    CWnd* ActivePopupMenu() override { return menu; }
    void UpdateMenuShadows() override { ++shadowRepaints; }

    CWnd* menu = nullptr;
    int shadowRepaints = 0;
};

class PaneCaptionTest : public PaneFrameFixture {
protected:
    void SetUp() override
    {
        PaneFrameFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the pane would be created on a frame that may not exist.
        if (HasFatalFailure())
            return;
        pane = std::make_unique<ScrollingPane>();
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Output", &frame, CRect(0, 0, 160, 300), TRUE, 201,
                                           WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        pane->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
        frame.RecalcLayout();
    }
    void TearDown() override
    {
        // Key state and globals outlive the test object, and a failed assertion can leave a test
        // before its own clean-up, so they are all reset here.
        SetCtrlState(FALSE);
        g_showPaneMenuButton = FALSE;
        g_pTopLevelFrame = nullptr;
        // Hooks live on the stack of a test body that has already returned by now. The pointer is
        // dropped before the base teardown runs, so nothing in that teardown can call into a dead
        // object.
        LxSetFrameDockingServices(nullptr);
        PaneFrameFixture::TearDown();
        // The pane object goes last, so it still exists while the base teardown runs.
        pane.reset();
    }

    // Gives the centre in screen coordinates. The button's rectangle is relative to the window's
    // corner, not to the client area: with the window at (100, 50) and a button at (140, 2)-(154,
    // 16), the centre (147, 9) becomes (247, 59).
    CPoint ButtonCentre(UINT hitCode)
    {
        CLxCaptionButton* button = pane->FindCaptionButton(hitCode);
        EXPECT_NE(nullptr, button) << hitCode;
        CRect window;
        pane->GetWindowRect(window);
        // A missing button has already been recorded as a failure; the empty rectangle lets the
        // test run on without following a null pointer.
        const CRect rect = button != nullptr ? button->GetRect() : CRect();
        return window.TopLeft() + rect.CenterPoint();
    }
    // Moves the cursor over a button (the pane takes the capture), then presses there.
    void PressButton(UINT hitCode)
    {
        const CPoint screen = ButtonCentre(hitCode);
        ::SetCursorPos(screen.x, screen.y);
        // A non-client mouse message carries screen coordinates. The press below is a client
        // message, as Windows sends to a window that holds the capture, so its point has to be
        // converted first.
        pane->SendMessage(WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(screen.x, screen.y));
        CPoint client = screen;
        pane->ScreenToClient(&client);
        pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    void ReleaseButton(UINT hitCode)
    {
        // The centre is worked out again because the press may have laid the caption out anew; the
        // release goes where the button is now.
        CPoint client = ButtonCentre(hitCode);
        pane->ScreenToClient(&client);
        pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    }
    // The pane's scroll buttons appear with a range of lines; the pane is laid out again for them.
    void GiveLines(int lines, int line)
    {
        // Both values must be in place before the frame change, since the pane asks CanScrollVert
        // while it decides which scroll buttons to show. SWP_FRAMECHANGED forces that layout
        // although size and position stay the same.
        pane->lines = lines;
        pane->line = line;
        pane->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // Plays the part of a tooltip control asking for its text. The structure starts zeroed, so a
    // pane that does not answer leaves lpszText null and the result is empty.
    CString TextOfTool(UINT_PTR id, HWND from)
    {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = from;
        info.hdr.idFrom = id;
        info.hdr.code = TTN_GETDISPINFOW;
        pane->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
        // The text is copied while info is still alive, because lpszText may point into the
        // structure's own buffer.
        return info.lpszText != nullptr ? CString(info.lpszText) : CString();
    }

    std::unique_ptr<ScrollingPane> pane;
};

} // namespace

TEST_F(PaneCaptionTest, CaptionToolTipsNameTheButtonsAndAutoHideAllFollowsCtrl)
{
    CToolTipCtrl* tip = pane->GetCaptionToolTip();
    ASSERT_NE(nullptr, tip);
    ASSERT_NE(nullptr, tip->GetSafeHwnd());
    EXPECT_EQ(3, tip->GetToolCount());
    // Only tool 2 depends on Ctrl, and it needs both Ctrl and the enabled flag to say "Auto Hide
    // All". Ids 4 and 0 lie just outside the three tools and get no text.
    struct Case {
        UINT_PTR id;
        BOOL ctrl;
        BOOL autoHideAll;
        LPCWSTR text;
    } cases[] = {
        {1, FALSE, TRUE, L"Close"},     {2, FALSE, TRUE, L"Auto Hide"}, {2, TRUE, TRUE, L"Auto Hide All"},
        {2, TRUE, FALSE, L"Auto Hide"}, {1, TRUE, TRUE, L"Close"},      {3, FALSE, TRUE, L"Window Position"},
        {4, FALSE, TRUE, L""},          {0, FALSE, TRUE, L""},
    };
    for (const Case& c : cases) {
        // Both settings are written in each round, so no case inherits them from the one before.
        SetCtrlState(c.ctrl);
        pane->SetAutoHideAllEnabled(c.autoHideAll);
        EXPECT_STREQ(c.text, TextOfTool(c.id, tip->GetSafeHwnd())) << c.id << " ctrl " << c.ctrl;
    }
    // Another window's tooltip gets no text from the pane.
    EXPECT_STREQ(L"", TextOfTool(1, frame.GetSafeHwnd()));
}

TEST_F(PaneCaptionTest, ToolRectanglesCoverTheVisibleButtonsInClientCoordinates)
{
    g_showPaneMenuButton = TRUE;
    // The flag alone moves nothing; the forced frame change makes the pane lay out its buttons and
    // tools again.
    pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CToolTipCtrl* tip = pane->GetCaptionToolTip();
    ASSERT_NE(nullptr, tip);
    CRect window;
    pane->GetWindowRect(window);
    // The pin is hidden: the frame has no auto-hide strips for the pane.
    const struct {
        // Tool ids count from 1 in this order, so tool id belongs to entry id - 1.
        UINT code;
        BOOL shown;
    } buttons[] = {{kHitCloseButton, TRUE}, {kHitPinButton, FALSE}, {kHitMenuToggleButton, TRUE}};
    for (UINT_PTR id = 1; id <= 3; ++id) {
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        // The control finds a tool by its window and id together, so both must be filled in before
        // asking.
        info.hwnd = pane->GetSafeHwnd();
        info.uId = id;
        ASSERT_TRUE(tip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) << id;
        const CLxCaptionButton* button = pane->FindCaptionButton(buttons[id - 1].code);
        EXPECT_EQ(!buttons[id - 1].shown, button->m_hidden) << id;
        // Stays empty for a hidden button, whose tool must cover nothing.
        CRect expected;
        if (!button->m_hidden) {
            expected = button->GetRect();
            // From window to screen to client coordinates. With the window at (100, 50) and the
            // client area starting at (104, 70), a button at (140, 2)-(154, 16) becomes (240,
            // 52)-(254, 66) and then (136, -18)-(150, -4); a caption above the client area gives
            // negative values.
            expected.OffsetRect(window.TopLeft());
            pane->ScreenToClient(expected);
        }
        EXPECT_EQ(expected, CRect(info.rect)) << id;
    }
    // Without the menu button its tool shrinks to nothing.
    g_showPaneMenuButton = FALSE;
    pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = pane->GetSafeHwnd();
    info.uId = 3;
    ASSERT_TRUE(tip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_TRUE(CRect(info.rect).IsRectEmpty());
}

TEST_F(PaneCaptionTest, WheelScrollsOneLineWhereTheContentCanGo)
{
    struct Case {
        int line;
        int lines;
        short delta;
        WPARAM keys;
        std::vector<UINT> codes;
        int lineAfter;
    } cases[] = {
        {0, 5, -WHEEL_DELTA, 0, {0x01FF}, 1},    // backward: one line down
        {3, 5, WHEEL_DELTA, 0, {0x00FF}, 2},     // forward: one line up
        {0, 5, WHEEL_DELTA, 0, {}, 0},           // already at the top
        {5, 5, -WHEEL_DELTA, 0, {}, 5},          // already at the bottom
        {2, 5, -WHEEL_DELTA, MK_SHIFT, {}, 2},   // Shift leaves the wheel to others
        {2, 5, -WHEEL_DELTA, MK_CONTROL, {}, 2}, // so does Ctrl
        {0, 0, -WHEEL_DELTA, 0, {}, 0},          // nothing to scroll
    };
    for (const Case& c : cases) {
        pane->line = c.line;
        pane->lines = c.lines;
        pane->codes.clear();
        CRect window;
        pane->GetWindowRect(window);
        const CPoint at = window.CenterPoint();
        // The high word holds the signed delta, so -120 travels as 0xFF88. Unlike the button
        // messages, the wheel carries its point in screen coordinates.
        pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.keys, static_cast<WORD>(c.delta)), MAKELPARAM(at.x, at.y));
        EXPECT_EQ(c.codes, pane->codes) << "line " << c.line << " delta " << c.delta << " keys " << c.keys;
        EXPECT_EQ(c.lineAfter, pane->line) << "line " << c.line << " delta " << c.delta;
    }
}

TEST_F(PaneCaptionTest, HeldScrollButtonRepeatsUntilReleasedAndDoubleClickJumpsToTheEnd)
{
    GiveLines(100, 10);
    CLxCaptionButton* down = pane->FindCaptionButton(kHitScrollDownButton);
    CLxCaptionButton* up = pane->FindCaptionButton(kHitScrollUpButton);
    ASSERT_NE(nullptr, down);
    ASSERT_NE(nullptr, up);
    ASSERT_FALSE(down->m_hidden);
    ASSERT_FALSE(up->m_hidden);
    PressButton(kHitScrollDownButton);
    // Auto-repeat: at least three scroll steps while the button is held, within a bound for a loaded machine.
    bool repeated = false;
    for (const ULONGLONG until = ::GetTickCount64() + 10000; !repeated && ::GetTickCount64() < until;) {
        // The repeat is driven by a timer, whose messages arrive only while the queue is pumped.
        PumpMessages();
        repeated = pane->codes.size() >= 3;
        ::Sleep(10);
    }
    EXPECT_TRUE(repeated) << pane->codes.size() << " scroll steps within 10 s";
    for (UINT code : pane->codes)
        EXPECT_EQ(0x01FFu, code);
    ReleaseButton(kHitScrollDownButton);
    // Pumping for about 200 ms more gives a timer that was still running the time to add further
    // steps.
    const size_t afterRelease = pane->codes.size();
    for (int round = 0; round < 20; ++round) {
        PumpMessages();
        ::Sleep(10);
    }
    EXPECT_EQ(afterRelease, pane->codes.size());
    // The capture taken when the cursor moved over the button must be given up with the release.
    EXPECT_EQ(nullptr, ::GetCapture());

    struct Case {
        UINT hitCode;
        UINT code;
    } cases[] = {{kHitScrollUpButton, 0x06FF}, {kHitScrollDownButton, 0x07FF}};
    for (const Case& c : cases) {
        // Starts from the middle each time, so both buttons are shown. One double click must send
        // a single code for the whole jump, not a run of single steps.
        GiveLines(100, 50);
        pane->codes.clear();
        CPoint client = ButtonCentre(c.hitCode);
        pane->ScreenToClient(&client);
        pane->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        EXPECT_EQ(std::vector<UINT>{c.code}, pane->codes) << c.hitCode;
    }
}

// Each repeat of a held scroll button re-frames the pane only when what is left to scroll along the button's own
// axis changed: the other axis's buttons follow at the next layout.
TEST_F(PaneCaptionTest, HeldScrollButtonReframesThePaneOnlyForItsOwnAxis)
{
    const struct Case {
        const char* name;
        int lines;
        int line;
        int horzFrom;
        int linesAfter; // the line after two repeats
        BOOL downHidden;
        BOOL rightHidden;
    } cases[] = {
        {"the other axis changes", 100, 10, 12, 12, FALSE, TRUE},
        {"its own axis changes", 12, 10, 12, 12, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane->horzFrom = c.horzFrom;
        GiveLines(c.lines, c.line);
        ASSERT_FALSE(pane->FindCaptionButton(kHitScrollDownButton)->m_hidden);
        ASSERT_TRUE(pane->FindCaptionButton(kHitScrollRightButton)->m_hidden);
        PressButton(kHitScrollDownButton);
        // Two repeats, sent here rather than waited for.
        pane->SendMessage(WM_TIMER, 6);
        pane->SendMessage(WM_TIMER, 6);
        // Stops the real repeat timer, so that only the two steps sent by hand count.
        pane->KillTimer(6);
        EXPECT_EQ(c.linesAfter, pane->line);
        EXPECT_EQ(c.downHidden, pane->FindCaptionButton(kHitScrollDownButton)->m_hidden);
        EXPECT_EQ(c.rightHidden, pane->FindCaptionButton(kHitScrollRightButton)->m_hidden);
        // Ends the press without a release over the button, so the next case does not start with
        // one held.
        pane->SendMessage(WM_CANCELMODE);
    }
}

// After a button's action the release goes on to the default handling for the close and scroll buttons, not for
// the menu and the pin.
TEST_F(PaneCaptionTest, ReleaseOverTheCloseOrAScrollButtonEndsInTheDefaultHandling)
{
    CloseHooks hooks;
    LxSetFrameDockingServices(&hooks);
    g_showPaneMenuButton = TRUE;
    GiveLines(100, 10);
    // The allowed close has to stay last: it hides the pane, and the other cases need its buttons.
    const struct Case {
        const char* name;
        UINT hitCode;
        BOOL allowClose;
        int defaults;
    } cases[] = {
        {"scroll down", kHitScrollDownButton, FALSE, 1},
        {"menu", kHitMenuToggleButton, FALSE, 0},
        {"close refused", kHitCloseButton, FALSE, 1},
        {"close", kHitCloseButton, TRUE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hooks.allowPane = c.allowClose;
        ASSERT_FALSE(pane->FindCaptionButton(c.hitCode)->m_hidden);
        pane->buttonUpDefaults = 0;
        PressButton(c.hitCode);
        // A scroll button's press starts the repeat timer; it is stopped here so that no repeat
        // comes between press and release.
        pane->KillTimer(6);
        ReleaseButton(c.hitCode);
        EXPECT_EQ(c.defaults, pane->buttonUpDefaults);
    }
    EXPECT_FALSE(pane->IsWindowVisible());
}

TEST_F(PaneCaptionTest, TheFrameDecidesWhetherThePaneCloses)
{
    CloseHooks hooks;
    LxSetFrameDockingServices(&hooks);
    // The hooks still refuse here, so the click must reach them with this pane and leave it
    // visible. The same click closes it once they allow it.
    PressButton(kHitCloseButton);
    ReleaseButton(kHitCloseButton);
    EXPECT_EQ(pane.get(), hooks.asked);
    EXPECT_TRUE(pane->IsWindowVisible());
    hooks.allowPane = TRUE;
    PressButton(kHitCloseButton);
    ReleaseButton(kHitCloseButton);
    EXPECT_FALSE(pane->IsWindowVisible());
}

TEST_F(PaneCaptionTest, TheFrameDecidesWhetherAFloatingPanesMiniFrameCloses)
{
    ASSERT_TRUE(pane->FloatControlBar(CRect(200, 200, 360, 400), DockMethodMouse, true));
    CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    CloseHooks hooks;
    LxSetFrameDockingServices(&hooks);
    // CanCloseFrame only asks and closes nothing, while WM_CLOSE asks and then acts on the answer.
    // Both have to follow the same hook.
    EXPECT_FALSE(miniFrame->CanCloseFrame());
    miniFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    hooks.allowMiniFrame = TRUE;
    EXPECT_TRUE(miniFrame->CanCloseFrame());
    miniFrame->SendMessage(WM_CLOSE);
    // The mini frame is still used after its close, so this relies on the close hiding the window
    // and keeping the object.
    EXPECT_FALSE(miniFrame->IsWindowVisible());
    EXPECT_FALSE(pane->IsWindowVisible());
}

// The frame the application sets as every window's top-level frame is the one asked before a pane or a mini frame
// closes; without one, the pane's own frame.
TEST_F(PaneCaptionTest, TheTopLevelFrameSetByTheApplicationDecidesClosing)
{
    LayoutFrame chosen;
    ASSERT_TRUE(chosen.CreateLayoutFrame(300, 200));
    CloseHooks hooks;
    LxSetFrameDockingServices(&hooks);
    // Both closes are refused throughout, so the same pane goes through both rounds. Each round
    // asks twice: docked, through the close button, and floating, through the mini frame.
    for (CFrameWnd* top : {static_cast<CFrameWnd*>(&chosen), static_cast<CFrameWnd*>(nullptr)}) {
        SCOPED_TRACE(top != nullptr ? "set" : "not set");
        CFrameWnd* expected = top != nullptr ? top : &frame;
        g_pTopLevelFrame = top;
        hooks.frameAsked = nullptr;
        PressButton(kHitCloseButton);
        ReleaseButton(kHitCloseButton);
        EXPECT_EQ(expected, hooks.frameAsked);
        EXPECT_TRUE(pane->IsWindowVisible());
        ASSERT_TRUE(pane->FloatControlBar(CRect(200, 200, 360, 400), DockMethodMouse, true));
        CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        // Cleared again so that the frame noted for the docked pane cannot pass for the mini
        // frame's answer.
        hooks.frameAsked = nullptr;
        EXPECT_FALSE(miniFrame->CanCloseFrame());
        EXPECT_EQ(expected, hooks.frameAsked);
        // Taken back before the pane is docked again, and so also before the chosen frame is
        // destroyed after the loop.
        g_pTopLevelFrame = nullptr;
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
    }
    chosen.DestroyWindow();
}

TEST_F(PaneCaptionTest, SettingAndLookChangesRecomputeOnlyACaptionThatIsShown)
{
    const UINT messages[] = {WM_SETTINGCHANGE, CLxVisualManager::ChangeMessage()};
    for (UINT message : messages) {
        pane->ShowCaption(TRUE);
        // The height depends on the system's fonts and metrics, so it is compared with itself
        // rather than with a fixed number.
        const int shown = pane->GetCaptionHeight();
        EXPECT_GT(shown, 0);
        pane->SendMessage(message, 0, 0);
        EXPECT_EQ(shown, pane->GetCaptionHeight()) << message;
        // A hidden caption has height 0; a handler that recomputed it regardless would give the
        // pane its caption space back.
        pane->ShowCaption(FALSE);
        pane->SendMessage(message, 0, 0);
        EXPECT_EQ(0, pane->GetCaptionHeight()) << message;
    }
}

TEST_F(PaneCaptionTest, MenuButtonOpensThePaneMenuOnePixelBelowItsLeadingCorner)
{
    g_showPaneMenuButton = TRUE;
    for (const BOOL rtl : {FALSE, TRUE}) {
        // The first argument removes styles and the second adds them, so each round sets the
        // mirrored layout one way or the other. The frame change then lays the buttons out for it.
        pane->ModifyStyleEx(rtl ? 0 : WS_EX_LAYOUTRTL, rtl ? WS_EX_LAYOUTRTL : 0);
        pane->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        CLxCaptionButton* button = pane->FindCaptionButton(kHitMenuToggleButton);
        ASSERT_NE(nullptr, button);
        ASSERT_FALSE(button->m_hidden) << rtl;
        CRect window;
        pane->GetWindowRect(window);
        // Taken before the click and moved to screen coordinates, which is how the menu point is
        // given.
        CRect rect = button->GetRect();
        rect.OffsetRect(window.TopLeft());
        pane->menuPoints.clear();
        PressButton(kHitMenuToggleButton);
        ReleaseButton(kHitMenuToggleButton);
        ASSERT_EQ(1u, pane->menuPoints.size()) << rtl;
        // For a button at (240, 52)-(254, 66) on the screen the menu opens at (240, 67), or at
        // (254, 67) when the layout is mirrored.
        EXPECT_EQ(CPoint(rtl ? rect.right : rect.left, rect.bottom + 1), pane->menuPoints[0]) << rtl;
    }
}

TEST_F(PaneCaptionTest, RightClickRepaintsTheShadowsOfAnOpenMenuOnly)
{
    MenuShadowServices services;
    CLxToolbarServices* previous = LxSetToolbarServices(&services);
    for (const BOOL open : {FALSE, TRUE}) {
        // The frame stands in for an open popup menu.
        services.menu = open ? static_cast<CWnd*>(&frame) : nullptr;
        services.shadowRepaints = 0;
        pane->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 40));
        EXPECT_EQ(open ? 1 : 0, services.shadowRepaints) << open;
        // The click gives the pane the focus whether or not a menu is open.
        EXPECT_EQ(pane->GetSafeHwnd(), ::GetFocus()) << open;
    }
    // The services object ends with this test, so the earlier one must go back. The checks above
    // do not return early, so this line is reached even when one fails.
    LxSetToolbarServices(previous);
}
