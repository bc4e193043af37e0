// CLxKeyboardPage: a command's shortcuts in the frame's or a document template's table, changed at once.
#include "framework/Pch.h"
#include "uilib/customize/KeyboardPage.h"

#include "framework/DataExchange.h"
#include "framework/DocTemplate.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <algorithm>

namespace {

// Leaves out FNOINVERT, which a record from a resource may carry and a captured one does not. The
// mask is 0x1D: a stored Ctrl record of 0x0B (virtual key, no-invert, Ctrl) masks to 0x09, equal
// to the captured 0x09. FVIRTKEY stays in, as a character record and a virtual-key record can hold
// the same key number and still mean different keys.
constexpr BYTE kKeyFlagMask = FVIRTKEY | FSHIFT | FCONTROL | FALT;

// Zero means that the key is no modifier, which PreTranslateMessage takes as the main key of the
// combination.
BYTE ModifierFlag(WPARAM key)
{
    switch (key) {
    case VK_SHIFT: return FSHIFT;
    case VK_CONTROL: return FCONTROL;
    case VK_MENU: return FALT;
    default: return 0;
    }
}

CString KeyText(const ACCEL& accel)
{
    ACCEL copy = accel;
    CString text;
    CLxKeyHelper(&copy).Format(text);
    return text;
}

// ResetAll gets this id to find the frame's default table; 0 stands for no frame.
UINT FrameResourceOfKeyboardPage(CFrameWnd* frame)
{
    if (frame == nullptr)
        return 0;
    if (auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
        return mdi->GetFrameImpl().frameResourceId;
    if (auto* plain = DYNAMIC_DOWNCAST(CLxFrameWnd, frame))
        return plain->GetFrameImpl().frameResourceId;
    // Any other frame, the library's in-place frames among them: the resource it was loaded from.
    return frame->m_nIDHelp;
}

} // namespace

BEGIN_MESSAGE_MAP(CKeyAssign, CLxEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CKeyAssign::ResetKey()
{
    // The record and the flag are cleared before the text, since a text change can notify the
    // page, whose OnUpdateKey reads IsKeyDefined. The modifiers go too, so the next capture starts
    // from nothing.
    m_accel = ACCEL{};
    m_complete = FALSE;
    // The field may be reset before the first exchange has bound it to a window.
    if (GetSafeHwnd() != nullptr)
        SetWindowText(L"");
}

void CKeyAssign::ShowKey()
{
    CString text;
    m_helper.Format(text);
    SetWindowText(text);
}

void CKeyAssign::OnKillFocus(CWnd* newWindow)
{
    // After the focus returns without a click, the first message of a non-modifier key is
    // swallowed again; see PreTranslateMessage.
    m_ready = FALSE;
    CLxEdit::OnKillFocusMsg(reinterpret_cast<WPARAM>(newWindow != nullptr ? newWindow->GetSafeHwnd() : nullptr), 0);
}

BOOL CKeyAssign::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    // A second press soon after the first arrives as a double click.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // A click arms the field at once, so the next key press counts. The press is not passed
        // on, so the edit places no caret and selects nothing.
        m_ready = TRUE;
        SetFocus();
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: break;
    default: return CLxEdit::PreTranslateMessage(msg);
    }
    const BOOL press = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    // Bit 30 of lParam is set when the key was already down. Holding Ctrl+K therefore sends
    // repeats that leave the finished capture alone, while a fresh press starts a new one.
    const BOOL repeat = press && (msg->lParam & (1L << 30)) != 0;
    if (press && !repeat && m_complete)
        ResetKey();
    // Once complete, the record is frozen, so letting go of the keys does not strip the modifiers.
    // Traced: Ctrl down gives fVirt 0x08, K down sets the key to 0x4B and fVirt to 0x09 and
    // completes it; both releases then change nothing.
    if (!m_complete) {
        const BYTE modifier = ModifierFlag(msg->wParam);
        if (modifier != 0) {
            if (press)
                m_accel.fVirt |= modifier;
            else
                m_accel.fVirt &= static_cast<BYTE>(~modifier);
        } else if (!m_ready) {
            // When the focus came by Tab, the release of that Tab arrives here first. It only arms
            // the field and is not taken for part of a shortcut.
            m_ready = TRUE;
            return TRUE;
        } else {
            m_accel.key = static_cast<WORD>(msg->wParam);
            // Only a press completes the combination; FVIRTKEY marks the key as a virtual-key
            // code, which the modifier flags of an accelerator need.
            if (press) {
                m_complete = TRUE;
                m_accel.fVirt |= FVIRTKEY;
            }
        }
    }
    // Tab and Escape without modifiers keep their dialog meaning and cannot be captured; with a
    // modifier, as in Ctrl+Tab, they are recorded like other keys.
    if ((m_accel.fVirt & (FSHIFT | FCONTROL | FALT)) == 0 && (m_accel.fVirt & FVIRTKEY)) {
        if (m_accel.key == VK_TAB) {
            ResetKey();
            // The base class gets the Tab, so that keyboard navigation can leave the field.
            return CLxEdit::PreTranslateMessage(msg);
        }
        if (m_accel.key == VK_ESCAPE) {
            ResetKey();
            // Swallowed here, so that Escape clears the capture without also cancelling the
            // dialog.
            return TRUE;
        }
    }
    // Also reached for modifiers alone, so the field follows the combination while it is being
    // built. Returning TRUE keeps the key from being translated into a character for the edit.
    ShowKey();
    return TRUE;
}

