// CLxOutlookBarPane: one page of an outlook bar, a locked toolbar laid out as a scrolling column of large
// shortcut buttons over a plain, look-drawn or tiled-image background.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/toolbars/ToolBar.h"

class CLxOutlookButton;

class CLxOutlookBarPane : public CLxToolBar {
    DECLARE_SERIAL(CLxOutlookBarPane)
public:
    CLxOutlookBarPane();
    ~CLxOutlookBarPane() override;

    // Creates the page window (a toolbar); the ability flags are kept only on success.
    virtual BOOL CreatePane(CWnd* parent, DWORD style = 0x50402808, UINT id = 0xE800, DWORD abilities = 0);
    // Adds a shortcut button from an icon at the index (-1: the end); the icon is copied into the strip.
    BOOL AddButton(HICON icon, LPCTSTR label, UINT commandId, int index = -1, BOOL alpha = FALSE);
    // One button step; the page steps (scrollByPage) are taken by the scroll buttons and their timers.
    void ScrollUp();
    void ScrollDown();
    void ScrollPageUp();
    void ScrollPageDown();
    // The buttons then use images of their own; ignored once the page has a button.
    void UsePrivateImageList(BOOL use);
    // Chooses, reloads or (0) removes the background image (a PNG or bitmap resource).
    void SetBackImage(UINT id);

    virtual void OnDrawBackgroundHook(CDC*, int, int, int, int) {}
    // Scrolls by a pixel delta (positive: towards the start); what could not be scrolled goes into overshoot.cy.
    virtual BOOL ScrollPane(int delta, CSize& overshoot);
    // A finger dragging the page scrolls it by as much as it moved.
    BOOL OnGesturePan(CPoint from, CPoint to, CSize& overpan) override;
    // Lets a subclass draw a button's image; TRUE: drawn.
    virtual BOOL OnDrawButtonImage(CDC*, CLxOutlookButton*, CLxToolBarImages*, int, const CRect&) { return FALSE; }

    BOOL CanBeTabbed() const override { return TRUE; }
    DWORD GetCurrentAlignment() const override { return m_barStyle & 0x5000; }
    BOOL CanFloat() const override { return FALSE; }
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void PaintBar(CDC* pDC) override;
    BOOL IsListedInBarMenu() const override { return FALSE; }
    void RemoveAllButtons() override;
    void AdjustLocations() override;
    BOOL IsListedInCustomize() const override { return FALSE; }
    BOOL PreTranslateMessage(MSG* msg) override;

    // Customisation: pages keep original buttons of their own, take only outlook buttons and never separators.
    BOOL CanBeRestored() const override;
    BOOL RestoreOriginalState() override;
    BOOL SyncWithOriginalItems(const CObList& saved) override;
    DWORD OnDragOver(IDataObject* data, DWORD keyState, CPoint point) override;
    CLxToolbarButton* CreateDroppedButton(IDataObject* data) override;
    BOOL PrepareCustomizeMenu(CLxToolbarButton* button, CMenu* menu) override;
    void InsertOrRemoveSeparatorByDrag(CLxToolbarButton*, CPoint, CPoint) override {}
    // Locked as it is, a page lets customisation drag its buttons within it and to other pages.
    BOOL AllowsCustomizeDrag() const override { return TRUE; }

    // Moving a page to another outlook bar: the bar under the cursor, the tear-off check that remembers the page's
    // own bar, and the docking as the last, active tab of a bar (method 1: the given bar, 2: the remembered one;
    // FALSE for any other method or a target that is no outlook bar).
    BOOL OnDragMove(int sensitivity, CLxBaseControlBar*& target) override;
    BOOL OnAfterMiniFrameNotify(const CRect& rect, int method) override;
    BOOL PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method) override;
    BOOL PerformDock(CLxBaseControlBar* target, LPCRECT rect, int method);

    // The image strip the buttons draw from, with its image size.
    CLxToolBarImages& ButtonImages() { return usePrivateImages ? privateImages : sharedImages; }
    CSize ButtonImageSize() const { return usePrivateImages ? privateImageSize : sharedImageSize; }
    BOOL HasBackImage() const { return backImage.GetCount() > 0; }
    CLxButton& GetScrollUpButton() { return scrollUpButton; }
    CLxButton& GetScrollDownButton() { return scrollDownButton; }
    int GetScrollOffset() const { return scrollOffset; }
    int GetFirstVisible() const { return firstVisible; }
    BOOL CanScrollDown() const { return canScrollDown; }

    COLORREF textColor = (COLORREF)-1;
    COLORREF transparentColor = RGB(255, 0, 255);
    COLORREF backColor = (COLORREF)-1;
    int hostWidth = -1;
    UINT backImageId = 0;
    BOOL highlightOverImage = FALSE;
    int buttonSpacing = 0;
    HWND dropTargetBar = nullptr;
    BOOL positionOnly = FALSE;
    BOOL scrollByPage = FALSE;

    static CLxToolBarImages sharedImages;
    static CSize sharedImageSize;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg void OnSysColorChange();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

    CSize ScrollButtonSize() const;
    // Moves a held scroll button's message to it; the timer id of the button, 0 when the point is on neither.
    UINT ForwardToScrollButton(const MSG* msg, CPoint point);
    void Redraw();
    // As many single steps as buttons like the first visible one fit in the client height.
    void ScrollSteps(BOOL down);
    // The window that is the page's tab: the wrapper pane around it, or the page itself.
    CWnd* GetTabHolder();
    // Takes the page out of the tab window it is a tab of, keeping its window; the page's parent becomes newParent.
    void LeaveTabWindow(CWnd* newParent);

    CLxToolBarImages backImage;
    CLxButton scrollUpButton;
    CLxButton scrollDownButton;
    int scrollOffset = 0;
    int firstVisible = 0;
    BOOL canScrollDown = FALSE;
    BOOL usePrivateImages = FALSE;
    CSize privateImageSize{0, 0};
    CLxToolBarImages privateImages;
};
