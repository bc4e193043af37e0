// CLxVisualManagerXP: small controls, popup windows, item hooks, planner and grid.
#include "uilib/visual/VisualManagerXP.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/SmallControlsLookAccess.h"

namespace {

using lxlook::G;
using lxlook::kNone;
using lxlook::FrameMaybeOnGlass;
using lxlook::GlyphVariantOn;

// The test is for equality, not for bits: 64 matches, but a combined value such as 65 does not.
// ItemInk and DrawItemGlyph use it to decide whether an item is drawn in black.
BOOL IsItemKind(int kind)
{
    return kind == 1 || kind == 64 || kind == 2048;
}

// An item's text and arrow are black in rich colour unless the caller gives a colour.
COLORREF ItemInk(int state, COLORREF color)
{
    // All three conditions must hold. State 64 with kNone gives black in rich colour, while state
    // 2 with kNone stays kNone and reaches the base class as an unset colour.
    return CLxVisualManager::IsRichColor() && color == kNone && IsItemKind(state) ? RGB(0, 0, 0) : color;
}

// White on a fill with a channel of 100 or less, else black.
COLORREF TextOn(COLORREF fill)
{
    // One low channel is enough, however bright the others are: RGB(255, 200, 100) gets white
    // text, RGB(255, 200, 101) gets black.
    return (GetRValue(fill) <= 100 || GetGValue(fill) <= 100 || GetBValue(fill) <= 100) ? RGB(255, 255, 255)
                                                                                        : RGB(0, 0, 0);
}

struct PopupButtonState
{
    BOOL pushedHot = FALSE;
    BOOL hot = FALSE;
};

// Finds the CLxButton behind the popup button and asks it for both states. With a null button, or
// none behind it, the flags keep their FALSE defaults and the callers treat the button as idle.
PopupButtonState ReadPopupButton(CLxPopupWndButton* button)
{
    PopupButtonState state;
    CLxControlLookServices& controls = LxControlLookServices();
    CLxButton* b = button != nullptr ? controls.ButtonOfPopupButton(button) : nullptr;
    if (b != nullptr) {
        state.pushedHot = controls.ButtonPushedAndHighlighted(b);
        state.hot = controls.ButtonHighlighted(b);
    }
    return state;
}

} // namespace

// ---- Small controls ----

void CLxVisualManagerXP::FillProgressBar(CDC* pDC, CLxProgressCtrl* control, CRect rect, int markerIndex)
{
    LxProgressLook look;
    if (control != nullptr)
        LxControlLookServices().ReadProgress(control, look);
    // The flat fill needs three things together: rich colour, the visual manager style, and no bar
    // colour set on the control. A null control leaves look at its defaults, which go through the
    // same test.
    if (!IsRichColor() || !look.visualManagerStyle || look.barColor != kNone) {
        CLxVisualManager::FillProgressBar(pDC, control, rect, markerIndex);
        return;
    }
    // Glass needs alpha values that plain GDI fills do not supply, so the draw manager does the
    // fill there. Its last argument, kNone, asks for no outline.
    if (look.onGlass)
        CLxDrawManager(*pDC).DrawRect(rect, G().barDarkShadowColor, kNone);
    else
        pDC->FillSolidRect(&rect, G().barDarkShadowColor);
}

