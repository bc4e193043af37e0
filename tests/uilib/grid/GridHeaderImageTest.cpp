// Header items with images: a narrow image column sorted by, and the picture a dragged header item shows.
#include "GridFixture.h"

#include "framework/Gdi.h"
#include "framework/ImageList.h"
#include "framework/ScreenDC.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const COLORREF kImageRed = RGB(220, 0, 0);
const int kImageSize = 12;

class GridHeaderImage : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        // One solid red image, as the message list's header images are 12 pixels wide.
        ASSERT_TRUE(images.Create(kImageSize, kImageSize, ILC_COLOR24, 0, 1));
        CScreenDC screen;
        CBitmap red;
        red.CreateCompatibleBitmap(CDC::FromHandle(screen), kImageSize, kImageSize);
        {
            CDC dc;
            dc.CreateCompatibleDC(CDC::FromHandle(screen));
            CBitmap* old = dc.SelectObject(&red);
            dc.FillSolidRect(0, 0, kImageSize, kImageSize, kImageRed);
            dc.SelectObject(old);
        }
        images.Add(&red, static_cast<CBitmap*>(nullptr));
        grid.SetHeaderImageList(&images);
        // After a first column, an image column of 20 pixels with its caption hidden, and a text column.
        grid.InsertColumn(0, L"First", 60);
        grid.InsertColumn(1, L"Icon", 20, 0, TRUE);
        grid.InsertColumn(2, L"Subject", 160);
        grid.SetColumnFixedWidth(1, TRUE);
        for (int r = 0; r < 3; ++r) {
            CLxGridRow* row = grid.CreateRow(3);
            row->GetItem(2)->SetValue(COleVariant(L"text"), FALSE);
            grid.AddRow(row, FALSE);
        }
        grid.AdjustLayout();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    CRect ColumnRect(int column)
    {
        CRect rect;
        grid.GetColumnsInfo().GetColumnRect(column, rect);
        return rect;
    }
    // Presses the column's header item and drags it below the header: the floating item as it shows (on magenta),
    // or null when no drag window came up. The button is then released over the item.
    std::unique_ptr<TestSurface> CaptureDraggedItem(int column)
    {
        const CRect item = ColumnRect(column);
        const CPoint from = item.CenterPoint();
        const CPoint to(from.x + 4, from.y + item.Height() * 3);
        std::unique_ptr<TestSurface> surface;
        {
            HeldKeys held({VK_LBUTTON});
            grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
            grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 2, to.y / 2));
            grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
            if (HWND drag = ::FindWindowW(L"LxHeaderItemDrag", nullptr)) {
                ::UpdateWindow(drag);
                CRect client;
                ::GetClientRect(drag, client);
                surface = std::make_unique<TestSurface>(client.Width(), client.Height(), RGB(255, 0, 255));
                HDC shown = ::GetDC(drag);
                ::BitBlt(surface->Dc().GetSafeHdc(), 0, 0, client.Width(), client.Height(), shown, 0, 0, SRCCOPY);
                ::ReleaseDC(drag, shown);
            }
        }
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(from.x, from.y));
        return surface;
    }

    CWnd owner;
    CImageList images;
};

} // namespace

