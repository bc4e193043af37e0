// Drives the real program from a test process: starts it, finds its windows, clicks and reads them.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Polls the condition every 50 ms until it holds or the time is up; answers whether it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// SendMessage that gives up after a while (answering 0), so a hung program fails the test instead of hanging it.
LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Text of a window of any process (WM_GETTEXT is carried across processes); empty when it does not answer.
std::wstring TextOf(HWND window);

// Replaces a control's text as typing would leave it (WM_SETTEXT, carried across processes).
bool SetTextOf(HWND window, const std::wstring& text);

// Clicks a button by posting BM_CLICK: the test never waits inside a modal loop the click may open.
void Click(HWND button);

// Whether a check box or radio button is checked.
bool IsChecked(HWND button);

// The first visible descendant with the control id; child dialogs (pages) are searched too.
HWND VisibleChild(HWND parent, int id);
// The first visible descendant whose window class name begins with the text (the library adds a suffix).
HWND VisibleChildOfClass(HWND parent, const wchar_t* className);

// Every descendant of a window, shown or not.
std::vector<HWND> Descendants(HWND parent);

// Posts a key press (down, then up) to a window, as the keyboard delivers it to the window with the focus.
void PressKey(HWND window, UINT key);

// A node of a tree control of another process, read through that process's memory.
struct TreeNode {
    std::wstring text;
    bool checked = false;
    std::vector<TreeNode> children;
};

// The program under test, ended when this object goes whatever happened.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts the program in its folder with these variables set in its environment (an empty value removes one).
    bool Start(const std::wstring& exe, const std::vector<std::pair<std::wstring, std::wstring>>& variables);
    bool Running() const;
    bool WaitForExit(DWORD timeoutMs);
    DWORD ExitCode() const;
    void Kill();

    // A visible top-level window of the program with this caption (any caption when empty).
    HWND TopWindow(const std::wstring& caption) const;
    HWND WaitForTopWindow(const std::wstring& caption, DWORD timeoutMs) const;
    // A message box of the program (a dialog with the message-box text static) and its text.
    HWND MessageBoxWindow(std::wstring* text) const;
    // A message box of the program that says exactly this text, waited for.
    HWND WaitForMessageBox(const std::wstring& text, DWORD timeoutMs) const;
    // Captions and texts of the program's visible top-level windows, for failure messages.
    std::wstring DescribeWindows() const;

    // Sends a message whose lParam is a text: the text is placed in the program's memory for the call.
    LRESULT SendText(HWND window, UINT message, WPARAM wParam, const std::wstring& text) const;

    // The nodes of a tree control of the program, top level first, each with its children.
    std::vector<TreeNode> ReadTree(HWND tree) const;
    // The child of a tree item (TVI_ROOT for the top level) with this text, or null.
    HTREEITEM TreeChild(HWND tree, HTREEITEM parent, const std::wstring& text) const;
    // The children of a tree item (TVI_ROOT for the top level) with their texts, in order.
    std::vector<std::pair<HTREEITEM, std::wstring>> TreeChildren(HWND tree, HTREEITEM parent) const;

    // The program's visible top-level windows.
    std::vector<HWND> TopWindows() const;

private:
    bool ReadTreeItem(HWND tree, void* remote, HTREEITEM item, TreeNode& node) const;
    void ReadTreeLevel(HWND tree, void* remote, HTREEITEM first, std::vector<TreeNode>& nodes, int depth) const;

    PROCESS_INFORMATION m_info = {};
    HANDLE m_job = nullptr;
};

} // namespace e2e
