// CLxMouseManager: views, their double-click commands and the saved bindings.
#include "framework/Pch.h"
#include "uilib/toolbars/MouseManager.h"

#include "uilib/foundation/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

// Keeps three maps: view name to id, view id to icon, and view id to double-click command. AddView
// fills the first two, which are not saved, so views have to be registered again in each process.
// The commands alone pass through Serialize, which SaveState and LoadState run over a memory file
// whose bytes are held as one binary registry value. Bindings are keyed by id and need no
// registered view.
IMPLEMENT_SERIAL(CLxMouseManager, CObject, 1)

CLxMouseManager* CLxMouseManager::Instance = nullptr;

namespace {

const wchar_t kMouseSection[] = L"ZIVMouseManager";
const wchar_t kMouseValue[] = L"Mouse";

} // namespace

CLxMouseManager::CLxMouseManager()
{
    Instance = this;
}

CLxMouseManager::~CLxMouseManager()
{
    // A manager created later has taken over Instance, and destroying an older one must not clear
    // it.
    if (Instance == this)
        Instance = nullptr;
}

BOOL CLxMouseManager::AddView(int viewId, LPCTSTR name, UINT iconId)
{
    if (name == nullptr || *name == 0)
        return FALSE;
    // Adding a known name again replaces its id. Two names may share an id; both stay listed, and
    // the icon given last counts for both.
    m_viewNames.SetAt(name, viewId);
    m_viewIcons.SetAt(viewId, iconId);
    return TRUE;
}

UINT CLxMouseManager::GetViewCommand(int viewId) const
{
    UINT command = 0;
    return m_viewCommands.Lookup(viewId, command) ? command : 0;
}

BOOL CLxMouseManager::SetViewCommand(int viewId, UINT command)
{
    if (command == 0)
        return m_viewCommands.RemoveKey(viewId);
    m_viewCommands.SetAt(viewId, command);
    return TRUE;
}

void CLxMouseManager::GetViewNames(CStringList& names) const
{
    names.RemoveAll();
    for (POSITION pos = m_viewNames.GetStartPosition(); pos != nullptr;) {
        CString name;
        int id = 0;
        m_viewNames.GetNextAssoc(pos, name, id);
        names.AddTail(name);
    }
}

int CLxMouseManager::FindView(LPCTSTR name) const
{
    int id = -1;
    return name != nullptr && m_viewNames.Lookup(name, id) ? id : -1;
}

UINT CLxMouseManager::GetViewIcon(int viewId) const
{
    UINT icon = 0;
    return m_viewIcons.Lookup(viewId, icon) ? icon : 0;
}

// After the base class's part the record is a LONG count, then a LONG view id and a DWORD command
// per binding: three bindings take 4 + 3 * 8 = 28 bytes. Both branches must keep the same order
// and widths, or saved bindings no longer load.
void CLxMouseManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // In view order: the same bindings always make the same bytes.
        std::vector<std::pair<int, UINT>> pairs;
        for (POSITION pos = m_viewCommands.GetStartPosition(); pos != nullptr;) {
            int view = 0;
            UINT command = 0;
            m_viewCommands.GetNextAssoc(pos, view, command);
            pairs.emplace_back(view, command);
        }
        std::sort(pairs.begin(), pairs.end());
        ar << static_cast<LONG>(pairs.size());
        for (const auto& [view, command] : pairs)
            ar << static_cast<LONG>(view) << static_cast<DWORD>(command);
        return;
    }
    // Loading replaces the bindings rather than merging them; a count of 0 leaves none.
    m_viewCommands.RemoveAll();
    LONG count = 0;
    ar >> count;
    for (LONG i = 0; i < count; ++i) {
        LONG view = 0;
        DWORD command = 0;
        ar >> view >> command;
        m_viewCommands.SetAt(view, command);
    }
}

BOOL CLxMouseManager::SaveState(LPCTSTR profile)
{
    const CString path = GetRegistryPath(kMouseSection, profile);
    BYTE* data = nullptr;
    UINT size = 0;
    try {
        CMemFile file(1024);
        {
            // The archive has its own buffer, so it is closed and gone before the file's length is
            // taken; otherwise bytes still in that buffer would be missing.
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Flush();
            ar.Close();
        }
        size = static_cast<UINT>(file.GetLength());
        // Detach passes the memory to this function, which frees it on both paths. When writing
        // throws, data is still null and free does nothing.
        data = file.Detach();
    } catch (CException* e) {
        e->Delete();
        std::free(data);
        return FALSE;
    }
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    const BOOL written = registry.CreateKey(path) && registry.WriteBinary(kMouseValue, data, size);
    std::free(data);
    return written;
}

BOOL CLxMouseManager::LoadState(LPCTSTR profile)
{
    const CString path = GetRegistryPath(kMouseSection, profile);
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.OpenKey(path))
        return FALSE;
    BYTE* data = nullptr;
    UINT size = 0;
    // Up to here the bindings are untouched, so a profile with no saved value keeps the current
    // ones.
    if (!registry.ReadBinary(kMouseValue, data, size))
        return FALSE;
    BOOL loaded = FALSE;
    try {
        CMemFile file(data, size, 0);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        loaded = TRUE;
    } catch (CException* e) {
        // Short or damaged data: the bindings read so far stay.
        e->Delete();
    }
    // The memory file only reads from this buffer and does not own it. It is released with
    // delete[], unlike the detached buffer in SaveState, which needs free.
    delete[] data;
    return loaded;
}
