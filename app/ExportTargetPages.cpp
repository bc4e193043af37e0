// The export dialog's target pages and their checks.
#include "framework/Pch.h"
#include "app/ExportTargetPages.h"
#include "app/FolderBrowse.h"

#include "app/Resource.h"
#include "export/DlgNewProfileName.h"
#include "export/OutlookProfiles.h"

#include <climits>
#include <shlobj.h>

namespace {

// Backs the export dialog's target pages, each gathering and checking the settings of one kind of
// target. DoDataExchange carries values between the controls and the public members, and
// ValidateTarget refreshes those members, trims where blanks do not count and stops at the first
// message. Where a page offers a choice of store, a fixed table pairs each text with a code, and
// the combo's index is the row number. The profile page also creates, edits and removes Outlook
// profiles, and after a creation or removal it judges the outcome by listing the profiles afresh.
struct ExportInEntry {
    const wchar_t* text;
    int code;
};

// The row number doubles as the combo index, so text and code must stay in one row. The texts are
// in alphabetical order, as the combo expects.
const ExportInEntry kLiveEntries[] = { { L"Live Exchange Mailbox", 1 },
                                       { L"Live Exchange Public Folder", 2 },
                                       { L"Live Exchange Archive Mailbox", 3 } };
// Codes 4 to 6 do not overlap the 0 to 3 of the other two tables, so the number alone still tells
// an Office 365 choice from a live one.
const ExportInEntry kOffice365Entries[] = { { L"Office 365 Mailbox", 4 },
                                            { L"Office 365 Public Folder", 5 },
                                            { L"Office 365 Archive mailbox", 6 } };
// Codes 1 to 3 are shared with the live table; 0 exists only here and, being in the first row, is
// also what a missing selection gives.
const ExportInEntry kProfileEntries[] = { { L"Default Store", 0 },
                                          { L"Mailbox Store", 1 },
                                          { L"Live Exchange Public Folder", 2 },
                                          { L"Live Exchange Archive Mailbox", 3 } };

// Entries at fixed positions (the list is sorted, so insertion keeps the order), the first selected.
template <size_t N>
void FillExportIn(CComboBox& combo, const ExportInEntry (&entries)[N])
{
    // InsertString places the text exactly at index i, whereas AddString could move it in a sorted
    // combo and break the match between index and row.
    for (size_t i = 0; i < N; ++i)
        combo.InsertString(static_cast<int>(i), entries[i].text);
    combo.SetCurSel(0);
}

// Translates the selection into its code. The combo must have been filled from the same table:
// index 2 gives 3 with kLiveEntries but 6 with kOffice365Entries. Without a selection GetCurSel
// returns -1, and the first row's code is used.
template <size_t N>
int SelectedExportInCode(CComboBox& combo, const ExportInEntry (&entries)[N])
{
    const int index = combo.GetCurSel();
    return index >= 0 && index < static_cast<int>(N) ? entries[index].code : entries[0].code;
}

// The result is false in every case, so a check can show its message and fail in a single
// statement.
bool Refuse(const wchar_t* message)
{
    AfxMessageBox(message, MB_OK);
    return false;
}

// Window handles have only 32 significant bits even in 64-bit Windows, so the cast to long loses
// nothing. A null window, or one not yet created, gives 0.
long WindowHandle(const CWnd* window)
{
    return static_cast<long>(reinterpret_cast<LONG_PTR>(window->GetSafeHwnd()));
}

// A profile operation that did not do what was asked, with the engine's reason when it gave one. Told, not passed
// over: after Remove's question, or a New whose name then is not listed, silence would read as done.
void ShowProfileFailure(const CString& text, const CString& reason)
{
    AfxMessageBox(reason.IsEmpty() ? text : text + L"\n" + reason, MB_OK | MB_ICONWARNING);
}

// Whether the name is among the names, compared as the profile removal compares them.
bool IsProfileListed(const CStringList& names, CString name)
{
    // The name came by value, so trimming it leaves the caller's text alone. Both sides are
    // trimmed and case is ignored: "Work " matches "work".
    name.Trim();
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        CString listed = names.GetNext(pos);
        if (listed.Trim().CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

} // namespace

// CDialog's version would offer the message to IsDialogMessage for this page, which would use up
// Tab, Enter and Escape here. Calling the CWnd version directly skips that step.
BOOL CExportPageDialog::PreTranslateMessage(MSG* pMsg)
{
    // Not the page's own dialog keys: the walk goes on to the export dialog.
    return CWnd::PreTranslateMessage(pMsg);
}

bool CExportTargetPage::BrowseForFolder(CString& folder)
{
    return BrowseForFolderPath(GetSafeHwnd(), folder);
}

// .MSG/.EML page.

BEGIN_MESSAGE_MAP(CDlgExportInMSGEMLTarget, CDialog)
    ON_BN_CLICKED(IDC_BROWSE_TARGET, OnBrowseTargetFolder)
END_MESSAGE_MAP()

CDlgExportInMSGEMLTarget::CDlgExportInMSGEMLTarget(CWnd* parent)
    : CExportTargetPage(IDD_EXPORT_MSG_EML_TARGET, parent)
{
}

// One list serves both directions: UpdateData(TRUE) reads the controls into the members,
// UpdateData(FALSE) writes them back. CDialog::OnInitDialog runs the second, which puts the
// members' defaults on the screen.
void CDlgExportInMSGEMLTarget::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TARGET_FOLDER, m_strTargetFolder);
    DDX_Check(pDX, IDC_BY_FOLDER_NAME, m_bByFolderName);
    DDX_Check(pDX, IDC_BY_MESSAGE_DATE, m_bByMessageDate);
}

