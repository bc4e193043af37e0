// CLxVisualManager2007: the image-based look, its four colour styles and the loading of their style documents.
#pragma once
#include <initializer_list>
#include "uilib/foundation/GridColorData.h"
#include "uilib/visual/BitmapCache.h"
#include "uilib/visual/ControlRenderer.h"
#include "uilib/visual/FrameCaptionButtonsLook.h"
#include "uilib/visual/VisualManager2003.h"

class CLxTagManager;
struct LxRibbonElementLook;

class CLxVisualManager2007 : public CLxVisualManager2003 {
    DECLARE_DYNCREATE(CLxVisualManager2007)

public:
    enum Style { StyleBlue = 0, StyleBlack = 1, StyleAqua = 2, StyleSilver = 3 };

    CLxVisualManager2007();
    ~CLxVisualManager2007() override;

    // ---- Colour styles (shared by every instance) ----
    static int GetStyle();
    // Selects a colour style and reloads the current look when it is this one; 0 when its document is missing.
    static BOOL SetStyle(int style);
    // "BLUE_", "BLACK_", "AQUA_" or "SILVER_" (nothing for other values) + "IDX_ZIV_OFFICE2007_STYLE".
    static CString GetStyleResourceName(int style);
    // The loaded document's image prefix followed by the name.
    static CString MakeImageResourceName(LPCTSTR name);
    // The ID_PREFIX of the loaded style document, put before every image resource name.
    static CString imageResourcePrefix;
    static void SetResourceModule(HINSTANCE module);
    static void CleanStyle();
    static HINSTANCE GetResourceModule() { return styleResourceModule; }

    // More than 8 bits per pixel, no high contrast and a style document loaded.
    BOOL CanDraw() const;
    BOOL IsStyleLoaded() const { return styleLoaded; }
    int GetStyleType() const { return styleType; }

    // ---- Loading ----
    void RefreshColors() override;
    virtual void CleanUpStyle();
    virtual BOOL IsLook2010();
    // Reads the sections of a style document in their fixed order; 0 when VERSION is present and rejected.
    virtual BOOL ParseStyleXml(CLxTagManager& reader);
    virtual BOOL ParseStyleVersion(const CString& text);
    // VERSION of a document of the look numbered `wanted`: its type and resource prefix.
    BOOL ParseStyleVersionNumbered(const CString& text, int wanted);
    virtual BOOL ParseStyleGlobals(const CString& text);
    virtual BOOL ParseStyleMainWindow(const CString& text);
    virtual BOOL ParseStyleMenu(const CString& text);
    virtual BOOL ParseStyleBars(const CString& text);
    virtual BOOL ParseStyleEdit(const CString& text);
    virtual BOOL ParseStyleCombo(const CString& text);
    virtual BOOL ParseStyleTasksPane(const CString& text);
    virtual BOOL ParseStyleTabs(const CString& text);
    virtual BOOL ParseStyleHeader(const CString& text);
    virtual BOOL ParseStyleRibbon(const CString& text);
    virtual BOOL ParseStylePlanner(const CString& text);
    virtual BOOL ParseStyleGrid(const CString& text);
    virtual BOOL ParseStyleOutlook(const CString& text);
    virtual BOOL ParseStylePopup(const CString& text);
    virtual BOOL ParseStyleSlider(const CString& text);
    virtual BOOL ParseStyleCalculator(const CString& text);

    // ---- Short answers ----
    BOOL IsOwnerDrawnFrame() override;
    BOOL IsOwnerDrawnMainFrameCaption() override;
    BOOL IsTabHotTrackingForced() override;
    BOOL UseRibbonStyleImages() override;
    BOOL IsScrollBarOwnerDrawn() override;
    BOOL IsSeparatorStyled(CWnd* window) override;
    BOOL IsDarkStyle() override;
    COLORREF GetDisabledTextColor() override;
    COLORREF GetRibbonButtonDisabledTextColor(BOOL disabled) override;
    COLORREF GetRibbonMenuItemDisabledTextColor(BOOL disabled) override;
    CBrush* GetGridCaptionBrush(CLxGridCtrl* grid) override;
    CBrush* GetDialogBackgroundBrush(CWnd* dialog) override;
    int GetRibbonQATLeftMargin() override;

    // ---- Frame caption, borders, region and activation ----
    virtual void DrawSeparatorLines(CDC* pDC, CRect rect, CPen& first, CPen& second, BOOL horizontal);
    virtual void DrawStandardSeparator(CDC* pDC, CRect rect, BOOL horizontal);
    // state: 0 normal, 1 pressed, 2 hot.
    virtual void DrawCaptionSystemButton(CDC* pDC, CRect rect, UINT command, int state, BOOL small, BOOL active,
                                         BOOL ribbon, BOOL enabled);
    virtual void DrawCaptionText(CDC* pDC, CRect& rect, const CString& title, const CString& document, BOOL prefixTitle,
                                 BOOL active, BOOL rightToLeft, BOOL centered, BOOL onGlass, int glowSize,
                                 COLORREF glowColor);
    // Composes the caption bar with its buttons off screen and copies it once; the text ends at the leftmost
    // button.
    virtual void DrawFrameCaption(CDC* pDC, CRect caption, DWORD style, DWORD exStyle, const CString& title,
                                  const CString& document, HICON icon, BOOL prefixTitle, BOOL active, BOOL centered,
                                  const LxFrameCaptionButtonLooks& buttons);
    CFont* GetFrameCaptionFont() override;
    COLORREF GetFrameCaptionTextColor(CWnd* window, BOOL active) override;
    // The caption colour of the title part or of the document part.
    COLORREF GetFrameCaptionPartColor(BOOL active, BOOL titlePart);
    CSize GetFrameCaptionButtonSize(BOOL small) override;
    BOOL DrawFrameNonClient(CDC* pDC, CWnd* window, CRect rect, BOOL active, int captionButtonsLeft,
                            int reserved) override;
    BOOL DrawFrameCaptionButton(CDC* pDC, CWnd* window, CRect rect, UINT command, int state, BOOL active,
                                BOOL enabled) override;
    BOOL UpdateFrameRegion(CWnd* window, int cx, int cy) override;
    BOOL OnFrameNcActivate(CWnd* window, BOOL active) override;
    void OnFrameActivateApp(CWnd* window, BOOL active) override;

