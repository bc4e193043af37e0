// CLiveTargetEngine: logons, store selection by ExportInCode, root target folder, source folders and imports.
#include "ExportTestSupport.h"
#include "export/LiveTargetEngine.h"

using namespace exporttest;

namespace {

// The call log prints window handles in decimal, so 0x2040 appears there as 8256.
constexpr long kLiveWindow = 0x2040;

// Every test starts with one Exchange mailbox and one hosted mailbox, each with an archive and
// public folders. A test sets ExportInCode, logs on, and then checks the call log, the engine's
// store and root, or the directory in which an imported message's folder was made.
class LiveTargetEngineTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        ASSERT_EQ(1, Standin().AddExchangeMailbox(L"srv", L"anna", STANDIN_WITH_ARCHIVE | STANDIN_WITH_PUBLIC));
        ASSERT_EQ(1, Standin().AddHostedMailbox(L"anna@example.com", L"Pa55word!", STANDIN_WITH_ARCHIVE | STANDIN_WITH_PUBLIC));
    }

    CString ExchangeStore(const wchar_t* which) const
    {
        return Dir() + L"\\exchange\\srv\\mailboxes\\anna\\" + which;
    }
    CString ExchangePublic() const { return Dir() + L"\\exchange\\srv\\public"; }
    CString HostedStore(const wchar_t* which) const { return Dir() + L"\\hosted\\anna@example.com\\" + which; }

    // Unlike the engine's source paths, this path starts at the store's top, so it must include
    // the root's name, as in "Top of Personal Folders/Inbox". A folder that is not found gives "".
    std::wstring FolderIn(const CString& store, const std::wstring& path)
    {
        wchar_t dir[MAX_PATH] = {};
        Standin().FolderDir(store, path.c_str(), dir, MAX_PATH);
        return dir;
    }

    // Takes the parent as a directory, as FolderIn returns it, and not as a folder path.
    void AddFolder(const std::wstring& parentDir, const wchar_t* name)
    {
        wchar_t out[MAX_PATH] = {};
        ASSERT_EQ(1, Standin().AddFolder(parentDir.c_str(), name, L"IPF.Note", out, MAX_PATH));
    }

    // The code has to be set before the logon, because a successful logon goes straight on to
    // choose the store by it.
    bool LogonExchange(CLiveTargetEngine& engine, int code, CString& error)
    {
        engine.SetExportInCode(code);
        return LogonExchangeMailboxTarget(engine, L"srv", L"anna", error, kLiveWindow);
    }

    // Prepares a source folder and imports one message into it.
    bool ImportInto(CLiveTargetEngine& engine, const wchar_t* tagged, CString& error)
    {
        // Stops before the import when the folder could not be prepared, so 'error' still holds
        // the text of the preparation.
        if (!engine.PrepareSourceFolder(tagged, L"IPM.Note<<MBOXTAG>>", error))
            return false;
        return engine.ImportEml(WriteEml(L"m.eml", EmlText("Live")), error);
    }

    static void SetStoreName(const CString& store, const wchar_t* name)
    {
        WritePrivateProfileStringW(L"Store", L"Name", name, store + L"\\store.ini");
    }
};

// The owner window is put twice, before the logon and again after the session flags. Store
// selection follows only then, and the import at the end proves that the resolved root belongs to
// the mailbox store.
TEST_F(LiveTargetEngineTest, ExchangeLogon_TargetsTheMailboxInCallOrder)
{
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 1, error)) << CStringA(error).GetString();
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OwnerWindow=8256", L"RDOSession.LogonMailboxOnServer(\"anna\", \"srv\")",
                               L"RDOSession.SessionFlagOne=FALSE", L"RDOSession.SessionFlagTwo=FALSE",
                               L"RDOSession.OwnerWindow=8256", L"RDOSession.Stores()", L"Stores.DefaultStore()",
                               L"Store.Name()", L"Store.MessageRootFolder()" }));
    EXPECT_EQ(CString(L"Mailbox - anna"), engine.StoreName());
    EXPECT_EQ(CString(L"Top of Personal Folders"), engine.RootTargetFolderName());
    ASSERT_TRUE(ImportInto(engine, L"Inbox<<MBOXTAG>>", error));
    EXPECT_FALSE(FolderIn(ExchangeStore(L"mailbox"), L"Top of Personal Folders/Inbox").empty());
}

