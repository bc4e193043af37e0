// The desktop alert's animation, timers, transparency and painting, and its caption buttons' drawing.
#include "uilib/sheets/PopupWindow.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/visual/VisualManager.h"

namespace {

// The animation type codes tested across this code. The value 999 is not an animation itself:
// ResolvedAnimationType turns it into one of the others from the system's menu settings.
constexpr int kAlertNoAnimation = 0;
constexpr int kAlertUnfold = 1;
constexpr int kAlertSlide = 2;
constexpr int kAlertFade = 3;
constexpr int kAlertSystemAnimation = 999;

// Creates a 32-bit bitmap whose pixels can be read and written through bits. Rows of 4-byte pixels
// need no padding, so an image is exactly cx * cy DWORDs and the same index means the same pixel
// in equally sized images. The caller owns the bitmap; on failure the result is null and so is
// *bits.
HBITMAP CreateAlertSection(CDC& dc, CSize size, DWORD** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<DWORD*>(pixels);
    return bitmap;
}

} // namespace

// Gives the type the animation code acts on. A fixed type is returned as it is; the system setting
// yields no animation, fade or slide, but not unfold.
int CLxPopupWindow::ResolvedAnimationType() const
{
    if (animationType != kAlertSystemAnimation)
        return animationType;
    if (!g_globalUiData.menuAnimation)
        return kAlertNoAnimation;
    return g_globalUiData.menuFade ? kAlertFade : kAlertSlide;
}

// TRUE when the alert is to be drawn translucent. An opacity of 255 is fully opaque, so it needs
// no layered window; neither does a display of 8 bits per pixel or fewer.
BOOL CLxPopupWindow::IsLayeredAlpha() const
{
    return g_globalUiData.boundEntryPoints.setLayeredWindowAttributes != nullptr &&
           g_globalUiData.bitsPerPixel > 8 && opacity < 255;
}

BOOL CLxPopupWindow::HighContrast() const
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

// The alert's own colours give way to the system's in a high-contrast scheme, so the fill and
// button hooks below ask this and not customColors alone.
BOOL CLxPopupWindow::Custom() const
{
    return customColors && !HighContrast();
}

// A button whose window does not exist is skipped, so callers need not know which buttons this
// alert has.
void CLxPopupWindow::ShowCaptionButtons(int command)
{
    for (CLxPopupWndButton* button : {&pinButton, &closeButton, &optionsButton}) {
        if (button->GetSafeHwnd() != nullptr)
            button->ShowWindow(command);
    }
}

// The window must already have WS_EX_LAYERED, or Windows rejects the call; callers therefore set
// the style first. The shadow is a separate window and gets the same alpha to match.
void CLxPopupWindow::ApplyAlpha(BYTE alpha)
{
    g_globalUiData.SetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
    if (shadowWnd != nullptr && shadowWnd->GetSafeHwnd() != nullptr)
        shadowWnd->SetTransparency(alpha);
}

