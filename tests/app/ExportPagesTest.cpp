// The export dialog's pages: target checks, the filter page and the progress page.
#include "framework/Pch.h"
#include "app/DlgExportProgress.h"
#include "app/DlgFilter.h"
#include "app/ExportTargetPages.h"
#include "app/Resource.h"
#include "tests/app/AppTestApp.h"
#include "tests/HostWindow.h"
#include "uilib/foundation/GlobalUiData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Creates the export dialog's pages under a hidden-from-the-tests popup owner, fills their
// controls and checks what their validation accepts, stores and reports. Messages gather in the
// application object shared by the tests; TakeMessage reads the last and clears the list, so a
// check is not judged by an earlier message. The controls keep their state within a test, so the
// steps build on each other and their order matters. Keyword splitting and the progress pace are
// also tested without a window.
class ExportPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppTestApp().m_messages.clear();
        // A fatal failure here makes GoogleTest skip the test body, so no page is created without
        // a parent.
        ASSERT_TRUE(CreatePopupOwner(m_parent, CRect(0, 0, 600, 400)));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Sends only the BN_CLICKED notification, so Windows does not toggle an automatic check box as
    // a real click would. The Live Exchange test therefore sets its box with CheckDlgButton first,
    // while the PST and filter pages respond to the notification alone. SendMessage returns after
    // the page has handled it, so the effect can be checked on the next line.
    static void Click(CDialog& page, int id)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
    }
    static CString Text(CDialog& page, int id)
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
    // The message shown by the last check ("" when none), and forget it.
    static std::wstring TakeMessage()
    {
        std::vector<std::wstring>& messages = AppTestApp().m_messages;
        // Copied before the clear, which would destroy the string. When a check shows several
        // messages, only the last is returned.
        std::wstring last = messages.empty() ? std::wstring() : messages.back();
        messages.clear();
        return last;
    }

    CWnd m_parent;
};

TEST_F(ExportPagesTest, FileTargetNeedsAFolderAndShowsItTrimmed)
{
    CDlgExportInMSGEMLTarget page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_MSG_EML_TARGET, &m_parent));
    EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(IDC_BY_FOLDER_NAME));
    EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_BY_MESSAGE_DATE));
    // Blanks alone count as no folder, and the check also writes the trimmed text back, so the
    // edit ends up empty.
    page.SetDlgItemText(IDC_TARGET_FOLDER, L"   ");
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please select the target folder to save MBOX Items", TakeMessage());
    EXPECT_EQ(CString(), Text(page, IDC_TARGET_FOLDER));
    page.SetDlgItemText(IDC_TARGET_FOLDER, L"  C:\\out ");
    EXPECT_TRUE(page.ValidateTarget());
    EXPECT_EQ(CString(L"C:\\out"), page.m_strTargetFolder);
    page.DestroyWindow();
}

