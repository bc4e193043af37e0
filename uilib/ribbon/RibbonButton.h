// CLxRibbonButton: the ribbon's push button with an image, a text, an optional menu and sub-items.
#pragma once
#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/ribbon/RibbonElement.h"

class CLxRibbonButton : public CLxBaseRibbonElement {
    DECLARE_DYNCREATE(CLxRibbonButton)
public:
    CLxRibbonButton();
    CLxRibbonButton(UINT commandId, LPCTSTR label, int smallImage = -1, int largeImage = -1,
                    BOOL withDescription = FALSE);
    // A button showing an icon as its small image only (the button destroys it when owning).
    CLxRibbonButton(UINT commandId, HICON smallImageIcon, LPCTSTR label, BOOL ownIcon = FALSE,
                    BOOL iconHasAlpha = FALSE);
    ~CLxRibbonButton() override;
    // A new button with the command and the text and no images; the caller owns it.
    static CLxRibbonButton* ConstructWithCommand(UINT commandId, LPCTSTR label);

    virtual BOOL IsDefaultPanelButton() { return FALSE; }
    virtual BOOL IsMainButton() { return FALSE; }
    virtual BOOL IsCommandAreaHighlighted() { return commandPartHot && IsHighlighted(); }
    virtual BOOL IsMenuAreaHighlighted() { return menuPartHot && IsHighlighted(); }
    virtual BOOL GetImageLayoutFlag() { return imageLayoutFlag; }
    virtual void OnClick(CPoint point);
    virtual BOOL CanShowImage() { return TRUE; }
    virtual void GetIconSize(CSize& size, BOOL& small);
    virtual void DrawImageAsEnabled(CDC* pDC, BOOL large, CRect imageRect);
    virtual BOOL AllowsMenuImageColumn() { return TRUE; }
    // Fills the background; the text colour to use, or -1.
    virtual COLORREF OnFillBackground(CDC* pDC);
    virtual void OnDrawBorder(CDC* pDC);
    virtual BOOL HasImage(BOOL large);
    // Called with a newly made popup dialog before its popup window is created.
    virtual void OnBeforeShowPopupDialog(CDialog* dialog) {}
    // Closes the popup dialog; with apply and a text the text goes to the edit, and the command is sent.
    virtual void ClosePopupDialog(LPCTSTR resultText, BOOL apply);
    virtual void GetEditText(CString&) {}
    virtual void SetEditText(const CString&) {}
    virtual void OnClickInMenu(BOOL notify);
    virtual void OnDrawMenuArrow(CDC* pDC, CRect arrowRect);
    virtual int GetHorizontalMargin() { return defaultCommandMode ? margin.cx / 3 : margin.cx; }
    virtual void SetMargin(CSize size) { margin = size; }
    virtual CWnd* GetEditWindow() { return nullptr; }
    // A new 16x16 white-glyph icon of the small image (the caller owns it); null when none can be made.
    virtual HICON CreateImageIcon();

