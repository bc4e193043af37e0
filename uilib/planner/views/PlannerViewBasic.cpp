// CLxPlannerViewBasic: day cells in rows of up to seven, each with a caption and its appointments in rows.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewBasic.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/visual/VisualManager.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CLxPlannerViewBasic, CLxPlannerView)

namespace {

constexpr int kBasicMonthWeeks = 5;

// Splits length into count parts that fill it exactly: the remainder goes to the last part.
int BasicCellEdge(int origin, int length, int count, int index)
{
    if (index >= count)
        return origin + length;
    return origin + RoundToInt(static_cast<double>(length) * index / count);
}

} // namespace

CLxPlannerViewBasic::CLxPlannerViewBasic(int type) : viewType(type) {}

int CLxPlannerViewBasic::GetViewDuration() const
{
    switch (viewType) {
    case 1: return control ? std::max(1, control->workWeekDays) : 5;
    case 2: return 7;
    case 3: return 7 * kBasicMonthWeeks;
    default: return intervalDays > 0 ? intervalDays : 1;
    }
}

COleDateTime CLxPlannerViewBasic::CalcStartDate(const COleDateTime& date) const
{
    const COleDateTime day = PlannerDateOnly(date);
    switch (viewType) {
    case 1: return GetWeekStart(day, 2);
    case 2: return GetWeekStart(day, CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    case 3: {
        COleDateTime first;
        first.SetDate(day.GetYear(), day.GetMonth(), 1);
        return GetWeekStart(first, CLxPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    }
    default: return day;
    }
}

void CLxPlannerViewBasic::SetDate(const COleDateTime& date)
{
    firstDate = CalcStartDate(date);
    lastDate = PlannerAddDays(firstDate, GetViewDuration() - 1) + COleDateTimeSpan(0, 23, 59, 59);
    CLxPlannerView::SetDate(date);
}

void CLxPlannerViewBasic::SetDateInterval(const COleDateTime& start, const COleDateTime& finish)
{
    const COleDateTime first = PlannerDateOnly(start < finish ? start : finish);
    const COleDateTime last = PlannerDateOnly(start < finish ? finish : start);
    const int days = PlannerWholeDays(last - first) + 1;
    if (viewType != 1 && viewType != 2 && viewType != 3)
        intervalDays = days;
    firstDate = first;
    lastDate = last + COleDateTimeSpan(0, 23, 59, 59);
    currentDate = first;
    UpdateView();
    SetSelection(currentDate, currentDate, FALSE);
    AdjustLayout(TRUE);
}

void CLxPlannerViewBasic::Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView* previous)
{
    if (active)
        return;
    control = owner;
    // The new view shows the date and the selection of the one before.
    const COleDateTime date = previous ? previous->GetDate() : currentDate;
    firstDate = CalcStartDate(date);
    lastDate = PlannerAddDays(firstDate, GetViewDuration() - 1) + COleDateTimeSpan(0, 23, 59, 59);
    currentDate = PlannerDateOnly(date);
    if (previous)
        SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), FALSE);
    CLxPlannerView::Activate(owner, previous);
}

void CLxPlannerViewBasic::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.RemoveAll();
    formats.Add(L"dddd d MMMM");
    formats.Add(L"d MMMM");
    formats.Add(L"d MMM");
    formats.Add(L"d");
}

void CLxPlannerViewBasic::AdjustRects(CDC*, const CRect&) {}

void CLxPlannerViewBasic::AdjustDayRects()
{
    const int days = GetDayCount();
    if (days <= 0)
        return;
    const int columns = std::min(days, 7);
    const int rows = (days + columns - 1) / columns;
    for (int i = 0; i < days; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        dayRects.Add(CRect(BasicCellEdge(viewRect.left, viewRect.Width(), columns, column),
                           BasicCellEdge(viewRect.top, viewRect.Height(), rows, row),
                           BasicCellEdge(viewRect.left, viewRect.Width(), columns, column + 1),
                           BasicCellEdge(viewRect.top, viewRect.Height(), rows, row + 1)));
    }
}

