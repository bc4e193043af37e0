// CLxToolbarMenuButton: a button with a sub-menu (menu-bar title, drop-down bar button, popup menu item).
#pragma once
#include "uilib/toolbars/ToolbarButton.h"

class CLxPopupMenu;
class CLxMenuBar;

class CLxToolbarMenuButton : public CLxToolbarButton
{
    DECLARE_SERIAL(CLxToolbarMenuButton)
public:
    CLxToolbarMenuButton();
    CLxToolbarMenuButton(UINT id, HMENU menu, int image, LPCTSTR text = nullptr, BOOL userImage = FALSE);
    ~CLxToolbarMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLxToolbarButton& source) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE,
              BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
              BOOL grayDisabledButtons = TRUE) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    int DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected) override;
    BOOL OnClick(CWnd* parent, BOOL delayed = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    BOOL HasHighlightBorder() const override { return FALSE; }
    void OnCancelMode() override;
    BOOL OnContextHelp(CWnd* parent) override { return OnClick(parent, FALSE); }
    BOOL IsDroppedDown() const override { return m_popupMenu != nullptr; }
    BOOL CloseDropDown() override;
    void OnAfterDrop() override;
    void ResetImageToDefault() override;
    BOOL IsSameCommand(const CLxToolbarButton& other) const override;
    BOOL FillAccessibilityData(CWnd* window, AccessibilityData& data) override;
    void SetRadio() override;

    // Gives a button made from its run-time class what the constructor with arguments gives.
    void Initialize(UINT id, HMENU menu, int image, LPCTSTR text = nullptr, BOOL userImage = FALSE);
    virtual BOOL OpenPopupMenu(CWnd* parent = nullptr);
    // Rebuilds the sub-items from the menu; the number of items (0 for an invalid handle).
    virtual int CreateFromMenu(HMENU menu);
    // A new popup menu handle built from the sub-items (the caller owns it), or null.
    virtual HMENU CreateMenu() const;
    virtual CLxPopupMenu* CreatePopupMenu();
    virtual void OnAfterCreatePopupMenu() {}
    virtual BOOL AllowsEmptyMenu() const { return FALSE; }
    virtual BOOL IsRegularMenuButton() const { return TRUE; }
    virtual BOOL OnClickMenuItem() { return FALSE; }
    virtual BOOL LocksBarHighlight() const { return FALSE; }
    virtual BOOL HasSeparateArrow() const { return FALSE; }
    // The arrow part of an item with a separate arrow, as last drawn in its menu.
    const CRect& GetSplitArrowRect() const { return m_splitArrowRect; }
    virtual BOOL IsTearOff() const { return m_tearOffId != 0; }
    virtual void SetTearOffId(UINT id);

    // Menu item drawing (the look of an item inside a popup menu bar).
    void DrawMenuItem(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL customizeMode, BOOL highlighted,
                      BOOL grayDisabledButtons, BOOL contentOnly = FALSE);
    // The image column of the item: from the margin, as wide as the menu image plus the margin.
    CRect GetImageRect() const;
    // Half the menu image width plus a small gap; the glyph size comes back in glyphSize.
    static int GetTextIndent(CSize& glyphSize);

    const CObList& GetCommands() const { return m_subItems; }
    CObList& GetCommands() { return m_subItems; }
    CLxPopupMenu* GetPopupMenu() const { return m_popupMenu; }
    // The popup window tells its button that it is gone.
    void OnPopupMenuGone(CLxPopupMenu* menu);
    // Whether the flat looks leave the menu's border open where it meets this button.
    virtual BOOL OpensMenuBorder() const { return TRUE; }
    void SetMessageWnd(CWnd* window) { m_messageWnd = window; }
    CWnd* GetMessageWnd() const { return m_messageWnd; }
    UINT GetTearOffId() const { return m_tearOffId; }
    void SetDelayedClose(BOOL on) { m_delayedClose = on; }
    BOOL IsDelayedClose() const { return m_delayedClose; }
    BOOL IsDefault() const { return m_default; }
    BOOL IsArrowClicked() const { return m_arrowClicked; }
    BOOL HasArrow() const { return m_arrow; }
    // The sub-menu mark of an item made for the moment of a draw.
    void SetArrow(BOOL on) { m_arrow = on; }
    BOOL IsMenuItem() const { return m_menuItem; }
    BOOL IsRadio() const { return m_radio; }

    static CMap<UINT, UINT, HICON, HICON> CommandIcons;
    static BOOL AlwaysCallOwnerDraw;

    BOOL m_menuOnly = FALSE;
    BOOL m_paletteMode = FALSE;
    int m_paletteRows = 1;
    BOOL m_downArrow = FALSE;
    // The "Add or Remove Buttons" item of a customise button's menu.
    BOOL m_addRemoveItem = FALSE;
    BOOL m_sidePopup = FALSE;
    BOOL m_default = FALSE;
    BOOL m_radio = FALSE;
    // The ribbon element whose image the item shows (not owned; null: the image of the command's element).
    CObject* m_imageElement = nullptr;

protected:
    // Where the popup opens and in which direction, from the parent window's kind.
    CPoint PopupPoint(CWnd* parent, int& direction) const;
    void DrawBarButton(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                       BOOL highlighted, BOOL grayDisabledButtons);
    void DrawBarArrow(CDC* pDC, BOOL horizontal, BOOL highlighted, BOOL disabledLook);
    // Image and text in the command part, the pressed and checked bits set for the split look (the caller
    // restores the style).
    void DrawCommandPart(CDC* pDC, const CRect& command, CLxToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                         BOOL highlighted, BOOL grayDisabledButtons);
    void InvalidateInParent();
    // A menu item's shortcut text after the tab follows the keyboard manager's current table.
    void RefreshShortcutText();

    CObList m_subItems{10};
    BOOL m_arrow = FALSE;
    BOOL m_menuItem = FALSE;
    CLxPopupMenu* m_popupMenu = nullptr;
    BOOL m_arrowClicked = FALSE;
    BOOL m_lastHorizontal = TRUE;
    BOOL m_delayedClose = FALSE;
    UINT m_tearOffId = 0;
    CWnd* m_messageWnd = nullptr;
    CRect m_arrowRect;
    CRect m_splitArrowRect;

private:
    struct ItemParts;
    void DrawItemImage(CDC* pDC, ItemParts& parts, CLxToolBarImages* images, BOOL customizeMode, BOOL highlighted,
                       BOOL grayDisabledButtons);
    void DrawItemText(CDC* pDC, ItemParts& parts, BOOL customizeMode, BOOL highlighted);
    void DrawSubMenuMarker(CDC* pDC, const ItemParts& parts, const CRect& text, BOOL highlighted);
};
