// The cell services: cell text, check boxes, the selection fill and the odd-row test; row check boxes and focus.
#include "GridPaintFixture.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Compares the grid's text drawing with GDI's own, pixel by pixel. The expected picture is made
// with the same font on the same machine, so the tests don't depend on stored images or on one
// font's metrics.
class GridCellText : public GridTest
{
protected:
    // Draws through the grid on one surface and with plain DrawText on another; TRUE when they match.
    bool SameAsPlain(const CString& text, const CRect& rect, UINT format, const CString& plainText,
                     const CRect& plainRect, UINT plainFormat, BOOL* cut = nullptr)
    {
        // Both surfaces have the same size, and the loops below run over exactly these 200 by 80
        // pixels; change all of them together.
        TestSurface mine(200, 80);
        TestSurface plain(200, 80);
        // The grid's font is only borrowed here. The previous fonts go back in before the surfaces
        // are destroyed, so neither DC ends with the font still selected.
        CFont* oldMine = mine.Dc().SelectObject(grid.GetDefaultFont());
        CFont* oldPlain = plain.Dc().SelectObject(grid.GetDefaultFont());
        mine.Dc().SetBkMode(TRANSPARENT);
        plain.Dc().SetBkMode(TRANSPARENT);
        // The return value is the grid's own report that the text was cut. It is passed out
        // through the optional pointer and plays no part in the picture comparison.
        const BOOL answer = grid.DrawItemText(&mine.Dc(), text, rect, format);
        if (cut != nullptr)
            *cut = answer;
        // DrawText takes a writable rectangle, so it gets a copy of the const parameter.
        CRect r = plainRect;
        plain.Dc().DrawText(plainText, r, plainFormat);
        mine.Dc().SelectObject(oldMine);
        plain.Dc().SelectObject(oldPlain);
        // The whole surface is compared, not just the rectangle, so text that spills outside the
        // cell also counts as a difference.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x)
                if (mine.Color(x, y) != plain.Color(x, y))
                    return false;
        return true;
    }

    // Height of one line in the grid's default font, without external leading. The tests build
    // their rectangles from it so that a chosen number of lines fits whatever the font is.
    int LineHeight()
    {
        TestSurface s(4, 4);
        CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
        TEXTMETRIC tm = {};
        s.Dc().GetTextMetrics(&tm);
        s.Dc().SelectObject(old);
        return tm.tmHeight;
    }
};

} // namespace

TEST_F(GridCellText, OneLineRectangleFallsBackToASingleTrimmedLine)
{
    // Room for one line and 2 pixels more, so a second line can't fit. The expected text shows the
    // fallback: the leading blanks go and the line break becomes a space.
    const CRect rect(4, 4, 190, 4 + LineHeight() + 2);
    BOOL cut = FALSE;
    EXPECT_TRUE(SameAsPlain(L"   first\nsecond line", rect, DT_LEFT, L"first second line", rect, DT_LEFT | DT_SINGLELINE,
                            &cut));
    EXPECT_TRUE(cut); // it overflowed
}

TEST_F(GridCellText, TextThatDoesNotFitStartsAtTheLeft)
{
    const CRect narrow(4, 4, 40, 30);
    const CString text = L"a text far wider than the cell";
    BOOL cut = FALSE;
    // Right alignment is asked for, but the reference is drawn left-aligned. In a cell 36 pixels
    // wide, right-aligned text would lose its beginning, which is the part the reader needs.
    EXPECT_TRUE(SameAsPlain(text, narrow, DT_SINGLELINE | DT_RIGHT, text, narrow, DT_SINGLELINE | DT_LEFT, &cut));
    EXPECT_TRUE(cut);
    const CRect wide(4, 4, 190, 30);
    // The counterpart: text that fits keeps the alignment asked for, and nothing is reported as
    // cut.
    EXPECT_TRUE(SameAsPlain(L"fits", wide, DT_SINGLELINE | DT_RIGHT, L"fits", wide, DT_SINGLELINE | DT_RIGHT, &cut));
    EXPECT_FALSE(cut);
}

