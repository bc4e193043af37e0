// CLxVisualManager, base look: ribbon elements, key tips, slider step buttons and progress bars.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/graphics/GraphicsManager.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>
#include <memory>

// Gives the drawing methods a snapshot of the element. A null element yields the default look, so
// its fields can be read without a check; later changes to the element do not show in the copy.
LxRibbonElementLook ReadRibbonElement(CLxBaseRibbonElement* element)
{
    LxRibbonElementLook look;
    if (element != nullptr)
        LxRibbonLookServices().ReadElement(element, look);
    return look;
}

LxRibbonBarLook ReadRibbonBar(CWnd* bar)
{
    LxRibbonBarLook look;
    if (bar != nullptr)
        LxRibbonLookServices().ReadBar(bar, look);
    return look;
}

// Resets the caller's record first, so no field survives from an earlier read, and returns FALSE
// for a null bar without asking the service.
BOOL ReadRibbonPanelMenuBar(CLxBaseControlBar* bar, LxRibbonPanelMenuBarLook& look)
{
    look = LxRibbonPanelMenuBarLook();
    return bar != nullptr && LxRibbonLookServices().ReadPanelMenuBar(bar, look);
}

LxRibbonCategoryLook ReadRibbonCategory(CLxRibbonCategory* category)
{
    LxRibbonCategoryLook look;
    if (category != nullptr)
        LxRibbonLookServices().ReadCategory(category, look);
    return look;
}

LxRibbonPanelLook ReadRibbonPanel(CLxRibbonPanel* panel)
{
    LxRibbonPanelLook look;
    if (panel != nullptr)
        LxRibbonLookServices().ReadPanel(panel, look);
    return look;
}

namespace {

using lxlook::G;

using lxlook::kNone;
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;                         // 0x25
constexpr UINT kCentredEllipsis = kCentredLine | DT_NOPREFIX | DT_END_ELLIPSIS;               // 0x8825

// Decides between the CLxDrawManager path and plain GDI shapes for the main button and the marker.
BOOL RichDrawing()
{
    return CLxVisualManager::IsRichColor() && !G().isWin9x;
}

void FillColor(CDC* pDC, const CRect& rect, COLORREF color)
{
    CBrush brush;
    brush.CreateSolidBrush(color);
    pDC->FillRect(rect, &brush);
}

using lxlook::Frame;

// Highlight on the top and left edges, shadow on the bottom and right; Sunken swaps the two
// colours. Both stay inside the rectangle.
void Raised(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(rect, G().barHighlightColor, G().barShadowColor);
}

void Sunken(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(rect, G().barShadowColor, G().barHighlightColor);
}

// LineTo stops before its end point, so with a one-pixel pen callers pass the first coordinate
// that must stay free: from 0 to 10 paints pixels 0 to 9.
void Line(CDC* pDC, COLORREF color, int width, int x1, int y1, int x2, int y2)
{
    PenSelector pen(*pDC, color, width);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// The glyph in variant 3 one pixel lower (and right when asked), then the glyph itself.
void DrawEmbossed(CDC* pDC, int glyph, const CRect& rect, int variant, BOOL shiftRight)
{
    CRect shadow = rect;
    shadow.OffsetRect(shiftRight ? 1 : 0, 1);
    MenuGlyphImages::DrawCentered(pDC, glyph, shadow, 3);
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
}

// Draws without a text background so the fill underneath stays visible, and puts the DC's mode and
// colour back. The font is the one already in the DC.
void DrawText(CDC* pDC, const CString& text, CRect rect, UINT format, COLORREF color)
{
    const COLORREF oldColor = pDC->SetTextColor(color);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, rect, format);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

// All three channels must reach the threshold. With 193 white is light, but full yellow is not,
// because its blue is 0. kNone is ruled out first, since its bits are no real colour.
BOOL IsLightText(COLORREF color, int threshold)
{
    return color != kNone && GetRValue(color) >= threshold && GetGValue(color) >= threshold &&
           GetBValue(color) >= threshold;
}

} // namespace

// Computes the filled part of a progress bar without drawing it. A range that is empty or
// reversed, or an empty bar, gives the default rectangle. Vertical bars fill from the bottom up,
// horizontal ones from the left.
CRect LxProgressChunkRect(const CRect& bar, int rangeMin, int rangeMax, int position, BOOL vertical, BOOL endless)
{
    CRect filled;
    if (rangeMin >= rangeMax || bar.IsRectEmpty())
        return filled;
    filled = bar;
    const int range = rangeMax - rangeMin;
    if (endless) {
        // The run is the bar lengthened by one chunk at each end, so the chunk slides in from
        // outside and out again; clamping to the bar cuts off what lies beyond it.
        CRect run = bar;
        if (vertical) {
            const int d = std::min<int>(3 * bar.Width(), bar.Height() / 3);
            run.InflateRect(0, d);
            const int f = run.bottom - MulDiv(run.Height(), position, range);
            filled.top = std::max<int>(bar.top, f - d);
            filled.bottom = std::min<int>(bar.bottom, f);
        } else {
            // For a bar 120 wide and 10 high the chunk is min(30, 20) = 20 long and the run goes
            // from -20 to 140. Position 50 of 100 puts f at 60, so the chunk covers 60 to 80. At 0
            // its right edge is 0, and at 100 it starts at 140, so neither end shows a chunk.
            const int d = std::min<int>(3 * bar.Height(), bar.Width() / 6);
            run.InflateRect(d, 0);
            const int f = run.left + MulDiv(run.Width(), position, range);
            filled.left = std::max<int>(bar.left, f);
            filled.right = std::min<int>(bar.right, f + d);
        }
        return filled;
    }
    if (vertical) {
        // The product is formed in 64 bits because a large position times the bar length can
        // exceed an int.
        const int length = static_cast<int>(static_cast<long long>(bar.Height()) * (position - rangeMin) / range);
        filled.top = std::max<int>(bar.top, bar.bottom - length);
    } else {
        // A bar 200 wide with a range of 0 to 50 and position 20 gives a length of 80. Positions
        // past the maximum are clamped to the full bar; one below the minimum gives a right edge
        // that is not beyond the left one, which IsRectEmpty reports as empty.
        const int length = static_cast<int>(static_cast<long long>(bar.Width()) * (position - rangeMin) / range);
        filled.right = std::min<int>(bar.right, bar.left + length);
    }
    return filled;
}

// ---- Main button, categories, panels ----

BOOL CLxVisualManager::IsRibbonMainButtonTabStyle()
{
    return FALSE;
}

BOOL CLxVisualManager::IsBackstageWatermarkShown()
{
    return FALSE;
}

void CLxVisualManager::OnRibbonNcCalcSize(CWnd*, NCCALCSIZE_PARAMS*)
{
}

// Only the two x positions and y matter here. The return value names a text colour on a black
// high-contrast scheme and is kNone otherwise.
COLORREF CLxVisualManager::DrawRibbonLine(CDC* pDC, int, int x1, int y, int x2, int)
{
    Line(pDC, G().barShadowColor, 1, x1, y, x2, y);
    return G().isHighContrastBlack ? G().btnTextColor : kNone;
}

// Picks fill and border from the element's state, then draws a rectangle when the button looks
// like a tab and an ellipse otherwise. Hot and pressed differ from idle by the darker border.
void CLxVisualManager::DrawRibbonMainButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    COLORREF fill = G().barFaceColor;
    if ((look.focused || look.droppedDown) && !IsHighContrast())
        fill = G().barLightColor;
    const BOOL hotOrPressed = look.highlighted || look.pressed;
    const COLORREF border = hotOrPressed ? G().barDarkShadowColor : G().barShadowColor;
    CRect rect = look.rect;
    // The round form is kept two pixels off the element's edge, while the tab form uses the whole
    // rectangle.
    if (!look.mainButtonAsTab)
        rect.DeflateRect(2, 2);
    if (RichDrawing()) {
        // A renderOption of -1 means that no accent colour is set. Otherwise the accent replaces
        // the fill while the button is hot, pressed or focused; an idle button keeps the bar face.
        if (renderOption != -1) {
            if (hotOrPressed)
                fill = CLxDrawManager::ColorMakeLighter((COLORREF)renderOption, 0.1);
            else if (look.focused)
                fill = CLxDrawManager::ColorMakeDarker((COLORREF)renderOption, 0.1);
        }
        CLxDrawManager dm(*pDC);
        if (look.mainButtonAsTab)
            dm.DrawRect(rect, fill, border);
        else
            dm.DrawEllipse(rect, fill, border);
        return;
    }
    // Rectangle and Ellipse fill with the selected brush and outline with the selected pen, so
    // both selectors have to live until the shape is drawn.
    BrushSelector brushSelector(*pDC, fill);
    PenSelector penSelector(*pDC, border);
    if (look.mainButtonAsTab)
        pDC->Rectangle(rect);
    else
        pDC->Ellipse(rect);
}

