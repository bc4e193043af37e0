// CLxVisualManager2007: popup menu borders and parts, highlighted items, check marks, pins and menu texts.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/RibbonLookAccess.h"

namespace {

using lxlook::G;

// Image `row` of a strip whose rows are stacked, centred in the rectangle.
void DrawStackedRowCentered(CDC* pDC, CLxToolBarImages& strip, CRect rect, int row, BYTE alpha = 255)
{
    // The strip is always addressed as image 0 and the row is picked through the source rectangle:
    // with 16 by 16 images, row 1 is the area from (0, 16) to (16, 32). The strip must really hold
    // that many rows.
    const CSize size = strip.GetImageSize();
    strip.DrawInRect(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                     CRect(0, row * size.cy, size.cx, (row + 1) * size.cy), alpha);
}

BOOL MenuButtonDisabled(CLxToolbarMenuButton* button)
{
    // The disabled flag sits in the style bits of the plain tool-bar button, so the menu button is
    // first turned into that.
    CLxToolbarButton* plain = button != nullptr ? LxToolbarLookServices().ButtonOfMenuButton(button) : nullptr;
    return (ReadToolbarButtonLook(plain).style & kTbbsDisabled) != 0;
}

} // namespace

// Gives two answers. ribbonPopup tells whether the popup is framed as part of the ribbon, the
// pointer tells with what. TRUE with a null pointer means that no border is to be painted; FALSE
// sends the caller on to the ordinary menu border.
CLxControlRenderer* CLxVisualManager2007::RibbonPopupBorder(CLxPopupMenu* menu, BOOL& ribbonPopup)
{
    LxPopupMenuLook look;
    LxRibbonPanelMenuBarLook bar;
    // The order of the tests matters: look.menuBar is filled by ReadPopupMenu and may be used just
    // after that has succeeded.
    ribbonPopup = menu != nullptr && LxToolbarLookServices().ReadPopupMenu(menu, look) &&
                  ReadRibbonPanelMenuBar(look.menuBar, bar);
    if (!ribbonPopup)
        return nullptr;
    // The main panel is settled before the gallery test and borrows the menu border when its own
    // image is absent. The caller checks validity again, as the borrowed one may be absent too.
    if (bar.mainPanel)
        return ribbonMainPanelRenderer.IsValid() ? &ribbonMainPanelRenderer : &popupBarBorderRenderer;
    // A gallery's drop-down takes none of the special borders, as its border width takes none of theirs.
    if (!bar.gallery) {
        // The first match wins, but quick access and floaty also need their image. Without it such
        // a popup goes on to the tests below and may end as a category, a panel or an ordinary
        // menu.
        if (bar.quickAccess && ribbonQatBorderRenderer.IsValid())
            return &ribbonQatBorderRenderer;
        // A minimised ribbon's category popup has no border of its own but in the style of type 10.
        if (bar.category)
            return styleType == 10 ? &ribbonCategoryBackRenderer : nullptr;
        if (bar.floaty && ribbonFloatyBorderRenderer.IsValid())
            return &ribbonFloatyBorderRenderer;
        // The renderer is returned without a validity test, and ribbonPopup stays TRUE. A panel
        // whose image is absent is therefore left without a border by DrawPopupMenuBorder.
        if (bar.panel)
            return styleType == 10 ? &ribbonCategoryBackRenderer : &ribbonPanelBorderRenderer;
    }
    // A button's menu or a gallery's drop-down is framed like a menu: given the panel's frame it would keep the
    // popup's border width with nothing painted there (the 2007 styles have no panel border image).
    ribbonPopup = FALSE;
    return nullptr;
}

void CLxVisualManager2007::DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect)
{
    if (CanDraw()) {
        BOOL ribbonPopup = FALSE;
        CLxControlRenderer* border = RibbonPopupBorder(menu, ribbonPopup);
        if (ribbonPopup) {
            // A ribbon popup ends here even when nothing was drawn; going on would give it the
            // menu border that RibbonPopupBorder decided against.
            if (border != nullptr && border->IsValid())
                border->DrawFrame(pDC, rect, 0, 255);
            return;
        }
    }
    LxPopupMenuLook look;
    // look is filled separately from the one in RibbonPopupBorder, and droppedFromBar counts just
    // when this read succeeded.
    const BOOL known = menu != nullptr && LxToolbarLookServices().ReadPopupMenu(menu, look);
    // Menus dropped from a tool-bar or menu-bar button, and their sub-menus, keep the border that joins the first
    // one to its button.
    // A style without the menu border image gets the older look's border: the popup keeps its border width, which
    // would otherwise show whatever lay there.
    if (!CanDraw() || !popupBarBorderRenderer.IsValid() || (known && look.droppedFromBar)) {
        CLxVisualManager2003::DrawPopupMenuBorder(pDC, menu, rect);
        return;
    }
    popupBarBorderRenderer.DrawFrame(pDC, rect, 0, 255);
}

