// CLxRibbonPanelMenuBar and CLxRibbonPanelMenu: ribbon elements shown in a library popup menu.
#pragma once
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"

class CLxRibbonBar;
class CLxRibbonButton;
class CLxRibbonPanelMenu;
class CLxRibbonPaletteButton;

// The item bar of a ribbon popup: it owns a copy of a panel (or of a category), lays it out, draws it and gives
// it the mouse, the keys, the sub-menu and auto-repeat timers and the accessibility requests.
class CLxRibbonPanelMenuBar : public CLxPopupMenuBar {
    DECLARE_DYNAMIC(CLxRibbonPanelMenuBar)
public:
    // Copies the source panel (its elements linked to their originals).
    explicit CLxRibbonPanelMenuBar(CLxRibbonPanel* source);
    // Copies the category to show its page (a minimised bar's category) at the width given.
    CLxRibbonPanelMenuBar(CLxRibbonCategory* source, int width);
    // A new panel holding copies of elements (a button's sub-items) for the window that shows the opener.
    CLxRibbonPanelMenuBar(CWnd* ownerWnd, const CLxRibbonElementArray& elements, BOOL listFlag);
    // The popup panel of a gallery: its sub-items and icons.
    explicit CLxRibbonPanelMenuBar(CLxRibbonPaletteButton* gallery);
    // Shows the panel given (the bar takes it over) for the ribbon bar, with no copy made.
    CLxRibbonPanelMenuBar(CLxRibbonBar* bar, CLxRibbonPanel* shown);
    ~CLxRibbonPanelMenuBar() override;
    CLxRibbonPanelMenuBar(const CLxRibbonPanelMenuBar&) = delete;
    CLxRibbonPanelMenuBar& operator=(const CLxRibbonPanelMenuBar&) = delete;

    // Lays the copy out at the size it needs; that size.
    CSize RecalcPanelLayout();
    CSize GetPanelSize() const { return panelSize; }
    // Elements of the panel lie below the client area (always without a panel).
    BOOL IsCutOff() const { return panel == nullptr || panel->menuOverflows; }
    CLxRibbonPanel* GetPanel() { return panel; }
    CLxRibbonCategory* GetCategory() { return category; }
    BOOL IsMainPanelMenu() const { return panel != nullptr && panel->IsMainPanel(); }
    // Shows a copy of a whole panel (a collapsed panel, the application menu, a mini toolbar), not copies of
    // elements.
    BOOL ShowsPanelCopy() const { return panel != nullptr && !isElementList && galleryButton == nullptr; }
    // The window that shows the element that opened the menu (the ribbon bar), or null.
    CWnd* GetOwnerWnd() const { return ownerWnd; }
    // The ribbon bar the popup belongs to, or null.
    CLxRibbonBar* GetRibbonBar();
    CLxRibbonPaletteButton* GetGalleryButton() const { return galleryButton; }
    CLxRibbonPanelMenu* GetPanelMenu() const;
    // The element of the copy under a point of the client area, or null.
    CLxBaseRibbonElement* HitTestElement(CPoint point);
    // The menu's copy of an element (one of the panel's elements, or an element held by one), or null.
    CLxBaseRibbonElement* FindByOriginal(CLxBaseRibbonElement* element);
    // The button of the copy whose menu is open, or null.
    CLxRibbonButton* GetDroppedDownButton();
    // The element of the category or panel that has the keyboard focus, or null.
    CLxBaseRibbonElement* GetFocusedElement();
    CLxBaseRibbonElement* GetSubMenuToClose() const { return subMenuToClose; }
    CLxBaseRibbonElement* GetSubMenuToOpen() const { return subMenuToOpen; }
    // The width a gallery popup is laid out in (the height is left to the contents); never below the gallery
    // popup's smallest width less the scroll bar.
    void SetPreferredSize(CSize size);
    // An element of the menu was clicked: sends its command and closes the menu.
    virtual void OnClickElement(CLxBaseRibbonElement* element, CPoint point);
    // An element of a menu column became current: schedules the closing and opening of sub-menus.
    virtual void OnHighlightElement(CLxBaseRibbonElement* element);
    // Lets the panel shown draw extra parts of the popup's frame (the popup's frame drawing calls it).
    virtual void OnDrawMenuFrame(CDC* pDC);
    // The backstage view answers TRUE.
    virtual BOOL IsBackstageView() { return FALSE; }
    // The panel of a list-mode popup gained or lost the pointer: passed on to the popup.
    void OnPanelHighlightChanged(BOOL highlighted);

