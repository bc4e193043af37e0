// CLxVisualManagerXP: the flat look, light bars and menus mixed from the window and face colours.
#pragma once
#include "uilib/visual/VisualManager.h"

// Paints bars, menus, buttons, captions, tabs, lists, grids and ribbon parts from one set of
// colours, pens and brushes kept in the object. RefreshColors recomputes that set and the drawing
// methods read it, some through a brush or pen and some through the matching COLORREF, so the two
// forms of a colour have to change together. Bars that want dialog colours, and bar classes with
// no flat rule of their own, are passed on to CLxVisualManager. The virtual operations declared
// after the overrides, and the public colour fields, are where a derived look can change the
// result without rewriting the drawing.
class CLxVisualManagerXP : public CLxVisualManager {
    // Lets MFC create the look from its runtime class alone, which works only while a constructor
    // can be called without arguments.
    DECLARE_DYNCREATE(CLxVisualManagerXP)

public:
    // The default argument makes this the constructor that dynamic creation calls. Being explicit,
    // it keeps a plain BOOL or int from turning into a look by accident.
    explicit CLxVisualManagerXP(BOOL temporary = FALSE);
    // The pens and brushes are held by value, and each MFC GDI object deletes its handle when
    // destroyed, so they go with the look. None of them may still be selected into a device
    // context at that moment.
    ~CLxVisualManagerXP() override;

    // Needed before painting: the field initialisers leave colours at black or -1 and brushes
    // without a GDI handle, and the bar code takes the brushes as ready. Only the gripper pair is
    // made on demand, by DrawBarGripper.
    void RefreshColors() override;
    // DrawSeparator builds the start of a menu separator from this value, counting it once for a
    // single image column and three times for a double one. A change here therefore moves those
    // lines as well as the images.
    int GetMenuImageMargin() override;

