// CLxVisualManager2007: header items, the grid's headers, select-all corner, colour set and data bars, the framed
// bar face and link colours.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/GridLookAccess.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;

// Headers without the look's styling keep the parent look.
BOOL IsHeaderStyled2007(CLxHeaderCtrl* header)
{
    // No header control counts as styled, so callers may pass null and still get this look.
    if (header == nullptr)
        return TRUE;
    LxHeaderLook look;
    LxControlLookServices().ReadHeader(header, look);
    return look.visualManagerMode;
}

// A one-pixel solid line in a colour, from the first point up to (not including) the second.
void GridLine2007(CDC* pDC, COLORREF color, int x1, int y1, int x2, int y2)
{
    PenSelector selected(*pDC, color);
    lxlook::Line(pDC, x1, y1, x2, y2);
}

// The colour read for a tag, or the fallback; reports whether the tag was there.
BOOL ReadGridColorOr(CLxTagManager& reader, LPCTSTR tag, COLORREF& color, COLORREF fallback)
{
    // The fallback is passed by value, so it is read before the call. A field used as a fallback
    // must therefore already have its final value, which fixes the order of the calls in
    // ParseGridHeaderColors.
    if (reader.ReadColor(tag, color))
        return TRUE;
    color = fallback;
    return FALSE;
}

} // namespace

// ---- Style ----

void CLxVisualManager2007::ParseGridHeaderColors(const CString& gridText)
{
    CLxTagManager grid(gridText);
    CString text;
    grid.ExcludeTag(L"HEADER", text);
    CLxTagManager header(text);
    // The normal colours fall back to those of the ordinary header. The pressed ones below fall
    // back to the normal pair swapped, start from finish and finish from start, so a style without
    // pressed colours shows its gradient reversed.
    ReadGridColorOr(header, L"NormalStart", gridHeaderNormalStartColor, headerNormalStartColor);
    ReadGridColorOr(header, L"NormalFinish", gridHeaderNormalFinishColor, headerNormalFinishColor);
    ReadGridColorOr(header, L"NormalBorder", gridHeaderNormalBorderColor, headerNormalBorderColor);
    ReadGridColorOr(header, L"PressedStart", gridHeaderPressedStartColor, gridHeaderNormalFinishColor);
    ReadGridColorOr(header, L"PressedFinish", gridHeaderPressedFinishColor, gridHeaderNormalStartColor);
    ReadGridColorOr(header, L"PressedBorder", gridHeaderPressedBorderColor, gridHeaderNormalBorderColor);

    CString allText;
    // Whether the ALL_AREA tag exists is kept, because it decides one fallback below. Without the
    // tag, the pressed background takes the ordinary header's pressed border colour; with it, the
    // normal background colour.
    const BOOL hasAll = header.ExcludeTag(L"ALL_AREA", allText);
    CLxTagManager all(allText);
    // Without a colour of its own, the corner's background lies halfway between the header's start
    // and border colours.
    ReadGridColorOr(all, L"NormalBackStart", gridSelectAllNormalBackStartColor,
                    CLxDrawManager::InterpolateColor(gridHeaderNormalStartColor, gridHeaderNormalBorderColor, 0.5));
    ReadGridColorOr(all, L"NormalBackFinish", gridSelectAllNormalBackFinishColor, gridSelectAllNormalBackStartColor);
    ReadGridColorOr(all, L"PressedBackStart", gridSelectAllPressedBackStartColor,
                    hasAll ? gridSelectAllNormalBackStartColor : headerPressedBorderColor);
    ReadGridColorOr(all, L"PressedBackFinish", gridSelectAllPressedBackFinishColor, gridSelectAllPressedBackStartColor);
    // The four border colours form a chain. If only NormalBorderHighlighted is given, the normal
    // shadow and both pressed edges take that colour too, and the edge looks flat.
    ReadGridColorOr(all, L"NormalBorderHighlighted", gridSelectAllNormalBorderHighlightedColor,
                    gridHeaderNormalStartColor);
    ReadGridColorOr(all, L"NormalBorderShadow", gridSelectAllNormalBorderShadowColor,
                    gridSelectAllNormalBorderHighlightedColor);
    ReadGridColorOr(all, L"PressedBorderHighlighted", gridSelectAllPressedBorderHighlightedColor,
                    gridSelectAllNormalBorderHighlightedColor);
    ReadGridColorOr(all, L"PressedBorderShadow", gridSelectAllPressedBorderShadowColor,
                    gridSelectAllPressedBorderHighlightedColor);
    // If the style gives just the start colour, the finish repeats it and the triangle is one flat
    // colour. If it gives neither, the triangle takes the header's normal gradient.
    const BOOL normalSign =
        ReadGridColorOr(all, L"NormalSignStart", gridSelectAllNormalSignStartColor, gridHeaderNormalStartColor);
    ReadGridColorOr(all, L"NormalSignFinish", gridSelectAllNormalSignFinishColor,
                    normalSign ? gridSelectAllNormalSignStartColor : gridHeaderNormalFinishColor);
    // The pressed triangle follows the same rule, but with neither colour given it repeats the
    // normal triangle's pair.
    const BOOL pressedSign = ReadGridColorOr(all, L"PressedSignStart", gridSelectAllPressedSignStartColor,
                                             gridSelectAllNormalSignStartColor);
    ReadGridColorOr(all, L"PressedSignFinish", gridSelectAllPressedSignFinishColor,
                    pressedSign ? gridSelectAllPressedSignStartColor : gridSelectAllNormalSignFinishColor);
}

