// The services of higher uilib areas that the looks call: one interface per providing area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

// Records the services fill (VisualElementAccess.h and the *LookAccess.h headers).
struct LxBarLook;
struct LxToolbarButtonLook;
struct LxCaptionButtonLook;
struct LxMiniFrameLook;
struct LxStatusPaneLook;
struct LxSliderLook;
struct LxPopupWindowLook;
struct LxProgressLook;
struct LxHeaderLook;
struct LxTasksGroupLook;
struct LxTaskLook;
struct LxTabWndLook;
struct LxTabLook;
struct LxGridLook;
struct LxRibbonElementLook;
struct LxRibbonCategoryLook;
struct LxRibbonPanelLook;
struct LxRibbonBarLook;
struct LxRibbonPanelMenuBarLook;
struct LxPlannerViewLook;
struct LxPopupMenuLook;
struct LxTabButtonLook;

// Elements of higher areas; the looks only pass them on.
class CLxButton;
class CLxEdit;
class CLxGroup;
class CLxSliderCtrl;
class CLxPopupWindow;
class CLxPopupWndButton;
class CLxProgressCtrl;
class CLxCalculator;
class CLxHeaderCtrl;
class CLxEditListBase;
class CLxListBox;
class CLxSpinButtonCtrl;
class CLxBaseControlBar;
class CLxStatusBar;
class CLxCaptionBar;
class CLxSlider;
class CLxDockingControlBar;
class CLxCaptionButton;
class CLxDockingBarScrollButton;
class CLxBaseTabWnd;
class CLxTabWnd;
class CLxTabButton;
class CLxToolbarButton;
class CLxToolbarMenuButton;
class CLxMiniFrameWnd;
struct LxStatusBarPane;
class CLxGridCtrl;
class CLxBaseRibbonElement;
class CLxRibbonCategory;
class CLxRibbonPanel;
class CLxRibbonPanelMenuBar;
class CLxPlannerView;
class CLxAppointment;
class CLxTasksPaneTaskGroup;
class CLxTasksPaneTask;
class CLxPropertyItem;
class CLxPopupMenu;
class CLxToolBar;
class CLxAutoHideButton;
class CLxToolbarComboBoxButton;

// In every interface below, a Read member fills the record and answers TRUE; the default leaves the record
// at its defaults and answers FALSE. Other defaults: null, FALSE, -1 for colours, nothing done.

// Registered by the controls area.
class CLxControlLookServices : public CLxLayerServices {
public:
    // Push buttons, for the themed face.
    virtual HWND ButtonWindow(CLxButton* button);
    virtual BOOL ButtonPushedAndHighlighted(CLxButton* button);
    virtual BOOL ButtonPushed(CLxButton* button);
    virtual BOOL ButtonHighlighted(CLxButton* button);
    // The button's checked flag (set also for an indeterminate three-state button).
    virtual BOOL ButtonChecked(CLxButton* button);
    virtual BOOL ButtonDefaultDrawn(CLxButton* button);
    virtual void DrawButtonParentBackground(CLxButton* button, CDC* dc, CRect rect);
    virtual BOOL ReadProgress(CLxProgressCtrl* control, LxProgressLook& look);
    // The edit's own on-glass flag.
    virtual BOOL EditOnGlass(CLxEdit* edit);
    // Rebuilds every tooltip after a change of look (when the tooltip manager exists).
    virtual void UpdateAllToolTips();
    // A group box's window and on-glass flag.
    virtual BOOL ReadGroup(CLxGroup* group, HWND& hwnd, BOOL& onGlass);
    virtual BOOL ReadSlider(CLxSliderCtrl* slider, LxSliderLook& look);
    // A desktop alert's state and the library button its caption button is; by default the sheets area's answers.
    virtual BOOL ReadPopupWindow(CLxPopupWindow* window, LxPopupWindowLook& look);
    virtual CLxButton* ButtonOfPopupButton(CLxPopupWndButton* button);
    virtual BOOL ReadHeader(CLxHeaderCtrl* header, LxHeaderLook& look);
    virtual CWnd* EditListParent(CLxEditListBase* list);
    // The edit's visual-manager style switch (LXM_ONSETCONTROLVMMODE).
    virtual BOOL EditVisualManagerMode(CLxEdit* edit);
    // The windows of edits and spin controls (null when none).
    virtual HWND EditWindow(CLxEdit* edit);
    virtual HWND SpinWindow(CLxSpinButtonCtrl* spin);
    // A library scroll bar's drawing style and whether a part of it is hot or pressed; FALSE for other windows.
    virtual BOOL ReadScrollBar(CWnd* scrollBar, int& style, BOOL& hot);
    // Whether an item of a library list box can be chosen (TRUE for other windows).
    virtual BOOL ListBoxItemEnabled(CLxListBox* listBox, int item);
    // The backstage-mode flag of a library push button, or of a library static, button or list box window.
    virtual BOOL ButtonBackstageMode(CLxButton* button);
    virtual BOOL WindowBackstageMode(CWnd* window);
    // The visual-manager style switch of a library static, button, edit, list box or progress control.
    virtual BOOL WindowVisualManagerMode(CWnd* window);
    // A list box in backstage mode with its page highlighting on.
    virtual BOOL ListBoxBackstageHighlighting(CLxListBox* listBox);
};

