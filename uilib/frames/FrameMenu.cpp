// The frames' link to menus and toolbar input, and the frame implementation's popup-menu hooks.
#include "framework/Pch.h"
#include "uilib/frames/FrameMenu.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameMenuHooks.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/toolbars/ToolBar.h"

#include <vector>

namespace {

// Not owned: the registered object must stay alive until another link or null is set. Null means
// the defaults, so LxFrameMenuLink always has an object to return.
CLxFrameMenuLink* g_frameMenuLink = nullptr;

// A function-local static is built on first use, so the link can be asked even during another
// file's static initialisation.
CLxFrameMenuLink& DefaultMenuLink()
{
    static CLxFrameMenuLink defaults;
    return defaults;
}

// Whether the table holds the key with exactly these modifier flags.
BOOL TableHoldsKey(HACCEL table, WORD key, BYTE flags)
{
    if (table == nullptr)
        return FALSE;
    // With a null buffer the call only returns the number of entries, which sizes the vector for
    // the second call.
    const int count = ::CopyAcceleratorTableW(table, nullptr, 0);
    if (count <= 0)
        return FALSE;
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    ::CopyAcceleratorTableW(table, entries.data(), count);
    // Bits outside the mask, such as FNOINVERT, do not count. An entry with FCONTROL, FVIRTKEY and
    // FNOINVERT matches a query for FCONTROL and FVIRTKEY, while one that also has FSHIFT does
    // not. FVIRTKEY is compared too, so a character entry never passes for a virtual key of the
    // same number.
    constexpr BYTE kModifiers = FCONTROL | FALT | FSHIFT | FVIRTKEY;
    for (const ACCEL& entry : entries) {
        if (entry.key == key && (entry.fVirt & kModifiers) == (flags & kModifiers))
            return TRUE;
    }
    return FALSE;
}

} // namespace

CLxFrameMenuLink& LxFrameMenuLink()
{
    return g_frameMenuLink != nullptr ? *g_frameMenuLink : DefaultMenuLink();
}

CLxFrameMenuLink* LxSetFrameMenuLink(CLxFrameMenuLink* link)
{
    // The result is null when the defaults were in use. Passing it back to this function restores
    // the earlier state in either case.
    CLxFrameMenuLink* previous = g_frameMenuLink;
    g_frameMenuLink = link;
    return previous;
}

