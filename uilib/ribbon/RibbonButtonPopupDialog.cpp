// CLxRibbonButton: a dialog shown in a popup under the button instead of a menu.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonButton.h"

#include "uilib/dialogs/LxDialog.h"
#include "uilib/toolbars/DlgPopupMenu.h"

// Links a ribbon button to the dialog it pops up, through close objects that hold a pointer to the
// button and forward to it only while that pointer is not null. ShowPopupDialog builds the popup
// and records its dialog in popupDialog once creation succeeds, so a non-null popupDialog marks
// the popup as open. The record is cleared by ClosePopupDialog, or by OnDestroyPopupDialog when
// the popup goes away.
void CLxParentRibbonButtonPtr::OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM)
{
    if (m_owner != nullptr)
        m_owner->ClosePopupDialog(text, accepted);
}

void CLxParentRibbonButtonPtr::OnDestroyPopupDialog()
{
    if (m_owner == nullptr)
        return;
    m_owner->popupDialog = nullptr;
    m_owner->Redraw();
}

CWnd* CLxParentRibbonButtonPtr::GetParentArea(CRect& rect)
{
    if (m_owner == nullptr)
        return nullptr;
    // As every close object answers for its owner: the element's rectangle, its menu part only while that is empty.
    rect = m_owner->rect.IsRectEmpty() ? m_owner->GetMenuRect() : m_owner->rect;
    return m_owner->GetParentWnd();
}

void CLxParentRibbonButtonPtr::GetParentText(CString& text)
{
    if (m_owner != nullptr)
        m_owner->GetEditText(text);
}

void CLxParentRibbonButtonPtr::SetParentText(const CString& text)
{
    if (m_owner != nullptr)
        m_owner->SetEditText(text);
}

BOOL CLxRibbonButton::ShowPopupDialog(CWnd* window)
{
    // FALSE tells the caller that this button has no dialog class; every later exit returns TRUE,
    // even when nothing could be shown.
    if (popupDialogClass == nullptr)
        return FALSE;
    // A second call while the popup is open closes it without applying a result.
    if (popupDialog != nullptr) {
        ClosePopupDialog(nullptr, FALSE);
        return TRUE;
    }
    CWnd* host = GetParentWnd();
    CWnd* owner = GetEditWindow() != nullptr ? GetEditWindow() : window;
    if (host == nullptr || host->GetSafeHwnd() == nullptr || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return TRUE;
    auto* popup = new CLxDlgPopupMenu(new CLxParentRibbonButtonPtr(this), new CLxParentRibbonButtonPtr(this),
                                      popupDialogClass, popupDialogTemplate);
    if (popupDialogResizable)
        popup->EnableResize(1, 1);
    popup->SetRightAlign(popupDialogRightAlign);
    // Right alignment anchors to the whole element. Since CRect::right is exclusive, a screen
    // rectangle from 10 to 60 gives x = 59.
    CRect under = (!commandRect.IsRectEmpty() && !popupDialogRightAlign) ? commandRect : rect;
    host->ClientToScreen(&under);
    const CPoint at(popupDialogRightAlign ? under.right - 1 : under.left, under.bottom);
    CDialog* dialog = popup->GetDialog();
    if (dialog == nullptr) {
        delete popup; // the class is no library dialog
        return TRUE;
    }
    OnBeforeShowPopupDialog(dialog);
    // A popup that cannot be made deletes itself with its dialog.
    if (!popup->CreatePopup(owner, at.x, at.y, nullptr))
        return TRUE;
    // Recorded only after CreatePopup succeeded, because a failed popup has already deleted the
    // dialog.
    popupDialog = dialog;
    Redraw();
    return TRUE;
}

void CLxRibbonButton::ClosePopupDialog(LPCTSTR resultText, BOOL apply)
{
    if (popupDialog != nullptr) {
        // The close is posted, so the frame handles it after this method has returned; clearing
        // popupDialog at once keeps a repeated call from posting again.
        CWnd* frame = popupDialog->GetSafeHwnd() != nullptr ? popupDialog->GetParent() : nullptr;
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->PostMessage(WM_CLOSE);
        popupDialog = nullptr;
    }
    if (apply && resultText != nullptr)
        SetEditText(resultText);
    // Runs for cancelled popups too, with apply telling the two cases apart.
    OnClickInMenu(apply);
    Redraw();
}
