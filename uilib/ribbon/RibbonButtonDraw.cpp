// CLxRibbonButton: drawing, split parts, mouse, drop-down menus, key tips and accessibility.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonButton.h"

#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

CLxVisualManager* Look()
{
    return CLxVisualManager::GetInstance();
}

// Draw bends these five flags to steer what the look paints, and the destructor puts them back on
// each way out of the scope. The rectangles Draw computes (menuRect, commandRect, lastImageRect)
// are left out on purpose: they are results that the mouse methods use after the drawing.
struct SavedButtonStates {
    explicit SavedButtonStates(CLxRibbonButton& b)
        : button(b), disabled(b.disabled), droppedDown(b.droppedDown), highlighted(b.highlighted),
          menuPartHot(b.menuPartHot), commandPartHot(b.commandPartHot)
    {
    }
    ~SavedButtonStates()
    {
        button.disabled = disabled;
        button.droppedDown = droppedDown;
        button.highlighted = highlighted;
        button.menuPartHot = menuPartHot;
        button.commandPartHot = commandPartHot;
    }
    // A copy would write the saved flags back a second time, possibly over newer values.
    SavedButtonStates(const SavedButtonStates&) = delete;
    SavedButtonStates& operator=(const SavedButtonStates&) = delete;

    CLxRibbonButton& button;
    BOOL disabled;
    BOOL droppedDown;
    BOOL highlighted;
    BOOL menuPartHot;
    BOOL commandPartHot;
};

} // namespace

// ---- Drawing ----

void CLxRibbonButton::DrawAsMenuItem(CDC* pDC)
{
    // A temporary menu button takes over the text, command, check, arrow and disabled state, so
    // the element looks like an item of a classic menu. It lives only for this call and paints
    // into the element's own rectangle.
    CLxToolbarMenuButton item;
    item.m_strText = text;
    item.m_nID = id;
    item.SetParentWindow(GetParentWnd());
    item.m_showImage = GetImageSize(FALSE) != CSize(0, 0);
    item.m_showText = TRUE;
    item.m_radio = radio;
    if (IsChecked())
        item.m_nStyle |= kButtonChecked;
    item.SetArrow(HasMenu());
    if (IsDisabled())
        item.m_nStyle |= kButtonDisabled;
    if (menuImageFromElement)
        item.m_imageElement = this;
    // Keyboard focus shows as highlight even on a disabled item, while mouse highlight shows only
    // on an enabled one.
    item.Draw(pDC, rect, nullptr, TRUE, FALSE, focused || (!IsDisabled() && highlighted), TRUE, TRUE);
}

