// CLxVisualManager2007: the ribbon's images and colours, its caption, application button and menu, categories,
// tabs and panels.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"

#include <algorithm>
#include <cmath>

namespace {

using lxlook::G;
using lxlook::ReadStyleColorsOr;
using lxlook::ReadStyleImages;
using lxlook::ReadStyleSectionImages;
using lxlook::StyleImage;

// All bits are set, so no RGB() value can equal it, since those keep their top byte zero. It marks
// a colour that has not been supplied, and it is also the return value of DrawRibbonButtonsGroup
// where there is no text colour to report.
constexpr COLORREF kRibbonNone = (COLORREF)-1;

} // namespace

// Draws a renderer's image through a bitmap cache whose entries are found by size. The result is
// TRUE when the cached bitmap was used. FALSE means either that nothing was painted, for an
// invalid renderer or an empty rectangle, or that the renderer drew directly because the cache had
// no item to give.
BOOL CLxVisualManager2007::DrawRibbonCached(CDC* pDC, CLxBitmapCache& cache, CLxControlRenderer& renderer, CRect rect,
                                            int state, BOOL imageWidth)
{
    if (!renderer.IsValid() || rect.IsRectEmpty())
        return FALSE;
    // With imageWidth the key is the image's own width and the target's height, so targets of
    // different widths share one bitmap. For a 12 pixel wide image, rectangles of 300 by 90 and
    // 180 by 90 both look up 12 by 90. Without it each width needs its own bitmap.
    const CSize size(imageWidth ? renderer.GetParams().imageRect.Width() : rect.Width(), rect.Height());
    int index = cache.FindIndex(size);
    // A negative index is a miss, and the bitmap is then built on the spot. That can fail too,
    // which is why the item is tested below before use.
    if (index < 0)
        index = cache.Cache(size, renderer);
    CLxBitmapCache::CBitmapCacheItem* item = cache.Get(index);
    if (item == nullptr) {
        renderer.Draw(pDC, rect, state);
        return FALSE;
    }
    if (imageWidth) {
        // The cached bitmap is as narrow as the image, so it has to be spread over the target's
        // width. The left and right corner sizes are passed along so that the ends can be told
        // from the part between them.
        const CRect corners = renderer.GetParams().cornerSizes;
        item->DrawY(pDC, rect, corners.left, corners.right, state);
    } else {
        item->Draw(pDC, rect.TopLeft(), state);
    }
    return TRUE;
}

// ---- Style ----

CLxControlRenderer& CLxVisualManager2007::GroupButtonRenderer(int place, CLxBitmapCache*& cache)
{
    // Places 1, 2 and 3 are the first, middle and last button of a group. Any other value, 0
    // included, is a button on its own. Renderer and cache are chosen together so that a caller
    // cannot pair one place's image with another's bitmaps, and cache is set on every path.
    switch (place) {
    case 1: cache = &ribbonButtonGroupFirstCache; return ribbonButtonGroupFirstRenderer;
    case 2: cache = &ribbonButtonGroupMiddleCache; return ribbonButtonGroupMiddleRenderer;
    case 3: cache = &ribbonButtonGroupLastCache; return ribbonButtonGroupLastRenderer;
    default: cache = &ribbonButtonGroupSingleCache; return ribbonButtonGroupSingleRenderer;
    }
}

// Returns one context colour's record to its empty state. The caches go together with their
// renderers, because bitmaps made from the previous images would still be found by size.
void CLxVisualManager2007::RibbonContextCategory::CleanUp()
{
    CLxControlRenderer* renderers[] = {&captionRenderer, &backRenderer, &tabRenderer, &defaultButtonRenderer};
    for (CLxControlRenderer* renderer : renderers)
        renderer->CleanUp();
    backCache.Clear();
    defaultButtonCache.Clear();
    categoryCaptionTextColor = tabTextNormalColor = tabTextHighlightedColor = tabTextActiveColor = kRibbonNone;
}

// Empties the ribbon's images, bitmaps and colours before a style is read, so that nothing of the
// previous style shows where the new one has no record. A renderer, cache or colour added to the
// ribbon parsing has to be added here as well. The ordinary tab and panel text colours are left
// alone, because the context parsing takes its defaults from them.
void CLxVisualManager2007::CleanUpRibbonStyle()
{
    CLxControlRenderer* renderers[] = {&ribbonCaptionQatRenderer,
                                       &ribbonCaptionQatGlassRenderer,
                                       &ribbonQatPanelRenderer,
                                       &ribbonMainButtonRenderer,
                                       &ribbonContextSeparatorRenderer,
                                       &ribbonMainPanelRenderer,
                                       &ribbonMainPanelBorderRenderer,
                                       &ribbonMainPanelButtonRenderer,
                                       &ribbonCategoryBackRenderer,
                                       &ribbonCategoryTabRenderer,
                                       &ribbonCategoryTabSeparatorRenderer,
                                       &ribbonPageButtonRenderers[0],
                                       &ribbonPageButtonRenderers[1],
                                       &ribbonPanelBackTopRenderer,
                                       &ribbonPanelBackBottomRenderer,
                                       &ribbonLaunchButtonRenderer,
                                       &ribbonDefaultQatButtonRenderer,
                                       &ribbonDefaultQatButtonIconRenderer,
                                       &ribbonDefaultButtonIconRenderer,
                                       &ribbonQatBorderRenderer,
                                       &ribbonFloatyBorderRenderer,
                                       &ribbonPanelBorderRenderer,
                                       &ribbonContextPanelBackTopRenderer,
                                       &ribbonContextPanelBackBottomRenderer,
                                       &ribbonButtonNormalBigRenderer,
                                       &ribbonDefaultButtonRenderer,
                                       &ribbonStatusPaneButtonRenderer,
                                       &ribbonKeyTipRenderer,
                                       &ribbonRadioButtonRenderer};
    for (CLxControlRenderer* renderer : renderers)
        renderer->CleanUp();
    // Place 0 reaches the default case, the single button, so counting from 0 to 3 covers the four
    // renderers and their four caches.
    for (int i = 0; i < 4; i++) {
        CLxBitmapCache* cache = nullptr;
        // This call must come before the cache is cleared, as it is what makes the pointer valid.
        GroupButtonRenderer(i, cache).CleanUp();
        cache->Clear();
    }
    // The first index follows the tags F, M, L of the group menus and T, M, B of the palette
    // buttons. The second index is the C or M half of a split button.
    for (int i = 0; i < 3; i++) {
        ribbonPaletteButtonRenderers[i].CleanUp();
        for (int part = 0; part < 2; part++) {
            ribbonButtonGroupMenuRenderers[i][part].CleanUp();
            ribbonButtonGroupMenuCaches[i][part].Clear();
        }
    }
    for (auto& kind : ribbonButtonMenuRenderers) {
        for (CLxControlRenderer& renderer : kind)
            renderer.CleanUp();
    }
    // These lookups go by size alone. After a change of style, a bitmap of the old images with the
    // same size would be taken as a hit, so the caches have to be emptied whenever the renderers
    // are.
    CLxBitmapCache* caches[] = {&ribbonCategoryBackCache,           &ribbonPanelBackTopCache,
                                &ribbonPanelBackBottomCache,        &ribbonContextPanelBackTopCache,
                                &ribbonContextPanelBackBottomCache, &ribbonDefaultButtonCache};
    for (CLxBitmapCache* cache : caches)
        cache->Clear();
    ribbonLaunchIconImages.Clear();
    ribbonDefaultButtonImages.Clear();
    for (RibbonContextCategory& context : ribbonContextCategories)
        context.CleanUp();
    COLORREF* colors[] = {&ribbonPanelCaptionTextNormalColor,
                          &ribbonPanelCaptionTextHighlightedColor,
                          &ribbonContextPanelTextNormalColor,
                          &ribbonContextPanelTextHighlightedColor,
                          &ribbonContextPanelCaptionTextNormalColor,
                          &ribbonContextPanelCaptionTextHighlightedColor,
                          &ribbonEditNormalColor,
                          &ribbonEditHighlightedColor,
                          &ribbonEditDisabledColor,
                          &ribbonEditPressedColor,
                          &ribbonEditBorderNormalColor,
                          &ribbonEditBorderHighlightedColor,
                          &ribbonEditBorderDisabledColor,
                          &ribbonEditBorderPressedColor,
                          &ribbonEditSelectionColor,
                          &ribbonKeyTipTextColor,
                          &ribbonKeyTipTextDisabledColor,
                          &ribbonHyperlinkInactiveColor,
                          &ribbonHyperlinkActiveColor,
                          &ribbonStatusHyperlinkInactiveColor,
                          &ribbonStatusHyperlinkActiveColor};
    // Unset colours must hold the marker and not zero, which is a valid black: ParseRibbonKeyTip
    // compares with the marker to decide whether it has to find a colour itself.
    for (COLORREF* color : colors)
        *color = kRibbonNone;
    for (BOOL vertical : {FALSE, TRUE}) {
        CLxControlRenderer* progress[4] = {};
        GetProgressRenderers(vertical, progress);
        for (CLxControlRenderer* renderer : progress)
            renderer->CleanUp();
    }
}

