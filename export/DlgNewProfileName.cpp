// CDlgNewProfileName: the new-profile name dialog.
#include "export/DlgNewProfileName.h"
#include "export/ExportResource.h"
#include "export/OutlookProfiles.h"

// Asks for a profile name and closes with IDOK only once the name passes. OnOK reads the edit
// field, lists the existing Outlook profiles and lets RefusalText judge the name; a refusal is
// shown in a message box and the dialog stays open for another try.
IMPLEMENT_DYNAMIC(CDlgNewProfileName, CDialog)

CDlgNewProfileName::CDlgNewProfileName(CWnd* parent) : CDialog(IDD_NEW_PROFILE_NAME, parent) {}

CDlgNewProfileName::~CDlgNewProfileName() = default;

void CDlgNewProfileName::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_PROFILE_NAME, m_strProfileName);
}

BOOL CDlgNewProfileName::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // The template's position is relative to the owner's top-left corner: the dialog opens centred on it instead.
    CenterWindow();
    return result;
}

CString CDlgNewProfileName::RefusalText(CString& name, const CStringList& existingNames)
{
    name.Trim();
    if (name.IsEmpty())
        return L"Please Enter Profile Name";
    for (POSITION pos = existingNames.GetHeadPosition(); pos != nullptr;) {
        const CString& existing = existingNames.GetNext(pos);
        // "outlook " is trimmed to "outlook" and so collides with an existing "Outlook".
        if (existing.CompareNoCase(name) == 0)
            return L"Profile Name Exist";
    }
    return CString();
}

void CDlgNewProfileName::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CStringList names;
    m_strProfileName.Trim();
    // A blank name is refused whatever profiles exist, so the listing is skipped for it.
    if (!m_strProfileName.IsEmpty()) {
        CLiveTargetEngine engine;
        CString defaultName;
        CString errorText;
        ListOutlookProfiles(engine, names, defaultName, errorText);
    }
    CString refusal = RefusalText(m_strProfileName, names);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        return;
    }
    // The base OnOK would run UpdateData again and overwrite the trimmed member with the raw text
    // of the field.
    EndDialog(IDOK);
}

void CDlgNewProfileName::OnCancel()
{
    CDialog::OnCancel();
}
