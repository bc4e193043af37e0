// CMainFrame: creation, panes, start-up and commands.
#include "framework/Pch.h"
#include "app/MainFrm.h"

#include "app/AddMboxSheet.h"

#include "app/About.h"
#include "app/App.h"
#include "app/DlgAddMboxProgress.h"
#include "app/DlgExportMBOXItem.h"
#include "app/FolderPane.h"
#include "app/MainFrmPanes.h"
#include "app/Resource.h"
#include "mailbox/FileSystemUtils.h"
#include "mailbox/MboxReader.h"
#include "uilib/foundation/Workspace.h"

#include <algorithm>

#include <shellapi.h>
#include <shlobj.h>

// Runs the main window: three panes in two nested splitters, and the commands that fill and export
// them. Start-up checks Outlook, opens the temporary store and goes straight on to the Add
// command. Add replaces the entries in m_mailboxes and the items of the folder tree, which
// FindReader links by item handle; Export works on the same entries, tree and store. Pane sizes
// are restored when the frame is first activated and stored when the user confirms closing.
const wchar_t kTovraneHomePage[] = L"https://www.qlxmboxtrevolan.example/";
const SIZE kMainFrameMinSize = {760, 540};
// The limit for restored sizes as well as for resizing, where KeepPreviewPaneVisible lowers it to
// half the splitter's height if that is less.
const int kMinPreviewPaneHeight = 120;
const int kMinFolderPaneWidth = 100;
const int kMinRightPaneWidth = 200;
const int kMinListPaneHeight = 60;

namespace {

const wchar_t kCloseQuestion[] = L"Are you sure you want to close the application?";
const wchar_t kNoOutlookReason[] = L"Please Verify That outlook instaled or not.";
const wchar_t kHelpFileName[] = L"QuillmarMBOXConverter.chm";
const wchar_t kTempStoreFile[] = L"\\QMboxTrevolan.Pst";
const wchar_t kPaneSizesSection[] = L"MainFramePanes";
const wchar_t kFolderWidthName[] = L"FolderPaneWidth";
const wchar_t kListHeightName[] = L"MessageListHeight";

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CLxFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CLxFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_ADD_MBOX, OnAddMbox)
    ON_UPDATE_COMMAND_UI(ID_ADD_MBOX, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_EXPORT_ITEMS, OnExportItems)
    ON_UPDATE_COMMAND_UI(ID_EXPORT_ITEMS, OnUpdateExportItems)
    ON_COMMAND(ID_UNUSED_COMMAND1, OnUnusedCommand)
    ON_UPDATE_COMMAND_UI(ID_UNUSED_COMMAND1, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_UNUSED_COMMAND2, OnUnusedCommand)
    ON_UPDATE_COMMAND_UI(ID_UNUSED_COMMAND2, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_FILE_EXIT, OnCloseConfirm)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXIT, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_ABOUT_MBOX, OnAbout)
    ON_UPDATE_COMMAND_UI(ID_ABOUT_MBOX, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_HELP_FILE, OnHelpFile)
    ON_UPDATE_COMMAND_UI(ID_HELP_FILE, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_HOME_PAGE, OnHomePage)
    ON_UPDATE_COMMAND_UI(ID_HOME_PAGE, OnUpdateAlwaysEnabled)
    ON_MESSAGE(WM_MAINFRAME_STARTUP, OnStartup)
    ON_MESSAGE(WM_SHOW_MAIN_WINDOW, OnShowMainWindow)
    ON_WM_CLOSE()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // The frame borrows the app's loader and does not delete it; OnStartup checks the pointer for
    // null.
    if (CTovraneApp* app = TovraneApp())
        m_pOutlookLoader = &app->GetOutlookLoader();
    // This list object serves until the destructor unless a scan changes the pointer;
    // ClearMailboxList empties it without deleting it.
    m_mailboxes.m_pList = new CMailboxEntryList(10);
}

CMainFrame::~CMainFrame()
{
    DeleteMailboxList();
}

