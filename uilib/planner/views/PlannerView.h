// CLxPlannerView: the base of the planner's views: shown interval, selection, day rectangles, fonts, scroll
// states, the layout pipeline and the hit test. Views are not windows: the planner control forwards to them.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/appointments/Appointment.h"

class CLxPlannerManagerCtrl;
class CLxAppointmentStorage;
class COleDataObject;
typedef DWORD DROPEFFECT;

// Hit codes of a point in a view; above HitDownIcon always a point on an appointment.
enum PlannerHitCode {
    HitNone = 0,
    HitTimeBar = 1,
    HitWeekBar = 2,
    HitHeader = 3,
    HitAllDayArea = 4,
    HitResourceCaption = 5,
    HitClient = 6,
    HitDayCaption = 7,
    HitWeekCaption = 8,
    HitUpIcon = 9,
    HitDownIcon = 10,
    HitAppointment = 11,
    HitAppointmentMove = 12,
    HitAppointmentTop = 13,
    HitAppointmentBottom = 14,
    HitAppointmentLeft = 15,
    HitAppointmentRight = 16
};

// Draw flags the base view reads.
constexpr DWORD kPlannerDrawNoIcons = 0x1000;
constexpr DWORD kPlannerDrawLargeCaption = 0x200000;
constexpr DWORD kPlannerDrawBoldMask = 0x3100400;
// The delayed click that opens the in-place editor.
constexpr UINT_PTR kPlannerClickTimerId = 2005;

class CLxPlannerView;

// How the owner wants a time interval shown (TimeIntervalKind): by the default rule, as non-working time, as
// working time, or as working time only inside the work hours.
enum TimeIntervalKind {
    TimeIntervalDefault = 0,
    TimeIntervalNonWorking = 1,
    TimeIntervalWorking = 2,
    TimeIntervalWorkHours = 3
};

// Whether a slot of that kind is shown as working time; by the default rule, on a working day inside the work hours.
inline BOOL IsWorkingTimeInterval(int kind, BOOL inWorkHours, BOOL weekend)
{
    if (kind == TimeIntervalWorking)
        return TRUE;
    if (kind == TimeIntervalWorkHours)
        return inWorkHours;
    return kind == TimeIntervalDefault && !weekend && inWorkHours;
}

// What a view asks its owner about a time interval; colours of 0xFF000000 are not set.
struct TimeIntervalInfo {
    CLxPlannerView* view = nullptr;
    COLORREF workingColor = 0xFF000000;
    COLORREF nonWorkingColor = 0xFF000000;
    CRect textMargins = CRect(4, 4, 4, 4);
    CString text;
    COLORREF textColor = 0xFF000000;
};

class CLxPlannerView : public CObject {
    DECLARE_DYNAMIC(CLxPlannerView)
    // Gives a view it switches to its control pointer before the view is activated.
    friend class CLxPlannerManagerCtrl;

public:
    struct XScrollState {
        int position = 0;
        int maximum = 0;
        int page = 0;
    };
    // A resource of the multi-resource view: its caption, own working time and one sub-column per shown day.
    struct XResource {
        DWORD id = 0;
        CString name;
        COleDateTime workStart;
        COleDateTime workEnd;
        BOOL captionTruncated = FALSE;
        CArray<CRect, const CRect&> columns;
    };

    CLxPlannerView();
    ~CLxPlannerView() override;
    CLxPlannerView(const CLxPlannerView&) = delete;
    CLxPlannerView& operator=(const CLxPlannerView&) = delete;

