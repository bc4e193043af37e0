// Tool bar input on a real frame: hot tracking, press and release, commands, idle update, keys, tooltips,
// accessibility and the common-control messages, with pictures of each state.
#include "ToolbarFixture.h"

#include "ToolBarInputTestResource.h"
#include "tests/InputWait.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"
#include "uilib/toolbars/ToolbarEditBoxButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <oleacc.h>

namespace {

// Drives a tool bar inside a real frame window by sending it messages, then checks the bar's
// indices, styles and painted pixels and what reached the frame. The frame records commands and
// status prompts, and its update handlers read fields that a test sets before an idle update, so
// state flows from the test through the frame to the button styles. A click's command arrives
// before the release returns, while commands from access keys, menus and hosted controls are
// posted and have to be fetched from the queue first. Image strips, the customise mode and the
// mouse hook are static and shared between bars, so a test that changes one puts it back.
constexpr UINT kCheckBox = 0x00000002;

// A frame with handlers for the bar's commands and update handlers the tests steer.
class InputFrame : public ToolbarFrame {
public:
    // Ids in order of arrival. The tests compare the whole vector, so a doubled or stray command
    // fails them as well as a missing one.
    std::vector<UINT> commands;
    // String ids received with WM_SETMESSAGESTRING, oldest first, so back() is the prompt that was
    // asked for last.
    std::vector<WPARAM> prompts;
    BOOL exportEnabled = TRUE;
    // Passed to SetCheck by the update handler. At -1 the handler makes no call, so a state from
    // an earlier idle pass stays on the button.
    int aboutCheck = -1;
    // Empty means that the update handler sets no text and the button keeps its own.
    CString helpText;
    // A heap bar that the frame deletes when the about command arrives; null in the other tests,
    // where the delete does nothing.
    CLxToolBar* deleteOnAbout = nullptr;

protected:
    afx_msg void OnAdd() { commands.push_back(ID_MAILBOX_ADD); }
    afx_msg void OnExport() { commands.push_back(ID_MAILBOX_EXPORT); }
    afx_msg void OnAbout()
    {
        commands.push_back(ID_APP_ABOUT);
        // The command takes the bar away, as closing a window with its bar would.
        delete deleteOnAbout;
        // A second about command must not delete the bar again, and the test reads the null as
        // proof that the deletion ran.
        deleteOnAbout = nullptr;
    }
    afx_msg void OnHelpCommand() { commands.push_back(ID_HELP); }
    afx_msg void OnUpdateExport(CCmdUI* ui) { ui->Enable(exportEnabled); }
    afx_msg void OnUpdateAbout(CCmdUI* ui)
    {
        if (aboutCheck >= 0)
            ui->SetCheck(aboutCheck);
    }
    afx_msg void OnUpdateHelp(CCmdUI* ui)
    {
        if (!helpText.IsEmpty())
            ui->SetText(helpText);
    }
    // MFC searches the derived class's map first, so the message ends here and a base class
    // handler does not run.
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM)
    {
        prompts.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Add has a command handler but no update handler. MFC then leaves the item enabled at idle, which
// the test of buttons without a handler uses as its counterexample.
BEGIN_MESSAGE_MAP(InputFrame, ToolbarFrame)
    ON_COMMAND(ID_MAILBOX_ADD, OnAdd)
    ON_COMMAND(ID_MAILBOX_EXPORT, OnExport)
    ON_COMMAND(ID_APP_ABOUT, OnAbout)
    ON_COMMAND(ID_HELP, OnHelpCommand)
    ON_UPDATE_COMMAND_UI(ID_MAILBOX_EXPORT, OnUpdateExport)
    ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, OnUpdateAbout)
    ON_UPDATE_COMMAND_UI(ID_HELP, OnUpdateHelp)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

// A bar whose buttons draw from the cold strip, whatever strip the bar chose.
class ColdImagesBar : public CLxToolBar {
public:
    // The strip the bar proposes is ignored. The returned pointer is to a static member of the bar
    // class, so the caller gets nothing to free.
    CLxToolBarImages* OnSelectButtonImages(CLxToolbarButton*, CLxToolBarImages*) override { return &ColdImages; }
};

// A bar whose switch for disabling items without a handler the test sets.
class SwitchedBar : public CLxToolBar {
public:
    // The switch is set before the window exists, so the first update already sees it.
    explicit SwitchedBar(BOOL disableIfNoHandler) { m_disableIfNoHandler = disableIfNoHandler; }
};

// A bar that reports its item rectangles lower than the buttons lie.
class ShiftedItemsBar : public CLxToolBar {
public:
    // Starts from the real rectangle and lowers it by 100, so a top of 5 is reported as 105. A
    // caller that reads m_rect directly therefore gives a visibly different answer.
    void GetItemRect(int index, LPRECT rect) const override
    {
        CLxToolBar::GetItemRect(index, rect);
        ::OffsetRect(rect, 0, 100);
    }
};

// A bar that a test can leave usable while the bars are customised.
class InputBar : public CLxToolBar {
public:
    // The value is stored as it is, not negated: TRUE in m_customizeDisabled is the state in which
    // the bar takes presses during customisation.
    void SetUsableInCustomizeMode(BOOL usable) { m_customizeDisabled = usable; }
};

// User tools for the tests: the commands listed are tools' commands; whether they run the test decides.
class ToolServices : public CLxCustomizeDialogServices {
public:
    // Installs itself for its lifetime and keeps the services it replaced. Objects of this class
    // must end in the reverse order of their creation, as locals do, or a dead one would be
    // installed again.
    ToolServices() { m_previous = LxSetCustomizeDialogServices(this); }
    ~ToolServices() override { LxSetCustomizeDialogServices(m_previous); }
    // A copy would restore the previous services a second time from its own destructor.
    ToolServices(const ToolServices&) = delete;
    ToolServices& operator=(const ToolServices&) = delete;
    BOOL IsUserToolCommand(UINT command) override
    {
        return std::find(tools.begin(), tools.end(), command) != tools.end();
    }
    BOOL InvokeUserTool(UINT command) override
    {
        // Noted before the outcome is known, so a tool that fails to run is recorded too.
        invoked.push_back(command);
        return IsUserToolCommand(command) && runs;
    }

    std::vector<UINT> tools;
    BOOL runs = TRUE;
    std::vector<UINT> invoked;

private:
    CLxCustomizeDialogServices* m_previous = nullptr;
};

// Buttons of the bar: add (0), export (1), separator (2), about (3), help (4).
class ToolBarInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LxRegisterDockingLayer();
        LxRegisterToolbarsLayer();
        InstallToolbarPalette();
        // Done here as well as in TearDown, so the bar loads its images from the same starting
        // state whatever ran before.
        ResetToolBarStatics();
        // The frame joins its dock manager before its window and the bar are created.
        frame.dockManager.AttachFrame(&frame);
        ASSERT_TRUE(frame.CreateHost(L"Input", CRect(40, 40, 640, 400)));
        ASSERT_TRUE(
            bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
        // Both strips need the colour, since the hot button draws from Images and the others from
        // ColdImages. It is set after the load that fills them.
        CLxToolBar::Images.SetTransparentColor(FixtureColors::magenta);
        CLxToolBar::ColdImages.SetTransparentColor(FixtureColors::magenta);
        Fit();
        // Keep the real pointer away from the bar, so that only the test's messages move it.
        ::SetCursorPos(2000, 2000);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at an ASSERT before the bar had a window, and a
        // test may have destroyed the bar itself.
        if (bar.GetSafeHwnd() != nullptr)
            bar.DestroyWindow();
        ResetToolBarStatics();
        // SetUp installed the test palette over the global colours; this reads the system's again
        // for whatever runs next.
        g_globalUiData.UpdateSysColors();
    }

