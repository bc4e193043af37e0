// The colour picker's painting: the sample, the luminance bar, the hue/saturation field, the markers and the
// hexagonal cells of the palette and the grey row.
#include "framework/Pch.h"
#include "uilib/colors/ColorPickerCtrl.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// 1/sqrt(3) as the cells' geometry holds it (single precision).
const float kInverseRoot3 = 0.57735026f;

// At exactly 8 bits per pixel a cell is painted as the palette's nearest entry.
COLORREF PickerPaletteColor(CPalette* palette, COLORREF color)
{
    // At other colour depths, or when there is no usable palette, the colour passes through
    // unchanged.
    if (g_globalUiData.bitsPerPixel == 8 && palette != nullptr && palette->GetSafeHandle() != nullptr)
        return PALETTEINDEX(palette->GetNearestPaletteIndex(color));
    return color;
}

// FrameRgn draws its border inside the region, so a frame reaches beyond a cell only if the size
// passed is larger than the cell's. The brush is a stock object and needs no deletion. If the
// region cannot be made, no frame is drawn.
void FrameHexagon(CDC& dc, int x, int y, int size, int stockBrush, int width)
{
    POINT corners[6];
    CLxCellObj::ComputeOutline(x, y, size, corners);
    CRgn region;
    if (!region.CreatePolygonRgn(corners, 6, ALTERNATE))
        return;
    ::FrameRgn(dc.GetSafeHdc(), region, static_cast<HBRUSH>(::GetStockObject(stockBrush)), width, width);
}

} // namespace

// ---- cells ----

CLxCellObj::CLxCellObj(CPalette* palette, COLORREF value, int cx, int cy, int width, int tolerance)
    : x(cx), y(cy), size(width)
{
    // Two colours are kept: color is the snapped value that PaintCells compares with the control's
    // colour, and drawColor is what Paint uses. At 8 bits per pixel drawColor is looked up from
    // the unsnapped value, so the two can differ.
    color = RGB(SnapChannel(GetRValue(value), tolerance), SnapChannel(GetGValue(value), tolerance),
                SnapChannel(GetBValue(value), tolerance));
    drawColor = g_globalUiData.bitsPerPixel == 8 ? PickerPaletteColor(palette, value) : color;
    ComputeOutline(x, y, size, outline);
}

// Pulls a channel lying near 0, 128, 192 or 255 onto that value. With tolerance 16, 10 gives 0,
// 245 gives 255, 120 gives 128 and 200 gives 192, while 112 stays because its distance of 16 is
// not below the tolerance. A tolerance of 0 turns snapping off.
BYTE CLxCellObj::SnapChannel(int value, int tolerance)
{
    if (tolerance == 0)
        return static_cast<BYTE>(value);
    if (value < tolerance)
        return 0;
    if (value > 255 - tolerance)
        return 255;
    if (abs(value - 128) < tolerance)
        return 128;
    if (abs(value - 192) < tolerance)
        return 192;
    return static_cast<BYTE>(value);
}

// The hexagon has upright sides and a tip above and below. For width 20, d is 10 and c is 11 / 2 =
// 5: the sides stand at cx - 10 and cx + 10 from cy - 5 to cy + 5, and the tips lie at cy - 10 and
// cy + 10. The corners follow one another around the shape, as the polygon calls need.
void CLxCellObj::ComputeOutline(int cx, int cy, int width, POINT corners[6])
{
    const int d = width / 2;
    const int c = static_cast<int>(static_cast<float>(width) * kInverseRoot3) / 2;
    const POINT points[6] = {{cx - d, cy - c}, {cx, cy - d}, {cx + d, cy - c},
                             {cx + d, cy + c}, {cx, cy + d}, {cx - d, cy + c}};
    for (int i = 0; i < 6; ++i)
        corners[i] = points[i];
}

// Tests against the same outline that Paint fills. The region is made afresh for each test, and if
// that fails the point counts as outside.
BOOL CLxCellObj::ContainsPoint(int px, int py) const
{
    CRgn region;
    if (!region.CreatePolygonRgn(outline, 6, ALTERNATE))
        return FALSE;
    return region.PtInRegion(px, py);
}

