// Keyboard manager: shortcut texts from a real accelerator resource, saving and restoring the frame's table,
// damaged saved tables, and keys of the keyboard layout.
#include "framework/Pch.h"
#include "ToolbarFixture.h"
#include "StatusBarTestResource.h"
#include "tests/HostWindow.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/KeyHelper.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/KeyboardManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An application object with a registry key of its own, removed when the test ends.
class KeyboardTestApp : public CWinApp {
public:
    KeyboardTestApp() : CWinApp(L"Tovrane")
    {
        // The process id keeps test runs that overlap from sharing a key: process 4711 uses
        // LxKeyboardTest-4711.
        m_key.Format(L"LxKeyboardTest-%lu", ::GetCurrentProcessId());
        SetRegistryKey(m_key);
    }
    ~KeyboardTestApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + m_key); }
    // Where the frame's table is kept.
    CString TableKey() const
    {
        // The application name given to the constructor is the level below the test's key. Tests
        // read and plant values here directly, so the path has to match the one the manager uses.
        return CString(L"SOFTWARE\\") + m_key + L"\\Tovrane\\DIRUKeyboardManager\\ZIVKeyboard-0";
    }

private:
    CString m_key;
};

std::vector<ACCEL> Entries(HACCEL table)
{
    // With a null buffer the call returns the number of entries, which sizes the vector for the
    // second call. A destroyed table counts zero and gives an empty vector.
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTableW(table, nullptr, 0)));
    ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    return entries;
}

CString TextOf(BYTE flags, WORD key)
{
    return ShortcutTextOf(flags, key);
}

// An empty result stands for a missing value, but also for one longer than the 256-byte buffer,
// since the call then fails too. The buffer has room for 42 entries of six bytes.
std::string ReadValue(const CString& key, DWORD* type = nullptr)
{
    std::string bytes(256, '\0');
    DWORD size = static_cast<DWORD>(bytes.size());
    if (::RegGetValueW(HKEY_CURRENT_USER, key, L"Accelerators", RRF_RT_ANY, type, bytes.data(), &size) != ERROR_SUCCESS)
        return std::string();
    bytes.resize(size);
    return bytes;
}

// The call creates missing subkeys, so a test can plant a table before the manager has saved one.
void WriteValue(const CString& key, const std::string& bytes)
{
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Accelerators", REG_BINARY, bytes.data(),
                      static_cast<DWORD>(bytes.size()));
}

// One saved entry: flags, a reserved byte, key and command, little-endian.
std::string Record(BYTE flags, WORD key, WORD command)
{
    // Ctrl+N shows the layout: flags 0x09 and key 0x004E become 09 00 4E 00, followed by the
    // command's low and high byte.
    const char bytes[6] = {static_cast<char>(flags),          0,
                           static_cast<char>(key & 0xFF),     static_cast<char>(key >> 8),
                           static_cast<char>(command & 0xFF), static_cast<char>(command >> 8)};
    // The length is given because the record contains zero bytes, which would otherwise end the
    // string early.
    return std::string(bytes, 6);
}

// Gives each test its own application object, manager and frame with the resource's accelerators
// loaded. The manager is declared after the application, so it is destroyed first, while the
// application and its registry key still exist.
class KeyboardManagerTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // Calls that name no frame, such as SaveState() and LoadState(), are expected to reach
        // this frame as the application's main window.
        app.m_pMainWnd = &frame;
        ASSERT_TRUE(frame.LoadAccelTable(MAKEINTRESOURCE(IDA_STATUS_SHORTCUTS)));
        // Kept so that tests can tell by the handle whether the frame's table was replaced, and
        // can put it back.
        resourceTable = frame.m_hAccelTable;
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so the application does not keep pointing at
        // the frame.
        app.m_pMainWnd = nullptr;
        ToolbarTest::TearDown();
    }

    KeyboardTestApp app;
    CLxKeyboardManager manager;
    HACCEL resourceTable = nullptr;
};

// FVIRTKEY is 0x01 and FCONTROL 0x08, so this is 0x09.
constexpr BYTE kCtrlKey = FVIRTKEY | FCONTROL;

} // namespace

TEST_F(KeyboardManagerTest, IsTheProcessManagerWhileItLives)
{
    EXPECT_EQ(&manager, CLxKeyboardManager::Instance);
    CLxKeyboardManager second;
    // A second manager must not displace the first as the process's instance.
    EXPECT_EQ(&manager, CLxKeyboardManager::Instance);
}

