// The services of higher uilib areas that the controls call: one interface per providing area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxDropDownList;
class CLxDropDownListWindow;
class CLxEdit;
class CLxMenuButton;
class CLxBaseRibbonElement;
class CLxToolBar;
class CLxToolBarImages;
class CLxToolbarButton;
class CLxToolbarComboBoxButton;

// Registered by the toolbars area (its menus). The defaults answer null.
class CLxToolbarControlServices : public CLxLayerServices {
public:
    // The toolbar a window is, whose tips a tooltip control shows; null when none.
    virtual CLxToolBar* ToolBarFromWindow(CWnd* window);
    // Whether the window is a library toolbar of any kind; FALSE by default.
    virtual BOOL IsToolBarWindow(CWnd* window);
    // The window of the open library popup menu, or null.
    virtual HWND ActivePopupMenuWindow();
    // Appends the items of a toolbar font button built with these filters, in its order, as new font entries
    // (CLxFontDesc) the caller owns. The default lists the screen's fonts only; the toolbars area asks such a
    // button, which also lists the default printer's.
    virtual void ListToolbarFonts(int fontTypes, BYTE charset, BYTE pitchAndFamily, CObArray& fonts);
    // Whether the toolbar combo-box buttons draw their combos themselves (their flat mode); TRUE by default.
    virtual BOOL ToolbarCombosFlat();
    // The combo button the library combo box hands the looks with its drop button, marked as a combo control;
    // null (the default) when there is none.
    virtual CLxToolbarComboBoxButton* ComboBoxDropButton();
    // Opens a drop-down list as a library popup menu in list mode at the screen point, under the owner; the
    // window deletes itself when it closes and then tells the list. Null when it cannot be made (the default).
    virtual CLxDropDownListWindow* OpenDropDownList(CLxDropDownList* list, CPoint at, CWnd* owner);
    // Opens an edit's popup dialog in a library popup menu at the screen point, handing the dialog object to the
    // edit's OnBeforeShowPopupDialog before the popup is made; the popup, or null (the default) when none can be
    // opened.
    virtual CWnd* OpenEditPopupDialog(CLxEdit* edit, CRuntimeClass* dialogClass, UINT templateId, BOOL resizable,
                                      BOOL rightAligned, CPoint at);
    // Opens a menu button's popup dialog the same way; the dialog (its parent is the popup), or null (the default).
    virtual CWnd* OpenMenuButtonPopupDialog(CLxMenuButton* button, CRuntimeClass* dialogClass, UINT templateId,
                                            BOOL resizable, BOOL rightAligned, CPoint at);
    // The button of the toolbar under the screen point, with the strip a tooltip shows its image from (null when
    // the strips hold none); null (the default) when no button is there.
    virtual CLxToolbarButton* ToolTipButton(CLxToolBar* bar, CPoint screenPoint, CLxToolBarImages*& images);
    // The index of the button's image in its strip (its user image for a user-image button); -1 by default.
    virtual int ToolTipButtonImage(CLxToolbarButton* button);
    // Draws the button's image into the rectangle as the button would draw itself unpressed, unhighlighted and
    // without text, disabled images greyed, from the strip the bar chooses for it; FALSE (the default) when
    // nothing was drawn.
    virtual BOOL DrawToolTipButtonImage(CLxToolBar* bar, CLxToolbarButton* button, CLxToolBarImages* images, CDC* dc,
                                        const CRect& rect);
};

// The toolbars area's services, or the defaults while it has not registered. The setter takes the provider's
// object (kept, not owned; null: back to the default) and returns the previous one.
CLxToolbarControlServices& LxToolbarControlServices();
CLxToolbarControlServices* LxSetToolbarControlServices(CLxToolbarControlServices* services);

// Registered by the ribbon area: what a tooltip shows of a ribbon element. The defaults show nothing.
class CLxRibbonControlServices : public CLxLayerServices {
public:
    // The size of the element's image in its tip, and whether that is its large image; 0x0 when none.
    virtual CSize TipImageSize(CLxBaseRibbonElement* element, BOOL& large);
    // Draws the element's image (the large one when asked) into the rectangle.
    virtual void DrawTipImage(CLxBaseRibbonElement* element, CDC* dc, const CRect& rect, BOOL large);
    // The index of the element's image (the large one while it shows that); -1 by default.
    virtual int ElementImageIndex(CLxBaseRibbonElement* element);
    // The window that shows the element (a ribbon bar or a ribbon popup's bar); null by default.
    virtual CWnd* ElementBarWindow(CLxBaseRibbonElement* element);
    // The element's tip was hidden: the element's ribbon bar forgets the element whose tip it showed.
    virtual void ElementTipHidden(CLxBaseRibbonElement* element);
};

CLxRibbonControlServices& LxRibbonControlServices();
CLxRibbonControlServices* LxSetRibbonControlServices(CLxRibbonControlServices* services);

// Registered by the colors area (its calculator). The default answers null.
class CLxColorsControlServices : public CLxLayerServices {
public:
    // Opens the calculator popup for the edit at the screen point (its top left, or top right when rightAligned)
    // with the value, the edit's extra keys and the display text to start with (none when empty); the popup
    // window, or null when none can be made.
    virtual CWnd* OpenCalculatorPopup(CLxEdit* edit, double value, const CStringList& commandNames,
                                      const CList<UINT, UINT>& extendedCommands, const CString& inputText, CPoint at,
                                      BOOL rightAligned);
};

CLxColorsControlServices& LxColorsControlServices();
CLxColorsControlServices* LxSetColorsControlServices(CLxColorsControlServices* services);

// Registered by the dialogs area: the library's own message box. The default shows the framework's.
class CLxDialogControlServices : public CLxLayerServices {
public:
    // Shows the text in a message box owned by the window, with no caption of its own; the button pressed.
    virtual int ShowMessageBox(CWnd* owner, LPCTSTR text, UINT style);
};

CLxDialogControlServices& LxDialogControlServices();
CLxDialogControlServices* LxSetDialogControlServices(CLxDialogControlServices* services);

// Registered by the sheets area. The default draws nothing.
class CLxSheetControlServices : public CLxLayerServices {
public:
    // When the owner is a property sheet, it draws its active page's image into the window, a list of its
    // navigation, with the window's DC.
    virtual void DrawPageImage(CWnd* owner, CDC* dc, CWnd* window);
};

CLxSheetControlServices& LxSheetControlServices();
CLxSheetControlServices* LxSetSheetControlServices(CLxSheetControlServices* services);
