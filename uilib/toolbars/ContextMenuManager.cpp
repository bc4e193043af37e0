// CLxContextMenuManager: registration, lookups, showing and tracking, and the saved customised menus.
#include "framework/Pch.h"
#include "uilib/toolbars/ContextMenuManager.h"

#include "uilib/foundation/Registry.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <cstdlib>
#include <utility>
#include <vector>

CLxContextMenuManager* CLxContextMenuManager::Instance = nullptr;

namespace {

const wchar_t kContextMenuSection[] = L"ZIVContextMenuManager";

// The manager's key: under a profile path its own sub-key, else the application's section.
CString ContextMenuKey(LPCTSTR profile)
{
    if (profile != nullptr && *profile != 0)
        return CString(profile) + kContextMenuSection;
    return GetRegistryPath(kContextMenuSection, nullptr);
}

// The registered menus with their resource ids, in the id map's order.
std::vector<std::pair<UINT, HMENU>> MenusOf(const CMap<UINT, UINT, HMENU, HMENU>& menus)
{
    std::vector<std::pair<UINT, HMENU>> list;
    for (POSITION pos = menus.GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        HMENU menu = nullptr;
        menus.GetNextAssoc(pos, id, menu);
        list.emplace_back(id, menu);
    }
    return list;
}

CString ContextMenuValueName(UINT id)
{
    CString name;
    name.Format(L"Menu-%u", id);
    return name;
}

// A popup of a registered menu: the manager keeps the menu handle, the popup must not destroy it.
class CLxContextPopupMenu : public CLxPopupMenu {
public:
    CLxContextPopupMenu() { m_destroyMenu = FALSE; }
};

// A tracked popup: the chosen command (also one of a sub-menu) is kept for the caller instead of being sent.
class CLxTrackedPopupMenu : public CLxContextPopupMenu {
public:
    explicit CLxTrackedPopupMenu(UINT& chosen) : m_chosen(chosen) {}
    BOOL PostCommand(UINT command) override
    {
        m_chosen = command;
        return TRUE;
    }

private:
    UINT& m_chosen;
};

} // namespace

CLxContextMenuManager::CLxContextMenuManager()
{
    Instance = this;
}

CLxContextMenuManager::~CLxContextMenuManager()
{
    while (!m_loaded.IsEmpty())
        ::DestroyMenu(m_loaded.RemoveHead());
    if (Instance == this)
        Instance = nullptr;
}

BOOL CLxContextMenuManager::AddMenu(LPCTSTR name, UINT resourceId)
{
    HMENU existing = nullptr;
    if (name == nullptr || *name == 0 || m_menusByName.Lookup(name, existing) ||
        m_menusById.Lookup(resourceId, existing))
        return FALSE;
    HINSTANCE instance = AfxFindResourceHandle(MAKEINTRESOURCE(resourceId), RT_MENU);
    HMENU loaded = ::LoadMenuW(instance, MAKEINTRESOURCE(resourceId));
    if (loaded == nullptr)
        return FALSE;
    HMENU menu = ::GetSubMenu(loaded, 0);
    if (menu == nullptr) {
        ::DestroyMenu(loaded);
        return FALSE;
    }
    m_loaded.AddTail(loaded);
    m_menusById.SetAt(resourceId, menu);
    m_menusByName.SetAt(name, menu);
    return TRUE;
}

void CLxContextMenuManager::GetMenuNames(CStringList& names) const
{
    names.RemoveAll();
    for (POSITION pos = m_menusByName.GetStartPosition(); pos != nullptr;) {
        CString name;
        HMENU menu = nullptr;
        m_menusByName.GetNextAssoc(pos, name, menu);
        names.AddTail(name);
    }
}

HMENU CLxContextMenuManager::GetMenuByName(LPCTSTR name, UINT* id) const
{
    HMENU menu = nullptr;
    if (name == nullptr || !m_menusByName.Lookup(name, menu))
        return nullptr;
    if (id == nullptr)
        return menu;
    *id = 0;
    for (const auto& [key, value] : MenusOf(m_menusById)) {
        if (value == menu) {
            *id = key;
            break;
        }
    }
    return menu;
}

HMENU CLxContextMenuManager::GetMenuById(UINT id) const
{
    HMENU menu = nullptr;
    return m_menusById.Lookup(id, menu) ? menu : nullptr;
}

