// Accessibility of a grid window: the table, its rows and cells as a client reads them, and the focus events.
#include "GridFixture.h"

#include "GridTestAccess.h"
#include "tests/TestApp.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridItemKinds.h"

#include <oleacc.h>

#include <vector>

namespace {

// Reads grids and their rows through IAccessible as a client would, and checks which focus events
// are raised. The GridAccess fixture opens a window with 3 columns and 6 text rows, turns
// accessibility on and routes the event entry point to RecordWinEvent, which appends child ids to
// this list. Tests then change the selection, compare the list and hand a recorded id back to the
// table object. Rows answer to ids counted from 1, an announced cell to 500001 plus its packed
// column and row. The list is global because the callback gets no context argument, so SetUp
// empties it for each test.
std::vector<LONG> g_focusEvents; // child ids of the EVENT_OBJECT_FOCUS events raised for the grid

// Takes the place of NotifyWinEvent in the bound entry points, so the signature and calling
// convention must match that function. Other events, and focus events for objects other than the
// client area, are dropped.
void WINAPI RecordWinEvent(DWORD event, HWND, LONG object, LONG child)
{
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT)
        g_focusEvents.push_back(child);
}

// Name, value, description and default action share one getter signature, so a member pointer
// serves them all. A null text and an empty one both come back as an empty string; a caller that
// must tell a refusal from an empty answer passes result.
CString AccText(HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, BSTR*), IAccessible* acc, long id,
                HRESULT* result = nullptr)
{
    // Stays null if the getter writes nothing. SysFreeString accepts null, so the release below
    // needs no check.
    BSTR text = nullptr;
    const HRESULT hr = (acc->*getter)(LongVariant(id), &text);
    if (result != nullptr)
        *result = hr;
    // The text is copied before the BSTR is freed.
    CString answer = text != nullptr ? CString(text) : CString();
    ::SysFreeString(text);
    return answer;
}

long AccLong(HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*), IAccessible* acc, long id)
{
    VARIANT v;
    ::VariantInit(&v);
    EXPECT_EQ(S_OK, (acc->*getter)(LongVariant(id), &v)) << id;
    // A variant of another type must not be read through lVal. The odd negative number matches
    // none of the expected roles or states, so the caller's comparison fails.
    return v.vt == VT_I4 ? v.lVal : -12345;
}

// The accessibility flag and the event entry point are process-wide, so the fixture saves both and
// puts them back; otherwise later tests would keep calling the recorder.
class GridAccess : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        savedEnabled = g_globalUiData.accessibilityEnabled;
        savedNotify = g_globalUiData.boundEntryPoints.notifyWinEvent;
        g_globalUiData.accessibilityEnabled = TRUE;
        g_globalUiData.boundEntryPoints.notifyWinEvent = RecordWinEvent;
        // Emptied before the window opens. Tests that compare the whole list therefore also
        // require that opening and filling the grid raise no focus event.
        g_focusEvents.clear();
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        AddColumns(3, 80);
        for (int r = 0; r < 6; ++r)
            AddTextRow(r, 3);
        grid.AdjustLayout();
        // The object is requested through the window, as a client does it, instead of from the
        // grid directly. The reference belongs to the fixture and is released in TearDown.
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(grid.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&acc)));
    }
    void TearDown() override
    {
        // Null when SetUp stopped at an earlier assertion, since TearDown runs even then.
        if (acc != nullptr)
            acc->Release();
        // The window closes while the recorder is still installed; the saved entry point and flag
        // return only afterwards.
        CloseGridWindow(owner, grid);
        g_globalUiData.accessibilityEnabled = savedEnabled;
        g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
        GridTest::TearDown();
    }
    // accLocation answers in screen coordinates, while the grid's rectangles are in client
    // coordinates. The rectangle is taken by value, so the caller's stays unchanged.
    CRect ScreenRect(CRect rect)
    {
        grid.ClientToScreen(rect);
        return rect;
    }

    CWnd owner;
    IAccessible* acc = nullptr;
    BOOL savedEnabled = FALSE;
    BoundEntryPoints::NotifyWinEventFn savedNotify = nullptr;
};

} // namespace

