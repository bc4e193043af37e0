/*
 * Runs property sheets and wizards without a user, by letting the pages themselves press the
 * buttons. A CScriptedPage is given its orders before the sheet starts; when the sheet activates
 * it, it notes its index in a shared list, fills in its edit box and posts a button press, which
 * the sheet's message loop handles later. DoModal therefore returns by itself, and the test
 * compares its result, the order of activation and the data the pages took over. A modal test
 * needs a page that ends the sheet, or DoModal would wait forever.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "DlgTestResource.h"

namespace {

// Points to the running fixture's list and is null between tests, so a page must check it before
// writing.
std::vector<int>* g_pActivations = nullptr;

// A page that records its activation and presses a sheet button once it is active.
class CScriptedPage : public CPropertyPage {
public:
    CScriptedPage(UINT nIDTemplate, int nIndex, UINT nIDCaption = 0) : CPropertyPage(nIDTemplate, nIDCaption), m_nIndex(nIndex) {}

    int m_nIndex;
    // The default can't be 0, because PSBTN_BACK is 0 and would be pressed.
    int m_nButton = -1;      // PSBTN_ to press when activated, -1 none
    DWORD m_dwWizButtons = 0;
    CString m_strValue;
    const wchar_t* m_pszTyped = nullptr;
    int m_nApplyCalls = 0;
    int m_nKillActiveCalls = 0;
    int m_nEndWith = 0;           // EndDialog code to end the sheet with when activated, 0 none
    UINT m_nSheetCommand = 0;     // a sheet button's WM_COMMAND to post when activated, 0 none

    // Carries out the page's orders while the sheet is still activating it. Button presses are
    // posted and not sent, so they are handled after the activation has finished; a sent press
    // would change pages in the middle of it.
    BOOL OnSetActive() override
    {
        if (g_pActivations != nullptr)
            g_pActivations->push_back(m_nIndex);
        CPropertySheet* pSheet = GetSheet();
        // Set before the press is posted, so that the wizard button to be pressed is enabled by
        // the time the press arrives.
        if (m_dwWizButtons != 0)
            pSheet->SetWizardButtons(m_dwWizButtons);
        if (m_pszTyped != nullptr)
            SetDlgItemText(IDC_PAGE_EDIT, m_pszTyped);
        if (m_nButton >= 0)
            pSheet->PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(m_nButton), 0);
        if (m_nEndWith != 0)
            pSheet->EndDialog(m_nEndWith);
        if (m_nSheetCommand != 0) {
            // A real click names the button's window in lParam, so the handle is looked up to make
            // the posted command look the same.
            HWND hButton = ::GetDlgItem(pSheet->GetSafeHwnd(), static_cast<int>(m_nSheetCommand));
            pSheet->PostMessage(WM_COMMAND, MAKEWPARAM(m_nSheetCommand, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
        }
        return CPropertyPage::OnSetActive();
    }

    // Counts how often the sheet leaves the page; the base class then takes the data over through
    // DoDataExchange.
    BOOL OnKillActive() override
    {
        ++m_nKillActiveCalls;
        return CPropertyPage::OnKillActive();
    }

    BOOL OnApply() override
    {
        ++m_nApplyCalls;
        return CPropertyPage::OnApply();
    }

    // Moves the edit box's text to m_strValue and back, which lets a test see whether the data was
    // taken over.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_EDIT, m_strValue); }
};

// Sheets run under a main window, as in the application.
class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pActivations = &m_activations;
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, L"main", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        // The application's main window serves as the sheets' owner, which a modal sheet disables
        // while it runs.
        TestApp().m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        // The list belongs to the fixture and the window is destroyed below, so both global
        // pointers are cleared first.
        g_pActivations = nullptr;
        TestApp().m_pMainWnd = nullptr;
        m_main.DestroyWindow();
    }

    std::vector<int> m_activations;
    CWnd m_main;
};

TEST_F(PropertySheetTest, PropertySheet_WizardFinishesWithWizFinishInPageOrder)
{
    CScriptedPage first(IDD_PAGE_FIRST, 0);
    CScriptedPage second(IDD_PAGE_SECOND, 1);
    CScriptedPage third(IDD_PAGE_THIRD, 2);
    // The three pages form a chain: the first and second press Next, the third presses Finish.
    // Each types its own text, so a value that went to the wrong page would show up below.
    first.m_nButton = PSBTN_NEXT;
    first.m_dwWizButtons = PSWIZB_NEXT;
    first.m_pszTyped = L"one";
    second.m_nButton = PSBTN_NEXT;
    second.m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    second.m_pszTyped = L"two";
    third.m_nButton = PSBTN_FINISH;
    third.m_dwWizButtons = PSWIZB_BACK | PSWIZB_FINISH;
    third.m_pszTyped = L"three";

    CPropertySheet sheet(L"Wizard");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    sheet.SetWizardMode();
    EXPECT_TRUE(sheet.IsWizard());
    EXPECT_EQ(3, sheet.GetPageCount());
    EXPECT_EQ(&second, sheet.GetPage(1));

    // A wizard that is finished returns ID_WIZFINISH, where an ordinary sheet returns IDOK.
    EXPECT_EQ(ID_WIZFINISH, sheet.DoModal());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), m_activations);
    // Each page handed its data over when it was left, the last one when the wizard finished.
    EXPECT_EQ(CString(L"one"), first.m_strValue);
    EXPECT_EQ(CString(L"two"), second.m_strValue);
    EXPECT_EQ(CString(L"three"), third.m_strValue);
    EXPECT_EQ(nullptr, sheet.GetSafeHwnd());
    // The owner was disabled while the wizard ran and must take input again.
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

TEST_F(PropertySheetTest, PropertySheet_WizardCancelReturnsCancel)
{
    CScriptedPage first(IDD_PAGE_FIRST, 0);
    first.m_nButton = PSBTN_CANCEL;
    CPropertySheet sheet(L"Wizard");
    sheet.AddPage(&first);
    sheet.SetWizardMode();
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ((std::vector<int>{0}), m_activations);
}

TEST_F(PropertySheetTest, PropertySheet_OkAppliesEveryCreatedPage)
{
    CScriptedPage first(IDD_PAGE_FIRST, 0, IDS_PAGE_CAPTION);
    CScriptedPage second(IDD_PAGE_SECOND, 1);
    first.m_pszTyped = L"typed";
    // OK is pressed by the second page, which the sheet opens on, so the first page is never
    // activated and the list below holds just index 1.
    second.m_nButton = PSBTN_OK;
    CPropertySheet sheet(L"Sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.SetActivePage(1);
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ((std::vector<int>{1}), m_activations);
    EXPECT_EQ(1, second.m_nApplyCalls);
    // The caption comes from the string resource given to the constructor and not from the page's
    // template.
    EXPECT_EQ(CString(L"Caption From Strings"), first.m_strCaption);
}

TEST_F(PropertySheetTest, PropertySheet_ModelessSheetTracksActivePage)
{
    CScriptedPage first(IDD_PAGE_FIRST, 0);
    CScriptedPage second(IDD_PAGE_SECOND, 1);
    first.m_pszTyped = L"left behind";
    CPropertySheet sheet(L"Modeless");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // Comes before Create, because the tab control gets its style when it is created; the check
    // below finds TCS_MULTILINE missing.
    sheet.EnableStackedTabs(FALSE);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(0, ::GetWindowLongW(sheet.GetTabControl(), GWL_STYLE) & TCS_MULTILINE);
    EXPECT_EQ(&sheet, CWnd::FromHandlePermanent(sheet.GetSafeHwnd()));
    EXPECT_EQ(0, sheet.GetActiveIndex());
    EXPECT_EQ(&first, sheet.GetActivePage());
    EXPECT_NE(nullptr, sheet.GetTabControl());

    // Leaving the first page calls its OnKillActive once, which takes the typed text over into
    // m_strValue. The sheet runs no loop of its own here; SetActivePage does all this before it
    // returns.
    EXPECT_TRUE(sheet.SetActivePage(&second));
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_EQ(&second, sheet.GetActivePage());
    EXPECT_EQ(1, first.m_nKillActiveCalls);
    EXPECT_EQ(CString(L"left behind"), first.m_strValue);
    EXPECT_EQ((std::vector<int>{0, 1}), m_activations);

    HWND hApply = ::GetDlgItem(sheet.GetSafeHwnd(), ID_APPLY_NOW);
    ASSERT_NE(nullptr, hApply);
    // Apply starts out disabled and then follows the modified state of the page.
    EXPECT_FALSE(::IsWindowEnabled(hApply));
    second.SetModified(TRUE);
    EXPECT_TRUE(second.IsModified());
    EXPECT_TRUE(::IsWindowEnabled(hApply));
    second.SetModified(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(hApply));

    // Kept from before the destruction, since the sheet object has no handle to ask about
    // afterwards.
    HWND hWnd = sheet.GetSafeHwnd();
    sheet.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, first.GetSafeHwnd());
}

TEST_F(PropertySheetTest, PropertySheet_EndDialogGivesItsCodeToDoModal)
{
    CScriptedPage first(IDD_PAGE_FIRST, 0);
    // EndDialog is called during the activation and has to reach DoModal from there. It passes by
    // the OK button, so no OnApply runs.
    first.m_nEndWith = IDOK;
    CPropertySheet sheet(L"Ended");
    sheet.AddPage(&first);
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_EQ(0, first.m_nApplyCalls);
}

TEST_F(PropertySheetTest, PropertySheet_RemovePageForgetsTheSheet)
{
    CScriptedPage first(IDD_PAGE_FIRST, 0);
    CScriptedPage second(IDD_PAGE_SECOND, 1);
    CPropertySheet sheet(L"Pages");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    EXPECT_EQ(1, sheet.GetPageIndex(&second));
    // Removing the first page moves the second from index 1 to 0, so index 1 is now past the end
    // and gives null.
    sheet.RemovePage(&first);
    EXPECT_EQ(1, sheet.GetPageCount());
    EXPECT_EQ(&second, sheet.GetPage(0));
    EXPECT_EQ(nullptr, first.GetSheet());
    EXPECT_EQ(nullptr, sheet.GetPage(1));
}

// A sheet that handles its own Cancel button, as the application's wizard does.
class CCancellingSheet : public CPropertySheet {
public:
    CCancellingSheet() : CPropertySheet(L"Cancelling") {}
    int m_nCancelCalls = 0;

protected:
    // Ends the run itself. The counter tells whether ending the sheet leads back into this
    // handler.
    afx_msg void OnCancelButton()
    {
        ++m_nCancelCalls;
        EndDialog(IDCANCEL);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCancellingSheet, CPropertySheet)
    ON_COMMAND(IDCANCEL, OnCancelButton)
END_MESSAGE_MAP()

TEST_F(PropertySheetTest, PropertySheet_OwnCancelHandlerEndsTheRunOnce)
{
    CScriptedPage first(IDD_PAGE_FIRST, 0);
    first.m_nSheetCommand = IDCANCEL; // what a click on the Cancel button sends
    CCancellingSheet sheet;
    sheet.AddPage(&first);
    // In wizard mode Cancel has to reach the derived class's handler through its message map,
    // ahead of the sheet's own handling.
    sheet.SetWizardMode();
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ(1, sheet.m_nCancelCalls);
}

} // namespace
