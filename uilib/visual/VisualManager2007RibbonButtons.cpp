// CLxVisualManager2007: ribbon buttons, menu items, edits and galleries; the ribbon status bar, key tips,
// hyperlinks, check marks and radio marks.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"

#include <algorithm>

namespace {

using lxlook::G;

// Paints ribbon elements with the images and colours of the current style and tells the caller
// which text colour goes on top. The drawing methods pass the work to a parent class when CanDraw
// fails; otherwise they read the element into an LxRibbonElementLook, turn its flags into an image
// index and draw that image. Button faces first combine the flags in ReadRibbonFaceState, and
// split buttons then get one index for the command part and one for the menu part. Image order
// differs between renderers, so an index worked out for one does not fit another. A returned
// kNoRibbonColor names no text colour; passed to DrawRect, it leaves out the fill or the border.
constexpr COLORREF kNoRibbonColor = (COLORREF)-1;

// The element's state as the button faces combine it.
struct RibbonFaceState {
    BOOL menuMode;
    BOOL disabled;
    BOOL focused;
    BOOL hot;
    BOOL checked;
    BOOL elementChecked; // the element's own check, before an open menu counts as one
    BOOL pressed;
    BOOL dropped;
    BOOL cmdHot;
    BOOL menuHot;
};

// The order of the steps matters: raw flags, then the default-command exception, then the open
// menu. The exception clears menuMode, so an element it touches can still be treated as open by
// the last step.
RibbonFaceState ReadRibbonFaceState(const LxRibbonElementLook& look)
{
    RibbonFaceState s = {};
    s.menuMode = look.menuMode;
    // An element that has a menu or is being pressed is not drawn as disabled, even when its
    // disabled flag is set.
    s.disabled = look.disabled && !look.hasMenu && !look.pressed;
    s.focused = look.focused && !s.menuMode;
    s.hot = look.highlighted || look.pressed;
    s.checked = look.checked;
    s.elementChecked = look.checked;
    s.pressed = look.pressed;
    s.dropped = look.droppedDown;
    s.cmdHot = look.commandAreaHighlighted;
    s.menuHot = look.menuAreaHighlighted;
    // A checked default command with a default sub item is drawn as a plain checked button,
    // without hover and outside the menu-mode rules. Quick access elements are excluded.
    if (!s.disabled && look.defaultCommand && !look.quickAccess && look.hasDefaultSubItem && s.checked) {
        s.menuMode = FALSE;
        s.hot = FALSE;
    }
    // Outside menu mode an open menu looks like a check, and focus and hover are cleared so that
    // they cannot shift the image index any further. elementChecked keeps the real check for code
    // that must tell the two apart.
    if (s.dropped && !s.menuMode) {
        s.checked = TRUE;
        s.focused = FALSE;
        s.hot = FALSE;
    }
    return s;
}

// The command and menu images of a grouped split button.
void GroupSplitIndices(const RibbonFaceState& s, BOOL newStyle, int& lc, int& lm)
{
    const BOOL enabled = !s.disabled;
    const BOOL open = s.dropped && !s.menuMode;
    lc = 0;
    lm = 0;
    if (newStyle) {
        if (s.checked) {
            lc = 3;
            if (s.hot)
                lm = 5;
        }
        // Later tests override earlier ones: press, then mouse position, then focus. An unchecked
        // button pressed with the mouse over its command part starts at 6/5 and ends at 1/5.
        if (enabled && !open) {
            if (s.pressed) {
                lc = 6;
                lm = 5;
            }
            // Hot without a press too: the mouse over either part shows the hover face.
            if (s.cmdHot || s.menuHot) {
                // A checked command part stays at 3, or 4 with the mouse on it. Unchecked it is 1
                // under the mouse and 6 when the mouse is on the menu part, so hovering the menu
                // of an unchecked button gives 6/1.
                lc = s.checked ? (s.cmdHot ? 4 : 3) : (s.cmdHot ? 1 : 6);
                lm = s.menuHot ? 1 : 5;
            }
            // Focus replaces the command image only while the mouse is on that part; the menu
            // image chosen above stays.
            if (s.focused && s.cmdHot)
                lc = 2;
        }
        if (enabled && open) {
            // ReadRibbonFaceState has already set checked for an open menu, so only elementChecked
            // can separate a button that is itself checked (3) from one that is merely open (6).
            lc = s.elementChecked ? 3 : 6;
            lm = 3;
        }
        // A disabled but checked button has its own pair of images; a disabled unchecked one stays
        // at 0/0.
        if (!enabled && s.checked) {
            lc = 5;
            lm = 4;
        }
        return;
    }
    // In the older image order the unchecked command faces start at 0 and the checked ones at 3,
    // so unfocused hover is one step on: 0 to 1, or 3 to 4. A disabled button falls back to 0 even
    // when checked.
    if (s.checked)
        lc = 3;
    if (!enabled)
        lc = 0;
    if (enabled && !open && s.focused && s.cmdHot) {
        lc = 2;
        lm = 1;
    } else if (enabled && !open && !s.focused && s.hot) {
        lc++;
        lm = 1;
    }
    if (enabled && open) {
        lc = s.checked ? 3 : 0;
        lm = 3;
    }
}

// The command and menu images of a split button on its own (-1: not drawn).
void SplitIndices(const RibbonFaceState& s, BOOL newStyle, int& lc, int& lm)
{
    const BOOL enabled = !s.disabled;
    const BOOL open = s.dropped && !s.menuMode;
    // FillRibbonButton skips a part whose index is -1, so an idle split button leaves the panel
    // showing through.
    lc = -1;
    lm = -1;
    if (newStyle) {
        // As in the grouped table, the last matching test wins: press gives 5/4, a check 2/2, then
        // the mouse decides. Unchecked and unfocused, the mouse over the command part gives 0/4
        // and over the menu part 5/0.
        if (enabled && !open) {
            if (s.pressed) {
                lc = 5;
                lm = 4;
            }
            if (s.checked)
                lc = lm = 2;
            if (s.cmdHot || s.menuHot) {
                // With focus the menu part keeps image 4 wherever the mouse is, and only the
                // command image varies: 1 under the mouse, else 3 when checked or 5 when not.
                if (s.focused) {
                    if (s.cmdHot)
                        lc = 1;
                    else if (s.menuHot)
                        lc = s.checked ? 3 : 5;
                    lm = 4;
                } else {
                    lc = s.checked ? 3 : 0;
                    if (s.menuHot)
                        lc = s.checked ? 3 : 5;
                    lm = s.menuHot ? 0 : 4;
                }
            }
        } else if (enabled && open) {
            lc = 5;
            lm = 2;
        } else if (!enabled && (s.cmdHot || s.menuHot)) {
            // A disabled split button still reacts to the mouse: 4/4 over the command part, 4/0
            // over the menu part, unless a dropped menu or focus changes it. Without the mouse
            // both parts stay undrawn.
            lc = 4;
            lm = s.menuHot ? 0 : 4;
            if (open) {
                lc = 5;
                lm = 2;
            } else if (s.focused) {
                lm = 1;
            }
        }
        return;
    }
    if (s.checked)
        lc = lm = 2;
    if (enabled && !open && s.focused && s.hot) {
        lc = s.cmdHot ? 1 : (s.checked ? 2 : 0);
        lm = s.checked ? 2 : 0;
    } else if (enabled && !open && !s.focused && s.hot) {
        // Hover counts up from the value set so far: -1 becomes 0 on an unchecked button and 2
        // becomes 3 on a checked one, for both parts alike.
        lc++;
        lm++;
    } else if (enabled && open) {
        lc = s.checked ? 2 : 4;
        lm = 2;
    }
}

} // namespace

