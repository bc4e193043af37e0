// CLxButton: painting, image loading and sizing.
#include "uilib/controls/Button.h"
#include "uilib/controls/ControlLook.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/PngImage.h"
#include "uilib/controls/ControlHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using lxctl::HighContrast;

// Places a block of the given height in the area by the BS_TOP / BS_BOTTOM / BS_VCENTER bits.
void PlaceVertically(CRect& area, int height, DWORD style)
{
    // BS_VCENTER is BS_TOP and BS_BOTTOM together, so it also serves as the mask for both. With
    // neither bit set the value is 0 and the block is centred, as it is with both.
    DWORD vert = style & BS_VCENTER;
    if (vert == BS_BOTTOM)
        area.top = area.bottom - height;
    else if (vert == BS_TOP)
        area.bottom = area.top + height;
    else {
        // The top must move first, because the bottom is derived from it. In an area from 0 to 20,
        // a block 13 high gets top (20 - 13) / 2 = 3 and bottom 16. A block higher than the area
        // sticks out at both ends.
        area.top = area.top + (area.Height() - height) / 2;
        area.bottom = area.top + height;
    }
}

} // namespace

// ---- steps ----

HGDIOBJ CLxButton::SelectFont(CDC* dc)
{
    // GetObjectType gives 0 for a handle that has been deleted, so a font destroyed elsewhere is
    // forgotten here rather than selected. The caller has to select the returned object back when
    // it has finished with the DC.
    if (font != nullptr && ::GetObjectType(font) != OBJ_FONT)
        font = nullptr;
    HGDIOBJ chosen = font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT);
    return ::SelectObject(dc->GetSafeHdc(), chosen);
}

int CLxButton::GetImageHorzMargin() const
{
    return g_globalUtils.ScaleByDPI(10);
}

int CLxButton::GetImageVertMargin() const
{
    return g_globalUtils.ScaleByDPI(5);
}

void CLxButton::DrawParentBackground(CDC* dc, CRect rect)
{
    g_globalUiData.DrawParentBackground(this, dc, rect);
}

// Paints in a fixed order: face or box, then image and caption, then the focus frame. Each step
// narrows the local rect, and the next one draws in what is left. currentTextColor is reset first,
// so that a colour from an earlier paint can't leak into this one.
void CLxButton::DoDrawItem(CDC* dc, CRect rect, UINT state)
{
    CLxMemDC memDC(*dc, this);
    CDC* target = &memDC.GetDC();
    CLxDrawOnGlass glass(onGlass);
    currentTextColor = (COLORREF)-1;
    BOOL drawBox = DrawsBox();
    BOOL facePainted = FALSE;
    // The look draws the face of push buttons only. When it declines by returning FALSE, the
    // classic fill and border below take over.
    if (!transparent && visualManagerMode && !drawBox) {
        facePainted = LxControlLook::DrawButtonFace(target, rect, this, currentTextColor);
        if (facePainted && faceColor != (COLORREF)-1 && g_globalUiData.bitsPerPixel > 8)
            TintFace(target, rect, state);
        // OnDrawBorder also takes two pixels off each side, so the caption gets the same room
        // whichever path drew the face.
        if (facePainted)
            rect.DeflateRect(2, 2);
    }
    if (!facePainted) {
        if (drawBox && !transparent) {
            DrawBoxPath(target, rect);
        } else {
            OnFillBackground(target, rect);
            OnDrawBorder(target, rect, state);
        }
    }
    OnDraw(target, rect, state);
    if ((state & ODS_FOCUS) != 0 && (state & ODS_NOFOCUSRECT) == 0 && drawFocus)
        OnDrawFocusRect(target, rect);
}

// Works on its own copy of the face rectangle, so the caller's layout isn't affected. With
// faceTint off the face is filled solid, otherwise faceColor is blended over what the look has
// drawn.
void CLxButton::TintFace(CDC* dc, CRect face, UINT state)
{
    BOOL highlighted = hot || checked || (state & ODS_FOCUS) != 0;
    CLxDrawManager dm(*dc);
    if (!faceTint) {
        COLORREF color = faceColor;
        // Hot, checked or focused faces stand out by a shade: very light colours get darker, since
        // lightening them would hardly show, and others get lighter. While the button is held down
        // under the mouse, the plain colour is used.
        if (highlighted && !(pushed && hot)) {
            color = CLxDrawManager::IsVeryLightColor(faceColor) ? CLxDrawManager::ColorMakeDarker(faceColor, 0.1)
                                                                : CLxDrawManager::ColorMakeLighter(faceColor, 0.3);
        }
        // Staying one pixel inside keeps the outermost line that the look drew.
        face.DeflateRect(1, 1);
        dm.DrawRect(face, color, (COLORREF)-1);
        return;
    }
    int percentage = 50;
    if (highlighted) {
        face.DeflateRect(2, 2);
        percentage = 20;
    } else if (onGlass) {
        face.DeflateRect(1, 1);
    }
    dm.HighlightRect(face, percentage, (COLORREF)-1, 0, faceColor);
}