TEST_F(KeyboardManagerTest, ShortcutTextsComeFromTheAcceleratorResource)
{
    struct Case {
        UINT command;
        BOOL found;
        BYTE flags;
        WORD key;
    };
    // The save command has two shortcuts: only the first is shown.
    const Case cases[] = {{ID_STATUS_NEW, TRUE, kCtrlKey, 'N'},
                          {ID_STATUS_REFRESH, TRUE, FVIRTKEY, VK_F5},
                          {ID_STATUS_SAVE, TRUE, kCtrlKey, 'S'},
                          {ID_STATUS_MAILBOX, FALSE, 0, 0}};
    for (const Case& c : cases) {
        // The leftover text shows that a failed lookup empties the string instead of leaving it as
        // it was.
        CString text = L"stale";
        ACCEL accel = {};
        EXPECT_EQ(c.found, CLxKeyboardManager::FindDefaultAccelerator(c.command, text, &frame, TRUE, &accel))
            << c.command;
        EXPECT_STREQ(c.found ? TextOf(c.flags, c.key) : CString(), text) << c.command;
        if (c.found) {
            EXPECT_EQ(c.flags, accel.fVirt) << c.command;
            EXPECT_EQ(c.key, accel.key) << c.command;
        }
    }
    // Guards the comparisons above: if the text helper returned empty strings, they could match
    // without proving anything.
    EXPECT_NE(-1, TextOf(kCtrlKey, 'N').Find(L'+'));
    CString text;
    EXPECT_FALSE(CLxKeyboardManager::FindDefaultAccelerator(ID_STATUS_NEW, text, nullptr, TRUE));
}

TEST_F(KeyboardManagerTest, AllShortcutsOfACommandWhenAsked)
{
    CLxKeyboardManager::ShowAllAccelerators = TRUE;
    CString text;
    ACCEL accel = {};
    EXPECT_TRUE(CLxKeyboardManager::FindDefaultAccelerator(ID_STATUS_SAVE, text, &frame, TRUE, &accel));
    // The switch is shared by the whole process. It is set back before the checks, and nothing in
    // between can leave the test early.
    CLxKeyboardManager::ShowAllAccelerators = FALSE;
    EXPECT_STREQ(TextOf(kCtrlKey, 'S') + L"; " + TextOf(kCtrlKey | FSHIFT, 'S'), text);
    // The texts are joined in table order, while the entry handed back is the last match, here
    // Ctrl+Shift+S.
    EXPECT_EQ(kCtrlKey | FSHIFT, accel.fVirt);
}

TEST_F(KeyboardManagerTest, KeyHandledNeedsTheExactFlags)
{
    EXPECT_TRUE(CLxKeyboardManager::IsKeyHandled('N', kCtrlKey, &frame, TRUE));
    // The key alone is not enough: N is in the table with 0x09, and asking with 0x01, without
    // Ctrl, has to fail.
    EXPECT_FALSE(CLxKeyboardManager::IsKeyHandled('N', FVIRTKEY, &frame, TRUE));
    EXPECT_FALSE(CLxKeyboardManager::IsKeyHandled('M', kCtrlKey, &frame, TRUE));
    EXPECT_TRUE(CLxKeyboardManager::IsKeyHandled(VK_F5, FVIRTKEY, &frame, FALSE));
}

TEST_F(KeyboardManagerTest, ReplacedTableIsSeenByTheNextLookup)
{
    CString text;
    // This lookup comes before the replacement on purpose: had the manager remembered its answer,
    // the same lookup further down would return the old Ctrl+N.
    EXPECT_TRUE(CLxKeyboardManager::FindDefaultAccelerator(ID_STATUS_NEW, text, &frame, TRUE));
    ACCEL entries[] = {{FVIRTKEY | FALT, 'W', ID_STATUS_NEW}};
    ASSERT_TRUE(manager.UpdateAcceleratorTable(entries, 1, &frame));
    EXPECT_NE(resourceTable, frame.m_hAccelTable);
    EXPECT_TRUE(CLxKeyboardManager::FindDefaultAccelerator(ID_STATUS_NEW, text, &frame, TRUE));
    EXPECT_STREQ(TextOf(FVIRTKEY | FALT, 'W'), text);
    // The new table replaces the old one as a whole, so commands it does not list lose their
    // shortcuts.
    EXPECT_FALSE(CLxKeyboardManager::FindDefaultAccelerator(ID_STATUS_REFRESH, text, &frame, TRUE));
    // A table the manager made is destroyed when the next one replaces it.
    HACCEL made = frame.m_hAccelTable;
    ASSERT_TRUE(manager.UpdateAcceleratorTable(entries, 1, &frame));
    // Counting the entries of a destroyed table returns 0, which is how the test sees that the
    // handle is gone.
    EXPECT_EQ(0, ::CopyAcceleratorTableW(made, nullptr, 0));
    // The resource's table is not the manager's to destroy.
    EXPECT_EQ(5, ::CopyAcceleratorTableW(resourceTable, nullptr, 0));
}

