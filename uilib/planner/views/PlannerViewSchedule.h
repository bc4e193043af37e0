// CLxPlannerViewSchedule: the shown days side by side, each cut into time steps from left to right, and one
// horizontal row per resource of the control's per-resource storage; appointments are bars in their resource's row.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

class CLxPlannerViewSchedule : public CLxPlannerViewDay {
    DECLARE_DYNCREATE(CLxPlannerViewSchedule)
public:
    // One resource: its id, name, own working time (hour and minute count) and its row on each shown day.
    struct XResource {
        UINT id = 0;
        CString name;
        COleDateTime workStart;
        COleDateTime workEnd;
        CArray<CRect, const CRect&> rows;

        XResource() = default;
        XResource(const XResource& other) { *this = other; }
        XResource& operator=(const XResource& other);
    };

    CLxPlannerViewSchedule();
    ~CLxPlannerViewSchedule() override;

    // Resources.
    DWORD GetCurrentResourceID() const override;
    BOOL SetCurrentResourceID(DWORD id, BOOL redraw, BOOL notify) override;
    BOOL RebuildResourceList() override;
    // The index of the first resource with that id, or -1.
    int FindResourceIndex(UINT id) const;
    const CArray<XResource, const XResource&>& GetResources() const { return resources; }

    // Layout and the mapping between points, dates and resources.
    COleDateTime GetDateFromPoint(const CPoint& point) const override;
    DWORD GetResourceFromPoint(const CPoint& point) const override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    void AdjustRects(CDC* pDC, const CRect& client) override;
    void AdjustDayRects() override;
    void AdjustScrollSizes() override;
    CRect GetRect() const override;
    BOOL CanScroll(BOOL) const override { return TRUE; }
    BOOL HasAllDayArea() const override { return FALSE; }
    BOOL HasAllDayScrollBar() const override { return FALSE; }
    int GetSortMode() const override { return 2; }
    int GetFirstVisibleRow() const override;
    BOOL IsCurrentTimeVisible() const override;
    // Shows every resource's appointments even when the control chose one before this view knew its resources.
    void Activate(CLxPlannerManagerCtrl* control, const CLxPlannerView* previous) override;
    virtual CString GetAccName() const;

    // Placement of the bars (lanes where a resource's appointments overlap) and the up and down icons.
    void AdjustAppointments() override;
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL severalRows) override;
    void UpdateUpDownIcons() override;
    virtual void UpdateUpDownIcons(BOOL severalRows);
    void AddUpDownIcons(DWORD bits, const CRect& cell) override;
    // Whether the drag copies take part in placement and drawing, and whether one of the control's appointments
    // is left out for them.
    BOOL AreDragAppointmentsShown() const;
    BOOL IsHiddenByDrag(const CLxAppointment* appointment) const;

    // Input.
    int HitTest(const CPoint& point) const override;
    int HitTestArea(const CPoint& point) const override;
    int HitTestAppointment(const CPoint& point) const override;
    DWORD GetDropEffect(DWORD keyState, const CPoint& point) const override;
    BOOL IsResizeHitCode(int code) const override;
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* bar) override;
    BOOL OnHScroll(UINT code, UINT position, CScrollBar* bar) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL EnsureVisible(const CLxAppointment* appointment, BOOL partial) override;

    // Drawing.
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    virtual void OnDrawResourceCaptions(CDC* pDC, const CRect& rect);
    void OnDrawHeader(CDC* pDC, const CRect& rect, int step) override;
    void OnDrawDayCaptions(CDC* pDC, const CRect& rect) override;
    void OnDrawTimeBar(CDC* pDC, const CRect& rect, BOOL currentTime) override;
    void OnDrawDurationBars(CDC* pDC) override;
    DWORD OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date) override;
    // The base view's icons: the schedule has no all-day area that could be lower than they are.
    void OnDrawUpDownIcons(CDC* pDC) override;
    void OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece) override;
    BOOL OnTimer(UINT_PTR id) override;

    int GetStepWidth() const { return stepWidth; }
    // Time steps of one shown day and the width of a day.
    int GetStepsPerDay() const;
    int GetDayWidth() const { return GetStepsPerDay() * stepWidth; }
    const CRect& GetResourceColumn() const { return resourceColumn; }
    const CRect& GetTimeBarRect() const { return timeBar; }
    int GetHeaderHeight() const { return headerHeight; }
    const XScrollState& GetHorzScroll() const { return horzScroll; }
    const CArray<CRect, const CRect&>& GetUpIcons() const { return upIcons; }
    const CArray<CRect, const CRect&>& GetDownIcons() const { return downIcons; }

private:
    // The resource records to place and paint: the view's, or one for the control's current resource whose rows
    // are the day rectangles.
    void GetWorkingResources(CArray<XResource, const XResource&>& list) const;
    void PlaceResourceBars(const XResource& resource, const XLxAppointmentArray& list, BOOL anyResource);
    void SelectStep(const COleDateTime& start, COleDateTime end, BOOL shift, int edge);
    void FillScheduleStep(CDC* pDC, const CRect& cell, BOOL working, const TimeIntervalInfo& info,
                          COLORREF gridLineMask);
    static void DrawScheduleStepText(CDC* pDC, const CRect& cell, const TimeIntervalInfo& info);
    void DrawTimeBarHours(CDC* pDC, const CRect& rect, HFONT hourFont, HFONT regularFont);
    void DrawAppointmentTimes(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece, CRect& rect,
                              BOOL longOne, BOOL& textCut);
    void MoveResource(BOOL up);
    void ResizeChangedAppointment(const COleDateTime& at, const CPoint& point);
    // The position a scroll code asks for; FALSE for codes that do not scroll.
    BOOL NextScrollPosition(const XScrollState& state, UINT code, UINT position, CScrollBar* bar, int unit,
                            int& next) const;
    void EmptyDragAppointments();

    BOOL resourcesInUse = TRUE;
    int stepWidth = 0;
    CRect resourceColumn;
    UINT currentResource = 0;
    CArray<XResource, const XResource&> resources;
    CRect timeBar;
    int headerHeight = 0;
};
