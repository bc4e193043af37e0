// CLxPlannerPrintDual: prints its day part and week part side by side under one footer.
#include "framework/Pch.h"
#include "uilib/planner/print/PlannerPrintDual.h"

#include "framework/View.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/print/PlannerPrintDay.h"
#include "uilib/planner/print/PlannerPrintWeek.h"

// Puts two complete print layouts on one page by running each of them on half of it. The
// constructor creates both parts, and this object owns them until the destructor. OnBeginPrinting
// must run before OnPrint, as it turns off the parts' own footers and starts them on the same
// device. OnPrint then narrows info->m_rectDraw to one half after the other and lets the part for
// that half draw itself.
IMPLEMENT_DYNCREATE(CLxPlannerPrintDual, CLxPlannerPrint)

CLxPlannerPrintDual::CLxPlannerPrintDual()
    : dayPart(static_cast<CLxPlannerPrintDay*>(RUNTIME_CLASS(CLxPlannerPrintDay)->CreateObject())),
      weekPart(static_cast<CLxPlannerPrintWeek*>(RUNTIME_CLASS(CLxPlannerPrintWeek)->CreateObject()))
{
}

CLxPlannerPrintDual::~CLxPlannerPrintDual()
{
    delete dayPart;
    delete weekPart;
}

void CLxPlannerPrintDual::SetDrawTimeFinish(BOOL draw)
{
    weekPart->SetDrawTimeFinish(draw);
}

BOOL CLxPlannerPrintDual::IsDrawTimeFinish() const
{
    return weekPart->IsDrawTimeFinish();
}

void CLxPlannerPrintDual::OnBeginPrinting(CDC* pDC, CPrintInfo* info, CLxPlannerManagerCtrl* control)
{
    if (!control || !control->GetSafeHwnd())
        return;
    CLxPlannerPrint::OnBeginPrinting(pDC, info, control);
    CLxPlannerPrint* parts[2] = {dayPart, weekPart};
    for (CLxPlannerPrint* part : parts) {
        part->SetDrawPageFooter(FALSE);
        part->OnBeginPrinting(pDC, info, control);
    }
}

void CLxPlannerPrintDual::OnPrint(CDC* pDC, CPrintInfo* info)
{
    if (!pDC || !pDC->GetSafeHdc() || !info)
        return;
    const CRect saved = info->m_rectDraw;
    CLxPlannerPrint::OnPrint(pDC, info);
    // With a page from 0 to 1000 and a unit of 2, the day part gets 0 to 494 and the week part 506
    // to 1000, a gutter of six units around the middle.
    info->m_rectDraw = pageRect;
    info->m_rectDraw.right = pageRect.left + pageRect.Width() / 2 - 3 * unit.cx;
    dayPart->AdjustAppointments();
    dayPart->OnPrint(pDC, info);
    info->m_rectDraw.left = info->m_rectDraw.right + 6 * unit.cx;
    info->m_rectDraw.right = pageRect.right;
    weekPart->AdjustAppointments();
    weekPart->OnPrint(pDC, info);
    // The caller's rectangle is put back, since both halves were passed through the same info.
    info->m_rectDraw = saved;
}

void CLxPlannerPrintDual::SetDrawPageHeader(BOOL draw)
{
    CLxPlannerPrint::SetDrawPageHeader(draw);
    dayPart->SetDrawPageHeader(draw);
    weekPart->SetDrawPageHeader(draw);
}

void CLxPlannerPrintDual::AdjustPageHeader(CDC*)
{
    headerRect.SetRectEmpty();
}