BOOL CLxContextMenuManager::ShowPopupMenu(UINT id, int x, int y, CWnd* owner, BOOL ownMessage, BOOL rightAlign)
{
    HMENU menu = GetMenuById(id);
    if (menu == nullptr || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return FALSE;
    auto* popup = new CLxContextPopupMenu;
    popup->SetRightAlign(rightAlign);
    // The popup deletes itself, also when its creation fails.
    return popup->CreatePopup(owner, x, y, menu, FALSE, ownMessage);
}

BOOL CLxContextMenuManager::ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage, BOOL rightAlign)
{
    if (menu == nullptr || !::IsMenu(menu))
        return FALSE;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr) {
        ::DestroyMenu(menu);
        return FALSE;
    }
    auto* popup = new CLxPopupMenu;
    popup->SetRightAlign(rightAlign);
    // The popup deletes itself, also when its creation fails, and destroys the menu with it.
    return popup->CreatePopup(owner, x, y, menu, FALSE, ownMessage);
}

UINT CLxContextMenuManager::TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign, BOOL ownStates)
{
    if (menu == nullptr || !::IsMenu(menu) || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return 0;
    UINT chosen = 0;
    auto* popup = new CLxTrackedPopupMenu(chosen);
    popup->SetRightAlign(rightAlign);
    // The popup deletes itself, also when its creation fails.
    // A popup with a message window of its own updates its items through itself, not through the frame.
    if (!popup->CreatePopup(owner, x, y, menu, FALSE, ownStates))
        return 0;
    const HWND window = popup->GetSafeHwnd();
    while (::IsWindow(window)) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit request is for the application's own loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            if (::IsWindow(window))
                ::SendMessageW(window, WM_CLOSE, 0, 0);
            break;
        }
        // The popup never takes the focus: its keys arrive at the focused window and must be handed to it here,
        // whatever the owner's own key handling does.
        if (CLxPopupMenu::TranslateMenuKey(&msg))
            continue;
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return chosen;
}

BOOL CLxContextMenuManager::SaveState(LPCTSTR profile)
{
    const CString path = ContextMenuKey(profile);
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (!registry.CreateKey(path))
        return FALSE;
    BOOL saved = TRUE;
    for (const auto& [id, menu] : MenusOf(m_menusById)) {
        CLxPopupMenuBar bar;
        if (!CLxMenuHash::Instance.LoadMenuBar(menu, &bar)) {
            registry.DeleteValue(ContextMenuValueName(id));
            continue;
        }
        BYTE* data = nullptr;
        UINT size = 0;
        CLxMenuHash::isActive = TRUE;
        try {
            CMemFile file(1024);
            {
                CArchive ar(&file, CArchive::store);
                const_cast<CObList&>(bar.GetAllButtons()).Serialize(ar);
                ar.Close();
            }
            size = static_cast<UINT>(file.GetLength());
            data = file.Detach();
        } catch (CException* e) {
            e->Delete();
        }
        CLxMenuHash::isActive = FALSE;
        saved = data != nullptr && registry.WriteBinary(ContextMenuValueName(id), data, size) && saved;
        std::free(data);
    }
    return saved;
}

BOOL CLxContextMenuManager::LoadState(LPCTSTR profile)
{
    const CString path = ContextMenuKey(profile);
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.OpenKey(path))
        return FALSE;
    for (const auto& [id, menu] : MenusOf(m_menusById)) {
        BYTE* data = nullptr;
        UINT size = 0;
        if (!registry.ReadBinary(ContextMenuValueName(id), data, size))
            continue;
        CObList buttons;
        CLxMenuHash::isActive = TRUE;
        try {
            CMemFile file(data, size, 0);
            CArchive ar(&file, CArchive::load);
            buttons.Serialize(ar);
        } catch (CException* e) {
            // A damaged record leaves the menu as its resource has it.
            e->Delete();
            while (!buttons.IsEmpty())
                delete buttons.RemoveHead();
        }
        CLxMenuHash::isActive = FALSE;
        delete[] data;
        CLxPopupMenuBar bar;
        while (!buttons.IsEmpty()) {
            auto* button = static_cast<CLxToolbarButton*>(buttons.RemoveHead());
            if (bar.InsertButton(button) < 0)
                delete button;
        }
        if (bar.GetCount() > 0)
            CLxMenuHash::Instance.SaveMenuBar(menu, &bar);
    }
    return TRUE;
}

BOOL CLxContextMenuManager::ResetState(UINT id)
{
    HMENU menu = GetMenuById(id);
    return menu != nullptr && CLxMenuHash::Instance.RemoveMenu(menu);
}
