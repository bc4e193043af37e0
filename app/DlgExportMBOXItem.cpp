// The export dialog: choosing sources, target and filter, and running the export job on a worker.
#include "framework/Pch.h"
#include "app/DlgExportMBOXItem.h"

#include "app/Resource.h"
#include "framework/WaitCursor.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDlgExportMBOXItem, CJobProgressDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TARGET_MSG, IDC_TARGET_PROFILE, OnTargetRadio)
    ON_BN_CLICKED(IDC_SELECT_SUB_FOLDERS, OnSelectSubFoldersClicked)
    ON_MESSAGE(WM_MBOX_JOB_FINISHED, OnExportFinished)
    ON_MESSAGE(WM_MBOX_MESSAGE_FOUND, OnExportMessage)
    ON_MESSAGE(WM_EXPORT_SETUP_SOURCE, OnSetupSource)
END_MESSAGE_MAP()

namespace {

const int kTargetRadios[] = { IDC_TARGET_MSG, IDC_TARGET_EML, IDC_TARGET_PST,
                              IDC_TARGET_LIVE, IDC_TARGET_OFFICE365, IDC_TARGET_PROFILE };

// A page and every control on it disabled: a disabled page alone leaves its controls looking usable.
void DisablePageAndControls(CWnd& page)
{
    page.EnableWindow(FALSE);
    for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        ::EnableWindow(child, FALSE);
}

} // namespace

CDlgExportMBOXItem::CDlgExportMBOXItem(CMailboxSet& mailboxes, CPstTargetEngine* tempStore, CTreeCtrl* folderTree,
                                       CWnd* parent)
    : CJobProgressDialog(IDD_EXPORT_ITEM, parent), m_mailboxes(mailboxes), m_pFolderTree(folderTree), m_job(tempStore)
{
}

CDlgExportMBOXItem::~CDlgExportMBOXItem() = default;

void CDlgExportMBOXItem::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOURCE_TREE, m_sourceTree);
    DDX_Control(pDX, IDC_SELECT_SUB_FOLDERS, m_wndSelectSubFolders);
}

int CDlgExportMBOXItem::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CDialog::OnCreate(createStruct) == -1)
        return -1;
    const struct {
        CDialog* page;
        UINT id;
    } targets[] = { { &m_fileTargetPage, IDD_EXPORT_MSG_EML_TARGET },
                    { &m_pstPage, IDD_EXPORT_PST_TARGET },
                    { &m_livePage, IDD_EXPORT_LIVE_TARGET },
                    { &m_office365Page, IDD_EXPORT_OFFICE365_TARGET },
                    { &m_profilePage, IDD_EXPORT_PROFILE_TARGET } };
    size_t index = 0;
    for (const auto& target : targets) {
        target.page->Create(target.id, this);
        CRect rect;
        target.page->GetWindowRect(&rect);
        m_pageSizes[index++] = rect.Size();
        target.page->MoveWindow(0, 0, 0, 0, FALSE);
        target.page->ShowWindow(SW_HIDE);
    }
    m_progressPage.Create(IDD_EXPORT_PROGRESS, this);
    m_progressPage.GetWindowRect(&m_rectProgressPage);
    m_progressPage.MoveWindow(0, 0, 0, 0, FALSE);
    m_progressPage.ShowWindow(SW_HIDE);
    m_filterPage.Create(IDD_EXPORT_FILTER, this);
    m_filterPage.GetWindowRect(&m_rectFilterPage);
    m_filterPage.MoveWindow(0, 0, 0, 0, FALSE);
    m_filterPage.ShowWindow(SW_SHOW);
    return 0;
}

void CDlgExportMBOXItem::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    PlacePages();
}

