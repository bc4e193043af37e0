// CLxPlannerView: caption formats and texts, header cells, which appointments fit a day cell, and the painter of
// one appointment piece (fill, frame, duration bar, times, text) with the text and edit rectangles it leaves.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerDrawTools.h"
#include "uilib/visual/VisualManager.h"

using namespace plannerdraw;

namespace {

// Paints the planner's captions, header cells and appointments, and records on the way where the
// text, the editor and the tooltip belong. CheckVisibleAppointments marks which appointments fit a
// cell; OnDrawAppointments then paints the marked ones and reports on which side others stay
// hidden. OnDrawAppointment works on one piece held in XViewPiece: its helpers run in a fixed
// order and several of them take what they used off the shared rectangle, so a later step draws in
// what is left. Drag state decides whether originals, copies or both appear.
constexpr DWORD kDrawGradient = 0x1;
constexpr DWORD kDrawRounded = 0x2;
constexpr DWORD kDrawKeepSelectedFill = 0x4;
constexpr DWORD kDrawBarTimesAsText = 0x8;
constexpr DWORD kDrawOwnBarColor = 0x10;
// Wins over kDrawDurationBar when both bits are set.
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

CString LowerTimeText(const COleDateTime& date)
{
    CString text = FormatPlannerDateTime(date, TIME_NOSECONDS, FALSE);
    text.MakeLower();
    return text;
}

// The options and the rectangle of one piece while the base view paints it.
struct XViewPiece {
    DWORD flags = 0;
    // Value 1 marks the piece that holds the start and 2 the one that holds the finish, so 3 is an
    // appointment in one piece and 0 a middle piece.
    DWORD border = 0;
    BOOL spanning = FALSE;
    BOOL whole = FALSE;
    BOOL selected = FALSE;
    BOOL keepFill = FALSE;
    BOOL durationBar = FALSE;
    BOOL ownBarColor = FALSE;
    BOOL barOnSpanning = FALSE;
    BOOL rounded = FALSE;
    BOOL clip = FALSE;
    BOOL shadow = FALSE;
    BOOL zeroLength = FALSE;
    BOOL unselectedFrame = FALSE;
    int inset = 0;
    int barWidth = 0;
    CRect rect;
    // Stays empty when no bar is drawn, which is how later steps recognise that case.
    CRect bar;
    CRgn region;
    XPieceColors colors = {};
};

void ReadViewPiece(XViewPiece& p, const CLxAppointment* appointment, const CLxAppointmentDrawStructEx* piece,
                   DWORD flags, BOOL allDayArea)
{
    p.flags = flags;
    p.border = piece->GetBorder();
    p.spanning = appointment->IsAllDay() || appointment->IsLongerThanDay();
    p.whole = !p.spanning || p.border == 3;
    p.selected = appointment->IsSelected();
    p.keepFill = (flags & kDrawKeepSelectedFill) != 0;
    p.durationBar = (flags & kDrawDurationBar) && !(flags & kDrawNoDurationBar);
    p.ownBarColor = (flags & kDrawOwnBarColor) && p.durationBar;
    p.barOnSpanning = (flags & kDrawBarOnSpanning) && p.durationBar;
    p.rounded = (flags & kDrawRounded) != 0;
    p.clip = p.rounded || p.ownBarColor || ((flags & kDrawNoUnselectedFrame) && p.keepFill);
    p.shadow = allDayArea && !p.selected && !(flags & kDrawNoShadow);
    // Matters for boxes: DrawAppointmentTimes then leaves out the finish, which would repeat the
    // start.
    p.zeroLength = appointment->GetStart() == appointment->GetFinish() && !p.spanning;
    p.unselectedFrame = !((flags & kDrawNoUnselectedFrame) && p.keepFill);
    p.inset = p.durationBar ? 0 : 3;
    p.barWidth = g_globalUtils.ScaleByDPI(6);
    p.rect = piece->GetRect();
    if (p.durationBar)
        p.rect.left -= 1;
}

// Trims the piece to its shape and, in the clipped looks, limits drawing to its region.
void ClipViewPiece(CDC* pDC, XViewPiece& p)
{
    CRect& rect = p.rect;
    if (!p.clip) {
        // A selected box without kept fill is left at full width here, because FillViewPiece first
        // paints the background across it and then takes off the same 5 pixels an unselected box
        // loses now.
        if (p.spanning || p.keepFill)
            rect.DeflateRect(3, 0);
        else if (!p.selected)
            rect.DeflateRect(5, 0);
        return;
    }
    int leftTrim = p.inset;
    int rightTrim = 3;
    // A bar is trimmed just at its real ends. With border 1 and an inset of 3 the left edge moves
    // in by 3 and the right edge stays where it was placed, so the piece can join up with the next
    // one.
    if (p.spanning) {
        if (!p.whole && !(p.border & 1))
            leftTrim = 0;
        if (!p.whole && !(p.border & 2))
            rightTrim = 0;
        if (p.selected)
            rect.InflateRect(0, 1);
    } else if (p.keepFill) {
        if (p.selected)
            rect.InflateRect(0, 1);
    } else {
        leftTrim = rightTrim = 0;
    }
    rect.left += leftTrim;
    rect.right -= rightTrim;
    // The region is built while a selected piece is one pixel taller at top and bottom, which
    // leaves room for the selection frame. The rectangle goes back to its height afterwards, under
    // the same condition that enlarged it.
    CreatePieceRegion(p.region, rect, p.rounded);
    if (p.rounded && p.spanning && !p.whole) {
        // The bar runs square into the next piece.
        if (!(p.border & 1))
            AddRectToRegion(p.region, CRect(rect.left - 1, rect.top, rect.left + 3, rect.bottom + 1));
        if (!(p.border & 2))
            AddRectToRegion(p.region, CRect(rect.right - 4, rect.top, rect.right + 1, rect.bottom + 1));
    }
    ClipToRegion(pDC, p.region);
    if (p.selected && (p.spanning || p.keepFill))
        rect.DeflateRect(0, 1);
}

// The background and, beside the all-day area, the shadow.
void FillViewPiece(CDC* pDC, XViewPiece& p)
{
    const COLORREF fill = p.colors.fill;
    if (!p.selected || p.keepFill) {
        FillPiece(pDC, p.rect, fill, p.colors.fill2, (p.flags & kDrawGradient) != 0, p.spanning);
    } else {
        // A look that leaves the colour unset gets the window colour, not an invalid one.
        pDC->FillSolidRect(p.rect, fill == kNoColor ? g_globalUiData.windowColor : fill);
        if (!p.spanning)
            p.rect.DeflateRect(p.clip ? 3 : 5, 0);
    }
    if (p.shadow) {
        CRect shaded = p.rect;
        shaded.bottom++;
        CLxDrawManager(*pDC).DrawShadow(shaded, 5, 100, 75, nullptr, nullptr, static_cast<COLORREF>(-1), TRUE);
    }
}

// The duration bar on the left; the piece's rectangle starts after it.
void DrawViewDurationBar(CDC* pDC, CLxPlannerView* view, CLxAppointment* appointment, XViewPiece& p)
{
    if (p.bar.IsRectEmpty())
        return;
    const CRect& bar = p.bar;
    if (p.ownBarColor) {
        const COLORREF color = GetStripColor(view, appointment, p.rounded);
        if (color != kNoColor) {
            CRect filled = bar;
            if (p.unselectedFrame)
                filled.right++;
            pDC->FillSolidRect(filled, color);
        }
    } else {
        const COLORREF frame = p.colors.selectedFrame;
        pDC->FillRect(&bar, &g_globalUiData.brWindow);
        const COLORREF color = CLxVisualManager::GetInstance()->GetAppointmentDurationColor(view, appointment);
        if (color != kNoColor)
            pDC->FillSolidRect(bar, color);
        CRect outline = bar;
        outline.right++;
        FrameDrawRect(pDC, outline, frame);
        if (p.unselectedFrame) {
            DrawVerticalLine(pDC, bar.right, p.rect.top, p.rect.bottom, frame);
        } else if (p.clip) {
            CRgn part;
            part.CreateRectRgnIndirect(&outline);
            part.CombineRgn(&part, &p.region, RGN_AND);
            CBrush brush(frame);
            pDC->FrameRgn(&part, &brush, 1, 1);
        } else {
            FrameDrawRect(pDC, outline, frame);
        }
    }
    // With a bar from 10 to 16 the outline uses column 16 and the rest of the piece starts at 17.
    p.rect.left = bar.right + 1;
}

// The frame: the region's outline in the clipped looks, lines around a bar, a double frame around a selected box.
void DrawViewPieceFrame(CDC* pDC, XViewPiece& p)
{
    if (!p.unselectedFrame && !p.selected)
        return;
    const COLORREF frame = p.colors.frame;
    if (p.clip) {
        if (p.spanning || (p.selected && p.keepFill)) {
            CBrush brush(frame);
            const int width = p.spanning && !p.selected ? 1 : 2;
            pDC->FrameRgn(&p.region, &brush, width, width);
        }
    } else if (p.spanning) {
        DrawBarFrameLines(pDC, p.rect, p.border, p.selected, frame);
    } else if (p.selected && p.keepFill) {
        CRect inner = p.rect;
        inner.DeflateRect(1, 0);
        FrameDrawRect(pDC, inner, frame);
        CRect outer = p.rect;
        outer.InflateRect(0, 1);
        FrameDrawRect(pDC, outer, frame);
    }
}

// The text and edit rectangles the piece leaves.
void SetViewPieceRects(CLxAppointmentDrawStructEx* piece, const XViewPiece& p)
{
    const CRect& placed = piece->GetRect();
    CRect textRect(p.rect.left, p.rect.top, placed.right, p.rect.bottom);
    if (!p.spanning && p.keepFill)
        textRect.right -= 4;
    else if (p.spanning && !p.clip)
        textRect.right -= 3;
    piece->SetTextRect(textRect);
    CRect editRect = textRect;
    if (p.spanning) {
        if (p.clip) {
            // Without a bar, a first piece placed at 100 starts its editor at 100 + 3 + 1 = 104.
            // With a painted bar the inset is 0 and a bar width of 6 is added below, giving 107. A
            // continued piece skips the inset and the extra pixel.
            editRect.left = placed.left + ((p.border & 1) ? p.inset + 1 : 0);
            if (p.border & 2)
                editRect.right -= 4;
        } else {
            editRect.left = placed.left + p.inset;
            editRect.InflateRect(0, 1);
            if (!(p.border & 1))
                editRect.left--;
            if (!(p.border & 2))
                editRect.right++;
        }
        editRect.left += p.bar.IsRectEmpty() ? 0 : p.barWidth;
    }
    editRect.DeflateRect(1, 1);
    piece->SetEditRect(editRect);
    textRect.DeflateRect(1, 1);
    piece->SetTextRect(textRect);
}

} // namespace

