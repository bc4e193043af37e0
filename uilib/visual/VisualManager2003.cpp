// CLxVisualManager2003: construction, the colour model, the added operations and simple answers.
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2003Draw.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"

#include <algorithm>

// Computes the palette of a gradient look from the Windows colour scheme and keeps it ready for
// painting. RefreshColors drives the work: it settles the scheme number, sets the library-wide bar
// colours in G(), lets the XP base refresh, then derives gradients, scheme accents and tasks-pane
// colours in that order, since later steps read what earlier ones stored. A low-colour display
// leaves that path early with flat colours. Pens and brushes are rebuilt from the same results, so
// a change of theme or colour depth needs another RefreshColors. The small getters answer from the
// stored colours, and DrawCustomizeButton paints straight from them.
IMPLEMENT_DYNCREATE(CLxVisualManager2003, CLxVisualManagerXP)

int CLxVisualManager2003::UseThemeAlways = 1;
// When 0, RefreshColors turns a found scheme into 0, so blue, olive and silver all take the plain
// path. The value -1 for no theme is kept.
int CLxVisualManager2003::RecognizeColorScheme = 1;
int CLxVisualManager2003::ThemedStatusBar = 1;

namespace {

using lxlook::G;

// Theme property ids of the visual-styles interface.
enum : int {
    kBorderColor = 3801,
    kFillColor = 3802,
    kGradientColor1 = 3810,
    kGradientColor2 = 3811,
    kFillColorHint = 3821,
    kBorderColorHint = 3822,
    kAccentColorHint = 3823,
};

// RefreshColors tests for a known scheme with the range kBlue to kSilver, so these values must
// stay contiguous and agree with what GetWindowsThemeColorScheme returns.
enum : int { kBlue = 1, kOlive = 2, kSilver = 3 };

// The system colour index the look reads as its menu-bar colour.
constexpr int kMenuBarColorIndex = 29;



// An MFC pen object holds one handle, and creating a second pen in it without deleting the first
// asserts in debug builds and leaks the old handle. Deleting an empty object does nothing, so this
// also serves the first creation.
void RecreatePen(CPen& pen, COLORREF color)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, color);
}

// The brush counterpart of RecreatePen, with the same delete-first rule. GDI will not delete a
// brush that is still selected into a device context, so call it outside painting.
void RecreateBrush(CBrush& brush, COLORREF color)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

} // namespace

// Sets the metrics of this look and then computes the whole palette, so a new object can paint at
// once. The field initialisers in the header have already run by then and supply the values for
// whatever the first refresh does not reach.
CLxVisualManager2003::CLxVisualManager2003() : CLxVisualManagerXP(FALSE)
{
    shadowHighlightedImage = 0;
    fadeInactiveImage = 0;
    menuShadowDepth = 3;
    // These fill tasksPaneMetrics 0 to 5, and 8 to 10 follow one by one. Entries 6 and 7 are not
    // written here. The numbers are unscaled pixels, so they pass through ScaleByDPI once, at
    // construction.
    const int first[6] = {8, 8, 8, 18, 3, 3};
    for (int i = 0; i < 6; ++i)
        tasksPaneMetrics[i] = g_globalUtils.ScaleByDPI(first[i]);
    tasksPaneMetrics[8] = g_globalUtils.ScaleByDPI(8);
    tasksPaneMetrics[9] = g_globalUtils.ScaleByDPI(5);
    tasksPaneMetrics[10] = g_globalUtils.ScaleByDPI(4);
    gripperDotShadow = 1;
    gradientTabs = 1;
    // Virtual calls made during construction stop at this class, and the qualified name makes that
    // visible. A derived look's overrides of RefreshColors or RefreshBarColors do not run here, so
    // its own constructor has to refresh again if it needs them.
    CLxVisualManager2003::RefreshColors();
}

// Frees the eight GDI objects this class declares. Those used here but declared elsewhere, such as
// penSeparator and brTabArea, are not deleted in this body. A pen that was never created is
// harmless to delete.
CLxVisualManager2003::~CLxVisualManager2003()
{
    penPlannerTodayLine.DeleteObject();
    penExpandBoxDark.DeleteObject();
    penExpandBoxLight.DeleteObject();
    penTasksPaneGroupBorder.DeleteObject();
    brToolbarGradientLight.DeleteObject();
    brSolidFace.DeleteObject();
    penBarHighlight.DeleteObject();
    penToolbarBottomLine.DeleteObject();
}

