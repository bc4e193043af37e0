// CLxButton in a real dialog: kinds from the template, clicks, keys, focus, check logic and tooltips.
#include "ControlsDialog.h"
#include "ControlsTestResource.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/LxWnd.h"

#include <gtest/gtest.h>
#include <oleacc.h>

namespace {

// Drives CLxButton controls with window messages and checks the button's fields, its styles and
// the commands that reach the dialog. The fixture gives each test a new dialog in SetUp and
// destroys it in TearDown, so no button state carries over. Input goes in either as raw
// SendMessageW calls or through the dialog's Click, MoveMouse and PressKey helpers, and commands
// are read back with CountCommands. Counts add up until dlg.commands is cleared, so a test that
// measures twice clears it in between. CountingButton, further down, serves tests that create a
// button in code and need to see its painting.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so tests can rely on the window
        // existing. TearDown still runs.
        ASSERT_TRUE(dlg.CreateOnTop());
    }
    void TearDown() override
    {
        // Some tests have already destroyed the dialog themselves, so this also runs when there is
        // no window left.
        dlg.DestroyWindow();
        // Drains what is still queued, so that leftovers do not reach the next test's dialog.
        PumpMessages(nullptr);
    }

    CControlsDialog dlg;
};

} // namespace

TEST_F(ButtonTest, Subclassing_TakesKindsFromTemplate_AndMakesButtonsOwnerDrawn)
{
    struct Case {
        CLxButton* button;
        BOOL isDefault, isCheckBox, isThreeState, isRadio, isAuto;
        DWORD typeAfter; // the default bit removed, the owner-draw bits added
    };
    // typeAfter is the template type without the default bit, ORed with BS_OWNERDRAW (0xB).
    // BS_AUTOCHECKBOX is 3 and 3 | 0xB = 0xB, while BS_AUTO3STATE is 6 and 6 | 0xB = 0xF. After
    // subclassing, the style therefore no longer tells a check box from a push button, and only
    // the flags do.
    const Case cases[] = {
        {&dlg.push, FALSE, FALSE, FALSE, FALSE, FALSE, 0xB},
        {&dlg.defPush, TRUE, FALSE, FALSE, FALSE, FALSE, 0xB},
        {&dlg.check, FALSE, TRUE, FALSE, FALSE, TRUE, 0xB},
        {&dlg.threeState, FALSE, TRUE, TRUE, FALSE, TRUE, 0xF},
        {&dlg.radios[0], FALSE, FALSE, FALSE, TRUE, TRUE, 0xB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->GetDlgCtrlID());
        EXPECT_EQ(c.isDefault, c.button->isDefault);
        EXPECT_EQ(c.isCheckBox, c.button->isCheckBox);
        EXPECT_EQ(c.isThreeState, c.button->isThreeState);
        EXPECT_EQ(c.isRadio, c.button->isRadio);
        EXPECT_EQ(c.isAuto, c.button->isAuto);
        EXPECT_EQ(c.typeAfter, c.button->GetStyle() & BS_TYPEMASK);
    }
    EXPECT_EQ(ButtonAlignLeft, dlg.check.alignment);
    EXPECT_EQ(ButtonAlignCenter, dlg.push.alignment);
}

