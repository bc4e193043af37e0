// The frame's saved state: placement before creation, tear-off bar records, user-defined toolbars.
#include "FrameFixture.h"

#include "framework/DockState.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/Registry.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <vector>

namespace {

// The tests write frame state to the user's registry, or seed it there by hand, let the frame
// implementation or the workspace load it, and compare the result. For a workspace load the path
// is the framework's bar state, then the frame's AcceptDockState, then the dock manager's
// LoadState and ApplyLoadedLayout; small counting subclasses record which of these were reached.
// Tear-off bars live in numbered keys, which KeyExists and TearOffKeyPath look at directly.
// Registry keys, the global workspace, the application object and several static members outlive a
// test, so tests that change them clear or restore them.
BOOL KeyExists(const CString& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(key);
    return TRUE;
}

// Builds the key of one tear-off record by adding a dash and the index to the common path, so
// record 0 ends in "ControlBars-TearOff-0".
CString TearOffKeyPath(int index)
{
    CString key;
    key.Format(L"%s-%d", static_cast<LPCTSTR>(CLxFrameImpl::TearOffPath()), index);
    return key;
}

// Fields that are not set stay zero. The tests pass a rectangle that differs from the expected
// one, so a placement that was never applied shows.
CREATESTRUCT CreationAt(int x, int y, int cx, int cy)
{
    CREATESTRUCT cs = {};
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    return cs;
}

// A toolbar kind that can be written with its class, as torn-off bars are.
class CTornOffBar : public CLxToolBar {
    // The serial macros give the class a run-time class that an archive can write by name and
    // create again on reading. LoadingTearOffBarsRecreatesTheSavedOnes checks that the loaded bar
    // has this very class.
    DECLARE_SERIAL(CTornOffBar)
};
IMPLEMENT_SERIAL(CTornOffBar, CLxToolBar, 1)

// The message box shown while an action runs: its owner, caption and texts; it is answered with OK.
struct ShownMessageBox {
    HWND owner = nullptr;
    CString caption;
    std::vector<CString> texts;
};
// Global because a timer procedure has no parameter for a caller's context. MessageBoxShownBy
// clears it before each action.
ShownMessageBox g_shownBox;

// Looks for a visible window of the standard dialog class, which message boxes use. Returning
// FALSE ends the enumeration at the first match; without a match the caller's handle stays null. A
// longer class name is cut to 15 characters and still cannot equal this one.
BOOL CALLBACK FindShownMessageBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (::lstrcmpW(name, L"#32770") != 0 || !::IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Collects the text of each child, so the button captions land in the list beside the message.
// Callers therefore search the list instead of expecting one entry.
BOOL CALLBACK ReadMessageBoxText(HWND child, LPARAM)
{
    CString text;
    CWnd::FromHandle(child)->GetWindowText(text);
    g_shownBox.texts.push_back(text);
    return TRUE;
}

// Runs inside the message box's own modal loop, which dispatches the thread's timers while the
// action is blocked.
void CALLBACK AnswerShownMessageBox(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindShownMessageBox, reinterpret_cast<LPARAM>(&box));
    // The box may not be up yet. The timer keeps running then and looks again at the next tick.
    if (box == nullptr)
        return;
    ::KillTimer(nullptr, id);
    // Owner, caption and texts are read before the answer, since the box is gone afterwards. The
    // OK is posted, not sent, so this procedure returns before the box closes.
    g_shownBox.owner = ::GetWindow(box, GW_OWNER);
    CWnd::FromHandle(box)->GetWindowText(g_shownBox.caption);
    ::EnumChildWindows(box, ReadMessageBoxText, 0);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// Runs an action that is expected to block in a message box, and returns what the box showed. The
// timer must be started first, because the action does not return until the box is answered. If no
// box appears, the timer is stopped after the action and the result is empty.
template <typename Action>
ShownMessageBox MessageBoxShownBy(Action action)
{
    g_shownBox = ShownMessageBox();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, AnswerShownMessageBox);
    action();
    ::KillTimer(nullptr, timer);
    return g_shownBox;
}

class FrameStateTest : public FrameTest {
protected:
    // A toolbar torn off a menu: created in the frame and listed with its frame implementation.
    CLxToolBar* TearOff(UINT id, LPCTSTR name, BOOL visible, BOOL serializable = TRUE)
    {
        CLxToolBar* bar = serializable ? new CTornOffBar : new CLxToolBar;
        // A fatal assertion is possible only in a function returning void, so a failed creation is
        // recorded here and the helper goes on.
        EXPECT_TRUE(bar->CreateBar(frame, WS_CHILD | (visible ? WS_VISIBLE : 0) | 0x2000, id));
        bar->SetWindowText(name);
        frame->GetFrameImpl().AddTearOffBar(bar);
        return bar;
    }
};

// A dock manager that counts the loads and applications of the library's layout.
class CCountingDockManager : public CLxDockManager {
public:
    // Reports success without reading anything, so the loading code goes on to ApplyLoadedLayout.
    // The two counters show separately that both steps were reached.
    BOOL LoadState(LPCTSTR, UINT) override
    {
        ++loads;
        return TRUE;
    }
    void ApplyLoadedLayout() override { ++applies; }

