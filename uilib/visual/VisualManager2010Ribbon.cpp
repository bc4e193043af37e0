// CLxVisualManager2010: the ribbon's application button, tabs, panels, buttons, context captions, caption title
// and minimise button as this look draws them; everything else as the 2007 look.
#include "uilib/visual/VisualManager2010.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"

#include <algorithm>

namespace {

using lxlook::G;

// RGB() leaves the top byte zero, so no real colour can equal this value.
constexpr COLORREF kNo2010Color = (COLORREF)-1;

} // namespace

void CLxVisualManager2010::DrawRibbonMainButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    if (!CanDraw()) {
        CLxVisualManager2007::DrawRibbonMainButton(pDC, button);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(button);
    BOOL hot = look.highlighted || look.focused;
    BOOL down = look.pressed || look.droppedDown;
    // An open menu counts as both hot and down, so the button keeps image 2 while the pointer is
    // in the menu.
    if (look.droppedDown)
        hot = down = TRUE;
    // The images are 0 normal, 1 hot, 2 pressed and 3 disabled. Image 2 needs down and hot
    // together, so a button held down while neither highlighted nor focused keeps the image it
    // started with.
    int index = look.disabled ? 3 : 0;
    if (down && hot)
        index = 2;
    else if (hot && !down)
        index = 1;
    // Only an enabled button goes through GetRecolored; the disabled image is drawn in its own
    // colours.
    CLxControlRenderer& renderer =
        look.disabled ? ribbonMainButtonRenderer : GetRecolored(ribbonMainButtonRenderer, mainButtonRecolored);
    renderer.Draw(pDC, look.rect, index);
}

COLORREF CLxVisualManager2010::DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active)
{
    if (!CanDraw())
        return CLxVisualManager2007::DrawRibbonCategoryTab(pDC, tab, active);
    const LxRibbonElementLook look = ReadRibbonElement(tab);
    // A set low bit of barOptions is read as a minimised ribbon. Its active tab then looks like
    // the others until something is dropped down.
    const BOOL minimized = (look.barOptions & 1) != 0;
    if (minimized && !look.hasDroppedDownElement)
        active = FALSE;
    // Focus alone makes a tab hot only on a minimised ribbon, and no tab is hot while an element
    // is dropped down.
    const BOOL hot = (look.highlighted || (look.focused && minimized)) && !look.hasDroppedDownElement;
    CRect rect = look.rect;
    // The tab image reaches one row below the element's rectangle; look.rect keeps the original
    // size for the separator.
    rect.bottom++;
    // Strength stays 0 without a valid separator image, which switches off both the shifted left
    // edge and the separator drawing further down.
    int strength = 0;
    if (ribbonCategoryTabSeparatorRenderer.IsValid())
        strength = look.tabSeparatorPercent;
    // Separators are drawn beyond a tab's right edge, so a tab gives up its own first column to
    // leave room for its neighbour's.
    if (strength > 0)
        rect.left++;
    CLxControlRenderer* renderer = &ribbonCategoryTabRenderer;
    CLxControlRenderer* glow = nullptr;
    COLORREF normal = ribbonCategoryTabTextNormalColor;
    COLORREF highlighted = ribbonCategoryTabTextHighlightedColor;
    COLORREF activeColor = ribbonCategoryTabTextActiveColor;
    const int c = look.contextColor;
    // Context colours count from 1 while the arrays count from 0: colour 3 uses entry 2. A value
    // outside 1 to 7 keeps the ordinary tab images and colours and must never index the arrays.
    if (c >= 1 && c <= 7) {
        RibbonContextCategory& context = ribbonContextCategories[c - 1];
        renderer = &context.tabRenderer;
        normal = context.tabTextNormalColor;
        highlighted = context.tabTextHighlightedColor;
        activeColor = context.tabTextActiveColor;
        if (active && !minimized && contextImages[c - 1].tabGlow.IsValid())
            glow = &contextImages[c - 1].tabGlow;
    }
    // A tab that is neither active, pressed nor hot gets no image; its text is drawn over the
    // ribbon background already there.
    if (active || look.pressed || hot) {
        if (glow != nullptr) {
            const CSize size = glow->GetParams().imageRect.Size();
            // The glow keeps its image size, starts half its height above the tab and is centred
            // when narrower: a 60 by 30 glow over a 100-pixel tab moves 20 pixels right and starts
            // 15 above. It comes before the tab image, which then covers its lower part.
            CRect glowRect(CPoint(rect.left, rect.top - size.cy / 2), size);
            if (size.cx < rect.Width())
                glowRect.OffsetRect((rect.Width() - size.cx) / 2, 0);
            glow->Draw(pDC, glowRect, 0);
        }
        // Image 0 is the hot or pressed tab, 1 the active one and 2 the active one while key tips
        // are shown.
        renderer->Draw(pDC, rect, active ? (look.keyTipMode ? 2 : 1) : 0);
    }
    if (strength > 0) {
        const int width = ribbonCategoryTabSeparatorRenderer.GetParams().imageRect.Width();
        // From the tab's own top to its bottom edge, not to the taller rectangle's.
        const CRect line(rect.right, look.rect.top, rect.right + width, look.rect.bottom);
        // The percentage becomes a value up to 255: 50 gives 127 and 100 gives 255. The cap comes
        // before the cast because 101 would give 257, which wraps to 1 in a BYTE.
        ribbonCategoryTabSeparatorRenderer.Draw(pDC, line, 0, (BYTE)std::min(255, strength * 255 / 100));
    }
    COLORREF text = hot ? highlighted : normal;
    // Being active outweighs being hot. A style without an active text colour borrows the
    // highlighted one.
    if (active)
        text = activeColor != kNo2010Color ? activeColor : highlighted;
    // A style's colour that hardly shows on the drawn tab (white on white in the black style) turns black or white,
    // as issue 84 asked.
    return ReadableTextColor(pDC, text, {CPoint(rect.left + 4, rect.CenterPoint().y), rect.CenterPoint()});
}