void CLxVisualManager2007::DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active)
{
    if (!CanDraw() || tearOffImages.GetCount() == 0) {
        CLxVisualManager2003::DrawPopupMenuTearOffBar(pDC, rect, active);
        return;
    }
    // Painted from back to front: background, highlight when active, then the grip image. Another
    // order would hide the grip.
    pDC->FillRect(&rect, &brBarBackground);
    if (active)
        menuHighlightedRenderers[0].Draw(pDC, rect, 0, 255);
    tearOffImages.DrawInRect(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(), 255);
}

void CLxVisualManager2007::DrawPopupMenuResizeBar(CDC* pDC, CRect rect, int gripMode)
{
    CLxToolBarImages& icon = gripMode == 1   ? popupResizeIconHVImages
                             : gripMode == 3 ? popupResizeIconHVTImages
                                             : popupResizeIconVImages;
    // One absent image sends the whole bar to the older look, so the bar of one look is not mixed
    // with the grip of another.
    if (!CanDraw() || !popupResizeBarRenderer.IsValid() || icon.GetImageWell() == nullptr) {
        CLxVisualManagerXP::DrawPopupMenuResizeBar(pDC, rect, gripMode);
        return;
    }
    popupResizeBarRenderer.Draw(pDC, rect, 0, 255);
    // The grip sits in the corner that is dragged: bottom right for mode 1, top right for mode 3.
    // Other modes centre it. The icon chosen above tests the same mode values.
    const ImageAlignHorz horz = (gripMode == 1 || gripMode == 3) ? ImageAlignHorzRight : ImageAlignHorzCenter;
    const ImageAlignVert vert = gripMode == 1   ? ImageAlignVertBottom
                                : gripMode == 3 ? ImageAlignVertTop
                                                : ImageAlignVertCenter;
    icon.DrawInRect(pDC, rect, 0, horz, vert, CRect(), 255);
}

void CLxVisualManager2007::DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL scrollDown, BOOL highlighted, BOOL pressed,
                                                BOOL disabled)
{
    // The down button has its own images where the style supplies them and otherwise shares those
    // of the up button.
    CLxControlRenderer& renderer = scrollDown && menuScrollButtonRenderers[1].IsValid() ? menuScrollButtonRenderers[1]
                                                                                        : menuScrollButtonRenderers[0];
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawMenuScrollButton(pDC, rect, scrollDown, highlighted, pressed, disabled);
        return;
    }
    // The shift by one pixel also moves the centre of the arrow below. rect is a copy, so the
    // caller's rectangle does not change.
    rect.top--;
    if (renderer.IsValid())
        renderer.Draw(pDC, rect, highlighted ? 1 : 0, 255);
    // The arrow is drawn even when the renderer has no image, so the button can still be
    // recognised. pressed and disabled play no part on this path.
    MenuGlyphImages::DrawCentered(pDC, scrollDown ? 0 : 7, rect, 0);
}

void CLxVisualManager2007::DrawHighlightedMenuItem(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, CRect& textRect,
                                                   int reserved1, int reserved2)
{
    // Disabled items have a highlight of their own. The validity test below looks at the chosen
    // renderer, so a style with just the normal image falls back for disabled items alone.
    CLxControlRenderer& renderer = menuHighlightedRenderers[MenuButtonDisabled(button) ? 1 : 0];
    // Without its image the renderer would draw nothing at all: the item keeps the older look's highlight.
    if (!CanDraw() || !renderer.IsValid()) {
        CLxVisualManagerXP::DrawHighlightedMenuItem(pDC, button, rect, textRect, reserved1, reserved2);
        return;
    }
    renderer.Draw(pDC, rect, 0, 255);
}

void CLxVisualManager2007::DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawRarelyUsedMenuItemsBackground(pDC, rect);
        return;
    }
    rect.left--;
    // Covers the image column, counted from the left edge already moved by one. With left at 10,
    // images 16 wide and a margin of 3, the strip runs from 9 to 9 + 16 + 6 + 2 = 33.
    rect.right = rect.left + LxToolbarLookServices().MenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
    pDC->FillRect(&rect, &brMenuRarelyUsed);
}

void CLxVisualManager2007::DrawMenuCheckMark(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, BOOL highlighted,
                                             BOOL radio)
{
    CLxToolBarImages& strip = radio ? menuItemRadioImages : menuItemCheckImages;
    if (!CanDraw() || strip.GetImageWell() == nullptr) {
        CLxVisualManager::DrawMenuCheckMark(pDC, button, rect, highlighted, radio);
        return;
    }
    // Right-to-left applications see the mark mirrored only while it is drawn.
    if (G().isRTL)
        strip.Mirror();
    DrawStackedRowCentered(pDC, strip, rect, MenuButtonDisabled(button) ? 1 : 0);
    // The second mirroring undoes the first, as the strip is shared by later draws. A return
    // placed between the two would leave it reversed for the next mark.
    if (G().isRTL)
        strip.Mirror();
}

