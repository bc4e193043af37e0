// CLxRibbonPanel: a titled group of ribbon elements that lays them out, steps them down or collapses.
#pragma once
#include "uilib/ribbon/RibbonPanelButtons.h"

class CLxRibbonBar;
class CLxRibbonCmdUI;
class CLxRibbonPaletteButton;

class CLxRibbonPanel : public CLxBaseAccessibleObject {
    DECLARE_DYNCREATE(CLxRibbonPanel)
public:
    explicit CLxRibbonPanel(LPCTSTR panelName = nullptr, HICON icon = nullptr, BOOL autoDestroyIcon = TRUE);
    // A panel that lays out the popup of a gallery.
    explicit CLxRibbonPanel(CLxRibbonPaletteButton* gallery);
    ~CLxRibbonPanel() override;

    virtual void CopyFrom(CLxRibbonPanel& other);
    // Whether any of the area lies inside the device context's clip box.
    static BOOL MeetsClip(CDC* pDC, const CRect& area);
    // The id of the next panel's collapsed-panel button after the one given: one lower, passing over -102 to -109.
    static int NextCollapsedPanelIdAfter(int previous);
    virtual BOOL IsMainPanel() const { return FALSE; }
    // The element at the point; with captionCounts a point on the caption gives the collapsed-panel button.
    virtual CLxBaseRibbonElement* HitTest(CPoint point, BOOL captionCounts = FALSE);
    virtual int HitTestIndex(CPoint point);
    virtual int GetIndex(CLxBaseRibbonElement* element) const;
    // The recent-files area; none here (the application menu panel has one).
    virtual BOOL GetRecentFilesRect(CRect&) { return FALSE; }
    // Fills the candidate widths (widest first) for a height.
    virtual void RecalcWidths(CDC* pDC, int height);
    virtual void Add(CLxBaseRibbonElement* element) { Insert(element, -1); }
    // Takes ownership of the element; FALSE (nothing changed) for an index outside 0..count (-1 appends).
    virtual BOOL Insert(CLxBaseRibbonElement* element, int index);
    virtual void AddSeparator();
    // A separator straight into the list (no step of Insert); FALSE for an index outside 0..count.
    virtual BOOL InsertSeparator(int index);
    // Offers a control notification to the elements in order; whether one took it.
    virtual BOOL OnControlNotify(LPARAM notification);
    virtual void OnHighlightElement(CLxBaseRibbonElement* element) {}
    virtual BOOL IsBackstageViewPanel() const { return FALSE; }
    virtual int GetHeight(CDC* pDC);
    virtual BOOL HasMenuLook() const { return FALSE; }
    // The category's answer; FALSE without a category.
    BOOL IsTabStyleMainButton() const;
    // Places the elements (or the collapsed-panel button) in the rectangle.
    virtual void RecalcLayout(CDC* pDC, CRect layoutRect);
    virtual void PrepareElementsLayout(CDC* pDC);
    // Lays the elements out one per line across the rectangle (an empty rectangle measures them).
    virtual void RepositionMenu(CDC* pDC, CRect layoutRect);
    // Lays a gallery's popup out: menu items above, icons in rows under their captions, menu items below.
    virtual void RepositionInPopup(CDC* pDC, CRect layoutRect);
    virtual void ShowElements(BOOL show);
    virtual void RedrawElement(CLxBaseRibbonElement* element);
    // Draws extra parts of the popup's frame when the panel is shown in a menu; nothing here.
    virtual void OnDrawMenuFrame(CDC* pDC, CLxRibbonPanelMenuBar* menuBar) {}
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnParentFontChanged();
    virtual void OnAfterCreateWnd();
    virtual CSize GetCaptionSize(CDC* pDC);
    virtual BOOL CanStretchHorizontally();
    virtual BOOL IsHidden();

    CWnd* GetParentWnd() override;

