// Base look of the grid and report control: cell faces, selections, row colours and sort arrows.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/visual/GridLookAccess.h"

namespace {


// Checks the colours and pixels that the base visual manager gives grid and report controls
// without creating a real control. A TestGrid record poses as the control: Grid() passes its
// address as a CLxGridCtrl pointer, and the installed services turn that pointer back into the
// record to supply its look values. A test sets those values, calls the look through Look(), then
// compares the returned colour and the pixels of an off-screen surface with palette entries.
// Surfaces start in kBack, so a pixel still in that colour shows that nothing was painted there.
struct TestGrid
{
    LxGridLook look;
};

// The grid area's services: the stand-in's record.
class TestGridServices : public CLxGridLookServices
{
public:
    // Any grid pointer arriving here must come from Grid(), because it is cast back to a TestGrid
    // unchecked. The look is copied out on each read, so a test can change grid.look between two
    // calls and the next call sees the new values.
    BOOL ReadGrid(CLxGridCtrl* grid, LxGridLook& look) override
    {
        look = From<TestGrid>(grid).look;
        return TRUE;
    }
};

// The planner area's colour derivation: every colour set to the base.
class TestPlannerColorServices : public CLxPlannerLookServices {
public:
    // Writes twelve entries whatever the caller passes, so the array behind colors must hold at
    // least twelve.
    void PlannerColors(COLORREF base, COLORREF* colors) override
    {
        for (int i = 0; i < 12; ++i)
            colors[i] = base;
    }
};

class GridLook : public LookTest
{
protected:
    void SetUp() override
    {
        CLxVisualManager::GetInstance(); // created before the palette, which its creation would reset
        LookTest::SetUp();
        LxSetGridLookServices(&services);
    }
    void TearDown() override
    {
        // The services object dies with the fixture, so its address is withdrawn before that
        // happens.
        LxSetGridLookServices(nullptr);
        LookTest::TearDown();
    }
    CLxGridCtrl* Grid() { return As<CLxGridCtrl>(grid); }

    TestGrid grid;
    TestGridServices services;
};

} // namespace

TEST_F(GridLook, CellFacesAreRaisedAndAnswerTrue)
{
    using Draw = BOOL (CLxVisualManager::*)(CLxGridCtrl*, CDC*, CRect, BOOL);
    // The three header cell methods share one signature, so one table of member pointers runs them
    // through the same checks.
    const Draw draws[] = {&CLxVisualManager::DrawGridColumnHeaderCell, &CLxVisualManager::DrawGridRowHeaderCell,
                          &CLxVisualManager::DrawGridSelectAllCell};
    for (Draw draw : draws) {
        TestSurface s(20, 10, kBack);
        EXPECT_TRUE((Look()->*draw)(Grid(), &s.Dc(), CRect(0, 0, 20, 10), TRUE));
        EXPECT_EQ(s.Color(0, 5), Palette::btnHighlight);
        EXPECT_EQ(s.Color(5, 0), Palette::btnHighlight);
        // CRect excludes its right and bottom edges: in a cell 20 wide and 10 high the last column
        // is 19 and the last row is 9.
        EXPECT_EQ(s.Color(19, 5), Palette::darkShadow);
        EXPECT_EQ(s.Color(5, 9), Palette::darkShadow);
        // The middle keeps the surface colour, so these methods draw only the raised edge and
        // leave the face to their caller.
        EXPECT_EQ(s.Color(5, 5), kBack);
    }
}

