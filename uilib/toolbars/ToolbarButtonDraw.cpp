// CLxToolbarButton: measuring, drawing, text and the entry of the customisation command lists.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarButton.h"

#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// ComputeSize, LayOut and DrawLabel all build their gaps from this, so a gap changed in one of
// them has to change in the others or the drawn parts no longer fit the measured size.
int S(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

BOOL HighContrast()
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

CSize ExtraSize(const CLxToolbarButton& button)
{
    return button.HasExtraSize() ? CLxVisualManager::GetInstance()->GetButtonExtraSize() : CSize(0, 0);
}

// Removes the mnemonic: "&&" is protected, single "&" go, the protected ones become "&&" again.
CString StripMnemonicKeepDouble(CString text)
{
    // The pairs go first because Remove takes every "&" it meets. "R&&D &List" becomes "R&&D
    // List"; the pair stays doubled as DrawText shows "&&" as a single "&".
    text.Replace(L"&&", CLxToolbarButton::AmpersandPlaceholder);
    text.Remove(L'&');
    text.Replace(CLxToolbarButton::AmpersandPlaceholder, L"&&");
    return text;
}

// The position of the first single "&" (the mnemonic), or -1.
int MnemonicPosition(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != L'&')
            continue;
        // A pair is a literal ampersand and both characters are stepped over: "R&&D &List" gives
        // 5, not 1. A lone "&" at the very end still counts as a mnemonic.
        if (i + 1 < text.GetLength() && text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// DT_CALCRECT grows the empty rectangle and draws nothing. The result depends on the font selected
// into the DC, which the caller has to do beforehand.
CSize MeasureLabel(CDC* pDC, const CString& label)
{
    CRect rect(0, 0, 0, 0);
    ::DrawText(pDC->m_hAttribDC, label, label.GetLength(), &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.Size();
}

} // namespace

CString CLxToolbarButton::GetLabel() const
{
    CString label = GetDisplayText();
    label.Replace(L"&&", AmpersandPlaceholder);
    label.Remove(L'&');
    label.Replace(AmpersandPlaceholder, L"&");
    return label;
}

// Starts from the default size and adds the text, either along the bar or as a label below the
// image. It leaves m_textSize behind, by which DrawLabel centres a text label, so measuring has to
// come before drawing.
CSize CLxToolbarButton::ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal)
{
    if (!m_visible)
        return CSize(0, 0);
    CSize size = defaultSize;
    // A separator keeps its width in m_imageIndex: 12 gives a width of 12, while 0 or less falls
    // back to S(8). On a vertical bar the index plays no part.
    if (m_nStyle & kButtonSeparator) {
        if (horizontal)
            size.cx = m_imageIndex >= 1 ? m_imageIndex : S(8);
        else
            size.cy = S(8);
        return size;
    }
    const BOOL hasImage = m_showImage && GetImage() >= 0;
    // Without an image the space for it along the bar is dropped and the extra size alone remains;
    // the text extent is added to that further down.
    if (!hasImage) {
        if (horizontal)
            size.cx = ExtraSize(*this).cx;
        else
            size.cy = ExtraSize(*this).cy;
    }
    m_textSize = CSize(0, 0);
    if (m_strText.IsEmpty())
        return size;
    if (m_textLabel && horizontal) {
        // With S(3) = 3, a default of 23 x 22 and a label measured as 40 x 13, m_textSize becomes
        // 46 x 13 and the button max(23, 46) + 12 = 58 wide and 22 + 13 + 1 = 36 high.
        CRect text(0, 0, 3 * defaultSize.cx, defaultSize.cy);
        const CString display = GetDisplayText();
        ::DrawText(pDC->m_hAttribDC, display, display.GetLength(), &text,
                   DT_CALCRECT | DT_CENTER | (WrapText ? DT_WORDBREAK : 0));
        m_textSize = text.Size();
        m_textSize.cx += 2 * S(3);
        size.cx = std::max(size.cx, m_textSize.cx) + 4 * S(3);
        size.cy += m_textSize.cy + 1;
    } else if (m_showText) {
        // The length of the text goes to the height on a vertical bar, where the text runs along
        // the bar. With S(3) = 3, a label 40 wide adds 46 next to an image and 49 without one.
        const int extent = MeasureLabel(pDC, GetLabel()).cx + (hasImage ? 2 : 3) * S(3);
        if (horizontal)
            size.cx += extent;
        else
            size.cy += extent;
    }
    return size;
}

// Highlighting outranks pressed and checked in the choice of the state. During customisation a
// button that is not locked falls back to the regular look, unless an Alt drag is going on.
void CLxToolbarButton::FillBackground(CDC* pDC, const CRect& rect, BOOL highlighted, BOOL alternate)
{
    if (m_noFill)
        return;
    int state = highlighted ? ButtonsIsHighlighted
                            : ((m_nStyle & (kButtonPressed | kButtonChecked)) ? ButtonsIsPressed : ButtonsIsRegular);
    if (CLxToolBar::CustomizeModeActive && !CLxToolBar::AltDragActive && !m_locked)
        state = ButtonsIsRegular;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (alternate)
        look->FillButtonBackgroundAlternate(pDC, this, rect, static_cast<ButtonDrawState>(state));
    else
        look->FillButtonBackground(pDC, this, rect, static_cast<ButtonDrawState>(state));
}

void CLxToolbarButton::DrawImage(CDC* pDC, CLxToolBarImages* images, int x, int y, BOOL shadow, BOOL faded,
                                 BOOL disabled)
{
    // The shadow goes down first, one pixel to the lower right, and the image over it, one pixel
    // to the upper left; in the other order the shadow would cover the image. The faded and
    // disabled looks do not apply here.
    if (shadow) {
        images->Draw(pDC, x + 1, y + 1, GetImage(), FALSE, TRUE);
        images->Draw(pDC, x - 1, y - 1, GetImage());
        return;
    }
    images->Draw(pDC, x, y, GetImage(), disabled, FALSE, faded);
}

// TRUE means the icon is painted and the callers then skip the image list. A user image rules the
// tool icon out before the service is asked.
BOOL CLxToolbarButton::DrawUserToolIcon(CDC* pDC, const CRect& rect) const
{
    return !m_userImage && LxCustomizeDialogServices().DrawUserToolIcon(m_nID, pDC, rect);
}

// Where the parts of a button go: the working rectangle, the image offset and the text offsets.
struct CLxToolbarButton::DrawLayout
{
    // The button's rectangle less half of the extra size on each edge. The image and text offsets
    // count from its top left corner.
    CRect work;
    CSize imageSize;
    CSize label;
    int dx = 0;
    int dy = 0;
    int tx = 0;
    int ty = 0;
    BOOL hasImage = FALSE;
    BOOL hasText = FALSE;
    // FALSE for a text label on a horizontal bar, where the text goes below the image instead of
    // following it along the bar.
    BOOL textBeside = FALSE;
};

CLxToolbarButton::DrawLayout CLxToolbarButton::LayOut(CDC* pDC, const CRect& rect, CLxToolBarImages* images,
                                                      BOOL horizontal) const
{
    DrawLayout layout;
    layout.imageSize = images != nullptr ? images->GetImageSize() : CSize(0, 0);
    const CSize extra = ExtraSize(*this);
    layout.work = rect;
    layout.work.DeflateRect(extra.cx / 2, extra.cy / 2);
    layout.label = MeasureLabel(pDC, GetLabel());
    layout.hasText = m_showText && !m_strText.IsEmpty();
    layout.textBeside = layout.hasText && !(m_textLabel && horizontal);
    layout.hasImage = m_showImage && GetImage() >= 0;
    const int textSpace = layout.textBeside ? layout.label.cx + (layout.hasImage ? 0 : S(3)) : 0;
    CSize area;
    // With the text below, the area is the image plus S(3) above and below, so dy comes out as
    // S(3) and DrawLabel can work out where the image ends.
    if (m_textLabel && horizontal)
        area = CSize(layout.work.Width(), layout.imageSize.cy + 2 * S(3));
    else if (horizontal)
        area = CSize(layout.work.Width() - textSpace, layout.work.Height());
    else
        area = CSize(layout.work.Width(), layout.work.Height() - textSpace);
    // The image is centred in what the text leaves free. With S(3) = 3, a work area of 80 x 22, an
    // image of 16 x 16 and a label 40 wide, the area is 40 x 22, dx is 12 - 3 = 9 and dy is 3.
    layout.dx = (area.cx - layout.imageSize.cx) / 2;
    layout.dy = (area.cy - layout.imageSize.cy) / 2;
    layout.tx = S(3);
    layout.ty = S(3);
    if (layout.textBeside) {
        TEXTMETRIC metrics = {};
        pDC->GetTextMetrics(&metrics);
        if (horizontal) {
            layout.dx -= S(3);
            layout.ty = (area.cy - metrics.tmHeight - 1) / 2;
        } else {
            layout.dy -= S(3);
            layout.tx = (area.cx - metrics.tmHeight + 1) / 2;
        }
    }
    return layout;
}

// Paints from back to front: background, image, text, border. With null images LayOut counts a
// zero image size and the image step is skipped, but the background and the text are still drawn.
void CLxToolbarButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal,
                            BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    m_horizontal = horizontal;
    FillBackground(pDC, rect, highlighted);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    DrawLayout layout = LayOut(pDC, rect, images, horizontal);
    const BOOL pressedOrChecked = (m_nStyle & (kButtonPressed | kButtonChecked)) != 0;
    const BOOL disabledBit = (m_nStyle & kButtonDisabled) != 0;
    const BOOL shadow = highlighted && !customizeMode && !IsDroppedDown() && look->shadowHighlightedImage
                        && !HighContrast() && !pressedOrChecked && !disabledBit;
    // Pressed content moves by one pixel, unless the visual manager marks highlighted images with
    // a shadow. The image and the text offsets move together, so their distance stays the same on
    // a horizontal bar.
    if (pressedOrChecked && !customizeMode && !look->shadowHighlightedImage && look->IsPressedContentShifted()) {
        ++layout.dx;
        ++layout.dy;
        ++layout.ty;
        layout.tx += horizontal ? 1 : -1;
    }
    const int x = layout.work.left + layout.dx;
    const int y = layout.work.top + layout.dy;
    if (layout.hasImage && images != nullptr) {
        const CRect imageRect(CPoint(x, y), layout.imageSize);
        // Customisation ignores the disabled style: the image is greyed only if the button cannot
        // be customised. Outside it, a disabled button that is not pressed takes the other branch,
        // without shadow or fading.
        if ((m_nStyle & kButtonPressed) || !disabledBit || customizeMode) {
            const BOOL disabledLook = customizeMode && !IsCustomizable();
            if (!DrawUserToolIcon(pDC, imageRect))
                DrawImage(pDC, images, x, y, shadow, !highlighted && look->fadeInactiveImage,
                          disabledLook && grayDisabledButtons);
        } else if (!DrawUserToolIcon(pDC, imageRect)) {
            DrawImage(pDC, images, x, y, FALSE, FALSE, grayDisabledButtons);
        }
    }
    if ((m_textLabel && horizontal) || layout.hasText) {
        // Highlighting wins over pressed for the text, as it does for the background; for the
        // border below, pressed or checked wins.
        const int state = highlighted ? ButtonsIsHighlighted : (pressedOrChecked ? ButtonsIsPressed : ButtonsIsRegular);
        DrawLabel(pDC, layout, horizontal, customizeMode, state);
    }
    if (customizeMode || !HasHighlightBorder() || !drawBorder)
        return;
    if (pressedOrChecked)
        look->DrawButtonBorder(pDC, this, rect, ButtonsIsPressed);
    else if (highlighted && !(m_nStyle & (kButtonDisabled | kButtonChecked | kButtonIndeterminate)))
        look->DrawButtonBorder(pDC, this, rect, ButtonsIsHighlighted);
}