// ---- Buttons ----

void CLxVisualManager2007::GroupSplitStates(const LxRibbonElementLook& look, int& command, int& menu)
{
    RibbonFaceState s = ReadRibbonFaceState(look);
    // In menu mode the check is not shown on the face unless keyTipDisabled is set.
    // FillRibbonButton applies the same rule to its own copy of the state, so the two must change
    // together.
    if (s.checked && s.menuMode && !look.keyTipDisabled)
        s.checked = FALSE;
    GroupSplitIndices(s, styleType > 19, command, menu);
}

COLORREF CLxVisualManager2007::FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    if (!CanDraw())
        return CLxVisualManagerXP::FillRibbonButton(pDC, button);
    const LxRibbonElementLook look = ReadRibbonElement(button);
    RibbonFaceState s = ReadRibbonFaceState(look);
    // Only the edit rectangle is filled here; DrawRibbonButtonBorder draws the frame around it.
    if (look.isEdit) {
        const COLORREF color = GetRibbonEditBackgroundColor(button, s.checked || s.hot, FALSE, s.disabled);
        CLxDrawManager dm(*pDC);
        dm.DrawRect(look.editRect, color, kNoRibbonColor);
        return kNoRibbonColor;
    }
    if (s.checked && s.menuMode && !look.keyTipDisabled)
        s.checked = FALSE;
    const BOOL newStyle = styleType > 19;
    const BOOL splitPart = !look.menuRect.IsRectEmpty();
    const int place = look.groupLocation;

    if (place != 0 && splitPart) {
        // The shape sets are 0 for the start of a group, 1 for the middle and 2 for the end. A
        // single button is both start and end, so its command part uses set 0 and its menu part
        // set 2; a first button uses 0 for both and a last one 2 for both.
        int command = 1;
        int menu = 1;
        switch (place) {
        case 1:
            command = 0;
            menu = 2;
            break;
        case 2:
            command = 0;
            menu = 0;
            break;
        case 3:
            command = 2;
            menu = 2;
            break;
        default: break;
        }
        int lc = 0;
        int lm = 0;
        // GroupSplitStates reads the state again from look, so changes made to s above do not
        // reach it.
        GroupSplitStates(look, lc, lm);
        DrawRibbonCached(pDC, ribbonButtonGroupMenuCaches[command][0], ribbonButtonGroupMenuRenderers[command][0],
                         look.commandRect, lc, FALSE);
        DrawRibbonCached(pDC, ribbonButtonGroupMenuCaches[menu][1], ribbonButtonGroupMenuRenderers[menu][1],
                         look.menuRect, lm, FALSE);
        return kNoRibbonColor;
    }
    if (place != 0) {
        // Single, first, last, else middle.
        const int renderer = place == 1 ? 0 : (place == 2 ? 1 : (place == 3 ? 3 : 2));
        // Unfocused hover moves one image on, from 0 to 1 or from 3 to 4, while focus with hover
        // is 2 whether checked or not. A disabled button uses 0 even when checked.
        int index = s.checked ? 3 : 0;
        if (!s.disabled) {
            if (s.focused && s.hot)
                index = 2;
            else if (!s.focused && s.hot)
                index++;
        } else {
            index = 0;
        }
        CLxBitmapCache* cache = nullptr;
        // GroupButtonRenderer also chooses the cache that belongs to the face. The pointer is
        // dereferenced right after, so it has to be set by then.
        CLxControlRenderer& face = GroupButtonRenderer(renderer, cache);
        DrawRibbonCached(pDC, *cache, face, look.rect, index, FALSE);
        return kNoRibbonColor;
    }

    COLORREF text = s.disabled ? ribbonButtonTextDisabledColor
                               : (look.inStatusBar ? statusBarTextNormalColor : ribbonButtonTextNormalColor);
    // An item of another element's menu keeps the menu's own text colour unless a face is drawn under it.
    if (!s.disabled && look.hasMenuOwner)
        text = kNoRibbonColor;
    if (look.defaultPanelButton && !look.quickAccess && !look.searchResult) {
        // Image 2 serves both a checked button without focus or hover and a focused one with
        // hover. Focus alone stays at 0.
        int index = 0;
        if (!s.focused)
            index = s.hot ? 1 : (s.checked ? 2 : 0);
        else if (s.hot)
            index = 2;
        CLxControlRenderer* renderer = &ribbonDefaultButtonRenderer;
        CLxBitmapCache* cache = &ribbonDefaultButtonCache;
        const int context = look.categoryContextColor;
        // Context colours 1 to 7 map to array slots 0 to 6. A category without a valid renderer
        // keeps the common one. Renderer and cache have to switch together, or one category's
        // cached image could be drawn for another.
        if (context >= 1 && context <= 7 && ribbonContextCategories[context - 1].defaultButtonRenderer.IsValid()) {
            renderer = &ribbonContextCategories[context - 1].defaultButtonRenderer;
            cache = &ribbonContextCategories[context - 1].defaultButtonCache;
        }
        // The pressed image is optional: a renderer with three states or fewer keeps the index
        // chosen above, since index 3 would lie past its last image.
        if (look.pressed && !look.droppedDown && renderer->GetStateCount() > 3)
            index = 3;
        if (DrawRibbonCached(pDC, *cache, *renderer, look.rect, index, TRUE))
            return toolbarTextHighlightedColor;
        return s.disabled ? text : ribbonButtonTextHighlightedColor;
    }
    // What lies under the label: the panel (or the state image drawn below), before the image and text go on.
    const CRect& r = look.rect;
    // Three points run across the middle and one sits near the bottom centre. For a button from
    // (0,0) to (100,60) they are (2,30), (50,30), (97,30) and (50,57).
    const CPoint under[4] = {CPoint(r.left + 2, r.CenterPoint().y), r.CenterPoint(),
                             CPoint(r.right - 3, r.CenterPoint().y), CPoint(r.CenterPoint().x, r.bottom - 3)};
    if (s.disabled)
        return text;
    // An idle button gets no face, so its text colour is matched to the bare panel.
    if (!(s.focused || s.checked || s.hot || s.dropped))
        return ReadableTextColor(pDC, text, {under[0], under[1], under[2], under[3]});

    // Records whether a face was painted. One drawn half of a split button is enough to switch the
    // whole label to the highlighted text colour.
    BOOL drawn = FALSE;
    if (splitPart) {
        const int kind = look.verticalSplit ? 1 : 0;
        int lc = -1;
        int lm = -1;
        SplitIndices(s, newStyle, lc, lm);
        if (lc != -1)
            drawn |= ribbonButtonMenuRenderers[kind][0].Draw(pDC, look.commandRect, lc);
        if (lm != -1)
            drawn |= ribbonButtonMenuRenderers[kind][1].Draw(pDC, look.menuRect, lm);
    } else {
        CLxControlRenderer* renderer = &ribbonButtonNormalSmallRenderer;
        // The big image takes over once the button is more than one and a half times as high as
        // the small image. With a small image 22 high, a height of 33 still uses the small one (66
        // against 66) and 34 the big one (68 against 66).
        if (look.rect.Height() * 2 > ribbonButtonNormalSmallRenderer.GetParams().imageRect.Height() * 3 &&
            ribbonButtonNormalBigRenderer.IsValid())
            renderer = &ribbonButtonNormalBigRenderer;
        // Starts at -1 for no face. Unfocused hover adds one, giving 0 for an unchecked button and
        // 3 for a checked one; focus with hover is 1. Focus alone on an unchecked button leaves
        // -1, so nothing is painted.
        int index = -1;
        if (s.checked)
            index = 2;
        if (s.focused && s.hot)
            index = 1;
        else if (!s.focused && s.hot)
            index++;
        if (index != -1)
            drawn = renderer->Draw(pDC, look.rect, index);
    }
    return ReadableTextColor(pDC, drawn ? ribbonButtonTextHighlightedColor : text,
                             {under[0], under[1], under[2], under[3]});
}

