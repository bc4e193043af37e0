// CLxToolBar input: hit testing, press and release, hot tracking, focus, access keys, prompts, the help-mode
// mouse hook and the common-control toolbar messages.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "framework/FrameWnd.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuSound.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"
#include "framework/ErrorReport.h"

#include <vector>

// Windows hands out these ids at run time, the same id to everyone who registers the same string.
// They are no compile-time constants, so they are compared with if, as in PreTranslateMessage, and
// cannot be case labels.
const UINT LXTOOLBAR_CREATE = ::RegisterWindowMessage(L"LXTOOLBAR_CREATE");
const UINT LXTOOLBAR_DELETE = ::RegisterWindowMessage(L"LXTOOLBAR_DELETE");
const UINT LXTOOLBAR_CUSTOMIZE = ::RegisterWindowMessage(L"LXTOOLBAR_CUSTOMIZE");
const UINT LXTOOLBAR_CUSTOMIZEHELP = ::RegisterWindowMessage(L"LXTOOLBAR_CUSTOMIZEHELP");
const UINT LXTOOLBAR_RESETMENU = ::RegisterWindowMessage(L"LXTOOLBAR_RESETMENU");
const UINT LXTOOLBAR_SHOWREGULARMENU = ::RegisterWindowMessage(L"LXTOOLBAR_SHOWREGULARMENU");
const UINT LXTOOLBAR_RESETCONTEXTMENU = ::RegisterWindowMessage(L"LXTOOLBAR_RESETCONTEXTMENU");
// The string is the message's identity: whoever sends or receives it must register this exact
// spelling.
const UINT LXTOOLBAR_RESETKEYBAORD = ::RegisterWindowMessage(L"LXTOOLBAR_RESETKEYBAORD");
const UINT LXTOOLBAR_RESETRPROMPT = ::RegisterWindowMessage(L"LXTOOLBAR_RESETRPROMPT");

// One hook serves all bars of the class. While it is set, ShowCommandPrompt and OnMouseLeave do
// nothing, so the prompt and the highlight are not disturbed by ordinary tracking.
HHOOK CLxToolBar::MouseHook = nullptr;
// The bar the hook last found under the pointer. The bar may have been destroyed since, so
// TrackHotFromHook looks the pointer up in AllToolBars before using it.
CLxToolBar* CLxToolBar::HookedToolBar = nullptr;

namespace {

constexpr UINT kButtonCheckBox = 0x00000002;
// The popup menu bar announces the item under a resting pointer on this timer.
constexpr UINT_PTR kAccessibleHitTimer = 20;

BOOL IsCommandId(UINT id)
{
    // Both 0 and -1 stand for a button without a command.
    return id != 0 && id != (UINT)-1;
}

// The system-command range keeps its own help and prompt strings.
BOOL IsSystemCommand(UINT id)
{
    return id >= 0xF000 && id <= 0xF1EF;
}

// Classes of higher areas are known by name only.
BOOL IsOfClassNamed(const CObject* object, const char* name)
{
    // The class is searched by its registered name at run time, so its header is not needed here.
    // A null object or an unknown name gives FALSE; renaming such a class without changing the
    // string makes the test fail silently.
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    return object != nullptr && runtimeClass != nullptr && object->IsKindOf(runtimeClass);
}

BOOL IsAltHeld()
{
    // The top bit of the returned short means that the key is down now, which makes the value
    // negative.
    return ::GetAsyncKeyState(VK_MENU) < 0;
}

} // namespace

// Hidden buttons and separators are counted, so the result is a position in m_buttons that
// GetButton accepts. The first button that is not hidden and contains the point decides; if it is
// a separator the answer is -1, as for empty space.
int CLxToolBar::HitTest(CPoint point)
{
    int index = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (!button->IsHidden() && button->m_rect.PtInRect(point))
            return (button->m_nStyle & kButtonSeparator) ? -1 : index;
    }
    return -1;
}

void CLxToolBar::SetButtonStyle(int index, UINT style)
{
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr || button->m_nStyle == style)
        return;
    // A disabled button cannot stay pressed.
    if (style & kButtonDisabled)
        style &= ~kButtonPressed;
    const BOOL wasPressed = (button->m_nStyle & kButtonPressed) != 0;
    button->SetStyle(style);
    // A button that was pressed and stays pressed is not repainted, even if its other style bits
    // changed.
    if (!(wasPressed && (style & kButtonPressed)))
        InvalidateButton(index);
}

// Gives the first button in bar order whose menu is open. With none open the result is null and
// the index is -1, which callers pass on to GetButton.
CLxToolbarButton* CLxToolBar::GetDroppedDownMenu(int* index) const
{
    int at = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++at) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button->IsDroppedDown()) {
            if (index != nullptr)
                *index = at;
            return button;
        }
    }
    if (index != nullptr)
        *index = -1;
    return nullptr;
}

BOOL CLxToolBar::BarHasFocus() const
{
    return ::GetFocus() == m_hWnd;
}

BOOL CLxToolBar::BarOrItsTabsHaveFocus() const
{
    if (BarHasFocus())
        return TRUE;
    // A bar shown as a tab keeps its hot button while its tab window, or what holds that, has the focus.
    CWnd* tabs = GetParent();
    if (!IsOfClassNamed(tabs, "CLxTabWnd"))
        return FALSE;
    const HWND focus = ::GetFocus();
    CWnd* holder = tabs->GetParent();
    return focus != nullptr && (focus == tabs->GetSafeHwnd() || (holder != nullptr && focus == holder->GetSafeHwnd()));
}

void CLxToolBar::SendIdlePrompt()
{
    ShowCommandPrompt(0);
}

