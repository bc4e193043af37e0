/*
 * Tests the exchange of data between dialog controls and member variables with a real modeless
 * dialog. Creating the dialog fills its lists and loads the controls from the members; a test then
 * edits controls or members and calls UpdateData, with TRUE to save into the members and FALSE to
 * load the controls. Failed conversions and validations show up as a FALSE result, a text in the
 * application's message list and the focus on the offending control. That list is shared by the
 * tests, so the fixture empties it before each one.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "DlgTestResource.h"

namespace {

// The members start with values that differ from an untouched control, so a control that was not
// loaded is noticed. The switches choose which validations or which single probe the next
// UpdateData runs.
class CExchangeDialog : public CDialog {
public:
    CExchangeDialog() : CDialog(IDD_EXCHANGE) {}

    int m_nInt = 7;
    UINT m_nUInt = 8;
    double m_dDouble = 2.5;
    CString m_strText = L"hello";
    long m_lLong = -9;
    float m_fFloat = 1.5f;
    DWORD m_dwDword = 10;
    int m_nCheck = 1;
    // Zero-based position within the radio group: 1 is the second button, and -1 means that none
    // is checked.
    int m_nRadio = 1;
    int m_nComboIndex = 2;
    CString m_strComboEdit = L"beta";
    CString m_strList = L"second";
    // Validation switched on by the tests that need it.
    bool m_bRangeCheck = false;
    bool m_bLengthCheck = false;
    // Probes that replace the whole exchange: 1 DDX_CBStringExact, 2 DDX_Control, 3 DDX_CBString on a drop-down list.
    int m_nProbe = 0;
    // The string exchanged by probes 1 and 3, kept apart from the members of the normal exchange.
    CString m_strProbe;
    // Has no window until probe 2 binds it to the text edit.
    CWnd m_edit;

    // The items must be in the lists before the base class runs, because its OnInitDialog performs
    // the first exchange, which selects index 2, "beta" and "second" among them.
    BOOL OnInitDialog() override
    {
        const wchar_t* items[] = {L"alpha", L"beta", L"gamma"};
        for (const wchar_t* item : items) {
            SendDlgItemMessage(IDC_COMBO_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(IDC_COMBO_EDIT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        const wchar_t* lines[] = {L"first", L"second", L"third"};
        for (const wchar_t* line : lines)
            SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        // A probe returns early, so the other controls are neither read nor written and can't add
        // a failure of their own.
        if (m_nProbe == 1) {
            DDX_CBStringExact(pDX, IDC_COMBO_EDIT, m_strProbe);
            return;
        }
        if (m_nProbe == 2) {
            DDX_Control(pDX, IDC_TEXT_EDIT, m_edit);
            return;
        }
        if (m_nProbe == 3) {
            DDX_CBString(pDX, IDC_COMBO_LIST, m_strProbe);
            return;
        }
        // Each validation follows directly after the exchange of its own control, since a failed
        // check puts the focus on the control exchanged last. The integer comes first, so it has
        // already been saved when a later field fails.
        DDX_Text(pDX, IDC_INT_EDIT, m_nInt);
        if (m_bRangeCheck)
            DDV_MinMaxInt(pDX, m_nInt, 1, 10);
        DDX_Text(pDX, IDC_UINT_EDIT, m_nUInt);
        DDX_Text(pDX, IDC_DOUBLE_EDIT, m_dDouble);
        if (m_bRangeCheck)
            DDV_MinMaxDouble(pDX, m_dDouble, 0.5, 4.5);
        DDX_Text(pDX, IDC_TEXT_EDIT, m_strText);
        if (m_bLengthCheck)
            DDV_MaxChars(pDX, m_strText, 3);
        DDX_Text(pDX, IDC_LONG_EDIT, m_lLong);
        DDX_Text(pDX, IDC_FLOAT_EDIT, m_fFloat);
        DDX_Text(pDX, IDC_DWORD_EDIT, m_dwDword);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        DDX_Radio(pDX, IDC_RADIO_FIRST, m_nRadio);
        DDX_CBIndex(pDX, IDC_COMBO_LIST, m_nComboIndex);
        DDX_CBString(pDX, IDC_COMBO_EDIT, m_strComboEdit);
        DDX_LBString(pDX, IDC_LIST, m_strList);
    }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp().m_messages.clear();
        ASSERT_TRUE(m_dlg.Create(IDD_EXCHANGE));
        m_dlg.ShowWindow(SW_SHOW);
    }
    // The window is destroyed here, while the dialog object that receives its messages still
    // exists.
    void TearDown() override { m_dlg.DestroyWindow(); }

    CString Text(int nID)
    {
        CString text;
        m_dlg.GetDlgItemText(nID, text);
        return text;
    }

    CExchangeDialog m_dlg;
};

// There is no UpdateData call here: the creation in the fixture has already run the exchange
// through OnInitDialog.
TEST_F(DataExchangeTest, DataExchange_InitDialogLoadsControlsFromMembers)
{
    EXPECT_EQ(CString(L"7"), Text(IDC_INT_EDIT));
    EXPECT_EQ(CString(L"8"), Text(IDC_UINT_EDIT));
    EXPECT_EQ(CString(L"2.5"), Text(IDC_DOUBLE_EDIT));
    EXPECT_EQ(CString(L"hello"), Text(IDC_TEXT_EDIT));
    EXPECT_EQ(CString(L"-9"), Text(IDC_LONG_EDIT));
    EXPECT_EQ(CString(L"1.5"), Text(IDC_FLOAT_EDIT));
    EXPECT_EQ(CString(L"10"), Text(IDC_DWORD_EDIT));
    EXPECT_EQ(BST_CHECKED, m_dlg.IsDlgButtonChecked(IDC_CHECK));
    // m_nRadio is 1, so the first button stays clear and the second one is checked.
    EXPECT_EQ(BST_UNCHECKED, m_dlg.IsDlgButtonChecked(IDC_RADIO_FIRST));
    EXPECT_EQ(BST_CHECKED, m_dlg.IsDlgButtonChecked(IDC_RADIO_SECOND));
    EXPECT_EQ(2, m_dlg.SendDlgItemMessage(IDC_COMBO_LIST, CB_GETCURSEL));
    EXPECT_EQ(1, m_dlg.SendDlgItemMessage(IDC_COMBO_EDIT, CB_GETCURSEL));
    EXPECT_EQ(1, m_dlg.SendDlgItemMessage(IDC_LIST, LB_GETCURSEL));
}

TEST_F(DataExchangeTest, DataExchange_SaveReadsEditedControls)
{
    // Blanks around a number are accepted.
    m_dlg.SetDlgItemText(IDC_INT_EDIT, L" -42 ");
    // Above the largest signed 32-bit value, 2147483647, so the text must be converted as
    // unsigned.
    m_dlg.SetDlgItemText(IDC_UINT_EDIT, L"4000000000");
    m_dlg.SetDlgItemText(IDC_DOUBLE_EDIT, L"-1.25e2");
    m_dlg.SetDlgItemText(IDC_TEXT_EDIT, L"world");
    m_dlg.SetDlgItemText(IDC_LONG_EDIT, L"123456");
    m_dlg.SetDlgItemText(IDC_FLOAT_EDIT, L"0.25");
    m_dlg.SetDlgItemText(IDC_DWORD_EDIT, L"77");
    m_dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    m_dlg.CheckRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD, IDC_RADIO_THIRD);
    m_dlg.SendDlgItemMessage(IDC_COMBO_LIST, CB_SETCURSEL, 0);
    // This text matches no item, so it has to be read from the combo box's edit part and not from
    // its selection.
    m_dlg.SetDlgItemText(IDC_COMBO_EDIT, L"typed");
    m_dlg.SendDlgItemMessage(IDC_LIST, LB_SETCURSEL, 2);

    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(-42, m_dlg.m_nInt);
    EXPECT_EQ(4000000000u, m_dlg.m_nUInt);
    EXPECT_DOUBLE_EQ(-125.0, m_dlg.m_dDouble);
    EXPECT_EQ(CString(L"world"), m_dlg.m_strText);
    EXPECT_EQ(123456, m_dlg.m_lLong);
    EXPECT_FLOAT_EQ(0.25f, m_dlg.m_fFloat);
    EXPECT_EQ(77u, m_dlg.m_dwDword);
    EXPECT_EQ(0, m_dlg.m_nCheck);
    EXPECT_EQ(2, m_dlg.m_nRadio);
    EXPECT_EQ(0, m_dlg.m_nComboIndex);
    EXPECT_EQ(CString(L"typed"), m_dlg.m_strComboEdit);
    EXPECT_EQ(CString(L"third"), m_dlg.m_strList);
    EXPECT_TRUE(TestApp().m_messages.empty());
}

TEST_F(DataExchangeTest, DataExchange_RadioGroupWithoutCheckGivesMinusOne)
{
    // Loading -1 clears the whole group, including the second button that was checked at creation.
    m_dlg.m_nRadio = -1;
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(BST_UNCHECKED, m_dlg.IsDlgButtonChecked(IDC_RADIO_SECOND));
    m_dlg.CheckDlgButton(IDC_AFTER_RADIOS, BST_CHECKED); // outside the group
    // A value the exchange can't produce here, so that the -1 below is known to come from the
    // save.
    m_dlg.m_nRadio = 5;
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(-1, m_dlg.m_nRadio);
}

// One text that a control's conversion must refuse, with the message the user then gets.
struct BadValueCase {
    int nIDC;
    const wchar_t* text;
    const wchar_t* message;
};

class DataExchangeBadValueTest : public DataExchangeTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(DataExchangeBadValueTest, DataExchange_BadValueFailsWithFrameworkTextAndFocus)
{
    const BadValueCase& c = GetParam();
    // Taken before the failing save, to compare with the value the integer member has after it.
    int nBefore = m_dlg.m_nInt;
    m_dlg.SetDlgItemText(c.nIDC, c.text);

    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    // Exactly one message: the exchange stops at the first failure and goes on to no further
    // control.
    ASSERT_EQ(1u, TestApp().m_messages.size()) << c.text;
    EXPECT_EQ(std::wstring(c.message), TestApp().m_messages[0]);
    EXPECT_EQ(m_dlg.GetDlgItem(c.nIDC)->GetSafeHwnd(), ::GetFocus()) << c.text;
    // For the other fields the integer was read successfully before the failure, and its control
    // still shows the old value, so the member is unchanged. Where the integer itself is the bad
    // field, its member is not checked.
    if (c.nIDC != IDC_INT_EDIT) {
        EXPECT_EQ(nBefore, m_dlg.m_nInt);
    }
}

// Besides plain letters these cover an empty edit, which is an error and not zero, a value too
// large for an int, a sign on an unsigned field, a fraction in a whole number, and 1e300, which a
// double can hold but a float can't.
INSTANTIATE_TEST_SUITE_P(Cases, DataExchangeBadValueTest,
                         ::testing::Values(BadValueCase{IDC_INT_EDIT, L"12a", L"Enter an integer."},
                                           BadValueCase{IDC_INT_EDIT, L"", L"Enter an integer."},
                                           BadValueCase{IDC_INT_EDIT, L"99999999999", L"Enter an integer."},
                                           BadValueCase{IDC_UINT_EDIT, L"-1", L"Enter a positive integer."},
                                           BadValueCase{IDC_LONG_EDIT, L"1.5", L"Enter an integer."},
                                           BadValueCase{IDC_DWORD_EDIT, L"x", L"Enter a positive integer."},
                                           BadValueCase{IDC_DOUBLE_EDIT, L"abc", L"Please enter a number."},
                                           BadValueCase{IDC_FLOAT_EDIT, L"1e300", L"Please enter a number."}));

TEST_F(DataExchangeTest, DataExchange_MinMaxIntNamesTheLimits)
{
    m_dlg.m_bRangeCheck = true;
    // One above the upper limit; the text converts well, so the failure comes from the range
    // check.
    m_dlg.SetDlgItemText(IDC_INT_EDIT, L"11");
    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    ASSERT_EQ(1u, TestApp().m_messages.size());
    EXPECT_EQ(L"Please enter an integer between 1 and 10.", TestApp().m_messages[0]);
    EXPECT_EQ(m_dlg.GetDlgItem(IDC_INT_EDIT)->GetSafeHwnd(), ::GetFocus());
}

TEST_F(DataExchangeTest, DataExchange_MinMaxDoubleNamesTheLimits)
{
    m_dlg.m_bRangeCheck = true;
    // The integer is checked before the double, so it must be within 1 to 10 for the exchange to
    // reach 4.75, which is above 4.5.
    m_dlg.SetDlgItemText(IDC_INT_EDIT, L"5");
    m_dlg.SetDlgItemText(IDC_DOUBLE_EDIT, L"4.75");
    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    ASSERT_EQ(1u, TestApp().m_messages.size());
    EXPECT_EQ(L"Please enter a number between 0.5 and 4.5.", TestApp().m_messages[0]);
}

TEST_F(DataExchangeTest, DataExchange_MaxCharsRejectsLongTextAndLimitsTheEdit)
{
    m_dlg.m_bLengthCheck = true;
    m_dlg.m_strText = L"abc";
    // When loading, the length check doesn't reject anything; it passes its maximum on to the edit
    // as the typing limit.
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(3, m_dlg.SendDlgItemMessage(IDC_TEXT_EDIT, EM_GETLIMITTEXT));

    // With the control's own limit raised to 100, the refusal of six characters comes from the
    // check made on saving.
    m_dlg.SendDlgItemMessage(IDC_TEXT_EDIT, EM_SETLIMITTEXT, 100);
    m_dlg.SetDlgItemText(IDC_TEXT_EDIT, L"abcdef");
    EXPECT_FALSE(m_dlg.UpdateData(TRUE));
    ASSERT_EQ(1u, TestApp().m_messages.size());
    EXPECT_EQ(L"Please enter no more than 3 characters.", TestApp().m_messages[0]);
}

TEST_F(DataExchangeTest, DataExchange_ComboStringExactSelectsOnlyWholeItems)
{
    m_dlg.m_nProbe = 1;
    // "gam" is only the start of an item, so nothing is selected, yet the text still appears in
    // the edit part. The full "gamma" selects index 2.
    m_dlg.m_strProbe = L"gam";
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(CB_ERR, m_dlg.SendDlgItemMessage(IDC_COMBO_EDIT, CB_GETCURSEL));
    EXPECT_EQ(CString(L"gam"), Text(IDC_COMBO_EDIT));
    m_dlg.m_strProbe = L"gamma";
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(2, m_dlg.SendDlgItemMessage(IDC_COMBO_EDIT, CB_GETCURSEL));
}

TEST_F(DataExchangeTest, DataExchange_ComboStringOnDropListClearsSelectionForUnknownText)
{
    m_dlg.m_nProbe = 3;
    m_dlg.m_strProbe = L"be"; // a prefix selects the first matching item
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(1, m_dlg.SendDlgItemMessage(IDC_COMBO_LIST, CB_GETCURSEL));
    // No item begins with this text, so the earlier selection is removed instead of being left in
    // place. A drop-down list has no edit part to hold the text, and saving then gives an empty
    // string.
    m_dlg.m_strProbe = L"omega";
    m_dlg.UpdateData(FALSE);
    EXPECT_EQ(CB_ERR, m_dlg.SendDlgItemMessage(IDC_COMBO_LIST, CB_GETCURSEL));
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_TRUE(m_dlg.m_strProbe.IsEmpty());
}

TEST_F(DataExchangeTest, DataExchange_ControlBindsWrapperOnce)
{
    m_dlg.m_nProbe = 2;
    // The first exchange binds the wrapper, even though the direction is loading.
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    HWND hEdit = m_dlg.GetDlgItem(IDC_TEXT_EDIT)->GetSafeHwnd();
    EXPECT_EQ(hEdit, m_dlg.m_edit.GetSafeHwnd());
    // The permanent map now returns the member itself, not a temporary wrapper.
    EXPECT_EQ(&m_dlg.m_edit, CWnd::FromHandlePermanent(hEdit));
    // A second exchange finds the wrapper already bound and must leave it on the same window.
    EXPECT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(hEdit, m_dlg.m_edit.GetSafeHwnd());
}

} // namespace
