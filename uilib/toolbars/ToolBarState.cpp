// CLxToolBar: the saved button list (archive and registry key) and the class-wide toolbar options.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "framework/Archive.h"
#include "framework/File.h"
#include "uilib/docking/DockBar.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"

#include <memory>

namespace {

const UINT kStateArchiveBuffer = 4096;
const int kLastWidthVersion = 0x601FF;
const LPCTSTR kParametersKey = L"%sZIVToolbarParameters";

void DeleteStateObjects(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Reads an object-list record of buttons. Null entries are not kept (hasNull tells of them); an entry that
// refers back to an object read before makes the record unsound, and so does one that is not a button, unless
// the caller takes such entries (they are kept apart until the record is read, so that nothing refers back to
// a deleted object). Throws on damage, with the list emptied.
void ReadButtonRecords(CArchive& ar, CObList& list, BOOL& hasNull, CObList* others = nullptr)
{
    hasNull = FALSE;
    try {
        for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
            CObject* object = ar.ReadObject(nullptr);
            if (object == nullptr) {
                hasNull = TRUE;
                continue;
            }
            if (list.Find(object) != nullptr || (others != nullptr && others->Find(object) != nullptr))
                AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
            if (!object->IsKindOf(RUNTIME_CLASS(CLxToolbarButton))) {
                if (others != nullptr) {
                    others->AddTail(object);
                    continue;
                }
                delete object;
                AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
            }
            list.AddTail(object);
        }
    } catch (...) {
        DeleteStateObjects(list);
        throw;
    }
}

// Parses a whole buffer; FALSE (and nothing kept) on damage or when memory runs out.
template <class Fn> BOOL ParseStateBuffer(BYTE* data, UINT bytes, Fn&& fn)
{
    try {
        CMemFile file(data, bytes);
        CArchive ar(&file, CArchive::load, kStateArchiveBuffer);
        fn(ar);
        ar.Close();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

// A REG_BINARY value's bytes; null when it is missing.
std::unique_ptr<BYTE[]> ReadBinaryValue(CLxRegistry& registry, LPCTSTR name, UINT& bytes)
{
    BYTE* data = nullptr;
    bytes = 0;
    if (!registry.ReadBinary(name, data, bytes))
        return nullptr;
    return std::unique_ptr<BYTE[]>(data);
}

// A button list from a REG_BINARY object-list value; FALSE when missing or unsound.
BOOL ReadButtonListValue(CLxRegistry& registry, LPCTSTR name, CObList& list)
{
    UINT bytes = 0;
    const std::unique_ptr<BYTE[]> data = ReadBinaryValue(registry, name, bytes);
    if (!data)
        return FALSE;
    BOOL hasNull = FALSE;
    if (!ParseStateBuffer(data.get(), bytes, [&](CArchive& ar) { ReadButtonRecords(ar, list, hasNull); }))
        return FALSE;
    if (hasNull) {
        DeleteStateObjects(list);
        return FALSE;
    }
    return TRUE;
}

// The buttons of a REG_BINARY object-list value, its other entries (null or not a button) left out; FALSE when
// missing or unsound. entries: whether the list held any entry at all.
BOOL ReadButtonsOfListValue(CLxRegistry& registry, LPCTSTR name, CObList& list, BOOL& entries)
{
    entries = FALSE;
    UINT bytes = 0;
    const std::unique_ptr<BYTE[]> data = ReadBinaryValue(registry, name, bytes);
    if (!data)
        return FALSE;
    BOOL hasNull = FALSE;
    CObList others;
    const BOOL read =
        ParseStateBuffer(data.get(), bytes, [&](CArchive& ar) { ReadButtonRecords(ar, list, hasNull, &others); });
    entries = read && (!list.IsEmpty() || hasNull || !others.IsEmpty());
    DeleteStateObjects(others);
    return read;
}

// A REG_DWORD value only: other types and sizes count as missing.
BOOL ReadDwordValue(CLxRegistry& registry, LPCTSTR name, DWORD& value)
{
    DWORD type = 0;
    DWORD read = 0;
    DWORD bytes = sizeof(read);
    if (::RegQueryValueExW(registry.GetKey(), name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || bytes != sizeof(read))
        return FALSE;
    value = read;
    return TRUE;
}

BOOL ReadBoolValue(CLxRegistry& registry, LPCTSTR name, BOOL& value)
{
    DWORD read = 0;
    if (!ReadDwordValue(registry, name, read))
        return FALSE;
    value = read != 0;
    return TRUE;
}

// The usage counter takes the stored pairs and total only from a record that reads whole; commands the record
// does not hold keep their counts.
BOOL ReadUsageCounter(CLxRegistry& registry, LPCTSTR name)
{
    UINT bytes = 0;
    const std::unique_ptr<BYTE[]> data = ReadBinaryValue(registry, name, bytes);
    if (!data)
        return FALSE;
    CCmdUsageCount probe;
    if (!ParseStateBuffer(data.get(), bytes, [&](CArchive& ar) { probe.Serialize(ar); }))
        return FALSE;
    return ParseStateBuffer(data.get(), bytes, [&](CArchive& ar) { CCmdUsageCount::Instance.Serialize(ar); });
}

CString ParametersKey(LPCTSTR profile)
{
    CString key;
    key.Format(kParametersKey, static_cast<LPCTSTR>(GetRegistryPath(CLxToolBar::RegistrySection, profile)));
    return key;
}

BOOL WorkspaceReadsLastWidth()
{
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersion() > kLastWidthVersion;
}

BOOL WorkspaceKeepsOriginalItems()
{
    return g_pWorkspace != nullptr && g_pWorkspace->trackResourceChanges;
}

// Empties the bar of every button but its customise button. That button is the bar's own and never stored: it is
// kept rather than copied, deleted and put back, so a record that fails half-read can neither lose nor leak it.
void RemoveStoredButtons(CLxToolBar& bar)
{
    for (int i = bar.GetCount() - 1; i >= 0; --i) {
        if (bar.GetButton(i) != bar.GetCustomizeButton())
            bar.RemoveButton(i);
    }
}

BOOL ListHasSameCommand(const CObList& list, const CLxToolbarButton& button)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<const CLxToolbarButton*>(list.GetNext(pos))->IsSameCommand(button))
            return TRUE;
    }
    return FALSE;
}

BOOL ListsMatchInOrder(const CObList& first, const CObList& second)
{
    if (first.GetCount() != second.GetCount())
        return FALSE;
    POSITION a = first.GetHeadPosition();
    POSITION b = second.GetHeadPosition();
    while (a != nullptr && b != nullptr) {
        const auto* left = static_cast<const CLxToolbarButton*>(first.GetNext(a));
        const auto* right = static_cast<const CLxToolbarButton*>(second.GetNext(b));
        if (!left->IsSameCommand(*right))
            return FALSE;
    }
    return TRUE;
}

} // namespace

