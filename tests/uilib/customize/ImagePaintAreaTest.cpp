// The image editor's paint area: pencil, fill, line, rectangle and colour picker on a 16 x 16 image driven by
// mouse messages through the control's window procedure, compared pixel by pixel.
#include "CustomizeFixture.h"

#include "uilib/colors/ColorDialogResources.h"
#include "uilib/customize/ImagePaintArea.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GlobalUiData.h"

#include "tests/TestSupport.h"

namespace {

constexpr int kImage = 16;
// The control is created 2 + 16 * 10 = 162 pixels wide and high. Less the border on both sides,
// that gives each image pixel a cell of 10 by 10.
constexpr int kCell = 10;
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 180);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The tests send messages straight to the control, so each one is handled before SendMessage
// returns, and then read the bitmap itself. The control and the helpers draw on the same bitmap,
// and GDI lets it be in one DC at a time, so each helper takes it out of its DC before returning.
class ImagePaintAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Paint", WS_POPUP | WS_VISIBLE, CRect(50, 50, 300, 300),
                                  nullptr, 0));
        ASSERT_TRUE(area.Create(L"Draw", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                CRect(10, 10, 12 + kImage * kCell, 12 + kImage * kCell), &host, 16513));
        HDC screen = ::GetDC(nullptr);
        bitmap = ::CreateCompatibleBitmap(screen, kImage, kImage);
        ::ReleaseDC(nullptr, screen);
        ASSERT_NE(nullptr, bitmap);
        // A new compatible bitmap has undefined contents, so it is made white before the control
        // gets it.
        Whiten();
        area.SetBitmap(bitmap);
    }
    void TearDown() override
    {
        // The control goes before its parent, and the bitmap is deleted last, when no window can
        // draw on it any more.
        area.DestroyWindow();
        host.DestroyWindow();
        ::DeleteObject(bitmap);
    }
    // Paints the whole image white.
    void Whiten()
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, kImage, kImage};
        HBRUSH white = ::CreateSolidBrush(kWhite);
        ::FillRect(dc, &all, white);
        ::DeleteObject(white);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    // The middle of a cell, past the one-pixel border: image column 3 becomes 1 + 30 + 5 = 36.
    static LPARAM CellPoint(int x, int y) { return MAKELPARAM(1 + x * kCell + kCell / 2, 1 + y * kCell + kCell / 2); }
    // Presses at one pixel, moves through the others and lets go at the last.
    void Stroke(std::initializer_list<CPoint> pixels)
    {
        // The list must not be empty, as its first element is read unchecked. The loop starts with
        // that element again, so even a stroke of one pixel sends a press, a move on the spot and
        // a release.
        const CPoint first = *pixels.begin();
        area.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(first.x, first.y));
        CPoint last = first;
        for (const CPoint& p : pixels) {
            area.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellPoint(p.x, p.y));
            last = p;
        }
        area.SendMessage(WM_LBUTTONUP, 0, CellPoint(last.x, last.y));
    }
    // The image as rows of '.' (white), 'r' (red), 'b' (blue) and '?' (anything else).
    std::vector<std::string> Rows()
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        std::vector<std::string> rows;
        for (int y = 0; y < kImage; ++y) {
            std::string row;
            for (int x = 0; x < kImage; ++x) {
                const COLORREF c = ::GetPixel(dc, x, y);
                // Colours must match exactly. A shade that is slightly off shows up as '?' in the
                // failure output and is not taken for a near colour.
                row += c == kWhite ? '.' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
            }
            rows.push_back(row);
        }
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return rows;
    }

    CWnd host;
    CImagePaintArea area;
    HBITMAP bitmap = nullptr;
};

// A cursor's hot spot and monochrome mask bits, for comparing two cursor handles by what they show.
struct CursorPicture {
    CPoint hotSpot;
    std::vector<BYTE> mask;
    // Two handles loaded from the same resource differ, so the contents are compared. Both hot
    // spot and mask have to match; a cursor's colour bitmap is not looked at.
    bool operator==(const CursorPicture& other) const { return hotSpot == other.hotSpot && mask == other.mask; }
};

