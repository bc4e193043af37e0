// The grid's column filter drop-down driven by real clicks: the header button opens it, its check list edits the
// column's filter record, OK filters the rows and Cancel leaves everything as it was.
#include "DlgPopupMenuTestResource.h"
#include "ToolbarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridFilter.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/toolbars/DlgPopupMenu.h"
#include "uilib/toolbars/GridFilterPopupMenu.h"
#include "uilib/visual/VisualManager.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using FilterEntries = std::vector<std::pair<std::wstring, int>>;

// One kind per row, in row order. The value b repeats, and A and a differ only in case, so the
// tests can tell a list of distinct values from a list of rows: five rows give the entries A, a,
// b, c. The row loop in SetUp runs to 5 and must match this array's length.
const wchar_t* const kKinds[] = {L"b", L"A", L"a", L"b", L"c"};

// Owns a shown frame with a three-column grid whose Kind column takes its cells from kKinds. A
// test gets a popup from Open, reads or edits it through the static helpers, and checks the result
// in the column's record and in the visible rows. A popup pointer must not be used after OK or
// Cancel has closed the popup.
class GridFilterPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToolBarStatics();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(frame.CreateFrame());
        frame.SetWindowPos(nullptr, 60, 60, 560, 420, SWP_NOZORDER);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 250), &frame, 100));
        grid.InsertColumn(0, L"Name", 120);
        grid.InsertColumn(1, L"Kind", 140);
        grid.InsertColumn(2, L"Note", 100);
        for (int i = 0; i < 5; ++i) {
            // The note column holds no cells at all.
            CLxGridRow* row = grid.CreateRow(2);
            CString name;
            name.Format(L"row%d", i);
            // The cells are filled before AddRow hands the row to the grid. Column 0 gets row0 to
            // row4, column 1 the kind.
            row->GetItem(0)->SetValue(COleVariant(name), FALSE);
            row->GetItem(1)->SetValue(COleVariant(kKinds[i]), FALSE);
            grid.AddRow(row, FALSE);
        }
        grid.EnableColumnFilter(TRUE);
        grid.EnableFilterMenu(TRUE);
        grid.AdjustLayout();
        // The tests click at screen positions, so the frame has to be visible and in front before
        // the messages are pumped and the first click is made.
        frame.ShowWindow(SW_SHOW);
        frame.SetForegroundWindow();
        PumpAppMessages(40);
    }
    void TearDown() override
    {
        // Several tests end with the drop-down still open. It is closed first, while the grid it
        // works on still exists, and the pump lets its remaining messages run before the grid and
        // the frame go.
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->DestroyWindow();
        PumpAppMessages(30);
        grid.DestroyWindow();
        frame.DestroyWindow();
        PumpAppMessages(20);
    }

    // The rectangle is worked out from the current column layout at each call and converted from
    // the grid's client coordinates to screen coordinates, which ClickScreenPoint and the window
    // rectangles use.
    CRect ButtonOnScreen(int column)
    {
        CRect item;
        grid.GetColumnsInfo().GetColumnRect(column, item);
        CRect button;
        grid.GetColumnButtonRect(button, item, column);
        grid.ClientToScreen(button);
        return button;
    }
    // Presses the column's filter button; the drop-down that opened, or null.
    CLxGridFilterPopupMenu* Open(int column)
    {
        ClickScreenPoint(ButtonOnScreen(column).CenterPoint());
        PumpAppMessages(60);
        // The cast yields null both when no menu is active and when the active one is of another
        // class, so callers assert the result before using it.
        return DYNAMIC_DOWNCAST(CLxGridFilterPopupMenu, CLxPopupMenu::GetActiveMenu());
    }
    static CLxCheckListBox& List(CLxGridFilterPopupMenu* popup)
    {
        // The unchecked cast relies on the panel having this control attached to a CLxCheckListBox
        // object. The result is dereferenced at once, so the popup must still be open.
        return *static_cast<CLxCheckListBox*>(popup->GetValuePanel().GetDlgItem(CLxGridFilterListDlg::valueListId));
    }
    static FilterEntries Listed(CLxGridFilterPopupMenu* popup)
    {
        // Pairs each entry's text with its check state, in list order. Entry 0 is the Select All
        // line, so values start at index 1. The states seen in these tests are 0 for off, 1 for on
        // and, on the Select All line, 2 for a partial choice.
        FilterEntries entries;
        CLxCheckListBox& list = List(popup);
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            entries.emplace_back(std::wstring(text), list.GetCheck(i));
        }
        return entries;
    }
    static void ClickCheck(CLxGridFilterPopupMenu* popup, int index)
    {
        CLxCheckListBox& list = List(popup);
        CRect item;
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_NE(LB_ERR, list.GetItemRect(index, item));
        // The item rectangle spans the whole entry, so the indent is cut off before the check box
        // is looked up in it. The entry has to be scrolled into view, since the click lands at its
        // place on the screen.
        item.left += list.GetItemIndent();
        const CRect box = list.GetCheckBoxRect(item);
        // Two clicks in a row at one point would make a double click: they alternate between the box's sides.
        static BOOL leftSide = FALSE;
        // Being static, the flag carries over from call to call and from test to test, so the
        // first click of a test also lands on the other side from the last click before it.
        leftSide = !leftSide;
        CPoint point(leftSide ? box.left + 3 : box.right - 4, box.CenterPoint().y);
        list.ClientToScreen(&point);
        ClickScreenPoint(point);
    }
    static void ClickButton(CLxGridFilterPopupMenu* popup, UINT id)
    {
        // Finds the button by its control id in the value panel. The pump afterwards lets the
        // popup finish closing, so callers can check the window, the record and the rows right
        // away.
        CRect rect;
        popup->GetValuePanel().GetDlgItem(id)->GetWindowRect(rect);
        ClickScreenPoint(rect.CenterPoint());
        PumpAppMessages(60);
    }
    static BOOL OkEnabled(CLxGridFilterPopupMenu* popup)
    {
        return popup->GetValuePanel().GetDlgItem(IDOK)->IsWindowEnabled();
    }
    // The kind of every row the grid shows, in order.
    std::wstring Shown()
    {
        std::wstring shown;
        for (int i = 0; i < grid.GetRowCount(); ++i) {
            CLxGridRow* row = grid.GetRowAtPosition(i);
            // A row counts as shown only if it is flagged visible and also has a non-empty
            // rectangle. Each kind is followed by a space, so expected strings end in one: rows a
            // and c give "a c ".
            if (row != nullptr && row->IsVisible() && !row->GetRect().IsRectEmpty())
                shown += std::wstring(row->GetItem(1)->GetLabel()) + L" ";
        }
        return shown;
    }
    DIRU_FILTER_COLUMN_INFO* Record(int column) { return grid.GetColumnFilter()->GetColumnFilterInfo(column); }
    static std::vector<std::wstring> Values(const DIRU_FILTER_COLUMN_INFO* info)
    {
        std::vector<std::wstring> values;
        // GetNext returns the current string and moves pos on, so the values come out in the order
        // in which the record stores them.
        for (POSITION pos = info->lstValues.GetHeadPosition(); pos != nullptr;)
            values.push_back(std::wstring(info->lstValues.GetNext(pos)));
        return values;
    }

    // The kind column's record accepts every value and every row shows.
    void ExpectEveryKindAccepted()
    {
        // Accepting everything is held as the bAll flag with an empty value list, not as a list of
        // all the kinds. The row check confirms that the grid agrees with the record.
        EXPECT_TRUE(Record(1)->bAll);
        EXPECT_TRUE(Values(Record(1)).empty());
        EXPECT_EQ(L"b A a b c ", Shown());
    }

    // Declared before the grid, so the grid object is destroyed first. TearDown has already
    // destroyed both windows by then, child before parent.
    ToolbarFrame frame;
    CLxGridCtrl grid;
};

