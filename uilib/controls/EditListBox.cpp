// CLxEditListBox: the item operations on a one-column report list, in-place renaming and the list's notifications.
#include "framework/Pch.h"
#include "uilib/controls/EditListBox.h"

#include "uilib/controls/ListCtrl.h"
#include "uilib/foundation/LxWnd.h"

IMPLEMENT_DYNAMIC(CLxEditListBox, CLxEditListBase)

BEGIN_MESSAGE_MAP(CLxEditListEdit, CLxEdit)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kEditListListId = 1;

} // namespace

void CLxEditListEdit::OnBrowse()
{
    if (owner == nullptr)
        return;
    owner->OnBrowse();
    // The handler may have destroyed the owner's window, so the handle is checked again before it
    // gets the focus.
    if (::IsWindow(owner->GetSafeHwnd()))
        owner->SetFocus();
}

void CLxEditListEdit::OnWindowPosChanging(WINDOWPOS* position)
{
    // While renaming, the list view may move the edit but not resize it.
    if (editing)
        position->flags |= SWP_NOSIZE;
    // Default passes on the same WINDOWPOS, so the flag added above reaches the edit's own window
    // procedure.
    Default();
}

void CLxEditListEdit::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    if (editing) {
        Default();
        return;
    }
    // The library edit's own layout, which keeps room for the browse button.
    OnNcCalcSizeMsg(static_cast<WPARAM>(calcValidRects), reinterpret_cast<LPARAM>(params));
}

CLxEditListBox::CLxEditListBox() = default;

CLxEditListBox::~CLxEditListBox()
{
    // The label edit is a child of the list and dies with it, so the edit object lets go of the
    // handle before the list is destroyed.
    if (edit.GetSafeHwnd() != nullptr)
        edit.UnsubclassWindow();
    if (list != nullptr && list->GetSafeHwnd() != nullptr)
        list->DestroyWindow();
    delete list;
}

CWnd* CLxEditListBox::OnCreateList()
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    if (list != nullptr)
        return list;
    CRect client;
    GetClientRect(client);
    list = new CLxListCtrl;
    list->visualManagerMode = visualManagerMode;
    const DWORD style =
        WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOCOLUMNHEADER;
    if (!list->CreateEx(WS_EX_CLIENTEDGE, style, client, this, kEditListListId)) {
        // A list without a window is dropped at once and the pointer cleared, so that a later call
        // tries again instead of returning it from the check above.
        delete list;
        list = nullptr;
        return nullptr;
    }
    list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, L"");
    return list;
}

HWND CLxEditListBox::GetListHwnd() const
{
    return list != nullptr ? list->GetSafeHwnd() : nullptr;
}

void CLxEditListBox::OnSizeList()
{
    if (GetListHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    // Leaves room for the borders and a vertical scroll bar: a client width of 200 with edges of 2
    // and a bar of 17 gives 200 - 4 - 17 = 179.
    const int width = client.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL);
    list->SendMessage(LVM_SETCOLUMNWIDTH, 0, width);
}

