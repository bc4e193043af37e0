// CPstTargetEngine: PST creation and opening, store and root resolution, source folders and imports.
#include "ExportTestSupport.h"
#include "export/PstTargetEngine.h"

using namespace exporttest;

namespace {

// The log prints window handles in decimal, so this value appears there as 4660: 4096 + 512 + 48 +
// 4.
constexpr long kPstWindow = 0x1234;

// Shared base for the tests on a real target file. Most of them open a PST, choose a source folder
// and then import .eml files, so the helpers cover the opening and the counting of what arrived in
// a folder.
class PstTargetEngineTest : public StandinTest {
protected:
    CString PstPath() const { return PathIn(L"target.pst"); }

    // Opens a new PST named "My PST" and clears the log.
    void OpenNewPst(CPstTargetEngine& engine)
    {
        CString error;
        ASSERT_TRUE(engine.CreateOrOpenPst(PstPath(), L"My PST", error, kPstWindow, true, L"secret"));
        Standin().ClearCallLog();
    }

    // Creates a PST at the path with an engine of its own, which is gone again afterwards, and clears
    // the call log.
    static void MakePst(const CString& path, const wchar_t* displayName, const wchar_t* password)
    {
        {
            // The inner block ends the engine's life before the log is cleared. Its destructor
            // logs off, and that call would otherwise stay in the log and look like one made by
            // the engine under test.
            CPstTargetEngine maker;
            CString error;
            ASSERT_TRUE(maker.CreateOrOpenPst(path, displayName, error, kPstWindow, true, password));
        }
        Standin().ClearCallLog();
    }

    // Number of saved messages in a folder of the PST ("" = the message root).
    int MessagesIn(const wchar_t* folderPath)
    {
        wchar_t dir[MAX_PATH] = {};
        // Folder paths start at the store's top folder: "Inbox" becomes "Top of Personal
        // Folders/Inbox", and an empty path means the top folder itself.
        std::wstring path = L"Top of Personal Folders";
        if (*folderPath)
            path += std::wstring(L"/") + folderPath;
        // A folder that isn't there gives -1 and an empty one gives 0, so a test that expects 0
        // also proves that the folder exists.
        if (Standin().FolderDir(PstPath(), path.c_str(), dir, MAX_PATH) == 0)
            return -1;
        return SavedMessageCount(dir);
    }
};

TEST_F(PstTargetEngineTest, CreateOrOpenPst_NewFile_CreatesUnicodePstInCallOrder)
{
    CPstTargetEngine engine;
    CString error;
    ASSERT_TRUE(engine.CreateOrOpenPst(PstPath(), L"My PST", error, kPstWindow, true, L"secret"));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(engine.HasRootFolder());
    EXPECT_EQ(CString(L"My PST"), engine.DisplayName());
    // The version comes first because it decides the format. The store's name and its root folder
    // are read last, as both need the opened store.
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OutlookVersionText()", L"RDOSession.PreLogonFlag=TRUE",
                               L"RDOSession.OpenPstFile(", L"RDOSession.SessionFlagOne=TRUE",
                               L"RDOSession.SessionFlagTwo=TRUE", L"RDOSession.OwnerWindow=4660",
                               L"Store.Name()", L"Store.MessageRootFolder()" }));
    // A new file gets format 2 and the wished name. The password is passed on but appears in the
    // log as ***.
    EXPECT_TRUE(HasCall(L", 2, \"My PST\", ***, 0)"));
    // The owner window goes before the logon only for an existing file.
    auto lines = CallLines();
    EXPECT_GT(FindCall(lines, L"RDOSession.OwnerWindow"), FindCall(lines, L"RDOSession.OpenPstFile("));
}

// The password is looked for in two places, the call log and the bytes of the new file, since
// either could be read by others later.
TEST_F(PstTargetEngineTest, CreateOrOpenPst_PasswordNeverReachesTheLog)
{
    CPstTargetEngine engine;
    CString error;
    engine.CreateOrOpenPst(PstPath(), L"My PST", error, kPstWindow, true, L"Sup3rSecret");
    for (const auto& line : CallLines())
        EXPECT_EQ(std::wstring::npos, line.find(L"Sup3rSecret"));
    EXPECT_EQ(std::string::npos, ReadFileBytes(PstPath()).find("Sup3rSecret"));
}