// Registered by the docking area: bars, their caption buttons and sliders, mini frames.
class CLxDockingLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadBar(CLxBaseControlBar* bar, LxBarLook& look);
    // The bar a window is, or null (also for a dialog bar that keeps its own background).
    virtual CLxBaseControlBar* BarFromWindow(CWnd* window);
    virtual CLxBaseControlBar* BarOfCaptionBar(CLxCaptionBar* bar);
    virtual CLxBaseControlBar* BarOfSlider(CLxSlider* slider);
    virtual CLxBaseControlBar* BarOfPane(CLxDockingControlBar* pane);
    // The themed rebar background: the bar's window (null: the given rectangle is filled as it is), its state,
    // the frame that owns it (null: its parent window) and the library's designated top-level frame.
    virtual HWND BarWindow(CLxBaseControlBar* bar);
    virtual BOOL BarIsFloating(CLxBaseControlBar* bar);
    virtual BOOL BarInMiniFrame(CLxBaseControlBar* bar);
    virtual BOOL BarIsDockBar(CLxBaseControlBar* bar);
    virtual HWND BarOwnerFrame(CLxBaseControlBar* bar);
    virtual HWND TopLevelFrame();
    // The caption button's look for the orientation and maximised state asked.
    virtual BOOL ReadCaptionButton(CLxCaptionButton* button, BOOL horizontal, BOOL maximised,
                                   LxCaptionButtonLook& look);
    virtual CLxCaptionButton* CaptionButtonOfScrollButton(CLxDockingBarScrollButton* button);
    // An auto-hide button lies along a top or bottom edge (default TRUE).
    virtual BOOL AutoHideButtonHorizontal(CLxAutoHideButton* button);
    // The button's pane was the active tab of its tabbed group as the group went into auto-hide mode.
    virtual BOOL AutoHideButtonWasActiveTab(CLxAutoHideButton* button);
    // What a change of look resets: all mini frames redrawn, tabbed bars and docking switches (the docking mode
    // the program set stays).
    virtual void RedrawAllMiniFrames();
    virtual void ResetTabbedBars();
    virtual void ResetDockingSwitches();
};

// Registered by the frames area: tab windows, their tabs and scroll buttons.
class CLxTabWndLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadTabWnd(CLxBaseTabWnd* tabWnd, LxTabWndLook& look);
    virtual BOOL ReadTab(CLxBaseTabWnd* tabWnd, int index, LxTabLook& look);
    virtual CLxBaseTabWnd* BaseOfTabWnd(CLxTabWnd* tabWnd);
    // The tab strip a tab window is, or null.
    virtual CLxTabWnd* TabWndOf(CLxBaseTabWnd* tabWnd);
    // Whether a tab scroll button is pushed while highlighted.
    virtual BOOL TabButtonPushedHot(CLxTabButton* button);
    virtual BOOL ReadTabButton(CLxTabButton* button, LxTabButtonLook& look);
};