TEST_F(ExportPagesTest, PstChecksInOrderAndTheSplitSizeLimits)
{
    CDlgExportInPSTTarget page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_PST_TARGET, &m_parent));
    EXPECT_FALSE(page.GetDlgItem(IDC_PASSWORD)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_PST_SPLIT_SIZE)->IsWindowEnabled());
    EXPECT_EQ(0, page.m_wndSizeUnit.GetCurSel());

    // Validation stops at the first missing value. Filling one field at a time therefore brings up
    // the messages in their fixed order: folder, file name, store name, then the password if
    // protection is on.
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please select the target folder to create a PST file", TakeMessage());
    page.SetDlgItemText(IDC_TARGET_FOLDER, L"C:\\out");
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please enter the PST flie name for further process.", TakeMessage());
    page.SetDlgItemText(IDC_PST_FILE_NAME, L"Mail");
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please enter the PST store name for further process.", TakeMessage());
    page.SetDlgItemText(IDC_PST_STORE_NAME, L"Converted");
    Click(page, IDC_PST_PROTECTED);
    EXPECT_TRUE(page.GetDlgItem(IDC_PASSWORD)->IsWindowEnabled());
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please enter the password to protect the PST file.", TakeMessage());
    page.SetDlgItemText(IDC_PASSWORD, L"secret");
    EXPECT_TRUE(page.ValidateTarget());
    EXPECT_EQ(CString(L"secret"), page.PasswordToUse());
    // The second click turns protection off again, so the password is no longer required and
    // PasswordToUse returns an empty string.
    Click(page, IDC_PST_PROTECTED);
    EXPECT_TRUE(page.ValidateTarget());
    EXPECT_EQ(CString(), page.PasswordToUse()) << "a cleared box creates the PST without a password";

    Click(page, IDC_PST_SPLIT);
    struct Case {
        int unit;
        UINT size;
        bool accepted;
    };
    // Both ends of each range are allowed: 100 to 51200 for unit 0 (MB) and 1 to 50 for unit 1
    // (GB). The upper ends are the same size, as 51200 MB is 50 GB. Each limit is paired with the
    // value just outside it.
    const Case cases[] = { { 0, 99, false }, { 0, 100, true }, { 0, 51200, true }, { 0, 51201, false },
                           { 1, 0, false },  { 1, 1, true },    { 1, 50, true },     { 1, 51, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " size " << c.size);
        page.m_wndSizeUnit.SetCurSel(c.unit);
        page.SetDlgItemInt(IDC_PST_SPLIT_SIZE, c.size, FALSE);
        EXPECT_EQ(c.accepted, page.ValidateTarget());
        // Taken for accepted sizes too, so that nothing is left over for the next case.
        const std::wstring message = TakeMessage();
        if (c.accepted) {
            // The limit is kept in bytes: 100 MB gives 104857600 and 50 GB gives 53687091200. The
            // cast comes before the multiplication because the larger products do not fit in 32
            // bits.
            EXPECT_EQ(static_cast<ULONGLONG>(c.size) * (c.unit == 0 ? 1048576ULL : 1073741824ULL), page.m_nSplitLimit);
        } else {
            EXPECT_EQ(c.unit == 0 ? L"PST file size should be between \"100 MB\" to \"51200 MB\"."
                                  : L"PST file size should be between \"1 GB\" to \"50 GB\".",
                      message);
        }
    }
    // A size the edit holds but an integer cannot is no number: the message, and the last size stays.
    page.m_wndSizeUnit.SetCurSel(0);
    // Gives the page a known good size first, so the loop can tell a kept value from a newly read
    // one.
    page.SetDlgItemInt(IDC_PST_SPLIT_SIZE, 100, FALSE);
    ASSERT_TRUE(page.ValidateTarget());
    TakeMessage();
    // The first value is one above the largest signed 32-bit integer, the third is the largest
    // unsigned one, and the last needs more than 32 bits. With each of them the size stays 100 and
    // the limit 104857600 bytes.
    for (const wchar_t* text : {L"2147483648", L"3000000000", L"4294967295", L"99999999999"}) {
        SCOPED_TRACE(testing::Message() << "size " << CStringA(text).GetString());
        page.SetDlgItemText(IDC_PST_SPLIT_SIZE, text);
        EXPECT_TRUE(page.ValidateTarget());
        EXPECT_EQ(L"Enter an integer.", TakeMessage());
        EXPECT_EQ(100, page.m_nSplitSize);
        EXPECT_EQ(100ULL * 1048576ULL, page.m_nSplitLimit);
    }
    page.DestroyWindow();
}

