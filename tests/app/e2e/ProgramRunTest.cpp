// The real program driven through its windows: Add wizard, scan, list and preview, export to .EML and to a new PST.
#include "tests/app/e2e/ProgramDriver.h"

#include "TestPaths.h"
#include "standins/model/StoreModel.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <prsht.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using e2e::Click;
using e2e::IsChecked;
using e2e::ProgramProcess;
using e2e::TextOf;
using e2e::TreeNode;
using e2e::VisibleChild;
using e2e::WaitUntil;

// Control ids of the program's windows.
const int kThunderbirdRadio = 1070;
const int kFolderModeRadio = 1055;
const int kFolderEdit = 1054;
const int kFolderBrowseButton = 1053;
const int kTargetBrowseButton = 1018;
const int kWizardNext = 0x3024;
const int kWizardFinish = 0x3025;
const int kExportCommand = 32773;
const int kTargetEmlRadio = 1013;
const int kTargetPstRadio = 1014;
const int kTargetFolderEdit = 1017;
const int kPstFileNameEdit = 1000;
const int kPstStoreNameEdit = 1001;
const int kProgressCountText = 1050;
const int kSourceTree = 1065;
const int kByFolderNameBox = 1019;
const int kByMessageDateBox = 1020;
const int kPstUnicodeBox = 1022;
const int kFilterToBox = 1041;
const int kFilterToEdit = 1042;
const int kMessageList = 1;
const int kPreviewSubject = 1002;
const int kPreviewFrom = 1006;

const wchar_t kProgramTitle[] = L"Qlx MBOX Trevolan";
const DWORD kStartTimeoutMs = 60000;
const DWORD kStepTimeoutMs = 20000;
// How long one selection request of the folder browser is given to land.
const DWORD kSelectionSettleMs = 2000;
// How long a folder is looked for in the folder browser.
const DWORD kBrowserTimeoutMs = 180000;

// The run's folders (the mail it adds, the targets it exports to) lie right below the system drive: the folder
// browser lists every folder on its way to them, and the scratch folders of all test programs make those levels long
// and slow on a busy machine.
std::wstring RunFolderOnSystemDrive()
{
    wchar_t drive[8] = L"C:";
    ::GetEnvironmentVariableW(L"SystemDrive", drive, 8);
    return std::wstring(drive) + L"\\lx-e2e-" + std::to_wstring(::GetCurrentProcessId());
}

