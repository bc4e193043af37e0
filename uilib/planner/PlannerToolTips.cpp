// CLxPlannerManagerCtrl: tooltips over appointments whose text does not fit, one tool area per shown piece.
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/planner/views/PlannerView.h"

namespace {

// The planner's tooltip kind.
constexpr UINT kPlannerToolTipKind = 0x100;
constexpr int kPlannerToolTipWidth = 150;

// The text handed to the tooltip control; the control copies it before the next request.
CString& SharedToolTipText()
{
    static CString text;
    return text;
}

} // namespace

void CLxPlannerManagerCtrl::CreateToolTip()
{
    if (!CreateToolTipCtrl(toolTip, this, kPlannerToolTipKind) || !toolTip || !toolTip->GetSafeHwnd())
        return;
    toolTip->Activate(TRUE);
    // A maximum width also makes the tooltip control honour line breaks, which tooltip texts of
    // several lines rely on.
    toolTip->SetMaxTipWidth(kPlannerToolTipWidth);
    toolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Rebuilds all tool areas from the current layout: the old ones go first, then the view adds its
// own, then the appointments add theirs. With tooltips switched off it only clears.
void CLxPlannerManagerCtrl::UpdateToolTips()
{
    ClearToolTips();
    if (!showToolTips)
        return;
    if (currentView)
        currentView->AddToolTips();
    for (INT_PTR i = 0; i < appointments.GetSize(); ++i) {
        // Null entries stay in the list after a removal without a reload.
        if (appointments[i])
            AddAppointmentToolTips(appointments[i]);
    }
}

// An appointment drawn in pieces gets one area for each visible piece that needs a tooltip; the
// whole-appointment path below is used only when there are no pieces.
void CLxPlannerManagerCtrl::AddAppointmentToolTips(CLxAppointment* appointment)
{
    if (!appointment)
        return;
    const BOOL dayType = IsDayTypeView(viewType);
    const CLxAppointmentDSExMap& pieces = appointment->GetViewPieces();
    if (!pieces.IsEmpty()) {
        for (INT_PTR i = 0; i < pieces.GetCount(); ++i) {
            const auto* piece = static_cast<const CLxAppointmentDrawStructEx*>(pieces.GetAt(i).piece);
            // toolTipForAll lifts the condition that a tooltip must be needed, but not the one
            // that the piece must be visible.
            if (!piece || !piece->IsVisible() || !(toolTipForAll || piece->IsToolTipNeeded()))
                continue;
            CRect rect = piece->GetTextRect();
            appointment->AdjustToolTipRect(rect, dayType);
            AddToolTip(rect);
        }
        return;
    }
    // A default date is passed where no separate piece is meant.
    const COleDateTime whole;
    if (appointment->IsVisibleDraw(whole) && (toolTipForAll || appointment->IsToolTipNeeded(whole))) {
        CRect rect = appointment->GetTextRect(whole);
        appointment->AdjustToolTipRect(rect, dayType);
        AddToolTip(rect);
    }
}

void CLxPlannerManagerCtrl::AddToolTip(const CRect& rect)
{
    if (!toolTip || !toolTip->GetSafeHwnd() || rect.IsRectEmpty())
        return;
    // Ids run from 1 without gaps, and ClearToolTips relies on that. Counting up first also avoids
    // 0, which is not a valid id for a tool with a rectangle.
    ++toolTipCount;
    // The text is not stored with the tool: the control asks for it when needed, and
    // OnNeedToolTipText answers.
    toolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, static_cast<UINT_PTR>(toolTipCount));
}

void CLxPlannerManagerCtrl::ClearToolTips()
{
    if (toolTipCount > 0 && toolTip && toolTip->GetSafeHwnd()) {
        for (int id = 1; id <= toolTipCount; ++id)
            toolTip->DelTool(this, static_cast<UINT_PTR>(id));
    }
    // Reset even when the tooltip window is gone, since its tools went with it.
    toolTipCount = 0;
}

// Answers with the text under the cursor at this moment; the tool's id is not used. FALSE leaves
// the request to other handlers.
BOOL CLxPlannerManagerCtrl::OnNeedToolTipText(UINT, NMHDR* header, LRESULT*)
{
    if (!showToolTips || toolTipCount == 0 || !toolTip || !toolTip->GetSafeHwnd() || !header ||
        header->hwndFrom != toolTip->GetSafeHwnd() || !currentView)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CString text = currentView->GetToolTipText(point);
    if (text.IsEmpty())
        return FALSE;
    CString& shared = SharedToolTipText();
    // The control gets only a pointer, so the text must outlive this call; the local string would
    // be gone on return.
    shared = text;
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(shared.GetString());
    // Gives the tooltip the same font as the planner window.
    toolTip->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), 0);
    return TRUE;
}

LRESULT CLxPlannerManagerCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a set of tooltip kinds, and only a change that includes the planner's kind matters
    // here.
    if (!toolTip || !toolTip->GetSafeHwnd() || !(wParam & kPlannerToolTipKind))
        return 0;
    // The areas belong to the present tooltip control, so they are removed before it is created
    // anew.
    ClearToolTips();
    CreateToolTipCtrl(toolTip, this, kPlannerToolTipKind);
    if (toolTip && toolTip->GetSafeHwnd())
        UpdateToolTips();
    return 0;
}

BOOL CLxPlannerManagerCtrl::PreTranslateMessage(MSG* msg)
{
    // The tooltip control learns of mouse movement only through the messages relayed to it, so
    // this comes before normal handling.
    if (toolTipCount > 0 && toolTip && toolTip->GetSafeHwnd())
        toolTip->RelayEvent(msg);
    return CLxWnd::PreTranslateMessage(msg);
}