TEST_F(KeyboardManagerTest, SavesAndRestoresTheFramesTable)
{
    ASSERT_TRUE(manager.SaveState());
    DWORD type = 0;
    const std::string saved = ReadValue(app.TableKey(), &type);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    ASSERT_EQ(5u * 6u, saved.size());
    // Compares bytes 2 to 5, the key and the command. The flags are checked on their own below,
    // and the reserved byte is left unchecked.
    EXPECT_EQ(Record(kCtrlKey, 'N', ID_STATUS_NEW).substr(2), saved.substr(2, 4));
    EXPECT_EQ(static_cast<char>(kCtrlKey), saved[0]);
    // The user changes a shortcut; the next start restores the saved table.
    ACCEL changed[] = {{FVIRTKEY, VK_F9, ID_STATUS_NEW}};
    // Without this change the frame would still hold the original entries, and the comparison
    // would pass even if LoadState did nothing.
    ASSERT_TRUE(manager.UpdateAcceleratorTable(changed, 1, &frame));
    ASSERT_TRUE(manager.LoadState(nullptr, &frame));
    const std::vector<ACCEL> restored = Entries(frame.m_hAccelTable);
    const std::vector<ACCEL> original = Entries(resourceTable);
    ASSERT_EQ(original.size(), restored.size());
    for (size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(original[i].fVirt, restored[i].fVirt) << i;
        EXPECT_EQ(original[i].key, restored[i].key) << i;
        EXPECT_EQ(original[i].cmd, restored[i].cmd) << i;
    }
}

TEST_F(KeyboardManagerTest, NotPermittedCommandsAreLoadedAsNothing)
{
    WriteValue(app.TableKey(), Record(kCtrlKey, 'N', ID_STATUS_NEW) + Record(FVIRTKEY | FALT, 'L', ID_STATUS_LOCKED));
    CLxToolBar::NonPermittedCommands.AddTail(ID_STATUS_LOCKED);
    ASSERT_TRUE(manager.LoadState());
    const std::vector<ACCEL> loaded = Entries(frame.m_hAccelTable);
    ASSERT_EQ(2u, loaded.size());
    EXPECT_EQ(ID_STATUS_NEW, loaded[0].cmd);
    // The entry keeps its place and only its command becomes 0, so the positions of the other
    // entries do not shift.
    EXPECT_EQ(0, loaded[1].cmd);
}

