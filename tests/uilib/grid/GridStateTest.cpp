// A grid's saved state: the key it lives in, the bytes of each value, and reading it back into another grid.
#include "GridFixture.h"

#include "uilib/foundation/Workspace.h"
#include "uilib/grid/GridColumnChooser.h"

#include <memory>
#include <vector>

namespace {

// Saves a grid's column settings to the registry and checks both directions: the raw bytes written
// by SaveState, and what LoadState makes of good, damaged or absent values. The fixture points the
// application at a registry key of its own and creates a workspace, from which the path of the
// saved state is built. Tests either arrange a grid and save it, or write bytes by hand and load
// them, and then compare the settings as lists of integers. The key is deleted after each test, so
// no state passes from one test to the next.
std::vector<BYTE> StateValue(const CString& key, LPCTSTR name)
{
    // One mebibyte leaves room for the largest value used here, 262146 bytes. A value that is
    // absent and a read that fails both come back as an empty vector.
    std::vector<BYTE> bytes(1 << 20);
    DWORD size = static_cast<DWORD>(bytes.size());
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
        return {};
    bytes.resize(size);
    return bytes;
}

// Also creates the key when nothing has been saved there yet, which the tests that write a state
// by hand depend on. A failed ASSERT leaves only this helper, and the test carries on.
void PutStateValue(const CString& key, LPCTSTR name, const std::vector<BYTE>& bytes)
{
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_BINARY, bytes.data(),
                                               static_cast<DWORD>(bytes.size())));
}

// Count (16 bits) then 32-bit integers, little-endian.
std::vector<BYTE> IntsBytes(std::vector<int> values, int pairSize = 1)
{
    // The count is in elements, not integers: {2, -1} with a pair size of 2 gives 1, 0 and then
    // eight bytes of data. Only the low byte of the count is filled in, so this helper serves up
    // to 255 elements.
    std::vector<BYTE> bytes = {static_cast<BYTE>(values.size() / pairSize), 0};
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(static_cast<DWORD>(v) >> (8 * i)));
    return bytes;
}

