// CLxRibbonSlider and CLxRibbonProgressBar: sizes, layout, input and drawing through the visual manager.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonSlider.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Shows a position within a range, as a slider the user can move and as a progress bar that is
// only displayed. For the slider, OnBeforeLayout cuts the element's rectangle into label, zoom
// buttons and channel, and UpdateThumbRect places the thumb from the position; hit testing and
// drawing rely on these rectangles, so layout must come first. Mouse, auto-repeat and keys go
// through MoveBy, which sets the position and then sends the command. SetPos alone sends no
// command, but it carries the value to the other sliders of the same command.
IMPLEMENT_DYNCREATE(CLxRibbonSlider, CLxBaseRibbonElement)
IMPLEMENT_DYNCREATE(CLxRibbonProgressBar, CLxBaseRibbonElement)

namespace {

double SliderDpiFactor()
{
    return g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
}

int SliderRound(double value)
{
    // Adding a half before the cut rounds values from zero up to the nearest integer: 22.5 gives
    // 23, 22.4 gives 22.
    return static_cast<int>(value + 0.5);
}

// A size of 96 DPI scaled by the factor when it is above 1.0.
int SliderScaled(int value)
{
    const double factor = SliderDpiFactor();
    // A factor below 1.0 does not shrink the size: 18 stays 18 there and becomes 27 at 1.5.
    return factor > 1.0 ? SliderRound(value * factor) : value;
}

// The text drawn by the element, without mnemonics processing.
CSize SliderTextExtent(CDC* pDC, const CString& text)
{
    // Measures with the font now selected into the device context, so the caller must have
    // selected the one it draws with.
    return text.IsEmpty() || pDC == nullptr ? CSize(0, 0) : pDC->GetTextExtent(text);
}

// The base data with a slider's or progress bar's role and its position as the value.
void SetPositionAccData(CLxBaseRibbonElement& element, CWnd* host, AccessibilityData& accData, int role, int value)
{
    // The qualified call bypasses virtual dispatch. The SetAccData overrides call this helper, so
    // a virtual call would come back here without end.
    element.CLxBaseRibbonElement::SetAccData(host, accData);
    accData.role = role;
    accData.defaultAction.Empty();
    accData.state = 0;
    accData.value.Format(L"%d", value);
}

// The label of a customise-list row, between the image column and the box at the row's right end.
void DrawListLabel(CDC* pDC, const CString& label, int imageWidth, const CRect& listRect, int boxLeft)
{
    CRect textRect = listRect;
    textRect.left += imageWidth;
    textRect.right = boxLeft;
    textRect.DeflateRect(3, 0);
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

} // namespace

// ---- Slider ----

CLxRibbonSlider::CLxRibbonSlider(UINT commandId, int length, DWORD sliderStyle) : width(length), style(sliderStyle)
{
    id = commandId;
}

CSize CLxRibbonSlider::GetRegularSize(CDC* pDC)
{
    const double factor = SliderDpiFactor();
    if (!IsVertical()) {
        // Thickness and the square zoom buttons scale with the DPI factor, the length does not: at
        // 1.5 a length of 100 with buttons gives 100 + 2 * 27 = 154 by 27.
        const int thickness = SliderScaled(18);
        // A slider with the vertical style bit gets here only as a quick access copy, which lies
        // flat and takes a fixed length of 50 instead of its width.
        int length = (style & 0x2) != 0 ? 50 : width;
        if (hasZoomButtons)
            length += 2 * thickness;
        return CSize(length, thickness);
    }
    int height = width;
    int across = width > 18 ? width : 18;
    // A vertical slider is at least as wide as its label, so the text under the channel is not cut
    // off.
    if (!text.IsEmpty())
        across = std::max<int>(across, SliderTextExtent(pDC, text).cx);
    int button = 18;
    if (factor > 1.0) {
        across = SliderRound(across * factor);
        button = SliderRound(18 * factor);
    }
    if (hasZoomButtons)
        height += 2 * button;
    return CSize(across, height);
}

void CLxRibbonSlider::OnBeforeLayout(CDC* pDC)
{
    CLxBaseRibbonElement::OnBeforeLayout(pDC);
    // All part rectangles are emptied before the early return, so an element without space keeps
    // no old parts that HitTestPart could still find.
    zoomOutRect.SetRectEmpty();
    zoomInRect.SetRectEmpty();
    thumbRect.SetRectEmpty();
    labelRect.SetRectEmpty();
    // The channel starts as the whole rectangle and is then narrowed by the label, the buttons and
    // half a thumb at each end, in that order.
    channelRect = rect;
    if (rect.IsRectEmpty())
        return;
    const BOOL vertical = IsVertical();
    if (vertical && !text.IsEmpty()) {
        labelRect = rect;
        // The label takes its height from the bottom before the buttons are placed, so they stack
        // above the text and not over it.
        labelRect.top = rect.bottom - SliderTextExtent(pDC, text).cy;
        channelRect.bottom = labelRect.top;
    }
    if (hasZoomButtons) {
        if (vertical) {
            const int button = SliderRound(18 * SliderDpiFactor());
            zoomOutRect = channelRect;
            zoomOutRect.bottom = zoomOutRect.top + button;
            zoomInRect = channelRect;
            zoomInRect.top = zoomInRect.bottom - button;
            channelRect.top = zoomOutRect.bottom;
            channelRect.bottom = zoomInRect.top;
        } else {
            // The buttons are squares with the channel's height as their side, which matches the
            // two thicknesses GetRegularSize adds to the length.
            const int side = channelRect.Height();
            zoomOutRect = channelRect;
            zoomOutRect.right = zoomOutRect.left + side;
            zoomInRect = channelRect;
            zoomInRect.left = zoomInRect.right - side;
            channelRect.left = zoomOutRect.right;
            channelRect.right = zoomInRect.left;
        }
    }
    // Half a thumb is kept free at both ends, because the thumb is centred on its position and
    // would otherwise stick out at the ends of the range. At 96 DPI this is 5 pixels, at a factor
    // of 1.5 it is 15 / 2 = 7.
    const int half = SliderScaled(10) / 2;
    if (vertical)
        channelRect.DeflateRect(0, half);
    else
        channelRect.DeflateRect(half, 0);
    UpdateThumbRect();
}

void CLxRibbonSlider::UpdateThumbRect()
{
    thumbRect.SetRectEmpty();
    // An empty or reversed range leaves the thumb rectangle empty, which also keeps the division
    // below from dividing by zero.
    if (rangeMax <= rangeMin || rect.IsRectEmpty())
        return;
    const BOOL vertical = IsVertical();
    const BOOL scaled = SliderDpiFactor() > 1.0;
    const double factor = SliderDpiFactor();
    const double perUnit =
        static_cast<double>(vertical ? channelRect.Height() : channelRect.Width()) / (rangeMax - rangeMin);
    // The offset is the distance in pixels from the channel's start to the thumb's centre. With a
    // channel of 200 pixels, a range of 0 to 100 and position 25 it is 50, so a thumb of 10 runs
    // from 45 to 55.
    const int offset = SliderRound((position - rangeMin) * perUnit);
    thumbRect = channelRect;
    if (vertical) {
        // A scaled thumb is one pixel thicker than the rounded size: at 1.5 it is 15 + 1 = 16.
        const int thickness = scaled ? SliderRound(10 * factor) + 1 : 10;
        const int length = scaled ? SliderRound(18 * factor) : 18;
        if (length < channelRect.Width()) {
            thumbRect.left = channelRect.CenterPoint().x - length / 2;
            thumbRect.right = thumbRect.left + length;
        }
        if (scaled)
            thumbRect.DeflateRect(2, 0);
        // Vertical positions grow upwards, so the offset is taken from the channel's bottom. An
        // offset of 50 and a thickness of 10 put the thumb between 45 and 55 pixels above it.
        thumbRect.bottom = channelRect.bottom - (offset - thickness / 2);
        thumbRect.top = thumbRect.bottom - thickness;
    } else {
        const int thickness = scaled ? SliderRound(10 * factor) + 1 : 10;
        if (scaled)
            thumbRect.DeflateRect(0, 2);
        thumbRect.left = channelRect.left + offset - thickness / 2;
        thumbRect.right = thumbRect.left + thickness;
    }
}

void CLxRibbonSlider::SetPos(int value, BOOL redraw)
{
    // std::clamp needs a lower bound that is not above the upper one. The inner maximum ensures
    // this, and a reversed range yields rangeMin.
    position = std::clamp(value, rangeMin, std::max(rangeMin, rangeMax));
    UpdateThumbRect();
    if (!isSyncing) {
        // The other sliders of the same command follow, each told not to pass it on again.
        CLxRibbonElementArray same;
        CLxRibbonBar::GetSameCommandElements(this, same);
        for (INT_PTR i = 0; i < same.GetSize(); i++) {
            auto* other = DYNAMIC_DOWNCAST(CLxRibbonSlider, same[i]);
            if (other == nullptr || other == this)
                continue;
            // The flag is set on the other slider, whose SetPos then skips this block; without it
            // two sliders would call each other endlessly. It gets the value as passed in, not the
            // clamped one, and clamps it to its own range.
            other->isSyncing = TRUE;
            other->SetPos(value, TRUE);
            other->isSyncing = FALSE;
        }
    }
    if (redraw)
        Redraw();
}

int CLxRibbonSlider::HitTestPart(CPoint point)
{
    if (IsDisabled())
        return PartNone;
    // The thumb lies within the channel's length, so it must be tested first or a press on it
    // would count as a press on the channel.
    if (thumbRect.PtInRect(point))
        return PartThumb;
    if (channelRect.PtInRect(point))
        return PartChannel;
    if (zoomOutRect.PtInRect(point))
        return PartZoomOut;
    if (zoomInRect.PtInRect(point))
        return PartZoomIn;
    return PartNone;
}

int CLxRibbonSlider::GetPosFromPoint(CPoint point)
{
    if (rangeMax <= rangeMin || rect.IsRectEmpty())
        return rangeMin;
    const BOOL vertical = IsVertical();
    const double perUnit =
        static_cast<double>(vertical ? channelRect.Height() : channelRect.Width()) / (rangeMax - rangeMin);
    // A channel without length, as in a very small element, has no pixels per unit to divide by.
    if (perUnit <= 0.0)
        return rangeMin;
    const double along = vertical ? channelRect.bottom - point.y : point.x - channelRect.left;
    // The fraction is cut off: at 2 pixels per unit, 51 pixels along the channel give 25. A point
    // 20 pixels before the channel gives 10 below rangeMin; SetPos does the clamping.
    return rangeMin + static_cast<int>(along / perUnit);
}

void CLxRibbonSlider::NotifyPosChanged()
{
    if (!LxIsRibbonCommand(id))
        return;
    CWnd* owner = GetOwnerBarWnd();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    // SendMessage returns only after the handler has run. The message carries just the command id,
    // so a handler has to read the position from the element.
    if (CWnd* parent = owner->GetParent())
        parent->SendMessage(WM_COMMAND, id, 0);
}

void CLxRibbonSlider::MoveBy(int value)
{
    // The position is set before the command goes out, so the handler sees the new value. The
    // command is sent even when clamping leaves the position unchanged; OnMouseMove and
    // OnProcessKey compare values before they call.
    SetPos(value, TRUE);
    NotifyPosChanged();
}

void CLxRibbonSlider::OnLButtonDown(CPoint point)
{
    CLxBaseRibbonElement::OnLButtonDown(point);
    if (IsDisabled())
        return;
    // The part under the press is remembered, because drag, auto-repeat and release act on where
    // the press began and not on where the pointer is now.
    pressedPart = HitTestPart(point);
    Redraw();
}

void CLxRibbonSlider::OnMouseMove(CPoint point)
{
    if (IsDisabled())
        return;
    CLxBaseRibbonElement::OnMouseMove(point);
    const int part = HitTestPart(point);
    if (part != hotPart) {
        hotPart = part;
        Redraw();
    }
    // A drag goes on while the pointer is off the thumb, since only the pressed part counts.
    // Comparing first saves a command for moves that stay within the same unit.
    if (pressed && pressedPart == PartThumb) {
        const int value = GetPosFromPoint(point);
        if (value != position)
            MoveBy(value);
    }
}

void CLxRibbonSlider::OnLButtonUp(CPoint point)
{
    // A release on another part than the pressed one does nothing, so the user can back out of a
    // press by moving away.
    if (pressedPart != hotPart || IsDisabled())
        return;
    switch (pressedPart) {
    case PartZoomIn: MoveBy(position + pageSize); break;
    case PartZoomOut: MoveBy(position - pageSize); break;
    // Thumb and channel both take the position under the pointer, so a click in the channel jumps
    // straight there.
    default: MoveBy(GetPosFromPoint(point)); break;
    }
}

BOOL CLxRibbonSlider::OnAutoRepeat()
{
    if (IsDisabled())
        return FALSE;
    // Only the zoom buttons repeat, the same parts for which IsAutoRepeat answers TRUE. Each
    // repeat moves by a full page and sends the command.
    if (pressedPart == PartZoomIn)
        MoveBy(position + pageSize);
    else if (pressedPart == PartZoomOut)
        MoveBy(position - pageSize);
    return TRUE;
}

BOOL CLxRibbonSlider::OnProcessKey(UINT key)
{
    const BOOL vertical = IsVertical();
    int value = position;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        // Arrow keys across the slider's direction are reported as not handled, which leaves them
        // to the caller.
        if (vertical)
            return FALSE;
        value += key == VK_RIGHT ? 1 : -1;
        break;
    case VK_UP:
    case VK_DOWN:
        if (!vertical)
            return FALSE;
        value += key == VK_UP ? 1 : -1;
        break;
    case VK_SUBTRACT:
    case VK_PRIOR:
        // Page Up works on any slider, but the minus key of the number pad only on one that shows
        // zoom buttons.
        if (key == VK_SUBTRACT && !hasZoomButtons)
            return FALSE;
        // Page Up moves up or left on the screen. From 50 with a page of 10 it leads to 60 on a
        // vertical slider, whose values grow upwards, and to 40 on a horizontal one.
        value += vertical ? pageSize : -pageSize;
        break;
    case VK_ADD:
    case VK_NEXT:
        if (key == VK_ADD && !hasZoomButtons)
            return FALSE;
        value += vertical ? -pageSize : pageSize;
        break;
    case VK_HOME: value = vertical ? rangeMax : rangeMin; break;
    case VK_END: value = vertical ? rangeMin : rangeMax; break;
    default: return FALSE;
    }
    // Clamping before the comparison means that a key pressed at the end of the range counts as
    // handled but sends no command: 95 plus a page of 10 becomes 100, and the next press changes
    // nothing.
    value = std::clamp(value, rangeMin, std::max(rangeMin, rangeMax));
    if (value != position && !IsDisabled())
        MoveBy(value);
    return TRUE;
}

