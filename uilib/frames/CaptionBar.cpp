// CLxCaptionBar: options, layout and painting.
#include "framework/Pch.h"
#include "uilib/frames/CaptionBar.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Lays out and paints a bar with an image, text with link and bold parts, a button and, in
// message-bar mode, a close button. Changes to text, button, icon or mode go through AdjustLayout,
// which has the owner frame lay out its bars and then calls RecalcPlacement. That computes the
// height and lets PlaceElements fill the rectangles from which PaintBar later draws. SplitText has
// to run after each change of the text, because measuring and drawing use its parts. Link
// rectangles come into being during painting, in DrawText.
const UINT LXM_ON_CLICK_CAPTIONBAR_HYPERLINK = ::RegisterWindowMessageW(L"LXM_ON_CLICK_CAPTIONBAR_HYPERLINK");

IMPLEMENT_DYNCREATE(CLxCaptionBar, CLxControlBar)

BEGIN_MESSAGE_MAP(CLxCaptionBar, CLxControlBar)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
    ON_MESSAGE(WM_GETFONT, OnGetFontMessage)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
END_MESSAGE_MAP()

namespace {

int CaptionScaled(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

// The selected font of a DC, put back when the scope ends.
class CaptionFontScope {
public:
    CaptionFontScope(CDC& dc, HFONT font) : hdc(dc.GetSafeHdc()), old(::SelectObject(hdc, font)) {}
    ~CaptionFontScope() { ::SelectObject(hdc, old); }
    // A copy would put the old font back a second time.
    CaptionFontScope(const CaptionFontScope&) = delete;
    CaptionFontScope& operator=(const CaptionFontScope&) = delete;

private:
    // Declared before old, because members are initialized in this order and old is obtained by
    // selecting into hdc.
    HDC hdc;
    HGDIOBJ old;
};

// A link is underlined until the mouse is over it; a hot link uses the bar's own font like plain
// text.
HFONT PartFont(int kind, BOOL hot, HFONT barFont)
{
    if (kind == CLxCaptionBar::PartLink && !hot)
        return static_cast<HFONT>(g_globalUiData.underlineFont.GetSafeHandle());
    if (kind == CLxCaptionBar::PartBold)
        return static_cast<HFONT>(g_globalUiData.boldFont.GetSafeHandle());
    return barFont;
}

} // namespace

CLxCaptionBar::CLxCaptionBar()
    : borderSize(CaptionScaled(4)), margin(CaptionScaled(4)), elementSpacing(CaptionScaled(4))
{
}

CLxCaptionBar::~CLxCaptionBar() = default;

BOOL CLxCaptionBar::Create(CWnd* parent, UINT id, BOOL top)
{
    const DWORD align = top ? 0x2000 : 0x8000;
    // The rectangle can be empty because the frame's layout asks CalcStretchSize for the height.
    if (!CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | align, CRect(0, 0, 0, 0), parent, id, 0))
        return FALSE;
    SetCurrentAlignment(align);
    return TRUE;
}