// Starts opening (show) or closing the alert. With animation, it sets the starting state and a
// timer, and OnAnimationStep does the rest. Without it, opening goes straight to the finished
// state that FinishAnimation would reach, and closing sends WM_CLOSE at once. Remote sessions skip
// animation, and so does a fade at 8 bits per pixel or fewer.
void CLxPopupWindow::StartAnimation(BOOL show)
{
    const int type = ResolvedAnimationType();
    const BOOL animate = type != kAlertNoAnimation && !g_globalUiData.isRemoteSession &&
                         !(type == kAlertFade && g_globalUiData.bitsPerPixel <= 8);
    if (!animate && !show) {
        // The close is sent, not posted, so the object may be gone on return; no member may be
        // touched after it.
        SendMessage(WM_CLOSE);
        return;
    }
    if (!animate) {
        ShowCaptionButtons(SW_SHOWNOACTIVATE);
        if (shadowWnd != nullptr) {
            shadowWnd->Reposition();
            shadowShown = TRUE;
        }
        animationDone = TRUE;
        if (IsLayeredAlpha())
            ModifyStyleEx(0, WS_EX_LAYERED);
        if (autoCloseTime > 0)
            SetTimer(AutoCloseTimer, static_cast<UINT>(autoCloseTime), nullptr);
        if (hostedDialog != nullptr && hostedDialog->GetSafeHwnd() != nullptr) {
            // Shows the dialog without moving, resizing, activating or redrawing it.
            hostedDialog->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW |
                                                                SWP_NOACTIVATE | SWP_SHOWWINDOW);
            hostedDialog->ValidateRect(nullptr);
        }
        if (IsLayeredAlpha())
            ApplyAlpha(opacity);
        return;
    }
    animationDone = FALSE;
    closing = !show;
    CRect work, window;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(&window);
    // The edges nearer the work area's border stay fixed while the size changes. With a work area
    // from 0 to 1920, an alert whose left is 1600 is past the middle at 960, so its right edge is
    // the anchor.
    anchoredLeft = window.left < (work.left + work.right) / 2;
    anchoredTop = window.top < (work.top + work.bottom) / 2;
    // A fade counts in percent: opening climbs from 0 by 5 a tick, closing falls from 100 by 5.
    fadeProgress = closing ? 100 : 0;
    fadeStep = closing ? -5 : 5;
    // A zero width or height counts as 1: the step ratio below would divide by zero.
    const int w = std::max(1, static_cast<int>(finalSize.cx)), h = std::max(1, static_cast<int>(finalSize.cy));
    // The shorter side moves 10 pixels a step and the longer one in proportion, so both finish
    // together. At 300 x 100 the steps are 30 and 10, and each side takes 10 steps.
    if (w > h) {
        vertStep = 10;
        horzStep = std::max(1, 10 * w / h);
    } else {
        horzStep = 10;
        vertStep = std::max(1, 10 * h / w);
    }
    // Closing starts from the full size and shrinks. Opening starts one step large: in both
    // directions for unfold, in height alone for slide, whose width is full from the start.
    animatedSize = finalSize;
    if (show && type == kAlertUnfold)
        animatedSize = CSize(horzStep, vertStep);
    else if (show && type == kAlertSlide)
        animatedSize.cy = vertStep;
    // The live dialog would paint over the moving image. It is hidden here, printed into the image
    // by CreateAnimationImages and shown again by FinishAnimation.
    if (hostedDialog != nullptr && hostedDialog->GetSafeHwnd() != nullptr && hostedDialog->IsWindowVisible())
        hostedDialog->ShowWindow(SW_HIDE);
    SetTimer(AnimationTimer, static_cast<UINT>(animationSpeed), nullptr);
    lastAnimationTick = LxClockMilliseconds();
}

// Puts the alert in its finished state: full size, buttons, shadow and dialog visible, opacity
// applied and the auto-close timer started. It also runs when hovering stops a closing animation,
// which is how the alert comes back to full size.
void CLxPopupWindow::FinishAnimation()
{
    animatedSize = finalSize;
    KillTimer(AnimationTimer);
    ShowCaptionButtons(SW_SHOWNOACTIVATE);
    if (IsLayeredAlpha()) {
        ModifyStyleEx(0, WS_EX_LAYERED);
        // An alert under the cursor is opaque; OnHoverPoll lowers the alpha again when the cursor
        // leaves.
        ApplyAlpha(hot ? 255 : opacity);
    }
    if (shadowWnd != nullptr) {
        shadowWnd->Reposition();
        shadowShown = TRUE;
    }
    if (hostedDialog != nullptr && hostedDialog->GetSafeHwnd() != nullptr) {
        hostedDialog->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW |
                                                            SWP_NOACTIVATE | SWP_SHOWWINDOW);
        hostedDialog->ValidateRect(nullptr);
    }
    // From here on OnPaint draws the real alert instead of the animation image, so this must
    // precede the button redraw below and the repaint at the end of OnAnimationStep.
    animationDone = TRUE;
    for (CLxPopupWndButton* button : {&pinButton, &closeButton, &optionsButton}) {
        if (button->GetSafeHwnd() != nullptr)
            button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (autoCloseTime > 0)
        SetTimer(AutoCloseTimer, static_cast<UINT>(autoCloseTime), nullptr);
}

