// CLxRibbonEdit: a ribbon button whose face ends in an edit box; while shown, a rich edit window (with an optional
// up-down control) lies over the box, otherwise the element paints its text itself.
#pragma once
#include "framework/Controls.h"
#include "framework/RichEditCtrl.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonButton.h"

class CLxRibbonEdit;
class CLxPopupMenu;
class CLxRibbonEditAccessible;

// The rich edit window ("RichEdit20W") of a ribbon edit.
class CLxRibbonEditCtrl : public CRichEditCtrl {
    DECLARE_DYNCREATE(CLxRibbonEditCtrl)
public:
    // One made through its run-time class has no element and acts as a plain rich edit.
    CLxRibbonEditCtrl() = default;
    explicit CLxRibbonEditCtrl(CLxRibbonEdit& edit) : owner(&edit) {}
    ~CLxRibbonEditCtrl() override;
    CLxRibbonEditCtrl(const CLxRibbonEditCtrl&) = delete;
    CLxRibbonEditCtrl& operator=(const CLxRibbonEditCtrl&) = delete;
    BOOL CreateEdit(DWORD style, CWnd* parent, UINT controlId);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The focus went to another window: the value is committed (unless Enter did it already).
    void OnFocusLost(HWND newFocus);
    // Adds the window as a tool whose text is asked for with the tooltip of the window that holds it, or removes it.
    void RegisterToolTip(BOOL add);

    // The element the window edits; not owned.
    CLxRibbonEdit* owner = nullptr;
    BOOL trackingMouseLeave = FALSE;
    BOOL hot = FALSE;
    BOOL inContextMenu = FALSE;
    // The text when the focus came, put back by Escape.
    CString textOnFocus;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    BOOL OnKeyDown(UINT key);
    // Enter commits the text and leaves the edit.
    BOOL OnEnterKey();
    // Escape closes the open menu, or puts back the text the edit had when the focus came.
    BOOL OnEscapeKey(CLxPopupMenu* menu);
    // Hands a navigation key to the open popup menu; FALSE when none is open.
    BOOL PassKeyToMenu(CLxPopupMenu* menu, UINT key);
    // A pointer move: TRUE when it is swallowed.
    BOOL OnPointerMove(const MSG& msg);
    // The tooltip of the ribbon bar or panel menu bar that holds the window, or null.
    CToolTipCtrl* HoldingToolTip();
    // Whether the element sits in the active popup menu.
    BOOL IsInActiveMenu() const;
    // A typed character completed through the element; TRUE when it was.
    BOOL OnCompletionKey(UINT key);
    // Closes the first open commands menu of the active menu chain.
    void CloseCommandsMenu();
    // The clipboard and undo keys; FALSE for any other key.
    BOOL OnClipboardKey(UINT key);
    // The context menu at a screen point ((-1, -1) from the keyboard), shown by the ribbon bar that shows the edit.
    void ShowContextMenu(CPoint screen);
    // Takes the window's text as the element's after a change.
    void OnTextChanged();
    void PaintPrompt();
    // Gives the painted pixels full alpha while the field sits on glass.
    void MakeOpaqueOnGlass();
    // The window's accessible object: the element's name, value, description and shortcut as editable text.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

    CLxRibbonEditAccessible* accessible = nullptr;
};