COLORREF CLxVisualManager2010::FillRibbonBackground(CDC* pDC, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManager2007::FillRibbonBackground(pDC, rect);
    // DrawRibbonPanel uses this method for the backstage view's main panel too, so a change here
    // shows in both places.
    backstagePanelBack.Draw(pDC, rect, 0);
    return GetRibbonTextColor();
}

COLORREF CLxVisualManager2010::DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect captionRect)
{
    if (!CanDraw())
        return CLxVisualManager2007::DrawRibbonPanel(pDC, panel, rect, captionRect);
    // The cases are tried in order: the main panel, then panels whose background is left alone,
    // then the body of an ordinary or context panel. The result is always the text colour for the
    // panel's elements, even when nothing was painted.
    const LxRibbonPanelLook look = ReadRibbonPanel(panel);
    COLORREF text = ribbonPanelTextNormalColor;
    if (look.mainPanel) {
        // The backstage view fills its commands area only, not the rect passed in.
        if (look.backstage)
            return FillRibbonBackground(pDC, look.commandsRect);
        // Grown by the popup menu's border size, so the image also covers the border round the
        // panel.
        const int border = GetPopupMenuBorderSize();
        rect.InflateRect(border, border);
        ribbonMainPanelRenderer.Draw(pDC, rect, 0);
        return text;
    }
    if (look.highlighted)
        text = ribbonPanelTextHighlightedColor;
    // A panel in a menu, a hidden one or one in a popup bar keeps the background it already has;
    // only its text colour is needed.
    if (look.menuMode || !look.visible || look.inPanelMenuBar)
        return text;
    // Renderer and cache must change together: a cache holds bitmaps made from one renderer, and
    // pairing it with another would show the wrong panel.
    CLxControlRenderer* renderer = &panelBack;
    CLxBitmapCache* cache = &panelBackCache;
    const int c = look.contextColor;
    // A context panel opened from the quick access toolbar looks like an ordinary one, and so does
    // one whose context image is not loaded.
    if (c >= 1 && c <= 7 && !look.shownByQuickAccess && contextImages[c - 1].panel.IsValid()) {
        renderer = &contextImages[c - 1].panel;
        cache = &contextImages[c - 1].panelCache;
        text = look.highlighted ? ribbonContextPanelTextHighlightedColor : ribbonContextPanelTextNormalColor;
    }
    const int state = look.highlighted ? 1 : 0;
    // The body at its left margin, beside the elements the panel draws next. A style's colour that hardly shows on it
    // turns black or white below, as issues 84 and 98 asked.
    const CPoint points[2] = {CPoint(rect.left + 3, rect.top + rect.Height() / 3),
                              CPoint(rect.left + 3, rect.top + rect.Height() / 2)};
    if (look.stretchSingleElement) {
        // This path bypasses the cache and stretches only the inside of the image. The two-row
        // line that follows closes the panel's bottom edge: for a bottom of 90 it takes rows 88
        // and 89.
        renderer->FillInteriorStretched(pDC, rect, state);
        const CRect line(rect.left, rect.bottom - 2, rect.right, rect.bottom);
        DrawSeparatorLines(pDC, line, toolbarBottomLineLightPen, menuSeparatorLightPen, TRUE);
        return ReadableTextColor(pDC, text, {points[0], points[1]});
    }
    DrawRibbonCached(pDC, *cache, *renderer, rect, state, TRUE);
    return ReadableTextColor(pDC, text, {points[0], points[1]});
}

