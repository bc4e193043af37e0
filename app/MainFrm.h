// CMainFrame: the program's main window: menu, toolbar, status bar, the three panes, the added mailboxes and the
// temporary store, and the Add, Export, About, Help, Home Page and Exit commands.
#pragma once
#include "app/AddMboxRequest.h"
#include "app/MailboxSet.h"
#include "export/PstTargetEngine.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/SplitterWnd.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/toolbars/ToolBar.h"

class CLxGridCtrl;
class CLxGridRow;
class COutlookDllLoader;
class CSCFolderView;
class CSCItemView;
class CSCPreviewView;
class MboxReader;

// The sizes the user gave the panes: the folder pane's width and the message list's height; -1 when unknown.
struct MainPaneSizes {
    int folderWidth = -1;
    int listHeight = -1;
};

// Whether sizes fit splitters of these client sizes (the outer one's, the right one's height), every pane
// keeping its least room.
bool MainPaneSizesFit(const MainPaneSizes& sizes, const CSize& outer, int rightHeight);

class CMainFrame : public CLxFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The folder tree asks for a folder's messages; the message list for a message's preview.
    void OnFolderSelected(HTREEITEM item, const CString& text);
    void OnItemSelected(CLxGridRow* row);
    MboxReader* FindReader(HTREEITEM item);
    // The folder selection moved on: a listing under way stops, and its rows go when it has ended.
    void StopFolderLoad();
    void ClearMailboxList();
    void DeleteMailboxList();

    CSCFolderView* GetFolderView() const { return m_pFolderView; }
    CSCItemView* GetItemView() const { return m_pItemView; }
    CSCPreviewView* GetPreviewView() const { return m_pPreviewView; }
    CMailboxSet& GetMailboxSet() { return m_mailboxes; }
    MboxReader* GetCurrentReader() const { return m_pCurrentReader; }
    CPstTargetEngine& GetTempStore() { return m_tempStore; }
    CLxToolBar& GetToolBar() { return m_wndToolBar; }
    CLxMenuBar& GetMenuBar() { return m_wndMenuBar; }
    CLxSplitterWnd& GetOuterSplitter() { return m_wndSplitter; }
    CLxStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CTreeCtrl* GetFolderTree() const;

    // The companion library loader asked at start-up (the application's; a test may set its own).
    COutlookDllLoader* m_pOutlookLoader = nullptr;

protected:
    CPstTargetEngine m_tempStore;
    CLxSplitterWnd m_wndSplitter;
    CLxSplitterWnd m_wndSplitterRight;
    CLxStatusBar m_wndStatusBar;
    CLxMenuBar m_wndMenuBar;
    CLxToolBar m_wndToolBar;
    CSCFolderView* m_pFolderView = nullptr;
    CSCItemView* m_pItemView = nullptr;
    CSCPreviewView* m_pPreviewView = nullptr;
    MboxReader* m_pCurrentReader = nullptr;
    CMailboxSet m_mailboxes;

    // The bars: the library's menu bar (from menu 128), the toolbar and the status bar.
    BOOL CreateMenuBar();
    BOOL CreateStatusBar();
    BOOL CreateToolBar(UINT hotImages);

    // What the user is asked or shown; a test answers them itself.
    virtual int AskYesNo(const CString& question);
    virtual void OpenWithShell(const CString& target);
    // The sources of a new scan: false when the user cancels.
    virtual bool ChooseAddRequest(AddMboxRequest& request);
    virtual void RunAddScan(AddMboxRequest& request);
    virtual void RunExportDialog();
    virtual void RunAboutDialog();
    // Lists the reader's messages into the list through the list-loading dialog.
    virtual void RunItemProgress(MboxReader* reader, CLxGridCtrl* list);
    // Runs the listing; false when another selection stopped it: its rows are gone and that item is listed. What
    // the listing could not list for want of memory, as the user is told it, goes to memoryNote (empty: nothing).
    bool RunFolderLoad(MboxReader* reader, CLxGridCtrl* list, CString* memoryNote = nullptr);
    // The listing under way, if any, what stopped it and what it could not list for want of memory.
    struct FolderLoadState {
        bool running = false;
        bool superseded = false;
        MboxReader* reader = nullptr;
        HTREEITEM next = nullptr;
        CString memoryNote;
    };
    FolderLoadState m_folderLoad;
    // Empties the message list and shows the template page.
    void ResetMessageList();
    // The page that shows an extracted message: its HTML from the temporary store, else its text.
    CString MakeMessagePage(const CString& eml);
    virtual int ScreenColorDepth();

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // F6 and Tab (Shift: backwards) in the panes move to the next pane, round from the preview to the tree.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The folder, list or preview pane that holds the keyboard focus, or null.
    CView* PaneHoldingFocus() const;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnAddMbox();
    afx_msg void OnExportItems();
    afx_msg void OnUpdateExportItems(CCmdUI* pCmdUI);
    afx_msg void OnUnusedCommand();
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    afx_msg void OnAbout();
    afx_msg void OnHelpFile();
    afx_msg void OnHomePage();
    afx_msg void OnCloseConfirm();
    afx_msg void OnClose();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnStartup(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowMainWindow(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // Commands and messages reachable from tests.
    void Startup() { OnStartup(0, 0); }
    BOOL ExportEnabled();
    // Gives the preview pane its least height back when the message list took it (after a restore).
    void KeepPreviewPaneVisible();
    // The panes' sizes now, and the saved ones applied when they fit (else the start sizes stay).
    MainPaneSizes CurrentPaneSizes() const;
    void RestorePaneSizes();

protected:
    // Where the pane sizes are kept between runs: the application's workspace; a test keeps its own.
    virtual MainPaneSizes LoadPaneSizes();
    virtual void StorePaneSizes(const MainPaneSizes& sizes);
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL m_bPaneSizesRestored = FALSE;
};

// The main window's least size, so that none of its panes goes.
extern const SIZE kMainFrameMinSize;
// The least height of the preview pane, while the right splitter is tall enough.
extern const int kMinPreviewPaneHeight;
// The least room of the other panes for saved sizes: the folder pane's and the right part's widths, the list's
// height.
extern const int kMinFolderPaneWidth;
extern const int kMinRightPaneWidth;
extern const int kMinListPaneHeight;

// The product's home page.
extern const wchar_t kTovraneHomePage[];