    // ---- Bars, menus and tool-bar buttons ----
    COLORREF GetSeparatorColor() override;
    COLORREF DrawMenuLabel(CDC* pDC, CRect rect) override;
    // An empty clip stands for the whole client area. The default for nonClient is taken from the
    // static type of the caller's pointer, not from the override that runs, so it should stay
    // equal to the one in the base class.
    void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip,
                           BOOL nonClient = FALSE) override;
    // Unlike most drawing calls here, this one takes rect by reference: after painting, the
    // caller's rectangle is reduced by the borders the bar has. It comes back untouched when the
    // bar has none.
    void DrawBarBorder(CDC* pDC, CLxBaseControlBar* bar, CRect& rect) override;
    // The rect is a copy, which the method shrinks by one pixel to step from the outer frame to
    // the inner one. It is expected to start at 0,0, since the gutter strip is placed at a fixed x
    // of 1.
    void DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect) override;
    // Adds only accentColor to what it is given; the geometry, brightness range and saved bitmaps
    // go on unchanged to DrawMenuShadowExcluding.
    void DrawPopupMenuShadow(CDC* pDC, const CRect& menuRect, const CRect& excluded, int depth, int minBrightness,
                             int maxBrightness, CBitmap* savedBottom, CBitmap* savedRight, BOOL rightToLeft) override;
    // For a docking bar the meaning of horizontal is reversed inside, and the window title is
    // written over the stripes. Other bars get a narrow grip in the middle of rect.
    void DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar) override;
    // The flag gives the direction of the bar, not of the line: a horizontal bar gets an upright
    // separator, and a menu or vertical bar gets a level one.
    void DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal) override;
    // Neither the button nor its state affects the result; the shape of rect alone decides where
    // the line runs.
    void DrawMenuButtonBorder(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, ButtonDrawState state) override;
    // The lightArrow argument is ignored. The arrow and its divider take their contrast from
    // highlightFillColor, so they are meant to be drawn over a highlighted item.
    void DrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL lightArrow) override;
    void DrawMenuBarSystemButton(CDC* pDC, CRect rect, UINT systemCommand, UINT style, BOOL highlighted) override;
    void FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state) override;
    void DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state) override;
    // Here textRect is passed by reference and rect as a copy, so the caller goes on with whatever
    // textRect holds on return.
    void DrawHighlightedMenuItem(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, CRect& textRect, int reserved1,
                                 int reserved2) override;
    COLORREF GetHighlightedMenuItemTextColor(CLxToolbarMenuButton* button) override;
    BOOL IsImageFrameless() override;
    COLORREF GetBarBackgroundColor() override;
    void DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect) override;
    BOOL IsButtonArrowLight(CLxToolbarButton* button, int state) override;
    COLORREF GetToolbarButtonTextColor(CLxToolbarButton* button, ButtonDrawState state) override;
    COLORREF GetImageFadeBaseColor() override;
    COLORREF FillButtonTextArea(CDC* pDC, CRect rect, BOOL highlighted) override;
    void DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active) override;
    void DrawPopupMenuResizeBar(CDC* pDC, CRect rect, int gripMode) override;
    void DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL scrollDown, BOOL highlighted, BOOL pressed,
                              BOOL disabled) override;

    // ---- Captions, frames, tabs, lists and panes ----
    COLORREF GetCaptionGradientColor(BOOL active) override;
    COLORREF FillDockingBarCaption(CDC* pDC, CLxDockingControlBar* bar, BOOL active, CRect caption,
                                   CRect buttons) override;
    void DrawCaptionButton(CDC* pDC, CLxCaptionButton* button, BOOL active, BOOL horizontal, BOOL maximized,
                           BOOL disabled, int glyph = -1) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar* bar, CRect rect, UINT paneId, UINT style) override;
    void DrawDockingBarScrollButton(CDC* pDC, CLxDockingBarScrollButton* button) override;
    void FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect) override;
    COLORREF FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                  BOOL disabled, BOOL reserved1, BOOL reserved2) override;
    void DrawMiniFrameBorder(CDC* pDC, CLxMiniFrameWnd* frame, CRect rect, CRect borderSizes) override;
    void FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd) override;
    void DrawTab(CDC* pDC, CRect rectTab, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override;
    void FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override;
    void FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton* button, CLxBaseTabWnd* tabWnd) override;
    // Since rect is a reference, an override that changes it also changes what the caller draws
    // next inside the button.
    void DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT drawState,
                                   CLxBaseTabWnd* tabWnd) override;
    void DrawTabAreaIndicator(CDC* pDC, CLxBaseTabWnd* tabWnd, CRect rect) override;
    COLORREF FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed, BOOL reserved) override;
    void DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL special,
                                   BOOL canCollapse) override;
    void DrawTasksPaneSeparator(CDC* pDC, CLxTasksPaneTask* task, CRect rect, BOOL reserved1, BOOL reserved2,
                                BOOL reserved3) override;
    void DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot, BOOL reserved) override;
    COLORREF GetGroupBackgroundColor(CWnd* control) override;
    COLORREF GetGroupLineColor(CWnd* control) override;
    void DrawCaptionBarButtonBorder(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                    BOOL disabled, BOOL reserved1, BOOL reserved2) override;
    COLORREF FillMiniFrameCaption(CDC* pDC, CRect rect, CLxMiniFrameWnd* frame, BOOL active) override;
    void DrawFloatingToolbarBorder(CDC* pDC, CLxBaseToolBar* bar, CRect rect, CRect borderSizes) override;
    void DrawAppBarBorder(CDC* pDC, CLxAppBarWnd* bar, CRect windowRect, CRect borderSizes) override;
    void DrawTabGlyphButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, int glyph, BOOL highlighted, BOOL pressed,
                            BOOL reserved) override;
    void DrawSplitterBorder(CDC* pDC, CLxSplitterWnd* splitter, CRect rect) override;
    void DrawSplitterBox(CDC* pDC, CLxSplitterWnd* splitter, CRect& rect) override;
    COLORREF GetTabFrameColor(CLxBaseTabWnd* tabWnd) override;
    COLORREF GetAutoHideButtonTextColor(CLxAutoHideButton* button) override;
    COLORREF DrawListBoxItemSelection(CDC* pDC, CLxListBox* listBox, int item, CRect rect, BOOL highlighted,
                                      BOOL selected) override;
    COLORREF FillComboListItem(CDC* pDC, CWnd* list, int item, CRect rect, BOOL highlighted,
                               BOOL selected) override;
    COLORREF GetListItemBackgroundColor(CWnd* list, BOOL selected) override;
    COLORREF GetListItemTextColor(CWnd* list, BOOL selected) override;
    void DrawComboFrame(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                        CLxToolbarComboBoxButton* button) override;
    void DrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted,
                                CLxDateTimeCtrl* control) override;
    BOOL FillCalculatorDisplay(CDC* pDC, CRect rect, const CString& text, BOOL memoryShown,
                               CLxCalculator* calculator) override;
    void DrawTasksPaneGroupFrame(CDC* pDC, CRect rect, BOOL special, BOOL closedTop) override;
    void DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph, BOOL highlighted) override;

    // ---- Controls, popup windows, planner, grid and simple answers ----
    void FillProgressBar(CDC* pDC, CLxProgressCtrl* control, CRect rect, int markerIndex) override;
    void DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted,
                                 CLxToolbarComboBoxButton* button) override;
    void DrawToolbarEditBorder(CDC* pDC, CRect rect, BOOL disabled, BOOL highlighted,
                               CLxToolbarEditBoxButton* button) override;
    void GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors) override;
    BOOL DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF& textColor) override;
    BOOL DrawEditClearButton(CDC* pDC, CLxButton* button, CRect rect) override;
    void DrawSpinButton(CDC* pDC, CRect rect, int state, BOOL horizontal, CLxSpinButtonCtrl* control) override;
    void DrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    void DrawPopupWindowRoundedFrame(CDC* pDC, CRect rect, CLxPopupWindow* window, int radius) override;
    void FillPopupWindowButton(CDC* pDC, CRect rect, CLxPopupWndButton* button) override;
    void DrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CLxPopupWndButton* button) override;
    void DrawItemMarkerA(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                         COLORREF color) override;
    void DrawItemText(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state, COLORREF color) override;
    void DrawItemMarkerB(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                         COLORREF color) override;
    void DrawItemArrow(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                       COLORREF color) override;
    void FillItemMarker(CDC* pDC, CWnd* window, CRect rect, int state, COLORREF color) override;
    void DrawItemGlyph(CDC* pDC, CWnd* window, CRect rect, int state, COLORREF color) override;
    COLORREF DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected,
                                BOOL noBottomLine, BOOL reserved1, BOOL reserved2) override;
    void DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    void DrawGridSelectAllTriangle(CLxGridCtrl* grid, CDC* pDC, CRect rect, int size, BOOL active) override;
    void DrawGridImageFrame(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL active, int reserved1,
                            int reserved2) override;
    BOOL GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet) override;
    COLORREF DrawGridColumnListItem(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected) override;
    // Hands back three colours at once: one as the return value and two through the pointers.
    COLORREF GetSmartDockingMarkerColors(COLORREF* fill, COLORREF* border) override;
    void FillPopupWindowBackground(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowBorderColor() override;
    // The result is a pointer, so the brush has to belong to something that outlives the call,
    // such as a member of the look. A local CBrush would be destroyed on return.
    CBrush* GetGridCaptionBrush(CLxGridCtrl* grid) override;
    int GetGridColorsOption() override;
    CBrush* GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor) override;
    BOOL IsButtonFocusShown(CLxButton* button) override;
    int GetSubmenuPopupOffset() override;
    BOOL IsCustomizeOptionSupported() override;
    BOOL FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton* button, ButtonDrawState state, int keyKind,
                              CLxCalculator* calculator) override;
    BOOL DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor) override;

    // ---- Ribbon ----
    void DrawRibbonCategoryScroll(CDC* pDC, CLxBaseRibbonElement* scrollButton) override;
    COLORREF DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect captionRect) override;
    COLORREF FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    // The return value alone cannot say whether the item was painted, because every COLORREF may
    // be a real answer; handled carries that separately.
    COLORREF FillRibbonMenuItem(CDC* pDC, CLxBaseRibbonElement* item, BOOL& handled) override;
    void DrawRibbonButtonBorder(CDC* pDC, CLxBaseRibbonElement* button) override;
    void DrawRibbonMenuItemBorder(CDC* pDC, CLxBaseRibbonElement* item) override;
    COLORREF DrawRibbonStatusBarPane(CDC* pDC, CWnd* statusBar, CLxBaseRibbonElement* pane) override;
    COLORREF GetRibbonEditBackgroundColor(CLxBaseRibbonElement* edit, BOOL active, BOOL reserved,
                                          BOOL disabled) override;
    void FillRibbonSelectedImage(CDC* pDC, CLxBaseRibbonElement* element, CRect rect) override;
    void FillRibbonMainPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    void FillRibbonMainPanelButtonsArea(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    COLORREF GetSliderColors(CLxBaseRibbonElement* element, BOOL hot, BOOL pressed, BOOL disabled,
                             COLORREF& border, COLORREF& fill) override;
    void DrawRibbonSeparator(CDC* pDC, CLxBaseRibbonElement* separator, CRect rect) override;
    void DrawColorSwatch(CDC* pDC, CLxBaseRibbonElement* element, int reserved, COLORREF color, CRect rect,
                         int groupLines, BOOL selected, BOOL hot) override;
    void DrawColorSwatchBorder(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL selected,
                               BOOL hot) override;

    // ---- Operations the flat look adds ----
    virtual void FillFramedLightArea(CDC* pDC, CRect rect);
    virtual void DrawCaptionButtonIcon(CDC* pDC, CLxCaptionButton* button, int imageId, BOOL light, BOOL disabled,
                                       CPoint point);
    virtual void FillSpinButtonPart(CDC* pDC, CLxSpinButtonCtrl* spin, CRect rect, BOOL disabled);
    virtual void DrawItemMarker(CDC* pDC, CWnd* window, CRect rect, int kind);
    // Called by DrawBarGripper when brGripperHorz has no handle. That is the only test made, so
    // one call has to create both brushes. A derived look that supplies its own pattern should
    // keep it monochrome, because GDI ignores the text and background colours for a coloured one,
    // and gripperColor would then have no effect.
    virtual void CreateGripperPatternBrush();
    virtual void GetPopupMenuGapRect(CLxToolbarMenuButton* menuButton, CRect& rect);
    virtual COLORREF GetLightBaseColor();
    // Fills with the brush; on glass through the draw manager so the alpha channel stays opaque.
    virtual void FillHighlightedArea(CDC* pDC, CRect rect, CBrush* brush, CLxToolbarButton* button);

    // ---- Colour model (recomputed by RefreshColors; -1 means not set) ----
    CBrush brGripperHorz;
    // Used when the direction flag is false, after DrawBarGripper has reversed it for docking
    // bars.
    CBrush brGripperVert;
    // Zero is plain black, a valid colour, so the fields that start at 0 cannot show that they are
    // unset. This one also lies behind the gripper stripes, except on docking bars and menu bars,
    // which use the system face colour.
    COLORREF barBackgroundColor = 0;
    // Fills tool bars and the image gutter of popup menus. The same brush paints the gap between a
    // customize menu and its submenu, so that the two gutters appear joined.
    CBrush brBarBackground;
    COLORREF menuRarelyUsedColor = 0;
    CBrush brMenuRarelyUsed;
    // Draws the inner line of the popup menu frame, while brMenuBackground fills the menu itself.
    // If the two differ, a visible ring appears just inside the border.
    COLORREF menuBackgroundColor = 0;
    CBrush brMenuBackground;
    // Painted over the piece of menu border that touches the open button, so it should match the
    // face of that button.
    CBrush brMenuConnect;
    COLORREF inactiveTabTextColor = 0;
    // Also the background of the auto-hide dock bar, so changing the tab area changes that bar
    // too.
    CBrush brTabArea;
    // DrawMenuButtonArrow looks at its three channels to choose a black or white divider, so a new
    // highlight colour can flip the arrow's contrast.
    COLORREF highlightFillColor = 0;
    CBrush brHighlightFill;
    COLORREF pressedFillColor = 0;
    CBrush brPressedFill;
    COLORREF checkedFillColor = 0;
    CBrush brCheckedFill;
    // The marker -1 is 0xFFFFFFFF. RGB() leaves the top byte zero, and even white is 0x00FFFFFF,
    // so no mixed colour can be mistaken for it.
    COLORREF menuItemBorderColor = (COLORREF)-1;
    COLORREF gripperColor = 0;
    COLORREF separatorColor = 0;
    // Must have the colour in separatorColor: the pen draws on ordinary surfaces and the COLORREF
    // on glass, and the same separator would otherwise differ between them.
    CPen penSeparator;
    COLORREF paneBorderColor = 0;
    COLORREF menuBorderColor = 0;
    COLORREF highlightBorderColor = 0;
    // Paired with highlightBorderColor in the same way, for the dividing line of split menu
    // buttons.
    CPen penHighlightBorder;
    CBrush brFloatingCaption;
    // Zero keeps the menu border closed all round. Any other value lets DrawPopupMenuBorder open
    // it where it meets the parent button.
    int connectMenuToButton = 1;
    int shadowDroppedButton = 1;
    int separatorAfterLastTab = 1;
    COLORREF taskLinkColor = 0;
    // While this is -1, menu separators use penSeparator like those of other bars. Once set, it
    // applies to menu separators only.
    COLORREF menuSeparatorColor = (COLORREF)-1;
    COLORREF scrollButtonFaceColor = 0;
    COLORREF scrollButtonBorderColor = 0;

    // The colour of the tab area brush (kept beside the brush so derived looks and tests can read it).
    COLORREF tabAreaColor = 0;
    COLORREF floatingCaptionColor = 0;

private:
    // A tool-bar menu button whose menu is open: the menu border colour, the gap towards the menu, the shadow.
    void DropDownButtonFrame(CDC* pDC, CLxToolbarButton* button, CRect& rect, COLORREF& frame);
    // The outer band in the floating-caption brush, the inner one in `inner`, the outer corners left showing.
    void DrawTwoBandBorder(CDC* pDC, CRect window, CRect sizes, CBrush* inner);
    void ComputeRichColors();
    void ComputePlainColors();
    // MFC expects a CBrush or CPen to be empty when a new handle is created in it, so objects
    // filled by an earlier colour pass have to be released with DeleteObject first.
    void CreateColorObjects();
};
