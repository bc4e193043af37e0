// User tools: ids from the manager's range, their order, their registry state read back, a tool run through
// the shell with its arguments and initial folder, their default icons and the icon copied to the clipboard;
// the tools page's menus of predefined texts.
#include "CustomizeFixture.h"

#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolsPage.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/MouseManager.h"
#include "uilib/visual/VisualManager.h"

#include <memory>
#include <sddl.h>

namespace {

// The range holds exactly three ids, 33001 to 33003, with the placeholder just below it. Tests
// rely on that size: a fourth tool is refused, and the page's message speaks of "up to 3 tools".
// Widening the range means changing those tests too.
constexpr UINT kToolPlaceholder = 33000;
constexpr UINT kFirstTool = 33001;
constexpr UINT kLastTool = 33003;

struct ToolFields {
    std::wstring text;
    std::wstring command;
    std::wstring arguments;
    std::wstring folder;
    UINT id;
};

// Copies the tools in list order into plain values, so a list can be compared by content after the
// tool objects themselves have been removed and made anew.
std::vector<ToolFields> Fields(const CLxUserToolsManager& tools)
{
    std::vector<ToolFields> fields;
    // GetNext returns the current element and moves pos on, so the loop header has no step of its
    // own; pos becomes null after the last tool.
    for (POSITION pos = tools.GetTools().GetHeadPosition(); pos != nullptr;) {
        const auto* tool = static_cast<const CLxUserTool*>(tools.GetTools().GetNext(pos));
        fields.push_back({static_cast<LPCTSTR>(tool->menuText), static_cast<LPCTSTR>(tool->GetCommand()),
                          static_cast<LPCTSTR>(tool->arguments), static_cast<LPCTSTR>(tool->initialFolder),
                          tool->commandId});
    }
    return fields;
}

// Comparing two vectors of ToolFields uses this operator for their elements. It has to stay in the
// namespace of ToolFields, where the lookup from inside the standard library finds it.
bool operator==(const ToolFields& a, const ToolFields& b)
{
    return a.text == b.text && a.command == b.command && a.arguments == b.arguments && a.folder == b.folder &&
           a.id == b.id;
}

// A tool whose icon the test gives, with its pale copy in sight.
class CIconTool : public CLxUserTool {
public:
    // The old icons are dropped before the new handle is stored, since a pale copy made from the
    // earlier icon would otherwise be drawn for the new one.
    void UseIcon(HICON icon)
    {
        DeleteIcons();
        m_icon = icon;
    }
    HICON PaleIcon() const { return m_paleIcon; }
};

// A look that asks for pale images.
class CPaleToolLook : public CLxVisualManager {
    // SetDefaultManager is given only the runtime class, so the look has to be one that can be
    // created dynamically.
    DECLARE_DYNCREATE(CPaleToolLook)
public:
    BOOL UseAlternateImages() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CPaleToolLook, CLxVisualManager)

} // namespace

TEST(UserToolsTest, ToolsAreSavedInTheRegistryAndReadBack)
{
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
    // Constructing a manager registers it as the instance. Later tests count on this when they
    // reach the tools through the workspace, the frame services or the dialog services without
    // passing the manager along.
    ASSERT_EQ(&tools, CLxUserToolsManager::Instance);
    // The expected ids also fix the order in which they are handed out: the first tool gets 33001,
    // the second 33002. The second entry leaves arguments and folder empty, so empty texts have to
    // survive the round trip as well.
    const ToolFields written[] = {
        {L"&Notepad", L"notepad.exe", L"readme.txt", L"C:\\windows", kFirstTool},
        {L"Home page", L"https://example.org/", L"", L"", kFirstTool + 1},
    };
    for (const ToolFields& f : written) {
        CLxUserTool* tool = tools.CreateNewTool();
        ASSERT_NE(nullptr, tool);
        EXPECT_EQ(f.id, tool->commandId);
        tool->menuText = f.text.c_str();
        tool->SetCommand(f.command.c_str());
        tool->arguments = f.arguments.c_str();
        tool->initialFolder = f.folder.c_str();
    }
    ASSERT_TRUE(tools.SaveState(L"ToolsTest"));
    // With the list emptied first, what Fields returns after the load can only have come from the
    // registry.
    tools.RemoveAllTools();
    ASSERT_TRUE(tools.LoadState(L"ToolsTest"));
    EXPECT_EQ((std::vector<ToolFields>(std::begin(written), std::end(written))), Fields(tools));
    EXPECT_NE(nullptr, tools.FindTool(kFirstTool + 1)->GetIcon()) << "a link has the default icon";

    CLxUserToolsManager none(kToolPlaceholder, kFirstTool, kLastTool);
    EXPECT_FALSE(none.LoadState(L"NoSuchProfile"));
    EXPECT_TRUE(none.GetTools().IsEmpty());
}

