// CLxWinXPThemeManager: theme handles and the themed drawing operations.
#include "framework/Pch.h"
#include "uilib/visual/WinXPThemeManager.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/ControlRenderer.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

// Wraps the Windows visual styles so that controls can be painted with the active theme. The
// constructor binds the theme functions at run time and opens one handle per class name, and the
// drawing methods turn control flags into a theme part and state and pass them to one guarded
// call. Methods that return BOOL answer FALSE when the handle they depend on is null, which tells
// the caller that nothing was painted. Handles belong to the theme active when they were opened,
// so OpenThemes must run again after a theme change. The last two methods classify the current
// theme as a colour scheme number.
const LPCWSTR CLxWinXPThemeManager::themeClassNames[themeCount] = {
    L"WINDOW",   L"TOOLBAR",   L"REBAR",      L"BUTTON",     L"STATUS",    L"COMBOBOX",   L"PROGRESS", L"HEADER",
    L"SCROLLBAR", L"EXPLORERBAR", L"TREEVIEW", L"STARTPANEL", L"TASKBAND", L"TASKBAR", L"TASKDIALOG",
    L"TEXTSTYLE", L"SPIN",     L"TAB",        L"TOOLTIP",    L"TRACKBAR",  L"MENU",       L"NAVIGATION"};

namespace {

// Theme parts and states used here (the values of the visual-styles schema).
enum : int {
    BP_PUSHBUTTON = 1, BP_RADIOBUTTON = 2, BP_CHECKBOX = 3,
    PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5,
    CP_DROPDOWNBUTTON = 1,
    CBXS_NORMAL = 1, CBXS_HOT = 2, CBXS_PRESSED = 3, CBXS_DISABLED = 4,
    PP_BAR = 1, PP_BARVERT = 2, PP_CHUNK = 3, PP_CHUNKVERT = 4,
    PP_FILL = 5, PP_FILLVERT = 6, PP_TRANSPARENTBAR = 11, PP_TRANSPARENTBARVERT = 12,
};

// GetProcAddress returns null for a missing export, so a function the system lacks leaves its
// pointer null. That is why the pointers are tested before use.
template <typename Fn>
void Bind(Fn& fn, HMODULE module, const char* name)
{
    fn = reinterpret_cast<Fn>(::GetProcAddress(module, name));
}

template <typename T>
bool AnyNull(T value)
{
    return value == nullptr;
}

// Peels off one pointer per call until the single-argument overload ends the recursion.
template <typename T, typename... Rest>
bool AnyNull(T value, Rest... rest)
{
    return value == nullptr || AnyNull(rest...);
}

} // namespace

CLxWinXPThemeManager::CLxWinXPThemeManager()
{
    themeLibrary = ::LoadLibraryW(L"UxTheme.dll");
    if (themeLibrary) {
        Bind(openThemeData, themeLibrary, "OpenThemeData");
        Bind(closeThemeData, themeLibrary, "CloseThemeData");
        Bind(drawThemeBackground, themeLibrary, "DrawThemeBackground");
        Bind(getThemeColor, themeLibrary, "GetThemeColor");
        Bind(getThemeSysColor, themeLibrary, "GetThemeSysColor");
        Bind(getCurrentThemeName, themeLibrary, "GetCurrentThemeName");
        Bind(getWindowTheme, themeLibrary, "GetWindowTheme");
        Bind(getThemePartSize, themeLibrary, "GetThemePartSize");
        // Must follow the binding, because it opens nothing while the function pointers are null.
        OpenThemes();
    }
}

CLxWinXPThemeManager::~CLxWinXPThemeManager()
{
    if (themeLibrary) {
        // The handles have to be closed while the library is still loaded, since closeThemeData
        // points into it.
        CloseThemes();
        ::FreeLibrary(themeLibrary);
    }
    delete captionButtonRenderer;
}

