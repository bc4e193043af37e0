// ProfMan.Profiles, the session's profile names and the account dialogs of the stand-in.
#include "tests/standins/StandinDispids.h"
#include "tests/standins/StandinTestSupport.h"

using namespace standintest;

namespace {

class StandinProfilesTest : public StandinTest
{
protected:
    // Uses a new session without a logon at each call, so the names reflect the profiles as they
    // are now. It also refreshes defaultName_ as a side effect.
    std::vector<std::wstring> ProfileNames()
    {
        Disp session = CreateByProgId(L"Redemption.RDOSession");
        Disp names = GetObj(session.get(), id::ProfileNames);
        std::vector<std::wstring> out;
        int count = GetInt(names.get(), id::NamesCount);
        for (int i = 1; i <= count; ++i) {
            Outcome o;
            Method(names.get(), id::NameAt, {Int(i)}, o);
            out.push_back(o.text());
        }
        defaultName_ = GetText(names.get(), id::DefaultName);
        return out;
    }
    // Holds the default name as of the last ProfileNames call, so call that first.
    std::wstring defaultName_;
};

TEST_F(StandinProfilesTest, ProfilesAdd_ListsCountsAndRefusesDuplicatesIgnoringCase)
{
    Disp profiles = CreateByProgId(L"ProfMan.Profiles");
    ASSERT_TRUE(profiles);
    EXPECT_EQ(GetInt(profiles.get(), id::ProfilesCount), 0);
    Disp added = CallObj(profiles.get(), id::ProfilesAdd, {Str(L"Work"), Bool(false), Bool(false), Int(0)});
    ASSERT_TRUE(added);
    EXPECT_EQ(GetText(added.get(), id::ProfileName), L"Work");
    Outcome out;
    // Refused as a duplicate of "Work": blanks around the name and the case of its letters do not
    // make it a new one.
    Method(profiles.get(), id::ProfilesAdd, {Str(L" WORK "), Bool(false), Bool(false), Int(0)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_FALSE(out.description.empty());
    EXPECT_EQ(GetInt(profiles.get(), id::ProfilesCount), 1);
    Get(profiles.get(), id::ProfilesItem, out, {Int(1)});
    Disp first = out.object();
    EXPECT_EQ(GetText(first.get(), id::ProfileName), L"Work");
    // An index past the end succeeds here with an empty object, whereas ProfilesRemove and NameAt
    // raise for one.
    Get(profiles.get(), id::ProfilesItem, out, {Int(2)});
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(out.value.v.vt, VT_DISPATCH);
    EXPECT_EQ(out.value.v.pdispVal, nullptr);
}

TEST_F(StandinProfilesTest, ProfilesRemove_DropsTheProfileAtTheIndex)
{
    ASSERT_EQ(Api().AddProfile(L"A", 0, 0), 1);
    ASSERT_EQ(Api().AddProfile(L"B", 1, 0), 1);
    Disp profiles = CreateByProgId(L"ProfMan.Profiles");
    Outcome out;
    Method(profiles.get(), id::ProfilesRemove, {Int(1)}, out);
    EXPECT_TRUE(out.ok());
    // Index 1 was A, the first profile added, so B is what remains.
    EXPECT_EQ(ProfileNames(), (std::vector<std::wstring>{L"B"}));
    Method(profiles.get(), id::ProfilesRemove, {Int(5)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
}

TEST_F(StandinProfilesTest, IndexesOutsideTheList_FailNamingTheIndex)
{
    ASSERT_EQ(Api().AddProfile(L"A", 1, 0), 1);
    Disp profiles = CreateByProgId(L"ProfMan.Profiles");
    Outcome out;
    // With one profile the only valid index is 1, so 0 here and 2 below lie just outside on either
    // side.
    Method(profiles.get(), id::ProfilesRemove, {Int(0)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(out.description, L"The profile index 0 is out of range.");
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    Disp names = GetObj(session.get(), id::ProfileNames);
    Method(names.get(), id::NameAt, {Int(2)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(out.description, L"The profile index 2 is out of range.");
}

TEST_F(StandinProfilesTest, ProfileNames_WorkBeforeLogon_WithDefaultName)
{
    EXPECT_TRUE(ProfileNames().empty());
    // Filled in by the call on the line above: without profiles the default name is empty rather
    // than an error.
    EXPECT_EQ(defaultName_, L"");
    Api().AddProfile(L"Outlook", 1, 0);
    Api().AddProfile(L"Other", 0, 0);
    EXPECT_EQ(ProfileNames(), (std::vector<std::wstring>{L"Outlook", L"Other"}));
    EXPECT_EQ(defaultName_, L"Outlook");
}

TEST_F(StandinProfilesTest, NewAccountDialog_AddsAnAccount_EditDialogChangesNothing)
{
    Api().AddProfile(L"Fresh", 0, 0);
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    Outcome out;
    // "fresh" finds the profile "Fresh", so the logon ignores case.
    Method(session.get(), id::LogonProfile, {Str(L"fresh"), Str(L""), Int(1), Int(1), Int(0), Int(1)}, out);
    ASSERT_TRUE(out.ok());
    Disp accounts = GetObj(session.get(), id::Accounts);
    EXPECT_EQ(GetInt(accounts.get(), id::AccountsCount), 0);
    Method(accounts.get(), id::ShowNewAccountDialog, {Int(0)}, out);
    EXPECT_TRUE(out.ok());
    // The accounts object was fetched before the dialog call and still shows the new account, so
    // it counts afresh at each read.
    EXPECT_EQ(GetInt(accounts.get(), id::AccountsCount), 1);
    Method(accounts.get(), id::ShowEditDialog, {Int(0), Int(1)}, out);
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(GetInt(accounts.get(), id::AccountsCount), 1);
}

TEST_F(StandinProfilesTest, AccountPasswords_AreStoredOnlyAsHashes)
{
    Api().AddProfile(L"P", 1, 0);
    ASSERT_EQ(Api().AddProfileAccount(L"P", L"ann", L"TopSecret!", L"ex01"), 1);
    // The first profile of a test is stored in the folder p0001.
    std::wstring ini = Root() + L"\\profiles\\p0001\\profile.ini";
    EXPECT_EQ(ReadIni(ini, L"Profile", L"Account1.User"), L"ann");
    EXPECT_EQ(ReadIni(ini, L"Profile", L"Account1.PasswordHash").rfind(L"sha256:", 0), 0u);
    ASSERT_EQ(Api().AddProfileAccount(L"P", L"bob", L"TopSecret!", L"ex01"), 1);
    // Both accounts have the same password, so equal hashes would give that away; they have to
    // differ.
    EXPECT_NE(ReadIni(ini, L"Profile", L"Account1.PasswordHash"), ReadIni(ini, L"Profile", L"Account2.PasswordHash"));
    std::string bytes = ReadBytes(ini);
    // ReadBytes gives an empty string for a file it cannot read, and the search below would find
    // nothing in that and pass.
    ASSERT_FALSE(bytes.empty());
    // The bytes are searched as UTF-16 text, two to a character, hence the halved size.
    EXPECT_FALSE(Contains(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2), L"TopSecret"));
}

} // namespace
