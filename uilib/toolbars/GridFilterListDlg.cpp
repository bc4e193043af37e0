// CLxGridFilterListDlg: filling the check list from the popup's record, its check rules and storing the result.
#include "framework/Pch.h"
#include "uilib/toolbars/GridFilterListDlg.h"

#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/toolbars/GridFilterPopupMenu.h"
#include "uilib/visual/VisualManager.h"

// Lets the user pick filter values from a check list inside a filter popup, with row 0 standing
// for all of them. FillList builds the rows from the popup's record and the search text,
// OnCheckChange keeps row 0 in step with the rest, and OnOK writes the choice back to the popup,
// asks it to close and has it send the command. The popup is looked up as the parent window each
// time, so without a parent of that type the list stays empty and nothing is stored.
IMPLEMENT_DYNAMIC(CLxGridFilterListDlg, CLxDialog)

BEGIN_MESSAGE_MAP(CLxGridFilterListDlg, CLxDialog)
    ON_EN_CHANGE(CLxGridFilterListDlg::searchBoxId, OnSearchChange)
    ON_CONTROL(kCheckListChange, CLxGridFilterListDlg::valueListId, OnCheckChange)
END_MESSAGE_MAP()

namespace {

constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kIndeterminate = 2;

} // namespace

CLxGridFilterListDlg::CLxGridFilterListDlg(UINT command, const CStringList& values, CWnd* parent)
    : CLxDialog(templateId, parent), m_nCommandId(command)
{
    // The values are copied, so the caller's list may go away after construction.
    for (POSITION pos = values.GetHeadPosition(); pos != nullptr;)
        m_lstValues.AddTail(values.GetNext(pos));
    if (!m_strSelectAll.LoadString(selectAllTextId))
        m_strSelectAll = L"Select All";
    EnableVisualManagerMode(TRUE);
    EnableLayout(TRUE);
    SetBackgroundColor(CLxVisualManager::GetInstance()->GetBarBackgroundColor(), FALSE);
}

void CLxGridFilterListDlg::DoDataExchange(CDataExchange* pDX)
{
    CLxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, searchBoxId, m_wndSearch);
    DDX_Control(pDX, valueListId, m_wndValues);
}

BOOL CLxGridFilterListDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches the controls, so it must come before they
    // are used here.
    CLxDialog::OnInitDialog();
    CString prompt;
    if (!prompt.LoadString(searchPromptId))
        prompt = L"Search";
    m_wndSearch.EnableSearchMode(TRUE, prompt);
    if (auto* layout = DYNAMIC_DOWNCAST(CLxStaticLayout, GetLayout())) {
        layout->AddAnchorById(searchBoxId, CLxStaticLayout::None, CLxStaticLayout::Horizontal);
        layout->AddAnchorById(valueListId, CLxStaticLayout::None, CLxStaticLayout::Both);
        layout->AddAnchorById(IDOK, CLxStaticLayout::Both, CLxStaticLayout::None);
        layout->AddAnchorById(IDCANCEL, CLxStaticLayout::Both, CLxStaticLayout::None);
    }
    FillList();
    return TRUE;
}

CLxBaseFilterPopupMenu* CLxGridFilterListDlg::GetFilterPopup() const
{
    return DYNAMIC_DOWNCAST(CLxBaseFilterPopupMenu, GetParent());
}

// Rebuilds the list from nothing, so checks the user made since the last fill are lost whenever
// the search text changes.
void CLxGridFilterListDlg::FillList()
{
    if (m_wndValues.GetSafeHwnd() == nullptr)
        return;
    m_wndValues.ResetContent();
    CLxBaseFilterPopupMenu* popup = GetFilterPopup();
    if (popup == nullptr)
        return;
    // With the search text ab, row 0 reads (Select All: 'ab').
    CString first = L"(" + m_strSelectAll;
    if (!m_strSearch.IsEmpty())
        first += L": '" + m_strSearch + L"'";
    first += L")";
    m_wndValues.AddString(first);
    // During a search each match starts out checked, whatever the popup has recorded.
    const BOOL all = popup->IsAllSelected() || !m_strSearch.IsEmpty();
    m_wndValues.SetCheck(0, all ? kChecked : kUnchecked, FALSE);
    // Matching ignores case and outer spaces: " ab " becomes AB and finds Cabin. A search of
    // spaces alone leaves the key empty and lists all values.
    CString key = m_strSearch;
    key.Trim();
    key.MakeUpper();
    BOOL someChecked = FALSE;
    for (POSITION pos = m_lstValues.GetHeadPosition(); pos != nullptr;) {
        const CString& value = m_lstValues.GetNext(pos);
        if (!key.IsEmpty()) {
            CString upper = value;
            if (upper.MakeUpper().Find(key) < 0)
                continue;
        }
        const int index = m_wndValues.AddString(value);
        if (all) {
            m_wndValues.SetCheck(index, kChecked, FALSE);
        } else if (popup->IsValueSelected(value)) {
            m_wndValues.SetCheck(index, kChecked, FALSE);
            someChecked = TRUE;
        }
    }
    // Runs only when the popup holds a partial choice, since someChecked stays FALSE in the other
    // case.
    if (someChecked)
        m_wndValues.SetCheck(0, kIndeterminate, FALSE);
    // Only row 0 is left when nothing matches, and there is nothing for it to select.
    if (m_wndValues.GetCount() == 1)
        m_wndValues.EnableItem(0, FALSE, FALSE);
    UpdateOkButton();
}