// Advances the animation by one timer tick. Returns FALSE when the alert was closed; the object is
// then gone and the caller must return without touching it. Size steps follow the elapsed time, so
// late ticks are made up: at a speed of 30, 75 ms give 75 / 30 + 0.5 = 3 steps. A fade moves by
// one fadeStep a tick, whatever the time.
BOOL CLxPopupWindow::OnAnimationStep()
{
    const int type = ResolvedAnimationType();
    const long now = LxClockMilliseconds();
    // A speed of 0 counts as 1 ms a tick instead of dividing by zero.
    int steps = static_cast<int>(static_cast<double>(now - lastAnimationTick) / std::max(1, animationSpeed) + 0.5);
    if (closing)
        steps = -steps;
    if (type == kAlertUnfold) {
        animatedSize.cx += steps * horzStep;
        animatedSize.cy += steps * vertStep;
    } else if (type == kAlertSlide) {
        animatedSize.cy += steps * vertStep;
    } else if (type == kAlertFade) {
        fadeProgress += fadeStep;
    }
    // Late ticks can overshoot in either direction; the size is held between 0 and finalSize,
    // which the tests below rely on.
    animatedSize.cx = std::max(0L, std::min(animatedSize.cx, finalSize.cx));
    animatedSize.cy = std::max(0L, std::min(animatedSize.cy, finalSize.cy));
    // A closing fade ends halfway: from 100 by -5 it reaches 50 on the tenth tick. While the alert
    // is hot it is not closed here, and the hot test below ends the animation instead.
    if (closing && !hot &&
        (animatedSize.cx == 0 || animatedSize.cy == 0 || (type == kAlertFade && fadeProgress <= 50))) {
        // The window and this object are gone when the close returns.
        SendMessage(WM_CLOSE);
        return FALSE;
    }
    // A slide ends when its height is full, as its width was full already; for an unfold a full
    // width is enough. An opening fade ends on the step to 105, so 100 is still painted.
    const BOOL complete = (type != kAlertFade && animatedSize.cy >= finalSize.cy && animatedSize.cx >= finalSize.cx) ||
                          (type == kAlertUnfold && animatedSize.cx >= finalSize.cx) ||
                          (type == kAlertFade && fadeProgress > 100) || hot;
    if (complete)
        FinishAnimation();
    // Closing shrinks the window itself towards its anchored corner. If hovering has just stopped
    // the close, FinishAnimation has set animatedSize to finalSize and this call restores the full
    // window. Opening leaves the window's size alone and repaints a growing part of the image.
    if (closing && type != kAlertFade) {
        CRect window;
        GetWindowRect(&window);
        const int x = anchoredLeft ? window.left : window.right - animatedSize.cx;
        const int y = anchoredTop ? window.top : window.bottom - animatedSize.cy;
        SetWindowPos(nullptr, x, y, animatedSize.cx, animatedSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    lastAnimationTick = now;
    return TRUE;
}

// Compares the cursor with the window rectangle on a timer, because mouse messages go to the child
// windows when the cursor is over them. Keyboard focus in the hosted dialog counts as hovering
// too. Nothing happens unless the state changes.
void CLxPopupWindow::OnHoverPoll()
{
    if (dragging)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    const BOOL nowHot = window.PtInRect(cursor) || (hostedDialog != nullptr && hostedDialog->HasFocus());
    if (nowHot == hot)
        return;
    // Stored before the transparency test because the auto-close timer and the animation steps
    // read it for opaque alerts as well.
    hot = nowHot;
    if (!IsLayeredAlpha())
        return;
    if (hot && shadowWnd != nullptr && shadowWnd->GetSafeHwnd() != nullptr && !shadowShown) {
        shadowWnd->Reposition();
        shadowShown = TRUE;
    }
    ApplyAlpha(hot ? 255 : opacity);
}

void CLxPopupWindow::OnTimer(UINT_PTR id)
{
    if (id == AnimationTimer && !animationDone) {
        // The alert no longer exists here, so even the base handler must not be called.
        if (!OnAnimationStep())
            return;
    } else if (id == AutoCloseTimer) {
        // While the alert is hovered, dragged or pinned the timer is left running, so the question
        // comes up again a full period later. The timer is killed before closing begins.
        if (!hot && !dragging && !pinned) {
            KillTimer(AutoCloseTimer);
            StartAnimation(FALSE);
        }
        // StartAnimation may have closed the window and destroyed this object, so control must not
        // reach the base call below.
        return;
    } else if (id == HoverTimer) {
        OnHoverPoll();
    }
    CWnd::OnTimer(id);
}

void CLxPopupWindow::OnPaint()
{
    CPaintDC dc(this);
    if (!animationDone)
        DrawAnimation(&dc);
    else
        OnDraw(&dc);
}

// Draws the real alert even while an animation runs. CreateAnimationImages depends on this: its
// WM_PRINT arrives here and captures the finished look rather than an animation frame.
LRESULT CLxPopupWindow::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

// The bit pointers lead into the bitmaps' own memory and become invalid with them, so both are
// cleared together. A null windowImage makes the next DrawAnimation build the images again.
void CLxPopupWindow::ReleaseAnimationImages()
{
    for (HBITMAP* image : {&screenImage, &windowImage, &fadeImage}) {
        if (*image != nullptr)
            ::DeleteObject(*image);
        *image = nullptr;
    }
    screenBits = windowBits = fadeBits = nullptr;
}

// Captures the pictures an animation needs. screenImage is what dc showed before the alert was
// drawn, windowImage is the finished alert, and fadeImage receives the blend of the two. On
// failure it returns FALSE with windowImage null, so a later paint tries again. The memory DC gets
// its old bitmap back before a successful return, leaving the images free to be selected again.
BOOL CLxPopupWindow::CreateAnimationImages(CDC* dc, CDC& memory)
{
    const CSize size = finalSize;
    HGDIOBJ old = nullptr;
    if (ResolvedAnimationType() == kAlertFade || g_globalUiData.bitsPerPixel > 8) {
        screenImage = CreateAlertSection(*dc, size, &screenBits);
        windowImage = CreateAlertSection(*dc, size, &windowBits);
        fadeImage = CreateAlertSection(*dc, size, &fadeBits);
        if (screenImage == nullptr || windowImage == nullptr || fadeImage == nullptr) {
            ReleaseAnimationImages();
            return FALSE;
        }
        old = ::SelectObject(memory.GetSafeHdc(), screenImage);
        memory.BitBlt(0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
        // The alert is printed on top of a copy of the background, so pixels it leaves unpainted
        // show what was there before.
        memcpy(windowBits, screenBits, static_cast<size_t>(size.cx) * size.cy * 4);
        ::SelectObject(memory.GetSafeHdc(), windowImage);
    } else {
        windowImage = ::CreateCompatibleBitmap(dc->GetSafeHdc(), size.cx, size.cy);
        if (windowImage == nullptr)
            return FALSE;
        old = ::SelectObject(memory.GetSafeHdc(), windowImage);
    }
    if (IsLayeredAlpha()) {
        ModifyStyleEx(0, WS_EX_LAYERED);
        ApplyAlpha(opacity);
    }
    const LPARAM flags = PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;
    SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), flags);
    // Hidden after printing, so the image contains the buttons while the live ones do not paint
    // over the animation.
    ShowCaptionButtons(SW_HIDE);
    if (hostedDialog != nullptr && hostedDialog->GetSafeHwnd() != nullptr) {
        CRect rect;
        hostedDialog->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The dialog draws from its own origin of 0, 0; moving the viewport puts it at its place
        // within the alert's image.
        memory.SetViewportOrg(rect.TopLeft());
        hostedDialog->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), flags);
        memory.SetViewportOrg(0, 0);
    }
    ::SelectObject(memory.GetSafeHdc(), old);
    return TRUE;
}

