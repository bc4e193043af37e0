// CLxPopupMenuBar: highlight and sub-menu timers, keys, mouse, choosing an item and command status.
#include "framework/Pch.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ShowAllButton.h"

#include "framework/FrameWnd.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuText.h"
#include "uilib/toolbars/MenuSound.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr UINT_PTR kOpenTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
constexpr UINT_PTR kAccessibleFocusTimer = 20;
constexpr UINT kAccessibleFocusDelay = 500;
constexpr int kLongestShowDelay = 5000;

// A popup of a toolbar's customise button runs the hidden buttons its items stand for itself.
BOOL ChosenByCustomizeButton(CLxPopupMenu* menu, CLxToolbarButton* item)
{
    auto* button = menu != nullptr ? DYNAMIC_DOWNCAST(CCustomizeButton, menu->GetParentButton()) : nullptr;
    return button != nullptr && button->IsInHiddenList(menu->GetMenuBar(), item);
}

// Enables and checks one menu item from the command target's update handlers.
class MenuItemCmdUI : public CCmdUI
{
public:
    explicit MenuItemCmdUI(CLxToolbarButton& item) : m_item(item) {}
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        m_item.m_nStyle = on ? (m_item.m_nStyle & ~kButtonDisabled) : (m_item.m_nStyle | kButtonDisabled);
    }
    void SetCheck(int check) override
    {
        m_item.m_nStyle &= ~(kButtonChecked | kButtonIndeterminate);
        if (check == 1)
            m_item.m_nStyle |= kButtonChecked;
        else if (check == 2)
            m_item.m_nStyle |= kButtonIndeterminate;
    }
    void SetRadio(BOOL on) override
    {
        SetCheck(on ? 1 : 0);
        if (auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, &m_item))
            menuItem->m_radio = on;
    }
    void SetText(LPCTSTR text) override { m_item.m_strText = text != nullptr ? text : L""; }

private:
    CLxToolbarButton& m_item;
};

BOOL CursorInside(const CWnd& window, const CRect& clientRect)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    window.ScreenToClient(&cursor);
    return clientRect.PtInRect(cursor);
}

// The upper-cased character a key types, 0 for a key that types none: function, page and keypad keys have codes
// that read as letters or signs. Letter and digit keys answer their own code, whatever the keyboard layout.
UINT AccessKeyOfKey(UINT key)
{
    UINT ch = key;
    if (!((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')))
        ch = ::MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) & 0xFFFF;
    if (ch < 0x20 || !::iswprint(static_cast<wint_t>(ch)))
        return 0;
    return LxUpperKey(ch);
}

} // namespace

BEGIN_MESSAGE_MAP(CLxPopupMenuBar, CLxToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CAPTURECHANGED()
    ON_WM_MOUSEACTIVATE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CLxPopupMenuBar::ReadMenuShowDelay()
{
    if (MenuShowDelay != -1)
        return;
    MenuShowDelay = 500;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    wchar_t value[32] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t);
    DWORD type = 0;
    if (::RegQueryValueExW(key, L"MenuShowDelay", nullptr, &type, reinterpret_cast<BYTE*>(value), &size)
            == ERROR_SUCCESS
        && type == REG_SZ) {
        const int delay = _wtoi(value);
        MenuShowDelay = (delay < 0 || delay > kLongestShowDelay) ? kLongestShowDelay : delay;
    }
    ::RegCloseKey(key);
}

BOOL CLxPopupMenuBar::CreateInMenu(CWnd* menu, DWORD style, UINT id)
{
    m_barStyle = style & 0x0040FFFF;
    SetCurrentAlignment(style & 0xF000);
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUToolBar");
    const DWORD windowStyle = (style & 0xFFBF0000) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!CreateControlBar(className, windowStyle, CRect(0, 0, 0, 0), menu, id, 0))
        return FALSE;
    // The item bar lives inside its menu: no frame lays it out.
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, nullptr);
    return TRUE;
}

void CLxPopupMenuBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    // No border and no gripper: the client area is the whole window.
}

int CLxPopupMenuBar::OnCreate(LPCREATESTRUCT create)
{
    if (CLxToolBar::OnCreate(create) == -1)
        return -1;
    ReadMenuShowDelay();
    ::GetCursorPos(&m_cursorAtCreation);
    return 0;
}

void CLxPopupMenuBar::OnDestroy()
{
    KillTimer(kOpenTimer);
    KillTimer(kCloseTimer);
    KillTimer(kAccessibleFocusTimer);
    m_pendingButton = nullptr;
    m_delayedCloseButton = nullptr;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetAllButtons().GetNext(pos));
        CLxPopupMenu* sub = item != nullptr ? item->GetPopupMenu() : nullptr;
        if (sub != nullptr && ::IsWindow(sub->GetSafeHwnd())) {
            sub->UpdateParentButtonMenu();
            sub->PostMessage(WM_CLOSE);
        }
    }
    if (GetCapture() == this)
        ::ReleaseCapture();
    CLxToolBar::OnDestroy();
}

void CLxPopupMenuBar::StartPopupMenuTimer(CLxToolbarMenuButton* button, int factor)
{
    if (m_pendingButton != nullptr)
        KillTimer(kOpenTimer);
    m_pendingButton = button;
    if (button == nullptr)
        return;
    if (button == m_delayedCloseButton) {
        RestoreDelayedSubMenu();
        m_pendingButton = nullptr;
        return;
    }
    SetTimer(kOpenTimer, static_cast<UINT>(std::max(0, MenuShowDelay) * factor), nullptr);
}

void CLxPopupMenuBar::CloseDelayedSubMenu()
{
    if (m_delayedCloseButton == nullptr)
        return;
    KillTimer(kCloseTimer);
    m_delayedCloseButton->OnCancelMode();
    m_delayedCloseButton = nullptr;
}

void CLxPopupMenuBar::RestoreDelayedSubMenu()
{
    if (m_delayedCloseButton == nullptr)
        return;
    m_delayedCloseButton->SetDelayedClose(FALSE);
    const int old = m_highlightedIndex;
    m_highlightTarget = ButtonToIndex(m_delayedCloseButton);
    m_highlightedIndex = m_highlightTarget;
    m_delayedCloseButton = nullptr;
    if (old != m_highlightedIndex) {
        InvalidateButton(old);
        InvalidateButton(m_highlightedIndex);
        UpdateWindow();
    }
    KillTimer(kCloseTimer);
}

void CLxPopupMenuBar::HighlightButton(int index)
{
    if (index == -1) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (HitTestItem(cursor) == m_highlightTarget) {
            m_highlightedIndex = m_highlightTarget;
            return;
        }
    }
    CLxToolbarMenuButton* open = GetDroppedDownItem();
    CLxToolbarButton* item = index >= 0 ? GetButton(index) : nullptr;
    if (index >= 0 && item == nullptr)
        return;
    if (item != nullptr && item == open) {
        if (open == m_delayedCloseButton) {
            open->SetDelayedClose(FALSE);
            KillTimer(kCloseTimer);
            m_delayedCloseButton = nullptr;
        }
    } else if (open != nullptr) {
        const MSG* current = AfxGetCurrentMessage();
        const BOOL fromKeyboard = current != nullptr && current->message == WM_KEYDOWN;
        if (!CLxToolBar::CustomizeModeActive && !fromKeyboard) {
            m_delayedCloseButton = open;
            open->SetDelayedClose(TRUE);
            SetTimer(kCloseTimer, static_cast<UINT>(std::max(0, MenuShowDelay - 1)), nullptr);
            InvalidateButton(ButtonToIndex(open));
            UpdateWindow();
        } else {
            KillTimer(kCloseTimer);
            m_delayedCloseButton = nullptr;
            open->OnCancelMode();
            CLxPopupMenu::ActivatePopupMenu(nullptr, GetPopupMenu());
        }
    }
    // A sub-menu item opens its sub-menu after the delay, whether the mouse or the keyboard moved onto it, a disabled
    // one too (only keys reach that); the show-all item (id 0, so it has the arrow) expands the menu the same way.
    auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, item);
    if (menuItem != nullptr && item != open && (item->m_nID == (UINT)-1 || menuItem->HasArrow()))
        menuItem->OnClick(this, TRUE);
    CLxPopupMenu* menu = GetPopupMenu();
    CLxPopupMenu* parentMenu = menu != nullptr ? menu->GetParentPopupMenu() : nullptr;
    if (parentMenu != nullptr && parentMenu->GetMenuBar()->GetDelayedCloseButton() == menu->GetParentButton())
        parentMenu->GetMenuBar()->RestoreDelayedSubMenu();
    m_highlightTarget = index;
    m_highlightedIndex = index;
    if (menu != nullptr && menu->IsListMode())
        menu->OnChangeHotItem(index);
}

