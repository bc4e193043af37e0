// CDlgNewProfileName: asks for the name of a new Outlook profile and refuses empty or existing names.
#pragma once
#include "framework/Framework.h"

class CDlgNewProfileName : public CDialog {
    DECLARE_DYNAMIC(CDlgNewProfileName)
public:
    // parent: a window of the dialog that asks (its top-level window owns the dialog); null for the main window.
    explicit CDlgNewProfileName(CWnd* parent = nullptr);
    ~CDlgNewProfileName() override;

    // Why a name cannot be taken ("" when it can): empty after trimming, or the name of an existing
    // profile (whole text, case-insensitive). The name is trimmed in place.
    static CString RefusalText(CString& name, const CStringList& existingNames);

    // The trimmed profile name after IDOK.
    CString m_strProfileName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};
