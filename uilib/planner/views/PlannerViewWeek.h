// CLxPlannerViewWeek: one week in six day cells, two columns of three rows, Saturday and Sunday sharing the
// last cell; each cell lists its day's appointments as rows under a caption strip.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

class CLxPlannerViewWeek : public CLxPlannerView {
    DECLARE_DYNCREATE(CLxPlannerViewWeek)
public:
    CLxPlannerViewWeek();

    // The week starts on the control's first day, Monday in place of Sunday.
    COleDateTime CalcStartDate(const COleDateTime& date) const override;
    // Snaps both ends to whole days (a backward selection keeps its direction).
    void SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw) override;
    void SetDate(const COleDateTime& date) override;
    void SetDrawTimeFinish(BOOL draw) override;
    BOOL IsDrawTimeFinish() const override { return drawTimeFinish; }
    void SetDrawTimeAsIcons(BOOL draw) override;
    BOOL IsDrawTimeAsIcons() const override { return drawTimeAsIcons; }
    void GetCaptionFormatStrings(CStringArray& formats) override;
    void AdjustRects(CDC* pDC, const CRect& client) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    // An endless bar: page 1, maximum 50, the thumb in the middle.
    void AdjustScrollSizes() override;
    int HitTestArea(const CPoint& point) const override;
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    // One line is one week; the position is not clamped.
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* bar) override;
    // No scrolling while appointments are dragged over the week.
    BOOL OnScroll(UINT code, UINT position, BOOL doScroll) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL CanScroll(BOOL vertical) const override { return vertical; }
    void Activate(CLxPlannerManagerCtrl* control, const CLxPlannerView* previous) override;
    BOOL IsResizeHitCode(int code) const override;
    void AddUpDownIcons(DWORD bits, const CRect& cell) override;
    CString GetAccName() const override;

    // Where the last placement put an appointment on the shown day dayIndex (0 to 6); FALSE when not there.
    BOOL GetAppointmentRect(const CLxAppointment* appointment, int dayIndex, CRect& rect) const;
    BOOL IsAppointmentVisible(const CLxAppointment* appointment, int dayIndex) const;
    const XScrollState& GetVertScroll() const { return vertScroll; }
    const CArray<CRect, const CRect&>& GetDownIcons() const { return downIcons; }

private:
    struct XRow {
        CLxAppointment* appointment;
        int day;
        CRect rect;
        BOOL visible;
    };
    const XRow* FindRow(const CLxAppointment* appointment, int day) const;

    BOOL drawTimeFinish = TRUE;
    BOOL drawTimeAsIcons = FALSE;
    CArray<XRow, const XRow&> rows;
};
