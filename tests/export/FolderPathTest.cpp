// Folder path creation: lookup of existing levels, creation of new ones, folder classes.
#include "ExportTestSupport.h"
#include "export/FolderPath.h"
#include "export/PstTargetEngine.h"

using namespace exporttest;

namespace {

// Each test sends a tagged path through PrepareSourceFolder and then imports one message, so the
// directory that gains a message file shows where the walk ended. Names and classes are parallel
// lists in which <<MBOXTAG>> closes each entry.
class FolderPathTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        CString error;
        ASSERT_TRUE(m_engine.CreateOrOpenPst(PathIn(L"paths.pst"), L"Paths", error, 0, true, L""));
    }

    // The folder directory below the message root ("" when missing).
    std::wstring Dir(const std::wstring& path)
    {
        // The buffer starts zeroed and the result of FolderDir is not checked, so a folder that is
        // not found reads as "".
        wchar_t dir[MAX_PATH] = {};
        // An empty path means the message root itself; "People/Meetings" becomes "Top of Personal
        // Folders/People/Meetings".
        std::wstring full = L"Top of Personal Folders" + (path.empty() ? std::wstring() : L"/" + path);
        Standin().FolderDir(PathIn(L"paths.pst"), full.c_str(), dir, MAX_PATH);
        return dir;
    }

    std::wstring ClassOf(const std::wstring& path)
    {
        wchar_t text[128] = {};
        GetPrivateProfileStringW(L"Folder", L"Class", L"", text, 128, (Dir(path) + L"\\folder.ini").c_str());
        return text;
    }

    void AddFolder(const std::wstring& parent, const wchar_t* name, const wchar_t* cls)
    {
        wchar_t out[MAX_PATH] = {};
        ASSERT_EQ(1, Standin().AddFolder(Dir(parent).c_str(), name, cls, out, MAX_PATH));
    }

    // Prepares the path and imports one message; true when it was saved.
    bool PrepareAndImport(const wchar_t* names, const wchar_t* classes)
    {
        CString error;
        // The result is dropped on purpose of the check: a walk that reached no folder has to show
        // up as a failed import.
        m_engine.PrepareSourceFolder(names, classes, error);
        return m_engine.ImportEml(WriteEml(L"m.eml", EmlText("M")), error);
    }

    // -1 keeps a missing folder apart from an existing one that holds 0 messages.
    static int CountIn(const std::wstring& dir) { return dir.empty() ? -1 : SavedMessageCount(dir); }

    CPstTargetEngine m_engine;
};

// Classes go to levels by position, and both the IPM and the IPF spelling end up as an IPF class.
TEST_F(FolderPathTest, NewLevels_AreCreatedWithMappedClasses)
{
    ASSERT_TRUE(PrepareAndImport(L"People<<MBOXTAG>>Meetings<<MBOXTAG>>",
                                 L"IPM.Contact<<MBOXTAG>>IPF.Appointment<<MBOXTAG>>"));
    EXPECT_EQ(L"IPF.Contact", ClassOf(L"People"));
    EXPECT_EQ(L"IPF.Appointment", ClassOf(L"People/Meetings"));
    EXPECT_EQ(1, CountIn(Dir(L"People/Meetings")));
}

// Two levels but one class: A takes the mapped task class, and B, which has no entry, falls back
// to IPF.Note.
TEST_F(FolderPathTest, ShortClassPath_GivesNoteClassToTheRest)
{
    ASSERT_TRUE(PrepareAndImport(L"A<<MBOXTAG>>B<<MBOXTAG>>", L"IPM.Task<<MBOXTAG>>"));
    EXPECT_EQ(L"IPF.Task", ClassOf(L"A"));
    EXPECT_EQ(L"IPF.Note", ClassOf(L"A/B"));
}

// A found level keeps its own class: the path asks for IPM.Note, yet Inbox stays IPF.Contact.
TEST_F(FolderPathTest, ExistingLevel_IsFoundWithoutRegardToCase)
{
    AddFolder(L"", L"Inbox", L"IPF.Contact");
    Standin().ClearCallLog();
    ASSERT_TRUE(PrepareAndImport(L"INBOX<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>"));
    EXPECT_FALSE(HasCall(L"Folders.Add("));
    EXPECT_TRUE(CallsInOrder({ L"Folders.Count()", L"Folders.Item(", L"Folders.First()", L"Folder.Name()",
                               L"Folder.Subfolders()" }));
    EXPECT_EQ(1, CountIn(Dir(L"Inbox")));
    EXPECT_EQ(L"IPF.Contact", ClassOf(L"Inbox"));
}

