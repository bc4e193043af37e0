// The grid's paint pass through a real window: header, rows, selection, grid lines and the empty-list message.
#include "GridPaintFixture.h"

TEST_F(GridPaint, HeaderFaceComesFromTheLookUnlessTheColourSetHasOne)
{
    struct Case
    {
        const char* name;
        COLORREF headerFill, face, rightEdge;
    };
    // A colour set header record paints the cells itself: the look is not asked for the raised edge.
    const Case cases[] = {
        {"base look", (COLORREF)-1, GridPalette::btnFace, GridPalette::darkShadow},
        {"colour set", RGB(10, 200, 200), RGB(10, 200, 200), RGB(10, 200, 200)},
    };
    Fill(2);
    for (const Case& c : cases) {
        LxGridCtrlTestAccess::ColorData(grid).headerColors.fill = c.headerFill;
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        const CRect item = HeaderItem(1);
        ASSERT_FALSE(item.IsRectEmpty()) << c.name;
        EXPECT_EQ(s.Color(item.right - 4, item.CenterPoint().y), c.face) << c.name;
        EXPECT_EQ(s.Color(item.right - 1, item.CenterPoint().y), c.rightEdge) << c.name;
        EXPECT_TRUE(Contains(s, CRect(item.left, item.top, item.left + 50, item.bottom), GridPalette::windowText))
            << c.name; // the caption
        EXPECT_EQ(s.Color(295, item.CenterPoint().y), c.face) << c.name; // the filler after the last column
    }
}

TEST_F(GridPaint, RowsShowTextSelectionAndGridLines)
{
    grid.SetWholeRowSelection(TRUE);
    grid.SetSingleSelection(TRUE); // the current row counts as selected
    Fill(3);
    CLxGridRow* plain = grid.GetRow(0);
    CLxGridRow* selected = grid.GetRow(1);
    LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
    grid.SetFocusedCell(selected, selected->GetItem(2));
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    s.SavePng("grid_paint_small");

    const CRect cell = plain->GetItem(1)->GetRect();
    EXPECT_EQ(s.Color(cell.right - 4, cell.top + 4), GridPalette::window); // the grid background
    EXPECT_TRUE(Contains(s, CRect(cell.left, cell.top, cell.left + 30, cell.bottom), GridPalette::windowText));
    const CRect sel = selected->GetItem(0)->GetRect();
    EXPECT_EQ(s.Color(sel.right - 4, sel.top + 4), GridPalette::highlight);
    EXPECT_TRUE(Contains(s, sel, GridPalette::highlightText));
    EXPECT_EQ(s.Color(cell.left + 40, cell.bottom), GridPalette::hLine);
    EXPECT_EQ(s.Color(cell.right, cell.top + 8), GridPalette::vLine);
    const CRect list = grid.GetListArea();
    const int below = grid.GetRow(2)->GetRect().bottom + 4;
    ASSERT_LT(below, list.bottom);
    EXPECT_EQ(s.Color(list.left + 40, below), GridPalette::window); // no rows: background only
}

TEST_F(GridPaint, GridLinesComeFromTheListWhenNotLeftToTheCells)
{
    struct Case
    {
        const char* name;
        BOOL lines, toCells, itemBorders;
        bool drawn;
    };
    const Case cases[] = {
        {"cells draw them", TRUE, TRUE, TRUE, true},
        {"list and rows draw them", TRUE, FALSE, FALSE, true},
        {"left to cells that draw none", TRUE, TRUE, FALSE, false},
        {"switched off", FALSE, FALSE, FALSE, false},
    };
    Fill(2);
    const CRect cell = grid.GetRow(0)->GetItem(0)->GetRect();
    for (const Case& c : cases) {
        grid.EnableGridLines(c.lines);
        grid.SetGridLinesToCells(c.toCells);
        grid.EnableItemBorders(c.itemBorders);
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        EXPECT_EQ(s.Color(cell.left + 50, cell.bottom) == GridPalette::hLine, c.drawn) << c.name;
        EXPECT_EQ(VLineAt(s, HeaderItem(1).right, cell.top + 8), c.drawn) << c.name;
    }
}