// Maps an index to its member by reference, so the open and close loops can write the handles. The
// order must match themeClassNames: index 3 is themeButton and "BUTTON". The index is not checked
// and must lie in 0 to themeCount - 1.
HTHEME& CLxWinXPThemeManager::ThemeHandle(int index)
{
    HTHEME* slots[themeCount] = {&themeWindow,    &themeToolBar,   &themeRebar,      &themeButton,   &themeStatusBar,
                                 &themeComboBox,  &themeProgress,  &themeHeader,     &themeScrollBar,
                                 &themeExplorerBar, &themeTree,    &themeStartPanel, &themeTaskBand, &themeTaskBar,
                                 &themeTaskDialog, &themeTextStyle, &themeSpin,      &themeTab,      &themeToolTip,
                                 &themeTrackBar,  &themeMenu,      &themeNavigation};
    return *slots[index];
}

void CLxWinXPThemeManager::OpenThemes()
{
    CloseThemes();
    // Closing is required as well as opening and drawing; without it the handles could never be
    // released.
    if (!AnyNull(openThemeData, closeThemeData, drawThemeBackground)) {
        CWnd* main = AfxGetMainWnd();
        HWND owner = main ? main->GetSafeHwnd() : nullptr;
        for (int i = 0; i < themeCount; ++i)
            ThemeHandle(i) = openThemeData(owner, themeClassNames[i]);
    }
    // The renderer was built from a bitmap of the previous theme. Dropping it makes the next
    // caption button draw fetch the bitmap again.
    delete captionButtonRenderer;
    captionButtonRenderer = nullptr;
}

void CLxWinXPThemeManager::CloseThemes()
{
    // OpenThemes opens no handle without this function, so there is nothing to close.
    if (!closeThemeData)
        return;
    for (int i = 0; i < themeCount; ++i) {
        HTHEME& handle = ThemeHandle(i);
        if (handle)
            closeThemeData(handle);
        // Clearing the member makes a second call harmless and makes the drawing methods report
        // that no theme is open.
        handle = nullptr;
    }
}

// Does nothing when the function or the handle is missing and drops the result code. Callers
// therefore test their handle first if they need to report failure.
void CLxWinXPThemeManager::DrawThemeBackground(HTHEME theme, CDC* dc, int part, int state, const CRect& rect,
                                               const CRect* clip)
{
    if (drawThemeBackground && theme)
        drawThemeBackground(theme, dc->GetSafeHdc(), part, state, &rect, clip);
}

BOOL CLxWinXPThemeManager::DrawThemedCaptionButtonFace(CDC* dc, CRect rect, BOOL pressed, BOOL secondFlag,
                                                       BOOL hot, BOOL enabled)
{
    if (!captionButtonRenderer)
        captionButtonRenderer = new CLxControlRenderer;
    if (!themeWindow)
        return FALSE;
    // The bitmap is loaded on the first draw only. If it can't be obtained the method returns
    // FALSE and the next call tries again.
    if (!captionButtonRenderer->IsValid()) {
        // WP_MAXBUTTON (17), TMT_DIBDATA (2), GBF_DIRECT (1): the theme keeps the bitmap.
        HBITMAP bitmap = g_globalUiData.GetThemeBitmap(themeWindow, 17, 0, 2, 1);
        BITMAP info = {};
        if (!bitmap || ::GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth < 1
            || std::abs(info.bmHeight) / 8 < 1)
            return FALSE;
        // The bitmap holds eight images stacked vertically, so one image is an eighth of the
        // height: 168 rows give images 21 high.
        CRect image(0, 0, info.bmWidth, std::abs(info.bmHeight) / 8);
        if (!captionButtonRenderer->Create(
                LxRendererParams::FromBitmap(bitmap, (COLORREF)-1, image, CRect(2, 2, 2, 2), CRect(), CRect(), TRUE)))
            return FALSE;
    }
    if (!captionButtonRenderer->IsValid())
        return FALSE;
    // Image 0 is the normal face. Disabled wins over pressed, and pressed over hot; secondFlag
    // changes the image only together with hot.
    UINT image = 0;
    BYTE alpha = 198;
    if (!enabled) {
        image = 7;
        alpha = 120;
    } else if (pressed) {
        image = 3;
    } else if (secondFlag && hot) {
        image = 2;
    } else if (hot) {
        image = 1;
    }
    captionButtonRenderer->Draw(dc, rect, image, alpha);
    return TRUE;
}

