// CPropertyPage and CPropertySheet: tabbed and wizard sheets over the system property sheet.
#pragma once
#include "framework/Dialog.h"

#ifndef ID_WIZBACK
#define ID_WIZBACK 0x3023
#endif
#ifndef ID_WIZNEXT
#define ID_WIZNEXT 0x3024
#endif
#ifndef ID_WIZFINISH
#define ID_WIZFINISH 0x3025
#endif
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // Enables the sheet's Apply button (TRUE) while the page has unapplied changes.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const { return m_pSheet; }

    virtual BOOL OnSetActive();
    // Exchanges data out of the page; FALSE keeps the page active.
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();
    // The page to move to: 0 the next one, -1 stay, or a template id.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // TRUE lets the wizard finish.
    virtual BOOL OnWizardFinish();

    // Answers one PSN_ notification from the sheet; FALSE for codes the page does not know.
    BOOL HandleSheetNotify(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    PROPSHEETPAGEW m_psp;
    CString m_strCaption;

protected:
    // The page's dialog procedure: binds the page (lParam of its PROPSHEETPAGE) in WM_INITDIALOG.
    static INT_PTR CALLBACK PageDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL m_bModified;
    BOOL m_bFirstSetActive;
    CPropertySheet* m_pSheet;
    friend class CPropertySheet;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    HWND GetTabControl() const;
    // Stacked (multi-line) tabs, the default, or one scrolling row of tabs; set before creation.
    void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }

    // Modal run with the owner disabled; IDOK, IDCANCEL, ID_WIZFINISH for a wizard that finished, or the
    // EndDialog code; -1 when the sheet could not be created.
    virtual INT_PTR DoModal();
    // Modeless creation; the sheet is closed with DestroyWindow.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

    void SetWizardMode();
    BOOL IsWizard() const;
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    BOOL PressButton(int nButton);
    void EndDialog(int nEndID);

    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;

    PROPSHEETHEADERW m_psh;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bStacked;
    BOOL m_bModeless;

protected:
    // Fills m_psh with the pages' PROPSHEETPAGE records for one creation.
    void BuildHeader();
    // Creates the system sheet (modeless) and binds it to this object.
    BOOL CreateSheetWindow(HWND hWndOwner);
    // The owner of a run: the parent's top-level window, else the main window.
    HWND OwnerWindow() const;
    void FreeHeader();
    // Remembers how the run ended (IDOK, IDCANCEL, ID_WIZFINISH) unless EndDialog fixed it.
    void RecordResult(int nResult);
    int GetModalResult() const { return m_nModalResult; }
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);

    CPtrArray m_pages;
    PROPSHEETPAGEW* m_pPageRecords;
    BOOL m_bResultFixed;
    friend class CPropertyPage;
};
