// Check-box, colour and date-time cells: states, texts, archive records, and toggling in a grid window.
#include "GridFixture.h"

#include "uilib/grid/GridItemKinds.h"

#include <vector>

namespace {

// Stores one item and loads the record into another, both through the item's own Serialize. The
// copy should start with other values than the source, or a field missing from the record would go
// unnoticed.
template <typename Item>
void RoundTrip(Item& source, Item& copy)
{
    CMemFile file;
    {
        // The archive buffers its output and writes the rest when it is destroyed, so the inner
        // scope must end before the file is read back.
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    // Storing leaves the file position at the end of the record; loading has to begin at its
    // start.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    copy.Serialize(ar);
}

// A grid window with a column of check cells (column 1) and one of colour cells (column 2).
class GridKinds : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A fatal failure here ends SetUp, and the test body is then not run without a window.
        ASSERT_TRUE(OpenGridWindow(owner, grid));
        AddColumns(3, 100);
        for (int r = 0; r < 4; ++r) {
            CLxGridRow* row = AddTextRow(r, 3);
            // Row 0 gets a plain two-state cell, row 1 a three-state one, row 2 one with a
            // caption, and row 3 another plain one. The tests pick their row by this layout.
            row->ReplaceItem(1, new CLxGridCheckItem(0, r == 1, r == 2 ? L"Caption" : nullptr), FALSE);
            row->ReplaceItem(2, new CLxGridColorItem(RGB(255, 0, 16)), FALSE);
        }
        grid.SetSingleSelection(TRUE); // a click acts at once, without waiting for the release
        // The tests aim clicks at cell rectangles, so the layout is brought up to date once the
        // cells are in place.
        grid.AdjustLayout();
        grid.SetFocus();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }
    // The cast is not checked. It holds only for column 1, where SetUp put check cells; Color
    // relies on column 2 in the same way.
    CLxGridCheckItem* Check(int row) { return static_cast<CLxGridCheckItem*>(grid.GetRow(row)->GetItem(1)); }
    CLxGridColorItem* Color(int row) { return static_cast<CLxGridColorItem*>(grid.GetRow(row)->GetItem(2)); }
    void ClickAt(CPoint p)
    {
        {
            // The button counts as held only while the down message is handled. The scope closes
            // before the up message is sent, so the grid does not see a button that is still down
            // during the release.
            HeldKeys keys({VK_LBUTTON});
            grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        }
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        PumpAppMessages();
    }
    CPoint CellCenter(int row, int column)
    {
        CLxGridRow* r = grid.GetRow(row);
        // The row's position is synchronised before the rectangle is read, since a click at an
        // outdated place would hit another cell.
        grid.SyncRowPosition(r);
        return r->GetItem(column)->GetRect().CenterPoint();
    }
    // The key goes to whichever window has the focus: the grid normally, but the in-place editor
    // once it is open. It is posted and not sent, so that it passes through the message loop,
    // where a key can also produce its character.
    void Key(UINT key)
    {
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
        PumpAppMessages();
    }

    CWnd owner;
};

} // namespace

TEST(GridCheckItem, TogglingCyclesThroughTheStates)
{
    struct Case
    {
        BOOL threeState;
        std::vector<int> states;
    };
    // Starting from 0, a three-state cell goes 1, 2, 0 and round again, while a two-state cell
    // only alternates between 1 and 0.
    const Case cases[] = {{TRUE, {1, 2, 0, 1}}, {FALSE, {1, 0, 1, 0}}};
    for (const Case& c : cases) {
        CLxGridCheckItem item(0, c.threeState);
        for (int expected : c.states) {
            EXPECT_TRUE(item.Toggle());
            EXPECT_EQ(expected, item.GetState()) << c.threeState;
        }
    }
}

TEST(GridCheckItem, ValuesStatesAndRefusals)
{
    CLxGridCheckItem two(1);
    EXPECT_EQ(VT_BOOL, two.GetValue().vt);
    EXPECT_EQ(1, two.GetState());
    EXPECT_FALSE(two.IsAllowEdit());
    // A check cell without a caption has no text, even when it is checked.
    EXPECT_EQ(CString(), two.FormatItem());
    CLxGridCheckItem three(2, TRUE, L"Caption");
    EXPECT_EQ(VT_I4, three.GetValue().vt);
    EXPECT_EQ(CString(L"Caption"), three.GetLabel());
    // The states run from 0 to 2. A value outside them, such as 7, ends up as 0 and is not clamped
    // to 2.
    three.SetState(7, FALSE);
    EXPECT_EQ(0, three.GetState());
    // Read-only and disabled cells both refuse Toggle by returning FALSE and keep their state. For
    // the read-only cell the space character is refused too.
    three.SetReadOnly(TRUE);
    EXPECT_FALSE(three.Toggle());
    EXPECT_FALSE(three.OnChar(L' '));
    EXPECT_EQ(0, three.GetState());
    CLxGridCheckItem disabled(1);
    disabled.Enable(FALSE);
    EXPECT_FALSE(disabled.Toggle());
    EXPECT_EQ(1, disabled.GetState());
}

