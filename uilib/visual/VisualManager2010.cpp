// CLxVisualManager2010: colour styles, loading a style document and the images this look adds.
#include "uilib/visual/VisualManager2010.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/LookHelpers.h"

// Keeps the 2010 look's colour style and loads the images and colours that belong to it. SetStyle
// checks that the style's document exists, stores the style and passes the module to
// SetResourceModule, which makes a current 2010 look reload. RefreshColors then empties the old
// images and reads the document while the style module is the resource handle; ParseStyleRibbon
// takes this look's own images out of the ribbon text. The style is static and shared by all
// instances, while images belong to one instance. Recoloured button copies are made on demand and
// dropped when their source or colour changes.
IMPLEMENT_DYNCREATE(CLxVisualManager2010, CLxVisualManager2007)

int CLxVisualManager2010::currentStyle2010 = CLxVisualManager2010::Style2010Silver;

namespace {

using lxlook::G;

constexpr LPCTSTR kStyle2010ResourceType = L"STYLE_XML";
// The colour the style images are drawn in; the application button colour replaces it.
constexpr COLORREF kRecolorBase = RGB(0, 0, 192);

// HasInstance is asked first, so GetInstance is called only when a manager already exists.
// IsKindOf also accepts classes derived from this look, and the cast is valid only after that
// test; callers must expect null.
CLxVisualManager2010* Current2010()
{
    if (!CLxVisualManager::HasInstance())
        return nullptr;
    CLxVisualManager* manager = CLxVisualManager::GetInstance();
    return manager->IsKindOf(RUNTIME_CLASS(CLxVisualManager2010)) ? static_cast<CLxVisualManager2010*>(manager)
                                                                  : nullptr;
}

BOOL Read2010Renderer(CLxTagManager& reader, LPCTSTR tag, CLxControlRenderer& renderer, LPCTSTR image)
{
    return reader.ReadControlRenderer(tag, renderer, CLxVisualManager2007::MakeImageResourceName(image));
}

BOOL Read2010Strip(CLxTagManager& reader, LPCTSTR tag, CLxToolBarImages& strip, LPCTSTR image)
{
    return reader.ReadToolBarImages(tag, strip, CLxVisualManager2007::MakeImageResourceName(image));
}

} // namespace

void CLxVisualManager2010::ContextCategoryImages::CleanUp()
{
    separator.CleanUp();
    panel.CleanUp();
    tabGlow.CleanUp();
    panelCache.Clear();
}

CLxVisualManager2010::CLxVisualManager2010()
{
    tabStylePanelCaptionColors = FALSE;
}

// The 2007 look's destructor frees a module the library loaded and forgets it and the image prefix, keeping its
// style; this look's style is not touched, so a later manager loads the same styles.
CLxVisualManager2010::~CLxVisualManager2010() = default;

int CLxVisualManager2010::GetStyle()
{
    return currentStyle2010;
}

BOOL CLxVisualManager2010::SetStyle(int style)
{
    // With no 2010 look current, the style is only stored, without looking for its document; it is
    // used when such a look next refreshes.
    if (Current2010() == nullptr) {
        currentStyle2010 = style;
        return TRUE;
    }
    // A handle of 32 or less counts as no module, so an unchanged style is still loaded when the
    // module is null. RefreshColors relies on this when it passes the current style back in.
    if (style == currentStyle2010 && (UINT_PTR)GetResourceModule() > 32)
        return TRUE;
    // The search comes before anything is reset, so a missing document leaves the present style
    // and module in force.
    if (::FindResource(AfxGetResourceHandle(), GetStyleResourceName(style), kStyle2010ResourceType) == nullptr)
        return FALSE;
    // CleanStyle puts the static style back to Silver, so the new style has to be stored after it;
    // in the other order a request for Black would end as Silver.
    CleanStyle();
    currentStyle2010 = style;
    // Open windows are not repainted here: each takes the new style at its next paint.
    SetResourceModule(AfxGetResourceHandle());
    return TRUE;
}

CString CLxVisualManager2010::GetStyleResourceName(int style)
{
    static const LPCTSTR prefixes[] = {L"BLUE_", L"SILVER_", L"BLACK_"};
    CString name;
    // Style 1 gives SILVER_, while -1 or 3 never reaches the array and leaves the name without a
    // prefix.
    if (style >= 0 && style < 3)
        name = prefixes[style];
    name += L"IDX_ZIV_OFFICE2010_STYLE";
    return name;
}