COLORREF CLxVisualManager2003::GetThemedSysColor(HTHEME theme, int index)
{
    // The entry point is tested as well as the handle because it is a function pointer that may be
    // unset. The colour steps can therefore pass any theme handle, null included, without a check
    // of their own.
    if (theme != nullptr && getThemeSysColor != nullptr)
        return getThemeSysColor(theme, index);
    return ::GetSysColor(index);
}

COLORREF CLxVisualManager2003::ThemeColor(HTHEME theme, int part, int state, int property, COLORREF fallback)
{
    // The zero is only a placeholder: on a null theme, an unset entry point or a failed lookup the
    // fallback is returned instead. The null tests stand first so that the call is never made
    // through an empty pointer.
    COLORREF color = 0;
    if (theme == nullptr || getThemeColor == nullptr || FAILED(getThemeColor(theme, part, state, property, &color)))
        return fallback;
    return color;
}

// ---- Colour model ----

void CLxVisualManager2003::RefreshColors()
{
    // The theme handles must be open before the lookups below, since a null handle quietly turns
    // them into system colours or fallbacks.
    OpenThemes();
    BOOL followTheme = FALSE;
    if (UseThemeAlways) {
        followTheme = TRUE;
    } else if (getWindowTheme != nullptr) {
        // An application may have no main window yet, for instance early in start-up, so null is
        // passed on in place of a handle.
        CWnd* main = AfxGetMainWnd();
        followTheme = getWindowTheme(main != nullptr ? main->GetSafeHwnd() : nullptr) != nullptr;
    }
    // If the theme is not followed, the scheme is -1 and the palette is built from the bar colours
    // rather than from theme accents.
    colorScheme = followTheme ? GetWindowsThemeColorScheme() : -1;
    if (!RecognizeColorScheme && colorScheme != -1)
        colorScheme = 0;
    // Has to be settled before RefreshBarColors, which tests it directly and again through
    // GetThemedMenuBarColor. Scheme 2 gives 1, while 0 and -1 give 0.
    schemeRecognized = colorScheme >= kBlue && colorScheme <= kSilver ? 1 : 0;

    // Goes first among the colour steps because the rest read G().barFaceColor and its relatives.
    // It also resets the shadows that ComputeSchemeColors later replaces, so repeated refreshes
    // start afresh instead of piling one change on another.
    RefreshBarColors();
    CLxVisualManagerXP::RefreshColors();
    // In low colour nothing below runs. Members that ComputeLowColors does not set keep their last
    // rich values, or their initialisers if there was no rich refresh before.
    if (!IsRichColor()) {
        ComputeLowColors();
        return;
    }
    // Read once, after the bar colours are final, because outside a recognised scheme this is
    // simply barFaceColor.
    const COLORREF menuBar = GetThemedMenuBarColor();
    ComputeBaseGradients(menuBar);
    // Both branches below assign both locals, so the zeros never reach the pens. A new branch must
    // do the same.
    COLORREF separator = 0, todayLine = 0;
    if (schemeRecognized)
        ComputeSchemeColors(menuBar, separator, todayLine);
    else
        ComputePlainSchemeColors(separator, todayLine);

    // These three are derived here because the rule is the same for both branches. The order
    // matters: the checked top copies the pressed bottom that was set one line earlier.
    pressedGradientBottomColor = highlightGradientBottomColor;
    checkedGradientTopColor = pressedGradientBottomColor;
    checkedGradientBottomColor = lxgrad::Scale(pressedGradientTopColor, 120);
    tabAreaColor = toolbarGradientLightColor;
    RecreateBrush(brTabArea, toolbarGradientLightColor);
    RecreatePen(penBarHighlight, G().barHighlightColor);
    RecreateBrush(brSolidFace, G().barFaceColor);
    RecreateBrush(brToolbarGradientLight, toolbarGradientLightColor);
    separatorColor = separator;
    RecreatePen(penSeparator, separator);
    accentColor = G().barFaceColor;
    imageShadowColor = lxgrad::Mix(toolbarGradientDarkColor, toolbarGradientLightColor, 0.92, 1, 1);
    RecreatePen(penToolbarBottomLine, toolbarBottomLineColor);

    // Must follow the gradient and scheme steps, since its fallbacks are the bar, tool-bar and
    // customise-button colours. The border pen comes after it for the same reason.
    ComputeTasksPaneColors();
    RecreatePen(penTasksPaneGroupBorder, tasksPaneGroupBorderColor);
    taskLinkColor = G().highlightColor;
    RecreatePen(penExpandBoxLight, lxgrad::Scale(toolbarBottomLineColor, 210));
    RecreatePen(penExpandBoxDark, lxgrad::Scale(toolbarBottomLineColor, 75));
    // The field is an int, hence the cast. RGB leaves the top byte 0, so the value is positive and
    // GetPlannerBaseColor gets the same colour back when it casts to COLORREF.
    plannerWorkColor = static_cast<int>(RGB(255, 255, 213));
    plannerTodayLineColor = todayLine;
    RecreatePen(penPlannerTodayLine, todayLine);
    scrollButtonFaceColor = barGradientStartColor;
    gridSelectAllHighlightColor = pressedFillColor;
    // In a recognised scheme barDarkShadowColor has by now been replaced with the customise
    // button's dark colour, so slider ticks follow the scheme too.
    sliderTickColor = G().barDarkShadowColor;
}

