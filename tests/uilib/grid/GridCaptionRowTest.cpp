// The caption row: its bar drawing, its place in navigation and hit testing, and its archive record.
#include "GridPaintFixture.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridCaptionRow.h"

namespace {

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
    EXPECT_EQ(GridPalette::barFace, s.Color(rect.right - 20, rect.CenterPoint().y));
    EXPECT_EQ(GridPalette::hLine, s.Color(rect.right - 20, rect.top));
    EXPECT_EQ(GridPalette::hLine, s.Color(rect.right - 20, rect.bottom - 1));
    EXPECT_EQ(GridPalette::vLine, s.Color(rect.right - 1, rect.CenterPoint().y));
    const int inset = g_globalUtils.ScaleByDPI(3);
    const CRect textArea(rect.left + inset, rect.top + 1, rect.left + 80, rect.bottom - 1);
    EXPECT_GT(s.CountColor(textArea, GridPalette::barText), 0);
    EXPECT_EQ(0, s.CountColor(CRect(rect.left, rect.top, rect.left + inset, rect.bottom), GridPalette::barText));
    EXPECT_EQ(0, s.CountColor(rect, GridPalette::windowText));
    // Bold: the ink spans the caption's width in the grid's bold font, wider than in its regular font.
    int first = -1, last = -1;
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
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    ::PostMessageW(grid.m_hWnd, WM_KEYDOWN, VK_UP, 1);
    PumpAppMessages();
    EXPECT_EQ(0, grid.GetCurSelItemID().m_nRow);
    ::PostMessageW(grid.m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    PumpAppMessages();
    EXPECT_EQ(2, grid.GetCurSelItemID().m_nRow);
}

TEST_F(GridCaption, HitTestsNeverReportTheExpandOrCheckBox)
{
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
        int hit = -1;
        caption->HitTest(CPoint(x, rect.CenterPoint().y), column, item, &hit);
        EXPECT_NE(static_cast<int>(CLxGridRow::HitExpandBox), hit) << x;
        EXPECT_NE(static_cast<int>(CLxGridRow::HitCheckBox), hit) << x;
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
    const Case cases[] = {{L"Stored", FALSE, L"Stored"}, {L"", FALSE, L""}, {L"Stored", TRUE, L"Kept"}};
    for (const Case& c : cases) {
        CLxGridCaptionRow source(c.stored);
        CMemFile file;
        {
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