TEST_F(GridHeaderImage, ANarrowImageColumnKeepsItsImageAndShowsItsSortArrow)
{
    const CRect item = ColumnRect(1);
    ASSERT_EQ(20, item.Width());
    auto draw = [&](TestSurface& surface) {
        CFont* old = surface.Dc().SelectObject(grid.GetDefaultFont());
        grid.GetColumnsInfo().DrawColumn(&surface.Dc(), 1, CRect(0, 0, item.Width(), item.Height()), 5, 5, FALSE, FALSE,
                                         FALSE);
        surface.Dc().SelectObject(old);
    };
    TestSurface plain(item.Width(), item.Height());
    draw(plain);
    const CRect whole(0, 0, item.Width(), item.Height());
    ASSERT_EQ(kImageSize * kImageSize, plain.CountColor(whole, kImageRed)) << "unsorted: the whole image";
    // Where the image starts: the first row of red pixels.
    int imageTop = item.Height();
    for (int y = item.Height() - 1; y >= 0; --y) {
        if (plain.CountColor(CRect(0, y, item.Width(), y + 1), kImageRed) > 0)
            imageTop = y;
    }

    struct Case {
        const char* name;
        BOOL ascending;
    };
    std::vector<int> arrowPixels;
    TestSurface ascending(item.Width(), item.Height());
    for (const Case& c : {Case{"ascending", TRUE}, Case{"descending", FALSE}}) {
        grid.GetColumnsInfo().SetSortColumn(1, c.ascending);
        TestSurface sorted(item.Width(), item.Height());
        draw(sorted);
        EXPECT_EQ(kImageSize * kImageSize, sorted.CountColor(whole, kImageRed)) << c.name << ": the image stays";
        // The arrow: what differs from the unsorted item, above the image and nowhere else.
        int above = 0;
        int elsewhere = 0;
        for (int y = 0; y < item.Height(); ++y) {
            for (int x = 0; x < item.Width(); ++x) {
                if (sorted.Color(x, y) != plain.Color(x, y))
                    ++(y < imageTop ? above : elsewhere);
            }
        }
        EXPECT_GE(above, 3) << c.name << ": a sort arrow above the image";
        EXPECT_EQ(0, elsewhere) << c.name;
        if (c.ascending)
            draw(ascending);
        else
            EXPECT_GT(sorted.CountDifferences(ascending), 0) << "the two directions differ";
        if (::testing::Test::HasFailure())
            sorted.SavePng(std::string("narrow_sorted_") + c.name);
    }
}

TEST_F(GridHeaderImage, ADraggedHeaderItemShowsTheItemsPicture)
{
    struct Case {
        const char* name;
        int column;
        bool imagesInDrag;
        bool image; // the item shows its image (else its caption)
    };
    const Case cases[] = {{"text column", 2, false, false},
                          {"image column", 1, false, false},
                          {"image column, images shown in drags", 1, true, true}};
    for (const Case& c : cases) {
        grid.GetColumnsInfo().m_bImagesInDrag = c.imagesInDrag;
        const std::unique_ptr<TestSurface> shown = CaptureDraggedItem(c.column);
        ASSERT_NE(nullptr, shown) << c.name << ": the drag shows the item";
        const TestSurface& surface = *shown;
        const CRect client(0, 0, surface.Width(), surface.Height());
        const COLORREF face = surface.Color(client.Width() / 2, 2);
        if (c.image) {
            EXPECT_EQ(kImageSize * kImageSize, surface.CountColor(client, kImageRed)) << c.name;
        } else {
            EXPECT_EQ(0, surface.CountColor(client, kImageRed)) << c.name << ": no image";
            // The caption: dark pixels on the face.
            int dark = 0;
            for (int y = 0; y < client.Height(); ++y) {
                for (int x = 0; x < client.Width(); ++x) {
                    const COLORREF color = surface.Color(x, y);
                    dark += GetRValue(color) + GetGValue(color) + GetBValue(color) < 200 ? 1 : 0;
                }
            }
            EXPECT_GT(dark, 10) << c.name << ": its caption";
        }
        EXPECT_NE(RGB(255, 0, 255), face) << c.name << ": painted";
        if (::testing::Test::HasFailure())
            surface.SavePng(std::string("header_drag_") + c.name);
    }
}

