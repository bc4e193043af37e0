// The export job with the store targets through the stand-in: preparation, folders per source,
// imports, failures and the per-source set-up on the thread that owns the engines.
#include "framework/Pch.h"
#include "app/ExportTargetPages.h"
#include "app/Resource.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/ExportJobFixture.h"
#include "tests/HostWindow.h"

#include <gtest/gtest.h>

#include <thread>

using namespace apptest;
using exporttest::FileExists;
using exporttest::Standin;

namespace {

const UINT kSetupSourceMessage = WM_APP + 7;

// A job whose Yes/No questions are answered by the test.
class AnsweringJob : public CExportJob {
public:
    explicit AnsweringJob(CPstTargetEngine* temp) : CExportJob(temp) {}
    int AskYesNo(const CString& text, const CString& caption) override
    {
        // Recorded before answering, so a test can check that a question came up at all and not
        // just how the job went on after it.
        questions.emplace_back(text);
        captions.emplace_back(caption);
        return answer;
    }
    // A question the test did not foresee is answered No, and it still shows up in questions.
    int answer = IDNO;
    std::vector<std::wstring> questions;
    std::vector<std::wstring> captions;
};

// Adds an opened temporary store to the mailbox fixture. The engine is handed to each job by
// pointer.
class ExportStoreTargetTest : public ExportJobTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the store's path is taken from its PathIn.
        ExportJobTest::SetUp();
        CString error;
        // A fatal failure here makes googletest skip the test body, so no job starts with an
        // engine that has no store.
        ASSERT_TRUE(m_temp.OpenTempStore(PathIn(L"temp.pst"), error));
    }

    // Sets targetId as well, so a test for another target has to set its own id again after this
    // call.
    void UsePstTarget(CExportJob& job, const wchar_t* fileName)
    {
        job.targetId = kTargetPst;
        job.pstTarget.targetFolder = Dir();
        job.pstTarget.fileName = fileName;
        job.pstTarget.storeName = L"Converted";
    }

    std::wstring Tree(const CString& pst) { return StoreTree(pst); }

    // A member of the fixture, so it outlives the jobs, which are locals of the test bodies and
    // hold a pointer to it.
    CPstTargetEngine m_temp;
};

// The extension is added only when the name does not end with it, in whatever case: "Old.PST"
// stays as typed, while "Mail.pst.bak" ends in .bak and becomes "Mail.pst.bak.pst".
TEST_F(ExportStoreTargetTest, APstFileNameTypedWithItsExtensionGetsItOnce)
{
    struct Case {
        const wchar_t* typed;
        const wchar_t* file;
    };
    const Case cases[] = {{L"Archive.pst", L"Archive.pst"},
                          {L"Old.PST", L"Old.PST"},
                          {L"Notes", L"Notes.pst"},
                          {L"Mail.pst.bak", L"Mail.pst.bak.pst"}};
    for (const Case& c : cases) {
        CExportJob job(&m_temp);
        UsePstTarget(job, c.typed);
        ASSERT_TRUE(PrepareExportTarget(job)) << std::wstring(c.typed);
        EXPECT_EQ(std::wstring(PathIn(c.file)), std::wstring(job.pstPath));
        // Each job gives up its logon before the next pass of the loop uses the same temporary
        // engine.
        job.LogoffEngines();
    }
}

TEST_F(ExportStoreTargetTest, ANewPstOnAFullDiskSaysTheDiskIsFull)
{
    // Has to be set before the preparation, because that is where the PST file is created.
    Standin().SetOption(L"PstDiskSpace", L"0");
    CExportJob job(&m_temp);
    UsePstTarget(job, L"Full");
    CString failure;
    EXPECT_FALSE(PrepareExportTarget(job, failure));
    EXPECT_EQ(L"The PST file \"" + std::wstring(PathIn(L"Full.pst")) + L"\" could not be created: the disk is full.",
              std::wstring(failure));
    // A creation that fails must not leave a partial file under the wanted name.
    EXPECT_FALSE(FileExists(PathIn(L"Full.pst")));
}

