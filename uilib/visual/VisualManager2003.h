// CLxVisualManager2003: the gradient look, two-colour gradients following the Windows colour scheme.
#pragma once
#include "uilib/visual/VisualManagerXP.h"

// Declares a look that computes its colours, pens and brushes ahead of time and paints from them.
// RefreshColors fills the colour members through the private Compute steps, and the getters and
// drawing overrides can then read them without asking the theme again. The virtual operations
// added on top of the XP look are hooks for derived looks: overriding one planner or menu-bar
// colour changes what is built on it. The members are public and hold a snapshot, so a value
// written from outside lasts until a refresh computes it again.
struct LxBarLook;

// One object owns its GDI pens and brushes, but it also writes the bar colours in the shared G()
// data. Refreshing one look therefore changes what other users of those colours see, and two live
// looks would overwrite each other's values.
class CLxVisualManager2003 : public CLxVisualManagerXP {
    // Lets MFC create the look by its run-time class, which requires the constructor without
    // arguments.
    DECLARE_DYNCREATE(CLxVisualManager2003)

public:
    CLxVisualManager2003();
    // Virtual through the base, so deleting a look by a base pointer also releases the pens and
    // brushes declared below.
    ~CLxVisualManager2003() override;

    // The theme's colour of a system colour index; the plain system colour without a theme or entry point.
    COLORREF GetThemedSysColor(HTHEME theme, int index);

    // ---- Colour model and options ----
    void RefreshColors() override;
    // Answers by whether the window theme handle is open, so the result is current only after the
    // themes were opened by a refresh.
    BOOL IsWindowsThemeActive() override;
    // TRUE only if the highlight pair and the pressed pair each have equal ends. The checked pair
    // is not compared.
    BOOL IsToolbarGradientFlat() override;
    // Reads the window colour on each call instead of taking it from the stored palette, so it is
    // independent of the scheme number.
    COLORREF GetLightBaseColor() override;

