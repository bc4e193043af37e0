// Labels, check boxes and radio buttons of the ribbon: sizes, drawing and accessibility.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonCheckBox.h"

#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Measures and paints ribbon elements that consist mainly of text, and describes them to
// accessibility clients. Sizing leaves the margin, and for labels the text size, in the element,
// and Draw lays out from these stored values, so sizing has to run first. Check boxes and radio
// buttons share one Draw, which places the mark and leaves its look to the virtual DrawCheck; list
// rows go through DrawListCheck in the same way. Marks and label backgrounds come from the current
// visual manager, and fonts or colours put into the device context are restored before returning.
IMPLEMENT_DYNCREATE(CLxRibbonLabel, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonCheckBox, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonRadioButton, CLxRibbonCheckBox)

// ---- Label ----

CLxRibbonLabel::CLxRibbonLabel(LPCTSTR label, BOOL multiLine)
{
    text = label != nullptr ? label : L"";
    // This flag doubles as the multi-line switch: CalcTextSize and Draw both read it to choose
    // word wrapping.
    layoutModeFixed = multiLine;
}

CFont* CLxRibbonLabel::BoldFont()
{
    // No host keeps a bold face of its own font yet: the global bold font serves.
    return &g_globalUiData.boldFont;
}

void CLxRibbonLabel::CalcTextSize(CDC* pDC)
{
    // The bold look takes precedence over the multi-line flag here and in Draw. The two tests must
    // stay in step, or the text is painted in another layout than the one measured.
    if (BoldLook() || !layoutModeFixed) {
        CFont* old = BoldLook() ? pDC->SelectObject(BoldFont()) : nullptr;
        textSize = CSize(0, 0);
        CLxRibbonButton::CalcTextSize(pDC);
        if (old != nullptr)
            pDC->SelectObject(old);
        return;
    }
    const int reference = parentCategory != nullptr ? parentCategory->GetImageSize(TRUE).cy : 0;
    // Without a category or an image height there is nothing to wrap against, and textSize keeps
    // its earlier value.
    if (reference == 0)
        return;
    CRect measured;
    // Looks for the narrowest wrapping that is at most two image heights tall and not taller than
    // wide. With an image height of 32, a result of 48 x 52 is refused and one of 61 x 39 is
    // taken. If no width passes, the measurement at 190 stands.
    for (int width = 10; width <= 190; width += 10) {
        measured = CRect(0, 0, width, 10000);
        pDC->DrawText(text, measured, DT_CALCRECT | DT_WORDBREAK);
        if (measured.Height() <= 2 * reference && measured.Width() >= measured.Height())
            break;
    }
    // The measured width is stored, not the trial width: DT_CALCRECT narrows the rectangle to the
    // text or widens it for a word that does not fit.
    textSize = CSize(measured.Width(), measured.Height());
}

CSize CLxRibbonLabel::GetIntermediateSize(CDC* pDC)
{
    // Draw uses the same margin later. Normal text of 40 x 13 without extra size gives 44 x 21,
    // bold text of that size 46 x 19.
    margin = BoldLook() ? CSize(3, 3) : CSize(2, 4);
    CalcTextSize(pDC);
    return CSize(textSize.cx + 2 * margin.cx, textSize.cy + 2 * margin.cy + extraSize.cy);
}