// The floating item of a sorted column has no sort arrow: it shows as the same column's does unsorted, with nothing
// in the square at its right end where the header draws the arrow and the caption running on to the margin.
TEST_F(GridHeaderImage, ADraggedSortedColumnShowsNoSortArrow)
{
    const int column = 2;
    const std::unique_ptr<TestSurface> unsorted = CaptureDraggedItem(column);
    ASSERT_NE(nullptr, unsorted);
    const int margin = g_globalUtils.ScaleByDPI(5);
    const int size = grid.GetSquareSize() - 2 * margin;
    ASSERT_GT(size, 0);
    CRect arrow(0, 0, unsorted->Width(), unsorted->Height());
    arrow.DeflateRect(margin, margin);
    arrow.left = arrow.right - size;
    arrow.DeflateRect(0, static_cast<int>(size * 0.134));
    ASSERT_FALSE(arrow.IsRectEmpty());
    for (const BOOL ascending : {TRUE, FALSE}) {
        grid.GetColumnsInfo().SetSortColumn(column, ascending);
        ASSERT_EQ(ascending ? 1 : -1, grid.GetColumnsInfo().GetColumnSortState(column));
        const std::unique_ptr<TestSurface> sorted = CaptureDraggedItem(column);
        ASSERT_NE(nullptr, sorted);
        int inSquare = 0;
        for (int y = arrow.top; y < arrow.bottom; ++y) {
            for (int x = arrow.left; x < arrow.right; ++x)
                inSquare += sorted->Color(x, y) != unsorted->Color(x, y) ? 1 : 0;
        }
        EXPECT_EQ(0, inSquare) << (ascending ? "ascending" : "descending") << ": no arrow in its square";
        EXPECT_EQ(0, sorted->CountDifferences(*unsorted)) << (ascending ? "ascending" : "descending");
        if (::testing::Test::HasFailure())
            sorted->SavePng(ascending ? "header_drag_sorted_ascending" : "header_drag_sorted_descending");
    }
    grid.GetColumnsInfo().RemoveSortColumn(column);
}

// Drawn outside the header (a dragged item, the column chooser) an item shows its caption, also one that the header
// hides beside the image: with or without its image.
TEST_F(GridHeaderImage, AnItemDrawnOutsideTheHeaderShowsItsCaption)
{
    const CRect whole(0, 0, 100, ColumnRect(1).Height());
    CLxGridColumnsItem* column = grid.GetColumnsInfo().GetColumn(1);
    ASSERT_NE(nullptr, column);
    ASSERT_TRUE(column->m_bHideNameWithImage);
    auto draw = [&](TestSurface& surface, const CString& caption) {
        column->m_strName = caption;
        CFont* old = surface.Dc().SelectObject(grid.GetDefaultFont());
        grid.GetColumnsInfo().DrawColumn(&surface.Dc(), 1, whole, 5, 5, FALSE, TRUE, TRUE);
        surface.Dc().SelectObject(old);
    };
    struct Case {
        const char* name;
        BOOL imagesInDrag;
        int imagePixels;
    };
    const Case cases[] = {{"images not shown in drags", FALSE, 0},
                          {"images shown in drags", TRUE, kImageSize * kImageSize}};
    for (const Case& c : cases) {
        grid.GetColumnsInfo().m_bImagesInDrag = c.imagesInDrag;
        TestSurface named(whole.Width(), whole.Height());
        draw(named, L"Icon");
        TestSurface unnamed(whole.Width(), whole.Height());
        draw(unnamed, L"");
        EXPECT_EQ(c.imagePixels, named.CountColor(whole, kImageRed)) << c.name;
        EXPECT_GT(named.CountDifferences(unnamed), 10) << c.name << ": the caption is drawn";
        if (::testing::Test::HasFailure())
            named.SavePng(std::string("outside_header_") + c.name);
    }
    column->m_strName = L"Icon";
    grid.GetColumnsInfo().m_bImagesInDrag = FALSE;
}

