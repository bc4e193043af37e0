// CLxOutlookWnd: the navigation-pane tab window (stacked page buttons or caption, splitter, large buttons and a
// bottom row), with its scroll buttons, the bar interface it asks and the caption buttons of the narrow form.
#pragma once
#include "framework/ImageList.h"
#include "uilib/controls/Button.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBarToolBar.h"

#include <vector>

class CLxOutlookWnd;

// What a navigation-pane window asks the bar that holds it; the outlook bar implements it.
class CLxOutlookWndHost {
public:
    virtual ~CLxOutlookWndHost() = default;
    // The window draws the navigation-pane form.
    virtual BOOL IsNavigationPaneModeOn() const = 0;
    // The caption names the active page (else the bar's name).
    virtual BOOL CaptionShowsPageLabel() const { return TRUE; }
    // The caption font, null for the regular font.
    virtual CFont* GetCaptionFont() { return nullptr; }
    // The scroll buttons' clicks: FALSE up, TRUE down.
    virtual void OnScroll(BOOL) {}
    // Asked before a page switch slides; told after it slid.
    virtual BOOL CanAnimatePageSwitch(int) { return TRUE; }
    virtual void OnAnimatedPageSwitch(int) {}
};

// A scroll button of the stacked form: the look fills and frames it as a page button.
class CLxOutlookSrcrollButton : public CLxButton {
public:
    CLxOutlookSrcrollButton();

protected:
    void OnFillBackground(CDC* dc, const CRect& rect) override;
    void OnDrawBorder(CDC* dc, CRect& rect, UINT state) override;
};

// A caption button of the navigation-pane form: 0 the minimise/expand toggle, 1 the vertical page label.
class CLxOutlookPopupButton : public CObject {
public:
    CLxOutlookPopupButton(CLxOutlookWnd* owner, int buttonKind) : ownerWnd(owner), kind(buttonKind) {}
    void Draw(CDC* dc);

    CLxOutlookWnd* ownerWnd;
    BOOL pressed = FALSE;
    BOOL hot = FALSE;
    BOOL expandedState = FALSE;
    int kind;
    CRect rect;
    CString text;
    int glyph = -1;
};

class CLxOutlookWnd : public CLxBaseTabWnd {
    DECLARE_DYNCREATE(CLxOutlookWnd)
public:
    CLxOutlookWnd();
    ~CLxOutlookWnd() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL IsPtInTabsArea(CPoint point) const override;
    void GetTabsAreaRects(CRect& top, CRect& bottom) const override;
    void RecalcLayout() override;
    BOOL IsTabDetachable(int index) const override;
    void EnableTabRename(BOOL enable) override { renameEnabled = enable; }
    void GetActiveTabButtonRect(CRect& rect) override { rect.DeflateRect(1, 1); }
    BOOL SetActiveTab(int index) override;
    CWnd* GetDragHostAt(CPoint point) override;
    DWORD OnDragOver(IDataObject* data, DWORD keyState, CPoint point) override;
    int ResolveTabIndex(int index) const override { return index == -1 ? pressedTab : index; }
    // In navigation-pane mode the pages keep the labels and flags they were given.
    BOOL AllowsTabActivation() const override { return !IsNavigationPaneMode(); }
    void ActivateDefaultTab() override;
    // Inserting or removing pages asks for all large buttons again.
    void InsertTab(CWnd* window, LPCTSTR label, int index, int image = -1, BOOL detachable = TRUE) override;
    BOOL RemoveTab(int index, BOOL recalcLayout = TRUE) override;
    void RemoveAllTabs() override;

    virtual void ShowMorePageButtons();
    virtual void ShowFewerPageButtons();
    virtual BOOL CanShowMorePageButtons() const { return requestedLargeButtons < maxLargeButtons; }
    virtual BOOL CanShowFewerPageButtons() const { return requestedLargeButtons > 0; }
    // Runs the options dialog; after OK the window lays itself out again.
    virtual void ShowOptionsDialog();
    // A visible child with clip flags, without a window class name; FALSE when the window cannot be made.
    virtual BOOL Create(const CRect& rect, CWnd* parent, UINT id);