// The two sources have names that differ only in case. They still count as the same folder name,
// so the second becomes "inbox (1)" instead of mixing its message with those of the first.
TEST_F(ExportStoreTargetTest, PstTargetGetsOneFolderPerSourceWithItsMessages)
{
    AddMailbox(L"a.mbox", L"Inbox", { { "One" }, { "Two" } });
    AddMailbox(L"b.mbox", L"inbox", { { "Three" } });
    // A file already at the wanted path is never overwritten: the job moves on to "Mail (1).pst"
    // and keeps the path it really used in pstPath. Later checks therefore read the store through
    // pstPath and not through the typed name.
    exporttest::WriteFileBytes(PathIn(L"Mail.pst"), "someone else's file");
    CExportJob job(&m_temp);
    UsePstTarget(job, L"Mail");
    ASSERT_TRUE(PrepareExportTarget(job));
    EXPECT_EQ(std::wstring(PathIn(L"Mail (1).pst")), std::wstring(job.pstPath));
    EXPECT_EQ("someone else's file", exporttest::ReadFileBytes(PathIn(L"Mail.pst")));

    JobWindow window(job);
    RunJob(job, window);
    EXPECT_EQ(3, job.exportedCount);
    EXPECT_EQ(0, job.failedCount + job.folderFailures);
    const std::wstring tree = Tree(job.pstPath);
    EXPECT_NE(std::wstring::npos, tree.find(L"Inbox")) << std::string(tree.begin(), tree.end());
    EXPECT_NE(std::wstring::npos, tree.find(L"inbox (1)")) << std::string(tree.begin(), tree.end());
    for (const wchar_t* subject : { L"One", L"Two", L"Three" })
        EXPECT_NE(std::wstring::npos, tree.find(subject)) << std::string(tree.begin(), tree.end());
}

TEST_F(ExportStoreTargetTest, ImportFailingInTheMiddleIsCountedAndNamedInTheEndText)
{
    AddMailbox(L"a.mbox", L"Inbox", { { "One" }, { "Two" }, { "Three" } });
    CExportJob job(&m_temp);
    UsePstTarget(job, L"Mail");
    ASSERT_TRUE(PrepareExportTarget(job));
    // Counted after the preparation and again after the run: equal numbers show that the message
    // whose import failed left no temporary .eml file behind.
    const int tempBefore = TempEmlCount();
    // The planted error hits one import of the three and the loop carries on after it, so 3 read
    // splits into 2 exported and 1 failed. The error's own text must come back as the reason in
    // the outcome.
    Standin().FailMemberEx(L"Message", L"Import", STANDIN_FAIL_RAISE, L"broken message", 1, nullptr);
    JobWindow window(job);
    RunJob(job, window);
    EXPECT_EQ(3, job.readCount);
    EXPECT_EQ(2, job.exportedCount);
    EXPECT_EQ(1, job.failedCount);
    EXPECT_EQ(tempBefore, TempEmlCount());
    EXPECT_EQ(L"Process completed with errors:\n1 item(s) could not be written. Reason for 1 of them: broken message",
              std::wstring(job.OutcomeText()));
}

// Follows five messages through two kinds of loss. The two from the mbox fail on the full disk,
// and the three .emlx messages lose their files: one after it was read, two before. So 5 read is 2
// failed plus 3 missing, with nothing exported.
TEST_F(ExportStoreTargetTest, AFullDiskIsNamedAndASourceGoneBeforeItsCopyIsOneWithThoseGoneBeforeTheirReading)
{
    AddMailbox(L"a.mbox", L"Inbox", {{"One"}, {"Two"}});
    const CString folder = PathIn(L"apple");
    const std::vector<CString> files = WriteEmlxFolder(folder, 3);
    AddAppleMailFolder(folder);
    CExportJob job(&m_temp);
    UsePstTarget(job, L"Mail");
    ASSERT_TRUE(PrepareExportTarget(job));
    // Set only after the preparation, so the store opens normally and the full disk is first met
    // when messages are saved.
    Standin().SetOption(L"DiskSpace", L"0");
    JobWindow window(job);
    // The first .emlx message reaches the window with its file, and the folder's files go before it is copied.
    bool removed = false;
    window.beforeMessage = [&] {
        // readCount holds the messages taken before this one: 0 when "One" arrives, 1 for "Two"
        // and 2 for the first .emlx message. The files are deleted at that third arrival, and the
        // flag keeps it from happening again.
        if (removed || job.readCount < 2)
            return;
        removed = true;
        for (const CString& file : files)
            ::DeleteFileW(file);
    };
    RunJob(job, window);
    Standin().SetOption(L"DiskSpace", L"1");

    // The message read before its file went and the two whose files went before they were read are one cause.
    EXPECT_EQ(5, job.readCount);
    EXPECT_EQ(2, job.failedCount);
    EXPECT_EQ(3, job.missingListedCount);
    // The missing files add no cause here. The list holds just the disk error, counted twice for
    // the two mbox messages.
    ASSERT_EQ(1u, job.itemFailureReason.causes.size());
    const CExportFailureReason::Cause& store = job.itemFailureReason.causes[0];
    EXPECT_EQ(L"The message could not be saved: the disk is full.", std::wstring(store.text));
    EXPECT_EQ(2, store.count);
    const std::wstring outcome(job.OutcomeText());
    EXPECT_NE(
        std::wstring::npos,
        outcome.find(L"\n3 listed message(s) were not there any more when the export came to them. For example: " +
                     std::wstring(folder) + L"\\"))
        << outcome;
    // The message that lost its file between reading and copying must be reported with the other
    // missing ones, not a second time as a file that failed to open.
    EXPECT_EQ(std::wstring::npos, outcome.find(L"could not be opened")) << outcome;
}

