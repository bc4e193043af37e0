// CLxDateTimeCtrl: the value, the parts and their formats, the state bits, layout and creation.
#include "framework/Pch.h"
#include "uilib/calendar/DateTimeCtrl.h"
#include "uilib/calendar/CalendarLayer.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Runs an owner-drawn button as a date and time picker whose value is split into parts such as
// day, month or hour. Each layout pass goes through RecalcLayout, which builds the part list from
// the state bits and the locale, measures the parts, places the check box, drop button and spin,
// and may resize the window. That resize comes back through OnSize as a nested layout. The part
// list, the rectangles and sampleDate are shared state, valid only after a layout, so changes to
// the state bits go through ResetLayout once the window exists.
IMPLEMENT_DYNAMIC(CLxDateTimeCtrl, CButton)

namespace {

BOOL IsDatePart(int part)
{
    return part == LxPartDay || part == LxPartMonth || part == LxPartYear;
}

BOOL IsTimePart(int part)
{
    return part == LxPartHour || part == LxPartMinute || part == LxPartSecond;
}

// The fallback is a stock object, so nobody has to delete it.
HFONT FontOrDefault(HFONT font)
{
    return font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace

CLxDateTimeCtrl::CLxDateTimeCtrl()
{
    LxEnsureCalendarLayer();
    value = COleDateTime::GetCurrentTime();
    minDate = LxCalendarMinDate();
    maxDate = LxCalendarMaxDate();
    // A null sample date makes the first layout compute one.
    sampleDate.SetStatus(COleDateTime::null);
}

CLxDateTimeCtrl::~CLxDateTimeCtrl()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Returns 0.0 for an unchecked picker or a date that cannot be built. Hidden parts are filled in:
// without the date part today's date is used, without the time part midnight. A time-only picker
// holding 14:30:25 with seconds hidden gives today at 14:30:00.
DATE CLxDateTimeCtrl::GetDate() const
{
    if (!isChecked)
        return 0.0;
    const COleDateTime today = COleDateTime::GetCurrentTime();
    const COleDateTime& day = showDate ? value : today;
    const int hour = showTime ? value.GetHour() : 0;
    const int minute = showTime ? value.GetMinute() : 0;
    const int second = showTime && showSeconds ? value.GetSecond() : 0;
    const COleDateTime date = LxMakeCalendarDate(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, second);
    return date.GetStatus() == COleDateTime::valid ? date.m_dt : 0.0;
}

void CLxDateTimeCtrl::SetDateValue(DATE date)
{
    value = COleDateTime(date);
    // hasCheckBox reflects the last layout, unlike wantCheckBox, which is only the requested
    // state. With a check box shown, a zero date means unchecked and also disables the spin.
    if (hasCheckBox) {
        isChecked = date != 0.0;
        if (showSpin && spin.GetSafeHwnd() != nullptr)
            spin.EnableWindow(isChecked);
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CLxDateTimeCtrl::SetState(DWORD flags, DWORD mask)
{
    // A picker must show something, so flags with neither date nor time count as both. Only bits
    // in mask are stored: SetState(0, kShowDate) therefore turns the date on, while
    // SetState(kShowTime, kShowDate) hides it.
    if ((flags & (kShowDate | kShowTime)) == 0)
        flags |= kShowDate | kShowTime;
    struct Bit {
        DWORD bit;
        BOOL CLxDateTimeCtrl::*field;
    };
    static const Bit bits[] = {
        {kShowSpin, &CLxDateTimeCtrl::showSpin},         {kShowDate, &CLxDateTimeCtrl::showDate},
        {kShowTime, &CLxDateTimeCtrl::showTime},         {kCheckBox, &CLxDateTimeCtrl::wantCheckBox},
        {kDropButton, &CLxDateTimeCtrl::showDropButton}, {k24Hour, &CLxDateTimeCtrl::use24Hour},
        {kChecked, &CLxDateTimeCtrl::isChecked},         {kLocaleClock, &CLxDateTimeCtrl::useLocaleClock},
        {kSeconds, &CLxDateTimeCtrl::showSeconds},
    };
    for (const Bit& b : bits)
        if (mask & b.bit)
            this->*b.field = (flags & b.bit) != 0;
    if (GetSafeHwnd() != nullptr)
        ResetLayout();
}

void CLxDateTimeCtrl::SetLayoutFlag(BOOL on)
{
    autoSize = on;
    if (GetSafeHwnd() != nullptr) {
        ResetLayout();
        RedrawWindow();
    }
}

void CLxDateTimeCtrl::SetTextColor(COLORREF color, BOOL redraw)
{
    textColor = color;
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CLxDateTimeCtrl::SetBackgroundColor(COLORREF color, BOOL redraw)
{
    backgroundColor = color;
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow();
}

BOOL CLxDateTimeCtrl::IsDateAllowed(const COleDateTime& date) const
{
    // Dates no calendar can hold (outside 100-01-01 .. 9998-12-31) are refused whatever the limits say.
    if (!LxIsCalendarDate(date))
        return FALSE;
    // A zero limit means no limit on that side. Both limits are inclusive and compare the time of
    // day too, so a maximum of 10 June 00:00 refuses 10 June 08:00.
    if (minDate.m_dt != 0.0 && date < minDate)
        return FALSE;
    if (maxDate.m_dt != 0.0 && date > maxDate)
        return FALSE;
    return TRUE;
}

CString CLxDateTimeCtrl::GetDisplayText()
{
    CString text;
    // The check box has no text, so the text starts at the part after it.
    const int start = hasCheckBox ? 1 : 0;
    for (int i = start; i < partCount; ++i) {
        text += FormatPart(parts[i], value);
        if (i + 1 < partCount)
            text += SeparatorAfter(i);
    }
    return text;
}

// ---- Parts ----

void CLxDateTimeCtrl::BuildParts()
{
    // The list can reach eight entries: check box, three date parts, three time parts and AM/PM.
    // kMaxParts must cover that, as nothing here checks the bound.
    int n = 0;
    hasCheckBox = wantCheckBox;
    if (wantCheckBox)
        parts[n++] = LxPartCheckBox;
    dateSeparator = CLxLocaleScope::GetLocaleText(LOCALE_SDATE);
    timeSeparator = CLxLocaleScope::GetLocaleText(LOCALE_STIME);
    if (showDate) {
        CString order = CLxLocaleScope::GetLocaleText(LOCALE_IDATE);
        if (dateOrder >= 0)
            order.Format(L"%d", dateOrder);
        // Only the first character decides, and a dateOrder of zero or more replaces the locale's
        // choice. A dateOrder of 1 becomes "1" and gives day, month, year; "2" gives year, month,
        // day; anything else, including an empty setting, gives month, day, year.
        const wchar_t code = order.IsEmpty() ? L'0' : order[0];
        static const int dayMonthYear[3] = {LxPartDay, LxPartMonth, LxPartYear};
        static const int yearMonthDay[3] = {LxPartYear, LxPartMonth, LxPartDay};
        static const int monthDayYear[3] = {LxPartMonth, LxPartDay, LxPartYear};
        const int* sequence = code == L'1' ? dayMonthYear : code == L'2' ? yearMonthDay : monthDayYear;
        for (int i = 0; i < 3; ++i)
            parts[n++] = sequence[i];
    }
    if (showTime) {
        parts[n++] = LxPartHour;
        parts[n++] = LxPartMinute;
        if (showSeconds)
            parts[n++] = LxPartSecond;
        // Following the locale overwrites use24Hour at each layout, so a k24Hour bit set by hand
        // lasts only while useLocaleClock is off.
        if (useLocaleClock) {
            const CString clock = CLxLocaleScope::GetLocaleText(LOCALE_ITIME);
            use24Hour = !clock.IsEmpty() && clock[0] == L'1';
        }
        if (!use24Hour)
            parts[n++] = LxPartAmPm;
    }
    partCount = n;
    for (int i = n; i < kMaxParts; ++i)
        parts[i] = LxPartNone;
    amDesignator = CLxLocaleScope::GetLocaleText(LOCALE_S1159);
    amDesignator.MakeUpper();
    if (amDesignator.IsEmpty())
        amDesignator = L"AM";
    pmDesignator = CLxLocaleScope::GetLocaleText(LOCALE_S2359);
    pmDesignator.MakeUpper();
    if (pmDesignator.IsEmpty())
        pmDesignator = L"PM";
}

CString CLxDateTimeCtrl::GetPartFormat(int part) const
{
    switch (part) {
    case LxPartDay: return L"%d";
    case LxPartMonth: return monthFormat == 1 ? L"%B" : monthFormat == 2 ? L"%m" : L"%b";
    case LxPartYear: return L"%Y";
    case LxPartHour: return use24Hour ? L"%H" : L"%I";
    case LxPartMinute: return L"%M";
    case LxPartAmPm: return L"%p";
    case LxPartSecond: return L"%S";
    default: return CString();
    }
}

CString CLxDateTimeCtrl::FormatPart(int part, const COleDateTime& date) const
{
    // The year is padded by hand to four digits, so year 800 reads 0800.
    if (part == LxPartYear) {
        CString year;
        year.Format(L"%04d", date.GetYear());
        return year;
    }
    const CString format = GetPartFormat(part);
    if (format.IsEmpty() || date.GetStatus() != COleDateTime::valid)
        return CString();
    CString text = date.Format(format);
    // Some locales have no AM/PM text and format it as nothing; the designators from BuildParts
    // stand in.
    if (part == LxPartAmPm && text.IsEmpty())
        text = date.GetHour() < 12 ? amDesignator : pmDesignator;
    return text;
}

// Separators depend on both neighbours: the date separator between date parts, the time separator
// between time parts, and a space where the kinds meet, as between year and hour or minute and
// AM/PM. The last part has none.
CString CLxDateTimeCtrl::SeparatorAfter(int index) const
{
    if (index + 1 >= partCount)
        return CString();
    const int part = parts[index], next = parts[index + 1];
    if (IsDatePart(part) && IsDatePart(next))
        return dateSeparator;
    if (IsTimePart(part) && IsTimePart(next))
        return timeSeparator;
    return L" ";
}

// Picks the date whose text sets the part widths, so that the parts keep their places as the value
// changes. The month with the widest name in the current font is used, the earlier one on a tie;
// September serves when months are numeric or there is no window.
void CLxDateTimeCtrl::ComputeSampleDate()
{
    int widest = 9;
    if (monthFormat != 2 && GetSafeHwnd() != nullptr) {
        CLxLocaleScope scope(keepRuntimeLocale);
        CClientDC dc(this);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), FontOrDefault(font));
        int width = -1;
        for (int m = 1; m <= 12; ++m) {
            const CString name = COleDateTime(1998, m, 1, 0, 0, 0).Format(monthFormat != 0 ? L"%B" : L"%b");
            const int w = dc.GetTextExtent(name).cx;
            if (w > width) {
                width = w;
                widest = m;
            }
        }
        ::SelectObject(dc.GetSafeHdc(), old);
    }
    sampleDate = COleDateTime(2000, widest, 20, 0, 0, 0);
}

// Places the parts from left to right, using the font already selected into dc and the list from
// BuildParts. If the day is 14 pixels wide and its separator 4, a day starting at 0 ends at 14 and
// the month starts at 18. The year is measured from the value itself, the others from sampleDate.
// Unused rectangles are emptied.
void CLxDateTimeCtrl::MeasureParts(CDC& dc)
{
    CLxLocaleScope scope(keepRuntimeLocale);
    int i = 0;
    if (partCount > 0 && parts[0] == LxPartCheckBox) {
        partRects[0] = checkBoxRect;
        i = 1;
    }
    int x = partsRect.left;
    for (; i < partCount; ++i) {
        const CString text = parts[i] == LxPartYear ? FormatPart(LxPartYear, value) : FormatPart(parts[i], sampleDate);
        const int width = dc.GetTextExtent(text).cx;
        partRects[i].SetRect(x, partsRect.top, x + width, partsRect.bottom);
        x = partRects[i].right + dc.GetTextExtent(SeparatorAfter(i)).cx;
    }
    for (; i < kMaxParts; ++i)
        partRects[i].SetRectEmpty();
}

// ---- Layout ----

void CLxDateTimeCtrl::ResetLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Zero marks the sample date as stale, so RecalcLayout measures the month names again.
    sampleDate = COleDateTime(0.0);
    CRect client;
    GetClientRect(client);
    RecalcLayout(client);
}

void CLxDateTimeCtrl::RecalcLayout(CRect rect)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), FontOrDefault(font));
    if (sampleDate.GetStatus() != COleDateTime::valid || sampleDate.m_dt == 0.0)
        ComputeSampleDate();
    BuildParts();
    // Each layout moves the active part back to the first one after the check box.
    activePartIndex = hasCheckBox && partCount > 1 ? 1 : 0;
    activePartType = parts[activePartIndex];
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    // With autoSize the font decides the height: a text height of 13 gives 19, a spin 15 wide and
    // a drop button 17 wide.
    const int height = autoSize ? metrics.tmHeight + 6 : rect.Height();
    const int spinWidth = height - 4;
    const int dropWidth = height - 2;
    partsRect.SetRect(rect.left, rect.top, rect.right, rect.top + height);
    checkBoxRect.SetRectEmpty();
    if (hasCheckBox) {
        const CSize box = CLxVisualManager::GetInstance()->GetCheckBoxSize();
        const int margin = g_globalUtils.ScaleByDPI(2);
        // Centres the box, rounding halves up: a height of 20 and a box of 13 give 4. A box taller
        // than the picker starts at the top instead of above it.
        const int offset = std::max<int>(0, static_cast<int>((rect.Height() - box.cy) * 0.5 + 0.5));
        checkBoxRect.SetRect(rect.left + margin, rect.top + offset, rect.left + margin + box.cx,
                             rect.top + offset + box.cy);
        partsRect.left = checkBoxRect.right + margin;
    }
    MeasureParts(dc);
    partsRect.right = (partCount > 0 ? partRects[partCount - 1].right : partsRect.left) + 2;
    layoutWidth = partsRect.right + 2 + (showSpin ? spinWidth : 0);
    layoutHeight = height;
    if (!autoSize) {
        layoutWidth = rect.Width();
        layoutHeight = rect.Height();
    }
    dropButtonRect.SetRectEmpty();
    if (showDropButton && showDate) {
        if (autoSize)
            layoutWidth += dropWidth;
        // The offsets make the button end where PlaceSpin starts the spin. In a fixed picker 100
        // wide and 20 high, the button is 18 wide and the spin 16: x goes from 81 to 66, the
        // button covers 66 to 84 and the spin 84 to 100. Without a spin it covers 82 to 100.
        int x = rect.left + layoutWidth - dropWidth - 1;
        if (showSpin)
            x += autoSize ? -spinWidth - 1 : -spinWidth + 1;
        else if (!autoSize)
            x += 1;
        dropButtonRect.SetRect(x, rect.top, x + dropWidth, rect.top + layoutHeight);
        partsRect.right = x - 1;
    }
    // The resize lays the picker out again from its WM_SIZE, for the new height; that layout asks for the same size,
    // which sends no further WM_SIZE.
    if (autoSize)
        SetWindowPos(nullptr, 0, 0, layoutWidth + 2, layoutHeight + 2,
                     SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
    else
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
    PlaceSpin(rect, spinWidth);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    if (!(minDate > LxCalendarMinDate()))
        minDate = LxCalendarMinDate();
    // Zero stands for 30 December 1899, which sorts below the calendar's maximum, so an unset
    // maximum needs its own test. A zero minimum passes the test above and stays, and
    // IsDateAllowed reads it as no limit.
    if (maxDate.m_dt == 0.0 || !(maxDate < LxCalendarMaxDate()))
        maxDate = LxCalendarMaxDate();
}