// A failed Exchange logon ends at once: the session flags are not put and no store is looked at.
// The Office 365 logon behaves differently on this point.
TEST_F(LiveTargetEngineTest, ExchangeLogon_UnknownMailbox_FailsWithLibraryText)
{
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonExchangeMailboxTarget(engine, L"srv", L"nobody", error, kLiveWindow));
    EXPECT_NE(-1, error.Find(L"nobody"));
    EXPECT_FALSE(HasCall(L"RDOSession.SessionFlagOne"));
    EXPECT_FALSE(HasCall(L"RDOSession.Stores"));
}

// Each logon checks its required texts before it touches the library. The preset "kept" shows that
// such a refusal leaves the error text as it was, so a caller has to go by the return value.
TEST_F(LiveTargetEngineTest, Logons_MissingRequiredText_CallNothing)
{
    CLiveTargetEngine engine;
    CString error = L"kept";
    EXPECT_FALSE(LogonExchangeMailboxTarget(engine, L"", L"anna", error, kLiveWindow));
    EXPECT_FALSE(LogonExchangeMailboxTarget(engine, L"srv", L"", error, kLiveWindow));
    EXPECT_FALSE(LogonHostedMailboxTarget(engine, L"", L"anna@example.com", L"Pa55word!", error, kLiveWindow));
    EXPECT_FALSE(LogonHostedMailboxTarget(engine, L"srv", L"anna@example.com", L"", error, kLiveWindow));
    EXPECT_FALSE(LogonOffice365Target(engine, L"", L"Pa55word!", error, kLiveWindow));
    EXPECT_FALSE(LogonOffice365Target(engine, L"anna@example.com", L"", error, kLiveWindow));
    EXPECT_EQ(CString(L"kept"), error);
    EXPECT_TRUE(CallLines().empty());
}

// The server argument has to be present but is not passed on, and the address serves as both of
// the first two logon arguments. Both flags must be put before the logon call. The log shows ***
// in place of the password.
TEST_F(LiveTargetEngineTest, HostedLogon_PutsFlagsFirstAndHidesThePassword)
{
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonHostedMailboxTarget(engine, L"ignored.example.com", L"anna@example.com", L"Pa55word!", error, kLiveWindow));
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OwnerWindow=8256", L"RDOSession.HostedLogonFlag=FALSE",
                               L"RDOSession.PreLogonFlag=TRUE",
                               L"RDOSession.LogonHostedMailbox(\"anna@example.com\", \"anna@example.com\", ***)",
                               L"RDOSession.SessionFlagOne=FALSE" }));
    EXPECT_FALSE(HasCall(L"ignored.example.com"));
    EXPECT_FALSE(HasCall(L"Pa55word!"));
}

TEST_F(LiveTargetEngineTest, HostedLogon_WrongPassword_FailsWithLogonText)
{
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonHostedMailboxTarget(engine, L"srv", L"anna@example.com", L"wrong", error, kLiveWindow));
    EXPECT_EQ(CString(L"logon failed"), error);
}

// After a failed call this logon still puts the session flags and the owner window, and the
// library's text survives those steps. Store selection is skipped. PreLogonFlag is not put at all
// here, in contrast to the hosted logon.
TEST_F(LiveTargetEngineTest, Office365Logon_FailedCall_StillPutsFlagsAndSelectsNothing)
{
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonOffice365Target(engine, L"anna@example.com", L"wrong", error, kLiveWindow));
    EXPECT_EQ(CString(L"logon failed"), error);
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.HostedLogonFlag=FALSE", L"RDOSession.LogonHostedMailbox(",
                               L"RDOSession.SessionFlagOne=FALSE", L"RDOSession.SessionFlagTwo=FALSE",
                               L"RDOSession.OwnerWindow=8256" }));
    EXPECT_FALSE(HasCall(L"RDOSession.PreLogonFlag"));
    EXPECT_FALSE(HasCall(L"RDOSession.Stores"));
}

