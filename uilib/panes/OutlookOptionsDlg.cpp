// CLxOutlookOptionsDlg: lists the pages with their checks, moves and resets them, and applies the list on OK.
#include "framework/Pch.h"
#include "uilib/panes/OutlookOptionsDlg.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/panes/NavigationPaneResources.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/OutlookWnd.h"

#include <vector>

// The list box is a working copy of the page order and visibility: each row carries a page's index
// in the tab window as item data, its check says whether the page is shown, and its position is
// the page's place. Opening fills the rows from the window, and the move, double-click and reset
// handlers change only rows and refresh the buttons that depend on them. The tabs themselves
// change in OnOK, which reads the rows from top to bottom. The item data is the only link from a
// row back to its page, so it must travel with the row.
BEGIN_MESSAGE_MAP(CLxOutlookOptionsDlg, CLxDialog)
    ON_CONTROL(kCheckListChange, IDC_LX_NAVPANE_LIST, OnCheckChange)
    ON_LBN_SELCHANGE(IDC_LX_NAVPANE_LIST, OnSelChange)
    ON_LBN_DBLCLK(IDC_LX_NAVPANE_LIST, OnDblClk)
    ON_BN_CLICKED(IDC_LX_NAVPANE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_LX_NAVPANE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_LX_NAVPANE_RESET, OnReset)
END_MESSAGE_MAP()

CLxOutlookOptionsDlg::CLxOutlookOptionsDlg(CLxOutlookWnd& window)
    : CLxDialog(IDD_LX_NAVPANE_OPTIONS, &window), tabWnd(window)
{
    m_usesLibraryResources = TRUE;
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs, g_globalUiData.styledBuiltInDialogs);
}

void CLxOutlookOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LX_NAVPANE_LIST, pageList);
}

BOOL CLxOutlookOptionsDlg::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr && (main->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // Hidden pages are listed too, unchecked, so that the user can bring them back.
    for (int i = 0; i < tabWnd.GetTabCount(); ++i)
        AddPage(i, tabWnd.IsTabVisible(i));
    pageList.SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the move buttons are refreshed by hand here and after
    // each later selection made in code.
    UpdateMoveButtons();
    // Only an outlook bar remembers an order to return to.
    if (DYNAMIC_DOWNCAST(CLxOutlookBar, tabWnd.GetParent()) == nullptr) {
        if (CWnd* reset = GetDlgItem(IDC_LX_NAVPANE_RESET)) {
            reset->EnableWindow(FALSE);
            reset->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

void CLxOutlookOptionsDlg::AddPage(int page, BOOL shown)
{
    CString label;
    tabWnd.GetTabLabel(page, label);
    const int item = pageList.AddString(label);
    // AddString reports failure with a negative value; such a page gets no row.
    if (item < 0)
        return;
    pageList.SetItemData(item, static_cast<DWORD_PTR>(page));
    pageList.SetCheck(item, shown ? 1 : 0);
}

void CLxOutlookOptionsDlg::UpdateMoveButtons()
{
    // Without a selection GetCurSel gives -1 and both buttons go off. With three rows and row 2
    // selected, up is enabled and down is not, since 2 is not below 3 - 1.
    const int selected = pageList.GetCurSel();
    if (CWnd* up = GetDlgItem(IDC_LX_NAVPANE_UP))
        up->EnableWindow(selected > 0);
    if (CWnd* down = GetDlgItem(IDC_LX_NAVPANE_DOWN))
        down->EnableWindow(selected >= 0 && selected < pageList.GetCount() - 1);
}

void CLxOutlookOptionsDlg::UpdateOkButton()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(pageList.GetCheckedCount() > 0);
}

void CLxOutlookOptionsDlg::OnDblClk()
{
    const int selected = pageList.GetCurSel();
    if (selected < 0)
        return;
    pageList.SetCheck(selected, pageList.GetCheck(selected) ? 0 : 1);
    UpdateOkButton();
}

void CLxOutlookOptionsDlg::MoveSelection(int step)
{
    const int selected = pageList.GetCurSel();
    const int target = selected + step;
    // The buttons are disabled at the ends; a move never leaves the list.
    if (selected < 0 || target < 0 || target >= pageList.GetCount())
        return;
    // Deleting the row discards its text, page index and check, so all three are read first. The
    // target counts in the shortened list: moving A down in A B C leaves B C, and inserting at 1
    // gives B A C.
    CString text;
    pageList.GetText(selected, text);
    const DWORD_PTR data = pageList.GetItemData(selected);
    const int check = pageList.GetCheck(selected);
    pageList.DeleteString(selected);
    const int item = pageList.InsertString(target, text);
    pageList.SetItemData(item, data);
    pageList.SetCheck(item, check);
    pageList.SetCurSel(item);
    UpdateMoveButtons();
}

void CLxOutlookOptionsDlg::OnReset()
{
    auto* bar = DYNAMIC_DOWNCAST(CLxOutlookBar, tabWnd.GetParent());
    if (bar == nullptr)
        return;
    // With no remembered order, the present one is stored and becomes the order that the reset
    // uses.
    if (bar->GetSavedTabIds().empty())
        bar->StoreTabIds();
    // The ids are resolved to page indexes before the list is cleared, so an id that matches no
    // page ends the reset with the rows untouched.
    std::vector<int> pages;
    for (int id : bar->GetSavedTabIds()) {
        const int page = tabWnd.FindTabById(static_cast<UINT>(id));
        if (page < 0)
            return;
        pages.push_back(page);
    }
    pageList.ResetContent();
    for (int page : pages)
        AddPage(page, TRUE);
    pageList.SetCurSel(0);
    UpdateMoveButtons();
    // OK is enabled while any page is checked. Left disabled from an earlier uncheck of every page, it would refuse
    // the reset, which takes effect only through OK, until some check was toggled.
    UpdateOkButton();
}

void CLxOutlookOptionsDlg::OnOK()
{
    // The rows hold indexes that are valid in the present tab order. Visibility is therefore
    // applied while they still match, and the reordering comes after the loop, in a single call.
    std::vector<int> order;
    for (int item = 0; item < pageList.GetCount(); ++item) {
        const int page = static_cast<int>(pageList.GetItemData(item));
        const BOOL shown = pageList.GetCheck(item) != 0;
        if (tabWnd.IsTabVisible(page) != shown)
            tabWnd.ShowTab(page, shown, FALSE, FALSE);
        order.push_back(page);
    }
    tabWnd.SetTabOrder(order);
    CLxDialog::OnOK();
}
