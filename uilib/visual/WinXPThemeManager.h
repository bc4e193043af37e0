// CLxWinXPThemeManager: the Windows visual-styles wrapper that every visual manager derives from.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include <uxtheme.h>

class CLxButton;
class CLxBaseControlBar;
class CLxStatusBar;
class CLxControlRenderer;

class CLxWinXPThemeManager : public CObject {
public:
    using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
    using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
    using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    using GetThemeColorFn = HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*);
    using GetThemeSysColorFn = COLORREF(WINAPI*)(HTHEME, int);
    using GetCurrentThemeNameFn = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    using GetWindowThemeFn = HTHEME(WINAPI*)(HWND);
    using GetThemePartSizeFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*);

    // Loads "UxTheme.dll", binds its entry points and opens the themes for the current main window.
    CLxWinXPThemeManager();
    ~CLxWinXPThemeManager() override;
    CLxWinXPThemeManager(const CLxWinXPThemeManager&) = delete;
    CLxWinXPThemeManager& operator=(const CLxWinXPThemeManager&) = delete;

    // Closes the open handles and opens all of them again (for the main window of the moment).
    void OpenThemes();
    void CloseThemes();

    virtual BOOL DrawThemedCaptionButtonFace(CDC* dc, CRect rect, BOOL pressed, BOOL secondFlag, BOOL hot,
                                             BOOL enabled);
    virtual BOOL DrawThemedPushButton(CDC* dc, CRect rect, CLxButton* button, int reserved);
    virtual BOOL DrawThemedStatusBarProgress(CDC* dc, CLxStatusBar* statusBar, CRect rect, long total, long current,
                                             COLORREF barColor, COLORREF barEndColor, COLORREF textColor,
                                             BOOL showText);
    virtual BOOL DrawThemedComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL pressed, BOOL hot);
    virtual BOOL DrawThemedComboBorder(CDC* dc, CRect rect, BOOL disabled, BOOL dropped, BOOL hot);
    virtual void FillThemedRebarBackground(CDC* dc, CLxBaseControlBar* bar, CRect rect, CRect clipRect);
    // checkState: 0 unchecked, 1 checked, 2 indeterminate (other values are clamped).
    virtual BOOL DrawThemedCheckBox(CDC* dc, CRect rect, BOOL highlighted, int checkState, BOOL enabled,
                                    BOOL pressed);
    virtual BOOL DrawThemedRadioButton(CDC* dc, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled,
                                       BOOL pressed);
    virtual BOOL DrawThemedProgressBar(CDC* dc, CRect barRect, CRect doneRect, BOOL infinite, BOOL vertical,
                                       long position, long minimum, long maximum);
    // -1 no theme, 0 other, 1 blue, 2 olive, 3 silver.
    virtual int GetWindowsThemeColorScheme();

    // The scheme for a theme file path and colour name (the rules of GetWindowsThemeColorScheme once the
    // accent hint has been read).
    static int ColorSchemeFromThemeName(const CString& themePath, const CString& colorName);
    // span x current / total, truncated and computed in 64 bits; 0 when total is 0.
    static int ProgressShare(long span, long current, long total);

    // One handle per window class, in this order.
    HTHEME themeWindow = nullptr;
    HTHEME themeToolBar = nullptr;
    HTHEME themeRebar = nullptr;
    HTHEME themeButton = nullptr;
    HTHEME themeStatusBar = nullptr;
    HTHEME themeComboBox = nullptr;
    HTHEME themeProgress = nullptr;
    HTHEME themeHeader = nullptr;
    HTHEME themeScrollBar = nullptr;
    HTHEME themeExplorerBar = nullptr;
    HTHEME themeTree = nullptr;
    HTHEME themeStartPanel = nullptr;
    HTHEME themeTaskBand = nullptr;
    HTHEME themeTaskBar = nullptr;
    HTHEME themeTaskDialog = nullptr;
    HTHEME themeTextStyle = nullptr;
    HTHEME themeSpin = nullptr;
    HTHEME themeTab = nullptr;
    HTHEME themeToolTip = nullptr;
    HTHEME themeTrackBar = nullptr;
    HTHEME themeMenu = nullptr;
    HTHEME themeNavigation = nullptr;

    HMODULE themeLibrary = nullptr;

    OpenThemeDataFn openThemeData = nullptr;
    CloseThemeDataFn closeThemeData = nullptr;
    DrawThemeBackgroundFn drawThemeBackground = nullptr;
    GetThemeColorFn getThemeColor = nullptr;
    GetThemeSysColorFn getThemeSysColor = nullptr;
    GetCurrentThemeNameFn getCurrentThemeName = nullptr;
    GetWindowThemeFn getWindowTheme = nullptr;
    GetThemePartSizeFn getThemePartSize = nullptr;

    CLxControlRenderer* captionButtonRenderer = nullptr;
    int scaledCheckMark = 0;
    double checkMarkScale = 1.0;

    static constexpr int themeCount = 22;
    // The window class names of the handles, in member order.
    static const LPCWSTR themeClassNames[themeCount];

protected:
    // The handle member of window class `index` (member order).
    HTHEME& ThemeHandle(int index);
    void DrawThemeBackground(HTHEME theme, CDC* dc, int part, int state, const CRect& rect,
                             const CRect* clip = nullptr);
};
