// CLxRibbonCategory, CLxRibbonTab and CLxRibbonCategoryScroll: a ribbon page of panels, its tab and its scroll
// buttons.
#pragma once
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonButton.h"

class CLxRibbonBar;
class CLxRibbonCategory;
class CLxRibbonPanel;
class CLxRibbonCmdUI;
class CLxRibbonMainPanel;

// The category's tab in the bar's tab row.
class CLxRibbonTab : public CLxBaseRibbonElement {
    DECLARE_DYNCREATE(CLxRibbonTab)
public:
    CLxRibbonTab() = default;

    CSize GetRegularSize(CDC*) override { return CSize(0, 0); }
    CString GetToolTipText() override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void Draw(CDC* pDC) override;
    void Redraw() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL forMenu) override;
    BOOL OnKeyTipPressed(BOOL forMenu) override;
    BOOL IsStandalone() override { return FALSE; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    void OnAccDefaultAction() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

    // The width the tab's text needs in the device context's font, without insets.
    int GetTextWidth(CDC* pDC);

    BOOL showsNameTip = FALSE;
    int tabColor = 0;

private:
    // The tab rectangle narrowed by the text inset and moved below the category top offset.
    CRect TextRect(CDC* pDC, CString& label);
};

// One of the category's two scroll buttons; repeats while held.
class CLxRibbonCategoryScroll : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonCategoryScroll)
public:
    CLxRibbonCategoryScroll() = default;

    BOOL IsAutoRepeat() override { return TRUE; }
    BOOL OnAutoRepeat() override;
    void OnClick(CPoint point) override;
    void Draw(CDC* pDC) override;
    void OnMouseMove(CPoint) override {}
    void CopyFrom(const CLxBaseRibbonElement& source) override;

    BOOL isLeft = FALSE;
    BOOL isVertical = FALSE;
};

class CLxRibbonCategory : public CLxBaseAccessibleObject {
    DECLARE_DYNCREATE(CLxRibbonCategory)
public:
    explicit CLxRibbonCategory(LPCTSTR name = nullptr);
    ~CLxRibbonCategory() override;

    void CommonInit(CLxRibbonBar* bar, LPCTSTR categoryName, UINT smallImagesId, UINT largeImagesId,
                    CSize smallImageSize, CSize largeImageSize);