TEST_F(GridAccess, TheGridIsATableNamedByItsTextOrGridControl)
{
    // The window has no text yet, so the fixed name is used; once a text is set, it becomes the
    // name.
    EXPECT_EQ(CString(L"GridControl"), AccText(&IAccessible::get_accName, acc, CHILDID_SELF));
    grid.SetWindowText(L"Messages");
    EXPECT_EQ(CString(L"Messages"), AccText(&IAccessible::get_accName, acc, CHILDID_SELF));
    EXPECT_EQ(ROLE_SYSTEM_TABLE, AccLong(&IAccessible::get_accRole, acc, CHILDID_SELF));
    EXPECT_EQ(0, AccLong(&IAccessible::get_accState, acc, CHILDID_SELF));
    HRESULT hr = S_OK;
    AccText(&IAccessible::get_accValue, acc, CHILDID_SELF, &hr);
    EXPECT_EQ(S_FALSE, hr);
    long count = 0;
    EXPECT_EQ(S_OK, acc->get_accChildCount(&count));
    EXPECT_EQ(6, count);
    BSTR action = nullptr;
    // Seen from the table, a row id has no default action. The row's own object can have one, as
    // the group row test below shows.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->get_accDefaultAction(LongVariant(1), &action));
    IDispatch* dispatch = nullptr;
    // No row has the id 600000, and 0 means the table itself, which is not handed out as its own
    // child.
    EXPECT_EQ(S_FALSE, acc->get_accChild(LongVariant(600000), &dispatch));
    EXPECT_EQ(S_FALSE, acc->get_accChild(LongVariant(0), &dispatch));
}

TEST_F(GridAccess, ARowAnswersItsNameValueRoleStateAndPlace)
{
    // Selection indexes count from 0 and child ids from 1, so row 2 is child 3 and is named "Row
    // 3". The value joins the cell texts with a comma and a space.
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    EXPECT_EQ(CString(L"Row 3"), AccText(&IAccessible::get_accName, acc, 3));
    EXPECT_EQ(CString(L"r2c0, r2c1, r2c2"), AccText(&IAccessible::get_accValue, acc, 3));
    EXPECT_EQ(ROLE_SYSTEM_ROW, AccLong(&IAccessible::get_accRole, acc, 3));
    const long focused = AccLong(&IAccessible::get_accState, acc, 3);
    EXPECT_EQ(static_cast<long>(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED |
                                STATE_SYSTEM_SELECTED),
              focused);
    // Child 5 is neither selected nor focused and keeps just the two capability bits.
    EXPECT_EQ(static_cast<long>(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE),
              AccLong(&IAccessible::get_accState, acc, 5));
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, acc->accLocation(&left, &top, &width, &height, LongVariant(3)));
    const CRect row = ScreenRect(grid.GetRow(2)->GetRect());
    EXPECT_EQ(CRect(left, top, left + width, top + height), row);
}

