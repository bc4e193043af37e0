// Header items: the whole-item painters, the sort arrow and column button, the sort image and the text colour.
#include "GridFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace {

// These colours serve as markers: a count of pixels in one of them tells which image of the strip
// was drawn. They must stay different from one another and from the surface backgrounds, or a
// count would pick up pixels that are not part of an image.
const COLORREF kSortNone = RGB(200, 0, 0);
const COLORREF kSortUp = RGB(0, 200, 0);
const COLORREF kSortDown = RGB(0, 0, 200);

// A strip of three solid 16 x 15 images: no sort, ascending, descending.
void LoadSortStrip(CLxToolBarImages& images)
{
    // The array order is the image index that GetHeaderSortImage returns: 0 for unsorted, 1 for
    // ascending, 2 for descending.
    const COLORREF colors[3] = {kSortNone, kSortUp, kSortDown};
    std::vector<std::pair<RECT, COLORREF>> fills;
    for (int i = 0; i < 3; ++i)
        fills.push_back({RECT{i * 16, 0, i * 16 + 16, 15}, colors[i]});
    HBITMAP bitmap = CreateFilled24BitDib(48, 15, fills);
    // The image size decides how the 48-pixel strip is divided: 48 / 16 gives the three images
    // that the first test asserts before it relies on the indexes.
    images.SetImageSize(CSize(16, 15));
    images.AddImage(bitmap);
    ::DeleteObject(bitmap);
}

// A grid whose columns show a filter button at the right of their items, and whose selection is given.
class ButtonGrid : public CLxGridCtrl
{
public:
    // The column number is ignored, so even a column the grid does not have is said to own a
    // button. ItemOutsideTheColumnRangeHasNoSortOrButton depends on this, because the range check
    // must then come from the grid itself.
    BOOL HasColumnFilterButton(int column) const override { return buttons; }
    // The button takes the full height at the right end of the item. With the default width of 20,
    // an item from x 0 to 120 has its button from 100 to 120. Without buttons the rectangle is
    // empty.
    void GetColumnButtonRect(CRect& rect, const CRect& itemRect, int column) const override
    {
        rect.SetRectEmpty();
        if (buttons)
            rect.SetRect(itemRect.right - buttonWidth, itemRect.top, itemRect.right, itemRect.bottom);
    }
    // The default selectedColumn of -1 matches no real column, so nothing is selected until a test
    // sets it.
    BOOL IsColumnInSelection(int column, BOOL) const override { return column == selectedColumn; }
    BOOL IsAllSelected() const override { return allSelected; }

    BOOL buttons = FALSE;
    int buttonWidth = 20;
    int selectedColumn = -1;
    BOOL allSelected = FALSE;
};

// Holds a grid with two columns and the three-colour sort strip. No window is created here; the
// tests call the painters directly and inspect the pixels on a TestSurface.
class GridHeaderItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLxVisualManager::GetInstance();
        // A fixed face colour makes the pixel counts independent of the system theme. The brush is
        // rebuilt with it, since colour and brush are separate fields and painters that used the
        // old brush would no longer match surfaces filled with btnFaceColor.
        g_globalUiData.btnFaceColor = RGB(190, 180, 170);
        g_globalUiData.brBtnFace.DeleteObject();
        g_globalUiData.brBtnFace.CreateSolidBrush(g_globalUiData.btnFaceColor);
        grid.InsertColumn(0, L"Subject", 100);
        grid.InsertColumn(1, L"From", 100);
        LxGridCtrlTestAccess::PlainRowHeight(grid) = 20;
        LoadSortStrip(LxGridCtrlTestAccess::SortImages(grid));
    }
    // The colours changed in SetUp are global and outlive the fixture, so they are read from the
    // system again for the tests that follow.
    void TearDown() override { g_globalUiData.UpdateSysColors(); }

    // Counts exact matches, with the right and bottom edges left out as usual for a CRect, so a
    // whole 16 x 15 image gives 240. Smoothed text pixels that blend with the background do not
    // match, which is why caption checks ask only for a small minimum.
    int Count(const TestSurface& s, const CRect& rect, COLORREF color) const
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += s.Color(x, y) == color ? 1 : 0;
        return count;
    }

    ButtonGrid grid;
};

} // namespace

