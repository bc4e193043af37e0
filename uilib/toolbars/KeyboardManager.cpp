// The keyboard manager: saved accelerator tables, shortcut texts and the keyboard layout.
#include "framework/Pch.h"
#include "uilib/toolbars/KeyboardManager.h"

#include "framework/App.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/View.h"
#include "uilib/foundation/KeyHelper.h"
#include "uilib/foundation/Registry.h"
#include "uilib/toolbars/KeyboardRibbonServices.h"
#include "uilib/toolbars/ToolBar.h"

#include <cctype>
#include <set>
#include <vector>

// Moves accelerator tables between document templates, frames and the registry, and answers
// questions about shortcuts and keys. Loading, updating and resetting build new tables, note them
// in g_ownTables and install them through SetAccelTable, which points the template or frame at the
// new table before the old one is destroyed. Shortcut lookups read a frame's default table through
// two caches keyed by handle, so destroying a table must also clear a cache that copied it. The
// two key functions at the end work from the key code and the keyboard layout, without the tables.
CLxKeyboardManager* CLxKeyboardManager::Instance = nullptr;
BOOL CLxKeyboardManager::ShowAllAccelerators = FALSE;
BOOL CLxKeyboardManager::LayoutTranslation = FALSE;

namespace {

constexpr wchar_t kKeyboardSection[] = L"DIRUKeyboardManager";
constexpr wchar_t kAcceleratorsValue[] = L"Accelerators";
constexpr wchar_t kShortcutSeparator[] = L"; ";
constexpr UINT kSavedEntryBytes = 6;

// The entries last copied from one default accelerator table.
struct AccelCache {
    // The handle the entries were copied from; a lookup that meets another handle copies again.
    HACCEL source = nullptr;
    std::vector<ACCEL> entries;
};

AccelCache g_mainFrameAccels;
AccelCache g_otherFrameAccels;
// The tables this manager made; only these are destroyed when replaced (a table loaded from a resource may be
// shared by other owners).
std::set<HACCEL> g_ownTables;

// Frees the caches at process exit. The manager stays its maker's: the workspace deletes the one it made, and a
// manager a program keeps as a static or member object was never allocated with new.
struct KeyboardManagerExit {
    // This object is defined after the caches and the table set, so it is destroyed before them
    // and CleanUp still finds them alive.
    ~KeyboardManagerExit() { CLxKeyboardManager::CleanUp(); }
} g_keyboardManagerExit;

CString KeyboardKeyName(LPCTSTR path, UINT id)
{
    CString name;
    name.Format(L"%sZIVKeyboard-%d", path, static_cast<int>(id));
    return name;
}

std::vector<ACCEL> CopyEntries(HACCEL table)
{
    std::vector<ACCEL> entries;
    // With a null buffer the call only returns the number of entries; a null table counts as 0 and
    // gives an empty vector.
    const int count = table != nullptr ? ::CopyAcceleratorTableW(table, nullptr, 0) : 0;
    if (count <= 0)
        return entries;
    entries.resize(static_cast<size_t>(count));
    // The second resize cuts the vector to the number of entries really copied.
    entries.resize(static_cast<size_t>(::CopyAcceleratorTableW(table, entries.data(), count)));
    return entries;
}

// Refreshes the cache when the frame's default table changed; the cache, or null without a table.
const AccelCache* DefaultEntries(CFrameWnd* frame, BOOL defaultFrame)
{
    if (frame == nullptr)
        return nullptr;
    HACCEL table = frame->GetDefaultAccelerator();
    if (table == nullptr)
        return nullptr;
    AccelCache& cache = defaultFrame ? g_mainFrameAccels : g_otherFrameAccels;
    // Comparing handles is enough, because the entries of an accelerator table do not change once
    // it is created.
    if (cache.source != table) {
        cache.entries = CopyEntries(table);
        cache.source = table;
    }
    return &cache;
}

// Entries of a saved value, as many whole entries as it holds (a remainder is ignored), whatever their contents.
std::vector<ACCEL> ParseSavedEntries(const BYTE* data, UINT bytes)
{
    std::vector<ACCEL> entries;
    if (data == nullptr)
        return entries;
    // A value of 20 bytes gives three entries, at offsets 0, 6 and 12; the last 2 bytes are
    // ignored because 18 + 6 exceeds 20.
    for (UINT offset = 0; offset + kSavedEntryBytes <= bytes; offset += kSavedEntryBytes) {
        ACCEL entry = {};
        entry.fVirt = data[offset];
        // Key and command are stored low byte first, matching the record written by
        // SaveAccelTable; byte 1 is padding and is not read.
        entry.key = static_cast<WORD>(data[offset + 2] | (data[offset + 3] << 8));
        entry.cmd = static_cast<WORD>(data[offset + 4] | (data[offset + 5] << 8));
        entries.push_back(entry);
    }
    return entries;
}

CFrameWnd* FrameOrMainWindow(CFrameWnd* frame)
{
    if (frame != nullptr)
        return frame;
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
}

// The application's multi-document templates that have an accelerator table, in template order.
std::vector<CMultiDocTemplate*> TemplatesWithTables()
{
    std::vector<CMultiDocTemplate*> templates;
    CWinApp* app = AfxGetApp();
    for (POSITION pos = app != nullptr ? app->GetFirstDocTemplatePosition() : nullptr; pos != nullptr;) {
        auto* multi = DYNAMIC_DOWNCAST(CMultiDocTemplate, app->GetNextDocTemplate(pos));
        // Templates without a table are left out here, so SaveState, LoadState and ResetAll pass
        // over them.
        if (multi != nullptr && multi->m_hAccelTable != nullptr)
            templates.push_back(multi);
    }
    return templates;
}

// Gives the new table to every frame showing a document of the template that still used the old one.
void ReplaceInTemplateFrames(CMultiDocTemplate& docTemplate, HACCEL old, HACCEL table)
{
    for (POSITION docPos = docTemplate.GetFirstDocPosition(); docPos != nullptr;) {
        CDocument* doc = docTemplate.GetNextDoc(docPos);
        for (POSITION viewPos = doc != nullptr ? doc->GetFirstViewPosition() : nullptr; viewPos != nullptr;) {
            CView* view = doc->GetNextView(viewPos);
            CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
            if (frame == nullptr)
                continue;
            // A document with several views in one frame brings that frame up again; by then its
            // handle is the new one and no longer matches, so the repeat does nothing.
            if (auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, frame); child != nullptr && child->m_hAccelShared == old)
                child->m_hAccelShared = table;
            // Without the null test, a template that had no table before would also hand the new
            // one to frames that have none of their own.
            if (frame->m_hAccelTable == old && old != nullptr)
                frame->m_hAccelTable = table;
        }
    }
}