// Without a button or its window the normal face is drawn and the parent background is left alone.
BOOL CLxWinXPThemeManager::DrawThemedPushButton(CDC* dc, CRect rect, CLxButton* button, int)
{
    if (!themeButton)
        return FALSE;
    int state = PBS_NORMAL;
    CLxControlLookServices& controls = LxControlLookServices();
    HWND window = button ? controls.ButtonWindow(button) : nullptr;
    // The first match wins: disabled, pressed or checked, hot, then default. A nonzero BM_GETCHECK
    // includes the indeterminate state.
    if (window) {
        if (!::IsWindowEnabled(window))
            state = PBS_DISABLED;
        else if (controls.ButtonPushedAndHighlighted(button) || ::SendMessageW(window, BM_GETCHECK, 0, 0) != 0)
            state = PBS_PRESSED;
        else if (controls.ButtonHighlighted(button))
            state = PBS_HOT;
        else if (controls.ButtonDefaultDrawn(button))
            state = PBS_DEFAULTED;
        // Goes before the face, so that the parent shows through where the themed part is
        // transparent.
        controls.DrawButtonParentBackground(button, dc, rect);
    }
    DrawThemeBackground(themeButton, dc, BP_PUSHBUTTON, state, rect);
    return TRUE;
}

// The result is not limited to span: a current of 150 with a total of 100 gives one and a half
// spans.
int CLxWinXPThemeManager::ProgressShare(long span, long current, long total)
{
    return total == 0 ? 0 : static_cast<int>(static_cast<long long>(span) * current / total);
}

// Shows current out of total as a bar filled from the left. With a width of 200, 30 of 120 fills
// 50 pixels and the text reads 25%. The three colours are ignored, as the theme supplies the bar.
BOOL CLxWinXPThemeManager::DrawThemedStatusBarProgress(CDC* dc, CLxStatusBar*, CRect rect, long total,
                                                       long current, COLORREF, COLORREF, COLORREF, BOOL showText)
{
    CRect done = rect;
    done.right = done.left + ProgressShare(rect.Width(), current, total);
    if (!DrawThemedProgressBar(dc, rect, done, FALSE, FALSE, current, 0, total))
        return FALSE;
    // A total of 0 has no percentage to show.
    if (showText && total != 0) {
        CString text;
        text.Format(L"%d%%", ProgressShare(100, current, total));
        COLORREF oldColor = dc->SetTextColor(g_globalUiData.btnTextColor);
        int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->DrawText(text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldColor);
    }
    return TRUE;
}

BOOL CLxWinXPThemeManager::DrawThemedComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL pressed, BOOL hot)
{
    if (!themeComboBox)
        return FALSE;
    int state = disabled ? CBXS_DISABLED : pressed ? CBXS_PRESSED : hot ? CBXS_HOT : CBXS_NORMAL;
    DrawThemeBackground(themeComboBox, dc, CP_DROPDOWNBUTTON, state, rect);
    return TRUE;
}

// The open window theme serves only as a sign that theming is on; the frame itself is a plain
// highlight-coloured line. TRUE is returned even when neither hot nor dropped and nothing is
// drawn.
BOOL CLxWinXPThemeManager::DrawThemedComboBorder(CDC* dc, CRect rect, BOOL, BOOL dropped, BOOL hot)
{
    if (!themeWindow)
        return FALSE;
    if (hot || dropped) {
        rect.DeflateRect(1, 1);
        CBrush brush(g_globalUiData.highlightColor);
        dc->FrameRect(rect, &brush);
    }
    return TRUE;
}

