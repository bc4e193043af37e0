// CLxVisualManager, base look: bars, grippers, separators, popup menus and tool-bar buttons.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;

// The light and dark colours of a bar: button colours for a bar in a dialog without the look's style.
struct BarColors
{
    // The pair gives bars their relief: light first makes a raised edge, and dark first a sunken
    // one, as DrawSeparator uses it.
    COLORREF light;
    COLORREF dark;
};

BarColors ColorsOf(const LxBarLook& look)
{
    if (look.dialogColors)
        return {G().btnHighlightColor, G().btnShadowColor};
    return {G().barHighlightColor, G().barShadowColor};
}

void FillClipOrClient(CDC* pDC, CBrush* brush, const CRect& client, const CRect& clip)
{
    // An empty clip rectangle means no limit was given, so the whole client area is filled.
    pDC->FillRect(clip.IsRectEmpty() ? &client : &clip, brush);
}

// A raised 3-pixel gripper line with its corner pixel in the light colour.
void DrawGripperLine(CDC* pDC, const CRect& line, const BarColors& colors, BOOL cornerBottomLeft, BOOL corner)
{
    // Draw3dRect puts the first colour on the top and left edges and the second on the bottom and
    // right. One corner is then set back to light, so that the light long side runs the full
    // length: bottom left for upright lines, top right for lines across.
    pDC->Draw3dRect(&line, colors.light, colors.dark);
    if (!corner)
        return;
    if (cornerBottomLeft)
        pDC->SetPixel(line.left, line.bottom - 1, colors.light);
    else
        pDC->SetPixel(line.right - 1, line.top, colors.light);
}

// The tool-bar button a menu button is (null without the toolbars area).
CLxToolbarButton* ToolbarButtonOf(CLxToolbarMenuButton* button)
{
    return button != nullptr ? LxToolbarLookServices().ButtonOfMenuButton(button) : nullptr;
}

LxToolbarButtonLook ReadMenuButton(CLxToolbarMenuButton* button)
{
    return ReadToolbarButtonLook(ToolbarButtonOf(button));
}

} // namespace

void CLxVisualManager::FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL)
{
    // Glass is settled before the kind of bar, then each kind either paints and returns or breaks
    // out to the common fill at the end.
    const LxBarLook look = ReadClassifiedBarLook(bar);
    if (look.onGlass) {
        // Black filled by GDI has a zero alpha byte, which the glass shows through. The whole
        // client area is filled, not just clip.
        pDC->FillSolidRect(&client, RGB(0, 0, 0));
        return;
    }
    switch (look.kind) {
    case LxBarInReBar:
        FillThemedRebarBackground(pDC, bar, client, clip);
        return;
    case LxBarOutlookPane:
        // In high contrast an Outlook pane skips its own colour and breaks out to the common fill,
        // which uses the face brush.
        if (!IsHighContrast()) {
            pDC->FillSolidRect(&clip, G().btnShadowColor);
            return;
        }
        break;
    case LxBarCaption:
        // A caption bar uses its own colour, or the shadow colour when it has none (-1). Message
        // bars and high contrast ignore that colour and take the plain face brush.
        if (!look.messageBarMode && !IsHighContrast())
            pDC->FillSolidRect(&clip, look.backColor == (COLORREF)-1 ? G().barShadowColor : look.backColor);
        else
            pDC->FillRect(&clip, &G().brBarFace);
        return;
    case LxBarDropDownList:
        pDC->FillRect(&clip, &G().brWindow);
        return;
    default:
        break;
    }
    // Only this fill accepts an empty clip; the kinds handled above paint exactly the rectangle
    // they were given.
    FillClipOrClient(pDC, look.dialogColors ? &G().brBtnFace : &G().brBarFace, client, clip);
}