TEST_F(PstTargetEngineTest, CreateOrOpenPst_FormatFollowsVersionAndWish)
{
    struct Case { const wchar_t* version; bool unicode; const wchar_t* format; };
    // Format 2 needs both a recent version and the wish for Unicode. The table shows 11.0 as the
    // lowest version that gets it; 10.0, an unreadable version or unicode = false lead to 3.
    const Case cases[] = {
        { L"16.0.0.4266", true, L", 2, \"My PST\"" },
        { L"11.0", true, L", 2, \"My PST\"" },
        { L"10.0", true, L", 3, \"My PST\"" },
        { L"", true, L", 3, \"My PST\"" },
        { L"16.0", false, L", 3, \"My PST\"" },
    };
    int n = 0;
    for (const Case& c : cases) {
        Standin().SetOutlookVersion(c.version);
        Standin().ClearCallLog();
        CPstTargetEngine engine;
        CString error;
        // Each case needs a path of its own. A file left by the case before would be opened as an
        // existing PST with format 1, and the format choice would not be tested.
        CString path = PathIn((L"format" + std::to_wstring(n++) + L".pst").c_str());
        EXPECT_TRUE(engine.CreateOrOpenPst(path, L"My PST", error, kPstWindow, c.unicode, L""));
        EXPECT_TRUE(HasCall(c.format)) << "version " << CStringA(c.version).GetString();
    }
    Standin().SetOutlookVersion(nullptr);
}

// For an existing file the wished name is ignored: the open gets an empty one, and DisplayName()
// comes from the store itself. That name matters later, because PrepareSourceFolder compares
// folder names with it.
TEST_F(PstTargetEngineTest, CreateOrOpenPst_ExistingFile_OpensWithFormatOneAndStoreName)
{
    MakePst(PstPath(), L"First Name", L"");
    CPstTargetEngine engine;
    CString error;
    ASSERT_TRUE(engine.CreateOrOpenPst(PstPath(), L"Other Name", error, kPstWindow, true, L"pw"));
    // The owner window is set twice for an existing file, before the open and again after it. A
    // new file gets it after the open alone.
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.PreLogonFlag=TRUE", L"RDOSession.OwnerWindow=4660",
                               L"RDOSession.OpenPstFile(", L"RDOSession.OwnerWindow=4660" }));
    EXPECT_TRUE(HasCall(L", 1, \"\", ***, 0)"));
    EXPECT_EQ(CString(L"First Name"), engine.DisplayName());
}

// Whatever lies at the path counts as existing, a directory too. The engine must not try to create
// a store over it, nor remove it when the open fails.
TEST_F(PstTargetEngineTest, CreateOrOpenPst_AFolderAtThePath_IsOpenedAsExistingAndKept)
{
    ASSERT_TRUE(::CreateDirectoryW(PstPath(), nullptr));
    CPstTargetEngine engine;
    CString error;
    EXPECT_FALSE(engine.CreateOrOpenPst(PstPath(), L"Other Name", error, kPstWindow, true, L"pw"));
    EXPECT_TRUE(CallsInOrder({L"RDOSession.PreLogonFlag=TRUE", L"RDOSession.OwnerWindow=4660",
                              L"RDOSession.OpenPstFile(", L"RDOSession.OwnerWindow=4660"}));
    EXPECT_TRUE(HasCall(L", 1, \"\", ***, 0)"));
    EXPECT_FALSE(HasCall(L", 2, \"Other Name\""));
    const DWORD attributes = ::GetFileAttributesW(PstPath());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would also seem present
    // if the path were gone. The first comparison rules that out.
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
}

TEST_F(PstTargetEngineTest, ImportEml_OnAFullDiskSaysSoAndGivesTheLibrarysCode)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    // Each name in these lists ends with the <<MBOXTAG>> mark, so a list with one name still
    // carries it.
    ASSERT_TRUE(engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error));
    Standin().SetOption(L"DiskSpace", L"0");
    SCODE code = S_OK;
    EXPECT_FALSE(engine.ImportEml(WriteEml(L"m.eml", EmlText("M")), error, &code));
    EXPECT_EQ(L"The message could not be saved: the disk is full.", std::wstring(error));
    // The code is passed on as the library gave it. Saving into a PST reports the Win32 disk-full
    // code here, while writing a .msg on a full disk gives STG_E_MEDIUMFULL.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_DISK_FULL), code);
    Standin().SetOption(L"DiskSpace", L"1");
    error.Empty();
    // The failure leaves the engine usable: with space again, the same session and the same
    // prepared folder take the next message.
    EXPECT_TRUE(engine.ImportEml(WriteEml(L"n.eml", EmlText("N")), error, &code));
}

