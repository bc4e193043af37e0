// CLxProgressCtrl: a progress bar drawn through the visual manager, with two marquee looks of its own.
#pragma once
#include "framework/Controls.h"
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/AnimationManager.h"
#include "uilib/foundation/LookModeWnd.h"

class CLxProgressCtrl;

// One of the five gliding dots: in from the near edge, a pause in the middle, out to the far edge.
class CLxProgressMarqueeObject : public CLxAnimationManager {
public:
    void OnAnimationValueChanged(double previous, double current) override;
    void OnAnimationFinished() override;
    void OnAnimationTick() override;
    void Start(CLxProgressCtrl* control, int dot, double from, double to, int farEnd);

    CLxProgressCtrl* progress = nullptr;
    int index = -1;
    int current = -1;
    int end = -1;
    BOOL firstLeg = FALSE;
};

class CLxProgressCtrl : public CLxLookModeWnd<CProgressCtrl> {
    DECLARE_DYNAMIC(CLxProgressCtrl)
public:
    CLxProgressCtrl();
    ~CLxProgressCtrl() override;

    virtual void OnMarqueeStep() {}
    virtual void OnDraw(CDC* pDC);

    // Whether the control paints itself rather than leaving it to the system.
    BOOL IsSelfDrawn() const;

    static const UINT_PTR kMarqueeTimer = 1001;

    int marqueeStyle = 0;
    BOOL marqueeOn = FALSE;
    COLORREF barColor = (COLORREF)-1;
    COLORREF sweepColor = (COLORREF)-1;
    int marqueePos = 0;
    CLxProgressMarqueeObject dots[5];

protected:
    void StartDots(BOOL on);
    void DrawDots(CDC* pDC, const CRect& client, BOOL vertical);
    void DrawSweep(CDC* pDC, const CRect& client, BOOL vertical);
    void DrawBar(CDC* pDC, const CRect& client, int lower, int upper, int pos, BOOL vertical, BOOL endless);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint() {}
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetMarquee(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
