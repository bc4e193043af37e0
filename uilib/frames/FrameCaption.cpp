/*
 * Takes over a frame window's caption, borders, caption buttons, region and shadow when the active
 * look draws them itself. Each answer combines three sources: the look, the host (which also
 * speaks for the ribbon) and the frame's current styles. Hit codes tie the button handling
 * together: the hit test finds a button, tracking makes it hot, a press records it and a release
 * over it posts its system command. OnFrameCreated must run before any look changes the styles,
 * because later steps rely on the border and caption it recorded. OnChangeVisualManager brings
 * frame, shadow and buttons into line with a new look.
 */
#include "framework/Pch.h"
#include "uilib/frames/FrameCaption.h"

#include <algorithm>
#include <vector>

#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/dialogs/DlgImpl.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Repaints the non-client area at once and leaves the child windows alone.
constexpr UINT kRedrawFrame = RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW;
constexpr UINT kRedrawBar = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
constexpr UINT kRedrawBarAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
// Shared by FrameBorders and OnNcCalcSize: the caption rectangle and the client area fit together
// only while both use the same width.
constexpr int kOwnBorder = 3;

// The list is a function static, so it exists as soon as the first caption is constructed. It
// holds plain pointers and owns none of them.
std::vector<CLxFrameCaption*>& LiveCaptions()
{
    static std::vector<CLxFrameCaption*> captions;
    return captions;
}

CLxDialogLook& Look()
{
    return CLxDialogLook::Get();
}

BOOL IsCaptionButtonHit(UINT hit)
{
    return hit == kHitCloseButton || hit == kHitMaxButton || hit == kHitMinButton;
}

BOOL IsVisibleWindow(HWND hwnd)
{
    return hwnd != nullptr && ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
}

// The auto-hide task-bar edges, looked up once.
int AutoHideEdges()
{
    // Element 0 holds the edge bits and element 1 tells that they were looked up. Until something
    // resets element 1, later calls return the stored bits.
    if (!g_globalUiData.autoHideTaskbarEdges[1]) {
        g_globalUiData.UpdateAutoHideTaskbars();
        g_globalUiData.autoHideTaskbarEdges[1] = TRUE;
    }
    return g_globalUiData.autoHideTaskbarEdges[0];
}

void RedrawToolbarUnderlines(HWND bar)
{
    ::RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

} // namespace

CLxFrameCaption::CLxFrameCaption(CFrameWnd* frame, CLxFrameCaptionHost* host) : m_frame(frame), m_host(host)
{
    // The starting point for the comparison in ApplyOwnerDrawnFrame, which needs to know what the
    // look did before a change.
    m_lastOwnerDrawn = Look().IsOwnerDrawnFrame();
    m_lastOwnBorder = Look().IsOwnerDrawnFrameBorder();
    LiveCaptions().push_back(this);
}

CLxFrameCaption::~CLxFrameCaption()
{
    auto& live = LiveCaptions();
    // The caption leaves the list before its parts are deleted, so FromFrame cannot hand out a
    // pointer to a destroyed object.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    while (!m_captionButtons.IsEmpty())
        delete m_captionButtons.RemoveHead();
    delete m_shadow;
    m_shadow = nullptr;
}

UINT CLxFrameCaption::PreCloseFrameMessage()
{
    // Registering the same string gives the same id throughout the session, so the static only
    // saves repeated calls.
    static const UINT message = ::RegisterWindowMessageW(L"LXM_PRECLOSEFRAME");
    return message;
}

CLxFrameCaption* CLxFrameCaption::FromFrame(HWND frame)
{
    // A caption whose frame has no window yet also has a null handle; without this test a null
    // argument would match it.
    if (frame == nullptr)
        return nullptr;
    for (CLxFrameCaption* caption : LiveCaptions()) {
        if (caption->m_frame != nullptr && caption->m_frame->GetSafeHwnd() == frame)
            return caption;
    }
    return nullptr;
}

BOOL CLxFrameCaption::IsOwnerDrawCaption()
{
    // An in-place active frame or one with a Windows menu keeps the system caption even when the
    // look draws frames.
    return Look().IsOwnerDrawnFrame() && !Host().IsInPlaceActive() && !Host().HasWindowsMenu();
}

BOOL CLxFrameCaption::HasRibbonCaption()
{
    HWND ribbon = Host().RibbonWindow();
    if (ribbon == nullptr || !::IsWindow(ribbon) || !Host().RibbonReplacesCaption())
        return FALSE;
    // A hidden ribbon still counts in full screen and while the frame itself is hidden, so sizes
    // computed before the first show already allow for the ribbon's caption.
    return ::IsWindowVisible(ribbon) || Host().IsFullScreen() || !m_frame->IsWindowVisible();
}

