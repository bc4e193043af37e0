// DibCanvas: row order of both modes, handing the bitmap out, and the handles released at the end.
#include "framework/Pch.h"
#include "uilib/foundation/DibCanvas.h"

#include <gtest/gtest.h>

namespace {

// Ties each row mode to the place where device row 0 ends up in memory, so one test body serves
// both modes.
struct RowCase {
    DibCanvas::Rows rows;
    int memoryRowOfTop; // memory row holding device row 0 of a 4-row canvas
};

constexpr RowCase kRowCases[] = {
    {DibCanvas::BottomUp, 3},
    {DibCanvas::TopDown, 0},
};

} // namespace

TEST(DibCanvas, DeviceRowsLandInTheMemoryRowOfTheMode)
{
    // Both modes run through the same drawing and the same checks; only the expected memory row
    // differs.
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.rows == DibCanvas::TopDown ? "top-down" : "bottom-up");
        DibCanvas canvas(nullptr, 5, 4, c.rows);
        ASSERT_TRUE(canvas.IsValid());
        EXPECT_EQ(c.rows == DibCanvas::TopDown, canvas.IsTopDown());
        // Zeroes the buffer through the pixel pointer first, since the checks for 0 below need a
        // known background. The flush after SetPixel is needed because GDI may batch drawing, and
        // the next lines read the memory directly.
        for (int i = 0; i < canvas.Count(); ++i)
            canvas.Bits()[i] = 0;
        ::SetPixel(canvas.Dc(), 2, 0, RGB(255, 0, 0));
        ::GdiFlush();
        // A COLORREF keeps red in the low byte, a 32-bit DIB pixel keeps it in bits 16 to 23, so
        // RGB(255, 0, 0) reads back as 0x00FF0000. The mask drops the fourth byte, which GDI does
        // not maintain.
        EXPECT_EQ(0x00FF0000u, canvas.AtRow(2, c.memoryRowOfTop) & 0x00FFFFFF);
        EXPECT_EQ(0x00FF0000u, canvas.At(2, 0) & 0x00FFFFFF);
        EXPECT_EQ(0u, canvas.At(2, 3) & 0x00FFFFFF);
        // The mirrored row, 0 for bottom-up and 3 for top-down, must stay empty; red here would
        // mean the rows run the other way.
        EXPECT_EQ(0u, canvas.AtRow(2, 3 - c.memoryRowOfTop) & 0x00FFFFFF);
    }
}

TEST(DibCanvas, DcAndBitmapAreGoneAfterTheScope)
{
    for (const RowCase& c : kRowCases) {
        // The handles are copied out of the inner scope so they can be queried after the canvas is
        // destroyed.
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        {
            DibCanvas canvas(nullptr, 3, 3, c.rows);
            ASSERT_TRUE(canvas.IsValid());
            dc = canvas.Dc();
            bitmap = canvas.Bitmap();
            EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(dc));
            EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(bitmap));
        }
        // GetObjectType returns 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(0u, ::GetObjectType(dc));
        EXPECT_EQ(0u, ::GetObjectType(bitmap));
    }
}

TEST(DibCanvas, DetachedBitmapOutlivesTheCanvasWithItsPixels)
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    {
        DibCanvas canvas(nullptr, 4, 2, DibCanvas::TopDown);
        ASSERT_TRUE(canvas.IsValid());
        dc = canvas.Dc();
        for (int i = 0; i < canvas.Count(); ++i)
            canvas.Bits()[i] = 0;
        const RECT topRow = {0, 0, 4, 1};
        ::FillRect(dc, &topRow, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // From here the test owns the bitmap and has to delete it; the DC stays with the canvas
        // and must be gone after the scope.
        bitmap = canvas.DetachBitmap();
        EXPECT_FALSE(canvas.IsValid());
        EXPECT_EQ(nullptr, canvas.Bitmap());
        // Selected out: another DC may take it.
        HDC other = ::CreateCompatibleDC(nullptr);
        EXPECT_NE(nullptr, ::SelectObject(other, bitmap));
        // FillRect leaves out the right and bottom edges, so {0, 0, 4, 1} covers columns 0 to 3 of
        // row 0 and nothing of row 1.
        EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(other, 3, 0));
        EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(other, 3, 1));
        ::DeleteDC(other);
    }
    EXPECT_EQ(0u, ::GetObjectType(dc));
    ASSERT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(bitmap));
    DIBSECTION section = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section, so this size also vouches for
    // bmBits being usable below.
    ASSERT_EQ(static_cast<int>(sizeof(section)), ::GetObjectW(bitmap, sizeof(section), &section));
    // Top-down: the first row in memory is the top row.
    const auto* bits = static_cast<const DWORD*>(section.dsBm.bmBits);
    EXPECT_EQ(0x00FFFFFFu, bits[0] & 0x00FFFFFF);
    // Four 32-bit pixels make a row without padding, so index 4 is the first pixel of the second
    // row.
    EXPECT_EQ(0u, bits[4] & 0x00FFFFFF);
    ::DeleteObject(bitmap);
    EXPECT_EQ(0u, ::GetObjectType(bitmap));
}
