// CLxEditListBase, CLxEditListBox and CLxEditListEdit: a one-column list under a caption strip of New, Delete,
// Move Up and Move Down buttons, with item names edited in place.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/controls/Edit.h"

class CLxEditListBase;
class CLxListCtrl;

// Standard buttons of the caption strip.
constexpr DWORD kEditListNew = 1;
constexpr DWORD kEditListDelete = 2;
constexpr DWORD kEditListUp = 4;
constexpr DWORD kEditListDown = 8;

// The list view's label edit while an item is renamed.
class CLxEditListEdit : public CLxEdit {
public:
    void OnBrowse() override;

    BOOL editing = FALSE;
    CLxEditListBase* owner = nullptr;

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* position);
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    DECLARE_MESSAGE_MAP()
};

class CLxEditListBase : public CStatic {
    DECLARE_DYNAMIC(CLxEditListBase)
public:
    CLxEditListBase();
    ~CLxEditListBase() override;

    // Adds the standard buttons of the mask (New, Delete, Up, Down); FALSE without a window.
    BOOL SetStandardButtons(DWORD mask = kEditListNew | kEditListDelete | kEditListUp | kEditListDown);
    // A caption button with an image resource, a tooltip, a key (flags FSHIFT, FCONTROL, FALT) and a command.
    BOOL AddButton(UINT imageId, LPCTSTR toolTip = nullptr, WORD key = 0, BYTE keyFlags = 0, int command = 0,
                   LPCTSTR text = nullptr);
    int GetButtonID(int index) const;
    int GetButtonCount() const { return static_cast<int>(buttons.GetCount()); }
    CLxButton* GetButton(int index) const;
    CRect GetCaptionRect() const { return captionRect; }

    virtual int AddItem(const CString& text, DWORD_PTR data = 0, int index = -1) = 0;
    virtual BOOL RemoveItem(int index) = 0;
    virtual int GetCount() const = 0;
    virtual int GetSelItem() const = 0;
    virtual BOOL SelectItem(int index) = 0;
    virtual CString GetItemText(int index) const = 0;
    virtual void SetItemText(int index, const CString& text) = 0;
    virtual DWORD_PTR GetItemData(int index) const = 0;
    virtual void SetItemData(int index, DWORD_PTR data) = 0;
    virtual BOOL EditItem(int index) = 0;
    virtual void OnClickButton(int button);
    virtual void OnKey(WORD key, BYTE flags);
    virtual void OnEndEditLabel(LPCTSTR text);
    virtual int OnGetImage(LVITEM*) { return -1; }
    virtual void OnSelectionChanged() {}
    virtual BOOL OnBeforeRemoveItem(int) { return TRUE; }
    virtual void OnAfterAddItem(int) {}
    virtual void OnAfterRenameItem(int) {}
    virtual void OnAfterMoveItemUp(int) {}
    virtual void OnAfterMoveItemDown(int) {}
    virtual void OnBrowse() {}
    virtual void CreateNewItem();
    virtual HWND GetListHwnd() const = 0;
    virtual CWnd* OnCreateList() = 0;
    virtual void OnSizeList() = 0;
    virtual void OnDrawCaption(CDC* pDC);

    BOOL browseButton = FALSE;
    BOOL greyButtons = FALSE;
    BOOL visualManagerMode = FALSE;

protected:
    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void Init();
    void AdjustLayout();
    void EnableButtons(BOOL enable);
    // The font the strip measures and draws with: the own one, else the parent's.
    HFONT CurrentFont() const;
    // Runs the button whose key word matches, else OnKey.
    void HandleListKey(WORD key);
    void MoveSelected(BOOL up);

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* oldFocus);
    afx_msg void OnEnable(BOOL enable);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CList<CLxButton*, CLxButton*> buttons;
    CList<DWORD, DWORD> buttonKeys;
    CMap<int, int, int, int> buttonIds;
    CSize buttonSize{0, 0};
    CRect captionRect;
    DWORD standardButtons = 0;
    BOOL newItemPending = FALSE;
    CFont font;
    BOOL moving = TRUE;
    CString captionText;
    BOOL useWindowText = TRUE;
};

class CLxEditListBox : public CLxEditListBase {
    DECLARE_DYNAMIC(CLxEditListBox)
public:
    CLxEditListBox();
    ~CLxEditListBox() override;

    int AddItem(const CString& text, DWORD_PTR data = 0, int index = -1) override;
    BOOL RemoveItem(int index) override;
    int GetCount() const override;
    int GetSelItem() const override;
    BOOL SelectItem(int index) override;
    CString GetItemText(int index) const override;
    void SetItemText(int index, const CString& text) override;
    DWORD_PTR GetItemData(int index) const override;
    void SetItemData(int index, DWORD_PTR data) override;
    BOOL EditItem(int index) override;
    HWND GetListHwnd() const override;
    CWnd* OnCreateList() override;
    void OnSizeList() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CLxListCtrl* GetList() const { return list; }
    CLxEditListEdit& GetInPlaceEdit() { return edit; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CLxListCtrl* list = nullptr;
    CPoint clickPoint{-1, -1};
    CLxEditListEdit edit;
};
