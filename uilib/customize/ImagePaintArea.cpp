// CImagePaintArea: pencil, fill, line, rectangle, ellipse and colour picker on the pixels of a bitmap.
#include "framework/Pch.h"
#include "uilib/customize/ImagePaintArea.h"

#include "uilib/colors/ColorDialogResources.h"
#include "uilib/customize/ImageEditDlg.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/ToolBarImages.h"

#include <algorithm>

namespace {

// The library's cursor of each tool, in the order of CImagePaintArea::Tool.
constexpr UINT kPaintToolCursorIds[] = {IDC_LX_EDIT_PENCIL,    IDC_LX_EDIT_FILL,    IDC_LX_EDIT_LINE,
                                        IDC_LX_EDIT_RECTANGLE, IDC_LX_EDIT_ELLIPSE, IDC_LX_COLOR_PICK_CURSOR};

} // namespace

// The client area is a border of one pixel and then a grid with one cell for each image pixel.
// Mouse points are turned into image pixels by PixelAt, and drags are kept in image pixels. The
// pencil writes while the mouse moves; shapes show an inverted band during the drag and reach the
// bitmap on release, as do fill and colour picking.
BEGIN_MESSAGE_MAP(CImagePaintArea, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CImagePaintArea::~CImagePaintArea()
{
    DestroyToolCursors();
}

void CImagePaintArea::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Frees cursors left from an earlier subclassing before the array is filled again.
    DestroyToolCursors();
    CLxLocalResource scope;
    // The loop indexes the table by tool, so a new tool without a cursor id has to fail the build.
    static_assert(sizeof(kPaintToolCursorIds) / sizeof(kPaintToolCursorIds[0]) == ColorPicker + 1);
    for (int tool = Pencil; tool <= ColorPicker; ++tool) {
        // Unshared, so that the control may destroy them.
        m_cursors[tool] = static_cast<HCURSOR>(::LoadImageW(
            AfxGetResourceHandle(), MAKEINTRESOURCEW(kPaintToolCursorIds[tool]), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    }
}

void CImagePaintArea::DestroyToolCursors()
{
    for (HCURSOR& cursor : m_cursors) {
        if (cursor != nullptr)
            ::DestroyCursor(cursor);
        // Cleared so that a second call does not destroy the same handle again.
        cursor = nullptr;
    }
}

HCURSOR CImagePaintArea::GetToolCursor(int tool) const
{
    return tool >= Pencil && tool <= ColorPicker ? m_cursors[tool] : nullptr;
}

// The tool's cursor shows just over the grid; the border, the unused rest of the client area and a
// tool without a cursor get the button's default handling.
BOOL CImagePaintArea::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    HCURSOR cursor = GetToolCursor(m_tool);
    if (hitTest != HTCLIENT || cursor == nullptr || !GridRect().PtInRect(point))
        return CButton::OnSetCursor(window, hitTest, message);
    ::SetCursor(cursor);
    return TRUE;
}

// Size and cell are zeroed first, so a null or unreadable bitmap leaves an empty grid. The area
// does not own the bitmap and must get it again if its window is resized, because the cell size is
// worked out here.
void CImagePaintArea::SetBitmap(HBITMAP bitmap)
{
    m_bitmap = bitmap;
    m_size = CSize(0, 0);
    m_cell = CSize(0, 0);
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    m_size = CSize(info.bmWidth, info.bmHeight);
    CRect client;
    GetClientRect(client);
    // Whole cells only: a client area of 130 by 130 and an image of 16 by 15 give 128 / 16 = 8 and
    // 128 / 15 = 8.
    m_cell = CSize((client.Width() - 2) / m_size.cx, (client.Height() - 2) / m_size.cy);
}

void CImagePaintArea::SetColor(COLORREF color)
{
    m_color = color;
}

// Covers the whole cells alone. In a client area of 130 by 130 with 16 by 15 cells of 8 it is 128
// by 120, and the rest below stays unused.
CRect CImagePaintArea::GridRect() const
{
    CRect client;
    GetClientRect(client);
    client.DeflateRect(1, 1);
    return CRect(client.TopLeft(), CSize(m_cell.cx * m_size.cx, m_cell.cy * m_size.cy));
}

// Takes off the border, divides by the cell and clamps, so a point outside the grid yields the
// nearest edge pixel. With cells of 8 in an image 16 wide, x = 25 gives 3 and x = 200 gives 15.
CPoint CImagePaintArea::PixelAt(CPoint client) const
{
    // Guards the divisions. A positive cell also means a size of at least 1, which keeps the upper
    // bound of the clamp from falling below 0.
    if (m_cell.cx <= 0 || m_cell.cy <= 0)
        return CPoint(0, 0);
    return CPoint(std::clamp<int>((client.x - 1) / m_cell.cx, 0, m_size.cx - 1),
                  std::clamp<int>((client.y - 1) / m_cell.cy, 0, m_size.cy - 1));
}

CRect CImagePaintArea::CellRect(CPoint pixel) const
{
    // With cells of 8, pixel 3 spans 25 to 33 and shrinks to 26 to 32, which leaves the grid lines
    // uncovered.
    CRect cell(CPoint(1 + pixel.x * m_cell.cx, 1 + pixel.y * m_cell.cy), m_cell);
    cell.DeflateRect(1, 1);
    return cell;
}

CPoint CImagePaintArea::CellCentre(CPoint pixel) const
{
    return CPoint(pixel.x * m_cell.cx + 1 + m_cell.cx / 2, pixel.y * m_cell.cy + 1 + m_cell.cy / 2);
}

// Invalidates the preview on the parent without painting it at once; with no preview rectangle
// set, nothing happens.
void CImagePaintArea::ImageChanged()
{
    CWnd* parent = GetParent();
    if (parent != nullptr && !m_previewRect.IsRectEmpty())
        parent->InvalidateRect(m_previewRect, FALSE);
}

// Takes a client point, not an image pixel. It fills the cell on screen directly, which spares a
// redraw of the whole grid for each step of the pencil, and then stores the pixel.
void CImagePaintArea::PaintPixel(CPoint client)
{
    if (m_bitmap == nullptr)
        return;
    const CPoint pixel = PixelAt(client);
    {
        CClientDC dc(this);
        dc.FillSolidRect(CellRect(pixel), m_color);
    }
    // Only the pencil stores a standard colour as the matching system colour; the other tools take colours as
    // they are.
    BitmapDC image(m_bitmap);
    ::SetPixel(image.Dc(), pixel.x, pixel.y, MapToSysColor(m_color, FALSE));
    ImageChanged();
}

void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect item(draw->rcItem);
    g_globalUiData.DrawParentBackground(this, dc, item);
    const CRect grid = GridRect();
    dc->Draw3dRect(grid, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DLIGHT));
    CPen gridPen(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* oldPen = dc->SelectObject(&gridPen);
    // With the grid from 1 to 129 and cells of 8, lines run from 9 to 121, between the cells. The
    // test for a positive cell is needed because a step of 0 would never end the loop.
    for (int x = grid.left + m_cell.cx; m_cell.cx > 0 && x <= grid.right - m_cell.cx; x += m_cell.cx) {
        dc->MoveTo(x, grid.top + 1);
        dc->LineTo(x, grid.bottom - 1);
    }
    for (int y = grid.top + m_cell.cy; m_cell.cy > 0 && y <= grid.bottom - m_cell.cy; y += m_cell.cy) {
        dc->MoveTo(grid.left + 1, y);
        dc->LineTo(grid.right - 1, y);
    }
    dc->SelectObject(oldPen);
    if (m_bitmap == nullptr)
        return;
    BitmapDC image(m_bitmap);
    for (int y = 0; y < m_size.cy; ++y) {
        // Reverses the mapping that PaintPixel applies when it stores a colour, so the cell shows
        // the plain colour.
        for (int x = 0; x < m_size.cx; ++x)
            dc->FillSolidRect(CellRect(CPoint(x, y)), MapFromSysColor(::GetPixel(image.Dc(), x, y), FALSE));
    }
}

