// CLxWorkspace and the recent-file helpers.
#include "framework/Pch.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "framework/RecentFileList.h"

namespace {

// Saves and restores the user interface's state under one registry section, and answers questions
// about pinned items and recent files. The workspace built last is the global one. LoadState and
// SaveState set the order of the work: they handle the version and pinned lists themselves, then
// pass the section path to the toolbar services, the command manager and the frame services, with
// overridable hooks before and after. A section name given to a load, save or delete becomes the
// current one, which later calls with a null section use.
constexpr LPCTSTR kDefaultSection = L"ZIVWorkspace";
constexpr LPCTSTR kVersionKey = L"ZIVControlBarVersion";
constexpr LPCTSTR kMajor = L"Major";
constexpr LPCTSTR kMinor = L"Minor";
constexpr LPCTSTR kPinnedKey = L"Pinned";
constexpr LPCTSTR kPinnedFiles = L"PinnedFiles";
constexpr LPCTSTR kPinnedFolders = L"PinnedFolders";
constexpr LPCTSTR kInputMode = L"InputMode";
constexpr LPCTSTR kPlacementKey = L"WindowPlacement";
constexpr LPCTSTR kMainWindowRect = L"MainWindowRect";
constexpr LPCTSTR kFlags = L"Flags";
constexpr LPCTSTR kShowCmd = L"ShowCmd";
// The version written with each saved state. LoadState also copies it into the state version
// members once loading is over.
constexpr int kVersionMajor = 25;
constexpr int kVersionMinor = 20;

CLxFrameImpl* ImplOf(CFrameWnd* frame)
{
    // A null frame gives null, and LoadState and SaveState then skip the steps for a single frame.
    return frame ? LxFrameServices().FrameImplOf(frame) : nullptr;
}

} // namespace


CLxWorkspace* g_pWorkspace = nullptr;

CLxWorkspace* GetWorkspace()
{
    return g_pWorkspace;
}

CLxWorkspace::CLxWorkspace(BOOL trackChanges) : sectionName(kDefaultSection), trackResourceChanges(trackChanges)
{
    g_pWorkspace = this;
}

CLxWorkspace::~CLxWorkspace()
{
    // A workspace built later may have taken over the global pointer, which must then stay.
    if (g_pWorkspace == this)
        g_pWorkspace = nullptr;
    // Only managers the workspace made itself go: a context-menu manager is always its caller's (nothing here makes
    // one), and deleting a caller's object would free it twice.
    if (madeKeyboardManager)
        LxToolbarServices().DeleteKeyboardManager();
}

CString CLxWorkspace::GetSectionRegistryPath(LPCTSTR subSection) const
{
    CString path = GetRegistryPath(sectionName);
    // Null and empty both mean the section itself; GetInt and WriteInt pass an empty string for
    // this.
    if (subSection && *subSection) {
        path += subSection;
        path += L"\\";
    }
    return path;
}

void CLxWorkspace::ReadVersionAndPinned(LPCTSTR path)
{
    // The pinned key is opened on the same object, so it resolves below the version key when that opened.
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    CString root(path);
    if (reg.OpenKey(root + kVersionKey)) {
        reg.ReadInt(kMajor, stateVersionMajor);
        reg.ReadInt(kMinor, stateVersionMinor);
    }
    if (reg.OpenKey(root + kPinnedKey)) {
        reg.ReadStringArray(kPinnedFiles, pinnedFiles);
        reg.ReadStringArray(kPinnedFolders, pinnedFolders);
    }
}

void CLxWorkspace::WriteVersionAndPinned(LPCTSTR path)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    CString root(path);
    if (reg.CreateKey(root + kVersionKey)) {
        // Writes the constants, not the state version members, which may still hold the version of
        // an older state.
        reg.WriteInt(kMajor, kVersionMajor);
        reg.WriteInt(kMinor, kVersionMinor);
    }
    if (reg.CreateKey(root + kPinnedKey)) {
        reg.WriteCollection(kPinnedFiles, pinnedFiles);
        reg.WriteCollection(kPinnedFolders, pinnedFolders);
    }
}

