// CLxDateTimeCtrl: editing by keys, mouse, wheel and spin, the drop-down calendar, notifications and painting.
#include "framework/Pch.h"
#include "uilib/calendar/DateTimeCtrl.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/controls/Edit.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cwctype>

// Turns key, mouse, wheel and spin messages into edits of the picker's active part, and paints the
// result. An edit splits the value into components, changes what it must and passes the rebuilt
// date to Commit, which refuses it or stores, repaints and notifies. Successive digits share
// pendingDigit and yearDigitsTyped, so clicks, navigation keys and loss of focus end a running
// entry. The drop-down calendar hangs on one pointer that is null while it is closed, and its
// picked day is checked and stored in CloseDropDownCalendar instead of Commit. Painting reads the
// same rectangles and flags that the mouse handlers test and set.
BEGIN_MESSAGE_MAP(CLxDateTimeCtrl, CButton)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_NOTIFY(UDN_DELTAPOS, CLxDateTimeCtrl::kSpinId, OnSpinDelta)
END_MESSAGE_MAP()

namespace {

// The six components of a picker value, edited one at a time and put together again.
struct DateParts {
    // The components are plain numbers and may be out of range during an edit, such as day 0 after
    // a typed 0; nothing is checked until the date is rebuilt and handed to Commit.
    explicit DateParts(const COleDateTime& date)
        : year(date.GetYear()), month(date.GetMonth()), day(date.GetDay()), hour(date.GetHour()),
          minute(date.GetMinute()), second(date.GetSecond())
    {
    }
    COleDateTime ToDate() const { return LxMakeCalendarDate(year, month, day, hour, minute, second); }
    // Reads the current month and year fields, so callers change those first and only then ask for
    // the last day.
    int LastDay() const { return CLxCalendar::GetDaysInMonth(month, year); }
    int year, month, day, hour, minute, second;
};

// Sends a value past one end to the other end without carrying the excess: with 1 to 31, 32 gives
// 1 and 0 gives 31, but 33 also gives 1.
int Wrap(int value, int low, int high)
{
    if (value < low)
        return high;
    if (value > high)
        return low;
    return value;
}

} // namespace

// ---- Committing a value ----

BOOL CLxDateTimeCtrl::Commit(const COleDateTime& date, BOOL onlyChanged)
{
    // A refused date leaves the value untouched and sends nothing. With onlyChanged an equal date
    // counts as refused too; OnDigit passes FALSE so that retyping the number already shown still
    // counts as committed and moves on to the next part.
    if (!IsDateAllowed(date) || (onlyChanged && date == value))
        return FALSE;
    value = date;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(partsRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Comes after the store and the repaint, so a parent that reads the value in its handler gets
    // the new date.
    NotifyParent();
    return TRUE;
}

// Sends WM_COMMAND with notification code 0, which is BN_CLICKED, so the parent handles a changed
// date like a button click. The call is synchronous: the parent's handler has finished when this
// returns.
void CLxDateTimeCtrl::NotifyParent()
{
    CWnd* parent = GetParent();
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CLxDateTimeCtrl::RepaintPart(int index)
{
    if (index < 0 || index >= partCount || GetSafeHwnd() == nullptr)
        return;
    CRect rect = partRects[index];
    // One extra pixel on each side covers drawing that reaches just past the part's rectangle.
    rect.InflateRect(1, 1);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The index must be below partCount, since parts[index] is read unchecked. The kind is set even
// when the index stays the same, because a click beside the parts may have reset it to LxPartNone.
void CLxDateTimeCtrl::SelectPart(int index)
{
    const int old = activePartIndex;
    activePartIndex = index;
    activePartType = parts[index];
    if (old != index) {
        RepaintPart(old);
        RepaintPart(index);
    }
}

// ---- Keyboard ----

void CLxDateTimeCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!IsWindowEnabled())
        return;
    if (key >= '0' && key <= '9') {
        OnDigit(static_cast<int>(key - '0'));
        return;
    }
    // Must come before the letter test: the codes of keypad 1 to 9 are 0x61 to 0x69, which
    // iswalpha takes for the letters a to i.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        OnDigit(static_cast<int>(key - VK_NUMPAD0));
        return;
    }
    // Letters as the run-time library's "C" classification knows them: the ASCII ones only, so that the
    // keypad operators and F1..F11 (0x6A..0x7A) count, and the punctuation keys from 0xBA on do not.
    if (key < 0x80 && std::iswalpha(static_cast<wint_t>(key))) {
        if (activePartType == LxPartMonth && monthFormat != 2)
            OnMonthLetter(key);
        else if (activePartType == LxPartAmPm)
            OnAmPmLetter(key);
        // Returns without the base class and without ending a running digit entry; letters have no
        // effect on the other parts.
        return;
    }
    // Every key that gets this far ends a digit entry, so after an arrow key the next digit starts
    // a fresh number.
    pendingDigit = -1;
    switch (key) {
    case VK_SPACE:
        if (activePartType == LxPartCheckBox)
            ToggleCheck();
        else if (activePartType == LxPartAmPm)
            IncrementPart(1);
        break;
    case VK_END: SetPartToLimit(FALSE); break;
    case VK_HOME: SetPartToLimit(TRUE); break;
    case VK_LEFT: SelectPrevPart(); break;
    case VK_RIGHT: SelectNextPart(); break;
    case VK_UP: IncrementPart(1); break;
    case VK_DOWN: IncrementPart(-1); break;
    default: break;
    }
    CButton::OnKeyDown(key, repeat, flags);
}