void CLxCaptionBar::SetText(const CString& message, int alignment)
{
    text = message;
    textAlignment = alignment;
    // Comes before the layout, since MeasureText reads the parts and not just the string.
    SplitText();
    AdjustLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxCaptionBar::SetButton(const CString& label, UINT command, int alignment, BOOL dropDown)
{
    buttonText = label;
    buttonCommand = command;
    buttonAlignment = alignment;
    buttonDropDown = dropDown;
    AdjustLayout();
}

void CLxCaptionBar::EnableButton(BOOL enable)
{
    buttonEnabled = enable;
    // Enabling can change the button's width: room for the drop-down arrow is counted for an
    // enabled button with a command.
    AdjustLayout();
}

void CLxCaptionBar::SetButtonToolTip(const CString& tip, const CString& description)
{
    buttonToolTip = tip;
    buttonDescription = description;
    UpdateToolRects();
}

void CLxCaptionBar::SetIcon(HICON newIcon, int alignment)
{
    icon = newIcon;
    imageAlignment = alignment;
    AdjustLayout();
}

void CLxCaptionBar::SetImageToolTip(const CString& tip, const CString& description)
{
    imageToolTip = tip;
    imageDescription = description;
    UpdateToolRects();
}

void CLxCaptionBar::SetMessageBarMode(BOOL on)
{
    messageBarMode = on;
    // The border strips are non-client area that message-bar mode does without, so the frame must
    // be calculated again before the layout.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AdjustLayout();
}

void CLxCaptionBar::SplitText()
{
    textParts.RemoveAll();
    textPartKinds.RemoveAll();
    int kind = PartPlain;
    CString part;
    // Stores the text collected so far with the kind in force. Empty runs are dropped, and both
    // arrays grow together, so an index fits both.
    auto flush = [&]() {
        if (!part.IsEmpty()) {
            textParts.Add(part);
            textPartKinds.Add(kind);
        }
        part.Empty();
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        const TCHAR ch = text[i];
        if (ch == kLinkMarker || ch == kBoldMarker) {
            flush();
            const int marked = ch == kLinkMarker ? PartLink : PartBold;
            // A marker works as a switch: the same one again returns to plain, the other one
            // changes kind directly. "one", link marker, "two", link marker, "three" gives a plain
            // part, a link and a plain part.
            kind = kind == marked ? PartPlain : marked;
        } else {
            part += ch;
        }
    }
    // Stores what follows the last marker; a kind that was never closed runs to the end of the
    // text.
    flush();
}

HFONT CLxCaptionBar::BarFont() const
{
    // A font that was set for this bar goes before the global ones.
    if (font != nullptr)
        return font;
    const CFont& global = useLargeFont ? g_globalUiData.largeFont : g_globalUiData.regularFont;
    return static_cast<HFONT>(global.GetSafeHandle());
}

void CLxCaptionBar::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CFrameWnd* frame = GetOwnerFrameWnd(this);
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->RecalcLayout(TRUE);
    // Runs after the frame's layout so that the elements are placed in the final client area, and
    // also serves a bar without an owner frame.
    RecalcPlacement();
}

CSize CLxCaptionBar::CalcStretchSize(BOOL, BOOL)
{
    RecalcPlacement();
    // The width is just a very large value, meaning that the bar takes the whole row; the height
    // comes from RecalcPlacement just before.
    return CSize(32767, barHeight);
}

void CLxCaptionBar::ComputeHeight(CDC& dc)
{
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    int textHeight = metrics.tmHeight + CaptionScaled(2);
    CSize imageSize(0, 0);
    if (image.GetCount() > 0)
        imageSize = image.GetImageSize();
    else if (icon != nullptr)
        imageSize = g_globalUtils.GetIconSize(icon);
    const int m = CLxVisualManager::GetInstance()->GetCaptionBarMargin();
    if (fixedHeight == -1) {
        if (!buttonText.IsEmpty() && messageBarMode)
            textHeight += 2 * m;
        // Example without message-bar mode: text 18, image 32, margin 4 and border 4 give 32 + 8 +
        // 4 = 44. In message-bar mode the border does not count, and a button makes the text part
        // higher by two look margins.
        barHeight =
            std::max(textHeight, static_cast<int>(imageSize.cy)) + 2 * margin + (messageBarMode ? 0 : borderSize);
    } else {
        barHeight = fixedHeight;
    }
    // Added to a fixed height as well, so in message-bar mode the bar is higher than fixedHeight
    // by both margins.
    if (messageBarMode)
        barHeight += 2 * m;
}

void CLxCaptionBar::RecalcPlacement()
{
    CClientDC screen(nullptr);
    CaptionFontScope scope(screen, BarFont());
    // Done before the window check, so barHeight is valid even when there is no window to place
    // elements in.
    ComputeHeight(screen);
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    if (client.IsRectEmpty())
        return;
    // PlaceElements fails on an unknown alignment of the button or text; the tool rectangles then
    // stay as they were.
    if (PlaceElements(screen, client))
        UpdateToolRects();
}