    // Shows or hides the two scroll buttons of the stacked form (never in the navigation-pane form).
    void EnableScrollButtons(BOOL show = TRUE, BOOL canScrollUp = TRUE, BOOL canScrollDown = TRUE);
    BOOL IsNavigationPaneMode() const;
    // The bar that holds the window, when it answers the navigation-pane questions.
    CLxOutlookWndHost* GetHost() const;
    // Fills the bottom row with the pages that have no large button.
    void RebuildButtonRow();
    // The narrow form.
    int GetMinimizedWidth() const;
    BOOL ToggleMinimized(BOOL state);
    void UpdateLabelButton();
    // The caption's text: the active page's label, or the bar's name when the bar asks for it.
    CString GetCaptionText() const;
    // The label, the image-list index and the icon of a page (null icon when none).
    HICON GetPageIcon(int index, BOOL& destroy) const;
    int GetButtonHeight() const { return tabsHeight; }
    void DrawPageButton(CDC* dc, int index, BOOL allowPressed);
    // Sets the own images of the bottom row (the window takes a copy).
    void SetOwnImages(HIMAGELIST list, CSize size, BOOL keepAlpha);
    // Allows the narrow form; an existing window takes its form from its width at once.
    void EnableMinimize(BOOL enable);

    // A click on a page button slides the pages (off at start; never in the navigation-pane form).
    static BOOL animatePageSwitch;

    CRect pageRect;
    CRect captionRect;
    BOOL showCaption = TRUE;
    BOOL minimizeEnabled = FALSE;
    BOOL minimized = FALSE;
    CWnd* popupPageWnd = nullptr;
    BOOL popupOpen = FALSE;
    int expandedWidth = 0;
    BOOL drawBorder = TRUE;
    BOOL drawPageSeparator = TRUE;
    BOOL customizeButtonEnabled = TRUE;
    int borderSize = 0;
    CRect splitterRect;
    BOOL splitterDragging = FALSE;
    CLxOutlookBarToolBar buttonRow;
    int requestedLargeButtons = -1;
    int maxLargeButtons = 0;
    BOOL userResizing = FALSE;
    BOOL scrollButtonsShown = FALSE;
    CLxOutlookSrcrollButton scrollUpButton;
    CLxOutlookSrcrollButton scrollDownButton;
    int pageTextAlign = TA_CENTER;
    CImageList ownImages;
    CSize ownImageSize{0, 0};
    BOOL ownImagesAlpha = FALSE;
    BOOL printing = FALSE;
    BOOL trackingMouseLeave = FALSE;
    CFont verticalFont;
    CString minimizeText{L"Minimize"};
    CString expandText{L"Expand"};
    std::vector<CLxOutlookPopupButton*> popupButtons;

    static constexpr UINT kMinimizeToolId = 0x7FA4;
    static constexpr UINT kShowMoreCommand = 0xF200;
    static constexpr UINT kShowFewerCommand = 0xF201;
    static constexpr UINT kOptionsCommand = 0xF202;
    static constexpr UINT kFirstRowCommand = 0xF203;

protected:
    virtual void OnHook201() {}
    virtual void OnHook202() {}

    // Set while a layout runs: the row's region update asks for one again.
    BOOL layingOut = FALSE;

    // Re-lays out with userResizing set.
    void RecalcLayoutByUser();
    // The narrow form below a threshold width; a wider width is remembered as the expanded one.
    void ApplyMinimizeDecision(int width);
    int LayoutMargin() const;
    // Steps of the layout.
    void LayoutNavigationArea(const CRect& rect, int visibleCount, int rowHeight, int captionGap);
    void PlacePageButtons(const CRect& rect, int rowHeight);
    // Whether no visible page follows the active one (its down scroll button then takes the bottom-right square).
    BOOL ActivePageIsLastVisible() const;
    void PlacePageWindows();
    void PlaceCaptionButtons();
    void SetToolRect(UINT id, const CRect& rect);
    // Painting steps.
    void Paint(CDC& dc);
    void PaintBackground(CDC& dc, CRect& rect);
    void PaintCaption(CDC& dc, CRect& border);
    // Caption-button input; TRUE when a button acted.
    void PressCaptionButton(CPoint point);
    void ReleaseCaptionButtons(CPoint point);
    void TrackCaptionButtons(CPoint point, BOOL leftDown);
    void ResetCaptionButtons();
    void RedrawCaptionButton(CLxOutlookPopupButton* button);
    void OpenPagePopup();
    void DragSplitter(CPoint point);
    void EndSplitterDrag();
    void AddToolTipTools();
    // Whether activating the page now slides it into place.
    BOOL ShouldAnimatePageSwitch(int index) const;
    // Slides the old page away and the buttons between the two pages by 30 pixels a step, then shows the new one.
    void AnimatePageSwitch(int previous, int index, CWnd* oldWindow, CWnd* window);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPageCommand(UINT id);
    afx_msg void OnUpdatePageCommand(CCmdUI* cmdUI);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
