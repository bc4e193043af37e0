// CLxSliderCtrl: mouse and keyboard of the thumb and the step buttons, stepping, and the selection rectangle.
#include "framework/Pch.h"
#include "uilib/controls/SliderCtrl.h"

#include "uilib/controls/ControlHelpers.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MouseLeave.h"

#include <algorithm>

// Adds hover, press, auto-repeat and keypad stepping to a trackbar and keeps room for two step
// buttons in its frame. The buttons lie outside the client area, so OnNcHitTest claims them as
// border, OnNcMouseMove takes the capture, and from then on the client mouse handlers see moves
// and clicks, with points that may fall outside the client rectangle. Buttons, repeat timer and
// keys all end in StepPosition. The button rectangles are filled while the frame is painted, so
// hit testing finds nothing before that. The three step button indexes carry the state between
// handlers and hold -1 when idle.
IMPLEMENT_DYNAMIC(CLxSliderCtrl, CSliderCtrl)

namespace {

// Recalculates the frame once the window exists.
constexpr UINT kSliderRecalcFrame = 2025;
constexpr UINT_PTR kStepRepeatTimer = 1;

} // namespace

BEGIN_MESSAGE_MAP(CLxSliderCtrl, CLxLookModeWnd<CSliderCtrl>)
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_NCCALCSIZE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_TIMER()
    ON_WM_CREATE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_MESSAGE(TBM_SETTICFREQ, OnSetTicFreq)
    ON_MESSAGE(kSliderRecalcFrame, OnRecalcFrame)
END_MESSAGE_MAP()

CLxSliderCtrl::CLxSliderCtrl() : stepButtonSize(g_globalUtils.ScaleByDPI(20)) {}

CLxSliderCtrl::~CLxSliderCtrl() = default;

void CLxSliderCtrl::RecalcFrame()
{
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again; without it the space for the
    // buttons would not change until the next resize.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RepaintAll();
}

void CLxSliderCtrl::RepaintAll()
{
    RedrawWindow(nullptr, nullptr, lxctl::kRedrawAll);
}

void CLxSliderCtrl::EnableStepButtons(BOOL enable, int delay, int stepSize)
{
    stepButtons = enable;
    // Emptied so that the old places no longer hit; the next frame paint fills them again.
    plusButtonRect.SetRectEmpty();
    minusButtonRect.SetRectEmpty();
    repeatDelay = delay;
    step = stepSize;
    if (GetSafeHwnd() != nullptr)
        RecalcFrame();
    else
        frameRecalcPending = TRUE;
}

void CLxSliderCtrl::PreSubclassWindow()
{
    CSliderCtrl::PreSubclassWindow();
    // Covers a call of EnableStepButtons before the window existed. The message is posted, so the
    // frame is recalculated from the message loop and not in the middle of attaching.
    if (frameRecalcPending)
        PostMessage(kSliderRecalcFrame);
}

int CLxSliderCtrl::OnCreate(LPCREATESTRUCT create)
{
    if (CSliderCtrl::OnCreate(create) == -1)
        return -1;
    if (frameRecalcPending)
        PostMessage(kSliderRecalcFrame);
    return 0;
}

LRESULT CLxSliderCtrl::OnRecalcFrame(WPARAM, LPARAM)
{
    frameRecalcPending = FALSE;
    RecalcFrame();
    return 0;
}

int CLxSliderCtrl::StepButtonHitTest(POINT point) const
{
    if (!stepButtons)
        return -1;
    if (minusButtonRect.PtInRect(point))
        return 0;
    if (plusButtonRect.PtInRect(point))
        return 1;
    return -1;
}

void CLxSliderCtrl::StepPosition(BOOL minus)
{
    // A mirrored window swaps the direction for buttons, timer and keys alike; OnDrawStepButtons
    // swaps the button indexes to match.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        minus = !minus;
    const int pos = GetPos();
    // The lower bound of 1 matters when the page size is 0: the code below would otherwise set pos
    // - 1 and step back to pos, and nothing would move.
    const int amount = std::max(1, step >= 1 ? step : GetPageSize());
    if (!minus) {
        // TBM_SETPOS sends no notification, so it goes one short and the key makes the last move,
        // which does notify the parent. With a line size of 1, range 0 to 100 and amount 5,
        // position 10 is set to 14 and VK_RIGHT makes it 15. From 97 the sum 102 is not below 100,
        // so VK_END goes to the maximum.
        if (pos + amount < GetRangeMax()) {
            SendMessage(TBM_SETPOS, TRUE, pos + amount - 1);
            SendMessage(WM_KEYDOWN, VK_RIGHT);
        } else {
            SendMessage(WM_KEYDOWN, VK_END);
        }
        return;
    }
    if (GetRangeMin() < pos - amount) {
        SendMessage(TBM_SETPOS, TRUE, pos - amount + 1);
        SendMessage(WM_KEYDOWN, VK_LEFT);
    } else {
        SendMessage(WM_KEYDOWN, VK_HOME);
    }
}