TEST_F(ExportPagesTest, PstSplitSizeIsExchangedWheneverThePageReadsOrWritesItsControls)
{
    CDlgExportInPSTTarget page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_PST_TARGET, &m_parent));
    page.SetDlgItemText(IDC_TARGET_FOLDER, L"C:\\out");
    page.SetDlgItemText(IDC_PST_FILE_NAME, L"Mail");
    page.SetDlgItemText(IDC_PST_STORE_NAME, L"Converted");
    Click(page, IDC_PST_SPLIT);
    // A complete, valid page is the starting point, so the results below depend on the split size
    // alone.
    page.SetDlgItemInt(IDC_PST_SPLIT_SIZE, 100, FALSE);
    ASSERT_TRUE(page.ValidateTarget());
    ASSERT_EQ(L"", TakeMessage());

    // A size typed is read by any read of the controls, not only by the check.
    page.SetDlgItemText(IDC_PST_SPLIT_SIZE, L"250");
    EXPECT_TRUE(page.UpdateData(TRUE));
    EXPECT_EQ(250, page.m_nSplitSize);
    // An empty size is no number: the message, and the size kept.
    page.SetDlgItemText(IDC_PST_SPLIT_SIZE, L"");
    // UpdateData returns FALSE when the exchange of a control fails. The member still holds 250
    // from the previous read.
    EXPECT_FALSE(page.UpdateData(TRUE));
    EXPECT_EQ(L"Enter an integer.", TakeMessage());
    EXPECT_EQ(250, page.m_nSplitSize);
    // Writing the controls shows the kept size again.
    page.UpdateData(FALSE);
    // The edit was empty until UpdateData(FALSE) wrote the member back to it.
    EXPECT_EQ(CString(L"250"), Text(page, IDC_PST_SPLIT_SIZE));
    page.DestroyWindow();
}

TEST_F(ExportPagesTest, LiveExchangeHostedBoxRelabelsAndChecksTheAddress)
{
    CDlgExportInLiveExchTarget page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_LIVE_TARGET, &m_parent));
    EXPECT_FALSE(page.GetDlgItem(IDC_HOSTED_PASSWORD)->IsWindowEnabled());
    ASSERT_EQ(3, page.m_wndExportIn.GetCount());
    CString first;
    page.m_wndExportIn.GetLBText(0, first);
    EXPECT_EQ(CString(L"Live Exchange Mailbox"), first);

    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please Enter Exchange Name", TakeMessage());
    // The server name is entered with blanks around it; the trimmed form is expected in the edit
    // once the whole page has passed.
    page.SetDlgItemText(IDC_EXCHANGE_NAME, L" mail.example.com ");
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please Enter User Name", TakeMessage());
    page.SetDlgItemText(IDC_MAILBOX, L"ann");
    page.m_wndExportIn.SetCurSel(2);
    EXPECT_TRUE(page.ValidateTarget());
    // The entry at index 2 gives code 3, so the code is not simply the combo box index.
    EXPECT_EQ(3, page.m_nExportInCode);
    EXPECT_EQ(CString(L"mail.example.com"), Text(page, IDC_EXCHANGE_NAME));

    // CheckDlgButton changes the box without notifying the page, and the click then makes the page
    // react to the new state. That reaction empties the mailbox edit, so "ann" has to be entered
    // again below.
    page.CheckDlgButton(IDC_HOSTED, BST_CHECKED);
    Click(page, IDC_HOSTED);
    EXPECT_EQ(CString(), Text(page, IDC_MAILBOX));
    EXPECT_EQ(CString(L"Email"), Text(page, IDC_MAILBOX_LABEL));
    EXPECT_TRUE(page.GetDlgItem(IDC_HOSTED_PASSWORD)->IsWindowEnabled());
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please Enter User Email Id", TakeMessage());
    page.SetDlgItemText(IDC_MAILBOX, L"ann");
    EXPECT_FALSE(page.ValidateTarget());
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves the example address after it open.
    EXPECT_EQ(0u, TakeMessage().rfind(L"Please Enter User Email Id like \"", 0));
    // "ann" is refused but "@ann" passes on to the password check, so the page does not ask for a
    // name before the @ or a dot after it.
    page.SetDlgItemText(IDC_MAILBOX, L"@ann");
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please Enter Hosted Password", TakeMessage());
    page.SetDlgItemText(IDC_HOSTED_PASSWORD, L"pw");
    EXPECT_TRUE(page.ValidateTarget());

    page.CheckDlgButton(IDC_HOSTED, BST_UNCHECKED);
    Click(page, IDC_HOSTED);
    EXPECT_EQ(CString(L"Mailbox Name"), Text(page, IDC_MAILBOX_LABEL));
    page.DestroyWindow();
}

