// CLxVisualManager, base look: captions, status bar, caption bar, mini frames, splitters, auto-hide and app bar.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;

// Builds the look in layers: general bar data first, then the caption kind, then the caption bar's
// own data. The kind must be set after ReadBarLook, which returns a whole new look. A null bar
// still yields a usable look of caption kind.
LxBarLook ReadCaptionBar(CLxCaptionBar* bar)
{
    CLxBaseControlBar* base =
        bar != nullptr ? LxDockingLookServices().BarOfCaptionBar(bar) : nullptr;
    LxBarLook look = ReadBarLook(base);
    look.kind = LxBarCaption;
    if (bar != nullptr)
        LxFrameLookServices().ReadCaptionBar(bar, look);
    return look;
}

// Returns only the lightness part of the colour; hue and saturation are computed because the
// conversion delivers all three.
double Lightness(COLORREF color)
{
    double h = 0, s = 0, l = 0;
    CLxDrawManager::RGBtoHSL(color, &h, &s, &l);
    return l;
}

} // namespace

// Returns the text colour that matches the fill. The bar must be allowed to be null, because
// FillMiniFrameCaption passes null.
COLORREF CLxVisualManager::FillDockingBarCaption(CDC* pDC, CLxDockingControlBar*, BOOL active, CRect caption, CRect)
{
    pDC->FillSolidRect(&caption, active ? G().activeCaptionColor : G().inactiveCaptionColor);
    return active ? G().captionTextColor : G().inactiveCaptionTextColor;
}

// Draws with the font, text colour and background mode already selected in the DC. The caller has
// to set them up; text that is too long ends in an ellipsis.
void CLxVisualManager::DrawDockingBarCaptionText(CDC* pDC, CLxDockingControlBar*, BOOL, const CString& text,
                                                 CRect& rect)
{
    pDC->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

BOOL CLxVisualManager::IsMiniFrameCaptionBold(CLxMiniFrameWnd*)
{
    return TRUE;
}

void CLxVisualManager::DrawCaptionButton(CDC* pDC, CLxCaptionButton* button, BOOL, BOOL horizontal, BOOL maximized,
                                         BOOL disabled, int glyph)
{
    LxCaptionButtonLook look;
    if (button != nullptr)
        LxDockingLookServices().ReadCaptionButton(button, horizontal, maximized, look);
    CRect rect = look.rect;
    // The face is filled one pixel inside the button, leaving the outer ring to the border code
    // further down.
    CRect face = rect;
    face.DeflateRect(1, 1);
    pDC->FillRect(&face, &G().brBarFace);
    // A glyph of -1 means "use the button's own glyph"; any other value overrides it.
    const int id = glyph == -1 ? look.glyph : glyph;
    // A button held down while the mouse is no longer over it does not look pressed, unless its
    // menu is dropped down.
    const BOOL pressed = look.pushed && (look.hot || look.droppedDown);
    CRect glyphRect = rect;
    if (pressed)
        glyphRect.OffsetRect(1, 1);
    // Disabled buttons use fixed variant 1; enabled ones pick the variant that suits the bar face
    // colour. A disabled button then returns straight after its glyph and gets no border.
    int variant = 1;
    if (!disabled)
        variant = MenuGlyphImages::GetVariantForBackground(G().barFaceColor, TRUE);
    MenuGlyphImages::DrawCentered(pDC, id, glyphRect, variant);
    if (disabled)
        return;
    if (pressed) {
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barLightColor);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barHighlightColor);
        return;
    }
    // Without look2000 the button is permanently raised with two rings. With it, the button stays
    // flat until it is hot, pushed or dropped down, and then gets a single ring one pixel in.
    if (!look2000) {
        pDC->Draw3dRect(&rect, G().barLightColor, G().barDarkShadowColor);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
        return;
    }
    if (look.hot || look.pushed || look.droppedDown) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
    }
}

