// Driving the real program from a test process.
#include "tests/app/e2e/ProgramDriver.h"

#include <vector>

namespace e2e {

namespace {

// Every message sent to the program waits at most this long.
const UINT kSendTimeoutMs = 10000;
// The text static of a system message box.
const int kMessageBoxTextId = 0xFFFF;
// ReadTreeLevel enters levels 0 to 15 and silently leaves out anything deeper, so the recursion
// stays bounded whatever the other process answers.
const int kMaxTreeDepth = 16;

std::wstring ClassOf(HWND window)
{
    // The buffer starts out empty, so a window that has already gone yields an empty name. Names
    // longer than 63 characters are cut.
    wchar_t name[64] = L"";
    ::GetClassNameW(window, name, 64);
    return name;
}

// A visible descendant with the id, or whose class name begins with the class when one is given.
struct VisibleChildSearch {
    // Compared only when className is null.
    int id;
    const wchar_t* className;
    // Stays null when the enumeration ends without a match, and the callers return it as it is.
    HWND found;
};

BOOL CALLBACK FindVisibleChildProc(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<VisibleChildSearch*>(lParam);
    // rfind with position 0 can only match at the start, which makes it a prefix test: "Edit"
    // matches the classes "Edit" and "EditBox" but not "RichEdit". A given class replaces the id
    // test altogether.
    const bool matches = search->className != nullptr ? ClassOf(window).rfind(search->className, 0) == 0
                                                      : ::GetDlgCtrlID(window) == search->id;
    // IsWindowVisible also requires every parent to be visible. A control on a hidden page is
    // therefore passed over, and pages that share control ids can be told apart.
    if (matches && ::IsWindowVisible(window)) {
        search->found = window;
        // FALSE stops the enumeration, which keeps the first match. EnumChildWindows then returns
        // FALSE too, so its result says nothing about success.
        return FALSE;
    }
    return TRUE;
}

struct TopWindowSearch {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectTopWindowsProc(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<TopWindowSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // If the window vanished during the enumeration, owner is still 0 and does not match the id of
    // a started program.
    if (owner == search->processId && ::IsWindowVisible(window))
        search->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectDescendantsProc(HWND window, LPARAM lParam)
{
    // EnumChildWindows already goes down into grandchildren, so a flat list receives the whole
    // subtree.
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

} // namespace

LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    // A timeout and a genuine answer of 0 look the same to the caller: a hung program reads as an
    // unchecked box, an empty text or a tree without items.
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // The condition is tested before the clock, so a timeout of 0 still gives it one try. A
        // condition that itself blocks, for example in SendWithTimeout, can stretch the wait
        // beyond timeoutMs.
        if (condition())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to
        // 0x00000010 gives 32 ms.
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(50);
    }
}

std::wstring TextOf(HWND window)
{
    if (window == nullptr)
        return L"";
    const LRESULT length = SendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT counts the terminator in its buffer size but not in its answer. A text of 5
    // characters needs 6 here, and the resize to the 5 copied drops the terminator again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendWithTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(copied));
    return text;
}

bool SetTextOf(HWND window, const std::wstring& text)
{
    return window != nullptr && SendWithTimeout(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

void Click(HWND button)
{
    ::PostMessageW(button, BM_CLICK, 0, 0);
}

bool IsChecked(HWND button)
{
    // The indeterminate state of a three-state box counts as not checked.
    return SendWithTimeout(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

HWND VisibleChild(HWND parent, int id)
{
    // The null class name makes the callback compare ids.
    VisibleChildSearch search = {id, nullptr, nullptr};
    if (parent != nullptr)
        ::EnumChildWindows(parent, &FindVisibleChildProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND VisibleChildOfClass(HWND parent, const wchar_t* className)
{
    VisibleChildSearch search = {0, className, nullptr};
    if (parent != nullptr)
        ::EnumChildWindows(parent, &FindVisibleChildProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Descendants(HWND parent)
{
    std::vector<HWND> windows;
    if (parent != nullptr)
        ::EnumChildWindows(parent, &CollectDescendantsProc, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The messages are only queued, so callers have to poll for the effect. With a scan code of 0x39
// the press carries 0x00390001 and the release 0xC0390001.
void PressKey(HWND window, UINT key)
{
    // lParam: repeat count 1 and the scan code; the release also carries the previous-state and transition bits.
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(window, WM_KEYDOWN, key, scan | 1);
    ::PostMessageW(window, WM_KEYUP, key, scan | static_cast<LPARAM>(0xC0000001));
}

ProgramProcess::~ProgramProcess()
{
    // Does nothing after an explicit Kill or when no program was started, so the handles are
    // closed only once.
    Kill();
}

// Call it once per object, or again only after Kill, because m_info and m_job are filled anew. The
// exe needs a path with backslashes. The variables are changed for the whole test process while
// this runs, so other threads would see them too.
bool ProgramProcess::Start(const std::wstring& exe, const std::vector<std::pair<std::wstring, std::wstring>>& variables)
{
    // The child inherits the environment: set the variables for the start and put the old values back.
    std::vector<std::pair<std::wstring, std::wstring>> saved;
    for (const auto& variable : variables) {
        wchar_t old[1024] = L"";
        const DWORD length = ::GetEnvironmentVariableW(variable.first.c_str(), old, 1024);
        // An empty saved value stands for a variable that was not set; the loop at the end removes
        // it again.
        saved.emplace_back(variable.first, length > 0 && length < 1024 ? std::wstring(old) : std::wstring());
        ::SetEnvironmentVariableW(variable.first.c_str(), variable.second.empty() ? nullptr : variable.second.c_str());
    }
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    // The quotes keep a path with spaces together as one argument. The string is not const because
    // CreateProcessW may write into the command line it is given.
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // Started suspended so that the program is in the job before it runs any code; a child process
    // it launched earlier would stay outside the job.
    const BOOL started = ::CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                          folder.c_str(), &startup, &m_info);
    if (started) {
        // In a job that ends it when this process ends, even when the test process itself dies.
        m_job = ::CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        // A job that cannot be created does not fail the start: the program still runs, and Kill
        // can still end it.
        if (m_job != nullptr)
            ::SetInformationJobObject(m_job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
        if (m_job != nullptr)
            ::AssignProcessToJobObject(m_job, m_info.hProcess);
        ::ResumeThread(m_info.hThread);
    }
    // Runs whether or not the process started, so a failed start leaves no changed variables
    // behind.
    for (const auto& variable : saved)
        ::SetEnvironmentVariableW(variable.first.c_str(), variable.second.empty() ? nullptr : variable.second.c_str());
    return started != FALSE;
}

bool ProgramProcess::Running() const
{
    // A process handle is signalled once the process ends, so a wait of 0 ms that times out means
    // it is still alive.
    return m_info.hProcess != nullptr && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramProcess::WaitForExit(DWORD timeoutMs)
{
    return m_info.hProcess != nullptr && ::WaitForSingleObject(m_info.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD ProgramProcess::ExitCode() const
{
    // Also the answer when there is no process, including after Kill. The code is meaningful only
    // once WaitForExit has answered true.
    DWORD code = STILL_ACTIVE;
    if (m_info.hProcess != nullptr)
        ::GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

void ProgramProcess::Kill()
{
    if (m_info.hProcess == nullptr)
        return;
    // TerminateProcess returns before the process is gone. The wait lets it release its files,
    // which the test's clean-up deletes right after Kill.
    if (Running()) {
        ::TerminateProcess(m_info.hProcess, 99);
        ::WaitForSingleObject(m_info.hProcess, 10000);
    }
    ::CloseHandle(m_info.hThread);
    ::CloseHandle(m_info.hProcess);
    // With the handles cleared, Running and TopWindows report nothing and a second Kill returns at
    // once.
    m_info = {};
    // Closing the last handle of the job also ends child processes the program left running in it.
    if (m_job != nullptr)
        ::CloseHandle(m_job);
    m_job = nullptr;
}

std::vector<HWND> ProgramProcess::TopWindows() const
{
    TopWindowSearch search = {m_info.dwProcessId, {}};
    if (m_info.hProcess != nullptr)
        ::EnumWindows(&CollectTopWindowsProc, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

HWND ProgramProcess::TopWindow(const std::wstring& caption) const
{
    for (HWND window : TopWindows()) {
        // The caption must match in full. With an empty caption no message is sent, and the first
        // window enumerated is taken.
        if (caption.empty() || TextOf(window) == caption)
            return window;
    }
    return nullptr;
}

HWND ProgramProcess::WaitForTopWindow(const std::wstring& caption, DWORD timeoutMs) const
{
    HWND found = nullptr;
    // The end of the program also stops the wait, so a crash does not use up the whole timeout.
    // That is why found, and not WaitUntil's result, tells the outcome.
    WaitUntil([&] { return (found = TopWindow(caption)) != nullptr || !Running(); }, timeoutMs);
    return found;
}

HWND ProgramProcess::MessageBoxWindow(std::wstring* text) const
{
    for (HWND window : TopWindows()) {
        HWND textStatic = ::GetDlgItem(window, kMessageBoxTextId);
        // The class alone would match the program's other dialogs too; only together with the text
        // static does it mark a message box.
        if (ClassOf(window) == L"#32770" && textStatic != nullptr) {
            if (text != nullptr)
                *text = TextOf(textStatic);
            return window;
        }
    }
    return nullptr;
}

HWND ProgramProcess::WaitForMessageBox(const std::wstring& text, DWORD timeoutMs) const
{
    // Several boxes may be open at once (one dialog's box over another's): the one with the text is wanted.
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopWindows()) {
                HWND textStatic = ::GetDlgItem(window, kMessageBoxTextId);
                // The loop goes on after a match, so of several boxes with the same text the last
                // one enumerated is returned.
                if (ClassOf(window) == L"#32770" && textStatic != nullptr && TextOf(textStatic) == text)
                    found = window;
            }
            return found != nullptr || !Running();
        },
        timeoutMs);
    return found;
}

std::wstring ProgramProcess::DescribeWindows() const
{
    std::wstring all;
    for (HWND window : TopWindows()) {
        // Builds entries such as [#32770 "Error" says "Disk full"], with the says part only for
        // windows that have the message-box static.
        all += L"[" + ClassOf(window) + L" \"" + TextOf(window) + L"\"";
        if (HWND textStatic = ::GetDlgItem(window, kMessageBoxTextId))
            all += L" says \"" + TextOf(textStatic) + L"\"";
        all += L"] ";
    }
    return all;
}

LRESULT ProgramProcess::SendText(HWND window, UINT message, WPARAM wParam, const std::wstring& text) const
{
    // Includes the terminator: "abc" takes (3 + 1) * 2 = 8 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    // Windows carries texts across processes only for its own standard messages. For others, such
    // as BFFM_SETSELECTIONW, the receiver would follow the pointer in its own address space, so
    // the text has to be there. The window must belong to this program.
    void* remote = ::VirtualAllocEx(m_info.hProcess, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr)
        return 0;
    SIZE_T moved = 0;
    LRESULT result = 0;
    if (::WriteProcessMemory(m_info.hProcess, remote, text.c_str(), bytes, &moved))
        result = SendWithTimeout(window, message, wParam, reinterpret_cast<LPARAM>(remote));
    ::VirtualFreeEx(m_info.hProcess, remote, 0, MEM_RELEASE);
    return result;
}

// TVM_GETITEMW carries pointers, which no process but the tree's own can follow: the item record and its
// text buffer are placed in the program's memory and read back from there.
bool ProgramProcess::ReadTreeItem(HWND tree, void* remote, HTREEITEM item, TreeNode& node) const
{
    // The remote block holds the record with the text right behind it. In a 64-bit build that is
    // 56 + 1024 bytes, well inside the 4096 the callers allocate. The record has this process's
    // layout, so the program must have the same bitness.
    const size_t textChars = 512;
    auto* base = static_cast<char*>(remote);
    TVITEMW record = {};
    record.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
    record.hItem = item;
    record.stateMask = TVIS_STATEIMAGEMASK;
    // An address in the program's memory, never to be dereferenced here.
    record.pszText = reinterpret_cast<wchar_t*>(base + sizeof(TVITEMW));
    record.cchTextMax = static_cast<int>(textChars);
    SIZE_T moved = 0;
    if (!::WriteProcessMemory(m_info.hProcess, base, &record, sizeof(record), &moved) ||
        SendWithTimeout(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(base)) == 0)
        return false;
    // The extra zero element ends the text even if the control fills all 512 characters.
    std::vector<wchar_t> text(textChars + 1, L'\0');
    if (!::ReadProcessMemory(m_info.hProcess, base, &record, sizeof(record), &moved) ||
        !::ReadProcessMemory(m_info.hProcess, base + sizeof(TVITEMW), text.data(), textChars * sizeof(wchar_t), &moved))
        return false;
    node.text = text.data();
    // Bits 12 to 15 hold the state image index, which for check boxes is 1 when clear and 2 when
    // checked: 0x2000 >> 12 is 2. An item without a box has 0 and reads as unchecked.
    node.checked = ((record.state & TVIS_STATEIMAGEMASK) >> 12) == 2;
    return true;
}

void ProgramProcess::ReadTreeLevel(HWND tree, void* remote, HTREEITEM first, std::vector<TreeNode>& nodes,
                                   int depth) const
{
    for (HTREEITEM item = first; item != nullptr && depth < kMaxTreeDepth;
         item = reinterpret_cast<HTREEITEM>(
             SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        TreeNode node;
        // Ends this level only: the siblings already read are kept, and the level above goes on
        // with its next item.
        if (!ReadTreeItem(tree, remote, item, node))
            return;
        HTREEITEM child = reinterpret_cast<HTREEITEM>(
            SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        // The recursion can reuse the same remote block because ReadTreeItem has already copied
        // this item's text into node.
        ReadTreeLevel(tree, remote, child, node.children, depth + 1);
        // Comes after the recursion because push_back copies the node, children included.
        nodes.push_back(node);
    }
}

std::vector<TreeNode> ProgramProcess::ReadTree(HWND tree) const
{
    std::vector<TreeNode> nodes;
    if (tree == nullptr || m_info.hProcess == nullptr)
        return nodes;
    void* remote = ::VirtualAllocEx(m_info.hProcess, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr)
        return nodes;
    HTREEITEM root = reinterpret_cast<HTREEITEM>(SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ReadTreeLevel(tree, remote, root, nodes, 0);
    ::VirtualFreeEx(m_info.hProcess, remote, 0, MEM_RELEASE);
    return nodes;
}

} // namespace e2e

namespace e2e {

HTREEITEM ProgramProcess::TreeChild(HWND tree, HTREEITEM parent, const std::wstring& text) const
{
    // Finds only items the control already holds, so a tree that fills its branches on demand must
    // be expanded first. Of equal texts the first wins.
    for (const auto& child : TreeChildren(tree, parent)) {
        if (child.second == text)
            return child.first;
    }
    return nullptr;
}

std::vector<std::pair<HTREEITEM, std::wstring>> ProgramProcess::TreeChildren(HWND tree, HTREEITEM parent) const
{
    std::vector<std::pair<HTREEITEM, std::wstring>> children;
    void* remote = ::VirtualAllocEx(m_info.hProcess, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote == nullptr)
        return children;
    // TVI_ROOT is a marker and not a real item, so the top level is asked for with TVGN_ROOT.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(
        parent == TVI_ROOT ? SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)
                           : SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
    for (; item != nullptr; item = reinterpret_cast<HTREEITEM>(
                                SendWithTimeout(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        TreeNode node;
        // Leaves the loop instead of returning, so that the remote block is still freed and the
        // children read so far are answered.
        if (!ReadTreeItem(tree, remote, item, node))
            break;
        children.emplace_back(item, node.text);
    }
    ::VirtualFreeEx(m_info.hProcess, remote, 0, MEM_RELEASE);
    return children;
}

} // namespace e2e