TEST_F(GridLook, RowTextColourFollowsGreyedSelectionAndFocus)
{
    struct Case
    {
        BOOL greyed, inFrame, selected, focused;
        COLORREF expected;
    };
    // Greyed wins over selection and focus, and inFrame then picks the bar or the button shadow.
    // For rows that are not greyed, a selected row gets the highlight text colour only with focus
    // and the link colour without it.
    const Case cases[] = {
        {TRUE, TRUE, TRUE, TRUE, Palette::barShadow},
        {TRUE, FALSE, FALSE, FALSE, Palette::btnShadow},
        {FALSE, TRUE, FALSE, TRUE, Palette::windowText},
        {FALSE, TRUE, TRUE, TRUE, Palette::highlightText},
        {FALSE, TRUE, TRUE, FALSE, Palette::link},
    };
    for (const Case& c : cases) {
        grid.look.greyed = c.greyed;
        grid.look.inFrame = c.inFrame;
        grid.look.focused = c.focused;
        EXPECT_EQ(Look()->GetGridRowTextColor(Grid(), c.selected), c.expected);
    }
}

TEST_F(GridLook, ItemSelectionFillsAndAnswersByState)
{
    struct Case
    {
        BOOL selected, active, sorted, focused, inFrame;
        COLORREF fill, result;
    };
    const COLORREF sortedColor = RGB(11, 22, 33);
    // The order of precedence shows in the rows: an active cell gets the window colour even when
    // selected, a sorted one the column colour, and a plain one is not painted at all. A selected
    // cell uses the highlight with focus; without it, inFrame chooses bar or button colours. No
    // RGB() value equals (COLORREF)-1, so that answer cannot be mistaken for a real colour.
    const Case cases[] = {
        {TRUE, TRUE, FALSE, TRUE, TRUE, Palette::window, (COLORREF)-1},
        {FALSE, FALSE, TRUE, TRUE, TRUE, sortedColor, (COLORREF)-1},
        {FALSE, FALSE, FALSE, TRUE, TRUE, kBack, (COLORREF)-1},
        {TRUE, FALSE, FALSE, TRUE, FALSE, Palette::highlight, Palette::highlightText},
        {TRUE, FALSE, FALSE, FALSE, TRUE, Palette::barFace, Palette::barText},
        {TRUE, FALSE, FALSE, FALSE, FALSE, Palette::btnFace, Palette::btnText},
    };
    for (const Case& c : cases) {
        grid.look.focused = c.focused;
        grid.look.inFrame = c.inFrame;
        // Set for every case, so that the sorted flag alone decides whether the colour is used.
        grid.look.sortedColumnColor = sortedColor;
        TestSurface s(10, 10, kBack);
        EXPECT_EQ(Look()->FillGridItemSelection(Grid(), &s.Dc(), CRect(0, 0, 10, 10), c.selected, c.active, c.sorted),
                  c.result);
        EXPECT_EQ(s.Color(5, 5), c.fill);
    }
}

TEST_F(GridLook, ReportRowSelectionAnswersReportHighlight)
{
    struct Case
    {
        BOOL selected, groupRow, focused, inFrame;
        COLORREF fill, result;
    };
    // Unselected rows are never filled, but a group row still answers with the highlight colour. A
    // selected row without focus gets a face colour chosen by inFrame and answers highlight
    // instead of highlightText, since its fill is no longer the highlight.
    const Case cases[] = {
        {FALSE, TRUE, TRUE, TRUE, kBack, Palette::highlight},
        {FALSE, FALSE, TRUE, TRUE, kBack, (COLORREF)-1},
        {TRUE, FALSE, TRUE, TRUE, Palette::highlight, Palette::highlightText},
        {TRUE, FALSE, FALSE, TRUE, Palette::barFace, Palette::highlight},
        {TRUE, TRUE, FALSE, FALSE, Palette::btnFace, Palette::highlight},
    };
    for (const Case& c : cases) {
        grid.look.focused = c.focused;
        grid.look.inFrame = c.inFrame;
        TestSurface s(10, 10, kBack);
        EXPECT_EQ(Look()->FillReportRowSelection(Grid(), &s.Dc(), CRect(0, 0, 10, 10), c.selected, c.groupRow),
                  c.result);
        EXPECT_EQ(s.Color(5, 5), c.fill);
    }
}

