// Control wrappers: creation, owner-draw reflection and the members that need more than one message.
#include "framework/Controls.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// Shared by the Create methods of the child controls. The common-control classes must be
// registered before the window is created, and WS_CHILD is added here so callers need not pass it.
BOOL CreateControl(CWnd* pWnd, LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, DWORD dwExStyle = 0)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return pWnd->CreateEx(dwExStyle, lpszClass, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// The owner-draw messages a parent reflects to its list and combo boxes.
template <class T>
BOOL OnOwnerDrawNotify(T* pCtrl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_DRAWITEM:
        pCtrl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        pCtrl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMPAREITEM:
        if (pResult != nullptr)
            *pResult = pCtrl->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        pCtrl->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// A reflected WM_DRAWITEM goes to the owner-drawn control's DrawItem; other messages to the window's handling.
template <class T>
BOOL ChildNotifyDrawItem(T& ctrl, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return ctrl.CWnd::OnChildNotify(message, wParam, lParam, pResult);
    ctrl.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

// Asks for the length first and then fetches the text into a buffer with room for the terminator.
// An invalid index gives a negative length (LB_ERR or CB_ERR), so it yields an empty string just
// as an empty item does.
CString GetItemString(HWND hWnd, UINT nLenMsg, UINT nTextMsg, int nIndex)
{
    CString str;
    int nLength = static_cast<int>(::SendMessage(hWnd, nLenMsg, nIndex, 0));
    if (nLength <= 0)
        return str;
    ::SendMessage(hWnd, nTextMsg, nIndex, reinterpret_cast<LPARAM>(str.GetBuffer(nLength + 1)));
    str.ReleaseBuffer();
    return str;
}

} // namespace

// ---- CButton ----

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Does nothing here. A derived class overrides it to paint a button that has the owner-draw style.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ChildNotifyDrawItem(*this, message, wParam, lParam, pResult);
}

// ---- CStatic ----

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ChildNotifyDrawItem(*this, message, wParam, lParam, pResult);
}

// ---- CEdit ----

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the number of characters copied. The control adds no terminating NUL, so the caller must
// use this count. The size goes into a 16-bit word, so nMaxLength must not exceed 65535.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (nMaxLength <= 0)
        return 0;
    // EM_GETLINE reads the buffer size from the buffer's first word.
    *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
    return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINE, nIndex, reinterpret_cast<LPARAM>(lpszBuffer)));
}

// The caller must already have stored the buffer's size in characters in its first word, as the
// other overload does; this one has no size to pass.
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINE, nIndex, reinterpret_cast<LPARAM>(lpszBuffer)));
}

// The low word is the start and the high word the end, so positions reach only 65535. The overload
// with two ints takes larger ones.
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    ::SendMessage(m_hWnd, EM_SETSEL, LOWORD(dwSelection), HIWORD(dwSelection));
    if (!bNoScroll)
        ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    ::SendMessage(m_hWnd, EM_SETSEL, nStartChar, nEndChar);
    if (!bNoScroll)
        ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
}

// The coordinates are signed 16-bit values, because a character scrolled out of view lies at a
// negative position. The casts to short keep the sign: 0xFFF0 becomes -16 and not 65520.
CPoint CEdit::PosFromChar(UINT nChar) const
{
    LRESULT lResult = ::SendMessage(m_hWnd, EM_POSFROMCHAR, nChar, 0);
    return CPoint(static_cast<short>(LOWORD(lResult)), static_cast<short>(HIWORD(lResult)));
}

// ---- CListBox ----

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

// LB_SELITEMRANGEEX takes its direction from the order of its arguments: first below last selects
// the range, first above last deselects it. Items 2 to 5 are sent as (2, 5) to select and as (5,
// 2) to deselect.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    if (bSelect)
        return static_cast<int>(::SendMessage(m_hWnd, LB_SELITEMRANGEEX, nFirstItem, nLastItem));
    return static_cast<int>(::SendMessage(m_hWnd, LB_SELITEMRANGEEX, nLastItem, nFirstItem));
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    rString = GetItemString(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex);
}

