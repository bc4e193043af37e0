// CLxPlannerManagerCtrl: printing through its print object, and what it passes to a host document view.
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"

#include "framework/View.h"
#include "uilib/planner/PlannerDocView.h"
#include "uilib/planner/print/PlannerPrintDay.h"
#include "uilib/planner/print/PlannerPrintDual.h"
#include "uilib/planner/print/PlannerPrintMonth.h"
#include "uilib/planner/print/PlannerPrintWeek.h"
#include "uilib/planner/views/PlannerView.h"

// Runs a print job through a print object that the control owns, and passes time selections and
// context menus to a parent planner view. CreatePrinter makes the object and prepares it,
// OnBeginPrinting makes one if there is none yet, OnPrint uses it for output, and OnEndPrinting
// deletes it. The class asked for is used if it derives from the print base class; otherwise the
// current view type decides, and a day, multi or schedule view showing one day gets a different
// class from one showing several. The result is null for an unknown view type.
CLxPlannerPrint* CLxPlannerManagerCtrl::NewPrinter(CRuntimeClass* printClass) const
{
    if (!printClass || !printClass->IsDerivedFrom(RUNTIME_CLASS(CLxPlannerPrint))) {
        switch (viewType) {
        case PlannerViewType::Day:
        case PlannerViewType::Multi:
        case PlannerViewType::Schedule:
            printClass =
                GetViewDuration() == 1 ? RUNTIME_CLASS(CLxPlannerPrintDay) : RUNTIME_CLASS(CLxPlannerPrintDual);
            break;
        case PlannerViewType::WorkWeek:
        case PlannerViewType::Week: printClass = RUNTIME_CLASS(CLxPlannerPrintWeek); break;
        case PlannerViewType::Month: printClass = RUNTIME_CLASS(CLxPlannerPrintMonth); break;
        default: return nullptr;
        }
    }
    return DYNAMIC_DOWNCAST(CLxPlannerPrint, printClass->CreateObject());
}

void CLxPlannerManagerCtrl::CreatePrinter(CPrintInfo* info, CRuntimeClass* printClass)
{
    // A print object left from an earlier preparation is deleted first, so there is never more
    // than one.
    delete printer;
    printer = NewPrinter(printClass);
    if (printer)
        printer->OnPreparePrinting(info);
}

void CLxPlannerManagerCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* info, CRuntimeClass* printClass)
{
    if (!printer)
        printer = NewPrinter(printClass);
    if (!printer)
        return;
    if (!multiStorage) {
        printer->OnBeginPrinting(pDC, info, this);
        return;
    }
    // The multiStorage flag is what makes this cast valid. The storage is switched to the
    // control's resource for the start of printing only, and its former resource is put back
    // afterwards.
    auto* multi = static_cast<CLxAppointmentBaseMultiStorage*>(storage);
    const DWORD saved = multi->GetCurrentResourceID();
    multi->SetCurrentResourceID(GetCurrentResourceID());
    printer->OnBeginPrinting(pDC, info, this);
    multi->SetCurrentResourceID(saved);
}

void CLxPlannerManagerCtrl::OnPrint(CDC* pDC, CPrintInfo* info)
{
    if (printer)
        printer->OnPrint(pDC, info);
}

void CLxPlannerManagerCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    delete printer;
    printer = nullptr;
    // The layout is worked out again for the window once printing is over.
    AdjustLayout(TRUE);
}

void CLxPlannerManagerCtrl::NotifyParentView(const COleDateTime& start, const COleDateTime& finish)
{
    if (auto* host = DYNAMIC_DOWNCAST(CLxPlannerManagerView, GetParent()))
        host->OnSelectTimeInterval(start, finish);
}

// Returns client coordinates, or (-1, -1) when there is no place to offer.
CPoint CLxPlannerManagerCtrl::GetKeyboardMenuPoint() const
{
    const CRect viewRect = GetViewRect();
    CRect place;
    if (const CLxAppointment* appointment = GetFirstSelectedAppointment()) {
        const CRect shown = appointment->GetVisibleRect(TRUE);
        // IntersectRect empties place when the two do not meet; an appointment outside the view
        // then gives its own corner.
        if (!place.IntersectRect(&shown, &viewRect))
            place = shown;
    } else if (currentView) {
        // The selection may run backwards in time, so the earlier end is used.
        const COleDateTime& a = currentView->GetSelectionStart();
        const COleDateTime& b = currentView->GetSelectionEnd();
        const CRect cell = currentView->GetRectFromDate(a < b ? a : b);
        // A cell scrolled out of view keeps its column but takes the view's top. With a view of
        // (50, 20, 450, 320) and a cell of (100, -50, 180, -30), the menu opens at (100, 20).
        if (!place.IntersectRect(&cell, &viewRect) && !cell.IsRectEmpty())
            place = CRect(cell.left, viewRect.top, cell.right, viewRect.bottom);
    }
    return place.IsRectEmpty() ? CPoint(-1, -1) : place.TopLeft();
}

void CLxPlannerManagerCtrl::OnContextMenu(CWnd* window, CPoint point)
{
    auto* host = DYNAMIC_DOWNCAST(CLxPlannerManagerView, GetParent());
    if (!host) {
        CLxWnd::OnContextMenu(window, point);
        return;
    }
    // Windows sends (-1, -1) when the menu is called from the keyboard. The point found is in
    // client coordinates and WM_CONTEXTMENU carries screen ones, hence the conversion; (-1, -1)
    // itself must pass through unconverted.
    if (point.x == -1 && point.y == -1) {
        point = GetKeyboardMenuPoint();
        if (point != CPoint(-1, -1))
            ClientToScreen(&point);
    }
    host->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window ? window->GetSafeHwnd() : nullptr),
                      MAKELPARAM(point.x, point.y));
}