void CLxVisualManager2007::DrawRibbonButtonBorder(CDC* pDC, CLxBaseRibbonElement* button)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawRibbonButtonBorder(pDC, button);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(button);
    // Other buttons get no separate border here; only edits do.
    if (!look.isEdit)
        return;
    COLORREF color = ribbonEditBorderNormalColor;
    // Disabled wins over the mouse and press states, and an open drop-down wins over plain
    // highlighting.
    if (look.disabled)
        color = ribbonEditBorderDisabledColor;
    else if (look.highlighted || look.pressed || look.droppedDown)
        color = look.droppedDown ? ribbonEditBorderPressedColor : ribbonEditBorderHighlightedColor;
    // Draw3dRect is plain GDI, which does not set the alpha that a glass frame is composed with,
    // so on glass the frame goes through CLxDrawManager with no fill.
    if (IsDrawingOnGlass()) {
        CLxDrawManager dm(*pDC);
        dm.DrawRect(look.editRect, kNoRibbonColor, color);
    } else {
        pDC->Draw3dRect(look.editRect, color, color);
    }
}

COLORREF CLxVisualManager2007::FillRibbonMenuItem(CDC* pDC, CLxBaseRibbonElement* item, BOOL& darkText)
{
    if (!CanDraw())
        return CLxVisualManagerXP::FillRibbonMenuItem(pDC, item, darkText);
    darkText = TRUE;
    const LxRibbonElementLook look = ReadRibbonElement(item);
    // Hover on the command part, or a press, lights the whole item; hover on the menu part lights
    // only menuRect.
    if (look.commandAreaHighlighted || look.pressed)
        ribbonButtonNormalSmallRenderer.Draw(pDC, look.rect, 0);
    else if (look.menuAreaHighlighted)
        ribbonButtonNormalSmallRenderer.Draw(pDC, look.menuRect, 0);
    return kNoRibbonColor;
}