TEST_F(GridFilterPopupTest, TheHeaderButtonOpensTheValueListBelowIt)
{
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    // The popup holds the very record that the grid's filter keeps for the column, not a copy.
    EXPECT_EQ(Record(1), popup->GetFilterInfo());
    EXPECT_EQ(&grid, popup->GetGrid());
    EXPECT_TRUE(popup->GetMenuBar()->IsKindOf(RUNTIME_CLASS(CLxGridFilterPopupMenuBar)));
    // The second b row adds no entry, and A comes before a although b is the first row. A fresh
    // record accepts everything, so each entry starts checked.
    EXPECT_EQ((FilterEntries{{L"(Select All)", 1}, {L"A", 1}, {L"a", 1}, {L"b", 1}, {L"c", 1}}), Listed(popup));
    EXPECT_TRUE(OkEnabled(popup));
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    const CRect button = ButtonOnScreen(1);
    // The popup hangs from the button's lower left corner. Both rectangles are in screen
    // coordinates and can be compared directly.
    EXPECT_EQ(button.left, popupRect.left);
    EXPECT_EQ(button.bottom, popupRect.top);
    EXPECT_TRUE(popup->GetValuePanel().HasNoMenuItems());
    // Without commands the bar keeps an empty menu's 20-pixel band, and the panel starts below it.
    CLxPopupMenuBar* bar = popup->GetMenuBar();
    EXPECT_FALSE(bar->IsKindOf(RUNTIME_CLASS(CLxDlgPopupMenuBar)));
    CRect barRect, panelRect;
    bar->GetWindowRect(barRect);
    popup->GetValuePanel().GetWindowRect(panelRect);
    EXPECT_EQ(20, barRect.Height());
    EXPECT_EQ(barRect.bottom, panelRect.top);
}