// A saved value gives as many entries as it holds whole, whatever they carry; a value without a whole entry and a
// missing one leave the table in place.
TEST_F(KeyboardManagerTest, SavedTablesGiveEveryWholeEntryAndMissingOnesAreIgnored)
{
    const std::string good = Record(kCtrlKey, 'N', ID_STATUS_NEW);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<ACCEL> loaded; // empty: the resource's table stays
    };
    // The size decides the count: 6 + 4 bytes hold one whole entry and the last four are dropped,
    // while a single byte holds none. An unusual flag bit or a zero key does not cause an entry to
    // be skipped.
    const Case cases[] = {
        {"a remainder", good + good.substr(0, 4), {{kCtrlKey, 'N', ID_STATUS_NEW}}},
        {"one byte", std::string(1, '\x09'), {}},
        {"other flag bits",
         good + Record(0x40 | FVIRTKEY, 'Q', ID_STATUS_SAVE),
         {{kCtrlKey, 'N', ID_STATUS_NEW}, {0x40 | FVIRTKEY, 'Q', ID_STATUS_SAVE}}},
        {"no key", Record(FVIRTKEY, 0, ID_STATUS_SAVE), {{FVIRTKEY, 0, ID_STATUS_SAVE}}},
    };
    for (const Case& c : cases) {
        // Each case starts from the resource's table, so the handle alone tells whether loading
        // replaced it.
        frame.m_hAccelTable = resourceTable;
        WriteValue(app.TableKey(), c.bytes);
        // Loading reports success even when the value holds no usable entry; only the frame's
        // handle shows the difference.
        ASSERT_TRUE(manager.LoadState()) << c.what;
        if (c.loaded.empty()) {
            EXPECT_EQ(resourceTable, frame.m_hAccelTable) << c.what;
            continue;
        }
        EXPECT_NE(resourceTable, frame.m_hAccelTable) << c.what;
        const std::vector<ACCEL> loaded = Entries(frame.m_hAccelTable);
        ASSERT_EQ(c.loaded.size(), loaded.size()) << c.what;
        for (size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(c.loaded[i].key, loaded[i].key) << c.what << " " << i;
            EXPECT_EQ(c.loaded[i].cmd, loaded[i].cmd) << c.what << " " << i;
            // Just the FVIRTKEY bit is compared, so the test makes no claim about how bits such as
            // 0x40 come back from the system's table.
            EXPECT_EQ(c.loaded[i].fVirt & FVIRTKEY, loaded[i].fVirt & FVIRTKEY) << c.what << " " << i;
        }
    }
    frame.m_hAccelTable = resourceTable;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, app.TableKey());
    ASSERT_TRUE(manager.LoadState());
    EXPECT_EQ(resourceTable, frame.m_hAccelTable);
}

TEST_F(KeyboardManagerTest, FrameWithoutTableWritesAndReadsNothing)
{
    frame.m_hAccelTable = nullptr;
    ASSERT_TRUE(manager.SaveState());
    // Saving without a table succeeds but leaves no value behind.
    EXPECT_TRUE(ReadValue(app.TableKey()).empty());
    WriteValue(app.TableKey(), Record(kCtrlKey, 'N', ID_STATUS_NEW));
    ASSERT_TRUE(manager.LoadState());
    // A stored table is not given to a frame that has none of its own, although LoadState still
    // returns TRUE.
    EXPECT_EQ(nullptr, frame.m_hAccelTable);
    frame.m_hAccelTable = resourceTable;
}

TEST_F(KeyboardManagerTest, KeysOfTheKeyboardLayout)
{
    struct Case {
        UINT key;
        UINT upper;
    };
    // Letters stay, the numeric pad goes through the layout, other keys through toupper. The pad sends its
    // digit keys only while Num Lock is on.
    BYTE saved[256] = {};
    ::GetKeyboardState(saved);
    BYTE state[256] = {};
    ::memcpy(state, saved, sizeof(state));
    // The low bit of a toggle key's state means switched on; the high bit would mean held down.
    // The change applies to this thread's key state and is undone at the end, which is reached
    // because the checks between do not stop the test.
    state[VK_NUMLOCK] = 1;
    ::SetKeyboardState(state);
    // The pad keys show why the layout is needed: VK_NUMPAD7 is 0x67, the character code of 'g',
    // so toupper alone would give 'G' instead of '7'.
    const Case cases[] = {{'A', 'A'}, {'Z', 'Z'}, {VK_NUMPAD0, '0'}, {VK_NUMPAD7, '7'}, {'5', '5'}, {0xBA, 0xBA}};
    for (const Case& c : cases)
        EXPECT_EQ(c.upper, CLxKeyboardManager::TranslateCharToUpper(c.key)) << c.key;
    EXPECT_TRUE(CLxKeyboardManager::IsKeyPrintable('A'));
    // VK_F5 is 0x74, the character code of 't', so judging the key code as a character would
    // wrongly call it printable.
    EXPECT_FALSE(CLxKeyboardManager::IsKeyPrintable(VK_F5));
    ::SetKeyboardState(saved);
}

TEST_F(KeyboardManagerTest, ToolbarButtonsShowTheirCommandsShortcut)
{
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame));
    ASSERT_EQ(0, bar.InsertButton(new CLxToolbarButton(ID_STATUS_REFRESH, -1, L"Refresh")));
    ASSERT_EQ(1, bar.InsertButton(new CLxToolbarButton(ID_STATUS_MAILBOX, -1, L"Inbox")));
    CString text;
    EXPECT_TRUE(bar.GetButton(0)->GetShortcutText(text));
    EXPECT_STREQ(TextOf(FVIRTKEY, VK_F5), text);
    // The resource has no shortcut for this command, so the button reports none.
    EXPECT_FALSE(bar.GetButton(1)->GetShortcutText(text));
    // A button on no bar asks the main window.
    CLxToolbarButton loose(ID_STATUS_NEW, -1);
    EXPECT_TRUE(loose.GetShortcutText(text));
    EXPECT_STREQ(TextOf(kCtrlKey, 'N'), text);
}