// ---- Header control ----

COLORREF CLxVisualManager2007::GetHeaderTextColor(CLxHeaderCtrl* header, BOOL pressed, BOOL hot)
{
    // An unstyled header gets (COLORREF)-1 here and not a colour from the parent look, so callers
    // must check for that value before using it.
    if (!CanDraw() || !IsHeaderStyled2007(header))
        return (COLORREF)-1;
    return pressed ? headerTextPressedColor : hot ? headerTextHighlightedColor : headerTextNormalColor;
}

void CLxVisualManager2007::DrawHeaderItem(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL pressed, BOOL hot)
{
    if (!CanDraw() || !IsHeaderStyled2007(header)) {
        CLxVisualManager2003::DrawHeaderItem(header, pDC, rect, pressed, hot);
        return;
    }
    COLORREF start = headerNormalStartColor;
    COLORREF finish = headerNormalFinishColor;
    COLORREF border = headerNormalBorderColor;
    // Pressed is tested before hot, as in GetHeaderTextColor, so the text and the background agree
    // when both are set.
    if (pressed) {
        start = headerPressedStartColor;
        finish = headerPressedFinishColor;
        border = headerPressedBorderColor;
    } else if (hot) {
        start = headerHighlightedStartColor;
        finish = headerHighlightedFinishColor;
        border = headerHighlightedBorderColor;
    }
    CLxDrawManager(*pDC).FillGradient(rect, finish, start, TRUE);
    PenSelector selected(*pDC, border, 0);
    // LineTo leaves out its end point and the next line starts there, so the edges join without a
    // gap: down the right side, then along the bottom.
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    if (pressed || hot) {
        // A pressed or hot item also gets a left edge. The line ends at rect.top - 1 so that the
        // pixel at rect.top is still drawn.
        pDC->LineTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.left, rect.top - 1);
    } else {
        // The end point lies one pixel past the left edge for the same reason; otherwise the
        // item's first bottom pixel would be missing.
        pDC->LineTo(rect.left - 1, rect.bottom - 1);
    }
}

// ---- Grid ----

void CLxVisualManager2007::FillGridLeftOffset(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillGridLeftOffset(grid, pDC, rect);
        return;
    }
    pDC->FillRect(&rect, &G().brBarFace);
}

