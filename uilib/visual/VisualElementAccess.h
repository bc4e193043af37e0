// Role records through which the looks read library elements of higher areas (see LookServices.h).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Elements of higher areas; the looks only pass them on and read them through LookServices.h.
class CLxBaseControlBar;
class CLxBaseToolBar;
class CLxToolBar;
class CLxToolbarButton;
class CLxToolbarMenuButton;
class CLxPopupMenu;
class CLxCaptionButton;
class CLxDockingBarScrollButton;
class CLxDockingControlBar;
class CLxCaptionBar;
class CLxMiniFrameWnd;
class CLxSlider;
class CLxSplitterWnd;
class CLxAutoHideButton;
class CLxAppBarWnd;
class CLxStatusBar;
struct LxStatusBarPane;
class CLxButton;
class CLxGroup;
class CLxSliderCtrl;
class CLxPopupWindow;
class CLxPopupWndButton;
class CLxMessageBox;
class CLxToolTipCtrl;

// The kinds of bar whose background the base look fills in its own way.
enum LxBarKind {
    LxBarPlain,        // any other bar
    LxBarInReBar,      // a rebar, or a bar whose parent is one
    LxBarOutlookPane,  // an outlook-bar pane
    LxBarCaption,      // a caption bar
    LxBarDropDownList, // the popup menu bar of a drop-down list
};

// The library bar classes the flat look tells apart (the toolbars area refines the docking area's answer).
enum LxBarClass {
    LxBarClassOther,
    LxBarClassMenuBar,
    LxBarClassColorBar,
    LxBarClassCalculator,
    LxBarClassCalendarBar,
    LxBarClassPopupMenuBar, // ribbon popups too (see ribbonPanelMenuBar)
    LxBarClassToolBar,
    LxBarClassAutoHideDockBar,
    LxBarClassDockingControlBar,
    LxBarClassStatusBar,
    LxBarClassRibbonStatusBar,
    LxBarClassRibbonBar,
};

// What a look reads of a bar. The defaults describe a docked, plain bar without borders.
struct LxBarLook {
    HWND hwnd = nullptr;
    LxBarKind kind = LxBarPlain;
    BOOL onGlass = FALSE;
    BOOL dialogColors = FALSE; // placed in a dialog that does not use the visual-manager style
    DWORD barStyle = 0;        // border bits 0x100 left, 0x200 top, 0x400 right, 0x800 bottom
    BOOL floating = FALSE;
    BOOL canFloat = TRUE;
    DWORD alignment = 0;               // CBRS_ALIGN_LEFT 0x1000, TOP 0x2000, RIGHT 0x4000, BOTTOM 0x8000
    BOOL messageBarMode = FALSE;       // caption bars
    COLORREF backColor = (COLORREF)-1; // caption bars: own background colour
    COLORREF textColor = (COLORREF)-1; // caption bars: own text colour
    LxBarClass barClass = LxBarClassOther;
    BOOL noRuntimeClass = FALSE;            // a bar the looks cannot classify
    BOOL dialogParent = FALSE;              // the parent window is a dialog
    BOOL dialogBar = FALSE;                 // a dialog bar, which fills its own background
    BOOL colorBarStandalone = FALSE;        // colour bars: docked, floating or child, not a colour menu's palette
    BOOL ownBackground = FALSE;             // outlook-bar panes: the pane fills its own background
    int gutterWidth = 0;                    // popup menu bars: the image column's width, 0 none
    BOOL resizeBarMarked = FALSE;           // popup menu bars: a bottom or top resize bar is attached
    BOOL doubleImageColumn = FALSE;         // popup menu bars: the parent menu shows two image columns
    BOOL ribbonPanelMenuBar = FALSE;        // popup menu bars: the item bar of a ribbon popup
    BOOL ribbonMenuMode = FALSE;            // ribbon panel menu bars: in their own menu mode
    BOOL backstageView = FALSE;             // ribbon panel menu bars: the full-window backstage view
    int clientRight = 0;                    // the right edge of the bar's client area
    CSize buttonCell;                       // tool bars: the column width and row height the buttons take
    CSize imageSize;                        // tool bars: the size of their images
    CSize customizeButtonSize;              // tool bars: the customise button that ends them, empty without one
    CRect extendedArea;                     // status bars: the extended area at their end, empty without one
    BOOL bottomFrame = FALSE;               // ribbon status bars: the bar reaches into the frame's bottom border
    BOOL outlookBarToolBar = FALSE;         // the tool bar of an outlook bar
    BOOL toolBox = FALSE;                   // a tool box or one of its pages
    BOOL dockedInDockBar = FALSE;           // docked, with a parent dock bar
    CLxBaseControlBar* parentBar = nullptr; // the parent window when it is a control bar
    CRect mainFrameClient;        // dock bars and auto-hide tool bars: the main frame's client area in bar coordinates
    BOOL dropDownToolBar = FALSE; // the pop-up bar of a drop-down tool-bar button
    CRect nonClientBorders;       // tool bars: the widths of the non-client area at each side
    CLxToolbarButton* customizeButton = nullptr; // tool bars: the customise button that ends them, or null
    CRect customizeScreenRect;                   // its rectangle in screen coordinates
    CRect windowRect;                            // tool bars: the window rectangle in screen coordinates
    BOOL rightToLeft = FALSE;                    // tool bars: right-to-left layout
    int customizeState = 0;                      // 2 hot or dropped down, 1 checked or pressed, 0 normal
};

