// The export job with the .EML and .MSG targets: file names and folders, filters, counts and stopping.
#include "framework/Pch.h"
#include "tests/TestSupport.h"
#include "mailbox/FileSystemUtils.h"
#include "tests/app/ExportJobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

using namespace apptest;
using exporttest::FileExists;
using exporttest::ReadFileBytes;

namespace {

// A subject of count copies of one character, as one UTF-8 encoded word.
std::string EncodedWordSubject(const wchar_t* character, int count)
{
    std::wstring text;
    // The character comes as a string because one outside the basic plane, such as U+20000, takes
    // two wchar_t units. The loop therefore adds count characters, not count units.
    for (int i = 0; i < count; ++i)
        text += character;
    // The first call has no buffer and only returns the size. The length is passed explicitly, so
    // no terminating zero is counted and none ends up in the encoded text.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &utf8[0], size, nullptr, nullptr);
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Base64 turns each three bytes into four letters. One u-umlaut is the two bytes C3 BC: the
    // missing third byte counts as zero bits and its letter becomes '=', giving "w7w=".
    for (size_t i = 0; i < utf8.size(); i += 3) {
        unsigned value = static_cast<unsigned char>(utf8[i]) << 16;
        if (i + 1 < utf8.size())
            value |= static_cast<unsigned char>(utf8[i + 1]) << 8;
        if (i + 2 < utf8.size())
            value |= static_cast<unsigned char>(utf8[i + 2]);
        encoded += kAlphabet[(value >> 18) & 63];
        encoded += kAlphabet[(value >> 12) & 63];
        encoded += i + 1 < utf8.size() ? kAlphabet[(value >> 6) & 63] : '=';
        encoded += i + 2 < utf8.size() ? kAlphabet[value & 63] : '=';
    }
    return "=?UTF-8?B?" + encoded + "?=";
}

// Counts bytes instead of wchar_t units, because a name limit may apply to the UTF-8 form: 83
// characters of three bytes are 83 units but 249 bytes. Empty text gives 0.
int Utf8Bytes(const std::wstring& text)
{
    return ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
}

// One filter criterion turned on with one keyword, or none.
struct FilterSetting {
    // The field says which of the three keyword lists ApplyFilter fills. With None the other two
    // members are not read, so the keyword may be null there.
    enum Field { None, Subject, From, To } field;
    // 1 keeps the messages that match the keyword, 0 keeps those that do not.
    BYTE include;
    const wchar_t* keyword;
};

// Switches one criterion on and adds its keyword to the list already there. Nothing is cleared
// first, so the criteria should come from a new job; otherwise earlier keywords would take part as
// well.
void ApplyFilter(CExportFilterCriteria& criteria, const FilterSetting& setting)
{
    switch (setting.field) {
    case FilterSetting::None: return;
    case FilterSetting::Subject:
        criteria.m_bSubjectActive = 1;
        criteria.m_bSubjectInclude = setting.include;
        criteria.m_listSubject.AddTail(setting.keyword);
        return;
    case FilterSetting::From:
        criteria.m_bFromActive = 1;
        criteria.m_bFromInclude = setting.include;
        criteria.m_listFrom.AddTail(setting.keyword);
        return;
    case FilterSetting::To:
        criteria.m_bToActive = 1;
        criteria.m_bToInclude = setting.include;
        criteria.m_listTo.AddTail(setting.keyword);
        return;
    }
}

} // namespace

namespace {

// Fixture for jobs that write one file per message. A test sets the target on the job, wraps the
// job in a JobWindow, runs it with RunJob, and then compares the counters with a listing of the
// folder. UseFileTarget suits tests that use the one folder "out", and RunIntoNewFolder suits
// tables of cases whose files must not mix.
class ExportFileTargetTest : public ExportJobTest {
protected:
    // Only builds the path. The folder exists once UseFileTarget has been called.
    CString Target() { return PathIn(L"out"); }

    // Runs the job into a new folder "out<n>" of the scratch folder and returns that folder.
    CString RunIntoNewFolder(CExportJob& job, JobWindow& window, int n)
    {
        // The caller sets the target id and filter beforehand and passes a different n for each
        // run in a test. A repeated n would list the files of the earlier run too and give the new
        // ones numbered names.
        CString folder;
        folder.Format(L"%s\\out%d", static_cast<LPCWSTR>(Dir()), n);
        ::CreateDirectoryW(folder, nullptr);
        job.fileTarget.targetFolder = folder;
        RunJob(job, window);
        return folder;
    }

    // The result of creating the folder is ignored on purpose: tests with two passes call this
    // again while the folder and its files are still there, and the second job must then write
    // beside them.
    void UseFileTarget(CExportJob& job, int targetId)
    {
        ::CreateDirectoryW(Target(), nullptr);
        job.targetId = targetId;
        job.fileTarget.targetFolder = Target();
    }
};

// Checks names and contents together. A blank subject gets the fallback name, repeated subjects
// get numbers in message order, and the bytes of each file are compared with the part of the
// mailbox it came from.
TEST_F(ExportFileTargetTest, EmlFilesHoldTheMessageBytesUnderTheirSubjects)
{
    AddMailbox(L"inbox.mbox", L"Inbox", { { "Hello" }, { "Hello" }, { "  " }, { "Hello" } });
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(4, job.readCount);
    EXPECT_EQ(4, job.exportedCount);
    EXPECT_EQ(0, job.failedCount);
    // The listing is sorted by character code, and a space comes before a dot, so the numbered
    // names stand before "Hello.eml" although they were written after it.
    EXPECT_EQ((std::vector<std::wstring>{ L"Hello (1).eml", L"Hello (2).eml", L"Hello.eml", L"UnKnownSubject.eml" }),
              Listing(Target()));
    // An assertion that ends the test, because the ranges are indexed below.
    ASSERT_EQ(4u, window.ranges.size());
    const std::string& text = m_texts[0];
    // A range holds the start offset and the offset just past the end, both into the mailbox text.
    // The slice gets CR LF line ends before comparing, since that is how the .eml files are
    // written whatever the mailbox uses.
    const auto slice = [&text](std::pair<LONGLONG, LONGLONG> r) {
        return lxtest::WithCrLf(text.substr(static_cast<size_t>(r.first), static_cast<size_t>(r.second - r.first)));
    };
    EXPECT_EQ(slice(window.ranges[0]), ReadFileBytes(Target() + L"\\Hello.eml"));
    EXPECT_EQ(slice(window.ranges[1]), ReadFileBytes(Target() + L"\\Hello (1).eml"));
    EXPECT_EQ(slice(window.ranges[2]), ReadFileBytes(Target() + L"\\UnKnownSubject.eml"));
    EXPECT_EQ(L"Process 4 of 4 Item", std::wstring(job.ProgressText()));
    job.SetRunState(kRunStateRun);
    EXPECT_EQ(L"Process completed successfully.", std::wstring(job.OutcomeText()));
}

// Runs the job on a folder of single-message files instead of one mailbox file. The names come
// from the subjects, and what surrounds the message in an .emlx file must not reach the .eml file.
TEST_F(ExportFileTargetTest, AppleMailFolderWritesEachEmlxMessage)
{
    AddAppleMailFolder(lxtest::DataPath("mailbox/emlx-folder").c_str());
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(3, job.readCount);
    EXPECT_EQ(3, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{ L"first.eml", L"partial.eml", L"second.eml" }), Listing(Target()));
    const std::string first = ReadFileBytes(Target() + L"\\first.eml");
    // Looking for the CR LF as well checks that the line ends were converted, not only that the
    // header is there.
    EXPECT_NE(std::string::npos, first.find("Subject: first\r\n"));
    EXPECT_EQ(std::string::npos, first.find("<?xml")) << "the .emlx trailer was copied";
}

namespace {

// The day folder ("Ddd, DD Mon YYYY") of a message whose date, given for UTC as the lists show it, is read in the
// machine's zone.
std::wstring DayFolderOf(const wchar_t* utcText)
{
    // The list shows "Tue,01 Jun 2021 10:00:00" without a space after the comma. The first four
    // characters, a space and the next eleven make "Tue, 01 Jun 2021", and the time is dropped.
    const std::wstring shown = lxtest::LocalDateText(utcText);
    return shown.substr(0, 4) + L" " + shown.substr(4, 11);
}

} // namespace

