// CLxProgressCtrl: self-painting, the gliding dots and the sweeping highlight.
#include "uilib/controls/ProgressCtrl.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Paints the progress bar itself in visual manager mode or for a marquee with a look of its own,
// and otherwise leaves painting to the system. Marquee movement has two sources: in style 1 five
// animation objects carry the dots, and in the other styles a timer advances marqueePos. Both
// store a position and force a repaint, and OnDraw turns the stored positions into dots, a sweep
// or a bar. PBM_SETMARQUEE starts and stops either source, and the last dot posts it again to keep
// the dots looping.
IMPLEMENT_DYNAMIC(CLxProgressCtrl, CProgressCtrl)

BEGIN_MESSAGE_MAP(CLxProgressCtrl, CLxLookModeWnd<CProgressCtrl>)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(PBM_SETMARQUEE, OnSetMarquee)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

namespace {

const double kDotLegSeconds = 1.2;

void RepaintNow(CWnd* window)
{
    // Animation callbacks can come without a live window behind them, so that case is ignored.
    // RDW_UPDATENOW paints before returning, which shows each step instead of merging several.
    if (window != nullptr && ::IsWindow(window->GetSafeHwnd()))
        window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

} // namespace

void CLxProgressMarqueeObject::Start(CLxProgressCtrl* control, int dot, double from, double to, int farEnd)
{
    progress = control;
    index = dot;
    end = farEnd;
    firstLeg = TRUE;
    const double ratios[2] = {0.0, 1.0};
    // The last argument staggers the dots: 0, 0.4, 0.8, 1.2 and 1.6 for dots 0 to 4.
    StartAnimation(from, to, kDotLegSeconds, 1, ratios, dot * 0.4);
}

void CLxProgressMarqueeObject::OnAnimationValueChanged(double, double value)
{
    current = static_cast<int>(value);
    RepaintNow(progress);
}

void CLxProgressMarqueeObject::OnAnimationFinished()
{
    // Each run has two legs. The flag is cleared before the second leg starts, so the next finish
    // counts as the end of the run; that leg sets out from where the dot now stands.
    if (firstLeg) {
        firstLeg = FALSE;
        const double ratios[2] = {1.0, 0.0};
        StartAnimation(current, end, kDotLegSeconds, 1, ratios, 1.25);
        return;
    }
    // Dot 4 starts last, so its end restarts all five through OnSetMarquee. The message is posted
    // so that the animation is not started again from inside its own finish callback.
    if (index == 4 && progress != nullptr && ::IsWindow(progress->GetSafeHwnd()))
        progress->PostMessage(PBM_SETMARQUEE, 1, 0);
}

void CLxProgressMarqueeObject::OnAnimationTick()
{
    if (progress != nullptr)
        progress->OnMarqueeStep();
}

CLxProgressCtrl::CLxProgressCtrl()
{
    LxEnsureControlsLayer();
}
CLxProgressCtrl::~CLxProgressCtrl() = default;

BOOL CLxProgressCtrl::IsSelfDrawn() const
{
    // Erasing, painting and printing must agree on this answer: a skipped erase followed by a
    // system paint would leave old pixels behind.
    return visualManagerMode || ((GetStyle() & PBS_MARQUEE) != 0 && marqueeStyle != 0);
}

BOOL CLxProgressCtrl::OnEraseBkgnd(CDC*)
{
    // OnDraw fills the whole background itself, so erasing first would only add flicker.
    if (IsSelfDrawn())
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CLxProgressCtrl::OnPaint()
{
    if (!IsSelfDrawn()) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    CDC* paintDC = BeginPaint(&ps);
    {
        // The inner scope destroys the memory DC before EndPaint releases the DC it was built on.
        CLxMemDC memDC(*paintDC, this);
        OnDraw(&memDC.GetDC());
    }
    EndPaint(&ps);
}

LRESULT CLxProgressCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (!IsSelfDrawn())
        return Default();
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CRect client;
    GetClientRect(client);
    CLxMemDC memDC(*dc, client);
    OnDraw(&memDC.GetDC());
    return 0;
}

LRESULT CLxProgressCtrl::OnSetMarquee(WPARAM wParam, LPARAM lParam)
{
    marqueeOn = static_cast<BOOL>(wParam);
    if (marqueeStyle == 1) {
        StartDots(marqueeOn);
    } else if (marqueeOn) {
        // An interval of 0 becomes 30 ms. A full cycle has 101 steps, so it then takes about 3
        // seconds.
        SetTimer(kMarqueeTimer, lParam == 0 ? 30 : static_cast<UINT>(lParam), nullptr);
    } else {
        KillTimer(kMarqueeTimer);
    }
    // With the marquee off no further step will repaint, so the last frame is replaced now.
    if (!marqueeOn)
        RepaintNow(this);
    return Default();
}

void CLxProgressCtrl::StartDots(BOOL on)
{
    const int d = g_globalUtils.ScaleByDPI(5);
    CRect client;
    GetClientRect(client);
    const BOOL vertical = (GetStyle() & PBS_VERTICAL) != 0;
    const int nearEdge = vertical ? client.top : client.left;
    const int farEdge = vertical ? client.bottom : client.right;
    // Dots halt around the middle, two diameters apart. With a client width of 200 and d = 5 they
    // start at -2, stop at 120, 110, 100, 90 and 80 for dots 0 to 4, and later run on to 200.
    const int middle = vertical ? client.CenterPoint().y : client.CenterPoint().x;
    for (int i = 0; i < 5; i++) {
        if (!on) {
            dots[i].StopAnimation(FALSE);
            // A position of -1 makes DrawDots leave the dot out.
            dots[i].current = -1;
        } else {
            dots[i].Start(this, i, nearEdge - d / 2, middle - (i - 2) * 2 * d, farEdge);
        }
    }
}

void CLxProgressCtrl::OnTimer(UINT_PTR id)
{
    // The system control may run timers of its own, so each one is passed on before the id is
    // tested.
    Default();
    if (id != kMarqueeTimer)
        return;
    if (++marqueePos > 100)
        marqueePos = 0;
    RepaintNow(this);
}

void CLxProgressCtrl::OnDestroy()
{
    // The animations are stopped before the base class handles the destruction, so they do not go
    // on driving a window that is going away.
    for (CLxProgressMarqueeObject& dot : dots) {
        dot.StopAnimation(FALSE);
        dot.ReleaseSystemAnimation();
    }
    CProgressCtrl::OnDestroy();
}

void CLxProgressCtrl::OnDraw(CDC* pDC)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (!look->FillControlBackgroundFromBar(this, pDC))
        g_globalUiData.DrawParentBackground(this, pDC);
    CRect client;
    GetClientRect(client);
    const DWORD style = GetStyle();
    const BOOL marquee = (style & PBS_MARQUEE) != 0;
    const BOOL vertical = (style & PBS_VERTICAL) != 0;
    // A marquee is drawn on a scale of 0 to 100 with marqueePos as its position; a normal bar
    // replaces all three values with the control's own.
    int lower = 0, upper = 100, pos = marqueePos;
    if (!marquee) {
        GetRange(lower, upper);
        pos = GetPos();
    }
    CLxDrawOnGlass glass(onGlass);
    if (marquee && marqueeStyle == 1)
        DrawDots(pDC, client, vertical);
    else if (marquee && marqueeStyle == 2 && !CLxVisualManager::IsHighContrast())
        DrawSweep(pDC, client, vertical);
    else
        DrawBar(pDC, client, lower, upper, pos, vertical, marquee);
}

