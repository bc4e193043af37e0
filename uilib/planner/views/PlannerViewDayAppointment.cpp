// CLxPlannerViewDay: drawing of appointments: the order (selected ones last), boxes in the time grid with their
// duration strips, bars in the all-day area, times, texts, shadows, frames and selection handles.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include "framework/OleDragDrop.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/DrawManagerShadow.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/visual/VisualManager.h"
#include <cmath>

namespace {

constexpr COLORREF kDrawNone = 0xFF000000;
constexpr DWORD kStyleGradient = 0x1;
constexpr DWORD kStyleRounded = 0x2;
constexpr DWORD kStyleFrameSelected = 0x4;
constexpr DWORD kStyleBarTimesAsText = 0x8;
constexpr DWORD kStyleInnerStrip = 0x10;
constexpr DWORD kStyleNoStrip = 0x20;
constexpr DWORD kStyleNoShadow = 0x8000;
constexpr DWORD kStyleNoFrame = 0x10000;
constexpr DWORD kStyleBarStrip = 0x40000;
constexpr int kTimeShow = 1;
constexpr int kTimeShowOnBars = 2;
constexpr int kTimeSkipExact = 4;
constexpr UINT kBarTimeFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

BOOL HasTimeOfDay(const COleDateTime& date)
{
    return date.GetHour() != 0 || date.GetMinute() != 0;
}

BOOL OnStep(const COleDateTime& date, int step)
{
    return (date.GetHour() * 60 + date.GetMinute()) % step == 0;
}

void HorizontalLine(CDC* pDC, int left, int right, int y, COLORREF color)
{
    pDC->FillSolidRect(left, y, right - left, 1, color);
}

void VerticalLine(CDC* pDC, int x, int top, int bottom, COLORREF color)
{
    pDC->FillSolidRect(x, top, 1, bottom - top, color);
}

// The widest time text and the width of a space in the current font.
void MeasureBarTime(CDC* pDC, int& timeWidth, int& spaceWidth)
{
    const COleDateTime sample(2005, 1, 1, 23, 59, 0);
    CString text = sample.Format(L"%H") + GetLocaleTimeSeparator() + sample.Format(L"%M");
    if (!Is24HourClock())
        text += sample.Format(L"%p");
    timeWidth = pDC->GetTextExtent(text).cx;
    spaceWidth = pDC->GetTextExtent(CString(L" ")).cx;
}

// The clip box in place before a piece is drawn; Restore puts it back.
class XClipBox {
public:
    explicit XClipBox(CDC* pDC) : dc(pDC)
    {
        saved.CreateRectRgn(0, 0, 0, 0);
        hasClip = ::GetClipRgn(dc->GetSafeHdc(), static_cast<HRGN>(saved.GetSafeHandle())) == 1;
    }
    ~XClipBox() { Restore(); }
    XClipBox(const XClipBox&) = delete;
    XClipBox& operator=(const XClipBox&) = delete;
    void Restore() { ::SelectClipRgn(dc->GetSafeHdc(), hasClip ? static_cast<HRGN>(saved.GetSafeHandle()) : nullptr); }

private:
    CDC* dc;
    CRgn saved;
    BOOL hasClip = FALSE;
};

void AddRectToRegion(CRgn& region, const CRect& rect)
{
    CRgn part;
    part.CreateRectRgnIndirect(&rect);
    region.CombineRgn(&region, &part, RGN_OR);
}

// Where the duration strip's coloured part lies inside a box.
struct XStripPart {
    CRect strip;
    int top = 0;
    int bottom = 0;
    BOOL partial = FALSE;
    int zeroY = 0;
};

} // namespace

BOOL CLxPlannerViewDay::AreDragCopiesShown() const
{
    if (dragAppointments.GetSize() == 0)
        return FALSE;
    const BOOL dragDrop = control && control->IsDragging();
    const DROPEFFECT effect = control ? control->GetDragEffect() : 0;
    return !dragDrop || !IsChangeOperationEmpty() || (effect & DROPEFFECT_COPY) != 0;
}

BOOL CLxPlannerViewDay::IsHiddenMovedAppointment(const CLxAppointment* appointment) const
{
    if (!appointment || !appointment->IsSelected() || !control || !AreDragCopiesShown())
        return FALSE;
    for (INT_PTR i = 0; i < dragAppointments.GetSize(); ++i) {
        if (dragAppointments[i] == appointment)
            return FALSE;
    }
    const DROPEFFECT effect = control->GetDragEffect();
    return effect != 0 && !(effect & DROPEFFECT_COPY) && !IsChangeOperationEmpty();
}