// Works in a fixed order: adjust the flags, split the rectangle into command and menu part, place
// the image, then paint background, check mark, image, text, arrow and border. Later steps paint
// over earlier ones and use the rectangles they left, so the order matters.
void CLxRibbonButton::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    // Items of a button's menu take the classic look, except quick access copies, large images,
    // and items with the ribbon look that have no menu owner.
    if (inButtonMenu && !isQuickAccessCopy && !isLargeImage && !(ribbonLookInMenu && menuOwner == nullptr)) {
        DrawAsMenuItem(pDC);
        return;
    }
    SavedButtonStates saved(*this);
    // Kept because the next block may clear the flag, while DrawText still needs the real state to
    // choose its colours.
    const BOOL wasDisabled = disabled;
    const int arrowWidth = GetDropDownImageWidth();
    const BOOL withMenu = HasMenuOrArrow();
    // A disabled button that has a menu falls into two cases. If it also stands for a command it
    // stays disabled and only loses its highlight; if it merely opens the menu it is drawn
    // enabled, unless the disabled look is forced.
    if (disabled && withMenu) {
        if (isDefaultCommand || LxIsRibbonCommand(id))
            highlighted = FALSE;
        else if (!forcedDisabledLook)
            disabled = FALSE;
    }
    if (menuClosePending)
        droppedDown = FALSE;
    if (focused) {
        highlighted = TRUE;
        menuPartHot = TRUE;
        commandPartHot = TRUE;
    }
    CRect arrowRect;
    // Both parts are rebuilt on each drawing and stay empty when the button is not split. The
    // mouse methods take an empty rectangle to mean that there is no such part.
    menuRect.SetRectEmpty();
    commandRect.SetRectEmpty();
    if (withMenu) {
        arrowRect = rect;
        // With a right edge of 100, an arrow 10 wide and a margin of 2 the arrow starts at 88, or
        // at 86 for a button without text. For a default command the menu part then starts at 87,
        // and the command part ends there.
        arrowRect.left = rect.right - arrowWidth - menuArrowMargin - (textSize.cx == 0 && !isQuickAccessCopy ? 2 : 0);
        arrowRect.bottom -= menuArrowMargin;
        if (isDefaultCommand) {
            menuRect = rect;
            menuRect.left = rect.right - arrowWidth - menuArrowMargin - 1;
            commandRect = rect;
            commandRect.right = menuRect.left;
            menuOnBottom = FALSE;
        }
    }
    const BOOL drawsText = !IsMainButton() && !isQuickAccessCopy && !listModeLayout && !compactMode;
    // A large button with text gets a wider menu part: in the example above it starts at 77
    // instead of 87, and the arrow moves 5 to the left. This split lasts only for text beside the
    // image, since the block after the image placement replaces it for text below.
    if (drawsText && isLargeImage && !menuRect.IsRectEmpty()) {
        menuRect.left -= arrowWidth;
        commandRect.right = menuRect.left;
        arrowRect.OffsetRect(-arrowWidth / 2, 0);
    }
    const BOOL large = isLargeImage;
    CSize imageSize = GetImageSize(large);
    BOOL defaultImage = FALSE;
    // These layouts keep a place for an image even when the button has none. Elsewhere the size
    // stays zero, and the text then starts without a gap.
    if ((isQuickAccessCopy || listModeLayout || ribbonLookInMenu) && imageSize == CSize(0, 0)) {
        imageSize = CSize(g_globalUtils.ScaleByDPI(16), g_globalUtils.ScaleByDPI(16));
        defaultImage = TRUE;
    }
    CRect imageRect = rect;
    imageRect.DeflateRect(margin);
    if (IsMainButton()) {
        // At a scale of 1.0 the image keeps its size; at any other it gets 0.8 of the scaled size,
        // so 32 at a scale of 1.5 becomes 38.
        const double factor = g_globalUiData.GetRibbonImageScale();
        if (factor != 1.0)
            imageSize =
                CSize(static_cast<int>(0.8 * factor * imageSize.cx), static_cast<int>(0.8 * factor * imageSize.cy));
        const CPoint centre = imageRect.CenterPoint();
        imageRect.left = centre.x - imageSize.cx / 2 + Look()->mainButtonImageOffset.cx;
        imageRect.top = centre.y - imageSize.cy / 2 + Look()->mainButtonImageOffset.cy;
    } else if (!large || textBesideImage) {
        imageRect.left += extraSize.cx / 2;
        imageRect.top = imageRect.CenterPoint().y - imageSize.cy / 2;
    } else {
        // The rectangle is already reduced by the margin, so with a vertical margin of 3 the image
        // starts 7 below the button's top. Without text it is centred in what remains: for a
        // height of 66 and an image of 32, 7 + (66 - 7 - 32) / 2 gives 20.
        imageRect.left = imageRect.CenterPoint().x - imageSize.cx / 2;
        imageRect.top += 1 + margin.cy;
        if (!drawsText)
            imageRect.top = imageRect.top + (rect.bottom - imageRect.top - imageSize.cy) / 2;
    }
    imageRect.right = imageRect.left + imageSize.cx;
    imageRect.bottom = imageRect.top + imageSize.cy;
    // With the text under a large image the split is horizontal: the command part ends 3 below the
    // image and the menu part takes the rest, text included. An image from 7 to 39 puts the border
    // at 42.
    if (large && !textBesideImage && withMenu && isDefaultCommand) {
        menuRect = rect;
        menuRect.top = imageRect.bottom + 3;
        commandRect = rect;
        commandRect.bottom = menuRect.top;
        menuOnBottom = TRUE;
    }
    // Stored before the background is filled, so the look finds the rectangle of this drawing and
    // not of the one before.
    lastImageRect = imageRect;
    // The value -1 means that no text colour was chosen. The main button keeps it, as it gets no
    // background, arrow or border here.
    COLORREF fillColor = (COLORREF)-1;
    if (!IsMainButton())
        fillColor = OnFillBackground(pDC);
    // A checked menu item is marked behind its image. An item without an image gets a check or
    // radio mark in the place reserved for one.
    if (IsChecked() && IsMenuMode() && imageSize != CSize(0, 0)) {
        Look()->FillRibbonSelectedImage(pDC, this, imageRect);
        if (defaultImage && ribbonLookInMenu) {
            CLxToolbarMenuButton mark;
            mark.m_radio = radio;
            Look()->DrawMenuCheckMark(pDC, &mark, imageRect, highlighted, radio);
        }
    }
    if (!defaultImage) {
        // A menu shows small images at their own size; the application menu scales them as the ribbon does.
        const BOOL unscaled = !large && IsMenuMode() && !(parentMenuBar != nullptr && parentMenuBar->IsMainPanelMenu());
        // The switch is global and affects other drawing too, so it is changed only around
        // DrawImage and then put back to its earlier value, whatever that was.
        const BOOL scaling = g_globalUiData.dpiScalingEnabled;
        if (unscaled)
            g_globalUiData.dpiScalingEnabled = FALSE;
        DrawImage(pDC, large, imageRect);
        g_globalUiData.dpiScalingEnabled = scaling;
    } else if (!ribbonLookInMenu)
        Look()->DrawDefaultRibbonImage(pDC, imageRect, disabled, pressed, highlighted);
    // DrawText gets the arrow rectangle by reference and may move or empty it, so the arrow can
    // only be drawn afterwards.
    if (drawsText)
        DrawText(pDC, imageRect, arrowRect, fillColor, wasDisabled);
    if (!IsMainButton()) {
        if (!arrowRect.IsRectEmpty())
            OnDrawMenuArrow(pDC, arrowRect);
        OnDrawBorder(pDC);
    }
}