// One engine is used for two logons. Code 5 takes the public store, whose root stays IPM_SUBTREE
// as it has no subfolders; code 6 then has to replace that target with the archive, which the
// imported folder confirms.
TEST_F(LiveTargetEngineTest, Office365Logon_PublicAndArchiveCodes)
{
    CLiveTargetEngine engine;
    CString error;
    engine.SetExportInCode(5);
    ASSERT_TRUE(LogonOffice365Target(engine, L"anna@example.com", L"Pa55word!", error, kLiveWindow));
    EXPECT_TRUE(engine.HasPublicFolderStore());
    EXPECT_EQ(CString(L"IPM_SUBTREE"), engine.RootTargetFolderName());
    engine.SetExportInCode(6);
    ASSERT_TRUE(LogonOffice365Target(engine, L"anna@example.com", L"Pa55word!", error, kLiveWindow));
    ASSERT_TRUE(engine.HasArchiveStore());
    ASSERT_TRUE(ImportInto(engine, L"Old<<MBOXTAG>>", error));
    EXPECT_FALSE(FolderIn(HostedStore(L"archive"), L"Top of Personal Folders/Old").empty());
}

// An empty profile name is not refused, unlike the missing texts of the other logons. It reaches
// the library as "", and the session ends up on Work, the default profile.
TEST_F(LiveTargetEngineTest, ProfileLogon_EmptyName_PassesItToTheLibrary)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    ASSERT_EQ(1, Standin().AddProfileAccount(L"Work", L"w@example.com", L"pw", L"srv"));
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonProfileTarget(engine, L"", error, kLiveWindow)) << CStringA(error).GetString();
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OwnerWindow=8256", L"RDOSession.PreLogonFlag=TRUE",
                               L"RDOSession.LogonProfile(\"\", ***, 1, 1, 8256, 1)", L"RDOSession.SessionFlagOne=FALSE" }));
    EXPECT_EQ(CString(L"Mailbox - Work"), engine.StoreName());
}

TEST_F(LiveTargetEngineTest, ProfileLogon_UnknownProfile_Fails)
{
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonProfileTarget(engine, L"Missing", error, kLiveWindow));
    EXPECT_NE(-1, error.Find(L"Missing"));
}

// A flag that cannot be put does not stop the logon: the second flag and the window still follow,
// the logon succeeds and the error text stays empty.
TEST_F(LiveTargetEngineTest, FailingSessionFlag_StillPutsTheOwnerWindow)
{
    Standin().FailMember(L"RDOSession", L"SessionFlagOne", L"flag refused");
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 1, error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.LogonMailboxOnServer(", L"RDOSession.SessionFlagOne=FALSE",
                               L"RDOSession.SessionFlagTwo=FALSE", L"RDOSession.OwnerWindow=8256" }));
}

// The profile exists but has no account. The logon answers false with an empty text, so an empty
// error must not be read as success.
TEST_F(LiveTargetEngineTest, ProfileWithoutMailbox_FailsWithEmptyErrorText)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Bare", 1, 0));
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonProfileTarget(engine, L"Bare", error, kLiveWindow));
    EXPECT_TRUE(error.IsEmpty()) << CStringA(error).GetString();
    EXPECT_FALSE(engine.HasRootTargetFolder());
}

// These four codes all lead to the default store. Each pass uses a new engine, so no store or root
// held from the code before can influence the result.
TEST_F(LiveTargetEngineTest, MailboxCodes_TargetTheDefaultStoreRoot)
{
    for (int code : { 0, 1, 4, 7 }) {
        CLiveTargetEngine engine;
        CString error;
        ASSERT_TRUE(LogonExchange(engine, code, error)) << code;
        EXPECT_TRUE(engine.HasMailboxStore()) << code;
        EXPECT_FALSE(engine.HasPublicFolderStore()) << code;
        EXPECT_FALSE(engine.HasArchiveStore()) << code;
        EXPECT_EQ(CString(L"Top of Personal Folders"), engine.RootTargetFolderName()) << code;
    }
}