void CLxToolbarButton::DrawLabel(CDC* pDC, const DrawLayout& layout, BOOL horizontal, BOOL customizeMode, int state)
{
    const COLORREF color =
        CLxVisualManager::GetInstance()->GetToolbarButtonTextColor(this, static_cast<ButtonDrawState>(state));
    pDC->SetTextColor(color);
    CString text = GetDisplayText();
    const CRect& work = layout.work;
    CRect textRect = work;
    UINT format = DT_SINGLELINE;
    int tx = layout.tx;
    int ty = layout.ty;
    if (layout.textBeside) {
        if (layout.hasImage) {
            const CSize image = layout.imageSize;
            // On a horizontal bar with S(3) = 3 and an image 16 wide, tx goes from 3 to 19 and the
            // text starts 22 from the left of the work area. Large icons push it 2 * S(3) further.
            const int step = (horizontal ? image.cx : image.cy) + (CLxToolBar::LargeIcons ? 2 * S(3) : 0);
            (horizontal ? tx : ty) += step;
            textRect.left = work.left + tx + S(3);
        } else {
            textRect.left = work.left + S(3) + 1;
        }
    } else {
        ty += S(3) + layout.imageSize.cy;
        format = DT_CENTER | (WrapText ? DT_WORDBREAK : 0);
        // Centred by the width from ComputeSize, which already holds the side gaps: a work area
        // from 0 to 58, a width of 46 and tx = 3 give a text rectangle from 9 to 52.
        textRect.left = (work.left + work.right - m_textSize.cx) / 2 + tx;
        textRect.right = (work.left + work.right + m_textSize.cx) / 2;
    }
    const BOOL cues = g_globalUiData.showKeyboardCues[0] || customizeMode;
    textRect.top += ty;
    if (!horizontal) {
        // On a vertical bar the horizontal edges found above are replaced and the text is centred
        // across the bar by its line height; of the offsets only ty remains in use.
        textRect.left = work.CenterPoint().x - layout.label.cy / 2;
        textRect.right = textRect.left + layout.label.cy;
        textRect.top += std::max<int>(0, (work.Height() - layout.label.cx) / 2);
        // For a font turned to run downwards the tops of the letters lie on the right, so the text
        // has to start at the right edge, which the swap puts into left.
        std::swap(textRect.left, textRect.right);
        DrawVerticalText(pDC, text, textRect, layout.label.cy, cues,
                         g_globalUiData.showKeyboardCues[0] && !customizeMode);
        return;
    }
    if (m_textLabel && m_extraSize)
        textRect.OffsetRect(0, ExtraSize(*this).cy / 2);
    if (!cues)
        text = StripMnemonicKeepDouble(text);
    DrawButtonText(pDC, text, textRect, format, color, state);
}