void CLxDateTimeCtrl::SelectNextPart()
{
    if (activePartIndex < 0 || !isChecked || partCount == 0)
        return;
    // Past the last part the selection goes back to the first, which makes the row a ring; the
    // check box takes part in it when present.
    SelectPart(activePartIndex + 1 >= partCount ? 0 : activePartIndex + 1);
}

void CLxDateTimeCtrl::SelectPrevPart()
{
    if (activePartIndex < 0 || !isChecked || partCount == 0)
        return;
    SelectPart(activePartIndex == 0 ? partCount - 1 : activePartIndex - 1);
}

// Steps the active part without carrying into its neighbours: December plus one gives January of
// the same year, and 23 hours plus one gives 0 on the same day. The check box and LxPartNone are
// left alone.
void CLxDateTimeCtrl::IncrementPart(int step)
{
    DateParts p(value);
    // Must be taken before the month changes, as LastDay follows the month field.
    const BOOL wasLastDay = p.day == p.LastDay();
    switch (activePartType) {
    case LxPartDay: p.day = Wrap(p.day + step, 1, p.LastDay()); break;
    case LxPartMonth:
        p.month = Wrap(p.month + step, 1, 12);
        // A last day stays a last day: 31 January goes to 28 February in 2023, and from there to
        // 31 March. Other days are only cut when the new month is too short, so 30 January also
        // gives 28 February.
        if (wasLastDay || p.day > p.LastDay())
            p.day = p.LastDay();
        break;
    case LxPartYear:
        p.year = std::min<int>(9998, std::max<int>(100, p.year + step));
        // 29 February 2024 plus one year becomes 28 February 2025.
        p.day = std::min<int>(p.day, p.LastDay());
        break;
    case LxPartHour: p.hour = Wrap(p.hour + step, 0, 23); break;
    case LxPartMinute: p.minute = Wrap(p.minute + step, 0, 59); break;
    case LxPartSecond: p.second = Wrap(p.second + step, 0, 59); break;
    // Moves by twelve hours whatever the sign of the step: 13 becomes 1, and 1 becomes 13.
    case LxPartAmPm: p.hour = p.hour >= 12 ? p.hour - 12 : p.hour + 12; break;
    default: return;
    }
    COleDateTime date = p.ToDate();
    // A step beyond the limit in its own direction lands on the limit. A wrap can jump the other
    // way, such as December up to January below minDate; that is not clamped here but left to the
    // test in Commit.
    if (step > 0 && maxDate.m_dt != 0.0 && date > maxDate)
        date = maxDate;
    else if (step < 0 && minDate.m_dt != 0.0 && date < minDate) // a zero minDate is no limit
        date = minDate;
    Commit(date, TRUE);
}

