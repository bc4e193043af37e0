// CLxVisualManager2007: colour styles, construction, loading and cleaning a style, and the short answers.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/LookHelpers.h"

// Holds one colour style for the whole program in static members and loads its XML document into
// the members of the current manager. SetStyle checks the document, cleans the old style and hands
// the module to SetResourceModule, which calls RefreshColors. That empties the old images and
// colours, lets the 2003 look set its own, and parses the document. The result is styleLoaded,
// which CanDraw tests together with the display's state; many of the short answers at the end
// depend on CanDraw and otherwise fall back to a base look or a plain default.
IMPLEMENT_DYNCREATE(CLxVisualManager2007, CLxVisualManager2003)

int CLxVisualManager2007::currentStyle = CLxVisualManager2007::StyleBlue;
// Null means no style has been set up yet, which makes RefreshColors call SetStyle itself.
HINSTANCE CLxVisualManager2007::styleResourceModule = nullptr;
CString CLxVisualManager2007::imageResourcePrefix;
// While TRUE, CleanStyle frees the module. TakeResourceModule clears it, so it can only be set
// after that call.
BOOL CLxVisualManager2007::ownsResourceModule = FALSE;
// Both tone colours are copied to CLxTagManager for the duration of a load; (COLORREF)-1 is the
// value it is given back afterwards.
COLORREF CLxVisualManager2007::toneBaseColor = (COLORREF)-1;
COLORREF CLxVisualManager2007::toneTargetColor = (COLORREF)-1;

namespace {

using lxlook::G;

constexpr LPCTSTR kStyleResourceType = L"STYLE_XML";

// The current manager when it is this look (or derived), else null. The accessor makes the default manager on first
// use: when that is this look, a style asked for before it existed is checked against the documents like any other.
CLxVisualManager2007* Current2007()
{
    CLxVisualManager* manager = CLxVisualManager::GetInstance();
    return manager->IsKindOf(RUNTIME_CLASS(CLxVisualManager2007)) ? static_cast<CLxVisualManager2007*>(manager)
                                                                  : nullptr;
}

BOOL StyleDocumentExists(int style)
{
    // Searches the current resource handle, the same one SetStyle then passes to
    // SetResourceModule.
    const CString name = CLxVisualManager2007::GetStyleResourceName(style);
    return ::FindResource(AfxGetResourceHandle(), name, kStyleResourceType) != nullptr;
}

void CleanRenderer(CLxControlRenderer& renderer)
{
    renderer.CleanUp();
}

void ClearStrip(CLxToolBarImages& strip)
{
    // Gives ClearStrip the signature ForEachStyleImage expects, and resets the image size as well,
    // so that no size from the old style remains.
    strip.Clear();
    strip.SetImageSize(CSize(0, 0));
}

} // namespace

CLxVisualManager2007::CLxVisualManager2007()
{
    mainButtonImageOffset = CSize(0, -1);
    // Only puts the members into their unset state; the document is loaded by RefreshColors.
    SetUnsetValues();
}

CLxVisualManager2007::~CLxVisualManager2007()
{
    // The chosen style outlives the manager.
    const int style = currentStyle;
    // CleanStyle also resets currentStyle to blue, which is why the number is saved and put back.
    // The module stays null, so the next manager's RefreshColors sets the style up again.
    CleanStyle();
    currentStyle = style;
    // The style recoloured every menu glyph variant, not only the first: all six get their default colours again
    // on next use, or the look that follows would draw its glyphs in the colours of a style no longer shown.
    MenuGlyphImages::CleanUp(FALSE);
}

int CLxVisualManager2007::GetStyle()
{
    return currentStyle;
}