// A system command's prompt id is derived from its number: 0xF060 less 0xF000 is 0x60, shifted
// right by four is 6, which gives 0xEF06. Ids without a command give the idle message; other ids
// above 0xFEFF share 0xEF1F.
void CLxToolBar::ShowCommandPrompt(UINT id)
{
    if (MouseHook != nullptr)
        return;
    CWnd* owner = GetOwner();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    UINT prompt = id;
    if (id == 0 || id == (UINT)-1 || id == (UINT)-20)
        prompt = AFX_IDS_IDLEMESSAGE;
    else if (IsSystemCommand(id))
        prompt = ((id - 0xF000) >> 4) + 0xEF00;
    else if (id > 0xFEFF)
        prompt = 0xEF1F;
    owner->SendMessage(WM_SETMESSAGESTRING, prompt, 0);
}

// A user tool that runs ends the matter here; one that fails falls through to WM_COMMAND, which is
// why ReleaseButton calls tools itself. Keyboard commands are posted, so they run after the key
// message is finished; mouse commands are sent and have completed on return.
void CLxToolBar::SendButtonCommand(UINT command, BOOL post)
{
    if (LxCustomizeDialogServices().IsUserToolCommand(command) && LxCustomizeDialogServices().InvokeUserTool(command))
        return;
    CWnd* target = GetCommandTarget();
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return;
    if (post)
        target->PostMessage(WM_COMMAND, command, 0);
    else
        target->SendMessage(WM_COMMAND, command, 0);
    // A sent command may have destroyed the bar, so no member is used from here on.
    LxFrameServices().RestoreActiveMDIFrame();
}

void CLxToolBar::AnnounceDropDown(int index)
{
    // Accessible children are numbered from 1, and 0 would mean the bar itself, so anything below
    // 1 raises no event.
    const int child = GetAccessibleIndex(index);
    if (child < 1)
        return;
    g_globalUiData.NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, child);
    g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, child);
}

void CLxToolBar::OnLButtonDown(UINT flags, CPoint point)
{
    const BOOL customizing = (CustomizeModeActive || AltDragActive) && AllowsCustomizeDrag() && !m_customizeDisabled;
    if (customizing) {
        // Selecting and dragging buttons belongs to customisation.
        OnCustomizeLButtonDown(flags, point, FALSE);
        return;
    }
    const int index = HitTest(point);
    CWnd* parent = GetParent();
    // A press on a bar that sits in a control bar gives that control bar the focus, except in
    // customisation mode.
    if (!CustomizeModeActive && parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxControlBar)))
        parent->SetFocus();
    if (index < 0) {
        m_pressedIndex = -1;
        // A press beside the buttons belongs to the base class; the move cursor is shown if the
        // bar can float.
        if (CanFloat() && g_globalUiData.hcurSizeAll != nullptr)
            ::SetCursor(g_globalUiData.hcurSizeAll);
        CLxBaseToolBar::OnLButtonDown(flags, point);
        return;
    }
    // Tested after the hit test, so Alt takes hold of a button, while Alt over an empty part was
    // already treated as a press on the bar.
    if (AltCustomization && AllowsAltDragCustomization() && !CustomizeModeActive && !m_locked &&
        !m_customizeDisabled && IsAltHeld()) {
        // Moving a button with Alt held belongs to customisation too.
        OnCustomizeLButtonDown(flags, point, TRUE);
        return;
    }
    PressButton(index);
}

// First half of a click. If OnClick returns FALSE the button stays pressed, the bar takes the
// capture, and OnLButtonUp completes the click. If it returns TRUE the click is over here and
// m_pressedIndex goes back to -1, so the later release finds nothing to run.
void CLxToolBar::PressButton(int index)
{
    m_pressedIndex = index;
    // The state is brought up to date first, because the disabled test below reads it. A drop-down
    // button is let through even when disabled.
    UpdateButtonCommandUI(index);
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr ||
        ((button->m_nStyle & kButtonDisabled) && !IsOfClassNamed(button, "CLxDropDownToolbarButton"))) {
        m_pressedIndex = -1;
        return;
    }
    button->SetStyle(button->m_nStyle | kButtonPressed);
    InvalidateButton(index);
    UpdateWindow();
    ShowCommandPrompt(button->m_nID);
    const BOOL wasDropped = button->IsDroppedDown();
    if (!button->OnClick(this, FALSE)) {
        CWnd* previous = GetCapture();
        // Whoever had the capture gets it back in OnLButtonUp or OnCancelMode. A handle is kept
        // and not a pointer, so that it can be checked with IsWindow by then.
        m_previousCapture = previous != nullptr ? previous->GetSafeHwnd() : nullptr;
        SetCapture();
        return;
    }
    // The button handled the click itself (a menu button opened its popup).
    const int now = ButtonToIndex(button);
    // OnClick may have changed the bar, so the button is looked up again by its pointer, and its
    // style is touched only if it is still there.
    if (now >= 0)
        button->SetStyle(button->m_nStyle & ~kButtonPressed);
    m_pressedIndex = -1;
    m_highlightedIndex = -1;
    HighlightButton(-1);
    InvalidateButton(index);
    UpdateWindow();
    if (now >= 0 && wasDropped != button->IsDroppedDown() && button->IsAccessibleItem())
        AnnounceDropDown(now);
}

