// Default answers of the grid and of the report control.
#include "GridFixture.h"

#include "uilib/visual/GridLookAccess.h"

namespace {

class GridDefaults : public GridTest
{
};

} // namespace

TEST_F(GridDefaults, GridAndReportAnswers)
{
    CLxReportCtrl report;
    struct Case
    {
        const char* name;
        // The lambdas capture nothing and so convert to a plain function pointer. They take the
        // base class, so one question can be put to the grid and to the report, and an override in
        // the report answers for it.
        BOOL (*ask)(CLxGridCtrl&);
        BOOL grid, report;
    };
    // IsWholeRowSelection and GetWholeRowSelection are separate answers: for the report the first
    // is FALSE and the second TRUE.
    const Case cases[] = {
        {"IsEditable", [](CLxGridCtrl& g) { return g.IsEditable(); }, TRUE, FALSE},
        {"IsWholeRowSelection", [](CLxGridCtrl& g) { return g.IsWholeRowSelection(); }, FALSE, FALSE},
        {"GetWholeRowSelection", [](CLxGridCtrl& g) { return g.GetWholeRowSelection(); }, FALSE, TRUE},
        {"IsReportStyle", [](CLxGridCtrl& g) { return g.IsReportStyle(); }, FALSE, FALSE},
        {"IsPreviewEnabled", [](CLxGridCtrl& g) { return g.IsPreviewEnabled(); }, FALSE, TRUE},
        {"IsFocusFrameEnabled", [](CLxGridCtrl& g) { return g.IsFocusFrameEnabled(); }, FALSE, TRUE},
        {"IsGridLinesToCells", [](CLxGridCtrl& g) { return g.IsGridLinesToCells(); }, TRUE, FALSE},
        {"IsGridLinesEnabled", [](CLxGridCtrl& g) { return g.IsGridLinesEnabled(); }, TRUE, FALSE},
        {"IsItemBordersEnabled", [](CLxGridCtrl& g) { return g.IsItemBordersEnabled(); }, TRUE, TRUE},
        {"CanResizeColumnsOutsideHeader", [](CLxGridCtrl& g) { return g.CanResizeColumnsOutsideHeader(); }, TRUE,
         FALSE},
        {"IsLayoutSuspended", [](CLxGridCtrl& g) { return g.IsLayoutSuspended(); }, FALSE, FALSE},
        {"IsColumnDragLocked", [](CLxGridCtrl& g) { return g.IsColumnDragLocked(); }, FALSE, FALSE},
        {"CanHideColumnByDrag", [](CLxGridCtrl& g) { return g.CanHideColumnByDrag(0); }, TRUE, TRUE},
        {"CanMoveColumnTo", [](CLxGridCtrl& g) { return g.CanMoveColumnTo(0, 1); }, TRUE, TRUE},
        {"CanDragColumn", [](CLxGridCtrl& g) { return g.CanDragColumn(0); }, TRUE, TRUE},
        {"CanGroupByColumn", [](CLxGridCtrl& g) { return g.CanGroupByColumn(0); }, TRUE, TRUE},
        {"ValidateItemData", [](CLxGridCtrl& g) { return g.ValidateItemData(nullptr); }, TRUE, TRUE},
        {"IsEditOnClickEnabled", [](CLxGridCtrl& g) { return g.IsEditOnClickEnabled(); }, TRUE, TRUE},
        {"IsMarkSortedColumn", [](CLxGridCtrl& g) { return g.IsMarkSortedColumn(); }, FALSE, FALSE},
        {"UsesOwnAccessibleObject", [](CLxGridCtrl& g) { return g.UsesOwnAccessibleObject(); }, TRUE, TRUE},
        {"IsSorted", [](CLxGridCtrl& g) { return g.IsSorted(); }, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ask(grid), c.grid) << c.name;
        EXPECT_EQ(c.ask(report), c.report) << c.name;
    }
    EXPECT_EQ(report.GetTreeColumnIndent(), 0);
    EXPECT_EQ(grid.GetTreeColumnIndent(), grid.GetRowHeight());
    EXPECT_EQ(grid.GetHierarchyLevelOffset(), grid.GetRowHeight());
    // A null item has no group value, so the index is -1, and without groups the caption is empty.
    EXPECT_EQ(grid.GetGroupByValueIndex(nullptr, 0), -1);
    EXPECT_TRUE(grid.GetGroupCaption(0, 0).IsEmpty());
}

