// CLxVisualManagerXP: tool-bar buttons, menus, splitters, lists, panes, buttons and ribbon elements.
#include "uilib/visual/VisualManagerXP.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

namespace {

using lxlook::G;
using lxlook::GlyphVariantOn;

// White on a dark highlight, black on a light one.
COLORREF TextOnFlatFill(COLORREF fill)
{
    // A single channel at 100 or below makes the fill count as dark: RGB(49, 106, 197) gives white
    // text because of its red value. TextOn in VisualManagerXPControls.cpp applies the same limit.
    const BOOL dark = GetRValue(fill) <= 100 || GetGValue(fill) <= 100 || GetBValue(fill) <= 100;
    return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// Accepts null and passes it on as a null tool-bar button. GetHighlightedMenuItemTextColor depends
// on this, because list and grid code calls it without a button.
LxToolbarButtonLook ReadFlatMenuButton(CLxToolbarMenuButton* button)
{
    CLxToolbarButton* tool = button != nullptr ? LxToolbarLookServices().ButtonOfMenuButton(button) : nullptr;
    return ReadToolbarButtonLook(tool);
}

void FrameFlat(CDC* pDC, const CRect& rect, COLORREF color)
{
    if (IsDrawingOnGlass()) {
        // The -1 in the fill position asks for an outline alone, so the fill painted beforehand
        // stays visible.
        CLxDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, color);
        return;
    }
    lxlook::Frame(pDC, rect, color);
}

} // namespace

// ---- Bars, menus and tool-bar buttons ----

COLORREF CLxVisualManagerXP::DrawMenuLabel(CDC* pDC, CRect rect)
{
    pDC->FillRect(&rect, &brBarBackground);
    // The rectangle is two rows high, so Draw3dRect yields an etched line: with rect.bottom at 20,
    // row 18 is the shadow colour and row 19 the highlight colour.
    const CRect etch(rect.left, rect.bottom - 2, rect.right, rect.bottom);
    pDC->Draw3dRect(&etch, G().barShadowColor, G().barHighlightColor);
    return G().barTextColor;
}

void CLxVisualManagerXP::DrawMenuBarSystemButton(CDC* pDC, CRect rect, UINT systemCommand, UINT style,
                                                 BOOL highlighted)
{
    if (IsHighContrast()) {
        CLxVisualManager::DrawMenuBarSystemButton(pDC, rect, systemCommand, style, highlighted);
        return;
    }
    int glyph = -1;
    if (systemCommand == SC_MINIMIZE)
        glyph = GlyphMinimize;
    else if (systemCommand == SC_CLOSE)
        glyph = GlyphClose;
    else if (systemCommand == SC_RESTORE)
        glyph = GlyphRestore;
    // A system command other than minimize, close or restore leaves glyph at -1, and nothing is
    // drawn, not even a background.
    if (glyph < 0)
        return;
    const BOOL disabled = (style & kTbbsDisabled) != 0;
    int variant = disabled ? 1 : GlyphVariantOn(G().barFaceColor);
    // A disabled button ignores the highlight and keeps glyph variant 1. The pressed style shows
    // only while the button is also highlighted.
    if (highlighted && !disabled) {
        const BOOL pressed = (style & kTbbsPressed) != 0;
        FillHighlightedArea(pDC, rect, pressed ? &brPressedFill : &brHighlightFill, nullptr);
        lxlook::Frame(pDC, rect, highlightBorderColor);
        // The glyph was first matched to the bar face. The fill beneath it has changed, so the
        // variant is chosen again to suit the new colour.
        variant = GlyphVariantOn(pressed ? pressedFillColor : highlightFillColor);
    }
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
}