// Returns FALSE only when the style's document is missing, and then the old style stays in place.
// While another look is current, the number is just stored without a check.
BOOL CLxVisualManager2007::SetStyle(int style)
{
    CLxVisualManager2007* current = Current2007();
    if (current == nullptr) {
        currentStyle = style;
        return TRUE;
    }
    // Handles up to 32 were error codes from old module loading functions, so only a larger value
    // counts as a loaded module. CleanStyle uses the same test.
    if (style == currentStyle && (UINT_PTR)styleResourceModule > 32)
        return TRUE;
    if (!StyleDocumentExists(style))
        return FALSE;
    // Has to precede both lines below. It resets currentStyle, and it sets the module to null;
    // without that, TakeResourceModule would see the same handle again and the new style would not
    // be loaded.
    CleanStyle();
    currentStyle = style;
    SetResourceModule(AfxGetResourceHandle());
    return TRUE;
}

CString CLxVisualManager2007::GetStyleResourceName(int style)
{
    // Indexed by the style number, so the order must match the style constants. Style 1 gives the
    // BLACK_ prefix; a number outside 0 to 3 gives the name without a prefix.
    static const LPCTSTR prefixes[] = {L"BLUE_", L"BLACK_", L"AQUA_", L"SILVER_"};
    CString name;
    if (style >= 0 && style < 4)
        name = prefixes[style];
    name += L"IDX_ZIV_OFFICE2007_STYLE";
    return name;
}

CString CLxVisualManager2007::MakeImageResourceName(LPCTSTR name)
{
    // With an empty prefix the name is used unchanged; a prefix of "X_" turns "TAB" into "X_TAB".
    if (imageResourcePrefix.IsEmpty())
        return CString(name);
    return imageResourcePrefix + name;
}

BOOL CLxVisualManager2007::TakeResourceModule(HINSTANCE module)
{
    // Ownership is dropped even when the module is the same and FALSE is returned.
    ownsResourceModule = FALSE;
    if (module == styleResourceModule)
        return FALSE;
    styleResourceModule = module;
    return TRUE;
}

void CLxVisualManager2007::SetResourceModule(HINSTANCE module)
{
    if (!TakeResourceModule(module))
        return;
    // A different look keeps its colours; the module is then only remembered.
    if (CLxVisualManager2007* current = Current2007())
        current->RefreshColors();
}

// Resets just the static choice of style. The images, colours and GDI objects of a manager are
// emptied by CleanUpStyle.
void CLxVisualManager2007::CleanStyle()
{
    if (ownsResourceModule && (UINT_PTR)styleResourceModule > 32)
        ::FreeLibrary(styleResourceModule);
    ownsResourceModule = FALSE;
    styleResourceModule = nullptr;
    currentStyle = StyleBlue;
    imageResourcePrefix.Empty();
}

// The gate for drawing in this look: more than 8 bits per pixel, neither high contrast scheme, and
// a document that was parsed successfully.
BOOL CLxVisualManager2007::CanDraw() const
{
    return G().bitsPerPixel > 8 && !G().isHighContrastBlack && !G().isHighContrastWhite && styleLoaded;
}

void CLxVisualManager2007::RefreshColors()
{
    // Comes first so that styleLoaded is 0 on the early return below. CanDraw then answers FALSE,
    // and nothing of the previous style is left.
    CleanUpStyle();
    CLxVisualManager2003::RefreshColors();
    if (G().isWin9x || !G().layeredWindowsSupported || G().isHighContrastBlack || G().isHighContrastWhite ||
        G().bitsPerPixel <= 8)
        return;
    popupMenuBorderSize = 1;
    // SetStyle can lead back into this method through SetResourceModule. By then the module is
    // set, so the nested call does not get here again. If the document is missing, the module
    // stays null and the current resource handle is used below.
    if (styleResourceModule == nullptr)
        SetStyle(currentStyle);

    const HINSTANCE previousModule = AfxGetResourceHandle();
    // Resources are looked up in the style's module while the document is read. The previous
    // handle must be put back afterwards, because other code uses the same setting.
    if (styleResourceModule != nullptr)
        AfxSetResourceHandle(styleResourceModule);
    CLxTagManager reader;
    CLxTagManager::toneBaseColor = toneBaseColor;
    CLxTagManager::toneTargetColor = toneTargetColor;
    if (reader.LoadFromResource(GetStyleResourceName(currentStyle), kStyleResourceType)) {
        // Set before parsing, so that it is the starting value; GetRibbonQATLeftMargin gives 13
        // for it.
        styleType = 20;
        CString style;
        // The reader is narrowed to the contents of the STYLE tag before parsing. If the tag is
        // missing, styleLoaded keeps the 0 from CleanUpStyle.
        if (reader.ExcludeTag(L"STYLE", style)) {
            reader.SetBuffer(style);
            styleLoaded = ParseStyleXml(reader);
        }
    }
    AfxSetResourceHandle(previousModule);
    // These are static in CLxTagManager, so they are reset to keep the tone from affecting other
    // readers.
    CLxTagManager::toneBaseColor = (COLORREF)-1;
    CLxTagManager::toneTargetColor = (COLORREF)-1;
}

