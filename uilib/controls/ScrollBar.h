// CLxScrollBarImpl (the library's scroll-bar logic) and CLxScrollBar (the owner-drawn scroll-bar control).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/ThemedScrollBarPainter.h"

// Sent by a style-3 bar to its owner: wParam the control id, lParam a LX_SCROLLBAR_DRAW_PART; the answer is ignored.
extern const UINT LXM_ON_DRAW_SCROLLBAR;
// Sent by a window's own (non-client) bar logic to that window: wParam SB_HORZ or SB_VERT to repaint.
extern const UINT LXM_REDRAW_SCROLLBAR;

// The colours of a bar drawn in style 4; -1 means not set.
struct ScrollBarColorData
{
    COLORREF face = (COLORREF)-1;
    COLORREF pressedTrack = (COLORREF)-1;
    COLORREF trackBorder = (COLORREF)-1;
    COLORREF thumbFace = (COLORREF)-1;
    COLORREF pressedThumbFace = (COLORREF)-1;
    COLORREF border = (COLORREF)-1;
    COLORREF pressedBorder = (COLORREF)-1;
    BOOL hotShades = FALSE;
    BOOL gradient = FALSE;
    COLORREF hotFace = (COLORREF)-1;
    COLORREF gradientColor = (COLORREF)-1;
    COLORREF hotGradientColor = (COLORREF)-1;
    COLORREF pressedGradientColor = (COLORREF)-1;

    void Reset() { *this = ScrollBarColorData(); }
};

// What LXM_ON_DRAW_SCROLLBAR hands the owner; part 0 a track piece, 1 an arrow button, 2 the thumb.
struct LX_SCROLLBAR_DRAW_PART
{
    CDC* pDC;
    CWnd* scrollBar;
    int part;
    CRect rect;
    BOOL first;
    BOOL horizontal;
    BOOL highlighted;
    BOOL pressed;
    BOOL disabled;
};

class CLxScrollBarImpl
{
public:
    enum Part { PartNone, PartFirstArrow, PartSecondArrow, PartThumb, PartTrackBefore, PartTrackAfter, PartNoThumb };
    static const UINT_PTR firstTimerId = 1111;
    static const UINT_PTR repeatTimerId = 2222;

    CLxScrollBarImpl() = default;
    virtual ~CLxScrollBarImpl() = default;
    CLxScrollBarImpl(const CLxScrollBarImpl&) = delete;
    CLxScrollBarImpl& operator=(const CLxScrollBarImpl&) = delete;

    virtual void OnDrawThumb(CDC* pDC, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed, BOOL disabled);
    virtual void OnDrawButton(CDC* pDC, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed, BOOL first,
                              BOOL disabled);
    virtual void OnFillBackground(CDC* pDC, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed, BOOL first,
                                  BOOL disabled);
    // The scroll-bar control the logic belongs to; null for a window's own bar.
    virtual CWnd* GetOwnerWnd() { return nullptr; }

    void ReadScrollInfo(CWnd* host, SCROLLINFO* info) const;
    int ReadScrollPos(CWnd* host) const;
    void WriteScrollPos(CWnd* host, int pos, BOOL redraw) const;
    void Repaint(CWnd* host);
    void Paint(CDC* pDC, BOOL enabled, const SCROLLINFO* info, POINT offset);
    // The thumb in the bar's coordinates; empty when the bar shows none.
    CRect GetThumbRect(BOOL enabled, const SCROLLINFO* info) const;
    // The part under a point: screen coordinates for a control, window coordinates for a window's own bar.
    int HitTest(CWnd* host, POINT* point);
    void OnLButtonDown(CWnd* host, POINT point);
    void OnLButtonDblClk(CWnd* host, POINT point) { OnLButtonDown(host, point); }
    void OnLButtonUp(CWnd* host, POINT point);
    void OnMouseMove(CWnd* host, BOOL leftButtonDown, POINT point);
    void EndTracking(CWnd* host, POINT point);
    void OnMouseLeave(CWnd* host);
    // TRUE when the timer was one of the logic's.
    BOOL OnTimer(CWnd* host, UINT_PTR id);
    // TRUE when a step was sent.
    BOOL ScrollStep(CWnd* host);
    // The position that a thumb offset (from the track's start) stands for.
    int PosFromThumb(int offset, const SCROLLINFO& info) const;