CString CLxPlannerView::FormatDate(const COleDateTime& date, const CString& format) const
{
    CString text = FormatLocaleDate(date, format);
    if (GetPlannerDrawFlags() & kDrawUpperCaptions)
        text.MakeUpper();
    return text;
}

// Picks the first format whose text fits every rectangle in dayRects and leaves it in
// captionFormat for OnDrawDayCaption. The last format is taken unmeasured, as no other remains,
// and without a device context the first is taken; an empty list leaves captionFormat as it was.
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
            // The text is measured in the current font and scaled up by the look's flags. A width
            // of 80 counts as 100 with the large caption flag, so the day must be at least 106
            // wide. The other flag turns 60 into 100 and is looked at only if the first is not
            // set.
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
    DrawHeaderCells(pDC, rect, step, step);
}

// Paints the background and then separators in the gaps between cells. From 0 to 300 with a step
// and advance of 100 they start at 99 and 199; the one at 299 fails the limit of 296, so no line
// runs along the outer edge. A positive step needs a positive advance, or the loop would not end.
void CLxPlannerView::DrawHeaderCells(CDC* pDC, const CRect& rect, int step, int advance)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->DrawPlannerHeaderCell(pDC, this, rect);
    if (step <= 0)
        return;
    CRect cell(rect.left, rect.top, rect.left + step, rect.bottom);
    cell.DeflateRect(1, 0);
    while (cell.right < rect.right - 4) {
        look->DrawPlannerHeaderCellBorder(pDC, this, CRect(cell.right, rect.top + 2, cell.right + 2, rect.bottom - 2));
        cell.OffsetRect(advance, 0);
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

// Stores per date whether an appointment is drawn, for OnDrawAppointments to read, so it has to
// run after the draw rectangles are placed and before painting.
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
            // In a cell from 0 to 100 the strict rule accepts a piece from 80 to 99 but refuses
            // one from 80 to 100, since the bottom edge must stay free. The loose rule needs more
            // than one visible pixel: a piece from 98 on shows, one from 99 on does not.
            const BOOL visible =
                wholeOnly ? (inside.Height() == placed.Height() && inside.bottom < cell.bottom) : inside.Height() > 1;
            appointment->SetVisibleDraw(visible, date);
        }
    }
}

