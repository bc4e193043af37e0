// CLxVisualManager2007: bar backgrounds, grippers, separators, docking-bar captions and tool-bar buttons.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ButtonPlacementServices.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;

// A bar the parent look keeps: one in a dialog that does not use the look's styling.
BOOL IsPlainDialogBar(const LxBarLook& look)
{
    // Both flags must be set. A bar in a dialog without the dialog colours is therefore still
    // drawn by this class.
    return look.dialogParent && look.dialogColors;
}

BOOL IsHorizontalAlignment(DWORD alignment)
{
    // Either bit is enough: a top-docked bar gives 0x2000 & 0xA000 = 0x2000, so TRUE. A
    // left-docked bar (0x1000), or one without alignment bits, gives 0 and is treated as vertical.
    return (alignment & (0x2000 | 0x8000)) != 0; // CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM
}

} // namespace

// Tests run from the most special case to the most general: glass, bars left to the parent look,
// outlook tool bars, the bar class, tool boxes, and finally the parent look again. The clip and
// nonClient arguments matter just for the calls to the parent.
void CLxVisualManager2007::FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL nonClient)
{
    const LxBarLook look = ReadClassifiedBarLook(bar);
    // Black filled by GDI carries zero alpha, which the desktop compositor shows as clear glass.
    // This test stands before CanDraw(), so it applies even when the theme cannot draw.
    if (look.onGlass) {
        pDC->FillSolidRect(&client, RGB(0, 0, 0));
        return;
    }
    if (!CanDraw() || IsPlainDialogBar(look) || look.kind == LxBarInReBar || look.barClass == LxBarClassCalendarBar) {
        CLxVisualManager2003::FillBarBackground(pDC, bar, client, clip, nonClient);
        return;
    }
    if (look.outlookBarToolBar) {
        if (outlookBarBackRenderer.IsValid())
            outlookBarBackRenderer.Draw(pDC, client, 0, 255);
        else
            CLxDrawManager(*pDC).FillGradient(client, toolbarGradientDarkColor, toolbarGradientLightColor, TRUE);
        return;
    }
    switch (look.barClass) {
    case LxBarClassCalculator:
    case LxBarClassColorBar:
        // A calculator takes the dialog brush wherever it sits, a colour bar just inside a dialog.
        // If that brush was not created, both leave the switch and go on to the tool box test and
        // the parent look.
        if ((look.barClass == LxBarClassCalculator || look.dialogParent) &&
            dialogBackBrush.GetSafeHandle() != nullptr) {
            pDC->FillRect(&client, &dialogBackBrush);
            return;
        }
        // Any other colour bar is a popup menu bar without an image column.
        if (look.barClass == LxBarClassColorBar && !look.dialogParent) {
            pDC->FillRect(&client, &brMenuBackground);
            return;
        }
        break;
    case LxBarClassMenuBar: {
        // The dark colour comes first for a horizontal bar and the light one for a vertical bar,
        // so the two directions need their own pairs and are not just rotated copies.
        const BOOL horizontal = IsHorizontalAlignment(look.alignment);
        const COLORREF first = horizontal ? menuBarGradientDarkColor : menuBarGradientVertLightColor;
        const COLORREF second = horizontal ? menuBarGradientLightColor : menuBarGradientVertDarkColor;
        // Split into two halves along the bar (left and right for a horizontal bar), each half shading lengthwise.
        CLxDrawManager(*pDC).FillSplitGradient(client, first, second, second, first, !horizontal, 50);
        return;
    }
    case LxBarClassPopupMenuBar: {
        pDC->FillRect(&client, &brMenuBackground);
        // Without a gutter there is no image column, so the plain menu background is the whole
        // result.
        if (look.gutterWidth <= 0)
            return;
        CRect column(client.left, client.top, client.left + look.gutterWidth, client.bottom);
        // The one-pixel cut at top and bottom leaves the menu background showing there. With
        // client.left 0 and a gutter of 25, the separator takes x 23 to 25 next to a resize bar
        // and x 25 to 27 otherwise.
        if (!look.resizeBarMarked)
            column.DeflateRect(0, 1);
        pDC->FillRect(&column, &brBarBackground);
        // Next to a resize bar the separator lies inside the column, else just right of it.
        const int separatorLeft = look.resizeBarMarked ? column.right - 2 : column.right;
        DrawStandardSeparator(pDC, CRect(separatorLeft, column.top, separatorLeft + 2, column.bottom), FALSE);
        return;
    }
    case LxBarClassStatusBar:
    case LxBarClassRibbonStatusBar: {
        HWND parent = look.hwnd != nullptr ? ::GetParent(look.hwnd) : nullptr;
        CWnd* parentWnd = parent != nullptr ? CWnd::FromHandle(parent) : nullptr;
        CSize borders = parentWnd != nullptr ? g_globalUtils.GetWindowBorders(parentWnd) : CSize(0, 0);
        // A borderless parent: the recorded in-place frame's borders, else those of the bar's top-level frame.
        if (borders == CSize(0, 0) && look.hwnd != nullptr)
            borders = g_globalUtils.GetWindowBorders(LxTopLevelFrameOf(CWnd::FromHandle(look.hwnd)));
        // A ribbon status bar that reaches into the frame's bottom border does not grow down into it.
        const int below = look.barClass == LxBarClassRibbonStatusBar && look.bottomFrame ? 0 : borders.cy;
        const int state = IsFrameActive(parentWnd) ? 0 : 1;
        CRect extended = look.extendedArea;
        // The main part must end where the extended area begins, and this has to happen before
        // client is inflated. With extended.left 300 and 8-pixel borders, client.right becomes 300
        // and then 308, so the two parts overlap instead of leaving a gap.
        if (!extended.IsRectEmpty())
            client.right = extended.left;
        client.InflateRect(borders.cx, 0, borders.cx, below);
        statusBarBackRenderer.Draw(pDC, client, state, 255);
        if (!extended.IsRectEmpty()) {
            extended.right += borders.cx;
            extended.bottom += below;
            // Moving the left edge out by the renderer's left corner width lets that corner lie
            // over the main part. With a corner of 4 the area starts at 296 instead of 300. It
            // relies on the main part being drawn first, which would otherwise cover the corner.
            extended.left -= statusBarBackExtRenderer.GetParams().cornerSizes.left;
            statusBarBackExtRenderer.Draw(pDC, extended, state, 255);
        }
        return;
    }
    default: break;
    }
    // Reached by classes that have no case above and by the calculator and dialog colour bars that
    // found no dialog brush.
    if (look.toolBox) {
        // Tool boxes and their pages: the tool bar gradient, from its light colour to its dark one.
        CLxDrawManager(*pDC).FillGradient(client, toolbarGradientLightColor, toolbarGradientDarkColor, FALSE);
        return;
    }
    CLxVisualManager2003::FillBarBackground(pDC, bar, client, clip, nonClient);
}