// The reply packs two values: the low word is the index of the item nearest to the point, and the
// high word is nonzero when the point lies outside the client area. The index is therefore filled
// in even when bOutside is true.
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD dw = static_cast<DWORD>(::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

// These empty methods are hooks for a derived owner-drawn list box. CompareItem's 0 means "equal",
// so a sorted owner-drawn list without strings needs an override to get an order.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
// -1 asks the list box to carry out its default action for the key. An override returns -2 when it
// has dealt with the key itself, or an item index to have the default action applied to that item.
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // In both messages the low word of wParam is the key or character and the high word is the
    // caret position. The method's answer must travel back through pResult, because the list box
    // acts on it.
    if (message == WM_VKEYTOITEM || message == WM_CHARTOITEM) {
        int nResult = message == WM_VKEYTOITEM ? VKeyToItem(LOWORD(wParam), HIWORD(wParam))
                                               : CharToItem(LOWORD(wParam), HIWORD(wParam));
        if (pResult != nullptr)
            *pResult = nResult;
        return TRUE;
    }
    // The owner-draw messages come next, and whatever is left goes to the base class.
    if (OnOwnerDrawNotify(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CComboBox ----

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString = GetItemString(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

// Unlike the list box, the combo box handles no key messages here; only the four owner-draw
// messages are taken.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (OnOwnerDrawNotify(this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CScrollBar ----

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The system function returns the scroll box's position, and 0 is a valid position, so its result
// cannot serve as a success flag. TRUE is returned whatever happened. The caller must set fMask;
// cbSize is filled in here.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    return TRUE;
}

// Overwrites cbSize and fMask in the caller's record, so nMask alone decides which fields are
// read.
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

// Gives the highest position the user can scroll to, which is below the range's maximum when a
// page size is set. With range 0 to 99 and page 10 it is 99 - (10 - 1) = 90. Returns 0 if the
// information cannot be read.
int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    int nMax = info.nMax;
    if (info.nPage > 0)
        nMax -= static_cast<int>(info.nPage) - 1;
    return nMax;
}

// ---- CHeaderCtrl ----

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the list that was in use before, so the caller can restore or free it.
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        ::SendMessage(m_hWnd, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList->GetSafeHandle()))));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, HDM_GETIMAGELIST, 0, 0)));
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ChildNotifyDrawItem(*this, message, wParam, lParam, pResult);
}

// ---- CListCtrl ----

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID, dwExStyle);
}

// -1 for nWidth or nSubItem means "not given": its mask bit stays off and the control ignores the
// field. The const_cast is needed because LVCOLUMN also serves for reading text back; on insertion
// the text is only read.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

// A count of -1 stands for all columns, taken from the header control, or 0 if there is no header.
// piArray must have room for that many ints.
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount)
{
    if (iCount == -1)
        iCount = GetHeaderCtrl() != nullptr ? GetHeaderCtrl()->GetItemCount() : 0;
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETCOLUMNORDERARRAY, iCount, reinterpret_cast<LPARAM>(piArray)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0))));
}

// This overload and the next only choose the mask. The zeros they pass for state, image and lParam
// have no effect, because their LVIF bits are not set.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

// The control looks only at the fields nMask names, so all of them can be filled in regardless. It
// returns the new item's index, which in a sorted list can differ from nItem, or -1 on failure.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // LVM_GETITEMTEXT truncates silently: grow the buffer until the text fits.
    CString str;
    for (int nLength = 256;; nLength *= 2) {
        LVITEM item{};
        item.iSubItem = nSubItem;
        item.cchTextMax = nLength;
        item.pszText = str.GetBuffer(nLength);
        int nResult = static_cast<int>(::SendMessage(m_hWnd, LVM_GETITEMTEXT, nItem, reinterpret_cast<LPARAM>(&item)));
        str.ReleaseBuffer();
        // nLength counts the terminating NUL, so a result of nLength - 1 characters may be cut
        // text. A text of 254 characters fits the first buffer; one of 255 fills it completely and
        // is read again with 512. A failed read returns 0 and so ends the loop with an empty
        // string.
        if (nResult < nLength - 1)
            return str;
    }
}

// Text longer than nLen - 1 characters is cut. Use the overload that returns a CString when the
// length is unknown.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    return static_cast<int>(::SendMessage(m_hWnd, LVM_GETITEMTEXT, nItem, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETITEMTEXT, nItem, reinterpret_cast<LPARAM>(&item)));
}

// The record starts zeroed, so if the item cannot be read the result is 0, the same as for an item
// whose data is 0.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

// No item mask is needed because the message concerns the state alone. Only the bits in nMask
// change; the others keep their values.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