// Returns a bit mask of what did not fit: 1 for appointments above the rectangle, 2 for those
// reaching below its top, 0 when nothing was hidden. An empty rectangle reports 1 for any hidden
// appointment, and without a date nothing is hidden because the visibility marks are not
// consulted.
DWORD CLxPlannerView::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    DWORD hidden = 0;
    XLxAppointmentArray* shown = GetQueryAppointments();
    // Copies that are not shown were read afresh and never placed: they would paint nothing, so they are skipped.
    const XLxAppointmentArray* lists[2] = {shown, IsDragCopiesShown() ? &dragAppointments : nullptr};
    const BOOL anyDate = PlannerIsNoDate(date);
    const DROPEFFECT effect = GetDragEffect();
    for (const XLxAppointmentArray* list : lists) {
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            if (!appointment || (!anyDate && !IsAppointmentOnDate(*appointment, date)))
                continue;
            if (anyDate || appointment->IsVisibleDraw(date)) {
                // A selected original is the special case of a drag in progress. In a move that
                // has left its starting place it is passed over and its copy from the drag list
                // stands for it; it does not count as hidden either.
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

// Paints one piece and stores its text rectangle, edit rectangle and tooltip need back into it.
// The order of steps is binding: the bar is placed on the trimmed rectangle, the background goes
// down before bar and frame, and times and icons narrow what the description gets.
void CLxPlannerView::OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece)
{
    if (!pDC || !pDC->GetSafeHdc() || !appointment || !piece)
        return;
    XViewPiece p;
    ReadViewPiece(p, appointment, piece, GetPlannerDrawFlags(), HasAllDayArea());

    // A box that crosses midnight shows midnight where its piece ends or begins, as text or as a clock.
    COleDateTime shownStart = appointment->GetStart();
    COleDateTime shownFinish = appointment->GetFinish();
    // For a box from Monday 22:00 to Tuesday 02:00 both branches give Tuesday 0:00: the first
    // piece then runs from 22:00 to midnight, the second from midnight to 02:00.
    if (!p.spanning && p.border == 1)
        shownFinish = PlannerDateOnly(appointment->GetFinish());
    else if (!p.spanning && p.border == 2)
        shownStart = PlannerDateOnly(appointment->GetFinish());

    XSavedClip savedClip(pDC);
    ClipViewPiece(pDC, p);
    if ((p.durationBar && !p.spanning) || (p.barOnSpanning && p.spanning))
        p.bar.SetRect(p.rect.left, p.rect.top, p.rect.left + p.barWidth, p.rect.bottom);
    p.colors = GetPieceColors(this, appointment, p.selected, !p.spanning, p.flags);
    FillViewPiece(pDC, p);
    DrawViewDurationBar(pDC, this, appointment, p);

    const COLORREF oldText = pDC->SetTextColor(p.colors.text);
    DrawViewPieceFrame(pDC, p);
    if (p.clip || p.keepFill)
        p.rect.DeflateRect(p.spanning ? 1 : (p.clip ? 3 : 2), 0);

    BOOL toolTipNeeded = FALSE;
    if (!appointment->IsAllDay())
        DrawAppointmentTimes(pDC, appointment, p.rect, p.border, p.spanning, p.inset, p.zeroLength, shownStart,
                             shownFinish, toolTipNeeded);
    // Taken after the times and before the icons: the text area starts behind a start time, while
    // icons still count as part of it.
    SetViewPieceRects(piece, p);
    if (DrawPieceDescription(pDC, appointment, p.rect, p.spanning))
        toolTipNeeded = TRUE;
    pDC->SetTextColor(oldText);
    piece->SetToolTipNeeded(toolTipNeeded);
}

// Returns whether the tooltip must stand in for text that is missing or cut off. An icon that
// found no room suppresses the description altogether; a text wider than its area is still drawn,
// clipped to it.
BOOL CLxPlannerView::DrawPieceDescription(CDC* pDC, CLxAppointment* appointment, CRect& rect, BOOL spanning)
{
    const CString description = appointment->GetDescription();
    BOOL suppressed = FALSE;
    const BOOL withIcons = DrawAppointmentIcons(pDC, appointment, rect, spanning, description, suppressed);
    if (description.IsEmpty())
        return FALSE;
    if (suppressed)
        return TRUE;
    CRect area(rect.left + 4, rect.top, rect.right - 1, rect.bottom - 1);
    const int width = pDC->GetTextExtent(description).cx;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (spanning && !withIcons && width <= area.Width())
        format |= DT_CENTER;
    pDC->DrawText(description, &area, format);
    return width > area.Width();
}

// Chooses the icons first and paints them second, since centring needs their number. On success
// rect starts after the last icon. suppressed can be set even when FALSE is returned, so the
// caller has to test it separately.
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
    // The recurrence icon needs more than one and a half times its width: at 16 pixels, 48 must be
    // less than twice the room, so 25 pixels are enough and 24 are not. Lack of room just drops
    // it, without setting suppressed.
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
        // In a bar 200 wide, two icons of 16 and a text of 60 use 32 + 60 + 4 = 96, which shifts
        // the start by 52.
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
    if (viewRect.Height() < control->upDownIconSize.cy)
        return;
    DrawUpDownIconRects(pDC, upIcons, downIcons);
}