// Trailing blanks do not count in the comparison, so "Inbox" and "inbox " both reach the stored
// "Inbox " and each leaves a message there.
TEST_F(FolderPathTest, ExistingLevelWithTrailingBlank_IsFoundAndUsed)
{
    AddFolder(L"", L"Inbox ", L"IPF.Note");
    Standin().ClearCallLog();
    ASSERT_TRUE(PrepareAndImport(L"Inbox<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>"));
    ASSERT_TRUE(PrepareAndImport(L"inbox <<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>"));
    EXPECT_FALSE(HasCall(L"Folders.Add("));
    EXPECT_EQ(2, CountIn(Dir(L"Inbox ")));
}

// Leading blanks are cut but the trailing one stays: "  Sent " is added as "Sent ". The later
// "Sent" finds that folder, which keeps the number of adds at one.
TEST_F(FolderPathTest, NewLevelWithTrailingBlank_KeepsTheBlankInItsName)
{
    ASSERT_TRUE(PrepareAndImport(L"  Sent <<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>"));
    EXPECT_TRUE(HasCall(L"Folders.Add(\"Sent \", \"IPF.Note\")"));
    ASSERT_TRUE(PrepareAndImport(L"Sent<<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>"));
    EXPECT_EQ(1, CountCalls(L"Folders.Add("));
}

TEST_F(FolderPathTest, BlankLevel_IsLookedForAndCreatedAsUnknown)
{
    ASSERT_TRUE(PrepareAndImport(L"   <<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>"));
    ASSERT_TRUE(PrepareAndImport(L" <<MBOXTAG>>", L"IPM.Note<<MBOXTAG>>"));
    EXPECT_EQ(1, CountCalls(L"Folders.Add(\"Unknown\", \"IPF.Note\")"));
    EXPECT_EQ(2, CountIn(Dir(L"Unknown")));
}

// The empty second entry ends the walk with A as the current folder, so B appears neither below A
// nor below the root.
TEST_F(FolderPathTest, EmptyLevel_StopsTheWalkAtTheLastLevelReached)
{
    ASSERT_TRUE(PrepareAndImport(L"A<<MBOXTAG>><<MBOXTAG>>B<<MBOXTAG>>", L""));
    EXPECT_EQ(1, CountIn(Dir(L"A")));
    EXPECT_TRUE(Dir(L"A/B").empty());
    EXPECT_TRUE(Dir(L"B").empty());
}

// A level counts only when a separator closes it, so this path has the single level A.
TEST_F(FolderPathTest, TextAfterTheLastSeparator_IsIgnored)
{
    ASSERT_TRUE(PrepareAndImport(L"A<<MBOXTAG>>B", L"IPM.Note<<MBOXTAG>>"));
    EXPECT_EQ(1, CountIn(Dir(L"A")));
    EXPECT_TRUE(Dir(L"A/B").empty());
}

TEST_F(FolderPathTest, PathWithoutSeparator_WalksNoLevel)
{
    EXPECT_FALSE(PrepareAndImport(L"Inbox", L"IPM.Note"));
    EXPECT_FALSE(HasCall(L"Folders.Add("));
}

// The add of A fails and B is not tried, hence one add in the log. The import must fail too, or
// the message would land in a wrong folder.
TEST_F(FolderPathTest, FailedAdd_LeavesNoCurrentFolder)
{
    Standin().FailMember(L"Folders", L"Add", L"The folder cannot be created.");
    EXPECT_FALSE(PrepareAndImport(L"A<<MBOXTAG>>B<<MBOXTAG>>", L""));
    EXPECT_EQ(1, CountCalls(L"Folders.Add("));
    EXPECT_TRUE(Dir(L"A").empty());
}

// The whole class is compared, without regard to case: "ipf.journal" maps to IPF.Journal, while
// "IPM.Contact.Custom" is no match for IPM.Contact and becomes IPF.Note.
TEST_F(FolderPathTest, MapFolderClass_MapsKnownClassesAndDefaultsToNote)
{
    struct Case { const wchar_t* in; const wchar_t* out; };
    const Case cases[] = {
        { L"IPM.Activity", L"IPF.Journal" }, { L"ipf.journal", L"IPF.Journal" },
        { L"IPM.StickyNote", L"IPF.StickyNote" }, { L"IPM.Contact", L"IPF.Contact" },
        { L"IPF.Appointment", L"IPF.Appointment" }, { L"IPM.Task", L"IPF.Task" },
        { L"IPM.Note", L"IPF.Note" }, { L"IPM.Contact.Custom", L"IPF.Note" }, { L"", L"IPF.Note" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.out), MapFolderClass(c.in)) << CStringA(c.in).GetString();
}

} // namespace