class GridState : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // An application object is created only if the process has none, and TearDown then
        // destroys just that one.
        if (AfxGetApp() == nullptr)
            ownApp = std::make_unique<CMessageRecordingApp>(L"GridState");
        CWinApp* app = AfxGetApp();
        ASSERT_NE(nullptr, app);
        // SetRegistryKey replaces both the key and the profile name and frees the old strings, so
        // copies are taken first. They are made with _wcsdup because the application's strings are
        // released with free.
        savedKey = app->m_pszRegistryKey != nullptr ? _wcsdup(app->m_pszRegistryKey) : nullptr;
        savedProfile = app->m_pszProfileName != nullptr ? _wcsdup(app->m_pszProfileName) : nullptr;
        app->SetRegistryKey(L"LxGridStateTest");
        workspace = new CLxWorkspace;
        AddColumns(3, 50);
    }
    void TearDown() override
    {
        delete workspace;
        CWinApp* app = AfxGetApp();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\LxGridStateTest");
        // The strings set for the test are freed before the saved copies take their place. An
        // application made by the fixture is destroyed after that, so that it ends with the
        // restored strings and not with freed ones.
        free(const_cast<LPTSTR>(app->m_pszRegistryKey));
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszRegistryKey = savedKey;
        app->m_pszProfileName = savedProfile;
        ownApp.reset();
        GridTest::TearDown();
    }
    // Column settings as visible flags, widths, order, sort priority, groups and the sort map's pairs (sorted).
    static std::vector<std::vector<int>> Settings(CLxGridCtrl& g)
    {
        // The result has six lists in a fixed order, and tests index them by number: 0 visible
        // flags, 1 widths, 2 order, 3 priority, 4 groups, 5 sort pairs.
        CLxGridColumnsInfo& info = g.GetColumnsInfo();
        std::vector<int> visible, widths, order, priority, groups, sorts;
        for (int i = 0; i < info.GetColumnCount(); ++i) {
            visible.push_back(info.GetColumn(i)->m_bVisible);
            widths.push_back(info.GetColumn(i)->m_nWidth);
        }
        for (INT_PTR i = 0; i < info.ColumnOrder().GetSize(); ++i)
            order.push_back(info.ColumnOrder()[i]);
        for (INT_PTR i = 0; i < info.SortPriority().GetSize(); ++i)
            priority.push_back(info.SortPriority()[i]);
        for (POSITION pos = info.GroupColumns().GetHeadPosition(); pos != nullptr;)
            groups.push_back(info.GroupColumns().GetNext(pos));
        // A map has no dependable iteration order, so the columns are looked up by rising index to
        // make two results comparable. Each sorted column adds its index and then its direction.
        for (int c = 0; c < info.GetColumnCount(); ++c) {
            int direction = 0;
            if (info.SortColumns().Lookup(c, direction)) {
                sorts.push_back(c);
                sorts.push_back(direction);
            }
        }
        return {visible, widths, order, priority, groups, sorts};
    }
    // Hides column 1, widens column 2, orders 2 before 0, sorts by 2 descending and groups by 0.
    void Arrange()
    {
        // Writes straight into the collections, so the settings are exactly these. The hidden
        // column 1 is left out of the order, which makes that list shorter than the number of
        // columns.
        CLxGridColumnsInfo& info = grid.GetColumnsInfo();
        info.GetColumn(1)->m_bVisible = FALSE;
        info.GetColumn(2)->m_nWidth = 70;
        info.ColumnOrder().RemoveAll();
        info.ColumnOrder().Add(2);
        info.ColumnOrder().Add(0);
        info.SortPriority().RemoveAll();
        info.SortPriority().Add(2);
        info.SortColumns().RemoveAll();
        info.SortColumns().SetAt(2, -1);
        info.GroupColumns().RemoveAll();
        info.GroupColumns().AddTail(0);
    }
    // Builds the key name without asking the grid, so it serves as an independent check on where
    // SaveState writes. The section path already ends in a backslash, and the workspace must
    // exist.
    CString Key(int index = 100) const
    {
        CString key;
        key.Format(L"%sDIRUGrid-%d", static_cast<LPCTSTR>(workspace->GetSectionRegistryPath(L"DIRUGrids")), index);
        return key;
    }

    std::unique_ptr<CMessageRecordingApp> ownApp; // the grid tests have no application object of their own
    CLxWorkspace* workspace = nullptr;
    LPCTSTR savedKey = nullptr;
    LPCTSTR savedProfile = nullptr;
};

TEST_F(GridState, SectionIsBelowTheWorkspaceWithTheProfileBeforeTheIndex)
{
    const CString base = workspace->GetSectionRegistryPath(L"DIRUGrids");
    EXPECT_EQ(CString(L"SOFTWARE\\LxGridStateTest\\"), base.Left(25));
    EXPECT_EQ(CString(L"\\DIRUGrids\\"), base.Right(11));
    EXPECT_EQ(base + L"DIRUGrid-100", grid.GetRegistrySection(nullptr, 100));
    EXPECT_EQ(base + L"TwoDIRUGrid-100", grid.GetRegistrySection(L"Two", 100));
    delete workspace;
    // Cleared at once because TearDown deletes this pointer again. Without a workspace the section
    // name is empty, and saving and loading both return FALSE.
    workspace = nullptr;
    EXPECT_EQ(CString(), grid.GetRegistrySection(nullptr, 100));
    EXPECT_FALSE(grid.SaveState(nullptr, 100));
    EXPECT_FALSE(grid.LoadState(nullptr, 100));
    workspace = new CLxWorkspace;
}