// Changes box and gap in place, and only above a ratio of 1.5; up to that they stay as they are.
// With ratio 2.0, a 13 x 13 box and a gap of 2 become 24 x 24 (26 less 2) and 4.
BOOL CLxButton::ScaleBoxForFont(double ratio, CSize& box, int& gap)
{
    if (ratio <= 1.5)
        return FALSE;
    box.cx = static_cast<int>(ratio * box.cx) - 2;
    box.cy = static_cast<int>(ratio * box.cy) - 2;
    gap = static_cast<int>(ratio * gap + 0.5);
    return TRUE;
}

// Draws the parent's background and the box, then narrows rect to the part left for image and
// caption. OnDraw relies on this, as it lays out its content in the rectangle it is given.
void CLxButton::DrawBoxPath(CDC* dc, CRect& rect)
{
    g_globalUiData.DrawParentBackground(this, dc);
    CSize box = expandLook ? LxControlLook::GetExpandButtonSize(visualManagerMode)
                           : LxControlLook::GetCheckBoxSize(visualManagerMode);
    int gap = g_globalUtils.ScaleByDPI(expandLook ? 4 : 2);
    BOOL scaled = FALSE;
    double ratio = 1.0;
    // The font handle is tested here as well because this step runs before OnDraw calls
    // SelectFont, which would drop a dead handle. Expand buttons keep their size whatever the
    // font.
    if (font != nullptr && ::GetObjectType(font) == OBJ_FONT && !expandLook) {
        LOGFONT own = {};
        LOGFONT gui = {};
        ::GetObject(font, sizeof(own), &own);
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
        // A zero height, as left by a failed GetObject, would divide by zero. lfHeight is negative
        // for character heights and positive for cell heights, hence fabs: -22 against -11 gives a
        // ratio of 2.0.
        if (gui.lfHeight != 0) {
            ratio = std::fabs(static_cast<double>(own.lfHeight) / gui.lfHeight);
            scaled = ScaleBoxForFont(ratio, box, gap);
        }
    }
    CRect boxRect = rect;
    if (textOnLeft)
        boxRect.left = boxRect.right - box.cx;
    else
        boxRect.right = boxRect.left + box.cx;
    DWORD style = GetStyle();
    // Only multi-line captions follow the vertical style bits, and the box goes with them. For a
    // single line both the box and the text are centred.
    if (style & BS_MULTILINE)
        PlaceVertically(boxRect, box.cy, style);
    else
        PlaceVertically(boxRect, box.cy, BS_VCENTER);

    BOOL enabled = IsWindowEnabled();
    BOOL isHot = hot && enabled;
    // Being pushed isn't enough for the pressed look: the button must be hot as well, so it can
    // show as released while pushed is still set.
    BOOL pressed = pushed && hot && enabled;
    {
        CLxDrawOnGlass glass(onGlass);
        // The scale is handed over separately from the drawing calls and put back to 1.0 after
        // them. Don't return between the two calls, or the scale would not be reset for the next
        // control drawn.
        LxControlLook::SetCheckMarkScale(scaled, scaled ? ratio : 1.0);
        if (isRadio && !isCheckBox) {
            // A pressed radio button already shows its dot, before checked is set.
            BOOL radioChecked = checked || pressed;
            // The Windows theme is tried only outside visualManagerMode. If the themed call
            // returns FALSE, the library's own drawing replaces it.
            if (visualManagerMode
                || !LxControlLook::DrawThemedRadioButton(dc, boxRect, isHot, radioChecked, enabled, pressed))
                LxControlLook::DrawRadioButton(dc, boxRect, radioChecked, isHot, pressed, enabled);
        } else if (!expandLook) {
            // 0 is unchecked, 1 checked and 2 indeterminate. The third state needs checked to be
            // set too: with checked 0 the result is 0 even if indeterminate is TRUE.
            int boxState = !checked ? 0 : (isThreeState && indeterminate ? 2 : 1);
            if (visualManagerMode
                || !LxControlLook::DrawThemedCheckBox(dc, boxRect, isHot, boxState, enabled, pressed))
                LxControlLook::DrawCheckBox(dc, boxRect, boxState, isHot, pressed, enabled);
        } else {
            LxControlLook::DrawExpandButton(dc, boxRect, checked, isHot, pushed && hot, enabled);
        }
        LxControlLook::SetCheckMarkScale(FALSE, 1.0);
    }
    // With rect from 0 to 100, a box 13 wide and a gap of 2, the caption gets 15 to 100. With the
    // text on the left the box takes 87 to 100 and the caption 2 to 85, as the gap is also kept at
    // the outer edge.
    if (textOnLeft) {
        rect.right = boxRect.left - gap;
        rect.left += gap;
    } else {
        rect.left = boxRect.right + gap;
    }
}

