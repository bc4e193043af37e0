// CLxToolbarsPage: shows, hides, resets, creates, renames and deletes the frame's toolbars; CToolbarNameDlg.
#include "framework/Pch.h"
#include "uilib/customize/ToolbarsPage.h"

#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/DropDownToolBar.h"
#include "uilib/toolbars/ToolBar.h"

// Keeps a check list in step with the toolbars of one top-level frame, and asks for toolbar names
// in a small modal dialog. The page's OnInitDialog fills the list and stores a toolbar pointer
// with each row; the handlers get their toolbar back from that pointer. Selecting a row sets
// m_selected and the state of the buttons, and the reset, rename, delete and label commands then
// act on m_selected. Check marks take another path, through OnCommand, which shows or hides the
// toolbar. Creating and deleting are left to the frame, which is asked by message, and the list
// changes after it has answered.
BEGIN_MESSAGE_MAP(CToolbarNameDlg, CLxDialog)
    ON_EN_UPDATE(IDC_LX_TOOLBAR_NAME, OnUpdateName)
END_MESSAGE_MAP()

CToolbarNameDlg::CToolbarNameDlg(CWnd* parent) : CLxDialog(IDD_LX_TOOLBAR_NAME, parent)
{
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs, TRUE);
}

// Links the OK button to m_ok and moves the text between the edit box and name, so a caller can
// preset name before DoModal and read it afterwards.
void CToolbarNameDlg::DoDataExchange(CDataExchange* exchange)
{
    CLxDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_ok);
    DDX_Text(exchange, IDC_LX_TOOLBAR_NAME, name);
}

BOOL CToolbarNameDlg::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    CWnd* main = AfxGetMainWnd();
    // A right-to-left main window passes its mirrored layout on to this dialog.
    if (main != nullptr && main->GetSafeHwnd() != nullptr && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The button follows the initial name: a new toolbar starts empty with OK disabled, a rename
    // starts with the current title and OK enabled.
    m_ok.EnableWindow(!name.IsEmpty());
    return TRUE;
}

void CToolbarNameDlg::OnUpdateName()
{
    // Copies the edit text into name first, because the enabled state below is judged from name
    // and not from the control.
    UpdateData(TRUE);
    m_ok.EnableWindow(!name.IsEmpty());
}

void CToolbarNameDlg::OnOK()
{
    UpdateData(TRUE);
    // Enter reaches OK even while it is disabled.
    if (name.IsEmpty()) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The base OnOK is not called, so name was filled by the explicit UpdateData above.
    EndDialog(IDOK);
}

// The list's check-change notification has no entry in this map; OnCommand picks it out by its
// code.
IMPLEMENT_DYNAMIC(CLxToolbarsPage, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxToolbarsPage, CLxPropertyPage)
    ON_LBN_SELCHANGE(IDC_LX_TOOLBAR_LIST, OnSelchangeToolbarList)
    ON_LBN_DBLCLK(IDC_LX_TOOLBAR_LIST, OnDblclkToolbarList)
    ON_BN_CLICKED(IDC_LX_RESET_TOOLBAR, OnResetToolbar)
    ON_BN_CLICKED(IDC_LX_RESET_ALL, OnResetAllToolbars)
    ON_BN_CLICKED(IDC_LX_NEW_TOOLBAR, OnNewToolbar)
    ON_BN_CLICKED(IDC_LX_RENAME_TOOLBAR, OnRenameToolbar)
    ON_BN_CLICKED(IDC_LX_DELETE_TOOLBAR, OnDeleteToolbar)
    ON_BN_CLICKED(IDC_LX_TEXT_LABELS, OnShowTextLabels)
END_MESSAGE_MAP()

CLxToolbarsPage::CLxToolbarsPage(CFrameWnd* frame) : CLxPropertyPage(IDD_LX_TOOLBARS_PAGE), m_frame(frame) {}

CLxToolbarsPage::~CLxToolbarsPage() = default;