void CLxPopupMenuBar::SetButtonStyle(int index, UINT style)
{
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        return;
    const UINT old = button->m_nStyle;
    button->SetStyle(style);
    const UINT changed = old ^ style;
    if (((old & style) & kButtonPressed) || GetSafeHwnd() == nullptr)
        return;
    if ((changed & kButtonChecked) && button->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton))) {
        // The check box's frame may reach over the item's edges.
        CRect rect = button->m_rect;
        rect.InflateRect(4 * ::GetSystemMetrics(SM_CXBORDER), 4 * ::GetSystemMetrics(SM_CYBORDER));
        InvalidateRect(rect);
    } else if (changed & ~0x2u) {
        InvalidateButton(index);
    }
}

BOOL CLxPopupMenuBar::DropDownPrevMenu()
{
    const int old = m_highlightedIndex;
    if (!CLxToolBar::DropDownPrevMenu())
        return FALSE;
    if (m_highlightedIndex != old)
        AfterHighlightMove(old);
    return TRUE;
}

void CLxPopupMenuBar::OnTimer(UINT_PTR id)
{
    if (id == kOpenTimer) {
        KillTimer(kOpenTimer);
        // The item's tooltip would stand over the sub-menu about to open.
        if (CToolTipCtrl* tip = GetToolTip(); tip != nullptr && tip->GetSafeHwnd() != nullptr)
            tip->Pop();
        if (m_delayedCloseButton != nullptr && CursorInside(*this, m_delayedCloseButton->m_rect))
            return;
        CloseDelayedSubMenu();
        CLxToolbarMenuButton* pending = m_pendingButton;
        m_pendingButton = nullptr;
        if (pending != nullptr && GetButton(m_highlightedIndex) == pending)
            pending->OpenPopupMenu(this);
        return;
    }
    if (id == kCloseTimer) {
        KillTimer(kCloseTimer);
        if (m_delayedCloseButton == nullptr || CursorInside(*this, m_delayedCloseButton->m_rect))
            return;
        CLxToolbarMenuButton* delayed = m_delayedCloseButton;
        m_delayedCloseButton = nullptr;
        delayed->OnCancelMode();
        CLxPopupMenu::ActivatePopupMenu(nullptr, GetPopupMenu());
        return;
    }
    if (id == kAccessibleFocusTimer) {
        // The item the pointer rests on is announced to accessibility clients.
        KillTimer(kAccessibleFocusTimer);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        CRect client;
        GetClientRect(client);
        const int index = client.PtInRect(cursor) ? HitTestItem(cursor) : -1;
        if (index >= 0 && index == m_lastAccessibleHit)
            NotifyAccFocus(index);
        return;
    }
    Default();
}

BOOL CLxPopupMenuBar::IsEligible(int index) const
{
    const CLxToolbarButton* item = GetButton(index);
    return item != nullptr && !(item->m_nStyle & kButtonSeparator) && !item->m_rect.IsRectEmpty()
           && item->m_nID != 0xFFFFFFFE && item->IsVisible();
}