// With both options on, a file goes to target, mailbox name, day, subject. Two mailboxes of one
// name get separate folders, an empty date goes to "UnknownDate", and a date text that cannot be
// read becomes the folder name itself.
TEST_F(ExportFileTargetTest, HierarchyByFolderNameAndDate)
{
    AddMailbox(L"a.mbox", L"Box", { { "One" }, { "Two", "x@example.com", "y@example.com", "" } });
    AddMailbox(L"b.mbox", L"Box", { { "Three", "x@example.com", "y@example.com", "not a date" } });
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    job.fileTarget.hierarchyByFolderName = TRUE;
    job.fileTarget.hierarchyByDate = TRUE;
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(3, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{ L"Box (1)\\", L"Box\\" }), Listing(Target()));
    // The fixture's messages are dated Tue, 1 Jun 2021 10:00:00 +0000.
    const std::wstring day = DayFolderOf(L"Tue,01 Jun 2021 10:00:00");
    std::vector<std::wstring> dayFolders = {day + L"\\", L"UnknownDate\\"};
    // The order depends on the machine's zone. 10:00 UTC on that Tuesday is already Wednesday at
    // UTC+14, and "Wed," sorts after "UnknownDate" while "Mon," and "Tue," sort before it.
    std::sort(dayFolders.begin(), dayFolders.end());
    EXPECT_EQ(dayFolders, Listing(Target() + L"\\Box"));
    EXPECT_TRUE(FileExists(Target() + L"\\Box\\" + day.c_str() + L"\\One.eml"));
    EXPECT_TRUE(FileExists(Target() + L"\\Box\\UnknownDate\\Two.eml"));
    EXPECT_TRUE(FileExists(Target() + L"\\Box (1)\\not a date\\Three.eml"));
}

// The direction controls must disappear from a name without taking the letters around them along.
// The second subject has one before "note", one before the "s" and one at the end, and must come
// out as "notes".
TEST_F(ExportFileTargetTest, BidirectionalControlsAreLeftOutOfFileAndFolderNames)
{
    // "invoice" U+202E "fdp.exe" would show as "invoiceexe.pdf": encoded, as raw UTF-8, and in the mailbox's name.
    AddMailbox(L"bidi.mbox", L"Mail\u202Ebox",
               {{"=?UTF-8?B?aW52b2ljZeKArmZkcC5leGU=?="}, {"\xE2\x80\x8Fnote\xE2\x81\xA6s\xD8\x9C"}});
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    job.fileTarget.hierarchyByFolderName = TRUE;
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(2, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{L"Mailbox\\"}), Listing(Target()));
    // The extension is added after the cleaning, so the first name shows its real end, ".exe.eml",
    // in reading order.
    EXPECT_EQ((std::vector<std::wstring>{L"invoicefdp.exe.eml", L"notes.eml"}), Listing(Target() + L"\\Mailbox"));
}

// The first date is 1 January 10000, 22:59:59 in UTC, and still that day at UTC-12, so it cannot
// be shown as a local date. Its header text then names the folder, without the colons that a file
// name cannot hold.
TEST_F(ExportFileTargetTest, DateThatTheZoneMovesPastTheLastDayGoesWhereUnreadableDatesGo)
{
    // Past 31 December 9999 in every machine zone; the other is a day before it in every zone.
    AddMailbox(L"a.mbox", L"Box",
               {{"Late", "x@example.com", "y@example.com", "Fri, 31 Dec 9999 23:59:59 -2300"},
                {"Last", "x@example.com", "y@example.com", "Thu, 30 Dec 9999 12:00:00 +0000"}});
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    job.fileTarget.hierarchyByDate = TRUE;
    JobWindow window(job);
    RunJob(job, window);

    // Computed for the machine's zone: noon UTC on the 30th is already Friday the 31st at UTC+14,
    // which is still a date that can be represented.
    const std::wstring day = DayFolderOf(L"Thu,30 Dec 9999 12:00:00");
    EXPECT_EQ(2, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{L"Fri, 31 Dec 9999 235959 -2300\\", day + L"\\"}), Listing(Target()));
    EXPECT_TRUE(FileExists(Target() + L"\\Fri, 31 Dec 9999 235959 -2300\\Late.eml"));
    EXPECT_TRUE(FileExists(Target() + L"\\" + day.c_str() + L"\\Last.eml"));
}

// Subjects with path parts, a device name, forbidden characters and too many letters must each
// still give one file directly in the target folder.
TEST_F(ExportFileTargetTest, HostileSubjectsStayInsideTheTargetFolder)
{
    const std::string longSubject(300, 'x');
    AddMailbox(L"hostile.mbox", L"Hostile",
               { { "..\\..\\escape" }, { "../up" }, { "CON" }, { "a/b:c*d?" }, { "***" }, { longSubject } });
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(6, job.exportedCount);
    const std::vector<std::wstring> names = Listing(Target());
    // Six names for six messages show that no two subjects were written over each other after
    // cleaning.
    ASSERT_EQ(6u, names.size());
    for (const std::wstring& name : names) {
        EXPECT_EQ(std::wstring::npos, name.find(L'\\')) << "a folder was made: " << std::string(name.begin(), name.end());
        EXPECT_NE(L"CON.eml", name);
        // The 1 stands for the backslash between folder and name. The result must be below
        // MAX_PATH, not equal to it, because MAX_PATH includes the terminating zero.
        EXPECT_LT(Target().GetLength() + 1 + static_cast<int>(name.size()), MAX_PATH);
    }
    EXPECT_TRUE(FileExists(Target() + L"\\Unknown.eml"));
    // Listing the parent folder shows that the ".." subjects wrote nothing beside the target: only
    // the mailbox file and the target folder are there.
    EXPECT_EQ((std::vector<std::wstring>{ L"hostile.mbox", L"out\\" }), Listing(Dir()));
}

// Each case runs a new job over the same three messages. The keyword "report" also finds "REPORT",
// so including it gives 2 files and excluding it gives 1.
TEST_F(ExportFileTargetTest, FiltersDecideWhatIsWrittenAndEveryMessageIsCounted)
{
    struct Case {
        const char* name;
        FilterSetting filter;
        // The number of the three messages that pass the filter, which is also the number of files
        // expected in the case's own folder.
        int exported;
    };
    const Case cases[] = {
        {"no filter", {FilterSetting::None, 0, nullptr}, 3},
        {"subject include", {FilterSetting::Subject, 1, L"report"}, 2},
        {"subject exclude", {FilterSetting::Subject, 0, L"report"}, 1},
        {"from include", {FilterSetting::From, 1, L"carol"}, 1},
        {"to exclude", {FilterSetting::To, 0, L"dave"}, 2},
        // A named sender passes Exclude when its name holds no keyword; a named recipient is matched by its name.
        {"from exclude by address", {FilterSetting::From, 0, L"carol@example.com"}, 3},
        {"from exclude by name", {FilterSetting::From, 0, L"carol"}, 2},
        {"to include by address", {FilterSetting::To, 1, L"dave@example.com"}, 0},
        {"to include by name", {FilterSetting::To, 1, L"dave"}, 1},
    };
    AddMailbox(L"filter.mbox", L"Filter",
               { { "Weekly report" },
                 { "Monthly REPORT", "Carol <carol@example.com>" },
                 { "Lunch", "Ann <ann@example.com>", "Dave <dave@example.com>" } });
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExportJob job;
        job.targetId = kTargetEml;
        ApplyFilter(job.criteria, c.filter);
        JobWindow window(job);
        const CString folder = RunIntoNewFolder(job, window, ++n);
        EXPECT_EQ(3, job.readCount);
        EXPECT_EQ(c.exported, job.exportedCount);
        // A message ends in exactly one of the three counters. Excluding "dave", for example,
        // gives 3 read = 2 exported + 1 filtered + 0 failed. A message counted twice or left out
        // breaks this sum.
        EXPECT_EQ(job.readCount, job.exportedCount + job.filteredCount + job.failedCount);
        EXPECT_EQ(0, job.failedCount);
        EXPECT_EQ(static_cast<size_t>(c.exported), Listing(folder).size());
    }
}