void CLxToolbarButton::DrawVerticalText(CDC* pDC, CString text, CRect rect, int th, BOOL keepMnemonic, BOOL underline)
{
    const UINT format = DT_NOCLIP | DT_SINGLELINE;
    // Taken before the stripping, which removes the marker it looks for.
    const int mnemonic = MnemonicPosition(text);
    if (!keepMnemonic)
        text = StripMnemonicKeepDouble(text);
    if (mnemonic < 0 || !underline) {
        pDC->DrawText(text, rect, format);
        return;
    }
    // The stroke under the mnemonic is drawn by hand from two widths: for "Sa&ve" the position is
    // 2, "Sav" gives the far end and "Sa" the near one. Pairs stay doubled in the plain text, so
    // the position still fits.
    const CString plain = StripMnemonicKeepDouble(text);
    CRect w1(0, 0, 0, 0);
    CRect w0(0, 0, 0, 0);
    pDC->DrawText(plain.Left(mnemonic + 1), w1, DT_CALCRECT | DT_SINGLELINE);
    pDC->DrawText(plain.Left(mnemonic), w0, DT_CALCRECT | DT_SINGLELINE);
    pDC->DrawText(text, rect, format);
    const int x = (rect.left + rect.right) / 2 - th / 2;
    CPen pen(PS_SOLID, 1, pDC->GetTextColor());
    CPen* old = pDC->SelectObject(&pen);
    pDC->MoveTo(x, rect.top + w1.Width());
    pDC->LineTo(x, rect.top + w0.Width());
    pDC->SelectObject(old);
}