// Puts the active part at its lowest or highest value for Home and End. Year, AM/PM and check box
// have no such limits and stay as they are.
void CLxDateTimeCtrl::SetPartToLimit(BOOL first)
{
    DateParts p(value);
    switch (activePartType) {
    case LxPartDay: p.day = first ? 1 : p.LastDay(); break;
    case LxPartMonth:
        p.month = first ? 1 : 12;
        p.day = std::min<int>(p.day, p.LastDay());
        break;
    case LxPartHour: p.hour = first ? 0 : 23; break;
    case LxPartMinute: p.minute = first ? 0 : 59; break;
    case LxPartSecond: p.second = first ? 0 : 59; break;
    default: return;
    }
    Commit(p.ToDate(), TRUE);
}

// Adds one typed digit to the active part and commits after each digit, so the value follows the
// typing. The first digit stands alone and the second is joined to it: 2 then 5 gives day 2, then
// day 25. When the entry is complete the selection moves to the next part.
void CLxDateTimeCtrl::OnDigit(int digit)
{
    DateParts p(value);
    const int yearDigits = twoDigitYearEntry ? 2 : 4;
    const BOOL firstDigit = pendingDigit == -1;
    int number = digit;
    if (firstDigit)
        yearDigitsTyped = 0;
    else
        number = pendingDigit * 10 + digit;
    BOOL hourRestarts = FALSE;
    switch (activePartType) {
    case LxPartDay: p.day = number; break;
    case LxPartMonth:
        if (monthFormat != 2 || number < 1 || number > 12)
            break;
        p.month = number;
        // A first digit above 1 cannot start a two-digit month: the entry is complete.
        if (firstDigit && digit > 1)
            pendingDigit = 0;
        break;
    case LxPartYear:
        if (twoDigitYearEntry) {
            // Keeps the century of the current year, then shifts it into the window. With 2090 as
            // the end and 2024 shown, 9 gives 2009; the following 5 gives 2095, which is past the
            // end and becomes 1995.
            p.year = (p.year / 100) * 100 + number;
            if (p.year < centuryWindowEnd - 99)
                p.year = (centuryWindowEnd / 100) * 100 + number;
            else if (p.year > centuryWindowEnd)
                p.year = ((centuryWindowEnd - 100) / 100) * 100 + number;
        } else {
            CString text;
            text.Format(L"%04d", p.year);
            // Overwrites the digits from the left: typing 1, 9, 8, 7 over 2024 passes through
            // 1024, 1924 and 1984 to 1987.
            if (yearDigitsTyped >= 0 && yearDigitsTyped < 4 && text.GetLength() == 4)
                text.SetAt(yearDigitsTyped, static_cast<wchar_t>(L'0' + digit));
            p.year = std::min<int>(9998, _wtoi(text));
        }
        ++yearDigitsTyped;
        break;
    case LxPartHour:
        if (use24Hour) {
            p.hour = number;
        } else {
            const BOOL afternoon = p.hour >= 12;
            // A pair above 12 cannot be a 12-hour value, so the new digit replaces it: 1 then 5
            // gives 5.
            const int h = number > 12 ? digit : number;
            // Maps 12 to 0 and keeps the half of the day: 12 typed in the morning gives hour 0, in
            // the afternoon hour 12.
            p.hour = h % 12 + (afternoon ? 12 : 0);
            // Only 1 can begin a two-digit hour here; after any other first digit the entry is
            // over and the next digit starts anew, still on the hour.
            hourRestarts = firstDigit && digit != 1;
        }
        break;
    case LxPartMinute: p.minute = number; break;
    case LxPartSecond: p.second = number; break;
    default: return;
    }
    const BOOL committed = Commit(p.ToDate(), FALSE);
    const BOOL isYear = activePartType == LxPartYear;
    // The first digit is remembered even when its date was refused, so a leading 0 can be followed
    // by the digit that makes it valid.
    if (pendingDigit == -1) {
        pendingDigit = hourRestarts ? -1 : digit;
    } else if (committed && activePartIndex < partCount - 1 && (!isYear || yearDigitsTyped == yearDigits)) {
        pendingDigit = -1;
        SelectNextPart();
    } else if (isYear && yearDigitsTyped == yearDigits) {
        // Reached when a full year was refused or the year is the last part: the entry ends but
        // the selection stays.
        pendingDigit = -1;
        yearDigitsTyped = 0;
    }
}