BOOL CLxSliderCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && stepButtons && ::GetFocus() == m_hWnd &&
        (pMsg->wParam == VK_ADD || pMsg->wParam == VK_SUBTRACT)) {
        StepPosition(pMsg->wParam == VK_SUBTRACT);
        return TRUE;
    }
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

void CLxSliderCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    // The default handling runs first, so the buttons are cut from what the border leaves.
    Default();
    if (!stepButtons || params == nullptr)
        return;
    // When calcValidRects is FALSE, Windows passes a single RECT; rgrc[0] lies at the same
    // address, so one path serves both forms. A borderless horizontal control 200 wide with
    // buttons of 20 keeps a client width of 160.
    RECT& proposed = params->rgrc[0];
    if (GetStyle() & TBS_VERT) {
        proposed.top += stepButtonSize;
        proposed.bottom -= stepButtonSize;
    } else {
        proposed.left += stepButtonSize;
        proposed.right -= stepButtonSize;
    }
    UNUSED(calcValidRects);
}

LRESULT CLxSliderCtrl::OnNcHitTest(CPoint point)
{
    if (stepButtons) {
        CPoint client(point);
        ScreenToClient(&client);
        if (StepButtonHitTest(client) != -1)
            return HTBORDER;
    }
    return Default();
}

void CLxSliderCtrl::OnNcMouseMove(UINT, CPoint point)
{
    if (stepButtons && capturedStepButton == -1) {
        CPoint client(point);
        ScreenToClient(&client);
        const int hit = StepButtonHitTest(client);
        if (hit != -1) {
            // Capture turns the following moves into WM_MOUSEMOVE, so OnMouseMove can notice the
            // pointer leaving the button, and a click arrives in OnLButtonDown.
            SetCapture();
            hotStepButton = hit;
            RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    Default();
}

void CLxSliderCtrl::OnLButtonDown(UINT, CPoint point)
{
    const int hit = StepButtonHitTest(point);
    if (hit != -1) {
        SetFocus();
        // The hot index keeps the button first pressed, while OnMouseMove lets the pressed index
        // follow the pointer.
        capturedStepButton = pressedStepButton = hotStepButton = hit;
        SetCapture();
        if (repeatDelay != 0) {
            repeatStepped = FALSE;
            SetTimer(kStepRepeatTimer, static_cast<UINT>(repeatDelay), nullptr);
        }
        RepaintAll();
        return;
    }
    if (!(GetStyle() & TBS_NOTHUMB)) {
        CRect thumb;
        GetThumbRect(thumb);
        thumbPressed = thumb.PtInRect(point);
        if (thumbPressed)
            RepaintAll();
    }
    Default();
}

void CLxSliderCtrl::OnMouseMove(UINT, CPoint point)
{
    // While a button is held, the thumb is left alone. Sliding off sets the pressed index to -1,
    // which pauses the repeat; sliding back resumes it.
    if (capturedStepButton != -1) {
        const int under = StepButtonHitTest(point);
        if (under != pressedStepButton) {
            pressedStepButton = under;
            RepaintAll();
        }
        return;
    }
    if (hotStepButton != -1 && StepButtonHitTest(point) != hotStepButton) {
        hotStepButton = -1;
        ReleaseCapture();
        RepaintAll();
    }
    if (GetStyle() & TBS_NOTHUMB) {
        thumbHot = FALSE;
        Default();
        return;
    }
    CRect thumb;
    GetThumbRect(thumb);
    const BOOL wasHot = thumbHot;
    thumbHot = thumb.PtInRect(point);
    Default();
    if (wasHot != thumbHot)
        RepaintAll();
    // A leave request is used up by one WM_MOUSELEAVE, so the flag asks once and OnMouseLeave
    // clears it for the next visit.
    if (!mouseTracked) {
        TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        TrackMouseLeave(request);
        mouseTracked = TRUE;
    }
}

void CLxSliderCtrl::OnTimer(UINT_PTR id)
{
    // The first repeat comes after one full delay and the others at the same interval, but only
    // while the pointer is over the button first pressed.
    if (id == kStepRepeatTimer && pressedStepButton != -1 && pressedStepButton == hotStepButton) {
        StepPosition(pressedStepButton == 0);
        repeatStepped = TRUE;
    }
    Default();
}

void CLxSliderCtrl::ReleaseStepButton()
{
    if (repeatDelay != 0) {
        KillTimer(kStepRepeatTimer);
        repeatStepped = FALSE;
    }
    pressedStepButton = hotStepButton = capturedStepButton = -1;
}

void CLxSliderCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (capturedStepButton == -1) {
        if (thumbPressed) {
            thumbPressed = FALSE;
            RepaintAll();
        }
        Default();
        return;
    }
    const int under = StepButtonHitTest(point);
    // Read before ReleaseStepButton clears it. If the timer has already stepped, the release must
    // not add another step.
    const BOOL stepped = repeatStepped;
    if (GetCapture() == this)
        ReleaseCapture();
    g_globalUtils.NotifyReleasedCapture(this);
    ReleaseStepButton();
    RepaintAll();
    // Stepping comes last, when the button state is already reset, because it notifies the parent.
    if (under != -1 && !stepped)
        StepPosition(under == 0);
}

// Ends a press without stepping, unlike OnLButtonUp.
void CLxSliderCtrl::OnCancelMode()
{
    Default();
    thumbHot = thumbPressed = FALSE;
    if (stepButtons) {
        if (GetCapture() == this)
            ReleaseCapture();
        ReleaseStepButton();
    }
    RepaintAll();
}

LRESULT CLxSliderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    mouseTracked = FALSE;
    if (thumbHot) {
        thumbHot = FALSE;
        RepaintAll();
    }
    return 0;
}