void CLxRibbonSlider::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL off = IsDisabled();
    if (hasZoomButtons) {
        // hotPart and pressedPart keep their last values after the pointer leaves or the button is
        // released, so each is combined with the element's own highlighted or pressed state.
        look->DrawSliderStepButton(pDC, this, zoomOutRect, TRUE, IsHighlighted() && hotPart == PartZoomOut,
                                   IsPressed() && pressedPart == PartZoomOut, off);
        look->DrawSliderStepButton(pDC, this, zoomInRect, FALSE, IsHighlighted() && hotPart == PartZoomIn,
                                   IsPressed() && pressedPart == PartZoomIn, off);
    }
    // Only this copy is thinned to a 2-pixel groove. channelRect keeps its full breadth and stays
    // easy to hit.
    CRect track = channelRect;
    if (IsVertical()) {
        track.left = channelRect.CenterPoint().x - 1;
        track.right = track.left + 2;
    } else {
        track.top = channelRect.CenterPoint().y - 1;
        track.bottom = track.top + 2;
    }
    look->DrawRibbonSliderChannel(pDC, this, track);
    const BOOL hot = (IsHighlighted() && (hotPart == PartThumb || hotPart == PartChannel)) || IsFocused();
    look->DrawRibbonSliderThumb(pDC, this, thumbRect, hot, IsPressed() && pressedPart == PartThumb, off);
    if (!labelRect.IsRectEmpty() && !text.IsEmpty())
        DoDrawText(pDC, text, labelRect, DT_SINGLELINE | DT_CENTER);
}

