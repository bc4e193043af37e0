// The filter page of the export dialog.
#include "framework/Pch.h"
#include "app/DlgFilter.h"

#include "app/Resource.h"
#include "uilib/foundation/GlobalUiData.h"

// Collects the subject, sender and recipient filters of an export. A click on a criterion's box
// flips its active flag and enables or disables its fields. ValidateFilter loads the controls into
// the members and tidies the active texts; FillFilterCriteria then reads only those members, so it
// has to come after. Both split texts with SplitFilterValues and so agree on what counts as a
// keyword.
BEGIN_MESSAGE_MAP(CDlgFilter, CDialog)
    ON_BN_CLICKED(IDC_FILTER_SUBJECT, OnSubjectClicked)
    ON_BN_CLICKED(IDC_FILTER_FROM, OnFromClicked)
    ON_BN_CLICKED(IDC_FILTER_TO, OnToClicked)
END_MESSAGE_MAP()

CDlgFilter::CDlgFilter(CWnd* parent) : CExportPageDialog(IDD_EXPORT_FILTER, parent) {}

void CDlgFilter::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILTER_SUBJECT_TEXT, m_strSubject);
    DDX_Text(pDX, IDC_FILTER_FROM_TEXT, m_strFrom);
    DDX_Text(pDX, IDC_FILTER_TO_TEXT, m_strTo);
    DDX_Check(pDX, IDC_FILTER_SUBJECT_EXCLUDE, m_bSubjectExclude);
    DDX_Check(pDX, IDC_FILTER_FROM_EXCLUDE, m_bFromExclude);
    DDX_Check(pDX, IDC_FILTER_TO_EXCLUDE, m_bToExclude);
    DDX_Control(pDX, IDC_FILTER_HINT, m_wndHint);
}

BOOL CDlgFilter::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The active flags start at 1 and each handler flips its own, so these calls turn them to 0:
    // the page opens with the three boxes unchecked and their fields disabled.
    OnSubjectClicked();
    OnFromClicked();
    OnToClicked();
    m_wndHint.SetFont(&g_globalUiData.boldFont);
    return TRUE;
}

// The flag decides and the box follows: its check mark is set from the flag, whatever the click
// did to it.
void CDlgFilter::ToggleCriterion(int& active, int box, int edit, int exclude)
{
    active = active ? 0 : 1;
    CheckDlgButton(box, active ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(edit)->EnableWindow(active);
    GetDlgItem(exclude)->EnableWindow(active);
}

void CDlgFilter::OnSubjectClicked()
{
    ToggleCriterion(m_bSubjectActive, IDC_FILTER_SUBJECT, IDC_FILTER_SUBJECT_TEXT, IDC_FILTER_SUBJECT_EXCLUDE);
}

void CDlgFilter::OnFromClicked()
{
    ToggleCriterion(m_bFromActive, IDC_FILTER_FROM, IDC_FILTER_FROM_TEXT, IDC_FILTER_FROM_EXCLUDE);
}

void CDlgFilter::OnToClicked()
{
    ToggleCriterion(m_bToActive, IDC_FILTER_TO, IDC_FILTER_TO_TEXT, IDC_FILTER_TO_EXCLUDE);
}

namespace {

// Adds a value as typed; blanks alone are no keyword, since the matching would find them in every text.
void AddFilterValue(const CString& value, CStringList& list)
{
    CString content = value;
    content.Trim();
    if (!content.IsEmpty())
        list.AddTail(value);
}

// Blanks, then ";", then blanks cut from both ends; false, with the text emptied, when no keyword is left
// (separators and blanks alone, such as "; ; ;").
bool TrimFilterText(CString& text)
{
    // One pass of each is not enough: " ; ann ; " becomes "; ann ;", then " ann ", then "ann".
    text.Trim();
    text.Trim(L';');
    text.Trim();
    // Split only to see whether a keyword is left; the list is then dropped.
    CStringList values;
    SplitFilterValues(text, values);
    if (values.IsEmpty())
        text.Empty();
    return !values.IsEmpty();
}

} // namespace

// The first active criterion without a keyword sets the message, and the later ones are then
// neither checked nor trimmed.
bool CDlgFilter::ValidateFilter()
{
    UpdateData(TRUE);
    const wchar_t* message = nullptr;
    if (m_bSubjectActive && !TrimFilterText(m_strSubject))
        message = L"Please enter \"subject name\" to filter items";
    if (message == nullptr && m_bFromActive && !TrimFilterText(m_strFrom))
        message = L"Please enter \"From\" to filter items";
    if (message == nullptr && m_bToActive && !TrimFilterText(m_strTo))
        message = L"Please enter \"T0\" to filter items";
    // Done on failure too and before the message box, so the user sees the field already tidied or
    // emptied.
    UpdateData(FALSE);
    if (message == nullptr)
        return true;
    AfxMessageBox(message, MB_OK);
    return false;
}

// The text is taken by value, so the cutting below leaves the caller's string whole.
void SplitFilterValues(CString text, CStringList& list)
{
    text.Trim(L';');
    int separator;
    // The text never starts with a separator here, so Find gives a position above 0 or -1. With
    // "ann;;bob" it gives 3: "ann" is added, ";;bob" is trimmed to "bob", and the loop ends.
    while ((separator = text.Find(L';')) > 0) {
        CString value = text.Left(separator);
        value.Trim(L';');
        AddFilterValue(value, list);
        text = text.Mid(separator);
        text.Trim(L';');
    }
    // The last value, or the whole text when it has no separator; an empty rest adds nothing.
    AddFilterValue(text, list);
}

// Values are appended and an inactive criterion's part is left as it was, so a record filled
// before would keep its old entries.
void FillFilterCriteria(const CDlgFilter& page, CExportFilterCriteria& criteria)
{
    if (page.m_bSubjectActive) {
        SplitFilterValues(page.m_strSubject, criteria.m_listSubject);
        criteria.m_bSubjectActive = 1;
        // The page stores "exclude" and the record "include", so the flag is inverted: a checked
        // box gives 0.
        criteria.m_bSubjectInclude = page.m_bSubjectExclude ? 0 : 1;
    }
    if (page.m_bFromActive) {
        SplitFilterValues(page.m_strFrom, criteria.m_listFrom);
        criteria.m_bFromActive = 1;
        criteria.m_bFromInclude = page.m_bFromExclude ? 0 : 1;
    }
    if (page.m_bToActive) {
        SplitFilterValues(page.m_strTo, criteria.m_listTo);
        criteria.m_bToActive = 1;
        criteria.m_bToInclude = page.m_bToExclude ? 0 : 1;
    }
}