void CLxGridFilterListDlg::UpdateOkButton()
{
    // Row 0 can be checked too, so a single checked row does not prove that a value is chosen.
    if (m_btnOK.GetSafeHwnd() != nullptr)
        m_btnOK.EnableWindow(m_wndValues.GetCheckedCount() > 1);
}

void CLxGridFilterListDlg::ReadSearchText()
{
    if (m_wndSearch.GetSafeHwnd() != nullptr)
        m_wndSearch.GetWindowText(m_strSearch);
}

void CLxGridFilterListDlg::OnSearchChange()
{
    // FillList works from m_strSearch, so the text has to be read first.
    ReadSearchText();
    FillList();
}

void CLxGridFilterListDlg::OnCheckChange()
{
    const int selected = m_wndValues.GetCurSel();
    if (selected > 0) {
        // If all rows are checked and the user clears row 3, it differs from row 0, which then
        // turns indeterminate.
        if (m_wndValues.GetCheck(selected) != m_wndValues.GetCheck(0))
            m_wndValues.SetCheck(0, kIndeterminate, TRUE);
    } else if (selected == 0) {
        // A click on row 0 passes its new state on to all rows.
        const int state = m_wndValues.GetCheck(0);
        for (int i = 0; i < m_wndValues.GetCount(); ++i)
            m_wndValues.SetCheck(i, state, TRUE);
        // During a search the checked rows are only the matches, not all the values.
        if (!m_strSearch.IsEmpty() && state == kChecked)
            m_wndValues.SetCheck(0, kIndeterminate, TRUE);
    }
    UpdateOkButton();
}

void CLxGridFilterListDlg::ClosePopup()
{
    // The close is posted, not sent, so the popup still exists while OnOK goes on using it after
    // this call.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_CLOSE);
}

void CLxGridFilterListDlg::OnOK()
{
    ReadSearchText();
    CLxBaseFilterPopupMenu* popup = GetFilterPopup();
    if (popup == nullptr) {
        ClosePopup();
        return;
    }
    // A checked row 0 means everything only without a search, as a search hides the other values.
    popup->SetAllSelected(m_wndValues.GetCheck(0) == kChecked && m_strSearch.IsEmpty());
    if (!popup->IsAllSelected()) {
        BOOL every = TRUE;
        // Starts at 1 to leave out row 0. With three values and no search, two checks store two
        // values, while three set the popup to accept all.
        for (int i = 1; i < m_wndValues.GetCount(); ++i) {
            if (m_wndValues.GetCheck(i) == kChecked) {
                CString text;
                m_wndValues.GetText(i, text);
                popup->AddSelectedValue(text);
            } else {
                every = FALSE;
            }
        }
        // A complete check list is stored as every value accepted, not as a list.
        if (every && m_strSearch.IsEmpty())
            popup->SetAllSelected(TRUE);
    }
    ClosePopup();
    // The command goes out after the choice is stored, so its receiver can read the new state from
    // the popup.
    CWnd* target = popup->GetMessageWnd() != nullptr ? popup->GetMessageWnd() : GetOwner();
    popup->SendFilterCommand(target, m_nCommandId);
}

void CLxGridFilterListDlg::OnCancel()
{
    // The popup's record is not touched, so the earlier filter choice stays.
    ClosePopup();
}

BOOL CLxGridFilterListDlg::PreTranslateMessage(MSG* msg)
{
    // Windows sends the wheel message to the window with the focus, so it is passed to the list
    // whenever the cursor is over it.
    if (msg->message == WM_MOUSEWHEEL && m_wndValues.GetSafeHwnd() != nullptr) {
        CRect list;
        m_wndValues.GetWindowRect(list);
        // Screen coordinates are negative on a monitor left of or above the main one. The cast
        // keeps the sign: 0xFF9C becomes -100, not 65436.
        const CPoint cursor(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
        if (list.PtInRect(cursor)) {
            m_wndValues.SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
            return TRUE;
        }
    }
    CLxBaseFilterPopupMenu* popup = GetFilterPopup();
    if (msg->message == WM_KEYDOWN && !m_bNoMenuItems && popup != nullptr) {
        const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const HWND focus = ::GetFocus();
        // Up or Shift+Tab in the search box leaves the dialog backwards; Down or Tab on Cancel
        // leaves it forwards.
        const BOOL backOut =
            focus == m_wndSearch.GetSafeHwnd() && (msg->wParam == VK_UP || (msg->wParam == VK_TAB && shift));
        const BOOL forwardOut =
            focus == m_btnCancel.GetSafeHwnd() && (msg->wParam == VK_DOWN || (msg->wParam == VK_TAB && !shift));
        // The menu bar takes over: End highlights its last command, Home its first. Its popup hands it the key.
        if (backOut || forwardOut) {
            popup->PostMessage(WM_KEYDOWN, backOut ? VK_END : VK_HOME);
            // TRUE ends the handling here, so the dialog does not also move the focus for the same
            // key.
            return TRUE;
        }
    }
    return CLxDialog::PreTranslateMessage(msg);
}
