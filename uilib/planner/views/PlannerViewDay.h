// CLxPlannerViewDay: one or more consecutive days side by side over a vertical time grid, with a time bar at
// the left, a header of day captions and an all-day area; overlapping appointments stand side by side.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

class CLxPlannerViewDay : public CLxPlannerView {
    DECLARE_DYNCREATE(CLxPlannerViewDay)
public:
    CLxPlannerViewDay();
    ~CLxPlannerViewDay() override;

    COleDateTime CalcStartDate(const COleDateTime& date) const override;
    BOOL IsDateInSelection(const COleDateTime& date) const override;
    // Whole time steps (or whole days): a start on a step's first second, an end on its last.
    void SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw) override;
    COleDateTime GetDateFromPoint(const CPoint& point) const override;
    CRect GetRectFromDate(const COleDateTime& date) const override;
    void SetDate(const COleDateTime& date) override;
    void SetDateInterval(const COleDateTime& start, const COleDateTime& finish) override;
    BOOL HasAllDayArea() const override { return TRUE; }
    void GetCaptionFormatStrings(CStringArray& formats) override;
    // Caption pictures, longest first: the day number above the weekday, or the date in the locale's order
    // ending with the given shortest picture.
    static void FillCaptionFormats(CStringArray& formats, BOOL dayNumber, const CString& shortestDayMonth,
                                   const CString& shortestMonthDay);
    void AdjustRects(CDC* pDC, const CRect& client) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void AdjustScrollSizes() override;
    int HitTest(const CPoint& point) const override;
    int HitTestArea(const CPoint& point) const override;
    void ClearUpDownIcons() override;
    // The all-day area's icons, then the grid's.
    void OnDrawUpDownIcons(CDC* pDC) override;
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    DWORD OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date) override;
    void OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // A press on the header or the all-day area selects whole days; other presses go to the base.
    BOOL OnLButtonDown(UINT flags, CPoint point) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* bar) override;
    BOOL EnsureVisible(const CLxAppointment* appointment, BOOL partial) override;
    void StartEditAppointment(CLxAppointment* appointment) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnTimer(UINT_PTR id) override;
    CRect GetRect() const override;
    BOOL CanScroll(BOOL vertical) const override { return vertical; }
    void Activate(CLxPlannerManagerCtrl* control, const CLxPlannerView* previous) override;
    void Deactivate(CLxPlannerManagerCtrl* control) override;
    COleDateTimeSpan GetDateSpanUnit() const override;
    void AddUpDownIcons(DWORD bits, const CRect& cell) override;
    BOOL HasAllDayScrollBar() const override { return TRUE; }
    int GetSortMode() const override { return 1; }
    DROPEFFECT OnDragScroll(DWORD keyState, CPoint point) override;
    CString GetAccName() const override;

    // Sets each appointment's visible flag for date (zero: every date); allDayMode tests whole rectangles.
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL allDayMode);
    virtual void UpdateUpDownIcons();
    virtual void AddAllDayUpDownIcons(DWORD bits, const CRect& band);
    // Up and down icons at a cell's corners, or one of each on the time bar between barUpTop and barDownBottom.
    void PlaceUpDownIcons(DWORD bits, const CRect& cell, CArray<CRect, const CRect&>& ups,
                          CArray<CRect, const CRect&>& downs, int barUpTop, int barDownBottom);
    virtual int GetFirstVisibleRow() const;
    virtual BOOL IsCurrentTimeVisible() const;
    virtual COleDateTime GetNextDate() const;
    virtual COleDateTime GetPrevDate() const;
    virtual void OnDrawDayCaptions(CDC* pDC, const CRect& header);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& area);
    virtual void OnDrawCurrentTime(CDC* pDC, const CRect& marker);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& bar, BOOL drawCurrentTime);
    // The duration bars of long appointments with a duration colour, in each day's strip.
    virtual void OnDrawDurationBars(CDC* pDC);

    int GetTimeScale() const;
    int GetFirstViewHour() const;
    int GetLastViewHour() const;
    int GetViewHourCount() const;
    int GetWorkHourStart() const;
    int GetWorkMinuteStart() const;
    int GetWorkHourEnd() const;
    int GetWorkMinuteEnd() const;
    int GetViewStartHour() const;
    int GetViewStartMinute() const;
    int GetViewEndHour() const;
    int GetViewEndMinute() const;
    void StartCurrentTimeTimer(BOOL runHandler);
    void StopCurrentTimeTimer(BOOL runHandler);
    // One time step on day at the view's start time, the step's first minute a multiple of the step.
    void GetStartStep(const COleDateTime& day, COleDateTime& start, COleDateTime& finish) const;

    // Rows of the time grid (one per time-scale step of the shown hours).
    int GetRowCount() const;
    int GetRowHeight() const { return captionHeight; }
    const CRect& GetTimeBarRect() const { return timeBarRect; }
    int GetHeaderHeight() const { return headerHeight; }
    int GetAllDayHeight() const { return allDayHeight; }
    const XScrollState& GetVertScroll() const { return vertScroll; }
    const XScrollState& GetAllDayScroll() const { return allDayScroll; }
    void SetScrollPositions(int vertical, int allDay);
    const CArray<CRect, const CRect&>& GetAllDayUpIcons() const { return allDayUpIcons; }
    const CArray<CRect, const CRect&>& GetAllDayDownIcons() const { return allDayDownIcons; }
    const CArray<CRect, const CRect&>& GetUpIcons() const { return upIcons; }
    const CArray<CRect, const CRect&>& GetDownIcons() const { return downIcons; }
    const CArray<int, int>& GetWholeDaySelected() const { return wholeDaySelected; }
    // Where the last placement put an appointment on the shown day dayIndex; FALSE when it is not there.
    BOOL GetAppointmentRect(const CLxAppointment* appointment, int dayIndex, CRect& rect) const;
    BOOL IsAppointmentVisible(const CLxAppointment* appointment, int dayIndex) const;
    UINT_PTR GetTimerId() const { return timerId; }
    // The time the current-time marker shows.
    const COleDateTime& GetLastTick() const { return lastTick; }
    // Whether the dragged copies preview a change now, and whether appointment is hidden behind its copy.
    BOOL AreDragCopiesShown() const;
    BOOL IsHiddenMovedAppointment(const CLxAppointment* appointment) const;