TEST_F(ExportStoreTargetTest, SourceFolderThatCannotBeMadeFailsItsMessages)
{
    AddMailbox(L"a.mbox", L"Inbox", { { "One" }, { "Two" } });
    CExportJob job(&m_temp);
    UsePstTarget(job, L"Mail");
    ASSERT_TRUE(PrepareExportTarget(job));
    // Planted after the preparation, so it is the folder for the source that cannot be added and
    // not the store that fails to open.
    Standin().FailMember(L"Folders", L"Add", L"no room");
    JobWindow window(job);
    RunJob(job, window);
    // The folder is counted once for its source, while each of its two messages counts as failed.
    // The outcome keeps these apart, each line with its own reason: the messages lack a target
    // folder, the folder lacks room.
    EXPECT_EQ(1, job.folderFailures);
    EXPECT_EQ(0, job.exportedCount);
    EXPECT_EQ(2, job.failedCount);
    EXPECT_EQ(
        L"Process completed with errors:\n"
        L"2 item(s) could not be written. Reason for 2 of them: There is no target folder to import the message into.\n"
        L"1 folder(s) could not be created. Reason for 1 of them: no room",
        std::wstring(job.OutcomeText()));
}

// The loop runs on a worker while this thread owns the window and pumps its messages. The host
// sends each set-up to the window, and the thread ids noted there show where it really ran.
TEST_F(ExportStoreTargetTest, WorkerThreadLeavesTheStoreFolderSetUpToTheWindowsThread)
{
    // The host sends the set-up to the window, as the export dialog does.
    struct SendingHost : CExportJobHost {
        HWND window = nullptr;
        // SendMessage returns only after the window procedure has finished. The loop therefore
        // cannot reach the source's messages before its folder is set up, and the job pointer
        // stays valid for the whole call.
        void SetupSource(CExportJob& job) override { ::SendMessage(window, kSetupSourceMessage, 0, reinterpret_cast<LPARAM>(&job)); }
    };
    AddMailbox(L"a.mbox", L"Inbox", { { "One" } });
    AddMailbox(L"b.mbox", L"Sent", { { "Two" } });
    CExportJob job(&m_temp);
    UsePstTarget(job, L"Mail");
    ASSERT_TRUE(PrepareExportTarget(job));
    JobWindow window(job);
    std::vector<DWORD> setupThreads;
    struct Setup {
        // A subclass procedure has to be a plain function and cannot capture, so the vector of
        // thread ids comes in through the reference data given to SetWindowSubclass.
        static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data)
        {
            if (m == kSetupSourceMessage) {
                reinterpret_cast<std::vector<DWORD>*>(data)->push_back(::GetCurrentThreadId());
                // Windows runs the procedure for a sent message on the thread that created the
                // window, so the store is touched here and not on the worker.
                SetupTargetForSource(*reinterpret_cast<CExportJob*>(l));
                return 0;
            }
            // Everything else is passed down the chain. Without this the window would no longer
            // get the job's own messages.
            return ::DefSubclassProc(h, m, w, l);
        }
    };
    // Installed from the thread that owns the window, as SetWindowSubclass requires, and before
    // the worker can send anything.
    ASSERT_TRUE(::SetWindowSubclass(window.Handle(), &Setup::Proc, 1, reinterpret_cast<DWORD_PTR>(&setupThreads)));
    SendingHost host;
    host.window = window.Handle();
    // RunExportLoop is called directly here and not through RunJob, so the test itself sets the
    // job running before the worker starts.
    job.SetRunState(kRunStateRun);
    bool done = false;
    std::thread worker([&] {
        RunExportLoop(job, &m_entries, 2, window.Handle(), host);
        done = true;
        ::PostMessage(window.Handle(), WM_NULL, 0, 0);
    });
    MSG msg;
    // GetMessage also delivers messages sent from other threads while it waits. Without this pump
    // the worker would hang in its first SendMessage. The WM_NULL posted at the end wakes a
    // GetMessage that has nothing else to wait for.
    while (!done && ::GetMessage(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessage(&msg);
    worker.join();
    ::RemoveWindowSubclass(window.Handle(), &Setup::Proc, 1);
    // Two sources give two set-ups, both on the test's own thread.
    EXPECT_EQ((std::vector<DWORD>{ ::GetCurrentThreadId(), ::GetCurrentThreadId() }), setupThreads);
    EXPECT_EQ(2, job.exportedCount);
    const std::wstring tree = Tree(job.pstPath);
    EXPECT_NE(std::wstring::npos, tree.find(L"Sent")) << std::string(tree.begin(), tree.end());
}

TEST_F(ExportStoreTargetTest, FailedPreparationsShowTheirTexts)
{
    CMessageRecordingApp& app = AppTestApp();
    Standin().AddProfile(L"Work", 1, 0);
    // An empty server or password is refused by the engine before any call, and a profile logon that raises
    // nothing and leaves no store fails, both without a reason: the fixed text stands in for it. A reason the
    // engine gives is shown as it is.
    struct Case {
        int target;
        BOOL hosted;
        const wchar_t* server;
        const wchar_t* password;
        const wchar_t* text;
    };
    // The first and last rows differ only in the server: an empty one ends in the fixed text,
    // while "nowhere" gets as far as a lookup and brings back the engine's own reason.
    const Case cases[] = {
        {kTargetLiveExchange, FALSE, L"", L"", L"Can not logon selected mailbox."},
        {kTargetLiveExchange, TRUE, L"nowhere", L"", L"Can not logon selected Hosted mailbox."},
        {kTargetOffice365, FALSE, L"", L"", L"Can not logon selected Office365 mailbox."},
        {kTargetProfile, FALSE, L"", L"",
         L"Can not logon selected profile. Please verify the profile. or logon in outlook"},
        {kTargetLiveExchange, FALSE, L"nowhere", L"",
         L"The mailbox \"nobody\" was not found on the server \"nowhere\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CStringA(c.text)));
        // Cleared and planted again for each row, so no row depends on what an earlier one used
        // up.
        Standin().ClearFailures();
        Standin().FailMemberEx(L"RDOSession", L"LogonProfile", STANDIN_FAIL_EMPTY, L"", 0, nullptr);
        Standin().FailMemberEx(L"RDOSession", L"Stores", STANDIN_FAIL_EMPTY, L"", 0, nullptr);
        Standin().FailMemberEx(L"RDOSession", L"DefaultStore", STANDIN_FAIL_EMPTY, L"", 0, nullptr);
        // The app object is shared by the rows, so its records are emptied to make the single box
        // expected below belong to this row.
        app.m_messages.clear();
        app.m_messageTypes.clear();
        CExportJob job(&m_temp);
        // The settings of all three targets are filled in for every row, and targetId decides
        // which of them the preparation uses.
        job.targetId = c.target;
        job.liveTarget.exchangeName = c.server;
        job.liveTarget.mailbox = L"nobody";
        job.liveTarget.password = c.password;
        job.liveTarget.hosted = c.hosted;
        job.office365Target.userName = L"nobody@example.com";
        job.office365Target.password = c.password;
        job.profileTarget.profileName = L"Work";
        // This overload reports a failure in a message box. The one that takes a CString hands the
        // text back and shows nothing.
        EXPECT_FALSE(PrepareExportTarget(job));
        ASSERT_EQ(1u, app.m_messages.size());
        EXPECT_EQ(std::wstring(c.text), app.m_messages[0]);
        EXPECT_EQ(std::vector<UINT>{MB_OK}, app.m_messageTypes) << "a plain box: OK and no icon";
    }
}

TEST_F(ExportStoreTargetTest, OnlineProfileLogsOnWithoutAQuestion)
{
    Standin().AddProfile(L"Work", 1, 0);
    Standin().AddProfileAccount(L"Work", L"ann@example.com", L"pw", L"mail.example.com");
    AnsweringJob job(&m_temp);
    job.targetId = kTargetProfile;
    job.profileTarget.profileName = L"Work";
    EXPECT_TRUE(PrepareExportTarget(job));
    EXPECT_TRUE(job.questions.empty());
    // The recorded call proves that the logon really went to the named profile, which the return
    // value alone would not show.
    EXPECT_TRUE(exporttest::HasCall(L"RDOSession.LogonProfile(\"Work\""));
}

TEST_F(ExportStoreTargetTest, FileTargetsNeedOnlyAFolderThatTakesFiles)
{
    exporttest::WriteFileBytes(PathIn(L"a-file"), "not a folder");
    struct Case {
        CString folder;
        bool ready;
    };
    // A trailing backslash makes no difference. An existing file, a path below a missing folder
    // and an empty path are all refused, for the PST target as well as for the two file targets.
    const Case cases[] = {
        {Dir(), true},      {Dir() + L"\\", true}, {PathIn(L"a-file"), false}, {PathIn(L"missing\\below"), false},
        {CString(), false},
    };
    for (int target : {kTargetMsg, kTargetEml, kTargetPst}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(CStringA(c.folder)) + " for " + std::to_string(target));
            CExportJob job(&m_temp);
            job.targetId = target;
            job.fileTarget.targetFolder = c.folder;
            UsePstTarget(job, L"Checked");
            // UsePstTarget has just set the id to the PST target and the folder to Dir(), so both
            // are put back to the values of this case.
            job.targetId = target;
            job.pstTarget.targetFolder = c.folder;
            CString failure;
            EXPECT_EQ(c.ready, PrepareExportTarget(job, failure));
            if (!c.ready) {
                // The text has to start with the folder exactly as it was given, even when that is
                // empty, and be longer than this part because a reason follows.
                const CString named = L"The target folder \"" + c.folder + L"\" cannot be written to: ";
                EXPECT_EQ(0, failure.Find(named)) << std::string(CStringA(failure));
                EXPECT_GT(failure.GetLength(), named.GetLength()) << "the system's reason follows";
            }
            job.LogoffEngines();
        }
    }
    // No box appears in any of the fifteen combinations, since the reason went into the string.
    EXPECT_TRUE(AppTestApp().m_messages.empty());
    // The check leaves no file behind.
    for (const std::wstring& name : Listing(Dir()))
        EXPECT_NE(L'~', name[0]) << std::string(CStringA(name.c_str()));
}

} // namespace

