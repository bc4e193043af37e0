// CLxVisualManager2007: reading a style document's sections into the look's members.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/LookHelpers.h"

namespace {

using lxlook::G;
using lxlook::ReadStyleColorsOr;
using lxlook::ReadStyleImages;
using lxlook::ReadStyleSectionImages;
using lxlook::StyleImage;

// Marks a colour that the document has not given. RGB() leaves the top byte zero, so no colour
// made with it can equal this value. SetLoadDefaults replaces the mark in steps 3 and 9.
constexpr COLORREF kUnsetAlpha = 0xFF000000;

void RebuildStyleBrush(CBrush& brush, COLORREF color)
{
    // The old handle must go first: an MFC GDI object can own one handle at a time, and creating
    // over a live one would lose it. DeleteObject on an empty object does no harm, so the first
    // load takes the same path.
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

void RebuildStylePen(CPen& pen, COLORREF color)
{
    // As with the brushes, the old pen is released before the new one is created. The pen is solid
    // and one pixel wide.
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, color);
}

} // namespace

// Loads a style document section by section in a fixed order. Later sections and the
// SetLoadDefaults steps between them take fallbacks from members filled earlier, so moving a call
// changes the colours of documents that leave tags out. Sections that are absent are skipped and
// do not fail the load.
BOOL CLxVisualManager2007::ParseStyleXml(CLxTagManager& reader)
{
    CString text;
    // A VERSION that does not fit stops the load before any other section is read. A document
    // without the tag is not turned away here.
    if (reader.ExcludeTag(L"VERSION", text) && !ParseStyleVersion(text))
        return FALSE;
    // The result tells whether the tag was found, not whether its parser succeeded; the parser's
    // own result is dropped. The RIBBON branch relies on this to tell an absent section from a
    // present one.
    auto section = [&](LPCTSTR tag, BOOL (CLxVisualManager2007::*parse)(const CString&)) {
        CString body;
        if (!reader.ExcludeTag(tag, body))
            return FALSE;
        (this->*parse)(body);
        return TRUE;
    };
    // GLOBALS comes first because the tool bar texts, the dialog colours and several default steps
    // fall back to the shared colours it sets.
    section(L"GLOBALS", &CLxVisualManager2007::ParseStyleGlobals);
    section(L"MAINWND", &CLxVisualManager2007::ParseStyleMainWindow);
    section(L"MENU", &CLxVisualManager2007::ParseStyleMenu);
    section(L"BARS", &CLxVisualManager2007::ParseStyleBars);
    // Step 3 needs MENU and BARS behind it, since it uses the rarely-used colour, the highlight
    // border and the bar background. It must precede EDIT, whose tags overwrite the edit colours
    // it sets.
    SetLoadDefaults(3);
    section(L"EDIT", &CLxVisualManager2007::ParseStyleEdit);
    // Step 5 builds the combo colours from the tool bar, highlight and pressed gradients, so it
    // stands after GLOBALS and BARS but before COMBO can override them.
    SetLoadDefaults(5);
    section(L"COMBO", &CLxVisualManager2007::ParseStyleCombo);
    SetLoadDefaults(6);
    section(L"TASK", &CLxVisualManager2007::ParseStyleTasksPane);
    section(L"TABS", &CLxVisualManager2007::ParseStyleTabs);
    // Step 7 runs after TABS, not before it: it fills just the tab text colours that the section
    // left unset. The HEADER section that follows does not depend on it.
    SetLoadDefaults(7);
    section(L"HEADER", &CLxVisualManager2007::ParseStyleHeader);
    SetLoadDefaults(8);
    if (!section(L"RIBBON", &CLxVisualManager2007::ParseStyleRibbon)) {
        // The ribbon's edit, edit button and panel caption colours take their defaults without the section too.
        CLxTagManager none;
        ParseRibbonPanelImages(none);
        ParseRibbonEditButtonColors(CString());
    }
    // Step 9 completes RIBBON afterwards, because the main background may still hold its unset
    // mark and its brush has not been built from the loaded colour.
    SetLoadDefaults(9);
    section(L"PLANNER", &CLxVisualManager2007::ParseStylePlanner);
    // Step 10 copies the header control's colours, so HEADER has to be loaded by now.
    // ParseStyleGrid also falls back to the ribbon edit button's colours, which the RIBBON branch
    // above has set in either case.
    SetLoadDefaults(10);
    section(L"GRID", &CLxVisualManager2007::ParseStyleGrid);
    SetLoadDefaults(11);
    section(L"OUTLOOK", &CLxVisualManager2007::ParseStyleOutlook);
    SetLoadDefaults(12);
    section(L"POPUP", &CLxVisualManager2007::ParseStylePopup);
    section(L"SLIDER", &CLxVisualManager2007::ParseStyleSlider);
    // Step 13 takes the calculator's text from the ribbon panel's, so it has to follow RIBBON.
    SetLoadDefaults(13);
    section(L"CALCULATOR", &CLxVisualManager2007::ParseStyleCalculator);
    return TRUE;
}

