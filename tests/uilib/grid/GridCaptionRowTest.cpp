// The caption row: its bar drawing, its place in navigation and hit testing, and its archive record.
#include "GridPaintFixture.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridCaptionRow.h"

#include <algorithm>

namespace {

// Checks a caption row between text rows: its pixels on screen and in print, its behaviour under
// keys and hit tests, and its archive record. FillWithCaption puts the caption at index 1 and
// returns the row after the grid has taken it in. It adjusts the layout before returning, because
// the row rectangles the tests read depend on it. Drawing tests render to a TestSurface and look
// for palette colours, while the print test compares whole surfaces. The archive test needs no
// grid and works on two separate rows.
class GridCaption : public GridPaint
{
protected:
    // Rows: text, caption, text, text.
    CLxGridRow* FillWithCaption(LPCTSTR caption)
    {
        AddColumns(3, 80);
        AddTextRow(0, 3);
        CLxGridRow* row = grid.CreateCaptionRow(caption);
        grid.AddRow(row, FALSE);
        AddTextRow(2, 3);
        AddTextRow(3, 3);
        grid.AdjustLayout();
        return row;
    }
};

} // namespace

TEST_F(GridCaption, DrawsABarWithBoldTextInTheBarTextColour)
{
    CLxGridRow* caption = FillWithCaption(L"Caption");
    TestSurface s(300, 140, kPaintBack);
    Render(s);
    s.SavePng("grid_caption_row");
    const CRect rect = caption->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    // The samples are taken 20 pixels in from the right edge, away from the text near the left, so
    // they read the face and the lines without ink.
    EXPECT_EQ(GridPalette::barFace, s.Color(rect.right - 20, rect.CenterPoint().y));
    EXPECT_EQ(GridPalette::hLine, s.Color(rect.right - 20, rect.top));
    EXPECT_EQ(GridPalette::hLine, s.Color(rect.right - 20, rect.bottom - 1));
    EXPECT_EQ(GridPalette::vLine, s.Color(rect.right - 1, rect.CenterPoint().y));
    // The text margin grows with the screen resolution. The strip before it must hold no ink,
    // which is checked below.
    const int inset = g_globalUtils.ScaleByDPI(3);
    const CRect textArea(rect.left + inset, rect.top + 1, rect.left + 80, rect.bottom - 1);
    EXPECT_GT(s.CountColor(textArea, GridPalette::barText), 0);
    EXPECT_EQ(0, s.CountColor(CRect(rect.left, rect.top, rect.left + inset, rect.bottom), GridPalette::barText));
    EXPECT_EQ(0, s.CountColor(rect, GridPalette::windowText));
    // Bold: the ink spans the caption's width in the grid's bold font, wider than in its regular font.
    int first = -1, last = -1;
    // Columns are scanned from left to right, so first keeps the leftmost column with a pixel that
    // is not the face colour and last ends at the rightmost. Blended edge pixels count as ink too.
    for (int x = textArea.left; x < textArea.right; ++x)
        for (int y = textArea.top; y < textArea.bottom; ++y)
            if (s.Color(x, y) != GridPalette::barFace) {
                first = first < 0 ? x : first;
                last = x;
            }
    CClientDC dc(&grid);
    CFont* old = dc.SelectObject(grid.GetBoldFont(TRUE));
    const int bold = dc.GetTextExtent(L"Caption").cx;
    dc.SelectObject(grid.GetDefaultFont());
    const int regular = dc.GetTextExtent(L"Caption").cx;
    dc.SelectObject(old);
    ASSERT_GE(first, 0);
    // The measured extent includes the small gaps beside the outer letters, where there is no ink,
    // so a few pixels of difference are allowed.
    EXPECT_NEAR(bold, last - first + 1, 3);
    EXPECT_GT(last - first + 1, regular);
}