TEST_F(PstTargetEngineTest, CreateOrOpenPst_ANewPstOnAFullDiskSaysSoAndLeavesNoFile)
{
    struct Case {
        const char* name;
        const wchar_t* mediumFullCode;
        ULONGLONG freeBytes;
        const wchar_t* said;
    };
    // The system's full-disk code says it; Wine's storage answers with a write fault, and the free space decides.
    const Case cases[] = {
        {"full-disk code", L"1", 1ULL << 40, L" could not be created: the disk is full."},
        {"write fault, no space left", L"0", 0, L" could not be created: the disk is full."},
        {"write fault, a few pages left", L"0", 12288, L" could not be created: the disk is full."},
        {"write fault, space enough", L"0", 1ULL << 40, L" could not be created."},
    };
    // The stand-in's options go back with the next test's reset.
    Standin().SetOption(L"PstDiskSpace", L"0");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Standin().SetOption(L"MediumFullCode", c.mediumFullCode);
        SpaceReportingStore engine(c.freeBytes);
        // A fresh path per case makes the engine create a file each time; an existing one would be
        // opened and the full disk would not matter.
        const CString path = PathIn((L"full" + std::to_wstring(n++) + L".pst").c_str());
        CString error;
        EXPECT_FALSE(engine.CreateOrOpenPst(path, L"My PST", error, kPstWindow, true, L""));
        EXPECT_EQ(L"The PST file \"" + std::wstring(path) + L"\"" + c.said, std::wstring(error));
        EXPECT_FALSE(engine.HasRootFolder());
        // A file begun on the full disk must not stay behind, or the next try would take it for an
        // existing PST.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path));
    }
    // An existing PST opens whatever the disk's space.
    Standin().SetOption(L"PstDiskSpace", L"1");
    MakePst(PstPath(), L"Kept", L"");
    Standin().SetOption(L"PstDiskSpace", L"0");
    CPstTargetEngine engine;
    CString error;
    EXPECT_TRUE(engine.CreateOrOpenPst(PstPath(), L"Kept", error, kPstWindow, true, L""));
}

// The path is checked before anything else happens. An engine that already holds a PST keeps it,
// as the empty log shows: there is no logoff and no new open.
TEST_F(PstTargetEngineTest, CreateOrOpenPst_EmptyPath_KeepsTheHeldSession)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error = L"unchanged";
    EXPECT_FALSE(engine.CreateOrOpenPst(L"", L"x", error, kPstWindow, true, L""));
    EXPECT_EQ(CString(L"unchanged"), error);
    EXPECT_TRUE(engine.HasSession());
    EXPECT_TRUE(CallLines().empty());
}

