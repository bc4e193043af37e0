// CLxReportCtrl and CLxReportRow: the grid set up as a message-list style report, and its rows.
#pragma once
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridRow.h"

class CLxReportCtrl : public CLxGridCtrl
{
    DECLARE_DYNCREATE(CLxReportCtrl)
public:
    CLxReportCtrl();
    ~CLxReportCtrl() override;

    void OnScaleChanged(double oldScale) override;
    CLxGridRow* CreateGroupRow(LPCTSTR caption) override;
    CLxGridRow* CreateRowObject() override;
    BOOL IsReportStyle() const override { return m_bReportStyle; }
    BOOL IsPreviewEnabled() const override { return IsPreviewOption(); }
    // Margins (left, top, right, bottom) by which a row's rectangle shrinks to its preview text area.
    CRect GetRowPreviewRect(CLxGridRow* row) const override;
    int GetTreeColumnIndent() const override { return 0; }
    int GetGroupingIndent() const override;
    void SetRowHeight() override;
    BOOL CanResizeColumnsOutsideHeader() const override { return FALSE; }
    BOOL IsEditable() const override { return FALSE; }
    void OnColumnsChanged() override;
    // The report still selects whole rows: its constructor turns the setting on, and selection reads the setting.
    BOOL IsWholeRowSelection() const override { return FALSE; }
    BOOL IsSelectionBorderEnabled() const override { return FALSE; }

    // The preview area under each row's items (off by default).
    void EnableReportStyle(BOOL enable = TRUE);
    void SetPreviewLines(int lines);
    int GetPreviewLines() const { return m_nPreviewLines; }
    int GetPreviewAreaHeight() const { return m_nPreviewHeight; }
    void UpdatePreviewIndent();
    // Forgets every row's measured preview height.
    void ResetPreviewHeights();
    // The device context the rows measure their preview texts with; made on first use, owned by the control.
    CDC* GetMeasureDC();

    int m_nPrintPreviewHeight = 0;
    BOOL m_bAutoPreviewIndent = FALSE;
    int m_nPreviewIndent = -1;
    int m_nPreviewRightMargin = -1;
    BOOL m_bCheckBoxesOnItemGroups = FALSE;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    void DeleteMeasureDC();

    BOOL m_bReportStyle = FALSE;
    int m_nPreviewLines = 3;
    int m_nPreviewHeight = 0;
    CClientDC* m_pMeasureDC = nullptr;
    HGDIOBJ m_hMeasureOldFont = nullptr;
};

class CLxReportRow : public CLxGridRow
{
    DECLARE_DYNCREATE(CLxReportRow)
public:
    CLxReportRow();
    // A group row: it shows the name as its caption.
    CLxReportRow(const CString& name, DWORD data);

    CString GetName() override { return m_strName; }
    void SetName(const CString& name) override { m_strName = name; }
    CString GetPreviewText() const override { return m_strPreview; }
    // The grid row's data, described by the preview text instead of the name.
    BOOL SetAccData(CWnd* host, AccessibilityData& data) override;
    void SetPreviewText(const CString& text);
    int GetHierarchyLevel() const override;
    CRect GetTextRect() const override;
    BOOL HasCheckBox() const override;
    BOOL HasItems() const override { return GetItemCount() > 0; }
    CRect GetCheckBoxRect(int indent) const override;
    void CalcPreviewHeight(CRect& rect) override;
    int MeasurePreviewHeight(const CRect& rect);
    void ResetPreviewHeight() { m_nPreviewHeightCache = -1; }

    void OnFillBackground(CDC* pDC, CRect rect, BOOL withUnderline = FALSE) override;
    void OnDrawCaption(CDC* pDC, CRect rect) override;
    void OnDrawPreview(CDC* pDC, CRect rect) override;
    void OnDrawExpandBox(CDC* pDC, CRect rect) override;
    void OnPrintCaption(CDC* pDC, CRect rect) override;

protected:
    CLxReportCtrl* Report() const;
    // Half the difference between a group row and a plain row, not below 0.
    int GroupShift() const;

    CString m_strName;
    CString m_strPreview;
    int m_nPreviewHeightCache = -1;
};