void CLxButton::OnFillBackground(CDC* dc, const CRect& rect)
{
    if (transparent)
        g_globalUiData.DrawParentBackground(this, dc);
    else if (faceColor != (COLORREF)-1)
        dc->FillSolidRect(rect, faceColor);
    else
        dc->FillRect(rect, &g_globalUiData.brBtnFace);
    // The shade marks a checked button at rest. It is left out while the button is held down under
    // the mouse, so the two states look different.
    if (checked && shadeChecked && !(pushed && hot)) {
        CLxDrawManager dm(*dc);
        dm.HighlightRect(rect, -1);
    }
}

// Every path takes two pixels off each side, whether or not a line is drawn there, so the caption
// doesn't jump when the border changes on hover. Only the pressed state may shift the content as
// well.
void CLxButton::OnDrawBorder(CDC* dc, CRect& rect, UINT state)
{
    const GlobalUiData& ui = g_globalUiData;
    // Style 3 has no border, and by returning here it also skips the pressed shift below.
    if (borderStyle == 3) {
        rect.DeflateRect(2, 2);
        return;
    }
    // This call already paints the themed button; the result only tells the branches below to
    // leave out their own lines.
    BOOL themed = useWindowsTheme && !noWindowsTheme && LxControlLook::DrawPushButton(dc, rect, this, state);
    // A checked button counts as pressed, so a push-like toggle stays sunken and its caption stays
    // shifted.
    BOOL isPressed = (pushed && hot) || (state & ODS_SELECTED) != 0 || checked;
    if (!isPressed) {
        // Style 1 is flat until the mouse is over it, then gets the outer line alone. Style 0 has
        // both lines at all times, and style 2 gains the inner line when hot.
        if (themed || (borderStyle == 1 && !hot)) {
            rect.DeflateRect(2, 2);
            return;
        }
        dc->Draw3dRect(rect, ui.btnHighlightColor, ui.darkShadowColor);
        rect.DeflateRect(1, 1);
        if (borderStyle == 0 || (borderStyle == 2 && hot))
            dc->Draw3dRect(rect, ui.lightColor, ui.btnShadowColor);
        rect.DeflateRect(1, 1);
        return;
    }
    if (themed) {
        rect.DeflateRect(2, 2);
    } else {
        // The raised border's colours with light and dark swapped, which makes the button look
        // sunken.
        dc->Draw3dRect(rect, ui.darkShadowColor, ui.btnHighlightColor);
        rect.DeflateRect(1, 1);
        if (borderStyle != 1)
            dc->Draw3dRect(rect, ui.btnShadowColor, ui.lightColor);
        rect.DeflateRect(1, 1);
    }
    // Only the left and top edges move, so centred content shifts by half the offset: the default
    // of 2 moves it by 1 pixel. Buttons set to use the Windows theme don't shift, except in high
    // contrast.
    if (!(useWindowsTheme && !noWindowsTheme && !HighContrast())) {
        rect.left += pressedOffset.cx;
        rect.top += pressedOffset.cy;
    }
}

// textArea must come in equal to rect, since only the edges next to the image are changed. Without
// an image it is left alone, and the empty result tells OnDraw to draw none.
CRect CLxButton::LayoutImage(const CString& text, const CRect& rect, CRect& textArea) const
{
    CRect imageArea = rect;
    if (imageSize.cx == 0)
        return CRect();
    const int hm = GetImageHorzMargin();
    const int vm = GetImageVertMargin();
    // Without a caption the image is centred in the whole rectangle, so imageOnTop and
    // imageOnRight make no difference.
    if (!text.IsEmpty()) {
        if (imageOnTop) {
            imageArea.bottom = imageArea.top + imageSize.cy + vm;
            textArea.top = imageArea.bottom;
            textArea.bottom -= vm;
        } else if (imageOnRight) {
            imageArea.left = imageArea.right - (imageSize.cx + hm / 2);
            textArea.right = imageArea.left;
            imageArea.right -= hm / 2;
        } else {
            // With rect.left 0, an image 16 wide and a margin of 10, the image area is 5 to 21 and
            // the text starts at 21. The image fits its area exactly, so the centring below adds
            // nothing across.
            textArea.left = rect.left + imageSize.cx + hm / 2;
            imageArea.left = rect.left + hm / 2;
            imageArea.right = textArea.left;
        }
    }
    int dx = (imageArea.Width() - imageSize.cx) / 2;
    // An image that is too high starts at the top edge and loses its lower part, rather than being
    // cut at both ends.
    int dy = std::max<int>(0, (imageArea.Height() - imageSize.cy) / 2);
    return CRect(CPoint(imageArea.left + dx, imageArea.top + dy), imageSize);
}