    void SetText(LPCTSTR newText) override;
    CString GetToolTipText() override;
    void SetDescription(LPCTSTR newText) override;
    BOOL IsDroppedDown() override { return droppedDown || popupDialog != nullptr; }
    BOOL IsLayoutModeFixed() override;
    void SetExtraSize(CSize size) override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL HasLargeMode() override { return GetImageSize(TRUE) != CSize(0, 0); }
    BOOL HasIntermediateMode() override { return !text.IsEmpty(); }
    BOOL HasCompactMode() override { return GetImageSize(FALSE) != CSize(0, 0); }
    CSize GetImageSize(BOOL large) override;
    void DrawImage(CDC* pDC, BOOL large, CRect imageRect) override;
    HICON GetIcon(BOOL large) override;
    void OnBeforeLayout(CDC* pDC) override;
    void SetParentWnd(CWnd* wnd) override;
    BOOL HasMenu() override;
    BOOL HasSubItems() override { return subItems.GetSize() > 0; }
    void NotifyBeforeShowMenu() override;
    void SetVisibilityMask(DWORD mask, BOOL recursive = TRUE) override;
    BOOL IsWhiteGlyphLook() override;
    void SetParentCategory(CLxRibbonCategory* category) override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void CopyBaseFrom(const CLxBaseRibbonElement& source) override;
    void SetParentMenu(CLxRibbonPanelMenuBar* menuBar) override;
    void SetOriginal(CLxBaseRibbonElement* source) override;
    // A check box or radio button copy for the kinds that stand for one, the element's own copy otherwise.
    CLxBaseRibbonElement* CreateQuickAccessCopy() override;
    int AddToListBox(CListBox* list, BOOL deep) override;
    // The button's row, its sub-items under it (at the top level without a parent row), shown collapsed.
    CLxGridRow* AddToTree(CLxGridCtrl* grid, CLxGridRow* parentRow) override;
    void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected, BOOL highlighted) override;
    void Draw(CDC* pDC) override;
    void CalcTextSize(CDC* pDC) override;
    void ResetCachedSizes() override;
    BOOL CanStretchVertically() override { return HasLargeMode(); }
    void ClosePopupMenu() override;
    CLxBaseRibbonElement* FindByID(UINT findId) override;
    CLxBaseRibbonElement* FindByIDNonCustom(UINT findId) override;
    CLxBaseRibbonElement* FindByWindowHandle(DWORD_PTR value) override;
    CLxBaseRibbonElement* CreateMenuItemCopy() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) override;
    BOOL OnKeyTipPressed(BOOL forMenu) override;
    void GetElementsByID(UINT findId, CLxRibbonElementArray& elements) override;
    void GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& elements) override;
    void GetElements(CLxRibbonElementArray& elements) override;
    BOOL AddToSearchResults(const CStringArray& words, CLxRibbonElementArray& results, int limit, BOOL descriptionOnly,
                            BOOL allWords) override;
    void CollectCommandIDs(CList<UINT, UINT>& ids) override;
    CLxBaseRibbonElement* GetDefaultSubItem() override;
    void SetMenuOwner(CLxBaseRibbonElement* owner) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL ReplaceSubItemByID(UINT findId, CLxBaseRibbonElement* element, BOOL copyAll) override;
    void OnAccDefaultAction() override;
    void OnSubItemsChanged() override;
    void MarkAsCustom() override;
    BOOL IsHidden() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;

    // Takes ownership of the element; index -1 appends.
    void AddSubItem(CLxBaseRibbonElement* item, int index = -1);
    void RemoveAllSubItems();
    int GetSubItemCount() const { return static_cast<int>(subItems.GetSize()); }
    CLxBaseRibbonElement* GetSubItem(int index) const;
    int GetDefaultCommandMargin() const { return defaultCommandImages ? 15 : 30; }
    int GetGroupExtraWidth();
    // Text under a large image: measures (draw FALSE) or draws (draw TRUE) it in up to two lines.
    CSize CalcMultiLineText(CDC* pDC, BOOL draw);
    // The large image size the text under the image is laid out for; (0,0) lays out no such text.
    CSize TextImageReference();
    // The popup menu shown for the menu handle (the button does not own the handle unless told).
    void SetMenu(HMENU newMenu, BOOL defaultCommand = FALSE, BOOL rightAlign = FALSE);
    HMENU GetMenu() const { return menu; }
    void SetDefaultCommand(BOOL on) { isDefaultCommand = on; }
    BOOL IsDefaultCommand() const { return isDefaultCommand; }
    const CRect& GetMenuRect() const { return menuRect; }
    const CRect& GetCommandRect() const { return commandRect; }
    BOOL IsMenuOnBottom() const { return menuOnBottom; }
    int GetWrapPosition() const { return wrapPosition; }
    CSize GetTextSize() const { return textSize; }

    CSize textSize;
    CSize textUnderImageSize;
    int smallImageIndex = -1;
    int largeImageIndex = -1;
    HMENU menu = nullptr;
    BOOL rightAlignMenu = FALSE;
    BOOL isDefaultCommand = TRUE;
    int menuArrowMargin = 2;
    BOOL autoDestroyMenu = FALSE;
    CSize margin{3, 3};
    CRect menuRect;
    CRect commandRect;
    BOOL menuOnBottom = FALSE;
    BOOL menuPartHot = FALSE;
    BOOL commandPartHot = FALSE;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    BOOL autoDestroyIcon = FALSE;
    BOOL alphaBlendIcon = FALSE;
    BOOL smallIconOnly = FALSE;
    BOOL imageLayoutFlag = FALSE;
    BOOL menuClosePending = FALSE;
    BOOL isLargeImage = FALSE;
    BOOL hideSubItemsFromLists = FALSE;
    CArray<int, int> spacePositions;
    int wrapPosition = -1;
    int quickAccessKind = 0;
    BOOL keepMenuOpenOnClick = FALSE;
    BOOL singleLineText = FALSE;
    // Where the last Draw put the image (read by the looks).
    CRect lastImageRect;

    // The white-glyph image, made from the small image on first need (owned).
    HICON whiteGlyphIcon = nullptr;
    // The sub-items are rebuilt from the frame's MDI children each time the menu opens.
    BOOL isWindowsList = FALSE;
    // Sub-items the window list added (its separator included).
    int windowsListCount = 0;

    // Replaces the window list's items with the MDI children of the frame that shows the button.
    void RebuildWindowsList();
    // Adds the frame's MDI children as items; TRUE when the limit of nine was reached.
    BOOL AddWindowItems(CWnd* frame);

    // A dialog shown in a popup instead of a menu: its class and template.
    CRuntimeClass* popupDialogClass = nullptr;
    UINT popupDialogTemplate = 0;
    // The popup dialog while it is open (not owned).
    CDialog* popupDialog = nullptr;
    BOOL popupDialogResizable = FALSE;
    // The popup dialog opens from the button's right edge.
    BOOL popupDialogRightAlign = FALSE;

    // Opens the popup dialog owned by the window (or closes it when open); FALSE without a dialog class.
    BOOL ShowPopupDialog(CWnd* window);

