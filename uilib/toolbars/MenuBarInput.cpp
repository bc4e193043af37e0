// CLxMenuBar input: keyboard menu mode, Alt and F10, mouse tracking over titles, the show-all timer, auto-hide.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuBar.h"

#include "framework/FrameWnd.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuSound.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"

#include <optional>

namespace {

constexpr UINT_PTR kShowAllTimer = 1;
constexpr UINT kShowAllDelay = 5000;
constexpr DWORD kHideInPlace = 0x0008;

BOOL IsMenuTitle(const CLxToolbarButton* button)
{
    return button != nullptr && button->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton))
           && !(button->m_nStyle & kButtonSeparator);
}

} // namespace

BEGIN_MESSAGE_MAP(CLxMenuBar, CLxToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CANCELMODE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

int CLxMenuBar::OnCreate(LPCREATESTRUCT create)
{
    if (CLxToolBar::OnCreate(create) == -1)
        return -1;
    // A library frame builds the bar from its menu; any other frame keeps its window menu and the bar starts empty.
    LxFrameServices().MenuBarCreated(m_parentFrame, this);
    CString name;
    {
        CLxLocalResource local;
        name.LoadString(IDS_LX_MENU_BAR);
    }
    SetWindowText(name);
    SetBarStyle(GetBarStyle() | kHideInPlace);
    CalcSysButtonSize();
    return 0;
}

void CLxMenuBar::OnSettingChange(UINT flags, LPCTSTR section)
{
    CLxToolBar::OnSettingChange(flags, section);
    // The caption buttons follow the system's menu button size.
    CalcSysButtonSize();
    Invalidate(TRUE);
    UpdateWindow();
}

void CLxMenuBar::OnDestroy()
{
    KillTimer(kShowAllTimer);
    if (CLxToolbarMenuButton* open = GetDroppedDownMenu())
        open->OnCancelMode();
    CLxToolBar::OnDestroy();
}

void CLxMenuBar::HighlightButton(int index)
{
    const int old = m_highlightedIndex;
    CLxToolBar::HighlightButton(index);
    // With no menu open the bar keeps its own highlight: the keyboard walks the titles in menu mode.
    if (GetDroppedDownMenu() == nullptr && !CustomizeModeActive) {
        m_highlightTarget = index;
        m_highlightedIndex = index;
    }
    KillTimer(kShowAllTimer);
    if (GetDroppedDownMenu() != nullptr)
        SetTimer(kShowAllTimer, kShowAllDelay, nullptr);
    else
        ShowAllCommands = FALSE;
    if (old != index && GetSafeHwnd() != nullptr) {
        InvalidateButton(old);
        InvalidateButton(index);
    }
    if (m_highlightedIndex >= 0)
        NotifyAccFocus(m_highlightedIndex);
}

void CLxMenuBar::OnTimer(UINT_PTR id)
{
    if (id == kShowAllTimer) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        CLxToolbarMenuButton* open = GetDroppedDownMenu();
        CLxPopupMenu* popup = open != nullptr ? open->GetPopupMenu() : nullptr;
        if (popup != nullptr && open->m_rect.PtInRect(cursor) && !popup->GetMenuBar()->IsAllItemsShown())
            popup->ShowAllCommands();
        KillTimer(kShowAllTimer);
    }
    Default();
}

void CLxMenuBar::EnterMenuMode()
{
    if (!m_menuModeActive) {
        HWND focus = ::GetFocus();
        m_previousFocus = focus != GetSafeHwnd() ? focus : nullptr;
        m_menuModeActive = TRUE;
    }
    if (::GetFocus() != GetSafeHwnd())
        SetFocus();
}

void CLxMenuBar::ActivateMenuMode(int index)
{
    EnterMenuMode();
    if (index < 0 || index >= NavigableCount())
        index = 0;
    HighlightButton(index);
    UpdateWindow();
}

void CLxMenuBar::Deactivate()
{
    const BOOL wasActive = m_menuModeActive;
    m_menuModeActive = FALSE;
    m_pressedTitle = -1;
    SetPressedIndex(-1);
    HighlightButton(-1);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    HWND previous = m_previousFocus;
    m_previousFocus = nullptr;
    if (wasActive && ::GetFocus() == GetSafeHwnd()) {
        CWnd* frame = m_parentFrame;
        HWND target = (previous != nullptr && ::IsWindow(previous)) ? previous
                      : (frame != nullptr ? frame->GetSafeHwnd() : nullptr);
        if (target != nullptr)
            ::SetFocus(target);
    }
}