TEST_F(GridFilterPopupTest, UntickedValuesAreHiddenAfterOk)
{
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    // The handle is saved because the popup object must not be touched once OK has closed it.
    const HWND window = popup->GetSafeHwnd();
    ClickCheck(popup, 3); // b
    // Unticking one value turns the Select All line from 1 to 2, the partial state.
    EXPECT_EQ((FilterEntries{{L"(Select All)", 2}, {L"A", 1}, {L"a", 1}, {L"b", 0}, {L"c", 1}}), Listed(popup));
    ClickCheck(popup, 1); // A
    EXPECT_EQ(2, List(popup).GetCheck(0));
    ClickButton(popup, IDOK);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(Record(1)->bAll);
    // The record stores the values still ticked. Dropping b hides rows 0 and 3 and dropping A
    // hides row 1, while row 2 with a stays: the comparison is case-sensitive. Rows 2 and 4
    // remain.
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"c"}), Values(Record(1)));
    EXPECT_EQ(L"a c ", Shown());

    // Opened again, the list shows what the record holds.
    popup = Open(1);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ((FilterEntries{{L"(Select All)", 2}, {L"A", 0}, {L"a", 1}, {L"b", 0}, {L"c", 1}}), Listed(popup));
}

TEST_F(GridFilterPopupTest, CancelLeavesTheRecordAndTheRows)
{
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    const HWND window = popup->GetSafeHwnd();
    // Unticks b and c in the list. These edits must stay in the list box until OK, so Cancel
    // leaves the record with bAll set and all five rows showing.
    ClickCheck(popup, 3);
    ClickCheck(popup, 4);
    ClickButton(popup, IDCANCEL);
    EXPECT_FALSE(::IsWindow(window));
    ExpectEveryKindAccepted();
}

TEST_F(GridFilterPopupTest, SelectAllTogglesEveryEntryAndAFullListIsStoredAsAll)
{
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    // From the fully checked state, a click on the Select All line clears every entry. With no
    // value left to accept, OK is disabled; the next click checks everything and enables it again.
    ClickCheck(popup, 0);
    EXPECT_EQ((FilterEntries{{L"(Select All)", 0}, {L"A", 0}, {L"a", 0}, {L"b", 0}, {L"c", 0}}), Listed(popup));
    EXPECT_FALSE(OkEnabled(popup));
    ClickCheck(popup, 0);
    EXPECT_EQ((FilterEntries{{L"(Select All)", 1}, {L"A", 1}, {L"a", 1}, {L"b", 1}, {L"c", 1}}), Listed(popup));
    EXPECT_TRUE(OkEnabled(popup));
    // Everything off, then every value on one by one.
    ClickCheck(popup, 0);
    for (int i = 1; i <= 4; ++i)
        ClickCheck(popup, i);
    // The Select All line stays at 2 although all four values have been ticked by hand. OK still
    // has to store bAll, so that line's state cannot be what decides whether the choice is
    // complete.
    EXPECT_EQ(2, List(popup).GetCheck(0));
    ClickButton(popup, IDOK);
    ExpectEveryKindAccepted();
}

