// CDialog: modal and modeless dialogs built from dialog templates.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless creation from a template resource; the window is destroyed with DestroyWindow.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Prepares DoModal to run from a template in memory (the caller keeps it alive).
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally with its owner disabled; returns the EndDialog result, -1 on failure.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    void MapDialogRect(LPRECT lpRect) const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    // IDOK: UpdateData(TRUE) then EndDialog(IDOK). IDCANCEL: EndDialog(IDCANCEL).
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The dialog procedure shared by dialogs and property pages: starts OnInitDialog.
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nIDHelp;
    LPCTSTR m_lpszTemplateName; // name or MAKEINTRESOURCE id
    HGLOBAL m_hDialogTemplate; // indirect template handle
    LPCDLGTEMPLATE m_lpDialogTemplate; // indirect template
    CWnd* m_pParentWnd;

protected:
    // The owner a modal run disables: the parent's top-level window or the main window.
    HWND PreModal();
    BOOL CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndParent);
    // The template DoModal and Create use; nullptr when the resource is missing.
    LPCDLGTEMPLATE LockTemplate(LPCTSTR lpszTemplateName) const;
    BOOL HandleInitDialog();

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bModal;
};