// Picks a brush by a chain of tests in which a later match replaces an earlier one, so their order
// sets the priority. DrawButtonBorder adds the frame separately.
void CLxVisualManagerXP::FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    CLxToolbarLookServices& toolbars = LxToolbarLookServices();
    // While customizing, buttons show no hot or pressed fill unless an Alt-drag is active or the
    // button is locked.
    if (toolbars.CustomizeMode() && !toolbars.AltDragActive() && !look.locked)
        return;
    const BOOL menuItem = look.inPopupMenuBar;
    if (!menuItem && !checkedFillOnAllButtons)
        return;
    CBrush* brush = ((look.style & kTbbsPressed) && !menuItem) ? &brPressedFill : &brHighlightFill;
    // A tool-bar button whose menu is dropped down takes the bar background instead of a
    // highlight. GetPopupMenuGapRect receives rect and may change it, so the fill uses the
    // adjusted area.
    if (!menuItem && look.droppedDown) {
        GetPopupMenuGapRect(LxToolbarLookServices().MenuButtonOf(button), rect);
        brush = &brBarBackground;
    }
    // Checked replaces the choices above. A checked button is filled with brCheckedFill when
    // pressed and with brPressedFill when highlighted, so moving onto it still shows a change.
    if (look.style & kTbbsChecked)
        brush = state == ButtonsIsHighlighted ? &brPressedFill : &brCheckedFill;
    // Tested last so that a disabled menu item gets the plain menu background even when it is
    // checked.
    if (menuItem && (look.style & kTbbsDisabled))
        brush = &brMenuBackground;
    // An unchecked button is filled one pixel inside its edge, while a checked one is filled to
    // the full rectangle.
    if (!(look.style & kTbbsChecked))
        rect.DeflateRect(1, 1);
    FillHighlightedArea(pDC, rect, brush, button);
}

void CLxVisualManagerXP::DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    COLORREF frame = highlightBorderColor;
    const BOOL droppedMenu = !look.inPopupMenuBar && look.droppedDown;
    // Both rect and frame are passed by reference and may come back changed. When no suitable menu
    // is open they keep their values, and the ordinary highlight frame is drawn.
    if (droppedMenu)
        DropDownButtonFrame(pDC, button, rect, frame);
    // menuItemBorderColor counts as set when it is not -1. It is used for pressed, unchecked
    // buttons larger than 5 by 5 pixels; a button 5 wide keeps highlightBorderColor.
    if (state == ButtonsIsPressed && !droppedMenu && menuItemBorderColor != (COLORREF)-1 &&
        !(look.style & kTbbsChecked) && rect.Width() > 5 && rect.Height() > 5)
        frame = menuItemBorderColor;
    if (look.inPopupMenuBar && (look.style & kTbbsChecked)) {
        if (look.style & 0x800000)
            frame = menuItemBorderColor;
        // Extends the frame of a checked menu item one pixel further down than the fill from
        // FillButtonBackground.
        rect.bottom += 1;
    }
    FrameFlat(pDC, rect, frame);
}

void CLxVisualManagerXP::DropDownButtonFrame(CDC* pDC, CLxToolbarButton* button, CRect& rect, COLORREF& frame)
{
    CLxToolbarLookServices& toolbars = LxToolbarLookServices();
    CLxToolbarMenuButton* menuButton = toolbars.MenuButtonOf(button);
    CLxPopupMenu* menu = menuButton != nullptr ? toolbars.OpenMenuOf(menuButton) : nullptr;
    LxPopupMenuLook menuLook;
    // Until this test has passed, the reference parameters are untouched, which is what lets
    // DrawButtonBorder fall back to its normal frame. The null check comes first because
    // ReadPopupMenu needs a menu.
    if (menu == nullptr || !toolbars.ReadPopupMenu(menu, menuLook) || !menuLook.visibleOrFramed)
        return;
    frame = menuBorderColor;
    GetPopupMenuGapRect(menuButton, rect);
    // The shadow follows the adjusted rect, so it has to come after GetPopupMenuGapRect. It is
    // left out for right-to-left or right-aligned menus, during customizing and outside rich
    // colour.
    if (shadowDroppedButton && !menuLook.rightToLeft && toolbars.MenuShadows() && !toolbars.CustomizeMode() &&
        IsRichColor() && !menuLook.rightAligned)
        CLxDrawManager(*pDC).DrawShadow(rect, menuShadowDepth, 100, 75, nullptr, nullptr, accentColor, TRUE);
}

