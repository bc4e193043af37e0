// CLxScrollBarImpl: geometry, painting order, hit testing, tracking and notifications of a library scroll bar.
#include "framework/Pch.h"
#include "uilib/controls/ScrollBar.h"

#include "uilib/controls/ComboBox.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cmath>

// Lays out, paints and hit-tests a scroll bar and turns mouse input into WM_HSCROLL or WM_VSCROLL
// messages, both for a scroll-bar control and for a window's own bar. The scroll range, page and
// position are read from the system each time, while the hot and pressed parts and the dragged
// thumb live in the object. A press sets pressedPart, moves and timers act on it, and the release
// must pass through EndTracking, which clears it. Painting and hit testing share MakeGeometry and
// GetThumbRect, so what is lit matches what is drawn.
const UINT LXM_ON_DRAW_SCROLLBAR = ::RegisterWindowMessageW(L"LXM_ON_DRAW_SCROLLBAR");
// Registered ids exist only at run time, so they cannot be case labels in a switch; compare
// against them instead.
const UINT LXM_REDRAW_SCROLLBAR = ::RegisterWindowMessageW(L"LXM_REDRAW_SCROLLBAR");

namespace {

// The look draws through a control; a window's own bar lends it a transient one with the same hot part.
template <typename Draw>
void DrawThroughControl(CLxScrollBarImpl& logic, Draw draw)
{
    if (CWnd* owner = logic.GetOwnerWnd()) {
        draw(owner);
        return;
    }
    CLxScrollBar transient;
    transient.hotPart = logic.hotPart != 0 ? logic.hotPart : logic.pressedPart;
    draw(&transient);
}

} // namespace

void CLxScrollBarImpl::OnDrawThumb(CDC* pDC, CRect rect, BOOL horz, BOOL highlighted, BOOL pressed, BOOL disabled)
{
    DrawThroughControl(*this, [&](CWnd* bar) {
        CLxVisualManager::GetInstance()->DrawScrollBarThumbFace(pDC, bar, rect, horz, highlighted, pressed, disabled);
    });
}

void CLxScrollBarImpl::OnDrawButton(CDC* pDC, CRect rect, BOOL horz, BOOL highlighted, BOOL pressed, BOOL first,
                                    BOOL disabled)
{
    DrawThroughControl(*this, [&](CWnd* bar) {
        CLxVisualManager::GetInstance()->DrawScrollBarButton(pDC, bar, rect, horz, highlighted, pressed, first,
                                                             disabled);
    });
}

void CLxScrollBarImpl::OnFillBackground(CDC* pDC, CRect rect, BOOL horz, BOOL highlighted, BOOL pressed, BOOL first,
                                        BOOL disabled)
{
    DrawThroughControl(*this, [&](CWnd* bar) {
        CLxVisualManager::GetInstance()->FillScrollBarTrack(pDC, bar, rect, horz, highlighted, pressed, first,
                                                            disabled);
    });
}

// ---- The bar's information ----

void CLxScrollBarImpl::ReadScrollInfo(CWnd* host, SCROLLINFO* info) const
{
    *info = SCROLLINFO();
    // The structure is cleared first, so a failed GetScrollInfo leaves an empty range instead of
    // stray values. The call itself requires cbSize to be set.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    const int bar = nonClientBar ? (horizontal ? SB_HORZ : SB_VERT) : SB_CTL;
    ::GetScrollInfo(host->GetSafeHwnd(), bar, info);
}

int CLxScrollBarImpl::ReadScrollPos(CWnd* host) const
{
    const int bar = nonClientBar ? (horizontal ? SB_HORZ : SB_VERT) : SB_CTL;
    return ::GetScrollPos(host->GetSafeHwnd(), bar);
}

void CLxScrollBarImpl::WriteScrollPos(CWnd* host, int pos, BOOL redraw) const
{
    const int bar = nonClientBar ? (horizontal ? SB_HORZ : SB_VERT) : SB_CTL;
    ::SetScrollPos(host->GetSafeHwnd(), bar, pos, redraw);
}