TEST_F(GridState, SavedValuesHaveTheArchiveLayout)
{
    Arrange();
    LxGridCtrlTestAccess::StateChooserRect(grid) = CRect(1, -2, 300, 400);
    ASSERT_TRUE(grid.SaveState(nullptr, 100));
    const CString key = Key();
    struct Case {
        LPCTSTR name;
        std::vector<BYTE> bytes;
    };
    // The collections start with a 16-bit count, while the rectangle and the two flags are bare
    // 32-bit values. In the rectangle -2 is FE FF FF FF, 300 is 2C 01 00 00 and 400 is 90 01 00
    // 00. The single sorted column counts as one pair.
    const Case cases[] = {
        {L"Columns", IntsBytes({1, 0, 1})},
        {L"ColumnWidth", IntsBytes({50, 50, 70})},
        {L"ColumnOrder", IntsBytes({2, 0})},
        {L"ColumnSortingPriority", IntsBytes({2})},
        {L"Groupping", IntsBytes({0})},
        {L"SortColumns", IntsBytes({2, -1}, 2)},
        {L"LastFieldChooserPos", {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 0x90, 1, 0, 0}},
        {L"IsFieldChooserVisible", {0, 0, 0, 0}},
        {L"IsFieldChooserThemed", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, StateValue(key, c.name)) << CStringA(c.name).GetString();
}

TEST_F(GridState, NewGridReadsTheStateBack)
{
    Arrange();
    ASSERT_TRUE(grid.SaveState(L"P", 7));
    CLxGridCtrl other;
    for (int i = 0; i < 3; ++i)
        other.InsertColumn(i, L"Column", 50);
    // The state was saved under profile "P" alone, so the same index without a profile names
    // another key.
    EXPECT_FALSE(other.LoadState(nullptr, 7)); // another profile's key does not exist
    ASSERT_TRUE(other.LoadState(L"P", 7));
    EXPECT_EQ(Settings(grid), Settings(other));
    EXPECT_TRUE(other.IsGrouping());
    EXPECT_EQ(-1, other.GetColumnsInfo().GetColumnSortState(2) < 0 ? -1 : 1);
}

TEST_F(GridState, StateOfOtherColumnsOrDamagedColumnsIsRefusedAndChangesNothing)
{
    Arrange();
    ASSERT_TRUE(grid.SaveState(nullptr, 100));
    const CString key = Key();
    struct Case {
        int columns;
        LPCTSTR damaged; // a value replaced by the bytes below (null: none)
        std::vector<BYTE> bytes;
    };
    // The first two cases have sound data for a different number of columns. The others are too
    // short: two of three integers, one of three after an escaped count, and a single byte where
    // the count needs two.
    const Case cases[] = {
        {2, nullptr, {}},
        {4, nullptr, {}},
        {3, L"Columns", {3, 0, 1, 0, 0, 0, 0, 0, 0, 0}},           // three announced, two there
        {3, L"ColumnWidth", {0xFF, 0xFF, 3, 0, 0, 0, 1, 0, 0, 0}}, // escaped count, too short
        {3, L"Columns", {1}},
    };
    for (const Case& c : cases) {
        // Saving again repairs the value that the previous case damaged, so each case has one
        // defect at most.
        ASSERT_TRUE(grid.SaveState(nullptr, 100));
        if (c.damaged != nullptr)
            PutStateValue(key, c.damaged, c.bytes);
        CLxGridCtrl other;
        for (int i = 0; i < c.columns; ++i)
            other.InsertColumn(i, L"Column", 33);
        // This sort entry and the width of 33 differ from the saved state, so a load that applied
        // some values before refusing would show in the comparison.
        other.GetColumnsInfo().SortColumns().SetAt(0, 1);
        const auto before = Settings(other);
        EXPECT_FALSE(other.LoadState(nullptr, 100)) << c.columns;
        EXPECT_EQ(before, Settings(other)) << c.columns;
    }
}

TEST_F(GridState, MissingCollectionsLeaveNaturalOrderNoSortAndNoGroups)
{
    // Only the flags and widths are valid here. Unlike damage to those two, a damaged sort list
    // does not make the load fail; it counts as an empty one.
    const CString key = Key(5);
    PutStateValue(key, L"Columns", IntsBytes({1, 1, 0}));
    PutStateValue(key, L"ColumnWidth", IntsBytes({10, 20, 30}));
    PutStateValue(key, L"SortColumns", {2, 0, 1, 0, 0, 0}); // two pairs announced, half of one there
    // The grid is given an order, a sort and a group before loading, so the empty lists afterwards
    // prove that old settings are cleared and not merely left alone.
    Arrange();
    ASSERT_TRUE(grid.LoadState(nullptr, 5));
    const auto settings = Settings(grid);
    EXPECT_EQ((std::vector<int>{1, 1, 0}), settings[0]);
    EXPECT_EQ((std::vector<int>{10, 20, 30}), settings[1]);
    for (size_t i = 2; i < settings.size(); ++i)
        EXPECT_TRUE(settings[i].empty()) << i;
    EXPECT_FALSE(grid.IsGrouping());
    EXPECT_FALSE(grid.IsSorted());
}

TEST_F(GridState, LongCollectionsUseTheEscapedCount)
{
    CLxGridColumnsInfo& info = grid.GetColumnsInfo();
    // 65535 is the smallest count that needs the escape, because FF FF in the 16-bit field is the
    // escape mark itself. The real count follows in 32 bits, which makes a header of 6 bytes and
    // 262146 bytes in all.
    for (int i = 0; i < 65535; ++i)
        info.SortPriority().Add(i % 3);
    ASSERT_TRUE(grid.SaveState(nullptr, 100));
    const std::vector<BYTE> bytes = StateValue(Key(), L"ColumnSortingPriority");
    ASSERT_EQ(6u + 4u * 65535u, bytes.size());
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0}), std::vector<BYTE>(bytes.begin(), bytes.begin() + 6));
    // Read back the same way.
    PutStateValue(Key(), L"ColumnSortingPriority", {0xFF, 0xFF, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    // The list is emptied first, so the two entries can only come from the stored value. The
    // escaped form is accepted on reading even for a count as small as 2.
    info.SortPriority().RemoveAll();
    ASSERT_TRUE(grid.LoadState(nullptr, 100));
    ASSERT_EQ(2, info.SortPriority().GetSize());
    EXPECT_EQ(1, info.SortPriority()[0]);
    EXPECT_EQ(2, info.SortPriority()[1]);
}

TEST_F(GridState, ChooserFlagsAreStoredNotApplied)
{
    const CString key = Key(9);
    PutStateValue(key, L"Columns", IntsBytes({1, 1, 1}));
    PutStateValue(key, L"ColumnWidth", IntsBytes({10, 20, 30}));
    const DWORD one = 1;
    // Written as a REG_DWORD rather than as binary data; its four bytes are the same as in the
    // saved layout.
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"IsFieldChooserVisible", REG_DWORD, &one, 4));
    ASSERT_TRUE(grid.LoadState(nullptr, 9));
    EXPECT_FALSE(grid.IsColumnChooserVisible()); // no chooser window is opened by loading
    EXPECT_TRUE(LxGridCtrlTestAccess::StateChooserVisible(grid));
}