// Builds the gripper from one small image repeated along the bar's short side: down the height of
// a horizontal bar, across the width of a vertical one. The rectangle is first narrowed to one
// image, then shortened for tool bars, then filled with centred dots.
void CLxVisualManager2007::DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar)
{
    const LxBarLook look = ReadClassifiedBarLook(bar);
    const CSize image = gripperImages.GetImageSize();
    // The size checks also protect the arithmetic below, where the image's height or width is the
    // divisor for the dot count.
    if (!CanDraw() || IsPlainDialogBar(look) || gripperImages.GetCount() == 0 || image.cx <= 0 || image.cy <= 0) {
        CLxVisualManager2003::DrawBarGripper(pDC, rect, horizontal, bar);
        return;
    }
    if (horizontal)
        rect.left = rect.right - image.cx;
    else
        rect.top = rect.bottom - image.cy;
    // Every tool bar: plain ones, menu bars and the popup menu bars (colour bars, calculators, calendar bars too).
    const BOOL toolbar = look.barClass == LxBarClassToolBar || look.barClass == LxBarClassMenuBar ||
                         look.barClass == LxBarClassPopupMenuBar || look.barClass == LxBarClassColorBar ||
                         look.barClass == LxBarClassCalculator || look.barClass == LxBarClassCalendarBar;
    if (toolbar) {
        const int extent = horizontal ? look.buttonCell.cy : look.buttonCell.cx;
        // Shortens the gripper to the length of a button's image, not of the whole button. A cell
        // 22 high with a 16-pixel image gives an inset of (22 - 16) / 2 = 3 at each end. The lower
        // limit of 0 stops an image larger than its cell from lengthening the strip.
        const int inset = std::max(0, (extent - (int)(horizontal ? look.imageSize.cy : look.imageSize.cx)) / 2);
        if (horizontal)
            rect.DeflateRect(0, inset);
        else
            rect.DeflateRect(inset, 0);
    }
    const int length = horizontal ? rect.Height() : rect.Width();
    const int step = horizontal ? image.cy : image.cx;
    // Leaves out one dot so that there is room at both ends. With length 22 and step 4, count is
    // 18 / 4 = 4 and offset is (22 - 16) / 2 = 3, so dots start at 3, 7, 11 and 15. Below two
    // steps of length the count is zero or less and nothing is drawn.
    const int count = (length - step) / step;
    const int offset = (length - count * step) / 2;
    for (int i = 0; i < count; i++) {
        CRect dot = horizontal ? CRect(CPoint(rect.left, rect.top + offset + i * step), image)
                               : CRect(CPoint(rect.left + offset + i * step, rect.top), image);
        gripperImages.DrawInRect(pDC, dot, 0, ImageAlignHorzLeft, ImageAlignVertTop, CRect(), 255);
    }
}