// A failed open must end the export. Falling back to the session's default store would put the
// imported mail into a mailbox that nobody chose.
TEST_F(PstTargetEngineTest, CreateOrOpenPst_OpenFails_NeverFallsBackToTheDefaultStore)
{
    Standin().FailMember(L"RDOSession", L"OpenPstFile", L"The file cannot be created.");
    CPstTargetEngine engine;
    CString error;
    EXPECT_FALSE(engine.CreateOrOpenPst(PstPath(), L"My PST", error, kPstWindow, true, L""));
    EXPECT_EQ(CString(L"The file cannot be created."), error);
    EXPECT_FALSE(engine.HasStore());
    EXPECT_FALSE(engine.HasRootFolder());
    EXPECT_FALSE(HasCall(L"Stores.DefaultStore("));
    EXPECT_FALSE(HasCall(L"RDOSession.Stores"));
    // Nothing of the export reaches the session's own default store either.
    error.Empty();
    EXPECT_FALSE(engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_FALSE(engine.ImportEml(WriteEml(L"m.eml", EmlText("M")), error));
    std::wstring fallback = StoreTree(PathIn(L"sessionstore"));
    EXPECT_NE(std::wstring::npos, fallback.find(L"Default Store")) << fallback;
    EXPECT_EQ(std::wstring::npos, fallback.find(L"Inbox")) << fallback;
    EXPECT_EQ(std::wstring::npos, fallback.find(L"* ")) << fallback;
}

TEST_F(PstTargetEngineTest, CreateOrOpenPst_OpenGivesNoStoreAndNoText_FailsWithOwnText)
{
    // No store, and no text caught: returned nothing, failed without exception info, or raised
    // without a description.
    const int modes[] = { STANDIN_FAIL_EMPTY, STANDIN_FAIL_HRESULT, STANDIN_FAIL_RAISE };
    for (int mode : modes) {
        Standin().ClearFailures();
        Standin().ClearCallLog();
        // The empty description leaves the engine with nothing to pass on, so in all three modes
        // it has to supply its own sentence.
        Standin().FailMemberEx(L"RDOSession", L"OpenPstFile", mode, L"", 0, nullptr);
        CPstTargetEngine engine;
        CString error;
        EXPECT_FALSE(engine.CreateOrOpenPst(PathIn(L"none.pst"), L"My PST", error, kPstWindow, true, L""));
        EXPECT_EQ(CString(L"The PST file could not be opened."), error) << mode;
        EXPECT_FALSE(engine.HasRootFolder());
        EXPECT_FALSE(HasCall(L"Stores.DefaultStore("));
    }
}

TEST_F(PstTargetEngineTest, CreateOrOpenPst_NoRoot_RemovesOnlyAFileItCreated)
{
    struct Case { bool existed; };
    const Case cases[] = { { false }, { true } };
    for (const Case& c : cases) {
        // The failures of the round before must go first, because MakePst needs a working root
        // lookup to build the existing file.
        Standin().ClearFailures();
        CString path = PathIn(c.existed ? L"existed.pst" : L"created.pst");
        if (c.existed)
            MakePst(path, L"Existed", L"");
        // Both ways to a root have to fail. With the message root alone missing, the engine takes
        // the top folder and succeeds.
        Standin().FailMember(L"Store", L"MessageRootFolder", L"no message root");
        Standin().FailMember(L"Store", L"RootFolder", L"no top folder");
        Standin().ClearCallLog();
        CPstTargetEngine engine;
        CString error;
        EXPECT_FALSE(engine.CreateOrOpenPst(path, L"My PST", error, kPstWindow, true, L""));
        // The top folder is tried second, so its text replaces that of the message root.
        EXPECT_EQ(CString(L"no top folder"), error);
        // The same failure removes the file the engine created and keeps the one that was there
        // before, which may hold a user's mail.
        EXPECT_EQ(c.existed, FileExists(path)) << c.existed;
        // The created file goes only after the library let go of it.
        EXPECT_EQ(!c.existed, HasCall(L"RDOSession.Logoff()")) << c.existed;
    }
}

TEST_F(PstTargetEngineTest, CreateOrOpenPst_ExistingPasswordProtectedPst_FailsWithTheStoresText)
{
    MakePst(PstPath(), L"Locked", L"Locked Door 7");
    // The engine opens an existing file without the password it was given, as a real store is opened.
    CString error;
    CPstTargetEngine engine;
    EXPECT_FALSE(engine.CreateOrOpenPst(PstPath(), L"Locked", error, kPstWindow, true, L"Locked Door 7"));
    // The text has to name the cause, so it contains the word "password", but it must not repeat
    // the password that was passed in.
    EXPECT_NE(-1, error.Find(L"password")) << CStringA(error).GetString();
    EXPECT_EQ(-1, error.Find(L"Locked Door 7"));
    EXPECT_TRUE(FileExists(PstPath()));
    for (const auto& line : CallLines())
        EXPECT_EQ(std::wstring::npos, line.find(L"Locked Door 7"));
}

TEST_F(PstTargetEngineTest, CreateOrOpenPst_MessageRootFails_TakesTopFolderWithEmptyError)
{
    Standin().FailMember(L"Store", L"MessageRootFolder", L"no message root");
    CPstTargetEngine engine;
    CString error;
    EXPECT_TRUE(engine.CreateOrOpenPst(PstPath(), L"My PST", error, kPstWindow, true, L""));
    // The first lookup failed with a text of its own. It has to be dropped once the top folder is
    // found, so that a success doesn't carry an error.
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(CallsInOrder({ L"Store.MessageRootFolder()", L"Store.RootFolder()" }));
}

// Once the root is held, the call costs nothing, so it can be repeated before other steps without
// new calls to the library.
TEST_F(PstTargetEngineTest, EnsureStoreAndRoot_WithRoot_CallsNothing)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.EnsureStoreAndRoot(error);
    EXPECT_TRUE(CallLines().empty());
}

