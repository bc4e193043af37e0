// CLxVisualManagerXP: floating borders, mini-frame captions, menu strips, tab glyphs and drop buttons.
#include "uilib/visual/VisualManagerXP.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;
using lxlook::PatBands;
using lxlook::FrameMaybeOnGlass;
using lxlook::GlyphVariantOn;

} // namespace

// Paints the border in two passes over nested rectangles: the first with brFloatingCaption, the
// second with the caller's brush on a window 2 units smaller on each side. With a thickness of 4
// the second pass gets 2, so both passes end at the same inner edge (0 + 4 and 2 + 2) and the
// outer 2 units keep the first brush. The inner brush is dereferenced, so it must not be null.
void CLxVisualManagerXP::DrawTwoBandBorder(CDC* pDC, CRect window, CRect sizes, CBrush* inner)
{
    {
        // The inner block ends this selector's lifetime before the second brush is selected, so
        // the two selections never overlap.
        ObjectSelector outer(pDC->GetSafeHdc(), brFloatingCaption.GetSafeHandle());
        PatBands(pDC, window, sizes, 0);
    }
    window.DeflateRect(2, 2);
    // The record holds thicknesses, not edges: each one loses 2.
    sizes = CRect(sizes.left - 2, sizes.top - 2, sizes.right - 2, sizes.bottom - 2);
    ObjectSelector innerBrush(pDC->GetSafeHdc(), inner->GetSafeHandle());
    PatBands(pDC, window, sizes, 1);
}

void CLxVisualManagerXP::DrawFloatingToolbarBorder(CDC* pDC, CLxBaseToolBar*, CRect rect, CRect borderSizes)
{
    DrawTwoBandBorder(pDC, rect, borderSizes, &G().brBarFace);
}

void CLxVisualManagerXP::DrawAppBarBorder(CDC* pDC, CLxAppBarWnd*, CRect windowRect, CRect borderSizes)
{
    // Only the inner band depends on the look; the outer one is brFloatingCaption either way.
    DrawTwoBandBorder(pDC, windowRect, borderSizes, IsDarkLook() ? &G().brBarFace : &G().brLight);
}

// Fills the caption and returns the text colour that goes with that fill, so the two have to be
// changed in pairs. The tests run in order: a frame holding a toolbar wins over a tasks pane, and
// the active state counts only when neither applies.
COLORREF CLxVisualManagerXP::FillMiniFrameCaption(CDC* pDC, CRect rect, CLxMiniFrameWnd* frame, BOOL active)
{
    LxMiniFrameLook look;
    if (frame != nullptr)
        LxFrameLookServices().ReadMiniFrame(frame, look);
    if (look.holdsToolBar) {
        pDC->FillRect(&rect, &brFloatingCaption);
        return G().barHighlightColor;
    }
    if (look.tasksPane) {
        pDC->FillRect(&rect, &G().brBarFace);
        return G().barTextColor;
    }
    pDC->FillRect(&rect, active ? &G().brActiveCaption : &G().brInactiveCaption);
    return active ? G().captionTextColor : G().inactiveCaptionTextColor;
}

// Paints nothing; the frame of a message-bar button comes from FillCaptionBarButton.
void CLxVisualManagerXP::DrawCaptionBarButtonBorder(CDC*, CLxCaptionBar*, CRect, BOOL, BOOL, BOOL, BOOL, BOOL)
{
}

void CLxVisualManagerXP::DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active)
{
    pDC->FillRect(&rect, &brMenuBackground);
    const int one = g_globalUtils.ScaleByDPI(1);
    rect.DeflateRect(one, one);
    FillHighlightedArea(pDC, rect, active ? &brHighlightFill : &brBarBackground, nullptr);
    // The stripe is twice the menu image width but at least 20: an image 16 wide gives 32, one 8
    // wide gives 20.
    const int width = std::max(20, 2 * static_cast<int>(LxToolbarLookServices().MenuImageSize().cx));
    // The left edge comes from the centre and the right edge is set afterwards from the width.
    // With the centre at 100 and a width of 32 the stripe runs from 84 to 116.
    CRect stripe(rect.CenterPoint().x - width / 2, rect.top + one, 0, rect.bottom - one - 1);
    stripe.right = stripe.left + width;
    if (active)
        stripe.DeflateRect(0, one);
    // The gripper brush is created on first need, and has to exist before the stripe is filled
    // with it below.
    if (brGripperHorz.GetSafeHandle() == nullptr)
        CreateGripperPatternBrush();
    // A monochrome pattern brush takes its two colours from the text and background colours of the
    // DC, so both are set just for the stripe and put back after it.
    const COLORREF oldText = pDC->SetTextColor(active ? G().barDarkShadowColor : G().barShadowColor);
    const COLORREF oldBack = pDC->SetBkColor(active ? highlightFillColor : barBackgroundColor);
    pDC->FillRect(&stripe, &brGripperHorz);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    if (active)
        lxlook::Frame(pDC, rect, G().barDarkShadowColor);
}