// Looks through the eleven months after the current one for a name that starts with the key, so
// repeated presses cycle: with English names J goes from January to June, July and back to
// January. The year never changes.
void CLxDateTimeCtrl::OnMonthLetter(UINT key)
{
    CLxLocaleScope scope(keepRuntimeLocale);
    DateParts p(value);
    const BOOL wasLastDay = p.day == p.LastDay();
    for (int step = 1; step < 12; ++step) {
        // Counts from zero for the modulo and back to one: November with step 2 gives (10 + 2) %
        // 12 + 1 = 1, January.
        const int month = (p.month - 1 + step) % 12 + 1;
        const COleDateTime first = LxMakeCalendarDate(p.year, month, 1);
        const CString name = first.Format(monthFormat != 0 ? L"%B" : L"%b");
        if (name.GetLength() <= 1 || static_cast<UINT>(name[0]) != key)
            continue;
        p.month = month;
        p.day = wasLastDay ? p.LastDay() : std::min<int>(p.day, p.LastDay());
        Commit(p.ToDate(), FALSE);
        return;
    }
}

// Picks the half of the day by the first letter of its designator. A letter that matches neither
// leaves the hour alone, and Commit then drops the unchanged date.
void CLxDateTimeCtrl::OnAmPmLetter(UINT key)
{
    CString letter(static_cast<wchar_t>(key));
    letter.MakeUpper();
    DateParts p(value);
    // Afternoon first, then morning: where both designators start with the same letter the letter only turns an
    // afternoon into a morning.
    if (!pmDesignator.IsEmpty() && letter[0] == pmDesignator[0] && p.hour < 12)
        p.hour += 12;
    if (!amDesignator.IsEmpty() && letter[0] == amDesignator[0] && p.hour >= 12)
        p.hour -= 12;
    Commit(p.ToDate(), TRUE);
}