void CLxWinXPThemeManager::FillThemedRebarBackground(CDC* dc, CLxBaseControlBar* bar, CRect rect, CRect)
{
    // The guarded call would silently paint nothing here, so a solid bar colour is used instead.
    if (!drawThemeBackground || !themeRebar) {
        dc->FillRect(rect, &g_globalUiData.brBarFace);
        return;
    }
    CLxDockingLookServices& docking = LxDockingLookServices();
    HWND barWindow = bar ? docking.BarWindow(bar) : nullptr;
    HWND frame = barWindow ? docking.BarOwnerFrame(bar) : nullptr;
    if (barWindow && !frame)
        frame = ::GetParent(barWindow);
    // Stretches the rectangle to the frame's extent in the bar's own coordinates, so that
    // neighbouring bars show pieces of one continuous background. A floating bar keeps its own
    // left and top.
    if (barWindow && frame) {
        CRect frameRect;
        ::GetWindowRect(frame, frameRect);
        ::MapWindowPoints(nullptr, barWindow, reinterpret_cast<POINT*>(&frameRect), 2);
        rect.right = std::max(rect.right, frameRect.right);
        rect.bottom = std::max(rect.bottom, frameRect.bottom);
        if (!docking.BarIsFloating(bar) && !docking.BarInMiniFrame(bar)) {
            rect.left = frameRect.left;
            rect.top = frameRect.top;
            if (!docking.BarIsDockBar(bar)) {
                HWND top = docking.TopLevelFrame();
                if (!top)
                    top = ::GetAncestor(frame, GA_ROOT);
                CRect client;
                ::GetClientRect(top, client);
                ::MapWindowPoints(top, barWindow, reinterpret_cast<POINT*>(&client), 2);
                // The frame's window rectangle includes caption and borders, so the top is taken
                // from the client area instead. If that begins 30 pixels above the bar, top
                // becomes -30.
                rect.top = client.top;
            }
        }
    }
    DrawThemeBackground(themeRebar, dc, 0, 0, rect);
}

BOOL CLxWinXPThemeManager::DrawThemedCheckBox(CDC* dc, CRect rect, BOOL highlighted, int checkState, BOOL enabled,
                                              BOOL pressed)
{
    if (!themeButton)
        return FALSE;
    checkState = std::clamp(checkState, 0, 2);
    // With a scaled mark, the theme draws an empty box and the mark is painted over it afterwards.
    BOOL drawMark = scaledCheckMark && checkState == 1;
    if (drawMark)
        checkState = 0;
    // Each check state owns four consecutive theme states: normal, hot, pressed, disabled. Checked
    // and hot gives 1 + 4 + 1 = 6.
    int state = 1 + 4 * checkState;
    if (!enabled)
        state += 3;
    else if (pressed)
        state += 2;
    else if (highlighted)
        state += 1;
    DrawThemeBackground(themeButton, dc, BP_CHECKBOX, state, rect);
    if (drawMark) {
        CRect mark = rect;
        // A box 13 wide loses 13 / 4 + 1 = 4 pixels on each side, leaving 5 for the mark.
        mark.DeflateRect(rect.Width() / 4 + 1, rect.Height() / 4 + 1);
        CLxDrawManager dm(*dc);
        dm.DrawCheckMark(mark, enabled ? g_globalUiData.barTextColor : g_globalUiData.grayTextColor,
                         static_cast<int>(checkMarkScale + 0.5));
    }
    return TRUE;
}

BOOL CLxWinXPThemeManager::DrawThemedRadioButton(CDC* dc, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled,
                                                 BOOL pressed)
{
    if (!themeButton)
        return FALSE;
    // Unchecked states are 1 to 4 and checked ones 5 to 8, so checked and pressed gives 7.
    int state = !enabled ? 4 : pressed ? 3 : highlighted ? 2 : 1;
    if (checked)
        state += 4;
    DrawThemeBackground(themeButton, dc, BP_RADIOBUTTON, state, rect);
    return TRUE;
}

