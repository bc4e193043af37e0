// CLxPopupMenuBar: the item bar inside every popup menu: items, menu import and export, layout and input.
#pragma once
#include "uilib/toolbars/ToolBar.h"

#include <vector>

class CLxPopupMenu;
class CLxToolbarMenuButton;

class CLxPopupMenuBar : public CLxToolBar
{
    DECLARE_DYNCREATE(CLxPopupMenuBar)
public:
    CLxPopupMenuBar();
    ~CLxPopupMenuBar() override;

    // Creates the bar window inside its popup menu (no borders, no gripper).
    BOOL CreateInMenu(CWnd* menu, DWORD style, UINT id);
    virtual CSize GetSourceImageSize() const;
    virtual BOOL ImportFromMenu(HMENU menu, BOOL showAll = FALSE);
    // A new menu handle made from the items (the caller owns it).
    virtual HMENU ExportToMenu() const;
    virtual void CloseDelayedSubMenu();
    virtual void RestoreDelayedSubMenu();
    virtual BOOL IsRibbonPanelMenuBar() const { return FALSE; }
    virtual BOOL QueryClickOption() const { return FALSE; }
    virtual BOOL HasImageGutter() const { return !m_noImageColumn; }
    virtual CSize GetEmptyMenuSize() const { return CSize(50, 20); }
    virtual CSize GetMenuImageSizeOfBar() const;