    virtual DWORD GetCurrentResourceID() const;
    virtual BOOL SetCurrentResourceID(DWORD id, BOOL redraw, BOOL notify);
    virtual BOOL RebuildResourceList();
    // First date shown for the period holding date.
    virtual COleDateTime CalcStartDate(const COleDateTime& date) const = 0;
    virtual BOOL IsDateInSelection(const COleDateTime& date) const;
    virtual void SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw);
    virtual COleDateTime GetDateFromPoint(const CPoint& point) const;
    virtual int GetWeekFromPoint(const CPoint& point) const;
    virtual DWORD GetResourceFromPoint(const CPoint& point) const;
    virtual CLxAppointment* GetAppointmentFromPoint(const CPoint& point) const;
    virtual CRect GetRectFromDate(const COleDateTime& date) const;
    virtual void SetDate(const COleDateTime& date);
    virtual void SetDateInterval(const COleDateTime& start, const COleDateTime& finish);
    virtual BOOL HasAllDayArea() const;
    virtual void UpdateView();
    // The owner's answer (a TimeIntervalKind) for an interval of a resource; the fill colours start unset.
    virtual int QueryTimeIntervalInfo(DWORD resource, const COleDateTime& start, const COleDateTime& finish,
                                      TimeIntervalInfo& info);
    virtual void GetCaptionFormatStrings(CStringArray& formats) = 0;
    virtual void AdjustLayout(BOOL redraw);
    virtual void AdjustRects(CDC* pDC, const CRect& client) = 0;
    virtual void AdjustDayRects() = 0;
    virtual void AdjustAppointments() = 0;
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void AdjustScrollSizes();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    virtual void ClearUpDownIcons();
    virtual void OnPaint(CDC* pDC, const CRect& rect) = 0;
    virtual void OnDrawClient(CDC* pDC, const CRect& rect) = 0;
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual BOOL OnMouseMove(UINT flags, CPoint point);
    virtual BOOL OnSetCursor(CWnd* window, UINT hitArea, UINT message);
    virtual BOOL OnVScroll(UINT code, UINT position, CScrollBar* bar);
    virtual BOOL OnHScroll(UINT code, UINT position, CScrollBar* bar);
    virtual BOOL OnLButtonDown(UINT flags, CPoint point);
    virtual BOOL OnLButtonUp(UINT flags, CPoint point);
    virtual BOOL OnRButtonDown(UINT flags, CPoint point);
    virtual BOOL OnLButtonDblClk(UINT flags, CPoint point);
    virtual BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) = 0;
    virtual BOOL OnTimer(UINT_PTR id);
    virtual CRect GetRect() const { return viewRect; }
    // The area the view draws its days or cells in; a day view's time bar lies to its left.
    const CRect& GetViewRect() const { return viewRect; }
    virtual BOOL CanScroll(BOOL vertical) const;
    // Takes font (null: keeps the derived fonts) and returns the previous view font, now the caller's.
    virtual HFONT SetFont(HFONT font);
    // The font given to the view (not owned), null when none was.
    HFONT GetFont() const { return viewFont; }
    virtual void Activate(CLxPlannerManagerCtrl* control, const CLxPlannerView* previous);
    virtual void Deactivate(CLxPlannerManagerCtrl* control);
    virtual BOOL IsResizeHitCode(int code) const;
    virtual COleDateTimeSpan GetDateSpanUnit() const;
    virtual void BeginChangeOperation();
    virtual void EndChangeOperation();
    virtual void CancelChangeOperation();
    virtual void StopEditing();
    virtual BOOL EnsureVisible(const CLxAppointment* appointment, BOOL partial);
    virtual BOOL HasAllDayScrollBar() const;
    virtual int GetSortMode() const;
    virtual CString GetToolTipText(const CPoint& point) const;
    virtual void SetCompressWeekend(BOOL compress);
    virtual BOOL IsCompressWeekend() const;
    virtual void SetDrawTimeFinish(BOOL draw);
    virtual BOOL IsDrawTimeFinish() const;
    virtual void SetDrawTimeAsIcons(BOOL draw);
    virtual BOOL IsDrawTimeAsIcons() const;
    virtual void SetMonthHeaderOption(int option);
    virtual int GetMonthHeaderOption() const;
    virtual COLORREF GetHourColor(BOOL working, BOOL hourLine);
    virtual void OnFillArea(CDC* pDC, const CRect& rect, int state);
    // Draws a caption through the look; returns its text colour.
    virtual COLORREF OnDrawCaption(CDC* pDC, const CRect& rect, BOOL today, BOOL selected, BOOL option);
    virtual void AddUpDownIcons(DWORD bits, const CRect& cell);
    virtual void AddToolTips();
    virtual BOOL ForwardToControl(WPARAM first, LPARAM second, LPARAM third);

    // Interaction: change operations, drag feedback, the delayed click and in-place editing.
    virtual BOOL IsChangeOperationEmpty() const;
    // Whether a drag may start from what lies under the cursor now.
    virtual BOOL CanStartDrag() const;
    // Drop effects: 0 none, 1 copy (Ctrl held), 2 move.
    virtual DWORD GetDropEffect(DWORD keyState, const CPoint& point) const;
    virtual DWORD GetDefaultDropEffect(DWORD keyState, const CPoint& point) const;
    virtual DROPEFFECT OnDragScroll(DWORD keyState, CPoint point);
    virtual void ClearDragData();
    virtual void StartEditAppointment(CLxAppointment* appointment);
    virtual void StartClickTimer();
    virtual void StopClickTimer();
    virtual CString GetSelectionDescription() const;
    // The view's accessible name and description; empty in the base.
    virtual CString GetAccName() const;
    virtual CString GetAccDescription() const;
    // code: low byte 1 vertical, 0 horizontal; next byte the scroll code.
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll);
    CLxAppointment* GetChangedAppointment() const { return changedAppointment; }
    int GetChangeHitCode() const { return changeHitCode; }
    const XLxAppointmentArray& GetDragAppointments() const { return dragAppointments; }
    // The control's own drag of appointments is under way.
    virtual BOOL IsDragDrop() const;
    // The control's last drag-over effect (1 copy, 2 move).
    DROPEFFECT GetDragEffect() const;
    // The dragged copies take part in placement and painting: during a move or resize, or during a drag once it
    // copies or has left its starting place.
    BOOL IsDragCopiesShown() const;
    // A selected appointment of the control's that its dragged copy stands in for while it is moved away.
    BOOL IsHiddenMovedAppointment(const CLxAppointment* appointment) const;
    // The selected time cells are painted, but not while the control's own appointments are moved away from them:
    // the cells they were pressed in would show as a band where they stood.
    BOOL IsTimeSelectionPainted() const;

    // Drawing of captions, headers and appointments.
    virtual CString FormatDate(const COleDateTime& date, const CString& format) const;
    virtual void OnDrawHeader(CDC* pDC, const CRect& rect, int step);
    virtual void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, COLORREF color, int alignment,
                                   BOOL highlight);
    virtual void OnDrawDayCaption(CDC* pDC, const CRect& rect, const COleDateTime& date, COLORREF color, int alignment,
                                  BOOL highlight);
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& cell, BOOL wholeOnly);
    // Returns bits for appointments on date that were not drawn: 1 hidden above, 2 hidden below.
    virtual DWORD OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date);
    // Paints one piece: fill, frame, times, icons and text; stores the piece's text and edit rectangles.
    virtual void OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece);
    // The more-appointments icons of the view's up and down lists.
    virtual void OnDrawUpDownIcons(CDC* pDC);
    // Draws the control's up icon at the top-left corner of each of ups and its down icon at each of downs.
    void DrawUpDownIconRects(CDC* pDC, const CArray<CRect, const CRect&>& ups,
                             const CArray<CRect, const CRect&>& downs);
    // Drag and drop over the view (the change dates follow the point under the drag).
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    BOOL HasDragData() const { return dragPreview; }
    // The dates where the change began and where it is now.
    const COleDateTime& GetChangeStartDate() const { return changeStartDate; }
    const COleDateTime& GetChangeCurrentDate() const { return changeCurrentDate; }
    // 0 none, 1 place the appointments again, after a drag-over.
    int GetLayoutNeeded() const { return layoutNeeded; }

    DWORD GetPlannerDrawFlags() const;
    int GetCaptionHeight() const { return captionHeight; }
    int GetCaptionHeightEx() const;
    int GetDayCount() const;
    HFONT GetViewFont(BOOL bold = FALSE, BOOL large = FALSE) const;
    HFONT SelectViewFont(CDC* pDC, BOOL bold = FALSE, BOOL large = FALSE) const;
    HFONT GetVerticalFont() const;
    XLxAppointmentList* GetSelectedAppointments() const;
    void ClearAppointmentSelection();
    void SelectAppointment(CLxAppointment* appointment, BOOL select, BOOL redraw);
    BOOL IsCaptured() const;
    // The size of one of the control's clock icons; zero without them.
    CSize GetClockIconSize() const;
    // Draws the control's clock icon of the time with its top-left corner at point.
    void DrawClockIcon(CDC* pDC, const CPoint& point, const COleDateTime& time) const;
    CPoint ScreenToControl(const CPoint& point) const;
    BOOL IsReadOnly() const;
    XLxAppointmentArray* GetQueryAppointments() const;
    BOOL IsActive() const { return active; }
    // Rebuilds the control's tool areas when the last placement marked them stale.
    void UpdateToolTipsIfNeeded();
    // A tool area of the control for one rectangle.
    void AddToolTip(const CRect& rect);
    CLxPlannerManagerCtrl* GetPlannerCtrl() const { return control; }

    const COleDateTime& GetDate() const { return currentDate; }
    // Moves the view's date inside the shown range without reloading.
    void SetCurrentDate(const COleDateTime& date) { currentDate = date; }
    const COleDateTime& GetDateStart() const { return firstDate; }
    const COleDateTime& GetDateEnd() const { return lastDate; }
    const COleDateTime& GetSelectionStart() const { return selectionStart; }
    const COleDateTime& GetSelectionEnd() const { return selectionFinish; }
    const CArray<CRect, const CRect&>& GetDayRects() const { return dayRects; }
    const CString& GetCaptionFormat() const { return captionFormat; }