void CLxFrameCaption::OnFrameCreated()
{
    const DWORD style = m_frame->GetStyle();
    m_hadBorderAtCreate = (style & WS_BORDER) != 0;
    m_hadCaptionAtCreate = (style & WS_CAPTION) != 0;
}

int CLxFrameCaption::CaptionHeight() const
{
    return ::GetSystemMetrics((m_frame->GetExStyle() & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
}

CSize CLxFrameCaption::FrameBorders()
{
    // A minimised or maximised frame counts as borderless here, so its caption starts at the
    // window's edge.
    if (m_frame->IsIconic() || m_frame->IsZoomed())
        return CSize(0, 0);
    if (!Look().IsDwmCompositionEnabled() && Look().IsOwnerDrawnFrameBorder() && !Host().IsMDIChild())
        return CSize(kOwnBorder, kOwnBorder);
    return g_globalUtils.GetWindowBorders(m_frame);
}

CSize CLxFrameCaption::SystemBorders()
{
    // What the default non-client handling takes off, which may differ from the library's border size for the
    // style (a thick frame without WS_BORDER keeps its full width on some systems). A caption adds to the top
    // only, so the right and bottom edges give the borders.
    CRect frame(0, 0, 0, 0);
    // An empty rectangle grown by the style has the border widths as its right and bottom edges: a
    // result of (-8, -8, 8, 8) gives 8 x 8.
    if (!::AdjustWindowRectEx(&frame, m_frame->GetStyle(), FALSE, m_frame->GetExStyle()))
        return g_globalUtils.GetWindowBorders(m_frame);
    return CSize(frame.right, frame.bottom);
}

CRect CLxFrameCaption::GetCaptionRect()
{
    // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME, so a frame that lost only WS_BORDER still
    // passes. A frame created with a caption passes whatever its present style.
    if (m_frame->GetSafeHwnd() == nullptr || ((m_frame->GetStyle() & WS_CAPTION) == 0 && !m_hadCaptionAtCreate))
        return CRect();
    const BOOL minimized = m_frame->IsIconic();
    const CSize borders = FrameBorders();
    const int height = CaptionHeight();
    // Window coordinates straight from the window rectangle: the system's frame may be a pixel wider than
    // the borders the library computes for a style without WS_BORDER, so the client origin is no anchor.
    CRect window;
    m_frame->GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    // With a window 800 wide, borders of 3 x 3 and a caption height of 23, this gives (3, 3, 797,
    // 26).
    CRect caption(window.left + borders.cx, window.top + borders.cy, window.right - borders.cx,
                  window.top + borders.cy + height);
    // Minimised, the borders are 0 and the caption is centred vertically: 23 high in a window of
    // 31, it moves down by 4.
    if (minimized) {
        caption.DeflateRect(::GetSystemMetrics(SM_CXDLGFRAME), 0);
        caption.OffsetRect(0, (window.Height() - height) / 2);
    }
    return caption;
}

CLxFrameCaptionButton* CLxFrameCaption::FindCaptionButton(UINT hitCode) const
{
    return ::FindCaptionButton(m_captionButtons, hitCode);
}

void CLxFrameCaption::PlaceCaptionButtons(const CRect& caption)
{
    CSize size = Look().GetFrameCaptionButtonSize(FALSE);
    // A look that gives no button size gets the system's close button size.
    if (size == CSize(0, 0))
        size = g_globalUtils.GetSystemCaptionButtonSize(m_frame, SC_CLOSE);
    // The buttons stay at least 2 pixels lower than the caption. The rest is halved to centre
    // them: 15 high in a caption of 23 leaves 4 above. Maximised, they start at the caption's top
    // edge.
    size.cy = std::min<int>(size.cy, caption.Height() - 2);
    const int spare = m_frame->IsZoomed() ? 0 : std::max(0, static_cast<int>(caption.Height() - size.cy) / 2);
    ::PlaceCaptionButtons(m_captionButtons, caption, size, spare);
}

void CLxFrameCaption::DeleteCaptionButtons()
{
    if (m_captionButtons.IsEmpty())
        return;
    // Tracking ends while the button objects still exist; only then are they deleted.
    StopCaptionButtonsTracking();
    while (!m_captionButtons.IsEmpty())
        delete m_captionButtons.RemoveHead();
}

void CLxFrameCaption::UpdateCaptionButtons()
{
    if (m_frame->GetSafeHwnd() == nullptr || !IsOwnerDrawCaption())
        return;
    const DWORD style = m_frame->GetStyle();
    // Buttons are created only into an empty list, so a filled list keeps its buttons even if the
    // box styles change. Close needs a system menu; the other two also need their style bits.
    if (HasRibbonCaption()) {
        // The ribbon draws the caption and its own buttons: none of the frame's may lie hidden under it.
        DeleteCaptionButtons();
    } else if (m_captionButtons.IsEmpty() && (style & WS_SYSMENU) != 0 &&
               ::IsMenu(::GetSystemMenu(m_frame->GetSafeHwnd(), FALSE))) {
        m_captionButtons.AddTail(new CLxFrameCaptionButton(kHitCloseButton));
        if (style & WS_MAXIMIZEBOX)
            m_captionButtons.AddTail(new CLxFrameCaptionButton(kHitMaxButton));
        if (style & WS_MINIMIZEBOX)
            m_captionButtons.AddTail(new CLxFrameCaptionButton(kHitMinButton));
    }
    const CRect caption = GetCaptionRect();
    // The look places the buttons first; the standard placement runs only when it answers FALSE.
    // The list is passed even when it is empty.
    if (!caption.IsRectEmpty() && !Look().DrawFrameCaptionButton(m_frame, m_captionButtons, caption))
        PlaceCaptionButtons(caption);
    // Sent, not posted, so that handlers have finished before the frame is repainted.
    m_frame->SendMessage(LXM_ONAFTERUPDATECAPTION, 0, 0);
    m_frame->RedrawWindow(nullptr, nullptr, kRedrawFrame);
}

// Adjusts the proposed window rectangle in place to become the client rectangle. Where it returns
// 0, the arithmetic relies on the default handling still taking the system borders off; 1 marks
// the rectangle as final.
int CLxFrameCaption::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    if (params == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return 0;
    RECT& client = params->rgrc[0];
    const CSize borders = g_globalUtils.GetWindowBorders(m_frame);
    // The frame's own WS_MAXIMIZE bit: while a forced layout resizes the frame it holds the same value as
    // g_globalUtils.isAdjustingMaximized, which is set from that bit.
    const BOOL maximized = m_frame->IsZoomed();
    const BOOL composition = Look().IsDwmCompositionEnabled();
    const BOOL ribbonCaption = HasRibbonCaption();
    BOOL handled = FALSE;
    if (ribbonCaption && composition) {
        // A visible maximised or full-screen frame beside an auto-hide task bar keeps the
        // rectangle as proposed. In other cases the sides and bottom lose the border width, while
        // the top stays for the ribbon.
        const BOOL keep = (maximized || Host().IsFullScreen()) && AutoHideEdges() != 0 && m_frame->IsWindowVisible();
        if (!keep) {
            // The ribbon draws into the top border itself.
            client.left += borders.cx;
            client.right -= borders.cx;
            client.bottom -= borders.cy;
        }
        handled = TRUE;
    }
    HWND statusBar = Host().RibbonStatusBarWindow();
    if (statusBar != nullptr && ::IsWindow(statusBar) &&
        (::IsWindowVisible(statusBar) || !m_frame->IsWindowVisible())) {
        // The client area grows into the bottom border so that the status bar can paint there.
        // This comes before the early return, so it also applies to a composed ribbon frame, and
        // the host is told the result either way.
        const BOOL extend =
            IsOwnerDrawCaption() && CLxVisualManager::GetInstance()->IsOwnerDrawnMainFrameCaption() && !maximized;
        if (extend)
            client.bottom += Look().IsOwnerDrawnFrameBorder() ? kOwnBorder : SystemBorders().cy;
        Host().SetStatusBarInBorder(extend);
    }
    if (handled)
        return 1;
    const BOOL ownerDrawn = IsOwnerDrawCaption();
    // Makes room for the caption drawn by the look. A ribbon caption needs none, because the
    // ribbon lies in the client area and draws the caption itself.
    if (!ribbonCaption && ownerDrawn && m_hadCaptionAtCreate)
        client.top += ::GetSystemMetrics(SM_CYCAPTION);
    // With system borders of 8, the left edge moves by 3 - 8 = -5, and the default handling then
    // adds 8, leaving 3. The other edges work the same way.
    if (Look().IsOwnerDrawnFrame() && !composition && Look().IsOwnerDrawnFrameBorder() && !maximized &&
        !Host().HasWindowsMenu() && !Host().IsInPlaceActive()) {
        // The default handling takes the system borders off next; what stays is the look's 3 pixels.
        client.left += kOwnBorder - borders.cx;
        client.top += kOwnBorder - borders.cy;
        client.right += borders.cx - kOwnBorder;
        client.bottom += borders.cy - kOwnBorder;
    }
    // A maximised frame with its own or a ribbon caption keeps the rectangle as it stands, without
    // a further deduction for system borders.
    return maximized && (ribbonCaption || ownerDrawn) ? 1 : 0;
}

BOOL CLxFrameCaption::OnNcPaint()
{
    if (g_globalUiData.updatingMetrics || m_frame->GetSafeHwnd() == nullptr)
        return FALSE;
    // Besides the frame's own caption, a ribbon caption is painted here too when there is no
    // composition. m_redrawRect is empty for an ordinary paint and holds one button's rectangle
    // during RedrawCaptionButton.
    if (!IsOwnerDrawCaption() && !(HasRibbonCaption() && !Look().IsDwmCompositionEnabled()))
        return FALSE;
    return Look().DrawFrameNonClient(m_frame, m_captionButtons, m_redrawRect);
}

BOOL CLxFrameCaption::PaintNonClient(CDC* dc)
{
    return Look().DrawFrameNonClient(dc, m_frame, m_captionButtons);
}

UINT CLxFrameCaption::OnNcHitTest(CPoint screenPoint)
{
    if (m_frame->GetSafeHwnd() == nullptr)
        return 0;
    // The answers are tried in order: the compositor for a ribbon that allows it, the sizing
    // border, the buttons, then the caption. A result of 0 means that none of them claimed the
    // point.
    HWND ribbon = Host().RibbonWindow();
    if (IsVisibleWindow(ribbon) && Host().RibbonReplacesCaption() && Host().RibbonLetsSystemHitTest() &&
        Look().IsDwmCompositionEnabled())
        return static_cast<UINT>(g_globalUiData.DwmDefWindowProc(m_frame->GetSafeHwnd(), WM_NCHITTEST, 0,
                                                                 MAKELPARAM(screenPoint.x, screenPoint.y)));
    if (!IsOwnerDrawCaption())
        return 0;
    // The border goes before the buttons, so a button that reaches the frame's edge does not cover
    // the sizing strip.
    if (const UINT edge = HitTestSizingBorder(screenPoint))
        return edge;
    CRect window;
    m_frame->GetWindowRect(&window);
    // Button and caption rectangles are in window coordinates, so the screen point is moved by the
    // window's corner.
    const CPoint point = screenPoint - window.TopLeft();
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxFrameCaptionButton*>(m_captionButtons.GetNext(pos));
        if (button->GetRect().PtInRect(point))
            return button->GetHitCode();
    }
    const CRect caption = GetCaptionRect();
    if (!caption.PtInRect(point))
        return 0;
    if ((m_frame->GetStyle() & WS_SYSMENU) == 0)
        return HTCAPTION;
    // With a small icon of 16 pixels, the first 18 pixels of the caption open the system menu.
    // Maximised, the border width is added.
    int iconWidth = ::GetSystemMetrics(SM_CXSMICON) + 2;
    if (m_frame->IsZoomed())
        iconWidth += g_globalUtils.GetWindowBorders(m_frame).cx;
    return point.x < caption.left + iconWidth ? HTSYSMENU : HTCAPTION;
}

UINT CLxFrameCaption::HitTestSizingBorder(CPoint screen)
{
    // The look draws the borders of its own width, which the system does not take for sizing borders once the
    // frame lost WS_BORDER (it answers HTNOWHERE there): without these codes the frame could not be sized at all.
    if ((m_frame->GetStyle() & WS_THICKFRAME) == 0 || m_frame->IsZoomed() || m_frame->IsIconic() ||
        Host().IsFullScreen())
        return 0;
    CRect window;
    m_frame->GetWindowRect(&window);
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    if (!window.PtInRect(screen) || client.PtInRect(screen))
        return 0;
    constexpr int kLeast = 4;
    // The narrower side sets the strip's width, with 4 pixels as the least: a border of 3 still
    // gives a strip of 4. The top strip uses this width as well, since the gap above the client
    // area includes the caption.
    const int side = std::max<int>(kLeast, std::min<int>(client.left - window.left, window.right - client.right));
    const int bottom = std::max<int>(kLeast, window.bottom - client.bottom);
    // Corners reach one caption height along each edge. With 23, a point on the top strip 10
    // pixels from the left gives HTTOPLEFT, and one 40 pixels from it gives HTTOP in a wide frame.
    const int corner = ::GetSystemMetrics(SM_CYCAPTION);
    const BOOL nearLeft = screen.x < window.left + corner;
    const BOOL nearRight = screen.x >= window.right - corner;
    const BOOL nearTop = screen.y < window.top + corner;
    const BOOL nearBottom = screen.y >= window.bottom - corner;
    if (screen.y < window.top + side)
        return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
    if (screen.y >= window.bottom - bottom)
        return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
    if (screen.x < window.left + side)
        return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
    if (screen.x >= window.right - side)
        return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
    return 0;
}

void CLxFrameCaption::ShowShadowForActivation(BOOL active)
{
    // A disabled frame, for example behind a modal dialog, shows no shadow even when it counts as
    // active.
    if (m_shadow != nullptr)
        m_shadow->Show((active || Host().IsStayActive()) && m_frame->IsWindowEnabled());
}

BOOL CLxFrameCaption::OnNcActivate(BOOL active)
{
    if (Host().IsInPlaceActive() || m_frame->GetSafeHwnd() == nullptr)
        return FALSE;
    HWND ribbon = Host().RibbonWindow();
    const BOOL ribbonShown = IsVisibleWindow(ribbon);
    if (!active && ribbonShown)
        Host().RibbonDeactivate(FALSE);
    // A hidden frame has nothing to repaint. The visual manager drops it, except during loading,
    // when the frame is still on its way to being shown.
    if (!m_frame->IsWindowVisible()) {
        if (!Host().IsInLoadFrame())
            CLxVisualManager::GetInstance()->ForgetFrameWindow(m_frame);
        return FALSE;
    }
    const BOOL answer = Look().OnFrameNcActivate(m_frame, active);
    BOOL redrawn = FALSE;
    // A host that stays active keeps the ribbon's active appearance though the frame was
    // deactivated. The frame is repainted here only if the look handled the activation; the flag
    // avoids a second repaint below.
    if (ribbonShown && Host().RibbonReplacesCaption()) {
        Host().RibbonSetActiveFrameState(active || Host().IsStayActive());
        if (answer) {
            ::RedrawWindow(ribbon, nullptr, nullptr, kRedrawBarAll);
            m_frame->RedrawWindow(nullptr, nullptr, kRedrawFrame);
            redrawn = TRUE;
        }
    }
    HWND statusBar = Host().RibbonStatusBarWindow();
    if (statusBar != nullptr && ::IsWindow(statusBar))
        ::RedrawWindow(statusBar, nullptr, nullptr, kRedrawBar);
    // The whole frame: an empty rectangle would invalidate nothing and leave the caption in its old state.
    if (!redrawn && IsOwnerDrawCaption())
        m_frame->RedrawWindow(nullptr, nullptr, kRedrawFrame);
    ShowShadowForActivation(active);
    // With composition on, the answer is FALSE even when the look handled the change.
    return answer && !Look().IsDwmCompositionEnabled();
}

void CLxFrameCaption::OnNcMouseMove(UINT, CPoint screenPoint)
{
    if (IsOwnerDrawCaption() && !m_captionTrackingOff)
        TrackCaptionButtons(screenPoint);
}

void CLxFrameCaption::OnMouseMove(CPoint clientPoint)
{
    if (!IsOwnerDrawCaption())
        return;
    CPoint screen = clientPoint;
    m_frame->ClientToScreen(&screen);
    TrackCaptionButtons(screen);
}

void CLxFrameCaption::TrackCaptionButtons(CPoint screenPoint)
{
    // While a popup menu is open, the hot button stays as it is.
    if (GetActivePopupMenu() != nullptr)
        return;
    // A hidden button under the pointer does not become hot.
    CLxFrameCaptionButton* button = FindCaptionButton(OnNcHitTest(screenPoint));
    TrackCaptionButton(button != nullptr && !button->m_hidden ? button : nullptr, *m_frame);
}

void CLxFrameCaption::OnLButtonDown(CPoint)
{
    // The press goes to the button that tracking made hot, not to the one under the passed point.
    // Without a hot button nothing is recorded, and the release does nothing.
    if (CLxFrameCaptionButton* hot = FindCaptionButton(m_hotCaptionButton)) {
        m_pressedCaptionButton = m_hotCaptionButton;
        hot->m_pressed = TRUE;
        RedrawCaptionButton(hot);
    }
}

void CLxFrameCaption::OnLButtonUp(CPoint clientPoint)
{
    if (!IsOwnerDrawCaption() || m_captionTrackingOff || !IsCaptionButtonHit(m_pressedCaptionButton))
        return;
    // The pressed code and the release point's hit are taken before tracking stops, so the
    // decision below does not depend on what stopping resets. Releasing elsewhere cancels the
    // click.
    const UINT pressed = m_pressedCaptionButton;
    CPoint screen = clientPoint;
    m_frame->ClientToScreen(&screen);
    const UINT releasedOver = OnNcHitTest(screen);
    StopCaptionButtonsTracking();
    const CLxFrameCaptionButton* button = FindCaptionButton(pressed);
    if (releasedOver != pressed || button == nullptr)
        return;
    const UINT command = button->GetSysCommand(*m_frame);
    // Descendants hear of the closing synchronously, ahead of the close command. The command
    // itself is posted, so this handler has returned before the frame acts on it.
    if (command == SC_CLOSE)
        m_frame->SendMessageToDescendants(PreCloseFrameMessage(), 0, 0, TRUE, TRUE);
    m_frame->PostMessage(WM_SYSCOMMAND, command, 0);
}

void CLxFrameCaption::RedrawCaptionButton(CLxFrameCaptionButton* button)
{
    if (button == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return;
    // The look may limit its painting to the one button.
    m_redrawRect = button->GetRect();
    // OnNcPaint reads m_redrawRect during this call, so the message has to be sent, not posted.
    // The rectangle is emptied afterwards, or later paints would stay limited to this button.
    m_frame->SendMessage(WM_NCPAINT, 1, 0);
    m_redrawRect.SetRectEmpty();
    m_frame->UpdateWindow();
}

void CLxFrameCaption::OnSetText(LPCTSTR)
{
    // The ribbon paints the title when it replaces the caption, so a new text needs a repaint of
    // the ribbon.
    HWND ribbon = Host().RibbonWindow();
    if (IsVisibleWindow(ribbon) && Host().RibbonReplacesCaption())
        ::RedrawWindow(ribbon, nullptr, nullptr, kRedrawBar);
}

void CLxFrameCaption::GetMaximizedRect(CRect& rect)
{
    rect.SetRectEmpty();
    CRect window;
    m_frame->GetWindowRect(&window);
    // The monitor is chosen by the centre of the restored position, since a minimised or maximised
    // window's current rectangle need not lie where the frame belongs.
    if (m_frame->IsIconic() || m_frame->IsZoomed()) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof(placement);
        if (m_frame->GetWindowPlacement(&placement))
            window = placement.rcNormalPosition;
    }
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromPoint(window.CenterPoint(), MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info)) {
        const CRect work(info.rcWork);
        // The maximised position is relative to the monitor, not to the desktop. On a monitor at
        // (1920, 0) with a work area starting at (1920, 40), the offset is (0, 40).
        const CPoint offset(std::abs(work.left - info.rcMonitor.left), std::abs(work.top - info.rcMonitor.top));
        rect = CRect(offset, work.Size());
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rect, 0);
    }
    // Under composition a ribbon frame starts at the monitor's corner; the size stays that of the
    // work area.
    if (HasRibbonCaption() && Look().IsDwmCompositionEnabled())
        rect.MoveToXY(0, 0);
    // An auto-hide task bar must stay reachable: leave 2 pixels on its edge.
    const int edges = AutoHideEdges();
    // The bits stand for bottom (8), top (4), right (2) and left (1) and can combine: 9 takes 2
    // pixels off the bottom and 2 off the left.
    if (edges & 8)
        rect.bottom -= 2;
    if (edges & 4)
        rect.top += 2;
    if (edges & 2)
        rect.right -= 2;
    if (edges & 1)
        rect.left += 2;
}

