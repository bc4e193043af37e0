// Access records through which the looks read the ribbon elements of the ribbon area (see LookServices.h).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxBaseControlBar;
class CLxBaseRibbonElement;
class CLxRibbonCategory;
class CLxRibbonPanel;

// Ribbon element kinds the base look tells apart.
enum LxRibbonElementKind
{
    LxRibbonElementPlain,
    LxRibbonElementPaletteIcon,  // an icon of a palette (gallery) button
    LxRibbonElementGalleryItem,  // an item of a gallery list
};

// What a look reads of a ribbon element. Defaults: an idle, enabled plain element.
struct LxRibbonElementLook
{
    LxRibbonElementKind kind = LxRibbonElementPlain;
    CRect rect;
    CRect commandRect;        // buttons: the command part
    CRect menuRect;           // buttons: the separate menu part (empty: none)
    CRect imageRect;          // the image area
    CRect boxRect;            // palette icons: the colour box
    BOOL verticalSplit = FALSE;
    BOOL highlighted = FALSE;
    BOOL pressed = FALSE;
    BOOL focused = FALSE;
    BOOL disabled = FALSE;
    BOOL checked = FALSE;
    BOOL droppedDown = FALSE;
    BOOL hasDroppedDownElement = FALSE;
    BOOL defaultCommand = FALSE;        // a command of a group of items
    BOOL checkedMenuStyle = FALSE;      // shows checked items as menu checks
    BOOL menuLook = FALSE;
    BOOL commandAreaHighlighted = FALSE; // highlighted with the mouse over the command part
    BOOL mainButtonAsTab = FALSE;       // main button: the ribbon draws it as a tab
    BOOL compact = FALSE;               // default panel buttons: image only
    UINT systemCommand = 0;             // caption buttons
    BOOL onActiveCaption = FALSE;       // caption buttons
    BOOL ofMdiChild = FALSE;            // caption buttons: stand for an MDI child's buttons
    BOOL scrollLeft = FALSE;            // category scroll buttons: pointing left (or up)
    BOOL vertical = FALSE;              // scroll buttons, sliders
    BOOL tickBoth = FALSE;              // sliders: tick style bits
    BOOL tickTop = FALSE;
    int contextColor = 0;               // context kind 1 to 7, 0 none
    int separatorWidth = 0;             // context captions
    DWORD barOptions = 0;               // tabs: the ribbon bar's option word
    int tabSpacing = 0;                 // tabs: the ribbon's spacing between tabs
    int categoryImageState = 2;         // the image state the parent category asks for its glyphs
    CString text;
    BOOL inset = FALSE;               // drawn one pixel inside its rectangle
    BOOL quickAccess = FALSE;         // a copy on the quick access toolbar
    BOOL searchResult = FALSE;        // keeps its ribbon look in a menu, as search results do: the push form
    BOOL menuMode = FALSE;
    BOOL keyTipDisabled = FALSE;      // the mnemonic key tip is disabled
    BOOL isEdit = FALSE;
    CRect editRect;                   // edits: the edit box
    BOOL inStatusBar = FALSE;         // belongs to a ribbon status bar
    BOOL defaultPanelButton = FALSE;  // a collapsed panel's button
    BOOL hasDefaultSubItem = FALSE;
    BOOL menuAreaHighlighted = FALSE; // highlighted with the mouse over the menu part
    // Read for the Office looks' ribbon drawing.
    int groupLocation = 0; // 0 not in a group, 1 alone, 2 first, 3 last, other middle
    BOOL shownInGroup = FALSE;
    BOOL hasMenu = FALSE;
    BOOL hasMenuOwner = FALSE;       // shown by the drop-down menu of another element
    int categoryContextColor = 0;    // the context colour of the element's category, 0 none
    BOOL quickAccessToolbar = FALSE; // the quick access toolbar itself
    BOOL extendedElement = FALSE;    // status bars: in the extended area
    int tabSeparatorPercent = 0;     // tabs: the strength of the separator line right of the tab
    CRect contextTabRect;            // context captions: the rectangle of the current context category's tab
    int paletteButton = 1;           // gallery buttons: 0 scroll up, 1 scroll down, 2 menu
    BOOL keyTipMode = FALSE;         // tabs: the bar shows key tips
    // Read for the Office looks' caption, quick access box and edits.
    CWnd* ribbonBar = nullptr;   // the ribbon bar that shows the element, when there is one
    BOOL listModeLayout = FALSE; // laid out as on a status bar (list-mode panels)
    int rangeMin = 0;            // progress bars: range and position
    int rangeMax = 0;
    int position = 0;
    // Element groups: their members and whether the first member is drawn with the group's border.
    int groupCount = 0;
    BOOL firstInGroupBorder = FALSE;
};

