/*
 * Paints the scroll and menu buttons through the visual manager and runs the menu button's popup.
 * ShowMenu repaints the button pressed, blocks while the menu is tracked, stores the command and
 * then repaints it released.
 */
#include "framework/Pch.h"
#include "uilib/docking/CaptionButton.h"

#include "uilib/docking/DockingLinks.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNAMIC(CLxDockingBarScrollButton, CLxCaptionButton)
IMPLEMENT_DYNAMIC(CLxCaptionMenuButton, CLxCaptionButton)

void CLxDockingBarScrollButton::Draw(CDC* pDC, BOOL, BOOL, BOOL, BOOL)
{
    if (m_hidden || m_rect.IsRectEmpty())
        return;
    CLxVisualManager::GetInstance()->DrawDockingBarScrollButton(pDC, this);
}

int CLxDockingBarScrollButton::GetIconId(BOOL, BOOL) const
{
    // Both arguments are dropped, so the icon is the same for either orientation and window state.
    return CLxCaptionButton::GetIconId(FALSE, FALSE);
}

void CLxCaptionMenuButton::Draw(CDC* pDC, BOOL active, BOOL horizontal, BOOL maximized, BOOL disabled)
{
    if (m_hidden)
        return;
    CLxVisualManager::GetInstance()->DrawCaptionButton(pDC, this, active, horizontal, maximized, disabled, -1);
}

void CLxCaptionMenuButton::RepaintPressed(CWnd* window, BOOL pressed)
{
    m_menuShown = pressed;
    m_pressed = pressed;
    const CRect rect = GetRect();
    window->InvalidateRect(&rect, TRUE);
    // InvalidateRect reaches just the client area, while the button sits in the caption, so the
    // non-client paint is sent directly.
    window->SendMessage(WM_NCPAINT);
}

void CLxCaptionMenuButton::ShowMenu(HMENU menu, CWnd* window)
{
    // Cleared before the early return, so that a missing menu or window doesn't leave the previous
    // command behind.
    m_chosenCommand = 0;
    if (menu == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    CRect windowRect;
    window->GetWindowRect(&windowRect);
    const CSize size = GetSize();
    // A window at (100,50) with the button at (200,4) and size 16 by 16 opens the menu at
    // (316,70).
    const CPoint point = windowRect.TopLeft() + m_position + size;
    RepaintPressed(window, TRUE);
    CLxToolbarDockingServices& menus = LxToolbarDockingServices();
    if (!m_usePlainPopup && menus.HasContextMenuManager())
        m_chosenCommand = static_cast<int>(menus.TrackContextMenu(menu, point, window, TRUE));
    else
        m_chosenCommand = static_cast<int>(
            ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0, window->GetSafeHwnd(), nullptr));
    RepaintPressed(window, FALSE);
}