// The state is set while the window is still a plain Windows button, so subclassing has to read it
// from the old control before taking over.
TEST_F(ButtonTest, Subclassing_TakesCheckStateSetBefore)
{
    struct Case {
        DWORD type;
        WPARAM before;
        // An indeterminate box has checked at 1 as well, with indeterminate set beside it.
        int checked;
        BOOL indeterminate;
    };
    const Case cases[] = {
        {BS_AUTORADIOBUTTON, BST_CHECKED, 1, FALSE},
        {BS_RADIOBUTTON, BST_CHECKED, 1, FALSE},
        {BS_AUTOCHECKBOX, BST_CHECKED, 1, FALSE},
        {BS_AUTO3STATE, BST_INDETERMINATE, 1, TRUE},
        {BS_AUTORADIOBUTTON, BST_UNCHECKED, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The window is made without a CLxButton, so that it already holds a check state when
        // SubclassWindow runs.
        HWND plain = ::CreateWindowExW(0, L"Button", L"Plain", WS_CHILD | WS_VISIBLE | c.type, 10, 250, 100, 20,
                                       dlg.m_hWnd, reinterpret_cast<HMENU>(5902), nullptr, nullptr);
        ASSERT_NE(nullptr, plain);
        ::CheckDlgButton(dlg.m_hWnd, 5902, static_cast<UINT>(c.before));
        CLxButton button;
        ASSERT_TRUE(button.SubclassWindow(plain));
        EXPECT_EQ(c.checked, button.checked);
        EXPECT_EQ(c.indeterminate, button.indeterminate);
        // IsDlgButtonChecked asks the button with BM_GETCHECK, so both fields must combine back
        // into one value: checked 1 with indeterminate TRUE has to answer BST_INDETERMINATE, not
        // BST_CHECKED.
        EXPECT_EQ(c.before, ::IsDlgButtonChecked(dlg.m_hWnd, 5902));
        // The next round creates a window with the same id 5902. If this one stayed, the lookups
        // by id could find the wrong button.
        button.DestroyWindow();
    }
}

TEST_F(ButtonTest, Click_OnPushButtonSendsOneClickedCommand)
{
    dlg.Click(IDC_PUSH);
    EXPECT_EQ(1, dlg.CountCommands(IDC_PUSH));
    // A finished click must leave neither press flag set, but the focus taken by the press stays.
    EXPECT_FALSE(dlg.push.pushed);
    EXPECT_FALSE(dlg.push.armed);
    EXPECT_EQ(dlg.push.m_hWnd, ::GetFocus());
}

// Two flags describe a press: pushed follows whether the pointer is over the button, while armed
// lasts from press to release. Only a release over the button may click.
TEST_F(ButtonTest, PressLeaveAndReleaseOutside_GivesNoClickAndNoStateChange)
{
    HWND button = dlg.check.m_hWnd;
    RECT client;
    ::GetClientRect(button, &client);
    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom / 2));
    EXPECT_TRUE(dlg.check.pushed);
    // The second argument tells whether the pointer is on the button, the third whether the mouse
    // button is held.
    dlg.MoveMouse(IDC_CHECK, FALSE, TRUE);
    EXPECT_FALSE(dlg.check.pushed);
    // armed has to survive the pointer leaving, otherwise coming back could not restore the
    // pressed look.
    EXPECT_TRUE(dlg.check.armed);
    dlg.MoveMouse(IDC_CHECK, TRUE, TRUE);
    EXPECT_TRUE(dlg.check.pushed) << "coming back before release shows the pressed look again";
    dlg.MoveMouse(IDC_CHECK, FALSE, TRUE);
    ::SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(client.right + 20, client.bottom / 2));
    // Commands still waiting in the queue are delivered first, so the zero below means that none
    // was sent.
    PumpMessages(dlg.m_hWnd);
    EXPECT_EQ(0, dlg.CountCommands(IDC_CHECK));
    EXPECT_EQ(0, dlg.check.checked);
}

TEST_F(ButtonTest, ThreeStateBox_CyclesOnClicksAndSpace)
{
    // The box starts unchecked, so the fourth step shows the cycle wrapping round to checked.
    const LRESULT expected[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED};
    for (LRESULT state : expected) {
        dlg.Click(IDC_THREESTATE);
        EXPECT_EQ(state, dlg.threeState.SendMessage(BM_GETCHECK));
    }
    EXPECT_EQ(4, dlg.CountCommands(IDC_THREESTATE));

    // Four clicks left the box checked. Without this reset the first space would give
    // BST_INDETERMINATE and the expected list would be off by one step.
    dlg.threeState.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    dlg.threeState.SetFocus();
    for (LRESULT state : expected) {
        dlg.PressKey(VK_SPACE, &dlg.threeState);
        EXPECT_EQ(state, dlg.threeState.SendMessage(BM_GETCHECK));
    }
}

TEST_F(ButtonTest, CheckBox_TogglesOnClickAndIsDlgButtonChecked)
{
    dlg.Click(IDC_CHECK);
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dlg.m_hWnd, IDC_CHECK));
    dlg.Click(IDC_CHECK);
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(dlg.m_hWnd, IDC_CHECK));
    EXPECT_EQ(2, dlg.CountCommands(IDC_CHECK));
}