// Draws the label, and the description if shown, and settles where the arrow finally goes. A
// disabled button that only opens its menu keeps the normal text colour; other disabled ones use
// the fill's colour or, failing that, the look's disabled colour. The value -1 leaves the device
// context's colour alone.
void CLxRibbonButton::DrawText(CDC* pDC, const CRect& imageRect, CRect& arrowRect, COLORREF fillColor, BOOL wasDisabled)
{
    COLORREF color = (COLORREF)-1;
    if (!wasDisabled || (!LxIsRibbonCommand(id) && !isDefaultCommand && HasMenuOrArrow()))
        color = fillColor;
    else if (!isQuickAccessCopy)
        color = fillColor != (COLORREF)-1 ? fillColor : Look()->GetRibbonMenuItemDisabledTextColor(TRUE);
    const COLORREF previous = color != (COLORREF)-1 ? pDC->SetTextColor(color) : (COLORREF)-1;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    if (!isLargeImage || textBesideImage) {
        CRect textRect = rect;
        // In a menu with an image column the texts line up whatever the size of each image: a
        // column of 16 and a margin of 3 put the text at 25. Otherwise the text follows the image,
        // with a gap only if there is one.
        if (menuImageWidth > 0)
            textRect.left = rect.left + menuImageWidth + 3 * margin.cx;
        else
            textRect.left = imageRect.right + (imageRect.Width() != 0 ? GetHorizontalMargin() : 0);
        if (!arrowRect.IsRectEmpty())
            textRect.right = std::min<int>(rect.right, arrowRect.left);
        UINT format = DT_SINGLELINE | DT_END_ELLIPSIS;
        CFont* chosen = nullptr;
        // With a description the label is a bold title placed from the top, because the second
        // text must follow below it. The lower limit of 0 keeps the title inside the button when
        // the measured text is higher than the row.
        if (DescriptionLayout()) {
            chosen = &g_globalUiData.boldFont;
            textRect.top += std::max<int>(0, (rect.Height() - textSize.cy) / 2);
        } else {
            format |= DT_VCENTER;
            if (GetDefaultSubItem() != nullptr)
                chosen = Look()->GetRibbonButtonFont();
        }
        if (accessibleChild)
            textRect.OffsetRect(0, 2);
        CFont* oldFont = chosen != nullptr ? pDC->SelectObject(chosen) : nullptr;
        COLORREF glassColor = (COLORREF)-1;
        if (CLxDrawOnGlass::IsDrawingOnGlass() && wasDisabled)
            glassColor =
                isQuickAccessCopy ? Look()->GetRibbonButtonDisabledTextColor(TRUE) : Look()->GetDisabledTextColor();
        const int drawn = DoDrawText(pDC, text, textRect, format, glassColor);
        if (oldFont != nullptr)
            pDC->SelectObject(oldFont);
        // The description starts below the title's drawn height plus the margin, so a title 15
        // high and a margin of 3 put it 18 lower. It wraps up to the button's right margin, not
        // just to the arrow.
        if (DescriptionLayout()) {
            CRect descriptionRect = textRect;
            descriptionRect.top += drawn + margin.cy;
            descriptionRect.right = rect.right - margin.cx;
            pDC->DrawText(description, descriptionRect, DT_WORDBREAK | DT_END_ELLIPSIS);
        }
        // When the label came out exactly as high as measured, the arrow of a large button moves
        // to a strip along the bottom edge. With an arrow margin of 2 the strip ends 4 above the
        // bottom and 4 before the right edge, and is as high as the glyph.
        if (drawn == textSize.cy && isLargeImage && HasMenuOrArrow()) {
            arrowRect = rect;
            arrowRect.DeflateRect(menuArrowMargin, 2 * menuArrowMargin);
            arrowRect.right -= 2;
            arrowRect.top = arrowRect.bottom - MenuGlyphImages::GetImageSize().cy;
        }
    } else {
        // The text under the image takes its own path, and the emptied rectangle keeps Draw from
        // adding a separate arrow.
        CalcMultiLineText(pDC, TRUE);
        arrowRect.SetRectEmpty();
    }
    pDC->SetBkMode(oldMode);
    if (color != (COLORREF)-1)
        pDC->SetTextColor(previous);
}

