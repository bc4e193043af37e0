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
    // The grid paints a row without items as a caption across the row. The sorts pass it too (the array sort keeps
    // its place, the row-by-row sort leaves it out): with no values it compares equal to every row, and grouped row
    // by row it would join the first group yet be listed after the last one.
    BOOL HasItems() const override { return FALSE; }
    CRect GetTreeAreaRect(int indent) const override { return CRect(); }
    CRect GetCaptionRect(int indent) const override;
    CRect GetExpandBoxRect(int indent) const override { return CRect(); }
    CRect GetCheckBoxRect(int indent) const override { return CRect(); }

protected:
    CString m_strCaption;
};