void CLxProgressCtrl::DrawDots(CDC* pDC, const CRect& client, BOOL vertical)
{
    const int d = g_globalUtils.ScaleByDPI(5);
    const CPoint middle = client.CenterPoint();
    for (int i = 0; i < 5; i++) {
        const int at = dots[i].current;
        // Skips stopped dots at -1 and those that have not yet come in past the edge.
        if (at <= 0)
            continue;
        // A vertical bar counts from the bottom, so dots rise: at 80 in a height of 200 with d =
        // 5, the dot's top is at 115.
        CRect dot = vertical ? CRect(CPoint(middle.x - d / 2, client.bottom - at - d), CSize(d, d))
                             : CRect(CPoint(at, middle.y - d / 2), CSize(d, d));
        dot.DeflateRect(1, 1);
        CLxVisualManager::GetInstance()->FillProgressBar(pDC, this, dot, i);
    }
}

void CLxProgressCtrl::DrawSweep(CDC* pDC, const CRect& client, BOOL vertical)
{
    if (!marqueeOn)
        return;
    COLORREF color = barColor;
    if (color == (COLORREF)-1)
        color = visualManagerMode ? CLxVisualManager::GetInstance()->GetProgressBarDefaultColor(this) : RGB(0, 128, 0);
    COLORREF second = sweepColor;
    // A very light base colour gets a darker highlight, as a lighter one would hardly show; other
    // colours get one close to white.
    if (second == (COLORREF)-1)
        second = CLxDrawManager::IsVeryLightColor(color) ? CLxDrawManager::ColorMakeDarker(color, 0.5)
                                                         : CLxDrawManager::SetColorLightness(color, 0.97);
    CLxDrawManager dm(*pDC);
    dm.DrawRect(client, color, (COLORREF)-1);
    CRect sweep = client;
    if (vertical) {
        const int h = client.Height();
        // Moves the band from just below the bar to just above it: for a height of 100 the offset
        // is 100 at position 0, 0 at 50 and -100 at 100.
        sweep.OffsetRect(0, client.bottom + h - h * 2 * marqueePos / 100 - sweep.bottom);
        dm.FillSplitGradient(sweep, second, color, color, second, TRUE, 50); // top to bottom
    } else {
        const int w = client.Width();
        // The same path from left to right: for a width of 200 the offset is -200 at position 0,
        // -100 at 25, 0 at 50 and 200 at 100.
        sweep.OffsetRect(client.left + w * 2 * marqueePos / 100 - w - sweep.left, 0);
        dm.FillSplitGradient(sweep, color, second, second, color, FALSE, 50); // left to right
    }
}

void CLxProgressCtrl::DrawBar(CDC* pDC, const CRect& client, int lower, int upper, int pos, BOOL vertical,
                              BOOL endless)
{
    // std::clamp needs its upper bound not below the lower one. A range of 10 to 0 is therefore
    // treated as 10 to 10, and the position becomes 10.
    pos = std::clamp(pos, lower, std::max(lower, upper));
    const CRect done = LxProgressChunkRect(client, lower, upper, pos, vertical, endless);
    // The look reads the range, position and direction from the record a ribbon progress element would give.
    LxRibbonElementLook progress;
    progress.rect = client;
    progress.vertical = vertical;
    progress.rangeMin = lower;
    progress.rangeMax = upper;
    progress.position = pos;
    CLxVisualManager::GetInstance()->DrawRibbonProgressBar(pDC, nullptr, client, done, endless, &progress);
}