// Gives both ends of the tasks-pane gradients the same system-based colour, so that they come out
// flat. It touches only part of the palette. The bar highlight pen is created if missing, and one
// left from a rich refresh stays as it is.
void CLxVisualManager2003::ComputeLowColors()
{
    tasksPaneBkgndBottomColor = tasksPaneBkgndTopColor = G().windowColor;
    tasksPaneCaptionRightColor = tasksPaneCaptionLeftColor = G().barFaceColor;
    tasksPaneSpecialCaptionLeftColor = tasksPaneSpecialCaptionRightColor = G().barFaceColor;
    tasksPaneSeparatorTopColor = tasksPaneSeparatorBottomColor = G().windowColor;
    tasksPaneGroupAreaColor = tasksPaneSpecialGroupAreaColor = G().windowColor;
    tasksPaneGroupBorderColor = G().btnShadowColor;
    toolbarGradientLightColor = barGradientEndColor = G().barLightColor;
    RecreatePen(penTasksPaneGroupBorder, G().btnShadowColor);
    RecreatePen(penExpandBoxLight, G().lightColor);
    RecreatePen(penExpandBoxDark, G().btnShadowColor);
    imageShadowColor = G().btnHighlightColor;
    // Separators draw with this pen whatever the colour depth: a look created in low colour needs one too.
    if (penBarHighlight.GetSafeHandle() == nullptr)
        RecreatePen(penBarHighlight, G().barHighlightColor);
}