// Draws two touching one-pixel lines through the middle of the rectangle, the first pen above or
// to the left of the second. Here horizontal is the direction of the lines themselves, whereas in
// DrawSeparator it is the direction of the bar, which is why that method passes TRUE or the
// negated flag.
void CLxVisualManager2007::DrawSeparatorLines(CDC* pDC, CRect rect, CPen& first, CPen& second, BOOL horizontal)
{
    CPoint from;
    CPoint to;
    CSize next;
    if (horizontal) {
        // The -1 puts the pair around the centre: with top 10 and height 6 the lines are at y 12
        // and 13.
        from = CPoint(rect.left, rect.top + rect.Height() / 2 - 1);
        to = CPoint(rect.right, from.y);
        next = CSize(0, 1);
    } else {
        from = CPoint(rect.left + rect.Width() / 2 - 1, rect.top);
        to = CPoint(from.x, rect.bottom);
        next = CSize(1, 0);
    }
    // Lines drawn with GDI pens do not set the alpha that a glass surface needs, so the draw
    // manager draws them instead. Just the colour is taken from each pen; its width and style are
    // not used.
    if (IsDrawingOnGlass()) {
        LOGPEN firstPen = {};
        LOGPEN secondPen = {};
        first.GetLogPen(&firstPen);
        second.GetLogPen(&secondPen);
        CLxDrawManager draw(*pDC);
        draw.DrawLine(from.x, from.y, to.x, to.y, firstPen.lopnColor);
        draw.DrawLine(from.x + next.cx, from.y + next.cy, to.x + next.cx, to.y + next.cy, secondPen.lopnColor);
        return;
    }
    CPen* oldPen = pDC->SelectObject(&first);
    pDC->MoveTo(from);
    pDC->LineTo(to);
    pDC->SelectObject(&second);
    pDC->MoveTo(from + next);
    pDC->LineTo(to + next);
    // The previous pen has to go back into the device context, because a pen that is still
    // selected cannot be deleted properly.
    pDC->SelectObject(oldPen);
}

void CLxVisualManager2007::DrawStandardSeparator(CDC* pDC, CRect rect, BOOL horizontal)
{
    DrawSeparatorLines(pDC, rect, penSeparator, menuSeparatorLightPen, horizontal);
}