    // Gives the bar its calculated size and then places the buttons. Call it after inserting
    // buttons, before Centre() is asked for points. The 20 spare pixels leave client area right of
    // the last button, where the hot tracking test aims 5 pixels past it.
    void Fit()
    {
        const CSize size = bar.CalcLayout(0x02);
        // SWP_FRAMECHANGED has the non-client area calculated again even when the size stays the
        // same.
        bar.SetWindowPos(nullptr, 0, 0, size.cx + 20, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        bar.AdjustLocations();
    }

    // In client coordinates of the bar, and read anew at each call, because a layout moves the
    // buttons. The index must exist: the button is dereferenced without a check.
    CPoint Centre(int index) const { return bar.GetButton(index)->m_rect.CenterPoint(); }
    // A button at the end of the bar whose menu holds the export command; its index, -1 when refused.
    int AddMenuButton()
    {
        CLxPopupMenu::AnimationType = 0;
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, ID_MAILBOX_EXPORT, L"&Export");
        // The button has to take what it needs from the menu while it is built, for the handle is
        // destroyed right after the insertion. It was attached to no window, so nothing else would
        // free it.
        const int index = bar.InsertButton(new CLxToolbarMenuButton((UINT)-1, menu, -1, L"More"));
        ::DestroyMenu(menu);
        Fit();
        return index;
    }
    // Packs a client point the way mouse messages carry it, x in the low word: (12, 7) becomes
    // 0x0007000C.
    static LPARAM At(CPoint point) { return MAKELPARAM(point.x, point.y); }
    // SendMessage returns after the handler has run, so a test can check the result at once
    // without a message loop. The same holds for the press and the release.
    void Move(CPoint point) { bar.SendMessage(WM_MOUSEMOVE, 0, At(point)); }
    void Down(CPoint point) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(point)); }
    void Up(CPoint point) { bar.SendMessage(WM_LBUTTONUP, 0, At(point)); }
    void Click(int index)
    {
        // The move comes first, as with a real mouse, so the button is hot before it is pressed.
        Move(Centre(index));
        Down(Centre(index));
        Up(Centre(index));
    }
    // The framework's idle route: every descendant of the frame gets WM_IDLEUPDATECMDUI.
    void IdleUpdate() { frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); }
    // Takes only WM_COMMAND from the queue, for the frame and its children, and dispatches until
    // none is left. Paint, timer and mouse messages stay queued and cannot disturb the state under
    // test.
    void PumpPosted()
    {
        MSG msg;
        while (::PeekMessage(&msg, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ::DispatchMessage(&msg);
    }

    CSize ClientSize() const
    {
        CRect client;
        bar.GetClientRect(client);
        return client.Size();
    }
    void Paint(TestSurface& surface)
    {
        // The bar draws into a memory surface, so the picture does not depend on the window being
        // visible or uncovered.
        bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    }
    // The pixel is compared with the fixture's cold and hot colours, which tells both the strip
    // and the image that was drawn.
    COLORREF CentreColor(const TestSurface& surface, int index) const
    {
        const CPoint centre = Centre(index);
        return surface.Color(centre.x, centre.y);
    }

    // Declared before the bar, so the bar object is destroyed first, while its frame still exists.
    InputFrame frame;
    InputBar bar;
};

} // namespace

TEST_F(ToolBarInputTest, MouseMove_MakesTheButtonUnderThePointerHot)
{
    // The idle update carries this into the style of button 1; without it the pointer would make
    // export hot.
    frame.exportEnabled = FALSE;
    IdleUpdate();
    struct Case {
        const char* name;
        CPoint point;
        int hot;
    };
    const CRect separator = bar.GetButton(2)->m_rect;
    // The order matters: the separator follows a hot button and so does the point right of the
    // bar, so -1 proves that the old hot button was cleared, not merely that none was set.
    const Case cases[] = {
        {"add", Centre(0), 0},
        {"about", Centre(3), 3},
        {"separator", separator.CenterPoint(), -1},
        {"disabled export", Centre(1), -1},
        {"help", Centre(4), 4},
        {"right of the buttons", CPoint(bar.GetButton(4)->m_rect.right + 5, Centre(4).y), -1},
    };
    for (const Case& c : cases) {
        Move(c.point);
        EXPECT_EQ(c.hot, bar.GetHighlightedIndex()) << c.name;
        if (c.hot >= 0) {
            EXPECT_TRUE(bar.IsButtonHighlighted(c.hot)) << c.name;
        }
    }
}

TEST_F(ToolBarInputTest, Click_PressesCapturesAndSendsTheCommandOnce)
{
    Move(Centre(0));
    Down(Centre(0));
    EXPECT_EQ(0, bar.GetPressedIndex());
    EXPECT_TRUE(bar.GetButtonStyle(0) & kButtonPressed);
    // With the capture, the release reaches the bar even when the pointer has left it.
    EXPECT_EQ(&bar, CWnd::GetCapture());
    // The press alone must send nothing; the command belongs to the release.
    EXPECT_TRUE(frame.commands.empty());
    Up(Centre(0));
    EXPECT_EQ(std::vector<UINT>{ID_MAILBOX_ADD}, frame.commands);
    EXPECT_EQ(-1, bar.GetPressedIndex());
    EXPECT_FALSE(bar.GetButtonStyle(0) & kButtonPressed);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    // The hot button follows the pointer after the release.
    EXPECT_EQ(0, bar.GetHighlightedIndex());
    // The press showed the command's prompt, the release the idle one.
    ASSERT_GE(frame.prompts.size(), 2u);
    // Searched for instead of expected at a fixed place, because the test does not fix how many
    // prompts come before it.
    EXPECT_NE(frame.prompts.end(), std::find(frame.prompts.begin(), frame.prompts.end(), ID_MAILBOX_ADD));
    EXPECT_EQ(static_cast<WPARAM>(AFX_IDS_IDLEMESSAGE), frame.prompts.back());
}

// A click on a user tool's button runs the tool and sends no command, also when the tool fails to run; a button
// whose command is no tool's sends its command.
TEST_F(ToolBarInputTest, Click_OnAUserToolsButtonRunsOnlyTheTool)
{
    struct Case {
        const char* name;
        std::vector<UINT> tools;
        BOOL runs;
        std::vector<UINT> invoked;
        std::vector<UINT> commands;
    };
    // In the second case the tool is asked and fails, yet the command still does not reach the
    // frame: being a tool's command decides, not the success of the run.
    const Case cases[] = {
        {"the tool runs", {ID_MAILBOX_ADD}, TRUE, {ID_MAILBOX_ADD}, {}},
        {"the tool fails to run", {ID_MAILBOX_ADD}, FALSE, {ID_MAILBOX_ADD}, {}},
        {"no tool", {}, TRUE, {}, {ID_MAILBOX_ADD}},
    };
    for (const Case& c : cases) {
        // One object for each case: its destructor puts the old services back at the end of the
        // pass, and the next one starts with an empty record.
        ToolServices tools;
        tools.tools = c.tools;
        tools.runs = c.runs;
        frame.commands.clear();
        Click(0);
        EXPECT_EQ(c.invoked, tools.invoked) << c.name;
        EXPECT_EQ(c.commands, frame.commands) << c.name;
        // Leaves button 0, so the next click starts with a real change of the hot button.
        Move(Centre(3));
    }
}

TEST_F(ToolBarInputTest, PressMoveOffAndRelease_SendsNothingAndMovingBackShowsPressed)
{
    Move(Centre(3));
    Down(Centre(3));
    Move(Centre(4));
    EXPECT_FALSE(bar.GetButtonStyle(3) & kButtonPressed);
    // Only the pressed look goes when the pointer moves off. The pressed index stays, which is how
    // the bar can show button 3 pressed again on return.
    EXPECT_EQ(3, bar.GetPressedIndex());
    Move(Centre(3));
    EXPECT_TRUE(bar.GetButtonStyle(3) & kButtonPressed);
    Move(Centre(0));
    // Released over a button that was not pressed: neither this one nor button 3 may send its
    // command.
    Up(Centre(0));
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_FALSE(bar.GetButtonStyle(3) & kButtonPressed);
    EXPECT_EQ(-1, bar.GetPressedIndex());
}

TEST_F(ToolBarInputTest, ButtonDisabledByItsUpdateHandler_SendsNothing)
{
    frame.exportEnabled = FALSE;
    IdleUpdate();
    EXPECT_TRUE(bar.GetButtonStyle(1) & kButtonDisabled);
    // The handler still answers disabled, so the refresh that a press makes changes nothing.
    Click(1);
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_EQ(-1, bar.GetPressedIndex());
    EXPECT_FALSE(bar.GetButtonStyle(1) & kButtonPressed);
    // A button disabled only by its stale style is refreshed by the press and runs.
    frame.exportEnabled = TRUE;
    // There is no idle update in between on purpose: the style still says disabled when the press
    // arrives.
    Click(1);
    EXPECT_EQ(std::vector<UINT>{ID_MAILBOX_EXPORT}, frame.commands);
}

TEST_F(ToolBarInputTest, IdleUpdate_SetsCheckStatesFromTheHandler)
{
    struct Case {
        int state;
        UINT set;
        UINT clear;
    };
    // Each case starts from the style the one before left. State 2 after 1 must drop the checked
    // bit, and 0 after 2 the indeterminate one, while the check box bit stays. The value 3 counts
    // as checked.
    const Case cases[] = {
        {1, kButtonChecked | kCheckBox, kButtonIndeterminate},
        {2, kButtonIndeterminate | kCheckBox, kButtonChecked},
        {0, kCheckBox, kButtonChecked | kButtonIndeterminate},
        {3, kButtonChecked | kCheckBox, kButtonIndeterminate},
    };
    for (const Case& c : cases) {
        frame.aboutCheck = c.state;
        IdleUpdate();
        const UINT style = bar.GetButtonStyle(3);
        // Comparing the masked style with the mask demands all of its bits; a plain test for
        // non-zero would accept one of them.
        EXPECT_EQ(c.set, style & c.set) << c.state;
        EXPECT_EQ(0u, style & c.clear) << c.state;
    }
}

