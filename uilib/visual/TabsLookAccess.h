// Role records through which the looks read tab windows, their tabs and scroll buttons (see LookServices.h).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxBaseTabWnd;
class CLxTabWnd;

// Tab location of a tab window.
constexpr int kTabLocationBottom = 0;
constexpr int kTabLocationTop = 1;

// What a look reads of a tab window. The defaults describe a 3D tab window with tabs at the bottom.
struct LxTabWndLook
{
    HWND hwnd = nullptr;
    BOOL flatStyle = FALSE;
    BOOL style4 = FALSE;    // one-note shape
    BOOL style5 = FALSE;    // one-note shape, second form
    BOOL style6Or7 = FALSE; // tabs with stepped sides
    BOOL style8 = FALSE;    // colour bands
    BOOL style10 = FALSE;
    BOOL inMDIClientArea = FALSE;
    BOOL styleOptionA = TRUE;
    BOOL styleOptionB = TRUE;
    int location = kTabLocationBottom;
    CRect tabsRect;
    int tabsHeight = 0;
    BOOL dialogColors = FALSE; // placed in a dialog that does not use the visual-manager style
    BOOL noPrefix = FALSE;
    BOOL upperCase = FALSE;
    BOOL iconAtImageSize = FALSE; // icons are drawn at the image size
    BOOL tabOptionA = TRUE;       // the option of SetTabOptionA
    BOOL closeButtonsOnTabs = FALSE;
    BOOL rightToLeft = FALSE;
    int borderSize = 0;
    int activeTab = -1;
    CSize imageSize;
    HIMAGELIST images = nullptr;
    COLORREF activeTabTextColor = (COLORREF)-1;
    int visibleTabs = 0;
    BOOL hasTabColors = FALSE;
    BOOL propertySheet = FALSE;     // the tab control of a library property sheet
    BOOL visualManagerMode = FALSE; // set by "LXM_ONSETCONTROLVMMODE"
    BOOL areaFill = FALSE;          // the public area-fill switch
    int hotTab = -1;                // the tab under the mouse, -1 none
};

// What a look reads of a tab window's scroll button.
struct LxTabButtonLook
{
    BOOL pushed = FALSE;
    BOOL highlighted = FALSE;
    CLxBaseTabWnd* tabWnd = nullptr;
    HWND hwnd = nullptr;
};

// What a look reads of one tab.
struct LxTabLook
{
    COLORREF bkColor = (COLORREF)-1;
    COLORREF textColor = (COLORREF)-1;
    CString label;
    int image = -1;
    HICON icon = nullptr;
    BOOL firstInTabOrder = FALSE;
    BOOL firstInDisplayOrder = FALSE;
    CRect closeRect; // the close button's rectangle, empty when none
    BOOL closeHighlighted = FALSE;
    BOOL closePressed = FALSE;
};

LxTabWndLook ReadTabWndLook(CLxBaseTabWnd* tabWnd);
LxTabWndLook ReadTabWndLook(CLxTabWnd* tabWnd);
LxTabLook ReadTabLook(CLxBaseTabWnd* tabWnd, int index);