// In a group only the checked radio keeps WS_TABSTOP, so that Tab enters the group at the current
// choice. Checking a radio must move the style along with the mark.
TEST_F(ButtonTest, Radio_ClickChecksItAndUnchecksGroup_MovingTabStop)
{
    dlg.radios[0].SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_TRUE(dlg.radios[0].GetStyle() & WS_TABSTOP);
    dlg.Click(IDC_RADIO_TWO);
    EXPECT_EQ(1, dlg.radios[1].checked);
    EXPECT_EQ(0, dlg.radios[0].checked);
    EXPECT_FALSE(dlg.radios[0].GetStyle() & WS_TABSTOP);
    EXPECT_TRUE(dlg.radios[1].GetStyle() & WS_TABSTOP);
    EXPECT_EQ(0, dlg.after.checked) << "the next group is not touched";

    dlg.commands.clear();
    dlg.Click(IDC_RADIO_TWO);
    EXPECT_EQ(1, dlg.radios[1].checked) << "clicking a checked radio changes nothing";
}

// BM_SETCHECK has no effect on a button without a check state. On a radio it also clears the rest
// of the group, which a plain Windows radio does not do for this message.
TEST_F(ButtonTest, SetCheck_IgnoredOnPushButton_AndRadioGroupFollows)
{
    dlg.push.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(0, dlg.push.checked);
    EXPECT_EQ(0, dlg.push.SendMessage(BM_GETCHECK));
    dlg.radios[3].SendMessage(BM_SETCHECK, BST_CHECKED);
    dlg.radios[0].SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(0, dlg.radios[3].checked);
    EXPECT_EQ(1, dlg.radios[0].checked);
}

TEST_F(ButtonTest, ArrowKeys_SkipDisabledRadio)
{
    dlg.radios[1].SendMessage(BM_SETCHECK, BST_CHECKED);
    dlg.radios[1].SetFocus();
    // Right from the second radio passes over the disabled third and lands on the fourth. The move
    // checks it, focuses it and sends its command, as a click would.
    dlg.PressKey(VK_RIGHT, &dlg.radios[1]);
    EXPECT_EQ(1, dlg.radios[3].checked) << "the disabled third radio is skipped";
    EXPECT_EQ(0, dlg.radios[2].checked);
    EXPECT_EQ(dlg.radios[3].m_hWnd, ::GetFocus());
    EXPECT_EQ(1, dlg.CountCommands(IDC_RADIO_FOUR));
    // The way back skips the same disabled radio, so Left from the fourth ends on the second.
    dlg.PressKey(VK_LEFT, &dlg.radios[3]);
    EXPECT_EQ(1, dlg.radios[1].checked);
    EXPECT_EQ(0, dlg.radios[3].checked);
}

TEST_F(ButtonTest, Enter_OnFocusedPushButtonClicksIt_UnlessAnotherPopupMenuIsOpen)
{
    dlg.push.SetFocus();
    dlg.PressKey(VK_RETURN, &dlg.push);
    EXPECT_EQ(1, dlg.CountCommands(IDC_PUSH));

    // Stands in for the toolbar services and reports an open popup menu, which makes the button
    // leave Enter alone.
    struct OpenMenu : CLxToolbarControlServices {
        HWND ActivePopupMenuWindow() override { return window; }
        HWND window = nullptr;
    } menu;
    menu.window = dlg.m_hWnd; // any window that is not the button's grandparent
    CLxToolbarControlServices* previous = LxSetToolbarControlServices(&menu);
    dlg.commands.clear();
    dlg.PressKey(VK_RETURN, &dlg.push);
    // menu is a local object, so the earlier services must be back in place before it goes out of
    // scope. No ASSERT may return between the two calls, or the library would keep a dangling
    // pointer.
    LxSetToolbarControlServices(previous);
    EXPECT_EQ(0, dlg.CountCommands(IDC_PUSH));
}

