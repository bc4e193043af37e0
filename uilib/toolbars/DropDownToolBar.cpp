// CLxDropDownToolBar and CLxDropDownFrame: the palette toolbar and the popup frame that shows its copy.
#include "framework/Pch.h"
#include "uilib/toolbars/DropDownToolBar.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/toolbars/MenuSound.h"
#include "uilib/visual/VisualManager.h"

// Opens a palette of toolbar buttons in a popup frame and posts the chosen command to the
// palette's owner. The frame creates a second toolbar of the source's run-time class, which works
// on the very same button objects, so the frame's destructor has to release them before it deletes
// the copy. The copy takes the mouse capture on creation; releasing over a button chooses it and
// releasing outside closes the frame. Destroying the frame's window deletes the frame and the
// copy, so neither may be used after that call.
IMPLEMENT_SERIAL(CLxDropDownToolBar, CLxToolBar, 1)
IMPLEMENT_SERIAL(CLxDropDownFrame, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CLxDropDownToolBar, CLxToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLxDropDownFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace {

constexpr UINT kDropDownBarId = 0xE827;
constexpr DWORD kAcrossHorizontalBar = 0x50005000;
constexpr DWORD kAcrossVerticalBar = 0x5000A000;

BOOL IsCommandOfPalette(UINT id)
{
    // Ids 0 and -1 stand for no command: such a button is not posted and has no prompt text.
    return id != 0 && id != static_cast<UINT>(-1);
}

} // namespace

CLxDropDownToolBar::CLxDropDownToolBar()
{
    m_locked = TRUE;
}

BOOL CLxDropDownToolBar::LoadImageStrips(UINT normalId, UINT coldId, UINT menuId, BOOL, UINT disabledId,
                                         UINT menuDisabledId)
{
    // The caller's unnamed argument is ignored and TRUE is passed in its place, so the images are
    // loaded as locked ones, which are the sets SharePaletteOf takes over.
    return CLxToolBar::LoadImageStrips(normalId, coldId, menuId, TRUE, disabledId, menuDisabledId);
}

BOOL CLxDropDownToolBar::LoadToolBar(UINT resourceId, UINT coldId, UINT menuId, BOOL, UINT disabledId,
                                     UINT menuDisabledId, UINT hotId)
{
    // As in LoadImageStrips, TRUE replaces whatever the caller passed.
    return CLxToolBar::LoadToolBar(resourceId, coldId, menuId, TRUE, disabledId, menuDisabledId, hotId);
}

CLxDropDownFrame* CLxDropDownToolBar::HostFrame() const
{
    CWnd* parent = GetParent();
    // Null when the bar's parent is not a drop-down frame, so callers can tell the popup's copy
    // from a bar placed elsewhere.
    return parent != nullptr ? DYNAMIC_DOWNCAST(CLxDropDownFrame, parent) : nullptr;
}

BOOL CLxDropDownToolBar::OnButtonClick(CLxToolbarButton* button)
{
    if (button == nullptr || (button->m_nStyle & kButtonDisabled) || !IsCommandOfPalette(button->m_nID))
        return FALSE;
    const UINT id = button->m_nID;
    CLxDropDownFrame* frame = HostFrame();
    // The parent button learns the command while the frame still exists; after DestroyWindow below
    // the way to the button is gone.
    if (frame != nullptr && frame->GetParentButton() != nullptr)
        frame->GetParentButton()->SetDefaultCommand(id);
    CWnd* owner = GetOwner();
    // Posted rather than sent, so the command's handler runs after the palette has closed and not
    // inside this call.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->PostMessage(WM_COMMAND, id, 0);
    // The frame deletes this copy with itself: nothing of the bar is touched afterwards.
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow();
    return TRUE;
}

void CLxDropDownToolBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // The palette's owner answers, also when it is no frame window: its commands are posted there.
    CWnd* commandTarget = GetCommandTarget();
    UpdateCommandUIAgainst(commandTarget != nullptr ? static_cast<CCmdTarget*>(commandTarget) : target,
                           disableIfNoHandler);
}

void CLxDropDownToolBar::GetCommandMessageString(UINT id, CString& text)
{
    if (!IsCommandOfPalette(id))
        return;
    CLxDropDownFrame* frame = HostFrame();
    // The copy's own parent frame would be the drop-down frame, which is a frame window itself.
    // The search therefore starts one level up, at the frame that knows the command's message
    // string.
    CFrameWnd* outer = frame != nullptr ? frame->GetParentFrame() : GetParentFrame();
    if (outer != nullptr)
        outer->GetMessageString(id, text);
}

