// CLxVisualManager, base look: progress bars, combo boxes, edits, date-time buttons, calendar colours,
// control borders, pins, the calculator and spin buttons.
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/LookGlobals.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/SmallControlsLookAccess.h"

// Paints the small controls of the base look with the shared colours and brushes held in G(). Most
// methods choose colours from the state flags they get and leave the outlines to the frame helpers
// below; on glass they draw through CLxDrawManager instead of plain GDI. State that lives inside a
// control arrives through function pointers that start out null here, so they are tested before
// each call and a default look applies until they are set. The window variants of the border
// methods build a window DC and then come back to the matching rectangle method.
BOOL (*LxSmallControlAccess::progress)(CLxProgressCtrl*, LxProgressLook&) = nullptr;
BOOL (*LxSmallControlAccess::editOnGlass)(CLxEdit*) = nullptr;

namespace {

// RGB() leaves the top byte zero, so this value with all bits set can't equal a real colour and
// can stand for no colour.
const COLORREF kNone = (COLORREF)-1;

void Frame(CDC* pDC, const CRect& rect, COLORREF color)
{
    pDC->Draw3dRect(&rect, color, color);
}

// Draw3dRect takes the top-left colour first, so highlight followed by shadow looks raised.
// SunkenFrame passes the same two colours in the opposite order.
void RaisedFrame(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

void SunkenFrame(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
}

// A one-pixel frame without fill that keeps the alpha channel opaque.
void GlassFrame(CDC* pDC, const CRect& rect, COLORREF color)
{
    CLxDrawManager(*pDC).DrawRect(rect, kNone, color);
}

// A null control or one without a window counts as not being a popup. The handle is tested first
// because GetStyle needs a live window.
BOOL IsPopupWindow(CWnd* control)
{
    return control != nullptr && control->GetSafeHwnd() != nullptr && (control->GetStyle() & WS_POPUP) != 0;
}

// Two rings: the outer one in the given colours, a window-coloured one inside it.
void DrawBorderRings(CDC* pDC, CRect rect, BOOL onGlass, COLORREF topLeft, COLORREF bottomRight)
{
    // On glass the outer ring has a single colour: topLeft is used and bottomRight is ignored.
    if (onGlass) {
        GlassFrame(pDC, rect, topLeft);
        rect.DeflateRect(1, 1);
        GlassFrame(pDC, rect, G().windowColor);
        return;
    }
    pDC->Draw3dRect(&rect, topLeft, bottomRight);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, G().windowColor);
}

// Works on a window DC so that the non-client border can be painted. The origin of such a DC is
// the window's own top-left corner, so the screen rectangle is moved to zero: (200,100)-(300,120)
// becomes (0,0)-(100,20). A null or windowless control is skipped.
void DrawBorderOfWindow(CLxVisualManager* look, CWnd* control, BOOL classic)
{
    if (control == nullptr || control->GetSafeHwnd() == nullptr)
        return;
    CWindowDC dc(control);
    CRect rect;
    control->GetWindowRect(&rect);
    rect.OffsetRect(-rect.left, -rect.top);
    if (classic)
        look->DrawControlBorderClassic(&dc, rect, control, IsDrawingOnGlass());
    else
        look->DrawControlBorder(&dc, rect, control, IsDrawingOnGlass());
}

// One half of a spin button: its frame and its arrow.
void DrawSpinHalf(CDC* pDC, const CRect& rect, BOOL pressed, BOOL onGlass, int glyph, BOOL disabled)
{
    // The glass frame has one colour for all four sides, so the pressed state shows as shadow
    // instead of highlight rather than as a sunken edge.
    if (onGlass)
        GlassFrame(pDC, rect, pressed ? G().barShadowColor : G().barHighlightColor);
    else if (pressed)
        SunkenFrame(pDC, rect);
    else
        RaisedFrame(pDC, rect);
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, disabled ? 1 : 0);
}

} // namespace

void CLxVisualManager::FillProgressBar(CDC* pDC, CLxProgressCtrl* control, CRect rect, int)
{
    LxProgressLook look;
    // Without a control or an installed reader, look keeps its default values and the bar is still
    // painted.
    if (control != nullptr && LxSmallControlAccess::progress != nullptr)
        LxSmallControlAccess::progress(control, look);
    COLORREF color = look.barColor;
    // A bar colour set on the control wins. Otherwise the look's highlight colour or the system
    // one is taken, depending on the control's visualManagerStyle.
    if (color == kNone)
        color = look.visualManagerStyle ? G().highlightColor : ::GetSysColor(COLOR_HIGHLIGHT);
    if (look.onGlass)
        CLxDrawManager(*pDC).DrawRect(rect, color, kNone);
    else
        pDC->FillSolidRect(&rect, color);
}