void CLxVisualManager2010::CleanStyle()
{
    CLxVisualManager2007::CleanStyle();
    currentStyle2010 = Style2010Silver;
}

void CLxVisualManager2010::SetResourceModule(HINSTANCE module)
{
    // The module is shared with the 2007 look, but only a current 2010 look reloads from it: a module made for
    // this look need not hold the 2007 documents.
    if (!TakeResourceModule(module))
        return;
    if (CLxVisualManager2010* current = Current2010())
        current->RefreshColors();
}

void CLxVisualManager2010::RefreshColors()
{
    // The clean-up comes before the early return below, so images of an earlier style do not
    // outlive a switch to high contrast or to 8 bits per pixel. In those modes only the 2003
    // look's refresh runs, called directly and passing over the 2007 look.
    CleanUpStyle();
    CLxVisualManager2003::RefreshColors();
    if (G().isWin9x || !G().layeredWindowsSupported || G().isHighContrastBlack || G().isHighContrastWhite ||
        G().bitsPerPixel <= 8)
        return;
    popupMenuBorderSize = 1;
    // Null is not above 32, so SetStyle does not stop at the unchanged style. When this look is
    // the current manager, the call can lead through SetResourceModule into a nested
    // RefreshColors.
    if (GetResourceModule() == nullptr)
        SetStyle(currentStyle2010);

    // LoadFromResource is given no module, so the style module is made MFC's resource handle for
    // the load and the parse. The old handle must be put back on every path: a return added before
    // the end would leave the rest of the program with the style module's resources.
    const HINSTANCE previousModule = AfxGetResourceHandle();
    if (GetResourceModule() != nullptr)
        AfxSetResourceHandle(GetResourceModule());
    CLxTagManager reader;
    // Both tone colours are static, so they are reset here to keep values from an earlier reading
    // out of this one.
    CLxTagManager::toneBaseColor = (COLORREF)-1;
    CLxTagManager::toneTargetColor = (COLORREF)-1;
    if (reader.LoadFromResource(GetStyleResourceName(currentStyle2010), kStyle2010ResourceType)) {
        styleType = 30;
        CString style;
        // The parser gets only the content of the STYLE tag. Without that tag nothing is parsed,
        // but the brush and the tick colour below are still renewed.
        if (reader.ExcludeTag(L"STYLE", style)) {
            reader.SetBuffer(style);
            styleLoaded = ParseStyleXml(reader);
        }
        // The old brush must be deleted first, because a CBrush that still holds a handle cannot
        // take a new one. This follows the parse so that the brush has the light colour the
        // document may have set.
        barLightBrush.DeleteObject();
        barLightBrush.CreateSolidBrush(toolbarGradientLightColor);
        sliderTickColor = G().barShadowColor;
    }
    AfxSetResourceHandle(previousModule);
}

void CLxVisualManager2010::SetRenderOption(int value)
{
    CLxVisualManager2007::SetRenderOption(value);
    // GetRecolored reuses a valid copy without checking which colour it was made in, so the copies
    // are dropped here or the buttons would keep the former colour.
    mainButtonRecolored.CleanUp();
    backstageButtonRecolored.CleanUp();
    backstageViewButtonRecolored.CleanUp();
}

CLxControlRenderer& CLxVisualManager2010::GetRecolored(CLxControlRenderer& source, CLxControlRenderer& recolored)
{
    if (renderOption == -1)
        return source;
    // The copy is made once and reused until it is cleaned up. If CopyTo fails, nothing is
    // recoloured and the copy is returned as it stands; while it stays invalid, the next call
    // tries again.
    if (!recolored.IsValid() && source.CopyTo(recolored))
        recolored.GetImages().RecolorImages(kRecolorBase, (COLORREF)renderOption, TRUE);
    return recolored;
}

