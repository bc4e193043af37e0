// The images of the backstage print page and of the print preview, read from the library's resources: their sizes,
// and the pixels that tell each picture from its neighbours (portrait against landscape, the collation order, the
// marked selection, the arrows of the paging buttons, the shadow frame round a transparent page).
#include <gtest/gtest.h>

#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/ToolBarImages.h"

#include <cstdlib>
#include <vector>

namespace {

// The pixels of a strip, top-down, 32 bits each (alpha in the high byte).
struct Strip {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<DWORD> pixels;

    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    BYTE Alpha(int x, int y) const { return static_cast<BYTE>(At(x, y) >> 24); }
    BYTE Red(int x, int y) const { return static_cast<BYTE>(At(x, y) >> 16); }
    BYTE Green(int x, int y) const { return static_cast<BYTE>(At(x, y) >> 8); }
    BYTE Blue(int x, int y) const { return static_cast<BYTE>(At(x, y)); }
    // The opaque pixels' bounding box inside item `index` of the given width.
    CRect Shape(int index, int itemWidth) const
    {
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < height; y++) {
            for (int x = index * itemWidth; x < (index + 1) * itemWidth; x++) {
                if (Alpha(x, y) == 0)
                    continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box;
    }
    // Pixels in the rectangle for which the test holds.
    template <class Test>
    int Count(const CRect& rect, Test test) const
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; y++) {
            for (int x = rect.left; x < rect.right; x++)
                count += test(x, y) ? 1 : 0;
        }
        return count;
    }
    // Whether two equally sized blocks hold the same pixels.
    bool SameBlock(CPoint a, CPoint b, CSize size) const
    {
        for (int y = 0; y < size.cy; y++) {
            for (int x = 0; x < size.cx; x++) {
                if (At(a.x + x, a.y + y) != At(b.x + x, b.y + y))
                    return false;
            }
        }
        return true;
    }
};

Strip ReadStrip(HBITMAP bitmap)
{
    Strip strip;
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObject(bitmap, sizeof(info), &info) == 0)
        return strip;
    strip.width = info.bmWidth;
    strip.height = std::abs(info.bmHeight);
    strip.bitsPerPixel = info.bmBitsPixel;
    strip.pixels.resize(static_cast<size_t>(strip.width * strip.height));
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = strip.width;
    header.bmiHeader.biHeight = -strip.height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(strip.height), strip.pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return strip;
}

// A library image strip as its loader gives it, cut into items of the width.
Strip LoadStrip(UINT id, int itemWidth, CLxToolBarImages& images)
{
    CLxLocalResource local;
    if (!images.LoadById(id))
        return Strip();
    Strip strip = ReadStrip(images.GetImageWell());
    images.SetImageSize(CSize(itemWidth, strip.height));
    images.UpdateCount();
    return strip;
}

} // namespace

TEST(PrintImages, PrintPageStripsHoldTheirItemsOf32By32)
{
    const struct {
        UINT id;
        int items;
    } cases[] = {{17149, 1}, {17150, 2}, {17152, 2}, {17153, 4}, {17154, 8}};
    for (const auto& c : cases) {
        CLxToolBarImages images;
        const Strip strip = LoadStrip(c.id, 32, images);
        EXPECT_EQ(32, strip.height) << c.id;
        EXPECT_EQ(32 * c.items, strip.width) << c.id;
        EXPECT_EQ(32, strip.bitsPerPixel) << c.id;
        EXPECT_EQ(c.items, images.GetCount()) << c.id;
        for (int i = 0; i < c.items; i++)
            EXPECT_FALSE(strip.Shape(i, 32).IsRectEmpty()) << c.id << " item " << i;
    }
}