// Fills the array with pointers to this object's own renderers, so the caller must not delete
// them. The order back, normal, extended, infinity is the order of the tags in
// ParseStyleRibbonProgress, and the two have to change together.
void CLxVisualManager2007::GetProgressRenderers(BOOL vertical, CLxControlRenderer* renderers[4])
{
    renderers[0] = vertical ? &ribbonProgressBackVertRenderer : &ribbonProgressBackRenderer;
    renderers[1] = vertical ? &ribbonProgressNormalVertRenderer : &ribbonProgressNormalRenderer;
    renderers[2] = vertical ? &ribbonProgressNormalExtVertRenderer : &ribbonProgressNormalExtRenderer;
    renderers[3] = vertical ? &ribbonProgressInfinityVertRenderer : &ribbonProgressInfinityRenderer;
}

// Reads the four parts of the progress bar, each in a horizontal and a vertical form. If the
// section is absent, the renderers stay as CleanUpRibbonStyle left them, which is empty.
void CLxVisualManager2007::ParseStyleRibbonProgress(CLxTagManager& status)
{
    CLxTagManager progress;
    if (!status.ExcludeSection(L"PROGRESS", progress))
        return;
    static const LPCTSTR tags[4] = {L"BACK", L"NORMAL", L"NORMAL_EXT", L"INFINITY"};
    CLxControlRenderer* horizontals[4] = {};
    CLxControlRenderer* verticals[4] = {};
    GetProgressRenderers(FALSE, horizontals);
    GetProgressRenderers(TRUE, verticals);
    for (int part = 0; part < 4; part++) {
        CLxControlRenderer& horizontal = *horizontals[part];
        CLxControlRenderer& vertical = *verticals[part];
        // Tag and resource name come from the same entry: part 0 gives the tag BACK with the image
        // RB_PROGRESS_BACK, and its vertical form BACK_V with RB_PROGRESS_BACK_V. The horizontal
        // part is read first because the vertical one may have to be made from it.
        const CString image = CString(L"RB_PROGRESS_") + tags[part];
        StyleImage(tags[part], horizontal, image).Read(progress);
        StyleImage(CString(tags[part]) + L"_V", vertical, image + L"_V").Read(progress);
        // Without its own image the vertical part is the horizontal one turned a quarter to the left.
        if (!vertical.IsValid() && horizontal.IsValid() && vertical.Create(horizontal.GetParams()))
            vertical.Rotate(FALSE);
    }
}

// Rebuilds the ribbon's look from the style's text. Cleaning comes first and the sections follow.
// The panel section has to be read before the context section, which copies the panel caption
// colours as its own defaults. The toolbar and edit colours that the panel section starts from
// must already be set when this is called.
void CLxVisualManager2007::ParseStyleRibbonImages(const CString& text)
{
    CleanUpRibbonStyle();
    CLxTagManager reader(text);
    CLxTagManager category;
    // Sections are optional throughout: a missing one skips its reads and leaves the renderers
    // empty. The drawing methods therefore test IsValid() wherever an empty image calls for a
    // different course.
    if (reader.ExcludeSection(L"CATEGORY", category)) {
        CLxTagManager tab;
        if (category.ExcludeSection(L"TAB", tab))
            StyleImage(L"BUTTON", ribbonCategoryTabRenderer, L"RB_CAT_TAB").Read(tab);
        ReadStyleImages(category, {
                                      {L"BACK", ribbonCategoryBackRenderer, L"RB_CAT_BACK"},
                                      {L"TAB_SEPARATOR", ribbonCategoryTabSeparatorRenderer, L"RB_CAT_TAB_SEP"},
                                      {L"BUTTON_PAGE_L", ribbonPageButtonRenderers[0], L"RB_BTN_PAGE_L"},
                                      {L"BUTTON_PAGE_R", ribbonPageButtonRenderers[1], L"RB_BTN_PAGE_R"},
                                  });
    }
    ParseRibbonPanelImages(reader);
    ParseRibbonContextImages(reader);

    // Scaling follows a successful read only, as there is otherwise no image to scale.
    // DrawRibbonMainButton later asks IsScaled() to decide between centring and stretching.
    if (StyleImage(L"MAIN_BUTTON", ribbonMainButtonRenderer, L"RB_BTN_MAIN").Read(reader))
        ribbonMainButtonRenderer.Scale(G().GetRibbonImageScale());
    ReadStyleSectionImages(reader, L"MAIN",
                           {
                               {L"BACK", ribbonMainPanelRenderer, L"RB_PNL_MAIN"},
                               {L"BORDER", ribbonMainPanelBorderRenderer, L"RB_PNL_MAIN_BRD"},
                               {L"BUTTON", ribbonMainPanelButtonRenderer, L"RB_BTN_PNL_MAIN"},
                           });
    ReadStyleSectionImages(reader, L"CAPTION",
                           {
                               {L"QA", ribbonCaptionQatRenderer, L"RB_CAPTION_QA"},
                               {L"QA_GLASS", ribbonCaptionQatGlassRenderer, L"RB_CAPTION_QA_GLASS"},
                           });
    CLxTagManager status;
    if (reader.ExcludeSection(L"STATUS", status)) {
        StyleImage(L"PANE_BUTTON", ribbonStatusPaneButtonRenderer, L"RB_BTN_STATUS_PANE").Read(status);
        ParseStyleRibbonProgress(status);
    }
    ReadStyleSectionImages(reader, L"BORDERS",
                           {
                               {L"QAT", ribbonQatBorderRenderer, L"RB_BRD_QAT"},
                               {L"FLOATY", ribbonFloatyBorderRenderer, L"RB_BRD_FLOATY"},
                               {L"PANEL", ribbonPanelBorderRenderer, L"RB_BRD_PNL"},
                           });
    ParseRibbonKeyTip(reader);
    CLxTagManager hyperlink;
    if (reader.ExcludeSection(L"HYPERLINK", hyperlink)) {
        hyperlink.ReadFields({
            {L"Inactive", ribbonHyperlinkInactiveColor},
            {L"Active", ribbonHyperlinkActiveColor},
            {L"StatusbarInactive", ribbonStatusHyperlinkInactiveColor},
            {L"StatusbarActive", ribbonStatusHyperlinkActiveColor},
        });
    }
}

