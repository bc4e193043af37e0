// CLxPlannerView: caption formats and texts, header cells, which appointments fit a day cell, and the painter of
// one appointment piece (fill, frame, duration bar, times, text) with the text and edit rectangles it leaves.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

#include "uilib/calendar/LocaleScope.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/DrawManagerShadow.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/visual/VisualManager.h"

namespace {

constexpr COLORREF kDrawNoColor = 0xFF000000;
constexpr DWORD kDrawGradient = 0x1;
constexpr DWORD kDrawRounded = 0x2;
constexpr DWORD kDrawKeepSelectedFill = 0x4;
constexpr DWORD kDrawBarTimesAsText = 0x8;
constexpr DWORD kDrawOwnBarColor = 0x10;
constexpr DWORD kDrawNoDurationBar = 0x20;
constexpr DWORD kDrawNoImages = 0x40;
constexpr DWORD kDrawNoRecurrenceIcon = 0x80;
constexpr DWORD kDrawShortCaptions = 0x800;
constexpr DWORD kDrawNoMoreIcons = 0x1000;
constexpr DWORD kDrawNoShadow = 0x8000;
constexpr DWORD kDrawNoUnselectedFrame = 0x10000;
constexpr DWORD kDrawBarOnSpanning = 0x40000;
constexpr DWORD kDrawDurationBar = 0x80000;
constexpr DWORD kDrawUpperCaptions = 0x400000;
constexpr UINT kTimeTextFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX;

BOOL IsMidnight(const COleDateTime& date)
{
    return date.GetHour() == 0 && date.GetMinute() == 0 && date.GetSecond() == 0;
}

CString LowerTimeText(const COleDateTime& date)
{
    CString text = FormatPlannerDateTime(date, TIME_NOSECONDS, FALSE);
    text.MakeLower();
    return text;
}

// Frames rect with a one-pixel line of color.
void FrameDrawRect(CDC* pDC, const CRect& rect, COLORREF color)
{
    CBrush brush(color);
    pDC->FrameRect(&rect, &brush);
}

void DrawHorizontalLine(CDC* pDC, int left, int right, int y, COLORREF color)
{
    pDC->FillSolidRect(left, y, right - left, 1, color);
}

void DrawVerticalLine(CDC* pDC, int x, int top, int bottom, COLORREF color)
{
    pDC->FillSolidRect(x, top, 1, bottom - top, color);
}

// The width of the widest time text and of the gap after it, for the font in pDC.
void MeasureTimeTexts(CDC* pDC, int& timeWidth, int& gapWidth)
{
    const COleDateTime sample(2005, 1, 1, 23, 59, 0);
    CString text = sample.Format(L"%H") + GetLocaleTimeSeparator() + sample.Format(L"%M");
    if (!Is24HourClock())
        text += sample.Format(L"%p");
    text.MakeLower();
    timeWidth = pDC->GetTextExtent(text).cx;
    gapWidth = pDC->GetTextExtent(CString(L" ")).cx;
}

// The clip region in place before a piece is painted, put back afterwards.
class XSavedClip {
public:
    explicit XSavedClip(CDC* pDC) : dc(pDC)
    {
        saved.CreateRectRgn(0, 0, 0, 0);
        hasClip = ::GetClipRgn(dc->GetSafeHdc(), static_cast<HRGN>(saved.GetSafeHandle())) == 1;
    }
    ~XSavedClip() { ::SelectClipRgn(dc->GetSafeHdc(), hasClip ? static_cast<HRGN>(saved.GetSafeHandle()) : nullptr); }
    XSavedClip(const XSavedClip&) = delete;
    XSavedClip& operator=(const XSavedClip&) = delete;

private:
    CDC* dc;
    CRgn saved;
    BOOL hasClip = FALSE;
};

} // namespace

CString CLxPlannerView::FormatDate(const COleDateTime& date, const CString& format) const
{
    SYSTEMTIME time = {};
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(time))
        return CString();
    WCHAR buffer[260] = {};
    if (::GetDateFormatW(CLxLocaleScope::GetUserLocale(), 0, &time, format, buffer, 260) == 0)
        return CString();
    CString text(buffer);
    if (GetPlannerDrawFlags() & kDrawUpperCaptions)
        text.MakeUpper();
    return text;
}