BOOL CLxFrameCaption::KeepsSystemMaximizedSize()
{
    // A frame that still has WS_BORDER and no ribbon caption is left to the system's own maximised
    // size. OnGetMinMaxInfo and OnWindowPosChanging share this test so that they agree.
    return (m_frame->GetStyle() & WS_BORDER) != 0 && !HasRibbonCaption();
}

void CLxFrameCaption::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (info == nullptr || m_frame->GetSafeHwnd() == nullptr || KeepsSystemMaximizedSize())
        return;
    CRect rect;
    GetMaximizedRect(rect);
    info->ptMaxPosition = rect.TopLeft();
    info->ptMaxSize = CPoint(rect.Width(), rect.Height());
    // Without composition, a ribbon frame also gets the system's least tracking size.
    if (HasRibbonCaption() && !Look().IsDwmCompositionEnabled())
        info->ptMinTrackSize = CPoint(::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK));
}

void CLxFrameCaption::OnWindowPosChanging(int& cx, int& cy)
{
    if (m_frame->GetSafeHwnd() == nullptr || KeepsSystemMaximizedSize())
        return;
    CRect rect;
    GetMaximizedRect(rect);
    // This is an upper bound only and applies whether or not the frame is maximised: with a limit
    // of 1920, a width of 2000 becomes 1920 and one of 800 stays.
    cx = std::min<int>(cx, rect.Width());
    cy = std::min<int>(cy, rect.Height());
}