// Registered by the toolbars area.
class CLxToolbarLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadToolbarButton(CLxToolbarButton* button, LxToolbarButtonLook& look);
    virtual CLxToolbarButton* ButtonOfMenuButton(CLxToolbarMenuButton* button);
    // The toolbars' customisation-mode flag, and their shared hot text colour (the button text colour while none
    // is set).
    virtual BOOL CustomizeMode();
    // A button is being dragged with Alt held (customisation without the dialog).
    virtual BOOL AltDragActive();
    virtual COLORREF HotTextColor();
    // Calls visit with every live toolbar window; updates their window regions.
    virtual void ForEachToolBar(void (*visit)(HWND bar));
    virtual void UpdateToolbarRegions();
    // Refines a bar's record with the toolbars' own bar classes (menu bars, popup menu bars, tool bars).
    virtual BOOL ReadToolbarBar(CLxBaseControlBar* bar, LxBarLook& look);
    // The extended area at a status bar's end; FALSE (and empty) without one.
    virtual BOOL StatusBarExtendedArea(CLxStatusBar* bar, CRect& area);
    virtual BOOL ReadPopupMenu(CLxPopupMenu* menu, LxPopupMenuLook& look);
    // The menu button a tool-bar button is, or null; the popup menu a menu button holds open, or null.
    virtual CLxToolbarMenuButton* MenuButtonOf(CLxToolbarButton* button);
    virtual CLxPopupMenu* OpenMenuOf(CLxToolbarMenuButton* button);
    // The size of the images in menus, which sets the width of a menu's image column (the toolbars' default
    // image size, scaled, while no toolbar area answers).
    virtual CSize MenuImageSize();
    // The tool bars' menu-shadow option and their large-icons option.
    virtual BOOL MenuShadows();
    virtual BOOL LargeIcons();
    // Whether a tool bar is a menu bar; whether a window is a popup menu.
    virtual BOOL ToolBarIsMenuBar(CLxToolBar* bar);
    virtual BOOL IsPopupMenu(CWnd* window);
    // A look that drew a customise button's glyphs itself tells the button not to draw them again.
    virtual void SkipCustomizeGlyphs(CLxToolbarButton* button);
    // The size by which a customise button reaches beyond its rectangle to the bar's far edges.
    virtual void SetCustomizeExtraSize(CLxToolbarButton* button, CSize size);
    // A combo box button passed by the library combo box or by a ribbon edit; the edit boxes' flat switch
    // (default TRUE).
    virtual BOOL ComboButtonIsControl(CLxToolbarComboBoxButton* button);
    virtual BOOL ComboButtonIsRibbonEdit(CLxToolbarComboBoxButton* button);
    virtual BOOL EditBoxesFlat();
};

// Registered by the frames area.
class CLxFrameLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadMiniFrame(CLxMiniFrameWnd* frame, LxMiniFrameLook& look);
    virtual BOOL ReadStatusPane(LxStatusBarPane* pane, LxStatusPaneLook& look);
    // The ribbon bar window a frame registered (null none), its caption switch and the full-screen flag.
    virtual BOOL FrameRibbon(CWnd* frame, HWND& ribbon, BOOL& ribbonCaption, BOOL& fullScreen);
    // Whether a library frame's caption is the library's own (owner-drawn or a ribbon's), though its style may
    // have lost WS_BORDER for it.
    virtual BOOL FrameDrawsOwnCaption(CWnd* frame);
    // Calls visit with every library frame window.
    virtual void ForEachFrame(void (*visit)(HWND frame));
    // A caption bar's record (its bar fields, message-bar mode and own background); FALSE leaves it.
    virtual BOOL ReadCaptionBar(CLxCaptionBar* bar, LxBarLook& look);
    // When the bar is a caption bar: its kind, message-bar mode and own background in the record, and TRUE.
    virtual BOOL ReadCaptionBarFields(CLxBaseControlBar* bar, LxBarLook& look);
    // Whether a window is a desktop application bar; default FALSE.
    virtual BOOL IsAppBarWindow(CWnd* window);
};

// Registered by the grid area.
class CLxGridLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadGrid(CLxGridCtrl* grid, LxGridLook& look);
};

// Registered by the ribbon area.
class CLxRibbonLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadElement(CLxBaseRibbonElement* element, LxRibbonElementLook& look);
    virtual BOOL ReadCategory(CLxRibbonCategory* category, LxRibbonCategoryLook& look);
    virtual BOOL ReadPanel(CLxRibbonPanel* panel, LxRibbonPanelLook& look);
    // The category a panel menu bar shows; begin TRUE swaps in the popup's setting, FALSE restores it.
    virtual CLxRibbonCategory* PopupCategory(CLxRibbonPanelMenuBar* bar, BOOL begin);
    // Draws an element's own image (a collapsed panel's image) with its top-left corner at a point.
    virtual void DrawImage(CLxBaseRibbonElement* element, CDC* pDC, CPoint topLeft);
    // Draws a text through the element's own text drawing (its glass path included) in a colour; default: the
    // device context's DrawText in that colour.
    virtual void DrawText(CLxBaseRibbonElement* element, CDC* pDC, const CString& text, CRect rect, UINT format,
                          COLORREF color);
    // What the caption drawing reads of a ribbon bar window.
    virtual BOOL ReadBar(CWnd* bar, LxRibbonBarLook& look);
    // Refines a bar's record with the ribbon's bar classes: the ribbon bar, the ribbon status bar (its extended
    // area and bottom-frame switch) and the item bar of a ribbon popup (its menu mode).
    virtual BOOL ReadRibbonControlBar(CLxBaseControlBar* bar, LxBarLook& look);
    // The kind of ribbon popup whose item bar the bar is; FALSE for other bars.
    virtual BOOL ReadPanelMenuBar(CLxBaseControlBar* bar, LxRibbonPanelMenuBarLook& look);
};