void CLxScrollBarImpl::Repaint(CWnd* host)
{
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return;
    // The window repaints its own bar in answer to the message. Both branches finish the repaint
    // before returning, so callers must have updated hotPart, pressedPart and trackThumbRect
    // beforehand.
    if (nonClientBar)
        host->SendMessage(LXM_REDRAW_SCROLLBAR, horizontal ? SB_HORZ : SB_VERT);
    else
        host->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Geometry ----

int CLxScrollBarImpl::ArrowMetric() const
{
    // The arrow's length along the bar: its width on a horizontal bar, its height on a vertical
    // one.
    return ::GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
}

// Splits the bar into two arrows with the track between them, and keeps the thumb only if it lies
// wholly inside the track.
CLxScrollBarImpl::Geometry CLxScrollBarImpl::MakeGeometry(const CRect& bar, CRect thumb) const
{
    Geometry g;
    g.bar = bar;
    const int length = horizontal ? bar.Width() : bar.Height();
    int a = ArrowMetric();
    // A bar too short for two full arrows shares its length between them: with arrows of 17, a bar
    // of 20 gets two of 10 and no track.
    if (length < 2 * a)
        a = length / 2;
    g.first = g.second = g.track = bar;
    if (horizontal) {
        g.first.right = bar.left + a;
        g.second.left = bar.right - a;
        g.track.left = g.first.right;
        g.track.right = g.second.left;
    } else {
        g.first.bottom = bar.top + a;
        g.second.top = bar.bottom - a;
        g.track.top = g.first.bottom;
        g.track.bottom = g.second.top;
    }
    // A thumb reaching into an arrow is dropped, which makes HitTest answer PartNoThumb and Paint
    // fill the track in one piece.
    if (!thumb.IsRectEmpty() && (Along(thumb, FALSE) < Along(g.first, TRUE) ||
                                 Along(thumb, TRUE) > Along(g.second, FALSE)))
        thumb.SetRectEmpty();
    g.thumb = thumb;
    return g;
}

// Derives the thumb from range, page and position. For a bar of 234 with arrows of 17 the track is
// 200; with range 0 to 99 and page 10 the thumb is 20 long, provided the scaled minimum is no
// larger. At position 45 its offset is 17 + 180 * 45 / 90 = 107.
CRect CLxScrollBarImpl::GetThumbRect(BOOL enabled, const SCROLLINFO* info) const
{
    // During a drag the thumb follows the pointer, whatever position the owner has set meanwhile.
    // Code that needs the computed place must call this before pressedPart becomes PartThumb.
    if (pressedPart == PartThumb)
        return trackThumbRect;
    if (!enabled || disabledArrows == ESB_DISABLE_BOTH)
        return CRect();
    const CRect bar(barRect);
    const int a = ArrowMetric();
    const int track = (horizontal ? bar.Width() : bar.Height()) - 2 * a;
    if (track <= g_globalUtils.ScaleByDPI(4))
        return CRect();
    const int range = info->nMax - info->nMin;
    // When the page covers the whole range the thumb starts at the bar's edge, over the first
    // arrow, and MakeGeometry then discards it. Without a page size, the thumb is as long as an
    // arrow.
    const int base = range < static_cast<int>(info->nPage) ? 0 : a;
    int size = base;
    if (info->nPage != 0)
        size = std::max(::MulDiv(track, static_cast<int>(info->nPage), range + 1), g_globalUtils.ScaleByDPI(8));
    if (size > track || size == 0)
        return CRect();
    // The last reachable position is the one that shows the final page: nMax 99 with a page of 10
    // gives 90. If nMin is not below it there is nothing to scroll, and skipping the step also
    // avoids dividing by zero.
    const int highest = info->nMax - static_cast<int>(info->nPage) + 1;
    int offset = base;
    if (info->nMin < highest)
        offset += ::MulDiv(track - size, info->nPos - info->nMin, highest - info->nMin);
    CRect thumb = bar;
    if (horizontal) {
        thumb.left = bar.left + offset;
        thumb.right = thumb.left + size;
    } else {
        thumb.top = bar.top + offset;
        thumb.bottom = thumb.top + size;
    }
    return thumb;
}

// ---- Painting ----

void CLxScrollBarImpl::Paint(CDC* pDC, BOOL enabled, const SCROLLINFO* info, POINT offset)
{
    if (::IsRectEmpty(&barRect))
        return;
    CRect bar(barRect);
    bar.OffsetRect(offset);
    // Nothing to scroll counts as disabled: with range 0 to 99, a page of 100 disables the bar and
    // a page of 99 does not.
    const BOOL disabled = !enabled || disabledArrows == ESB_DISABLE_BOTH || info->nMin >= info->nMax ||
                          static_cast<int>(info->nPage) > info->nMax - info->nMin;
    CRect thumb;
    if (!disabled) {
        thumb = GetThumbRect(enabled, info);
        if (!thumb.IsRectEmpty())
            thumb.OffsetRect(offset);
    }
    const Geometry g = MakeGeometry(bar, thumb);
    // A pressed part stays lit when the pointer slides off it, but looks pushed in only while the
    // pointer is over it. The thumb is the exception below: it stays pushed in for the whole drag.
    auto hot = [this](int part) { return hotPart == part || pressedPart == part; };
    auto down = [this](int part) { return hotPart == part && pressedPart == part; };
    OnDrawButton(pDC, g.first, horizontal, hot(PartFirstArrow), down(PartFirstArrow), TRUE,
                 disabled || (disabledArrows & ESB_DISABLE_LTUP) != 0);
    OnDrawButton(pDC, g.second, horizontal, hot(PartSecondArrow), down(PartSecondArrow), FALSE,
                 disabled || (disabledArrows & ESB_DISABLE_RTDN) != 0);
    if (!disabled && !g.thumb.IsRectEmpty()) {
        OnDrawThumb(pDC, g.thumb, horizontal, hot(PartThumb), pressedPart == PartThumb, FALSE);
        // The track is filled as two pieces on either side of the thumb, because the thumb is
        // already drawn and a fill across it would erase it.
        CRect before = g.track, after = g.track;
        if (horizontal) {
            before.right = g.thumb.left;
            after.left = g.thumb.right;
        } else {
            before.bottom = g.thumb.top;
            after.top = g.thumb.bottom;
        }
        // A thumb resting against an arrow leaves no piece on that side, so no empty rectangle
        // reaches the drawing methods.
        if (Along(g.track, FALSE) < Along(g.thumb, FALSE))
            OnFillBackground(pDC, before, horizontal, hot(PartTrackBefore), down(PartTrackBefore), TRUE, FALSE);
        if (Along(g.thumb, TRUE) < Along(g.track, TRUE))
            OnFillBackground(pDC, after, horizontal, hot(PartTrackAfter), down(PartTrackAfter), FALSE, FALSE);
    } else if (!g.track.IsRectEmpty()) {
        OnFillBackground(pDC, g.track, horizontal, FALSE, FALSE, TRUE, disabled);
    }
}

// ---- Hit testing ----

POINT CLxScrollBarImpl::ToHitTestPoint(CWnd* host, POINT point) const
{
    // HitTest expects screen coordinates for a control, while its mouse messages carry client
    // ones. Points for a window's own bar pass through unchanged.
    if (!nonClientBar)
        ::ClientToScreen(host->GetSafeHwnd(), &point);
    return point;
}

int CLxScrollBarImpl::HitTest(CWnd* host, POINT* point)
{
    POINT pt = *point;
    if (!nonClientBar)
        ::ScreenToClient(host->GetSafeHwnd(), &pt);
    if (!::PtInRect(&barRect, pt))
        return PartNone;
    SCROLLINFO info;
    ReadScrollInfo(host, &info);
    // The thumb is worked out afresh from the current scroll information, so a position changed
    // since the last painting already counts here.
    const Geometry g = MakeGeometry(CRect(barRect), GetThumbRect(host->IsWindowEnabled(), &info));
    if (g.first.PtInRect(pt))
        return PartFirstArrow;
    if (g.second.PtInRect(pt))
        return PartSecondArrow;
    if (g.thumb.IsRectEmpty())
        return PartNoThumb;
    if (g.thumb.PtInRect(pt))
        return PartThumb;
    const int along = horizontal ? pt.x : pt.y;
    return along < Along(g.thumb, FALSE) ? PartTrackBefore : PartTrackAfter;
}

// ---- Mouse tracking ----

BOOL CLxScrollBarImpl::HostKeepsCapture(CWnd* host) const
{
    // The drop-down list's popup already holds the capture.
    return host->IsKindOf(RUNTIME_CLASS(CLxDropDownListBox));
}

// A window's own bar notifies that window with a zero lParam; a control notifies its parent and
// passes its own handle. Only the low 16 bits of the position fit in the message, so 70000 arrives
// as 4464.
void CLxScrollBarImpl::Notify(CWnd* host, int code, int pos)
{
    CWnd* target = nonClientBar ? host : host->GetParent();
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return;
    const LPARAM control = nonClientBar ? 0 : reinterpret_cast<LPARAM>(host->GetSafeHwnd());
    target->SendMessage(horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), control);
}