TEST_F(GridCellText, OverflowingLinesEndWithAnEllipsisAtTheLastFittingLine)
{
    const int line = LineHeight();
    // Two whole lines and 3 pixels of a third. With a line height of 16, for example, the
    // rectangle ends at 39 while the kept part below ends at 36, so no sliver of the third line
    // may show.
    const CRect rect(4, 4, 190, 4 + 2 * line + 3);
    const CRect kept(4, 4, 190, 4 + 2 * line); // whole lines only
    const UINT format = DT_LEFT | DT_END_ELLIPSIS;
    // The multi-line flags the grid is expected to add to the caller's format. The reference text
    // carries its dots literally and fits its rectangle, so DrawText has no reason to add any of
    // its own.
    const UINT drawn = format | DT_EDITCONTROL | DT_EXTERNALLEADING | DT_WORDBREAK;
    BOOL cut = FALSE;
    EXPECT_TRUE(SameAsPlain(L"one\ntwo\nthree", rect, format, L"one\ntwo...", kept, drawn, &cut));
    EXPECT_TRUE(cut);
    // Counter-check: without the dots the pictures must differ, otherwise the match above would
    // prove nothing about the ellipsis.
    EXPECT_FALSE(SameAsPlain(L"one\ntwo\nthree", rect, format, L"one\ntwo", kept, drawn)); // the dots show
}

TEST_F(GridCellText, NoMeasuringDrawsOnceAndReportsNothingCut)
{
    TestSurface s(60, 30);
    // The final TRUE turns measuring off. The text is far wider than 20 pixels and the answer is
    // still FALSE, so in this mode FALSE doesn't mean that the text fitted.
    EXPECT_FALSE(grid.DrawItemText(&s.Dc(), L"a text far wider than the cell", CRect(0, 0, 20, 20), DT_SINGLELINE,
                                   nullptr, TRUE));
}