void CLxPlannerView::DrawUpDownIconRects(CDC* pDC, const CArray<CRect, const CRect&>& ups,
                                         const CArray<CRect, const CRect&>& downs)
{
    if (!control)
        return;
    const CSize size = control->upDownIconSize;
    const CArray<CRect, const CRect&>* lists[2] = {&ups, &downs};
    for (int image = 0; image < 2; ++image) {
        if (lists[image]->IsEmpty())
            continue;
        // The handle is destroyed once its list is painted, so GetUpDownIcon has to hand over an
        // icon this method may own, not one that is shared or kept for the next call.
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

// Draws start and finish as clocks or texts and cuts the space they take off rect, which the
// caller passes on to the description. Clocks in place of text, or times left out for lack of
// room, set toolTipNeeded.
void CLxPlannerView::DrawAppointmentTimes(CDC* pDC, CLxAppointment* appointment, CRect& rect, DWORD border,
                                          BOOL spanning, int inset, BOOL zeroLength, const COleDateTime& start,
                                          const COleDateTime& finish, BOOL& toolTipNeeded)
{
    const DWORD flags = GetPlannerDrawFlags();
    const CString startText = start == appointment->GetStart() ? appointment->GetStartText() : LowerTimeText(start);
    const CString finishText =
        finish == appointment->GetFinish() ? appointment->GetFinishText() : LowerTimeText(finish);
    const BOOL asIcons = IsDrawTimeAsIcons() || (spanning && !(flags & kDrawBarTimesAsText));
    if (asIcons) {
        const CSize icon = GetClockIconSize();
        if (icon.cx <= 0 || icon.cy <= 0)
            return;
        toolTipNeeded = TRUE;
        const int offset = (rect.Height() - icon.cy) / 2;
        if (spanning) {
            if ((border & 1) && !IsMidnight(start)) {
                if (inset == 0)
                    rect.left++;
                DrawClockIcon(pDC, CPoint(rect.left + 2, rect.top + offset), start);
                rect.left += icon.cx + 4;
            }
            if ((border & 2) && !IsMidnight(finish)) {
                DrawClockIcon(pDC, CPoint(rect.right - icon.cx - 2, rect.top + offset), finish);
                rect.right -= icon.cx + 4;
            }
        } else if (rect.Width() >= 3 * icon.cx) {
            DrawClockIcon(pDC, CPoint(rect.left + 1, rect.top + offset), start);
            rect.left += icon.cx + 3;
            // The room is measured again after the start clock. With 16 pixel clocks a box 80 wide
            // keeps 61 and shows just the start; at 83 it keeps 64 and can show both.
            if (rect.Width() >= 4 * icon.cx && IsDrawTimeFinish()) {
                DrawClockIcon(pDC, CPoint(rect.left + 1, rect.top + offset), finish);
                rect.left += icon.cx + 3;
            }
        }
        return;
    }
    if (appointment->GetStartText().IsEmpty())
        return;
    const COLORREF color =
        CLxVisualManager::GetInstance()->GetAppointmentTextColor(this, appointment->IsSelected(), !spanning, flags);
    const COLORREF oldText = color != kNoColor ? pDC->SetTextColor(color) : pDC->GetTextColor();
    int timeWidth = 0;
    int gap = 0;
    MeasureTimeTexts(pDC, TRUE, timeWidth, gap);
    // With a time column of 40 and a gap of 5, a box needs 90 pixels and a bar 135 before a time
    // is written; below that the whole width goes to the description.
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
        // The finish needs three column widths after the start, 120 for a column of 40, so that
        // the description keeps room. A zero length box skips the finish without asking for a
        // tooltip.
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