namespace {

// The one directory matching the pattern below the folder ("" when none).
CString OnlyMatch(const CString& folder, const wchar_t* pattern)
{
    WIN32_FIND_DATAW data;
    // Takes the first entry that fits, so the pattern must match just one. When nothing is found
    // there is no handle to close.
    HANDLE find = ::FindFirstFileW(folder + L"\\" + pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return CString();
    ::FindClose(find);
    // cFileName is the bare name without its path, so the folder is put in front again.
    return folder + L"\\" + data.cFileName;
}

class ExportLiveTargetTest : public ExportStoreTargetTest {
protected:
    // Runs a job over one mailbox of two messages and answers the tree of the store it wrote to.
    std::wstring ExportInto(CExportJob& job, const CString& storeDir)
    {
        AddMailbox(L"live.mbox", L"Imported", { { "First live" }, { "Second live" } });
        // The preparation reports by message box, so the last recorded text is printed to tell why
        // a logon failed.
        EXPECT_TRUE(PrepareExportTarget(job)) << (AppTestApp().m_messages.empty()
                                                      ? std::string()
                                                      : std::string(CStringA(AppTestApp().m_messages.back().c_str())));
        JobWindow window(job);
        RunJob(job, window);
        EXPECT_EQ(2, job.exportedCount);
        EXPECT_EQ(0, job.failedCount + job.folderFailures);
        return StoreTree(storeDir);
    }

    // Looks for the folder name and both subjects anywhere in the tree; it does not check that the
    // messages lie inside the folder.
    static void ExpectImported(const std::wstring& tree)
    {
        for (const wchar_t* text : { L"Imported", L"First live", L"Second live" })
            EXPECT_NE(std::wstring::npos, tree.find(text)) << std::string(tree.begin(), tree.end());
    }
};

TEST_F(ExportLiveTargetTest, ExchangeMailbox)
{
    // The mailbox must be registered before the job logs on to it.
    ASSERT_EQ(1, Standin().AddExchangeMailbox(L"mail.example.com", L"ann", 0));
    CExportJob job(&m_temp);
    job.targetId = kTargetLiveExchange;
    job.liveTarget.exportInCode = 1;
    job.liveTarget.exchangeName = L"mail.example.com";
    job.liveTarget.mailbox = L"ann";
    ExpectImported(ExportInto(job, PathIn(L"exchange\\mail.example.com\\mailboxes\\ann\\mailbox")));
}

TEST_F(ExportLiveTargetTest, Office365Mailbox)
{
    ASSERT_EQ(1, Standin().AddHostedMailbox(L"ann@example.com", L" pass word ", 0));
    CExportJob job(&m_temp);
    job.targetId = kTargetOffice365;
    job.office365Target.exportInCode = 4;
    job.office365Target.userName = L"ann@example.com";
    // The spaces around the password belong to it. The same string was registered above, so a job
    // that trimmed it would offer a different password.
    job.office365Target.password = L" pass word ";
    ExpectImported(ExportInto(job, PathIn(L"hosted\\ann@example.com\\mailbox")));
}

TEST_F(ExportLiveTargetTest, ProfileStore)
{
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 1, 0));
    ASSERT_EQ(1, Standin().AddProfileAccount(L"Work", L"ann@example.com", L"pw", L"mail.example.com"));
    CExportJob job(&m_temp);
    job.targetId = kTargetProfile;
    job.profileTarget.exportInCode = 0;
    job.profileTarget.profileName = L"Work";
    // The directory's full name is not known here, so it is looked up by its first letter. It
    // exists as soon as the profile is added, before any job runs.
    const CString profile = OnlyMatch(PathIn(L"profiles"), L"p*");
    ASSERT_FALSE(profile.IsEmpty());
    ExpectImported(ExportInto(job, profile + L"\\mailbox"));
}