// Pen and brush share one colour, so the border that Polygon draws around its fill does not show
// as a separate line.
void CLxCellObj::Paint(CDC& dc) const
{
    BrushSelector brush(dc, drawColor);
    PenSelector pen(dc, drawColor);
    dc.Polygon(outline, 6);
}

// Draws a light ring between two black ones. The light frame goes first because the black frames
// then cover part of it, and the outer frames reach past the cell, so its neighbours must already
// be painted.
void CLxCellObj::PaintSelection(CDC& dc, BOOL focused) const
{
    FrameHexagon(dc, x, y - 1, size + 2, focused ? WHITE_BRUSH : GRAY_BRUSH, 2);
    FrameHexagon(dc, x, y, size + 2, BLACK_BRUSH, 1);
    FrameHexagon(dc, x, y, size - 1, BLACK_BRUSH, 1);
}

// ---- geometry of the bar, the field and the markers ----

double CLxColorPickerCtrl::LumAtY(int y) const
{
    // Inverse of YOfLum: 1.0 at the top of the bar and 0.0 at the bottom. In a client area 210
    // high with an inset of 5, the bar runs from 5 to 205 and y = 155 gives 50 / 200 = 0.25.
    CRect client;
    GetClientRect(client);
    const int inset = g_globalUtils.ScaleByDPI(5);
    const int top = client.top + inset, bottom = client.bottom - inset;
    // Without this a control too small for its insets would divide by zero below.
    if (bottom <= top)
        return 0.0;
    // A position above or below the bar counts as its nearer end.
    y = std::max(top, std::min(bottom, y));
    return static_cast<double>(bottom - y) / (bottom - top);
}

int CLxColorPickerCtrl::YOfLum(double value) const
{
    // The inset must match the one in LumAtY and PaintLumBar, or the marker would point at the
    // wrong shade. The value is not clamped here, so it has to lie in 0 to 1 for the result to
    // stay on the bar.
    CRect client;
    GetClientRect(client);
    const int inset = g_globalUtils.ScaleByDPI(5);
    const int top = client.top + inset, bottom = client.bottom - inset;
    return top + static_cast<int>((1.0 - value) * (bottom - top));
}

CPoint CLxColorPickerCtrl::MarkerPoint() const
{
    // Hue and saturation are fractions of the client area: in a field 300 by 200, hue 0.5 and
    // saturation 0.75 give the point (150, 50). Saturation grows upwards, as in PaintHueSatField.
    CRect client;
    GetClientRect(client);
    switch (kind) {
    case LumBar: return CPoint(client.left + barWidth + g_globalUtils.ScaleByDPI(6), YOfLum(lum));
    case HueSatField:
        return CPoint(static_cast<int>(client.Width() * hue), static_cast<int>(client.Height() * (1.0 - sat)));
    case HueStrip: return CPoint(static_cast<int>(client.Width() * hue), client.CenterPoint().y);
    default: return CPoint(0, 0);
    }
}

CRect CLxColorPickerCtrl::MarkerRect() const
{
    const CPoint point = MarkerPoint();
    if (kind == LumBar || kind == HueSatField) {
        // Both sides are odd at 96 DPI, which leaves a true middle pixel: with 9 the rectangle
        // starts 4 before the point and ends 4 after it.
        const int side = g_globalUtils.ScaleByDPI(kind == LumBar ? 9 : 19);
        CRect rect(point, CSize(side, side));
        rect.OffsetRect(-side / 2, -side / 2);
        return rect;
    }
    // The strip's marker takes the full height; only its horizontal position follows the hue.
    if (kind == HueStrip) {
        CRect client;
        GetClientRect(client);
        const int width = g_globalUtils.ScaleByDPI(9);
        return CRect(point.x - width / 2, client.top, point.x - width / 2 + width, client.bottom);
    }
    return CRect(0, 0, 0, 0);
}

// ---- painting ----

void CLxColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (palette == nullptr || drawItem == nullptr)
        return;
    CDC* itemDc = CDC::FromHandle(drawItem->hDC);
    CPalette* oldItemPalette = itemDc->SelectPalette(palette, FALSE);
    itemDc->RealizePalette();
    CRect clip;
    itemDc->GetClipBox(clip);
    const CRect item(drawItem->rcItem);

    CDC memory;
    CBitmap bitmap;
    CDC* dc = itemDc;
    CBitmap* oldBitmap = nullptr;
    CPalette* oldMemoryPalette = nullptr;
    // Drawing goes to an off-screen bitmap to avoid flicker. If the memory DC or the bitmap cannot
    // be made, dc stays the item's own DC and the same code paints straight to the screen.
    if (memory.CreateCompatibleDC(itemDc) && bitmap.CreateCompatibleBitmap(itemDc, item.Width(), item.Height())) {
        oldBitmap = memory.SelectObject(&bitmap);
        oldMemoryPalette = memory.SelectPalette(palette, FALSE);
        memory.RealizePalette();
        // A new bitmap has undefined content, so the parent's background is laid down before the
        // parts that do not cover everything.
        g_globalUiData.DrawParentBackground(this, &memory);
        dc = &memory;
    }

    const int width = item.Width(), height = item.Height();
    switch (kind) {
    case SplitSample: {
        const COLORREF oldText = dc->GetTextColor();
        // The colours as given: at 8 bits per pixel the dialog already gives palette indices here.
        dc->FillSolidRect(0, 0, width, height / 2, color);
        dc->FillSolidRect(0, height / 2, width, height / 2, previousColor);
        dc->SetTextColor(oldText);
        const COLORREF frame = vmStyle ? g_globalUiData.barDarkShadowColor : g_globalUiData.darkShadowColor;
        dc->Draw3dRect(item, frame, frame);
        break;
    }
    case LumBar: {
        PaintLumBar(*dc);
        CRect middle(barWidth, 0, width - barWidth, height);
        if (!middle.IsRectEmpty())
            g_globalUiData.DrawParentBackground(this, dc, middle);
        // The marker comes last, since the background just drawn would otherwise wipe it out.
        PaintMarker(*dc, MarkerRect());
        break;
    }
    case HueSatField:
    case HueStrip:
        PaintHueSatField(*dc);
        PaintMarker(*dc, MarkerRect());
        if (vmStyle)
            dc->Draw3dRect(item, g_globalUiData.barShadowColor, g_globalUiData.barLightColor);
        else
            dc->Draw3dRect(item, g_globalUiData.darkShadowColor, g_globalUiData.lightColor);
        break;
    case HexPalette:
        BuildHexPalette();
        PaintCells(*dc);
        break;
    case GreyRow:
        BuildGreyRow();
        PaintCells(*dc);
        break;
    default: break;
    }

    if (dc == &memory) {
        // Copies just the part that needs repainting, though the whole item was drawn in memory.
        itemDc->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
        // The old objects go back before the function ends: bitmap is destroyed before memory, and
        // a bitmap still selected into a DC cannot be deleted.
        memory.SelectPalette(oldMemoryPalette, FALSE);
        memory.SelectObject(oldBitmap);
    }
    itemDc->SelectPalette(oldItemPalette, FALSE);
}

void CLxColorPickerCtrl::PaintHueSatField(CDC& dc)
{
    CRect client;
    GetClientRect(client);
    const int width = client.Width(), height = client.Height();
    if (width <= 0 || height <= 0)
        return;
    // The field is costly to compute and does not depend on the current colour, so it is rendered
    // once and kept. It has the size of the client area at that moment; after a resize fieldBitmap
    // must be deleted to get a new one.
    if (fieldBitmap.GetSafeHandle() == nullptr) {
        CDC memory;
        if (!memory.CreateCompatibleDC(&dc) || !fieldBitmap.CreateCompatibleBitmap(&dc, width, height))
            return;
        CBitmap* old = memory.SelectObject(&fieldBitmap);
        // With a small palette, blocks of 4 by 4 pixels replace single ones, for a sixteenth of
        // the colour computations.
        const int step = g_globalUiData.bitsPerPixel <= 8 ? 4 : 1;
        for (int y = 0; y < height; y += step) {
            for (int x = 0; x < width; x += step) {
                // Hue runs from left to right and saturation from bottom to top, at a fixed
                // lightness of 0.5. With a height of 200, y = 0 lands in row 199, or in rows 196
                // to 199 for a step of 4.
                const COLORREF value =
                    CLxDrawManager::HLStoRGB(static_cast<double>(x) / width, 0.5, static_cast<double>(y) / height);
                if (step == 1)
                    ::SetPixelV(memory.GetSafeHdc(), x, height - y - 1, value);
                else
                    memory.FillSolidRect(x, height - y - step, step, step, value);
            }
        }
        // A bitmap can be selected into one DC at a time, so it has to leave this one before
        // DrawStateW uses it.
        memory.SelectObject(old);
    }
    ::DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(fieldBitmap.GetSafeHandle()), 0, 0, 0,
                 width, height, DST_BITMAP);
}

