#include "framework/Dialog.h"
#include "framework/DataExchange.h"
#include "framework/ErrorReport.h"
#include "framework/DialogOwner.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_nIDHelp(0)
    , m_lpszTemplateName(nullptr)
    , m_hDialogTemplate(nullptr)
    , m_lpDialogTemplate(nullptr)
    , m_pParentWnd(nullptr)
    , m_bModal(FALSE)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog()
{
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CDialog()
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
}

CDialog::~CDialog()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

LPCDLGTEMPLATE CDialog::LockTemplate(LPCTSTR lpszTemplateName) const
{
    return static_cast<LPCDLGTEMPLATE>(AfxLockResourceData(lpszTemplateName, RT_DIALOG));
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hWndParent)
{
    // The creation hook binds the object as the window is created; the creation parameter is the
    // fallback that DialogProc binds in WM_INITDIALOG. Either way before OnInitDialog runs.
    HINSTANCE hInst = AfxGetResourceHandle();
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, hWndParent, &CDialog::DialogProc,
        reinterpret_cast<LPARAM>(this));
    AfxUnhookWindowCreate();
    if (hWnd == nullptr)
        return FALSE;
    if (GetSafeHwnd() != hWnd) {
        // Not bound (the procedure never saw WM_INITDIALOG): the window is of no use.
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    LPCDLGTEMPLATE lpTemplate = LockTemplate(lpszTemplateName);
    if (lpTemplate == nullptr)
        return FALSE;
    return CreateIndirect(lpTemplate, m_pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    HWND hWndParent = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    return CreateFromTemplate(lpDialogTemplate, hWndParent);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_hDialogTemplate = nullptr;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    m_lpDialogTemplate = nullptr;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return hDialogTemplate != nullptr;
}

HWND CDialog::PreModal()
{
    HWND hWnd = AfxTopLevelOwner(m_pParentWnd);
    if (hWnd != nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    return hWnd;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    if (lpTemplate == nullptr && m_hDialogTemplate != nullptr)
        lpTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(m_hDialogTemplate));
    if (lpTemplate == nullptr)
        lpTemplate = LockTemplate(m_lpszTemplateName);
    if (lpTemplate == nullptr)
        return -1;

    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }

    m_nModalResult = -1;
    m_bModal = TRUE;
    // Set before creation so that an EndDialog inside OnInitDialog ends the run at once.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateFromTemplate(lpTemplate, hWndParent)) {
        if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if ((GetStyle() & DS_NOIDLEMSG) != 0)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        if (GetSafeHwnd() != nullptr)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == GetSafeHwnd())
        ::SetActiveWindow(hWndParent);
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    if (m_hDialogTemplate != nullptr)
        ::GlobalUnlock(m_hDialogTemplate);
    m_bModal = FALSE;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0)
        EndModalLoop(nResult);
    if (GetSafeHwnd() != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl != nullptr)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

BOOL CDialog::OnInitDialog()
{
    // The template's own strings first, then the controls from the members; a failure leaves the controls as
    // they are.
    RunDialogInitData(m_lpszTemplateName);
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnSetFont(CFont*)
{
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && GetSafeHwnd() != nullptr
        && ::IsDialogMessageW(m_hWnd, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CDialog::HandleInitDialog()
{
    // No C++ exception may leave the dialog procedure.
    try {
        return OnInitDialog();
    } catch (CException* e) {
        AfxReportCaughtError("dialog initialisation");
        e->Delete();
    } catch (...) {
        AfxReportCaughtError("dialog initialisation");
    }
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
    if (pDlg == nullptr) {
        pDlg = reinterpret_cast<CDialog*>(lParam);
        if (pDlg == nullptr || !pDlg->SubclassWindow(hWnd))
            return TRUE;
    }
    return pDlg->HandleInitDialog();
}
