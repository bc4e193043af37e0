// CLxGlobalUtils: DPI scaling, work-area, icon, border and snapshot helpers shared by library windows; the frame the
// library takes for every window's top-level frame.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <ctime>

class CLxToolBarImages;

// Bar alignment bits of the framework.
constexpr DWORD kBarAlignLeft = 0x1000;
constexpr DWORD kBarAlignTop = 0x2000;
constexpr DWORD kBarAlignRight = 0x4000;
constexpr DWORD kBarAlignBottom = 0x8000;
constexpr DWORD kBarAlignAny = 0xF000;

class CLxGlobalUtils {
public:
    CLxGlobalUtils() = default;
    virtual ~CLxGlobalUtils() = default;
    CLxGlobalUtils(const CLxGlobalUtils&) = delete;
    CLxGlobalUtils& operator=(const CLxGlobalUtils&) = delete;

    int ScaleByDPI(int value) const;
    CSize ScaleSizeByDPI(CSize size) const;
    // Scales the strip once by the screen's DPI; the strip's image size afterwards.
    CSize ScaleImagesByDPI(CLxToolBarImages& images) const;

    // The side of a rectangle that a point asks to dock to (geometry only; captionHeight and
    // bottomTabHeight widen the inner strips of a docking bar).
    BOOL FindDockingSide(CPoint point, const CRect& bounds, int sensitivity, BOOL outerEdge, DWORD& alignment,
                         DWORD enabledAlignment, int captionHeight = 0, int bottomTabHeight = 0) const;
    static void RotateSides(int& left, int& top, int& right, int& bottom, int angle);
    void AdjustRectToWorkArea(CRect& rect, const CRect* margins = nullptr) const;
    // The work area of the monitor nearest to a screen point.
    CRect GetWorkArea(CPoint point) const;

    BOOL CurrencyToText(const CURRENCY& value, CString& text) const;
    BOOL TextToCurrency(LPCTSTR text, CURRENCY& value) const;
    BOOL DecimalToText(const DECIMAL& value, CString& text) const;
    BOOL TextToDecimal(LPCTSTR text, DECIMAL& value) const;

    HICON GetWindowSmallIcon(CWnd* window, BOOL& destroy, BOOL noDefault = FALSE) const;
    // A new icon (the caller destroys it) or null.
    HICON CreatePaleIcon(HICON icon) const;
    CSize GetIconSize(HICON icon) const;
    void EnableWindowShadow(CWnd* window, BOOL enable) const;
    CSize GetWindowBorders(CWnd* window) const;
    CSize GetBordersForStyle(DWORD style) const;
    CSize GetSystemCaptionButtonSize(CWnd* window, UINT command) const;
    // The window (null: the main window) printed into a new 32-bit bitmap attached to the output.
    BOOL CreateWindowSnapshot(CBitmap& bitmap, CWnd* window) const;
    void NotifyReleasedCapture(CWnd* window) const;
    // With force, resizes the dock manager's frame by one pixel and back so that everything in it lays out
    // again (a hidden frame only with evenWhenHidden), then redraws it whole.
    void ForceAdjustLayout(CObject* dockManager, BOOL force, BOOL evenWhenHidden, BOOL refreshFrame);

    BOOL mainWindowIsDialog = FALSE;
    BOOL useCursorForWorkArea = FALSE;
    BOOL isAdjustingMaximized = FALSE;
};

extern CLxGlobalUtils g_globalUtils;
// While set, docking layouts honour the minimum sizes of panes (off unless an application turns it on).
extern BOOL g_paneMinSizeEnabled;

// While set, the frame the library takes for the top-level frame of every window: one the application chooses, or an
// in-place frame while it is active in a container (which gives the previous one back). Null: each window's own.
extern CFrameWnd* g_pTopLevelFrame;
// g_pTopLevelFrame while set, else the window's own top-level frame (null without a window).
CFrameWnd* LxTopLevelFrameOf(const CWnd* window);

// The frame window that owns a window (a floating mini frame counts as part of the frame it belongs to), or null.
CFrameWnd* GetOwnerFrameWnd(CWnd* window);
// The window a forwarded wheel message goes to: the focus window when it is a dropped-down combo box or a
// popup calendar, else the window under the cursor.
HWND MouseWheelTarget(HWND under, HWND focus);
// Sends WM_MOUSEWHEEL to the window under the cursor (or to the focus window, see MouseWheelTarget); FALSE when
// that is no framework window.
BOOL ForwardMouseWheel(WPARAM wParam, LPARAM lParam);
// The key and mouse messages a tooltip control watches; the non-client clicks only when nonClient is set.
BOOL IsToolTipRelayMessage(UINT message, BOOL nonClient);
// A window's whole rectangle and its client rectangle, both in window coordinates (the whole one at 0, 0).
void GetNonClientRects(CWnd* window, CRect& windowRect, CRect& clientRect);

// The C run time's clock in milliseconds. Worked in 64 bits: the reading is a 32-bit long, and its product with 1000
// would overflow after 36 minutes of running.
inline long LxClockMilliseconds()
{
    return static_cast<long>(static_cast<long long>(std::clock()) * 1000 / CLOCKS_PER_SEC);
}
