// CLxCalendar: the library's month calendar (child, popup drop-down, or inside a calendar bar).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/OleDate.h"
#include "framework/OleDragDrop.h"
#include "uilib/controls/Button.h"
#include "uilib/visual/SmallControlsLookAccess.h"

#include <map>
#include <set>

class CLxDateTimeCtrl;
class CLxShadowWnd;
class CLxPlannerManagerCtrl;

// Registered "LXM_CALENDAR_ON_SELCHANGED": wParam the calendar's control id, lParam its window.
extern const UINT LXM_CALENDAR_ON_SELCHANGED;

// The dates every date control of the library can hold: 100-01-01 00:00:00 to 9998-12-31 23:59:59.
COleDateTime LxCalendarMinDate();
COleDateTime LxCalendarMaxDate();
// The date of these components, or a date of invalid status when they form no date inside the library range
// (a year outside 100..9998 is refused, never wrapped).
COleDateTime LxMakeCalendarDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Whether the date is valid and inside the library range.
BOOL LxIsCalendarDate(const COleDateTime& date);
// The frame of a date control with WS_BORDER, drawn by the look: on the window (WM_NCPAINT), or into the DC of a
// WM_PRINT that asks for the non-client part.
void LxPaintCalendarBorder(CWnd* control);
void LxPrintCalendarBorder(CWnd* control, WPARAM dc, LPARAM flags);

class CLxCalendar : public CWnd {
    DECLARE_SERIAL(CLxCalendar)
public:
    CLxCalendar();
    ~CLxCalendar() override;

    static const UINT kTodayButtonId = 101;
    static const UINT_PTR kRepeatTimer = 1;

    virtual void OnDraw(CDC* pDC);
    virtual void NotifyDateChanged(COleDateTime date);
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual void OnDrawMonth(CDC* pDC, CRect month, int index);
    virtual void OnSelectionChanged();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    // Selection.
    void SetDate(const COleDateTime& date);
    COleDateTime GetDate() const;
    void SelectDate(const COleDateTime& date, BOOL add, BOOL notify, BOOL redraw);
    void UnselectDate(const COleDateTime& day, BOOL notify, BOOL redraw);
    void ClearSelection(BOOL notify, BOOL redraw);
    void SetSelectedDates(const CList<DATE, DATE>& dates, BOOL notify, BOOL redraw);
    void GetSelectedDates(CList<DATE, DATE>& dates) const;
    BOOL IsDateSelected(const COleDateTime& date) const;
    void ShiftSelection(COleDateTimeSpan span);
    void EnableMultipleSelection(BOOL multiple, int maxSel, BOOL weeks);

    // Marks, range and options.
    void SetMarkedDates(const CArray<DATE, DATE>& dates, BOOL redraw);
    BOOL IsDateMarked(int year, int month, int day) const;
    void SetMinDate(const COleDateTime& date);
    void SetMaxDate(const COleDateTime& date);
    void SetFirstDayOfWeek(int day);
    void SetFirstWeekOfYear(int rule);
    void EnableTodayButton(BOOL enable);
    void EnableWeekNumbers(BOOL enable);
    void EnableVisualManagerStyle(BOOL enable);
    // A text colour of its own for one day (-1 removes it).
    void SetDayColor(const COleDateTime& day, COLORREF color);

    static int GetDaysInMonth(int month, int year);
    static void TruncateTime(COleDateTime& date);
    static BOOL GetMinMaxDates(const CList<DATE, DATE>& dates, COleDateTime& first, COleDateTime& last);
    COleDateTime GetWeekStart(const COleDateTime& date) const;

    // Layout.
    void RecalcLayout(BOOL redraw);
    BOOL GetMonthRect(int index, CRect& rect) const;
    COleDateTime GetMonthDate(int index) const;
    int GetMonthIndex(int year, int month) const;
    int GetMonthRectByDate(int year, int month, CRect& rect) const;
    void GetMonthDayRects(int index, CRect cells[42], int& firstColumn, int& prevMonthDays) const;
    BOOL GetDayRect(int year, int month, int day, CRect& rect) const;
    CFont* SelectFont(CDC* pDC, BOOL bold);
    void RedrawDay(const COleDateTime& day);
    CRect GetCaptionRect(const CRect& month) const;
    CRect GetWeekdayCell(const CRect& month, int column) const;
    CRect GetWeekNumberCell(const CRect& month, int row) const;