BOOL CLxVisualManager::FillControlBackgroundFromBar(CWnd* control, CDC* pDC, LPRECT clip)
{
    // Paints the parent bar's background behind a child control by letting the bar draw itself in
    // its own coordinates. TRUE means it was painted; on FALSE nothing has been drawn and the
    // caller still has to fill the control.
    if (control == nullptr)
        return FALSE;
    CWnd* parent = control->GetParent();
    CLxBaseControlBar* bar = parent != nullptr ? LxDockingLookServices().BarFromWindow(parent) : nullptr;
    // A dialog bar fills its own background, which its controls show.
    if (bar == nullptr || ReadBarLook(bar).dialogBar)
        return FALSE;
    CRgn clipRegion;
    if (clip != nullptr) {
        // Selecting a region copies it into the DC, so the local one may go out of scope. The clip
        // is set before the origin moves because a clip region is in device units.
        clipRegion.CreateRectRgnIndirect(clip);
        pDC->SelectClipRgn(&clipRegion);
    }
    // Becomes the control's top left corner in the parent's client coordinates. For a control at
    // (30, 5) the window origin moves by the same amount, so the bar's point (30, 5) lands on the
    // control's (0, 0) and gradients continue without a seam.
    CPoint origin(0, 0);
    ::MapWindowPoints(control->GetSafeHwnd(), parent->GetSafeHwnd(), &origin, 1);
    CRect client;
    parent->GetClientRect(&client);
    const CPoint oldOrigin = pDC->OffsetWindowOrg(origin.x, origin.y);
    // The bar gets its full client area, not the control's part, because a gradient worked out
    // over a smaller rectangle would not match the bar around it.
    FillBarBackground(pDC, bar, client, client, FALSE);
    // The caller draws the control on this DC next, so the origin has to be put back.
    pDC->SetWindowOrg(oldOrigin.x, oldOrigin.y);
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

void CLxVisualManager::DrawBarBorder(CDC* pDC, CLxBaseControlBar* bar, CRect& rect)
{
    const LxBarLook look = ReadBarLook(bar);
    // The code tests four style bits: 0x100 left, 0x200 top, 0x400 right and 0x800 bottom. The
    // lines start at coordinate 0, so rect is expected to begin at (0, 0).
    const DWORD style = look.barStyle;
    // A floating bar, or one without border bits, leaves rect as it was.
    if (look.floating || (style & 0xF00) == 0)
        return;
    // FillSolidRect changes the DC's background colour, so it is saved here and restored at the
    // end.
    const COLORREF oldBack = pDC->GetBkColor();
    // Borders on glass are black, which the glass shows through.
    const BarColors colors = look.onGlass ? BarColors{RGB(0, 0, 0), RGB(0, 0, 0)} : ColorsOf(look);
    const int w = rect.Width();
    const int h = rect.Height();
    // The light lines stop one pixel short, leaving the top right and bottom left corners to the
    // dark right and bottom lines.
    if (style & 0x100)
        pDC->FillSolidRect(0, 0, 1, h - 1, colors.light);
    if (style & 0x200)
        pDC->FillSolidRect(0, 0, w - 1, 1, colors.light);
    if (style & 0x400)
        pDC->FillSolidRect(rect.right - 1, 0, 1, h, colors.dark);
    if (style & 0x800)
        pDC->FillSolidRect(0, rect.bottom - 1, w - 1, 1, colors.dark);
    // A bar that cannot float gets a two-row groove across the top, drawn last because it replaces
    // the top line above.
    if (!look.canFloat) {
        pDC->FillSolidRect(0, 0, w, 1, colors.dark);
        pDC->FillSolidRect(0, 1, w, 1, colors.light);
    }
    // Done after the drawing, which needs the full size; the caller gets back the area inside the
    // borders.
    lxlook::InsetByBarBorders(rect, style);
    pDC->SetBkColor(oldBack);
}

void CLxVisualManager::DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu*, CRect rect)
{
    pDC->Draw3dRect(&rect, G().barLightColor, G().barDarkShadowColor);
    // The second frame lies directly inside the first, so the border is two pixels thick in all.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

// The base look casts a plain drop shadow: the excluded rectangle is for the looks that keep the button clear.
void CLxVisualManager::DrawPopupMenuShadow(CDC* pDC, const CRect& menuRect, const CRect&, int depth, int minBrightness,
                                           int maxBrightness, CBitmap* savedBottom, CBitmap* savedRight,
                                           BOOL rightToLeft)
{
    // The empty rectangle picks the direct path of DrawMenuShadowExcluding, and -1 stands for no
    // special shadow colour.
    DrawMenuShadowExcluding(pDC, menuRect, CRect(), depth, minBrightness, maxBrightness, savedBottom, savedRight,
                            (COLORREF)-1, rightToLeft);
}

void CLxVisualManager::DrawMenuShadowExcluding(CDC* pDC, const CRect& menuRect, const CRect& excluded, int depth,
                                               int minBrightness, int maxBrightness, CBitmap* savedBottom,
                                               CBitmap* savedRight, COLORREF color, BOOL rightToLeft)
{
    if (excluded.IsRectEmpty()) {
        CLxDrawManager(*pDC).DrawShadow(menuRect, depth, minBrightness, maxBrightness, savedBottom, savedRight, color,
                                        !rightToLeft);
        return;
    }
    // Drawn off-screen over a copy of what lies there; the excluded part is copied back unshadowed.
    const CSize size(menuRect.Width() + depth, menuRect.Height() + depth);
    // The bitmap has room for the shadow right of and below the menu: a 200 by 300 menu with depth
    // 5 needs 205 by 305.
    CDC memory;
    CBitmap bitmap;
    // If either object cannot be created, the menu simply goes without a shadow.
    if (!memory.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, size.cx, size.cy))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, size.cx, size.cy, pDC, menuRect.left, menuRect.top, SRCCOPY);
    CRect local = menuRect;
    // The copy begins at the menu's corner, so positions shift by that corner: a menu at (50, 80)
    // starts at (0, 0) here.
    local.OffsetRect(-menuRect.left, -menuRect.top);
    CLxDrawManager(memory).DrawShadow(local, depth, minBrightness, maxBrightness, savedBottom, savedRight, color,
                                      !rightToLeft);
    CRect keep = excluded;
    keep.OffsetRect(-menuRect.left, -menuRect.top);
    // pDC still holds the unshadowed pixels at this point, so this copy has to come before the
    // result is written back to it.
    memory.BitBlt(keep.left, keep.top, keep.Width(), keep.Height(), pDC, excluded.left, excluded.top, SRCCOPY);
    pDC->BitBlt(menuRect.left, menuRect.top, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected, and bitmap is destroyed before memory,
    // so the old one goes back first.
    memory.SelectObject(old);
}