BOOL CLxVisualManager2007::DrawGridColumnHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed)
{
    if (!CanDraw())
        return CLxVisualManager2003::DrawGridColumnHeaderCell(grid, pDC, rect, pressed);
    const COLORREF start = pressed ? gridHeaderPressedStartColor : gridHeaderNormalStartColor;
    const COLORREF finish = pressed ? gridHeaderPressedFinishColor : gridHeaderNormalFinishColor;
    const COLORREF border = pressed ? gridHeaderPressedBorderColor : gridHeaderNormalBorderColor;
    CLxDrawManager(*pDC).FillGradient(rect, finish, start, TRUE);
    // The separator normally leaves out a fifth of the height at each end. In a cell 20 high it
    // runs from 4 to 16; with full-height separators the inset is 0.
    const int fifth = ReadGridLook(grid).fullHeightSeparators ? 0 : rect.Height() / 5;
    {
        PenSelector separator(*pDC, &gridHeaderSeparatorPen);
        lxlook::Line(pDC, rect.right - 1, rect.top + fifth, rect.right - 1, rect.bottom - fifth);
    }
    // The border lines come after the separator, so at full height they cover its top and bottom
    // pixels and the horizontal edges stay unbroken.
    GridLine2007(pDC, border, rect.left, rect.top, rect.right, rect.top);
    GridLine2007(pDC, border, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return FALSE;
}

void CLxVisualManager2007::DrawGridRowHeaderBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawGridRowHeaderBorder(grid, pDC, rect);
        return;
    }
    // The top line is left alone because the row header cell above draws its separator there.
    rect.top++;
    pDC->FillRect(&rect, &G().brBarFace);
}

BOOL CLxVisualManager2007::DrawGridRowHeaderCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed)
{
    if (!CanDraw())
        return CLxVisualManager2003::DrawGridRowHeaderCell(grid, pDC, rect, pressed);
    const COLORREF start = pressed ? gridHeaderPressedStartColor : gridHeaderNormalStartColor;
    const COLORREF finish = pressed ? gridHeaderPressedFinishColor : gridHeaderNormalFinishColor;
    const COLORREF border = pressed ? gridHeaderPressedBorderColor : gridHeaderNormalBorderColor;
    // The first line belongs to the cell above, whose separator lies on its own rect.bottom. A
    // cell from 20 to 40 is filled from 21 and draws its separator at 40; a cell starting at 40
    // fills from 41 and leaves that line visible.
    rect.top++;
    // The gradient runs along the other axis than in column headers, and here the colours are
    // passed with start first.
    CLxDrawManager(*pDC).FillGradient(rect, start, finish, FALSE);
    {
        PenSelector separator(*pDC, &gridHeaderSeparatorPen);
        lxlook::Line(pDC, rect.left, rect.bottom, rect.right, rect.bottom);
    }
    // The side lines go to rect.bottom + 1 because the end point is not drawn; this way they also
    // cover both ends of the separator at rect.bottom.
    GridLine2007(pDC, border, rect.left, rect.top, rect.left, rect.bottom + 1);
    GridLine2007(pDC, border, rect.right - 1, rect.top, rect.right - 1, rect.bottom + 1);
    return FALSE;
}

void CLxVisualManager2007::DrawGridSelectAllBorder(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawGridSelectAllBorder(grid, pDC, rect, pressed);
        return;
    }
    if (pressed)
        CLxDrawManager(*pDC).FillGradient(rect, gridSelectAllPressedBackFinishColor, gridSelectAllPressedBackStartColor,
                                          TRUE);
    else
        CLxDrawManager(*pDC).FillGradient(rect, gridSelectAllNormalBackFinishColor, gridSelectAllNormalBackStartColor,
                                          TRUE);
}

