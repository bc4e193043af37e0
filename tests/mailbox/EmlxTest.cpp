// Apple Mail folders: one message per .emlx file, and copying its RFC 822 message.
#include "tests/mailbox/MailboxTestSupport.h"
#include "tests/TestSupport.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace mbtest;

namespace {

// Runs one export pass with a reader of its own, which is gone on return; callers therefore look
// for read errors in the records. The records are sorted by subject so that tests can index them
// whatever order the folder is walked in. Records with equal subjects may come in any order.
std::vector<Collected> ExportFolder(const std::wstring& folder, RecordSink& sink)
{
    MboxReader reader;
    reader.m_bEmlxMode = 1;
    reader.SetEmlxFolder(folder.c_str());
    auto messages = ExportAll(reader, sink);
    std::sort(messages.begin(), messages.end(),
              [](const Collected& a, const Collected& b) { return a.subject < b.subject; });
    return messages;
}

// Works out the expected message without the reader: the first line is a decimal byte count, and
// that many bytes after its line feed are the message. The file must start with a number, or stoul
// throws.
std::string EmlxMessage(const std::string& file)
{
    std::string bytes = ReadBytes(lxtest::DataPath("mailbox/" + file));
    size_t lf = bytes.find('\n');
    size_t count = std::stoul(bytes.substr(0, lf));
    return bytes.substr(lf + 1, count);
}

// A file of tests/data/mailbox and the bytes its extraction must write.
struct ExtractCase {
    const char* file;
    const char* expected;
};

// Each case gets a new reader, so nothing is carried over from one copy to the next. A failed
// ASSERT_TRUE leaves this helper, not the calling test, which is why the callers do nothing after
// it.
void ExpectExtracted(const ExtractCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const ExtractCase& c = cases[i];
        MboxReader reader;
        // The target is named after the source file, so the cases do not overwrite each other's
        // output.
        std::wstring target = ScratchFile(std::string(c.file) + ".eml");
        ASSERT_TRUE(reader.ExtractEmlxFile(lxtest::DataPath(std::string("mailbox/") + c.file).c_str(), target.c_str()))
            << c.file;
        EXPECT_EQ(ReadBytes(target), c.expected) << c.file;
    }
}

} // namespace

TEST(Emlx, FolderYieldsOneRecordPerEmlxFileOnly)
{
    std::wstring folder = lxtest::DataPath("mailbox/emlx-folder");
    RecordSink sink;
    auto messages = ExportFolder(folder, sink);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].subject, L"first");
    EXPECT_EQ(messages[1].subject, L"partial");
    EXPECT_EQ(messages[2].subject, L"second");
    EXPECT_EQ(messages[0].emlxPath, folder + L"\\1.emlx");
    EXPECT_EQ(messages[0].to, L"z@example.com");
    for (const Collected& m : messages) {
        // The range spans the whole file, with its count line and anything after the message, and
        // not just the counted bytes.
        EXPECT_EQ(m.nStart, 0);
        EXPECT_EQ(m.nEnd, static_cast<LONGLONG>(ReadBytes(m.emlxPath).size()));
        EXPECT_EQ(m.wParam, kWParamExport);
    }
}

TEST(Emlx, FileWithoutListedFieldsIsReportedWhenItHoldsText)
{
    std::wstring folder = ScratchFile("emlx-no-field");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // Message-ID stands alone here, without sender, recipient, subject or date. The file must
    // still give a record because it holds text.
    const std::string message = "Message-ID: <only@example.com>\n\nbody\n";
    WriteBytes(folder + L"\\text.emlx", std::to_string(message.size()) + "\n" + message);
    // Nothing but blanks and line ends follows the count line, so this file must give no record.
    WriteBytes(folder + L"\\blank.emlx", "12\n\n   \n\t\n\n\n\n\n");
    RecordSink sink;
    auto messages = ExportFolder(folder, sink);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].emlxPath, folder + L"\\text.emlx");
    EXPECT_EQ(messages[0].messageId, L"<only@example.com>");
}

TEST(Emlx, LargeFileTakesFieldsFromFirstBlockAndEndsAtFullLength)
{
    std::wstring folder = ScratchFile("emlx-large");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // The second To line stands behind 70000 bytes of body. It must not reach the record, whose To
    // stays empty, although the record's end still has to be the size of the whole file.
    std::string message = "From: a@example.com\nSubject: big\n\n" + std::string(70000, 'x') + "\nTo: late@example.com\n";
    std::string bytes = std::to_string(message.size()) + "\n" + message + "<?xml version=\"1.0\"?>\n<plist/>\n";
    WriteBytes(folder + L"\\big.emlx", bytes);
    RecordSink sink;
    auto messages = ExportFolder(folder, sink);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, L"big");
    EXPECT_EQ(messages[0].to, L"");
    EXPECT_EQ(messages[0].nEnd, static_cast<LONGLONG>(bytes.size()));
}

