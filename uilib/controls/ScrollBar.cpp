// CLxScrollBar: the scroll-bar control drawn by the library in the styles that ask for it.
#include "framework/Pch.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/controls/ControlsLayer.h"

#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

#include <cstring>
#include <memory>

// Gives a scroll-bar control the library's drawing and mouse tracking, while the system control
// keeps the range, page and position. The paint, mouse and timer handlers ask IsLibraryDrawn
// whether CLxScrollBarImpl or the system's default handling takes the message. UpdateBarGeometry
// has to run before drawing or hit testing, since the shared code works on barRect and horizontal.
// WindowProc sees the scroll messages first and stores new values without letting the system
// redraw, then repaints if the visible picture has changed.
IMPLEMENT_DYNCREATE(CLxScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CLxScrollBar, CScrollBar)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_NCDESTROY()
    ON_WM_WINDOWPOSCHANGING()
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLAERO, OnSetControlAero)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMsg)
END_MESSAGE_MAP()

CLxScrollBar::CLxScrollBar()
{
    LxEnsureControlsLayer();
    nonClientBar = FALSE;
}

CLxScrollBar::~CLxScrollBar() = default;

BOOL CLxScrollBar::IsLibraryDrawn() const
{
    // Style 0 leaves the bar to the system and style 4 is drawn by the library; any other style
    // follows the current visual manager. The answer can thus change while the window lives and
    // must not be cached.
    return style != 0 && (style == 4 || CLxVisualManager::GetInstance()->IsScrollBarOwnerDrawn());
}

