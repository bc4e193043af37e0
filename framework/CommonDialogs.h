// CCommonDialog and CFileDialog: the system's open and save dialogs.
#pragma once
#include "framework/Dialog.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;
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