// The DC must already have the caption's font selected, because wrapped text is measured here. The
// format returned is used for the caption, its shadow and the note, so all of them line up.
UINT CLxButton::LayoutText(CDC* dc, const CString& text, CRect& textArea) const
{
    const int hm = GetImageHorzMargin();
    const int vm = GetImageVertMargin();
    BOOL drawBox = DrawsBox();
    DWORD style = GetStyle();
    UINT format = DT_END_ELLIPSIS;
    BOOL multiline = (style & BS_MULTILINE) != 0;
    // A box caption on one line needs no side margin, because DrawBoxPath has already left a gap
    // beside the box. A note forces the caption onto one line even with BS_MULTILINE.
    if (drawBox && !(multiline && noteText.IsEmpty())) {
        format |= DT_SINGLELINE | DT_VCENTER;
        if (alignment == ButtonAlignRight)
            format |= DT_RIGHT;
        else if (alignment == ButtonAlignCenter)
            format |= DT_CENTER;
    } else {
        if (multiline && noteText.IsEmpty()) {
            format |= DT_WORDBREAK;
            if (!drawBox)
                textArea.DeflateRect(vm / 2, vm / 2);
            // DT_CALCRECT overwrites the rectangle it is given, so a copy is measured. textArea
            // keeps its full width for the alignment and takes over only the height.
            CRect measured = textArea;
            dc->DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK);
            PlaceVertically(textArea, measured.Height(), style);
        } else if (text.Find(L'\n') < 0 || !noteText.IsEmpty()) {
            format |= DT_SINGLELINE | DT_VCENTER;
        } else {
            // A caption with its own line breaks but without BS_MULTILINE gets neither
            // DT_SINGLELINE nor DT_WORDBREAK: it breaks where the text says so and starts at the
            // top.
            textArea.DeflateRect(0, vm / 2);
        }
        // Wrapped and plain captions alike take the alignment.
        if (alignment == ButtonAlignLeft) {
            if (!drawBox)
                textArea.left += hm / 2;
        } else if (alignment == ButtonAlignRight) {
            format |= DT_RIGHT;
            if (!drawBox)
                textArea.right -= hm / 2;
        } else {
            format |= DT_CENTER;
        }
    }
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        format |= DT_RTLREADING;
    return format;
}

// Picks the colour by rank: hot colour, own text colour, then the look's or the system's. It also
// writes currentTextColor, so OnDraw has to call it before reading that member.
COLORREF CLxButton::DefaultTextColor()
{
    COLORREF color = DrawsBox() && visualManagerMode ? LxControlLook::GetDialogTextColor(GetParent())
                                                     : g_globalUiData.btnTextColor;
    if (textColor != (COLORREF)-1)
        color = textColor;
    // When not hot, the button's own colour replaces what the face drawing may have left in
    // currentTextColor. A hot button without a hot colour keeps the face's choice.
    if (hot && hotTextColor != (COLORREF)-1)
        color = hotTextColor;
    else if (!hot && textColor != (COLORREF)-1)
        currentTextColor = textColor;
    return color;
}

// The order matters: LayoutImage narrows the text area first, and the font is selected before
// LayoutText measures in it. With hidden text the empty caption lets the image centre itself.
void CLxButton::OnDraw(CDC* dc, const CRect& rect, UINT state)
{
    CString text;
    if (textVisible)
        GetWindowText(text);
    CRect textArea = rect;
    CRect imageArea = LayoutImage(text, rect, textArea);
    HGDIOBJ previousFont = SelectFont(dc);
    dc->SetBkMode(TRANSPARENT);
    COLORREF color = DefaultTextColor();
    UINT format = LayoutText(dc, text, textArea);

    // With greyDisabled off, a disabled button keeps its normal text colour and images.
    BOOL disabled = (state & ODS_DISABLED) != 0 && greyDisabled;
    if (disabled) {
        // The light copy, one pixel down and right, has to be drawn before the caption, which then
        // covers most of it and leaves an etched edge.
        if (!onGlass && LxControlLook::IsButtonImageShadowOption() && noteText.IsEmpty()) {
            CRect shadow = textArea;
            shadow.OffsetRect(1, 1);
            dc->SetTextColor(g_globalUiData.btnHighlightColor);
            dc->DrawText(text, shadow, format);
        }
        color = visualManagerMode ? LxControlLook::GetDisabledTextColor() : ::GetSysColor(COLOR_GRAYTEXT);
    } else if (currentTextColor != (COLORREF)-1) {
        color = hot && hotTextColor != (COLORREF)-1 ? hotTextColor : currentTextColor;
    }
    dc->SetTextColor(color);

    // This is done during painting because only now are the font and the room for the text known.
    // The flag is cleared so that the tooltip is set once and not at each paint. A caption that
    // fits, or that isn't a single line, gets no tooltip.
    if (autoTooltipPending) {
        BOOL fits = dc->GetTextExtent(text).cx <= textArea.Width();
        SetTooltip(!fits && (format & DT_SINGLELINE) != 0 ? static_cast<LPCTSTR>(text) : nullptr);
        autoTooltipPending = FALSE;
    }
    OnDrawText(dc, textArea, text, format, state);
    if (!imageArea.IsRectEmpty())
        DrawImage(dc, imageArea, disabled);
    ::SelectObject(dc->GetSafeHdc(), previousFont);
}

