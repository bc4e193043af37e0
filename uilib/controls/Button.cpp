// CLxButton: kind, mouse and keyboard handling, check logic, tooltip and accessibility.
#include "uilib/controls/Button.h"
#include "uilib/controls/ButtonAccessible.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include <oleacc.h>

// Implements a push, check or radio button that takes its kind from the window style, then
// switches the system button to owner-draw and keeps the check state in its own fields. The style
// must therefore be read before its type bits are replaced. Mouse handlers drive the pressed and
// hover flags together with the capture, and a completed click changes the check state before the
// parent is told. Messages, keyboard handling and accessibility read and change those same fields,
// and radio buttons reach their siblings through the parent's dialog group.
IMPLEMENT_DYNCREATE(CLxButton, CButton)

BOOL CLxButton::useWindowsTheme = FALSE;
BOOL CLxButton::windowsThemeInitialized = FALSE;

namespace {

const UINT_PTR kRepeatTimer = 1;

// Looks only in the permanent handle map, so a foreign window, or one without a CLxButton
// attached, gives null and no temporary wrapper is created.
CLxButton* LibraryButton(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* permanent = CWnd::FromHandlePermanent(window->GetSafeHwnd());
    return DYNAMIC_DOWNCAST(CLxButton, permanent);
}

// Asks the system's client object of the window once; the answer, or why the object could not be made.
template <typename Ask>
HRESULT AskStandardObject(HWND window, Ask ask)
{
    IAccessible* standard = nullptr;
    HRESULT hr =
        ::CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard));
    // Success without an object is turned into E_FAIL, so callers need to test nothing but the
    // result.
    if (FAILED(hr) || standard == nullptr)
        return FAILED(hr) ? hr : E_FAIL;
    hr = ask(standard);
    // The object is released as soon as ask returns; the callable must not keep the pointer.
    standard->Release();
    return hr;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxButton, CLxLookModeCtrl<CButton>)
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_GETDLGCODE()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
    ON_MESSAGE(WM_GETFONT, OnGetFontMessage)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_SETIMAGE, OnSetImage)
    ON_MESSAGE(BM_GETIMAGE, OnGetImage)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

CLxButton::CLxButton()
{
    LxEnsureControlsLayer();
}

CLxButton::~CLxButton()
{
    // OnDestroy has already done this for a button whose window was destroyed. The pointer is null
    // then, so the repetition does nothing.
    ReleaseAccessible();
    DeleteToolTipCtrl(toolTip);
    ClearImages();
}

// ---- kind ----

void CLxButton::ParseButtonStyle(DWORD style)
{
    // The button types are numbers, not separate bits, so the low four bits are compared as a
    // whole. Flags are set here but not cleared: a created button is parsed again in
    // PreSubclassWindow, when its type has been replaced and matches no case, and the kind found
    // in PreCreateWindow survives.
    switch (style & 0x0F) {
    case BS_DEFPUSHBUTTON: isDefault = TRUE; break;
    case BS_CHECKBOX: isCheckBox = TRUE; break;
    case BS_AUTOCHECKBOX: isCheckBox = isAuto = TRUE; break;
    case BS_RADIOBUTTON: isRadio = TRUE; break;
    case BS_3STATE: isCheckBox = isThreeState = TRUE; break;
    case BS_AUTO3STATE: isCheckBox = isThreeState = isAuto = TRUE; break;
    case BS_AUTORADIOBUTTON: isRadio = isAuto = TRUE; break;
    default: break;
    }
    if ((isCheckBox || isRadio) && (style & BS_PUSHLIKE) == 0) {
        if (style & BS_LEFTTEXT)
            textOnLeft = TRUE;
        // BS_CENTER is BS_LEFT and BS_RIGHT together, hence the comparison of the masked value.
        // With neither bit set, the text is aligned left.
        DWORD horz = style & BS_CENTER;
        alignment = horz == BS_RIGHT ? ButtonAlignRight : (horz == BS_CENTER ? ButtonAlignCenter : ButtonAlignLeft);
    }
    InitWindowsTheme();
}

void CLxButton::InitWindowsTheme()
{
    // The flags are shared by all buttons and this runs once, with the first style parsed. A
    // program that wants the theme off has to clear useWindowsTheme after that, since a FALSE set
    // earlier can be replaced here.
    if (windowsThemeInitialized)
        return;
    windowsThemeInitialized = TRUE;
    if (!useWindowsTheme && AfxGetResourceHandle() != nullptr)
        useWindowsTheme = TRUE;
}