// Paints one animation frame. The images are captured on the first paint, when the window's DC can
// first be copied, and reused by the following frames.
void CLxPopupWindow::DrawAnimation(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    if (windowImage == nullptr && !CreateAnimationImages(dc, memory))
        return;
    const int type = ResolvedAnimationType();
    if (type == kAlertUnfold || type == kAlertSlide) {
        HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), windowImage);
        // The image is copied from its top left corner but placed against the anchored edges, so
        // it seems to slide in. With a client height of 200, an animated height of 50 and the
        // bottom anchored, its top 50 rows appear at y = 150.
        const int x = anchoredLeft ? client.left : client.right - animatedSize.cx;
        const int y = anchoredTop ? client.top : client.bottom - animatedSize.cy;
        dc->BitBlt(x, y, animatedSize.cx, animatedSize.cy, &memory, 0, 0, SRCCOPY);
        ::SelectObject(memory.GetSafeHdc(), old);
    } else if (type == kAlertFade && fadeBits != nullptr) {
        const size_t count = static_cast<size_t>(finalSize.cx) * finalSize.cy;
        // The last argument falls from 100 to 0 as an opening fade advances. The blend goes into a
        // third image, so both sources stay intact and rounding does not build up from frame to
        // frame.
        for (size_t i = 0; i < count; ++i)
            fadeBits[i] = CLxDrawManager::MixColors(screenBits[i], windowBits[i], 100 - fadeProgress);
        HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), fadeImage);
        dc->BitBlt(client.left, client.top, finalSize.cx, finalSize.cy, &memory, 0, 0, SRCCOPY);
        ::SelectObject(memory.GetSafeHdc(), old);
    }
}