void CLxVisualManager2007::DrawGridSelectAllTriangle(CLxGridCtrl* grid, CDC* pDC, CRect rect, int size, BOOL active)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawGridSelectAllTriangle(grid, pDC, rect, size, active);
        return;
    }
    // The three points make a right-angled triangle with its square corner at the bottom right.
    // The gradient is spread over the whole rectangle, and the clip cuts the triangle out of it.
    const POINT points[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn clip;
    // Attach makes the CRgn own the handle, so it is deleted on return. Selecting a clip region
    // copies it, so the context does not depend on this object.
    clip.Attach(::CreatePolygonRgn(points, 3, WINDING));
    pDC->SelectClipRgn(&clip, RGN_COPY);
    if (active)
        CLxDrawManager(*pDC).FillGradient(rect, gridSelectAllPressedSignFinishColor, gridSelectAllPressedSignStartColor,
                                          TRUE);
    else
        CLxDrawManager(*pDC).FillGradient(rect, gridSelectAllNormalSignFinishColor, gridSelectAllNormalSignStartColor,
                                          TRUE);
    // Selecting null removes the clip region, so later drawing is not cut to the triangle.
    pDC->SelectClipRgn(nullptr);
}

BOOL CLxVisualManager2007::DrawGridSelectAllCell(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL pressed)
{
    if (!CanDraw())
        return CLxVisualManager2003::DrawGridSelectAllCell(grid, pDC, rect, pressed);
    // The outer line uses the header's border colour, and the raised or sunken edge lies one pixel
    // inside it. The inside is not filled, so a background drawn by DrawGridSelectAllBorder
    // beforehand stays visible.
    lxlook::Frame(pDC, rect, pressed ? gridHeaderPressedBorderColor : gridHeaderNormalBorderColor);
    rect.DeflateRect(1, 1);
    if (pressed)
        pDC->Draw3dRect(&rect, gridSelectAllPressedBorderHighlightedColor, gridSelectAllPressedBorderShadowColor);
    else
        pDC->Draw3dRect(&rect, gridSelectAllNormalBorderHighlightedColor, gridSelectAllNormalBorderShadowColor);
    return FALSE;
}

void CLxVisualManager2007::DrawGridHeaderItemFace(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawGridHeaderItemFace(grid, pDC, rect);
        return;
    }
    // The same unpressed gradient as a column header cell, but with a closed frame in place of the
    // separator and the two horizontal lines.
    CLxDrawManager(*pDC).FillGradient(rect, gridHeaderNormalFinishColor, gridHeaderNormalStartColor, TRUE);
    lxlook::Frame(pDC, rect, gridHeaderNormalBorderColor);
}

// The group-by box takes the bar face; its hint is drawn straight on it.
COLORREF CLxVisualManager2007::FillGridGroupByBox(CDC* pDC, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManager2003::FillGridGroupByBox(pDC, rect);
    pDC->FillRect(&rect, &G().brBarFace);
    return G().barTextColor;
}

COLORREF CLxVisualManager2007::FillGridGroupByBoxEmpty(CDC* pDC, CRect rect)
{
    if (!CanDraw())
        return CLxVisualManager2003::FillGridGroupByBoxEmpty(pDC, rect);
    // Unlike FillGridGroupByBox, the styled path paints nothing and just gives the text colour.
    return G().barTextColor;
}

COLORREF CLxVisualManager2007::GetGridGroupColor(CLxGridCtrl* grid)
{
    return CanDraw() ? gridLeftOffsetColor : CLxVisualManager2003::GetGridGroupColor(grid);
}

COLORREF CLxVisualManager2007::FillGridGroupRow(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected)
{
    // The parent look runs first in either case because it paints the row; its text colour is
    // replaced only when this style can draw.
    const COLORREF text = CLxVisualManager2003::FillGridGroupRow(grid, pDC, rect, selected);
    if (!CanDraw())
        return text;
    const LxGridLook look = ReadGridLook(grid);
    // Outside a frame the focus does not matter and the window's text colour is used. Inside one,
    // a grid without focus shows its group text in the shadow colour.
    if (!look.inFrame)
        return G().windowTextColor;
    return look.focused ? G().barTextColor : G().btnShadowColor;
}