namespace {

// A toolbar without a title gets a text from the resources, so its row is not blank.
CString ToolbarListName(CLxToolBar* bar)
{
    CString name;
    bar->GetWindowText(name);
    if (name.IsEmpty())
        name.LoadString(16104);
    return name;
}

// A control that the page's template lacks is skipped. Hidden controls are also disabled by the
// callers here, so they cannot be reached from the keyboard.
void ShowPageControl(CWnd& page, int id, BOOL show, BOOL enable)
{
    if (CWnd* control = page.GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
        control->EnableWindow(enable);
    }
}

} // namespace

BOOL CLxToolbarsPage::IsListed(CLxToolBar* bar) const
{
    // The permanent map must lead from the window handle back to this same object, since the row
    // will keep the raw pointer. Drop-down toolbars and those that opt out are left out.
    if (bar->GetSafeHwnd() == nullptr || CWnd::FromHandlePermanent(bar->GetSafeHwnd()) != bar ||
        bar->IsKindOf(RUNTIME_CLASS(CLxDropDownToolBar)) || !bar->IsListedInCustomize())
        return FALSE;
    // Toolbars of other top-level frames are not listed; the comparison uses the top-level frame
    // because m_frame may itself be a child frame.
    CFrameWnd* top = m_frame != nullptr ? m_frame->GetTopLevelFrame() : nullptr;
    return bar->GetTopLevelFrame() == top;
}

// Bound by the first exchange, before the page's look takes the controls it finds unbound.
void CLxToolbarsPage::DoDataExchange(CDataExchange* exchange)
{
    CLxPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_TEXT_LABELS, m_textLabels);
    DDX_Control(exchange, IDC_LX_RENAME_TOOLBAR, m_rename);
    DDX_Control(exchange, IDC_LX_NEW_TOOLBAR, m_new);
    DDX_Control(exchange, IDC_LX_DELETE_TOOLBAR, m_delete);
    DDX_Control(exchange, IDC_LX_RESET_TOOLBAR, m_reset);
}

BOOL CLxToolbarsPage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LX_TOOLBAR_LIST, this);
    // m_userToolbars is read here, so it must be set before the page's window is created to have
    // an effect on these buttons.
    if (!m_userToolbars) {
        ShowPageControl(*this, IDC_LX_NEW_TOOLBAR, FALSE, FALSE);
        ShowPageControl(*this, IDC_LX_DELETE_TOOLBAR, FALSE, FALSE);
        ShowPageControl(*this, IDC_LX_RENAME_TOOLBAR, FALSE, FALSE);
    }
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(pos));
        if (!IsListed(bar))
            continue;
        // AddString returns where the row really landed, which in a sorted list need not be the
        // end, so data and check are set through that index.
        const int index = m_list.AddString(ToolbarListName(bar));
        m_list.SetItemDataPtr(index, bar);
        // The style bit tells whether the toolbar itself is shown, even while a parent window is
        // hidden.
        m_list.SetCheck(index, (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        m_list.EnableCheck(index, bar->CanBeClosed());
    }
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    if (sheet == nullptr || !(sheet->GetFlags() & CLxToolbarCustomize::TextLabels))
        ShowPageControl(*this, IDC_LX_TEXT_LABELS, FALSE, FALSE);
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    // SetCurSel sends no selection notification, so the handler is called directly to set
    // m_selected and the buttons.
    OnSelchangeToolbarList();
    return TRUE;
}

int CLxToolbarsPage::FindToolbar(const CLxToolBar* bar) const
{
    // The list has no window until the page is initialised; the answer is then -1, as for a
    // toolbar that is not listed.
    if (m_list.GetSafeHwnd() == nullptr)
        return -1;
    const int count = m_list.GetCount();
    for (int i = 0; i < count; ++i) {
        if (m_list.GetItemDataPtr(i) == bar)
            return i;
    }
    return -1;
}

