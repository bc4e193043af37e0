// The Add wizard's file page: a folder, or a list of mailbox files validated one by one.
#include "framework/Pch.h"
#include "app/AddMboxSheet.h"

#include "app/AddWizardResource.h"
#include "mailbox/MboxReader.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>

// Runs the wizard page where the user picks either one folder or a list of mailbox files, and
// writes the choice into the shared AddMboxRequest. The mode flag drives which controls are
// enabled; each mode switch goes through UpdateModeControls. Chosen files are opened one at a
// time: those that open become grid rows, the others go to the failed list, which is shown once
// after the batch. The grid itself is the store of accepted paths, and OnWizardFinish copies it
// into the request. The sheet supplies the choosers and questions, so the page must belong to a
// CAddMboxSheet.
BEGIN_MESSAGE_MAP(CAddMboxFilePage, CPropertyPage)
    ON_BN_CLICKED(IDC_ADD_FOLDER_MODE, OnFolderMode)
    ON_BN_CLICKED(IDC_ADD_FILES_MODE, OnFilesMode)
    ON_BN_CLICKED(IDC_ADD_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_ADD_FILES, OnAddFiles)
    ON_BN_CLICKED(IDC_ADD_REMOVE_FILE, OnRemoveFile)
    ON_BN_CLICKED(IDC_ADD_REMOVE_ALL, OnRemoveAll)
END_MESSAGE_MAP()

CAddMboxFilePage::CAddMboxFilePage(AddMboxRequest* request)
    : CPropertyPage(IDD_ADD_MBOX_FILE), m_pFailedList(new CFailedEntryList(10)), m_bFilesMode(FALSE),
      m_pRequest(request)
{
}

CAddMboxFilePage::~CAddMboxFilePage()
{
    FreeFailedEntryList(&m_pFailedList);
}

// The static cast is unchecked: it holds because CAddMboxSheet creates this page and adds it to
// itself.
CAddMboxSheet* CAddMboxFilePage::Sheet() const
{
    return static_cast<CAddMboxSheet*>(GetSheet());
}

void CAddMboxFilePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ADD_FOLDER, m_strFolder);
}

BOOL CAddMboxFilePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    const CRect gridRect(7, 100, rect.right - 14, rect.bottom - 7);
    // The grid is no template control, so it has to exist before UpdateModeControls below, which
    // enables it and counts its rows. With rect.right at 400 and rect.bottom at 300 it spans 7 to
    // 386 across and 100 to 293 down, with a column of 356.
    m_wndFileGrid.Create(WS_CHILD | WS_VISIBLE, gridRect, this, 1);
    m_wndFileGrid.SetScrollBarsStyle(1);
    m_wndFileGrid.InsertColumn(0, L"File Name", gridRect.right - 30);
    m_wndFileGrid.SetReadOnly(TRUE);
    // The constructor leaves the flag FALSE; the page opens in files mode because of this line,
    // and the radio buttons follow from the call after it.
    m_bFilesMode = TRUE;
    UpdateModeControls();
    return TRUE;
}

BOOL CAddMboxFilePage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_DISABLEDFINISH);
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CPropertyPage::OnSetActive();
}

// Derives the state of both radio buttons and their dependent controls from m_bFilesMode alone, so
// a handler sets the flag first and then calls this.
void CAddMboxFilePage::UpdateModeControls()
{
    const BOOL folderMode = !m_bFilesMode;
    CheckDlgButton(IDC_ADD_FOLDER_MODE, folderMode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ADD_FILES_MODE, folderMode ? BST_UNCHECKED : BST_CHECKED);
    GetDlgItem(IDC_ADD_FOLDER)->EnableWindow(folderMode);
    GetDlgItem(IDC_ADD_BROWSE)->EnableWindow(folderMode);
    GetDlgItem(IDC_ADD_FILES)->EnableWindow(m_bFilesMode);
    ShowFileGridEnabled(m_bFilesMode);
    UpdateRemoveButtons();
}