// Restores everything in a fixed order: version and pinned lists, toolbar parameters, commands,
// the frame, then the managers. The frame is optional; without one the steps for its window fall
// away and the rest still runs.
BOOL CLxWorkspace::LoadState(LPCTSTR section, CLxFrameImpl* frame)
{
    if (section)
        sectionName = section;
    CString path = GetSectionRegistryPath(nullptr);
    BeforeLoadState();
    CLxFrameServices& frames = LxFrameServices();
    CLxToolbarServices& toolbars = LxToolbarServices();
    CWnd* frameWindow = frame ? frames.FrameWindowOf(frame) : nullptr;
    // The placement can be restored before the frame's state, after it, or both, as the two flags
    // say; by default it is restored after.
    if (placementBeforeLoad && frameWindow)
        RestoreWindowPlacement(frameWindow);

    // Read first, so that GetDataVersion can tell the later steps which version wrote the state
    // they are loading.
    ReadVersionAndPinned(path);
    toolbars.LoadToolBarParameters(path);
    GetCommandManager()->LoadState(path);
    // Image recording stays off while the frame and the managers load, and is turned on again
    // before any image reset below.
    if (trackResourceChanges)
        toolbars.SetRecordImages(FALSE);

    BOOL resourcesChanged = FALSE;
    if (frame)
        resourcesChanged = frames.LoadFrameState(*this, frame, path);
    if (frameWindow && placementAfterLoad)
        RestoreWindowPlacement(frameWindow);
    frames.LoadManagers(path, frame);
    if (trackResourceChanges)
        toolbars.SetRecordImages(TRUE);
    // Images are reset on request, or when changes are tracked and the frame reported changed
    // resources. The layout is recalculated afterwards, but only for a frame window that exists.
    if (resetImagesAfterLoad || (trackResourceChanges && resourcesChanged)) {
        toolbars.ResetToolBarImages(frame);
        auto* frameWnd = frameWindow != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, frameWindow) : nullptr;
        if (frameWnd != nullptr && frameWnd->GetSafeHwnd() != nullptr)
            frameWnd->RecalcLayout(TRUE);
    }

    AfterLoadState();
    // Set only after AfterLoadState, so that an override of that hook can still ask for the
    // version of the loaded state. From here on GetDataVersion gives the current version.
    stateVersionMajor = kVersionMajor;
    stateVersionMinor = kVersionMinor;
    // A maximized frame is repainted at once with all its children, instead of waiting for the
    // next paint message.
    if (frameWindow && frameWindow->GetSafeHwnd() && ::IsZoomed(frameWindow->GetSafeHwnd()))
        frameWindow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

BOOL CLxWorkspace::SaveState(LPCTSTR section, CLxFrameImpl* frame)
{
    // Checked before anything else, so a disabled save neither changes the current section nor
    // calls the hooks.
    if (!saveStateEnabled)
        return FALSE;
    if (section)
        sectionName = section;
    CString path = GetSectionRegistryPath(nullptr);
    BeforeSaveState();
    WriteVersionAndPinned(path);
    CLxToolbarServices& toolbars = LxToolbarServices();
    toolbars.SaveToolBarParameters(path);
    GetCommandManager()->SaveState(path);
    if (frame)
        LxFrameServices().SaveFrameState(*this, frame, path);
    toolbars.SaveUserImages();
    LxFrameServices().SaveManagers(path, frame);
    AfterSaveState();
    return TRUE;
}

BOOL CLxWorkspace::DeleteState(LPCTSTR section)
{
    // The deleted section also becomes the current one, so a later save with a null section writes
    // it anew.
    if (section)
        sectionName = section;
    RegistryHolder holder;
    return holder.Create(FALSE, FALSE).DeleteKey(GetSectionRegistryPath(nullptr));
}

