// The list-loading dialog: the reader's list pass on a worker, the rows made on the dialog's thread.
#include "framework/Pch.h"
#include "app/DlgItemProgress.h"

#include "app/AddWizardResource.h"
#include "app/MessageRow.h"
#include "app/WorkerWait.h"
#include "mailbox/MboxReader.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridRow.h"

#include <algorithm>
#include <memory>
#include <new>

BEGIN_MESSAGE_MAP(CDlgItemProgress, CJobProgressDialog)
    ON_MESSAGE(WM_MBOX_MESSAGE_FOUND, OnItemFound)
    ON_MESSAGE(WM_MBOX_JOB_FINISHED, OnLoadFinished)
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const UINT_PTR kCloseTimer = 1;
// Growth of the last layout's time assumed for the next one.
const double kLayoutGrowthLimit = 2.0;
// The share of the listed rows given back when the list runs out of memory: one in this many.
const int kGiveBackShare = 32;

// Runs the work; false when it ran out of memory.
template <class Work>
bool WithinMemory(Work work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (CMemoryException* e) {
        e->Delete();
    }
    return false;
}

} // namespace

CDlgItemProgress::CDlgItemProgress(CWnd* parent) : CJobProgressDialog(IDD_ITEM_PROGRESS, parent), m_nCount(0) {}

void CDlgItemProgress::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ITEM_PATH, m_wndPath);
    DDX_Control(pDX, IDC_ITEM_COUNT, m_wndCount);
    DDX_Control(pDX, IDC_ITEM_PROGRESS, m_wndProgress);
}

BOOL CDlgItemProgress::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndPath.SetWindowText(L"");
    m_wndCount.SetWindowText(L"");
    m_wndProgress.SetRange(0, 100);
    m_wndProgress.SetPos(0);
    if (m_pReaderToLoad != nullptr && m_pListToFill != nullptr) {
        m_wndPath.SetWindowText(m_pReaderToLoad->GetFilePath());
        m_nRowsAtLayout = m_nRowsBefore = m_pListToFill->GetRowCount();
        m_nPumpedAt = ::GetTickCount64();
        StartWorker(&CDlgItemProgress::LoadListProc,
                    L"The messages of \"" + m_pReaderToLoad->GetFilePath() + L"\" could not be listed");
    } else {
        PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
    }
    return TRUE;
}

UINT CDlgItemProgress::LoadListProc(LPVOID param)
{
    auto* self = static_cast<CDlgItemProgress*>(param);
    // The worker hands every record to the dialog; it never touches the list itself. However the pass ends, the
    // dialog hears of it.
    if (self->m_pReaderToLoad != nullptr) {
        try {
            if (!WithinMemory(
                    [self] { self->m_pReaderToLoad->LoadMailboxIntoGrid(self->m_pListToFill, self->GetSafeHwnd()); }))
                self->m_bReadOutOfMemory = true;
        } catch (...) {
            self->PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
            throw;
        }
    }
    self->PostMessage(WM_MBOX_JOB_FINISHED, 0, 0);
    return 0;
}

void CDlgItemProgress::AddItemRow(const MboxMessageRecord& record)
{
    if (m_bListOutOfMemory)
        return;
    // The row joins without a layout of its own: the list is laid out at the dialog's pumping points. A row that
    // does not fit in memory is not made or added at all.
    const bool added = WithinMemory([&] {
        std::unique_ptr<CLxGridRow> row(CreateMessageRow(*m_pListToFill, record));
        m_pListToFill->AddRow(row.get(), FALSE);
        row.release();
    });
    if (!added) {
        OnListOutOfMemory();
        return;
    }
    ++m_nListed;
    ++m_nRowsSinceLayout;
}

void CDlgItemProgress::OnListOutOfMemory()
{
    if (m_bListOutOfMemory)
        return;
    m_bListOutOfMemory = true;
    const int giveBack = std::min(m_nListed, std::max(m_nListed / kGiveBackShare, 1));
    if (WithinMemory([&] { m_pListToFill->RemoveRowsFrom(m_nRowsBefore + m_nListed - giveBack, FALSE); }))
        m_nListed -= giveBack;
    WithinMemory([&] { m_pListToFill->AdjustLayout(); });
    m_nRowsAtLayout = m_pListToFill->GetRowCount();
    m_nRowsSinceLayout = 0;
    m_bLaidOutAddedRowsOnly = false;
    m_nLaidOutAt = ::GetTickCount64();
}

CString CDlgItemProgress::MemoryNote() const
{
    CString text;
    if (m_bReadOutOfMemory)
        text.Format(L"There is not enough memory to list all the messages of this folder: the first %d are listed.",
                    m_nListed);
    else if (m_bListOutOfMemory)
        text.Format(L"There is not enough memory to list all the messages of this folder: %d of %d are listed.",
                    m_nListed, m_nCount);
    return text;
}