    void RemoveAll();
    int GetCount() const { return static_cast<int>(elements.GetSize()); }
    CLxBaseRibbonElement* GetElement(int index) const;
    CLxBaseRibbonElement* FindByID(UINT id, BOOL nonCustomOnly = FALSE);
    BOOL FindByElement(CLxBaseRibbonElement* element);
    void GetElements(CLxRibbonElementArray& found);
    void GetElementsByID(UINT id, CLxRibbonElementArray& found);
    // The elements whose text or tooltip holds the text; the panel's own two buttons too, except in a menu panel.
    void GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& found);
    void GetVisibleElements(CLxRibbonElementArray& found);
    CLxBaseRibbonElement* GetFocused();
    CLxBaseRibbonElement* GetPressed();
    CLxBaseRibbonElement* GetHighlighted() { return highlightedElement; }
    CLxBaseRibbonElement* GetDroppedDown();
    BOOL IsCollapsed() { return !defaultButton.rect.IsRectEmpty(); }
    CString GetDisplayName();
    void ResetCachedSizes();
    int GetMinWidth(CDC* pDC);
    void ReduceToMinimum();
    CLxRibbonDefaultPanelButton& GetDefaultButton() { return defaultButton; }
    CLxRibbonLaunchButton& GetLaunchButton() { return launchButton; }
    const CArray<int, int>& GetWidths() const { return widths; }
    // Draws the elements through the visual manager (the panel's own frame belongs to the look).
    void DrawElements(CDC* pDC);
    // Draws the elements in order in the text colour, with the separators between buttons groups.
    void DrawElementList(CDC* pDC, COLORREF textColor);

    // Draws the panel's frame and caption through the visual manager, then its elements.
    virtual void Draw(CDC* pDC);
    // Tracks the pointer over the panel.
    virtual void Highlight(BOOL on, CPoint point);
    // The element that received the press, or null.
    virtual CLxBaseRibbonElement* MouseButtonDown(CPoint point);
    virtual void MouseButtonUp(CPoint point);
    // Drops all pointer and focus state.
    virtual void CancelMode();
    virtual BOOL OnKey(UINT key);
    // The first and last elements that take the keyboard focus; in a gallery popup the items above the icons come
    // first and those below them last. Null when none does.
    CLxBaseRibbonElement* GetFirstTabStop();
    CLxBaseRibbonElement* GetLastTabStop();
    virtual void OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler);
    // Opens the collapsed panel's contents in a popup under the element (null: the collapsed-panel button); the
    // popup menu, or null when none could be shown.
    virtual CLxPopupMenu* ShowPopup(CLxBaseRibbonElement* element = nullptr);
    // Moves the keyboard focus to an element (null: none).
    void SetFocusedElement(CLxBaseRibbonElement* element);
    // The element that opened the popup showing the panel, or null.
    CLxBaseRibbonElement* GetPopupMenuOwner() const;
    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    // Accessibility: the children are the visible elements, numbered from 1.
    BOOL SetAccDataForChild(long childId) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    int panelId = -1;
    BOOL isCustom = FALSE;
    CString name;
    CRect rect;
    CLxRibbonCategory* parentCategory = nullptr;
    DWORD visibilityMask = 0xFFFFFFFF;
    CLxRibbonPanelMenuBar* parentMenuBar = nullptr;
    CArray<int, int> widths;
    CMap<int, int, int, int> layoutWidthMap{10};
    int widthIndex = 0;
    int contentWidth = 0;
    int rowCount = 0;
    int horizontalMargin = 4;
    int verticalMargin = 2;
    BOOL elementsShown = FALSE;
    BOOL collapseRequested = FALSE;
    BOOL stretchHorizontally = FALSE;
    BOOL allowModeStepping = TRUE;
    BOOL alwaysCollapsed = FALSE;
    BOOL isHighlighted = FALSE;
    BOOL computingWidths = FALSE;
    CLxBaseRibbonElement* highlightedElement = nullptr;
    BOOL columnLayout = TRUE;
    BOOL keepColumnLayout = FALSE;
    BOOL centerColumnsVertically = FALSE;
    BOOL menuMode = FALSE;
    BOOL menuImageColumn = FALSE;
    BOOL menuOverflows = FALSE;
    // The gallery whose popup the panel shows, or null.
    CLxRibbonPaletteButton* galleryButton = nullptr;
    CRect galleryTopRect;
    CRect galleryBottomRect;
    int scrollOffset = 0;
    BOOL listMode = FALSE;
    BOOL singleRowLayout = FALSE;
    CRect captionRect;
    BOOL equalColumnWidths = FALSE;
    int maxRows = 3;
    BOOL stretchSingleElement = FALSE;
    BOOL noCaptionWidth = FALSE;
    BOOL noRowBalancing = FALSE;
    // Up and Down move only between elements with the ribbon look in menus, without wrapping.
    BOOL verticalArrowNavigation = FALSE;
    BOOL mouseDown = FALSE;
    CSize extraSize;
    BOOL spaceActivates = TRUE;

    // Gallery popup: scrolling and drawing between the menu items above and below the icons.
    void DrawGalleryPopup(CDC* pDC);
    // Moves the icons and captions up by delta (relative) or to the offset delta (absolute).
    void ScrollGallery(int delta, BOOL relative = TRUE);
    CRect GetGalleryScrollArea() const;
    void EnsureGalleryElementVisible(CLxBaseRibbonElement* element, BOOL updateScrollBar);
    // Up or Down from an icon next to the scroll area's edge scrolls the icons by a row first.
    void ScrollGalleryForKey(UINT key);
    // The smallest size of a resizable gallery popup; (-1, -1) without a gallery.
    CSize GetGalleryPopupMinSize();
    // The vertical scroll bar of the menu bar that shows a gallery popup (not owned).
    CScrollBar* scrollBar = nullptr;
    // The horizontal scroll bar of the menu bar that shows the panel (not owned), and the columns scrolled by it.
    CScrollBar* horizontalScrollBar = nullptr;
    int horizontalScrollOffset = 0;
    // The popup keeps its size: the items are anchored at its top and bottom and the icons scroll between them.
    BOOL fixedPopupSize = FALSE;

protected:
    CLxRibbonDefaultPanelButton defaultButton;
    CLxRibbonLaunchButton launchButton;
    CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*> elements;

    // Layout passes; FALSE when the panel fell back to its collapsed layout.
    BOOL ArrangeColumns(CDC* pDC, int availableWidth, int availableHeight);
    BOOL ArrangeRows(CDC* pDC, int availableWidth, int availableHeight, int captionHeight);
    BOOL ReduceColumns();
    void BalanceRows(CArray<int, int>& rowEnds);
    void FinishLayout(CDC* pDC, int availableWidth, int captionWidth, int captionHeight, int collapsedWidth);
    void CollapsedLayout(CDC* pDC);
    void CenterOrEqualizeColumns(int captionHeight);
    void MarkGalleryIconEdges();
    void PlaceGalleryScrollBar(int scrollWidth, int lastRowBottom, int iconAreaBottom, BOOL bounded);
    // Puts one button per user tool after the tools placeholder, replacing those of an earlier pass.
    void InsertUserTools();
    // Keyboard: the element becomes the highlighted and focused one (the bar given leaves its key-tip mode).
    void MoveKeyboardFocusTo(CLxBaseRibbonElement* next, CLxRibbonBar* keyTipBar);
    // Keyboard: the highlighted button runs its command or opens its menu.
    void ActivateHighlighted(CLxRibbonBar* bar, BOOL keyTipsHere);
};