void CLxVisualManager2007::DrawRibbonMenuItemBorder(CDC* pDC, CLxBaseRibbonElement* item)
{
    if (!CanDraw())
        CLxVisualManagerXP::DrawRibbonButtonBorder(pDC, item);
}

COLORREF CLxVisualManager2007::FillRibbonMenuButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    // Goes to this class's FillRibbonButton, which repeats the CanDraw test and passes the call on
    // to CLxVisualManagerXP.
    if (!CanDraw())
        return FillRibbonButton(pDC, button);
    const LxRibbonElementLook look = ReadRibbonElement(button);
    ribbonMainPanelButtonRenderer.Draw(pDC, look.rect, look.highlighted ? 1 : 0);
    // Highlighting is tested before disabled, so a highlighted disabled button gets the
    // highlighted text colour, matching the image just drawn.
    if (look.highlighted)
        return menuTextHighlightedColor;
    return look.disabled ? menuTextDisabledColor : menuTextNormalColor;
}

void CLxVisualManager2007::DrawRibbonMenuButtonBorder(CDC* pDC, CLxBaseRibbonElement* button)
{
    if (!CanDraw())
        DrawRibbonButtonBorder(pDC, button);
}

void CLxVisualManager2007::FillRibbonSelectedImage(CDC* pDC, CLxBaseRibbonElement* element, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::FillRibbonSelectedImage(pDC, element, rect);
        return;
    }
    menuItemBackRenderer.Draw(pDC, rect, 0);
}