// An automatic group row is drawn as a caption; the line under it is a grid line like the others, so it comes
// from the row painter only when grid lines are shown and not left to the cells (cells without borders here).
TEST_F(GridPaint, GroupCaptionLineComesFromTheRowOnlyWhenGridLinesAreNotLeftToTheCells)
{
    struct Case {
        const char* name;
        BOOL lines, toCells;
        bool drawn;
    };
    const Case cases[] = {
        {"left to the cells", TRUE, TRUE, false},
        {"drawn by the list and rows", TRUE, FALSE, true},
        {"switched off", FALSE, FALSE, false},
    };
    grid.EnableItemBorders(FALSE);
    AddColumns(3, 80);
    CLxGridRow* group = AddGroupWithOneRow(L"Inbox", 3);
    grid.AdjustLayout();
    ASSERT_TRUE(group->IsAutoGroup());
    const CRect rect = group->GetRect();
    const CRect caption = group->GetCaptionRect(grid.GetRowIndent(group));
    ASSERT_GT(caption.Width(), 60);
    for (const Case& c : cases) {
        grid.EnableGridLines(c.lines);
        grid.SetGridLinesToCells(c.toCells);
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        EXPECT_EQ(s.Color(caption.right - 20, rect.bottom) == GridPalette::hLine, c.drawn) << c.name;
    }
}

TEST_F(GridPaint, EmptyGridShowsItsMessageInsteadOfGridLines)
{
    grid.SetGridLinesToCells(FALSE);
    AddColumns(3, 80);
    grid.AdjustLayout();
    const CRect list = grid.GetListArea();
    const int lineX = HeaderItem(0).right;
    struct Case
    {
        const char* name;
        const wchar_t* message;
        bool text, lines;
    };
    const Case cases[] = {
        {"message", L"There are no items to show in this view.", true, false},
        {"no message", L"", false, true},
    };
    for (const Case& c : cases) {
        grid.SetEmptyMessage(c.message);
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        EXPECT_EQ(Contains(s, list, GridPalette::windowText), c.text) << c.name;
        EXPECT_EQ(VLineAt(s, lineX, list.bottom - 5), c.lines) << c.name;
        EXPECT_EQ(s.Color(list.right - 3, list.bottom - 3), GridPalette::window) << c.name;
    }
}

namespace {

// A grid that fills its margin strips in colours of its own.
class MarginColourGrid : public CLxGridCtrl {
public:
    static constexpr COLORREF kTop = RGB(200, 0, 0);
    static constexpr COLORREF kBottom = RGB(0, 0, 200);
    void OnFillTopMargin(CDC* pDC) override { pDC->FillSolidRect(GetTopMarginRect(), kTop); }
    void OnFillBottomMargin(CDC* pDC) override { pDC->FillSolidRect(GetBottomMarginRect(), kBottom); }
};

class GridMarginPaint : public GridTest {
protected:
    void TearDown() override
    {
        CloseGridWindow(owner, margins);
        GridTest::TearDown();
    }

    MarginColourGrid margins;
    CWnd owner;
};

} // namespace

// The margin painters take only the device context and find their strips themselves, so a grid that overrides
// them paints both strips.
TEST_F(GridMarginPaint, OverriddenMarginPaintersFillTheStrips)
{
    ASSERT_TRUE(OpenGridWindow(owner, margins, CRect(0, 0, 300, 140), CRect(0, 0, 400, 300)));
    margins.InsertColumn(0, L"A", 80);
    LxGridCtrlTestAccess::TopMargin(margins) = 6;
    LxGridCtrlTestAccess::BottomMargin(margins) = 5;
    margins.AdjustLayout();
    const CRect top = margins.GetTopMarginRect();
    const CRect bottom = margins.GetBottomMarginRect();
    ASSERT_EQ(6, top.Height());
    ASSERT_GE(bottom.Height(), 5);
    TestSurface s(300, 140, kPaintBack);
    margins.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(MarginColourGrid::kTop, s.Color(top.CenterPoint().x, top.CenterPoint().y));
    EXPECT_EQ(MarginColourGrid::kBottom, s.Color(bottom.CenterPoint().x, bottom.top + 2));
}