// Destroys a replaced table when this manager made it.
void DestroyReplacedTable(HACCEL old, HACCEL table)
{
    // The erase both tests and gives up ownership, so a table is destroyed at most once for each
    // time it was noted. Reinstalling the same handle returns earlier and keeps it owned.
    if (old == nullptr || old == table || g_ownTables.erase(old) == 0)
        return;
    // A later table may get the same handle value: the caches must not take it for this one.
    for (AccelCache* cache : {&g_mainFrameAccels, &g_otherFrameAccels}) {
        if (cache->source == old)
            *cache = AccelCache();
    }
    ::DestroyAcceleratorTable(old);
}

// The entries of the accelerator resource; empty when there is none.
std::vector<ACCEL> ResourceAccelEntries(UINT resource)
{
    std::vector<ACCEL> entries;
    LPCWSTR name = MAKEINTRESOURCEW(resource);
    // The loaded handle is only read, never installed: ResetAll builds a separate table from the
    // entries, which the manager can later destroy.
    HACCEL table = resource != 0 ? ::LoadAcceleratorsW(AfxFindResourceHandle(name, RT_ACCELERATOR), name) : nullptr;
    const int count = table != nullptr ? ::CopyAcceleratorTableW(table, nullptr, 0) : 0;
    if (count > 0) {
        entries.resize(static_cast<size_t>(count));
        ::CopyAcceleratorTableW(table, entries.data(), count);
    }
    return entries;
}

BOOL IsNotPermitted(UINT command)
{
    return CLxToolBar::NonPermittedCommands.Find(command) != nullptr;
}

} // namespace

CLxKeyboardManager::CLxKeyboardManager()
{
    // Later objects leave the first in place, and the destructor clears the pointer only for the
    // object it names.
    if (Instance == nullptr)
        Instance = this;
}

CLxKeyboardManager::~CLxKeyboardManager()
{
    if (Instance == this)
        Instance = nullptr;
}

BOOL CLxKeyboardManager::SaveState(LPCTSTR profile, CFrameWnd* frame)
{
    const CString path = GetRegistryPath(kKeyboardSection, profile);
    // Templates of one resource share a key: the first one's table is the one the keyboard page edits.
    std::set<UINT> saved;
    for (CMultiDocTemplate* docTemplate : TemplatesWithTables()) {
        if (saved.insert(docTemplate->m_nIDResource).second)
            SaveAccelTable(path, docTemplate->m_nIDResource, docTemplate->m_hAccelTable);
    }
    frame = FrameOrMainWindow(frame);
    // The frame's table goes under id 0, which LoadState uses for it too.
    if (frame != nullptr && frame->m_hAccelTable != nullptr)
        SaveAccelTable(path, 0, frame->m_hAccelTable);
    return TRUE;
}

