/*
 * Wraps the system property sheet and its pages in window objects. Each page keeps a record whose
 * lParam points back to the page object; the sheet copies these records into one array just before
 * creation, and a page attaches itself to its dialog when WM_INITDIALOG arrives. While the sheet
 * is being created, two thread-local variables carry the object and the wanted style to the system
 * callback. Later, sheet notifications reach the active page, which turns them into overridable
 * calls and records the outcome in the sheet, where DoModal picks it up.
 */
#include "framework/PropertySheet.h"
#include "framework/DialogOwner.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The sheet being created on this thread; its callback binds it to the new window.
thread_local CPropertySheet* t_pSheetInit = nullptr;
// The window style Create asked for ((DWORD)-1: the template's), put into the sheet's dialog template before
// creation (PSCB_PRECREATE) so that a child sheet is a child from its first message on.
thread_local DWORD t_dwCreateStyle = static_cast<DWORD>(-1);

// Edits the template in memory before the system creates the window from it. A modal run leaves
// the style at -1, so its template stays as it is.
void ApplySheetCreateStyle(WORD* dialogTemplate)
{
    if (t_dwCreateStyle == static_cast<DWORD>(-1))
        return;
    // An extended template (1, 0xFFFF) keeps its style after the help id and the extended style.
    const BOOL extended = dialogTemplate[0] == 1 && dialogTemplate[1] == 0xFFFF;
    // A plain template starts with its style, hence offset 0. The extended one has two WORDs (4
    // bytes), the help id (4) and the extended style (4) first, hence 12.
    auto* style = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(dialogTemplate) + (extended ? 12 : 0));
    // These bits must survive the replacement: DS_SETFONT, for one, tells the dialog manager that
    // font data follows the header, and without it the rest of the template would be read wrongly.
    const DWORD dialogBits = *style & (DS_SETFONT | DS_3DLOOK | DS_FIXEDSYS | DS_CONTEXTHELP);
    *style = t_dwCreateStyle | dialogBits | ((t_dwCreateStyle & WS_CHILD) != 0 ? DS_CONTROL : 0);
}

} // namespace

// CPropertyPage