void CLxDropDownToolBar::SharePaletteOf(CLxDropDownToolBar& source)
{
    m_locked = TRUE;
    // An empty source set clears the target, so that no images of an earlier palette remain in it.
    auto alias = [](CLxToolBarImages& from, CLxToolBarImages& to) {
        if (from.GetCount() > 0)
            from.CopyAsAlias(to);
        else
            to.Clear();
    };
    alias(source.m_lockedImages, m_lockedImages);
    alias(source.m_lockedColdImages, m_lockedColdImages);
    alias(source.m_lockedDisabledImages, m_lockedDisabledImages);
    alias(source.m_lockedLargeImages, m_lockedLargeImages);
    alias(source.m_lockedLargeColdImages, m_lockedLargeColdImages);
    alias(source.m_lockedLargeDisabledImages, m_lockedLargeDisabledImages);
    m_lockedButtonSize = source.m_lockedButtonSize;
    m_lockedImageSize = source.m_lockedImageSize;
    m_lockedLargeButtonSize = source.m_lockedLargeButtonSize;
    m_lockedLargeImageSize = source.m_lockedLargeImageSize;
    m_barStyle &= ~kBarGripper;
    // OnButtonClick posts to the bar's owner, so the copy must have the source's owner and not the
    // popup frame.
    SetOwner(source.GetOwner());
    m_commandsToFrame = source.m_commandsToFrame;
    // Only pointers move here: the list is emptied without deleting buttons, then filled with the
    // source's own. A style changed through the copy is therefore changed in the source palette
    // too.
    m_buttons.RemoveAll();
    m_buttons.AddTail(&source.m_buttons);
}

const CLxToolBarImages& CLxDropDownToolBar::GetPaletteImages(BOOL large) const
{
    return large ? m_lockedLargeImages : m_lockedImages;
}

void CLxDropDownToolBar::OnMouseMove(UINT, CPoint point)
{
    // Windows also sends mouse moves when the pointer has not moved, for example when a window
    // appears under it.
    if (point == m_lastMousePos)
        return;
    m_lastMousePos = point;
    int hot = HitTest(point);
    const CLxToolbarButton* candidate = GetButton(hot);
    // Separators count as no button, and so do disabled buttons unless the bar may highlight them.
    if (candidate != nullptr && ((candidate->m_nStyle & kButtonSeparator) ||
                                 ((candidate->m_nStyle & kButtonDisabled) && !CanHighlightDisabledButtons())))
        hot = -1;
    if (!m_trackingMouseLeave) {
        TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, m_hWnd, 0};
        // The flag holds the result of the request, so a failed one is repeated at the next move.
        m_trackingMouseLeave = TrackMouseLeave(request) != 0;
    }
    if (hot == m_highlightedIndex)
        return;
    const int old = m_highlightedIndex;
    // The pressed look follows the pointer: moving from button 2 to button 4 clears the style on
    // 2, sets it on 4 and repaints both.
    m_pressedIndex = hot;
    if (old >= 0)
        SetButtonStyle(old, GetButtonStyle(old) & ~kButtonPressed);
    if (hot >= 0)
        SetButtonStyle(hot, GetButtonStyle(hot) | kButtonPressed);
    InvalidateButton(old);
    InvalidateButton(hot);
    // Paints the change at once, before the prompt for the new button is requested.
    UpdateWindow();
    if (hot >= 0)
        ShowCommandPrompt(GetButton(hot)->m_nID);
    else if (MouseHook == nullptr && GetOwner() != nullptr)
        GetOwner()->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    HighlightButton(hot);
    m_highlightedIndex = hot;
}