// Keeps r at least k inside the left and right bounds, by trimming or, with keepWidth, by
// shifting. With bounds 0 to 100 and k = 4, 90 to 110 becomes 90 to 96, or 76 to 96 with the width
// kept. If both ends stick out, the left one is held and the right may still pass the bound.
void CLxCaptionBar::ClampRect(CRect& r, const CRect& bounds, int k, BOOL keepWidth)
{
    const int width = r.Width();
    BOOL leftMoved = FALSE;
    BOOL rightMoved = FALSE;
    if (r.left < bounds.left + k) {
        r.left = bounds.left + k;
        leftMoved = TRUE;
    }
    if (r.right > bounds.right - k) {
        r.right = bounds.right - k;
        rightMoved = TRUE;
    }
    if (keepWidth && leftMoved)
        r.right = r.left + width;
    else if (keepWidth && rightMoved)
        r.left = r.right - width;
}

// Takes o and the spacing around it out of r horizontally and keeps the part on the side that
// otherOnRight names. With spacing 4, r from 10 to 200 and o from 150 to 180, the blocked range is
// 146 to 184: r ends as 10 to 146 if o is on the right, otherwise as 184 to 200. Empty rectangles
// change nothing.
void CLxCaptionBar::CutRect(CRect& r, const CRect& o, BOOL otherOnRight) const
{
    if (r.IsRectEmpty() || o.IsRectEmpty())
        return;
    CRect big = o;
    big.InflateRect(elementSpacing, elementSpacing);
    if (r.left >= big.left && r.left <= big.right)
        r.left = big.right;
    if (r.right >= big.left && r.right <= big.right)
        r.right = big.left;
    if (r.left >= big.left && r.right <= big.right)
        r.right = r.left;
    if (big.left >= r.left && big.right <= r.right) {
        if (otherOnRight)
            r.right = big.left;
        else
            r.left = big.right;
    }
    // If what is left of r lies wholly on the wrong side of o, there is no room for it and it
    // becomes empty.
    if ((otherOnRight && r.left >= big.right) || (!otherOnRight && r.right <= big.left))
        r.left = r.right;
}

