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

// A record claiming more buttons than any bar holds is damaged.
constexpr DWORD kMaxStoredButtons = 4096;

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

void WriteButtons(HANDLE file, const CObList& buttons)
{
    CFile stream(file);
    CArchive ar(&stream, CArchive::store, 4096);
    ActiveScope active;
    ar << static_cast<DWORD>(buttons.GetCount());
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;)
        ar.WriteObject(buttons.GetNext(pos));
    ar.Close();
}

// Reads the stored buttons into the list (the caller owns them); throws on a damaged record.
void ReadButtons(HANDLE file, CObList& buttons)
{
    CFile stream(file);
    CArchive ar(&stream, CArchive::load, 4096);
    ActiveScope active;
    DWORD count = 0;
    ar >> count;
    if (count > kMaxStoredButtons)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD i = 0; i < count; ++i) {
        CObject* button = ar.ReadObject(RUNTIME_CLASS(CLxToolbarButton));
        if (button == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        buttons.AddTail(button);
    }
    ar.Close();
}

void DeleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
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
        WriteButtons(file, bar->GetAllButtons());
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
    CObList buttons;
    try {
        ReadButtons(file, buttons);
    } catch (CException* e) {
        e->Delete();
        DeleteAll(buttons);
        return FALSE;
    }
    bar->RemoveAllButtons();
    while (!buttons.IsEmpty()) {
        auto* button = static_cast<CLxToolbarButton*>(buttons.RemoveHead());
        if (bar->InsertButton(button) < 0)
            delete button;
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