TEST_F(ExportPagesTest, Office365UserNameAndPasswordAreTrimmedBeforeUse)
{
    CDlgExportInOffice365Target page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_OFFICE365_TARGET, &m_parent));
    // The user name is trimmed even when it is then refused: the edit shows "ann" although the
    // check fails.
    page.SetDlgItemText(IDC_USER_NAME, L" ann ");
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(0u, TakeMessage().rfind(L"Please Enter the office365 User Name like \"", 0));
    EXPECT_EQ(CString(L"ann"), Text(page, IDC_USER_NAME));
    page.SetDlgItemText(IDC_USER_NAME, L"ann@example.com");
    // A password of blanks is empty after trimming and is reported as missing.
    page.SetDlgItemText(IDC_PASSWORD, L"   ");
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please Enter Office365 user Password", TakeMessage());
    page.SetDlgItemText(IDC_PASSWORD, L" s3cret ");
    page.m_wndExportIn.SetCurSel(1);
    EXPECT_TRUE(page.ValidateTarget());
    EXPECT_EQ(CString(L"s3cret"), page.m_strPassword) << "the blanks around it are not part of the password";
    EXPECT_EQ(CString(L"s3cret"), Text(page, IDC_PASSWORD)) << "the edit shows what is used";
    // The entry at index 1 gives code 5 on this page, where the profile page gives 1 for the same
    // index.
    EXPECT_EQ(5, page.m_nExportInCode);
    page.DestroyWindow();
}

TEST_F(ExportPagesTest, ProfileListKeepsOrderAndSelectsTheNamedProfile)
{
    DlgExportInProfileTarget page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_PROFILE_TARGET, &m_parent));
    CStringList none;
    // With an empty list the name to select cannot be found; the combo box stays empty and
    // validation asks for a profile.
    page.FillProfileCombo(none, L"x");
    EXPECT_EQ(0, page.m_wndProfiles.GetCount());
    // Without a profile the buttons stay as they are: Edit and Remove then find no name and do nothing.
    EXPECT_TRUE(page.GetDlgItem(IDC_NEW_PROFILE)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_EDIT_PROFILE)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_REMOVE_PROFILE)->IsWindowEnabled());
    EXPECT_FALSE(page.ValidateTarget());
    EXPECT_EQ(L"Please Select a profile name from combobox", TakeMessage());

    CStringList names;
    // The empty name is left out, so three of the four names reach the combo box.
    for (const wchar_t* name : { L"Work", L"", L"Archive", L"Home" })
        names.AddTail(name);
    page.FillProfileCombo(names, L"Archive");
    ASSERT_EQ(3, page.m_wndProfiles.GetCount());
    EXPECT_TRUE(page.GetDlgItem(IDC_EDIT_PROFILE)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_REMOVE_PROFILE)->IsWindowEnabled());
    CString text;
    // A sorted list would start with "Archive", so finding "Work" at index 0 shows that the given
    // order was kept.
    page.m_wndProfiles.GetLBText(0, text);
    EXPECT_EQ(CString(L"Work"), text) << "inserted at fixed positions in the order given";
    page.m_wndExportIn.SetCurSel(0);
    EXPECT_TRUE(page.ValidateTarget());
    EXPECT_EQ(CString(L"Archive"), page.m_strProfileName);
    EXPECT_EQ(0, page.m_nExportInCode);
    // A name that is not in the list falls back to the first entry, here "Work".
    page.FillProfileCombo(names, L"nobody");
    page.m_wndExportIn.SetCurSel(1);
    EXPECT_TRUE(page.ValidateTarget());
    EXPECT_EQ(CString(L"Work"), page.m_strProfileName);
    EXPECT_EQ(1, page.m_nExportInCode);
    page.DestroyWindow();
}