// A menu glyph takes precedence over the image strips. Among the strips, the checked set is used
// when the button is checked and that set has an image, otherwise the unchecked set.
void CLxButton::DrawImage(CDC* dc, const CRect& area, BOOL disabled)
{
    if (glyphId >= 0) {
        int glyph = glyphId;
        int variant = glyphVariant;
        if (disabled) {
            // A value of -1 means the normal glyph or variant is kept when disabled. SetMenuImage
            // passes 0 as the default disabled variant, so a disabled glyph switches to variant 0
            // unless the caller gives -1.
            if (glyphIdDisabled != -1)
                glyph = glyphIdDisabled;
            if (glyphVariantDisabled != -1)
                variant = glyphVariantDisabled;
        }
        MenuGlyphImages::Draw(dc, glyph, area.TopLeft(), variant);
        return;
    }
    // Disabled goes before pushed and pushed before hot, and an empty strip falls through to the
    // next. The normal strip is returned even when empty, so the count is checked before drawing.
    auto pick = [&](CLxToolBarImages& dis, CLxToolBarImages& push, CLxToolBarImages& hov,
                    CLxToolBarImages& normal) -> CLxToolBarImages& {
        if (disabled && dis.GetCount() > 0)
            return dis;
        if (pushed && push.GetCount() > 0)
            return push;
        if (hot && hov.GetCount() > 0)
            return hov;
        return normal;
    };
    CLxToolBarImages& checkedSet = pick(imgCheckedDisabled, imgCheckedPushed, imgCheckedHot, imgCheckedNormal);
    CLxToolBarImages& uncheckedSet = pick(imgDisabled, imgPushed, imgHot, imgNormal);
    CLxToolBarImages* strip = nullptr;
    BOOL pale = FALSE;
    CLxToolBarImages* disabledStrip = nullptr;
    if (checked && checkedSet.GetCount() > 0) {
        strip = &checkedSet;
        pale = LxControlLook::UseAlternateImages();
        disabledStrip = &imgCheckedDisabled;
    } else if (uncheckedSet.GetCount() > 0) {
        strip = &uncheckedSet;
        pale = !noPaleImages && LxControlLook::UseAlternateImages();
        disabledStrip = &imgDisabled;
    }
    if (strip == nullptr)
        return;
    ImageDrawState drawState;
    drawState.usePale = pale;
    strip->PrepareDrawImage(drawState);
    // The last argument is TRUE only for a disabled button whose set has no disabled strip; an
    // image made for that state is drawn as it is.
    strip->Draw(dc, area.left, area.top, 0, disabled && disabledStrip->GetCount() == 0);
    strip->EndDrawImage(drawState);
}

void CLxButton::OnDrawText(CDC* dc, const CRect& rect, const CString& text, UINT format, UINT)
{
    COLORREF glassColor = IsWindowEnabled() ? g_globalUiData.barTextColor : g_globalUiData.grayTextColor;
    HGDIOBJ previous = nullptr;
    int textHeight = 0;
    // With a note, the caption becomes a heading: large font, at the top instead of centred. Its
    // height is measured while that font is selected, as the note is placed by it.
    if (!noteText.IsEmpty()) {
        previous = ::SelectObject(dc->GetSafeHdc(), g_globalUiData.largeFont.GetSafeHandle());
        textHeight = dc->GetTextExtent(text).cy;
        format &= ~DT_VCENTER;
    }
    CRect area = rect;
    if (onGlass)
        LxControlLook::DrawTextOnGlass(dc, text, area, format, 6, glassColor);
    else
        dc->DrawText(text, area, format);
    // The button's own font must be back before the note is drawn, since the note uses it.
    if (previous != nullptr)
        ::SelectObject(dc->GetSafeHdc(), previous);
    if (noteText.IsEmpty())
        return;
    CRect noteArea = rect;
    // The note starts below the heading: with top 2, a margin of 5 and a heading 20 high, at 27.
    // DT_SINGLELINE has to go from its format, or DT_WORDBREAK could not wrap it.
    noteArea.top = rect.top + GetImageVertMargin() + textHeight;
    UINT noteFormat = (format & ~DT_SINGLELINE) | DT_WORDBREAK;
    if (onGlass)
        LxControlLook::DrawTextOnGlass(dc, noteText, noteArea, noteFormat, 6, glassColor);
    else
        dc->DrawText(noteText, noteArea, noteFormat);
}