void CLxSliderCtrl::OnVisualManagerModeSet()
{
    RepaintAll();
}

LRESULT CLxSliderCtrl::OnSetTicFreq(WPARAM wParam, LPARAM)
{
    // The trackbar has no message to read the frequency back, so TickPositions relies on this
    // copy.
    tickFrequency = static_cast<int>(wParam);
    return Default();
}

CRect CLxSliderCtrl::ChannelRect(BOOL vertical) const
{
    CRect channel;
    GetChannelRect(channel);
    // The trackbar reports a vertical channel as a horizontal one.
    if (vertical)
        channel = CRect(channel.top, channel.left, channel.bottom, channel.right);
    return channel;
}

CRect CLxSliderCtrl::GetSelectionRect() const
{
    const int low = GetRangeMin();
    const int high = GetRangeMax();
    // An empty range is turned away here because std::clamp needs low <= high and the scale below
    // divides by their difference.
    if (!(GetStyle() & TBS_ENABLESELRANGE) || low >= high)
        return CRect();
    const int start = std::clamp(static_cast<int>(SendMessage(TBM_GETSELSTART)), low, high);
    const int end = std::clamp(static_cast<int>(SendMessage(TBM_GETSELEND)), low, high);
    if (start >= end)
        return CRect();
    const BOOL vertical = (GetStyle() & TBS_VERT) != 0;
    const CRect channel = ChannelRect(vertical);
    CRect thumb;
    if (!(GetStyle() & TBS_NOTHUMB))
        GetThumbRect(thumb);
    const int half = (vertical ? thumb.Height() : thumb.Width()) / 2;
    const double length = vertical ? channel.Height() : channel.Width();
    // With range 0 to 100, selection 20 to 60, a channel from 10 to 220 and a thumb 10 wide, half
    // is 5 and the scale 2.05, so first is 56 and last 133.
    const double scale = (length - half) / (high - low);
    const int origin = vertical ? channel.top : channel.left;
    int first = static_cast<int>(origin + (start - low) * scale + 0.5 + half);
    int last = static_cast<int>(origin + (end - low) * scale + 0.5);
    // The ends snap to the ticks around them.
    BOOL startFixed = FALSE;
    int previous = 0;
    BOOL seen = FALSE;
    // Widens the selection to its neighbouring ticks: with 56 to 133 and ticks at 50, 70, 130 and
    // 140, first becomes 51 and last 140. A start exactly on a tick, or with no tick before it,
    // stays as it is.
    for (int tick : TickPositions(channel, thumb, vertical)) {
        if (!startFixed && tick >= first) {
            if (tick > first && seen)
                first = previous + 1;
            startFixed = TRUE;
        }
        if (tick > last) {
            last = tick;
            break;
        }
        previous = tick;
        seen = TRUE;
    }
    if (vertical)
        return CRect(channel.left + 1, first, channel.right - 1, last);
    return CRect(first, channel.top + 1, last, channel.bottom - 1);
}

std::vector<int> CLxSliderCtrl::TickPositions(const CRect& channel, const CRect& thumb, BOOL vertical) const
{
    std::vector<int> ticks;
    const int count = static_cast<int>(SendMessage(TBM_GETNUMTICS));
    const int every = count == 2 ? GetRangeMax() - GetRangeMin() : tickFrequency;
    const BOOL autoTicks = (GetStyle() & TBS_AUTOTICKS) != 0;
    const int half = (vertical ? thumb.Height() : thumb.Width()) / 2;
    for (int i = 0; i < count; ++i) {
        // TBM_GETTICPOS does not count the two end ticks and returns -1 for an index it does not
        // know. With five ticks and no TBS_AUTOTICKS, indexes 0 to 2 give the inner ones, while 3
        // and 4 fall back to the channel ends: 15 and 214 for a channel from 10 to 220 and half 5.
        int position = static_cast<int>(SendMessage(TBM_GETTICPOS, autoTicks ? i * every : i));
        if (position < 0) {
            if (i == count - 2)
                position = (vertical ? channel.top : channel.left) + half;
            else if (i == count - 1)
                position = (vertical ? channel.bottom : channel.right) - half - 1;
            else
                continue;
        }
        ticks.push_back(position);
    }
    return ticks;
}