void CLxScrollBarImpl::OnLButtonDown(CWnd* host, POINT point)
{
    if (!HostKeepsCapture(host)) {
        const HWND previous = ::SetCapture(host->GetSafeHwnd());
        savedCapture = previous != nullptr && previous != host->GetSafeHwnd() ? CWnd::FromHandle(previous) : nullptr;
    }
    POINT hit = ToHitTestPoint(host, point);
    const int part = HitTest(host, &hit);
    if (part == PartNone)
        return;
    Repaint(host);
    if (part == PartThumb) {
        SCROLLINFO info;
        ReadScrollInfo(host, &info);
        trackStart = point;
        // Must come before pressedPart is set, since GetThumbRect would otherwise return the
        // rectangle left from the previous drag.
        trackThumbRect = startThumbRect = GetThumbRect(host->IsWindowEnabled(), &info);
        trackPos = info.nPos;
        pressedPart = PartThumb;
        Notify(host, SB_THUMBTRACK, trackPos);
        return;
    }
    pressedPart = part;
    // The first step goes out at once. The timer then waits 100 ms before starting the 50 ms
    // repeat, so a held arrow steps next after about 150 ms.
    ScrollStep(host);
    firstTimer = host->SetTimer(firstTimerId, 100, nullptr);
}

BOOL CLxScrollBarImpl::ScrollStep(CWnd* host)
{
    // Repeating pauses while the pointer is off the pressed part and resumes when it comes back,
    // as the timer keeps running.
    if (pressedPart != hotPart)
        return FALSE;
    int code;
    switch (pressedPart) {
    // The line and page codes have the same values as their left and right counterparts, so one
    // switch serves both orientations.
    case PartFirstArrow: code = SB_LINEUP; break;
    case PartSecondArrow: code = SB_LINEDOWN; break;
    case PartTrackBefore: code = SB_PAGEUP; break;
    case PartTrackAfter: code = SB_PAGEDOWN; break;
    default: return FALSE;
    }
    Notify(host, code, 0);
    return TRUE;
}