// Gives the panel and edit colours their defaults, then lets the PANEL section override them. The
// defaults come before the test for the section, so a style without one still ends up with usable
// colours instead of the marker.
void CLxVisualManager2007::ParseRibbonPanelImages(CLxTagManager& ribbon)
{
    ribbonPanelCaptionTextNormalColor = toolbarTextNormalColor;
    ribbonPanelCaptionTextHighlightedColor = toolbarTextHighlightedColor;
    ribbonEditNormalColor = G().barLightColor;
    ribbonEditHighlightedColor = G().windowColor;
    ribbonEditDisabledColor = G().btnFaceColor;
    // This copies the default and not the style's value, because the EDIT section is read further
    // down. A style that changes Highlighted alone leaves Pressed at the window colour.
    ribbonEditPressedColor = ribbonEditHighlightedColor;
    ribbonEditBorderNormalColor = editBorderNormalColor;
    ribbonEditBorderHighlightedColor = editBorderHighlightedColor;
    ribbonEditBorderDisabledColor = editBorderDisabledColor;
    ribbonEditBorderPressedColor = editBorderHighlightedColor;
    ribbonEditSelectionColor = editSelectionColor;
    CLxTagManager panel;
    if (!ribbon.ExcludeSection(L"PANEL", panel))
        return;
    ReadStyleSectionImages(panel, L"BACK",
                           {
                               {L"TOP", ribbonPanelBackTopRenderer, L"RB_PNL_BACK_T"},
                               {L"BOTTOM", ribbonPanelBackBottomRenderer, L"RB_PNL_BACK_B"},
                           });
    CLxTagManager caption;
    if (panel.ExcludeSection(L"CAPTION", caption)) {
        StyleImage(L"LAUNCH_BTN", ribbonLaunchButtonRenderer, L"RB_BTN_LAUNCH").Read(caption);
        // The launch icons are a set of images and not a renderer, so they are scaled by their own
        // call, again only after they were read.
        if (StyleImage(L"LAUNCH_ICON", ribbonLaunchIconImages, L"RB_BTN_LAUNCH_ICON").Read(caption))
            ribbonLaunchIconImages.ScaleImages(G().GetRibbonImageScale());
        caption.ReadFields({
            {L"TextNormal", ribbonPanelCaptionTextNormalColor},
            {L"TextHighlighted", ribbonPanelCaptionTextHighlightedColor},
        });
    }
    StyleImage(L"QAT", ribbonQatPanelRenderer, L"RB_PNL_QAT").Read(panel);
    CLxTagManager buttons;
    if (panel.ExcludeSection(L"BUTTONS", buttons)) {
        // The grouped split buttons' images are named RB_BTN_GMENU_*: named RB_BTN_GRPMENU_*, they sort before
        // RB_BTN_GRP_S and RB_BTN_GRP_SEPARATOR in the resource compiler's order but after them in the loader's
        // lookup, which then misses RB_BTN_GRP_SEPARATOR.
        ReadStyleImages(buttons,
                        {
                            {L"BUTTON_GROUP_S", ribbonButtonGroupSingleRenderer, L"RB_BTN_GRP_S"},
                            {L"BUTTON_GROUP_F", ribbonButtonGroupFirstRenderer, L"RB_BTN_GRP_F"},
                            {L"BUTTON_GROUP_M", ribbonButtonGroupMiddleRenderer, L"RB_BTN_GRP_M"},
                            {L"BUTTON_GROUP_L", ribbonButtonGroupLastRenderer, L"RB_BTN_GRP_L"},
                            {L"BUTTON_GROUPMENU_F_C", ribbonButtonGroupMenuRenderers[0][0], L"RB_BTN_GMENU_F_C"},
                            {L"BUTTON_GROUPMENU_F_M", ribbonButtonGroupMenuRenderers[0][1], L"RB_BTN_GMENU_F_M"},
                            {L"BUTTON_GROUPMENU_M_C", ribbonButtonGroupMenuRenderers[1][0], L"RB_BTN_GMENU_M_C"},
                            {L"BUTTON_GROUPMENU_M_M", ribbonButtonGroupMenuRenderers[1][1], L"RB_BTN_GMENU_M_M"},
                            {L"BUTTON_GROUPMENU_L_C", ribbonButtonGroupMenuRenderers[2][0], L"RB_BTN_GMENU_L_C"},
                            {L"BUTTON_GROUPMENU_L_M", ribbonButtonGroupMenuRenderers[2][1], L"RB_BTN_GMENU_L_M"},
                            {L"BUTTON_MENU_H_C", ribbonButtonMenuRenderers[0][0], L"RB_BTN_MENU_H_C"},
                            {L"BUTTON_MENU_H_M", ribbonButtonMenuRenderers[0][1], L"RB_BTN_MENU_H_M"},
                            {L"BUTTON_MENU_V_C", ribbonButtonMenuRenderers[1][0], L"RB_BTN_MENU_V_C"},
                            {L"BUTTON_MENU_V_M", ribbonButtonMenuRenderers[1][1], L"RB_BTN_MENU_V_M"},
                            {L"BUTTON_NORMAL_B", ribbonButtonNormalBigRenderer, L"RB_BTN_NORMAL_B"},
                            {L"BUTTON_DEFAULT_ICON", ribbonDefaultButtonIconRenderer, L"RB_BTN_DEF_ICON"},
                            {L"BUTTON_DEFAULT_QAT_ICON", ribbonDefaultQatButtonIconRenderer, L"RB_BTN_DEF_QAT_ICON"},
                            {L"BUTTON_DEFAULT_QAT", ribbonDefaultQatButtonRenderer, L"RB_BTN_DEF_QAT"},
                            {L"BUTTON_DEFAULT_IMAGE", ribbonDefaultButtonImages, L"RB_BTN_DEF_IMAGE"},
                            {L"BUTTON_DEFAULT", ribbonDefaultButtonRenderer, L"RB_BTN_DEF"},
                        });
        // A full image for the quick access button takes precedence over the icon strip, so the
        // strip is dropped when both were read. DrawRibbonDefaultPanelButton tests the two in the
        // same order.
        if (ribbonDefaultQatButtonRenderer.IsValid())
            ribbonDefaultQatButtonIconRenderer.CleanUp();
        if (StyleImage(L"BUTTON_RADIO", ribbonRadioButtonRenderer, L"RB_BTN_RADIO").Read(buttons))
            ribbonRadioButtonRenderer.Scale(G().GetRibbonImageScale());
        ReadStyleImages(buttons, {
                                     {L"BUTTON_PNL_T", ribbonPaletteButtonRenderers[0], L"RB_BTN_PALETTE_T"},
                                     {L"BUTTON_PNL_M", ribbonPaletteButtonRenderers[1], L"RB_BTN_PALETTE_M"},
                                     {L"BUTTON_PNL_B", ribbonPaletteButtonRenderers[2], L"RB_BTN_PALETTE_B"},
                                 });
    }
    CLxTagManager edit;
    if (panel.ExcludeSection(L"EDIT", edit)) {
        edit.ReadFields({
            {L"Normal", ribbonEditNormalColor},
            {L"Highlighted", ribbonEditHighlightedColor},
            {L"Disabled", ribbonEditDisabledColor},
            {L"Pressed", ribbonEditPressedColor},
            {L"BorderNormal", ribbonEditBorderNormalColor},
            {L"BorderHighlighted", ribbonEditBorderHighlightedColor},
            {L"BorderDisabled", ribbonEditBorderDisabledColor},
            {L"BorderPressed", ribbonEditBorderPressedColor},
        });
        edit.ReadColor(L"Selection", ribbonEditSelectionColor);
    }
}

// Reads what panels and categories look like when they belong to a context colour. The text
// colours start as copies of the ordinary panel's, so ParseRibbonPanelImages has to run first:
// before it, the caption colours still hold the marker.
void CLxVisualManager2007::ParseRibbonContextImages(CLxTagManager& ribbon)
{
    ribbonContextPanelTextNormalColor = ribbonPanelTextNormalColor;
    ribbonContextPanelTextHighlightedColor = ribbonPanelTextHighlightedColor;
    ribbonContextPanelCaptionTextNormalColor = ribbonPanelCaptionTextNormalColor;
    ribbonContextPanelCaptionTextHighlightedColor = ribbonPanelCaptionTextHighlightedColor;
    CLxTagManager context;
    // Without the section the context renderers stay empty. DrawRibbonPanel then paints no back
    // for a context panel and returns the text colour copied above.
    if (!ribbon.ExcludeSection(L"CONTEXT", context))
        return;
    CLxTagManager contextCategory;
    if (context.ExcludeSection(L"CATEGORY", contextCategory))
        ParseRibbonContextCategories(contextCategory);
    CLxTagManager contextPanel;
    if (context.ExcludeSection(L"PANEL", contextPanel)) {
        ReadStyleSectionImages(contextPanel, L"BACK",
                               {
                                   {L"TOP", ribbonContextPanelBackTopRenderer, L"RB_CTX_PNL_BACK_T"},
                                   {L"BOTTOM", ribbonContextPanelBackBottomRenderer, L"RB_CTX_PNL_BACK_B"},
                               });
        CLxTagManager contextCaption;
        if (contextPanel.ExcludeSection(L"CAPTION", contextCaption)) {
            contextCaption.ReadFields({
                {L"TextNormal", ribbonContextPanelCaptionTextNormalColor},
                {L"TextHighlighted", ribbonContextPanelCaptionTextHighlightedColor},
            });
        }
        contextPanel.ReadFields({
            {L"TextNormal", ribbonContextPanelTextNormalColor},
            {L"TextHighlighted", ribbonContextPanelTextHighlightedColor},
        });
    }
    StyleImage(L"SEPARATOR", ribbonContextSeparatorRenderer, L"RB_CTX_SEPARATOR").Read(context);
}