DWORD CLxPlannerViewDay::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL copies = AreDragCopiesShown();
    if ((!shown || shown->IsEmpty()) && !copies)
        return 0;
    CRect meet;
    const BOOL gridPass = meet.IntersectRect(rect, viewRect);
    const BOOL anyDate = PlannerIsNoDate(date);
    const DROPEFFECT effect = control ? control->GetDragEffect() : 0;
    DWORD hidden = 0;
    XLxAppointmentArray last;
    const XLxAppointmentArray* lists[2] = {shown, copies ? &dragAppointments : nullptr};
    for (const XLxAppointmentArray* list : lists) {
        const BOOL isCopy = list == &dragAppointments;
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            if (!appointment || (!anyDate && !IsAppointmentOnDate(*appointment, date)) ||
                CLxPlannerManagerCtrl::IsLongAppointment(appointment) == gridPass)
                continue;
            const BOOL selected = appointment->IsSelected();
            if (selected && (isCopy || !copies || effect == 0)) {
                last.Add(appointment);
                continue;
            }
            if (anyDate || appointment->IsVisibleDraw(date)) {
                if (!selected || isCopy) {
                    appointment->OnDrawForDate(pDC, this, date);
                } else if ((effect & DROPEFFECT_COPY) || IsChangeOperationEmpty()) {
                    // The copy is dragged; the original stays where it was, drawn as not selected.
                    appointment->SetSelected(FALSE);
                    appointment->OnDrawForDate(pDC, this, date);
                    appointment->SetSelected(TRUE);
                }
            } else if (gridPass) {
                hidden |= rect.IsRectEmpty() || appointment->GetDrawRect(date).bottom <= rect.top ? 1 : 2;
            }
        }
    }
    const int grow = g_globalUtils.ScaleByDPI(6) - 1;
    for (INT_PTR i = last.GetSize() - 1; i >= 0; --i) {
        CLxAppointment* appointment = last[i];
        if (!anyDate) {
            if (CLxPlannerManagerCtrl::IsLongAppointment(appointment)) {
                if (!appointment->IsVisibleDraw(date))
                    continue;
            } else {
                CRect grown = appointment->GetDrawRect(date);
                grown.InflateRect(0, grow);
                CRect inside;
                if (!inside.IntersectRect(grown, rect) || !appointment->IsSelected())
                    continue;
            }
        }
        appointment->OnDrawForDate(pDC, this, date);
    }
    return hidden;
}