void CLxRibbonSlider::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL, BOOL)
{
    const BOOL savedDisabled = disabled;
    // The visual manager gets this element, so the flag is cleared while the sample is drawn and
    // put back at the end. The sample shows a fixed thumb, not the current position.
    disabled = FALSE;
    const BOOL vertical = IsVertical();
    CRect box = listRect;
    box.left = box.right - (vertical ? 20 : 2 * listRect.Height());
    DrawListLabel(pDC, label, imageWidth, listRect, box.left);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const CPoint centre = box.CenterPoint();
    CRect track = box;
    CRect thumb = box;
    if (vertical) {
        track.left = centre.x - 1;
        track.right = track.left + 2;
        thumb.top = centre.y - 2;
        thumb.bottom = (thumb.top + box.bottom) / 2 + 3;
        thumb.DeflateRect(1, 0);
    } else {
        track.top = centre.y - 1;
        track.bottom = track.top + 2;
        thumb.left = centre.x - 2;
        // The thumb runs from just before the centre to about halfway to the box's right end: for
        // a box from 100 to 140 it starts at 118 and ends at (118 + 140) / 2 + 2 = 131.
        thumb.right = (thumb.left + box.right) / 2 + 2;
        thumb.DeflateRect(0, 1);
    }
    look->DrawRibbonSliderChannel(pDC, this, track);
    look->DrawRibbonSliderThumb(pDC, this, thumb, FALSE, FALSE, FALSE);
    disabled = savedDisabled;
}