// Decides whether the image is replaced by the white glyph. The first matching kind of button
// settles it, and each kind asks the look through its own option. Setting menuImageLook switches
// the glyph off, which DrawImageAsEnabled and DrawOnList rely on.
BOOL CLxRibbonButton::IsWhiteGlyphLook()
{
    if (menuImageLook)
        return FALSE;
    CWnd* shown = GetOwnerBarWnd();
    if (shown == nullptr || shown->GetSafeHwnd() == nullptr)
        return FALSE;
    // The bar keeps no white-glyph settings of its own: each leaves the choice to the look, and the one for
    // default-command buttons is always enabled.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (isQuickAccessCopy && parentMenuBar == nullptr)
        return look->GetRibbonButtonOptionDefaultA(this) != 0;
    if (accessibleChild)
        return look->GetRibbonButtonOptionDefaultB(this) != 0;
    // In both high contrast modes the ordinary image stays, whatever the look answers.
    if (IsDefaultCommandMode())
        return !g_globalUiData.isHighContrastBlack && !g_globalUiData.isHighContrastWhite &&
               look->GetRibbonButtonOptionDefaultC(this) != 0;
    return FALSE;
}

// Tries the image sources in order, and the first one that applies draws: white glyph, source
// button, own icon, the group's images, then the category's. The source button comes before the
// own icon because a copy leaves image questions to its source.
void CLxRibbonButton::DrawImage(CDC* pDC, BOOL large, CRect imageRect)
{
    if (ribbonLookInMenu && !HasImage(FALSE))
        return;
    if (IsWhiteGlyphLook()) {
        // Made once and then reused. While none can be made, each drawing tries again and goes on
        // to the ordinary image.
        if (whiteGlyphIcon == nullptr)
            whiteGlyphIcon = CreateImageIcon();
        if (whiteGlyphIcon != nullptr) {
            DrawIconImage(pDC, large, imageRect, whiteGlyphIcon);
            return;
        }
    }
    // The source draws with the copy's disabled state, look flag and rectangle, lent to it for
    // this one call. They must be restored, since the source is a live button with a place and
    // state of its own.
    if (CLxRibbonButton* source = SourceButton()) {
        const BOOL savedDisabled = source->disabled;
        const BOOL savedLook = source->menuImageLook;
        const CRect savedRect = source->rect;
        source->disabled = disabled;
        source->menuImageLook = menuImageLook;
        source->rect = rect;
        source->DrawImage(pDC, large, imageRect);
        source->disabled = savedDisabled;
        source->menuImageLook = savedLook;
        source->rect = savedRect;
        return;
    }
    if (isCustom)
        return; // user-made images belong to the ribbon bar
    if (icon != nullptr || smallIcon != nullptr) {
        DrawIconImage(pDC, large, imageRect);
        return;
    }
    // A group with its own image size has one set of images, so the small index is used even for a
    // large image.
    if (parentGroup != nullptr && parentGroup->GetGroupImageSize() != CSize(0, 0)) {
        parentGroup->DrawElementImage(pDC, imageRect, this, smallImageIndex);
        return;
    }
    if (parentCategory != nullptr && !imageRect.IsRectEmpty())
        parentCategory->DrawImage(pDC, imageRect, large ? largeImageIndex : smallImageIndex, large, IsDisabled());
}

// An enabled icon is drawn directly at the scaled size. A disabled one goes through a one-image
// strip made for this call. A replacement wins over both own icons.
void CLxRibbonButton::DrawIconImage(CDC* pDC, BOOL large, const CRect& imageRect, HICON replacement)
{
    HICON shown = (large || smallIcon == nullptr) ? icon : smallIcon;
    // Without a large icon a large image shows the small one scaled up: a button that draws no text (compact mode,
    // an empty label) would otherwise show nothing at all.
    if (shown == nullptr)
        shown = smallIcon;
    if (replacement != nullptr)
        shown = replacement;
    const int side = g_globalUtils.ScaleByDPI(large ? 32 : 16);
    if (!IsDisabled()) {
        // The icon keeps its own left and right in a right-to-left device context.
        const HDC hdc = pDC->GetSafeHdc();
        const DWORD layout = ::GetLayout(hdc);
        // A failed GetLayout returns GDI_ERROR, which has all bits set and would pass the test for
        // LAYOUT_RTL, so it is ruled out first.
        const BOOL mirrored = layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0;
        if (mirrored)
            ::SetLayout(hdc, layout | LAYOUT_BITMAPORIENTATIONPRESERVED);
        ::DrawIconEx(hdc, imageRect.left, imageRect.top, shown, side, side, 0, nullptr, DI_NORMAL | DI_NOMIRROR);
        if (mirrored)
            ::SetLayout(hdc, layout);
        return;
    }
    // An icon of another size than the scaled one goes into the strip at the unscaled size.
    const int stripSide = g_globalUtils.GetIconSize(shown) == CSize(side, side) ? side : (large ? 32 : 16);
    CLxToolBarImages strip;
    strip.SetImageSize(CSize(stripSide, stripSide));
    strip.AddIcon(shown, alphaBlendIcon || CLxDrawOnGlass::IsDrawingOnGlass() || replacement != nullptr);
    ImageDrawState state;
    if (strip.PrepareDrawImage(state)) {
        strip.Draw(pDC, imageRect.left, imageRect.top, 0, TRUE);
        strip.EndDrawImage(state);
    }
}

