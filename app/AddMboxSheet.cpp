// The Add wizard's sheet, its client page and its status page.
#include "framework/Pch.h"
#include "app/AddMboxSheet.h"
#include "app/FolderBrowse.h"

#include "app/AddWizardResource.h"
#include "app/DlgAddFileError.h"

#include <commdlg.h>
#include <shlobj.h>
#include <vector>

CString VariantToText(const VARIANT& value)
{
    if (value.vt == VT_BSTR)
        return CString(value.bstrVal);
    // A value that cannot be text gives an empty text rather than an error across the window procedure.
    COleVariant text;
    if (FAILED(::VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR)))
        return CString();
    return CString(text.bstrVal);
}

// ---- Client page ----

CAddMboxTypePage::CAddMboxTypePage(AddMboxRequest* request)
    : CPropertyPage(IDD_ADD_MBOX_TYPE), m_nClient(0), m_pRequest(request)
{
}

void CAddMboxTypePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ADD_CLIENT_FIRST, m_nClient);
}

BOOL CAddMboxTypePage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

LRESULT CAddMboxTypePage::OnWizardNext()
{
    // Next comes before the page's kill-active exchange, so the choice is read here.
    UpdateData(TRUE);
    m_pRequest->m_nClientIndex = m_nClient;
    return CPropertyPage::OnWizardNext();
}

// ---- Status page ----

CAddMboxStatusPage::CAddMboxStatusPage() : CPropertyPage(IDD_ADD_MBOX_STATUS) {}

// ---- Sheet ----

BEGIN_MESSAGE_MAP(CAddMboxSheet, CPropertySheet)
    ON_WM_SYSCOMMAND()
    ON_COMMAND(IDCANCEL, OnCancelButton)
END_MESSAGE_MAP()

CAddMboxSheet::CAddMboxSheet(CWnd* parent)
    : CPropertySheet(L"Add MBOX", parent), m_pTypePage(new CAddMboxTypePage(&m_request)),
      m_pFilePage(new CAddMboxFilePage(&m_request)), m_pStatusPage(new CAddMboxStatusPage)
{
    AddPage(m_pTypePage);
    AddPage(m_pFilePage);
    AddPage(m_pStatusPage);
    SetWizardMode();
}

CAddMboxSheet::~CAddMboxSheet()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    delete m_pTypePage;
    delete m_pFilePage;
    delete m_pStatusPage;
}

BOOL CAddMboxSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    SetWindowText(L"Add MBOX");
    return TRUE;
}

BOOL CAddMboxSheet::IsStatusPageActive() const
{
    return GetSafeHwnd() != nullptr && GetActivePage() == m_pStatusPage;
}

void CAddMboxSheet::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_CLOSE && IsStatusPageActive())
        return;
    CPropertySheet::OnSysCommand(nID, lParam);
}

void CAddMboxSheet::OnCancelButton()
{
    if (IsStatusPageActive())
        return;
    // Ends a modal run with Cancel and destroys a modeless sheet; pressing the sheet's own Cancel button
    // again from here could come back to this handler.
    EndDialog(IDCANCEL);
}

int CAddMboxSheet::AskQuestion(const CString& text)
{
    return MessageBox(text, L"Confirmation", MB_YESNO);
}

bool CAddMboxSheet::ChooseFiles(CStringArray& paths)
{
    const DWORD kBufferChars = 65536;
    std::vector<wchar_t> chars(kBufferChars, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_pFilePage->GetSafeHwnd();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = chars.data();
    ofn.nMaxFile = kBufferChars;
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
    if (!::GetOpenFileNameW(&ofn))
        return false;
    if (ofn.nFileOffset == 0 || ofn.nFileOffset >= kBufferChars)
        return true;
    // One file: its full path; several: the folder, then the names, each ended by a zero.
    chars[ofn.nFileOffset - 1] = L'\0';
    CString folder(chars.data());
    if (folder.Right(1) != L"\\")
        folder += L"\\";
    for (const wchar_t* name = chars.data() + ofn.nFileOffset; *name != L'\0'; name += wcslen(name) + 1)
        paths.Add(folder + name);
    return true;
}

bool CAddMboxSheet::ChooseFolder(CString& folder)
{
    return BrowseForFolderPath(m_pFilePage->GetSafeHwnd(), folder);
}

void CAddMboxSheet::ShowFailedFiles(CFailedEntryList** ppFailed)
{
    CDlgAddFileError dialog(m_pFilePage);
    dialog.m_ppFailedList = ppFailed;
    dialog.DoModal();
}