void CLxPlannerView::AdjustCaptionFormat(CDC* pDC)
{
    CStringArray formats;
    GetCaptionFormatStrings(formats);
    const DWORD flags = GetPlannerDrawFlags();
    for (INT_PTR f = 0; f < formats.GetSize(); ++f) {
        captionFormat = formats[f];
        if (f == formats.GetSize() - 1 || !pDC)
            return;
        BOOL fits = TRUE;
        for (INT_PTR day = 0; day < dayRects.GetSize() && fits; ++day) {
            int width =
                pDC->GetTextExtent(FormatDate(PlannerAddDays(firstDate, static_cast<int>(day)), captionFormat)).cx;
            if (flags & kPlannerDrawLargeCaption)
                width = width * 5 / 4;
            else if (flags & kDrawShortCaptions)
                width = width * 10 / 6;
            fits = dayRects[day].Width() >= width + 6;
        }
        if (fits)
            return;
    }
}

void CLxPlannerView::OnDrawHeader(CDC* pDC, const CRect& rect, int step)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->DrawPlannerHeaderCell(pDC, this, rect);
    if (step <= 0)
        return;
    CRect cell(rect.left, rect.top, rect.left + step, rect.bottom);
    cell.DeflateRect(1, 0);
    while (cell.right < rect.right - 4) {
        look->DrawPlannerHeaderCellBorder(pDC, this, CRect(cell.right, rect.top + 2, cell.right + 2, rect.bottom - 2));
        cell.OffsetRect(step, 0);
    }
}

void CLxPlannerView::OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, COLORREF color, int alignment,
                                       BOOL highlight)
{
    CLxVisualManager::GetInstance()->DrawPlannerCaptionText(pDC, this, rect, text, color, alignment, highlight, FALSE);
}

void CLxPlannerView::OnDrawDayCaption(CDC* pDC, const CRect& rect, const COleDateTime& date, COLORREF color,
                                      int alignment, BOOL highlight)
{
    OnDrawCaptionText(pDC, rect, FormatDate(date, captionFormat), color, alignment, highlight);
}

void CLxPlannerView::CheckVisibleAppointments(const COleDateTime& date, const CRect& cell, BOOL wholeOnly)
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const XLxAppointmentArray* lists[2] = {IsDragCopiesShown() ? &dragAppointments : nullptr, shown};
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            if (!appointment || (!PlannerIsNoDate(date) && !IsAppointmentOnDate(*appointment, date)))
                continue;
            const CRect placed = appointment->GetDrawRect(date);
            CRect inside;
            inside.IntersectRect(placed, cell);
            const BOOL visible =
                wholeOnly ? (inside.Height() == placed.Height() && inside.bottom < cell.bottom) : inside.Height() > 1;
            appointment->SetVisibleDraw(visible, date);
        }
    }
}

DWORD CLxPlannerView::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    DWORD hidden = 0;
    XLxAppointmentArray* shown = GetQueryAppointments();
    const XLxAppointmentArray* lists[2] = {shown, IsDragCopiesShown() ? &dragAppointments : nullptr};
    const BOOL anyDate = PlannerIsNoDate(date);
    const DROPEFFECT effect = GetDragEffect();
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            if (!appointment || (!anyDate && !IsAppointmentOnDate(*appointment, date)))
                continue;
            if (anyDate || appointment->IsVisibleDraw(date)) {
                if (!IsDragDrop() || effect == DROPEFFECT_NONE || !appointment->IsSelected() || list != shown) {
                    appointment->OnDrawForDate(pDC, this, date);
                } else if (effect == DROPEFFECT_COPY || IsChangeOperationEmpty()) {
                    // Dragged away as a copy, or not moved yet: the original stays, unselected.
                    appointment->SetSelected(FALSE);
                    appointment->OnDrawForDate(pDC, this, date);
                    appointment->SetSelected(TRUE);
                }
                continue;
            }
            if (rect.IsRectEmpty())
                hidden |= 1;
            else
                hidden |= rect.top < appointment->GetDrawRect(date).bottom ? 2 : 1;
        }
    }
    return hidden;
}