// Clearing the disabled flag alone would not do: menuImageLook must also be set to keep the white
// glyph away. DrawImage passes both flags on to a source button, so copies come out the same.
void CLxRibbonButton::DrawImageAsEnabled(CDC* pDC, BOOL large, CRect imageRect)
{
    const BOOL savedDisabled = disabled;
    const BOOL savedLook = menuImageLook;
    disabled = FALSE;
    menuImageLook = TRUE;
    DrawImage(pDC, large, imageRect);
    disabled = savedDisabled;
    menuImageLook = savedLook;
}

COLORREF CLxRibbonButton::OnFillBackground(CDC* pDC)
{
    // On a ribbon status bar the button is a pane of the bar.
    if (onStatusBar)
        return Look()->DrawRibbonStatusBarPane(pDC, GetParentWnd(), this);
    return Look()->FillRibbonButton(pDC, this);
}

void CLxRibbonButton::OnDrawBorder(CDC* pDC)
{
    if (onStatusBar)
        return;
    // A disabled command can still have a menu to open, so the look sees the button as enabled
    // while it draws the border.
    const BOOL savedDisabled = disabled;
    if (HasMenu())
        disabled = FALSE;
    Look()->DrawRibbonButtonBorder(pDC, this);
    disabled = savedDisabled;
}

void CLxRibbonButton::OnDrawMenuArrow(CDC* pDC, CRect arrowRect)
{
    int glyph = 0;
    // Outside a menu the glyph is 0. Inside one it depends on the reading direction of the bar's
    // window, not on that of the device context.
    if (IsMenuMode()) {
        CWnd* owner = GetOwnerBarWnd();
        glyph =
            owner != nullptr && owner->GetSafeHwnd() != nullptr && (owner->GetExStyle() & WS_EX_LAYOUTRTL) ? 17 : 14;
    }
    Look()->DrawRibbonButtonImage(pDC, this, glyph, arrowRect);
}

void CLxRibbonButton::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected,
                                 BOOL highlightedRow)
{
    // List rows show the ordinary image in its enabled state, whatever the command's state is.
    // Both flags are restored at the end, because the same element also draws itself on the
    // ribbon.
    const BOOL savedLook = menuImageLook;
    const BOOL savedDisabled = disabled;
    menuImageLook = TRUE;
    disabled = FALSE;
    CRect imageArea = listRect;
    imageArea.right = imageArea.left + imageWidth;
    if (quickAccessKind == 1) {
        Look()->DrawRibbonCheckBox(pDC, this, imageArea, selected, highlightedRow);
    } else if (quickAccessKind == 2) {
        Look()->DrawRibbonRadioButton(pDC, this, imageArea, selected, highlightedRow);
    } else {
        // The image sits at the left of its column and is centred only vertically, so images of
        // different widths share one left edge.
        CRect inner = imageArea;
        inner.DeflateRect(1, 1);
        const CSize imageSize = GetImageSize(FALSE);
        if (imageSize != CSize(0, 0)) {
            const CPoint at(inner.left, inner.CenterPoint().y - imageSize.cy / 2);
            DrawImage(pDC, FALSE, CRect(at, imageSize));
        } else if (drawDefaultImage) {
            Look()->DrawDefaultRibbonImage(pDC, inner, FALSE, FALSE, FALSE);
        }
    }
    CRect textRect = listRect;
    textRect.left += imageWidth;
    // The mark at the right takes a square as wide as the row is high. In a row 200 wide and 20
    // high with an image column of 22, the mark starts at 180 and the text runs from 25 to 177.
    if (HasMenuOrArrow()) {
        CRect square = listRect;
        square.left = square.right - square.Height();
        if (HasMenu()) {
            const BOOL rtl = g_globalUiData.isRTL;
            const BOOL hiDpi = g_globalUiData.GetRibbonImageScale() > 1.0;
            // The glyph depends on two things: 17 or 14 for an image scale above 1, 9 or 1
            // otherwise, with the first of each pair for right-to-left.
            MenuGlyphImages::DrawCentered(pDC, rtl ? (hiDpi ? 17 : 9) : (hiDpi ? 14 : 1), square);
        } else {
            // White only on a highlighted row of a light highlight colour.
            const COLORREF highlight = g_globalUiData.highlightColor;
            const BOOL lightHighlight =
                GetRValue(highlight) > 100 && GetGValue(highlight) > 100 && GetBValue(highlight) > 100;
            Look()->DrawPin(pDC, square, FALSE, !(highlightedRow && lightHighlight), highlightedRow, FALSE, FALSE);
        }
        textRect.right = square.left;
    }
    textRect.DeflateRect(3, 0);
    // DT_NOPREFIX shows an ampersand in the label as it is instead of underlining the next letter.
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    menuImageLook = savedLook;
    disabled = savedDisabled;
    (void)selected;
}

// ---- Mouse ----

void CLxRibbonButton::OnLButtonDown(CPoint point)
{
    // Menus open when the button goes down, commands run when it comes up. On a split button only
    // the menu part opens the menu, and in a menu nothing opens here.
    CLxBaseRibbonElement::OnLButtonDown(point);
    const BOOL split = !menuRect.IsRectEmpty();
    if (!HasMenu() || IsMenuMode())
        return;
    if (split && !menuRect.PtInRect(point))
        return;
    if (!disabled || (!isDefaultCommand && !split))
        NotifyBeforeShowMenu();
}

