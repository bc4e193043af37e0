// CLxPlannerPrintDay: one day printed as a time grid with an hour column, a band of all-day appointments and
// timed appointments side by side where they overlap.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrint.h"

class CLxPlannerPrintDay : public CLxPlannerPrint {
    DECLARE_DYNCREATE(CLxPlannerPrintDay)
public:
    CLxPlannerPrintDay() = default;

    void OnPrint(CDC* pDC, CPrintInfo* info) override;
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    void AdjustRows(CDC* pDC, CRect& page) override;
    void AdjustColumns() override;
    void AdjustAppointments() override;
    void CollectAppointmentsForDate(const COleDateTime& date, const CRect& area, BOOL whole) override;
    void OnDrawPageHeader(CDC* pDC) override;
    void OnPaint(CDC* pDC) override;
    void OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStruct* piece) override;

    virtual void OnDrawHeader(CDC* pDC, const CRect& rect);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& rect);
    virtual void OnDrawDurationBars(CDC* pDC);

    // The grid row of the first printed hour.
    int GetFirstRow() const;

protected:
    int GetStepMinutes() const;
    int GetRowCount() const;
    // The largest number of long appointments on one printed day.
    int CountBandRows() const;
    // Places the timed appointments of one day and returns them in list order.
    void PlaceTimedAppointments(int day, XLxAppointmentArray& dayList, XLxAppointmentArray& band);
    // Splits overlapping appointments of one cell into side-by-side columns.
    void PlaceOverlaps(int day, const XLxAppointmentArray& dayList);
    void PlaceBand(const XLxAppointmentArray& band);
    // The hour label of the time bar for hour h.
    void DrawHourLabel(CDC* pDC, const CRect& box, int hour, BOOL first, CFont& largeFont);
    // Fills the duration bar of a timed appointment and returns whether its times are to be printed.
    BOOL DrawDurationBar(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStruct* piece, const CRect& bar);

    CRect timeBarRect;
    int captionRowHeight = 0;
    int bandHeight = 0;
    int timeScale = 0;
};