    int loads = 0;
    int applies = 0;
};

// A frame implementation whose check of the framework's bar state records what it was given.
class CCheckingFrameImpl : public CLxFrameImpl {
public:
    explicit CCheckingFrameImpl(CFrameWnd* owner) : CLxFrameImpl(owner) {}
    // Keeps the screen size of the state as a mark of which state arrived, then gives the answer
    // the test chose.
    BOOL AcceptDockState(const CDockState& state) override
    {
        ++checks;
        checkedScreen = state.GetScreenSize();
        return accept;
    }

    BOOL accept = TRUE;
    int checks = 0;
    // Has a meaning only after a check has taken place.
    CSize checkedScreen;
};

// The tests seed, damage and clear this section directly, so the name has to match the one the
// workspace uses for the framework's bars.
CString FrameworkBarProfile(const CLxWorkspace& workspace)
{
    return workspace.sectionName + L"\\ControlBars";
}

// A ribbon stand-in that counts the layouts it is asked for.
class LayoutCountingRibbon : public CLxFrameRibbonServices {
public:
    void RecalcLayout(CWnd*) override { ++layouts; }
    int layouts = 0;
};

} // namespace

TEST_F(FrameStateTest, WorkspaceSavesTheFrameworkBarStateOnlyWhenAsked)
{
    CWinApp& app = FramesApp();
    const CString profile = FrameworkBarProfile(workspace);
    for (const BOOL keep : {FALSE, TRUE}) {
        SCOPED_TRACE(keep);
        // A null entry name deletes the whole section, so values from the previous pass or an
        // earlier run cannot answer for this one.
        app.WriteProfileString(profile, nullptr, nullptr);
        workspace.keepFrameworkBarState = keep;
        workspace.SaveState(nullptr, &frame->GetFrameImpl());
        // The default of -1 stands for a value that was not written. The bar count needs the same
        // distinction, because a saved state without bars has a count of 0.
        const int expectedWidth = keep ? ::GetSystemMetrics(SM_CXSCREEN) : -1;
        EXPECT_EQ(expectedWidth, static_cast<int>(app.GetProfileInt(profile, L"ScreenWidth", -1)));
        EXPECT_EQ(keep ? 0 : -1, static_cast<int>(app.GetProfileInt(profile, L"BarCount", -1)));
        // The library's own layout is saved either way.
        EXPECT_EQ(25, workspace.GetSectionInt(L"ZIVControlBarVersion", L"Major", -1));
    }
    app.WriteProfileString(profile, nullptr, nullptr);
}