// One set of records serves all seven context colours. The image layout and text colours are read
// once, then applied to each colour with a different resource name.
void CLxVisualManager2007::ParseRibbonContextCategories(CLxTagManager& contextCategory)
{
    // Index 0 is the back, 1 the tab, 2 the caption and 3 the default button. The suffixes and the
    // targets below use the same numbering, so all of them must be reordered together, although
    // the records are read in another order.
    DIRU_RENDERER_PARAMS params[4];
    BOOL present[4] = {};
    CLxTagManager tab;
    // A context tab without colours of its own uses those of the ordinary tabs, so these must be
    // known by the time this runs.
    COLORREF tabColors[3] = {ribbonCategoryTabTextNormalColor, ribbonCategoryTabTextHighlightedColor,
                             ribbonCategoryTabTextActiveColor};
    if (contextCategory.ExcludeSection(L"TAB", tab)) {
        present[1] = tab.ReadControlRendererParams(L"BUTTON", params[1]);
        tab.ReadFields(
            {{L"TextNormal", tabColors[0]}, {L"TextHighlighted", tabColors[1]}, {L"TextActive", tabColors[2]}});
    }
    COLORREF captionColor = ribbonCategoryTabTextNormalColor;
    CLxTagManager caption;
    if (contextCategory.ExcludeSection(L"CAPTION", caption)) {
        present[2] = caption.ReadControlRendererParams(L"BACK", params[2]);
        caption.ReadColor(L"TextNormal", captionColor);
    }
    // The outer BACK is read after the CAPTION section has been handled, as that section holds a
    // record with the same tag.
    present[0] = contextCategory.ReadControlRendererParams(L"BACK", params[0]);
    present[3] = contextCategory.ReadControlRendererParams(L"BUTTON_DEFAULT", params[3]);
    static const LPCTSTR prefixes[7] = {L"RB_CTX_R_", L"RB_CTX_O_", L"RB_CTX_Y_", L"RB_CTX_G_",
                                        L"RB_CTX_B_", L"RB_CTX_I_", L"RB_CTX_V_"};
    static const LPCTSTR suffixes[4] = {L"CAT_BACK", L"CAT_TAB", L"CAT_CAPTION", L"BTN_DEF"};
    // The position in the prefix list is the context colour less one. The drawing methods index
    // the records in the same way, so colour 1 is drawn with the RB_CTX_R_ images and colour 7
    // with the RB_CTX_V_ images.
    for (int c = 0; c < 7; c++) {
        RibbonContextCategory& record = ribbonContextCategories[c];
        CLxControlRenderer* targets[4] = {&record.backRenderer, &record.tabRenderer, &record.captionRenderer,
                                          &record.defaultButtonRenderer};
        for (int i = 0; i < 4; i++) {
            // Without its record a renderer would load the named strip with an empty image rectangle: valid, yet
            // drawing nothing in place of the look's plain drawing. It stays empty instead.
            if (!present[i])
                continue;
            // Only the name changes from one colour to the next, so the parameters are reused and
            // the name is overwritten on each pass. For c = 0 and i = 1 it is built from RB_CTX_R_
            // and CAT_TAB, for c = 1 from RB_CTX_O_ and CAT_TAB.
            params[i].resourceName = MakeImageResourceName(prefixes[c]) + suffixes[i];
            targets[i]->Create(params[i]);
        }
        record.tabTextNormalColor = tabColors[0];
        record.tabTextHighlightedColor = tabColors[1];
        record.tabTextActiveColor = tabColors[2];
        record.categoryCaptionTextColor = captionColor;
    }
}

// Reads the key tip's image and its two text colours, then fills in the colours that the style
// left out. Without a KEYTIP section the method returns before the fallbacks, and both colours
// keep the marker.
void CLxVisualManager2007::ParseRibbonKeyTip(CLxTagManager& ribbon)
{
    CLxTagManager keyTip;
    if (!ribbon.ExcludeSection(L"KEYTIP", keyTip))
        return;
    StyleImage(L"BACK", ribbonKeyTipRenderer, L"RB_KEYTIP_BACK").Read(keyTip);
    keyTip.ReadFields({{L"TextNormal", ribbonKeyTipTextColor}, {L"TextDisabled", ribbonKeyTipTextDisabledColor}});
    BOOL fromSystem = FALSE;
    // The fallbacks go in order: the style's colour, then the tooltip colour if there are tooltip
    // settings and it is set, then the system's tooltip text colour.
    if (ribbonKeyTipTextColor == kRibbonNone) {
        if (hasToolTipSettings && toolTipSettings.colorText != kRibbonNone) {
            ribbonKeyTipTextColor = toolTipSettings.colorText;
        } else {
            ribbonKeyTipTextColor = ::GetSysColor(COLOR_INFOTEXT);
            fromSystem = TRUE;
        }
    }
    // This must follow the choice above because it may mix from the colour found there. When the
    // text colour came from the system, the grey text colour goes with it. Otherwise the disabled
    // colour is the text colour mixed with the window colour at 50.
    if (ribbonKeyTipTextDisabledColor == kRibbonNone)
        ribbonKeyTipTextDisabledColor =
            fromSystem ? G().grayTextColor : CLxDrawManager::MixColors(ribbonKeyTipTextColor, G().windowColor, 50);
}

// ---- Caption, application button and menu ----

void CLxVisualManager2007::DrawRibbonCaption(CDC* pDC, CWnd* ribbonBar, CRect rect, CRect textRect)
{
    // The caption is painted from back to front: background, toolbar box, icon, then text. The
    // icon step may move the left edge of the text, so the text has to come last. Without a parent
    // window there is nothing to take the title, icon and active state from, and the base class
    // draws instead.
    CWnd* frame = RibbonCaptionFrame(ribbonBar);
    if (!CanDraw() || frame == nullptr) {
        CLxVisualManager::DrawRibbonCaption(pDC, ribbonBar, rect, textRect);
        return;
    }
    const LxRibbonBarLook bar = ReadRibbonBar(ribbonBar);
    const BOOL active = IsFrameActive(frame);
    const BOOL onGlass = bar.captionOnGlass;
    // Tab style counts if either the bar or this look asks for it. It replaces the toolbar's box
    // with separator lines and also stops the text from being centred.
    const BOOL tabStyle = bar.tabStyleMainButton || IsRibbonMainButtonTabStyle();
    // The rectangle is widened before the background is filled, and the icon's position is
    // measured from the widened left edge as well.
    WidenRibbonCaption(frame, rect);
    const CRect& toolbar = bar.quickAccessRect;
    // Four conditions must hold: bit 2 of the state is clear, the toolbar sits above the ribbon,
    // its rectangle has a width, and it has more than one element. Style 10 accepts a single
    // element too.
    const BOOL toolbarOnCaption = (bar.state & 2) == 0 && bar.quickAccessOnTop && toolbar.left < toolbar.right &&
                                  (bar.quickAccessCount > 1 || styleType == 10);
    // When the toolbar's rectangle is inverted, the text starts one pixel past its left edge: left
    // 40 and right 0 give 41. Equal edges leave the text where it was.
    if (toolbar.left > toolbar.right)
        textRect.left = toolbar.left + 1;
    // On glass no background is painted, as it would cover the composed frame that is meant to
    // show through.
    if (!onGlass) {
        // Styles from 20 upwards have the whole caption as an image, with state 0 for an active
        // frame and 1 for an inactive one. Older styles fill the inside with a gradient and use
        // the image for the border alone.
        if (styleType > 19) {
            captionBorderRenderer.Draw(pDC, rect, active ? 0 : 1);
        } else {
            CRect inner = rect;
            const CRect sides = captionBorderRenderer.GetParams().sideSizes;
            inner.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);
            CLxDrawManager dm(*pDC);
            // The colours run start, finish, finish, start, split at 50, so the second half
            // mirrors the first and both meet in the finish colour.
            dm.FillSplitGradient(inner, active ? captionActiveStartColor : captionInactiveStartColor,
                                 active ? captionActiveFinishColor : captionInactiveFinishColor,
                                 active ? captionActiveFinishColor : captionInactiveFinishColor,
                                 active ? captionActiveStartColor : captionInactiveStartColor, TRUE, 50);
            captionBorderRenderer.DrawFrame(pDC, rect, active ? 0 : 1);
        }
    }
    CLxControlRenderer& box = onGlass ? ribbonCaptionQatGlassRenderer : ribbonCaptionQatRenderer;
    // A style without the box's image draws neither the box nor the lines that stand in for it.
    if (toolbarOnCaption && box.IsValid()) {
        if (tabStyle) {
            // The tab-style button leaves the toolbar without a box: a line on each side of it instead.
            CRect line(toolbar.left - 2, toolbar.top + 3, toolbar.left, toolbar.bottom - 5);
            DrawSeparatorLines(pDC, line, toolbarBottomLineLightPen, whitePen, FALSE);
            // The second line is placed from the left edge of the text, so it has to be drawn
            // before the icon below can push that edge to the right.
            line = CRect(textRect.left - 6, toolbar.top + 3, textRect.left - 4, toolbar.bottom - 5);
            DrawSeparatorLines(pDC, line, toolbarBottomLineLightPen, whitePen, FALSE);
        } else {
            // The box starts left of the toolbar by its corner size less two pixels: with the
            // toolbar at 50 and a corner of 15 it starts at 37. On the right it reaches past the
            // toolbar by the width that GetRibbonQATExtraWidth reports.
            CRect area(toolbar.left + 2 - box.GetParams().cornerSizes.left, toolbar.top - 1,
                       bar.quickAccessRight + GetRibbonQATExtraWidth() + 1, toolbar.bottom + 1);
            // The top is raised if the box would be lower than its image, so that the image is not
            // squeezed. A box from 9 to 29 with a 24 pixel image starts at 29 - 24 = 5. A taller
            // box keeps its own top.
            area.top = std::min<int>(area.top, area.bottom - box.GetParams().imageRect.Height());
            if (onGlass) {
                area.left++;
                area.top += G().dpiScale == 1.0 ? 1 : -2;
                area.right -= ::GetSystemMetrics(SM_CXFRAME) / 2;
            }
            box.Draw(pDC, area, active ? 0 : 1);
        }
    }
    // The text rectangle is passed by reference, and the icon moves its left edge to clear itself.
    // With an icon margin of 10 the icon stands 10 / 2 + 2 = 7 pixels inside the widened caption.
    if ((bar.state & 2) != 0 || bar.showIcon)
        DrawRibbonCaptionIcon(pDC, frame, rect.left + bar.iconMargin / 2 + 2, rect, textRect, onGlass);
    DrawRibbonCaptionTexts(pDC, frame, textRect, active, onGlass, IsRibbonCaptionTextCentered() && !tabStyle);
}

