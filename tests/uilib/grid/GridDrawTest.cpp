// Grid rows and items drawn in their states in the base look, and hit testing at item edges.
#include "GridFixture.h"

#include "tests/TestSurface.h"
#include "tests/uilib/TestColors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <cmath>
#include <vector>

namespace {

// Paints grid rows and items onto an off-screen surface and checks single pixels, and asks rows
// what lies under a point. The tests build a few rows, let AdjustLayout place them, set focus and
// selection, partly through LxGridCtrlTestAccess, and then paint. Item rectangles come from that
// layout, so sizes, columns and scroll offsets have to be set before it. The surface usually
// starts in this colour, so a pixel that still has it was not painted.
const COLORREF kBack = RGB(7, 7, 7);

// Fixes all row heights and the button width at 20, so that expected coordinates don't depend on
// the font. A surface for one row is therefore 22 high and one for two rows 42, which leaves room
// for the line under the last row.
class GridDraw : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        LxGridCtrlTestAccess::RowHeight(grid) = 20;
        LxGridCtrlTestAccess::PlainRowHeight(grid) = 20;
        LxGridCtrlTestAccess::GroupRowHeight(grid) = 20;
        LxGridCtrlTestAccess::ButtonWidth(grid) = 20;
    }

    // Paints a row the way the grid's list painter calls it: automatic group rows get their background and
    // caption, other rows their items; rows with sub-rows their expand box.
    void Paint(CDC& dc, CLxGridRow* row)
    {
        const CRect rect = row->GetRect();
        if (row->IsAutoGroup()) {
            row->OnFillBackground(&dc, rect);
            row->OnDrawCaption(&dc, row->GetCaptionRect(grid.GetRowIndent(row)));
        } else {
            row->OnDrawItems(&dc, rect);
        }
        // The expand box comes last, because the group row's background fill would otherwise cover
        // it.
        if (row->HasExpandButton())
            row->OnDrawExpandBox(&dc, row->GetExpandBoxRect(grid.GetRowIndent(row)));
    }

    void PaintAll(TestSurface& s)
    {
        // Row painting relies on the font already selected in the device context. The old one goes
        // back afterwards, so the grid's font isn't left selected in a surface that is about to go
        // away.
        CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
        for (int i = 0; i < grid.GetRowCount(); ++i)
            Paint(s.Dc(), grid.GetRow(i));
        s.Dc().SelectObject(old);
    }

    // Whether any pixel of the rectangle has the colour.
    static bool Contains(const TestSurface& s, const CRect& rect, COLORREF color)
    {
        // Right and bottom are left out, as usual for a CRect, so an empty rectangle contains no
        // colour.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (s.Color(x, y) == color)
                    return true;
        return false;
    }

    // A pixel of the cell's background: right part of the cell, away from the text.
    static CPoint Face(const CLxGridItem* item)
    {
        // Three pixels in from the right and top edges keep the point off the grid lines and the
        // selection's edge.
        const CRect r = item->GetRect();
        return CPoint(r.right - 3, r.top + 3);
    }
};

} // namespace

TEST_F(GridDraw, PlainRowKeepsTheBackgroundAndDrawsGridLines)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(3, 80);
    CLxGridRow* row = AddTextRow(0, 3);
    grid.AdjustLayout();
    TestSurface s(240, 22, kBack);
    PaintAll(s);
    // Item 1 of the 80-wide columns spans x 81 to 159 and y 0 to 19. Its lines lie on the right
    // and bottom coordinates themselves, x 160 and y 20, just outside the rectangle.
    const CRect r = row->GetItem(1)->GetRect();
    EXPECT_EQ(s.Color(Face(row->GetItem(1)).x, Face(row->GetItem(1)).y), kBack);
    EXPECT_EQ(s.Color(r.left + 5, r.bottom), GridPalette::hLine);
    EXPECT_EQ(s.Color(r.right, r.top + 5), GridPalette::vLine);
    EXPECT_TRUE(Contains(s, CRect(r.left, r.top, r.left + 30, r.bottom), RGB(0, 0, 0))); // the text
}

TEST_F(GridDraw, SelectedRowFollowsFocusAndKeepsTheFocusedCellPlain)
{
    grid.EnableRowHeader(TRUE);
    grid.SetWholeRowSelection(TRUE);
    grid.SetSingleSelection(TRUE); // the current row counts as selected with one range of whole rows
    AddColumns(3, 80);
    CLxGridRow* row = AddTextRow(0, 3);
    grid.AdjustLayout();
    // Focusing an item makes its row the current one, which selects the row here. Items 0 and 2
    // then show the two looks within one row: selected and focused.
    grid.SetFocusedCell(row, row->GetItem(2));
    struct Case
    {
        const char* name;
        BOOL focus, inFrame;
        COLORREF face, text;
    };
    // Focus decides first; only without it does the bar colour setting choose between bar and
    // button colours.
    const Case cases[] = {
        {"focused grid", TRUE, FALSE, GridPalette::highlight, GridPalette::highlightText},
        {"unfocused grid in a frame", FALSE, TRUE, GridPalette::barFace, GridPalette::barText},
        {"unfocused grid in a dialog", FALSE, FALSE, GridPalette::btnFace, GridPalette::btnText},
    };
    for (const Case& c : cases) {
        LxGridCtrlTestAccess::HasFocus(grid) = c.focus;
        grid.SetUseBarColors(c.inFrame);
        TestSurface s(240, 22, kBack);
        PaintAll(s);
        const CPoint face = Face(row->GetItem(0));
        EXPECT_EQ(s.Color(face.x, face.y), c.face) << c.name;
        // A selected cell keeps its topmost pixel for the grid line, and the selection colour
        // starts one pixel lower: line at y 0, fill from y 1.
        EXPECT_EQ(s.Color(face.x, row->GetItem(0)->GetRect().top), GridPalette::hLine) << c.name;
        EXPECT_EQ(s.Color(face.x, row->GetItem(0)->GetRect().top + 1), c.face) << c.name;
        EXPECT_TRUE(Contains(s, row->GetItem(0)->GetRect(), c.text)) << c.name;
        // The focused cell is filled with the window colour, not left unpainted, so the expected
        // value differs from kBack.
        const CPoint focused = Face(row->GetItem(2));
        EXPECT_EQ(s.Color(focused.x, focused.y), GridPalette::window) << c.name;
        if (c.focus)
            s.SavePng("selected_row");
    }
}