// A negative index appends. The result is the position the list view reports, or -1 on failure.
int CLxEditListBox::AddItem(const CString& text, DWORD_PTR data, int index)
{
    if (GetListHwnd() == nullptr)
        return -1;
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = index < 0 ? GetCount() : index;
    item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    // No image is stored; the list view asks for it with LVN_GETDISPINFOW, which OnNotify answers
    // from OnGetImage.
    item.iImage = I_IMAGECALLBACK;
    item.lParam = static_cast<LPARAM>(data);
    const int added = static_cast<int>(list->SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // Selects the first item of an empty list, and likewise a later item inserted at the top.
    if (added == 0)
        SelectItem(0);
    return added;
}

// TRUE means that the selected item went and a neighbour was chosen in its place. FALSE covers a
// failed delete, but also a successful one of an unselected item or of the sole item.
BOOL CLxEditListBox::RemoveItem(int index)
{
    if (GetListHwnd() == nullptr)
        return FALSE;
    // Must be read before the delete, because the selection goes with the item.
    const BOOL wasSelected = GetSelItem() == index;
    if (!list->SendMessage(LVM_DELETEITEM, index))
        return FALSE;
    const int count = GetCount();
    if (!wasSelected || count <= 0)
        return FALSE;
    // Of three items, removing 0 selects the new 0; removing 2 leaves a count of 2 and selects 1.
    SelectItem(index < count ? index : count - 1);
    return TRUE;
}

int CLxEditListBox::GetCount() const
{
    return GetListHwnd() != nullptr ? static_cast<int>(list->SendMessage(LVM_GETITEMCOUNT)) : -1;
}

int CLxEditListBox::GetSelItem() const
{
    if (GetListHwnd() == nullptr)
        return -1;
    return static_cast<int>(list->SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

BOOL CLxEditListBox::SelectItem(int index)
{
    if (GetListHwnd() == nullptr)
        return FALSE;
    LVITEMW item = {};
    // Both bits are needed, since PreTranslateMessage starts a rename only on an item that is
    // selected and focused.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (!list->SendMessage(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item)))
        return FALSE;
    return static_cast<BOOL>(list->SendMessage(LVM_ENSUREVISIBLE, index, FALSE));
}

CString CLxEditListBox::GetItemText(int index) const
{
    if (GetListHwnd() == nullptr)
        return CString();
    wchar_t text[512] = {};
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = text;
    // The limit includes the terminator, so a text longer than 510 characters comes back cut.
    item.cchTextMax = 511;
    list->SendMessage(LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

void CLxEditListBox::SetItemText(int index, const CString& text)
{
    if (GetListHwnd() == nullptr)
        return;
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    list->SendMessage(LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
}

DWORD_PTR CLxEditListBox::GetItemData(int index) const
{
    if (GetListHwnd() == nullptr)
        return 0;
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    list->SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

void CLxEditListBox::SetItemData(int index, DWORD_PTR data)
{
    if (GetListHwnd() == nullptr)
        return;
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    list->SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

BOOL CLxEditListBox::EditItem(int index)
{
    // Cleared first, so that a failed start leaves no rename marked as running.
    edit.editing = FALSE;
    edit.owner = nullptr;
    if (GetListHwnd() == nullptr)
        return FALSE;
    // The list view accepts LVM_EDITLABELW only while it has the focus.
    list->SetFocus();
    HWND labelEdit = reinterpret_cast<HWND>(list->SendMessage(LVM_EDITLABELW, index));
    if (labelEdit == nullptr)
        return FALSE;
    if (edit.GetSafeHwnd() != nullptr)
        edit.UnsubclassWindow();
    edit.SubclassWindow(labelEdit);
    edit.EnableBrowseButton(browseButton, L"...");
    edit.visualManagerMode = visualManagerMode;
    // LVM_GETITEMRECT reads the wanted part from the left member and then overwrites the
    // rectangle.
    CRect label(LVIR_LABEL, 0, 0, 0);
    list->SendMessage(LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&label));
    CRect current;
    edit.GetWindowRect(current);
    // Must run before editing is set, or OnWindowPosChanging would add SWP_NOSIZE and cancel this
    // resize.
    edit.SetWindowPos(nullptr, 0, 0, label.Width(), current.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    edit.owner = this;
    edit.editing = TRUE;
    EnableButtons(FALSE);
    return TRUE;
}

BOOL CLxEditListBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kEditListListId || GetListHwnd() == nullptr)
        return CLxEditListBase::OnNotify(wParam, lParam, pResult);
    switch (header->code) {
    case LVN_KEYDOWN: HandleListKey(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey); break;
    case NM_DBLCLK:
        if (GetSelItem() >= 0)
            EditItem(GetSelItem());
        else if (standardButtons & kEditListNew)
            CreateNewItem();
        break;
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if (info->item.mask & LVIF_IMAGE)
            info->item.iImage = OnGetImage(&info->item);
        break;
    }
    case LVN_ENDLABELEDITW: {
        const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
        edit.editing = FALSE;
        if (edit.GetSafeHwnd() != nullptr)
            edit.UnsubclassWindow();
        // The text is null when the rename was cancelled. The zero result set below makes the list
        // view reject the typed text, so storing a new name is left to this call.
        OnEndEditLabel(info->item.pszText);
        EnableButtons(TRUE);
        break;
    }
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Passes only changes of the selected bit. Moving the selection from one item to another
        // changes it on both, so the handler can run twice.
        if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
            OnSelectionChanged();
        break;
    }
    default: return CLxEditListBase::OnNotify(wParam, lParam, pResult);
    }
    *pResult = 0;
    return TRUE;
}

// Holds back a press on the label of an item already selected and focused, and starts the rename
// on release if the mouse hardly moved. The list must already have the focus, so a click that
// brings the focus in does not rename.
BOOL CLxEditListBox::PreTranslateMessage(MSG* pMsg)
{
    HWND listWindow = GetListHwnd();
    if (listWindow == nullptr || (pMsg->message != WM_LBUTTONDOWN && pMsg->message != WM_LBUTTONUP))
        return CLxEditListBase::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == listWindow && ::GetFocus() == listWindow &&
        list->SendMessage(LVM_GETEDITCONTROL) == 0) {
        LVHITTESTINFO hit = {};
        hit.pt = CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        const int item = static_cast<int>(list->SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        const UINT state =
            item >= 0 ? static_cast<UINT>(list->SendMessage(LVM_GETITEMSTATE, item, LVIS_SELECTED | LVIS_FOCUSED)) : 0;
        if (item >= 0 && (hit.flags & LVHT_ONITEMLABEL) && state == (LVIS_SELECTED | LVIS_FOCUSED)) {
            clickPoint = hit.pt;
            SetCapture();
            return TRUE;
        }
    }
    // An x of -1 means that no press is pending.
    if (pMsg->message == WM_LBUTTONUP && clickPoint.x != -1) {
        ReleaseCapture();
        CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
        // The release reaches the control that holds the capture; the test is in the list's coordinates.
        ::MapWindowPoints(pMsg->hwnd, listWindow, &point, 1);
        LVHITTESTINFO hit = {};
        hit.pt = point;
        const int item = static_cast<int>(list->SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // With a drag width of 4, a move of 3 pixels still counts as a click and one of 4 does
        // not.
        const BOOL close = abs(point.x - clickPoint.x) < ::GetSystemMetrics(SM_CXDRAG) &&
                           abs(point.y - clickPoint.y) < ::GetSystemMetrics(SM_CYDRAG);
        clickPoint = CPoint(-1, -1);
        if (item >= 0 && close)
            EditItem(item);
        return TRUE;
    }
    return CLxEditListBase::PreTranslateMessage(pMsg);
}