// The subfolder with the longest name becomes the root. ABCD and WXYZ both have 4 characters and
// beat AB with 2; on the tie the one met first, ABCD, is kept. StoreName still gives the mailbox's
// name, although the target lies in the public store.
TEST_F(LiveTargetEngineTest, PublicCodes_TakeTheLongestSubfolderOfTheMessageRoot)
{
    std::wstring top = FolderIn(ExchangePublic(), L"IPM_SUBTREE");
    AddFolder(top, L"AB");
    AddFolder(top, L"ABCD");
    AddFolder(top, L"WXYZ");
    for (int code : { 2, 5 }) {
        CLiveTargetEngine engine;
        CString error;
        ASSERT_TRUE(LogonExchange(engine, code, error)) << code;
        EXPECT_EQ(CString(L"ABCD"), engine.RootTargetFolderName()) << code;
        EXPECT_EQ(CString(L"Mailbox - anna"), engine.StoreName()) << code;
    }
}

// With no subfolder to choose from, the message root itself is the target. The absent key lookup
// shows that the scan of the stores was enough to find the public store.
TEST_F(LiveTargetEngineTest, PublicCode_WithoutSubfolders_KeepsTheMessageRoot)
{
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 2, error));
    EXPECT_EQ(CString(L"IPM_SUBTREE"), engine.RootTargetFolderName());
    EXPECT_FALSE(HasCall(L"RDOSession.StoreLookupKey("));
}

// There are three ways to the public store, tried in turn: a scan by store kind, an open by key on
// the session, and the default store's related public store. The test disables them one after the
// other.
TEST_F(LiveTargetEngineTest, PublicCode_FoundByKeyOrRelatedStore_WhenTheScanFindsNone)
{
    // With Kind raising, the scan cannot recognise the public store. The failure stays in force
    // for the second half of the test.
    Standin().FailMemberEx(L"Store", L"Kind", STANDIN_FAIL_RAISE, L"no kind", 0, nullptr);
    {
        // This engine lives in its own block, so it is gone before the option changes and the log
        // is cleared.
        CLiveTargetEngine engine;
        CString error;
        ASSERT_TRUE(LogonExchange(engine, 2, error));
        EXPECT_TRUE(CallsInOrder({ L"RDOSession.StoreLookupKey()", L"RDOSession.OpenStoreForKey(<LookupKey>, 14, 177)" }));
        EXPECT_FALSE(HasCall(L"Store.RelatedPublicStore("));
    }
    // Now the open by key finds nothing either, which leaves the related store as the last way.
    Standin().SetOption(L"PublicByKey", L"0");
    Standin().ClearCallLog();
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 2, error));
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OpenStoreForKey(", L"Stores.DefaultStore()", L"Store.RelatedPublicStore()" }));
    EXPECT_TRUE(engine.HasPublicFolderStore());
}

// The related store is tried after an open by key has failed, not when there is no key: an empty
// key ends the search, and no root is resolved.
TEST_F(LiveTargetEngineTest, PublicCode_NoStoreAndNoKey_FailsWithoutRelatedStore)
{
    Standin().FailMemberEx(L"Store", L"Kind", STANDIN_FAIL_RAISE, L"no kind", 0, nullptr);
    Standin().FailMemberEx(L"RDOSession", L"StoreLookupKey", STANDIN_FAIL_EMPTY, L"", 0, nullptr);
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonExchange(engine, 2, error));
    EXPECT_FALSE(HasCall(L"Store.RelatedPublicStore("));
    EXPECT_FALSE(engine.HasRootTargetFolder());
}

// The archive is opened by key on the default store, with 12 as its first number, while the public
// store is opened on the session with 14. The import checks that messages really go into the
// archive's tree and not into the mailbox.
TEST_F(LiveTargetEngineTest, ArchiveCodes_OpenTheArchiveByKey)
{
    for (int code : { 3, 6 }) {
        Standin().ClearCallLog();
        CLiveTargetEngine engine;
        CString error;
        ASSERT_TRUE(LogonExchange(engine, code, error)) << code;
        EXPECT_TRUE(engine.HasArchiveStore());
        EXPECT_TRUE(CallsInOrder({ L"Stores.DefaultStore()", L"RDOSession.StoreLookupKey()",
                                   L"Store.OpenStoreForKey(<LookupKey>, 12, 177)" }));
        ASSERT_TRUE(ImportInto(engine, L"Old<<MBOXTAG>>", error));
        EXPECT_FALSE(FolderIn(ExchangeStore(L"archive"), L"Top of Personal Folders/Old").empty()) << code;
    }
}

