// CLxSliderCtrl: a trackbar painted through the visual manager, with optional minus and plus step buttons.
#pragma once
#include "framework/Controls.h"
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LookModeWnd.h"

#include <vector>

class CLxSliderCtrl : public CLxLookModeWnd<CSliderCtrl> {
    DECLARE_DYNAMIC(CLxSliderCtrl)
public:
    CLxSliderCtrl();
    ~CLxSliderCtrl() override;

    virtual void OnDraw(CDC* pDC);
    virtual void OnDrawStepButtons(CDC* pDC);
    virtual void OnDrawChannel(CDC* pDC, BOOL vertical, CRect rect, BOOL glass);
    virtual void OnDrawThumb(CDC* pDC, CRect rect, BOOL highlighted, BOOL pressed, BOOL disabled, BOOL vertical,
                             BOOL left, BOOL right, BOOL glass);
    virtual void OnDrawStepButton(CDC* pDC, CRect rect, BOOL minus, BOOL pressed, BOOL hot);
    // One step down (minus) or up; the trackbar moves the last line itself and notifies as usual.
    virtual void StepPosition(BOOL minus);

    // Shows or hides the step buttons; delay 0: no auto-repeat; step 0 or less: the page size.
    void EnableStepButtons(BOOL enable = TRUE, int delay = 200, int stepSize = 0);
    // The part of the channel the selection range covers; empty without TBS_ENABLESELRANGE.
    CRect GetSelectionRect() const;
    // 0 on the minus button, 1 on the plus button, else -1 (client coordinates).
    int StepButtonHitTest(POINT point) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL drawFocus = TRUE;
    BOOL thumbHot = FALSE;
    BOOL thumbPressed = FALSE;
    BOOL mouseTracked = FALSE;
    int tickFrequency = 1;
    COLORREF selectionColor = (COLORREF)-1;
    BOOL stepButtons = FALSE;
    CRect plusButtonRect;
    CRect minusButtonRect;
    int step = 0;
    int stepButtonSize = 20;
    int repeatDelay = 200;
    BOOL repeatStepped = FALSE;
    int pressedStepButton = -1;
    int hotStepButton = -1;
    int capturedStepButton = -1;
    BOOL frameRecalcPending = FALSE;

protected:
    void PreSubclassWindow() override;
    void OnVisualManagerModeSet() override;
    CRect ChannelRect(BOOL vertical) const;
    // The tick positions along the axis in the order painting walks them (the two ends last).
    std::vector<int> TickPositions(const CRect& channel, const CRect& thumb, BOOL vertical) const;
    void RecalcFrame();
    void RepaintAll();
    void ReleaseStepButton();
    void DrawTicksAndMarkers(CDC* pDC, const CRect& channel, const CRect& thumb, const CRect& selection, BOOL vertical,
                             BOOL left, BOOL right);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTicFreq(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRecalcFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