COLORREF CLxVisualManager::GetProgressBarDefaultColor(CLxProgressCtrl*)
{
    return RGB(0, 128, 0);
}

void CLxVisualManager::DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped,
                                               BOOL highlighted, CLxToolbarComboBoxButton*)
{
    // The text colour is saved here and put back at the end, so drawing the button leaves the DC's
    // text colour as it was.
    const COLORREF oldText = pDC->GetTextColor();
    if (IsDrawingOnGlass()) {
        CLxDrawManager(*pDC).DrawRect(rect, G().barFaceColor, G().barHighlightColor);
        // Dropped wins over highlighted. The one-pixel shift stays in rect, so the arrow drawn at
        // the end moves down and right together with the frame.
        if (dropped) {
            rect.OffsetRect(1, 1);
            GlassFrame(pDC, rect, G().barShadowColor);
        } else if (highlighted) {
            GlassFrame(pDC, rect, G().barShadowColor);
        }
    } else {
        pDC->FillRect(&rect, &G().brBarFace);
        Frame(pDC, rect, G().barHighlightColor);
        if (dropped) {
            rect.OffsetRect(1, 1);
            // In high contrast the raised frame is drawn even for an idle button. The glass path
            // has no such case.
            SunkenFrame(pDC, rect);
        } else if (highlighted || IsHighContrast()) {
            RaisedFrame(pDC, rect);
        }
    }
    MenuGlyphImages::DrawCentered(pDC, GlyphArrowDown, rect, disabled ? 1 : 0);
    pDC->SetTextColor(oldText);
}

void CLxVisualManager::DrawComboFrame(CDC* pDC, CRect rect, BOOL, BOOL dropped, BOOL highlighted,
                                      CLxToolbarComboBoxButton*)
{
    // An idle combo box gets no frame, except in high contrast.
    if (!dropped && !highlighted && !IsHighContrast())
        return;
    // The flat look draws its frame one pixel further in, on glass as well.
    if (flatDropDownLook)
        rect.DeflateRect(1, 1);
    if (IsDrawingOnGlass())
        GlassFrame(pDC, rect, G().barDarkShadowColor);
    else if (flatDropDownLook)
        Frame(pDC, rect, G().barDarkShadowColor);
    else
        SunkenFrame(pDC, rect);
}

void CLxVisualManager::FillComboBoxBackground(CDC* pDC, CRect rect, BOOL disabled, BOOL, BOOL,
                                              CLxToolbarComboBoxButton*)
{
    // The glass path fills and frames in one call. Passing kNone as the border leaves an enabled
    // box without a frame, as on the plain path.
    if (IsDrawingOnGlass()) {
        CLxDrawManager(*pDC).DrawRect(rect, disabled ? G().btnFaceColor : G().windowColor,
                                      disabled ? G().barHighlightColor : kNone);
        return;
    }
    pDC->FillRect(&rect, disabled ? &G().brBtnFace : &G().brWindow);
    if (disabled)
        Frame(pDC, rect, G().barHighlightColor);
}

COLORREF CLxVisualManager::GetComboBoxTextColor(CLxToolbarComboBoxButton*, BOOL disabled, BOOL, BOOL)
{
    return disabled ? G().grayTextColor : G().windowTextColor;
}

void CLxVisualManager::DrawToolbarEditBorder(CDC* pDC, CRect rect, BOOL, BOOL highlighted, CLxToolbarEditBoxButton*)
{
    if (highlighted)
        pDC->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
}

HBRUSH CLxVisualManager::GetComboBoxColors(CLxToolbarComboBoxButton*, COLORREF& textColor, COLORREF& backColor)
{
    textColor = G().windowTextColor;
    backColor = G().windowColor;
    // The handle still belongs to the shared brush in G(), so whoever receives it must not delete
    // it.
    return static_cast<HBRUSH>(G().brWindow.GetSafeHandle());
}