COLORREF CLxVisualManager2007::GetRibbonEditBackgroundColor(CLxBaseRibbonElement* edit, BOOL active, BOOL reserved,
                                                            BOOL disabled)
{
    if (!CanDraw())
        return CLxVisualManagerXP::GetRibbonEditBackgroundColor(edit, active, reserved, disabled);
    // Disabled overrides active. FillRibbonButton passes active as TRUE for a checked or hot edit;
    // reserved matters only to the parent class.
    if (disabled)
        return ribbonEditDisabledColor;
    return active ? ribbonEditHighlightedColor : ribbonEditNormalColor;
}

void CLxVisualManager2007::DrawRibbonPaletteIcon(CDC* pDC, CLxBaseRibbonElement* icon)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonPaletteIcon(pDC, icon);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(icon);
    // The menu button at the bottom, else scrolling up or down.
    const int renderer = look.paletteButton == 2 ? 2 : (look.paletteButton == 0 ? 0 : 1);
    // Disabled comes first, then focus. A focused icon shows 2 under the mouse and 0 otherwise,
    // even when pressed, because the press is tested only without focus.
    int index = 0;
    if (look.disabled)
        index = 3;
    else if (look.focused)
        index = look.highlighted ? 2 : 0;
    else if (look.highlighted || look.pressed)
        index = 1;
    ribbonPaletteButtonRenderers[renderer].Draw(pDC, look.rect, index);
}

void CLxVisualManager2007::DrawRibbonPaletteBorder(CDC* pDC, CLxBaseRibbonElement* palette, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonPaletteBorder(pDC, palette, rect);
        return;
    }
    // Leaves the rightmost 5 units unpainted. rect is a copy, so the caller's rectangle keeps its
    // width.
    rect.right -= 5;
    CLxDrawManager dm(*pDC);
    dm.DrawRect(rect, ribbonEditNormalColor, ribbonEditBorderNormalColor);
}

// ---- Status bar, key tips, hyperlinks, marks ----