TEST(UserToolsTest, ToolsAreNotLoadedFromAKeyThatCannotBeWritten)
{
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
    // This tool stays in the list until the load, so the last check shows that a refused load also
    // leaves no earlier tools in memory.
    ASSERT_NE(nullptr, tools.CreateNewTool());
    ASSERT_TRUE(tools.SaveState(L"ToolsLocked"));
    HKEY key = nullptr;
    // The rights of a key handle are settled when it is opened. This one is opened while the key
    // still has its usual access, so it can change the access list both now and after the
    // restriction.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, L"ToolsLocked", 0, WRITE_DAC | DELETE, &key));
    // Everyone may read the key, change its access and delete it, but not set its values.
    const auto setAccess = [key](const wchar_t* sddl) {
        // The conversion allocates the descriptor, which is why it is released with LocalFree. A
        // failing assertion here leaves only the lambda, not the test.
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(
            ::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
        EXPECT_EQ(ERROR_SUCCESS, ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor));
        ::LocalFree(descriptor);
    };
    // 0x70019 is KEY_READ (0x20019) plus DELETE (0x10000) and WRITE_DAC (0x40000); the bits for
    // setting values and creating subkeys are absent. The P flag blocks inherited entries, which
    // could otherwise grant writing again.
    setAccess(L"D:P(A;;0x70019;;;WD)");
    HKEY readable = nullptr;
    // The key must still open for reading; otherwise the failed load could be put down to an
    // unreadable key rather than to the missing right to write.
    EXPECT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, L"ToolsLocked", 0, KEY_READ, &readable));
    if (readable != nullptr)
        ::RegCloseKey(readable);
    // The load has to run while the restriction is in force. Its result is kept and checked only
    // after the access is restored and the key deleted, so the cleanup does not depend on the
    // outcome.
    const BOOL loaded = tools.LoadState(L"ToolsLocked");
    setAccess(L"D:P(A;;KA;;;WD)");
    ::RegCloseKey(key);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"ToolsLocked");
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(tools.GetTools().IsEmpty());
}

TEST(UserToolsTest, TheWorkspaceSavesTheToolsWithItsStateAndReadsThemBack)
{
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    tool->menuText = L"&Editor";
    tool->SetCommand(L"notepad.exe");
    {
        // The workspace is handed no tools manager, so the tools coming back shows that it finds
        // the live one by itself. The tool pointer from above is not used again once
        // RemoveAllTools has run.
        CLxWorkspace workspace;
        ASSERT_TRUE(workspace.SaveState(L"ToolsWorkspace", nullptr));
        tools.RemoveAllTools();
        ASSERT_TRUE(workspace.LoadState(L"ToolsWorkspace", nullptr));
    }
    const ToolFields expected[] = {{L"&Editor", L"notepad.exe", L"", L"", kFirstTool}};
    EXPECT_EQ((std::vector<ToolFields>(std::begin(expected), std::end(expected))), Fields(tools));
}

namespace {

// A tool that only counts its runs.
class CCountingTool : public CLxUserTool {
    // The manager makes its tools from the runtime class passed to its constructor, so
    // CreateNewTool returns objects of this type. The counter is static so that the test can read
    // it without casting the tool.
    DECLARE_SERIAL(CCountingTool)
public:
    BOOL Invoke() override
    {
        ++Runs;
        return TRUE;
    }
    static int Runs;
};
IMPLEMENT_SERIAL(CCountingTool, CLxUserTool, 1)
int CCountingTool::Runs = 0;

} // namespace

TEST(UserToolsTest, ADoubleClickBoundToAToolRunsTheTool)
{
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool, RUNTIME_CLASS(CCountingTool));
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    CLxMouseManager mouse;
    mouse.AddView(5, L"Messages");
    // The path under test: view 5 is bound to the tool's command id, the double click looks up
    // that command, and because the id belongs to a tool the call ends in Invoke. The count must
    // be exactly one, so a command carried out twice would fail as well.
    mouse.SetViewCommand(5, tool->commandId);
    CCountingTool::Runs = 0;
    EXPECT_TRUE(LxFrameServices().ExecuteViewDoubleClick(nullptr, 5));
    EXPECT_EQ(1, CCountingTool::Runs);
}