void CLxVisualManager::DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar)
{
    const BarColors colors = ColorsOf(ReadBarLook(bar));
    // The look2000 style has one line without a lit corner and a deeper inset; otherwise there are
    // two lines with corners.
    const int lines = look2000 ? 1 : 2;
    const int inset = look2000 ? 3 : 2;
    const int offset = look2000 ? 1 : 2;
    if (horizontal) {
        rect.DeflateRect(0, inset);
        // Lines are 3 pixels wide and 4 apart, which leaves a one-pixel gap. With the centre at 10
        // the two lines take 8-11 and 12-15, while the single one takes 9-12.
        const int left = rect.CenterPoint().x - offset;
        for (int i = 0; i < lines; ++i) {
            const CRect line(left + 4 * i, rect.top, left + 4 * i + 3, rect.bottom);
            DrawGripperLine(pDC, line, colors, TRUE, !look2000);
        }
        return;
    }
    if (!look2000)
        rect.top++;
    rect.DeflateRect(inset, 0);
    const int top = rect.CenterPoint().y - offset;
    for (int i = 0; i < lines; ++i) {
        const CRect line(rect.left, top + 4 * i, rect.right, top + 4 * i + 3);
        DrawGripperLine(pDC, line, colors, FALSE, !look2000);
    }
}