    // ---- Bars, grippers, separators, docking-bar captions ----
    void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL nonClient = FALSE) override;
    void DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar) override;
    void DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal) override;
    COLORREF FillDockingBarCaption(CDC* pDC, CLxDockingControlBar* bar, BOOL active, CRect caption,
                                   CRect buttons) override;

    // ---- Tool-bar and menu-bar buttons ----
    void FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state) override;
    void DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state) override;
    void DrawMenuButtonBorder(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, ButtonDrawState state) override;
    void FillHighlightedArea(CDC* pDC, CRect rect, CBrush* brush, CLxToolbarButton* button) override;
    void DrawMenuBarSystemButton(CDC* pDC, CRect rect, UINT systemCommand, UINT style, BOOL highlighted) override;
    COLORREF GetToolbarButtonTextColor(CLxToolbarButton* button, ButtonDrawState state) override;
    BOOL IsImageFrameless() override;
    BOOL IsMenuCheckFrameHidden() override;

    // ---- Popup menus and menu items ----
    void DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect) override;
    void DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active) override;
    void DrawPopupMenuResizeBar(CDC* pDC, CRect rect, int gripMode) override;
    void DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL scrollDown, BOOL highlighted, BOOL pressed,
                              BOOL disabled) override;
    void DrawHighlightedMenuItem(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, CRect& textRect, int reserved1,
                                 int reserved2) override;
    void DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect) override;
    void DrawMenuCheckMark(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, BOOL highlighted, BOOL radio) override;
    void DrawSplitMenuItemSeparator(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, BOOL highlighted,
                                    BOOL reserved) override;
    CSize GetPinSize(BOOL pinned) override;
    void DrawPin(CDC* pDC, CRect rect, BOOL pinned, BOOL darkGlyph, BOOL highlighted, BOOL focused,
                 BOOL disabled) override;
    void DrawShowAllButton(CDC* pDC, CRect rect, int state) override;
    int GetShowAllButtonHeight(int reserved1, int reserved2) override;
    COLORREF GetMenuItemTextColor(CLxToolbarMenuButton* button, BOOL highlighted, BOOL disabled) override;
    COLORREF GetHighlightedMenuItemTextColor(CLxToolbarMenuButton* button) override;

    // ---- Status bar, combo boxes, edits, spin parts, check boxes ----
    void DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar* bar, CRect rect, UINT paneId, UINT style) override;
    COLORREF GetStatusBarPaneTextColor(CLxStatusBar* bar, LxStatusBarPane* pane) override;
    void DrawStatusBarSizeGrip(CDC* pDC, CLxStatusBar* bar, CRect rect) override;
    void DrawDialogSizeGrip(CDC* pDC, CWnd* dialog, CRect rect) override;
    void DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                 CLxToolbarComboBoxButton* button) override;
    void DrawComboFrame(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                        CLxToolbarComboBoxButton* button) override;
    void DrawToolbarEditBorder(CDC* pDC, CRect rect, BOOL disabled, BOOL highlighted,
                               CLxToolbarEditBoxButton* button) override;
    void FillSpinButtonPart(CDC* pDC, CLxSpinButtonCtrl* spin, CRect rect, BOOL disabled) override;
    CSize GetCheckBoxSize() override;

    // ---- Tab windows ----
    void GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight, COLORREF& face,
                      COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush, CBrush*& blackBrush) override;
    void FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd) override;
    void FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton* button, CLxBaseTabWnd* tabWnd) override;
    void DrawTab(CDC* pDC, CRect rectTab, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override;
    void FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override;
    COLORREF GetTabTextColor(CLxBaseTabWnd* tabWnd, int tab, BOOL active) override;
    int GetTabExtraOffset(CLxBaseTabWnd* tabWnd) override;
    BOOL FillTabOwnColor(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd) override;
    void DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT drawState,
                                   CLxBaseTabWnd* tabWnd) override;
    void DrawTabGlyphButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, int glyph, BOOL highlighted, BOOL pressed,
                            BOOL reserved) override;
    // The dot marker of a tab from TABS/DOT: normal, highlighted and active images.
    void DrawTabHighlight(CDC* pDC, CLxTabWnd* tabWnd, int mode, CRect* rect, int tab, BOOL active,
                          BOOL highlighted) override;

    // ---- Members a style document fills (-1 or 0xFF000000: not set) ----
    // VERSION
    int styleLoaded = 0;
    int styleType = 20;
    // MAINWND
    CFont captionFont;
    COLORREF captionActiveStartColor = (COLORREF)-1;
    COLORREF captionActiveFinishColor = (COLORREF)-1;
    COLORREF captionInactiveStartColor = (COLORREF)-1;
    COLORREF captionInactiveFinishColor = (COLORREF)-1;
    COLORREF captionActiveTextColor = (COLORREF)-1;
    COLORREF captionInactiveTextColor = (COLORREF)-1;
    COLORREF captionActiveTitleTextColor = (COLORREF)-1;
    COLORREF captionInactiveTitleTextColor = (COLORREF)-1;
    BOOL captionTextCentered = FALSE;
    CLxControlRenderer captionBorderRenderer;
    CLxControlRenderer captionAppBorderRenderer;
    CSize captionButtonSize[2];
    CLxToolBarImages captionButtonIcons[5][2];       // close, restore, maximize, minimize, help; normal, small
    CLxControlRenderer captionButtonRenderers[2][2]; // back, close back; normal, small
    CLxControlRenderer mainBorderRenderer;
    CLxControlRenderer mdiChildBorderRenderer;
    CLxControlRenderer dialogBorderRenderer;
    COLORREF mainClientAreaColor = (COLORREF)-1;
    CBrush mainClientAreaBrush;
    // MENU
    COLORREF menuSeparatorLightColor = (COLORREF)-1;
    CPen menuSeparatorLightPen;
    CBrush menuGroupBackgroundBrush;
    COLORREF menuGroupTextColor = (COLORREF)-1;
    CLxControlRenderer menuItemBackRenderer;
    CLxToolBarImages menuItemCheckImages;
    CLxToolBarImages menuItemRadioImages;
    CLxToolBarImages menuItemPinImages;
    CLxControlRenderer menuItemShowAllRenderer;
    CLxControlRenderer menuHighlightedRenderers[2];
    CLxControlRenderer menuButtonBorderRenderer;
    CLxControlRenderer menuScrollButtonRenderers[2];
    COLORREF menuTextNormalColor = (COLORREF)-1;
    COLORREF menuTextHighlightedColor = (COLORREF)-1;
    COLORREF menuTextDisabledColor = (COLORREF)-1;
    // BARS
    CLxToolBarImages gripperImages;
    CLxToolBarImages tearOffImages;
    CLxControlRenderer toolbarButtonRenderer;
    COLORREF toolbarTextNormalColor = (COLORREF)-1;
    COLORREF toolbarTextHighlightedColor = (COLORREF)-1;
    COLORREF toolbarTextDisabledColor = (COLORREF)-1;
    CPen toolbarBottomLineLightPen;
    CPen whitePen;
    COLORREF menuBarGradientLightColor = (COLORREF)-1;
    COLORREF menuBarGradientDarkColor = (COLORREF)-1;
    COLORREF menuBarGradientVertLightColor = (COLORREF)-1;
    COLORREF menuBarGradientVertDarkColor = (COLORREF)-1;
    COLORREF menuBarTextNormalColor = (COLORREF)-1;
    COLORREF menuBarTextHighlightedColor = (COLORREF)-1;
    COLORREF menuBarTextDisabledColor = (COLORREF)-1;
    CLxControlRenderer menuBarButtonRenderer;
    CLxControlRenderer popupBarBorderRenderer;
    CLxControlRenderer popupResizeBarRenderer;
    CLxToolBarImages popupResizeIconHVImages;
    CLxToolBarImages popupResizeIconHVTImages;
    CLxToolBarImages popupResizeIconVImages;
    CLxControlRenderer statusBarBackRenderer;
    CLxControlRenderer statusBarBackExtRenderer;
    CLxToolBarImages statusBarPaneBorderImages;
    CLxToolBarImages statusBarSizeBoxImages;
    COLORREF statusBarTextNormalColor = (COLORREF)-1;
    COLORREF statusBarTextDisabledColor = (COLORREF)-1;
    COLORREF statusBarTextExtendedDisabledColor = (COLORREF)-1;
    COLORREF captionBarTextColor = (COLORREF)-1;
    COLORREF captionBarMessageTextColor = (COLORREF)-1;
    CLxControlRenderer scrollBarBackRenderers[2][2];
    CLxControlRenderer scrollBarItemRenderers[2][2];
    CLxControlRenderer scrollBarThumbBackRenderers[2][2];
    CLxControlRenderer scrollBarThumbIconRenderers[2][2];
    // EDIT and COMBO
    COLORREF editBorderNormalColor = (COLORREF)-1;
    COLORREF editBorderHighlightedColor = (COLORREF)-1;
    COLORREF editBorderDisabledColor = (COLORREF)-1;
    COLORREF editSelectionColor = (COLORREF)-1;
    COLORREF comboBorderNormalColor = (COLORREF)-1;
    COLORREF comboBorderHighlightedColor = (COLORREF)-1;
    COLORREF comboBorderDisabledColor = (COLORREF)-1;
    COLORREF comboBorderPressedColor = (COLORREF)-1;
    COLORREF comboSelectionColor = (COLORREF)-1;
    // Combo button triples: start, finish, border for normal, highlighted, disabled, pressed.
    COLORREF comboButtonGradientStartNormalColor = (COLORREF)-1;
    COLORREF comboButtonGradientFinishNormalColor = (COLORREF)-1;
    COLORREF comboButtonBorderNormalColor = (COLORREF)-1;
    COLORREF comboButtonGradientStartHighlightedColor = (COLORREF)-1;
    COLORREF comboButtonGradientFinishHighlightedColor = (COLORREF)-1;
    COLORREF comboButtonBorderHighlightedColor = (COLORREF)-1;
    COLORREF comboButtonGradientStartDisabledColor = (COLORREF)-1;
    COLORREF comboButtonGradientFinishDisabledColor = (COLORREF)-1;
    COLORREF comboButtonBorderDisabledColor = (COLORREF)-1;
    COLORREF comboButtonGradientStartPressedColor = (COLORREF)-1;
    COLORREF comboButtonGradientFinishPressedColor = (COLORREF)-1;
    COLORREF comboButtonBorderPressedColor = (COLORREF)-1;
    CLxControlRenderer comboButtonRenderer;
    // TASK
    COLORREF taskGroupCaptionDarkHighlightedColor = (COLORREF)-1;
    COLORREF taskGroupCaptionLightHighlightedColor = (COLORREF)-1;
    COLORREF taskGroupCaptionTextColor = (COLORREF)-1;
    COLORREF taskGroupCaptionTextHighlightedColor = (COLORREF)-1;
    COLORREF taskSpecialGroupCaptionDarkHighlightedColor = (COLORREF)-1;
    COLORREF taskSpecialGroupCaptionLightHighlightedColor = (COLORREF)-1;
    COLORREF taskSpecialGroupCaptionTextColor = (COLORREF)-1;
    COLORREF taskSpecialGroupCaptionTextHighlightedColor = (COLORREF)-1;
    CLxControlRenderer taskPaneScrollButtonRenderer;
    // TABS
    COLORREF tabTextActiveColor = (COLORREF)-1;
    COLORREF tabTextInactiveColor = (COLORREF)-1;
    COLORREF tabTextHighlightedColor = (COLORREF)-1;
    CLxControlRenderer tab3dRenderers[2];
    CLxControlRenderer tabFlatRenderers[2];
    // The TABS colour sets (0xFF000000: unset).
    COLORREF tab3dFaceColor = 0xFF000000;
    COLORREF tab3dBlackColor = 0xFF000000;
    COLORREF tab3dDarkColor = 0xFF000000;
    COLORREF tab3dDarkShadowColor = 0xFF000000;
    COLORREF tab3dLightColor = 0xFF000000;
    COLORREF tab3dHighlightColor = 0xFF000000;
    COLORREF tabFlatFaceColor = 0xFF000000;
    COLORREF tabFlatBlackColor = 0xFF000000;
    COLORREF tabFlatDarkColor = 0xFF000000;
    COLORREF tabFlatDarkShadowColor = 0xFF000000;
    COLORREF tabFlatLightColor = 0xFF000000;
    COLORREF tabFlatHighlightColor = 0xFF000000;
    COLORREF tab3dTextActiveColor = (COLORREF)-1;
    COLORREF tab3dTextInactiveColor = (COLORREF)-1;
    COLORREF tab3dTextHighlightedColor = (COLORREF)-1;
    COLORREF tabFlatTextActiveColor = (COLORREF)-1;
    COLORREF tabFlatTextInactiveColor = (COLORREF)-1;
    COLORREF tabFlatTextHighlightedColor = (COLORREF)-1;
    CPen tabFlatBorderInnerPens[2];
    CPen tabFlatBorderOuterPens[2];
    CLxControlRenderer tabDotEllipseRenderer;
    CLxControlRenderer tabDotRectangleRenderer;
    // HEADER
    COLORREF headerNormalStartColor = 0;
    COLORREF headerNormalFinishColor = 0;
    COLORREF headerNormalBorderColor = 0;
    COLORREF headerTextNormalColor = (COLORREF)-1;
    COLORREF headerHighlightedStartColor = 0;
    COLORREF headerHighlightedFinishColor = 0;
    COLORREF headerHighlightedBorderColor = 0;
    COLORREF headerTextHighlightedColor = (COLORREF)-1;
    COLORREF headerPressedStartColor = 0;
    COLORREF headerPressedFinishColor = 0;
    COLORREF headerPressedBorderColor = 0;
    COLORREF headerTextPressedColor = (COLORREF)-1;
    // GLOBALS
    COLORREF dialogBackColor = (COLORREF)-1;
    CBrush dialogBackBrush;
    COLORREF dialogButtonsAreaColor = (COLORREF)-1;
    CBrush dialogButtonsAreaBrush;
    CBrush barLightBrush;
    DIRU_TOOLTIP_SETTINGS toolTipSettings;
    BOOL hasToolTipSettings = FALSE;
    // RIBBON (what the bars, menus and small controls use of it)
    CLxControlRenderer ribbonButtonNormalSmallRenderer;
    CLxControlRenderer ribbonPushButtonRenderer;
    CLxControlRenderer ribbonCheckBoxRenderer;
    CLxToolBarImages ribbonPanelSeparatorImages;
    COLORREF ribbonButtonTextNormalColor = (COLORREF)-1;
    COLORREF ribbonButtonTextHighlightedColor = (COLORREF)-1;
    COLORREF ribbonButtonTextDisabledColor = (COLORREF)-1;
    COLORREF ribbonCategoryTabTextNormalColor = (COLORREF)-1;
    COLORREF ribbonCategoryTabTextHighlightedColor = (COLORREF)-1;
    COLORREF ribbonCategoryTabTextDisabledColor = (COLORREF)-1;
    COLORREF ribbonCategoryTabTextActiveColor = (COLORREF)-1;
    COLORREF ribbonPanelTextNormalColor = (COLORREF)-1;
    COLORREF ribbonPanelTextHighlightedColor = (COLORREF)-1;
    COLORREF ribbonMainBackColor = 0xFF000000;
    CBrush ribbonMainBackBrush;
    // PLANNER
    // A solid brush of the style's work colour; the base look's hatch for palette displays stays as it is.
    CBrush plannerWorkBrush;
    COLORREF plannerNcAreaColor = (COLORREF)-1;
    COLORREF plannerNcLineColor = (COLORREF)-1;
    COLORREF plannerNcTextColor = (COLORREF)-1;
    COLORREF plannerTodayCaption1StartColor = 0;
    COLORREF plannerTodayCaption1FinishColor = 0;
    COLORREF plannerTodayCaption2StartColor = 0;
    COLORREF plannerTodayCaption2FinishColor = 0;
    COLORREF plannerTodayBorderColor = 0;
    // GRID
    CPen gridHeaderSeparatorPen;
    COLORREF gridLeftOffsetColor = (COLORREF)-1;
    COLORREF gridGroupLineColor = (COLORREF)-1;
    COLORREF gridGroupSubLineColor = (COLORREF)-1;
    // OUTLOOK
    COLORREF outlookCaptionTextColor = (COLORREF)-1;
    COLORREF outlookPageButtonTextNormalColor = 0;
    COLORREF outlookPageButtonTextHighlightedColor = 0;
    COLORREF outlookPageButtonTextPressedColor = 0;
    CLxControlRenderer outlookPageButtonRenderer;
    CLxControlRenderer outlookSplitterRenderer;
    CLxControlRenderer outlookBarBackRenderer;
    // POPUP, SLIDER, CALCULATOR
    COLORREF popupGradientFillLightColor = (COLORREF)-1;
    COLORREF popupGradientFillDarkColor = (COLORREF)-1;
    CLxControlRenderer sliderThumbRenderers[6];
    CLxControlRenderer calculatorButtonRenderer;
    COLORREF calculatorTextNumberColor = (COLORREF)-1;
    COLORREF calculatorTextExtendedColor = (COLORREF)-1;
    COLORREF calculatorTextUserColor = (COLORREF)-1;

    // Bitmap caches the drawing fills on first use; emptied with the style.
    CLxBitmapCache bitmapCaches[16];