TEST_F(GridAccess, TheFocusedCellIsAnnouncedOnceAndReadByItsId)
{
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // Selecting the same cell again must not announce it a second time.
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // A cell id is 500001 plus the column in the high word and the row in the low word, both
    // counted from 0. Column 1 and row 2 give 65536 + 2 = 65538, so the id is 565539.
    const long id = 500001 + ((1 << 16) | 2);
    ASSERT_EQ(std::vector<LONG>{id}, g_focusEvents);
    EXPECT_EQ(CString(L"Row 3, Column 2"), AccText(&IAccessible::get_accName, acc, id));
    EXPECT_EQ(CString(L"r2c1"), AccText(&IAccessible::get_accValue, acc, id));
    EXPECT_EQ(ROLE_SYSTEM_CELL, AccLong(&IAccessible::get_accRole, acc, id));
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, acc->accLocation(&left, &top, &width, &height, LongVariant(id)));
    EXPECT_EQ(CRect(left, top, left + width, top + height), ScreenRect(grid.GetRow(2)->GetItem(1)->GetRect()));
    HRESULT hr = S_OK;
    // Column 2 of the same row exists but was not announced. A cell is found only by the id
    // announced last, not by any id that could be computed for it.
    AccText(&IAccessible::get_accName, acc, 500001 + ((2 << 16) | 2), &hr);
    EXPECT_EQ(S_FALSE, hr);
    grid.SetCurSel(CLxGridItemID(3, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    EXPECT_EQ((std::vector<LONG>{id, 500001 + ((1 << 16) | 3)}), g_focusEvents);
}

// An element that cannot be found is announced as child 0: the cell announced before it answers no more, and a
// second unfound cell in a row raises nothing.
TEST_F(GridAccess, AnUnfoundElementIsAnnouncedAsZeroAndRetiresTheLastId)
{
    grid.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    const long cell = 500001 + ((1 << 16) | 2);
    ASSERT_EQ(std::vector<LONG>{cell}, g_focusEvents);
    CLxGridItem* foreign = grid.GetRow(3)->GetItem(0);
    grid.NotifyAccessibleFocus(grid.GetRow(2), foreign); // not among row 2's items
    grid.NotifyAccessibleFocus(grid.GetRow(2), foreign);
    EXPECT_EQ((std::vector<LONG>{cell, 0}), g_focusEvents);
    HRESULT hr = S_OK;
    AccText(&IAccessible::get_accName, acc, cell, &hr);
    EXPECT_EQ(S_FALSE, hr);

    // A real cell is announced in between, so that a valid id is there to be retired again. In
    // column 0 the packed part is just the row, 4.
    grid.SetCurSel(CLxGridItemID(4, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    const long other = 500001 + 4;
    CLxGridRow* outside = grid.CreateRow(3); // a row in no list of the grid
    // Unlike the unfound cell above, a row that cannot be found raises its 0 on each call, hence
    // the two zeros at the end of the list.
    grid.NotifyAccessibleFocus(outside, nullptr);
    grid.NotifyAccessibleFocus(outside, nullptr);
    EXPECT_EQ((std::vector<LONG>{cell, 0, other, 0, 0}), g_focusEvents);
    AccText(&IAccessible::get_accName, acc, other, &hr);
    EXPECT_EQ(S_FALSE, hr);
    // The row was never added to the grid, so the test still owns it.
    delete outside;
}

TEST_F(GridAccess, ARowWithARowHeaderCountsTheHeaderCellFirst)
{
    grid.EnableRowHeader(TRUE);
    grid.AdjustLayout();
    // The pointer from GetAccessible is used without a Release, while those from get_accChild and
    // QueryInterface carry a reference the test gives back.
    IAccessible* row = grid.GetRow(4)->GetAccessible();
    long count = 0;
    EXPECT_EQ(S_OK, row->get_accChildCount(&count));
    // Three cells and the header. The header takes child id 1, so each cell moves up by one and
    // child 2 is column 1.
    EXPECT_EQ(4, count);
    EXPECT_EQ(CString(L"Select Row 5"), AccText(&IAccessible::get_accName, row, 1));
    EXPECT_EQ(ROLE_SYSTEM_ROWHEADER, AccLong(&IAccessible::get_accRole, row, 1));
    EXPECT_EQ(CString(L"Row 5, Column 1"), AccText(&IAccessible::get_accName, row, 2));
    EXPECT_EQ(CString(L"r4c0"), AccText(&IAccessible::get_accValue, row, 2));
    EXPECT_EQ(ROLE_SYSTEM_CELL, AccLong(&IAccessible::get_accRole, row, 2));
    BSTR action = nullptr;
    // The plain row itself has no default action, but its cells offer "Select".
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, row->get_accDefaultAction(LongVariant(CHILDID_SELF), &action));
    EXPECT_EQ(S_OK, row->get_accDefaultAction(LongVariant(2), &action));
    EXPECT_EQ(CString(L"Select"), CString(action));
    ::SysFreeString(action);
}

TEST_F(GridAccess, CellsAnswerTheirOwnStates)
{
    CLxGridItem* disabled = grid.GetRow(1)->GetItem(0);
    disabled->Enable(FALSE);
    // A disabled cell reports this one bit and nothing else, not even that it is focusable.
    EXPECT_EQ(static_cast<long>(STATE_SYSTEM_UNAVAILABLE), AccLong(&IAccessible::get_accState, disabled->GetAccessible(), 1));
    // Asked through its own object, a text cell has the text role; asked through the table or the
    // row, it has the cell role.
    EXPECT_EQ(ROLE_SYSTEM_TEXT, AccLong(&IAccessible::get_accRole, disabled->GetAccessible(), 1));
    // State 2 is the undetermined one, reported as mixed. After ReplaceItem the grid holds the
    // item, and the test does not delete it.
    auto* check = new CLxGridCheckItem(2, TRUE, L"Flag");
    ASSERT_TRUE(grid.GetRow(0)->ReplaceItem(2, check, FALSE));
    IAccessible* checkAcc = check->GetAccessible();
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, AccLong(&IAccessible::get_accRole, checkAcc, 1));
    EXPECT_TRUE((AccLong(&IAccessible::get_accState, checkAcc, 1) & STATE_SYSTEM_MIXED) != 0);
    EXPECT_EQ(CString(L"Flag"), AccText(&IAccessible::get_accName, checkAcc, 1));
    EXPECT_EQ(CString(L"Toggle"), AccText(&IAccessible::get_accDefaultAction, checkAcc, 1));
    EXPECT_EQ(S_OK, checkAcc->accDoDefaultAction(LongVariant(1)));
    // The default action toggles the box from 2 to 0.
    EXPECT_EQ(0, check->GetState());
}

TEST_F(GridAccess, ACellIsPlacedForAnyNumberedChildAndNothingElse)
{
    CLxGridItem* cell = grid.GetRow(2)->GetItem(1);
    IAccessible* cellAcc = cell->GetAccessible();
    long left = 0, top = 0, width = 0, height = 0;
    // The cell has no child 7. The number itself is not examined, just that the variant holds one;
    // the empty variant below is refused.
    ASSERT_EQ(S_OK, cellAcc->accLocation(&left, &top, &width, &height, LongVariant(7)));
    EXPECT_EQ(ScreenRect(cell->GetRect()), CRect(left, top, left + width, top + height));
    VARIANT none;
    ::VariantInit(&none);
    EXPECT_EQ(S_FALSE, cellAcc->accLocation(&left, &top, &width, &height, none));
}

TEST(GridRowAccess, ValueTextAndGroupState)
{
    // These rows belong to no grid and the window passed is null, so both answers must come from
    // the row alone. A row without items gives a fixed sentence as its value text, and a group
    // starts out expanded.
    CLxGridRow empty;
    EXPECT_EQ(CString(L"There is no items in this row."), empty.GetAccValueText());
    CLxGridRow group(CString(L"Group"));
    AccessibilityData data;
    group.SetAccData(nullptr, data);
    EXPECT_TRUE((data.state & STATE_SYSTEM_READONLY) != 0);
    EXPECT_TRUE((data.state & STATE_SYSTEM_EXPANDED) != 0);
    EXPECT_EQ(ROLE_SYSTEM_ROW, data.role);
}

TEST_F(GridAccess, AGroupRowsDefaultActionIsDoubleClick)
{
    // Allowing sub-items turns the plain text row into a group, which gives the row itself a
    // default action.
    grid.GetRow(4)->AllowSubItems(TRUE);
    IAccessible* row = grid.GetRow(4)->GetAccessible();
    EXPECT_EQ(CString(L"Double-click"), AccText(&IAccessible::get_accDefaultAction, row, CHILDID_SELF));
}

// Every answer of a row whose grid has no window, or that belongs to no grid, is S_FALSE.
TEST_F(GridTest, ARowOfAGridWithoutAWindowAnswersNothing)
{
    // The plain GridTest fixture is used because it opens no window, unlike GridAccess.
    AddColumns(3, 80);
    CLxGridRow* plain = AddTextRow(0, 3);
    CLxGridRow* group = AddGroupWithOneRow(L"G", 3);
    CLxGridRow loose(CString(L"Group"));
    const struct {
        const char* name;
        CLxGridRow* row;
    } rows[] = {{"plain", plain}, {"group", group}, {"no grid", &loose}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        IAccessible* acc = r.row->GetAccessible();
        // The outputs start with values no answer would have, here -1 and below a pointer of 1, to
        // prove that they are reset even when the call returns S_FALSE.
        long count = -1;
        EXPECT_EQ(S_FALSE, acc->get_accChildCount(&count));
        EXPECT_EQ(0, count);
        for (long child : {0L, 1L, 2L}) {
            IDispatch* dispatch = reinterpret_cast<IDispatch*>(1);
            EXPECT_EQ(S_FALSE, acc->get_accChild(LongVariant(child), &dispatch)) << child;
            EXPECT_EQ(nullptr, dispatch) << child;
            HRESULT hr = E_FAIL;
            EXPECT_EQ(CString(), AccText(&IAccessible::get_accDefaultAction, acc, child, &hr)) << child;
            EXPECT_EQ(S_FALSE, hr) << child;
        }
    }
}

TEST_F(GridAccess, RowsAreChildrenAndHitTestsFindThem)
{
    IDispatch* dispatch = nullptr;
    // The child comes back as an IDispatch with a reference of its own, and the query adds
    // another, so both are released.
    ASSERT_EQ(S_OK, acc->get_accChild(LongVariant(2), &dispatch));
    ASSERT_NE(nullptr, dispatch);
    IAccessible* row = nullptr;
    ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&row)));
    EXPECT_EQ(CString(L"Row 2"), AccText(&IAccessible::get_accName, row, CHILDID_SELF));
    EXPECT_EQ(CString(L"r1c2"), AccText(&IAccessible::get_accValue, row, 3));
    row->Release();
    dispatch->Release();
    CRect target = grid.GetRow(4)->GetItem(1)->GetRect();
    grid.ClientToScreen(target);
    VARIANT hit;
    ::VariantInit(&hit);
    // Hit testing goes in two steps: the table answers with the row's object, and that object,
    // given the same screen point, answers with the cell.
    ASSERT_EQ(S_OK, acc->accHitTest(target.CenterPoint().x, target.CenterPoint().y, &hit));
    ASSERT_EQ(VT_DISPATCH, hit.vt);
    IAccessible* hitRow = nullptr;
    ASSERT_EQ(S_OK, hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&hitRow)));
    EXPECT_EQ(CString(L"Row 5"), AccText(&IAccessible::get_accName, hitRow, CHILDID_SELF));
    VARIANT cell;
    ::VariantInit(&cell);
    EXPECT_EQ(S_OK, hitRow->accHitTest(target.CenterPoint().x, target.CenterPoint().y, &cell));
    EXPECT_EQ(VT_DISPATCH, cell.vt);
    ::VariantClear(&cell);
    hitRow->Release();
    ::VariantClear(&hit);
    VARIANT outside;
    ::VariantInit(&outside);
    CRect client;
    grid.GetClientRect(client);
    // A point just above the lower edge of the client area lies below the six rows, so the table
    // answers with itself.
    CPoint below(client.left + 5, client.bottom - 5);
    grid.ClientToScreen(&below);
    ASSERT_EQ(S_OK, acc->accHitTest(below.x, below.y, &outside));
    EXPECT_EQ(VT_I4, outside.vt);
    EXPECT_EQ(CHILDID_SELF, outside.lVal);
}