void CLxVisualManager::DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal)
{
    const LxBarLook look = ReadBarLook(bar);
    const BarColors colors = ColorsOf(look);
    CRect strip = rect;
    // horizontal describes the bar, so its separator is an upright strip, two pixels wide: a
    // centre of 20 gives 19 to 21.
    if (horizontal) {
        strip.left = rect.CenterPoint().x - 1;
        strip.right = strip.left + 2;
    } else {
        strip.top = rect.CenterPoint().y - 1;
        strip.bottom = strip.top + 2;
    }
    if (!look.onGlass) {
        // Dark first makes a sunken groove, with a dark line beside a light one.
        pDC->Draw3dRect(&strip, colors.dark, colors.light);
        return;
    }
    // On glass a single dark line replaces the groove, drawn by the draw manager instead of GDI.
    CLxDrawManager dm(*pDC);
    if (horizontal)
        dm.DrawLine(rect.CenterPoint().x, rect.top, rect.CenterPoint().x, rect.bottom - 1, colors.dark);
    else
        dm.DrawLine(rect.left, rect.CenterPoint().y, rect.right, rect.CenterPoint().y, colors.dark);
}

COLORREF CLxVisualManager::GetSeparatorColor()
{
    return G().barShadowColor;
}

COLORREF CLxVisualManager::DrawMenuLabel(CDC* pDC, CRect rect)
{
    pDC->FillRect(&rect, &G().brBtnFace);
    // The two-row rectangle at the bottom has no inside, so its edges form an etched line under
    // the label.
    const CRect line(rect.left, rect.bottom - 2, rect.right, rect.bottom);
    pDC->Draw3dRect(&line, G().btnShadowColor, G().btnHighlightColor);
    return G().btnTextColor;
}

void CLxVisualManager::DrawMenuBarSystemButton(CDC* pDC, CRect rect, UINT systemCommand, UINT style, BOOL)
{
    UINT glyph = 0;
    switch (systemCommand) {
    case SC_MINIMIZE:
        glyph = DFCS_CAPTIONMIN;
        break;
    case SC_CLOSE:
        glyph = DFCS_CAPTIONCLOSE;
        break;
    case SC_RESTORE:
        glyph = DFCS_CAPTIONRESTORE;
        break;
    default:
        // Other system commands have no caption glyph and draw nothing.
        return;
    }
    if (style & kTbbsPressed)
        glyph |= DFCS_PUSHED;
    if (style & kTbbsDisabled)
        glyph |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rect, DFC_CAPTION, glyph);
}

void CLxVisualManager::DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active)
{
    pDC->FillRect(&rect, &G().brBarFace);
    // Only the vertical margin follows the screen's DPI; the sideways one stays at 2 pixels.
    rect.DeflateRect(2, g_globalUtils.ScaleByDPI(1));
    pDC->FillSolidRect(&rect, active ? G().activeCaptionColor : G().inactiveCaptionColor);
}

void CLxVisualManager::DrawPopupMenuResizeBar(CDC* pDC, CRect rect, int gripMode)
{
    pDC->FillSolidRect(&rect, G().inactiveCaptionColor);
    DrawPopupMenuResizeIcon(pDC, rect, gripMode, G().inactiveCaptionTextColor);
}