// Loading reads the framework's bar state (when kept) and asks the frame about it before the library's layout; a
// missing or damaged state is an empty one and the library's layout loads all the same.
TEST_F(FrameStateTest, WorkspaceLoadAsksTheFrameAboutTheFrameworkBarStateBeforeTheLayout)
{
    enum class Saved { Layout, Nothing, Damaged };
    struct Case {
        const char* name;
        Saved saved;
        BOOL keep;
        BOOL skipCheck;
        BOOL accept;
        int checks;
        CSize checkedScreen;
        int layoutLoads;
    };
    // In "not kept" a state is in the registry, yet the frame is asked about an empty one, hence
    // the size (0, 0). In "refused" the frame's answer also stops the library's layout. In "check
    // skipped" the refusal is never asked for, so the layout loads.
    const Case cases[] = {
        {"kept and accepted", Saved::Layout, TRUE, FALSE, TRUE, 1, CSize(1234, 567), 1},
        {"not kept", Saved::Layout, FALSE, FALSE, TRUE, 1, CSize(0, 0), 1},
        {"refused", Saved::Layout, TRUE, FALSE, FALSE, 1, CSize(1234, 567), 0},
        {"check skipped", Saved::Layout, TRUE, TRUE, FALSE, 0, CSize(0, 0), 1},
        {"nothing saved", Saved::Nothing, TRUE, FALSE, TRUE, 1, CSize(0, 0), 1},
        {"damaged", Saved::Damaged, TRUE, FALSE, TRUE, 1, CSize(0, 0), 1},
    };
    CWinApp& app = FramesApp();
    const CString profile = FrameworkBarProfile(workspace);
    const CString section = workspace.GetSectionRegistryPath(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.WriteProfileString(profile, nullptr, nullptr);
        if (c.saved != Saved::Nothing) {
            CDockState saved;
            // A recognisable size: if it reaches the frame, the saved state was read, while (0, 0)
            // means an empty one.
            saved.m_sizeScreen = CSize(1234, 567);
            ASSERT_TRUE(saved.SaveState(profile));
            // The damage is done after a complete save, so the screen size of 1234 by 567 is still
            // stored. The expected (0, 0) shows that the whole state is dropped, not just its
            // bars.
            if (c.saved == Saved::Damaged)
                app.WriteProfileInt(profile, L"BarCount", -1);
        }
        // Declared before the implementation that points to it, so it is destroyed after it. New
        // objects in each case start the counters at zero.
        CCountingDockManager docking;
        CCheckingFrameImpl impl(frame);
        impl.dockManager = &docking;
        impl.accept = c.accept;
        workspace.keepFrameworkBarState = c.keep;
        workspace.skipDockStateCheck = c.skipCheck;
        // A version has to be present for the library's layout to be considered at all; the block
        // after the loop shows the opposite with a major version of -1.
        workspace.stateVersionMajor = 25;
        workspace.stateVersionMinor = 20;
        LxFrameServices().LoadFrameState(workspace, &impl, section);
        EXPECT_EQ(c.checks, impl.checks);
        if (c.checks > 0) {
            EXPECT_EQ(c.checkedScreen, impl.checkedScreen);
        }
        // Loads and applications share one expected number: a layout that was loaded is applied
        // once, and a refused one is neither loaded nor applied.
        EXPECT_EQ(c.layoutLoads, docking.loads);
        EXPECT_EQ(c.layoutLoads, docking.applies);
    }
    // Without a saved version no layout is applied, whatever the frame answers.
    CCountingDockManager docking;
    CCheckingFrameImpl impl(frame);
    impl.dockManager = &docking;
    workspace.keepFrameworkBarState = TRUE;
    workspace.skipDockStateCheck = FALSE;
    workspace.stateVersionMajor = -1;
    LxFrameServices().LoadFrameState(workspace, &impl, section);
    // The implementation would accept the state here, so the missing version alone keeps the
    // layout from loading.
    EXPECT_EQ(0, docking.loads);
    app.WriteProfileString(profile, nullptr, nullptr);
}

// A section without a saved input mode puts the frame back into mouse mode; a saved mode is taken as it is.
TEST_F(FrameStateTest, LoadedInputModeIsTheSavedOneOrMouseMode)
{
    const CString section = workspace.GetSectionRegistryPath(nullptr);
    // Removes just the one value and leaves the rest of the section. A missing key or value is no
    // error, since the value may never have been written.
    auto forgetMode = [&] {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, workspace.GetSectionRegistryPath(L""), 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            ::RegDeleteValueW(key, L"InputMode");
            ::RegCloseKey(key);
        }
    };
    struct Case {
        const char* name;
        int saved; // -1: nothing saved
        int expected;
    } const cases[] = {{"nothing saved", -1, 0}, {"touch saved", 1, 1}, {"mouse saved", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before each case, because the mode written by one case would otherwise be found
        // by the next.
        forgetMode();
        if (c.saved != -1) {
            ASSERT_TRUE(workspace.WriteInt(L"InputMode", c.saved));
        }
        CCountingDockManager docking;
        CCheckingFrameImpl impl(frame);
        impl.dockManager = &docking;
        // Starting in touch mode makes the fallback visible: with nothing saved the mode has to
        // change from 1 to 0.
        impl.inputMode = 1;
        // No layout is loaded with this version, so the test also shows that the input mode is
        // read independently of the layout.
        workspace.stateVersionMajor = -1;
        LxFrameServices().LoadFrameState(workspace, &impl, section);
        EXPECT_EQ(c.expected, impl.inputMode);
    }
    forgetMode();
}

