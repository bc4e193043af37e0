// GlobalUiData: the library's process-wide record of system colours, fonts, metrics and bound entry points.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <shobjidl.h>
#include <uxtheme.h>

// Registered message sent to the main window with the address of the new DPI scale.
extern const UINT LXM_ONSETRIBBONIMAGESCALE;

// System entry points bound at run time; each pointer is null when its module or export is missing.
struct BoundEntryPoints
{
    using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                BLENDFUNCTION*, DWORD);
    using NotifyWinEventFn = void(WINAPI*)(DWORD, HWND, LONG, LONG);
    using DrawThemeParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
    using DrawThemeTextExFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT,
                                               const DTTOPTS*);
    using DrawThemeIconFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, HIMAGELIST, int);
    using BeginBufferedPaintFn = HPAINTBUFFER(WINAPI*)(HDC, const RECT*, BP_BUFFERFORMAT, BP_PAINTPARAMS*,
                                                       HDC*);
    using BufferedPaintSetAlphaFn = HRESULT(WINAPI*)(HPAINTBUFFER, const RECT*, BYTE);
    using EndBufferedPaintFn = HRESULT(WINAPI*)(HPAINTBUFFER, BOOL);
    using DwmExtendFrameIntoClientAreaFn = HRESULT(WINAPI*)(HWND, const MARGINS*);
    using DwmDefWindowProcFn = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
    using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
    using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    using DwmSetIconicThumbnailFn = HRESULT(WINAPI*)(HWND, HBITMAP, DWORD);
    using DwmSetIconicLivePreviewBitmapFn = HRESULT(WINAPI*)(HWND, HBITMAP, POINT*, DWORD);
    using DwmInvalidateIconicBitmapsFn = HRESULT(WINAPI*)(HWND);
    using ChangeWindowMessageFilterFn = BOOL(WINAPI*)(UINT, DWORD);
    using GetThemeBitmapFn = HRESULT(WINAPI*)(HTHEME, int, int, int, ULONG, HBITMAP*);
    using GetComboBoxInfoFn = BOOL(WINAPI*)(HWND, PCOMBOBOXINFO);

    HMODULE uxThemeModule = nullptr;
    HMODULE user32Module = nullptr;
    HMODULE dwmModule = nullptr;
    SetLayeredWindowAttributesFn setLayeredWindowAttributes = nullptr;
    UpdateLayeredWindowFn updateLayeredWindow = nullptr;
    NotifyWinEventFn notifyWinEvent = nullptr;
    DrawThemeParentBackgroundFn drawThemeParentBackground = nullptr;
    DrawThemeTextExFn drawThemeTextEx = nullptr;
    DrawThemeIconFn drawThemeIcon = nullptr;
    BeginBufferedPaintFn beginBufferedPaint = nullptr;
    BufferedPaintSetAlphaFn bufferedPaintSetAlpha = nullptr;
    EndBufferedPaintFn endBufferedPaint = nullptr;
    DwmExtendFrameIntoClientAreaFn dwmExtendFrameIntoClientArea = nullptr;
    DwmDefWindowProcFn dwmDefWindowProc = nullptr;
    DwmIsCompositionEnabledFn dwmIsCompositionEnabled = nullptr;
    DwmSetWindowAttributeFn dwmSetWindowAttribute = nullptr;
    DwmSetIconicThumbnailFn dwmSetIconicThumbnail = nullptr;
    DwmSetIconicLivePreviewBitmapFn dwmSetIconicLivePreviewBitmap = nullptr;
    DwmInvalidateIconicBitmapsFn dwmInvalidateIconicBitmaps = nullptr;
    ChangeWindowMessageFilterFn changeWindowMessageFilter = nullptr;
    GetThemeBitmapFn getThemeBitmap = nullptr;
    GetComboBoxInfoFn getComboBoxInfo = nullptr;
};

struct TaskbarListHolder
{
    ITaskbarList3* list = nullptr;
    BOOL comInitialized = FALSE; // the library called CoInitialize on the UI thread; clean-up ends it
};

// The one record every library window reads its colours, fonts and metrics from.
struct GlobalUiData
{
    GlobalUiData();
    ~GlobalUiData();
    GlobalUiData(const GlobalUiData&) = delete;
    GlobalUiData& operator=(const GlobalUiData&) = delete;