void CLxVisualManager::DrawRibbonMainButtonLabel(CDC* pDC, CLxBaseRibbonElement* button, CRect rect, CString text)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    if (IsTopLevelTextUpperCase())
        text.MakeUpper();
    if (IsHighContrast()) {
        // The element's own text drawing, which draws on glass where the button sits on it.
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        LxRibbonLookServices().DrawText(button, pDC, text, rect, kCentredLine,
                                        look.disabled ? G().grayTextColor : G().windowTextColor);
        pDC->SetBkMode(oldMode);
        return;
    }
    // The grey copy goes first, one pixel down and right, so that the white text covers it where
    // they overlap. Disabling the button changes only the grey.
    CRect shadow = rect;
    shadow.OffsetRect(1, 1);
    DrawText(pDC, text, shadow, kCentredLine, look.disabled ? RGB(128, 128, 128) : RGB(100, 100, 100));
    DrawText(pDC, text, rect, kCentredLine, RGB(255, 255, 255));
}

void CLxVisualManager::FillRibbonCategory(CDC* pDC, CLxRibbonCategory* category, CRect rect)
{
    const LxRibbonCategoryLook look = ReadRibbonCategory(category);
    // Two pixels at the right and bottom are kept free for the shadow drawn at the end of the
    // method.
    rect.right -= 2;
    rect.bottom -= 2;
    pDC->FillRect(rect, &G().brBarFace);
    COLORREF topColor = GetRibbonContextColor(look.contextColor);
    if (topColor == kNone || ribbonCategoryOptionB)
        topColor = G().barShadowColor;
    // The top line is drawn in two pieces so that it stays open under the active tab. For a tab
    // from 50 to 120 the first piece ends at 51 and the second begins at 118, overlapping the
    // tab's side lines.
    Line(pDC, topColor, 1, rect.left, rect.top, look.tabRect.left + 1, rect.top);
    Line(pDC, topColor, 1, look.tabRect.right - 2, rect.top, rect.right, rect.top);
    // Draws the right, bottom and left sides in one path and leaves out the top, which may carry
    // the context colour. The last LineTo stops before the top-left pixel, so that corner keeps
    // the top line's colour.
    PenSelector pen(*pDC, G().barShadowColor);
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    if (!ribbonCategoryOptionA)
        CLxDrawManager(*pDC).DrawShadow(rect, 2, 100, 75, nullptr, nullptr, menuShadowColor);
}

// The two PopupCategory calls bracket the drawing: whatever the call with TRUE sets up has to be
// ended by the one with FALSE. An early return added between them would skip the second call.
void CLxVisualManager::FillRibbonCategoryInMenu(CDC* pDC, CLxRibbonPanelMenuBar* popupBar, CRect rect)
{
    CLxRibbonLookServices& ribbon = LxRibbonLookServices();
    CLxRibbonCategory* category = ribbon.PopupCategory(popupBar, TRUE);
    if (category == nullptr)
        return;
    FillRibbonCategory(pDC, category, rect);
    ribbon.PopupCategory(popupBar, FALSE);
}

void CLxVisualManager::DrawRibbonCategoryScroll(CDC* pDC, CLxBaseRibbonElement* scrollButton)
{
    const LxRibbonElementLook look = ReadRibbonElement(scrollButton);
    CRect rect = look.rect;
    rect.bottom--;
    pDC->FillRect(rect, &G().brBarFace);
    if (look.highlighted) {
        CLxDrawManager dm(*pDC);
        dm.HighlightRect(rect);
    }
    BOOL left = look.scrollLeft;
    // In a right-to-left layout the two directions trade glyphs, so a horizontal left button shows
    // glyph 14 instead of 17.
    if (G().isRTL)
        left = !left;
    const int glyph = look.vertical ? (left ? 24 : 13) : (left ? 17 : 14);
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, 0);
    Frame(pDC, rect, G().barShadowColor);
}

// Works out which states count, handles high contrast on its own, and otherwise draws a tab shape
// only for an active or pressed tab. An idle or merely hot tab gets no fill and at most the
// separator line.
COLORREF CLxVisualManager::DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active)
{
    const LxRibbonElementLook look = ReadRibbonElement(tab);
    const COLORREF context = GetRibbonContextColor(look.contextColor);
    const BOOL minimised = (look.barOptions & 0x1) != 0;
    // With option bit 0x1 set, the active tab looks active only while something is dropped down
    // from it; otherwise it is drawn like the others.
    const BOOL activeDrawn = active && !(minimised && !look.hasDroppedDownElement);
    const BOOL pressedDrawn = look.pressed && minimised;
    const BOOL hot = look.highlighted && !look.droppedDown;
    CRect rect = look.rect;
    if (IsHighContrast()) {
        COLORREF text = G().barTextColor;
        if (activeDrawn || pressedDrawn || hot) {
            pDC->FillRect(rect, &G().brHighlight);
            text = G().highlightTextColor;
        }
        // The context colour appears as a frame two pixels wide made of two nested ones, so the
        // highlight fill inside stays readable.
        if (context != kNone) {
            Frame(pDC, rect, context);
            rect.DeflateRect(1, 1);
            Frame(pDC, rect, context);
        }
        return text;
    }
    rect.top += 3;
    if (look.tabSpacing > 0) {
        // The separator grows darker with the spacing, down to a floor of 10 percent. A spacing of
        // 60 gives 70 and 180 gives 10; from 182 on the formula would fall below 10, so the value
        // is fixed there.
        const int percent = look.tabSpacing >= 182 ? 10 : 100 - look.tabSpacing / 2;
        Line(pDC, CLxDrawManager::ScaleColor(G().barFaceColor, percent), 1, rect.right - 1, rect.top,
             rect.right - 1, rect.bottom);
    }
    if (!activeDrawn && !pressedDrawn)
        return G().barTextColor;
    // The local brush gets a handle only when the option asks for a context-coloured tab. The
    // handle test below uses that to choose between it and the shared brushes.
    CBrush fill;
    if (ribbonCategoryOptionB && context != kNone)
        fill.CreateSolidBrush(context);
    CBrush* brush = fill.GetSafeHandle() != nullptr ? &fill : (pressedDrawn ? &G().brWindow : &G().brBarFace);
    PenSelector pen(*pDC, context != kNone ? context : G().barShadowColor, context != kNone ? 2 : 1);
    // The square form has a left, a top and a right line but none at the bottom, so the tab runs
    // into the category below it.
    if (ribbonCategoryOptionA) {
        pDC->FillRect(rect, brush);
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.left, rect.top);
        pDC->LineTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
        return G().barTextColor;
    }
    // The first six points trace the left side, the two corners cut by three pixels, the top and
    // the right side. The last two run back along the bottom and serve only to close the clip
    // region.
    const POINT points[8] = {{rect.left, rect.bottom},         {rect.left, rect.top + 3},
                             {rect.left + 3, rect.top},        {rect.right - 4, rect.top},
                             {rect.right - 1, rect.top + 3},   {rect.right - 1, rect.bottom},
                             {rect.right - 1, rect.bottom},    {rect.left, rect.bottom}};
    CRgn clip;
    clip.CreatePolygonRgn(points, 8, WINDING);
    // The clip keeps the fill out of the cut corners. It is lifted before the outline is drawn,
    // since a polygon region leaves out its right and bottom border pixels and would cut away the
    // right-hand line.
    pDC->SelectClipRgn(&clip);
    pDC->FillRect(rect, brush);
    pDC->SelectClipRgn(nullptr);
    // Passing six of the eight points leaves the bottom side undrawn.
    pDC->Polyline(points, 6);
    return G().barTextColor;
}

