// The planner tests' shared fixture (a popup owner with a planner control in it) and a fake view of equal day
// columns for tests that place appointments themselves.
#pragma once
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include <gtest/gtest.h>

#include <utility>

namespace plannertest {

// Owner is the popup owner's class (a CWnd or a NotifyOwner), Planner the control's; both windows are destroyed
// after each test, the planner first. A fixture with more to put back does so in its own TearDown, then calls this.
template <class Owner = CWnd, class Planner = CLxPlannerManagerCtrl>
class PlannerFixture : public ::testing::Test {
protected:
    template <class... Args>
    explicit PlannerFixture(Args&&... args) : planner(std::forward<Args>(args)...)
    {
    }

    void TearDown() override
    {
        planner.DestroyWindow();
        owner.DestroyWindow();
    }
    // Makes the owner at ownerRect on the screen (shown when visible).
    BOOL CreateOwner(const CRect& ownerRect, BOOL visible)
    {
        return CreatePopupOwner(owner, ownerRect, visible ? WS_VISIBLE : 0);
    }
    // Makes the planner control at rect in the owner's client area.
    BOOL CreatePlanner(const CRect& rect) { return planner.Create(WS_CHILD | WS_VISIBLE, rect, &owner, 100); }
    // The shown appointment with that description, or null.
    CLxAppointment* Shown(LPCWSTR text) { return FindShown(planner.GetQueryedAppointments(), text); }
    // A point of the planner's client area on the screen.
    CPoint Screen(CPoint client)
    {
        planner.ClientToScreen(&client);
        return client;
    }

    Owner owner;
    Planner planner;
};

// A fake view of columns day columns, each width pixels wide and height pixels high, from the date that
// CalcStartDate gives (the day itself unless a view says otherwise); it does not scroll and takes no keys. Tests
// place the appointments in AdjustAppointments. It is of the day view's class, so that the control takes it for its
// day type.
class CFakeColumnsView : public CLxPlannerViewDay {
public:
    CFakeColumnsView(int columns, int width, int height)
        : columnCount(columns), columnWidth(width), columnHeight(height)
    {
    }
    COleDateTime CalcStartDate(const COleDateTime& date) const override { return PlannerDateOnly(date); }
    void SetDate(const COleDateTime& date) override
    {
        firstDate = CalcStartDate(date);
        lastDate = PlannerAddDays(firstDate, columnCount - 1) + COleDateTimeSpan(0, 23, 59, 59);
        CLxPlannerView::SetDate(date);
    }
    void GetCaptionFormatStrings(CStringArray& formats) override { formats.Add(L"d"); }
    void AdjustRects(CDC*, const CRect&) override {}
    void AdjustDayRects() override
    {
        for (int i = 0; i < columnCount; ++i)
            dayRects.Add(CRect(i * columnWidth, 0, (i + 1) * columnWidth, columnHeight));
    }
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
    BOOL CanScroll(BOOL) const override { return FALSE; }
    // The rest behaves as the plain view, not as the day view whose class it takes.
    BOOL IsDateInSelection(const COleDateTime& date) const override { return CLxPlannerView::IsDateInSelection(date); }
    void SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw) override
    {
        CLxPlannerView::SetSelection(start, finish, redraw);
    }
    COleDateTime GetDateFromPoint(const CPoint& point) const override
    {
        return CLxPlannerView::GetDateFromPoint(point);
    }
    CRect GetRectFromDate(const COleDateTime& date) const override { return CLxPlannerView::GetRectFromDate(date); }
    void SetDateInterval(const COleDateTime& start, const COleDateTime& finish) override
    {
        CLxPlannerView::SetDateInterval(start, finish);
    }
    BOOL HasAllDayArea() const override { return CLxPlannerView::HasAllDayArea(); }
    void AdjustAppointments() override = 0;
    void AdjustScrollSizes() override { CLxPlannerView::AdjustScrollSizes(); }
    int HitTest(const CPoint& point) const override { return CLxPlannerView::HitTest(point); }
    int HitTestArea(const CPoint& point) const override { return CLxPlannerView::HitTestArea(point); }
    void ClearUpDownIcons() override { CLxPlannerView::ClearUpDownIcons(); }
    void OnDrawUpDownIcons(CDC* pDC) override { CLxPlannerView::OnDrawUpDownIcons(pDC); }
    void OnDrawClient(CDC* pDC, const CRect& rect) override = 0;
    DWORD OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date) override
    {
        return CLxPlannerView::OnDrawAppointments(pDC, rect, date);
    }
    void OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece) override
    {
        CLxPlannerView::OnDrawAppointment(pDC, appointment, piece);
    }
    BOOL OnLButtonDown(UINT flags, CPoint point) override { return CLxPlannerView::OnLButtonDown(flags, point); }
    BOOL OnMouseMove(UINT flags, CPoint point) override { return CLxPlannerView::OnMouseMove(flags, point); }
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* bar) override
    {
        return CLxPlannerView::OnVScroll(code, position, bar);
    }
    BOOL EnsureVisible(const CLxAppointment* appointment, BOOL partial) override
    {
        return CLxPlannerView::EnsureVisible(appointment, partial);
    }
    void StartEditAppointment(CLxAppointment* appointment) override
    {
        CLxPlannerView::StartEditAppointment(appointment);
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override
    {
        return CLxPlannerView::OnDragOver(data, keyState, point);
    }
    BOOL OnTimer(UINT_PTR id) override { return CLxPlannerView::OnTimer(id); }
    CRect GetRect() const override { return CLxPlannerView::GetRect(); }
    void Activate(CLxPlannerManagerCtrl* owner, const CLxPlannerView* previous) override
    {
        CLxPlannerView::Activate(owner, previous);
    }
    void Deactivate(CLxPlannerManagerCtrl* owner) override { CLxPlannerView::Deactivate(owner); }
    COleDateTimeSpan GetDateSpanUnit() const override { return CLxPlannerView::GetDateSpanUnit(); }
    void AddUpDownIcons(DWORD bits, const CRect& cell) override { CLxPlannerView::AddUpDownIcons(bits, cell); }
    BOOL HasAllDayScrollBar() const override { return CLxPlannerView::HasAllDayScrollBar(); }
    int GetSortMode() const override { return CLxPlannerView::GetSortMode(); }
    DROPEFFECT OnDragScroll(DWORD keyState, CPoint point) override
    {
        return CLxPlannerView::OnDragScroll(keyState, point);
    }
    CString GetAccName() const override { return CLxPlannerView::GetAccName(); }

protected:
    int columnCount;
    int columnWidth;
    int columnHeight;
};

// A planner control whose day view, the one it starts with, is a View; the other types keep the library's views.
template <class View>
class CFakeViewPlanner : public CLxPlannerManagerCtrl {
public:
    CLxPlannerView* CreateView(int type) override
    {
        return type == PlannerViewType::Day ? new View : CLxPlannerManagerCtrl::CreateView(type);
    }
};

} // namespace plannertest