// Decoding is for names and filter only. Two encoded words side by side, in different encodings,
// must give the one name "Café noir", while the .eml file keeps the encoded header as it was.
TEST_F(ExportFileTargetTest, EncodedSubjectsAndSendersAreDecodedForNamesAndFilterButTheBytesStay)
{
    CPstTargetEngine tempStore;
    CString error;
    ASSERT_TRUE(tempStore.OpenTempStore(PathIn(L"temp.pst"), error));
    AddMailbox(
        L"encoded.mbox", L"Encoded",
        {{"=?UTF-8?Q?Caf=C3=A9?= =?UTF-8?B?IG5vaXI=?=", "=?ISO-8859-1?Q?Andr=E9?= <andre@example.com>"}, {"Plain"}});
    struct Case {
        const char* name;
        int targetId;
        FilterSetting filter;
        std::vector<std::wstring> files;
    };
    const Case cases[] = {
        {"eml names", kTargetEml, {FilterSetting::None, 0, nullptr}, {L"Caf\u00e9 noir.eml", L"Plain.eml"}},
        {"msg names", kTargetMsg, {FilterSetting::None, 0, nullptr}, {L"Caf\u00e9 noir.msg", L"Plain.msg"}},
        {"subject filter", kTargetEml, {FilterSetting::Subject, 1, L"caf\u00e9"}, {L"Caf\u00e9 noir.eml"}},
        {"sender filter", kTargetEml, {FilterSetting::From, 1, L"andr\u00e9"}, {L"Caf\u00e9 noir.eml"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The jobs hold a pointer to the one store, so it is declared before them and outlives
        // them. The .msg case needs it to convert its messages.
        CExportJob job(&tempStore);
        job.targetId = c.targetId;
        ApplyFilter(job.criteria, c.filter);
        JobWindow window(job);
        const CString folder = RunIntoNewFolder(job, window, ++n);
        EXPECT_EQ(c.files, Listing(folder));
        // Only an .eml file can be compared byte by byte with the mailbox, as a .msg file is a
        // conversion. Each .eml case lets the first message through, so its file and its range
        // exist.
        if (c.targetId == kTargetEml) {
            const std::string& text = m_texts[0];
            const auto first = window.ranges[0];
            EXPECT_EQ(lxtest::WithCrLf(text.substr(static_cast<size_t>(first.first),
                                                   static_cast<size_t>(first.second - first.first))),
                      ReadFileBytes(folder + L"\\Caf\u00e9 noir.eml"))
                << "the message is written as it stands";
        }
    }
}

// A file that cannot be written adds to the failures while the job goes on to the next message:
// both messages are read, and both are counted as failed.
TEST_F(ExportFileTargetTest, EmlCopyThatFailsIsCountedAsFailedAndTheEndTextSaysSo)
{
    AddMailbox(L"inbox.mbox", L"Inbox", { { "One" }, { "Two" } });
    CExportJob job;
    job.targetId = kTargetEml;
    // No file path fits under a folder this long.
    job.fileTarget.targetFolder = PathIn(L"") + CString(L'x', 235);
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(2, job.readCount);
    EXPECT_EQ(0, job.exportedCount);
    EXPECT_EQ(2, job.failedCount);
    // The end text names the first reason and how many failures share it.
    EXPECT_EQ(L"Process completed with errors:\n2 item(s) could not be written. Reason for 2 of them: "
              L"The target folder path is too long: " +
                  std::wstring(job.fileTarget.targetFolder) + L" (a file path in it must stay within 240 characters)",
              std::wstring(job.OutcomeText()));
}

// A .msg export passes through the temporary store and a temporary .eml file. The count of such
// files is taken before the first run and must be the same after a run that succeeds and after one
// that fails.
TEST_F(ExportFileTargetTest, MsgFilesThroughTheTemporaryStoreLeaveNoTemporaryFile)
{
    CPstTargetEngine tempStore;
    CString error;
    ASSERT_TRUE(tempStore.OpenTempStore(PathIn(L"temp.pst"), error));
    AddMailbox(L"inbox.mbox", L"Inbox", { { "Alpha" }, { "Beta" } });
    const int tempBefore = TempEmlCount();

    CExportJob job(&tempStore);
    UseFileTarget(job, kTargetMsg);
    JobWindow window(job);
    RunJob(job, window);
    EXPECT_EQ(2, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{ L"Alpha.msg", L"Beta.msg" }), Listing(Target()));
    // These are the eight bytes that begin a compound file, the container of the .msg format. None
    // of them is zero, so comparing with a plain C string covers all eight.
    EXPECT_EQ(0, ReadFileBytes(Target() + L"\\Alpha.msg").compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        << "not a compound file";
    EXPECT_EQ(tempBefore, TempEmlCount());

    // A conversion that fails is not counted, and its temporary file goes too.
    exporttest::Standin().FailMember(L"Message", L"SaveAs", L"cannot save");
    CExportJob failing(&tempStore);
    failing.targetId = kTargetMsg;
    failing.fileTarget.targetFolder = PathIn(L"out2");
    ::CreateDirectoryW(PathIn(L"out2"), nullptr);
    JobWindow failingWindow(failing);
    RunJob(failing, failingWindow);
    EXPECT_EQ(0, failing.exportedCount);
    EXPECT_EQ(2, failing.failedCount);
    EXPECT_EQ(tempBefore, TempEmlCount());
}

// Two equal long subjects must both be written, under names that are cut but still end in the
// number and the extension.
TEST_F(ExportFileTargetTest, SubjectTooLongForAFileNameIsWrittenUnderAShortenedName)
{
    // 205 u-umlauts (Latin-1 bytes in the mailbox) make a name of 410 UTF-8 bytes: too long under Wine.
    const std::string subject(205, '\xFC');
    AddMailbox(L"inbox.mbox", L"Inbox", {{subject}, {subject}});
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(2, job.exportedCount);
    EXPECT_EQ(0, job.failedCount);
    const std::vector<std::wstring> names = Listing(Target());
    ASSERT_EQ(2u, names.size());
    // Sorted: " (1)" comes before ".eml"; both names are the subject cut short.
    const std::wstring& first = names[1];
    const std::wstring& second = names[0];
    // The sizes are unsigned. Without these two checks, a name shorter than its ending would wrap
    // round in the subtractions below and ask for a huge string.
    ASSERT_GT(first.size(), 4u);
    ASSERT_GT(second.size(), 8u);
    // The length is taken from the name found, because how much remains of the subject also
    // depends on how long the scratch folder's path is. ".eml" takes 4 characters and " (1).eml"
    // takes 8.
    EXPECT_EQ(std::wstring(first.size() - 4, L'\u00fc') + L".eml", first);
    EXPECT_EQ(std::wstring(second.size() - 8, L'\u00fc') + L" (1).eml", second);
    ASSERT_EQ(2u, window.ranges.size());
    const std::string& text = m_texts[0];
    // The name without a number belongs to the message that came first, so its bytes are compared
    // with the first range.
    const auto range = window.ranges[0];
    EXPECT_EQ(lxtest::WithCrLf(
                  text.substr(static_cast<size_t>(range.first), static_cast<size_t>(range.second - range.first))),
              ReadFileBytes(Target() + L"\\" + first.c_str()));
}

// The name is short so that the scratch folder leaves the name limits, not the path limit, to cut the names.
TEST_F(ExportFileTargetTest, WideSubjectsTwiceInOneFolder)
{
    // Under Wine a name over 255 UTF-8 bytes was cut to one without its extension, and the next " (N)" name
    // then came out as that same name, taken, for ever.
    const wchar_t* const characters[] = {L"\u00fc", L"\u65e5", L"\U00020000"};
    // With the three-byte character and ".eml", 80 characters give 244 bytes and fit in 255, while
    // 84 give 256, one byte too many. The two-byte one first exceeds the limit at 130, the
    // four-byte one already at 80.
    const int lengths[] = {80, 84, 85, 86, 100, 130};
    std::vector<TestMessage> messages;
    for (const wchar_t* character : characters) {
        for (int length : lengths)
            messages.push_back({EncodedWordSubject(character, length)});
    }
    AddMailbox(L"wide.mbox", L"Wide", messages);
    // Below 135 characters, the target leaves more than 100 of the 240 for a name before its
    // extension. That is more than the 83 expected below, so the byte limit decides those names.
    ASSERT_LT(Target().GetLength(), 240 - 1 - 4 - 100);
    // The second pass has a new job but the same folder, so it must find the first pass's names on
    // disk and number past them.
    for (int pass = 1; pass <= 2; ++pass) {
        CExportJob job;
        UseFileTarget(job, kTargetEml);
        JobWindow window(job);
        RunJob(job, window);
        EXPECT_EQ(static_cast<int>(messages.size()), job.exportedCount) << pass;
        EXPECT_EQ(0, job.failedCount) << pass << ": " << CStringA(job.itemFailureReason.text).GetString();
    }
    const std::vector<std::wstring> names = Listing(Target());
    // 18 messages in two passes must give 36 different files. Fewer would mean that one file was
    // written over another.
    EXPECT_EQ(2 * messages.size(), names.size());
    // Subjects cut to one name are numbered: the 3-byte ones from 84 characters on all become 83 of them.
    for (const std::wstring& name : names) {
        // The first check counts wchar_t units and the second UTF-8 bytes, so a name is held to
        // both ways of measuring the 255 limit.
        EXPECT_LE(name.size(), 255u);
        EXPECT_LE(Utf8Bytes(name), 255);
        ASSERT_GT(name.size(), 4u);
        EXPECT_EQ(L".eml", name.substr(name.size() - 4));
    }
    // 83 characters of three bytes are 249 bytes, and 253 with ".eml". One more character would
    // make 256.
    EXPECT_TRUE(FileExists(Target() + L"\\" + CString(L'\u65e5', 83) + L".eml"));
    // Five of the lengths (84, 85, 86, 100 and 130) share the cut name, which makes ten files in
    // two passes: one plain and nine numbered. With " (9).eml" 83 characters would take 257 bytes,
    // so the name is cut to 82, which makes 254.
    EXPECT_TRUE(FileExists(Target() + L"\\" + CString(L'\u65e5', 82) + L" (9).eml"));
}

// The same cutting and numbering for .msg files. Both lengths are cut to one name, so the first
// pass writes the plain name and number 1, and the second pass numbers 2 and 3.
TEST_F(ExportFileTargetTest, WideSubjectsTwiceAsMsg)
{
    CPstTargetEngine tempStore;
    CString error;
    ASSERT_TRUE(tempStore.OpenTempStore(PathIn(L"temp.pst"), error));
    const int lengths[] = {86, 130};
    std::vector<TestMessage> messages;
    for (int length : lengths)
        messages.push_back({EncodedWordSubject(L"\u65e5", length)});
    AddMailbox(L"wide.mbox", L"Wide", messages);
    ASSERT_LT(Target().GetLength(), 240 - 1 - 4 - 100);
    for (int pass = 1; pass <= 2; ++pass) {
        CExportJob job(&tempStore);
        UseFileTarget(job, kTargetMsg);
        JobWindow window(job);
        RunJob(job, window);
        EXPECT_EQ(2, job.exportedCount) << pass;
        EXPECT_EQ(0, job.failedCount) << pass << ": " << CStringA(job.itemFailureReason.text).GetString();
    }
    const std::wstring cut(83, L'\u65e5');
    // " (1).msg" is four bytes longer than ".msg", and that costs one more three-byte character:
    // 82 instead of 83.
    const std::wstring numbered(82, L'\u65e5');
    EXPECT_EQ((std::vector<std::wstring>{numbered + L" (1).msg", numbered + L" (2).msg", numbered + L" (3).msg",
                                         cut + L".msg"}),
              Listing(Target()));
}

// When the subfolder for a mailbox cannot be used, its messages go into the target folder itself.
// That counts as one failure of the folder and not as a failure of the messages.
TEST_F(ExportFileTargetTest, SourceFolderNameCutTooShortForAnyMessageIsAFolderFailure)
{
    AddMailbox(L"source.mbox", L"Source", {{"One"}, {"Two"}, {"Three"}});
    // A target of 235 characters: "Source" would be cut to "Sour", and no message file fits in that.
    CString target = Dir() + L"\\";
    // The count of letters is worked out before the append, from the length with the backslash, so
    // the whole path has 235 characters. This needs a scratch folder path shorter than that.
    target += CString(L't', 235 - target.GetLength());
    ASSERT_TRUE(::CreateDirectoryW(target, nullptr));
    for (int targetId : {kTargetEml, kTargetMsg}) {
        CExportJob job;
        job.targetId = targetId;
        job.fileTarget.targetFolder = target;
        job.fileTarget.hierarchyByFolderName = TRUE;
        // SetupTargetForSource is called here without the export loop, so the test provides the
        // source's folder name itself. No message is converted, which is why the .msg case needs
        // no store.
        job.sourceFolderText = L"Source";
        SetupTargetForSource(job);
        EXPECT_EQ(1, job.folderFailures) << targetId;
        EXPECT_NE(-1, job.folderFailureReason.text.Find(L"The target folder path is too long")) << targetId;
        // After the failure the job's current folder is the target itself, and this is where the
        // messages of the full run below end up.
        EXPECT_STREQ(target, job.currentTargetFolder) << targetId;
    }
    CExportJob job;
    job.targetId = kTargetEml;
    job.fileTarget.targetFolder = target;
    job.fileTarget.hierarchyByFolderName = TRUE;
    JobWindow window(job);
    RunJob(job, window);
    EXPECT_EQ(3, job.exportedCount);
    EXPECT_EQ(0, job.failedCount);
    // One failure for the mailbox, although three messages were affected by it.
    EXPECT_EQ(1, job.folderFailures);
    // Room for one character of each name: the target folder takes them as it does without the option.
    EXPECT_EQ((std::vector<std::wstring>{L"O.eml", L"T (1).eml", L"T.eml"}), Listing(target));
}

// A mailbox that ends too early must not stop the job or pass unnoticed. Its finished messages are
// written, it is reported by its path, and the next mailbox is exported in full.
TEST_F(ExportFileTargetTest, AMailboxWhoseReadingFailsBeforeItsEndIsReportedAndTheNextIsExported)
{
    // The pointer is kept to change the reader's idea of the file length. The entry belongs to the
    // fixture's list, so it is not deleted here.
    ST_ADD_FILE_MBOX_INFO* cut = AddMailbox(L"cut.mbox", L"Cut", {{"Alpha"}, {"Beta"}});
    AddMailbox(L"whole.mbox", L"Whole", {{"Gamma"}});
    // The file now ends before the length the reader knows, as when it was cut short or its drive went away.
    cut->m_pReader->m_nFileSize += 100000;
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    RunJob(job, window);

    // "Alpha" is complete because "Beta" starts after it. "Beta" is the message being read when
    // the data runs out, so it is not written.
    EXPECT_EQ((std::vector<std::wstring>{L"Alpha.eml", L"Gamma.eml"}), Listing(Target()));
    EXPECT_EQ(1, job.unreadSources);
    const std::wstring outcome(job.OutcomeText());
    // Only the start of the text is compared, up to the path and the colon. The reason that
    // follows is left open.
    EXPECT_EQ(0u, outcome.find(L"Process completed with errors:\n1 mailbox(es) could not be read to the end; their "
                               L"later messages were not exported. Reason for 1 of them: " +
                               std::wstring(cut->m_strPath) + L": "))
        << outcome;

    // The next pass reads the whole file again and reports nothing.
    cut->m_pReader->m_nFileSize -= 100000;
    CExportJob again;
    UseFileTarget(again, kTargetEml);
    JobWindow window2(again);
    RunJob(again, window2);
    EXPECT_EQ(0, again.unreadSources);
    // All three messages, "Beta" included, now that the length is right again. The files of the
    // first run are still in the folder, so the test looks at the count and not at the names.
    EXPECT_EQ(3, again.exportedCount);
}

// A message whose .msg file was written counts as exported even if its copy in the store cannot be
// deleted. The leftovers have their own counter and still turn the end text into one with errors.
TEST_F(ExportFileTargetTest, ScratchMessagesThatStayInTheTemporaryStoreAreReportedOnceAtTheEnd)
{
    CPstTargetEngine tempStore;
    CString error;
    ASSERT_TRUE(tempStore.OpenTempStore(PathIn(L"temp.pst"), error));
    AddMailbox(L"inbox.mbox", L"Inbox", {{"Alpha"}, {"Beta"}, {"Gamma"}});
    exporttest::Standin().FailMember(L"Message", L"Delete", L"The item is locked.");

    CExportJob job(&tempStore);
    UseFileTarget(job, kTargetMsg);
    JobWindow window(job);
    RunJob(job, window);
    EXPECT_EQ(3, job.exportedCount);
    EXPECT_EQ(0, job.failedCount);
    // Every message's scratch copy was tried, and the end text says it once.
    EXPECT_EQ(3, exporttest::CountCalls(L"Message.Delete()"));
    EXPECT_EQ(3, job.scratchLeftCount);
    EXPECT_EQ(L"Process completed with errors:\n3 scratch message(s) could not be deleted from the temporary store. "
              L"Reason for 3 of them: The item is locked.",
              std::wstring(job.OutcomeText()));
}

// Without a store a .msg export has nothing to convert with. The message is still read and then
// counted as failed, and no empty file is left in the folder.
TEST_F(ExportFileTargetTest, MsgWithoutTemporaryStoreWritesNothingAndCountsFailures)
{
    AddMailbox(L"inbox.mbox", L"Inbox", { { "Alpha" } });
    CExportJob job;
    UseFileTarget(job, kTargetMsg);
    JobWindow window(job);
    RunJob(job, window);
    EXPECT_EQ(1, job.readCount);
    EXPECT_EQ(1, job.failedCount);
    EXPECT_TRUE(Listing(Target()).empty());
}

// The stop applies to the messages left in the current mailbox and to the mailboxes after it.
// "Two", "Three" and "Four" are neither read nor counted.
TEST_F(ExportFileTargetTest, StopAfterOneMessageWritesNoOtherMessageNorMailbox)
{
    AddMailbox(L"a.mbox", L"A", { { "One" }, { "Two" }, { "Three" } });
    AddMailbox(L"b.mbox", L"B", { { "Four" } });
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    window.stopAfter = 1;
    RunJob(job, window);

    EXPECT_EQ(1, job.readCount);
    EXPECT_EQ(1, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{ L"One.eml" }), Listing(Target()));
    EXPECT_EQ(L"Process stop by user.", std::wstring(job.OutcomeText()));
}

// Calls the export loop directly with a host that records what it is told, so the order and values
// of the progress steps can be compared. The mailbox that is not selected must not count as a
// step.
TEST_F(ExportFileTargetTest, OverallProgressAfterEachOfThreeSources)
{
    // Overrides two of the host's functions to store their arguments. The overall steps are
    // compared exactly, the files only by their number.
    struct ProgressHost : CExportJobHost {
        std::vector<int> overall;
        std::vector<std::wstring> files;
        void ShowSourceFile(const CString& path) override { files.emplace_back(path); }
        void SetOverallProgress(int percent) override { overall.push_back(percent); }
    };
    AddMailbox(L"a.mbox", L"A", { { "One" } });
    ST_ADD_FILE_MBOX_INFO* skipped = AddMailbox(L"s.mbox", L"S", { { "Skipped" } });
    AddMailbox(L"b.mbox", L"B", { { "Two" } });
    AddMailbox(L"c.mbox", L"C", { { "Three" } });
    skipped->m_nExportSelected = 0;
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    // The loop is called here without RunJob, so the run state is set by hand first.
    job.SetRunState(kRunStateRun);
    ProgressHost host;
    RunExportLoop(job, &m_entries, 3, window.Handle(), host);
    // Percentages are cut to whole numbers: 1 of 3 gives 33 and 2 of 3 gives 66. The list has four
    // mailboxes, but with the unselected one counted the first step would be 25.
    EXPECT_EQ((std::vector<int>{ 33, 66, 100 }), host.overall);
    EXPECT_EQ(3u, host.files.size());
    EXPECT_EQ(3, job.exportedCount);
}

// One record is filled step by step. Empty fields give the fallback names, blanks and tabs around
// a text are removed, and a valid date takes precedence over the date's text.
TEST(ExportTexts, SubjectAndDateNames)
{
    MboxMessageRecord record;
    EXPECT_EQ(L"UnKnownSubject", std::wstring(MessageSubjectText(record)));
    EXPECT_EQ(L"UnknownDate", std::wstring(MessageDateFolderName(record)));
    record.m_strSubject = L"  Hi there \t";
    record.m_strDate = L"  Someday  ";
    EXPECT_EQ(L"Hi there", std::wstring(MessageSubjectText(record)));
    EXPECT_EQ(L"Someday", std::wstring(MessageDateFolderName(record)));
    record.m_date = COleDateTime(2021, 6, 1, 10, 0, 0);
    record.m_bDateValid = 1;
    EXPECT_EQ(L"Tue, 01 Jun 2021", std::wstring(MessageDateFolderName(record)));
    // A date moved out of range is no date, whatever the flag says.
    record.m_date = COleDateTime(9999, 12, 31, 23, 0, 0) + COleDateTimeSpan(0, 2, 0, 0);
    EXPECT_EQ(L"Someday", std::wstring(MessageDateFolderName(record)));
}

// The comparison ignores letter case while the result keeps the case it was given. "inbox" gets 2
// because "INBOX (1)" already took 1. A name that already ends in a number gets another one behind
// it: "Inbox (1)" becomes "Inbox (1) (1)".
TEST(ExportTexts, UniqueStoreFolderNamesIgnoreCaseAndKeepTheirOwn)
{
    CExportJob job;
    const wchar_t* names[] = { L"Inbox", L"INBOX", L"inbox", L"Sent", L"Inbox (1)" };
    const wchar_t* expected[] = { L"Inbox", L"INBOX (1)", L"inbox (2)", L"Sent", L"Inbox (1) (1)" };
    for (size_t i = 0; i < std::size(names); ++i) {
        CString name = MakeUniqueFolderName(job, names[i]);
        EXPECT_EQ(std::wstring(expected[i]), std::wstring(name));
        // The name is put on the used list in lower case, so that the next call finds it whatever
        // its letter case.
        name.MakeLower();
        job.usedFolderNames.AddTail(name);
    }
}

} // namespace