CPropertyPage::CPropertyPage()
    : m_psp()
    , m_bModified(FALSE)
    , m_bFirstSetActive(TRUE)
    , m_pSheet(nullptr)
{
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage()
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage()
{
    Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    // Only this overload sets the help id; a page constructed from a template name leaves it
    // alone.
    m_nIDHelp = nIDTemplate;
    Construct(MAKEINTRESOURCEW(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_lpszTemplateName = lpszTemplateName;
    // Starting from an empty record drops the flags and title of an earlier Construct call.
    m_psp = PROPSHEETPAGEW();
    m_psp.dwSize = sizeof(m_psp);
    m_psp.hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = &CPropertyPage::PageDialogProc;
    // The way back from the system's record to this object; PageDialogProc depends on it.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    // With caption id 0, or a string that can't be loaded, the flag stays off and the tab shows
    // the title from the dialog template.
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        // Points into m_strCaption's buffer and goes stale if that string changes, which is why
        // BuildHeader sets the title pointer again in its copies.
        m_psp.pszTitle = m_strCaption;
    }
}

// Needed only to attach the page object. After SubclassWindow the object's own window procedure
// sees messages first, and FALSE here leaves the others to the default dialog handling.
INT_PTR CALLBACK CPropertyPage::PageDialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pPSP = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
    auto* pPage = pPSP != nullptr ? reinterpret_cast<CPropertyPage*>(pPSP->lParam) : nullptr;
    if (pPage == nullptr)
        return TRUE;
    // A window already attached to this page is not subclassed a second time.
    if (CWnd::FromHandlePermanent(hWnd) != pPage && !pPage->SubclassWindow(hWnd))
        return TRUE;
    // HandleInitDialog fills the controls, so the first OnSetActive after each window creation
    // must not load them again.
    pPage->m_bFirstSetActive = TRUE;
    return pPage->HandleInitDialog();
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The flag is kept even without a window; the sheet's Apply button is updated only once both
    // sheet and page have one.
    m_bModified = bChanged;
    if (m_pSheet == nullptr || m_pSheet->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (bChanged)
        PropSheet_Changed(m_pSheet->GetSafeHwnd(), m_hWnd);
    else
        PropSheet_UnChanged(m_pSheet->GetSafeHwnd(), m_hWnd);
}

// From the second activation on, the controls are reloaded from the members, so changes made
// meanwhile by other pages show up. FALSE refuses the activation and is sent to the sheet as -1.
BOOL CPropertyPage::OnSetActive()
{
    // OnInitDialog loaded the controls the first time.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// Moves the control contents into the members. When validation fails, the FALSE from UpdateData
// keeps the user on this page.
BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

// Doesn't call UpdateData itself: the system sends PSN_KILLACTIVE to the active page before
// PSN_APPLY, so OnKillActive has already taken the data.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    m_bModified = FALSE;
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

// The value goes to the wizard unchanged: 0 moves on, -1 stays, and a page's dialog resource id
// jumps to that page. The same holds for OnWizardNext.
LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    // The system sends no kill-active before finishing: the last page's data is taken here.
    return OnKillActive();
}

// TRUE means the code was handled and *pResult holds the answer for the sheet; with FALSE,
// OnNotify passes the message to CDialog.
BOOL CPropertyPage::HandleSheetNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE; // TRUE keeps the page
        return TRUE;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        // A refused apply records nothing. The latest record counts: Apply followed by Cancel
        // stores IDOK, then IDCANCEL, and DoModal returns IDCANCEL.
        if (*pResult == PSNRET_NOERROR && m_pSheet != nullptr)
            m_pSheet->RecordResult(IDOK);
        return TRUE;
    case PSN_RESET:
        OnReset();
        if (m_pSheet != nullptr)
            m_pSheet->RecordResult(IDCANCEL);
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = OnQueryCancel() ? FALSE : TRUE; // TRUE keeps the sheet open
        return TRUE;
    case PSN_WIZBACK:
        *pResult = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH: {
        BOOL bFinish = OnWizardFinish();
        *pResult = bFinish ? FALSE : TRUE; // TRUE keeps the wizard open
        if (bFinish && m_pSheet != nullptr)
            m_pSheet->RecordResult(ID_WIZFINISH);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Only notifications from the sheet, the page's parent, are translated; those from the page's
    // own controls go to the base class.
    if (pNMHDR != nullptr && pNMHDR->hwndFrom == ::GetParent(m_hWnd)) {
        // No C++ exception may leave the window procedure.
        try {
            // A dialog gives its answer to a notification through DWLP_MSGRESULT, so the result is
            // stored there as well as in *pResult.
            if (HandleSheetNotify(pNMHDR, pResult)) {
                ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, *pResult);
                return TRUE;
            }
        } catch (CException* e) {
            e->Delete();
            *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// CPropertySheet

CPropertySheet::CPropertySheet()
    : m_psh()
    , m_pParentWnd(nullptr)
    , m_bStacked(TRUE)
    , m_bModeless(FALSE)
    , m_pPageRecords(nullptr)
    , m_bResultFixed(FALSE)
{
    Construct(static_cast<LPCTSTR>(nullptr));
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet()
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet()
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // The window must go while the object it is attached to still exists.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    FreeHeader();
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString caption;
    caption.LoadString(nIDCaption);
    Construct(static_cast<LPCTSTR>(caption), pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    // Wizard flags outlive the reset below, so a sheet put into wizard mode stays a wizard when
    // Construct is called again.
    DWORD dwWizard = m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE);
    m_psh = PROPSHEETHEADERW();
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | dwWizard;
    m_psh.pfnCallback = &CPropertySheet::SheetCallback;
    m_psh.nStartPage = iSelectPage;
    m_strCaption = pszCaption;
    m_pParentWnd = pParentWnd;
}

// Before creation the page is only listed, and BuildHeader makes its record later; a live sheet
// gets the page at once. The list holds plain pointers and the sheet doesn't delete pages, so a
// page must outlive its time in the sheet.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    m_pages.Add(pPage);
    pPage->m_pSheet = this;
    if (GetSafeHwnd() != nullptr) {
        PROPSHEETPAGEW psp = pPage->m_psp;
        psp.lParam = reinterpret_cast<LPARAM>(pPage);
        // The system copies the record, so a local one is enough.
        if (HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&psp))
            PropSheet_AddPage(m_hWnd, hPage);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    // The system sheet is told first, while nPage still means the same page in its list and in
    // m_pages.
    if (GetSafeHwnd() != nullptr)
        PropSheet_RemovePage(m_hWnd, nPage, nullptr);
    GetPage(nPage)->m_pSheet = nullptr;
    m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.GetSize());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return static_cast<CPropertyPage*>(m_pages.GetAt(nPage));
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i) == pPage)
            return i;
    }
    return -1;
}