protected:
    CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*> subItems;

    // The source button of a copy, which answers every image question.
    CLxRibbonButton* SourceButton() const;
    void ReleaseOwnedIcons();
    CSize DefaultMargin() const;
    // Whether the button shows its description under the text.
    BOOL DescriptionLayout() const { return showsDescription && !description.IsEmpty(); }
    BOOL HasMenuOrArrow() { return HasMenu() || HasDropDownArrow(); }
    // A sub-item of a button's menu drawn as a classic menu item; its image comes from the frame.
    void DrawAsMenuItem(CDC* pDC);
    void DrawText(CDC* pDC, const CRect& imageRect, CRect& arrowRect, COLORREF fillColor, BOOL wasDisabled);
    // Draws the button's icon, or the replacement given (the white-glyph icon).
    void DrawIconImage(CDC* pDC, BOOL large, const CRect& imageRect, HICON replacement = nullptr);
    BOOL OpenMenu();
    // Opens the sub-items as a menu column in a ribbon panel menu.
    BOOL OpenSubItemsMenu(CWnd* owner, BOOL rtl);
};

// The close object of a ribbon button's popup dialog: the dialog and its popup tell the button through it that they
// closed, where the popup goes and what the button's edit text is; it does nothing without a button.
class CLxParentRibbonButtonPtr : public CLxClosePopupDialogImpl {
public:
    explicit CLxParentRibbonButtonPtr(CLxRibbonButton* owner) : m_owner(owner) {}

    void OnClosePopupDialog(LPCTSTR text, BOOL accepted, LPARAM lParam) override;
    void OnDestroyPopupDialog() override;
    CWnd* GetParentArea(CRect& rect) override;
    void GetParentText(CString& text) override;
    void SetParentText(const CString& text) override;

private:
    CLxRibbonButton* const m_owner;
};