// The one list of the images that belong to a style; CleanUpStyle relies on it, so a renderer or
// strip left out here keeps its old image across a style change. Both callbacks are called without
// a test and must not be null.
void CLxVisualManager2007::ForEachStyleImage(void (*renderer)(CLxControlRenderer&), void (*strip)(CLxToolBarImages&))
{
    CLxControlRenderer* renderers[] = {
        &captionBorderRenderer,    &captionAppBorderRenderer,     &mainBorderRenderer,
        &mdiChildBorderRenderer,   &dialogBorderRenderer,         &menuItemBackRenderer,
        &menuItemShowAllRenderer,  &menuHighlightedRenderers[0],  &menuHighlightedRenderers[1],
        &menuButtonBorderRenderer, &menuScrollButtonRenderers[0], &menuScrollButtonRenderers[1],
        &toolbarButtonRenderer,    &menuBarButtonRenderer,        &popupBarBorderRenderer,
        &popupResizeBarRenderer,   &statusBarBackRenderer,        &statusBarBackExtRenderer,
        &comboButtonRenderer,      &taskPaneScrollButtonRenderer, &tab3dRenderers[0],
        &tab3dRenderers[1],        &tabFlatRenderers[0],          &tabFlatRenderers[1],
        &tabDotEllipseRenderer,    &tabDotRectangleRenderer,      &ribbonButtonNormalSmallRenderer,
        &ribbonPushButtonRenderer, &ribbonCheckBoxRenderer,       &outlookPageButtonRenderer,
        &outlookSplitterRenderer,  &outlookBarBackRenderer,       &calculatorButtonRenderer};
    for (CLxControlRenderer* item : renderers)
        renderer(*item);
    // These renderers are two by two arrays, so every combination of i and j is visited, 20 calls
    // in all.
    for (int i = 0; i < 2; i++) {
        for (int j = 0; j < 2; j++) {
            renderer(captionButtonRenderers[i][j]);
            renderer(scrollBarBackRenderers[i][j]);
            renderer(scrollBarItemRenderers[i][j]);
            renderer(scrollBarThumbBackRenderers[i][j]);
            renderer(scrollBarThumbIconRenderers[i][j]);
        }
    }
    for (CLxControlRenderer& item : sliderThumbRenderers)
        renderer(item);
    renderer(ribbonGroupButtonRenderer);
    for (CLxControlRenderer& item : ribbonSliderThumbRenderers)
        renderer(item);
    renderer(ribbonSliderPlusRenderer);
    renderer(ribbonSliderMinusRenderer);
    renderer(ribbonEditButtonRenderer);

    CLxToolBarImages* strips[] = {&menuItemCheckImages,
                                  &menuItemRadioImages,
                                  &menuItemPinImages,
                                  &gripperImages,
                                  &tearOffImages,
                                  &popupResizeIconHVImages,
                                  &popupResizeIconHVTImages,
                                  &popupResizeIconVImages,
                                  &statusBarPaneBorderImages,
                                  &statusBarSizeBoxImages,
                                  &ribbonPanelSeparatorImages};
    for (CLxToolBarImages* item : strips)
        strip(*item);
    for (auto& icons : captionButtonIcons) {
        strip(icons[0]);
        strip(icons[1]);
    }
}