// The up-down control of a ribbon edit: each step commits the new number.
class CLxRibbonSpinButtonCtrl : public CLxSpinButtonCtrl {
    DECLARE_DYNAMIC(CLxRibbonSpinButtonCtrl)
public:
    explicit CLxRibbonSpinButtonCtrl(CLxRibbonEdit& edit) : owner(edit) {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsOnRibbon() const override { return TRUE; }
    // Draws on glass while it is a quick access copy on a bar whose caption lies on glass.
    void OnDraw(CDC* pDC) override;
    // Whether the parent is a ribbon bar drawing its caption on glass with the first glass flag set.
    BOOL IsParentOnGlass() const;

    BOOL onGlass = FALSE;
    CLxRibbonEdit& owner;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// The button that empties a ribbon edit, shown at the box's right end while there is text.
class CLxClearButton : public CLxButton {
    DECLARE_DYNAMIC(CLxClearButton)
public:
    explicit CLxClearButton(CLxRibbonEdit& edit) : owner(edit) {}

    CLxRibbonEdit& owner;

protected:
    void OnFillBackground(CDC* dc, const CRect& rect) override;
    void OnDrawBorder(CDC*, CRect&, UINT) override {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CLxRibbonEdit : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonEdit)
public:
    CLxRibbonEdit();
    // boxWidth: the edit box's width at 96 DPI; a label after a line feed gives the key-tip keys.
    CLxRibbonEdit(UINT commandId, int boxWidth, LPCTSTR label = nullptr, int smallImage = -1);
    ~CLxRibbonEdit() override;

    // Leaves editing for a press outside the element; TRUE when it did.
    virtual BOOL ProcessClickOutside(int x, int y);
    virtual BOOL HasSpinButtons() { return hasSpinButtons; }
    virtual void DrawLabelAndImage(CDC* pDC);
    virtual CLxRibbonEditCtrl* CreateEditCtrl(CWnd* parent, DWORD style);
    virtual void DropDownList() {}
    virtual BOOL OnEditChange() { return FALSE; }
    virtual BOOL IsSearchMode() { return FALSE; }
    // Whether the text field's pixels are made opaque after it paints: it sits on a ribbon bar drawing on glass.
    BOOL IsTextFieldOnGlass();
    virtual int FindAutoComplete(const CString& prefix, CString& completion) { return -1; }
    virtual void OnSpin(NMUPDOWN* notification) {}

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    BOOL IsHighlighted() override { return highlighted || isEditing; }
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    CSize GetRegularSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
    BOOL HasLargeMode() override { return FALSE; }
    BOOL HasCompactMode() override { return TRUE; }
    void OnBeforeLayout(CDC* pDC) override;
    void OnShow(BOOL show) override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected, BOOL highlighted) override;
    void Draw(CDC* pDC) override;
    void OnParentFontChanged() override;
    BOOL CanStretchVertically() override { return FALSE; }
    BOOL CanBeStretchedHorizontally() override { return FALSE; }
    BOOL IsFocusKeptOnClick() override { return FALSE; }
    BOOL IsCommandElement() override { return FALSE; }
    void Redraw() override;
    void DestroyChildWindow() override;
    BOOL OnKeyTipPressed(BOOL forMenu) override;
    BOOL AddToSearchResults(const CStringArray&, CLxRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    void OnAfterCreateWnd() override;
    void OnAfterChangeRect(CDC* pDC) override;
    void OnHighlight(BOOL on) override;
    void OnSetFocus(BOOL on) override;
    void OnEnable(BOOL enable) override;
    BOOL IsEditing() override { return isEditing; }
    void GetEditText(CString& value) override { value = editText; }
    void SetEditText(const CString& value) override;
    CWnd* GetEditWindow() override { return editWnd; }

    void SetWidth(int newWidth, BOOL inListMode = FALSE);
    // The edit box's width: the list-mode width in list mode, scaled for the DPI, capped by maxWidth.
    int GetBoxWidth();
    // Sets the text and sends the command, recording how the value came.
    void Commit(const CString& value, int reason);

    BOOL isEditing = FALSE;
    CString editText;
    CLxRibbonEditCtrl* editWnd = nullptr;
    CLxRibbonSpinButtonCtrl* spinWnd = nullptr;
    CLxClearButton* clearButton = nullptr;
    int width = 0;
    int widthInListMode = 0;
    BOOL hasDropDown = FALSE;
    BOOL hasSpinButtons = FALSE;
    int spinMin = 0x7FFFFFFF;
    int spinMax = 0x7FFFFFFF;
    // 0 left, 1 centre, 2 right.
    int textAlign = 0;
    int labelPartWidth = 0;
    BOOL notifyOnKillFocus = TRUE;
    // A clear button is made with the edit window and shown while the text is not empty.
    BOOL hasClearButton = FALSE;
    // Grey hint shown in the empty box while it is not being edited.
    CString prompt;
    CLxToolBarImages emptyImage;
    // Search-mode glyph, tinted with searchGlyphColor (-1 while not loaded).
    CLxToolBarImages searchGlyph;
    COLORREF searchGlyphColor = (COLORREF)-1;
    BOOL widthUnscaled = FALSE;
    BOOL autoComplete = FALSE;
    COLORREF editTextColor = (COLORREF)-1;
    int maxWidth = -1;
    int textLimit = 0;
    // 1 Enter, 2 focus loss, 3 spin buttons.
    int lastCommitReason = 0;

    // Shows the clear button while there is text.
    void UpdateClearButton();

private:
    CSize MeasureSize(CDC* pDC, BOOL withLabel);
    // The empty-text image in the clear button's square and, in search mode, the glyph in the square at the left.
    void DrawBoxImages(CDC* pDC);
};

// The application menu's search box: every change of its text searches the ribbon's commands, and its keys move
// through the results.
class CLxRibbonSearchBox : public CLxRibbonEdit {
    DECLARE_DYNCREATE(CLxRibbonSearchBox)
public:
    CLxRibbonSearchBox();

    BOOL OnEditChange() override;
    BOOL OnProcessKey(UINT key) override;
};