BOOL CLxScrollBarImpl::OnTimer(CWnd* host, UINT_PTR id)
{
    if (id == firstTimerId) {
        host->KillTimer(firstTimerId);
        firstTimer = 0;
        repeatTimer = host->SetTimer(repeatTimerId, 50, nullptr);
        return TRUE;
    }
    if (id == repeatTimerId) {
        ScrollStep(host);
        return TRUE;
    }
    return FALSE;
}

// The inverse of GetThumbRect's placement. With a bar of 234, arrows of 17, a thumb of 20 and
// positions 0 to 90, the thumb can travel 180, so an offset of 90 gives 45.5, cut to 45. An offset
// of 91 gives 46.
int CLxScrollBarImpl::PosFromThumb(int offset, const SCROLLINFO& info) const
{
    const int lo = info.nMin;
    const int hi = info.nMax - static_cast<int>(info.nPage) + 1;
    if (hi < lo)
        return 0;
    const int a = ArrowMetric();
    const int minimum = Along(barRect, FALSE) + a;
    const int maximum = Along(barRect, TRUE) - a - (Along(startThumbRect, TRUE) - Along(startThumbRect, FALSE));
    // A thumb that fills the track cannot travel, and dividing by the zero distance must be
    // avoided.
    if (maximum == minimum)
        return lo;
    const double pos = lo + (static_cast<double>(offset) * (hi - lo) / (maximum - minimum) + 0.5);
    return std::clamp(static_cast<int>(pos), lo, hi);
}

void CLxScrollBarImpl::DragThumb(CWnd* host, POINT point)
{
    const int a = ArrowMetric();
    const int size = Along(startThumbRect, TRUE) - Along(startThumbRect, FALSE);
    const int minimum = Along(barRect, FALSE) + a;
    const int maximum = Along(barRect, TRUE) - a - size;
    // Each move starts again from the rectangle at the press and adds the whole distance since
    // then, so clamping at the ends never makes the thumb drift from the pointer.
    CRect rect(startThumbRect);
    const int across = horizontal ? point.y - trackStart.y : point.x - trackStart.x;
    // Straying 150 pixels or more sideways from the press point puts the thumb back where the drag
    // began; coming closer again resumes the drag.
    if (std::abs(across) < 150) {
        const int along = horizontal ? point.x - trackStart.x : point.y - trackStart.y;
        int start = Along(rect, FALSE) + along;
        start = std::max(std::min(start, maximum), minimum);
        if (horizontal)
            rect.OffsetRect(start - rect.left, 0);
        else
            rect.OffsetRect(0, start - rect.top);
    }
    if (rect == CRect(trackThumbRect))
        return;
    SCROLLINFO info;
    ReadScrollInfo(host, &info);
    // Stored before the notification, so a repaint the owner triggers while handling it already
    // shows the thumb in its new place.
    trackThumbRect = rect;
    const int pos = PosFromThumb(Along(rect, FALSE) - minimum, info);
    // On a long track with few positions many pixels map to one position. The owner then hears
    // nothing, but the thumb is still repainted as it slides.
    if (pos != trackPos) {
        trackPos = pos;
        Notify(host, SB_THUMBTRACK, pos);
    }
    Repaint(host);
}