TEST(UserToolsTest, SavedToolsOutsideTheRangeAreNotReadBack)
{
    {
        // The wide manager lives in its own scope, so it is gone before the narrow one is made and
        // only one manager exists at a time.
        CLxUserToolsManager wide(kToolPlaceholder, kFirstTool, kLastTool);
        for (const wchar_t* name : {L"First", L"Second"}) {
            CLxUserTool* tool = wide.CreateNewTool();
            ASSERT_NE(nullptr, tool);
            tool->menuText = name;
        }
        ASSERT_TRUE(wide.SaveState(L"RangeTest"));
    }
    // "First" was saved with 33001 and "Second" with 33002. This range begins at 33002, so only
    // "Second" fits; the entry left out does not make the load as a whole fail.
    CLxUserToolsManager narrow(kToolPlaceholder, kFirstTool + 1, kLastTool);
    ASSERT_TRUE(narrow.LoadState(L"RangeTest"));
    ASSERT_EQ(1, narrow.GetTools().GetCount());
    EXPECT_STREQ(L"Second", static_cast<CLxUserTool*>(narrow.GetTools().GetHead())->menuText);
}

TEST(UserToolsTest, IdsComeFromTheRangeAndToolsMoveWithinTheList)
{
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
    CLxUserTool* first = tools.CreateNewTool();
    CLxUserTool* second = tools.CreateNewTool();
    CLxUserTool* third = tools.CreateNewTool();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(nullptr, tools.CreateNewTool()) << "the range is full";
    // A move past either end of the list is refused, here for the first tool upwards and the third
    // downwards.
    EXPECT_FALSE(tools.MoveToolUp(first));
    EXPECT_FALSE(tools.MoveToolDown(third));
    // The order goes from first, second, third to second, first, third. Removing second then frees
    // 33002 in the middle of the range, and the next new tool must take that id although 33001 and
    // 33003 are in use.
    EXPECT_TRUE(tools.MoveToolDown(first));
    EXPECT_EQ(second, tools.GetTools().GetHead());
    EXPECT_TRUE(tools.RemoveTool(second));
    CLxUserTool* again = tools.CreateNewTool();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(kFirstTool + 1, again->commandId) << "the freed id is taken again";
    EXPECT_EQ(nullptr, tools.FindTool(kLastTool + 1));
    EXPECT_FALSE(tools.InvokeTool(kLastTool + 1));
    EXPECT_FALSE(tools.InvokeTool(again->commandId)) << "an empty command runs nothing";
}

TEST(UserToolsTest, ARunToolOpensItsCommandWithItsArgumentsInItsInitialFolder)
{
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The wait below looks only for the existence of the report, so a file left over from an
    // earlier run would end it at once. The folder therefore has to be fresh.
    const std::wstring folder = lxtest::FreshScratchDir("user_tool_run");
    // This test program itself, running no test, writes its report where the tool started it.
    tool->SetCommand(self);
    // The filter matches no test, which also keeps the started program from running this test and
    // starting itself again. The report's name is relative, so finding it in the folder proves
    // both the arguments and the initial folder.
    tool->arguments = L"--gtest_filter=NoSuchTest --gtest_output=xml:ran.xml";
    tool->initialFolder = folder.c_str();
    ASSERT_TRUE(tools.InvokeTool(tool->commandId));
    const std::wstring report = folder + L"\\ran.xml";
    BOOL found = FALSE;
    // The started program writes its report in its own time, so the test polls: up to 300 rounds
    // of 50 ms, about 15 seconds, ending early once the file is there.
    for (int i = 0; i < 300 && !found; ++i) {
        found = ::GetFileAttributesW(report.c_str()) != INVALID_FILE_ATTRIBUTES;
        ::Sleep(50);
    }
    EXPECT_TRUE(found) << "the tool ran with its arguments in its folder";
}

namespace {

class ToolsPageTest : public CustomizeTest {
protected:
    // The manager's menus of predefined argument and folder texts (0: none).
    explicit ToolsPageTest(UINT argumentsMenu = 0, UINT foldersMenu = 0)
        : tools(kToolPlaceholder, kFirstTool, kLastTool, nullptr, argumentsMenu, foldersMenu)
    {
    }
    // The manager is a member and so exists before any of this runs, which lets the sheet find it
    // when its tools page is made. The page pointer is valid only as long as this sheet is open.
    void SetUp() override
    {
        CustomizeTest::SetUp();
        ASSERT_EQ(&tools, CLxUserToolsManager::Instance);
        ASSERT_NE(nullptr, OpenSheet());
        page = sheet->GetToolsPage();
        ASSERT_NE(nullptr, page);
        ShowPage(page);
    }
    // The sheet is closed first, while the manager it works with and the base fixture's state
    // still exist; the manager goes only with the fixture object.
    void TearDown() override
    {
        CloseSheet();
        CustomizeTest::TearDown();
    }
    // Clicks the list's New button and names the new item in place.
    void AddTool(LPCTSTR name)
    {
        CToolsList& list = page->GetToolsList();
        CLxButton* button = list.GetButton(0);
        ASSERT_NE(nullptr, button);
        CRect client;
        button->GetClientRect(client);
        const LPARAM at = MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y);
        button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        button->SendMessage(WM_LBUTTONUP, 0, at);
        PumpCustomize(30);
        // The list view returns the edit of a label being edited and null when there is none, so
        // the assertion below also shows that the click began naming an item.
        HWND edit = reinterpret_cast<HWND>(list.GetList()->SendMessage(LVM_GETEDITCONTROL));
        ASSERT_NE(nullptr, edit);
        ::SetWindowTextW(edit, name);
        ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
        PumpCustomize(30);
    }

