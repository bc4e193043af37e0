// CLxVisualManager, base look: grid and report control.
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/GridLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"


// Paints the parts of grid and report controls and supplies the colours for their text and lines.
// Methods that depend on the control's condition take a fresh LxGridLook from ReadGridLook, which
// keeps the structure's initial values when the grid is null; the others work from the global
// colours and brushes. Many fill methods also return the text colour that suits what they painted,
// with (COLORREF)-1 meaning that they have none to impose. Grids inside a frame use the bar
// colours and other grids the button colours, a choice shared through small helpers. Item colour
// sets and the sort arrow are handled at the end.
LxGridLook ReadGridLook(CLxGridCtrl* grid)
{
    LxGridLook look;
    if (grid != nullptr)
        LxGridLookServices().ReadGrid(grid, look);
    return look;
}

namespace {

using lxlook::G;

// Pairs with FaceBrush: both choose by inFrame, so shadow and face come from the same colour
// family.
COLORREF FaceShadowColor(const LxGridLook& look)
{
    return look.inFrame ? G().barShadowColor : G().btnShadowColor;
}

CBrush& FaceBrush(const LxGridLook& look)
{
    return look.inFrame ? G().brBarFace : G().brBtnFace;
}

// Serves colours that have no shared brush. FillRect does not select the brush into the DC, so it
// can be destroyed on return.
void FillWithColor(CDC* pDC, const CRect& rect, COLORREF color)
{
    CBrush brush;
    brush.CreateSolidBrush(color);
    pDC->FillRect(rect, &brush);
}

// A raised cell frame: button highlight top and left, dark shadow bottom and right.
BOOL DrawRaisedCell(CDC* pDC, const CRect& rect)
{
    pDC->Draw3dRect(rect, G().btnHighlightColor, G().darkShadowColor);
    return TRUE;
}

using lxlook::DrawLine;

} // namespace

void CLxVisualManager::FillGridBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G().brWindow);
}

void CLxVisualManager::DrawGridExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF color)
{
    DrawExpandBox(pDC, rect, expanded, color);
}

void CLxVisualManager::FillGridLeftOffset(CLxGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G().brBtnFace);
}

BOOL CLxVisualManager::DrawGridColumnHeaderCell(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    return DrawRaisedCell(pDC, rect);
}

COLORREF CLxVisualManager::GetGridItemTextColor(CLxGridCtrl*, BOOL, BOOL)
{
    return (COLORREF)-1;
}

void CLxVisualManager::DrawGridRowHeaderBorder(CLxGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G().brBtnFace);
}

BOOL CLxVisualManager::DrawGridRowHeaderCell(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    return DrawRaisedCell(pDC, rect);
}

void CLxVisualManager::DrawGridSelectAllBorder(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    pDC->FillRect(rect, &G().brBtnFace);
}

void CLxVisualManager::DrawGridSelectAllTriangle(CLxGridCtrl*, CDC* pDC, CRect rect, int, BOOL)
{
    // These corners enclose the lower right half of the rect, so filling the whole rect through
    // the clip leaves a triangle.
    const POINT corners[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn clip;
    clip.CreatePolygonRgn(corners, 3, WINDING);
    pDC->SelectClipRgn(&clip);
    FillWithColor(pDC, rect, G().btnShadowColor);
    // Without this, later drawing on the same DC would stay cut to the triangle.
    pDC->SelectClipRgn(nullptr);
}

BOOL CLxVisualManager::DrawGridSelectAllCell(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL)
{
    return DrawRaisedCell(pDC, rect);
}

void CLxVisualManager::DrawGridSortArrow(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL ascending)
{
    DrawThemedSortArrow(pDC, rect, ascending);
}

// The return value is the text colour for the filled area, as in FillGridGroupByBoxEmpty, which
// pairs the button face with the shadow colour.
COLORREF CLxVisualManager::FillGridGroupByBox(CDC* pDC, CRect rect)
{
    FillWithColor(pDC, rect, G().btnShadowColor);
    return G().barTextColor;
}

COLORREF CLxVisualManager::FillGridGroupByBoxEmpty(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G().brBtnFace);
    return G().btnShadowColor;
}

COLORREF CLxVisualManager::GetGridGroupByBoxLineColor()
{
    return G().barTextColor;
}

void CLxVisualManager::DrawGridHeaderItemFace(CLxGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G().brBtnFace);
    pDC->Draw3dRect(rect, G().barWindowColor, G().btnTextColor);
    // Only right and bottom move in, so the second frame puts its shadow just inside the dark edge
    // while top and left stay in place. With right at 100 the dark line is at x 99 and the shadow
    // at 98.
    rect.right--;
    rect.bottom--;
    pDC->Draw3dRect(rect, G().barWindowColor, G().btnShadowColor);
}

COLORREF CLxVisualManager::GetGridGroupColor(CLxGridCtrl* grid)
{
    const LxGridLook look = ReadGridLook(grid);
    // At 256 colours or fewer a computed shade may not exist in the palette, so a plain
    // system-style colour is used without scaling.
    if (G().bitsPerPixel <= 8)
        return FaceShadowColor(look);
    return CLxDrawManager::ScaleColor(look.inFrame ? G().barFaceColor : G().btnFaceColor, 94);
}