void CLxDropDownToolBar::OnLButtonUp(UINT flags, CPoint point)
{
    CRect client;
    GetClientRect(client);
    // The captured mouse also reports a release outside the bar, which closes the palette without
    // a command. DestroyWindow deletes this bar, so the method returns without using a member
    // again.
    if (!CustomizeModeActive && !client.PtInRect(point)) {
        if (CLxDropDownFrame* frame = HostFrame())
            frame->DestroyWindow();
        return;
    }
    if (m_highlightedIndex >= 0) {
        m_pressedIndex = m_highlightedIndex;
        // The button object is shared, so a pressed style left on it would show in the source
        // palette as well.
        SetButtonStyle(m_pressedIndex, GetButtonStyle(m_pressedIndex) & ~kButtonPressed);
        // A chosen command ends in OnButtonClick, which destroys the frame and this copy. It is called here, not
        // through the tool bar's release: that one goes on using the bar after the click, which is gone by then.
        // Before the click the command's state is asked, as that release does, so a command disabled now is
        // refused; the idle prompt and focus come from the parent bar's release that the frame's destruction sends.
        if (!CustomizeModeActive) {
            UpdateButtonCommandUI(m_pressedIndex);
            // FALSE means that nothing was posted and the frame still stands, so the ordinary
            // release below may go on with the bar.
            if (OnButtonClick(GetButton(m_pressedIndex)))
                return;
        }
    }
    CLxToolBar::OnLButtonUp(flags, point);
}

CLxDropDownFrame::CLxDropDownFrame() = default;

CLxDropDownFrame::~CLxDropDownFrame()
{
    if (m_toolBar != nullptr) {
        // The buttons belong to the source palette.
        m_toolBar->ReleaseSharedButtons();
        // After a normal close the bar's window has gone with the frame's; this applies only while
        // it still has one.
        if (m_destroyToolBarWindow && m_toolBar->GetSafeHwnd() != nullptr)
            m_toolBar->DestroyWindow();
        delete m_toolBar;
        m_toolBar = nullptr;
    }
}

// The frame must come from new, since it deletes itself. That also happens when creation fails, so
// after FALSE the caller must not use the pointer.
BOOL CLxDropDownFrame::Create(CWnd* parent, int x, int y, CLxDropDownToolBar* palette)
{
    PlayMenuSound(2);
    const CString windowClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    m_sourceToolBar = palette;
    m_x = x;
    m_y = y;
    // Only when both coordinates are -1 is a place chosen: a parent whose client area starts at
    // (200, 100) gives (205, 105). Without a parent window it is (0, 0).
    if (x == -1 && y == -1) {
        CPoint corner(0, 0);
        if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
            parent->ClientToScreen(&corner);
            corner.Offset(5, 5);
        }
        m_x = corner.x;
        m_y = corner.y;
    }
    DWORD exStyle = 0;
    // A parent laid out from right to left passes that direction on to the popup.
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL))
        exStyle = WS_EX_LAYOUTRTL;
    CWnd* owner = parent != nullptr ? parent->GetOwner() : nullptr;
    if (owner == nullptr)
        owner = parent;
    // The window starts with no extent at the anchor point; OnCreate sizes it through RecalcLayout
    // before it is shown.
    if (!CreateEx(exStyle, windowClass, m_title, WS_POPUP, CRect(m_x, m_y, m_x, m_y), owner, 0))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CLxDropDownFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CMiniFrameWnd::OnCreate(create) == -1)
        return -1;
    CWnd* barWindow = m_parentButton != nullptr ? m_parentButton->GetParentWnd() : nullptr;
    auto* parentBar = barWindow != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, barWindow) : nullptr;
    // Without a parent toolbar the palette is laid out as for a horizontal one.
    const BOOL horizontal = parentBar == nullptr || parentBar->IsHorizontal();
    if (m_sourceToolBar == nullptr)
        return -1;
    // Using the source's own run-time class keeps the overrides of a derived palette. That class
    // must support dynamic creation, otherwise the frame is not created.
    m_toolBar = DYNAMIC_DOWNCAST(CLxDropDownToolBar, m_sourceToolBar->GetRuntimeClass()->CreateObject());
    if (m_toolBar == nullptr)
        return -1;
    const DWORD style = horizontal ? kAcrossHorizontalBar : kAcrossVerticalBar;
    if (!m_toolBar->CreateBarEx(this, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), kDropDownBarId))
        return -1;
    // The buttons have to be in place before RecalcLayout, which takes the frame's size from them.
    m_toolBar->SharePaletteOf(*m_sourceToolBar);
    RecalcLayout();
    ::ReleaseCapture();
    // From here the moves and the release of the press that opened the palette go to the copy.
    m_toolBar->SetCapture();
    return 0;
}