TEST_F(GridLook, GroupAndBackgroundColoursDarkenOnlyInRichColour)
{
    grid.look.inFrame = TRUE;
    grid.look.background = RGB(200, 200, 200);
    // The background is darkened to 97 percent: 200 * 97 / 100 = 194. The group colour below goes
    // to 94 percent of the bar face.
    EXPECT_EQ(Look()->GetGridBackgroundColor(Grid()), RGB(194, 194, 194));
    EXPECT_EQ(Look()->GetGridGroupColor(Grid()), CLxDrawManager::ScaleColor(Palette::barFace, 94));
    // At 8 bits per pixel scaling is dropped: the background comes back unchanged and the group
    // colour becomes a plain shadow colour.
    g_globalUiData.bitsPerPixel = 8;
    EXPECT_EQ(Look()->GetGridBackgroundColor(Grid()), RGB(200, 200, 200));
    EXPECT_EQ(Look()->GetGridGroupColor(Grid()), Palette::barShadow);
    grid.look.inFrame = FALSE;
    // With (COLORREF)-1 as background the answer falls back to the window colour. The depth is
    // still 8 here, so no darkening is mixed in.
    grid.look.background = (COLORREF)-1;
    EXPECT_EQ(Look()->GetGridGroupColor(Grid()), Palette::btnShadow);
    EXPECT_EQ(Look()->GetGridBackgroundColor(Grid()), Palette::window);
}

TEST_F(GridLook, GroupUnderlineKeepsBackgroundColourAndUsesFaceShadow)
{
    grid.look.inFrame = TRUE;
    TestSurface s(10, 10, kBack);
    // CDC::FillSolidRect changes the background colour of the device context, so an unusual value
    // is set first to prove that the underline leaves it as it was.
    s.Dc().SetBkColor(RGB(9, 8, 7));
    Look()->FillGridGroupUnderline(Grid(), &s.Dc(), CRect(0, 4, 10, 6));
    EXPECT_EQ(s.Dc().GetBkColor(), RGB(9, 8, 7));
    EXPECT_EQ(s.Color(5, 4), Palette::barShadow);
    // Row 6 is the excluded bottom of the rectangle and must stay untouched.
    EXPECT_EQ(s.Color(5, 6), kBack);
}

TEST_F(GridLook, GroupByBoxFillsAndAnswersTextColours)
{
    TestSurface s(10, 10, kBack);
    // The two boxes take the left and right halves of one surface, columns 0 to 4 and 5 to 9, so
    // neither fill can hide the other.
    EXPECT_EQ(Look()->FillGridGroupByBox(&s.Dc(), CRect(0, 0, 5, 10)), Palette::barText);
    EXPECT_EQ(Look()->FillGridGroupByBoxEmpty(&s.Dc(), CRect(5, 0, 10, 10)), Palette::btnShadow);
    EXPECT_EQ(s.Color(2, 5), Palette::btnShadow);
    EXPECT_EQ(s.Color(7, 5), Palette::btnFace);
}