namespace {

// While the stop question is open the job waits, and on No it goes on with the next message. Both
// the rest of the current mailbox and the next mailbox must still come.
TEST_F(ExportFileTargetTest, PausedJobGoesOnWithNoMessageLost)
{
    AddMailbox(L"a.mbox", L"A", { { "One" }, { "Two" }, { "Three" } });
    AddMailbox(L"b.mbox", L"B", { { "Four" } });
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    // The stop question opens after the first message and is answered No a little later, from another thread.
    window.pauseAfter = 1;
    std::thread answer;
    // The answer has to come from another thread, because the job's own run is waiting. The delay
    // gives the job time to be really waiting when the state changes.
    window.onPause = [&job, &answer] {
        answer = std::thread([&job] {
            ::Sleep(150);
            job.SetRunState(kRunStateRun);
        });
    };
    RunJob(job, window);
    // The thread uses the job by reference, so it must end before the job does, and destroying a
    // thread that was not joined ends the program. If the pause did not come, there is no thread
    // to join.
    if (answer.joinable())
        answer.join();
    EXPECT_EQ(4, job.readCount);
    EXPECT_EQ(4, job.exportedCount);
    EXPECT_EQ((std::vector<std::wstring>{ L"Four.eml", L"One.eml", L"Three.eml", L"Two.eml" }), Listing(Target()));
}

} // namespace

