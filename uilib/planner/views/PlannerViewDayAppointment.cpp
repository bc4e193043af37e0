// CLxPlannerViewDay: drawing of appointments: the order (selected ones last), boxes in the time grid with their
// duration strips, bars in the all-day area, times, texts, shadows, frames and selection handles.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewDay.h"

#include "framework/OleDragDrop.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerDrawTools.h"
#include "uilib/visual/VisualManager.h"
#include <cmath>

using namespace plannerdraw;

namespace {

// The kStyle values are bits tested against GetPlannerDrawFlags(). They combine: kStyleNoStrip
// overrides kStyleInnerStrip, and kStyleNoFrame takes effect only together with
// kStyleFrameSelected or an inner strip.
constexpr DWORD kStyleGradient = 0x1;
constexpr DWORD kStyleRounded = 0x2;
constexpr DWORD kStyleFrameSelected = 0x4;
constexpr DWORD kStyleBarTimesAsText = 0x8;
constexpr DWORD kStyleInnerStrip = 0x10;
constexpr DWORD kStyleNoImages = 0x40;
constexpr DWORD kStyleNoRecurrenceIcon = 0x80;
constexpr DWORD kStyleNoStrip = 0x20;
constexpr DWORD kStyleNoShadow = 0x8000;
constexpr DWORD kStyleNoFrame = 0x10000;
constexpr DWORD kStyleBarStrip = 0x40000;
// The kTime values are bits of timeDisplayFlags, a separate word from the style bits. kTimeShow
// governs boxes and kTimeShowOnBars governs bars that are not all-day appointments.
constexpr int kTimeShow = 1;
constexpr int kTimeShowOnBars = 2;
// On boxes this hides the times when both ends lie on a grid step; on bars it hides a time that
// falls at midnight.
constexpr int kTimeSkipExact = 4;
constexpr UINT kBarTimeFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// Seconds are ignored, so 00:00:30 still counts as midnight.
BOOL HasTimeOfDay(const COleDateTime& date)
{
    return date.GetHour() != 0 || date.GetMinute() != 0;
}

// Counts minutes from midnight, so step must not be zero. With a step of 30, 10:30 gives 630 % 30
// = 0 and is on a step, while 10:10 gives 610 % 30 = 10 and is not.
BOOL OnStep(const COleDateTime& date, int step)
{
    return (date.GetHour() * 60 + date.GetMinute()) % step == 0;
}

// Where the duration strip's coloured part lies inside a box.
struct XStripPart {
    CRect strip;
    int top = 0;
    int bottom = 0;
    // Set when the appointment covers less than the strip's full height, and also for a
    // zero-length one.
    BOOL partial = FALSE;
    // The y of the start time, where the triangle of a zero-length appointment has its flat top.
    int zeroY = 0;
};

// The options and the rectangles of one piece while the day view paints it.
struct XDayPiece {
    DWORD flags = 0;
    // Bit 1: the piece holds the appointment's start; bit 2: it holds the finish. A side whose bit
    // is missing is drawn open, because the appointment runs on into another piece.
    DWORD border = 0;
    CRect placed;
    CRect rect;
    BOOL isLong = FALSE;
    BOOL selected = FALSE;
    BOOL shadowed = FALSE;
    BOOL zero = FALSE;
    int s6 = 0;
    int s3 = 0;
    BOOL strip = FALSE;
    BOOL innerStrip = FALSE;
    // Selection is shown by a frame around the piece instead of handles above and below it.
    BOOL framed = FALSE;
    BOOL frame = FALSE;
    BOOL rounded = FALSE;
    // The piece is clipped to and outlined by a region, rather than drawn with plain rectangles
    // and lines.
    BOOL regionDrawing = FALSE;
    int leftIndent = 0;
    int rightIndent = 0;
    // The bar as shaped, before the strip, times and icons take room from its left and right.
    CRect shaped;
    XStripPart part;
    CRgn region;
    XPieceColors colors = {};
};

// Fills the options that the later steps share. placed stays as the layout gave it, while rect
// starts as a copy and shrinks as the strip, times and icons take their room.
void ReadDayPiece(XDayPiece& p, const CLxAppointment* appointment, const CLxAppointmentDrawStructEx* piece, DWORD flags,
                  BOOL allDayArea, const CRect& viewRect)
{
    p.flags = flags;
    p.placed = piece->GetRect();
    p.border = piece->GetBorder();
    p.isLong = CLxPlannerManagerCtrl::IsLongAppointment(appointment);
    p.selected = appointment->IsSelected();
    p.shadowed = allDayArea && !p.isLong && !(flags & kStyleNoShadow);
    p.zero = appointment->GetStart() == appointment->GetFinish() && !p.isLong;
    p.s6 = g_globalUtils.ScaleByDPI(6);
    p.s3 = g_globalUtils.ScaleByDPI(3);
    p.strip = !(flags & kStyleNoStrip);
    p.innerStrip = (flags & kStyleInnerStrip) && p.strip;
    p.framed = (flags & kStyleFrameSelected) || p.innerStrip;
    // The frame can be dropped only when framed is set; with handles as the selection look, the
    // no-frame flag is ignored.
    p.frame = !((flags & kStyleNoFrame) && p.framed);
    p.rounded = (flags & kStyleRounded) != 0;
    p.regionDrawing = p.rounded || p.innerStrip || !p.frame;
    p.rect = p.placed;
    // A bar with a strip moves one pixel right at its start, unless it already begins at the
    // view's left edge.
    if (p.isLong && (flags & kStyleBarStrip) && (p.border & 1) && p.rect.left != viewRect.left)
        p.rect.left++;
    // Closed ends of a bar stand 4 pixels in from the day's edge. With a bar strip the left indent
    // is 0, as the strip begins right at that end.
    p.leftIndent = p.isLong && (p.border & 1) ? ((flags & kStyleBarStrip) ? 0 : 4) : 0;
    p.rightIndent = p.isLong && (p.border & 2) ? 4 : 0;
}

// The duration strip and the exact part of it the appointment covers (m minutes a grid step).
void PlaceDayStrip(XDayPiece& p, const CLxAppointment* appointment, int m)
{
    // Returning here leaves the strip rectangle as it was constructed; the later steps use
    // IsRectEmpty on it to learn whether the piece has a strip.
    if (!p.strip || (p.isLong && !(p.flags & kStyleBarStrip)))
        return;
    XStripPart& part = p.part;
    const CRect& rect = p.rect;
    const CRect& placed = p.placed;
    part.strip.SetRect(rect.left, rect.top, rect.left + p.s6, rect.bottom);
    part.top = rect.top;
    part.bottom = rect.bottom;
    if (p.isLong)
        return;
    // Over midnight the start's piece ends at midnight and the finish's piece starts there.
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    const BOOL oneDay = IsSameDay(start, finish);
    // Positions are counted in grid steps from midnight. For 10:10 to 10:50 with m = 30, f0 is
    // 20.33 and f1 is 21.67, so the box spans rows 20 to 22. In a box 40 pixels high a step is 20
    // pixels, and the coloured part starts 6 pixels below the top and ends 6 above the bottom.
    const double f0 =
        oneDay || (p.border & 1) ? (start.GetHour() * 60 + start.GetMinute()) / static_cast<double>(m) : 0.0;
    const double f1 =
        oneDay || !(p.border & 1) ? (finish.GetHour() * 60 + finish.GetMinute()) / static_cast<double>(m) : 1440.0 / m;
    const double r0 = std::floor(f0);
    // At least one row is kept, otherwise a zero-length appointment on a step would divide by zero
    // below: at 10:00 with m = 30 both f0 and f1 are 20, and r1 becomes 21.
    const double r1 = std::max(std::ceil(f1), r0 + 1.0);
    const double step = placed.Height() / (r1 - r0);
    part.zeroY = placed.top + static_cast<int>((f0 - r0) * step);
    if (!p.zero) {
        part.top = placed.top + static_cast<int>((f0 - r0) * step);
        part.bottom = placed.bottom - static_cast<int>(step * (r1 - f1));
    }
    part.partial = p.zero || !((part.top == placed.top && part.bottom == placed.bottom) || part.strip.IsRectEmpty());
}

// The outline of a bar: rounded or square, open where it runs on into the next piece.
void ShapeDayBar(XDayPiece& p)
{
    // Works on p.rect after ClipDayPiece has taken off the indents, so the region matches the bar
    // that is filled. A selected bar grows by one pixel above and below.
    CRect shape = p.rect;
    if (p.selected)
        shape.InflateRect(0, 1);
    CreatePieceRegion(p.region, shape, p.rounded);
    // A 3-pixel band squares off the corners on the open side, so that a rounded bar looks
    // continuous with its neighbour.
    if (!(p.border & 1))
        AddRectToRegion(p.region, CRect(shape.left, shape.top, shape.left + 3, shape.bottom));
    if (!(p.border & 2))
        AddRectToRegion(p.region, CRect(shape.right - 3, shape.top, shape.right, shape.bottom));
}

// The outline of a box: open where it runs on over midnight, with the inner strip's exact part or the mark of a
// zero-length appointment.
void ShapeDayBox(XDayPiece& p)
{
    // Reads the strip placed by PlaceDayStrip, which therefore has to run first.
    const XStripPart& part = p.part;
    CRect shape = p.rect;
    // Makes room in the region for the selection handles that DrawDayPieceFrame puts above and
    // below the box; without it the clip would cut them off.
    if (p.selected && !p.framed)
        shape.InflateRect(0, p.s6 - 1);
    // With an inner strip that is covered in part, the body starts after the strip, and the exact
    // time span is added back as a tab on its left.
    if (p.innerStrip && part.partial)
        shape.left = part.strip.left + p.s6;
    CreatePieceRegion(p.region, shape, p.rounded);
    if (!(p.border & 1))
        AddRectToRegion(p.region, CRect(shape.left, shape.top, shape.right, shape.top + 3));
    if (!(p.border & 2))
        AddRectToRegion(p.region, CRect(shape.left, shape.bottom - 4, shape.right, shape.bottom + 1));
    if (p.innerStrip && part.partial && !p.zero) {
        // The tab reaches 4 pixels into the body so the two shapes join, and is at least s3 high
        // so that a very short appointment still shows. It is then cut to the box.
        CRect exact(part.strip.left, part.top, part.strip.right + 4, std::max(part.bottom, part.top + p.s3));
        exact.IntersectRect(exact, p.rect);
        AddRectToRegion(p.region, exact);
    } else if (p.innerStrip && p.zero) {
        // A zero-length appointment gets a triangle instead of a tab: its flat top lies at the
        // start time and its right side overlaps the body by 3 pixels.
        const POINT corners[3] = {{part.strip.left, part.zeroY},
                                  {part.strip.right + 3, part.zeroY},
                                  {part.strip.right + 3, part.zeroY + p.s6 + 3}};
        CRgn triangle;
        triangle.CreatePolygonRgn(const_cast<POINT*>(corners), 3, WINDING);
        p.region.CombineRgn(&p.region, &triangle, RGN_OR);
    }
}

// Shapes the piece and, in the region looks, limits drawing to it.
void ClipDayPiece(CDC* pDC, XDayPiece& p)
{
    // The indents come off p.rect before the region is built. In the plain look p.rect only
    // shrinks and no clip is set.
    if (p.regionDrawing) {
        if (p.isLong) {
            p.rect.left += p.leftIndent;
            p.rect.right -= p.rightIndent;
            ShapeDayBar(p);
        } else {
            ShapeDayBox(p);
        }
        ClipToRegion(pDC, p.region);
    } else if (p.isLong) {
        p.rect.right -= p.rightIndent;
        p.rect.left += (p.flags & kStyleBarStrip) ? 0 : p.leftIndent;
    }
    // Kept here because the fill, strip, times and icons change p.rect afterwards, and
    // DrawDayPieceFrame still needs the bar's full outline.
    p.shaped = p.rect;
}

// The shadow of a box beside the all-day area and the background.
void FillDayPiece(CDC* pDC, XDayPiece& p)
{
    CRect& rect = p.rect;
    // A selected box with handles gets no shadow, since the handles occupy the space around it.
    if (p.shadowed && (!p.selected || p.framed)) {
        CRect shade = rect;
        if (!g_globalUiData.layeredWindowsSupported)
            shade.bottom++;
        // The clip region at this point is the piece's own outline, which would hide a shadow
        // beside it. It is moved by 5 pixels while the shadow is drawn and moved back by the same
        // amount, so that the fill is again limited to the piece.
        if (p.rounded || p.innerStrip) {
            ::OffsetClipRgn(pDC->GetSafeHdc(), 5, 5);
            shade.OffsetRect(-3, -3);
            CLxDrawManager(*pDC).DrawShadow(shade, 8, 100, 50);
            ::OffsetClipRgn(pDC->GetSafeHdc(), -5, -5);
        } else {
            CLxDrawManager(*pDC).DrawShadow(shade, 5, 100, 70);
        }
    }
    // A selected bar without a selection frame is filled with one flat colour, even when the
    // gradient style is on.
    if (p.isLong && p.selected && !p.framed) {
        pDC->FillSolidRect(rect, p.colors.fill);
    } else if (p.flags & kStyleGradient) {
        // The gradient leaves the left and top pixel lines free, and the right and bottom ones too
        // when a frame will be drawn there.
        CRect inner = rect;
        inner.left++;
        inner.top++;
        if (p.frame) {
            inner.right--;
            inner.bottom--;
        }
        CLxDrawManager(*pDC).FillGradient(inner, p.colors.fill, p.colors.fill2, TRUE, 0, 0);
    } else {
        pDC->FillSolidRect(rect, p.colors.fill);
    }
    if (p.isLong && p.regionDrawing)
        rect.DeflateRect(1, 0);
}

// The duration strip's contents; the piece's rectangle starts after it.
void DrawDayStrip(CDC* pDC, CLxPlannerView* view, CLxAppointment* appointment, XDayPiece& p)
{
    // Two looks: the inner strip is just a colour within the piece's region, while the plain strip
    // has a window-coloured background, a framed duration part and its own border.
    const XStripPart& part = p.part;
    if (part.strip.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const CRect exact(part.strip.left, part.top, part.strip.right, part.bottom);
    if (p.innerStrip) {
        const COLORREF color = GetStripColor(view, appointment, p.rounded);
        // Without a colour nothing is painted, but the strip still takes its width from the piece
        // below.
        if (color != kNoColor)
            pDC->FillSolidRect(part.partial ? exact : part.strip, color);
    } else {
        const COLORREF frameColor = p.colors.frame;
        pDC->FillRect(&part.strip, &g_globalUiData.brWindow);
        const COLORREF color = look->GetAppointmentDurationColor(view, appointment);
        CBrush durationBrush(color);
        CBrush frameBrush(frameColor);
        // The triangle is as high as the strip is wide, with a line along its top marking the
        // exact time.
        if (p.zero) {
            const POINT corners[3] = {{part.strip.left, part.zeroY},
                                      {part.strip.right, part.zeroY},
                                      {part.strip.right, part.zeroY + part.strip.Width()}};
            CRgn triangle;
            triangle.CreatePolygonRgn(const_cast<POINT*>(corners), 3, WINDING);
            pDC->FillRgn(&triangle, &durationBrush);
            DrawHorizontalLine(pDC, part.strip.left, part.strip.right, part.zeroY, frameColor);
        } else {
            pDC->FillRect(&exact, &durationBrush);
            pDC->FrameRect(&exact, &frameBrush);
        }
        if (p.frame) {
            DrawVerticalLine(pDC, part.strip.right, p.rect.top, p.rect.bottom, frameColor);
        } else if (p.regionDrawing) {
            // Intersecting the strip with the piece's region makes its border follow the rounded
            // corners.
            CRgn stripRegion;
            stripRegion.CreateRectRgnIndirect(&part.strip);
            stripRegion.CombineRgn(&stripRegion, &p.region, RGN_AND);
            pDC->FrameRgn(&stripRegion, &frameBrush, 1, 1);
        } else {
            pDC->Draw3dRect(part.strip, frameColor, frameColor);
        }
    }
    // The extra pixel leaves room for the strip's right border line; times, icons and text start
    // after it.
    p.rect.left = part.strip.right + 1;
}

// The edit and text rectangles the piece leaves.
void SetDayPieceRects(CLxAppointmentDrawStructEx* piece, const XDayPiece& p, const CRect& viewRect)
{
    const CRect& placed = p.placed;
    const XStripPart& part = p.part;
    // Starts from the placed rectangle, not from p.rect, which has by now lost the room of the
    // times and icons. The editor may cover those.
    CRect edit = placed;
    if (p.isLong) {
        edit.left += p.leftIndent;
        edit.right -= p.rightIndent;
        if (p.regionDrawing) {
            edit.left = (p.border & 1) ? edit.left + 1 : placed.left;
            if ((p.flags & kStyleBarStrip) && !part.strip.IsRectEmpty() && (p.border & 1))
                edit.left = part.strip.right + 1;
            if (!(p.border & 2))
                edit.right = placed.right;
            edit.right--;
        } else {
            // Open ends reach one pixel past the placed rectangle, and the height grows by one on
            // both sides; the deflation by one further down takes these back, so the editor ends
            // flush with the piece.
            if (!(p.border & 1))
                edit.left = placed.left - 1;
            if (!(p.border & 2))
                edit.right = placed.right + 1;
            edit.InflateRect(0, 1);
        }
    } else {
        // Example with s6 = 6 and a box placed at 100: the strip ends at 106, so the left edge is
        // 107 when framed and 108 otherwise, before the final one-pixel inset.
        edit.left = (part.strip.IsRectEmpty() ? placed.left : part.strip.right) + 1 + (p.framed ? 0 : 1);
        if (p.regionDrawing || p.framed) {
            edit.top++;
            edit.right--;
            edit.bottom--;
        }
        edit.IntersectRect(edit, viewRect);
    }
    // A piece that starts at the very top of the grid keeps its top line; elsewhere the rectangle
    // shrinks by one on every side.
    if (edit.top == viewRect.top) {
        edit.left++;
        edit.right--;
        edit.bottom--;
    } else {
        edit.DeflateRect(1, 1);
    }
    piece->SetEditRect(edit);
    CRect textRect = edit;
    if (p.isLong)
        textRect.DeflateRect(0, 1);
    piece->SetTextRect(textRect);
}

// The frame of a box with the selection handles above and below, or the frame of a bar.
void DrawDayPieceFrame(CDC* pDC, CLxPlannerView* view, CLxAppointment* appointment, XDayPiece& p)
{
    const CRect& placed = p.placed;
    const COLORREF selectedFrameColor = p.colors.selectedFrame;
    // Region looks get their outline later, in OnDrawAppointment, after the clip is lifted; the
    // frames here are for the plain look. The handles are filled in both looks.
    if (!p.isLong) {
        if (!p.regionDrawing) {
            if (p.selected && p.framed)
                pDC->Draw3dRect(placed, selectedFrameColor, selectedFrameColor);
            else if (p.frame)
                pDC->Draw3dRect(placed, p.colors.frame, p.colors.frame);
        }
        if (p.selected && !p.framed) {
            CRect handles = placed;
            const COLORREF handleColor =
                CLxVisualManager::GetInstance()->GetAppointmentDurationColor(view, appointment);
            // A handle appears only at an end that this piece holds, so an appointment over
            // midnight has one above its first piece and one below its last. With s6 = 6 the
            // handle reaches 5 pixels out: 4 filled and 1 for the frame line.
            if (p.border & 1) {
                handles.top -= p.s6 - 1;
                pDC->FillSolidRect(CRect(placed.left + 1, handles.top + 1, placed.right - 1, placed.top), handleColor);
            }
            if (p.border & 2) {
                handles.bottom += p.s6 - 1;
                pDC->FillSolidRect(CRect(placed.left + 1, placed.bottom, placed.right - 1, handles.bottom - 1),
                                   handleColor);
            }
            if (!p.regionDrawing)
                pDC->Draw3dRect(handles, selectedFrameColor, selectedFrameColor);
        }
    } else if (!p.regionDrawing && (p.frame || p.selected)) {
        DrawBarFrameLines(pDC, p.shaped, p.border, p.selected, selectedFrameColor);
    }
}

} // namespace

// Copies dragged without OLE drag and drop are shown as soon as they exist. During OLE drag and
// drop they need either a pending change or the copy effect, so that a drag which has changed
// nothing yet leaves the view as it was.
BOOL CLxPlannerViewDay::AreDragCopiesShown() const
{
    if (dragAppointments.GetSize() == 0)
        return FALSE;
    const BOOL dragDrop = IsDragDrop();
    const DROPEFFECT effect = control ? control->GetDragEffect() : 0;
    return !dragDrop || !IsChangeOperationEmpty() || (effect & DROPEFFECT_COPY) != 0;
}

// Gives the same answer as the case in OnDrawAppointments where a selected original is neither
// drawn nor deferred. Keep the two conditions in step.
BOOL CLxPlannerViewDay::IsHiddenMovedAppointment(const CLxAppointment* appointment) const
{
    if (!appointment || !appointment->IsSelected() || !control || !AreDragCopiesShown())
        return FALSE;
    // A dragged copy can be selected as well, but it is the one on show and so is not hidden.
    for (INT_PTR i = 0; i < dragAppointments.GetSize(); ++i) {
        if (dragAppointments[i] == appointment)
            return FALSE;
    }
    const DROPEFFECT effect = control->GetDragEffect();
    // Only a move with a pending change hides the original; when copying, it stays in place.
    return effect != 0 && !(effect & DROPEFFECT_COPY) && !IsChangeOperationEmpty();
}

// One call draws either boxes or bars, chosen by where rect lies. The result tells the caller
// which timed appointments lie out of sight: bit 1 for above the area, bit 2 for below it.
DWORD CLxPlannerViewDay::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const BOOL copies = AreDragCopiesShown();
    if ((!shown || shown->IsEmpty()) && !copies)
        return 0;
    CRect meet;
    // An area that meets the time grid means timed appointments; any other area, such as the
    // all-day one, means long ones.
    const BOOL gridPass = meet.IntersectRect(rect, viewRect);
    // With no date given, the tests for date and visibility are skipped.
    const BOOL anyDate = PlannerIsNoDate(date);
    const DROPEFFECT effect = control ? control->GetDragEffect() : 0;
    DWORD hidden = 0;
    XLxAppointmentArray last;
    const XLxAppointmentArray* lists[2] = {shown, copies ? &dragAppointments : nullptr};
    for (const XLxAppointmentArray* list : lists) {
        const BOOL isCopy = list == &dragAppointments;
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            // The last test skips long appointments in the grid pass and timed ones in the other
            // pass.
            if (!appointment || (!anyDate && !IsAppointmentOnDate(*appointment, date)) ||
                CLxPlannerManagerCtrl::IsLongAppointment(appointment) == gridPass)
                continue;
            const BOOL selected = appointment->IsSelected();
            // Selected appointments wait until the others are drawn, so that their frames and
            // handles lie on top. While copies are shown during a drag, the copies wait here and
            // the selected originals are handled below.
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
                    // The selection has to be put back at once, since the drag and the later
                    // drawing steps depend on it.
                    appointment->SetSelected(TRUE);
                }
            } else if (gridPass) {
                // With an area from 100 to 500, a box whose bottom is at 90 sets bit 1, and one
                // lying at 520 to 560 sets bit 2.
                hidden |= rect.IsRectEmpty() || appointment->GetDrawRect(date).bottom <= rect.top ? 1 : 2;
            }
        }
    }
    // Handles extend this far beyond a box, the same distance that DrawDayPieceFrame uses.
    const int grow = g_globalUtils.ScaleByDPI(6) - 1;
    // Runs backwards, so the first selected appointment in the list is drawn last and ends up on
    // top.
    for (INT_PTR i = last.GetSize() - 1; i >= 0; --i) {
        CLxAppointment* appointment = last[i];
        if (!anyDate) {
            if (CLxPlannerManagerCtrl::IsLongAppointment(appointment)) {
                if (!appointment->IsVisibleDraw(date))
                    continue;
            } else {
                // Tests the box with its handles instead of the visible flag: a box just outside
                // the area can still have a handle inside it.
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

// The order matters: the strip is placed first because the outline depends on it, the clip is set
// before anything is painted, and the strip, times and icons each shorten p.rect before the
// description uses what is left.
void CLxPlannerViewDay::OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece)
{
    if (!pDC || !pDC->GetSafeHdc() || !appointment || !piece)
        return;
    XDayPiece p;
    ReadDayPiece(p, appointment, piece, GetPlannerDrawFlags(), HasAllDayArea(), viewRect);
    const int m = GetTimeScaleStepMinutes(GetTimeScale());
    BOOL showTimes = (timeDisplayFlags & kTimeShow) != 0;
    // Times that fall exactly on grid steps can be read from the time bar, so they are left out.
    // With 30-minute steps, 10:00 to 11:30 shows no times but 10:00 to 11:20 does.
    if ((timeDisplayFlags & kTimeSkipExact) && OnStep(appointment->GetStart(), m) &&
        OnStep(appointment->GetFinish(), m))
        showTimes = FALSE;
    PlaceDayStrip(p, appointment, m);

    XSavedClip clipBox(pDC);
    ClipDayPiece(pDC, p);
    p.colors = GetPieceColors(this, appointment, p.selected, !p.isLong, p.flags);
    // The fallbacks give both fills a real colour. The first has to be settled before the second,
    // which may copy it.
    if (p.colors.fill == kNoColor)
        p.colors.fill = g_globalUiData.windowColor;
    if (p.colors.fill2 == kNoColor)
        p.colors.fill2 = p.colors.fill;
    FillDayPiece(pDC, p);
    DrawDayStrip(pDC, this, appointment, p);

    // Times, icons and the description.
    const COLORREF oldText = pDC->SetTextColor(p.colors.text);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    BOOL toolTipNeeded = FALSE;
    if (p.isLong && !appointment->IsAllDay() && (timeDisplayFlags & kTimeShowOnBars))
        DrawBarTimes(pDC, appointment, p.border, p.rect, toolTipNeeded);
    // The icons come first; a box's times follow them in its first line.
    BOOL noRoom = FALSE;
    const BOOL withIcons = DrawDayIcons(pDC, appointment, p.rect, p.isLong, noRoom);
    if (noRoom)
        toolTipNeeded = TRUE;
    if (!p.isLong && showTimes)
        DrawBoxTimes(pDC, appointment, p.zero, p.rect, toolTipNeeded);
    // Wrapped text starts at the box's left, after the strip, and not after the icons and times
    // that have moved p.rect.left.
    const int wrapLeft = p.placed.left + (p.part.strip.IsRectEmpty() ? 0 : p.s6 + 1);
    if (!noRoom && DrawDayDescription(pDC, appointment, p.rect, p.isLong, withIcons, showTimes, wrapLeft))
        toolTipNeeded = TRUE;
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);

    SetDayPieceRects(piece, p, viewRect);
    DrawDayPieceFrame(pDC, this, appointment, p);
    if (p.regionDrawing) {
        clipBox.Restore();
        if (p.frame || p.selected) {
            CBrush brush(p.colors.selectedFrame);
            // Two pixels for a selected bar, and for a box in the framed look whether selected or
            // not; other pieces get one.
            const int width = (p.selected && p.isLong) || (!p.isLong && p.framed) ? 2 : 1;
            pDC->FrameRgn(&p.region, &brush, width, width);
        }
    }
    piece->SetToolTipNeeded(toolTipNeeded);
}

// Chooses the icons first and draws them afterwards, because centring on a bar needs their total
// width.
BOOL CLxPlannerViewDay::DrawDayIcons(CDC* pDC, const CLxAppointment* appointment, CRect& rect, BOOL isLong,
                                     BOOL& noRoom)
{
    noRoom = FALSE;
    const CSize icon = CLxPlannerManagerCtrl::GetPlannerIconSize();
    if (icon.cx == 0 && icon.cy == 0)
        return FALSE;
    const DWORD flags = GetPlannerDrawFlags();
    const int start = rect.left + (isLong ? 1 : 4);
    CArray<int, int> chosen;
    int x = start;
    // The recurrence icon needs more than one and a half icon widths: at 16 pixels, at least 25.
    // If it does not fit it is dropped without setting noRoom.
    if (appointment->IsRecurrenceClone() && !(flags & kStyleNoRecurrenceIcon) && icon.cx * 3 < (rect.right - x) * 2) {
        chosen.Add(appointment->IsRecurrenceException() ? 1 : 0);
        x += icon.cx;
    }
    const CLxAppointmentImageList& images = appointment->GetImages();
    for (INT_PTR i = 0; !(flags & kStyleNoImages) && i < images.GetSize(); ++i) {
        // Stops at the first image that does not fit; those chosen before it are still drawn.
        if (icon.cx >= rect.right - x) {
            noRoom = TRUE;
            break;
        }
        chosen.Add(images[i]);
        x += icon.cx;
    }
    if (chosen.IsEmpty())
        return FALSE;
    int left = start;
    const int top = isLong ? rect.top + (rect.Height() - icon.cy) / 2 : rect.top + 1;
    if (isLong) {
        // The icons and the description centred together.
        const int used = (x - rect.left) + pDC->GetTextExtent(appointment->GetDescription()).cx;
        if (used < rect.Width())
            left += (rect.Width() - used) / 2;
    }
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i, left += icon.cx)
        CLxPlannerManagerCtrl::DrawPlannerIcon(pDC, CPoint(left, top), chosen[i]);
    rect.left = left;
    return TRUE;
}