BOOL CLxMenuBar::DropDownMenu(int index, BOOL fromKeyboard, BOOL withoutAnimation)
{
    auto* button = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetButton(index));
    if (button == nullptr || (button->m_nStyle & kButtonDisabled))
        return FALSE;
    if (button->IsDroppedDown())
        return TRUE;
    EnterMenuMode();
    // The title is highlighted once its menu is open (the button asks for it): the highlight then keeps the show-all
    // state, also when switching from another menu, and starts the show-all timer.
    m_highlightTarget = -1;
    BOOL opened = FALSE;
    {
        std::optional<CLxNoMenuAnimation> noAnimation;
        if (withoutAnimation)
            noAnimation.emplace();
        // From the keyboard the click is a delayed one: it opens the menu wherever the mouse pointer is.
        opened = button->OnClick(this, fromKeyboard) && button->GetPopupMenu() != nullptr;
    }
    if (!opened) {
        ActivateMenuMode(index);
        return FALSE;
    }
    if (fromKeyboard)
        button->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CLxMenuBar::DropDownNextMenu(BOOL next)
{
    CLxToolbarMenuButton* open = GetDroppedDownMenu();
    const int count = NavigableCount();
    int index = open != nullptr ? ButtonToIndex(open) : m_highlightedIndex;
    if (count == 0 || index < 0)
        return FALSE;
    for (int step = 0; step < count; ++step) {
        index = (index + (next ? 1 : count - 1)) % count;
        CLxToolbarButton* candidate = GetButton(index);
        if (IsMenuTitle(candidate) && !(candidate->m_nStyle & kButtonDisabled) && candidate->IsVisible())
            break;
    }
    if (open != nullptr)
        open->OnCancelMode();
    return DropDownMenu(index, TRUE, TRUE);
}

int CLxMenuBar::NavigableCount() const
{
    return m_maximizeMode ? GetCount() - m_captionButtonCount : GetCount();
}

void CLxMenuBar::MoveHighlight(int step)
{
    const int count = NavigableCount();
    if (count == 0)
        return;
    const int old = m_highlightedIndex;
    const int index = (old + step + count) % count;
    m_highlightedIndex = index;
    InvalidateButton(old);
    InvalidateButton(index);
    UpdateWindow();
    NotifyAccFocus(index);
}

void CLxMenuBar::RunCommand(CLxToolbarButton* button)
{
    if (button == nullptr || button->m_nID == 0 || button->m_nID == (UINT)-1)
        return;
    PlayMenuSound(MenuSoundCommand);
    AddCommandUsage(button->m_nID);
    CWnd* owner = GetOwner();
    if (owner != nullptr)
        owner->PostMessage(WM_COMMAND, button->m_nID);
}

BOOL CLxMenuBar::HandleBarKey(UINT key)
{
    if (key == VK_TAB)
        key = (::GetKeyState(VK_SHIFT) & 0x80) ? VK_LEFT : VK_RIGHT;
    if ((GetExStyle() & WS_EX_LAYOUTRTL) && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    switch (key) {
    case VK_RETURN:
        if (!DropDownMenu(m_highlightedIndex, TRUE)) {
            CLxToolbarButton* button = GetButton(m_highlightedIndex);
            if (!IsMenuTitle(button))
                RunCommand(button);
        }
        return TRUE;
    case VK_ESCAPE:
        // Escape and the arrows then go on to the tool bar's translation and from there to the owner's accelerators.
        Deactivate();
        ShowAllCommands = FALSE;
        return FALSE;
    case VK_LEFT: MoveHighlight(-1); return FALSE;
    case VK_RIGHT: MoveHighlight(1); return FALSE;
    case VK_UP:
    case VK_DOWN:
        DropDownMenu(m_highlightedIndex, TRUE);
        return TRUE;
    default:
        // The overridable access-key handling decides; a disabled title's key is not taken.
        if (OnAccessKey(key))
            return TRUE;
        HideAfterTemporaryShow();
        return FALSE;
    }
}

BOOL CLxMenuBar::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return CLxToolBar::PreTranslateMessage(msg);
    // The open menu never has the focus: its keys reach it through the owner frame's translation, which the
    // control bar's asks.
    if (GetDroppedDownMenu() != nullptr)
        return CLxBaseControlBar::PreTranslateMessage(msg);
    if (m_highlightedIndex >= 0 && m_highlightedIndex < NavigableCount() &&
        HandleBarKey(static_cast<UINT>(msg->wParam)))
        return TRUE;
    return CLxToolBar::PreTranslateMessage(msg);
}