TEST(GridOddRow, EvenIndexesCountAsOddRows)
{
    CLxGridCtrl grid;
    struct Case
    {
        int row;
        BOOL odd;
    };
    // The negative rows pin the parity test against the sign of the C++ remainder: -1 % 2 is -1,
    // so a test written as "not equal to 1" would wrongly answer TRUE for row -1.
    const Case cases[] = {{0, TRUE}, {1, FALSE}, {2, TRUE}, {-1, FALSE}, {-2, TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.IsOddRow(CLxGridItemID(c.row, 0)), c.odd) << c.row;
}

TEST_F(GridTest, CheckBoxIsPlacedByAlignmentAndStaysSquare)
{
    const CSize look = CLxVisualManager::GetInstance()->GetCheckBoxSize();
    // The drawn box is square even when the look's size is not, so its side is the smaller of the
    // two dimensions.
    const int side = std::min(look.cx, look.cy);
    const int margin = 2; // scaled 2 at 96 dpi
    struct Case
    {
        const char* name;
        CRect rect;
        int horz, vert;
        CPoint topLeft;
    };
    const CRect big(10, 10, 110, 60);
    // Centring rounds half up. If the look's box were 13 wide, (100 - 13) * 0.5 + 0.5 gives 44, so
    // the box would start at 10 + 44 = 54.
    const int cx = big.left + static_cast<int>((big.Width() - look.cx) * 0.5 + 0.5);
    const int cy = big.top + static_cast<int>((big.Height() - look.cy) * 0.5 + 0.5);
    // Horizontal 0, 1 and 2 stand for left, right and centre; vertical 0x10, 0x20 and 0x40 for
    // top, centre and bottom. In the last case a 4 by 4 cell keeps its own top left corner and the
    // box still has its full side, so it reaches beyond the cell.
    const Case cases[] = {
        {"left, centred", big, 0, 0x20, {big.left + margin, cy}},
        {"vertical 0 is centred", big, 0, 0, {big.left + margin, cy}},
        {"right, top", big, 1, 0x10, {big.right - margin - look.cx, big.top + margin}},
        {"centre, bottom", big, 2, 0x40, {cx, big.bottom - margin - look.cy}},
        {"smaller than the box", CRect(5, 5, 9, 9), 2, 0x20, {5, 5}},
    };
    TestSurface s(200, 100);
    for (const Case& c : cases) {
        // The box drawn is written back into the rectangle.
        CRect box = c.rect;
        grid.DrawCheckBox(&s.Dc(), box, 1, FALSE, FALSE, TRUE, c.horz, c.vert);
        EXPECT_EQ(box.Width(), side) << c.name;
        EXPECT_EQ(box.Height(), side) << c.name;
        // The expected corners are worked out from the look's full width and height, so they hold
        // exactly only when the look's box is square itself.
        if (look.cx == look.cy) {
            EXPECT_EQ(box.TopLeft(), c.topLeft) << c.name;
        }
    }
    // On paper (a printer of six times the screen's resolution) the margin stays the scaled 2 pixels.
    LxGridCtrlTestAccess::Printing(grid) = TRUE;
    // If the margin followed the printer's scale it would be 12 pixels here instead of 2.
    LxGridCtrlTestAccess::PrintScaleX(grid) = 6.0;
    CRect printed = big;
    grid.DrawCheckBox(&s.Dc(), printed, 1, FALSE, FALSE, TRUE, 0, 0x10);
    // Printing is switched off again before the zoom case below, which uses the same grid and must
    // measure the screen path.
    LxGridCtrlTestAccess::Printing(grid) = FALSE;
    EXPECT_EQ(printed.left, big.left + margin);
    EXPECT_EQ(printed.top, big.top + margin);
    // The range is widened first so that the zoom of 1.5, written straight into the grid, lies
    // within it.
    grid.SetScaleRange(1.0, 2.0);
    LxGridCtrlTestAccess::Scale(grid) = 1.5;
    CRect scaled = big;
    grid.DrawCheckBox(&s.Dc(), scaled, 0, FALSE, FALSE, TRUE);
    // The side is scaled and rounded half up: 13 would give 19.5 + 0.5, so 20.
    EXPECT_EQ(scaled.Width(), static_cast<int>(side * 1.5 + 0.5));
    // The visual manager is one shared instance. A check mark scale left behind by this drawing
    // would carry over into whatever is drawn through it next.
    EXPECT_FALSE(CLxVisualManager::GetInstance()->scaledCheckMark); // reset after drawing
    EXPECT_EQ(CLxVisualManager::GetInstance()->checkMarkScale, 1.0);
}

// Cell text is drawn in the device context's own background mode: a caller that asks for an opaque one gets the
// background colour behind the text, one line or several.
TEST_F(GridTest, CellTextKeepsTheCallersBackgroundMode)
{
    const COLORREF paper = RGB(255, 255, 255), back = RGB(0, 200, 0);
    const struct {
        const char* name;
        int mode;
        UINT format;
    } cases[] = {{"opaque, one line", OPAQUE, DT_SINGLELINE | DT_VCENTER},
                 {"opaque, lines", OPAQUE, DT_WORDBREAK},
                 {"transparent, one line", TRANSPARENT, DT_SINGLELINE | DT_VCENTER}};
    for (const auto& c : cases) {
        TestSurface s(200, 60, paper);
        s.Dc().SetBkMode(c.mode);
        s.Dc().SetBkColor(back);
        s.Dc().SetTextColor(RGB(0, 0, 0));
        CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
        const CRect rect(4, 4, 196, 56);
        // The same two-line text serves every case; with DT_SINGLELINE the break doesn't start a
        // new line, so both drawing paths are covered.
        grid.DrawItemText(&s.Dc(), L"WWW\nWWW", rect, c.format);
        s.Dc().SelectObject(old);
        EXPECT_EQ(s.Dc().GetBkMode(), c.mode) << c.name;
        if (c.mode == OPAQUE) {
            // Only pixels of exactly the background colour count. A count above 20 shows a filled
            // area behind the letters without depending on the shapes of the font.
            EXPECT_GT(s.CountColor(rect, back), 20) << c.name;
        } else {
            EXPECT_EQ(s.CountColor(rect, back), 0) << c.name;
        }
    }
}

TEST_F(GridTest, SelectionFillTakesTheColourSetThenTheLook)
{
    // Four distinct colours, so a wrong result shows which record it was taken from.
    const COLORREF selFill = RGB(30, 140, 30), selText = RGB(250, 250, 0);
    const COLORREF idleFill = RGB(140, 30, 30), idleText = RGB(0, 250, 250);
    struct Case
    {
        const char* name;
        BOOL focus;
        COLORREF sel, idle;
        COLORREF fill, text;
    };
    // A fill of (COLORREF)-1 means that the record sets no colour. The text colours are filled in
    // for every case, so the first two also show that a record's text is ignored while its fill is
    // unset. The last one falls back from the missing inactive record to the active one, not to
    // the look.
    const Case cases[] = {
        {"look, focused", TRUE, (COLORREF)-1, (COLORREF)-1, GridPalette::highlight, GridPalette::highlightText},
        {"look, no focus", FALSE, (COLORREF)-1, (COLORREF)-1, GridPalette::btnFace, GridPalette::btnText},
        {"colour set, focused", TRUE, selFill, idleFill, selFill, selText},
        {"colour set, no focus", FALSE, selFill, idleFill, idleFill, idleText},
        {"no inactive record", FALSE, selFill, (COLORREF)-1, selFill, selText},
    };
    for (const Case& c : cases) {
        LxGridCtrlTestAccess::HasFocus(grid) = c.focus;
        LxGridCtrlTestAccess::ColorData(grid).selColors.fill = c.sel;
        LxGridCtrlTestAccess::ColorData(grid).selColors.text = selText;
        LxGridCtrlTestAccess::ColorData(grid).inactiveSelColors.fill = c.idle;
        LxGridCtrlTestAccess::ColorData(grid).inactiveSelColors.text = idleText;
        TestSurface s(40, 20, kPaintBack);
        // One call gives both answers: it paints the fill on the surface and returns the text
        // colour to draw with.
        EXPECT_EQ(grid.OnFillSelItem(&s.Dc(), CRect(0, 0, 40, 20), nullptr), c.text) << c.name;
        EXPECT_EQ(s.Color(20, 10), c.fill) << c.name;
    }
}

TEST_F(GridPaint, RowCheckBoxesShowTheirState)
{
    struct Case
    {
        const char* name;
        BOOL lookColours;
    };
    const Case cases[] = {{"look's check box", TRUE}, {"themed check box", FALSE}};
    grid.EnableRowCheckBoxes(TRUE);
    Fill(2);
    grid.GetRow(0)->SetCheck(1);
    grid.GetRow(1)->SetCheck(0);
    for (const Case& c : cases) {
        // Switches between the two ways of drawing the box; the checked and unchecked rows stay
        // the same for both.
        LxGridCtrlTestAccess::VisualManagerColors(grid) = c.lookColours;
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        if (c.lookColours)
            s.SavePng("grid_row_check_boxes");
        CRect boxes[2];
        // DrawCheckBox writes the box it drew back into the rectangle. Drawing on a scratch
        // surface therefore finds the exact place of each box without touching the rendered
        // picture.
        TestSurface scratch(300, 140);
        for (int i = 0; i < 2; ++i) {
            CLxGridRow* row = grid.GetRow(i);
            boxes[i] = row->GetCheckBoxRect(grid.GetRowIndent(row));
            grid.DrawCheckBox(&scratch.Dc(), boxes[i], 0, FALSE, FALSE, TRUE);
            // Leaves roughly the middle third, away from the border: a box of 13 shrinks by 4 on
            // each side to 5 by 5.
            boxes[i].DeflateRect(boxes[i].Width() / 3, boxes[i].Height() / 3);
        }
        // The checked box has its mark in the middle; the unchecked one shows only its face there.
        int differences = 0;
        for (int y = 0; y < boxes[0].Height(); ++y)
            for (int x = 0; x < boxes[0].Width(); ++x)
                differences += s.Color(boxes[0].left + x, boxes[0].top + y) !=
                                       s.Color(boxes[1].left + x, boxes[1].top + y) ? 1 : 0;
        EXPECT_GT(differences, 2) << c.name;
        // The exact face colour is checked only for the look's own box; for the themed one the
        // difference between the two boxes has to do.
        if (c.lookColours) {
            EXPECT_EQ(s.Color(boxes[1].CenterPoint().x, boxes[1].CenterPoint().y), GridPalette::window) << c.name;
        }
    }
}

TEST_F(GridPaint, FocusedRowGetsADottedFrameOnlyWithTheOption)
{
    grid.SetWholeRowSelection(TRUE);
    grid.SetSingleSelection(TRUE); // the current row counts as selected
    Fill(3);
    CLxGridRow* row = grid.GetRow(1);
    LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
    // The focus goes to column 0 while the checks below read column 1, so they show that the frame
    // runs along the row and not just around the focused cell.
    grid.SetFocusedCell(row, row->GetItem(0));
    struct Case
    {
        const char* name;
        BOOL frame;
        bool dotted;
    };
    const Case cases[] = {{"focus frame", TRUE, true}, {"no focus frame", FALSE, false}};
    for (const Case& c : cases) {
        grid.EnableFocusFrame(c.frame);
        TestSurface s(300, 140, kPaintBack);
        Render(s);
        s.SavePng(c.frame ? "grid_focus_frame" : "grid_no_focus_frame");
        // Along the top of a highlighted cell of the row: the frame's dots over the highlight.
        const CRect cell = row->GetItem(1)->GetRect();
        // Counts pixels that aren't highlight colour on the line just inside the row's top edge,
        // leaving out 5 pixels at each end of the cell. More than 10 of them count as a dotted
        // line.
        int dots = 0;
        for (int x = cell.left + 5; x < cell.right - 5; ++x)
            dots += s.Color(x, row->GetRect().top + 1) != GridPalette::highlight ? 1 : 0;
        EXPECT_EQ(dots > 10, c.dotted) << c.name;
        // Needed in both cases: if the row weren't highlighted, every pixel of the line above
        // would count as a dot.
        EXPECT_EQ(s.Color(cell.right - 5, cell.CenterPoint().y), GridPalette::highlight) << c.name;
    }
}

TEST_F(GridPaint, TextCellsDrawTheirValueWithoutMakingALabel)
{
    Fill(4);
    CLxGridItem* wide = grid.GetRow(0)->GetItem(0);
    wide->SetValue(COleVariant(CString(L"  a text far wider than its cell")), FALSE);
    CLxGridItem* number = grid.GetRow(1)->GetItem(2);
    // The cell already holds a text, and an item refuses a value of another type, so it is emptied
    // before it takes the number.
    number->EmptyValue(FALSE);
    number->SetValue(COleVariant(42L), FALSE);
    TestSurface unmade(300, 140, kPaintBack);
    Render(unmade);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            CLxGridItem* item = grid.GetRow(r)->GetItem(c);
            // Painting must leave the label unmade for every text cell; only the number, which has
            // to be formatted first, gets its label from the drawing.
            EXPECT_EQ(item->IsLabelStale() != FALSE, item != number) << r << "," << c;
        }
    // Asked afterwards, the labels answer the text; drawn from them, the picture is the same.
    EXPECT_EQ(wide->GetLabel(), CString(L"  a text far wider than its cell"));
    EXPECT_EQ(grid.GetRow(3)->GetItem(1)->GetLabel(), CString(L"r3c1"));
    EXPECT_EQ(number->GetLabel(), CString(L"42"));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // Called for its side effect: asking for the label makes it, so the second picture is
            // drawn with all labels in place.
            grid.GetRow(r)->GetItem(c)->GetLabel();
            EXPECT_FALSE(grid.GetRow(r)->GetItem(c)->IsLabelStale());
        }
    TestSurface made(300, 140, kPaintBack);
    Render(made);
    EXPECT_EQ(unmade.CountDifferences(made), 0);
}