// What a look reads of a popup menu. direction: 1 below its button, 2 above, 3 right, 4 left, 0 none.
struct LxPopupMenuLook {
    HWND hwnd = nullptr;
    CRect windowRect; // screen coordinates
    int direction = 0;
    BOOL rightToLeft = FALSE;
    BOOL visibleOrFramed = FALSE; // visible, or its frame has been drawn once
    BOOL rightAligned = FALSE;    // placed right-aligned to its button
    BOOL hasParentButton = FALSE;
    BOOL hasParentPopup = FALSE;
    BOOL droppedFromBar = FALSE;           // its chain of menus starts at a tool-bar or menu-bar button
    BOOL parentPopupCustomizeMenu = FALSE; // the parent popup was opened by a customise or menu button
    BOOL parentButtonAddRemove = FALSE;    // the parent button is the "Add or Remove Buttons" item
    BOOL buttonOpensBorder = TRUE;         // the parent button lets the menu border open towards it
    BOOL parentButtonIsCustomize = FALSE;  // the parent button is a tool bar's customise button
    CRect buttonRect;                      // the parent button in the menu's client coordinates
    CRect parentPopupRect;                 // screen coordinates
    CRect firstItemRect;                   // the first item in the menu's client coordinates
    CLxBaseControlBar* menuBar = nullptr;  // the item bar
};

// Tool-bar button kinds the base look tells apart.
enum LxToolbarButtonKind {
    LxButtonPlain,
    LxButtonShowAll,
    LxButtonOutlook,
};

// Framework tool-bar button style bits.
constexpr UINT kTbbsChecked = 0x10000;
constexpr UINT kTbbsPressed = 0x20000;
constexpr UINT kTbbsDisabled = 0x40000;
constexpr UINT kTbbsIndeterminate = 0x100000;
// Added by menu buttons to a checked and highlighted item.
constexpr UINT kTbbsMarkedChecked = 0x800000;

struct LxToolbarButtonLook {
    UINT style = 0;
    LxToolbarButtonKind kind = LxButtonPlain;
    BOOL inPopupMenuBar = FALSE; // a menu item whose parent is a popup menu bar
    BOOL horizontal = TRUE;      // the button was last laid out in a horizontal row
    BOOL customizable = TRUE;
    BOOL droppedDown = FALSE;
    BOOL locked = FALSE; // filled in customisation mode too
    // Customise buttons at the end of a tool bar: shown (display switch on, not in a framework rebar),
    // the size they reach beyond their bar, their arrow (a customise command) and chevron (hidden buttons).
    BOOL isCustomizeButton = FALSE;
    BOOL customizeShown = FALSE;
    CSize customizeExtra;
    BOOL customizeArrow = FALSE;
    BOOL customizeChevron = FALSE;
    BOOL barHorizontal = TRUE; // the button's bar lies horizontally
    CRect barArea;             // the bar's window rectangle in the bar's client coordinates
    BOOL inBarWindow = FALSE;  // the customise button's bar is a window; its client origin on the screen
    CPoint barScreenOrigin;
};

struct LxCaptionButtonLook {
    CRect rect; // the button's rectangle
    BOOL pushed = FALSE;
    BOOL hot = FALSE;
    BOOL droppedDown = FALSE;
    int glyph = 5;                     // the button's own glyph for the orientation and maximised state asked
    COLORREF textColor = (COLORREF)-1; // the button's own glyph colour
};

struct LxMiniFrameLook {
    int dockMethod = 0; // pending dock method during a drag: 0 none, 1, 2
    BOOL holdsToolBar = FALSE;
    BOOL tasksPane = FALSE; // the mini frame of a floating tasks pane
};

// Framework status-bar pane style bits.
constexpr UINT kSbpsNoBorders = 0x100;
constexpr UINT kSbpsPopout = 0x200;
constexpr UINT kSbpsDisabled = 0x04000000;

struct LxStatusPaneLook {
    UINT style = 0;                    // SBPS_NOBORDERS 0x100, SBPS_POPOUT 0x200, SBPS_DISABLED 0x04000000
    COLORREF textColor = (COLORREF)-1; // own text colour
};

struct LxSliderLook {
    HWND hwnd = nullptr;
    CRect selection; // the part of the channel the selection range covers
    COLORREF selectionColor = (COLORREF)-1;
};

struct LxPopupWindowLook {
    BOOL smallCaption = FALSE;
    BOOL captionColors = TRUE; // the caption-colour switch
    int sideStripKind = 0;
    int sideStripSize = 0;
};

// Readers through the areas' services (defaults when the area is absent or the element is null).
LxBarLook ReadBarLook(CLxBaseControlBar* bar);
// The docking area's record refined by the toolbars area's bar classes.
LxBarLook ReadClassifiedBarLook(CLxBaseControlBar* bar);
LxToolbarButtonLook ReadToolbarButtonLook(CLxToolbarButton* button);
// The library-wide drawing-on-glass switch.
BOOL IsDrawingOnGlass();