TEST_F(PstTargetEngineTest, PrepareSourceFolder_NewFolder_ImportsIntoIt)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    // The message class IPM.Note turns into the folder class IPF.Note. The new folder is saved
    // after it is added, and the existing subfolders are counted first to look for a match.
    EXPECT_TRUE(CallsInOrder({ L"Folder.Subfolders()", L"Folders.Count()", L"Folders.Add(\"Inbox\", \"IPF.Note\")",
                               L"Folder.Save()", L"Folder.Subfolders()" }));
    CString first = WriteEml(L"one.eml", EmlText("First"));
    CString second = WriteEml(L"two.eml", EmlText("Second"));
    EXPECT_TRUE(engine.ImportEml(first, error));
    EXPECT_TRUE(engine.ImportEml(second, error));
    EXPECT_EQ(2, MessagesIn(L"Inbox"));
    // ImportEml deletes its source file after a successful import, so a caller must hand over a
    // temporary copy and not the user's original.
    EXPECT_FALSE(FileExists(first));
    EXPECT_FALSE(FileExists(second));
    // Both messages go through one fetch of the folder's items, which the engine keeps for the
    // prepared folder.
    EXPECT_EQ(1, CountCalls(L"Folder.Items()"));
}

TEST_F(PstTargetEngineTest, PrepareSourceFolder_DisplayName_GoesIntoTheRoot)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    ASSERT_TRUE(engine.ImportEml(WriteEml(L"a.eml", EmlText("A")), error));
    // A name equal to the store's display name stands for the root, so no folder "My PST" is made
    // inside the PST of that name.
    engine.PrepareSourceFolder(L"My PST<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    ASSERT_TRUE(engine.ImportEml(WriteEml(L"b.eml", EmlText("B")), error));
    EXPECT_EQ(1, MessagesIn(L""));
    // The comparison with the display name respects case: "my pst" differs from "My PST" and
    // becomes a folder of its own, while the root still holds one message.
    engine.PrepareSourceFolder(L"my pst<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    ASSERT_TRUE(engine.ImportEml(WriteEml(L"c.eml", EmlText("C")), error));
    EXPECT_EQ(1, MessagesIn(L"my pst"));
}

// With no folder name there is nothing to do. The store isn't asked and an error text already
// there stays.
TEST_F(PstTargetEngineTest, PrepareSourceFolder_EmptyNames_TouchesNothing)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error = L"kept";
    engine.PrepareSourceFolder(L"", L"IPM.Note<<MBOXTAG>>", error);
    EXPECT_EQ(CString(L"kept"), error);
    EXPECT_TRUE(CallLines().empty());
}

TEST_F(PstTargetEngineTest, ImportEml_CallOrderPerMessage)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    // The calls of PrepareSourceFolder are cleared away, so the folder and item calls below belong
    // to the import.
    Standin().ClearCallLog();
    ASSERT_TRUE(engine.ImportEml(WriteEml(L"a.eml", EmlText("A")), error));
    // The class is read after the import, because the .eml decides it, and the flag must be set
    // before Save to be stored with the message.
    EXPECT_TRUE(CallsInOrder({ L"Folder.AuxiliaryObject()", L"Folder.Items()", L"Items.Add(\"IPM.NOTE\")",
                               L"Message.Import(", L"Message.MessageClass()", L"Message.NoteFlag=TRUE",
                               L"Message.Save()" }));
    EXPECT_TRUE(HasCall(L"a.eml\", 1024)"));
}