TEST(PrintImages, SheetsStandInTheirOrientationAndPaperProportions)
{
    CLxToolBarImages orientation;
    const Strip sheets = LoadStrip(17152, 32, orientation);
    ASSERT_EQ(64, sheets.width);
    const CRect portrait = sheets.Shape(0, 32), landscape = sheets.Shape(1, 32);
    EXPECT_GT(portrait.Height(), portrait.Width() + 4);
    EXPECT_GT(landscape.Width(), landscape.Height() + 4);

    CLxToolBarImages papers;
    const Strip paper = LoadStrip(17154, 32, papers);
    ASSERT_EQ(256, paper.width);
    for (int i = 0; i < 8; i++)
        EXPECT_GT(paper.Shape(i, 32).Height(), paper.Shape(i, 32).Width()) << "paper " << i;
    // Tabloid (item 2) is the largest sheet, A5 (item 7) the smallest; Legal (3) is longer than Letter (1).
    EXPECT_GT(paper.Shape(2, 32).Height(), paper.Shape(7, 32).Height() + 10);
    EXPECT_GT(paper.Shape(3, 32).Height(), paper.Shape(1, 32).Height());
    EXPECT_EQ(paper.Shape(3, 32).Width(), paper.Shape(1, 32).Width());
}

TEST(PrintImages, CollationRowsAndTheMarkedSelection)
{
    CLxToolBarImages collation;
    const Strip pages = LoadStrip(17150, 32, collation);
    ASSERT_EQ(64, pages.width);
    // Nine small pages in three rows: collated rows read 1 2 3, uncollated rows repeat one number.
    const CSize cell(9, 9);
    auto at = [](int item, int column, int row) { return CPoint(item * 32 + 1 + column * 10, 1 + row * 10); };
    EXPECT_FALSE(pages.SameBlock(at(0, 0, 0), at(0, 2, 0), cell));
    EXPECT_TRUE(pages.SameBlock(at(0, 0, 0), at(0, 0, 2), cell));
    EXPECT_TRUE(pages.SameBlock(at(1, 0, 0), at(1, 2, 0), cell));
    EXPECT_FALSE(pages.SameBlock(at(1, 0, 0), at(1, 0, 2), cell));

    CLxToolBarImages range;
    const Strip ranges = LoadStrip(17153, 32, range);
    ASSERT_EQ(128, ranges.width);
    auto blue = [&ranges](int x, int y) {
        return ranges.Alpha(x, y) != 0 && ranges.Blue(x, y) > ranges.Red(x, y) + 60;
    };
    auto green = [&ranges](int x, int y) {
        return ranges.Alpha(x, y) != 0 && ranges.Green(x, y) > ranges.Red(x, y) + 60;
    };
    EXPECT_GT(ranges.Count(CRect(32, 0, 64, 32), blue), 80) << "the selection is marked";
    EXPECT_EQ(0, ranges.Count(CRect(0, 0, 32, 32), blue)) << "all pages carry no mark";
    EXPECT_GT(ranges.Count(CRect(64, 0, 74, 32), green), 10) << "an arrow points at the current page";
}

TEST(PrintImages, PreviewToolbarHasEightImagesInItsOrder)
{
    CLxToolBarImages images;
    const Strip icons = LoadStrip(16957, 16, images);
    ASSERT_EQ(128, icons.width);
    EXPECT_EQ(16, icons.height);
    EXPECT_EQ(8, images.GetCount());
    // The low-colour bitmap has the same eight images in 16 colours.
    {
        CLxLocalResource local;
        HBITMAP bitmap =
            static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(16960), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(nullptr, bitmap);
        BITMAP info = {};
        ::GetObject(bitmap, sizeof(info), &info);
        EXPECT_EQ(128, info.bmWidth);
        EXPECT_EQ(16, info.bmHeight);
        ::DeleteObject(bitmap);
    }
    // Next page (1) and previous page (2): a triangle whose broad side is on the left for next, on the right for
    // previous.
    auto navy = [&icons](int x, int y) {
        return icons.Alpha(x, y) != 0 && icons.Blue(x, y) > 100 && icons.Red(x, y) < 50;
    };
    auto column = [&](int x) { return icons.Count(CRect(x, 0, x + 1, 16), navy); };
    EXPECT_GT(column(16 + 8), column(16 + 13));
    EXPECT_GT(column(32 + 14), column(32 + 9));
    // Zoom in (4) has the upright stroke of its plus; zoom out (5) has none.
    auto dark = [&icons](int x, int y) { return icons.Alpha(x, y) != 0 && icons.Red(x, y) < 60; };
    EXPECT_EQ(5, icons.Count(CRect(64 + 6, 4, 64 + 7, 9), dark));
    EXPECT_EQ(1, icons.Count(CRect(80 + 6, 4, 80 + 7, 9), dark));
    // Two pages (7) has a page edge down its middle; one page (3) is blank there.
    EXPECT_GT(icons.Count(CRect(112 + 7, 4, 112 + 9, 12), dark), 8);
    EXPECT_EQ(0, icons.Count(CRect(48 + 7, 4, 48 + 9, 12), dark));
}