// Enter reaches OK only while the button is enabled.
TEST_F(GridFilterPopupTest, EnterWithNothingCheckedAppliesNothing)
{
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    ClickCheck(popup, 0);
    ASSERT_FALSE(OkEnabled(popup));
    // Puts the focus in the list, not on a button, so Enter has to reach OK through the popup's
    // key handling and not through a focused button.
    List(popup).SetFocus();
    TypeKey(VK_RETURN);
    EXPECT_EQ(CLxPopupMenu::GetActiveMenu(), static_cast<CLxPopupMenu*>(popup));
    ExpectEveryKindAccepted();
    // With a value checked again, Enter applies the list.
    ClickCheck(popup, 2);
    TypeKey(VK_RETURN);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ((std::vector<std::wstring>{L"a"}), Values(Record(1)));
    EXPECT_EQ(L"a ", Shown());
}

TEST_F(GridFilterPopupTest, TheSearchListsMatchingValuesAndStoresOnlyThose)
{
    // One search: the text typed, the entries it should leave in the list, the values stored by
    // OK, and the rows shown afterwards.
    struct Case {
        const wchar_t* search;
        FilterEntries listed;
        std::vector<std::wstring> stored;
        const wchar_t* shown;
    };
    // Matching ignores case, so A finds both A and a. Spaces around the text are ignored too, yet
    // the Select All caption repeats the text as typed, as in ' c '.
    const Case cases[] = {
        {L"A", {{L"(Select All: 'A')", 1}, {L"A", 1}, {L"a", 1}}, {L"A", L"a"}, L"A a "},
        {L" c ", {{L"(Select All: ' c ')", 1}, {L"c", 1}}, {L"c"}, L"c "},
        // Spaces only: the key is empty, every value is listed and checked.
        {L"  ",
         {{L"(Select All: '  ')", 1}, {L"A", 1}, {L"a", 1}, {L"b", 1}, {L"c", 1}},
         {L"A", L"a", L"b", L"c"},
         L"b A a b c "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "search '" << CStringA(c.search) << "'");
        // OK in the previous case left a value list in the record. Resetting it makes each case
        // start from an unrestricted column, and the column index is then set again.
        Record(1)->Reset();
        Record(1)->nColumn = 1;
        CLxGridFilterPopupMenu* popup = Open(1);
        ASSERT_NE(nullptr, popup);
        popup->GetValuePanel().GetDlgItem(CLxGridFilterListDlg::searchBoxId)->SetWindowText(c.search);
        PumpAppMessages(20);
        EXPECT_EQ(c.listed, Listed(popup));
        ClickButton(popup, IDOK);
        // With text in the search box the listed values are stored one by one, even when they are
        // all there are. The spaces-only case stores four values with bAll off, whereas a full
        // list without a search is stored as bAll.
        EXPECT_FALSE(Record(1)->bAll);
        EXPECT_EQ(c.stored, Values(Record(1)));
        EXPECT_EQ(c.shown, Shown());
    }
}

TEST_F(GridFilterPopupTest, AColumnWithoutCellsListsOnlyADisabledSelectAll)
{
    // The rows were created with two cells, at indexes 0 and 1, so column 2 has no values to
    // offer. Select All still reads 1, but neither it nor OK can be used.
    CLxGridFilterPopupMenu* popup = Open(2);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ((FilterEntries{{L"(Select All)", 1}}), Listed(popup));
    EXPECT_FALSE(List(popup).IsItemEnabled(0));
    EXPECT_FALSE(OkEnabled(popup));
}