// Each case puts files or folders in place, runs one job, and then checks three things: the
// complete listing, which message went into which file, and that the earlier files kept their
// contents.
TEST_F(ExportFileTargetTest, NameClashesGetTheFirstFreeNumberInOrderWithFilesFromBeforeTheRunAndAnyLetterCase)
{
    // Each message goes to the first name of its subject, then " (1)", " (2)" and so on, that no file or folder
    // takes in any letter case: files from before the run, from this run and from earlier mailboxes of it.
    struct Case {
        const char* name;
        std::vector<std::wstring> before; // a name ending in "\" is a folder
        std::vector<std::vector<std::string>> mailboxes;
        std::vector<std::wstring> written; // in the order of the messages
    };
    // In the second case "Hello.eml" is taken, so the first message gets 1. Number 2 is taken in
    // lower case, so the next gets 3, and the others 4 and 5.
    const Case cases[] = {
        {"same subject in one run",
         {},
         {{"Hello", "Hello", "Hello"}},
         {L"Hello.eml", L"Hello (1).eml", L"Hello (2).eml"}},
        {"files from before the run",
         {L"Hello.eml", L"hello (2).eml"},
         {{"Hello", "Hello", "HELLO", "Hello"}},
         {L"Hello (1).eml", L"Hello (3).eml", L"HELLO (4).eml", L"Hello (5).eml"}},
        {"subjects differing only by case",
         {},
         {{"Report", "report", "REPORT", "Report"}},
         {L"Report.eml", L"report (1).eml", L"REPORT (2).eml", L"Report (3).eml"}},
        {"a free number below one taken before the run",
         {L"Note (1).eml"},
         {{"Note", "Note", "note"}},
         {L"Note.eml", L"Note (2).eml", L"note (3).eml"}},
        {"a folder of the name", {L"Plan.eml\\"}, {{"Plan", "plan"}}, {L"Plan (1).eml", L"plan (2).eml"}},
        {"two mailboxes",
         {L"same (1).eml"},
         {{"Same", "Same"}, {"Same", "Other"}},
         {L"Same.eml", L"Same (2).eml", L"Same (3).eml", L"Other.eml"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list holds plain pointers that it does not delete itself. The entries of the
        // previous case are removed so that their messages are not exported again.
        while (!m_entries.IsEmpty())
            delete m_entries.RemoveHead();
        int index = 0;
        for (const std::vector<std::string>& subjects : c.mailboxes) {
            std::vector<TestMessage> messages;
            for (const std::string& subject : subjects) {
                TestMessage message{subject};
                // The index runs on through all mailboxes of the case, so the sender tells which
                // message a file holds even where the subjects are equal.
                message.from = "M" + std::to_string(index) + " <m" + std::to_string(index) + "@example.com>";
                messages.push_back(message);
                ++index;
            }
            CString file;
            // n is raised only further down, so n + 1 is the number of this case. Together with
            // the count of mailboxes so far it gives a file name of its own, such as
            // "clash1-0.mbox".
            file.Format(L"clash%d-%d.mbox", n + 1, static_cast<int>(m_entries.GetCount()));
            AddMailbox(file, L"Clash", messages);
        }
        CString folder;
        folder.Format(L"%s\\out%d", static_cast<LPCWSTR>(Dir()), ++n);
        ::CreateDirectoryW(folder, nullptr);
        // A name with a backslash at the end becomes a folder, and any other a file with the
        // content "old", by which it is recognised afterwards.
        for (const std::wstring& name : c.before) {
            if (name.back() == L'\\')
                ::CreateDirectoryW(folder + L"\\" + name.substr(0, name.size() - 1).c_str(), nullptr);
            else
                exporttest::WriteFileBytes(folder + L"\\" + name.c_str(), "old");
        }
        CExportJob job;
        job.targetId = kTargetEml;
        JobWindow window(job);
        job.fileTarget.targetFolder = folder;
        RunJob(job, window);
        EXPECT_EQ(static_cast<int>(c.written.size()), job.exportedCount);
        EXPECT_EQ(0, job.failedCount) << CStringA(job.itemFailureReason.text).GetString();
        // The folder should hold what was there before plus what was written. Sorting puts the
        // names in the order of the listing, while c.written stays in message order for the check
        // below.
        std::vector<std::wstring> expected = c.before;
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, Listing(folder));
        for (size_t i = 0; i < c.written.size(); ++i) {
            const std::string bytes = ReadFileBytes(folder + L"\\" + c.written[i].c_str());
            // The space and bracket after the number end it, so that a search for sender 1 would
            // not also match sender 10.
            EXPECT_NE(std::string::npos, bytes.find("From: M" + std::to_string(i) + " <")) << i;
        }
        for (const std::wstring& name : c.before) {
            if (name.back() != L'\\') {
                EXPECT_EQ("old", ReadFileBytes(folder + L"\\" + name.c_str()));
            }
        }
    }
}

// A new job knows nothing of the names the last one gave, so the numbers must come from what is in
// the folder: the first run takes the plain name and 1, the second 2 and 3.
TEST_F(ExportFileTargetTest, ASecondRunIntoTheSameFolderNumbersAfterTheFirstRunsFiles)
{
    AddMailbox(L"twice.mbox", L"Twice", {{"Twice"}, {"Twice"}});
    for (int pass = 1; pass <= 2; ++pass) {
        CExportJob job;
        UseFileTarget(job, kTargetEml);
        JobWindow window(job);
        RunJob(job, window);
        EXPECT_EQ(2, job.exportedCount) << pass;
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Twice (1).eml", L"Twice (2).eml", L"Twice (3).eml", L"Twice.eml"}),
              Listing(Target()));
}

// The folder goes after the second message, with "One" and "Two" in it. Both stay counted as
// exported, and the third message must create the folder again instead of failing.
TEST_F(ExportFileTargetTest, ATargetFolderRemovedDuringTheRunIsMadeAgainForTheNextMessage)
{
    AddMailbox(L"gone.mbox", L"Gone", {{"One"}, {"Two"}, {"Three"}, {"Four"}});
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    int handled = 0;
    window.afterMessage = [&]() {
        if (++handled == 2)
            DeleteFolderTree(Target());
    };
    RunJob(job, window);
    EXPECT_EQ(4, job.exportedCount);
    EXPECT_EQ(0, job.failedCount) << CStringA(job.itemFailureReason.text).GetString();
    EXPECT_EQ((std::vector<std::wstring>{L"Four.eml", L"Three.eml"}), Listing(Target()));
}

// Ten failures with six causes. The first four causes are listed in the order they came, with
// their counts and first files, and the last three failures are only added up as other reasons: 4
// + 1 + 1 + 1 + 3 = 10.
TEST_F(ExportFileTargetTest, FailuresAreGroupedByTheirCauseEachWithOneExampleFile)
{
    CExportJob job;
    job.SetRunState(kRunStateRun);
    const wchar_t denied[] = L"The file could not be created: Access denied.";
    const wchar_t full[] = L"The message could not be written: There is not enough space on the disk.";
    for (const wchar_t* file : {L"C:\\out\\a.eml", L"C:\\out\\b.eml", L"C:\\out\\c.eml"})
        job.CountFailedItem(denied, file);
    job.CountFailedItem(full, L"C:\\out\\d.eml");
    job.CountFailedItem(denied, L"C:\\out\\e.eml");
    // A failure without a file: its line in the end text has no example.
    job.CountFailedItem(L"broken message");
    job.CountFailedItem(L"third cause", L"C:\\out\\f.eml");
    job.CountFailedItem(L"fourth cause", L"C:\\out\\g.eml");
    job.CountFailedItem(L"fifth cause", L"C:\\out\\h.eml");
    job.CountFailedItem(L"sixth cause", L"C:\\out\\i.eml");
    EXPECT_EQ(10, job.failedCount);
    EXPECT_EQ(L"Process completed with errors:\n10 item(s) could not be written. Reason for 4 of them: " +
                  std::wstring(denied) + L" For example: C:\\out\\a.eml\nReason for 1 of them: " + full +
                  L" For example: C:\\out\\d.eml\nReason for 1 of them: broken message\n"
                  L"Reason for 1 of them: third cause For example: C:\\out\\f.eml\n"
                  L"Other reasons for 3 of them.",
              std::wstring(job.OutcomeText()));
}

// Failures are one cause if they share a specific error code or if their texts are equal once the
// file is taken out. DISP_E_EXCEPTION only says that the library raised an error, so there the
// text decides.
TEST_F(ExportFileTargetTest, FailuresThatDifferOnlyInTheirFileOrShareTheLibrarysCodeAreOneCause)
{
    CExportJob job;
    job.SetRunState(kRunStateRun);
    const SCODE full = HRESULT_FROM_WIN32(ERROR_DISK_FULL);
    // The nine entries make four causes of 3, 2, 2 and 2. The entry for g168 comes last and must
    // still join the first cause, although others came in between.
    const CExportItemFailure failures[] = {
        // The library names the file in its text, quoted or not; it gives no code of its own.
        {L"The file \"C:\\out\\g163.msg\" could not be written.", L"C:\\out\\g163.msg", DISP_E_EXCEPTION},
        {L"The file \"C:\\out\\g164.msg\" could not be written.", L"C:\\out\\g164.msg", DISP_E_EXCEPTION},
        {L"Error in SaveAs: c:\\out\\G165.MSG is in use", L"C:\\out\\g165.msg", S_OK},
        {L"Error in SaveAs: g166.msg is in use", L"C:\\out\\g166.msg", S_OK},
        // One code, whatever the text.
        {L"The message could not be saved: the disk is full.", L"", full},
        {L"The file \"C:\\out\\g167.msg\" could not be written: the disk is full.", L"C:\\out\\g167.msg", full},
        // A file name that is part of a word of the text is not taken out of it.
        {L"Access denied.", L"C:\\in\\A", S_OK},
        {L"Access denied.", L"C:\\in\\B", S_OK},
        {L"The file \"C:\\out\\g168.msg\" could not be written.", L"C:\\out\\g168.msg", DISP_E_EXCEPTION},
    };
    for (const CExportItemFailure& failure : failures)
        job.CountFailedItem(failure);
    struct Cause {
        std::wstring text;
        std::wstring example;
        int count;
        // Lets the two lists be compared as a whole, so the order of the causes is checked along
        // with their contents.
        bool operator==(const Cause& other) const
        {
            return text == other.text && example == other.example && count == other.count;
        }
    };
    std::vector<Cause> causes;
    for (const CExportFailureReason::Cause& cause : job.itemFailureReason.causes)
        causes.push_back({std::wstring(cause.text), std::wstring(cause.example), cause.count});
    // Each cause is told without the file it met first: its example names that.
    const std::vector<Cause> expected = {
        {L"The file could not be written.", L"C:\\out\\g163.msg", 3},
        {L"Error in SaveAs: is in use", L"C:\\out\\g165.msg", 2},
        {L"The message could not be saved: the disk is full.", L"", 2},
        {L"Access denied.", L"C:\\in\\A", 2},
    };
    // The test framework cannot print a Cause by itself, so the causes found are written out as
    // text for the failure message.
    std::string found;
    for (const Cause& cause : causes)
        found += std::to_string(cause.count) + " " + CStringA(cause.text.c_str()).GetString() + " / " +
                 CStringA(cause.example.c_str()).GetString() + "\n";
    EXPECT_TRUE(expected == causes) << found;
    EXPECT_EQ(0, job.itemFailureReason.otherCount);
}

// Taking the file out of a reason must go by the whole path or a quoted path. A file called "Disk"
// or "the" would otherwise remove ordinary words from the sentence.
TEST_F(ExportFileTargetTest, AReasonKeepsItsWordsThatEqualTheExamplesNameAndLosesOnlyItsPath)
{
    struct Case {
        const wchar_t* reason;
        const wchar_t* example;
        const wchar_t* shown;
    };
    const Case cases[] = {
        // Mailbox folders and files named like a word of the reason, in any letter case.
        {L"Access is denied.", L"C:\\out\\Access", L"Access is denied."},
        {L"There is not enough space on the disk.", L"D:\\Mail\\Disk", L"There is not enough space on the disk."},
        {L"Error in SaveAs: the file is in use", L"C:\\out\\in", L"Error in SaveAs: the file is in use"},
        {L"ACCESS IS DENIED.", L"C:\\out\\access", L"ACCESS IS DENIED."},
        {L"The disk is full.", L"C:\\out\\the", L"The disk is full."},
        // The example's whole path goes, in any letter case, and so does any quoted path.
        {L"Error in SaveAs: C:\\out\\in is in use", L"C:\\out\\in", L"Error in SaveAs: is in use"},
        {L"Could not open c:\\OUT\\access: Access is denied.", L"C:\\out\\Access",
         L"Could not open: Access is denied."},
        {L"The file \"D:\\Mail\\Disk\" could not be written: the disk is full.", L"D:\\Mail\\Disk",
         L"The file could not be written: the disk is full."},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that its first cause is the one noted here. The combined
        // text must then equal the text of that single cause.
        CExportFailureReason reason;
        reason.Note(c.reason, c.example);
        ASSERT_EQ(1u, reason.causes.size());
        EXPECT_EQ(std::wstring(c.shown), std::wstring(reason.causes[0].text)) << CStringA(c.reason).GetString();
        EXPECT_EQ(std::wstring(c.shown), std::wstring(reason.text)) << CStringA(c.reason).GetString();
    }

    // One reason met by files of any name is one cause, told as it reads.
    CExportJob job;
    job.SetRunState(kRunStateRun);
    // Two of these names are words of the reason. All four failures must still be one cause, with
    // the first file as its example.
    for (const wchar_t* file : {L"C:\\in\\Access", L"C:\\in\\Other", L"C:\\in\\ACCESS", L"C:\\in\\Denied"})
        job.CountFailedItem(L"Access is denied.", file);
    EXPECT_EQ(L"Process completed with errors:\n4 item(s) could not be written. Reason for 4 of them: Access is "
              L"denied. For example: C:\\in\\Access",
              std::wstring(job.OutcomeText()));
}

// A temporary store whose .msg files go to a volume with no space left.
class FullVolumeStore : public CPstTargetEngine {
public:
    // Answers zero for whatever folder it is asked about, so the job meets a full volume without
    // the test having to fill one.
    ULONGLONG FreeBytesForTarget(const CString&) const override { return 0; }
};

// Two different codes from the storage must lead to the same message about the full disk, told
// once for all six files, with the path only in the example.
TEST_F(ExportFileTargetTest, MsgFilesOnAFullDiskAreOneCauseThatNamesTheFullDiskAndNoFile)
{
    // The storage's full-disk code, or the write fault Wine's storage answers with.
    for (const wchar_t* mediumFullCode : {L"1", L"0"}) {
        SCOPED_TRACE(CStringA(mediumFullCode).GetString());
        FullVolumeStore tempStore;
        CString error;
        ASSERT_TRUE(tempStore.OpenTempStore(PathIn(L"temp.pst"), error));
        // The second round adds its mailbox anew, so the one from the round before is deleted
        // first. Otherwise twelve messages would be read.
        while (!m_entries.IsEmpty())
            delete m_entries.RemoveHead();
        AddMailbox(L"inbox.mbox", L"Inbox", {{"One"}, {"Two"}, {"Three"}, {"Four"}, {"Five"}, {"Six"}});
        CExportJob job(&tempStore);
        UseFileTarget(job, kTargetMsg);
        exporttest::Standin().SetOption(L"DiskSpace", L"0");
        exporttest::Standin().SetOption(L"MediumFullCode", mediumFullCode);
        JobWindow window(job);
        RunJob(job, window);

        EXPECT_EQ(6, job.failedCount);
        ASSERT_EQ(1u, job.itemFailureReason.causes.size());
        const std::wstring example(job.itemFailureReason.causes[0].example);
        EXPECT_EQ(std::wstring(Target()) + L"\\One.msg", example);
        EXPECT_EQ(L"Process completed with errors:\n6 item(s) could not be written. Reason for 6 of them: The file "
                  L"could not be written: the disk is full. For example: " +
                      example,
                  std::wstring(job.OutcomeText()));
        EXPECT_TRUE(Listing(Target()).empty()) << "no empty .msg file is left";
    }
}

// Z: is where Wine maps the root of the Unix file system, so this folder exists only there. On
// other machines the test is skipped.
TEST_F(ExportFileTargetTest, AFolderThatRefusesNewFilesGivesOneCauseWithTheSystemsReason)
{
    // The kernel's own folder refuses new files to every user.
    const CString refusing = L"Z:\\sys";
    const DWORD attributes = ::GetFileAttributesW(refusing);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        GTEST_SKIP() << "no Z:\\sys on this machine";
    AddMailbox(L"inbox.mbox", L"Inbox", {{"One"}, {"Two"}, {"Three"}});
    CExportJob job;
    job.targetId = kTargetEml;
    job.fileTarget.targetFolder = refusing;
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(3, job.readCount);
    EXPECT_EQ(3, job.failedCount);
    // The expected reason is fetched from the system, so that it fits the machine's language. It
    // is trimmed because system messages can end in a line break.
    CString denied = FormatSystemErrorText(ERROR_ACCESS_DENIED);
    denied.Trim();
    EXPECT_EQ(L"Process completed with errors:\n3 item(s) could not be written. Reason for 3 of them: The file could "
              L"not be created: " +
                  std::wstring(denied) + L" For example: Z:\\sys\\One.eml",
              std::wstring(job.OutcomeText()));
}

// Files that go away during the run are a cause of their own, apart from failures. One message is
// written and 299 are reported missing, and together they make up the 300 read.
TEST_F(ExportFileTargetTest, AppleMailFilesRemovedDuringTheExportAreCountedAsNotThereAnyMore)
{
    // More files than the system's enumeration takes in one go, so that it passes over files removed while it runs.
    const int count = 300;
    const CString folder = PathIn(L"apple");
    const std::vector<CString> files = WriteEmlxFolder(folder, count);
    AddAppleMailFolder(folder);
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    // Once the first message is written, every file of the folder goes.
    window.afterMessage = [&] {
        for (const CString& file : files)
            ::DeleteFileW(file);
    };
    RunJob(job, window);

    // Every message chosen is in the total.
    EXPECT_EQ(count, job.readCount);
    EXPECT_EQ(1, job.exportedCount);
    EXPECT_EQ(0, job.failedCount);
    EXPECT_EQ(count - 1, job.missingListedCount);
    const std::wstring outcome(job.OutcomeText());
    const std::wstring expected = L"Process completed with errors:\n" + std::to_wstring(count - 1) +
                                  L" listed message(s) were not there any more when the export came to them. For "
                                  L"example: " +
                                  std::wstring(folder) + L"\\";
    EXPECT_EQ(0u, outcome.find(expected)) << outcome;
    // The order in which the system lists the files is not fixed, so the test does not ask for one
    // certain name, only that the text ends in these five characters.
    EXPECT_EQ(outcome.size() - 5, outcome.rfind(L".emlx")) << outcome;
}

// A file can be found missing when it is opened or, having been read, when its message is to be
// written. Both must go into the same counter, which is why all 40 are missing and none failed.
TEST_F(ExportFileTargetTest, AppleMailFilesRemovedBeforeOrAfterTheirReadingAreOneCauseInTheTotal)
{
    const int count = 40;
    const CString folder = PathIn(L"apple-gone");
    const std::vector<CString> files = WriteEmlxFolder(folder, count);
    AddAppleMailFolder(folder);
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    // The first message has been read, not written, when every file goes: its file and the others go alike.
    window.beforeMessage = [&] {
        for (const CString& file : files)
            ::DeleteFileW(file);
    };
    RunJob(job, window);

    EXPECT_EQ(count, job.readCount);
    EXPECT_EQ(0, job.exportedCount);
    EXPECT_EQ(0, job.failedCount) << CStringA(job.itemFailureReason.text).GetString();
    EXPECT_EQ(count, job.missingListedCount);
    const std::wstring outcome(job.OutcomeText());
    EXPECT_EQ(0u, outcome.find(L"Process completed with errors:\n" + std::to_wstring(count) +
                               L" listed message(s) were not there any more when the export came to them. For "
                               L"example: "))
        << outcome;
    // The first line break follows the heading. A second one would mean that the missing files
    // were split over two lines of the end text.
    EXPECT_EQ(std::wstring::npos, outcome.find(L'\n', outcome.find(L'\n') + 1)) << "one cause, one line: " << outcome;
    // The progress text counts the messages written, not those read.
    EXPECT_EQ(L"Process 0 of 40 Item", std::wstring(job.ProgressText()));
}

// Here the files are gone before the export begins, so enumerating the folder cannot show them.
// The job can only notice by comparing with the names the reader kept from the listing.
TEST_F(ExportFileTargetTest, AppleMailFilesTheListShowedThatWentBeforeTheExportAreCounted)
{
    const int count = 6;
    const CString folder = PathIn(L"apple-listed");
    const std::vector<CString> files = WriteEmlxFolder(folder, count);
    ST_ADD_FILE_MBOX_INFO* entry = AddAppleMailFolder(folder);
    // The folder is listed as the message list does, then two of its files go before Export.
    HWND listWindow = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, listWindow);
    entry->m_pReader->m_nRunState = kRunStateRun;
    entry->m_pReader->LoadMailboxIntoGrid(nullptr, listWindow);
    ::DestroyWindow(listWindow);
    // Without the names kept here the export would have nothing to miss, and the counts below
    // would not test anything.
    ASSERT_EQ(static_cast<size_t>(count), entry->m_pReader->GetListedEmlxNames().size());
    ::DeleteFileW(files[1]);
    ::DeleteFileW(files[4]);
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(count, job.readCount);
    EXPECT_EQ(count - 2, job.exportedCount);
    EXPECT_EQ(2, job.missingListedCount);
    const std::wstring outcome(job.OutcomeText());
    const std::wstring said = L"Process completed with errors:\n2 listed message(s) were not there any more when the "
                              L"export came to them. For example: ";
    // Which of the two missing files is met first is left open, so either may be the example.
    EXPECT_TRUE(outcome == said + std::wstring(files[1]) || outcome == said + std::wstring(files[4])) << outcome;
}