COLORREF CLxVisualManager2007::DrawRibbonStatusBarPane(CDC* pDC, CWnd* statusBar, CLxBaseRibbonElement* pane)
{
    if (!CanDraw())
        return CLxVisualManager2003::DrawRibbonStatusBarPane(pDC, statusBar, pane);
    const LxRibbonElementLook look = ReadRibbonElement(pane);
    const BOOL hot = look.highlighted || look.pressed;
    if (hot || look.checked) {
        // Focus swaps the meaning of the two images. Without focus, hover gives 0 and a check
        // alone 1; with focus, hover gives 1 and a check alone 0.
        int index = 0;
        if (look.focused)
            index = hot ? 1 : 0;
        else if (look.checked)
            index = hot ? 0 : 1;
        CRect rect = look.rect;
        rect.DeflateRect(1, 1);
        ribbonStatusPaneButtonRenderer.Draw(pDC, rect, index);
    }
    // Tested after the face is drawn, so a disabled pane can still show its check and only the
    // text colour changes.
    if (look.disabled)
        return look.extendedElement ? statusBarTextExtendedDisabledColor : statusBarTextDisabledColor;
    return hot ? toolbarTextHighlightedColor : statusBarTextNormalColor;
}

COLORREF CLxVisualManager2007::GetRibbonStatusBarTextColor(CLxBaseRibbonElement* element)
{
    return CanDraw() ? statusBarTextNormalColor : CLxVisualManager::GetRibbonStatusBarTextColor(element);
}

void CLxVisualManager2007::DrawRibbonKeyTip(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, CString text)
{
    if (!CanDraw() || !ribbonKeyTipRenderer.IsValid()) {
        CLxVisualManager::DrawRibbonKeyTip(pDC, element, rect, text);
        return;
    }
    ribbonKeyTipRenderer.Draw(pDC, rect, 0);
    // text is passed by value, so the upper-casing does not reach the caller's string.
    text.MakeUpper();
    const BOOL disabled = ReadRibbonElement(element).disabled;
    const COLORREF old = pDC->SetTextColor(disabled ? ribbonKeyTipTextDisabledColor : ribbonKeyTipTextColor);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The device context belongs to the caller, so its background mode and text colour are put
    // back.
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(old);
}

COLORREF CLxVisualManager2007::GetRibbonHyperlinkColor(CLxBaseRibbonElement* link)
{
    const LxRibbonElementLook look = ReadRibbonElement(link);
    if (!CanDraw() || look.disabled)
        return CLxVisualManager::GetRibbonHyperlinkColor(link);
    COLORREF color = look.highlighted ? ribbonHyperlinkActiveColor : ribbonHyperlinkInactiveColor;
    // The status bar colours are used only as a pair: if either is unset, links there keep the
    // general ribbon colours and do not mix the two sets. Extended elements keep the general
    // colours as well.
    if (ribbonStatusHyperlinkActiveColor != kNoRibbonColor && ribbonStatusHyperlinkInactiveColor != kNoRibbonColor &&
        look.inStatusBar && !look.extendedElement)
        color = look.highlighted ? ribbonStatusHyperlinkActiveColor : ribbonStatusHyperlinkInactiveColor;
    // A style may leave the chosen colour unset; the parent class then supplies it, so -1 is not
    // passed on from here.
    return color == kNoRibbonColor ? CLxVisualManager::GetRibbonHyperlinkColor(link) : color;
}

void CLxVisualManager2007::DrawRibbonCheckBox(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL selected,
                                              BOOL highlighted)
{
    if (!CanDraw() || menuItemCheckImages.GetCount() == 0) {
        CLxVisualManager::DrawRibbonCheckBox(pDC, element, rect, selected, highlighted);
        return;
    }
    DrawRibbonMark(pDC, menuItemCheckImages, rect);
}

void CLxVisualManager2007::DrawRibbonRadioButton(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL selected,
                                                 BOOL highlighted)
{
    if (!CanDraw() || menuItemRadioImages.GetCount() == 0) {
        CLxVisualManager::DrawRibbonRadioButton(pDC, element, rect, selected, highlighted);
        return;
    }
    DrawRibbonMark(pDC, menuItemRadioImages, rect);
}