// Fills and returns the ribbon text colour together, so a caller gets a colour that belongs to
// this background.
COLORREF CLxVisualManager::FillRibbonBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G().brBarFace);
    return GetRibbonTextColor();
}

COLORREF CLxVisualManager::GetRibbonTextColor()
{
    return G().barTextColor;
}

COLORREF CLxVisualManager::DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect)
{
    const LxRibbonPanelLook look = ReadRibbonPanel(panel);
    // A panel collapsed into a popup fills the popup rectangle from its look, ignores the one
    // passed in and gets no frame.
    if (look.collapsedInPopup) {
        return FillRibbonBackground(pDC, look.popupRect);
    }
    COLORREF text = G().barTextColor;
    if (look.highlighted && look.ribbonHighlightsPanels) {
        pDC->FillRect(rect, &G().brHighlight);
        text = G().highlightTextColor;
    } else if (look.active && !IsHighContrast()) {
        CLxDrawManager dm(*pDC);
        dm.HighlightRect(rect);
    }
    // Two frames offset by one pixel make an etched line. With a left edge at 10 the highlight is
    // drawn at 10 and the shadow at 9. The shadow comes second so that it wins wherever the two
    // cross.
    Frame(pDC, rect, G().barHighlightColor);
    rect.OffsetRect(-1, -1);
    Frame(pDC, rect, G().barShadowColor);
    return text;
}

void CLxVisualManager::DrawRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect)
{
    const LxRibbonPanelLook look = ReadRibbonPanel(panel);
    rect.DeflateRect(1, 1);
    rect.right -= 2;
    // In high contrast the caption fill is skipped and the text uses the bar colour. Otherwise the
    // fill supplies the text colour, so both follow the active state.
    const COLORREF color = IsHighContrast() ? G().barTextColor : FillRibbonPanelCaption(pDC, panel, rect);
    CRect textRect = rect;
    // The name is centred in the space left of the launch button, while the fill above runs under
    // the button as well.
    if (!look.launchRect.IsRectEmpty())
        textRect.right = look.launchRect.left;
    DrawText(pDC, look.name, textRect, kCentredEllipsis, color);
}

COLORREF CLxVisualManager::FillRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect)
{
    const BOOL active = ReadRibbonPanel(panel).active;
    FillColor(pDC, rect, active ? G().activeCaptionColor : G().inactiveCaptionColor);
    return active ? G().captionTextColor : G().inactiveCaptionTextColor;
}

void CLxVisualManager::DrawRibbonLaunchButton(CDC* pDC, CLxBaseRibbonElement* button, CLxRibbonPanel* panel)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    FillRibbonButton(pDC, button);
    // Variant 1 stays for a disabled button. An enabled one that is not highlighted takes the
    // variant matching the caption text colour, because the glyph lies on the caption that
    // FillRibbonPanelCaption painted.
    int variant = 1;
    if (!look.disabled) {
        if (look.highlighted && !IsHighContrast())
            variant = 0;
        else
            variant = MenuGlyphImages::GetVariantForBackground(
                ReadRibbonPanel(panel).active ? G().captionTextColor : G().inactiveCaptionTextColor, FALSE);
    }
    MenuGlyphImages::DrawCentered(pDC, 35, look.rect, variant);
    DrawRibbonButtonBorder(pDC, button);
}

void CLxVisualManager::DrawRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    // An idle button draws its content alone, so the panel background shows through. In the other
    // states the fill must come before the content and the border after it.
    const BOOL idle = !look.highlighted && !look.pressed && !look.droppedDown && !look.checked && !look.focused;
    if (idle) {
        DrawRibbonDefaultPanelButtonContent(pDC, button);
        return;
    }
    FillRibbonButton(pDC, button);
    DrawRibbonDefaultPanelButtonContent(pDC, button);
    DrawRibbonButtonBorder(pDC, button);
}

// Has three layouts: a menu row with the image left of the text, a compact button with the image
// alone, and the tall button with image, name and drop-down mark.
void CLxVisualManager::DrawRibbonDefaultPanelButtonContent(CDC* pDC, CLxBaseRibbonElement* button)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    const CSize image = look.imageRect.Size();
    const auto drawImage = [&](CPoint topLeft) {
        LxRibbonLookServices().DrawImage(button, pDC, topLeft);
    };
    CRect rect = look.rect;
    if (look.menuLook) {
        drawImage(CPoint(rect.left + 3, rect.top + (rect.Height() - image.cy) / 2));
        // With an image 16 wide the text starts 22 pixels from the left edge, leaving three pixels
        // on either side of the image.
        rect.left += 3 + image.cx + 3;
        DrawText(pDC, look.text, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, GetRibbonTextColor());
        return;
    }
    if (look.compact) {
        drawImage(CPoint(rect.left + (rect.Width() - image.cx) / 2, rect.top + (rect.Height() - image.cy) / 2));
        return;
    }
    // One button the panel's height: the image at the top (inside the icon frame of the looks that draw one), the
    // panel's name under that frame and the drop-down mark under the name.
    drawImage(CPoint(rect.left + (rect.Width() - image.cx) / 2, rect.top + 10));
    CRect name = rect;
    // With an image 32 high the name starts 59 pixels below the top, whereas the image itself
    // covers 10 to 42.
    name.top += 5 + image.cy + 20 + 2;
    // Measuring a fixed pair with an ascender and a descender gives the same line height for every
    // name, even an empty one.
    name.bottom = name.top + pDC->GetTextExtent(L"Ag", 2).cy;
    DrawText(pDC, look.text, name, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS, GetRibbonTextColor());
    const CSize mark = MenuGlyphImages::GetImageSize();
    const CRect arrow(CPoint(rect.left + (rect.Width() - mark.cx) / 2, name.bottom + 2), mark);
    // A button too low for the mark goes without it rather than drawing past its bottom edge.
    if (arrow.bottom <= rect.bottom)
        DrawRibbonButtonImage(pDC, button, 0, arrow);
}

void CLxVisualManager::FillRibbonDefaultPanelButton(CDC* pDC, CLxBaseRibbonElement*, CRect rect)
{
    // Cuts the area down to a square at the right end: a rectangle 100 wide and 20 high leaves 80
    // to 100, and after the deflation 81 to 99.
    rect.left = rect.right - rect.Height();
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &G().brBarFace);
    Frame(pDC, rect, G().barShadowColor);
    DrawEmbossed(pDC, 0, rect, 0, FALSE);
}