TEST_F(GridFilterPopupTest, MenuCommandsStandAboveThePanelAndTheKeysMoveBetweenThem)
{
    // Names a menu resource for the drop-down. It has to be set before Open, because SetUp enabled
    // the filter menu without one.
    grid.EnableFilterMenu(TRUE, IDR_CONTEXT_LIST);
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    CLxPopupMenuBar* bar = popup->GetMenuBar();
    ASSERT_EQ(4, bar->GetCount()); // three commands and a separator
    EXPECT_EQ(ID_CONTEXT_OPEN, bar->GetButton(0)->m_nID);
    CLxGridFilterListDlg& panel = popup->GetValuePanel();
    EXPECT_FALSE(panel.HasNoMenuItems());
    // Index 3 is the last command. Its rectangle is relative to the bar and is converted to screen
    // coordinates to compare it with the panel's top.
    CRect last = bar->GetButton(3)->m_rect;
    bar->ClientToScreen(last);
    CRect panelRect;
    panel.GetWindowRect(panelRect);
    EXPECT_GE(panelRect.top, last.bottom);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    // The intersection equals the panel's rectangle only if the panel lies wholly inside the
    // popup.
    EXPECT_EQ(panelRect, panelRect & popupRect);

    // Keys that leave the panel at either end wrap into the commands: upwards or backwards from
    // the search box to the last one, index 3; downwards or forwards from Cancel to the first,
    // index 0.
    struct Case {
        UINT focus;
        WORD key;
        WORD modifier;
        int highlighted;
    } cases[] = {
        {CLxGridFilterListDlg::searchBoxId, VK_UP, 0, 3},
        {IDCANCEL, VK_DOWN, 0, 0},
        {CLxGridFilterListDlg::searchBoxId, VK_TAB, VK_SHIFT, 3},
        {IDCANCEL, VK_TAB, 0, 0},
    };
    for (const Case& c : cases) {
        // Clears the highlight left by an earlier step, so the index checked below comes from this
        // key alone.
        bar->HighlightButton(-1);
        panel.GetDlgItem(c.focus)->SetFocus();
        PumpAppMessages(20);
        TypeKey(c.key, c.modifier);
        EXPECT_EQ(c.highlighted, bar->GetHighlightedIndex()) << c.focus << " key " << c.key;
        // Tab in the popup goes back into the panel and leaves no command highlighted.
        popup->SendMessage(WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(panel.GetDlgItem(CLxGridFilterListDlg::searchBoxId)->GetSafeHwnd(), ::GetFocus()) << c.focus;
        EXPECT_EQ(-1, bar->GetHighlightedIndex()) << c.focus;
    }
}

TEST_F(GridFilterPopupTest, WithoutMenuCommandsTheKeysStayInThePanel)
{
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    CLxGridFilterListDlg& panel = popup->GetValuePanel();
    panel.GetDlgItem(CLxGridFilterListDlg::searchBoxId)->SetFocus();
    PumpAppMessages(20);
    // The same key moves to the last command when the bar has commands. Here it has none, so
    // nothing may be highlighted and the popup must stay open.
    TypeKey(VK_UP);
    EXPECT_EQ(CLxPopupMenu::GetActiveMenu(), static_cast<CLxPopupMenu*>(popup));
    EXPECT_EQ(-1, popup->GetMenuBar()->GetHighlightedIndex());
}

TEST_F(GridFilterPopupTest, TheWheelOverTheListScrollsIt)
{
    for (int i = 0; i < 40; ++i) {
        CLxGridRow* row = grid.CreateRow(2);
        CString kind;
        // The two-digit numbers make 40 distinct kinds. With A, a, b, c and the Select All line
        // the list has 45 entries, more than fit, so there is something to scroll.
        kind.Format(L"kind%02d", i);
        row->GetItem(0)->SetValue(COleVariant(L"more"), FALSE);
        row->GetItem(1)->SetValue(COleVariant(kind), FALSE);
        grid.AddRow(row, FALSE);
    }
    grid.AdjustLayout();
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    CLxCheckListBox& list = List(popup);
    ASSERT_EQ(0, list.GetTopIndex());
    // The wheel message reaches the focused search box, as Windows sends it, with the cursor over the list.
    CWnd* search = popup->GetValuePanel().GetDlgItem(CLxGridFilterListDlg::searchBoxId);
    search->SetFocus();
    CRect rect;
    list.GetWindowRect(rect);
    // The high word carries the wheel delta, and a negative one scrolls down; the cast to WORD
    // keeps its bits. The position travels in the message as screen coordinates, so the real
    // cursor is not moved. Posting sends the message through the queue, where it can be redirected
    // from the search box to the list.
    search->PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                        MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    PumpAppMessages(60);
    EXPECT_GT(list.GetTopIndex(), 0);
    EXPECT_EQ(CLxPopupMenu::GetActiveMenu(), static_cast<CLxPopupMenu*>(popup));
}

TEST_F(GridFilterPopupTest, ThePanelsControlsLieInsideItApartAndTheirTextsFit)
{
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    CLxGridFilterListDlg& panel = popup->GetValuePanel();
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    CRect panelRect;
    panel.GetWindowRect(panelRect);
    EXPECT_TRUE(panel.IsWindowVisible());
    EXPECT_EQ(panelRect, panelRect & popupRect);
    // Collects the controls already checked. Each new one is compared with those before it, so
    // every pair is tested for overlap once.
    std::vector<CRect> rects;
    for (UINT id : {CLxGridFilterListDlg::searchBoxId, CLxGridFilterListDlg::valueListId, UINT(IDOK), UINT(IDCANCEL)}) {
        CWnd* control = panel.GetDlgItem(id);
        ASSERT_NE(nullptr, control) << id;
        CRect rect;
        control->GetWindowRect(rect);
        EXPECT_FALSE(rect.IsRectEmpty()) << id;
        EXPECT_EQ(rect, rect & panelRect) << id;
        for (const CRect& other : rects)
            EXPECT_TRUE((rect & other).IsRectEmpty()) << id;
        rects.push_back(rect);
    }
    // The button captions and the list's first entry fit in their controls.
    CClientDC dc(&panel);
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL)}) {
        CWnd* button = panel.GetDlgItem(id);
        // Text is measured with the control's own font, since the panel's device context starts
        // with a different one. The old font is put back before the next control is measured.
        CFont* old = dc.SelectObject(button->GetFont());
        CString text;
        button->GetWindowText(text);
        CRect client;
        button->GetClientRect(client);
        EXPECT_LT(dc.GetTextExtent(text).cx, client.Width()) << id;
        EXPECT_LT(dc.GetTextExtent(text).cy, client.Height()) << id;
        dc.SelectObject(old);
    }
    CLxCheckListBox& list = List(popup);
    CRect item;
    list.GetItemRect(0, item);
    CFont* old = dc.SelectObject(list.GetFont());
    // The caption shares its line with the check box, so the two widths together must be less than
    // the entry's width.
    EXPECT_LT(dc.GetTextExtent(L"(Select All)").cx + list.GetCheckBoxRect(item).Width(), item.Width());
    dc.SelectObject(old);
}