void CLxFrameCaption::UpdateRegion(int cx, int cy)
{
    // Setting a region sends window-position messages of its own; the flag keeps them out.
    m_inRegionUpdate = TRUE;
    // The old value is put back rather than FALSE, so a region update inside a running dock layout
    // does not end that layout's suspension.
    const BOOL oldSuspension = g_dockLayoutApplying;
    if (Host().HasDockManager())
        g_dockLayoutApplying = TRUE;
    m_hasRegion = Look().UpdateFrameRegion(m_frame, cx, cy);
    g_dockLayoutApplying = oldSuspension;
    m_inRegionUpdate = FALSE;
}

void CLxFrameCaption::OnWindowPosChanged(const WINDOWPOS* pos)
{
    if (pos == nullptr || m_inRegionUpdate || Host().IsInPlaceActive() || m_frame->GetSafeHwnd() == nullptr)
        return;
    const BOOL sized = (pos->flags & SWP_NOSIZE) == 0;
    HWND ribbon = Host().RibbonWindow();
    const BOOL hasRibbon = ribbon != nullptr && ::IsWindow(ribbon);
    // The ribbon takes its new size before the region is computed. A minimised frame's size is not
    // passed on.
    if (sized && hasRibbon && !m_frame->IsIconic())
        Host().RibbonSize(pos->cx, pos->cy);
    // A plain move changes neither the size nor the frame, so the region stays valid.
    if (!sized && (pos->flags & SWP_FRAMECHANGED) == 0)
        return;
    if (!hasRibbon && !IsOwnerDrawCaption())
        return;
    CSize size(pos->cx, pos->cy);
    // A frame change without a size change carries the size its caller passed, which need not be the window's
    // (often 0 x 0): the region takes the window's own size then.
    if (!sized) {
        CRect window;
        m_frame->GetWindowRect(&window);
        size = window.Size();
    }
    UpdateRegion(size.cx, size.cy);
}