TEST_F(ToolBarInputTest, ReleasingAnIndeterminateCheckBox_ChecksIt)
{
    frame.aboutCheck = 2;
    IdleUpdate();
    // With 2 still in place, an update during the click would put the indeterminate state back.
    frame.aboutCheck = -1;
    Click(3);
    const UINT style = bar.GetButtonStyle(3);
    EXPECT_TRUE(style & kButtonChecked);
    EXPECT_FALSE(style & (kButtonIndeterminate | kButtonPressed));
    EXPECT_EQ(std::vector<UINT>{ID_APP_ABOUT}, frame.commands);
}

TEST_F(ToolBarInputTest, UpdateText_ChangesTheButtonOnlyWhenTheTextBeforeTheTabDiffers)
{
    bar.SetButtonText(4, L"Help\tF1");
    // Against the present text only the part after the tab differs: Help equals Help, so even the
    // old shortcut text stays.
    frame.helpText = L"Help\tCtrl+H";
    IdleUpdate();
    EXPECT_EQ(CString(L"Help\tF1"), bar.GetButtonText(4));
    frame.helpText = L"Manual\tF1";
    IdleUpdate();
    // A change takes over only the part before the tab, so the shortcut text is dropped.
    EXPECT_EQ(CString(L"Manual"), bar.GetButtonText(4));
}

TEST_F(ToolBarInputTest, AccessKey_PostsTheCommandOfTheLaterButtonWithThatKey)
{
    // Add and about both claim A, and the later button wins. In the third label the doubled
    // ampersand is a literal one, so the key is H.
    bar.SetButtonDisplay(0, L"&Add", TRUE, TRUE);
    bar.SetButtonDisplay(3, L"&About", TRUE, TRUE);
    bar.SetButtonDisplay(4, L"Save && &Help", TRUE, TRUE);
    // The keys are gathered from the labels, which have just changed.
    bar.RebuildAccessKeys();
    // The keys are virtual keys.
    EXPECT_TRUE(bar.OnAccessKey('A'));
    EXPECT_TRUE(bar.OnAccessKey('H'));
    // No label claims X. The numeric pad keys checked next have the codes 0x61 and 0x68, those of
    // a small a and h, so a lookup that ignored case would match them by mistake.
    EXPECT_FALSE(bar.OnAccessKey('X'));
    // Function and numeric pad keys have codes of small letters: they are no access keys.
    for (const UINT key : {UINT(VK_NUMPAD1), UINT(VK_NUMPAD8)})
        EXPECT_FALSE(bar.OnAccessKey(key)) << key;
    // Access keys post their commands, so the frame has received nothing until the queue is
    // emptied here.
    PumpPosted();
    EXPECT_EQ((std::vector<UINT>{ID_APP_ABOUT, ID_HELP}), frame.commands);
    // A disabled button answers no key.
    bar.SetButtonStyle(4, bar.GetButtonStyle(4) | kButtonDisabled);
    // No rebuild was made after the style change: the disabled bit is looked at when the key
    // arrives.
    EXPECT_FALSE(bar.OnAccessKey('H'));
}

TEST_F(ToolBarInputTest, Escape_EndsKeyboardModeAndGivesTheFocusBack)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 120), &frame, 100));
    frame.ShowWindow(SW_SHOW);
    // The edit box has the focus first, so the bar has a window to give it back to.
    edit.SetFocus();
    bar.SetFocus();
    ASSERT_EQ(&bar, CWnd::GetFocus());
    Move(Centre(3));
    EXPECT_EQ(3, bar.GetHighlightedIndex());
    // The message is built by hand and given straight to PreTranslateMessage, as the message loop
    // would do. TRUE means the key was consumed.
    MSG msg = {bar.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    frame.ShowWindow(SW_HIDE);
}

TEST_F(ToolBarInputTest, ToolTipText_ComesFromTheCommandStringWithoutMnemonics)
{
    CLxToolbarButton save(ID_INPUT_SAVE, -1, L"x");
    // The bar takes a copy, so the local button may go out of scope. Buttons passed to
    // InsertButton are made with new instead.
    bar.InsertButtonCopy(save);
    CLxToolbarButton open(0, -1, L"&Open && go");
    bar.InsertButtonCopy(open);
    CLxToolbarButton noTip(ID_INPUT_NOTIP, -1, L"y");
    bar.InsertButtonCopy(noTip);
    Fit();
    struct Case {
        int index;
        const wchar_t* text;
        INT_PTR result;
    };
    // For the button without a command the tip comes from its label, where the single ampersand
    // goes and the doubled one stays. The last button has no tip, so no tool is found and the text
    // pointer stays null.
    const Case cases[] = {
        {0, L"Add", ID_MAILBOX_ADD},
        {5, L"Save && Close", ID_INPUT_SAVE},
        {6, L"Open && go", 0},
        {7, nullptr, -1},
    };
    for (const Case& c : cases) {
        TOOLINFO info = {};
        info.cbSize = sizeof(info);
        EXPECT_EQ(c.result, bar.OnToolHitTest(Centre(c.index), &info)) << c.index;
        if (c.text != nullptr) {
            ASSERT_NE(nullptr, info.lpszText) << c.index;
            EXPECT_EQ(CString(c.text), CString(info.lpszText)) << c.index;
            EXPECT_EQ(CRect(bar.GetButton(c.index)->m_rect), CRect(info.rect)) << c.index;
            EXPECT_EQ(bar.GetSafeHwnd(), info.hwnd) << c.index;
        }
        // The text is handed over on the C heap and belongs to the caller. In the case without a
        // tip the pointer is null, which free accepts.
        free(info.lpszText);
    }
    // Static, so it must be TRUE again before the test ends. The check in between is an EXPECT,
    // which does not leave the function.
    CLxToolBar::ShowTooltips = FALSE;
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(-1, bar.OnToolHitTest(Centre(0), &info));
    CLxToolBar::ShowTooltips = TRUE;
}

