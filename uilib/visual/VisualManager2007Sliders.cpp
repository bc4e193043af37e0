// CLxVisualManager2007: slider channels and thumbs, scroll bars, spin buttons and date-time drop buttons.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"

using lxlook::G;

namespace {

// The image state of thumbs: disabled wins over pressed, pressed over hot.
int SliderThumbState(BOOL hot, BOOL pressed, BOOL disabled)
{
    // The order of the images in a strip must match: normal, hot, pressed, disabled. A thumb that
    // is both hot and pressed gives 2, and the same thumb disabled gives 3.
    return disabled ? 3 : pressed ? 2 : hot ? 1 : 0;
}

// Scroll-bar parts lose a pixel on both sides across the bar in the styles of type 20 and above.
void NarrowAcrossBar(CRect& rect, BOOL horizontal, int styleType)
{
    // ParseStyleVersionNumbered stores a one-digit TYPE times ten, so a document with TYPE 2 has
    // type 20 and is narrowed, while TYPE 1 gives 10 and is not.
    if (styleType <= 19)
        return;
    // Only the size across the bar changes: a horizontal part 17 pixels high becomes 15 high and
    // keeps its length.
    if (horizontal)
        rect.DeflateRect(0, 1);
    else
        rect.DeflateRect(1, 0);
}

} // namespace

// ---- Sliders ----

void CLxVisualManager2007::DrawSliderChannel(CDC* pDC, CLxSliderCtrl* slider, BOOL vertical, CRect rect,
                                             BOOL drawManager)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawSliderChannel(pDC, slider, vertical, rect, drawManager);
        return;
    }
    LxSliderLook look;
    if (slider != nullptr)
        LxControlLookServices().ReadSlider(slider, look);
    // The handle is tested first, so the window style is read only from a slider that has one.
    // Sliders without TBS_ENABLESELRANGE have no range to show and get a two-tone line along the
    // channel instead of a filled box.
    if (look.hwnd == nullptr || (::GetWindowLongW(look.hwnd, GWL_STYLE) & TBS_ENABLESELRANGE) == 0) {
        DrawSeparatorLines(pDC, rect, toolbarBottomLineLightPen, menuSeparatorLightPen, !vertical);
        return;
    }
    // A disabled slider shows its range in the tool bar's dark colour. The kNone test comes after
    // the choice, so the highlight colour stands in whichever branch gave no colour.
    COLORREF selection = ::IsWindowEnabled(look.hwnd) ? look.selectionColor : toolbarGradientDarkColor;
    if (selection == lxlook::kNone)
        selection = G().highlightColor;
    // The range is shrunk by a pixel on both sides across the channel, while its length keeps the
    // slider's own selection.
    CRect selected = look.selection;
    if (vertical)
        selected.DeflateRect(1, 0);
    else
        selected.DeflateRect(0, 1);
    // Both branches paint in the same order: fill, range, then frame, so that the frame ends on
    // top. They differ in the drawing calls and in the frame, which has one colour here and two
    // below.
    if (drawManager) {
        CLxDrawManager dm(*pDC);
        dm.DrawRect(rect, toolbarGradientLightColor, lxlook::kNone);
        if (!look.selection.IsRectEmpty())
            dm.DrawRect(selected, selection, lxlook::kNone);
        dm.DrawRect(rect, lxlook::kNone, G().barShadowColor);
        return;
    }
    pDC->FillSolidRect(&rect, toolbarGradientLightColor);
    if (!look.selection.IsRectEmpty())
        pDC->FillSolidRect(&selected, selection);
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
}