    CLxUserToolsManager tools;
    CLxToolsPage* page = nullptr;
};

} // namespace

namespace {

// The tools page of a sheet made while the library's own dialogs are drawn in the look.
class ToolsPageStyledTest : public ToolsPageTest {
protected:
    void SetUp() override
    {
        // The setting has to be in place before the base SetUp, because the sheet is created
        // there.
        styled = std::make_unique<StyledBuiltInDialogs>();
        ToolsPageTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the sheet is closed while the styled setting still holds, and only
        // then is the setting taken back.
        ToolsPageTest::TearDown();
        styled.reset();
    }

    std::unique_ptr<StyledBuiltInDialogs> styled;
};

} // namespace

TEST_F(ToolsPageStyledTest, TheToolsListIsThePagesOwnAndMakesTools)
{
    ASSERT_NE(nullptr, page->GetToolsList().GetSafeHwnd()) << "the page's own list is bound";
    AddTool(L"Editor");
    EXPECT_EQ(1, tools.GetTools().GetCount());
}

namespace {

// Reads and closes the first message box the thread shows while it lives (a dialog with the box's text static
// and no tabs).
class MessageBoxReader {
public:
    // A message box blocks its caller in a loop of its own, but that loop dispatches the thread's
    // timers, so Tick runs while the box is open. The timer callback carries no object, hence the
    // static pointer, which allows one reader at a time.
    MessageBoxReader() : m_timer(::SetTimer(nullptr, 0, 20, Tick)) { s_reader = this; }
    ~MessageBoxReader()
    {
        ::KillTimer(nullptr, m_timer);
        // A tick that comes after this finds no reader and does nothing.
        s_reader = nullptr;
    }
    MessageBoxReader(const MessageBoxReader&) = delete;
    MessageBoxReader& operator=(const MessageBoxReader&) = delete;

    BOOL seen = FALSE;
    CString text;
    BOOL hasIcon = FALSE;

private:
    // Returns TRUE to go on to the thread's next window and FALSE to stop at the box. An open
    // customize sheet belongs to the same thread and may also be a dialog, so a tab control rules
    // a window out.
    static BOOL CALLBACK Find(HWND window, LPARAM)
    {
        wchar_t name[32] = {};
        ::GetClassNameW(window, name, 31);
        HWND textStatic = ::GetDlgItem(window, 0xFFFF);
        if (::lstrcmpW(name, L"#32770") != 0 || !::IsWindowVisible(window) || textStatic == nullptr ||
            ::FindWindowExW(window, nullptr, L"SysTabControl32", nullptr) != nullptr)
            return TRUE;
        wchar_t buffer[256] = {};
        ::GetWindowTextW(textStatic, buffer, 255);
        s_reader->text = buffer;
        for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // The type is a value in the low style bits, not a flag, so it is masked before
            // comparing. Buttons use the same bits for their own types, so the child must also
            // return an icon handle.
            if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                ::SendMessageW(child, STM_GETICON, 0, 0) != 0)
                s_reader->hasIcon = TRUE;
        }
        // The flag keeps later ticks from handling another box. The close is posted, not sent, so
        // the enumeration is over before the box goes away.
        s_reader->seen = TRUE;
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_reader != nullptr && !s_reader->seen)
            ::EnumThreadWindows(::GetCurrentThreadId(), Find, 0);
    }

    static MessageBoxReader* s_reader;
    UINT_PTR m_timer;
};

MessageBoxReader* MessageBoxReader::s_reader = nullptr;

} // namespace

