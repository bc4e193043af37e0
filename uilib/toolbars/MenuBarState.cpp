// CLxMenuBar: the saved button lists of its menus, their reset to the menu resources and the images' reset,
// always through the menu hash that swaps the lists in and out of the bar.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuBar.h"

#include "framework/FrameWnd.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MDIFrameWnd.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/FoundationServices.h"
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

std::vector<CMultiDocTemplate*> CLxMenuBar::TemplatesWithMenus()
{
    std::vector<CMultiDocTemplate*> templates;
    CWinApp* app = AfxGetApp();
    for (POSITION pos = app != nullptr ? app->GetFirstDocTemplatePosition() : nullptr; pos != nullptr;) {
        auto* multi = DYNAMIC_DOWNCAST(CMultiDocTemplate, app->GetNextDocTemplate(pos));
        if (multi != nullptr && multi->m_hMenuShared != nullptr)
            templates.push_back(multi);
    }
    return templates;
}

BOOL CLxMenuBar::LoadState(LPCTSTR profile, int index, UINT)
{
    const CString path = GetRegistryPath(kMenuBarStateSection, profile);
    const BOOL wasMaximized = m_maximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    // The list on show goes to the hash first: the menus' lists pass through the bar while they are read.
    const HMENU current = m_menuHandle;
    if (current != nullptr)
        CLxMenuHash::Instance.SaveMenuBar(current, this);
    m_readingState = TRUE;
    if (m_includeDocMenus) {
        for (CMultiDocTemplate* docTemplate : TemplatesWithMenus()) {
            const UINT resId = docTemplate->GetResourceId();
            ReadMenuRecord(path, index, docTemplate->m_hMenuShared, resId, resId, FALSE);
        }
    }
    ReadMenuRecord(path, index, m_defaultMenuHandle, m_defaultMenuResId, kDefaultMenuRecord, TRUE);
    m_readingState = FALSE;
    // A rebuilt menu does not take the place of the menu on show.
    if (current != nullptr)
        m_menuHandle = current;
    const BOOL restored = m_menuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_menuHandle, this);
    if (wasMaximized)
        RefreshMaximizeMode(!restored);
    if (restored)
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
    // The records hold a menu's own titles: the maximised child's buttons are left out.
    const BOOL wasMaximized = m_maximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (m_menuHandle != nullptr)
        CLxMenuHash::Instance.SaveMenuBar(m_menuHandle, this);
    // Menus that never reached the hash (never shown, never loaded) have nothing to write.
    if (m_includeDocMenus) {
        for (CMultiDocTemplate* docTemplate : TemplatesWithMenus()) {
            if (!CLxMenuHash::Instance.LoadMenuBar(docTemplate->m_hMenuShared, this))
                continue;
            ResetMenuFromResource(docTemplate->GetResourceId());
            CLxToolBar::SaveState(path, index, docTemplate->GetResourceId());
        }
    }
    if (m_defaultMenuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_defaultMenuHandle, this)) {
        ResetMenuFromResource(m_defaultMenuResId);
        CLxToolBar::SaveState(path, index, kDefaultMenuRecord);
    }
    const BOOL restored = m_menuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_menuHandle, this);
    if (wasMaximized)
        RefreshMaximizeMode(!restored);
    if (GetSafeHwnd() != nullptr)
        RecalcFixedSize(TRUE);
    if (restored)
        ShowSwappedMenu();
    AdjustLayout();
    return TRUE;
}

CMultiDocTemplate* CLxMenuBar::ActiveTemplate() const
{
    auto* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_parentFrame);
    CMDIChildWnd* child = frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame->MDIGetActive() : nullptr;
    CDocument* document = child != nullptr ? child->GetActiveDocument() : nullptr;
    return document != nullptr ? DYNAMIC_DOWNCAST(CMultiDocTemplate, document->GetDocTemplate()) : nullptr;
}