void CLxPlannerView::OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece)
{
    if (!pDC || !pDC->GetSafeHdc() || !appointment || !piece)
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const DWORD flags = GetPlannerDrawFlags();
    const DWORD border = piece->GetBorder();
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    const BOOL spanning = appointment->IsAllDay() || appointment->IsLongerThanDay();
    const BOOL whole = !spanning || border == 3;
    const BOOL selected = appointment->IsSelected();
    const BOOL keepFill = (flags & kDrawKeepSelectedFill) != 0;
    const BOOL durationBar = (flags & kDrawDurationBar) && !(flags & kDrawNoDurationBar);
    const BOOL ownBarColor = (flags & kDrawOwnBarColor) && durationBar;
    const BOOL barOnSpanning = (flags & kDrawBarOnSpanning) && durationBar;
    const BOOL rounded = (flags & kDrawRounded) != 0;
    const BOOL clip = rounded || ownBarColor || ((flags & kDrawNoUnselectedFrame) && keepFill);
    const BOOL shadow = HasAllDayArea() && !selected && !(flags & kDrawNoShadow);
    const BOOL zeroLength = start == finish && !spanning;
    const BOOL unselectedFrame = !((flags & kDrawNoUnselectedFrame) && keepFill);
    const int inset = durationBar ? 0 : 3;
    const int barWidth = g_globalUtils.ScaleByDPI(6);
    CRect rect = piece->GetRect();
    if (durationBar)
        rect.left -= 1;

    // A box that crosses midnight shows midnight where its piece ends or begins.
    CString startText = appointment->GetStartText();
    CString finishText = appointment->GetFinishText();
    if (!spanning && border == 1)
        finishText = LowerTimeText(PlannerDateOnly(finish));
    else if (!spanning && border == 2)
        startText = LowerTimeText(PlannerDateOnly(finish));

    XSavedClip savedClip(pDC);
    CRgn region;
    if (clip) {
        int leftTrim = inset;
        int rightTrim = 3;
        if (spanning) {
            if (!whole && !(border & 1))
                leftTrim = 0;
            if (!whole && !(border & 2))
                rightTrim = 0;
            if (selected)
                rect.InflateRect(0, 1);
        } else if (keepFill) {
            if (selected)
                rect.InflateRect(0, 1);
        } else {
            leftTrim = rightTrim = 0;
        }
        rect.left += leftTrim;
        rect.right -= rightTrim;
        if (rounded)
            region.CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 5, 5);
        else
            region.CreateRectRgnIndirect(&rect);
        if (rounded && spanning && !whole) {
            // The bar runs square into the next piece.
            for (int side = 1; side <= 2; ++side) {
                if (border & side)
                    continue;
                CRgn strip;
                if (side == 1)
                    strip.CreateRectRgn(rect.left - 1, rect.top, rect.left + 3, rect.bottom + 1);
                else
                    strip.CreateRectRgn(rect.right - 4, rect.top, rect.right + 1, rect.bottom + 1);
                region.CombineRgn(&region, &strip, RGN_OR);
            }
        }
        ::ExtSelectClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(region.GetSafeHandle()), RGN_AND);
        if (selected && (spanning || keepFill))
            rect.DeflateRect(0, 1);
    } else if (spanning || keepFill) {
        rect.DeflateRect(3, 0);
    } else if (!selected) {
        rect.DeflateRect(5, 0);
    }

    CRect bar;
    if ((durationBar && !spanning) || (barOnSpanning && spanning))
        bar.SetRect(rect.left, rect.top, rect.left + barWidth, rect.bottom);

    COLORREF fill = appointment->GetBackgroundColor();
    COLORREF fill2 = fill;
    COLORREF textColor = appointment->GetTextColor();
    COLORREF frameColor = g_globalUiData.windowFrameColor;
    COLORREF barFrameColor = g_globalUiData.windowFrameColor;
    look->GetPlannerAppointmentColors(this, selected, !spanning, flags, fill, fill2, frameColor, barFrameColor,
                                      textColor);
    if (textColor == kDrawNoColor)
        textColor = g_globalUiData.windowTextColor;

    if (!selected || keepFill) {
        if ((flags & kDrawGradient) && fill != kDrawNoColor) {
            CLxDrawManager draw(*pDC);
            draw.FillGradient(rect, fill, fill2 == kDrawNoColor ? fill : fill2, TRUE, 0, 0);
        } else if (fill != kDrawNoColor || spanning) {
            pDC->FillSolidRect(rect, fill == kDrawNoColor ? g_globalUiData.windowColor : fill);
        }
    } else {
        pDC->FillSolidRect(rect, fill == kDrawNoColor ? g_globalUiData.windowColor : fill);
        if (!spanning)
            rect.DeflateRect(clip ? 3 : 5, 0);
    }
    if (shadow) {
        CRect shaded = rect;
        shaded.bottom++;
        CLxShadowPainter::DrawShadow(*pDC, shaded, 5, 100, 75, nullptr, nullptr, static_cast<COLORREF>(-1), TRUE);
    }

    if (!bar.IsRectEmpty()) {
        const BOOL framed = unselectedFrame;
        if (ownBarColor) {
            const COLORREF color =
                rounded ? appointment->GetDurationColor() : look->GetAppointmentDurationColor(this, appointment);
            if (color != kDrawNoColor) {
                CRect filled = bar;
                if (framed)
                    filled.right++;
                pDC->FillSolidRect(filled, color);
            }
        } else {
            pDC->FillRect(&bar, &g_globalUiData.brWindow);
            const COLORREF color = look->GetAppointmentDurationColor(this, appointment);
            if (color != kDrawNoColor)
                pDC->FillSolidRect(bar, color);
            CRect outline = bar;
            outline.right++;
            FrameDrawRect(pDC, outline, barFrameColor);
            if (framed) {
                DrawVerticalLine(pDC, bar.right, rect.top, rect.bottom, barFrameColor);
            } else if (clip) {
                CRgn part;
                part.CreateRectRgnIndirect(&outline);
                part.CombineRgn(&part, &region, RGN_AND);
                CBrush brush(barFrameColor);
                pDC->FrameRgn(&part, &brush, 1, 1);
            } else {
                FrameDrawRect(pDC, outline, barFrameColor);
            }
        }
        rect.left = bar.right + 1;
    }

    const COLORREF oldText = pDC->SetTextColor(textColor);
    if (unselectedFrame || selected) {
        if (clip) {
            if (spanning || (selected && keepFill)) {
                CBrush brush(frameColor);
                const int width = spanning && !selected ? 1 : 2;
                pDC->FrameRgn(&region, &brush, width, width);
            }
        } else if (spanning) {
            DrawHorizontalLine(pDC, rect.left, rect.right, rect.top, frameColor);
            DrawHorizontalLine(pDC, rect.left, rect.right, rect.bottom - 1, frameColor);
            if (border & 1)
                DrawVerticalLine(pDC, rect.left, rect.top, rect.bottom, frameColor);
            if (border & 2)
                DrawVerticalLine(pDC, rect.right - 1, rect.top, rect.bottom, frameColor);
            if (selected) {
                const int left = rect.left - ((border & 1) ? 0 : 1);
                const int right = rect.right + ((border & 2) ? 0 : 1);
                DrawHorizontalLine(pDC, left, right, rect.top - 1, frameColor);
                DrawHorizontalLine(pDC, left, right, rect.bottom, frameColor);
            }
        } else if (selected && keepFill) {
            CRect inner = rect;
            inner.DeflateRect(1, 0);
            FrameDrawRect(pDC, inner, frameColor);
            CRect outer = rect;
            outer.InflateRect(0, 1);
            FrameDrawRect(pDC, outer, frameColor);
        }
    }
    if (clip || keepFill)
        rect.DeflateRect(spanning ? 1 : (clip ? 3 : 2), 0);

    BOOL toolTipNeeded = FALSE;
    if (!appointment->IsAllDay())
        DrawAppointmentTimes(pDC, appointment, rect, border, spanning, inset, zeroLength, startText, finishText,
                             toolTipNeeded);

    // Text and edit rectangles.
    const CRect& placed = piece->GetRect();
    CRect textRect(rect.left, rect.top, placed.right, rect.bottom);
    if (!spanning && keepFill)
        textRect.right -= 4;
    else if (spanning && !clip)
        textRect.right -= 3;
    piece->SetTextRect(textRect);
    CRect editRect = textRect;
    if (spanning) {
        if (clip) {
            editRect.left = placed.left + ((border & 1) ? inset + 1 : 0);
            if (border & 2)
                editRect.right -= 4;
        } else {
            editRect.left = placed.left + inset;
            editRect.InflateRect(0, 1);
            if (!(border & 1))
                editRect.left--;
            if (!(border & 2))
                editRect.right++;
        }
        editRect.left += bar.IsRectEmpty() ? 0 : barWidth;
    }
    editRect.DeflateRect(1, 1);
    piece->SetEditRect(editRect);
    textRect.DeflateRect(1, 1);
    piece->SetTextRect(textRect);

    const CString description = appointment->GetDescription();
    BOOL suppressed = FALSE;
    const BOOL withIcons = DrawAppointmentIcons(pDC, appointment, rect, spanning, description, suppressed);
    if (!description.IsEmpty() && suppressed) {
        toolTipNeeded = TRUE;
    } else if (!description.IsEmpty()) {
        CRect area(rect.left + 4, rect.top, rect.right - 1, rect.bottom - 1);
        const int width = pDC->GetTextExtent(description).cx;
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (spanning && !withIcons && width <= area.Width())
            format |= DT_CENTER;
        pDC->DrawText(description, &area, format);
        if (width > area.Width())
            toolTipNeeded = TRUE;
    }
    pDC->SetTextColor(oldText);
    piece->SetToolTipNeeded(toolTipNeeded);
}