// Removes a folder made below RunFolderOnSystemDrive and all it holds; links to folders are removed, never followed.
void RemoveRunTree(const std::wstring& dir)
{
    if (dir.rfind(RunFolderOnSystemDrive(), 0) != 0)
        return;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((dir + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = dir + L"\\" + name;
            const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (folder && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                RemoveRunTree(path);
            else if (!folder)
                ::DeleteFileW(path.c_str());
            if (folder)
                ::RemoveDirectoryW(path.c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(dir.c_str());
}

struct MailMessage {
    std::string subject;
    std::string body;
    std::string to = "Bob Example <bob@example.com>";
    std::string date = "Tue, 1 Jun 2021 10:00:00 +0000";
};

struct Mailbox {
    std::wstring relativePath; // below the mail folder
    std::wstring name;         // the name the program shows for it
    std::vector<MailMessage> messages;
};

const Mailbox kMailboxes[] = {
    {L"Inbox.mbox",
     L"Inbox",
     {{"Quarterly report", "The figures are attached.\nSee you.\n",
       "\"Alice Brown\" <alice@example.com>, \"Peggy Sue\" <peggy@example.com>"},
      {"Lunch on Friday", "Noon at the usual place?\n",
       "\"Bob Example\" <bob@example.com>, \"Olivia Hart\" <olivia@example.com>"},
      {"Travel plans", "Leaving Monday.\n"}}},
    {L"Work\\Projects.mbox",
     L"Projects",
     {{"Project plan", "First draft.\n",
       "\"Brown, Carl\" <carl@example.com>, \"Peggy Sue\" <peggy@example.com>,\n \"Alice Brown\" <alice@example.com>"},
      {"Budget draft", "Numbers below.\n"}}},
};

// 300 copies of U+65E5 as one UTF-8 encoded word: a name far longer than a file name may be.
std::string LongCjkSubject()
{
    std::string utf8;
    for (int i = 0; i < 300; ++i)
        utf8 += "\xE6\x97\xA5";
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (size_t i = 0; i < utf8.size(); i += 3) {
        const unsigned value = (static_cast<unsigned char>(utf8[i]) << 16) |
                               (static_cast<unsigned char>(utf8[i + 1]) << 8) | static_cast<unsigned char>(utf8[i + 2]);
        for (int shift : {18, 12, 6, 0})
            encoded += kAlphabet[(value >> shift) & 63];
    }
    return "=?UTF-8?B?" + encoded + "?=";
}

// A mailbox a hostile sender made: one subject too long for a file name, twice, and a date the zone moves
// past the last day there is. Exported with the others, never listed.
const Mailbox kHostileMailbox = {
    L"Hostile.mbox",
    L"Hostile",
    {{LongCjkSubject(), "First.\n"},
     {LongCjkSubject(), "Second.\n"},
     {"Far future", "Late.\n", "Bob Example <bob@example.com>", "Fri, 31 Dec 9999 23:59:59 -0100"}}};

// The To filter of the filtered export, and the messages whose recipients it names (not always the first).
const wchar_t kToFilter[] = L"alice;olivia";
const char* const kFilteredSubjects[] = {"Quarterly report", "Lunch on Friday", "Project plan"};

// The sender of every message, as the preview shows it.
const char kSender[] = "Ann Example <ann@example.com>";
// How long one key press in the message list is given to reach the preview before it is pressed again.
const DWORD kKeySettleMs = 2000;

std::string MessageText(const MailMessage& message)
{
    return "From ann@example.com Tue Jun  1 10:00:00 2021\n"
           "From: Ann Example <ann@example.com>\n"
           "To: " +
           message.to +
           "\n"
           "Subject: " +
           message.subject +
           "\n"
           "Date: " +
           message.date +
           "\n"
           "Content-Type: text/plain; charset=us-ascii\n"
           "\n" +
           message.body;
}

// The bytes an exported message holds: its part of the mailbox with CR LF line ends.
std::string ExportedBytes(const MailMessage& message)
{
    return lxtest::WithCrLf(MessageText(message));
}

std::string ReadAll(const std::wstring& path)
{
    std::string bytes;
    standin::ReadFileBytes(path, bytes);
    return bytes;
}

// Files and folders directly in a folder, sorted; folders end with "\".
std::vector<std::wstring> Listing(const std::wstring& folder, const wchar_t* pattern = L"*")
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\" + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name + ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? L"\\" : L""));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Narrow(const std::wstring& text)
{
    return standin::WideToUtf8(text);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = L"";
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring TreeText(const std::vector<TreeNode>& nodes, int depth = 0)
{
    std::wstring text;
    for (const TreeNode& node : nodes) {
        text +=
            std::wstring(static_cast<size_t>(depth) * 2, L' ') + (node.checked ? L"[x] " : L"[ ] ") + node.text + L"\n";
        text += TreeText(node.children, depth + 1);
    }
    return text;
}

class ProgramRunTest : public ::testing::Test {
protected:
    static std::vector<Mailbox> AllMailboxes()
    {
        std::vector<Mailbox> all(std::begin(kMailboxes), std::end(kMailboxes));
        all.push_back(kHostileMailbox);
        return all;
    }

    void SetUp() override
    {
        m_dir = RunFolderOnSystemDrive();
        RemoveRunTree(m_dir);
        m_mail = m_dir + L"\\mail";
        standin::MakeDirs(m_mail + L"\\Work");
        for (const Mailbox& mailbox : AllMailboxes()) {
            std::string text;
            for (size_t i = 0; i < mailbox.messages.size(); ++i)
                text += (i > 0 ? "\n" : "") + MessageText(mailbox.messages[i]);
            standin::WriteFileBytes(m_mail + L"\\" + mailbox.relativePath, text);
        }
        // Not a mailbox: the scan leaves it out.
        standin::WriteFileBytes(m_mail + L"\\notes.txt", "Just some notes.\n");
        for (const wchar_t* sub : {L"\\temp", L"\\standin", L"\\eml-out", L"\\eml-filtered", L"\\pst-out"})
            standin::MakeDirs(m_dir + sub);
    }

    void TearDown() override
    {
        if (HasFailure()) {
            std::printf("Step under way at the failure: %s\n", m_step.c_str());
            std::printf("Windows of the program: %s\n", Narrow(m_program.DescribeWindows()).c_str());
        }
        m_program.Kill();
        // A failed run's folders stay for a look; the next run of the same process id clears them.
        if (!HasFailure())
            RemoveRunTree(m_dir);
    }

    void StartProgram()
    {
        const std::wstring exe = lxtest::WinPath(std::string(LX_BINARY_DIR) + "/app/QlxMboxTrevolan.exe");
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(exe.c_str())) << Narrow(exe);
        // Its own temp folder (preview files, the temporary store), its own stand-in store root, a usable Outlook.
        ASSERT_TRUE(m_program.Start(exe, {{L"TEMP", m_dir + L"\\temp"},
                                          {L"TMP", m_dir + L"\\temp"},
                                          {L"LX_STANDIN_ROOT", m_dir + L"\\standin"},
                                          {L"LX_OUTLOOK_UNUSABLE", L""}}));
    }

    HWND MainWindow() const { return m_program.TopWindow(kProgramTitle); }

    static HWND CurrentPage(HWND sheet)
    {
        return reinterpret_cast<HWND>(e2e::SendWithTimeout(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    // Answers the message box with this text, which the program opens now, with the button.
    void AnswerMessageBox(const std::wstring& text, int button)
    {
        HWND box = m_program.WaitForMessageBox(text, kStepTimeoutMs);
        ASSERT_NE(nullptr, box) << "no message box saying \"" << Narrow(text) << "\"";
        Click(::GetDlgItem(box, button));
        // A box under another modal box is only hidden until that one closes.
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, kStepTimeoutMs));
    }

    // Opens the folder browser's tree down to a folder, level by level: the drive below whichever top item
    // holds it, then each folder of the path. Answers the folder's item, or null when a level did not show
    // the next (that level is collapsed again so the next try reads it afresh).
    HTREEITEM OpenTreePath(HWND tree, const std::wstring& path) const
    {
        const auto expand = [&](HTREEITEM item) {
            e2e::SendWithTimeout(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        };
        const std::vector<std::pair<HTREEITEM, std::wstring>> roots = m_program.TreeChildren(tree, TVI_ROOT);
        if (roots.empty() || path.size() < 3 || path[1] != L':')
            return nullptr;
        const std::wstring driveTag = L"(" + path.substr(0, 2) + L")";
        HTREEITEM current = nullptr;
        expand(roots[0].first);
        for (const auto& top : m_program.TreeChildren(tree, roots[0].first)) {
            expand(top.first);
            for (const auto& drive : m_program.TreeChildren(tree, top.first)) {
                if (drive.second.size() >= driveTag.size() &&
                    drive.second.compare(drive.second.size() - driveTag.size(), driveTag.size(), driveTag) == 0)
                    current = drive.first;
            }
            if (current != nullptr)
                break;
        }
        for (size_t start = 3; current != nullptr && start < path.size();) {
            size_t end = path.find(L'\\', start);
            if (end == std::wstring::npos)
                end = path.size();
            const std::wstring level = path.substr(start, end - start);
            start = end + 1;
            expand(current);
            HTREEITEM next = nullptr;
            if (!WaitUntil([&] { return (next = m_program.TreeChild(tree, current, level)) != nullptr; },
                           kSelectionSettleMs)) {
                e2e::SendWithTimeout(tree, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET,
                                     reinterpret_cast<LPARAM>(current));
                return nullptr;
            }
            current = next;
        }
        return current;
    }

    // Chooses a folder in the system's folder browser that is opening: its parent through the browser's own
    // selection message, then the folder itself as a click in its tree would, then OK.
    void ChooseFolderInBrowser(const std::wstring& folder)
    {
        HWND browser = m_program.WaitForTopWindow(L"Browse for Folder", kStepTimeoutMs);
        ASSERT_NE(nullptr, browser) << "the folder browser did not open";
        HWND tree = e2e::VisibleChildOfClass(browser, L"SysTreeView32");
        HWND nameEdit = e2e::VisibleChildOfClass(browser, L"Edit");
        ASSERT_NE(nullptr, tree) << "the folder browser has no tree";
        ASSERT_NE(nullptr, nameEdit) << "the folder browser has no name edit";
        ASSERT_TRUE(
            WaitUntil([&] { return e2e::SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0) != 0; }, kStepTimeoutMs))
            << "the folder browser's tree stayed empty";
        const size_t slash = folder.find_last_of(L'\\');
        const std::wstring parent = folder.substr(0, slash);
        const std::wstring parentName = parent.substr(parent.find_last_of(L'\\') + 1);
        const std::wstring name = folder.substr(slash + 1);
        // In a new Wine prefix the browser's own walk down a path can stop short of it (at a folder on the way,
        // whatever the wait before it). The request is repeated, and the tree is also opened by hand, level by
        // level as a user would, until the parent is selected.
        HTREEITEM parentItem = nullptr;
        auto parentLanded = [&] {
            return WaitUntil(
                [&] {
                    parentItem =
                        reinterpret_cast<HTREEITEM>(e2e::SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
                    return parentItem != nullptr && TextOf(nameEdit) == parentName;
                },
                kSelectionSettleMs);
        };
        const bool parentSelected = WaitUntil(
            [&] {
                m_program.SendText(browser, BFFM_SETSELECTIONW, TRUE, parent);
                if (parentLanded())
                    return true;
                std::printf("The folder browser's own walk stopped short of %s; opening its tree by hand.\n",
                            Narrow(parent).c_str());
                if (HTREEITEM opened = OpenTreePath(tree, parent))
                    e2e::SendWithTimeout(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(opened));
                return parentLanded();
            },
            kBrowserTimeoutMs);
        ASSERT_TRUE(parentSelected) << "the folder browser did not select " << Narrow(parent)
                                    << "; its name edit says \"" << Narrow(TextOf(nameEdit)) << "\"; its tree:\n"
                                    << Narrow(TreeText(m_program.ReadTree(tree)));
        // The folder is looked for below its parent; a listing that misses it is read again.
        HTREEITEM item = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                e2e::SendWithTimeout(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parentItem));
                if (WaitUntil([&] { return (item = m_program.TreeChild(tree, parentItem, name)) != nullptr; },
                              kSelectionSettleMs))
                    return true;
                e2e::SendWithTimeout(tree, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET,
                                     reinterpret_cast<LPARAM>(parentItem));
                return false;
            },
            kBrowserTimeoutMs))
            << "the folder browser shows no " << Narrow(name) << " in " << Narrow(parent) << "; its tree:\n"
            << Narrow(TreeText(m_program.ReadTree(tree)));
        e2e::SendWithTimeout(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        ASSERT_TRUE(WaitUntil([&] { return TextOf(nameEdit) == name; }, kStepTimeoutMs))
            << "the folder browser did not select " << Narrow(folder) << "; its name edit says \""
            << Narrow(TextOf(nameEdit)) << "\"";
        Click(::GetDlgItem(browser, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(browser); }, kStepTimeoutMs))
            << "OK did not close the folder browser";
    }

    // The start-up opens the Add wizard: a client, folder mode, the folder chosen, Finish; the scan fills the folder pane.
    void AddMailFolderThroughWizard()
    {
        // Nothing else is said at start-up: with the stand-ins Outlook is usable and the temporary store opens.
        HWND sheet = nullptr;
        std::wstring said;
        WaitUntil(
            [&] {
                return (sheet = m_program.TopWindow(L"Add MBOX")) != nullptr ||
                       m_program.MessageBoxWindow(&said) != nullptr || !m_program.Running();
            },
            kStartTimeoutMs);
        ASSERT_EQ("", Narrow(said));
        ASSERT_NE(nullptr, sheet) << "the Add wizard did not open at start-up";
        // The pages share control ids: each is looked up on the sheet's current page.
        HWND typePage = CurrentPage(sheet);
        HWND client = ::GetDlgItem(typePage, kThunderbirdRadio);
        ASSERT_NE(nullptr, client);
        EXPECT_EQ("Thunderbird", Narrow(TextOf(client)));
        Click(client);
        ASSERT_TRUE(WaitUntil([&] { return IsChecked(client); }, kStepTimeoutMs));
        Click(::GetDlgItem(sheet, kWizardNext));
        HWND filePage = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (filePage = CurrentPage(sheet)) != typePage && filePage != nullptr; },
                              kStepTimeoutMs));
        HWND folderMode = ::GetDlgItem(filePage, kFolderModeRadio);
        HWND folderEdit = ::GetDlgItem(filePage, kFolderEdit);
        ASSERT_NE(nullptr, folderEdit);
        EXPECT_EQ("Select Folder", Narrow(TextOf(folderMode)));
        EXPECT_FALSE(::IsWindowEnabled(folderEdit)) << "the file page starts in files mode";
        Click(folderMode);
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(folderEdit) != FALSE; }, kStepTimeoutMs));
        Click(::GetDlgItem(filePage, kFolderBrowseButton));
        ASSERT_NO_FATAL_FAILURE(ChooseFolderInBrowser(m_mail));
        EXPECT_TRUE(WaitUntil([&] { return TextOf(folderEdit) == m_mail; }, kStepTimeoutMs))
            << Narrow(TextOf(folderEdit));
        Click(::GetDlgItem(sheet, kWizardFinish));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(sheet); }, kStepTimeoutMs)) << "Finish did not close the wizard";
        // The scan runs under a progress dialog that closes by itself when the folder is read.
        ASSERT_NO_FATAL_FAILURE(WaitForPassingDialog());
    }

    // Waits for a dialog that the program opens and closes by itself (it stays at least 400 ms).
    void WaitForPassingDialog()
    {
        ASSERT_TRUE(WaitUntil([&] { return m_program.TopWindows().size() > 1; }, kStepTimeoutMs))
            << "no progress dialog opened";
        ASSERT_TRUE(
            WaitUntil([&] { return m_program.TopWindows().size() == 1 && MainWindow() != nullptr; }, kStepTimeoutMs))
            << "the progress dialog did not close";
    }

    std::wstring FolderTreeText() const
    {
        HWND tree = e2e::VisibleChildOfClass(MainWindow(), L"SysTreeView32");
        return TreeText(m_program.ReadTree(tree));
    }

    // Class names and ids of the main window's descendants, for failure messages.
    std::wstring DescribeChildren() const
    {
        std::wstring all;
        for (HWND window : e2e::Descendants(MainWindow()))
            all += L"[" + ClassOf(window) + L" " + std::to_wstring(::GetDlgCtrlID(window)) + L"] ";
        return all;
    }

    // The message list: the library's grid window among the panes.
    HWND MessageList() const
    {
        for (HWND window : e2e::Descendants(MainWindow())) {
            if (::GetDlgCtrlID(window) == kMessageList && ClassOf(window).rfind(L"DIRUGridCtrl", 0) == 0)
                return window;
        }
        return nullptr;
    }

    // The preview's header dialog: the window holding both the subject and the sender fields.
    HWND PreviewDialog() const
    {
        for (HWND window : e2e::Descendants(MainWindow())) {
            if (::GetDlgItem(window, kPreviewSubject) != nullptr && ::GetDlgItem(window, kPreviewFrom) != nullptr)
                return window;
        }
        return nullptr;
    }

    std::string PreviewField(int id) const { return Narrow(TextOf(::GetDlgItem(PreviewDialog(), id))); }

    // Selects a mailbox in the folder pane's tree (its item below the added folder) and waits until the
    // message list has been loaded for it.
    void ListMailbox(const Mailbox& mailbox)
    {
        HWND tree = e2e::VisibleChildOfClass(MainWindow(), L"SysTreeView32");
        ASSERT_NE(nullptr, tree) << "the folder pane has no tree";
        // The added folder, the folders on the mailbox's path below it, then the mailbox.
        HTREEITEM item = m_program.TreeChild(tree, TVI_ROOT, m_mail);
        const std::wstring& path = mailbox.relativePath;
        for (size_t start = 0, end; item != nullptr && (end = path.find(L'\\', start)) != std::wstring::npos;
             start = end + 1)
            item = m_program.TreeChild(tree, item, path.substr(start, end - start));
        if (item != nullptr)
            item = m_program.TreeChild(tree, item, mailbox.name);
        ASSERT_NE(nullptr, item) << "the folder pane shows no " << Narrow(mailbox.name) << "; its tree:\n"
                                 << Narrow(FolderTreeText());
        // Selecting the item already selected would not load its list: the added folder (no mailbox) goes first.
        if (e2e::SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == reinterpret_cast<LRESULT>(item))
            ::PostMessageW(tree, TVM_SELECTITEM, TVGN_CARET, e2e::SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        // Posted: the selection runs the list's loading dialog modally inside the tree's handler.
        ::PostMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        ASSERT_TRUE(WaitUntil(
            [&] {
                return e2e::SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == reinterpret_cast<LRESULT>(item);
            },
            kStepTimeoutMs))
            << "the folder pane did not select " << Narrow(mailbox.name);
        // The loading dialog closes by itself; the preview is emptied for the new list.
        ASSERT_TRUE(WaitUntil(
            [&] {
                return m_program.TopWindows().size() == 1 && MainWindow() != nullptr &&
                       PreviewField(kPreviewSubject).empty();
            },
            kStepTimeoutMs))
            << "the message list of " << Narrow(mailbox.name) << " did not finish loading";
    }

    // Presses a navigation key in the message list and waits for the preview's header to show the message.
    // Home and End land on the same row however often they are pressed, so they are pressed again while
    // the list may still be loading; other keys are pressed once.
    void PreviewWithKey(HWND list, UINT key, const char* keyName, const MailMessage& message)
    {
        const auto shown = [&] { return PreviewField(kPreviewSubject) == message.subject; };
        const bool repeatable = key == VK_HOME || key == VK_END;
        const bool landed = WaitUntil(
            [&] {
                e2e::PressKey(list, key);
                return WaitUntil(shown, repeatable ? kKeySettleMs : kStepTimeoutMs) || !repeatable;
            },
            kStepTimeoutMs);
        ASSERT_TRUE(landed && shown()) << keyName << " in the message list did not preview \"" << message.subject
                                       << "\"; the preview's subject is \"" << PreviewField(kPreviewSubject) << "\"";
        EXPECT_EQ(kSender, PreviewField(kPreviewFrom)) << "the sender of \"" << message.subject << "\"";
    }

    // Lists the mailbox and walks its messages with the keyboard: End previews the last one, Home the first,
    // then Down each following one. The list therefore holds the mailbox's messages, in order, and no more.
    void ListAndPreviewMailbox(const Mailbox& mailbox)
    {
        ASSERT_NO_FATAL_FAILURE(ListMailbox(mailbox));
        HWND list = MessageList();
        ASSERT_NE(nullptr, list) << "no message list among " << Narrow(DescribeChildren());
        ASSERT_NE(nullptr, PreviewDialog()) << "no preview header";
        ASSERT_NO_FATAL_FAILURE(PreviewWithKey(list, VK_END, "End", mailbox.messages.back()));
        ASSERT_NO_FATAL_FAILURE(PreviewWithKey(list, VK_HOME, "Home", mailbox.messages.front()));
        for (size_t i = 1; i < mailbox.messages.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(PreviewWithKey(list, VK_DOWN, "Down", mailbox.messages[i]));
    }

    HWND OpenExportDialog()
    {
        ::PostMessageW(MainWindow(), WM_COMMAND, kExportCommand, 0);
        return m_program.WaitForTopWindow(L"Export Item", kStepTimeoutMs);
    }

    // Checks the top folder of the export dialog's source tree with the keyboard (select, space); the
    // check goes down to every folder below it.
    void CheckAllSources(HWND dialog)
    {
        HWND tree = ::GetDlgItem(dialog, kSourceTree);
        ASSERT_NE(nullptr, tree);
        const std::wstring all = L"[x] " + m_mail + L"\n  [x] Hostile\n  [x] Inbox\n  [x] Work\n    [x] Projects\n";
        HTREEITEM root = reinterpret_cast<HTREEITEM>(e2e::SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        ASSERT_NE(nullptr, root);
        ::PostMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
        const std::vector<TreeNode> before = m_program.ReadTree(tree);
        ASSERT_EQ(1u, before.size());
        if (!before[0].checked) {
            ::PostMessageW(tree, WM_KEYDOWN, VK_SPACE, 1);
            ::PostMessageW(tree, WM_KEYUP, VK_SPACE, 0xC0000001);
        }
        EXPECT_TRUE(WaitUntil([&] { return TreeText(m_program.ReadTree(tree)) == all; }, kStepTimeoutMs))
            << Narrow(TreeText(m_program.ReadTree(tree)));
    }

    // Chooses the target radio and waits for its page.
    void ChooseTarget(HWND dialog, int radioId)
    {
        HWND radio = ::GetDlgItem(dialog, radioId);
        ASSERT_NE(nullptr, radio);
        Click(radio);
        ASSERT_TRUE(WaitUntil([&] { return IsChecked(radio); }, kStepTimeoutMs));
    }

    // The target folder of the visible page, chosen with its Browse button.
    void ChooseTargetFolder(HWND dialog, const std::wstring& folder)
    {
        HWND browse = VisibleChild(dialog, kTargetBrowseButton);
        HWND edit = VisibleChild(dialog, kTargetFolderEdit);
        ASSERT_NE(nullptr, browse);
        ASSERT_NE(nullptr, edit);
        Click(browse);
        ASSERT_NO_FATAL_FAILURE(ChooseFolderInBrowser(folder));
        EXPECT_TRUE(WaitUntil([&] { return TextOf(edit) == folder; }, kStepTimeoutMs)) << Narrow(TextOf(edit));
    }

    void SetVisibleText(HWND dialog, int id, const std::wstring& text)
    {
        HWND edit = VisibleChild(dialog, id);
        ASSERT_NE(nullptr, edit) << "no visible control " << id;
        ASSERT_TRUE(e2e::SetTextOf(edit, text));
    }

    // Whether a window shows inside the dialog's client area and inside the work area.
    static bool ShowsInside(HWND window, HWND dialog)
    {
        if (window == nullptr || !::IsWindowVisible(window))
            return false;
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        RECT client = {};
        ::GetClientRect(dialog, &client);
        ::MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        RECT work = {};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        for (const RECT& outer : {client, work}) {
            if (rect.left < outer.left || rect.top < outer.top || rect.right > outer.right ||
                rect.bottom > outer.bottom)
                return false;
        }
        return true;
    }

    // Clicks Export, waits for the outcome and closes the dialog with Finish; answers the progress text.
    std::wstring RunExport(HWND dialog, bool stopAndGoOn)
    {
        HWND ok = ::GetDlgItem(dialog, IDOK);
        EXPECT_EQ("Export", Narrow(TextOf(ok)));
        Click(ok);
        if (stopAndGoOn) {
            // Posted behind the Export click, so handled while the job runs: the stop question pauses it.
            Click(::GetDlgItem(dialog, IDCANCEL));
            EXPECT_NE(nullptr, m_program.WaitForMessageBox(L"Do you want to stop process?", kStepTimeoutMs));
            // While the job runs, the progress page and Stop show inside the dialog and on the screen.
            HWND stop = ::GetDlgItem(dialog, IDCANCEL);
            EXPECT_EQ("Stop", Narrow(TextOf(stop)));
            HWND count = VisibleChild(dialog, kProgressCountText);
            EXPECT_NE(nullptr, count) << "the progress page is not shown";
            for (HWND shown : {stop, count != nullptr ? ::GetParent(count) : nullptr, ::GetDlgItem(dialog, IDOK)})
                EXPECT_TRUE(ShowsInside(shown, dialog)) << ::GetDlgCtrlID(shown);
            AnswerMessageBox(L"Do you want to stop process?", IDNO);
        }
        AnswerMessageBox(L"Process completed successfully.", IDOK);
        EXPECT_EQ("Finish", Narrow(TextOf(ok)));
        const std::wstring progress = TextOf(VisibleChild(dialog, kProgressCountText));
        Click(ok);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, kStepTimeoutMs))
            << "Finish did not close the dialog";
        return progress;
    }

    void CloseProgram()
    {
        ::PostMessageW(MainWindow(), WM_CLOSE, 0, 0);
        AnswerMessageBox(L"Are you sure you want to close the application?", IDYES);
        EXPECT_TRUE(m_program.WaitForExit(kStepTimeoutMs)) << "the program did not end";
        EXPECT_EQ(0u, m_program.ExitCode());
    }

    std::string m_step;
    std::wstring m_dir;
    std::wstring m_mail;
    ProgramProcess m_program;
};

