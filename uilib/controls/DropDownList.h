// CLxDropDownList: a popup list of text lines opened under an owner window, searched by typing. Its window is a
// library popup menu in list mode, made by the toolbars area: the popup menu lives above this area, so the list
// cannot derive from it and reaches it through the registered toolbar services.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxDropDownList;

// The popup menu that shows an open drop-down list (one menu item per list item).
class CLxDropDownListWindow {
public:
    virtual CWnd* GetWindow() = 0;
    // The highlighted item, separators not counted; -1 for none.
    virtual int GetHighlightedItem() = 0;
    // Highlights the item and makes it the top row as far as the scroll range allows.
    virtual void SelectItem(int index) = 0;
    // The item's text; FALSE without such an item.
    virtual BOOL GetItemText(int index, CString& text) = 0;
    // The popup menu's own handling of a key: moving the highlight, choosing, closing, access keys.
    virtual void OnMenuKey(UINT key, UINT repeat, UINT flags) = 0;
    // Lets the user drag the open list taller or shorter, not below the height given; lays it out again.
    virtual void MakeVertResizable(int minHeight) = 0;

protected:
    ~CLxDropDownListWindow() = default;
};

// The list deletes itself when its popup window is destroyed. Item i has the command id -200 - i.
class CLxDropDownList : public CObject {
    DECLARE_DYNAMIC(CLxDropDownList)
public:
    explicit CLxDropDownList(CWnd* owner);
    ~CLxDropDownList() override;
    CLxDropDownList(const CLxDropDownList&) = delete;
    CLxDropDownList& operator=(const CLxDropDownList&) = delete;

    static int CommandOf(int index) { return -200 - index; }
    static int IndexOf(int command) { return -command - 200; }

    void AddString(LPCTSTR text);
    int GetCount() const;
    // Copies the text of an item of the open list; leaves text unchanged without such an item.
    void GetText(int index, CString& text) const;
    // The highlighted item while the list is open (remembered), else the remembered one.
    int GetCurSel();
    // Highlights the item of the open list and scrolls it to the top as far as the range allows; negative indexes
    // are ignored. A list that is not open remembers the item for its opening.
    void SetCurSel(int index);
    // Opens the list with its top-left corner at the screen point, its popup under the given window (which also
    // receives its messages); the list's own owner, which gets the typed keys, stays. FALSE when the window cannot
    // be made.
    BOOL Track(int x, int y, CWnd* owner);
    // The first item after `after` whose text begins with the prefix (case ignored); -1 when none.
    int FindPrefix(int after, const CString& prefix) const;
    // Keys of the list: moving the highlight, choosing, closing, typing to search. TRUE when used.
    virtual BOOL HandleKey(UINT key, UINT repeat, UINT flags);

    // The popup window while the list is open, else null.
    CLxDropDownListWindow* GetPopup() const { return popup; }
    HWND GetSafeHwnd() const;
    // Closes the open list (which deletes it); FALSE when it is not open.
    BOOL DestroyWindow();
    CWnd* GetOwnerWindow() const { return ownerWindow; }
    HMENU GetItemMenu() const { return itemMenu.GetSafeHmenu(); }
    int GetRememberedSelection() const { return rememberedSelection; }

    // What the popup window asks of the list.
    virtual BOOL HasFocusInside() const;
    virtual void OnChooseItem(int command) {}
    virtual void OnChangeHotItem(int index) {}
    // Draws one item's text in the colours and font the menu item set up; answers the text's height.
    virtual int OnDrawItem(CDC* dc, CRect rect, int index, const CString& text, BOOL highlighted);
    // One item's size from the size its menu item computed for the text.
    virtual CSize GetItemSize(CDC* dc, int index, CSize textSize);
    // The popup window is gone: the list deletes itself.
    virtual void OnPopupDestroyed();

    int maxHeight = -1;
    int minWidth = -1;

protected:
    BOOL SearchTyped(UINT key);
    BOOL MenuKey(UINT key, UINT repeat, UINT flags);

    CMenu itemMenu;
    int rememberedSelection = -1;
    CWnd* ownerWindow = nullptr;
    CString typedPrefix;
    long lastKeyTime = 0;
    CLxDropDownListWindow* popup = nullptr;
};