void CLxVisualManager2007::DrawSplitMenuItemSeparator(CDC* pDC, CLxToolbarMenuButton* button, CRect rect,
                                                      BOOL highlighted, BOOL reserved)
{
    if (!CanDraw() || !menuButtonBorderRenderer.IsValid()) {
        CLxVisualManager::DrawSplitMenuItemSeparator(pDC, button, rect, highlighted, reserved);
        return;
    }
    if (highlighted) {
        // The highlighted separator is two pixels wide and straddles the left edge: with rect.left
        // at 100 it covers 99 to 101. The plain one below is a single pixel at 99, kept 4 pixels
        // clear of top and bottom.
        menuButtonBorderRenderer.Draw(pDC, CRect(rect.left - 1, rect.top + 1, rect.left + 1, rect.bottom - 1), 0, 255);
        return;
    }
    pDC->FillSolidRect(CRect(rect.left - 1, rect.top + 4, rect.left, rect.bottom - 4), G().btnShadowColor);
}

CSize CLxVisualManager2007::GetPinSize(BOOL pinned)
{
    if (!CanDraw() || menuItemPinImages.GetImageWell() == nullptr)
        return CLxVisualManager::GetPinSize(pinned);
    const double scale = G().GetRibbonImageScale();
    // Asking for the size also scales the images, once: at a scale of 1.5 the first call enlarges
    // them, and later calls find a scale other than 1.0 and leave them alone. Without that test
    // they would grow with each call.
    if (scale != 1.0 && menuItemPinImages.GetScale() == 1.0)
        menuItemPinImages.ScaleImages(scale);
    return menuItemPinImages.GetImageSize();
}

void CLxVisualManager2007::DrawPin(CDC* pDC, CRect rect, BOOL pinned, BOOL darkGlyph, BOOL highlighted, BOOL focused,
                                   BOOL disabled)
{
    if (!CanDraw() || menuItemPinImages.GetImageWell() == nullptr) {
        CLxVisualManager::DrawPin(pDC, rect, pinned, darkGlyph, highlighted, focused, disabled);
        return;
    }
    // Called for its scaling, not its result, so that a pin drawn before anyone asked for its size
    // still comes out at the right scale.
    GetPinSize(pinned);
    // Image 1 is the pinned state, 0 the unpinned one. A disabled pin uses the same image at an
    // alpha of 100 out of 255, about 39 percent.
    menuItemPinImages.DrawInRect(pDC, rect, pinned ? 1 : 0, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(),
                                 disabled ? 100 : 255);
}

void CLxVisualManager2007::DrawShowAllButton(CDC* pDC, CRect rect, int state)
{
    if (!CanDraw() || !menuItemShowAllRenderer.IsValid()) {
        CLxVisualManager2003::DrawShowAllButton(pDC, rect, state);
        return;
    }
    menuItemShowAllRenderer.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter,
                                         state == ButtonsIsHighlighted ? 1 : 0, 255);
}

int CLxVisualManager2007::GetShowAllButtonHeight(int reserved1, int reserved2)
{
    // The condition is the same as in DrawShowAllButton, so the height reserved belongs to the
    // look that will be drawn there.
    if (!CanDraw() || !menuItemShowAllRenderer.IsValid())
        return CLxVisualManager2003::GetShowAllButtonHeight(reserved1, reserved2);
    // The image's height plus scaled padding above and below: an image 16 high with a padding of 3
    // gives 16 + 2 * 3 = 22.
    return menuItemShowAllRenderer.GetParams().imageRect.Height() + 2 * g_globalUtils.ScaleByDPI(3);
}

COLORREF CLxVisualManager2007::GetMenuItemTextColor(CLxToolbarMenuButton* button, BOOL highlighted, BOOL disabled)
{
    if (!CanDraw())
        return CLxVisualManager::GetMenuItemTextColor(button, highlighted, disabled);
    // highlighted has no effect here; the highlighted colour comes from
    // GetHighlightedMenuItemTextColor.
    return disabled ? menuTextDisabledColor : menuTextNormalColor;
}

COLORREF CLxVisualManager2007::GetHighlightedMenuItemTextColor(CLxToolbarMenuButton* button)
{
    if (!CanDraw())
        return CLxVisualManagerXP::GetHighlightedMenuItemTextColor(button);
    return menuTextHighlightedColor;
}