BOOL CLxKeyboardManager::LoadState(LPCTSTR profile, CFrameWnd* frame)
{
    // The ribbon is looked up before a null frame is replaced by the main window, so with a null
    // frame no shortcut is dropped for the ribbon's mode.
    CWnd* ribbonBar = frame != nullptr ? LxKeyboardRibbonServices().FrameRibbonBar(frame) : nullptr;
    const CString path = GetRegistryPath(kKeyboardSection, profile);
    HACCEL table = nullptr;
    for (CMultiDocTemplate* docTemplate : TemplatesWithTables()) {
        // Templates that share a resource id read the same key, but each gets a table of its own.
        // Replacing one template's table later therefore does not destroy a handle the other still
        // uses.
        if (LoadAccelTable(path, docTemplate->m_nIDResource, table, ribbonBar))
            SetAccelTable(docTemplate, table);
    }
    frame = FrameOrMainWindow(frame);
    if (frame == nullptr || frame->m_hAccelTable == nullptr)
        return TRUE;
    if (LoadAccelTable(path, 0, table, ribbonBar) && !SetAccelTable(table, frame)) {
        g_ownTables.erase(table);
        ::DestroyAcceleratorTable(table);
    }
    return TRUE;
}

BOOL CLxKeyboardManager::UpdateAcceleratorTable(CMultiDocTemplate* docTemplate, const ACCEL* entries, int count,
                                                CFrameWnd* frame)
{
    if (entries == nullptr || count <= 0)
        return FALSE;
    HACCEL table = ::CreateAcceleratorTableW(const_cast<ACCEL*>(entries), count);
    if (table == nullptr)
        return FALSE;
    // Noted before installation, so that the table is destroyed when something replaces it. If the
    // installation fails, the note is removed along with the table, since Windows may reuse the
    // handle value for a table made elsewhere.
    g_ownTables.insert(table);
    if (SetAccelTable(docTemplate, table, frame))
        return TRUE;
    g_ownTables.erase(table);
    ::DestroyAcceleratorTable(table);
    return FALSE;
}

void CLxKeyboardManager::ResetAll(CFrameWnd* frame, UINT frameResource)
{
    for (CMultiDocTemplate* docTemplate : TemplatesWithTables()) {
        const std::vector<ACCEL> entries = ResourceAccelEntries(docTemplate->m_nIDResource);
        // A template whose resource has no accelerators keeps its current table. The registry is
        // not touched, so saved shortcuts stay there until the next SaveState.
        if (!entries.empty())
            UpdateAcceleratorTable(docTemplate, entries.data(), static_cast<int>(entries.size()));
    }
    frame = FrameOrMainWindow(frame);
    const std::vector<ACCEL> entries = ResourceAccelEntries(frameResource);
    if (frame != nullptr && !entries.empty())
        UpdateAcceleratorTable(entries.data(), static_cast<int>(entries.size()), frame);
}

BOOL CLxKeyboardManager::SaveAccelTable(LPCTSTR path, UINT id, HACCEL table)
{
    const std::vector<ACCEL> entries = CopyEntries(table);
    // Nothing is written for a null or empty table, and a value saved earlier stays as it is.
    if (entries.empty())
        return FALSE;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (!registry.CreateKey(KeyboardKeyName(path, id)))
        return FALSE;
    std::vector<BYTE> data;
    data.reserve(entries.size() * kSavedEntryBytes);
    for (const ACCEL& entry : entries) {
        // The bytes are flags, 0, key and command, low bytes first. Ctrl+C (flags 9, key 0x43) for
        // command 0xE122 becomes 09 00 43 00 22 E1. ParseSavedEntries depends on this layout, so
        // change both together.
        const BYTE record[kSavedEntryBytes] = {
            entry.fVirt, 0, LOBYTE(entry.key), HIBYTE(entry.key), LOBYTE(entry.cmd), HIBYTE(entry.cmd)};
        data.insert(data.end(), record, record + kSavedEntryBytes);
    }
    registry.WriteBinary(kAcceleratorsValue, data.data(), static_cast<UINT>(data.size()));
    return TRUE;
}

BOOL CLxKeyboardManager::LoadAccelTable(LPCTSTR path, UINT id, HACCEL& table, CWnd* ribbonBar)
{
    table = nullptr;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.OpenKey(KeyboardKeyName(path, id)))
        return FALSE;
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!registry.ReadBinary(kAcceleratorsValue, data, bytes))
        return FALSE;
    std::vector<ACCEL> entries = ParseSavedEntries(data, bytes);
    // The entries are already copied out, so the buffer from ReadBinary can be freed before the
    // early return below.
    delete[] data;
    if (entries.empty())
        return FALSE;
    for (ACCEL& entry : entries) {
        if (IsNotPermitted(entry.cmd) ||
            (ribbonBar != nullptr && LxKeyboardRibbonServices().IsCommandOutOfMode(ribbonBar, entry.cmd)))
            entry.cmd = 0;
    }
    table = ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    if (table != nullptr)
        g_ownTables.insert(table);
    return table != nullptr;
}