CView* CMainFrame::PaneHoldingFocus() const
{
    const HWND focus = ::GetFocus();
    for (CView* pane :
         {static_cast<CView*>(m_pFolderView), static_cast<CView*>(m_pItemView), static_cast<CView*>(m_pPreviewView)}) {
        const HWND window = pane != nullptr ? pane->GetSafeHwnd() : nullptr;
        // The focus is normally on a control inside the view, such as the tree, so child windows
        // count too.
        if (window != nullptr && focus != nullptr && (focus == window || ::IsChild(window, focus)))
            return pane;
    }
    return nullptr;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // A cycle key pressed while the focus is outside the three panes keeps its usual meaning.
    CView* pane = IsPaneCycleKey(pMsg) ? PaneHoldingFocus() : nullptr;
    if (pane == nullptr)
        return CLxFrameWnd::PreTranslateMessage(pMsg);
    // Tree, list and preview in a ring: past the preview the tree comes again.
    CView* ring[3] = {m_pFolderView, m_pItemView, m_pPreviewView};
    int index = 0;
    // The last pane needs no comparison: PaneHoldingFocus returned one of the three, so index 2 is
    // what remains.
    while (index < 2 && ring[index] != pane)
        ++index;
    // In a ring of three, two steps forward are one step back: with Shift, the tree (0) leads to
    // 2, the preview, and the list (1) to 0, the tree.
    const int step = ::GetKeyState(VK_SHIFT) < 0 ? 2 : 1;
    CView* next = ring[(index + step) % 3];
    if (next == nullptr || next->GetSafeHwnd() == nullptr)
        return CLxFrameWnd::PreTranslateMessage(pMsg);
    // FALSE leaves out the activation notice to the view; the focus is moved separately below.
    SetActiveView(next, FALSE);
    // The view hands the focus on to its tree, list or preview.
    next->SetFocus();
    // The key is used up here, so the control that had the focus does not see it.
    return TRUE;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CRect client;
    GetClientRect(client);
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CSCFolderView), CSize(300, 0), pContext))
        return FALSE;
    // The inner splitter takes the id of the outer one's second column, which is how the outer
    // splitter finds it as its pane. The list starts at half the client height less 30: 270 for a
    // height of 600.
    if (!m_wndSplitterRight.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE,
                                         m_wndSplitter.IdFromRowCol(0, 1)) ||
        !m_wndSplitterRight.CreateView(0, 0, RUNTIME_CLASS(CSCItemView), CSize(0, client.Height() / 2 - 30),
                                       pContext) ||
        !m_wndSplitterRight.CreateView(1, 0, RUNTIME_CLASS(CSCPreviewView), CSize(0, 0), pContext))
        return FALSE;
    m_pFolderView = DYNAMIC_DOWNCAST(CSCFolderView, m_wndSplitter.GetPane(0, 0));
    m_pItemView = DYNAMIC_DOWNCAST(CSCItemView, m_wndSplitterRight.GetPane(0, 0));
    m_pPreviewView = DYNAMIC_DOWNCAST(CSCPreviewView, m_wndSplitterRight.GetPane(1, 0));
    return TRUE;
}

// Both ends of each range are allowed. For an outer width of 1000 the folder pane may be 100 to
// 800 wide; for a right height of 500 the list may be 60 to 380 high. In a window too small for
// both limits no size fits.
bool MainPaneSizesFit(const MainPaneSizes& sizes, const CSize& outer, int rightHeight)
{
    return sizes.folderWidth >= kMinFolderPaneWidth && sizes.folderWidth <= outer.cx - kMinRightPaneWidth &&
           sizes.listHeight >= kMinListPaneHeight && sizes.listHeight <= rightHeight - kMinPreviewPaneHeight;
}

MainPaneSizes CMainFrame::CurrentPaneSizes() const
{
    MainPaneSizes sizes;
    int least = 0;
    if (m_wndSplitter.GetSafeHwnd() != nullptr)
        m_wndSplitter.GetColumnInfo(0, sizes.folderWidth, least);
    if (m_wndSplitterRight.GetSafeHwnd() != nullptr)
        m_wndSplitterRight.GetRowInfo(0, sizes.listHeight, least);
    return sizes;
}