void CLxButton::PreSubclassWindow()
{
    ParseButtonStyle(GetStyle());
    // Ask the system's button (its procedure is not yet replaced, so DefWindowProc would answer 0),
    // and before the owner-draw change: a state set before subclassing (CheckDlgButton, DDX) stays.
    LRESULT state = ::SendMessage(m_hWnd, BM_GETCHECK, 0, 0);
    // BST_INDETERMINATE also counts as checked. The third state is held as checked and
    // indeterminate both set, and the toggling and the messages below rely on that pair.
    checked = state != 0;
    if (isThreeState && state == BST_INDETERMINATE)
        indeterminate = TRUE;
    // The system never draws the button: owner-draw replaces the type bits it may still carry.
    ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CLxButton::PreCreateWindow(CREATESTRUCT& cs)
{
    // Has to come before the next two lines, which overwrite the requested type.
    ParseButtonStyle(cs.style);
    cs.style &= ~BS_DEFPUSHBUTTON;
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

// ---- small helpers ----

void CLxButton::SendClickCommand()
{
    // SendMessage returns after the parent's handler has run, and that handler may destroy the
    // button. Callers must test the window before they go on using it.
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CLxButton::RedrawNow()
{
    // Repaints before returning instead of waiting for the next WM_PAINT, so a state change shows
    // even if a long handler follows.
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxButton::InvalidateAndUpdate()
{
    if (!::IsWindow(m_hWnd))
        return;
    Invalidate();
    UpdateWindow();
}

void CLxButton::ReleaseHeldCapture()
{
    if (!captured)
        return;
    // Cleared before the release, so that messages sent by ReleaseCapture already find the button
    // without capture. The capture is given up only if this window still holds it; another window
    // may have taken it.
    captured = FALSE;
    if (CWnd::GetCapture() == this || ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

BOOL CLxButton::IsOtherPopupMenuOpen() const
{
    HWND menu = LxToolbarControlServices().ActivePopupMenuWindow();
    if (menu == nullptr)
        return FALSE;
    // A button two levels below the open menu belongs to that menu and does not count it as
    // another one.
    HWND parent = ::GetParent(m_hWnd);
    return parent == nullptr || ::GetParent(parent) != menu;
}

BOOL CLxButton::IsDefaultDrawn(BOOL checkFocus) const
{
    if (!isDefault)
        return FALSE;
    // While another push button of this class has the focus, that one takes over the default look.
    // Focus on a check box, a radio button or some other control leaves it here.
    if (checkFocus && GetSafeHwnd() != nullptr) {
        CLxButton* focused = LibraryButton(CWnd::GetFocus());
        if (focused != nullptr && focused != this && !focused->isCheckBox && !focused->isRadio)
            return FALSE;
    }
    return TRUE;
}

void CLxButton::SetHandCursor()
{
    cursor = g_globalUiData.GetHandCursor();
}

void CLxButton::SetTextVisible(BOOL show, BOOL redraw)
{
    textVisible = show;
    if (redraw && GetSafeHwnd() != nullptr)
        InvalidateAndUpdate();
}

// ---- mouse ----

BOOL CLxButton::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing, which avoids flicker; the button's own
    // painting has to cover the client area.
    return TRUE;
}

void CLxButton::OnCancelMode()
{
    Default();
    if (captured) {
        ReleaseHeldCapture();
        // Clearing armed as well means that a later release of the mouse does not count as a
        // click.
        pushed = armed = hot = mouseOver = FALSE;
        InvalidateAndUpdate();
    }
    if (autoRepeatDelay >= 0 && ::IsWindow(m_hWnd))
        KillTimer(kRepeatTimer);
}

void CLxButton::OnMouseMove(UINT nFlags, CPoint point)
{
    mouseOver = FALSE;
    BOOL leftDown = (nFlags & MK_LBUTTON) != 0;
    // Without a border style or theme, hovering changes nothing visible, so the capture is not
    // taken until the mouse button is down.
    if (!leftDown && borderStyle == 0 && !(useWindowsTheme && !noWindowsTheme)) {
        Default();
        return;
    }
    CRect client;
    GetClientRect(client);
    CPoint screen = point;
    ClientToScreen(&screen);
    BOOL redraw = FALSE;
    // With the capture held, moves arrive even while another window covers the button, so lying
    // inside the rectangle is not enough.
    if (client.PtInRect(point) && ::WindowFromPoint(screen) == m_hWnd) {
        mouseOver = TRUE;
        redraw |= !hot;
        hot = TRUE;
        // Dragging back onto the button presses it again, provided the press began here.
        if (leftDown && armed && !pushed) {
            pushed = TRUE;
            redraw = TRUE;
        }
        // Captures for mere hovering too: it makes the move that leaves the button arrive here, so
        // that the hover look can be removed.
        if (!captured) {
            SetCapture();
            captured = TRUE;
            redraw = TRUE;
        }
    } else {
        // Dragging off with the button down lifts the pressed look but keeps armed and the
        // capture, so the user can return or let go without a click.
        if (leftDown) {
            redraw |= pushed;
            pushed = FALSE;
        } else {
            redraw |= hot;
            hot = FALSE;
        }
        if (!leftDown && captured) {
            ReleaseHeldCapture();
            redraw = TRUE;
        }
    }
    if (redraw)
        InvalidateAndUpdate();
    Default();
}

void CLxButton::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    // In this mode the command goes out on the press; no capture is taken and no pressed state is
    // set.
    if (clickOnPress) {
        SendClickCommand();
        return;
    }
    pushed = armed = hot = TRUE;
    if (!captured) {
        SetCapture();
        captured = TRUE;
    }
    InvalidateAndUpdate();
    if (autoRepeatDelay > 0)
        SetTimer(kRepeatTimer, static_cast<UINT>(autoRepeatDelay));
    Default();
}

void CLxButton::ToggleAutoCheck()
{
    // Tested before isCheckBox, which is also set for three-state buttons. The cycle is unchecked,
    // checked, indeterminate, unchecked. Callers repaint and notify the parent themselves.
    if (isThreeState) {
        if (!checked) {
            checked = 1;
        } else if (!indeterminate) {
            indeterminate = TRUE;
        } else {
            checked = 0;
            indeterminate = FALSE;
        }
    } else if (isCheckBox) {
        checked = checked ? 0 : 1;
    } else if (isRadio && !checked) {
        // A click can only turn a radio button on; it goes off when another one in its group is
        // chosen.
        checked = 1;
        UncheckOtherRadios();
    }
}

void CLxButton::OnLButtonUp(UINT, CPoint)
{
    // Evaluated before the flags are cleared. If the mouse was dragged off, pushed is FALSE and
    // the check state stays as it was.
    BOOL clicked = pushed && armed && hot;
    pushed = armed = hot = FALSE;
    // Comes before Default, whose handling may notify the parent, so a handler that asks for the
    // check state gets the new one.
    if (clicked && isAuto)
        ToggleAutoCheck();
    // Set by a double click. It is cleared before sending, so that a nested message loop in the
    // handler cannot send the command twice.
    if (clickPending) {
        clickPending = FALSE;
        SendClickCommand();
    }
    if (!::IsWindow(m_hWnd))
        return;
    RedrawNow();
    // Kept in a local because Default can run the parent's click handler, which may destroy the
    // window.
    HWND self = m_hWnd;
    Default();
    if (!::IsWindow(self))
        return;
    ReleaseHeldCapture();
    if (autoRepeatDelay > 0)
        KillTimer(kRepeatTimer);
    RefreshToolTipAfterClick();
}

void CLxButton::RefreshToolTipAfterClick()
{
    if (toolTip == nullptr || toolTip->GetSafeHwnd() == nullptr)
        return;
    // Hides the tip shown during the click and sets its text again, so changes made by the click
    // handler appear next time.
    toolTip->Pop();
    toolTip->UpdateTipText(toolTipText, this);
    CLxToolTipCtrl* own = DYNAMIC_DOWNCAST(CLxToolTipCtrl, toolTip);
    if (own != nullptr && !toolTipDescription.IsEmpty())
        own->SetDescription(toolTipDescription);
}

BOOL CLxButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (cursor != nullptr) {
        // Tests the real cursor position, so the special cursor applies to the client area only.
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        CRect client;
        GetClientRect(client);
        if (client.PtInRect(point)) {
            ::SetCursor(cursor);
            return TRUE;
        }
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CLxButton::OnEnable(BOOL bEnable)
{
    if (!bEnable) {
        // A button disabled in mid-press drops the press, so the release that follows is not a
        // click.
        pushed = armed = hot = FALSE;
        ReleaseHeldCapture();
        if (autoRepeatDelay > 0)
            KillTimer(kRepeatTimer);
    }
    RedrawNow();
    Default();
}

void CLxButton::OnSize(UINT, int, int)
{
    autoTooltipPending = autoTooltip;
    Default();
}

void CLxButton::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    ReleaseHeldCapture();
    pushed = armed = hot = mouseOver = FALSE;
    InvalidateAndUpdate();
    if (!IsPlainPushButton())
        return;
    CLxButton* next = LibraryButton(pNewWnd);
    if (next != nullptr && !next->IsPlainPushButton())
        return;
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // The default look depends on the focus, as IsDefaultDrawn shows, so the parent's default
    // button is repaired at once. The search ends at the first one found.
    for (HWND child = ::GetWindow(parent->m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CLxButton* button = DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(child));
        if (button != nullptr && button->isDefault) {
            button->RedrawNow();
            break;
        }
    }
}

void CLxButton::OnLButtonDblClk(UINT, CPoint)
{
    // Windows sends this message in place of the second button-down, so the press state has to be
    // set here too.
    pushed = armed = hot = TRUE;
    InvalidateAndUpdate();
    Default();
    if (doubleClickAsClick)
        clickPending = TRUE;
}

void CLxButton::OnTimer(UINT_PTR nIDEvent)
{
    // Dragging off the button clears pushed, which pauses the repeat while the timer runs on.
    if (nIDEvent == kRepeatTimer && pushed && hot)
        SendClickCommand();
    // The command may have destroyed the window.
    if (::IsWindow(m_hWnd))
        Default();
}

void CLxButton::OnDestroy()
{
    ReleaseAccessible();
    DeleteToolTipCtrl(toolTip);
    CButton::OnDestroy();
}

UINT CLxButton::OnGetDlgCode()
{
    UINT code = static_cast<UINT>(Default());
    // With its type bits replaced, the system button no longer reports itself as a radio button,
    // yet the dialog manager needs this code to treat it as one.
    if (isRadio)
        code |= DLGC_RADIOBUTTON;
    return code;
}

void CLxButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    RedrawNow();
}

// ---- painting entry points ----

void CLxButton::OnPaint()
{
    // These kinds do not end up with the owner-draw type. Clearing BS_DEFPUSHBUTTON (1) and adding
    // BS_OWNERDRAW (0x0B) turns BS_AUTOCHECKBOX (3) into 0x0B, but BS_RADIOBUTTON (4) into 0x0F.
    // They are painted directly here, while the others go through Default and reach DrawItem.
    BOOL selfPainted = isThreeState || (isRadio && !isAuto);
    if (!selfPainted) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CRect client;
    GetClientRect(client);
    DoDrawItem(dc, client, ::GetFocus() == m_hWnd ? ODS_FOCUS : 0);
    EndPaint(&ps);
}

LRESULT CLxButton::OnPrintClient(CDC* pDC, UINT nFlags)
{
    if ((nFlags & PRF_CLIENT) == 0 || !isThreeState || pDC == nullptr)
        return Default();
    CRect client;
    GetClientRect(client);
    DoDrawItem(pDC, client, ::GetFocus() == m_hWnd ? ODS_FOCUS : 0);
    return 0;
}

void CLxButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    DoDrawItem(dc, CRect(lpDrawItemStruct->rcItem), lpDrawItemStruct->itemState);
}

// ---- font and check messages ----

LRESULT CLxButton::OnSetFontMessage(WPARAM wParam, LPARAM lParam)
{
    // Only the handle is stored, so whoever sent it must keep the font alive while the button uses
    // it.
    font = reinterpret_cast<HFONT>(wParam);
    OnFontChanged();
    if (LOWORD(lParam) != 0)
        InvalidateAndUpdate();
    return 0;
}

LRESULT CLxButton::OnGetFontMessage(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(font);
}

LRESULT CLxButton::OnGetCheck(WPARAM, LPARAM)
{
    // Answered from the fields, since an owner-draw system button keeps no check state.
    // Indeterminate is tested first because checked is set in that state too.
    if (isThreeState && indeterminate)
        return BST_INDETERMINATE;
    if (isCheckBox || isRadio)
        return checked ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT CLxButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (isThreeState) {
        if (wParam == BST_UNCHECKED) {
            checked = 0;
            indeterminate = FALSE;
        } else if (wParam == BST_CHECKED) {
            checked = 1;
            indeterminate = FALSE;
        } else if (wParam == BST_INDETERMINATE) {
            // Sets both fields, the pair that ToggleAutoCheck and OnGetCheck expect. A value other
            // than the three leaves the state alone.
            checked = 1;
            indeterminate = TRUE;
        }
        InvalidateAndUpdate();
        return 0;
    }
    if (!isCheckBox && !isRadio)
        return 0;
    // Without a third state any nonzero request, BST_INDETERMINATE included, means checked.
    int requested = wParam != 0 ? 1 : 0;
    if (requested == (checked ? 1 : 0))
        return 0;
    checked = requested;
    if (isRadio)
        UncheckOtherRadios();
    InvalidateAndUpdate();
    return 0;
}

void CLxButton::UncheckOtherRadios()
{
    CWnd* parent = GetParent();
    // The walk below ends when it comes back to this button. GetNextDlgGroupItem can pass over
    // hidden or disabled controls, so starting from one might never lead back.
    if (parent == nullptr || !IsWindowEnabled() || !IsWindowVisible())
        return;
    BOOL tabStopRemoved = FALSE;
    HWND current = m_hWnd;
    for (;;) {
        current = ::GetNextDlgGroupItem(parent->m_hWnd, current, FALSE);
        if (current == nullptr || current == m_hWnd)
            break;
        CLxButton* other = DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(current));
        if (other == nullptr || !other->isRadio)
            continue;
        // The tab stop moves to the chosen button, so Tab enters the group there. A group in which
        // no other radio button had one does not gain one.
        if (other->GetStyle() & WS_TABSTOP) {
            other->ModifyStyle(WS_TABSTOP, 0);
            tabStopRemoved = TRUE;
        }
        // The field is changed directly: BM_SETCHECK would start this walk again from the other
        // button.
        if (other->checked) {
            other->checked = 0;
            other->RedrawNow();
        }
    }
    if (tabStopRemoved)
        ModifyStyle(0, WS_TABSTOP);
}

LRESULT CLxButton::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // The message concerns the tip kinds in wParam. A button that has no tip control yet is left
    // alone, as SetTooltip makes one when needed.
    if ((wParam & toolTipKind) == 0 || toolTip == nullptr || toolTip->GetSafeHwnd() == nullptr)
        return 0;
    if (!CreateToolTipCtrl(toolTip, this, toolTipKind))
        return 0;
    toolTip->AddTool(this, toolTipText);
    CLxToolTipCtrl* own = DYNAMIC_DOWNCAST(CLxToolTipCtrl, toolTip);
    if (own != nullptr)
        own->SetDescription(toolTipDescription);
    return 0;
}