void CLxFrameCaption::OnMaximizedFrameMoved(const WINDOWPOS* pos)
{
    if (pos == nullptr || (pos->flags & SWP_FRAMECHANGED) != 0 || m_frame->GetSafeHwnd() == nullptr ||
        !m_frame->IsZoomed())
        return;
    HWND ribbon = Host().RibbonWindow();
    // Applies to frames with a ribbon or an owner-drawn caption; other frames are left to the
    // system.
    if ((ribbon == nullptr || !::IsWindow(ribbon)) && !IsOwnerDrawCaption())
        return;
    // Maximised, the frame stops short of the auto-hide task bar's edge; moved, it leaves the maximised state.
    if (AutoHideEdges() != 0 && (pos->flags & SWP_NOMOVE) == 0)
        m_frame->ShowWindow(SW_RESTORE);
}

// The low four bits of a system command belong to the system and are masked off, so 0xF022 still
// counts as SC_MINIMIZE (0xF020).
void CLxFrameCaption::OnSysCommand(UINT command, LPARAM)
{
    // The sides go before the minimise animation starts.
    if (m_shadow != nullptr && (command & 0xFFF0) == SC_MINIMIZE)
        m_shadow->ShowSides(FALSE);
}

void CLxFrameCaption::OnActivateApp(BOOL active)
{
    if (Host().IsInPlaceActive() || m_frame->GetSafeHwnd() == nullptr)
        return;
    Look().OnFrameActivateApp(m_frame, active);
    if (!active) {
        if (IsVisibleWindow(Host().RibbonWindow()))
            Host().RibbonDeactivate(TRUE);
        // Underlines shown for the moment (element 0) go away with the activation, unless element
        // 1 keeps them on. The flag is cleared before the toolbars repaint, so they can draw
        // without the underlines.
        if (g_globalUiData.showKeyboardCues[0] && !g_globalUiData.showKeyboardCues[1]) {
            g_globalUiData.showKeyboardCues[0] = 0;
            LxToolbarLookServices().ForEachToolBar(RedrawToolbarUnderlines);
        }
    }
    // Unlike ShowShadowForActivation, this does not ask whether the host stays active: the shadow
    // goes when the application loses activation.
    if (m_shadow != nullptr)
        m_shadow->Show(active && m_frame->IsWindowEnabled());
    Host().CloseNavigator();
}