protected:
    // The window whose caption is being painted (dialogs get their own border strip).
    CWnd* captionWindow = nullptr;
    // Makes a module the shared style module, one the library does not free; FALSE when it already was.
    static BOOL TakeResourceModule(HINSTANCE module);

private:
    // The renderer that frames a ribbon popup (one without a bitmap: nothing is drawn); null, with ribbonPopup
    // FALSE, for a popup framed like any menu.
    CLxControlRenderer* RibbonPopupBorder(CLxPopupMenu* menu, BOOL& ribbonPopup);
    // The status bar's strip of a frame's bottom border (and its extended area), continuing the bar.
    void DrawStatusBarStrip(CDC* pDC, CWnd* window, const CRect& windowRect, CSize borders, int state);
    // Every renderer and image strip the style fills, for the clean-up.
    void ForEachStyleImage(void (*renderer)(CLxControlRenderer&), void (*strip)(CLxToolBarImages&));
    void SetUnsetValues();
    void SetLoadDefaults(int step);
    void ParseMenuGlyphColors(CLxTagManager& reader);
    void ParseToolbarBars(CLxTagManager& reader);
    void ParseScrollBars(CLxTagManager& reader);
    void ParseTabSet(CLxTagManager& reader, LPCTSTR tag, CLxControlRenderer (&renderers)[2], LPCTSTR image,
                     COLORREF* const (&colors)[6], COLORREF& active, COLORREF& inactive, COLORREF& highlighted);
    // A TABS colour set in the style document's order: face, black, dark, dark shadow, light, highlight.
    void GetTabColorSet(BOOL flat, COLORREF* (&colors)[6]);
    // Shared by the frame operations: a window's caption texts split as the frame shows them.
    static void SplitCaptionText(CWnd* window, CString& title, CString& document, BOOL& prefix);

    static int currentStyle;
    static HINSTANCE styleResourceModule;
    static BOOL ownsResourceModule;
    static COLORREF toneBaseColor;
    static COLORREF toneTargetColor;

    // ---- Mini frames, navigation and tasks panes, caption and message bars, header, grid, lists ----