// Draws by inverting the screen, so a second call with the same tool, start and end removes the
// band. Calls must therefore come in pairs, with m_dragEnd changed only between an erasing call
// and the next drawing one.
void CImagePaintArea::DrawRubberBand()
{
    // Nothing is drawn for a drag within one pixel, and so there is nothing to erase either.
    if (m_dragStart == m_dragEnd)
        return;
    CClientDC dc(this);
    CRect clip = GridRect();
    clip.DeflateRect(1, 1);
    dc.IntersectClipRect(clip);
    // The pen is about one cell thick, so the band resembles the enlarged pixels the shape will
    // cover. The clip above keeps this thick line off the border.
    CPen pen(PS_SOLID, std::max<int>(1, std::min(m_cell.cx, m_cell.cy)), ::GetSysColor(COLOR_BTNTEXT));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_NOT);
    const CPoint from = CellCentre(m_dragStart);
    const CPoint to = CellCentre(m_dragEnd);
    if (m_tool == Line) {
        dc.MoveTo(from);
        dc.LineTo(to);
    } else if (m_tool == Rectangle) {
        dc.Rectangle(CRect(from, to));
    } else {
        dc.Ellipse(CRect(from, to));
    }
    dc.SetROP2(oldRop);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// A press counts only inside the grid. The capture brings the later moves and the release here
// even when the pointer has left the control.
void CImagePaintArea::OnLButtonDown(UINT, CPoint point)
{
    CRect grid = GridRect();
    grid.DeflateRect(1, 1);
    if (m_bitmap == nullptr || !grid.PtInRect(point))
        return;
    SetCapture();
    m_dragging = TRUE;
    if (m_tool == Pencil) {
        PaintPixel(point);
    } else if (m_tool == Line || m_tool == Rectangle || m_tool == Ellipse) {
        m_dragStart = m_dragEnd = PixelAt(point);
    }
}

