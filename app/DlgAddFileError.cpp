// The failed-file dialog: a read-only grid of paths and reasons.
#include "framework/Pch.h"
#include "app/DlgAddFileError.h"

#include "app/Resource.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

// Shows files that failed to be added in a two-column read-only grid, path beside reason. The
// caller sets m_ppFailedList before DoModal; OnInitDialog copies the texts into rows once and
// leaves the list unchanged.
CDlgAddFileError::CDlgAddFileError(CWnd* parent)
    : CDialog(IDD_ADD_FILE_ERROR, parent)
{
}

namespace {

void SetTextValue(CLxGridRow* row, int column, const CString& text)
{
    CLxGridItem* item = row->GetItem(column);
    if (item == nullptr)
        return;
    COleVariant value(text);
    item->SetValue(value, FALSE);
}

} // namespace

BOOL CDlgAddFileError::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The grid fills the room between the label and the buttons, measured in this dialog's font.
    CRect label;
    // Control rectangles come in screen coordinates and must be converted before they can place a
    // child window.
    GetDlgItem(IDC_ADD_ERROR_LABEL)->GetWindowRect(&label);
    ScreenToClient(&label);
    CRect ok;
    GetDlgItem(IDOK)->GetWindowRect(&ok);
    ScreenToClient(&ok);
    CRect client;
    GetClientRect(&client);
    CRect gap(0, 0, 4, 4);
    // Turns 4 dialog units into pixels for the current font, so the gap grows with the text.
    MapDialogRect(&gap);
    // The label's left margin is repeated on the right: with the label at 10, the grid ends 10
    // short of the client edge.
    const CRect gridRect(label.left, label.bottom + gap.bottom, client.right - label.left, ok.top - gap.bottom);
    m_wndGrid.Create(WS_CHILD | WS_VISIBLE, gridRect, this, 1);
    m_wndGrid.SetScrollBarsStyle(1);
    // Two equal columns with a little room to spare: a grid 600 wide gives 295 each.
    const int columnWidth = gridRect.Width() / 2 - 5;
    m_wndGrid.InsertColumn(0, L"File Name", columnWidth);
    m_wndGrid.InsertColumn(1, L"Error", columnWidth);
    m_wndGrid.SetReadOnly(TRUE);
    // Both levels are tested, since the caller may pass no list pointer or a pointer to a null
    // list.
    if (m_ppFailedList != nullptr && *m_ppFailedList != nullptr) {
        for (POSITION pos = (*m_ppFailedList)->GetHeadPosition(); pos != nullptr;) {
            const ST_FAILED_ADD_MBOX_FILE_INFO* failed = (*m_ppFailedList)->GetNext(pos);
            CLxGridRow* row = m_wndGrid.CreateRow(m_wndGrid.GetColumnCount());
            SetTextValue(row, 0, failed->m_strPath);
            SetTextValue(row, 1, failed->m_strError);
            // Rows are added with FALSE, and the layout is brought up to date once after the loop.
            m_wndGrid.AddRow(row, FALSE);
        }
        m_wndGrid.AdjustLayout();
    }
    return TRUE;
}