COLORREF CLxVisualManager::GetGridBackgroundColor(CLxGridCtrl* grid)
{
    const LxGridLook look = ReadGridLook(grid);
    // A background of -1 means the grid has no colour of its own, and the window colour takes its
    // place.
    const COLORREF color = look.background == (COLORREF)-1 ? G().windowColor : look.background;
    if (G().bitsPerPixel <= 8)
        return color;
    // Tones each channel down slightly: a white background of 255 comes out at about 247.
    return CLxDrawManager::ScaleColorChannels(color, 0.97, 0.97, 0.97);
}

void CLxVisualManager::FillGridRowBackground(CLxGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G().brWindow);
}

// Greyed is tested first and overrides selection and focus. A selected row in a grid without focus
// gets the link colour, since the highlight text colour belongs to the focused state.
COLORREF CLxVisualManager::GetGridRowTextColor(CLxGridCtrl* grid, BOOL selected)
{
    const LxGridLook look = ReadGridLook(grid);
    if (look.greyed)
        return FaceShadowColor(look);
    if (!selected)
        return G().windowTextColor;
    return look.focused ? G().highlightTextColor : G().linkColor;
}

BOOL CLxVisualManager::IsGridSelectionBorderShown()
{
    return TRUE;
}

void CLxVisualManager::FillGridGroupUnderline(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    // FillSolidRect works through the DC's background colour, so the old value is saved and put
    // back for whatever is drawn next.
    const COLORREF saved = pDC->GetBkColor();
    pDC->FillSolidRect(rect, FaceShadowColor(ReadGridLook(grid)));
    pDC->SetBkColor(saved);
}

COLORREF CLxVisualManager::FillGridGroupRow(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected)
{
    const LxGridLook look = ReadGridLook(grid);
    pDC->FillRect(rect, look.focused ? &G().brHighlight : &FaceBrush(look));
    // The text colour follows the row rules, so a greyed grid gets shadow coloured text here too.
    return GetGridRowTextColor(grid, selected);
}

COLORREF CLxVisualManager::FillGridItemSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected,
                                                 BOOL activeItem, BOOL sortedColumn)
{
    const LxGridLook look = ReadGridLook(grid);
    // The active item is never painted as selected; it gets the window background even when
    // selected is set. An ordinary unselected item is painted only if its column is sorted and the
    // grid has a colour for that, and otherwise the existing background shows through.
    if (!selected || activeItem) {
        if (activeItem)
            pDC->FillRect(rect, &G().brWindow);
        else if (sortedColumn && look.sortedColumnColor != (COLORREF)-1)
            FillWithColor(pDC, rect, look.sortedColumnColor);
        return (COLORREF)-1;
    }
    // From here the item is selected and not active. Each branch returns the text colour that
    // belongs to the brush it used, so the two must be changed as a pair.
    if (look.focused) {
        pDC->FillRect(rect, &G().brHighlight);
        return G().highlightTextColor;
    }
    if (look.inFrame) {
        pDC->FillRect(rect, &G().brBarFace);
        return G().barTextColor;
    }
    pDC->FillRect(rect, &G().brBtnFace);
    return G().btnTextColor;
}

void CLxVisualManager::DrawGridImageFrame(CLxGridCtrl*, CDC* pDC, CRect rect, BOOL active, int, int)
{
    // The frame goes one pixel inside the rect, and an inactive image gets none.
    rect.DeflateRect(1, 1);
    if (active)
        pDC->Draw3dRect(rect, G().btnHighlightColor, G().darkShadowColor);
}

void CLxVisualManager::DrawGridDragFrame(CLxGridCtrl*, CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, G().darkShadowColor, G().darkShadowColor);
    // A second frame one pixel further in makes the border two pixels thick.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G().darkShadowColor, G().darkShadowColor);
}