void CLxVisualManager2007::DrawRibbonMark(CDC* pDC, CLxToolBarImages& strip, CRect rect)
{
    const double scale = G().GetRibbonImageScale();
    // At scale 1 the mark is centred at its own size. At other scales it is stretched into the
    // rectangle, less a margin of 5 on each side.
    if (scale == 1.0) {
        strip.DrawInRect(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
        return;
    }
    rect.DeflateRect(5, 5);
    strip.DrawInRect(pDC, rect, 0, ImageAlignHorzStretch, ImageAlignVertStretch);
}

// ---- Library check boxes and radio buttons ----

BOOL CLxVisualManager2007::DrawThemedCheckBox(CDC* dc, CRect rect, BOOL highlighted, int checkState, BOOL enabled,
                                              BOOL pressed)
{
    if (!CanDraw() || !ribbonCheckBoxRenderer.IsValid())
        return CLxVisualManager::DrawThemedCheckBox(dc, rect, highlighted, checkState, enabled, pressed);
    // Keeps the index inside the three groups of images even when the caller passes a state
    // outside 0 to 2.
    checkState = std::clamp(checkState, 0, 2);
    // With scaled marks a checked box is the empty box with a mark drawn to the button's scale.
    const BOOL drawMark = scaledCheckMark && checkState == 1;
    // Each check state has four images: normal, hot, pressed, disabled. State 2 when disabled is 2
    // * 4 + 3 = 11. A checked hot box with a scaled mark uses 1, the hot empty box, and the mark
    // follows. pressed counts only together with highlighted.
    int index = drawMark ? 0 : checkState * 4;
    if (!enabled)
        index += 3;
    else if (highlighted)
        index += pressed ? 2 : 1;
    const CSize image = ribbonCheckBoxRenderer.GetParams().imageRect.Size();
    // An image larger than the rectangle is shrunk to fit; a smaller one is centred, unless scaled
    // marks are on.
    DrawThemedMark(dc, ribbonCheckBoxRenderer, rect, index,
                   scaledCheckMark || rect.Width() < image.cx || rect.Height() < image.cy);
    if (drawMark) {
        CRect mark = rect;
        // The mark takes the middle third: an 18 by 18 box loses 6 on each side and leaves 6 by 6.
        // Adding 0.5 below rounds the scale to the nearest whole number, so 1.5 becomes 2.
        mark.DeflateRect(rect.Width() / 3, rect.Height() / 3);
        CLxDrawManager(*dc).DrawCheckMark(mark, enabled ? ribbonButtonTextNormalColor : G().grayTextColor,
                                          static_cast<int>(checkMarkScale + 0.5));
    }
    return TRUE;
}

BOOL CLxVisualManager2007::DrawThemedRadioButton(CDC* dc, CRect rect, BOOL highlighted, BOOL checked, BOOL enabled,
                                                 BOOL pressed)
{
    if (!CanDraw() || !ribbonRadioButtonRenderer.IsValid())
        return CLxVisualManager::DrawThemedRadioButton(dc, rect, highlighted, checked, enabled, pressed);
    // Same four-step order as the check box: unchecked from 0, checked from 4, so a checked
    // disabled button is 7.
    int index = checked ? 4 : 0;
    if (!enabled)
        index += 3;
    else if (highlighted)
        index += pressed ? 2 : 1;
    DrawThemedMark(dc, ribbonRadioButtonRenderer, rect, index, scaledCheckMark);
    return TRUE;
}

void CLxVisualManager2007::DrawThemedMark(CDC* dc, CLxControlRenderer& renderer, CRect rect, int index, BOOL stretch)
{
    const BOOL mirror = G().isRTL;
    // Mirror changes the shared renderer itself, and the second call after drawing turns it back.
    // Returning between the two would leave the renderer flipped for later drawing.
    if (mirror)
        renderer.Mirror();
    if (stretch)
        renderer.FillInteriorStretched(dc, rect, index);
    else
        renderer.FillInterior(dc, rect, ImageAlignHorzCenter, ImageAlignVertCenter, index);
    if (mirror)
        renderer.Mirror();
}

// ---- Progress bars ----

void CLxVisualManager2007::DrawRibbonProgressBar(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, CRect filled,
                                                 BOOL marquee, const LxRibbonElementLook* progress)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawRibbonProgressBar(pDC, element, rect, filled, marquee, progress);
        return;
    }
    // A bar without a ribbon element passes its range and position through progress, which is read
    // only when element is null.
    const LxRibbonElementLook look = element == nullptr && progress != nullptr ? *progress : ReadRibbonElement(element);
    CLxControlRenderer* parts[4] = {};
    // The four parts are the track, the fill, the fill's end cap and the marquee frames.
    GetProgressRenderers(look.vertical, parts);
    parts[0]->Draw(pDC, rect, 0);
    CRect inner = rect;
    const CRect corners = parts[0]->GetParams().cornerSizes;
    // The fill stays inside the track's corner sizes, so it does not paint over the frame.
    inner.DeflateRect(corners.left, corners.top, corners.right, corners.bottom);
    if (marquee) {
        const int frames = parts[3]->GetStateCount();
        if (look.rangeMax == look.rangeMin || frames <= 0)
            return;
        const LONGLONG span = static_cast<LONGLONG>(look.rangeMax) - look.rangeMin + 1;
        // Maps the position to a frame. With 8 frames, a range of 0 to 99 and position 50, this is
        // 8 * 50 / 100 = 4. The 64-bit arithmetic avoids overflow on wide ranges, and the clamp
        // below catches positions outside the range.
        LONGLONG frame = frames * (static_cast<LONGLONG>(look.position) - look.rangeMin) / span;
        frame = std::max<LONGLONG>(0, std::min<LONGLONG>(frame, frames - 1));
        parts[3]->Draw(pDC, inner, static_cast<UINT>(frame));
        return;
    }
    CRect done;
    done.IntersectRect(filled, inner);
    if (done.IsRectEmpty()) {
        // Nothing is filled at the minimum. Above it, a horizontal bar whose fill rounds to
        // nothing gets a zero-width strip at the left edge, so its end cap still shows that
        // progress has begun.
        if (look.position == look.rangeMin)
            return;
        done = look.vertical ? CRect(inner.left, inner.top, inner.right, inner.top)
                             : CRect(inner.left, inner.top, inner.left, inner.bottom);
    }
    CRect clip = inner;
    CRect box;
    // SelectClipRgn replaces the current clip, so the caller's clip box is intersected first to
    // keep the fill from painting outside it.
    if (pDC->GetClipBox(box) != NULLREGION && !box.IsRectEmpty())
        clip.IntersectRect(clip, box);
    const int saved = pDC->SaveDC();
    CRgn region;
    region.CreateRectRgnIndirect(clip);
    pDC->SelectClipRgn(&region);
    // The fill is drawn at the bar's full length and shifted, with the clip cutting off the
    // excess, so its picture is not squeezed at low values. With inner from 0 to 200 and the fill
    // ending at 50, it is drawn from -150 to 50.
    if (look.vertical) {
        // The fill slides in from below; its end cap sits on top of it.
        parts[1]->Draw(pDC, CRect(done.left, done.top, done.right, done.bottom + (done.top - inner.top)), 0);
        if (done.top > inner.top) {
            const int height = parts[2]->GetParams().imageRect.Height();
            parts[2]->Draw(pDC, CRect(done.left, done.top - height, done.right, done.top), 0);
        }
    } else {
        // The fill slides in from the left; its end cap follows it.
        parts[1]->Draw(pDC, CRect(done.right - inner.Width(), inner.top, done.right, inner.bottom), 0);
        // A full bar has no end cap, since there is no empty track left for it to cover.
        if (done.right < inner.right) {
            const int width = parts[2]->GetParams().imageRect.Width();
            parts[2]->Draw(pDC, CRect(done.right, inner.top, done.right + width, inner.bottom), 0);
        }
    }
    pDC->SelectClipRgn(nullptr);
    // RestoreDC brings back the caller's own clip region, which selecting a null region alone
    // would not do.
    pDC->RestoreDC(saved);
}

// ---- The image of an element that has none ----

void CLxVisualManager2007::DrawRibbonMenuArrow(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted)
{
    if (!CanDraw() || ribbonDefaultButtonImages.GetCount() == 0) {
        CLxVisualManager2003::DrawRibbonMenuArrow(pDC, rect, disabled, pressed, highlighted);
        return;
    }
    // Only disabled affects the image here; pressed and highlighted matter only to the parent
    // class.
    ribbonDefaultButtonImages.DrawInRect(pDC, rect, disabled ? 1 : 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                                         CRect(), 255);
}