void CLxVisualManager::DrawPopupMenuResizeIcon(CDC* pDC, CRect rect, int gripMode, COLORREF color)
{
    const int margin = g_globalUtils.ScaleByDPI(2);
    rect.DeflateRect(margin, margin);
    const int h = rect.Height();
    // Besides having nothing to show, a height of zero would stop the last loop from advancing.
    if (h <= 0)
        return;
    CLxDrawManager dm(*pDC);
    // Modes 1 and 3 draw a corner grip at the right end; the other modes draw a row of cells round
    // the middle.
    if (gripMode == 1 || gripMode == 3) {
        const CRect square(rect.right - h, rect.top, rect.right, rect.bottom);
        // At least 1, so that both loops advance. A height of 10 gives cells of 5 where scaling
        // changes nothing, so the square holds two rows of two.
        const int cell = std::max(1, g_globalUtils.ScaleByDPI(h / 2));
        for (int y = square.top, row = 0; y < square.bottom; y += cell, ++row) {
            for (int x = square.left, column = 0; x < square.right; x += cell, ++column) {
                // Leaving out one cell of the left column makes the grip point to a corner: mode 1
                // drops the upper left cell and points down right, mode 3 drops the second one and
                // points up right.
                if (column == 0 && ((gripMode == 1 && row == 0) || (gripMode == 3 && row == 1)))
                    continue;
                CRect cellRect(x, y, x + cell, y + cell);
                cellRect.DeflateRect(1, 1);
                dm.DrawRect(cellRect, color, (COLORREF)-1);
            }
        }
        return;
    }
    const int center = rect.CenterPoint().x;
    // Seven cells, from three left of the centre to three right of it: with a height of 10 and the
    // centre at 100 they start at 70, 80 and so on to 130. Each is drawn one pixel in from both
    // sides to keep them apart.
    for (int x = center - 3 * h; x <= center + 3 * h; x += h)
        dm.DrawRect(CRect(x + 1, rect.top + 2, x + h - 1, rect.bottom - 1), color, (COLORREF)-1);
}

void CLxVisualManager::DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL scrollDown, BOOL highlighted, BOOL, BOOL)
{
    CRect fill = rect;
    // The background also covers the two rows above the button; glyph and frame keep the original
    // rect.
    fill.top -= 2;
    pDC->FillRect(&fill, &G().brBarFace);
    MenuGlyphImages::DrawCentered(pDC, scrollDown ? GlyphArrowDown : GlyphArrowUp, rect);
    if (highlighted)
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

BOOL CLxVisualManager::IsToolbarCtlColorEnabled()
{
    return FALSE;
}

void CLxVisualManager::FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    if (look.kind == LxButtonShowAll) {
        if (state == ButtonsIsHighlighted) {
            CLxDrawManager dm(*pDC);
            dm.HighlightRect(rect);
        }
        return;
    }
    // Outside popup menu bars, checked buttons are filled only when checkedFillOnAllButtons is
    // set.
    if (!checkedFillOnAllButtons && !look.inPopupMenuBar)
        return;
    const BOOL customizing = LxToolbarLookServices().CustomizeMode();
    // These cases keep the bar's background even when the button is checked.
    if (look.kind == LxButtonOutlook || customizing || state == ButtonsIsHighlighted)
        return;
    if (look.style & (kTbbsChecked | kTbbsIndeterminate)) {
        // The fill stays two pixels inside, clear of the edge that DrawButtonBorder draws on.
        rect.DeflateRect(2, 2);
        FillLightBrushRect(pDC, rect);
    }
}

void CLxVisualManager::DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    const COLORREF dark = look.kind == LxButtonOutlook ? G().barDarkShadowColor : G().barShadowColor;
    // On glass pressed and highlighted buttons share the same flat frame, while elsewhere the
    // order of the colours makes the button sunken or raised. A regular button has no border in
    // either case.
    if (IsDrawingOnGlass()) {
        if (state == ButtonsIsPressed || state == ButtonsIsHighlighted) {
            CLxDrawManager dm(*pDC);
            dm.DrawRect(rect, (COLORREF)-1, dark);
        }
        return;
    }
    if (state == ButtonsIsPressed)
        pDC->Draw3dRect(&rect, dark, G().barHighlightColor);
    else if (state == ButtonsIsHighlighted)
        pDC->Draw3dRect(&rect, G().barHighlightColor, dark);
}