    BOOL IsRibbonPanelMenuBar() const override { return TRUE; }
    // A click on the element whose sub-menu is open, or elsewhere in this popup, closes that sub-menu; in palette
    // mode and in the application menu or backstage view the sub-menu stays.
    BOOL QueryClickOption() const override { return !m_paletteMode && !IsMainPanelMenu(); }
    using CLxPopupMenuBar::CalcDynamicSize;
    CSize CalcDynamicSize(BOOL vertical) override;
    void AdjustLocations() override;
    BOOL OnKey(UINT key) override;
    void CloseDelayedSubMenu() override;
    void RestoreDelayedSubMenu() override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // One tool over the whole client area: the element under the pointer gives the text.
    void UpdateToolTips() override;
    BOOL SetAccDataForChild(long childId) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

    // The bar of a mini toolbar: clicks run commands without closing it.
    BOOL isFloaty = FALSE;
    // The quick access toolbar's members that do not fit: one row of copies.
    BOOL isOverflowMenu = FALSE;
    // The size of the page when the menu shows a category (the height, when 0, follows the category).
    CSize categoryPopupSize;
    // Timer 3 repeats the pressed element.
    BOOL isAutoRepeating = FALSE;
    // The cursor's screen position when the popup appeared; (-1,-1) once it moved away.
    CPoint openCursorPos{-1, -1};
    // The ribbon bar was in key-tip mode when the menu opened; the next command update shows the menu's key tips.
    BOOL keyTipModeAtOpen = FALSE;
    BOOL showKeyTipsOnUpdate = FALSE;
    // Sets the palette-mode flag alone (no re-layout) and answers the value it had.
    BOOL ExchangePaletteMode(BOOL on)
    {
        const BOOL was = m_paletteMode;
        m_paletteMode = on;
        return was;
    }
    // Cancels a sub-menu opening that waits for the menu show delay.
    void CancelPendingSubMenu();
    // The bar's current key-tip level is this menu's panel or category.
    BOOL ShowsKeyTipLevel(CLxRibbonBar* bar) const;

    // Gallery popup: the scroll bar of the icons, scrolled by rows, pages and the thumb.
    CLxScrollBar verticalScrollBar;
    // Lays a gallery popup out in the client area; FALSE for other panels.
    BOOL AdjustGalleryLayout();
    // Places the bar's key tips again when they are this popup's.
    void PlaceOwnKeyTips();
    // A mini toolbar's bar names itself "RibbonMiniToolbar".
    HRESULT get_accName(VARIANT child, BSTR* name) override;

protected:
    void PaintBar(CDC* pDC) override;

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM);
    afx_msg LRESULT OnUpdateToolTips(WPARAM kinds, LPARAM);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The ribbon bar's context menu for the element at a screen point, or for the focused element when the point
    // is (-1,-1) (Shift+F10, the Apps key).
    void ShowElementContextMenu(CPoint screen);
    void FillFromElements(const CLxRibbonElementArray& elements, BOOL listFlag);
    // The library tooltip with one tool over the client area, made anew.
    void CreateMenuToolTip();
    // The command update of the child windows (a ribbon edit's field), the popup's own scroll bar left out.
    void UpdateChildControls(CFrameWnd* target, BOOL disableIfNoHandler);
    void MoveTo(CPoint point);
    void StopAutoRepeat();
    void OnAutoRepeatTimer();
    void OnAccessibleFocusTimer();
    void GetChildren(CLxRibbonElementArray& children);
    void ShowPendingKeyTips(BOOL disableIfNoHandler);
    CFont* BarFont();
    int PanelMenuHeight(CDC* pDC);
    // Whether the active popup menu, if any, is this bar's popup or one it was opened from.
    BOOL IsOwnPopupActive();

    CLxRibbonPanel* panel = nullptr;
    CLxRibbonCategory* category = nullptr;
    CWnd* ownerWnd = nullptr;
    CLxRibbonPaletteButton* galleryButton = nullptr;
    BOOL isElementList = FALSE;
    CSize preferredSize;
    CSize panelSize;
    BOOL isTrackingMouse = FALSE;
    CLxBaseRibbonElement* subMenuToClose = nullptr;
    CLxBaseRibbonElement* subMenuToOpen = nullptr;
    CLxBaseRibbonElement* autoRepeatElement = nullptr;
    CRect autoRepeatRect;
    int lastAccessibleIndex = -1;
    // The client size the gallery popup was last laid out in.
    CSize galleryLayoutSize;
};