TEST_F(GridDraw, FocusedCellOfWholeRowSelectionIsFramedWhenSeveralRangesAreSelected)
{
    grid.EnableRowHeader(TRUE);
    grid.SetWholeRowSelection(TRUE);
    AddColumns(3, 80);
    CLxGridRow* row = AddTextRow(0, 3);
    AddTextRow(1, 3);
    grid.AdjustLayout();
    grid.SetFocusedCell(row, row->GetItem(2));
    const CRect cell = row->GetItem(2)->GetRect();
    for (int ranges = 1; ranges <= 2; ++ranges) {
        // Adds only the ranges still lacking: the first pass brings the list to one range, row 0,
        // and the second adds row 1. A range is given as left column, top row, right column,
        // bottom row.
        while (LxGridCtrlTestAccess::SelRanges(grid).GetCount() < ranges)
            LxGridCtrlTestAccess::SelRanges(grid).AddTail(new CLxGridRange(0, ranges - 1, 2, ranges - 1));
        TestSurface s(240, 44, kBack);
        PaintAll(s);
        // With one range the pixels at the cell's edge have the plain window colour; with two they
        // show the dark frame. The pixel three below the top has the window colour both times, so
        // the frame is thin and the cell's inside isn't filled.
        const COLORREF edge = ranges > 1 ? GridPalette::darkShadow : GridPalette::window;
        EXPECT_EQ(s.Color(cell.left + 30, cell.top + 1), edge) << ranges;
        EXPECT_EQ(s.Color(cell.left, cell.top + 8), edge) << ranges;
        EXPECT_EQ(s.Color(cell.left + 30, cell.top + 3), GridPalette::window) << ranges;
    }
}

TEST_F(GridDraw, AlternateRowsUseTheirColourRecords)
{
    grid.EnableRowHeader(TRUE);
    // Rows count from zero, so row 0 takes evenColors and row 1 oddColors. Only the odd record
    // gets a text colour, which is looked for in the odd row below.
    LxGridCtrlTestAccess::ColorData(grid).evenColors.fill = RGB(230, 240, 255);
    LxGridCtrlTestAccess::ColorData(grid).oddColors.fill = RGB(255, 240, 230);
    LxGridCtrlTestAccess::ColorData(grid).oddColors.text = RGB(200, 0, 0);
    AddColumns(2, 80);
    CLxGridRow* even = AddTextRow(0, 2);
    CLxGridRow* odd = AddTextRow(1, 2);
    grid.AdjustLayout();
    TestSurface s(160, 42, kBack);
    PaintAll(s);
    CPoint p = Face(even->GetItem(0));
    EXPECT_EQ(s.Color(p.x, p.y), RGB(230, 240, 255));
    p = Face(odd->GetItem(1));
    EXPECT_EQ(s.Color(p.x, p.y), RGB(255, 240, 230));
    EXPECT_TRUE(Contains(s, odd->GetItem(0)->GetRect(), RGB(200, 0, 0)));
    grid.SetAlternateRows(FALSE); // the records are then not used
    TestSurface plain(160, 42, kBack);
    PaintAll(plain);
    // The point p still lies in the odd row, so this pixel would have the odd fill if the records
    // were still used.
    EXPECT_EQ(plain.Color(p.x, p.y), kBack);
}

TEST_F(GridDraw, GroupRowDrawsCaptionAndExpandBox)
{
    AddColumns(2, 80);
    CLxGridRow* group = AddGroupWithOneRow(L"Inbox", 2);
    grid.AdjustLayout();
    TestSurface s(180, 42, kBack);
    PaintAll(s);
    const CRect box = group->GetExpandBoxRect(0);
    const CPoint centre = box.CenterPoint();
    // The box is drawn at most 9 scaled pixels wide, or narrower if its rectangle is. Without
    // scaling and with enough room half is 4, so the frame's left side is at centre - 4 and the
    // pixel at centre - 1 lies on the horizontal bar.
    const int half = std::min(g_globalUtils.ScaleByDPI(9), box.Width()) / 2;
    // This point is on the centre column, above the horizontal bar and inside the frame (centre -
    // 2 when half is 4). Only a plus has a stroke there, so its colour tells collapsed from
    // expanded.
    const CPoint verticalBar(centre.x, centre.y - half + 2);
    EXPECT_EQ(s.Color(centre.x - half, centre.y), GridPalette::btnText); // frame of the box
    EXPECT_EQ(s.Color(centre.x - half + 3, centre.y), GridPalette::barText); // the bar across
    EXPECT_EQ(s.Color(verticalBar.x, verticalBar.y), GridPalette::window); // expanded: a minus
    EXPECT_EQ(s.Color(group->GetRect().right - 3, group->GetRect().bottom - 2), GridPalette::window);
    EXPECT_TRUE(Contains(s, group->GetCaptionRect(0), GridPalette::windowText));

    LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
    // With no item given, the focus belongs to the group row itself and its caption takes the
    // highlight colours.
    grid.SetFocusedCell(group, nullptr);
    // Collapsing hides only the row below the group, so the box position worked out before still
    // holds for the second surface.
    group->Expand(FALSE);
    TestSurface selected(180, 42, kBack);
    PaintAll(selected);
    const CRect caption = group->GetCaptionRect(0);
    EXPECT_EQ(selected.Color(caption.right - 3, caption.top + 4), GridPalette::highlight);
    EXPECT_TRUE(Contains(selected, caption, GridPalette::highlightText));
    EXPECT_EQ(selected.Color(verticalBar.x, verticalBar.y), GridPalette::barText); // collapsed: a plus
    selected.SavePng("selected_group_row");
}