// A new image member must be added here as well as to ParseStyleRibbon. The parser fills only what
// a document contains, so a member left out would keep the former style's image when the new
// document lacks that section.
void CLxVisualManager2010::CleanUpStyle()
{
    categoryTabFrame.CleanUp();
    panelBack.CleanUp();
    minimizeButtonIcons.Clear();
    buttonsGroupSeparator.CleanUp();
    backstagePanelBack.CleanUp();
    backstageButton.CleanUp();
    backstageViewButton.CleanUp();
    CLxToolBarImages* strips[] = {&backstageViewIcons, &backstageListIcons, &backstageSeparatorHorz,
                                  &backstageSeparatorVert};
    for (CLxToolBarImages* strip : strips)
        strip->Clear();
    backstagePushButton.CleanUp();
    for (ContextCategoryImages& images : contextImages)
        images.CleanUp();
    panelBackCache.Clear();
    // These copies come from the buttons emptied above; left valid, GetRecolored would go on
    // returning the former style's pictures.
    mainButtonRecolored.CleanUp();
    backstageButtonRecolored.CleanUp();
    backstageViewButtonRecolored.CleanUp();
    CLxVisualManager2007::CleanUpStyle();
}

BOOL CLxVisualManager2010::IsLook2010()
{
    return TRUE;
}

BOOL CLxVisualManager2010::ParseStyleVersion(const CString& text)
{
    return ParseStyleVersionNumbered(text, 2010);
}

BOOL CLxVisualManager2010::ParseStyleRibbon(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    // The 2007 look's members are read as that look reads them, except the ribbon buttons' text colours, which
    // keep the tool bar's, and the top and bottom panel parts, which stay empty (this look's panel is one image).
    CLxVisualManager2007::ParseStyleRibbon(text);
    // These assignments must follow the base call, which reads the same members and would
    // overwrite them.
    ribbonButtonTextNormalColor = toolbarTextNormalColor;
    ribbonButtonTextHighlightedColor = toolbarTextHighlightedColor;
    ribbonButtonTextDisabledColor = toolbarTextDisabledColor;
    ribbonPanelBackTopRenderer.CleanUp();
    ribbonPanelBackBottomRenderer.CleanUp();

    CLxTagManager reader(text);
    CLxTagManager category;
    if (reader.ExcludeSection(L"CATEGORY", category))
        Read2010Renderer(category, L"TAB_FRAME", categoryTabFrame, L"RB_CAT_TAB_FRAME");
    CLxTagManager panel;
    if (reader.ExcludeSection(L"PANEL", panel)) {
        CLxTagManager back;
        if (panel.ExcludeSection(L"BACK", back))
            Read2010Renderer(back, L"FULL", panelBack, L"RB_PNL_BACK");
        CLxTagManager buttons;
        if (panel.ExcludeSection(L"BUTTONS", buttons)) {
            Read2010Strip(buttons, L"BUTTON_MINIMIZE_ICON", minimizeButtonIcons, L"RB_BTN_MINIMIZE_ICON");
            Read2010Renderer(buttons, L"BUTTON_GROUP_SEPARATOR", buttonsGroupSeparator, L"RB_BTN_GRP_SEPARATOR");
        }
    }
    CLxTagManager context;
    CLxTagManager contextCategory;
    if (reader.ExcludeSection(L"CONTEXT", context) && context.ExcludeSection(L"CATEGORY", contextCategory)) {
        // Each parameter set is read once and serves all seven context colours; only the resource
        // name differs between them.
        DIRU_RENDERER_PARAMS separator;
        DIRU_RENDERER_PARAMS panelParams;
        DIRU_RENDERER_PARAMS glow;
        const BOOL hasSeparator = contextCategory.ReadControlRendererParams(L"SEPARATOR", separator);
        const BOOL hasPanel = contextCategory.ReadControlRendererParams(L"PANEL", panelParams);
        CLxTagManager tab;
        const BOOL hasGlow =
            contextCategory.ExcludeSection(L"TAB", tab) && tab.ReadControlRendererParams(L"GLOW", glow);
        // The position in this list is the index into contextImages, so the order, the count of
        // seven and that array's size must change together.
        static const LPCTSTR colours[7] = {L"RB_CTX_R_", L"RB_CTX_O_", L"RB_CTX_Y_", L"RB_CTX_G_",
                                           L"RB_CTX_B_", L"RB_CTX_I_", L"RB_CTX_V_"};
        for (int c = 0; c < 7; c++) {
            const CString prefix = MakeImageResourceName(colours[c]);
            struct Item {
                BOOL present;
                DIRU_RENDERER_PARAMS& params;
                LPCTSTR suffix;
                CLxControlRenderer& renderer;
            } items[] = {{hasSeparator, separator, L"CAT_SEPARATOR", contextImages[c].separator},
                         {hasPanel, panelParams, L"CAT_PANEL", contextImages[c].panel},
                         {hasGlow, glow, L"CAT_TAB_GLOW", contextImages[c].tabGlow}};
            for (Item& item : items) {
                if (!item.present)
                    continue;
                // With c = 0 the separator's name is what MakeImageResourceName returns for
                // RB_CTX_R_, followed by CAT_SEPARATOR. params refers to the shared set, so the
                // name is overwritten for the next colour and Create has to run first.
                item.params.resourceName = prefix + item.suffix;
                item.renderer.Create(item.params);
            }
        }
    }

    // The tool bar's colours are set first as defaults, so a document without a BACKSTAGE section
    // still gets usable text colours.
    backstageTextNormal = toolbarTextNormalColor;
    backstageTextHighlighted = toolbarTextHighlightedColor;
    backstageTextActive = toolbarTextHighlightedColor;
    backstageTextDisabled = toolbarTextDisabledColor;
    CLxTagManager backstage;
    if (reader.ExcludeSection(L"BACKSTAGE", backstage)) {
        Read2010Renderer(backstage, L"PANEL_BACK", backstagePanelBack, L"RB_BS_PNL_BACK");
        Read2010Renderer(backstage, L"BUTTON_NORMAL", backstageButton, L"RB_BS_BTN_NORMAL");
        Read2010Renderer(backstage, L"BUTTON_VIEW", backstageViewButton, L"RB_BS_BTN_VIEW");
        Read2010Strip(backstage, L"BUTTON_VIEW_ICON", backstageViewIcons, L"RB_BS_BTN_VIEW_ICON");
        Read2010Strip(backstage, L"BUTTON_LIST_ICON", backstageListIcons, L"RB_BS_BTN_LIST_ICON");
        Read2010Strip(backstage, L"SEPARATOR_HORZ", backstageSeparatorHorz, L"RB_BS_SEP_H");
        Read2010Strip(backstage, L"SEPARATOR_VERT", backstageSeparatorVert, L"RB_BS_SEP_V");
        Read2010Renderer(backstage, L"BUTTON_PUSH", backstagePushButton, L"RB_BS_BTN_PUSH");
        // A document that gives only TextNormal gets that colour for highlighted text too, while
        // active text keeps the tool bar's highlighted colour. TextHighlighted is read afterwards
        // so that its own value wins.
        if (backstage.ReadColor(L"TextNormal", backstageTextNormal))
            backstageTextHighlighted = backstageTextNormal;
        backstage.ReadColor(L"TextHighlighted", backstageTextHighlighted);
        backstage.ReadColor(L"TextActive", backstageTextActive);
        backstage.ReadColor(L"TextDisabled", backstageTextDisabled);
    }
    return TRUE;
}