void CImagePaintArea::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bitmap == nullptr || !(flags & MK_LBUTTON))
        return;
    CRect client;
    GetClientRect(client);
    // Held inside the client area, so a captured drag beyond the edge goes on along the nearest
    // edge pixels.
    point.x = std::clamp<int>(point.x, client.left, client.right - 1);
    point.y = std::clamp<int>(point.y, client.top, client.bottom - 1);
    if (m_tool == Pencil) {
        PaintPixel(point);
        return;
    }
    // A shape follows only a drag its press started: without a start pixel the band, and the shape the release
    // draws, would run from a pixel no one chose.
    if ((m_tool != Line && m_tool != Rectangle && m_tool != Ellipse) || !m_dragging)
        return;
    // The first call removes the band at the old end and the second draws it at the new one;
    // moving the end before the first call would leave the old band on screen.
    DrawRubberBand();
    m_dragEnd = PixelAt(point);
    DrawRubberBand();
}

// Draws the shape into the bitmap in image pixels with a pen one pixel wide; the null brush leaves
// the inside of rectangles and ellipses as it was.
void CImagePaintArea::DrawShape()
{
    BitmapDC image(m_bitmap);
    CPen pen(PS_SOLID, 1, m_color);
    HGDIOBJ oldPen = ::SelectObject(image.Dc(), pen.GetSafeHandle());
    HGDIOBJ oldBrush = ::SelectObject(image.Dc(), ::GetStockObject(NULL_BRUSH));
    if (m_tool == Line) {
        ::MoveToEx(image.Dc(), m_dragStart.x, m_dragStart.y, nullptr);
        ::LineTo(image.Dc(), m_dragEnd.x, m_dragEnd.y);
    } else {
        // Both end pixels are covered: the larger coordinate of each direction moves one on.
        CRect shape(m_dragStart, m_dragEnd);
        // A drag may run up or to the left, so the corners are put in order first. GDI leaves out
        // the right and bottom edges: a drag from (2,2) to (5,4) becomes 2,2,6,5 and covers
        // columns 2 to 5 and rows 2 to 4.
        shape.NormalizeRect();
        if (shape.Width() > 0)
            ++shape.right;
        if (shape.Height() > 0)
            ++shape.bottom;
        if (m_tool == Rectangle)
            ::Rectangle(image.Dc(), shape.left, shape.top, shape.right, shape.bottom);
        else
            ::Ellipse(image.Dc(), shape.left, shape.top, shape.right, shape.bottom);
    }
    ::SelectObject(image.Dc(), oldBrush);
    ::SelectObject(image.Dc(), oldPen);
}

void CImagePaintArea::OnLButtonUp(UINT, CPoint point)
{
    if (m_bitmap == nullptr)
        return;
    m_dragging = FALSE;
    if (GetCapture() == this)
        ::ReleaseCapture();
    const CPoint pixel = PixelAt(point);
    switch (m_tool) {
    case Pencil: PaintPixel(point); break;
    case Fill: {
        BitmapDC image(m_bitmap);
        // The fill spreads from the released pixel over adjoining pixels that have that pixel's
        // present colour.
        CBrush brush(m_color);
        HGDIOBJ old = ::SelectObject(image.Dc(), brush.GetSafeHandle());
        ::ExtFloodFill(image.Dc(), pixel.x, pixel.y, ::GetPixel(image.Dc(), pixel.x, pixel.y), FLOODFILLSURFACE);
        ::SelectObject(image.Dc(), old);
        RedrawWindow();
        ImageChanged();
        break;
    }
    case Line:
    case Rectangle:
    case Ellipse:
        // Removes the band the last move left, before the real shape is drawn.
        DrawRubberBand();
        if (m_dragStart == m_dragEnd) {
            PaintPixel(point);
        } else {
            // The end pixel of a line is handed to PaintPixel as the corner of its cell: with
            // cells of 8, column 5 becomes 1 + 40 = 41, which PixelAt turns back into 5.
            DrawShape();
            // A line leaves out its last pixel.
            if (m_tool == Line)
                PaintPixel(CPoint(1 + m_dragEnd.x * m_cell.cx, 1 + m_dragEnd.y * m_cell.cy));
            RedrawWindow();
            ImageChanged();
        }
        break;
    case ColorPicker: {
        BitmapDC image(m_bitmap);
        const COLORREF picked = ::GetPixel(image.Dc(), pixel.x, pixel.y);
        // The owner dialog sets colour and pencil here through OnPickColor and updates its colour
        // bar too; without an owner the area does its own part.
        if (m_owner != nullptr) {
            m_owner->OnPickColor(picked);
        } else {
            SetColor(picked);
            m_tool = Pencil;
        }
        break;
    }
    default: break;
    }
    // Equal ends make DrawRubberBand do nothing, and -1 matches no image pixel.
    m_dragStart = m_dragEnd = CPoint(-1, -1);
}

// Windows sends this when something else, such as a message box, takes over the input. With
// m_dragging cleared, later moves draw no band until a new press starts a drag.
void CImagePaintArea::OnCancelMode()
{
    CButton::OnCancelMode();
    if (m_dragging) {
        m_dragging = FALSE;
        ::ReleaseCapture();
    }
}