TEST_F(ToolBarInputTest, Tooltips_TheToolRectangleIsTheBarsItemRectangle)
{
    ShiftedItemsBar shifted;
    ASSERT_TRUE(
        shifted.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE801));
    ASSERT_TRUE(shifted.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    const CSize size = shifted.CalcLayout(0x02);
    // Placed 60 pixels down so that it does not lie over the fixture's bar.
    shifted.SetWindowPos(nullptr, 0, 60, size.cx + 20, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    shifted.AdjustLocations();
    const CRect button = shifted.GetButton(0)->m_rect;
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    // The centre of the real button still hits, although GetItemRect reports the button 100 lower:
    // the override governs the reported rectangle, not the search for the button.
    EXPECT_EQ(static_cast<INT_PTR>(ID_MAILBOX_ADD), shifted.OnToolHitTest(button.CenterPoint(), &info));
    EXPECT_EQ(CRect(button.left, button.top + 100, button.right, button.bottom + 100), CRect(info.rect));
    free(info.lpszText);
    shifted.DestroyWindow();
}

TEST_F(ToolBarInputTest, DefaultText_IsTheTipPartOfTheCommandStringAndStaysWhenThereIsNone)
{
    struct Case {
        UINT id;
        BOOL result;
        const wchar_t* text;
    };
    // FALSE leaves the button's text as it was. In the last case the tip begins after the string's
    // first newline and keeps the later one.
    const Case cases[] = {
        {ID_INPUT_PLAIN, TRUE, L"Plain"},   {ID_INPUT_NOTIP, FALSE, L"old"},
        {ID_INPUT_EMPTYTIP, FALSE, L"old"}, {0, FALSE, L"old"},
        {(UINT)-1, FALSE, L"old"},          {ID_INPUT_TWOLINES, TRUE, L"Tip\nmore"},
    };
    for (const Case& c : cases) {
        CLxToolbarButton button(c.id, -1, L"old");
        EXPECT_EQ(c.result, bar.LoadDefaultButtonText(button)) << c.id;
        EXPECT_EQ(CString(c.text), button.m_strText) << c.id;
    }
}

TEST_F(ToolBarInputTest, ToolTipControl_HasOneToolPerButtonAndGetsTheTextOfTheButtonUnderThePointer)
{
    CToolTipCtrl* tip = bar.GetToolTip();
    ASSERT_NE(nullptr, tip);
    ASSERT_NE(nullptr, tip->GetSafeHwnd());
    // Five buttons, but the separator gets no tool.
    EXPECT_EQ(4, tip->GetToolCount());
    // A second layout replaces the tools instead of adding to them.
    bar.AdjustLocations();
    EXPECT_EQ(4, tip->GetToolCount());
    CPoint screen = Centre(3);
    bar.ClientToScreen(&screen);
    // The bar answers for the button under the real pointer, so sent mouse messages would not be
    // enough here.
    ASSERT_TRUE(PlacePointerAt(screen));
    NMTTDISPINFOW request = {};
    request.hdr.hwndFrom = tip->GetSafeHwnd();
    request.hdr.idFrom = 4;
    request.hdr.code = TTN_NEEDTEXTW;
    bar.SendMessage(WM_NOTIFY, 4, reinterpret_cast<LPARAM>(&request));
    ASSERT_NE(nullptr, request.lpszText);
    EXPECT_EQ(CString(L"About"), CString(request.lpszText));
    // A notification from another window is not answered.
    NMTTDISPINFOW stranger = request;
    // The copy carries the answer to the first request; cleared, a non-null pointer could only
    // come from this one.
    stranger.lpszText = nullptr;
    stranger.hdr.hwndFrom = frame.GetSafeHwnd();
    bar.SendMessage(WM_NOTIFY, 4, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(nullptr, stranger.lpszText);
}

// With the library tooltip, the tip of a button shows the button's image from the strip the bar draws it from (the
// hot strip, or the one its image hook picks) at the tip's top left; the tip's end forgets the button.
TEST_F(ToolBarInputTest, LibraryTip_ShowsTheImageOfTheButtonUnderThePointer)
{
    ToolTipManager manager;
    manager.classes[1] = RUNTIME_CLASS(CLxToolTipCtrl);
    ToolTipManager::instance = &manager;
    // Runs also when an ASSERT leaves the test early; the static pointer would otherwise outlive
    // the local manager. Declared after the manager, it is destroyed before it.
    struct ManagerReset {
        ~ManagerReset() { ToolTipManager::instance = nullptr; }
    } reset;
    // The fixture's bar made its tip before the manager existed and has to make a new one. The
    // second bar is created afterwards and needs no such message.
    bar.SendMessage(LXM_UPDATETOOLTIPS, 2);
    ColdImagesBar hooked;
    ASSERT_TRUE(hooked.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE801));
    ASSERT_TRUE(hooked.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    const CSize hookedSize = hooked.CalcLayout(0x02);
    hooked.SetWindowPos(nullptr, 0, 60, hookedSize.cx + 20, hookedSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    hooked.AdjustLocations();

    struct Case {
        const char* name;
        CLxToolBar* bar;
        COLORREF image;
    };
    const Case cases[] = {{"hot strip", &bar, FixtureColors::hot[0]},
                          {"hook's strip", &hooked, FixtureColors::cold[0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null when the bar's tip is of another class, which would mean that the manager was not
        // asked.
        auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, c.bar->GetToolTip());
        ASSERT_NE(nullptr, tip);
        CPoint screen = c.bar->GetButton(0)->m_rect.CenterPoint();
        c.bar->ClientToScreen(&screen);
        ASSERT_TRUE(PlacePointerAt(screen));
        NMTTDISPINFOW request = {};
        request.hdr.hwndFrom = tip->GetSafeHwnd();
        request.hdr.idFrom = 1;
        request.hdr.code = TTN_NEEDTEXTW;
        c.bar->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&request));
        EXPECT_EQ(c.bar->GetButton(0), tip->toolbarButton);
        // Both bars hand over the hot strip at this point. The hook's choice shows only in the
        // pixel drawn further down.
        EXPECT_EQ(&CLxToolBar::Images, tip->buttonImages);
        NMHDR show = {tip->GetSafeHwnd(), 1, TTN_SHOW};
        // The notifications keep the control's order: the text request names the button, the show
        // sets the icon size, and the pop clears the button again.
        c.bar->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&show));
        EXPECT_EQ(g_globalUtils.ScaleSizeByDPI(CLxToolBar::Images.GetImageSize()), tip->iconSize);

        CRect client;
        tip->GetClientRect(client);
        TestSurface picture(client.Width(), client.Height(), RGB(0, 255, 0));
        tip->DrawContent(picture.Dc(), client);
        RECT controlMargin = {};
        tip->SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&controlMargin));
        // The image starts after the control's own margin and the tip's margin. With margins of 2
        // and 4 and an icon 16 wide, its centre lies at 2 + 4 + 8 = 14.
        const CPoint imageCentre(controlMargin.left + tip->margin.cx + tip->iconSize.cx / 2,
                                 controlMargin.top + tip->margin.cy + tip->iconSize.cy / 2);
        EXPECT_EQ(c.image, picture.Color(imageCentre.x, imageCentre.y));

        NMHDR pop = {tip->GetSafeHwnd(), 1, TTN_POP};
        c.bar->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&pop));
        EXPECT_EQ(nullptr, tip->toolbarButton);
        EXPECT_EQ(nullptr, tip->buttonImages);
    }
    hooked.DestroyWindow();
}

TEST_F(ToolBarInputTest, AButtonWithoutAHandlerIsDisabledOnlyWhenTheBarsSwitchAllowsIt)
{
    // An id that has no entry in the frame's message map.
    constexpr UINT kNoHandler = 40123;
    constexpr UINT kDisabled = 0x00040000;
    for (const BOOL barSwitch : {TRUE, FALSE}) {
        const UINT expected = barSwitch ? kDisabled : 0;
        SwitchedBar other(barSwitch);
        ASSERT_TRUE(
            other.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE801));
        // Nothing was loaded into this bar, so the first inserted button gets index 0.
        ASSERT_EQ(0, other.InsertButton(new CLxToolbarButton(kNoHandler, -1, L"None")));
        ASSERT_EQ(1, other.InsertButton(new CLxToolbarButton(ID_MAILBOX_ADD, -1, L"Add")));
        // After a click: the frame's automatic menu-enable switch decides.
        other.UpdateButtonCommandUI(0);
        EXPECT_EQ(expected, other.GetButtonStyle(0) & kDisabled) << "click, switch " << barSwitch;
        // Clears what the click left, so the idle result stands on its own.
        other.SetButtonStyle(0, other.GetButtonStyle(0) & ~kDisabled);
        // At idle: the framework's flag decides.
        IdleUpdate();
        EXPECT_EQ(expected, other.GetButtonStyle(0) & kDisabled) << "idle, switch " << barSwitch;
        // Even with the switch on, a command that has a handler must stay enabled.
        EXPECT_EQ(0u, other.GetButtonStyle(1) & kDisabled) << "a handled command, switch " << barSwitch;
        other.DestroyWindow();
    }
}

TEST_F(ToolBarInputTest, Accessibility_PresentsButtonsAsNumberedChildren)
{
    frame.exportEnabled = FALSE;
    IdleUpdate();
    long count = 0;
    EXPECT_EQ(S_OK, bar.get_accChildCount(&count));
    EXPECT_EQ(4, count);
    // Children count from 1 and skip the separator: add 1, export 2, about 3, help 4. The
    // separator itself answers 0.
    EXPECT_EQ(3, bar.GetAccessibleIndex(3));
    EXPECT_EQ(0, bar.GetAccessibleIndex(2));
    CPoint screen = Centre(4);
    bar.ClientToScreen(&screen);
    VARIANT hit;
    ::VariantInit(&hit);
    EXPECT_EQ(S_OK, bar.accHitTest(screen.x, screen.y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(4, hit.lVal);
    VARIANT start;
    start.vt = VT_I4;
    start.lVal = 4;
    VARIANT end;
    // There is nothing after the last child, so the call reports S_FALSE and returns an empty
    // variant.
    EXPECT_EQ(S_FALSE, bar.accNavigate(NAVDIR_NEXT, start, &end));
    EXPECT_EQ(VT_EMPTY, end.vt);
    EXPECT_EQ(S_OK, bar.accNavigate(NAVDIR_PREVIOUS, start, &end));
    EXPECT_EQ(3, end.lVal);
    start.lVal = CHILDID_SELF;
    EXPECT_EQ(S_OK, bar.accNavigate(NAVDIR_LASTCHILD, start, &end));
    EXPECT_EQ(4, end.lVal);
    VARIANT state;
    // The variant still holds CHILDID_SELF from the step before, so this asks for the state of the
    // bar, not of a button.
    EXPECT_EQ(S_OK, bar.get_accState(start, &state));
    EXPECT_EQ(0, state.lVal);
    // The default action sends the command; the frame drops the disabled export button's (child 2).
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 1;
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(child));
    child.lVal = 2;
    // The call succeeds for the disabled button as well; only the frame's record tells the two
    // apart.
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(child));
    EXPECT_EQ(std::vector<UINT>{ID_MAILBOX_ADD}, frame.commands);
}