void CLxPlannerViewDay::OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece)
{
    if (!pDC || !pDC->GetSafeHdc() || !appointment || !piece)
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const DWORD flags = GetPlannerDrawFlags();
    const CRect placed = piece->GetRect();
    const DWORD border = piece->GetBorder();
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    const BOOL isLong = CLxPlannerManagerCtrl::IsLongAppointment(appointment);
    const BOOL selected = appointment->IsSelected();
    const BOOL shadowed = HasAllDayArea() && !isLong && !(flags & kStyleNoShadow);
    const BOOL zero = start == finish && !isLong;
    const int s6 = g_globalUtils.ScaleByDPI(6);
    const int s3 = g_globalUtils.ScaleByDPI(3);
    const BOOL strip = !(flags & kStyleNoStrip);
    const BOOL innerStrip = (flags & kStyleInnerStrip) && strip;
    const BOOL framed = (flags & kStyleFrameSelected) || innerStrip;
    const BOOL frame = !((flags & kStyleNoFrame) && framed);
    const BOOL rounded = (flags & kStyleRounded) != 0;
    const BOOL regionDrawing = rounded || innerStrip || !frame;
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    BOOL showTimes = (timeDisplayFlags & kTimeShow) != 0;
    if ((timeDisplayFlags & kTimeSkipExact) && OnStep(start, m) && OnStep(finish, m))
        showTimes = FALSE;

    CRect rect = placed;
    if (isLong && (flags & kStyleBarStrip) && (border & 1) && rect.left != viewRect.left)
        rect.left++;

    // The duration strip and the exact part of it the appointment covers.
    XStripPart part;
    if (strip && (!isLong || (flags & kStyleBarStrip))) {
        part.strip.SetRect(rect.left, rect.top, rect.left + s6, rect.bottom);
        part.top = rect.top;
        part.bottom = rect.bottom;
        if (!isLong) {
            // Over midnight the start's piece ends at midnight and the finish's piece starts there.
            const BOOL oneDay = IsSameDay(start, finish);
            const double f0 =
                oneDay || (border & 1) ? (start.GetHour() * 60 + start.GetMinute()) / static_cast<double>(m) : 0.0;
            const double f1 = oneDay || !(border & 1)
                                  ? (finish.GetHour() * 60 + finish.GetMinute()) / static_cast<double>(m)
                                  : 1440.0 / m;
            const double r0 = std::floor(f0);
            const double r1 = std::max(std::ceil(f1), r0 + 1.0);
            const double p = placed.Height() / (r1 - r0);
            part.zeroY = placed.top + static_cast<int>((f0 - r0) * p);
            if (!zero) {
                part.top = placed.top + static_cast<int>((f0 - r0) * p);
                part.bottom = placed.bottom - static_cast<int>(p * (r1 - f1));
            }
            part.partial =
                zero || !((part.top == placed.top && part.bottom == placed.bottom) || part.strip.IsRectEmpty());
        }
    }

    // Shape and clip.
    XClipBox clipBox(pDC);
    CRgn region;
    const int leftIndent = isLong && (border & 1) ? ((flags & kStyleBarStrip) ? 0 : 4) : 0;
    const int rightIndent = isLong && (border & 2) ? 4 : 0;
    if (regionDrawing) {
        if (isLong) {
            rect.left += leftIndent;
            rect.right -= rightIndent;
            CRect shape = rect;
            if (selected)
                shape.InflateRect(0, 1);
            if (rounded)
                region.CreateRoundRectRgn(shape.left, shape.top, shape.right + 1, shape.bottom + 1, 5, 5);
            else
                region.CreateRectRgnIndirect(&shape);
            if (!(border & 1))
                AddRectToRegion(region, CRect(shape.left, shape.top, shape.left + 3, shape.bottom));
            if (!(border & 2))
                AddRectToRegion(region, CRect(shape.right - 3, shape.top, shape.right, shape.bottom));
        } else {
            CRect shape = rect;
            if (selected && !framed)
                shape.InflateRect(0, s6 - 1);
            if (innerStrip && part.partial)
                shape.left = part.strip.left + s6;
            if (rounded)
                region.CreateRoundRectRgn(shape.left, shape.top, shape.right + 1, shape.bottom + 1, 5, 5);
            else
                region.CreateRectRgnIndirect(&shape);
            if (!(border & 1))
                AddRectToRegion(region, CRect(shape.left, shape.top, shape.right, shape.top + 3));
            if (!(border & 2))
                AddRectToRegion(region, CRect(shape.left, shape.bottom - 4, shape.right, shape.bottom + 1));
            if (innerStrip && part.partial && !zero) {
                CRect exact(part.strip.left, part.top, part.strip.right + 4, std::max(part.bottom, part.top + s3));
                exact.IntersectRect(exact, rect);
                AddRectToRegion(region, exact);
            } else if (innerStrip && zero) {
                const POINT corners[3] = {{part.strip.left, part.zeroY},
                                          {part.strip.right + 3, part.zeroY},
                                          {part.strip.right + 3, part.zeroY + s6 + 3}};
                CRgn triangle;
                triangle.CreatePolygonRgn(const_cast<POINT*>(corners), 3, WINDING);
                region.CombineRgn(&region, &triangle, RGN_OR);
            }
        }
        ::ExtSelectClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(region.GetSafeHandle()), RGN_AND);
    } else if (isLong) {
        rect.right -= rightIndent;
        rect.left += (flags & kStyleBarStrip) ? 0 : leftIndent;
    }

    // Colours, shadow and fill.
    COLORREF fill = appointment->GetBackgroundColor();
    COLORREF fill2 = fill;
    COLORREF frameColor = g_globalUiData.windowFrameColor;
    COLORREF selectedFrameColor = g_globalUiData.windowFrameColor;
    COLORREF textColor = appointment->GetTextColor();
    look->GetPlannerAppointmentColors(this, selected, !isLong, flags, fill, fill2, frameColor, selectedFrameColor,
                                      textColor);
    if (fill == kDrawNone)
        fill = g_globalUiData.windowColor;
    if (fill2 == kDrawNone)
        fill2 = fill;
    if (textColor == kDrawNone)
        textColor = g_globalUiData.windowTextColor;
    if (shadowed && (!selected || framed)) {
        CRect shade = rect;
        if (!g_globalUiData.layeredWindowsSupported)
            shade.bottom++;
        if (rounded || innerStrip) {
            ::OffsetClipRgn(pDC->GetSafeHdc(), 5, 5);
            shade.OffsetRect(-3, -3);
            CLxShadowPainter::DrawShadow(*pDC, shade, 8, 100, 50);
            ::OffsetClipRgn(pDC->GetSafeHdc(), -5, -5);
        } else {
            CLxShadowPainter::DrawShadow(*pDC, shade, 5, 100, 70);
        }
    }
    if (isLong && selected && !framed) {
        pDC->FillSolidRect(rect, fill);
    } else if (flags & kStyleGradient) {
        CRect inner = rect;
        inner.left++;
        inner.top++;
        if (frame) {
            inner.right--;
            inner.bottom--;
        }
        CLxDrawManager(*pDC).FillGradient(inner, fill, fill2, TRUE, 0, 0);
    } else {
        pDC->FillSolidRect(rect, fill);
    }
    if (isLong && regionDrawing)
        rect.DeflateRect(1, 0);

    // Strip contents.
    if (!part.strip.IsRectEmpty()) {
        const CRect exact(part.strip.left, part.top, part.strip.right, part.bottom);
        if (innerStrip) {
            const COLORREF color =
                rounded ? appointment->GetDurationColor() : look->GetAppointmentDurationColor(this, appointment);
            if (color != kDrawNone)
                pDC->FillSolidRect(part.partial ? exact : part.strip, color);
        } else {
            pDC->FillRect(&part.strip, &g_globalUiData.brWindow);
            const COLORREF color = look->GetAppointmentDurationColor(this, appointment);
            CBrush durationBrush(color);
            CBrush frameBrush(frameColor);
            if (zero) {
                const POINT corners[3] = {{part.strip.left, part.zeroY},
                                          {part.strip.right, part.zeroY},
                                          {part.strip.right, part.zeroY + part.strip.Width()}};
                CRgn triangle;
                triangle.CreatePolygonRgn(const_cast<POINT*>(corners), 3, WINDING);
                pDC->FillRgn(&triangle, &durationBrush);
                HorizontalLine(pDC, part.strip.left, part.strip.right, part.zeroY, frameColor);
            } else {
                pDC->FillRect(&exact, &durationBrush);
                pDC->FrameRect(&exact, &frameBrush);
            }
            if (frame) {
                VerticalLine(pDC, part.strip.right, rect.top, rect.bottom, frameColor);
            } else if (regionDrawing) {
                CRgn stripRegion;
                stripRegion.CreateRectRgnIndirect(&part.strip);
                stripRegion.CombineRgn(&stripRegion, &region, RGN_AND);
                pDC->FrameRgn(&stripRegion, &frameBrush, 1, 1);
            } else {
                pDC->Draw3dRect(part.strip, frameColor, frameColor);
            }
        }
        rect.left = part.strip.right + 1;
    }

    // Times, icons and the description.
    const COLORREF oldText = pDC->SetTextColor(textColor);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    BOOL toolTipNeeded = FALSE;
    const BOOL noRoom = FALSE;
    BOOL timesShown = FALSE;
    if (isLong && !appointment->IsAllDay() && (timeDisplayFlags & kTimeShowOnBars))
        DrawBarTimes(pDC, appointment, border, rect, toolTipNeeded);
    else if (!isLong && showTimes)
        timesShown = DrawBoxTimes(pDC, appointment, zero, rect, toolTipNeeded);
    const CString description = appointment->GetDescription();
    // The recurrence icon and the appointment's images stand before the text.
    BOOL iconsCut = FALSE;
    DrawAppointmentIcons(pDC, appointment, rect, isLong, description, iconsCut);
    if (!description.IsEmpty() && !noRoom && !iconsCut) {
        const CSize extent = pDC->GetTextExtent(description);
        CRect text = rect;
        const int room = text.Width() - 5;
        if (isLong && extent.cx < text.Width()) {
            text.left += (text.Width() - extent.cx) / 2;
        } else if (timesShown && text.Width() < extent.cx + 4 && 2 * extent.cy < text.Height()) {
            text.top += extent.cy;
            text.left = placed.left + (part.strip.IsRectEmpty() ? 0 : s6 + 1);
        }
        if (isLong) {
            CRect area(text.left + 4, text.top, text.right - 1, text.bottom - 1);
            pDC->DrawText(description, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        } else {
            CRect area(text.left + 4, text.top + 1, text.right - 1, text.bottom);
            UINT format = DT_NOPREFIX;
            if (room < extent.cx && extent.cy > 0 && area.Height() >= 2 * extent.cy) {
                area.bottom = area.top + area.Height() / extent.cy * extent.cy;
                format |= DT_WORDBREAK;
            }
            pDC->DrawText(description, &area, format);
        }
        if (text.Width() < extent.cx)
            toolTipNeeded = TRUE;
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);

    // Edit and text rectangles.
    CRect edit = placed;
    if (isLong) {
        edit.left += leftIndent;
        edit.right -= rightIndent;
        if (regionDrawing) {
            edit.left = (border & 1) ? edit.left + 1 : placed.left;
            if ((flags & kStyleBarStrip) && !part.strip.IsRectEmpty() && (border & 1))
                edit.left = part.strip.right + 1;
            if (!(border & 2))
                edit.right = placed.right;
            edit.right--;
        } else {
            if (!(border & 1))
                edit.left = placed.left - 1;
            if (!(border & 2))
                edit.right = placed.right + 1;
            edit.InflateRect(0, 1);
        }
    } else {
        edit.left = (part.strip.IsRectEmpty() ? placed.left : part.strip.right) + 1 + (framed ? 0 : 1);
        if (regionDrawing || framed) {
            edit.top++;
            edit.right--;
            edit.bottom--;
        }
        edit.IntersectRect(edit, viewRect);
    }
    if (edit.top == viewRect.top) {
        edit.left++;
        edit.right--;
        edit.bottom--;
    } else {
        edit.DeflateRect(1, 1);
    }
    piece->SetEditRect(edit);
    CRect textRect = edit;
    if (isLong)
        textRect.DeflateRect(0, 1);
    piece->SetTextRect(textRect);

    // Frames and selection handles.
    if (!isLong) {
        if (!regionDrawing) {
            if (selected && framed)
                pDC->Draw3dRect(placed, selectedFrameColor, selectedFrameColor);
            else if (frame)
                pDC->Draw3dRect(placed, frameColor, frameColor);
        }
        if (selected && !framed) {
            CRect handles = placed;
            const COLORREF handleColor = look->GetAppointmentDurationColor(this, appointment);
            if (border & 1) {
                handles.top -= s6 - 1;
                pDC->FillSolidRect(CRect(placed.left + 1, handles.top + 1, placed.right - 1, placed.top), handleColor);
            }
            if (border & 2) {
                handles.bottom += s6 - 1;
                pDC->FillSolidRect(CRect(placed.left + 1, placed.bottom, placed.right - 1, handles.bottom - 1),
                                   handleColor);
            }
            if (!regionDrawing)
                pDC->Draw3dRect(handles, selectedFrameColor, selectedFrameColor);
        }
    } else if (!regionDrawing && (frame || selected)) {
        if (border == 3) {
            pDC->Draw3dRect(rect, selectedFrameColor, selectedFrameColor);
        } else {
            HorizontalLine(pDC, rect.left, rect.right, rect.top, selectedFrameColor);
            HorizontalLine(pDC, rect.left, rect.right, rect.bottom - 1, selectedFrameColor);
            if (border & 1)
                VerticalLine(pDC, rect.left, rect.top, rect.bottom, selectedFrameColor);
            if (border & 2)
                VerticalLine(pDC, rect.right - 1, rect.top, rect.bottom, selectedFrameColor);
        }
        if (selected) {
            const int left = rect.left - ((border & 1) ? 0 : 1);
            const int right = rect.right + ((border & 2) ? 0 : 1);
            HorizontalLine(pDC, left, right, rect.top - 1, selectedFrameColor);
            HorizontalLine(pDC, left, right, rect.bottom, selectedFrameColor);
        }
    }
    if (regionDrawing) {
        clipBox.Restore();
        if (frame || selected) {
            CBrush brush(selectedFrameColor);
            const int width = (selected && isLong) || (!isLong && framed) ? 2 : 1;
            pDC->FrameRgn(&region, &brush, width, width);
        }
    }
    piece->SetToolTipNeeded(toolTipNeeded || noRoom);
}