CWnd* CLxFrameMenuLink::GetActiveMenu()
{
    return nullptr;
}
CWnd* CLxFrameMenuLink::ActiveMenuPointer()
{
    return nullptr;
}
void CLxFrameMenuLink::SetActiveMenu(CWnd*) {}
int CLxFrameMenuLink::HitTestMenu(CWnd*, CPoint)
{
    return hitOutside;
}
CWnd* CLxFrameMenuLink::ParentPopupMenu(CWnd*)
{
    return nullptr;
}
// The rectangle is emptied as well, so a caller that reads it after a null answer finds no stale
// coordinates.
CWnd* CLxFrameMenuLink::ParentButtonBar(CWnd*, CRect& buttonRect)
{
    buttonRect.SetRectEmpty();
    return nullptr;
}
BOOL CLxFrameMenuLink::OpenedByRibbon(CWnd*)
{
    return FALSE;
}
CWnd* CLxFrameMenuLink::FindMenuWithChildPopup(HWND& childPopup)
{
    childPopup = nullptr;
    return nullptr;
}
void CLxFrameMenuLink::ForgetChildPopup(CWnd*) {}
BOOL CLxFrameMenuLink::StaysOpenOnAppDeactivate(CWnd*)
{
    return FALSE;
}
// TRUE, unlike most defaults here: the library's link gives the same answer for a window that is
// not a popup menu.
BOOL CLxFrameMenuLink::QueryHook108(CWnd*)
{
    return TRUE;
}
BOOL CLxFrameMenuLink::HasActiveChildPopup(CWnd*)
{
    return FALSE;
}
BOOL CLxFrameMenuLink::IsListMode(CWnd*)
{
    return FALSE;
}
BOOL CLxFrameMenuLink::HasFocusInside(CWnd*)
{
    return FALSE;
}
BOOL CLxFrameMenuLink::IsFloaty(CWnd*)
{
    return FALSE;
}
BOOL CLxFrameMenuLink::Scrolls(CWnd*)
{
    return FALSE;
}
BOOL CLxFrameMenuLink::FrameDrawn(CWnd*)
{
    return FALSE;
}
CFrameWnd* CLxFrameMenuLink::ShownWithFrame(CWnd*)
{
    return nullptr;
}
HMENU CLxFrameMenuLink::SourceMenuOf(CWnd*)
{
    return nullptr;
}
void CLxFrameMenuLink::AppendMenuItem(CWnd*, UINT, LPCTSTR, BOOL) {}
BOOL CLxFrameMenuLink::HasContextMenuManager()
{
    return FALSE;
}
// The menu is used up even though nothing is shown, so callers must not touch the handle
// afterwards. The library's link relies on this when it has no usable owner.
UINT CLxFrameMenuLink::TrackContextMenu(HMENU menu, CPoint, CWnd*)
{
    if (menu != nullptr)
        ::DestroyMenu(menu);
    return 0;
}
BOOL CLxFrameMenuLink::HasOwnEndFlag(CWnd*)
{
    return FALSE;
}
BOOL CLxFrameMenuLink::IsPopupMenuBar(CWnd*)
{
    return FALSE;
}
BOOL CLxFrameMenuLink::QueryHook277(CWnd*)
{
    return TRUE;
}
void CLxFrameMenuLink::CloseDelayedSubMenu(CWnd*) {}
CWnd* CLxFrameMenuLink::PopupMenuOfBar(CWnd*)
{
    return nullptr;
}
CWnd* CLxFrameMenuLink::FindMenuBarAtPoint(CWnd*, CPoint)
{
    return nullptr;
}
CLxToolBar* CLxFrameMenuLink::NewMenuBar()
{
    return nullptr;
}
void CLxFrameMenuLink::OnDefaultMenuLoaded(CLxToolBar*, HMENU) {}
void CLxFrameMenuLink::CreateFromMenu(CLxToolBar*, HMENU) {}
void CLxFrameMenuLink::ShowMenu(CLxToolBar*, HMENU) {}
HMENU CLxFrameMenuLink::MenuOfBar(CLxToolBar*)
{
    return nullptr;
}
void CLxFrameMenuLink::SetMaximizeMode(CLxToolBar*, BOOL, CWnd*, BOOL) {}
void CLxFrameMenuLink::SetDefaultMenuResId(CLxToolBar*, UINT) {}
void CLxFrameMenuLink::SetShownTemporarily(CLxToolBar*) {}
void CLxFrameMenuLink::HideAfterTemporaryShow(CLxToolBar*) {}
void CLxFrameMenuLink::NotifyAccessibleFocus(CLxToolBar*) {}
void CLxFrameMenuLink::EnterMenuMode(CLxToolBar* menuBar)
{
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr)
        menuBar->SetFocus();
}
BOOL CLxFrameMenuLink::OnAccessKey(CLxToolBar*, UINT)
{
    return FALSE;
}
void CLxFrameMenuLink::Deactivate(CLxToolBar*) {}
int CLxFrameMenuLink::HitTest(CLxToolBar*, CPoint)
{
    return -1;
}
CWnd* CLxFrameMenuLink::GetDroppedDownMenu(CLxToolBar*)
{
    return nullptr;
}
// Only invalidates, the non-client area included; the painting follows with the next WM_PAINT.
void CLxFrameMenuLink::RedrawUnderlines(CLxToolBar* bar)
{
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}
BOOL CLxFrameMenuLink::IsAddRemoveButtonsMenu(CWnd*)
{
    return FALSE;
}
void CLxFrameMenuLink::FillAddRemoveButtonsMenu(CWnd*, CFrameWnd*) {}
void CLxFrameMenuLink::FillToolbarButtonsMenu(CWnd*) {}
BOOL CLxFrameMenuLink::MenuBarHoldsCommand(CWnd*, UINT)
{
    return FALSE;
}
void CLxFrameMenuLink::ImportBarMenu(CWnd*, HMENU) {}

// Looks only at the frame's accelerator tables. The library's link replaces this with the keyboard
// manager's answer.
BOOL CLxFrameMenuLink::IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL ownTable)
{
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return FALSE;
    return TableHoldsKey(ownTable ? frame->m_hAccelTable : frame->GetDefaultAccelerator(), key, flags);
}