void CLxFrameCaption::UpdateShadowManager()
{
    const DWORD style = m_frame->GetStyle();
    // Only an independent top-level frame gets a shadow; MDI children, child windows, in-place
    // frames and frames with a Windows menu do not.
    const BOOL wanted = Look().AreFrameShadowsEnabled() && !Host().IsMDIChild() && (style & WS_CHILD) == 0 &&
                        !Host().HasWindowsMenu() && !Host().IsInPlaceActive();
    if (!wanted) {
        if (!g_globalUiData.shadowsSupported)
            g_globalUtils.EnableWindowShadow(m_frame, FALSE);
        delete m_shadow;
        m_shadow = nullptr;
        return;
    }
    // Where the library's own shadows are not supported, the window's built-in shadow is switched
    // on instead and no manager is made.
    if (!g_globalUiData.shadowsSupported) {
        g_globalUtils.EnableWindowShadow(m_frame, TRUE);
        return;
    }
    // The manager is rebuilt on each call, since it receives the thick-frame state at
    // construction.
    delete m_shadow;
    m_shadow = new CLxShadowManager(m_frame, (style & WS_THICKFRAME) != 0);
    m_shadow->Create(CSize(0, 0), -1, -1, 0, 0);
}

void CLxFrameCaption::ApplyOwnerDrawnFrame(BOOL maximized)
{
    const BOOL mdiChild = Host().IsMDIChild();
    BOOL borderRemoved = FALSE;
    // Only a border present at creation is removed, which lets RestoreSystemFrame put it back. The
    // style change triggers position messages; the flag keeps them from updating the region, which
    // is set once below.
    if ((m_frame->GetStyle() & WS_BORDER) != 0 && m_hadBorderAtCreate && !mdiChild) {
        m_inRegionUpdate = TRUE;
        m_frame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
        m_inRegionUpdate = FALSE;
        borderRemoved = TRUE;
    }
    CRect window;
    m_frame->GetWindowRect(&window);
    m_hasRegion = Look().UpdateFrameRegion(m_frame, window.Width(), window.Height());
    const BOOL ownBorder = Look().IsOwnerDrawnFrameBorder();
    const BOOL newOwnBorder = HasRibbonCaption() && !m_lastOwnBorder && ownBorder;
    // m_lastOwnerDrawn still describes the previous look here. The maximised state is left and
    // entered again only if something that affects its size has changed, which avoids needless
    // flicker.
    if (maximized && !mdiChild && (borderRemoved || newOwnBorder || !m_lastOwnerDrawn)) {
        // Leaving and re-entering the maximised state recomputes the maximised size.
        m_frame->ShowWindow(ownBorder ? SW_RESTORE : SW_MINIMIZE);
        m_frame->ShowWindow(SW_MAXIMIZE);
    }
}