TEST_F(FrameStateTest, TearOffPathFollowsTheWorkspaceSection)
{
    EXPECT_EQ(workspace.GetSectionRegistryPath(L"") + L"ControlBars-TearOff", CLxFrameImpl::TearOffPath());
    CLxWorkspace* saved = g_pWorkspace;
    // Without a workspace there is no section to put in front, and the bare name remains. The
    // global pointer goes back right after the check, as the fixture's later code expects it.
    g_pWorkspace = nullptr;
    EXPECT_EQ(CString(L"ControlBars-TearOff"), CLxFrameImpl::TearOffPath());
    g_pWorkspace = saved;
}

TEST_F(FrameStateTest, SavingTearOffBarsSkipsHiddenOnesAndDropsStaleRecords)
{
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        // Four records from an imagined earlier session, more than the two that the save below
        // will write.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(reg.CreateKey(TearOffKeyPath(i)));
    }
    TearOff(0xE870, L"First", TRUE);
    TearOff(0xE871, L"Hidden", FALSE);
    TearOff(0xE872, L"Third", TRUE);
    // Records are numbered by what is written, not by place in the list: First gets 0, Hidden gets
    // none, and Third gets 1. The old records 2 and 3 have to go, or a later load would take them
    // for saved bars.
    frame->GetFrameImpl().SaveTearOffBars();
    EXPECT_TRUE(KeyExists(TearOffKeyPath(0)));
    EXPECT_TRUE(KeyExists(TearOffKeyPath(1)));
    EXPECT_FALSE(KeyExists(TearOffKeyPath(2)));
    EXPECT_FALSE(KeyExists(TearOffKeyPath(3)));

    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    // Record 1 existed before the save too, so its contents are read to prove that it was
    // rewritten with the third bar's values.
    ASSERT_TRUE(reg.OpenKey(TearOffKeyPath(1)));
    int id = 0;
    CString name;
    EXPECT_TRUE(reg.ReadInt(L"ID", id));
    EXPECT_TRUE(reg.ReadString(L"Name", name));
    EXPECT_EQ(0xE872, id);
    EXPECT_EQ(CString(L"Third"), name);
}

TEST_F(FrameStateTest, LoadingTearOffBarsRecreatesTheSavedOnes)
{
    TearOff(0xE870, L"First", TRUE);
    TearOff(0xE871, L"Hidden", FALSE);
    TearOff(0xE872, L"Third", TRUE);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.SaveTearOffBars();
    // Loading replaces the list instead of adding to it: three bars were listed before, and just
    // the two saved ones are listed afterwards, in the order they were saved.
    impl.LoadTearOffBars();
    ASSERT_EQ(2, impl.tearOffBars.GetCount());
    auto* first = static_cast<CLxToolBar*>(impl.tearOffBars.GetHead());
    auto* second = static_cast<CLxToolBar*>(impl.tearOffBars.GetTail());
    // The control IDs below are asked of a window, so the test stops here if the bar was created
    // without one.
    ASSERT_NE(nullptr, first->GetSafeHwnd());
    EXPECT_EQ(0xE870, first->GetDlgCtrlID());
    EXPECT_EQ(0xE872, second->GetDlgCtrlID());
    CString text;
    second->GetWindowText(text);
    EXPECT_EQ(CString(L"Third"), text);
    EXPECT_EQ(frame, first->GetParent());
    // The class comes from the saved record, so a bar of a derived class does not come back as a
    // plain toolbar.
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CTornOffBar)));
}