TEST_F(ButtonTest, AutoRepeat_SendsClicksWhileHeldOnButton_AndNoneOffIt)
{
    // The repeat timer is checked to be scheduled, then stopped and its ticks sent by hand,
    // so the count does not depend on how fast the machine is.
    const UINT_PTR repeatTimer = 1;
    // Setting a delay turns auto-repeat on; the next test leaves it unset and expects no timer.
    dlg.push.SetAutoRepeatDelay(100);
    HWND button = dlg.push.m_hWnd;
    // SendMessageW runs the button's timer handler before it returns, so the number of ticks
    // handled is exact.
    auto tick = [&](int times) {
        for (int i = 0; i < times; ++i)
            ::SendMessageW(button, WM_TIMER, repeatTimer, 0);
    };
    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // KillTimer succeeds only if the timer exists, so one call both proves that it was scheduled
    // and stops it. This is an ASSERT because a running timer would spoil the counts that follow.
    ASSERT_TRUE(::KillTimer(button, repeatTimer)) << "pressing schedules the repeat timer";
    EXPECT_EQ(0, dlg.CountCommands(IDC_PUSH)) << "pressing alone sends no click";
    tick(4);
    EXPECT_EQ(4, dlg.CountCommands(IDC_PUSH)) << "one click a tick while held on the button";
    ::SendMessageW(button, WM_TIMER, repeatTimer + 1, 0);
    EXPECT_EQ(4, dlg.CountCommands(IDC_PUSH)) << "another timer sends no click";
    dlg.MoveMouse(IDC_PUSH, FALSE, TRUE);
    tick(3);
    EXPECT_EQ(4, dlg.CountCommands(IDC_PUSH)) << "no repeat while the pointer is off the button";
    ::SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    // The release happened off the button, so neither it nor a late tick may add to the four
    // clicks.
    tick(2);
    EXPECT_EQ(4, dlg.CountCommands(IDC_PUSH)) << "no repeat after release";

    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(::KillTimer(button, repeatTimer)) << "releasing stops the repeat timer";
}

