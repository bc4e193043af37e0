/*
 * Draws a dialog's caption and frame through the current look, and gives the system frame back
 * when the look stops drawing it. IsOwnerDrawCaption is the gate for the paint, size and caption
 * handlers; when it says no, the message is left to the base class. A change of look settles the
 * shadow first, then the border style and window region, then creates, places and enables the
 * caption buttons. Hit testing, hot tracking and clicks meet in the button list and the hot and
 * pressed hit codes, and a finished click is posted as WM_SYSCOMMAND.
 */
#include "uilib/dialogs/DlgImpl.h"
#include <algorithm>
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

namespace {

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so tests must compare the masked style with
// the whole value; a nonzero result could come from one bit alone.
constexpr DWORD kFullCaption = WS_CAPTION;

// Pairs a button's hit code with the system menu command whose grayed state decides whether the
// button is enabled.
struct CaptionCommand
{
    UINT hit;
    UINT menuCommand;
};

const CaptionCommand kCaptionCommands[] = {
    {kHitCloseButton, SC_CLOSE},
    {kHitMaxButton, SC_MAXIMIZE},
    {kHitMinButton, SC_MINIMIZE},
    {kHitHelpButton, SC_CONTEXTHELP},
};

BOOL IsCaptionHit(UINT hit)
{
    return hit == kHitCloseButton || hit == kHitMaxButton || hit == kHitMinButton || hit == kHitHelpButton;
}

} // namespace

BOOL CLxDlgImpl::IsOwnerDrawCaption() const
{
    // A window with a menu bar keeps the system frame even when the look draws frames.
    return m_host.GetSafeHwnd() != nullptr && ::GetMenu(m_host.GetSafeHwnd()) == nullptr && m_visualManagerMode
        && m_frameMode && CLxDialogLook::Get().IsOwnerDrawnFrame();
}