void CAddMboxFilePage::ShowFileGridEnabled(BOOL enable)
{
    // Starts from the grid's current colours so that only the background changes. SetColorTheme
    // gets FALSE and the repaint is requested explicitly afterwards, covering frame and children
    // as well.
    m_wndFileGrid.EnableWindow(enable);
    // A disabled grid only greys its texts: its background takes the face colour too, as a disabled edit's.
    LxGridColorData colors = m_wndFileGrid.GetColorTheme();
    colors.background = enable ? static_cast<COLORREF>(-1) : ::GetSysColor(COLOR_BTNFACE);
    m_wndFileGrid.SetColorTheme(colors, FALSE);
    if (m_wndFileGrid.GetSafeHwnd() != nullptr)
        m_wndFileGrid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CAddMboxFilePage::UpdateRemoveButtons()
{
    // Removal needs both files mode and at least one row, so this has to run after every change of
    // either: the mode switch, an added row and both removals call it.
    const BOOL enable = m_bFilesMode && m_wndFileGrid.GetRowCount() > 0;
    GetDlgItem(IDC_ADD_REMOVE_FILE)->EnableWindow(enable);
    GetDlgItem(IDC_ADD_REMOVE_ALL)->EnableWindow(enable);
}

void CAddMboxFilePage::OnFolderMode()
{
    m_bFilesMode = FALSE;
    UpdateModeControls();
}

void CAddMboxFilePage::OnFilesMode()
{
    m_bFilesMode = TRUE;
    UpdateModeControls();
}

void CAddMboxFilePage::OnBrowse()
{
    // Typed text is read first, so m_strFolder matches the edit box even when the chooser is
    // cancelled; a chosen folder then replaces it.
    UpdateData(TRUE);
    CString folder;
    if (Sheet()->ChooseFolder(folder)) {
        m_strFolder = folder;
        SetDlgItemText(IDC_ADD_FOLDER, m_strFolder);
    }
}

void CAddMboxFilePage::OnAddFiles()
{
    // Cleared before the chooser opens, so a cancelled choice also leaves no failures of the
    // previous Add behind.
    RemoveFailedEntries(&m_pFailedList);
    CStringArray paths;
    if (Sheet()->ChooseFiles(paths))
        AddChosenFiles(paths);
}

void CAddMboxFilePage::AddChosenFiles(const CStringArray& paths)
{
    // Cleared here too because this method is public and can be entered without OnAddFiles; the
    // dialog below must show the failures of this batch alone.
    RemoveFailedEntries(&m_pFailedList);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        const CString& path = paths[i];
        // The check sees rows added earlier in the same loop, so a path given twice is listed
        // once. A path that failed has no row and can be tried again.
        if (!path.IsEmpty() && !IsFileListed(path))
            AddFileToList(path);
    }
    if (m_pFailedList != nullptr && !m_pFailedList->IsEmpty())
        Sheet()->ShowFailedFiles(&m_pFailedList);
}

// Gives an empty text for an absent row or cell. Callers take empty as nothing to act on:
// OnRemoveFile returns and OnWizardFinish skips the row.
CString CAddMboxFilePage::RowPath(int row) const
{
    const CLxGridRow* gridRow = m_wndFileGrid.GetRow(row);
    const CLxGridItem* item = gridRow != nullptr ? gridRow->GetItem(0) : nullptr;
    return item != nullptr ? VariantToText(item->GetValue()) : CString();
}

// Compares text, not files: " C:\Mail\In.MBOX" matches a row holding "c:\mail\in.mbox", while
// another spelling of the same location, such as a relative path, does not. Both sides are copies,
// so the grid keeps the path as it was chosen.
BOOL CAddMboxFilePage::IsFileListed(const CString& path)
{
    CString wanted = path;
    wanted.Trim();
    wanted.MakeLower();
    for (int i = 0; i < m_wndFileGrid.GetRowCount(); ++i) {
        CString listed = RowPath(i);
        listed.Trim();
        listed.MakeLower();
        if (listed == wanted)
            return TRUE;
    }
    return FALSE;
}