// ---- Buttons, menu items, edits ----

COLORREF CLxVisualManager::FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    // Paints the background by element kind and returns the text colour that suits it, or kNone
    // where this look has no say. The edges are left to DrawRibbonButtonBorder, so callers pair
    // the two and draw any glyph in between.
    const LxRibbonElementLook look = ReadRibbonElement(button);
    const BOOL onGlass = IsDrawingOnGlass();
    if (look.kind == LxRibbonElementPaletteIcon) {
        // The box takes its left edge from the element's box and its other three from the image,
        // so it also covers the space between them.
        CRect box = look.imageRect;
        box.left = look.boxRect.left;
        // Plain GDI fills do not write the alpha that composited glass needs, so the glass case
        // draws through CLxDrawManager.
        if (onGlass) {
            CLxDrawManager dm(*pDC);
            dm.DrawRect(box, G().windowColor, G().barShadowColor);
            return kNone;
        }
        if (look.droppedDown || look.highlighted) {
            pDC->FillRect(box, &G().brWindow);
        } else {
            CLxDrawManager dm(*pDC);
            dm.HighlightRect(box);
        }
        Frame(pDC, box, G().barShadowColor);
        return kNone;
    }
    if (look.defaultCommand) {
        if (look.highlighted) {
            pDC->FillRect(look.commandRect, &G().brHighlight);
            return G().highlightTextColor;
        }
        // A checked command in menu style gets a light command area and a sunken image. It draws
        // its own edge here because DrawRibbonButtonBorder returns early for a checked default
        // command that is not highlighted.
        if (!look.disabled && look.checked && look.checkedMenuStyle) {
            pDC->FillRect(look.commandRect, &G().brLight);
            Sunken(pDC, look.imageRect);
            return kNone;
        }
        return look.disabled ? G().grayTextColor : G().barTextColor;
    }
    if (look.kind != LxRibbonElementGalleryItem || look.menuLook) {
        // For these elements highlighting paints no background; only the raised or sunken edge
        // from DrawRibbonButtonBorder shows it.
        if (look.checked && !look.highlighted) {
            if (onGlass) {
                CLxDrawManager dm(*pDC);
                dm.DrawRect(look.imageRect, G().windowColor, kNone);
            } else {
                pDC->FillRect(look.imageRect, &G().brLight);
            }
        }
        return kNone;
    }
    if (look.highlighted) {
        pDC->FillRect(look.rect, &G().brHighlight);
        return G().highlightTextColor;
    }
    return kNone;
}

// Sets darkText to tell the caller whether dark text suits the row. It is TRUE by default and
// becomes FALSE on a highlight whose text colour is light, such as white.
COLORREF CLxVisualManager::FillRibbonMenuItem(CDC* pDC, CLxBaseRibbonElement* item, BOOL& darkText)
{
    const LxRibbonElementLook look = ReadRibbonElement(item);
    darkText = TRUE;
    const BOOL lightHighlightText = IsLightText(G().highlightTextColor, 193);
    if (look.highlighted || look.pressed) {
        pDC->FillRect(look.rect, &G().brHighlight);
        darkText = !lightHighlightText;
        return G().highlightTextColor;
    }
    // When the command area alone is highlighted, darkText is adjusted but the return value stays
    // kNone, because the rest of the row keeps its background.
    if (look.commandAreaHighlighted) {
        pDC->FillRect(look.commandRect, &G().brHighlight);
        darkText = !lightHighlightText;
    }
    return kNone;
}

void CLxVisualManager::RibbonHook(CDC*, CLxBaseRibbonElement*, CRect, CRect, int, int, int, int, int, int, int,
                                  int)
{
}

// The window colour marks an edit that is active and enabled; in the other cases it blends into
// the bar.
COLORREF CLxVisualManager::GetRibbonEditBackgroundColor(CLxBaseRibbonElement*, BOOL active, BOOL, BOOL disabled)
{
    return active && !disabled ? G().windowColor : G().barFaceColor;
}

COLORREF CLxVisualManager::GetRibbonEditDisabledTextColor(CLxBaseRibbonElement*, BOOL, BOOL disabled)
{
    return disabled ? G().grayTextColor : kNone;
}

COLORREF CLxVisualManager::GetRibbonEditPromptColor(CLxBaseRibbonElement*, BOOL, BOOL)
{
    return GetEditPromptTextColor();
}

// Adds the edge and, for a split button, the dividing line. Most of its work is ruling out cases:
// palette icons, checked default commands and idle buttons return before an edge is drawn.
void CLxVisualManager::DrawRibbonButtonBorder(CDC* pDC, CLxBaseRibbonElement* button)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    if (look.kind == LxRibbonElementPaletteIcon) {
        // In high contrast a palette icon needs this frame; otherwise FillRibbonButton has already
        // framed its box.
        if (IsHighContrast())
            Frame(pDC, look.rect, G().windowTextColor);
        return;
    }
    if (look.defaultCommand && look.checked && !look.highlighted)
        return;
    if (!look.highlighted && !look.checked && !look.droppedDown && !look.pressed)
        return;
    const BOOL onGlass = IsDrawingOnGlass();
    if (onGlass) {
        CLxDrawManager dm(*pDC);
        dm.DrawRect(look.rect, kNone, G().barShadowColor);
    } else if (look.focused || look.checked || look.droppedDown) {
        Sunken(pDC, look.rect);
    } else {
        Raised(pDC, look.rect);
    }
    if (look.menuRect.IsRectEmpty())
        return;
    const CRect& part = look.menuRect;
    // The line starts at the top left of the menu part and follows the side that touches the
    // command part. For a menu part from (40, 0) to (52, 22) it runs to (40, 22), or along the top
    // to (52, 0) when the split is vertical.
    const int x2 = look.verticalSplit ? part.right : part.left;
    const int y2 = look.verticalSplit ? part.top : part.bottom;
    if (onGlass) {
        CLxDrawManager dm(*pDC);
        dm.DrawLine(part.left, part.top, x2, y2, G().barShadowColor);
    } else {
        PenSelector pen(*pDC, &G().penBarShadow);
        pDC->MoveTo(part.left, part.top);
        pDC->LineTo(x2, y2);
    }
}

// Tests the states in the same order as FillRibbonMenuItem and uses the same rectangles, so the
// edge always surrounds the area filled there.
void CLxVisualManager::DrawRibbonMenuItemBorder(CDC* pDC, CLxBaseRibbonElement* item)
{
    const LxRibbonElementLook look = ReadRibbonElement(item);
    if (look.highlighted || look.pressed)
        Raised(pDC, look.rect);
    else if (look.commandAreaHighlighted)
        Raised(pDC, look.commandRect);
}

void CLxVisualManager::FillRibbonSelectedImage(CDC* pDC, CLxBaseRibbonElement*, CRect rect)
{
    pDC->FillRect(rect, &G().brBtnFace);
    pDC->Draw3dRect(rect, G().btnShadowColor, G().btnHighlightColor);
}

COLORREF CLxVisualManager::FillRibbonMenuButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    return FillRibbonButton(pDC, button);
}

void CLxVisualManager::DrawRibbonMenuButtonBorder(CDC* pDC, CLxBaseRibbonElement* button)
{
    DrawRibbonButtonBorder(pDC, button);
}

// ---- Caption and quick access ----