CString CLxToolBar::GetStateKey(LPCTSTR profile, int index, UINT id) const
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : 0;
    return GetRegistryStateKey(RegistrySection, profile, L"ZIVToolBar", index, id);
}

void CLxToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CLxControlBar::Serialize(ar);
        // A locked bar whose buttons customisation may still move (an outlook page; a custom page has no other
        // record of its buttons) keeps its list too: stored alignment alone, it would come back without them.
        if (!AllowsCustomizeDrag())
            return;
        CObList stored(10);
        for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
            if (button != m_customizeButton && button->CanBeStored())
                stored.AddTail(button);
        }
        stored.Serialize(ar);
        CString name;
        if (m_hWnd != nullptr)
            GetWindowText(name);
        ar << static_cast<DWORD>(m_textLabels) << name << static_cast<DWORD>(GetMRUWidth());
        return;
    }
    // The list is read whole before it replaces the bar's; a record that cannot be read throws to LoadState, which
    // empties the bar and rebuilds it from its resource.
    CObList read(10);
    BOOL hasNull = FALSE;
    DWORD labels = 0;
    CString name;
    DWORD width = 0;
    try {
        CLxControlBar::Serialize(ar);
        if (!AllowsCustomizeDrag())
            return;
        ReadButtonRecords(ar, read, hasNull);
        if (!hasNull) {
            ar >> labels;
            if (CanShowTextLabels())
                m_textLabels = labels != 0;
            ar >> name;
            if (WorkspaceReadsLastWidth())
                ar >> width;
        }
    } catch (...) {
        DeleteStateObjects(read);
        throw;
    }
    if (hasNull) {
        DeleteStateObjects(read);
        m_stateHadEmptyEntry = TRUE;
        RemoveStoredButtons(*this);
        if (CanBeRestored())
            RestoreOriginalState();
        AdjustLocations();
        return;
    }
    CLxToolbarButton* customize = nullptr;
    if (m_customizeButton != nullptr) {
        customize = static_cast<CLxToolbarButton*>(m_customizeButton->GetRuntimeClass()->CreateObject());
        if (customize != nullptr)
            customize->CopyFrom(*m_customizeButton);
    }
    RemoveAllButtons();
    while (!read.IsEmpty()) {
        auto* button = static_cast<CLxToolbarButton*>(read.RemoveHead());
        button->m_nStyle &= ~0x00030000u;
        button->SetParentWindow(this);
        m_buttons.AddTail(button);
    }
    if (customize != nullptr) {
        if (InsertButton(customize, -1) >= 0)
            m_customizeButton = customize;
        else
            delete customize;
    }
    AdjustLocations();
    if (m_hWnd != nullptr)
        SetWindowText(name);
    if (!KeepNonPermittedButtons) {
        for (POSITION pos = NonPermittedCommands.GetHeadPosition(); pos != nullptr;) {
            const int index = CommandToIndex(NonPermittedCommands.GetNext(pos), 0);
            if (index >= 0)
                RemoveButton(index);
        }
    }
    if (WorkspaceReadsLastWidth())
        SetMRUWidth(static_cast<int>(width));
}