namespace {

TEST_F(GridAccess, AHitOnARowHeaderFindsThatRow)
{
    grid.EnableRowHeader(TRUE);
    grid.AdjustLayout();
    const CRect header = grid.GetRowHeaderArea();
    ASSERT_FALSE(header.IsRectEmpty());
    const CRect row = grid.GetRow(3)->GetRect();
    // The x comes from the header area and the y from the middle of row 3, so the point hits a row
    // without touching its cells.
    CPoint point(header.left + header.Width() / 2, (row.top + row.bottom) / 2);
    grid.ClientToScreen(&point);
    VARIANT hit;
    ::VariantInit(&hit);
    ASSERT_EQ(S_OK, acc->accHitTest(point.x, point.y, &hit));
    ASSERT_EQ(VT_DISPATCH, hit.vt);
    IAccessible* hitRow = nullptr;
    ASSERT_EQ(S_OK, hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&hitRow)));
    EXPECT_EQ(CString(L"Row 4"), AccText(&IAccessible::get_accName, hitRow, CHILDID_SELF));
    hitRow->Release();
    ::VariantClear(&hit);
}

TEST_F(GridAccess, SelectGoesToTheStandardObjectOfTheWindow)
{
    IAccessible* standard = nullptr;
    ASSERT_EQ(S_OK, ::CreateStdAccessibleObject(grid.m_hWnd, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&standard)));
    // The expected result is taken from the window's standard object, so the test fixes no
    // particular code, just that the grid passes the request on.
    const HRESULT expected = standard->accSelect(SELFLAG_TAKEFOCUS, LongVariant(CHILDID_SELF));
    standard->Release();
    EXPECT_EQ(expected, acc->accSelect(SELFLAG_TAKEFOCUS, LongVariant(CHILDID_SELF)));
}