void CLxVisualManagerXP::DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed,
                                                 BOOL highlighted, CLxToolbarComboBoxButton* button)
{
    const COLORREF oldText = pDC->GetTextColor();
    // Disabled cancels the highlight but not the pressed state. A disabled button that is pressed
    // still gets the pressed fill, while its arrow keeps variant 2.
    if (disabled)
        highlighted = FALSE;
    CLxToolbarLookServices& toolbars = LxToolbarLookServices();
    const BOOL comboControl = button != nullptr && toolbars.ComboButtonIsControl(button);
    const BOOL ribbonEdit = button != nullptr && toolbars.ComboButtonIsRibbonEdit(button);
    int variant = 2;
    if (pressed || highlighted) {
        FillHighlightedArea(pDC, rect, pressed ? &brPressedFill : &brHighlightFill, nullptr);
        // A button that belongs to a control is framed on all four sides. Otherwise a single line
        // at the left edge sets the button off from what lies beside it.
        if (comboControl) {
            lxlook::Frame(pDC, rect, highlightBorderColor);
        } else if (IsDrawingOnGlass()) {
            CLxDrawManager(*pDC).DrawLine(rect.left, rect.top, rect.left, rect.bottom, highlightBorderColor);
        } else {
            PenSelector pen(*pDC, &penHighlightBorder);
            lxlook::Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
        }
        if (!disabled)
            variant = GlyphVariantOn(pressed ? pressedFillColor : highlightFillColor);
    } else {
        COLORREF fill = G().barFaceColor;
        // kNone stands for no frame: the glass path hands it to DrawRect, the GDI path tests for
        // it before calling Frame. For an enabled ribbon edit, fill and frame become the same
        // colour, so no edge shows.
        COLORREF frame = disabled ? kNone : G().barWindowColor;
        if (ribbonEdit && !disabled)
            fill = frame = menuBackgroundColor;
        if (IsDrawingOnGlass()) {
            CLxDrawManager(*pDC).DrawRect(rect, fill, frame);
        } else {
            pDC->FillSolidRect(&rect, fill);
            if (frame != kNone)
                lxlook::Frame(pDC, rect, frame);
        }
        if (!disabled)
            variant = GlyphVariantOn(G().barFaceColor);
    }
    MenuGlyphImages::DrawCentered(pDC, GlyphArrowDown, rect, variant);
    pDC->SetTextColor(oldText);
}

void CLxVisualManagerXP::DrawToolbarEditBorder(CDC* pDC, CRect rect, BOOL disabled, BOOL highlighted,
                                               CLxToolbarEditBoxButton* button)
{
    // The flat style has a border only while highlighted. In its idle state nothing is drawn, and
    // disabled is not consulted.
    if (!LxToolbarLookServices().EditBoxesFlat()) {
        CLxVisualManager::DrawToolbarEditBorder(pDC, rect, disabled, highlighted, button);
        return;
    }
    if (highlighted)
        lxlook::Frame(pDC, rect, highlightBorderColor);
}

void CLxVisualManagerXP::GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors)
{
    // The base call has to come first so that the rich-colour caption replaces its value; in the
    // other order the base could overwrite it.
    CLxVisualManager::GetCalendarColors(control, colors);
    if (IsRichColor())
        colors.captionFace = highlightFillColor;
}

BOOL CLxVisualManagerXP::DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF& textColor)
{
    if (edit == nullptr || !LxControlLookServices().EditVisualManagerMode(edit))
        return CLxVisualManager::DrawEditBrowseButton(pDC, rect, edit, state, textColor);
    CRect frame = rect;
    // Top, right and bottom move out by one and left stays: (10, 5, 30, 20) becomes (10, 4, 31,
    // 21). The pressed and hot looks outline this larger rectangle, the idle look outlines rect
    // itself.
    frame.InflateRect(0, 1, 1, 1);
    if (state == 1) {
        pDC->FillRect(&rect, &brPressedFill);
        lxlook::Frame(pDC, frame, highlightBorderColor);
        // The text colour goes out by two routes, the DC and the reference parameter, and both
        // must agree. The hot and idle looks below leave the caller's values as they were.
        pDC->SetTextColor(G().windowColor);
        textColor = G().windowColor;
    } else if (state == 2) {
        pDC->FillRect(&rect, &brHighlightFill);
        lxlook::Frame(pDC, frame, highlightBorderColor);
    } else {
        pDC->FillRect(&rect, &G().brBarFace);
        lxlook::Frame(pDC, rect, G().barHighlightColor);
    }
    return TRUE;
}

