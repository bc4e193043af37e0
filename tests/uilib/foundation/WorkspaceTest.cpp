// Workspace: registry paths, load and save order, pinned items, placement, and a second run reading back.
#include "framework/Pch.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/foundation/Registry.h"
#include "RegistryTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Environment variable that carries the registry key name to the second run. The child test skips
// itself when it is not set.
constexpr LPCWSTR kChildKeyVariable = L"LX_WORKSPACE_TEST_KEY";

class WorkspaceTest : public ::testing::Test {
protected:
    // Declared before the workspace, so the application and its registry key exist when the
    // workspace is constructed and outlive it.
    RegistryTestApp app{L"Workspace"};
    CLxWorkspace workspace;
    // Root of the workspace's own registry keys. It ends in a backslash, so names can be appended
    // directly.
    CString Section() const { return app.ProfilePath() + L"ZIVWorkspace\\"; }
};

// Runs this test program again with a filter; its exit code.
DWORD RunChild(LPCWSTR filter, const CString& key)
{
    WCHAR exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CString command;
    // The program path is quoted because it may contain spaces. The key travels in the environment
    // instead, which the child inherits.
    command.Format(L"\"%s\" --gtest_filter=%s", exe, filter);
    ::SetEnvironmentVariableW(kChildKeyVariable, key);
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into its command line, so it gets a modifiable copy.
    std::wstring line(command.GetString());
    BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                    &process);
    ::SetEnvironmentVariableW(kChildKeyVariable, nullptr);
    // The variable is already cleared here on both outcomes, so the child test still skips itself
    // if it runs later in this process.
    if (!started)
        return 0xFFFFFFFF;
    ::WaitForSingleObject(process.hProcess, 120000);
    // If the child is still running after the two minutes, the exit code is STILL_ACTIVE, 259, so
    // a hang is reported as a failure too.
    DWORD code = 0xFFFFFFFF;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

} // namespace

TEST_F(WorkspaceTest, KnowsItsSectionPaths)
{
    // Constructing a workspace is enough to make it the one that GetWorkspace returns.
    EXPECT_EQ(&workspace, GetWorkspace());
    EXPECT_STREQ(Section(), workspace.GetSectionRegistryPath(nullptr));
    EXPECT_STREQ(Section() + L"WindowPlacement\\", workspace.GetSectionRegistryPath(L"WindowPlacement"));
}