void CLxVisualManagerXP::DrawPopupMenuResizeBar(CDC* pDC, CRect rect, int gripMode)
{
    FillHighlightedArea(pDC, rect, &brBarBackground, nullptr);
    DrawPopupMenuResizeIcon(pDC, rect, gripMode, separatorColor);
    // Drawn last in the menu background colour, this frame covers the outermost edge of the fill,
    // so the bar looks inset from the menu's border.
    lxlook::Frame(pDC, rect, menuBackgroundColor);
}

void CLxVisualManagerXP::DrawMenuScrollButton(CDC* pDC, CRect rect, BOOL scrollDown, BOOL highlighted, BOOL, BOOL)
{
    // The rectangle is a copy; moving its top up by one widens the fill and shifts the centred
    // glyph, without touching the caller's value.
    rect.top -= 1;
    pDC->FillRect(&rect, &G().brBarFace);
    MenuGlyphImages::DrawCentered(pDC, scrollDown ? GlyphArrowDown : GlyphArrowUp, rect,
                                  GlyphVariantOn(G().barFaceColor));
    if (!highlighted)
        return;
    CRect round = rect;
    round.DeflateRect(1, 1);
    PenSelector pen(*pDC, G().barShadowColor);
    // The hollow brush keeps RoundRect from filling its inside, which would wipe out the arrow
    // drawn just before.
    ObjectSelector hollow(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    pDC->RoundRect(&round, CPoint(2, 2));
}

void CLxVisualManagerXP::DrawTabGlyphButton(CDC* pDC, CRect rect, CLxBaseTabWnd*, int glyph, BOOL highlighted,
                                            BOOL pressed, BOOL)
{
    // Without a highlight this method paints no background and stays with variant 0. With one, the
    // variant is chosen for the colour just filled, and pressed only selects between the two
    // fills.
    int variant = 0;
    if (highlighted) {
        FillHighlightedArea(pDC, rect, pressed ? &brPressedFill : &brHighlightFill, nullptr);
        variant = GlyphVariantOn(pressed ? pressedFillColor : highlightFillColor);
    }
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
    if (highlighted)
        lxlook::Frame(pDC, rect, highlightBorderColor);
}

void CLxVisualManagerXP::DrawComboFrame(CDC* pDC, CRect rect, BOOL, BOOL dropped, BOOL highlighted,
                                        CLxToolbarComboBoxButton*)
{
    // In high contrast the frame is drawn in each state; otherwise an idle combo box gets none.
    if (!dropped && !highlighted && !IsHighContrast())
        return;
    rect.DeflateRect(1, 1);
    FrameMaybeOnGlass(pDC, rect, highlightBorderColor);
}

void CLxVisualManagerXP::DrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL highlighted,
                                                CLxDateTimeCtrl*)
{
    if (pressed || highlighted) {
        FillHighlightedArea(pDC, rect, pressed ? &brPressedFill : &brHighlightFill, nullptr);
    } else if (IsDrawingOnGlass()) {
        // On glass a single DrawRect call does the fill and the frame that the plain branch below
        // does in two steps.
        CLxDrawManager(*pDC).DrawRect(rect, G().barFaceColor, G().barHighlightColor);
    } else {
        pDC->FillRect(&rect, &G().brBarFace);
        lxlook::Frame(pDC, rect, G().barHighlightColor);
    }
    MenuGlyphImages::DrawCentered(pDC, GlyphArrowDown, rect, disabled ? 1 : GlyphVariantOn(G().barFaceColor));
    // The highlight frame goes on last, over background and arrow. A button that is pressed but
    // not highlighted gets the pressed fill and no such frame.
    if (highlighted)
        FrameMaybeOnGlass(pDC, rect, highlightBorderColor);
}

BOOL CLxVisualManagerXP::FillCalculatorDisplay(CDC* pDC, CRect rect, const CString&, BOOL, CLxCalculator*)
{
    pDC->FillRect(&rect, &G().brWindow);
    lxlook::Frame(pDC, rect, highlightBorderColor);
    return TRUE;
}