BOOL CLxPlannerView::DrawAppointmentIcons(CDC* pDC, const CLxAppointment* appointment, CRect& rect, BOOL spanning,
                                          const CString& description, BOOL& suppressed)
{
    suppressed = FALSE;
    const CSize icon = CLxPlannerManagerCtrl::GetPlannerIconSize();
    if (icon.cx <= 0 || icon.cy <= 0)
        return FALSE;
    const DWORD flags = GetPlannerDrawFlags();
    CArray<int, int> chosen;
    int x = rect.left + 1;
    if (appointment->IsRecurrenceClone() && !(flags & kDrawNoRecurrenceIcon) && icon.cx * 3 < (rect.right - x) * 2) {
        chosen.Add(appointment->IsRecurrenceException() ? 1 : 0);
        x += icon.cx;
    }
    const CLxAppointmentImageList& images = appointment->GetImages();
    for (INT_PTR i = 0; !(flags & kDrawNoImages) && i < images.GetSize(); ++i) {
        if (icon.cx >= rect.right - x) {
            suppressed = TRUE;
            break;
        }
        chosen.Add(images[i]);
        x += icon.cx;
    }
    if (chosen.IsEmpty())
        return FALSE;
    int left = rect.left + 1;
    if (spanning && !suppressed) {
        const int used = static_cast<int>(chosen.GetSize()) * icon.cx + pDC->GetTextExtent(description).cx + 4;
        if (used < rect.Width())
            left += (rect.Width() - used) / 2;
    }
    const int top = rect.top + (rect.Height() - icon.cy) / 2;
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i, left += icon.cx)
        CLxPlannerManagerCtrl::DrawPlannerIcon(pDC, CPoint(left, top), chosen[i]);
    rect.left = left + 1;
    return TRUE;
}