COLORREF CLxVisualManager2010::FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    // Three kinds of button are handled in turn: items of the backstage column, buttons in a
    // group, and the rest, which go to the 2007 look. Edits go there as well, before any state is
    // worked out.
    const LxRibbonElementLook look = ReadRibbonElement(button);
    if (!CanDraw() || look.isEdit)
        return CLxVisualManager2007::FillRibbonButton(pDC, button);
    // A disabled command that has a menu is still treated as enabled, because its menu can be
    // opened.
    const BOOL disabled = look.disabled && !look.hasMenu;
    // In menu mode a press is not shown on the button itself.
    BOOL pressed = look.pressed && !look.menuMode;
    BOOL hot = look.highlighted || look.focused;
    const BOOL focused = look.focused;
    BOOL checked = look.checked;

    // The same command on the quick access toolbar is drawn as a normal button, not as a backstage
    // item.
    if (look.defaultCommand && !look.quickAccess) {
        // An item with a default sub-item opens a page and uses the view button's images; the
        // others are plain commands.
        const BOOL page = look.hasDefaultSubItem;
        CLxControlRenderer& renderer = page ? GetRecolored(backstageViewButton, backstageViewButtonRecolored)
                                            : GetRecolored(backstageButton, backstageButtonRecolored);
        // An index of -1 means no image is drawn and the column background stays visible.
        int index = -1;
        COLORREF text = backstageTextNormal;
        // The order sets the priority: disabled, then pressed, then focused or hot. A disabled
        // item gets an image only while focused, so that keyboard users can see where they are.
        if (disabled) {
            index = focused ? 2 : -1;
            text = backstageTextDisabled;
        } else if (pressed) {
            index = 1;
            text = backstageTextActive;
        } else if (focused || hot) {
            index = 0;
            text = backstageTextHighlighted;
        }
        // The page being shown overrides the hover and normal states chosen above, so it keeps the
        // active image and text wherever the pointer is, and it alone gets the icon at the right
        // edge.
        const BOOL current = page && checked && !disabled;
        if (current) {
            index = 1;
            text = backstageTextActive;
        }
        if (index != -1)
            renderer.Draw(pDC, look.rect, index);
        if (current)
            backstageViewIcons.DrawInRect(pDC, look.rect, 0, ImageAlignHorzRight, ImageAlignVertCenter);
        // A style's text for the column (white in the black style) may hardly show on an item left unfilled: it
        // turns black or white, as issue 84 asked.
        const CRect& r = look.rect;
        return ReadableTextColor(pDC, text, {CPoint(r.left + 4, r.CenterPoint().y), r.CenterPoint()});
    }

    if (look.groupLocation != 0 && look.shownInGroup) {
        if (!look.menuRect.IsRectEmpty()) {
            // Alone in its group whatever its place: the first command part and the last menu part.
            LxRibbonElementLook alone = look;
            // Only the copy is changed, so that GroupSplitStates works out both states as for a
            // first part while the rectangles still come from the element. The first renderer
            // index is the place in the group and the second is 0 for the command part and 1 for
            // the menu part.
            alone.groupLocation = 1;
            int lc = 0;
            int lm = 0;
            GroupSplitStates(alone, lc, lm);
            DrawRibbonCached(pDC, ribbonButtonGroupMenuCaches[0][0], ribbonButtonGroupMenuRenderers[0][0],
                             look.commandRect, lc, FALSE);
            DrawRibbonCached(pDC, ribbonButtonGroupMenuCaches[2][1], ribbonButtonGroupMenuRenderers[2][1],
                             look.menuRect, lm, FALSE);
            return kNo2010Color;
        }
        // With its menu open, the button looks checked and nothing else, which gives image 3
        // below.
        if (look.droppedDown && !look.menuMode) {
            checked = TRUE;
            pressed = FALSE;
            hot = FALSE;
        }
        // Unchecked buttons use 0 normal and 1 hot, checked ones 3 and 4, and a pressed hot button
        // uses 2 either way. A disabled button without focus falls back to 0, even when checked.
        int index = checked ? 3 : 0;
        if (!(disabled && !focused)) {
            if (pressed && hot)
                index = 2;
            else if (hot && !pressed)
                index++;
        } else {
            index = 0;
        }
        DrawRibbonCached(pDC, ribbonButtonGroupSingleCache, ribbonButtonGroupSingleRenderer, look.rect, index, FALSE);
        return kNo2010Color;
    }
    // Reached by buttons outside a group; a backstage item or a group button has already returned.
    return CLxVisualManager2007::FillRibbonButton(pDC, button);
}