namespace {

// Whether a row's cell has its item, asked without making it.
struct CellProbe : CLxGridRow {
    // Forming the member pointer through the derived type gives access to PeekItem, and the
    // pointer still applies to an ordinary row, so no cast is needed and no CellProbe is ever
    // created. GetItem can't be used for this question because it would make the item.
    static bool Made(const CLxGridRow* row, int column) { return (row->*(&CellProbe::PeekItem))(column) != nullptr; }
};

} // namespace

TEST_F(GridPaint, DeferredCellsPaintAsTheirItemsWithoutMakingThem)
{
    AddColumns(3, 80);
    // Texts kept in their rows, one of them cut at its cell's edge, and a number.
    for (int r = 0; r < 4; ++r) {
        CLxGridRow* row = grid.CreateRow(3);
        for (int c = 0; c < 3; ++c) {
            CString text;
            text.Format(L"r%dc%d", r, c);
            if (r == 0 && c == 0)
                text = L"  a text far wider than its cell";
            // The values go to the row and not to an item, so the cells stay deferred; row 1,
            // column 2 is the only number.
            row->SetItemValue(c, r == 1 && c == 2 ? COleVariant(42L) : COleVariant(text));
        }
        grid.AddRow(row, FALSE);
    }
    grid.AdjustLayout();
    TestSurface kept(300, 140, kPaintBack);
    Render(kept);
    // Checked before any GetItem call below, since the first such call would make the item and
    // spoil the answer.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_FALSE(CellProbe::Made(grid.GetRow(r), c)) << r << "," << c;
    // The items made afterwards hold what the drawing found: only the wide text was cut.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid.GetRow(r)->GetItem(c)->IsValueTruncated() != FALSE, r == 0 && c == 0) << r << "," << c;
    EXPECT_EQ(grid.GetRow(1)->GetItem(2)->GetLabel(), CString(L"42"));
    TestSurface made(300, 140, kPaintBack);
    Render(made);
    EXPECT_EQ(kept.CountDifferences(made), 0);
    // Guards the comparison above: two pictures with nothing drawn in them would match as well.
    EXPECT_GT(kept.CountDifferences(TestSurface(300, 140, kPaintBack)), 0);
}