BOOL CLxPopupMenuBar::MoveHighlight(BOOL down, int start)
{
    const int count = GetCount();
    if (count == 0)
        return FALSE;
    const BOOL list = GetPopupMenu() != nullptr && GetPopupMenu()->IsListMode();
    int index = start;
    for (int step = 0; step < count; ++step) {
        index += down ? 1 : -1;
        if (index >= count || index < 0) {
            if (list)
                return FALSE;
            index = down ? 0 : count - 1;
        }
        if (IsEligible(index)) {
            const int old = m_highlightedIndex;
            if (index == old)
                return FALSE;
            HighlightButton(index);
            AfterHighlightMove(old);
            return TRUE;
        }
    }
    return FALSE;
}

void CLxPopupMenuBar::AfterHighlightMove(int oldIndex)
{
    if (!m_paging)
        NotifyAccFocus(m_highlightedIndex);
    if (CLxToolBar::CustomizeModeActive)
        m_selectedIndex = m_highlightedIndex;
    CRect client;
    GetClientRect(client);
    const CLxToolbarButton* item = GetButton(m_highlightedIndex);
    if (item != nullptr && item->m_rect.top >= client.top && item->m_rect.bottom <= client.bottom) {
        InvalidateButton(oldIndex);
        InvalidateButton(m_highlightedIndex);
        UpdateWindow();
    }
    ShowHighlightedPrompt();
}

void CLxPopupMenuBar::ShowHighlightedPrompt()
{
    const CLxToolbarButton* item = GetButton(m_highlightedIndex);
    if (item == nullptr || item->m_nID == (UINT)-1)
        return;
    ShowCommandPrompt(IsListMode() ? 0 : item->m_nID);
}