// Also without the styled dialogs, the page's edits and browse button are the library's own controls.
TEST_F(ToolsPageTest, TheEditsAndBrowseButtonAreLibraryControls)
{
    // The claim is about the plain dialogs, so a styled setting left on by another test must stop
    // this one.
    ASSERT_FALSE(g_globalUiData.styledBuiltInDialogs);
    ExpectControlsBoundAs(page, {
                                    {IDC_LX_TOOL_COMMAND, RUNTIME_CLASS(CLxEdit)},
                                    {IDC_LX_TOOL_ARGUMENTS, RUNTIME_CLASS(CLxEdit)},
                                    {IDC_LX_TOOL_FOLDER, RUNTIME_CLASS(CLxEdit)},
                                    {IDC_LX_TOOL_BROWSE, RUNTIME_CLASS(CLxButton)},
                                });
}

TEST_F(ToolsPageTest, NewToolsAreNamedInPlaceAndEditedUpToTheRange)
{
    EXPECT_FALSE(page->GetDlgItem(IDC_LX_TOOL_COMMAND)->IsWindowEnabled()) << "no tool selected";
    // Without a selected tool a text reaching a field is emptied again.
    page->SetDlgItemText(IDC_LX_TOOL_ARGUMENTS, L"stray");
    CString stray;
    page->GetDlgItemText(IDC_LX_TOOL_ARGUMENTS, stray);
    EXPECT_STREQ(L"", stray);
    AddTool(L"Editor");
    ASSERT_EQ(1, tools.GetTools().GetCount());
    CLxUserTool* tool = static_cast<CLxUserTool*>(tools.GetTools().GetHead());
    EXPECT_STREQ(L"Editor", tool->menuText);
    EXPECT_EQ(kFirstTool, tool->commandId);
    EXPECT_EQ(tool, page->GetSelectedTool());
    ASSERT_TRUE(page->GetDlgItem(IDC_LX_TOOL_COMMAND)->IsWindowEnabled());
    // The page has no apply step here: the texts typed into the three fields must reach the
    // selected tool by themselves.
    page->SetDlgItemText(IDC_LX_TOOL_COMMAND, L"notepad.exe");
    page->SetDlgItemText(IDC_LX_TOOL_ARGUMENTS, L"notes.txt");
    page->SetDlgItemText(IDC_LX_TOOL_FOLDER, L"C:\\temp");
    PumpCustomize(20);
    EXPECT_STREQ(L"notepad.exe", tool->GetCommand());
    EXPECT_STREQ(L"notes.txt", tool->arguments);
    EXPECT_STREQ(L"C:\\temp", tool->initialFolder);

    // With "Editor" these two use up the three ids, so the next item has no id left.
    AddTool(L"Second");
    AddTool(L"Third");
    CString told;
    {
        // The reader takes the first box shown while it lives, so it is created just before the
        // fourth tool. The text is copied out because the reader ends with this scope.
        MessageBoxReader box;
        AddTool(L"Fourth");
        EXPECT_TRUE(box.seen);
        told = box.text;
    }
    EXPECT_EQ(3, tools.GetTools().GetCount());
    EXPECT_EQ(3, page->GetToolsList().GetCount()) << "the fourth item is removed again";
    EXPECT_STREQ(L"You may define up to 3 tools.", told);
}

namespace {

// Chooses the second item of the open menu by real input: down twice, then Enter.
void CALLBACK ChooseSecondMenuItem(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer keeps ticking until a menu window is visible. It is then stopped before the keys
    // are sent, so they go out once. A menu opens with no item selected, so the first Down lands
    // on the first item and the second Down on the second.
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !::IsWindowVisible(menu))
        return;
    ::KillTimer(nullptr, id);
    INPUT keys[] = {KeyInput(VK_DOWN, FALSE), KeyInput(VK_DOWN, TRUE),    KeyInput(VK_DOWN, FALSE),
                    KeyInput(VK_DOWN, TRUE),  KeyInput(VK_RETURN, FALSE), KeyInput(VK_RETURN, TRUE)};
    ::SendInput(6, keys, sizeof(INPUT));
}

// The tools page of a manager with menus of predefined argument and folder texts.
class ToolsPageMenusTest : public ToolsPageTest {
protected:
    ToolsPageMenusTest() : ToolsPageTest(IDR_CT_ARGUMENTS, IDR_CT_FOLDERS) {}
};

} // namespace