    BOOL nonClientBar = TRUE;
    RECT barRect = {};
    BOOL horizontal = FALSE;
    int hotPart = PartNone;
    int pressedPart = PartNone;
    RECT trackThumbRect = {};
    RECT startThumbRect = {};
    POINT trackStart = {};
    int trackPos = -1;
    BOOL mouseTracked = FALSE;
    UINT disabledArrows = 0;
    UINT_PTR firstTimer = 0;
    UINT_PTR repeatTimer = 0;
    CWnd* savedCapture = nullptr;
    BOOL setPosOnRelease = TRUE;

protected:
    // The bar's arrows, track and thumb for one painting or hit test.
    struct Geometry
    {
        CRect bar, first, second, track, thumb;
    };
    Geometry MakeGeometry(const CRect& bar, CRect thumb) const;
    int ArrowMetric() const;
    int Along(const RECT& rect, BOOL end) const { return horizontal ? (end ? rect.right : rect.left)
                                                                    : (end ? rect.bottom : rect.top); }
    void Notify(CWnd* host, int code, int pos);
    POINT ToHitTestPoint(CWnd* host, POINT point) const;
    BOOL HostKeepsCapture(CWnd* host) const;
    void DragThumb(CWnd* host, POINT point);
    void KillTimers(CWnd* host);
};

class CLxScrollBar : public CScrollBar, public CLxScrollBarImpl
{
    DECLARE_DYNCREATE(CLxScrollBar)
public:
    CLxScrollBar();
    ~CLxScrollBar() override;

    virtual void OnDraw(CDC* pDC);
    virtual BOOL DoScrollStep() { return ScrollStep(this); }
    // The part under a screen point.
    virtual int HitTest(LPPOINT point) { return CLxScrollBarImpl::HitTest(this, point); }
    using CLxScrollBarImpl::HitTest;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDrawThumb(CDC* pDC, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed, BOOL disabled) override;
    void OnDrawButton(CDC* pDC, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed, BOOL first,
                      BOOL disabled) override;
    void OnFillBackground(CDC* pDC, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed, BOOL first,
                          BOOL disabled) override;
    CWnd* GetOwnerWnd() override { return this; }

    // The drawing-style setter; redraws the window when asked and it exists.
    void StoreValueAndRedraw(int newStyle, BOOL redraw);
    // Switches to style 4 with these colours when their face is set; otherwise changes nothing.
    void SetColors(const ScrollBarColorData* newColors, BOOL redraw);
    int GetStyle4Face() const { return colors.face; }
    // Library-drawn: not style 0, and style 4 or a look that draws scroll bars.
    BOOL IsLibraryDrawn() const;

    BOOL autoDestroy = FALSE;
    BOOL onGlass = FALSE;
    int style = 1;
    ScrollBarColorData colors;

protected:
    // Paints a system-drawn bar (styles 1 to 3 in a look that leaves bars to the system) as the system's themed
    // drawing does; FALSE when the system must paint it.
    BOOL PaintLikeTheSystem();
    CLxThemedScrollBarPainter themedPainter;

    // The bar is the client rectangle, along the control's orientation.
    void UpdateBarGeometry();
    void CalculateColors();
    // Fills and frames a thumb or arrow in the custom colours; answers the fill colour.
    COLORREF DrawStyle4Part(CDC* pDC, CRect rect, BOOL highlighted, BOOL pressed, BOOL disabled);
    void SendOwnerDraw(CDC* pDC, int part, CRect rect, BOOL first, BOOL horizontal, BOOL highlighted, BOOL pressed,
                       BOOL disabled);
    LRESULT InterceptScrollMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A position or range set on a system-drawn bar, redrawn only when the drawn bar changes.
    LRESULT SetWithoutNeedlessRedraw(UINT message, WPARAM wParam, LPARAM lParam);
    // What the library's drawing of the bar shows for these settings, besides hot and pressed parts.
    struct PaintedState {
        BOOL disabled = FALSE;
        CRect thumb;
        bool operator!=(const PaintedState& other) const { return disabled != other.disabled || thumb != other.thumb; }
    };
    PaintedState GetPaintedState(const SCROLLINFO& info);

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnPaint();
    afx_msg void OnCancelMode();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcDestroy();
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
