// The two small windows of a header item drag: the floating image of the item and the insertion marker.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxGridCtrl;

// The dragged header item, following the cursor; it deletes itself with its window.
class CLxHeaderItemDragWnd : public CWnd {
public:
    CLxHeaderItemDragWnd() = default;
    virtual BOOL Create(CLxGridCtrl* grid, int column);

    // Whether the cursor is over a place that takes the drop (else the window shows no cursor).
    BOOL m_bOverTarget = TRUE;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
    // The grid forgets the window (which may go first, with the frame that owns it), then it is deleted.
    void PostNcDestroy() override;

    CLxGridCtrl* m_pGrid = nullptr;
    int m_nColumn = -1;
    BOOL m_bFromList = FALSE; // a group-by box or column chooser item: drawn as a framed caption
};

// The red arrows above and below the header at the insertion place; it deletes itself with its window.
class CLxHeaderItemDropWnd : public CWnd {
public:
    CLxHeaderItemDropWnd() = default;
    virtual BOOL Create(int headerHeight);
    // Shows the arrows centred on a screen point.
    void Show(CPoint screenPoint);
    void Hide();

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
    void PostNcDestroy() override { delete this; }
};

// The cursors of a header drag: the column goes (dragged off the header), or nothing may be dropped here.
HCURSOR LxColumnRemovalCursor();
HCURSOR LxNoDropCursor();
