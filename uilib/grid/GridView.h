// CLxGridView: a document view whose client area is one grid, with the framework's printing routed to the grid.
#pragma once
#include "framework/View.h"

class CLxGridCtrl;

class CLxGridView : public CView {
    DECLARE_DYNCREATE(CLxGridView)
public:
    CLxGridView() = default;
    ~CLxGridView() override;

    // The hosted grid (control id 1); null before the window is created and after it is destroyed.
    CLxGridCtrl* GetGridCtrl() const { return m_pGrid; }

    void OnDraw(CDC* pDC) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* info) override;
    void OnPrint(CDC* pDC, CPrintInfo* info) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* info) override;
    // A new grid object for the view; a derived view answers its own grid class.
    virtual CLxGridCtrl* CreateGrid();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnLookChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int PrintLastRow() const;
    CLxGridCtrl* m_pGrid = nullptr; // owned
};