// When the key opens nothing, it is tried with 177, 433 and 177 again before the store names are
// scanned. The name must fit as a whole, without regard to case: "online archive folder" is
// accepted, but "Online Archive" and "Mailbox Archive" are not, although both contain "archive".
TEST_F(LiveTargetEngineTest, ArchiveCode_KeyFindsNothing_TriesThreeCodesThenScansNames)
{
    Standin().SetOption(L"ArchiveByKey", L"0");
    struct Case { const wchar_t* name; bool found; };
    const Case cases[] = {
        { L"Archive Mailbox", true }, { L"Online Archive Folder", true }, { L"online archive folder", true },
        { L"Online Archive", false }, { L"Mailbox Archive", false },
    };
    for (const Case& c : cases) {
        SetStoreName(ExchangeStore(L"archive"), c.name);
        Standin().ClearCallLog();
        CLiveTargetEngine engine;
        CString error;
        engine.SetExportInCode(3);
        // The logon's answer is ignored because it depends on the case; the test asks only whether
        // an archive store is held.
        LogonExchangeMailboxTarget(engine, L"srv", L"anna", error, kLiveWindow);
        EXPECT_EQ(c.found, engine.HasArchiveStore()) << CStringA(c.name).GetString();
        EXPECT_TRUE(CallsInOrder({ L"Store.OpenStoreForKey(<LookupKey>, 12, 177)", L"Store.OpenStoreForKey(<LookupKey>, 12, 433)",
                                   L"Store.OpenStoreForKey(<LookupKey>, 12, 177)", L"Stores.Count()", L"Stores.Item(1, 272)" }));
    }
}

TEST_F(LiveTargetEngineTest, ArchiveCode_SelectedAgainWhileAStoreIsHeld_OpensByKeyAgain)
{
    // The archive found by key has no name: the selection fails with the store held and no root resolved.
    SetStoreName(ExchangeStore(L"archive"), L"");
    // The engine is kept for both selections, because the test is about what the second one does
    // with the store left by the first.
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonExchange(engine, 3, error));
    // Both conditions must hold for the rest to mean anything: a store is held, but no root is
    // resolved that would make SelectTargetStore return early.
    ASSERT_TRUE(engine.HasArchiveStore());
    ASSERT_FALSE(engine.HasRootTargetFolder());
    SetStoreName(ExchangeStore(L"archive"), L"Archive Mailbox");
    Standin().ClearCallLog();
    // The held store is not simply reused. It is opened by key again, and since the first try now
    // succeeds, the one with 433 is not reached.
    EXPECT_TRUE(engine.SelectTargetStore(error));
    EXPECT_EQ(1, CountCalls(L"Store.OpenStoreForKey(<LookupKey>, 12, 177)"));
    EXPECT_FALSE(HasCall(L"Store.OpenStoreForKey(<LookupKey>, 12, 433)"));
}

// Neither the key nor the name leads to an archive. The engine does not fall back to the mailbox,
// so an archive export cannot end up there unnoticed.
TEST_F(LiveTargetEngineTest, ArchiveCode_NoArchive_FallsThroughToNothing)
{
    Standin().SetOption(L"ArchiveByKey", L"0");
    SetStoreName(ExchangeStore(L"archive"), L"Old Mail");
    CLiveTargetEngine engine;
    CString error;
    EXPECT_FALSE(LogonExchange(engine, 3, error));
    EXPECT_FALSE(engine.HasRootTargetFolder());
}

// Once a root is resolved, a further selection is refused: false here means that nothing was done,
// not that the target is lost. ResolveRootTargetFolder makes no library call then either.
TEST_F(LiveTargetEngineTest, SelectTargetStore_AfterResolution_AnswersFalseAndCallsNothing)
{
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 1, error));
    Standin().ClearCallLog();
    EXPECT_FALSE(engine.SelectTargetStore(error));
    engine.ResolveRootTargetFolder(error);
    EXPECT_TRUE(CallLines().empty());
}