BOOL CLxPopupMenuBar::HandleAccessKey(UINT key)
{
    if (CLxToolBar::CustomizeModeActive || (::GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    const UINT upper = AccessKeyOfKey(key);
    if (upper == 0)
        return FALSE;
    int index = -1;
    if (m_accessKeys.Lookup(upper, index)) {
        CLxToolbarButton* item = GetButton(index);
        const int old = m_highlightedIndex;
        m_highlightTarget = index;
        m_highlightedIndex = index;
        AfterHighlightMove(old);
        // An item with a sub-menu opens it, disabled or not; one whose sub-menu cannot open is taken as any other
        // item, and a disabled item then only closes the menu.
        auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, item);
        if (menuItem != nullptr && (item->m_nID == (UINT)-1 || menuItem->HasArrow()) && menuItem->OpenPopupMenu(this)) {
            if (menuItem->GetPopupMenu() != nullptr)
                menuItem->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
            return TRUE;
        }
        if (item->m_nStyle & kButtonDisabled) {
            SendCommand(0, item);
            return TRUE;
        }
        return OnButtonClick(item);
    }
    UINT command = 0;
    if (CLxMenuBar::RecentlyUsedMenus && !m_allItemsShown && m_hiddenAccessKeys.Lookup(upper, command)) {
        SendCommand(command, nullptr);
        return TRUE;
    }
    return FALSE;
}

BOOL CLxPopupMenuBar::OnKey(UINT key)
{
    if (key == VK_TAB)
        key = (::GetKeyState(VK_SHIFT) & 0x8000) ? VK_UP : VK_DOWN;
    switch (key) {
    case VK_RETURN: {
        CLxToolbarButton* item = GetButton(m_highlightedIndex);
        auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, item);
        if (menuItem == nullptr)
            return TRUE;
        if (!menuItem->HasSeparateArrow() && (item->m_nID == (UINT)-1 || menuItem->HasArrow()) &&
            menuItem->OpenPopupMenu(this))
            return TRUE;
        CWnd* owner = GetOwner();
        if (owner != nullptr)
            owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        OnButtonClick(item);
        return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT: {
        if (!m_listMode || m_pageSize < 1)
            return HandleAccessKey(key);
        const int old = m_highlightedIndex;
        m_paging = TRUE;
        for (int i = 0; i < m_pageSize; ++i)
            OnKey(key == VK_PRIOR ? VK_UP : VK_DOWN);
        m_paging = FALSE;
        if (m_highlightedIndex != old)
            NotifyAccFocus(m_highlightedIndex);
        return TRUE;
    }
    case VK_UP:
        MoveHighlight(FALSE, m_highlightedIndex < 0 ? GetCount() : m_highlightedIndex);
        return TRUE;
    case VK_END:
        MoveHighlight(FALSE, GetCount());
        return TRUE;
    case VK_DOWN:
        MoveHighlight(TRUE, m_highlightedIndex);
        return TRUE;
    case VK_HOME:
        MoveHighlight(TRUE, -1);
        return TRUE;
    default:
        return HandleAccessKey(key);
    }
}

BOOL CLxPopupMenuBar::OnButtonClick(CLxToolbarButton* button)
{
    if (button == nullptr || button->m_nID == 0xFFFFFFFE)
        return button != nullptr;
    // A quick-customise item stands for a button, not for its command: it answers even when that is disabled.
    auto* customizeItem = DYNAMIC_DOWNCAST(CLxCustomizeMenuButton, button);
    if (customizeItem != nullptr && (button->m_nStyle & kButtonDisabled)) {
        customizeItem->OnClickMenuItem();
        return TRUE;
    }
    if ((button->m_nStyle & kButtonDisabled) || button->m_nID == (UINT)-1)
        return FALSE;
    if (button->IsKindOf(RUNTIME_CLASS(CLxShowAllButton))) {
        button->OnClick(this, FALSE);
        return TRUE;
    }
    auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, button);
    if (menuItem != nullptr) {
        if (menuItem->HasSeparateArrow()) {
            if (CursorInside(*this, menuItem->GetSplitArrowRect())) {
                // The arrow part opens the sub-menu through the item.
                if (!menuItem->IsDroppedDown())
                    menuItem->OpenPopupMenu(this);
                return TRUE;
            }
            // The main part closes the open sub-menu, which must not take this menu with it, and runs the item's
            // command as any other item does: declined, the tool bar would send the command with the menu left open.
            CLxPopupMenu* sub = menuItem->GetPopupMenu();
            if (sub != nullptr && ::IsWindow(sub->GetSafeHwnd())) {
                sub->SetCloseParentOnDestroy(FALSE);
                sub->SendMessage(WM_CLOSE);
            }
            SendCommand(button->m_nID, button);
            return TRUE;
        }
        if (menuItem->IsDroppedDown())
            return FALSE;
        if (menuItem->OnClickMenuItem())
            return TRUE;
    }
    SendCommand(button->m_nID, button);
    return TRUE;
}

CWnd* CLxPopupMenuBar::GetCommandReceiver() const
{
    // Sub-menu bars are owned by the bar above them; the root's owner is the bar the menu dropped from.
    CWnd* owner = GetOwner();
    // A bar told to send its commands to its owner (a bar made as a child control) passes the frame by.
    if (!m_commandsToFrame && owner != nullptr)
        return owner;
    while (owner != nullptr && owner->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar)))
        owner = owner->GetOwner();
    if (owner == nullptr || owner->IsFrameWnd())
        return owner;
    CFrameWnd* frame = owner->GetTopLevelFrame();
    return frame != nullptr ? static_cast<CWnd*>(frame) : owner;
}

void CLxPopupMenuBar::SetExecutingCommand(BOOL on)
{
    m_executingCommand = on;
    CLxPopupMenu* menu = GetPopupMenu();
    for (CLxPopupMenu* parent = menu != nullptr ? menu->GetParentPopupMenu() : nullptr; parent != nullptr;
         parent = parent->GetParentPopupMenu())
        parent->GetMenuBar()->m_executingCommand = on;
}