TEST_F(FrameStateTest, ABarThatCannotBeWrittenLeavesNoRecordThatHidesTheNextOnes)
{
    // The last argument makes this a plain CLxToolBar, which is the kind that cannot be written
    // with its class.
    TearOff(0xE870, L"Plain", TRUE, FALSE);
    TearOff(0xE871, L"Written", TRUE);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.SaveTearOffBars();
    // The second bar takes number 0, because the failed one gives its number back. Reading goes up
    // from 0 and stops at the first unusable record, so a gap at 0 would hide the bar saved after
    // it.
    EXPECT_TRUE(KeyExists(TearOffKeyPath(0)));
    EXPECT_FALSE(KeyExists(TearOffKeyPath(1)));
    impl.LoadTearOffBars();
    ASSERT_EQ(1, impl.tearOffBars.GetCount());
    EXPECT_EQ(0xE871, static_cast<CLxToolBar*>(impl.tearOffBars.GetHead())->GetDlgCtrlID());
}

TEST_F(FrameStateTest, TearOffReadingStopsAtARecordWithAMissingValue)
{
    {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        // The record has an ID and a name but no saved bar state. Loading must leave the list
        // empty and not add a half-restored bar.
        ASSERT_TRUE(reg.CreateKey(TearOffKeyPath(0)));
        reg.WriteInt(L"ID", 0xE870);
        reg.WriteString(L"Name", L"No state");
    }
    frame->GetFrameImpl().LoadTearOffBars();
    EXPECT_EQ(0, frame->GetFrameImpl().tearOffBars.GetCount());
}

// Calls the static search with an empty list, so no frame is needed. A bound of -1 means that
// there is no range and gives 0, even if the other bound is valid; otherwise the first ID is free,
// also in a range of one such as 7 to 7.
TEST(FrameUserToolBars, FreeIdIsTheSmallestUnusedInTheRange)
{
    CObList none;
    struct Case {
        int first;
        int last;
        UINT expected;
    } cases[] = {{-1, 5, 0}, {3, -1, 0}, {10, 12, 10}, {7, 7, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CLxFrameImpl::FindFreeUserToolBarId(c.first, c.last, none)) << c.first;
}

// The message is a box of the frame, with the application's name as its caption.
TEST_F(FrameStateTest, NoUserToolBarRangeAnswersWithTheMessageAndNoBar)
{
    // The pointer starts as neither null nor a real bar, so the null checked below must come from
    // the call.
    CLxToolBar* bar = reinterpret_cast<CLxToolBar*>(-1);
    const ShownMessageBox box = MessageBoxShownBy([&] { bar = frame->GetFrameImpl().OnCreateUserToolBar(L"Mine"); });
    EXPECT_EQ(nullptr, bar);
    EXPECT_EQ(frameHandle, box.owner);
    EXPECT_EQ(CString(AfxGetAppName()), box.caption);
    // The figure agrees with last - first + 1: both bounds are -1 when no range is set, which
    // gives 1. The range of two IDs in UserToolBarsTakeFreeIdsAndGoWhenDeleted gives 2.
    EXPECT_NE(box.texts.end(), std::find(box.texts.begin(), box.texts.end(),
                                         CString(L"You can't create more than 1 user-defined toolbars!")));
}

TEST_F(FrameStateTest, UserToolBarsTakeFreeIdsAndGoWhenDeleted)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    // Room for exactly two bars, so the third request has to fail.
    impl.firstUserToolBarId = 0xE880;
    impl.lastUserToolBarId = 0xE881;
    // The first bar is requested by window message and the second by a direct call. Both ways draw
    // from the same range: the message takes 0xE880 and the call 0xE881. The message's result is
    // the new bar's pointer.
    auto* first = reinterpret_cast<CLxToolBar*>(
        frame->SendMessage(CLxFrameWnd::LXTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(L"One")));
    CLxToolBar* second = impl.OnCreateUserToolBar(L"Two");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(0xE880, first->GetDlgCtrlID());
    EXPECT_EQ(0xE881, second->GetDlgCtrlID());
    EXPECT_TRUE(impl.IsUserToolBarId(second));
    EXPECT_FALSE(impl.IsUserToolBarId(&frame->toolBar));
    CString name;
    first->GetWindowText(name);
    EXPECT_EQ(CString(L"One"), name);
    CLxToolBar* third = reinterpret_cast<CLxToolBar*>(-1);
    const ShownMessageBox box = MessageBoxShownBy([&] { third = impl.OnCreateUserToolBar(L"Three"); });
    EXPECT_EQ(nullptr, third);
    EXPECT_NE(box.texts.end(), std::find(box.texts.begin(), box.texts.end(),
                                         CString(L"You can't create more than 2 user-defined toolbars!")));

    // The handle is taken before the deletion, because the bar must not be used after it.
    const HWND firstWindow = first->GetSafeHwnd();
    EXPECT_TRUE(frame->SendMessage(CLxFrameWnd::LXTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(first)));
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_EQ(1, impl.userToolBars.GetCount());
    // A bar outside the user range is refused, so the frame's own toolbar cannot be deleted this
    // way.
    EXPECT_FALSE(impl.OnDeleteUserToolBar(&frame->toolBar));
    // The freed 0xE880 is the smallest unused ID again although 0xE881 is still taken, so IDs are
    // reused and do not simply count up.
    EXPECT_EQ(0xE880u, CLxFrameImpl::FindFreeUserToolBarId(0xE880, 0xE881, impl.userToolBars));
}