TEST_F(ExportPagesTest, FilterPageStartsOffAndRefusesEmptyActiveCriteria)
{
    CDlgFilter page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_FILTER, &m_parent));
    for (int box : { IDC_FILTER_SUBJECT, IDC_FILTER_FROM, IDC_FILTER_TO })
        EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(box));
    EXPECT_FALSE(page.GetDlgItem(IDC_FILTER_SUBJECT_TEXT)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_FILTER_TO_EXCLUDE)->IsWindowEnabled());
    EXPECT_TRUE(page.ValidateFilter()) << "no criterion active";
    // Comparing the handles checks that the hint uses the shared font object itself and not one
    // that merely looks the same.
    EXPECT_EQ(g_globalUiData.boldFont.GetSafeHandle(), page.GetDlgItem(IDC_FILTER_HINT)->GetFont()->GetSafeHandle())
        << "the hint is in the library's bold font";

    Click(page, IDC_FILTER_SUBJECT);
    Click(page, IDC_FILTER_TO);
    EXPECT_TRUE(page.GetDlgItem(IDC_FILTER_SUBJECT_TEXT)->IsWindowEnabled());
    // Subject and To are both active and neither has a keyword. TakeMessage returns the last
    // message, so the subject text below also shows that the To check did not report after it.
    page.SetDlgItemText(IDC_FILTER_SUBJECT_TEXT, L" ; ;  ");
    EXPECT_FALSE(page.ValidateFilter());
    EXPECT_EQ(L"Please enter \"subject name\" to filter items", TakeMessage()) << "only the first failure";
    EXPECT_EQ(CString(), Text(page, IDC_FILTER_SUBJECT_TEXT));

    // The check tidies the edit as well: blanks and separators at the ends go, leaving
    // "spam;Offer".
    page.SetDlgItemText(IDC_FILTER_SUBJECT_TEXT, L" ;spam;Offer; ");
    page.CheckDlgButton(IDC_FILTER_SUBJECT_EXCLUDE, BST_CHECKED);
    EXPECT_FALSE(page.ValidateFilter());
    EXPECT_EQ(L"Please enter \"T0\" to filter items", TakeMessage());
    page.SetDlgItemText(IDC_FILTER_TO_TEXT, L"bob");
    EXPECT_TRUE(page.ValidateFilter());
    EXPECT_EQ(CString(L"spam;Offer"), Text(page, IDC_FILTER_SUBJECT_TEXT));

    CExportFilterCriteria criteria;
    FillFilterCriteria(page, criteria);
    EXPECT_EQ(1, criteria.m_bSubjectActive);
    // A checked exclude box gives an include flag of 0. The To box was left unchecked, so its flag
    // is 1.
    EXPECT_EQ(0, criteria.m_bSubjectInclude);
    EXPECT_EQ(2, criteria.m_listSubject.GetCount());
    EXPECT_EQ(0, criteria.m_bFromActive);
    EXPECT_EQ(1, criteria.m_bToActive);
    EXPECT_EQ(1, criteria.m_bToInclude);
    // The result tells whether the message passes the criterion. "Special OFFER inside" contains
    // the keyword "Offer" regardless of case and is excluded, while "Minutes" contains neither
    // keyword and passes.
    EXPECT_FALSE(MatchSubjectCriterion(criteria, L"Special OFFER inside"));
    EXPECT_TRUE(MatchSubjectCriterion(criteria, L"Minutes"));
    page.DestroyWindow();
}

