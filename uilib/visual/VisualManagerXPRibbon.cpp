// CLxVisualManagerXP: ribbon scroll buttons, panels, buttons, menu items and status-bar panes.
#include "uilib/visual/VisualManagerXP.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/RibbonLookAccess.h"

namespace {

using lxlook::G;
using lxlook::kNone;
using lxlook::FrameMaybeOnGlass;

// Disabled cancels highlighted and dropped down but not pressed: a disabled, pressed element still
// counts as active. FillRibbonButton and DrawRibbonButtonBorder share this test so that fill and
// border agree.
BOOL IsActive(const LxRibbonElementLook& look)
{
    return ((look.highlighted || look.droppedDown) && !look.disabled) || look.pressed;
}

} // namespace

void CLxVisualManagerXP::DrawRibbonCategoryScroll(CDC* pDC, CLxBaseRibbonElement* scrollButton)
{
    const LxRibbonElementLook look = ReadRibbonElement(scrollButton);
    CRect rect = look.rect;
    // Leaves out the bottom row; fill, glyph and frame all use the shortened rectangle.
    rect.bottom--;
    FillHighlightedArea(pDC, rect, look.highlighted ? &brHighlightFill : &G().brBarFace, nullptr);
    BOOL left = look.scrollLeft;
    // In a right-to-left layout the direction is swapped before the glyph is chosen, so a
    // horizontal button that scrolls left shows the right triangle.
    if (G().isRTL)
        left = !left;
    const int glyph = look.vertical ? (left ? GlyphTriangleUpLarge : GlyphTriangleDownLarge)
                                    : (left ? GlyphTriangleLeft : GlyphTriangleRight);
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, 0);
    lxlook::Frame(pDC, rect, highlightBorderColor);
}

COLORREF CLxVisualManagerXP::DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect)
{
    const LxRibbonPanelLook look = ReadRibbonPanel(panel);
    // In the backstage only the commands area is filled; the text colour comes from that call and
    // no frame is drawn.
    if (look.backstage)
        return FillRibbonBackground(pDC, look.commandsRect);
    COLORREF text = G().barTextColor;
    if (look.visible && look.collapsedButtonPressed) {
        FillHighlightedArea(pDC, rect, look.collapsedButtonDroppedDown ? &brPressedFill : &brHighlightFill, nullptr);
        const COLORREF f = highlightFillColor;
        // The text turns white as soon as one channel of the highlight colour is 100 or less. A
        // fill of 49, 106, 197 gives white because of the 49, while 255, 238, 194 gives black.
        text = (GetRValue(f) <= 100 || GetGValue(f) <= 100 || GetBValue(f) <= 100) ? RGB(255, 255, 255)
                                                                                  : RGB(0, 0, 0);
    } else if (look.highlighted) {
        CLxDrawManager(*pDC).HighlightRect(rect, 105);
    }
    // Two frames shifted by one unit make an etched edge. The dark one is drawn second, so it wins
    // where they cross.
    lxlook::Frame(pDC, rect, G().barHighlightColor);
    rect.OffsetRect(-1, -1);
    lxlook::Frame(pDC, rect, G().barShadowColor);
    return text;
}

// Fills the button for its state and returns a text colour, or kNone when it sets none. Default
// commands outside the quick access bar and edit fields are dealt with first; the rest is for
// ordinary, checked and split buttons.
COLORREF CLxVisualManagerXP::FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    CRect rect = look.rect;
    // Menu mode is dropped when keyTipDisabled is set, so such an element is filled like an
    // ordinary button.
    const BOOL menuMode = look.menuMode && !look.keyTipDisabled;
    const BOOL active = IsActive(look);
    // This branch returns a real colour in each case, never kNone. A checked default command is
    // filled only if it also has a default sub-item and is not disabled.
    if (look.defaultCommand && !look.quickAccess) {
        if (active)
            FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
        else if (!look.disabled && look.hasDefaultSubItem && look.checked)
            FillHighlightedArea(pDC, rect, &brCheckedFill, nullptr);
        return look.disabled ? G().grayTextColor : G().barTextColor;
    }
    if (look.isEdit) {
        const COLORREF fill = active ? G().windowColor : (look.disabled ? G().barFaceColor : menuBackgroundColor);
        // On glass the whole element is painted in one call; otherwise just the edit box is
        // filled, while the frame still goes round the whole element.
        if (IsDrawingOnGlass()) {
            CLxDrawManager(*pDC).DrawRect(rect, fill, G().barShadowColor);
            return kNone;
        }
        CRect box = look.editRect;
        if (look.inset)
            box.right++;
        if (active)
            pDC->FillRect(&box, &G().brWindow);
        else
            pDC->FillSolidRect(&box, fill);
        lxlook::Frame(pDC, rect, G().barShadowColor);
        return kNone;
    }
    // Nothing to fill: neither checked nor active. Status bar elements still need their own text
    // colour.
    if (!look.checked && !active)
        return look.inStatusBar ? GetRibbonStatusBarTextColor(button) : kNone;
    // An idle checked menu item is left unfilled; DrawRibbonButtonBorder has a similar test for
    // the border.
    if (look.checked && menuMode && !active)
        return kNone;

    CRect command = look.commandRect;
    CRect menu = look.menuRect;
    // Only the outer edges shrink; the edge shared by the two parts stays. A command from 0 to 30
    // and a menu from 30 to 42 become 1 to 30 and 30 to 41, with no gap between them.
    if (look.inset) {
        rect.DeflateRect(1, 1);
        command.DeflateRect(1, 1, 0, 1);
        menu.DeflateRect(0, 1, 1, 1);
    }
    CBrush* stateBrush = ((look.focused || look.droppedDown) && !menuMode) ? &brPressedFill : &brHighlightFill;
    // An empty menu rectangle is still empty after the deflate above, so the test holds for inset
    // buttons too.
    const BOOL split = !menu.IsRectEmpty();
    // A single fill serves buttons without a menu part and checked ones that are not active.
    // Checked and active takes the pressed brush; checked and idle takes the checked brush,
    // limited to the command part where there is one.
    if (!split || !active) {
        CRect fill = rect;
        CBrush* brush = stateBrush;
        if (look.checked && !menuMode) {
            brush = active ? &brPressedFill : &brCheckedFill;
            if (!active && !command.IsRectEmpty())
                fill = command;
        }
        FillHighlightedArea(pDC, fill, brush, nullptr);
        return kNone;
    }
    // The part under the mouse takes the state brush, the other a lighter highlight.
    if (look.commandAreaHighlighted) {
        FillHighlightedArea(pDC, command, stateBrush, nullptr);
    } else {
        FillHighlightedArea(pDC, command, &brHighlightFill, nullptr);
        CLxDrawManager(*pDC).HighlightRect(command);
    }
    if (look.menuAreaHighlighted) {
        FillHighlightedArea(pDC, menu, stateBrush, nullptr);
    } else {
        FillHighlightedArea(pDC, menu, &brHighlightFill, nullptr);
        CLxDrawManager(*pDC).HighlightRect(menu);
    }
    return kNone;
}