void CLxVisualManager2007::DrawSliderThumb(CDC* pDC, CLxSliderCtrl* slider, CRect rect, BOOL hot, BOOL pressed,
                                           BOOL disabled, BOOL vertical, BOOL leftOrTop, BOOL rightOrBottom,
                                           BOOL onGlass)
{
    // The index follows the tag order in ParseStyleSlider: 0 to 2 are horizontal, 3 to 5 vertical.
    // A vertical thumb with only leftOrTop set gives 2 + 3 = 5, which is THUMB_L; with both flags
    // it gives 1 + 3 = 4, THUMB_V.
    const int shape = (leftOrTop && rightOrBottom ? 1 : leftOrTop ? 2 : 0) + (vertical ? 3 : 0);
    CLxControlRenderer& renderer = sliderThumbRenderers[shape];
    // A thumb no larger than the image's two fixed sides together leaves no room for a middle part
    // and goes to the base class. With sides of 3 and 3 pixels, a width of 6 is refused and 7 is
    // drawn.
    const CRect& sides = renderer.GetParams().sideSizes;
    // A style without the thumb's image gets the base look's thumb, never a slider without one; likewise below.
    if (!CanDraw() || !renderer.IsValid() || rect.Width() <= sides.left + sides.right ||
        rect.Height() <= sides.top + sides.bottom) {
        CLxVisualManager::DrawSliderThumb(pDC, slider, rect, hot, pressed, disabled, vertical, leftOrTop, rightOrBottom,
                                          onGlass);
        return;
    }
    renderer.Draw(pDC, rect, SliderThumbState(hot, pressed, disabled));
}

// ---- The ribbon status bar's slider ----

void CLxVisualManager2007::DrawSliderStepButton(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, BOOL minus,
                                                BOOL hot, BOOL pressed, BOOL disabled)
{
    CLxControlRenderer& renderer = minus ? ribbonSliderMinusRenderer : ribbonSliderPlusRenderer;
    if (!CanDraw() || !renderer.IsValid()) {
        CLxVisualManager::DrawSliderStepButton(pDC, element, rect, minus, hot, pressed, disabled);
        return;
    }
    renderer.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter,
                          SliderThumbState(hot, pressed, disabled));
}

void CLxVisualManager2007::DrawRibbonSliderChannel(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager::DrawRibbonSliderChannel(pDC, slider, rect);
        return;
    }
    const LxRibbonElementLook look = ReadRibbonElement(slider);
    // A slider on the quick access bar is drawn horizontally even when its element is marked
    // vertical; DrawRibbonSliderThumb applies the same rule, so channel and thumb agree.
    const BOOL vertical = look.vertical && !look.quickAccess;
    DrawSeparatorLines(pDC, rect, toolbarBottomLineLightPen, menuSeparatorLightPen, !vertical);
    // A mark across the middle of the channel.
    CRect mark = rect;
    if (vertical) {
        // The mark is two pixels thick and sticks out two pixels on either side of the channel.
        // For a channel with top 10 and height 100 it runs from 59 to 61.
        mark.top = rect.top + rect.Height() / 2 - 1;
        mark.bottom = mark.top + 2;
        mark.InflateRect(2, 0);
    } else {
        mark.left = rect.left + rect.Width() / 2 - 1;
        mark.right = mark.left + 2;
        mark.InflateRect(0, 2);
    }
    // The direction flag is the opposite of the one used for the channel, because the mark lies
    // across it.
    DrawSeparatorLines(pDC, mark, toolbarBottomLineLightPen, menuSeparatorLightPen, vertical);
}

void CLxVisualManager2007::DrawRibbonSliderThumb(CDC* pDC, CLxBaseRibbonElement* slider, CRect rect, BOOL hot,
                                                 BOOL pressed, BOOL disabled)
{
    int shape = 0;
    if (slider != nullptr) {
        const LxRibbonElementLook look = ReadRibbonElement(slider);
        // The index follows the tag order in ParseRibbonStatusSlider. Ticks on both sides win over
        // a tick on top, and a null slider keeps index 0, the horizontal THUMB.
        shape = (look.tickBoth ? 1 : look.tickTop ? 2 : 0) + (look.vertical && !look.quickAccess ? 3 : 0);
    }
    CLxControlRenderer& renderer = ribbonSliderThumbRenderers[shape];
    if (!CanDraw() || !renderer.IsValid()) {
        CLxVisualManager::DrawRibbonSliderThumb(pDC, slider, rect, hot, pressed, disabled);
        return;
    }
    renderer.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter,
                          SliderThumbState(hot, pressed, disabled));
}