void CLxDropDownFrame::RecalcLayout(BOOL)
{
    if (GetSafeHwnd() == nullptr || m_toolBar == nullptr || m_toolBar->GetSafeHwnd() == nullptr)
        return;
    CWnd* barWindow = m_parentButton != nullptr ? m_parentButton->GetParentWnd() : nullptr;
    auto* parentBar = barWindow != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, barWindow) : nullptr;
    const BOOL horizontal = parentBar == nullptr || parentBar->IsHorizontal();
    CSize size = m_toolBar->CalcDynamicSize(horizontal);
    // A bar of 100 by 50 makes a frame of 106 by 58. For a client area of that size OnSize gives
    // the bar 102 by 54, the rest being the rim.
    size.cx += 6;
    size.cy += 8;
    CRect work;
    MONITORINFO monitor = {sizeof(monitor)};
    // The work area is that of the monitor nearest the anchor point; if it cannot be read, the
    // primary monitor's is used.
    HMONITOR handle = ::MonitorFromPoint(CPoint(m_x, m_y), MONITOR_DEFAULTTONEAREST);
    if (handle != nullptr && ::GetMonitorInfo(handle, &monitor))
        work = monitor.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    int x = m_x;
    int y = m_y;
    // Past the right edge the popup is pushed back: with the edge at 1920 and a width of 200 it
    // starts at 1719. Beside a vertical toolbar it moves to the bar's left side instead, so that
    // it does not cover the bar.
    if (x + size.cx > work.right) {
        if (horizontal || parentBar == nullptr) {
            x = work.right - size.cx - 1;
        } else {
            CRect barRect;
            parentBar->GetWindowRect(barRect);
            x = barRect.left - size.cx;
        }
    }
    // Past the lower edge the popup opens upwards and also clears the parent button: an anchor at
    // 1000, a height of 200 and a button of 22 give 774. Only without a parent button is a
    // negative result raised to 0.
    if (y + size.cy > work.bottom) {
        y -= size.cy;
        if (m_parentButton != nullptr)
            y -= m_parentButton->GetRect().Height() + 4;
        else if (y < 0)
            y = 0;
    }
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxDropDownFrame::OnSize(UINT type, int cx, int cy)
{
    CMiniFrameWnd::OnSize(type, cx, cy);
    if (m_toolBar != nullptr && m_toolBar->GetSafeHwnd() != nullptr)
        m_toolBar->SetWindowPos(nullptr, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxDropDownFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillRect(client, &g_globalUiData.brBarFace);
    if (m_toolBar != nullptr)
        CLxVisualManager::GetInstance()->DrawFloatingToolbarBorder(&dc, m_toolBar, client, CRect(2, 2, 2, 2));
}

void CLxDropDownFrame::OnDestroy()
{
    if (CLxDropDownToolbarButton* button = m_parentButton) {
        // The button lets go of the frame and loses its pressed style before the release is sent,
        // because that message is handled at once, inside this method.
        button->m_dropDownFrame = nullptr;
        button->SetStyle(button->m_nStyle & ~kButtonPressed);
        CWnd* barWindow = button->GetParentWnd();
        if (barWindow != nullptr && barWindow->GetSafeHwnd() != nullptr &&
            barWindow->IsKindOf(RUNTIME_CLASS(CLxToolBar))) {
            CPoint point;
            ::GetCursorPos(&point);
            barWindow->ScreenToClient(&point);
            // The bar ends the press that opened the palette.
            barWindow->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        }
    }
    CMiniFrameWnd::OnDestroy();
}

void CLxDropDownFrame::PostNcDestroy()
{
    // The button is told after the window has gone but before the object is deleted. The delete
    // runs the destructor, which releases the shared buttons, so nothing may follow it.
    if (m_parentButton != nullptr)
        m_parentButton->OnCancelMode();
    delete this;
}

int CLxDropDownFrame::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The click still reaches the palette, but the application's active window stays active.
    return MA_NOACTIVATE;
}

BOOL CLxDropDownFrame::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillSolidRect(client, g_globalUiData.barFaceColor);
    return TRUE;
}

void CLxDropDownFrame::OnActivateApp(BOOL active, DWORD threadId)
{
    CMiniFrameWnd::OnActivateApp(active, threadId);
    // Closing destroys the window and with it this object, so it is the last step. In customise
    // mode the palette stays open when another application is activated.
    if (!active && !CLxToolBar::CustomizeModeActive)
        SendMessage(WM_CLOSE);
}