void CLxFrameCaption::RestoreSystemFrame(BOOL maximized)
{
    BOOL borderBack = FALSE;
    if ((m_frame->GetStyle() & WS_BORDER) == 0 && m_hadBorderAtCreate && !Host().IsMDIChild()) {
        m_inRegionUpdate = TRUE;
        m_frame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        m_inRegionUpdate = FALSE;
        borderBack = TRUE;
    }
    // A null region gives the window its full rectangle back. It is set only if the look had made
    // a region.
    if (m_hasRegion) {
        m_frame->SetWindowRgn(nullptr, TRUE);
        m_hasRegion = FALSE;
    }
    CRect window;
    m_frame->GetWindowRect(&window);
    if (maximized && borderBack) {
        // CalcWindowRect adds borders and caption, and the caption is then taken off the top
        // again. With borders of 8 and a caption of 23, a top of 0 becomes -31 and then -8, so
        // only the borders remain added.
        CRect rect = window;
        m_frame->CalcWindowRect(&rect);
        if ((m_frame->GetStyle() & WS_CAPTION) == WS_CAPTION)
            rect.top += ::GetSystemMetrics(SM_CYCAPTION);
        m_frame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // A size change and back makes the system compute the non-client area again.
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // For example 800 x 600 becomes 801 x 601 and then 800 x 600 again; setting the unchanged size
    // alone would not count as a size change.
    m_frame->SetWindowPos(nullptr, 0, 0, window.Width() + 1, window.Height() + 1, flags);
    m_frame->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), flags);
}