// Picks the separator by bar class: a status bar pane border, a ribbon image, a menu line across
// the popup, or a shortened two-colour line on other bars. The order matters, since a ribbon popup
// can match both the ribbon test and the popup menu tests.
void CLxVisualManager2007::DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal)
{
    const LxBarLook look = ReadClassifiedBarLook(bar);
    if (!CanDraw() || bar == nullptr || IsPlainDialogBar(look) || penSeparator.GetSafeHandle() == nullptr ||
        menuSeparatorLightPen.GetSafeHandle() == nullptr) {
        CLxVisualManager2003::DrawSeparator(pDC, bar, rect, horizontal);
        return;
    }
    if (look.barClass == LxBarClassRibbonStatusBar && statusBarPaneBorderImages.GetCount() > 0) {
        // The border reaches beyond the given rectangle, 5 pixels up and 5 down, but just 2 down
        // when the bar touches the frame's bottom border. A separator from y 4 to 18 is drawn from
        // -1 to 23, or to 20 in that case.
        const CRect border(rect.left - 1, rect.top - 5, rect.right + 1, rect.bottom + (look.bottomFrame ? 2 : 5));
        statusBarPaneBorderImages.DrawInRect(pDC, border, 0, ImageAlignHorzRight, ImageAlignVertStretch, CRect(), 255);
        return;
    }
    // The ribbon's own separators between elements, on the ribbon and in its popups.
    if ((look.barClass == LxBarClassRibbonBar || (look.ribbonPanelMenuBar && horizontal)) &&
        ribbonPanelSeparatorImages.GetCount() > 0) {
        const int width = ribbonPanelSeparatorImages.GetImageSize().cx;
        // A rectangle narrower than the image is widened to the left and keeps its right edge: 100
        // to 102 with a 4-pixel image becomes 98 to 102.
        if (rect.Width() < width)
            rect.left = rect.right - width;
        ribbonPanelSeparatorImages.DrawInRect(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(), 255);
        return;
    }
    // A ribbon popup's separators start after the image column only in its menu mode.
    const BOOL menuColumns = !look.ribbonPanelMenuBar || look.ribbonMenuMode;
    // Colour bars, calculators and calendar bars are popup menu bars that keep the rectangle they give.
    const BOOL popupWithoutColumns = look.barClass == LxBarClassColorBar || look.barClass == LxBarClassCalculator ||
                                     look.barClass == LxBarClassCalendarBar;
    if (!horizontal && (popupWithoutColumns || (look.barClass == LxBarClassPopupMenuBar && !menuColumns))) {
        DrawStandardSeparator(pDC, rect, TRUE);
        return;
    }
    if (look.barClass == LxBarClassPopupMenuBar && !horizontal) {
        if (look.gutterWidth <= 0) {
            rect.left = 0;
        } else {
            const int image = LxToolbarLookServices().MenuImageSize().cx;
            const int margin = GetMenuImageMargin();
            // Skips the image column so that the line starts where the text does. With 16-pixel
            // images and a margin of 3 the offset is 16 + 3 + 1 = 20, or 32 + 9 + 2 = 43 with two
            // image columns.
            rect.left += look.doubleImageColumn ? 2 * image + 3 * margin + 2 : image + margin + 1;
        }
        // A line that ends less than 50 pixels from the client edge is extended to it. With
        // clientRight 200, a line ending at 160 grows to 200, while one ending at 150 stays as it
        // is.
        if (look.clientRight - rect.right < 50)
            rect.right = look.clientRight;
        DrawStandardSeparator(pDC, rect, TRUE);
        return;
    }
    // Takes a fifth off each end, so the line does not span the full bar: a height of 22 loses 4
    // at the top and 4 at the bottom, leaving 14.
    const int cut = (horizontal ? rect.Height() : rect.Width()) / 5;
    if (horizontal)
        rect.DeflateRect(0, cut);
    else
        rect.DeflateRect(cut, 0);
    if (toolbarBottomLineLightPen.GetSafeHandle() == nullptr || whitePen.GetSafeHandle() == nullptr) {
        CLxVisualManager2003::DrawSeparator(pDC, bar, rect, horizontal);
        return;
    }
    DrawSeparatorLines(pDC, rect, toolbarBottomLineLightPen, whitePen, !horizontal);
}