TEST_F(ButtonTest, AutoRepeatOff_HeldButtonSendsNoRepeatedClicks)
{
    ::SendMessageW(dlg.push.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The id must stay the same as repeatTimer in the test above; with another id this check would
    // pass whatever the button does.
    EXPECT_FALSE(::KillTimer(dlg.push.m_hWnd, 1)) << "no repeat timer is scheduled";
    PumpMessages(dlg.m_hWnd);
    EXPECT_EQ(0, dlg.CountCommands(IDC_PUSH));
    ::SendMessageW(dlg.push.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpMessages(dlg.m_hWnd);
    EXPECT_EQ(1, dlg.CountCommands(IDC_PUSH));
}

TEST_F(ButtonTest, DoubleClick_SendsOneExtraClickOnRelease)
{
    // The first press and release click once; the release after the double click clicks only through the
    // library (Wine's button sends nothing for it).
    struct Case
    {
        // Whether the second press of a double click counts as a click of its own. Windows
        // delivers that press as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN.
        BOOL asClick;
        int clicks;
    };
    // The messages are down, up, double click, up. With TRUE both releases click, giving 2; with
    // FALSE only the first does, giving 1.
    const Case cases[] = {{TRUE, 2}, {FALSE, 1}};
    HWND button = dlg.push.m_hWnd;
    LPARAM at = MAKELPARAM(5, 5);
    for (const Case& c : cases) {
        dlg.commands.clear();
        dlg.push.doubleClickAsClick = c.asClick;
        ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(button, WM_LBUTTONUP, 0, at);
        ::SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(button, WM_LBUTTONUP, 0, at);
        PumpMessages(dlg.m_hWnd);
        EXPECT_EQ(c.clicks, dlg.CountCommands(IDC_PUSH)) << c.asClick;
    }
}

// No release is sent, so the single command can only come from the press itself.
TEST_F(ButtonTest, ClickOnPress_SendsClickAtPressWithoutPressedState)
{
    dlg.push.clickOnPress = TRUE;
    ::SendMessageW(dlg.push.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(1, dlg.CountCommands(IDC_PUSH));
    EXPECT_FALSE(dlg.push.pushed);
}

TEST_F(ButtonTest, Hover_SetsHotAndMouseLeaveEndsIt)
{
    dlg.push.borderStyle = 1; // flat buttons track the mouse without the Windows theme
    dlg.MoveMouse(IDC_PUSH, TRUE, FALSE);
    EXPECT_TRUE(dlg.push.hot);
    EXPECT_TRUE(dlg.push.mouseOver);
    // The capture is taken for hovering alone, with no mouse button down, and must end together
    // with the hot state.
    EXPECT_TRUE(dlg.push.captured);
    dlg.MoveMouse(IDC_PUSH, FALSE, FALSE);
    EXPECT_FALSE(dlg.push.hot);
    EXPECT_FALSE(dlg.push.captured);
}

TEST_F(ButtonTest, FocusLoss_ClearsInteractionAndDisableStopsPress)
{
    ::SendMessageW(dlg.push.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(dlg.push.pushed);
    // Moving the focus away in the middle of a press cancels it, although no release has arrived.
    dlg.check.SetFocus();
    EXPECT_FALSE(dlg.push.pushed);
    EXPECT_FALSE(dlg.push.armed);

    ::SendMessageW(dlg.push.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // A disabled window gets no mouse input, so the release may never come and disabling has to
    // drop the press itself.
    dlg.push.EnableWindow(FALSE);
    EXPECT_FALSE(dlg.push.pushed);
    EXPECT_FALSE(dlg.push.hot);
}

// With TRUE, IsDefaultDrawn takes the focus into account, so the frame leaves the default button
// while another push button has the focus. With FALSE it still answers for the default button. A
// focused check box does not take the frame.
TEST_F(ButtonTest, DefaultFrame_MovesToFocusedPushButtonAndBack)
{
    dlg.check.SetFocus();
    EXPECT_TRUE(dlg.defPush.IsDefaultDrawn(TRUE));
    dlg.push.SetFocus();
    EXPECT_FALSE(dlg.defPush.IsDefaultDrawn(TRUE));
    EXPECT_TRUE(dlg.defPush.IsDefaultDrawn(FALSE));
    dlg.check.SetFocus();
    EXPECT_TRUE(dlg.defPush.IsDefaultDrawn(TRUE));
}

TEST_F(ButtonTest, StylingMessages_SetMembersAndAnswerZero)
{
    EXPECT_EQ(0, dlg.push.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE));
    EXPECT_TRUE(dlg.push.visualManagerMode);
    EXPECT_EQ(0, dlg.push.SendMessage(LXM_ONSETCONTROLAERO, TRUE));
    EXPECT_TRUE(dlg.push.onGlass);
    // Sent with FALSE, yet the mode comes on: unlike LXM_ONSETCONTROLVMMODE below, this message
    // does not use its wParam as a switch.
    EXPECT_EQ(0, dlg.push.SendMessage(LXM_ONSETCONTROBACKSTAGEMMODE, FALSE));
    EXPECT_TRUE(dlg.push.backstageMode);
    dlg.push.SendMessage(LXM_ONSETCONTROLVMMODE, FALSE);
    EXPECT_FALSE(dlg.push.visualManagerMode);
}

// The button keeps only the handle, so the caller may delete the font while the button still
// refers to it. SelectFont has to notice that the handle is dead.
TEST_F(ButtonTest, Font_IsStoredNotOwned_AndStaleHandleDropsToGuiFont)
{
    HFONT temp = ::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    dlg.push.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(temp), FALSE);
    EXPECT_EQ(reinterpret_cast<LRESULT>(temp), dlg.push.SendMessage(WM_GETFONT));
    ::DeleteObject(temp);
    CClientDC dc(&dlg.push);
    // SelectFont returns the object that was selected before, which must be put back before the
    // device context is released.
    HGDIOBJ previous = dlg.push.SelectFont(&dc);
    EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
    ::SelectObject(dc.GetSafeHdc(), previous);
    // The dead handle is also forgotten, so that a later font that happens to reuse its value is
    // not taken for this one.
    EXPECT_EQ(nullptr, dlg.push.font);
}

TEST_F(ButtonTest, Accessibility_ReportsKindAndCheckState)
{
    VARIANT self;
    self.vt = VT_I4;
    // CHILDID_SELF asks about the button itself rather than a child element.
    self.lVal = CHILDID_SELF;
    VARIANT role = {};
    ASSERT_HRESULT_SUCCEEDED(dlg.radios[0].get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_RADIOBUTTON, role.lVal);
    ASSERT_HRESULT_SUCCEEDED(dlg.check.get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, role.lVal);

    dlg.threeState.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    VARIANT state = {};
    ASSERT_HRESULT_SUCCEEDED(dlg.threeState.get_accState(self, &state));
    // Mixed and checked exclude each other here, although the checked field is 1 in both states.
    // The answer therefore has to take indeterminate into account too.
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_MIXED);
    EXPECT_FALSE(state.lVal & STATE_SYSTEM_CHECKED);
    dlg.threeState.SendMessage(BM_SETCHECK, BST_CHECKED);
    ASSERT_HRESULT_SUCCEEDED(dlg.threeState.get_accState(self, &state));
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_CHECKED);
    EXPECT_FALSE(state.lVal & STATE_SYSTEM_MIXED);
}

TEST_F(ButtonTest, Tooltip_IsPlainControlOfButtonKind_AndShowsOnHover)
{
    dlg.push.SetTooltip(L"Push tip", L"More about it");
    CToolTipCtrl* tip = dlg.push.GetToolTipCtrl();
    ASSERT_NE(nullptr, tip);
    ASSERT_NE(nullptr, tip->GetSafeHwnd());
    // DYNAMIC_DOWNCAST gives null when the object is not of the named class, so null here means
    // that the library's own tooltip class was not used.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CLxToolTipCtrl, tip)) << "no tooltip manager: a plain control";
    EXPECT_EQ(dlg.m_hWnd, ::GetWindow(tip->m_hWnd, GW_OWNER)) << "popups belong to the top-level window";
    CString text;
    tip->GetText(text, &dlg.push);
    EXPECT_EQ(CString(L"Push tip"), text);

    // A short initial delay lets the tip appear within the hover that follows.
    tip->SetDelayTime(TTDT_INITIAL, 10);
    dlg.HoverAtCentre(dlg.push, 2);
    EXPECT_TRUE(::IsWindowVisible(tip->m_hWnd)) << "hovering shows the tip";

    dlg.push.SetTooltip(nullptr);
    EXPECT_TRUE(dlg.push.toolTipText.IsEmpty());
    // The handle is copied now because the tooltip goes away with the dialog, and tip must not be
    // used after that.
    HWND tipWindow = tip->m_hWnd;
    dlg.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tipWindow)) << "destroying the button destroys its tooltip";
    EXPECT_EQ(nullptr, dlg.push.GetToolTipCtrl());
}