TEST_F(GridDraw, GroupCaptionTruncationDrivesTheTooltip)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(1, 400);
    auto* group = new CLxGridRow(CString(L"x"));
    group->SetFlags(CLxGridRow::FlagAutoGroup);
    grid.AddRow(group, FALSE);
    grid.AdjustLayout();
    TestSurface s(400, 22, kBack);
    // The same font has to be selected for measuring and drawing, or the exact fit computed below
    // would be off.
    CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
    const CString name = group->GetName();
    // The narrowest caption that still fits is the text plus a scaled margin of 3 on both sides. A
    // 40-pixel name without scaling needs 46 pixels; at 45 it counts as truncated.
    const int width = s.Dc().GetTextExtent(name).cx + 2 * g_globalUtils.ScaleByDPI(3);
    CRect rect(0, 0, width, 20);
    group->OnDrawCaption(&s.Dc(), rect);
    EXPECT_FALSE(group->IsNameTruncated());
    EXPECT_TRUE(group->GetToolTipText().IsEmpty());
    rect.right--;
    // Drawing is what updates the truncation state: rect is a local variable, so the row learns
    // the new width only through this call. The tooltip follows that state, empty before and the
    // full name now.
    group->OnDrawCaption(&s.Dc(), rect);
    EXPECT_TRUE(group->IsNameTruncated());
    EXPECT_EQ(group->GetToolTipText(), name);
    s.Dc().SelectObject(old);
}

TEST_F(GridDraw, LongTextIsTruncatedAndGetsATooltip)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(2, 60);
    CLxGridRow* row = AddTextRow(0, 2);
    row->GetItem(0)->SetValue(COleVariant(CString(L'w', 5000)), FALSE);
    grid.AdjustLayout();
    TestSurface s(120, 22, kBack);
    PaintAll(s);
    EXPECT_TRUE(row->GetItem(0)->IsValueTruncated());
    // The tooltip holds the whole value, not the shortened text that was drawn.
    EXPECT_EQ(row->GetItem(0)->GetValueTooltip().GetLength(), 5000);
    EXPECT_FALSE(row->GetItem(1)->IsValueTruncated());
    EXPECT_TRUE(row->GetItem(1)->GetValueTooltip().IsEmpty());
    // The long text stays inside its cell: the neighbour's face is untouched.
    EXPECT_EQ(s.Color(Face(row->GetItem(1)).x, Face(row->GetItem(1)).y), kBack);
}

TEST_F(GridDraw, DataBarAndColourScale)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(5, 40);
    CLxGridRow* row = AddTextRow(0, 5);
    // These are the colour scale values of the five cells. Cell 0 has none, since -1 switches an
    // indicator off, and shows a data bar instead.
    const int scales[5] = {-1, 50, 120, 100, -5};
    for (int c = 0; c < 5; ++c) {
        // Empty values keep text away from the pixels that are sampled.
        row->GetItem(c)->SetValue(COleVariant(L""), FALSE);
        row->GetItem(c)->SetIndicators(c == 0 ? 1 : -1, scales[c], -1);
    }
    grid.AdjustLayout();
    TestSurface s(200, 22, kBack);
    PaintAll(s);
    const CRect bar = row->GetItem(0)->GetRect();
    EXPECT_EQ(s.Color(bar.left + 1, bar.top + 5), RGB(156, 187, 243)); // a one-pixel bar is its frame
    EXPECT_EQ(s.Color(bar.left + 3, bar.top + 5), kBack);
    auto face = [&](int c) { return s.Color(Face(row->GetItem(c)).x, Face(row->GetItem(c)).y); };
    EXPECT_EQ(face(1), RGB(255, 235, 132)); // 50: the middle colour
    // The end colour isn't written out: the cell for 120 has to look like the one for 100, which
    // in turn differs from both the background and the middle colour.
    EXPECT_EQ(face(2), face(3));            // 120 counts as 100
    EXPECT_NE(face(3), kBack);
    EXPECT_NE(face(3), face(1));
    EXPECT_EQ(face(4), kBack);              // negative: nothing
}

