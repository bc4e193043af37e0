// Owner-drawn frames: caption buttons, hit-testing, pressing, frame painting, region and shadows.
#include "DialogsTestSupport.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "tests/HostWindow.h"
#include "uilib/visual/FrameCaptionButtonsLook.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// The codes keep the order of the list, so a comparison with the result checks the order of the
// buttons as well as their presence. The cast relies on the list holding caption buttons only.
std::vector<UINT> ButtonCodes(const CLxDlgImpl& impl)
{
    std::vector<UINT> codes;
    for (POSITION pos = impl.m_captionButtons.GetHeadPosition(); pos != nullptr;)
        codes.push_back(static_cast<CLxFrameCaptionButton*>(impl.m_captionButtons.GetNext(pos))->GetHitCode());
    return codes;
}

// Button rectangles count from the window's top left corner, not from its client area. With the
// window at (20, 20), a button at (100, 4)-(120, 20) has its centre at (110, 12), which gives the
// screen point (130, 32).
CPoint ScreenPointOf(CWnd& dialog, const CRect& windowRect)
{
    CRect window;
    dialog.GetWindowRect(&window);
    return window.TopLeft() + windowRect.CenterPoint();
}

// Keeps the owner-drawing look installed for the whole test. The look is declared before the
// dialog, so it is constructed first and destroyed last, and the dialog never outlives the look it
// draws with.
struct OwnerFrameFixture : ::testing::Test
{
    // Replaces any dialog from an earlier call, so a test that opens several destroys each window
    // before the next call. The visual manager mode is set before Create, so it already holds
    // while the window is being created.
    void Open(UINT id)
    {
        dialog = std::make_unique<TestDialog>(id);
        dialog->EnableVisualManagerMode(TRUE, TRUE);
        ASSERT_TRUE(dialog->Create(id));
        dialog->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // A test may have destroyed its window already, or may never have opened one.
        if (dialog && dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
    }
    CLxFrameCaptionButton* Button(UINT code) { return dialog->m_impl.FindSysButton(code); }
    OwnerFrameLook look;
    std::unique_ptr<TestDialog> dialog;
};

} // namespace

// No owner-drawing look is installed here, so the same mode switch must leave the system's caption
// and border in place and create neither buttons nor shadows.
TEST(FrameCaption, BaseLookKeepsTheSystemCaption)
{
    TestDialog dialog(kSizableDialog);
    dialog.EnableVisualManagerMode(TRUE, TRUE);
    ASSERT_TRUE(dialog.Create(kSizableDialog));
    EXPECT_FALSE(dialog.m_impl.IsOwnerDrawCaption());
    EXPECT_TRUE(dialog.m_impl.m_captionButtons.IsEmpty());
    EXPECT_EQ(nullptr, dialog.m_impl.m_shadowManager);
    EXPECT_NE(0u, dialog.GetStyle() & WS_BORDER);
    CRect window;
    dialog.GetWindowRect(&window);
    // The point lies in the caption strip, 30 pixels in and 10 down. The result 0 means that the
    // library claims no part of the frame there.
    EXPECT_EQ(0u, dialog.m_impl.OnNcHitTest(window.TopLeft() + CPoint(30, 10)));
    dialog.DestroyWindow();
}

TEST_F(OwnerFrameFixture, ButtonsFollowTheWindowStyle)
{
    struct Case
    {
        UINT id;
        std::vector<UINT> codes;
    } cases[] = {
        {kSizableDialog, {kHitCloseButton, kHitMaxButton, kHitMinButton}}, // help box ignored beside min/max
        {kToolDialog, {kHitCloseButton}},
        {kHelpDialog, {kHitCloseButton, kHitHelpButton}},
    };
    // One case per dialog template; the codes are listed from the rightmost button to the left,
    // the order in which the list holds them.
    for (const Case& c : cases) {
        Open(c.id);
        EXPECT_TRUE(dialog->m_impl.IsOwnerDrawCaption()) << c.id;
        EXPECT_EQ(c.codes, ButtonCodes(dialog->m_impl)) << c.id;
        EXPECT_EQ(0u, dialog->GetStyle() & WS_BORDER) << "the system border is removed";
        EXPECT_TRUE(dialog->m_impl.m_windowRegionSet);
        dialog->DestroyWindow();
    }
}

