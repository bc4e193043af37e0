// The header's filter button: its place in a header item, a real press on it, and how the grid asks for the
// drop-down (through a recording stand-in for the area that opens it).
#include "GridFixture.h"

#include "tests/TestApp.h"
#include "uilib/grid/GridFilter.h"
#include "uilib/grid/GridPopupServices.h"

#include <string>
#include <vector>

namespace {

// Records the button presses the grid reports to its owner.
class ButtonClickOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The column number arrives in lParam. The message is recorded and still passed on to the
        // base class, so the owner behaves like a plain CWnd otherwise.
        if (message == LXM_GRID_COLUMN_BTN_CLICK)
            presses.push_back(static_cast<int>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> presses;
};

// Records what the grid asks to open, in place of the popup menus.
class RecordingPopupServices : public CLxGridPopupServices {
public:
    BOOL OpenFilterPopup(CLxGridCtrl* grid, HMENU menu, UINT command, DIRU_FILTER_COLUMN_INFO* info,
                         const CStringList& values, CPoint at) override
    {
        ++calls;
        // The parameters have the same names as the members, so each member needs this-> to be
        // reached.
        this->grid = grid;
        // The items are counted during the call, while the menu is known to exist. A missing or
        // invalid menu gives -1, and the initial -2 means that the grid never asked.
        menuItems = menu != nullptr && ::IsMenu(menu) ? ::GetMenuItemCount(menu) : -1;
        this->command = command;
        this->info = info;
        // The texts are copied, because the caller's list need not outlive the call.
        this->values.clear();
        for (POSITION pos = values.GetHeadPosition(); pos != nullptr;)
            this->values.push_back(std::wstring(values.GetNext(pos)));
        this->at = at;
        return answer;
    }

    int calls = 0;
    CLxGridCtrl* grid = nullptr;
    int menuItems = -2;
    UINT command = 0;
    DIRU_FILTER_COLUMN_INFO* info = nullptr;
    std::vector<std::wstring> values;
    CPoint at{0, 0};
    BOOL answer = TRUE;
};

// Fixture that puts the recording services in place of the installed ones and fills two columns.
// Tests press the real button through the screen and then read what the owner and the services
// recorded.
class GridFilterButton : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // The installed provider is kept so that TearDown can put it back.
        previous = LxSetGridPopupServices(&services);
        ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 400, 200), CRect(40, 40, 480, 300)));
        LxGridCtrlTestAccess::ListRect(grid).SetRectEmpty();
        AddColumns(2, 120);
        // Unsorted, with "b" twice and both cases of one letter, so that the drop-down's list has
        // to be sorted and made distinct.
        const wchar_t* const cells[] = {L"b", L"A", L"a", L"b"};
        for (const wchar_t* text : cells) {
            CLxGridRow* row = grid.CreateRow(2);
            row->GetItem(0)->SetValue(COleVariant(L"x"), FALSE);
            row->GetItem(1)->SetValue(COleVariant(text), FALSE);
            grid.AddRow(row, FALSE);
        }
        grid.AdjustLayout();
        owner.ShowWindow(SW_SHOW);
        owner.SetForegroundWindow();
        PumpAppMessages(30);
    }
    void TearDown() override
    {
        // The services object is a member and dies with the fixture; left installed, the pointer
        // would dangle for the next test.
        LxSetGridPopupServices(previous);
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    // The column's filter button in client coordinates.
    CRect ButtonRect(int column)
    {
        CRect item;
        grid.GetColumnsInfo().GetColumnRect(column, item);
        CRect button;
        grid.GetColumnButtonRect(button, item, column);
        return button;
    }
    void PressButton(int column)
    {
        // The button lies in client coordinates, the click is made on the screen.
        CPoint point = ButtonRect(column).CenterPoint();
        grid.ClientToScreen(&point);
        ClickScreenPoint(point);
    }

    ButtonClickOwner owner;
    RecordingPopupServices services;
    CLxGridPopupServices* previous = nullptr;
};

TEST_F(GridFilterButton, TheButtonIsTheRightEndOfAFilterableItem)
{
    const int w = grid.GetButtonWidth();
    // One case below uses an item of width w - 3, which must stay a real width.
    ASSERT_GT(w, 4);
    // The button takes the last w pixels of the item at full height: an item from 30 to 30 + 2w
    // has its button from 30 + w to 30 + 2w. Without the column filter there is no button and the
    // rectangle is empty.
    struct Case {
        BOOL filter;
        CRect item;
        CRect expected;
    } cases[] = {
        {FALSE, CRect(0, 0, 120, 20), CRect()},
        {TRUE, CRect(0, 0, 120, 20), CRect(120 - w, 0, 120, 20)},
        {TRUE, CRect(30, 5, 30 + 2 * w, 25), CRect(30 + w, 5, 30 + 2 * w, 25)},
        // An item no wider than the button is all button.
        {TRUE, CRect(10, 0, 10 + w, 20), CRect(10, 0, 10 + w, 20)},
        {TRUE, CRect(10, 0, 10 + w - 3, 20), CRect(10, 0, 10 + w - 3, 20)},
    };
    for (const Case& c : cases) {
        grid.EnableColumnFilter(c.filter);
        // Starting from a non-empty rectangle shows that the call really empties it when there is
        // no button.
        CRect button(1, 1, 2, 2);
        grid.GetColumnButtonRect(button, c.item, 0);
        EXPECT_EQ(c.expected, button) << c.item.left << "," << c.item.right << " filter " << c.filter;
        EXPECT_EQ(c.filter, grid.HasColumnFilterButton(0));
    }
}