    // Callers reach the virtual operations by name; their order here is not part of the interface.
    virtual void RecalcLayout(CDC* pDC);
    virtual void Draw(CDC* pDC);
    virtual void OnCancelMode();
    // The scroll button that keeps repeating, the element the panel pressed, or null.
    virtual CLxBaseRibbonElement* OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    // TRUE when a scroll button is under the point or another panel was highlighted before.
    virtual BOOL OnMouseMove(CPoint point);
    virtual void OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler);
    // Offers a control notification to the panels in order; TRUE when one handled it. Panels and elements take the
    // notification as one value, so that one value is all the category passes on.
    virtual BOOL OnControlNotify(LPARAM notification);
    virtual BOOL DrawElementImage(CDC* pDC, CRect rect, CLxBaseRibbonElement* element, BOOL large, int index,
                                  BOOL center);
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual BOOL ScrollHorizontal(BOOL towardsStart, int step);
    virtual BOOL ScrollVertical(BOOL towardsStart, int step);
    virtual void RecalcPanelsLayout(CDC* pDC);
    // Stacks the panels top to bottom, each at the widest size that fits the page's width.
    virtual void RecalcPanelsLayoutVertical(CDC* pDC);
    virtual void OnParentFontChanged();
    virtual BOOL OnKey(UINT key);
    // The application menu's panel when it is the category's only panel, else null.
    virtual CLxRibbonMainPanel* GetMainPanel();
    virtual void OnAfterCreateWnd();
    // Makes this category a copy of another: copies of its panels linked to their originals, and its images.
    virtual void CopyFrom(CLxRibbonCategory& source);
    // Whether elements without disabled images of their own get pale copies (the bar's option; none without one).
    virtual BOOL GetDisabledImageMode() const;
    // Extra frame parts of a popup that shows this category (the menu window given); nothing here.
    virtual void OnDrawMenuFrame(CDC* pDC, CWnd* menuWindow);
    // Whether the bar shows the application button as a tab; FALSE without a bar.
    BOOL IsTabStyleMainButton() const;

    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    BOOL SetAccDataForChild(long childId) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

    // "&" marks the key-tip letters, which become the tab's keys. A line feed is kept in the name: only the name
    // given at initialisation gives the text after one as the keys.
    void SetName(LPCTSTR text);
    // The name on the tab (the customised one when there is one); " " when empty.
    CString GetDisplayName(BOOL upperCase = FALSE);

    // A new panel owned by the category (its text after a line feed is its key-tip keys).
    CLxRibbonPanel* AddPanel(LPCTSTR panelName, HICON icon = nullptr);
    int GetPanelCount() const { return static_cast<int>(panels.GetSize()); }
    CLxRibbonPanel* GetPanel(int index) const;
    int GetPanelIndex(const CLxRibbonPanel* panel) const;
    int GetVisiblePanels(CArray<CLxRibbonPanel*, CLxRibbonPanel*>& found);
    CLxRibbonPanel* GetPanelFromPoint(CPoint point) const;
    // The panel that holds the element (or a member or sub-item of one), null when none.
    CLxRibbonPanel* FindPanelWithElement(CLxBaseRibbonElement* element) const;
    CLxBaseRibbonElement* FindByID(UINT id, BOOL skipHiddenElements = FALSE, BOOL nonCustomOnly = FALSE);
    void GetElementsByID(UINT id, CLxRibbonElementArray& found);
    // No flags argument: no search mode reads one.
    void GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& found);
    void GetVisibleElements(CLxRibbonElementArray& found);
    void GetElements(CLxRibbonElementArray& found);
    CLxBaseRibbonElement* GetDroppedDown();
    CLxBaseRibbonElement* GetFocused();
    CLxBaseRibbonElement* GetFirstElement();
    CLxBaseRibbonElement* GetLastElement();
    int GetMaxHeight(CDC* pDC);
    CLxBaseRibbonElement* HitTest(CPoint point, BOOL captionCounts = FALSE);
    CLxRibbonCategoryScroll* HitTestScrollButtons(CPoint point);
    // Highlights the panel (null: none); the panel highlighted before.
    CLxRibbonPanel* HighlightPanel(CLxRibbonPanel* panel, CPoint point);

    CLxToolBarImages& GetSmallImages() { return smallImages; }
    CLxToolBarImages& GetLargeImages() { return largeImages; }
    // The image size of the small or large list, whether or not it holds images yet.
    CSize GetImageSize(BOOL large) const;
    int GetImageCount(BOOL large) const;
    // Draws image index of the small or large list with its top-left corner at the rectangle's.
    void DrawImage(CDC* pDC, CRect rect, int index, BOOL large, BOOL disabled);

    CWnd* GetParentRibbonBar() const;
    CLxRibbonBar* GetRibbonBar() const { return ribbonBar; }
    // The window that shows the category: a ribbon bar, a popup of the bar (the link to the bar is kept), or a host
    // window of another kind.
    void SetParentRibbonBar(CWnd* host);
    const CString& GetName() const { return name; }
    const CString& GetKeys() const { return tab.keys; }
    void SetKeys(LPCTSTR newKeys) { tab.SetKeys(newKeys); }
    CLxRibbonTab& GetTab() { return tab; }
    // Whether the ribbon's current mode hides the category; no mode hides one without a bar.
    BOOL IsHiddenByMode() const;
    virtual BOOL IsHidden() const { return IsHiddenByMode(); }
    BOOL IsActive() const { return isActive; }
    BOOL IsVisible() const { return isVisible; }
    void SetActive(BOOL active);
    // Panels stacked top to bottom and scrolled vertically (TRUE), or side by side (FALSE).
    void SetVerticalLayout(BOOL vertical);
    // The element that opened the popup showing the category, or null.
    CLxBaseRibbonElement* GetPopupMenuOwner() const;
    // Shows (restores the bar) or hides (minimises it) the panels of the category.
    void ShowPanels(BOOL show);
    void EnsureVisible(CLxBaseRibbonElement* element);
    CRect GetVisibleContentRect() const;
    void UpdateScrollButtons();
    int GetCollapsedWidth(CDC* pDC);
    BOOL PanelsFit(int width);
    void ResetPanelWidths();
    void RecalcPanelWidths(CDC* pDC);
    void ResetPanelsLayout();
    CLxRibbonCategoryScroll& GetScrollLeft() { return scrollLeft; }
    CLxRibbonCategoryScroll& GetScrollRight() { return scrollRight; }

    int categoryId = -1;
    DWORD visibilityMask = 0xFFFFFFFF;
    BOOL keepsOwnPanelOrder = FALSE;
    BOOL isActive = FALSE;
    BOOL isVisible = TRUE;
    BOOL isCustom = FALSE;
    BOOL isVerticalLayout = FALSE;
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> panels;
    CLxRibbonPanelMenuBar* popupMenuBar = nullptr;
    BOOL isPanelPressed = FALSE;
    CRect rect;
    CRect copiedTabRect;
    int scrollOffset = 0;
    UINT contextId = 0;
    int lastLayoutWidth = -1;
    int lastLayoutTop = 0;
    int collapsedWidth = -1;
    int contentHeight = -1;
    CArray<int, int> collapseOrder;
    int activationTime = -1;
    BOOL hidesPanelsWhenEmpty = FALSE;
    CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*> hiddenElements;

protected:
    CString name;
    CLxRibbonBar* ribbonBar = nullptr;
    CWnd* hostWnd = nullptr;
    CLxRibbonTab tab;
    CLxRibbonCategoryScroll scrollLeft;
    CLxRibbonCategoryScroll scrollRight;
    CLxToolBarImages smallImages;
    CLxToolBarImages largeImages;

    // The panels in the order they are placed.
    void ArrangedPanels(CArray<CLxRibbonPanel*, CLxRibbonPanel*>& arranged);
    BOOL IsPanelShown(CLxRibbonPanel* panel);
    void LayoutAfterScroll();
    void RepaintAfterScroll();
    // The ordered reduction; FALSE when the list failed to make the panels fit.
    BOOL ReduceByOrder(int width);
    void ReduceAutomatically(int width);

    // Pale copies of the strips for disabled elements and copies toned by the bar's factor, made when first drawn.
    CLxToolBarImages smallDisabledImages;
    CLxToolBarImages largeDisabledImages;
    CLxToolBarImages smallToneImages;
    CLxToolBarImages largeToneImages;
};