// The defaults the loader derives before a section from what is loaded so far (steps of the loading order).
void CLxVisualManager2007::SetLoadDefaults(int step)
{
    // The steps are of two kinds. Most set a starting value that the next section may overwrite;
    // steps 7 and 9, and the first part of step 3, instead complete what an earlier section left
    // unset, and so must test for a mark before they write.
    switch (step) {
    case 3:
        // ParseStyleMenu could not do this itself, because BARS, which gives the bar background,
        // is read after MENU.
        if (menuRarelyUsedColor == kUnsetAlpha)
            menuRarelyUsedColor = barBackgroundColor;
        // The brush is rebuilt even when the document gave the colour, since ParseStyleMenu stores
        // the colour alone.
        RebuildStyleBrush(brMenuRarelyUsed, menuRarelyUsedColor);
        editBorderNormalColor = G().windowColor;
        editBorderDisabledColor = G().btnShadowColor;
        editBorderHighlightedColor = highlightBorderColor;
        editSelectionColor = G().highlightColor;
        break;
    case 5:
        comboBorderNormalColor = G().windowColor;
        comboBorderDisabledColor = G().btnShadowColor;
        comboBorderHighlightedColor = highlightBorderColor;
        comboBorderPressedColor = comboBorderHighlightedColor;
        // These copies are made before COMBO is read. A BorderNormal in that section changes the
        // combo's border but not the button's, which has its own tag, BtnBorderNormal.
        comboButtonBorderNormalColor = comboBorderNormalColor;
        comboButtonBorderHighlightedColor = comboBorderHighlightedColor;
        comboButtonBorderPressedColor = comboBorderHighlightedColor;
        comboSelectionColor = G().highlightColor;
        comboButtonGradientStartNormalColor = toolbarGradientDarkColor;
        comboButtonGradientFinishNormalColor = toolbarGradientLightColor;
        comboButtonGradientStartDisabledColor = G().btnFaceColor;
        comboButtonGradientFinishDisabledColor = G().btnFaceColor;
        // The button takes over the gradients that GLOBALS loaded, top to start and bottom to
        // finish, so a highlighted or pressed drop button looks like other highlighted or pressed
        // items when COMBO gives no colours.
        comboButtonGradientStartHighlightedColor = highlightGradientTopColor;
        comboButtonGradientFinishHighlightedColor = highlightGradientBottomColor;
        comboButtonGradientStartPressedColor = pressedGradientTopColor;
        comboButtonGradientFinishPressedColor = pressedGradientBottomColor;
        break;
    case 6:
        // Both ends start out equal, so the pane is plain until TASK gives a GradientDark or
        // GradientLight that differs.
        tasksPaneBkgndBottomColor = barGradientEndColor;
        tasksPaneBkgndTopColor = tasksPaneBkgndBottomColor;
        break;
    case 7:
        // Here (COLORREF)-1 is the mark for a text colour that no tag has set. Colours that have
        // been loaded are left alone.
        if (tab3dTextInactiveColor == (COLORREF)-1)
            tab3dTextInactiveColor = menuBarTextNormalColor;
        if (tab3dTextActiveColor == (COLORREF)-1)
            tab3dTextActiveColor = menuBarTextHighlightedColor;
        // This must follow the inactive colour's own test: if neither was given, the highlighted
        // text gets the menu bar's normal text by way of the inactive one. The flat set does the
        // same through its active colour.
        if (tab3dTextHighlightedColor == (COLORREF)-1)
            tab3dTextHighlightedColor = tab3dTextInactiveColor;
        if (tabFlatTextInactiveColor == (COLORREF)-1)
            tabFlatTextInactiveColor = menuBarTextHighlightedColor;
        if (tabFlatTextActiveColor == (COLORREF)-1)
            tabFlatTextActiveColor = menuBarTextHighlightedColor;
        if (tabFlatTextHighlightedColor == (COLORREF)-1)
            tabFlatTextHighlightedColor = tabFlatTextActiveColor;
        break;
    case 8:
        // Buttons and panels start from the tool bar's texts and the category tabs from the menu
        // bar's, so a RIBBON section needs to name only the colours that differ.
        ribbonButtonTextNormalColor = toolbarTextNormalColor;
        ribbonButtonTextHighlightedColor = toolbarTextHighlightedColor;
        ribbonButtonTextDisabledColor = toolbarTextDisabledColor;
        ribbonCategoryTabTextNormalColor = menuBarTextNormalColor;
        ribbonCategoryTabTextHighlightedColor = menuBarTextHighlightedColor;
        ribbonCategoryTabTextDisabledColor = menuBarTextDisabledColor;
        ribbonPanelTextNormalColor = toolbarTextNormalColor;
        ribbonPanelTextHighlightedColor = toolbarTextHighlightedColor;
        break;
    case 9:
        if (ribbonMainBackColor == kUnsetAlpha)
            ribbonMainBackColor = barBackgroundColor;
        // ParseStyleRibbon reads this colour without touching the brush, so the brush is rebuilt
        // here for both a loaded and a substituted colour.
        RebuildStyleBrush(ribbonMainBackBrush, ribbonMainBackColor);
        break;
    case 10:
        // What a document without GRID keeps: the header control's colours, its pressed ones unswapped.
        gridLeftOffsetColor = G().barFaceColor;
        gridGroupLineColor = G().barShadowColor;
        gridHeaderNormalStartColor = headerNormalStartColor;
        gridHeaderNormalFinishColor = headerNormalFinishColor;
        gridHeaderNormalBorderColor = headerNormalBorderColor;
        gridHeaderPressedStartColor = headerPressedStartColor;
        gridHeaderPressedFinishColor = headerPressedFinishColor;
        gridHeaderPressedBorderColor = headerPressedBorderColor;
        // The select-all corner is shaded halfway between the header's normal start and border
        // colours, which sets it off from the headers beside it. Its finish colour is the same, so
        // the fill has no gradient.
        gridSelectAllNormalBackStartColor =
            CLxDrawManager::InterpolateColor(gridHeaderNormalStartColor, gridHeaderNormalBorderColor, 0.5);
        gridSelectAllNormalBackFinishColor = gridSelectAllNormalBackStartColor;
        gridSelectAllPressedBackStartColor = headerPressedBorderColor;
        gridSelectAllPressedBackFinishColor = gridSelectAllPressedBackStartColor;
        // The corner's highlight and shadow edges use the two ends of the header's normal
        // gradient, in the pressed state too; just the background between them changes.
        gridSelectAllNormalBorderHighlightedColor = gridHeaderNormalStartColor;
        gridSelectAllNormalBorderShadowColor = gridHeaderNormalFinishColor;
        gridSelectAllPressedBorderHighlightedColor = gridHeaderNormalStartColor;
        gridSelectAllPressedBorderShadowColor = gridHeaderNormalFinishColor;
        gridSelectAllNormalSignStartColor = headerNormalStartColor;
        gridSelectAllNormalSignFinishColor = headerNormalFinishColor;
        gridSelectAllPressedSignStartColor = gridSelectAllNormalSignStartColor;
        gridSelectAllPressedSignFinishColor = gridSelectAllNormalSignFinishColor;
        break;
    case 11:
        // All four texts start from the caption bar's text, read in BARS; OUTLOOK can then replace
        // them one by one.
        outlookCaptionTextColor = captionBarTextColor;
        outlookPageButtonTextNormalColor = captionBarTextColor;
        outlookPageButtonTextHighlightedColor = captionBarTextColor;
        outlookPageButtonTextPressedColor = captionBarTextColor;
        break;
    case 12:
        // Light comes from the end colour and dark from the start colour, the same pairing in
        // which ParseStyleBars reads GradientLight and GradientDark.
        popupGradientFillLightColor = barGradientEndColor;
        popupGradientFillDarkColor = barGradientStartColor;
        break;
    case 13:
        // The assignments form a chain, so all three texts begin with the ribbon panel's normal
        // text. ParseStyleCalculator passes its own colours down the same chain.
        calculatorTextNumberColor = ribbonPanelTextNormalColor;
        calculatorTextExtendedColor = calculatorTextNumberColor;
        calculatorTextUserColor = calculatorTextExtendedColor;
        scrollButtonFaceColor = G().inactiveCaptionColor;
        scrollButtonBorderColor = toolbarBottomLineColor;
        break;
    default: break;
    }
}

BOOL CLxVisualManager2007::ParseStyleVersion(const CString& text)
{
    // This look accepts documents numbered 2007; the check itself takes the number as a parameter.
    return ParseStyleVersionNumbered(text, 2007);
}

// Checks the body of VERSION against the wanted number and then stores the style's type and image
// prefix. Nothing is stored when the check fails, so a refused document leaves both members as
// they were.
BOOL CLxVisualManager2007::ParseStyleVersionNumbered(const CString& text, int wanted)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    int number = 0;
    // A missing NUMBER is refused just like a different one.
    if (!reader.ReadInt(L"NUMBER", number) || number != wanted)
        return FALSE;
    int type = 0;
    // Short types are brought to the two-digit scale: 2 is stored as 20, while 10 and above stay
    // as written. Tests such as the one in NarrowAcrossBar compare against the scaled value.
    // Without TYPE the member keeps its value.
    if (reader.ReadInt(L"TYPE", type))
        styleType = type < 10 ? type * 10 : type;
    CString prefix;
    if (reader.ExcludeTag(L"ID_PREFIX", prefix)) {
        // Space or line breaks around the text in the document would otherwise become part of the
        // stored prefix.
        prefix.Trim();
        imageResourcePrefix = prefix;
    }
    return TRUE;
}

