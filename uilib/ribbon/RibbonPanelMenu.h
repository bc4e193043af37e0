// CLxRibbonPanelMenuBar and CLxRibbonPanelMenu: a copy of a ribbon panel shown in a library popup menu.
#pragma once
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/PopupMenu.h"

class CLxRibbonPaletteButton;

// The window inside a panel menu that lays out, draws and drives the panel copy.
class CLxRibbonPanelMenuBar : public CWnd {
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
    ~CLxRibbonPanelMenuBar() override;
    CLxRibbonPanelMenuBar(const CLxRibbonPanelMenuBar&) = delete;
    CLxRibbonPanelMenuBar& operator=(const CLxRibbonPanelMenuBar&) = delete;

    BOOL CreateBar(CWnd* parent);
    // Lays the copy out at its widest candidate width; the size it needs.
    CSize RecalcPanelLayout();
    CSize GetPanelSize() const { return panelSize; }
    CLxRibbonPanel* GetPanel() { return panel; }
    CLxRibbonCategory* GetCategory() { return category; }
    BOOL IsMainPanelMenu() { return panel != nullptr && panel->IsMainPanel(); }
    // The window that shows the element that opened the menu (the ribbon bar), or null.
    CWnd* GetOwnerWnd() const { return ownerWnd; }
    CLxRibbonPaletteButton* GetGalleryButton() const { return galleryButton; }
    // The width a gallery popup is laid out in (the height is left to the contents).
    void SetPreferredSize(CSize size) { preferredSize = size; }
    // An element of the menu was clicked: sends its command and closes the menu.
    virtual void OnClickElement(CLxBaseRibbonElement* element, CPoint point);

    // The bar of a mini toolbar: clicks run commands without closing it.
    BOOL isFloaty = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillFromElements(const CLxRibbonElementArray& elements, BOOL listFlag);
    void OnPaintBar(CDC* pDC);
    void OnButtonUp(CPoint point);
    CFont* BarFont();

    CLxRibbonPanel* panel = nullptr;
    CLxRibbonCategory* category = nullptr;
    CWnd* ownerWnd = nullptr;
    CLxRibbonPaletteButton* galleryButton = nullptr;
    BOOL isElementList = FALSE;
    CSize preferredSize;
    int pageWidth = 0;
    CSize panelSize;
    BOOL tracking = FALSE;
};

// The popup menu of a collapsed panel.
class CLxRibbonPanelMenu : public CLxPopupMenu {
    DECLARE_DYNAMIC(CLxRibbonPanelMenu)
public:
    // The menu opened by an element (the collapsed-panel button) for the panel; it deletes itself with its window.
    CLxRibbonPanelMenu(CLxRibbonPanel* panel, CLxBaseRibbonElement* owner);
    // The menu of a minimised bar's category, opened by its tab.
    CLxRibbonPanelMenu(CLxRibbonCategory* category, int width, CLxBaseRibbonElement* owner);
    // The menu of copies of elements (a button's sub-items) laid out as a menu column.
    CLxRibbonPanelMenu(CWnd* ownerWnd, const CLxRibbonElementArray& elements, CLxBaseRibbonElement* owner);
    // The full popup of a gallery, opened by the element given (the gallery or its menu button).
    CLxRibbonPanelMenu(CLxRibbonPaletteButton* gallery, CLxBaseRibbonElement* owner);

    // Shows the menu with its top-left corner at a screen point; FALSE (the object gone) when it failed.
    BOOL ShowPanelPopup(CWnd* parent, CPoint screen);
    CLxRibbonPanelMenuBar& GetPanelMenuBar() { return panelBar; }
    void RecalcLayout(BOOL notify = TRUE) override;
    BOOL InitMenuBar() override;
    // The element that opened the menu; null once it let go.
    CLxBaseRibbonElement* GetParentRibbonElement() const { return ownerElement; }
    void SetParentRibbonElement(CLxBaseRibbonElement* element) { ownerElement = element; }

protected:
    void PostNcDestroy() override;

private:
    CLxRibbonPanelMenuBar panelBar;
    CLxBaseRibbonElement* ownerElement = nullptr;
};