// Returns the ribbon bar's parent, or null if there is no bar, no parent or no window behind the
// parent. The caller therefore has one test to make before using the frame.
CWnd* CLxVisualManager2007::RibbonCaptionFrame(CWnd* ribbonBar)
{
    CWnd* frame = ribbonBar != nullptr ? ribbonBar->GetParent() : nullptr;
    return frame != nullptr && frame->GetSafeHwnd() != nullptr ? frame : nullptr;
}

// Extends the caption over the window borders at the left, top and right, but not downwards, where
// the ribbon follows. Borders of 8 by 8 turn (0, 0, 500, 30) into (-8, -8, 508, 30).
void CLxVisualManager2007::WidenRibbonCaption(CWnd* frame, CRect& rect)
{
    CSize borders = g_globalUtils.GetWindowBorders(frame);
    // A frame without borders of its own takes those of its top-level frame. One non-zero
    // dimension is enough to keep the frame's own values.
    if (borders.cx == 0 && borders.cy == 0 && frame->GetTopLevelFrame() != nullptr)
        borders = g_globalUtils.GetWindowBorders(frame->GetTopLevelFrame());
    rect.InflateRect(borders.cx, borders.cy, borders.cx, 0);
}

// Draws the frame's small icon and moves the text out of its way. If the frame has no icon, the
// method leaves the text rectangle untouched, so no gap appears.
void CLxVisualManager2007::DrawRibbonCaptionIcon(CDC* pDC, CWnd* frame, int left, const CRect& rect, CRect& textRect,
                                                 BOOL onGlass)
{
    BOOL destroyIcon = FALSE;
    HICON icon = g_globalUtils.GetWindowSmallIcon(frame, destroyIcon);
    if (icon == nullptr)
        return;
    const CSize iconSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    // Centres the icon vertically without letting it rise above the caption. A 16 pixel icon in a
    // height of 30 starts 7 pixels down. In a height of 12 the offset would be -2, and the icon
    // starts at the top instead.
    int top = std::max<int>(rect.top, rect.top + (rect.Height() - iconSize.cy) / 2);
    if (G().IsCompositionEnabled() && IsDwmCompositionEnabled())
        top += 2;
    const CRect iconRect(CPoint(left, top), iconSize);
    // Plain GDI drawing does not look after the alpha values that a composed frame needs, so the
    // icon takes a separate path on glass.
    if (onGlass)
        G().DrawComposedIcon(themeWindow, pDC, icon, iconRect);
    else
        ::DrawIconEx(pDC->GetSafeHdc(), iconRect.left, iconRect.top, icon, iconSize.cx, iconSize.cy, 0, nullptr,
                     DI_NORMAL);
    // The text keeps at least 4 pixels from the icon. The maximum means that this can push the
    // text to the right but not pull it back over the toolbar.
    textRect.left = std::max<int>(textRect.left, iconRect.right + 4);
    // The flag tells whether the icon was handed over to us. An icon that still belongs to the
    // window or its class must not be destroyed, and one that was handed over would leak if it
    // were not.
    if (destroyIcon)
        ::DestroyIcon(icon);
}

// Splits the frame's caption into title and document name and draws both in the caption font. All
// options are settled here from the frame and the system, and DrawCaptionText receives them
// together.
void CLxVisualManager2007::DrawRibbonCaptionTexts(CDC* pDC, CWnd* frame, CRect textRect, BOOL active, BOOL onGlass,
                                                  BOOL centred)
{
    CString title;
    CString document;
    BOOL prefix = FALSE;
    SplitCaptionText(frame, title, document, prefix);
    int glow = 10;
    COLORREF glowColor = kRibbonNone;
    // For a maximised window on systems before Windows 7 the glow is switched off and white is
    // passed as its colour. In all other cases the glow size is 10 and the colour is left unset.
    if (frame->IsZoomed() && !G().isWin7OrLater) {
        glow = 0;
        glowColor = RGB(255, 255, 255);
    }
    const BOOL rightToLeft = (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CFont* font = GetFrameCaptionFont();
    ObjectSelector selectedFont(pDC->GetSafeHdc(), font != nullptr ? font->GetSafeHandle() : nullptr);
    DrawCaptionText(pDC, textRect, title, document, prefix, active, rightToLeft, centred, onGlass, glow, glowColor);
}

BOOL CLxVisualManager2007::IsRibbonCaptionTextCentered()
{
    return CanDraw() ? captionTextCentered : CLxVisualManager::IsRibbonCaptionTextCentered();
}

// The width that the toolbar box takes up beyond the toolbar itself, which is the right side of
// its image. DrawRibbonCaption uses the same value for the box's right edge, so the room reserved
// and the room painted agree.
int CLxVisualManager2007::GetRibbonQATExtraWidth()
{
    return CanDraw() && ribbonCaptionQatRenderer.IsValid() ? ribbonCaptionQatRenderer.GetParams().sideSizes.right : 0;
}

void CLxVisualManager2007::DrawRibbonCaptionButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonCaptionButton(pDC, button);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(button);
    // The numbering here differs from that of the ribbon's own images: 1 is a hot button that has
    // the focus and 2 one that is merely hot. Focus without highlight or press stays at 0.
    int state = 0;
    if (look.highlighted || look.pressed)
        state = look.focused ? 1 : 2;
    DrawCaptionSystemButton(pDC, look.rect, look.systemCommand, state, FALSE, look.onActiveCaption, look.ofMdiChild,
                            TRUE);
}

// Paints a back for one kind of group, the quick access toolbar below the ribbon. For other groups
// it draws nothing. The marker it returns means that no text colour is set here.
COLORREF CLxVisualManager2007::DrawRibbonButtonsGroup(CDC* pDC, CLxBaseRibbonElement* group, CRect rect, int a1, int a2,
                                                      int a3)
{
    if (!CanDraw())
        return CLxVisualManager2003::DrawRibbonButtonsGroup(pDC, group, rect, a1, a2, a3);
    const LxRibbonElementLook look = ReadRibbonElement(group);
    if (!look.quickAccessToolbar || !ribbonQatPanelRenderer.IsValid() || look.ribbonBar == nullptr)
        return kRibbonNone;
    // Above the ribbon the toolbar's box is the caption's.
    const LxRibbonBarLook bar = ReadRibbonBar(look.ribbonBar);
    if ((bar.state & 2) == 0 && !bar.quickAccessOnTop)
        ribbonQatPanelRenderer.Draw(pDC, rect, 0);
    return kRibbonNone;
}

