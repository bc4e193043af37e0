// CLxToolbarEditBoxButton: a tool bar button hosting a single-line edit whose text lives in the button and is
// shared between the buttons of the command; CLxToolbarEditCtrl: that edit.
#pragma once
#include "uilib/controls/Edit.h"
#include "uilib/toolbars/ToolbarButton.h"

// Declares a tool bar button that wraps an edit control, and the edit subclass it creates. The
// button is the lasting half: it keeps text, style, width and prompt, and makes the window when it
// is given a parent. The edit is the passing half and calls back into its button through a
// reference, so the button owns it and must outlive it.
class CLxToolbarEditCtrl;

// Each window-related override copes with a missing edit, because a button exists without one
// before it has a parent, and as a copy or a freshly loaded record.
class CLxToolbarEditBoxButton : public CLxToolbarButton {
    DECLARE_SERIAL(CLxToolbarEditBoxButton)
public:
    CLxToolbarEditBoxButton();
    // A width of 0 means the default width.
    CLxToolbarEditBoxButton(UINT id, int image, DWORD style = ES_AUTOHSCROLL, int width = 0);
    ~CLxToolbarEditBoxButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLxToolbarButton& source) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    BOOL OnClick(CWnd* parent, BOOL delayed = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    void OnPositionChanged() override;
    void OnWidthChanged(int width) override;
    HWND GetControlHwnd() const override;
    BOOL CanBeStretched() const override { return TRUE; }
    BOOL OnControlNotify(LPARAM code) override;
    void OnAddToCustomizePage() override;
    HBRUSH OnControlColor(CDC* pDC) override;
    BOOL HasHighlightBorder() const override;
    void OnFontsChanged() override;
    int DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected) override;
    void OnShow(BOOL show) override;
    const CRect& GetRect() const override;
    void SetStyle(UINT style) override;
    BOOL AddControlToolTip(CWnd* bar, UINT_PTR toolId, LPCTSTR text) const override;
    BOOL FillAccessibilityData(CWnd* window, AccessibilityData& data) override;

    // Override to host another edit class; return a heap object whose window exists, or nullptr.
    // The button deletes it.
    virtual CLxToolbarEditCtrl* CreateEdit(CWnd* parent, const CRect& rect);
    // Sets the text as the program, not the user: OnControlNotify does not report it as a change.
    virtual void SetContents(const CString& text);
    virtual void GetEditBorderRect(CRect& rect) const;
    // Called after the edit is shown or hidden; the base does nothing.
    virtual void OnShowEdit(BOOL) {}

    const CString& GetContents() const { return m_contents; }
    CEdit* GetEditBox() const;
    UINT GetContextMenuId() const { return m_contextMenuId; }
    void SetContextMenuId(UINT id) { m_contextMenuId = id; }
    // Takes effect when the next edit is created; an existing one is left as it is.
    void EnableCalculatorButton(BOOL enable) { m_calculatorButton = enable; }
    void SetPrompt(LPCTSTR prompt, COLORREF color = (COLORREF)-1);
    int GetWidth() const { return m_width; }
    BOOL IsHot() const { return m_hot; }
    void SetHotEdit(BOOL hot);

    // Shared by all edit box buttons; when FALSE the edit is 4 pixels higher and its border always
    // drawn hot.
    static BOOL FlatLook;

protected:
    BOOL HasShownEdit() const;
    void ShowEdit(BOOL show);

    DWORD m_editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    // Owned; it may be null, and its window may be gone while the object remains, hence the double
    // checks in the code.
    CLxToolbarEditCtrl* m_editWindow = nullptr;
    CString m_contents;
    // TRUE during the button's own SetWindowText calls.
    BOOL m_changingText = FALSE;
    int m_width = 150;
    BOOL m_horizontalBar = TRUE;
    // Set by the edit on focus or mouse entry.
    BOOL m_hot = FALSE;
    UINT m_contextMenuId = 0;
    BOOL m_calculatorButton = FALSE;
    CString m_prompt;
    COLORREF m_promptColor = (COLORREF)-1;
    // Mutable because the const GetRect builds its result here and returns a reference to it.
    mutable CRect m_labelRect;
};

// Made by CreateEdit for one button and tied to it for life.
class CLxToolbarEditCtrl : public CLxEdit {
    DECLARE_DYNAMIC(CLxToolbarEditCtrl)
public:
    explicit CLxToolbarEditCtrl(CLxToolbarEditBoxButton& owner);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg LRESULT OnSetFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKillFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()

    CLxToolbarEditBoxButton& m_ownerButton;
    // TRUE while a mouse leave message is on order.
    BOOL m_trackingMouse = FALSE;
};