CursorPicture PictureOfCursor(HCURSOR cursor)
{
    CursorPicture picture;
    ICONINFO info = {};
    // A null or destroyed handle gives an empty mask, which the tests use to tell that there is no
    // cursor.
    if (cursor == nullptr || !::GetIconInfo(cursor, &info))
        return picture;
    picture.hotSpot = CPoint(info.xHotspot, info.yHotspot);
    BITMAP mask = {};
    ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
    // The size comes from the bitmap and not from the cursor's dimensions, because a monochrome
    // cursor stacks its two masks in one bitmap of double height. At 32 by 32 that is 4 bytes
    // times 64 rows, 256 bytes.
    picture.mask.resize(static_cast<size_t>(mask.bmWidthBytes) * mask.bmHeight);
    ::GetBitmapBits(info.hbmMask, static_cast<LONG>(picture.mask.size()), picture.mask.data());
    ::DeleteObject(info.hbmMask);
    // GetIconInfo creates copies of the bitmaps that the caller must delete. A monochrome cursor
    // has no colour bitmap.
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    return picture;
}

CursorPicture PictureOfCursorResource(UINT id)
{
    // Loaded without the shared flag, so this is a private copy and has to be destroyed below.
    HCURSOR cursor = static_cast<HCURSOR>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    CursorPicture picture = PictureOfCursor(cursor);
    if (cursor != nullptr)
        ::DestroyCursor(cursor);
    return picture;
}

} // namespace

TEST_F(ImagePaintAreaTest, EachToolShowsItsOwnCursorOverTheGridOnly)
{
    struct Case {
        int tool;
        UINT cursorId;
        CPoint hotSpot;
    };
    const Case cases[] = {
        {CImagePaintArea::Pencil, IDC_LX_EDIT_PENCIL, CPoint(2, 29)},
        {CImagePaintArea::Fill, IDC_LX_EDIT_FILL, CPoint(4, 27)},
        {CImagePaintArea::Line, IDC_LX_EDIT_LINE, CPoint(8, 8)},
        {CImagePaintArea::Rectangle, IDC_LX_EDIT_RECTANGLE, CPoint(8, 8)},
        {CImagePaintArea::Ellipse, IDC_LX_EDIT_ELLIPSE, CPoint(8, 8)},
        {CImagePaintArea::ColorPicker, IDC_LX_COLOR_PICK_CURSOR,
         PictureOfCursorResource(IDC_LX_COLOR_PICK_CURSOR).hotSpot},
    };
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // WM_SETCURSOR carries the hit-test code in the low word and the triggering mouse message in
    // the high word.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    std::vector<CursorPicture> seen;
    for (const Case& c : cases) {
        area.SetTool(c.tool);
        // The message holds no position, so the real cursor is moved to where the control should
        // find it. This point is (74, 93), inside the cell of image pixel (7, 9).
        CPoint inside(1 + 7 * kCell + 3, 1 + 9 * kCell + 2);
        area.ClientToScreen(&inside);
        ASSERT_TRUE(::SetCursorPos(inside.x, inside.y));
        ::SetCursor(arrow);
        EXPECT_TRUE(area.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(area.GetSafeHwnd()), overClient));
        const HCURSOR shown = ::GetCursor();
        EXPECT_NE(nullptr, shown) << c.tool;
        EXPECT_EQ(area.GetToolCursor(c.tool), shown) << c.tool;
        const CursorPicture picture = PictureOfCursor(shown);
        EXPECT_FALSE(picture.mask.empty()) << c.tool;
        EXPECT_TRUE(picture == PictureOfCursorResource(c.cursorId))
            << "tool " << c.tool << " shows cursor " << c.cursorId;
        EXPECT_EQ(c.hotSpot, picture.hotSpot) << c.tool;
        // Comparing with the cursors seen so far covers each pair of tools once, so two tools with
        // the same drawing would fail here.
        for (const CursorPicture& other : seen)
            EXPECT_FALSE(picture == other) << "tool " << c.tool << " has a drawing of its own";
        seen.push_back(picture);

        // The one-pixel border outside the grid keeps the class cursor.
        CPoint border(0, 0);
        area.ClientToScreen(&border);
        ASSERT_TRUE(::SetCursorPos(border.x, border.y));
        // The tool's cursor is still showing at this point, so finding the arrow afterwards proves
        // that this message changed it.
        area.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(area.GetSafeHwnd()), overClient);
        EXPECT_EQ(arrow, ::GetCursor()) << c.tool;
    }
}

