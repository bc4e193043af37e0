// The export dialog's target pages: .MSG/.EML folder, new PST, Live Exchange, Office 365 and profile.
#pragma once
#include "app/ExportPageDialog.h"

// A page that checks its fields when the export starts.
class CExportTargetPage : public CExportPageDialog {
public:
    using CExportPageDialog::CExportPageDialog;
    // Reads the controls and checks them in order; false after the first failure's message.
    virtual bool ValidateTarget() = 0;

protected:
    // The shell's folder browser; true when a folder with a file-system path was chosen.
    bool BrowseForFolder(CString& folder);
};

class CDlgExportInMSGEMLTarget : public CExportTargetPage {
public:
    explicit CDlgExportInMSGEMLTarget(CWnd* parent = nullptr);
    bool ValidateTarget() override;

    CString m_strTargetFolder;
    int m_bByFolderName = 1;
    int m_bByMessageDate = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowseTargetFolder();
    DECLARE_MESSAGE_MAP()
};

class CDlgExportInPSTTarget : public CExportTargetPage {
public:
    explicit CDlgExportInPSTTarget(CWnd* parent = nullptr);
    bool ValidateTarget() override;
    // The password the PST is created with: empty unless password protected.
    CString PasswordToUse() const { return m_bPasswordProtected ? m_strPassword : CString(); }

    ULONGLONG m_nSplitLimit = 0;
    int m_bSplitEnabled = 0;
    bool m_bPasswordProtected = false;
    CString m_strTargetFolder;
    int m_bUnicode = 1;
    CString m_strPassword;
    CString m_strStoreName;
    CString m_strFileName;
    int m_nSplitSize = 0;
    CComboBox m_wndSizeUnit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnBrowseTargetFolder();
    afx_msg void OnPasswordProtectedClicked();
    afx_msg void OnSplitClicked();
    DECLARE_MESSAGE_MAP()
};

class CDlgExportInLiveExchTarget : public CExportTargetPage {
public:
    explicit CDlgExportInLiveExchTarget(CWnd* parent = nullptr);
    bool ValidateTarget() override;

    int m_nExportInCode = 0;
    CString m_strExchangeName;
    CString m_strMailbox;
    int m_bHosted = 0;
    CString m_strPassword;
    CComboBox m_wndExportIn;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnHostedExchangeClicked();
    DECLARE_MESSAGE_MAP()
};

class CDlgExportInOffice365Target : public CExportTargetPage {
public:
    explicit CDlgExportInOffice365Target(CWnd* parent = nullptr);
    bool ValidateTarget() override;

    int m_nExportInCode = 0;
    CString m_strUserName;
    // Trimmed at both ends when the page is validated.
    CString m_strPassword;
    CComboBox m_wndExportIn;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

class DlgExportInProfileTarget : public CExportTargetPage {
public:
    explicit DlgExportInProfileTarget(CWnd* parent = nullptr);
    bool ValidateTarget() override;
    // Refills the profile list with the names, selecting the one given (else the first).
    void FillProfileCombo(const CStringList& names, const CString& select);

    CString m_strProfileName;
    int m_nExportInCode = 0;
    CComboBox m_wndExportIn;
    CComboBox m_wndProfiles;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A Yes/No question; IDYES or IDNO.
    virtual int AskYesNo(const CString& text);
    // The name of a profile to make, from the new-profile dialog; false when it was cancelled.
    virtual bool AskNewProfileName(CString& name);
    afx_msg void OnNewProfile();
    afx_msg void OnEditProfile();
    afx_msg void OnRemoveProfile();
    DECLARE_MESSAGE_MAP()

private:
    // Lists the machine's profiles again, selecting the one given (else the default); true when it is listed.
    bool ListProfiles(const CString& select);
};