// Second half of a click begun in PressButton: it gives the capture back, works out the new style
// and the command, puts the bar at rest, and leaves the running of the command to ReleaseButton.
// Releasing away from the pressed button runs nothing.
void CLxToolBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_stretching) {
        EndStretch(point, TRUE);
        return;
    }
    if (IsDragging() || ((CustomizeModeActive || AltDragActive) && AllowsCustomizeDrag() && !m_customizeDisabled)) {
        CLxBaseToolBar::OnLButtonUp(flags, point);
        return;
    }
    // No press is pending: over a button there is nothing to do, and elsewhere the base class gets
    // the release that matches the press it was given.
    if (m_pressedIndex < 0) {
        if (HitTest(point) < 0)
            CLxBaseToolBar::OnLButtonUp(flags, point);
        return;
    }
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_previousCapture != nullptr && ::IsWindow(m_previousCapture))
        ::SetCapture(m_previousCapture);
    m_previousCapture = nullptr;
    const int index = m_pressedIndex;
    m_highlightedIndex = HitTest(point);
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr) {
        m_pressedIndex = -1;
        return;
    }
    const BOOL over = m_highlightedIndex == index;
    UINT command = 0;
    // The command's state may have changed while the mouse was held, so it is refreshed before the
    // disabled test.
    if (over)
        UpdateButtonCommandUI(index);
    UINT newStyle = button->m_nStyle & ~kButtonPressed;
    if (over && !(newStyle & kButtonDisabled)) {
        command = button->m_nID;
        if (newStyle & kButtonCheckBox) {
            // An indeterminate check box loses that state before the check flips: indeterminate
            // and unchecked becomes checked, and the next click unchecks it.
            if (newStyle & kButtonIndeterminate)
                newStyle &= ~(kButtonIndeterminate | kButtonPressed);
            newStyle ^= kButtonChecked;
        }
    }
    SendIdlePrompt();
    // The bar is put at rest and the focus given back before the command runs, since the command
    // may open a dialog, change the buttons or destroy the bar.
    m_pressedIndex = -1;
    m_highlightedIndex = -1;
    RestoreFocus();
    // FALSE means that the bar's window is gone, so no member may be used after it.
    if (!ReleaseButton(index, button, over, newStyle, command))
        return;
    // Clearing the last position keeps TrackHot from ignoring this point as unchanged, so the
    // button under the pointer becomes hot again without a mouse movement.
    m_lastMousePos = CPoint(-1, -1);
    OnMouseMove(0, point);
}

BOOL CLxToolBar::ReleaseButton(int index, CLxToolbarButton* button, BOOL overButton, UINT newStyle, UINT command)
{
    // The handle is copied to a local because m_hWnd cannot be read once the bar is destroyed.
    // IsWindow alone would accept a handle that was given to a new window, so the permanent map
    // must also lead back to this object.
    const HWND window = m_hWnd;
    // The command may destroy the bar: nothing of it is touched once its window is gone.
    auto alive = [this, window]() { return ::IsWindow(window) && CWnd::FromHandlePermanent(window) == this; };
    if (overButton && !OnButtonClick(button) && IsCommandId(command)) {
        InvalidateButton(index);
        AddCommandUsage(command);
        // A nonzero OnClickUp means that the button has dealt with the click itself and no command
        // goes out.
        if (!button->OnClickUp()) {
            // A user tool's command goes to its tool alone, also when the tool fails to run.
            if (LxCustomizeDialogServices().IsUserToolCommand(command))
                LxCustomizeDialogServices().InvokeUserTool(command);
            else
                SendButtonCommand(command, FALSE);
        }
        if (!alive())
            return FALSE;
    } else if (GetButton(index) == button) {
        button->OnClickCanceled();
    }
    if (!alive())
        return FALSE;
    // The index and the pointer are compared again, because the command may have removed or moved
    // the button. A caption button only loses its pressed bit; the style worked out before the
    // command is not applied to it.
    if (GetButton(index) == button && IsOfClassNamed(button, "CLxToolbarMenuButtonsButton")) {
        button->SetStyle(button->m_nStyle & ~kButtonPressed);
    } else if (GetButton(index) == button) {
        // The new style was computed before the command ran, so the command's own update comes
        // after it and has the last word on the checked and disabled state.
        SetButtonStyle(index, newStyle);
        UpdateButtonCommandUI(index);
        InvalidateButton(index);
    }
    return TRUE;
}

void CLxToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    const int index = HitTest(point);
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr) {
        CLxBaseToolBar::OnLButtonDblClk(flags, point);
        return;
    }
    button->OnDblClick(this);
    // The second press of a quick pair arrives as a double click and is also treated as an
    // ordinary press, so fast clicking loses no clicks. A system menu button gets the double click
    // alone.
    if (!IsOfClassNamed(button, "CLxToolbarSystemMenuButton"))
        OnLButtonDown(flags, point);
}

void CLxToolBar::OnRButtonDown(UINT, CPoint)
{
    Default();
    CWnd* parent = GetParent();
    if (!CustomizeModeActive && parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxControlBar)))
        parent->SetFocus();
}

void CLxToolBar::OnContextMenu(CWnd* window, CPoint point)
{
    if (CustomizeModeActive && !AltDragActive) {
        OnCustomizeContextMenu(point);
        return;
    }
    if (IsDragging())
        return;
    HighlightButton(-1);
    // A point of (-1, -1) means that the menu was asked for from the keyboard. The hot button is
    // then dropped and the focus handed back before the menu opens. HighlightButton(-1) with no
    // menu open does not clear m_highlightedIndex, so it can still be tested here.
    if (point == CPoint(-1, -1) && m_highlightedIndex >= 0) {
        Deactivate();
        RestoreFocus();
    }
    CLxBaseToolBar::OnContextMenu(window, point);
}

void CLxToolBar::OnMouseMove(UINT flags, CPoint point)
{
    // Stretching is asked first, then dragging and customisation; hot tracking runs only when
    // neither claims the move.
    if (OnStretchMouseMove(point))
        return;
    if (IsDragging() || (CustomizeModeActive && AllowsCustomizeDrag())) {
        CLxBaseToolBar::OnMouseMove(flags, point);
        return;
    }
    TrackHot(point);
    CLxBaseToolBar::OnMouseMove(flags, point);
}