// The library removes the border bit from the style, so borders worked out from the bare style
// would miss the caption. GetWindowBorders must give what the same style gives with WS_CAPTION
// added back.
TEST_F(OwnerFrameFixture, FrameBordersCountTheCaptionTheLibraryDraws)
{
    for (UINT id : {kSizableDialog, kToolDialog}) {
        Open(id);
        const DWORD style = dialog->GetStyle();
        ASSERT_EQ(0u, style & WS_BORDER) << id;
        EXPECT_EQ(g_globalUtils.GetBordersForStyle(style | WS_CAPTION), g_globalUtils.GetWindowBorders(dialog.get()))
            << id;
        dialog->DestroyWindow();
    }
}

// The look asks for buttons of 20 by 16. The height is limited to the caption height less 2, and
// the rest is split above and below: a caption of 23 gives height 16 and an offset of (23 - 16) /
// 2 = 3, a caption of 12 gives height 10 and an offset of 1. Left edges then step by 20 from the
// right.
TEST_F(OwnerFrameFixture, ButtonsLineUpFromTheRightOfTheCaption)
{
    Open(kSizableDialog);
    const CRect caption = dialog->m_impl.GetCaptionRect();
    const int height = dialog->m_impl.GetCaptionHeight();
    const int y = caption.top + std::max(0, (height - std::min(16, height - 2)) / 2);
    const int buttonHeight = std::min(16, height - 2);
    EXPECT_EQ(CRect(caption.right - 20, y, caption.right, y + buttonHeight), Button(kHitCloseButton)->GetRect());
    EXPECT_EQ(caption.right - 40, Button(kHitMaxButton)->GetRect().left);
    EXPECT_EQ(caption.right - 60, Button(kHitMinButton)->GetRect().left);
}

TEST_F(OwnerFrameFixture, HitTestFindsButtonsIconAndCaption)
{
    Open(kSizableDialog);
    EXPECT_EQ(kHitCloseButton, dialog->m_impl.OnNcHitTest(ScreenPointOf(*dialog, Button(kHitCloseButton)->GetRect())));
    EXPECT_EQ(kHitMinButton, dialog->m_impl.OnNcHitTest(ScreenPointOf(*dialog, Button(kHitMinButton)->GetRect())));
    const CRect caption = dialog->m_impl.GetCaptionRect();
    CRect window;
    dialog->GetWindowRect(&window);
    // Three pixels inside the left edge of the caption is within the icon area.
    const CPoint icon = window.TopLeft() + CPoint(caption.left + 3, caption.CenterPoint().y);
    // Moved 40 pixels left of the centre to keep clear of the three buttons at the right end.
    const CPoint middle = window.TopLeft() + CPoint(caption.CenterPoint().x - 40, caption.CenterPoint().y);
    EXPECT_EQ(static_cast<UINT>(HTSYSMENU), dialog->m_impl.OnNcHitTest(icon));
    EXPECT_EQ(static_cast<UINT>(HTCAPTION), dialog->m_impl.OnNcHitTest(middle));
    // The same point sent as a real window message, which proves that the dialog passes the
    // library's answer on to the system.
    EXPECT_EQ(static_cast<UINT>(HTCAPTION), static_cast<UINT>(dialog->SendMessage(WM_NCHITTEST, 0,
                                                                                   MAKELPARAM(middle.x, middle.y))));
}

// Tests the spot that counts as the system menu icon in the sizable dialog; in a tool window it
// must be plain caption.
TEST_F(OwnerFrameFixture, ToolWindowHasNoIconArea)
{
    Open(kToolDialog);
    const CRect caption = dialog->m_impl.GetCaptionRect();
    CRect window;
    dialog->GetWindowRect(&window);
    EXPECT_EQ(static_cast<UINT>(HTCAPTION),
              dialog->m_impl.OnNcHitTest(window.TopLeft() + CPoint(caption.left + 3, caption.CenterPoint().y)));
}