TEST_F(ImagePaintAreaTest, ToolCursorsAreDestroyedWithTheControl)
{
    // The handles outlive the control on purpose. The inner block ends the control's life before
    // they are tested, so it makes no difference whether its window or its destructor frees them.
    std::vector<HCURSOR> cursors;
    {
        CImagePaintArea other;
        ASSERT_TRUE(other.Create(L"Draw", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 40, 40), &host, 16514));
        // Walks the tools as consecutive numbers from Pencil to ColorPicker, so a tool added
        // between them is covered as well.
        for (int tool = CImagePaintArea::Pencil; tool <= CImagePaintArea::ColorPicker; ++tool) {
            cursors.push_back(other.GetToolCursor(tool));
            EXPECT_FALSE(PictureOfCursor(cursors.back()).mask.empty()) << tool;
        }
        other.DestroyWindow();
    }
    for (HCURSOR cursor : cursors) {
        ICONINFO info = {};
        EXPECT_FALSE(::GetIconInfo(cursor, &info));
    }
}

TEST_F(ImagePaintAreaTest, PencilLineRectangleAndFillPaintTheirPixels)
{
    EXPECT_EQ(CSize(kCell, kCell), area.GetCellSize());
    area.SetColor(kRed);
    // A new control starts with the pencil, so no tool is set here.
    Stroke({CPoint(0, 15), CPoint(1, 15), CPoint(2, 14)});
    area.SetTool(CImagePaintArea::Line);
    Stroke({CPoint(0, 0), CPoint(2, 2), CPoint(4, 4)});
    // Both ends belong to the line, so columns 8 to 12 make five red pixels. The stroke after it
    // has no length and still paints its one pixel.
    Stroke({CPoint(8, 0), CPoint(12, 0)});
    Stroke({CPoint(14, 6), CPoint(14, 6)});
    area.SetTool(CImagePaintArea::Rectangle);
    // The drag passes through (4, 9), where a smaller rectangle would have its corner. That pixel
    // ends up inside the filled area, so no trace of the unfinished shape may stay in the image.
    Stroke({CPoint(2, 8), CPoint(4, 9), CPoint(7, 11)});
    area.SetColor(kBlue);
    area.SetTool(CImagePaintArea::Fill);
    // The red outline holds the fill back: columns 3 to 6 of rows 9 and 10 turn blue, eight
    // pixels, and the white outside stays.
    Stroke({CPoint(4, 10)});
    const std::vector<std::string> expected = {
        "r.......rrrrr...", //
        ".r..............", //
        "..r.............", //
        "...r............", //
        "....r...........", //
        "................", //
        "..............r.", //
        "................", //
        "..rrrrrr........", //
        "..rbbbbr........", //
        "..rbbbbr........", //
        "..rrrrrr........", //
        "................", //
        "................", //
        "..r.............", //
        "rr..............", //
    };
    EXPECT_EQ(expected, Rows());
}

TEST_F(ImagePaintAreaTest, ColourPickerTakesThePixelsColourAndReturnsToThePencil)
{
    area.SetColor(kBlue);
    Stroke({CPoint(5, 5)});
    area.SetColor(kRed);
    area.SetTool(CImagePaintArea::ColorPicker);
    Stroke({CPoint(5, 5)});
    EXPECT_EQ(kBlue, area.GetColor());
    EXPECT_EQ(CImagePaintArea::Pencil, area.GetTool());
    // A drag that leaves the area is clamped to its edge pixel.
    area.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(15, 0));
    // The x of 400 lies far right of the control and counts as column 15, while a y of 5 falls in
    // row 0. The stroke is blue, the colour that the picker has just taken.
    area.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 5));
    area.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, 5));
    const std::vector<std::string> rows = Rows();
    EXPECT_EQ('b', rows[0][15]);
    EXPECT_EQ('b', rows[5][5]);
}

TEST_F(ImagePaintAreaTest, TheGridShowsEachPixelInItsCell)
{
    area.SetColor(kRed);
    Stroke({CPoint(3, 2)});
    area.RedrawWindow();
    CClientDC dc(&area);
    // The three points lie on one horizontal line: (36, 26) in the painted cell, (46, 26) in its
    // white neighbour and (41, 26) on the left edge of that neighbour's cell, where the grid line
    // runs.
    EXPECT_EQ(kRed, dc.GetPixel(1 + 3 * kCell + kCell / 2, 1 + 2 * kCell + kCell / 2));
    EXPECT_EQ(kWhite, dc.GetPixel(1 + 4 * kCell + kCell / 2, 1 + 2 * kCell + kCell / 2));
    EXPECT_EQ(RGB(128, 128, 128), dc.GetPixel(1 + 4 * kCell, 1 + 2 * kCell + kCell / 2)) << "a grid line";
}