void CLxVisualManager::DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar*, CRect rect, UINT, UINT style)
{
    // The no-borders flag wins even when the popout flag is also set. Without either flag the pane
    // looks sunken.
    if (style & kSbpsNoBorders)
        return;
    if (style & kSbpsPopout)
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
    else
        pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
}

COLORREF CLxVisualManager::GetStatusBarPaneTextColor(CLxStatusBar*, LxStatusBarPane* pane)
{
    LxStatusPaneLook look;
    if (pane != nullptr)
        LxFrameLookServices().ReadStatusPane(pane, look);
    // The disabled flag is checked first, so a disabled pane is grey even if it has its own text
    // colour. A colour of -1 falls back to the button text colour.
    if (look.style & kSbpsDisabled)
        return G().grayTextColor;
    return look.textColor == (COLORREF)-1 ? G().btnTextColor : look.textColor;
}

void CLxVisualManager::DrawStatusBarProgress(CDC* pDC, CLxStatusBar*, CRect rect, long total, long current,
                                             COLORREF barColor, COLORREF barEndColor, COLORREF textColor,
                                             BOOL showPercentage)
{
    // With a zero total no share can be computed, so neither bar nor text is drawn.
    if (total == 0)
        return;
    CRect done = rect;
    // The share is a width, so it is added to the left edge: a share of 50 in a rectangle starting
    // at 10 ends the bar at 60.
    done.right = rect.left + ProgressShare(rect.Width(), current, total);
    // An end colour of -1 asks for a flat bar; any other value makes a gradient from barColor to
    // it.
    if (barEndColor == (COLORREF)-1) {
        pDC->FillSolidRect(&done, barColor);
    } else {
        CLxDrawManager dm(*pDC);
        dm.FillGradient(done, barColor, barEndColor, FALSE);
    }
    if (!showPercentage)
        return;
    CString text;
    text.Format(L"%d%%", ProgressShare(100, current, total));
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const COLORREF oldColor = pDC->SetTextColor(G().barTextColor);
    // The percentage is drawn twice at the same place: first entirely in the bar text colour, then
    // clipped to the finished part in the contrasting colour. The text thus changes colour exactly
    // at the edge of the bar, even in the middle of a digit.
    pDC->DrawText(text, &rect, format);
    CRgn clip;
    // Clip regions are in device units, so this relies on the DC's logical and device coordinates
    // being the same.
    clip.CreateRectRgnIndirect(&done);
    pDC->SelectClipRgn(&clip);
    pDC->SetTextColor(textColor == (COLORREF)-1 ? G().highlightTextColor : textColor);
    pDC->DrawText(text, &rect, format);
    pDC->SelectClipRgn(nullptr);
    pDC->SetTextColor(oldColor);
}

void CLxVisualManager::DrawStatusBarSizeGrip(CDC* pDC, CLxStatusBar*, CRect rect)
{
    // The grip is a character of the Marlett symbol font, so the letters below show as a grip only
    // while this font is selected.
    FontSelector font(*pDC, &G().marlettFont);
    // Right and bottom alignment makes the coordinates passed to ExtTextOut the glyph's lower
    // right corner, which pins the grip to the corner of the rectangle.
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    const COLORREF oldColor = pDC->SetTextColor(G().barShadowColor);
    const CString glyph = G().isRTL ? L"x" : L"o";
    pDC->ExtTextOut(rect.right, rect.bottom, ETO_CLIPPED, &rect, glyph, nullptr);
    pDC->SetTextColor(oldColor);
    pDC->SetTextAlign(oldAlign);
}

BOOL CLxVisualManager::IsOwnerDrawnMainFrameCaption()
{
    return FALSE;
}

int CLxVisualManager::GetDockingBarCaptionExtraHeight()
{
    return 0;
}

COLORREF CLxVisualManager::GetCaptionGradientColor(BOOL)
{
    return G().activeCaptionGradientColor;
}