// Derives the bar and tool-bar gradient ends from the menu-bar colour m. Later steps take the
// bottom line, gripper dots and separators from these results, so a changed factor here shifts
// those as well.
void CLxVisualManager2003::ComputeBaseGradients(COLORREF m)
{
    const COLORREF face = GetThemedSysColor(themeWindow, COLOR_BTNFACE);
    const COLORREF window = GetThemedSysColor(themeWindow, COLOR_WINDOW);
    switch (colorScheme) {
    case kOlive:
        toolbarGradientDarkColor = lxgrad::Scale(m, 120);
        barGradientStartColor = lxgrad::Mix(m, face, 0.87, 1, 3);
        toolbarGradientLightColor = lxgrad::Mix(m, window, 1.0, 2, 1);
        barGradientEndColor = lxgrad::Mix(m, window, 1.03, 1, 1);
        break;
    case kSilver:
        toolbarGradientDarkColor = lxgrad::Mix(m, face, 0.75, 2, 1);
        barGradientStartColor = lxgrad::Scale(m, 120);
        toolbarGradientLightColor = lxgrad::Mix(m, GetThemedSysColor(themeWindow, COLOR_BTNHIGHLIGHT), 0.98, 1, 1);
        barGradientEndColor = lxgrad::Mix(m, window, 1.03, 1, 1);
        break;
    // Takes blue as well as 0 and -1. For the last two m is barFaceColor, and the light end uses
    // different mixing numbers from blue.
    default:
        toolbarGradientDarkColor = lxgrad::Mix(m, face, 0.93, 2, 1);
        barGradientStartColor = lxgrad::Mix(m, GetThemedSysColor(themeWindow, COLOR_3DLIGHT), 0.99, 2, 1);
        toolbarGradientLightColor =
            colorScheme == kBlue ? lxgrad::Mix(m, window, 1.03, 1, 1) : lxgrad::Mix(m, window, 1.0, 1, 4);
        // In this branch a bar's gradient ends in exactly the light tool-bar colour. Olive and
        // silver compute the two separately.
        barGradientEndColor = toolbarGradientLightColor;
        break;
    }
    // The vertical pair depends on the horizontal one and so comes after the switch: the light end
    // is copied, the dark end is scaled by 98.
    toolbarVertGradientLightColor = toolbarGradientLightColor;
    toolbarVertGradientDarkColor = lxgrad::Scale(toolbarGradientDarkColor, 98);
}

// Runs for blue, olive and silver only. It reads G().barShadowColor as set by RefreshBarColors and
// then overwrites it, so the order of the lines inside matters.
void CLxVisualManager2003::ComputeSchemeColors(COLORREF m, COLORREF& separator, COLORREF& todayLine)
{
    const BOOL vistaBlue = G().isVistaOrLater && colorScheme == kBlue;
    // Blue on Vista or later uses these fixed accents and does not ask the theme. The other cases
    // replace all three just below.
    COLORREF a1 = RGB(250, 196, 88), a2 = a1, a3 = RGB(228, 93, 61);
    if (!vistaBlue) {
        a1 = ThemeColor(themeButton, 1, 0, kAccentColorHint, highlightFillColor);
        // The fallbacks chain: a theme without this hint yields a1, which may itself be
        // highlightFillColor. The Mix calls below then still get usable input.
        a2 = ThemeColor(themeButton, 2, 0, kAccentColorHint, a1);
        a3 = ThemeColor(themeWindow, 18, 0, kFillColorHint, pressedFillColor);
    }
    themeAccentColor = lxgrad::Mix(a1, a2, 1.3, 1, 1);
    highlightGradientTopColor = lxgrad::Mix(a1, a3, 1.55, 2, 1);
    highlightGradientBottomColor = lxgrad::Mix(a1, a2, 1.03, 2, 1);
    pressedGradientTopColor = lxgrad::Mix(a1, a3, 1.03, 1, 2);

    // This lookup and the one for b2 use the bar shadow as their fallback, so they must stay above
    // the assignment that replaces it.
    const COLORREF b1 = ThemeColor(themeButton, 2, 0, kBorderColorHint, G().barShadowColor);
    floatingCaptionColor = lxgrad::Mix(b1, m, 0.84, 1, 4);
    RecreateBrush(brFloatingCaption, floatingCaptionColor);
    const COLORREF b2 = ThemeColor(themeButton, 1, 5, kAccentColorHint, G().barShadowColor);
    if (colorScheme == kOlive) {
        customizeButtonDarkColor = lxgrad::Mix(b1, m, 0.63, 1, 3);
        customizeButtonLightColor = lxgrad::Mix(b2, m, 1.2, 1, 3);
    } else {
        // Blue and silver start from a dark colour and mix the light one out of it, so the dark
        // one must come first. Olive takes both from theme hints instead.
        customizeButtonDarkColor =
            G().isVistaOrLater ? RGB(7, 57, 142) : lxgrad::Scale(G().activeCaptionColor, 60);
        customizeButtonLightColor = lxgrad::Mix(customizeButtonDarkColor, m, colorScheme == kBlue ? 1.61 : 1.0, 3, 1);
    }
    // This writes shared state: code that reads the bar shadows through G() sees the scheme's
    // colours afterwards. Silver keeps the shadow from RefreshBarColors, which is the face colour
    // scaled by 70.
    G().barDarkShadowColor = customizeButtonDarkColor;
    if (colorScheme != kSilver)
        G().barShadowColor = lxgrad::Mix(b2, m, 1.4, 1, 3);

    toolbarBottomLineColor = lxgrad::Scale(toolbarGradientDarkColor, colorScheme == kSilver ? 80 : 50);
    gripperDotColor = lxgrad::Scale(toolbarVertGradientDarkColor, 40);
    separator = lxgrad::Scale(toolbarVertGradientDarkColor, 81);
    // The hot border takes the gripper's colour, and its pen is rebuilt at once so that pen and
    // colour cannot differ. The plain path leaves both alone.
    highlightBorderColor = gripperDotColor;
    RecreatePen(penHighlightBorder, highlightBorderColor);
    menuBorderColor = lxgrad::Scale(m, 80);
    captionGradientDarkColor = customizeButtonDarkColor;
    captionGradientLightColor = customizeButtonLightColor;
    plannerTodayColor = RGB(249, 203, 95);
    todayLine = RGB(187, 85, 3);
    menuBackgroundColor = CLxDrawManager::ScaleColorChannels(G().windowColor, 0.96, 0.96, 0.96);
    RecreateBrush(brMenuBackground, menuBackgroundColor);
}