    // ---- Bars, menus and tool-bar buttons ----
    void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip,
                           BOOL nonClient = FALSE) override;
    void DrawBarBorder(CDC* pDC, CLxBaseControlBar* bar, CRect& rect) override;
    void DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect) override;
    void DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar) override;
    void DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal) override;
    void DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active) override;
    void FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state) override;
    void DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state) override;
    void DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect) override;
    // Returns a stored colour: a mix of the two tool-bar gradient colours in rich colour, the
    // button highlight in low colour.
    COLORREF GetImageShadowColor() override;
    // Every tool bar except a menu bar counts as rounded.
    BOOL IsToolbarRounded(CLxToolBar* bar) override;
    COLORREF FillButtonTextArea(CDC* pDC, CRect rect, BOOL highlighted) override;
    // Scaled for DPI on each call. DrawCustomizeButton adds it twice to the glyph size, once for
    // either side.
    int GetCustomizeButtonMargin() override;
    int GetShowAllButtonHeight(int reserved1, int reserved2) override;
    void DrawShowAllButton(CDC* pDC, CRect rect, int reserved) override;
    void FillFramedLightArea(CDC* pDC, CRect rect) override;
    void FillHighlightedArea(CDC* pDC, CRect rect, CBrush* brush, CLxToolbarButton* button) override;

    // ---- Captions, status bar, navigation panes, headers, auto-hide buttons ----
    COLORREF FillDockingBarCaption(CDC* pDC, CLxDockingControlBar* bar, BOOL active, CRect caption,
                                   CRect buttons) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar* bar, CRect rect, UINT paneId, UINT style) override;
    void DrawStatusBarProgress(CDC* pDC, CLxStatusBar* bar, CRect rect, long total, long current, COLORREF barColor,
                               COLORREF barEndColor, COLORREF textColor, BOOL showPercentage) override;
    void DrawStatusBarSizeGrip(CDC* pDC, CLxStatusBar* bar, CRect rect) override;
    // Picks the lower end of the pressed gradient for an active caption and of the highlight
    // gradient for an inactive one.
    COLORREF GetCaptionGradientColor(BOOL active) override;
    void FillCaptionBarBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect, COLORREF background,
                                  BOOL noBorder) override;
    void FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed, COLORREF& textColor) override;
    void DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed) override;
    void FillOutlookBottomBar(CDC* pDC, CRect rect) override;
    void FillOutlookPageCaption(CDC* pDC, CRect rect, COLORREF& textColor) override;
    COLORREF FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL hot, BOOL pressed, BOOL checked) override;
    void DrawHeaderItem(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL pressed, BOOL hot) override;
    void DrawHeaderSortArrow(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL ascending) override;
    void FillAutoHideButton(CDC* pDC, CRect rect, CLxAutoHideButton* button) override;
    void DrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect borderWidths, CLxAutoHideButton* button) override;

    // ---- Tab windows ----
    void FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd) override;
    void DrawTab(CDC* pDC, CRect rectTab, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override;
    void FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override;
    void FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton* button, CLxBaseTabWnd* tabWnd) override;
    void DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT drawState,
                                   CLxBaseTabWnd* tabWnd) override;
    void GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight, COLORREF& face,
                      COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush, CBrush*& blackBrush) override;
    BOOL FillTabOwnColor(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd) override;
    BOOL IsTabHotTrackingEnabled() override;
    BOOL GetTabbedBarTabOption() override;

    // ---- Tasks pane, expand boxes, property lists ----
    void FillTasksPaneBackground(CDC* pDC, CRect rect) override;
    void DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL reserved,
                                   BOOL canCollapse) override;
    void DrawTasksPaneSeparator(CDC* pDC, CLxTasksPaneTask* task, CRect rect, BOOL special, BOOL reserved2,
                                BOOL reserved3) override;
    void DrawTasksPaneGroupFrame(CDC* pDC, CRect rect, BOOL special, BOOL closedTop) override;
    void DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot, BOOL reserved) override;
    void DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph, BOOL highlighted) override;
    void DrawExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF frameColor) override;
    COLORREF FillNameCell(CDC* pDC, CLxPropertyItem* item, CWnd* control, CRect* rect, BOOL highlighted) override;
    COLORREF GetGroupBackgroundColor(CWnd* control) override;
    COLORREF GetGroupLineColor(CWnd* control) override;

    // ---- Small controls, popup windows, colour answers ----
    void DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted,
                                 CLxToolbarComboBoxButton* button) override;
    void DrawComboFrame(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                        CLxToolbarComboBoxButton* button) override;
    void GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors) override;
    void DrawCheckBox(CDC* pDC, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled) override;
    void DrawRadioButton(CDC* pDC, CRect rect, BOOL checked, BOOL highlighted, BOOL pressed, BOOL enabled) override;
    void DrawControlBorder(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass) override;
    BOOL FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton* button, ButtonDrawState state, int keyKind,
                              CLxCalculator* calculator) override;
    BOOL FillCalculatorDisplay(CDC* pDC, CRect rect, const CString& text, BOOL memoryShown,
                               CLxCalculator* calculator) override;
    BOOL DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF& textColor) override;
    BOOL DrawDropButtonWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot, BOOL reserved1,
                                 BOOL reserved2, BOOL reserved3) override;
    BOOL DrawComboBorderWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot, BOOL reserved1,
                                  BOOL reserved2, BOOL reserved3) override;
    BOOL FillPressedOrHotButton(CDC* pDC, CRect rect, CLxButton* button) override;
    BOOL DrawPressedOrHotButtonBorder(CDC* pDC, LPRECT rect, CLxButton* button, UINT reserved) override;
    COLORREF GetSmartDockingMarkerColors(COLORREF* fill, COLORREF* border) override;
    COLORREF GetSmartDockingHighlightColor() override;
    void FillPopupWindowBackground(CDC* pDC, CRect rect) override;
    void DrawPopupWindowBorder(CDC* pDC, CRect rect) override;
    COLORREF GetPopupWindowBorderColor() override;
    void DrawPopupWindowRoundedFrame(CDC* pDC, CRect rect, CLxPopupWindow* window, int radius) override;
    COLORREF FillPopupWindowCaption(CDC* pDC, CRect rect, CLxPopupWindow* window) override;
    COLORREF GetPopupWindowCaptionTextColor(CLxPopupWindow* window, BOOL active) override;
    void FillPopupWindowButton(CDC* pDC, CRect rect, CLxPopupWndButton* button) override;
    void DrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CLxPopupWndButton* button) override;
    void FillBarFaceWithBorder(CWnd* reserved, CDC* pDC, LPCRECT rect, int reserved2) override;
    void FillItemBar(CWnd* reserved, CDC* pDC, LPCRECT rect, COLORREF color, int reserved2, int fraction) override;
    COLORREF GetSliderColors(CLxBaseRibbonElement* element, BOOL hot, BOOL pressed, BOOL disabled, COLORREF& border,
                             COLORREF& fill) override;
    BOOL GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd* window) override;
    void GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme) override;
    // FALSE means that the content of a pressed button stays where it is, so pressing shows by the
    // fill alone.
    BOOL IsPressedContentShifted() override;

    // ---- Planner, grid, report and ribbon ----
    COLORREF DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected,
                                BOOL noBottomLine, BOOL orientation, BOOL reserved) override;
    void FillPlannerArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL working) override;
    COLORREF GetPlannerHourColor(CLxPlannerView* view, BOOL working, BOOL hourLine) override;
    void DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    void DrawGridExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF color) override;
    void FillGridLeftOffset(CLxGridCtrl* grid, CDC* pDC, CRect rect) override;
    void FillGridGroupUnderline(CLxGridCtrl* grid, CDC* pDC, CRect rect) override;
    BOOL DrawGridColumnHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    BOOL DrawGridRowHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    void DrawGridSelectAllBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    void DrawGridSelectAllTriangle(CLxGridCtrl* grid, CDC* pDC, CRect rect, int size, BOOL active) override;
    BOOL DrawGridSelectAllCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed) override;
    void DrawGridDragFrame(CLxGridCtrl* grid, CDC* pDC, CRect rect) override;
    CBrush* GetGridCaptionBrush(CLxGridCtrl* grid) override;
    COLORREF GetGridLineColor(CLxGridCtrl* grid) override;
    BOOL GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet) override;
    // Gives the same value as GetThemedAccentColor but reads the member directly, so overriding
    // that method does not change this answer.
    COLORREF GetReportCtrlRowBackColor() override;
    COLORREF GetItemColorSet(int reserved, COLORREF* colors, COLORREF baseColor) override;
    COLORREF DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active) override;
    COLORREF FillRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    COLORREF DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption) override;
    COLORREF DrawRibbonStatusBarPane(CDC* pDC, CWnd* reserved, CLxBaseRibbonElement* pane) override;
    COLORREF DrawRibbonButtonsGroup(CDC* pDC, CLxBaseRibbonElement* group, CRect rect, int a1, int a2, int a3) override;
    void DrawRibbonProgressBar(CDC* pDC, CLxBaseRibbonElement* element, CRect trackRect, CRect doneRect, BOOL infinite,
                               const LxRibbonElementLook* progress = nullptr) override;
    void DrawRibbonSeparator(CDC* pDC, CLxBaseRibbonElement* separator, CRect rect) override;

    // ---- Operations the gradient look adds ----
    virtual COLORREF GetThemedMenuBarColor();
    // state: 0 idle, 1 pressed, 2 highlighted.
    virtual void DrawCustomizeButton(CDC* pDC, CRect rect, BOOL horizontal, int state, BOOL arrow, BOOL chevron);
    // May return (COLORREF)-1, which means no accent and must not be used as a colour.
    virtual COLORREF GetThemedAccentColor();
    // Turns a working-hours colour into the one for the hours outside them. The input need not
    // belong to the palette.
    virtual COLORREF DarkenPlannerColor(COLORREF color);
    // First link of a chain: the work-hour colour calls this, and the non-work colour calls the
    // work-hour one. An override here reaches both.
    virtual COLORREF GetPlannerBaseColor(CLxPlannerView* view);
    // Override this to change working hours without touching the base colour. The non-work colour
    // follows, because it darkens this result.
    virtual COLORREF GetPlannerWorkHourColor(CLxPlannerView* view);
    // Computed on each call, so a new background colour on the view shows without a refresh.
    virtual COLORREF GetPlannerNonWorkHourColor(CLxPlannerView* view);
    // Recomputes the library-wide bar colours and the bar-face brush.
    virtual void RefreshBarColors();
    // A tool bar's gradient across its thickness; a rounded (docked) bar with its bottom line, which stops where
    // the customise button at its end begins.
    void FillToolbarGradient(CDC* pDC, CRect rect, BOOL horizontal, BOOL rounded, CSize customizeButton = CSize());
    // The customise button's strip across a tool bar's frame (rect: the frame's rectangle).
    void DrawFrameOfCustomizeButton(CDC* pDC, const LxBarLook& bar, CRect rect);

    // ---- Colour model (recomputed by RefreshColors) ----
    int colorScheme = -1; // -1 no theme, 0 another theme, 1 blue, 2 olive, 3 silver
    // Also the face colour of scroll buttons and a fallback for tasks-pane colours.
    COLORREF barGradientStartColor = 0;
    // Equal to toolbarGradientLightColor except in olive and silver, where it is mixed separately.
    COLORREF barGradientEndColor = 0;
    // Source of the bottom line and of the dark vertical colour. The low-colour path does not set
    // it.
    COLORREF toolbarGradientDarkColor = 0;
    // Doubles as the tab area colour, and two brushes are made from it, so a change shows well
    // beyond tool bars.
    COLORREF toolbarGradientLightColor = 0;
    COLORREF imageShadowColor = 0;
    COLORREF toolbarVertGradientLightColor = 0;
    // In a recognised scheme the gripper dots, the separator and the hot border are all scaled
    // from this colour.
    COLORREF toolbarVertGradientDarkColor = 0;
    // Copied into the shared dark bar shadow in a recognised scheme. In the plain case the copying
    // goes the other way, from the bar shadow into this member.
    COLORREF customizeButtonDarkColor = 0;
    COLORREF customizeButtonLightColor = 0;
    // Both expand-box pens are scaled from this, by 210 and 75, so the line and the boxes change
    // together.
    COLORREF toolbarBottomLineColor = 0;
    // Has no handle until the first rich-colour refresh, because the low-colour path does not
    // create it.
    CPen penToolbarBottomLine;
    // Starts as "no accent" and returns to that when a refresh finds no recognised scheme.
    COLORREF themeAccentColor = (COLORREF)-1;
    // Top and bottom of the hot fill. DrawCustomizeButton uses the pair for both of its non-idle
    // states.
    COLORREF highlightGradientTopColor = 0;
    COLORREF highlightGradientBottomColor = 0;
    // Comes from the scheme's accents, or from the hot top colour scaled by 120 in the plain case.
    COLORREF pressedGradientTopColor = 0;
    // A copy of highlightGradientBottomColor made at the end of a rich refresh, so setting it in a
    // Compute step has no effect.
    COLORREF pressedGradientBottomColor = 0;
    // The checked pair runs against the pressed one: its top is the pressed bottom, and its bottom
    // is the pressed top scaled by 120.
    COLORREF checkedGradientTopColor = 0;
    COLORREF checkedGradientBottomColor = 0;
    // Unlike the other pens of the rich palette, this one is guaranteed in low colour too, where
    // it is created if it has no handle.
    CPen penBarHighlight;
    // Equals the separator colour outside a recognised scheme. Inside one it is scaled by 40 where
    // the separator uses 81, from the same source.
    COLORREF gripperDotColor = 0;
    // The caption pair repeats the customise button's two colours in a recognised scheme and uses
    // the bar shadows otherwise.
    COLORREF captionGradientLightColor = 0;
    COLORREF captionGradientDarkColor = 0;
    // Has the colour of the shared bar-face brush but belongs to this object, so rebuilding the
    // shared brush elsewhere leaves it intact.
    CBrush brSolidFace;
    CBrush brToolbarGradientLight;
    // In low colour the two background ends are both the window colour, which makes the pane flat.
    COLORREF tasksPaneBkgndBottomColor = 0;
    COLORREF tasksPaneBkgndTopColor = 0;
    COLORREF tasksPaneCaptionRightColor = 0;
    // With the Explorer bar theme in use, a normal caption starts in the group's border colour.
    COLORREF tasksPaneCaptionLeftColor = 0;
    // The special pair is for groups marked special. On blue with Vista or later it is the
    // tool-bar gradient itself, from dark to light.
    COLORREF tasksPaneSpecialCaptionLeftColor = 0;
    COLORREF tasksPaneSpecialCaptionRightColor = 0;
    // Top and bottom are given the same colour on all paths here, so the separator has no visible
    // gradient.
    COLORREF tasksPaneSeparatorTopColor = 0;
    COLORREF tasksPaneSeparatorBottomColor = 0;
    // The special group area below always receives the same colour as this one. They are separate
    // members, so a derived look can tell them apart.
    COLORREF tasksPaneGroupAreaColor = 0;
    COLORREF tasksPaneSpecialGroupAreaColor = 0;
    // Must be final before penTasksPaneGroupBorder is made from it, because the pen does not
    // follow later changes.
    COLORREF tasksPaneGroupBorderColor = 0;
    CPen penTasksPaneGroupBorder;
    CPen penExpandBoxLight;
    CPen penExpandBoxDark;
    // A copy of pressedFillColor taken during a rich refresh.
    COLORREF gridSelectAllHighlightColor = 0;
    // A fixed orange-yellow in a recognised scheme, whatever the theme says, and the highlight
    // fill colour otherwise.
    COLORREF plannerTodayColor = 0;
    // Kept beside the pen made from it. Changing this member alone does not recolour the pen.
    COLORREF plannerTodayLineColor = 0;
    CPen penPlannerTodayLine;
    // Holds 1 when colorScheme is 1 to 3. It is computed only in RefreshColors, so code that
    // changes colorScheme must update it as well.
    int schemeRecognized = 0;
    int gripperDotShadow = 1;
    int gradientTabs = 1;

    // Process-wide switches (1 at start).
    static int UseThemeAlways;
    // Read only during a refresh, so changing it has no effect on an existing look until
    // RefreshColors runs again.
    static int RecognizeColorScheme;
    static int ThemedStatusBar;