TEST_F(GridPaint, IconSetValuesShowTheGridsOwnIndicatorsFromLowToHigh)
{
    ASSERT_EQ(grid.GetIndicatorImages().GetCount(), 3);
    EXPECT_EQ(grid.GetIndicatorImages().GetImageSize(), CSize(14, 14));
    Fill(3);
    // Low, middle and high values take the red, amber and green lamp at the cell's left.
    const int values[] = {0, 50, 100};
    for (int r = 0; r < 3; ++r)
        grid.GetRow(r)->GetItem(1)->SetIndicators(-1, -1, values[r]);
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    s.SavePng("grid_icon_set_indicators");
    struct Case {
        int row;
        BOOL red, amber, green;
    };
    const Case cases[] = {{0, TRUE, FALSE, FALSE}, {1, FALSE, TRUE, FALSE}, {2, FALSE, FALSE, TRUE}};
    for (const Case& c : cases) {
        CLxGridItem* item = grid.GetRow(c.row)->GetItem(1);
        CRect lamp = item->GetRect();
        // The strip searched is 20 pixels wide: the 14 pixels of the image with 3 on either side.
        lamp.right = lamp.left + 3 + 14 + 3;
        int red = 0, amber = 0, green = 0;
        for (int y = lamp.top; y < lamp.bottom; ++y)
            for (int x = lamp.left; x < lamp.right; ++x) {
                const COLORREF p = s.Color(x, y);
                // The three colour tests can't overlap: red needs green below 80, amber needs it
                // between 150 and 210, and green needs red below 90. A pixel therefore counts for
                // one lamp at most, and softened edges may count for none.
                red += GetRValue(p) > 180 && GetGValue(p) < 80 && GetBValue(p) < 80 ? 1 : 0;
                amber += GetRValue(p) > 200 && GetGValue(p) > 150 && GetGValue(p) < 210 && GetBValue(p) < 60 ? 1 : 0;
                green += GetGValue(p) > 140 && GetRValue(p) < 90 && GetBValue(p) < 90 ? 1 : 0;
            }
        EXPECT_EQ(red > 20, c.red) << "row " << c.row << ": " << red;
        EXPECT_EQ(amber > 20, c.amber) << "row " << c.row << ": " << amber;
        EXPECT_EQ(green > 20, c.green) << "row " << c.row << ": " << green;
    }
    // A cell without an icon-set value shows no lamp (inside its grid lines).
    CRect plain = grid.GetRow(0)->GetItem(2)->GetRect();
    // The same 20 pixel strip as for a lamp, then shrunk by 2 on each side.
    plain.right = plain.left + 20;
    plain.DeflateRect(2, 2);
    int coloured = 0;
    for (int y = plain.top; y < plain.bottom; ++y)
        for (int x = plain.left; x < plain.right; ++x) {
            const COLORREF p = s.Color(x, y);
            // Counts a pixel as coloured by the spread between its strongest and weakest channel.
            // Any grey has a spread of 0, while (200, 30, 30) has 170 and passes the limit of 60.
            coloured += std::max({GetRValue(p), GetGValue(p), GetBValue(p)}) -
                                    std::min({GetRValue(p), GetGValue(p), GetBValue(p)}) >
                                60
                            ? 1
                            : 0;
        }
    EXPECT_EQ(coloured, 0);
}

