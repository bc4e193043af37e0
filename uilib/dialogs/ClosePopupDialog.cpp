#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/MenuButton.h"

namespace {

// An edit and a menu button answer a popup dialog the same way, through their window and their own close step.
template <typename Owner>
void CloseOwnerPopup(Owner* owner, LPCTSTR text, BOOL accepted, LPARAM lParam)
{
    // Only an accepted text reaches the owner.
    if (text != nullptr && accepted)
        owner->SetWindowText(text);
    owner->OnClosePopupDialog(accepted, lParam);
}

template <typename Owner>
void ForgetOwnerPopup(Owner* owner)
{
    owner->popupDialog = nullptr;
    owner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

CWnd* OwnerPopupArea(CWnd* owner, CRect& rect)
{
    owner->GetWindowRect(&rect);
    owner->ScreenToClient(&rect);
    return owner;
}

} // namespace

BOOL CLxParentEditPtr::HasWindow() const
{
    return m_edit != nullptr && m_edit->GetSafeHwnd() != nullptr;
}

void CLxParentEditPtr::OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam)
{
    if (HasWindow())
        CloseOwnerPopup(m_edit, text, accepted, lParam);
}

void CLxParentEditPtr::OnDestroyPopupDialog()
{
    if (HasWindow())
        ForgetOwnerPopup(m_edit);
}

CWnd* CLxParentEditPtr::GetParentArea(CRect& rect)
{
    return HasWindow() ? OwnerPopupArea(m_edit, rect) : nullptr;
}

void CLxParentEditPtr::GetParentText(CString& text)
{
    if (HasWindow())
        m_edit->GetWindowText(text);
}

void CLxParentEditPtr::SetParentText(const CString& text)
{
    if (HasWindow())
        m_edit->SetWindowText(text);
}

BOOL CLxParentMenuButtonPtr::HasWindow() const
{
    return m_button != nullptr && m_button->GetSafeHwnd() != nullptr;
}

void CLxParentMenuButtonPtr::OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam)
{
    if (HasWindow())
        CloseOwnerPopup(m_button, text, accepted, lParam);
}

void CLxParentMenuButtonPtr::OnDestroyPopupDialog()
{
    if (HasWindow())
        ForgetOwnerPopup(m_button);
}

CWnd* CLxParentMenuButtonPtr::GetParentArea(CRect& rect)
{
    return HasWindow() ? OwnerPopupArea(m_button, rect) : nullptr;
}

void CLxParentMenuButtonPtr::GetParentText(CString& text)
{
    if (HasWindow())
        m_button->GetWindowText(text);
}

void CLxParentMenuButtonPtr::SetParentText(const CString& text)
{
    if (HasWindow())
        m_button->SetWindowText(text);
}