void CLxColorPickerCtrl::PaintLumBar(CDC& dc)
{
    CRect client;
    GetClientRect(client);
    const int inset = g_globalUtils.ScaleByDPI(5);
    const int top = client.top + inset, bottom = client.bottom - inset;
    // Both ends are included, so the rows reach full lightness 1.0 at the top and 0.0 at the
    // bottom.
    for (int y = top; y <= bottom; ++y)
        dc.FillSolidRect(CRect(0, y, barWidth, y + 1), CLxDrawManager::HLStoRGB(hue, LumAtY(y), sat));
}

void CLxColorPickerCtrl::PaintMarker(CDC& dc, const CRect& r)
{
    const BOOL focused = ::GetFocus() == m_hWnd;
    if (kind == HueSatField) {
        const COLORREF tick = focused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        // The four ticks form an open cross around the point. For a 19 pixel square, w is 9 and a
        // tick 3 wide starts at 8, centred on the middle pixel; the gap between facing ticks is 9
        // pixels and leaves the chosen colour visible.
        const int w = r.Width() / 2;
        dc.FillSolidRect(r.left + w - 1, r.top, 3, 5, tick);
        dc.FillSolidRect(r.left + w - 1, r.bottom - 5, 3, 5, tick);
        dc.FillSolidRect(r.left, r.top + w - 1, 5, 3, tick);
        dc.FillSolidRect(r.right - 5, r.top + w - 1, 5, 3, tick);
        return;
    }
    POINT triangle[3];
    COLORREF line = RGB(0, 0, 0), fill = focused ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (kind == HueStrip) {
        CRect inner = r;
        // Keeps the middle third of the height for a triangle pointing down at the hue: a strip 30
        // high gives h = 10 and a top edge from m - 11 to m + 11.
        inner.DeflateRect(0, r.Height() / 3);
        const int h = inner.Height(), m = inner.CenterPoint().x;
        triangle[0] = {m - h - 1, inner.top};
        triangle[1] = {m + h + 1, inner.top};
        triangle[2] = {m, inner.bottom + 1};
    } else if (kind == LumBar) {
        line = vmStyle ? g_globalUiData.barTextColor : g_globalUiData.btnTextColor;
        fill = focused ? line : (vmStyle ? g_globalUiData.barShadowColor : g_globalUiData.btnShadowColor);
        // The tip points left, at the bar. The rectangle is square, so half its width also serves
        // as half its height.
        triangle[0] = {r.left, r.top + r.Width() / 2};
        triangle[1] = {r.right - 1, r.top};
        triangle[2] = {r.right - 1, r.bottom - 1};
    } else {
        return;
    }
    PenSelector pen(dc, line);
    BrushSelector brush(dc, fill);
    const int oldMode = ::SetPolyFillMode(dc.GetSafeHdc(), WINDING);
    dc.Polygon(triangle, 3);
    ::SetPolyFillMode(dc.GetSafeHdc(), oldMode);
}

void CLxColorPickerCtrl::PaintCells(CDC& dc)
{
    g_globalUiData.DrawParentBackground(this, &dc);
    CLxCellObj* selected = nullptr;
    // Remembers the selected cell and frames it after the loop, because cells painted later would
    // cover its frame. If several cells share the colour, the last one gets it.
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        auto* cell = static_cast<CLxCellObj*>(cells[i]);
        cell->Paint(dc);
        if (cell->color == color)
            selected = cell;
    }
    if (selected != nullptr)
        selected->PaintSelection(dc, ::GetFocus() == m_hWnd);
}

// ---- cell construction ----

int CLxColorPickerCtrl::AngleOfOffset(int dx, int dy)
{
    // Fixes the leftward direction at -180, where atan2 would give 180 for a zero dy.
    if (dy == 0)
        return dx < 0 ? -180 : 0;
    return static_cast<int>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / 3.14159265358979);
}

