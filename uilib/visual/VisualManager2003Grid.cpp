// CLxVisualManager2003: planner, grid, report and ribbon elements.
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2003Draw.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/visual/GridLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/RibbonLookAccess.h"

#include <algorithm>

namespace {

using lxlook::G;
using lxlook::kNone;




} // namespace

// ---- Planner ----

COLORREF CLxVisualManager2003::DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today,
                                                  BOOL selected, BOOL noBottomLine, BOOL orientation, BOOL reserved)
{
    // The custom header is drawn only for today's cell under rich colours. Every other case goes
    // to the XP base with all arguments unchanged, and that is the only place where selected,
    // noBottomLine and reserved have an effect.
    if (!IsRichColor() || !today)
        return CLxVisualManagerXP::DrawPlannerCaption(pDC, view, rect, today, selected, noBottomLine, orientation,
                                                      reserved);
    // Shrinking by one pixel makes room for the closing line inside the caller's rectangle. With
    // rows 0 to 20 the rectangle becomes 1 to 19, so the gradient ends at row 18 and the line lies
    // on row 19, the last row of the original area.
    rect.DeflateRect(1, 1);
    if (orientation)
        lxgrad::GradientTopBottom(pDC, rect, G().btnFaceColor, plannerTodayColor);
    else
        lxgrad::GradientLeftRight(pDC, rect, plannerTodayColor, G().btnFaceColor);
    PenSelector pen(*pDC, &penPlannerTodayLine);
    lxlook::Line(pDC, rect.left, rect.bottom, rect.right, rect.bottom);
    return G().btnTextColor;
}

// Resolves the fill in two steps: first the view's colour for working or non-working time, then
// the view's base colour if that answer is the kPlannerNoColor marker. The marker must be replaced
// before the fill, because it is not a colour to paint with.
void CLxVisualManager2003::FillPlannerArea(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL working)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::FillPlannerArea(pDC, view, rect, working);
        return;
    }
    COLORREF color = working ? GetPlannerWorkHourColor(view) : GetPlannerNonWorkHourColor(view);
    if (color == kPlannerNoColor)
        color = GetPlannerBaseColor(view);
    pDC->FillSolidRect(&rect, color);
}

COLORREF CLxVisualManager2003::GetPlannerHourColor(CLxPlannerView* view, BOOL working, BOOL hourLine)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::GetPlannerHourColor(view, working, hourLine);
    // Lines over working time take the darker non-working colour, so that they show on the lighter fill.
    COLORREF color = working ? GetPlannerNonWorkHourColor(view) : GetPlannerWorkHourColor(view);
    // The fallback has to come before the scaling, since a scaled marker would no longer compare
    // equal to kPlannerNoColor and would be used as a real colour.
    if (color == kPlannerNoColor)
        color = GetPlannerBaseColor(view);
    // Hour lines are scaled to 85 percent and the lines between them to 95, so hour lines stand
    // further from the base colour and divide the day more strongly.
    return CLxDrawManager::ScaleColor(color, hourLine ? 85 : 95);
}

void CLxVisualManager2003::DrawPlannerTimeBarCurrent(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawPlannerTimeBarCurrent(pDC, view, rect);
        return;
    }
    // A schedule view turns the look by a quarter: the gradient runs left to right and the closing
    // line goes down the right edge. Other views run top to bottom with the line along the bottom
    // edge.
    if (ReadPlannerViewLook(view).scheduleView) {
        lxgrad::GradientLeftRight(pDC, rect, G().btnFaceColor, plannerTodayColor);
        PenSelector pen(*pDC, &penPlannerTodayLine);
        lxlook::Line(pDC, rect.right, rect.top, rect.right, rect.bottom);
        return;
    }
    lxgrad::GradientTopBottom(pDC, rect, G().btnFaceColor, plannerTodayColor);
    PenSelector pen(*pDC, &penPlannerTodayLine);
    lxlook::Line(pDC, rect.left, rect.bottom, rect.right, rect.bottom);
}

// ---- Grid ----