BOOL CLxToolBar::SaveState(LPCTSTR profile, int index, UINT id)
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : 0;
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, kStateArchiveBuffer);
            Serialize(ar);
            ar.Close();
        }
        const UINT bytes = static_cast<UINT>(file.GetLength());
        BYTE* data = file.Detach();
        if (data != nullptr) {
            RegistryHolder holder;
            CLxRegistry& registry = holder.Create(FALSE, FALSE);
            if (registry.CreateKey(GetStateKey(profile, index, id))) {
                if (m_hWnd != nullptr) {
                    CString name;
                    GetWindowText(name);
                    registry.WriteString(L"Name", name);
                }
                if (registry.WriteBinary(L"Buttons", data, bytes) && WorkspaceKeepsOriginalItems())
                    SaveOriginalItems(registry);
                SaveOrigResetItems(registry);
            }
            std::free(data);
        }
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return CLxControlBar::SaveState(profile, index, id);
}

BOOL CLxToolBar::LoadState(LPCTSTR profile, int index, UINT id)
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : 0;
    BOOL loaded = FALSE;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        if (!registry.OpenKey(GetStateKey(profile, index, id)))
            return FALSE;
        UINT bytes = 0;
        std::unique_ptr<BYTE[]> data = ReadBinaryValue(registry, L"Buttons", bytes);
        if (!data)
            return FALSE;
        m_stateHadEmptyEntry = FALSE;
        BOOL damaged = FALSE;
        try {
            CMemFile file(data.get(), bytes);
            CArchive ar(&file, CArchive::load, kStateArchiveBuffer);
            Serialize(ar);
            ar.Close();
            loaded = !m_stateHadEmptyEntry;
        } catch (CException* e) {
            damaged = !e->IsKindOf(RUNTIME_CLASS(CMemoryException));
            e->Delete();
        } catch (const std::bad_alloc&) {
        }
        data.reset();
        // A record that cannot be read leaves no half-loaded list: the bar is emptied and rebuilt from its resource.
        if (damaged) {
            RemoveStoredButtons(*this);
            if (CanBeRestored())
                RestoreOriginalState();
        }
        LoadOrigResetItems(registry);
        if (loaded && WorkspaceKeepsOriginalItems())
            LoadOriginalItems(registry);
    }
    const BOOL result = CLxControlBar::LoadState(profile, index, id);
    if (m_hWnd != nullptr) {
        AdjustLayout();
        FitRowToStretchSize();
    }
    // A record that could not be read whole is no saved state, whatever the docking values say.
    return loaded && result;
}