IMPLEMENT_DYNCREATE(CLxKeyboardPage, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxKeyboardPage, CLxPropertyPage)
    ON_CBN_SELCHANGE(IDC_LX_KEY_CATEGORY, OnSelchangeCategory)
    ON_LBN_SELCHANGE(IDC_LX_KEY_COMMANDS, OnSelchangeCommands)
    ON_LBN_SELCHANGE(IDC_LX_KEY_CURRENT, OnSelchangeKeys)
    ON_CBN_SELCHANGE(IDC_LX_KEY_TARGET, OnSelchangeTarget)
    ON_EN_UPDATE(IDC_LX_KEY_NEW, OnUpdateKey)
    ON_BN_CLICKED(IDC_LX_KEY_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_LX_KEY_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_LX_KEY_RESET_ALL, OnResetAll)
END_MESSAGE_MAP()

CLxKeyboardPage::CLxKeyboardPage(CFrameWnd* frame, BOOL templates)
    : CLxPropertyPage(IDD_LX_KEYBOARD_PAGE), m_frame(frame), m_templates(templates)
{
}

CLxKeyboardPage::~CLxKeyboardPage() = default;

// Bound by the first exchange, before the page's look takes the controls it finds unbound.
void CLxKeyboardPage::DoDataExchange(CDataExchange* exchange)
{
    CLxPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_KEY_CATEGORY, m_categories);
    DDX_Control(exchange, IDC_LX_KEY_COMMANDS, m_commands);
    DDX_Control(exchange, IDC_LX_KEY_TARGET, m_targets);
    DDX_Control(exchange, IDC_LX_KEY_CURRENT, m_keys);
    DDX_Control(exchange, IDC_LX_KEY_NEW, m_key);
    DDX_Control(exchange, IDC_LX_KEY_ASSIGN, m_assign);
    DDX_Control(exchange, IDC_LX_KEY_REMOVE, m_remove);
    DDX_Control(exchange, IDC_LX_KEY_ICON, m_icon);
    DDX_Control(exchange, IDC_LX_KEY_ASSIGNED_LABEL, m_assignedLabel);
    // UpdateData(FALSE) writes both texts together, whichever handler calls it. Each handler must
    // therefore keep its member current, or an old text would come back with the other one.
    DDX_Text(exchange, IDC_LX_KEY_DESCRIPTION, m_description);
    DDX_Text(exchange, IDC_LX_KEY_ASSIGNED_TO, m_assignedTo);
}