public:
    COLORREF FillMiniFrameCaption(CDC* pDC, CRect rect, CLxMiniFrameWnd* frame, BOOL active) override;
    void DrawMiniFrameBorder(CDC* pDC, CLxMiniFrameWnd* frame, CRect rect, CRect borderSizes) override;
    void DrawFloatingToolbarBorder(CDC* pDC, CLxBaseToolBar* bar, CRect rect, CRect borderSizes) override;
    void FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed, COLORREF& textColor) override;
    void DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed) override;
    void FillOutlookBottomBar(CDC* pDC, CRect rect) override;
    void FillOutlookPageCaption(CDC* pDC, CRect rect, COLORREF& textColor) override;
    COLORREF FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed, BOOL checked) override;
    COLORREF GetCaptionBarTextColor(CLxCaptionBar* bar) override;
    void FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect) override;
    CBrush* GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor) override;
    COLORREF GetMessageBoxInstructionTextColor(CWnd* messageBox) override;
    void DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL reserved,
                                   BOOL canCollapse) override;
    void DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot, BOOL reserved) override;
    void DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph, BOOL highlighted) override;

    COLORREF GetHeaderTextColor(CLxHeaderCtrl* header, BOOL pressed, BOOL hot) override;
    void DrawHeaderItem(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL pressed, BOOL hot) override;
    void FillGridLeftOffset(CLxGridCtrl* grid, CDC* pDC, CRect rect) override;
    BOOL DrawGridColumnHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    void DrawGridRowHeaderBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect) override;
    BOOL DrawGridRowHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    void DrawGridSelectAllBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    void DrawGridSelectAllTriangle(CLxGridCtrl* grid, CDC* pDC, CRect rect, int size, BOOL active) override;
    BOOL DrawGridSelectAllCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    void DrawGridHeaderItemFace(CLxGridCtrl* grid, CDC* pDC, CRect rect) override;
    COLORREF FillGridGroupByBox(CDC* pDC, CRect rect) override;
    COLORREF FillGridGroupByBoxEmpty(CDC* pDC, CRect rect) override;
    COLORREF GetGridGroupColor(CLxGridCtrl* grid) override;
    // The parent look's fill; the text colour follows the grid's bar-colour and focus switches.
    COLORREF FillGridGroupRow(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected) override;
    COLORREF GetGridLineColor(CLxGridCtrl* grid) override;
    BOOL GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet) override;
    void FillGridDataBar(CLxGridCtrl* grid, CDC* pDC, CRect rect) override;
    void FillBarFaceWithBorder(CWnd* owner, CDC* pDC, LPCRECT rect, int reserved) override;
    COLORREF GetLinkColor(BOOL hot) override;
    COLORREF GetItemColorSet(int reserved, COLORREF* colors, COLORREF baseColor) override;
    COLORREF DrawMenuLabel(CDC* pDC, CRect rect) override;
    int GetListBoxItemExtraHeight(CLxListBox* listBox) override;
    int GetPropSheetButtonState(BOOL hot, BOOL pressed, BOOL disabled, int reserved) override;
    void FillPropertySheetListBackground(CDC* pDC, CLxPropertySheet* sheet, CRect rect, int* borderFlag) override;
    CBrush* GetListCtrlBackgroundBrush(CLxListCtrl* list) override;
    COLORREF GetListCtrlTextColor(CLxListCtrl* list) override;
    COLORREF GetCalculatorButtonTextColor(BOOL userKey, int keyId) override;
    int GetSmartDockingStyle() override;
    // Colours derived from a base colour in HSV.
    static COLORREF MakeSoftColor(COLORREF color, BOOL lighter, BOOL light);
    static COLORREF MakeWhiteColor(COLORREF color);
    static COLORREF MakeLightColor(COLORREF color, BOOL lighter);
    static COLORREF MakeDeepColor(COLORREF color);
    static COLORREF MakeDarkColor(COLORREF color);

    // GRID/HEADER: start, finish, border for normal and pressed.
    COLORREF gridHeaderNormalStartColor = (COLORREF)-1;
    COLORREF gridHeaderNormalFinishColor = (COLORREF)-1;
    COLORREF gridHeaderNormalBorderColor = (COLORREF)-1;
    COLORREF gridHeaderPressedStartColor = (COLORREF)-1;
    COLORREF gridHeaderPressedFinishColor = (COLORREF)-1;
    COLORREF gridHeaderPressedBorderColor = (COLORREF)-1;
    // GRID/HEADER/ALL_AREA: the select-all corner's back, border and sign colours, normal and pressed.
    COLORREF gridSelectAllNormalBackStartColor = 0;
    COLORREF gridSelectAllNormalBackFinishColor = 0;
    COLORREF gridSelectAllPressedBackStartColor = 0;
    COLORREF gridSelectAllPressedBackFinishColor = 0;
    COLORREF gridSelectAllNormalBorderHighlightedColor = 0;
    COLORREF gridSelectAllNormalBorderShadowColor = 0;
    COLORREF gridSelectAllPressedBorderHighlightedColor = 0;
    COLORREF gridSelectAllPressedBorderShadowColor = 0;
    COLORREF gridSelectAllNormalSignStartColor = 0;
    COLORREF gridSelectAllNormalSignFinishColor = 0;
    COLORREF gridSelectAllPressedSignStartColor = 0;
    COLORREF gridSelectAllPressedSignFinishColor = 0;
    DIRU_GRID_COLOR_DATA gridColors;
    // Reads GRID/HEADER's colours, their defaults and the grid colour set.
    void ParseGridHeaderColors(const CString& gridText);