void CLxRibbonLabel::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CRect textRect = rect;
    textRect.DeflateRect(margin.cx, 0);
    CFont* oldFont = nullptr;
    // All bits set marks "colour not changed"; no RGB value has its high byte set, so the test at
    // the end cannot mistake a real colour for it.
    COLORREF oldColor = (COLORREF)-1;
    if (BoldLook()) {
        textRect.bottom -= 2;
        const COLORREF color = look->DrawMenuLabel(pDC, rect);
        if (color != (COLORREF)-1)
            oldColor = pDC->SetTextColor(color);
        oldFont = pDC->SelectObject(BoldFont());
    } else {
        look->DrawRibbonLabel(pDC, this, rect, 0, 0, 0);
    }
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (layoutModeFixed && !BoldLook()) {
        format = DT_WORDBREAK | DT_NOPREFIX;
        // DT_VCENTER works only for single lines, so wrapped text is centred by hand: 39 high in
        // 60 gives an inset of 10. The lower bound of 0 keeps text taller than the element from
        // enlarging the rectangle.
        const int inset = std::max<int>(0, (textRect.Height() - textSize.cy) / 2);
        textRect.DeflateRect(0, inset);
    }
    DoDrawText(pDC, text, textRect, format);
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    if (oldColor != (COLORREF)-1)
        pDC->SetTextColor(oldColor);
}

BOOL CLxRibbonLabel::SetAccData(CWnd* host, AccessibilityData& accData)
{
    // Calls the root element class directly, passing over the button, then clears state and action
    // because a label cannot be pressed.
    CLxBaseRibbonElement::SetAccData(host, accData);
    accData.role = ROLE_SYSTEM_STATICTEXT;
    accData.state = 0;
    accData.defaultAction.Empty();
    return TRUE;
}

void CLxRibbonLabel::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxBaseRibbonElement::CopyFrom(source);
    // A source of another class leaves isCaption as it was. The cast only satisfies the macro; the
    // source is not modified.
    if (auto* other = DYNAMIC_DOWNCAST(CLxRibbonLabel, const_cast<CLxBaseRibbonElement*>(&source)))
        isCaption = other->isCaption;
}

// ---- Check box ----

CLxRibbonCheckBox::CLxRibbonCheckBox(UINT commandId, LPCTSTR label) : CLxRibbonButton(commandId, label) {}

// Takes no measurement itself, so textSize must already be set. A 13 x 13 mark with 40 x 13 text
// gives 65 x 19: Draw uses 3 before the mark and 4 after it, which leaves 5 to the right of the
// text.
CSize CLxRibbonCheckBox::GetIntermediateSize(CDC*)
{
    margin = CSize(2, 3);
    const CSize mark = CLxVisualManager::GetInstance()->GetCheckBoxSize();
    return CSize(mark.cx + textSize.cx + margin.cx + 10 + extraSize.cx,
                 std::max<int>(textSize.cy, mark.cy) + 2 * margin.cy + extraSize.cy);
}

void CLxRibbonCheckBox::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    // In a button menu the element is normally painted as an ordinary button; the listed
    // exceptions keep the mark beside the text. The button path leaves lastMarkRect unchanged.
    if (inButtonMenu && !isQuickAccessCopy && !isLargeImage && !(ribbonLookInMenu && menuOwner == nullptr)) {
        CLxRibbonButton::Draw(pDC);
        return;
    }
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const CSize mark = look->GetCheckBoxSize();
    CRect inner = rect;
    inner.DeflateRect(margin);
    lastMarkRect = CRect(CPoint(inner.left + 1, inner.CenterPoint().y - mark.cy / 2), mark);
    DrawCheck(pDC, lastMarkRect);

    COLORREF oldColor = (COLORREF)-1;
    COLORREF glassColor = (COLORREF)-1;
    // Only a disabled element replaces the text colour. The glass colour is kept apart because
    // DoDrawText receives it as an argument, while the other one is set in the device context.
    if (IsDisabled()) {
        const COLORREF color = isQuickAccessCopy ? look->GetRibbonButtonDisabledTextColor(TRUE)
                                                 : look->GetRibbonMenuItemDisabledTextColor(TRUE);
        if (color != (COLORREF)-1)
            oldColor = pDC->SetTextColor(color);
        glassColor = isQuickAccessCopy ? look->GetRibbonButtonDisabledTextColor(TRUE) : look->GetDisabledTextColor();
    }
    CRect textRect = rect;
    textRect.left = lastMarkRect.right + 4;
    const BOOL onGlass = CLxDrawOnGlass::IsDrawingOnGlass();
    DoDrawText(pDC, text, textRect, DT_SINGLELINE | DT_VCENTER, onGlass ? glassColor : (COLORREF)-1);
    if (oldColor != (COLORREF)-1)
        pDC->SetTextColor(oldColor);
    if (IsFocused()) {
        CRect focusRect = textRect;
        focusRect.OffsetRect(-2, 0);
        focusRect.DeflateRect(0, 2);
        if (onGlass) {
            CLxDrawManager dm(*pDC);
            dm.DrawFocusRect(focusRect, RGB(0x7F, 0x7F, 0x7F));
        } else {
            pDC->DrawFocusRect(focusRect);
        }
    }
}