// The check box is a state image whose index sits in bits 12 to 15: 1 is unchecked, 2 is checked
// and 0 means no check box. 0x2000 >> 12 gives 2, so TRUE; 0x1000 gives 1, so FALSE. The second
// test is needed for 0, because 0 - 1 wraps to a large unsigned number and passes the first.
BOOL CListCtrl::GetCheck(int nItem) const
{
    UINT nState = GetItemState(nItem, LVIS_STATEIMAGEMASK);
    return ((nState >> 12) - 1) != 0 && (nState >> 12) != 0;
}

// Writes state image 2 (0x2000) for checked or 1 (0x1000) for unchecked, the values GetCheck
// reads.
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// Positions are the next selected index plus one, so that null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int nItem = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(nItem + 1));
}

// Looks up the following item before returning the current one. With items 2 and 5 selected,
// position 3 returns 2 and becomes 6; then 5 is returned and the position becomes null. A position
// is only an index, so inserting or deleting items during the walk shifts what it refers to. Do
// not call it with null.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int nItem = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    int nNext = GetNextItem(nItem, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(nNext + 1));
    return nItem;
}

// Flags are handed over even when no item is hit and the result is -1, since they tell where the
// point lies instead.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    int nResult = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return nResult;
}

// The rectangle is also an input: LVM_GETITEMRECT reads from its left field which part of the item
// is wanted, then overwrites all four fields.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETITEMRECT, nItem, reinterpret_cast<LPARAM>(lpRect)));
}

// Here top carries the column and left the wanted part of the cell into the message, so both must
// be set before it is sent.
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETSUBITEMRECT, iItem, reinterpret_cast<LPARAM>(&ref)));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessage(
        m_hWnd, LVM_SETIMAGELIST, nImageListType, reinterpret_cast<LPARAM>(pImageList->GetSafeHandle()))));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, LVM_GETIMAGELIST, nImageList, 0)));
}

// The list must have the focus for editing to start. The edit control exists only while the label
// is being edited, so do not keep the pointer.
CEdit* CListCtrl::EditLabel(int nItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_EDITLABEL, nItem, 0))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETEDITCONTROL, 0, 0))));
}

CToolTipCtrl* CListCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, LVM_GETTOOLTIPS, 0, 0))));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ChildNotifyDrawItem(*this, message, wParam, lParam, pResult);
}

// ---- CTreeCtrl ----

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID, dwExStyle);
}

// The other InsertItem overloads that take text end up here. As with the list control, only the
// fields named in nMask count, so the zeros passed for the rest do no harm.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT tvis{};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPTSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

// Reads with a growing buffer as the list control does, but TVM_GETITEM reports only success, so
// the length is taken from the string itself. Text that fills all 255 places may be cut and is
// read again with double the size. An item that cannot be read gives an empty string.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString str;
    for (int nLength = 256;; nLength *= 2) {
        TVITEM item{};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.cchTextMax = nLength;
        item.pszText = str.GetBuffer(nLength);
        BOOL bOk = GetItem(&item);
        str.ReleaseBuffer();
        if (!bOk)
            return CString();
        if (str.GetLength() < nLength - 1)
            return str;
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

// Returns 0 for an item that cannot be read, which looks the same as stored data of 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    if (!GetItem(&item))
        return 0;
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

// Only the bits in nStateMask change, so setting bold, for example, leaves the expanded state and
// the check box alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

// The record starts zeroed and the outputs are assigned even on failure, so check the result
// before using the image indices.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    BOOL bResult = GetItem(&item);
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return bResult;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

// Uses the same numbering as the list control, with the state image index in bits 12 to 15.
// Comparing with 2 makes both "unchecked" (1) and "no check box" (0) return FALSE.
BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    UINT nState = GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12;
    return nState == 2;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

// Reads the item's cChildren value, which also controls the expand button. A program can set it
// before any child is inserted, so TRUE does not prove that GetChildItem would find one. A failed
// read gives FALSE.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    GetItem(&item);
    return item.cChildren != 0;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM hItem = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return hItem;
}

// TVM_GETITEMRECT expects the item's handle at the start of the rectangle it is about to fill,
// hence the write through the cast pointer. The result is FALSE, with no usable rectangle, when
// the item is not visible, for instance inside a collapsed parent.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return static_cast<BOOL>(::SendMessage(m_hWnd, TVM_GETITEMRECT, bTextOnly, reinterpret_cast<LPARAM>(lpRect)));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessage(
        m_hWnd, TVM_SETIMAGELIST, nImageListType, reinterpret_cast<LPARAM>(pImageList->GetSafeHandle()))));
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, TVM_GETIMAGELIST, nImageList, 0)));
}