// Reuses DrawCaptionButton with all flags off and glyph -1, so the look read from the button
// decides the picture. A null button is passed on as a null caption button.
void CLxVisualManager::DrawDockingBarScrollButton(CDC* pDC, CLxDockingBarScrollButton* button)
{
    CLxCaptionButton* caption =
        button != nullptr ? LxDockingLookServices().CaptionButtonOfScrollButton(button) : nullptr;
    DrawCaptionButton(pDC, caption, FALSE, FALSE, FALSE, FALSE, -1);
}

COLORREF CLxVisualManager::GetCaptionBarTextColor(CLxCaptionBar* bar)
{
    if (IsHighContrast())
        return G().barTextColor;
    // In message bar mode this is the system text colour that pairs with the COLOR_INFOBK fill in
    // FillCaptionBarMessageBackground. Changing one without the other can make the text hard to
    // read.
    return ReadCaptionBar(bar).messageBarMode ? ::GetSysColor(COLOR_INFOTEXT) : G().windowColor;
}

void CLxVisualManager::FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect)
{
    const LxBarLook look = ReadCaptionBar(bar);
    // A bar with its own colour gets a single frame derived from that colour, so the frame fits
    // any choice. The system colours below are used only when the look holds -1.
    if (look.backColor != (COLORREF)-1) {
        pDC->FillSolidRect(&rect, look.backColor);
        const COLORREF frame = CLxDrawManager::ScaleColor(look.backColor, 80);
        pDC->Draw3dRect(&rect, frame, frame);
        return;
    }
    ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_INFOBK));
    // A sunken ring with a raised ring inside it gives an etched groove, not a plain raised or
    // sunken edge.
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

void CLxVisualManager::FillCaptionBarBackground(CDC* pDC, CLxCaptionBar*, CRect rect, COLORREF background,
                                                BOOL noBorder)
{
    if (background == (COLORREF)-1)
        pDC->FillRect(&rect, &G().brBarFace);
    else
        pDC->FillSolidRect(&rect, background);
    if (!noBorder)
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

COLORREF CLxVisualManager::FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL, BOOL, BOOL disabled,
                                                BOOL, BOOL)
{
    // Outside message bar mode nothing is painted and -1 tells the caller that no text colour was
    // chosen.
    if (!ReadCaptionBar(bar).messageBarMode)
        return (COLORREF)-1;
    pDC->FillRect(&rect, &G().brBarFace);
    return disabled ? G().grayTextColor : G().barTextColor;
}

void CLxVisualManager::DrawCaptionBarButtonBorder(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed,
                                                  BOOL highlighted, BOOL, BOOL, BOOL)
{
    // Pressed is tested first, so it overrides highlighting. In message bar mode a button has a
    // raised border even at rest; otherwise it has one only when highlighted.
    if (pressed)
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barHighlightColor);
    else if (highlighted || ReadCaptionBar(bar).messageBarMode)
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barDarkShadowColor);
}

void CLxVisualManager::DrawCaptionBarCloseButton(CDC* pDC, CLxCaptionBar*, CRect rect, BOOL, BOOL,
                                                 COLORREF textColor)
{
    // Light text implies a dark background, so the glyph switches to variant 3. A text colour of
    // RGB(200, 200, 200) has a lightness of about 0.78 and passes; RGB(128, 128, 128) has about
    // 0.5 and does not. The -1 check is needed because its colour bytes would read as white. On
    // glass variant 0 is kept.
    const BOOL white = !IsDrawingOnGlass() && textColor != (COLORREF)-1 && Lightness(textColor) > 0.7;
    MenuGlyphImages::DrawCentered(pDC, GlyphClose, rect, white ? 3 : 0);
}

BOOL CLxVisualManager::UseLargeFontForPaneCaptions()
{
    return FALSE;
}

int CLxVisualManager::GetCaptionBarMargin()
{
    return 4;
}

BOOL CLxVisualManager::IsMessageBoxButtonAreaShaded()
{
    return TRUE;
}

BOOL CLxVisualManager::UseCaptionBarButtonTextColor()
{
    return TRUE;
}