TEST(Emlx, ExtractCopiesOnlyTheCountedMessage)
{
    MboxReader reader;
    std::wstring target = ScratchFile("emlx-counted.eml");
    ASSERT_TRUE(reader.ExtractEmlxFile(lxtest::DataPath("mailbox/emlx-folder/1.emlx").c_str(), target.c_str()));
    // The copy has CR LF line ends, so the expected bytes are converted from the LF text of the
    // file. Neither the count line nor the property list is part of them.
    EXPECT_EQ(ReadBytes(target), LfToCrLf(EmlxMessage("emlx-folder/1.emlx")));
    // The copy must not leave the reader's own file open.
    EXPECT_FALSE(reader.m_file.IsOpen());
}

TEST(Emlx, ExtractWithoutUsableCountStopsAtPropertyListOrEnd)
{
    // None of the expected texts holds a count line or any of a property list. Where the count
    // cannot be used, the message ends where the list starts, or at the end of the file if there
    // is no list.
    const ExtractCase cases[] = {
        {"emlx-no-count.emlx", "From: a@example.com\r\nSubject: no count\r\n\r\nbody\r\n"},
        {"emlx-count-past-end.emlx", "From: a@example.com\r\nSubject: long count\r\n\r\nbody\r\n"},
        {"emlx-no-plist.emlx", "From: a@example.com\r\nSubject: bare\r\n\r\nbody\r\n"},
    };
    ExpectExtracted(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(Emlx, ExtractDoesNotDependOnLengthOfFirstLine)
{
    // In the first case the long first line is itself a header and must be copied in full. In the
    // second the first line is a count, however much it is padded, and must not appear in the
    // copy.
    const ExtractCase cases[] = {
        {"emlx-long-first-line.emlx",
         "X-Mailer-Comment: a long first header line that runs well past sixty-four bytes\r\n"
         "From: a@example.com\r\nSubject: long first line\r\n\r\nbody\r\n"},
        {"emlx-padded-count.emlx", "From: a@example.com\r\nSubject: padded count\r\n\r\nbody\r\n"},
    };
    ExpectExtracted(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(Emlx, FirstLineThatIsAHeaderIsListedAndCopied)
{
    std::wstring folder = ScratchFile("emlx-header-first");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    std::string subject(100, 's');
    // There is no count line: the file starts with a Subject line of 109 characters. It has to be
    // read as a header by the list and copied as part of the message, which then ends before the
    // property list.
    std::string message = "Subject: " + subject + "\nFrom: a@example.com\n\nbody\n";
    WriteBytes(folder + L"\\m.emlx", message + "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"/>\n");
    RecordSink sink;
    auto messages = ExportFolder(folder, sink);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, std::wstring(subject.begin(), subject.end()));
    EXPECT_EQ(messages[0].from, L"a@example.com");
    MboxReader reader;
    std::wstring target = ScratchFile("emlx-header-first.eml");
    ASSERT_TRUE(reader.ExtractEmlxFile((folder + L"\\m.emlx").c_str(), target.c_str()));
    EXPECT_EQ(ReadBytes(target), LfToCrLf(message));
}

TEST(Emlx, ExtractDuringExportPassReadsEveryFile)
{
    std::wstring folder = lxtest::DataPath("mailbox/emlx-folder");
    MboxReader reader;
    reader.m_bEmlxMode = 1;
    reader.SetEmlxFolder(folder.c_str());
    RecordSink sink;
    int copied = 0;
    // The copy is made by the same reader while its pass is still running, from inside the
    // callback for each record. If copying disturbed the position or file of the pass, fewer than
    // three records would arrive. The handler has to be set before ExportAll starts.
    sink.onRecord = [&](const MboxMessageRecord& r) {
        std::wstring target = ScratchFile("emlx-during-pass.eml");
        // The target name is the same each time, so a copy also has to replace the one before it.
        if (reader.ExtractEmlxFile(r.m_strEmlxPath, target.c_str()) && !ReadBytes(target).empty())
            ++copied;
    };
    auto messages = ExportAll(reader, sink);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(copied, 3);
}

TEST(Emlx, IsEmlxFileNameIgnoresCase)
{
    EXPECT_TRUE(IsEmlxFileName(L"C:\\m\\1.emlx"));
    EXPECT_TRUE(IsEmlxFileName(L"C:\\m\\2.EMLX"));
    EXPECT_TRUE(IsEmlxFileName(L"C:\\m\\3.partial.emlx"));
    EXPECT_FALSE(IsEmlxFileName(L"C:\\m\\notes.txt"));
    // The ending counts on the file name alone: a folder named m.emlx does not make the mbox
    // inside it a match.
    EXPECT_FALSE(IsEmlxFileName(L"C:\\m.emlx\\mbox"));
}

TEST(Emlx, FromLineEndsHeaderParsingOfFile)
{
    std::wstring folder = ScratchFile("emlx-from-line");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // The body line begins with "From ", which stops the search for headers, so the To line below
    // it must not become the recipient.
    std::string message = "Subject: s\n\nFrom here the body\nTo: after@example.com\n";
    WriteBytes(folder + L"\\m.emlx", std::to_string(message.size()) + "\n" + message);
    RecordSink sink;
    auto messages = ExportFolder(folder, sink);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, L"s");
    EXPECT_EQ(messages[0].to, L"");
}

namespace {

// A list pass over the folder on this thread: the records listed.
std::vector<Collected> ListFolder(MboxReader& reader, const std::wstring& folder, RecordSink& sink)
{
    reader.m_bEmlxMode = 1;
    reader.SetEmlxFolder(folder.c_str());
    reader.LoadMailboxIntoGrid(nullptr, sink.Handle());
    return sink.messages;
}

// The tests compare this text word for word with what the reader reports, so the two have to
// change together.
const wchar_t kCountCutsMessage[] =
    L"The message file's byte count (its first line) ends the message before its text does: the file is damaged.";

} // namespace

TEST(Emlx, ACountShortOfItsMessageWithNoPropertyListAfterItIsNamedByListExportAndCopyAndNeverCopiedAsAStub)
{
    const std::string message = "From: a@example.com\nTo: b@example.com\nSubject: Greetings\n\nbody\n";
    // The count ends inside the subject line and the rest of the message follows: with nothing after it, or
    // with a property list only inside the counted bytes.
    const std::string files[] = {
        "48\n" + message,
        "120\n<?xml version=\"1.0\"?>\n<plist version=\"1.0\"/>\n" + message + message,
    };
    int i = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(i);
        const std::wstring folder = ScratchFile("emlx-count-short-" + std::to_string(i++));
        ::CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\m.emlx";
        WriteBytes(path, file);

        RecordSink listSink;
        MboxReader lister;
        // A list pass gives no record for such a file; the failure is found on the reader.
        EXPECT_TRUE(ListFolder(lister, folder, listSink).empty());
        EXPECT_EQ(CString(path.c_str()), lister.GetReadFailurePath());
        EXPECT_EQ(CString(kCountCutsMessage), lister.GetErrorText());

        RecordSink exportSink;
        auto exported = ExportFolder(folder, exportSink);
        // An export does give a record, so the file is not passed over in silence. It carries the
        // path and the error, and the subject stays empty although part of it was within the
        // count.
        ASSERT_EQ(1u, exported.size());
        EXPECT_EQ(path, exported[0].emlxPath);
        EXPECT_EQ(kCountCutsMessage, exported[0].readError);
        EXPECT_EQ(L"", exported[0].subject);

        MboxReader copier;
        const std::wstring target = ScratchFile("emlx-count-short.eml");
        EXPECT_FALSE(copier.ExtractEmlxFile(path.c_str(), target.c_str()));
        // A refused copy must leave no target behind, not even the part that was counted.
        EXPECT_FALSE(FileExists(target));
        EXPECT_EQ(CString(kCountCutsMessage), copier.GetExtractErrorText());
        EXPECT_STREQ(path.c_str(), copier.GetExtractFailedSource());
    }
}

TEST(Emlx, ACountShortOfItsMessageEndsItAtThePropertyListThatFollows)
{
    const std::string message = "From: a@example.com\nTo: b@example.com\nSubject: Greetings\n\nbody\n";
    const std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\">\n"
                              "<dict/>\n</plist>\n";
    struct Case {
        const char* name;
        std::string file;
        std::string copied;
    };
    // With CR LF the five line ends add five bytes, so 63 message bytes become 68 and the count of
    // 63 stops after the "b" of "body". The counts 48 and 5 stop after "Subject: G" and "From:".
    // In each case the property list further on shows where the message really ends. Blank lines
    // before the list belong to the copied text, because a wrong count cannot tell them from the
    // body.
    const Case cases[] = {
        // Apple Mail's file whose line ends a copy or archive tool changed to CR LF: the count is of LF ends.
        {"line ends changed", LfToCrLf(std::to_string(message.size()) + "\n" + message + plist), LfToCrLf(message)},
        {"count ends in a line", "48\n" + message + plist, LfToCrLf(message)},
        {"count ends in the first field", "5\n" + message + plist, LfToCrLf(message)},
        {"blank lines before the list", "48\n" + message + "\n\n" + plist, LfToCrLf(message + "\n\n")},
    };
    // Every message of a folder whose files all changed so is read, none fails.
    const std::wstring all = ScratchFile("emlx-crlf-folder");
    ::CreateDirectoryW(all.c_str(), nullptr);
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring folder = ScratchFile("emlx-short-plist-" + std::to_string(i));
        ::CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\m.emlx";
        WriteBytes(path, c.file);
        // The same bytes also go into the shared folder, as 1.emlx to 4.emlx. The increment here
        // also gives the next case a new folder of its own.
        WriteBytes(all + L"\\" + std::to_wstring(++i) + L".emlx", c.file);

        RecordSink listSink;
        MboxReader lister;
        auto listed = ListFolder(lister, folder, listSink);
        ASSERT_EQ(1u, listed.size());
        EXPECT_EQ(L"Greetings", listed[0].subject);
        EXPECT_EQ(L"b@example.com", listed[0].to);
        // An empty path means that the list pass met no unreadable file.
        EXPECT_EQ(CString(), lister.GetReadFailurePath());

        RecordSink exportSink;
        auto exported = ExportFolder(folder, exportSink);
        ASSERT_EQ(1u, exported.size());
        EXPECT_EQ(L"", exported[0].readError);
        EXPECT_EQ(L"Greetings", exported[0].subject);

        MboxReader copier;
        const std::wstring target = ScratchFile("emlx-short-plist.eml");
        ASSERT_TRUE(copier.ExtractEmlxFile(path.c_str(), target.c_str()));
        EXPECT_EQ(c.copied, ReadBytes(target));
    }
    RecordSink exportSink;
    auto exported = ExportFolder(all, exportSink);
    // The four records share one subject, so the checks below do not depend on their order after
    // sorting.
    ASSERT_EQ(std::size(cases), exported.size());
    for (const Collected& message : exported) {
        EXPECT_EQ(L"", message.readError);
        EXPECT_EQ(L"Greetings", message.subject);
    }
}

TEST(Emlx, ListExportAndCopyReadTheCountedMessageWhateverFollowsIt)
{
    // What may follow a message of the right count: blanks, the property list, or nothing.
    const std::string message = "From: a@example.com\nSubject: counted\n\nbody\n";
    const std::string count = std::to_string(message.size()) + "\n";
    // As the count is right here, nothing behind it is copied, not even the blank lines. That
    // differs from a count that is too short, where blank lines before the list stay in the copy.
    const char* const tails[] = {"", "\n\n", "<?xml version=\"1.0\"?>\n<plist/>\n", " \r\n\t<?xml?><plist/>"};
    int i = 0;
    for (const char* tail : tails) {
        SCOPED_TRACE(i);
        const std::wstring folder = ScratchFile("emlx-tail-" + std::to_string(i++));
        ::CreateDirectoryW(folder.c_str(), nullptr);
        WriteBytes(folder + L"\\m.emlx", count + message + tail);
        RecordSink listSink;
        MboxReader lister;
        auto listed = ListFolder(lister, folder, listSink);
        ASSERT_EQ(1u, listed.size());
        EXPECT_EQ(L"counted", listed[0].subject);
        EXPECT_EQ(CString(), lister.GetReadFailurePath());
        RecordSink exportSink;
        auto exported = ExportFolder(folder, exportSink);
        ASSERT_EQ(1u, exported.size());
        EXPECT_EQ(L"", exported[0].readError);
        MboxReader copier;
        const std::wstring target = ScratchFile("emlx-tail.eml");
        ASSERT_TRUE(copier.ExtractEmlxFile((folder + L"\\m.emlx").c_str(), target.c_str()));
        EXPECT_EQ(LfToCrLf(message), ReadBytes(target));
    }
}

TEST(Emlx, AnEmptyFileIsInNeitherTheListNorTheExport)
{
    const std::wstring folder = ScratchFile("emlx-empty-file");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::string message = "From: a@example.com\nSubject: kept\n\nbody\n";
    WriteBytes(folder + L"\\a.emlx", std::to_string(message.size()) + "\n" + message);
    // A file of no bytes counts as neither a message nor a failure: there is no record, no error
    // text and no failure path, unlike a file whose count cuts its message.
    WriteBytes(folder + L"\\b.emlx", "");
    RecordSink listSink;
    MboxReader lister;
    auto listed = ListFolder(lister, folder, listSink);
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ(CString(), lister.GetReadFailurePath());
    RecordSink exportSink;
    auto exported = ExportFolder(folder, exportSink);
    ASSERT_EQ(1u, exported.size());
    EXPECT_EQ(L"kept", exported[0].subject);
    EXPECT_EQ(L"", exported[0].readError);
}