void CLxToolBar::TrackHot(CPoint point)
{
    // Windows also sends mouse moves when the pointer has not moved. Ignoring them keeps a
    // highlight set from the keyboard from jumping back to the button under a resting pointer.
    if (point == m_lastMousePos)
        return;
    m_lastMousePos = point;
    const int under = HitTest(point);
    int hot = under;
    // Here hot and under part: with the focus on the bar and the pointer beside the buttons, the
    // button chosen from the keyboard stays hot. An open menu that locks the highlight has the
    // same effect wherever the pointer is.
    if (m_keepsPreviousFocus && under < 0 && BarHasFocus())
        hot = m_highlightedIndex;
    const CLxToolbarButton* open = GetDroppedDownMenu();
    if (open != nullptr && open->LocksBarHighlight())
        hot = m_highlightedIndex;
    const CLxToolbarButton* candidate = GetButton(hot);
    if (candidate != nullptr && ((candidate->m_nStyle & kButtonSeparator) ||
                                 ((candidate->m_nStyle & kButtonDisabled) && !CanHighlightDisabledButtons())))
        hot = -1;
    // The timer is restarted only when another item is reached, so the announcement waits until
    // the pointer has rested for 500 milliseconds.
    if (IsMenuMode() && hot < 0 && g_globalUiData.accessibilityEnabled && under != m_lastAccessibleHit) {
        m_lastAccessibleHit = under;
        SetTimer(kAccessibleHitTimer, 500, nullptr);
    }
    // A leave request serves once. The flag avoids asking again on each move and is cleared when
    // the leave arrives, so the next move renews it.
    if (!m_trackingMouseLeave) {
        TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, m_hWnd, 0};
        m_trackingMouseLeave = TrackMouseLeave(request) != 0;
    }
    SetHot(hot, under);
}

// The two indexes are followed separately: the prompt goes with what is under the pointer, the
// highlight with hot. The highlight can stay on one button while the prompt already speaks of
// another.
void CLxToolBar::SetHot(int hot, int underPointer)
{
    if (underPointer != m_lastUnderIndex) {
        m_lastUnderIndex = underPointer;
        const CLxToolbarButton* under = GetButton(underPointer);
        // While a button is held down outside menu mode, another button under the pointer does not
        // show its prompt.
        const BOOL otherPressed = !IsMenuMode() && m_pressedIndex >= 0 && m_pressedIndex != underPointer;
        if (under == nullptr || otherPressed) {
            if (m_pressedIndex < 0 || (IsMenuMode() && under == nullptr))
                SendIdlePrompt();
        } else {
            ShowCommandPrompt(under->m_nID);
        }
    }
    if (hot == m_highlightedIndex)
        return;
    const int old = m_highlightedIndex;
    // A held button follows the pointer. With button 2 pressed, moving on to button 3 clears its
    // pressed look and moving back sets it again, while m_pressedIndex stays 2 until the release.
    if (m_pressedIndex >= 0) {
        const UINT style = GetButtonStyle(m_pressedIndex);
        SetButtonStyle(m_pressedIndex, hot == m_pressedIndex ? (style | kButtonPressed) : (style & ~kButtonPressed));
    }
    m_highlightedIndex = hot;
    BOOL repainted = FALSE;
    // During a press outside menu mode only the pressed button is repainted, as the others do not
    // light up. InvalidateButton stands before the || so that the second button is invalidated
    // even when the first already was.
    for (int index : {old, hot}) {
        if (IsMenuMode() || m_pressedIndex < 0 || index == m_pressedIndex)
            repainted = InvalidateButton(index) != nullptr || repainted;
    }
    if (IsMenuMode() && g_globalUiData.accessibilityEnabled) {
        const CLxToolbarButton* button = GetButton(hot);
        const BOOL openMenu = button != nullptr && button->IsDroppedDown();
        SetTimer(kAccessibleHitTimer, openMenu ? 1300 : 500, nullptr);
    }
    HighlightButton(hot);
    if (repainted)
        UpdateWindow();
}

void CLxToolBar::OnMouseLeave()
{
    if (MouseHook != nullptr)
        return;
    // The button that opened the menu stays hot while the pointer travels into the menu.
    if (IsMenuMode() && !CustomizeModeActive && GetDroppedDownMenu() != nullptr)
        return;
    m_trackingMouseLeave = FALSE;
    m_lastMousePos = CPoint(-1, -1);
    if (m_highlightedIndex < 0) {
        SendIdlePrompt();
        return;
    }
    // A highlight that belongs to the keyboard does not go away with the pointer.
    if (BarOrItsTabsHaveFocus() || KeepsHighlightOnMouseLeave())
        return;
    const int old = m_highlightedIndex;
    m_highlightedIndex = -1;
    HighlightButton(-1);
    CLxToolbarButton* button = InvalidateButton(old);
    UpdateWindow();
    if (button == nullptr || !button->IsDroppedDown())
        SendIdlePrompt();
}

// Drops whatever is in progress and runs no command. Besides Windows, OnHelpHitTest and
// SetMouseHook call it, so it must work with nothing pressed and nothing stretched.
void CLxToolBar::OnCancelMode()
{
    CLxBaseToolBar::OnCancelMode();
    EndStretch(CPoint(-1, -1), FALSE);
    if (m_pressedIndex >= 0) {
        CLxToolbarButton* button = GetButton(m_pressedIndex);
        if (button != nullptr)
            button->SetStyle(button->m_nStyle & ~kButtonPressed);
        // The capture is handed back only while this bar still holds it; if another window has
        // taken it, that window keeps it.
        if (GetCapture() == this) {
            ReleaseCapture();
            if (m_previousCapture != nullptr && ::IsWindow(m_previousCapture))
                ::SetCapture(m_previousCapture);
        }
        m_previousCapture = nullptr;
    }
    m_pressedIndex = -1;
    m_highlightedIndex = -1;
    HighlightButton(-1);
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos))->OnCancelMode();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