COLORREF CLxVisualManager::FillMiniFrameCaption(CDC* pDC, CRect rect, CLxMiniFrameWnd* frame, BOOL active)
{
    LxMiniFrameLook look;
    if (frame != nullptr)
        LxFrameLookServices().ReadMiniFrame(frame, look);
    // A frame that holds a toolbar is always painted as active, whatever the caller passed.
    if (look.holdsToolBar)
        active = TRUE;
    return FillDockingBarCaption(pDC, nullptr, active, rect, CRect());
}

void CLxVisualManager::DrawMiniFrameBorder(CDC* pDC, CLxMiniFrameWnd* frame, CRect rect, CRect borderSizes)
{
    LxMiniFrameLook look;
    if (frame != nullptr)
        LxFrameLookServices().ReadMiniFrame(frame, look);
    static const COLORREF methodColors[3] = {(COLORREF)-1, RGB(127, 0, 0), RGB(0, 0, 127)};
    // Limits the index to 1 and 2, so other dock methods cannot read outside the table, and its
    // entry 0 is never used as a colour.
    const BOOL marked = look.dockMethod == 1 || look.dockMethod == 2;
    pDC->Draw3dRect(&rect, marked ? methodColors[look.dockMethod] : G().barFaceColor, G().barDarkShadowColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barHighlightColor, marked ? methodColors[look.dockMethod] : G().barShadowColor);
    // Goes to the innermost border ring. With border sizes of 4 the rectangle is already one pixel
    // in, moves two more to the third pixel, and the InflateRect below steps back to the second.
    // Together with the two shaded rings this covers pixels 0 to 3.
    rect.DeflateRect(borderSizes.right - 2, borderSizes.top - 2);
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barFaceColor);
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barFaceColor);
}

// Draws three nested one-pixel rings, so the border covers three pixels on each side whatever
// sizes are passed in.
void CLxVisualManager::DrawFloatingToolbarBorder(CDC* pDC, CLxBaseToolBar*, CRect rect, CRect)
{
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barDarkShadowColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barFaceColor);
}

void CLxVisualManager::DrawDockingSplitter(CDC* pDC, CLxSlider* slider, CRect rect, BOOL drawEdge)
{
    CLxBaseControlBar* bar =
        slider != nullptr ? LxDockingLookServices().BarOfSlider(slider) : nullptr;
    const LxBarLook look = ReadBarLook(bar);
    CRect work = G().workArea;
    // The work area is in screen coordinates and must be converted to the bar's own before it is
    // compared with rect. A rectangle is two points, hence the count of 2. Without a window it is
    // left unconverted.
    if (look.hwnd != nullptr)
        ::MapWindowPoints(nullptr, look.hwnd, reinterpret_cast<POINT*>(&work), 2);
    CRect client = rect;
    // Starts the background area at the work area's left edge if that lies further left: with
    // rect.left 5 and a mapped edge of -300, it starts at -300. The strip itself is still passed
    // as rect.
    client.left = std::min(rect.left, work.left);
    FillBarBackground(pDC, bar, client, rect, FALSE);
    if (!drawEdge)
        return;
    CRect edge = rect;
    // Only these four bits choose the edge; the others are masked off. If none or several of them
    // are set, no case matches and no line is drawn. Each case collapses the rectangle onto one
    // side before drawing.
    switch (look.alignment & 0xF000) {
    case 0x1000:
        edge.left = edge.right;
        pDC->Draw3dRect(&edge, G().barDarkShadowColor, G().barDarkShadowColor);
        break;
    case 0x4000:
        edge.right = edge.left;
        pDC->Draw3dRect(&edge, G().barHighlightColor, G().barHighlightColor);
        break;
    case 0x2000:
        edge.top = edge.bottom;
        pDC->Draw3dRect(&edge, G().barDarkShadowColor, G().barDarkShadowColor);
        break;
    case 0x8000:
        edge.bottom = edge.top;
        pDC->Draw3dRect(&edge, G().barHighlightColor, G().barHighlightColor);
        break;
    default:
        break;
    }
}

void CLxVisualManager::DrawSplitterBorder(CDC* pDC, CLxSplitterWnd*, CRect rect)
{
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barFaceColor);
}