void CDlgExportInMSGEMLTarget::OnBrowseTargetFolder()
{
    // Reads every field first, because the write-back after a choice refreshes the whole page and
    // would otherwise undo edits not yet read. A cancelled browse writes nothing.
    UpdateData(TRUE);
    if (BrowseForFolder(m_strTargetFolder))
        UpdateData(FALSE);
}

bool CDlgExportInMSGEMLTarget::ValidateTarget()
{
    UpdateData(TRUE);
    m_strTargetFolder.Trim();
    // Shows the trimmed folder before the check, so an entry of blanks alone is visibly empty when
    // the message appears.
    UpdateData(FALSE);
    if (m_strTargetFolder.IsEmpty())
        return Refuse(L"Please select the target folder to save MBOX Items");
    return true;
}

// PST page.

BEGIN_MESSAGE_MAP(CDlgExportInPSTTarget, CDialog)
    ON_BN_CLICKED(IDC_BROWSE_TARGET, OnBrowseTargetFolder)
    ON_BN_CLICKED(IDC_PST_PROTECTED, OnPasswordProtectedClicked)
    ON_BN_CLICKED(IDC_PST_SPLIT, OnSplitClicked)
END_MESSAGE_MAP()

CDlgExportInPSTTarget::CDlgExportInPSTTarget(CWnd* parent)
    : CExportTargetPage(IDD_EXPORT_PST_TARGET, parent)
{
}

// The password and split check boxes are not exchanged here. Their click handlers keep
// m_bPasswordProtected and m_bSplitEnabled, so a change to either flag elsewhere must also set its
// box.
void CDlgExportInPSTTarget::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TARGET_FOLDER, m_strTargetFolder);
    DDX_Check(pDX, IDC_PST_UNICODE, m_bUnicode);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_PST_STORE_NAME, m_strStoreName);
    DDX_Text(pDX, IDC_PST_FILE_NAME, m_strFileName);
    // Last of the values: an edit without a number stops the exchange after the others are read.
    DDX_Text(pDX, IDC_PST_SPLIT_SIZE, m_nSplitSize);
    // The first exchange attaches the combo to its member; later ones find it attached and do
    // nothing, so it does not matter that a bad number in the size edit skips this line.
    DDX_Control(pDX, IDC_PST_SPLIT_UNIT, m_wndSizeUnit);
}

BOOL CDlgExportInPSTTarget::OnInitDialog()
{
    // Must come first: its exchange attaches m_wndSizeUnit, which has no window until then.
    CDialog::OnInitDialog();
    GetDlgItem(IDC_PASSWORD)->EnableWindow(m_bPasswordProtected);
    GetDlgItem(IDC_PST_SPLIT_SIZE)->EnableWindow(m_bSplitEnabled);
    m_wndSizeUnit.EnableWindow(m_bSplitEnabled);
    // The positions carry meaning: ValidateTarget takes index 1 as GB and anything else as MB.
    m_wndSizeUnit.InsertString(0, L"MB");
    m_wndSizeUnit.InsertString(1, L"GB");
    m_wndSizeUnit.SetCurSel(0);
    return TRUE;
}