// ---- Short answers ----

BOOL CLxVisualManager2010::IsDarkStyle()
{
    return currentStyle2010 == Style2010Black;
}

int CLxVisualManager2010::GetCaptionBarMargin()
{
    return 0;
}

int CLxVisualManager2010::GetOutlookBarSplitterHeight()
{
    return 6;
}

BOOL CLxVisualManager2010::IsRibbonMainButtonTabStyle()
{
    return TRUE;
}

BOOL CLxVisualManager2010::IsRibbonMainButtonTall()
{
    return TRUE;
}

int CLxVisualManager2010::GetRibbonQATLeftMargin()
{
    return 13;
}

int CLxVisualManager2010::GetRibbonQATExtraWidth()
{
    return 0;
}

int CLxVisualManager2010::GetRibbonPanelExtraMargin()
{
    return 3;
}

int CLxVisualManager2010::GetRibbonPanelOption()
{
    return TRUE;
}

int CLxVisualManager2010::GetRibbonSpacing()
{
    return 3;
}

CFont* CLxVisualManager2010::GetRibbonButtonFont()
{
    // The font belongs to the global UI data, so callers must not delete it.
    return &G().mediumFont;
}

CSize CLxVisualManager2010::GetMenuImageSize()
{
    // The menu image takes the minimize icon's size plus 4 in width, so a 16 by 16 icon gives 20
    // by 16. The count test covers a document without that strip.
    if (CanDraw() && minimizeButtonIcons.GetCount() > 0) {
        CSize size = minimizeButtonIcons.GetImageSize();
        size.cx += 4;
        return size;
    }
    return CLxVisualManager::GetMenuImageSize();
}