// The print-preview category's images, small and large: print, close, zoom in, zoom out, one page, two pages, next
// page, previous page; each told from its neighbours by the pixels that define it.
TEST(PrintImages, PreviewCategoryImagesComeInTheButtonsOrderAtBothSizes)
{
    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        CLxToolBarImages images;
        const Strip icons = LoadStrip(size == 16 ? 17320 : 17321, size, images);
        ASSERT_EQ(8 * size, icons.width);
        ASSERT_EQ(size, icons.height);
        EXPECT_EQ(8, images.GetCount());
        const int s = size / 16;
        auto item = [size](int index, int left, int top, int right, int bottom) {
            return CRect(index * size + left, top, index * size + right, bottom);
        };
        // Close (1): a red badge at the lower right.
        auto red = [&icons](int x, int y) {
            return icons.Alpha(x, y) > 200 && icons.Red(x, y) > 150 && icons.Green(x, y) < 110;
        };
        EXPECT_GT(icons.Count(item(1, 8 * s, 8 * s, size, size), red), 8 * s * s);
        EXPECT_EQ(0, icons.Count(item(6, 8 * s, 8 * s, size, size), red));
        // Next (6) and previous (7): a white triangle on a blue badge, its broad side left for next, right for
        // previous.
        auto white = [&icons](int x, int y) {
            return icons.Alpha(x, y) > 200 && icons.Red(x, y) > 230 && icons.Blue(x, y) > 230;
        };
        auto column = [&](int index, int x) { return icons.Count(item(index, x, 8 * s, x + s, 14 * s), white); };
        EXPECT_GT(column(6, 10 * s), column(6, 12 * s));
        EXPECT_GT(column(7, 11 * s), column(7, 9 * s));
        // Zoom in (2) has the upright stroke of its plus through the lens; zoom out (3) has none.
        auto ink = [&icons](int x, int y) {
            return icons.Alpha(x, y) > 200 && icons.Red(x, y) < 150 && icons.Blue(x, y) > icons.Red(x, y) + 40;
        };
        EXPECT_GT(icons.Count(item(2, 9 * s, 6 * s, 9 * s + 1, 7 * s), ink), 0);
        EXPECT_EQ(0, icons.Count(item(3, 9 * s, 6 * s, 9 * s + 1, 7 * s), ink));
        // Two pages (5) have page edges down the middle; one page (4) is a sheet there.
        auto edge = [&icons](int x, int y) { return icons.Alpha(x, y) > 200 && icons.Red(x, y) < 140; };
        EXPECT_GT(icons.Count(item(5, 7 * s, 4 * s, 9 * s, 12 * s), edge), 4 * s);
        EXPECT_EQ(0, icons.Count(item(4, 7 * s, 4 * s, 9 * s, 12 * s), edge));
    }
}

TEST(PrintImages, PageShadowIsTransparentOverThePageAndFadesOutward)
{
    CLxToolBarImages images;
    const Strip shadow = LoadStrip(17151, 42, images);
    ASSERT_EQ(42, shadow.width);
    ASSERT_EQ(82, shadow.height) << "two states of 42 x 41";
    for (int state = 0; state < 2; state++) {
        const int top = 41 * state;
        // The page area (10, 7) .. (33, 29) is clear; an edge line lies right round it.
        EXPECT_EQ(0, shadow.Count(CRect(10, top + 7, 33, top + 29), [&](int x, int y) { return shadow.Alpha(x, y); }));
        EXPECT_EQ(255, shadow.Alpha(20, top + 29));
        EXPECT_EQ(255, shadow.Alpha(33, top + 15));
        // Below the page the shadow fades to nothing at the image's edge.
        EXPECT_GT(shadow.Alpha(20, top + 31), shadow.Alpha(20, top + 36));
        EXPECT_GT(shadow.Alpha(20, top + 36), 0);
        EXPECT_EQ(0, shadow.Alpha(20, top + 40));
        EXPECT_EQ(0, shadow.Alpha(0, top));
    }
}
