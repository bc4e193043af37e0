/*
 * Connects a popup dialog to the edit or menu button that opened it by passing the popup's close,
 * destroy, placement and text requests on to that owner. The requests check HasWindow first, so
 * without an owner window they do nothing and GetParentArea gives null.
 */
#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/MenuButton.h"

template <class Owner>
BOOL TLxParentWndPtr<Owner>::HasWindow() const
{
    return m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr;
}

template <class Owner>
void TLxParentWndPtr<Owner>::OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam)
{
    if (!HasWindow())
        return;
    // Only an accepted text reaches the owner.
    if (text != nullptr && accepted)
        m_owner->SetWindowText(text);
    m_owner->OnClosePopupDialog(accepted, lParam);
}

template <class Owner>
void TLxParentWndPtr<Owner>::OnDestroyPopupDialog()
{
    if (!HasWindow())
        return;
    // Cleared before the repaint, because RDW_UPDATENOW paints before the call returns and
    // painting would still find the old pointer.
    m_owner->popupDialog = nullptr;
    m_owner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

template <class Owner>
CWnd* TLxParentWndPtr<Owner>::GetParentArea(CRect& rect)
{
    if (!HasWindow())
        return nullptr;
    m_owner->GetWindowRect(&rect);
    m_owner->ScreenToClient(&rect);
    return m_owner;
}

template <class Owner>
void TLxParentWndPtr<Owner>::GetParentText(CString& text)
{
    if (HasWindow())
        m_owner->GetWindowText(text);
}

template <class Owner>
void TLxParentWndPtr<Owner>::SetParentText(const CString& text)
{
    if (HasWindow())
        m_owner->SetWindowText(text);
}

// The member bodies live in this file, so another owner type needs its own instantiation here to
// link.
template class TLxParentWndPtr<CLxEdit>;
template class TLxParentWndPtr<CLxMenuButton>;