// Needs the final layoutWidth and layoutHeight. A spin that is switched off is only shrunk and
// hidden, ready for reuse; one that is missing is created on demand, and if that fails the picker
// goes on without it.
void CLxDateTimeCtrl::PlaceSpin(const CRect& rect, int spinWidth)
{
    if (!showSpin) {
        if (spin.GetSafeHwnd() != nullptr) {
            spin.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            spin.ShowWindow(SW_HIDE);
        }
        return;
    }
    if (spin.GetSafeHwnd() == nullptr &&
        !spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 0, 0), this, kSpinId))
        return;
    const int e = autoSize ? 2 : 0;
    spin.SetWindowPos(nullptr, rect.left + layoutWidth - spinWidth - e, rect.top, spinWidth, layoutHeight - e,
                      SWP_NOZORDER | SWP_NOACTIVATE);
    spin.ShowWindow(SW_SHOW);
    spin.EnableWindow(IsWindowEnabled() && isChecked);
}

// ---- Creation ----

BOOL CLxDateTimeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // The button type is a number within BS_TYPEMASK, not a set of separate flags, so the old type
    // must be cleared before BS_OWNERDRAW is added.
    cs.style = (cs.style & ~(BS_TYPEMASK | BS_DEFPUSHBUTTON)) | BS_OWNERDRAW;
    // Tells PreSubclassWindow that WM_CREATE will follow; a window attached by subclassing never
    // passes through here.
    createdByCreate = TRUE;
    return CButton::PreCreateWindow(cs);
}