// Used for scheme 0 and -1. With no accents to draw on, it reuses the fill colours and bar shadows
// already held. It leaves highlightBorderColor and the menu background alone and only reads the
// former, for the today line.
void CLxVisualManager2003::ComputePlainSchemeColors(COLORREF& separator, COLORREF& todayLine)
{
    // All bits set is not something RGB can produce, so it marks that there is no accent. Callers
    // of GetThemedAccentColor and GetReportCtrlRowBackColor have to expect it.
    themeAccentColor = (COLORREF)-1;
    highlightGradientTopColor = highlightFillColor;
    highlightGradientBottomColor = pressedFillColor;
    pressedGradientTopColor = lxgrad::Scale(highlightGradientTopColor, 120);
    customizeButtonDarkColor = G().barShadowColor;
    customizeButtonLightColor = lxgrad::Mix(G().barShadowColor, G().barFaceColor, 1.0, 1, 1);
    toolbarBottomLineColor = lxgrad::Scale(toolbarGradientDarkColor, 75);
    gripperDotColor = separator = G().barShadowColor;
    captionGradientLightColor = G().barShadowColor;
    captionGradientDarkColor = G().barDarkShadowColor;
    plannerTodayColor = highlightFillColor;
    todayLine = highlightBorderColor;
}

// Asks the Explorer bar theme for the colours when it is open and the scheme is known, with a
// palette colour behind each lookup. Otherwise it builds everything from the palette, even in a
// recognised scheme.
void CLxVisualManager2003::ComputeTasksPaneColors()
{
    if (schemeRecognized && themeExplorerBar != nullptr) {
        HTHEME t = themeExplorerBar;
        tasksPaneBkgndTopColor = ThemeColor(t, 0, 0, kGradientColor1, toolbarGradientLightColor);
        tasksPaneBkgndBottomColor = ThemeColor(t, 0, 0, kGradientColor2, barGradientStartColor);
        tasksPaneCaptionRightColor = ThemeColor(t, 5, 0, kFillColor, barGradientStartColor);
        tasksPaneSpecialCaptionLeftColor = ThemeColor(t, 12, 0, kFillColor, customizeButtonDarkColor);
        tasksPaneSpecialCaptionRightColor = tasksPaneCaptionRightColor;
        // The same property as for the caption is asked again because the fallback differs:
        // without it the separator takes the light tool-bar colour, the caption the bar's start
        // colour.
        tasksPaneSeparatorTopColor = ThemeColor(t, 5, 0, kFillColor, toolbarGradientLightColor);
        tasksPaneSeparatorBottomColor = tasksPaneSeparatorTopColor;
        tasksPaneGroupAreaColor = ThemeColor(t, 9, 0, kFillColorHint, toolbarGradientLightColor);
        tasksPaneSpecialGroupAreaColor = tasksPaneGroupAreaColor;
        tasksPaneGroupBorderColor = ThemeColor(t, 5, 0, kBorderColor, toolbarGradientLightColor);
        // Copies the border colour, so it must stay below the line that looks that up.
        tasksPaneCaptionLeftColor = tasksPaneGroupBorderColor;
        // Blue on Vista or later overrides four of the values just read with palette colours. The
        // other theme values stand.
        if (colorScheme == kBlue && G().isVistaOrLater) {
            tasksPaneBkgndBottomColor = barGradientStartColor;
            tasksPaneBkgndTopColor = barGradientEndColor;
            tasksPaneSpecialCaptionLeftColor = toolbarGradientDarkColor;
            tasksPaneSpecialCaptionRightColor = toolbarGradientLightColor;
        }
        return;
    }
    tasksPaneBkgndBottomColor = barGradientStartColor;
    tasksPaneBkgndTopColor = toolbarGradientLightColor;
    tasksPaneCaptionRightColor = barGradientStartColor;
    tasksPaneCaptionLeftColor = toolbarGradientLightColor;
    tasksPaneSpecialCaptionLeftColor =
        lxgrad::Mix(customizeButtonDarkColor, lxgrad::Scale(G().barShadowColor, 125), 1.0, 1, 1);
    tasksPaneSpecialCaptionRightColor = customizeButtonLightColor;
    tasksPaneSeparatorTopColor = tasksPaneSeparatorBottomColor = toolbarGradientLightColor;
    tasksPaneGroupAreaColor = tasksPaneSpecialGroupAreaColor = toolbarGradientLightColor;
    tasksPaneGroupBorderColor = toolbarGradientLightColor;
}

