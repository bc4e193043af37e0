// CExportPageDialog: a child page of the export dialog; its keys are the export dialog's.
#pragma once
#include "framework/FrameworkDlg.h"

class CExportPageDialog : public CDialog {
public:
    using CDialog::CDialog;
    // Tab, Escape and Enter go to the export dialog, which moves through its pages and owns Stop and Export.
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