    // Input.
    // The displayed month under a client point (its rectangle and first day), or -1.
    int HitTestMonth(CPoint point, CRect& month, COleDateTime& first) const;
    COleDateTime HitTestDay(int x, int y, int& where, CRect* cell = nullptr) const;
    COleDateTime HitTestMonthDay(int x, int y) const;
    COleDateTime HitTestWeekNumber(int x, int y, BOOL columnOnly) const;
    int HitTestMonthCaption(int x, int y, CRect& title) const;
    void PrevMonth();
    void NextMonth();
    BOOL ScrollMonths(int n);

    // Planner link: drops of planner data onto a day of a displayed month (client coordinates). Declared after the
    // drawing overridables; overrides find them by name, so their place in the table changes nothing.
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, int x, int y);
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, int x, int y);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, int x, int y);
    // The planner that takes the key presses and the planner data dropped here (null: none); the planner's
    // drop target is registered for the window while one is linked.
    void SetLinkedPlanner(CLxPlannerManagerCtrl* planner);

    std::set<DATE> selection;
    std::set<DATE> markedDays;
    std::map<DATE, COLORREF> dayColors;
    HFONT font = nullptr;
    CFont boldFont;
    int horzMargin = 5;
    int vertMargin = 2;
    BOOL singleMonthMode = FALSE;
    BOOL showWeekNumbers = FALSE;
    BOOL visualManagerStyle = FALSE;
    int monthWidth = 0;
    int monthHeight = 0;
    int monthCount = 0;
    int columnCount = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int firstMonth = 1;
    int firstYear = 2000;
    int firstDayOfWeek = 0;
    int firstWeekRule = 0;
    CStringArray weekdayNames;
    int weekdayNameLength = 2;
    CRect prevButtonRect;
    CRect nextButtonRect;
    BOOL repeatFirstPhase = FALSE;
    int repeatTicks = 0;
    BOOL repeatForward = FALSE;
    CRect repeatRect;
    BOOL showTodayButton = FALSE;
    CLxButton todayButton;
    COleDateTime firstDisplayed;
    COleDateTime lastDisplayed;
    COleDateTime minDate;
    COleDateTime maxDate;
    BOOL multipleSelection = FALSE;
    BOOL weekSelection = FALSE;
    int maxSelection = -1;
    DIRU_CALENDAR_THEME_COLORS colors;
    COleDateTime hoverDate;
    COleDateTime anchorDate;
    BOOL weekRowDrag = FALSE;
    BOOL selectionChanged = FALSE;
    int popupVertMargin = 2;
    int popupHorzMargin = 2;
    int leftColumnWidth = 0;
    int rightMargin = 0;
    CArray<int, int> weekNumbers;
    CLxDateTimeCtrl* ownerDateTimeCtrl = nullptr;
    CRect monthsRect;
    HWND monthPickerWnd = nullptr;
    BOOL scrolling = FALSE;
    BOOL popupMode = FALSE;
    BOOL keepRuntimeLocale = FALSE;
    CLxShadowWnd* shadow = nullptr;
    // Set to TRUE when a popup calendar deletes itself (its creator learns that a failed creation freed it).
    BOOL* deletedSignal = nullptr;
    CLxPlannerManagerCtrl* linkedPlanner = nullptr;
    // Made by the planner area on the first link; owned.
    COleDropTarget* dropTarget = nullptr;
    // The day cell outlined as the drop position; empty when none.
    CRect dragFeedbackRect;

protected:
    BOOL CreatePopup(DWORD style, const RECT& rect, CWnd* parent);
    void PlacePopup();
    void LayoutTodayButton(CDC& dc, CRect& area);
    void BuildWeekdayNames(CDC& dc);
    void ComputeWeekNumbers();
    void FollowScroll();
    // The pending drag range [lo, hi] while a left-button drag runs; FALSE when none.
    BOOL GetPendingRange(COleDateTime& lo, COleDateTime& hi) const;
    void DrawArrows(CDC* pDC);
    void DrawWeekNumbers(CDC* pDC, const CRect& month, int index, int rows, CPoint lineStart, int dayLeft);
    void DragTo(CPoint point);
    void CommitDrag(UINT flags);
    BOOL IsInCalendarBar() const;
    // The day of its own month under a client point that planner data may be dropped on (and its cell).
    BOOL HitTestDropDay(int x, int y, COleDateTime& day, CRect& cell) const;
    void MoveDragFeedback(const CRect& from, const CRect& to);

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL enable);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg void OnToday();
    DECLARE_MESSAGE_MAP()

    // The wheel's part of a notch, kept for the next turn.
    CWheelTurns wheelTurns;
};
