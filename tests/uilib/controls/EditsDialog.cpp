/*
 * Hosts the edit, combo box, list and tree controls in a modeless dialog and records what they ask
 * for, so that tests need no system pickers. The edit's overrides count their calls, keep the
 * arguments and return preset answers, while the dialog logs control notifications and pin clicks.
 * CreateOnTop comes first: it binds the members to the template's controls and empties the log.
 * Type, Key and ClickAt then drive a control and pump the messages before they return, so results
 * can be checked at once.
 */
#include "EditsDialog.h"
#include "ControlsDialog.h"
#include "ControlsTestResource.h"
#include "tests/uilib/CompletionWords.h"

BOOL SeamEdit::ChooseFile(const CString& fileName, const CString& folder, CString& path)
{
    ++fileCalls;
    askedFile = fileName;
    askedFolder = folder;
    // The answer is filled in even when cancel is set; only the return value tells the two apart.
    path = answer;
    return !cancel;
}

BOOL SeamEdit::ChooseFolder(const CString& initialFolder, CString& folder)
{
    ++folderCalls;
    askedFolder = initialFolder;
    folder = answer;
    return !cancel;
}

CWnd* SeamEdit::OpenPopupDialog(CPoint at)
{
    // There is a single popup member, so an earlier popup must be destroyed before this is called
    // again.
    if (!popup.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"Static", L"popup", WS_POPUP, at.x, at.y, 80, 40,
                        nullptr, nullptr))
        return nullptr;
    return &popup;
}

CWnd* SeamEdit::OpenCalculatorPopup(double value)
{
    ++calculatorCalls;
    calculatorValue = value;
    return nullptr;
}

BOOL SeamEdit::OnIllegalFileName(CString&)
{
    ++illegalCalls;
    return FALSE;
}

void SeamEdit::OnBrowse()
{
    ++browseCalls;
    CLxEdit::OnBrowse();
}

// Items are known here only by their data, so each needs a distinct value: FindItem returns the
// first match. The text comparison is case-sensitive.
int TextSortedList::OnCompareItems(LPARAM item1, LPARAM item2, int column)
{
    LVFINDINFOW find = {LVFI_PARAM};
    find.lParam = item1;
    const int first = FindItem(&find);
    find.lParam = item2;
    const int second = FindItem(&find);
    return GetItemText(first, column).Compare(GetItemText(second, column));
}

BEGIN_MESSAGE_MAP(CEditsDialog, CDialog)
    ON_REGISTERED_MESSAGE(LXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST, OnFillAutoComplete)
    ON_REGISTERED_MESSAGE(LXM_ON_CLICK_LISTBOX_PIN, OnPinClick)
END_MESSAGE_MAP()

CEditsDialog::CEditsDialog() : CDialog(IDD_EDITS) {}

BOOL CEditsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::pair<UINT, CWnd*> controls[] = {
        {IDC_MASK, &mask},           {IDC_BROWSE, &browse},        {IDC_PROMPT, &prompt},
        {IDC_SEARCH, &search},       {IDC_COMPLETE, &complete},    {IDC_THEMED, &themed},
        {IDC_COMBO_DROPDOWN, &dropDown}, {IDC_COMBO_LIST, &dropList}, {IDC_COMBO_OWNERDRAW, &ownerDraw},
        {IDC_LISTBOX, &listBox},     {IDC_TREE, &tree},            {IDC_LISTVIEW, &listView},
    };
    for (const auto& [id, control] : controls)
        control->SubclassDlgItem(id, this);
    return TRUE;
}

BOOL CEditsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only controls send a window handle in lParam; menu and accelerator commands carry zero and
    // are not logged.
    if (lParam != 0)
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CEditsDialog::OnFillAutoComplete(WPARAM wParam, LPARAM lParam)
{
    CString typed;
    GetDlgItemText(static_cast<int>(wParam), typed);
    // The sender passes its control ID in wParam and its own string list in lParam, which is
    // filled in place.
    AddCompletionWords(typed, words, *reinterpret_cast<CStringList*>(lParam));
    return 0;
}

LRESULT CEditsDialog::OnPinClick(WPARAM wParam, LPARAM lParam)
{
    pinClicks.emplace_back(wParam, lParam);
    return 0;
}

BOOL CEditsDialog::CreateOnTop()
{
    if (!Create(IDD_EDITS))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(&CWnd::wndTopMost, 380, 220, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessages(m_hWnd);
    // Drops the notifications sent during creation, so tests count only what they cause.
    commands.clear();
    return TRUE;
}

int CEditsDialog::CountCommands(UINT id, UINT code) const
{
    int count = 0;
    for (const auto& [commandId, notification] : commands)
        count += commandId == id && notification == code ? 1 : 0;
    return count;
}

void CEditsDialog::Type(CWnd& control, const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        // The low byte is the virtual key and bit 0 of the high byte means Shift: on a US layout
        // 'A' gives 0x0141, which is key 0x41 with Shift.
        const SHORT scan = ::VkKeyScanW(text[i]);
        const UINT vk = LOBYTE(scan);
        Key(control, vk, (HIBYTE(scan) & 1) != 0, FALSE);
    }
}

void CEditsDialog::Key(CWnd& control, UINT vk, BOOL shift, BOOL ctrl)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(state);
    const UINT scanCode = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    ::PostMessageW(control.m_hWnd, WM_KEYDOWN, vk, 1 | (scanCode << 16));
    ::PostMessageW(control.m_hWnd, WM_KEYUP, vk, 0xC0000001 | (scanCode << 16));
    // The messages must run while the modifiers are still set, because the translation to WM_CHAR
    // reads the thread's key state.
    PumpMessages(m_hWnd);
    state[VK_SHIFT] = 0;
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);
}

void CEditsDialog::ClickAt(CWnd& control, CPoint point)
{
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::SendMessageW(control.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(control.m_hWnd, WM_LBUTTONUP, 0, at);
    PumpMessages(m_hWnd);
}