void CLxColorPickerCtrl::BuildHexPalette()
{
    // Cells are built on the first paint and then reused. Their positions depend on the client
    // size, so the list must be emptied, and its cells deleted, before a new layout can appear.
    if (cells.GetSize() > 0)
        return;
    CRect square;
    GetClientRect(square);
    if (square.Width() > square.Height())
        square.DeflateRect((square.Width() - square.Height()) / 2, 0);
    else
        square.DeflateRect(0, (square.Height() - square.Width()) / 2);
    // The widest row has 13 cells: the centre and six rings on either side.
    const int size = square.Height() / 13 + 1;
    const int cx = (square.left + square.right) / 2, cy = (square.top + square.bottom) / 2;
    cells.Add(new CLxCellObj(palette, RGB(255, 255, 255), cx, cy, size, 0));
    // Step directions for the six sides of a ring, in cell widths. Opposite sides have equal steps
    // of opposite sign, so a ring closes even after truncation to whole pixels.
    static const float kDx[6] = {-0.5f, -1.0f, -0.5f, 0.5f, 1.0f, 0.5f};
    static const float kDy[6] = {0.8660254f, 0.0f, -0.8660254f, -0.8660254f, 0.0f, 0.8660254f};
    for (int ring = 1; ring <= 6; ++ring) {
        // Each ring starts to the right of the centre and places ring cells per side, so ring 1
        // has 6 cells and ring 6 has 36; with the centre that makes 127.
        int x = cx + ring * size, y = cy;
        // Lightness falls outwards, from about 0.96 in ring 1 to about 0.24 in ring 6.
        const double lightness = static_cast<double>(7 - ring) / 7.0 + 0.1;
        for (int side = 0; side < 6; ++side) {
            const int dx = static_cast<int>(static_cast<float>(size) * kDx[side]);
            const int dy = static_cast<int>(static_cast<float>(size) * kDy[side]);
            for (int i = 0; i < ring; ++i) {
                // The hue is the cell's direction from the centre. For size 20 the second cell of
                // ring 1 has the offset (10, 17), which gives 59 degrees.
                const int angle = AngleOfOffset(x - cx, y - cy);
                cells.Add(
                    new CLxCellObj(palette, CLxDrawManager::HLStoRGBDegrees(angle, lightness, 1.0), x, y, size, 16));
                x += dx;
                y += dy;
            }
        }
    }
}

void CLxColorPickerCtrl::BuildGreyRow()
{
    if (cells.GetSize() > 0)
        return;
    CRect client;
    GetClientRect(client);
    // The whole row is 13 sizes wide: two big cells of 2 each, and 9 for the greys and the gaps.
    // The height has to hold a big cell.
    int size = std::min(client.Height() / 2 - 2, client.Width() / 13);
    // An even size makes the half-cell steps below exact.
    if (size % 2 != 0)
        ++size;
    const int big = 2 * size;
    const int cy = client.CenterPoint().y;
    // The distance between the two grey rows, about 0.866 of the size, lets their hexagons
    // interlock: 17 for size 20.
    const int c = static_cast<int>(static_cast<float>(size) * kInverseRoot3 * 1.5f);
    const int y1 = cy - c / 2, y2 = y1 + c;
    int xEnd = client.left;
    // The first pass only measures, starting at the left edge; the second centres the row and
    // creates the cells. For size 20 and a client area 300 wide from 0, xEnd is 260 and x0 becomes
    // 20.
    for (int pass = 0; pass < 2; ++pass) {
        const BOOL create = pass == 1;
        const int x0 = create ? (client.right - xEnd) / 2 : client.left;
        if (create)
            cells.Add(new CLxCellObj(palette, RGB(255, 255, 255), x0 + big / 2, cy, big, 0));
        int x = x0 + big + size, y = y1;
        // Gives 15 greys, alternating between the rows. With tolerance 7 the grey 195 snaps to
        // 192, while 135 stays because it is exactly 7 away from 128.
        for (int grey = 240; grey >= 30; grey -= 15) {
            if (create)
                cells.Add(new CLxCellObj(palette, RGB(grey, grey, grey), x, y, size, 7));
            x += size / 2;
            y = y == y1 ? y2 : y1;
        }
        if (create)
            cells.Add(new CLxCellObj(palette, RGB(0, 0, 0), x + size + size / 2 - 1, cy, big, 0));
        xEnd = x + size / 2 + big;
    }
}