TEST_F(GridState, OpenChooserTakesAStoredThemedLookAndKeepsItsVisibility)
{
    CWnd owner;
    ASSERT_TRUE(OpenGridWindow(owner, grid));
    const CString key = Key(11);
    PutStateValue(key, L"Columns", IntsBytes({1, 1, 1}));
    PutStateValue(key, L"ColumnWidth", IntsBytes({10, 20, 30}));
    struct Case {
        BOOL chooserThemed;
        DWORD storedThemed;
        BOOL expected;
    };
    // A stored 1 switches the themed look on, but a stored 0 does not switch it off. The last case
    // follows a themed chooser and expects FALSE, so ShowColumnChooser has to set the plain look
    // again first.
    const Case cases[] = {{FALSE, 1, TRUE}, {TRUE, 0, TRUE}, {FALSE, 0, FALSE}};
    for (const Case& c : cases) {
        grid.ShowColumnChooser(TRUE, c.chooserThemed);
        auto* chooser = dynamic_cast<CLxGridColumnChooser*>(grid.GetColumnChooser());
        ASSERT_NE(nullptr, chooser);
        const DWORD zero = 0;
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"IsFieldChooserThemed", REG_DWORD, &c.storedThemed, 4));
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"IsFieldChooserVisible", REG_DWORD, &zero, 4));
        ASSERT_TRUE(grid.LoadState(nullptr, 11));
        EXPECT_EQ(c.expected, chooser->GetList().m_bThemed) << c.chooserThemed << " " << c.storedThemed;
        EXPECT_TRUE(grid.IsColumnChooserVisible()); // a stored 0 does not close an open chooser
    }
    // The grid has a window in this test only, so it is closed here; the fixture's TearDown does
    // not do it.
    CloseGridWindow(owner, grid);
}

} // namespace