void CLxScrollBar::StoreValueAndRedraw(int newStyle, BOOL redraw)
{
    style = newStyle;
    // Before the window exists the style is only stored, and the first paint picks it up.
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxScrollBar::SetColors(const ScrollBarColorData* newColors, BOOL redraw)
{
    // Without a face colour there is nothing to derive the others from, so the call is ignored and
    // the old style and colours stay.
    if (newColors == nullptr || newColors->face == (COLORREF)-1)
        return;
    style = 4;
    // The missing shades are worked out on this copy, so the caller's data keeps its unset
    // entries.
    colors = *newColors;
    CalculateColors();
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxScrollBar::CalculateColors()
{
    // Dark colours are lightened and light ones darkened, so a derived shade stands out from its
    // base either way.
    auto shade = [](COLORREF color, double lighter, double darker) {
        return CLxDrawManager::IsDarkColor(color) ? CLxDrawManager::ColorMakeLighter(color, lighter)
                                                  : CLxDrawManager::ColorMakeDarker(color, darker);
    };
    // This must come first: the hot and gradient colours below are derived from thumbFace. A
    // colour set by the caller is kept.
    if (colors.thumbFace == (COLORREF)-1)
        colors.thumbFace = shade(colors.face, 0.3, 0.2);
    if (colors.hotShades) {
        colors.hotFace = shade(colors.thumbFace, 0.1, 0.1);
        if (colors.gradient)
            colors.hotGradientColor = CLxDrawManager::ColorMakeLighter(colors.hotFace, 0.5);
    }
    if (colors.gradient) {
        colors.gradientColor = CLxDrawManager::ColorMakeLighter(colors.thumbFace, 0.5);
        // Without a pressed colour of its own the thumb keeps its normal face when pressed, and
        // the gradient is built from the same one.
        const COLORREF pressed =
            colors.pressedThumbFace != (COLORREF)-1 ? colors.pressedThumbFace : colors.thumbFace;
        colors.pressedGradientColor = CLxDrawManager::ColorMakeLighter(pressed, 0.5);
    }
}

// ---- Drawing by style ----

void CLxScrollBar::SendOwnerDraw(CDC* pDC, int part, CRect rect, BOOL first, BOOL horz, BOOL highlighted,
                                 BOOL pressed, BOOL disabled)
{
    CWnd* owner = GetOwner();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    // The part is 0 for the background, 1 for an arrow button and 2 for the thumb. The record
    // lives on the stack, so the owner must finish with it, and with the DC in it, before the
    // message returns.
    LX_SCROLLBAR_DRAW_PART info = {pDC, this, part, rect, first, horz, highlighted, pressed, disabled};
    owner->SendMessage(LXM_ON_DRAW_SCROLLBAR, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&info));
}

COLORREF CLxScrollBar::DrawStyle4Part(CDC* pDC, CRect rect, BOOL highlighted, BOOL pressed, BOOL disabled)
{
    const COLORREF none = (COLORREF)-1;
    COLORREF fill = colors.thumbFace;
    COLORREF second = colors.gradientColor;
    // Disabled wins over pressed, and pressed over highlighted. A disabled part takes the track's
    // face colour with neither gradient nor border, so it blends into the bar.
    if (disabled) {
        fill = colors.face;
        second = none;
    } else if (pressed) {
        fill = colors.pressedThumbFace != none ? colors.pressedThumbFace : colors.thumbFace;
        second = colors.pressedGradientColor;
    } else if (highlighted) {
        // The hot colours are optional one by one; an unset one leaves the normal colour in place.
        if (colors.hotFace != none)
            fill = colors.hotFace;
        if (colors.hotGradientColor != none)
            second = colors.hotGradientColor;
    }
    const COLORREF border =
        disabled ? none : (pressed && colors.pressedBorder != none ? colors.pressedBorder : colors.border);
    CLxDrawManager dm(*pDC);
    // Without a second colour the part is flat, and one call draws both fill and border.
    if (second == none) {
        dm.DrawRect(rect, fill, border);
        return fill;
    }
    // Both kinds shade from left to right: a horizontal bar from the fill, a vertical one towards it.
    if (horizontal)
        dm.FillGradient(rect, fill, second, FALSE);
    else
        dm.FillGradient(rect, second, fill, FALSE);
    // The gradient covers the whole rectangle, so the border is drawn after it, with no fill.
    dm.DrawRect(rect, none, border);
    // The base colour goes back to the caller, which picks an arrow glyph that shows up on it.
    return fill;
}

void CLxScrollBar::OnDrawThumb(CDC* pDC, CRect rect, BOOL horz, BOOL highlighted, BOOL pressed, BOOL disabled)
{
    if (style == 3)
        SendOwnerDraw(pDC, 2, rect, 0, horz, highlighted, pressed, disabled);
    else if (style == 4)
        DrawStyle4Part(pDC, rect, highlighted, pressed, disabled);
    else
        CLxScrollBarImpl::OnDrawThumb(pDC, rect, horz, highlighted, pressed, disabled);
}

void CLxScrollBar::OnDrawButton(CDC* pDC, CRect rect, BOOL horz, BOOL highlighted, BOOL pressed, BOOL first,
                                BOOL disabled)
{
    if (style == 3) {
        SendOwnerDraw(pDC, 1, rect, first, horz, highlighted, pressed, disabled);
        return;
    }
    // A mirrored horizontal bar swaps which arrow counts as first. Owner-drawn bars have returned
    // above, so their owner gets the flag unswapped.
    if (horz && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        first = !first;
    if (style != 4) {
        CLxScrollBarImpl::OnDrawButton(pDC, rect, horz, highlighted, pressed, first, disabled);
        return;
    }
    const COLORREF fill = DrawStyle4Part(pDC, rect, highlighted, pressed, disabled);
    const int glyph = horz ? (first ? GlyphTriangleLeftLarge : GlyphTriangleRightLarge)
                           : (first ? GlyphTriangleUpLarge : GlyphTriangleDownLarge);
    int variant;
    // A disabled button is filled with the face colour, so the darkness of that colour decides the
    // glyph; otherwise the fill just drawn does.
    if (disabled)
        variant = CLxDrawManager::IsDarkColor(colors.face) ? 4 : 2;
    else
        variant = MenuGlyphImages::GetVariantForBackground(fill, TRUE);
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
}

void CLxScrollBar::OnFillBackground(CDC* pDC, CRect rect, BOOL horz, BOOL highlighted, BOOL pressed, BOOL first,
                                    BOOL disabled)
{
    if (style == 3) {
        SendOwnerDraw(pDC, 0, rect, first, horz, highlighted, pressed, disabled);
        return;
    }
    if (style != 4) {
        CLxScrollBarImpl::OnFillBackground(pDC, rect, horz, highlighted, pressed, first, disabled);
        return;
    }
    // The pressed colour is optional; without it a pressed track looks like a resting one.
    const COLORREF fill = pressed && colors.pressedTrack != (COLORREF)-1 ? colors.pressedTrack : colors.face;
    CLxDrawManager dm(*pDC);
    dm.DrawRect(rect, fill, disabled ? (COLORREF)-1 : colors.trackBorder);
}

void CLxScrollBar::OnDraw(CDC* pDC)
{
    // Held by pointer so that it exists only on glass, yet lives until the painting below is done.
    std::unique_ptr<CLxDrawOnGlass> glass;
    if (onGlass)
        glass = std::make_unique<CLxDrawOnGlass>(TRUE);
    UpdateBarGeometry();
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
    ::GetScrollInfo(m_hWnd, SB_CTL, &info);
    Paint(pDC, IsWindowEnabled(), &info, POINT());
}

void CLxScrollBar::UpdateBarGeometry()
{
    CRect client;
    GetClientRect(client);
    // For a control the bar is the whole client area, so a resize changes it and callers refresh
    // it before each use.
    barRect = client;
    // SBS_HORZ is 0 and cannot be tested for, so a bar without SBS_VERT counts as horizontal.
    horizontal = (GetStyle() & SBS_VERT) == 0;
}

// ---- Messages ----

int CLxScrollBar::OnCreate(LPCREATESTRUCT)
{
    return Default() == -1 ? -1 : 0;
}

void CLxScrollBar::OnPaint()
{
    if (!IsLibraryDrawn()) {
        // The themed painter gets the first try; the system paints only when it declines.
        if (!PaintLikeTheSystem())
            Default();
        return;
    }
    CPaintDC dc(this);
    CLxMemDC memDC(dc, this);
    OnDraw(&memDC.GetDC());
}

// Under Wine's theme the system draws both arrow buttons on every paint, a few milliseconds each, however little
// of the bar changed; the painter draws the same picture and keeps the arrows.
BOOL CLxScrollBar::PaintLikeTheSystem()
{
    // This has to be settled before BeginPaint: that call validates the window, and the system's
    // own paint would then find nothing left to draw.
    if (style == 0 || !themedPainter.CanPaint(m_hWnd))
        return FALSE;
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    if (dc != nullptr)
        themedPainter.Paint(m_hWnd, dc);
    ::EndPaint(m_hWnd, &paint);
    // The update region has been validated by now, so the paint counts as handled even if no DC
    // was obtained.
    return TRUE;
}

BOOL CLxScrollBar::OnEraseBkgnd(CDC*)
{
    // The library's painting covers the background, so erasing first would only cause flicker.
    return IsLibraryDrawn() ? TRUE : static_cast<BOOL>(Default());
}

void CLxScrollBar::OnCancelMode()
{
    Default();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Done without asking IsLibraryDrawn, so a drag begun under a library look ends even if the
    // look has changed since.
    EndTracking(this, cursor);
}

void CLxScrollBar::OnLButtonDown(UINT, CPoint point)
{
    if (!IsLibraryDrawn()) {
        Default();
        return;
    }
    UpdateBarGeometry();  // a press may come before the first paint
    CLxScrollBarImpl::OnLButtonDown(this, point);
}

void CLxScrollBar::OnLButtonDblClk(UINT, CPoint point)
{
    if (!IsLibraryDrawn()) {
        Default();
        return;
    }
    // The bar may have been resized since it was last painted, so the parts are measured again
    // before the point is matched to one.
    UpdateBarGeometry();
    CLxScrollBarImpl::OnLButtonDblClk(this, point);
}

void CLxScrollBar::OnLButtonUp(UINT, CPoint point)
{
    if (!IsLibraryDrawn()) {
        Default();
        return;
    }
    UpdateBarGeometry();
    CLxScrollBarImpl::OnLButtonUp(this, point);
}

void CLxScrollBar::OnRButtonUp(UINT, CPoint)
{
    // Library-drawn bars show no context menu.
    if (!IsLibraryDrawn())
        Default();
}

void CLxScrollBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsLibraryDrawn()) {
        Default();
        return;
    }
    UpdateBarGeometry();
    // The button state comes from the message itself, which lets the shared code tell a drag from
    // plain hovering.
    CLxScrollBarImpl::OnMouseMove(this, (flags & MK_LBUTTON) != 0, point);
}