TEST_F(FrameStateTest, UserToolBarGetsTheApplicationsCustomizeButtonWhenItIsOn)
{
    struct Case {
        const char* name;
        UINT commandId;
        const wchar_t* text;
        BOOL expected;
    };
    // A command ID of 0 switches the button off, even if a text is given.
    const Case cases[] = {
        {"on", 0xE890, L"Customize...", TRUE},
        {"another command and text", 0xE891, L"Toolbar options", TRUE},
        {"off", 0, L"Customize...", FALSE},
    };
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.firstUserToolBarId = 0xE880;
    impl.lastUserToolBarId = 0xE881;
    for (const Case& c : cases) {
        // Set before the toolbar is created, since the setting is read at creation to decide about
        // the button.
        FramesApp().EnableUserToolBarCustomizeButton(c.commandId, c.text);
        CLxToolBar* bar = impl.OnCreateUserToolBar(L"Mine");
        ASSERT_NE(nullptr, bar) << c.name;
        // The cast gives null both for a missing button and for one of another class, so it serves
        // the case without a button too.
        auto* button = DYNAMIC_DOWNCAST(CCustomizeButton, bar->GetCustomizeButton());
        EXPECT_EQ(c.expected, button != nullptr) << c.name;
        if (button != nullptr) {
            EXPECT_EQ(static_cast<int>(c.commandId), button->GetCustomizeId()) << c.name;
            EXPECT_EQ(CString(c.text), button->GetCustomizeText()) << c.name;
            EXPECT_EQ(button, bar->GetButton(bar->GetCount() - 1)) << c.name << ": the button comes last";
        }
        // Frees the bar's ID again; three cases run on a range of two.
        EXPECT_TRUE(impl.OnDeleteUserToolBar(bar)) << c.name;
    }
    // The setting belongs to the application and would otherwise reach toolbars made by later
    // tests.
    FramesApp().EnableUserToolBarCustomizeButton(0, nullptr);
}

TEST_F(FrameStateTest, UserToolBarsAreKnownByTheirIdAndOfferNoReset)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.firstUserToolBarId = 0xE880;
    impl.lastUserToolBarId = 0xE881;
    CLxToolBar* user = impl.OnCreateUserToolBar(L"Mine");
    ASSERT_NE(nullptr, user);
    EXPECT_TRUE(user->IsUserDefined());
    EXPECT_FALSE(frame->toolBar.IsUserDefined());
    // The quick-customise reset item: disabled for the user's bar, enabled for a bar from a resource.
    struct Case {
        CLxToolBar* bar;
        BOOL enabled;
    } const cases[] = {{user, FALSE}, {&frame->toolBar, TRUE}};
    for (const Case& c : cases) {
        // The menu button learns from this static pointer which toolbar it acts on, so it is set
        // before the button is initialised and cleared after the loop.
        CLxCustomizeMenuButton::CurrentToolBar = c.bar;
        CLxCustomizeMenuButton reset(0, nullptr, -1, L"Reset");
        reset.Init(CLxCustomizeMenuButton::ResetIndex, TRUE, FALSE);
        EXPECT_EQ(c.enabled, reset.IsEnabled()) << c.bar->GetDlgCtrlID();
        // Clicking the disabled item asks nothing.
        MSG pending = {};
        // An enabled item posts the reset prompt to its toolbar, and a disabled one must post
        // nothing.
        reset.OnClickMenuItem();
        // The filter looks at this one message and window, and PM_REMOVE takes it out of the queue
        // so that no later message loop acts on it.
        EXPECT_EQ(c.enabled, ::PeekMessageW(&pending, c.bar->GetSafeHwnd(), LXTOOLBAR_RESETRPROMPT,
                                            LXTOOLBAR_RESETRPROMPT, PM_REMOVE))
            << c.bar->GetDlgCtrlID();
    }
    CLxCustomizeMenuButton::CurrentToolBar = nullptr;
    // Both bounds at -1 mean that no user range is set.
    impl.firstUserToolBarId = impl.lastUserToolBarId = -1;
}