CRect CDlgExportMBOXItem::ChildRect(int id)
{
    CRect rect;
    GetDlgItem(id)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CDlgExportMBOXItem::LayoutDialog()
{
    CRect units(0, 0, 7, 4);
    MapDialogRect(&units);
    const CSize margin(units.right, units.right);
    m_gap = CSize(units.bottom, units.bottom);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);

    CWnd* targetGroup = GetDlgItem(IDC_EXPORT_TARGET_GROUP);
    CWnd* typeGroup = GetDlgItem(IDC_EXPORT_TYPE_GROUP);
    CRect group = ChildRect(IDC_EXPORT_TARGET_GROUP);
    CRect type = ChildRect(IDC_EXPORT_TYPE_GROUP);
    m_ptPages = CPoint(group.left + m_gap.cx, group.top + metrics.tmHeight + m_gap.cy);
    int pagesWidth = m_rectFilterPage.Width();
    int tallest = 0;
    for (const CSize& size : m_pageSizes) {
        pagesWidth = std::max(pagesWidth, static_cast<int>(size.cx));
        tallest = std::max(tallest, static_cast<int>(size.cy));
    }
    group.right = std::max(group.right, static_cast<LONG>(m_ptPages.x + pagesWidth + m_gap.cx));
    group.bottom = std::max(group.bottom,
                            static_cast<LONG>(m_ptPages.y + tallest + m_gap.cy + m_rectFilterPage.Height() + m_gap.cy));
    type.right = group.right;
    targetGroup->MoveWindow(&group, FALSE);
    typeGroup->MoveWindow(&type, FALSE);
    m_nContentBottom = group.bottom;

    // The tree reaches down to the group's bottom; the buttons sit below both, at the group's right.
    CRect tree = ChildRect(IDC_SOURCE_TREE);
    tree.bottom = group.bottom;
    m_sourceTree.MoveWindow(&tree, FALSE);
    CRect ok = ChildRect(IDOK);
    CRect cancel = ChildRect(IDCANCEL);
    cancel.OffsetRect(group.right - cancel.right, group.bottom + m_gap.cy - cancel.top);
    ok.OffsetRect(cancel.left - m_gap.cx - ok.right, cancel.top - ok.top);
    GetDlgItem(IDCANCEL)->MoveWindow(&cancel, FALSE);
    GetDlgItem(IDOK)->MoveWindow(&ok, FALSE);

    // Tab order: the pages follow the group that frames them, before the buttons.
    HWND after = targetGroup->GetSafeHwnd();
    for (CExportTargetPage* page : TargetPages()) {
        page->SetWindowPos(CWnd::FromHandle(after), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = page->GetSafeHwnd();
    }
    m_filterPage.SetWindowPos(CWnd::FromHandle(after), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_progressPage.SetWindowPos(&m_filterPage, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    m_bLaidOut = true;
    const int width = std::max(static_cast<int>(group.right + margin.cx), m_rectProgressPage.Width());
    FitToClient(width, static_cast<int>(cancel.bottom + margin.cy));
    PlacePages();
    Invalidate();
}

void CDlgExportMBOXItem::FitToClient(int width, int height)
{
    CRect window(0, 0, width, height);
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    CRect current;
    GetWindowRect(&current);
    CRect place(current.TopLeft(), window.Size());
    MONITORINFO monitor = {sizeof(monitor)};
    if (::GetMonitorInfoW(::MonitorFromWindow(GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &monitor)) {
        const CRect work(monitor.rcWork);
        place.OffsetRect(std::min(0L, work.right - place.right), std::min(0L, work.bottom - place.bottom));
        place.OffsetRect(std::max(0L, work.left - place.left), std::max(0L, work.top - place.top));
    }
    SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgExportMBOXItem::PlacePages()
{
    if (!m_bLaidOut)
        return;
    size_t index = 0;
    int filterTop = m_ptPages.y;
    for (CExportTargetPage* page : TargetPages()) {
        const CSize& size = m_pageSizes[index++];
        page->SetWindowPos(nullptr, m_ptPages.x, m_ptPages.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        if (page == PageOf(m_nTargetId))
            filterTop = m_ptPages.y + size.cy + m_gap.cy;
    }
    m_filterPage.SetWindowPos(nullptr, m_ptPages.x, filterTop, m_rectFilterPage.Width(), m_rectFilterPage.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDlgExportMBOXItem::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndSelectSubFolders.SetCheck(BST_CHECKED);
    OnTargetRadio(IDC_TARGET_MSG);
    // Each target radio by itself: the id range 1012-1033 also holds the pages' check boxes, and Wine's
    // CheckRadioButton clears every descendant in the range, the pages' defaults included.
    for (int radio : kTargetRadios)
        CheckDlgButton(radio, radio == IDC_TARGET_MSG ? BST_CHECKED : BST_UNCHECKED);
    m_sourceTree.FillFromFolderPane(m_pFolderTree);
    m_job.currentReader = nullptr;
    m_job.ownerWindow = GetSafeHwnd();
    LayoutDialog();
    // The keyboard starts in the folder tree, not at the first tab stop (issue 37: Tab began in the read-only
    // target box): FALSE keeps the dialog from moving the focus again.
    GotoDlgCtrl(&m_sourceTree);
    m_sourceTree.ScrollToLeftEdge();
    return FALSE;
}

std::array<CExportTargetPage*, 5> CDlgExportMBOXItem::TargetPages()
{
    return { &m_fileTargetPage, &m_pstPage, &m_livePage, &m_office365Page, &m_profilePage };
}

CExportTargetPage* CDlgExportMBOXItem::PageOf(int targetId)
{
    switch (targetId) {
    case kTargetMsg:
    case kTargetEml:
        return &m_fileTargetPage;
    case kTargetPst:
        return &m_pstPage;
    case kTargetLiveExchange:
        return &m_livePage;
    case kTargetOffice365:
        return &m_office365Page;
    case kTargetProfile:
        return &m_profilePage;
    default:
        return nullptr;
    }
}

void CDlgExportMBOXItem::OnTargetRadio(UINT id)
{
    m_nTargetId = static_cast<int>(id);
    for (CExportTargetPage* page : TargetPages())
        page->ShowWindow(SW_HIDE);
    if (CExportTargetPage* page = PageOf(m_nTargetId))
        page->ShowWindow(SW_SHOW);
    PlacePages();
    // The hidden page left the dialog a pending repaint of its area, which the filter page may now cover: the
    // dialog has no WS_CLIPCHILDREN, so that repaint would erase the filter page's top while the filter page,
    // moved with its bits, paints nothing there. The target group's area is repainted at once, dialog first.
    if (m_bLaidOut) {
        const CRect area = ChildRect(IDC_EXPORT_TARGET_GROUP);
        RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    // Wine's radio button draws its state at once on a click (BM_SETSTATE, BM_SETCHECK) without the focus mark,
    // over the paint that the focus asked for: a later paint shows the focus where the keyboard now is.
    if (CWnd* radio = GetDlgItem(static_cast<int>(id)))
        radio->Invalidate();
}

void CDlgExportMBOXItem::OnSelectSubFoldersClicked()
{
    m_bSelectSubFolders = !m_bSelectSubFolders;
    m_wndSelectSubFolders.SetCheck(m_bSelectSubFolders ? BST_CHECKED : BST_UNCHECKED);
    m_sourceTree.m_bBusy = !m_bSelectSubFolders;
}

void CDlgExportMBOXItem::SetRunState(LONG state)
{
    m_job.SetRunState(state);
}

void CDlgExportMBOXItem::ReadPagesIntoJob()
{
    m_job.targetId = m_nTargetId;
    m_job.fileTarget.targetFolder = m_fileTargetPage.m_strTargetFolder;
    m_job.fileTarget.hierarchyByFolderName = m_fileTargetPage.m_bByFolderName;
    m_job.fileTarget.hierarchyByDate = m_fileTargetPage.m_bByMessageDate;
    m_job.pstTarget.targetFolder = m_pstPage.m_strTargetFolder;
    m_job.pstTarget.fileName = m_pstPage.m_strFileName;
    m_job.pstTarget.storeName = m_pstPage.m_strStoreName;
    m_job.pstTarget.unicode = m_pstPage.m_bUnicode;
    m_job.pstTarget.password = m_pstPage.PasswordToUse();
    m_job.liveTarget.exportInCode = m_livePage.m_nExportInCode;
    m_job.liveTarget.exchangeName = m_livePage.m_strExchangeName;
    m_job.liveTarget.mailbox = m_livePage.m_strMailbox;
    m_job.liveTarget.hosted = m_livePage.m_bHosted;
    m_job.liveTarget.password = m_livePage.m_strPassword;
    m_job.office365Target.exportInCode = m_office365Page.m_nExportInCode;
    m_job.office365Target.userName = m_office365Page.m_strUserName;
    m_job.office365Target.password = m_office365Page.m_strPassword;
    m_job.profileTarget.exportInCode = m_profilePage.m_nExportInCode;
    m_job.profileTarget.profileName = m_profilePage.m_strProfileName;
}

void CDlgExportMBOXItem::OnOK()
{
    if (m_nFinished == 1) {
        EndDialog(IDOK);
        return;
    }
    // Checked folders that hold no checked mailbox would give an empty export reported as completed.
    if (!m_sourceTree.HasCheckedFolder() || (m_mailboxes.m_pList != nullptr && MarkCheckedSources() == 0)) {
        AfxMessageBox(L"Please select at least one folder from folder list.", MB_OK);
        return;
    }
    // A value the dialog cannot read has been reported: the dialog stays for it to be corrected.
    if (!UpdateData(TRUE))
        return;
    CExportTargetPage* page = PageOf(m_nTargetId);
    if (page == nullptr || !page->ValidateTarget())
        return;
    if (!m_filterPage.ValidateFilter())
        return;
    m_job.criteria.Reset();
    FillFilterCriteria(m_filterPage, m_job.criteria);
    ReadPagesIntoJob();
    // A Cancel handled while a check waited ends the dialog: nothing starts then.
    if (GetSafeHwnd() == nullptr || !ContinueModal())
        return;
    ShowProgressPage();
    LockControlsForExport();
    SetRunState(kRunStateRun);
    if (m_mailboxes.m_pList == nullptr) {
        PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
        return;
    }
    // A target that cannot be prepared ends the job: its reason is shown, then the end message says that nothing
    // was exported, and "Finish" closes the dialog.
    CString failure;
    bool prepared = false;
    {
        CWaitCursor wait;
        prepared = PrepareExportTarget(m_job, failure);
    }
    if (!prepared) {
        if (!failure.IsEmpty())
            ShowOutcome(failure, 0);
        m_job.notStartedText = failure.IsEmpty() ? L"The export did not start."
                                                 : L"The export did not start: its target could not be prepared.";
        PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
        return;
    }
    MarkCheckedSources();
    StartWorker(&CDlgExportMBOXItem::ExportWorkerProc, L"The export could not start");
}

void CDlgExportMBOXItem::OnWorkerNotStarted(const CString& text)
{
    m_job.notStartedText = text;
    PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
}

int CDlgExportMBOXItem::MarkCheckedSources()
{
    for (POSITION pos = m_mailboxes.m_pList != nullptr ? m_mailboxes.m_pList->GetHeadPosition() : nullptr;
         pos != nullptr;)
        m_mailboxes.m_pList->GetNext(pos)->m_nExportSelected = 0;
    m_mailboxes.m_nExportSelected = 0;
    // Every node below the top level, checked or not, is looked at; top-level nodes are never sources.
    std::vector<HTREEITEM> pending;
    for (HTREEITEM top = m_sourceTree.GetRootItem(); top != nullptr; top = m_sourceTree.GetNextSiblingItem(top))
        for (HTREEITEM child = m_sourceTree.GetChildItem(top); child != nullptr; child = m_sourceTree.GetNextSiblingItem(child))
            pending.push_back(child);
    while (!pending.empty()) {
        HTREEITEM node = pending.back();
        pending.pop_back();
        for (HTREEITEM child = m_sourceTree.GetChildItem(node); child != nullptr; child = m_sourceTree.GetNextSiblingItem(child))
            pending.push_back(child);
        if (!m_sourceTree.GetCheck(node))
            continue;
        HTREEITEM source = reinterpret_cast<HTREEITEM>(m_sourceTree.GetItemData(node));
        for (POSITION pos = m_mailboxes.m_pList != nullptr ? m_mailboxes.m_pList->GetHeadPosition() : nullptr;
             pos != nullptr;) {
            ST_ADD_FILE_MBOX_INFO* entry = m_mailboxes.m_pList->GetNext(pos);
            if (entry->m_hTreeItem == source && entry->m_nExportSelected != 1) {
                entry->m_nExportSelected = 1;
                ++m_mailboxes.m_nExportSelected;
            }
        }
    }
    return m_mailboxes.m_nExportSelected;
}

void CDlgExportMBOXItem::ShowProgressPage()
{
    if (m_bProgressPlaced)
        return;
    m_bProgressPlaced = true;
    // The progress page goes under the pages' group, the buttons under it, and the dialog grows to hold them. It is
    // not pulled up to a fixed top: FitToClient keeps the grown dialog on the work area (issue 37, item 1).
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CRect okRect = ChildRect(IDOK);
    CRect cancelRect = ChildRect(IDCANCEL);
    m_progressPage.ResetProgress();
    const int y = m_nContentBottom + m_gap.cy;
    const int progressHeight = m_rectProgressPage.Height();
    m_progressPage.SetWindowPos(nullptr, 0, y, m_rectProgressPage.Width(), progressHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_progressPage.ShowWindow(SW_SHOW);
    const int buttonsTop = y + progressHeight + m_gap.cy;
    ok->SetWindowPos(nullptr, okRect.left, buttonsTop, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    cancel->SetWindowPos(nullptr, cancelRect.left, buttonsTop, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    FitToClient(client.Width(), client.Height() + buttonsTop - cancelRect.top);
}

void CDlgExportMBOXItem::LockControlsForExport()
{
    m_bRunning = true;
    for (CExportTargetPage* page : TargetPages())
        DisablePageAndControls(*page);
    DisablePageAndControls(m_filterPage);
    m_sourceTree.EnableWindow(FALSE);
    m_wndSelectSubFolders.EnableWindow(FALSE);
    for (int radio : kTargetRadios) {
        if (CWnd* button = GetDlgItem(radio))
            button->EnableWindow(FALSE);
    }
    CWnd* stop = GetDlgItem(IDCANCEL);
    if (stop != nullptr) {
        stop->SetWindowText(L"Stop");
        // Everything else is disabled now, OK included: the keyboard goes on at Stop, so Escape asks the stop
        // question (issue 37).
        CWnd* focus = GetFocus();
        if (focus == nullptr || focus == this || IsChild(focus))
            GotoDlgCtrl(stop);
    }
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
}

UINT CDlgExportMBOXItem::ExportWorkerProc(LPVOID param)
{
    auto* dialog = static_cast<CDlgExportMBOXItem*>(param);
    CExportProgressHost host(dialog->m_progressPage, dialog->GetSafeHwnd());
    RunExportLoop(dialog->m_job, dialog->m_mailboxes.m_pList, dialog->m_mailboxes.m_nExportSelected,
                  dialog->GetSafeHwnd(), host);
    dialog->PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
    return 0;
}

LRESULT CDlgExportMBOXItem::OnSetupSource(WPARAM, LPARAM lParam)
{
    if (lParam != 0)
        SetupTargetForSource(*reinterpret_cast<CExportJob*>(lParam));
    return 0;
}

LRESULT CDlgExportMBOXItem::OnExportMessage(WPARAM wParam, LPARAM lParam)
{
    return TakeExportMessages(m_job, m_progressPage, wParam, lParam);
}

int CDlgExportMBOXItem::AskStopQuestion()
{
    return ::MessageBoxW(GetSafeHwnd(), L"Do you want to stop process?", L"Confirmation", MB_YESNO);
}

void CDlgExportMBOXItem::ShowOutcome(const CString& text, UINT icon)
{
    AfxMessageBox(text, MB_OK | icon);
}

LRESULT CDlgExportMBOXItem::OnExportFinished(WPARAM, LPARAM)
{
    m_job.LogoffEngines();
    m_progressPage.ShowFinalProgress(m_job.exportedCount, m_job.readCount);
    const CString outcome = m_job.OutcomeText();
    SetRunState(kRunStateStop);
    m_bRunning = false;
    CWnd* cancel = GetDlgItem(IDCANCEL);
    cancel->SetWindowText(L"Cancel");
    cancel->EnableWindow(TRUE);
    m_nFinished = 1;
    CWnd* ok = GetDlgItem(IDOK);
    ok->SetWindowText(L"Finish");
    ok->EnableWindow(TRUE);
    // A focus left on a control that stays disabled would leave the keyboard nowhere: it goes on at Finish.
    CWnd* focus = GetFocus();
    if (focus == nullptr || (IsChild(focus) && !focus->IsWindowEnabled()))
        GotoDlgCtrl(ok);
    ShowOutcome(outcome, 0);
    return 0;
}

void CDlgExportMBOXItem::OnCancel()
{
    if (!m_bRunning) {
        EndDialog(IDCANCEL);
        return;
    }
    SetRunState(kRunStatePaused);
    if (AskStopQuestion() == IDYES) {
        SetRunState(kRunStateStop);
        CWnd* cancel = GetDlgItem(IDCANCEL);
        cancel->SetWindowText(L"Cancel");
        cancel->EnableWindow(FALSE);
    } else {
        SetRunState(kRunStateRun);
    }
}