BOOL CLxToolBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // The position is read afresh because WM_SETCURSOR carries only a hit-test code.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (m_stretching || (CustomizeModeActive && !m_locked && IsOverStretchEdge(cursor))) {
        ::SetCursor(StretchCursor());
        return TRUE;
    }
    CRect gripper;
    m_impl.GetGripperRect(gripper, TRUE);
    // The move cursor is withheld while a popup menu is active.
    if (gripper.PtInRect(cursor) && g_globalUiData.hcurSizeAll != nullptr && GetActivePopupMenu() == nullptr) {
        ::SetCursor(g_globalUiData.hcurSizeAll);
        return TRUE;
    }
    return CLxBaseToolBar::OnSetCursor(window, hitTest, message);
}

LRESULT CLxToolBar::OnNcHitTest(CPoint)
{
    // Every point counts as client area, so Windows delivers mouse input, also over the gripper,
    // as client messages to the handlers above.
    return HTCLIENT;
}

void CLxToolBar::OnSetFocus(CWnd* oldWindow)
{
    CLxBaseToolBar::OnSetFocus(oldWindow);
    if (!m_keepsPreviousFocus || oldWindow == nullptr || oldWindow->GetSafeHwnd() == nullptr)
        return;
    const CWnd* oldParent = oldWindow->GetParent();
    // Focus coming from a toolbar or a control on one is not remembered, so RestoreFocus does not
    // send the focus back to a bar. The same holds when this bar sits in a tab window.
    if (oldWindow->IsKindOf(RUNTIME_CLASS(CLxToolBar)) ||
        (oldParent != nullptr && oldParent->IsKindOf(RUNTIME_CLASS(CLxToolBar))))
        return;
    if (GetParent() != nullptr && IsOfClassNamed(GetParent(), "CLxBaseTabWnd"))
        return;
    m_previousFocus = oldWindow->GetSafeHwnd();
}

void CLxToolBar::OnKillFocus(CWnd* newWindow)
{
    CLxBaseToolBar::OnKillFocus(newWindow);
    // No exception for a popup menu opened from this bar: library popup menus never take the focus.
    if (CustomizeModeActive)
        return;
    // The focus went where the user put it: it is not pulled back to the remembered window.
    m_previousFocus = nullptr;
    // This ends in RestoreFocus, so the remembered window had to be cleared first, or the focus
    // would jump back to it.
    Deactivate();
}

void CLxToolBar::Deactivate()
{
    if (m_highlightedIndex >= 0) {
        const int old = m_highlightedIndex;
        m_highlightTarget = -1;
        m_highlightedIndex = -1;
        InvalidateButton(old);
        SendIdlePrompt();
    }
    RestoreFocus();
}

void CLxToolBar::RestoreFocus()
{
    // Taking the focus away runs OnKillFocus of this bar. Outside customisation mode that clears
    // m_previousFocus before it calls RestoreFocus again, so the nested call does not set the
    // focus a second time.
    if (m_previousFocus != nullptr && ::IsWindow(m_previousFocus))
        ::SetFocus(m_previousFocus);
    m_previousFocus = nullptr;
    GlobalUiData& g = g_globalUiData;
    // Underlines that are on through the first flag alone end when keyboard use ends; with the
    // second flag set they stay. RedrawUnderlines covers all bars because the flags are global.
    if (g.showKeyboardCues[0] && !g.showKeyboardCues[1] && !CustomizeModeActive) {
        g.showKeyboardCues[0] = FALSE;
        RedrawUnderlines();
    }
}

namespace {

// The bar whose highlight is opening a menu: the menu's own highlight request must not toggle it off again.
CLxToolBar* g_switchingBar = nullptr;

} // namespace

// m_highlightTarget is the button asked for, m_highlightedIndex the one painted as hot. With no
// menu open outside customisation mode only the target is recorded here. Otherwise the open menu
// is exchanged for the target's, and in customisation mode the selection follows as well.
void CLxToolBar::HighlightButton(int index)
{
    if (g_switchingBar == this && index >= 0 && index == m_highlightTarget)
        return;
    // Asking for the same button again switches it off: with the target at 2, a second call with 2
    // goes on as -1. SetHighlightedButton is the way to ask without this toggling.
    if (index >= 0 && index == m_highlightTarget)
        index = -1;
    m_highlightTarget = index;
    int openIndex = -1;
    CLxToolbarButton* open = GetDroppedDownMenu(&openIndex);
    if (open == nullptr && !CustomizeModeActive) {
        if (BarHasFocus())
            RaiseMenuBarFocusEvent(m_highlightTarget);
        return;
    }
    // The target is already recorded at this point, but a locking menu stays open and the painted
    // highlight does not move.
    if (open != nullptr && open->LocksBarHighlight())
        return;
    CLxToolbarButton* target = GetButton(m_highlightTarget);
    if (target == nullptr) {
        m_highlightTarget = -1;
        if (CustomizeModeActive && !AltDragActive && open != nullptr)
            open->OnCancelMode();
        return;
    }
    // Another button closes the open menu; only a menu button opens its own, in customisation mode with no menu
    // open too.
    CLxToolbarButton* targetMenu = target->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton)) ? target : nullptr;
    // A target that is no menu button is passed on as null, which closes the open menu and opens
    // none.
    if (targetMenu != open)
        SwitchDroppedDownMenu(openIndex, targetMenu);
    else if (open != nullptr && target == open && CustomizeModeActive)
        open->OnCancelMode();
    // While a drop marker is showing, a drag is looking for its place and the selection must not
    // follow the pointer. A separator clears the selection.
    if (CustomizeModeActive && m_dropMarkerIndex < 0) {
        const int old = m_selectedIndex;
        m_selectedIndex = (target->m_nStyle & kButtonSeparator) ? -1 : m_highlightTarget;
        InvalidateButton(old);
        InvalidateButton(m_selectedIndex);
    }
    if (m_highlightTarget != m_highlightedIndex) {
        if (m_highlightedIndex < 0)
            RaiseMenuBarFocusEvent(m_highlightTarget);
        InvalidateButton(m_highlightedIndex);
        m_highlightedIndex = m_highlightTarget;
        InvalidateButton(m_highlightedIndex);
        UpdateWindow();
    }
}

