// The maximised MDI child's buttons on a menu bar.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Implements the buttons a menu bar shows while an MDI child is maximised: plain command buttons
// drawn by the visual manager, and an icon button that drops the child's system menu. The icon
// button keeps the handle of the live system menu beside the sub-items of its base class, and
// copies the check and enable states over from that handle whenever a menu is created. Once the
// popup exists, its commands are routed to the active child; a double click closes that child
// without the menu.
IMPLEMENT_DYNCREATE(CLxToolbarMenuButtonsButton, CLxToolbarButton)
IMPLEMENT_SERIAL(CLxToolbarSystemMenuButton, CLxToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The window that owns a bar's frame: a floating mini frame stands for its parent.
CWnd* OwnerFrameOf(CWnd* window)
{
    CWnd* frame = window != nullptr ? window->GetTopLevelFrame() : nullptr;
    // A mini frame is no CMDIFrameWnd, so stopping at it would leave ActiveChildOf without a child
    // to return.
    if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && frame->GetParent() != nullptr)
        frame = frame->GetParent()->GetTopLevelFrame();
    return frame;
}

CMDIChildWnd* ActiveChildOf(CWnd* frame)
{
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, frame);
    return mdiFrame != nullptr ? mdiFrame->MDIGetActive() : nullptr;
}

} // namespace

void CLxToolbarMenuButtonsButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarButton::CopyFrom(source);
    // DYNAMIC_DOWNCAST takes a non-const pointer, hence the cast; the source is only read. A
    // source of another class leaves the command unchanged.
    if (const auto* other = DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, const_cast<CLxToolbarButton*>(&source)))
        m_systemCommand = other->m_systemCommand;
}

CSize CLxToolbarMenuButtonsButton::ComputeSize(CDC*, const CSize&, BOOL)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CLxToolbarMenuButtonsButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL, BOOL, BOOL highlighted,
                                       BOOL, BOOL)
{
    CLxVisualManager::GetInstance()->DrawMenuBarSystemButton(pDC, rect, m_systemCommand, m_nStyle, highlighted);
}

CLxToolbarSystemMenuButton::CLxToolbarSystemMenuButton(HMENU systemMenu, HICON icon)
    : CLxToolbarMenuButton(0, systemMenu, -1)
{
    m_icon = icon != nullptr ? icon : g_globalUiData.hiconApplication;
    m_systemMenu = systemMenu;
}

void CLxToolbarSystemMenuButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarMenuButton::CopyFrom(source);
    if (const auto* other = DYNAMIC_DOWNCAST(CLxToolbarSystemMenuButton, const_cast<CLxToolbarButton*>(&source))) {
        m_icon = other->m_icon;
        m_systemMenu = other->m_systemMenu;
    }
}

CSize CLxToolbarSystemMenuButton::ComputeSize(CDC*, const CSize& defaultSize, BOOL)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), defaultSize.cy);
}

void CLxToolbarSystemMenuButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (m_icon == nullptr) {
        pDC->FillSolidRect(rect, RGB(255, 0, 0));
        return;
    }
    // The smaller of icon and menu-button size is used, and the icon is centred vertically: 16
    // pixels high in a 20-pixel rect, it starts (20 - 16) / 2 = 2 pixels down.
    const int width = std::min(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CXMENUSIZE));
    const int height = std::min(::GetSystemMetrics(SM_CYSMICON), ::GetSystemMetrics(SM_CYMENUSIZE));
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - height) / 2, m_icon, width, height, 0,
                 nullptr, DI_NORMAL);
}

void CLxToolbarSystemMenuButton::OnDblClick(CWnd* window)
{
    if (CLxToolBar::CustomizeModeActive)
        return;
    // Any menu still open from this button is dropped before the child it belongs to is closed.
    OnCancelMode();
    CMDIChildWnd* child = ActiveChildOf(OwnerFrameOf(window));
    if (child == nullptr)
        return;
    HMENU menu = ::GetSystemMenu(child->GetSafeHwnd(), FALSE);
    if (menu != nullptr) {
        MENUITEMINFOW info = {sizeof(MENUITEMINFOW)};
        info.fMask = MIIM_STATE;
        // Only a close item that is present and greyed or disabled stops the command; when the
        // item cannot be read, the command is still sent.
        if (::GetMenuItemInfoW(menu, SC_CLOSE, FALSE, &info) && (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0)
            return;
    }
    child->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CLxToolbarSystemMenuButton::OnCancelMode()
{
    CLxPopupMenu* popup = m_popupMenu;
    if (popup != nullptr && ::IsWindow(popup->GetSafeHwnd()) && !popup->StaysOpenOnAppDeactivate()) {
        // Both settings come before CloseMenu, because the popup object may be gone after it.
        popup->UpdateParentButtonMenu();
        popup->SetCloseParentOnDestroy(FALSE);
        popup->CloseMenu(FALSE);
    }
    m_popupMenu = nullptr;
    m_delayedClose = FALSE;
}

int CLxToolbarSystemMenuButton::CreateFromMenu(HMENU menu)
{
    m_systemMenu = menu;
    return static_cast<int>(m_subItems.GetCount());
}

HMENU CLxToolbarSystemMenuButton::CreateMenu() const
{
    HMENU menu = CLxToolbarMenuButton::CreateMenu();
    // The handle is borrowed and dies with the child window, so it is checked at each use; without
    // it the base class's menu is returned as built.
    if (menu == nullptr || m_systemMenu == nullptr || !::IsMenu(m_systemMenu))
        return menu;
    const int count = ::GetMenuItemCount(m_systemMenu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(m_systemMenu, i);
        const UINT state = ::GetMenuState(m_systemMenu, static_cast<UINT>(i), MF_BYPOSITION);
        // Separators have id 0 and submenus -1, so neither can be addressed by command below.
        if (id == 0 || id == static_cast<UINT>(-1) || state == static_cast<UINT>(-1))
            continue;
        ::CheckMenuItem(menu, id, MF_BYCOMMAND | ((state & MF_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED));
        UINT enable = MF_ENABLED;
        // Grey is tested first: a state with both bits, 1 | 2 = 3, comes out greyed.
        if ((state & MF_GRAYED) != 0)
            enable = MF_GRAYED;
        else if ((state & MF_DISABLED) != 0)
            enable = MF_DISABLED;
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | enable);
    }
    return menu;
}

void CLxToolbarSystemMenuButton::OnAfterCreatePopupMenu()
{
    if (m_popupMenu == nullptr || m_popupMenu->GetSafeHwnd() == nullptr)
        return;
    // The chosen system command goes to the maximised child, of the active in-place frame when one is set.
    CWnd* frame = LxTopLevelFrameOf(m_popupMenu);
    if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && frame->GetParent() != nullptr)
        frame = frame->GetParent();
    CMDIChildWnd* child = ActiveChildOf(frame);
    if (child != nullptr)
        SetMessageWnd(child);
}
