// CLxRibbonSlider and CLxRibbonProgressBar: a track with a thumb and optional zoom buttons, and a bar that shows a
// position in a range or runs endlessly.
#pragma once
#include "uilib/ribbon/RibbonElement.h"

class CLxRibbonSlider : public CLxBaseRibbonElement {
    DECLARE_DYNCREATE(CLxRibbonSlider)
public:
    // Parts answered by HitTestPart.
    enum Part {
        PartNone = -1,
        PartThumb = 0,
        PartChannel = 1,
        PartZoomIn = 2,
        PartZoomOut = 3,
    };

    CLxRibbonSlider() = default;
    // style: bit 0x2 (the trackbar's vertical bit) makes the slider vertical.
    explicit CLxRibbonSlider(UINT commandId, int length = 100, DWORD sliderStyle = 0);

    // Clamps the value to the range, places the thumb and moves the other sliders of the same command.
    virtual void SetPos(int value, BOOL redraw = TRUE);
    virtual void UpdateThumbRect();
    virtual int HitTestPart(CPoint point);
    // The position under a point (not clamped).
    virtual int GetPosFromPoint(CPoint point);
    // Sends the command to the parent of the window that shows the slider.
    virtual void NotifyPosChanged();

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnBeforeLayout(CDC* pDC) override;
    BOOL IsWideLayout() override { return IsVertical(); }
    BOOL IsAutoRepeat() override { return pressedPart == PartZoomIn || pressedPart == PartZoomOut; }
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected, BOOL highlighted) override;
    void Draw(CDC* pDC) override;
    BOOL AddToSearchResults(const CStringArray&, CLxRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL OnProcessKey(UINT key) override;
    BOOL IsCommandElement() override { return FALSE; }

    // Vertical by style, except on the quick access toolbar.
    BOOL IsVertical() const { return (style & 0x2) != 0 && !isQuickAccessCopy; }

    int rangeMin = 0;
    int rangeMax = 100;
    int position = 0;
    int pageSize = 10;
    BOOL hasZoomButtons = FALSE;
    int width = 100;
    DWORD style = 0;
    CRect zoomOutRect;
    CRect zoomInRect;
    CRect channelRect;
    CRect thumbRect;
    CRect labelRect;
    int hotPart = PartNone;
    int pressedPart = PartNone;

private:
    // Moves to a new position by a user action: redraws and notifies when it changed.
    void MoveBy(int value);
};

class CLxRibbonProgressBar : public CLxBaseRibbonElement {
    DECLARE_DYNCREATE(CLxRibbonProgressBar)
public:
    CLxRibbonProgressBar() = default;
    CLxRibbonProgressBar(UINT commandId, int barWidth, int barHeight = 22, BOOL vertical = FALSE);

    void SetRange(int minimum, int maximum)
    {
        rangeMin = minimum;
        rangeMax = maximum;
    }
    // Clamps the value to the range.
    void SetPos(int value, BOOL redraw = TRUE);
    void SetInfiniteMode(BOOL on) { infiniteMode = on; }
    // Vertical as laid out: a copy on the quick access toolbar always lies horizontally.
    BOOL IsVertical() const { return isVertical && !isQuickAccessCopy; }
    // The filled part of a bar drawn in barRect.
    void CalcChunkRect(const CRect& barRect, CRect& filled);

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CSize GetRegularSize(CDC* pDC) override;
    BOOL IsTabStop() override { return FALSE; }
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected, BOOL highlighted) override;
    void Draw(CDC* pDC) override;
    BOOL CanStretchVertically() override { return FALSE; }
    BOOL AddToSearchResults(const CStringArray&, CLxRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    BOOL IsCommandElement() override { return FALSE; }

    int rangeMin = 0;
    int rangeMax = 100;
    int position = 0;
    int width = 100;
    int height = 22;
    BOOL infiniteMode = FALSE;
    BOOL isVertical = FALSE;
};