void CLxToolBar::RaiseMenuBarFocusEvent(int index)
{
    if (!g_globalUiData.accessibilityEnabled || !IsOfClassNamed(this, "CLxMenuBar"))
        return;
    const int child = GetAccessibleIndex(index);
    if (child >= 1)
        g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, child);
}

// Closes one menu before opening the next, with menu animation off for as long as this method
// runs. An openIndex of -1 closes nothing and a null target opens nothing, so either half can be
// used alone.
void CLxToolBar::SwitchDroppedDownMenu(int openIndex, CLxToolbarButton* target)
{
    CLxNoMenuAnimation noAnimation;
    CLxToolbarButton* open = GetButton(openIndex);
    if (open != nullptr) {
        // Outside customisation mode the hot index is set aside while the menu closes, so code run
        // by the closing sees no hot button; it is put back afterwards.
        const int saved = m_highlightedIndex;
        if (!CustomizeModeActive)
            m_highlightedIndex = -1;
        open->OnCancelMode();
        if (!CustomizeModeActive)
            m_highlightedIndex = saved;
    }
    // A maximised child's system menu is not edited.
    if (target != nullptr && (!CustomizeModeActive || !target->IsKindOf(RUNTIME_CLASS(CLxToolbarSystemMenuButton)))) {
        // OnClick can come back into HighlightButton, on this bar or another one, so the outer
        // value is saved and restored instead of being set to null.
        CLxToolBar* outer = g_switchingBar;
        g_switchingBar = this;
        target->OnClick(this, TRUE);
        g_switchingBar = outer;
    }
}

// The popup gets a Home key as if the user had pressed it. Nothing happens unless the button is a
// menu button whose popup is really open.
void CLxToolBar::SelectFirstItemOfOpenMenu(CLxToolbarButton* button)
{
    auto* menuButton = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, button);
    if (menuButton != nullptr && menuButton->IsDroppedDown() && menuButton->GetPopupMenu() != nullptr)
        menuButton->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
}

// Unlike HighlightButton this does not toggle: a button that is already the target is left alone.
// FALSE means only that the button is not on this bar; a locked highlight is ignored and still
// gives TRUE.
BOOL CLxToolBar::SetHighlightedButton(CLxToolbarButton* button)
{
    const CLxToolbarButton* open = GetDroppedDownMenu();
    if (open != nullptr && open->LocksBarHighlight())
        return TRUE;
    if (button == nullptr) {
        m_highlightTarget = -1;
        return TRUE;
    }
    const int index = ButtonToIndex(button);
    if (index < 0)
        return FALSE;
    if (index != m_highlightTarget)
        HighlightButton(index);
    return TRUE;
}

BOOL CLxToolBar::DropDownPrevMenu()
{
    return DropDownAdjacentMenu(-1);
}

BOOL CLxToolBar::DropDownNextMenu()
{
    return DropDownAdjacentMenu(1);
}

BOOL CLxToolBar::DropDownAdjacentMenu(int step)
{
    int openIndex = -1;
    const CLxToolbarButton* open = GetDroppedDownMenu(&openIndex);
    if (open == nullptr || open->LocksBarHighlight())
        return FALSE;
    const int count = GetCount();
    for (int i = 1; i < count; ++i) {
        // Wraps round at both ends. With 4 buttons, the first one open and a step of -1, -1 % 4 is
        // -1 in C++, adding 4 gives 3, and the last button is tried first.
        const int index = ((openIndex + step * i) % count + count) % count;
        const CLxToolbarButton* button = GetButton(index);
        // Disabled menus are skipped, and so are buttons with an empty rectangle, which have no
        // place on the bar.
        if (IsOfClassNamed(button, "CLxToolbarMenuButton") && !(button->m_nStyle & kButtonDisabled) &&
            !button->m_rect.IsRectEmpty()) {
            CLxNoMenuAnimation noAnimation;
            HighlightButton(index);
            SelectFirstItemOfOpenMenu(GetButton(index));
            return TRUE;
        }
    }
    // With no other menu to go to the open one stays, and the key still counts as used.
    return TRUE;
}

void CLxToolBar::RebuildAccessKeys()
{
    // The map holds plain button pointers, so it must be rebuilt when buttons are removed or their
    // texts change.
    m_accessKeys.RemoveAll();
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if ((button->m_nStyle & kButtonSeparator) || !button->m_showText)
            continue;
        const CString& text = button->m_strText;
        // "&&" is a literal ampersand, not a mnemonic.
        for (int i = 0; i + 1 < text.GetLength(); ++i) {
            // In "R&&D &Tools" the pair is stepped over and T becomes the key. An ampersand at the
            // very end has no letter after it and is not examined. When two buttons share a
            // letter, the later one on the bar takes it.
            if (text[i] != L'&')
                continue;
            if (text[i + 1] == L'&') {
                ++i;
                continue;
            }
            wchar_t key[2] = {text[i + 1], 0};
            ::CharUpperW(key);
            m_accessKeys.SetAt(key[0], button);
            break;
        }
    }
}

