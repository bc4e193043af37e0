// Control wrappers: the members that do more than forward one message.
#include "WndTestApp.h"
#include <gtest/gtest.h>

namespace {

// Exercises the wrappers of common and standard controls on real windows: contents, item data,
// selection, ranges and owner-draw measuring. The fixture creates one popup window before each
// test and destroys it afterwards, and the tests create their controls as its children. Most
// checks set a value through the wrapper and read it back through the same wrapper; the button
// test also compares with what the parent window reports.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.CreateTop(L"controls", WS_POPUP)); }
    void TearDown() override { m_parent.DestroyWindow(); }
    CTestTopWnd m_parent;
    CRect m_rect{0, 0, 200, 100};
};

TEST_F(ControlsTest, ListCtrl_TextDataAndSelectionWalk)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, m_rect, &m_parent, 10));
    EXPECT_EQ(0, list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80));
    EXPECT_EQ(1, list.InsertColumn(1, L"Size", LVCFMT_RIGHT, 40));
    CString longText(L'x', 700); // longer than the first read buffer
    for (int i = 0; i < 3; i++) {
        CString name;
        name.Format(L"item %d", i);
        EXPECT_EQ(i, list.InsertItem(i, name));
        list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
    EXPECT_TRUE(list.SetItemText(1, 1, longText));
    EXPECT_EQ(CString(L"item 2"), list.GetItemText(2, 0));
    // The text does not fit the first buffer, so GetItemText has to read again with a larger one.
    // A single read would return a shortened string.
    EXPECT_EQ(longText, list.GetItemText(1, 1));
    EXPECT_EQ(101u, list.GetItemData(1));

    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    // GetNextSelectedItem returns the item at pos and moves pos on, to null after the last one.
    // The position of item 0 therefore must not itself be null, or the walk would end before it
    // started; item 0 is selected to cover this.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ((std::vector<int>{0, 2}), selected);
    EXPECT_NE(nullptr, list.GetHeaderCtrl());
    // The header control holds one item per column, so the two inserted columns give 2.
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());
}

TEST_F(ControlsTest, TreeCtrl_ItemsTextDataAndChildren)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS, m_rect, &m_parent, 11));
    HTREEITEM hRoot = tree.InsertItem(L"root");
    HTREEITEM hChild = tree.InsertItem(L"child", hRoot);
    ASSERT_NE(nullptr, hChild);
    EXPECT_TRUE(tree.SetItemData(hChild, 1840));
    EXPECT_EQ(1840u, tree.GetItemData(hChild));
    EXPECT_EQ(CString(L"child"), tree.GetItemText(hChild));
    EXPECT_EQ(hChild, tree.GetChildItem(hRoot));
    EXPECT_EQ(hRoot, tree.GetParentItem(hChild));
    EXPECT_EQ(hRoot, tree.GetRootItem());
    // The count covers the whole tree, not the top level: root and child make 2, and deleting the
    // child leaves 1.
    EXPECT_EQ(2u, tree.GetCount());
    EXPECT_TRUE(tree.DeleteItem(hChild));
    EXPECT_EQ(1u, tree.GetCount());
}

TEST_F(ControlsTest, ComboAndListBox_StringsAndData)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &m_parent, 12));
    combo.AddString(L"alpha");
    combo.AddString(L"beta");
    // The style has no CBS_SORT, so strings keep the order of insertion and index 1 is "beta".
    combo.SetItemData(1, 7);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(CString(L"beta"), text);
    EXPECT_EQ(7u, combo.GetItemData(1));
    // -1 starts the search at the first string.
    EXPECT_EQ(1, combo.FindStringExact(-1, L"beta"));

    CListBox listBox;
    ASSERT_TRUE(listBox.Create(WS_VISIBLE | LBS_NOTIFY, m_rect, &m_parent, 13));
    listBox.AddString(L"one");
    listBox.AddString(L"two");
    listBox.GetText(0, text);
    EXPECT_EQ(CString(L"one"), text);
    EXPECT_EQ(2, listBox.GetCount());
}

TEST_F(ControlsTest, Button_CheckStateAndSubclassDlgItem)
{
    ::CreateWindowExW(0, L"BUTTON", L"check", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 80, 20, m_parent.m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(14)), nullptr, nullptr);
    CButton button;
    // The button was created without a wrapper. Subclassing binds this object to the existing
    // window, which is why GetDlgItem below returns &button itself and not a temporary wrapper.
    ASSERT_TRUE(button.SubclassDlgItem(14, &m_parent));
    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, button.GetCheck());
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), m_parent.IsDlgButtonChecked(14));
    EXPECT_EQ(&button, m_parent.GetDlgItem(14));
}

class CTallListBox : public CListBox {
public:
    int m_nMeasured = 0;
    // Windows sends WM_MEASUREITEM to the parent while the control is still being created. It
    // reaches this override only if the object is already tied to the new window at that moment
    // and the parent passes the message on.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        ++m_nMeasured;
        lpMeasureItemStruct->itemHeight = 33;
    }
};

TEST_F(ControlsTest, ListBox_MeasureItemDuringCreationReachesTheControl)
{
    CTallListBox listBox;
    ASSERT_TRUE(listBox.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, m_rect, &m_parent, 17));
    EXPECT_GE(listBox.m_nMeasured, 1);
    // With LBS_OWNERDRAWFIXED one height holds for the whole list, so index 0 can be asked for
    // although no item was added.
    EXPECT_EQ(33, listBox.GetItemHeight(0));
}

TEST_F(ControlsTest, ProgressAndSpin_Ranges)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 0, 100, 10), &m_parent, 15));
    progress.SetRange32(0, 500);
    // 250 lies above the default upper limit of 100, so it survives only if the new range is in
    // force.
    progress.SetPos(250);
    // Start values outside the expected results, so a GetRange that wrote nothing would be
    // noticed.
    int nLower = -1;
    int nUpper = -1;
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(0, nLower);
    EXPECT_EQ(500, nUpper);
    EXPECT_EQ(250, progress.GetPos());

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(0, 0, 20, 20), &m_parent, 16));
    spin.SetRange(-5, 5);
    // The variables still hold 0 and 500 from the progress bar, so both must be overwritten. The
    // negative limit checks that the sign is kept.
    spin.GetRange(nLower, nUpper);
    EXPECT_EQ(-5, nLower);
    EXPECT_EQ(5, nUpper);
}

} // namespace