void CLxPopupWindow::FillBackground(CDC* dc, const CRect& rect)
{
    if (Custom())
        dc->FillSolidRect(&rect, backgroundColor);
    else
        CLxVisualManager::GetInstance()->FillPopupWindowBackground(dc, rect);
}

// Fills the caption and returns the colour for its title, which OnDraw hands to DrawTitle. Without
// a background colour of its own, or in high contrast, the visual manager does both.
COLORREF CLxPopupWindow::DrawCaption(CDC* dc, const CRect& caption, int tail)
{
    COLORREF color = textColor == (COLORREF)-1 ? RGB(0, 0, 0) : textColor;
    if (backgroundColor == (COLORREF)-1 || HighContrast())
        return CLxVisualManager::GetInstance()->FillPopupWindowCaption(dc, caption, this);
    CRect fill = caption;
    // Tails 3 to 5 stick out at the top, so the fill reaches up over the strip that holds the
    // tail.
    if (tail >= 3 && tail <= 5)
        fill.top -= tailSize;
    dc->FillSolidRect(&fill, backgroundColor);
    if (smallCaption && smallCaptionGripper) {
        const int h = caption.Height();
        const int middle = caption.CenterPoint().x;
        // Seven squares as wide as the caption is high, starting 3 * h left of the middle. With a
        // height of 7, deflating by 2 on every side leaves 3 x 3 pixels.
        for (int x = middle - 3 * h; x <= middle + 3 * h; x += h) {
            CRect square(x, caption.top, x + h, caption.bottom);
            square.DeflateRect(2, 2);
            // The dot inscribed in each square: at 96 DPI it fills its 3 x 3 pixels, scaled up it is round.
            CLxDrawManager(*dc).DrawEllipse(square, color, (COLORREF)-1);
        }
    }
    return color;
}