TEST_F(ButtonTest, UpdateToolTips_RecreatesButtonTooltipForItsKindOnly)
{
    dlg.push.SetTooltip(L"Tip");
    HWND first = dlg.push.GetToolTipCtrl()->m_hWnd;
    // The wParam selects tooltip kinds. The value 2 does not include buttons, so the window must
    // stay the same; 0xFFFF below does include them.
    dlg.push.SendMessage(LXM_UPDATETOOLTIPS, 2);
    EXPECT_EQ(first, dlg.push.GetToolTipCtrl()->m_hWnd);
    dlg.push.SendMessage(LXM_UPDATETOOLTIPS, 0xFFFF);
    // The pointer is fetched again because the update replaces the tooltip. The text has to be
    // carried over to the new one.
    CToolTipCtrl* tip = dlg.push.GetToolTipCtrl();
    EXPECT_NE(first, tip->m_hWnd);
    EXPECT_FALSE(::IsWindow(first));
    CString text;
    tip->GetText(text, &dlg.push);
    EXPECT_EQ(CString(L"Tip"), text);
}

namespace {

// Records what the paint path passes in, then calls the base class so that the real drawing still
// happens. Removing the base calls would leave the tests checking only this class.
class CountingButton : public CLxButton {
public:
    void DoDrawItem(CDC* dc, CRect rect, UINT state) override
    {
        ++paints;
        lastState = state;
        CLxButton::DoDrawItem(dc, rect, state);
    }
    void OnDraw(CDC* dc, const CRect& rect, UINT state) override
    {
        // Sampled inside the paint because the glass scope is open only then; after RedrawWindow
        // returns it would read as off.
        glassDuringPaint = CLxDrawOnGlass::IsDrawingOnGlass();
        CLxButton::OnDraw(dc, rect, state);
    }
    int paints = 0;
    UINT lastState = 0;
    BOOL glassDuringPaint = FALSE;
};

} // namespace