TEST_F(ToolsPageMenusTest, MenuButtonsTypeTheChosenTextIntoTheirFieldsAtTheCaret)
{
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    tool->menuText = L"Viewer";
    // SetUp opened the sheet before this tool existed, so the sheet is opened again to list it.
    // The page has to be fetched anew, as the old pointer belonged to the closed sheet.
    CloseSheet();
    ASSERT_NE(nullptr, OpenSheet());
    page = sheet->GetToolsPage();
    ShowPage(page);
    CToolsList& list = page->GetToolsList();
    ASSERT_EQ(1, list.GetCount());
    list.SelectItem(0);
    PumpCustomize(20);
    ASSERT_EQ(tool, page->GetSelectedTool());
    struct Case {
        int button;
        int edit;
        const wchar_t* before;
        const wchar_t* after;
    };
    const Case cases[] = {
        {IDC_LX_TOOL_ARGUMENTS_MENU, IDC_LX_TOOL_ARGUMENTS, L"-open ", L"-open $(ItemName)"},
        {IDC_LX_TOOL_FOLDER_MENU, IDC_LX_TOOL_FOLDER, L"", L"$(TargetDir)"},
    };
    for (const Case& c : cases) {
        CWnd* button = page->GetDlgItem(c.button);
        ASSERT_TRUE(button->IsWindowVisible() && button->IsWindowEnabled()) << c.button;
        CEdit* edit = static_cast<CEdit*>(page->GetDlgItem(c.edit));
        edit->SetWindowText(c.before);
        // The caret is put behind the existing text. For "-open " that is position 6, and the
        // chosen "$(ItemName)" must be added there instead of replacing the text.
        const int end = static_cast<int>(wcslen(c.before));
        edit->SetSel(end, end);
        // The timer is set before the click because the menu runs its own loop, and the messages
        // sent below may not return until an item is chosen. The timer is stopped again afterwards
        // in case no menu came up.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, ChooseSecondMenuItem);
        button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        ::KillTimer(nullptr, timer);
        PumpCustomize(30);
        CString text;
        edit->GetWindowText(text);
        EXPECT_STREQ(c.after, text) << c.button;
    }
    // Text put in by a menu must reach the tool just as typed text does.
    EXPECT_STREQ(L"-open $(ItemName)", tool->arguments);
    EXPECT_STREQ(L"$(TargetDir)", tool->initialFolder);
}

namespace {

// What the sheet's hook saw: the tool it was given and the page's selected tool at that moment.
std::vector<std::pair<CLxUserTool*, CLxUserTool*>>& BeforeChangeCalls()
{
    // The list is shared by all hook sheets and outlives a test, so a test clears it before the
    // change it wants to observe.
    static std::vector<std::pair<CLxUserTool*, CLxUserTool*>> calls;
    return calls;
}

class CToolHookSheet : public CLxToolbarCustomize {
public:
    using CLxToolbarCustomize::CLxToolbarCustomize;
    void OnBeforeChangeTool(CLxUserTool* previous) override
    {
        CLxToolsPage* tools = GetToolsPage();
        // The selection is recorded at the time of the call, since it has already moved on when
        // the test looks. The page may not exist yet, so a null page is recorded as no selection.
        BeforeChangeCalls().emplace_back(previous, tools != nullptr ? tools->GetSelectedTool() : nullptr);
    }
};

} // namespace

TEST_F(ToolsPageTest, TheHookBeforeAChangeOfToolSeesThePreviousToolStillSelected)
{
    CLxUserTool* first = tools.CreateNewTool();
    CLxUserTool* second = tools.CreateNewTool();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    first->menuText = L"First";
    second->menuText = L"Second";
    CloseSheet();
    // The fixture's sheet is replaced by one with the hook. It is kept in the same member, so
    // TearDown closes it like the usual one.
    sheet = new CToolHookSheet(frame, TRUE, CLxToolbarCustomize::TextLabels);
    ASSERT_TRUE(sheet->CreateModeless());
    page = sheet->GetToolsPage();
    ASSERT_NE(nullptr, page);
    ShowPage(page);
    CToolsList& list = page->GetToolsList();
    ASSERT_EQ(2, list.GetCount());
    list.SelectItem(0);
    PumpCustomize(20);
    ASSERT_EQ(first, page->GetSelectedTool());
    // Selecting the first tool may already have called the hook. Clearing here makes front() the
    // first call of the change from "First" to "Second"; how many calls follow is left open.
    BeforeChangeCalls().clear();
    list.SelectItem(1);
    PumpCustomize(20);
    ASSERT_EQ(second, page->GetSelectedTool());
    ASSERT_FALSE(BeforeChangeCalls().empty());
    EXPECT_EQ(first, BeforeChangeCalls().front().first);
    EXPECT_EQ(first, BeforeChangeCalls().front().second) << "the previous tool is still the selected one";
}

