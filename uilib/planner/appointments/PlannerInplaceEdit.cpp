// In-place editing of an appointment's text; the result goes through the planner's update, which the owner may refuse.
#include "framework/Pch.h"
#include "uilib/planner/appointments/PlannerInplaceEdit.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/appointments/Appointment.h"
#include "uilib/planner/views/PlannerView.h"

IMPLEMENT_DYNAMIC(CLxAppointmentEdit, CEdit)

BEGIN_MESSAGE_MAP(CLxAppointmentEdit, CEdit)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

namespace {

constexpr UINT kAppointmentEditId = 2;

} // namespace

BOOL CLxAppointmentEdit::PreTranslateMessage(MSG* pMsg)
{
    if (CEdit::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !appointment)
        return FALSE;
    // The appointment deletes this editor: nothing of it is touched afterwards.
    switch (pMsg->wParam) {
    case VK_TAB:
    case VK_RETURN: appointment->EndEdit(FALSE); return TRUE;
    case VK_ESCAPE: appointment->EndEdit(TRUE); return TRUE;
    default: return FALSE;
    }
}

void CLxAppointmentEdit::OnKillFocus()
{
    if (appointment)
        appointment->EndEdit(FALSE);
}

BOOL CLxAppointment::StartEdit(CWnd* parent)
{
    if (!parent || !selected || editWnd)
        return FALSE;
    editWnd = CreateEdit(parent);
    if (!editWnd)
        return FALSE;
    editWnd->SetWindowText(description);
    return TRUE;
}

CLxAppointmentEdit* CLxAppointment::CreateEdit(CWnd* parent)
{
    if (editWnd || !parent || !parent->GetSafeHwnd())
        return nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    const auto* control = DYNAMIC_DOWNCAST(CLxPlannerManagerCtrl, parent);
    if (control && control->GetView() && control->GetView()->GetCaptionHeight() < rectEdit.Height())
        style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL;
    auto* edit = new CLxAppointmentEdit(this);
    // An editor whose window could not be made is not kept: StartEdit then reports the failure instead of
    // holding a dead editor and saying the edit began.
    if (!edit->Create(style, rectEdit, parent, kAppointmentEditId)) {
        delete edit;
        return nullptr;
    }
    edit->SendMessage(WM_SETFONT, parent->SendMessage(WM_GETFONT, 0, 0), TRUE);
    edit->SetFocus();
    editWnd = edit;
    return edit;
}

void CLxAppointment::DestroyEdit()
{
    CLxAppointmentEdit* edit = editWnd;
    if (!edit)
        return;
    // Forgotten first: the focus loss that the destruction reports finds no editor to end.
    editWnd = nullptr;
    edit->DestroyWindow();
    delete edit;
}

BOOL CLxAppointment::EndEdit(BOOL cancel)
{
    if (!editWnd)
        return FALSE;
    CString newText;
    editWnd->GetWindowText(newText);
    const CString oldText = description;
    CWnd* parent = editWnd->GetParent();
    if (!cancel && newText != oldText) {
        description = newText;
        const BOOL wasException = isException;
        if (isOccurrence)
            isException = TRUE;
        auto* control = DYNAMIC_DOWNCAST(CLxPlannerManagerCtrl, parent);
        if (control && !control->UpdateAppointment(this, start, FALSE, FALSE)) {
            description = oldText;
            isException = wasException;
        }
    }
    DestroyEdit();
    if (parent && parent->GetSafeHwnd()) {
        parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        parent->SetFocus();
    }
    return TRUE;
}