// Draws the application button in image 0 for normal, 1 for hot and 2 for pressed. Focus by itself
// is not enough for a change: a button that has the focus but is neither highlighted nor pressed
// stays at 0.
void CLxVisualManager2007::DrawRibbonMainButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonMainButton(pDC, button);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(button);
    BOOL hot = look.highlighted || look.pressed;
    BOOL pressedLook = look.focused;
    // While its menu is open the button has to look pressed wherever the mouse is, so both flags
    // are forced and the index becomes 2.
    if (look.droppedDown)
        hot = pressedLook = TRUE;
    const int index = hot ? (pressedLook ? 2 : 1) : 0;
    // In tab style the round image does not apply, and the button borrows the image of a single
    // grouped button with the same index.
    if (IsRibbonMainButtonTabStyle() || look.mainButtonAsTab) {
        ribbonButtonGroupSingleRenderer.Draw(pDC, look.rect, index);
        return;
    }
    CRect rect = look.rect;
    rect.OffsetRect(1, -1);
    const CSize image = ribbonMainButtonRenderer.GetParams().imageRect.Size();
    // The image is centred at its own size if it fits both ways and is right for the current
    // scale: either the scale is 1.0 or the image was scaled when it was read. Otherwise it is
    // stretched, as an unscaled image would look too small at a higher scale.
    const BOOL fits = rect.Width() >= image.cx && rect.Height() >= image.cy &&
                      (G().GetRibbonImageScale() == 1.0 || ribbonMainButtonRenderer.IsScaled());
    if (fits)
        ribbonMainButtonRenderer.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter, index);
    else
        ribbonMainButtonRenderer.FillInterior(pDC, rect, ImageAlignHorzStretch, ImageAlignVertStretch, index);
}

// The points are places on the device context where the text will stand. The callers below paint
// the background first and ask afterwards, since the answer depends on what is already there.
COLORREF CLxVisualManager2007::ReadableTextColor(CDC* pDC, COLORREF text, std::initializer_list<CPoint> points)
{
    return lxlook::ReadableTextColor(pDC, text, points);
}

COLORREF CLxVisualManager2007::DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption)
{
    const LxRibbonElementLook look = ReadRibbonElement(caption);
    if (!CanDraw() || caption == nullptr || look.contextColor < 1 || look.contextColor > 7)
        return CLxVisualManager2003::DrawRibbonContextCaption(pDC, caption);
    // Context colours run from 1 to 7 and the records from 0 to 6. The range test above is what
    // keeps this index inside the array, and a colour of 0 goes to the base class.
    RibbonContextCategory& context = ribbonContextCategories[look.contextColor - 1];
    context.captionRenderer.Draw(pDC, look.rect, 0);
    if (look.separatorWidth > 0 && !look.contextTabRect.IsRectEmpty()) {
        const CRect line(look.rect.left, look.contextTabRect.top, look.separatorWidth, look.contextTabRect.bottom);
        ribbonContextSeparatorRenderer.DrawFrame(pDC, line, 0);
    }
    // Black or white where the set's colour would not stand out from the caption art (issue 84, item 8: a
    // context caption light on light green in the Black styles).
    const CRect& r = look.rect;
    return ReadableTextColor(
        pDC, context.categoryCaptionTextColor,
        {CPoint(r.left + 4, r.CenterPoint().y), r.CenterPoint(), CPoint(r.right - 4, r.CenterPoint().y)});
}

// Styles below 20 have no frame around the main panel, and the method leaves them without one.
void CLxVisualManager2007::DrawRibbonMainPanelFrame(CDC* pDC, CLxRibbonPanel* panel, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonMainPanelFrame(pDC, panel, rect);
        return;
    }
    if (styleType < 20)
        return;
    // The rectangle grows by the image's lower border, so that border lies below the given area
    // instead of over its last rows. A bottom of 200 and a border of 4 give 204.
    rect.bottom += ribbonMainPanelBorderRenderer.GetParams().sideSizes.bottom;
    ribbonMainPanelBorderRenderer.DrawFrame(pDC, rect, 0);
}

void CLxVisualManager2007::FillRibbonMainPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::FillRibbonMainPanel(pDC, panel, rect);
        return;
    }
    pDC->FillRect(rect, &brMenuBackground);
}

// Fills the area of the button column two pixels wider than given, then draws a separator in its
// first two columns. The separator has to come second, or the fill would cover it.
void CLxVisualManager2007::FillRibbonMainPanelButtonsArea(CDC* pDC, CLxRibbonPanel* panel, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::FillRibbonMainPanelButtonsArea(pDC, panel, rect);
        return;
    }
    rect.right += 2;
    pDC->FillRect(rect, &ribbonMainBackBrush);
    CRect line = rect;
    line.right = line.left + 2;
    DrawStandardSeparator(pDC, line, FALSE);
}

// ---- Categories, tabs, panels ----

COLORREF CLxVisualManager2007::DrawRibbonLine(CDC* pDC, int reserved, int x1, int y, int x2, int reserved2)
{
    if (!CanDraw())
        return CLxVisualManager::DrawRibbonLine(pDC, reserved, x1, y, x2, reserved2);
    // No line is painted in this look. The caller just receives the colour of the ordinary tab
    // text.
    return ribbonCategoryTabTextNormalColor;
}

// Chooses one of several backgrounds for a category, and the order of the tests matters. A plain
// background wins over everything, then the popup cases are settled, and the rest is the
// category's image drawn through its cache.
void CLxVisualManager2007::FillRibbonCategory(CDC* pDC, CLxRibbonCategory* category, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::FillRibbonCategory(pDC, category, rect);
        return;
    }
    const LxRibbonCategoryLook look = ReadRibbonCategory(category);
    if (look.plainBackground) {
        CLxDrawManager dm(*pDC);
        dm.FillGradient(rect, toolbarGradientDarkColor, toolbarGradientLightColor, TRUE);
        return;
    }
    CLxControlRenderer* renderer = &ribbonCategoryBackRenderer;
    CLxBitmapCache* cache = &ribbonCategoryBackCache;
    // Renderer and cache are switched together, since a bitmap of the context colour must not end
    // up in the ordinary cache under the same size. A category shown by the quick access toolbar
    // keeps the ordinary back even if it has a context colour.
    if (look.contextColor >= 1 && look.contextColor <= 7 && !look.shownByQuickAccess) {
        renderer = &ribbonContextCategories[look.contextColor - 1].backRenderer;
        cache = &ribbonContextCategories[look.contextColor - 1].backCache;
    }
    // A minimised ribbon's popup, which has no border, fills the part that reaches past its edges with the bars'
    // gradient and nothing more.
    if (look.shownInPopup && (rect.left < 0 || rect.top < 0)) {
        CLxDrawManager dm(*pDC);
        dm.FillGradient(rect, barGradientStartColor, barGradientEndColor, TRUE);
        return;
    }
    // The back of a collapsed panel's popup: the older styles show the page's inside only, the newer ones reach
    // under the popup's panel border.
    if (look.shownInPanelPopup) {
        if (styleType < 20) {
            renderer->FillInteriorStretched(pDC, rect, 0);
            return;
        }
        // The area grows by the border's sides, so that the image's own edges fall under the
        // border that surrounds the popup.
        if (ribbonPanelBorderRenderer.IsValid())
            rect.InflateRect(&ribbonPanelBorderRenderer.GetParams().sideSizes);
    }
    DrawRibbonCached(pDC, *cache, *renderer, rect, 0, TRUE);
}

void CLxVisualManager2007::DrawRibbonCategoryScroll(CDC* pDC, CLxBaseRibbonElement* scrollButton)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawRibbonCategoryScroll(pDC, scrollButton);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(scrollButton);
    int index = 0;
    // Highlight and focus together give image 2, either one alone gives 1, and neither gives 0.
    if (look.highlighted)
        index = look.focused ? 2 : 1;
    else if (look.focused)
        index = 1;
    BOOL left = look.scrollLeft;
    // The button's image is picked before the direction is flipped and the arrow after it. In a
    // right-to-left layout the button therefore keeps its own image while the arrow on it points
    // the other way. Moving the flip above this line would change both.
    ribbonPageButtonRenderers[left ? 0 : 1].Draw(pDC, look.rect, index);
    if (G().isRTL)
        left = !left;
    const int glyph = look.vertical ? (left ? 24 : 13) : (left ? 17 : 14);
    MenuGlyphImages::DrawCentered(pDC, glyph, look.rect, 0);
}