// Before the window measures its font the row heights and the button width are 0, so a column inserted then keeps
// the width it was given.
TEST_F(GridDefaults, BeforeTheWindowTheMeasuresAreZeroAndAColumnKeepsItsWidth)
{
    EXPECT_EQ(0, grid.GetRowHeight());
    EXPECT_EQ(0, grid.GetPlainRowHeight());
    EXPECT_EQ(0, grid.GetGroupRowHeight());
    EXPECT_EQ(0, grid.GetButtonWidth());
    // The minimum width is 0 as well, so there is nothing to raise the width of 5 to and the
    // column stores it as given.
    EXPECT_EQ(0, grid.GetColumnMinWidth(0));
    EXPECT_EQ(0, grid.InsertColumn(0, L"narrow", 5));
    EXPECT_EQ(5, grid.GetColumnsInfo().GetColumn(0)->m_nWidth);
}

TEST_F(GridDefaults, HeaderFlagTwoAllowsHidingByDrag)
{
    // 1 | 4 leaves the bit of value 2 clear, and without it a column cannot be hidden by dragging.
    // The default flags allow it.
    grid.SetHeaderFlags(1 | 4);
    EXPECT_FALSE(grid.CanHideColumnByDrag(0));
}

TEST_F(GridDefaults, SortedAsSoonAsOneColumnIs)
{
    AddColumns(2, 50);
    EXPECT_FALSE(grid.IsSorted());
    // The column is sorted descending, which counts as sorted just as ascending does.
    grid.GetColumnsInfo().SetSortColumn(1, FALSE);
    EXPECT_TRUE(grid.IsSorted());
}

TEST_F(GridDefaults, ScrollBarStyleIsStoredWithoutAWindow)
{
    // No window is opened in this test, so the style has to come back from the grid object itself.
    grid.SetScrollBarsStyle(1);
    EXPECT_EQ(grid.GetScrollBarsStyle(), 1);
}

TEST_F(GridDefaults, GroupingIndentIsOneLevelLessInAReport)
{
    CLxReportCtrl report;
    // The casts give both controls the same pointer type, which the list in the loop needs.
    for (CLxGridCtrl* g : {static_cast<CLxGridCtrl*>(&grid), static_cast<CLxGridCtrl*>(&report)}) {
        for (int i = 0; i < 3; ++i)
            g->InsertColumn(i, L"c", 50);
        // Columns 0 and 2 become two group levels: the grid indents by two row heights, the report
        // by one.
        g->GetColumnsInfo().InsertGroupColumn(0, 0);
        g->GetColumnsInfo().InsertGroupColumn(1, 2);
    }
    EXPECT_EQ(grid.GetGroupingIndent(), 2 * grid.GetRowHeight());
    EXPECT_EQ(report.GetGroupingIndent(), 1 * report.GetRowHeight());
}

// The looks learn whether a grid keeps its layout (a derived grid may): they then colour it as a tree.
TEST_F(GridDefaults, TheLooksReadWhetherAGridKeepsItsLayout)
{
    // Overrides only the layout answer, so a difference in what the looks read can come from
    // nothing else.
    struct KeepingGrid : CLxGridCtrl {
        BOOL IsLayoutSuspended() const override { return TRUE; }
    };
    CLxGridCtrl plain;
    KeepingGrid keeping;
    EXPECT_FALSE(ReadGridLook(&plain).layoutSuspended);
    EXPECT_TRUE(ReadGridLook(&keeping).layoutSuspended);
}

// InitDefaults puts every setting back, so that a used grid (or a report) can start again from the defaults.
TEST_F(GridDefaults, InitDefaultsPutsEverySettingBack)
{
    using Access = LxGridCtrlTestAccess;
    // Declared before the report, so it outlives that control, which is given its address among
    // the changed settings.
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
    // An untouched plain grid supplies the expected values for both controls, so after
    // InitDefaults a report too reads like a plain grid and not like a new report.
    CLxGridCtrl fresh;
    const Access::Settings defaults = Access::ReadSettings(fresh);
    CLxReportCtrl report;
    for (CLxGridCtrl* used : {&grid, static_cast<CLxGridCtrl*>(&report)}) {
        // Each control is compared with its own start, because a report begins with some values
        // that differ from the grid's.
        const Access::Settings before = Access::ReadSettings(*used);
        Access::ChangeEverySetting(*used, &images);
        const Access::Settings changed = Access::ReadSettings(*used);
        // The loops index the lists side by side, so their sizes must agree first.
        ASSERT_EQ(changed.size(), defaults.size());
        // Each setting must really have changed, or finding the default again after the reset
        // would prove nothing for it.
        for (size_t i = 0; i < defaults.size(); ++i)
            EXPECT_NE(changed[i].second, before[i].second) << "not changed: " << defaults[i].first;
        used->InitDefaults();
        const Access::Settings back = Access::ReadSettings(*used);
        for (size_t i = 0; i < defaults.size(); ++i)
            EXPECT_EQ(back[i].second, defaults[i].second) << defaults[i].first;
    }
}