// ---- keyboard ----

BOOL CLxButton::PreTranslateMessage(MSG* pMsg)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr
        && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP || pMsg->message == WM_MOUSEMOVE)) {
        // The tip control sees mouse messages only if they are relayed to it before dispatch.
        toolTip->RelayEvent(pMsg);
        CLxToolTipCtrl* own = DYNAMIC_DOWNCAST(CLxToolTipCtrl, toolTip);
        if (own != nullptr && !toolTipDescription.IsEmpty())
            own->SetDescription(toolTipDescription);
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
        // Enter presses the focused button itself; returning TRUE keeps the key from the dialog,
        // which would otherwise press its default button.
        if (pMsg->wParam == VK_RETURN && !isCheckBox && !isRadio && !IsOtherPopupMenuOpen()) {
            SendClickCommand();
            return TRUE;
        }
        if (isAuto && GetParent() != nullptr) {
            if (pMsg->wParam == VK_SPACE && isCheckBox) {
                // State and picture change before the parent hears of it. The key is then used up,
                // so the system button cannot react to it as well.
                ToggleAutoCheck();
                RedrawNow();
                // BN_CLICKED is 0, so the control ID alone makes a complete wParam.
                GetParent()->SendMessage(WM_COMMAND, static_cast<WPARAM>(::GetWindowLongPtr(m_hWnd, GWL_ID)),
                                         reinterpret_cast<LPARAM>(m_hWnd));
                return TRUE;
            }
            if ((pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP) && SelectNextRadio(FALSE))
                return TRUE;
            if ((pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN) && SelectNextRadio(TRUE))
                return TRUE;
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

BOOL CLxButton::SelectNextRadio(BOOL forward)
{
    if (!isRadio || IsOtherPopupMenuOpen())
        return FALSE;
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return FALSE;
    CLxButton* target = nullptr;
    HWND current = m_hWnd;
    for (;;) {
        // The last argument asks for the previous item, hence the negation. The search wraps
        // around the group and ends on returning to this button.
        current = ::GetNextDlgGroupItem(parent->m_hWnd, current, !forward);
        if (current == nullptr || current == m_hWnd)
            break;
        CLxButton* candidate = DYNAMIC_DOWNCAST(CLxButton, CWnd::FromHandlePermanent(current));
        if (candidate != nullptr && candidate->isRadio && candidate->IsWindowVisible()
            && candidate->IsWindowEnabled()) {
            target = candidate;
            break;
        }
    }
    // FALSE lets the arrow key go on to the base class, which happens also when the neighbour is
    // already checked.
    if (target == nullptr || target->checked)
        return FALSE;
    // The check comes first, because its handler clears the other buttons and moves the tab stop;
    // then the focus follows, and the parent hears last, when the group is consistent.
    target->SendMessage(BM_SETCHECK, BST_CHECKED);
    target->SetFocus();
    parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(::GetWindowLongPtr(target->m_hWnd, GWL_ID)),
                        reinterpret_cast<LPARAM>(target->m_hWnd));
    return TRUE;
}

// ---- tooltip ----

void CLxButton::SetTooltip(LPCTSTR text, LPCTSTR description)
{
    toolTipDescription.Empty();
    // An empty text switches the tip off but keeps the control for later use.
    if (text == nullptr || *text == 0) {
        if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
            toolTip->Activate(FALSE);
        toolTipText.Empty();
        return;
    }
    toolTipText = text;
    if (description != nullptr)
        toolTipDescription = description;
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        toolTip->UpdateTipText(toolTipText, this);
    } else if (GetSafeHwnd() != nullptr && CreateToolTipCtrl(toolTip, this, toolTipKind)) {
        toolTip->AddTool(this, toolTipText);
    }
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        CLxToolTipCtrl* own = DYNAMIC_DOWNCAST(CLxToolTipCtrl, toolTip);
        // Set even when empty, so that an earlier description does not stay with the new text.
        if (own != nullptr)
            own->SetDescription(toolTipDescription);
        toolTip->Activate(TRUE);
    }
}