void CLxButton::OnDrawFocusRect(CDC* dc, const CRect& rectGiven)
{
    CRect rect = rectGiven;
    if (!DrawsBox()) {
        if (visualManagerMode && !LxControlLook::IsButtonFocusShown(this))
            return;
        rect.DeflateRect(1, 1);
        if (onGlass) {
            CLxDrawManager dm(*dc);
            dm.DrawFocusRect(rect, RGB(127, 127, 127));
            return;
        }
        if (!(useWindowsTheme && !noWindowsTheme)) {
            // DrawFocusRect inverts the pixels under it, so a frame in the face colour is laid
            // down first to make the dots come out even.
            rect.DeflateRect(1, 1);
            COLORREF frame = faceColor != (COLORREF)-1 ? faceColor : g_globalUiData.btnFaceColor;
            dc->Draw3dRect(rect, frame, frame);
        }
        dc->DrawFocusRect(rect);
        return;
    }
    CRect focus = FocusRectForBox(dc, rect);
    CLxDrawManager dm(*dc);
    dm.DrawFocusRect(focus, visualManagerMode ? g_globalUiData.barTextColor : g_globalUiData.btnTextColor);
}

// Repeats the caption's layout to frame the text rather than the whole button. A change to how
// LayoutText places box captions has to be made here too.
CRect CLxButton::FocusRectForBox(CDC* dc, const CRect& rect)
{
    CString text;
    if (textVisible)
        GetWindowText(text);
    // GetTextExtent would count the mnemonic marks, which DrawText doesn't show, and make the
    // frame too wide.
    text.Remove(L'&');
    HGDIOBJ previous = SelectFont(dc);
    DWORD style = GetStyle();
    CRect focus = rect;
    if ((style & BS_MULTILINE) == 0) {
        CSize extent = dc->GetTextExtent(text);
        int width = extent.cx;
        // The frame takes in the image: text 60 wide, image 16 and margin 10 give 60 + 16 + 5 =
        // 81. Centred in 15 to 115 that is 24 to 105, and 22 to 107 after the inflation.
        if (imageSize.cx > 0)
            width += imageSize.cx + GetImageHorzMargin() / 2;
        if (alignment == ButtonAlignRight)
            focus.left = rect.right - width;
        else if (alignment == ButtonAlignCenter)
            focus.left = rect.left + (rect.Width() - width) / 2;
        focus.right = focus.left + width;
        focus.top = rect.top + (rect.Height() - extent.cy) / 2;
        focus.bottom = focus.top + extent.cy;
        focus.InflateRect(2, 1);
    } else {
        CRect measured = rect;
        dc->DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK);
        PlaceVertically(focus, measured.Height(), style);
        focus.right = focus.left + measured.Width();
        focus.left -= 1;
        // A block at the bottom already ends at the rectangle's edge, so it gets no extra pixel
        // there.
        if ((style & BS_VCENTER) != BS_BOTTOM)
            focus.bottom += 1;
    }
    ::SelectObject(dc->GetSafeHdc(), previous);
    focus.top = std::max<LONG>(focus.top, rect.top);
    focus.bottom = std::min<LONG>(focus.bottom, rect.bottom);
    return focus;
}

// ---- size ----