// Walks through a whole click: the move makes the button hot and captures the mouse, the press
// marks it, and the release clears the mark, gives up the capture and posts the command. The
// dialog records SC_CLOSE without closing, as TestDialog swallows system commands by default.
TEST_F(OwnerFrameFixture, ClickOnAButtonPostsItsCommand)
{
    Open(kHelpDialog);
    const CPoint close = ScreenPointOf(*dialog, Button(kHitCloseButton)->GetRect());
    dialog->SendMessage(WM_NCMOUSEMOVE, kHitCloseButton, MAKELPARAM(close.x, close.y));
    EXPECT_EQ(kHitCloseButton, dialog->m_impl.m_hotCaptionButton);
    EXPECT_TRUE(Button(kHitCloseButton)->m_highlighted);
    EXPECT_EQ(dialog->GetSafeHwnd(), ::GetCapture());
    // Under capture the mouse messages arrive as client messages even over the frame, so the point
    // is converted; its y may well be negative.
    CPoint client = close;
    dialog->ScreenToClient(&client);
    dialog->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(kHitCloseButton, dialog->m_impl.m_pressedCaptionButton);
    EXPECT_TRUE(Button(kHitCloseButton)->m_pressed);
    dialog->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(0u, dialog->m_impl.m_pressedCaptionButton);
    EXPECT_NE(dialog->GetSafeHwnd(), ::GetCapture());
    // The command is posted, so it reaches the dialog only when the queue is run.
    PumpMessages();
    ASSERT_EQ(1u, dialog->sysCommands.size());
    EXPECT_EQ(static_cast<UINT>(SC_CLOSE), dialog->sysCommands[0]);
}

// Maximise and minimise turn into restore when the window is already in that state; close and help
// do not depend on it.
TEST(FrameCaption, EachButtonSendsItsCommandByWindowState)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    struct Row
    {
        UINT hit;
        DWORD extraStyle;
        UINT command;
    };
    const Row rows[] = {
        {kHitCloseButton, 0, SC_CLOSE},          {kHitCloseButton, WS_MAXIMIZE, SC_CLOSE},
        {kHitMaxButton, 0, SC_MAXIMIZE},         {kHitMaxButton, WS_MAXIMIZE, SC_RESTORE},
        {kHitMinButton, 0, SC_MINIMIZE},         {kHitMinButton, WS_MINIMIZE, SC_RESTORE},
        {kHitHelpButton, WS_MAXIMIZE, SC_CONTEXTHELP},
    };
    // Writing the style bits directly puts the window into each state without really maximising or
    // minimising it.
    for (const Row& row : rows) {
        ::SetWindowLongW(window.GetSafeHwnd(), GWL_STYLE, static_cast<LONG>(WS_POPUP | row.extraStyle));
        EXPECT_EQ(row.command, CLxFrameCaptionButton(row.hit).GetSysCommand(window))
            << "button " << row.hit << " style " << std::hex << row.extraStyle;
    }
    window.DestroyWindow();
}

// The press begins on the close button and the pointer then moves to the help button, which
// becomes hot. At release the pressed and the hot button differ, so neither command may be sent,
// and the highlight must go as well.
TEST_F(OwnerFrameFixture, ReleaseOverAnotherButtonPostsNothing)
{
    Open(kHelpDialog);
    const CPoint close = ScreenPointOf(*dialog, Button(kHitCloseButton)->GetRect());
    const CPoint help = ScreenPointOf(*dialog, Button(kHitHelpButton)->GetRect());
    dialog->SendMessage(WM_NCMOUSEMOVE, kHitCloseButton, MAKELPARAM(close.x, close.y));
    // The press and the release carry no useful position; the two moves are what place the pointer
    // on a button.
    dialog->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    dialog->SendMessage(WM_NCMOUSEMOVE, kHitHelpButton, MAKELPARAM(help.x, help.y));
    EXPECT_EQ(kHitHelpButton, dialog->m_impl.m_hotCaptionButton);
    dialog->SendMessage(WM_LBUTTONUP, 0, 0);
    PumpMessages();
    EXPECT_TRUE(dialog->sysCommands.empty());
    EXPECT_FALSE(Button(kHitHelpButton)->m_highlighted);
}

// The look notes the rectangle it was asked to redraw, so a repaint of the whole frame would show
// up as a larger one.
TEST_F(OwnerFrameFixture, HotButtonRepaintsOnlyItsRectangle)
{
    Open(kHelpDialog);
    // Taken after Open, because showing the dialog may paint the frame too.
    const int paintsBefore = look.framePaints;
    const CPoint close = ScreenPointOf(*dialog, Button(kHitCloseButton)->GetRect());
    dialog->SendMessage(WM_NCMOUSEMOVE, kHitCloseButton, MAKELPARAM(close.x, close.y));
    EXPECT_GT(look.framePaints, paintsBefore);
    EXPECT_EQ(Button(kHitCloseButton)->GetRect(), look.lastRedrawRect);
    // The pending rectangle is emptied after the paint, so it does not limit the next one.
    EXPECT_TRUE(dialog->m_impl.m_captionRedrawRect.IsRectEmpty());
}