COLORREF CLxVisualManager2010::DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption)
{
    // The 2007 look paints the caption first because the separator goes on top of it, and its text
    // colour is returned whether or not this look adds anything.
    const COLORREF text = CLxVisualManager2007::DrawRibbonContextCaption(pDC, caption);
    if (!CanDraw())
        return text;
    const LxRibbonElementLook look = ReadRibbonElement(caption);
    const int c = look.contextColor;
    if (c >= 1 && c <= 7 && look.separatorWidth > 0 && !look.contextTabRect.IsRectEmpty()) {
        const CRect line(look.rect.left, look.contextTabRect.top, look.separatorWidth, look.contextTabRect.bottom);
        contextImages[c - 1].separator.Draw(pDC, line, 0);
    }
    return text;
}

void CLxVisualManager2010::DrawRibbonCaptionTitle(CDC* pDC, CString text, CRect rect, BOOL onGlass, BOOL active,
                                                  int reserved)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonCaptionTitle(pDC, text, rect, onGlass, active, reserved);
        return;
    }
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a
    // title from turning into an underline.
    constexpr DWORD kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    CRect shadow = rect;
    shadow.OffsetRect(1, 1);
    const COLORREF colors[2] = {RGB(100, 100, 100), RGB(255, 255, 255)};
    const CRect places[2] = {shadow, rect};
    // The grey shadow goes first, one pixel right and down, then the white text over it; the other
    // order would put grey on top of the title.
    for (int i = 0; i < 2; i++) {
        if (onGlass) {
            DrawTextOnGlass(pDC, text, places[i], kFormat, 0, colors[i]);
            continue;
        }
        const COLORREF old = pDC->SetTextColor(colors[i]);
        // Drawn transparent: on an opaque DC the white pass's cells would cover the shadow drawn first.
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        // DrawText takes a rectangle it may write to, so it gets a copy of the constant entry.
        CRect place = places[i];
        pDC->DrawText(text, place, kFormat);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(old);
    }
}

void CLxVisualManager2010::DrawRibbonMinimizeButton(CDC* pDC, CLxBaseRibbonElement* button, BOOL minimized)
{
    // Without loaded icons the button falls back to the base look and not to the 2007 one, so it
    // never vanishes.
    if (!CanDraw() || minimizeButtonIcons.GetCount() == 0) {
        CLxVisualManager::DrawRibbonMinimizeButton(pDC, button, minimized);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(button);
    minimizeButtonIcons.DrawInRect(pDC, look.rect, minimized ? 1 : 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                                   CRect(), look.disabled ? 128 : 255);
}

void CLxVisualManager2010::DrawRibbonPaletteIconContent(CDC* pDC, CLxBaseRibbonElement* icon, int glyph, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonPaletteIconContent(pDC, icon, glyph, rect);
        return;
    }
    // Variant 0 is the enabled glyph. A disabled one uses variant 1 in the black style and 2 in
    // the other styles.
    int variant = 0;
    if (ReadRibbonElement(icon).disabled)
        variant = GetStyle() == Style2010Black ? 1 : 2;
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
}