private:
    // The outer band in the floating border colour and the inner band in the bar face.
    void DrawFloatingBorderBands(CDC* pDC, CRect rect, CRect borderSizes);
    // ---- Ribbon: caption, application button and menu, categories, panels, buttons, status bar, key tips ----
public:
    void DrawRibbonCaption(CDC* pDC, CWnd* ribbonBar, CRect rect, CRect textRect) override;
    BOOL IsRibbonCaptionTextCentered() override;
    int GetRibbonQATExtraWidth() override;
    void DrawRibbonCaptionButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    COLORREF DrawRibbonButtonsGroup(CDC* pDC, CLxBaseRibbonElement* group, CRect rect, int a1, int a2, int a3) override;
    void DrawRibbonMainButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    COLORREF DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption) override;
    void DrawRibbonMainPanelFrame(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    void FillRibbonMainPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    void FillRibbonMainPanelButtonsArea(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    COLORREF DrawRibbonLine(CDC* pDC, int reserved, int x1, int y, int x2, int reserved2) override;
    void FillRibbonCategory(CDC* pDC, CLxRibbonCategory* category, CRect rect) override;
    void DrawRibbonCategoryScroll(CDC* pDC, CLxBaseRibbonElement* scrollButton) override;
    COLORREF DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active) override;
    COLORREF FillRibbonBackground(CDC* pDC, CRect rect) override;
    COLORREF GetRibbonTextColor() override;
    COLORREF DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect captionRect) override;
    void DrawRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    void DrawRibbonLaunchButton(CDC* pDC, CLxBaseRibbonElement* button, CLxRibbonPanel* panel) override;
    void DrawRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    void FillRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement* button, CRect rect) override;
    void FillRibbonPanelMenuBar(CDC* pDC, CLxRibbonPanelMenuBar* menuBar, CRect rect) override;
    int GetRibbonPanelMenuBorderSize(CLxPopupMenu* menu) override;
    COLORREF FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    void DrawRibbonButtonBorder(CDC* pDC, CLxBaseRibbonElement* button) override;
    COLORREF FillRibbonMenuItem(CDC* pDC, CLxBaseRibbonElement* item, BOOL& darkText) override;
    void DrawRibbonMenuItemBorder(CDC* pDC, CLxBaseRibbonElement* item) override;
    COLORREF FillRibbonMenuButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    void DrawRibbonMenuButtonBorder(CDC* pDC, CLxBaseRibbonElement* button) override;
    void FillRibbonSelectedImage(CDC* pDC, CLxBaseRibbonElement* element, CRect rect) override;
    COLORREF GetRibbonEditBackgroundColor(CLxBaseRibbonElement* edit, BOOL active, BOOL reserved,
                                          BOOL disabled) override;
    void DrawRibbonPaletteIcon(CDC* pDC, CLxBaseRibbonElement* icon) override;
    void DrawRibbonPaletteBorder(CDC* pDC, CLxBaseRibbonElement* palette, CRect rect) override;
    COLORREF DrawRibbonStatusBarPane(CDC* pDC, CWnd* statusBar, CLxBaseRibbonElement* pane) override;
    COLORREF GetRibbonStatusBarTextColor(CLxBaseRibbonElement* element) override;
    void DrawRibbonKeyTip(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, CString text) override;
    COLORREF GetRibbonHyperlinkColor(CLxBaseRibbonElement* link) override;
    void DrawRibbonCheckBox(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL selected,
                            BOOL highlighted) override;
    void DrawRibbonRadioButton(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL selected,
                               BOOL highlighted) override;
    BOOL DrawThemedCheckBox(CDC* dc, CRect rect, BOOL highlighted, int checkState, BOOL enabled, BOOL pressed) override;
    BOOL DrawThemedRadioButton(CDC* dc, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled,
                               BOOL pressed) override;

    // The frame whose caption the ribbon bar draws: its parent window, or null without one.
    static CWnd* RibbonCaptionFrame(CWnd* ribbonBar);
    // The caption rectangle widened by the frame's borders (the top-level frame's when the frame has none).
    static void WidenRibbonCaption(CWnd* frame, CRect& rect);
    // The frame's small icon on the ribbon caption at a left edge; the text then starts right of it.
    void DrawRibbonCaptionIcon(CDC* pDC, CWnd* frame, int left, const CRect& rect, CRect& textRect, BOOL onGlass);
    // The frame's title and document name in the caption font.
    void DrawRibbonCaptionTexts(CDC* pDC, CWnd* frame, CRect textRect, BOOL active, BOOL onGlass, BOOL centred);
    // Reads RIBBON's images and colours for the drawing above (called by ParseStyleRibbon).
    void ParseStyleRibbonImages(const CString& text);
    // Steps of ParseStyleRibbonImages, each taking its section out of the ribbon's reader.
    void ParseRibbonPanelImages(CLxTagManager& ribbon);
    void ParseRibbonContextImages(CLxTagManager& ribbon);
    void ParseRibbonContextCategories(CLxTagManager& contextCategory);
    void ParseRibbonKeyTip(CLxTagManager& ribbon);
    // Empties what ParseStyleRibbonImages fills (called by CleanUpStyle).
    void CleanUpRibbonStyle();
    // Draws a state of a renderer through its cache entry of a size (made when missing), else the renderer itself.
    // The entry is as wide as the renderer's image when `imageWidth` is set and stretched between its corners.
    static BOOL DrawRibbonCached(CDC* pDC, CLxBitmapCache& cache, CLxControlRenderer& renderer, CRect rect, int state,
                                 BOOL imageWidth);

    // Whether the ribbon bar of a panel or popup draws its application button as a tab, as read (-1: no bar known,
    // the look's own answer).
    BOOL TabStyleMainButton(int recorded) { return recorded >= 0 ? recorded : IsRibbonMainButtonTabStyle(); }
    // The command and menu images of a grouped split button.
    void GroupSplitStates(const LxRibbonElementLook& look, int& command, int& menu);
    // The interior of a library check box or radio button's state image, centred or stretched over the rectangle.
    void DrawThemedMark(CDC* dc, CLxControlRenderer& renderer, CRect rect, int index, BOOL stretch);
    // The first image of a check or radio strip, centred (stretched inside 5 pixels at another DPI scale).
    void DrawRibbonMark(CDC* pDC, CLxToolBarImages& strip, CRect rect);
    // The style's text colour for a label, or black or white when it would hardly stand out (contrast ratio below 3)
    // from the lightest or the darkest of what is already drawn at the points where the label goes: a style's
    // colours are meant for its artwork, and a colour lost in it reads as no label. Unreadable points (a printer, a
    // metafile) keep the colour.
    static COLORREF ReadableTextColor(CDC* pDC, COLORREF text, std::initializer_list<CPoint> points);

    // The images and colours of one context colour.
    struct RibbonContextCategory {
        CLxControlRenderer captionRenderer;
        CLxControlRenderer backRenderer;
        CLxControlRenderer tabRenderer;
        CLxControlRenderer defaultButtonRenderer;
        CLxBitmapCache backCache;
        CLxBitmapCache defaultButtonCache;
        COLORREF categoryCaptionTextColor = (COLORREF)-1;
        COLORREF tabTextNormalColor = (COLORREF)-1;
        COLORREF tabTextHighlightedColor = (COLORREF)-1;
        COLORREF tabTextActiveColor = (COLORREF)-1;
        void CleanUp();
    };

    CLxControlRenderer ribbonCaptionQatRenderer;
    CLxControlRenderer ribbonCaptionQatGlassRenderer;
    CLxControlRenderer ribbonQatPanelRenderer;
    CLxControlRenderer ribbonMainButtonRenderer;
    RibbonContextCategory ribbonContextCategories[7];
    CLxControlRenderer ribbonContextSeparatorRenderer;
    CLxControlRenderer ribbonMainPanelRenderer;
    CLxControlRenderer ribbonMainPanelBorderRenderer;
    CLxControlRenderer ribbonMainPanelButtonRenderer;
    CLxControlRenderer ribbonCategoryBackRenderer;
    CLxBitmapCache ribbonCategoryBackCache;
    CLxControlRenderer ribbonCategoryTabRenderer;
    CLxControlRenderer ribbonCategoryTabSeparatorRenderer;
    CLxControlRenderer ribbonPageButtonRenderers[2];
    CLxControlRenderer ribbonPanelBackTopRenderer;
    CLxBitmapCache ribbonPanelBackTopCache;
    CLxControlRenderer ribbonPanelBackBottomRenderer;
    CLxBitmapCache ribbonPanelBackBottomCache;
    COLORREF ribbonPanelCaptionTextNormalColor = (COLORREF)-1;
    COLORREF ribbonPanelCaptionTextHighlightedColor = (COLORREF)-1;
    CLxControlRenderer ribbonLaunchButtonRenderer;
    CLxToolBarImages ribbonLaunchIconImages;
    CLxControlRenderer ribbonDefaultQatButtonRenderer;
    CLxControlRenderer ribbonDefaultQatButtonIconRenderer;
    CLxControlRenderer ribbonDefaultButtonIconRenderer;
    CLxControlRenderer ribbonQatBorderRenderer;
    CLxControlRenderer ribbonFloatyBorderRenderer;
    CLxControlRenderer ribbonPanelBorderRenderer;
    CLxControlRenderer ribbonContextPanelBackTopRenderer;
    CLxBitmapCache ribbonContextPanelBackTopCache;
    CLxControlRenderer ribbonContextPanelBackBottomRenderer;
    CLxBitmapCache ribbonContextPanelBackBottomCache;
    COLORREF ribbonContextPanelTextNormalColor = (COLORREF)-1;
    COLORREF ribbonContextPanelTextHighlightedColor = (COLORREF)-1;
    COLORREF ribbonContextPanelCaptionTextNormalColor = (COLORREF)-1;
    COLORREF ribbonContextPanelCaptionTextHighlightedColor = (COLORREF)-1;
    // On in this look, off in the 2010 look: panel captions in the panel colours with the tab-style button.
    BOOL tabStylePanelCaptionColors = TRUE;
    CLxControlRenderer ribbonButtonNormalBigRenderer;
    CLxControlRenderer ribbonButtonGroupSingleRenderer;
    CLxControlRenderer ribbonButtonGroupFirstRenderer;
    CLxControlRenderer ribbonButtonGroupMiddleRenderer;
    CLxControlRenderer ribbonButtonGroupLastRenderer;
    CLxBitmapCache ribbonButtonGroupSingleCache;
    CLxBitmapCache ribbonButtonGroupFirstCache;
    CLxBitmapCache ribbonButtonGroupMiddleCache;
    CLxBitmapCache ribbonButtonGroupLastCache;
    // The renderer and cache of a group place (0 single, 1 first, 2 middle, 3 last).
    CLxControlRenderer& GroupButtonRenderer(int place, CLxBitmapCache*& cache);
    // [first, middle, last][command, menu].
    CLxControlRenderer ribbonButtonGroupMenuRenderers[3][2];
    CLxBitmapCache ribbonButtonGroupMenuCaches[3][2];
    // [horizontal, vertical][command, menu].
    CLxControlRenderer ribbonButtonMenuRenderers[2][2];
    CLxControlRenderer ribbonDefaultButtonRenderer;
    CLxBitmapCache ribbonDefaultButtonCache;
    CLxToolBarImages ribbonDefaultButtonImages;
    // Top (scroll up), middle (scroll down), bottom (menu).
    CLxControlRenderer ribbonPaletteButtonRenderers[3];
    COLORREF ribbonEditNormalColor = (COLORREF)-1;
    COLORREF ribbonEditHighlightedColor = (COLORREF)-1;
    COLORREF ribbonEditDisabledColor = (COLORREF)-1;
    COLORREF ribbonEditPressedColor = (COLORREF)-1;
    COLORREF ribbonEditBorderNormalColor = (COLORREF)-1;
    COLORREF ribbonEditBorderHighlightedColor = (COLORREF)-1;
    COLORREF ribbonEditBorderDisabledColor = (COLORREF)-1;
    COLORREF ribbonEditBorderPressedColor = (COLORREF)-1;
    COLORREF ribbonEditSelectionColor = (COLORREF)-1;
    CLxControlRenderer ribbonStatusPaneButtonRenderer;
    CLxControlRenderer ribbonKeyTipRenderer;
    COLORREF ribbonKeyTipTextColor = (COLORREF)-1;
    COLORREF ribbonKeyTipTextDisabledColor = (COLORREF)-1;
    COLORREF ribbonHyperlinkInactiveColor = (COLORREF)-1;
    COLORREF ribbonHyperlinkActiveColor = (COLORREF)-1;
    COLORREF ribbonStatusHyperlinkInactiveColor = (COLORREF)-1;
    COLORREF ribbonStatusHyperlinkActiveColor = (COLORREF)-1;
    CLxControlRenderer ribbonRadioButtonRenderer;
    // RIBBON/STATUS/PROGRESS: track, filled part, its end and the marquee frames, horizontal and vertical.
    CLxControlRenderer ribbonProgressBackRenderer;
    CLxControlRenderer ribbonProgressNormalRenderer;
    CLxControlRenderer ribbonProgressNormalExtRenderer;
    CLxControlRenderer ribbonProgressInfinityRenderer;
    CLxControlRenderer ribbonProgressBackVertRenderer;
    CLxControlRenderer ribbonProgressNormalVertRenderer;
    CLxControlRenderer ribbonProgressNormalExtVertRenderer;
    CLxControlRenderer ribbonProgressInfinityVertRenderer;
    // The four progress renderers of a direction: back, normal, normal end, infinity.
    void GetProgressRenderers(BOOL vertical, CLxControlRenderer* renderers[4]);
    // Reads STATUS/PROGRESS (the vertical parts turned from the horizontal ones when missing).
    void ParseStyleRibbonProgress(CLxTagManager& status);
    void DrawRibbonProgressBar(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, CRect filled, BOOL marquee,
                               const LxRibbonElementLook* progress = nullptr) override;
    // BUTTON_DEFAULT_IMAGE's first image, or its second for a disabled element, centred.
    void DrawRibbonMenuArrow(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted) override;

    // ---- Sliders, scroll bars, spin and drop buttons, popups, tooltips, dialogs, push buttons, group boxes ----