// Compares no pixels; it paints a group with a plain, a selected and a data bar row for looking
// at, and fails only if the picture can't be saved. The 82-pixel height holds four rows of 20 and
// the last line.
TEST_F(GridDraw, RowsInTheirStatesPicture)
{
    AddColumns(3, 90);
    grid.SetWholeRowSelection(TRUE);
    LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
    auto* group = new CLxGridRow(CString(L"Group row"));
    group->SetFlags(CLxGridRow::FlagAutoGroup);
    grid.AddRow(group, FALSE);
    CLxGridRow* plain = grid.CreateRow(3);
    CLxGridRow* selected = grid.CreateRow(3);
    CLxGridRow* bars = grid.CreateRow(3);
    group->AddSubItem(plain, FALSE);
    group->AddSubItem(selected, FALSE);
    group->AddSubItem(bars, FALSE);
    const wchar_t* texts[3][3] = {{L"Plain", L"row", L"text"}, {L"Selected", L"row", L"focused cell"},
                                  {L"Data bar", L"scale", L"a text too long for its cell"}};
    CLxGridRow* rows[3] = {plain, selected, bars};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rows[r]->GetItem(c)->SetValue(COleVariant(texts[r][c]), FALSE);
    bars->GetItem(0)->SetIndicators(60, -1, -1);
    bars->GetItem(1)->SetIndicators(-1, 30, -1);
    grid.AdjustLayout();
    // The selected row's last cell has the focus, so the picture shows highlighted cells beside a
    // focused one.
    grid.SetFocusedCell(selected, selected->GetItem(2));
    TestSurface s(300, 82, GridPalette::window);
    PaintAll(s);
    EXPECT_TRUE(s.SavePng("rows_in_states"));
}

TEST_F(GridDraw, HitTestAtItemEdges)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(3, 80);
    CLxGridRow* row = AddTextRow(0, 3);
    grid.AdjustLayout();
    // The coordinates in the table below depend on this rectangle, so the test stops here if the
    // layout differs.
    ASSERT_EQ(row->GetItem(0)->GetRect(), CRect(1, 0, 80, 20));
    struct Case
    {
        int x, y;
        bool inRow;
        int column, hit;
    };
    // An item's right edge counts as part of it, unlike with CRect::PtInRect: x 80 still hits item
    // 0, and item 1 starts at 81. The row's own right and bottom edges don't count, so x 240 and y
    // 20 miss it.
    const Case cases[] = {
        {0, 5, true, -1, 1},   // the row left of its first item
        {1, 5, true, 0, 2},    // first pixel of the item
        {80, 5, true, 0, 2},   // the right edge counts in
        {81, 5, true, 1, 2},   // next item's first pixel
        {160, 0, true, 1, 2},  // top edge
        {161, 19, true, 2, 2}, // last row pixel
        {239, 5, true, 2, 2},
        {240, 5, false, -7, -7}, // beyond the row
        {50, 20, false, -7, -7}, // the bottom edge belongs to the next row
    };
    for (const Case& c : cases) {
        // HitTest leaves both values alone when the point misses the row; -7 is no valid answer
        // and shows that nothing was written.
        int column = -7, hit = -7;
        CLxGridItem* item = nullptr;
        CLxGridRow* answer = row->HitTest(CPoint(c.x, c.y), column, item, &hit);
        EXPECT_EQ(answer != nullptr, c.inRow) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
        // A hit left of the first item reports column -1 and no item.
        EXPECT_EQ(item, c.column >= 0 ? row->GetItem(c.column) : nullptr) << c.x << "," << c.y;
    }
}

TEST_F(GridDraw, HitTestFindsExpandAndCheckBoxes)
{
    AddColumns(2, 80); // no row header: the tree column is indented by one level (20)
    CLxGridRow* group = grid.CreateGroupRow(L"G");
    grid.AddRow(group, FALSE);
    group->AddSubItem(grid.CreateRow(2), FALSE);
    grid.AdjustLayout();
    int column = 0, hit = -1;
    CLxGridItem* item = nullptr;
    // Column starts at 0, so the -1 checked below must have been written by HitTest: the expand
    // box belongs to no column.
    ASSERT_EQ(group->HitTest(CPoint(5, 5), column, item, &hit), group);
    EXPECT_EQ(hit, CLxGridRow::HitExpandBox);
    EXPECT_EQ(column, -1);

    grid.SetFixedGroupCaptions(TRUE); // the box stays while the first column scrolls away
    // 90 pixels are more than the 80-wide first column, so that column is scrolled out completely.
    LxGridCtrlTestAccess::HorzScrollOffset(grid) = 90;
    grid.AdjustLayout();
    hit = -1;
    ASSERT_EQ(group->HitTest(CPoint(15, 5), column, item, &hit), group);
    EXPECT_NE(hit, CLxGridRow::HitExpandBox);
    // Both settings are undone before the check box part, which expects rectangles of an
    // unscrolled grid.
    grid.SetFixedGroupCaptions(FALSE);
    LxGridCtrlTestAccess::HorzScrollOffset(grid) = 0;

    grid.EnableRowCheckBoxes(TRUE);
    grid.AdjustLayout();
    CLxGridRow* child = group->GetSubItem(0);
    const CRect check = child->GetCheckBoxRect(grid.GetRowIndent(child));
    EXPECT_EQ(check.left, child->GetRect().left + 20 + 20); // one level, then the expand room
    ASSERT_EQ(child->HitTest(CPoint(check.left + 2, child->GetRect().top + 5), column, item, &hit), child);
    EXPECT_EQ(hit, CLxGridRow::HitCheckBox);
}

