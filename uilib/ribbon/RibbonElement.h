// CLxBaseRibbonElement: the windowless element every ribbon element derives from.
#pragma once
#include "framework/Pch.h"
#include "uilib/foundation/AccessibleObject.h"

class CLxRibbonCategory;
class CLxRibbonButtonsGroup;
class CLxRibbonPanelMenuBar;
class CLxRibbonPanel;
class CLxPopupMenu;
class CLxBaseRibbonElement;
class CLxRibbonKeyTip;
class CLxRibbonQuickAccessToolbar;
class CLxGridCtrl;
class CLxGridRow;
class CLxRibbonCmdUI;

using CLxRibbonElementArray = CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*>;

// Command ids that stand for no command.
inline BOOL LxIsRibbonCommand(UINT id)
{
    return id != 0 && id != 0xFFFFFFFF;
}

// The label without mnemonics: "&&" stays as one "&", every other "&" goes.
CString LxRibbonRemoveMnemonics(const CString& text);

// The element's rectangle in the client coordinates of the window that shows it, and that window; null (the
// rectangle empty) without an element or a window.
CWnd* LxRibbonElementArea(CLxBaseRibbonElement* element, CRect& rect);

// A popup menu for an element's menu handle that tells the element when it goes (the caller creates its window; a
// popup deletes itself when its window is destroyed).
CLxPopupMenu* LxNewRibbonElementPopup(CLxBaseRibbonElement* element);

// A user-added command of the customisation: its label and its image in the bar's custom images.
struct RibbonCustomItem {
    CString text;
    int image = -1;
};

// Messages the elements send to the parent of the window that shows them (registered by name).
extern const UINT LXM_ON_HIGHLIGHT_RIBBON_LIST_ITEM;
extern const UINT LXM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU;

class CLxBaseRibbonElement : public CLxBaseAccessibleObject {
    DECLARE_DYNAMIC(CLxBaseRibbonElement)
public:
    CLxBaseRibbonElement();
    ~CLxBaseRibbonElement() override;