void CLxVisualManager2003::DrawGridExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF color)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawGridExpandBox(pDC, rect, expanded, color);
        return;
    }
    // Odd spans are widened by one pixel so that the middle falls on a whole pixel and the sign is
    // symmetrical. A box from 0 to 9 becomes 0 to 10, with its centre at 5.
    int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    if ((r - l) % 2 != 0)
        ++r;
    if ((b - t) % 2 != 0)
        ++b;
    CLxDrawManager dm(*pDC);
    dm.FillGradientByAngle(CRect(l + 1, t + 1, r, b), RGB(255, 255, 255), toolbarGradientDarkColor, 45);
    {
        // The four edge lines start one pixel in and stop before the far corner, so the corner
        // pixels stay unpainted and the box looks slightly rounded. The inner scope ends the light
        // pen's use before the dark pen is selected for the bottom and right edges.
        PenSelector light(*pDC, &penExpandBoxLight);
        lxlook::Line(pDC, l + 1, t, r, t);
        lxlook::Line(pDC, l, t + 1, l, b);
    }
    PenSelector dark(*pDC, &penExpandBoxDark);
    lxlook::Line(pDC, l + 1, b, r, b);
    lxlook::Line(pDC, r, t + 1, r, b);
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // Half lengths of the sign's arms, leaving three pixels to the frame. For a span of 10, h is 2
    // and the line goes from cx - 2 to cx + 3. LineTo leaves out its end pixel, so five pixels are
    // drawn, two on each side of the centre.
    const int h = (r - l) / 2 - 3, v = (b - t) / 2 - 3;
    lxlook::Line(pDC, cx - h, cy, cx + h + 1, cy);
    // The vertical arm turns the minus into a plus, so it is added only while the row is
    // collapsed.
    if (!expanded)
        lxlook::Line(pDC, cx, cy - v, cx, cy + v + 1);
}

void CLxVisualManager2003::FillGridLeftOffset(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    // The plain face brush is used only when rich colours are on and the header theme is open, the
    // same condition as for the column header cells, so that both areas switch looks together.
    if (!IsRichColor() || themeHeader == nullptr) {
        CLxVisualManagerXP::FillGridLeftOffset(grid, pDC, rect);
        return;
    }
    pDC->FillRect(&rect, &G().brBtnFace);
}

void CLxVisualManager2003::FillGridGroupUnderline(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    // This choice depends on the grid's own colorTheme setting, not on IsRichColor as in most of
    // the grid methods here.
    if (!ReadGridLook(grid).colorTheme) {
        CLxVisualManagerXP::FillGridGroupUnderline(grid, pDC, rect);
        return;
    }
    // FillSolidRect changes the device context's background colour as a side effect. It is saved
    // and put back so that later opaque text drawing by the caller keeps its own background.
    const COLORREF saved = pDC->GetBkColor();
    pDC->FillSolidRect(rect, toolbarBottomLineColor);
    pDC->SetBkColor(saved);
}

BOOL CLxVisualManager2003::DrawGridColumnHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed)
{
    if (!IsRichColor() || themeHeader == nullptr)
        return CLxVisualManagerXP::DrawGridColumnHeaderCell(grid, pDC, rect, pressed);
    // Part 1, state 1 is what DrawHeaderItem uses for a header that is neither pressed nor hot.
    // The cell is drawn this way whatever pressed says; that flag reaches only the base class.
    DrawThemeBackground(themeHeader, pDC, 1, 1, rect);
    return TRUE;
}

// Draws the left, right and top edges in the bar shadow colour and leaves the interior and the
// bottom edge untouched. Returning TRUE does not depend on the colour mode.
BOOL CLxVisualManager2003::DrawGridRowHeaderCell(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    PenSelector pen(*pDC, &G().penBarShadow);
    lxlook::Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
    lxlook::Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    lxlook::Line(pDC, rect.left, rect.top, rect.right - 1, rect.top);
    return TRUE;
}

void CLxVisualManager2003::DrawGridSelectAllBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL)
{
    // The qualified name switches off virtual dispatch: a derived class that overrides
    // FillGridLeftOffset does not change this border. DrawGridSelectAllCell calls the column
    // header drawing in the same way.
    CLxVisualManager2003::FillGridLeftOffset(grid, pDC, rect);
}

void CLxVisualManager2003::DrawGridSelectAllTriangle(CLxGridCtrl*, CDC* pDC, CRect rect, int, BOOL active)
{
    // The triangle has its right angle at the bottom right corner, with the long side running from
    // the top right to the bottom left. It is painted by filling the whole rectangle through a
    // clip region.
    const POINT points[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn clip;
    // Attach hands the region handle to the CRgn, whose destructor deletes it. SelectClipRgn works
    // on a copy, so the object may end while the context lives on.
    clip.Attach(::CreatePolygonRgn(points, 3, WINDING));
    pDC->SelectClipRgn(&clip);
    pDC->FillSolidRect(&rect, active ? gridSelectAllHighlightColor : separatorColor);
    // Null removes the clip region altogether instead of bringing back an earlier one, so a clip
    // region the caller had selected does not survive this call.
    pDC->SelectClipRgn(nullptr);
}

BOOL CLxVisualManager2003::DrawGridSelectAllCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed)
{
    return CLxVisualManager2003::DrawGridColumnHeaderCell(grid, pDC, rect, pressed);
}