TEST_F(ToolBarInputTest, Accessibility_FirstAndLastChildOfABarWithoutButtonsAreOneAndTheCount)
{
    bar.RemoveAllButtons();
    VARIANT start;
    start.vt = VT_I4;
    start.lVal = CHILDID_SELF;
    struct Case {
        long direction;
        long child;
    };
    // The first child is given as 1 without a look at the count. The last one is the count itself,
    // here 0, which has the same value as CHILDID_SELF.
    const Case cases[] = {{NAVDIR_FIRSTCHILD, 1}, {NAVDIR_LASTCHILD, 0}};
    for (const Case& c : cases) {
        VARIANT end;
        EXPECT_EQ(S_OK, bar.accNavigate(c.direction, start, &end)) << c.direction;
        EXPECT_EQ(VT_I4, end.vt) << c.direction;
        EXPECT_EQ(c.child, end.lVal) << c.direction;
    }
}

TEST_F(ToolBarInputTest, Accessibility_AMenuButtonWithItsMenuOpenOffersTheMenuAsChildObject)
{
    const int index = AddMenuButton();
    ASSERT_GE(index, 0);
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = bar.GetAccessibleIndex(index);
    ASSERT_GE(child.lVal, 1);
    IDispatch* dispatch = nullptr;
    // While the menu is closed the button is a plain numbered child without an object of its own.
    EXPECT_EQ(S_FALSE, bar.get_accChild(child, &dispatch));
    EXPECT_EQ(nullptr, dispatch);
    Move(Centre(index));
    // The press alone opens the menu; no release is sent.
    Down(Centre(index));
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    ASSERT_EQ(S_OK, bar.get_accChild(child, &dispatch));
    ASSERT_NE(nullptr, dispatch);
    HWND window = nullptr;
    // The object is traced back to its window, which proves that it stands for this popup and not
    // for some other menu.
    EXPECT_EQ(S_OK, ::WindowFromAccessibleObject(static_cast<IAccessible*>(dispatch), &window));
    EXPECT_EQ(popup->GetSafeHwnd(), window);
    // The returned object carries a reference that the caller has to give up.
    dispatch->Release();
    // A plain button and the bar itself have no child object.
    for (const long plain : {1L, static_cast<long>(CHILDID_SELF)}) {
        child.lVal = plain;
        dispatch = nullptr;
        EXPECT_EQ(S_FALSE, bar.get_accChild(child, &dispatch)) << plain;
        EXPECT_EQ(nullptr, dispatch) << plain;
    }
    popup->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

TEST_F(ToolBarInputTest, Accessibility_TheDefaultActionOfADisabledMenuButtonOpensItsMenu)
{
    const int index = AddMenuButton();
    ASSERT_GE(index, 0);
    // Set directly with no idle update afterwards, so the button is still disabled when the action
    // runs.
    bar.SetButtonStyle(index, bar.GetButtonStyle(index) | kButtonDisabled);
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = bar.GetAccessibleIndex(index);
    ASSERT_GE(child.lVal, 1);
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(child));
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    popup->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

TEST_F(ToolBarInputTest, Tooltips_AHostedControlTakesTheCommandsPlainTipText)
{
    // The tip is the string's part after its newline as it stands: no shortcut, ampersands kept.
    CLxToolBar::ShowShortcutKeys = TRUE;
    // The look belongs to the combo box class and not to the bar, so this test saves it and puts
    // it back itself.
    const BOOL comboFlat = CLxToolbarComboBoxButton::FlatLook;
    CLxToolbarComboBoxButton::FlatLook = FALSE;
    struct Case {
        const wchar_t* name;
        CLxToolbarButton* button;
    };
    const Case cases[] = {
        {L"edit box", new CLxToolbarEditBoxButton(ID_INPUT_SAVE, -1, ES_AUTOHSCROLL, 80)},
        {L"combo box", new CLxToolbarComboBoxButton(ID_INPUT_SAVE, -1, CBS_DROPDOWNLIST, 80)},
    };
    for (const Case& c : cases) {
        const int index = bar.InsertButton(c.button);
        ASSERT_GE(index, 0) << c.name;
        Fit();
        // Fetched again through the bar, since its hosted control is looked up from the button
        // that lies in the bar.
        auto* hosted = static_cast<CLxToolbarButton*>(bar.GetButton(index));
        CWnd* control = nullptr;
        if (auto* edit = dynamic_cast<CLxToolbarEditBoxButton*>(hosted))
            control = edit->GetEditBox();
        else
            control = static_cast<CLxToolbarComboBoxButton*>(hosted)->GetComboBox();
        ASSERT_NE(nullptr, control) << c.name;
        CString tip;
        // The tool is registered under the control's own window with id 0, not under the bar.
        bar.GetToolTip()->GetText(tip, control, 0);
        // For the same command the hit test on a plain button gives the text without the single
        // ampersand.
        EXPECT_STREQ(L"Save && &Close", static_cast<LPCWSTR>(tip)) << c.name;
        // Removed so that the next case starts from the same bar.
        bar.RemoveButton(index);
        Fit();
    }
    CLxToolbarComboBoxButton::FlatLook = comboFlat;
}

TEST_F(ToolBarInputTest, CommonControlMessages_DescribeTheButtons)
{
    // Here the separator counts, unlike in the accessible children, of which there are four.
    EXPECT_EQ(5, bar.SendMessage(TB_BUTTONCOUNT));
    TBBUTTON button = {};
    bar.GetButton(3)->m_nStyle |= kButtonChecked;
    EXPECT_TRUE(bar.SendMessage(TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&button)));
    EXPECT_EQ(ID_APP_ABOUT, button.idCommand);
    // 0x01 is TBSTATE_CHECKED, translated from the bar's own style bit.
    EXPECT_EQ(0x01, button.fsState);
    CRect rect;
    EXPECT_TRUE(bar.SendMessage(TB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(CRect(bar.GetButton(4)->m_rect), rect);
    bar.SetButtonText(4, L"Help");
    wchar_t text[16] = {};
    // This message takes a command id where the others above take an index. It returns the length
    // without the terminating null, 4 for Help.
    EXPECT_EQ(4, bar.SendMessage(TB_GETBUTTONTEXTW, ID_HELP, reinterpret_cast<LPARAM>(text)));
    EXPECT_STREQ(L"Help", text);
}

TEST_F(ToolBarInputTest, Pictures_NormalHotPressedDisabled)
{
    const CSize size = ClientSize();
    // The green background shows through wherever the bar paints nothing.
    TestSurface normal(size.cx, size.cy, RGB(0, 255, 0));
    Paint(normal);
    EXPECT_TRUE(normal.SavePng("toolbar_input_normal"));
    EXPECT_EQ(FixtureColors::cold[0], CentreColor(normal, 0));

    Move(Centre(0));
    TestSurface hot(size.cx, size.cy, RGB(0, 255, 0));
    Paint(hot);
    EXPECT_TRUE(hot.SavePng("toolbar_input_hot"));
    EXPECT_EQ(FixtureColors::hot[0], CentreColor(hot, 0));
    // Only the hot button changes strips; its neighbour stays cold.
    EXPECT_EQ(FixtureColors::cold[1], CentreColor(hot, 1));
    // The hot button has a border the normal one lacks.
    const CRect first = bar.GetButton(0)->m_rect;
    // Samples the middle of the left edge, where the border runs and the image does not reach.
    EXPECT_NE(normal.Color(first.left, first.top + first.Height() / 2),
              hot.Color(first.left, first.top + first.Height() / 2));

    Down(Centre(0));
    TestSurface pressed(size.cx, size.cy, RGB(0, 255, 0));
    Paint(pressed);
    EXPECT_TRUE(pressed.SavePng("toolbar_input_pressed"));
    // Pressing keeps the hot image. The difference from the hot state lies in the border, which
    // the next check samples.
    EXPECT_EQ(FixtureColors::hot[0], CentreColor(pressed, 0));
    EXPECT_NE(hot.Color(first.left, first.top + first.Height() / 2),
              pressed.Color(first.left, first.top + first.Height() / 2));
    // Ends the press and the capture before the disabled state is prepared.
    Up(Centre(0));

    frame.exportEnabled = FALSE;
    IdleUpdate();
    TestSurface disabled(size.cx, size.cy, RGB(0, 255, 0));
    Paint(disabled);
    EXPECT_TRUE(disabled.SavePng("toolbar_input_disabled"));
    const COLORREF grayed = CentreColor(disabled, 1);
    // The grayed image is derived, so its colour matches neither strip.
    EXPECT_NE(FixtureColors::cold[1], grayed);
    EXPECT_NE(FixtureColors::hot[1], grayed);
}

TEST_F(ToolBarInputTest, NarrowBar_WrapsIntoRowsAndDrawsEveryRow)
{
    // A width of 60 is too narrow for all the buttons in one row, while the height of 32767 sets
    // no practical limit.
    const int rows = bar.WrapButtons(60, 32767);
    EXPECT_GE(rows, 2);
    const CSize size = bar.CalcDynamicSize(FALSE);
    bar.SetWindowPos(nullptr, 0, 0, size.cx + 2, size.cy + 2, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    const CRect first = bar.GetButton(0)->m_rect;
    const CRect last = bar.GetButton(4)->m_rect;
    EXPECT_GT(last.top, first.top);
    const CSize client = ClientSize();
    TestSurface surface(client.cx, client.cy, RGB(0, 255, 0));
    Paint(surface);
    EXPECT_TRUE(surface.SavePng("toolbar_input_wrapped"));
    EXPECT_EQ(FixtureColors::cold[0], CentreColor(surface, 0));
    // Button 4 has image 3, because the separator at index 2 takes no image from the strip.
    EXPECT_EQ(FixtureColors::cold[3], CentreColor(surface, 4));
    // A move over the lower row finds the button there.
    Move(Centre(4));
    EXPECT_EQ(4, bar.GetHighlightedIndex());
}

TEST_F(ToolBarInputTest, MouseLeave_ClearsTheHotButtonUnlessTheBarHasTheFocus)
{
    Move(Centre(0));
    // Drops the prompts of the move, so that the comparison below sees just what leaving caused.
    frame.prompts.clear();
    bar.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
    EXPECT_EQ(std::vector<WPARAM>{AFX_IDS_IDLEMESSAGE}, frame.prompts);
    frame.ShowWindow(SW_SHOW);
    bar.SetFocus();
    Move(Centre(3));
    bar.SendMessage(WM_MOUSELEAVE);
    // With the focus in the bar the hot button is also the keyboard's position, so the pointer's
    // leaving must not clear it.
    EXPECT_EQ(3, bar.GetHighlightedIndex());
    frame.ShowWindow(SW_HIDE);
}

TEST_F(ToolBarInputTest, CancelMode_ReleasesThePressedButtonWithoutACommand)
{
    Move(Centre(4));
    Down(Centre(4));
    ASSERT_EQ(&bar, CWnd::GetCapture());
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(-1, bar.GetPressedIndex());
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
    EXPECT_FALSE(bar.GetButtonStyle(4) & kButtonPressed);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    // A release that arrives after the cancel finds no pressed button and must not bring the
    // command back.
    Up(Centre(4));
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(ToolBarInputTest, DoubleClick_ActsAsAPress)
{
    // Windows sends the second of two quick presses as this message instead of WM_LBUTTONDOWN, so
    // a bar that ignored it would lose every second fast click. No move comes first here.
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Centre(3)));
    EXPECT_EQ(3, bar.GetPressedIndex());
    Up(Centre(3));
    EXPECT_EQ(std::vector<UINT>{ID_APP_ABOUT}, frame.commands);
}

TEST_F(ToolBarInputTest, HelpHitTest_AnswersTheCommandsHelpId)
{
    struct Case {
        const char* name;
        CPoint point;
        LRESULT id;
    };
    // MFC forms the help id of a command as 0x10000 plus the command id. The separator has no
    // command and answers -1.
    const Case cases[] = {
        {"about", Centre(3), 0x10000 + ID_APP_ABOUT},
        {"add", Centre(0), 0x10000 + ID_MAILBOX_ADD},
        {"separator", bar.GetButton(2)->m_rect.CenterPoint(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, bar.SendMessage(WM_HELPHITTEST, 0, At(c.point))) << c.name;
}

// With tips off the bar's tool hit test finds no command: the help id is the bar's own.
TEST_F(ToolBarInputTest, HelpHitTest_WithTipsOffAnswersTheBarsHelpId)
{
    ASSERT_EQ(0xE800, bar.GetDlgCtrlID());
    CLxToolBar::ShowTooltips = FALSE;
    const LRESULT about = bar.SendMessage(WM_HELPHITTEST, 0, At(Centre(3)));
    const LRESULT add = bar.SendMessage(WM_HELPHITTEST, 0, At(Centre(0)));
    // Put back before the checks, so their outcome cannot leave the tips off.
    CLxToolBar::ShowTooltips = TRUE;
    // 0x50000 is MFC's base for the help ids of controls; the bar's own control id is added to it.
    EXPECT_EQ(0x50000 + 0xE800, about);
    EXPECT_EQ(0x50000 + 0xE800, add);
}

TEST_F(ToolBarInputTest, HelpHitTest_AChildCaptionButtonAnswersItsSystemCommandsHelpId)
{
    struct Case {
        UINT command;
        LRESULT id;
    };
    // MFC maps a system command to a string id as (command - 0xF000) / 16 + 0xEF00, and the
    // command base 0x10000 is added. SC_MINIMIZE is 0xF020, which gives 2, then 0xEF02 and
    // 0x1EF02.
    const Case cases[] = {{SC_MINIMIZE, 0x1EF02}, {SC_RESTORE, 0x1EF12}, {SC_CLOSE, 0x1EF06}};
    for (const Case& c : cases) {
        const int index = bar.InsertButton(new CLxToolbarMenuButtonsButton(c.command));
        ASSERT_GE(index, 0);
        Fit();
        EXPECT_EQ(c.id, bar.SendMessage(WM_HELPHITTEST, 0, At(Centre(index)))) << std::hex << c.command;
        EXPECT_TRUE(bar.RemoveButton(index));
    }
}

TEST_F(ToolBarInputTest, MenuCommand_ChosenFromADropDownEndsTheBarsHighlight)
{
    const int index = AddMenuButton();
    ASSERT_GE(index, 0);
    Move(Centre(index));
    Down(Centre(index));
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    // The pointer rests on the open button: it is the bar's hot button while its menu is open.
    Move(Centre(index) + CPoint(1, 0));
    ASSERT_EQ(index, bar.GetHighlightedIndex());
    // Leaves only the prompts that the choice in the menu causes.
    frame.prompts.clear();
    // E is the mnemonic of the Export item. The popup posts the command, so the queue has to be
    // emptied before the frame has it.
    popup->SendMessage(WM_KEYDOWN, 'E');
    PumpPosted();
    EXPECT_EQ(std::vector<UINT>{ID_MAILBOX_EXPORT}, frame.commands);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
    EXPECT_FALSE(bar.IsButtonHighlighted(index));
    // Has to stop the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(frame.prompts.empty());
    EXPECT_EQ(static_cast<WPARAM>(AFX_IDS_IDLEMESSAGE), frame.prompts.back());
}

TEST_F(ToolBarInputTest, MouseHook_SilencesPromptsUntilRemoved)
{
    CLxToolBar::SetMouseHook(TRUE);
    EXPECT_NE(nullptr, CLxToolBar::MouseHook);
    // Cleared after the hook is in place, so just the prompts made under the hook are counted.
    frame.prompts.clear();
    Click(0);
    EXPECT_TRUE(frame.prompts.empty());
    // The hook silences the status prompts only; the command and the hot button work as usual.
    EXPECT_EQ(std::vector<UINT>{ID_MAILBOX_ADD}, frame.commands);
    EXPECT_EQ(0, bar.GetHighlightedIndex());
    CLxToolBar::SetMouseHook(FALSE);
    EXPECT_EQ(nullptr, CLxToolBar::MouseHook);
    EXPECT_EQ(nullptr, CLxToolBar::HookedToolBar);
    // Taking the hook away also clears the hot button, although the pointer was not moved.
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
}

namespace {

// Plays the help-mode hook's work for a pointer at a screen point.
struct HookDriver : public CLxToolBar {
    using CLxToolBar::TrackHotFromHook;
};

} // namespace

TEST_F(ToolBarInputTest, MouseHook_MovingIntoTheMenuTheBarOpenedKeepsTheOpeningButtonHot)
{
    const int index = AddMenuButton();
    ASSERT_GE(index, 0);
    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    Move(Centre(index));
    Down(Centre(index));
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    // The menu may close by itself meanwhile, and its object goes with its window.
    const HWND popupWindow = popup->GetSafeHwnd();
    CLxToolBar::SetMouseHook(TRUE);
    // Whatever stops the test, the hook goes and the menu closes, so later tests meet neither.
    struct Cleanup {
        HWND popupWindow;
        CWnd& frame;
        ~Cleanup()
        {
            // The hook goes before the menu closes, so the closing cannot run into it.
            CLxToolBar::SetMouseHook(FALSE);
            if (::IsWindow(popupWindow))
                ::SendMessageW(popupWindow, WM_CLOSE, 0, 0);
            frame.ShowWindow(SW_HIDE);
        }
    } cleanup{popupWindow, frame};
    // A pixel off the press, so that the bar sees a move.
    CPoint onButton = Centre(index) + CPoint(1, 0);
    bar.ClientToScreen(&onButton);
    HookDriver::TrackHotFromHook(onButton);
    ASSERT_EQ(&bar, CLxToolBar::HookedToolBar);
    ASSERT_EQ(index, bar.GetHighlightedIndex());
    CRect items;
    popup->GetMenuBar()->GetWindowRect(items);
    HookDriver::TrackHotFromHook(items.CenterPoint());
    // The hook now follows the menu's own bar, yet the button that opened the menu stays hot in
    // the bar it left.
    EXPECT_EQ(static_cast<CLxToolBar*>(popup->GetMenuBar()), CLxToolBar::HookedToolBar);
    EXPECT_EQ(index, bar.GetHighlightedIndex()) << "into its own menu";
    // From the bar to a place that is neither a bar nor its menu, the hot button goes.
    HookDriver::TrackHotFromHook(onButton);
    // Going back first makes the next step a move from the bar itself, not one from its menu.
    ASSERT_EQ(index, bar.GetHighlightedIndex());
    CRect client;
    frame.GetClientRect(client);
    CPoint away(client.right - 10, client.bottom - 10);
    frame.ClientToScreen(&away);
    // Guards the premise: an open menu that reached this corner would turn the case into the one
    // above.
    ASSERT_FALSE(items.PtInRect(away));
    HookDriver::TrackHotFromHook(away);
    EXPECT_EQ(nullptr, CLxToolBar::HookedToolBar);
    EXPECT_EQ(-1, bar.GetHighlightedIndex()) << "off every bar";
}

TEST_F(ToolBarInputTest, Paint_ScalesTheStripForTheScreenUnlessScalingIsOff)
{
    struct Case {
        BOOL noScaling;
        double expected;
    };
    const Case cases[] = {{TRUE, 1.0}, {FALSE, 2.0}};
    // Puts the global scale back when the test leaves, also through an ASSERT.
    lxtest::Restore keepDpiScale(g_globalUiData.dpiScale);
    // The scale of an empty strip would prove nothing.
    ASSERT_GT(CLxToolBar::ColdImages.GetCount(), 0);
    for (const Case& c : cases) {
        CLxToolBar::NoImageScaling = c.noScaling;
        // Only the global value changes. The strip takes the scale over during the paint that
        // follows.
        g_globalUiData.dpiScale = 2.0;
        const CSize size = ClientSize();
        TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
        Paint(surface);
        // Reset before the check, since the switch is static.
        CLxToolBar::NoImageScaling = FALSE;
        EXPECT_EQ(c.expected, CLxToolBar::ColdImages.GetScale()) << c.noScaling;
    }
}

TEST_F(ToolBarInputTest, ColourChange_RecreatesTheMarkerPenInTheBarTextColour)
{
    bar.SendMessage(WM_SYSCOLORCHANGE);
    // The system colour message replaces the test palette, so it is installed again before the pen
    // is looked at.
    InstallToolbarPalette();
    bar.UpdateWindowRegion();
    const HPEN after = bar.GetMarkerPen();
    ASSERT_NE(nullptr, after);
    LOGPEN pen = {};
    ASSERT_NE(0, ::GetObject(after, sizeof(pen), &pen));
    EXPECT_EQ(ToolbarPalette::barText, pen.lopnColor);
    // The base look asks for no rounded region.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // ERROR is how Windows says that the window has no region. The call needs an existing region
    // to copy into, hence the empty one.
    EXPECT_EQ(ERROR, ::GetWindowRgn(bar.GetSafeHwnd(), region));
    ::DeleteObject(region);
}

namespace {

// A button hosting a control window, as the combo and edit buttons do.
class HostingButton : public CLxToolbarButton {
public:
    // The button only refers to the control; the window stays with whoever created it.
    HostingButton(UINT id, HWND control) : CLxToolbarButton(id, -1, L"host"), m_control(control) {}
    HWND GetControlHwnd() const override { return m_control; }
    BOOL OnControlNotify(LPARAM code) override
    {
        // Recorded before the answer, so refused codes are seen too.
        notified.push_back(code);
        return code == EN_CHANGE;
    }
    std::vector<LPARAM> notified;

private:
    HWND m_control;
};

} // namespace

TEST_F(ToolBarInputTest, HostedControlNotification_IsPostedAsTheButtonsCommandWhenTheButtonAccepts)
{
    CEdit edit;
    // A child of the bar, as hosted controls are, so the bar is the window its notifications go
    // to.
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 40, 20), &bar, 77));
    auto* host = new HostingButton(ID_INPUT_PLAIN, edit.GetSafeHwnd());
    ASSERT_EQ(5, bar.InsertButton(host));
    struct Case {
        WORD code;
        BOOL accepted;
    };
    const Case cases[] = {{EN_CHANGE, TRUE}, {EN_SETFOCUS, FALSE}};
    for (const Case& c : cases) {
        const BOOL result =
            bar.SendMessage(WM_COMMAND, MAKEWPARAM(77, c.code), reinterpret_cast<LPARAM>(edit.GetSafeHwnd())) != 0;
        EXPECT_EQ(c.accepted, result) << c.code;
    }
    // The button was asked about both codes, in order, and refused the second.
    EXPECT_EQ((std::vector<LPARAM>{EN_CHANGE, EN_SETFOCUS}), host->notified);
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // The control's id 77 is replaced by the button's command, while the notification code and the
    // control's handle are passed on.
    EXPECT_EQ(MAKEWPARAM(ID_INPUT_PLAIN, EN_CHANGE), msg.wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(edit.GetSafeHwnd()), msg.lParam);
    // The queue held one message: the refused code posted nothing.
    EXPECT_FALSE(::PeekMessage(&msg, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(ToolBarInputTest, RemovingAButtonBeforeTheHotOne_KeepsTheSameButtonHot)
{
    Move(Centre(4));
    ASSERT_EQ(4, bar.GetHighlightedIndex());
    ASSERT_TRUE(bar.RemoveButton(0));
    // The index moves with the button: 4 becomes 3 once the button before it has gone.
    EXPECT_EQ(3, bar.GetHighlightedIndex());
    EXPECT_EQ(ID_HELP, bar.GetHighlightedButton()->m_nID);
}

TEST_F(ToolBarInputTest, Paint_RemakesDerivedImagesForANewButtonFaceColour)
{
    const CSize size = ClientSize();
    TestSurface first(size.cx, size.cy, RGB(0, 255, 0));
    Paint(first);
    EXPECT_EQ(ToolbarPalette::btnFace, CLxToolBar::Images.GetRecordedFaceColor());
    EXPECT_EQ(ToolbarPalette::btnFace, CLxToolBar::ColdImages.GetRecordedFaceColor());
    const COLORREF saved = g_globalUiData.btnFaceColor;
    // The bar is not told of the change, so the paint itself has to compare the recorded colour
    // with the current one.
    g_globalUiData.btnFaceColor = RGB(10, 20, 30);
    TestSurface second(size.cx, size.cy, RGB(0, 255, 0));
    Paint(second);
    // Restored before the checks, as the colour is global.
    g_globalUiData.btnFaceColor = saved;
    EXPECT_EQ(RGB(10, 20, 30), CLxToolBar::ColdImages.GetRecordedFaceColor());
    EXPECT_EQ(FixtureColors::cold[0], CentreColor(second, 0));
}

TEST_F(ToolBarInputTest, CommandThatDeletesTheBar_EndsTheReleaseWithoutTouchingIt)
{
    // On the heap, because the frame's about handler deletes it.
    auto* doomed = new CLxToolBar;
    ASSERT_TRUE(doomed->CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE801));
    const UINT ids[] = {ID_MAILBOX_ADD, ID_APP_ABOUT};
    ASSERT_TRUE(doomed->SetButtons(ids, 2));
    const CSize size = doomed->CalcLayout(0x02);
    doomed->SetWindowPos(nullptr, 0, 40, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    doomed->AdjustLocations();
    // Handle and point are taken beforehand and the messages go to the handle, for the object no
    // longer exists when the release returns.
    const HWND window = doomed->GetSafeHwnd();
    const CPoint about = doomed->GetButton(1)->m_rect.CenterPoint();
    frame.deleteOnAbout = doomed;
    ::SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(about));
    ::SendMessage(window, WM_LBUTTONUP, 0, At(about));
    EXPECT_EQ(std::vector<UINT>{ID_APP_ABOUT}, frame.commands);
    EXPECT_EQ(nullptr, frame.deleteOnAbout);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

namespace {

// Allows stretching, the property a button needs before the bar offers the split cursor at its
// right edge.
class StretchableButton : public CLxToolbarButton {
public:
    StretchableButton() : CLxToolbarButton(ID_MAILBOX_ADD, 0, L"Wide") {}
    BOOL CanBeStretched() const override { return TRUE; }
};

} // namespace

TEST_F(ToolBarInputTest, CustomizeMode_TheSplitCursorShowsOverTheSelectedStretchableButtonsRightEdge)
{
    // A null handle would make the comparison with the current cursor meaningless.
    ASSERT_NE(nullptr, g_globalUiData.hcurSplitHorz);
    const int wide = bar.InsertButton(new StretchableButton);
    ASSERT_GE(wide, 0);
    Fit();
    CLxToolBar::CustomizeModeActive = TRUE;
    const CRect rect = bar.GetButton(wide)->m_rect;
    struct Case {
        int selected;
        CPoint point;
        BOOL split;
    };
    // Points 2 and 6 pixels inside the right edge count as the edge, 8 pixels does not. In the
    // last case the pointer is on the edge, but another button is selected.
    const Case cases[] = {
        {wide, CPoint(rect.right - 2, rect.CenterPoint().y), TRUE},
        {wide, CPoint(rect.right - 6, rect.CenterPoint().y), TRUE},
        {wide, CPoint(rect.right - 8, rect.CenterPoint().y), FALSE},
        {wide, rect.CenterPoint(), FALSE},
        {0, CPoint(rect.right - 2, rect.CenterPoint().y), FALSE},
    };
    for (const Case& c : cases) {
        bar.SetSelectedIndex(c.selected);
        CPoint screen = c.point;
        bar.ClientToScreen(&screen);
        // WM_SETCURSOR carries no position, so the real pointer has to stand at the point.
        ASSERT_TRUE(MovePointerTo(screen));
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        // The arrow was set just before, so a split cursor seen now comes from this message and
        // not from the previous case.
        bar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.split, ::GetCursor() == g_globalUiData.hcurSplitHorz)
            << "selected " << c.selected << " x " << c.point.x - rect.right;
    }
    CLxToolBar::CustomizeModeActive = FALSE;
}

namespace {

// A button that would act on a click of its own.
class ClickCountingButton : public CLxToolbarButton {
public:
    // The label is shown, so that its Z can serve as an access key.
    ClickCountingButton() : CLxToolbarButton(ID_MAILBOX_ADD, 0, L"&Zed") { m_showText = TRUE; }
    BOOL OnClick(CWnd*, BOOL) override
    {
        ++clicks;
        return TRUE;
    }
    int clicks = 0;
};

} // namespace

TEST_F(ToolBarInputTest, AccessKey_OfAButtonThatIsNoMenuButtonRunsItsCommandWithoutClickingIt)
{
    // The bar takes the button over; the pointer is kept to read the click count and holds while
    // the button stays in the bar.
    auto* button = new ClickCountingButton;
    ASSERT_GE(bar.InsertButton(button), 0);
    bar.RebuildAccessKeys();
    EXPECT_FALSE(bar.OnAccessKey(VK_F11)) << "F11 has the code of a small z";
    EXPECT_TRUE(bar.OnAccessKey('Z'));
    // The command goes out without OnClick being called, the way a click handler of the button
    // would see it.
    EXPECT_EQ(0, button->clicks);
    PumpPosted();
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD}), frame.commands);
}