TEST(GridCheckItem, ArchiveKeepsCaptionAndThreeState)
{
    // State 2 exists only with three states, so it shows that the state and the three-state
    // setting survive together.
    CLxGridCheckItem source(2, TRUE, L"Flagged");
    CLxGridCheckItem copy;
    RoundTrip(source, copy);
    EXPECT_TRUE(copy.IsThreeState());
    EXPECT_EQ(2, copy.GetState());
    EXPECT_EQ(CString(L"Flagged"), copy.GetCaption());
}

TEST(GridColorItem, TextIsTheHexadecimalColourAndTheAutomaticLabelOnlyWhileDrawn)
{
    CLxGridColorItem item(RGB(255, 0, 16));
    // The text is written red first. A COLORREF keeps red in its lowest byte, so printing the
    // number 0x1000ff directly would give the wrong order.
    EXPECT_EQ(CString(L"ff0010"), item.FormatItem());
    EXPECT_EQ(VT_I4, item.GetValue().vt);
    // With -1 the colour is automatic. The label is not returned as text, and the value stays -1
    // instead of becoming the automatic colour.
    item.SetColor((COLORREF)-1);
    item.SetAutomaticColor(RGB(0, 0, 0), L"Automatic");
    EXPECT_EQ(CString(), item.FormatItem());
    EXPECT_EQ(-1, item.GetValue().lVal);
}

TEST(GridColorItem, ArchiveKeepsColourAndLabels)
{
    CLxGridColorItem source(RGB(1, 2, 3));
    source.SetAutomaticColor(RGB(9, 9, 9), L"Auto");
    source.m_strOtherLabel = L"More";
    source.m_nColumns = 8;
    CLxGridColorItem copy;
    RoundTrip(source, copy);
    EXPECT_EQ(RGB(1, 2, 3), copy.GetColor());
    EXPECT_EQ(RGB(9, 9, 9), copy.m_clrAutomatic);
    EXPECT_EQ(CString(L"Auto"), copy.m_strAutoLabel);
    EXPECT_EQ(CString(L"More"), copy.m_strOtherLabel);
    EXPECT_EQ(8, copy.m_nColumns);
}

TEST(GridDateTimeItem, TextFollowsTheFlagsInTheUsersLocale)
{
    SYSTEMTIME time = {2024, 3, 0, 9, 14, 35, 27, 0};
    DATE value = 0;
    ASSERT_TRUE(::SystemTimeToVariantTime(&time, &value));
    // The expected texts come from the same Windows functions in the user's locale, so the test
    // does not depend on one regional format. The time has 27 seconds, so the forms with and
    // without seconds can differ.
    wchar_t date[260], noSeconds[260], seconds[260];
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 260);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, noSeconds, 260);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, seconds, 260);
    struct Case
    {
        DWORD flags;
        CString text;
    };
    // The cases show how the flags combine: 0x2 gives the date alone, 0x4 the time alone, and
    // neither of them gives both. Adding 0x100 brings in the seconds, as in 0x104 and 0x106.
    const Case cases[] = {{0, CString(date) + L" " + noSeconds},
                          {0x2, date},
                          {0x4, noSeconds},
                          {0x104, seconds},
                          {0x106, CString(date) + L" " + seconds}};
    for (const Case& c : cases) {
        CLxGridDateTimeItem item(value, c.flags);
        EXPECT_EQ(c.text, item.FormatItem()) << std::hex << c.flags;
    }
    EXPECT_EQ(0x12u, CLxGridDateTimeItem(value, 0x2).GetEditorState());
    EXPECT_EQ(0x84u | 0x100u, CLxGridDateTimeItem(value, 0x104).GetEditorState());
    // Flags of 0 ask for date and time, and the state is the union of the two single forms: 0x12 |
    // 0x84 = 0x96.
    EXPECT_EQ(0x96u, CLxGridDateTimeItem(value, 0).GetEditorState());
}

// Told through a constant cell that its place or size changed, a date-time cell repaints itself; a plain cell
// does nothing.
TEST_F(GridKinds, ADateTimeCellRepaintsWhenToldItsPlaceChangedAndAPlainCellDoesNot)
{
    auto* date = new CLxGridDateTimeItem(COleDateTime(2024, 4, 15, 9, 30, 0).m_dt);
    grid.GetRow(0)->ReplaceItem(0, date, FALSE);
    grid.AdjustLayout();
    // Only a shown window collects what is to be repainted.
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    // Pending painting is finished first, so that what is found in the update region later comes
    // from the calls under test.
    grid.UpdateWindow();
    const CLxGridItem* plain = grid.GetRow(1)->GetItem(0);
    // An empty cell rectangle would equal an empty update region, and the comparison below would
    // then mean nothing.
    ASSERT_FALSE(date->GetRect().IsRectEmpty());
    ASSERT_FALSE(plain->GetRect().IsRectEmpty());
    // Deferred, the repaint stays in the update region to be seen.
    LxGridCtrlTestAccess::DeferRepaint(grid) = TRUE;
    struct Case {
        const char* name;
        const CLxGridItem* item;
        bool repaints;
    };
    for (const Case& c : {Case{"date-time", date, true}, Case{"plain", plain, false}}) {
        // Clears the region between the cases; otherwise the repaint of the date-time cell would
        // be counted for the plain one.
        grid.ValidateRect(nullptr);
        c.item->OnPosSizeChangedConst(CRect());
        CRect update;
        grid.GetUpdateRect(update);
        EXPECT_EQ(c.repaints, update == c.item->GetRect()) << c.name;
        EXPECT_EQ(c.repaints, !update.IsRectEmpty()) << c.name;
    }
    LxGridCtrlTestAccess::DeferRepaint(grid) = FALSE;
}