public:
    void DrawSliderChannel(CDC* pDC, CLxSliderCtrl* slider, BOOL vertical, CRect rect, BOOL drawManager) override;
    void DrawSliderThumb(CDC* pDC, CLxSliderCtrl* slider, CRect rect, BOOL hot, BOOL pressed, BOOL disabled,
                         BOOL vertical, BOOL leftOrTop, BOOL rightOrBottom, BOOL onGlass) override;
    // The thumb over its track; nothing outside image mode.
    void DrawScrollBarThumbFace(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed,
                                BOOL noThumb) override;
    void DrawScrollBarButton(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed,
                             BOOL first, BOOL disabled) override;
    void FillScrollBarTrack(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, BOOL highlighted, BOOL pressed,
                            BOOL first, BOOL disabled) override;
    void DrawSpinButton(CDC* pDC, CRect rect, int state, BOOL horizontal, CLxSpinButtonCtrl* control) override;
    void DrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted,
                                CLxDateTimeCtrl* control) override;
    BOOL DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF& textColor) override;
    void DrawControlBorder(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass) override;
    void FillPopupWindowBackground(CDC* pDC, CRect rect) override;
    COLORREF FillPopupWindowCaption(CDC* pDC, CRect rect, CLxPopupWindow* window) override;
    COLORREF GetPopupWindowCaptionTextColor(CLxPopupWindow* window, BOOL active) override;
    BOOL GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd* window) override;
    BOOL FillDialogBackground(CDC* pDC, CWnd* dialog, CRect rect) override;
    BOOL FillMDIClientArea(CDC* pDC, CRect rect) override;
    COLORREF GetPrintPreviewBackgroundColor(CWnd* view) override;
    BOOL DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor) override;
    void DrawGroupBox(CDC* pDC, CLxGroup* group, CRect rect, const CString& text) override;
    void DrawStyledSeparator(CDC* pDC, CWnd* window, CRect rect, BOOL horizontal, int reserved1,
                             int reserved2) override;
    COLORREF FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                  BOOL disabled, BOOL reserved, BOOL menuBarText) override;
    COLORREF DrawListBoxItemSelection(CDC* pDC, CLxListBox* listBox, int item, CRect rect, BOOL highlighted,
                                      BOOL selected) override;
    COLORREF FillComboListItem(CDC* pDC, CWnd* list, int item, CRect rect, BOOL highlighted, BOOL selected) override;
    COLORREF GetListItemBackgroundColor(CWnd* list, BOOL selected) override;
    COLORREF GetListItemTextColor(CWnd* list, BOOL selected) override;
    // A selected item of a window that draws through the look: the progress fill ending at the item's right edge.
    void FillSelectedItem(CDC* pDC, CWnd* window, CRect clipRect, CRect rect, int reserved) override;
    void DrawItemMarker(CDC* pDC, CWnd* window, CRect rect, int kind) override;
    // The push-button image state: normal 0, hot or focused 1, pressed 2, checked 3 (+1 hot), default 5,
    // disabled 6.
    static int PushButtonImageState(BOOL disabled, BOOL pressed, BOOL checked, BOOL hot, BOOL focused, BOOL isDefault);
    // A push button's face from a renderer in the image state above; the text colour for its state.
    BOOL DrawPushButtonFace(CDC* pDC, CRect rect, CLxButton* button, CLxControlRenderer& renderer, COLORREF& textColor);

    void DrawSliderStepButton(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL minus, BOOL hot, BOOL pressed,
                              BOOL disabled) override;
    void DrawRibbonSliderChannel(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect) override;
    void DrawRibbonSliderThumb(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect, BOOL hot, BOOL pressed,
                               BOOL disabled) override;

    // RIBBON/PANEL/BUTTONS/BUTTON_GROUP: the frame of group boxes and of controls in popup menu bars.
    CLxControlRenderer ribbonGroupButtonRenderer;
    // RIBBON/STATUS/SLIDER: THUMB, THUMB_H, THUMB_T, THUMB_R, THUMB_V, THUMB_L; PLUS and MINUS.
    CLxControlRenderer ribbonSliderThumbRenderers[6];
    CLxControlRenderer ribbonSliderPlusRenderer;
    CLxControlRenderer ribbonSliderMinusRenderer;
    // RIBBON/PANEL/EDIT/BUTTON: GradientStartHighlighted, GradientFinishHighlighted (the COMBO button's when absent).
    COLORREF ribbonEditButtonGradientStartHighlightedColor = (COLORREF)-1;
    COLORREF ribbonEditButtonGradientFinishHighlightedColor = (COLORREF)-1;

    // ---- Edit clear button, calculator, calendar, disabled list items ----
    BOOL DrawEditClearButton(CDC* pDC, CLxButton* button, CRect rect) override;
    BOOL FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton* button, ButtonDrawState state, int keyId,
                              CLxCalculator* calculator) override;
    BOOL FillCalculatorDisplay(CDC* pDC, CRect rect, const CString& text, BOOL memoryShown,
                               CLxCalculator* calculator) override;
    void GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors) override;
    // RIBBON/PANEL/EDIT/BUTTON: IMAGE (the edit clear button's face and a ribbon edit's drop button) and the drop
    // button's colours without it (the COMBO button's when absent); GradientStartDisabled and BtnBorderDisabled
    // also colour disabled list items.
    CLxControlRenderer ribbonEditButtonRenderer;
    COLORREF ribbonEditButtonGradientStartNormalColor = (COLORREF)-1;
    COLORREF ribbonEditButtonGradientFinishNormalColor = (COLORREF)-1;
    COLORREF ribbonEditButtonBorderNormalColor = (COLORREF)-1;
    COLORREF ribbonEditButtonBorderHighlightedColor = (COLORREF)-1;
    COLORREF ribbonEditButtonGradientStartDisabledColor = (COLORREF)-1;
    COLORREF ribbonEditButtonGradientFinishDisabledColor = (COLORREF)-1;
    COLORREF ribbonEditButtonBorderDisabledColor = (COLORREF)-1;
    COLORREF ribbonEditButtonGradientStartPressedColor = (COLORREF)-1;
    COLORREF ribbonEditButtonGradientFinishPressedColor = (COLORREF)-1;
    COLORREF ribbonEditButtonBorderPressedColor = (COLORREF)-1;

    COLORREF GetTreeBackgroundColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused) override;
    COLORREF GetTreeTextColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused) override;

    // ---- Planner views: shades of each view's base colour ----
    COLORREF GetPlannerBaseColor(CLxPlannerView* view) override;
    COLORREF GetPlannerHourColor(CLxPlannerView* view, BOOL working, BOOL hourLine) override;
    COLORREF GetPlannerWorkHourColor(CLxPlannerView* view) override;
    COLORREF GetPlannerNonWorkHourColor(CLxPlannerView* view) override;
    COLORREF GetPlannerSelectionColor(CLxPlannerView* view) override;
    COLORREF GetPlannerSeparatorColor(CLxPlannerView* view) override;
    COLORREF GetAppointmentTextColor(CLxPlannerView* view, BOOL selected, BOOL timed, DWORD flags) override;
    void FillPlannerArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL working) override;
    COLORREF DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected, BOOL noBorder,
                                BOOL vertical, BOOL reserved) override;
    COLORREF DrawPlannerCaptionText(CDC* pDC, CLxPlannerView* view, CRect rect, const CString& text, COLORREF textColor,
                                    int alignment, BOOL highlight, BOOL reserved) override;
    COLORREF FillPlannerTimeBar(CDC* pDC, CLxPlannerView* view, CRect rect, COLORREF& lineColor,
                                BOOL reserved) override;
    void DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    void FillPlannerHeader(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    void DrawPlannerHeaderCell(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    BOOL DrawPlannerHeaderCellBorder(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    void FillPlannerAllDayArea(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    void FillPlannerDayArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL border, BOOL fill) override;
    int SetPlannerDrawContext(int todayBorder, int ownFill) override;
    UINT GetPlannerDefaultImageId() override;
    // The hour shade of the view's base colour: the second flag's, else the first flag's, else the third.
    COLORREF GetPlannerHourShade(CLxPlannerView* view, BOOL first, BOOL second);
    // A today caption: two halves, each a split gradient of its caption colours.
    void FillPlannerTodayCaption(CDC* pDC, CRect rect, BOOL vertical);

    // ---- Colour themes of graphics-drawn elements ----
    void GetEditVisualTheme(EditVisualThemeRecord& theme) override;
    void GetPrimaryVisualTheme(PrimaryVisualThemeRecord& theme) override;
    void GetSecondaryVisualTheme(SecondaryVisualThemeRecord& theme) override;
    void GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme) override;

private:
    // Reads RIBBON/STATUS/SLIDER and the highlighted colours of RIBBON/PANEL/EDIT/BUTTON.
    void ParseRibbonStatusSlider(CLxTagManager& ribbon);
    void ParseRibbonEditButtonColors(const CString& ribbon);
    // A selected or hot list item: the small ribbon button image, or flat colours when the item is lower than
    // imageHeight.
    void FillListItem(CDC* pDC, CRect rect, BOOL highlighted, BOOL selected, int imageHeight);
    // Draws a state of the track image of the bar's set (set _1 for drawing style 2, else _2); returns the set's
    // index and whether the bar is hot.
    int DrawScrollBarTrackPiece(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, int index, BOOL& hot);
    // A spin or drop button part in the COMBO button colours of a state (0 normal, 1 highlighted, 2 pressed,
    // 3 disabled): framed unless the border is -1, then a vertical gradient.
    void FillComboButtonState(CDC* pDC, CRect rect, int state);
    // A drop button's start, finish and border colours in a state (as above), the ribbon edit's or the COMBO's.
    void GetDropButtonColors(BOOL ribbonEdit, int state, COLORREF (&colors)[3]) const;
};