void CLxFrameCaption::OnChangeVisualManager()
{
    if (m_frame->GetSafeHwnd() == nullptr)
        return;
    g_globalUiData.EnableNonClientRendering(m_frame->GetSafeHwnd(), Look().IsDwmCompositionEnabled());
    UpdateShadowManager();
    // The ribbon is told of the new look only if there is one. If it answers TRUE under
    // composition, it has dealt with the frame, and the border and region steps are skipped.
    const BOOL placedByRibbon = Host().RibbonWindow() != nullptr && Host().RibbonLookChanged();
    if (!(placedByRibbon && Look().IsDwmCompositionEnabled())) {
        const BOOL maximized = m_frame->IsZoomed();
        if (IsOwnerDrawCaption() || HasRibbonCaption())
            ApplyOwnerDrawnFrame(maximized);
        else
            RestoreSystemFrame(maximized);
    }
    // The buttons come after the border and region steps, because their places follow from the
    // caption rectangle, which depends on the styles just changed.
    UpdateCaptionButtons();
    // Recorded last: ApplyOwnerDrawnFrame compares against the previous values, and storing them
    // earlier would hide the change.
    m_lastOwnerDrawn = IsOwnerDrawCaption();
    m_lastOwnBorder = Look().IsOwnerDrawnFrameBorder();
}

void CLxFrameCaption::OnDWMCompositionChanged()
{
    // A visible ribbon that replaces the caption adapts to the new composition state first; then
    // the frame goes through the same steps as for a look change.
    if (IsVisibleWindow(Host().RibbonWindow()) && Host().RibbonReplacesCaption())
        Host().RibbonCompositionChanged();
    OnChangeVisualManager();
}