BOOL CLxToolBar::OnAccessKey(UINT ch)
{
    // The key is a virtual key: function and numeric pad keys are no access keys, whatever letter their code is.
    if (!CLxKeyboardManager::IsKeyPrintable(ch))
        return FALSE;
    CLxToolbarButton* button = nullptr;
    if (!m_accessKeys.Lookup(CLxKeyboardManager::TranslateCharToUpper(ch), button) || button == nullptr)
        return FALSE;
    // Only a menu button drops down from its key; any other button runs its command.
    BOOL dropped = FALSE;
    if (button->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton))) {
        CLxNoMenuAnimation noAnimation;
        // A menu button that opens nothing falls through and is treated like a button with a
        // command.
        dropped = button->OnClick(this, TRUE) && button->IsDroppedDown();
    }
    if (dropped) {
        SelectFirstItemOfOpenMenu(button);
        SetHighlightedButton(button);
        return TRUE;
    }
    // A disabled button runs nothing, from the keyboard either.
    if (!IsCommandId(button->m_nID) || (button->m_nStyle & kButtonDisabled))
        return FALSE;
    PlayMenuSound(MenuSoundCommand);
    AddCommandUsage(button->m_nID);
    SendButtonCommand(button->m_nID, TRUE);
    return TRUE;
}

void CLxToolBar::RedrawUnderlines()
{
    for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
        if (bar->GetSafeHwnd() == nullptr)
            continue;
        int index = 0;
        for (POSITION b = bar->m_buttons.GetHeadPosition(); b != nullptr; ++index) {
            const auto* button = static_cast<const CLxToolbarButton*>(bar->m_buttons.GetNext(b));
            if (!(button->m_nStyle & kButtonSeparator) && button->m_showText && button->m_strText.Find(L'&') >= 0)
                bar->InvalidateButton(index);
        }
        bar->UpdateWindow();
    }
}

BOOL CLxToolBar::PreTranslateMessage(MSG* msg)
{
    // Escape has three meanings, tried in order: it cancels a stretch, then leaves the bar if no
    // menu is open, and with a menu open goes on to the base class.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_stretching) {
        EndStretch(CPoint(-1, -1), FALSE);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && GetDroppedDownMenu() == nullptr) {
        Deactivate();
        RestoreFocus();
        return TRUE;
    }
    // Only posted messages pass through here, so the reset prompt has to be posted to the bar; a
    // sent one would skip this test.
    if (msg->message == LXTOOLBAR_RESETRPROMPT && msg->hwnd == m_hWnd) {
        OnPromptReset(0, 0);
        return TRUE;
    }
    if (IsToolTipRelayMessage(msg->message, TRUE) && m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->RelayEvent(msg);
    return CLxBaseToolBar::PreTranslateMessage(msg);
}

BOOL CLxToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam marks a command from a menu or accelerator. In customisation mode such
    // commands are offered to the customisation menu first, and controls on the bar do not run
    // theirs.
    if (CustomizeModeActive && AllowsCustomizeDrag() && lParam == 0 && OnCustomizeCommand(LOWORD(wParam)))
        return TRUE;
    if (CustomizeModeActive && AllowsCustomizeDrag())
        return CLxBaseToolBar::OnCommand(wParam, lParam);
    HWND from = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    const BOOL fromAccelerator = from == nullptr;
    if (fromAccelerator) {
        // Cancel pressed in a control on the bar returns the focus to the window that had it
        // before.
        if (LOWORD(wParam) == IDCANCEL) {
            RestoreFocus();
            return TRUE;
        }
        // OK stands for the control that has the focus, so the window is taken from the focus and
        // the notification code is 0. Other commands without a control are left to the caller.
        if (LOWORD(wParam) != IDOK)
            return FALSE;
        from = ::GetFocus();
        code = 0;
    }
    const HWND fromParent = from != nullptr ? ::GetParent(from) : nullptr;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        const HWND control = button->GetControlHwnd();
        // The parent is compared too, because the focus can be in a child of the button's control,
        // such as the edit part of a combo box.
        if (control != nullptr && (control == from || control == fromParent))
            return PostControlCommand(button, fromAccelerator, code, wParam, lParam);
    }
    // Other child controls (a combo button's edit part) hear their own notifications.
    return !fromAccelerator && ReflectLastMsg(from);
}

BOOL CLxToolBar::PostControlCommand(CLxToolbarButton* button, BOOL fromAccelerator, int code, WPARAM, LPARAM lParam)
{
    // A notification goes out only if the button agrees to it in OnControlNotify; the OK key skips
    // that question. The owner gets the button's command id, not the id of the control.
    if (button == nullptr || (!fromAccelerator && !button->OnControlNotify(code)))
        return FALSE;
    CWnd* owner = GetOwner();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return FALSE;
    owner->PostMessage(WM_COMMAND, MAKEWPARAM(button->m_nID, code), lParam);
    LxFrameServices().RestoreActiveMDIFrame();
    return TRUE;
}