COLORREF CLxVisualManager2007::GetGridLineColor(CLxGridCtrl* grid)
{
    return CanDraw() ? gridColors.horzLine : CLxVisualManager2003::GetGridLineColor(grid);
}

BOOL CLxVisualManager2007::GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet)
{
    if (!CanDraw())
        return CLxVisualManager2003::GetGridColors(grid, colorSet);
    // The whole set is copied first, so the branch below needs to change just the background and
    // text and leaves the line and other colours as they are.
    colorSet = gridColors;
    // A grid that keeps its layout shows the tree's plain colours.
    if (ReadGridLook(grid).layoutSuspended) {
        colorSet.background = GetTreeBackgroundColor(nullptr, FALSE, FALSE);
        colorSet.text = GetTreeTextColor(nullptr, FALSE, FALSE);
    }
    return TRUE;
}

void CLxVisualManager2007::FillGridDataBar(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillGridDataBar(grid, pDC, rect);
        return;
    }
    // These colours are fixed and do not come from the loaded style, so data bars look the same in
    // each colour scheme.
    const COLORREF dark = RGB(99, 195, 132);
    CLxDrawManager(*pDC).FillGradient(rect, dark, RGB(223, 243, 229), FALSE);
    lxlook::Frame(pDC, rect, dark);
}

// ---- Framed bar face and links ----

void CLxVisualManager2007::FillBarFaceWithBorder(CWnd* owner, CDC* pDC, LPCRECT rect, int reserved)
{
    // A null rectangle goes to the parent look as well, because the code below reads it at once.
    if (!CanDraw() || rect == nullptr) {
        CLxVisualManager2003::FillBarFaceWithBorder(owner, pDC, rect, reserved);
        return;
    }
    const CRect r(rect);
    CLxDrawManager(*pDC).FillGradient(r, gridHeaderNormalFinishColor, gridHeaderNormalStartColor, TRUE);
    const int fifth = r.Height() / 5;
    {
        PenSelector separator(*pDC, &gridHeaderSeparatorPen);
        lxlook::Line(pDC, r.right - 1, r.top + fifth, r.right - 1, r.bottom - fifth);
    }
    // The cast gives null for a missing owner or one that does not implement CLxBarFaceOwner; the
    // border line then goes to the top.
    const auto* faceOwner = dynamic_cast<const CLxBarFaceOwner*>(owner);
    if (faceOwner != nullptr && faceOwner->IsBarFaceBorderAtBottom())
        GridLine2007(pDC, gridHeaderNormalBorderColor, r.left, r.bottom - 1, r.right, r.bottom - 1);
    else
        GridLine2007(pDC, gridHeaderNormalBorderColor, r.left, r.top, r.right, r.top);
}

COLORREF CLxVisualManager2007::GetLinkColor(BOOL hot)
{
    if (!CanDraw())
        return CLxVisualManager::GetLinkColor(hot);
    // A link at rest uses plain button text, and the link colour appears only while it is hot.
    return hot ? G().linkColor : G().btnTextColor;
}

// ---- Item colour sets ----