// The image index depends on three things: whether the strip has images, whether the sort is to be
// shown, and the column's own state. An unsorted column gives 0, not -1; -1 is kept for an empty
// strip.
TEST_F(GridHeaderItem, SortImageFollowsTheSortStateWhenTheStripHoldsIt)
{
    ASSERT_EQ(LxGridCtrlTestAccess::SortImages(grid).GetCount(), 3);
    grid.GetColumnsInfo().SetSortColumn(0, TRUE);
    // Column 0 is sorted, but with FALSE as the second argument the answer is still the unsorted
    // image.
    EXPECT_EQ(grid.GetHeaderSortImage(0, FALSE), 0);
    EXPECT_EQ(grid.GetHeaderSortImage(0, TRUE), 1);
    EXPECT_EQ(grid.GetHeaderSortImage(1, TRUE), 0);
    grid.GetColumnsInfo().SetSortColumn(1, FALSE);
    EXPECT_EQ(grid.GetHeaderSortImage(1, TRUE), 2);
    LxGridCtrlTestAccess::SortImages(grid).Clear();
    EXPECT_EQ(grid.GetHeaderSortImage(0, TRUE), -1);
}

TEST_F(GridHeaderItem, ColumnButtonShowsTheFramedSortImage)
{
    struct Case
    {
        const char* name;
        int sort; // 1 ascending, -1 descending, 0 none
        int width;
        COLORREF image;
    };
    // Width 24 leaves room around the 16-pixel image. Width 16 is the boundary case: a button
    // exactly as wide as the image does not get one. CLR_INVALID marks that no image is expected.
    const Case cases[] = {
        {"ascending", 1, 24, kSortUp},
        {"descending", -1, 24, kSortDown},
        {"unsorted shows image 0", 0, 24, kSortNone},
        {"not wider than the image: frame only", 1, 16, CLR_INVALID},
    };
    for (const Case& c : cases) {
        // The grid is shared by the cases, so the sort left by the previous one is removed first.
        grid.GetColumnsInfo().RemoveSortColumn(0);
        if (c.sort != 0)
            grid.GetColumnsInfo().SetSortColumn(0, c.sort > 0);
        TestSurface s(60, 30, RGB(7, 7, 7));
        const CRect button(10, 5, 10 + c.width, 25);
        grid.OnDrawSortArrow(&s.Dc(), button, 0, TRUE);
        if (c.image == CLR_INVALID) {
            // This case sorts ascending, so kSortUp is the colour that an image would have left.
            EXPECT_EQ(Count(s, CRect(0, 0, 60, 30), kSortUp), 0) << c.name;
        } else {
            // Centred: x = left + 1 + (width - 16) / 2, y = top + (height - 15) / 2.
            const CRect image(CPoint(button.left + 1 + (c.width - 16) / 2, button.top + 2), CSize(16, 15));
            // For width 24 the image starts at x = 10 + 1 + 4 = 15 and y = 5 + 2 = 7, the half
            // pixel of (20 - 15) / 2 being dropped. A full count of 240 proves both the position
            // and that the frame covers no part of the image.
            EXPECT_EQ(Count(s, image, c.image), 16 * 15) << c.name;
        }
    }
}

TEST_F(GridHeaderItem, WithoutSortImagesTheSortedColumnShowsTheGlyph)
{
    LxGridCtrlTestAccess::SortImages(grid).Clear();
    struct Case
    {
        const char* name;
        BOOL sorted, showSort;
        bool glyph;
    };
    // The glyph needs both conditions: a sorted column and a caller that wants the sort shown. The
    // second and third cases take away one of them each.
    const Case cases[] = {
        {"sorted", TRUE, TRUE, true}, {"sort not shown", TRUE, FALSE, false}, {"unsorted", FALSE, TRUE, false}};
    for (const Case& c : cases) {
        grid.GetColumnsInfo().RemoveSortColumn(0);
        if (c.sorted)
            grid.GetColumnsInfo().SetSortColumn(0, TRUE);
        // The surface starts in the face colour, so a pixel of another colour must come from the
        // glyph, and fewer than 60 * 30 = 1800 matches means that something was drawn.
        TestSurface s(60, 30, g_globalUiData.btnFaceColor);
        grid.OnDrawSortArrow(&s.Dc(), CRect(0, 0, 40, 30), 0, c.showSort);
        // The glyph sits in the right square of the rectangle deflated by 5.
        EXPECT_EQ(Count(s, CRect(0, 0, 60, 30), g_globalUiData.btnFaceColor) < 60 * 30, c.glyph) << c.name;
        // CRect(0, 0, 40, 30) deflated by 5 is 30 wide and 20 high, so its right square runs from
        // x 15 to 35. The 15 columns before it must stay untouched.
        EXPECT_EQ(Count(s, CRect(0, 0, 15, 30), g_globalUiData.btnFaceColor), 15 * 30) << c.name;
    }
}