void CLxPlannerViewBasic::AdjustAppointments()
{
    XLxAppointmentArray* list = GetQueryAppointments();
    if (!list)
        return;
    CArray<int, int> used;
    used.SetSize(dayRects.GetSize());
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        CLxAppointment* appointment = (*list)[i];
        if (!appointment)
            continue;
        appointment->rectView.SetRectEmpty();
        COleDateTime day = appointment->GetStart() < firstDate ? firstDate : appointment->GetStart();
        const CRect cell = GetRectFromDate(day);
        if (cell.IsRectEmpty())
            continue;
        const int index = PlannerWholeDays(PlannerDateOnly(day) - firstDate);
        const int top = cell.top + captionHeight * (1 + used[index]);
        if (top + captionHeight > cell.bottom)
            continue;
        appointment->rectView = CRect(cell.left + 2, top, cell.right - 2, top + captionHeight);
        used[index]++;
    }
}

void CLxPlannerViewBasic::OnPaint(CDC* pDC, const CRect& rect)
{
    OnDrawClient(pDC, rect);
}

void CLxPlannerViewBasic::OnDrawClient(CDC* pDC, const CRect& rect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    for (INT_PTR i = 0; i < dayRects.GetSize(); ++i) {
        const CRect cell = dayRects[i];
        look->FillPlannerArea(pDC, this, cell, TRUE);
        const COleDateTime day = PlannerAddDays(firstDate, static_cast<int>(i));
        CRect caption(cell.left, cell.top, cell.right, cell.top + captionHeight);
        const COLORREF text =
            look->DrawPlannerCaption(pDC, this, caption, FALSE, IsDateInSelection(day), FALSE, TRUE, FALSE);
        pDC->SetTextColor(text);
        pDC->DrawText(day.Format(L"%d"), caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        pDC->Draw3dRect(cell, look->GetPlannerSeparatorColor(this), look->GetPlannerSeparatorColor(this));
    }
    XLxAppointmentArray* list = GetQueryAppointments();
    for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
        CLxAppointment* appointment = (*list)[i];
        if (!appointment || appointment->rectView.IsRectEmpty())
            continue;
        const COLORREF fill = appointment->GetBackgroundColor() != 0xFF000000
                                  ? appointment->GetBackgroundColor()
                                  : look->GetAppointmentBackgroundColor(this, appointment);
        pDC->FillSolidRect(appointment->rectView, fill == 0xFF000000 ? RGB(255, 255, 255) : fill);
        pDC->Draw3dRect(appointment->rectView, RGB(0, 0, 0), RGB(0, 0, 0));
        const COLORREF text = appointment->GetTextColor() != 0xFF000000 ? appointment->GetTextColor() : RGB(0, 0, 0);
        pDC->SetTextColor(text);
        CRect textRect = appointment->rectView;
        textRect.DeflateRect(3, 0);
        pDC->DrawText(appointment->GetDescription(), textRect,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

BOOL CLxPlannerViewBasic::OnKeyDown(UINT key, UINT, UINT)
{
    int step = 0;
    if (key == VK_LEFT)
        step = -1;
    else if (key == VK_RIGHT)
        step = 1;
    else if (key == VK_UP)
        step = viewType == 3 || viewType == 2 ? -7 : -1;
    else if (key == VK_DOWN)
        step = viewType == 3 || viewType == 2 ? 7 : 1;
    if (step == 0)
        return FALSE;
    const COleDateTime target = PlannerAddDays(selectionStart, step);
    if (target < firstDate || target > lastDate) {
        SetDate(target);
    } else {
        SetSelection(target, target, TRUE);
    }
    return TRUE;
}

BOOL CLxPlannerViewBasic::OnLButtonDown(UINT, CPoint point)
{
    const COleDateTime day = GetDateFromPoint(point);
    if (day == COleDateTime())
        return FALSE;
    SetSelection(day, day, TRUE);
    return TRUE;
}

int CLxPlannerViewBasic::HitTestArea(const CPoint& point) const
{
    const int area = CLxPlannerView::HitTestArea(point);
    if (area != HitClient)
        return area;
    for (INT_PTR i = 0; i < dayRects.GetSize(); ++i) {
        const CRect& cell = dayRects[i];
        if (cell.PtInRect(point) && point.y < cell.top + captionHeight)
            return HitDayCaption;
    }
    return area;
}

BOOL CLxPlannerViewBasic::CanScroll(BOOL) const
{
    return FALSE;
}