TEST_F(ExportPagesTest, FilterTextWithoutAKeywordIsRefusedAndBlankValuesAreNoKeywords)
{
    CDlgFilter page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_FILTER, &m_parent));
    Click(page, IDC_FILTER_SUBJECT);
    // Separators and blanks alone name nothing to look for.
    for (const wchar_t* text : {L"; ; ;", L";\t;  ;", L" ; ; ; ; "}) {
        page.SetDlgItemText(IDC_FILTER_SUBJECT_TEXT, text);
        EXPECT_FALSE(page.ValidateFilter()) << std::string(CStringA(text));
        EXPECT_EQ(L"Please enter \"subject name\" to filter items", TakeMessage());
        EXPECT_EQ(CString(), Text(page, IDC_FILTER_SUBJECT_TEXT)) << std::string(CStringA(text));
    }

    // A blank between two keywords must not exclude every message.
    page.SetDlgItemText(IDC_FILTER_SUBJECT_TEXT, L"spam; ;offer");
    page.CheckDlgButton(IDC_FILTER_SUBJECT_EXCLUDE, BST_CHECKED);
    EXPECT_TRUE(page.ValidateFilter());
    CExportFilterCriteria criteria;
    FillFilterCriteria(page, criteria);
    // The count of 2 is what shows that the blank value was dropped, as "Minutes" has no blank
    // that could match it.
    EXPECT_EQ(2, criteria.m_listSubject.GetCount());
    EXPECT_FALSE(MatchSubjectCriterion(criteria, L"Special OFFER inside"));
    EXPECT_TRUE(MatchSubjectCriterion(criteria, L"Minutes"));
    page.DestroyWindow();
}

TEST(FilterValues, SplitOnSeparators)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> values;
    };
    // Only values that are empty or wholly blank are dropped. Blanks around a real keyword stay,
    // so ";;a b ; c;" gives "a b " and " c"; the splitter itself does not trim.
    const Case cases[] = {{L"a;b;;c", {L"a", L"b", L"c"}},
                          {L";;a b ; c;", {L"a b ", L" c"}},
                          {L"single", {L"single"}},
                          {L";;;", {}},
                          // A blank between separators is no keyword: it would be found in every text.
                          {L"spam; ;offer", {L"spam", L"offer"}},
                          {L"spam;\t; ", {L"spam"}}};
    for (const Case& c : cases) {
        CStringList list;
        SplitFilterValues(c.text, list);
        std::vector<std::wstring> values;
        // GetNext returns the current value and moves the position on, so the loop has no step of
        // its own.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            values.emplace_back(list.GetNext(pos));
        EXPECT_EQ(c.values, values) << std::string(CStringA(c.text));
    }
}

TEST_F(ExportPagesTest, ProgressPageStartsEmptyAndCountsExportedOfRead)
{
    CDlgExportProgress page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_PROGRESS, &m_parent));
    EXPECT_EQ(CString(), Text(page, IDC_PROGRESS_FILE));
    EXPECT_EQ(CString(), Text(page, IDC_PROGRESS_COUNT));
    EXPECT_EQ(0, page.m_wndMessageBar.GetPos());
    EXPECT_EQ(0, page.m_wndSourceBar.GetPos());
    // The first number is the messages exported, the second the messages read.
    page.ShowProgressCount(2, 3);
    EXPECT_EQ(CString(L"Process 2 of 3 Item"), Text(page, IDC_PROGRESS_COUNT));
    page.SetFileName(L"C:\\mail\\inbox.mbox");
    EXPECT_EQ(CString(L"C:\\mail\\inbox.mbox"), Text(page, IDC_PROGRESS_FILE));
    page.DestroyWindow();

    std::vector<int> positions;
    // Entry i holds the position after i + 1 steps from 0. Steps of 5 reach 95 at the nineteenth;
    // the twentieth wraps to 2 instead of reaching 100, and the next gives 7.
    for (int i = 0, position = 0; i < 22; ++i)
        positions.push_back(position = CProgressPace::NextPosition(position));
    EXPECT_EQ(95, positions[18]);
    EXPECT_EQ(2, positions[19]);
    EXPECT_EQ(7, positions[20]);
}