CSize CLxButton::SizeToContent(BOOL calcOnly)
{
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CClientDC dc(this);
    HGDIOBJ previous = SelectFont(&dc);
    CString text;
    if (textVisible)
        GetWindowText(text);
    const int hm = GetImageHorzMargin();
    const int vm = GetImageVertMargin();
    CRect client;
    GetClientRect(client);
    CSize textSize(0, 0);
    if (!noteText.IsEmpty()) {
        CSize main;
        {
            // The inner block limits the large font to the heading; the note is then measured in
            // the button's own font.
            ObjectSelector fontSelection(dc.GetSafeHdc(), g_globalUiData.largeFont.GetSafeHandle());
            main = dc.GetTextExtent(text);
        }
        CRect noteRect = client;
        dc.DrawText(noteText, noteRect, DT_CALCRECT);
        textSize = CSize(std::max<int>(main.cx, noteRect.Width()), main.cy + noteRect.Height() + vm);
    } else if (text.Find(L'\n') < 0) {
        textSize = text.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(text);
    } else {
        CRect measured = client;
        dc.DrawText(text, measured, DT_CALCRECT);
        textSize = measured.Size();
    }
    CSize size;
    if (!imageOnTop) {
        // The second margin is added only when there is text. Text 60 wide, an image of 16 and a
        // margin of 10 give 96, the image alone 26. A box 13 wide adds another 23 below.
        size.cx = textSize.cx + imageSize.cx + hm + (textSize.cx > 0 ? hm : 0);
        size.cy = std::max<int>(imageSize.cy, textSize.cy) + 2 * vm;
    } else {
        size.cx = std::max<int>(imageSize.cx, textSize.cx) + hm + (textSize.cx > 0 ? hm : 0);
        size.cy = textSize.cy + imageSize.cy + 2 * vm + (textSize.cy > 0 ? vm : 0);
    }
    if (DrawsBox()) {
        CSize box = expandLook ? LxControlLook::GetExpandButtonSize(visualManagerMode)
                               : LxControlLook::GetCheckBoxSize(visualManagerMode);
        size.cx += hm + box.cx;
        size.cy = std::max<int>(box.cy, size.cy);
    }
    ::SelectObject(dc.GetSafeHdc(), previous);
    if (!calcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// ---- images ----

double CLxButton::ImageScale()
{
    return g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
}

void CLxButton::ClearImages()
{
    ClearImageSet(FALSE);
    ClearImageSet(TRUE);
}

// The glyph ids and imageSize are shared by both sets, so clearing either set resets them. The
// loaders therefore clear first and set imageSize afterwards.
void CLxButton::ClearImageSet(BOOL checkedSet)
{
    glyphId = glyphIdDisabled = -1;
    imageSize = CSize(0, 0);
    for (int i = 0; i < 4; ++i)
        ImageStrip(checkedSet, i).Clear();
}

CLxToolBarImages& CLxButton::ImageStrip(BOOL checkedSet, int index)
{
    // The loaders fill their arrays of handles in this same order and use the index for both, so a
    // change here must be made there too.
    CLxToolBarImages* unchecked[4] = {&imgNormal, &imgHot, &imgDisabled, &imgPushed};
    CLxToolBarImages* checkedStrips[4] = {&imgCheckedNormal, &imgCheckedHot, &imgCheckedDisabled, &imgCheckedPushed};
    return *(checkedSet ? checkedStrips : unchecked)[index];
}

void CLxButton::SetImage(UINT normalId, UINT hotId, UINT disabledId, UINT pushedId)
{
    LoadImagesFromIds(normalId, hotId, FALSE, disabledId, pushedId);
}

void CLxButton::SetImage(HICON normal, BOOL autoDestroy, HICON hotIcon, HICON disabled, BOOL alpha, HICON pushedIcon)
{
    LoadImagesFromIcons(normal, autoDestroy, hotIcon, FALSE, disabled, alpha, pushedIcon);
}

void CLxButton::SetImage(HBITMAP normal, BOOL autoDestroy, HBITMAP hotBitmap, BOOL greyTransparency,
                         HBITMAP disabled, HBITMAP pushedBitmap)
{
    LoadImagesFromBitmaps(normal, autoDestroy, hotBitmap, greyTransparency, FALSE, disabled, pushedBitmap);
}

// Tries a PNG resource first, then a plain bitmap. The caller owns the handle and must delete it;
// null means that neither could be loaded.
HBITMAP CLxButton::LoadButtonBitmap(UINT id)
{
    CLxPngImage png;
    if (png.LoadById(id))
        return static_cast<HBITMAP>(png.Detach());
    HINSTANCE module = AfxGetResourceHandle();
    if (module == nullptr)
        return nullptr;
    // LR_CREATEDIBSECTION keeps the resource's own colour depth, which LoadImagesFromBitmaps reads
    // to choose the transparent colour.
    return static_cast<HBITMAP>(::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                             LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
}

void CLxButton::LoadImagesFromIds(UINT normal, UINT hotId, BOOL checkedSet, UINT disabled, UINT pushedId)
{
    ClearImageSet(checkedSet);
    if (normal == 0)
        return;
    HBITMAP bitmaps[4] = {};
    UINT ids[4] = {normal, hotId, disabled, pushedId};
    // An id of 0 or a failed load leaves null, which the bitmap loader skips. The handles were
    // made here, so autoDestroy is TRUE below.
    for (int i = 0; i < 4; ++i)
        bitmaps[i] = ids[i] != 0 ? LoadButtonBitmap(ids[i]) : nullptr;
    LoadImagesFromBitmaps(bitmaps[0], TRUE, bitmaps[1], FALSE, checkedSet, bitmaps[2], bitmaps[3]);
}

namespace {

// A strip's transparent colour; a change drops the faded and shadow copies made with the old one.
void SetTransparentColor(CLxToolBarImages& strip, COLORREF color)
{
    if (strip.GetTransparentColor() == color)
        return;
    strip.SetTransparentColor(color);
    strip.DeleteDerivedImages();
}

} // namespace

void CLxButton::ScaleLoadedStrip(CLxToolBarImages& strip, double scale)
{
    // imagesScaled is set once ScaleImagesForDpi has run. Until then strips keep the size they
    // were loaded with, and that call scales them together.
    if (!imagesScaled || scale == 1.0)
        return;
    strip.ScaleImages(scale);
    imageSize = strip.GetImageSize();
}

void CLxButton::LoadImagesFromBitmaps(HBITMAP normal, BOOL autoDestroy, HBITMAP hotBitmap, BOOL greyTransparency,
                                      BOOL checkedSet, HBITMAP disabled, HBITMAP pushedBitmap)
{
    ClearImageSet(checkedSet);
    HBITMAP given[4] = {normal, hotBitmap, disabled, pushedBitmap};
    // Without a normal image nothing is loaded, even if others are given, but with autoDestroy the
    // others are still deleted below.
    if (normal != nullptr) {
        double scale = ImageScale();
        for (int i = 0; i < 4; ++i) {
            if (given[i] == nullptr)
                continue;
            BITMAP info = {};
            ::GetObject(given[i], sizeof(info), &info);
            // Depths from 9 to 31 bits, such as 16 and 24, treat light grey as transparent. A
            // 32-bit image uses its alpha channel and no transparent colour if layered windows are
            // supported. Anything else uses the button face colour.
            BOOL grey = greyTransparency || (info.bmBitsPixel >= 9 && info.bmBitsPixel <= 31);
            BOOL premultiply = !greyTransparency && info.bmBitsPixel == 32 && g_globalUiData.layeredWindowsSupported;
            if (i == 0)
                imageSize = CSize(info.bmWidth, info.bmHeight);
            if (premultiply)
                PremultiplyAlpha(given[i], TRUE);
            CLxToolBarImages& strip = ImageStrip(checkedSet, i);
            strip.SetImageSize(CSize(info.bmWidth, info.bmHeight));
            SetTransparentColor(strip, grey ? RGB(192, 192, 192)
                                            : (premultiply ? (COLORREF)-1 : g_globalUiData.btnFaceColor));
            strip.AddImage(given[i], TRUE);
            ScaleLoadedStrip(strip, scale);
        }
    }
    // With autoDestroy the button takes over the handles, so the caller must not use them after
    // this call.
    if (autoDestroy) {
        for (HBITMAP bitmap : given)
            if (bitmap != nullptr)
                ::DeleteObject(bitmap);
    }
}

void CLxButton::LoadImagesFromIcons(HICON normal, BOOL autoDestroy, HICON hotIcon, BOOL checkedSet, HICON disabled,
                                    BOOL alpha, HICON pushedIcon)
{
    ClearImageSet(checkedSet);
    HICON given[4] = {normal, hotIcon, disabled, pushedIcon};
    if (normal != nullptr) {
        double scale = ImageScale();
        for (int i = 0; i < 4; ++i) {
            if (given[i] == nullptr)
                continue;
            CSize size(0, 0);
            // An icon whose size can't be read is left out of the set, but is still destroyed
            // below when autoDestroy is set.
            if (!GetIconImageSize(given[i], size, TRUE))
                continue;
            imageSize = size;
            CLxToolBarImages& strip = ImageStrip(checkedSet, i);
            strip.SetImageSize(size);
            if (!alpha)
                SetTransparentColor(strip, g_globalUiData.btnFaceColor);
            strip.AddIcon(given[i], alpha);
            ScaleLoadedStrip(strip, scale);
        }
    }
    if (autoDestroy) {
        for (HICON icon : given)
            if (icon != nullptr)
                ::DestroyIcon(icon);
    }
}

void CLxButton::SetMenuImage(int glyph, int variant, int disabledGlyph, int disabledVariant)
{
    // Clearing must come first, because it resets the glyph ids and imageSize that are set next.
    ClearImages();
    imageSize = MenuGlyphImages::GetImageSize();
    glyphId = glyph;
    glyphVariant = variant;
    glyphIdDisabled = disabledGlyph;
    glyphVariantDisabled = disabledVariant;
}

void CLxButton::ScaleImagesForDpi()
{
    if (imagesScaled)
        return;
    // Set before the early return, so images loaded later are scaled by ScaleLoadedStrip even if
    // there are none yet. The flag also keeps a second call from scaling the strips twice.
    imagesScaled = TRUE;
    double scale = ImageScale();
    if (scale == 1.0 || imgNormal.GetImageWell() == nullptr)
        return;
    for (CLxToolBarImages* strip : {&imgNormal, &imgHot, &imgDisabled, &imgPushed, &imgCheckedNormal, &imgCheckedHot,
                                    &imgCheckedDisabled, &imgCheckedPushed})
        if (strip->GetCount() > 0)
            strip->ScaleImages(scale);
    imageSize = imgNormal.GetImageSize();
}

LRESULT CLxButton::OnSetImage(WPARAM wParam, LPARAM lParam)
{
    // The handle stays with the sender, as autoDestroy is FALSE. A null handle just clears the
    // unchecked set, and other image types are ignored.
    if (wParam == IMAGE_BITMAP)
        LoadImagesFromBitmaps(reinterpret_cast<HBITMAP>(lParam), FALSE, nullptr, TRUE, FALSE, nullptr, nullptr);
    else if (wParam == IMAGE_ICON)
        LoadImagesFromIcons(reinterpret_cast<HICON>(lParam), FALSE, nullptr, FALSE, nullptr, FALSE, nullptr);
    return 0;
}

LRESULT CLxButton::OnGetImage(WPARAM wParam, LPARAM)
{
    // The answer comes from the unchecked normal strip, whatever state the button is showing.
    // Other image types get 0.
    if (wParam == IMAGE_BITMAP)
        return reinterpret_cast<LRESULT>(imgNormal.GetImageWell());
    if (wParam == IMAGE_ICON)
        return reinterpret_cast<LRESULT>(imgNormal.ExtractIcon(0));
    return 0;
}