namespace {

// Frame services that name a frame as the library's active in-place frame for the length of a test.
class InPlaceFrameServices : public CLxFrameServices {
public:
    // Installs itself and remembers the services it replaced. Objects of this kind therefore have
    // to end in the reverse order of their creation, or an earlier one would be put back wrongly.
    explicit InPlaceFrameServices(CFrameWnd* frame) : m_frame(frame) { m_previous = LxSetFrameServices(this); }
    ~InPlaceFrameServices() override { LxSetFrameServices(m_previous); }
    InPlaceFrameServices(const InPlaceFrameServices&) = delete;
    InPlaceFrameServices& operator=(const InPlaceFrameServices&) = delete;
    CFrameWnd* ActiveInPlaceFrame() override { return m_frame; }

private:
    CFrameWnd* m_frame;
    CLxFrameServices* m_previous = nullptr;
};

} // namespace

TEST_F(KeyboardManagerTest, AnActiveInPlaceFrameGivesTheShortcutTexts)
{
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame));
    ASSERT_EQ(0, bar.InsertButton(new CLxToolbarButton(ID_STATUS_MAILBOX, -1, L"Inbox")));
    CString text;
    // Establishes that the outer frame has no shortcut for the command, so a text found later can
    // only come from the in-place frame.
    ASSERT_FALSE(bar.GetButton(0)->GetShortcutText(text));

    CTestHostFrame inPlace;
    ASSERT_TRUE(inPlace.CreateHost(L"In place", CRect(0, 0, 200, 100)));
    ACCEL accel = {kCtrlKey, 'M', static_cast<WORD>(ID_STATUS_MAILBOX)};
    inPlace.m_hAccelTable = ::CreateAcceleratorTableW(&accel, 1);
    {
        // The inner scope limits how long the in-place frame is active; it ends before that
        // frame's table is destroyed.
        InPlaceFrameServices services(&inPlace);
        EXPECT_TRUE(bar.GetButton(0)->GetShortcutText(text));
        EXPECT_STREQ(TextOf(kCtrlKey, 'M'), text);
    }
    // The same button finds nothing again, so the in-place frame's text was not remembered.
    EXPECT_FALSE(bar.GetButton(0)->GetShortcutText(text));
    ::DestroyAcceleratorTable(inPlace.m_hAccelTable);
    // Cleared so that the frame does not hold a destroyed handle while its window is torn down.
    inPlace.m_hAccelTable = nullptr;
    inPlace.DestroyHost();
}

// The workspace deletes the keyboard manager it made when it goes, so that no stale manager is left named; a
// manager its caller made stays the caller's.
TEST(KeyboardManagerWorkspace, TheWorkspaceDeletesTheManagerItMadeWhenItGoes)
{
    // The test depends on no manager being left over: with one present, the workspace would not be
    // seen to make its own.
    ASSERT_EQ(nullptr, CLxKeyboardManager::Instance);
    // The workspaces below may change this global, so its value is kept and put back at the end.
    CLxWorkspace* previous = g_pWorkspace;
    {
        CLxWorkspace workspace;
        ASSERT_TRUE(workspace.InitKeyboardManager());
        EXPECT_NE(nullptr, CLxKeyboardManager::Instance);
    }
    EXPECT_EQ(nullptr, CLxKeyboardManager::Instance) << "the workspace left its manager behind";
    {
        // This manager exists before the workspace does. InitKeyboardManager still succeeds, and
        // the workspace's end must leave this instance registered.
        CLxKeyboardManager own;
        {
            CLxWorkspace workspace;
            EXPECT_TRUE(workspace.InitKeyboardManager());
        }
        EXPECT_EQ(&own, CLxKeyboardManager::Instance);
    }
    // The caller's manager has gone out of scope by now and has to clear the instance itself.
    EXPECT_EQ(nullptr, CLxKeyboardManager::Instance);
    g_pWorkspace = previous;
}