TEST_F(ImagePaintAreaTest, OnlyThePencilStoresStandardColoursAsSystemColours)
{
    // A button face other than the standard light grey, as on current systems.
    lxtest::Restore<COLORREF> keepFace(g_globalUiData.btnFaceColor);
    // The face colour must differ from the standard grey, otherwise a replaced colour could not be
    // told from one stored as chosen.
    constexpr COLORREF kFace = RGB(240, 240, 240);
    constexpr COLORREF kGrey = RGB(192, 192, 192);
    g_globalUiData.btnFaceColor = kFace;
    // The bitmap is selected and released again for each reading, so the control can use it for
    // the strokes in between.
    auto pixel = [this](int x, int y) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        const COLORREF c = ::GetPixel(dc, x, y);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return c;
    };
    area.SetColor(kGrey);
    Stroke({CPoint(0, 0)});
    area.SetTool(CImagePaintArea::Line);
    Stroke({CPoint(0, 6), CPoint(3, 6)});
    area.SetTool(CImagePaintArea::Rectangle);
    Stroke({CPoint(8, 2), CPoint(11, 4)});
    area.SetTool(CImagePaintArea::Ellipse);
    Stroke({CPoint(8, 8), CPoint(12, 12)});
    struct Case {
        CPoint at;
        COLORREF expected;
        const char* what;
    };
    // The shapes keep the chosen grey, while pixels set by the pencil take the button face colour.
    // The line shows both: its body at (1, 6) is grey, its end at (3, 6) is not. The point (10, 8)
    // is the top of the ellipse, halfway between columns 8 and 12.
    const Case cases[] = {
        {CPoint(0, 0), kFace, "pencil"},
        {CPoint(1, 6), kGrey, "line"},
        {CPoint(3, 6), kFace, "the line's end pixel, painted by the pencil"},
        {CPoint(9, 2), kGrey, "rectangle"},
        {CPoint(11, 4), kGrey, "rectangle's far corner"},
        {CPoint(10, 8), kGrey, "ellipse"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, pixel(c.at.x, c.at.y)) << c.what;

    // The picker takes the pixel's colour as it is.
    area.SetTool(CImagePaintArea::ColorPicker);
    Stroke({CPoint(0, 0)});
    EXPECT_EQ(kFace, area.GetColor());

    // The picker has changed the colour to the face colour and the tool to the pencil, so both are
    // set anew before the fill.
    area.SetColor(kGrey);
    area.SetTool(CImagePaintArea::Fill);
    Stroke({CPoint(15, 0)});
    EXPECT_EQ(kGrey, pixel(15, 0)) << "fill";
    // This pixel is far from the one clicked, which shows that the fill has spread around the
    // shapes.
    EXPECT_EQ(kGrey, pixel(5, 15)) << "fill";
}

// A press outside the grid takes nothing, but moves with the button down and the release still act by tool: the
// pencil paints where it passes; a shape has no start, so only the release pixel is painted; fill floods there.
TEST_F(ImagePaintAreaTest, AfterAPressOutsideTheGridMovesAndTheReleaseStillPaint)
{
    struct Case {
        const char* name;
        CImagePaintArea::Tool tool;
        const char* row3; // the image's fourth row; every other row stays white unless all are expected red
        bool allRed;
    };
    const Case cases[] = {
        {"pencil", CImagePaintArea::Pencil, "...rrr..........", false},
        {"line", CImagePaintArea::Line, ".....r..........", false},
        {"rectangle", CImagePaintArea::Rectangle, ".....r..........", false},
        {"fill", CImagePaintArea::Fill, "rrrrrrrrrrrrrrrr", true},
    };
    for (const Case& c : cases) {
        // The cases share one bitmap, so each starts again from white.
        Whiten();
        area.SetColor(kRed);
        area.SetTool(c.tool);
        // The one-pixel border lies outside the grid.
        area.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
        // A press that takes nothing must not capture the mouse either.
        EXPECT_NE(&area, CWnd::GetCapture()) << c.name;
        area.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellPoint(3, 3));
        area.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellPoint(4, 3));
        area.SendMessage(WM_LBUTTONUP, 0, CellPoint(5, 3));
        // Starts from an image of one colour and then replaces the fourth row. The pencil marks
        // columns 3, 4 and 5, the line and the rectangle just the release at column 5, and the
        // fill turns the whole white image red.
        std::vector<std::string> expected(kImage, std::string(kImage, c.allRed ? 'r' : '.'));
        expected[3] = c.row3;
        EXPECT_EQ(expected, Rows()) << c.name;
    }
}
