// CLxDropDownList: a popup list of text lines opened under an owner window, searched by typing.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <ctime>

// The list deletes itself when its window is destroyed. Item i has the command id -200 - i.
class CLxDropDownList : public CWnd {
    DECLARE_DYNAMIC(CLxDropDownList)
public:
    explicit CLxDropDownList(CWnd* owner);
    ~CLxDropDownList() override;

    static int CommandOf(int index) { return -200 - index; }
    static int IndexOf(int command) { return -command - 200; }

    void AddString(LPCTSTR text);
    int GetCount() const;
    // Copies the item's text; leaves text unchanged without such an item.
    void GetText(int index, CString& text) const;
    int GetCurSel();
    // Highlights the item and scrolls it to the top as far as the range allows; negative indexes are ignored.
    void SetCurSel(int index);
    // Opens the list with its top-left corner at the screen point; FALSE when the window cannot be made.
    BOOL Track(int x, int y, CWnd* owner);
    // The first item after `after` whose text begins with the prefix (case ignored); -1 when none.
    int FindPrefix(int after, const CString& prefix) const;
    // Keys of the list: moving the highlight, choosing, closing, typing to search. TRUE when used.
    virtual BOOL HandleKey(UINT key, UINT repeat, UINT flags);

    virtual void OnChooseItem(int command) {}
    virtual void OnChangeHotItem(int index) {}
    virtual int OnDrawItem(CDC* dc, int index, CRect rect, BOOL highlighted);
    virtual CSize GetItemSize(CDC* dc, int index);

    int maxHeight = -1;
    int minWidth = -1;

protected:
    void PostNcDestroy() override;
    int ItemHeight() const;
    int VisibleRows() const;
    int TopRow() const { return topRow; }
    void ScrollTo(int row);
    void Choose(int index);
    BOOL SearchTyped(UINT key);
    void MoveHighlight(int index);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

    CStringArray items;
    int highlighted = -1;
    int rememberedSelection = -1;
    int topRow = 0;
    CWnd* ownerWindow = nullptr;
    CString typedPrefix;
    long lastKeyTime = 0;
};