// Paints the caption and returns the colour its text should have, so the result must match the
// active or inactive background drawn here.
COLORREF CLxVisualManager2007::FillDockingBarCaption(CDC* pDC, CLxDockingControlBar* bar, BOOL active, CRect caption,
                                                     CRect buttons)
{
    if (!CanDraw() || bar == nullptr || IsPlainDialogBar(ReadClassifiedBarLook(LxDockingLookServices().BarOfPane(bar))))
        return CLxVisualManager2003::FillDockingBarCaption(pDC, bar, active, caption, buttons);
    caption.bottom += 2;
    CPen pen(PS_SOLID, 1, G().barFaceColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    // Frames three sides and leaves the bottom open. LineTo does not paint its end point, so the
    // pixels at both upper corners stay untouched and the caption looks slightly rounded.
    pDC->MoveTo(caption.left, caption.bottom);
    pDC->LineTo(caption.left, caption.top);
    pDC->MoveTo(caption.left + 1, caption.top);
    pDC->LineTo(caption.right - 1, caption.top);
    pDC->MoveTo(caption.right - 1, caption.top + 1);
    pDC->LineTo(caption.right - 1, caption.bottom);
    pDC->SelectObject(oldPen);
    const COLORREF base = active ? G().activeCaptionColor : G().inactiveCaptionColor;
    // The order of the gradient's two colours is swapped together with the scale factor: an active
    // caption runs from base to shade, an inactive one from shade to base.
    const COLORREF shade = CLxDrawManager::ScaleColor(base, active ? 95 : 115);
    CRect fill(caption.left + 1, caption.top + 1, caption.right - 1, caption.bottom);
    CLxDrawManager(*pDC).FillGradient(fill, active ? base : shade, active ? shade : base, TRUE);
    return active ? G().captionTextColor : G().inactiveCaptionTextColor;
}

// ---- Tool-bar and menu-bar buttons ----

void CLxVisualManager2007::FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    if (!CanDraw() || look.isCustomizeButton) {
        CLxVisualManager2003::FillButtonBackground(pDC, button, rect, state);
        return;
    }
    CLxToolbarLookServices& toolbars = LxToolbarLookServices();
    // During customization, unlocked buttons get no background unless an Alt-drag is under way.
    if (toolbars.CustomizeMode() && !toolbars.AltDragActive() && !look.locked)
        return;
    const BOOL checked = (look.style & kTbbsChecked) != 0;
    const BOOL disabled = (look.style & kTbbsDisabled) != 0;
    const BOOL active = state == ButtonsIsPressed || state == ButtonsIsHighlighted;
    CLxToolbarMenuButton* menuButton = toolbars.MenuButtonOf(button);
    const LxButtonBarKind bar = LxButtonPlacementServices().BarKindOf(button);
    if (menuButton != nullptr && bar == LxButtonOnMenuBar) {
        if (!active)
            return;
        // An open menu's button uses the gap rectangle in place of its own. DrawButtonBorder makes
        // the same call, so that the shadow follows the shape painted here.
        if (look.droppedDown)
            GetPopupMenuGapRect(menuButton, rect);
        menuBarButtonRenderer.Draw(pDC, rect, look.droppedDown ? 1 : 0, 255);
        return;
    }
    if (menuButton != nullptr && look.inPopupMenuBar) {
        // In a popup menu the check mark's background wins over the highlight. Colour bar buttons
        // below use the opposite order, so a checked colour shows the highlight while the mouse is
        // on it.
        if (!checked) {
            if (active)
                menuHighlightedRenderers[disabled ? 1 : 0].Draw(pDC, rect, 0, 255);
        } else {
            rect.bottom++;
            menuItemBackRenderer.Draw(pDC, rect, disabled ? 1 : 0, 255);
        }
        return;
    }
    if (bar == LxButtonOnColorBar) {
        if (!disabled && state == ButtonsIsHighlighted)
            menuHighlightedRenderers[0].Draw(pDC, rect, 0, 255);
        else if (checked)
            menuItemBackRenderer.Draw(pDC, rect, disabled ? 1 : 0, 255);
        return;
    }
    // A menu button on an outlook bar's tool bar is drawn as on any tool bar.
    if (bar == LxButtonOnOutlookBar && menuButton == nullptr)
        return;
    if (menuButton != nullptr && look.droppedDown)
        GetPopupMenuGapRect(menuButton, rect);
    // The tests run in order of priority. A button that is checked, pressed by style and
    // highlighted gets 2, not 4, and a disabled one gets 0 if checked and otherwise stays at -1,
    // which draws nothing.
    int index = -1;
    if (checked && disabled)
        index = 0;
    else if (!disabled && (look.style & kTbbsPressed))
        index = 2;
    else if (!disabled && state == ButtonsIsHighlighted)
        index = checked ? 4 : 1;
    else if (!disabled && checked && state == ButtonsIsPressed)
        index = 3;
    if (index >= 0)
        toolbarButtonRenderer.Draw(pDC, rect, index, 255);
}