BOOL CLxVisualManagerXP::DrawEditClearButton(CDC* pDC, CLxButton* button, CRect rect)
{
    CLxControlLookServices& controls = LxControlLookServices();
    const BOOL pushedHot = button != nullptr && controls.ButtonPushedAndHighlighted(button);
    const BOOL hot = button != nullptr && controls.ButtonHighlighted(button);
    // A null button yields two FALSE flags and ends here with the idle gradient. The base class is
    // not called on either path.
    if (!hot && !pushedHot) {
        CLxDrawManager(*pDC).FillGradient(rect, G().barFaceColor, G().barHighlightColor, TRUE);
        return TRUE;
    }
    FillHighlightedArea(pDC, rect, pushedHot ? &brPressedFill : &brHighlightFill, nullptr);
    lxlook::Frame(pDC, rect, highlightBorderColor);
    return TRUE;
}

void CLxVisualManagerXP::DrawSpinButton(CDC* pDC, CRect rect, int state, BOOL horizontal,
                                        CLxSpinButtonCtrl* control)
{
    CRect parts[2];
    int glyphs[2];
    lxlook::SplitSpinButton(rect, horizontal, parts, glyphs);
    // The low two bits hold the pressed part plus one: 0 gives -1 for none, 1 gives part 0, 2
    // gives part 1. The value 3 gives 2, which matches neither part in the loop.
    const int pressed = (state & 0x3) - 1;
    // Bit 0x4 is tested first and so wins over 0x8. State 0x9 means part 0 pressed and part 1 hot;
    // with 0x5 part 0 is both, and the loop picks the pressed fill for it.
    const int hot = (state & 0x4) ? 0 : ((state & 0x8) ? 1 : -1);
    const BOOL disabled = (state & 0x10) != 0;
    for (int i = 0; i < 2; ++i) {
        int variant = 0;
        if (i == pressed || i == hot) {
            FillHighlightedArea(pDC, parts[i], i == pressed ? &brPressedFill : &brHighlightFill, nullptr);
            variant = GlyphVariantOn(i == pressed ? pressedFillColor : highlightFillColor);
        } else {
            FillSpinButtonPart(pDC, control, parts[i], disabled);
            variant = GlyphVariantOn(G().barFaceColor);
        }
        MenuGlyphImages::DrawCentered(pDC, glyphs[i], parts[i], disabled ? 1 : variant);
    }
    // The test keeps -1 from being used as an index. A part that is pressed but not hot gets its
    // fill without this frame.
    if (hot >= 0)
        FrameMaybeOnGlass(pDC, parts[hot], highlightBorderColor);
}

// ---- Popup windows, item hooks ----

void CLxVisualManagerXP::DrawPopupWindowBorder(CDC* pDC, CRect rect)
{
    if (!IsRichColor()) {
        CLxVisualManager::DrawPopupWindowBorder(pDC, rect);
        return;
    }
    lxlook::Frame(pDC, rect, menuBorderColor);
    // Without this step the second frame would cover the first. With it the border is two rings,
    // menuBorderColor outside and menuBackgroundColor inside.
    rect.DeflateRect(1, 1);
    lxlook::Frame(pDC, rect, menuBackgroundColor);
}