void CLxPopupMenuBar::SendCommand(UINT command, CLxToolbarButton* item)
{
    CLxPopupMenu* menu = GetPopupMenu();
    CWnd* target = (menu != nullptr && menu->GetMessageWnd() != nullptr) ? menu->GetMessageWnd() : GetOwner();
    if (target != nullptr && ::IsWindow(target->GetSafeHwnd()))
        target->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    CLxPopupMenu* root = menu;
    while (root != nullptr && root->GetParentPopupMenu() != nullptr)
        root = root->GetParentPopupMenu();
    CLxToolBar* rootBar = root != nullptr ? root->GetParentToolBar() : nullptr;
    const HWND rootWindow = rootBar != nullptr ? rootBar->GetSafeHwnd() : nullptr;
    // Whatever bar the chain dropped from (a menu bar or a tool bar) leaves its keyboard mode and highlight before
    // the choice is acted on. Handing the focus back runs other windows' handlers: should one have closed this
    // menu, nothing of it is touched any more.
    const HWND window = m_hWnd;
    if (rootWindow != nullptr && ::IsWindow(rootWindow) && CWnd::FromHandlePermanent(rootWindow) == rootBar)
        rootBar->Deactivate();
    if (!::IsWindow(window))
        return;
    if (command != 0) {
        SetExecutingCommand(TRUE);
        PlayMenuSound(MenuSoundCommand);
        if (menu != nullptr && menu->IsListMode()) {
            menu->OnChooseItem(command);
        } else if (!ChosenByCustomizeButton(menu, item)) {
            CLxToolBar::AddCommandUsage(command);
            // Without a message window a user tool's command runs its tool; the frame gets only the others.
            CLxCustomizeDialogServices& tools = LxCustomizeDialogServices();
            if ((menu == nullptr || !menu->PostCommand(command)) &&
                !(tools.IsUserToolCommand(command) && tools.InvokeUserTool(command))) {
                CWnd* receiver = GetCommandReceiver();
                if (receiver != nullptr && ::IsWindow(receiver->GetSafeHwnd()))
                    receiver->PostMessage((command >= 0xF000 && command <= 0xF1EF) ? WM_SYSCOMMAND : WM_COMMAND,
                                          command);
            }
        }
    }
    LastCommandIndex = item != nullptr ? ButtonToIndex(item) : -1;
    if (m_paletteMode && menu != nullptr && menu->GetParentButton() != nullptr && command != 0) {
        // The palette button shows the last chosen command, with that command's image. A close without a command
        // (0: a disabled entry's access key) leaves it alone: id 0 would turn it into a button with no command.
        CLxToolbarMenuButton* parent = menu->GetParentButton();
        parent->m_nID = command;
        parent->SetImage(GetCommandManager()->GetCmdImage(command, parent->m_userImage));
        auto* parentBar = DYNAMIC_DOWNCAST(CLxToolBar, parent->GetParentWnd());
        if (parentBar != nullptr && ::IsWindow(parentBar->GetSafeHwnd())) {
            parentBar->InvalidateButton(parentBar->ButtonToIndex(parent));
            parentBar->UpdateWindow();
        }
    }
    SetExecutingCommand(FALSE);
    if (menu != nullptr && ::IsWindow(menu->GetSafeHwnd()))
        menu->DestroyWindow();
}

CLxToolBar* CLxPopupMenuBar::FindMenuBarAtPoint(CPoint screenPoint) const
{
    CLxPopupMenu* menu = GetPopupMenu();
    CLxPopupMenu* root = menu;
    for (CLxPopupMenu* parent = menu != nullptr ? menu->GetParentPopupMenu() : nullptr; parent != nullptr;
         parent = parent->GetParentPopupMenu()) {
        root = parent;
        CLxPopupMenuBar* bar = parent->GetMenuBar();
        CRect rect;
        bar->GetClientRect(rect);
        bar->ClientToScreen(rect);
        if (rect.PtInRect(screenPoint))
            return bar;
    }
    CLxToolBar* rootBar = root != nullptr ? root->GetParentToolBar() : nullptr;
    if (rootBar != nullptr && ::IsWindow(rootBar->GetSafeHwnd())) {
        CRect rect;
        rootBar->GetClientRect(rect);
        rootBar->ClientToScreen(rect);
        if (rect.PtInRect(screenPoint))
            return rootBar;
    }
    return nullptr;
}