BOOL CLxKeyboardPage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    if (auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet()))
        sheet->FillCategoriesComboBox(m_categories, FALSE);
    m_categories.SetCurSel(0);
    CWinApp* app = AfxGetApp();
    std::vector<UINT> listed;
    for (POSITION pos = m_templates && app != nullptr ? app->GetFirstDocTemplatePosition() : nullptr; pos != nullptr;) {
        auto* multi = DYNAMIC_DOWNCAST(CMultiDocTemplate, app->GetNextDocTemplate(pos));
        // Templates without an accelerator table have nothing to edit, and those sharing a
        // resource id are listed once.
        if (multi == nullptr || multi->m_hAccelTable == nullptr ||
            std::find(listed.begin(), listed.end(), multi->m_nIDResource) != listed.end())
            continue;
        listed.push_back(multi->m_nIDResource);
        CString name;
        multi->GetDocString(name, CDocTemplate::fileNewName);
        m_targets.SetItemDataPtr(m_targets.AddString(name), multi);
    }
    if (m_frame != nullptr && m_frame->m_hAccelTable != nullptr) {
        CString name;
        name.LoadString(IDS_LX_DEFAULT_TABLE);
        const int index = m_targets.AddString(name);
        // Null item data stands for the frame's own table; OnSelchangeTarget relies on it. This
        // entry is the one selected at opening.
        m_targets.SetItemDataPtr(index, nullptr);
        m_targets.SetCurSel(index);
    }
    if (m_targets.GetCurSel() < 0 && m_targets.GetCount() > 0)
        m_targets.SetCurSel(0);
    // The target goes first: filling the commands ends in listing the keys of the first one, which
    // are read from m_table.
    OnSelchangeTarget();
    OnSelchangeCategory();
    return TRUE;
}

void CLxKeyboardPage::OnSelchangeCategory()
{
    const int selected = m_categories.GetCurSel();
    if (selected < 0)
        return;
    m_commands.ResetContent();
    m_keys.ResetContent();
    CString category;
    m_categories.GetLBText(selected, category);
    const BOOL allMode = category == m_allCategory;
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    const auto* buttons = static_cast<const CObList*>(m_categories.GetItemDataPtr(selected));
    CClientDC dc(&m_commands);
    CFont* oldFont = dc.SelectObject(m_commands.GetFont());
    int widest = 0;
    for (POSITION pos = buttons != nullptr ? buttons->GetHeadPosition() : nullptr; pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(buttons->GetNext(pos));
        // Buttons with id 0 or -1 are left out, as neither names a command to assign a key to.
        if (button->m_nID == 0 || button->m_nID == static_cast<UINT>(-1))
            continue;
        const CString text = sheet != nullptr ? sheet->GetListText(*button, *buttons, allMode) : button->m_strText;
        // The entry holds the button's pointer, not a copy, so the category's list must keep its
        // buttons while they are shown here.
        m_commands.SetItemDataPtr(m_commands.AddString(text), button);
        widest = std::max<int>(widest, dc.GetTextExtent(text).cx);
    }
    dc.SelectObject(oldFont);
    // A list box does not work out its own scroll range: without the widest text, measured in the
    // list's font, long names could not be scrolled into view.
    m_commands.SetHorizontalExtent(widest + ::GetSystemMetrics(SM_CXHSCROLL));
    m_key.EnableWindow(FALSE);
    // Selecting by code sends no notification, so the handler is called directly. In an empty
    // category nothing gets selected and the handler leaves the key field disabled.
    m_commands.SetCurSel(0);
    OnSelchangeCommands();
}

void CLxKeyboardPage::ListKeysOfCommand()
{
    m_keys.ResetContent();
    if (m_selectedCommand == nullptr)
        return;
    // A command may have several records, and each gets its own entry.
    for (size_t i = 0; i < m_table.size(); ++i) {
        if (m_table[i].cmd == m_selectedCommand->m_nID)
            ListKey(i);
    }
}

void CLxKeyboardPage::ListKey(size_t index)
{
    // The entry carries the record's index in m_table, so its position in the list does not
    // matter. Erasing a record shifts the later indexes, and the list must then be rebuilt.
    m_keys.SetItemData(m_keys.AddString(KeyText(m_table[index])), index);
}