void CLxVisualManager::DrawRibbonCaption(CDC* pDC, CWnd* ribbonBar, CRect rect, CRect textRect)
{
    CWnd* frame = ribbonBar != nullptr ? ribbonBar->GetParent() : nullptr;
    // The caption shows the icon and title of the bar's parent window, so without a live parent
    // nothing is drawn.
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    const BOOL onGlass = IsDrawingOnGlass();
    const BOOL active = IsFrameActive(frame);
    HICON icon = reinterpret_cast<HICON>(frame->SendMessage(WM_GETICON, ICON_SMALL, 0));
    // Falls back to the small icon of the window class. Neither query hands over ownership, so the
    // icon must not be destroyed here.
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(frame->GetSafeHwnd(), GCLP_HICONSM));
    if (icon != nullptr) {
        const CSize iconSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        // The icon sits at the left end, centred in height. The text rectangle is used as given,
        // so the caller must already have left room for the icon.
        CRect iconRect(CPoint(rect.left, rect.top + (rect.Height() - iconSize.cy) / 2), iconSize);
        if (onGlass)
            G().DrawComposedIcon(themeWindow, pDC, icon, iconRect);
        else
            ::DrawIconEx(pDC->GetSafeHdc(), iconRect.left, iconRect.top, icon, iconSize.cx, iconSize.cy, 0,
                         nullptr, DI_NORMAL);
    }
    CString text;
    frame->GetWindowText(text);
    const UINT format = (IsRibbonCaptionTextCentered() ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE |
                        DT_NOPREFIX | DT_END_ELLIPSIS;
    const COLORREF color = GetRibbonCaptionTextColor(frame, active);
    CFont* font = GetFrameCaptionFont();
    // The selector has to stay in scope until the title is drawn, as both text calls use the font
    // in the DC.
    ObjectSelector selectedFont(pDC->GetSafeHdc(), font != nullptr ? font->GetSafeHandle() : nullptr);
    if (onGlass)
        DrawTextOnGlass(pDC, text, textRect, format, 10, color);
    else
        DrawText(pDC, text, textRect, format, color);
}

BOOL CLxVisualManager::IsRibbonCaptionTextCentered()
{
    return TRUE;
}

// Drops the caller's active flag and passes TRUE instead, so the colour does not depend on it.
COLORREF CLxVisualManager::GetRibbonCaptionTextColor(CWnd* window, BOOL)
{
    return GetFrameCaptionTextColor(window, TRUE);
}

int CLxVisualManager::GetRibbonQATLeftMargin()
{
    return 0;
}

CSize CLxVisualManager::GetRibbonButtonsGroupMargin()
{
    return CSize(0, 0);
}

int CLxVisualManager::GetRibbonQATExtraWidth()
{
    return 0;
}

CSize CLxVisualManager::GetDefaultSmallMargin()
{
    return CSize(14, 5);
}

// An enabled button gets kNone, so its colour is decided elsewhere.
// GetRibbonMenuItemDisabledTextColor forwards here, which keeps menu items and buttons alike.
COLORREF CLxVisualManager::GetRibbonButtonDisabledTextColor(BOOL disabled)
{
    return disabled ? GetDisabledTextColor() : kNone;
}

int CLxVisualManager::GetRibbonButtonOptionDefaultA(CLxBaseRibbonElement*)
{
    return 0;
}

int CLxVisualManager::GetRibbonButtonOptionDefaultB(CLxBaseRibbonElement*)
{
    return 0;
}

int CLxVisualManager::GetRibbonButtonOptionDefaultC(CLxBaseRibbonElement*)
{
    return 0;
}

COLORREF CLxVisualManager::GetRibbonMenuItemDisabledTextColor(BOOL disabled)
{
    return GetRibbonButtonDisabledTextColor(disabled);
}

void CLxVisualManager::DrawRibbonCaptionButton(CDC* pDC, CLxBaseRibbonElement* button)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    // The returned text colour is kept because it tells how light the fill's matching text is,
    // which helps to choose the glyph variant.
    const COLORREF text = FillRibbonButton(pDC, button);
    int glyph = -1;
    switch (look.systemCommand) {
    case SC_MINIMIZE: glyph = 3; break;
    case SC_MAXIMIZE: glyph = 6; break;
    case SC_CLOSE: glyph = 5; break;
    case SC_RESTORE: glyph = 4; break;
    // An element with another command keeps the fill painted above but gets neither glyph nor
    // border.
    default: return;
    }
    const BOOL bright = look.onActiveCaption || IsHighContrast();
    int variant = 1;
    if (!look.disabled) {
        // On a fill that asks for light text, the variant is 3 on an active caption or in high
        // contrast and 2 otherwise. kNone does not count as light, so such a button goes on to the
        // highlight test.
        if (IsLightText(text, 129))
            variant = bright ? 3 : 2;
        else if (look.highlighted)
            variant = 5;
        else
            variant = bright ? 0 : 2;
    }
    MenuGlyphImages::DrawCentered(pDC, glyph, look.rect, variant);
    DrawRibbonButtonBorder(pDC, button);
}

COLORREF CLxVisualManager::DrawRibbonButtonsGroup(CDC*, CLxBaseRibbonElement*, CRect, int, int, int)
{
    return kNone;
}

void CLxVisualManager::DrawRibbonMarker(CDC* pDC, CRect rect, BOOL disabled, int, int)
{
    // Doubling the scaled radius and adding one keeps the diameter odd, so the disc has a true
    // centre pixel. A scaled value of 5 gives 11 and a square from centre - 5 to centre + 6.
    const int diameter = 2 * g_globalUtils.ScaleByDPI(5) + 1;
    const CPoint centre = rect.CenterPoint();
    const CRect marker(CPoint(centre.x - diameter / 2, centre.y - diameter / 2), CSize(diameter, diameter));
    if (RichDrawing()) {
        CLxDrawManager dm(*pDC);
        dm.DrawEllipse(marker, disabled ? G().grayTextColor : RGB(160, 208, 128),
                       disabled ? G().btnShadowColor : RGB(71, 117, 44));
        return;
    }
    BrushSelector brushSelector(*pDC, disabled ? G().grayTextColor : RGB(0, 127, 0));
    // The null pen leaves the ellipse without an outline. It is a stock object and needs no
    // deletion.
    ObjectSelector noPen(pDC->GetSafeHdc(), ::GetStockObject(NULL_PEN));
    pDC->Ellipse(marker);
}

// ---- Main panel, labels, galleries ----

void CLxVisualManager::DrawRibbonMainPanelFrame(CDC* pDC, CLxRibbonPanel*, CRect rect)
{
    Frame(pDC, rect, G().barShadowColor);
    // The outer frame lies one pixel beyond the rectangle passed in, so the caller needs that much
    // room around it.
    rect.InflateRect(1, 1);
    Frame(pDC, rect, G().barHighlightColor);
}

void CLxVisualManager::FillRibbonMainPanel(CDC* pDC, CLxRibbonPanel*, CRect rect)
{
    pDC->FillRect(rect, &G().brWindow);
}

void CLxVisualManager::FillRibbonMainPanelButtonsArea(CDC* pDC, CLxRibbonPanel*, CRect rect)
{
    pDC->FillRect(rect, &G().brBtnFace);
    // A raised or sunken rectangle two pixels wide is nothing but its side lines, so this makes a
    // vertical groove along the left edge.
    CRect strip = rect;
    strip.right = strip.left + 2;
    pDC->Draw3dRect(strip, G().btnShadowColor, G().btnHighlightColor);
}

void CLxVisualManager::DrawRibbonLabel(CDC*, CLxBaseRibbonElement*, CRect, int, int, int)
{
}

void CLxVisualManager::DrawRibbonPaletteIcon(CDC* pDC, CLxBaseRibbonElement* icon)
{
    FillRibbonButton(pDC, icon);
    DrawRibbonButtonBorder(pDC, icon);
}