BOOL CLxPopupMenuBar::ForwardToBarAt(UINT message, UINT flags, CPoint clientPoint)
{
    CPoint screen = clientPoint;
    ClientToScreen(&screen);
    CLxToolBar* bar = FindMenuBarAtPoint(screen);
    if (bar == nullptr)
        return FALSE;
    CPoint local = screen;
    bar->ScreenToClient(&local);
    bar->SendMessage(message, flags, MAKELPARAM(local.x, local.y));
    return TRUE;
}

void CLxPopupMenuBar::OnMouseMove(UINT flags, CPoint point)
{
    if (m_ignoreFirstMove) {
        m_ignoreFirstMove = FALSE;
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_cursorAtCreation.x != -1) {
        if (screen == m_cursorAtCreation)
            return;
        m_cursorAtCreation = CPoint(-1, -1);
    }
    CRect client;
    GetClientRect(client);
    if (!CLxToolBar::CustomizeModeActive && !client.PtInRect(point)) {
        ForwardToBarAt(WM_MOUSEMOVE, flags, point);
        return;
    }
    if (CLxToolBar::CustomizeModeActive) {
        CLxToolBar::OnMouseMove(flags, point);
        return;
    }
    const int index = HitTestItem(point);
    if (g_globalUiData.accessibilityEnabled && index != m_lastAccessibleHit) {
        m_lastAccessibleHit = index;
        if (index >= 0)
            SetTimer(kAccessibleFocusTimer, kAccessibleFocusDelay, nullptr);
    }
    // The tool bar's tracking highlights the item under the pointer (none over a separator or a disabled item, which
    // starts the delayed close of an open sub-menu), drops the highlight when the pointer leaves, and gives an item
    // whose sub-menu is open a longer announcement delay.
    CLxToolBar::OnMouseMove(flags, point);
}

void CLxPopupMenuBar::OnLButtonDown(UINT flags, CPoint point)
{
    m_firstClick = FALSE;
    m_releaseAccepted = TRUE;
    CRect client;
    GetClientRect(client);
    if (!CLxToolBar::CustomizeModeActive && !client.PtInRect(point)) {
        // The bar that takes the press may close this menu with it: nothing here runs after it.
        ForwardToBarAt(WM_LBUTTONDOWN, flags, point);
        return;
    }
    if (CLxToolBar::CustomizeModeActive) {
        // Selecting and dragging items belongs to the tool bar's customisation.
        CLxToolBar::OnLButtonDown(flags, point);
        return;
    }
    m_pressedInside = TRUE;
    // An item with a sub-menu opens it at once, or closes it when it is open, as the tool bar's press would; other
    // items act on the release, as does the command of an item whose sub-menu the press closed. The tool bar's press
    // is not run itself: it would also refresh the item's state, which the idle update keeps.
    auto* menuItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetButton(HitTestItem(point)));
    if (menuItem != nullptr && !(menuItem->m_nStyle & kButtonDisabled) && !menuItem->HasSeparateArrow() &&
        (menuItem->m_nID == (UINT)-1 || menuItem->HasArrow())) {
        const HWND window = m_hWnd;
        if (menuItem->OnClick(this, FALSE) && ::IsWindow(window)) {
            StartPopupMenuTimer(nullptr);
            return;
        }
    }
    SetCapture();
}