BOOL CLxRibbonSlider::SetAccData(CWnd* host, AccessibilityData& accData)
{
    SetPositionAccData(*this, host, accData, ROLE_SYSTEM_SLIDER, position);
    return TRUE;
}

void CLxRibbonSlider::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxBaseRibbonElement::CopyFrom(source);
    // Range, position and look come from a source slider only. Part rectangles are not copied,
    // because the copy gets its own at its next layout.
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonSlider, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    rangeMin = other->rangeMin;
    rangeMax = other->rangeMax;
    position = other->position;
    hasZoomButtons = other->hasZoomButtons;
    width = other->width;
    style = other->style;
}

// ---- Progress bar ----

CLxRibbonProgressBar::CLxRibbonProgressBar(UINT commandId, int barWidth, int barHeight, BOOL vertical)
    : width(barWidth), height(barHeight), isVertical(vertical)
{
    id = commandId;
}

CSize CLxRibbonProgressBar::GetRegularSize(CDC*)
{
    // A vertical bar lies flat on the quick access toolbar, so its sides change places: 22 by 100
    // becomes 100 by 22.
    const BOOL lying = isVertical && isQuickAccessCopy;
    CSize size = lying ? CSize(height, width) : CSize(width, height);
    if (SliderDpiFactor() != 1.0) {
        // Only the thickness grows, by half of its scaled growth.
        LONG& thickness = isVertical && !lying ? size.cx : size.cy;
        const LONG scaled = g_globalUtils.ScaleByDPI(static_cast<int>(thickness));
        // A thickness of 22 that scales to 33 becomes 33 - 11 / 2 = 28. The reference writes the
        // result straight into size.
        thickness = scaled - (scaled - thickness) / 2;
    }
    return size;
}