// Places image, button and text in that order. Alignment 1 takes room from the left, 2 from the
// right; 3 is held back until all widths are known, so that centred elements can stand as one
// group. The bar's font must already be selected into dc, as RecalcPlacement does.
BOOL CLxCaptionBar::PlaceElements(CDC& dc, CRect r)
{
    const int m = CLxVisualManager::GetInstance()->GetCaptionBarMargin();
    const BOOL useButtonColor = CLxVisualManager::GetInstance()->UseCaptionBarButtonTextColor();
    if (!messageBarMode) {
        closeRect.SetRectEmpty();
    } else {
        const CSize glyph = MenuGlyphImages::GetImageSize();
        const CSize size(glyph.cx + 2 * CaptionScaled(4), glyph.cy + 2 * CaptionScaled(4));
        int top = r.top + CaptionScaled(4);
        int right = r.right - CaptionScaled(4);
        if (!useButtonColor) {
            top = r.top + std::max<LONG>(0, (r.Height() - size.cy) / 2);
            right = r.right - CaptionScaled(8);
        }
        closeRect = CRect(CPoint(right - size.cx, top), size);
        // The other elements get just the room left of the close button.
        r.right = closeRect.left;
        r.DeflateRect(CaptionScaled(4), CaptionScaled(4));
    }
    int xLeft = r.left + margin;
    int xRight = r.right - margin;
    int xCentre = r.CenterPoint().x;
    const int yCentre = r.CenterPoint().y;
    BOOL imageRightOfText = FALSE;
    BOOL buttonRightOfText = FALSE;
    BOOL imageRightOfButton = FALSE;
    BOOL centreImage = FALSE;
    BOOL centreButton = FALSE;
    BOOL centreText = FALSE;
    BOOL messageLeftButton = FALSE;

    CSize imageSize(0, 0);
    if (icon != nullptr || image.GetCount() > 0) {
        imageSize = image.GetCount() > 0 ? image.GetImageSize() : g_globalUtils.GetIconSize(icon);
        // An image that fits is centred vertically; one as high as the bar or higher starts at the
        // top margin, except in message-bar mode.
        imageRect.top = imageSize.cy < r.Height() || messageBarMode ? yCentre - imageSize.cy / 2 : r.top + margin;
        imageRect.bottom = stretchImage ? r.bottom - margin : imageRect.top + imageSize.cy;
        if (imageAlignment == 1) {
            imageRect.left = xLeft;
            imageRect.right = imageRect.left + imageSize.cx;
            xLeft = imageRect.right + elementSpacing;
        } else if (imageAlignment == 2) {
            imageRect.left = xRight - imageSize.cx;
            imageRect.right = imageRect.left + imageSize.cx;
            xRight = imageRect.left - elementSpacing;
            imageRightOfButton = imageRightOfText = TRUE;
        } else if (imageAlignment == 3) {
            centreImage = TRUE;
            // Each centred element moves the group's start left by half its width. With the centre
            // at 500, an image of 32 and a text of 200 the start is 500 - 16 - 100 = 384; the
            // image then takes 384 to 416 and, with spacing 4, the text begins at 420.
            xCentre -= imageSize.cx / 2;
            imageRightOfButton = buttonAlignment == 1;
            imageRightOfText = textAlignment == 1;
        }
    } else {
        imageRect.SetRectEmpty();
    }

    int buttonWidth = 0;
    if (!buttonText.IsEmpty()) {
        buttonWidth = dc.GetTextExtent(buttonText).cx + 2 * elementSpacing;
        // The padding at both ends and the arrow's room below are taken off again in DrawButton,
        // so the amounts have to agree there.
        if (messageBarMode)
            buttonWidth += 2 * CaptionScaled(10);
        if (buttonCommand != 0 && buttonEnabled && buttonDropDown)
            buttonWidth += CaptionScaled(10);
        buttonRect.top = r.top;
        buttonRect.bottom = r.bottom;
        if (messageBarMode) {
            buttonRect.top += m;
            buttonRect.bottom -= m;
        }
        if (buttonAlignment == 1) {
            if (!messageBarMode || textAlignment != 1) {
                buttonRect.left = xLeft;
                buttonRect.right = buttonRect.left + buttonWidth;
                xLeft = buttonRect.right + elementSpacing;
            } else {
                // In message-bar mode a left button follows left text, so it has to wait until the
                // text's width has been added to xLeft.
                messageLeftButton = TRUE;
                buttonRightOfText = TRUE;
            }
        } else if (buttonAlignment == 2) {
            buttonRect.left = xRight - buttonWidth;
            buttonRect.right = buttonRect.left + buttonWidth;
            xRight = buttonRect.left - elementSpacing;
            buttonRightOfText = TRUE;
        } else if (buttonAlignment == 3) {
            centreButton = TRUE;
            xCentre -= buttonWidth / 2;
            buttonRightOfText = textAlignment == 1;
        } else {
            // The rectangles of elements not yet reached keep their values from the previous
            // layout.
            return FALSE;
        }
    } else {
        buttonRect.SetRectEmpty();
    }

    CSize textSize(0, 0);
    if (!text.IsEmpty()) {
        textSize = MeasureText(&dc, text);
        textRect.top = yCentre - textSize.cy / 2;
        textRect.bottom = textRect.top + textSize.cy;
        if (textAlignment == 1) {
            textRect.left = xLeft;
            xLeft += textSize.cx + 2 * margin;
        } else if (textAlignment == 2) {
            textRect.left = xRight - textSize.cx;
        } else if (textAlignment == 3) {
            centreText = TRUE;
            xCentre -= textSize.cx / 2;
        } else {
            return FALSE;
        }
        if (!centreText) {
            textRect.right = textRect.left + textSize.cx;
            ClampRect(textRect, r, margin, FALSE);
            // textRect keeps the clamped place, while this copy is later cut around the image and
            // the button and is what gets drawn.
            textDrawRect = textRect;
        }
    }

    if (centreImage) {
        imageRect.left = xCentre;
        imageRect.right = imageRect.left + imageSize.cx;
        xCentre = imageRect.right + elementSpacing;
    }
    if (messageLeftButton) {
        buttonRect.left = xLeft;
        buttonRect.right = buttonRect.left + buttonWidth;
        // Long text would push the button out of the bar, so it is moved back to the right margin;
        // the text gives way to it further down.
        if (buttonRect.right + margin > r.right)
            buttonRect.OffsetRect(r.right - margin - buttonRect.right, 0);
    } else if (centreButton) {
        buttonRect.left = xCentre;
        buttonRect.right = buttonRect.left + buttonWidth;
        xCentre = buttonRect.right + elementSpacing;
    }
    if (centreText) {
        textRect.left = xCentre;
        textRect.right = textRect.left + textSize.cx;
        ClampRect(textRect, r, margin, FALSE);
        textDrawRect = textRect;
    }

    if (!imageRect.IsRectEmpty()) {
        ClampRect(imageRect, r, margin, !stretchImage);
        // An image that still sticks out after being shifted does not fit and is hidden, not drawn
        // in part.
        if (imageRect.left < r.left || imageRect.right > r.right)
            imageRect.SetRectEmpty();
    }
    // The copy is cut and clamped to mark the room that the text must avoid; buttonRect itself is
    // never narrowed.
    CRect buttonCopy = buttonRect;
    CutRect(buttonCopy, imageRect, imageRightOfButton);
    ClampRect(buttonCopy, r, margin, FALSE);
    // The button is shown whole or not at all. A button of 100, an image of 32 and margins of 4
    // need 140.
    if (r.Width() < buttonRect.Width() + imageRect.Width() + 2 * margin)
        buttonRect.SetRectEmpty();

    CutRect(textDrawRect, imageRect, imageRightOfText);
    CutRect(textDrawRect, buttonCopy, buttonRightOfText);
    // Compares the room left with the full measured width, so any cut above that costs text counts
    // as truncation.
    textTruncated = textDrawRect.Width() < textSize.cx;
    return TRUE;
}