void CLxVisualManagerXP::DrawPopupWindowRoundedFrame(CDC* pDC, CRect rect, CLxPopupWindow*, int radius)
{
    // RoundRect fills its interior with the current brush. The null brush limits both calls below
    // to outlines, so what is already painted inside the frame stays.
    ObjectSelector noBrush(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    {
        // The pen is declared before its selector, so the selector is destroyed first when the
        // block ends. That order matters because a GDI pen must not be deleted while it is
        // selected into a DC.
        CPen outer(PS_SOLID, 1, menuBorderColor);
        PenSelector pen(*pDC, &outer);
        // The point gives the width and height of the corner ellipse. With radius 8 the outer
        // corners use 9 by 9 and the inner ones 8 by 8, which keeps the two curves close together.
        pDC->RoundRect(&rect, CPoint(radius + 1, radius + 1));
    }
    rect.DeflateRect(1, 1);
    CPen inner(PS_SOLID, 1, menuBackgroundColor);
    PenSelector pen(*pDC, &inner);
    pDC->RoundRect(&rect, CPoint(radius, radius));
}

void CLxVisualManagerXP::FillPopupWindowButton(CDC* pDC, CRect rect, CLxPopupWndButton* button)
{
    if (!IsRichColor()) {
        CLxVisualManager::FillPopupWindowButton(pDC, rect, button);
        return;
    }
    const PopupButtonState state = ReadPopupButton(button);
    // Tested before hot, because a pushed button can report both flags and must then show the
    // pressed colour.
    if (state.pushedHot) {
        pDC->FillSolidRect(&rect, pressedFillColor);
    } else if (state.hot) {
        pDC->FillSolidRect(&rect, highlightFillColor);
    } else {
        CLxButton* b = button != nullptr ? LxControlLookServices().ButtonOfPopupButton(button) : nullptr;
        const HWND hwnd = b != nullptr ? LxControlLookServices().ButtonWindow(b) : nullptr;
        // An idle button lets its parent's background show through. That takes a window handle;
        // without one nothing is painted and the pixels in rect stay as they are.
        if (hwnd != nullptr)
            G().DrawParentBackground(CWnd::FromHandle(hwnd), pDC, &rect);
    }
}

void CLxVisualManagerXP::DrawPopupWindowButtonBorder(CDC* pDC, CRect rect, CLxPopupWndButton* button)
{
    if (!IsRichColor()) {
        CLxVisualManager::DrawPopupWindowButtonBorder(pDC, rect, button);
        return;
    }
    const PopupButtonState state = ReadPopupButton(button);
    // Both states share one border colour, so the fill from FillPopupWindowButton is what tells
    // them apart. An idle button gets no border.
    if (state.pushedHot || state.hot)
        lxlook::Frame(pDC, rect, highlightBorderColor);
}

void CLxVisualManagerXP::DrawItemMarkerA(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                                         COLORREF color)
{
    // A colour given by the caller sends the call to the base class even in rich colour, since
    // DrawItemMarker is not passed a colour.
    if (IsRichColor() && color == kNone) {
        DrawItemMarker(pDC, window, rect, state);
        return;
    }
    CLxVisualManager::DrawItemMarkerA(pDC, window, item, rect, state, color);
}

void CLxVisualManagerXP::DrawItemText(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                                      COLORREF color)
{
    CLxVisualManager::DrawItemText(pDC, window, item, rect, state, ItemInk(state, color));
}

void CLxVisualManagerXP::DrawItemMarkerB(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                                         COLORREF color)
{
    if (IsRichColor() && color == kNone) {
        // State 2048 is drawn as 64 here, whereas DrawItemMarkerA and FillItemMarker pass 2048 on
        // unchanged.
        DrawItemMarker(pDC, window, rect, state == 2048 ? 64 : state);
        return;
    }
    CLxVisualManager::DrawItemMarkerB(pDC, window, item, rect, state, color);
}

void CLxVisualManagerXP::DrawItemArrow(CDC* pDC, CWnd* window, const LxItemLook* item, CRect rect, int state,
                                       COLORREF color)
{
    CLxVisualManager::DrawItemArrow(pDC, window, item, rect, state, ItemInk(state, color));
}

void CLxVisualManagerXP::FillItemMarker(CDC* pDC, CWnd* window, CRect rect, int state, COLORREF color)
{
    if (IsRichColor() && color == kNone) {
        DrawItemMarker(pDC, window, rect, state);
        return;
    }
    CLxVisualManager::FillItemMarker(pDC, window, rect, state, color);
}

void CLxVisualManagerXP::DrawItemGlyph(CDC* pDC, CWnd* window, CRect rect, int state, COLORREF color)
{
    // Unlike ItemInk, this has no rich-colour test, and either condition alone forces black. State
    // 64 turns a red from the caller black; state 2 keeps the red, but turns kNone black.
    if (IsItemKind(state) || color == kNone)
        color = RGB(0, 0, 0);
    CLxVisualManager::DrawItemGlyph(pDC, window, rect, state, color);
}

// ---- Planner ----

COLORREF CLxVisualManagerXP::DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today,
                                                BOOL selected, BOOL noBottomLine, BOOL reserved1, BOOL reserved2)
{
    if (!today)
        return CLxVisualManager::DrawPlannerCaption(pDC, view, rect, today, selected, noBottomLine, reserved1,
                                                    reserved2);
    rect.DeflateRect(1, 1);
    pDC->FillRect(&rect, &brHighlightFill);
    // FillRect leaves out the bottom row, so the line lies directly under the fill. If rect.bottom
    // was 20 on entry it is 19 here, and the fill ends at row 18.
    lxlook::DrawLine(pDC, highlightBorderColor, rect.left, rect.bottom, rect.right, rect.bottom);
    return G().btnTextColor;
}

