// CLxVisualManager: the one drawing interface of every library element, with the base (classic) look.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/TooltipSettings.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/WinXPThemeManager.h"

#include <map>

class CLxToolBarImages;

// State the tool bars, menus and caption bars pass to the button operations.
enum ButtonDrawState
{
    ButtonsIsRegular = 0,
    ButtonsIsPressed = 1,
    ButtonsIsHighlighted = 2,
};

// An item of an owner-drawn list as the item hooks read it.
struct LxItemLook
{
    CRect rect;          // the item's rectangle
    CRect visibleRect;   // the part of it that is visible
    UINT textFormat = 0; // DrawText flags of the item's owner
    CString text;
};

class CLxVisualManager : public CLxWinXPThemeManager {
    DECLARE_DYNCREATE(CLxVisualManager)

public:
    // The current manager, created on first use (never null).
    static CLxVisualManager* GetInstance();
    // Switches the look by runtime class (null: the base look); other classes are refused.
    static void SetDefaultManager(CRuntimeClass* managerClass);
    static void RedrawAll();
    static void ResetToolbarRegions();
    static void NotifyFramesOfChange();
    // The registered message "ROVA_ZIZEVAVOZEZIDIRORUZ" that announces a change of look.
    static UINT ChangeMessage();
    // The stored default class (null: none).
    static CRuntimeClass* GetDefaultManagerClass();
    // Whether the manager object exists yet (tests and start-up code).
    static BOOL HasInstance();

    explicit CLxVisualManager(BOOL temporary = FALSE);
    ~CLxVisualManager() override;

    void SetLook2000(BOOL look2000);

    // Activation state of frames whose non-client area a look paints; TRUE when none is recorded.
    BOOL IsFrameActive(CWnd* window) const;
    // The ribbon bar window a frame (null: the main window) registered, or null.
    static HWND GetMainRibbonBar(CWnd* window);
    // Asks a window for its background colour (message 0x240F); -1 when it has none or does not answer.
    static COLORREF SendQueryBackColor(CWnd* window);
    static void DrawLeftChevronStroke(CDC* pDC, int x, int y);

    // Rich colour: more than 8 bits per pixel and no high-contrast scheme.
    static BOOL IsRichColor();
    static BOOL IsHighContrast();

    // ---- Look options ----
    virtual BOOL IsWindowsThemeActive();
    virtual void RefreshColors();
    virtual BOOL IsDarkLook();
    virtual BOOL IsToolbarGradientFlat();
    virtual BOOL IsDwmCompositionEnabled();
    virtual BOOL IsOwnerDrawnFrameBorder();
    virtual BOOL AreFrameShadowsEnabled();