// Brings the check mark in line with a toolbar shown or hidden elsewhere; toolbars without a row
// are ignored.
void CLxToolbarsPage::OnShowToolBar(CLxToolBar* bar, BOOL show)
{
    const int index = FindToolbar(bar);
    if (index >= 0)
        m_list.SetCheck(index, show ? 1 : 0);
}

void CLxToolbarsPage::OnSelchangeToolbarList()
{
    const int index = m_list.GetSafeHwnd() != nullptr ? m_list.GetCurSel() : -1;
    // With no selection m_selected becomes null, and the buttons below are disabled.
    m_selected = index >= 0 ? static_cast<CLxToolBar*>(m_list.GetItemDataPtr(index)) : nullptr;
    const BOOL user = m_selected != nullptr && m_selected->IsUserDefined();
    if (CWnd* reset = GetDlgItem(IDC_LX_RESET_TOOLBAR))
        reset->EnableWindow(m_selected != nullptr && m_selected->CanBeRestored());
    if (CWnd* remove = GetDlgItem(IDC_LX_DELETE_TOOLBAR))
        remove->EnableWindow(user);
    if (CWnd* rename = GetDlgItem(IDC_LX_RENAME_TOOLBAR))
        rename->EnableWindow(user);
    if (CWnd* labels = GetDlgItem(IDC_LX_TEXT_LABELS)) {
        labels->EnableWindow(m_selected != nullptr && m_selected->CanShowTextLabels());
        CheckDlgButton(IDC_LX_TEXT_LABELS, m_selected != nullptr && m_selected->AreTextLabelsEnabled());
    }
}

BOOL CLxToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LX_TOOLBAR_LIST && HIWORD(wParam) == kCheckListChange) {
        const int index = m_list.GetCurSel();
        auto* bar = index >= 0 ? static_cast<CLxToolBar*>(m_list.GetItemDataPtr(index)) : nullptr;
        // The list has already changed the mark, so the new mark is the wanted visibility.
        if (bar != nullptr && bar->CanBeClosed()) {
            bar->ShowControlBar(m_list.GetCheck(index) != 0, FALSE, TRUE);
        } else if (bar != nullptr) {
            // A toolbar that cannot be closed gets its mark back: unchecking gives 0, which
            // returns to 1 unless the toolbar is auto-hidden.
            if (m_list.GetCheck(index) == 0 && !bar->IsAutoHidden())
                m_list.SetCheck(index, 1);
            ::MessageBeep(static_cast<UINT>(-1));
        }
    }
    // The message goes on to the base class in each case, so the message map still sees it.
    return CLxPropertyPage::OnCommand(wParam, lParam);
}

void CLxToolbarsPage::OnDblclkToolbarList()
{
    const int index = m_list.GetCurSel();
    auto* bar = index >= 0 ? static_cast<CLxToolBar*>(m_list.GetItemDataPtr(index)) : nullptr;
    if (bar != nullptr && bar->CanBeClosed()) {
        // Flips the mark and then sends the notification that OnCommand expects. For a visible
        // toolbar the mark goes from 1 to 0, and OnCommand reads 0 and hides it.
        m_list.SetCheck(index, m_list.GetCheck(index) ? 0 : 1);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_TOOLBAR_LIST, kCheckListChange),
                    reinterpret_cast<LPARAM>(m_list.GetSafeHwnd()));
    } else if (bar != nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
    }
    OnSelchangeToolbarList();
}

void CLxToolbarsPage::OnResetToolbar()
{
    if (m_selected == nullptr)
        return;
    CString format;
    format.LoadString(16111);
    CString name;
    m_selected->GetWindowText(name);
    CString text;
    text.Format(format, static_cast<LPCTSTR>(name));
    if (LxAskCustomizeQuestion(*this, text))
        m_selected->RestoreOriginalState();
}