TEST_F(PstTargetEngineTest, ImportEml_NoteFlagFollowsMessageClass)
{
    struct Case { const char* header; bool flagged; };
    // Classes below IPM.Note and a class in lower case also get the flag, so an exact match isn't
    // required. Appointments, contacts and meeting requests are saved without it.
    const Case cases[] = {
        { "", true },
        { "X-StandIn-Message-Class: IPM.Note.Custom\r\n", true },
        { "X-StandIn-Message-Class: ipf.note\r\n", true },
        { "X-StandIn-Message-Class: IPM.Post\r\n", true },
        { "X-StandIn-Message-Class: IPM.Appointment\r\n", false },
        { "X-StandIn-Message-Class: IPM.Contact\r\n", false },
        { "X-StandIn-Message-Class: IPM.Schedule.Meeting.Request\r\n", false },
    };
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    for (const Case& c : cases) {
        Standin().ClearCallLog();
        ASSERT_TRUE(engine.ImportEml(WriteEml(L"m.eml", EmlText("S", c.header)), error));
        EXPECT_EQ(c.flagged, HasCall(L"Message.NoteFlag=TRUE")) << c.header;
    }
}

TEST_F(PstTargetEngineTest, ImportEml_NoCurrentFolder_StillDeletesTheFileAndTellsWhy)
{
    // A text already there says why the folder is missing and stays; otherwise the import gives one.
    struct Case { const wchar_t* before; const wchar_t* after; };
    const Case cases[] = {
        { L"kept", L"kept" },
        { L"", L"There is no target folder to import the message into." },
    };
    CPstTargetEngine engine;
    OpenNewPst(engine);
    for (const Case& c : cases) {
        CString error = c.before;
        CString eml = WriteEml(L"private.eml", EmlText("Private"));
        // The file is deleted even though nothing was imported, so mail content isn't left on the
        // disk. The caller can't try again with the same file.
        EXPECT_FALSE(engine.ImportEml(eml, error));
        EXPECT_FALSE(FileExists(eml));
        EXPECT_EQ(CString(c.after), error);
    }
}

TEST_F(PstTargetEngineTest, PrepareSourceFolder_FolderCannotBeMade_EveryImportFailsWithTheReason)
{
    // args narrows the failure to one call and text is the reason expected in error. A library
    // text is passed on as it is; without one the engine names the folder by its whole path.
    struct Case {
        const wchar_t* names; const wchar_t* kind; const wchar_t* member; int mode; const wchar_t* description;
        const wchar_t* args; const wchar_t* text;
    };
    const Case cases[] = {
        { L"Inbox<<MBOXTAG>>", L"Folders", L"Add", STANDIN_FAIL_RAISE, L"The folder limit is reached.", nullptr,
          L"The folder limit is reached." },
        { L"Inbox<<MBOXTAG>>", L"Folders", L"Add", STANDIN_FAIL_EMPTY, L"", nullptr,
          L"The folder \"Inbox\" could not be made in the PST store." },
        { L"Inbox<<MBOXTAG>>", L"Folders", L"Add", STANDIN_FAIL_HRESULT, L"", nullptr,
          L"The folder \"Inbox\" could not be made in the PST store." },
        { L"Inbox<<MBOXTAG>>", L"Folder", L"Subfolders", STANDIN_FAIL_RAISE, L"The store is damaged.", nullptr,
          L"The store is damaged." },
        { L"A<<MBOXTAG>>B<<MBOXTAG>>", L"Folders", L"Add", STANDIN_FAIL_EMPTY, L"", L"\"B\"",
          L"The folder \"A\\B\" could not be made in the PST store." },
    };
    for (const Case& c : cases) {
        Standin().ClearFailures();
        CPstTargetEngine engine;
        CString error;
        ASSERT_TRUE(engine.CreateOrOpenPst(PathIn(L"fail.pst"), L"Fail", error, kPstWindow, true, L""));
        // The failure is set after the PST is open, so that it hits the folder step and not the
        // opening.
        Standin().FailMemberEx(c.kind, c.member, c.mode, c.description, 0, c.args);
        EXPECT_FALSE(engine.PrepareSourceFolder(c.names, L"IPM.Note<<MBOXTAG>>", error)) << CStringA(c.text).GetString();
        EXPECT_EQ(CString(c.text), error);
        // After a failed preparation there is no current folder, so the imports are refused one
        // after the other instead of landing in some other folder. Each file is deleted, and the
        // first reason survives because an import keeps a text that is already there.
        for (int i = 0; i < 3; ++i) {
            CString eml = WriteEml(L"m.eml", EmlText("M"));
            EXPECT_FALSE(engine.ImportEml(eml, error));
            EXPECT_FALSE(FileExists(eml));
        }
        EXPECT_EQ(CString(c.text), error);
    }
}