void CLxVisualManager::DrawMenuButtonBorder(CDC* pDC, CLxToolbarMenuButton* button, CRect rect,
                                            ButtonDrawState state)
{
    CLxToolbarButton* base = ToolbarButtonOf(button);
    // In the flat look a button whose menu is open has no border of its own.
    if (flatDropDownLook && ReadToolbarButtonLook(base).droppedDown)
        return;
    DrawButtonBorder(pDC, base, rect, state);
}

void CLxVisualManager::DrawHighlightedMenuItem(CDC* pDC, CLxToolbarMenuButton*, CRect rect, CRect&, int, int)
{
    pDC->FillRect(&rect, &G().brHighlight);
}

COLORREF CLxVisualManager::GetHighlightedMenuItemTextColor(CLxToolbarMenuButton* button)
{
    return (ReadMenuButton(button).style & kTbbsDisabled) ? G().grayTextColor : G().highlightTextColor;
}

BOOL CLxVisualManager::IsImageFrameless()
{
    return FALSE;
}

COLORREF CLxVisualManager::GetMenuItemTextColor(CLxToolbarMenuButton*, BOOL highlighted, BOOL disabled)
{
    if (highlighted)
        return disabled ? G().btnFaceColor : G().highlightTextColor;
    return disabled ? G().grayTextColor : G().windowTextColor;
}

COLORREF CLxVisualManager::GetBarBackgroundColor()
{
    return G().barFaceColor;
}

int CLxVisualManager::GetMenuItemArrowState(CLxToolbarMenuButton*, BOOL, BOOL, BOOL disabled)
{
    return disabled ? 1 : 0;
}

void CLxVisualManager::DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect)
{
    CLxDrawManager dm(*pDC);
    // Highlights what is already on the DC, so the menu background must be painted first; the dark
    // top and left edges then make the area look sunken.
    dm.HighlightRect(rect);
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
}

void CLxVisualManager::FillButtonBackgroundAlternate(CDC* pDC, CLxToolbarButton* button, CRect rect,
                                                     ButtonDrawState state)
{
    FillButtonBackground(pDC, button, rect, state);
}

void CLxVisualManager::DrawMenuImageBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    DrawButtonBorder(pDC, button, rect, state);
}

void CLxVisualManager::DrawMenuCheckMark(CDC* pDC, CLxToolbarMenuButton* button, CRect rect, BOOL, BOOL radio)
{
    const int variant = (ReadMenuButton(button).style & kTbbsDisabled) ? 1 : 0;
    MenuGlyphImages::DrawCentered(pDC, radio ? GlyphDot : GlyphCheck, rect, variant);
}

void CLxVisualManager::DrawSplitMenuItemSeparator(CDC* pDC, CLxToolbarMenuButton*, CRect rect, BOOL highlighted,
                                                  BOOL)
{
    // On a highlighted item the line runs almost the full height: in a rect from 0 to 20 it covers
    // 1 to 19 instead of 4 to 16. It straddles the left edge, one column on either side.
    const int inset = highlighted ? 1 : 4;
    const CRect strip(rect.left - 1, rect.top + inset, rect.left + 1, rect.bottom - inset);
    pDC->Draw3dRect(&strip, G().barShadowColor, G().barHighlightColor);
}

BOOL CLxVisualManager::IsMenuCheckFrameHidden()
{
    return FALSE;
}

