// CDlgItemProgress: the modal "Item Progress" dialog that lists a mailbox's messages into the message
// list while its worker reads the mailbox.
#pragma once
#include "framework/FrameworkDlg.h"
#include "uilib/controls/Static.h"

class CLxGridCtrl;
class MboxReader;

class CDlgItemProgress : public CDialog {
public:
    explicit CDlgItemProgress(CWnd* parent = nullptr);

    int m_nCount;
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
    // One message found: its row joins the list here, on the dialog's thread (the worker never touches
    // the list).
    afx_msg LRESULT OnItemFound(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoadFinished(WPARAM wParam, LPARAM lParam);
    // Moves the activity position on by 5 (back to 2 at 100) and shows it with the count.
    void UpdateItemProgress();
    DECLARE_MESSAGE_MAP()

    // Position of the progress bar, climbing by 5 and starting again at 2.
    int m_nProgressPos = 0;

private:
    static UINT LoadListProc(LPVOID param);
    void AddItemRow(LPARAM record);
    void ShowItemProgress();

    static const ULONGLONG kProgressShowIntervalMs = 100;
    ULONGLONG m_nShownAt = 0;

    // Rows in the list at its last layout and added since; the layout is asked for again once the new
    // rows reach a quarter of the old, so listing stays linear in the number of messages.
    int m_nRowsAtLayout = 0;
    int m_nRowsSinceLayout = 0;
};