TEST_F(GridDraw, ButtonOnlyOnTheCurrentCellOfAnEditableGrid)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(2, 80);
    CLxGridRow* row = AddTextRow(0, 2);
    grid.AdjustLayout();
    int range = 0; // any non-null range marks a cell selected
    // Both cells carry the button flag and both get a range below, so only being the current cell
    // makes the difference between them.
    for (int c = 0; c < 2; ++c)
        row->GetItem(c)->SetFlagsValue(CLxGridItem::FlagButton | CLxGridItem::FlagVCenter);
    grid.SetFocusedCell(row, row->GetItem(1));
    row->GetItem(0)->SetSelectedRange(&range);
    row->GetItem(1)->SetSelectedRange(&range);
    EXPECT_TRUE(row->GetItem(0)->GetButtonRect().IsRectEmpty());
    const CRect cell = row->GetItem(1)->GetRect();
    // The button starts 17 pixels before the cell's right edge and one below its top: for a cell
    // from y 0 to 20 with its right edge at 160 it is (143, 1, 160, 20).
    EXPECT_EQ(row->GetItem(1)->GetButtonRect(), CRect(cell.right - 20 + 3, cell.top + 1, cell.right, cell.bottom));
    grid.SetReadOnly(TRUE);
    // The range is set once more after SetReadOnly, so the empty rectangle comes from the
    // read-only state and not from a lost selection.
    row->GetItem(1)->SetSelectedRange(&range);
    EXPECT_TRUE(row->GetItem(1)->GetButtonRect().IsRectEmpty());
}

TEST_F(GridDraw, EllipsisButtonIsFlatUntilPressedInTheBaseLook)
{
    // A colour unlike the others put here for the bar highlight, so the button's lower right edge
    // can be recognised when pressed.
    const COLORREF barHighlight = RGB(250, 0, 250);
    SetTestColors({{&GlobalUiData::barHighlightColor, barHighlight}});
    grid.EnableRowHeader(TRUE);
    AddColumns(2, 80);
    CLxGridRow* row = AddTextRow(0, 2);
    grid.AdjustLayout();
    CLxGridItem* item = row->GetItem(1);
    item->SetFlagsValue(CLxGridItem::FlagButton | CLxGridItem::FlagVCenter);
    grid.SetFocusedCell(row, item);
    int range = 0;
    item->SetSelectedRange(&range);
    const CRect b = item->GetButtonRect();
    ASSERT_FALSE(b.IsRectEmpty());
    // An unpressed button has edges in its own face colour and so looks flat, with either face.
    // Pressed, it turns dark at the top left and light at the bottom right, which makes it look
    // sunken.
    const struct {
        BOOL pressed, barFace;
        COLORREF face, topLeft, bottomRight;
    } cases[] = {
        {FALSE, FALSE, GridPalette::btnFace, GridPalette::btnFace, GridPalette::btnFace},
        {FALSE, TRUE, GridPalette::barFace, GridPalette::barFace, GridPalette::barFace},
        {TRUE, FALSE, GridPalette::btnFace, GridPalette::barShadow, barHighlight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " bar face " << c.barFace);
        item->SetButtonPressed(c.pressed);
        grid.SetUseBarColors(c.barFace);
        TestSurface s(240, 22, kBack);
        PaintAll(s);
        const int midY = (b.top + b.bottom) / 2;
        // The edges are one pixel wide: left and top lie on the rectangle's own coordinates, right
        // and bottom one pixel inside them, and the pixel at (left + 1, top + 1) already shows the
        // face.
        EXPECT_EQ(s.Color(b.left, midY), c.topLeft);
        EXPECT_EQ(s.Color(b.left + 2, b.top), c.topLeft);
        EXPECT_EQ(s.Color(b.right - 1, midY), c.bottomRight);
        EXPECT_EQ(s.Color(b.left + 2, b.bottom - 1), c.bottomRight);
        EXPECT_EQ(s.Color(b.left + 1, b.top + 1), c.face);
        EXPECT_TRUE(Contains(s, b, GridPalette::barText)); // the "..."
    }
}

TEST_F(GridDraw, SingleVisibleColumnHighlightsOnlyTheTextWhenNoLayoutOptionIsOn)
{
    // fill option three, whole-row selection, selection border; text only when all three are off
    const struct {
        BOOL fillThree, wholeRow, border, textOnly;
    } cases[] = {
        {TRUE, FALSE, TRUE, FALSE},  {FALSE, TRUE, FALSE, FALSE}, {FALSE, FALSE, TRUE, FALSE},
        {TRUE, FALSE, FALSE, FALSE}, {FALSE, FALSE, FALSE, TRUE},
    };
    grid.EnableRowHeader(TRUE);
    LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
    AddColumns(1, 200);
    CLxGridRow* row = AddTextRow(0, 1);
    CLxGridRow* other = AddTextRow(1, 1);
    grid.AdjustLayout();
    // The focus sits on the other row, so the tested cell is drawn as selected and not with the
    // plain look of a focused cell.
    grid.SetFocusedCell(other, nullptr);
    int range = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fillThree << c.wholeRow << c.border);
        LxGridCtrlTestAccess::SelFillOptionThree(grid) = c.fillThree;
        LxGridCtrlTestAccess::SelectionBorder(grid) = c.border;
        grid.SetWholeRowSelection(c.wholeRow);
        row->SetSelected(TRUE);
        row->GetItem(0)->SetSelectedRange(&range);
        TestSurface s(200, 42, kBack);
        PaintAll(s);
        const CRect cell = row->GetItem(0)->GetRect();
        // The start of the cell is highlighted in all cases, since the text is there. The test
        // starts one pixel down to leave out the line at the top.
        EXPECT_TRUE(Contains(s, CRect(cell.left, cell.top + 1, cell.left + 30, cell.bottom), GridPalette::highlight));
        // The short text ends well before the right end of the 200-pixel column, so a pixel there
        // tells a filled cell from highlighted text alone.
        if (c.textOnly)
            EXPECT_EQ(s.Color(cell.right - 5, cell.top + 5), kBack);
        else
            EXPECT_EQ(s.Color(cell.right - 5, cell.top + 5), GridPalette::highlight);
    }
}