void CLxVisualManager::DrawRibbonPaletteIconContent(CDC* pDC, CLxBaseRibbonElement* icon, int glyph, CRect rect)
{
    DrawEmbossed(pDC, glyph, rect, ReadRibbonElement(icon).disabled ? 1 : 0, FALSE);
}

void CLxVisualManager::DrawRibbonPaletteBorder(CDC* pDC, CLxBaseRibbonElement*, CRect rect)
{
    Frame(pDC, rect, G().barShadowColor);
}

// Kinds run from 1 to 7 and the tables from 0, so kind 2 gives RGB(239, 189, 55), or RGB(255, 128,
// 0) without rich colour. Other kinds, 0 included, give kNone. The category, its tab and its
// caption all ask here, which keeps their colours equal.
COLORREF CLxVisualManager::GetRibbonContextColor(int kind)
{
    static const COLORREF rich[7] = {RGB(255, 160, 160), RGB(239, 189, 55), RGB(253, 229, 27), RGB(113, 190, 89),
                                     RGB(128, 181, 196), RGB(114, 163, 224), RGB(214, 178, 209)};
    static const COLORREF plain[7] = {RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                      RGB(0, 0, 255), RGB(0, 0, 128), RGB(255, 0, 255)};
    if (kind < 1 || kind > 7)
        return kNone;
    return IsRichColor() ? rich[kind - 1] : plain[kind - 1];
}

COLORREF CLxVisualManager::DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption)
{
    const LxRibbonElementLook look = ReadRibbonElement(caption);
    const COLORREF color = GetRibbonContextColor(look.contextColor);
    // Without a context colour nothing is painted and the plain bar text colour is returned.
    if (color == kNone)
        return G().barTextColor;
    CRect rect = look.rect;
    if (IsHighContrast()) {
        Frame(pDC, rect, color);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, color);
        return G().barTextColor;
    }
    if (IsDrawingOnGlass()) {
        CRect glass = rect;
        glass.DeflateRect(0, 1);
        CLxDrawManager dm(*pDC);
        dm.DrawRect(glass, color, kNone);
    } else {
        FillColor(pDC, rect, color);
    }
    if (look.separatorWidth > 0) {
        CLxDrawManager dm(*pDC);
        // The side lines cover the upper two thirds of the caption, so a height of 30 gives lines
        // of 20.
        const int height = rect.Height() * 2 / 3;
        // The line runs from the face colour at the top to the shadow colour further down.
        dm.FillGradient(CRect(rect.left, rect.top, rect.left + 1, rect.top + height), G().barShadowColor,
                        G().barFaceColor, TRUE);
        dm.FillGradient(CRect(rect.right - 1, rect.top, rect.right, rect.top + height), G().barShadowColor,
                        G().barFaceColor, TRUE);
    }
    return G().barTextColor;
}

void CLxVisualManager::DrawRibbonCaptionTitle(CDC* pDC, CString text, CRect rect, BOOL onGlass, BOOL active, int)
{
    if (IsTopLevelTextUpperCase())
        text.MakeUpper();
    // Off glass the text goes straight to the DC, with no colour or background mode set here, so
    // the caller has to prepare both.
    if (!onGlass) {
        pDC->DrawText(text, rect, kCentredEllipsis);
        return;
    }
    if (active && !G().isWin7OrLater)
        DrawTextOnGlass(pDC, text, rect, kCentredEllipsis, 0, RGB(255, 255, 255));
    else
        DrawTextOnGlass(pDC, text, rect, kCentredEllipsis, 10, kNone);
}

// Paints an edge one pixel inside the pane while it is highlighted, sunken if it is also focused,
// and never fills the background.
COLORREF CLxVisualManager::DrawRibbonStatusBarPane(CDC* pDC, CWnd*, CLxBaseRibbonElement* pane)
{
    const LxRibbonElementLook look = ReadRibbonElement(pane);
    if (look.highlighted) {
        CRect rect = look.rect;
        rect.DeflateRect(1, 1);
        if (look.focused)
            Sunken(pDC, rect);
        else
            Raised(pDC, rect);
    }
    return kNone;
}

// ---- Sliders and progress bars ----

COLORREF CLxVisualManager::GetSliderColors(CLxBaseRibbonElement*, BOOL hot, BOOL pressed, BOOL disabled,
                                           COLORREF& border, COLORREF& fill)
{
    // Disabling affects the border alone. A pressed button that is not hot gets the normal face.
    // The fill is returned as well as written to the reference.
    border = disabled ? G().barShadowColor : G().barDarkShadowColor;
    if (hot && pressed)
        fill = G().barShadowColor;
    else if (hot)
        fill = G().barHighlightColor;
    else
        fill = G().barFaceColor;
    return fill;
}

namespace {

// Six step-button images side by side (minus normal, hot, pressed; plus likewise) drawn through the manager into
// a 32-bit bitmap; null when the manager cannot bind or draw.
HBITMAP DrawSliderStepButtonStrip(CLxGraphicsManager& manager, int side, int s, CLxVisualManager& look,
                                  CLxBaseRibbonElement* element)
{
    // Owns the bitmap until it is detached at the end, so each early return frees it.
    CBitmap bitmap;
    if (!bitmap.Attach(CreateDIB32(CSize(side * 6, side))))
        return nullptr;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return nullptr;
    CBitmap* old = dc.SelectObject(&bitmap);
    manager.BindDCWithRect(&dc, CRect(0, 0, side * 6, side));
    const BOOL drawn = manager.BeginDraw();
    for (int i = 0; drawn && i < 6; ++i) {
        // The remainder selects the state and the half selects the sign: image 1 is the hot minus,
        // 3 the normal plus and 5 the pressed plus. DrawSliderStepButton computes its index by the
        // same order.
        const BOOL hot = i % 3 != 0;
        const BOOL pressed = i % 3 == 2;
        COLORREF border = 0;
        COLORREF fill = 0;
        // The strip holds no disabled images; the caller draws the normal ones with a lower alpha
        // instead.
        look.GetSliderColors(element, hot, pressed, FALSE, border, fill);
        const CLxGraphicsRect square(i * side, 0, (i + 1) * side, side);
        CLxGraphicsColor light(fill);
        light.MakeLighter(0.2);
        CLxGraphicsColor dark(fill);
        dark.MakeDarker(0.97);
        // Pressing moves the origin of the radial shading to the opposite corner, so the button
        // seems to sink.
        const CLxBrush fillBrush(light, dark, pressed ? CLxBrush::RadialBottomRight : CLxBrush::RadialTopLeft, 1.0);
        const CLxBrush borderBrush{CLxGraphicsColor(border)};
        CLxGraphicsEllipse ellipse(
            CLxGraphicsRect(square.left + 1, square.top + 1, square.right - 1, square.bottom - 1));
        manager.FillEllipse(ellipse, fillBrush);
        const CLxPoint centre = square.CenterPoint();
        manager.DrawLineXY(centre.x - s / 2.0, centre.y, centre.x + s / 2.0, centre.y, borderBrush, 2.0);
        if (i >= 3)
            manager.DrawLineXY(centre.x, centre.y - s / 2.0, centre.x, centre.y + s / 2.0, borderBrush, 2.0);
        manager.DrawEllipse(ellipse, borderBrush, 1.0);
    }
    // EndDraw belongs to a BeginDraw that succeeded, so it is skipped when the loop did not run
    // either.
    if (drawn)
        manager.EndDraw();
    // The manager lets go of the DC first, then the bitmap is selected out of it. Only then can
    // the bitmap be handed to the caller or deleted, and the DC destroyed.
    manager.BindDC(nullptr, TRUE);
    dc.SelectObject(old);
    return drawn ? static_cast<HBITMAP>(bitmap.Detach()) : nullptr;
}

} // namespace