void CLxVisualManager::DrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL disabled, BOOL pressed, BOOL,
                                              CLxDateTimeCtrl*)
{
    if (IsDrawingOnGlass()) {
        CLxDrawManager(*pDC).DrawRect(rect, G().barFaceColor, G().barHighlightColor);
        GlassFrame(pDC, rect, pressed ? G().barShadowColor : G().barHighlightColor);
    } else {
        pDC->FillRect(&rect, &G().brBarFace);
        Frame(pDC, rect, G().barHighlightColor);
        // Unlike the combo button, this one has a raised frame even when idle, and its arrow
        // doesn't move when pressed.
        if (pressed)
            SunkenFrame(pDC, rect);
        else
            RaisedFrame(pDC, rect);
    }
    MenuGlyphImages::DrawCentered(pDC, GlyphArrowDown, rect, disabled ? 1 : 0);
}

void CLxVisualManager::GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors)
{
    const BOOL highContrast = IsHighContrast();
    colors.face = G().btnFaceColor;
    // High contrast swaps text and face colours for the caption. Here the face takes the text
    // colour, and captionText below takes the face colour, so the two stay distinct.
    colors.captionFace = highContrast ? G().btnTextColor : G().btnFaceColor;
    colors.todayMarker = RGB(187, 85, 3);
    // A null or windowless control is treated as enabled. This branch leaves selectedText and
    // otherMonthText as they came in; the disabled branch below overwrites both.
    if (control == nullptr || control->GetSafeHwnd() == nullptr || control->IsWindowEnabled()) {
        colors.text = G().btnTextColor;
        colors.captionText = highContrast ? G().btnFaceColor : G().btnTextColor;
        return;
    }
    colors.text = colors.captionText = colors.selectedText = G().grayTextColor;
    colors.otherMonthText = G().lightColor;
}

void CLxVisualManager::DrawControlBorder(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass)
{
    // Popups and glass get a flat shadow-coloured outer ring. Other controls get dark shadow at
    // the top left and a light colour at the bottom right, which looks sunken.
    if (onGlass || IsPopupWindow(control))
        DrawBorderRings(pDC, rect, onGlass, G().barShadowColor, G().barShadowColor);
    else
        DrawBorderRings(pDC, rect, FALSE, G().barDarkShadowColor, G().barLightColor);
}

void CLxVisualManager::DrawControlBorderOfWindow(CWnd* control)
{
    DrawBorderOfWindow(this, control, FALSE);
}

void CLxVisualManager::DrawControlBorderClassic(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass)
{
    // Giving both sides the same colour makes the ring flat for popups. On glass DrawBorderRings
    // doesn't read this value.
    const COLORREF bottomRight = (onGlass || IsPopupWindow(control)) ? G().btnShadowColor : G().lightColor;
    DrawBorderRings(pDC, rect, onGlass, G().btnShadowColor, bottomRight);
}

void CLxVisualManager::DrawControlBorderClassicOfWindow(CWnd* control)
{
    DrawBorderOfWindow(this, control, TRUE);
}

CSize CLxVisualManager::GetPinSize(BOOL)
{
    return g_globalUtils.ScaleSizeByDPI(MenuGlyphImages::GetImageSize());
}

void CLxVisualManager::DrawPin(CDC* pDC, CRect rect, BOOL pinned, BOOL darkGlyph, BOOL, BOOL, BOOL disabled)
{
    const double scale = G().dpiScalingEnabled ? G().dpiScale : 1.0;
    // The scaled size is worked out only when the scale differs from 1.0; otherwise an empty size
    // is passed on.
    const CSize size = scale != 1.0 ? GetPinSize(pinned) : CSize(0, 0);
    // The glyph variant is 0 for a dark glyph and 3 for a light one. The disabled state overrides
    // either choice, with 1 on a dark look and 2 on others.
    int variant = darkGlyph ? 0 : 3;
    if (disabled)
        variant = IsDarkLook() ? 1 : 2;
    MenuGlyphImages::DrawCentered(pDC, pinned ? GlyphPinOn : GlyphPinOff, rect, variant, size);
}

BOOL CLxVisualManager::FillCalculatorButton(CDC* pDC, CRect rect, CCalculatorButton*, ButtonDrawState state, int,
                                            CLxCalculator*)
{
    // A regular button gets no fill, so whatever is already behind it shows inside the raised
    // frame.
    if (state != ButtonsIsRegular)
        pDC->FillRect(&rect, &G().brLight);
    if (state == ButtonsIsPressed)
        SunkenFrame(pDC, rect);
    else
        RaisedFrame(pDC, rect);
    return TRUE;
}

BOOL CLxVisualManager::FillCalculatorDisplay(CDC* pDC, CRect rect, const CString&, BOOL, CLxCalculator*)
{
    pDC->FillRect(&rect, &G().brWindow);
    SunkenFrame(pDC, rect);
    return TRUE;
}