void CLxKeyboardPage::OnSelchangeCommands()
{
    m_description.Empty();
    SetDlgItemText(IDC_LX_KEY_DESCRIPTION, L"");
    const int selected = m_commands.GetCurSel();
    m_selectedCommand = selected >= 0 ? static_cast<CLxToolbarButton*>(m_commands.GetItemDataPtr(selected)) : nullptr;
    ListKeysOfCommand();
    // The rebuilt list has no selection, so this disables Remove.
    OnSelchangeKeys();
    if (m_selectedCommand == nullptr) {
        m_key.EnableWindow(FALSE);
        return;
    }
    if (m_frame != nullptr && m_selectedCommand->m_nID != 0)
        m_frame->GetMessageString(m_selectedCommand->m_nID, m_description);
    m_key.EnableWindow(TRUE);
    UpdateData(FALSE);
}

void CLxKeyboardPage::OnSelchangeKeys()
{
    if (CWnd* remove = GetDlgItem(IDC_LX_KEY_REMOVE))
        remove->EnableWindow(m_keys.GetCurSel() >= 0);
}

void CLxKeyboardPage::OnSelchangeTarget()
{
    // Cleared before the checks, so that an early return leaves no table or target of the earlier
    // choice behind.
    m_table.clear();
    m_target = nullptr;
    const int selected = m_targets.GetCurSel();
    if (selected < 0) {
        SendDlgItemMessage(IDC_LX_KEY_ICON, STM_SETICON, 0);
        return;
    }
    auto* target = static_cast<CMultiDocTemplate*>(m_targets.GetItemDataPtr(selected));
    if (target == nullptr && m_frame == nullptr)
        return;
    HICON icon = nullptr;
    if (target != nullptr) {
        LPCWSTR resource = MAKEINTRESOURCEW(target->m_nIDResource);
        icon = ::LoadIconW(AfxGetResourceHandle(), resource);
    } else {
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(m_frame->GetSafeHwnd(), GCLP_HICON));
    }
    SendDlgItemMessage(IDC_LX_KEY_ICON, STM_SETICON,
                       reinterpret_cast<WPARAM>(icon != nullptr ? icon : ::LoadIconW(nullptr, IDI_APPLICATION)));
    m_target = target;
    HACCEL table = target != nullptr ? target->m_hAccelTable : m_frame->m_hAccelTable;
    // With a null buffer the call returns the number of records, which sizes m_table for the
    // second call. From here on m_table is a working copy; edits reach the program through
    // PutTableInPlace.
    const int count = table != nullptr ? ::CopyAcceleratorTableW(table, nullptr, 0) : 0;
    if (count > 0) {
        m_table.resize(static_cast<size_t>(count));
        ::CopyAcceleratorTableW(table, m_table.data(), count);
    }
    OnSelchangeCommands();
}

// The command is not compared, so a match may belong to a different command; the callers decide
// what that means.
int CLxKeyboardPage::FindCapturedKey() const
{
    const ACCEL& captured = m_key.GetAccel();
    for (size_t i = 0; i < m_table.size(); ++i) {
        if (m_table[i].key == captured.key && (m_table[i].fVirt & kKeyFlagMask) == (captured.fVirt & kKeyFlagMask))
            return static_cast<int>(i);
    }
    return -1;
}