TEST_F(ToolsPageTest, AFullRangeIsToldInTheWindowsOwnMessageBoxWithoutAnIcon)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(nullptr, tools.CreateNewTool());
    // The application's record is emptied and the reader set up before the call, because
    // CreateNewTool does not return until its box is closed, and the reader is what closes it.
    CustomizeApp().m_messages.clear();
    MessageBoxReader box;
    EXPECT_EQ(nullptr, page->CreateNewTool());
    EXPECT_TRUE(box.seen);
    EXPECT_STREQ(L"You may define up to 3 tools.", box.text);
    EXPECT_FALSE(box.hasIcon);
    EXPECT_TRUE(CustomizeApp().m_messages.empty()) << "not the application's message box";
}

TEST(UserToolsTest, DefaultIconsAreSharedAndAToolsIconIsCopiedOnTheButtonFace)
{
    struct Case {
        const wchar_t* command;
        // The address of the global handle is kept, not its value, so the handle is read only
        // after a tool has been given its command.
        HICON* shared;
        UINT group;
    };
    // The first command names no existing program that could supply an icon. The second writes its
    // scheme in capitals, so links must be recognised whatever their case.
    const Case cases[] = {
        {L"no-such-tool-here.exe", &g_globalUiData.hiconTool, 16931},
        {L"HTTPS://example.org/", &g_globalUiData.hiconLink, 17100},
    };
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
    const SIZE small = g_globalUiData.smallIconSize;
    for (const Case& c : cases) {
        {
            // The tool ends with this scope, so the checks after it show that the shared icon
            // outlives a tool that used it.
            CLxUserTool tool;
            tool.SetCommand(c.command);
            ASSERT_NE(nullptr, *c.shared) << CStringA(c.command).GetString();
            EXPECT_EQ(*c.shared, tool.GetIcon()) << CStringA(c.command).GetString();
        }
        // An icon group of the module's resources, loaded as the system's shared icon of that size.
        EXPECT_EQ(*c.shared, ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.group), IMAGE_ICON, small.cx,
                                          small.cy, LR_SHARED))
            << c.group;
        EXPECT_NE(nullptr, ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.group))) << c.group;
        // GetIconInfo fails for a destroyed icon, so its success shows that the handle is still
        // good. The two bitmaps it returns are copies that the caller has to delete.
        ICONINFO info = {};
        ASSERT_TRUE(::GetIconInfo(*c.shared, &info)) << "a deleted tool leaves the shared icon";
        BITMAP colour = {};
        ::GetObjectW(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(g_globalUiData.smallIconSize.cx, colour.bmWidth);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
    }
    EXPECT_NE(g_globalUiData.hiconTool, g_globalUiData.hiconLink);

    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    tool->SetCommand(L"no-such-tool-here.exe");
    const SIZE size = g_globalUiData.smallIconSize;
    // A plain bitmap carries no transparency, so the copied icon has to be painted on some
    // background. The expected picture is drawn on the button face colour to match it pixel by
    // pixel.
    TestSurface expected(size.cx, size.cy, ::GetSysColor(COLOR_BTNFACE));
    tool->DrawToolIcon(&expected.Dc(), CRect(CPoint(0, 0), size));
    EXPECT_GT(expected.CountOtherThan(CRect(CPoint(0, 0), size), ::GetSysColor(COLOR_BTNFACE)), 30)
        << "the hammer shows";
    ASSERT_TRUE(tool->CopyIconToClipboard());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HBITMAP copied = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    TestSurface pasted(size.cx, size.cy);
    // The bitmap belongs to the clipboard and may be used only while the clipboard is open, so its
    // pixels are copied out first. A null handle is only skipped here and asserted after closing,
    // since an early return would leave the clipboard open.
    if (copied != nullptr) {
        CDC source;
        source.CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(source.GetSafeHdc(), copied);
        ::BitBlt(pasted.Dc().GetSafeHdc(), 0, 0, size.cx, size.cy, source.GetSafeHdc(), 0, 0, SRCCOPY);
        ::SelectObject(source.GetSafeHdc(), old);
    }
    ::CloseClipboard();
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(0, pasted.CountDifferences(expected));
}

