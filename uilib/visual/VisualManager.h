// CLxVisualManager: the one drawing interface of every library element, with the base (classic) look.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/TooltipSettings.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/WinXPThemeManager.h"

#include <map>

// Gives library elements one object to ask for their painting, colours, sizes and look options. An
// element fetches the current manager with GetInstance and calls a virtual method; a derived look
// overrides what it draws differently, and the base class supplies the classic look for the rest.
// The methods share public fields, among them colours that RefreshColors copies from the shared UI
// data and that need refreshing when it changes. SetDefaultManager replaces the whole object, so
// options held in its fields last as long as one look. The forward declarations let elements be
// passed by pointer without their headers.
class CLxToolBarImages;

// Ribbon elements.
class CLxBaseRibbonElement;
class CLxRibbonCategory;
class CLxRibbonPanel;
class CLxRibbonPanelMenuBar;

// Grid and report control elements.
class CLxGridCtrl;
class CLxGridItem;
struct DIRU_GRID_COLOR_DATA;

// Tab windows, lists, header, tree, outlook bar, tasks pane and property controls (read through
// TabsLookAccess.h and ListsLookAccess.h).
class CLxBaseTabWnd;
class CLxTabWnd;
class CLxTabButton;
class CLxOutlookWnd;
class CLxHeaderCtrl;
class CLxListBox;
class CLxEditListBase;
class CLxComboBox;
class CLxListCtrl;
class CLxTreeCtrl;
class CLxPropertySheet;
class CLxTasksPaneTaskGroup;
class CLxTasksPaneTask;
class CLxPropertyItem;

// State the tool bars, menus and caption bars pass to the button operations.
enum ButtonDrawState
{
    // The values are alternatives and not bits to combine: 1 | 2 gives 3, which names no state. A
    // button that is both pressed and highlighted has to be passed as one of the two.
    ButtonsIsRegular = 0,
    ButtonsIsPressed = 1,
    ButtonsIsHighlighted = 2,
};

// An item of an owner-drawn list as the item hooks read it.
struct LxItemLook
{
    CRect rect;          // the item's rectangle
    CRect visibleRect;   // the part of it that is visible
    // 0 equals DT_LEFT with DT_TOP, so an owner that sets nothing asks for left-aligned text at
    // the top.
    UINT textFormat = 0; // DrawText flags of the item's owner
    CString text;
};

// Small controls and planner elements (read through SmallControlsLookAccess.h and PlannerLookAccess.h).
class CLxProgressCtrl;
class CLxToolbarComboBoxButton;
class CLxToolbarEditBoxButton;
class CLxDateTimeCtrl;
class CLxCalculator;
class CCalculatorButton;
class CLxEdit;
class CLxSpinButtonCtrl;
struct DIRU_CALENDAR_THEME_COLORS;
struct LxRibbonElementLook;
class CLxPlannerView;
class CLxAppointment;
struct EditVisualThemeRecord;
struct PrimaryVisualThemeRecord;
struct SecondaryVisualThemeRecord;
struct CaptionedVisualThemeRecord;

// A window that has a framed bar face painted for it (FillBarFaceWithBorder) and says which edge gets the border.
class CLxBarFaceOwner {
public:
    // A window class takes this as a second base beside its CWnd class. FillBarFaceWithBorder
    // receives the owner as a plain CWnd*, so the interface has to be looked up from the window at
    // run time.
    virtual ~CLxBarFaceOwner() = default;
    // TRUE: the border runs along the face's bottom edge instead of its top.
    virtual BOOL IsBarFaceBorderAtBottom() const = 0;
};

// A non-temporary manager registers itself as the current one when the slot is empty; a temporary
// one serves its creator. An override must repeat the signature exactly and is best marked
// override: many parameters are plain BOOL, int or CRect, and a near miss compiles as a new
// function that the library does not call. A CRect passed by value is a copy that an override may
// shrink freely, while a change to a CRect& or CRect* reaches the caller.
class CLxVisualManager : public CLxWinXPThemeManager {
    // Supplies the runtime class by which SetDefaultManager checks and GetInstance creates a look.
    // A derived look needs its own DECLARE_DYNCREATE and a constructor callable without arguments.
    // With DECLARE_DYNAMIC alone it would pass the check, but CreateObject would return null and
    // GetInstance would fall back to the base look.
    DECLARE_DYNCREATE(CLxVisualManager)

public:
    // The current manager, created on first use (never null).
    static CLxVisualManager* GetInstance();
    // Switches the look by runtime class (null: the base look); other classes are refused.
    static void SetDefaultManager(CRuntimeClass* managerClass);
    // Writing a public option such as menuFlatLook paints nothing by itself, so call this
    // afterwards to show the change. It does not refresh colours or send the change message.
    static void RedrawAll();
    // SetDefaultManager calls this after the frames have been told of the new look and before
    // RedrawAll, so that the tool bars have their new shape when they are painted.
    static void ResetToolbarRegions();
    // Reaches the windows ForEachFrame visits. A main window that is a dialog, a property sheet or
    // an application bar is told by SetDefaultManager itself, so calling this method alone does
    // not send it the message directly.
    static void NotifyFramesOfChange();
    // The registered message "ROVA_ZIZEVAVOZEZIDIRORUZ" that announces a change of look.
    static UINT ChangeMessage();
    // The stored default class (null: none).
    static CRuntimeClass* GetDefaultManagerClass();
    // Whether the manager object exists yet (tests and start-up code).
    static BOOL HasInstance();

    // TRUE makes a helper manager that does not take the current slot, resets no docking switches
    // and does not reread the system colours; its creator deletes it. Creation through the runtime
    // class uses the default, FALSE, so such a manager takes an empty slot.
    explicit CLxVisualManager(BOOL temporary = FALSE);
    // SetDefaultManager deletes the manager through a CLxVisualManager pointer, so a derived
    // look's own destructor runs only because this one is virtual.
    ~CLxVisualManager() override;

    // Prefer this to writing the look2000 field, since it also repaints the main window and the
    // other frames and bars.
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
    // Static like IsRichColor, so a derived look can override neither. Both report what
    // g_globalUiData holds at the moment of the call and keep no copy of their own.
    static BOOL IsHighContrast();

    // ---- Look options ----
    virtual BOOL IsWindowsThemeActive();
    // The base version fills the selection, planner and slider colours and rebuilds
    // barShadowBrush, so an override calls it first and then changes what differs. The base
    // constructor reaches just the base version; GetInstance calls the override for a manager it
    // creates itself. Code that creates a derived manager directly fills the slot, and GetInstance
    // then returns it without a refresh, so that code has to call this method.
    virtual void RefreshColors();
    virtual BOOL IsDarkLook();
    virtual BOOL IsToolbarGradientFlat();
    virtual BOOL IsDwmCompositionEnabled();
    // Overriding this to TRUE has a second effect: AreFrameShadowsEnabled asks it, so shadows turn
    // on as well unless frameShadowsEnabled is 0 or the session is remote.
    virtual BOOL IsOwnerDrawnFrameBorder();
    virtual BOOL AreFrameShadowsEnabled();