LRESULT CLxScrollBar::OnMouseLeaveMsg(WPARAM, LPARAM)
{
    if (!IsLibraryDrawn())
        return Default();
    CLxScrollBarImpl::OnMouseLeave(this);
    return 0;
}

void CLxScrollBar::OnTimer(UINT_PTR id)
{
    // The shared code returns FALSE for a timer that is not its own, and that timer then goes to
    // the system.
    if (!IsLibraryDrawn() || !CLxScrollBarImpl::OnTimer(this, id))
        Default();
}

void CLxScrollBar::OnWindowPosChanging(WINDOWPOS* pos)
{
    CScrollBar::OnWindowPosChanging(pos);
    // A bar that moves in its parent is painted where it lands. Such a move mostly comes from the parent's layout,
    // and the parent may itself have moved just before: the bar's old place then no longer shows the bar, and the
    // bits the system would copy from there stay on screen, as a bar whose place on screen is unchanged gets no paint.
    if ((pos->flags & SWP_NOMOVE) == 0)
        pos->flags |= SWP_NOCOPYBITS;
}

void CLxScrollBar::OnNcDestroy()
{
    CScrollBar::OnNcDestroy();
    // Comes after the base class is done, and nothing may touch the object afterwards. A bar with
    // autoDestroy set must have been created with new.
    if (autoDestroy)
        delete this;
}