// Runs in a fixed order: refusals, filling of the bar list, registration as the active menu,
// filling of the add-or-remove list, then focus. A null menu only clears the active menu and
// succeeds.
BOOL CLxFrameImpl::OnShowPopupMenu(CWnd* menu, CFrameWnd* owner)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    // Refused before anything is changed, so the menu that was active stays so during a smart
    // drag.
    if (dockManager != nullptr && lxframedock::SmartDragInProgress(*dockManager))
        return FALSE;
    // The command barsMenuItemId acts as a placeholder: a menu holding it is refilled with the
    // list of bars. With the default link this is never true.
    if (menu != nullptr && barsMenuItemId != 0 && dockManager != nullptr &&
        link.MenuBarHoldsCommand(menu, barsMenuItemId)) {
        if (CLxToolBar::CustomizeModeActive)
            return FALSE;
        // The handle only carries the items into the popup, so it is destroyed once they are
        // imported.
        HMENU bars = ::CreatePopupMenu();
        lxframedock::BuildBarMenu(*dockManager, bars, barsMenuCustomizeId);
        link.ImportBarMenu(menu, bars);
        // Undone when the menu closes: CLxFrameMenuHooks::OnClosePopupMenu calls EndBarMenu on the
        // dock manager.
        lxframedock::SetBarMenuOpen(*dockManager, TRUE);
        ::DestroyMenu(bars);
    }
    // Set only after the last refusal; otherwise a menu that never shows would be left as the
    // active one.
    link.SetActiveMenu(menu);
    if (menu != nullptr && link.IsAddRemoveButtonsMenu(menu))
        link.FillAddRemoveButtonsMenu(menu, owner != nullptr ? owner : frame);
    if (menu == nullptr || CLxToolBar::CustomizeModeActive)
        return TRUE;
    // The bar the chain of menus was opened from takes the focus when it is docked.
    CRect buttonRect;
    CWnd* rootBar = nullptr;
    // Climbs from the innermost menu and keeps the last bar found. For a submenu of a toolbar
    // button's menu, the first step gives the popup's own item bar and the second gives the
    // toolbar, which becomes rootBar.
    for (CWnd* current = menu; current != nullptr; current = link.ParentPopupMenu(current)) {
        // A menu a ribbon element opened was opened by no button: the ribbon bar does not take the focus, which
        // would end its key tips.
        CWnd* bar = link.OpenedByRibbon(current) ? nullptr : link.ParentButtonBar(current, buttonRect);
        if (bar == nullptr)
            break;
        rootBar = bar;
    }
    // The chain can end at an item bar inside a popup, as with a submenu of a context menu. Such a
    // bar must not take the focus, and neither does a floating bar or one that already has it.
    auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, rootBar);
    if (bar != nullptr && !link.IsPopupMenuBar(bar) && bar->IsDocked() && bar->GetSafeHwnd() != nullptr &&
        ::GetFocus() != bar->GetSafeHwnd())
        bar->SetFocus();
    return TRUE;
}

void CLxFrameImpl::NotifyPopupMenuClosed(CWnd* menu)
{
    constexpr int kPopupEndEvent = 7;
    constexpr int kMenuEndEvent = 5;
    if (!g_globalUiData.accessibilityEnabled || menu == nullptr)
        return;
    CLxFrameMenuLink& link = LxFrameMenuLink();
    CRect buttonRect;
    // The menu-end event is left for a menu opened straight from a button on a bar. A submenu, a
    // ribbon element's menu or a context menu without a button reports the popup end instead.
    const BOOL popupEnd = link.ParentPopupMenu(menu) != nullptr || link.HasOwnEndFlag(menu) ||
                          link.OpenedByRibbon(menu) || link.ParentButtonBar(menu, buttonRect) == nullptr;
    g_globalUiData.NotifyWinEvent(popupEnd ? kPopupEndEvent : kMenuEndEvent, menu->GetSafeHwnd(), 0, 0);
    // When the focus is on the menu bar as the popup closes, accessibility clients are told where
    // it now is.
    if (menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr && ::GetFocus() == menuBar->GetSafeHwnd())
        link.NotifyAccessibleFocus(menuBar);
}

// The link works on the toolbar that FillAddRemoveButtonsMenu made current, so this is useful only
// as part of that filling. The flag is ignored.
void CLxFrameImpl::FillToolbarButtonsMenu(CWnd* menu, BOOL)
{
    LxFrameMenuLink().FillToolbarButtonsMenu(menu);
}

// Closes the loop of the add-or-remove filling: the link calls this, the frame's OnShowPopupMenu
// override or default runs, and the default comes back through FillToolbarButtonsMenu. The hooks
// class is no CWnd, so only a run-time cross-cast finds it; a frame without hooks gives FALSE.
BOOL CLxFrameImpl::CallFrameMenuHook(CWnd* menu, BOOL toolbarFlag)
{
    auto* hooks = dynamic_cast<CLxFrameMenuHooks*>(frame);
    return hooks != nullptr && hooks->OnShowPopupMenu(menu, toolbarFlag);
}
