// CAddMboxSheet: the Add wizard (mail client, then a folder or a list of validated mailbox files) and
// its pages CAddMboxTypePage, CAddMboxFilePage and CAddMboxStatusPage.
#pragma once
#include "app/AddMboxRequest.h"
#include "framework/FrameworkDlg.h"
#include "mailbox/MailboxEntry.h"
#include "uilib/grid/GridCtrl.h"

class CAddMboxSheet;

// A value's text (VT_BSTR conversion); empty when the value cannot be turned into text.
CString VariantToText(const VARIANT& value);

// The mail client the mailboxes come from.
class CAddMboxTypePage : public CPropertyPage {
public:
    explicit CAddMboxTypePage(AddMboxRequest* request);

    int m_nClient; // index of the client's radio button, 0 "Apple Mail"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

private:
    AddMboxRequest* m_pRequest;
};

// One folder, or a list of mailbox files each validated when it is added.
class CAddMboxFilePage : public CPropertyPage {
public:
    explicit CAddMboxFilePage(AddMboxRequest* request);
    ~CAddMboxFilePage() override;

    CFailedEntryList* m_pFailedList; // failures of the last Add, owned
    CLxGridCtrl m_wndFileGrid;
    CString m_strFolder;
    BOOL m_bFilesMode;

    // Lists the file when it is a mailbox, else records it as failed; the check keeps nothing open.
    void AddFileToList(const CString& path);
    // True when a row holds the path (trimmed, in any letter case).
    BOOL IsFileListed(const CString& path);
    // Adds each chosen path not yet listed, then shows the failures, if any.
    void AddChosenFiles(const CStringArray& paths);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    afx_msg void OnFolderMode();
    afx_msg void OnFilesMode();
    afx_msg void OnBrowse();
    afx_msg void OnAddFiles();
    afx_msg void OnRemoveFile();
    afx_msg void OnRemoveAll();
    DECLARE_MESSAGE_MAP()

private:
    CAddMboxSheet* Sheet() const;
    void UpdateModeControls();
    void ShowFileGridEnabled(BOOL enable);
    void UpdateRemoveButtons();
    // The selected row with the highest index; -1 when none.
    int LastSelectedRow() const;
    CString RowPath(int row) const;

    AddMboxRequest* m_pRequest;
};

// Shown while mailboxes are added; the wizard never reaches it.
class CAddMboxStatusPage : public CPropertyPage {
public:
    CAddMboxStatusPage();
};

class CAddMboxSheet : public CPropertySheet {
public:
    explicit CAddMboxSheet(CWnd* parent = nullptr);
    ~CAddMboxSheet() override;

    AddMboxRequest m_request; // the wizard's result, complete when it ends with Finish
    CAddMboxTypePage* m_pTypePage;
    CAddMboxFilePage* m_pFilePage;
    CAddMboxStatusPage* m_pStatusPage;

    // Asks a Yes/No question with the caption "Confirmation"; IDYES or IDNO.
    virtual int AskQuestion(const CString& text);
    // The file chooser (several files); false when the user cancelled.
    virtual bool ChooseFiles(CStringArray& paths);
    // The folder chooser; false when the user cancelled.
    virtual bool ChooseFolder(CString& folder);
    // The failed-file dialog over the failures of one Add.
    virtual void ShowFailedFiles(CFailedEntryList** ppFailed);

    BOOL OnInitDialog() override;

protected:
    BOOL IsStatusPageActive() const;
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnCancelButton();
    DECLARE_MESSAGE_MAP()
};