// Draws a category's tab and returns the colour for its text. The caller's active flag enters the
// image arithmetic, so it has to be exactly 0 or 1.
COLORREF CLxVisualManager2007::DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active)
{
    if (!CanDraw())
        return CLxVisualManager2003::DrawRibbonCategoryTab(pDC, tab, active);
    const LxRibbonElementLook look = ReadRibbonElement(tab);
    const BOOL minimized = (look.barOptions & 1) != 0;
    // In a minimised ribbon no page is open unless one has been dropped down, so no tab is shown
    // as active until then.
    if (minimized && !look.hasDroppedDownElement)
        active = FALSE;
    // Pressing counts as hot only in a minimised ribbon, where a tab opens a popup. While a popup
    // is open, tabs do not react to the mouse at all.
    const BOOL hot = (look.highlighted || (look.pressed && minimized)) && !look.hasDroppedDownElement;
    // Without focus the images are 0 for normal, 1 for hot, 3 for active and 4 for active and hot.
    // A tab that is hot and has the focus takes 1 + 0 + 1 = 2 when inactive and 1 + 1 + 1 = 3 when
    // active. Focus without hot changes nothing.
    const int index = look.focused && hot ? hot + active + 1 : hot + active * 3;
    CLxControlRenderer* renderer = &ribbonCategoryTabRenderer;
    COLORREF normal = ribbonCategoryTabTextNormalColor;
    COLORREF highlighted = ribbonCategoryTabTextHighlightedColor;
    COLORREF activeColor = ribbonCategoryTabTextActiveColor;
    // A context tab takes its renderer and all three text colours from its own record. The state
    // index and the rest of the drawing are the same as for an ordinary tab.
    if (look.contextColor >= 1 && look.contextColor <= 7) {
        RibbonContextCategory& context = ribbonContextCategories[look.contextColor - 1];
        renderer = &context.tabRenderer;
        normal = context.tabTextNormalColor;
        highlighted = context.tabTextHighlightedColor;
        activeColor = context.tabTextActiveColor;
    }
    CRect rect = look.rect;
    rect.bottom++;
    // The separator is tied to styles from 20 upwards that have its image. In any other case the
    // opacity stays 0, and both the shift of the left edge and the line are skipped.
    int opacity = 0;
    if (styleType > 19 && ribbonCategoryTabSeparatorRenderer.IsValid())
        opacity = look.tabSeparatorPercent;
    if (opacity > 0)
        rect.left++;
    renderer->Draw(pDC, rect, index);
    if (opacity > 0) {
        // The separator takes the one column just right of the tab. Each tab moves its own left
        // edge in by a pixel above, which leaves that column free when tabs stand side by side.
        const CRect line(rect.right, rect.top, rect.right + 1, rect.bottom);
        // Turns a percentage into an alpha value: 50 gives 50 * 255 / 100 = 127, and 100 gives
        // 255. Larger values are held at 255, as the cast to a byte would otherwise wrap them
        // round to a faint line.
        ribbonCategoryTabSeparatorRenderer.Draw(pDC, line, 0, (BYTE)std::min(255, opacity * 255 / 100));
    }
    // Without a colour for active tabs, the highlighted colour marks the active tab and a hot
    // inactive tab keeps the normal one. Once an active colour exists, the highlighted colour is
    // free to mark the hot tab.
    COLORREF text = active ? highlighted : normal;
    if (activeColor != kRibbonNone)
        text = active ? activeColor : (hot ? highlighted : normal);
    return ReadableTextColor(pDC, text, {CPoint(rect.left + 4, rect.CenterPoint().y), rect.CenterPoint()});
}

COLORREF CLxVisualManager2007::FillRibbonBackground(CDC* pDC, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManager::FillRibbonBackground(pDC, rect);
    CLxDrawManager dm(*pDC);
    dm.FillGradient(rect, toolbarGradientDarkColor, toolbarGradientLightColor, TRUE);
    PenSelector pen(*pDC, toolbarBottomLineColor);
    // The line runs down the last column inside the rectangle: a right edge of 200 puts it at x =
    // 199. It is drawn after the gradient, which would otherwise cover it.
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom);
    return GetRibbonTextColor();
}

COLORREF CLxVisualManager2007::GetRibbonTextColor()
{
    return CanDraw() ? ribbonPanelTextNormalColor : CLxVisualManager::GetRibbonTextColor();
}

// Paints a panel's back and returns the colour for its text. Several paths return a colour without
// painting a back, so a caller cannot conclude from the result that anything was drawn.
COLORREF CLxVisualManager2007::DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect captionRect)
{
    if (!CanDraw())
        return CLxVisualManagerXP::DrawRibbonPanel(pDC, panel, rect, captionRect);
    const LxRibbonPanelLook look = ReadRibbonPanel(panel);
    COLORREF text = ribbonPanelTextNormalColor;
    if (look.mainPanel) {
        if (look.backstage)
            return FillRibbonBackground(pDC, look.commandsRect);
        // The panel's image includes its border, so the rectangle is grown until the border lies
        // outside the content. GetRibbonPanelMenuBorderSize chooses the width by the same rule,
        // and the two must agree or the border would overlap the content or leave a gap.
        const int border = TabStyleMainButton(look.tabStyleMainButton)
                               ? ribbonMainPanelRenderer.GetParams().sideSizes.left
                               : GetPopupMenuBorderSize();
        rect.InflateRect(border, border);
        ribbonMainPanelRenderer.Draw(pDC, rect, 0);
        return text;
    }
    if (look.highlighted)
        text = ribbonPanelTextHighlightedColor;
    // With a tab-style button the panels have no back of their own. A visible panel gets a
    // separator two pixels wide just past its right edge, four pixels short at the top and bottom.
    if (TabStyleMainButton(look.tabStyleMainButton)) {
        if (look.visible) {
            const CRect line(rect.right, rect.top + 4, rect.right + 2, rect.bottom - 4);
            DrawSeparatorLines(pDC, line, toolbarBottomLineLightPen, whitePen, FALSE);
        }
        return text;
    }
    CLxControlRenderer* top = &ribbonPanelBackTopRenderer;
    CLxControlRenderer* bottom = &ribbonPanelBackBottomRenderer;
    CLxBitmapCache* topCache = &ribbonPanelBackTopCache;
    CLxBitmapCache* bottomCache = &ribbonPanelBackBottomCache;
    // The test is the one FillRibbonCategory makes, so panel and page change to the context look
    // together. Both renderers, both caches and the text colour are exchanged as a set.
    if (look.contextColor >= 1 && look.contextColor <= 7 && !look.shownByQuickAccess) {
        top = &ribbonContextPanelBackTopRenderer;
        bottom = &ribbonContextPanelBackBottomRenderer;
        topCache = &ribbonContextPanelBackTopCache;
        bottomCache = &ribbonContextPanelBackBottomCache;
        text = look.highlighted ? ribbonContextPanelTextHighlightedColor : ribbonContextPanelTextNormalColor;
    }
    // No back is drawn for a hidden panel, a caption without height or a style without the upper
    // image. The text colour is still valid for the panel's elements.
    if (!look.visible || captionRect.Height() <= 0 || !top->IsValid())
        return text;
    // A caption without height has already returned above, so an empty rectangle here is one
    // without width. The lower part then takes the height of its image instead of the caption's.
    const int bottomHeight = captionRect.IsRectEmpty() ? bottom->GetParams().imageRect.Height() : captionRect.Height();
    CRect topRect = rect;
    topRect.bottom -= bottomHeight;
    CRect bottomRect = rect;
    // The lower part starts where the upper one ends, so they meet without a gap or an overlap.
    // For a panel from 0 to 90 with a caption of 17 the upper part is 0 to 73 and the lower one 73
    // to 90.
    bottomRect.top = topRect.bottom;
    const int state = look.highlighted ? 1 : 0;
    DrawRibbonCached(pDC, *topCache, *top, topRect, state, TRUE);
    DrawRibbonCached(pDC, *bottomCache, *bottom, bottomRect, state, TRUE);
    // The body at its left margin, beside the elements the panel draws next.
    return ReadableTextColor(pDC, text,
                             {CPoint(topRect.left + 3, topRect.top + topRect.Height() / 3),
                              CPoint(topRect.left + 3, topRect.top + topRect.Height() * 2 / 3)});
}