void CLxVisualManager2007::DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawButtonBorder(pDC, button, rect, state);
        return;
    }
    CLxToolbarLookServices& toolbars = LxToolbarLookServices();
    // The one thing drawn here is the shadow of a tool bar button whose menu is open, so the cheap
    // conditions are tested before any button or menu is looked up.
    if ((state != ButtonsIsPressed && state != ButtonsIsHighlighted) || !shadowDroppedButton ||
        !toolbars.MenuShadows() || toolbars.CustomizeMode())
        return;
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    CLxToolbarMenuButton* menuButton = toolbars.MenuButtonOf(button);
    CLxPopupMenu* menu = menuButton != nullptr ? toolbars.OpenMenuOf(menuButton) : nullptr;
    if (menu == nullptr || !look.droppedDown || look.inPopupMenuBar)
        return;
    LxPopupMenuLook popup;
    toolbars.ReadPopupMenu(menu, popup);
    // The shadow is limited to menus that are shown, left-aligned and not right-to-left.
    if (!popup.visibleOrFramed || popup.rightAligned || popup.rightToLeft)
        return;
    GetPopupMenuGapRect(menuButton, rect);
    DrawMenuShadowExcluding(pDC, rect, CRect(), menuShadowDepth, 100, 75, nullptr, nullptr, menuShadowColor, FALSE);
}

void CLxVisualManager2007::DrawMenuButtonBorder(CDC* pDC, CLxToolbarMenuButton* button, CRect rect,
                                                ButtonDrawState state)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawMenuButtonBorder(pDC, button, rect, state);
        return;
    }
    CPen* oldPen = pDC->SelectObject(&penHighlightBorder);
    // The divider stands upright beside the arrow of a horizontal bar and lies flat above it on a vertical one.
    if (rect.Height() > rect.Width()) {
        pDC->MoveTo(rect.left, rect.top + 2);
        pDC->LineTo(rect.left, rect.bottom - 2);
    } else {
        pDC->MoveTo(rect.left + 2, rect.top);
        pDC->LineTo(rect.right - 2, rect.top);
    }
    pDC->SelectObject(oldPen);
}