// In customisation mode a menu button opens as it is highlighted, a maximised child's system menu never; a plain
// button highlighted while a menu is open closes that menu and is not clicked.
TEST_F(ToolBarInputTest, HighlightButton_OpensOnlyMenuButtonsAndAPlainButtonClosesTheOpenMenu)
{
    const int menuIndex = AddMenuButton();
    ASSERT_GE(menuIndex, 0);
    auto* counting = new ClickCountingButton;
    const int plainIndex = bar.InsertButton(counting);
    const int systemIndex =
        bar.InsertButton(new CLxToolbarSystemMenuButton(::GetSystemMenu(frame.GetSafeHwnd(), FALSE), nullptr));
    ASSERT_GE(plainIndex, 0);
    ASSERT_GE(systemIndex, 0);
    Fit();
    CLxToolbarButton* menuButton = bar.GetButton(menuIndex);
    CLxToolbarButton* systemButton = bar.GetButton(systemIndex);

    CLxToolBar::CustomizeModeActive = TRUE;
    bar.HighlightButton(menuIndex);
    // The outcomes go into locals and are checked after the menus are closed and the static mode
    // is off again.
    const BOOL openedInCustomisation = menuButton->IsDroppedDown();
    bar.HighlightButton(systemIndex);
    const BOOL systemOpened = systemButton->IsDroppedDown();
    // The system menu button opens nothing, but highlighting it still closes the menu of the other
    // button.
    const BOOL menuClosedBySwitch = !menuButton->IsDroppedDown();
    bar.HighlightButton(-1);
    menuButton->OnCancelMode();
    systemButton->OnCancelMode();
    CLxToolBar::CustomizeModeActive = FALSE;
    EXPECT_TRUE(openedInCustomisation);
    EXPECT_FALSE(systemOpened);
    EXPECT_TRUE(menuClosedBySwitch);

    // Outside customisation the menu is opened by a click, not by the highlight.
    ASSERT_TRUE(menuButton->OnClick(&bar, FALSE));
    ASSERT_TRUE(menuButton->IsDroppedDown());
    bar.HighlightButton(plainIndex);
    const BOOL stillOpen = menuButton->IsDroppedDown();
    const int highlighted = bar.GetHighlightedIndex();
    menuButton->OnCancelMode();
    // A click on the plain button could also show itself as a posted command, so the queue is
    // emptied before the count is read.
    PumpPosted();
    EXPECT_EQ(0, counting->clicks);
    EXPECT_FALSE(stillOpen) << "a plain button closes the open menu";
    EXPECT_EQ(plainIndex, highlighted);
}