void CLxRibbonProgressBar::SetPos(int value, BOOL redraw)
{
    position = std::clamp(value, rangeMin, std::max(rangeMin, rangeMax));
    if (!redraw)
        return;
    Redraw();
    CWnd* host = GetParentWnd();
    // Redrawing the bar can paint over the shadow of an open popup menu, so the shadows are
    // updated for the bar's area, converted to screen coordinates first.
    if (CLxPopupMenu::GetActiveMenu() != nullptr && host != nullptr && host->GetSafeHwnd() != nullptr) {
        CRect screen = rect;
        host->ClientToScreen(&screen);
        CLxPopupMenu::UpdateAllShadows(screen);
    }
}

void CLxRibbonProgressBar::CalcChunkRect(const CRect& barRect, CRect& filled)
{
    filled = LxProgressChunkRect(barRect, rangeMin, rangeMax, position, IsVertical(), infiniteMode);
}

void CLxRibbonProgressBar::Draw(CDC* pDC)
{
    // A range of less than one unit has no part to fill, so nothing is drawn.
    if (rect.IsRectEmpty() || rangeMax - rangeMin < 1)
        return;
    CRect bar = rect;
    bar.DeflateRect(5, 5);
    CRect filled;
    CalcChunkRect(bar, filled);
    CLxVisualManager::GetInstance()->DrawRibbonProgressBar(pDC, this, bar, filled, infiniteMode);
}