void CDlgExportInPSTTarget::OnBrowseTargetFolder()
{
    UpdateData(TRUE);
    if (BrowseForFolder(m_strTargetFolder))
        UpdateData(FALSE);
}

void CDlgExportInPSTTarget::OnPasswordProtectedClicked()
{
    // The flag leads and the box follows it. Text already in the password edit stays there when
    // protection is switched off, but PasswordToUse then returns an empty string.
    m_bPasswordProtected = !m_bPasswordProtected;
    CheckDlgButton(IDC_PST_PROTECTED, m_bPasswordProtected ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_PASSWORD)->EnableWindow(m_bPasswordProtected);
}

void CDlgExportInPSTTarget::OnSplitClicked()
{
    // Flips the flag, then brings the box, the size edit and the unit combo into line with it.
    m_bSplitEnabled = m_bSplitEnabled ? 0 : 1;
    CheckDlgButton(IDC_PST_SPLIT, m_bSplitEnabled ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_PST_SPLIT_SIZE)->EnableWindow(m_bSplitEnabled);
    m_wndSizeUnit.EnableWindow(m_bSplitEnabled);
}

bool CDlgExportInPSTTarget::ValidateTarget()
{
    // The split size keeps its value when the edit holds no number, or one too large for it; the checks go on.
    UpdateData(TRUE);
    m_strTargetFolder.Trim();
    UpdateData(FALSE);
    if (m_strTargetFolder.IsEmpty())
        return Refuse(L"Please select the target folder to create a PST file");
    if (m_strFileName.IsEmpty())
        return Refuse(L"Please enter the PST flie name for further process.");
    if (m_strStoreName.IsEmpty())
        return Refuse(L"Please enter the PST store name for further process.");
    if (m_bPasswordProtected && m_strPassword.IsEmpty())
        return Refuse(L"Please enter the password to protect the PST file.");
    // Without splitting, the size is not checked and m_nSplitLimit keeps what an earlier check
    // left in it, so the limit has meaning only together with m_bSplitEnabled.
    if (!m_bSplitEnabled)
        return true;
    if (m_wndSizeUnit.GetCurSel() == 1) {
        if (m_nSplitSize < 1 || m_nSplitSize > 50)
            return Refuse(L"PST file size should be between \"1 GB\" to \"50 GB\".");
        // The cast comes before the multiplication because the product outgrows 32 bits: 50 GB is
        // 53687091200 bytes.
        m_nSplitLimit = static_cast<ULONGLONG>(m_nSplitSize) * 1073741824ULL;
    } else {
        // The upper bound equals the one for GB, as 51200 MB is 50 GB; the lower one allows files
        // from 100 MB, which whole gigabytes cannot express.
        if (m_nSplitSize < 100 || m_nSplitSize > 51200)
            return Refuse(L"PST file size should be between \"100 MB\" to \"51200 MB\".");
        m_nSplitLimit = static_cast<ULONGLONG>(m_nSplitSize) * 1048576ULL;
    }
    return true;
}

// Live Exchange page.

BEGIN_MESSAGE_MAP(CDlgExportInLiveExchTarget, CDialog)
    ON_BN_CLICKED(IDC_HOSTED, OnHostedExchangeClicked)
END_MESSAGE_MAP()

CDlgExportInLiveExchTarget::CDlgExportInLiveExchTarget(CWnd* parent)
    : CExportTargetPage(IDD_EXPORT_LIVE_TARGET, parent)
{
}

void CDlgExportInLiveExchTarget::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EXCHANGE_NAME, m_strExchangeName);
    DDX_Text(pDX, IDC_MAILBOX, m_strMailbox);
    DDX_Check(pDX, IDC_HOSTED, m_bHosted);
    DDX_Text(pDX, IDC_HOSTED_PASSWORD, m_strPassword);
    DDX_Control(pDX, IDC_EXPORT_IN, m_wndExportIn);
}

BOOL CDlgExportInLiveExchTarget::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillExportIn(m_wndExportIn, kLiveEntries);
    // The password controls start disabled, in step with m_bHosted, which starts at 0.
    GetDlgItem(IDC_PASSWORD_LABEL)->EnableWindow(FALSE);
    GetDlgItem(IDC_HOSTED_PASSWORD)->EnableWindow(FALSE);
    return TRUE;
}