void CLxToolBar::FitRowToStretchSize()
{
    if (m_parentDockBar == nullptr || m_dockBarRow == nullptr)
        return;
    const BOOL horizontal = IsHorizontal();
    const CSize size = CalcStretchSize(TRUE, horizontal);
    m_parentDockBar->ResizeRow(m_dockBarRow, horizontal ? size.cy : size.cx, TRUE);
}

BOOL CLxToolBar::IsUserDefined() const
{
    // The frame the library treats as the top-level one (an active in-place frame) knows the user bars' ids.
    CFrameWnd* frame = LxTopLevelFrameOf(GetSafeHwnd() != nullptr ? this : nullptr);
    return frame != nullptr && LxFrameServices().IsUserToolBar(frame, const_cast<CLxToolBar*>(this));
}

BOOL CLxToolBar::RemoveStateFromRegistry(LPCTSTR profile, int index, UINT id)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    return registry.DeleteKey(GetStateKey(profile, index, id));
}

BOOL CLxToolBar::SaveOriginalItems(CLxRegistry& registry)
{
    return !m_originalButtons.IsEmpty() && registry.WriteCollection(L"OriginalItems", m_originalButtons);
}

BOOL CLxToolBar::SaveOrigResetItems(CLxRegistry& registry)
{
    return !m_originalResetButtons.IsEmpty() && registry.WriteCollection(L"OrigResetItems", m_originalResetButtons);
}

BOOL CLxToolBar::LoadOrigResetItems(CLxRegistry& registry)
{
    CObList read(10);
    BOOL entries = FALSE;
    if (ReadButtonsOfListValue(registry, L"OrigResetItems", read, entries) && entries) {
        DeleteButtonList(m_originalResetButtons);
        m_originalResetButtons.AddTail(&read);
        read.RemoveAll();
    }
    return TRUE;
}

BOOL CLxToolBar::LoadOriginalItems(CLxRegistry& registry)
{
    CObList saved(10);
    if (!ReadButtonListValue(registry, L"OriginalItems", saved))
        return FALSE;
    const BOOL result = SyncWithOriginalItems(saved);
    DeleteStateObjects(saved);
    return result;
}

BOOL CLxToolBar::SyncWithOriginalItems(const CObList& saved)
{
    m_originalItemsChanged = FALSE;
    for (POSITION pos = saved.GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<const CLxToolbarButton*>(saved.GetNext(pos));
        if (ListHasSameCommand(m_originalButtons, *item))
            continue;
        m_originalItemsChanged = TRUE;
        const int index = CommandToIndex(item->m_nID, 0);
        if (index >= 0)
            RemoveButton(index);
        if (m_quickCustomize) {
            for (POSITION at = m_originalResetButtons.GetHeadPosition(); at != nullptr;) {
                const POSITION current = at;
                auto* reset = static_cast<CLxToolbarButton*>(m_originalResetButtons.GetNext(at));
                if (reset->m_nID == item->m_nID) {
                    m_originalResetButtons.RemoveAt(current);
                    delete reset;
                    break;
                }
            }
        }
    }
    int position = 0;
    for (POSITION pos = m_originalButtons.GetHeadPosition(); pos != nullptr; ++position) {
        const auto* item = static_cast<const CLxToolbarButton*>(m_originalButtons.GetNext(pos));
        if (ListHasSameCommand(saved, *item))
            continue;
        m_originalItemsChanged = TRUE;
        const int at = position < GetCount() ? position : GetCount();
        if (item->m_nID == 0) {
            InsertSeparator(at);
            continue;
        }
        int image = -1;
        DefaultImages.Lookup(item->m_nID, image);
        CLxToolbarButton added(item->m_nID, image, nullptr, FALSE, m_locked);
        InsertButtonCopy(added, at);
        if (m_quickCustomize && at <= m_originalResetButtons.GetCount()) {
            auto* copy = new CLxToolbarButton;
            copy->CopyFrom(added);
            if (at == m_originalResetButtons.GetCount())
                m_originalResetButtons.AddTail(copy);
            else
                m_originalResetButtons.InsertBefore(m_originalResetButtons.FindIndex(at), copy);
        }
    }
    if (ListsMatchInOrder(saved, m_originalButtons))
        return m_originalItemsChanged;
    m_originalItemsChanged = TRUE;
    return TRUE;
}