TEST_F(GridDraw, RowStateMarksCellsSelectedOnlyWithSingleWholeRowSelection)
{
    // The cases form pairs with equal marks: the first and third have only the row marked, the
    // second and fourth only the cells in a range. Switching single selection turns the result
    // round in both pairs.
    const struct {
        BOOL single, rowMarked, inRange, highlighted;
    } cases[] = {
        {FALSE, TRUE, FALSE, FALSE}, // several ranges: the row's mark alone does not select
        {FALSE, FALSE, TRUE, TRUE},
        {TRUE, TRUE, FALSE, TRUE}, // one range of whole rows: the row's state decides
        {TRUE, FALSE, TRUE, FALSE},
    };
    grid.EnableRowHeader(TRUE);
    grid.SetWholeRowSelection(TRUE);
    LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
    AddColumns(2, 80);
    CLxGridRow* row = AddTextRow(0, 2);
    CLxGridRow* other = AddTextRow(1, 2);
    grid.AdjustLayout();
    grid.SetFocusedCell(other, nullptr);
    int range = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.single << c.rowMarked << c.inRange);
        grid.SetSingleSelection(c.single);
        row->SetSelected(c.rowMarked);
        for (int i = 0; i < 2; ++i)
            row->GetItem(i)->SetSelectedRange(c.inRange ? &range : nullptr);
        TestSurface s(200, 42, kBack);
        PaintAll(s);
        for (int i = 0; i < 2; ++i) {
            const CPoint face = Face(row->GetItem(i));
            // Compares two yes-or-no answers, so a cell highlighted without reason fails just like
            // a missing highlight.
            EXPECT_EQ(s.Color(face.x, face.y) == GridPalette::highlight, c.highlighted == TRUE) << i;
        }
    }
}

TEST_F(GridDraw, SelectedCellReachesOnePixelFurtherOnlyInAFocusedWholeRowGrid)
{
    const struct {
        BOOL focus, wholeRow, grows;
    } cases[] = {{TRUE, TRUE, TRUE}, {FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE}, {FALSE, FALSE, FALSE}};
    grid.EnableRowHeader(TRUE);
    AddColumns(2, 80);
    CLxGridRow* row = AddTextRow(0, 2);
    CLxGridRow* other = AddTextRow(1, 2);
    grid.AdjustLayout();
    grid.SetFocusedCell(other, nullptr);
    int range = 0;
    row->SetSelected(TRUE);
    CLxGridItem* item = row->GetItem(0);
    item->SetSelectedRange(&range);
    const CRect cell = item->GetRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focus << c.wholeRow);
        LxGridCtrlTestAccess::HasFocus(grid) = c.focus;
        grid.SetWholeRowSelection(c.wholeRow);
        TestSurface s(200, 42, kBack);
        // Only this item's background is painted, so neither the neighbouring item nor a grid line
        // can cover the pixel at cell.right.
        item->OnFillBackground(&s.Dc(), cell);
        // The selection colour changes with the focus, so it is read from inside the cell. The
        // check against kBack makes sure there was a fill; otherwise two untouched pixels would
        // pass for growth.
        const COLORREF selection = s.Color(cell.right - 1, cell.top + 5);
        EXPECT_NE(selection, kBack);
        EXPECT_EQ(s.Color(cell.right, cell.top + 5) == selection, c.grows == TRUE);
    }
}

TEST_F(GridDraw, FrozenColumnsClipScrolledItems)
{
    grid.EnableRowHeader(TRUE);
    AddColumns(4, 50);
    grid.GetColumnsInfo().SetFrozenColumnCount(2);
    CLxGridRow* row = AddTextRow(0, 4);
    // Column 2 begins at 100 and moves 30 to the left. Its part below x 100 then lies under the
    // two frozen columns, while x 110 is in the part still visible, which ends at 120.
    LxGridCtrlTestAccess::HorzScrollOffset(grid) = 30;
    grid.AdjustLayout();
    ASSERT_EQ(grid.GetColumnsInfo().GetFrozenWidth(), 100);
    const CRect third = row->GetItem(2)->GetRect();
    ASSERT_LT(third.left, 100); // scrolled under the frozen columns
    row->GetItem(2)->SetColors(RGB(200, 10, 10), (COLORREF)-1);
    TestSurface s(200, 22, kBack);
    PaintAll(s);
    EXPECT_NE(s.Color(third.left + 2, 5), RGB(200, 10, 10)); // under the frozen area: not drawn there
    EXPECT_EQ(s.Color(110, 5), RGB(200, 10, 10));          // right of the frozen edge
    int column = -1;
    CLxGridItem* item = nullptr;
    EXPECT_EQ(row->HitTest(CPoint(third.left + 2, 5), column, item), row);
    // The row still answers for a covered point, but the frozen column on top wins over the
    // scrolled item beneath it.
    EXPECT_NE(column, 2); // a point under the frozen area hits a frozen column
}