// Registered by the planner area.
class CLxPlannerLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look);
    // An appointment's own background colour (kPlannerNoColor, the default: none).
    virtual COLORREF AppointmentBackground(CLxAppointment* appointment);
    // An appointment's own duration colour (kPlannerNoColor, the default: none).
    virtual COLORREF AppointmentDuration(CLxAppointment* appointment);
    // Derives the planner members of a colour set (12 colours) from a base colour; default: leaves them.
    virtual void PlannerColors(COLORREF base, COLORREF* colors);
};

// Registered by the panes area: tasks panes and property controls.
class CLxPanesLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadTasksGroup(CLxTasksPaneTaskGroup* group, LxTasksGroupLook& look);
    virtual BOOL ReadTask(CLxTasksPaneTask* task, LxTaskLook& look);
    // Whether a property control draws with the bar colours (its window's visual-manager style and option);
    // default TRUE.
    virtual BOOL BarColors(CWnd* control);
    // Default TRUE: every item enabled.
    virtual BOOL ItemEnabled(CLxPropertyItem* item);
};

// Registered by the sheets area: its desktop alerts. The defaults answer FALSE and null.
class CLxPopupWindowLookServices : public CLxLayerServices {
public:
    virtual BOOL ReadPopupWindow(CLxPopupWindow* window, LxPopupWindowLook& look);
    virtual CLxButton* ButtonOfPopupButton(CLxPopupWndButton* button);
};

// Registered by the colors area.
class CLxColorsLookServices : public CLxLayerServices {
public:
    // The calculator as the bar it is (null: none), for the bar record that holds its in-dialog and look switches.
    virtual CLxBaseControlBar* CalculatorBar(CLxCalculator* calculator);
    // Marks a colour bar or a calculator as such in its record; FALSE (record untouched) for any other bar.
    virtual BOOL ReadColorsBar(CLxBaseControlBar* bar, LxBarLook& look);
};

// Registered by the calendar area.
class CLxCalendarLookServices : public CLxLayerServices {
public:
    // The window is a month calendar in its dialog look (its visual-manager style switch); default FALSE.
    virtual BOOL CalendarDialogLook(CWnd* window);
    // Marks a calendar bar as such in its record; FALSE (record untouched) for any other bar.
    virtual BOOL ReadCalendarBar(CLxBaseControlBar* bar, LxBarLook& look);
};

// The registered services of each area, or the defaults above while it has not registered. Each setter
// takes the provider's object (kept, not owned; null: back to the default) and returns the previous one.
CLxControlLookServices& LxControlLookServices();
CLxControlLookServices* LxSetControlLookServices(CLxControlLookServices* services);
CLxDockingLookServices& LxDockingLookServices();
CLxDockingLookServices* LxSetDockingLookServices(CLxDockingLookServices* services);
CLxTabWndLookServices& LxTabWndLookServices();
CLxTabWndLookServices* LxSetTabWndLookServices(CLxTabWndLookServices* services);
CLxToolbarLookServices& LxToolbarLookServices();
CLxToolbarLookServices* LxSetToolbarLookServices(CLxToolbarLookServices* services);
CLxFrameLookServices& LxFrameLookServices();
CLxFrameLookServices* LxSetFrameLookServices(CLxFrameLookServices* services);
CLxGridLookServices& LxGridLookServices();
CLxGridLookServices* LxSetGridLookServices(CLxGridLookServices* services);
CLxRibbonLookServices& LxRibbonLookServices();
CLxRibbonLookServices* LxSetRibbonLookServices(CLxRibbonLookServices* services);
CLxPlannerLookServices& LxPlannerLookServices();
CLxPlannerLookServices* LxSetPlannerLookServices(CLxPlannerLookServices* services);
CLxPanesLookServices& LxPanesLookServices();
CLxPanesLookServices* LxSetPanesLookServices(CLxPanesLookServices* services);
CLxPopupWindowLookServices& LxPopupWindowLookServices();
CLxPopupWindowLookServices* LxSetPopupWindowLookServices(CLxPopupWindowLookServices* services);
CLxColorsLookServices& LxColorsLookServices();
CLxColorsLookServices* LxSetColorsLookServices(CLxColorsLookServices* services);
CLxCalendarLookServices& LxCalendarLookServices();
CLxCalendarLookServices* LxSetCalendarLookServices(CLxCalendarLookServices* services);