TEST_F(GridLook, ConstantAnswers)
{
    COLORREF red = 0, yellow = 0, green = 0;
    // A null grid is accepted here because the three icon colours are fixed and do not depend on
    // the control.
    Look()->GetGridStateIconColors(nullptr, red, yellow, green);
    EXPECT_EQ(red, RGB(250, 149, 150));
    EXPECT_EQ(yellow, RGB(255, 235, 132));
    EXPECT_EQ(green, RGB(99, 190, 123));
    EXPECT_EQ(Look()->GetGridItemTextColor(Grid(), TRUE, TRUE), (COLORREF)-1);
    EXPECT_EQ(Look()->GetGridGroupByBoxLineColor(), Palette::barText);
    EXPECT_TRUE(Look()->IsGridSelectionBorderShown());
    EXPECT_EQ(Look()->GetGridCaptionBrush(Grid()), &g_globalUiData.brBarFace);
    EXPECT_EQ(Look()->GetGridGroupByBoxTextColor(Grid()), Palette::barDarkShadow);
    EXPECT_EQ(Look()->GetGridDragHeaderTextColor(nullptr), Palette::barText);
    EXPECT_EQ(Look()->GetGridColorsOption(), 0);
    EXPECT_EQ(Look()->GetReportCtrlRowBackColor(), g_globalUiData.lightColor);
    EXPECT_EQ(Look()->GetGridLineColor(Grid()), Palette::barShadow);
    // High contrast black changes the line colour from the bar shadow to the window text colour,
    // so the flag is set only after the normal answer has been checked.
    g_globalUiData.isHighContrastBlack = TRUE;
    EXPECT_EQ(Look()->GetGridLineColor(Grid()), Palette::windowText);
    DIRU_GRID_COLOR_DATA colors;
    EXPECT_TRUE(Look()->GetGridColors(Grid(), colors));
    EXPECT_EQ(colors.background, (COLORREF)-1);
}

TEST_F(GridLook, SelectAllTriangleFillsLowerRightHalf)
{
    TestSurface s(20, 20, kBack);
    Look()->DrawGridSelectAllTriangle(Grid(), &s.Dc(), CRect(0, 0, 20, 20), 5, TRUE);
    // The two samples lie on opposite sides of the diagonal, one well inside the triangle and one
    // well outside.
    EXPECT_EQ(s.Color(17, 17), Palette::btnShadow);
    EXPECT_EQ(s.Color(2, 2), kBack);
    // The clip region is removed afterwards.
    s.Dc().FillSolidRect(CRect(0, 0, 2, 2), RGB(5, 5, 5));
    // This pixel lies in the half that the triangle leaves out; a clip region still selected would
    // have stopped the fill from reaching it.
    EXPECT_EQ(s.Color(1, 1), RGB(5, 5, 5));
}

TEST_F(GridLook, CaptionRowUsesColourSetLinesOrButtonFace)
{
    // Only the vertical line colour is given. The right edge must show it, while the top and
    // bottom rows fall back to the button face.
    grid.look.vertLine = RGB(0, 200, 0);
    TestSurface s(20, 10, kBack);
    EXPECT_EQ(Look()->DrawGridCaptionRow(Grid(), &s.Dc(), CRect(0, 0, 20, 10)), Palette::barText);
    EXPECT_EQ(s.Color(19, 5), RGB(0, 200, 0));
    EXPECT_EQ(s.Color(5, 0), Palette::btnFace);
    EXPECT_EQ(s.Color(5, 9), Palette::btnFace);
    EXPECT_EQ(s.Color(5, 5), Palette::barFace);
}

TEST_F(GridLook, FramesAndDataBar)
{
    TestSurface s(40, 10, kBack);
    Look()->DrawGridImageFrame(Grid(), &s.Dc(), CRect(0, 0, 10, 10), FALSE, 0, 0);
    // An unselected image gets no frame. The next call reuses the same rectangle and depends on it
    // still being blank.
    EXPECT_EQ(s.Color(1, 5), kBack);
    Look()->DrawGridImageFrame(Grid(), &s.Dc(), CRect(0, 0, 10, 10), TRUE, 0, 0);
    EXPECT_EQ(s.Color(0, 5), kBack);
    // The frame sits one pixel inside the rectangle: column 0 stays blank, and the edges fall on
    // columns 1 and 8 of the ten.
    EXPECT_EQ(s.Color(1, 5), Palette::btnHighlight);
    EXPECT_EQ(s.Color(8, 5), Palette::darkShadow);
    Look()->DrawGridDragFrame(Grid(), &s.Dc(), CRect(10, 0, 20, 10));
    EXPECT_EQ(s.Color(10, 5), Palette::darkShadow);
    EXPECT_EQ(s.Color(11, 5), Palette::darkShadow);
    // The drag frame is two pixels thick, columns 10 and 11, and its inside is left alone.
    EXPECT_EQ(s.Color(12, 5), kBack);
    Look()->FillGridDataBar(Grid(), &s.Dc(), CRect(20, 0, 30, 10));
    EXPECT_EQ(s.Color(20, 5), RGB(156, 187, 243));
    EXPECT_EQ(s.Color(25, 5), RGB(205, 221, 249));
}