void CLxToolbarsPage::OnResetAllToolbars()
{
    CString text;
    text.LoadString(IDS_LX_RESET_ALL_TOOLBARS);
    if (!LxAskCustomizeQuestion(*this, text))
        return;
    if (CLxCommandManager* commands = GetCommandManager()) {
        // Clearing comes before the loop, since it would otherwise wipe the default images that
        // the loop registers again.
        commands->ClearAllCmdImages();
        for (POSITION pos = CLxToolBar::DefaultImages.GetStartPosition(); pos != nullptr;) {
            UINT command = 0;
            int image = -1;
            CLxToolBar::DefaultImages.GetNextAssoc(pos, command, image);
            commands->SetCmdImage(command, image, FALSE);
        }
    }
    const int count = m_list.GetCount();
    for (int i = 0; i < count; ++i) {
        auto* bar = static_cast<CLxToolBar*>(m_list.GetItemDataPtr(i));
        // Works on the rows of the list, not on the selection; toolbars that cannot be restored
        // are passed over.
        if (bar != nullptr && bar->CanBeRestored())
            bar->RestoreOriginalState();
    }
}

// Shared by creating and renaming: the row is added, selected and scrolled into view, and the last
// call makes the toolbar m_selected.
void CLxToolbarsPage::AddSelected(CLxToolBar* bar, const CString& name, BOOL checked)
{
    const int index = m_list.AddString(name);
    m_list.SetItemDataPtr(index, bar);
    m_list.SetCheck(index, checked ? 1 : 0);
    m_list.EnableCheck(index, bar->CanBeClosed());
    m_list.SetCurSel(index);
    m_list.SetTopIndex(index);
    OnSelchangeToolbarList();
}

void CLxToolbarsPage::OnNewToolbar()
{
    CToolbarNameDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // The name is passed as a pointer into the local dialog object, which works because
    // SendMessage returns after the frame has handled it. The result is the new toolbar, or null,
    // in which case no row is added.
    auto* bar = reinterpret_cast<CLxToolBar*>(
        m_frame->SendMessage(LXTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(dialog.name))));
    if (bar != nullptr)
        AddSelected(bar, dialog.name, TRUE);
}

void CLxToolbarsPage::OnRenameToolbar()
{
    const int index = m_list.GetCurSel();
    if (m_selected == nullptr || index < 0)
        return;
    CLxToolBar* bar = m_selected;
    CToolbarNameDlg dialog(this);
    bar->GetWindowText(dialog.name);
    if (dialog.DoModal() != IDOK)
        return;
    bar->SetWindowText(dialog.name);
    // While floating, the mini frame carries a caption of its own, which needs the new text and a
    // redraw of its border area.
    if (bar->IsFloating()) {
        if (CLxMiniFrameWnd* mini = bar->GetParentMiniFrame()) {
            mini->SetWindowText(dialog.name);
            mini->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
    }
    // A list box cannot change a row's text in place, so the row is removed and added again, with
    // its mark taken from the toolbar's visibility.
    m_list.DeleteString(index);
    AddSelected(bar, dialog.name, (bar->GetStyle() & WS_VISIBLE) != 0);
}

void CLxToolbarsPage::OnDeleteToolbar()
{
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    const int index = m_list.GetCurSel();
    if (m_selected == nullptr || index < 0)
        return;
    CString format;
    format.LoadString(IDS_LX_DELETE_TOOLBAR);
    CString name;
    m_selected->GetWindowText(name);
    CString text;
    text.Format(format, static_cast<LPCTSTR>(name));
    if (!LxAskCustomizeQuestion(*this, text))
        return;
    // Zero means the frame did not delete the toolbar, so its row and the selection stay.
    if (m_frame->SendMessage(LXTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(m_selected)) == 0) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // The pointer is dropped before the list is touched. The first remaining row is then selected;
    // with none left, the handler finds index -1 and disables the buttons.
    m_selected = nullptr;
    m_list.DeleteString(index);
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    OnSelchangeToolbarList();
}

// Applies the check box to the selected toolbar at once, without waiting for the sheet to close.
void CLxToolbarsPage::OnShowTextLabels()
{
    if (m_selected != nullptr)
        m_selected->EnableTextLabels(IsDlgButtonChecked(IDC_LX_TEXT_LABELS) != 0);
}