TEST_F(ButtonTest, CreatedButtons_TakeKindFromCreationStyle_AndPaintOnWmPaint)
{
    struct Case {
        DWORD type;
        BOOL isCheckBox, isThreeState, isRadio;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, FALSE, FALSE, FALSE},
        {BS_AUTO3STATE, TRUE, TRUE, FALSE},
        {BS_RADIOBUTTON, FALSE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CountingButton button;
        ASSERT_TRUE(button.Create(L"Made", WS_CHILD | WS_VISIBLE | c.type, CRect(10, 250, 110, 274), &dlg, 5900));
        EXPECT_EQ(c.isCheckBox, button.isCheckBox);
        EXPECT_EQ(c.isThreeState, button.isThreeState);
        EXPECT_EQ(c.isRadio, button.isRadio);
        // Masking with BS_OWNERDRAW fits all three kinds: the three-state type becomes 0xF, and
        // 0xF & 0xB is still 0xB.
        EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button.GetStyle() & BS_OWNERDRAW);
        // RDW_UPDATENOW paints before the call returns, so the counter can be read without pumping
        // messages.
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_GE(button.paints, 1) << "painted through the library button";
        button.SetFocus();
        // Taking the focus may repaint the button, so the counter restarts after it and covers
        // only the next redraw.
        button.paints = 0;
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_GE(button.paints, 1);
        EXPECT_TRUE(button.lastState & ODS_FOCUS);
        button.DestroyWindow();
    }
}

// The glass flag must be on while this button paints and off again afterwards, otherwise controls
// painted later would draw as if on glass.
TEST_F(ButtonTest, OnGlass_PaintsInsideDrawingOnGlassScope)
{
    CountingButton button;
    ASSERT_TRUE(button.Create(L"Glass", WS_CHILD | WS_VISIBLE, CRect(10, 250, 110, 274), &dlg, 5901));
    button.SendMessage(LXM_ONSETCONTROLAERO, TRUE);
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(button.glassDuringPaint);
    EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass()) << "the scope ends with the paint";
    button.SendMessage(LXM_ONSETCONTROLAERO, FALSE);
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(button.glassDuringPaint);
    button.DestroyWindow();
}

TEST_F(ButtonTest, AccessibleObjectFromWindow_AnswersLibraryRoleAndState)
{
    dlg.radios[1].SendMessage(BM_SETCHECK, BST_CHECKED);
    IAccessible* object = nullptr;
    // Asks through the system as a screen reader would, which also tests that the window hands out
    // its own accessible object and not the one for a plain button.
    ASSERT_HRESULT_SUCCEEDED(::AccessibleObjectFromWindow(dlg.radios[1].m_hWnd, OBJID_CLIENT, IID_IAccessible,
                                                           reinterpret_cast<void**>(&object)));
    ASSERT_NE(nullptr, object);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role = {};
    EXPECT_HRESULT_SUCCEEDED(object->get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_RADIOBUTTON, role.lVal);
    VARIANT state = {};
    EXPECT_HRESULT_SUCCEEDED(object->get_accState(self, &state));
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_CHECKED);
    BSTR name = nullptr;
    EXPECT_HRESULT_SUCCEEDED(object->get_accName(self, &name));
    EXPECT_STREQ(L"Two", name);
    ::SysFreeString(name);

    // The test still holds a reference, so the accessible object outlives the window and must
    // answer with an error instead of reaching into the button.
    dlg.DestroyWindow();
    EXPECT_EQ(RPC_E_DISCONNECTED, object->get_accRole(self, &role)) << "no call reaches a destroyed button";
    object->Release();
}