COLORREF CLxVisualManager::DrawGridCaptionRow(CLxGridCtrl* grid, CDC* pDC, CRect rect)
{
    if (CBrush* brush = GetGridCaptionBrush(grid))
        pDC->FillRect(rect, brush);
    const LxGridLook look = ReadGridLook(grid);
    const COLORREF fallback = IsHighContrast() ? G().barShadowColor : G().btnFaceColor;
    // A line colour set on the grid wins, and -1 selects the fallback. Vertical and horizontal
    // lines are resolved separately, so one may be custom while the other is not.
    const COLORREF vertical = look.vertLine == (COLORREF)-1 ? fallback : look.vertLine;
    const COLORREF horizontal = look.horzLine == (COLORREF)-1 ? fallback : look.horzLine;
    // The right and bottom edges lie outside the rect, hence the - 1: with right at 100 the line
    // runs at x 99. The lines come after the caption fill so that it does not cover them.
    DrawLine(pDC, vertical, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    DrawLine(pDC, horizontal, rect.left, rect.top, rect.right - 1, rect.top);
    DrawLine(pDC, horizontal, rect.left, rect.bottom - 1, rect.right - 1, rect.bottom - 1);
    return G().barTextColor;
}

CBrush* CLxVisualManager::GetGridCaptionBrush(CLxGridCtrl*)
{
    return &G().brBarFace;
}

void CLxVisualManager::FillGridDataBar(CLxGridCtrl*, CDC* pDC, CRect rect)
{
    // Either a dark window colour or a dark look is enough to select the dark pair, so the bar
    // follows the actual background even if the look is not marked dark.
    const BOOL dark = CLxDrawManager::IsDarkColor(G().windowColor) || IsDarkLook();
    const COLORREF fill = dark ? RGB(20, 75, 175) : RGB(205, 221, 249);
    const COLORREF frame = dark ? RGB(76, 131, 233) : RGB(156, 187, 243);
    FillWithColor(pDC, rect, fill);
    // The frame is brighter than the fill in the dark pair and darker in the light pair, so it
    // stands out in both.
    pDC->Draw3dRect(rect, frame, frame);
}

// These colours are fixed and do not follow the look or high contrast.
void CLxVisualManager::GetGridStateIconColors(CLxGridItem*, COLORREF& red, COLORREF& yellow, COLORREF& green)
{
    red = RGB(250, 149, 150);
    yellow = RGB(255, 235, 132);
    green = RGB(99, 190, 123);
}

COLORREF CLxVisualManager::GetGridGroupByBoxTextColor(CLxGridCtrl*)
{
    return G().barDarkShadowColor;
}

COLORREF CLxVisualManager::GetGridDragHeaderTextColor(CWnd*)
{
    return G().barTextColor;
}

COLORREF CLxVisualManager::GetGridLineColor(CLxGridCtrl*)
{
    return IsHighContrast() ? G().windowTextColor : G().barShadowColor;
}

// Leaves the structure untouched, so values placed there by the caller remain.
BOOL CLxVisualManager::GetGridColors(CLxGridCtrl*, DIRU_GRID_COLOR_DATA&)
{
    return TRUE;
}

COLORREF CLxVisualManager::DrawGridColumnListItem(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected)
{
    DrawGridHeaderItemFace(grid, pDC, rect);
    if (!selected)
        return (COLORREF)-1;
    // The selection fill stays one pixel inside, which keeps the outer frame of the header face
    // visible.
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &G().brHighlight);
    return G().highlightTextColor;
}

int CLxVisualManager::GetGridColorsOption()
{
    return 0;
}

COLORREF CLxVisualManager::GetReportCtrlRowBackColor()
{
    return G().lightColor;
}

COLORREF CLxVisualManager::FillReportRowSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected,
                                                  BOOL groupRow)
{
    // An unselected row is not painted at all; a group row still gets its own text colour, the
    // same one used for a selected row without focus.
    if (!selected)
        return groupRow ? reportSelectionColor : (COLORREF)-1;
    const LxGridLook look = ReadGridLook(grid);
    if (look.focused) {
        pDC->FillRect(rect, &G().brHighlight);
        return G().highlightTextColor;
    }
    pDC->FillRect(rect, &FaceBrush(look));
    return reportSelectionColor;
}

COLORREF CLxVisualManager::GetItemColorSet(int, COLORREF* colors, COLORREF baseColor)
{
    // The value 0xFF000000 stands for no particular base colour and is replaced by the window
    // colour.
    if (baseColor == 0xFF000000)
        baseColor = G().windowColor;
    // A null array is allowed when the caller needs just the returned highlight colour.
    if (colors == nullptr)
        return G().highlightColor;
    // Must run before the assignments below, which replace part of its result. The array needs at
    // least 12 entries, as index 11 is written.
    LxPlannerLookServices().PlannerColors(baseColor, colors);
    // Fields counted from 1.
    colors[0] = colors[1] = G().windowColor;
    // Indexes 2, 4 and 8 are not assigned here, so they keep what PlannerColors left in them.
    colors[3] = RGB(0, 0, 255);
    colors[5] = RGB(0, 255, 0);
    colors[6] = G().barShadowColor;
    colors[7] = G().barLightColor;
    colors[9] = menuShadowColor;
    colors[10] = colors[11] = G().highlightColor;
    return G().highlightColor;
}

void CLxVisualManager::DrawThemedSortArrow(CDC* pDC, CRect rect, BOOL ascending)
{
    if (themeHeader != nullptr && drawThemeBackground != nullptr && G().isWin7OrLater) {
        // The themed arrow wants a width of one and a half times the height. A narrower rect grows
        // by w / 2 on both sides and keeps its centre: 10 wide and 20 high gives w = 30 and a
        // final width of 40, which extends past the caller's rect.
        const int w = rect.Height() * 3 / 2;
        if (rect.Width() < w)
            rect.InflateRect(w / 2, 0);
        DrawThemeBackground(themeHeader, pDC, 4 /* HP_HEADERSORTARROW */, ascending ? 1 : 2, rect);
        return;
    }
    // Without a header theme, or before Windows 7, a menu glyph centred in the unchanged rect is
    // used.
    MenuGlyphImages::DrawCentered(pDC, ascending ? 24 : 13, rect);
}
