// CLxPlannerPrintWeek: a week printed as six diary boxes, Saturday and Sunday sharing one.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrint.h"

// Supplies the week's own steps of a print layout whose page, cells and appointments are kept in
// the base class. The cells must be laid out before appointments are placed in them, and painting
// comes last. Finish times are switched on by default.
class CLxPlannerPrintWeek : public CLxPlannerPrint {
    DECLARE_DYNCREATE(CLxPlannerPrintWeek)
public:
    CLxPlannerPrintWeek() = default;

    void SetDrawTimeFinish(BOOL draw) override { drawTimeFinish = draw; }
    BOOL IsDrawTimeFinish() const override { return drawTimeFinish; }
    void OnPrint(CDC* pDC, CPrintInfo* info) override;
    void SetDate(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    CString GetPageHeaderText() const override;
    void AdjustColumns() override;
    void AdjustAppointments() override;
    void OnPaint(CDC* pDC) override;

protected:
    BOOL drawTimeFinish = TRUE;
};