// ---- Scroll bars (nothing at all outside image mode) ----

int CLxVisualManager2007::DrawScrollBarTrackPiece(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, int index,
                                                  BOOL& hot)
{
    // Paints the track under a part and returns the image set, which callers reuse so that track,
    // thumb and buttons come from the same set. It does not test CanDraw itself; the callers do so
    // first.
    int style = 0;
    hot = FALSE;
    int set = 1;
    // Set 0 holds the images tagged _1 and serves bars of style 2; a null bar, a failed read or
    // another style takes set 1, tagged _2.
    if (scrollBar != nullptr && LxControlLookServices().ReadScrollBar(scrollBar, style, hot) && style == 2)
        set = 0;
    scrollBarBackRenderers[horizontal ? 0 : 1][set].Draw(pDC, rect, index);
    return set;
}

void CLxVisualManager2007::DrawScrollBarThumbFace(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal,
                                                  BOOL highlighted, BOOL pressed, BOOL noThumb)
{
    if (!CanDraw())
        return;
    BOOL hot = FALSE;
    const int set = DrawScrollBarTrackPiece(pDC, scrollBar, rect, horizontal, 0, hot);
    const int d = horizontal ? 0 : 1;
    // The track has been painted by now, so a bar without a thumb still gets its background.
    if (noThumb)
        return;
    // The narrowing comes after the track has filled the whole rectangle, so the track shows in
    // the pixel left free on both sides.
    NarrowAcrossBar(rect, horizontal, styleType);
    const int index = pressed ? 2 : highlighted ? 1 : 0;
    scrollBarThumbBackRenderers[d][set].Draw(pDC, rect, index);
    CLxControlRenderer& grip = scrollBarThumbIconRenderers[d][set];
    // The grip is left out unless the thumb is more than 4 pixels larger than the icon in both
    // directions: an icon 8 pixels wide needs a thumb at least 13 wide.
    const CRect image = grip.GetParams().imageRect;
    if (grip.IsValid() && rect.Width() > image.Width() + 4 && rect.Height() > image.Height() + 4) {
        rect.OffsetRect(1, 1);
        grip.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter, index);
    }
}

void CLxVisualManager2007::DrawScrollBarButton(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, BOOL highlighted,
                                               BOOL pressed, BOOL first, BOOL disabled)
{
    if (!CanDraw())
        return;
    BOOL hot = FALSE;
    const int set = DrawScrollBarTrackPiece(pDC, scrollBar, rect, horizontal, 0, hot);
    const int d = horizontal ? 0 : 1;
    // A disabled button gets no face, just the track and its arrow.
    if (!disabled) {
        CRect item = rect;
        NarrowAcrossBar(item, horizontal, styleType);
        // Buttons have one more live state than thumbs: image 1 is for a hot bar whose button is
        // not highlighted, which moves highlighted to 2 and pressed to 3.
        scrollBarItemRenderers[d][set].Draw(pDC, item, pressed ? 3 : highlighted ? 2 : hot ? 1 : 0);
    }
    // The arrows point away from the track.
    const int glyph = horizontal ? (first ? GlyphTriangleLeftLarge : GlyphTriangleRightLarge)
                                 : (first ? GlyphTriangleUpLarge : GlyphTriangleDownLarge);
    // A quiet bar of the frame look keeps a light arrow on the black style's dark track, enabled or not.
    int variant = disabled ? 1 : 5;
    if (!hot && set == 0 && GetStyle() == StyleBlack)
        variant = 2;
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
}