void CDlgExportInLiveExchTarget::OnHostedExchangeClicked()
{
    // Asks the button itself, since a click does not change m_bHosted; the member follows at the
    // next UpdateData(TRUE).
    const BOOL hosted = IsDlgButtonChecked(IDC_HOSTED) == BST_CHECKED;
    GetDlgItem(IDC_PASSWORD_LABEL)->EnableWindow(hosted);
    GetDlgItem(IDC_HOSTED_PASSWORD)->EnableWindow(hosted);
    // The same edit holds a mailbox name or an email address depending on the box, so the old
    // entry is cleared whenever its meaning changes.
    SetDlgItemText(IDC_MAILBOX, L"");
    SetDlgItemText(IDC_MAILBOX_LABEL, hosted ? L"Email" : L"Mailbox Name");
}

bool CDlgExportInLiveExchTarget::ValidateTarget()
{
    UpdateData(TRUE);
    m_strExchangeName.Trim();
    m_strMailbox.Trim();
    UpdateData(FALSE);
    bool valid = true;
    // The chain shows at most one message. The mailbox is required either way, but only a hosted
    // one must contain "@" and come with a password.
    if (m_strExchangeName.IsEmpty())
        valid = Refuse(L"Please Enter Exchange Name");
    else if (!m_bHosted && m_strMailbox.IsEmpty())
        valid = Refuse(L"Please Enter User Name");
    else if (m_bHosted && m_strMailbox.IsEmpty())
        valid = Refuse(L"Please Enter User Email Id");
    else if (m_bHosted && m_strMailbox.Find(L'@') < 0)
        valid = Refuse(L"Please Enter User Email Id like \"john.smith@example.com\"");
    else if (m_bHosted && m_strPassword.IsEmpty())
        valid = Refuse(L"Please Enter Hosted Password");
    // Stored even after a refusal, so m_nExportInCode matches the combo whatever the result.
    m_nExportInCode = SelectedExportInCode(m_wndExportIn, kLiveEntries);
    return valid;
}

// Office 365 page.

CDlgExportInOffice365Target::CDlgExportInOffice365Target(CWnd* parent)
    : CExportTargetPage(IDD_EXPORT_OFFICE365_TARGET, parent)
{
}

void CDlgExportInOffice365Target::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_USER_NAME, m_strUserName);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDX_Control(pDX, IDC_EXPORT_IN, m_wndExportIn);
}

BOOL CDlgExportInOffice365Target::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillExportIn(m_wndExportIn, kOffice365Entries);
    return TRUE;
}

bool CDlgExportInOffice365Target::ValidateTarget()
{
    UpdateData(TRUE);
    // Blanks around the name and the password are not part of them: a pasted password often brings one.
    m_strUserName.Trim();
    m_strPassword.Trim();
    // Puts the trimmed name and password back in the edits, so the page shows what was checked.
    UpdateData(FALSE);
    bool valid = true;
    if (m_strUserName.IsEmpty())
        valid = Refuse(L"Please Enter the office365 User Name");
    else if (m_strUserName.Find(L'@') < 0)
        valid = Refuse(L"Please Enter the office365 User Name like \"john.smith@contoso.onmicrosoft.com\"");
    else if (m_strPassword.IsEmpty())
        valid = Refuse(L"Please Enter Office365 user Password");
    m_nExportInCode = SelectedExportInCode(m_wndExportIn, kOffice365Entries);
    return valid;
}

// Profile page.

BEGIN_MESSAGE_MAP(DlgExportInProfileTarget, CDialog)
    ON_BN_CLICKED(IDC_NEW_PROFILE, OnNewProfile)
    ON_BN_CLICKED(IDC_EDIT_PROFILE, OnEditProfile)
    ON_BN_CLICKED(IDC_REMOVE_PROFILE, OnRemoveProfile)
END_MESSAGE_MAP()

DlgExportInProfileTarget::DlgExportInProfileTarget(CWnd* parent)
    : CExportTargetPage(IDD_EXPORT_PROFILE_TARGET, parent)
{
}

// Only controls are attached here. The selected texts are not exchanged, so the other methods ask
// the combos directly.
void DlgExportInProfileTarget::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPORT_IN, m_wndExportIn);
    DDX_Control(pDX, IDC_PROFILE_LIST, m_wndProfiles);
}

