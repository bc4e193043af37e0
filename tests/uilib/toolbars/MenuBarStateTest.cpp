// Saved state of the menu bar: its menus' lists in the registry, damaged records, the reset to the menu
// resource, and a state of the menu bar and a tool bar written by one process and read by another.
#include "MenuBarFixture.h"
#include "ToolbarFixture.h"

#include "framework/Archive.h"
#include "framework/File.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/MenuHash.h"

#include <algorithm>
#include <string>

namespace {

// Checks that a menu bar's title list survives a save and a load, and that the bar falls back to
// its menu resource when the saved list can't be used. The fixture opens a frame on the test menu,
// removes a title and saves; the tests then load that state into another frame, often after
// rewriting the registry values by hand. The outcome is read from two places: the titles on the
// bar and the reset messages the frame has recorded. The last two tests work as a pair: the first
// starts this program again and passes it the registry root in an environment variable, which also
// decides which of the two is skipped.
constexpr LPCWSTR kChildKeyVariable = L"LX_MENUBAR_STATE_KEY";
constexpr UINT kMenuBarId = 0xE806;
// Offset of the help contexts the frame answers with. The bar reports a context with this base
// taken off, so 0x20000 + 77 arrives as 77.
constexpr LRESULT kHelpContextBase = 0x20000;

// A frame that records the menu-reset reports of its bar and answers the help hit test with a context.
class StateFrame : public MenuFrame
{
public:
    std::vector<WPARAM> resets;
    LRESULT helpContext = 0;

protected:
    afx_msg LRESULT OnResetMenu(WPARAM wParam, LPARAM)
    {
        // The rebuilt list is already on the bar when the application hears of it.
        titlesAtReset = static_cast<int>(menuBar.GetCount());
        resets.push_back(wParam);
        return 0;
    }
    afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM) { return helpContext; }
    DECLARE_MESSAGE_MAP()

public:
    // Starts at -1, so a report that never came differs from a report that found an empty bar.
    int titlesAtReset = -1;
};

BEGIN_MESSAGE_MAP(StateFrame, MenuFrame)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_RESETMENU, OnResetMenu)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

// The default menu's record: the bar's id followed by the record id 0.
CString DefaultMenuKey(const StateRegistryArea& area)
{
    CString key;
    // The bar id is written in decimal and the record id in hex with nothing between them: 0xE806
    // is 59398, so the key ends in "ZIVToolBar-593980".
    key.Format(L"%sZIVToolBar-%d%x", area.Profile(), kMenuBarId, 0);
    return key;
}

std::vector<CString> MenuTitles(const CLxToolBar& bar)
{
    std::vector<CString> titles;
    for (int i = 0; i < bar.GetCount(); ++i)
        titles.push_back(bar.GetButton(i)->m_strText);
    return titles;
}

// Narrow text lets a failed comparison print the titles readably. A bar follows each title, so the
// custom list reads "&File|&Long|&Help|" and an empty list gives an empty string.
std::string JoinedTitles(const std::vector<CString>& titles)
{
    std::string text;
    for (const CString& title : titles)
        text += std::string(CStringA(title)) + "|";
    return text;
}

// A tool bar of the main resource on the frame, as both processes make it.
BOOL OpenSharedToolBar(CFrameWnd& frame, CLxToolBar& bar)
{
    // The resource is loaded only if the window was created. Sharing this helper keeps the bar id
    // and the resource the same on the saving and the loading side.
    return bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800) &&
           bar.LoadToolBar(IDR_MAINFRAME);
}

const std::vector<CString> kDefaultTitles{L"&File", L"&Edit", L"&Long", L"&Help"};
// The default list without index 1, which is what SaveCustomised leaves on the bar.
const std::vector<CString> kCustomTitles{L"&File", L"&Long", L"&Help"};

class MenuBarStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tool bar statics outlive a single test, so they are reset before the first window
        // opens and again after the last one is destroyed.
        ResetToolBarStatics();
        ASSERT_TRUE(Open(frame));
    }
    void TearDown() override
    {
        // The second frame has a window only in tests that open it, hence the handle check.
        for (StateFrame* each : {&frame, &second}) {
            if (each->GetSafeHwnd() != nullptr)
                each->DestroyWindow();
        }
        ResetToolBarStatics();
    }
    // Returns a result instead of asserting, so that callers can name the failing case in their
    // own ASSERT_TRUE.
    static BOOL Open(StateFrame& opened)
    {
        if (!opened.CreateFrame(CRect(100, 100, 600, 400)))
            return FALSE;
        opened.menuBar.SetDefaultMenuResId(IDR_MENUBAR_TEST);
        return opened.menuBar.GetDefaultMenu() != nullptr;
    }
    // The frame's bar without its "Edit" title, saved.
    void SaveCustomised()
    {
        ASSERT_TRUE(frame.menuBar.RemoveButton(1));
        ASSERT_TRUE(frame.menuBar.SaveState(path.Profile()));
        // Proves that DefaultMenuKey names the record the bar really wrote. With a wrong key the
        // damaged-record cases would write where nobody reads and still see the default list.
        ASSERT_FALSE(ReadStateBytes(DefaultMenuKey(path), L"Buttons").empty());
    }

    // Declared before the frames, so it is destroyed after them.
    StateRegistryArea path{L"LxMenuBarStateTest"};
    StateFrame frame;
    StateFrame second;
};

} // namespace

TEST_F(MenuBarStateTest, SavedListComesBackInAnotherBarWithoutAResetReport)
{
    SaveCustomised();
    EXPECT_EQ(kCustomTitles, MenuTitles(frame.menuBar)) << "saving leaves the list on show";
    ASSERT_TRUE(Open(second));
    EXPECT_TRUE(second.menuBar.LoadState(path.Profile()));
    EXPECT_EQ(JoinedTitles(kCustomTitles), JoinedTitles(MenuTitles(second.menuBar)));
    EXPECT_TRUE(second.resets.empty());
    EXPECT_TRUE(CLxMenuHash::Instance.HasMenu(second.menuBar.GetDefaultMenu()));
    // The loaded bar shows titles from the record but stays tied to its own frame's menu handle.
    EXPECT_EQ(second.menuBar.GetDefaultMenu(), second.menuBar.GetHMenu());
}

TEST_F(MenuBarStateTest, WithoutSavedStateTheMenuIsRebuiltAndReportedOnce)
{
    // Makes the bar differ from the resource, so the rebuild can be seen in the titles.
    ASSERT_TRUE(frame.menuBar.RemoveButton(1));
    EXPECT_TRUE(frame.menuBar.LoadState(path.Profile()));
    EXPECT_EQ(JoinedTitles(kDefaultTitles), JoinedTitles(MenuTitles(frame.menuBar)));
    EXPECT_EQ(std::vector<WPARAM>{IDR_MENUBAR_TEST}, frame.resets);
    // Four titles were already counted inside the message handler, so the list is rebuilt before
    // the report is sent.
    EXPECT_EQ(4, frame.titlesAtReset);
}