    // ---- Bars, grippers, separators, popup menu border and shadow, menu labels ----
    virtual void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip,
                                   BOOL nonClient = FALSE);
    // C++ takes a default argument from the type of the pointer used for the call, not from the
    // class of the object. An override should therefore repeat the same default, or the same call
    // through another pointer type would pass another value.
    virtual BOOL FillControlBackgroundFromBar(CWnd* control, CDC* pDC, LPRECT clip = nullptr);
    // The rectangle comes by reference, unlike in DrawPopupMenuBorder, so a caller that still
    // needs the original afterwards should pass a copy.
    virtual void DrawBarBorder(CDC* pDC, CLxBaseControlBar* bar, CRect& rect);
    virtual void DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect);
    // Takes the parameters of the static DrawMenuShadowExcluding except the colour, so an override
    // can call that one to change just the tint. The colour goes before rightToLeft, not at the
    // end.
    virtual void DrawPopupMenuShadow(CDC* pDC, const CRect& menuRect, const CRect& excluded, int depth,
                                     int minBrightness, int maxBrightness, CBitmap* savedBottom, CBitmap* savedRight,
                                     BOOL rightToLeft);
    // The menu shadow in the given colour (-1 the default); a non-empty excluded rectangle (the button that
    // opened the menu) stays unshadowed.
    static void DrawMenuShadowExcluding(CDC* pDC, const CRect& menuRect, const CRect& excluded, int depth,
                                        int minBrightness, int maxBrightness, CBitmap* savedBottom, CBitmap* savedRight,
                                        COLORREF color, BOOL rightToLeft);
    virtual void DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar);
    virtual void DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal);
    virtual COLORREF GetSeparatorColor();
    // A COLORREF result does not mean the same everywhere in this class. DrawPlannerCaption
    // returns the caption's text colour, DrawPlannerCaptionText the colour the device context had
    // before, and DrawListBoxItemSelection may return -1 for the default. Check the method at hand
    // before passing its result to SetTextColor.
    virtual COLORREF DrawMenuLabel(CDC* pDC, CRect rect);

    // ---- Docking-bar captions and caption buttons ----
    virtual COLORREF FillDockingBarCaption(CDC* pDC, CLxDockingControlBar* bar, BOOL active, CRect caption,
                                           CRect buttons);
    virtual void DrawDockingBarCaptionText(CDC* pDC, CLxDockingControlBar* bar, BOOL active, const CString& text,
                                           CRect& rect);
    virtual BOOL IsMiniFrameCaptionBold(CLxMiniFrameWnd* frame);
    // BOOL is an int to the compiler, and glyph has a default. A call that leaves out one of the
    // four flags still compiles: the glyph number then lands in disabled and glyph becomes -1.
    virtual void DrawCaptionButton(CDC* pDC, CLxCaptionButton* button, BOOL active, BOOL horizontal,
                                   BOOL maximized, BOOL disabled, int glyph = -1);

    // ---- Menu-bar system buttons ----
    virtual void DrawMenuBarSystemButton(CDC* pDC, CRect rect, UINT systemCommand, UINT style, BOOL highlighted);

    // ---- Status bar, main-frame caption option ----
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar* bar, CRect rect, UINT paneId, UINT style);
    virtual COLORREF GetStatusBarPaneTextColor(CLxStatusBar* bar, LxStatusBarPane* pane);
    // An override that works out the filled part must deal with a total of 0 before dividing. With
    // integers the multiplication has to come first: 25 / 200 is 0, while 25 * 400 / 200 gives 50
    // of 400 pixels.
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
    // Fill, border and text colour are asked for separately, through this method, DrawButtonBorder
    // and GetToolbarButtonTextColor. One painting pass should hand the same state to the three, or
    // a highlighted face may carry the text colour meant for a regular one.
    virtual void FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state);
    virtual void DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state);
    virtual void DrawMenuButtonBorder(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, ButtonDrawState state);
    // rect is a copy and textRect a reference, so just textRect can carry a change back to the
    // caller.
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
    // The inactive colour, asked for with FALSE, also becomes brush4 of the captioned theme, so an
    // override changes that theme together with the captions.
    virtual COLORREF GetCaptionGradientColor(BOOL active);
    virtual void DrawDockingBarScrollButton(CDC* pDC, CLxDockingBarScrollButton* button);
    virtual COLORREF GetCaptionBarTextColor(CLxCaptionBar* bar);
    virtual void FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect);
    virtual void FillCaptionBarBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect, COLORREF background,
                                          BOOL noBorder);
    // DrawCaptionBarButtonBorder takes the same five flags in the same order; pass identical
    // values to both so that face and border show the same state.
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
    // rect is a place to draw in, whereas borderSizes holds four side widths in a CRect. Its left
    // and right members are thicknesses, so Width() or an offset of it would have no meaning.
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
    // The three check-mark methods order their flags differently: here highlighted comes before
    // checked, DrawCheckBox takes the state first and then highlighted and pressed, and
    // DrawRadioButton takes checked, highlighted, pressed. These are ints to the compiler, so a
    // swapped pair shows up only on the screen. Here checked is a plain BOOL, so the indeterminate
    // value 2 would count as checked.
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
    // The first flag is disabled, here and in DrawComboBorderWithTheme, while DrawBrowseButton and
    // DrawThemedDropButtonCell take enabled in front of pressed and hot. Code that moves a call
    // from one to the other has to invert that flag.
    virtual BOOL DrawDropButtonWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot,
                                         BOOL reserved1, BOOL reserved2, BOOL reserved3);
    virtual BOOL DrawComboBorderWithTheme(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL hot,
                                          BOOL reserved1, BOOL reserved2, BOOL reserved3);
    virtual BOOL FillPressedOrHotButton(CDC* pDC, CRect rect, CLxButton* button);
    virtual BOOL DrawPressedOrHotButtonBorder(CDC* pDC, LPRECT rect, CLxButton* button, UINT reserved);
    virtual COLORREF GetDefaultTextColor(CWnd* window);
    // Hands out three colours: two through the pointers and one as the result.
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
    // A raw handle, with no wrapper object that would free it. An override should return a brush
    // that outlives the call, such as one from GetSysColorBrush or one held in a member; a local
    // CBrush would delete its handle on return.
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
    // The owner may be a CLxBarFaceOwner, which places the border.
    virtual void FillBarFaceWithBorder(CWnd* reserved, CDC* pDC, LPCRECT rect, int reserved2);
    virtual void DrawLinkText(CWnd* window, CDC* pDC, const LxItemLook* item, const CString& text, BOOL hot);
    virtual COLORREF GetLinkColor(BOOL hot);
    virtual void FillItemBar(CWnd* reserved, CDC* pDC, LPCRECT rect, COLORREF color, int reserved2,
                             int reserved3);
    virtual COLORREF FillOwnerDrawItem(CDC* pDC, CWnd* window, CRect rect);
    // Two rectangles of the same type stand side by side, first the clip and then the item, so
    // swapping them compiles without a word.
    virtual void FillSelectedItem(CDC* pDC, CWnd* reserved, CRect clipRect, CRect rect, int reserved2);
    // This method, DrawItemText, DrawItemMarkerB and DrawItemArrow have one and the same parameter
    // list. The override keyword cannot catch an override written under the wrong one of these
    // names.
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
    // An override that gives a region to SetWindowRgn hands it over to the system and must not use
    // or delete it afterwards. Such a region is measured from the window's own top left corner, so
    // a full-size one runs from 0, 0 to cx, cy.
    virtual BOOL UpdateFrameRegion(CWnd* window, int cx, int cy);
    // This is the structure of WM_NCCALCSIZE: rgrc[0] comes in as the proposed window rectangle
    // and goes out as the client rectangle. Adding 30 to its top leaves a strip 30 pixels high
    // above the client area, which the look then has to paint itself.
    virtual void AdjustFrameNcCalcSize(CWnd* window, NCCALCSIZE_PARAMS* params);
    // captionButtonsLeft: the smallest left edge of the window's caption buttons (window coordinates), INT_MAX
    // when it has none; the caption text keeps left of it.
    virtual BOOL DrawFrameNonClient(CDC* pDC, CWnd* window, CRect rect, BOOL active, int captionButtonsLeft,
                                    int reserved);
    virtual BOOL OnFrameNcActivate(CWnd* window, BOOL active);
    // The application was activated or deactivated while the frame is open (nothing in the base).
    virtual void OnFrameActivateApp(CWnd* window, BOOL active);
    // Windows may give the handle value of a destroyed window to a new one. State that a look
    // keeps under an HWND, as in frameActivationMap, must therefore go when its window goes, or
    // the new window would inherit it.
    virtual void ForgetFrameWindow(CWnd* window);
    virtual CSize GetFrameCaptionButtonSize(BOOL small);
    // Places the window's caption buttons (CLxFrameCaptionButton objects) inside the caption rectangle (window
    // coordinates) and answers TRUE; FALSE (the base) lets the window place them right to left itself.
    virtual BOOL LayoutFrameCaptionButtons(CWnd* window, CObList& buttons, const CRect& caption);
    // enabled: the button's own enabled flag (from the window's system menu).
    virtual BOOL DrawFrameCaptionButton(CDC* pDC, CWnd* window, CRect rect, UINT command, int state, BOOL active,
                                        BOOL enabled);
    virtual BOOL FillDialogBackground(CDC* pDC, CWnd* dialog, CRect rect);
    // The manager keeps the brush; callers do not delete it.
    virtual CBrush* GetDialogBackgroundBrush(CWnd* dialog);
    virtual COLORREF GetDialogTextColor(CWnd* dialog);
    virtual void DrawDialogSizeGrip(CDC* pDC, CWnd* dialog, CRect rect);
    virtual void FillPageBackground(CDC* pDC, CWnd* page, CRect rect);
    virtual void FillMessageBoxButtonArea(CDC* pDC, CLxMessageBox* messageBox, CRect rect);
    // lineColor is a pointer, not a reference like the outputs of FillToolTip, so a caller can
    // pass null and an override should test it before writing.
    virtual CBrush* GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor);
    virtual COLORREF GetMessageBoxInstructionTextColor(CWnd* messageBox);
    virtual void FillDialogButtonStrip(CDC* pDC, CWnd* dialog, CRect rect);
    // A font from here may be selected into a device context, but the old font has to be selected
    // back before that context is released or the font is deleted.
    virtual CFont* GetFrameCaptionFont();
    virtual COLORREF GetFrameCaptionTextColor(CWnd* window, BOOL active);

    // ---- Backstage colours ----
    virtual COLORREF GetBackstageTextColor();
    // GetCaptionedVisualTheme puts this colour into color5, so an override reaches the elements
    // drawn from that theme as well as the backstage pages.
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
    // Both colours are references and the method returns nothing, so a caller should give them
    // usable values beforehand: an override that leaves one alone lets the earlier value through.
    virtual void FillToolTip(CDC* pDC, CWnd* tooltip, CRect rect, COLORREF& textColor, COLORREF& borderColor);
    virtual CSize GetToolTipMargins(CWnd* tooltip);
    virtual void DrawControlInfoTip(CDC* pDC, CRect rect, int reserved1, int reserved2, CWnd* control);
    virtual BOOL IsScrollBarOwnerDrawn();
    // The fourth flag is disabled here but first in DrawScrollBarButton and FillScrollBarTrack,
    // which take disabled in fifth place. A call copied between them and cut to length would still
    // compile with the wrong meaning.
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
    // The slider methods say vertical where the scroll bar methods say horizontal, so the same
    // TRUE means the opposite direction. Code shared by the two kinds of control has to invert it.
    virtual void DrawSliderChannel(CDC* pDC, CLxSliderCtrl* slider, BOOL vertical, CRect rect, BOOL onGlass);
    // leftOrTop and rightOrBottom are two flags and not one choice, so an override has to be ready
    // for both or neither being set.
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

    // ---- Tab windows ----
    virtual void FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd);
    virtual void DrawTab(CDC* pDC, CRect rectTab, int tab, BOOL active, CLxBaseTabWnd* tabWnd);
    virtual void FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd);
    // textColor -1: the default colour.
    virtual void DrawTabContent(CDC* pDC, CRect rect, int tab, BOOL active, CLxBaseTabWnd* tabWnd,
                                COLORREF textColor);
    // Because BOOL is an int, this method and DrawTabStateButton have the same parameter types.
    // The number after the tab window is a glyph here and a yes-or-no state there, and the
    // compiler cannot tell them apart.
    virtual void DrawTabGlyphButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, int glyph, BOOL highlighted,
                                    BOOL pressed, BOOL reserved);
    virtual void DrawTabCloseButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, BOOL highlighted, BOOL pressed,
                                    BOOL reserved);
    virtual void DrawTabStateButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, BOOL state, BOOL highlighted,
                                    BOOL pressed, BOOL reserved);
    // tabWnd: the button's tab window, or null for none (the button's own then).
    virtual void FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton* button, CLxBaseTabWnd* tabWnd);
    // drawState is a UINT and not a ButtonDrawState, so the values of that enum should not be
    // assumed here. The rectangle is a reference, while FillTabScrollButton gets a copy.
    virtual void DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT drawState,
                                           CLxBaseTabWnd* tabWnd);
    virtual void DrawTabAreaLine(CDC* pDC, CLxBaseTabWnd* tabWnd, BOOL vertical, CRect rect, CBrush* brush,
                                 CPen* pen);
    virtual void DrawTabAreaEdge(CDC* pDC, CLxTabWnd* tabWnd, CRect* strip, int height, CRect* buttonRect);
    virtual COLORREF GetTabFrameColor(CLxBaseTabWnd* tabWnd);
    // mode 0 ellipse, 1 rectangle.
    virtual void DrawTabHighlight(CDC* pDC, CLxTabWnd* tabWnd, int mode, CRect* rect, int tab, BOOL firstState,
                                  BOOL secondState);
    // Answers through eight references: six colours and two brush pointers. An override that sets
    // a few of them should call the base version first, or the caller goes on with whatever the
    // other variables held.
    virtual void GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight,
                              COLORREF& face, COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush,
                              CBrush*& blackBrush);
    virtual void DrawTabWndBorder(CDC* pDC, CLxTabWnd* tabWnd, CRect rect, COLORREF frameColor, CPen* pen);
    virtual BOOL FillTabOwnColor(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd);
    virtual BOOL IsTabHotTrackingEnabled();
    virtual BOOL IsTabHotTrackingForced();
    virtual COLORREF GetTabTextColor(CLxBaseTabWnd* tabWnd, int tab, BOOL active);
    virtual int GetTabExtraOffset(CLxBaseTabWnd* tabWnd);
    virtual int GetTabAreaMargin(CLxTabWnd* tabWnd);
    virtual COLORREF GetTabAreaColor(CLxBaseTabWnd* tabWnd);
    virtual void DrawTabAreaIndicator(CDC* pDC, CLxBaseTabWnd* tabWnd, CRect rect);
    virtual void DrawTabSplitBox(CDC* pDC, CLxBaseTabWnd* tabWnd, CRect rect);
    virtual int GetMDITabsDefaultStyle();
    virtual BOOL IsBottomFlatTabAreaFramed();
    virtual int GetTabbedBarBorderSize();
    virtual BOOL GetTabbedBarTabOption();
    virtual BOOL IsPaneCaptionUpperCase();
    virtual BOOL RedrawTabsOnActivate();
    virtual BOOL IsTopLevelTextUpperCase();
    virtual int GetTabExtraHeight(CLxTabWnd* tabWnd);
    virtual int GetTabAreaInset(CLxTabWnd* tabWnd, BOOL reserved);
    virtual BOOL IsTabColored(CLxBaseTabWnd* tabWnd, int tab);

    // ---- Lists, header, tree, outlook bar, tasks pane and property controls ----
    virtual int GetOutlookBarSplitterHeight();
    // rect and textColor can both come back changed. The border method below takes the same
    // rectangle by reference, so drawing the two in turn passes on what the first one did to it.
    virtual void FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed, COLORREF& textColor);
    virtual void DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed);
    virtual void FillOutlookBottomBar(CDC* pDC, CRect rect);
    virtual void FillOutlookPageCaption(CDC* pDC, CRect rect, COLORREF& textColor);
    virtual BOOL HasOutlookPageCaption(CLxOutlookWnd* outlook);
    virtual void DrawOutlookWndBorder(CDC* pDC, CRect rect);
    virtual COLORREF FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL reserved1, BOOL pressed, BOOL reserved2);
    virtual COLORREF GetHeaderTextColor(CLxHeaderCtrl* header, BOOL pressed, BOOL hot);
    virtual void FillHeaderBackground(CLxHeaderCtrl* header, CDC* pDC, CRect rect);
    // A pressed item moves the rectangle's left and top in by one pixel.
    virtual void DrawHeaderItem(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL pressed, BOOL hot);
    virtual void DrawHeaderSortArrow(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL ascending);
    virtual int GetListBoxItemExtraHeight(CLxListBox* listBox);
    virtual BOOL IsListBoxStyled(CLxListBox* listBox);
    virtual COLORREF GetListBoxItemTextColor(CLxListBox* listBox, int item);
    virtual COLORREF FillListBoxItem(CDC* pDC, CLxListBox* listBox, CRect rect, BOOL reserved);
    // -1 when the item keeps the default text colour.
    virtual COLORREF DrawListBoxItemSelection(CDC* pDC, CLxListBox* listBox, int item, CRect rect, BOOL focused,
                                              BOOL selected);
    virtual COLORREF FillEditListCaption(CDC* pDC, CLxEditListBase* list, CRect rect);
    virtual COLORREF FillComboListItem(CDC* pDC, CWnd* list, int item, CRect rect, BOOL focused, BOOL selected);
    virtual BOOL DrawComboBoxContent(CLxComboBox* comboBox, CDC* pDC);
    virtual CBrush* GetListCtrlBackgroundBrush(CLxListCtrl* list);
    virtual COLORREF GetListCtrlTextColor(CLxListCtrl* list);
    virtual COLORREF GetListCtrlSortColumnColor(CLxListCtrl* list);
    // Selected comes before focused here and in GetTreeTextColor, while DrawListBoxItemSelection
    // and FillComboListItem take focused first. A reversed pair compiles and looks right while
    // both flags agree; it shows when an item is selected but the control has no focus.
    virtual COLORREF GetTreeBackgroundColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused);
    virtual COLORREF GetTreeLineColor(CLxTreeCtrl* tree, BOOL reserved);
    virtual COLORREF GetTreeTextColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused);
    virtual COLORREF GetListItemBackgroundColor(CWnd* list, BOOL selected);
    virtual COLORREF GetListItemTextColor(CWnd* list, BOOL selected);
    virtual BOOL ReservedListOperation(CDC* pDC, CWnd* list, CRect rect, int reserved1, int reserved2,
                                       BOOL reserved3, BOOL reserved4, COLORREF reserved5);
    virtual void FillTasksPaneBackground(CDC* pDC, CRect rect);
    virtual void DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL reserved,
                                           BOOL canCollapse);
    virtual void DrawTasksPaneGroupIcon(CDC* pDC, CLxTasksPaneTaskGroup* group, int offset, BOOL reserved1,
                                        BOOL reserved2, BOOL reserved3);
    virtual void DrawTasksPaneSeparator(CDC* pDC, CLxTasksPaneTask* task, CRect rect, BOOL reserved1,
                                        BOOL reserved2, BOOL reserved3);
    virtual void DrawTasksPaneGroupFrame(CDC* pDC, CRect rect, BOOL special, BOOL closedTop);
    virtual void DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot, BOOL reserved);
    virtual void DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph, BOOL highlighted);
    virtual void DrawTasksPaneWindowFrame(CDC* pDC, CRect& rect);
    virtual void DrawTasksPaneFocusRect(CDC* pDC, CRect& rect);
    // Fills the caption strip of a wizard with a back button; the border flag (null: not asked) may change the lines
    // drawn under it: 1 both, 2 only the shadow line one pixel lower, 0 none.
    virtual void FillPropertySheetListBackground(CDC* pDC, CLxPropertySheet* sheet, CRect rect, int* borderFlag);
    virtual BOOL IsPropertySheetListFontCustom(CLxPropertySheet* sheet);
    virtual void DrawExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF frameColor);
    virtual int GetReservedFlag();
    // Two colours come back, one as the result and one in background. The rectangle is a pointer
    // here and in the group, name cell, description, commands and info button methods, so an
    // override should copy it before deflating it; otherwise the caller's rectangle shrinks too.
    virtual COLORREF FillWindowBackgroundAndColors(CDC* pDC, CWnd* window, CRect* rect, COLORREF& background);
    virtual void FillGroupBackground(CDC* pDC, CWnd* control, CRect* rect);
    virtual COLORREF FillNameCell(CDC* pDC, CLxPropertyItem* item, CWnd* control, CRect* rect, BOOL highlighted);
    virtual COLORREF GetGroupBackgroundColor(CWnd* control);
    virtual COLORREF GetGroupLineColor(CWnd* control);
    virtual COLORREF GetGroupDisabledTextColor(CWnd* control);
    virtual COLORREF GetGroupAccentColor(CWnd* control);
    virtual COLORREF GetLinkTextColor(CWnd* control);
    virtual void DrawBrowseButton(CDC* pDC, CRect rect, CWnd* control, BOOL enabled, BOOL pressed, BOOL hot);
    virtual COLORREF DrawThemedDropButtonCell(CDC* pDC, CRect rect, BOOL barColors, CWnd* control, BOOL enabled,
                                              BOOL pressed, BOOL hot);
    virtual COLORREF FillDescriptionArea(CDC* pDC, CWnd* control, CRect* rect);
    virtual COLORREF FillCommandsArea(CDC* pDC, CWnd* control, CRect* rect);
    virtual void DrawInfoButton(CDC* pDC, CWnd* control, CRect* rect);

    // ---- Small controls ----
    virtual void FillProgressBar(CDC* pDC, CLxProgressCtrl* control, CRect rect, int markerIndex);
    virtual COLORREF GetProgressBarDefaultColor(CLxProgressCtrl* control);
    virtual void DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                         CLxToolbarComboBoxButton* button);
    // The drop-down button part of a combo box, drawn for a ribbon edit or a grid cell: the face above.
    void DrawComboBorder(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                         CLxToolbarComboBoxButton* button)
    {
        // The arguments go on unchanged. This wrapper is not virtual, so a look changes the drop
        // button by overriding DrawComboDropButtonFace and both callers follow.
        DrawComboDropButtonFace(pDC, rect, disabled, dropped, highlighted, button);
    }
    virtual void DrawComboFrame(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                CLxToolbarComboBoxButton* button);
    virtual void FillComboBoxBackground(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                        CLxToolbarComboBoxButton* button);
    virtual COLORREF GetComboBoxTextColor(CLxToolbarComboBoxButton* button, BOOL disabled, BOOL dropped,
                                          BOOL highlighted);
    virtual void DrawToolbarEditBorder(CDC* pDC, CRect rect, BOOL disabled, BOOL highlighted,
                                       CLxToolbarEditBoxButton* button);
    // A brush with a text and a background colour is what an answer to WM_CTLCOLOR consists of.
    // Windows does not delete a brush returned there, so the handle has to stay valid after the
    // call and remains the business of whoever made it.
    virtual HBRUSH GetComboBoxColors(CLxToolbarComboBoxButton* button, COLORREF& textColor, COLORREF& backColor);
    virtual void DrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted,
                                        CLxDateTimeCtrl* control);
    // control: a calendar or date-time control, or null.
    virtual void GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors);
    // The methods come in pairs: this one and DrawControlBorderClassic draw into a context the
    // caller supplies, while the two OfWindow forms receive just the window. An override of those
    // has to get a context for the window itself and release it again.
    virtual void DrawControlBorder(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass);
    virtual void DrawControlBorderOfWindow(CWnd* control);
    virtual void DrawControlBorderClassic(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass);
    virtual void DrawControlBorderClassicOfWindow(CWnd* control);
    virtual CSize GetPinSize(BOOL pinned);
    virtual void DrawPin(CDC* pDC, CRect rect, BOOL pinned, BOOL darkGlyph, BOOL highlighted, BOOL focused,
                         BOOL disabled);
    // state follows ButtonDrawState and so is one value, while keyKind is a plain int beside it.
    // An enumerator converts to int without a cast, but not the other way round, so swapping the
    // two does not compile.
    virtual BOOL FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton* button, ButtonDrawState state,
                                      int keyKind, CLxCalculator* calculator);
    virtual BOOL FillCalculatorDisplay(CDC* pDC, CRect rect, const CString& text, BOOL memoryShown,
                                       CLxCalculator* calculator);
    virtual COLORREF GetCalculatorButtonTextColor(BOOL thirdOption, int keyKind);
    virtual COLORREF GetCalculatorDisplayTextColor();
    // state 1: pressed. The base look leaves textColor alone.
    virtual BOOL DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF& textColor);
    virtual BOOL DrawEditClearButton(CDC* pDC, CLxButton* button, CRect rect);
    virtual CBrush* GetEditBackgroundBrush(CWnd* edit);
    virtual COLORREF GetEditTextColor(CWnd* edit);
    // state bits: 0x01 first half pressed, 0x02 second half pressed, 0x10 disabled.
    virtual void DrawSpinButton(CDC* pDC, CRect rect, int state, BOOL horizontal, CLxSpinButtonCtrl* control);

    // ---- Planner ----
    virtual int GetPlannerDayViewOption();
    // Returns the caption's text colour.
    virtual COLORREF DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected,
                                        BOOL noBottomLine, BOOL reserved1, BOOL reserved2);
    // alignment: 0 left, 1 centred, 2 right (DrawText's DT_LEFT, DT_CENTER, DT_RIGHT). Returns the text colour
    // the device context had before, which is put back.
    virtual COLORREF DrawPlannerCaptionText(CDC* pDC, CLxPlannerView* view, CRect rect, const CString& text,
                                            COLORREF textColor, int alignment, BOOL highlight, BOOL reserved);
    virtual void FillPlannerArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL working);
    // The five colours are in and out; 0xFF000000 means unset.
    virtual void GetPlannerAppointmentColors(CLxPlannerView* view, BOOL selected, int option, DWORD flags,
                                             COLORREF& background, COLORREF& background2, COLORREF& border,
                                             COLORREF& frame, COLORREF& text);
    // Takes the appointment itself, whereas GetAppointmentTextColor gets flags in its place. An
    // override can therefore read the appointment's own data here, but has to work from selected,
    // timed and flags there.
    virtual COLORREF GetAppointmentBackgroundColor(CLxPlannerView* reserved, CLxAppointment* appointment);
    // The colour of an appointment's time texts; timed: neither all-day nor longer than a day.
    virtual COLORREF GetAppointmentTextColor(CLxPlannerView* view, BOOL selected, BOOL timed, DWORD flags);
    // The colour of a time-grid line: over working or non-working time, an hour line or a step line.
    virtual COLORREF GetPlannerHourColor(CLxPlannerView* view, BOOL working, BOOL hourLine);
    // Returns the time bar's text colour.
    virtual COLORREF FillPlannerTimeBar(CDC* pDC, CLxPlannerView* view, CRect rect, COLORREF& lineColor,
                                        BOOL reserved);
    virtual void DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect);
    virtual void FillPlannerHeader(CDC* pDC, CLxPlannerView* view, CRect rect);
    virtual UINT GetPlannerDefaultImageId();
    virtual BOOL IsPlannerMonthCompact();
    virtual int GetPlannerCaptionExtraHeight();
    // The drawing flags of a planner control that takes its flags from the look; 0 here.
    virtual DWORD GetPlannerDrawFlags();
    // GetPlannerGridLineMask reads the plannerWorkColor field directly and does not call this
    // method. Overriding this one alone would let the two disagree; setting the field after the
    // base RefreshColors avoids that for the mask.
    virtual COLORREF GetPlannerWorkColor();
    // The planner line value: an owner's non-working colour equal to it is not painted.
    COLORREF GetPlannerGridLineMask() const { return static_cast<COLORREF>(plannerWorkColor); }
    virtual void DrawPlannerHeaderCell(CDC* pDC, CLxPlannerView* view, CRect rect);
    // TRUE when a border was drawn.
    virtual BOOL DrawPlannerHeaderCellBorder(CDC* pDC, CLxPlannerView* view, CRect rect);
    virtual void FillPlannerAllDayArea(CDC* pDC, CLxPlannerView* view, CRect rect);
    virtual void FillPlannerDayArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL reserved, BOOL fill);
    virtual COLORREF GetPlannerSelectionColor(CLxPlannerView* view);
    virtual COLORREF GetPlannerSeparatorColor(CLxPlannerView* view);
    // Returns the second value as stored (0 here, where both are cleared).
    virtual int SetPlannerDrawContext(int value1, int value2);
    // The part is stored in the manager instead of being passed to each drawing call. Planner
    // controls share the one current manager, so a painter should set it before painting and not
    // count on the value it left last time.
    virtual void SetPlannerDrawPart(int part);
    // The month view's default week captions: 1 date ranges, 2 week numbers, 3 texts from the planner control.
    virtual int GetPlannerWeekCaptionKind();
    // The colour of an appointment's duration bar: its own, else the window colour.
    virtual COLORREF GetAppointmentDurationColor(CLxPlannerView* view, CLxAppointment* appointment);
    // The part the planner is drawing (the Office looks read it) and the planner's checkerboard brush.
    int plannerPart = 0;
    // The base RefreshColors does not touch this brush. Whoever creates it with colours from the
    // system also has to remake it when those colours change.
    CBrush plannerHatchBrush;

    // ---- Grid and report control ----
    virtual void FillGridBackground(CDC* pDC, CRect rect);
    virtual void DrawGridExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF color);
    virtual void FillGridLeftOffset(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    virtual BOOL DrawGridColumnHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed);
    virtual COLORREF GetGridItemTextColor(CLxGridCtrl* grid, BOOL flag1, BOOL flag2);
    virtual void DrawGridRowHeaderBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    virtual BOOL DrawGridRowHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed);
    virtual void DrawGridSelectAllBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed);
    virtual void DrawGridSelectAllTriangle(CLxGridCtrl* grid, CDC* pDC, CRect rect, int size, BOOL active);
    virtual BOOL DrawGridSelectAllCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed);
    virtual void DrawGridSortArrow(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL ascending);
    // This method, FillGridGroupByBoxEmpty and GetGridGroupByBoxLineColor receive no grid, so a
    // look gives one answer for the controls it serves. GetGridGroupByBoxTextColor does receive
    // one; a text colour chosen per grid still has to be readable on this common background.
    virtual COLORREF FillGridGroupByBox(CDC* pDC, CRect rect);
    virtual COLORREF FillGridGroupByBoxEmpty(CDC* pDC, CRect rect);
    virtual COLORREF GetGridGroupByBoxLineColor();
    virtual void DrawGridHeaderItemFace(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    virtual COLORREF GetGridGroupColor(CLxGridCtrl* grid);
    virtual COLORREF GetGridBackgroundColor(CLxGridCtrl* grid);
    virtual void FillGridRowBackground(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    virtual COLORREF GetGridRowTextColor(CLxGridCtrl* grid, BOOL selected);
    virtual BOOL IsGridSelectionBorderShown();
    virtual void FillGridGroupUnderline(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    virtual COLORREF FillGridGroupRow(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected);
    // The three flags can be set together, so an override has to decide which one wins, for
    // instance for a selected cell that lies in the sorted column.
    virtual COLORREF FillGridItemSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected,
                                           BOOL activeItem, BOOL sortedColumn);
    virtual void DrawGridImageFrame(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL active, int reserved1,
                                    int reserved2);
    virtual void DrawGridDragFrame(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    virtual COLORREF DrawGridCaptionRow(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    // The manager keeps the brush; callers do not delete it.
    virtual CBrush* GetGridCaptionBrush(CLxGridCtrl* grid);
    virtual void FillGridDataBar(CLxGridCtrl* grid, CDC* pDC, CRect rect);
    // Works from a single item, not from the grid, and answers through three references; an
    // override should set each of them or call the base version first.
    virtual void GetGridStateIconColors(CLxGridItem* item, COLORREF& red, COLORREF& yellow, COLORREF& green);
    virtual COLORREF GetGridGroupByBoxTextColor(CLxGridCtrl* grid);
    virtual COLORREF GetGridDragHeaderTextColor(CWnd* window);
    virtual COLORREF GetGridLineColor(CLxGridCtrl* grid);
    // DIRU_GRID_COLOR_DATA is just forward-declared above. That is enough for a reference, but
    // code that reads or fills the record has to include its definition.
    virtual BOOL GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet);
    virtual COLORREF DrawGridColumnListItem(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected);
    virtual int GetGridColorsOption();
    virtual COLORREF GetReportCtrlRowBackColor();
    virtual COLORREF FillReportRowSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected,
                                            BOOL groupRow);
    // colors: a planner colour record of at least 12 colours; baseColor 0xFF000000 means none.
    virtual COLORREF GetItemColorSet(int reserved, COLORREF* colors, COLORREF baseColor);
    // The sort arrow shared by grid and header: themed on Windows 7 and later, else a menu glyph.
    void DrawThemedSortArrow(CDC* pDC, CRect rect, BOOL ascending);

    // ---- Ribbon ----
    virtual BOOL IsRibbonMainButtonTabStyle();
    virtual BOOL IsBackstageWatermarkShown();
    virtual void OnRibbonNcCalcSize(CWnd* ribbon, NCCALCSIZE_PARAMS* params);
    // There is one y for two x values, so this draws a horizontal line; a vertical one cannot be
    // expressed through it.
    virtual COLORREF DrawRibbonLine(CDC* pDC, int reserved, int x1, int y, int x2, int reserved2);
    // Ribbon parts arrive as CLxBaseRibbonElement* even where a parameter is called button, tab or
    // label. The signature does not check the kind of element, so an override that needs a more
    // derived class must test the object before casting.
    virtual void DrawRibbonMainButton(CDC* pDC, CLxBaseRibbonElement* button);
    virtual void DrawRibbonMainButtonLabel(CDC* pDC, CLxBaseRibbonElement* button, CRect rect, CString text);
    virtual void FillRibbonCategory(CDC* pDC, CLxRibbonCategory* category, CRect rect);
    virtual void FillRibbonCategoryInMenu(CDC* pDC, CLxRibbonPanelMenuBar* popupBar, CRect rect);
    virtual void DrawRibbonCategoryScroll(CDC* pDC, CLxBaseRibbonElement* scrollButton);
    virtual COLORREF DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active);
    virtual COLORREF FillRibbonBackground(CDC* pDC, CRect rect);
    virtual COLORREF GetRibbonTextColor();
    virtual COLORREF DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect captionRect);
    virtual void DrawRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect);
    virtual COLORREF FillRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect);
    virtual void DrawRibbonLaunchButton(CDC* pDC, CLxBaseRibbonElement* button, CLxRibbonPanel* panel);
    virtual void DrawRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement* button);
    virtual void DrawRibbonDefaultPanelButtonContent(CDC* pDC, CLxBaseRibbonElement* button);
    virtual void FillRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement* button, CRect rect);
    virtual COLORREF FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button);
    // Gives two answers, the colour as the result and darkText by reference. The caller should set
    // darkText beforehand, in case an override leaves it as it is.
    virtual COLORREF FillRibbonMenuItem(CDC* pDC, CLxBaseRibbonElement* item, BOOL& darkText);
    // Eight ints follow the two rectangles without names that tell them apart, so an override has
    // to keep their number and order exactly; two swapped arguments would compile.
    virtual void RibbonHook(CDC* pDC, CLxBaseRibbonElement* element, CRect rect1, CRect rect2, int a1, int a2,
                            int a3, int a4, int a5, int a6, int a7, int a8);
    virtual COLORREF GetRibbonEditBackgroundColor(CLxBaseRibbonElement* edit, BOOL active, BOOL reserved,
                                                  BOOL disabled);
    // The name says disabled, yet the state is also an argument, so this can be asked for an
    // enabled edit too and an override has to look at the flag. GetRibbonButtonDisabledTextColor
    // and GetRibbonMenuItemDisabledTextColor work the same way.
    virtual COLORREF GetRibbonEditDisabledTextColor(CLxBaseRibbonElement* edit, BOOL reserved, BOOL disabled);
    virtual COLORREF GetRibbonEditPromptColor(CLxBaseRibbonElement* edit, BOOL reserved1, BOOL reserved2);
    virtual void DrawRibbonButtonBorder(CDC* pDC, CLxBaseRibbonElement* button);
    virtual void DrawRibbonMenuItemBorder(CDC* pDC, CLxBaseRibbonElement* item);
    virtual void FillRibbonSelectedImage(CDC* pDC, CLxBaseRibbonElement* element, CRect rect);
    virtual COLORREF FillRibbonMenuButton(CDC* pDC, CLxBaseRibbonElement* button);
    virtual void DrawRibbonMenuButtonBorder(CDC* pDC, CLxBaseRibbonElement* button);
    virtual void DrawRibbonCaption(CDC* pDC, CWnd* ribbonBar, CRect rect, CRect textRect);
    virtual BOOL IsRibbonCaptionTextCentered();
    virtual COLORREF GetRibbonCaptionTextColor(CWnd* window, BOOL active);
    virtual int GetRibbonQATLeftMargin();
    virtual CSize GetRibbonButtonsGroupMargin();
    virtual int GetRibbonQATExtraWidth();
    virtual CSize GetDefaultSmallMargin();
    virtual COLORREF GetRibbonButtonDisabledTextColor(BOOL disabled);
    virtual int GetRibbonButtonOptionDefaultA(CLxBaseRibbonElement* element);
    virtual int GetRibbonButtonOptionDefaultB(CLxBaseRibbonElement* element);
    virtual int GetRibbonButtonOptionDefaultC(CLxBaseRibbonElement* element);
    virtual COLORREF GetRibbonMenuItemDisabledTextColor(BOOL disabled);
    virtual void DrawRibbonCaptionButton(CDC* pDC, CLxBaseRibbonElement* button);
    // Takes the same parameters as DrawRibbonLabel and DrawExtraElement but returns a colour,
    // where those two return nothing.
    virtual COLORREF DrawRibbonButtonsGroup(CDC* pDC, CLxBaseRibbonElement* group, CRect rect, int a1, int a2,
                                            int a3);
    virtual void DrawRibbonMarker(CDC* pDC, CRect rect, BOOL disabled, int reserved1, int reserved2);
    virtual void DrawRibbonMainPanelFrame(CDC* pDC, CLxRibbonPanel* panel, CRect rect);
    virtual void FillRibbonMainPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect);
    virtual void FillRibbonMainPanelButtonsArea(CDC* pDC, CLxRibbonPanel* panel, CRect rect);
    virtual void DrawRibbonLabel(CDC* pDC, CLxBaseRibbonElement* label, CRect rect, int a1, int a2, int a3);
    virtual void DrawRibbonPaletteIcon(CDC* pDC, CLxBaseRibbonElement* icon);
    virtual void DrawRibbonPaletteIconContent(CDC* pDC, CLxBaseRibbonElement* icon, int glyph, CRect rect);
    virtual void DrawRibbonPaletteBorder(CDC* pDC, CLxBaseRibbonElement* palette, CRect rect);
    virtual COLORREF GetRibbonContextColor(int kind);
    virtual COLORREF DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption);
    virtual void DrawRibbonCaptionTitle(CDC* pDC, CString text, CRect rect, BOOL onGlass, BOOL active,
                                        int reserved);
    virtual COLORREF DrawRibbonStatusBarPane(CDC* pDC, CWnd* reserved, CLxBaseRibbonElement* pane);
    // Three colours come back: border and fill through the references and one as the result. hot,
    // pressed and disabled may be set together, so an override should test disabled first if a
    // disabled slider is not to look active.
    virtual COLORREF GetSliderColors(CLxBaseRibbonElement* element, BOOL hot, BOOL pressed, BOOL disabled,
                                     COLORREF& border, COLORREF& fill);
    virtual void DrawSliderStepButton(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL minus, BOOL hot,
                                      BOOL pressed, BOOL disabled);
    virtual void DrawRibbonSliderChannel(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect);
    virtual void DrawRibbonSliderThumb(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect, BOOL hot,
                                       BOOL pressed, BOOL disabled);
    // A caller without a ribbon element (the library progress control) passes its range, position and
    // direction in progress.
    virtual void DrawRibbonProgressBar(CDC* pDC, CLxBaseRibbonElement* element, CRect trackRect, CRect doneRect,
                                       BOOL infinite, const LxRibbonElementLook* progress = nullptr);
    // Has the same parameter list as RibbonReservedHook further down, so an override under the
    // wrong name compiles. Compare the name with the call that should reach it.
    virtual void RibbonHook2(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, int a1, int a2);
    virtual void FillRibbonPanelMenuBar(CDC* pDC, CLxRibbonPanelMenuBar* menuBar, CRect rect);
    virtual void FillRibbonMainPanelMenuBar(CDC* pDC, CLxRibbonPanelMenuBar* menuBar, CRect rect);
    virtual int GetRibbonPanelMenuBorderSize(CLxPopupMenu* menu);
    virtual void DrawRibbonSeparator(CDC* pDC, CLxBaseRibbonElement* separator, CRect rect);
    virtual BOOL UseRibbonStyleImages();
    virtual void DrawRibbonKeyTip(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, CString text);
    // The mark of a check box or radio button in a customisation list row, selected or highlighted as the row is.
    virtual void DrawRibbonCheckBox(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL selected,
                                    BOOL highlighted);
    virtual void DrawRibbonRadioButton(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL selected,
                                       BOOL highlighted);
    virtual COLORREF GetRibbonHyperlinkColor(CLxBaseRibbonElement* link);
    virtual COLORREF GetRibbonStatusBarTextColor(CLxBaseRibbonElement* element);
    // groupLines: 0x1 a line along the top of the box, 0x2 along its bottom.
    virtual void DrawColorSwatch(CDC* pDC, CLxBaseRibbonElement* element, int reserved, COLORREF color,
                                 CRect rect, int groupLines, BOOL selected, BOOL hot);
    // first and second are two neighbouring BOOLs whose names do not tell their meaning, so keep
    // the order of an existing call when adding another.
    virtual void DrawColorSwatchBorder(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL first,
                                       BOOL second);
    virtual int GetRibbonGlyphState(CLxBaseRibbonElement* element);
    virtual int GetRibbonTabExtraWidth();
    virtual BOOL IsRibbonMainButtonTall();
    // A different virtual method from IsDarkLook among the look options. Overriding one does not
    // override the other, so a dark look should consider both.
    virtual BOOL IsDarkStyle();
    virtual BOOL IsDefaultTrue();
    virtual void DrawRibbonMinimizeButton(CDC* pDC, CLxBaseRibbonElement* button, BOOL minimized);
    virtual CSize GetMenuImageSize();
    virtual int GetRibbonPanelExtraMargin();
    virtual int GetRibbonPanelOption();
    virtual void DrawRibbonPanelSeparator(CDC* pDC, CLxRibbonPanel* panel, CRect rect, int a1, int a2);
    virtual int GetRibbonSpacing();
    virtual void DrawShadedLine(CDC* pDC, CRect rect);
    virtual int GetRibbonBarOptionDefault();
    virtual BOOL IsRibbonButtonOptionSet();
    virtual CFont* GetRibbonButtonFont();
    // Sets an option on the shared manager, so a value left behind also applies to the element
    // painted next. Code that changes it for one drawing should put the earlier value back.
    virtual void SetRenderOption(int value);
    virtual void DrawExtraElement(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, int a1, int a2, int a3);
    virtual void DrawRibbonButtonImage(CDC* pDC, CLxBaseRibbonElement* button, int glyph, CRect rect);
    virtual void RibbonReservedHook(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, int a1, int a2);

    // ---- Ribbon buttons: the image of an element that has none ----
    virtual void DrawDefaultRibbonImage(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted);
    // A small default mark centred in the rectangle, for an element that has no icon of its own.
    virtual void DrawRibbonMenuArrow(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted);

    // ---- Ribbon categories: the gap above the panels and between two panels ----
    virtual int GetRibbonCategoryTopOffset();
    virtual int GetRibbonPanelSpacing(CLxRibbonCategory* category);

    // ---- Colour themes of graphics-drawn elements (records in VisualThemes.h) ----
    virtual void GetEditVisualTheme(EditVisualThemeRecord& theme);
    // The base fills ten entries of the record's brushes array and leaves entries 2, 3 and 6
    // alone. An override can call it and then replace single brushes, but those three need a value
    // from elsewhere if they are to be used.
    virtual void GetPrimaryVisualTheme(PrimaryVisualThemeRecord& theme);
    virtual void GetSecondaryVisualTheme(SecondaryVisualThemeRecord& theme);
    // The base asks GetCaptionGradientColor and GetBackstagePageTextColor for two of the colours.
    // Overriding those two may already be enough to adapt this theme.
    virtual void GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme);

    // ---- Manager state (public options; colours -1 mean none) ----
    int look2000 = 0;
    int menuShadowDepth = 6;
    int flatDropDownLook = 0;
    int shadowHighlightedImage = 0;
    // Menus and menu buttons are drawn flat (a colour button then frames only a stripe of the bar face colour).
    int menuFlatLook = 0;
    int embossDisabledImage = 1;
    int fadeInactiveImage = 0;
    int checkedFillOnAllButtons = 1;
    int markHighlightedCheckedItems = 0;
    // The constructor sets this from its argument and the destructor reads it to decide whether to
    // clear the current slot. It must not change in between: setting it on the current manager
    // would leave the slot pointing at a deleted object.
    int isTemporary = 0;
    // Filled once by the constructor, which scales 12, 12, 15, 25, 13, 7, 0, 0, 12, 5 and 4 for
    // the screen. RefreshColors does not recompute them, so a different scaling takes effect with
    // a new manager. The loop there runs to 11, so this size and the list of values must change
    // together.
    int tasksPaneMetrics[11] = {};
    // RefreshColors sets this and selectionColor to the same highlight colour. They are separate
    // fields, so a look can change the selection of reports without touching that of other lists.
    COLORREF reportSelectionColor = 0;
    // IsPopupMenuConnected is virtual, and so is GetPopupMenuBorderSize for the field below. A
    // look may override them without touching the fields, so callers should ask the methods.
    int popupMenuConnected = 0;
    int popupMenuBorderSize = 2;
    int tabDrawOptionA = 0;
    int tabDrawOptionB = 1;
    int reservedFlag = 0;
    // (COLORREF)-1 is 0xFFFFFFFF. A value built with RGB has 0 in its top byte, so the marker
    // cannot be mistaken for a real colour, not even for white, which is 0x00FFFFFF. Test for it
    // before giving the field to GDI. The planner's appointment colours use another marker,
    // 0xFF000000, so the two tests are not interchangeable.
    COLORREF accentColor = (COLORREF)-1;
    COLORREF frameShadowColorActive = (COLORREF)-1;
    COLORREF frameShadowColorInactive = (COLORREF)-1;
    // RefreshColors writes this value and that of plannerHourColor again, and the constructor
    // calls it. Changing a default here alone therefore has no effect; the assignment there has to
    // change too. The field is an int, which is why GetPlannerGridLineMask casts it to COLORREF.
    int plannerWorkColor = 0xFFFF;
    COLORREF plannerHourColor = RGB(128, 128, 128);
    // Not the same field as plannerPart above, in spite of the similar name: assigning one leaves
    // the other as it was.
    int plannerDrawPart = 0;
    int plannerDrawSubPart = 0;
    int ribbonOptionA = 0;
    int ribbonButtonOptionA = 0;
    int ribbonButtonOptionB = 0;
    // The four selection colours are 0 just until the constructor body calls RefreshColors, so
    // code that holds a finished manager sees the system's highlight colours or values made from
    // them.
    COLORREF selectionColor = 0;
    COLORREF selectionTextColor = 0;
    // With rich colour this is selectionColor with lightness and saturation raised by a tenth, so
    // a lightness of 0.4 becomes 0.44. Otherwise it equals selectionColor exactly. Code that
    // changes selectionColor later has to recompute this one as well.
    COLORREF selectionColorAlt = 0;
    COLORREF selectionTextColorAlt = 0;
    // Starts at -1 and not 0, so a test for zero or non-zero would treat the initial value as an
    // option that has been set.
    int renderOption = -1;
    int ribbonCategoryOptionA = 0;
    int ribbonCategoryOptionB = 1;
    int currentTabIndex = -1;
    double imageLightness = 1.0;
    // Copied from the bar shadow colour by RefreshColors, as sliderMarkerColor is from the bar
    // text colour. A look that wants other slider colours sets them after calling the base
    // refresh, which would overwrite them.
    COLORREF sliderTickColor = 0;
    COLORREF sliderMarkerColor = 0;
    // RefreshColors deletes the GDI brush in here and makes a new one. Code may use the member at
    // any time, but must not keep its HBRUSH across a refresh or leave it selected in a device
    // context.
    CBrush barShadowBrush;
    // A missing entry means active, as IsFrameActive says, so look windows up with find. Reading
    // through operator[] would insert FALSE for an unknown window and make its frame count as
    // inactive from then on.
    std::map<HWND, BOOL> frameActivationMap;
    // The manager owns these images: RefreshColors and the destructor both delete them. They must
    // be allocated with new, and a pointer to them must not be kept across a refresh. Null means
    // that none exist at present, so code that draws with them has to check first. The class is
    // just forward-declared here; code that deletes the pointer needs ToolBarImages.h so that the
    // destructor runs.
    CLxToolBarImages* sliderStepButtonImages = nullptr;
    // -1 means no colour of its own, the same marker that DrawMenuShadowExcluding accepts for its
    // default shadow colour.
    COLORREF menuShadowColor = (COLORREF)-1;
    // Added to the place of the application button's image.
    CSize mainButtonImageOffset{0, 0};

    // Process-wide: the frame-shadow switch.
    static int frameShadowsEnabled;
};