void CLxVisualManager2003::DrawGridDragFrame(CLxGridCtrl*, CDC* pDC, CRect rect)
{
    // Two nested one-pixel frames make a border two pixels thick.
    lxlook::Frame(pDC, rect, highlightGradientBottomColor);
    rect.DeflateRect(1, 1);
    lxlook::Frame(pDC, rect, highlightGradientBottomColor);
}

// Returns the address of a brush member, so the manager keeps ownership and the caller must not
// delete it. The light gradient brush serves only if it has been created; otherwise the bar
// background brush takes its place.
CBrush* CLxVisualManager2003::GetGridCaptionBrush(CLxGridCtrl*)
{
    return brToolbarGradientLight.GetSafeHandle() != nullptr ? &brToolbarGradientLight : &brBarBackground;
}

COLORREF CLxVisualManager2003::GetGridLineColor(CLxGridCtrl* grid)
{
    return IsRichColor() ? separatorColor : CLxVisualManager::GetGridLineColor(grid);
}

// Fills the whole colour set from the toolbar and highlight colours. The light tone goes to even
// rows, a mix of dark and light to odd rows, and groups get a gradient from dark to light.
BOOL CLxVisualManager2003::GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet)
{
    if (!IsRichColor() || themeHeader == nullptr)
        return CLxVisualManagerXP::GetGridColors(grid, colorSet);
    const COLORREF dark = toolbarGradientDarkColor;
    const COLORREF light = toolbarGradientLightColor;
    colorSet.horzLine = colorSet.vertLine = dark;
    colorSet.evenColors.fill = light;
    colorSet.evenColors.text = G().barTextColor;
    colorSet.oddColors.fill = CLxDrawManager::MixColorsHSV(dark, light, 1.0, 1, 1);
    colorSet.oddColors.text = G().barTextColor;
    colorSet.selColors.fill = themeAccentColor;
    // The accent colour can be light or dark, so the text colour is worked out from it. RGB(49,
    // 106, 197) gets white text because its red channel is at most 100; a fill with all channels
    // above 100 gets black.
    colorSet.selColors.text = lxgrad::TextOnFill(themeAccentColor);
    colorSet.groupColors.fill = dark;
    colorSet.groupColors.fillGradient = light;
    colorSet.groupColors.text = G().barTextColor;
    colorSet.groupSelColors.fill = highlightGradientBottomColor;
    colorSet.groupSelColors.fillGradient = highlightGradientTopColor;
    colorSet.groupSelColors.text = G().barTextColor;
    colorSet.leftOffsetColors.fill = GetGridGroupColor(grid);
    colorSet.leftOffsetColors.border = colorSet.vertLine;
    return TRUE;
}

// The base class must run first, because entries 6 and 7 are derived from entry 2 as it leaves it.
// In rich colour the array needs room for at least 12 entries, since indexes up to 11 are written;
// a null array skips this part. The result is the highlight colour whatever the base returned.
COLORREF CLxVisualManager2003::GetItemColorSet(int reserved, COLORREF* colors, COLORREF baseColor)
{
    CLxVisualManagerXP::GetItemColorSet(reserved, colors, baseColor);
    if (IsRichColor() && colors != nullptr) {
        colors[6] = CLxDrawManager::ScaleColor(colors[2], 85);
        colors[7] = CLxDrawManager::ScaleColor(colors[2], 95);
        colors[8] = G().windowFrameColor;
        colors[10] = colors[11] = G().highlightColor;
    }
    return G().highlightColor;
}

// ---- Ribbon ----