void CLxRibbonButton::OnLButtonUp(CPoint point)
{
    if (disabled || !highlighted)
        return;
    // Outside a menu the click must have begun on this button. In a menu, apart from default
    // command mode, a release on the highlighted item is enough.
    if (!pressed && !(IsMenuMode() && !defaultCommandMode))
        return;
    const BOOL split = !commandRect.IsRectEmpty();
    // While the menu or popup dialog is open a release sends no command, so the press that opened
    // it does not also run the button. The exception is the command part of a split item in a
    // menu, which works while its sub-menu is showing.
    if (!IsDroppedDown()) {
        if (!split || commandRect.PtInRect(point))
            OnClick(point);
    } else if (IsMenuMode() && split && commandRect.PtInRect(point)) {
        OnClick(point);
    }
}

void CLxRibbonButton::OnMouseMove(CPoint point)
{
    CLxBaseRibbonElement::OnMouseMove(point);
    if (!HasDropDownArrow() && !(HasMenu() && LxIsRibbonCommand(id)))
        return;
    // Tested against the parts of the last drawing. The button is redrawn and the menu told only
    // when the pointer crosses from one part to another, not on each move.
    const BOOL menuHot = menuRect.PtInRect(point);
    const BOOL commandHot = commandRect.PtInRect(point);
    if (menuHot == menuPartHot && commandHot == commandPartHot)
        return;
    menuPartHot = menuHot;
    commandPartHot = commandHot;
    Redraw();
    if (parentMenuBar != nullptr)
        parentMenuBar->OnHighlightElement(this);
}

void CLxRibbonButton::OnClick(CPoint point)
{
    // An item that only leads to a sub-menu has no command part, so a click on it does nothing
    // here.
    if (IsMenuMode() && HasMenu() && commandRect.IsRectEmpty())
        return;
    if (parentMenuBar != nullptr)
        parentMenuBar->OnClickElement(this, point);
    else
        NotifyCommand(FALSE);
}

void CLxRibbonButton::OnAccDefaultAction()
{
    // The command goes first; the menu opens only when NotifyCommand returns FALSE.
    if (!NotifyCommand(TRUE) && HasMenu())
        NotifyBeforeShowMenu();
}

// Sends the command if asked, then decides what becomes of the popup: without one the button is
// just redrawn, a mini toolbar may stay open and only loses the highlight, and any other popup is
// closed.
void CLxRibbonButton::OnClickInMenu(BOOL notify)
{
    if (notify)
        NotifyCommand(TRUE);
    CWnd* popup =
        parentMenuBar != nullptr && parentMenuBar->GetSafeHwnd() != nullptr ? parentMenuBar->GetParent() : nullptr;
    if (popup == nullptr) {
        Redraw();
        return;
    }
    // A mini toolbar stays open, unless a command ends the context menu it was shown with.
    auto* floaty = DYNAMIC_DOWNCAST(CLxRibbonFloaty, popup);
    if (floaty != nullptr && !(floaty->contextMenuMode && notify)) {
        highlighted = FALSE;
        Redraw();
        return;
    }
    // Posted: the menu's elements are still in use by the caller.
    popup->PostMessage(WM_CLOSE);
}

// ---- Drop-down ----