// Writes the panel's name over the lower part that DrawRibbonPanel painted. That back has to be
// there first, because the text colour is checked against it. Main panels and panels without a
// name get no caption.
void CLxVisualManager2007::DrawRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonPanelCaption(pDC, panel, rect);
        return;
    }
    const LxRibbonPanelLook look = ReadRibbonPanel(panel);
    if (look.mainPanel || look.name.IsEmpty())
        return;
    // The name is centred in the space left of the launch button and moved one pixel up and left.
    // With the caption at (0, 70, 100, 87) and the button starting at 85, the text area becomes
    // (0, 70, 83, 85).
    if (!look.launchRect.IsRectEmpty()) {
        rect.right = look.launchRect.left;
        rect.DeflateRect(1, 1);
        rect.OffsetRect(-1, -1);
    } else {
        rect.DeflateRect(1, 1);
        // An odd width gives the area a true middle column to centre on. From (0, 70, 100, 87) the
        // deflated width is 98, so the right edge moves in to make it 97, and the result is (1,
        // 70, 98, 85).
        if (rect.Width() % 2 == 0)
            rect.right--;
        rect.OffsetRect(0, -1);
    }
    COLORREF color = look.highlighted ? ribbonPanelCaptionTextHighlightedColor : ribbonPanelCaptionTextNormalColor;
    // A tab-style button can ask for the panel's text colours in place of the caption's, but only
    // if the style has set that option.
    if (TabStyleMainButton(look.tabStyleMainButton) && tabStylePanelCaptionColors)
        color = look.highlighted ? ribbonPanelTextHighlightedColor : ribbonPanelTextNormalColor;
    color = ReadableTextColor(pDC, color, {CPoint(rect.left + 2, rect.CenterPoint().y), rect.CenterPoint()});
    const COLORREF oldColor = pDC->SetTextColor(color);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CString name = look.name;
    pDC->DrawText(name, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The mode and colour are put back because the device context is shared with whatever is drawn
    // after this.
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

void CLxVisualManager2007::DrawRibbonLaunchButton(CDC* pDC, CLxBaseRibbonElement* button, CLxRibbonPanel* panel)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonLaunchButton(pDC, button, panel);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(button);
    CRect rect = look.rect;
    // Styles from 20 upwards draw the button one pixel smaller at the right and bottom. The icon
    // is centred in the same reduced rectangle.
    if (styleType > 19) {
        rect.right--;
        rect.bottom--;
    }
    const BOOL hot = look.highlighted || look.pressed;
    int index = 0;
    // The disabled state is tested first, so highlight and focus do not affect it. The fourth icon
    // is used if the set has more than three, and the normal one otherwise.
    if (look.disabled)
        index = ribbonLaunchIconImages.GetCount() > 3 ? 3 : 0;
    else if (look.focused)
        index = hot ? 2 : 0;
    else if (hot)
        index = 1;
    if (ribbonLaunchButtonRenderer.IsValid())
        ribbonLaunchButtonRenderer.Draw(pDC, rect, index);
    ribbonLaunchIconImages.DrawInRect(pDC, rect, index, ImageAlignHorzCenter, ImageAlignVertCenter);
}

// Draws the button from back to front: face, frame or icon strip, then content. The content call
// comes last on each path so that image and text stay on top.
void CLxVisualManager2007::DrawRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonDefaultPanelButton(pDC, button);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(button);
    if (look.searchResult) {
        // A search result looks like a push button and skips the ordinary face. Highlight wins
        // over focus here, unlike in the other buttons, where the two combine.
        ribbonPushButtonRenderer.Draw(pDC, look.rect, look.highlighted ? 1 : look.focused ? 2 : 0);
        DrawRibbonDefaultPanelButtonContent(pDC, button);
        return;
    }
    FillRibbonButton(pDC, button);
    if (look.quickAccess) {
        if (ribbonDefaultQatButtonRenderer.IsValid()) {
            int index = 0;
            // An open menu shows the pressed image wherever the mouse is. Otherwise a button with
            // the focus is pressed only while highlighted, and without the focus either highlight
            // or press makes it hot.
            if (look.droppedDown)
                index = 2;
            else if (look.focused)
                index = look.highlighted ? 2 : 0;
            else if (look.highlighted || look.pressed)
                index = 1;
            ribbonDefaultQatButtonRenderer.Draw(pDC, look.rect, index);
        } else if (ribbonDefaultQatButtonIconRenderer.IsValid()) {
            CRect rect = look.rect;
            rect.DeflateRect(1, 0);
            const int image = ribbonDefaultQatButtonIconRenderer.GetParams().imageRect.Height();
            // A button lower than the strip's image shows the strip in half its own height, so
            // that it does not cover the whole face. With an image of 22, a button of 20 gives 10
            // and one of 24 gives 22. The strip is kept at the bottom edge.
            const int height = look.rect.Height() < image ? look.rect.Height() / 2 : image;
            rect.top = rect.bottom - height;
            ribbonDefaultQatButtonIconRenderer.Draw(pDC, rect, 0);
        }
    } else if (ribbonDefaultButtonIconRenderer.IsValid() && !look.compact) {
        // The icon frame is placed for the large button (41 pixels tall for a 16-pixel image); a compact copy, one
        // row of a popup list, would have it spill over the rows around it, so it shows only its face and image.
        const CSize image = look.imageRect.Size();
        // The frame extends 11 pixels past the image on each side and is centred on the button.
        // For a button from 0 to 60 and a 32 pixel image it starts at 30 - 16 - 11 = 3 and ends at
        // 57. With an image height of 16 it spans 3 to 41 from the top.
        const int left = (look.rect.left + look.rect.right) / 2 - image.cx / 2 - 11;
        const CRect frame(left, look.rect.top + 3, left + image.cx + 22, look.rect.top + 5 + image.cy + 20);
        ribbonDefaultButtonIconRenderer.Draw(pDC, frame, 0);
    }
    DrawRibbonDefaultPanelButtonContent(pDC, button);
}

void CLxVisualManager2007::FillRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement* button, CRect rect)
{
    if (!CanDraw() || !ribbonDefaultButtonIconRenderer.IsValid()) {
        CLxVisualManager::FillRibbonDefaultPanelButton(pDC, button, rect);
        return;
    }
    // The strip is held to the right edge at the width of its image, whatever the width of the
    // rectangle passed in.
    rect.left = rect.right - ribbonDefaultButtonIconRenderer.GetParams().imageRect.Width();
    ribbonDefaultButtonIconRenderer.Draw(pDC, rect, 0);
    CRect shadow = rect;
    shadow.OffsetRect(0, 1);
    // The same glyph is drawn twice, first one pixel lower in image state 3 and then in place in
    // state 0. The order matters, as the lower copy is meant to show only where the upper one
    // leaves it uncovered.
    MenuGlyphImages::DrawCentered(pDC, 0, shadow, 3);
    MenuGlyphImages::DrawCentered(pDC, 0, rect, 0);
}

// Finds how much border a popup needs for the kind of ribbon content it holds. Anything that is
// not a ribbon popup, a null menu included, goes to the base class.
int CLxVisualManager2007::GetRibbonPanelMenuBorderSize(CLxPopupMenu* menu)
{
    LxPopupMenuLook popup;
    LxRibbonPanelMenuBarLook bar;
    // The order of these tests matters: the menu must be non-null before it is read, and reading
    // it fills in the menu bar that the last test uses.
    if (!CanDraw() || menu == nullptr || !LxToolbarLookServices().ReadPopupMenu(menu, popup) ||
        !ReadRibbonPanelMenuBar(popup.menuBar, bar))
        return CLxVisualManager2003::GetRibbonPanelMenuBorderSize(menu);
    if (bar.mainPanel)
        return TabStyleMainButton(bar.tabStyleMainButton) ? ribbonMainPanelRenderer.GetParams().sideSizes.left
                                                          : GetPopupMenuBorderSize();
    // A gallery skips these cases and takes the ordinary menu border. For the others the first
    // match decides, so a quick access popup with its own border image uses it before category,
    // floaty or panel is looked at.
    if (!bar.gallery) {
        if (bar.quickAccess && ribbonQatBorderRenderer.IsValid())
            return ribbonQatBorderRenderer.GetParams().sideSizes.left;
        // In style 10 a quick access popup without a border image is not settled here. It goes on
        // to the tests below and ends at the ordinary menu border if none of them applies.
        if (bar.quickAccess && styleType != 10)
            return 0;
        if (bar.category)
            return 0;
        if (bar.floaty && ribbonFloatyBorderRenderer.IsValid())
            return ribbonFloatyBorderRenderer.GetParams().sideSizes.left;
        // A panel popup without a border image gets no border at all, so no space is kept for
        // something that is not drawn. Style 10 keeps the ordinary menu border instead.
        if (bar.panel && styleType != 10)
            return ribbonPanelBorderRenderer.IsValid() ? ribbonPanelBorderRenderer.GetParams().sideSizes.left : 0;
    }
    return GetPopupMenuBorderSize();
}

void CLxVisualManager2007::FillRibbonPanelMenuBar(CDC* pDC, CLxRibbonPanelMenuBar* menuBar, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::FillRibbonPanelMenuBar(pDC, menuBar, rect);
        return;
    }
    // The toolbar's border image also supplies the fill for its inside, stretched to the
    // rectangle. The gradient of the bars stands in when the style has no such image.
    if (ribbonQatBorderRenderer.IsValid()) {
        ribbonQatBorderRenderer.FillInteriorStretched(pDC, rect, 0);
        return;
    }
    CLxDrawManager dm(*pDC);
    dm.FillGradient(rect, barGradientStartColor, barGradientEndColor, TRUE);
}