TEST_F(GridLook, ColumnListItemIsRaisedFaceWithSelection)
{
    // A value used nowhere else in the test, so the left edge can be traced to this field.
    g_globalUiData.barWindowColor = RGB(250, 251, 252);
    TestSurface s(20, 10, kBack);
    EXPECT_EQ(Look()->DrawGridColumnListItem(Grid(), &s.Dc(), CRect(0, 0, 20, 10), FALSE), (COLORREF)-1);
    EXPECT_EQ(s.Color(0, 5), RGB(250, 251, 252));
    EXPECT_EQ(s.Color(19, 5), Palette::btnText);
    // The right side has two shadow lines, the outer one in the button text colour and this one
    // just inside it.
    EXPECT_EQ(s.Color(18, 5), Palette::btnShadow);
    EXPECT_EQ(s.Color(10, 5), Palette::btnFace);
    EXPECT_EQ(Look()->DrawGridColumnListItem(Grid(), &s.Dc(), CRect(0, 0, 20, 10), TRUE), Palette::highlightText);
    EXPECT_EQ(s.Color(10, 5), Palette::highlight);
}

TEST_F(GridLook, ItemColorSetOverwritesFixedFields)
{
    COLORREF colors[12] = {};
    TestPlannerColorServices planner;
    // The planner services are global, so the previous ones are kept and put back straight after
    // the call.
    CLxPlannerLookServices* saved = LxSetPlannerLookServices(&planner);
    EXPECT_EQ(Look()->GetItemColorSet(0, colors, 0xFF000000), Palette::highlight);
    LxSetPlannerLookServices(saved);
    EXPECT_EQ(colors[0], Palette::window);
    // The derivation must run before the fixed entries are written. In the other order it would
    // overwrite them, and colors[3] would hold the window colour instead of blue.
    EXPECT_EQ(colors[2], Palette::window); // from the planner derivation of the window colour
    EXPECT_EQ(colors[3], RGB(0, 0, 255));
    EXPECT_EQ(colors[5], RGB(0, 255, 0));
    EXPECT_EQ(colors[6], Palette::barShadow);
    EXPECT_EQ(colors[7], Palette::barLight);
    EXPECT_EQ(colors[9], Look()->menuShadowColor);
    EXPECT_EQ(colors[11], Palette::highlight);
}

TEST_F(GridLook, SortArrowIsDrawnInsideTheCell)
{
    const BOOL savedWin7 = g_globalUiData.isWin7OrLater;
    // Fixed to one value so that the drawing path does not vary with the Windows version running
    // the test.
    g_globalUiData.isWin7OrLater = FALSE;
    TestSurface s(32, 32, kBack);
    Look()->DrawGridSortArrow(Grid(), &s.Dc(), CRect(8, 8, 24, 24), TRUE);
    int changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (s.Color(x, y) != kBack) {
                ++changed;
                // Checks where the arrow lies, not its shape: the cell covers 8 to 23 both ways,
                // since 24 is excluded.
                EXPECT_TRUE(x >= 8 && x < 24 && y >= 8 && y < 24);
            }
    // Without this count, a look that draws nothing would pass.
    EXPECT_GT(changed, 0);
    s.SavePng("grid_sort_arrow");
    // EXPECT failures do not leave the test body, so this restore is reached even when a pixel
    // check fails.
    g_globalUiData.isWin7OrLater = savedWin7;
}