void CLxVisualManagerXP::DrawHighlightedMenuItem(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, CRect&, int,
                                                 int)
{
    rect.DeflateRect(1, 0);
    const BOOL disabled = (ReadFlatMenuButton(button).style & kTbbsDisabled) != 0;
    // A disabled item is filled like the menu itself, so the frame alone marks it as the current
    // one.
    FillHighlightedArea(pDC, rect, disabled ? &brMenuBackground : &brHighlightFill, nullptr);
    lxlook::Frame(pDC, rect, highlightBorderColor);
}

COLORREF CLxVisualManagerXP::GetHighlightedMenuItemTextColor(CLxToolbarMenuButton* button)
{
    if (ReadFlatMenuButton(button).style & kTbbsDisabled)
        return G().grayTextColor;
    // The text colour depends on highlightFillColor, the highlight an enabled item is filled with.
    // If DrawHighlightedMenuItem changes its brush, this has to change with it.
    return TextOnFlatFill(highlightFillColor);
}

void CLxVisualManagerXP::DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect)
{
    const int column = LxToolbarLookServices().MenuImageSize().cx + GetMenuImageMargin();
    // The margin is counted twice, once inside column. With images 16 wide and a margin of 2,
    // column is 18 and the strip runs from left - 1 to left + 21, which is 22 pixels.
    const CRect strip(rect.left - 1, rect.top, rect.left - 1 + column + GetMenuImageMargin() + 2, rect.bottom);
    pDC->FillRect(&strip, &brMenuRarelyUsed);
}

BOOL CLxVisualManagerXP::IsButtonArrowLight(CLxToolbarButton* button, int state)
{
    const UINT style = ReadToolbarButtonLook(button).style;
    // Light requires both that the button is neither checked nor indeterminate and that state is
    // neither 1 nor 2.
    return (style & (kTbbsChecked | kTbbsIndeterminate)) == 0 && state != 1 && state != 2;
}

COLORREF CLxVisualManagerXP::GetToolbarButtonTextColor(CLxToolbarButton* button, ButtonDrawState state)
{
    if (IsHighContrast())
        return CLxVisualManager::GetToolbarButtonTextColor(button, state);
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    // In customize mode the disabled style is ignored, and a button counts as disabled when it
    // cannot be customized. The result is used for the LxButtonOutlook kind alone.
    const BOOL disabled =
        LxToolbarLookServices().CustomizeMode() ? !look.customizable : (look.style & kTbbsDisabled) != 0;
    if (look.kind == LxButtonOutlook)
        return disabled ? G().grayTextColor : G().barTextColor;
    if (state == ButtonsIsHighlighted && (look.style & (kTbbsChecked | kTbbsPressed)))
        return G().highlightTextColor;
    return CLxVisualManager::GetToolbarButtonTextColor(button, state);
}

COLORREF CLxVisualManagerXP::FillButtonTextArea(CDC* pDC, CRect rect, BOOL highlighted)
{
    if (highlighted) {
        // Moves the highlight to x = 0 in the DC's coordinates, whatever left edge the caller
        // passed.
        if (checkedFillOnAllButtons)
            rect.left = 0;
        FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
        lxlook::Frame(pDC, rect, highlightBorderColor);
        return TextOnFlatFill(highlightFillColor);
    }
    pDC->FillRect(&rect, &brMenuBackground);
    // With images 16 wide and a margin of 2 the column is 20 pixels including the extra 2. It is
    // painted after the menu background, which would otherwise cover it.
    const int column = LxToolbarLookServices().MenuImageSize().cx + GetMenuImageMargin();
    const CRect imageColumn(rect.left, rect.top, rect.left + column + 2, rect.bottom);
    pDC->FillRect(&imageColumn, &brBarBackground);
    return G().barTextColor;
}