struct LxRibbonCategoryLook
{
    CRect tabRect;
    int contextColor = 0;
    // Read for the Office looks' ribbon drawing.
    BOOL plainBackground = FALSE;    // filled with the bar gradient only
    BOOL shownByQuickAccess = FALSE; // shown by a popup whose owner is on the quick access toolbar
    BOOL shownInBackstage = FALSE;   // its popup menu bar is the backstage view
    BOOL shownInPopup = FALSE;       // its page is shown by a popup (a minimised ribbon's category popup)
    BOOL shownInPanelPopup = FALSE;  // its page fills the back of a collapsed panel's popup
};

struct LxRibbonPanelLook
{
    BOOL collapsedInPopup = FALSE;
    CRect popupRect;
    BOOL highlighted = FALSE;
    BOOL ribbonHighlightsPanels = FALSE;
    BOOL active = FALSE;
    CString name;
    CRect launchRect;                   // empty: no launch button
    BOOL backstage = FALSE;             // the backstage view panel
    CRect commandsRect;                 // main panels: the commands area
    BOOL visible = TRUE;
    BOOL collapsedButtonPressed = FALSE;
    BOOL collapsedButtonDroppedDown = FALSE;
    // Read for the Office looks' ribbon drawing.
    int contextColor = 0;        // the context colour of the panel's category
    BOOL mainPanel = FALSE;      // a panel of the application menu
    BOOL menuMode = FALSE;       // shown as a menu
    BOOL inPanelMenuBar = FALSE; // shown by a panel menu bar that does not show a whole category
    BOOL stretchSingleElement = FALSE;
    BOOL shownByQuickAccess = FALSE; // shown by a popup whose owner is on the quick access toolbar
    int tabStyleMainButton = -1;     // its ribbon bar draws the application button as a tab; -1: no bar known
};

// What a look reads of the ribbon bar for the caption it draws in place of the frame's.
struct LxRibbonBarLook {
    BOOL captionOnGlass = FALSE;   // the caption lies on desktop-composition glass
    int state = 0;                 // 1 minimised; 2 no category shown (no minimising, no key tips)
    BOOL quickAccessOnTop = FALSE; // the quick access toolbar shows above the ribbon
    CRect quickAccessRect;         // the toolbar's rectangle in the bar's client area
    int quickAccessCount = 0;      // the toolbar's members, its customise button included
    int quickAccessRight = 0;      // the right edge of its last member
    BOOL showIcon = FALSE;         // the bar asks for the application icon on its caption
    int iconMargin = 0;
    BOOL tabStyleMainButton = FALSE; // the application button is drawn as a tab
    int captionHeight = 0;           // the height of the caption row it draws in place of the frame's
};

// What a look reads of the item bar of a ribbon popup, for the popup's border.
struct LxRibbonPanelMenuBarLook {
    BOOL mainPanel = FALSE;   // the application menu
    BOOL quickAccess = FALSE; // the quick access toolbar's members that do not fit
    BOOL category = FALSE;    // a minimised ribbon's category
    BOOL floaty = FALSE;      // a mini toolbar
    BOOL panel = FALSE;       // a collapsed panel
    BOOL gallery = FALSE;     // a gallery's popup
    int tabStyleMainButton = -1; // its ribbon bar draws the application button as a tab; -1: no bar known
};

LxRibbonBarLook ReadRibbonBar(CWnd* bar);
// FALSE, with the record at its defaults, for a bar that is not a ribbon popup's item bar.
BOOL ReadRibbonPanelMenuBar(CLxBaseControlBar* bar, LxRibbonPanelMenuBarLook& look);
LxRibbonElementLook ReadRibbonElement(CLxBaseRibbonElement* element);
LxRibbonCategoryLook ReadRibbonCategory(CLxRibbonCategory* category);
LxRibbonPanelLook ReadRibbonPanel(CLxRibbonPanel* panel);

// The filled part of a progress bar's rectangle, as ribbon progress elements and the library progress control
// give it to the looks: the reached share from the near edge (the bottom when vertical), or in endless mode the
// block that the position moves along the bar; empty for an empty range or rectangle.
CRect LxProgressChunkRect(const CRect& bar, int rangeMin, int rangeMax, int position, BOOL vertical, BOOL endless);