    // Refreshes run on the user-interface thread from window-message handlers.
    void UpdateSysColors();
    // Loads the divider cursors from the library's resources when they are not loaded yet.
    void LoadSplitCursors();
    void UpdateFonts();
    void UpdateTextMetrics();
    void UpdateSysMetrics();
    // The 8x8 face/highlight checker bitmap used for brLight at low colour depths; caller owns it.
    HBITMAP CreateHalftoneBitmap(HDC screenDC) const;
    COLORREF GetSysColor(int index) const;
    HCURSOR GetHandCursor();
    int GetComCtlVersion();
    BOOL GetNonClientMetrics(NONCLIENTMETRICS& metrics);
    int GetRebarBandInfoSize();
    void UpdateAutoHideTaskbars();
    void CleanUp();

    // Run-time binding (the record's constructor and ReloadSystemApis run these).
    void BindThemeApi();
    void BindUser32Api();
    void BindDwmApi();
    void EnableAccessibilityEvents(BOOL enable);
    BOOL ReloadSystemApis();

    // Wrappers: each answers "not available" when its entry point is missing.
    BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
    BOOL UpdateLayeredWindow(HWND hwnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                             BLENDFUNCTION* blend, DWORD flags);
    void NotifyWinEvent(DWORD event, HWND hwnd, LONG objectId, LONG childId);
    BOOL ExtendFrameIntoClient(HWND hwnd, const MARGINS& margins);
    LRESULT DwmDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL IsCompositionEnabled();
    BOOL SetWindowAttribute(HWND hwnd, DWORD attribute, LPCVOID data, DWORD size);
    BOOL SetIconicThumbnail(HWND hwnd, HBITMAP bitmap, DWORD flags);
    BOOL SetIconicLivePreviewBitmap(HWND hwnd, HBITMAP bitmap, POINT* clientPoint, DWORD flags);
    BOOL InvalidateIconicBitmaps(HWND hwnd);
    BOOL EnableNonClientRendering(HWND hwnd, BOOL enable);
    BOOL ChangeWindowMessageFilter(UINT message, DWORD flag);
    BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);
    HBITMAP GetThemeBitmap(HTHEME theme, int part, int state, int propertyId, ULONG flags);

    // Drawing through the bound theme and composition services.
    BOOL DrawParentBackground(CWnd* window, CDC* dc, LPRECT rect = nullptr);
    BOOL DrawComposedText(HTHEME theme, CDC* dc, int part, int state, const CString& text, CRect rect,
                          DWORD flags, int glowSize, COLORREF color);
    BOOL DrawComposedIcon(HTHEME theme, CDC* dc, HICON icon, CRect rect);

    // Taskbar list of Windows 7 and later.
    ITaskbarList3* GetTaskbarList();
    void ReleaseTaskbarList();
    BOOL RegisterTaskbarTab(HWND tab, HWND frame);
    BOOL UnregisterTaskbarTab(HWND tab);
    BOOL SetTaskbarTabOrder(HWND tab, HWND insertBefore);
    BOOL SetTaskbarThumbnailClip(HWND hwnd, LPRECT clip);
    BOOL SetTaskbarTabActive(HWND tab, HWND frame, DWORD reserved);
    BOOL SetTaskbarTabProperties(HWND tab, UINT flags);

    // The class name to create a library window with; registers the class on first use.
    CString RegisterWindowClass(LPCTSTR prefix);

    BOOL isChineseLocale = FALSE;
    HBRUSH hbrBtnHighlight = nullptr;
    HBRUSH hbrBtnShadow = nullptr;
    HBRUSH hbrWindow = nullptr;
    COLORREF btnFaceColor = 0;
    COLORREF btnShadowColor = 0;
    COLORREF btnHighlightColor = 0;
    COLORREF btnTextColor = 0;
    COLORREF windowFrameColor = 0;
    COLORREF darkShadowColor = 0;
    COLORREF lightColor = 0;
    COLORREF grayTextColor = 0;
    COLORREF lightTextColor = 0;
    COLORREF highlightColor = 0;
    COLORREF highlightTextColor = 0;
    COLORREF linkColor = 0;
    COLORREF linkAltColor = 0;
    COLORREF barWindowColor = 0;
    COLORREF barFaceColor = 0;
    COLORREF barShadowColor = 0;
    COLORREF barHighlightColor = 0;
    COLORREF barDarkShadowColor = 0;
    COLORREF barLightColor = 0;
    COLORREF barTextColor = 0;
    COLORREF windowColor = 0;
    COLORREF windowTextColor = 0;
    COLORREF captionTextColor = 0;
    COLORREF menuTextColor = 0;
    COLORREF activeCaptionColor = 0;
    COLORREF inactiveCaptionColor = 0;
    COLORREF activeCaptionGradientColor = 0;
    COLORREF inactiveCaptionGradientColor = 0;
    COLORREF inactiveCaptionTextColor = 0;
    COLORREF activeBorderColor = 0;
    COLORREF inactiveBorderColor = 0;

    CBrush brBtnFace;
    CBrush brHighlight;
    CBrush brLight;
    CBrush brDarkShadow;
    CBrush brActiveCaption;
    CBrush brInactiveCaption;
    CBrush brWindow;
    CBrush brBarFace;
    CPen penHighlight;
    CPen penBarFace;
    CPen penBarShadow;

    HCURSOR hcurSplitHorz = nullptr;
    HCURSOR hcurSplitVert = nullptr;
    HCURSOR hcurHand = nullptr;
    HCURSOR hcurSizeAll = nullptr;
    HCURSOR hcurTabGroup[2] = {};
    // The calendar's week-row selection cursor; loaded by the first calendar that shows it.
    HCURSOR hcurSelectRow = nullptr;
    // The default icons of user tools and of user tools opening a link; made once, kept for the process.
    HICON hiconTool = nullptr;
    HICON hiconLink = nullptr;
    HICON hiconColorButton = nullptr;
    HICON hiconApplication = nullptr;
    SIZE smallIconSize = {};

    CFont regularFont;
    CFont largeFont;
    CFont extraLargeFont;
    CFont statusFont;
    CFont boldFont;
    CFont guiBoldFont;
    CFont underlineFont;
    CFont guiUnderlineFont;
    CFont verticalFont;
    CFont verticalCaptionFont;
    CFont smallFont;
    CFont mediumFont;
    CFont mediumBoldFont;
    CFont marlettFont;
    CFont wingdingsFont;

    BOOL isWinNT4 = FALSE;
    BOOL isWin9x = FALSE;
    BOOL isWin2000OrLater = FALSE;
    BOOL isXPOrLater = FALSE;
    BOOL isVistaOrLater = FALSE;
    BOOL isWin7OrLater = FALSE;
    BOOL isWin8OrLater = FALSE;
    BOOL compositionOff = FALSE;
    int bitsPerPixel = 0;
    BOOL isRemoteSession = FALSE;
    BOOL layeredWindowsSupported = FALSE;
    int dragFrameWidths[2] = {4, 3};
    int autoHideMetrics[2] = {14, 4};
    int dockingSensitivity = 50;
    int toolTipMaxWidth = -1;
    BOOL isHighContrastBlack = FALSE;
    BOOL isHighContrastWhite = FALSE;
    BOOL useHiColorImages = TRUE;
    BOOL styledBuiltInDialogs = FALSE;
    RECT workArea = {};
    int menuAnimation = 0;
    int menuFade = 0;
    BOOL isRTL = FALSE;
    BOOL accessibilityEnabled = FALSE;
    BOOL updatingMetrics = FALSE;
    int showKeyboardCues[2] = {};
    BOOL showTooltipsOnRibbonMenus = TRUE;
    BOOL trimRibbonTexts = TRUE;
    BOOL shadowsSupported = TRUE;
    int vistaControlsMask = 0;
    int textHeight = 0;
    int verticalTextHeight = 0;
    int largeTextHeight[2] = {};
    int textMargin = 0;
    int verticalTextMargin = 0;
    int textWidth[2] = {};
    double dpiScale = 1.0;
    BOOL dpiScalingEnabled = TRUE;
    // The scale of the ribbon's and the image look's pictures: dpiScale while DPI scaling is on, else 1.
    double GetRibbonImageScale() const { return dpiScalingEnabled ? dpiScale : 1.0; }
    BoundEntryPoints boundEntryPoints;
    int comCtlVersion = -1;
    int autoHideTaskbarEdges[2] = {};
    TaskbarListHolder taskbarList;

private:
    void ReadVersion();
    void ReadColors();
    void RebuildBrushesAndPens();
    void CreateFonts(LOGFONT& lf, const NONCLIENTMETRICS& ncm, LONG menuHeight);
    void CreateSymbolAndGuiFonts(LOGFONT& lf, const NONCLIENTMETRICS& ncm, BYTE quality);
    void UpdateWorkArea();
};

extern GlobalUiData g_globalUiData;

// Forwarders used by the dialog implementation and the property sheet.
BOOL ExtendFrameIntoClient(HWND hwnd, const MARGINS& margins);
BOOL IsCompositionEnabled();

// Pure rules of the record, exposed for the refresh code and its tests.
namespace GlobalUiRules {

double DpiScaleFromLogPixels(int logPixels);
LONG RegularFontHeight(LONG menuFontHeight);
LONG ScaledFontHeight(LONG height, double add, double factor);
int TextMargin(int fontHeight);
COLORREF HalfwayColor(COLORREF face, COLORREF highlight);
int NonClientMetricsSize(int comCtlVersion);
int RebarBandInfoSize(int comCtlVersion);

} // namespace GlobalUiRules