// The buttons take their enabled state from the system menu. Greying an item alone is not relied
// on here: UpdateCaptionButtons is called to read the menu again.
TEST_F(OwnerFrameFixture, GreyedSystemMenuItemsDisableTheirButtons)
{
    Open(kSizableDialog);
    HMENU menu = ::GetSystemMenu(dialog->GetSafeHwnd(), FALSE);
    ::EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
    dialog->m_impl.UpdateCaptionButtons();
    EXPECT_FALSE(Button(kHitMaxButton)->m_enabled);
    EXPECT_TRUE(Button(kHitCloseButton)->m_enabled);
    const CPoint max = ScreenPointOf(*dialog, Button(kHitMaxButton)->GetRect());
    dialog->SendMessage(WM_NCMOUSEMOVE, kHitMaxButton, MAKELPARAM(max.x, max.y));
    EXPECT_EQ(0u, dialog->m_impl.m_hotCaptionButton) << "a disabled button is never hot";
}

// Counts from after Open, so updates made while the dialog was created do not let the test pass.
// The new size of 400 by 300 is applied without moving the window.
TEST_F(OwnerFrameFixture, ResizingUpdatesTheWindowRegion)
{
    Open(kSizableDialog);
    const int before = look.regionUpdates;
    dialog->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(look.regionUpdates, before);
}