COLORREF CLxVisualManager::GetToolbarButtonTextColor(CLxToolbarButton* button, ButtonDrawState state)
{
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    const BOOL customizing = LxToolbarLookServices().CustomizeMode();
    // While the toolbars are being customised, a button counts as disabled when it cannot be
    // customised, whatever its own disabled style says.
    const BOOL disabled = customizing ? !look.customizable : (look.style & kTbbsDisabled) != 0;
    // Outlook buttons are settled first and never use the hot colour. Outside high contrast they
    // sit on the dark pane fill of FillBarBackground, hence the light colours; in high contrast
    // they use the system's text colours.
    if (look.kind == LxButtonOutlook) {
        if (!IsHighContrast())
            return disabled ? G().btnFaceColor : G().windowColor;
        if (!disabled)
            return G().windowTextColor;
        return G().grayTextColor;
    }
    // Disabled comes before highlighted, so a disabled button stays grey under the pointer.
    if (disabled)
        return G().grayTextColor;
    if (state == ButtonsIsHighlighted)
        return LxToolbarLookServices().HotTextColor();
    return G().barTextColor;
}

BOOL CLxVisualManager::IsButtonArrowLight(CLxToolbarButton* button, int)
{
    // Either bit is enough to make the arrow dark; both must be clear for a light one.
    return (ReadToolbarButtonLook(button).style & (kTbbsChecked | kTbbsIndeterminate)) == 0;
}

COLORREF CLxVisualManager::GetImageShadowColor()
{
    return (COLORREF)-1;
}

BOOL CLxVisualManager::IsToolbarRounded(CLxToolBar*)
{
    return FALSE;
}

BOOL CLxVisualManager::UseAlternateImages()
{
    return FALSE;
}

double CLxVisualManager::GetImageLightness()
{
    return imageLightness;
}

COLORREF CLxVisualManager::GetImageFadeBaseColor()
{
    return G().barFaceColor;
}

COLORREF CLxVisualManager::GetDisabledTextColor()
{
    return G().grayTextColor;
}

COLORREF CLxVisualManager::GetEditPromptTextColor()
{
    return G().lightTextColor;
}

COLORREF CLxVisualManager::FillButtonTextArea(CDC* pDC, CRect rect, BOOL highlighted)
{
    if (!highlighted) {
        pDC->FillRect(&rect, &G().brBarFace);
        return G().barTextColor;
    }
    pDC->FillRect(&rect, &G().brHighlight);
    // After these three steps right and bottom name the last column and row of the frame: a rect
    // of 0, 0, 20, 10 becomes 1, 1, 18, 8.
    rect.DeflateRect(1, 1);
    rect.right--;
    rect.bottom--;
    // PATINVERT combines the brush with what is there, so a pixel drawn twice would change back.
    // Each side therefore leaves one corner to the next: in the example the left side takes rows
    // 2-8, the top columns 1-17, the right rows 1-7 and the bottom columns 2-18, which covers
    // every frame pixel exactly once.
    pDC->PatBlt(rect.left, rect.top + 1, 1, rect.Height(), PATINVERT);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), 1, PATINVERT);
    pDC->PatBlt(rect.right, rect.top, 1, rect.Height(), PATINVERT);
    pDC->PatBlt(rect.left + 1, rect.bottom, rect.Width(), 1, PATINVERT);
    return G().highlightTextColor;
}

void CLxVisualManager::DrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL lightArrow)
{
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // The arrow takes one glyph width at the right end and the groove stands just left of it: with
    // a right edge of 100 and a 9-pixel glyph, the arrow lies in 91-100 and the groove in 88-90.
    const CRect arrow(rect.right - glyph.cx, rect.top, rect.right, rect.bottom);
    MenuGlyphImages::DrawCentered(pDC, GlyphTriangleRight, arrow, lightArrow ? 3 : 0);
    const CRect separator(arrow.left - 3, rect.top + 2, arrow.left - 1, rect.bottom - 2);
    pDC->Draw3dRect(&separator, G().btnShadowColor, G().btnHighlightColor);
}

CSize CLxVisualManager::GetButtonExtraSize()
{
    // Added to a button's size, this leaves it unchanged, so the base look needs no extra room for
    // its borders.
    return CSize(0, 0);
}

CSize CLxVisualManager::GetCaptionButtonExtraSize()
{
    return CSize(0, 0);
}