COLORREF CLxVisualManager::GetCalculatorButtonTextColor(BOOL thirdOption, int keyKind)
{
    // The tests run in order of priority: high contrast, then thirdOption, then the key kind. For
    // example, kinds 0 and 11 give blue and kind 5 gives red, but with thirdOption set all of them
    // give magenta.
    if (IsHighContrast())
        return G().barTextColor;
    if (thirdOption)
        return RGB(255, 0, 255);
    return (keyKind == 0 || keyKind == 11) ? RGB(0, 0, 255) : RGB(255, 0, 0);
}

COLORREF CLxVisualManager::GetCalculatorDisplayTextColor()
{
    return kNone;
}

BOOL CLxVisualManager::DrawEditBrowseButton(CDC* pDC, CRect rect, CLxEdit* edit, int state, COLORREF&)
{
    // State 1 alone counts as pressed; other values draw the raised form.
    const BOOL pressed = state == 1;
    if (edit != nullptr && LxSmallControlAccess::editOnGlass != nullptr && LxSmallControlAccess::editOnGlass(edit)) {
        CLxDrawManager(*pDC).DrawRect(rect, pressed ? G().btnShadowColor : G().btnFaceColor, G().btnTextColor);
        return TRUE;
    }
    pDC->FillRect(&rect, &G().brBtnFace);
    // The dark frame grows by one pixel at the top, right and bottom but not at the left. A button
    // at (10,5)-(30,25) gets a frame at (10,4)-(31,26), and the deflated edge then covers
    // (11,5)-(30,25).
    CRect frame(rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1);
    Frame(pDC, frame, G().darkShadowColor);
    frame.DeflateRect(1, 1);
    pDC->DrawEdge(&frame, pressed ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
    return TRUE;
}

BOOL CLxVisualManager::DrawEditClearButton(CDC* pDC, CLxButton* button, CRect rect)
{
    pDC->FillRect(&rect, &G().brBtnFace);
    rect.DeflateRect(1, 1);
    // Without a button or an installed reader the edge is drawn raised.
    const BOOL pushedHot = button != nullptr && LxThemedButtonAccess::pushedAndHighlighted != nullptr &&
                           LxThemedButtonAccess::pushedAndHighlighted(button);
    return pDC->DrawEdge(&rect, pushedHot ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
}

CBrush* CLxVisualManager::GetEditBackgroundBrush(CWnd* edit)
{
    // An enabled, writable edit gets the window brush, and so does a null or windowless one. A
    // disabled or read-only edit takes the dialog background of its parent. The null and handle
    // tests must come first, since the later ones call into the window.
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr ||
        (edit->IsWindowEnabled() && (edit->GetStyle() & ES_READONLY) == 0))
        return &G().brWindow;
    return GetDialogBackgroundBrush(edit->GetParent());
}

COLORREF CLxVisualManager::GetEditTextColor(CWnd*)
{
    return G().windowTextColor;
}

void CLxVisualManager::DrawSpinButton(CDC* pDC, CRect rect, int state, BOOL horizontal, CLxSpinButtonCtrl*)
{
    rect.DeflateRect(1, 1);
    CRect first = rect, second = rect;
    if (horizontal) {
        // The first half is the right one and gets the smaller share of an odd width: a width of
        // 21 leaves 11 pixels on the left and 10 on the right.
        first.left = rect.right - rect.Width() / 2;
        second.right = first.left;
    } else {
        first.bottom = rect.bottom - rect.Height() / 2;
        // The vertical halves are kept one pixel apart. With a top of 0 and a height of 20, the
        // first half ends at 10 and the second starts at 11.
        second.top = first.bottom + 1;
    }
    const BOOL onGlass = IsDrawingOnGlass();
    if (onGlass) {
        CLxDrawManager(*pDC).DrawRect(rect, G().barFaceColor, G().barHighlightColor);
    } else {
        pDC->FillRect(&rect, &G().brBarFace);
        Frame(pDC, rect, G().barHighlightColor);
    }
    // The low two bits name the pressed half: 1 becomes 0 for the first half and 2 becomes 1 for
    // the second. Values 0 and 3 become -1 and 2, which match neither.
    const int pressed = (state & 3) - 1;
    const BOOL disabled = (state & 0x10) != 0;
    DrawSpinHalf(pDC, first, pressed == 0, onGlass, horizontal ? GlyphArrowRight : GlyphArrowUp, disabled);
    DrawSpinHalf(pDC, second, pressed == 1, onGlass, horizontal ? GlyphArrowLeft : GlyphArrowDown, disabled);
}