// As with the list control, the tree needs the focus first, and the returned edit control is gone
// once editing ends.
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle(
        reinterpret_cast<HWND>(::SendMessage(m_hWnd, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(hItem)))));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, TVM_GETEDITCONTROL, 0, 0))));
}

CToolTipCtrl* CTreeCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, TVM_GETTOOLTIPS, 0, 0))));
}

// ---- CSpinButtonCtrl, CSliderCtrl, CProgressCtrl ----

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the previous buddy window, not the new one.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        ::SendMessage(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy->GetSafeHwnd()), 0)));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0)));
}

// The packed range holds the upper limit in the low word and the lower limit in the high word,
// both as signed 16-bit values. 0xFFFB0064 gives lower -5 and upper 100; without the casts to
// short the lower limit would read as 65531.
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD dw = GetRange();
    lower = static_cast<short>(HIWORD(dw));
    upper = static_cast<short>(LOWORD(dw));
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// A trackbar can have two buddies. fLocation TRUE means the one to the left or above, FALSE the
// one to the right or below, depending on its orientation.
CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        ::SendMessage(m_hWnd, TBM_SETBUDDY, fLocation, reinterpret_cast<LPARAM>(pWndBuddy->GetSafeHwnd()))));
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The limits come back in the PBRANGE record at full 32-bit width. The FALSE only picks which
// limit the message also returns, and that return value is not used.
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range{};
    ::SendMessage(m_hWnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

// ---- CToolTipCtrl ----

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(pParentWnd, dwStyle, 0);
}

// Does not use CreateControl, because a tooltip is a popup and not a child: pParentWnd becomes its
// owner, and it has no control ID. Size and position are left at the defaults since the control
// places itself when it shows a tip.
BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr, nullptr);
}

// Builds the pair hwnd and uId by which the tooltip control identifies a tool. AddTool and the
// methods that later change, query or delete the tool must all get the same pWnd and nIDTool, or
// the control will not find it.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = TOOLINFO{};
    ti.cbSize = sizeof(TOOLINFO);
    HWND hWnd = pWnd->GetSafeHwnd();
    // ID 0 makes the whole window the tool: its handle serves as the ID, marked by TTF_IDISHWND,
    // and its parent is the window the tool belongs to. Any other ID names an area inside pWnd
    // itself.
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    } else {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The rectangle is in client coordinates of pWnd. When none is given, a tool with an ID covers
    // the whole client area; a tool that is a window needs no rectangle, because the control uses
    // the window's own bounds.
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    // With TTF_SUBCLASS the tooltip watches the tool window's mouse messages itself, so the
    // program need not relay them. It is added with |= to keep the TTF_IDISHWND that
    // FillInToolInfo may have set.
    ti.uFlags |= TTF_SUBCLASS;
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString strText;
    strText.LoadString(nIDText);
    return AddTool(pWnd, strText, lpRectTool, nIDTool);
}

// Only the identifying pair matters for deletion, so neither text nor rectangle is filled in.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString strText;
    strText.LoadString(nIDText);
    UpdateTipText(strText, pWnd, nIDTool);
}

// The buffer holds 1024 characters with the terminator, and the same number is passed in wParam as
// the limit, so keep the two equal. Longer tips are cut.
void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = str.GetBuffer(1024);
    ::SendMessage(m_hWnd, TTM_GETTEXT, 1024, reinterpret_cast<LPARAM>(&ti));
    str.ReleaseBuffer();
}

// Meant for tools added with a nonzero ID, since a window tool takes its area from the window.
// lpRect is required; unlike AddTool, there is no fallback for null.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

// Whatever the caller had in ToolInfo is wiped first. On FALSE the record holds only the
// identifying fields and not a tool's data.
BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(ToolInfo, pWnd, nIDTool);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ToolInfo)));
}

// cbSize must be set in the inner record before the message is sent, because the control uses it
// to tell which layout it may fill. The caller's record is written only on a hit and may be null
// when just the yes or no is wanted.
BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TTHITTESTINFO hti{};
    hti.ti.cbSize = sizeof(TOOLINFO);
    hti.hwnd = pWnd->GetSafeHwnd();
    hti.pt = pt;
    if (!::SendMessage(m_hWnd, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hti)))
        return FALSE;
    if (lpToolInfo != nullptr)
        *lpToolInfo = hti.ti;
    return TRUE;
}
