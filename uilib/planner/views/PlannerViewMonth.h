// CLxPlannerViewMonth: a run of whole weeks as a grid of day cells, one row per week, under a header of weekday
// names, with an optional week bar of one caption per row; long appointments run as bars along a row.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

// Draw flags the month view reads.
constexpr DWORD kMonthFlagWeekBar = 0x200;
constexpr DWORD kMonthFlagBoldCaptions = 0x400;
constexpr DWORD kMonthFlagCompactCaptions = 0x800;
constexpr DWORD kMonthFlagBoldTodayAndFirst = 0x100000;
constexpr DWORD kMonthFlagBoldWeekdays = 0x1000000;
constexpr DWORD kMonthFlagBoldTodayWeekday = 0x2000000;
constexpr DWORD kMonthFlagLargeHeader = 0x4000000;
constexpr DWORD kMonthFlagUpperWeekdays = 0x8000000;
constexpr DWORD kMonthFlagStripWideWeekCaptions = 0x10000000;
constexpr DWORD kMonthFlagWeekCaptionsAtRowTop = 0x20000000;

class CLxPlannerViewMonth : public CLxPlannerView {
    DECLARE_DYNCREATE(CLxPlannerViewMonth)
public:
    CLxPlannerViewMonth();

    // The week start for firstWeekday (1 Sunday ... 7 Saturday); Monday in place of Sunday with a compressed
    // weekend.
    COleDateTime GetWeekStartDate(const COleDateTime& date, int firstWeekday) const;
    // The week start for the control's first day of the week.
    COleDateTime GetWeekStartDate(const COleDateTime& date) const;

    COleDateTime CalcStartDate(const COleDateTime& date) const override;
    void SetSelection(const COleDateTime& start, const COleDateTime& finish, BOOL redraw) override;
    int GetWeekFromPoint(const CPoint& point) const override;
    // Keeps the shown weeks while the date stays inside them, else shows the week holding it first.
    void SetDate(const COleDateTime& date) override;
    // Shows two to six weeks from start.
    void SetDateInterval(const COleDateTime& start, const COleDateTime& finish) override;
    void SetCompressWeekend(BOOL compress) override;
    BOOL IsCompressWeekend() const override { return compressWeekend; }
    void SetDrawTimeFinish(BOOL draw) override;
    BOOL IsDrawTimeFinish() const override { return drawTimeFinish; }
    void SetDrawTimeAsIcons(BOOL draw) override;
    BOOL IsDrawTimeAsIcons() const override { return drawTimeAsIcons; }
    void SetMonthHeaderOption(int option) override;
    int GetMonthHeaderOption() const override { return monthHeaderOption; }
    void GetCaptionFormatStrings(CStringArray& formats) override;
    void AdjustRects(CDC* pDC, const CRect& client) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    // An endless bar: page 5, maximum 250, the thumb in the middle.
    void AdjustScrollSizes() override;
    int HitTestArea(const CPoint& point) const override;
    DWORD GetDropEffect(DWORD keyState, const CPoint& point) const override;
    void OnPaint(CDC* pDC, const CRect& rect) override;
    void OnDrawClient(CDC* pDC, const CRect& rect) override;
    // Separators between header columns of width step and their one-pixel grid lines.
    void OnDrawHeader(CDC* pDC, const CRect& rect, int step) override;
    // One line is one week; the position is not clamped.
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* bar) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Activate(CLxPlannerManagerCtrl* control, const CLxPlannerView* previous) override;
    BOOL IsResizeHitCode(int code) const override;
    void AddUpDownIcons(DWORD bits, const CRect& cell) override;
    CString GetAccName() const;

    virtual void OnDrawWeekdayCaptions(CDC* pDC, const CRect& rect);
    virtual void OnDrawWeekCaptions(CDC* pDC, const CRect& rect);

    // The text of a day's caption strip in a cell cellWidth wide, measured with the font selected in pDC.
    CString GetDayCaptionText(CDC* pDC, const COleDateTime& date, BOOL monthCaption, int cellWidth) const;
    // The week caption of the week from start to finish for kind 1 (dates), 2 (number) or 3 (the control's).
    CString GetWeekCaptionText(CDC* pDC, int kind, const COleDateTime& start, const COleDateTime& finish);
    // The week caption kind in force: the option, else the look's, limited to 1 ... 3.
    int GetWeekCaptionKind() const;

    int GetHeaderHeight() const { return headerHeight; }
    int GetWeekBarWidth() const { return weekBarWidth; }
    const CArray<CRect, const CRect&>& GetWeekCaptionRects() const { return weekCaptionRects; }
    const XScrollState& GetVertScroll() const { return vertScroll; }
    const CArray<CRect, const CRect&>& GetDownIcons() const { return downIcons; }

private:
    // The 0-based weekday that begins a row.
    int GetRowWeekday() const;
    void SetFirstShownDate(const COleDateTime& date);
    BOOL IsOutsideShownDays(const COleDateTime& date) const;
    // Stacks one appointment into its first free line of a day's cell (continuing its bar of the day before).
    void PlaceInCell(CLxAppointment* appointment, const COleDateTime& date, int day, const CRect& cell,
                     CArray<int, int>& usedLines);

    int headerHeight = 0;
    int weekBarWidth = 0;
    int dayCount = 35;
    BOOL drawTimeFinish = TRUE;
    BOOL drawTimeAsIcons = FALSE;
    BOOL compressWeekend = TRUE;
    int monthHeaderOption = 0;
    CArray<CRect, const CRect&> weekCaptionRects;
};