BOOL CLxToolBar::RestoreOriginalState()
{
    if (m_originalResId == 0)
        return FALSE;
    const BOOL result = LoadToolBar(m_originalResId, 0, 0, m_locked);
    if (m_hWnd != nullptr) {
        AdjustLayout();
        // Outside customisation mode the layout keeps a docked bar's length: the bar takes the length of its
        // buttons again, its row makes room and the frame lays out again.
        if (IsFloating())
            RecalcPlacement();
        else if (GetParentDockBar() != nullptr)
            RecalcFixedSize(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    return result;
}

BOOL CLxToolBar::SaveParameters(LPCTSTR profile)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (!registry.CreateKey(ParametersKey(profile)))
        return FALSE;
    CLxVisualManager* look = CLxVisualManager::HasInstance() ? CLxVisualManager::GetInstance() : nullptr;
    return registry.WriteInt(L"Tooltips", ShowTooltips) && registry.WriteInt(L"ShortcutKeys", ShowShortcutKeys) &&
           registry.WriteInt(L"LargeIcons", LargeIcons) &&
           registry.WriteInt(L"MenuAnimation", CLxPopupMenu::AnimationType) &&
           registry.WriteInt(L"RecentlyUsedMenus", CLxMenuBar::RecentlyUsedMenus) &&
           registry.WriteInt(L"MenuShadows", CLxMenuBar::MenuShadows) &&
           registry.WriteInt(L"ShowAllMenusAfterDelay", CLxMenuBar::ShowAllMenusAfterDelay) &&
           registry.WriteInt(L"Look2000", look != nullptr ? look->look2000 : 0) &&
           registry.WriteSerializable(L"CommandsUsage", CCmdUsageCount::Instance);
}

BOOL CLxToolBar::LoadParameters(LPCTSTR profile)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.OpenKey(ParametersKey(profile)))
        return FALSE;
    DWORD animation = 0;
    DWORD look2000 = 0;
    const BOOL all = ReadBoolValue(registry, L"Tooltips", ShowTooltips) &&
                     ReadBoolValue(registry, L"ShortcutKeys", ShowShortcutKeys) &&
                     ReadBoolValue(registry, L"LargeIcons", LargeIcons) &&
                     ReadDwordValue(registry, L"MenuAnimation", animation) &&
                     ReadBoolValue(registry, L"RecentlyUsedMenus", CLxMenuBar::RecentlyUsedMenus) &&
                     ReadBoolValue(registry, L"MenuShadows", CLxMenuBar::MenuShadows) &&
                     ReadBoolValue(registry, L"ShowAllMenusAfterDelay", CLxMenuBar::ShowAllMenusAfterDelay) &&
                     ReadDwordValue(registry, L"Look2000", look2000) && ReadUsageCounter(registry, L"CommandsUsage");
    CLxPopupMenu::AnimationType = static_cast<int>(animation);
    SetLargeIcons(LargeIcons);
    // Read before any look is chosen, the option goes to the default one, made now.
    CLxVisualManager::GetInstance()->SetLook2000(look2000 != 0);
    return all;
}

BOOL CLxToolBar::LoadLargeIconsOption(LPCTSTR profile)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    return registry.OpenKey(ParametersKey(profile)) && ReadBoolValue(registry, L"LargeIcons", LargeIcons);
}