namespace {

// Stripes of two rows each, through the grid's odd-row test alone.
class PairStripedGrid : public CLxGridCtrl {
public:
    // Rows 0 and 1 give TRUE, rows 2 and 3 FALSE, rows 4 and 5 TRUE again. A cell that worked out
    // its stripe from its own row number would disagree at rows 1 and 2.
    BOOL IsOddRow(const CLxGridItemID& id) const override { return (id.m_nRow / 2) % 2 == 0; }
};

} // namespace

TEST_F(GridTest, CellsTakeTheirStripeFromTheGridsOddRowTest)
{
    CWnd owner;
    PairStripedGrid striped;
    ASSERT_TRUE(OpenGridWindow(owner, striped, CRect(0, 0, 300, 200)));
    const COLORREF even = RGB(230, 240, 255);
    const COLORREF odd = RGB(255, 240, 230);
    // The fills are written before InitColors runs, so the expected colours below also require
    // that it leaves them alone.
    LxGridCtrlTestAccess::ColorData(striped).evenColors.fill = even;
    LxGridCtrlTestAccess::ColorData(striped).oddColors.fill = odd;
    striped.InitColors();
    striped.SetAlternateRows(TRUE);
    for (int c = 0; c < 2; ++c)
        striped.InsertColumn(c, L"Column", 80);
    for (int r = 0; r < 4; ++r)
        striped.AddRow(striped.CreateRow(2), FALSE);
    striped.AdjustLayout();
    TestSurface s(300, 200, kPaintBack);
    // Makes the grid paint into the surface's DC at once, without waiting for a paint message.
    striped.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
    // TRUE from the test gives the even-row colours: rows 0 and 1, then rows 2 and 3 the odd ones.
    const COLORREF expected[] = {even, even, odd, odd};
    for (int r = 0; r < 4; ++r) {
        // The rows were given no values, so no text can cover the middle of the cell.
        const CPoint p = striped.GetRow(r)->GetItem(1)->GetRect().CenterPoint();
        EXPECT_EQ(s.Color(p.x, p.y), expected[r]) << "row " << r;
    }
    // The window is closed while the local grid and its owner still exist.
    CloseGridWindow(owner, striped);
}