BOOL CLxPlannerViewDay::DrawDayDescription(CDC* pDC, CLxAppointment* appointment, CRect& rect, BOOL isLong,
                                           BOOL withIcons, BOOL timesShown, int wrapLeft)
{
    const CString description = appointment->GetDescription();
    if (description.IsEmpty())
        return FALSE;
    const CSize extent = pDC->GetTextExtent(description);
    CRect text = rect;
    // The 5 pixels are the margins taken off below, 4 at the left and 1 at the right.
    const int room = text.Width() - 5;
    if (isLong && !withIcons && extent.cx < text.Width()) {
        // Reached when text and times do not fit side by side and more than two lines of height
        // are available; otherwise the text stays beside the times and may be cut.
        text.left += (text.Width() - extent.cx) / 2;
    } else if (timesShown && text.Width() < extent.cx + 4 && 2 * extent.cy < text.Height()) {
        // Below the times, from the box's left.
        text.top += extent.cy;
        text.left = wrapLeft;
    }
    if (isLong) {
        CRect area(text.left + 4, text.top, text.right - 1, text.bottom - 1);
        pDC->DrawText(description, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else {
        CRect area(text.left + 4, text.top + 1, text.right - 1, text.bottom);
        UINT format = DT_NOPREFIX;
        if (room < extent.cx && extent.cy > 0 && area.Height() >= 2 * extent.cy) {
            // Rounds the height down to whole lines so that no line is cut through: 50 pixels with
            // lines of 13 gives 3 lines, or 39 pixels.
            area.bottom = area.top + area.Height() / extent.cy * extent.cy;
            format |= DT_WORDBREAK;
        }
        pDC->DrawText(description, &area, format);
    }
    // Compares the length of the text as one line, so a wrapped description also asks for the
    // tooltip.
    return text.Width() < extent.cx;
}

void CLxPlannerViewDay::DrawBarTimes(CDC* pDC, CLxAppointment* appointment, DWORD border, CRect& rect,
                                     BOOL& toolTipNeeded)
{
    const DWORD flags = GetPlannerDrawFlags();
    const CSize icon = GetClockIconSize();
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    const BOOL skipMidnight = (timeDisplayFlags & kTimeSkipExact) != 0;
    // Each time appears only on the piece that holds that end, so the middle pieces of a long bar
    // show none.
    const BOOL showStart = (border & 1) && (HasTimeOfDay(start) || !skipMidnight);
    const BOOL showFinish = (border & 2) && (HasTimeOfDay(finish) || !skipMidnight);
    // Icons are the default on bars. Text needs its style bit with icon display off, or is the
    // fallback when there is no usable icon size.
    const BOOL asText = ((flags & kStyleBarTimesAsText) && !IsDrawTimeAsIcons()) || icon.cx <= 0 || icon.cy <= 0;
    if (!asText) {
        const int y = rect.top + (rect.Height() - icon.cy) / 2;
        if (showStart) {
            DrawClockIcon(pDC, CPoint(rect.left, y), start);
            rect.left += icon.cx + 3;
        }
        if (showFinish) {
            DrawClockIcon(pDC, CPoint(rect.right - icon.cx, y), finish);
            rect.right -= icon.cx + 3;
        }
        return;
    }
    const COLORREF color =
        CLxVisualManager::GetInstance()->GetAppointmentTextColor(this, appointment->IsSelected(), FALSE, flags);
    // The times' colour stays for the description; the caller restores the text colour.
    if (color != kNoColor)
        pDC->SetTextColor(color);
    int timeWidth = 0;
    int space = 0;
    MeasureTimeTexts(pDC, FALSE, timeWidth, space);
    // Both times are left out unless three time widths fit, which keeps about a third of the bar
    // for the description. With a width of 50 and a space of 4, the bar needs 162 pixels.
    if (rect.Width() < 3 * (timeWidth + space)) {
        toolTipNeeded = TRUE;
    } else {
        if (showStart) {
            // The place has the common measured width and the text is right-aligned in it, so
            // times of different length end at the same distance from the bar's edge.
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
}

BOOL CLxPlannerViewDay::DrawBoxTimes(CDC* pDC, CLxAppointment* appointment, BOOL zeroLength, CRect& rect,
                                     BOOL& toolTipNeeded)
{
    const CSize icon = GetClockIconSize();
    // The start icon needs three icon widths, and the finish icon needs four of what then remains.
    // With 16-pixel icons that is 48 for the start and 64 + 19 = 83 for both. A box too narrow for
    // the start icon falls back to text.
    if (IsDrawTimeAsIcons() && icon.cx > 0 && icon.cy > 0 && rect.Width() >= 3 * icon.cx) {
        DrawClockIcon(pDC, CPoint(rect.left + 1, rect.top + 1), appointment->GetStart());
        rect.left += icon.cx + 3;
        if (rect.Width() >= 4 * icon.cx && IsDrawTimeFinish()) {
            DrawClockIcon(pDC, CPoint(rect.left + 1, rect.top + 1), appointment->GetFinish());
            rect.left += icon.cx + 3;
        }
        return TRUE;
    }
    // The times' colour stays for the description; the caller restores the text colour.
    const COLORREF color = CLxVisualManager::GetInstance()->GetAppointmentTextColor(this, appointment->IsSelected(),
                                                                                    TRUE, GetPlannerDrawFlags());
    if (color != kNoColor)
        pDC->SetTextColor(color);
    CString text = appointment->GetStartText();
    // A zero-length appointment shows its start alone, as a range would repeat the same time.
    if (!appointment->GetFinishText().IsEmpty() && !zeroLength)
        text += L"-" + appointment->GetFinishText();
    if (text.IsEmpty())
        return FALSE;
    CRect place(rect.left + 4, rect.top + 1, rect.right - 1, rect.bottom);
    // Times are shown whole or not at all: the range, else the start alone, else none (the tooltip has them). A
    // range cut at the box edge ("10:10am-12:00p") reads as a wrong time.
    int width = pDC->GetTextExtent(text).cx;
    if (width > place.Width()) {
        toolTipNeeded = TRUE;
        text = appointment->GetStartText();
        width = pDC->GetTextExtent(text).cx;
        if (text.IsEmpty() || width > place.Width())
            return FALSE;
    }
    pDC->DrawText(text, &place, DT_NOPREFIX);
    // The description follows after one space, measured in the current font.
    rect.left += width + pDC->GetTextExtent(CString(L" ")).cx;
    return TRUE;
}