void CLxRibbonProgressBar::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL, BOOL)
{
    const BOOL savedDisabled = disabled;
    disabled = FALSE;
    CRect box = listRect;
    box.left = box.right - 2 * listRect.Height();
    DrawListLabel(pDC, label, imageWidth, listRect, box.left);
    // The sample is made slimmer across its direction: a row height of 18 gives a box of 36 by 18,
    // which becomes 12 wide when vertical or 10 high when horizontal.
    if (IsVertical())
        box.DeflateRect(box.Width() / 3, 1);
    else
        box.DeflateRect(1, box.Height() / 4);
    CRect filled = box;
    if (IsVertical())
        filled.top = box.CenterPoint().y;
    else
        filled.right = box.CenterPoint().x;
    filled.DeflateRect(1, 1);
    const int savedPosition = position;
    const BOOL savedInfinite = infiniteMode;
    // The visual manager can read the position from the element itself, so it is set to the middle
    // of the range to agree with the half-filled rectangle. Direct assignment avoids the redraw in
    // SetPos; all three values must be restored before returning.
    position = rangeMin + (rangeMax - rangeMin) / 2;
    infiniteMode = FALSE;
    CLxVisualManager::GetInstance()->DrawRibbonProgressBar(pDC, this, box, filled, FALSE);
    position = savedPosition;
    infiniteMode = savedInfinite;
    disabled = savedDisabled;
}

BOOL CLxRibbonProgressBar::SetAccData(CWnd* host, AccessibilityData& accData)
{
    SetPositionAccData(*this, host, accData, ROLE_SYSTEM_PROGRESSBAR, position);
    return TRUE;
}

void CLxRibbonProgressBar::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxBaseRibbonElement::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonProgressBar, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    rangeMin = other->rangeMin;
    rangeMax = other->rangeMax;
    position = other->position;
    width = other->width;
    height = other->height;
    infiniteMode = other->infiniteMode;
    // The orientation is copied as set, not as shown: IsVertical also looks at the copy's own
    // quick access flag.
    isVertical = other->isVertical;
}