// With frozen columns scrolled, a row's caption fill and focus frame move with the row; only a group row with fixed
// captions keeps them where the unscrolled row would be.
TEST_F(GridDraw, FocusFrameAndCaptionFillStayOnlyForFixedGroupCaptions)
{
    AddColumns(3, 50);
    grid.GetColumnsInfo().SetFrozenColumnCount(1);
    CLxGridRow* group = AddGroupWithOneRow(L"Inbox", 3);
    CLxGridRow* plain = AddTextRow(0, 3);
    grid.SetWholeRowSelection(TRUE);
    const int offset = 30;
    struct Case {
        const char* name;
        CLxGridRow* row;
        BOOL fixedCaptions;
        bool kept; // drawn as if not scrolled
    } cases[] = {
        {"item row", plain, FALSE, false},
        {"item row, fixed group captions", plain, TRUE, false},
        {"group row", group, FALSE, false},
        {"group row, fixed group captions", group, TRUE, true},
    };
    for (const Case& c : cases) {
        grid.SetFixedGroupCaptions(c.fixedCaptions);
        LxGridCtrlTestAccess::HorzScrollOffset(grid) = offset;
        grid.AdjustLayout();
        grid.SetFocusedCell(c.row, nullptr);
        const CRect rect = c.row->GetRect();
        ASSERT_EQ(rect.left, -offset) << c.name;
        // Twice the offset past the row's end leaves room for the kept case, where the frame's
        // right side moves 30 pixels to the right.
        const int width = rect.right + 2 * offset;
        // OnDrawRow is called directly here, so the list area and paint clip are set by hand,
        // after the layout and wide enough for the whole surface.
        LxGridCtrlTestAccess::ListRect(grid) = CRect(0, 0, width, 100);
        LxGridCtrlTestAccess::PaintClip(grid) = CRect(0, 0, width, 100);
        // The frame is what the focus-frame setting adds to the painted row.
        LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
        TestSurface unfocused(width, 60, kBack), focused(width, 60, kBack);
        for (TestSurface* s : {&unfocused, &focused}) {
            grid.EnableFocusFrame(s == &focused);
            CFont* old = s->Dc().SelectObject(grid.GetDefaultFont());
            grid.OnDrawRow(&s->Dc(), c.row);
            s->Dc().SelectObject(old);
        }
        std::vector<int> sides; // columns where the frame's left and right sides were drawn
        // Collects each x where the two pictures differ. The rows near the frame's top and bottom
        // are left out, because its horizontal sides would otherwise make nearly every x count;
        // one differing pixel is enough for a column.
        for (int x = 0; x < width; ++x)
            for (int y = rect.top + 4; y < rect.bottom - 3; ++y)
                if (unfocused.Color(x, y) != focused.Color(x, y)) {
                    sides.push_back(x);
                    break;
                }
        const int shift = c.kept ? offset : 0;
        std::vector<int> expected;
        // A row that moved has its left side at -30, outside the surface, so only right - 1 is
        // expected. A kept one shows both sides, at 0 and at right + 29.
        if (rect.left + shift >= 0)
            expected.push_back(rect.left + shift);
        expected.push_back(rect.right - 1 + shift);
        EXPECT_EQ(sides, expected) << c.name;
        if (c.row != group)
            continue;
        // The caption band of the group row when another row has the focus: past the row's end only when kept.
        grid.SetFocusedCell(plain, nullptr);
        TestSurface band(width, 60, kBack);
        CFont* old = band.Dc().SelectObject(grid.GetDefaultFont());
        grid.OnDrawRow(&band.Dc(), group);
        band.Dc().SelectObject(old);
        // Samples 15 pixels before and 15 after the scrolled row's end. The first is filled in
        // both group cases, the second only where the caption stays in its unscrolled place.
        EXPECT_NE(band.Color(rect.right - offset / 2, rect.CenterPoint().y), kBack) << c.name;
        EXPECT_EQ(band.Color(rect.right + offset / 2, rect.CenterPoint().y) != kBack, c.kept) << c.name;
    }
}

TEST_F(GridDraw, NarrowExpandBoxKeepsItsWidth)
{
    CLxGridRow* group = AddGroupWithOneRow(L"G", 0);
    TestSurface s(20, 20, kBack);
    // The rectangle is only 7 pixels wide, less than the usual 9. The scan below looks for the
    // frame colour along y 10, halfway down, and the span found may not be wider than the
    // rectangle or start left of it.
    group->OnDrawExpandBox(&s.Dc(), CRect(2, 2, 9, 18));
    int left = 20, right = -1;
    for (int x = 0; x < 20; ++x)
        if (s.Color(x, 10) == GridPalette::btnText) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_LE(right - left + 1, 7);
    EXPECT_GE(left, 2);
}

TEST_F(GridDraw, PrintedCellsOfAReportHaveNoFrame)
{
    TestSurface s(100, 40, kBack);
    // The application's message list is a report with the preview style off: it prints no frames either.
    for (BOOL style : {FALSE, TRUE}) {
        CLxReportCtrl report;
        report.EnableReportStyle(style);
        LxGridCtrlTestAccess::PrintClipRect(report) = CRect(0, 0, 100, 40);
        CLxGridRow* row = report.CreateRow(1);
        report.AddRow(row, FALSE);
        // The pixel checked next, (30, 10), lies on the top edge of this frame.
        row->GetItem(0)->OnDrawCellFrame(&s.Dc(), 10, 10, 60, 30);
        EXPECT_EQ(s.Color(30, 10), kBack) << "style " << style;
        EXPECT_FALSE(report.IsEditable());
    }
    // The plain grid comes last because all cases share one surface and its frame stays there. It
    // also proves that the sampled pixel is one that a drawn frame covers.
    LxGridCtrlTestAccess::PrintClipRect(grid) = CRect(0, 0, 100, 40);
    CLxGridRow* gridRow = AddTextRow(0, 1);
    gridRow->GetItem(0)->OnDrawCellFrame(&s.Dc(), 10, 10, 60, 30);
    EXPECT_EQ(s.Color(30, 10), RGB(0, 0, 0));
    EXPECT_TRUE(grid.IsEditable());
}