void CLxVisualManagerXP::DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    pDC->FillRect(&rect, &brHighlightFill);
    PenSelector pen(*pDC, &penSeparator);
    // The separator runs down the right edge in a schedule view and along the bottom edge
    // otherwise.
    if (ReadPlannerViewLook(view).scheduleView)
        lxlook::Line(pDC, rect.right, rect.top, rect.right, rect.bottom);
    else
        lxlook::Line(pDC, rect.left, rect.bottom, rect.right, rect.bottom);
}

// ---- Grid ----

void CLxVisualManagerXP::DrawGridSelectAllTriangle(CLxGridCtrl* grid, CDC* pDC, CRect rect, int size, BOOL active)
{
    if (!IsRichColor()) {
        CLxVisualManager::DrawGridSelectAllTriangle(grid, pDC, rect, size, active);
        return;
    }
    // A triangle with its right angle at the lower right: a rectangle (0, 0, 10, 10) gives (10,
    // 0), (10, 10) and (0, 10).
    const POINT corners[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn triangle;
    // Attach gives the region handle to the CRgn, whose destructor deletes it. SelectClipRgn works
    // on a copy, so the DC does not depend on this object.
    triangle.Attach(::CreatePolygonRgn(corners, 3, WINDING));
    pDC->SelectClipRgn(&triangle);
    if (active)
        FillHighlightedArea(pDC, rect, &brPressedFill, nullptr);
    else
        pDC->FillSolidRect(&rect, G().barShadowColor);
    // Removes the clip region; otherwise later drawing on this DC would stay confined to the
    // triangle.
    pDC->SelectClipRgn(nullptr);
}

void CLxVisualManagerXP::DrawGridImageFrame(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL active, int, int)
{
    rect.DeflateRect(1, 1);
    if (!active)
        return;
    FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
    lxlook::Frame(pDC, rect, highlightBorderColor);
}

BOOL CLxVisualManagerXP::GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet)
{
    if (!IsRichColor())
        return CLxVisualManager::GetGridColors(grid, colorSet);
    // Just the fields assigned below are written, and any other member of colorSet keeps the value
    // the caller gave it. Even and odd rows differ in fill but share one text colour.
    colorSet.evenColors.fill = barBackgroundColor;
    colorSet.evenColors.text = G().barTextColor;
    colorSet.oddColors.fill = menuBackgroundColor;
    colorSet.oddColors.text = G().barTextColor;
    colorSet.groupColors.fill = GetGridGroupColor(grid);
    colorSet.groupColors.text = G().barTextColor;
    colorSet.selColors.fill = highlightFillColor;
    // Derived from the fill rather than fixed, so selected text keeps its contrast whether the
    // highlight is dark or light.
    colorSet.selColors.text = TextOn(highlightFillColor);
    colorSet.selColors.border = highlightBorderColor;
    return TRUE;
}

COLORREF CLxVisualManagerXP::DrawGridColumnListItem(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected)
{
    if (!IsRichColor())
        return CLxVisualManager::DrawGridColumnListItem(grid, pDC, rect, selected);
    // The header face is drawn for selected items too, and the highlight then covers all but its
    // outer one-pixel edge. An unselected item returns kNone, so no text colour is imposed.
    DrawGridHeaderItemFace(grid, pDC, rect);
    if (!selected)
        return kNone;
    rect.DeflateRect(1, 1);
    FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
    return GetHighlightedMenuItemTextColor(nullptr);
}