void CLxVisualManager2003::RefreshBarColors()
{
    if (IsRichColor() && schemeRecognized) {
        const COLORREF m = GetThemedMenuBarColor();
        const COLORREF window = GetThemedSysColor(themeWindow, COLOR_WINDOW);
        COLORREF face = 0;
        if (colorScheme == kOlive) {
            // Repeats the olive formulas for the dark and light tool-bar colours, because
            // ComputeBaseGradients has not run yet. Change both places together or the face no
            // longer lies between the gradient ends. The silver case below works the same way with
            // its own formulas.
            face = lxgrad::Mix(lxgrad::Scale(m, 120), lxgrad::Mix(m, window, 1.0, 2, 1), 1.0, 2, 1);
        } else if (colorScheme == kSilver) {
            const COLORREF dark = lxgrad::Mix(m, GetThemedSysColor(themeWindow, COLOR_BTNFACE), 0.75, 2, 1);
            face = lxgrad::Scale(lxgrad::Mix(dark, lxgrad::Mix(m, window, 1.03, 1, 1), 1.0, 1, 1), 95);
        } else {
            face = lxgrad::Mix(GetThemedSysColor(themeWindow, kMenuBarColorIndex), window, 1.0, 1, 1);
        }
        // The other four are scaled from this one face colour, so the bevel shades keep their
        // relation whatever the scheme.
        G().barFaceColor = face;
        G().barShadowColor = lxgrad::Scale(face, 70);
        G().barHighlightColor = lxgrad::Scale(face, 130);
        G().barDarkShadowColor = lxgrad::Scale(face, 50);
        G().barLightColor = lxgrad::Scale(face, 110);
    } else {
        G().barFaceColor = GetThemedSysColor(themeButton, COLOR_BTNFACE);
        G().barShadowColor = GetThemedSysColor(themeButton, COLOR_BTNSHADOW);
        G().barHighlightColor = GetThemedSysColor(themeButton, COLOR_BTNHIGHLIGHT);
        G().barDarkShadowColor = GetThemedSysColor(themeButton, COLOR_3DDKSHADOW);
        G().barLightColor = GetThemedSysColor(themeButton, COLOR_3DLIGHT);
    }
    // Paint code can share this brush, so it has to be rebuilt with the face colour or bars would
    // fill in the old one.
    G().brBarFace.DeleteObject();
    G().brBarFace.CreateSolidBrush(G().barFaceColor);
}

// ---- Options ----

BOOL CLxVisualManager2003::IsWindowsThemeActive()
{
    return themeWindow != nullptr;
}

