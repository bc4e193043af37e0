// CLxRibbonStatusBar: a status bar of ribbon elements, a row of panes on the left and the extended panes on the right.
#pragma once
#include "uilib/ribbon/RibbonBar.h"

class CLxRibbonStatusBar : public CLxRibbonBar {
    DECLARE_DYNAMIC(CLxRibbonStatusBar)
public:
    CLxRibbonStatusBar() = default;
    ~CLxRibbonStatusBar() override;

    // Creates the bar docked at the bottom of the frame and makes it the frame's ribbon status bar.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x8000, UINT id = 0xE801) override;

    // ---- Panes ----
    // Adds an element (owned by the bar from now on) to the row on the left, or to the extended area on the right.
    void AddElement(CLxBaseRibbonElement* element);
    void AddExtendedElement(CLxBaseRibbonElement* element);
    // Deletes every pane of both lists.
    void RemoveAll();
    int GetCount() const { return static_cast<int>(elements.GetSize()); }
    CLxBaseRibbonElement* GetElement(int index) const;
    int GetExtendedCount() const { return static_cast<int>(extendedElements.GetSize()); }
    CLxBaseRibbonElement* GetExtendedElement(int index) const;
    // TRUE for an element of the extended (right-hand) list.
    BOOL IsExtendedElement(CLxBaseRibbonElement* element) const;
    // The part of the bar that holds the extended panes, in client coordinates; FALSE (and empty) without one.
    BOOL GetExtendedArea(CRect& area) const;

    // ---- The frame's bottom border ----
    // Set while the bar reaches into the frame's bottom border; a change lays the bar out again. TRUE when it
    // changed.
    BOOL SetBottomFrame(BOOL on);
    BOOL IsBottomFrame() const { return bottomFrame; }

    // ---- Ribbon bar ----
    CLxBaseRibbonElement* HitTest(CPoint point) override;
    void RecalcLayout() override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void PaintBar(CDC* pDC) override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;

    // Set around a hide that lasts only while the backstage view covers the frame.
    BOOL temporaryHide = FALSE;

protected:
    BOOL IsBarElement(CLxBaseRibbonElement* element) const override;
    BOOL HoldsBarElement(CLxBaseRibbonElement* element) const override;

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Lays one list out from x towards limit (leftwards when backwards); a pane that does not fit gets an empty
    // rectangle. Answers where the row ended.
    int LayoutRow(CDC* pDC, CLxRibbonElementArray& row, int x, int limit, int top, int height, BOOL backwards);
    // The pane boundaries of one list, one pixel wide, right of each pane but the last.
    void DrawSeparators(CDC* pDC, const CLxRibbonElementArray& row);

    CLxRibbonElementArray elements;
    CLxRibbonElementArray extendedElements;
    BOOL bottomFrame = FALSE;
    int rowHeight = 0;
    CRect extendedArea;
};