TEST_F(GridFilterPopupTest, OpenDropDownShowsTheBarColouredPanelUnderTheHeader_WritesPng)
{
    // The picture shows the filter bar under the header too, with the drop-down over it.
    grid.ShowFilterBar(TRUE, L"Filter");
    PumpAppMessages(20);
    CLxGridFilterPopupMenu* popup = Open(1);
    ASSERT_NE(nullptr, popup);
    ClickCheck(popup, 3);
    // Repaints the popup and its children at once, so the pixels copied below already show the
    // unticked entry.
    popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpAppMessages(30);
    CRect gridRect;
    grid.GetWindowRect(gridRect);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    CRect area;
    // The drop-down may reach beyond the grid, so the picture covers both. From here on, area's
    // top left corner is subtracted from screen positions to get picture positions.
    area.UnionRect(gridRect, popupRect);
    TestSurface picture(area.Width(), area.Height());
    // Each window's own surface at its place: the grid, then the popup over it.
    for (CWnd* window : {static_cast<CWnd*>(&grid), static_cast<CWnd*>(popup)}) {
        CRect rect;
        window->GetWindowRect(rect);
        // A window device context has its origin at the window's top left corner, frame included,
        // which matches GetWindowRect. Copying from 0, 0 therefore puts each window at its place,
        // and the popup, copied second, covers the grid.
        HDC windowDc = ::GetWindowDC(window->GetSafeHwnd());
        ::BitBlt(picture.Dc().GetSafeHdc(), rect.left - area.left, rect.top - area.top, rect.Width(), rect.Height(),
                 windowDc, 0, 0, SRCCOPY);
        ::ReleaseDC(window->GetSafeHwnd(), windowDc);
    }
    EXPECT_TRUE(picture.SavePng("grid_filter_dropdown_open"));

    // The panel's background between the list and the buttons is the bars' colour.
    CLxGridFilterListDlg& panel = popup->GetValuePanel();
    CRect list;
    panel.GetDlgItem(CLxGridFilterListDlg::valueListId)->GetWindowRect(list);
    CRect ok;
    panel.GetDlgItem(IDOK)->GetWindowRect(ok);
    const COLORREF bar = CLxVisualManager::GetInstance()->GetBarBackgroundColor();
    // A point 4 pixels left of the OK button and halfway between the list's bottom and the
    // button's top, where no control should be drawn.
    const CPoint gap(ok.left - 4 - area.left, (list.bottom + ok.top) / 2 - area.top);
    EXPECT_EQ(bar, picture.Color(gap.x, gap.y));
    // So is the image column's part of the band, left of the panel.
    CRect panelRect;
    panel.GetWindowRect(panelRect);
    // Samples near the top, in the middle and near the bottom, 3 pixels left of the panel. A
    // rectangle's bottom is exclusive, so bottom - 2 is still inside.
    for (int y : {panelRect.top + 1, panelRect.CenterPoint().y, panelRect.bottom - 2})
        EXPECT_EQ(bar, picture.Color(panelRect.left - 3 - area.left, y - area.top)) << y - panelRect.top;
    // The unticked entry differs from a ticked one in its check box.
    CLxCheckListBox& values = List(popup);
    CRect ticked;
    // Entry 2 is a, still ticked; entry 3 is b, unticked by the click above.
    values.GetItemRect(2, ticked);
    CRect unticked;
    values.GetItemRect(3, unticked);
    ticked.left += values.GetItemIndent();
    unticked.left += values.GetItemIndent();
    CRect boxTicked = values.GetCheckBoxRect(ticked);
    CRect boxUnticked = values.GetCheckBoxRect(unticked);
    values.ClientToScreen(boxTicked);
    values.ClientToScreen(boxUnticked);
    boxTicked.OffsetRect(-area.left, -area.top);
    boxUnticked.OffsetRect(-area.left, -area.top);
    // Compares the two boxes pixel by pixel at the same offsets, using the ticked box's size for
    // both. More than 3 pixels must differ, so a few stray ones do not pass for a missing tick.
    int differing = 0;
    for (int y = 0; y < boxTicked.Height(); ++y)
        for (int x = 0; x < boxTicked.Width(); ++x)
            differing += picture.Color(boxTicked.left + x, boxTicked.top + y) !=
                                 picture.Color(boxUnticked.left + x, boxUnticked.top + y)
                             ? 1
                             : 0;
    EXPECT_GT(differing, 3);
}

} // namespace