COLORREF CLxVisualManager2003::DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::DrawRibbonCategoryTab(pDC, tab, active);
    const LxRibbonElementLook look = ReadRibbonElement(tab);
    // Bit 0 of barOptions marks a minimised ribbon. There the active tab looks active only while
    // it has an element dropped down, and a pressed tab counts as hot even without the highlight.
    // A tab that is itself dropped down is not drawn hot.
    const BOOL minimised = (look.barOptions & 0x1) != 0;
    const BOOL activeDrawn = active && (!minimised || look.hasDroppedDownElement);
    const BOOL pressedMinimised = look.pressed && minimised;
    const BOOL hot = (look.highlighted || pressedMinimised) && !look.droppedDown;
    CRect r = look.rect;
    r.top += 3;
    if (look.tabSpacing > 0) {
        // Wider tab spacing lowers the separator's scale, down to a floor of 10 percent. A spacing
        // of 20 gives 90; a spacing of 200 would give 0 and is held at 10. This happens before the
        // early return, so idle tabs get their separator too.
        const int percent = std::max(10, 100 - look.tabSpacing / 2);
        const COLORREF d = CLxDrawManager::ScaleColor(G().barShadowColor, percent);
        lxgrad::GradientTopBottom(pDC, CRect(r.right - 1, r.top, r.right, r.bottom), CLxDrawManager::ScaleColor(d, 120), d);
    }
    if (!activeDrawn && !hot)
        return G().barTextColor;
    r.right -= 2;
    // The outline starts and ends at the bottom corners. Polyline does not join them, so the tab
    // stays open towards the panel below, while the polygon region closes itself and clips the
    // fill to the same shape.
    const POINT points[8] = {{r.left, r.bottom},      {r.left + 1, r.bottom - 1}, {r.left + 1, r.top + 2},
                             {r.left + 3, r.top},     {r.right - 3, r.top},       {r.right - 1, r.top + 2},
                             {r.right - 1, r.bottom - 1}, {r.right, r.bottom}};
    // A pressed tab replaces its context colour with the highlight colour, so k is kNone only for
    // an unpressed tab without a context colour.
    const COLORREF k = look.pressed ? highlightGradientBottomColor : GetRibbonContextColor(look.contextColor);
    COLORREF bottom = G().barFaceColor;
    COLORREF top = k != kNone ? k : CLxDrawManager::ScaleColor(G().barFaceColor, 120);
    // Hot tabs depart from the defaults in three ways. An active one changes only its top colour
    // and still blends into the bar face at the bottom; an inactive one without k takes the full
    // highlight gradient; an inactive one with k runs from a scaled k to k itself.
    if (hot) {
        if (activeDrawn) {
            top = highlightGradientTopColor;
        } else if (k == kNone) {
            bottom = highlightGradientBottomColor;
            top = highlightGradientTopColor;
        } else {
            bottom = k;
            top = CLxDrawManager::ScaleColor(k, 120);
        }
    }
    CRgn clip;
    clip.Attach(::CreatePolygonRgn(points, 8, WINDING));
    pDC->SelectClipRgn(&clip);
    lxgrad::GradientTopBottom(pDC, r, top, bottom);
    pDC->SelectClipRgn(nullptr);
    {
        PenSelector pen(*pDC, G().barShadowColor);
        pDC->Polyline(points, 8);
    }
    if (hot && activeDrawn && !look.pressed) {
        const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        POINT inner[8];
        // Moves each outline point one pixel towards the centre for a second, inner line. With a
        // centre of (20, 10), the point (0, 20) becomes (1, 19) and (40, 20) becomes (39, 19).
        for (int i = 0; i < 8; ++i) {
            inner[i].x = points[i].x < centre.x ? points[i].x + 1 : points[i].x - 1;
            inner[i].y = points[i].y < centre.y ? points[i].y + 1 : points[i].y - 1;
        }
        PenSelector pen(*pDC, highlightGradientBottomColor);
        pDC->Polyline(inner, 8);
    }
    return G().barTextColor;
}

COLORREF CLxVisualManager2003::FillRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::FillRibbonPanelCaption(pDC, panel, rect);
    const BOOL active = ReadRibbonPanel(panel).active;
    pDC->FillSolidRect(&rect, active ? CLxDrawManager::ScaleColor(barGradientStartColor, 108) : barGradientStartColor);
    return G().barTextColor;
}