void CLxKeyboardPage::OnUpdateKey()
{
    m_assignedTo.Empty();
    CWnd* label = GetDlgItem(IDC_LX_KEY_ASSIGNED_LABEL);
    CWnd* assign = GetDlgItem(IDC_LX_KEY_ASSIGN);
    if (label != nullptr)
        label->ShowWindow(SW_HIDE);
    if (assign != nullptr)
        assign->EnableWindow(FALSE);
    // Blanked at once: the text of a combination no longer in the field is not left beside it.
    SetDlgItemText(IDC_LX_KEY_ASSIGNED_TO, L"");
    // Also runs while only modifiers are down: the label stays hidden and Assign disabled until a
    // main key completes the combination.
    if (!m_key.IsKeyDefined())
        return;
    const int found = FindCapturedKey();
    if (found >= 0) {
        auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
        LPCTSTR name = sheet != nullptr ? sheet->GetCommandName(m_table[static_cast<size_t>(found)].cmd) : nullptr;
        m_assignedTo = name != nullptr ? name : L"????";
        // Assign stays disabled when the combination already belongs to the selected command,
        // which would otherwise be listed twice with the same key.
        if (assign != nullptr)
            assign->EnableWindow(m_selectedCommand != nullptr &&
                                 m_table[static_cast<size_t>(found)].cmd != m_selectedCommand->m_nID);
    } else {
        m_assignedTo.LoadString(IDS_LX_UNASSIGNED);
        if (assign != nullptr)
            assign->EnableWindow(m_selectedCommand != nullptr);
    }
    if (label != nullptr)
        label->ShowWindow(SW_SHOW);
    UpdateData(FALSE);
}

void CLxKeyboardPage::PutTableInPlace()
{
    // A null m_target stands for the frame's own table, so the frame is passed as well.
    if (CLxKeyboardManager::Instance != nullptr && !m_table.empty())
        CLxKeyboardManager::Instance->UpdateAcceleratorTable(m_target, m_table.data(), static_cast<int>(m_table.size()),
                                                             m_frame);
}

void CLxKeyboardPage::OnAssign()
{
    if (m_selectedCommand == nullptr || !m_key.IsKeyDefined())
        return;
    ACCEL record = m_key.GetAccel();
    record.cmd = static_cast<WORD>(m_selectedCommand->m_nID);
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    // The sheet can refuse the assignment; it is asked before m_table changes, so a refusal leaves
    // nothing to undo.
    if (sheet != nullptr && !sheet->OnAssignKey(&record))
        return;
    // The key list keeps its entries and its selection; the assigned record joins it.
    const int found = FindCapturedKey();
    // A combination keeps a single record. In a table of five, one found at index 2 has its
    // command replaced there, and the former command loses the key; a new one is appended at index
    // 5, the size taken before the push.
    const size_t listed = found >= 0 ? static_cast<size_t>(found) : m_table.size();
    if (found >= 0)
        m_table[listed].cmd = record.cmd;
    else
        m_table.push_back(record);
    PutTableInPlace();
    ListKey(listed);
    m_key.ResetKey();
    // With the capture gone, this blanks the assignment text and disables Assign. The focus then
    // moves to the commands, as it would otherwise stay on a disabled button.
    OnUpdateKey();
    m_commands.SetFocus();
}

void CLxKeyboardPage::OnRemove()
{
    const int selected = m_keys.GetCurSel();
    if (selected < 0)
        return;
    const size_t index = m_keys.GetItemData(selected);
    if (index < m_table.size())
        m_table.erase(m_table.begin() + static_cast<std::ptrdiff_t>(index));
    PutTableInPlace();
    // Lists the keys afresh, because the stored indexes above the erased one are now off by one:
    // after removing record 2, the former 3 is 2.
    OnSelchangeCommands();
    m_commands.SetFocus();
}

void CLxKeyboardPage::OnResetAll()
{
    CString text;
    text.LoadString(IDS_LX_RESET_KEYBOARD);
    if (!LxAskCustomizeQuestion(*this, text))
        return;
    // The default tables are those of the frame's and the templates' resources.
    if (CLxKeyboardManager* manager = CLxKeyboardManager::Instance)
        manager->ResetAll(m_frame, FrameResourceOfKeyboardPage(m_frame));
    // Sent once the manager has done its reset, so the frame can respond to the default tables.
    if (m_frame != nullptr)
        m_frame->SendMessage(LXTOOLBAR_RESETKEYBAORD, 0, 0);
    // Reads the chosen table again; the old working copy would otherwise bring the discarded
    // shortcuts back with the next change.
    OnSelchangeTarget();
}