    // Tool-bar overrides.
    using CLxToolBar::CalcDynamicSize;
    CSize CalcDynamicSize(BOOL vertical) override;
    void AdjustLocations() override;
    void AdjustLayout() override;
    // The layout refresh, then the bar is repainted at once.
    void AdjustSizeImmediate() override;
    void HighlightButton(int index) override;
    // Stores the style as given; a menu item's check mark repaints a margin around it, a change of bit 0x2 alone
    // repaints nothing.
    void SetButtonStyle(int index, UINT style) override;
    BOOL OnKey(UINT key) override;
    // Highlights the item above the one whose sub-menu is open, which closes that sub-menu; with no other item to
    // take the highlight nothing changes and the sub-menu stays open.
    BOOL DropDownPrevMenu() override;
    BOOL OnButtonClick(CLxToolbarButton* button) override;
    BOOL CanHighlightDisabledButtons() const override { return FALSE; }
    void OnFillBackground(CDC* pDC) override;
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL horizontal) override;
    BOOL LoadDefaultButtonText(CLxToolbarButton& button) override;
    void RebuildAccessKeys() override;
    CWnd* GetCommandTarget() const override;
    // An item's tooltip: only an item that supplies a text of its own (the show-all item) has one; the answer
    // is then the item's index, else the item's command.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    // Accessibility of the bar itself: a tool bar (a drop-down list in list mode) named after its menu.
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    // The bar itself is in the default state; its items answer as a tool bar's do.
    HRESULT get_accState(VARIANT child, VARIANT* state) override;

    // Customisation: commands dropped into the menu take their place between rows, as menu items.
    int FindDropIndex(CPoint point, CRect& marker) const override;
    // A menu button being moved cannot go into the menu it opened itself.
    DWORD OnDragOver(IDataObject* data, DWORD keyState, CPoint point) override;
    // Items stand in rows: the mark lies between two rows (a palette marks as a tool bar).
    void DrawDragMarker(CDC* pDC) override;
    CLxToolbarButton* CreateDroppedButton(IDataObject* data) override;
    // A menu item's customisation menu: no image-only look; "Text" checked for an item shown without image.
    BOOL PrepareCustomizeMenu(CLxToolbarButton* button, CMenu* menu) override;
    // "Text" and "Image and Text" on a menu item tell the command manager whether menus show its image.
    BOOL OnCustomizeCommand(UINT command) override;

    // The row height: the tool bar's menu row height, raised to the menu font's while one is set.
    int GetRowHeight() const override;
    int GetGutterWidth() const;
    void StartPopupMenuTimer(CLxToolbarMenuButton* button, int factor = 1);
    void SetExecutingCommand(BOOL on);
    BOOL IsExecutingCommand() const { return m_executingCommand; }
    // The window commands go to without a message window: the frame above the bar the menu chain dropped from.
    CWnd* GetCommandReceiver() const;
    // Posts the command (0: none) to its target and closes the menu chain.
    void SendCommand(UINT command, CLxToolbarButton* item);
    // The item bar of the open menu chain (this one's parents, then the root tool bar) under a screen point.
    CLxToolBar* FindMenuBarAtPoint(CPoint screenPoint) const;
    CLxPopupMenu* GetPopupMenu() const;
    // The menu button that has its sub-menu open, or null.
    CLxToolbarMenuButton* GetDroppedDownItem() const;
    int HitTestItem(CPoint clientPoint) const;
    BOOL IsAllItemsShown() const { return m_allItemsShown; }
    int GetFirstVisibleRow() const { return m_firstVisibleRow; }
    void SetFirstVisibleRow(int row) { m_firstVisibleRow = row; }
    int GetItemCount() const { return GetCount(); }
    CLxToolbarMenuButton* GetDelayedCloseButton() const { return m_delayedCloseButton; }
    UINT GetDefaultCommand() const { return m_defaultCommand; }
    void SetSourceToolBar(CLxToolBar* bar) { m_sourceToolBar = bar; }
    CLxToolBar* GetSourceToolBar() const { return m_sourceToolBar; }
    void SetPaletteMode(BOOL on, int rows);
    void SetMaxWidth(int width) { m_maxWidth = width; }
    int GetMaxWidth() const { return m_maxWidth; }
    void SetMinWidth(int width) { m_minWidth = width; }
    int GetMinWidth() const { return m_minWidth; }
    int GetColumnCount() const { return static_cast<int>(m_columnEdges.size()); }
    void ForgetColumns() { m_columnEdges.clear(); }
    void SetLayoutLock(BOOL on) { m_layoutLock = on; }
    BOOL IsLayoutLocked() const { return m_layoutLock; }
    void SetLocked(BOOL on) { m_locked = on; }
    void SetLogoInImageColumn(BOOL on) { m_logoInImageColumn = on; }
    BOOL UsesToolbarSizes() const { return m_menuUsesToolbarSizes; }
    void SetResizing(BOOL on) { m_resizing = on; }
    void SetListMode(BOOL on) { m_listMode = on; }
    void SetNoImageColumn(BOOL on) { m_noImageColumn = on; }
    BOOL IsListMode() const { return m_listMode; }
    void SetPageSize(int rows) { m_pageSize = rows; }
    int GetPageSize() const { return m_pageSize; }
    BOOL IsResizing() const { return m_resizing; }

    static int MenuShowDelay;
    static int LastCommandIndex;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint() {}
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* window);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    DECLARE_MESSAGE_MAP()

    // Moves the highlight to the next eligible item from the start (-1 for the first step); FALSE when none.
    BOOL MoveHighlight(BOOL down, int start);
    BOOL IsEligible(int index) const;
    void AfterHighlightMove(int oldIndex);
    // The status bar describes the highlighted item; a list shows the idle prompt.
    void ShowHighlightedPrompt();
    BOOL HandleAccessKey(UINT key);
    // Forwards a mouse message to the bar of the menu chain under the screen point; FALSE when there is none.
    BOOL ForwardToBarAt(UINT message, UINT flags, CPoint clientPoint);
    void ReadMenuShowDelay();
    void AddImportedItem(HMENU menu, int position, BOOL& previousSeparator, BOOL showAll, int perColumn);
    BOOL ItemIsHidden(UINT command, const CString& text, BOOL filter);
    // Selects the menu's own font, whose rows then set the row height, else the bar's font.
    void SelectMenuFont(CDC& dc);
    void PlaceItems(CDC& dc);
    // Items of commands the library never shows stay in the list but take no row.
    static BOOL IsNeverShown(const CLxToolbarButton& item);
    BOOL AllItemsNeverShown() const;

    BOOL m_noImageColumn = FALSE;
    CLxToolBar* m_sourceToolBar = nullptr;
    UINT m_defaultCommand = 0;
    CLxToolbarMenuButton* m_pendingButton = nullptr;
    CLxToolbarMenuButton* m_delayedCloseButton = nullptr;
    BOOL m_firstClick = TRUE;
    BOOL m_ignoreFirstMove = TRUE;
    int m_firstVisibleRow = 0;
    int m_separatorLeft = 0;
    int m_separatorRight = 0;
    BOOL m_separatorMarginsReady = FALSE;
    BOOL m_allItemsShown = TRUE;
    int m_maxWidth = -1;
    int m_minWidth = -1;
    std::vector<int> m_columnEdges;
    CMap<UINT, UINT, UINT, UINT> m_hiddenAccessKeys{10};
    CMap<UINT, UINT, int, int> m_accessKeys{10};
    BOOL m_executingCommand = FALSE;
    BOOL m_releaseAccepted = TRUE;
    BOOL m_pressedInside = FALSE;
    BOOL m_paletteMode = FALSE;
    int m_paletteRows = 1;
    BOOL m_resizing = FALSE;
    BOOL m_listMode = FALSE;
    int m_pageSize = 0;
    BOOL m_paging = FALSE;
    CPoint m_cursorAtCreation{-1, -1};
    BOOL m_logoInImageColumn = FALSE;
    int m_rowHeightOverride = -1;
    BOOL m_layoutLock = FALSE;
    CSize m_measuredSize{0, 0};
};