BOOL CLxWorkspace::SaveFrameState(CLxFrameImpl* frame)
{
    return SaveState(nullptr, frame);
}

BOOL CLxWorkspace::LoadMDIFrameState(CFrameWnd* frame, LPCTSTR section)
{
    return LoadState(section, ImplOf(frame));
}

BOOL CLxWorkspace::LoadFrameWndState(CFrameWnd* frame, LPCTSTR section)
{
    return LoadState(section, ImplOf(frame));
}

BOOL CLxWorkspace::SaveMDIFrameState(CFrameWnd* frame, LPCTSTR section)
{
    return SaveState(section, ImplOf(frame));
}

BOOL CLxWorkspace::SaveFrameWndState(CFrameWnd* frame, LPCTSTR section)
{
    return SaveState(section, ImplOf(frame));
}

BOOL CLxWorkspace::ExecuteViewDoubleClick(CWnd* window, int viewId)
{
    return LxFrameServices().ExecuteViewDoubleClick(window, viewId);
}

BOOL CLxWorkspace::InitKeyboardManager()
{
    BOOL made = FALSE;
    const BOOL exists = LxToolbarServices().CreateKeyboardManager(made);
    // Once set, the flag stays set: a second call that finds the manager already there must not
    // lose the duty to delete it.
    madeKeyboardManager = madeKeyboardManager || made;
    return exists;
}

BOOL CLxWorkspace::ShowContextPopupMenu(UINT menuId, CPoint point, CWnd* owner)
{
    return LxToolbarServices().ShowContextPopupMenu(menuId, point, owner);
}

void CLxWorkspace::ShowHelpContextMenu(CWnd* window, DWORD_PTR data)
{
    CWinApp* app = AfxGetApp();
    ::WinHelpW(window ? window->GetSafeHwnd() : nullptr, app ? app->m_pszHelpFilePath : nullptr, HELP_CONTEXTMENU,
               data);
}

BOOL CLxWorkspace::LoadWindowPlacement(CRect& rect, int& flags, int& showCmd)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.OpenKey(GetSectionRegistryPath(kPlacementKey)))
        return FALSE;
    // The reads stop at the first failure, so on FALSE some of the output values may already have
    // been replaced.
    return reg.ReadRect(kMainWindowRect, rect) && reg.ReadInt(kFlags, flags) && reg.ReadInt(kShowCmd, showCmd);
}

BOOL CLxWorkspace::StoreWindowPlacement(const CRect& rect, int flags, int showCmd)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetSectionRegistryPath(kPlacementKey)))
        return FALSE;
    return reg.WriteRect(kMainWindowRect, rect) && reg.WriteInt(kFlags, flags) && reg.WriteInt(kShowCmd, showCmd);
}

BOOL CLxWorkspace::RestoreWindowPlacement(CWnd* frameWindow)
{
    CWinApp* app = AfxGetApp();
    if (app) {
        CCommandLineInfo info;
        app->ParseCommandLine(info);
        // A program started for embedding or automation keeps the placement it has, whatever is
        // stored.
        if (info.m_bRunEmbedded || info.m_bRunAutomated)
            return FALSE;
    }
    CRect rect;
    int flags = 0;
    int showCmd = SW_SHOWNORMAL;
    if (!frameWindow || !frameWindow->GetSafeHwnd() || !LoadWindowPlacement(rect, flags, showCmd))
        return FALSE;
    // Reading the current placement first fills the fields that are not replaced below, such as
    // the minimized and maximized positions.
    WINDOWPLACEMENT placement = {sizeof(placement)};
    if (!::GetWindowPlacement(frameWindow->GetSafeHwnd(), &placement))
        return FALSE;
    // The normal position is in work-area coordinates.
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Turns the stored screen coordinates into work-area ones: with a work area that starts at (0,
    // 40), a stored top of 140 becomes 100.
    rect.OffsetRect(-work.left, -work.top);
    placement.rcNormalPosition = rect;
    placement.showCmd = static_cast<UINT>(showCmd);
    return ::SetWindowPlacement(frameWindow->GetSafeHwnd(), &placement);
}

int CLxWorkspace::GetSectionInt(LPCTSTR subSection, LPCTSTR name, int defaultValue) const
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, TRUE);
    // Starts as the default, which is returned when the key cannot be opened.
    int value = defaultValue;
    if (reg.OpenKey(GetSectionRegistryPath(subSection)))
        reg.ReadInt(name, value);
    return value;
}