// Without a window this is the page the sheet will start on. With one it is the system's current
// page, or -1 when there is none, which GetActivePage turns into null.
int CPropertySheet::GetActiveIndex() const
{
    if (GetSafeHwnd() == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    HWND hPage = PropSheet_GetCurrentPageHwnd(m_hWnd);
    return hPage != nullptr ? static_cast<int>(PropSheet_HwndToIndex(m_hWnd, hPage)) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    // Before creation the choice is stored as the start page and takes effect when the window is
    // made.
    if (GetSafeHwnd() == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return PropSheet_SetCurSel(m_hWnd, nullptr, nPage) != FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    // A page that is not in this sheet gives index -1, which the other overload rejects with
    // FALSE.
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    if (GetSafeHwnd() != nullptr)
        PropSheet_SetTitle(m_hWnd, nStyle, static_cast<LPCTSTR>(m_strCaption));
    else
        m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
}

HWND CPropertySheet::GetTabControl() const
{
    return GetSafeHwnd() != nullptr ? PropSheet_GetTabControl(m_hWnd) : nullptr;
}

void CPropertySheet::SetWizardMode()
{
    m_psh.dwFlags |= PSH_WIZARD;
}

BOOL CPropertySheet::IsWizard() const
{
    return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE)) != 0;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    // Posted rather than sent, so that a call from OnSetActive takes effect after the sheet has
    // finished switching pages.
    if (GetSafeHwnd() != nullptr)
        ::PostMessageW(m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    if (GetSafeHwnd() != nullptr)
        PropSheet_SetFinishText(m_hWnd, lpszText);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    // TRUE says only that the press was posted to a live window, not that the button has acted.
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    ::PostMessageW(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    // Fixes the result, so that an apply, reset or finish arriving later can't replace it through
    // RecordResult. BuildHeader lifts this for the next run.
    m_bResultFixed = TRUE;
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_bModeless) {
        DestroyWindow();
        return;
    }
    // A modal sheet is only hidden here; DoModal destroys the window once its loop has returned.
    EndModalLoop(nEndID);
    ShowWindow(SW_HIDE);
}

void CPropertySheet::RecordResult(int nResult)
{
    if (!m_bResultFixed)
        m_nModalResult = nResult;
}

void CPropertySheet::FreeHeader()
{
    delete[] m_pPageRecords;
    // Clearing the pointer and count makes repeated calls harmless, as when the destructor runs
    // after DoModal.
    m_pPageRecords = nullptr;
    m_psh.ppsp = nullptr;
    m_psh.nPages = 0;
}

void CPropertySheet::BuildHeader()
{
    FreeHeader();
    int nPages = GetPageCount();
    // The system wants all records in one contiguous array. With no pages, one blank record is
    // allocated but nPages stays 0.
    m_pPageRecords = new PROPSHEETPAGEW[nPages > 0 ? nPages : 1]();
    for (int i = 0; i < nPages; ++i) {
        CPropertyPage* pPage = GetPage(i);
        pPage->m_pSheet = this;
        m_pPageRecords[i] = pPage->m_psp;
        m_pPageRecords[i].lParam = reinterpret_cast<LPARAM>(pPage);
        if ((m_pPageRecords[i].dwFlags & PSP_USETITLE) != 0)
            m_pPageRecords[i].pszTitle = pPage->m_strCaption;
    }
    m_psh.ppsp = m_pPageRecords;
    m_psh.nPages = static_cast<UINT>(nPages);
    m_psh.pszCaption = m_strCaption;
    m_psh.hInstance = AfxGetResourceHandle();
    // A start page beyond the list falls back to the first: with 3 pages, index 5 becomes 0, while
    // 2 is kept.
    if (m_psh.nStartPage >= static_cast<UINT>(nPages))
        m_psh.nStartPage = 0;
    // PSH_MODELESS makes PropertySheetW return the window handle at once, which CreateSheetWindow
    // needs for modal runs too.
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MODELESS;
    m_bResultFixed = FALSE;
    // The answer if the sheet ends without any page recording a result.
    m_nModalResult = IDCANCEL;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM lParam)
{
    if (message == PSCB_PRECREATE) {
        if (t_pSheetInit != nullptr && lParam != 0)
            ApplySheetCreateStyle(reinterpret_cast<WORD*>(lParam));
        return 0;
    }
    if (message != PSCB_INITIALIZED)
        return 0;
    CPropertySheet* pSheet = t_pSheetInit;
    // Cleared before OnInitDialog runs, so that a sheet created from there can use the variable
    // for itself.
    t_pSheetInit = nullptr;
    if (pSheet == nullptr || !pSheet->SubclassWindow(hWnd))
        return 0;
    if (!pSheet->m_bStacked) {
        HWND hTab = PropSheet_GetTabControl(hWnd);
        if (hTab != nullptr)
            ::SetWindowLongW(hTab, GWL_STYLE, (::GetWindowLongW(hTab, GWL_STYLE) & ~TCS_MULTILINE) | TCS_SINGLELINE);
    }
    // No C++ exception may leave the callback.
    try {
        pSheet->OnInitDialog();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return 0;
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

HWND CPropertySheet::OwnerWindow() const
{
    return AfxTopLevelOwner(m_pParentWnd);
}

BOOL CPropertySheet::CreateSheetWindow(HWND hWndOwner)
{
    // The system sheet is always created modeless; a modal run is the framework's modal loop,
    // so that messages pass through PreTranslateMessage and EndDialog can end it.
    BuildHeader();
    m_psh.hwndParent = hWndOwner;
    t_pSheetInit = this;
    HWND hWnd = reinterpret_cast<HWND>(::PropertySheetW(&m_psh));
    // Cleared again in case creation failed before the callback could take it.
    t_pSheetInit = nullptr;
    // Success requires that the callback attached this object to the new window; a window left
    // without its object is destroyed.
    if (hWnd != nullptr && GetSafeHwnd() == hWnd)
        return TRUE;
    if (hWnd != nullptr)
        ::DestroyWindow(hWnd);
    return FALSE;
}

INT_PTR CPropertySheet::DoModal()
{
    if (GetSafeHwnd() != nullptr)
        return -1;
    HWND hWndOwner = OwnerWindow();
    BOOL bEnableOwner = FALSE;
    // An owner that was already disabled, for instance by an outer modal window, is left alone and
    // so is not enabled afterwards.
    if (hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = TRUE;
    }
    m_bModeless = FALSE;
    // Set before creation so that an EndDialog during initialisation ends the run at once.
    m_nFlags |= WF_CONTINUEMODAL;
    BOOL bCreated = CreateSheetWindow(hWndOwner);
    if (bCreated && ContinueModal())
        RunModalLoop(MLF_SHOWONIDLE);
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The owner is enabled before the sheet is destroyed; otherwise Windows could pass the
    // activation to a different window.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    // The system sheet may already have given up the activation when it ended (Cancel hides it), while the
    // owner was still disabled: then no window is active and the owner takes it back.
    const HWND hWndActive = ::GetActiveWindow();
    if (hWndOwner != nullptr && GetSafeHwnd() != nullptr && (hWndActive == m_hWnd || hWndActive == nullptr))
        ::SetActiveWindow(hWndOwner);
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    FreeHeader();
    return bCreated ? m_nModalResult : -1;
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // OK, Cancel or Finish ended the system sheet: it has no current page any more.
    return GetSafeHwnd() != nullptr && PropSheet_GetCurrentPageHwnd(m_hWnd) != nullptr;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    // A null parent keeps the one given to Construct.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    m_bModeless = TRUE;
    t_dwCreateStyle = dwStyle;
    // Uses the given parent itself instead of its top-level owner as DoModal does, because a child
    // sheet has to sit inside that window.
    const BOOL bCreated = CreateSheetWindow(m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr);
    // Reset on success and failure alike, or the next sheet on this thread would inherit the
    // style.
    t_dwCreateStyle = static_cast<DWORD>(-1);
    if (!bCreated)
        return FALSE;
    if (dwStyle != static_cast<DWORD>(-1))
        ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(dwStyle));
    // Extended bits are added to those the system chose, whereas the style above is replaced as a
    // whole.
    if (dwExStyle != 0)
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | dwExStyle));
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // The sheet gets the message first for its keyboard handling, such as Tab and Ctrl+Tab. TRUE
    // means it has been processed and must not be dispatched again.
    if (GetSafeHwnd() != nullptr && PropSheet_IsDialogMessage(m_hWnd, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}