// Returns a manager to the state before loading. It can run on a manager that has never loaded a
// style, as the first RefreshColors does.
void CLxVisualManager2007::CleanUpStyle()
{
    ForEachStyleImage(CleanRenderer, ClearStrip);
    CleanUpRibbonStyle();
    for (CLxBitmapCache& cache : bitmapCaches)
        cache.Clear();
    // Creating a pen, brush or font needs an empty wrapper, so the old handles go before the next
    // load. DeleteObject does nothing on an empty one. The grid caption and dialog brush getters
    // also test these handles to choose their fallback.
    CGdiObject* objects[] = {&captionFont,
                             &mainClientAreaBrush,
                             &menuSeparatorLightPen,
                             &menuGroupBackgroundBrush,
                             &toolbarBottomLineLightPen,
                             &tabFlatBorderInnerPens[0],
                             &tabFlatBorderInnerPens[1],
                             &tabFlatBorderOuterPens[0],
                             &tabFlatBorderOuterPens[1],
                             &ribbonMainBackBrush,
                             &plannerWorkBrush,
                             &dialogBackBrush,
                             &dialogButtonsAreaBrush};
    for (CGdiObject* object : objects)
        object->DeleteObject();
    SetUnsetValues();
    frameActivationMap.clear();
    captionWindow = nullptr;
    styleLoaded = 0;
}

// Runs from the constructor and again on each cleaning, so it must cope with members that already
// hold values. Two markers are used for unset colours, (COLORREF)-1 and 0xFF000000; neither can
// come from RGB, which leaves the top byte zero.
void CLxVisualManager2007::SetUnsetValues()
{
    COLORREF* unset[] = {&editBorderNormalColor,
                         &editBorderHighlightedColor,
                         &editBorderDisabledColor,
                         &editSelectionColor,
                         &comboBorderNormalColor,
                         &comboBorderHighlightedColor,
                         &comboBorderDisabledColor,
                         &comboBorderPressedColor,
                         &comboSelectionColor,
                         &comboButtonGradientStartNormalColor,
                         &comboButtonGradientFinishNormalColor,
                         &comboButtonBorderNormalColor,
                         &comboButtonGradientStartHighlightedColor,
                         &comboButtonGradientFinishHighlightedColor,
                         &comboButtonBorderHighlightedColor,
                         &comboButtonGradientStartDisabledColor,
                         &comboButtonGradientFinishDisabledColor,
                         &comboButtonBorderDisabledColor,
                         &comboButtonGradientStartPressedColor,
                         &comboButtonGradientFinishPressedColor,
                         &comboButtonBorderPressedColor,
                         &menuGroupTextColor,
                         &headerTextNormalColor,
                         &headerTextHighlightedColor,
                         &headerTextPressedColor,
                         &tabTextActiveColor,
                         &tabTextInactiveColor,
                         &tabTextHighlightedColor,
                         &tab3dTextActiveColor,
                         &tab3dTextInactiveColor,
                         &tab3dTextHighlightedColor,
                         &tabFlatTextActiveColor,
                         &tabFlatTextInactiveColor,
                         &tabFlatTextHighlightedColor,
                         &ribbonCategoryTabTextActiveColor,
                         &dialogBackColor,
                         &dialogButtonsAreaColor,
                         &captionActiveStartColor,
                         &captionActiveFinishColor};
    for (COLORREF* color : unset)
        *color = (COLORREF)-1;
    // GetTabColorSet is asked once for the 3D and once for the flat tabs. It has to fill all six
    // entries, since each pointer is written through.
    for (const BOOL flat : {FALSE, TRUE}) {
        COLORREF* set[6] = {};
        GetTabColorSet(flat, set);
        for (COLORREF* color : set)
            *color = 0xFF000000;
    }
    ribbonMainBackColor = 0xFF000000;

    plannerTodayCaption1StartColor = RGB(247, 208, 112);
    plannerTodayCaption1FinishColor = RGB(251, 230, 148);
    plannerTodayCaption2StartColor = RGB(239, 155, 30);
    plannerTodayCaption2FinishColor = RGB(250, 224, 139);
    plannerTodayBorderColor = RGB(238, 147, 17);
    // From here on several defaults come from the global colours, so they follow the values
    // current at the time of the call.
    plannerNcAreaColor = G().btnFaceColor;
    plannerNcLineColor = G().btnShadowColor;
    plannerNcTextColor = G().btnTextColor;
    captionBarTextColor = G().windowColor;
    captionBarMessageTextColor = G().windowColor;
    // The pen exists already on every run but the first, and must be released before CreatePen can
    // attach a new one.
    gridHeaderSeparatorPen.DeleteObject();
    gridHeaderSeparatorPen.CreatePen(PS_SOLID, 1, G().barShadowColor);
    gridLeftOffsetColor = G().barFaceColor;
    calculatorTextNumberColor = G().btnFaceColor;
    calculatorTextExtendedColor = G().btnFaceColor;
    calculatorTextUserColor = G().btnFaceColor;
    toolTipSettings = DIRU_TOOLTIP_SETTINGS();
    gridColors = DIRU_GRID_COLOR_DATA();
    hasToolTipSettings = FALSE;
}