LRESULT CLxScrollBar::OnSetControlAero(WPARAM wParam, LPARAM)
{
    // Only stores the flag; OnDraw reads it at the next paint.
    onGlass = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CLxScrollBar::OnPrintClientMsg(WPARAM wParam, LPARAM lParam)
{
    if (!IsLibraryDrawn())
        return Default();
    // Drawn straight into the caller's DC, with no paint cycle of its own. A request without
    // PRF_CLIENT draws nothing.
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

BOOL CLxScrollBar::PreTranslateMessage(MSG* pMsg)
{
    // While a part is pressed the drag follows every move at once, before the queue coalesces them.
    if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd && pressedPart != PartNone && IsLibraryDrawn()) {
        // Handled here and then swallowed with TRUE, so the same move is not dispatched a second
        // time.
        OnMouseMove(static_cast<UINT>(pMsg->wParam), CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
        return TRUE;
    }
    return CScrollBar::PreTranslateMessage(pMsg);
}

LRESULT CLxScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // What the painter keeps was drawn with the old theme, colours or settings, so it is dropped
    // before the message goes on.
    if (message == WM_THEMECHANGED || message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE)
        themedPainter.Reset();
    const BOOL scrollMessage = message == SBM_SETPOS || message == SBM_SETRANGE || message == SBM_SETRANGEREDRAW ||
                               message == SBM_SETSCROLLINFO || message == SBM_ENABLE_ARROWS ||
                               message == SBM_GETSCROLLINFO;
    // Messages sent while no window is attached skip this, since the handling reads the bar's
    // state through its handle.
    if (scrollMessage && m_hWnd != nullptr && IsLibraryDrawn())
        return InterceptScrollMessage(message, wParam, lParam);
    // The redraw flag is in lParam for SBM_SETPOS but in wParam for SBM_SETSCROLLINFO. Calls that
    // ask for no redraw have nothing to save and go on unchanged.
    const BOOL redrawingSet = (message == SBM_SETPOS && lParam != 0) || (message == SBM_SETSCROLLINFO && wParam != 0);
    if (redrawingSet && m_hWnd != nullptr)
        return SetWithoutNeedlessRedraw(message, wParam, lParam);
    return CScrollBar::WindowProc(message, wParam, lParam);
}

namespace {

// What the system's drawing of a bar control depends on: its rectangle, arrows, thumb and part states.
SCROLLBARINFO LxNativeBarPicture(HWND bar)
{
    SCROLLBARINFO info = {};
    // The system rejects the request unless the size is filled in.
    info.cbSize = sizeof(info);
    ::SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

BOOL LxForcesBarRedraw(UINT message, LPARAM lParam)
{
    // Only with SBM_SETSCROLLINFO is lParam a pointer to SCROLLINFO, so the message is tested
    // before it is read. With SIF_DISABLENOSCROLL the bar can become enabled or disabled, so it is
    // redrawn in any case.
    return message == SBM_SETSCROLLINFO && lParam != 0 &&
           (reinterpret_cast<const SCROLLINFO*>(lParam)->fMask & SIF_DISABLENOSCROLL) != 0;
}

} // namespace

// The system draws its bar again on every new position; when the thumb stays on the same pixels (most steps of a
// long list) the picture would not change, and under Wine's themed drawing a redraw costs more than the step.
LRESULT CLxScrollBar::SetWithoutNeedlessRedraw(UINT message, WPARAM wParam, LPARAM lParam)
{
    const SCROLLBARINFO before = LxNativeBarPicture(m_hWnd);
    // The value is set with the redraw flag off, because otherwise the system would paint before
    // the two pictures can be compared.
    const LRESULT result = message == SBM_SETPOS ? CScrollBar::WindowProc(message, wParam, FALSE)
                                                 : CScrollBar::WindowProc(message, FALSE, lParam);
    const SCROLLBARINFO after = LxNativeBarPicture(m_hWnd);
    // Positions are compared in pixels. If 10000 positions share 100 pixels of travel, one step
    // moves the thumb 0.01 pixel, so most steps leave these fields equal and draw nothing.
    const BOOL changed = std::memcmp(&before.rcScrollBar, &after.rcScrollBar, sizeof(before.rcScrollBar)) != 0 ||
                         before.dxyLineButton != after.dxyLineButton || before.xyThumbTop != after.xyThumbTop ||
                         before.xyThumbBottom != after.xyThumbBottom ||
                         std::memcmp(before.rgstate, after.rgstate, sizeof(before.rgstate)) != 0;
    if (changed || LxForcesBarRedraw(message, lParam))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return result;
}

LRESULT CLxScrollBar::InterceptScrollMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == SBM_ENABLE_ARROWS) {
        const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
        // Repaints only when the system accepted the call and the arrows really changed. The
        // stored value also feeds GetPaintedState, which treats a bar with both arrows off as
        // disabled.
        if (result != 0 && static_cast<UINT>(wParam) != disabledArrows) {
            disabledArrows = static_cast<UINT>(wParam);
            Repaint(this);
        }
        return result;
    }
    if (message == SBM_GETSCROLLINFO) {
        const LRESULT result = CScrollBar::WindowProc(message, wParam, lParam);
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        // The library runs the drag, so the system does not know the tracking position. It is
        // filled in when asked for, so an owner handling SB_THUMBTRACK can read it the usual way.
        if (pressedPart == PartThumb && info != nullptr && (info->fMask & SIF_TRACKPOS) != 0)
            info->nTrackPos = trackPos;
        return result;
    }
    SCROLLINFO current = {sizeof(SCROLLINFO), SIF_ALL};
    // Calls the base directly, so this query does not pass through the interception above.
    CScrollBar::WindowProc(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&current));
    // During a thumb drag new values are stored, but this method does not repaint for them.
    const BOOL dragging = pressedPart == PartThumb;
    const PaintedState before = GetPaintedState(current);
    BOOL repaint = FALSE;
    LRESULT result = 0;
    if (message == SBM_SETPOS) {
        repaint = !dragging && lParam == 1 && static_cast<int>(wParam) != current.nPos;
        result = CScrollBar::WindowProc(message, wParam, 0);
    } else if (message == SBM_SETRANGE || message == SBM_SETRANGEREDRAW) {
        repaint = !dragging && message == SBM_SETRANGEREDRAW &&
                  (static_cast<int>(wParam) != current.nMin || static_cast<int>(lParam) != current.nMax);
        // SBM_SETRANGEREDRAW is passed on as plain SBM_SETRANGE, so the system does not paint its
        // own bar over the library's.
        result = CScrollBar::WindowProc(SBM_SETRANGE, wParam, lParam);
    } else {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        // The fields are compared whatever fMask says, so an unused field may ask for a repaint.
        // The comparison of painted states below sorts that out.
        repaint = !dragging && wParam == 1 && info != nullptr &&
                  (info->nPage != current.nPage || info->nPos != current.nPos || info->nMin != current.nMin ||
                   info->nMax != current.nMax || info->nTrackPos != current.nTrackPos ||
                   (info->fMask & SIF_DISABLENOSCROLL) != 0);
        result = CScrollBar::WindowProc(message, 0, lParam);
    }
    if (repaint && !LxForcesBarRedraw(message, lParam)) {
        // A new position that leaves the thumb on the same pixels changes nothing drawn.
        SCROLLINFO now = {sizeof(SCROLLINFO), SIF_ALL};
        CScrollBar::WindowProc(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&now));
        // The disabled state and the thumb rectangle decide here: a new range with a matching page
        // and position can leave both as they were, and then nothing is drawn.
        repaint = GetPaintedState(now) != before;
    }
    if (repaint)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return result;
}

CLxScrollBar::PaintedState CLxScrollBar::GetPaintedState(const SCROLLINFO& info)
{
    UpdateBarGeometry();
    const BOOL enabled = IsWindowEnabled();
    PaintedState state;
    // A page that covers the whole range leaves nothing to scroll. For 0 to 99, a page of 100
    // gives 100 > 99 and disables the bar, while a page of 99 leaves it enabled.
    state.disabled = !enabled || disabledArrows == ESB_DISABLE_BOTH || info.nMin >= info.nMax ||
                     static_cast<int>(info.nPage) > info.nMax - info.nMin;
    // A disabled bar needs no thumb position, so none is calculated for it.
    if (!state.disabled)
        state.thumb = GetThumbRect(enabled, &info);
    return state;
}