void CMainFrame::RestorePaneSizes()
{
    if (m_wndSplitter.GetSafeHwnd() == nullptr || m_wndSplitterRight.GetSafeHwnd() == nullptr)
        return;
    const MainPaneSizes saved = LoadPaneSizes();
    CRect outer;
    m_wndSplitter.GetClientRect(outer);
    CRect right;
    m_wndSplitterRight.GetClientRect(right);
    // Sizes of another screen or window size, or none at all: the panes keep their start sizes.
    if (!MainPaneSizesFit(saved, outer.Size(), right.Height()))
        return;
    // The current width is read only to get the column's minimum, which SetColumnInfo needs and
    // which is to stay as it is. The row below is handled the same way.
    int width = 0;
    int least = 0;
    m_wndSplitter.GetColumnInfo(0, width, least);
    m_wndSplitter.SetColumnInfo(0, saved.folderWidth, least);
    int height = 0;
    m_wndSplitterRight.GetRowInfo(0, height, least);
    m_wndSplitterRight.SetRowInfo(0, saved.listHeight, least);
    // SetColumnInfo and SetRowInfo only record the sizes; the layout moves the panes. The outer
    // splitter goes first because it sizes the inner one.
    m_wndSplitter.RecalcLayout();
    m_wndSplitterRight.RecalcLayout();
}

MainPaneSizes CMainFrame::LoadPaneSizes()
{
    MainPaneSizes sizes;
    if (CLxWorkspace* workspace = GetWorkspace()) {
        // A value not stored yet comes back as -1, which MainPaneSizesFit refuses, so a first run
        // keeps the start sizes.
        sizes.folderWidth = workspace->GetSectionInt(kPaneSizesSection, kFolderWidthName, -1);
        sizes.listHeight = workspace->GetSectionInt(kPaneSizesSection, kListHeightName, -1);
    }
    return sizes;
}

void CMainFrame::StorePaneSizes(const MainPaneSizes& sizes)
{
    if (CLxWorkspace* workspace = GetWorkspace()) {
        workspace->WriteSectionInt(kPaneSizesSection, kFolderWidthName, sizes.folderWidth);
        workspace->WriteSectionInt(kPaneSizesSection, kListHeightName, sizes.listHeight);
    }
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    CLxFrameWnd::ActivateFrame(nCmdShow);
    // Once shown at its restored size, the frame gives the panes the sizes of the last run.
    if (!m_bPaneSizesRestored) {
        // Later activations must not undo what the user has dragged since.
        m_bPaneSizesRestored = TRUE;
        // RestorePaneSizes measures the splitters, so they must have their final size before it
        // runs.
        RecalcLayout();
        RestorePaneSizes();
    }
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CLxFrameWnd::OnGetMinMaxInfo(info);
    // Only raises the limit: where the base class asks for more, its value stays.
    info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, kMainFrameMinSize.cx);
    info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, kMainFrameMinSize.cy);
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CLxFrameWnd::OnSize(type, cx, cy);
    KeepPreviewPaneVisible();
}

void CMainFrame::KeepPreviewPaneVisible()
{
    // Size messages also come before the splitter and the preview exist, and a minimized frame has
    // no heights to go by.
    if (m_wndSplitterRight.GetSafeHwnd() == nullptr || m_pPreviewView == nullptr || IsIconic())
        return;
    CRect splitter;
    m_wndSplitterRight.GetClientRect(splitter);
    // A splitter 600 high asks for 120, one 200 high for 100, so the list is not pushed out of a
    // low window.
    const int wanted = std::min(kMinPreviewPaneHeight, splitter.Height() / 2);
    // The pane's height leaves out the bar and the borders, which a pane squeezed to nothing hides: a second
    // pass gives what the first could not see.
    for (int pass = 0; pass < 2; ++pass) {
        CRect preview;
        m_pPreviewView->GetWindowRect(preview);
        if (preview.Height() >= wanted)
            return;
        int listHeight = 0;
        int listMin = 0;
        m_wndSplitterRight.GetRowInfo(0, listHeight, listMin);
        // The list gives up just what the preview lacks: with 120 wanted, a preview of 70 and a
        // list of 300, the list becomes 250. It stops at 0.
        m_wndSplitterRight.SetRowInfo(0, std::max(0, listHeight - (wanted - preview.Height())), listMin);
        m_wndSplitterRight.RecalcLayout();
    }
}