void CLxVisualManager2010::DrawRibbonCaption(CDC* pDC, CWnd* ribbonBar, CRect rect, CRect textRect)
{
    CWnd* frame = RibbonCaptionFrame(ribbonBar);
    // The caption is built from back to front: border image, quick access background, icon, then
    // the texts. A ribbon without a caption frame leaves all of it to the 2007 look.
    if (!CanDraw() || frame == nullptr) {
        CLxVisualManager2007::DrawRibbonCaption(pDC, ribbonBar, rect, textRect);
        return;
    }
    const LxRibbonBarLook bar = ReadRibbonBar(ribbonBar);
    const BOOL active = IsFrameActive(frame);
    const BOOL onGlass = bar.captionOnGlass;
    // One index serves the border and the quick access images: 0 for an active frame, 1 for an
    // inactive one.
    const int index = active ? 0 : 1;
    WidenRibbonCaption(frame, rect);
    // On glass the border image is left out, since it would cover the glass.
    if (!onGlass)
        captionBorderRenderer.Draw(pDC, rect, index);
    // The toolbar's background needs bit 2 of the state clear, a place on top, a rectangle that is
    // not empty and more than one element; a count of 1 is not enough.
    const BOOL toolbarShown =
        (bar.state & 2) == 0 && bar.quickAccessOnTop && !bar.quickAccessRect.IsRectEmpty() && bar.quickAccessCount > 1;
    if (toolbarShown) {
        CRect area = bar.quickAccessRect;
        area.InflateRect(1, 1);
        // The area is at least as tall as its image and grows upwards when needed: a toolbar from
        // 4 to 24 inflates to 3 to 25, and a 26-pixel image moves the top to -1.
        area.top = std::min<int>(area.top, area.bottom - ribbonCaptionQatRenderer.GetParams().imageRect.Height());
        if (frame->IsZoomed() && onGlass)
            ribbonCaptionQatGlassRenderer.Draw(pDC, area, index);
        ribbonCaptionQatRenderer.Draw(pDC, area, index);
    }
    if (((bar.state & 2) != 0 && !toolbarShown) || bar.showIcon)
        DrawRibbonCaptionIcon(pDC, frame, rect.left + bar.iconMargin / 2 + 2, rect, textRect, onGlass);
    DrawRibbonCaptionTexts(pDC, frame, textRect, active, onGlass, IsRibbonCaptionTextCentered());
}

void CLxVisualManager2010::FillRibbonCategory(CDC* pDC, CLxRibbonCategory* category, CRect rect)
{
    // The backstage view has its own background, which a category fill would cover.
    if (CanDraw() && ReadRibbonCategory(category).shownInBackstage)
        return;
    CLxVisualManager2007::FillRibbonCategory(pDC, category, rect);
}

COLORREF CLxVisualManager2010::GetRibbonEditBackgroundColor(CLxBaseRibbonElement* edit, BOOL active, BOOL reserved,
                                                            BOOL disabled)
{
    const LxRibbonElementLook look = ReadRibbonElement(edit);
    // Only edits laid out in list mode are coloured here; active and reserved matter only on the
    // way to the 2007 look.
    if (!CanDraw() || !look.isEdit || !look.listModeLayout)
        return CLxVisualManager2007::GetRibbonEditBackgroundColor(edit, active, reserved, disabled);
    return disabled ? G().btnFaceColor : G().windowColor;
}

void CLxVisualManager2010::DrawExtraElement(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, int, int, int)
{
    if (!CanDraw())
        return;
    CWnd* barWindow = ReadRibbonElement(element).ribbonBar;
    if (barWindow == nullptr)
        return;
    const LxRibbonBarLook bar = ReadRibbonBar(barWindow);
    if (bar.captionOnGlass) {
        // On glass only a strip as high as the image is drawn, at the bottom: a rect from 0 to 60
        // with a 5-pixel image leaves 55 to 60.
        rect.top = rect.bottom - categoryTabFrame.GetParams().imageRect.Height();
        categoryTabFrame.Draw(pDC, rect, 0);
        return;
    }
    CWnd* frame = barWindow->GetParent();
    // Without glass, image 1, the inactive caption, is stretched over the area only when the frame
    // is inactive; under an active frame nothing is drawn.
    if (frame != nullptr && !IsFrameActive(frame))
        captionBorderRenderer.FillInteriorStretched(pDC, rect, 1);
}