BOOL DlgExportInProfileTarget::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillExportIn(m_wndExportIn, kProfileEntries);
    ListProfiles(CString());
    return TRUE;
}

// An empty select picks the default profile and makes the result false, which OnInitDialog
// ignores. Otherwise the refilled combo is searched from the top, ignoring case, for the whole
// name.
bool DlgExportInProfileTarget::ListProfiles(const CString& select)
{
    CLiveTargetEngine engine;
    CStringList names;
    CString defaultName;
    CString error;
    ListOutlookProfiles(engine, names, defaultName, error);
    FillProfileCombo(names, select.IsEmpty() ? defaultName : select);
    return !select.IsEmpty() && m_wndProfiles.FindStringExact(-1, select) != CB_ERR;
}

void DlgExportInProfileTarget::FillProfileCombo(const CStringList& names, const CString& select)
{
    m_wndProfiles.ResetContent();
    // With no names the combo stays empty, its text is empty too, and Edit, Remove and
    // ValidateTarget all stop at their empty-name checks.
    if (names.IsEmpty())
        return;
    int selected = 0;
    int position = 0;
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString& name = names.GetNext(pos);
        // Skipped names do not advance position, so selected is an index into the combo, not the
        // list. For "A", "" and "B" with "B" wanted, B goes in at 1 and 1 is selected. Without a
        // match it stays 0.
        if (name.IsEmpty())
            continue;
        m_wndProfiles.InsertString(position, name);
        if (name == select)
            selected = position;
        ++position;
    }
    m_wndProfiles.SetCurSel(selected);
}

int DlgExportInProfileTarget::AskYesNo(const CString& text)
{
    return ::MessageBoxW(GetSafeHwnd(), text, L"Confirmation", MB_YESNO);
}

// The name is changed only when the dialog ends with OK; after a cancel the caller's text is
// untouched.
bool DlgExportInProfileTarget::AskNewProfileName(CString& name)
{
    CDlgNewProfileName dialog(this);
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.m_strProfileName;
    return true;
}

void DlgExportInProfileTarget::OnNewProfile()
{
    CString name;
    if (!AskNewProfileName(name) || name.IsEmpty())
        return;
    CLiveTargetEngine engine;
    CString error;
    NewProfileWithAccount(engine, name, error, WindowHandle(this));
    // The list tells whether the profile exists now: a failure on the way is not left unsaid.
    if (!ListProfiles(name))
        ShowProfileFailure(L"The profile \"" + name + L"\" could not be created.", error);
}

void DlgExportInProfileTarget::OnEditProfile()
{
    CString name;
    m_wndProfiles.GetWindowText(name);
    if (name.IsEmpty())
        return;
    CLiveTargetEngine engine;
    CString error;
    if (!EditProfileAccounts(engine, name, error, WindowHandle(this)))
        ShowProfileFailure(L"The accounts of the profile \"" + name + L"\" could not be opened.", error);
}

void DlgExportInProfileTarget::OnRemoveProfile()
{
    CString name;
    // Taken before the refill below replaces the combo's content; the same copy serves the
    // question, the removal and the final comparison.
    m_wndProfiles.GetWindowText(name);
    if (name.IsEmpty())
        return;
    CString question = L"Are you sure you want to remove \"<<PROFILE_NAME>>\" Profile?";
    question.Replace(L"<<PROFILE_NAME>>", name);
    if (AskYesNo(question) != IDYES)
        return;
    CLiveTargetEngine engine;
    engine.RemoveSelectedProfile(name);
    CStringList names;
    CString defaultName;
    CString error;
    ListOutlookProfiles(engine, names, defaultName, error);
    // The empty name matches no entry, so the first profile is selected rather than the default
    // one, which only ListProfiles falls back to.
    FillProfileCombo(names, CString());
    if (IsProfileListed(names, name))
        ShowProfileFailure(L"The profile \"" + name + L"\" could not be removed.", error);
}

bool DlgExportInProfileTarget::ValidateTarget()
{
    // No UpdateData is needed, as both values are read straight from the combos. The code is
    // stored before the name check and so is set even when the page is refused.
    m_nExportInCode = SelectedExportInCode(m_wndExportIn, kProfileEntries);
    m_wndProfiles.GetWindowText(m_strProfileName);
    if (m_strProfileName.IsEmpty())
        return Refuse(L"Please Select a profile name from combobox");
    return true;
}
