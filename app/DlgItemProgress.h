// CDlgItemProgress: the modal "Item Progress" dialog that lists a mailbox's messages into the message
// list while its worker reads the mailbox.
#pragma once
#include "app/JobProgressDialog.h"
#include "app/ProgressPace.h"
#include "uilib/controls/Static.h"

#include <atomic>

class CLxGridCtrl;
class MboxReader;
struct MboxMessageRecord;

class CDlgItemProgress : public CJobProgressDialog {
public:
    explicit CDlgItemProgress(CWnd* parent = nullptr);

    // Whether the rows added since the last layout call for another one now, by the rows at that layout, the
    // time it took and whether it walked only the rows added before it.
    static bool IsLayoutDue(int rowsAtLayout, int rowsSince, double lastLayoutMs, ULONGLONG msSinceLayout,
                            bool addedRowsOnly);

    // What the folder's listing could not do for want of memory, as the user is told it (empty: nothing).
    CString MemoryNote() const;

    // Messages found (listed or, past the list's memory, only counted) and those listed.
    int m_nCount;
    int m_nListed = 0;
    // The list ran out of memory: the messages found after that are only counted. The reading ran out of memory:
    // the count stops short of the folder too.
    bool m_bListOutOfMemory = false;
    std::atomic<bool> m_bReadOutOfMemory{false};
    MboxReader* m_pReaderToLoad = nullptr;
    CLxGridCtrl* m_pListToFill = nullptr;
    CLxStatic m_wndPath;
    CLxStatic m_wndCount;
    CProgressCtrl m_wndProgress;

protected:
    // The stop question; IDYES or IDNO.
    virtual int AskStopQuestion();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    // A batch of messages found (lParam an MboxRecordBatch): their rows join the list here, on the dialog's
    // thread, in file order, each counted; the worker never touches the list. Rows after a stop are dropped.
    afx_msg LRESULT OnItemFound(WPARAM wParam, LPARAM lParam);
    // Shows the last count and closes the dialog 400 ms later, answering messages meanwhile.
    afx_msg LRESULT OnLoadFinished(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // Called once per message counted: moves the activity position on by 5 (back to 2 at 100) and shows it
    // with the count.
    virtual void UpdateItemProgress();
    DECLARE_MESSAGE_MAP()

    // Position of the progress bar, climbing by 5 and starting again at 2, and when it is shown.
    CProgressPace m_progress;

private:
    static UINT LoadListProc(LPVOID param);
    void AddItemRow(const MboxMessageRecord& record);
    // The list ran out of memory: the rows listed last (a thirty-second of them) go again, so that the program
    // keeps room to lay the list out, paint it and preview a message, and the list is laid out.
    void OnListOutOfMemory();
    void ShowItemProgress();
    bool IsStopRequested() const;
    // When the last pass is kPumpIntervalMs old: lays the list out when it is due, then dispatches the
    // waiting messages (the Cancel button, painting).
    void PumpWhenDue();
    // Lays the list out when the rows added since the last layout reach a quarter of those it had, unless
    // the layout would take longer than kLayoutBudgetMs (the dialog's closing layout places them then). The
    // estimate grows the last layout's time with the rows, at most twofold: a layout of a few rows is mostly
    // painting, and its time says little about the rows. On a busy machine one slow layout would stop them
    // all: a layout that kept within the budget is tried again after kLayoutRetryMs, which measures anew.
    // While the list's layouts walk only the added rows (a list neither sorted, grouped nor filtered), one
    // comes at the quarter and at least every kLayoutRetryMs, whatever the last one took.
    void LayoutListWhenDue();

    static const UINT kCloseDelayMs = 400;
    // The pass has ended: the dialog only waits to close.
    bool m_bFinished = false;
    static const ULONGLONG kPumpIntervalMs = 20;
    // Longest layout of the list while it fills, in milliseconds, so that Cancel stays prompt.
    static constexpr double kLayoutBudgetMs = 40.0;
    static const ULONGLONG kLayoutRetryMs = 500;
    ULONGLONG m_nLaidOutAt = 0;
    double m_dLastLayoutMs = 0;
    // The last layout walked only the rows added before it.
    bool m_bLaidOutAddedRowsOnly = false;
    ULONGLONG m_nPumpedAt = 0;

    // Rows in the list at its last layout and added since, and before the listing.
    int m_nRowsAtLayout = 0;
    int m_nRowsSinceLayout = 0;
    int m_nRowsBefore = 0;
};
