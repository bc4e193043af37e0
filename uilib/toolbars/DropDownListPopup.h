// CLxDropDownListPopup: the library popup menu that shows an open drop-down list.
#pragma once
#include "uilib/controls/DropDownList.h"
#include "uilib/toolbars/PopupMenu.h"

// Opens at once, without animation and shadow, in list mode (a scroll bar, items as list rows); it shows the list's
// item menu without owning it, and tells the list when its window is gone.
class CLxDropDownListPopup : public CLxPopupMenu, public CLxDropDownListWindow {
    DECLARE_DYNAMIC(CLxDropDownListPopup)
public:
    explicit CLxDropDownListPopup(CLxDropDownList* list);

    // Creates the window at the screen point under the owner; FALSE when it cannot be made (the object is then
    // already gone and the list not told).
    BOOL Open(CPoint at, CWnd* owner);
    CLxDropDownList* GetList() const { return m_list; }
    virtual BOOL ReservedMenuQuery() const { return TRUE; }

    // The drop-down list window.
    CWnd* GetWindow() override { return this; }
    int GetHighlightedItem() override;
    void SelectItem(int index) override;
    BOOL GetItemText(int index, CString& text) override;
    void OnMenuKey(UINT key, UINT repeat, UINT flags) override;
    void MakeVertResizable(int minHeight) override;

    // The popup menu.
    BOOL HasFocusInside() const override;
    void OnChooseItem(UINT command) override;
    void OnChangeHotItem(int index) override;
    CFont* GetMenuFont() override { return nullptr; }
    BOOL MeasureListItem(CDC* pDC, CLxToolbarMenuButton* item, CSize& size) override;
    BOOL DrawListItem(CDC* pDC, CLxToolbarMenuButton* item, const CRect& rect, BOOL highlighted) override;

protected:
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
    void PostNcDestroy() override;

    // Bar button index of a list item (separators not counted), and back; -1 when none.
    int ButtonOfItem(int index) const;
    int ItemOfButton(int button) const;

    CLxDropDownList* m_list;
    BOOL m_tellList = FALSE;
};