// An alternate-row record with a text colour and no background still gives the cell its text colour.
TEST_F(GridTest, AlternateRowTextColourAppliesWithoutARecordBackground)
{
    CWnd owner;
    ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 300, 200)));
    const COLORREF stripeText = RGB(200, 0, 40);
    // Both records get the same text colour and no fill, so the result doesn't depend on which of
    // them a row takes.
    LxGridCtrlTestAccess::ColorData(grid).evenColors.text = stripeText;
    LxGridCtrlTestAccess::ColorData(grid).oddColors.text = stripeText;
    grid.SetAlternateRows(TRUE);
    AddColumns(2, 80);
    for (int r = 0; r < 2; ++r)
        AddTextRow(r, 2);
    grid.AdjustLayout();
    for (int r = 0; r < 2; ++r) {
        CLxGridItem* item = grid.GetRow(r)->GetItem(1);
        TestSurface s(100, 30, kPaintBack);
        // The function returns the text colour for the cell; the surface only has to be large
        // enough for the fill.
        EXPECT_EQ(item->OnFillBackground(&s.Dc(), CRect(0, 0, 80, 20)), stripeText) << "row " << r;
    }
    CloseGridWindow(owner, grid);
}

namespace {

// A text cell kind of a program's own, without a run-time class of its own, that formats its value.
class ShoutingItem : public CLxGridItem {
public:
    // The raw value differs from the formatted text, so drawing the value by mistake would show
    // the wrong word.
    ShoutingItem() : CLxGridItem(COleVariant(L"quiet")) {}
    // Since the class declares no run-time class, asking for one gives that of the base. Code that
    // decides by it alone whether a cell is plain text would miss this override.
    CString FormatItem() override { return L"LOUD"; }
};

} // namespace