void CLxPopupMenuBar::OnLButtonUp(UINT flags, CPoint point)
{
    const BOOL pressedHere = m_pressedInside;
    m_pressedInside = FALSE;
    if (GetCapture() == this)
        ::ReleaseCapture();
    CRect client;
    GetClientRect(client);
    if (pressedHere && !CLxToolBar::CustomizeModeActive && !client.PtInRect(point)) {
        ForwardToBarAt(WM_LBUTTONUP, flags, point);
        if (GetPopupMenu() != nullptr && ::IsWindow(GetPopupMenu()->GetSafeHwnd()))
            GetPopupMenu()->DestroyWindow();
        return;
    }
    m_firstClick = FALSE;
    if (CLxToolBar::CustomizeModeActive) {
        if (m_releaseAccepted)
            CLxToolBar::OnLButtonUp(flags, point);
        return;
    }
    if (!m_releaseAccepted)
        return;
    const int index = HitTestItem(point);
    if (index < 0 || index != m_highlightedIndex)
        return;
    m_pressedIndex = index;
    OnButtonClick(GetButton(index));
}

void CLxPopupMenuBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetButton(HitTestItem(point)));
    if (item != nullptr && (item->IsDroppedDown() || !item->GetCommands().IsEmpty())) {
        Default();
        return;
    }
    // No menu item has a double-click action of its own (only the system menu button of the menu bar has one):
    // a double click on an item is a second press.
    OnLButtonDown(flags, point);
}

void CLxPopupMenuBar::OnCaptureChanged(CWnd* window)
{
    if (window != this)
        m_pressedInside = FALSE;
    Default();
}

LRESULT CLxPopupMenuBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    CWnd* target = GetCommandTarget();
    if (target == nullptr)
        return 0;
    // Only the frame's setting counts, also in a menu a ribbon element opened: such menus with menu items include
    // the quick access toolbar's customise menu, whose commands the ribbon bar takes in its OnCommand where the
    // handler lookup cannot see them, so its entries would all be disabled. Ribbon panel menus update themselves.
    const BOOL disableWithoutHandler = target->IsFrameWnd() ? static_cast<CFrameWnd*>(target)->m_bAutoMenuEnable
                                                            : FALSE;
    int index = 0;
    for (POSITION pos = GetAllButtons().GetHeadPosition(); pos != nullptr; ++index) {
        auto* item = static_cast<CLxToolbarButton*>(GetAllButtons().GetNext(pos));
        if ((item->m_nStyle & kButtonSeparator) || item->m_nID == 0 || item->m_nID == (UINT)-1
            || CLxToolBar::IsReservedCommand(item->m_nID))
            continue;
        const UINT before = item->m_nStyle;
        MenuItemCmdUI state(*item);
        state.m_nID = item->m_nID;
        state.m_nIndex = index;
        state.m_nIndexMax = GetCount();
        state.DoUpdate(target, disableWithoutHandler);
        if (item->m_nStyle != before)
            InvalidateButton(index);
    }
    return 0;
}

namespace {

BOOL IsAccessibleSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

} // namespace

HRESULT CLxPopupMenuBar::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (!IsAccessibleSelf(child))
        return CLxToolBar::get_accName(child, name);
    CLxPopupMenu* menu = GetPopupMenu();
    CString text = IsListMode() ? L"List" : L"Popup";
    if (menu != nullptr && menu->GetParentButton() != nullptr)
        text = menu->GetParentButton()->GetDisplayText();
    else if (menu != nullptr && menu->BelongsToRibbonElement())
        text = menu->GetRibbonElementText();
    text.Remove(L'&');
    text.Replace(L' ', L'_');
    *name = LxAllocAccessibleString(text);
    return S_OK;
}

HRESULT CLxPopupMenuBar::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    if (!IsAccessibleSelf(child))
        return CLxToolBar::get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = IsListMode() ? ROLE_SYSTEM_DROPLIST : ROLE_SYSTEM_TOOLBAR;
    return S_OK;
}

HRESULT CLxPopupMenuBar::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    if (!IsAccessibleSelf(child))
        return CLxToolBar::get_accState(child, state);
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_DEFAULT;
    return S_OK;
}
