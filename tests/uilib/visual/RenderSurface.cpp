// RenderSurface and the piece-strip helpers of the renderer tests.
#include "RenderSurface.h"
#include "uilib/foundation/DrawManager.h"

// Supplies an opaque drawing surface, a strip bitmap with known colours and a way to read a
// bitmap's pixels back. MakePieceStrip paints every piece with PieceColor, so a test can ask the
// same function what a drawn pixel should show.
RenderSurface::RenderSurface(int width, int height, COLORREF fill) : TestSurface(width, height, fill)
{
    Fill(fill);
}

int RenderSurface::Brightness(int x, int y) const
{
    COLORREF c = Color(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

bool RenderSurface::SameAs(const RenderSurface& other) const
{
    if (Width() != other.Width() || Height() != other.Height())
        return false;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (Pixel(x, y) != other.Pixel(x, y))
                return false;
    return true;
}

std::vector<DWORD> ReadBitmapPixels(HBITMAP bitmap, int& width, int& height)
{
    BITMAP info = {};
    // Cleared first, so a null or unreadable handle leaves a size of 0 by 0 along with the empty
    // result.
    width = height = 0;
    if (!bitmap || GetObjectW(bitmap, sizeof(info), &info) == 0)
        return {};
    width = info.bmWidth;
    height = std::abs(info.bmHeight);
    BITMAPINFO bmi = TopDown32BitInfo(width, height);
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height, 0);
    HDC dc = GetDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, height, pixels.data(), &bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // A partial read counts as a failure and gives an empty vector, though width and height then
    // keep the bitmap's size.
    return rows == height ? pixels : std::vector<DWORD>();
}

COLORREF PieceColor(int piece, int state)
{
    // Piece 8 in state 7 gives 220 for both red and green, so no channel overflows within the
    // documented range.
    return RGB(20 + piece * 25, 10 + state * 30, 100);
}

HBITMAP MakePieceStrip(int states, bool stacked, int size)
{
    int width = stacked ? size : size * states, height = stacked ? size * states : size;
    void* bits = nullptr;
    // The negative height asks for a top-down bitmap, so row 0 comes first in memory and y *
    // stride below needs no flipping.
    HBITMAP bitmap = CreateDIB24(CSize(width, -height), &bits);
    if (!bitmap)
        return nullptr;
    BYTE* row0 = static_cast<BYTE*>(bits);
    // Bitmap rows are padded to four bytes: a width of 9 needs 27 bytes and takes 28.
    int stride = (width * 3 + 3) & ~3;
    int third = size / 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int state = stacked ? y / size : x / size;
            int px = x % size, py = y % size;
            // The middle piece takes what does not divide by three: size 10 gives columns 0 to 2,
            // 3 to 6 and 7 to 9.
            int col = px < third ? 0 : px < size - third ? 1 : 2;
            int row = py < third ? 0 : py < size - third ? 1 : 2;
            COLORREF c = PieceColor(row * 3 + col, state);
            BYTE* p = row0 + y * stride + x * 3;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    // The caller owns the bitmap and has to delete it, for example through OwnedBitmap.
    return bitmap;
}
