// CLxGridColumnChooser: the floating list of a grid's hidden columns; CLxGridColumnListBox: the list inside it.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/MiniFrame.h"

class CLxGridCtrl;
class CLxGridColumnsInfo;

class CLxGridColumnListBox : public CListBox {
public:
    explicit CLxGridColumnListBox(CLxGridColumnsInfo* columns) : m_pColumns(columns) {}

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    // Puts every hidden column in the list (name, index as item data); answers their number.
    int FillHiddenColumns();
    // The font the list measures and draws with: the grid's own, or its default font.
    CFont* GetListFont() const;
    int GetListItemHeight() const;

    CLxGridColumnsInfo* m_pColumns;
    BOOL m_bThemed = FALSE;
    COLORREF m_clrText = (COLORREF)-1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    CLxGridCtrl* Grid() const;
};

class CLxGridColumnChooser : public CMiniFrameWnd {
public:
    explicit CLxGridColumnChooser(CLxGridColumnsInfo* columns) : m_wndList(columns) {}
    ~CLxGridColumnChooser() override;

    // Creates the window at the rectangle (screen) over the parent; FALSE when it cannot.
    virtual BOOL Create(CLxGridCtrl* grid, const RECT& rect, CWnd* parent);
    int GetListWidth() const;
    // Lists the hidden columns again; without a window nothing happens.
    void UpdateList();
    CLxGridColumnListBox& GetList() { return m_wndList; }
    // Draws the list in the themed or the plain look, repainting it when that changes.
    void SetThemed(BOOL themed);
    BOOL IsListEmpty() const { return m_bListEmpty; }
    const CString& GetEmptyText() const { return m_strEmptyText; }
    // Forgets the grid (the grid is going); the chooser then only goes away.
    void DetachGrid() { m_pGrid = nullptr; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnWindowPosChanged(WINDOWPOS* position);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    // The grid owns and deletes the chooser: the window's end does not.
    void PostNcDestroy() override {}

private:
    void KeepOnScreen();

    CLxGridColumnListBox m_wndList;
    CLxGridCtrl* m_pGrid = nullptr;
    BOOL m_bListEmpty = TRUE;
    CString m_strEmptyText;
};