CTreeCtrl* CMainFrame::GetFolderTree() const
{
    return m_pFolderView != nullptr ? &m_pFolderView->GetTree() : nullptr;
}

LRESULT CMainFrame::OnStartup(WPARAM, LPARAM)
{
    SetWindowText(TovraneAppTitle());
    if (m_pPreviewView != nullptr) {
        m_pPreviewView->ClearPreview();
        m_pPreviewView->Navigate(CString());
    }
    CString reason;
    if (m_pOutlookLoader == nullptr || !m_pOutlookLoader->CheckOutlook(reason)) {
        // Covers a missing loader too, where no check ran that could give a reason.
        if (reason.IsEmpty())
            reason = kNoOutlookReason;
        AfxMessageBox(reason, MB_OK);
    } else {
        CString error;
        // A failure that gives no error text passes without a message.
        if (!m_tempStore.OpenTempStore(GetTempFolder() + kTempStoreFile, error) && !error.IsEmpty())
            AfxMessageBox(error, MB_OK);
    }
    // Runs whatever the outcome above: mailboxes can be added without Outlook or the store.
    OnAddMbox();
    return 0;
}

LRESULT CMainFrame::OnShowMainWindow(WPARAM, LPARAM)
{
    ShowWindow(SW_SHOW);
    return 0;
}

void CMainFrame::OnAddMbox()
{
    AddMboxRequest request;
    // A selection still settling belongs to the tree the Add replaces.
    if (m_pFolderView != nullptr)
        m_pFolderView->GetTree().CancelSettle();
    if (!ChooseAddRequest(request))
        return;
    // Reached only after the wizard was finished, so cancelling keeps the mailboxes already shown.
    // The message list and the current reader are let go before the entries that lead to the
    // readers are deleted.
    ResetMessageList();
    if (m_pItemView != nullptr) {
        m_pItemView->ResetCaption();
        // The new mailboxes are listed from the first column: a sideways scroll of the old list is not kept.
        m_pItemView->GetList().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
    }
    m_pCurrentReader = nullptr;
    ClearMailboxList();
    // The entries are gone by now, so a selection change raised while the items are deleted finds
    // no reader through FindReader.
    if (CTreeCtrl* tree = GetFolderTree())
        tree->DeleteAllItems();
    RunAddScan(request);
}

bool CMainFrame::ChooseAddRequest(AddMboxRequest& request)
{
    CAddMboxSheet wizard(this);
    // Any other way out of the wizard leaves the caller's request untouched.
    if (wizard.DoModal() != ID_WIZFINISH)
        return false;
    request.m_strFolder = wizard.m_request.m_strFolder;
    request.m_bFilesMode = wizard.m_request.m_bFilesMode;
    request.m_nClientIndex = wizard.m_request.m_nClientIndex;
    // AddTail appends, so files already in the request would stay in front of the chosen ones.
    request.m_listFiles.RemoveAll();
    request.m_listFiles.AddTail(&wizard.m_request.m_listFiles);
    return true;
}

void CMainFrame::RunAddScan(AddMboxRequest& request)
{
    CDlgAddMboxProgress dlg(this);
    dlg.m_pRequest = &request;
    // The dialog gets the address of the list pointer, not the pointer itself. It only borrows
    // what it is given here, and the request must live until DoModal returns.
    dlg.m_ppMailboxList = &m_mailboxes.m_pList;
    dlg.m_pTree = GetFolderTree();
    dlg.DoModal();
}