TEST_F(GridKinds, ClicksAndSpaceToggleCheckCells)
{
    ClickAt(CellCenter(0, 1));
    EXPECT_EQ(1, Check(0)->GetState());
    ClickAt(CellCenter(0, 1));
    EXPECT_EQ(0, Check(0)->GetState());
    // Three states by space: the key and the character it makes toggle once.
    grid.SetCurSel(CLxGridItemID(1, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    const int expected[] = {1, 2, 0};
    for (int state : expected) {
        Key(VK_SPACE);
        EXPECT_EQ(state, Check(1)->GetState());
    }
    // The space was used up by toggling and did not open an editor in the cell.
    EXPECT_EQ(nullptr, grid.GetCurSelRow()->GetInPlaceEdit());
}

TEST_F(GridKinds, ACheckCellWithACaptionTogglesOnlyInItsBoxColumn)
{
    const CRect cell = grid.GetRow(2)->GetItem(1)->GetRect();
    // Five pixels from the right edge the click falls on the caption, which leaves the state
    // alone; five pixels from the left edge it falls on the box.
    ClickAt(CPoint(cell.right - 5, cell.CenterPoint().y));
    EXPECT_EQ(0, Check(2)->GetState());
    ClickAt(CPoint(cell.left + 5, cell.CenterPoint().y));
    EXPECT_EQ(1, Check(2)->GetState());
}

TEST_F(GridKinds, AReadOnlyCheckCellIgnoresClicksAndSpace)
{
    Check(3)->SetReadOnly(TRUE);
    ClickAt(CellCenter(3, 1));
    Key(VK_SPACE);
    EXPECT_EQ(0, Check(3)->GetState());
}

TEST_F(GridKinds, TheColourEditorTakesHexadecimalTextOver)
{
    struct Case
    {
        const wchar_t* text;
        COLORREF color;
    };
    // The text "12" is not a full six-digit colour and turns the cell to automatic, -1. The last
    // case shows that a valid text sets a colour again afterwards.
    const Case cases[] = {{L"00ff00", RGB(0, 255, 0)}, {L"12", (COLORREF)-1}, {L"0a0b0c", RGB(10, 11, 12)}};
    for (const Case& c : cases) {
        grid.SetCurSel(CLxGridItemID(0, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(VK_F2);
        CWnd* editor = grid.GetCurSelRow()->GetInPlaceEdit();
        // Stops the test before the editor is used through a null pointer.
        ASSERT_NE(nullptr, editor) << c.text;
        ::SetWindowTextW(editor->GetSafeHwnd(), c.text);
        // The editor has the focus now, so Return reaches it, takes the text over and closes it.
        Key(VK_RETURN);
        EXPECT_EQ(nullptr, grid.GetCurSelRow()->GetInPlaceEdit());
        EXPECT_EQ(c.color, Color(0)->GetColor()) << c.text;
    }
}

TEST_F(GridKinds, TheColourPopupsChoiceReachesTheFocusedColourCell)
{
    grid.SetCurSel(CLxGridItemID(1, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // The pressed state is set by hand in place of opening a popup, so that the closing call below
    // has something to reset.
    Color(1)->SetButtonPressed(TRUE);
    grid.UpdateColorItem(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), Color(1)->GetColor());
    EXPECT_EQ(CString(L"010203"), Color(1)->FormatItem());
    grid.OnCloseColorPopup();
    EXPECT_FALSE(Color(1)->IsButtonPressed());
    EXPECT_EQ(nullptr, Color(1)->GetPopup());
    // Not on a colour cell: nothing changes.
    grid.SetCurSel(CLxGridItemID(1, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // The focus is on a text cell here, so the colour must neither go there nor to the colour cell
    // that had the focus before.
    grid.UpdateColorItem(RGB(9, 9, 9));
    EXPECT_EQ(RGB(1, 2, 3), Color(1)->GetColor());
}

TEST_F(GridKinds, AColourCellWithoutAPopupDoesNotStayPressed)
{
    grid.SetCurSel(CLxGridItemID(2, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    Color(2)->DoClickValue(CPoint(-1, -1));
    EXPECT_EQ(nullptr, Color(2)->GetPopup());
    // The pressed look normally ends when the popup closes. With no popup there is no such moment,
    // so the click itself must leave the button released.
    EXPECT_FALSE(Color(2)->IsButtonPressed());
    EXPECT_EQ(RGB(255, 0, 16), Color(2)->GetColor());
}