void CLxVisualManager2007::FillHighlightedArea(CDC* pDC, CRect rect, CBrush* brush, CLxToolbarButton* button)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillHighlightedArea(pDC, rect, brush, button);
        return;
    }
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    // The value -1 marks that no gradient has been chosen yet; if it is still there after the
    // tests, the parent look fills the area.
    COLORREF dark = (COLORREF)-1;
    COLORREF light = (COLORREF)-1;
    // An open customize button looks pressed whatever brush is passed. The other cases compare the
    // brush's address, not its colour, so a different brush of the same colour goes to the parent
    // look.
    if (look.isCustomizeButton && look.droppedDown) {
        dark = pressedGradientTopColor;
        light = pressedGradientBottomColor;
    } else if (brush == &brHighlightFill) {
        dark = highlightGradientTopColor;
        light = highlightGradientBottomColor;
    } else if (brush == &brPressedFill) {
        dark = pressedGradientTopColor;
        light = pressedGradientBottomColor;
    } else if (brush == &brCheckedFill) {
        dark = checkedGradientTopColor;
        light = checkedGradientBottomColor;
    }
    if (dark == (COLORREF)-1) {
        CLxVisualManager2003::FillHighlightedArea(pDC, rect, brush, button);
        return;
    }
    CLxDrawManager(*pDC).FillGradient(rect, dark, light, button != nullptr ? look.horizontal : TRUE);
}

void CLxVisualManager2007::DrawMenuBarSystemButton(CDC* pDC, CRect rect, UINT systemCommand, UINT style,
                                                   BOOL highlighted)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawMenuBarSystemButton(pDC, rect, systemCommand, style, highlighted);
        return;
    }
    int glyph = -1;
    // Windows uses the low four bits of a system command internally, so they are masked off before
    // comparing: 0xF063 still matches SC_CLOSE, 0xF060.
    switch (systemCommand & 0xFFF0) {
    case SC_MINIMIZE: glyph = 3; break;
    case SC_CLOSE: glyph = 0; break;
    case SC_RESTORE: glyph = 1; break;
    default: return;
    }
    const BOOL small = IsLook2010() && captionButtonIcons[0][1].GetImageWell() != nullptr;
    CLxToolBarImages& strip = captionButtonIcons[glyph][small ? 1 : 0];
    // The row selects one of the pictures stacked in the strip. Highlighting keeps row 0 and draws
    // a button behind the glyph, which is why the renderer has to run before the strip. With
    // 9-pixel cells, row 3 is read from y 27 to 36.
    int row = 0;
    if (style & kTbbsDisabled)
        row = 3;
    else if (highlighted && ribbonButtonNormalSmallRenderer.IsValid())
        ribbonButtonNormalSmallRenderer.Draw(pDC, rect, (style & kTbbsPressed) ? 1 : 0, 255);
    const CSize size = strip.GetImageSize();
    strip.DrawInRect(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertCenter,
                     CRect(0, row * size.cy, size.cx, (row + 1) * size.cy), 255);
}

COLORREF CLxVisualManager2007::GetToolbarButtonTextColor(CLxToolbarButton* button, ButtonDrawState state)
{
    if (!CanDraw())
        return CLxVisualManagerXP::GetToolbarButtonTextColor(button, state);
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    const BOOL customizing = LxToolbarLookServices().CustomizeMode();
    // While customizing, a button counts as disabled when it cannot be customized, and its real
    // disabled style is ignored.
    const BOOL disabled = customizing ? !look.customizable : (look.style & kTbbsDisabled) != 0;
    const BOOL active = state == ButtonsIsPressed || state == ButtonsIsHighlighted || look.droppedDown;
    if (LxButtonPlacementServices().BarKindOf(button) == LxButtonOnMenuBar) {
        // Menu bar buttons keep the normal colour throughout customization. Otherwise disabled
        // wins over active, as it does for tool bar buttons below.
        if (!customizing && (disabled || active))
            return disabled ? menuBarTextDisabledColor : menuBarTextHighlightedColor;
        return menuBarTextNormalColor;
    }
    if (disabled)
        return toolbarTextDisabledColor;
    return active ? toolbarTextHighlightedColor : toolbarTextNormalColor;
}

// The answer is fixed and does not depend on CanDraw(), unlike the drawing methods, which hand
// over to the parent look.
BOOL CLxVisualManager2007::IsImageFrameless()
{
    return TRUE;
}

BOOL CLxVisualManager2007::IsMenuCheckFrameHidden()
{
    return FALSE;
}