// The steps build on each other: the shadow must be shown by activation before disabling can be
// seen to hide it, and the last move checks that its stored owner rectangle keeps up even after
// the sides were hidden.
TEST_F(OwnerFrameFixture, ShadowManagerFollowsActivationMinimiseAndMoves)
{
    Open(kSizableDialog);
    CLxShadowManager* shadow = dialog->m_impl.m_shadowManager;
    ASSERT_NE(nullptr, shadow);
    EXPECT_TRUE(shadow->IsResizable());
    // Sent directly, so the result does not depend on whether the desktop lets the test window
    // come to the front.
    dialog->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(shadow->IsShown());
    dialog->EnableWindow(FALSE);
    EXPECT_FALSE(shadow->IsShown()) << "a disabled dialog shows no shadow";
    dialog->EnableWindow(TRUE);
    dialog->swallowSysCommands = FALSE;
    dialog->m_impl.OnSysCommand(SC_MINIMIZE);
    EXPECT_FALSE(shadow->AreSidesShown());
    dialog->SetWindowPos(nullptr, 77, 66, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(CPoint(77, 66), shadow->GetOwnerRect().TopLeft());
}

// The dialog asks the look again when it gets this message, and the existing manager must go, not
// merely be hidden.
TEST_F(OwnerFrameFixture, LookWithoutShadowsDropsTheManager)
{
    Open(kSizableDialog);
    ASSERT_NE(nullptr, dialog->m_impl.m_shadowManager);
    look.shadows = FALSE;
    dialog->SendMessage(CLxDialogLook::ChangeVisualManagerMessage());
    EXPECT_EQ(nullptr, dialog->m_impl.m_shadowManager);
}

// Does not use Open, because the flag has to be set before the window is created. The look still
// wants shadows, so the flag alone must prevent them.
TEST_F(OwnerFrameFixture, DisabledShadowsNeverCreateAManager)
{
    dialog = std::make_unique<TestDialog>(kSizableDialog);
    dialog->m_shadowsDisabled = TRUE;
    dialog->EnableVisualManagerMode(TRUE, TRUE);
    ASSERT_TRUE(dialog->Create(kSizableDialog));
    EXPECT_EQ(nullptr, dialog->m_impl.m_shadowManager);
}

TEST_F(OwnerFrameFixture, NonClientSizeMakesRoomForTheCaption)
{
    Open(kToolDialog);
    // On entry the first rectangle is the proposed window, on return the client area. Its top
    // therefore moves from 0 down to the height of a small caption, the kind a tool window has.
    NCCALCSIZE_PARAMS params = {};
    params.rgrc[0] = CRect(0, 0, 100, 100);
    EXPECT_FALSE(dialog->m_impl.OnNcCalcSize(TRUE, &params));
    EXPECT_EQ(::GetSystemMetrics(SM_CYSMCAPTION), params.rgrc[0].top);
}

namespace {

// A look that notes what it is asked to draw of a frame's non-client area.
class CCaptionNotingLook : public CLxVisualManager {
    // The visual manager is chosen by runtime class, so the framework must be able to create this
    // look by itself.
    DECLARE_DYNCREATE(CCaptionNotingLook)
public:
    // Copies the buttons during the call, because the scope holds them only while the frame is
    // painted. Returning TRUE reports the area as drawn.
    BOOL DrawFrameNonClient(CDC*, CWnd*, CRect, BOOL, int captionButtonsLeft, int) override
    {
        buttonsLeft = captionButtonsLeft;
        handed = LxFrameCaptionButtonsScope::Current();
        return TRUE;
    }
    // Counts buttons drawn one by one, which must not happen once the look has received them with
    // the frame.
    BOOL DrawFrameCaptionButton(CDC*, CWnd*, CRect, UINT, int, BOOL, BOOL) override
    {
        drawnAlone++;
        return TRUE;
    }
    int buttonsLeft = 0;
    LxFrameCaptionButtonLooks handed;
    int drawnAlone = 0;
};

IMPLEMENT_DYNCREATE(CCaptionNotingLook, CLxVisualManager)

} // namespace

// The look gets the buttons with the non-client area, to draw them in the same picture; none is drawn apart.
TEST(FrameCaption, LookGetsEachButtonWithItsStateAndItsOwnEnabling)
{
    CWnd window;
    ASSERT_TRUE(CreatePopupOwner(window, CRect(10, 10, 310, 210)));
    // The five cases differ in their flags, so a swapped or shared state shows up. The last is the
    // only disabled one and also the leftmost, so the text limit must be 120 and a disabled button
    // must count towards it.
    struct Case {
        UINT hitCode;
        BOOL pressed;
        BOOL highlighted;
        BOOL enabled;
        int left;
    } cases[] = {
        {kHitCloseButton, FALSE, FALSE, TRUE, 200},  {kHitMaxButton, FALSE, TRUE, TRUE, 180},
        {kHitMinButton, TRUE, TRUE, TRUE, 160},      {kHitHelpButton, TRUE, FALSE, TRUE, 140},
        {kHitCloseButton, FALSE, FALSE, FALSE, 120},
    };
    // A CObList holds bare pointers and frees nothing, so the test deletes the buttons itself.
    CObList buttons;
    for (const Case& c : cases) {
        auto* button = new CLxFrameCaptionButton(c.hitCode);
        button->m_pressed = c.pressed;
        button->m_highlighted = c.highlighted;
        button->m_enabled = c.enabled;
        button->SetRect(CRect(c.left, 4, c.left + 20, 24));
        buttons.AddTail(button);
    }
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionNotingLook));
    auto* look = static_cast<CCaptionNotingLook*>(CLxVisualManager::GetInstance());
    {
        // A window DC covers the frame as well as the client area. The inner block releases it
        // before the window is destroyed.
        CWindowDC dc(&window);
        CLxDialogLook::Get().DrawFrameNonClient(&dc, &window, buttons);
    }
    // The results are copied while the look is still the default manager, so nothing reads it
    // after the reset below.
    const int buttonsLeft = look->buttonsLeft;
    const LxFrameCaptionButtonLooks handed = look->handed;
    const int drawnAlone = look->drawnAlone;
    // The manager is reset, the buttons freed and the window destroyed before the checks, because
    // a failing ASSERT leaves the test at once and would otherwise carry the look into later
    // tests.
    CLxVisualManager::SetDefaultManager(nullptr);
    while (!buttons.IsEmpty())
        delete buttons.RemoveHead();
    window.DestroyWindow();
    EXPECT_EQ(120, buttonsLeft) << "the text ends at the leftmost button";
    EXPECT_EQ(0, drawnAlone) << "no button drawn over the caption afterwards";
    EXPECT_TRUE(LxFrameCaptionButtonsScope::Current().empty()) << "the buttons are handed over for the paint only";
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(std::size(cases), handed.size());
    for (size_t i = 0; i < handed.size(); ++i) {
        EXPECT_EQ(CRect(cases[i].left, 4, cases[i].left + 20, 24), handed[i].rect) << i;
        EXPECT_EQ(cases[i].hitCode, handed[i].hitCode) << i;
        EXPECT_EQ(cases[i].pressed, handed[i].pushed) << i;
        EXPECT_EQ(cases[i].highlighted, handed[i].highlighted) << i;
        EXPECT_EQ(cases[i].enabled, handed[i].enabled) << i;
    }
}