TEST_F(FrameStateTest, SavedMaximisedPlacementFillsTheWorkArea)
{
    ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(30, 40, 530, 440), 0, SW_SHOWMAXIMIZED));
    // The show command belongs to the application object, which outlives the test.
    const int savedShow = FramesApp().m_nCmdShow;
    FramesApp().m_nCmdShow = SW_SHOWNORMAL;
    CREATESTRUCT cs = CreationAt(0, 0, 100, 100);
    CLxFrameImpl impl(frame);
    impl.RestorePlacementOnCreate(cs);
    // The expected area belongs to the monitor nearest to the saved top-left corner, which on a
    // system with several monitors need not be the primary one.
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(::MonitorFromPoint(CPoint(30, 40), MONITOR_DEFAULTTONEAREST), &info);
    const CRect work(info.rcWork);
    // Position and size are turned into edges for the comparison. The maximised show state wins
    // over the saved rectangle of 500 by 400, and it is also handed on through the show command.
    EXPECT_EQ(work, CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy));
    EXPECT_EQ(SW_SHOWMAXIMIZED, FramesApp().m_nCmdShow);
    FramesApp().m_nCmdShow = savedShow;
}

TEST_F(FrameStateTest, SavedPlacementMovesIntoTheWorkAreaOrIsIgnoredOffIt)
{
    const int savedShow = FramesApp().m_nCmdShow;
    struct Case {
        CRect saved;
        int appShow;
        CRect expected;
        int expectedShow;
    } cases[] = {
        {CRect(50, 60, 450, 360), SW_SHOWNORMAL, CRect(50, 60, 450, 360), SW_SHOWNORMAL},
        {CRect(-30000, -30000, -29600, -29700), SW_SHOWNORMAL, CRect(5, 6, 105, 106), SW_SHOWNORMAL},
        {CRect(50, 60, 450, 360), SW_SHOWMAXIMIZED, CRect(50, 60, 450, 360), SW_SHOWMAXIMIZED},
    };
    for (const Case& c : cases) {
        // The stored show state is normal in each case. The first rectangle is taken over as x 50,
        // y 60, width 400 and height 300. The second lies off the work area, so the creation
        // values of 5, 6 and 100 by 100 stay. In the third the application was started maximised,
        // and the saved normal state must not undo that.
        ASSERT_TRUE(workspace.StoreWindowPlacement(c.saved, 0, SW_SHOWNORMAL));
        FramesApp().m_nCmdShow = c.appShow;
        CREATESTRUCT cs = CreationAt(5, 6, 100, 100);
        CLxFrameImpl impl(frame);
        impl.RestorePlacementOnCreate(cs);
        EXPECT_EQ(c.expected, CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy)) << c.saved.left;
        EXPECT_EQ(c.expectedShow, FramesApp().m_nCmdShow);
    }
    FramesApp().m_nCmdShow = savedShow;
}

TEST_F(FrameStateTest, DetachedFrameRestoresNothing)
{
    ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(50, 60, 450, 360), 0, SW_SHOWNORMAL));
    CREATESTRUCT cs = CreationAt(5, 6, 100, 100);
    CLxFrameImpl impl(frame);
    // A valid placement is stored, so the flag alone is the reason that the creation values stay
    // as they are.
    impl.isDetachedFrame = TRUE;
    impl.RestorePlacementOnCreate(cs);
    EXPECT_EQ(CRect(5, 6, 105, 106), CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy));
}