TEST_F(ExportStoreTargetTest, NewPstFormatAndPasswordAsAsked)
{
    struct Case {
        const wchar_t* name;
        BOOL unicode;
        const wchar_t* password;
        const wchar_t* format;
    };
    // Each format is tried with and without a password, as the two settings must not affect each
    // other: Unicode is written as 2 and ANSI as 3, locked or open.
    const Case cases[] = { { L"UnicodeOpen", TRUE, L"", L"2" },
                           { L"UnicodeLocked", TRUE, L"secret", L"2" },
                           { L"AnsiOpen", FALSE, L"", L"3" },
                           { L"AnsiLocked", FALSE, L"secret", L"3" } };
    AddMailbox(L"a.mbox", L"Inbox", { { "Kept" } });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CStringA(c.name)));
        CExportJob job(&m_temp);
        UsePstTarget(job, c.name);
        job.pstTarget.unicode = c.unicode;
        job.pstTarget.password = c.password;
        ASSERT_TRUE(PrepareExportTarget(job));
        JobWindow window(job);
        RunJob(job, window);
        EXPECT_EQ(1, job.exportedCount);
        // The engines let go of the store before the test reads the file directly.
        job.LogoffEngines();
        wchar_t value[256] = {};
        ::GetPrivateProfileStringW(L"Pst", L"Format", L"", value, 256, job.pstPath);
        EXPECT_STREQ(c.format, value);
        ::GetPrivateProfileStringW(L"Pst", L"PasswordHash", L"", value, 256, job.pstPath);
        // A hash must be there exactly when a password was asked for; an open store has an empty
        // entry or none.
        EXPECT_EQ(c.password[0] != 0, value[0] != 0) << "password hash: " << std::string(CStringA(value));
        EXPECT_EQ(std::wstring::npos, exporttest::ReadFileBytes(job.pstPath).find("secret")) << "never in the clear";
        const std::wstring tree = StoreTree(job.pstPath);
        EXPECT_NE(std::wstring::npos, tree.find(L"Kept")) << std::string(tree.begin(), tree.end());
    }
}

} // namespace