HMENU CLxMenuBar::ReloadTemplateMenus(CMultiDocTemplate* activeTemplate)
{
    HMENU active = nullptr;
    for (CMultiDocTemplate* docTemplate : TemplatesWithMenus()) {
        HMENU fresh = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(docTemplate->GetResourceId()));
        if (fresh == nullptr)
            continue;
        const HMENU old = docTemplate->m_hMenuShared;
        docTemplate->m_hMenuShared = fresh;
        CreateFromMenu(fresh, FALSE, FALSE);
        CLxMenuHash::Instance.SaveMenuBar(fresh, this);
        if (docTemplate == activeTemplate)
            active = fresh;
        ApplyTemplateMenuToChildFrames(docTemplate);
        CLxMenuHash::Instance.RemoveMenu(old);
        if (::IsMenu(old))
            ::DestroyMenu(old);
    }
    return active;
}

BOOL CLxMenuBar::RestoreOriginalState()
{
    // A record with empty entries asks for the reset while the state is read: the reading rebuilds instead.
    if (m_readingState)
        return FALSE;
    const BOOL wasMaximized = m_maximizeMode;
    SetMaximizeMode(FALSE, nullptr, TRUE);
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
    CMultiDocTemplate* activeTemplate = ActiveTemplate();
    const HMENU templateMenu = ReloadTemplateMenus(activeTemplate);
    if (templateMenu != nullptr)
        active = templateMenu;
    HMENU fresh = m_defaultMenuResId != 0 ? ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_defaultMenuResId))
                                          : nullptr;
    if (fresh != nullptr) {
        const HMENU old = m_defaultMenuHandle;
        OnDefaultMenuLoaded(fresh);
        CreateFromMenu(fresh, TRUE, FALSE);
        CLxMenuHash::Instance.SaveMenuBar(fresh, this);
        if (templateMenu == nullptr)
            active = fresh;
        if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, m_parentFrame))
            LxFrameServices().SetDefaultMenu(frame, fresh);
        if (old != nullptr && old != fresh) {
            CLxMenuHash::Instance.RemoveMenu(old);
            if (::IsMenu(old))
                ::DestroyMenu(old);
        }
    }
    if (active != nullptr && CLxMenuHash::Instance.LoadMenuBar(active, this)) {
        m_menuHandle = active;
        if (!wasMaximized)
            ShowSwappedMenu();
    }
    // The MDI frame links its window list to the new menu.
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_parentFrame);
    if (mdiFrame != nullptr && mdiFrame->GetSafeHwnd() != nullptr)
        mdiFrame->OnUpdateFrameMenu(m_menuHandle);
    if (wasMaximized)
        RefreshMaximizeMode(TRUE);
    if (m_customizePage != nullptr)
        LxCustomizeDialogServices().OnMenusReset(m_customizePage, activeTemplate);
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
    // A maximised child's buttons are no part of a menu's record: they leave the bar while the lists pass through
    // it and come back at the end.
    const BOOL wasMaximized = m_maximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (m_menuHandle != nullptr)
        CLxMenuHash::Instance.SaveMenuBar(m_menuHandle, this);
    std::vector<HMENU> menus;
    for (CMultiDocTemplate* docTemplate : TemplatesWithMenus())
        menus.push_back(docTemplate->m_hMenuShared);
    menus.push_back(m_defaultMenuHandle);
    for (HMENU menu : menus) {
        if (menu != nullptr && CLxMenuHash::Instance.LoadMenuBar(menu, this)) {
            CLxToolBar::ResetAllImages();
            CLxMenuHash::Instance.SaveMenuBar(menu, this);
        }
    }
    const BOOL restored = m_menuHandle != nullptr && CLxMenuHash::Instance.LoadMenuBar(m_menuHandle, this);
    if (wasMaximized)
        RefreshMaximizeMode(!restored);
    if (restored)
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
            CLxToolbarMenuButton* title = CreateMenuButton();
            title->Initialize(0, ::GetSubMenu(menu, i), -1, text, FALSE);
            item = title;
        } else {
            item = new CLxToolbarButton(id, -1, text, FALSE, FALSE);
        }
        m_originalButtons.AddTail(item);
    }
    ::DestroyMenu(menu);
    return TRUE;
}