// Claims success without filling in anything, since the test asks for counts and children but no
// cell text.
BOOL CALLBACK AnswerAccRow(DIRU_GRID_DISPINFO*, LPARAM)
{
    return TRUE;
}

TEST_F(GridAccess, AVirtualGridReportsNoChildren)
{
    grid.EnableVirtualMode(&AnswerAccRow, 0);
    // Although the grid has 100 virtual rows, it reports a count of 0 and no child 1.
    grid.SetVirtualRows(100);
    long count = -1;
    EXPECT_EQ(S_OK, acc->get_accChildCount(&count));
    EXPECT_EQ(0, count);
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(S_FALSE, acc->get_accChild(LongVariant(1), &dispatch));
    EXPECT_EQ(nullptr, dispatch);
}

} // namespace

TEST_F(GridAccess, OnlyTheRowItselfHasADescription)
{
    grid.EnableRowHeader(TRUE);
    grid.GetRow(4)->AllowSubItems(TRUE);
    grid.AdjustLayout();
    IAccessible* row = grid.GetRow(4)->GetAccessible();
    HRESULT hr = E_FAIL;
    EXPECT_EQ(CString(L"Group"), AccText(&IAccessible::get_accDescription, row, CHILDID_SELF, &hr));
    EXPECT_EQ(S_OK, hr);
    // With the row header on, child 1 is the header and child 2 the first cell; both refuse, while
    // the row itself describes itself as a group.
    for (long child : {1L, 2L}) {
        EXPECT_EQ(CString(), AccText(&IAccessible::get_accDescription, row, child, &hr)) << child;
        EXPECT_EQ(S_FALSE, hr) << child;
    }
}

