// CLxPageTransitionManager: animated changes between pages of a host window, drawn from page snapshots.
#pragma once
#include "uilib/foundation/AnimationManager.h"
#include "uilib/foundation/ToolBarImages.h"

enum PageTransitionEffect
{
    PageTransitionNone,
    PageTransitionScroll,
    PageTransitionSlide,
    PageTransitionZoom,
    PageTransitionFade,
    PageTransitionScrollVert,
    PageTransitionSlideVert,
    PageTransitionAppear,
};

class CLxPageTransitionManager : public CLxAnimationManager {
public:
    CLxPageTransitionManager() = default;
    ~CLxPageTransitionManager() override;

    void OnAnimationValueChanged(double previous, double current) override;
    void OnAnimationFinished() override;
    // The owner completes the page change here.
    virtual void OnPageTransitionFinished() {}

    // Pages in page order; reverse runs from the last towards the first. FALSE: no transition runs.
    BOOL StartPageTransition(HWND host, const CArray<HWND, HWND>& pages, BOOL reverse = FALSE,
                             CSize margins = CSize(0, 0), CSize size = CSize(0, 0));
    BOOL StartTwoPageTransition(HWND host, HWND pageFrom, HWND pageTo, BOOL reverse = FALSE,
                                CSize margins = CSize(0, 0), CSize size = CSize(0, 0));
    void StopPageTransition(BOOL notify);
    // Paints the current frame; bufferOrigin: the DC's origin is the top-left corner of pagesRect.
    void DrawTransition(CDC& dc, BOOL bufferOrigin);
    BOOL StartTransitionAnimation(BOOL reverse);

    int effect = PageTransitionNone;
    int durationMs = 300;
    int animationType = 0;
    double effectParams[4] = {0.3, 0.7, 0.0, 0.0};
    CLxToolBarImages snapshots;
    CRect pagesRect;
    int offset = 0;
    int endValue = 0;
    int fromImage = 0;
    int toImage = 0;
    HWND hostWnd = nullptr;
    COLORREF backgroundColor = (COLORREF)-1;

private:
    void Reset();
};
