#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/controls/Edit.h"

BOOL CLxParentEditPtr::HasWindow() const
{
    return m_edit != nullptr && m_edit->GetSafeHwnd() != nullptr;
}

void CLxParentEditPtr::OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam)
{
    if (!HasWindow())
        return;
    // Only an accepted text reaches the edit.
    if (text != nullptr && accepted)
        m_edit->SetWindowText(text);
    m_edit->OnClosePopupDialog(accepted, lParam);
}

void CLxParentEditPtr::OnDestroyPopupDialog()
{
    if (!HasWindow())
        return;
    m_edit->popupDialog = nullptr;
    m_edit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

CWnd* CLxParentEditPtr::GetParentArea(CRect& rect)
{
    if (!HasWindow())
        return nullptr;
    m_edit->GetWindowRect(&rect);
    m_edit->ScreenToClient(&rect);
    return m_edit;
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