private:
    // Takes the place of the four steps below it when the display lacks rich colour. They are
    // never combined in one refresh.
    void ComputeLowColors();
    // Needs the scheme number and the final bar colours. It has to precede the three steps that
    // follow, which read the gradient colours it stores.
    void ComputeBaseGradients(COLORREF menuBar);
    // The references are pure outputs: the caller makes the separator and today-line pens from
    // them, so both must be assigned before return.
    void ComputeSchemeColors(COLORREF menuBar, COLORREF& separator, COLORREF& todayLine);
    // The alternative to ComputeSchemeColors. A refresh calls exactly one of the two, so a member
    // set in just one of them keeps its older value when the other runs.
    void ComputePlainSchemeColors(COLORREF& separator, COLORREF& todayLine);
    // Comes last among the steps because it reads results of all the others. The caller makes the
    // group border pen afterwards.
    void ComputeTasksPaneColors();
    // A theme colour, or the fallback when the theme lacks it.
    COLORREF ThemeColor(HTHEME theme, int part, int state, int property, COLORREF fallback);
    // The customise button's glyph, white one pixel down-right first, then in its own colours.
    void DrawCustomizeGlyph(CDC* pDC, CRect area, int glyph);
    // The gradient of a tool bar, tool box or other bar (see FillBarBackground).
    void FillBarGradient(CDC* pDC, CRect rect, BOOL horizontal);
};