// ---- Splitters, lists and panes ----

void CLxVisualManagerXP::DrawSplitterBorder(CDC* pDC, CLxSplitterWnd*, CRect rect)
{
    lxlook::Frame(pDC, rect, G().barShadowColor);
    rect.DeflateRect(1, 1);
    lxlook::Frame(pDC, rect, G().barFaceColor);
}

void CLxVisualManagerXP::DrawSplitterBox(CDC* pDC, CLxSplitterWnd*, CRect& rect)
{
    lxlook::Frame(pDC, rect, G().barFaceColor);
}

COLORREF CLxVisualManagerXP::DrawListBoxItemSelection(CDC* pDC, CLxListBox* listBox, int item, CRect rect,
                                                      BOOL highlighted, BOOL selected)
{
    // Disabled is decided before selection and highlight, so such an item shows neither and gets
    // no frame. A null list box skips the test and its items count as enabled.
    if (listBox != nullptr && !LxControlLookServices().ListBoxItemEnabled(listBox, item)) {
        pDC->FillSolidRect(&rect, G().barLightColor);
        return G().grayTextColor;
    }
    CBrush* brush = nullptr;
    if (selected && highlighted)
        brush = &brPressedFill;
    else if (selected)
        brush = &brCheckedFill;
    else if (highlighted)
        brush = &brHighlightFill;
    FillHighlightedArea(pDC, rect, brush, nullptr);
    lxlook::Frame(pDC, rect, highlightBorderColor);
    return G().btnTextColor;
}

COLORREF CLxVisualManagerXP::FillComboListItem(CDC* pDC, CWnd*, int, CRect rect, BOOL highlighted, BOOL selected)
{
    // A plain row returns early with the window colours. Rows that go on are selected, highlighted
    // or both, so the brush choice below covers the three remaining cases.
    if (!selected && !highlighted) {
        pDC->FillRect(&rect, &G().brWindow);
        return G().windowTextColor;
    }
    CBrush* brush = selected ? (highlighted ? &brPressedFill : &brCheckedFill) : &brHighlightFill;
    FillHighlightedArea(pDC, rect, brush, nullptr);
    lxlook::Frame(pDC, rect, highlightBorderColor);
    return G().btnTextColor;
}

COLORREF CLxVisualManagerXP::GetListItemBackgroundColor(CWnd* list, BOOL selected)
{
    if (!IsRichColor())
        return CLxVisualManager::GetListItemBackgroundColor(list, selected);
    return selected ? highlightFillColor : G().windowColor;
}

COLORREF CLxVisualManagerXP::GetListItemTextColor(CWnd* list, BOOL selected)
{
    if (!IsRichColor())
        return CLxVisualManager::GetListItemTextColor(list, selected);
    // Pairs with GetListItemBackgroundColor: the selected background is highlightFillColor, and
    // the null button makes the text colour follow that same fill.
    return selected ? GetHighlightedMenuItemTextColor(nullptr) : G().windowTextColor;
}

// The empty override means that a group gets no frame in this look, whatever its arguments are.
void CLxVisualManagerXP::DrawTasksPaneGroupFrame(CDC*, CRect, BOOL, BOOL)
{
}

void CLxVisualManagerXP::DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph,
                                                   BOOL highlighted)
{
    CRect back = rect;
    // The background reaches above the button: with rect.top at 100 and an extension of 4 it
    // starts at 96. The highlight and the glyph stay within rect.
    back.top -= topExtension;
    pDC->FillRect(&back, &G().brWindow);
    int variant = 0;
    if (highlighted) {
        pDC->FillRect(&rect, &brHighlightFill);
        lxlook::Frame(pDC, rect, highlightBorderColor);
        variant = GlyphVariantOn(highlightFillColor);
    }
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
}

// ---- Controls ----