void CLxToolbarButton::DrawButtonText(CDC* pDC, const CString& text, CRect rect, UINT format, COLORREF color,
                                      int state)
{
    if (!IsDrawingOnGlass()) {
        pDC->DrawText(text, rect, format);
        return;
    }
    COLORREF glassColor = color;
    // A button with its own text colour keeps it on glass. Others get black, or grey when
    // disabled, and the light variants only in a maximised frame before Windows 7 whose visual
    // manager reports a light arrow.
    if (!HasOwnTextColor()) {
        const BOOL disabled = (m_nStyle & kButtonDisabled) != 0;
        glassColor = disabled ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0);
        CFrameWnd* frame = m_parent != nullptr ? m_parent->GetParentFrame() : nullptr;
        if (frame != nullptr && frame->IsZoomed() && !g_globalUiData.isWin7OrLater
            && CLxVisualManager::GetInstance()->IsButtonArrowLight(this, state))
            glassColor = disabled ? RGB(0xC0, 0xC0, 0xC0) : RGB(255, 255, 255);
    }
    CLxVisualManager::GetInstance()->DrawTextOnGlass(pDC, text, rect, format, 10, glassColor);
}

int CLxToolbarButton::DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected)
{
    // The flag is switched off for the time of the drawing and restored at the end, so a return
    // added in between would leave the button without its text.
    const BOOL savedShowText = m_showText;
    m_showText = FALSE;
    CLxToolBarImages* images = nullptr;
    if (!m_userImage) {
        // Equal counts are the test that an image index means the same picture in both lists;
        // otherwise the menu images are passed over.
        images = CLxToolBar::MenuImages.GetCount() == CLxToolBar::Images.GetCount() ? &CLxToolBar::MenuImages
                                                                                     : &CLxToolBar::Images;
    } else {
        images = CLxToolBar::ScaledUserImages.GetCount() > 0 ? &CLxToolBar::ScaledUserImages : CLxToolBar::UserImages;
    }
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const CSize imageSize = CLxToolBar::GetMenuImageSize();
    const CSize box(imageSize.cx + 6, imageSize.cy + 6);
    const BOOL hasImage = GetImage() >= 0 && images != nullptr;
    CRect textArea = rect;
    if (selected && !look->IsImageFrameless() && hasImage) {
        const CRect boxRect(rect.left, rect.top, rect.left + box.cx, rect.bottom);
        look->FillButtonBackground(pDC, this, boxRect, ButtonsIsHighlighted);
        look->DrawButtonBorder(pDC, this, boxRect, ButtonsIsHighlighted);
        textArea.left = boxRect.right;
    }
    const COLORREF textColor = look->FillButtonTextArea(pDC, textArea, selected);
    if (hasImage && !DrawUserToolIcon(pDC, CRect(rect.TopLeft(), box))) {
        ImageDrawState state;
        const BOOL displayScaled = g_globalUiData.dpiScale != 1.0;
        const BOOL scaled = displayScaled && !CLxToolBar::NoImageScaling;
        const BOOL userSized = m_userImage && images->GetImageSize() != imageSize;
        // A size of (0, 0) leaves the images at their own size, as the centring below also
        // assumes. User images that differ from the menu size are fitted to it even on an unscaled
        // display.
        const CSize drawSize = (scaled || userSized) ? imageSize : CSize(0, 0);
        const BOOL faded = !selected && look->fadeInactiveImage;
        const BOOL shadow = selected && look->shadowHighlightedImage && !HighContrast();
        // On a scaled display whose images keep their size, an image sits in the middle of the image area.
        CSize offset(0, 0);
        if (displayScaled && CLxToolBar::NoImageScaling) {
            const CSize drawn = drawSize.cx > 0 ? drawSize : images->GetImageSize();
            offset = CSize(std::max<LONG>(0, (imageSize.cx - drawn.cx) / 2),
                           std::max<LONG>(0, (imageSize.cy - drawn.cy) / 2));
        }
        // EndDrawImage belongs to a successful PrepareDrawImage and has to stay inside this
        // branch.
        if (images->PrepareDrawImage(state, drawSize, faded)) {
            const int x = rect.left + 3 + offset.cx;
            const int y = rect.top + 3 + offset.cy;
            if (shadow) {
                images->Draw(pDC, x + 1, y + 1, GetImage(), FALSE, TRUE);
                images->Draw(pDC, x - 1, y - 1, GetImage());
            } else {
                images->Draw(pDC, x, y, GetImage(), FALSE, FALSE, faded);
            }
            images->EndDrawImage(state);
        }
    }
    int used = box.cx;
    const CString text = GetDisplayText();
    if (!text.IsEmpty()) {
        CRect textRect = rect;
        textRect.left += 2 + imageSize.cx + 2 * S(4);
        const COLORREF oldColor = pDC->SetTextColor(textColor);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColor);
        // Gives the width used, for the caller's list: an image 16 wide makes a box of 22, and a
        // text of 50 that fits brings the result to 72. A longer text counts no more than the room
        // it has.
        used += std::min<int>(MeasureLabel(pDC, text).cx, textRect.Width());
    }
    m_showText = savedShowText;
    return used;
}