TEST_F(WorkspaceTest, SaveWritesVersionAndPinnedBelowTheVersionKey)
{
    workspace.SetPinned(TRUE, L"C:\\Mail\\Inbox.mbox", TRUE);
    workspace.SetPinned(FALSE, L"C:\\Mail", TRUE);
    ASSERT_TRUE(workspace.SaveState());
    CString version = Section() + L"ZIVControlBarVersion";
    DWORD type = 0;
    // Registry DWORDs are little-endian: 0x19 is major version 25 and 0x14 is minor version 20.
    EXPECT_EQ(std::string("\x19\0\0\0", 4), ReadRawValue(version, L"Major", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(std::string("\x14\0\0\0", 4), ReadRawValue(version, L"Minor"));
    // The pinned lists lie below the version key, and the whole section path is repeated there.
    // The other tests build the same doubled path.
    CString pinned = version + L"\\" + Section() + L"Pinned";
    std::string files = ReadRawValue(pinned, L"PinnedFiles", &type);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // The count takes two bytes and the wide string prefix with its length four, so more than six
    // bytes means that characters were stored.
    ASSERT_GT(files.size(), 6u);
    EXPECT_EQ(1, files[0]);
    // 0xFF after the two count bytes opens the prefix of a wide string.
    EXPECT_EQ(static_cast<char>(0xFF), files[2]);
    EXPECT_FALSE(ReadRawValue(pinned, L"PinnedFolders").empty());
}

TEST_F(WorkspaceTest, SaveDisabledWritesNothing)
{
    workspace.saveStateEnabled = FALSE;
    EXPECT_FALSE(workspace.SaveState());
    EXPECT_TRUE(ReadRawValue(Section() + L"ZIVControlBarVersion", L"Major").empty());
}

TEST_F(WorkspaceTest, LoadGivesTheDataVersion)
{
    // -1 stands for no version known, as before the first load.
    EXPECT_EQ(-1, workspace.GetDataVersion());
    struct Versioned : CLxWorkspace {
        int during = 0;
        // Notes the version that hooks see while a load is still running, which differs from the
        // one seen afterwards.
        void AfterLoadState() override { during = GetDataVersion(); }
    };
    g_pWorkspace = nullptr;
    Versioned first;
    EXPECT_TRUE(first.LoadState());
    // Nothing is saved yet, so the load succeeds but has no stored version to show. Once it
    // returns, the version is the current one.
    EXPECT_EQ(-1, first.during);
    EXPECT_EQ(1638912, first.GetDataVersion());
    ASSERT_TRUE(first.SaveState());
    Versioned second;
    EXPECT_TRUE(second.LoadState());
    // Now the hook sees the stored version, because the first workspace has saved its state.
    EXPECT_EQ(1638912, second.during);
}

TEST(WorkspaceVersion, CombinesMajorAndMinor)
{
    // The major version counts 65536, the first digit of the minor version 256 and its second
    // digit 16. 25.20 gives 1638400 + 512 and 9.55 gives 589824 + 1280 + 80. A lone digit counts
    // as the first one, so 9.1 gives 589824 + 256. If either part is -1, so is the result.
    struct Case {
        int major, minor, expected;
    } cases[] = {{25, 20, 1638912}, {9, 1, 590080}, {9, 55, 591184}, {-1, 20, -1}, {25, -1, -1}};
    CLxWorkspace workspace;
    for (const Case& c : cases) {
        workspace.stateVersionMajor = c.major;
        workspace.stateVersionMinor = c.minor;
        EXPECT_EQ(c.expected, workspace.GetDataVersion()) << c.major << "." << c.minor;
    }
}

TEST_F(WorkspaceTest, PinnedPathsCompareWithoutCase)
{
    workspace.SetPinned(TRUE, L"C:\\Mail\\A.mbox", TRUE);
    // The same path in other case adds no second entry, and the list keeps the spelling that came
    // first.
    workspace.SetPinned(TRUE, L"c:\\mail\\a.MBOX", TRUE);
    // An empty path is ignored.
    workspace.SetPinned(TRUE, L"", TRUE);
    ASSERT_EQ(1, workspace.GetPinnedItems(TRUE).GetSize());
    EXPECT_STREQ(L"C:\\Mail\\A.mbox", workspace.GetPinnedItems(TRUE)[0]);
    EXPECT_TRUE(workspace.IsPinned(TRUE, L"C:\\MAIL\\A.MBOX"));
    // Files and folders are separate lists, so a pinned file is unknown among the folders.
    EXPECT_FALSE(workspace.IsPinned(FALSE, L"C:\\Mail\\A.mbox"));
    workspace.SetPinned(TRUE, L"c:\\MAIL\\a.mbox", FALSE);
    EXPECT_EQ(0, workspace.GetPinnedItems(TRUE).GetSize());
}

TEST_F(WorkspaceTest, SectionNameOfALoadStaysForTheNextSave)
{
    workspace.LoadState(L"FullScreen");
    // Called without a name, yet it must write below FullScreen, the name left by the load.
    // DeleteState then clears that same section.
    ASSERT_TRUE(workspace.SaveState());
    EXPECT_FALSE(ReadRawValue(app.ProfilePath() + L"FullScreen\\ZIVControlBarVersion", L"Major").empty());
    EXPECT_TRUE(workspace.DeleteState());
    EXPECT_TRUE(ReadRawValue(app.ProfilePath() + L"FullScreen\\ZIVControlBarVersion", L"Major").empty());
}

TEST_F(WorkspaceTest, IntegersAndWindowPlacementRoundTrip)
{
    // Nothing is stored yet, so the default comes back.
    EXPECT_EQ(5, workspace.GetInt(L"ApplicationLook", 5));
    EXPECT_TRUE(workspace.WriteInt(L"ApplicationLook", 210));
    EXPECT_EQ(210, workspace.GetInt(L"ApplicationLook", 5));
    EXPECT_TRUE(workspace.WriteSectionInt(L"Sub", L"Value", -3));
    EXPECT_EQ(-3, workspace.GetSectionInt(L"Sub", L"Value", 0));

    CRect rect;
    int flags = 0, show = 0;
    // With no stored placement the call fails, which lets a caller keep its own position.
    EXPECT_FALSE(workspace.LoadWindowPlacement(rect, flags, show));
    ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(10, 20, 610, 420), 2, SW_SHOWMAXIMIZED));
    ASSERT_TRUE(workspace.LoadWindowPlacement(rect, flags, show));
    EXPECT_EQ(CRect(10, 20, 610, 420), rect);
    EXPECT_EQ(2, flags);
    EXPECT_EQ(SW_SHOWMAXIMIZED, show);
    DWORD type = 0;
    // Four little-endian 32 bit values: left 10, top 20, right 610 = 0x262 and bottom 420 = 0x1A4.
    const char rectBytes[] = {10, 0, 0, 0, 20, 0, 0, 0, 0x62, 2, 0, 0, static_cast<char>(0xA4), 1, 0, 0};
    EXPECT_EQ(std::string(rectBytes, sizeof(rectBytes)),
              ReadRawValue(Section() + L"WindowPlacement", L"MainWindowRect", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    EXPECT_EQ(std::string("\2\0\0\0", 4), ReadRawValue(Section() + L"WindowPlacement", L"Flags", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(std::string("\3\0\0\0", 4), ReadRawValue(Section() + L"WindowPlacement", L"ShowCmd", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    // 210 is 0xD2. WriteInt puts it directly into the section root, while WriteSectionInt takes
    // the name of a sub key.
    EXPECT_EQ(std::string("\xD2\0\0\0", 4), ReadRawValue(Section(), L"ApplicationLook", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
}

TEST_F(WorkspaceTest, RestoresPlacementOnAWindow)
{
    // The rectangle is 300 wide, unlike the window below, which is created at 100 x 100, so a
    // restore that did nothing would be noticed.
    ASSERT_TRUE(workspace.StoreWindowPlacement(CRect(30, 40, 330, 240), 0, SW_SHOWNORMAL));
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    CWnd frame;
    frame.Attach(hwnd);
    EXPECT_TRUE(workspace.RestoreWindowPlacement(&frame));
    WINDOWPLACEMENT placement = {sizeof(placement)};
    ::GetWindowPlacement(hwnd, &placement);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(300, placement.rcNormalPosition.right - placement.rcNormalPosition.left);
    // GetWindowPlacement reports workspace coordinates, which count from the corner of the work
    // area and not of the screen. The stored left edge of 30 therefore shifts by work.left, for
    // example when a taskbar sits on the left.
    EXPECT_EQ(30 - work.left, placement.rcNormalPosition.left);
    // Detached first, so the CWnd no longer holds the handle when the window is destroyed.
    frame.Detach();
    ::DestroyWindow(hwnd);
    EXPECT_FALSE(workspace.RestoreWindowPlacement(nullptr));
}

TEST_F(WorkspaceTest, WithoutManagersTheHooksAnswerFalse)
{
    EXPECT_FALSE(workspace.ExecuteViewDoubleClick(nullptr, 1));
    EXPECT_FALSE(workspace.ShowContextPopupMenu(1, CPoint(0, 0), nullptr));
}

TEST(WorkspaceRecentFiles, AnswerEmptyWithoutAList)
{
    // This application loads no recent file list, so the helpers have to cope without one.
    CWinApp app(L"Tovrane");
    EXPECT_EQ(0, GetRecentFileCount());
    EXPECT_STREQ(L"", GetRecentFilePath(0));
    CString name;
    EXPECT_FALSE(GetRecentFileDisplayName(name, 0, L"C:\\", 3));
}

// Saves a state, then lets a second run of this program load it from the registry.
TEST(WorkspaceRoundTrip, SecondRunReadsBackSavedState)
{
    // Declared outside the block because the key name is needed after the application object is
    // gone.
    CString key;
    {
        RegistryTestApp app(L"SecondRun", true);
        key = app.KeyName();
        CLxWorkspace workspace;
        workspace.SetPinned(TRUE, L"C:\\Mail\\Pinned.mbox", TRUE);
        workspace.SetPinned(FALSE, L"C:\\Folders", TRUE);
        workspace.StoreWindowPlacement(CRect(1, 2, 301, 202), 0, SW_SHOWMAXIMIZED);
        CLxCommandManager* commands = GetCommandManager();
        // One command without an image and one with user image 4, so that the second run can tell
        // both kinds of entry apart.
        commands->EnableMenuItemImage(32771, FALSE);
        commands->EnableMenuItemImage(32772, TRUE, 4);
        ASSERT_TRUE(workspace.SaveState());
        // Drops the entries from this process's command manager, so they do not carry over into
        // tests that run later.
        commands->ClearAllCmdImages();
    }
    // Application and workspace are destroyed by now, so the second run depends on the registry
    // alone. The key is removed only after the child has finished reading.
    DWORD code = RunChild(L"WorkspaceRoundTripChild.*", key);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + key);
    EXPECT_EQ(0u, code);
}

TEST(WorkspaceRoundTripChild, LoadsWhatTheFirstRunSaved)
{
    WCHAR key[256] = {};
    // In a normal run of all tests the variable is missing, and there is no saved state to check.
    if (!::GetEnvironmentVariableW(kChildKeyVariable, key, 256))
        GTEST_SKIP() << "runs only as the second run of WorkspaceRoundTrip";
    CWinApp app(L"Tovrane");
    // Must be the key of the first run, under the same application name, or the load would look in
    // a different place.
    app.SetRegistryKey(key);
    CLxWorkspace workspace;
    ASSERT_TRUE(workspace.LoadState());
    EXPECT_EQ(1638912, workspace.GetDataVersion());
    EXPECT_TRUE(workspace.IsPinned(TRUE, L"C:\\Mail\\Pinned.mbox"));
    EXPECT_TRUE(workspace.IsPinned(FALSE, L"C:\\Folders"));
    CRect rect;
    // Starts at values that differ from the saved ones, so the show command checked below must
    // come from the registry.
    int flags = -1, show = 0;
    ASSERT_TRUE(workspace.LoadWindowPlacement(rect, flags, show));
    EXPECT_EQ(CRect(1, 2, 301, 202), rect);
    EXPECT_EQ(SW_SHOWMAXIMIZED, show);
    // The workspace load also fills the command manager, which the test itself never touches
    // before.
    EXPECT_TRUE(GetCommandManager()->IsMenuItemWithoutImage(32771));
    EXPECT_EQ(4, GetCommandManager()->GetMenuUserImage(32772));
}

namespace {

// Points to the list of the current test while a RecordingServices object lives, and is null
// otherwise.
std::vector<std::string>* g_calls = nullptr;
CWnd* g_frameWindow = nullptr;

void Record(const char* step)
{
    // Without a running recorder the step is dropped, so the recording types can be used outside
    // such a test.
    if (g_calls)
        g_calls->push_back(step);
}

// Recording services of the toolbars and frames areas.
struct RecordingToolbars : CLxToolbarServices {
    void LoadToolBarParameters(LPCTSTR) override { Record("toolbar-params-load"); }
    void SaveToolBarParameters(LPCTSTR) override { Record("toolbar-params-save"); }
    void ResetToolBarImages(CLxFrameImpl*) override { Record("reset-images"); }
    void SaveUserImages() override { Record("user-images-save"); }
    // Records both directions under different names, so a test can see where recording is switched
    // off and back on.
    void SetRecordImages(BOOL on) override { Record(on ? "record-on" : "record-off"); }
};

struct RecordingFrames : CLxFrameServices {
    CWnd* FrameWindowOf(CLxFrameImpl*) override { return g_frameWindow; }
    // Only once a test names its frame; before, as without a frames area.
    CLxFrameImpl* FrameImplOf(CFrameWnd* f) override
    {
        if (knownFrame == nullptr)
            return CLxFrameServices::FrameImplOf(f);
        // Tells the frame named by the test from any other, so a wrapper that passes on the wrong
        // pointer is caught.
        Record(f == knownFrame ? "impl-of-frame" : "impl-of-other");
        // The result is only a marker that is not null. The recording methods do not look behind
        // it, so no real implementation is needed.
        return reinterpret_cast<CLxFrameImpl*>(f);
    }
    BOOL LoadFrameState(CLxWorkspace&, CLxFrameImpl*, LPCTSTR) override
    {
        Record("frame-load");
        return TRUE;
    }
    void SaveFrameState(CLxWorkspace&, CLxFrameImpl*, LPCTSTR) override { Record("frame-save"); }
    void LoadManagers(LPCTSTR, CLxFrameImpl*) override { Record("managers-load"); }
    void SaveManagers(LPCTSTR, CLxFrameImpl*) override { Record("managers-save"); }

    CFrameWnd* knownFrame = nullptr;
};

// Registers recording services for the areas above the foundation, and restores the previous ones.
class RecordingServices {
public:
    explicit RecordingServices(std::vector<std::string>& calls)
    {
        // Set before the services are registered, so that no call to them can be missed.
        g_calls = &calls;
        previousToolbars = LxSetToolbarServices(&toolbars);
        previousFrames = LxSetFrameServices(&frames);
    }
    ~RecordingServices()
    {
        // Puts back the earlier services before this object's members, to which the global
        // registrations point, are destroyed.
        LxSetToolbarServices(previousToolbars);
        LxSetFrameServices(previousFrames);
        g_calls = nullptr;
    }
    // A copy would restore the previous services a second time when destroyed, perhaps while the
    // first object is still in use.
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    RecordingToolbars toolbars;
    RecordingFrames frames;

private:
    CLxToolbarServices* previousToolbars = nullptr;
    CLxFrameServices* previousFrames = nullptr;
};

struct OrderedWorkspace : CLxWorkspace {
    OrderedWorkspace() : CLxWorkspace(TRUE) {}
    void BeforeLoadState() override { Record("before-load"); }
    void AfterLoadState() override { Record("after-load"); }
    void BeforeSaveState() override { Record("before-save"); }
    void AfterSaveState() override { Record("after-save"); }
};

} // namespace

TEST(WorkspaceOrder, LoadAndSaveRunTheLayersInTheirOrder)
{
    RegistryTestApp app(L"Order");
    std::vector<std::string> calls;
    RecordingServices services(calls);
    OrderedWorkspace workspace;
    // Any address that is not null will do as a frame here, since the recording services only
    // receive the pointer.
    auto* frame = reinterpret_cast<CLxFrameImpl*>(&workspace);
    ASSERT_TRUE(workspace.LoadState(nullptr, frame));
    // Image recording is off while the frame and the managers load and goes on again before the
    // images are reset. The hooks enclose everything else.
    std::vector<std::string> load = {"before-load", "toolbar-params-load", "record-off", "frame-load",
                                     "managers-load", "record-on", "reset-images", "after-load"};
    EXPECT_EQ(load, calls);
    calls.clear();
    ASSERT_TRUE(workspace.SaveState(nullptr, frame));
    std::vector<std::string> save = {"before-save", "toolbar-params-save", "frame-save", "user-images-save",
                                     "managers-save", "after-save"};
    EXPECT_EQ(save, calls);
    calls.clear();
    ASSERT_TRUE(workspace.SaveState());
    // Without a frame only the frame-save step falls away. The toolbar, image and manager steps
    // and the hooks run as before.
    EXPECT_EQ(std::vector<std::string>({"before-save", "toolbar-params-save", "user-images-save", "managers-save",
                                        "after-save"}),
              calls);
}

TEST_F(WorkspaceTest, PinnedListsAreStoredAsSerialisedStringArrays)
{
    workspace.SetPinned(TRUE, L"C:\\M", TRUE);
    ASSERT_TRUE(workspace.SaveState());
    CString pinned = Section() + L"ZIVControlBarVersion\\" + Section() + L"Pinned";
    // Count 1, then 0xFF, 0xFFFE, length 4 and the UTF-16 characters.
    const char files[] = {1, 0, static_cast<char>(0xFF), static_cast<char>(0xFE), static_cast<char>(0xFF), 4,
                          'C', 0, ':', 0, '\\', 0, 'M', 0};
    EXPECT_EQ(std::string(files, sizeof(files)), ReadRawValue(pinned, L"PinnedFiles"));
    // An empty list is still written, as a bare count of zero in two bytes, and that differs from
    // a missing value.
    EXPECT_EQ(std::string("\0\0", 2), ReadRawValue(pinned, L"PinnedFolders"));
}

TEST_F(WorkspaceTest, LoadEmptiesAPinnedListWhoseValueIsMissing)
{
    workspace.SetPinned(TRUE, L"C:\\Saved.mbox", TRUE);
    ASSERT_TRUE(workspace.SaveState());
    CString pinned = Section() + L"ZIVControlBarVersion\\" + Section() + L"Pinned";
    // Removes one value but leaves the key, so the load finds the pinned data with the folder list
    // missing.
    ASSERT_EQ(ERROR_SUCCESS, ::RegDeleteKeyValueW(HKEY_CURRENT_USER, pinned, L"PinnedFolders"));

    workspace.SetPinned(TRUE, L"C:\\Unsaved.mbox", TRUE);
    workspace.SetPinned(FALSE, L"C:\\Folder", TRUE);
    ASSERT_TRUE(workspace.LoadState());
    // The load replaces the lists instead of merging: the unsaved file is gone, and the folder
    // list is emptied because its value is missing.
    ASSERT_EQ(1, workspace.GetPinnedItems(TRUE).GetSize());
    EXPECT_STREQ(L"C:\\Saved.mbox", workspace.GetPinnedItems(TRUE)[0]);
    EXPECT_EQ(0, workspace.GetPinnedItems(FALSE).GetSize());
}

TEST_F(WorkspaceTest, LoadWithoutAPinnedKeyKeepsTheLists)
{
    workspace.SetPinned(TRUE, L"C:\\Kept.mbox", TRUE);
    // Nothing has been saved, so the whole key is absent. The load still succeeds and leaves the
    // lists in memory alone, unlike a key that merely lacks one value.
    ASSERT_TRUE(workspace.LoadState());
    EXPECT_TRUE(workspace.IsPinned(TRUE, L"C:\\Kept.mbox"));
}

TEST(WorkspaceDelete, WithoutARegistryKeyNothingIsDeleted)
{
    CWinApp app(L"Tovrane");
    CLxWorkspace workspace;
    // Without a registry key the section path is empty. An empty path names the root of the hive,
    // so DeleteState has to refuse it.
    ASSERT_STREQ(L"", workspace.GetSectionRegistryPath(nullptr));
    EXPECT_FALSE(workspace.DeleteState());
    RegistryHolder holder;
    // Checks that a neighbouring tree survived the refused delete.
    EXPECT_TRUE(holder.Create(FALSE, TRUE).KeyExists(L"Software"));
}

TEST(WorkspaceOrder, FrameWrappersGoThroughTheFrameImplementation)
{
    RegistryTestApp app(L"Wrappers");
    std::vector<std::string> calls;
    RecordingServices services(calls);
    CFrameWnd frame;
    // From here on FrameImplOf answers for this frame and records the lookup.
    services.frames.knownFrame = &frame;
    CLxWorkspace workspace;
    // Each wrapper takes a frame window and a section name, so one loop can call them all through
    // a member pointer.
    struct Case {
        BOOL (CLxWorkspace::*call)(CFrameWnd*, LPCTSTR);
        const char* step;
    } cases[] = {{&CLxWorkspace::LoadMDIFrameState, "frame-load"},
                 {&CLxWorkspace::LoadFrameWndState, "frame-load"},
                 {&CLxWorkspace::SaveMDIFrameState, "frame-save"},
                 {&CLxWorkspace::SaveFrameWndState, "frame-save"}};
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_TRUE((workspace.*c.call)(&frame, L"FullScreen")) << c.step;
        // The name given to a wrapper stays in the workspace, just as with LoadState.
        EXPECT_STREQ(L"FullScreen", workspace.sectionName);
        // The lookup of the implementation has to come first, because the later steps work on its
        // result.
        EXPECT_EQ("impl-of-frame", calls.at(0)) << c.step;
        EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), std::string(c.step))) << c.step;
    }
    // The save wrappers write the full state, version included, below the section they were given.
    EXPECT_FALSE(ReadRawValue(app.ProfilePath() + L"FullScreen\\ZIVControlBarVersion", L"Major").empty());
}