protected:
    // Whether the control has a window to lay out in and redraw.
    BOOL HasControlWindow() const;
    // The header cell of rect with a border every advance pixels, the first one step pixels in.
    void DrawHeaderCells(CDC* pDC, const CRect& rect, int step, int advance);

    // Helpers of the views of whole-day cells (week and month).
    // Snaps start and finish to whole days (a backward selection keeps its direction), then SetSelection.
    void SetWholeDaySelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw);
    // An endless vertical bar whose line is one week: moves the date, the shown days and the selection by the
    // weeks the bar moved; FALSE for an unknown code or no move. The position is not clamped.
    BOOL ScrollWeekLines(UINT code, UINT position);
    // One down icon of the control's icon size at the cell's bottom-right corner when bits is not 0.
    void AddCornerDownIcon(DWORD bits, const CRect& cell);
    // Rebuilds the icon rectangles from the appointments not drawn on each shown day (bit 1 hidden above, bit 2
    // below; every one counts as below when allBelow) through AddUpDownIcons. Appointments being moved away do not
    // count; drag copies count while they are shown.
    void UpdateUpDownIcons(BOOL allBelow);
    // area, or HitDayCaption when area is HitClient and point lies in the caption strip of its day cell.
    int HitTestDayCaption(const CPoint& point, int area) const;
    // Home and End: to weekStart, or to the week's last day for End; Shift stretches the selection.
    void MoveToWeekEdge(UINT key, BOOL shift, const COleDateTime& weekStart);
    // The keys the week and month views share: a capture is cancelled; Page Up and Down scroll a page and select
    // the current date; Home and End go to the edges of the week of weekStart. FALSE for any other key.
    BOOL OnWeekLinesKey(UINT key, BOOL shift, const COleDateTime& weekStart);
    // Moves the selection's end to date, scrolling a line when date lies before the first shown day or on or
    // after shownEnd; Shift stretches the selection unless the view scrolled.
    void MoveSelectionEndTo(const COleDateTime& date, const COleDateTime& shownEnd, BOOL shift);
    // Bars are resized at their ends only, and not in read-only mode.
    BOOL IsBarResizeHitCode(int code) const;
    // HitUpIcon or HitDownIcon when point lies on one of ups or downs, else otherwise.
    static int HitTestUpDownIcons(const CArray<CRect, const CRect&>& ups, const CArray<CRect, const CRect&>& downs,
                                  const CPoint& point, int otherwise);

    CRect viewRect;
    int captionHeight = 0;
    XScrollState allDayScroll;
    XScrollState vertScroll;
    XScrollState horzScroll;
    CWheelTurns wheelTurns;
    COleDateTime currentDate;
    COleDateTime firstDate;
    COleDateTime lastDate;
    COleDateTime selectionStart;
    COleDateTime selectionFinish;
    CArray<CRect, const CRect&> dayRects;
    CArray<CRect, const CRect&> upIcons;
    CArray<CRect, const CRect&> downIcons;
    COleDateTime changeStartDate;
    COleDateTime changeCurrentDate;
    int layoutNeeded = 0;
    CLxPlannerManagerCtrl* control = nullptr;
    CString captionFormat;
    HFONT viewFont = nullptr;
    HFONT boldFont = nullptr;
    HFONT verticalFont = nullptr;
    HFONT largeFont = nullptr;
    HFONT largeBoldFont = nullptr;
    BYTE active = 0;
    int timeDisplayFlags = 7;
    CLxAppointment* changedAppointment = nullptr;
    int changeHitCode = 0;
    COleDateTime changedAppointmentStart;
    int modified = 0;
    CLxAppointmentPropertyList savedProperties;
    int changeAreaStart = 0;
    int changeArea = 0;
    DWORD changeResourceStart = 0;
    DWORD changeResource = 0;
    CLxAppointmentStorage* dragStorage = nullptr;
    XLxAppointmentArray dragAppointments;
    UINT_PTR clickTimer = 0;
    BOOL dragPreview = FALSE;
    // Set by the placement: the control's tool areas are rebuilt after the next paint.
    BOOL toolTipsStale = FALSE;

    // The recurrence icon and the appointment's images before its text; rect.left moves past them. FALSE when none
    // was drawn; suppressed when an image did not fit (the description is then left out).
    BOOL DrawAppointmentIcons(CDC* pDC, const CLxAppointment* appointment, CRect& rect, BOOL spanning,
                              const CString& description, BOOL& suppressed);

private:
    // The recurrence icon, the images and the description of a piece in rect; TRUE when the text does not fit.
    BOOL DrawPieceDescription(CDC* pDC, CLxAppointment* appointment, CRect& rect, BOOL spanning);
    // The shown start and finish of a piece as clock icons or texts; rect loses what they take.
    void DrawAppointmentTimes(CDC* pDC, CLxAppointment* appointment, CRect& rect, DWORD border, BOOL spanning,
                              int inset, BOOL zeroLength, const COleDateTime& start, const COleDateTime& finish,
                              BOOL& toolTipNeeded);
    // Empties the drag storage and the dragged copies (making the storage on first use).
    void ResetDragCopies();
    // Reads the dragged appointments of data into the drag storage and its copies of the shown interval; FALSE
    // when data holds no planner appointments.
    BOOL ReadDragCopies(COleDataObject* data);
    void PlaceScrollBars(const CRect& client);
    void DeleteDerivedFonts();
};