protected:
    // The local time the current-time marker and its timer read.
    virtual COleDateTime ReadClock() const;
    // Records the time the current-time marker shows (its timer's tick).
    void SetLastTick(const COleDateTime& tick) { lastTick = tick; }
    // Lines of resource names under the day captions (none in the day view).
    virtual int GetResourceCaptionLines() const { return 0; }
    // Rows of the all-day area: the most long appointments on one shown day.
    virtual int CountAllDayRows() const;
    // Adds a long appointment to the counters of the shown days it covers.
    void CountLongAppointment(const CLxAppointment* appointment, CArray<int, int>& counters) const;
    void ClearPlacements() { placements.RemoveAll(); }
    void SetPlacement(CLxAppointment* appointment, int day, const CRect& rect);
    // Places a timed appointment of a day in its column (top at columnTop, from columnLeft to right) and adds it to
    // dayList; a long one joins allDay once.
    void PlaceTimedOrLong(CLxAppointment* appointment, int day, const COleDateTime& date, int columnLeft, int columnTop,
                          int right, XLxAppointmentArray& dayList, XLxAppointmentArray& allDay);
    // Side-by-side columns of one day's overlapping timed appointments.
    void SplitDayIntoColumns(const XLxAppointmentArray& dayList, int day, int columnLeft, int cellRight);

    // The captions of the shown days in the header, each over its day moved left by shift; with a limit, cut to its
    // left and right, days outside it left out, and no day drawn selected.
    void DrawDayCaptionCells(CDC* pDC, const CRect& header, int shift, const CRect* limit);

    // The time texts or icons of a box, whole or left out; rect loses what they take. FALSE when none are drawn. Text
    // times leave their colour set for the description.
    BOOL DrawBoxTimes(CDC* pDC, CLxAppointment* appointment, BOOL zeroLength, CRect& rect, BOOL& toolTipNeeded);

private:
    struct XPlacement {
        CLxAppointment* appointment;
        int day;
        CRect rect;
        BOOL visible;
    };
    XPlacement* FindPlacement(const CLxAppointment* appointment, int day);
    const XPlacement* FindPlacementConst(const CLxAppointment* appointment, int day) const;
    void StackAllDayAppointments(const XLxAppointmentArray& allDay);
    // The first piece of an all-day appointment: its shown days joined.
    BOOL GetAllDayPiece(const CLxAppointment* appointment, CRect& piece) const;
    // Hands the placed rectangles to the appointments' drawing records.
    void StorePlacedPieces();
    // Time texts or icons of a multi-day bar; rect loses what they take. Text times leave their colour set.
    void DrawBarTimes(CDC* pDC, CLxAppointment* appointment, DWORD border, CRect& rect, BOOL& toolTipNeeded);
    // The recurrence icon and the images at the start of a piece: centred with the description on a bar, in a box's
    // first line; rect loses what they take. noRoom tells that an image did not fit (the description is then left
    // out); TRUE when any icon was drawn.
    BOOL DrawDayIcons(CDC* pDC, const CLxAppointment* appointment, CRect& rect, BOOL isLong, BOOL& noRoom);
    // The description of a piece in rect (below the times' line, from wrapLeft, when times are shown and it does not
    // fit beside them; a bar's text centred when it has no icons); TRUE when the text does not fit.
    BOOL DrawDayDescription(CDC* pDC, CLxAppointment* appointment, CRect& rect, BOOL isLong, BOOL withIcons,
                            BOOL timesShown, int wrapLeft);
    // The minute column, hour number and lines of one hour of the time bar.
    void DrawTimeBarHour(CDC* pDC, const CRect& bar, int hour, int top, int bottom, BOOL firstVisible, int minuteWidth,
                         HFONT smallFont, HFONT largeFont);
    void DrawSplitCaption(CDC* pDC, const CRect& cell, const COleDateTime& date, BOOL today, BOOL selected);
    // Selection by the keyboard: the page, Home and End keys, and the arrows.
    BOOL OnPageKey(UINT key, BOOL shift, COleDateTime& start, COleDateTime& end);
    BOOL OnHomeEndKey(UINT key, BOOL shift, COleDateTime& start, COleDateTime& end);
    BOOL OnArrowKey(UINT key, BOOL shift, COleDateTime& start, COleDateTime& end);
    // A whole-day selection from the current start's day to date's day (reversed when the start is later).
    void SelectWholeDays(const COleDateTime& anchorDay, const COleDateTime& date, BOOL redraw);

    CRect timeBarRect;
    int headerHeight = 0;
    int allDayHeight = 0;
    CArray<CRect, const CRect&> allDayUpIcons;
    CArray<CRect, const CRect&> allDayDownIcons;
    COleDateTime lastTick;
    UINT_PTR timerId = 0;
    CArray<int, int> wholeDaySelected;
    CArray<XPlacement, const XPlacement&> placements;
};