namespace {

// A popup window that counts the close requests it gets and the commands sent to it, and stays open.
class CloseCountingHost : public CWnd {
public:
    int closes = 0;
    int commands = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The request is counted and not passed on, because the default handling of WM_CLOSE would
        // destroy the window. The test needs the same host for both buttons.
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        // 102 is the id that the test gives its panel. Such commands are counted and still go on
        // to the base class.
        if (message == WM_COMMAND && LOWORD(wParam) == 102)
            ++commands;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

// A value panel hosted by any other window lists nothing; OK and Cancel only close that window.
TEST(GridFilterListDlgElsewhere, OkAndCancelOnlyCloseTheParent)
{
    CloseCountingHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    CStringList values;
    values.AddTail(L"a");
    CLxGridFilterListDlg panel(102, values);
    ASSERT_TRUE(panel.Create(CLxGridFilterListDlg::templateId, &host));
    panel.SetOwner(&host);
    for (UINT button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        // The host outlives each pass, so the counters are cleared to judge every button on its
        // own.
        host.closes = host.commands = 0;
        // Imitates a button click through its notification. The pump that follows lets a posted
        // close request arrive before the counters are read.
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        PumpAppMessages();
        EXPECT_EQ(1, host.closes);
        EXPECT_EQ(0, host.commands);
    }
    // The child panel goes first. The host ignores WM_CLOSE, so it has to be destroyed explicitly.
    panel.DestroyWindow();
    host.DestroyWindow();
}