// A derived cell draws its own text, not the raw value, even while its label is not made yet.
TEST_F(GridPaint, ADerivedTextCellDrawsItsFormattedText)
{
    Fill(2);
    auto* shouting = new ShoutingItem;
    // The item is handed to the row here, and the test doesn't delete it.
    grid.GetRow(0)->ReplaceItem(0, shouting, FALSE);
    // The reference: an ordinary cell in the same column whose value is the formatted word itself.
    grid.GetRow(1)->GetItem(0)->SetValue(COleVariant(L"LOUD"), FALSE);
    grid.AdjustLayout();
    // The case only means something while the label is unmade; with a label present the drawing
    // could simply use it.
    ASSERT_TRUE(shouting->IsLabelStale());
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    const CRect first = shouting->GetRect(), second = grid.GetRow(1)->GetItem(0)->GetRect();
    // The loop walks both cells with the same offsets, so they must be equal in size.
    ASSERT_EQ(first.Size(), second.Size());
    int differences = 0;
    // Leaves out 2 pixels at each edge, where the surroundings of the two rows may differ.
    for (int y = 2; y < first.Height() - 2; ++y)
        for (int x = 2; x < first.Width() - 2; ++x)
            differences += s.Color(first.left + x, first.top + y) != s.Color(second.left + x, second.top + y);
    EXPECT_EQ(differences, 0);
}

// After its cells, a row leaves the DC clipped as the grid paints rows, not unclipped.
TEST_F(GridPaint, ARowsCellsLeaveTheGridsPaintClip)
{
    Fill(2);
    // Smaller than the surface on every side, so it can't be mistaken for the clip box of an
    // unclipped DC, which would be the full 300 by 140.
    const CRect paintClip(10, 30, 200, 90);
    LxGridCtrlTestAccess::PaintClip(grid) = paintClip;
    CLxGridRow* row = grid.GetRow(0);
    // The row is drawn directly below, with no painting of the grid before it, so its place is
    // brought up to date first.
    grid.SyncRowPosition(row);
    ASSERT_FALSE(row->GetItem(1)->GetRect().IsRectEmpty());
    TestSurface s(300, 140, kPaintBack);
    row->OnDrawItems(&s.Dc(), CRect(0, 0, 300, 140));
    CRect box;
    s.Dc().GetClipBox(box);
    EXPECT_EQ(box, paintClip);
}