namespace {

// A bar that notes each pointer move its window handles.
class MoveNotingBar : public CLxToolBar {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the base class acts, and passed on unchanged, so the bar behaves as usual.
        if (message == WM_MOUSEMOVE)
            moves.push_back(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return CLxToolBar::WindowProc(message, wParam, lParam);
    }
    std::vector<CPoint> moves;
};

} // namespace

TEST_F(ToolBarInputTest, MouseHook_RunsTheMoveHandlingOfTheBarUnderThePointer)
{
    // The bar under test takes over this one's id and place.
    bar.DestroyWindow();
    MoveNotingBar noting;
    ASSERT_TRUE(noting.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
    ASSERT_TRUE(noting.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
    const CSize size = noting.CalcLayout(0x02);
    noting.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    noting.AdjustLocations();
    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    struct Cleanup {
        CWnd& frame;
        ~Cleanup() { frame.ShowWindow(SW_HIDE); }
    } cleanup{frame};
    CRect item;
    noting.GetItemRect(0, item);
    const CPoint inBar = item.CenterPoint();
    CPoint onScreen = inBar;
    noting.ClientToScreen(&onScreen);
    // Guards the premise: another window over this point would receive the hook's move instead.
    ASSERT_EQ(noting.GetSafeHwnd(), ::WindowFromPoint(onScreen));
    // Showing the frame may already have brought moves from the real pointer.
    noting.moves.clear();
    HookDriver::TrackHotFromHook(onScreen);
    // Menu bars and popup menu bars handle moves their own way: the hook goes through that handling.
    EXPECT_EQ(std::vector<CPoint>{inBar}, noting.moves);
    EXPECT_EQ(&noting, CLxToolBar::HookedToolBar);
    // The static pointer would otherwise outlive the local bar.
    CLxToolBar::HookedToolBar = nullptr;
    noting.DestroyWindow();
}

// While the bars are customised a bar usable in that mode takes presses as clicks, but the pointer makes no button
// hot there: after a release no button is hot, and the press leaves the focus where it was, not with the control bar
// the bar sits in. Outside customisation the release leaves the button under the pointer hot and the press gives
// that control bar the focus.
TEST_F(ToolBarInputTest, CustomizeMode_AClickOnABarUsableInThatModeMakesNoButtonHotNorMovesTheFocus)
{
    InputBar host;
    ASSERT_TRUE(
        host.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(0, 0, 400, 60), 0xE801));
    bar.SetParent(&host);
    bar.SetUsableInCustomizeMode(TRUE);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 120), &frame, 100));
    frame.ShowWindow(SW_SHOW);
    for (const BOOL customizing : {TRUE, FALSE}) {
        SCOPED_TRACE(customizing ? "customising" : "not customising");
        CLxToolBar::CustomizeModeActive = customizing;
        // Both passes start with the focus in the edit box, so the press alone explains where it
        // goes.
        edit.SetFocus();
        ASSERT_EQ(edit.GetSafeHwnd(), ::GetFocus());
        frame.commands.clear();
        // Pressed without a move before it, so a hot button afterwards can come only from the
        // press and release.
        Down(Centre(0));
        EXPECT_EQ(customizing ? edit.GetSafeHwnd() : host.GetSafeHwnd(), ::GetFocus());
        Up(Centre(0));
        EXPECT_EQ(std::vector<UINT>{ID_MAILBOX_ADD}, frame.commands);
        EXPECT_EQ(customizing ? -1 : 0, bar.GetHighlightedIndex());
        // Clears the button left hot by the second pass.
        bar.SendMessage(WM_MOUSELEAVE);
    }
    CLxToolBar::CustomizeModeActive = FALSE;
    // The host is a local and goes before the fixture's bar. Destroying its window would destroy
    // the bar's with it, so the bar returns to the frame first.
    bar.SetParent(&frame);
    frame.ShowWindow(SW_HIDE);
}