// Draws the frame around the alert's body and then the tail's outline. Tail 1 is on the left, 2 on
// the right, 3 to 5 along the top and 6 to 8 along the bottom, both from left to right; 0 is none.
// The body gives up tailSize on the tail's side, and a gap 2 pixels deep is cut where the tail
// joins. For tail 4, width 200 and tailSize 10, the gap spans x 90 to 110 and y 10 to 12.
void CLxPopupWindow::DrawBorder(CDC* dc, const CRect& client, int tail)
{
    CRect r = client;
    const int t = tailSize;
    CRect excluded;
    switch (tail) {
    case 1: r.left += t; excluded.SetRect(r.left, r.CenterPoint().y - t, r.left + 2, r.CenterPoint().y + t); break;
    case 2: r.right -= t; excluded.SetRect(r.right - 2, r.CenterPoint().y - t, r.right, r.CenterPoint().y + t); break;
    case 3: r.top += t; excluded.SetRect(r.left + t, r.top, r.left + 2 * t, r.top + 2); break;
    case 4: r.top += t; excluded.SetRect(r.CenterPoint().x - t, r.top, r.CenterPoint().x + t, r.top + 2); break;
    case 5: r.top += t; excluded.SetRect(r.right - 2 * t, r.top, r.right - t, r.top + 2); break;
    case 6: r.bottom -= t; excluded.SetRect(t, r.bottom - 2, 2 * t, r.bottom); break;
    case 7: r.bottom -= t; excluded.SetRect(r.CenterPoint().x - t, r.bottom - 2, r.CenterPoint().x + t, r.bottom); break;
    case 8: r.bottom -= t; excluded.SetRect(r.right - 2 * t, r.bottom - 2, r.right - t, r.bottom); break;
    default: break;
    }
    if (tail != 0)
        dc->ExcludeClipRect(&excluded);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (borderColor == (COLORREF)-1 || HighContrast()) {
        if (cornerRadius > 0)
            look->DrawPopupWindowRoundedFrame(dc, r, this, cornerRadius);
        else
            look->DrawPopupWindowBorder(dc, r);
    } else if (cornerRadius > 0) {
        CPen pen(PS_SOLID, 1, borderColor);
        CPen* oldPen = dc->SelectObject(&pen);
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->RoundRect(&r, CPoint(cornerRadius + 1, cornerRadius + 1));
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    } else {
        dc->Draw3dRect(&r, borderColor, borderColor);
    }
    if (tail == 0)
        return;
    // Lifts the gap's clipping so that the tail can be drawn there. It removes the whole clip
    // region, including one the caller may have selected.
    dc->SelectClipRgn(nullptr);
    const COLORREF color =
        borderColor == (COLORREF)-1 || HighContrast() ? look->GetPopupWindowBorderColor() : borderColor;
    POINT points[3] = {};
    GetTailPoints(points, TRUE);
    CPen pen(PS_SOLID, 1, color);
    CPen* oldPen = dc->SelectObject(&pen);
    // Three points make two lines and Polyline does not close the figure, so there is no line
    // across the tail's base.
    dc->Polyline(points, 3);
    dc->SelectObject(oldPen);
}