TEST_F(MenuBarStateTest, DamagedRecordsEndInTheMenusOwnList)
{
    SaveCustomised();
    const std::vector<BYTE> good = ReadStateBytes(DefaultMenuKey(path), L"Buttons");
    std::vector<BYTE> unknownClass = good;
    const std::string className = "CLxToolbarMenuButton";
    auto found = std::search(unknownClass.begin(), unknownClass.end(), className.begin(), className.end());
    ASSERT_NE(unknownClass.end(), found);
    // Turns the name into "CLxTQolbarMenuButton". Its length is unchanged, so the rest of the
    // record keeps its layout and the class lookup is what fails.
    found[4] = 'Q';
    std::vector<BYTE> hugeCount = good;
    // The list's count is a little-endian word after the 8 alignment bytes. FE FF reads as 65534,
    // the largest count that fits the word, since 0xFFFF announces a 32-bit count.
    hugeCount[8] = 0xFE;
    hugeCount[9] = 0xFF;
    std::vector<BYTE> longString = good;
    // "&Long" in UTF-16. The explicit length of 10 is needed because the string would otherwise
    // end at the first zero byte.
    const std::string title("&\0L\0o\0n\0g\0", 10);
    auto text = std::search(longString.begin(), longString.end(), title.begin(), title.end());
    ASSERT_NE(longString.end(), text);
    // The title's length claims more characters than the record holds.
    text[-1] = 0xFF;
    // A length byte of 0xFF says that a 16-bit length follows. These two bytes, taken from the "&"
    // of the title, make it 0xFFF0, or 65520 characters.
    text[0] = 0xF0;
    text[1] = 0xFF;
    CObList withNull;
    CLxToolbarButton first(ID_MB_HELP, -1, L"&Help", FALSE, FALSE);
    withNull.AddTail(&first);
    // The cast picks the overload that adds one object; a bare nullptr would fit the overload
    // taking a list as well.
    withNull.AddTail(static_cast<CObject*>(nullptr));
    CObList foreign;
    CObList inner;
    // Without the cast the overload for lists would be chosen and append the elements of the empty
    // inner list, leaving nothing in the record to reject.
    foreign.AddTail(static_cast<CObject*>(&inner));
    CObList none;

    struct Case
    {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // The cuts go from the front inwards: 8 bytes end just before the count, 14 bytes end inside
    // the first entry, and half the record ends further on. The last two cases store a value of
    // another registry type.
    const std::vector<Case> cases{
        {"empty", REG_BINARY, {}},
        {"one byte", REG_BINARY, {7}},
        {"alignment only", REG_BINARY, std::vector<BYTE>(good.begin(), good.begin() + 8)},
        {"cut in the list", REG_BINARY, std::vector<BYTE>(good.begin(), good.begin() + 14)},
        {"cut in half", REG_BINARY, std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
        {"count beyond the data", REG_BINARY, hugeCount},
        {"string longer than the data", REG_BINARY, longString},
        {"unknown class name", REG_BINARY, unknownClass},
        {"empty entry", REG_BINARY, HandMadeBarRecord(withNull, L"Menu")},
        {"object that is no button", REG_BINARY, HandMadeBarRecord(foreign, L"Menu")},
        {"no titles at all", REG_BINARY, HandMadeBarRecord(none, L"Menu")},
        {"number instead of bytes", REG_DWORD, {1, 0, 0, 0}},
        {"text instead of bytes", REG_SZ, {'a', 0, 'b', 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WriteStateBytes(DefaultMenuKey(path), L"Buttons", c.type, c.bytes);
        StateFrame loaded;
        ASSERT_TRUE(Open(loaded)) << c.what;
        // Removes "&Long", while the saved list lacks "&Edit". Neither the list on show nor the
        // saved one can then be mistaken for the rebuilt default list.
        ASSERT_TRUE(loaded.menuBar.RemoveButton(2)) << c.what;
        EXPECT_TRUE(loaded.menuBar.LoadState(path.Profile())) << c.what;
        EXPECT_EQ(JoinedTitles(kDefaultTitles), JoinedTitles(MenuTitles(loaded.menuBar))) << c.what;
        EXPECT_EQ(std::vector<WPARAM>{IDR_MENUBAR_TEST}, loaded.resets) << c.what;
        EXPECT_EQ(loaded.menuBar.GetDefaultMenu(), loaded.menuBar.GetHMenu()) << c.what;
        // TearDown knows the two member frames only, so this one is closed here before the next
        // case opens its own.
        loaded.DestroyWindow();
    }
}

TEST_F(MenuBarStateTest, OriginalItemsOfAnotherMenuResourceMakeTheListRebuilt)
{
    // Must exist before the save, because the original items are kept only with a workspace made
    // this way.
    CLxWorkspace workspace(TRUE);
    SaveCustomised();
    EXPECT_FALSE(ReadStateBytes(DefaultMenuKey(path), L"OriginalItems").empty());
    ASSERT_TRUE(Open(second));
    second.menuBar.LoadState(path.Profile());
    EXPECT_EQ(JoinedTitles(kCustomTitles), JoinedTitles(MenuTitles(second.menuBar))) << "the resource did not change";
    EXPECT_TRUE(second.resets.empty());

    // The saved original items name a title the resource no longer has.
    CObList other;
    CLxToolbarButton extra(ID_MB_UNDO, -1, L"&Extra", FALSE, FALSE);
    // The "Buttons" value stays as saved, so the difference in the original items alone causes the
    // rebuild below.
    other.AddTail(&extra);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        other.Serialize(ar);
        // Closing flushes the archive into the file; the length read below would otherwise miss
        // buffered bytes.
        ar.Close();
    }
    // Taken before Detach, which hands over the buffer and leaves the file empty. The buffer then
    // belongs to the test, which frees it.
    const UINT size = static_cast<UINT>(file.GetLength());
    BYTE* data = file.Detach();
    WriteStateBytes(DefaultMenuKey(path), L"OriginalItems", REG_BINARY, std::vector<BYTE>(data, data + size));
    std::free(data);
    StateFrame third;
    ASSERT_TRUE(Open(third));
    third.menuBar.LoadState(path.Profile());
    EXPECT_EQ(JoinedTitles(kDefaultTitles), JoinedTitles(MenuTitles(third.menuBar)));
    EXPECT_EQ(std::vector<WPARAM>{IDR_MENUBAR_TEST}, third.resets);
}

TEST_F(MenuBarStateTest, ADefaultMenuWithoutResourceIdIsReportedWithTheFramesHelpContext)
{
    frame.menuBar.SetDefaultMenuResId(0);
    struct Case
    {
        LRESULT context;
        WPARAM reported;
    };
    // Nothing has been saved here, so both loads rebuild and report. A context of 0 is passed on
    // as 0 and not lowered by the base.
    for (const Case& c : {Case{kHelpContextBase + 77, 77}, Case{0, 0}}) {
        frame.resets.clear();
        frame.helpContext = c.context;
        frame.menuBar.LoadState(path.Profile());
        EXPECT_EQ(std::vector<WPARAM>{c.reported}, frame.resets) << c.context;
    }
}

TEST_F(MenuBarStateTest, RestoreOriginalStateReloadsTheMenuAndReplacesItsHandleEverywhere)
{
    const HMENU old = frame.menuBar.GetDefaultMenu();
    // Gives the frame the old handle, so the test can see it replaced there too.
    frame.m_hMenuDefault = old;
    ASSERT_TRUE(frame.menuBar.RemoveButton(0));
    frame.menuBar.EnableCustomizeButton(TRUE, 33999, L"Customize");
    EXPECT_TRUE(frame.menuBar.RestoreOriginalState());
    const HMENU fresh = frame.menuBar.GetDefaultMenu();
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(::IsMenu(old)) << "the old menu is destroyed";
    EXPECT_FALSE(CLxMenuHash::Instance.HasMenu(old));
    EXPECT_EQ(fresh, frame.menuBar.GetHMenu());
    EXPECT_EQ(fresh, frame.m_hMenuDefault);
    std::vector<CString> titles = MenuTitles(frame.menuBar);
    // Four titles from the resource and the customise button, which is taken off before the titles
    // are compared.
    ASSERT_EQ(5u, titles.size());
    titles.pop_back();
    EXPECT_EQ(JoinedTitles(kDefaultTitles), JoinedTitles(titles));
    EXPECT_EQ(frame.menuBar.GetCustomizeButton(), frame.menuBar.GetButton(4)) << "the customise button stays last";
}

TEST_F(MenuBarStateTest, ResetAllImagesKeepsTheListOnShow)
{
    SaveCustomised();
    frame.menuBar.ResetAllImages();
    EXPECT_EQ(JoinedTitles(kCustomTitles), JoinedTitles(MenuTitles(frame.menuBar)));
}

TEST_F(MenuBarStateTest, ResetMenuFromResourceNeedsAWorkspaceThatKeepsOriginalItems)
{
    EXPECT_FALSE(frame.menuBar.ResetMenuFromResource(IDR_MENUBAR_TEST)) << "no workspace";
    // Constructing the workspace is enough for the bar to find it; it must live until the end of
    // the calls below.
    CLxWorkspace workspace(TRUE);
    EXPECT_FALSE(frame.menuBar.ResetMenuFromResource(0));
    EXPECT_TRUE(frame.menuBar.GetOriginalButtons().IsEmpty());
    EXPECT_FALSE(frame.menuBar.ResetMenuFromResource(9999)) << "no such menu";
    ASSERT_TRUE(frame.menuBar.ResetMenuFromResource(IDR_MENUBAR_TEST));
    const CObList& items = frame.menuBar.GetOriginalButtons();
    ASSERT_EQ(4, items.GetCount());
    const auto* file = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, items.GetHead());
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(L"&File", file->m_strText);
    EXPECT_EQ(6, file->GetCommands().GetCount());
    // "&Help" has no sub-menu, so its original item is checked as a plain button by its command
    // id.
    const auto* help = static_cast<const CLxToolbarButton*>(items.GetTail());
    EXPECT_EQ(static_cast<UINT>(ID_MB_HELP), help->m_nID);
}

namespace {

// The application's own class for menu titles.
class OriginalTitleButton : public CLxToolbarMenuButton {
    DECLARE_DYNCREATE(OriginalTitleButton)
};
IMPLEMENT_DYNCREATE(OriginalTitleButton, CLxToolbarMenuButton)

} // namespace

// The original items of a menu are made like its titles: sub-menus of the bar's menu button class.
TEST_F(MenuBarStateTest, ResetMenuFromResourceMakesSubMenusOfTheMenuButtonClass)
{
    CLxWorkspace workspace(TRUE);
    frame.menuBar.m_menuButtonClass = RUNTIME_CLASS(OriginalTitleButton);
    const BOOL built = frame.menuBar.ResetMenuFromResource(IDR_MENUBAR_TEST);
    // Put back before the assertion, which would leave the test with the substitute class still
    // set.
    frame.menuBar.m_menuButtonClass = RUNTIME_CLASS(CLxToolbarMenuButton);
    ASSERT_TRUE(built);
    const CObList& items = frame.menuBar.GetOriginalButtons();
    ASSERT_EQ(4, items.GetCount());
    const auto* file = static_cast<const CLxToolbarButton*>(items.GetHead());
    // Compares the exact class; a downcast to the base class would also succeed for an ordinary
    // menu button.
    EXPECT_EQ(RUNTIME_CLASS(OriginalTitleButton), file->GetRuntimeClass());
    EXPECT_EQ(L"&File", file->m_strText);
    EXPECT_EQ(6, static_cast<const CLxToolbarMenuButton*>(file)->GetCommands().GetCount());
}

// The first process saves a customised menu bar and tool bar; a second run of this program reads them back.
TEST_F(MenuBarStateTest, StateSavedByOneProcessIsReadByTheNext)
{
    wchar_t child[8] = L"";
    // A value too long for the buffer still returns a length above zero, so 8 characters are
    // enough to tell whether the variable is set.
    if (::GetEnvironmentVariableW(kChildKeyVariable, child, 8) > 0)
        GTEST_SKIP() << "run by the first process only";
    SaveCustomised();
    CLxToolBar bar;
    ASSERT_TRUE(OpenSharedToolBar(frame, bar));
    ASSERT_TRUE(bar.RemoveButton(0));
    bar.SetWindowText(L"Main bar");
    bar.SetMRUWidth(321);
    ASSERT_TRUE(bar.SaveState(path.Profile()));
    WCHAR exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // The quotes keep a path with spaces in one piece, and the filter limits the second run to the
    // reading test.
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=MenuBarStateChild.*";
    ::SetEnvironmentVariableW(kChildKeyVariable, path.Root());
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    // The child inherits this process's environment, so the variable is set just before the start
    // and removed right after it, ahead of the assertion. CreateProcessW may write to the command
    // line, hence the mutable buffer.
    const BOOL started =
        ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableW(kChildKeyVariable, nullptr);
    ASSERT_TRUE(started);
    ::WaitForSingleObject(process.hProcess, 120000);
    // Stays 99 if the exit code can't be read. A child still running after the two-minute wait
    // gives a non-zero code too, so both count as failures.
    DWORD code = 99;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    EXPECT_EQ(0u, code) << "the second process did not read the saved list";
}

// Stands outside the fixture, which would open a registry area and frame of its own. In an
// ordinary run the variable is missing and the test is skipped.
TEST(MenuBarStateChild, ReadsTheListTheFirstProcessSaved)
{
    wchar_t root[MAX_PATH] = L"";
    if (::GetEnvironmentVariableW(kChildKeyVariable, root, MAX_PATH) == 0)
        GTEST_SKIP() << "run as the second process only";
    ResetToolBarStatics();
    StateRegistryArea path(L"LxMenuBarStateTest", root);
    path.Keep();
    StateFrame frame;
    ASSERT_TRUE(frame.CreateFrame(CRect(100, 100, 600, 400)));
    frame.menuBar.SetDefaultMenuResId(IDR_MENUBAR_TEST);
    EXPECT_TRUE(frame.menuBar.LoadState(path.Profile()));
    EXPECT_EQ(JoinedTitles(kCustomTitles), JoinedTitles(MenuTitles(frame.menuBar)));
    EXPECT_TRUE(frame.resets.empty());
    CLxToolBar bar;
    ASSERT_TRUE(OpenSharedToolBar(frame, bar));
    // Clears the width first, so the 321 expected below can come only from the saved record.
    bar.SetMRUWidth(0);
    EXPECT_TRUE(bar.LoadState(path.Profile()));
    // The first button is missing because the saving process removed it. The extra parentheses
    // keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP}), BarCommands(bar));
    CString name;
    bar.GetWindowText(name);
    EXPECT_EQ(L"Main bar", name);
    EXPECT_EQ(321, bar.GetMRUWidth()) << "the docking record";
    bar.DestroyWindow();
    frame.DestroyWindow();
}