int CLxDlgImpl::GetCaptionHeight() const
{
    if (m_host.GetSafeHwnd() == nullptr)
        return 0;
    // ApplyOwnerDrawnFrame strips WS_BORDER, after which the style test fails although a caption
    // is still drawn; m_hasCaption answers for that case.
    if ((m_host.GetStyle() & kFullCaption) != kFullCaption && !m_hasCaption)
        return 0;
    return ::GetSystemMetrics((m_host.GetExStyle() & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
}

CRect CLxDlgImpl::GetCaptionRect() const
{
    if (m_host.GetSafeHwnd() == nullptr || ((m_host.GetStyle() & kFullCaption) != kFullCaption && !m_hasCaption))
        return CRect();
    const BOOL minimized = m_host.IsIconic();
    const BOOL maximized = (m_host.GetStyle() & WS_MAXIMIZE) != 0;
    // OnNcCalcSize takes only the caption off a maximized window, so no border may be counted for
    // it here.
    CSize borders = minimized || maximized ? CSize(0, 0) : g_globalUtils.GetWindowBorders(&m_host);
    const int height = GetCaptionHeight();
    CRect w;
    m_host.GetWindowRect(&w);
    m_host.ScreenToClient(&w);
    const BOOL minimizedChild = minimized && (m_host.GetStyle() & WS_CHILD) != 0;
    // Turns client-relative coordinates into window-relative ones. With 8 pixel borders and a 23
    // pixel caption, a 400x300 window starts as (-8,-31,392,269), is shifted by (8,31) to
    // (0,0,400,300), and yields the caption (8,8,392,31).
    w.OffsetRect(borders.cx, borders.cy + (minimizedChild ? 0 : height));
    CRect caption(w.left + borders.cx, w.top + borders.cy, w.right - borders.cx, w.top + borders.cy + height);
    if (minimized) {
        caption.DeflateRect(::GetSystemMetrics(SM_CXDLGFRAME), 0);
        // Centres the caption in the minimized window: a 31 pixel high window with a 23 pixel
        // caption moves it down by 4.
        caption.OffsetRect(0, (w.Height() - height) / 2);
    }
    return caption;
}

void CLxDlgImpl::RedrawFrame()
{
    if (m_host.GetSafeHwnd() != nullptr)
        m_host.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

void CLxDlgImpl::ApplyShadowLook()
{
    CLxDialogLook& look = CLxDialogLook::Get();
    // Turning shadows off undoes whichever kind was in use. The pointer is cleared after the
    // delete because a later call takes a non-null manager as one to update.
    if (!look.AreFrameShadowsEnabled() || !m_frameMode || !IsOwnerDrawCaption()) {
        if (!g_globalUiData.shadowsSupported)
            g_globalUtils.EnableWindowShadow(&m_host, FALSE);
        delete m_shadowManager;
        m_shadowManager = nullptr;
        return;
    }
    if (!g_globalUiData.shadowsSupported) {
        g_globalUtils.EnableWindowShadow(&m_host, TRUE);
        return;
    }
    if (m_shadowManager != nullptr) {
        m_shadowManager->UpdateShadow();
        return;
    }
    // A dialog with a layout counts as resizable even without a sizing border.
    const BOOL resizable = (m_host.GetStyle() & WS_THICKFRAME) != 0 || m_layout != nullptr;
    m_shadowManager = new CLxShadowManager(&m_host, resizable);
    m_shadowManager->Create(CSize(6, 6), -1, -1, 0, 0);
}

void CLxDlgImpl::RestoreSystemFrame(const CRect& windowRect, BOOL maximized)
{
    BOOL borderRestored = FALSE;
    if ((m_host.GetStyle() & WS_BORDER) == 0 && m_hadBorder) {
        // ModifyStyle with SWP_FRAMECHANGED calls SetWindowPos, so WM_WINDOWPOSCHANGED arrives
        // before it returns. The flag makes OnWindowPosChanged ignore that nested message.
        m_regionUpdating = TRUE;
        m_host.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
        m_regionUpdating = FALSE;
        borderRestored = TRUE;
    }
    if (m_windowRegionSet) {
        m_host.SetWindowRgn(nullptr, TRUE);
        m_windowRegionSet = FALSE;
    }
    // Treats the old rectangle as a client area and grows it by the frame, then takes the caption
    // height back off the top. With an 8 pixel frame and a 23 pixel caption, (0,0,1000,800)
    // becomes (-8,-31,1008,808) and then (-8,-8,1008,808).
    if (maximized && borderRestored) {
        CRect rect = windowRect;
        m_host.CalcWindowRect(&rect);
        rect.top += GetCaptionHeight();
        m_host.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // Setting an unchanged size would not produce WM_SIZE, so the window grows by one pixel and
    // shrinks back: 400x300, 401x301, 400x300.
    m_host.SetWindowPos(nullptr, 0, 0, windowRect.Width() + 1, windowRect.Height() + 1, flags);
    m_host.SetWindowPos(nullptr, 0, 0, windowRect.Width(), windowRect.Height(), flags);
}

void CLxDlgImpl::ApplyOwnerDrawnFrame(BOOL maximized)
{
    BOOL borderRemoved = FALSE;
    // m_hadBorder is left set, which is how RestoreSystemFrame knows that the border has to come
    // back.
    if ((m_host.GetStyle() & WS_BORDER) != 0 && m_hadBorder) {
        m_regionUpdating = TRUE;
        m_host.ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
        m_regionUpdating = FALSE;
        borderRemoved = TRUE;
    }
    CRect window;
    m_host.GetWindowRect(&window);
    // The result is kept so that RestoreSystemFrame knows whether there is a region to remove.
    m_windowRegionSet = CLxDialogLook::Get().UpdateFrameRegion(&m_host, window.Width(), window.Height());
    if (maximized && borderRemoved) {
        // Leaving the maximized state and entering it again makes Windows work out the maximized
        // placement for the changed style.
        m_host.ShowWindow(CLxDialogLook::Get().IsOwnerDrawnFrameBorder() ? SW_RESTORE : SW_MINIMIZE);
        m_host.ShowWindow(SW_MAXIMIZE);
    }
}

void CLxDlgImpl::OnChangeVisualManager()
{
    if (m_host.GetSafeHwnd() == nullptr)
        return;
    // Child dialogs skip the frame work but still pass the change on to their own children below.
    if ((m_host.GetStyle() & WS_CHILD) == 0) {
        if (m_frameMode)
            g_globalUiData.EnableNonClientRendering(m_host.GetSafeHwnd(),
                                                    CLxDialogLook::Get().IsDwmCompositionEnabled());
        if (!m_shadowsDisabled)
            ApplyShadowLook();
        // Measured before the style changes, because RestoreSystemFrame brings the window back to
        // this size.
        CRect window;
        m_host.GetWindowRect(&window);
        const BOOL maximized = m_host.IsZoomed();
        if (!IsOwnerDrawCaption())
            RestoreSystemFrame(window, maximized);
        else
            ApplyOwnerDrawnFrame(maximized);
        // This order matters: UpdateCaption creates the buttons that UpdateCaptionButtons then
        // enables or disables.
        UpdateCaption();
        UpdateCaptionButtons();
    }
    const UINT message = CLxDialogLook::ChangeVisualManagerMessage();
    for (HWND child = ::GetWindow(m_host.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Only children with a permanent CWnd object are told; plain system controls without one
        // are passed over.
        if (CWnd::FromHandlePermanent(child) != nullptr)
            ::SendMessageW(child, message, 0, 0);
    }
}

void CLxDlgImpl::OnWindowPosChanged(WINDOWPOS* pos)
{
    if (m_regionUpdating || pos == nullptr)
        return;
    // A plain move needs no new region, since a window region is relative to the window's own
    // corner.
    if (((pos->flags & SWP_NOSIZE) == 0 || (pos->flags & SWP_FRAMECHANGED) != 0) && IsOwnerDrawCaption()) {
        // Setting a region sends the position messages again, and the flag stops that recursion.
        m_regionUpdating = TRUE;
        m_windowRegionSet = CLxDialogLook::Get().UpdateFrameRegion(&m_host, pos->cx, pos->cy);
        m_regionUpdating = FALSE;
    }
}

void CLxDlgImpl::UpdateFrameRegionForSize()
{
    if (!IsOwnerDrawCaption())
        return;
    CRect window;
    m_host.GetWindowRect(&window);
    // Builds the message by hand so that the update runs through OnWindowPosChanged and its
    // re-entry guard. The full window size must be filled in, because the region is made from cx
    // and cy.
    WINDOWPOS pos = {};
    pos.hwnd = m_host.GetSafeHwnd();
    pos.cx = window.Width();
    pos.cy = window.Height();
    pos.flags = SWP_FRAMECHANGED;
    OnWindowPosChanged(&pos);
}

void CLxDlgImpl::UpdateCaption()
{
    if (!IsOwnerDrawCaption())
        return;
    const DWORD style = m_host.GetStyle();
    const BOOL toolWindow = (m_host.GetExStyle() & WS_EX_TOOLWINDOW) != 0;
    // Buttons are created while the list is empty; later calls just place them again. The list
    // owns them, and UpdateCaptionButtons deletes them when the system menu style is gone.
    if (m_captionButtons.IsEmpty() && (style & WS_SYSMENU) != 0
        && ::GetSystemMenu(m_host.GetSafeHwnd(), FALSE) != nullptr) {
        m_captionButtons.AddTail(new CLxFrameCaptionButton(kHitCloseButton));
        if (!toolWindow) {
            if (style & WS_MAXIMIZEBOX)
                m_captionButtons.AddTail(new CLxFrameCaptionButton(kHitMaxButton));
            if (style & WS_MINIMIZEBOX)
                m_captionButtons.AddTail(new CLxFrameCaptionButton(kHitMinButton));
            // Help appears only without maximize and minimize boxes, the same condition Windows
            // sets for WS_EX_CONTEXTHELP.
            if ((style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) == 0 && (m_host.GetExStyle() & WS_EX_CONTEXTHELP) != 0)
                m_captionButtons.AddTail(new CLxFrameCaptionButton(kHitHelpButton));
        }
    }
    const CRect caption = GetCaptionRect();
    CLxDialogLook& look = CLxDialogLook::Get();
    // The look may place the buttons itself; the default placement runs when it returns false.
    if (!look.DrawFrameCaptionButton(&m_host, m_captionButtons, caption)) {
        const int height = GetCaptionHeight();
        CSize size = look.GetFrameCaptionButtonSize(toolWindow);
        // Keeps the buttons at least 2 pixels lower than the caption and centres them. With a
        // height of 23, a 25 pixel button becomes 21 and starts at (23 - 21) / 2 = 1.
        size.cy = std::min<int>(size.cy, height - 2);
        PlaceCaptionButtons(m_captionButtons, caption, size, std::max(0, (height - static_cast<int>(size.cy)) / 2));
    }
    // Sent before the repaint, so that whatever a handler changes shows up in it.
    m_host.SendMessage(LXM_ONAFTERUPDATECAPTION);
    RedrawFrame();
}

void CLxDlgImpl::UpdateCaptionButtons()
{
    if ((m_host.GetStyle() & WS_SYSMENU) != 0) {
        HMENU sysMenu = ::GetSystemMenu(m_host.GetSafeHwnd(), FALSE);
        if (sysMenu == nullptr || !::IsMenu(sysMenu))
            return;
        for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxFrameCaptionButton*>(m_captionButtons.GetNext(pos));
            if (button->GetHitCode() == kHitHelpButton) {
                button->m_enabled = TRUE;
                continue;
            }
            for (const CaptionCommand& entry : kCaptionCommands) {
                // GetMenuState returns -1 for a command that is not in the menu. That value has
                // the MF_GRAYED bit set, so a removed item disables its button too.
                if (entry.hit == button->GetHitCode())
                    button->m_enabled = (::GetMenuState(sysMenu, entry.menuCommand, MF_BYCOMMAND) & MF_GRAYED) == 0;
            }
        }
    } else {
        while (!m_captionButtons.IsEmpty())
            delete m_captionButtons.RemoveHead();
    }
    m_host.SendMessage(LXM_ONAFTERUPDATECAPTION);
    RedrawFrame();
}

BOOL CLxDlgImpl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    if (!IsOwnerDrawCaption() || params == nullptr)
        return FALSE;
    // On entry the rectangle is the proposed window, and lowering its top makes room for the
    // caption. For a maximized window TRUE ends the work there; otherwise FALSE lets the base go
    // on from the lowered rectangle and take off the borders.
    params->rgrc[0].top += GetCaptionHeight();
    return (m_host.GetStyle() & WS_MAXIMIZE) != 0;
}

BOOL CLxDlgImpl::OnNcPaint()
{
    if (g_globalUiData.updatingMetrics || !IsOwnerDrawCaption())
        return FALSE;
    // RedrawCaptionButton narrows m_captionRedrawRect to one button for the length of its call.
    return CLxDialogLook::Get().DrawFrameNonClient(&m_host, m_captionButtons, m_captionRedrawRect);
}

// Gives a point in the coordinates used by GetCaptionRect and the button rectangles. For a window
// at (100,100) with 8 pixel borders and a 23 pixel caption, screen (110,110) is client (2,-21),
// and adding (8,8) and then 23 gives (10,10).
CPoint CLxDlgImpl::ToWindowPoint(CPoint screenPoint) const
{
    CPoint point = screenPoint;
    m_host.ScreenToClient(&point);
    const BOOL minimized = m_host.IsIconic();
    if (!minimized && (m_host.GetStyle() & WS_MAXIMIZE) == 0)
        point += g_globalUtils.GetWindowBorders(const_cast<CWnd*>(&m_host));
    if (!(minimized && (m_host.GetStyle() & WS_CHILD) != 0))
        point.y += GetCaptionHeight();
    return point;
}

UINT CLxDlgImpl::OnNcHitTest(CPoint screenPoint)
{
    // Zero means undecided here, and the host then asks its base class.
    if (m_host.GetSafeHwnd() == nullptr)
        return 0;
    CPoint client = screenPoint;
    m_host.ScreenToClient(&client);
    // In a mirrored window the grip sits at the left, so the sizing corner changes sides.
    if (!m_sizeGripRect.IsRectEmpty() && m_sizeGripRect.PtInRect(client))
        return (m_host.GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    // Answering HTCAPTION lets Windows move the dialog by its client area. Points over child
    // windows or info tip markers are left out, so those still get their clicks.
    if (m_dragClientArea && (m_host.GetStyle() & WS_CHILD) == 0 && !m_host.IsIconic() && !m_host.IsZoomed()) {
        CRect clientRect;
        m_host.GetClientRect(&clientRect);
        CString text, description;
        BOOL clickable = FALSE;
        if (clientRect.PtInRect(client) && ::WindowFromPoint(screenPoint) == m_host.GetSafeHwnd()
            && HitTestInfoTip(client, text, description, clickable) == nullptr)
            return HTCAPTION;
    }
    if (!IsOwnerDrawCaption())
        return 0;
    const CPoint point = ToWindowPoint(screenPoint);
    // Buttons are tested before the caption because they lie on top of it.
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxFrameCaptionButton*>(m_captionButtons.GetNext(pos));
        if (button->GetRect().PtInRect(point))
            return button->GetHitCode();
    }
    const CRect caption = GetCaptionRect();
    if (!caption.PtInRect(point))
        return 0;
    if ((m_host.GetStyle() & WS_SYSMENU) == 0 || (m_host.GetExStyle() & WS_EX_TOOLWINDOW) != 0)
        return HTCAPTION;
    // With 16 pixel icons and the caption starting at 8, x from 8 to 25 is the system menu zone.
    // Maximized, the caption rectangle has no border taken off, so the border width is added here.
    int iconWidth = ::GetSystemMetrics(SM_CXSMICON) + 2;
    if (m_host.IsZoomed())
        iconWidth += g_globalUtils.GetWindowBorders(&m_host).cx;
    return point.x < caption.left + iconWidth ? HTSYSMENU : HTCAPTION;
}

void CLxDlgImpl::OnNcMouseMove(UINT, CPoint screenPoint)
{
    if (IsOwnerDrawCaption())
        OnTrackCaptionButtons(screenPoint);
}

void CLxDlgImpl::OnMouseMove(CPoint clientPoint)
{
    // Client moves are tracked as well, so that a button loses its highlight once the pointer
    // leaves the caption, and because captured moves arrive as client messages.
    if (!IsOwnerDrawCaption())
        return;
    CPoint screen = clientPoint;
    m_host.ClientToScreen(&screen);
    OnTrackCaptionButtons(screen);
}

CLxFrameCaptionButton* CLxDlgImpl::FindSysButton(UINT hitCode) const
{
    return FindCaptionButton(m_captionButtons, hitCode);
}

void CLxDlgImpl::OnTrackCaptionButtons(CPoint screenPoint)
{
    if (GetActivePopupMenu() != nullptr)
        return;
    // A disabled button does not light up.
    CLxFrameCaptionButton* button = FindSysButton(OnNcHitTest(screenPoint));
    TrackCaptionButton(button != nullptr && button->m_enabled ? button : nullptr, m_host);
}

void CLxDlgImpl::OnLButtonDown(CPoint)
{
    // The press goes to the button that tracking marked as hot; the click position is not tested
    // again.
    if (CLxFrameCaptionButton* hot = FindSysButton(m_hotCaptionButton)) {
        m_pressedCaptionButton = m_hotCaptionButton;
        hot->m_pressed = TRUE;
        RedrawCaptionButton(hot);
    }
}

void CLxDlgImpl::OnLButtonUp(CPoint clientPoint)
{
    if (OnClickInfoTip(clientPoint))
        return;
    if (!IsOwnerDrawCaption() || !IsCaptionHit(m_pressedCaptionButton))
        return;
    // Both codes are copied before tracking stops, so the comparison below does not depend on what
    // that call resets.
    const UINT hot = m_hotCaptionButton;
    const UINT pressed = m_pressedCaptionButton;
    StopCaptionButtonsTracking();
    ::ReleaseCapture();
    const CLxFrameCaptionButton* button = FindSysButton(pressed);
    // A release away from the pressed button cancels the click. The command is posted, not sent,
    // so this handler has finished before a close can destroy the dialog.
    if (hot == pressed && button != nullptr)
        m_host.PostMessage(WM_SYSCOMMAND, button->GetSysCommand(m_host));
}

void CLxDlgImpl::RedrawCaptionButton(CLxFrameCaptionButton* button)
{
    if (button == nullptr || m_host.GetSafeHwnd() == nullptr)
        return;
    // WM_NCPAINT carries no button, so the rectangle is handed over in a member. SendMessage
    // returns after the painting, which is why it can be cleared at once.
    m_captionRedrawRect = button->GetRect();
    m_host.SendMessage(WM_NCPAINT);
    m_captionRedrawRect.SetRectEmpty();
    m_host.UpdateWindow();
}

void CLxDlgImpl::OnNcActivate(BOOL& active)
{
    const BOOL stayActive = IsStayActive();
    SetStayActive(FALSE);
    // A disabled dialog is drawn inactive whatever was asked, and the caller sees the change
    // through the reference.
    if (!m_host.IsWindowEnabled())
        active = FALSE;
    if (IsOwnerDrawCaption()) {
        CLxDialogLook::Get().OnFrameNcActivate(&m_host, active);
        UINT flags = RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW;
        flags |= m_host.IsZoomed() ? RDW_ERASE : RDW_NOCHILDREN;
        m_host.RedrawWindow(nullptr, nullptr, flags);
    }
    if (stayActive)
        SetStayActive(TRUE);
    UpdateShadowState(active);
}

void CLxDlgImpl::OnActivate(UINT state, CWnd* other)
{
    HWND hwnd = m_host.GetSafeHwnd();
    SetStayActive(FALSE);
    // WM_FLOATSTATUS asks the window taking over whether this one should keep its active look. On
    // activation the dialog itself is used and the answer is yes; no other window means a repaint.
    CWnd* w = state != WA_INACTIVE ? &m_host : other;
    if (w == nullptr) {
        m_host.SendMessage(WM_NCPAINT, 1);
    } else if (w->GetSafeHwnd() == hwnd || w->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0) {
        SetStayActive(TRUE);
    }
    if (state == WA_INACTIVE && IsOwnerDrawCaption())
        m_host.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW);
    UpdateShadowState(state != WA_INACTIVE);
    UpdateToolTipRect();
}

void CLxDlgImpl::UpdateShadowState(BOOL active)
{
    if (m_shadowManager == nullptr)
        return;
    // A disabled dialog, such as the owner of a modal one, shows no shadow even while it stays
    // active.
    const BOOL show = (active || IsStayActive()) && m_host.IsWindowEnabled();
    m_shadowManager->Show(show);
}

void CLxDlgImpl::OnSysCommand(UINT command)
{
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF022 still
    // counts as SC_MINIMIZE, 0xF020.
    if (m_shadowManager != nullptr && (command & 0xFFF0) == SC_MINIMIZE)
        m_shadowManager->ShowSides(FALSE);
}