void CMainFrame::OnExportItems()
{
    // The total and the count in each entry are cleared together, so a new export does not start
    // with the selection of the last one.
    m_mailboxes.m_nExportSelected = 0;
    if (m_mailboxes.m_pList != nullptr) {
        for (POSITION pos = m_mailboxes.m_pList->GetHeadPosition(); pos != nullptr;)
            m_mailboxes.m_pList->GetNext(pos)->m_nExportSelected = 0;
    }
    RunExportDialog();
}

void CMainFrame::RunExportDialog()
{
    CDlgExportMBOXItem dlg(m_mailboxes, &m_tempStore, GetFolderTree(), this);
    dlg.DoModal();
}

BOOL CMainFrame::ExportEnabled()
{
    CTreeCtrl* tree = GetFolderTree();
    if (tree == nullptr)
        return FALSE;
    // A top-level item alone is not enough; one of them must have a child. With an empty first
    // mailbox and a folder under the second, the answer is TRUE at the second.
    for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = tree->GetNextSiblingItem(item)) {
        if (tree->GetChildItem(item) != nullptr)
            return TRUE;
    }
    return FALSE;
}

void CMainFrame::OnUpdateExportItems(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ExportEnabled());
}

void CMainFrame::OnUnusedCommand() {}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CMainFrame::OnAbout()
{
    RunAboutDialog();
}

void CMainFrame::RunAboutDialog()
{
    CDlgAbout dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnHelpFile()
{
    const CString path = GetProgramFolder() + L"\\" + kHelpFileName;
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox(L"Help file not found please reinstall the software.", MB_OK);
        return;
    }
    OpenWithShell(path);
}

void CMainFrame::OnHomePage()
{
    OpenWithShell(kTovraneHomePage);
}

// Takes a file path or a web address alike: the shell picks the program registered for it.
void CMainFrame::OpenWithShell(const CString& target)
{
    ::ShellExecuteW(GetSafeHwnd(), L"open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

int CMainFrame::AskYesNo(const CString& question)
{
    return ::MessageBoxW(GetSafeHwnd(), question, L"Confirmation", MB_YESNO);
}

void CMainFrame::OnCloseConfirm()
{
    if (AskYesNo(kCloseQuestion) != IDYES)
        return;
    // A minimized frame has no useful pane sizes, so those stored earlier are kept.
    if (!IsIconic())
        StorePaneSizes(CurrentPaneSizes());
    // The base class is called directly: this class's own OnClose leads back here and would ask
    // again.
    CLxFrameWnd::OnClose();
}

void CMainFrame::OnClose()
{
    // The title bar's close button and Alt+F4 arrive here and get the same question as the Exit
    // command.
    OnCloseConfirm();
}

MboxReader* CMainFrame::FindReader(HTREEITEM item)
{
    // A null item is refused first, as it would match an entry that has no tree item yet.
    if (m_mailboxes.m_pList == nullptr || item == nullptr)
        return nullptr;
    for (POSITION pos = m_mailboxes.m_pList->GetHeadPosition(); pos != nullptr;) {
        ST_ADD_FILE_MBOX_INFO* entry = m_mailboxes.m_pList->GetNext(pos);
        if (entry->m_hTreeItem == item)
            return entry->m_pReader;
    }
    return nullptr;
}

void CMainFrame::ClearMailboxList()
{
    if (m_mailboxes.m_pList == nullptr)
        return;
    // Each entry leaves the list before it is deleted, so the list does not hold a dead pointer.
    while (!m_mailboxes.m_pList->IsEmpty())
        delete m_mailboxes.m_pList->RemoveHead();
}

void CMainFrame::DeleteMailboxList()
{
    ClearMailboxList();
    delete m_mailboxes.m_pList;
    // With the pointer null, a second call does nothing, and the methods that test it see that
    // there is no list.
    m_mailboxes.m_pList = nullptr;
}