// When the message root cannot be read, the store's top folder, named "Root", takes its place. The
// text of the failed attempt is cleared, so a successful logon reports no error.
TEST_F(LiveTargetEngineTest, MailboxRootFails_TopFolderTaken_ErrorTextEmpty)
{
    Standin().FailMember(L"Store", L"MessageRootFolder", L"no message root");
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 1, error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(CString(L"Root"), engine.RootTargetFolderName());
}

// A level that equals the store's name stands for the root and creates no folder. This comparison
// heeds case: "Mailbox - anna" goes into the root, whereas "mailbox - anna" is an ordinary name
// and gets a folder of its own.
TEST_F(LiveTargetEngineTest, PrepareSourceFolder_StoreName_GoesIntoTheRoot)
{
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 1, error));
    ASSERT_TRUE(ImportInto(engine, L"Inbox<<MBOXTAG>>", error));
    ASSERT_TRUE(ImportInto(engine, L"Mailbox - anna<<MBOXTAG>>", error));
    ASSERT_TRUE(ImportInto(engine, L"mailbox - anna<<MBOXTAG>>", error));
    EXPECT_NE(std::wstring::npos, StoreTree(ExchangeStore(L"mailbox")).find(L"mailbox - anna"));
    EXPECT_EQ(1, CountCalls(L"Folders.Add(\"mailbox - anna\""));
}

// The caller gets a fixed text in place of the library's "denied". The import that follows fails
// for want of a folder.
TEST_F(LiveTargetEngineTest, PrepareSourceFolder_FolderCannotBeMade_ReportsRenamedOrDeleted)
{
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 1, error));
    Standin().FailMember(L"Folders", L"Add", L"denied");
    EXPECT_FALSE(engine.PrepareSourceFolder(L"New<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error));
    EXPECT_EQ(CString(L"Folder was rename or deleted"), error);
    CString eml = WriteEml(L"x.eml", EmlText("X"));
    EXPECT_FALSE(engine.ImportEml(eml, error));
    // The import removes the .eml file even when it fails, so a caller that wants to try again
    // needs its own copy.
    EXPECT_FALSE(FileExists(eml));
}

// No logon has taken place, so the second call fails for lack of a root and the first already for
// its empty names. Both leave the error text alone and make no library call.
TEST_F(LiveTargetEngineTest, PrepareSourceFolder_EmptyNamesOrNoRoot_AnswerFalse)
{
    CLiveTargetEngine engine;
    CString error = L"kept";
    EXPECT_FALSE(engine.PrepareSourceFolder(L"", L"", error));
    EXPECT_FALSE(engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"", error));
    EXPECT_EQ(CString(L"kept"), error);
    EXPECT_TRUE(CallLines().empty());
}

// The second logon chooses its store anew, although a plain SelectTargetStore would be refused
// after the first had resolved a root. The name therefore changes to bert's mailbox.
TEST_F(LiveTargetEngineTest, SecondLogon_KeepsTheFirstStoreNameUntilSelected)
{
    ASSERT_EQ(1, Standin().AddExchangeMailbox(L"srv", L"bert", 0));
    CLiveTargetEngine engine;
    CString error;
    ASSERT_TRUE(LogonExchange(engine, 1, error));
    engine.SetExportInCode(1);
    ASSERT_TRUE(LogonExchangeMailboxTarget(engine, L"srv", L"bert", error, kLiveWindow));
    EXPECT_EQ(CString(L"Mailbox - bert"), engine.StoreName());
}

// Logoff may be called repeatedly and without a session. The engine then takes a session, the
// public store and folders, all of which its destructor has to release.
TEST_F(LiveTargetEngineTest, Logoff_WithoutSession_CallsNothing_AndDestructionReleasesAll)
{
    int before = Standin().ObjectCount();
    {
        CLiveTargetEngine engine;
        engine.Logoff();
        engine.Logoff();
        EXPECT_TRUE(CallLines().empty());
        CString error;
        ASSERT_TRUE(LogonExchange(engine, 2, error));
        ASSERT_TRUE(ImportInto(engine, L"P<<MBOXTAG>>", error));
    }
    // Counted after the block, when the engine is destroyed; any reference still held would make
    // the number higher than before.
    EXPECT_EQ(before, Standin().ObjectCount());
}

} // namespace
