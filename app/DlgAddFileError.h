// CDlgAddFileError: the mailbox files that could not be added, each with its reason.
#pragma once
#include "framework/FrameworkDlg.h"
#include "mailbox/MailboxEntry.h"
#include "uilib/grid/GridCtrl.h"

class CDlgAddFileError : public CDialog {
public:
    explicit CDlgAddFileError(CWnd* parent = nullptr);

    CLxGridCtrl m_wndGrid;
    // The caller's list (it stays the caller's); null or empty shows an empty grid.
    CFailedEntryList** m_ppFailedList = nullptr;

protected:
    BOOL OnInitDialog() override;
};