BOOL CLxVisualManagerXP::FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton*, ButtonDrawState state, int,
                                              CLxCalculator*)
{
    // Only the pressed state changes the DC's text colour. In any state other than pressed or
    // highlighted nothing is filled, but the frame is still drawn.
    if (state == ButtonsIsPressed) {
        pDC->FillRect(&rect, &brPressedFill);
        pDC->SetTextColor(G().windowColor);
    } else if (state == ButtonsIsHighlighted) {
        pDC->FillRect(&rect, &brHighlightFill);
    }
    lxlook::Frame(pDC, rect, highlightBorderColor);
    return TRUE;
}

BOOL CLxVisualManagerXP::DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor)
{
    CLxControlLookServices& controls = LxControlLookServices();
    const HWND hwnd = button != nullptr ? controls.ButtonWindow(button) : nullptr;
    const BOOL disabled = hwnd != nullptr && !::IsWindowEnabled(hwnd);
    const BOOL focused = hwnd != nullptr && ::GetFocus() == hwnd;
    const BOOL pressed = button != nullptr && controls.ButtonPushedAndHighlighted(button);
    // BM_GETCHECK returns 1 for checked and 2 for indeterminate, so both count here. Without a
    // window the button is taken as enabled, unfocused and unchecked.
    const BOOL checked = hwnd != nullptr && ::SendMessageW(hwnd, BM_GETCHECK, 0, 0) != 0;
    const BOOL highlighted = button != nullptr && controls.ButtonHighlighted(button);
    const BOOL isDefault = button != nullptr && controls.ButtonDefaultDrawn(button);
    // background repeats the brush colour as a COLORREF for the contrast test at the end, so the
    // two must be changed together.
    COLORREF background = G().barFaceColor;
    COLORREF frame = (COLORREF)-1;
    CBrush* brush = &G().brBarFace;
    // The order gives the priority: disabled, then pressed or checked, then highlighted or
    // focused, then idle. A checked button under the mouse thus keeps the pressed look.
    if (disabled) {
        frame = G().barShadowColor;
    } else if (pressed || checked) {
        brush = &brPressedFill;
        background = pressedFillColor;
        frame = highlightBorderColor;
    } else if (highlighted || focused) {
        brush = &brHighlightFill;
        background = highlightFillColor;
        frame = highlightBorderColor;
    } else {
        frame = isDefault ? highlightBorderColor : G().barDarkShadowColor;
    }
    FillHighlightedArea(pDC, rect, brush, nullptr);
    FrameFlat(pDC, rect, frame);
    // The limit here is 128, not the 100 of TextOnFlatFill. A background of RGB(128, 200, 200)
    // turns the text white; with 129 as the lowest channel the caller's textColor is left alone.
    if (GetRValue(background) <= 128 || GetGValue(background) <= 128 || GetBValue(background) <= 128)
        textColor = RGB(255, 255, 255);
    return TRUE;
}

// ---- Ribbon ----

COLORREF CLxVisualManagerXP::GetRibbonEditBackgroundColor(CLxBaseRibbonElement*, BOOL active, BOOL, BOOL disabled)
{
    // Disabled wins over active. An enabled edit takes the menu background until it is active.
    if (disabled)
        return G().barFaceColor;
    return active ? G().windowColor : menuBackgroundColor;
}

void CLxVisualManagerXP::FillRibbonSelectedImage(CDC* pDC, CLxBaseRibbonElement*, CRect rect)
{
    FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
    lxlook::Frame(pDC, rect, highlightBorderColor);
}

void CLxVisualManagerXP::FillRibbonMainPanel(CDC* pDC, CLxRibbonPanel*, CRect rect)
{
    pDC->FillRect(&rect, &brMenuBackground);
}

void CLxVisualManagerXP::FillRibbonMainPanelButtonsArea(CDC* pDC, CLxRibbonPanel*, CRect rect)
{
    pDC->FillRect(&rect, &brBarBackground);
    // Two pixels wide, so Draw3dRect gives a vertical groove at the left edge: one shadow column,
    // then one highlight column. It is drawn after the background so that it stays visible.
    const CRect groove(rect.left, rect.top, rect.left + 2, rect.bottom);
    pDC->Draw3dRect(&groove, G().barShadowColor, G().barHighlightColor);
}

