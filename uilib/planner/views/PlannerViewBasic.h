// CLxPlannerViewBasic: a view of day cells that serves every view type until the day, week, month,
// multi-resource and schedule views take over; its days follow the type it stands for.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

class CLxPlannerViewBasic : public CLxPlannerView {
    DECLARE_DYNCREATE(CLxPlannerViewBasic)
public:
    explicit CLxPlannerViewBasic(int viewType = 0);

    int GetViewType() const { return viewType; }
    // Days shown for the view type (a month shows five weeks).
    int GetViewDuration() const;

    COleDateTime CalcStartDate(const COleDateTime& date) const override;
    void SetDate(const COleDateTime& date) override;
    // Shows the days from start to finish; a day-type view keeps that day count for later dates.
    void SetDateInterval(const COleDateTime& start, const COleDateTime& finish) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    void AdjustRects(CDC* pDC, const CRect& client) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL CanScroll(BOOL vertical) const override;
    // The caption strip of a day cell answers HitDayCaption.
    int HitTestArea(const CPoint& point) const override;
    void Activate(CLxPlannerManagerCtrl* control, const CLxPlannerView* previous) override;

private:
    int viewType = 0;
    int intervalDays = 0;
};
