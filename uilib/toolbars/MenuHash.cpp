// CLxMenuHash: stores and restores tool-bar button lists by menu handle in self-deleting temporary files.
#include "framework/Pch.h"
#include "uilib/toolbars/MenuHash.h"

#include "framework/Archive.h"
#include "framework/File.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

CLxMenuHash CLxMenuHash::Instance;
BOOL CLxMenuHash::isActive = FALSE;

namespace {

// A new temporary file that goes away when its handle is closed; INVALID_HANDLE_VALUE on failure.
HANDLE CreateHashFile()
{
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    if (::GetTempPathW(MAX_PATH, folder) == 0 || ::GetTempFileNameW(folder, L"ZIV", 0, name) == 0)
        return INVALID_HANDLE_VALUE;
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// Sets the hash's active flag for one store or load, also when it ends by an exception.
struct ActiveScope
{
    ActiveScope() { CLxMenuHash::isActive = TRUE; }
    ~ActiveScope() { CLxMenuHash::isActive = FALSE; }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;
};

// The record is the bar's own serialised form: buttons that cannot be stored (a maximised child's caption
// buttons) and the customise button stay out of it, and a derived bar writes what it adds.
void WriteBar(HANDLE file, CLxToolBar& bar)
{
    CFile stream(file);
    CArchive ar(&stream, CArchive::store, 4096);
    ActiveScope active;
    bar.Serialize(ar);
    ar.Close();
}

// Reads the record into the bar, which keeps what it had when the record is damaged (it throws then).
void ReadBar(HANDLE file, CLxToolBar& bar)
{
    CFile stream(file);
    CArchive ar(&stream, CArchive::load, 4096);
    ActiveScope active;
    bar.Serialize(ar);
    ar.Close();
}

} // namespace

CLxMenuHash::CLxMenuHash() = default;

CLxMenuHash::~CLxMenuHash()
{
    // Closing each handle deletes its file now rather than at the end of the process.
    for (POSITION pos = m_files.GetStartPosition(); pos != nullptr;) {
        HMENU menu = nullptr;
        HANDLE file = nullptr;
        m_files.GetNextAssoc(pos, menu, file);
        ::CloseHandle(file);
    }
    m_files.RemoveAll();
}

BOOL CLxMenuHash::SaveMenuBar(HMENU menu, CLxToolBar* bar)
{
    if (bar == nullptr || bar->GetCount() == 0)
        return FALSE;
    RemoveMenu(menu);
    HANDLE file = CreateHashFile();
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    try {
        WriteBar(file, *bar);
    } catch (CException* e) {
        e->Delete();
        ::CloseHandle(file);
        return FALSE;
    }
    m_files.SetAt(menu, file);
    return TRUE;
}

BOOL CLxMenuHash::LoadMenuBar(HMENU menu, CLxToolBar* bar)
{
    HANDLE file = nullptr;
    if (bar == nullptr || !m_files.Lookup(menu, file))
        return FALSE;
    if (::SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return FALSE;
    try {
        ReadBar(file, *bar);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CLxMenuHash::RemoveMenu(HMENU menu)
{
    HANDLE file = nullptr;
    if (!m_files.Lookup(menu, file))
        return FALSE;
    ::CloseHandle(file);
    m_files.RemoveKey(menu);
    return TRUE;
}

BOOL CLxMenuHash::HasMenu(HMENU menu) const
{
    HANDLE file = nullptr;
    return m_files.Lookup(menu, file);
}

HANDLE CLxMenuHash::GetFileHandle(HMENU menu) const
{
    HANDLE file = nullptr;
    return m_files.Lookup(menu, file) ? file : nullptr;
}