void CLxPlannerView::OnDrawUpDownIcons(CDC* pDC)
{
    if ((GetPlannerDrawFlags() & kDrawNoMoreIcons) || !pDC || !pDC->GetSafeHdc() || !control)
        return;
    const CSize size = control->upDownIconSize;
    if (viewRect.Height() < size.cy)
        return;
    const CArray<CRect, const CRect&>* lists[2] = {&upIcons, &downIcons};
    for (int image = 0; image < 2; ++image) {
        if (lists[image]->IsEmpty())
            continue;
        HICON icon = control->GetUpDownIcon(image);
        if (!icon)
            continue;
        for (INT_PTR i = 0; i < lists[image]->GetSize(); ++i) {
            const CPoint at = (*lists[image])[i].TopLeft();
            ::DrawIconEx(pDC->GetSafeHdc(), at.x, at.y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        }
        ::DestroyIcon(icon);
    }
}

void CLxPlannerView::DrawAppointmentTimes(CDC* pDC, CLxAppointment* appointment, CRect& rect, DWORD border,
                                          BOOL spanning, int inset, BOOL zeroLength, const CString& startText,
                                          const CString& finishText, BOOL& toolTipNeeded)
{
    const DWORD flags = GetPlannerDrawFlags();
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    const BOOL asIcons = IsDrawTimeAsIcons() || (spanning && !(flags & kDrawBarTimesAsText));
    if (asIcons) {
        CLxPlannerClockIcons* clocks = control ? control->GetClockIcons() : nullptr;
        const CSize icon = clocks ? clocks->GetIconSize() : CSize(0, 0);
        if (icon.cx <= 0 || icon.cy <= 0)
            return;
        toolTipNeeded = TRUE;
        const int offset = (rect.Height() - icon.cy) / 2;
        if (spanning) {
            if ((border & 1) && !IsMidnight(start)) {
                if (inset == 0)
                    rect.left++;
                clocks->DrawTime(pDC, CPoint(rect.left + 2, rect.top + offset), start);
                rect.left += icon.cx + 4;
            }
            if ((border & 2) && !IsMidnight(finish)) {
                clocks->DrawTime(pDC, CPoint(rect.right - icon.cx - 2, rect.top + offset), finish);
                rect.right -= icon.cx + 4;
            }
        } else if (rect.Width() >= 3 * icon.cx) {
            clocks->DrawTime(pDC, CPoint(rect.left + 1, rect.top + offset), start);
            rect.left += icon.cx + 3;
            if (rect.Width() >= 4 * icon.cx && IsDrawTimeFinish()) {
                clocks->DrawTime(pDC, CPoint(rect.left + 1, rect.top + offset), finish);
                rect.left += icon.cx + 3;
            }
        }
        return;
    }
    if (appointment->GetStartText().IsEmpty())
        return;
    const COLORREF color =
        CLxVisualManager::GetInstance()->GetAppointmentTextColor(this, appointment, appointment->IsSelected(), flags);
    const COLORREF oldText = color != kDrawNoColor ? pDC->SetTextColor(color) : pDC->GetTextColor();
    int timeWidth = 0;
    int gap = 0;
    MeasureTimeTexts(pDC, timeWidth, gap);
    if (rect.Width() < (spanning ? 3 : 2) * (timeWidth + gap)) {
        toolTipNeeded = TRUE;
    } else if (spanning) {
        if ((border & 1) && !IsMidnight(start)) {
            if (inset == 0)
                rect.left++;
            CRect place(rect.left + 1, rect.top, rect.left + timeWidth + 1, rect.bottom - 1);
            pDC->DrawText(startText, &place, kTimeTextFormat);
            rect.left = place.right + gap;
        }
        if ((border & 2) && !IsMidnight(finish)) {
            CRect place(rect.right - timeWidth - 1, rect.top, rect.right - 1, rect.bottom - 1);
            pDC->DrawText(finishText, &place, kTimeTextFormat);
            rect.right = place.left - gap;
        }
    } else {
        CRect place(rect.left, rect.top, rect.left + timeWidth, rect.bottom - 1);
        pDC->DrawText(startText, &place, kTimeTextFormat);
        rect.left = place.right + gap;
        if (!IsDrawTimeFinish() || rect.Width() < 3 * timeWidth) {
            toolTipNeeded = TRUE;
        } else if (!zeroLength) {
            place.SetRect(rect.left, rect.top, rect.left + timeWidth, rect.bottom - 1);
            pDC->DrawText(finishText, &place, kTimeTextFormat);
            rect.left = place.right + gap;
        }
    }
    pDC->SetTextColor(oldText);
}