TEST_F(GridDraw, IconSetIndexStaysInsideTheSet)
{
    struct Case
    {
        int count, value;
        BOOL reverse;
        int index;
    };
    // The results agree with count * value / 100 rounded down, but at most count - 1: 8 icons at
    // 50 give 4, at 99 give 7, and at 100 give 7 rather than 8. Reversed, the index counts from
    // the other end, so 100 gives 0.
    const Case cases[] = {
        {8, 100, FALSE, 7}, {8, 0, FALSE, 0}, {8, 50, FALSE, 4}, {8, 99, FALSE, 7},
        {3, 34, FALSE, 1},  {8, 100, TRUE, 0}, {8, 0, TRUE, 7},   {1, 100, FALSE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLxGridItem::IconSetIndex(c.count, c.value, c.reverse), c.index)
            << c.count << " icons, value " << c.value << (c.reverse ? ", reversed" : "");
}

TEST_F(GridDraw, RowMarkerPointsTheOtherWayInARightToLeftGrid)
{
    CLxGridRow* row = AddTextRow(0, 1);
    // The row is captured by reference, so after row is assigned again below, the same lambda
    // draws the new one.
    auto draw = [&](TestSurface& s) { row->OnDrawRowMarker(&s.Dc(), CRect(0, 0, 20, 20)); };
    TestSurface ltr(20, 20, GridPalette::window);
    draw(ltr);
    // The window exists only to give the grid the right-to-left layout style; the marker is still
    // drawn onto an off-screen surface of the same size.
    ASSERT_TRUE(grid.CreateEx(WS_EX_LAYOUTRTL, L"Static", L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    TestSurface rtl(20, 20, GridPalette::window);
    draw(rtl);
    grid.DestroyWindow();
    int drawn = 0, mirrored = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            drawn += ltr.Color(x, y) != GridPalette::window;
            mirrored += ltr.Color(x, y) != rtl.Color(x, y);
        }
    // Without this check two blank pictures would be told apart only by the next one. That one
    // counts differing pixels and doesn't ask for an exact mirror image.
    EXPECT_GT(drawn, 0);
    EXPECT_GT(mirrored, 0);
    row = AddTextRow(0, 1);  // the window took its rows with it
    LxGridCtrlTestAccess::Printing(grid) = TRUE; // nothing while printing
    TestSurface printed(20, 20, GridPalette::window);
    draw(printed);
    EXPECT_EQ(printed.Color(10, 10), GridPalette::window);
    ltr.SavePng("row_marker");
}

TEST_F(GridDraw, ZoomedIconSetIndicatorGrowsWithTheScale)
{
    // The indicator images are loaded explicitly, and the test stops if there are none, since the
    // sizes below come from them.
    LxGridCtrlTestAccess::LoadIndicatorImages(grid);
    ASSERT_GT(grid.GetIndicatorImages().GetCount(), 0);
    const CSize image = grid.GetIndicatorImages().GetImageSize();
    AddColumns(1, 120);
    CLxGridRow* row = AddTextRow(0, 1);
    CLxGridItem* item = row->GetItem(0);
    item->SetIndicators(-1, -1, 0);
    const int margin = g_globalUtils.ScaleByDPI(3);
    // The range has to include 2.0 before SetScale is called; the check on GetScale confirms that
    // the wanted scale was really taken.
    grid.SetScaleRange(1.0, 2.0);
    for (double scale : {1.0, 2.0}) {
        grid.SetScale(scale, FALSE);
        ASSERT_EQ(grid.GetScale(), scale);
        const auto grown = [scale](int n) { return static_cast<int>(std::ceil(n * scale)); };
        TestSurface s(120, 60, kBack);
        CRect rect(0, 0, 120, 60);
        item->OnDrawIndicator(&s.Dc(), rect);
        // Drawing moves rect.left past the icon, so text can follow it. For a 16-pixel image and a
        // margin of 3 that is 19 at scale 1 and 6 + 32 = 38 at scale 2.
        EXPECT_EQ(rect.left, grown(margin) + grown(image.cx)) << scale;
        // The low (red) lamp covers its scaled box: its last quarter is still red.
        int red = 0;
        // Looks only at the last quarter of the icon's box, which an unscaled icon at the left of
        // a doubled box wouldn't reach. Red is judged by limits, as stretching can blend the
        // colours.
        for (int y = 0; y < 60; ++y)
            for (int x = rect.left - grown(image.cx) / 4; x < rect.left; ++x) {
                const COLORREF p = s.Color(x, y);
                red += GetRValue(p) > 180 && GetGValue(p) < 80 && GetBValue(p) < 80 ? 1 : 0;
            }
        EXPECT_GT(red, 0) << scale;
    }
}

TEST_F(GridDraw, RowEditorColoursComeFromTheFirstItemWithoutGridBrushes)
{
    AddColumns(2, 80);
    CLxGridRow* row = AddTextRow(0, 2);
    // The expected answers hold only while the grid has no background brush of its own, so this is
    // checked first.
    ASSERT_EQ(nullptr, grid.GetBackgroundBrush()->GetSafeHandle());
    TestSurface s(10, 10, kBack);
    // An enabled first item leaves the default colours; a disabled one keeps a window-coloured editor.
    EXPECT_EQ(nullptr, row->GetColorInfo(&s.Dc(), 0));
    row->GetItem(0)->Enable(FALSE);
    // The disabled item yields both parts of an editor's look: the returned brush for its area and
    // the background colour set in the device context for its text.
    EXPECT_EQ(static_cast<HBRUSH>(g_globalUiData.brWindow.GetSafeHandle()), row->GetColorInfo(&s.Dc(), 0));
    EXPECT_EQ(g_globalUiData.windowColor, s.Dc().GetBkColor());
}
