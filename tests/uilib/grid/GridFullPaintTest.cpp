// A whole screen of text cells painted through WM_PRINTCLIENT gives the same pixels as recorded: cells cut to an
// ellipsis, whole or clipped by the row header and a frozen column, with item borders, a selected row and the
// focused cell, in two looks.
#include "GridLookFixture.h"
#include "tests/TestSurface.h"

#include "uilib/visual/VisualManager2003.h"

#include <cstdio>
#include <string>

namespace {

enum PaintSetup : unsigned {
    Plain = 0,
    ItemBorders = 1,    // lines drawn by the cells, not the list
    SelectedRow = 2,    // a whole selected row and the focused cell
    FrozenScrolled = 4, // row header, frozen first column, scrolled right
    AlternateRows = 8,  // even and odd fills from the colour set
};

struct FullPaintCase {
    const char* name;
    CRuntimeClass* look; // null: the default look
    unsigned setup;
    unsigned expected; // the picture's hash as painted before the cell drawing was made cheaper
};

// FNV-1a over the colours of the rectangle, row by row.
unsigned PictureHash(const TestSurface& surface, const CRect& rect)
{
    unsigned hash = 2166136261u;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF color = surface.Color(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                hash ^= (color >> shift) & 0xFF;
                hash *= 16777619u;
            }
        }
    return hash;
}

class GridFullPaint : public GridInLook, public ::testing::WithParamInterface<FullPaintCase> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenInLook(GetParam().look)); }

    // Texts that fit, texts cut to an ellipsis and empty cells, in five columns of unequal widths.
    void Fill(unsigned setup)
    {
        static const wchar_t* const shapes[] = {L"r%d", L"Someone Sender <sender%d@example.org>", L"%d KB",
                                                L"Re: quarterly figures for the northern region %d", L""};
        static const int widths[] = {60, 90, 50, 120, 70};
        grid.EnableGridLines(TRUE);
        grid.EnableItemBorders((setup & ItemBorders) != 0);
        grid.EnableRowHeader((setup & FrozenScrolled) != 0);
        grid.SetWholeRowSelection((setup & SelectedRow) != 0);
        if (setup & AlternateRows) {
            LxGridCtrlTestAccess::ColorData(grid).evenColors.fill = RGB(230, 240, 250);
            LxGridCtrlTestAccess::ColorData(grid).oddColors.fill = RGB(250, 240, 230);
            LxGridCtrlTestAccess::ColorData(grid).oddColors.text = RGB(90, 0, 0);
            grid.SetAlternateRows(TRUE);
        }
        for (int c = 0; c < 5; ++c)
            grid.InsertColumn(c, L"Column", widths[c]);
        for (int r = 0; r < 30; ++r) {
            CLxGridRow* row = grid.CreateRow(5);
            for (int c = 0; c < 5; ++c) {
                CString text;
                text.Format(shapes[c], r * 37 + c);
                row->GetItem(c)->SetValue(COleVariant(text), FALSE);
            }
            grid.AddRow(row, FALSE);
        }
        grid.AdjustLayout();
        if (setup & FrozenScrolled) {
            grid.GetColumnsInfo().SetFrozenColumnCount(1);
            grid.AdjustLayout();
            grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
        }
        if (setup & SelectedRow) {
            LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
            grid.SetCurSel(CLxGridItemID(3, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, TRUE);
        }
    }
};

const FullPaintCase fullPaintCases[] = {
    {"DefaultLookPlain", nullptr, Plain, 0xBF0E5C65u},
    {"DefaultLookBordersSelection", nullptr, ItemBorders | SelectedRow, 0x7B9CEA69u},
    {"DefaultLookFrozenScrolled", nullptr, FrozenScrolled | SelectedRow, 0x7A887EC1u},
    {"DefaultLookAlternateRows", nullptr, AlternateRows | ItemBorders, 0xFB8F3581u},
    {"Look2003Plain", RUNTIME_CLASS(CLxVisualManager2003), Plain, 0xB7E00708u},
    {"Look2003BordersSelection", RUNTIME_CLASS(CLxVisualManager2003), ItemBorders | SelectedRow, 0xB36ACA10u},
    {"Look2003FrozenScrolled", RUNTIME_CLASS(CLxVisualManager2003), FrozenScrolled | ItemBorders, 0xB8ACF25Fu},
};

} // namespace

TEST_P(GridFullPaint, PaintsTheRecordedPicture)
{
    Fill(GetParam().setup);
    CRect client;
    grid.GetClientRect(client);
    TestSurface painted(client.Width(), client.Height(), RGB(7, 7, 7));
    grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Dc().GetSafeHdc()), PRF_CLIENT);
    const CRect area(0, 0, grid.GetListArea().right, grid.GetListArea().bottom);
    ASSERT_GT(area.Width(), 300);
    ASSERT_GT(area.Height(), 200);
    const unsigned hash = PictureHash(painted, area);
    if (hash != GetParam().expected)
        painted.SavePng(std::string("full_paint_") + GetParam().name);
    char shown[16];
    std::snprintf(shown, sizeof(shown), "0x%08X", hash);
    EXPECT_EQ(hash, GetParam().expected) << "hash " << shown << "; the picture is saved for comparison";
}

INSTANTIATE_TEST_SUITE_P(LooksAndCells, GridFullPaint, ::testing::ValuesIn(fullPaintCases),
                         [](const ::testing::TestParamInfo<FullPaintCase>& info) { return info.param.name; });