void CLxVisualManager::DrawSplitterBox(CDC* pDC, CLxSplitterWnd*, CRect& rect)
{
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barShadowColor);
}

void CLxVisualManager::FillSplitterBar(CDC* pDC, CLxSplitterWnd*, CRect rect)
{
    pDC->FillSolidRect(&rect, G().barFaceColor);
}

// Fills and frames the caption, then returns the text colour that belongs to this fill.
COLORREF CLxVisualManager::FillInactiveCaption(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(&rect, G().inactiveCaptionColor);
    pDC->Draw3dRect(&rect, G().inactiveBorderColor, G().inactiveBorderColor);
    return G().inactiveCaptionTextColor;
}

BOOL CLxVisualManager::IsAutoHideLayoutAlternate()
{
    return FALSE;
}

void CLxVisualManager::FillAutoHideButton(CDC* pDC, CRect rect, CLxAutoHideButton*)
{
    pDC->FillRect(&rect, &G().brBarFace);
}

void CLxVisualManager::DrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect widths, CLxAutoHideButton* button)
{
    const COLORREF color = GetAutoHideButtonBorderColor(button);
    const COLORREF oldText = pDC->GetTextColor();
    // Each side is drawn only if its width is positive, so a button can leave sides open. Strips
    // are measured inwards: with rect.right 50 and widths.right 2, the right strip starts at 48.
    // Corners are covered twice, which does no harm because all strips share one colour.
    if (widths.left > 0)
        pDC->FillSolidRect(rect.left, rect.top, widths.left, rect.Height(), color);
    if (widths.top > 0)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), widths.top, color);
    if (widths.right > 0)
        pDC->FillSolidRect(rect.right - widths.right, rect.top, widths.right, rect.Height(), color);
    if (widths.bottom > 0)
        pDC->FillSolidRect(rect.left, rect.bottom - widths.bottom, rect.Width(), widths.bottom, color);
    pDC->SetTextColor(oldText);
}

COLORREF CLxVisualManager::GetAutoHideButtonTextColor(CLxAutoHideButton*)
{
    return G().barTextColor;
}

COLORREF CLxVisualManager::GetAutoHideButtonBorderColor(CLxAutoHideButton*)
{
    return G().barShadowColor;
}

int CLxVisualManager::GetAutoHideButtonMargin()
{
    return 0;
}

void CLxVisualManager::DrawAppBarBorder(CDC* pDC, CLxAppBarWnd*, CRect window, CRect sizes)
{
    {
        // The scope ends the selection of the face brush before the light brush is selected for
        // the inner bands.
        ObjectSelector face(pDC->GetSafeHdc(), G().brBtnFace.GetSafeHandle());
        lxlook::PatBands(pDC, window, sizes, 0);
    }
    // The inner bands lie inside the outer ones: two pixels in, two pixels narrower.
    window.DeflateRect(2, 2);
    sizes.DeflateRect(2, 2);
    ObjectSelector light(pDC->GetSafeHdc(), G().brLight.GetSafeHandle());
    const CRect inner(std::max<int>(0, sizes.left), std::max<int>(0, sizes.top), std::max<int>(0, sizes.right),
                      std::max<int>(0, sizes.bottom));
    lxlook::PatBands(pDC, window, inner, 1);
}

void CLxVisualManager::DrawAppBarCaption(CDC* pDC, CLxAppBarWnd*, CRect rect, CString text)
{
    pDC->FillRect(&rect, &G().brBarFace);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(G().barTextColor);
    // UseLargeFontForPaneCaptions decides the font; its base answer is FALSE, which gives the bold
    // font.
    FontSelector font(*pDC, UseLargeFontForPaneCaptions() ? &G().largeFont : &G().boldFont);
    // Insets the text on both sides by a DPI-scaled margin, after the background has been filled
    // to the full width.
    rect.DeflateRect(g_globalUtils.ScaleByDPI(4), 0);
    pDC->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}
