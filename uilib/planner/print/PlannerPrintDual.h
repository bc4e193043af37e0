// CLxPlannerPrintDual: a day layout in the left half of the page and its week in the right half, one footer.
#pragma once
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrint.h"

class CLxPlannerPrintDay;
class CLxPlannerPrintWeek;

class CLxPlannerPrintDual : public CLxPlannerPrint {
    DECLARE_DYNCREATE(CLxPlannerPrintDual)
public:
    CLxPlannerPrintDual();
    ~CLxPlannerPrintDual() override;

    void SetDrawTimeFinish(BOOL draw) override;
    BOOL IsDrawTimeFinish() const override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* info, CLxPlannerManagerCtrl* control) override;
    void OnPrint(CDC* pDC, CPrintInfo* info) override;
    void SetDrawPageHeader(BOOL draw) override;
    // The page has no header of its own: each part draws its own.
    void AdjustPageHeader(CDC* pDC) override;

protected:
    CLxPlannerPrintDay* dayPart = nullptr;
    CLxPlannerPrintWeek* weekPart = nullptr;
};