BOOL CLxKeyboardManager::SetAccelTable(CMultiDocTemplate* docTemplate, HACCEL table, CFrameWnd* frame)
{
    if (docTemplate != nullptr) {
        HACCEL old = docTemplate->m_hAccelTable;
        docTemplate->m_hAccelTable = table;
        // The frames must switch before the old table is destroyed, or they would go on
        // translating keys with a dead handle.
        ReplaceInTemplateFrames(*docTemplate, old, table);
        DestroyReplacedTable(old, table);
        return TRUE;
    }
    frame = FrameOrMainWindow(frame);
    if (frame == nullptr)
        return FALSE;
    HACCEL old = frame->m_hAccelTable;
    frame->m_hAccelTable = table;
    DestroyReplacedTable(old, table);
    return TRUE;
}

BOOL CLxKeyboardManager::FindDefaultAccelerator(UINT command, CString& text, CFrameWnd* frame, BOOL defaultFrame,
                                                ACCEL* accel)
{
    text.Empty();
    const AccelCache* cache = DefaultEntries(frame, defaultFrame);
    if (cache == nullptr)
        return FALSE;
    BOOL found = FALSE;
    for (const ACCEL& entry : cache->entries) {
        if (entry.cmd != command)
            continue;
        found = TRUE;
        if (accel != nullptr)
            *accel = entry;
        // The cached entry is const, so the helper is given a copy to point at.
        ACCEL copy = entry;
        CString one;
        CLxKeyHelper(&copy).Format(one);
        if (!text.IsEmpty())
            text += kShortcutSeparator;
        text += one;
        // By default the first match ends the search. With ShowAllAccelerators, matches with the
        // texts A and B give "A; B", and accel ends up holding the last of them.
        if (!ShowAllAccelerators)
            break;
    }
    return found;
}

BOOL CLxKeyboardManager::IsKeyHandled(WORD key, BYTE flags, CFrameWnd* frame, BOOL defaultFrame)
{
    const AccelCache* cache = DefaultEntries(frame, defaultFrame);
    if (cache == nullptr)
        return FALSE;
    for (const ACCEL& entry : cache->entries) {
        // The flags must be equal, not merely overlap: an entry with FVIRTKEY and FCONTROL (9) is
        // not found by a caller that passes FCONTROL (8) alone.
        if (entry.key == key && entry.fVirt == flags)
            return TRUE;
    }
    return FALSE;
}

BOOL CLxKeyboardManager::IsKeyPrintable(UINT key)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    HKL layout = ::GetKeyboardLayout(::GetCurrentThreadId());
    const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    wchar_t buffer[2] = {};
    // A positive result means characters were produced. Zero means no translation and a negative
    // value a dead key, so both count as not printable. The current Shift, Ctrl and Caps Lock
    // state takes part.
    return ::ToUnicodeEx(key, scan, state, buffer, 2, 0, layout) > 0;
}

UINT CLxKeyboardManager::TranslateCharToUpper(UINT key)
{
    const BOOL altDown = (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    const BOOL numPad = key >= VK_NUMPAD0 && key <= VK_NUMPAD9;
    // The number pad codes 0x60 to 0x69 overlap the lower-case letters: VK_NUMPAD1 is 0x61, the
    // same as 'a', and toupper would turn it into 'A'. Without Alt they therefore go through the
    // keyboard layout, as every key does when LayoutTranslation is set.
    if ((!numPad || altDown) && !LayoutTranslation) {
        if ((key >= 'A' && key <= 'Z') || altDown)
            return key;
        return static_cast<UINT>(toupper(static_cast<int>(key)));
    }
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    HKL layout = ::GetKeyboardLayout(::GetCurrentThreadId());
    const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    wchar_t buffer[2] = {};
    ::ToUnicodeEx(key, scan, state, buffer, 2, 1, layout);
    // ToUnicodeEx may fill both characters without a terminator, and CharUpperW needs a terminated
    // string. A key with no translation leaves the zeroed buffer alone and returns 0.
    buffer[1] = L'\0';
    ::CharUpperW(buffer);
    return buffer[0];
}

void CLxKeyboardManager::CleanUp()
{
    // Clearing the source handle as well makes the next lookup copy the entries again. Installed
    // tables and g_ownTables are not affected.
    g_mainFrameAccels = AccelCache();
    g_otherFrameAccels = AccelCache();
}