namespace {

// The colour with its saturation and value scaled (each clamped at 1 when asked).
COLORREF ScaleSatValue2007(COLORREF color, double saturation, double value, BOOL clampSaturation)
{
    double h = 0;
    double s = 0;
    double v = 0;
    CLxDrawManager::RGBtoHSV(color, &h, &s, &v);
    // Value is clamped every time: 0.9 x 1.14 = 1.026 becomes 1. Saturation is clamped on request,
    // which matters for factors above 1: 0.8 x 1.6 = 1.28 becomes 1. The soft colours use factors
    // below 1 and cannot pass the limit.
    s *= saturation;
    if (clampSaturation)
        s = std::min(s, 1.0);
    v = std::min(v * value, 1.0);
    return CLxDrawManager::HSVtoRGB(h, s, v);
}

// A pure colour made darker in lightness: HSL lightness max(L, 0.85) - 0.3.
COLORREF AccentColor2007(COLORREF pure)
{
    double h = 0;
    double s = 0;
    double l = 0;
    CLxDrawManager::RGBtoHSL(pure, &h, &s, &l);
    // A pure colour has lightness 0.5, so the maximum gives 0.85 and the result is 0.55. Any input
    // up to 0.85 ends at that same lightness. HLStoRGB takes lightness before saturation, unlike
    // the order in which the values were read.
    return CLxDrawManager::HLStoRGB(h, std::max(l, 0.85) - 0.3, s);
}

} // namespace

COLORREF CLxVisualManager2007::MakeSoftColor(COLORREF color, BOOL lighter, BOOL light)
{
    // The light flag wins over lighter: with both set, as in GetItemColorSet, the factors are 0.77
    // and 1.03.
    if (light)
        return ScaleSatValue2007(color, 0.77, 1.03, FALSE);
    return lighter ? ScaleSatValue2007(color, 0.2, 1.14, FALSE) : ScaleSatValue2007(color, 0.34, 1.12, FALSE);
}

COLORREF CLxVisualManager2007::MakeWhiteColor(COLORREF)
{
    return RGB(255, 255, 255);
}

COLORREF CLxVisualManager2007::MakeLightColor(COLORREF color, BOOL lighter)
{
    // The lighter form keeps a fifth of the saturation, while the other takes the light branch and
    // keeps 0.77 of it, so the second is clearly the stronger colour.
    return lighter ? MakeSoftColor(color, TRUE, FALSE) : MakeSoftColor(color, FALSE, TRUE);
}

COLORREF CLxVisualManager2007::MakeDeepColor(COLORREF color)
{
    return ScaleSatValue2007(color, 1.6, 0.85, TRUE);
}

COLORREF CLxVisualManager2007::MakeDarkColor(COLORREF color)
{
    return ScaleSatValue2007(color, 1.88, 0.56, TRUE);
}

COLORREF CLxVisualManager2007::GetItemColorSet(int reserved, COLORREF* colors, COLORREF baseColor)
{
    if (!CanDraw() || colors == nullptr)
        return CLxVisualManager2003::GetItemColorSet(reserved, colors, baseColor);
    // 0xFF000000 means that no base colour was given. The planner's work colour then stands in,
    // and entry 7 becomes the bar face instead of a tint.
    const BOOL defaulted = baseColor == 0xFF000000;
    if (defaulted)
        baseColor = static_cast<COLORREF>(plannerWorkColor);
    // The planner fills the array first and this method then overwrites its entries, so the call
    // must stay ahead of them. Entry 4 is not set below and keeps what the planner left. The
    // caller's array needs at least 12 entries.
    LxPlannerLookServices().PlannerColors(baseColor, colors);
    colors[0] = G().windowColor;
    colors[9] = menuShadowColor;
    colors[1] = MakeWhiteColor(baseColor);
    colors[2] = MakeLightColor(baseColor, TRUE);
    colors[6] = MakeDeepColor(baseColor);
    colors[7] = defaulted ? G().barFaceColor : MakeSoftColor(baseColor, TRUE, TRUE);
    colors[8] = MakeDarkColor(baseColor);
    // Entries 10 and 11 repeat 6 and 8, so they have to be set after them.
    colors[10] = colors[6];
    colors[11] = colors[8];
    // Entries 3 and 5 are accents of pure blue and pure green and do not depend on the base
    // colour. The green one is also the return value.
    colors[3] = AccentColor2007(RGB(0, 0, 255));
    colors[5] = AccentColor2007(RGB(0, 255, 0));
    return colors[5];
}