// Writes to the shared colours of G() as well as to this object's members, so a loaded style also
// changes the colours of any other code that reads them. Where a colour has a brush, the brush
// must be rebuilt with it, or painting would go on with the old colour.
BOOL CLxVisualManager2007::ParseStyleGlobals(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    reader.ReadColor(L"BarText", G().barTextColor);
    // The bar face also becomes the menu shadow. An explicit MenuShadowColor is read further down
    // and therefore wins.
    if (reader.ReadColor(L"BarFace", G().barFaceColor)) {
        RebuildStyleBrush(G().brBarFace, G().barFaceColor);
        menuShadowColor = G().barFaceColor;
    }
    // The active caption's colour is used for the inactive one too, until InactiveCaption below
    // replaces it. The order matters: reading InactiveCaption first would let this line overwrite
    // it.
    if (reader.ReadColor(L"ActiveCaption", G().activeCaptionColor)) {
        G().inactiveCaptionColor = G().activeCaptionColor;
        RebuildStyleBrush(G().brActiveCaption, G().activeCaptionColor);
    }
    if (reader.ReadColor(L"CaptionText", G().captionTextColor))
        G().inactiveCaptionTextColor = G().captionTextColor;
    reader.ReadColor(L"InactiveCaption", G().inactiveCaptionColor);
    // Rebuilt without a test, because the colour may have come from either of the two tags above.
    RebuildStyleBrush(G().brInactiveCaption, G().inactiveCaptionColor);
    reader.ReadFields({
        {L"InactiveCaptionText", G().inactiveCaptionTextColor},
        {L"BarShadow", G().barShadowColor},
        {L"BarDkShadow", G().barDarkShadowColor},
        {L"BarLight", G().barLightColor},
        {L"BarHilite", G().barHighlightColor},
    });
    COLORREF color = 0;
    if (reader.ReadColor(L"FloatToolBarBorder", color)) {
        floatingCaptionColor = color;
        RebuildStyleBrush(brFloatingCaption, color);
    }
    // The highlight gradient is read in a call of its own so that it is complete before the next
    // call names it as a fallback.
    reader.ReadFields({
        {L"HighlightGradientDark", highlightGradientTopColor},
        {L"HighlightGradientLight", highlightGradientBottomColor},
    });
    // The fallbacks cross over: a document without the Dn tags gets the highlighted gradient
    // turned upside down for pressed items, top for bottom. The checked pair names the pressed
    // pair as its fallback, swapped in the same way.
    ReadStyleColorsOr(reader,
                      {
                          {L"HighlightDnGradientDark", pressedGradientTopColor, highlightGradientBottomColor},
                          {L"HighlightDnGradientLight", pressedGradientBottomColor, highlightGradientTopColor},
                          {L"HighlightCheckedGradientDark", checkedGradientTopColor, pressedGradientBottomColor},
                          {L"HighlightCheckedGradientLight", checkedGradientBottomColor, pressedGradientTopColor},
                      });
    // The flat look frames pressed buttons in menuItemBorderColor and highlighted items in highlightBorderColor.
    reader.ReadColor(L"PressedButtonBorder", menuItemBorderColor);
    COLORREF highlight = 0;
    COLORREF highlightText = 0;
    // The two colours are taken as a pair. With just one of them in the document the shared
    // highlight stays as it was, so text is not put on a background it was not chosen for.
    if (reader.ReadColor(L"Highlight", highlight) && reader.ReadColor(L"HighlightText", highlightText)) {
        G().highlightColor = highlight;
        G().highlightTextColor = highlightText;
        RebuildStyleBrush(G().brHighlight, highlight);
    }
    reader.ReadColor(L"MenuShadowColor", menuShadowColor);
    // The dialog background falls back to BarLight, so that tag must have been read. The brush is
    // rebuilt either way, since a fallback is also a new colour.
    ReadStyleColorsOr(reader, {{L"DlgBackColor", dialogBackColor, G().barLightColor}});
    RebuildStyleBrush(dialogBackBrush, dialogBackColor);
    ReadStyleColorsOr(reader, {{L"DlgButtonsAreaColor", dialogButtonsAreaColor, G().barShadowColor}});
    RebuildStyleBrush(dialogButtonsAreaBrush, dialogButtonsAreaColor);
    // The flag records whether the document has a TOOLTIP section, as the settings alone would not
    // show it.
    hasToolTipSettings = reader.ReadToolTipSettings(L"TOOLTIP", toolTipSettings);
    RebuildStyleBrush(barLightBrush, G().barLightColor);
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStyleMainWindow(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    CLxTagManager caption;
    // Everything for the caption, including its font and button images, is inside this block;
    // without a CAPTION section the caption keeps what it had.
    if (reader.ExcludeSection(L"CAPTION", caption)) {
        NONCLIENTMETRICS metrics = {};
        metrics.cbSize = sizeof(metrics);
        // The caption font follows the system's caption font, not the document. The old font is
        // dropped before the query, so if the metrics cannot be read the font is left empty. The
        // structure's size has to be filled in before the call.
        captionFont.DeleteObject();
        if (G().GetNonClientMetrics(metrics))
            captionFont.CreateFontIndirect(&metrics.lfCaptionFont);
        caption.ReadFields({
            {L"ActiveStart", captionActiveStartColor},
            {L"ActiveFinish", captionActiveFinishColor},
            {L"InactiveStart", captionInactiveStartColor},
            {L"InactiveFinish", captionInactiveFinishColor},
            {L"ActiveText", captionActiveTextColor},
            {L"InactiveText", captionInactiveTextColor},
            {L"ActiveTitleText", captionActiveTitleTextColor},
            {L"InactiveTitleText", captionInactiveTitleTextColor},
            CLxTagField::Bool(L"TextCenter", captionTextCentered),
        });
        StyleImage(L"BORDER", captionBorderRenderer, L"MAINBRD_CAPTION").Read(caption);
        // The application window's caption uses the plain border image when it has none of its own
        // or its image did not load. BORDER is read first so that there is something to copy.
        if (!StyleImage(L"APP_BORDER", captionAppBorderRenderer, L"MAINBRD_APPCAPTION").Read(caption) ||
            !captionAppBorderRenderer.IsValid())
            captionBorderRenderer.CopyTo(captionAppBorderRenderer);

        // Index 0 is the normal caption and 1 the small one. The system's sizes are set first, and
        // a ConstSize in the matching element below replaces them.
        captionButtonSize[0] = CSize(::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
        captionButtonSize[1] = CSize(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE));
        CLxTagManager buttons;
        if (caption.ExcludeSection(L"BUTTONS", buttons)) {
            // The position in this table is the first index of captionButtonIcons, so the order
            // must match the code that picks an icon.
            static const LPCTSTR glyphs[5] = {L"SYS_BTN_CLOSE", L"SYS_BTN_RESTORE", L"SYS_BTN_MAXIMIZE",
                                              L"SYS_BTN_MINIMIZE", L"SYS_BTN_HELP"};
            for (int size = 0; size < 2; size++) {
                CLxTagManager element;
                if (!buttons.ExcludeSection(size == 0 ? L"NORMAL" : L"SMALL", element))
                    continue;
                element.ReadSize(L"ConstSize", captionButtonSize[size]);
                CSize iconSize;
                // Without IconSize no icon strips are loaded for this caption size. The size is
                // set on the strip before it is loaded. For the small caption the close icon's
                // name is SYS_BTN_CLOSE_S, and MakeImageResourceName turns that into the resource
                // name.
                if (element.ReadSize(L"IconSize", iconSize)) {
                    for (int i = 0; i < 5; i++) {
                        CString name = glyphs[i];
                        if (size == 1)
                            name += L"_S";
                        CLxToolBarImages& strip = captionButtonIcons[i][size];
                        strip.SetImageSize(iconSize);
                        strip.Load(MakeImageResourceName(name), AfxGetResourceHandle(), FALSE);
                    }
                }
                // Both backgrounds are parsed from the same element text and differ in the default
                // image name: index 0 is for ordinary buttons, index 1 for the close button.
                const CString back = element.GetBuffer();
                CLxTagManager::ParseControlRenderer(back, captionButtonRenderers[0][size],
                                                    MakeImageResourceName(L"SYS_BTN_BACK"));
                CLxTagManager::ParseControlRenderer(back, captionButtonRenderers[1][size],
                                                    MakeImageResourceName(L"SYS_BTN_CLOSE_BACK"));
            }
        }
    }
    ReadStyleImages(reader, {
                                {L"BORDER", mainBorderRenderer, L"MAINBRD"},
                                {L"BORDER_MDICHILD", mdiChildBorderRenderer, L"MDICHILDBRD"},
                                {L"BORDER_DIALOG", dialogBorderRenderer, L"DIALOGBRD"},
                            });
    // Colour and brush change together, and a document without the tag keeps both.
    if (reader.ReadColor(L"MainClientArea", mainClientAreaColor))
        RebuildStyleBrush(mainClientAreaBrush, mainClientAreaColor);
    return TRUE;
}

// Sets the colours of the glyph variants that MenuGlyphImages::DrawCentered is given by number. In
// this look's controls, 0 is used for enabled arrows, 1 for disabled ones and 5 for scroll-bar
// arrows.
void CLxVisualManager2007::ParseMenuGlyphColors(CLxTagManager& reader)
{
    // The value runs on from tag to tag: Black falls back to the menu text, and Black2 to whatever
    // Black gave. A document with Black alone thus colours variants 0 and 5 alike.
    COLORREF running = menuTextNormalColor;
    CLxTagManager colors;
    if (reader.ExcludeSection(L"COLORS", colors)) {
        colors.ReadColor(L"Black", running);
        MenuGlyphImages::SetColor(0, running);
        colors.ReadColor(L"Black2", running);
        MenuGlyphImages::SetColor(5, running);
        static const struct {
            LPCTSTR tag;
            int variant;
        } others[] = {{L"Gray", 1}, {L"LtGray", 2}, {L"White", 3}, {L"DkGray", 4}};
        // These variants have no fallback; without its tag a variant keeps the colour it already
        // has.
        for (const auto& other : others) {
            COLORREF color = 0;
            if (colors.ReadColor(other.tag, color))
                MenuGlyphImages::SetColor(other.variant, color);
        }
        // When COLORS is present, ImagesColor is not looked at. It is the simpler form, in which
        // one colour serves variants 0 and 5.
        return;
    }
    reader.ReadColor(L"ImagesColor", running);
    MenuGlyphImages::SetColor(0, running);
    MenuGlyphImages::SetColor(5, running);
}

BOOL CLxVisualManager2007::ParseStyleMenu(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    if (reader.ReadColor(L"Light", menuBackgroundColor))
        RebuildStyleBrush(brMenuBackground, menuBackgroundColor);
    // The mark is set before reading so that a colour from an earlier document cannot pass for one
    // given by this document. Step 3 later turns a remaining mark into the bar background.
    menuRarelyUsedColor = kUnsetAlpha;
    reader.ReadColor(L"Rarely", menuRarelyUsedColor);
    reader.ReadColor(L"Border", menuBorderColor);
    if (reader.ReadColor(L"Separator1", menuSeparatorColor))
        RebuildStylePen(penSeparator, menuSeparatorColor);
    if (reader.ReadColor(L"Separator2", menuSeparatorLightColor))
        RebuildStylePen(menuSeparatorLightPen, menuSeparatorLightColor);
    // The group background is kept as a brush alone, so the colour is read into a local.
    COLORREF color = 0;
    if (reader.ReadColor(L"GroupBackground", color))
        RebuildStyleBrush(menuGroupBackgroundBrush, color);
    reader.ReadColor(L"GroupText", menuGroupTextColor);
    // The item border reaches further than menus: steps 3 and 5 make it the highlighted border of
    // edits and combo boxes.
    if (reader.ReadColor(L"ItemBorder", highlightBorderColor))
        RebuildStylePen(penHighlightBorder, highlightBorderColor);
    // Reset to one pixel first, so a document without BorderSize does not inherit the size of the
    // style loaded before it.
    popupMenuBorderSize = 1;
    reader.ReadInt(L"BorderSize", popupMenuBorderSize);
    ReadStyleImages(reader, {
                                {L"ItemBack", menuItemBackRenderer, L"MENU_ITEM_BACK"},
                                {L"ItemCheck", menuItemCheckImages, L"MENU_ITEM_MARKER_C"},
                                {L"ItemRadio", menuItemRadioImages, L"MENU_ITEM_MARKER_R"},
                                {L"ItemPin", menuItemPinImages, L"MENU_ITEM_PIN"},
                                {L"ItemShowAll", menuItemShowAllRenderer, L"MENU_ITEM_SHOWALL"},
                                {L"Highlighted", menuHighlightedRenderers[0], L"MENU_BTN"},
                                {L"HighlightedDisabled", menuHighlightedRenderers[1], L"MENU_BTN_DISABLED"},
                                {L"ButtonBorder", menuButtonBorderRenderer, L"MENU_BTN_V_SEPARATOR"},
                                {L"ScrollBtn_T", menuScrollButtonRenderers[0], L"MENU_BTN_SCROLL_T"},
                                {L"ScrollBtn_B", menuScrollButtonRenderers[1], L"MENU_BTN_SCROLL_B"},
                            });
    reader.ReadFields({
        {L"TextNormal", menuTextNormalColor},
        {L"TextHighlighted", menuTextHighlightedColor},
        {L"TextDisabled", menuTextDisabledColor},
    });
    // Has to follow the text colours, because the glyphs fall back to TextNormal.
    ParseMenuGlyphColors(reader);
    return TRUE;
}

// Fills the tool bar's colours, images and pens, starting from the general bar gradient. The menu
// bar and, through it, the status bar fall back to the results, so ParseStyleBars calls this
// before it reads those sections.
void CLxVisualManager2007::ParseToolbarBars(CLxTagManager& reader)
{
    toolbarGradientLightColor = barGradientEndColor;
    toolbarGradientDarkColor = barGradientStartColor;
    // The shadow under hot images is the tool bar's middle colour, an even mix of the entry colours.
    imageShadowColor = CLxDrawManager::MixColorsHSV(toolbarGradientDarkColor, toolbarGradientLightColor, 1.0, 1, 1);
    CLxTagManager toolbar;
    if (reader.ExcludeSection(L"TOOLBAR", toolbar)) {
        toolbar.ReadFields({
            {L"GradientLight", toolbarGradientLightColor},
            {L"GradientDark", toolbarGradientDarkColor},
        });
        // The vertical gradient falls back to the horizontal one, which is why the horizontal pair
        // is read in the call before. A document with a single gradient uses it for bars in both
        // directions.
        ReadStyleColorsOr(toolbar, {
                                       {L"GradientVertLight", toolbarVertGradientLightColor, toolbarGradientLightColor},
                                       {L"GradientVertDark", toolbarVertGradientDarkColor, toolbarGradientDarkColor},
                                   });
        toolbar.ReadFields({
            {L"CustomizeButtonGradientLight", customizeButtonLightColor},
            {L"CustomizeButtonGradientDark", customizeButtonDarkColor},
        });
        ReadStyleImages(toolbar, {
                                     {L"GRIPPER", gripperImages, L"GRIPPER"},
                                     {L"TEAR", tearOffImages, L"TEAR"},
                                     {L"BUTTON", toolbarButtonRenderer, L"TB_BTN"},
                                 });
        ReadStyleColorsOr(toolbar, {
                                       {L"TextNormal", toolbarTextNormalColor, G().barTextColor},
                                       {L"TextHighlighted", toolbarTextHighlightedColor, G().barTextColor},
                                   });
        toolbar.ReadColor(L"TextDisabled", toolbarTextDisabledColor);
        // Three pens hang on this one tag: the line itself, a version mixed with white that the
        // slider channels also draw with, and a pure white pen. Without the tag they all stay as
        // they are.
        if (toolbar.ReadColor(L"BottomLineColor", toolbarBottomLineColor)) {
            RebuildStylePen(penToolbarBottomLine, toolbarBottomLineColor);
            RebuildStylePen(toolbarBottomLineLightPen,
                            CLxDrawManager::MixColors(toolbarBottomLineColor, RGB(255, 255, 255), 95));
            RebuildStylePen(whitePen, RGB(255, 255, 255));
        }
    } else {
        // Repeats by hand the fallbacks that the other branch gets from its reads, so that bars
        // without a TOOLBAR section still have vertical gradients and texts from this document.
        toolbarVertGradientLightColor = toolbarGradientLightColor;
        toolbarVertGradientDarkColor = toolbarGradientDarkColor;
        toolbarTextNormalColor = G().barTextColor;
        toolbarTextHighlightedColor = G().barTextColor;
    }
}

// Reads the bars from the general to the special: DEFAULT, tool bar, menu bar, status bar, with
// the later ones falling back to the earlier. A text colour given for the tool bar alone ends up
// in the menu bar and then in the status bar.
BOOL CLxVisualManager2007::ParseStyleBars(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    CLxTagManager defaults;
    if (reader.ExcludeSection(L"DEFAULT", defaults)) {
        // One colour feeds two brushes, the bar background and the one for the menu connection, so
        // both are rebuilt here.
        if (defaults.ReadColor(L"Bkgnd", barBackgroundColor)) {
            RebuildStyleBrush(brBarBackground, barBackgroundColor);
            RebuildStyleBrush(brMenuConnect, barBackgroundColor);
        }
        defaults.ReadColor(L"GradientLight", barGradientEndColor);
        // Dark falls back to the light colour just read, so a document with GradientLight alone
        // gets a plain bar instead of a mix with an old dark colour.
        ReadStyleColorsOr(defaults, {{L"GradientDark", barGradientStartColor, barGradientEndColor}});
    }
    ParseToolbarBars(reader);

    CLxTagManager menuBar;
    // The colours are read even if the section is absent: the reader is then empty, no tag is
    // found and the fallbacks apply. That is why the result is kept in a flag, which is needed
    // just for the button image.
    const BOOL hasMenuBar = reader.ExcludeSection(L"MENUBAR", menuBar);
    ReadStyleColorsOr(menuBar, {
                                   {L"GradientLight", menuBarGradientLightColor, toolbarGradientLightColor},
                                   {L"GradientDark", menuBarGradientDarkColor, toolbarGradientDarkColor},
                                   {L"GradientVertLight", menuBarGradientVertLightColor, menuBarGradientLightColor},
                                   {L"GradientVertDark", menuBarGradientVertDarkColor, menuBarGradientDarkColor},
                                   {L"TextNormal", menuBarTextNormalColor, toolbarTextNormalColor},
                                   {L"TextHighlighted", menuBarTextHighlightedColor, toolbarTextHighlightedColor},
                                   {L"TextDisabled", menuBarTextDisabledColor, toolbarTextDisabledColor},
                               });
    if (hasMenuBar)
        StyleImage(L"BUTTON", menuBarButtonRenderer, L"MB_BTN").Read(menuBar);

    CLxTagManager popupBar;
    if (reader.ExcludeSection(L"POPUPBAR", popupBar)) {
        StyleImage(L"BORDER", popupBarBorderRenderer, L"POPMENU_BRD").Read(popupBar);
        ReadStyleSectionImages(popupBar, L"RESIZEBAR",
                               {
                                   {L"BACK", popupResizeBarRenderer, L"POPMENU_RSB"},
                                   {L"ICON_HV", popupResizeIconHVImages, L"POPMENU_RSB_ICON_HV"},
                                   {L"ICON_HVT", popupResizeIconHVTImages, L"POPMENU_RSB_ICON_HVT"},
                                   {L"ICON_V", popupResizeIconVImages, L"POPMENU_RSB_ICON_V"},
                               });
    }

    CLxTagManager status;
    // Same pattern as the menu bar: images need the section, while the texts below get a value in
    // either case.
    const BOOL hasStatus = reader.ExcludeSection(L"STATUSBAR", status);
    if (hasStatus) {
        ReadStyleImages(status, {
                                    {L"BACK", statusBarBackRenderer, L"SB_BACK"},
                                    {L"BACK_EXT", statusBarBackExtRenderer, L"SB_BACK_EXT"},
                                    {L"PANEBORDER", statusBarPaneBorderImages, L"SB_PANEBRD"},
                                    {L"SIZEBOX", statusBarSizeBoxImages, L"SB_SIZEBOX"},
                                });
    }
    // The extended disabled text has no colour of its own to fall back to and uses the menu bar's
    // disabled text, like the ordinary disabled one.
    ReadStyleColorsOr(status,
                      {
                          {L"TextNormal", statusBarTextNormalColor, menuBarTextNormalColor},
                          {L"TextDisabled", statusBarTextDisabledColor, menuBarTextDisabledColor},
                          {L"TextExtendedDisabled", statusBarTextExtendedDisabledColor, menuBarTextDisabledColor},
                      });

    CLxTagManager captionBar;
    if (reader.ExcludeSection(L"CAPTIONBAR", captionBar)) {
        captionBar.ReadFields({
            {L"GradientLight", captionGradientLightColor},
            {L"GradientDark", captionGradientDarkColor},
            {L"TextNormal", captionBarTextColor},
        });
        // The message text is read in a second call because it falls back to the caption bar's
        // text, which the first call may have changed.
        ReadStyleColorsOr(captionBar, {{L"TextMessage", captionBarMessageTextColor, captionBarTextColor}});
    }
    ParseScrollBars(reader);
    return TRUE;
}

// Fills the four tables of scroll-bar images that the drawing methods index by direction and set.
// A document without SCROLLBAR, or without one of its directions, leaves the images concerned
// unchanged.
void CLxVisualManager2007::ParseScrollBars(CLxTagManager& reader)
{
    CLxTagManager scroll;
    if (!reader.ExcludeSection(L"SCROLLBAR", scroll))
        return;
    static const LPCTSTR parts[4] = {L"BACK", L"ITEM", L"THUMB_BACK", L"THUMB_ICON"};
    for (int d = 0; d < 2; d++) {
        CLxTagManager direction;
        if (!scroll.ExcludeSection(d == 0 ? L"HORZ" : L"VERT", direction))
            continue;
        // Pointers to the whole tables, in the same order as the part names above; a new part has
        // to be added at the same place in both lists. The first index is 0 for horizontal and 1
        // for vertical, as in DrawScrollBarTrackPiece.
        CLxControlRenderer(*targets[4])[2][2] = {&scrollBarBackRenderers, &scrollBarItemRenderers,
                                                 &scrollBarThumbBackRenderers, &scrollBarThumbIconRenderers};
        for (int part = 0; part < 4; part++) {
            for (int n = 0; n < 2; n++) {
                CString tag;
                // Tags count from 1 and the tables from 0. For the vertical direction, part 2 and
                // n = 0 this gives the tag THUMB_BACK_1 and the image SB_V_THUMB_BACK_1, read into
                // scrollBarThumbBackRenderers[1][0].
                tag.Format(L"%s_%d", parts[part], n + 1);
                CString image;
                image.Format(L"SB_%c_%s", d == 0 ? L'H' : L'V', (LPCTSTR)tag);
                StyleImage(tag, (*targets[part])[d][n], image).Read(direction);
            }
        }
    }
}

BOOL CLxVisualManager2007::ParseStyleEdit(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    // Tags that are absent keep the values that step 3 has just set, so no fallbacks are named
    // here.
    reader.ReadFields({
        {L"BorderNormal", editBorderNormalColor},
        {L"BorderHighlighted", editBorderHighlightedColor},
        {L"BorderDisabled", editBorderDisabledColor},
        {L"Selection", editSelectionColor},
    });
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStyleCombo(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    reader.ReadFields({
        {L"BorderNormal", comboBorderNormalColor},
        {L"BorderHighlighted", comboBorderHighlightedColor},
        {L"BorderDisabled", comboBorderDisabledColor},
    });
    // Read on its own after the highlighted border, so a document that changes only that one
    // changes the pressed border with it.
    ReadStyleColorsOr(reader, {{L"BorderPressed", comboBorderPressedColor, comboBorderHighlightedColor}});
    reader.ReadColor(L"Selection", comboSelectionColor);
    CLxTagManager button;
    // Without a BUTTON section the button keeps the colours from step 5, and that still counts as
    // success.
    if (!reader.ExcludeSection(L"BUTTON", button))
        return TRUE;
    button.ReadFields({
        {L"GradientStartNormal", comboButtonGradientStartNormalColor},
        {L"GradientFinishNormal", comboButtonGradientFinishNormalColor},
        {L"BtnBorderNormal", comboButtonBorderNormalColor},
    });
    StyleImage(L"IMAGE", comboButtonRenderer, L"COMBOBOX_BTN").Read(button);
    // With a usable image the remaining state colours are not read, even if the document has them.
    // The members then keep their step 5 values, which ParseRibbonEditButtonColors copies later.
    if (comboButtonRenderer.IsValid())
        return TRUE;
    // Step 5 does not set this colour, so it is cleared here to keep a border from an earlier
    // document from staying on.
    comboButtonBorderDisabledColor = (COLORREF)-1;
    button.ReadFields({
        {L"GradientStartHighlighted", comboButtonGradientStartHighlightedColor},
        {L"GradientFinishHighlighted", comboButtonGradientFinishHighlightedColor},
        {L"GradientStartDisabled", comboButtonGradientStartDisabledColor},
        {L"GradientFinishDisabled", comboButtonGradientFinishDisabledColor},
        {L"GradientStartPressed", comboButtonGradientStartPressedColor},
        {L"GradientFinishPressed", comboButtonGradientFinishPressedColor},
        {L"BtnBorderHighlighted", comboButtonBorderHighlightedColor},
        {L"BtnBorderDisabled", comboButtonBorderDisabledColor},
    });
    // The pressed border follows the highlighted one, which the call above may just have replaced.
    ReadStyleColorsOr(button,
                      {{L"BtnBorderPressed", comboButtonBorderPressedColor, comboButtonBorderHighlightedColor}});
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStyleTasksPane(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    reader.ReadColor(L"GradientDark", tasksPaneBkgndBottomColor);
    reader.ReadColor(L"GradientLight", tasksPaneBkgndTopColor);
    CLxTagManager group;
    if (reader.ExcludeSection(L"GROUP", group)) {
        // The two kinds of group have the same tags but separate members. The table of pointers
        // lets one loop read both, and adding a colour means adding a pointer to both rows in the
        // same position.
        struct Kind {
            LPCTSTR tag;
            COLORREF *captionDark, *captionLight, *darkHot, *lightHot, *text, *textHot, *area;
        } kinds[] = {{L"NORMAL", &tasksPaneCaptionLeftColor, &tasksPaneCaptionRightColor,
                      &taskGroupCaptionDarkHighlightedColor, &taskGroupCaptionLightHighlightedColor,
                      &taskGroupCaptionTextColor, &taskGroupCaptionTextHighlightedColor, &tasksPaneGroupAreaColor},
                     {L"SPECIAL", &tasksPaneSpecialCaptionLeftColor, &tasksPaneSpecialCaptionRightColor,
                      &taskSpecialGroupCaptionDarkHighlightedColor, &taskSpecialGroupCaptionLightHighlightedColor,
                      &taskSpecialGroupCaptionTextColor, &taskSpecialGroupCaptionTextHighlightedColor,
                      &tasksPaneSpecialGroupAreaColor}};
        for (const Kind& kind : kinds) {
            CLxTagManager element;
            // A kind that the document leaves out keeps its members, and the loop goes on to the
            // next.
            if (!group.ExcludeSection(kind.tag, element))
                continue;
            CLxTagManager caption;
            if (element.ExcludeSection(L"CAPTION", caption)) {
                caption.ReadFields({
                    {L"DarkNormal", *kind.captionDark},
                    {L"LightNormal", *kind.captionLight},
                    {L"DarkHighlighted", *kind.darkHot},
                    {L"LightHighlighted", *kind.lightHot},
                    {L"TextNormal", *kind.text},
                    {L"TextHighlighted", *kind.textHot},
                });
            }
            CLxTagManager area;
            // Separator tasks run from the area's light colour; nothing draws with its dark one.
            if (element.ExcludeSection(L"AREA", area))
                area.ReadColor(L"LightNormal", *kind.area);
        }
        if (group.ReadColor(L"BORDER", tasksPaneGroupBorderColor))
            RebuildStylePen(penTasksPaneGroupBorder, tasksPaneGroupBorderColor);
    }
    StyleImage(L"SCROLL_BUTTON", taskPaneScrollButtonRenderer, L"TASKPANE_SCROLL_BTN").Read(reader);
    return TRUE;
}

// Hands out the addresses of the six tab colours of one set, flat or 3D. The order must match the
// names table in ParseTabSet: index 3, for example, is DarkShadow in all three lists.
void CLxVisualManager2007::GetTabColorSet(BOOL flat, COLORREF* (&colors)[6])
{
    COLORREF* const flatSet[6] = {&tabFlatFaceColor,       &tabFlatBlackColor, &tabFlatDarkColor,
                                  &tabFlatDarkShadowColor, &tabFlatLightColor, &tabFlatHighlightColor};
    COLORREF* const set3d[6] = {&tab3dFaceColor,       &tab3dBlackColor, &tab3dDarkColor,
                                &tab3dDarkShadowColor, &tab3dLightColor, &tab3dHighlightColor};
    for (int i = 0; i < 6; i++)
        colors[i] = flat ? flatSet[i] : set3d[i];
}

// Reads one set of tabs, 3D or flat, into the members the caller passes by reference. Without the
// section nothing changes, and text colours still at -1 are filled in by step 7.
void CLxVisualManager2007::ParseTabSet(CLxTagManager& reader, LPCTSTR tag, CLxControlRenderer (&renderers)[2],
                                       LPCTSTR image, COLORREF* const (&colors)[6], COLORREF& active,
                                       COLORREF& inactive, COLORREF& highlighted)
{
    CLxTagManager set;
    if (!reader.ExcludeSection(tag, set))
        return;
    // The parameters start with the default image name and empty rectangles, and BUTTON then
    // supplies the rest.
    DIRU_RENDERER_PARAMS params(MakeImageResourceName(image), CRect(), CRect());
    if (set.ReadControlRendererParams(L"BUTTON", params)) {
        // Both renderers are made from the same parameters and differ just in the last argument,
        // so they cannot drift apart in size or image.
        renderers[0].Create(params, FALSE);
        renderers[1].Create(params, TRUE);
    }
    static const LPCTSTR names[6] = {L"Face", L"Black", L"Dark", L"DarkShadow", L"Light", L"Highlight"};
    for (int i = 0; i < 6; i++)
        set.ReadColor(names[i], *colors[i]);
    set.ReadFields({{L"TextActive", active}, {L"TextInactive", inactive}, {L"TextHighlighted", highlighted}});
    // The address of the renderers tells which set this is. Border pens exist for the flat tabs
    // alone, so the 3D call stops short of this block.
    if (&renderers[0] == &tabFlatRenderers[0]) {
        COLORREF color = 0;
        // Pens and tags are matched by position: inner before outer, and within each pair index 0
        // for normal and 1 for active.
        CPen* pens[4] = {&tabFlatBorderInnerPens[0], &tabFlatBorderInnerPens[1], &tabFlatBorderOuterPens[0],
                         &tabFlatBorderOuterPens[1]};
        static const LPCTSTR penTags[4] = {L"BorderInnerNormal", L"BorderInnerActive", L"BorderOuterNormal",
                                           L"BorderOuterActive"};
        for (int i = 0; i < 4; i++) {
            if (set.ReadColor(penTags[i], color))
                RebuildStylePen(*pens[i], color);
        }
    }
}

BOOL CLxVisualManager2007::ParseStyleTabs(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    reader.ReadFields({
        {L"TextColorActive", tabTextActiveColor},
        {L"TextColorInactive", tabTextInactiveColor},
        {L"TextColorHighlighted", tabTextHighlightedColor},
    });
    COLORREF* colors3d[6] = {};
    GetTabColorSet(FALSE, colors3d);
    ParseTabSet(reader, L"3D", tab3dRenderers, L"TAB_3D", colors3d, tab3dTextActiveColor, tab3dTextInactiveColor,
                tab3dTextHighlightedColor);
    COLORREF* colorsFlat[6] = {};
    GetTabColorSet(TRUE, colorsFlat);
    ParseTabSet(reader, L"FLAT", tabFlatRenderers, L"TAB_FLAT", colorsFlat, tabFlatTextActiveColor,
                tabFlatTextInactiveColor, tabFlatTextHighlightedColor);
    CLxTagManager dot;
    if (reader.ExcludeSection(L"DOT", dot)) {
        // The scale is applied just after an image has been read, so an image kept from before is
        // not enlarged again. The rectangle below is used at its own size.
        if (StyleImage(L"ELLIPSE", tabDotEllipseRenderer, L"TAB_DOT_E").Read(dot) && G().dpiScalingEnabled)
            tabDotEllipseRenderer.Scale(G().dpiScale);
        StyleImage(L"RECTANGLE", tabDotRectangleRenderer, L"TAB_DOT_R").Read(dot);
    }
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStyleHeader(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    // No fallbacks are named here, so absent tags keep the members' values. Step 10 copies the
    // start, finish and border colours of the normal and pressed states to the grid.
    reader.ReadFields({
        {L"NormalStart", headerNormalStartColor},
        {L"NormalFinish", headerNormalFinishColor},
        {L"NormalBorder", headerNormalBorderColor},
        {L"TextNormal", headerTextNormalColor},
        {L"HighlightedStart", headerHighlightedStartColor},
        {L"HighlightedFinish", headerHighlightedFinishColor},
        {L"HighlightedBorder", headerHighlightedBorderColor},
        {L"TextHighlighted", headerTextHighlightedColor},
        {L"PressedStart", headerPressedStartColor},
        {L"PressedFinish", headerPressedFinishColor},
        {L"PressedBorder", headerPressedBorderColor},
        {L"TextPressed", headerTextPressedColor},
    });
    return TRUE;
}

// What the bars, menus and small controls of this look use of the ribbon section.
BOOL CLxVisualManager2007::ParseStyleRibbon(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    // The status bar's slider is read from the shared reader, while the two calls that take text
    // start from the whole section again and do not depend on what has been taken out of this
    // reader.
    ParseRibbonStatusSlider(reader);
    ParseRibbonEditButtonColors(text);
    CLxTagManager category;
    if (reader.ExcludeSection(L"CATEGORY", category)) {
        CLxTagManager tab;
        if (category.ExcludeSection(L"TAB", tab)) {
            // Step 8 has set the normal, highlighted and disabled texts from the menu bar.
            // TextActive has no such default and keeps its value when the tag is absent.
            tab.ReadFields({
                {L"TextNormal", ribbonCategoryTabTextNormalColor},
                {L"TextHighlighted", ribbonCategoryTabTextHighlightedColor},
                {L"TextActive", ribbonCategoryTabTextActiveColor},
                {L"TextDisabled", ribbonCategoryTabTextDisabledColor},
            });
        }
    }
    CLxTagManager panel;
    if (reader.ExcludeSection(L"PANEL", panel)) {
        StyleImage(L"SEPARATOR", ribbonPanelSeparatorImages, L"RB_PNL_SEPARATOR").Read(panel);
        CLxTagManager buttons;
        if (panel.ExcludeSection(L"BUTTONS", buttons)) {
            ReadStyleImages(buttons, {
                                         {L"BUTTON_NORMAL_S", ribbonButtonNormalSmallRenderer, L"RB_BTN_NORMAL_S"},
                                         {L"BUTTON_PUSH", ribbonPushButtonRenderer, L"RB_BTN_PUSH"},
                                         {L"BUTTON_GROUP", ribbonGroupButtonRenderer, L"RB_BTN_GRP"},
                                     });
            // Check box images are scaled with the ribbon, and only when the image has just been
            // read, so that the scale is applied once per load.
            if (StyleImage(L"BUTTON_CHECK", ribbonCheckBoxRenderer, L"RB_BTN_CHECK").Read(buttons))
                ribbonCheckBoxRenderer.Scale(G().GetRibbonImageScale());
            buttons.ReadFields({
                {L"TextNormal", ribbonButtonTextNormalColor},
                {L"TextHighlighted", ribbonButtonTextHighlightedColor},
                {L"TextDisabled", ribbonButtonTextDisabledColor},
            });
        }
        // The caption's and the edit's own colours are read with the images; the panel's follow them.
        CLxTagManager nested;
        // The extracted bodies are not used. The calls are made before the panel's own TextNormal
        // and TextHighlighted are read, because nested sections can contain tags of the same
        // names.
        panel.ExcludeSection(L"CAPTION", nested);
        panel.ExcludeSection(L"EDIT", nested);
        panel.ReadFields({
            {L"TextNormal", ribbonPanelTextNormalColor},
            {L"TextHighlighted", ribbonPanelTextHighlightedColor},
        });
    }
    CLxTagManager main;
    // Just the colour is stored; step 9 supplies a fallback if needed and builds the brush.
    if (reader.ExcludeSection(L"MAIN", main))
        main.ReadColor(L"Bkgnd", ribbonMainBackColor);
    ParseStyleRibbonImages(text);
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStylePlanner(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    COLORREF work = 0;
    if (reader.ReadColor(L"WorkColor", work)) {
        // The member is an int, unlike the other colours, hence the cast and the local variable.
        // The brush is rebuilt together with it.
        plannerWorkColor = (int)work;
        RebuildStyleBrush(plannerWorkBrush, work);
    }
    reader.ReadFields({
        {L"NcAreaColor", plannerNcAreaColor},
        {L"NcLineColor", plannerNcLineColor},
        {L"NcTextColor", plannerNcTextColor},
    });
    CLxTagManager today;
    if (reader.ExcludeSection(L"TODAY", today)) {
        today.ReadFields({
            {L"Caption1Start", plannerTodayCaption1StartColor},
            {L"Caption1Finish", plannerTodayCaption1FinishColor},
            {L"Caption2Start", plannerTodayCaption2StartColor},
            {L"Caption2Finish", plannerTodayCaption2FinishColor},
            {L"BorderColor", plannerTodayBorderColor},
        });
    }
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStyleGrid(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    // The header colours are handled by a separate method, which gets the whole text. They start
    // from the copies made in step 10.
    ParseGridHeaderColors(text);
    CLxTagManager reader(text);
    CLxTagManager header;
    // One local serves the three pens below, which keep no colour member. A pen is rebuilt only if
    // its own read succeeds, so a value left from the tag before is not used.
    COLORREF color = 0;
    if (reader.ExcludeSection(L"HEADER", header) && header.ReadColor(L"Separator", color))
        RebuildStylePen(gridHeaderSeparatorPen, color);
    if (reader.ReadColor(L"ExpandBoxLight", color))
        RebuildStylePen(penExpandBoxLight, color);
    if (reader.ReadColor(L"ExpandBoxDark", color))
        RebuildStylePen(penExpandBoxDark, color);
    reader.ReadFields({{L"LeftOffset", gridLeftOffsetColor}, {L"GroupLine", gridGroupLineColor}});
    // The sub-line falls back to the group line, so it is read after that line has its final
    // colour.
    ReadStyleColorsOr(reader, {{L"GroupSubLine", gridGroupSubLineColor, gridGroupLineColor}});

    // Cleared first, so that fields which neither the document nor the block below sets do not
    // keep colours of the previous style.
    gridColors = DIRU_GRID_COLOR_DATA();
    if (!reader.ReadGridColors(L"COLORS", gridColors)) {
        // Without usable COLORS the grid borrows from the other sections: even rows take the tool
        // bar's light colour and odd rows its dark one, while selections use the highlighted
        // colours of the ribbon's edit button. Those sections must therefore be loaded before
        // GRID.
        gridColors.horzLine = toolbarGradientDarkColor;
        gridColors.vertLine = toolbarBottomLineColor;
        gridColors.evenColors.fill = toolbarGradientLightColor;
        gridColors.evenColors.text = toolbarTextNormalColor;
        gridColors.oddColors.fill = toolbarGradientDarkColor;
        gridColors.oddColors.text = toolbarTextNormalColor;
        gridColors.selColors.fill = ribbonEditButtonGradientFinishHighlightedColor;
        gridColors.groupColors.fill = toolbarGradientDarkColor;
        gridColors.groupColors.fillGradient = toolbarGradientLightColor;
        gridColors.groupColors.text = toolbarTextNormalColor;
        gridColors.groupSelColors.fill = ribbonEditButtonGradientStartHighlightedColor;
        gridColors.groupSelColors.fillGradient = ribbonEditButtonGradientFinishHighlightedColor;
        gridColors.headerSelColors.fill = ribbonEditButtonGradientStartHighlightedColor;
        gridColors.headerSelColors.fillGradient = ribbonEditButtonGradientFinishHighlightedColor;
        gridColors.headerSelColors.border = ribbonEditButtonBorderHighlightedColor;
        gridColors.leftOffsetColors.fill = toolbarGradientDarkColor;
        // Reuses the line colour chosen above, so the border of the left offset matches the
        // horizontal grid lines.
        gridColors.leftOffsetColors.border = gridColors.horzLine;
    }
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStyleOutlook(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    CLxTagManager caption;
    if (reader.ExcludeSection(L"CAPTION", caption))
        caption.ReadColor(L"TextNormal", outlookCaptionTextColor);
    CLxTagManager page;
    if (reader.ExcludeSection(L"PAGEBUTTON", page)) {
        StyleImage(L"BACK", outlookPageButtonRenderer, L"OUTLOOK_BTN_PAGE").Read(page);
        // Tags that are absent leave the caption bar's text colour that step 11 has put in all
        // three members.
        page.ReadFields({
            {L"TextNormal", outlookPageButtonTextNormalColor},
            {L"TextHighlighted", outlookPageButtonTextHighlightedColor},
            {L"TextPressed", outlookPageButtonTextPressedColor},
        });
    }
    CLxTagManager splitter;
    if (reader.ExcludeSection(L"SPLITTER", splitter))
        StyleImage(L"BACK", outlookSplitterRenderer, L"OUTLOOK_SPLITTER").Read(splitter);
    CLxTagManager bar;
    if (reader.ExcludeSection(L"BAR", bar))
        StyleImage(L"BACK", outlookBarBackRenderer, L"OUTLOOK_BAR_BACK").Read(bar);
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStylePopup(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    // Either end may be given alone; the other keeps the bar gradient's colour from step 12.
    reader.ReadFields({
        {L"GradientFillLight", popupGradientFillLightColor},
        {L"GradientFillDark", popupGradientFillDarkColor},
    });
    return TRUE;
}

BOOL CLxVisualManager2007::ParseStyleSlider(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    // The order is what DrawSliderThumb computes as its shape: the first three are horizontal, the
    // last three vertical, and within each three the middle one has both flags set. The image name
    // is built from the tag, so THUMB_B is looked for as SLIDER_THUMB_B.
    static const LPCTSTR tags[6] = {L"THUMB_B", L"THUMB_H", L"THUMB_T", L"THUMB_R", L"THUMB_V", L"THUMB_L"};
    for (int i = 0; i < 6; i++)
        StyleImage(tags[i], sliderThumbRenderers[i], CString(L"SLIDER_") + tags[i]).Read(reader);
    return TRUE;
}

// Reads the images of the slider in the ribbon's status bar. Both the STATUS section and the
// SLIDER section in it are needed; otherwise the images are neither read nor scaled.
void CLxVisualManager2007::ParseRibbonStatusSlider(CLxTagManager& ribbon)
{
    CLxTagManager status;
    CLxTagManager slider;
    if (!ribbon.ExcludeSection(L"STATUS", status) || !status.ExcludeSection(L"SLIDER", slider))
        return;
    // Same order as the other sliders' tags, but the first one has no suffix.
    // DrawRibbonSliderThumb uses the position as its index.
    static const LPCTSTR tags[6] = {L"THUMB", L"THUMB_H", L"THUMB_T", L"THUMB_R", L"THUMB_V", L"THUMB_L"};
    for (int i = 0; i < 6; i++)
        StyleImage(tags[i], ribbonSliderThumbRenderers[i], CString(L"RB_SLIDER_") + tags[i]).Read(slider);
    ReadStyleImages(slider, {
                                {L"PLUS", ribbonSliderPlusRenderer, L"RB_SLIDER_BTN_PLUS"},
                                {L"MINUS", ribbonSliderMinusRenderer, L"RB_SLIDER_BTN_MINUS"},
                            });
    // Thumbs and step buttons share one scale, so they keep their proportions to each other. It
    // has to come after the reads, since it works on the renderers they fill.
    const double scale = G().GetRibbonImageScale();
    for (CLxControlRenderer& thumb : ribbonSliderThumbRenderers)
        thumb.Scale(scale);
    ribbonSliderMinusRenderer.Scale(scale);
    ribbonSliderPlusRenderer.Scale(scale);
}

// Gives the button in ribbon edits the combo button's colours and then lets PANEL, EDIT, BUTTON
// override them. The copies mean COMBO must be loaded first. A document without that nested
// section ends with the plain copies, which ParseStyleGrid may use for its selections.
void CLxVisualManager2007::ParseRibbonEditButtonColors(const CString& ribbon)
{
    ribbonEditButtonGradientStartNormalColor = comboButtonGradientStartNormalColor;
    ribbonEditButtonGradientFinishNormalColor = comboButtonGradientFinishNormalColor;
    ribbonEditButtonBorderNormalColor = comboButtonBorderNormalColor;
    ribbonEditButtonGradientStartHighlightedColor = comboButtonGradientStartHighlightedColor;
    ribbonEditButtonGradientFinishHighlightedColor = comboButtonGradientFinishHighlightedColor;
    ribbonEditButtonBorderHighlightedColor = comboButtonBorderHighlightedColor;
    ribbonEditButtonGradientStartDisabledColor = comboButtonGradientStartDisabledColor;
    ribbonEditButtonGradientFinishDisabledColor = comboButtonGradientFinishDisabledColor;
    ribbonEditButtonGradientStartPressedColor = comboButtonGradientStartPressedColor;
    ribbonEditButtonGradientFinishPressedColor = comboButtonGradientFinishPressedColor;
    ribbonEditButtonBorderPressedColor = comboButtonBorderPressedColor;
    CLxTagManager reader(ribbon);
    CLxTagManager panel;
    CLxTagManager edit;
    CLxTagManager button;
    if (!reader.ExcludeSection(L"PANEL", panel) || !panel.ExcludeSection(L"EDIT", edit) ||
        !edit.ExcludeSection(L"BUTTON", button))
        return;
    button.ReadFields({
        {L"GradientStartNormal", ribbonEditButtonGradientStartNormalColor},
        {L"GradientFinishNormal", ribbonEditButtonGradientFinishNormalColor},
        {L"BtnBorderNormal", ribbonEditButtonBorderNormalColor},
    });
    // The other state colours count only where the button has no image.
    if (!StyleImage(L"IMAGE", ribbonEditButtonRenderer, L"COMBOBOX_BTN").Read(button)) {
        button.ReadFields({
            {L"GradientStartHighlighted", ribbonEditButtonGradientStartHighlightedColor},
            {L"GradientFinishHighlighted", ribbonEditButtonGradientFinishHighlightedColor},
            {L"GradientStartDisabled", ribbonEditButtonGradientStartDisabledColor},
            {L"GradientFinishDisabled", ribbonEditButtonGradientFinishDisabledColor},
            {L"GradientStartPressed", ribbonEditButtonGradientStartPressedColor},
            {L"GradientFinishPressed", ribbonEditButtonGradientFinishPressedColor},
            {L"BtnBorderHighlighted", ribbonEditButtonBorderHighlightedColor},
        });
        button.ReadColor(L"BtnBorderDisabled", ribbonEditButtonBorderDisabledColor);
        // Comes after the highlighted border has been read, because the pressed border falls back
        // to it.
        ReadStyleColorsOr(button, {{L"BtnBorderPressed", ribbonEditButtonBorderPressedColor,
                                    ribbonEditButtonBorderHighlightedColor}});
    }
}

BOOL CLxVisualManager2007::ParseStyleCalculator(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    CLxTagManager reader(text);
    StyleImage(L"BUTTON", calculatorButtonRenderer, L"CALC_BTN").Read(reader);
    // A colour is passed on to the texts after it until one has its own tag. TextNumber alone sets
    // all three; TextExtended alone sets the extended and user texts and leaves the number text
    // from step 13.
    if (reader.ReadColor(L"TextNumber", calculatorTextNumberColor)) {
        calculatorTextExtendedColor = calculatorTextNumberColor;
        calculatorTextUserColor = calculatorTextNumberColor;
    }
    if (reader.ReadColor(L"TextExtended", calculatorTextExtendedColor))
        calculatorTextUserColor = calculatorTextExtendedColor;
    // Read last, so that the user text's own tag wins over the two colours passed down to it.
    reader.ReadColor(L"TextUser", calculatorTextUserColor);
    return TRUE;
}