void CLxRibbonButton::NotifyBeforeShowMenu()
{
    // The host shows the button and gives its screen position; the owner is the bar's window. Both
    // are checked here because OpenMenu and OpenSubItemsMenu use them without testing again.
    CWnd* host = GetParentWnd();
    CWnd* owner = GetOwnerBarWnd();
    if (host == nullptr || host->GetSafeHwnd() == nullptr || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    CLxBaseRibbonElement::NotifyBeforeShowMenu();
    // A popup dialog takes precedence over sub-items and menu. This call also returns TRUE when it
    // has just closed an open dialog, so no menu appears in its place.
    if (ShowPopupDialog(owner))
        return;
    OpenMenu();
}

BOOL CLxRibbonButton::OpenMenu()
{
    CWnd* owner = GetOwnerBarWnd();
    const BOOL rtl = (owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The list must be rebuilt before the sub-items are counted, since it may be what fills an
    // empty button. Sub-items then win over the menu handle.
    if (isWindowsList)
        RebuildWindowsList();
    if (subItems.GetSize() > 0)
        return OpenSubItemsMenu(owner, rtl);
    if (menu == nullptr)
        return FALSE;
    CLxPopupMenu* popup = LxNewRibbonElementPopup(this);
    popup->SetRightAlign(rightAlignMenu && !rtl);
    CWnd* host = GetParentWnd();
    // Another open menu is closed with SendMessage, so it has handled the close before the new one
    // appears. The popup that contains this button is spared, because the new menu opens from it.
    CLxPopupMenu* active = CLxPopupMenu::GetActiveMenu();
    if (active != nullptr && ::IsWindow(active->GetSafeHwnd()) && active != host->GetParent())
        active->SendMessage(WM_CLOSE);
    // The rectangle is in the coordinates of the window that shows the button, a popup's menu bar for a copy.
    CRect screen = rect;
    host->ClientToScreen(&screen);
    const int x = (rightAlignMenu || rtl) ? screen.right : screen.left;
    // Set before the popup is created, so the element already knows it during creation, and
    // cleared again on failure. The button counts as dropped down only after success.
    popupMenu = popup;
    // The popup is owned by the bar's top-level window, which is the bar's own frame whenever that frame is not the
    // main window; a child frame could not own a popup window.
    if (!popup->CreatePopup(owner, x, screen.bottom, menu)) {
        popupMenu = nullptr;
        return FALSE;
    }
    SetDroppedDown(popup);
    return TRUE;
}

BOOL CLxRibbonButton::OpenSubItemsMenu(CWnd* owner, BOOL rtl)
{
    // A window list opens even when all its items are hidden; otherwise at least one item must be
    // visible. The image column needs every item to be marked as belonging to a button menu, so a
    // single other item switches it off.
    BOOL anyShown = isWindowsList;
    BOOL allInMenu = TRUE;
    for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
        anyShown = anyShown || !subItems[i]->IsHidden();
        allInMenu = allInMenu && subItems[i]->inButtonMenu;
    }
    if (!anyShown)
        return FALSE;
    auto* popup = new CLxRibbonPanelMenu(owner, subItems, FALSE, this);
    CLxRibbonPanel* panel = popup->GetPanelMenuBar().GetPanel();
    panel->menuMode = TRUE;
    // A copy does not sit in the panel its source came from, so the source is asked whether it
    // belongs to the main panel.
    CLxRibbonButton* source = SourceButton();
    CLxRibbonPanel* sourcePanel = source != nullptr ? source->GetParentPanel() : nullptr;
    const BOOL inMainPanel = sourcePanel != nullptr && sourcePanel->IsMainPanel();
    panel->menuImageColumn = AllowsMenuImageColumn() && allInMenu && !inMainPanel;
    CWnd* host = GetParentWnd();
    CRect screen = rect;
    host->ClientToScreen(&screen);
    CPoint at(rightAlignMenu || rtl ? screen.right : screen.left, screen.bottom);
    // A sub-menu opens beside its item, level with its top, instead of below it. Right-to-left
    // swaps the side.
    if (IsMenuMode())
        at = CPoint(rtl ? screen.left : screen.right, screen.top);
    // In the application menu the sub-menu takes the place of the recent files column.
    auto* mainPanel =
        parentMenuBar != nullptr ? DYNAMIC_DOWNCAST(CLxRibbonMainPanel, parentMenuBar->GetPanel()) : nullptr;
    CRect filesRect;
    if (mainPanel != nullptr && mainPanel->GetRecentFilesRect(filesRect)) {
        parentMenuBar->ClientToScreen(&filesRect);
        at = CPoint(rtl ? filesRect.right : filesRect.left, filesRect.top);
        popup->GetPanelMenuBar().SetPreferredSize(filesRect.Size());
        panel->menuImageColumn = FALSE;
    }
    popup->SetRightAlign(rightAlignMenu && hideSubItemsFromLists && !rtl);
    // A sub-menu of a menu item belongs to the chain of the menu that shows the item.
    if (parentMenuBar != nullptr)
        popup->SetParentPopupMenu(parentMenuBar->GetPopupMenu());
    popupMenu = popup;
    if (!popup->ShowPanelPopup(owner, at)) {
        popupMenu = nullptr;
        return FALSE;
    }
    SetDroppedDown(popup);
    // The menu shows copies of the items, made without their state: they take each command's state now.
    CFrameWnd* frame = owner->GetTopLevelFrame();
    if (frame != nullptr && ::IsWindow(popup->GetPanelMenuBar().GetSafeHwnd())) {
        CLxRibbonCmdUI state;
        state.m_pOther = &popup->GetPanelMenuBar();
        panel->OnUpdateCmdUI(&state, frame, frame->m_bAutoMenuEnable);
    }
    return TRUE;
}

// ---- Key tips ----

CRect CLxRibbonButton::GetKeyTipRect(CDC* pDC, BOOL forMenu)
{
    // Starts from a default place on the button's lower edge, which the cases below correct for
    // each kind of button. A tip of 16 by 18 on a button from 100 to 160 with its bottom at 32
    // starts at x 110 and y 23.
    const CSize tip = GetKeyTipSize(pDC);
    if (tip == CSize(0, 0) || rect.IsRectEmpty())
        return CRect();
    int x = forMenu ? rect.right - tip.cx / 2 : rect.left + 10;
    int y = rect.bottom - tip.cy / 2;
    CLxRibbonPanel* panel = GetParentPanel();
    const BOOL inPanel =
        panel != nullptr && !IsMenuMode() && !IsDefaultPanelButton() && !(isQuickAccessCopy && listModeLayout);
    CRect panelRect;
    // In a panel the default is the lower edge above the caption: a panel from 0 to 90 with a
    // caption of 16 ends at 74, so a tip 18 high starts at 65.
    if (inPanel) {
        panelRect = panel->rect;
        panelRect.bottom -= panel->captionRect.Height();
        y = panelRect.bottom - tip.cy / 2;
    }
    if (defaultCommandMode) {
        if (subItems.GetSize() == 0) {
            y = rect.CenterPoint().y - tip.cy;
            x = rect.left + GetHorizontalMargin() + tip.cx / 2;
        } else {
            y = rect.top - 1;
            x = rect.left + GetHorizontalMargin() - tip.cx;
        }
    } else if (IsDefaultPanelButton() && !isQuickAccessCopy && !listModeLayout) {
        x = rect.CenterPoint().x - tip.cx / 2;
        y = rect.bottom;
    } else if (IsMainButton()) {
        x = rect.CenterPoint().x - tip.cx / 2;
        y = rect.CenterPoint().y - tip.cy / 2;
    } else if (!isLargeImage && !listModeLayout) {
        if (IsMenuMode()) {
            y = rect.CenterPoint().y;
        } else if (isQuickAccessCopy) {
            x = rect.CenterPoint().x - tip.cx / 2;
            y = rect.CenterPoint().y;
        } else if (inPanel) {
            const int middle = panelRect.CenterPoint().y;
            if (rect.top <= middle && rect.bottom >= middle)
                y = rect.CenterPoint().y - tip.cy / 2;
            else if (rect.bottom < middle)
                y = rect.top - tip.cy / 2;
        }
    } else if (!textBesideImage) {
        if (!forMenu)
            x = rect.CenterPoint().x - tip.cx / 2;
    } else if (!forMenu) {
        x = rect.left + GetImageSize(TRUE).cx - tip.cx + 4;
        y = rect.bottom - tip.cy - 4;
    }
    // Follows the two pixels by which DrawText lowers the text of such a button.
    if (accessibleChild)
        y += 2;
    return CRect(CPoint(x, y), tip);
}

BOOL CLxRibbonButton::OnKeyTipPressed(BOOL forMenu)
{
    if (IsDisabled())
        return FALSE;
    // A button without a place has nothing to click or to open a menu from, so the base class
    // handles the key.
    if (rect.IsRectEmpty())
        return CLxBaseRibbonElement::OnKeyTipPressed(forMenu);
    // A view button (its page is its default sub-item) is chosen by its panel: the backstage shows its page.
    if (IsDefaultCommandMode() && HasSubItems()) {
        CLxRibbonPanel* panel = GetParentPanel();
        // The backstage view holds its panel beside the menu bar's own.
        if (auto* view = panel == nullptr ? DYNAMIC_DOWNCAST(CLxRibbonBackstageView, parentMenuBar) : nullptr)
            panel = view->GetBackstagePanel();
        if (panel != nullptr)
            panel->OnHighlightElement(this);
        return TRUE;
    }
    // A button with separate menu keys has two tips: the plain one runs the command here, the menu
    // one goes on to open the menu. The focus moves to the frame before the command is sent.
    if (!HasMenu() || (!forMenu && !menuKeys.IsEmpty())) {
        CWnd* owner = GetOwnerBarWnd();
        CFrameWnd* frame = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetTopLevelFrame() : nullptr;
        if (frame != nullptr)
            frame->SetFocus();
        OnClick(rect.TopLeft());
        return TRUE;
    }
    if (IsDroppedDown())
        return TRUE;
    // The menu's own key tips follow; the button stays focused while its menu is open.
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd()))
        bar->HideKeyTips();
    if (CLxRibbonPanel* panel = GetParentPanel())
        panel->SetFocusedElement(this);
    NotifyBeforeShowMenu();
    // Opening can fail or show a dialog instead, so the popup is checked before the Home key is
    // sent to it.
    if (popupMenu != nullptr && ::IsWindow(popupMenu->GetSafeHwnd()))
        popupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    // Reports only whether there is a menu handle; a button whose menu comes from sub-items
    // returns FALSE even when it has opened.
    return menu != nullptr;
}

// ---- Accessibility ----

BOOL CLxRibbonButton::SetAccData(CWnd* host, AccessibilityData& accData)
{
    // The base class fills in the general data first, and buttons without a menu keep it as it is.
    // For the others the popup state and the Open or Close action are set only while the command
    // part is not highlighted.
    if (!CLxBaseRibbonElement::SetAccData(host, accData))
        return FALSE;
    if (!HasMenu())
        return TRUE;
    accData.role = ROLE_SYSTEM_BUTTONDROPDOWN;
    if (!IsCommandAreaHighlighted()) {
        accData.state |= STATE_SYSTEM_HASPOPUP;
        accData.defaultAction = L"Open";
        if (IsDroppedDown()) {
            accData.state |= STATE_SYSTEM_PRESSED;
            accData.defaultAction = L"Close";
        }
    }
    return TRUE;
}