TEST(UserToolsTest, AToolsIconIsDrawnAtItsOwnSizeAndPaleUnderALookOfPaleImages)
{
    const COLORREF red = RGB(200, 0, 0);
    const CRect area(0, 0, 40, 40);
    CIconTool tool;
    tool.UseIcon(SolidIcon(red, 32));
    TestSurface normal(area.Width(), area.Height());
    tool.DrawToolIcon(&normal.Dc(), area);
    // A 32 pixel icon in a 40 pixel square leaves (40 - 32) / 2 = 4 on each side, hence 4 to 36.
    // The next check finds the same 1024 pixels over the whole area, so nothing is drawn outside
    // that square.
    EXPECT_EQ(32 * 32, normal.CountColor(CRect(4, 4, 36, 36), red)) << "centred at its own size";
    EXPECT_EQ(32 * 32, normal.CountOtherThan(area, RGB(255, 255, 255)));
    EXPECT_EQ(nullptr, tool.PaleIcon());

    // The current look is remembered and set again before the first assertion that could end the
    // test, so later tests do not inherit the pale one.
    CRuntimeClass* look = CLxVisualManager::GetInstance()->GetRuntimeClass();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CPaleToolLook));
    TestSurface pale(area.Width(), area.Height());
    tool.DrawToolIcon(&pale.Dc(), area);
    const HICON made = tool.PaleIcon();
    tool.DrawToolIcon(&pale.Dc(), area);
    const HICON kept = tool.PaleIcon();
    CLxVisualManager::SetDefaultManager(look);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, kept) << "made once and kept";
    EXPECT_EQ(0, pale.CountColor(area, red));
    // The point lies inside the icon. The red used has no green at all, so any green shows that
    // the colour was lightened, while the check against white shows that something was still
    // drawn.
    const COLORREF centre = pale.Color(20, 20);
    EXPECT_GT(GetGValue(centre), 0) << "paler than the icon";
    EXPECT_NE(RGB(255, 255, 255), centre);
    EXPECT_EQ(32 * 32, pale.CountOtherThan(area, RGB(255, 255, 255)));
    tool.DeleteIcons();
    EXPECT_EQ(nullptr, tool.PaleIcon());
}

TEST(UserToolsTest, ToolbarsAskTheRegisteredServicesToDrawAToolsIcon)
{
    CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
    CLxUserTool* tool = tools.CreateNewTool();
    ASSERT_NE(nullptr, tool);
    tool->SetCommand(L"no-such-tool-here.exe");
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const CRect area(0, 0, 40, 40);
    TestSurface expected(area.Width(), area.Height(), face);
    tool->DrawToolIcon(&expected.Dc(), area);
    struct Case {
        UINT command;
        BOOL drawn;
    };
    // One command with a tool, one id inside the range that no tool has taken, and the placeholder
    // outside the range. For the last two the call must return FALSE and leave the surface
    // untouched.
    const Case cases[] = {{tool->commandId, TRUE}, {kLastTool, FALSE}, {kToolPlaceholder, FALSE}};
    for (const Case& c : cases) {
        TestSurface surface(area.Width(), area.Height(), face);
        EXPECT_EQ(c.drawn, LxCustomizeDialogServices().DrawUserToolIcon(c.command, &surface.Dc(), area)) << c.command;
        if (c.drawn)
            EXPECT_EQ(0, surface.CountDifferences(expected)) << "the tool's icon, centred";
        else
            EXPECT_EQ(0, surface.CountOtherThan(area, face)) << c.command;
    }
    // Guards the comparison above: two empty pictures would also be equal, so the expected one
    // must really show an icon.
    EXPECT_GT(expected.CountOtherThan(area, face), 30);
}

TEST(UserToolsTest, MenusListTheToolsThroughTheRegisteredServices)
{
    // The lists are declared outside the manager's scope so that they still hold two entries when
    // the services are asked again without a manager.
    CUIntArray commands;
    CStringArray texts;
    {
        CLxUserToolsManager tools(kToolPlaceholder, kFirstTool, kLastTool);
        CLxUserTool* first = tools.CreateNewTool();
        CLxUserTool* second = tools.CreateNewTool();
        ASSERT_TRUE(first != nullptr && second != nullptr);
        first->menuText = L"&Notepad";
        second->menuText = L"&Calculator";
        // After the move the list holds 33002 and then 33001, so the checks below tell the tools'
        // own order from the order of their ids.
        ASSERT_TRUE(tools.MoveToolUp(second));
        EXPECT_EQ(kToolPlaceholder, LxCustomizeDialogServices().UserToolsPlaceholder());
        EXPECT_TRUE(LxCustomizeDialogServices().GetUserTools(commands, texts));
        ASSERT_EQ(2, commands.GetSize());
        ASSERT_EQ(2, texts.GetSize());
        EXPECT_EQ(second->commandId, commands[0]) << "in the tools' order";
        EXPECT_EQ(first->commandId, commands[1]);
        EXPECT_STREQ(L"&Calculator", texts[0]);
        EXPECT_STREQ(L"&Notepad", texts[1]);
    }
    // Without a manager there are no tools, and what the lists held is gone.
    EXPECT_FALSE(LxCustomizeDialogServices().GetUserTools(commands, texts));
    EXPECT_EQ(0, commands.GetSize());
    EXPECT_EQ(0, texts.GetSize());
}