BOOL CLxMenuBar::OnAccessKey(UINT ch)
{
    if (ch < 0x20 || ch == 0x7F || GetSafeHwnd() == nullptr)
        return FALSE;
    const int index = FindAccessKey(ch);
    if (index < 0)
        return FALSE;
    if (!DropDownMenu(index, TRUE, TRUE)) {
        // As on any tool bar, a disabled command title's key runs nothing and is not taken.
        CLxToolbarButton* button = GetButton(index);
        if (IsMenuTitle(button) || (button->m_nStyle & kButtonDisabled))
            return FALSE;
        RunCommand(button);
    }
    return TRUE;
}

BOOL CLxMenuBar::ProcessFrameKey(MSG* msg)
{
    if (GetSafeHwnd() == nullptr || (!IsWindowVisible() && !m_autoHide))
        return FALSE;
    const UINT key = static_cast<UINT>(msg->wParam);
    if (CLxPopupMenu::GetActiveMenu() != nullptr && GetDroppedDownMenu() != nullptr) {
        if ((msg->message == WM_SYSKEYUP || msg->message == WM_KEYUP) && (key == VK_MENU || key == VK_F10))
            return TRUE;
        m_altPending = FALSE;
        return CLxPopupMenu::TranslateMenuKey(msg);
    }
    switch (msg->message) {
    case WM_SYSKEYDOWN:
        if (key == VK_MENU) {
            if (!(msg->lParam & 0x40000000))
                m_altPending = TRUE;
            return FALSE;
        }
        m_altPending = FALSE;
        if (key == VK_F10) {
            ActivateMenuMode(0);
            return TRUE;
        }
        if (FindAccessKey(key) >= 0) {
            m_eatSysChar = TRUE;
            const int index = FindAccessKey(key);
            CLxToolbarButton* button = GetButton(index);
            if (!DropDownMenu(index, TRUE, TRUE) && !IsMenuTitle(button) && !(button->m_nStyle & kButtonDisabled))
                RunCommand(button);
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYUP:
    case WM_KEYUP:
        if (key != VK_MENU && key != VK_F10)
            return FALSE;
        // The frame has no system menu bar of its own: a lone Alt never reaches the default menu loop.
        if (m_altPending) {
            m_altPending = FALSE;
            if (m_menuModeActive)
                Deactivate();
            else
                ActivateMenuMode(0);
        }
        return TRUE;
    case WM_SYSCHAR:
        if (m_eatSysChar) {
            m_eatSysChar = FALSE;
            return TRUE;
        }
        return FALSE;
    case WM_KEYDOWN:
        m_altPending = FALSE;
        if (key == VK_F10) {
            ActivateMenuMode(0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CLxMenuBar::OnMouseMove(UINT flags, CPoint point)
{
    // While the bars are customised a title opens when clicked, not as the pointer passes.
    if (CustomizeModeActive) {
        CLxToolBar::OnMouseMove(flags, point);
        return;
    }
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, GetSafeHwnd(), 0};
        m_trackingLeave = ::TrackMouseEvent(&track);
    }
    const int index = HitTestButton(point);
    CLxToolbarMenuButton* open = GetDroppedDownMenu();
    if (open != nullptr) {
        CLxToolbarButton* button = GetButton(index);
        auto* target = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, button);
        const BOOL enabled = button != nullptr && !(button->m_nStyle & (kButtonDisabled | kButtonSeparator));
        if (target != nullptr && target != open && enabled) {
            open->OnCancelMode();
            DropDownMenu(index, FALSE, TRUE);
        } else if (target == nullptr && enabled && index != m_highlightedIndex) {
            HighlightButton(index); // a command title closes the open menu
        }
        return;
    }
    if (index != m_highlightedIndex && (index >= 0 || !m_menuModeActive))
        HighlightButton(index);
    CLxToolBar::OnMouseMove(flags, point);
}

LRESULT CLxMenuBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_trackingLeave = FALSE;
    if (GetDroppedDownMenu() == nullptr && !m_menuModeActive)
        HighlightButton(-1);
    return 0;
}

BOOL CLxMenuBar::MouseBelongsToCustomisation() const
{
    return CustomizeModeActive || AltDragActive || IsStretching() || IsDragging() ||
           (AltCustomization && ::GetAsyncKeyState(VK_MENU) < 0);
}

void CLxMenuBar::OnLButtonDown(UINT flags, CPoint point)
{
    // Selecting, moving and stretching titles, in customisation or with Alt held, is the tool bar's.
    if (MouseBelongsToCustomisation()) {
        m_altPending = FALSE;
        CLxToolBar::OnLButtonDown(flags, point);
        return;
    }
    const int index = HitTestButton(point);
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        return;
    if (IsMenuTitle(button)) {
        if (button->IsDroppedDown()) {
            static_cast<CLxToolbarMenuButton*>(button)->OnCancelMode();
            HighlightButton(index);
            return;
        }
        if (!(button->m_nStyle & kButtonDisabled))
            DropDownMenu(index, FALSE);
        return;
    }
    m_pressedTitle = index;
    SetPressedIndex(index);
    InvalidateButton(index);
    SetCapture();
}

void CLxMenuBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_pressedTitle < 0 && MouseBelongsToCustomisation()) {
        CLxToolBar::OnLButtonUp(flags, point);
        return;
    }
    const int pressed = m_pressedTitle;
    m_pressedTitle = -1;
    SetPressedIndex(-1);
    if (GetCapture() == this)
        ::ReleaseCapture();
    if (pressed < 0)
        return;
    InvalidateButton(pressed);
    if (HitTestButton(point) == pressed && !OnButtonClick(GetButton(pressed)))
        RunCommand(GetButton(pressed));
}

void CLxMenuBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    const int index = HitTestButton(point);
    CLxToolbarButton* hit = GetButton(index);
    if (hit == nullptr) {
        CLxToolBar::OnLButtonDblClk(flags, point);
        return;
    }
    // As on any tool bar the button hears of the double click, which then acts as a press (this bar's press, so
    // that its release pairs with it); the maximised child's icon takes it alone (it closes the child).
    hit->OnDblClick(this);
    CLxToolbarSystemMenuButton* icon = GetSystemMenuButton();
    if (icon != nullptr && index == 0)
        return;
    OnLButtonDown(flags, point);
    auto* button = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, hit);
    if (button == nullptr || ShowAllCommands || !RecentlyUsedMenus ||
        !CCmdUsageCount::Instance.HasEnoughInformation() || CLxToolBar::CustomizeModeActive)
        return;
    ShowAllCommands = TRUE;
    button->OnCancelMode();
    // The menu opens before the title is highlighted: a highlight with no menu open would end the show-all.
    if (!(button->m_nStyle & kButtonDisabled) && button->OnClick(this, FALSE) && button->GetPopupMenu() != nullptr) {
        HighlightButton(index);
        InvalidateButton(index);
        UpdateWindow();
    }
}

void CLxMenuBar::OnSetFocus(CWnd* old)
{
    CLxToolBar::OnSetFocus(old);
    if (GetDroppedDownMenu() != nullptr)
        return;
    CWnd* owner = GetOwner();
    if (owner != nullptr)
        owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // The first title follows the maximised child's icon.
    const int first = GetSystemMenuButton() != nullptr ? 1 : 0;
    if (m_highlightedIndex == -1 && first < GetCount()) {
        m_highlightedIndex = first;
        InvalidateButton(first);
    }
}

void CLxMenuBar::OnKillFocus(CWnd* next)
{
    CLxToolBar::OnKillFocus(next);
    if (GetDroppedDownMenu() == nullptr && m_menuModeActive) {
        m_menuModeActive = FALSE;
        m_previousFocus = nullptr;
        HighlightButton(-1);
    }
    HideAfterTemporaryShow();
}

void CLxMenuBar::OnCancelMode()
{
    CLxToolBar::OnCancelMode();
    // A cancelled mode (a modal window, a lost capture) closes the open menu and leaves menu mode.
    if (CLxToolbarMenuButton* open = GetDroppedDownMenu())
        open->OnCancelMode();
    if (m_menuModeActive)
        Deactivate();
    HideAfterTemporaryShow();
}

void CLxMenuBar::SetAutoHide(BOOL on)
{
    m_autoHide = on;
    if (GetSafeHwnd() != nullptr)
        ShowControlBar(!on, FALSE, TRUE);
}

void CLxMenuBar::OnChangeCustomizeMode(BOOL entering)
{
    CLxToolBar::OnChangeCustomizeMode(entering);
    if (entering) {
        m_autoHideBeforeCustomize = m_autoHide;
        if (m_autoHide)
            SetAutoHide(FALSE);
    } else if (m_autoHideBeforeCustomize) {
        SetAutoHide(TRUE);
        m_autoHideBeforeCustomize = FALSE;
    }
}

void CLxMenuBar::NotifyAccessibleFocus()
{
    if (!g_globalUiData.accessibilityEnabled || GetSafeHwnd() == nullptr)
        return;
    const int child = GetAccessibleIndex(m_highlightTarget);
    if (child > 0)
        g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, child);
}

void CLxMenuBar::HideAfterTemporaryShow()
{
    if (!m_autoHide || !m_shownTemporarily || m_trackingLeave)
        return;
    ShowControlBar(FALSE, FALSE, FALSE);
    m_shownTemporarily = FALSE;
}