void CLxVisualManager::DrawSliderStepButton(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL minus,
                                            BOOL hot, BOOL pressed, BOOL disabled)
{
    const int s = g_globalUtils.ScaleByDPI(7);
    // With s at 7 a button is 15 pixels wide, and a strip of six is 90.
    const int side = 2 * s + 1;
    const CPoint centre = rect.CenterPoint();
    // The images are kept in the member, so later calls skip this block and use the colours of the
    // first successful one. If building fails the member stays null, and the next call tries
    // again.
    if (sliderStepButtonImages == nullptr && g_globalUiData.bitsPerPixel > 8 && !IsHighContrast()) {
        // Built once through a Direct2D manager, without GDI fallback; with none to be had the button is
        // drawn directly below.
        CLxGraphicsManagerParams params;
        params.usePremultipliedAlpha = 1;
        std::unique_ptr<CLxGraphicsManager> manager(
            CLxGraphicsManager::CreateInstance(CLxGraphicsManager::KindDirect2D, FALSE, &params));
        if (manager != nullptr) {
            CBitmap strip;
            // Attach refuses a null bitmap, so a strip that could not be drawn creates no image
            // list.
            if (strip.Attach(DrawSliderStepButtonStrip(*manager, side, s, *this, element))) {
                sliderStepButtonImages = new CLxToolBarImages;
                sliderStepButtonImages->SetImageSize(CSize(side, side));
                sliderStepButtonImages->AddImage(static_cast<HBITMAP>(strip.GetSafeHandle()), TRUE);
            }
        }
    }
    if (sliderStepButtonImages != nullptr) {
        // Pressed counts even without hot: a pressed plus is 2 + 3 = 5 and a hot minus is 1.
        const int index = (pressed ? 2 : hot ? 1 : 0) + (minus ? 0 : 3);
        // A disabled button is the same image at about half opacity.
        sliderStepButtonImages->DrawInRect(pDC, rect, index, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(),
                                           static_cast<BYTE>(disabled ? 127 : 255));
        return;
    }
    const CRect square(CPoint(centre.x - s, centre.y - s), CSize(side, side));
    COLORREF border = 0, fill = 0;
    GetSliderColors(element, hot, pressed, disabled, border, fill);
    CLxDrawManager dm(*pDC);
    dm.DrawEllipse(square, fill, border);
    // With s at 7 half is 3, so on glass the minus is asked for from centre - 3 to centre + 4.
    // Adding s to the start, not half to the centre, keeps the full length when s is odd.
    const int half = s / 2;
    if (IsDrawingOnGlass()) {
        dm.DrawLine(centre.x - half, centre.y, centre.x - half + s, centre.y, border);
        if (!minus)
            dm.DrawLine(centre.x, centre.y - half, centre.x, centre.y - half + s, border);
        return;
    }
    Line(pDC, border, 2, centre.x - half - 1, centre.y + 1, centre.x - half - 1 + s, centre.y + 1);
    if (!minus)
        Line(pDC, border, 2, centre.x + 1, centre.y - half, centre.x + 1, centre.y - half + s);
}

void CLxVisualManager::DrawRibbonSliderChannel(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect)
{
    DrawSliderChannel(pDC, nullptr, ReadRibbonElement(slider).vertical, rect, IsDrawingOnGlass());
}

void CLxVisualManager::DrawRibbonSliderThumb(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect, BOOL hot,
                                             BOOL pressed, BOOL disabled)
{
    const LxRibbonElementLook look = ReadRibbonElement(slider);
    // The tick flags become two independent sides: both ticks give TRUE and TRUE, top ticks alone
    // TRUE and FALSE, and no flag at all FALSE and TRUE, so at least one side is always on.
    DrawSliderThumb(pDC, nullptr, rect, hot, pressed, disabled, look.vertical, look.tickBoth || look.tickTop,
                    look.tickBoth || !look.tickTop, IsDrawingOnGlass());
}

void CLxVisualManager::DrawRibbonProgressBar(CDC* pDC, CLxBaseRibbonElement*, CRect trackRect, CRect doneRect, BOOL,
                                             const LxRibbonElementLook*)
{
    // In both branches the done part is drawn first and one pixel smaller, and the edge of the
    // track last, so the filling cannot cover the edge.
    if (IsDrawingOnGlass()) {
        CLxDrawManager dm(*pDC);
        if (!doneRect.IsRectEmpty()) {
            doneRect.DeflateRect(1, 1);
            dm.DrawRect(doneRect, G().highlightColor, kNone);
        }
        dm.DrawRect(trackRect, kNone, G().barShadowColor);
        return;
    }
    if (!doneRect.IsRectEmpty()) {
        doneRect.DeflateRect(1, 1);
        pDC->FillRect(doneRect, &G().brHighlight);
    }
    Sunken(pDC, trackRect);
}

// ---- Panel menus, separators, key tips, check boxes ----

void CLxVisualManager::RibbonHook2(CDC*, CLxBaseRibbonElement*, CRect, int, int)
{
}

void CLxVisualManager::FillRibbonPanelMenuBar(CDC* pDC, CLxRibbonPanelMenuBar*, CRect rect)
{
    pDC->FillRect(rect, &G().brBarFace);
}

void CLxVisualManager::FillRibbonMainPanelMenuBar(CDC* pDC, CLxRibbonPanelMenuBar*, CRect rect)
{
    pDC->FillRect(rect, &G().brWindow);
}

int CLxVisualManager::GetRibbonPanelMenuBorderSize(CLxPopupMenu*)
{
    return popupMenuBorderSize;
}

void CLxVisualManager::DrawRibbonSeparator(CDC* pDC, CLxBaseRibbonElement*, CRect rect)
{
    if (IsDrawingOnGlass()) {
        CLxDrawManager dm(*pDC);
        dm.DrawRect(rect, kNone, G().btnShadowColor);
        return;
    }
    Sunken(pDC, rect);
}

BOOL CLxVisualManager::UseRibbonStyleImages()
{
    return FALSE;
}

// Fills the tip, settles the text colour against that fill, then draws the text and the frame. The
// order matters because the colour check works on the DC after the fill.
void CLxVisualManager::DrawRibbonKeyTip(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, CString text)
{
    COLORREF textColor = ::GetSysColor(COLOR_INFOTEXT);
    COLORREF disabledColor = G().btnShadowColor;
    COLORREF borderColor = ::GetSysColor(COLOR_INFOTEXT);
    // The themed background extends two pixels beyond the rectangle on each side. The system
    // colours set above remain in use when the theme offers no colour lookup.
    if (themeToolTip != nullptr && drawThemeBackground != nullptr) {
        CRect themed = rect;
        themed.InflateRect(2, 2);
        DrawThemeBackground(themeToolTip, pDC, 1, 0, themed);
        if (getThemeColor != nullptr) {
            getThemeColor(themeToolTip, 1, 0, 3803, &textColor);
            getThemeColor(themeToolTip, 1, 0, 3818, &disabledColor);
            getThemeColor(themeToolTip, 1, 0, 3804, &borderColor);
        }
    } else {
        ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
    }
    text.MakeUpper();
    // The theme's or the system's info text may hardly show on the tip's fill (a light grey on white).
    const CPoint centre = rect.CenterPoint();
    // Takes three points at mid height, one pixel inside the left and right edges and at the
    // centre. For a tip from 0 to 20 they lie at 1, 10 and 18.
    const CPoint fill[3] = {CPoint(rect.left + 1, centre.y), centre, CPoint(rect.right - 2, centre.y)};
    textColor = lxlook::ReadableTextColor(pDC, textColor, {fill[0], fill[1], fill[2]});
    // The disabled colour is used as it is; only the normal one went through the readability
    // check.
    DrawText(pDC, text, rect, kCentredLine, ReadRibbonElement(element).disabled ? disabledColor : textColor);
    Frame(pDC, rect, borderColor);
}

