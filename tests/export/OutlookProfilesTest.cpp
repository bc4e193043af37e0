// Outlook profile management: list, create, delete, new profile with account, edit accounts.
#include "ExportTestSupport.h"
#include "export/OutlookProfiles.h"

using namespace exporttest;

namespace {

// The call log prints this handle in decimal, as 13056.
constexpr long kProfilesWindow = 0x3300;

class OutlookProfilesTest : public StandinTest {
protected:
    // Uses an engine of its own, so the listing shows what is stored and not the state of the
    // engine under test.
    std::vector<CString> List(CString& defaultName)
    {
        CLiveTargetEngine engine;
        CStringList names;
        CString error;
        EXPECT_TRUE(ListOutlookProfiles(engine, names, defaultName, error));
        std::vector<CString> out;
        // GetNext returns the current name and moves pos on; an empty list starts with a null pos
        // and skips the loop.
        for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
            out.push_back(names.GetNext(pos));
        return out;
    }

    // Looks through profile directories p0001 to p0099 for the name, without regard to case, and
    // reads the number of accounts from its ini file. -1 means that the profile or its entry was
    // not found.
    int AccountsOf(const wchar_t* profile)
    {
        wchar_t dir[MAX_PATH];
        for (int i = 1; i < 100; ++i) {
            swprintf(dir, MAX_PATH, L"%ls\\profiles\\p%04d\\profile.ini", m_dir.GetString(), i);
            wchar_t name[128] = {};
            GetPrivateProfileStringW(L"Profile", L"Name", L"", name, 128, dir);
            if (_wcsicmp(name, profile) == 0)
                return static_cast<int>(GetPrivateProfileIntW(L"Profile", L"Accounts", -1, dir));
        }
        return -1;
    }
};

// Having no profiles is a success with an empty list, not an error.
TEST_F(OutlookProfilesTest, List_NoProfiles_ReturnsTrueAndNothing)
{
    CString defaultName = L"";
    EXPECT_TRUE(List(defaultName).empty());
    EXPECT_TRUE(defaultName.IsEmpty());
}

// Names and default come from the session without a logon to a profile, and the session is logged
// off afterwards.
TEST_F(OutlookProfilesTest, List_GivesNamesAndDefaultWithoutLogon)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Home", 0, 0));
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    CString defaultName;
    auto names = List(defaultName);
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ(CString(L"Home"), names[0]);
    EXPECT_EQ(CString(L"Work"), names[1]);
    EXPECT_EQ(CString(L"Work"), defaultName);
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.ProfileNames()", L"ProfileNameList.Count()", L"ProfileNameList.NameAt(1)",
                               L"ProfileNameList.NameAt(2)", L"ProfileNameList.DefaultName()", L"RDOSession.Logoff()" }));
    EXPECT_FALSE(HasCall(L"RDOSession.LogonProfile("));
}

// The function appends to the caller's list without emptying it, so a caller that refreshes a list
// has to clear it first.
TEST_F(OutlookProfilesTest, List_Twice_AppendsEveryNameTwice)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Home", 1, 0));
    CLiveTargetEngine engine;
    CStringList names;
    CString defaultName, error;
    ListOutlookProfiles(engine, names, defaultName, error);
    ListOutlookProfiles(engine, names, defaultName, error);
    EXPECT_EQ(2, static_cast<int>(names.GetCount()));
}

// The name is input and output: empty on entry, it returns the generated one. A GUID in braces has
// 36 + 2 = 38 characters, which puts the closing brace at index 37.
TEST_F(OutlookProfilesTest, Create_EmptyName_MakesGuidNamedProfile)
{
    CString name, error;
    ASSERT_TRUE(CreateOutlookProfile(name, error));
    ASSERT_EQ(38, name.GetLength());
    EXPECT_EQ(L'{', name[0]);
    EXPECT_EQ(L'}', name[37]);
    EXPECT_TRUE(HasCall(L"Profiles.Add(\"" + std::wstring(name.GetString()) + L"\", FALSE, FALSE, 0)"));
    CString defaultName;
    auto names = List(defaultName);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ(name, names[0]);
}

// "work" collides with "Work", so profile names that differ only in case count as the same.
TEST_F(OutlookProfilesTest, Create_ExistingName_FailsWithLibraryText)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    CString name = L"work", error;
    EXPECT_FALSE(CreateOutlookProfile(name, error));
    EXPECT_NE(-1, error.Find(L"already exists"));
}

