// CLxSliderCtrl painting: channel, ticks, selection markers, thumb, focus and the step buttons.
#include "framework/Pch.h"
#include "uilib/controls/SliderCtrl.h"

#include "uilib/controls/ControlHelpers.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

using lxctl::HasBorder;

// In visual manager mode the background is reported as erased, since OnDraw fills it together with
// the rest; erasing here as well would flicker.
BOOL CLxSliderCtrl::OnEraseBkgnd(CDC*)
{
    return visualManagerMode ? TRUE : static_cast<BOOL>(Default());
}

void CLxSliderCtrl::OnPaint()
{
    if (!visualManagerMode) {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc);
}

// Paints from back to front: background, channel, ticks and markers, thumb, focus rectangle. The
// thumb must follow the channel and ticks to cover them. Both OnPaint and OnPrintClient come here.
void CLxSliderCtrl::OnDraw(CDC* pDC)
{
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The parent's background is the fallback when the look does not fill the area itself.
    if (!look->FillControlBackgroundFromBar(this, &dc))
        g_globalUiData.DrawParentBackground(this, &dc);
    const DWORD style = GetStyle();
    const BOOL vertical = (style & TBS_VERT) != 0;
    const BOOL left = (style & TBS_BOTH) || (style & TBS_LEFT);
    // TBS_RIGHT and TBS_BOTTOM have the value 0, so that side is recognised by the absence of
    // TBS_LEFT, which equals TBS_TOP. For a horizontal slider, left therefore means above and
    // right means below.
    const BOOL right = (style & TBS_BOTH) || !(style & TBS_LEFT);
    const BOOL focused = ::GetFocus() == m_hWnd;
    const CRect channel = ChannelRect(vertical);
    const CRect selection = GetSelectionRect();
    CLxDrawOnGlass glass(onGlass);
    OnDrawChannel(&dc, vertical, channel, onGlass);
    CRect thumb;
    GetThumbRect(thumb);
    DrawTicksAndMarkers(&dc, channel, thumb, selection, vertical, left, right);
    if (!(style & TBS_NOTHUMB))
        OnDrawThumb(&dc, thumb, thumbHot || focused, thumbPressed, !IsWindowEnabled(), vertical, left, right, onGlass);
    if (focused && drawFocus) {
        CRect client;
        GetClientRect(client);
        if (onGlass)
            CLxDrawManager(dc).DrawFocusRect(client, RGB(127, 127, 127));
        else
            dc.DrawFocusRect(client);
    }
}

void CLxSliderCtrl::DrawTicksAndMarkers(CDC* pDC, const CRect& channel, const CRect& thumb, const CRect& selection,
                                        BOOL vertical, BOOL left, BOOL right)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // A third of the thumb's extent along the axis, but at least 3: a thumb 21 wide gives 7. With
    // its top at 12 the upper band starts at 12 - 1 - 7 = 4 and ends at 11, one pixel clear of the
    // thumb.
    const int tickLength = std::max(3, (vertical ? thumb.Height() : thumb.Width()) / 3);
    const int margin = 1;
    // The tick band on each side, across the axis.
    const int leftFrom = (vertical ? thumb.left : thumb.top) - margin - tickLength;
    const int rightFrom = (vertical ? thumb.right : thumb.bottom) + margin;
    // Turns a span along the axis and an offset across it into a rectangle, so the loops below
    // need no separate code for vertical sliders.
    auto band = [&](int along, int alongEnd, int from) {
        return vertical ? CRect(from, along, from + tickLength, alongEnd)
                        : CRect(along, from, alongEnd, from + tickLength);
    };
    const std::vector<int> ticks = TickPositions(channel, thumb, vertical);
    for (int position : ticks) {
        if (left && !band(position, position + 1, leftFrom).IsRectEmpty())
            look->DrawSliderTicks(pDC, this, band(position, position + 1, leftFrom), vertical, TRUE, onGlass);
        if (right && !band(position, position + 1, rightFrom).IsRectEmpty())
            look->DrawSliderTicks(pDC, this, band(position, position + 1, rightFrom), vertical, FALSE, onGlass);
    }
    if (selection.IsRectEmpty() || ticks.size() < 2)
        return;
    // The end marker is moved on by one tick length. For a horizontal selection from 51 to 140 and
    // tick length 7, the start marker spans 46 to 53 and the end marker 142 to 149. On a vertical
    // slider each marker is one pixel high along the axis.
    for (BOOL start : {TRUE, FALSE}) {
        int point = vertical ? (start ? selection.top : selection.bottom) : (start ? selection.left : selection.right);
        if (!start)
            point += tickLength;
        const int from = vertical ? point : point - tickLength / 2 - 2;
        const int to = vertical ? point + 1 : point + tickLength / 2 - 1;
        if (left)
            look->DrawSliderMarker(pDC, this, band(from, to, leftFrom), start, vertical, TRUE, onGlass);
        if (right)
            look->DrawSliderMarker(pDC, this, band(from, to, rightFrom), start, vertical, FALSE, onGlass);
    }
}

void CLxSliderCtrl::OnDrawChannel(CDC* pDC, BOOL vertical, CRect rect, BOOL glass)
{
    CLxVisualManager::GetInstance()->DrawSliderChannel(pDC, this, vertical, rect, glass);
}

void CLxSliderCtrl::OnDrawThumb(CDC* pDC, CRect rect, BOOL highlighted, BOOL pressed, BOOL disabled, BOOL vertical,
                                BOOL left, BOOL right, BOOL glass)
{
    CLxVisualManager::GetInstance()->DrawSliderThumb(pDC, this, rect, highlighted, pressed, disabled, vertical, left,
                                                     right, glass);
}