TEST_F(GridCaption, IsNeverSelectedNorEditedAndKeysStepOverIt)
{
    CLxGridRow* caption = FillWithCaption(L"Caption");
    EXPECT_FALSE(caption->CanBeSelected());
    EXPECT_FALSE(caption->HasCheckBox());
    EXPECT_FALSE(caption->IsGroup());
    EXPECT_FALSE(caption->OnEdit(nullptr));
    EXPECT_FALSE(caption->OnChar(L'x'));
    EXPECT_EQ(CString(L"Caption"), caption->GetName());
    grid.SetFocus();
    // The caption has index 1. Going up from row 2 must reach row 0 and going down must return to
    // 2, so neither key stops on it.
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    ::PostMessageW(grid.m_hWnd, WM_KEYDOWN, VK_UP, 1);
    // The key is posted, not sent, so the selection changes only once the messages are pumped.
    PumpAppMessages();
    EXPECT_EQ(0, grid.GetCurSelItemID().m_nRow);
    ::PostMessageW(grid.m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    PumpAppMessages();
    EXPECT_EQ(2, grid.GetCurSelItemID().m_nRow);
}

TEST_F(GridCaption, HitTestsNeverReportTheExpandOrCheckBox)
{
    // Row check boxes are switched on so that the caption's missing box is a property of the row
    // and not of the grid's settings.
    grid.EnableRowCheckBoxes(TRUE);
    CLxGridRow* caption = FillWithCaption(L"Caption");
    grid.SyncRowPosition(caption);
    const CRect rect = caption->GetRect();
    EXPECT_TRUE(caption->GetExpandBoxRect(0).IsRectEmpty());
    EXPECT_TRUE(caption->GetCheckBoxRect(0).IsRectEmpty());
    EXPECT_TRUE(caption->GetTreeAreaRect(0).IsRectEmpty());
    for (int x = rect.left + 1; x < rect.left + 40; x += 3) {
        int column = -1;
        CLxGridItem* item = nullptr;
        // Starts at -1, which is no hit code, so that a HitTest which reports nothing passes as
        // well.
        int hit = -1;
        caption->HitTest(CPoint(x, rect.CenterPoint().y), column, item, &hit);
        EXPECT_NE(static_cast<int>(CLxGridRow::HitExpandBox), hit) << x;
        EXPECT_NE(static_cast<int>(CLxGridRow::HitCheckBox), hit) << x;
    }
}

TEST_F(GridCaption, DrawsItsTextInTheCallersBackgroundMode)
{
    CLxGridRow* caption = FillWithCaption(L"Caption");
    grid.SyncRowPosition(caption);
    const CRect rect = caption->GetRect();
    // The background colour can reach the surface only if the text fills its cells, which happens
    // in OPAQUE mode. In TRANSPARENT mode not one such pixel may appear.
    const COLORREF back = RGB(255, 0, 255);
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        TestSurface s(300, 140, kPaintBack);
        s.Dc().SetBkMode(mode);
        s.Dc().SetBkColor(back);
        caption->OnDrawCaption(&s.Dc(), rect);
        const CRect text(rect.left, rect.top + 1, rect.left + 80, rect.bottom - 1);
        EXPECT_GT(s.CountColor(text, GridPalette::barText), 0) << mode;
        if (mode == OPAQUE)
            EXPECT_GT(s.CountColor(text, back), 0);
        else
            EXPECT_EQ(0, s.CountColor(rect, back));
        EXPECT_EQ(mode, s.Dc().GetBkMode());
    }
}

// The printed caption starts at the left of its rectangle, past the margin, below its top, whatever text alignment
// the printer's context had; that alignment is given back.
TEST_F(GridCaption, PrintsItsTextAtTheLeftWhateverTheTextAlignment)
{
    CLxGridRow* caption = FillWithCaption(L"Caption");
    const COLORREF ink = RGB(200, 0, 0);
    LxGridCtrlTestAccess::PrintText(grid) = ink;
    // The page rectangle and text colour are set directly, because the row's print method is
    // called without a print job.
    LxGridCtrlTestAccess::PrintPageRect(grid) = CRect(0, 0, 300, 60);
    const CRect rect(20, 10, 280, 40);
    auto print = [&](TestSurface& s, UINT align) {
        CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
        s.Dc().SetBkMode(TRANSPARENT);
        s.Dc().SetTextAlign(align);
        caption->OnPrintCaption(&s.Dc(), rect);
        EXPECT_EQ(align, s.Dc().GetTextAlign()) << align;
        s.Dc().SelectObject(old);
    };
    TestSurface reference(300, 60);
    print(reference, TA_LEFT | TA_TOP);
    // The bounds of the ink in the reference: left is the first column with ink, top the smallest
    // y and bottom the largest. They stay at -1 if nothing was printed.
    int left = -1, top = -1, bottom = -1;
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 60; ++y)
            if (reference.Color(x, y) == ink) {
                left = left < 0 ? x : left;
                top = top < 0 || y < top ? y : top;
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(left, 0);
    const int margin = 3; // the memory context has the screen's resolution
    EXPECT_GE(left, rect.left + margin);
    // The first letter may begin a little after the margin, so with the rectangle at 20 the ink
    // must start between 23 and 26.
    EXPECT_LE(left, rect.left + margin + 3);
    EXPECT_GE(top, rect.top);
    EXPECT_LT(bottom, rect.bottom);
    // Each of these alignments would move the text if it were still in force while printing, so
    // the result must equal the reference pixel for pixel.
    for (const UINT align : {UINT(TA_RIGHT | TA_TOP), UINT(TA_BASELINE), UINT(TA_CENTER | TA_BOTTOM)}) {
        TestSurface s(300, 60);
        print(s, align);
        EXPECT_EQ(0, s.CountDifferences(reference)) << align;
    }
}

TEST(GridCaptionRow, ArchiveReplacesTheCaptionUnlessSkipped)
{
    struct Case
    {
        const wchar_t* stored;
        BOOL skip;
        const wchar_t* expected;
    };
    // An empty stored caption replaces the old one too; only the skip flag keeps it.
    const Case cases[] = {{L"Stored", FALSE, L"Stored"}, {L"", FALSE, L""}, {L"Stored", TRUE, L"Kept"}};
    for (const Case& c : cases) {
        CLxGridCaptionRow source(c.stored);
        CMemFile file;
        {
            // The storing archive is confined to a block because its destructor flushes the buffer
            // to the file, which must happen before the file is rewound and read.
            CArchive ar(&file, CArchive::store);
            source.WriteToArchive(ar);
        }
        file.SeekToBegin();
        CLxGridCaptionRow copy(L"Kept");
        CArchive ar(&file, CArchive::load);
        copy.ReadFromArchive(ar, c.skip);
        EXPECT_EQ(CString(c.expected), copy.GetCaption()) << c.stored << c.skip;
        EXPECT_FALSE(copy.IsGroup());
    }
}