// Switching on twice installs one hook, for the current thread only. Switching off also cancels
// whatever the bars are doing, and does so even if no hook was set.
void CLxToolBar::SetMouseHook(BOOL on)
{
    if (on) {
        if (MouseHook == nullptr)
            MouseHook = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, nullptr, ::GetCurrentThreadId());
        return;
    }
    if (MouseHook != nullptr)
        ::UnhookWindowsHookEx(MouseHook);
    // Cleared before the bars are cancelled, because prompts are held back for as long as
    // MouseHook is set.
    MouseHook = nullptr;
    HookedToolBar = nullptr;
    // Cancelling one bar can close a menu and destroy its bars, so the windows are listed first and each is
    // looked up again before it is told.
    std::vector<HWND> windows;
    for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr)
            windows.push_back(bar->GetSafeHwnd());
    }
    for (HWND window : windows) {
        // The permanent map gives null for a window destroyed in the meantime, and the cast passes
        // that null on, so such a window is skipped.
        if (auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, CWnd::FromHandlePermanent(window)))
            bar->OnCancelMode();
    }
}

LRESULT CALLBACK CLxToolBar::MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code != HC_ACTION || wParam != WM_MOUSEMOVE)
        return ::CallNextHookEx(MouseHook, code, wParam, lParam);
    const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    // Windows calls this procedure, and a C++ exception must not pass through its frames, so it is
    // caught here. The next hook is called in either case, so the mouse move is not held back.
    AfxCatchAndReport("toolbar mouse hook", [info] { TrackHotFromHook(info->pt); });
    return ::CallNextHookEx(MouseHook, code, wParam, lParam);
}

// The hook sees moves over all windows of the thread, so this does by hand what a leave message
// would do: it clears the bar that was left and then passes the move to the bar now under the
// pointer.
void CLxToolBar::TrackHotFromHook(POINT screenPoint)
{
    const HWND under = ::WindowFromPoint(screenPoint);
    CWnd* window = CWnd::FromHandlePermanent(under);
    auto* bar =
        window != nullptr && window->IsKindOf(RUNTIME_CLASS(CLxToolBar)) ? static_cast<CLxToolBar*>(window) : nullptr;
    if (HookedToolBar != nullptr && HookedToolBar != bar && AllToolBars.Find(HookedToolBar) != nullptr) {
        CLxToolBar* old = HookedToolBar;
        old->m_trackingMouseLeave = FALSE;
        // Without this a return to the same point would be ignored by TrackHot as no movement.
        old->m_lastMousePos = CPoint(-1, -1);
        // Moving into a menu the old bar opened keeps the button that opened it hot.
        CWnd* parent = under != nullptr ? CWnd::FromHandlePermanent(::GetParent(under)) : nullptr;
        auto* menu = parent != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenu, parent) : nullptr;
        const BOOL intoOwnMenu = menu != nullptr && menu->GetParentToolBar() == old;
        if (old->m_highlightedIndex >= 0 && !intoOwnMenu) {
            const int index = old->m_highlightedIndex;
            old->m_highlightedIndex = -1;
            old->InvalidateButton(index);
        }
    }
    HookedToolBar = bar;
    if (bar != nullptr) {
        CPoint point = screenPoint;
        bar->ScreenToClient(&point);
        // Through the window's own move handling: menu bars and popup menu bars answer moves their own way.
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }
}

// Answers which help topic belongs to a point. Any press or open menu is cancelled first. -1 means
// no topic: either there is no button, or the button has handled the request itself.
LRESULT CLxToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    OnCancelMode();
    CLxToolbarButton* button = GetButton(HitTest(point));
    if (button == nullptr) {
        ::MessageBeep((UINT)-1);
        return -1;
    }
    if (button->OnContextHelp(this))
        return -1;
    // A maximised child's caption button carries its system command apart from its (empty) command id.
    const auto* captionButton = DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, button);
    const UINT command = captionButton != nullptr ? captionButton->m_systemCommand : button->m_nID;
    // A button without a tip (or with tips off) gives the bar's own help id.
    LRESULT id = CLxBaseToolBar::OnHelpHitTest(wParam, lParam);
    // A system command gets its own range: 0xF120 less 0xF000 is 0x120, shifted right by four is
    // 0x12, which gives help id 0x1EF12.
    if (IsSystemCommand(command))
        id = ((command - 0xF000) >> 4) + 0x1EF00;
    // A topic was found, so help mode is over and the hook is removed; with none found it stays
    // and the user can point again.
    if (id > 0)
        SetMouseHook(FALSE);
    return id;
}

LRESULT CLxToolBar::OnButtonCount(WPARAM, LPARAM)
{
    return GetCount();
}

LRESULT CLxToolBar::OnGetItemRect(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
        return FALSE;
    GetItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
    return TRUE;
}

// Splits the one style word into two fields: a style of 0x00040001 gives a state of 4 from bits 16
// to 23 and a style of 1 from the lowest byte. The fields not set here are zero.
LRESULT CLxToolBar::OnGetButton(WPARAM wParam, LPARAM lParam)
{
    const CLxToolbarButton* button = GetButton(static_cast<int>(wParam));
    auto* out = reinterpret_cast<TBBUTTON*>(lParam);
    if (button == nullptr || out == nullptr)
        return FALSE;
    *out = TBBUTTON{};
    out->idCommand = static_cast<int>(button->m_nID);
    out->fsState = static_cast<BYTE>((button->m_nStyle >> 16) & 0xFF);
    out->fsStyle = static_cast<BYTE>(button->m_nStyle & 0xFF);
    return TRUE;
}

// wParam is a command id here, not a position as in OnGetButton. With lParam 0 only the length is
// returned, so a caller can ask first and then supply a buffer for that many characters plus the
// terminating null. An unknown command gives -1, which differs from the 0 of an empty text.
LRESULT CLxToolBar::OnGetButtonText(WPARAM wParam, LPARAM lParam)
{
    const int index = CommandToIndex(static_cast<UINT>(wParam));
    const CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        return -1;
    const CString& text = button->m_strText;
    if (lParam != 0)
        memcpy(reinterpret_cast<wchar_t*>(lParam), static_cast<LPCTSTR>(text),
               (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t));
    return text.GetLength();
}