COLORREF CLxVisualManagerXP::FillRibbonMenuItem(CDC* pDC, CLxBaseRibbonElement* item, BOOL& handled)
{
    const LxRibbonElementLook look = ReadRibbonElement(item);
    handled = TRUE;
    // The command area or the pressed state fills the whole item. The menu area alone fills just
    // its own rectangle. The item is reported as handled even if nothing was painted.
    if (look.commandAreaHighlighted || look.pressed)
        FillHighlightedArea(pDC, look.rect, &brHighlightFill, nullptr);
    else if (look.menuAreaHighlighted)
        FillHighlightedArea(pDC, look.menuRect, &brHighlightFill, nullptr);
    return kNone;
}

void CLxVisualManagerXP::DrawRibbonButtonBorder(CDC* pDC, CLxBaseRibbonElement* button)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    if ((look.defaultPanelButton && !look.quickAccess && !look.searchResult) || look.isEdit)
        return;
    const BOOL active = IsActive(look);
    if (look.checked && look.menuMode && !active)
        return;
    // An idle button needs to be checked to get a border, and a disabled one needs to be pressed
    // or checked.
    if ((!active && !look.checked) || (look.disabled && !look.pressed && !look.checked))
        return;
    CRect rect = look.rect;
    CRect menu = look.menuRect;
    if (look.inset) {
        rect.DeflateRect(1, 1);
        menu.DeflateRect(0, 1, 1, 1);
    }
    COLORREF frame = highlightBorderColor;
    // The special border colour applies to focused or dropped down buttons outside menu mode; on
    // glass highlightBorderColor is used regardless.
    if (menuItemBorderColor != kNone && (look.focused || look.droppedDown) && !look.menuMode)
        frame = menuItemBorderColor;
    FrameMaybeOnGlass(pDC, rect, IsDrawingOnGlass() ? highlightBorderColor : frame);
    if (look.menuRect.IsRectEmpty())
        return;
    const BOOL vertical = look.verticalSplit;
    // The divider follows the edge where menu and command meet: along the menu's top for a
    // vertical split, down its left side otherwise. A menu from 30,1 to 41,21 gives 30,1 to 41,1
    // or 30,1 to 30,20.
    const int x1 = menu.left;
    const int y1 = menu.top;
    const int x2 = vertical ? menu.right : menu.left;
    const int y2 = vertical ? menu.top : menu.bottom - 1;
    if (IsDrawingOnGlass()) {
        CLxDrawManager(*pDC).DrawLine(x1, y1, x2, y2, highlightBorderColor);
        return;
    }
    PenSelector pen(*pDC, &penHighlightBorder);
    lxlook::Line(pDC, x1, y1, x2, y2);
}

void CLxVisualManagerXP::DrawRibbonMenuItemBorder(CDC* pDC, CLxBaseRibbonElement* item)
{
    const LxRibbonElementLook look = ReadRibbonElement(item);
    // The tests match those in FillRibbonMenuItem, so the frame encloses exactly the area filled
    // there; change both together.
    if (look.commandAreaHighlighted || look.pressed)
        lxlook::Frame(pDC, look.rect, highlightBorderColor);
    else if (look.menuAreaHighlighted)
        lxlook::Frame(pDC, look.menuRect, highlightBorderColor);
}

COLORREF CLxVisualManagerXP::DrawRibbonStatusBarPane(CDC* pDC, CWnd*, CLxBaseRibbonElement* pane)
{
    const LxRibbonElementLook look = ReadRibbonElement(pane);
    if (look.highlighted) {
        CRect rect = look.rect;
        rect.DeflateRect(1, 1);
        // A highlighted pane is filled and framed one unit inside its rectangle, with the pressed
        // brush if it also has the focus.
        FillHighlightedArea(pDC, rect, look.focused ? &brPressedFill : &brHighlightFill, nullptr);
        lxlook::Frame(pDC, rect, IsHighContrast() ? G().barTextColor : highlightBorderColor);
    }
    // The text colour depends on high contrast alone, not on whether the pane was highlighted.
    return IsHighContrast() ? G().windowTextColor : kNone;
}