BOOL CLxVisualManager2007::IsLook2010()
{
    return FALSE;
}

BOOL CLxVisualManager2007::IsOwnerDrawnFrame()
{
    // While desktop composition is on, the frame is not drawn by this look, even with a loaded
    // style.
    return CanDraw() && !G().IsCompositionEnabled();
}

BOOL CLxVisualManager2007::IsOwnerDrawnMainFrameCaption()
{
    return IsOwnerDrawnFrame();
}

BOOL CLxVisualManager2007::IsTabHotTrackingForced()
{
    return CanDraw();
}

BOOL CLxVisualManager2007::UseRibbonStyleImages()
{
    return CanDraw();
}

BOOL CLxVisualManager2007::IsScrollBarOwnerDrawn()
{
    return CanDraw();
}

BOOL CLxVisualManager2007::IsSeparatorStyled(CWnd*)
{
    return CanDraw();
}

BOOL CLxVisualManager2007::IsDarkStyle()
{
    // Tests the chosen style number, not whether its document was loaded.
    return currentStyle == StyleBlack;
}

COLORREF CLxVisualManager2007::GetDisabledTextColor()
{
    return CanDraw() ? toolbarTextDisabledColor : CLxVisualManager2003::GetDisabledTextColor();
}

COLORREF CLxVisualManager2007::GetRibbonButtonDisabledTextColor(BOOL disabled)
{
    if (CanDraw())
        return disabled ? ribbonCategoryTabTextDisabledColor : ribbonCategoryTabTextNormalColor;
    // Without a usable style an enabled button gets (COLORREF)-1, so no colour of this look is
    // imposed on it.
    return disabled ? CLxVisualManager::GetDisabledTextColor() : (COLORREF)-1;
}

COLORREF CLxVisualManager2007::GetRibbonMenuItemDisabledTextColor(BOOL disabled)
{
    if (CanDraw())
        return disabled ? ribbonButtonTextDisabledColor : ribbonButtonTextNormalColor;
    return disabled ? CLxVisualManager::GetDisabledTextColor() : (COLORREF)-1;
}

CBrush* CLxVisualManager2007::GetGridCaptionBrush(CLxGridCtrl*)
{
    // The brush has a handle only after a loaded style created it; until then the bar background
    // serves instead.
    return menuGroupBackgroundBrush.GetSafeHandle() != nullptr ? &menuGroupBackgroundBrush : &brBarBackground;
}

CBrush* CLxVisualManager2007::GetDialogBackgroundBrush(CWnd* dialog)
{
    // Tests the brush itself and not CanDraw, so a style that defines no dialog brush gets the
    // 2003 background.
    if (dialogBackBrush.GetSafeHandle() != nullptr)
        return &dialogBackBrush;
    return CLxVisualManager2003::GetDialogBackgroundBrush(dialog);
}

int CLxVisualManager2007::GetRibbonQATLeftMargin()
{
    return styleType == 10 ? 0 : 13;
}