TEST_F(GridFilterButton, TheHeaderHitTestFindsTheButton)
{
    grid.EnableColumnFilter(TRUE);
    for (int column = 0; column < 2; ++column) {
        const CRect button = ButtonRect(column);
        ASSERT_FALSE(button.IsRectEmpty());
        // The start value is neither of the expected answers, so the area must come from the hit
        // test: 2 on the button, 0 ten pixels to its left in the same item.
        int area = -1;
        EXPECT_EQ(column,
                  grid.GetColumnsInfo().HitTestColumn(button.CenterPoint().x, button.CenterPoint().y, FALSE, 2, &area));
        EXPECT_EQ(2, area) << column;
        EXPECT_EQ(column,
                  grid.GetColumnsInfo().HitTestColumn(button.left - 10, button.CenterPoint().y, FALSE, 2, &area));
        EXPECT_EQ(0, area) << column;
    }
}

TEST_F(GridFilterButton, APressTellsTheOwnerAndOpensTheDropDownOnlyWhenBothSwitchesAreOn)
{
    // Each case presses another column, so that no press makes a double click of the one before.
    struct Case {
        int column;
        BOOL menu;
        int opened;
    } cases[] = {{0, FALSE, 0}, {1, TRUE, 1}};
    for (const Case& c : cases) {
        // Both records are emptied, so each case counts its own press. The owner hears of the
        // press with the menu on or off; the services are called just when it is on.
        owner.presses.clear();
        services.calls = 0;
        grid.EnableColumnFilter(TRUE);
        grid.EnableFilterMenu(c.menu);
        PressButton(c.column);
        EXPECT_EQ(std::vector<int>{c.column}, owner.presses) << "menu " << c.menu;
        EXPECT_EQ(c.opened, services.calls) << "menu " << c.menu;
    }
}

TEST_F(GridFilterButton, TheDropDownEditsTheColumnsRecordWithItsSortedValuesBelowTheButton)
{
    grid.EnableColumnFilter(TRUE);
    grid.EnableFilterMenu(TRUE);
    PressButton(1);
    ASSERT_EQ(1, services.calls);
    EXPECT_EQ(&grid, services.grid);
    // No menu resource: an empty menu, and command 102 re-filters.
    EXPECT_EQ(0, services.menuItems);
    EXPECT_EQ(CLxGridCtrl::refilterCommand, services.command);
    ASSERT_NE(nullptr, grid.GetColumnFilter());
    EXPECT_EQ(grid.GetColumnFilter()->GetColumnFilterInfo(1), services.info);
    EXPECT_EQ(1, services.info->nColumn);
    // The cells b, A, a, b come out as three values, with the capital first.
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"a", L"b"}), services.values);
    // The drop-down is asked for at the button's lower left corner, in screen coordinates.
    CPoint corner(ButtonRect(1).left, ButtonRect(1).bottom);
    grid.ClientToScreen(&corner);
    EXPECT_EQ(corner, services.at);

    // Another applied command is passed on as given.
    grid.EnableFilterMenu(TRUE, 0, 4321);
    PressButton(0);
    EXPECT_EQ(4321u, services.command);
    // The four rows have the same "x" in column 0, which makes a single entry.
    EXPECT_EQ((std::vector<std::wstring>{L"x"}), services.values);
}

TEST_F(GridFilterButton, AGivenRecordListAndPlaceAreUsedAsTheyAre)
{
    DIRU_FILTER_COLUMN_INFO own;
    // The values are deliberately out of order: a list given by the caller must arrive unsorted.
    CStringList values;
    values.AddTail(L"z");
    values.AddTail(L"y");
    EXPECT_TRUE(grid.ShowFilterPopupMenu(nullptr, 77, 1, &own, values, 5, 6));
    EXPECT_EQ(&own, services.info);
    EXPECT_EQ((std::vector<std::wstring>{L"z", L"y"}), services.values);
    EXPECT_EQ(CPoint(5, 6), services.at);
    // The provider's answer is what the grid returns to its caller.
    services.answer = FALSE;
    EXPECT_FALSE(grid.ShowFilterPopupMenu(nullptr, 77, 1, &own, values, 5, 6));
}

TEST_F(GridFilterButton, WithoutAColumnFilterOrAProviderNothingOpens)
{
    // No column filter object and no record.
    EXPECT_FALSE(grid.ShowFilterPopupMenu(nullptr, 102, 1, nullptr, CStringList()));
    EXPECT_EQ(0, services.calls);
    // The grid area alone has no drop-down to open.
    LxSetGridPopupServices(nullptr);
    // Now a column filter exists, so the missing provider is the one reason left for the refusal.
    grid.EnableColumnFilter(TRUE);
    EXPECT_FALSE(grid.ShowFilterPopupMenu(nullptr, 102, 1, nullptr, CStringList()));
    LxSetGridPopupServices(&services);
}

} // namespace