    // ---- Bars, grippers, separators, popup menu border and shadow, menu labels ----
    virtual void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip,
                                   BOOL nonClient = FALSE);
    virtual BOOL FillControlBackgroundFromBar(CWnd* control, CDC* pDC, LPRECT clip = nullptr);
    virtual void DrawBarBorder(CDC* pDC, CLxBaseControlBar* bar, CRect& rect);
    virtual void DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect);
    virtual void DrawPopupMenuShadow(CDC* pDC, const CRect& menuRect, int reserved, int depth, int minBrightness,
                                     int maxBrightness, CBitmap* savedBottom, CBitmap* savedRight, BOOL rightToLeft);
    virtual void DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar);
    virtual void DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal);
    virtual COLORREF GetSeparatorColor();
    virtual COLORREF DrawMenuLabel(CDC* pDC, CRect rect);

    // ---- Docking-bar captions and caption buttons ----
    virtual COLORREF FillDockingBarCaption(CDC* pDC, CLxDockingControlBar* bar, BOOL active, CRect caption,
                                           CRect buttons);
    virtual void DrawDockingBarCaptionText(CDC* pDC, CLxDockingControlBar* bar, BOOL active, const CString& text,
                                           CRect& rect);
    virtual BOOL IsMiniFrameCaptionBold(CLxMiniFrameWnd* frame);
    virtual void DrawCaptionButton(CDC* pDC, CLxCaptionButton* button, BOOL active, BOOL horizontal,
                                   BOOL maximized, BOOL disabled, int glyph = -1);

    // ---- Menu-bar system buttons ----
    virtual void DrawMenuBarSystemButton(CDC* pDC, CRect rect, UINT systemCommand, UINT style, BOOL highlighted);

    // ---- Status bar, main-frame caption option ----
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar* bar, CRect rect, UINT paneId, UINT style);
    virtual COLORREF GetStatusBarPaneTextColor(CLxStatusBar* bar, LxStatusBarPane* pane);
    virtual void DrawStatusBarProgress(CDC* pDC, CLxStatusBar* bar, CRect rect, long total, long current,
                                       COLORREF barColor, COLORREF barEndColor, COLORREF textColor,
                                       BOOL showPercentage);
    virtual void DrawStatusBarSizeGrip(CDC* pDC, CLxStatusBar* bar, CRect rect);
    virtual BOOL IsOwnerDrawnMainFrameCaption();

    // ---- Popup-menu tear-off, resize and scroll parts ----
    virtual void DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active);
    virtual void DrawPopupMenuResizeBar(CDC* pDC, CRect rect, int gripMode);
    virtual void DrawPopupMenuResizeIcon(CDC* pDC, CRect rect, int gripMode, COLORREF color);
    virtual void DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL scrollDown, BOOL highlighted, BOOL pressed,
                                      BOOL disabled);

    // ---- Tool-bar buttons, menu items, image options, text colours ----
    virtual BOOL IsToolbarCtlColorEnabled();
    virtual void FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state);
    virtual void DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state);
    virtual void DrawMenuButtonBorder(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, ButtonDrawState state);
    virtual void DrawHighlightedMenuItem(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, CRect& textRect,
                                         int reserved1, int reserved2);
    virtual COLORREF GetHighlightedMenuItemTextColor(CLxToolbarMenuButton* button);
    virtual BOOL IsImageFrameless();
    virtual COLORREF GetMenuItemTextColor(CLxToolbarMenuButton* button, BOOL highlighted, BOOL disabled);
    virtual COLORREF GetBarBackgroundColor();
    virtual int GetMenuItemArrowState(CLxToolbarMenuButton* button, BOOL reserved1, BOOL reserved2, BOOL disabled);
    virtual void DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect);
    virtual void FillButtonBackgroundAlternate(CDC* pDC, CLxToolbarButton* button, CRect rect,
                                               ButtonDrawState state);
    virtual void DrawMenuImageBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state);
    virtual void DrawMenuCheckMark(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, BOOL highlighted,
                                   BOOL radio);
    virtual void DrawSplitMenuItemSeparator(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, BOOL highlighted,
                                            BOOL reserved);
    virtual BOOL IsMenuCheckFrameHidden();
    virtual COLORREF GetToolbarButtonTextColor(CLxToolbarButton* button, ButtonDrawState state);
    virtual BOOL IsButtonArrowLight(CLxToolbarButton* button, int reserved);
    virtual COLORREF GetImageShadowColor();
    virtual BOOL IsToolbarRounded(CLxToolBar* bar);
    virtual BOOL UseAlternateImages();
    virtual double GetImageLightness();
    virtual COLORREF GetImageFadeBaseColor();
    virtual COLORREF GetDisabledTextColor();
    virtual COLORREF GetEditPromptTextColor();

    // ---- Caption options, caption bar ----
    virtual int GetDockingBarCaptionExtraHeight();
    virtual COLORREF GetCaptionGradientColor(BOOL active);
    virtual void DrawDockingBarScrollButton(CDC* pDC, CLxDockingBarScrollButton* button);
    virtual COLORREF GetCaptionBarTextColor(CLxCaptionBar* bar);
    virtual void FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect);
    virtual void FillCaptionBarBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect, COLORREF background,
                                          BOOL noBorder);
    virtual COLORREF FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                          BOOL disabled, BOOL reserved1, BOOL reserved2);
    virtual void DrawCaptionBarButtonBorder(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed,
                                            BOOL highlighted, BOOL disabled, BOOL reserved1, BOOL reserved2);
    virtual void DrawCaptionBarCloseButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed,
                                           BOOL highlighted, COLORREF textColor);
    virtual BOOL UseLargeFontForPaneCaptions();
    virtual int GetCaptionBarMargin();
    virtual BOOL IsMessageBoxButtonAreaShaded();
    virtual BOOL UseCaptionBarButtonTextColor();

    // ---- Button text area, menu-button arrow, extra sizes ----
    virtual COLORREF FillButtonTextArea(CDC* pDC, CRect rect, BOOL highlighted);
    virtual void DrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL lightArrow);
    virtual CSize GetButtonExtraSize();
    virtual CSize GetCaptionButtonExtraSize();

    // ---- Mini frames and floating tool bars ----
    virtual COLORREF FillMiniFrameCaption(CDC* pDC, CRect rect, CLxMiniFrameWnd* frame, BOOL active);
    virtual void DrawMiniFrameBorder(CDC* pDC, CLxMiniFrameWnd* frame, CRect rect, CRect borderSizes);
    virtual void DrawFloatingToolbarBorder(CDC* pDC, CLxBaseToolBar* bar, CRect rect, CRect borderSizes);

    // ---- Docking splitter ----
    virtual void DrawDockingSplitter(CDC* pDC, CLxSlider* slider, CRect rect, BOOL drawEdge);

    // ---- Splitter windows, inactive caption ----
    virtual void DrawSplitterBorder(CDC* pDC, CLxSplitterWnd* splitter, CRect rect);
    virtual void DrawSplitterBox(CDC* pDC, CLxSplitterWnd* splitter, CRect& rect);
    virtual void FillSplitterBar(CDC* pDC, CLxSplitterWnd* splitter, CRect rect);
    virtual COLORREF FillInactiveCaption(CDC* pDC, CRect rect);

    // ---- Check box, radio button, expand button ----
    virtual CSize GetCheckBoxSize();
    virtual void DrawSimpleCheckBox(CDC* pDC, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled);
    // state: 0 unchecked, 1 checked, 2 indeterminate.
    virtual void DrawCheckBox(CDC* pDC, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled);
    virtual void DrawRadioButton(CDC* pDC, CRect rect, BOOL checked, BOOL highlighted, BOOL pressed, BOOL enabled);
    virtual CSize GetExpandButtonSize();
    virtual void DrawExpandButton(CDC* pDC, CRect rect, BOOL expanded, BOOL highlighted, BOOL pressed,
                                  BOOL enabled);

    // ---- Auto-hide buttons ----
    virtual BOOL IsAutoHideLayoutAlternate();
    virtual void FillAutoHideButton(CDC* pDC, CRect rect, CLxAutoHideButton* button);
    virtual void DrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect borderWidths, CLxAutoHideButton* button);
    virtual COLORREF GetAutoHideButtonTextColor(CLxAutoHideButton* button);
    virtual COLORREF GetAutoHideButtonBorderColor(CLxAutoHideButton* button);
    virtual int GetAutoHideButtonMargin();

    // ---- Application bar ----
    virtual void DrawAppBarBorder(CDC* pDC, CLxAppBarWnd* bar, CRect windowRect, CRect borderSizes);
    virtual void DrawAppBarCaption(CDC* pDC, CLxAppBarWnd* bar, CRect rect, CString text);

    // ---- Push and drop buttons, smart docking, popup windows, selection and custom colours ----
    virtual BOOL DrawPushButton(CDC* pDC, CRect rect, CLxButton* button, UINT itemState);
    virtual BOOL DrawDropButtonWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot,
                                         BOOL reserved1, BOOL reserved2, BOOL reserved3);
    virtual BOOL DrawComboBorderWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot,
                                          BOOL reserved1, BOOL reserved2, BOOL reserved3);
    virtual BOOL FillPressedOrHotButton(CDC* pDC, CRect rect, CLxButton* button);
    virtual BOOL DrawPressedOrHotButtonBorder(CDC* pDC, LPRECT rect, CLxButton* button, UINT reserved);
    virtual COLORREF GetDefaultTextColor(CWnd* window);
    virtual COLORREF GetSmartDockingMarkerColors(COLORREF* fill, COLORREF* border);
    virtual COLORREF GetSmartDockingHighlightColor();
    virtual int GetSmartDockingStyle();
    virtual void FillPopupWindowBackground(CDC* pDC, CRect rect);
    virtual void DrawPopupWindowBorder(CDC* pDC, CRect rect);
    virtual COLORREF GetPopupWindowBorderColor();
    virtual void DrawPopupWindowRoundedFrame(CDC* pDC, CRect rect, CLxPopupWindow* window, int radius);
    virtual COLORREF FillPopupWindowCaption(CDC* pDC, CRect rect, CLxPopupWindow* window);
    virtual COLORREF GetPopupWindowCaptionTextColor(CLxPopupWindow* window, BOOL active);
    virtual COLORREF GetPopupWindowTextColor(CWnd* window);
    virtual COLORREF GetPopupWindowLinkColor(CLxPopupWindow* window, BOOL hover);
    virtual void FillPopupWindowButton(CDC* pDC, CRect rect, CLxPopupWndButton* button);
    virtual void DrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CLxPopupWndButton* button);
    virtual BOOL IsPopupWindowButtonThemed(CLxPopupWndButton* button);
    virtual COLORREF GetSelectionColor(CWnd* reserved, BOOL plain);
    virtual COLORREF GetSelectionTextColor(CWnd* reserved, BOOL plain);
    virtual COLORREF GetCustomColor1(CWnd* reserved);
    virtual HBRUSH GetWindowBackgroundBrush(CWnd* reserved);
    virtual COLORREF GetSystemWindowTextColor(CWnd* reserved);
    virtual COLORREF GetCustomColor2(CWnd* reserved);
    virtual COLORREF GetCustomColor3(CWnd* reserved);
    virtual COLORREF GetNeutralGrayColor(CWnd* reserved);
    virtual BOOL IsOptionEnabled(CWnd* reserved);
    virtual void FillLightArea(CDC* pDC, CWnd* reserved, CRect rect);

    // ---- Item drawing hooks (state 1, 64 and 2048 are marked states) ----
    virtual void FillSolidRectHook(CWnd* reserved, CDC* pDC, LPCRECT rect, COLORREF color);
    // colors: at least three colours.
    virtual void FillTwoColorRect(CWnd* reserved, CDC* pDC, int reserved2, LPCRECT rect, const COLORREF* colors,
                                  BOOL useThird);
    virtual void FillBarFaceWithBorder(CWnd* reserved, CDC* pDC, LPCRECT rect, int reserved2);
    virtual void DrawLinkText(CWnd* window, CDC* pDC, const LxItemLook* item, const CString& text, BOOL hot);
    virtual COLORREF GetLinkColor(BOOL hot);
    virtual void FillItemBar(CWnd* reserved, CDC* pDC, LPCRECT rect, COLORREF color, int reserved2,
                             int reserved3);
    virtual COLORREF FillOwnerDrawItem(CDC* pDC, CWnd* window, CRect rect);
    virtual void FillSelectedItem(CDC* pDC, CWnd* reserved, CRect clipRect, CRect rect, int reserved2);
    virtual void DrawItemMarkerA(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                                 COLORREF color);
    virtual void DrawItemText(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                              COLORREF color);
    virtual void DrawItemMarkerB(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                                 COLORREF color);
    virtual void DrawItemArrow(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                               COLORREF color);
    virtual void FillItemMarker(CDC* pDC, CWnd* reserved, CRect rect, int state, COLORREF color);
    virtual void DrawItemGlyph(CDC* pDC, CWnd* reserved, CRect rect, int state, COLORREF color);

    // ---- Owner-drawn frames, dialogs, message box, frame caption ----
    virtual BOOL IsOwnerDrawnFrame();
    virtual BOOL UpdateFrameRegion(CWnd* window, int cx, int cy);
    virtual void AdjustFrameNcCalcSize(CWnd* window, NCCALCSIZE_PARAMS* params);
    virtual BOOL DrawFrameNonClient(CDC* pDC, CWnd* window, CRect rect, BOOL active, int reserved1,
                                    int reserved2);
    virtual BOOL OnFrameNcActivate(CWnd* window, BOOL active);
    virtual void ForgetFrameWindow(CWnd* window);
    virtual CSize GetFrameCaptionButtonSize(BOOL small);
    virtual BOOL DrawFrameCaptionButton(CDC* pDC, CWnd* window, CRect rect, UINT command, int state,
                                        BOOL active);
    virtual BOOL FillDialogBackground(CDC* pDC, CWnd* dialog, CRect rect);
    // The manager keeps the brush; callers do not delete it.
    virtual CBrush* GetDialogBackgroundBrush(CWnd* dialog);
    virtual COLORREF GetDialogTextColor(CWnd* dialog);
    virtual void DrawDialogSizeGrip(CDC* pDC, CWnd* dialog, CRect rect);
    virtual void FillPageBackground(CDC* pDC, CWnd* page, CRect rect);
    virtual void FillMessageBoxButtonArea(CDC* pDC, CLxMessageBox* messageBox, CRect rect);
    virtual CBrush* GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor);
    virtual COLORREF GetMessageBoxInstructionTextColor(CWnd* messageBox);
    virtual void FillDialogButtonStrip(CDC* pDC, CWnd* dialog, CRect rect);
    virtual CFont* GetFrameCaptionFont();
    virtual COLORREF GetFrameCaptionTextColor(CWnd* window, BOOL active);

    // ---- Backstage colours ----
    virtual COLORREF GetBackstageTextColor();
    virtual COLORREF GetBackstagePageTextColor();
    virtual BOOL IsBackstageBackgroundWhite();

    // ---- Glass and themed text, MDI client area, print preview ----
    virtual BOOL DrawTextOnGlass(CDC* pDC, CString text, CRect rect, DWORD format, int glowSize,
                                 COLORREF textColor);
    virtual BOOL DrawIconWithTheme(CDC* pDC, HICON icon, CRect rect);
    virtual BOOL FillMDIClientArea(CDC* pDC, CRect rect);
    virtual COLORREF GetPrintPreviewBackgroundColor(CWnd* view);
    virtual BOOL IsPrintPreviewPageShadowed();
    virtual COLORREF GetPrintPreviewPageFrameColor(BOOL current);

    // ---- Tooltips, scroll bars, button face, links, group box, separators, slider, menus, shadows ----
    virtual BOOL GetToolTipParams(DIRU_TOOLTIP_SETTINGS& params, CWnd* window);
    virtual void FillToolTip(CDC* pDC, CWnd* tooltip, CRect rect, COLORREF& textColor, COLORREF& borderColor);
    virtual CSize GetToolTipMargins(CWnd* tooltip);
    virtual void DrawControlInfoTip(CDC* pDC, CRect rect, int reserved1, int reserved2, CWnd* control);
    virtual BOOL IsScrollBarOwnerDrawn();
    virtual void DrawScrollBarThumbFace(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal,
                                        BOOL highlighted, BOOL pressed, BOOL disabled);
    virtual void DrawScrollBarButton(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, BOOL highlighted,
                                     BOOL pressed, BOOL first, BOOL disabled);
    virtual void FillScrollBarTrack(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, BOOL highlighted,
                                    BOOL pressed, BOOL first, BOOL disabled);
    virtual BOOL DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor);
    virtual BOOL IsButtonFocusShown(CLxButton* button);
    virtual COLORREF GetURLLinkColor(CWnd* link, BOOL hover);
    virtual int GetScrollButtonImageState(CWnd* window, BOOL disabled);
    virtual void DrawGroupBox(CDC* pDC, CLxGroup* group, CRect rect, const CString& text);
    virtual BOOL IsSeparatorStyled(CWnd* window);
    virtual void DrawStyledSeparator(CDC* pDC, CWnd* window, CRect rect, BOOL horizontal, int reserved1,
                                     int reserved2);
    virtual void DrawSliderChannel(CDC* pDC, CLxSliderCtrl* slider, BOOL vertical, CRect rect, BOOL onGlass);
    virtual void DrawSliderThumb(CDC* pDC, CLxSliderCtrl* slider, CRect rect, BOOL hot, BOOL pressed,
                                 BOOL disabled, BOOL vertical, BOOL leftOrTop, BOOL rightOrBottom, BOOL onGlass);
    virtual void DrawSliderTicks(CDC* pDC, CLxSliderCtrl* slider, CRect rect, BOOL vertical, int reserved,
                                 BOOL onGlass);
    virtual void DrawSliderMarker(CDC* pDC, CLxSliderCtrl* slider, CRect rect, BOOL start, BOOL vertical,
                                  BOOL firstPiece, BOOL onGlass);
    virtual UINT GetPropertySheetImagesId(BOOL large);
    virtual UINT GetPropertySheetImagesIdAlt(BOOL large);
    virtual int GetPropSheetButtonState(BOOL hot, BOOL pressed, BOOL disabled, int reserved);
    virtual int GetMenuImageMargin();
    virtual COLORREF GetMenuShadowColor();
    virtual COLORREF GetFrameShadowColor(BOOL active);
    virtual CRect GetMenuItemMargins();
    virtual int GetSubmenuPopupOffset();
    virtual BOOL IsCustomizeOptionSupported();
    virtual int GetCustomizeButtonMargin();
    virtual BOOL IsPressedContentShifted();
    virtual BOOL IsPopupMenuConnected();
    virtual int GetPopupMenuBorderSize();
    virtual int GetShowAllButtonHeight(int reserved1, int reserved2);
    virtual void DrawShowAllButton(CDC* pDC, CRect rect, int reserved);
    virtual BOOL IsButtonImageShadowOption();

    // ---- Manager state (public options; colours -1 mean none) ----
    int look2000 = 0;
    int menuShadowDepth = 6;
    int flatDropDownLook = 0;
    int shadowHighlightedImage = 0;
    int embossDisabledImage = 1;
    int fadeInactiveImage = 0;
    int checkedFillOnAllButtons = 1;
    int markHighlightedCheckedItems = 0;
    int isTemporary = 0;
    int tasksPaneMetrics[11] = {};
    COLORREF reportSelectionColor = 0;
    int popupMenuConnected = 0;
    int popupMenuBorderSize = 2;
    int tabDrawOptionA = 0;
    int tabDrawOptionB = 1;
    int reservedFlag = 0;
    COLORREF accentColor = (COLORREF)-1;
    COLORREF frameShadowColorActive = (COLORREF)-1;
    COLORREF frameShadowColorInactive = (COLORREF)-1;
    int plannerWorkColor = 0xFFFF;
    COLORREF plannerHourColor = RGB(128, 128, 128);
    int plannerDrawPart = 0;
    int plannerDrawSubPart = 0;
    int ribbonOptionA = 0;
    int ribbonButtonOptionA = 0;
    int ribbonButtonOptionB = 0;
    COLORREF selectionColor = 0;
    COLORREF selectionTextColor = 0;
    COLORREF selectionColorAlt = 0;
    COLORREF selectionTextColorAlt = 0;
    int renderOption = -1;
    int ribbonCategoryOptionA = 0;
    int ribbonCategoryOptionB = 1;
    int currentTabIndex = -1;
    double imageLightness = 1.0;
    COLORREF sliderTickColor = 0;
    COLORREF sliderMarkerColor = 0;
    CBrush barShadowBrush;
    std::map<HWND, BOOL> frameActivationMap;
    CLxToolBarImages* sliderStepButtonImages = nullptr;
    COLORREF menuShadowColor = (COLORREF)-1;

    // Process-wide: the frame-shadow switch, and the Office 2007 look's image-resource name prefix.
    static int frameShadowsEnabled;
    static CString office2007ResourcePrefix;
};

// Installed by higher layers: the lists RedrawAll, ResetToolbarRegions and NotifyFramesOfChange walk,
// and the docking switches the manager resets. Null hooks are skipped.
struct LxVisualManagerHooks
{
    static void (*forEachFrame)(void (*visit)(HWND frame));
    static void (*forEachToolBar)(void (*visit)(HWND bar));
    static void (*updateToolbarRegions)();
    static void (*redrawAllMiniFrames)();
    static void (*resetTabbedBars)();
    static void (*resetDockingSwitches)();
    static void (*setDefaultDockingMode)(int mode);
};