void CLxVisualManager2007::FillScrollBarTrack(CDC* pDC, CWnd* scrollBar, CRect rect, BOOL horizontal, BOOL,
                                              BOOL pressed, BOOL, BOOL)
{
    if (!CanDraw())
        return;
    BOOL hot = FALSE;
    DrawScrollBarTrackPiece(pDC, scrollBar, rect, horizontal, pressed ? 1 : 0, hot);
}

// ---- Spin and drop buttons ----

void CLxVisualManager2007::FillComboButtonState(CDC* pDC, CRect rect, int state)
{
    COLORREF set[3];
    // The first two colours are the ends of the gradient and the third is the border, which may be
    // kNone.
    GetDropButtonColors(FALSE, state, set);
    if (set[2] != lxlook::kNone) {
        lxlook::FrameMaybeOnGlass(pDC, rect, set[2]);
        // The gradient is kept inside the frame, or it would paint over it.
        rect.DeflateRect(1, 1);
    }
    CLxDrawManager(*pDC).FillGradient(rect, set[0], set[1], TRUE);
}

void CLxVisualManager2007::DrawSpinButton(CDC* pDC, CRect rect, int state, BOOL horizontal, CLxSpinButtonCtrl* control)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawSpinButton(pDC, rect, state, horizontal, control);
        return;
    }
    CRect parts[2];
    int glyphs[2];
    lxlook::SplitSpinButton(rect, horizontal, parts, glyphs);
    const HWND spin = control != nullptr ? LxControlLookServices().SpinWindow(control) : nullptr;
    // IsWindow is asked first because IsWindowEnabled also returns zero for a handle that is no
    // longer a window, which would make the button look disabled.
    const BOOL disabled = (state & 0x10) != 0 || (spin != nullptr && ::IsWindow(spin) && !::IsWindowEnabled(spin));
    // The low two bits hold the pressed part plus one, so 0 becomes -1 and matches neither part.
    // State 0x6 gives part 1 pressed and part 0 hot.
    const int pressed = (state & 0x3) - 1;
    const BOOL hot[2] = {(state & 0x4) != 0, (state & 0x8) != 0};
    for (int i = 0; i < 2; ++i) {
        if (disabled || (i != pressed && !hot[i]))
            FillSpinButtonPart(pDC, control, parts[i], disabled);
        else
            FillComboButtonState(pDC, parts[i], i == pressed ? 2 : 1);
        MenuGlyphImages::DrawCentered(pDC, glyphs[i], parts[i], disabled ? 1 : 0);
    }
}

void CLxVisualManager2007::DrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted,
                                                  CLxDateTimeCtrl* control)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawDateTimeDropButton(pDC, rect, disabled, pressed, highlighted, control);
        return;
    }
    // The states share one numbering with the spin button, where 1 is highlighted and 2 pressed;
    // disabled wins over both.
    FillComboButtonState(pDC, rect, disabled ? 3 : pressed ? 2 : highlighted ? 1 : 0);
    MenuGlyphImages::DrawCentered(pDC, GlyphArrowDown, rect, disabled ? 1 : 0);
}

// ---- The edit's clear button ----

BOOL CLxVisualManager2007::DrawEditClearButton(CDC* pDC, CLxButton* button, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManagerXP::DrawEditClearButton(pDC, button, rect);
    CLxDrawManager(*pDC).DrawRect(rect, ribbonEditNormalColor, lxlook::kNone);
    if (button == nullptr || !ribbonEditButtonRenderer.IsValid())
        return TRUE;
    CLxControlLookServices& controls = LxControlLookServices();
    // The background is painted before this point, so index 0 needs no image and the button blends
    // into the edit.
    const int index = controls.ButtonPushedAndHighlighted(button) ? 2 : controls.ButtonHighlighted(button) ? 1 : 0;
    if (index == 0)
        return TRUE;
    // The image reaches one pixel above and below the button's rectangle.
    rect.InflateRect(0, 1);
    ribbonEditButtonRenderer.Draw(pDC, rect, index);
    return TRUE;
}