BOOL CLxWinXPThemeManager::DrawThemedProgressBar(CDC* dc, CRect barRect, CRect doneRect, BOOL infinite,
                                                 BOOL vertical, long position, long minimum, long maximum)
{
    if (!themeProgress)
        return FALSE;
    BOOL vista = g_globalUiData.isVistaOrLater;
    // Vista's transparent track and fill parts; before it the classic chunks on the one horizontal track part.
    if (vista)
        DrawThemeBackground(themeProgress, dc, vertical ? PP_TRANSPARENTBARVERT : PP_TRANSPARENTBAR, 1, barRect);
    else
        DrawThemeBackground(themeProgress, dc, PP_BAR, 0, barRect);

    // An infinite bar has no meaningful position, so it needs only a non-empty range; otherwise a
    // position at the minimum leaves the track empty.
    BOOL drawDone = !doneRect.IsRectEmpty()
                    && (infinite ? minimum != maximum : position != minimum);
    if (!drawDone)
        return TRUE;
    // Moves the starting edge of the fill one pixel inside the track: the bottom when vertical,
    // the left when horizontal.
    if (!infinite) {
        if (vertical)
            doneRect.bottom -= 1;
        else
            doneRect.left += 1;
    }
    if (vista) {
        // Clipping to the track keeps an oversized done rectangle from painting outside the bar.
        DrawThemeBackground(themeProgress, dc, vertical ? PP_FILLVERT : PP_FILL, 1, doneRect, &barRect);
    } else {
        // The classic chunks are also inset by one pixel on both long sides.
        if (vertical)
            doneRect.DeflateRect(1, 0);
        else
            doneRect.DeflateRect(0, 1);
        DrawThemeBackground(themeProgress, dc, vertical ? PP_CHUNKVERT : PP_CHUNK, 0, doneRect, &barRect);
    }
    return TRUE;
}

// Only the file names Luna and Aero qualify, in any case; "homestead" with Luna gives 2.
int CLxWinXPThemeManager::ColorSchemeFromThemeName(const CString& themePath, const CString& colorName)
{
    WCHAR name[_MAX_FNAME] = {};
    _wsplitpath_s(themePath, nullptr, 0, nullptr, 0, name, _MAX_FNAME, nullptr, 0);
    if (_wcsicmp(name, L"Luna") != 0 && _wcsicmp(name, L"Aero") != 0)
        return 0;
    if (colorName.CompareNoCase(L"normalcolor") == 0)
        return 1;
    if (colorName.CompareNoCase(L"homestead") == 0)
        return 2;
    if (colorName.CompareNoCase(L"metallic") == 0) {
        CString lower = themePath;
        lower.MakeLower();
        // The file name has already matched, so "royale" can only come from the rest of the path,
        // such as its folder.
        return lower.Find(L"royale") >= 0 ? 0 : 3;
    }
    return 0;
}

int CLxWinXPThemeManager::GetWindowsThemeColorScheme()
{
    const int length = 255;
    WCHAR file[length + 1] = {};
    WCHAR colorName[length + 1] = {};
    // Fails when no theme is active, which yields -1, as does a missing function.
    if (!getCurrentThemeName || FAILED(getCurrentThemeName(file, length, colorName, length, nullptr, 0)))
        return -1;
    WCHAR name[_MAX_FNAME] = {};
    _wsplitpath_s(file, nullptr, 0, nullptr, 0, name, _MAX_FNAME, nullptr, 0);
    if (_wcsicmp(name, L"Luna") != 0 && _wcsicmp(name, L"Aero") != 0)
        return 0;
    // The hint is read through the button handle, so the themes should be open by now. Without the
    // handle or the function this test is skipped and the names alone decide.
    if (getThemeColor && themeButton) {
        // Property 3823 is the theme's accent colour hint.
        COLORREF hint = 0;
        if (FAILED(getThemeColor(themeButton, BP_PUSHBUTTON, 0, 3823, &hint)) || hint == 1)
            return 0;
    }
    return ColorSchemeFromThemeName(file, colorName);
}