TEST_F(GridAccess, AFocusedRowOfASortedGridIsReadByItsAnnouncedId)
{
    grid.SetSortColumn(0, FALSE);
    grid.AdjustLayout();
    // Column -1 selects the whole row. The id then holds 1000 in place of the column: 500001 +
    // 65536000 + 5 = 66036006.
    grid.SetCurSel(CLxGridItemID(0, -1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    ASSERT_FALSE(g_focusEvents.empty());
    const long id = g_focusEvents.back();
    // The row shown first is the last one added; its id counts its place in the row list.
    EXPECT_EQ(500001 + (1000 << 16) + 5, id);
    EXPECT_EQ(CString(L"r5c0, r5c1, r5c2"), AccText(&IAccessible::get_accValue, acc, id));
}

// A row's own name and value are texts even when empty: a row without items has an empty value, and with names made
// from values an empty name too.
TEST_F(GridAccess, ARowWithoutItemsAnswersAnEmptyValueAndName)
{
    // Added after the six filled rows, so its name by number is "Row 7".
    CLxGridRow* bare = grid.CreateRow(0);
    grid.AddRow(bare, FALSE);
    grid.AdjustLayout();
    IAccessible* row = bare->GetAccessible();
    const struct {
        const char* name;
        BOOL valueNames;
        HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, BSTR*);
        const wchar_t* expected;
    } cases[] = {{"value", FALSE, &IAccessible::get_accValue, L""},
                 {"name", FALSE, &IAccessible::get_accName, L"Row 7"},
                 {"name from the value", TRUE, &IAccessible::get_accName, L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LxGridCtrlTestAccess::AccValueNames(grid) = c.valueNames;
        BSTR text = nullptr;
        EXPECT_EQ(S_OK, (row->*c.getter)(LongVariant(CHILDID_SELF), &text));
        // A null BSTR also converts to an empty CString, so the comparison below could not tell a
        // missing text from an empty one.
        EXPECT_NE(nullptr, text) << "no text given";
        EXPECT_EQ(CString(c.expected), CString(text));
        ::SysFreeString(text);
    }
    LxGridCtrlTestAccess::AccValueNames(grid) = FALSE;
}