    virtual void SetID(UINT newId) { id = newId; }
    // The part after the first line feed becomes the key-tip keys.
    virtual void SetText(LPCTSTR newText);
    virtual void SetKeys(LPCTSTR newKeys, LPCTSTR newMenuKeys = nullptr);
    virtual void SetTextBesideImage(BOOL on) { textBesideImage = on; }
    virtual CString GetToolTipText();
    virtual CString GetDescription() { return description; }
    virtual void SetToolTipText(LPCTSTR newText) { toolTip = newText != nullptr ? newText : L""; }
    virtual void SetDescription(LPCTSTR newText) { description = newText != nullptr ? newText : L""; }
    virtual BOOL IsHighlighted() { return highlighted; }
    virtual BOOL IsFocused() { return focused; }
    virtual BOOL IsPressed() { return pressed; }
    virtual BOOL IsDisabled() { return disabled; }
    virtual int IsChecked() { return checked; }
    virtual BOOL IsDroppedDown() { return droppedDown; }
    virtual BOOL IsLayoutModeFixed() { return layoutModeFixed; }
    // One step smaller (TRUE) or one step back from compact (FALSE).
    virtual void StepLayoutMode(BOOL smaller);
    virtual BOOL CanStepLayoutMode();
    virtual void SetExtraSize(CSize size) { extraSize = size; }
    // The size in the current layout mode; (0,0) while hidden.
    virtual CSize GetSize(CDC* pDC);
    virtual CSize GetRegularSize(CDC* pDC) = 0;
    virtual CSize GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual CSize GetIntermediateSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual BOOL HasLargeMode() { return FALSE; }
    virtual BOOL HasIntermediateMode() { return TRUE; }
    virtual BOOL HasCompactMode() { return FALSE; }
    // Chooses the starting mode; FALSE when no mode query answered TRUE.
    virtual BOOL SetInitialMode(BOOL small);
    virtual CSize GetImageSize(BOOL large) { return CSize(0, 0); }
    virtual BOOL IsSeparator() { return FALSE; }
    virtual BOOL IsTabStop() { return TRUE; }
    virtual void DrawImage(CDC* pDC, BOOL large, CRect rect) {}
    virtual HICON GetIcon(BOOL large) { return nullptr; }
    virtual void OnBeforeLayout(CDC* pDC);
    virtual void OnShow(BOOL show) {}
    virtual CLxBaseRibbonElement* HitTest(CPoint point) { return this; }
    virtual CLxRibbonPanel* GetParentPanel();
    virtual void SetParentWnd(CWnd* wnd);
    virtual BOOL HasMenu() { return FALSE; }
    virtual BOOL HasDropDownArrow() { return FALSE; }
    virtual BOOL HasSubItems() { return FALSE; }
    virtual void NotifyBeforeShowMenu();
    virtual BOOL CanBeAddedToQuickAccessToolbar();
    virtual BOOL IsWideLayout() { return FALSE; }
    virtual UINT GetID() { return id; }
    virtual BOOL IsAutoRepeat() { return FALSE; }
    virtual BOOL OnAutoRepeat() { return FALSE; }
    virtual BOOL StretchToHeight(CDC* pDC, int height);
    virtual BOOL DrawMenuImage(CDC* pDC, CRect rect);
    virtual CRect GetRect() { return rect; }
    virtual void SetVisibilityMask(DWORD mask, BOOL recursive = TRUE) { visibilityMask = mask; }
    // Buttons keep this answer: the bar has no white-glyph settings of its own and every look answers FALSE for
    // their defaults, so each case of a button's rule (quick access copy, accessible child, default command) would
    // answer FALSE as well.
    virtual BOOL IsWhiteGlyphLook() { return FALSE; }
    virtual void SetParentCategory(CLxRibbonCategory* category) { parentCategory = category; }
    virtual void CopyFrom(const CLxBaseRibbonElement& source);
    virtual void CopyBaseFrom(const CLxBaseRibbonElement& source);
    virtual void SetParentMenu(CLxRibbonPanelMenuBar* menuBar) { parentMenuBar = menuBar; }
    // Links a copy to the root of the source's copy chain (none for a window-list item).
    virtual void SetOriginal(CLxBaseRibbonElement* source);
    // Adds the element to a customisation list; its index, or -1 when not added.
    virtual int AddToListBox(CListBox* list, BOOL deep);
    // Adds a row for the element to a customisation grid, under the parent row (null: at the top level); the row
    // (owned by the grid), or null when the element is not listed or its command is there already.
    virtual CLxGridRow* AddToTree(CLxGridCtrl* grid, CLxGridRow* parentRow);
    virtual void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect rect, BOOL selected, BOOL highlighted);
    virtual void Draw(CDC* pDC) = 0;
    virtual void CalcTextSize(CDC* pDC) {}
    virtual void ResetCachedSizes() {}
    virtual void OnParentFontChanged() {}
    virtual HCURSOR GetCursor() { return nullptr; }
    virtual BOOL CanStretchVertically() { return TRUE; }
    virtual int GetAlignmentOption() { return alignmentOption; }
    virtual BOOL CanShrink() { return FALSE; }
    virtual void Shrink() {}
    virtual BOOL CanBeCompacted() { return TRUE; }
    virtual void ClosePopupMenu();
    virtual CLxBaseRibbonElement* FindByElement(CLxBaseRibbonElement* element)
    {
        return element == this ? this : nullptr;
    }
    virtual CLxBaseRibbonElement* FindByID(UINT findId) { return id == findId ? this : nullptr; }
    virtual CLxBaseRibbonElement* FindByIDNonCustom(UINT findId) { return id == findId && !isCustom ? this : nullptr; }
    virtual CLxBaseRibbonElement* FindByWindowHandle(DWORD_PTR value) { return data == value ? this : nullptr; }
    virtual CLxBaseRibbonElement* FindByOriginal(CLxBaseRibbonElement* element)
    {
        return original == element ? this : nullptr;
    }
    // Description before the first line feed, tooltip after it, of the string resource numbered by the id.
    virtual void LoadToolTipFromResource();
    // Asks the toolbar to add a copy of this element; TRUE.
    virtual BOOL AddToQuickAccessToolbar(CLxRibbonQuickAccessToolbar* toolbar);
    virtual UINT GetNotifyID() { return id; }
    // A new quick access toolbar copy linked to this element (the caller owns it).
    virtual CLxBaseRibbonElement* CreateQuickAccessCopy();
    // A new copy to show in a menu (the caller owns it); null when it cannot be made.
    virtual CLxBaseRibbonElement* CreateMenuItemCopy();
    // Redraws the rectangle inflated by 2 pixels at once in the window that shows the element.
    virtual void Redraw();
    virtual void DestroyChildWindow() {}
    virtual CLxBaseRibbonElement* GetPressed() { return IsPressed() ? this : nullptr; }
    virtual CLxBaseRibbonElement* GetDroppedDown() { return IsDroppedDown() ? this : nullptr; }
    virtual CLxBaseRibbonElement* GetHighlighted() { return IsHighlighted() ? this : nullptr; }
    virtual CLxBaseRibbonElement* GetFocused() { return IsFocused() ? this : nullptr; }
    virtual void DrawKeyTip(CDC* pDC, CRect tipRect, BOOL forMenu);
    virtual CSize GetKeyTipSize(CDC* pDC);
    virtual CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) { return CRect(); }
    virtual BOOL OnKeyTipPressed(BOOL forMenu);
    // Appends the element's key-tip windows (and its menu's when it has menu keys); nothing when hidden.
    virtual void AddKeyTips(CArray<CLxRibbonKeyTip*, CLxRibbonKeyTip*>& tips);
    virtual BOOL OnMenuKey(UINT key) { return FALSE; }
    virtual void GetElementsByID(UINT findId, CLxRibbonElementArray& elements);
    virtual void GetVisibleElements(CLxRibbonElementArray& elements);
    virtual void GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& elements);
    virtual void GetElements(CLxRibbonElementArray& elements) { elements.Add(this); }
    // Appends the element when its words begin with the search words; whether the results reached the limit.
    virtual BOOL AddToSearchResults(const CStringArray& words, CLxRibbonElementArray& results, int limit,
                                    BOOL descriptionOnly, BOOL allWords);
    virtual void OnAfterCreateWnd() {}
    virtual void OnAfterChangeRect(CDC* pDC) {}
    virtual void OnPlaceInMenu(CLxBaseRibbonElement* owner) {}
    virtual BOOL IsStandalone() { return parentWnd == nullptr; }
    virtual void OnPopupItemHighlighted(CLxRibbonPanelMenuBar* menuBar, CLxBaseRibbonElement* element) {}
    virtual LRESULT NotifyHighlightListItem(int index);
    virtual BOOL IsMnemonicKeyTipDisabled() { return FALSE; }
    // The element's panel is shown in a panel menu bar and the element reaches above or below its client area.
    virtual BOOL IsOutOfParentView();
    virtual CLxBaseRibbonElement* GetFirstTabStop();
    virtual CLxBaseRibbonElement* GetLastTabStop() { return GetFirstTabStop(); }
    virtual void CollectCommandIDs(CList<UINT, UINT>& ids);
    virtual BOOL IsDefaultCommandMode() { return defaultCommandMode; }
    virtual void SetDefaultCommandMode() { defaultCommandMode = TRUE; }
    virtual CLxBaseRibbonElement* GetDefaultSubItem() { return nullptr; }
    // Where the command goes: the explicit target, else the parent of the window that shows the element.
    virtual CWnd* GetNotifyWindow();
    virtual BOOL CanBeStretchedHorizontally() { return TRUE; }
    virtual void SetMenuOwner(CLxBaseRibbonElement* owner) { menuOwner = owner; }
    // Draws a text (mnemonics handled as the element's place asks); the drawn height.
    virtual int DoDrawText(CDC* pDC, const CString& drawText, CRect textRect, UINT format,
                           COLORREF color = (COLORREF)-1);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point) {}
    virtual void OnMouseMove(CPoint point);
    virtual void OnLButtonDblClk(CPoint point) {}
    virtual void OnHighlight(BOOL on) {}
    virtual void OnSetFocus(BOOL on) {}
    // Runs the command's update handler for the element, at the explicit target when it has one.
    virtual void OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler);
    virtual BOOL OnControlNotify(LPARAM notification) { return FALSE; }
    virtual BOOL ReplaceElementByID(UINT findId, CLxBaseRibbonElement* element) { return FALSE; }
    virtual BOOL ReplaceSubItemByID(UINT findId, CLxBaseRibbonElement* element, BOOL copyAll) { return FALSE; }
    virtual void OnEnable(BOOL enable) {}
    virtual void OnCheckChanged(int state) {}
    virtual int GetDropDownImageWidth();
    virtual BOOL OnProcessKey(UINT key) { return FALSE; }
    virtual BOOL CanCloseMenuOnTab() { return FALSE; }
    virtual BOOL IsEditing() { return FALSE; }
    virtual void OnAccDefaultAction() { NotifyCommand(TRUE); }
    virtual BOOL IsFocusKeptOnClick() { return TRUE; }
    virtual BOOL IsCommandElement() { return TRUE; }
    virtual void OnSubItemsChanged() {}
    virtual BOOL IsCaptionButton() { return FALSE; }
    virtual void OnMenuBarDestroy(CLxRibbonPanelMenuBar* menuBar) {}
    // Sends the command to the notify window (a copy hands it to its original); FALSE when nothing was sent.
    virtual BOOL NotifyCommand(BOOL post);
    // The window-list command: activates the MDI child named by data.
    BOOL ActivateListedWindow(BOOL post);
    virtual void MarkAsCustom() { isCustom = TRUE; }
    virtual void SetCustomItem(const RibbonCustomItem& item);
    virtual BOOL IsHidden();

    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // The window that shows the element: the host window, else the category's ribbon bar.
    CWnd* GetOwnerBarWnd();
    BOOL IsMenuMode();
    // Records the popup menu the element opened (null: it closed).
    void SetDroppedDown(CLxPopupMenu* menu);
    void OnMenuClosed();
    void SetRect(const CRect& newRect) { rect = newRect; }
    const CString& GetText() const { return text; }
    // The tooltip text as it was set, without the shortcut the shown tooltip adds.
    const CString& GetPlainToolTipText() const { return toolTip; }
    const CString& GetKeys() const { return keys; }
    const CString& GetMenuKeys() const { return menuKeys; }
    BOOL IsCompactMode() const { return compactMode; }
    BOOL IsIntermediateMode() const { return intermediateMode; }
    CLxBaseRibbonElement* GetOriginal() const { return original; }
    CLxRibbonCategory* GetParentCategory() const { return parentCategory; }
    CLxRibbonButtonsGroup* GetParentGroup() const { return parentGroup; }

    int groupLocation = 0;
    UINT id = 0;
    DWORD_PTR data = 0;
    DWORD visibilityMask = 0xFFFFFFFF;
    CString text;
    CString keys;
    CString menuKeys;
    BOOL textBesideImage = FALSE;
    CRect rect;
    CLxRibbonCategory* parentCategory = nullptr;
    CLxRibbonButtonsGroup* parentGroup = nullptr;
    CLxRibbonPanelMenuBar* parentMenuBar = nullptr;
    CWnd* parentWnd = nullptr;
    BOOL compactMode = FALSE;
    BOOL intermediateMode = FALSE;
    BOOL listModeLayout = FALSE;
    BOOL isQuickAccessCopy = FALSE;
    BOOL onStatusBar = FALSE;
    BOOL ribbonLookInMenu = FALSE;
    CLxBaseRibbonElement* menuOwner = nullptr;
    BOOL menuImageFromElement = FALSE;
    BOOL highlighted = FALSE;
    BOOL focused = FALSE;
    BOOL pressed = FALSE;
    BOOL disabled = FALSE;
    BOOL forcedDisabledLook = FALSE;
    int checked = 0;
    BOOL radio = FALSE;
    BOOL droppedDown = FALSE;
    CLxBaseRibbonElement* original = nullptr;
    CString toolTip;
    CString description;
    int panelColumn = -1;
    BOOL isSyncing = FALSE;
    CLxPopupMenu* popupMenu = nullptr;
    int menuImageWidth = 0;
    BOOL shownInGroup = FALSE;
    BOOL inButtonMenu = FALSE;
    BOOL layoutModeFixed = FALSE;
    BOOL drawDefaultImage = TRUE;
    BOOL galleryTopItem = FALSE;
    BOOL menuNotifySent = FALSE;
    BOOL accessibleChild = FALSE;
    BOOL loadToolTipFromResource = TRUE;
    BOOL showShortcutInToolTip = TRUE;
    BOOL stretchSingleElement = FALSE;
    int alignmentOption = 0;
    int glassGlowSize = 10;
    BOOL defaultCommandMode = FALSE;
    BOOL defaultCommandImages = TRUE;
    int defaultCommandIndent = 0;
    CWnd* commandTarget = nullptr;
    BOOL isCustom = FALSE;
    int customImage = -1;
    CSize extraSize;
    BOOL isWindowListItem = FALSE;
    BOOL menuImageLook = FALSE;
    BOOL showsDescription = FALSE;
    BOOL stretchedToColumn = FALSE;

protected:
    // Whether the command goes into customisation lists, and its label there: the tooltip (the text when it has
    // none) without mnemonics, which may be empty.
    BOOL CustomizeListLabel(CString& label);
    // The key-tip keys; in a panel menu bar, keys shorter than two letters give way to the text's mnemonic letter.
    CString MnemonicKeys();
};
