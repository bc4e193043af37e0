// CLxHeaderCtrl: a column header painted item by item through the visual manager, with hot tracking,
// a pressed look and sort arrows.
#pragma once
#include "framework/Controls.h"
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <map>

class CLxHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CLxHeaderCtrl)
public:
    CLxHeaderCtrl();
    ~CLxHeaderCtrl() override;

    // Draws one item, or with item -1 the strip right of the last one.
    virtual void OnDrawItem(CDC* pDC, int item, CRect rect, BOOL pressed, BOOL highlighted);
    virtual void OnFillBackground(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect arrow);
    virtual void OnDraw(CDC* pDC);

    // A negative column removes every mark; without multipleSort a mark replaces the others.
    void SetColumnSortState(int column, BOOL ascending, BOOL add = FALSE);
    // +1 ascending, -1 descending, 0 none.
    int GetColumnSortState(int column) const;
    // Selects the header's font; answers the font it replaced.
    HFONT SelectItemFont(CDC* pDC);

    BOOL visualManagerMode = FALSE;
    std::map<int, int> sortStates;
    BOOL mousePressed = FALSE;
    BOOL printingClient = FALSE;
    BOOL multipleSort = FALSE;
    BOOL arrowAscending = TRUE;
    int hotItem = -1;
    BOOL mouseTracked = FALSE;
    BOOL inDialog = FALSE;
    HFONT font = nullptr;

protected:
    void PreSubclassWindow() override;
    void DetectDialogParent();
    void Repaint();
    // The item's image, bitmap and label inside what the look and the arrow left of the rectangle.
    void DrawItemContent(CDC* pDC, int item, CRect rect, BOOL pressed, BOOL highlighted);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
