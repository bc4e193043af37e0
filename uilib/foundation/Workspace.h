// CLxWorkspace: the application-wide keeper of the user interface's saved state, and recent-file helpers.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxFrameImpl;

// Steps that belong to toolbars and frames go through their areas' services (FoundationServices.h).
class CLxWorkspace {
public:
    explicit CLxWorkspace(BOOL trackResourceChanges = FALSE);
    virtual ~CLxWorkspace();
    CLxWorkspace(const CLxWorkspace&) = delete;
    CLxWorkspace& operator=(const CLxWorkspace&) = delete;

    // Loads the state of the section (null: the current one); TRUE whatever the registry held.
    virtual BOOL LoadState(LPCTSTR section = nullptr, CLxFrameImpl* frame = nullptr);
    virtual BOOL DeleteState(LPCTSTR section = nullptr);
    // FALSE only when saving is disabled.
    virtual BOOL SaveState(LPCTSTR section = nullptr, CLxFrameImpl* frame = nullptr);
    virtual BOOL ExecuteViewDoubleClick(CWnd* window, int viewId);
    virtual BOOL ShowContextPopupMenu(UINT menuId, CPoint point, CWnd* owner);
    // Makes the keyboard manager whose shortcuts are then saved and loaded with the state, and deleted with the
    // workspace; FALSE without one.
    BOOL InitKeyboardManager();
    // The section path, followed by the sub-section and a backslash when one is given.
    virtual CString GetSectionRegistryPath(LPCTSTR subSection) const;
    virtual void ShowHelpContextMenu(CWnd* window, DWORD_PTR data);
    virtual BOOL SaveFrameState(CLxFrameImpl* frame);
    virtual void BeforeLoadState() {}
    virtual void AfterLoadState() {}
    virtual void BeforeSaveState() {}
    virtual void AfterSaveState() {}
    virtual BOOL LoadWindowPlacement(CRect& rect, int& flags, int& showCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rect, int flags, int showCmd);
    virtual BOOL RestoreWindowPlacement(CWnd* frameWindow);

    // Load or save the state of a frame (the full-screen mode passes its own section).
    BOOL LoadMDIFrameState(CFrameWnd* frame, LPCTSTR section);
    BOOL LoadFrameWndState(CFrameWnd* frame, LPCTSTR section);
    BOOL SaveMDIFrameState(CFrameWnd* frame, LPCTSTR section);
    BOOL SaveFrameWndState(CFrameWnd* frame, LPCTSTR section);

    int GetSectionInt(LPCTSTR subSection, LPCTSTR name, int defaultValue = 0) const;
    BOOL WriteSectionInt(LPCTSTR subSection, LPCTSTR name, int value);
    int GetInt(LPCTSTR name, int defaultValue = 0) const;
    BOOL WriteInt(LPCTSTR name, int value);

    // The version of the state being loaded as one number; -1 when unknown.
    int GetDataVersion() const;
    const CStringArray& GetPinnedItems(BOOL files) const;
    BOOL IsPinned(BOOL files, LPCTSTR path) const;
    void SetPinned(BOOL files, LPCTSTR path, BOOL pin);
    BOOL TakeWindowSnapshot(CBitmap& bitmap, CWnd* window);

    BOOL restoreUserToolbars = TRUE;
    BOOL storeWindowRect = FALSE;
    CString sectionName;
    int stateVersionMajor = -1;
    int stateVersionMinor = -1;
    BOOL skipDockStateCheck = FALSE;
    BOOL ownFrameBarsOnly = FALSE;
    BOOL saveStateEnabled = TRUE;
    BOOL keepFrameworkBarState = TRUE;
    BOOL trackResourceChanges = FALSE;
    BOOL resetImagesAfterLoad = FALSE;
    BOOL placementAfterLoad = TRUE;
    BOOL placementBeforeLoad = FALSE;
    BOOL taskbarTabs = TRUE;
    BOOL wheelToWindowUnderCursor = FALSE;
    CStringArray pinnedFiles;
    CStringArray pinnedFolders;
    BOOL createMenuBarOnLoad = FALSE;

private:
    // The keyboard manager was made by InitKeyboardManager; the destructor deletes it.
    BOOL madeKeyboardManager = FALSE;

    void ReadVersionAndPinned(LPCTSTR path);
    void WriteVersionAndPinned(LPCTSTR path);
    CStringArray& PinnedList(BOOL files) { return files ? pinnedFiles : pinnedFolders; }
};

extern CLxWorkspace* g_pWorkspace;
CLxWorkspace* GetWorkspace();

int GetRecentFileCount();
CString GetRecentFilePath(int index);
BOOL GetRecentFileDisplayName(CString& name, int index, LPCTSTR currentFolder, int currentFolderLength,
                              BOOL atLeastName = TRUE);