TEST(ProgressPace, AdvancingByManyItemsLandsWhereSingleStepsWould)
{
    // The counts lie just before, at and after the first wrap, which comes at the twentieth step
    // from 0, and around twice that number. 1000 and 12345 cover many rounds.
    const int counts[] = {0, 1, 18, 19, 20, 21, 39, 40, 41, 1000, 12345};
    for (int start : {0, 3, 7}) {
        for (int count : counts) {
            CProgressPace pace;
            pace.Advance(start);
            // Single steps begin from the position reached after the first Advance, so the
            // comparison also covers a pace that is already part way through a round.
            int expected = pace.Position();
            for (int i = 0; i < count; ++i)
                expected = CProgressPace::NextPosition(expected);
            pace.Advance(count);
            EXPECT_EQ(expected, pace.Position()) << start << " then " << count;
        }
    }
}

TEST_F(ExportPagesTest, ProgressPageShowsMessagesAtMostEveryTenthOfASecondAndTheExactCountAtTheEnd)
{
    CDlgExportProgress page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_PROGRESS, &m_parent));
    // The first hand-over is shown at once and moves the bar by one step, from 0 to 5. It also
    // starts the interval in which later ones are held back.
    page.ShowMessageProgress(1, 1);
    EXPECT_EQ(CString(L"Process 1 of 1 Item"), Text(page, IDC_PROGRESS_COUNT));
    EXPECT_EQ(5, page.m_wndMessageBar.GetPos());
    // Messages handled within the interval change neither the count nor the bar.
    const ULONGLONG started = ::GetTickCount64();
    int handled = 1;
    // Runs for half the interval to leave room for the checks that follow.
    while (::GetTickCount64() - started < CProgressPace::kShowIntervalMs / 2) {
        ++handled;
        page.ShowMessageProgress(handled, handled);
    }
    // Makes sure that messages really were handed over during the interval; otherwise an unchanged
    // display would prove nothing.
    EXPECT_GT(handled, 2);
    // A slow machine may already be past the interval here, when a refresh would be allowed, so
    // the unchanged display is checked only while there is time left.
    if (::GetTickCount64() - started < CProgressPace::kShowIntervalMs) {
        EXPECT_EQ(CString(L"Process 1 of 1 Item"), Text(page, IDC_PROGRESS_COUNT));
        EXPECT_EQ(5, page.m_wndMessageBar.GetPos());
    }
    // Once it has passed, the next hand-over shows the counts and the bar where a step for every message read
    // has brought it (filtered messages are read too).
    while (::GetTickCount64() - started <= CProgressPace::kShowIntervalMs)
        ::Sleep(5);
    // The exported count now falls behind the read count, as it does with filtered messages. If 10
    // were handled before, the page is given 11 and 13 and the bar stands at 65, which is 13 steps
    // of 5 and not 11.
    handled += 3;
    page.ShowMessageProgress(handled - 2, handled);
    int position = 0;
    for (int i = 0; i < handled; ++i)
        position = CProgressPace::NextPosition(position);
    EXPECT_EQ(position, page.m_wndMessageBar.GetPos());
    CString shown;
    shown.Format(L"Process %d of %d Item", handled - 2, handled);
    EXPECT_EQ(shown, Text(page, IDC_PROGRESS_COUNT));
    // The end shows the exact counts at once, within the interval, and both bars full.
    page.ShowFinalProgress(7, handled + 1);
    CString last;
    last.Format(L"Process 7 of %d Item", handled + 1);
    EXPECT_EQ(last, Text(page, IDC_PROGRESS_COUNT));
    EXPECT_EQ(100, page.m_wndMessageBar.GetPos());
    EXPECT_EQ(100, page.m_wndSourceBar.GetPos());
    page.DestroyWindow();
}

} // namespace
