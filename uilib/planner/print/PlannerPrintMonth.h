// CLxPlannerPrintMonth: a month printed as a calendar page: weekday names, optional week captions and one box
// per day with its appointments one per line.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrint.h"

class CLxPlannerPrintMonth : public CLxPlannerPrint {
    DECLARE_DYNCREATE(CLxPlannerPrintMonth)
public:
    CLxPlannerPrintMonth() = default;

    void SetCompressWeekend(BOOL compress) override { compressWeekend = compress; }
    BOOL IsCompressWeekend() const override { return compressWeekend; }
    void SetDrawTimeFinish(BOOL draw) override { drawTimeFinish = draw; }
    BOOL IsDrawTimeFinish() const override { return drawTimeFinish; }
    void OnPrint(CDC* pDC, CPrintInfo* info) override;
    // Keeps an interval of 14 days or more; otherwise five weeks from the week holding the month's first day.
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    CString GetPageHeaderText() const override;
    void AdjustRows(CDC* pDC, CRect& page) override;
    void AdjustColumns() override;
    void AdjustAppointments() override;
    void OnPaint(CDC* pDC) override;

    virtual void OnDrawHeader(CDC* pDC, const CRect& rect);
    virtual void OnDrawWeekCaptions(CDC* pDC, const CRect& rect);

    // The week start of date; a first weekday of 1 (Sunday) counts as Monday while the weekend is compressed.
    COleDateTime GetMonthWeekStart(const COleDateTime& date, int firstWeekday) const;

protected:
    // The day caption of a cell: the month named on the page's first cell and on each first day of a month.
    CString GetDayCaptionText(CDC* pDC, int index, const CRect& box) const;
    void DrawGridLines(CDC* pDC);

    int weekdayRowHeight = 0;
    int weekCaptionWidth = 0;
    BOOL drawTimeFinish = TRUE;
    BOOL compressWeekend = TRUE;
};