void CLxRibbonCheckBox::DrawCheck(CDC* pDC, CRect markRect)
{
    const BOOL hot = IsHotMark();
    int state = 0;
    // The value 2 is passed on as a state of its own. Otherwise a pressed, hot box already shows
    // the mark before the click has changed checked.
    if (checked == 2)
        state = 2;
    else if (IsChecked() || (IsPressed() && hot))
        state = 1;
    CLxVisualManager::GetInstance()->DrawCheckBox(pDC, markRect, state, hot, IsPressed() && hot, !IsDisabled());
}

void CLxRibbonCheckBox::DrawListCheck(CDC* pDC, CRect markRect, BOOL selected, BOOL highlighted)
{
    CLxVisualManager::GetInstance()->DrawRibbonCheckBox(pDC, this, markRect, selected, highlighted);
}

void CLxRibbonCheckBox::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected,
                                   BOOL highlighted)
{
    // Rows are drawn as enabled whatever the element's state, so the flag is cleared for the call.
    // It must be restored on every way out.
    const BOOL savedDisabled = disabled;
    disabled = FALSE;
    CRect markRect = listRect;
    markRect.right = markRect.left + imageWidth;
    // The mark is the largest centred square in the image column: 24 wide and 18 high gives a side
    // of 18, starting 3 from the left.
    const int side = std::min<int>(markRect.Width(), markRect.Height());
    const CPoint centre = markRect.CenterPoint();
    markRect = CRect(CPoint(centre.x - side / 2, centre.y - side / 2), CSize(side, side));
    DrawListCheck(pDC, markRect, selected, highlighted);
    CRect textRect = listRect;
    textRect.left += imageWidth;
    textRect.DeflateRect(3, 0);
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    disabled = savedDisabled;
}

BOOL CLxRibbonCheckBox::SetAccData(CWnd* host, AccessibilityData& accData)
{
    // The base class fills the structure first; role and action are then overwritten, so the order
    // matters.
    CLxRibbonButton::SetAccData(host, accData);
    accData.role = ROLE_SYSTEM_CHECKBUTTON;
    accData.defaultAction = IsChecked() ? L"Uncheck" : L"Check";
    return TRUE;
}

// ---- Radio button ----

void CLxRibbonRadioButton::DrawCheck(CDC* pDC, CRect markRect)
{
    const BOOL hot = IsHotMark();
    // There is no third state here: checked, or pressed while hot, counts as on.
    const BOOL on = IsChecked() || (IsPressed() && hot);
    CLxVisualManager::GetInstance()->DrawRadioButton(pDC, markRect, on, hot, IsPressed() && hot, !IsDisabled());
}

void CLxRibbonRadioButton::DrawListCheck(CDC* pDC, CRect markRect, BOOL selected, BOOL highlighted)
{
    CLxVisualManager::GetInstance()->DrawRibbonRadioButton(pDC, this, markRect, selected, highlighted);
}

BOOL CLxRibbonRadioButton::SetAccData(CWnd* host, AccessibilityData& accData)
{
    // Keeps the check box's action text and replaces only the role.
    CLxRibbonCheckBox::SetAccData(host, accData);
    accData.role = ROLE_SYSTEM_RADIOBUTTON;
    return TRUE;
}
