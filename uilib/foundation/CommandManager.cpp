// CLxCommandManager.
#include "framework/Pch.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/Registry.h"

namespace {

// Keeps the library's command-to-image lookups in one process-wide object. Two maps hold toolbar
// image indexes, standard and user, and a command sits in at most one of them. A separate list and
// map hold the menu choices: commands whose menu image is hidden, and user images picked for
// menus. LoadState and SaveState move just the menu pair to and from the registry, so the toolbar
// indexes have to be recorded again through SetCmdImage in each run.
constexpr LPCTSTR kCommandManagerKey = L"%sZIVCommandManager";
constexpr LPCTSTR kCommandsWithoutImages = L"CommandsWithoutImages";
constexpr LPCTSTR kMenuUserImages = L"MenuUserImages";

CString CommandManagerKey(LPCTSTR profilePath)
{
    CString key;
    key.Format(kCommandManagerKey, GetRegistryPath(L"ZIVToolBars", profilePath).GetString());
    return key;
}

} // namespace

CLxCommandManager g_commandManager;

CLxCommandManager* GetCommandManager()
{
    return &g_commandManager;
}

int GetCommandImage(UINT cmd, BOOL userImage)
{
    return g_commandManager.GetCmdImage(cmd, userImage);
}

CLxCommandManager::CLxCommandManager()
    : m_standardImages(10), m_userImages(10), m_unusedImages(10), m_commandsWithoutImages(10), m_menuUserImages(10)
{
}

CLxCommandManager::~CLxCommandManager() = default;

void CLxCommandManager::SetCmdImage(UINT cmd, int image, BOOL userImage)
{
    if (cmd == 0 || cmd == static_cast<UINT>(-1))
        return;
    int existing = 0;
    // The kind recorded first wins: with image 7 stored as a user image, SetCmdImage(cmd, 3,
    // FALSE) changes nothing until ClearUserCmdImage has removed the 7. Setting the same kind
    // again overwrites the index.
    if (userImage) {
        if (!m_standardImages.Lookup(cmd, existing))
            m_userImages.SetAt(cmd, image);
    } else if (!m_userImages.Lookup(cmd, existing)) {
        m_standardImages.SetAt(cmd, image);
    }
}

int CLxCommandManager::GetCmdImage(UINT cmd, BOOL userImage) const
{
    int image = -1;
    if (!(userImage ? m_userImages : m_standardImages).Lookup(cmd, image))
        return -1;
    return image;
}

void CLxCommandManager::ClearUserCmdImage(UINT cmd)
{
    m_userImages.RemoveKey(cmd);
}

void CLxCommandManager::ClearAllCmdImages()
{
    m_standardImages.RemoveAll();
    m_userImages.RemoveAll();
    m_commandsWithoutImages.RemoveAll();
    m_menuUserImages.RemoveAll();
}

void CLxCommandManager::EnableMenuItemImage(UINT cmd, BOOL show, int userImage)
{
    POSITION pos = m_commandsWithoutImages.Find(cmd);
    if (show) {
        if (pos)
            m_commandsWithoutImages.RemoveAt(pos);
        if (userImage >= 0)
            m_menuUserImages.SetAt(cmd, userImage);
        else
            m_menuUserImages.RemoveKey(cmd);
        return;
    }
    m_menuUserImages.RemoveKey(cmd);
    // Added only when absent, so a command hidden twice is listed once and the single RemoveAt
    // above is enough to show it again.
    if (!pos)
        m_commandsWithoutImages.AddTail(cmd);
}

BOOL CLxCommandManager::IsMenuItemWithoutImage(UINT cmd) const
{
    return m_commandsWithoutImages.Find(cmd) != nullptr;
}

int CLxCommandManager::GetMenuUserImage(UINT cmd) const
{
    int image = -1;
    if (!m_menuUserImages.Lookup(cmd, image))
        return -1;
    return image;
}

BOOL CLxCommandManager::LoadState(LPCTSTR profilePath)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.OpenKey(CommandManagerKey(profilePath)))
        return FALSE;
    // Emptied before the read, so a failed read leaves no hidden commands, while a key that cannot
    // be opened leaves the current choices untouched.
    m_commandsWithoutImages.RemoveAll();
    if (!reg.ReadSerializable(kCommandsWithoutImages, m_commandsWithoutImages))
        return FALSE;
    return reg.ReadSerializable(kMenuUserImages, m_menuUserImages);
}

BOOL CLxCommandManager::SaveState(LPCTSTR profilePath)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(CommandManagerKey(profilePath)))
        return FALSE;
    if (!reg.WriteSerializable(kCommandsWithoutImages, m_commandsWithoutImages))
        return FALSE;
    return reg.WriteSerializable(kMenuUserImages, m_menuUserImages);
}