namespace {

// The profile page with its questions answered by the test.
class AnsweringProfilePage : public DlgExportInProfileTarget {
public:
    std::wstring newName;
    // Yes by default, so pressing Remove goes through without the test having to set anything.
    int answer = IDYES;

    // SendMessage handles the click before it returns, so the list and the recorded messages can
    // be checked on the next line.
    void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    CString Selected()
    {
        CString text;
        m_wndProfiles.GetWindowText(text);
        return text;
    }

protected:
    int AskYesNo(const CString&) override { return answer; }
    bool AskNewProfileName(CString& name) override
    {
        name = newName.c_str();
        // Stands for a name that was entered and confirmed; cancelling is not played here.
        return true;
    }
};

class ProfilePageTest : public ExportJobTest {
protected:
    void SetUp() override
    {
        ExportJobTest::SetUp();
        // The page is created as a child window and needs a real parent for the length of the
        // test.
        ASSERT_TRUE(CreatePopupOwner(m_parent, CRect(0, 0, 600, 400)));
    }
    void TearDown() override
    {
        // The parent window goes first, while what the base fixture has set up is still there.
        m_parent.DestroyWindow();
        ExportJobTest::TearDown();
    }

    CWnd m_parent;
};

} // namespace

// The list follows what the store really did: 2 profiles, 3 with "Travel", still 3 when "Archive"
// fails, 2 after "Travel" is removed, and still 2 when "Work" cannot be removed.
TEST_F(ProfilePageTest, AProfileThatCouldNotBeMadeOrRemovedIsToldWithTheReason)
{
    // Both profiles are added before the page is created, because the page fills its list at that
    // point.
    ASSERT_EQ(1, Standin().AddProfile(L"Home", 1, 0));
    ASSERT_EQ(1, Standin().AddProfile(L"Work", 0, 0));
    AnsweringProfilePage page;
    ASSERT_TRUE(page.Create(IDD_EXPORT_PROFILE_TARGET, &m_parent));
    ASSERT_EQ(2, page.m_wndProfiles.GetCount());

    // Made: listed and selected, nothing said.
    page.newName = L"Travel";
    page.Press(IDC_NEW_PROFILE);
    EXPECT_EQ(CString(L"Travel"), page.Selected());
    EXPECT_TRUE(AppTestApp().m_messages.empty());

    Standin().FailMember(L"Profiles", L"Add", L"The profile store is full.");
    page.newName = L"Archive";
    page.Press(IDC_NEW_PROFILE);
    EXPECT_EQ(3, page.m_wndProfiles.GetCount());
    ASSERT_EQ(1u, AppTestApp().m_messages.size());
    const std::wstring made = AppTestApp().m_messages.back();
    // Position 0 means the text opens with this sentence. The store's reason is looked for
    // separately, so other text may stand around it.
    EXPECT_EQ(0u, made.find(L"The profile \"Archive\" could not be created.\n")) << made;
    EXPECT_NE(std::wstring::npos, made.find(L"The profile store is full.")) << made;
    // Emptied so that the checks on removal count only their own messages.
    AppTestApp().m_messages.clear();

    // Removed: gone, nothing said; a profile that stays is told.
    page.m_wndProfiles.SelectString(-1, L"Travel");
    page.Press(IDC_REMOVE_PROFILE);
    EXPECT_EQ(2, page.m_wndProfiles.GetCount());
    EXPECT_TRUE(AppTestApp().m_messages.empty());
    Standin().FailMember(L"Profiles", L"Remove", L"The profile is in use.");
    page.m_wndProfiles.SelectString(-1, L"Work");
    page.Press(IDC_REMOVE_PROFILE);
    EXPECT_EQ(2, page.m_wndProfiles.GetCount());
    ASSERT_EQ(1u, AppTestApp().m_messages.size());
    // The whole text is compared, so the box for a failed removal holds this sentence alone.
    EXPECT_EQ(L"The profile \"Work\" could not be removed.", AppTestApp().m_messages.back());
    // The page is a local object, so its window is destroyed before the object goes and before
    // TearDown destroys the parent.
    page.DestroyWindow();
}