void CAddMboxFilePage::AddFileToList(const CString& path)
{
    // The check opens the file with read sharing, so a mailbox already loaded elsewhere can be chosen;
    // the reader's destructor closes it again.
    MboxReader reader;
    if (reader.OpenMailbox(path)) {
        // The row is created with as many cells as the grid has columns and filled before it is
        // added.
        CLxGridRow* row = m_wndFileGrid.CreateRow(m_wndFileGrid.GetColumnCount());
        if (CLxGridItem* item = row->GetItem(0))
            item->SetValue(COleVariant(path), FALSE);
        m_wndFileGrid.AddRow(row, TRUE);
        UpdateRemoveButtons();
        return;
    }
    if (reader.m_file.IsOpen())
        reader.m_file.Close();
    // The failed list owns this record from AddTail on; the path and reason are copied into it
    // because the reader goes away at the end of the method.
    auto* failed = new ST_FAILED_ADD_MBOX_FILE_INFO;
    failed->m_strPath = path;
    failed->m_strError = reader.GetErrorText();
    // A failure without a reason from the reader still gets a text, so its row in the failed-file
    // dialog has something in the Error column.
    if (failed->m_strError.IsEmpty())
        failed->m_strError = L"Problem to open MBOX file";
    m_pFailedList->AddTail(failed);
}

// A range may run upwards or reach past the rows, so its ends are ordered and the lower one is cut
// to the last row. With 5 rows, ranges 1 to 2 and 4 to 9 give 2 and 4, hence 4; a range 6 to 9 is
// cut to 4, lies wholly beyond the rows and is ignored.
int CAddMboxFilePage::LastSelectedRow() const
{
    int last = -1;
    const int rows = m_wndFileGrid.GetRowCount();
    for (int i = 0; i < m_wndFileGrid.GetSelectionCount(); ++i) {
        CLxGridRange range;
        if (!m_wndFileGrid.GetSelection(i, range))
            continue;
        const int bottom = std::min(std::max(range.m_nTop, range.m_nBottom), rows - 1);
        if (std::min(range.m_nTop, range.m_nBottom) <= bottom)
            last = std::max(last, bottom);
    }
    return last;
}

void CAddMboxFilePage::OnRemoveFile()
{
    // One row goes per click, even when several are selected: the one with the highest index.
    const int row = m_wndFileGrid.GetRowCount() > 0 ? LastSelectedRow() : -1;
    if (row < 0) {
        AfxMessageBox(L"Please select at least one MBOX file");
        return;
    }
    // The path is needed before the removal, for the question.
    const CString path = RowPath(row);
    if (path.IsEmpty())
        return;
    CString question = L"Are you sure you want to remove \"<<>>\" MBOX file?";
    question.Replace(L"<<>>", path);
    if (Sheet()->AskQuestion(question) != IDYES)
        return;
    m_wndFileGrid.RemoveRow(row, TRUE);
    UpdateRemoveButtons();
}

void CAddMboxFilePage::OnRemoveAll()
{
    if (m_wndFileGrid.GetRowCount() == 0)
        return;
    if (Sheet()->AskQuestion(L"Are you sure you want to remove all MBOX files?") != IDYES)
        return;
    m_wndFileGrid.RemoveAll();
    m_wndFileGrid.AdjustLayout();
    UpdateRemoveButtons();
}

BOOL CAddMboxFilePage::OnWizardFinish()
{
    // Finish comes without the page's kill-active exchange, so the folder is read here.
    UpdateData(TRUE);
    // The mode flag tells the receiver which half of the request counts: folder mode leaves
    // m_listFiles as it was, and files mode leaves m_strFolder. Returning FALSE keeps the wizard
    // open after a message.
    if (!m_bFilesMode) {
        // Only an empty text is refused here. Whether the folder exists comes out after the scan,
        // in DescribeFolderWithoutMailbox.
        if (m_strFolder.IsEmpty()) {
            AfxMessageBox(L"Please select a Folder Path");
            return FALSE;
        }
        m_pRequest->m_bFilesMode = FALSE;
        m_pRequest->m_strFolder = m_strFolder;
        return CPropertyPage::OnWizardFinish();
    }
    m_pRequest->m_bFilesMode = TRUE;
    // Emptied first so that the list mirrors the grid; otherwise a second Finish would append the
    // same paths again.
    m_pRequest->m_listFiles.RemoveAll();
    for (int i = 0; i < m_wndFileGrid.GetRowCount(); ++i) {
        const CString path = RowPath(i);
        if (!path.IsEmpty())
            m_pRequest->m_listFiles.AddTail(path);
    }
    if (m_pRequest->m_listFiles.IsEmpty()) {
        AfxMessageBox(L"Please add a MBOX files");
        return FALSE;
    }
    return CPropertyPage::OnWizardFinish();
}