BOOL CLxVisualManager2003::IsToolbarGradientFlat()
{
    // After a first refresh in low colour all four members are still 0, so the answer is TRUE.
    return highlightGradientTopColor == highlightGradientBottomColor &&
           pressedGradientTopColor == pressedGradientBottomColor;
}

COLORREF CLxVisualManager2003::GetLightBaseColor()
{
    return GetThemedSysColor(themeWindow, COLOR_WINDOW);
}

// ---- Added operations ----

COLORREF CLxVisualManager2003::GetThemedMenuBarColor()
{
    // The recognised scheme is tested too, so an open theme of an unknown scheme still yields the
    // bar face colour.
    if (schemeRecognized && themeWindow != nullptr)
        return GetThemedSysColor(themeWindow, kMenuBarColorIndex);
    return G().barFaceColor;
}

COLORREF CLxVisualManager2003::GetThemedAccentColor()
{
    return themeAccentColor;
}

COLORREF CLxVisualManager2003::DarkenPlannerColor(COLORREF color)
{
    // White has no hue or saturation to work with, so it gets the button face instead of a plain
    // scaled grey.
    if (color == RGB(255, 255, 255))
        return G().btnFaceColor;
    double h = 0, s = 0, l = 0;
    CLxDrawManager::RGBtoHSL(color, &h, &s, &l);
    // By the standard HSL formulas RGB(255, 255, 213) has saturation 1, lightness about 0.918 and
    // hue 60 degrees. It gets lightness about 0.872 and hue 50.4, a deeper and warmer yellow. Less
    // saturated colours keep their hue and lose more lightness.
    if (s == 1.0) {
        l *= 0.95;
        h *= 0.84;
    } else {
        l *= 0.84;
    }
    // Mind the order: lightness comes before saturation here, but after it in RGBtoHSL.
    return CLxDrawManager::HLStoRGB(h, l, s);
}

COLORREF CLxVisualManager2003::GetPlannerBaseColor(CLxPlannerView* view)
{
    // A colour set on the view wins. The marker kPlannerNoColor selects the look's default.
    const COLORREF color = ReadPlannerViewLook(view).backgroundColor;
    return color == kPlannerNoColor ? static_cast<COLORREF>(plannerWorkColor) : color;
}

COLORREF CLxVisualManager2003::GetPlannerWorkHourColor(CLxPlannerView* view)
{
    return GetPlannerBaseColor(view);
}

COLORREF CLxVisualManager2003::GetPlannerNonWorkHourColor(CLxPlannerView* view)
{
    return DarkenPlannerColor(GetPlannerWorkHourColor(view));
}

void CLxVisualManager2003::DrawCustomizeGlyph(CDC* pDC, CRect area, int glyph)
{
    CRect shadow = area;
    // The offset copy is drawn first, so the glyph proper covers it except along the lower right
    // edge.
    shadow.OffsetRect(1, 1);
    MenuGlyphImages::DrawCentered(pDC, glyph, shadow, 3);
    MenuGlyphImages::DrawCentered(pDC, glyph, area, 0);
}