void CLxPlannerViewDay::DrawBarTimes(CDC* pDC, CLxAppointment* appointment, DWORD border, CRect& rect,
                                     BOOL& toolTipNeeded)
{
    const DWORD flags = GetPlannerDrawFlags();
    CLxPlannerClockIcons* clocks = control ? control->GetClockIcons() : nullptr;
    const CSize icon = clocks ? clocks->GetIconSize() : CSize(0, 0);
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    const BOOL skipMidnight = (timeDisplayFlags & kTimeSkipExact) != 0;
    const BOOL showStart = (border & 1) && (HasTimeOfDay(start) || !skipMidnight);
    const BOOL showFinish = (border & 2) && (HasTimeOfDay(finish) || !skipMidnight);
    const BOOL asText = ((flags & kStyleBarTimesAsText) && !IsDrawTimeAsIcons()) || icon.cx <= 0 || icon.cy <= 0;
    if (!asText) {
        const int y = rect.top + (rect.Height() - icon.cy) / 2;
        if (showStart) {
            clocks->DrawTime(pDC, CPoint(rect.left, y), start);
            rect.left += icon.cx + 3;
        }
        if (showFinish) {
            clocks->DrawTime(pDC, CPoint(rect.right - icon.cx, y), finish);
            rect.right -= icon.cx + 3;
        }
        return;
    }
    const COLORREF color =
        CLxVisualManager::GetInstance()->GetAppointmentTextColor(this, appointment, appointment->IsSelected(), flags);
    const COLORREF oldText = color != kDrawNone ? pDC->SetTextColor(color) : pDC->GetTextColor();
    int timeWidth = 0;
    int space = 0;
    MeasureBarTime(pDC, timeWidth, space);
    if (rect.Width() < 3 * (timeWidth + space)) {
        toolTipNeeded = TRUE;
    } else {
        if (showStart) {
            CRect place(rect.left + 2, rect.top, rect.left + 2 + timeWidth, rect.bottom - 1);
            pDC->DrawText(appointment->GetStartText(), &place, kBarTimeFormat);
            rect.left += timeWidth + space;
        }
        if (showFinish) {
            CRect place(rect.right - 3 - timeWidth, rect.top, rect.right - 3, rect.bottom - 1);
            pDC->DrawText(appointment->GetFinishText(), &place, kBarTimeFormat);
            rect.right -= timeWidth + space;
        }
    }
    pDC->SetTextColor(oldText);
}

