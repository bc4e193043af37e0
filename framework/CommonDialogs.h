// CCommonDialog, CFileDialog, CColorDialog, CPrintDialog and CFindReplaceDialog: the system's common dialogs.
#pragma once
#include "framework/Dialog.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;

    // The system dialog handles its own OK and Cancel buttons.
    void OnOK() override;
    void OnCancel() override;
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is "Text (*.txt)|*.txt|All (*.*)|*.*||"; bVistaStyle is accepted and the explorer dialog is used.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
        DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
        CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    ~CFileDialog() override;

    // IDOK when the user chose a file, IDCANCEL otherwise (also on a dialog failure, see CommDlgExtendedError).
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const;

    // Walks the chosen files (OFN_ALLOWMULTISELECT): full paths in order.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    OPENFILENAMEW m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    CString m_strFilter; // '|' turned into NULs
    CString m_strDefExt;
    CString m_strTitle;
    wchar_t* m_pszFileBuffer;
    DWORD m_nFileBufferSize;
    wchar_t m_szFileTitle[MAX_PATH];
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override;

    // IDOK when the user chose a colour (GetColor), IDCANCEL otherwise.
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
    // The sixteen custom colours shared by every colour dialog of the process.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORW m_cc;
};

// The system's print or print-setup dialog. The object owns the printer DC and the device mode and names that
// its record holds, and frees them when it goes.
class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK when the dialog (or, with PD_RETURNDEFAULT, the default printer) gave an answer, IDCANCEL otherwise
    // (also on a dialog failure, see CommDlgExtendedError).
    INT_PTR DoModal() override;

    PRINTDLGW m_pd;
};

// The modeless find (or find and replace) dialog. Create it with new: it deletes itself when closed.
// The owner receives the registered message FINDMSGSTRING; GetNotifier gives the dialog from its lParam.
class CFindReplaceDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();
    ~CFindReplaceDialog() override;

    BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
        DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);
    static CFindReplaceDialog* PASCAL GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_szFindWhat; }
    CString GetReplaceString() const { return m_szReplaceWith; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACEW m_fr;

protected:
    void PostNcDestroy() override;

    wchar_t m_szFindWhat[128];
    wchar_t m_szReplaceWith[128];
};