CSize CLxCaptionBar::MeasureText(CDC* pDC, const CString& message)
{
    if (textParts.GetSize() == 1)
        return pDC->GetTextExtent(message);
    CSize total(0, 0);
    for (INT_PTR i = 0; i < textParts.GetSize(); ++i) {
        const int kind = textPartKinds[i];
        // Bold and underlined text can differ in width from the bar's font, so each part is
        // measured in the font it is drawn with. Widths add up and the highest part gives the
        // height.
        CaptionFontScope scope(*pDC, PartFont(kind, FALSE, BarFont()));
        const CSize part = pDC->GetTextExtent(textParts[i]);
        total.cx += part.cx;
        total.cy = std::max<LONG>(total.cy, part.cy);
    }
    return total;
}

void CLxCaptionBar::PaintBar(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    DrawBackground(&dc, client);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // -1 stands for no colour of the bar's own, and the look supplies one.
    const COLORREF color =
        textColor != (COLORREF)-1 ? textColor : CLxVisualManager::GetInstance()->GetCaptionBarTextColor(this);
    const COLORREF oldColor = dc.SetTextColor(color);
    {
        CaptionFontScope scope(dc, BarFont());
        CRect button = buttonRect;
        // Keeps the first and last pixel rows of the client area free of the button.
        button.top = std::max(button.top, client.top + 1);
        button.bottom = std::min(button.bottom, client.bottom - 1);
        DrawButton(&dc, button, buttonText, buttonEnabled);
        DrawText(&dc, textDrawRect, text);
        if (!imageRect.IsRectEmpty())
            DrawImage(&dc, imageRect);
        if (!closeRect.IsRectEmpty()) {
            CLxVisualManager* look = CLxVisualManager::GetInstance();
            COLORREF glyph =
                look->FillCaptionBarButton(&dc, this, closeRect, closePressed, closeHot, FALSE, FALSE, TRUE);
            // An idle close button in such a look takes the bar's text colour in place of the one
            // that came with the button fill.
            if (messageBarMode && !look->UseCaptionBarButtonTextColor() && !closePressed && !closeHot)
                glyph = dc.GetTextColor();
            look->DrawCaptionBarCloseButton(&dc, this, closeRect, closePressed, closeHot, glyph);
            look->DrawCaptionBarButtonBorder(&dc, this, closeRect, closePressed, closeHot, FALSE, FALSE, TRUE);
        }
    }
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

void CLxCaptionBar::DrawBackground(CDC* pDC, CRect rect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillBarBackground(pDC, this, rect, rect, FALSE);
    if (!messageBarMode)
        return;
    const int m = look->GetCaptionBarMargin();
    CRect inner = rect;
    inner.DeflateRect(m, m);
    // Here the message background ends before the close button; in the other looks it runs on
    // beneath it. closeRect must therefore have been placed before painting.
    if (look->UseCaptionBarButtonTextColor())
        inner.right = closeRect.left - CaptionScaled(4);
    look->FillCaptionBarMessageBackground(pDC, this, inner);
}

void CLxCaptionBar::PaintNonClientArea(CDC* pDC)
{
    // A width of 0 turns both strips into empty rectangles, as message-bar mode has no border.
    const int strip = messageBarMode ? 0 : borderSize;
    CRect window;
    CRect client;
    GetNonClientRects(this, window, client);
    pDC->ExcludeClipRect(client);
    DrawBorder(pDC, CRect(window.left, window.bottom - strip, window.right, window.bottom));
    DrawBorder(pDC, CRect(window.left, window.top, window.right, window.top + strip));
    pDC->SelectClipRgn(nullptr);
}

void CLxCaptionBar::DrawBorder(CDC* pDC, CRect rect)
{
    // Widened by two pixels at each end so that the strip's left and right ends fall outside the
    // bar.
    rect.InflateRect(2, 0);
    CLxVisualManager::GetInstance()->FillCaptionBarBackground(pDC, this, rect, borderColor, flatBorder);
}

void CLxCaptionBar::DrawButton(CDC* pDC, CRect rect, const CString& label, BOOL enabled)
{
    // Without a shown button the rectangle is inverted; the looks' fills and 3-D frames would leave stray pixels
    // at the bar's corner in message-bar mode.
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL pressed = buttonPressed;
    const COLORREF color =
        look->FillCaptionBarButton(pDC, this, rect, pressed, buttonHot, !buttonEnabled, buttonDropDown, FALSE);
    // The same condition under which PlaceElements added room for the arrow.
    const BOOL arrow = buttonCommand != 0 && enabled && buttonDropDown;
    CRect labelRect = rect;
    labelRect.DeflateRect(elementSpacing, 0);
    if (messageBarMode)
        labelRect.DeflateRect(CaptionScaled(10), 0);
    if (arrow)
        labelRect.right -= CaptionScaled(10);
    // -1 means that the look has no colour for the label, and the one already selected stays.
    const COLORREF oldColor = color != (COLORREF)-1 ? pDC->SetTextColor(color) : pDC->GetTextColor();
    pDC->DrawText(label, labelRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(oldColor);
    // Without a command, or when disabled, the label stands alone, with neither arrow nor border.
    if (buttonCommand == 0 || !enabled)
        return;
    if (buttonDropDown) {
        // The arrow is centred between the label and the button's right edge.
        CRect box(labelRect.right, rect.CenterPoint().y - CaptionScaled(10) / 2, rect.right, 0);
        box.bottom = box.top + CaptionScaled(10);
        const int cx = box.CenterPoint().x;
        // Shrinks the box by a third twice. A height of 10 becomes 10 - 2 * 3 = 4 and then 4 - 2 *
        // 1 = 2, so the triangle reaches 3 pixels to either side of the centre and points down.
        const int third = box.Height() / 3;
        box.DeflateRect(0, third);
        const int thirdAgain = box.Height() / 3;
        box.DeflateRect(thirdAgain, thirdAgain);
        const int h = box.Height();
        POINT points[3] = {{cx - h - 1, box.top}, {cx + h + 1, box.top}, {cx, box.bottom + 1}};
        COLORREF arrowColor = color != (COLORREF)-1 ? color : pDC->GetTextColor();
        if (g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite)
            arrowColor = g_globalUiData.windowTextColor;
        CBrush brush(arrowColor);
        HGDIOBJ oldBrush = ::SelectObject(pDC->GetSafeHdc(), brush.GetSafeHandle());
        // Without a pen the outline adds no pixels to so small a shape.
        HGDIOBJ oldPen = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(NULL_PEN));
        const int oldFill = ::SetPolyFillMode(pDC->GetSafeHdc(), WINDING);
        ::Polygon(pDC->GetSafeHdc(), points, 3);
        ::SetPolyFillMode(pDC->GetSafeHdc(), oldFill);
        ::SelectObject(pDC->GetSafeHdc(), oldPen);
        ::SelectObject(pDC->GetSafeHdc(), oldBrush);
    }
    look->DrawCaptionBarButtonBorder(pDC, this, rect, pressed, buttonHot, !buttonEnabled, buttonDropDown, FALSE);
}

void CLxCaptionBar::DrawText(CDC* pDC, CRect rect, const CString& message)
{
    // Rebuilt with each painting, so the rectangles match the text as it was last drawn.
    linkRects.RemoveAll();
    constexpr UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (textParts.GetSize() == 1) {
        pDC->DrawText(message, rect, flags);
        return;
    }
    int x = rect.left;
    int ordinal = 0;
    for (INT_PTR i = 0; i < textParts.GetSize(); ++i) {
        const CString& part = textParts[i];
        if (part.IsEmpty())
            continue;
        const int kind = textPartKinds[i];
        // ordinal counts links, not parts: in plain, link, bold, link the links are 0 and 1, and
        // hotLink is compared with that number.
        CaptionFontScope scope(*pDC, PartFont(kind, kind == PartLink && ordinal == hotLink, BarFont()));
        const int width = pDC->GetTextExtent(part).cx;
        // Each part may use all the room up to the right end, so the ellipsis appears in the part
        // that overflows; parts starting beyond the end are not drawn.
        CRect partRect(x, rect.top, rect.right, rect.bottom);
        if (partRect.left < partRect.right)
            pDC->DrawText(part, partRect, flags);
        if (kind == PartLink) {
            // Added even for a link that was not drawn, so that the index in linkRects stays equal
            // to the link's ordinal.
            linkRects.Add(CRect(x, rect.top, x + width, rect.bottom));
            ++ordinal;
        }
        x += width;
    }
}

void CLxCaptionBar::DrawImage(CDC* pDC, CRect rect)
{
    if (icon != nullptr) {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, icon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
        return;
    }
    ImageDrawState state;
    const CSize size = stretchImage ? rect.Size() : imageRect.Size();
    // EndDrawImage gets the state that PrepareDrawImage filled and is called just when that
    // succeeded.
    if (image.PrepareDrawImage(state, size)) {
        image.Draw(pDC, rect.left, rect.top, 0);
        image.EndDrawImage(state);
    }
}