TEST_F(ProgramRunTest, AddsAFolderThenExportsItToEmlFilesAndToANewPst)
{
    m_step = "start-up and the Add wizard";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(AddMailFolderThroughWizard());
    EXPECT_EQ(Narrow(L"[x] " + m_mail + L"\n  [x] Hostile\n  [x] Inbox\n  [x] Work\n    [x] Projects\n"),
              Narrow(FolderTreeText()));

    // Each mailbox listed in the message list pane and its messages previewed.
    for (const Mailbox& mailbox : kMailboxes) {
        m_step = "listing and previewing " + Narrow(mailbox.name);
        ASSERT_NO_FATAL_FAILURE(ListAndPreviewMailbox(mailbox));
    }

    // .EML files, by folder name; the stop question answered No lets the job go on.
    m_step = "export to .EML files";
    HWND dialog = OpenExportDialog();
    ASSERT_NE(nullptr, dialog);
    // The mailbox selected in the folder pane, the last one listed, opens checked.
    const std::wstring selected = L"[ ] " + m_mail + L"\n  [ ] Hostile\n  [ ] Inbox\n  [ ] Work\n    [x] Projects\n";
    EXPECT_TRUE(WaitUntil([&] { return TreeText(m_program.ReadTree(::GetDlgItem(dialog, kSourceTree))) == selected; },
                          kStepTimeoutMs))
        << Narrow(TreeText(m_program.ReadTree(::GetDlgItem(dialog, kSourceTree))));
    ASSERT_NO_FATAL_FAILURE(CheckAllSources(dialog));
    ASSERT_NO_FATAL_FAILURE(ChooseTarget(dialog, kTargetEmlRadio));
    ASSERT_NO_FATAL_FAILURE(ChooseTargetFolder(dialog, m_dir + L"\\eml-out"));
    EXPECT_TRUE(IsChecked(VisibleChild(dialog, kByFolderNameBox))) << "folders by mailbox name is the default";
    EXPECT_FALSE(IsChecked(VisibleChild(dialog, kByMessageDateBox)));
    EXPECT_EQ("Process 8 of 8 Item", Narrow(RunExport(dialog, true)));
    EXPECT_EQ((std::vector<std::wstring>{L"Hostile\\", L"Inbox\\", L"Projects\\"}), Listing(m_dir + L"\\eml-out"));
    for (const Mailbox& mailbox : kMailboxes) {
        const std::wstring folder = m_dir + L"\\eml-out\\" + mailbox.name;
        EXPECT_EQ(mailbox.messages.size(), Listing(folder).size()) << Narrow(folder);
        for (const MailMessage& message : mailbox.messages) {
            const std::wstring path = folder + L"\\" + standin::Utf8ToWide(message.subject) + L".eml";
            EXPECT_EQ(ExportedBytes(message), ReadAll(path)) << Narrow(path);
        }
    }

    // The long subject twice, each under a name that fits and keeps its extension, and the late date.
    const std::wstring hostile = m_dir + L"\\eml-out\\Hostile";
    const std::vector<std::wstring> hostileNames = Listing(hostile);
    EXPECT_EQ(3u, hostileNames.size());
    for (const std::wstring& name : hostileNames) {
        EXPECT_LE(Narrow(name).size(), 255u) << Narrow(name);
        EXPECT_EQ(L".eml", name.substr(name.size() - 4)) << Narrow(name);
    }
    EXPECT_EQ(ExportedBytes(kHostileMailbox.messages[2]), ReadAll(hostile + L"\\Far future.eml"));
    const std::wstring cut = hostileNames.size() == 3 ? hostileNames[2] : std::wstring();
    EXPECT_EQ(ExportedBytes(kHostileMailbox.messages[0]), ReadAll(hostile + L"\\" + cut)) << Narrow(cut);

    // .EML files of the messages whose recipients include one of two names, the first or a later one.
    m_step = "export with a To filter";
    dialog = OpenExportDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NO_FATAL_FAILURE(CheckAllSources(dialog));
    ASSERT_NO_FATAL_FAILURE(ChooseTarget(dialog, kTargetEmlRadio));
    // The folder browser was tried above; the read-only edit takes the folder as Browse leaves it.
    ASSERT_NO_FATAL_FAILURE(SetVisibleText(dialog, kTargetFolderEdit, m_dir + L"\\eml-filtered"));
    HWND toBox = VisibleChild(dialog, kFilterToBox);
    ASSERT_NE(nullptr, toBox);
    Click(toBox);
    ASSERT_TRUE(WaitUntil([&] { return IsChecked(toBox); }, kStepTimeoutMs));
    ASSERT_NO_FATAL_FAILURE(SetVisibleText(dialog, kFilterToEdit, kToFilter));
    EXPECT_EQ("Process 3 of 8 Item", Narrow(RunExport(dialog, false)));
    std::vector<std::wstring> filtered;
    for (const Mailbox& mailbox : kMailboxes)
        for (const std::wstring& name : Listing(m_dir + L"\\eml-filtered\\" + mailbox.name))
            filtered.push_back(name);
    std::vector<std::wstring> expected;
    for (const char* subject : kFilteredSubjects)
        expected.push_back(standin::Utf8ToWide(subject) + L".eml");
    std::sort(filtered.begin(), filtered.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, filtered);

    // A new PST through the stand-in store.
    m_step = "export to a new PST";
    dialog = OpenExportDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_NO_FATAL_FAILURE(CheckAllSources(dialog));
    ASSERT_NO_FATAL_FAILURE(ChooseTarget(dialog, kTargetPstRadio));
    ASSERT_NO_FATAL_FAILURE(ChooseTargetFolder(dialog, m_dir + L"\\pst-out"));
    EXPECT_TRUE(IsChecked(VisibleChild(dialog, kPstUnicodeBox))) << "a Unicode PST is the default";
    ASSERT_NO_FATAL_FAILURE(SetVisibleText(dialog, kPstFileNameEdit, L"converted"));
    ASSERT_NO_FATAL_FAILURE(SetVisibleText(dialog, kPstStoreNameEdit, L"Converted Mail"));
    EXPECT_EQ("Process 8 of 8 Item", Narrow(RunExport(dialog, false)));
    const std::wstring pst = m_dir + L"\\pst-out\\converted.pst";
    ASSERT_TRUE(standin::IsPstManifest(pst)) << Narrow(pst);
    EXPECT_EQ("2", Narrow(standin::IniRead(pst, L"Pst", L"Format"))) << "a Unicode PST";
    EXPECT_EQ("Converted Mail", Narrow(standin::IniRead(pst, L"Pst", L"DisplayName")));
    const std::wstring store = standin::ResolveStoreDir(pst);
    std::printf("%s\n", Narrow(standin::StoreTreeText(pst)).c_str());
    for (const Mailbox& mailbox : AllMailboxes()) {
        const std::wstring folder = standin::FolderByNamePath(store, L"Top of Personal Folders/" + mailbox.name);
        ASSERT_FALSE(folder.empty()) << Narrow(standin::StoreTreeText(pst));
        const std::vector<std::wstring> inis = standin::MessageInis(folder);
        ASSERT_EQ(mailbox.messages.size(), inis.size()) << Narrow(standin::StoreTreeText(pst));
        for (size_t i = 0; i < inis.size(); ++i) {
            const std::string subject = mailbox.messages[i].subject == LongCjkSubject()
                                            ? Narrow(std::wstring(300, L'\u65e5'))
                                            : mailbox.messages[i].subject;
            EXPECT_EQ(subject, Narrow(standin::IniRead(inis[i], L"Message", L"Subject")));
            const std::wstring eml = inis[i].substr(0, inis[i].size() - 4) + L".eml";
            EXPECT_EQ(ExportedBytes(mailbox.messages[i]), ReadAll(eml)) << Narrow(eml);
        }
    }

    // Every stand-in call was well formed, and no temporary copy of a message was left behind.
    m_step = "closing the program";
    EXPECT_EQ(std::string::npos, ReadAll(m_dir + L"\\standin\\calls.log").find("MALFORMED"));
    EXPECT_EQ(std::vector<std::wstring>{}, Listing(m_dir + L"\\temp", L"*.eml"));
    ASSERT_NO_FATAL_FAILURE(CloseProgram());
}

} // namespace