// The large-icons option is read from the workspace's section before the frame's bars are made.
TEST_F(FrameStateTest, LargeIconsOptionIsReadFromTheWorkspaceBeforeLoading)
{
    // Puts the static option back when the test ends, also after a failed assertion.
    lxtest::Restore keepLargeIcons(CLxToolBar::LargeIcons);
    for (const BOOL large : {TRUE, FALSE}) {
        CLxToolBar::LargeIcons = large;
        ASSERT_TRUE(CLxToolBar::SaveParameters(workspace.GetSectionRegistryPath(nullptr)));
        // Turned to the opposite after saving, so only a value read from the registry can bring
        // the expected one back.
        CLxToolBar::LargeIcons = !large;
        frame->GetFrameImpl().LoadLargeIconsState();
        EXPECT_EQ(large, CLxToolBar::LargeIcons);
    }
}

// A deleted user-defined toolbar takes its saved state with it: loading the user toolbars does not bring it back.
TEST_F(FrameStateTest, DeletedUserToolBarLeavesNoSavedState)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.firstUserToolBarId = 0xE880;
    impl.lastUserToolBarId = 0xE880;
    CLxToolBar* bar = impl.OnCreateUserToolBar(L"Mine");
    ASSERT_NE(nullptr, bar);
    // The state must be written first, or there would be nothing for the deletion to remove and
    // the load below would prove nothing.
    impl.SaveUserToolBars();
    ASSERT_TRUE(impl.OnDeleteUserToolBar(bar));
    impl.LoadUserToolBars();
    EXPECT_EQ(0, impl.userToolBars.GetCount());
    // Runs only if the expectation above failed. Each deletion takes the head off the list, so
    // returned bars do not stay behind for later tests.
    while (!impl.userToolBars.IsEmpty())
        impl.OnDeleteUserToolBar(static_cast<CLxToolBar*>(impl.userToolBars.GetHead()));
    impl.firstUserToolBarId = impl.lastUserToolBarId = -1;
}

// A new user-defined toolbar floats in a mini frame of its own; deleting the toolbar takes that frame away too.
TEST_F(FrameStateTest, DeletingAFloatingUserToolBarLeavesNoEmptyMiniFrame)
{
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.firstUserToolBarId = 0xE880;
    impl.lastUserToolBarId = 0xE880;
    CLxToolBar* bar = impl.OnCreateUserToolBar(L"Mine");
    ASSERT_NE(nullptr, bar);
    CLxMiniFrameWnd* miniFrame = bar->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    // The mini frame object may be deleted along with its window, so the handle is what gets
    // watched.
    const HWND miniFrameWindow = miniFrame->GetSafeHwnd();
    ASSERT_NE(nullptr, impl.dockManager);
    // The dock manager has to know the mini frame beforehand, otherwise its absence from the list
    // at the end would say nothing.
    ASSERT_NE(nullptr, impl.dockManager->GetMiniFrameList().Find(miniFrame));
    ASSERT_TRUE(impl.OnDeleteUserToolBar(bar));
    // The window need not be gone when the deletion returns, so messages are pumped until it is.
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return !::IsWindow(miniFrameWindow); }))
        << "an empty mini frame stays on screen";
    // The old pointer serves only as a value to search for and is not dereferenced.
    EXPECT_EQ(nullptr, impl.dockManager->GetMiniFrameList().Find(miniFrame));
    impl.firstUserToolBarId = impl.lastUserToolBarId = -1;
}

// After loading its state a frame with a ribbon bar (and no ribbon status bar) has the ribbon lay itself out again.
TEST_F(FrameStateTest, LoadedFrameHasItsRibbonLayOutAgain)
{
    LayoutCountingRibbon ribbon;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&ribbon);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    // The status bar merely fills the ribbon's place, which is enough because the counting
    // services take the layout request and do not touch the bar.
    impl.ribbonBar = &frame->status;
    impl.OnLoadFrame();
    impl.ribbonBar = nullptr;
    // The services object is local, so the previous one has to be back before the test returns.
    LxSetFrameRibbonServices(previous);
    EXPECT_EQ(1, ribbon.layouts);
}
