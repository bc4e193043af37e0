// CDlgFilter: the export dialog's page of subject, sender and recipient filters.
#pragma once
#include "app/ExportPageDialog.h"
#include "mailbox/ExportFilter.h"
#include "uilib/controls/Static.h"

class CDlgFilter : public CExportPageDialog {
public:
    explicit CDlgFilter(CWnd* parent = nullptr);

    // Trims the active criteria's texts and answers false (after its message) when one is left empty.
    bool ValidateFilter();

    int m_bSubjectActive = 1;
    int m_bToActive = 1;
    int m_bFromActive = 1;
    CString m_strSubject;
    CString m_strFrom;
    CString m_strTo;
    int m_bSubjectExclude = 0;
    int m_bFromExclude = 0;
    int m_bToExclude = 0;
    CLxStatic m_wndHint;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSubjectClicked();
    afx_msg void OnFromClicked();
    afx_msg void OnToClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ToggleCriterion(int& active, int box, int edit, int exclude);
};

// Fills a record fresh from its reset with the page's active criteria.
void FillFilterCriteria(const CDlgFilter& page, CExportFilterCriteria& criteria);
// Adds the ";"-separated values of the text to the list.
void SplitFilterValues(CString text, CStringList& list);