void CLxPopupWindow::DrawTitle(CDC* dc, const CRect& caption, COLORREF color)
{
    const int g = g_globalUtils.ScaleByDPI(4);
    CRect title = caption;
    title.left += caption.Height() / 4;
    // The first button that exists, in this order, sets where the title must stop; with none it
    // may run to the caption's right end.
    for (CLxPopupWndButton* button : {&optionsButton, &pinButton, &closeButton}) {
        if (button->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        button->GetWindowRect(&rect);
        ScreenToClient(&rect);
        title.right = rect.left - g;
        break;
    }
    auto icon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL));
    if (icon != nullptr) {
        const int gap = largeCaptionFont ? g_globalUtils.ScaleByDPI(2 * g) : g_globalUtils.ScaleByDPI(g);
        const CSize size = g_globalUiData.smallIconSize;
        const int x = caption.left + gap;
        // Centres the icon vertically; one taller than the caption starts at the caption's top. A
        // caption of 24 and an icon of 16 give an offset of 4.
        const int y = caption.top + std::max(0, static_cast<int>((caption.Height() - size.cy) * 0.5 + 0.5));
        ::DrawIconEx(dc->GetSafeHdc(), x, y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        title.left = x + size.cx + gap;
    }
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return;
    const COLORREF oldColor = dc->SetTextColor(color);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(largeCaptionFont ? &g_globalUiData.largeFont : &g_globalUiData.regularFont);
    dc->DrawText(text, &title, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

// Draws the finished alert in layers: backgrounds first, then caption, border and title over them.
// While an animation runs the tail is left out.
void CLxPopupWindow::OnDraw(CDC* dc)
{
    const int tail = animationDone ? tailPosition : 0;
    CRect client;
    GetClientRect(&client);
    if (cornerRadius > 0)
        FillBackground(dc, CRect(client.left, client.bottom - cornerRadius - 1, client.right, client.bottom));
    CRect body = client;
    const int caption = GetCaptionHeight();
    // For a tail at the left, right or bottom, the body rectangle is widened or moved so that the
    // fill also covers the tail's strip. For other values it stays equal to client and the fill
    // below is skipped.
    if (tail == 1) {
        body.left -= tailSize;
        body.OffsetRect(0, caption);
    } else if (tail == 2) {
        body.right += tailSize;
        body.OffsetRect(0, caption);
    } else if (tail >= 6) {
        body.top -= caption + tailSize;
    }
    if (body != client)
        FillBackground(dc, body);
    const CRect captionRect = GetCaptionRect();
    const COLORREF color = DrawCaption(dc, captionRect, tail);
    DrawBorder(dc, client, tail);
    if (!smallCaption)
        DrawTitle(dc, captionRect, color);
}

// This and the two button hooks below return FALSE when they have drawn nothing, which leaves the
// drawing to the caller.
BOOL CLxPopupWindow::OnFillDialogBackground(CDC* dc, CWnd*, CRect rect)
{
    if (!Custom())
        return FALSE;
    dc->FillSolidRect(&rect, backgroundColor);
    return TRUE;
}

BOOL CLxPopupWindow::OnFillButton(CDC* dc, CLxPopupWndButton* button, CRect rect)
{
    if (!Custom())
        return FALSE;
    // The pressed colour shows while the cursor is over the pushed button; dragging off it brings
    // the plain background back.
    dc->FillSolidRect(&rect, button->pushed && button->hot ? pressedButtonColor : backgroundColor);
    return TRUE;
}

BOOL CLxPopupWindow::OnDrawButtonBorder(CDC* dc, CLxPopupWndButton* button, CRect rect, UINT)
{
    if (!Custom())
        return FALSE;
    // Without hovering, the border takes the background colour and so disappears into it.
    const COLORREF color = button->hot ? borderColor : backgroundColor;
    dc->Draw3dRect(&rect, color, color);
    return TRUE;
}

COLORREF CLxPopupWindow::GetTextColor(CLxPopupDlg*, BOOL inCaption, BOOL buttonFlag)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (!inCaption)
        return textColor != (COLORREF)-1 ? textColor : look->GetPopupWindowTextColor(this);
    // The same condition as in DrawCaption, so caption text and caption fill come from the same
    // source.
    if (backgroundColor != (COLORREF)-1 && !HighContrast())
        return textColor;
    return look->GetPopupWindowCaptionTextColor(this, buttonFlag);
}

COLORREF CLxPopupWindow::GetLinkTextColor(CLxPopupDlg*, BOOL hover)
{
    const COLORREF custom = hover ? hoverLinkColor : linkColor;
    if (custom != (COLORREF)-1 && !HighContrast())
        return custom;
    return CLxVisualManager::GetInstance()->GetPopupWindowLinkColor(this, hover);
}

// Looks for the alert as the parent's parent first, then as the parent itself, so a button works
// inside a hosted dialog or directly on the alert. A found alert is remembered; a failed search is
// repeated on the next call.
CLxPopupWindow* CLxPopupWndButton::GetOwnerAlert()
{
    if (alert != nullptr)
        return alert;
    CWnd* parent = GetParent();
    if (parent != nullptr)
        alert = DYNAMIC_DOWNCAST(CLxPopupWindow, parent->GetParent());
    if (alert == nullptr)
        alert = DYNAMIC_DOWNCAST(CLxPopupWindow, parent);
    return alert;
}

// The alert's own colours come first; the visual manager fills the button when there is no alert
// or it declines.
void CLxPopupWndButton::OnFillBackground(CDC* dc, const CRect& rect)
{
    CLxPopupWindow* owner = GetOwnerAlert();
    if (owner == nullptr || !owner->OnFillButton(dc, this, rect))
        CLxVisualManager::GetInstance()->FillPopupWindowButton(dc, rect, this);
}

void CLxPopupWndButton::OnDrawBorder(CDC* dc, CRect& rect, UINT state)
{
    CLxPopupWindow* owner = GetOwnerAlert();
    if (owner == nullptr || !owner->OnDrawButtonBorder(dc, this, rect, state))
        CLxVisualManager::GetInstance()->DrawPopupWindowButtonBorder(dc, rect, this);
}

// A button themed by the visual manager gets no further content drawn here, unless its alert uses
// custom colours.
void CLxPopupWndButton::OnDraw(CDC* dc, const CRect& rect, UINT state)
{
    CLxPopupWindow* owner = GetOwnerAlert();
    if ((owner == nullptr || !owner->customColors) && CLxVisualManager::GetInstance()->IsPopupWindowButtonThemed(this))
        return;
    CLxButton::OnDraw(dc, rect, state);
}