void CLxVisualManager2003::DrawCustomizeButton(CDC* pDC, CRect rect, BOOL horizontal, int state, BOOL arrow,
                                               BOOL chevron)
{
    // States 1 and 2 share one pair of colours, so pressed and highlighted look alike.
    const COLORREF c1 = state == 0 ? customizeButtonDarkColor : highlightGradientBottomColor;
    const COLORREF c2 = state == 0 ? customizeButtonLightColor : highlightGradientTopColor;
    POINT points[6];
    if (horizontal) {
        // For a rect from (0,0) to (12,24) the corners are (0,0), (2,1), (3,21), (0,24), (12,24)
        // and (12,0). The left side is cut in by up to three pixels and the right side stays
        // straight.
        const POINT p[6] = {{rect.left, rect.top},     {rect.left + 2, rect.top + 1}, {rect.left + 3, rect.bottom - 3},
                            {rect.left, rect.bottom},  {rect.right, rect.bottom},     {rect.right, rect.top}};
        std::copy(p, p + 6, points);
    } else {
        // The same cut turned to the top side: a rect from (0,0) to (24,12) dips to (3,2) and
        // (21,3) between its upper corners.
        const POINT p[6] = {{rect.left, rect.top},      {rect.left + 3, rect.top + 2}, {rect.right - 3, rect.top + 3},
                            {rect.right, rect.top},     {rect.right, rect.bottom},     {rect.left, rect.bottom}};
        std::copy(p, p + 6, points);
    }
    // The shape is cut from whatever clipping the caller set (a frame's painting excludes the client area).
    const int saved = pDC->SaveDC();
    CRgn clip;
    // The CRgn owns the region and frees it on return. That is fine because ExtSelectClipRgn works
    // on a copy.
    clip.Attach(::CreatePolygonRgn(points, 6, WINDING));
    ::ExtSelectClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(clip.GetSafeHandle()), RGN_AND);
    CLxDrawManager dm(*pDC);
    if (horizontal)
        dm.FillGradient(rect, c1, c2, TRUE);
    else
        dm.FillGradient(rect, c1, c2, FALSE);
    // The gradient is done, so rect now shrinks to the space for glyphs and leaves out the cut
    // side. The horizontal example (0,0)-(12,24) becomes (2,2)-(12,22).
    if (horizontal) {
        rect.DeflateRect(0, 2);
        rect.left += 2;
    } else {
        rect.DeflateRect(2, 0);
        rect.top += 2;
    }
    const int margin = GetCustomizeButtonMargin();
    CSize glyph = MenuGlyphImages::GetImageSize();
    if (LxToolbarLookServices().LargeIcons())
        glyph = CSize(glyph.cx * 2, glyph.cy * 2);
    // The arrow sits at the far end: with a glyph 9 high and a margin of 1, the horizontal example
    // gives an area from 11 to 22. The chevron takes the near end, 2 to 13, so both can show at
    // once.
    if (arrow) {
        CRect area = rect;
        if (horizontal) {
            area.top = area.bottom - glyph.cy - 2 * margin;
        } else {
            area.top = rect.top + 1;
            area.left = area.right - glyph.cx - 2 * margin;
        }
        DrawCustomizeGlyph(pDC, area, horizontal ? 29 : 30);
    }
    if (chevron) {
        CRect area = rect;
        if (horizontal) {
            area.bottom = area.top + glyph.cy + 2 * margin;
        } else {
            area.right = area.left + glyph.cx + 2 * margin;
            area.top = rect.top + 1;
        }
        DrawCustomizeGlyph(pDC, area, horizontal ? 31 : 32);
    }
    // Brings back the caller's clipping. Without it, later drawing would stay confined to the
    // button's shape.
    pDC->RestoreDC(saved);
}

// ---- Simple answers ----

COLORREF CLxVisualManager2003::GetImageShadowColor()
{
    return imageShadowColor;
}

BOOL CLxVisualManager2003::IsToolbarRounded(CLxToolBar* bar)
{
    return !LxToolbarLookServices().ToolBarIsMenuBar(bar);
}

int CLxVisualManager2003::GetCustomizeButtonMargin()
{
    return g_globalUtils.ScaleByDPI(1);
}

int CLxVisualManager2003::GetShowAllButtonHeight(int reserved1, int reserved2)
{
    // The four extra pixels are added to the base height as they are, without DPI scaling.
    return CLxVisualManagerXP::GetShowAllButtonHeight(reserved1, reserved2) + 4;
}

BOOL CLxVisualManager2003::IsTabHotTrackingEnabled()
{
    return TRUE;
}

BOOL CLxVisualManager2003::GetTabbedBarTabOption()
{
    return FALSE;
}

BOOL CLxVisualManager2003::IsPressedContentShifted()
{
    return FALSE;
}

COLORREF CLxVisualManager2003::GetCaptionGradientColor(BOOL active)
{
    return active ? pressedGradientBottomColor : highlightGradientBottomColor;
}

COLORREF CLxVisualManager2003::GetReportCtrlRowBackColor()
{
    return themeAccentColor;
}

COLORREF CLxVisualManager2003::GetPopupWindowBorderColor()
{
    return highlightBorderColor;
}
