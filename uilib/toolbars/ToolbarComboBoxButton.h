// CLxToolbarComboBoxButton: a tool bar button hosting a combo box whose items, selection and text live in the
// button; CLxComboEdit: the separate edit part of an editable combo in the flat look.
#pragma once
#include "uilib/controls/Edit.h"
#include "uilib/toolbars/ToolbarButton.h"

class CLxComboEdit;

// Shared by the edit parts of tool bar buttons: the first popup of the menu resource shown at the point with the
// bar as owner (FALSE when it does not load); Tab to the next control and Escape to the frame (TRUE when handled);
// one mouse-leave request per hover.
BOOL LxShowToolbarEditMenu(CWnd* edit, UINT menuId, CPoint point);
BOOL LxToolbarEditTabOrEscape(CWnd* edit, WPARAM key);
void LxTrackEditMouseLeave(CWnd* edit, BOOL& tracking);
// The label below a hosted control, centred between the control's bottom and the button's, in the state colour.
void LxDrawHostedLabel(CLxToolbarButton& button, CDC* pDC, const CRect& rect, int controlBottom, BOOL highlighted);
// The customise-list entry of a hosted control: the ordinary entry and a framed field in the rest of the row.
CRect LxDrawCustomizeField(CLxToolbarButton& button, CDC* pDC, const CRect& rect, BOOL selected, int minWidth,
                           int inset);

class CLxToolbarComboBoxButton : public CLxToolbarButton {
    DECLARE_SERIAL(CLxToolbarComboBoxButton)
public:
    CLxToolbarComboBoxButton();
    // The style gets WS_CHILD | WS_VISIBLE | WS_VSCROLL; a width of 0 means the default width.
    CLxToolbarComboBoxButton(UINT id, int image, DWORD style = CBS_DROPDOWNLIST, int width = 0);
    ~CLxToolbarComboBoxButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLxToolbarButton& source) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    BOOL OnClick(CWnd* parent, BOOL delayed = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    BOOL CopyToMenuButton(CLxToolbarButton& menuButton) const override;
    void OnPositionChanged() override;
    void OnWidthChanged(int width) override;
    HWND GetControlHwnd() const override;
    BOOL CanBeStretched() const override { return TRUE; }
    BOOL OnControlNotify(LPARAM code) override;
    void OnAddToCustomizePage() override;
    HBRUSH OnControlColor(CDC* pDC) override;
    void OnCancelMode() override;
    void OnFontsChanged() override;
    int DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected) override;
    void OnShow(BOOL show) override;
    void SetStyle(UINT style) override;
    void EnableControl(BOOL enable = TRUE) override;
    BOOL IsControlVisible() const override;
    BOOL IsOwnerOf(HWND window) const override;
    BOOL HasFocus() const override;
    BOOL AddControlToolTip(CWnd* bar, UINT_PTR toolId, LPCTSTR text) const override;
    BOOL FillAccessibilityData(CWnd* window, AccessibilityData& data) override;
    void SetOnGlass(BOOL onGlass) override;

    virtual int AddItem(LPCTSTR text, DWORD_PTR data = 0);
    virtual int AddSortedItem(LPCTSTR text, DWORD_PTR data = 0);
    virtual CComboBox* CreateCombo(CWnd* parent, const CRect& rect);
    virtual CLxComboEdit* CreateEdit(CWnd* parent, const CRect& rect, DWORD style);
    virtual CEdit* GetEditCtrl() const;
    virtual void OnAfterCopyItems() {}
    virtual void OnBeforeClearItems() {}
    virtual int CompareItems(const CString& first, const CString& second) const;
    virtual CString GetPrompt() const { return m_prompt; }

    int GetCount() const { return static_cast<int>(m_itemTexts.GetCount()); }
    int FindItem(LPCTSTR text) const;
    // The item's text (-1: the current one), or null.
    LPCTSTR GetItem(int index = -1) const;
    DWORD_PTR GetItemData(int index = -1) const;
    BOOL SelectItem(int index, BOOL notify = TRUE);
    int GetCurSel() const { return m_selectedIndex; }
    const CString& GetText() const { return m_text; }
    CComboBox* GetComboBox() const { return m_comboWindow; }
    void SetPrompt(LPCTSTR prompt, COLORREF color = (COLORREF)-1);
    void SetContextMenuId(UINT id) { m_contextMenuId = id; }
    UINT GetContextMenuId() const { return m_contextMenuId; }
    void SetDropDownHeight(int height) { m_dropDownHeight = height; }
    int GetWidth() const { return m_width; }
    const CRect& GetComboRect() const { return m_comboRect; }
    const CRect& GetDropButtonRect() const { return m_dropButtonRect; }
    BOOL IsHot() const { return m_hot; }
    COLORREF GetPromptColor() const { return m_promptColor; }
    HFONT GetFontHandle() const;
    // The edit part's text becomes the button's text (Enter in the edit part).
    void SetTextFromEdit(const CString& text) { m_text = text; }
    // Stores the hot flag and repaints the drawn combo when it changes.
    void SetHotEdit(BOOL hot);
    // TRUE when the button counts as disabled (customisation or the disabled style bit).
    BOOL IsDrawnDisabled() const;
    // Set on the stand-in a ribbon edit passes when it draws its drop part: the looks take the edit's colours.
    void SetRibbonEdit(BOOL ribbonEdit) { m_ribbonEdit = ribbonEdit; }
    BOOL IsRibbonEdit() const { return m_ribbonEdit; }

    // Class-wide switches.
    static BOOL FlatLook;
    static BOOL OwnerDrawnCombos;
    static BOOL CenterOnRow;

protected:
    void AdjustRect();
    int AddSortedItemAt(LPCTSTR text, DWORD_PTR data, BOOL sorted);
    void DestroyWindows();
    // Refills the stored texts and data from the combo window.
    void ReadItemsFromWindow();
    // Every other combo button of the command on a live bar.
    void SyncOthers(BOOL selection);
    void InvalidateCombo() const;
    BOOL IsDropped() const;

    DWORD m_comboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST;
    CComboBox* m_comboWindow = nullptr;
    CLxComboEdit* m_editWindow = nullptr;
    CStringList m_itemTexts;
    CList<DWORD_PTR, DWORD_PTR> m_itemData;
    int m_width = 150;
    int m_selectedIndex = -1;
    BOOL m_horizontalBar = TRUE;
    CString m_text;
    CRect m_comboRect;
    CRect m_dropButtonRect;
    int m_dropDownHeight = 150;
    BOOL m_hot = FALSE;
    UINT m_contextMenuId = 0;
    CString m_prompt;
    COLORREF m_promptColor = (COLORREF)-1;
    CFont* m_font = nullptr;
    int m_editHeight = -1;
    BOOL m_ribbonEdit = FALSE;
};

class CLxComboEdit : public CLxEdit {
    DECLARE_DYNAMIC(CLxComboEdit)
public:
    explicit CLxComboEdit(CLxToolbarComboBoxButton& owner);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL IsPromptVisible() override;
    // The prompt inside a one-pixel margin, in the combo's colours and the button's font.
    void OnDrawPrompt(CDC* dc, BOOL drawPrompt, BOOL fromPrint) override;
    afx_msg LRESULT OnSetFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKillFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnChange();
    afx_msg LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Forwards a key to the combo window (the dropped list takes it).
    void ForwardToCombo(const MSG* msg) const;

    CLxToolbarComboBoxButton& m_ownerButton;
    BOOL m_trackingMouse = FALSE;
};