TEST_F(GridHeaderItem, WholeItemKeepsItsButtonAndCaptionApart)
{
    const COLORREF caption = RGB(250, 0, 250);
    LxGridCtrlTestAccess::ColorData(grid).headerColors.text = caption;
    grid.buttons = TRUE;
    grid.GetColumnsInfo().SetSortColumn(0, FALSE);
    DIRU_GRID_HEADER_PARAMS params;
    // The text has to be wider than the item, otherwise neither the cut nor the gap before the
    // button would be put to the test.
    params.text = L"A caption far too long for the item";
    params.column = 0;
    params.textMargin = 5;
    params.arrowMargin = 5;
    TestSurface s(120, 24, g_globalUiData.btnFaceColor);
    // The caption is drawn in the font selected into the device context. The old font is put back
    // after the draw, so that the grid's font is not left selected when the surface goes away.
    CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
    grid.OnDrawHeaderItem(&s.Dc(), CRect(0, 0, 120, 24), &params);
    s.Dc().SelectObject(old);
    EXPECT_TRUE(params.textCut);
    const CRect button(100, 0, 120, 24);
    EXPECT_EQ(Count(s, button, caption), 0);           // the caption ends before the button
    EXPECT_GT(Count(s, CRect(0, 0, 99, 24), caption), 5);
    // The 20 x 24 button is wider than the image, so the image is shown. Its full area would be
    // 240 pixels, and more than 100 is enough to recognise it.
    EXPECT_GT(Count(s, button, kSortDown), 100);         // the button shows the descending image
}

TEST_F(GridHeaderItem, ItemOutsideTheColumnRangeHasNoSortOrButton)
{
    grid.buttons = TRUE;
    grid.GetColumnsInfo().SetSortColumn(0, TRUE);
    DIRU_GRID_HEADER_PARAMS params;
    params.text = L"Text";
    // The grid has only columns 0 and 1. Column 0 is sorted and buttons are on, so a painter that
    // skipped the range check would have something to show.
    params.column = 7;
    TestSurface s(120, 24, g_globalUiData.btnFaceColor);
    grid.OnDrawHeaderItem(&s.Dc(), CRect(0, 0, 120, 24), &params);
    // Both colours are counted: kSortUp would mean that the state of column 0 was used, kSortNone
    // that column 7 was given the button of an unsorted column.
    EXPECT_EQ(Count(s, CRect(0, 0, 120, 24), kSortUp) + Count(s, CRect(0, 0, 120, 24), kSortNone), 0);
    EXPECT_FALSE(params.textCut);
}

// The record's text-cut answer is that of this draw: an item drawn without its caption was not cut.
TEST_F(GridHeaderItem, AnItemDrawnWithoutItsCaptionReportsNoCut)
{
    DIRU_GRID_HEADER_PARAMS params;
    params.text = L"A caption far too long for the item's narrow rectangle";
    params.column = 0;
    TestSurface s(120, 24, g_globalUiData.btnFaceColor);
    grid.OnDrawHeaderItem(&s.Dc(), CRect(0, 0, 30, 24), &params);
    // The flag must be TRUE before the second draw, or the last check would pass without showing
    // that the draw resets it. The same record is used for both draws on purpose.
    ASSERT_TRUE(params.textCut);
    params.text.Empty();
    grid.OnDrawHeaderItem(&s.Dc(), CRect(0, 0, 30, 24), &params);
    EXPECT_FALSE(params.textCut);
}

TEST_F(GridHeaderItem, TextColourComesFromTheRecordsInsideTheHeaderOnly)
{
    const COLORREF header = RGB(1, 100, 1), selected = RGB(100, 1, 1);
    struct Case
    {
        const char* name;
        COLORREF headerText, selectedText;
        BOOL sel, outside;
        COLORREF expected;
    };
    // A colour of -1 means that none is set. The order of choice is: outside the header always -1,
    // then the selected record if the item is selected and that record has a colour, then the
    // header record, whose -1 leaves the choice to the look.
    const Case cases[] = {
        {"outside the header", header, selected, FALSE, TRUE, (COLORREF)-1},
        {"selected record", header, selected, TRUE, FALSE, selected},
        {"selected without its colour", header, (COLORREF)-1, TRUE, FALSE, header},
        {"header record", header, selected, FALSE, FALSE, header},
        {"the look's default", (COLORREF)-1, (COLORREF)-1, FALSE, FALSE, (COLORREF)-1},
    };
    for (const Case& c : cases) {
        LxGridCtrlTestAccess::ColorData(grid).headerColors.text = c.headerText;
        LxGridCtrlTestAccess::ColorData(grid).headerSelColors.text = c.selectedText;
        EXPECT_EQ(grid.GetHeaderTextColor(c.sel, c.outside, 0, nullptr), c.expected) << c.name;
    }
}