// ---- accessibility ----

void CLxButton::ReleaseAccessible()
{
    delete accessible;
    accessible = nullptr;
}

LRESULT CLxButton::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is negative and may arrive without sign extension in a 64-bit lParam, so the
    // low 32 bits are compared.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return Default();
    // Made on the first request and reused until the window or the button is destroyed.
    if (accessible == nullptr)
        accessible = new CLxButtonAccessible(*this);
    return accessible->GetObjectResult(wParam);
}

HRESULT CLxButton::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    HRESULT hr = AskStandardObject(m_hWnd, [&](IAccessible* standard) { return standard->get_accRole(child, role); });
    if (FAILED(hr))
        return hr;
    // The system's answer reflects the replaced button type, so the real kind overrides it; for
    // push buttons it stands.
    if (isRadio) {
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_RADIOBUTTON;
    } else if (isCheckBox) {
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_CHECKBUTTON;
    }
    return hr;
}

HRESULT CLxButton::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    HRESULT hr =
        AskStandardObject(m_hWnd, [&](IAccessible* standard) { return standard->get_accState(child, state); });
    if (FAILED(hr))
        return hr;
    // The bits below need an integer, so any other answer starts again from 0.
    if (state->vt != VT_I4) {
        state->vt = VT_I4;
        state->lVal = 0;
    }
    if (checked)
        state->lVal |= STATE_SYSTEM_CHECKED;
    else
        state->lVal &= ~STATE_SYSTEM_CHECKED;
    // Mixed excludes checked here, although the checked field is set in the third state.
    if (isThreeState && indeterminate) {
        state->lVal &= ~STATE_SYSTEM_CHECKED;
        state->lVal |= STATE_SYSTEM_MIXED;
    } else if (isThreeState) {
        state->lVal &= ~STATE_SYSTEM_MIXED;
    }
    return hr;
}