void CLxDateTimeCtrl::ToggleCheck()
{
    isChecked = !isChecked;
    if (showSpin && spin.GetSafeHwnd() != nullptr)
        spin.EnableWindow(isChecked);
    // Checking the box with no usable date starts from the current time. The parent is notified in
    // this case alone, not on every toggle.
    if (isChecked && (value.GetStatus() == COleDateTime::null || value.m_dt == 0.0)) {
        value = COleDateTime::GetCurrentTime();
        NotifyParent();
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

// ---- Mouse, wheel and spin ----

int CLxDateTimeCtrl::HitTestPart(CPoint point) const
{
    for (int i = 0; i < partCount; ++i)
        if (partRects[i].PtInRect(point))
            return i;
    return -1;
}

void CLxDateTimeCtrl::OnLButtonDown(UINT, CPoint point)
{
    pendingDigit = -1;
    // Has to come before the hit test: OnSetFocus sets the active kind again from the index, which
    // would undo an LxPartNone set below.
    SetFocus();
    if (dropButtonRect.PtInRect(point) && IsWindowEnabled()) {
        if (showDropButton && isChecked && showDate) {
            dropButtonPressed = TRUE;
            // Capture brings the button-up message here even when the mouse is released outside
            // the control.
            SetCapture();
            // Shown pressed at once, also when the press closes an open calendar.
            CRect button = dropButtonRect;
            button.InflateRect(2, 2);
            RedrawWindow(button, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            OnDropDownCalendar();
        }
        return;
    }
    int hit = HitTestPart(point);
    if (hit < 0) {
        activePartType = LxPartNone;
        if (!partsRect.PtInRect(point))
            return;
        // A click on a separator selects the next part to its right, found by moving the test
        // point one pixel at a time.
        for (CPoint probe = point; hit < 0 && probe.x < partsRect.right; ++probe.x)
            hit = HitTestPart(probe);
        if (hit < 0)
            return;
    }
    // While unchecked, the picker reacts to its check box only.
    if (!isChecked && parts[hit] != LxPartCheckBox)
        return;
    SelectPart(hit);
    if (parts[hit] == LxPartCheckBox)
        ToggleCheck();
}

void CLxDateTimeCtrl::OnLButtonUp(UINT, CPoint)
{
    // Only a release that follows a press on the drop button matters here.
    if (!dropButtonPressed)
        return;
    Redraw();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The press gave the focus to the picker, so a calendar opened by it receives the focus on
    // release. If the press closed the calendar, the pointer is null by now.
    if (dropDownCalendar != nullptr && dropDownCalendar->GetSafeHwnd() != nullptr)
        dropDownCalendar->SetFocus();
}

void CLxDateTimeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    CButton::OnMouseMove(flags, point);
    if (!IsWindowEnabled())
        return;
    const BOOL checkHot = checkBoxRect.PtInRect(point);
    const BOOL dropHot = dropButtonRect.PtInRect(point);
    const BOOL changed = checkHot != checkBoxHot || dropHot != dropButtonHot;
    if (checkHot != checkBoxHot) {
        checkBoxHot = checkHot;
        RedrawWindow(checkBoxRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (dropHot != dropButtonHot) {
        dropButtonHot = dropHot;
        RedrawWindow(dropButtonRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // A leave request is used up by one WM_MOUSELEAVE, so a new one is made when a hot state
    // changes and none is pending.
    if (changed && !trackingMouseLeave) {
        trackingMouseLeave = TRUE;
        TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseLeave(request);
    }
}

LRESULT CLxDateTimeCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    trackingMouseLeave = FALSE;
    if (checkBoxHot) {
        checkBoxHot = FALSE;
        RedrawWindow(checkBoxRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (dropButtonHot) {
        dropButtonHot = FALSE;
        RedrawWindow(dropButtonRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return 0;
}

void CLxDateTimeCtrl::OnCancelMode()
{
    CButton::OnCancelMode();
    // Clears the hot states by the same path as a real leave.
    if (trackingMouseLeave)
        OnMouseLeave(0, 0);
}

BOOL CLxDateTimeCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (!IsWindowEnabled())
        return FALSE;
    // An open calendar gets the wheel, and the picker's own value does not move.
    if (dropDownCalendar != nullptr && dropDownCalendar->GetSafeHwnd() != nullptr) {
        dropDownCalendar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, delta), MAKELPARAM(point.x, point.y));
        return TRUE;
    }
    // A step a whole notch; a part of a notch is kept for the next turn.
    ScrollByWheel(m_wheelTurns.TakeNotches(delta));
    return TRUE;
}

void CLxDateTimeCtrl::ScrollByWheel(int notches)
{
    // Turning the wheel away from the user steps the part down.
    for (int i = 0; i < std::abs(notches); ++i)
        IncrementPart(notches < 0 ? 1 : -1);
}

void CLxDateTimeCtrl::OnSpinDelta(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // Only the sign of the delta counts, so an accelerated spin still moves the part by one for
    // each notification.
    IncrementPart(change->iDelta < 0 ? 1 : -1);
    *result = 0;
}

// Whatever the spin reports, the focus comes back to the control, which edits the parts.
BOOL CLxDateTimeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const BOOL handled = CButton::OnNotify(wParam, lParam, result);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The base call has already run OnSpinDelta, and with it the parent's handler, so the window
    // handle is tested again before it is used.
    if (header != nullptr && header->idFrom == kSpinId && GetSafeHwnd() != nullptr)
        SetFocus();
    return handled;
}

// ---- Focus, frame and the rest ----

void CLxDateTimeCtrl::OnSetFocus(CWnd* oldWindow)
{
    CButton::OnSetFocus(oldWindow);
    // Restores the kind that a click beside the parts had cleared, so keys work again on the part
    // last selected.
    if (activePartIndex >= 0 && activePartIndex < partCount)
        activePartType = parts[activePartIndex];
    hasFocus = TRUE;
    RedrawWindow();
}

void CLxDateTimeCtrl::OnKillFocus(CWnd* newWindow)
{
    hasFocus = FALSE;
    pendingDigit = -1;
    RedrawWindow();
    CButton::OnKillFocus(newWindow);
}

void CLxDateTimeCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    // Takes one pixel from each side before the base class works out the client area; OnNcPaint
    // covers the frame.
    if (GetStyle() & WS_BORDER)
        ::InflateRect(&params->rgrc[0], -1, -1);
    CButton::OnNcCalcSize(calcValidRects, params);
}

void CLxDateTimeCtrl::OnNcPaint()
{
    LxPaintCalendarBorder(this);
}

LRESULT CLxDateTimeCtrl::OnPrint(WPARAM wParam, LPARAM lParam)
{
    LxPrintCalendarBorder(this, wParam, lParam);
    return Default();
}

BOOL CLxDateTimeCtrl::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // The text cursor appears only where a click would select a part for editing, hence not while
    // unchecked and not over the drop button.
    if (isChecked && partsRect.PtInRect(cursor) && !dropButtonRect.PtInRect(cursor)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
    }
    return CButton::OnSetCursor(window, hitTest, message);
}

void CLxDateTimeCtrl::OnEnable(BOOL enable)
{
    CButton::OnEnable(enable);
    if (spin.GetSafeHwnd() != nullptr) {
        // Enabling the picker must not enable the spin while an existing check box is unchecked.
        spin.EnableWindow(enable && (!hasCheckBox || isChecked));
        spin.RedrawWindow();
    }
}

void CLxDateTimeCtrl::OnDestroy()
{
    // A zero date closes the calendar without changing the value.
    CloseDropDownCalendar(COleDateTime());
    CButton::OnDestroy();
}

LRESULT CLxDateTimeCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    visualManagerStyle = static_cast<BOOL>(wParam);
    RedrawWindow();
    return 0;
}

// ---- The drop-down calendar ----

void CLxDateTimeCtrl::Redraw()
{
    dropButtonPressed = FALSE;
    CRect rect = dropButtonRect;
    rect.InflateRect(2, 2);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Works as a toggle: with a calendar open it closes it and keeps the value, otherwise it creates
// one below the picker.
void CLxDateTimeCtrl::OnDropDownCalendar()
{
    if (!showDropButton)
        return;
    if (dropDownCalendar != nullptr) {
        CloseDropDownCalendar(COleDateTime());
        return;
    }
    dropButtonPressed = TRUE;
    CRect button = dropButtonRect;
    button.InflateRect(2, 2);
    RedrawWindow(button, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect window;
    GetWindowRect(window);
    auto* calendar = new CLxCalendar;
    // Set before Create, so the pointer is already valid for messages that the calendar sends
    // while it is being created.
    dropDownCalendar = calendar;
    calendar->keepRuntimeLocale = keepRuntimeLocale;
    calendar->SetDate(value);
    calendar->SetFirstDayOfWeek(-1);
    calendar->EnableTodayButton(TRUE);
    calendar->EnableVisualManagerStyle(visualManagerStyle);
    calendar->weekdayNameLength = 2;
    calendar->SetMinDate(minDate);
    calendar->SetMaxDate(maxDate);
    // An empty rectangle at the picker's lower left corner, in screen coordinates as a popup
    // window needs.
    const CRect at(window.left, window.bottom, window.left, window.bottom);
    BOOL deleted = FALSE;
    calendar->deletedSignal = &deleted;
    if (calendar->Create(WS_POPUP | WS_VISIBLE, at, this, 0)) {
        // The signal points to a local variable, so it has to be cleared before this return or the
        // calendar would keep a dangling pointer.
        calendar->deletedSignal = nullptr;
        return;
    }
    // A window that failed in WM_CREATE took its object with it; one that never existed leaves it to us.
    if (!deleted)
        delete calendar;
    if (dropDownCalendar == calendar)
        dropDownCalendar = nullptr;
}

void CLxDateTimeCtrl::CloseDropDownCalendar(const COleDateTime& date)
{
    if (dropDownCalendar == nullptr)
        return;
    BOOL changed = FALSE;
    // Zero or invalid dates mean that nothing was picked, and the calendar just closes.
    if (date.m_dt != 0.0 && date.GetStatus() == COleDateTime::valid) {
        const COleDateTime current(GetDate());
        // Picking the day already shown is no change, so it is neither stored nor notified.
        if (current.GetYear() != date.GetYear() || current.GetMonth() != date.GetMonth() ||
            current.GetDay() != date.GetDay()) {
            const COleDateTime picked = LxMakeCalendarDate(date.GetYear(), date.GetMonth(), date.GetDay(),
                                                           value.GetHour(), value.GetMinute(), value.GetSecond());
            // A picked day outside the control's range is not taken: the calendar limits whole days, so the
            // limit's day with the kept time of day can lie past the limit, and the value never leaves the range.
            if (IsDateAllowed(picked)) {
                SetDateValue(picked.m_dt);
                changed = TRUE;
            }
        }
    }
    CLxCalendar* calendar = dropDownCalendar;
    // Cleared before WM_CLOSE is sent, so a nested call during closing finds null and returns at
    // once.
    dropDownCalendar = nullptr;
    if (calendar->GetSafeHwnd() != nullptr)
        calendar->SendMessage(WM_CLOSE);
    if (GetSafeHwnd() == nullptr)
        return;
    SetFocus();
    // Left until the calendar is closed and the focus is back, so the parent's handler finds the
    // picker in its final state.
    if (changed)
        NotifyParent();
}

// ---- Painting ----

void CLxDateTimeCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CLxLocaleScope scope(keepRuntimeLocale);
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect item(drawItem->rcItem);
    const BOOL disabled = (drawItem->itemState & ODS_DISABLED) != 0;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    COLORREF defaultText = g_globalUiData.windowTextColor;
    // An explicit background colour wins over the theme, and the theme over the system brushes;
    // only the system case turns grey when disabled.
    if (backgroundColor != (COLORREF)-1) {
        dc->FillSolidRect(item, backgroundColor);
    } else if (visualManagerStyle) {
        CLxEdit edit;
        CBrush* brush = look->GetEditBackgroundBrush(&edit);
        defaultText = look->GetEditTextColor(&edit);
        dc->FillRect(item, brush != nullptr ? brush : &g_globalUiData.brWindow);
    } else {
        dc->FillRect(item, disabled ? &g_globalUiData.brBtnFace : &g_globalUiData.brWindow);
    }
    dc->SetBkMode(TRANSPARENT);
    // The previous font is selected back at the end, as the device context belongs to the caller.
    HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    DrawCheckBox(dc, disabled);
    COLORREF selectedFace = g_globalUiData.highlightColor;
    COLORREF selectedText = g_globalUiData.highlightTextColor;
    if (visualManagerStyle) {
        DIRU_CALENDAR_THEME_COLORS calendarColors;
        // Has no window; it serves only as the argument for asking the theme for its colours.
        CLxCalendar sample;
        look->GetCalendarColors(&sample, calendarColors);
        // Entries 3 and 4 of the record, clrSelected and clrSelectedText: the selected day's face and text.
        const COLORREF clrSelected = calendarColors.captionFace;
        const COLORREF clrSelectedText = calendarColors.captionText;
        // An entry of -1 keeps the system highlight colour chosen above.
        if (clrSelected != (COLORREF)-1)
            selectedFace = clrSelected;
        if (clrSelectedText != (COLORREF)-1)
            selectedText = clrSelectedText;
    }
    // Grey for a disabled or unchecked picker overrides even a text colour that was set.
    const COLORREF normalText =
        (!isChecked || disabled) ? g_globalUiData.grayTextColor : (textColor != (COLORREF)-1 ? textColor : defaultText);
    // Relies on the check box being part 0 when there is one; DrawCheckBox has drawn it already.
    for (int i = hasCheckBox ? 1 : 0; i < partCount; ++i) {
        CRect part = partRects[i];
        // Cuts parts at the drop button. With the button at 100, a part from 80 to 110 ends at
        // 100, and one from 105 to 130 becomes empty and is skipped with its separator.
        if (!dropButtonRect.IsRectEmpty() && part.right > dropButtonRect.left)
            part.right = std::max<int>(part.left, dropButtonRect.left);
        if (part.IsRectEmpty())
            continue;
        const CString text = FormatPart(parts[i], value);
        if (isChecked && hasFocus && i == activePartIndex) {
            CRect textRect(part.TopLeft(), CSize(0, 0));
            dc->DrawText(text, textRect, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            // Centres the highlight on the text instead of filling the part: text 16 wide in a
            // part 30 wide moves right by 7.
            textRect.OffsetRect((part.Width() - textRect.Width()) / 2,
                                (partsRect.Height() - textRect.Height()) / 2 - 1);
            dc->FillSolidRect(textRect, selectedFace);
            dc->SetTextColor(selectedText);
        } else {
            dc->SetTextColor(normalText);
        }
        dc->DrawText(text, part, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (i + 1 < partCount) {
            dc->SetTextColor(normalText);
            CRect gap(part.right, part.top, partRects[i + 1].left, part.bottom);
            dc->DrawText(SeparatorAfter(i), gap, DT_SINGLELINE | DT_VCENTER);
        }
    }
    DrawDropButton(dc, disabled);
    ::SelectObject(dc->GetSafeHdc(), oldFont);
    // The spin is a window of its own inside the picker, so it is repainted after the fill above.
    if (spin.GetSafeHwnd() != nullptr)
        spin.RedrawWindow();
}

void CLxDateTimeCtrl::DrawCheckBox(CDC* pDC, BOOL disabled)
{
    if (!hasCheckBox)
        return;
    // Uses the active kind, not the index, so a click beside the parts also removes the highlight.
    const BOOL highlighted = (hasFocus && activePartType == LxPartCheckBox) || checkBoxHot;
    CLxVisualManager::GetInstance()->DrawSimpleCheckBox(pDC, checkBoxRect, highlighted, isChecked, !disabled);
}

void CLxDateTimeCtrl::DrawDropButton(CDC* pDC, BOOL disabled)
{
    if (!showDropButton || !showDate)
        return;
    // An unchecked picker shows its drop button as disabled, which also suppresses the pressed and
    // hot looks.
    const BOOL off = disabled || !isChecked;
    CLxVisualManager::GetInstance()->DrawDateTimeDropButton(pDC, dropButtonRect, off, dropButtonPressed && !off,
                                                            dropButtonHot && !off, this);
}
