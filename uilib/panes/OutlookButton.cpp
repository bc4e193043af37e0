// CLxOutlookButton: sizing to the page's width with a wrapped label, and drawing image, highlight and label.
#include "framework/Pch.h"
#include "uilib/panes/OutlookButton.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/panes/OutlookBarPane.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Sizes and paints a page's button, with the label below the image or, in horizontal layout,
// beside it. SetParentWindow caches the owning page, which then supplies the text colour and
// highlight style and may draw the image itself. ComputeSize stores in textFits whether the label
// fits, and DrawLabel relies on it, so a button has to be measured before it is drawn and again
// after its text changes.
IMPLEMENT_SERIAL(CLxOutlookButton, CLxToolbarButton, 1)

namespace {

constexpr int kOutlookHighlightPercent = 85;

// The extra size the look gives buttons that ask for it, (0, 0) otherwise.
CSize OutlookButtonExtra(const CLxToolbarButton& button)
{
    return button.HasExtraSize() ? CLxVisualManager::GetInstance()->GetButtonExtraSize() : CSize(0, 0);
}

} // namespace

CLxOutlookButton::CLxOutlookButton() = default;

CLxOutlookButton::~CLxOutlookButton() = default;

BOOL CLxOutlookButton::CanBeDroppedOn(CLxToolBar* bar)
{
    return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxOutlookBarPane));
}

// A parent of another class leaves parentPage null, so code that reads it must check first; the
// drawing then falls back to the look's defaults.
void CLxOutlookButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    parentPage = DYNAMIC_DOWNCAST(CLxOutlookBarPane, parent);
}

void CLxOutlookButton::SetImage(int image)
{
    m_imageIndex = image;
}

BOOL CLxOutlookButton::PageHasBackImage() const
{
    return parentPage != nullptr && parentPage->HasBackImage();
}

BOOL CLxOutlookButton::HighlightsOverImage() const
{
    return parentPage != nullptr && parentPage->highlightOverImage;
}

// The page's width limits the label, which wraps at words. With a default size of 100 x 40, an
// image 32 wide and a label wrapped to 70 x 30, the vertical result is 70 wide and 40 + 30 + 10 =
// 80 high. One unbreakable word of 120 is capped at 100 and clears textFits.
CSize CLxOutlookButton::ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal)
{
    const int space = pDC->GetTextExtent(L"   ").cx;
    if (horizontal) {
        CRect text(0, 0, 1, 1);
        const int textHeight = m_showText ? pDC->DrawText(m_strText, text, DT_CALCRECT | DT_WORDBREAK) : 0;
        textFits = text.Width() <= defaultSize.cx;
        return CSize(defaultSize.cx + text.Width() + 10,
                     std::max<int>(std::min<int>(defaultSize.cy, textHeight), imageSize.cy));
    }
    CRect text(0, 0, defaultSize.cx - space, 1);
    const int textHeight = m_showText ? pDC->DrawText(m_strText, text, DT_CALCRECT | DT_WORDBREAK) : 0;
    const int height = defaultSize.cy + textHeight + 10;
    const int w = std::min<int>(defaultSize.cx, text.Width());
    textFits = text.Width() <= defaultSize.cx;
    return CSize(std::max<int>(imageSize.cx + 4, w), height);
}

void CLxOutlookButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal, BOOL customizeMode,
                            BOOL highlighted, BOOL, BOOL)
{
    const BOOL pressed = (m_nStyle & kButtonPressed) != 0;
    // The image moves by one pixel only while the button is held with the pointer on it; the label
    // stays put.
    const CSize shift = !customizeMode && highlighted && pressed ? CSize(1, 1) : CSize(0, 0);
    CRect inner = rect;
    CRect textRect = rect;
    const CSize extra = OutlookButtonExtra(*this);
    // Extra size is taken from both sides: 6 x 4 shrinks the inner area by 4 and 3 pixels per side
    // and lowers the label by 4.
    if (extra != CSize(0, 0)) {
        inner.DeflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
        textRect.OffsetRect(0, extra.cy);
    }
    CRect frame = inner;
    textRect.top += 5;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (images != nullptr && GetImage() >= 0) {
        const CSize size = images->GetImageSize();
        CPoint at = horizontal ? CPoint(inner.left + 5, inner.top + (inner.Height() - size.cy) / 2)
                               : CPoint(inner.left + (inner.Width() - size.cx) / 2, inner.top + 5);
        if (horizontal)
            textRect.left = rect.left + size.cx + 10;
        else
            textRect.top += size.cy + 2;
        // From here the frame surrounds just the image, so highlight and border leave the label
        // out. Without an image it remains the whole inner area.
        frame = CRect(at, size);
        frame.InflateRect(2, 2);
        if (HighlightsOverImage()) {
            if (highlighted && !customizeMode)
                CLxDrawManager(*pDC).HighlightRect(frame, kOutlookHighlightPercent, (COLORREF)-1, 0, (COLORREF)-1);
        } else {
            if (extra != CSize(0, 0))
                frame.InflateRect(extra.cx / 2 - 1, extra.cy / 2 - 1);
            FillBackground(pDC, frame, highlighted);
        }
        // Shifted after the frame is fixed, so the image moves within a border that stands still.
        at += shift;
        // The page gets the first chance to draw the image; the default drawing runs only if it
        // declines or there is no page.
        const BOOL drawn =
            parentPage != nullptr && parentPage->OnDrawButtonImage(pDC, this, images, GetImage(), CRect(at, size));
        if (!drawn)
            images->Draw(pDC, at.x, at.y, GetImage(), (m_nStyle & kButtonDisabled) != 0, FALSE, FALSE, 255);
    } else if (highlighted && !customizeMode && HighlightsOverImage()) {
        CLxDrawManager(*pDC).HighlightRect(frame, kOutlookHighlightPercent, (COLORREF)-1, 0, (COLORREF)-1);
    }
    const BOOL checked = (m_nStyle & kButtonChecked) != 0;
    if (!customizeMode && (highlighted || pressed || checked)) {
        // A checked button keeps the pressed border even without the pointer, while one held with
        // the pointer moved off gets the highlighted border.
        const ButtonDrawState state = (pressed && highlighted) || checked ? ButtonsIsPressed : ButtonsIsHighlighted;
        look->DrawButtonBorder(pDC, this, frame, state);
    }
    if (m_showText && !m_strText.IsEmpty())
        DrawLabel(pDC, textRect, highlighted);
}

void CLxOutlookButton::DrawLabel(CDC* pDC, const CRect& textRect, BOOL highlighted)
{
    const BOOL pressedOrChecked = (m_nStyle & (kButtonPressed | kButtonChecked)) != 0;
    const ButtonDrawState state =
        highlighted ? ButtonsIsHighlighted : (pressedOrChecked ? ButtonsIsPressed : ButtonsIsRegular);
    // The value -1 means no colour chosen yet. A page's textColor of -1, or a disabled button on a
    // page without a back image, therefore falls through to the second choice below.
    COLORREF color = (COLORREF)-1;
    if (m_nStyle & kButtonDisabled)
        color = PageHasBackImage() ? g_globalUiData.grayTextColor : (COLORREF)-1;
    else if (parentPage != nullptr)
        color = parentPage->textColor;
    if (color == (COLORREF)-1)
        color = PageHasBackImage() ? g_globalUiData.windowTextColor
                                   : CLxVisualManager::GetInstance()->GetToolbarButtonTextColor(this, state);
    const COLORREF old = pDC->SetTextColor(color);
    CRect rect = textRect;
    // A label that fits is centred and wrapped; one with a word too wide is drawn from the left
    // and may end in an ellipsis.
    if (textFits) {
        pDC->DrawText(m_strText, rect, DT_CENTER | DT_WORDBREAK);
    } else {
        CString copy = m_strText;
        pDC->DrawText(copy, rect, DT_WORDBREAK | DT_END_ELLIPSIS);
    }
    // The device context is shared with the caller, so its previous text colour is put back.
    pDC->SetTextColor(old);
}