// A library popup menu that shows ribbon elements through its CLxRibbonPanelMenuBar.
class CLxRibbonPanelMenu : public CLxPopupMenu {
    DECLARE_DYNAMIC(CLxRibbonPanelMenu)
public:
    // The menu opened by an element (the collapsed-panel button) for the panel; it deletes itself with its window.
    CLxRibbonPanelMenu(CLxRibbonPanel* panel, CLxBaseRibbonElement* owner);
    // The menu of a minimised bar's category, opened by its tab.
    CLxRibbonPanelMenu(CLxRibbonCategory* category, int width, CLxBaseRibbonElement* owner);
    // The menu of copies of elements: a button's sub-items as a menu column, or with the list flag a list of
    // reduced copies (the quick access overflow).
    CLxRibbonPanelMenu(CWnd* ownerWnd, const CLxRibbonElementArray& elements, BOOL listFlag,
                       CLxBaseRibbonElement* owner);
    // The full popup of a gallery, opened by the element given (the gallery or its menu button).
    CLxRibbonPanelMenu(CLxRibbonPaletteButton* gallery, CLxBaseRibbonElement* owner);

    // Shows the menu with its top-left corner at a screen point; FALSE (the object gone) when it failed.
    BOOL ShowPanelPopup(CWnd* parent, CPoint screen);
    CLxRibbonPanelMenuBar& GetPanelMenuBar() { return panelBar; }
    CLxPopupMenuBar* GetMenuBar() override { return &panelBar; }
    // The menu bar of the ribbon popup this one was opened from, or null.
    CLxRibbonPanelMenuBar* GetParentPanelMenuBar() const;
    // The element that opened the menu; null once it let go.
    CLxBaseRibbonElement* GetParentRibbonElement() const { return ownerElement; }
    void SetParentRibbonElement(CLxBaseRibbonElement* element) { ownerElement = element; }
    BOOL BelongsToRibbonElement() const override { return ownerElement != nullptr; }
    BOOL GetRibbonElementRect(CRect& screenRect) const override;
    CWnd* GetRibbonElementArea(CRect& rect) const override { return LxRibbonElementArea(ownerElement, rect); }
    // Without a parent button's text, the element's text or tooltip names the menu.
    CString GetAccessibleName() const override;
    BOOL NotifiesParentOnDestroy() const override { return closedByCommand || panelBar.IsMainPanelMenu(); }
    // The look's border of ribbon popups, which depends on the kind of popup.
    int GetBorderSize() const override;
    // A menu column taller than the popup scrolls element by element.
    BOOL CanScrollUp() const override { return panelBar.GetFirstVisibleRow() > 0; }
    BOOL CanScrollDown() const override { return panelBar.IsCutOff(); }
    // Only a mini toolbar lets the click that closes it reach the view beneath.
    BOOL QueryPopupOption() const override { return panelBar.isFloaty && !panelBar.isOverflowMenu; }
    // A ribbon popup opened from another popup answers as that popup does.
    BOOL IsListMode() const override;
    BOOL HasFocusInside() const override;

    // Set on a parent ribbon popup when a command chosen in a child popup closes the menus.
    BOOL closedByCommand = FALSE;
    // A list-mode panel of the popup gained or lost the pointer; nothing happens here.
    virtual void OnChangeHighlight(BOOL) {}

    // Gallery popup: the wheel scrolls its icons; resizable as the gallery asks.
    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL IsPopupResizable() const { return m_resizable; }
    BOOL inMouseWheel = FALSE;

protected:
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void PostNcDestroy() override;
    void DrawFrame(CDC* pDC) override;

private:
    void EnableGalleryResize(CLxRibbonPaletteButton* gallery);
    // Key-tip mode after the menu closed: the previous level's key tips after Escape, else none.
    void LeaveKeyTipLevel();

    CLxRibbonPanelMenuBar panelBar;
    CLxBaseRibbonElement* ownerElement = nullptr;
};