COLORREF CLxVisualManager2003::DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::DrawRibbonContextCaption(pDC, caption);
    const LxRibbonElementLook look = ReadRibbonElement(caption);
    const COLORREF k = GetRibbonContextColor(look.contextColor);
    // Without a context colour nothing is painted, and only the text colour is returned.
    if (k == kNone)
        return G().barTextColor;
    CRect rect = look.rect;
    if (IsDrawingOnGlass())
        rect.DeflateRect(0, 1);
    lxgrad::GradientTopBottom(pDC, rect, G().barFaceColor, k);
    if (look.separatorWidth > 0) {
        // The strips run down the current category's rectangle; without one, down the caption's own.
        const CRect category = look.contextTabRect.IsRectEmpty() ? rect : look.contextTabRect;
        // The strips stop at two thirds of the height: a category starting at 30 with a height of
        // 60 gives strips from 30 to 70.
        const int top = category.top, bottom = category.top + category.Height() * 2 / 3;
        const int s = look.separatorWidth;
        lxgrad::GradientTopBottom(pDC, CRect(rect.left, top, rect.left + 1, bottom), G().barDarkShadowColor,
                                  G().barShadowColor);
        lxgrad::GradientTopBottom(pDC, CRect(s - 1, top, s, bottom), G().barDarkShadowColor, G().barShadowColor);
    }
    return G().barTextColor;
}

COLORREF CLxVisualManager2003::DrawRibbonStatusBarPane(CDC* pDC, CWnd* reserved, CLxBaseRibbonElement* pane)
{
    if (!IsRichColor() || themeStatusBar == nullptr)
        return CLxVisualManagerXP::DrawRibbonStatusBarPane(pDC, reserved, pane);
    const LxRibbonElementLook look = ReadRibbonElement(pane);
    // Only a highlighted pane is painted; focus then merely picks the pressed brush instead of the
    // highlight brush. Both ways out return kNone, so no text colour is supplied.
    if (!look.highlighted)
        return kNone;
    CRect rect = look.rect;
    rect.DeflateRect(1, 1);
    FillHighlightedArea(pDC, rect, look.focused ? &brPressedFill : &brHighlightFill, nullptr);
    lxlook::Frame(pDC, rect, highlightBorderColor);
    return kNone;
}

COLORREF CLxVisualManager2003::DrawRibbonButtonsGroup(CDC* pDC, CLxBaseRibbonElement* group, CRect rect, int, int, int)
{
    const LxRibbonElementLook look = ReadRibbonElement(group);
    // The outline is left out on the quick access toolbar, for an empty group and where the
    // group's first element asks for no border.
    if (look.quickAccessToolbar || look.groupCount < 1 || !look.firstInGroupBorder)
        return kNone;
    rect.DeflateRect(1, 1);
    PenSelector pen(*pDC, toolbarGradientDarkColor);
    // The null brush keeps RoundRect from filling the interior, so what was painted behind the
    // buttons remains visible. A stock object needs no deletion.
    ObjectSelector noBrush(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    pDC->RoundRect(rect.left, rect.top, rect.right, rect.bottom, 2, 2);
    return kNone;
}

void CLxVisualManager2003::DrawRibbonProgressBar(CDC* pDC, CLxBaseRibbonElement* element, CRect trackRect,
                                                 CRect doneRect, BOOL infinite, const LxRibbonElementLook* progress)
{
    if (element != nullptr) {
        const LxRibbonElementLook look = ReadRibbonElement(element);
        // A true result means that the themed bar has been drawn. A null element or a false result
        // falls through to the base class, the only user of the progress argument.
        if (DrawThemedProgressBar(pDC, trackRect, doneRect, infinite, look.vertical, look.position, look.rangeMin,
                                  look.rangeMax))
            return;
    }
    CLxVisualManagerXP::DrawRibbonProgressBar(pDC, element, trackRect, doneRect, infinite, progress);
}

void CLxVisualManager2003::DrawRibbonSeparator(CDC* pDC, CLxBaseRibbonElement*, CRect rect)
{
    // A dark line at the middle and a light one a pixel to the right and a pixel lower give an
    // engraved look. For a rectangle from 10 to 20 they lie at x = 15 and x = 16. On glass the
    // same pair is drawn through CLxDrawManager with other colours instead of with the pens.
    const int x = (rect.left + rect.right) / 2;
    if (IsDrawingOnGlass()) {
        CLxDrawManager dm(*pDC);
        dm.DrawLine(x, rect.top, x, rect.bottom - 1, G().barDarkShadowColor);
        dm.DrawLine(x + 1, rect.top + 1, x + 1, rect.bottom, G().barLightColor);
        return;
    }
    {
        PenSelector dark(*pDC, &penSeparator);
        lxlook::Line(pDC, x, rect.top, x, rect.bottom - 1);
    }
    PenSelector light(*pDC, &penBarHighlight);
    lxlook::Line(pDC, x + 1, rect.top + 1, x + 1, rect.bottom);
}
