// CLxGridCaptionRow: a row showing one caption across the grid, drawn as a caption bar; never selected or edited.
#pragma once
#include "uilib/grid/GridRow.h"

class CLxGridCaptionRow : public CLxGridRow
{
    DECLARE_SERIAL(CLxGridCaptionRow)
public:
    explicit CLxGridCaptionRow(const CString& caption = CString(), DWORD data = 0);

    const CString& GetCaption() const { return m_strCaption; }

    void OnDrawCaption(CDC* pDC, CRect rect) override;
    void OnPrintCaption(CDC* pDC, CRect rect) override;
    CString GetName() override { return m_strCaption; }
    BOOL OnEdit(LPPOINT point) override { return FALSE; }
    BOOL OnChar(UINT ch) override { return FALSE; }
    void ReadFromArchive(CArchive& ar, BOOL skip) override;
    void WriteToArchive(CArchive& ar) override;
    BOOL CanBeSelected() const override { return FALSE; }
    BOOL HasCheckBox() const override { return FALSE; }
    // No items, so that the row-by-row sort leaves the caption out. Answering TRUE, it would be sorted among the
    // data rows, comparing equal to every one: sorted, it moves from its place to the end of the rows; grouped, it
    // becomes a member of the first group yet is listed after the last group's rows. The grid also paints it as a
    // caption row (the bar is drawn either way).
    BOOL HasItems() const override { return FALSE; }
    CRect GetTreeAreaRect(int indent) const override { return CRect(); }
    CRect GetCaptionRect(int indent) const override;
    CRect GetExpandBoxRect(int indent) const override { return CRect(); }
    CRect GetCheckBoxRect(int indent) const override { return CRect(); }

protected:
    CString m_strCaption;
};
