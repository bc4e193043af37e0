// The planner's drop target and drop source: appointments dragged between planner controls (and onto a linked
// month calendar) in the planner's own clipboard format.
#pragma once
#include "framework/Pch.h"
#include "framework/OleDragDrop.h"

class CLxPlannerManagerCtrl;
class CLxCalendar;

class CLxPlannerDropTarget : public COleDropTarget {
    DECLARE_DYNAMIC(CLxPlannerDropTarget)
public:
    CLxPlannerDropTarget() = default;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    // Exactly one of the two is set by the owner.
    CLxPlannerManagerCtrl* ownerControl = nullptr;
    CLxCalendar* ownerCalendar = nullptr;

private:
    // The running drag-scroll: the vertical code in the low word and the horizontal one in the high word (0xFFFF
    // each when that bar does not scroll), and when it next may scroll.
    DWORD scrollCode = 0xFFFFFFFF;
    DWORD scrollStart = 0;
    DWORD scrollDelay = 0;
    COleDataObject* lastData = nullptr;
};

class CLxPlannerDropSource : public COleDropSource {
    DECLARE_DYNAMIC(CLxPlannerDropSource)
public:
    CLxPlannerDropSource() = default;
    ~CLxPlannerDropSource() override;

    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    void OnBeginDrag() override;
    // Forgets the drag's state and destroys the cursors.
    virtual void Empty();

    int escapePressed = 0;
    int beginDragResult = 0;
    // Shown instead of the system's cursors when set; the source destroys them.
    HCURSOR moveCursor = nullptr;
    HCURSOR copyCursor = nullptr;
};