void CLxVisualManager::DrawRibbonCheckBox(CDC* pDC, CLxBaseRibbonElement*, CRect rect, BOOL, BOOL)
{
    DrawEmbossed(pDC, 2, rect, 0, TRUE);
}

void CLxVisualManager::DrawRibbonRadioButton(CDC* pDC, CLxBaseRibbonElement*, CRect rect, BOOL, BOOL)
{
    DrawEmbossed(pDC, 12, rect, 0, TRUE);
}

// A disabled link ignores highlighting and takes the general disabled colour.
COLORREF CLxVisualManager::GetRibbonHyperlinkColor(CLxBaseRibbonElement* link)
{
    const LxRibbonElementLook look = ReadRibbonElement(link);
    if (look.disabled)
        return GetDisabledTextColor();
    return look.highlighted ? G().linkAltColor : G().linkColor;
}

COLORREF CLxVisualManager::GetRibbonStatusBarTextColor(CLxBaseRibbonElement*)
{
    return G().barTextColor;
}

// ---- Colour swatches, glyph states, options ----

void CLxVisualManager::DrawColorSwatch(CDC* pDC, CLxBaseRibbonElement* element, int, COLORREF color, CRect rect,
                                       int groupLines, BOOL selected, BOOL hot)
{
    // The colour box starts one pixel in at the sides. A selected or hot swatch shows the light
    // fill as a margin: in a rectangle from 0 to 20 the box shrinks from 1 to 19 across down to 2
    // to 18, and to the same range in height.
    CRect box = rect;
    box.DeflateRect(1, 0);
    if (selected || hot) {
        FillLightBrushRect(pDC, rect);
        box.DeflateRect(1, 2);
    }
    // A swatch without a colour shows only its background, group lines and border.
    if (color != kNone) {
        FillColor(pDC, box, color);
        Frame(pDC, box, G().btnShadowColor);
    }
    // Bit 0x1 draws a line at the top and bit 0x2 one at the bottom, so 3 closes a group on both
    // sides.
    if (groupLines & 0x1)
        Line(pDC, G().btnShadowColor, 1, box.left, box.top, box.right, box.top);
    if (groupLines & 0x2)
        Line(pDC, G().btnShadowColor, 1, box.left, box.bottom - 1, box.right, box.bottom - 1);
    // Hot is passed first and selected second; DrawColorSwatchBorder tests the first flag first,
    // so a swatch that is both looks raised.
    DrawColorSwatchBorder(pDC, element, rect, hot, selected);
}

void CLxVisualManager::DrawColorSwatchBorder(CDC* pDC, CLxBaseRibbonElement*, CRect rect, BOOL first, BOOL second)
{
    if (first)
        Raised(pDC, rect);
    else if (second)
        Sunken(pDC, rect);
}

int CLxVisualManager::GetRibbonGlyphState(CLxBaseRibbonElement* element)
{
    // The ribbon area leaves the state at 2: no category state is defined to ask for 0 or 4, and no element of the
    // library draws by this answer.
    return ReadRibbonElement(element).categoryImageState;
}

int CLxVisualManager::GetRibbonTabExtraWidth()
{
    return 3;
}

BOOL CLxVisualManager::IsRibbonMainButtonTall()
{
    return FALSE;
}

BOOL CLxVisualManager::IsDarkStyle()
{
    return FALSE;
}

BOOL CLxVisualManager::IsDefaultTrue()
{
    return TRUE;
}

void CLxVisualManager::DrawRibbonMinimizeButton(CDC* pDC, CLxBaseRibbonElement* button, BOOL minimized)
{
    const LxRibbonElementLook look = ReadRibbonElement(button);
    // Disabled outranks the rest. Variant 3 serves a dark style, except under the highlight, where
    // variant 0 is used again.
    int variant = 0;
    if (look.disabled)
        variant = 2;
    else if (!look.highlighted && IsDarkStyle())
        variant = 3;
    MenuGlyphImages::DrawCentered(pDC, minimized ? 37 : 36, look.rect, variant);
}

CSize CLxVisualManager::GetMenuImageSize()
{
    return MenuGlyphImages::GetImageSize();
}

int CLxVisualManager::GetRibbonPanelExtraMargin()
{
    return 0;
}

int CLxVisualManager::GetRibbonPanelOption()
{
    return 0;
}

void CLxVisualManager::DrawRibbonPanelSeparator(CDC*, CLxRibbonPanel*, CRect, int, int)
{
}

int CLxVisualManager::GetRibbonSpacing()
{
    return 1;
}

void CLxVisualManager::DrawShadedLine(CDC* pDC, CRect rect)
{
    CLxDrawManager dm(*pDC);
    dm.DrawRect(rect, G().barShadowColor, kNone);
}

int CLxVisualManager::GetRibbonBarOptionDefault()
{
    return 0;
}

BOOL CLxVisualManager::IsRibbonButtonOptionSet()
{
    return 0;
}

CFont* CLxVisualManager::GetRibbonButtonFont()
{
    return nullptr;
}

// The value is read back as a colour by DrawRibbonMainButton, where -1 switches the accent off.
void CLxVisualManager::SetRenderOption(int value)
{
    renderOption = value;
}

void CLxVisualManager::DrawExtraElement(CDC*, CLxBaseRibbonElement*, CRect, int, int, int)
{
}

// A disabled button draws its main glyph in variant 1, but the lower copy in variant 3 appears
// either way.
void CLxVisualManager::DrawRibbonButtonImage(CDC* pDC, CLxBaseRibbonElement* button, int glyph, CRect rect)
{
    DrawEmbossed(pDC, glyph, rect, ReadRibbonElement(button).disabled ? 1 : 0, FALSE);
}

void CLxVisualManager::RibbonReservedHook(CDC*, CLxBaseRibbonElement*, CRect, int, int)
{
}

// ---- Ribbon buttons: default image ----

// A framed square with a filled centre, in the text colour (gray when disabled).
void CLxVisualManager::DrawDefaultRibbonImage(CDC* pDC, CRect rect, BOOL disabled, BOOL, BOOL)
{
    // Uses the largest square that fits, centred in the rectangle. Below 6 pixels the two-pixel
    // margins would leave less than two pixels for the frame, so nothing is drawn.
    const int side = std::min(rect.Width(), rect.Height());
    if (side < 6)
        return;
    CRect box(CPoint(rect.left + (rect.Width() - side) / 2, rect.top + (rect.Height() - side) / 2), CSize(side, side));
    box.DeflateRect(2, 2);
    const COLORREF color = disabled ? G().grayTextColor : G().barTextColor;
    Frame(pDC, box, color);
    // Removing a third on each side leaves the middle third: a side of 16 gives a frame of 12 and
    // a centre of 4.
    box.DeflateRect(box.Width() / 3, box.Height() / 3);
    FillColor(pDC, box, color);
}

void CLxVisualManager::DrawRibbonMenuArrow(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted)
{
    // The qualified name calls this class's own image directly, so an override in a derived look
    // would not be used for the arrow.
    CLxVisualManager::DrawDefaultRibbonImage(pDC, rect, disabled, pressed, highlighted);
}

int CLxVisualManager::GetRibbonCategoryTopOffset()
{
    return 0;
}

int CLxVisualManager::GetRibbonPanelSpacing(CLxRibbonCategory*)
{
    return 2;
}