void CLxDateTimeCtrl::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW | (createdByCreate ? 0 : WS_BORDER));
    // A window made by Create lays out in WM_CREATE, once it can hold its spin; an attached one does it now.
    CRect client;
    GetClientRect(client);
    if (!createdByCreate && !client.IsRectEmpty()) {
        client.right -= 4;
        client.bottom -= 4;
        RecalcLayout(client);
    }
}

int CLxDateTimeCtrl::OnCreate(LPCREATESTRUCT create)
{
    if (CButton::OnCreate(create) == -1)
        return -1;
    // The spin is created even when showSpin is off, as the layout below hides it then. Here a
    // failure makes the whole creation fail.
    if (spin.GetSafeHwnd() == nullptr &&
        !spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 1, 1), this, kSpinId))
        return -1;
    CRect client;
    GetClientRect(client);
    RecalcLayout(client);
    RedrawWindow();
    return 0;
}

void CLxDateTimeCtrl::OnSize(UINT type, int cx, int cy)
{
    CButton::OnSize(type, cx, cy);
    CRect client;
    GetClientRect(client);
    // sampleDate is kept, since a new size does not change the text widths.
    RecalcLayout(client);
    RedrawWindow();
}

LRESULT CLxDateTimeCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is stored but not owned, so the font must outlive its use here. Null makes the
    // layout use the default GUI font, and OnGetFont then returns null.
    font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0) {
        Invalidate(TRUE);
        UpdateWindow();
    }
    return 0;
}

LRESULT CLxDateTimeCtrl::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(font);
}
