// Vertical scrolling moves the painted rows and paints what came into view: the window then shows, pixel for
// pixel, what a full repaint draws, with a row header, a frozen column, group rows or tree lines, a selected row
// and the focused cell in view. The scroll bar shows what a full redraw of it draws.
#include "GridLookFixture.h"
#include "tests/uilib/ScrollPartsLook.h"
#include "tests/TestSurface.h"

#include "uilib/visual/VisualManager2003.h"

#include <string>

namespace {

enum class RowShape { Groups, Tree };
enum class ScrollInput { Lines, Pages, Thumb, Wheel };

struct ScrollCase {
    const char* name;
    CRuntimeClass* look; // null: the default look
    RowShape shape;
    ScrollInput input;
};

// Empty when both agree inside the rectangle; else the count of differing pixels and the first one.
std::string Differences(const TestSurface& shown, const TestSurface& repainted, const CRect& rect)
{
    int count = 0;
    std::string first;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (shown.Color(x, y) != repainted.Color(x, y) && count++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first;
}

class GridScrollPaint : public GridInLook, public ::testing::WithParamInterface<ScrollCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenInLook(GetParam().look));
        grid.EnableRowHeader(TRUE);
        LxGridCtrlTestAccess::HasFocus(grid) = TRUE;
        AddColumns(5, 90);
        grid.GetColumnsInfo().SetFrozenColumnCount(1);
        if (GetParam().shape == RowShape::Groups)
            AddGroups();
        else
            AddTree();
        grid.AdjustLayout();
        grid.SetCurSel(CLxGridItemID(9, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, TRUE);
        grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
        grid.UpdateWindow();
    }
    void FillRow(CLxGridRow* row, int index)
    {
        for (int c = 0; c < 5; ++c) {
            CString text;
            text.Format(L"r%dc%d", index, c);
            row->GetItem(c)->SetValue(COleVariant(text), FALSE);
        }
    }
    // Captions of six rows each.
    void AddGroups()
    {
        for (int g = 0, index = 0; g < 16; ++g) {
            CString name;
            name.Format(L"Group %d", g);
            auto* group = new CLxGridRow(name);
            group->SetFlags(CLxGridRow::FlagAutoGroup);
            grid.AddRow(group, FALSE);
            for (int i = 0; i < 6; ++i, ++index) {
                CLxGridRow* row = grid.CreateRow(5);
                FillRow(row, index);
                group->AddSubItem(row, FALSE);
            }
        }
    }
    // Parents with items, each with two children of their own, and the tree lines between them.
    void AddTree()
    {
        grid.EnableTreeLines(TRUE);
        for (int p = 0, index = 0; p < 24; ++p) {
            CLxGridRow* parent = grid.CreateRow(5);
            FillRow(parent, index++);
            parent->AllowSubItems();
            grid.AddRow(parent, FALSE);
            for (int i = 0; i < 3; ++i) {
                CLxGridRow* child = grid.CreateRow(5);
                FillRow(child, index++);
                parent->AddSubItem(child, FALSE);
            }
        }
    }

    // One input of the case's kind; forward scrolls down.
    void Scroll(BOOL forward)
    {
        switch (GetParam().input) {
        case ScrollInput::Lines:
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(forward ? SB_LINEDOWN : SB_LINEUP, 0), 0);
            break;
        case ScrollInput::Pages:
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(forward ? SB_PAGEDOWN : SB_PAGEUP, 0), 0);
            break;
        case ScrollInput::Thumb: {
            // Less than a row, so that the rows stand between whole-row positions.
            const int offset = grid.GetVertScrollOffset() + (forward ? 7 : -5);
            grid.GetVertScrollBar().SetScrollPos(offset, FALSE);
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, offset), 0);
            break;
        }
        case ScrollInput::Wheel: {
            CPoint point(100, 100);
            grid.ClientToScreen(&point);
            grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, forward ? -WHEEL_DELTA : WHEEL_DELTA),
                             MAKELPARAM(point.x, point.y));
            break;
        }
        }
    }

    // The window as shown against the same client painted whole.
    std::string CompareWithFullRepaint()
    {
        CRect client;
        grid.GetClientRect(client);
        TestSurface shown(client.Width(), client.Height(), RGB(7, 7, 7));
        TestSurface repainted(client.Width(), client.Height(), RGB(7, 7, 7));
        shown.CopyFromWindow(grid.GetSafeHwnd());
        grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(repainted.Dc().GetSafeHdc()), PRF_CLIENT);
        // The scroll bars are child windows, not in the printed client.
        return Differences(shown, repainted, CRect(0, 0, grid.GetListArea().right, grid.GetListArea().bottom));
    }

    // The vertical bar as shown against the same bar redrawn whole.
    std::string CompareBarWithFullRedraw()
    {
        CWnd& bar = grid.GetVertScrollBar();
        CRect client;
        bar.GetClientRect(client);
        TestSurface shown(client.Width(), client.Height(), RGB(7, 7, 7));
        TestSurface redrawn(client.Width(), client.Height(), RGB(7, 7, 7));
        shown.CopyFromWindow(bar.GetSafeHwnd());
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        redrawn.CopyFromWindow(bar.GetSafeHwnd());
        return Differences(shown, redrawn, client);
    }
    int ThumbTop()
    {
        SCROLLBARINFO info = {};
        info.cbSize = sizeof(info);
        grid.GetVertScrollBar().SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info.xyThumbTop;
    }
};