void CLxSliderCtrl::OnDrawStepButton(CDC* pDC, CRect rect, BOOL minus, BOOL pressed, BOOL hot)
{
    // No transient ribbon slider is passed: the ribbon lies above this area, and no look reads the element when it
    // draws a step button, only the arguments below.
    CLxVisualManager::GetInstance()->DrawSliderStepButton(pDC, nullptr, rect, minus, hot, pressed, !IsWindowEnabled());
}

// Places the buttons, paints the frame around the client area and stores the rectangles that
// StepButtonHitTest reads. Example: a borderless window from (100, 100) to (300, 130), buttons of
// 20 and a channel from 10 to 14 give across 2. Relative to the window, minus is then (0, 2, 20,
// 22) and plus (180, 2, 200, 22); in client coordinates they become (-20, 2, 0, 22) and (160, 2,
// 180, 22).
void CLxSliderCtrl::OnDrawStepButtons(CDC* pDC)
{
    CRect window, client;
    GetWindowRect(window);
    GetClientRect(client);
    ClientToScreen(client);
    CRect channel;
    GetChannelRect(channel);
    const int s = stepButtonSize;
    const int b = HasBorder(*this) ? 2 : 0;
    // Centres the buttons on the channel. No swap is needed for a vertical slider, because its
    // channel is reported as a horizontal one and top and bottom already lie across the axis.
    const int across = std::max(0, static_cast<int>((channel.top + channel.bottom) / 2 - s / 2)) + b;
    CRect minus(window.TopLeft(), CSize(s, s));
    CRect plus;
    if (GetStyle() & TBS_VERT) {
        plus = CRect(CPoint(window.left, window.bottom - s), CSize(s, s));
        for (CRect* r : {&minus, &plus}) {
            r->OffsetRect(across, client.bottom + s - window.bottom + b);
            r->left += client.left - window.left;
            r->right -= window.right - client.right;
        }
    } else {
        plus = CRect(CPoint(window.right - s, window.top), CSize(s, s));
        for (CRect* r : {&minus, &plus}) {
            r->OffsetRect(client.right + s - window.right + b, across);
            r->top += client.top - window.top;
            r->bottom -= window.bottom - client.bottom;
        }
    }
    // The rectangles so far are in screen coordinates; drawing is relative to the window's corner.
    minus.OffsetRect(-window.left, -window.top);
    plus.OffsetRect(-window.left, -window.top);
    CRect clientInWindow(client);
    clientInWindow.OffsetRect(-window.left, -window.top);
    // The DC spans the whole window, so the client area is cut out to keep the background below
    // from painting over the slider.
    pDC->ExcludeClipRect(clientInWindow);
    g_globalUiData.DrawParentBackground(this, pDC);
    if (!CLxVisualManager::GetInstance()->FillControlBackgroundFromBar(this, pDC)) {
        CWnd* parent = GetParent();
        if (parent != nullptr) {
            CRect inParent(window);
            parent->ScreenToClient(inParent);
            // Moves the origin so that the parent can erase in its own coordinates: for a control
            // at (30, 40) in its parent, the parent's point (30, 40) lands on the corner of this
            // DC.
            const CPoint old = pDC->OffsetWindowOrg(inParent.left, inParent.top);
            parent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()));
            pDC->SetWindowOrg(old);
        }
    }
    const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // StepPosition swaps the direction in a mirrored window, so index 0 steps up there and its
    // pressed and hot state belongs to the plus button.
    const int plusIndex = rtl ? 0 : 1;
    const int minusIndex = rtl ? 1 : 0;
    {
        CLxDrawOnGlass glass(onGlass);
        OnDrawStepButton(pDC, plus, FALSE, pressedStepButton == plusIndex, hotStepButton == plusIndex);
        OnDrawStepButton(pDC, minus, TRUE, pressedStepButton == minusIndex, hotStepButton == minusIndex);
    }
    if (HasBorder(*this))
        CLxVisualManager::GetInstance()->DrawControlBorder(pDC, CRect(CPoint(0, 0), window.Size()), this, onGlass);
    // Stored in client coordinates (outside the client area).
    plusButtonRect = plus;
    minusButtonRect = minus;
    plusButtonRect.OffsetRect(-clientInWindow.left, -clientInWindow.top);
    minusButtonRect.OffsetRect(-clientInWindow.left, -clientInWindow.top);
    // Lifts the exclusion of the client area; OnPrint goes on to use the same DC for the client
    // content.
    pDC->SelectClipRgn(nullptr);
}

void CLxSliderCtrl::OnNcPaint()
{
    // Default is skipped here because OnDrawStepButtons paints the whole frame, border included.
    if (stepButtons) {
        CWindowDC dc(this);
        OnDrawStepButtons(&dc);
        return;
    }
    Default();
    if (HasBorder(*this))
        CLxVisualManager::GetInstance()->DrawControlBorderOfWindow(this);
}

LRESULT CLxSliderCtrl::OnPrint(WPARAM wParam, LPARAM lParam)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if ((lParam & PRF_NONCLIENT) && stepButtons)
        OnDrawStepButtons(pDC);
    Default();
    // Drawn after Default so that the look's border ends up on top of the standard one.
    if ((lParam & PRF_NONCLIENT) && HasBorder(*this)) {
        CRect window;
        GetWindowRect(window);
        CLxVisualManager::GetInstance()->DrawControlBorder(pDC, CRect(CPoint(0, 0), window.Size()), this, onGlass);
    }
    return 0;
}

LRESULT CLxSliderCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // Without PRF_CLIENT nothing is asked of the client area, so nothing is drawn.
    if (!(lParam & PRF_CLIENT))
        return 0;
    if (!visualManagerMode)
        return Default();
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}