BOOL CLxWorkspace::WriteSectionInt(LPCTSTR subSection, LPCTSTR name, int value)
{
    RegistryHolder holder;
    CLxRegistry& reg = holder.Create(FALSE, FALSE);
    return reg.CreateKey(GetSectionRegistryPath(subSection)) && reg.WriteInt(name, value);
}

int CLxWorkspace::GetInt(LPCTSTR name, int defaultValue) const
{
    return GetSectionInt(L"", name, defaultValue);
}

BOOL CLxWorkspace::WriteInt(LPCTSTR name, int value)
{
    return WriteSectionInt(L"", name, value);
}

int CLxWorkspace::GetDataVersion() const
{
    // Either part at -1 means that no complete version has been read.
    if (stateVersionMajor == -1 || stateVersionMinor == -1)
        return -1;
    // The minor number is split into decimal digits, the first going into bits 8 and up: 25.20
    // gives 0x190200, 25.12 gives 0x190120 and 25.5 gives 0x190500. A single digit thus counts
    // like a decimal fraction, and minor 5 ranks above minor 20.
    int tens = stateVersionMinor / 10;
    int units = stateVersionMinor % 10;
    if (tens > 0)
        return (stateVersionMajor << 16) + (tens << 8) + (units << 4);
    return (stateVersionMajor << 16) + (units << 8);
}

const CStringArray& CLxWorkspace::GetPinnedItems(BOOL files) const
{
    return files ? pinnedFiles : pinnedFolders;
}

BOOL CLxWorkspace::IsPinned(BOOL files, LPCTSTR path) const
{
    const CStringArray& list = GetPinnedItems(files);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // Case is ignored, as in Windows paths, and a null path is compared as an empty one.
        if (list[i].CompareNoCase(path ? path : L"") == 0)
            return TRUE;
    }
    return FALSE;
}

void CLxWorkspace::SetPinned(BOOL files, LPCTSTR path, BOOL pin)
{
    if (!path || !*path)
        return;
    CStringArray& list = PinnedList(files);
    if (pin) {
        // Pinning a path twice keeps one entry, even when the two spellings differ in case.
        if (!IsPinned(files, path))
            list.Add(path);
        return;
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i].CompareNoCase(path) == 0) {
            list.RemoveAt(i);
            // Leaving right after the removal matters, because the later entries have moved down
            // by one.
            return;
        }
    }
}

BOOL CLxWorkspace::TakeWindowSnapshot(CBitmap& bitmap, CWnd* window)
{
    return g_globalUtils.CreateWindowSnapshot(bitmap, window);
}

int GetRecentFileCount()
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pRecentFileList)
        return 0;
    return app->m_pRecentFileList->GetSize();
}

CString GetRecentFilePath(int index)
{
    CWinApp* app = AfxGetApp();
    // The index is checked here before the list is accessed; outside the range the result is an
    // empty string.
    if (!app || !app->m_pRecentFileList || index < 0 || index >= app->m_pRecentFileList->GetSize())
        return CString();
    return (*app->m_pRecentFileList)[index];
}

BOOL GetRecentFileDisplayName(CString& name, int index, LPCTSTR currentFolder, int currentFolderLength,
                              BOOL atLeastName)
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pRecentFileList)
        return FALSE;
    return app->m_pRecentFileList->GetDisplayName(name, index, currentFolder, currentFolderLength, atLeastName);
}
