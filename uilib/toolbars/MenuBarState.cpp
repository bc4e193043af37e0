// CLxMenuBar: the saved button lists of its menus, their reset to the menu resources and the images' reset,
// always through the menu hash that swaps the lists in and out of the bar.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuBar.h"

#include "framework/FrameWnd.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/MenuText.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

namespace {

const LPCTSTR kMenuBarStateSection = L"ZIVMenuBar";
// The default menu's record carries id 0 in its key.
constexpr UINT kDefaultMenuRecord = 0;
// A frame answers WM_HELPHITTEST with its help context: the resource id above this base.
constexpr LRESULT kHelpResourceBase = 0x20000;

BOOL MenuStateKeepsOriginalItems()
{
    return g_pWorkspace != nullptr && g_pWorkspace->trackResourceChanges;
}

} // namespace

BOOL CLxMenuBar::LoadState(LPCTSTR profile, int index, UINT)
{
    const CString path = GetRegistryPath(kMenuBarStateSection, profile);
    // The list on show goes to the hash first: the menus' lists pass through the bar while they are read.
    if (m_menuHandle != nullptr && m_menuHandle != m_defaultMenuHandle)
        CLxMenuHash::Instance.SaveMenuBar(m_menuHandle, this);
    m_readingState = TRUE;
    ReadMenuRecord(path, index, m_defaultMenuHandle, m_defaultMenuResId, kDefaultMenuRecord, TRUE);
    m_readingState = FALSE;
    if (m_menuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_menuHandle, this))
        ShowSwappedMenu();
    AdjustLayout();
    RebuildAccessKeys();
    return TRUE;
}

void CLxMenuBar::ReadMenuRecord(LPCTSTR path, int index, HMENU menu, UINT menuResId, UINT recordId, BOOL isDefault)
{
    if (menu == nullptr)
        return;
    ResetMenuFromResource(menuResId);
    m_originalItemsChanged = FALSE;
    // An empty list is no usable state either: a bar without titles cannot be kept in the hash.
    if (CLxToolBar::LoadState(path, index, recordId) && GetCount() > 0 && !AreOriginalItemsChanged()) {
        CLxMenuHash::Instance.SaveMenuBar(menu, this);
        return;
    }
    CWnd* owner = GetOwner();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr || !::IsMenu(menu))
        return;
    // No usable record: the list is the one the menu builds, with no earlier list of the hash in the way.
    m_menuHandle = nullptr;
    CLxMenuHash::Instance.RemoveMenu(menu);
    CreateFromMenu(menu, isDefault, FALSE);
    owner->SendMessage(LXTOOLBAR_RESETMENU, ReportedMenuId(menuResId), 0);
    CLxMenuHash::Instance.SaveMenuBar(menu, this);
    m_menuHandle = menu;
}

UINT CLxMenuBar::ReportedMenuId(UINT menuResId)
{
    if (menuResId != 0)
        return menuResId;
    CWnd* owner = GetOwner();
    const LRESULT context = owner != nullptr ? owner->SendMessage(WM_HELPHITTEST, 0, 0) : 0;
    return context != 0 ? static_cast<UINT>(context - kHelpResourceBase) : 0;
}

void CLxMenuBar::ShowSwappedMenu()
{
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, m_parentFrame);
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->RecalcLayout();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

BOOL CLxMenuBar::SaveState(LPCTSTR profile, int index, UINT)
{
    const CString path = GetRegistryPath(kMenuBarStateSection, profile);
    if (m_menuHandle != nullptr)
        CLxMenuHash::Instance.SaveMenuBar(m_menuHandle, this);
    // Menus that never reached the hash (never shown, never loaded) have nothing to write.
    if (m_defaultMenuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_defaultMenuHandle, this)) {
        ResetMenuFromResource(m_defaultMenuResId);
        CLxToolBar::SaveState(path, index, kDefaultMenuRecord);
    }
    const BOOL restored = m_menuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_menuHandle, this);
    if (GetSafeHwnd() != nullptr)
        RecalcFixedSize(TRUE);
    if (restored)
        ShowSwappedMenu();
    AdjustLayout();
    return TRUE;
}

BOOL CLxMenuBar::RestoreOriginalState()
{
    // A record with empty entries asks for the reset while the state is read: the reading rebuilds instead.
    if (m_readingState)
        return FALSE;
    HMENU active = m_menuHandle;
    if (active != nullptr)
        CLxMenuHash::Instance.SaveMenuBar(active, this);
    CLxToolbarButton* customize = nullptr;
    if (m_customizeButton != nullptr) {
        customize = static_cast<CLxToolbarButton*>(m_customizeButton->GetRuntimeClass()->CreateObject());
        if (customize != nullptr)
            customize->CopyFrom(*m_customizeButton);
    }
    if (TearOffIdManager::Instance != nullptr)
        TearOffIdManager::Instance->ReleaseMenuIds(nullptr);
    HMENU fresh = m_defaultMenuResId != 0 ? ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_defaultMenuResId))
                                          : nullptr;
    if (fresh != nullptr) {
        const HMENU old = m_defaultMenuHandle;
        OnDefaultMenuLoaded(fresh);
        CreateFromMenu(fresh, TRUE, FALSE);
        CLxMenuHash::Instance.SaveMenuBar(fresh, this);
        active = fresh;
        if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, m_parentFrame))
            frame->m_hMenuDefault = fresh;
        if (old != nullptr && old != fresh) {
            CLxMenuHash::Instance.RemoveMenu(old);
            if (::IsMenu(old))
                ::DestroyMenu(old);
        }
    }
    if (active != nullptr && CLxMenuHash::Instance.LoadMenuBar(active, this)) {
        m_menuHandle = active;
        ShowSwappedMenu();
    }
    if (customize != nullptr) {
        if (InsertButton(customize, -1) >= 0)
            m_customizeButton = customize;
        else
            delete customize;
    }
    AdjustLayout();
    if (GetSafeHwnd() != nullptr)
        RecalcFixedSize(TRUE);
    return TRUE;
}

void CLxMenuBar::ResetAllImages()
{
    if (m_menuHandle != nullptr)
        CLxMenuHash::Instance.SaveMenuBar(m_menuHandle, this);
    if (m_defaultMenuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_defaultMenuHandle, this)) {
        CLxToolBar::ResetAllImages();
        CLxMenuHash::Instance.SaveMenuBar(m_defaultMenuHandle, this);
    }
    if (m_menuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_menuHandle, this))
        ShowSwappedMenu();
}

BOOL CLxMenuBar::ResetMenuFromResource(UINT menuResId)
{
    DeleteButtonList(m_originalButtons);
    if (!MenuStateKeepsOriginalItems() || menuResId == 0)
        return FALSE;
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(menuResId));
    if (menu == nullptr)
        return FALSE;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        const CString text = LxMenuItemText(menu, i);
        CLxToolbarButton* item = nullptr;
        if (id == 0) {
            item = new CLxToolbarButton;
            item->m_nStyle = kButtonSeparator;
        } else if (id == (UINT)-1) {
            item = new CLxToolbarMenuButton(0, ::GetSubMenu(menu, i), -1, text, FALSE);
        } else {
            item = new CLxToolbarButton(id, -1, text, FALSE, FALSE);
        }
        m_originalButtons.AddTail(item);
    }
    ::DestroyMenu(menu);
    return TRUE;
}
