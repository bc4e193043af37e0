// CLxControlBar: the pane-position menu of a right click, a caption's menu button or a mini frame's caption.
#include "framework/Pch.h"
#include "uilib/docking/ControlBar.h"

#include "framework/Menu.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/DockingResources.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/foundation/LocalResource.h"

namespace {

// The commands of the menu; their string resources carry the same numbers.
constexpr UINT kPaneMenuFloating = static_cast<UINT>(-102);
// Casting -103 gives 0xFFFFFF99, of which the menu code uses the low word, 0xFF99 or 65433, for
// the text lookup and the dispatch.
constexpr UINT kPaneMenuDocking = static_cast<UINT>(-103);
constexpr UINT kPaneMenuAutoHide = static_cast<UINT>(-104);
constexpr UINT kPaneMenuHide = static_cast<UINT>(-105);
constexpr UINT kPaneMenuTabbedDocument = static_cast<UINT>(-106);

// Covers the four edge bits 0x1000, 0x2000, 0x4000 and 0x8000; a pane with none of them enabled
// cannot be docked.
constexpr DWORD kAnyAlignment = 0xF000;

// A snapshot taken once before the menu is built, so that the early exit and the item table judge
// the same state.
struct PaneMenuState {
    BOOL floating;
    BOOL autoHide;
    BOOL tabbedDocument;
    BOOL aligned;
    BOOL inMiniFrame;
};

// The tabbed pane the bar is, or whose tab it is (directly or through a wrapper pane); null otherwise.
CLxBaseTabbedBar* TabbedPaneOf(CLxControlBar* bar)
{
    if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, bar))
        return tabbed;
    if (!bar->IsInTabWindow())
        return nullptr;
    for (CWnd* parent = bar->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, parent))
            return tabbed;
        // The direct parent may be a plain control bar, the wrapper pane; a second untabbed
        // control bar further up ends the search, so an outer tabbed pane is not mistaken for this
        // bar's own.
        if (parent->IsKindOf(RUNTIME_CLASS(CLxControlBar)) && parent != bar->GetParent())
            return nullptr;
    }
    return nullptr;
}

} // namespace

// FALSE means that no menu was tracked; once it was, the result is TRUE, even if the user chose
// nothing.
BOOL CLxControlBar::ShowPaneMenu(CPoint point)
{
    CLxToolbarDockingServices& menus = LxToolbarDockingServices();
    if (!menus.HasContextMenuManager())
        return FALSE;
    const PaneMenuState state{IsFloating(), IsAutoHideMode(), IsTabbedDocument(),
                              (GetEnabledAlignment() & kAnyAlignment) != 0, GetParentMiniFrame() != nullptr};
    // A pane that can neither dock nor float needs auto-hide to get a menu, and inside a mini
    // frame auto-hide does not count.
    if (!state.aligned && !CanFloat() && (!CanAutoHide() || state.inMiniFrame))
        return FALSE;
    CFrameWnd* site = GetDockSiteFrame();
    CLxPaneTabServices& tabs = LxPaneTabServices();
    // For an auto-hidden pane, Floating, Docking and Hide are greyed and Auto Hide is checked, so
    // the way back is to switch that off first.
    const struct {
        UINT command;
        BOOL disabled;
        BOOL checked;
    } items[] = {
        {kPaneMenuFloating, !CanFloat() || state.autoHide || state.tabbedDocument, state.floating},
        {kPaneMenuDocking, state.autoHide || state.tabbedDocument || !state.aligned,
         !state.floating && !state.autoHide && !state.tabbedDocument},
        {kPaneMenuTabbedDocument, !CanBeTabbedDocument() || tabs.KeepsPanesFromDocuments(site), state.tabbedDocument},
        {kPaneMenuAutoHide, !CanAutoHide() || state.inMiniFrame, state.autoHide},
        {kPaneMenuHide, state.autoHide || !CanBeClosed(), FALSE},
    };
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (const auto& item : items) {
        const CString text = GetCommandText(LOWORD(item.command));
        menu.AppendMenu(MF_STRING | (item.disabled ? MF_GRAYED : 0u) | (item.checked ? MF_CHECKED : 0u), item.command,
                        text);
    }
    if (!OnBeforeShowPaneMenu(menu))
        return FALSE;
    // The pane can be destroyed while the menu is open. The handle is kept in a local so that the
    // checks after tracking touch no member until the window is known to belong to this object
    // still.
    const HWND self = GetSafeHwnd();
    const UINT chosen = menus.TrackContextMenu(menu.GetSafeHmenu(), point, this, FALSE);
    if (chosen == 0 || !::IsWindow(self) || CWnd::FromHandlePermanent(self) != this || !OnAfterPaneMenuCommand(chosen))
        return TRUE;
    RunPaneMenuCommand(LOWORD(chosen));
    return TRUE;
}

void CLxControlBar::RunPaneMenuCommand(UINT command)
{
    switch (command) {
    case LOWORD(kPaneMenuTabbedDocument):
        if (IsTabbedDocument())
            LxPaneTabServices().TabbedDocumentToControlBar(GetDockSiteFrame(), GetParent());
        else
            ConvertToTabbedDocument(TRUE);
        break;
    case LOWORD(kPaneMenuHide): CloseBar(); break;
    case LOWORD(kPaneMenuAutoHide): ToggleAutoHide(); break;
    // Docking acts on a pane floating in a mini frame; for any other pane the command does
    // nothing.
    case LOWORD(kPaneMenuDocking):
        if (CLxMiniFrameWnd* miniFrame = IsFloating() ? GetParentMiniFrame() : nullptr)
            miniFrame->RedockBar();
        break;
    case LOWORD(kPaneMenuFloating):
        // In a tabbed pane the active tab is pulled out first; the whole bar floats, at its
        // remembered rectangle, when no tab could be detached.
        if (!DetachActiveTab())
            FloatControlBar(m_recentDockInfo->recentFloatingRect, DockMethodUnknown, true);
        break;
    default: break;
    }
}

BOOL CLxControlBar::DetachActiveTab()
{
    CLxBaseTabbedBar* tabbed = TabbedPaneOf(this);
    CLxPaneTabWindow* tabs = tabbed != nullptr ? tabbed->GetTabWnd() : nullptr;
    if (tabs == nullptr)
        return FALSE;
    const int active = tabs->GetActiveTab();
    if (active < 0 || !tabs->IsTabDetachable(active))
        return FALSE;
    CWnd* tabWindow = tabs->GetPaneTabWnd();
    // Taken before the detach, which may destroy the tab window; the handle then tells whether the
    // tab counts can still be asked for.
    const HWND tabHandle = tabWindow != nullptr ? tabWindow->GetSafeHwnd() : nullptr;
    const BOOL detached = tabbed->DetachPane(tabs->GetTabWnd(active), FALSE);
    // If the tabs left behind are all hidden, the container would stay as an empty pane, so it is
    // hidden too.
    if (tabHandle != nullptr && ::IsWindow(tabHandle) && tabs->GetTabCount() > 0 && tabs->GetVisibleTabCount() == 0)
        tabbed->ShowControlBar(FALSE, FALSE, FALSE);
    return detached;
}

CString CLxControlBar::GetCommandText(UINT id) const
{
    CLxLocalResource scope;
    CString text;
    // A missing string gives an empty text, and the menu item is still added.
    if (!text.LoadString(id))
        text.Empty();
    return text;
}