// The argument is trimmed and compared without case, so "  wORK " meets "Work". Positions count
// from 1, and Remove takes the position of the match, here 2.
TEST_F(OutlookProfilesTest, Delete_MatchesTrimmedWithoutCase)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Home", 0, 0));
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    CLiveTargetEngine engine;
    EXPECT_TRUE(engine.RemoveSelectedProfile(L"  wORK "));
    EXPECT_TRUE(CallsInOrder({ L"Profiles.Count()", L"Profiles.Item(1)", L"Profile.Name()", L"Profiles.Item(2)",
                               L"Profile.Name()", L"Profiles.Remove(2)" }));
    CString defaultName;
    auto names = List(defaultName);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ(CString(L"Home"), names[0]);
}

// "Homeless" begins with "Home", so a comparison by prefix would delete the wrong profile. Finding
// nothing to delete still counts as success.
TEST_F(OutlookProfilesTest, Delete_NoMatch_StillTrue)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Home", 0, 0));
    EXPECT_TRUE(DeleteOutlookProfile(L"Homeless"));
    EXPECT_FALSE(HasCall(L"Profiles.Remove"));
}

// The profile must exist before the logon, and the logon must come before the accounts can be
// counted. With a count of 0 the dialog opens, and the session is logged off and released at the
// end.
TEST_F(OutlookProfilesTest, NewProfileWithAccount_NoAccount_ShowsNewAccountDialog)
{
    CLiveTargetEngine engine;
    CString name = L"Fresh", error;
    ASSERT_TRUE(NewProfileWithAccount(engine, name, error, kProfilesWindow));
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OwnerWindow=13056", L"Profiles.Add(\"Fresh\", FALSE, FALSE, 0)",
                               L"RDOSession.PreLogonFlag=TRUE", L"RDOSession.LogonProfile(\"Fresh\", ***, 1, 1, 13056, 1)",
                               L"RDOSession.Accounts()", L"Accounts.Count()", L"Accounts.ShowNewAccountDialog(13056)",
                               L"RDOSession.Logoff()" }));
    EXPECT_EQ(1, AccountsOf(L"Fresh"));
    EXPECT_FALSE(engine.Session().m_lpDispatch);
}

// The profile cannot be added because it exists, yet the function goes on to log on to it and
// answers true. The text of the failed add remains in 'error', so text alone does not mean failure
// here.
TEST_F(OutlookProfilesTest, NewProfileWithAccount_ProfileWithAccount_ShowsNothing)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    ASSERT_EQ(1, Standin().AddProfileAccount(L"Work", L"w@example.com", L"pw", L"srv"));
    CLiveTargetEngine engine;
    CString name = L"Work", error;
    EXPECT_TRUE(NewProfileWithAccount(engine, name, error, kProfilesWindow));
    EXPECT_NE(-1, error.Find(L"already exists"));
    EXPECT_TRUE(HasCall(L"Accounts.Count()"));
    EXPECT_FALSE(HasCall(L"Accounts.ShowNewAccountDialog("));
}

// A count that cannot be read is treated like 0 accounts, so the user still gets the dialog.
TEST_F(OutlookProfilesTest, NewProfileWithAccount_CountRaises_ShowsNewAccountDialog)
{
    Standin().FailMember(L"Accounts", L"Count", L"cannot count");
    CLiveTargetEngine engine;
    CString name = L"Fresh", error;
    EXPECT_TRUE(NewProfileWithAccount(engine, name, error, kProfilesWindow));
    EXPECT_TRUE(HasCall(L"Accounts.ShowNewAccountDialog(13056)"));
}

TEST_F(OutlookProfilesTest, EditProfileAccounts_ShowsEditDialogAndLogsOff)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    CLiveTargetEngine engine;
    CString error;
    EXPECT_TRUE(EditProfileAccounts(engine, L"Work", error, kProfilesWindow));
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OwnerWindow=13056", L"RDOSession.PreLogonFlag=TRUE",
                               L"RDOSession.LogonProfile(\"Work\", ***, 1, 1, 13056, 1)", L"RDOSession.Accounts()",
                               L"Accounts.ShowEditDialog(13056, 1)", L"RDOSession.Logoff()" }));
}

// A failed logon only skips the dialog. The answer is true and the error text empty, so the caller
// cannot tell from them whether the dialog was shown.
TEST_F(OutlookProfilesTest, EditProfileAccounts_FailedLogon_SkipsTheDialogAndSucceeds)
{
    CLiveTargetEngine engine;
    CString error;
    EXPECT_TRUE(EditProfileAccounts(engine, L"Missing", error, kProfilesWindow));
    EXPECT_FALSE(HasCall(L"Accounts.ShowEditDialog("));
    EXPECT_TRUE(error.IsEmpty());
}

} // namespace