const ScrollCase scrollCases[] = {
    {"DefaultLookGroupsLines", nullptr, RowShape::Groups, ScrollInput::Lines},
    {"DefaultLookTreePages", nullptr, RowShape::Tree, ScrollInput::Pages},
    {"DefaultLookGroupsThumb", nullptr, RowShape::Groups, ScrollInput::Thumb},
    {"DefaultLookTreeWheel", nullptr, RowShape::Tree, ScrollInput::Wheel},
    {"Look2003TreeLines", RUNTIME_CLASS(CLxVisualManager2003), RowShape::Tree, ScrollInput::Lines},
    {"Look2003GroupsPages", RUNTIME_CLASS(CLxVisualManager2003), RowShape::Groups, ScrollInput::Pages},
    {"Look2003TreeThumb", RUNTIME_CLASS(CLxVisualManager2003), RowShape::Tree, ScrollInput::Thumb},
    {"Look2003GroupsWheel", RUNTIME_CLASS(CLxVisualManager2003), RowShape::Groups, ScrollInput::Wheel},
};

} // namespace

TEST_P(GridScrollPaint, ShowsWhatAFullRepaintDrawsAtEachPosition)
{
    ASSERT_GT(grid.GetVertScrollTotal(), grid.GetVertScrollPage());
    ASSERT_GT(grid.GetHorzScrollOffset(), 0); // the frozen column stands over scrolled ones
    ASSERT_EQ(CompareWithFullRepaint(), "");
    // Down in several steps, then back up, comparing at every position and never repainting the window whole.
    const BOOL directions[] = {TRUE, TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, FALSE};
    for (size_t i = 0; i < sizeof(directions) / sizeof(directions[0]); ++i) {
        const int before = grid.GetVertScrollOffset();
        Scroll(directions[i]);
        EXPECT_NE(grid.GetVertScrollOffset(), before) << "step " << i;
        EXPECT_EQ(CompareWithFullRepaint(), "") << "step " << i << " at offset " << grid.GetVertScrollOffset();
    }
}

TEST_P(GridScrollPaint, LeavesTheScrollBarAsAFullRedrawDrawsIt)
{
    ASSERT_EQ(CompareBarWithFullRedraw(), "");
    // Page and line steps whatever the case's input: the thumb case sets the bar's position itself, unpainted.
    const UINT steps[] = {SB_PAGEDOWN, SB_PAGEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_PAGEUP, SB_LINEUP, SB_PAGEUP};
    int thumbMoves = 0;
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        const int before = ThumbTop();
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(steps[i], 0), 0);
        thumbMoves += ThumbTop() != before ? 1 : 0;
        EXPECT_EQ(CompareBarWithFullRedraw(), "") << "step " << i << " at offset " << grid.GetVertScrollOffset();
    }
    EXPECT_GT(thumbMoves, 0);
}

TEST_P(GridScrollPaint, MovesThePictureInsteadOfRepaintingIt)
{
    // A mark on the window that no painting makes: it travels with the rows unless the rows are repainted.
    const CPoint mark(200, grid.GetListArea().top + grid.GetListArea().Height() / 2);
    const COLORREF magenta = RGB(255, 0, 255);
    HDC dc = ::GetDC(grid.GetSafeHwnd());
    ::SetPixel(dc, mark.x, mark.y, magenta);
    ::ReleaseDC(grid.GetSafeHwnd(), dc);
    const int before = grid.GetVertScrollOffset();
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    const int moved = grid.GetVertScrollOffset() - before;
    ASSERT_GT(moved, 0);
    CRect client;
    grid.GetClientRect(client);
    TestSurface shown(client.Width(), client.Height());
    shown.CopyFromWindow(grid.GetSafeHwnd());
    EXPECT_EQ(shown.Color(mark.x, mark.y - moved), magenta);

    // Fixed group captions stay in place over the moving rows: the rows are then repainted whole.
    grid.SetFixedGroupCaptions(TRUE);
    dc = ::GetDC(grid.GetSafeHwnd());
    ::SetPixel(dc, mark.x, mark.y, magenta);
    ::ReleaseDC(grid.GetSafeHwnd(), dc);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    shown.CopyFromWindow(grid.GetSafeHwnd());
    EXPECT_NE(shown.Color(mark.x, mark.y - moved), magenta);
    EXPECT_NE(shown.Color(mark.x, mark.y), magenta);
}

INSTANTIATE_TEST_SUITE_P(LooksShapesAndInputs, GridScrollPaint, ::testing::ValuesIn(scrollCases),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

namespace {

class GridScrollCorner : public GridInLook {};

} // namespace

// Where the look draws the scroll bars, the corner between them shows a piece of their track, with no thumb in it.
TEST_F(GridScrollCorner, ALookThatDrawsScrollBarsFillsTheCornerWithTheirTrack)
{
    ASSERT_NO_FATAL_FAILURE(OpenInLook(RUNTIME_CLASS(ScrollPartsLook)));
    AddColumns(8, 90);
    for (int i = 0; i < 40; ++i)
        grid.AddRow(grid.CreateRow(8), FALSE);
    grid.SetScrollBarsStyle(1);
    grid.AdjustLayout();
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect client;
    grid.GetClientRect(client);
    const CRect list = grid.GetListArea();
    const CRect corner(list.right, list.bottom, client.right, client.bottom);
    ASSERT_FALSE(corner.IsRectEmpty());
    TestSurface shown(client.Width(), client.Height(), RGB(7, 7, 7));
    shown.CopyFromWindow(grid.GetSafeHwnd());
    EXPECT_EQ(corner.Width() * corner.Height(), shown.CountColor(corner, kTrackFill));
}