TEST_F(PstTargetEngineTest, PrepareSourceFolder_ExistingOrNewFolder_AnswersTrue)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    EXPECT_TRUE(engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error));
    // The second spelling differs in case and must also be answered with true. The third name is
    // the store's own and means the root, which counts as a success too.
    EXPECT_TRUE(engine.PrepareSourceFolder(L"inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error));
    EXPECT_TRUE(engine.PrepareSourceFolder(L"My PST<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error));
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(PstTargetEngineTest, ImportEml_ImportFails_DeletesFileAndSavesNothing)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    Standin().FailMember(L"Message", L"Import", L"The file is not a message.");
    CString eml = WriteEml(L"bad.eml", EmlText("Bad"));
    EXPECT_FALSE(engine.ImportEml(eml, error));
    EXPECT_EQ(CString(L"The file is not a message."), error);
    EXPECT_FALSE(FileExists(eml));
    EXPECT_FALSE(HasCall(L"Message.Save()"));
    // Inbox exists from the preparation, so 0 and not -1 is expected: the message that was created
    // but not filled must not be saved.
    EXPECT_EQ(0, MessagesIn(L"Inbox"));
}

TEST_F(PstTargetEngineTest, ImportEml_FailingStepsBeforeTheSave)
{
    // described: the failure carries the text; otherwise the import gives a text of its own.
    struct Case { const wchar_t* kind; const wchar_t* member; int mode; bool described; const wchar_t* text; bool saved; };
    const Case cases[] = {
        { L"Folder", L"AuxiliaryObject", STANDIN_FAIL_RAISE, true, L"no aux", true },
        { L"Message", L"MessageClass", STANDIN_FAIL_RAISE, true, L"no class", true },
        { L"Message", L"NoteFlag", STANDIN_FAIL_RAISE, true, L"no flag", true },
        { L"Items", L"Add", STANDIN_FAIL_RAISE, true, L"no add", false },
        { L"Items", L"Add", STANDIN_FAIL_EMPTY, false, L"No message could be created in the target folder.", false },
        { L"Items", L"Add", STANDIN_FAIL_HRESULT, false, L"No message could be created in the target folder.", false },
        { L"Items", L"Add", STANDIN_FAIL_RAISE, false, L"No message could be created in the target folder.", false },
        { L"Message", L"Import", STANDIN_FAIL_RAISE, false, L"The message could not be imported.", false },
    };
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    int inInbox = 0;
    for (const Case& c : cases) {
        Standin().ClearFailures();
        Standin().FailMemberEx(c.kind, c.member, c.mode, c.described ? c.text : L"", 0, nullptr);
        Standin().ClearCallLog();
        CString eml = WriteEml(L"step.eml", EmlText("Step"));
        // Each round starts with an empty text, so what is checked afterwards was written by that
        // import.
        CString text;
        EXPECT_EQ(c.saved, engine.ImportEml(eml, text)) << CStringA(c.member).GetString();
        EXPECT_EQ(CString(c.text), text) << CStringA(c.member).GetString();
        EXPECT_FALSE(FileExists(eml));
        EXPECT_EQ(c.saved, HasCall(L"Message.Save()"));
        // Three of the eight cases save a message, so the count is 3 after the loop and the last
        // check expects 3 + 1 = 4.
        inInbox += c.saved ? 1 : 0;
    }
    // An unreadable class counts as empty and still gets the flag.
    Standin().ClearFailures();
    Standin().FailMember(L"Message", L"MessageClass", L"no class");
    Standin().ClearCallLog();
    ASSERT_TRUE(engine.ImportEml(WriteEml(L"flag.eml", EmlText("Flag")), error));
    EXPECT_TRUE(CallsInOrder({ L"Message.MessageClass()", L"Message.NoteFlag=TRUE", L"Message.Save()" }));
    EXPECT_EQ(inInbox + 1, MessagesIn(L"Inbox"));
}

TEST_F(PstTargetEngineTest, ImportEml_NoItemsOrNoSave_FailsWithOwnTextWhenTheLibraryGaveNone)
{
    struct Case { const wchar_t* kind; const wchar_t* member; int mode; const wchar_t* text; };
    const Case cases[] = {
        { L"Folder", L"Items", STANDIN_FAIL_EMPTY, L"The items of the target folder could not be read." },
        { L"Folder", L"Items", STANDIN_FAIL_HRESULT, L"The items of the target folder could not be read." },
        { L"Message", L"Save", STANDIN_FAIL_HRESULT, L"The message could not be saved." },
    };
    for (const Case& c : cases) {
        Standin().ClearFailures();
        // A new engine per case is needed because an engine keeps the folder's items once fetched,
        // and a failing Items call would then not be reached.
        CPstTargetEngine engine;
        CString error;
        ASSERT_TRUE(engine.CreateOrOpenPst(PstPath(), L"My PST", error, kPstWindow, true, L""));
        ASSERT_TRUE(engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error));
        // Set after the preparation, so the folder is in place and the import itself meets the
        // failure. The empty description makes the engine use its own text.
        Standin().FailMemberEx(c.kind, c.member, c.mode, L"", 0, nullptr);
        EXPECT_FALSE(engine.ImportEml(WriteEml(L"m.eml", EmlText("M")), error));
        EXPECT_EQ(CString(c.text), error);
    }
}

TEST_F(PstTargetEngineTest, ImportEml_SaveFails_ReportsFalseWithText)
{
    CPstTargetEngine engine;
    OpenNewPst(engine);
    CString error;
    engine.PrepareSourceFolder(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>", error);
    Standin().FailMember(L"Message", L"Save", L"The store is full.");
    CString eml = WriteEml(L"m.eml", EmlText("M"));
    EXPECT_FALSE(engine.ImportEml(eml, error));
    EXPECT_EQ(CString(L"The store is full."), error);
    // The source file goes even when the save fails, so a message that could not be stored has to
    // be written again by the caller before another try.
    EXPECT_FALSE(FileExists(eml));
}

// Logging off without a session does nothing, so it may be called twice or before any open.
TEST_F(PstTargetEngineTest, Logoff_WithoutSession_CallsNothingAndRepeats)
{
    CPstTargetEngine engine;
    engine.Logoff();
    engine.Logoff();
    EXPECT_TRUE(CallLines().empty());
    EXPECT_FALSE(engine.HasSession());
}

TEST_F(PstTargetEngineTest, Destruction_ReleasesEveryObject)
{
    // The count is taken before the engine exists and again after the inner block has destroyed
    // it. A reference that isn't released would leave the second number higher.
    int before = Standin().ObjectCount();
    {
        CPstTargetEngine engine;
        OpenNewPst(engine);
        CString error;
        // Two nested folders with an empty class list, then an import, make the engine hold a
        // session, a store, folders and items at once, so their release is tested together.
        engine.PrepareSourceFolder(L"A<<MBOXTAG>>B<<MBOXTAG>>", L"", error);
        engine.ImportEml(WriteEml(L"m.eml", EmlText("M")), error);
    }
    EXPECT_EQ(before, Standin().ObjectCount());
    // The test doesn't call Logoff itself, so the entry comes from the destructor.
    EXPECT_TRUE(HasCall(L"RDOSession.Logoff()"));
}

TEST_F(PstTargetEngineTest, ReadOutlookMajorVersion_ReadsTheNumberBeforeTheFirstPoint)
{
    struct Case { const wchar_t* version; int major; };
    // The point is required: "12" gives 0 and "11.0" gives 11. Leading spaces are skipped and
    // reading stops at the first character that isn't a digit, so "15a.0" gives 15 and "x1.0"
    // gives 0. Since 0 is below 11, an unreadable version leads to the older file format.
    const Case cases[] = {
        { L"16.0.0.4266", 16 }, { L"11.0", 11 }, { L"12", 0 }, { L".5", 0 }, { L"", 0 },
        { L" 14.0", 14 }, { L"x1.0", 0 }, { L"15a.0", 15 },
    };
    for (const Case& c : cases) {
        Standin().SetOutlookVersion(c.version);
        CPstTargetEngine engine;
        CString error;
        // The version comes from the session, so a store is opened first. The same path can serve
        // each round because OpenTempStore replaces a leftover file.
        engine.OpenTempStore(PathIn(L"version.pst"), error);
        EXPECT_EQ(c.major, engine.ReadOutlookMajorVersion()) << CStringA(c.version).GetString();
    }
    Standin().SetOutlookVersion(nullptr);
}

} // namespace
