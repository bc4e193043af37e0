// Logons of the stand-in session and the store selection the live targets make after them.
#include "tests/standins/StandinDispids.h"
#include "tests/standins/StandinTestSupport.h"

using namespace standintest;

namespace {

// Logs a session on in its three ways (Exchange mailbox, hosted mailbox, profile) and then looks
// for stores as a caller would. Each test first seeds mailboxes or profiles through Api(), logs on
// with Logon, and reads the outcome from last_ or the stores from the session. Several tests also
// read the call log, where passwords have to appear as ***. Optional stores that are absent come
// back as a successful call with an empty object, so success alone does not prove that a store was
// found.
class StandinLogonTest : public StandinTest
{
protected:
    // Created while the fixture is constructed, which is before SetUp runs. GoogleTest constructs
    // a fixture for each test, so each begins with a session object of its own.
    Disp session_ = CreateByProgId(L"Redemption.RDOSession");

    // The result refers to last_, so the next Logon overwrites it; check it or copy it before
    // logging on again.
    Outcome& Logon(DISPID which, std::vector<VARIANT> args)
    {
        Method(session_.get(), which, std::move(args), last_);
        return last_;
    }
    // Gives an empty Disp both when the session has no Stores object and when there is no default
    // store, so a test can use it as a plain "is logged on" check.
    Disp DefaultStore()
    {
        Disp stores = GetObj(session_.get(), id::Stores);
        return stores ? GetObj(stores.get(), id::DefaultStore) : Disp();
    }
    Outcome last_;
};

TEST_F(StandinLogonTest, LogonMailboxOnServer_OpensSeededMailbox_OrRaises)
{
    ASSERT_EQ(Api().AddExchangeMailbox(L"ex01", L"ann", 0), 1);
    EXPECT_EQ(Logon(id::LogonMailboxOnServer, {Str(L"bob"), Str(L"ex01")}).hr, DISP_E_EXCEPTION);
    EXPECT_FALSE(last_.description.empty());
    // User and mailbox exist on ex01, so what is refused here is the server name holding a
    // relative path.
    EXPECT_EQ(Logon(id::LogonMailboxOnServer, {Str(L"ann"), Str(L"..\\ex01")}).hr, DISP_E_EXCEPTION);
    ASSERT_TRUE(Logon(id::LogonMailboxOnServer, {Str(L"ann"), Str(L"ex01")}).ok());
    Disp store = DefaultStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(GetText(store.get(), id::StoreName), L"Mailbox - ann");
}

TEST_F(StandinLogonTest, LogonHostedMailbox_ChecksPasswordHash_AndMasksIt)
{
    ASSERT_EQ(Api().AddHostedMailbox(L"ann@example.com", L"Correct Horse", 0), 1);
    EXPECT_EQ(Logon(id::LogonHostedMailbox, {Str(L"ann@example.com"), Str(L"ann@example.com"), Str(L"wrong")}).hr,
              DISP_E_EXCEPTION);
    EXPECT_EQ(last_.description, L"logon failed");
    // A refused logon must leave the session without a default store.
    EXPECT_FALSE(DefaultStore());
    EXPECT_TRUE(Logon(id::LogonHostedMailbox,
                      {Str(L"ann@example.com"), Str(L"ann@example.com"), Str(L"Correct Horse")})
                    .ok());
    EXPECT_TRUE(DefaultStore());
    // Read after both attempts, so the log must hide the wrong password as well as the right one.
    std::wstring log = CallLog();
    EXPECT_TRUE(Contains(log, L"RDOSession.LogonHostedMailbox(\"ann@example.com\", \"ann@example.com\", ***)"));
    EXPECT_FALSE(Contains(log, L"Correct Horse"));
    EXPECT_FALSE(Contains(log, L"wrong"));
    std::string hash = ReadBytes(Root() + L"\\hosted\\ann@example.com\\password.hash");
    EXPECT_EQ(hash.rfind("sha256:", 0), 0u) << hash;
    EXPECT_EQ(hash.find("Correct Horse"), std::string::npos);
}

TEST_F(StandinLogonTest, LogonProfile_EmptyNameIsDefault_UnknownRaises_AccountsNeedProfile)
{
    Outcome out;
    Get(session_.get(), id::Accounts, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    ASSERT_EQ(Api().AddProfile(L"Outlook", 1, 0), 1);
    ASSERT_EQ(Api().AddProfileAccount(L"Outlook", L"ann", L"pw", L"ex01"), 1);
    // The number 0x1234 is there to be recognised in the log, where it is written in decimal as
    // 4660.
    auto args = [](const wchar_t* name) {
        return std::vector<VARIANT>{Str(name), Str(L""), Int(1), Int(1), Int(0x1234), Int(1)};
    };
    EXPECT_EQ(Logon(id::LogonProfile, args(L"Missing")).hr, DISP_E_EXCEPTION);
    EXPECT_FALSE(last_.description.empty());
    // The empty name selects the profile added above with its default flag set to 1.
    ASSERT_TRUE(Logon(id::LogonProfile, args(L"")).ok());
    Disp store = DefaultStore();
    // The mailbox is named after the profile, not after the account's user ann.
    EXPECT_EQ(GetText(store.get(), id::StoreName), L"Mailbox - Outlook");
    Disp accounts = GetObj(session_.get(), id::Accounts);
    EXPECT_EQ(GetInt(accounts.get(), id::AccountsCount), 1);
    EXPECT_TRUE(Contains(CallLog(), L"RDOSession.LogonProfile(\"\", ***, 1, 1, 4660, 1)"));
}

TEST_F(StandinLogonTest, StoreSelection_FindsPublicAndArchive_ByKeyScanAndRelatedStore)
{
    ASSERT_EQ(Api().AddExchangeMailbox(L"ex01", L"ann", STANDIN_WITH_ARCHIVE | STANDIN_WITH_PUBLIC), 1);
    ASSERT_TRUE(Logon(id::LogonMailboxOnServer, {Str(L"ann"), Str(L"ex01")}).ok());
    Disp stores = GetObj(session_.get(), id::Stores);
    ASSERT_EQ(GetInt(stores.get(), id::StoresCount), 3);
    std::vector<int> kinds;
    // Store indexes start at 1.
    for (int i = 1; i <= 3; ++i) {
        Disp s = CallObj(stores.get(), id::StoresItem, {Int(i), Int(272)});
        kinds.push_back(GetInt(s.get(), id::StoreKind));
    }
    // Kind 5 is the public store, as the related-store check below confirms. The archive has kind
    // 0 like the user's own mailbox, so the kind cannot tell those two apart.
    EXPECT_EQ(kinds, (std::vector<int>{0, 5, 0}));

    Disp key = GetObj(session_.get(), id::StoreLookupKey);
    ASSERT_TRUE(key);
    // One key serves both lookups: with 14 on the session it finds the public store, with 12 on
    // the default store it finds the archive.
    Disp pub = CallObj(session_.get(), id::SessionOpenStoreForKey, {Obj(key.get()), Int(14), Int(177)});
    EXPECT_EQ(GetText(pub.get(), id::StoreName), L"Public Folders");
    Disp def = GetObj(stores.get(), id::DefaultStore);
    Disp archive = CallObj(def.get(), id::StoreOpenStoreForKey, {Obj(key.get()), Int(12), Int(177)});
    EXPECT_EQ(GetText(archive.get(), id::StoreName), L"Archive Mailbox - ann");
    Disp related = CallObj(def.get(), id::RelatedPublicStore, {});
    EXPECT_EQ(GetInt(related.get(), id::StoreKind), 5);

    // With the lookups switched off the stores still exist, but the calls succeed with a
    // VT_DISPATCH that holds null, so a caller has to test the pointer.
    Api().SetOption(L"ArchiveByKey", L"0");
    Api().SetOption(L"PublicByKey", L"0");
    Outcome none;
    Method(def.get(), id::StoreOpenStoreForKey, {Obj(key.get()), Int(12), Int(433)}, none);
    EXPECT_TRUE(none.ok());
    EXPECT_EQ(none.value.v.vt, VT_DISPATCH);
    EXPECT_EQ(none.value.v.pdispVal, nullptr);
    Method(session_.get(), id::SessionOpenStoreForKey, {Obj(key.get()), Int(14), Int(177)}, none);
    EXPECT_EQ(none.value.v.pdispVal, nullptr);
}

TEST_F(StandinLogonTest, PublicStore_MessageRootHasNoDefaultSubfolders)
{
    ASSERT_EQ(Api().AddExchangeMailbox(L"ex01", L"ann", STANDIN_WITH_PUBLIC), 1);
    ASSERT_TRUE(Logon(id::LogonMailboxOnServer, {Str(L"ann"), Str(L"ex01")}).ok());
    Disp stores = GetObj(session_.get(), id::Stores);
    // With a public store and no archive, the public store is still the second one, after the
    // mailbox.
    Disp pub = CallObj(stores.get(), id::StoresItem, {Int(2), Int(272)});
    Disp top = GetObj(pub.get(), id::MessageRootFolder);
    EXPECT_EQ(GetText(top.get(), id::FolderName), L"IPM_SUBTREE");
    Disp subs = GetObj(top.get(), id::Subfolders);
    EXPECT_EQ(GetInt(subs.get(), id::FoldersCount), 0);
}

TEST_F(StandinLogonTest, SessionPuts_AreRecorded_AndVersionComesFromControl)
{
    Outcome out;
    Put(session_.get(), id::OwnerWindow, Int(77), out);
    Put(session_.get(), id::SessionFlagOne, Bool(false), out);
    Put(session_.get(), id::SessionFlagTwo, Bool(false), out);
    Put(session_.get(), id::HostedLogonFlag, Bool(false), out);
    EXPECT_TRUE(out.ok());
    std::wstring log = CallLog();
    // The four entries are matched as one string, so they must follow each other in call order
    // with no other logged call between them.
    EXPECT_TRUE(Contains(log, L"RDOSession.OwnerWindow=77\nRDOSession.SessionFlagOne=FALSE\n"
                              L"RDOSession.SessionFlagTwo=FALSE\nRDOSession.HostedLogonFlag=FALSE\n"))
        << log.c_str();
    Api().SetOutlookVersion(L"10.0");
    EXPECT_EQ(GetText(session_.get(), id::OutlookVersionText), L"10.0");
    // The session was created before either change, so the version is looked up at each read; an
    // empty one is a valid answer and not an error.
    Api().SetOutlookVersion(L"");
    Get(session_.get(), id::OutlookVersionText, out);
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(out.text(), L"");
}

} // namespace