COLORREF CLxVisualManagerXP::GetSliderColors(CLxBaseRibbonElement*, BOOL hot, BOOL pressed, BOOL disabled,
                                             COLORREF& border, COLORREF& fill)
{
    if (disabled)
        border = G().barShadowColor;
    else if (!pressed && !hot)
        border = G().barDarkShadowColor;
    else
        border = CLxDrawManager::ColorMakeDarker(highlightBorderColor, 0.2, TRUE);
    // Fill and border are chosen separately. Pressed without hot gets the darkened highlight
    // border but the bar face fill, and disabled affects the border alone. The fill is both stored
    // and returned.
    if (pressed && hot)
        fill = pressedFillColor;
    else if (hot)
        fill = highlightFillColor;
    else
        fill = G().barFaceColor;
    return fill;
}

void CLxVisualManagerXP::DrawRibbonSeparator(CDC* pDC, CLxBaseRibbonElement*, CRect rect)
{
    // Integer division puts the line on a whole pixel: edges 10 and 15 give x = 12.
    const int x = (rect.left + rect.right) / 2;
    if (IsDrawingOnGlass()) {
        CLxDrawManager(*pDC).DrawLine(x, rect.top, x, rect.bottom - 1, separatorColor);
        return;
    }
    PenSelector pen(*pDC, &penSeparator);
    pDC->MoveTo(x, rect.top);
    pDC->LineTo(x, rect.bottom - 1);
}

void CLxVisualManagerXP::DrawColorSwatch(CDC* pDC, CLxBaseRibbonElement* element, int, COLORREF color, CRect rect,
                                         int groupLines, BOOL selected, BOOL hot)
{
    CRect inner = rect;
    // For a 20 by 20 rect the swatch covers (1, 0, 19, 20). When selected or hot it shrinks to (2,
    // 2, 18, 18), which leaves a margin of highlight fill showing around it.
    inner.DeflateRect(1, 0);
    if (selected || hot) {
        FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
        inner.DeflateRect(1, 2);
    }
    // The value -1 means no colour: no swatch is painted, but the outline and the border still
    // are.
    if (color != (COLORREF)-1) {
        CBrush swatch(color);
        pDC->FillRect(&inner, &swatch);
    }
    const COLORREF outline = RGB(197, 197, 197);
    // Bit 0x1 asks for a top line and 0x2 for a bottom line, while the side lines are drawn in
    // each case. With 0 a swatch has sides alone, so stacked swatches run together as a column.
    const BOOL top = (groupLines & 0x1) != 0;
    const BOOL bottom = (groupLines & 0x2) != 0;
    if (top && bottom) {
        lxlook::Frame(pDC, rect, outline);
    } else {
        lxlook::DrawLine(pDC, outline, rect.left, rect.top, rect.left, rect.bottom);
        lxlook::DrawLine(pDC, outline, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        if (top)
            lxlook::DrawLine(pDC, outline, rect.left, rect.top, rect.right, rect.top);
        if (bottom)
            lxlook::DrawLine(pDC, outline, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    }
    // Drawn last because it uses the same rect as the grey outline and has to cover it.
    DrawColorSwatchBorder(pDC, element, rect, selected, hot);
}

void CLxVisualManagerXP::DrawColorSwatchBorder(CDC* pDC, CLxBaseRibbonElement*, CRect rect, BOOL selected, BOOL hot)
{
    if (!selected && !hot)
        return;
    // Hot is what brings in menuItemBorderColor, if one is set. A swatch that is selected but not
    // hot keeps highlightBorderColor.
    const COLORREF frame = (hot && menuItemBorderColor != (COLORREF)-1) ? menuItemBorderColor : highlightBorderColor;
    lxlook::Frame(pDC, rect, frame);
}