// Four damaged or unusual files stand beside a good one. Three of them are failures with different
// reasons, the empty one is not counted at all, and the good one is still exported.
TEST_F(ExportFileTargetTest, AppleMailFilesThatCannotBeReadAreFailuresWithTheirReason)
{
    const CString folder = PathIn(L"apple-unread");
    ASSERT_TRUE(::CreateDirectoryW(folder, nullptr));
    const std::string message = "From: Ann <ann@example.com>\nSubject: m\n\nbody\n";
    const CString good = folder + L"\\good.emlx";
    // The first line promises 12 bytes, but only 2 follow it.
    const CString tiny = folder + L"\\tiny.emlx";
    const CString held = folder + L"\\held.emlx";
    // The From line takes 28 bytes with its line end, so a count of 33 ends the message after
    // "Subje".
    const CString cut = folder + L"\\cut.emlx";
    exporttest::WriteFileBytes(good, std::to_string(message.size()) + "\n" + message);
    exporttest::WriteFileBytes(tiny, "12\nab");
    exporttest::WriteFileBytes(held, std::to_string(message.size()) + "\n" + message);
    // A count that ends inside the subject, with no property list after it to end the message: no stub of it is
    // written.
    exporttest::WriteFileBytes(cut, "33\n" + message);
    // An empty file holds no message: the list does not show it, and the export does not count it.
    exporttest::WriteFileBytes(folder + L"\\empty.emlx", "");
    // Another program writes the file and lets nobody in.
    CFileHandle holder(::CreateFileW(held, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.IsOpen());
    AddAppleMailFolder(folder);
    CExportJob job;
    UseFileTarget(job, kTargetEml);
    JobWindow window(job);
    RunJob(job, window);

    EXPECT_EQ(4, job.readCount);
    EXPECT_EQ(1, job.exportedCount);
    EXPECT_EQ(3, job.failedCount);
    ASSERT_EQ(3u, job.itemFailureReason.causes.size());
    // Keyed by the reason, because the order in which the files are met is not fixed. The check
    // for three causes comes first, since equal reasons would fall together in the map.
    std::map<std::wstring, std::wstring> examples;
    for (const CExportFailureReason::Cause& cause : job.itemFailureReason.causes)
        examples[std::wstring(cause.text)] = std::wstring(cause.example);
    const std::map<std::wstring, std::wstring> expected = {
        {L"The message file is too short to hold a message.", std::wstring(tiny)},
        {L"The message file's byte count (its first line) ends the message before its text does: the file is "
         L"damaged.",
         std::wstring(cut)},
        {L"The message file could not be opened: " + std::wstring(FormatErrorText(ERROR_SHARING_VIOLATION)),
         std::wstring(held)},
    };
    EXPECT_EQ(expected, examples);
}