BOOL CLxPlannerViewDay::DrawBoxTimes(CDC* pDC, CLxAppointment* appointment, BOOL zeroLength, CRect& rect,
                                     BOOL& toolTipNeeded)
{
    CLxPlannerClockIcons* clocks = control ? control->GetClockIcons() : nullptr;
    const CSize icon = clocks ? clocks->GetIconSize() : CSize(0, 0);
    if (IsDrawTimeAsIcons() && icon.cx > 0 && icon.cy > 0 && rect.Width() >= 3 * icon.cx) {
        clocks->DrawTime(pDC, CPoint(rect.left + 1, rect.top + 1), appointment->GetStart());
        rect.left += icon.cx + 3;
        if (rect.Width() >= 4 * icon.cx && IsDrawTimeFinish()) {
            clocks->DrawTime(pDC, CPoint(rect.left + 1, rect.top + 1), appointment->GetFinish());
            rect.left += icon.cx + 3;
        }
        return TRUE;
    }
    CString text = appointment->GetStartText();
    if (!appointment->GetFinishText().IsEmpty() && !zeroLength)
        text += L"-" + appointment->GetFinishText();
    if (text.IsEmpty())
        return FALSE;
    CRect place(rect.left + 4, rect.top + 1, rect.right - 1, rect.bottom);
    // Times are shown whole or not at all: the range, else the start alone, else none (the tooltip has them).
    int width = pDC->GetTextExtent(text).cx;
    if (width > place.Width()) {
        toolTipNeeded = TRUE;
        text = appointment->GetStartText();
        width = pDC->GetTextExtent(text).cx;
        if (text.IsEmpty() || width > place.Width())
            return FALSE;
    }
    const COLORREF color = CLxVisualManager::GetInstance()->GetAppointmentTextColor(
        this, appointment, appointment->IsSelected(), GetPlannerDrawFlags());
    const COLORREF oldText = color != kDrawNone ? pDC->SetTextColor(color) : pDC->GetTextColor();
    pDC->DrawText(text, &place, DT_NOPREFIX | DT_SINGLELINE);
    pDC->SetTextColor(oldText);
    rect.left += width + pDC->GetTextExtent(CString(L" ")).cx;
    return TRUE;
}