bool CDlgItemProgress::IsLayoutDue(int rowsAtLayout, int rowsSince, double lastLayoutMs, ULONGLONG msSinceLayout,
                                   bool addedRowsOnly)
{
    if (rowsSince == 0)
        return false;
    // A layout that walks only the added rows costs them and the painting, however long the list: it comes
    // at least every kLayoutRetryMs, so that the closing one has few rows left to walk.
    if (addedRowsOnly && msSinceLayout >= kLayoutRetryMs)
        return true;
    // A layout that walks every row: laying out again only when the new rows reach a quarter of the old keeps
    // all layouts of a pass linear in its rows.
    if (rowsSince * 4 < rowsAtLayout)
        return false;
    if (rowsAtLayout == 0 || addedRowsOnly)
        return true;
    // One that would hold the thread past the budget (the last one's time grown with the rows) waits for the
    // end of the pass.
    const double growth = static_cast<double>(rowsAtLayout + rowsSince) / rowsAtLayout;
    if (lastLayoutMs * std::min(kLayoutGrowthLimit, growth) <= kLayoutBudgetMs)
        return true;
    return lastLayoutMs <= kLayoutBudgetMs && msSinceLayout >= kLayoutRetryMs;
}

void CDlgItemProgress::LayoutListWhenDue()
{
    if (!IsLayoutDue(m_nRowsAtLayout, m_nRowsSinceLayout, m_dLastLayoutMs, ::GetTickCount64() - m_nLaidOutAt,
                     m_bLaidOutAddedRowsOnly))
        return;
    const int rows = m_nRowsAtLayout + m_nRowsSinceLayout;
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    bool addedOnly = false;
    if (!WithinMemory([&] { addedOnly = m_pListToFill->AdjustLayoutForAddedRows() != FALSE; })) {
        OnListOutOfMemory();
        return;
    }
    m_bLaidOutAddedRowsOnly = addedOnly;
    ::QueryPerformanceCounter(&end);
    m_dLastLayoutMs =
        1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    m_nRowsAtLayout = rows;
    m_nRowsSinceLayout = 0;
    m_nLaidOutAt = ::GetTickCount64();
}

bool CDlgItemProgress::IsStopRequested() const
{
    return m_pReaderToLoad == nullptr || m_pReaderToLoad->m_nRunState == kRunStateStop;
}

void CDlgItemProgress::PumpWhenDue()
{
    const ULONGLONG now = ::GetTickCount64();
    if (now - m_nPumpedAt < kPumpIntervalMs)
        return;
    LayoutListWhenDue();
    PumpWaitingMessages(GetSafeHwnd());
    m_nPumpedAt = ::GetTickCount64();
}

LRESULT CDlgItemProgress::OnItemFound(WPARAM, LPARAM lParam)
{
    auto* batch = reinterpret_cast<const MboxRecordBatch*>(lParam);
    if (batch == nullptr || m_pListToFill == nullptr)
        return 0;
    // The modal loop shows the dialog when it first idles; a quick first batch comes before that, and Cancel
    // and Escape must reach the dialog while it is listed.
    if (!IsWindowVisible()) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    if (!m_bListOutOfMemory &&
        !WithinMemory([&] { m_pListToFill->ReserveRows(static_cast<int>(batch->records.size())); }))
        OnListOutOfMemory();
    for (const MboxMessageRecord& record : batch->records) {
        // After Yes to the stop question the rest of the batch is not listed; the reader frees it. Past the list's
        // memory the messages are still counted, so that the user learns how many the folder holds.
        if (IsStopRequested())
            break;
        ++m_nCount;
        AddItemRow(record);
        UpdateItemProgress();
        PumpWhenDue();
    }
    LayoutListWhenDue();
    return 0;
}

void CDlgItemProgress::UpdateItemProgress()
{
    m_progress.Advance();
    if (m_progress.IsShowDue())
        ShowItemProgress();
}

void CDlgItemProgress::ShowItemProgress()
{
    m_wndProgress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(m_progress.Position()), 0);
    CString count;
    count.Format(L"%d", m_nCount);
    m_wndCount.SetWindowText(count);
}

LRESULT CDlgItemProgress::OnLoadFinished(WPARAM, LPARAM)
{
    // Rows added since the last layout are placed now.
    if (m_pListToFill != nullptr && m_pListToFill->GetSafeHwnd() != nullptr &&
        !WithinMemory([&] { m_pListToFill->AdjustLayoutForAddedRows(); }))
        OnListOutOfMemory();
    if (m_nCount > 0)
        ShowItemProgress();
    // The last count stays in view a moment; the dialog keeps answering (painting, moving) meanwhile.
    m_bFinished = true;
    if (SetTimer(kCloseTimer, kCloseDelayMs, nullptr) == 0)
        EndDialog(IDOK);
    return 0;
}

void CDlgItemProgress::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCloseTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kCloseTimer);
    EndDialog(IDOK);
}

int CDlgItemProgress::AskStopQuestion()
{
    return MessageBox(L"Do you want to stop process?", L"Confirmation", MB_YESNO);
}

void CDlgItemProgress::OnCancel()
{
    // The dialog closes on 1040, once the reader has stopped; after that there is nothing to stop.
    if (m_pReaderToLoad == nullptr || m_bFinished)
        return;
    // A Stop set meanwhile by someone else (the folder selection moving on) is never written back to run.
    std::atomic<LONG>& state = m_pReaderToLoad->m_nRunState;
    LONG running = kRunStateRun;
    state.compare_exchange_strong(running, kRunStatePaused);
    if (AskStopQuestion() == IDYES) {
        state = kRunStateStop;
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->EnableWindow(FALSE);
    } else {
        LONG paused = kRunStatePaused;
        state.compare_exchange_strong(paused, kRunStateRun);
    }
}
