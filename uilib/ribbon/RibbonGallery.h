// CLxRibbonPaletteButton: the ribbon's gallery, a button showing rows of image items with a column of scroll and
// menu buttons at its right; CLxRibbonPaletteIcon: one item or one of those buttons.
#pragma once
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonButton.h"

class CLxRibbonPaletteButton;

class CLxRibbonPaletteIcon : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonPaletteIcon)
public:
    // Item numbers of the three buttons.
    enum { ScrollUp = -1, ScrollDown = -2, MenuButton = -3 };

    explicit CLxRibbonPaletteIcon(CLxRibbonPaletteButton* owner = nullptr, int number = 0);

    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CString GetToolTipText() override;
    CString GetDescription() override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override { return GetRegularSize(pDC); }
    CSize GetIntermediateSize(CDC* pDC) override { return GetRegularSize(pDC); }
    void OnBeforeLayout(CDC* pDC) override;
    BOOL CanBeAddedToQuickAccessToolbar() override { return TRUE; }
    // Adds the whole gallery (an item is never added alone).
    BOOL AddToQuickAccessToolbar(CLxRibbonQuickAccessToolbar* toolbar) override;
    BOOL IsAutoRepeat() override { return index == ScrollUp || index == ScrollDown; }
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void Draw(CDC* pDC) override;
    UINT GetNotifyID() override;
    BOOL IsMnemonicKeyTipDisabled() override;
    // Left of the item's middle; its rectangle is already in the window the tip is placed through.
    CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) override;
    void OnLButtonDown(CPoint point) override;
    void OnHighlight(BOOL on) override;
    BOOL OnProcessKey(UINT key) override;
    void OnClick(CPoint point) override;
    virtual CString GetItemText();

    BOOL IsScrollUpButton() const { return index == ScrollUp; }
    BOOL IsMenuButton() const { return index == MenuButton; }
    // Places the item's check box in a corner of the icon (empty when none fits).
    void LayoutCheckBox();
    void SetItemChecked(BOOL on, BOOL redraw);

    int index = 0;
    int imageIndex = 0;
    CLxRibbonPaletteButton* palette = nullptr;
    BOOL isFirstInRow = FALSE;
    BOOL isLastInRow = FALSE;
    BOOL isFirstRow = FALSE;
    BOOL isLastRow = FALSE;
    BOOL isItemChecked = FALSE;
    CRect checkBoxRect;
};

class CLxRibbonPaletteButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonPaletteButton)
public:
    CLxRibbonPaletteButton();
    CLxRibbonPaletteButton(UINT commandId, LPCTSTR label, int smallImage = -1, int largeImage = -1);
    ~CLxRibbonPaletteButton() override;

    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    BOOL HasLargeMode() override;
    BOOL SetInitialMode(BOOL small) override;
    void DrawImage(CDC* pDC, BOOL large, CRect imageRect) override;
    void OnBeforeLayout(CDC* pDC) override;
    CLxBaseRibbonElement* HitTest(CPoint point) override;
    BOOL HasMenu() override { return itemCount > 0 && !IsDefaultCommandMode(); }
    BOOL HasSubItems() override { return itemCount > 0; }
    void NotifyBeforeShowMenu() override;
    BOOL IsWideLayout() override { return stretchSingleElement; }
    UINT GetID() override;
    CRect GetRect() override;
    void SetParentCategory(CLxRibbonCategory* category) override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void Draw(CDC* pDC) override;
    void ResetCachedSizes() override;
    BOOL CanShrink() override { return !buttonMode && !isCustom && !collapsed; }
    void Shrink() override;
    CLxBaseRibbonElement* GetPressed() override;
    CLxBaseRibbonElement* GetDroppedDown() override;
    CLxBaseRibbonElement* GetHighlighted() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) override;
    BOOL OnKeyTipPressed(BOOL) override { return CLxRibbonButton::OnKeyTipPressed(TRUE); }
    void GetVisibleElements(CLxRibbonElementArray& list) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void OnSetFocus(BOOL on) override;
    void OnEnable(BOOL enable) override;

    virtual void SetListMode(BOOL list, BOOL selectionOnImage = FALSE);
    virtual CLxToolBarImages* GetImages() { return &images; }
    virtual CSize GetItemImageSize();
    virtual CSize GetIconSize();
    virtual void RemoveAll();
    virtual BOOL IsButtonMode();
    virtual BOOL OnBeforeClickIcon(CLxRibbonPaletteIcon*, CPoint) { return TRUE; }
    virtual void OnClickIcon(CLxRibbonPaletteIcon* icon);
    virtual void OnCheckIcon(CLxRibbonPaletteIcon*) {}
    virtual BOOL OnMenuElementClick(CLxBaseRibbonElement*, CLxRibbonPanelMenuBar*) { return FALSE; }
    virtual BOOL AllowsIconMnemonicKeyTips() { return FALSE; }
    virtual CString GetIconToolTip(const CLxRibbonPaletteIcon* icon);
    virtual CString GetIconDescription(const CLxRibbonPaletteIcon* icon);
    virtual CString GetIconText(const CLxRibbonPaletteIcon* icon);
    virtual int GetPanelExtraWidth() { return 0; }
    // Prepares the item images for a paint (their faded and shadow sets rebuilt when the face colour changed);
    // FALSE when there is nothing to draw from. EndDrawImage ends a prepared paint.
    BOOL PrepareItemImages(ImageDrawState& state);
    virtual BOOL IsSmallIconsLayoutForced() { return FALSE; }
    virtual void DrawItem(CDC* pDC, CRect itemRect, int image, CLxRibbonPaletteIcon* icon, COLORREF textColor);
    virtual CSize GetItemTextSize(CDC* pDC, CLxRibbonPaletteIcon* icon);
    virtual void DrawItemText(CDC* pDC, CLxRibbonPaletteIcon* icon, CRect textRect);

    // Filling: the items are the images of the strip; texts are "tooltip\ndescription\ntext" per item.
    void SetItems(int count);
    void SetItemText(int item, LPCTSTR itemText);
    void SetColumns(int count);

    void AddGroup(LPCTSTR name, int count);
    void AddSubItem(CLxBaseRibbonElement* item, int position = -1, BOOL onTop = FALSE);
    void RemoveAllElements();
    void CreateIcons();
    void AddScrollButtons();
    void RepositionIcons();
    void SelectItem(int item);
    void SetItemCheckState(int item, BOOL on);
    // The item remembered for a gallery id (its palette id, else its command id); -1 when none. A gallery with
    // neither id remembers nothing here, so id 0 never has an item.
    static int LookupRememberedSelection(UINT galleryId);
    void GetMenuElements(CLxRibbonElementArray& list);
    int GetRowHeight();
    void SetNotifyPaletteId(BOOL on);
    void RedrawMenuOrIcons();
    // The n-th item icon; null when there is none.
    CLxRibbonPaletteIcon* GetItemIcon(int item) const;
    int GetSelectedItem() const { return selectedItem; }
    const CLxRibbonElementArray& GetElements() const { return elements; }

    CLxRibbonElementArray elements;
    CStringArray groupNames;
    CArray<int, int> groupFirstItems;
    int paletteId = 0;
    BOOL buttonMode = FALSE;
    BOOL buttonShowsSelectedImage = FALSE;
    BOOL buttonShowsSelectedText = FALSE;
    BOOL notifyPaletteId = FALSE;
    CLxToolBarImages images;
    int visibleColumns = 0;
    int columns = 6;
    int requestedColumns = 0;
    int visibleRows = 0;
    BOOL smallIcons = FALSE;
    int scrollRow = 0;
    int scrollRowsMax = 0;
    int selectedItem = 0;
    BOOL showSelectionAlways = TRUE;
    BOOL menuResizable = FALSE;
    BOOL menuResizeVertical = FALSE;
    int menuColumns = -1;
    CStringArray itemTexts;
    CStringArray itemKeys;
    CArray<DWORD, DWORD> itemData;
    BOOL ownerDraw = FALSE;
    BOOL ownerDrawFrames = TRUE;
    int itemCount = 0;
    BOOL listGutter = FALSE;
    BOOL collapsed = FALSE;
    BOOL resetColumns = FALSE;
    CWnd* hostWnd = nullptr;
    BOOL listMode = FALSE;
    BOOL listSelectionOnImage = FALSE;
    BOOL drawWhenDisabled = FALSE;
    BOOL checkBoxes = FALSE;
    BOOL checkBoxOverImage = TRUE;
    int checkBoxCorner = 3;
    BOOL showItemText = FALSE;
    int itemTextAlign = 2;
    COLORREF itemTextColor = static_cast<COLORREF>(-1);

protected:
    void CommonInit();
    // The id that keys the remembered selection; 0 for a gallery without an id of its own, which shares none.
    UINT RememberedId() { return paletteId != 0 ? static_cast<UINT>(paletteId) : id; }
    void RememberSelection(int item);
    // The cell margin around an image: 0 with small icons, else 4.
    int CellMargin() const { return smallIcons ? 0 : 4; }
    // Part n (0 tooltip, 1 description, 2 text) of an item's text.
    CString ItemTextPart(int item, int part) const;
    void RedrawHost();
    // The width of the full popup.
    int MenuWidth(CWnd* owner);
};