TEST_F(GridHeaderItem, WholeRowSelectionShowsHeaderSelectionOnlyWhenAllIsSelected)
{
    struct Case
    {
        const char* name;
        BOOL wholeRow, rowHeader, all;
        bool selected;
    };
    // Column 1 is reported as selected in all four cases, so only the flags decide. Under
    // whole-row selection that report is not enough: everything must be selected and the row
    // header must be on as well.
    const Case cases[] = {
        {"cell selection", FALSE, FALSE, FALSE, true},
        {"whole rows", TRUE, FALSE, FALSE, false},
        {"whole rows, all selected, no row header", TRUE, FALSE, TRUE, false},
        {"whole rows, all selected, row header", TRUE, TRUE, TRUE, true},
    };
    const COLORREF selectedFace = RGB(40, 90, 140);
    LxGridCtrlTestAccess::ColorData(grid).headerSelColors.fill = selectedFace;
    grid.selectedColumn = 1;
    for (const Case& c : cases) {
        grid.SetWholeRowSelection(c.wholeRow);
        grid.EnableRowHeader(c.rowHeader);
        grid.allSelected = c.all;
        TestSurface s(40, 20);
        grid.OnDrawHeaderItemFace(&s.Dc(), CRect(0, 0, 40, 20), 1);
        // The pixel in the middle of the 40 x 20 item is sampled, away from border lines at the
        // edges.
        EXPECT_EQ(s.Color(20, 10) == selectedFace, c.selected) << c.name;
    }
}

// The caption follows the same rule in any grid with whole-row selection, not only in the report.
TEST_F(GridHeaderItem, WholeRowSelectionShowsASelectedCaptionOnlyWhenAllIsSelected)
{
    struct Case {
        const char* name;
        BOOL wholeRow, rowHeader, all;
        bool selected;
    };
    const Case cases[] = {
        {"cell selection", FALSE, FALSE, FALSE, true},
        {"whole rows", TRUE, FALSE, FALSE, false},
        {"whole rows, all selected, no row header", TRUE, FALSE, TRUE, false},
        {"whole rows, all selected, row header", TRUE, TRUE, TRUE, true},
    };
    const COLORREF plainText = RGB(0, 0, 160), selectedText = RGB(200, 0, 0);
    LxGridCtrlTestAccess::ColorData(grid).headerColors.text = plainText;
    LxGridCtrlTestAccess::ColorData(grid).headerSelColors.text = selectedText;
    grid.selectedColumn = 1;
    const CRect item(0, 0, 100, 20);
    for (const Case& c : cases) {
        grid.SetWholeRowSelection(c.wholeRow);
        grid.EnableRowHeader(c.rowHeader);
        grid.allSelected = c.all;
        TestSurface s(100, 20, RGB(255, 255, 255));
        grid.GetColumnsInfo().DrawColumn(&s.Dc(), 1, item, 5, 5, FALSE, TRUE, FALSE);
        const int selectedPixels = Count(s, item, selectedText), plainPixels = Count(s, item, plainText);
        // Both colours are checked, so the caption must appear in exactly one of them; a caption
        // that was not drawn at all would fail too.
        EXPECT_EQ(selectedPixels > 0, c.selected) << c.name;
        EXPECT_EQ(plainPixels > 0, !c.selected) << c.name;
    }
}

TEST_F(GridHeaderItem, PrintedItemDrawsOnlyWhatLiesInsideThePageClip)
{
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), print = RGB(0, 0, 255);
    LxGridCtrlTestAccess::PrintText(grid) = print;
    DIRU_GRID_HEADER_PARAMS params;
    params.text = L"Subject of the message";
    params.column = 0;
    TestSurface s(140, 40, white);
    // The clip ends at x = 60, halfway through the item, so the same draw shows what is kept on
    // the left and what is dropped on the right.
    const CRect item(10, 5, 110, 30), clip(0, 0, 60, 40);
    grid.OnPrintHeaderItemEx(&s.Dc(), item, clip, &params);
    struct Case
    {
        const char* name;
        int x, y;
        COLORREF color;
    };
    // The border lines lie on the item's own coordinates, including right = 110 and bottom = 30,
    // which a filled CRect would leave out. Points at x 80 and 110 are past the clip and must stay
    // white.
    const Case cases[] = {
        {"top edge in the clip", 30, 5, black},   {"top edge past the clip", 80, 5, white},
        {"left edge", 10, 20, black},             {"right edge past the clip", 110, 20, white},
        {"bottom edge in the clip", 30, 30, black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.Color(c.x, c.y), c.color) << c.name;
    EXPECT_GT(Count(s, CRect(10, 6, 60, 30), print), 3);   // the caption in the print colour
    EXPECT_EQ(Count(s, CRect(60, 0, 140, 40), print), 0); // cut at the page clip
}