// An image whose caption is hidden is aligned in the room left beside an empty caption with its two text margins.
TEST_F(GridHeaderImage, AnImageWithAHiddenCaptionIsAlignedBesideTheCaptionsMargins)
{
    CLxGridColumnsItem* column = grid.GetColumnsInfo().GetColumn(1);
    ASSERT_NE(nullptr, column);
    ASSERT_TRUE(column->m_bHideNameWithImage);
    const int height = ColumnRect(1).Height();
    // 60 pixels, text margin 5, the image 12 after a margin of 2: free room 60 - 12 - 2 - 2 * 5 = 36.
    struct Case {
        const char* name;
        DWORD align;
        int imageLeft;
    };
    const Case cases[] = {{"left", 0, 2}, {"centred", 2, 2 + 36 / 2}, {"right", 1, 2 + 36 - 1}};
    for (const Case& c : cases) {
        column->m_dwHeaderAlign = c.align;
        TestSurface s(60, height);
        CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
        grid.GetColumnsInfo().DrawColumn(&s.Dc(), 1, CRect(0, 0, 60, height), 5, 5, FALSE, FALSE, FALSE);
        s.Dc().SelectObject(old);
        ASSERT_EQ(kImageSize * kImageSize, s.CountColor(CRect(0, 0, 60, height), kImageRed)) << c.name;
        int left = -1;
        for (int x = 0; x < 60 && left < 0; ++x) {
            if (s.CountColor(CRect(x, 0, x + 1, height), kImageRed) > 0)
                left = x;
        }
        EXPECT_EQ(c.imageLeft, left) << c.name;
    }
    column->m_dwHeaderAlign = 0;
}

// A sorted item shows its arrow in the last square of its rectangle, less the arrow margin, whenever the width beside
// the image holds that square; an item no wider than the square has no room for an arrow.
TEST_F(GridHeaderImage, ASortArrowNeedsItsSquareBesideTheImageOnly)
{
    const int square = grid.GetSquareSize();
    const int margin = 5;
    const int size = square - 2 * margin;
    const int imageRoom = 2 + kImageSize;
    ASSERT_GT(size, 0);
    ASSERT_GT(square, imageRoom) << "an image column between the image with a square and two squares exists";
    const int height = ColumnRect(1).Height();
    struct Case {
        const char* name;
        int column;
        int width;
        bool arrow;
    };
    const Case cases[] = {
        {"text column one square wide", 2, square, false},
        {"text column just wider than a square", 2, square + 1, true},
        {"text column under two squares", 2, 2 * square - 4, true},
        {"text column two squares wide", 2, 2 * square + 10, true},
        {"image column with the image and a square", 1, imageRoom + square, true},
        {"image column under two squares", 1, 2 * square - 1, true},
    };
    // Without a caption every pixel that sorting changes belongs to the arrow.
    CLxGridColumnsItem* text = grid.GetColumnsInfo().GetColumn(2);
    ASSERT_NE(nullptr, text);
    text->m_strName = L"";
    auto draw = [&](TestSurface& surface, int column, int width) {
        CFont* old = surface.Dc().SelectObject(grid.GetDefaultFont());
        grid.GetColumnsInfo().DrawColumn(&surface.Dc(), column, CRect(0, 0, width, height), 5, margin, FALSE, FALSE,
                                         FALSE);
        surface.Dc().SelectObject(old);
    };
    for (const Case& c : cases) {
        grid.GetColumnsInfo().RemoveSortColumn(c.column);
        TestSurface plain(c.width, height);
        draw(plain, c.column, c.width);
        grid.GetColumnsInfo().SetSortColumn(c.column, TRUE);
        TestSurface sorted(c.width, height);
        draw(sorted, c.column, c.width);
        grid.GetColumnsInfo().RemoveSortColumn(c.column);
        // The arrow square, with the pixel on either side that the glyph's edges may touch.
        const CRect arrow(c.width - margin - size - 1, margin, c.width - margin + 1, height - margin);
        int inArrow = 0;
        int elsewhere = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (sorted.Color(x, y) != plain.Color(x, y))
                    ++(arrow.PtInRect(CPoint(x, y)) ? inArrow : elsewhere);
            }
        }
        EXPECT_EQ(c.arrow, inArrow >= 3) << c.name << ": the arrow in the item's last square";
        EXPECT_EQ(0, elsewhere) << c.name;
        if (c.column == 1) {
            EXPECT_EQ(kImageSize * kImageSize, sorted.CountColor(CRect(0, 0, c.width, height), kImageRed))
                << c.name << ": the image stays";
        }
        if (::testing::Test::HasFailure())
            sorted.SavePng(std::string("sort_arrow_room_") + c.name);
    }
    text->m_strName = L"Subject";
}