void CLxScrollBarImpl::OnMouseMove(CWnd* host, BOOL leftButtonDown, POINT point)
{
    POINT hit = ToHitTestPoint(host, point);
    // While a part of the bar is pressed the bar holds the capture and the release asks for the leave; a button held
    // down since a press elsewhere captures nothing, and the part lit now must hear the pointer go.
    if (!mouseTracked && (!leftButtonDown || pressedPart == PartNone)) {
        mouseTracked = TRUE;
        TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, host->GetSafeHwnd(), 0};
        TrackMouseLeave(request);
    }
    const int part = HitTest(host, &hit);
    if (part != hotPart) {
        hotPart = part;
        Repaint(host);
    }
    if (leftButtonDown && pressedPart == PartThumb)
        DragThumb(host, point);
}

void CLxScrollBarImpl::OnLButtonUp(CWnd* host, POINT point)
{
    // Copied first because EndTracking resets pressedPart. By the time the owner is notified, the
    // capture is released and the timers are stopped.
    const int pressed = pressedPart;
    int pos = trackPos;
    EndTracking(host, ToHitTestPoint(host, point));
    if (pressed == PartNone)
        return;
    if (pressed == PartThumb) {
        // An owner that followed the SB_THUMBTRACK messages already has this position, and nothing
        // is written. Otherwise it is set here and read back, so SB_THUMBPOSITION reports what the
        // system accepted.
        if (setPosOnRelease && ReadScrollPos(host) != pos) {
            WriteScrollPos(host, pos, FALSE);
            pos = ReadScrollPos(host);
        }
        Notify(host, SB_THUMBPOSITION, pos);
    }
    // Closes every press that hit a part, arrows and track included, and follows SB_THUMBPOSITION
    // after a drag.
    Notify(host, SB_ENDSCROLL, 0);
}

void CLxScrollBarImpl::KillTimers(CWnd* host)
{
    if (firstTimer != 0)
        host->KillTimer(firstTimerId);
    if (repeatTimer != 0)
        host->KillTimer(repeatTimerId);
    firstTimer = repeatTimer = 0;
}

void CLxScrollBarImpl::EndTracking(CWnd* host, POINT point)
{
    // Releases the capture only if the host still holds it, so one taken by another window in the
    // meantime is left alone.
    if (!HostKeepsCapture(host) && ::GetCapture() == host->GetSafeHwnd())
        ::ReleaseCapture();
    if (savedCapture != nullptr) {
        if (::IsWindow(savedCapture->GetSafeHwnd()))
            ::SetCapture(savedCapture->GetSafeHwnd());
        savedCapture = nullptr;
    }
    KillTimers(host);
    trackStart = POINT();
    // pressedPart is still set at this point, so after a drag the test uses the thumb where it was
    // dropped, not where the stored position would put it.
    const int hit = HitTest(host, &point);
    if (pressedPart != PartNone || hit != hotPart) {
        hotPart = hit;
        pressedPart = PartNone;
        Repaint(host);
    }
    // Moves with the button down ask no leave tracking: a part left hot by the release still hears the pointer go.
    if (hotPart != PartNone && !mouseTracked) {
        TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, host->GetSafeHwnd(), 0};
        mouseTracked = TrackMouseLeave(request) != 0;
    }
}

void CLxScrollBarImpl::OnMouseLeave(CWnd* host)
{
    // Only an answered tracking request counts. pressedPart is kept, so a part still held down
    // stays lit but no longer steps.
    if (!mouseTracked)
        return;
    mouseTracked = FALSE;
    hotPart = PartNone;
    Repaint(host);
}
