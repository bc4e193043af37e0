// Command routing through message maps, and the command-UI update of controls.
#include "WndTestApp.h"
#include <gtest/gtest.h>

namespace {

// Checks how commands find their handlers through message maps, and how command-UI updates enable,
// disable or check buttons and menu items. The routing tests call OnCmdMsg directly on targets
// without windows, and the handlers leave a trace in a member that the test reads afterwards. The
// update tests pass a target to UpdateDialogControls, to CCmdUI::DoUpdate or to the idle
// processing of the application, and then ask Windows for the resulting state. The idle tests lend
// their window to the shared application object as its main window, and TearDown takes it back
// before the window is destroyed.
enum : UINT {
    ID_BASE_ONLY = 40001,
    ID_OVERRIDDEN = 40002,
    ID_DERIVED_ONLY = 40003,
    ID_RANGE_FIRST = 40010,
    // The range includes both ends: ten ids, 40010 to 40019. The next value, 40020, already
    // belongs to ID_EX_DECLINES.
    ID_RANGE_LAST = 40019,
    ID_EX_DECLINES = 40020,
    ID_EX_ACCEPTS = 40021,
    ID_NONE = 40099,
};

class CBaseTarget : public CCmdTarget {
public:
    std::wstring m_log;
    void OnBaseOnly() { m_log += L"base-only;"; }
    void OnOverriddenInBase() { m_log += L"base-overridden;"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(ID_BASE_ONLY, OnBaseOnly)
    ON_COMMAND(ID_OVERRIDDEN, OnOverriddenInBase)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
public:
    UINT m_nRangeID = 0;
    void OnOverridden() { m_log += L"derived-overridden;"; }
    void OnDerivedOnly() { m_log += L"derived-only;"; }
    // The id is passed in because one handler serves the whole range and could not tell the
    // commands apart otherwise.
    void OnRange(UINT nID) { m_nRangeID = nID; }
    // An ON_COMMAND_EX handler decides by its result whether the command counts as handled. With
    // FALSE the routing goes on, so OnCmdMsg can report FALSE although this body has run.
    BOOL OnExDeclines(UINT) { m_log += L"ex-declined;"; return FALSE; }
    BOOL OnExAccepts(UINT) { m_log += L"ex-accepted;"; return TRUE; }
    DECLARE_MESSAGE_MAP()
};

// Naming CBaseTarget as the base links the two maps: an id without an entry here, such as
// ID_BASE_ONLY, is looked up in the base map next. ID_OVERRIDDEN has an entry in both, and the
// search stops at this one.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(ID_OVERRIDDEN, OnOverridden)
    ON_COMMAND(ID_DERIVED_ONLY, OnDerivedOnly)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_COMMAND_EX(ID_EX_DECLINES, OnExDeclines)
    ON_COMMAND_EX(ID_EX_ACCEPTS, OnExAccepts)
END_MESSAGE_MAP()

TEST(CmdTarget_OnCmdMsg, RoutesToMostDerivedMapFirst)
{
    struct Case {
        UINT nID;
        BOOL bHandled;
        const wchar_t* log;
    };
    // The log tells apart two kinds of FALSE: ID_EX_DECLINES leaves "ex-declined;" because its
    // handler ran, while ID_NONE leaves nothing because no entry matched.
    const Case cases[] = {
        {ID_OVERRIDDEN, TRUE, L"derived-overridden;"},
        {ID_BASE_ONLY, TRUE, L"base-only;"},
        {ID_DERIVED_ONLY, TRUE, L"derived-only;"},
        {ID_EX_DECLINES, FALSE, L"ex-declined;"},
        {ID_EX_ACCEPTS, TRUE, L"ex-accepted;"},
        {ID_NONE, FALSE, L""},
    };
    for (const Case& c : cases) {
        // A new target for each case, since the handlers append to m_log and earlier text would
        // spoil the comparison.
        CDerivedTarget target;
        EXPECT_EQ(c.bHandled, target.OnCmdMsg(c.nID, CN_COMMAND, nullptr, nullptr)) << c.nID;
        EXPECT_EQ(c.log, target.m_log) << c.nID;
    }
}

TEST(CmdTarget_OnCmdMsg, RangeHandlerReceivesTheCommandId)
{
    CDerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(ID_RANGE_FIRST + 3, CN_COMMAND, nullptr, nullptr));
    // 40010 + 3 = 40013 must arrive unchanged, not as an offset into the range.
    EXPECT_EQ(ID_RANGE_FIRST + 3, target.m_nRangeID);
    // 40020 lies just behind the range and is the id whose own handler returns FALSE. If the range
    // reached one id too far, its entry, which stands earlier in the map, would take the command
    // and the result would be TRUE.
    EXPECT_FALSE(target.OnCmdMsg(ID_RANGE_LAST + 1, CN_COMMAND, nullptr, nullptr));
}

TEST(CmdTarget_OnCmdMsg, HandlerQueryReportsWithoutRunning)
{
    CDerivedTarget target;
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    // Passing a handler info turns the call into a question: the entry found is written to info
    // and the handler is not called. The empty log below proves the second part.
    EXPECT_TRUE(target.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&target, info.pTarget);
    EXPECT_NE(nullptr, info.pmf);
    EXPECT_EQ(L"", target.m_log);
}

// Handlers of classes with a second base: the object pointer is adjusted on the call.
class CMixin {
public:
    virtual ~CMixin() = default;
    // A value other than the initial 0 of m_nSeen, so that 11 in m_nSeen shows both that the
    // handler ran and that it read the right object.
    int m_nMixin = 11;
};

class CTargetFirst : public CCmdTarget, public CMixin {
public:
    int m_nSeen = 0;
    // Reads a member of the second base, which gives the right value only if the handler was
    // called with a correctly adjusted object pointer.
    void OnCmd() { m_nSeen = m_nMixin; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTargetFirst, CCmdTarget)
    ON_COMMAND(ID_BASE_ONLY, OnCmd)
END_MESSAGE_MAP()

class CTargetSecond : public CMixin, public CCmdTarget {
public:
    int m_nSeen = 0;
    void OnCmd() { m_nSeen = m_nMixin; }
    DECLARE_MESSAGE_MAP()
};

// The map is reached through the CCmdTarget part, which is the second base here, while OnCmd
// expects the address of the whole CTargetSecond.
BEGIN_MESSAGE_MAP(CTargetSecond, CCmdTarget)
    ON_COMMAND(ID_BASE_ONLY, OnCmd)
END_MESSAGE_MAP()

TEST(CmdTarget_OnCmdMsg, HandlersOfClassesWithSeveralBasesSeeTheirObject)
{
    CTargetFirst first;
    CCmdTarget* pFirst = &first;
    EXPECT_TRUE(pFirst->OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(11, first.m_nSeen);

    CTargetSecond second;
    // The conversion moves the pointer past the CMixin part. The call through the map has to undo
    // that shift, or OnCmd would read m_nMixin and write m_nSeen at the wrong addresses.
    CCmdTarget* pSecond = &second;
    EXPECT_TRUE(pSecond->OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(11, second.m_nSeen);
}

// ---- command UI ----

enum : UINT {
    ID_CMD_HANDLED = 41001,     // command handler only
    ID_CMD_UNHANDLED = 41002,   // nothing
    ID_CMD_DISABLED = 41003,    // command handler, update handler disables
    ID_CMD_ENABLED = 41004,     // no command handler, update handler enables
    ID_CMD_CHECK_ONLY = 41005,  // command handler, update handler only checks
    ID_CMD_AUTOCHECK = 41006,   // an automatic check box without handlers
};

class CUpdateTarget : public CCmdTarget {
public:
    // Empty on purpose of the test: the mere entry in the map is what lets the update treat the
    // command as available.
    void OnHandled() {}
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    // Sets the check mark without calling Enable, so the decision about the enabled state is left
    // to the default, which asks whether a command handler exists.
    void OnUpdateCheckOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdateTarget, CCmdTarget)
    ON_COMMAND(ID_CMD_HANDLED, OnHandled)
    ON_COMMAND(ID_CMD_DISABLED, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_ENABLED, OnUpdateEnabled)
    ON_COMMAND(ID_CMD_CHECK_ONLY, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECK_ONLY, OnUpdateCheckOnly)
END_MESSAGE_MAP()

// A visible top-level window that updates its buttons from a target at idle time.
class CIdleWnd : public CTestTopWnd {
public:
    CCmdTarget* m_pTarget = nullptr;
    int m_nIdleUpdates = 0;
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        // Counted so that the tests can tell one idle update from none.
        ++m_nIdleUpdates;
        // TRUE asks for controls to be disabled when their command has no handler.
        UpdateDialogControls(m_pTarget, TRUE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleWnd, CTestTopWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class CmdUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window must be visible, because idle processing passes over a hidden main window.
        ASSERT_TRUE(m_wnd.CreateTop(L"idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        m_wnd.m_pTarget = &m_target;
        const UINT ids[] = {ID_CMD_HANDLED, ID_CMD_UNHANDLED, ID_CMD_DISABLED, ID_CMD_ENABLED, ID_CMD_CHECK_ONLY};
        int y = 0;
        for (UINT nID : ids) {
            // For a child window the menu parameter of CreateWindowExW carries the control id,
            // hence the cast of nID to HMENU.
            HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, y, 50, 20,
                                             m_wnd.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                                             nullptr, nullptr);
            ASSERT_NE(nullptr, hButton);
            ::EnableWindow(hButton, nID != ID_CMD_ENABLED); // start from the opposite of what is expected
            y += 20;
        }
        ::CreateWindowExW(0, L"BUTTON", L"c", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, y, 50, 20, m_wnd.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_CMD_AUTOCHECK)), nullptr, nullptr);
    }
    void TearDown() override
    {
        // Cleared first, so that the application does not keep a pointer to a window that is about
        // to go. Tests that never set it are not harmed by this.
        TestApp().m_pMainWnd = nullptr;
        m_wnd.DestroyWindow();
        PumpPending();
    }
    BOOL IsEnabled(UINT nID) { return ::IsWindowEnabled(::GetDlgItem(m_wnd.m_hWnd, static_cast<int>(nID))); }

    // Declared before m_wnd, which points to it, so it is destroyed after the window object.
    CUpdateTarget m_target;
    CIdleWnd m_wnd;
};

TEST_F(CmdUITest, UpdateDialogControls_EnablesExactlyWhenHandlerExists_UpdateHandlerWins)
{
    m_wnd.UpdateDialogControls(&m_target, TRUE);
    struct Case {
        UINT nID;
        BOOL bEnabled;
    };
    // Without an Enable call, the existence of a command handler decides: ID_CMD_UNHANDLED is
    // greyed and ID_CMD_CHECK_ONLY is not. An Enable call overrides that in both directions. The
    // automatic check box keeps its state without a handler, because it works without sending a
    // command to anyone.
    const Case cases[] = {
        {ID_CMD_HANDLED, TRUE},   {ID_CMD_UNHANDLED, FALSE}, {ID_CMD_DISABLED, FALSE},
        {ID_CMD_ENABLED, TRUE},   {ID_CMD_CHECK_ONLY, TRUE}, {ID_CMD_AUTOCHECK, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bEnabled, IsEnabled(c.nID)) << c.nID;
}

TEST_F(CmdUITest, DoUpdate_ReportsWhetherAnUpdateHandlerAnswered)
{
    CCmdUI state;
    // m_pOther is the control to change and m_nID the command to look up. They are independent
    // fields, so both have to be set again before the next DoUpdate.
    state.m_pOther = m_wnd.GetDlgItem(ID_CMD_CHECK_ONLY);
    state.m_nID = ID_CMD_CHECK_ONLY;
    ::EnableWindow(state.m_pOther->m_hWnd, FALSE);
    EXPECT_TRUE(state.DoUpdate(&m_target, TRUE));
    EXPECT_TRUE(IsEnabled(ID_CMD_CHECK_ONLY)); // the handler only checked: enabled because a command handler exists
    state.m_nID = ID_CMD_HANDLED;
    state.m_pOther = m_wnd.GetDlgItem(ID_CMD_HANDLED);
    // FALSE speaks of the update handler alone: this command has none, yet the button ends up
    // enabled because of its command handler.
    EXPECT_FALSE(state.DoUpdate(&m_target, TRUE));
    EXPECT_TRUE(IsEnabled(ID_CMD_HANDLED));
}

TEST_F(CmdUITest, IdleProcessing_UpdatesMainWindowAndDescendants)
{
    TestApp().m_pMainWnd = &m_wnd;
    EXPECT_TRUE(TestApp().OnIdle(0)); // more idle work follows
    EXPECT_EQ(1, m_wnd.m_nIdleUpdates);
    EXPECT_TRUE(IsEnabled(ID_CMD_HANDLED));
    EXPECT_FALSE(IsEnabled(ID_CMD_UNHANDLED));
    EXPECT_TRUE(IsEnabled(ID_CMD_ENABLED));
    EXPECT_FALSE(TestApp().OnIdle(1)); // frees temporary objects, then idle ends
}

TEST_F(CmdUITest, IdleProcessing_SkipsHiddenMainWindow)
{
    TestApp().m_pMainWnd = &m_wnd;
    // Hidden before the idle call, with everything else as in the test above, so visibility is the
    // sole difference.
    m_wnd.ShowWindow(SW_HIDE);
    TestApp().OnIdle(0);
    EXPECT_EQ(0, m_wnd.m_nIdleUpdates);
}

// A menu command whose update handler disables it is not run.
class CMenuCmdWnd : public CTestTopWnd {
public:
    int m_nRuns = 0;
    // Read by OnUpdateCmd at each update, so the test can switch the command off between two
    // messages.
    BOOL m_bEnabled = TRUE;
    void OnCmd() { ++m_nRuns; }
    void OnUpdateCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuCmdWnd, CTestTopWnd)
    ON_COMMAND(ID_CMD_HANDLED, OnCmd)
    ON_UPDATE_COMMAND_UI(ID_CMD_HANDLED, OnUpdateCmd)
END_MESSAGE_MAP()

TEST(CmdUI_MenuCommand, DisabledCommandIsNotRun)
{
    CMenuCmdWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // A zero high word and a zero LPARAM mark the message as coming from a menu, not from a
    // control. The update handler is asked first, and OnCmd runs if it leaves the command enabled.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_HANDLED, 0), 0);
    EXPECT_EQ(1, wnd.m_nRuns);
    wnd.m_bEnabled = FALSE;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_HANDLED, 0), 0);
    EXPECT_EQ(1, wnd.m_nRuns);
    wnd.DestroyWindow();
}

TEST(CmdUI_Menu, EnableAndCheckActOnTheMenuItemByPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_CMD_HANDLED, L"Handled");
    menu.AppendMenu(MF_STRING, ID_CMD_UNHANDLED, L"Unhandled");
    CUpdateTarget target;
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
    // m_nIndex is both the loop counter and the position that Enable and SetCheck act on, so it
    // has to match the item whose id is put into m_nID.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = menu.GetMenuItemID(static_cast<int>(state.m_nIndex));
        state.DoUpdate(&target, TRUE);
    }
    // GetMenuState returns all bits set for an id it cannot find, so this check would also fail if
    // the item were missing.
    EXPECT_EQ(0u, menu.GetMenuState(ID_CMD_HANDLED, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, menu.GetMenuState(ID_CMD_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
}

} // namespace
