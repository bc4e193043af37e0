// Separators, offsets, validation and run state of the mailbox reader.
#include "tests/mailbox/MailboxTestSupport.h"
#include "tests/TestSupport.h"
#include <gtest/gtest.h>

using namespace mbtest;

namespace {

// Feeds mailbox files, fixtures or bytes written to scratch files, to a MboxReader and compares
// the records it sends with expected offsets, subjects and counts. ExportFile and ExportAll return
// what an export pass reported, while list passes and batched exports run on a worker thread and
// deliver to the window of a RecordSink. That window belongs to the test thread, so the test
// thread has to keep handling messages until the worker ends. Callbacks on the sink steer a
// running pass by setting the reader's m_nRunState, which both threads share. A reader must be
// opened before a pass, and one open serves several passes.
std::wstring Data(const char* name)
{
    return lxtest::DataPath(std::string("mailbox/") + name);
}

// The file holds exactly these bytes, so a test can compare reported offsets with positions in its
// own string. When pOpened is given, it receives whether the reader accepted the file.
std::vector<Collected> ExportBytes(const std::string& name, const std::string& bytes, bool* pOpened = nullptr)
{
    std::wstring path = ScratchFile(name);
    WriteBytes(path, bytes);
    return ExportFile(path, pOpened);
}

// A handler that pauses a pass cannot also end the pause, so this second thread does it. The delay
// is what the elapsed time check in PauseSuspendsAndResumeContinues measures. The reader must
// outlive the thread, which is why the tests wait for the thread's handle before they return.
DWORD WINAPI ResumeAfterDelay(void* p)
{
    ::Sleep(300);
    static_cast<MboxReader*>(p)->m_nRunState = kRunStateRun;
    return 0;
}

// Arguments for both kinds of worker pass, list and batched export. The reader pointer is borrowed
// from the caller.
struct ListJob
{
    MboxReader* reader;
    HWND hWnd;
};

DWORD WINAPI RunListPass(void* p)
{
    auto* job = static_cast<ListJob*>(p);
    job->reader->LoadMailboxIntoGrid(nullptr, job->hWnd);
    return 0;
}

DWORD WINAPI RunExportBatchPass(void* p)
{
    auto* job = static_cast<ListJob*>(p);
    // The second argument asks for batches: records then arrive with kWParamExportBatch, where a
    // plain export uses kWParamExport.
    job->reader->ParseMailboxForExport(job->hWnd, true);
    return 0;
}

// Runs an export pass in batches on a worker thread while this thread handles the sink's messages.
void RunExportBatchesOnWorker(MboxReader& reader, RecordSink& sink)
{
    ListJob job = {&reader, sink.Handle()};
    HANDLE hWorker = ::CreateThread(nullptr, 0, RunExportBatchPass, &job, 0, nullptr);
    // The result WAIT_OBJECT_0 + 1 means that messages have arrived, and WAIT_OBJECT_0 that the
    // worker has ended, which leaves the loop. Waiting for the thread handle alone would deadlock
    // as soon as the worker sent a message to the sink's window and waited for the answer.
    while (::MsgWaitForMultipleObjects(1, &hWorker, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        // Empties the queue before the next wait, because MsgWaitForMultipleObjects does not wake
        // for messages that were already seen and left there. Messages sent by another thread are
        // delivered inside PeekMessageW; only posted ones come back in msg.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    ::CloseHandle(hWorker);
}

// Runs a list pass on a worker thread while this thread handles the sink's messages.
void RunListPassOnWorker(MboxReader& reader, RecordSink& sink)
{
    ListJob job = {&reader, sink.Handle()};
    HANDLE hWorker = ::CreateThread(nullptr, 0, RunListPass, &job, 0, nullptr);
    // Same loop as in RunExportBatchesOnWorker: the worker's SendMessageW returns only after this
    // thread has let the sink's window procedure run.
    while (::MsgWaitForMultipleObjects(1, &hWorker, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    ::CloseHandle(hWorker);
}

// Message i has the subject i and ends up at index i - 1 of the collected records. A count of 2
// gives "From n", "Subject: 1", an empty line, then the same with 2. The n is a plain letter, so
// the messages differ in nothing but the subject.
std::wstring WriteNumberedList(const std::string& name, int count)
{
    std::string bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "From n\nSubject: " + std::to_string(i) + "\n\n";
    std::wstring path = ScratchFile(name);
    WriteBytes(path, bytes);
    return path;
}

} // namespace

TEST(MboxReader, SplitsOnFromLine_WithCrLf)
{
    std::string bytes = ReadBytes(Data("crlf-two-messages.mbox"));
    auto messages = ExportFile(Data("crlf-two-messages.mbox"));
    ASSERT_EQ(messages.size(), 2u);
    size_t second = bytes.find("From b");
    EXPECT_EQ(messages[0].nStart, 0);
    // nEnd is exclusive. The first message with its own line ends takes 22 bytes, the empty line
    // takes bytes 22 and 23, and the second separator starts at 24, so the end is 24 - 2 = 22.
    EXPECT_EQ(messages[0].nEnd, static_cast<LONGLONG>(second) - 2);
    EXPECT_EQ(Slice(bytes, messages[0].nStart, messages[0].nEnd), "From a\r\nSubject: one\r\n");
    EXPECT_EQ(messages[0].subject, L"one");
    EXPECT_EQ(messages[1].nStart, static_cast<LONGLONG>(second));
    // No separator follows the last message, so it runs to the end of the file and keeps its final
    // line end.
    EXPECT_EQ(messages[1].nEnd, static_cast<LONGLONG>(bytes.size()));
    EXPECT_EQ(messages[1].subject, L"two");
    EXPECT_EQ(messages[0].wParam, kWParamExport);
}

// Here a single line feed at byte 19 stands between "one" and the separator at 20. Taking off two
// bytes regardless would end the message at 18 and cut "one" to "on".
TEST(MboxReader, EndKeepsLastByte_WhenLfFileHasNoBlankLine)
{
    std::string bytes = ReadBytes(Data("lf-no-blank-line.mbox"));
    auto messages = ExportFile(Data("lf-no-blank-line.mbox"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(Slice(bytes, messages[0].nStart, messages[0].nEnd), "From a\nSubject: one");
    EXPECT_EQ(messages[1].subject, L"two");
}

// At most two bytes go before a separator, and they must be line end bytes. In lf-blank both line
// feeds go, in lf-none the single one, and in crlf-none the one CR LF pair. In crlf-blank the pair
// of the empty line goes and the subject line keeps its own. In lf-two-blank two of the three line
// feeds go and one stays.
TEST(MboxReader, DropsOnlyLineEndBytesBeforeSeparator)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string firstMessage;
    };
    const Case cases[] = {
        {"lf-blank", "From a\nSubject: one\n\nFrom b\nSubject: two\nx\n", "From a\nSubject: one"},
        {"lf-none", "From a\nSubject: one\nFrom b\nSubject: two\nx\n", "From a\nSubject: one"},
        {"crlf-blank", "From a\r\nSubject: one\r\n\r\nFrom b\r\nSubject: two\r\nx\r\n", "From a\r\nSubject: one\r\n"},
        {"crlf-none", "From a\r\nSubject: one\r\nFrom b\r\nSubject: two\r\nx\r\n", "From a\r\nSubject: one"},
        {"lf-two-blank", "From a\nSubject: one\n\n\nFrom b\nSubject: two\nx\n", "From a\nSubject: one\n"},
    };
    for (const Case& c : cases) {
        auto messages = ExportBytes(std::string("drop-") + c.name + ".mbox", c.bytes);
        ASSERT_EQ(messages.size(), 2u) << c.name;
        EXPECT_EQ(Slice(c.bytes, messages[0].nStart, messages[0].nEnd), c.firstMessage) << c.name;
        EXPECT_EQ(messages[1].nEnd, static_cast<LONGLONG>(c.bytes.size())) << c.name;
    }
}

TEST(MboxReader, StartsMessagesOnlyAtCapitalFromAndSpace)
{
    auto messages = ExportFile(Data("not-separators.mbox"));
    // A lookalike line taken for a separator would split the message and raise this count.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].nStart, 0);
    EXPECT_EQ(messages[0].subject, L"one");
}

// The two refusals have different texts and a successful open leaves the text empty. The texts are
// compared exactly, so a change of wording in the reader has to be made here too.
TEST(MboxReader, ValidatesOnOpen)
{
    struct Case
    {
        const char* file;
        bool opens;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"nine-bytes.mbox", false, L"Can not find the file version of given MBOX file"},
        {"eleven-bytes.mbox", false, L"Not a valid MBOX File"},
        {"message-id-only.mbox", false, L"Not a valid MBOX File"},
        {"crlf-two-messages.mbox", true, L""},
        {"leading-blank-lines.mbox", true, L""},
    };
    for (const Case& c : cases) {
        // A new reader for each case keeps the error text of one open from showing up in the next.
        MboxReader reader;
        EXPECT_EQ(reader.OpenMailbox(Data(c.file).c_str()), c.opens) << c.file;
        EXPECT_STREQ(reader.GetErrorText(), c.error) << c.file;
    }
}

TEST(MboxReader, OpenOfMissingFileGivesSystemText)
{
    MboxReader reader;
    // The folder has to exist while the file does not: with a missing folder Windows reports
    // ERROR_PATH_NOT_FOUND and the comparison below would fail.
    EXPECT_FALSE(reader.OpenMailbox(ScratchFile("does-not-exist.mbox").c_str()));
    CString error = reader.GetErrorText();
    EXPECT_FALSE(error.IsEmpty());
    // Windows ends its system messages with a CR LF pair, which must not reach the text shown to
    // the user.
    EXPECT_LT(error.Find(L'\r'), 0);
    EXPECT_EQ(error, FormatErrorText(ERROR_FILE_NOT_FOUND));
}

TEST(MboxReader, ValidationLooksOnlyAtFirstBlock)
{
    std::string bytes;
    // Filler that names no field validation could accept. It pushes the one real separator past
    // 70000 bytes, beyond the block that validation reads.
    while (bytes.size() < 70000)
        bytes += "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n";
    bytes += "From a\nSubject: late\nbody\n";
    // Starts as the opposite of the expected result, so the check passes only if the open really
    // wrote false.
    bool opened = true;
    ExportBytes("late-from.mbox", bytes, &opened);
    EXPECT_FALSE(opened);
}

TEST(MboxReader, ValidationAcceptsFromAnywhereInFirstBlockText)
{
    bool opened = false;
    auto messages = ExportBytes("from-in-text.mbox", "Some text that says FROM somewhere\nFrom a\nSubject: s\nx\n", &opened);
    EXPECT_TRUE(opened);
    ASSERT_EQ(messages.size(), 1u);
    // The first line has 34 characters and a line feed, so the separator starts at 35. Text before
    // the first separator helps validation but is not reported as a message.
    EXPECT_EQ(messages[0].nStart, 35);
}

TEST(MboxReader, FirstMessageFoundAfterLeadingBlankLines)
{
    auto messages = ExportFile(Data("leading-blank-lines.mbox"));
    ASSERT_EQ(messages.size(), 1u);
    // Offsets are positions in the file, so the skipped blank lines still count.
    EXPECT_EQ(messages[0].nStart, 4);
    EXPECT_EQ(messages[0].subject, L"first");
}

TEST(MboxReader, ByteOrderMarkBeforeFirstSeparatorKeepsFirstMessage)
{
    std::string bytes = ReadBytes(Data("bom-two-messages.mbox"));
    ASSERT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
    auto messages = ExportFile(Data("bom-two-messages.mbox"));
    ASSERT_EQ(messages.size(), 2u);
    // The mark takes bytes 0 to 2. The message starts after it, so that an exported slice begins
    // with "From " and not with the mark.
    EXPECT_EQ(messages[0].nStart, 3);
    EXPECT_EQ(messages[0].subject, L"one");
    EXPECT_EQ(Slice(bytes, messages[0].nStart, messages[0].nEnd), "From a Mon Jan  1 10:00:00 2001\nSubject: one");
    EXPECT_EQ(messages[1].nStart, static_cast<LONGLONG>(bytes.find("From b")));
    EXPECT_EQ(messages[1].subject, L"two");
}

TEST(MboxReader, ByteOrderMarkIsSkippedOnlyAtFileStart)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        size_t count;
        LONGLONG firstStart;
    };
    // In blank-lines the start is 3 bytes of mark plus 2 line feeds, 5. In mark-later the mark
    // stands before "From b", so that line is no separator and one message remains. In half-mark
    // two of the three bytes are no mark, and no line starts with "From ". The literals are split
    // after the mark because F is a hex digit and would otherwise join the escape before it.
    const Case cases[] = {
        {"crlf", "\xEF\xBB\xBF" "From a\r\nSubject: one\r\n\r\nFrom b\r\nSubject: two\r\nx\r\n", 2, 3},
        {"blank-lines", "\xEF\xBB\xBF\n\nFrom a\nSubject: one\nx\n", 1, 5},
        {"mark-later", "From a\nSubject: one\n\xEF\xBB\xBF" "From b\nSubject: two\nx\n", 1, 0},
        {"half-mark", "\xEF\xBB" "From a\nSubject: one\nx\n", 0, 0},
    };
    for (const Case& c : cases) {
        auto messages = ExportBytes(std::string("bom-") + c.name + ".mbox", c.bytes);
        ASSERT_EQ(messages.size(), c.count) << c.name;
        // Without a message there is no element 0 to look at, and firstStart has no meaning.
        if (c.count > 0) {
            EXPECT_EQ(messages[0].nStart, c.firstStart) << c.name;
            EXPECT_EQ(messages[0].subject, L"one") << c.name;
        }
    }
}

TEST(MboxReader, MessageWithoutListedFieldsIsReportedWhenItHoldsText)
{
    // Only validation asks for a From, Date, Subject, To or attachment name; a pass loses no message that holds
    // text after its first line. A separator followed by blank lines alone holds no message.
    const std::string one = "From a\nSubject: one\n\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> starts; // the separator of each message reported, in order
    };
    // Each case begins with the same complete message, so the differences lie in the second one.
    // In unescaped-from a line of prose that begins with "From " does start a message, as the
    // reader cannot tell it from a separator.
    const Case cases[] = {
        {"message-id", one + "From b\nMessage-ID: <x@y>\nbody\n", {"From a", "From b"}},
        {"unescaped-from", one + "From the desk of Ann,\nDear Bob\n", {"From a", "From the desk"}},
        {"between-two", one + "From b\nno field here\n\nFrom c\nSubject: three\nx\n", {"From a", "From b", "From c"}},
        {"separator-alone", one + "From b\n", {"From a"}},
        {"blank-lines-only", one + "From b\n\n \t\n\n", {"From a"}},
    };
    for (const Case& c : cases) {
        bool opened = false;
        auto messages = ExportBytes(std::string("no-field-") + c.name + ".mbox", c.bytes, &opened);
        // The leading message has a subject, so validation passes in each case and the counts
        // below depend on the pass alone.
        ASSERT_TRUE(opened) << c.name;
        ASSERT_EQ(messages.size(), c.starts.size()) << c.name;
        for (size_t i = 0; i < messages.size(); ++i) {
            const LONGLONG start = static_cast<LONGLONG>(c.bytes.find(c.starts[i]));
            EXPECT_EQ(messages[i].nStart, start) << c.name << " " << i;
            // Each message runs up to the empty line before the next separator, or to the end of the file.
            const size_t next = c.bytes.find("\nFrom ", static_cast<size_t>(start));
            // The leading message text is 21 bytes long, so the line feed before "From b" is at 20
            // and the end is 19, just after "one". This also holds where "From b" itself is not
            // reported: an empty message still ends the one before it. The search cannot find the
            // message's own separator, whose line feed lies before start.
            const LONGLONG end =
                next == std::string::npos ? static_cast<LONGLONG>(c.bytes.size()) : static_cast<LONGLONG>(next) - 1;
            EXPECT_EQ(messages[i].nEnd, end) << c.name << " " << i;
        }
    }
    auto fixture = ExportFile(Data("header-fields.mbox"));
    ASSERT_EQ(fixture.size(), 3u);
    EXPECT_EQ(fixture[1].subject, L"Second");
    EXPECT_EQ(fixture[2].subject, L"");
    // The third message is known by its message id alone, and its missing subject arrives as an
    // empty text.
    EXPECT_EQ(fixture[2].messageId, L"<only@example.com>");
}

TEST(MboxReader, ParsesLastLineOfFile)
{
    // The last line is a line like any other, with or without its line end.
    auto withEnd = ExportBytes("last-line-a.mbox", "From a\r\nSubject: one\r\n\r\nFrom b\r\nSubject: two\r\n");
    ASSERT_EQ(withEnd.size(), 2u);
    EXPECT_EQ(withEnd[1].subject, L"two");
    auto withoutEnd = ExportBytes("last-line-b.mbox", "From a\r\nSubject: one\r\n\r\nFrom b\r\nSubject: two");
    ASSERT_EQ(withoutEnd.size(), 2u);
    EXPECT_EQ(withoutEnd[1].subject, L"two");
}

TEST(MboxReader, StopFromHandlerEndsPassWithoutReportingOpenMessage)
{
    std::wstring path = ScratchFile("stop.mbox");
    WriteBytes(path, "From a\nSubject: 1\n\nFrom b\nSubject: 2\n\nFrom c\nSubject: 3\n");
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    RecordSink sink;
    // A record needs the end of its message, so message 1 is reported once the separator of
    // message 2 has been met. Message 2 is then open, and the stop must leave it unreported.
    sink.onRecord = [&](const MboxMessageRecord&) { reader.m_nRunState = kRunStateStop; };
    auto messages = ExportAll(reader, sink);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, L"1");
}

TEST(MboxReader, PauseSuspendsAndResumeContinues)
{
    std::wstring path = ScratchFile("pause.mbox");
    WriteBytes(path, "From a\nSubject: 1\n\nFrom b\nSubject: 2\n\nFrom c\nSubject: 3\n");
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    RecordSink sink;
    HANDLE hResumer = nullptr;
    sink.onRecord = [&](const MboxMessageRecord&) {
        // Pauses at the first record only; later records find the thread already made.
        if (hResumer != nullptr)
            return;
        // The pause is set before the thread is made. In the other order a late pause could
        // overwrite the resume, and the pass would wait for ever.
        reader.m_nRunState = kRunStatePaused;
        hResumer = ::CreateThread(nullptr, 0, ResumeAfterDelay, &reader, 0, nullptr);
    };
    DWORD nBefore = ::GetTickCount();
    auto messages = ExportAll(reader, sink);
    DWORD nElapsed = ::GetTickCount() - nBefore;
    ASSERT_NE(hResumer, nullptr);
    ::WaitForSingleObject(hResumer, INFINITE);
    ::CloseHandle(hResumer);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].subject, L"3");
    // The pause lasts about 300 ms; the bound is lower because GetTickCount moves in steps of 10
    // to 16 ms.
    EXPECT_GE(nElapsed, 250u);
}

TEST(MboxReader, ListModeSendsRecordsToWindowThread)
{
    std::wstring path = ScratchFile("list.mbox");
    WriteBytes(path, "From a\nSubject: 1\n\nFrom b\nSubject: 2\n\nFrom c\nSubject: 3\n");
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    RecordSink sink;
    // The records reach the handler on this thread while the worker waits in SendMessageW.
    RunListPassOnWorker(reader, sink);
    ASSERT_EQ(sink.messages.size(), 3u);
    // List records carry 0 here, which sets them apart from both kinds of export record.
    EXPECT_EQ(sink.messages[0].wParam, 0u);
    EXPECT_EQ(sink.messages[1].subject, L"2");
    EXPECT_EQ(sink.handlerThread, ::GetCurrentThreadId());
    // Once the pass is over the reader must not hold on to a window that its owner may destroy.
    EXPECT_EQ(reader.m_hWndProgress, nullptr);
}

TEST(MboxReader, PassThatCannotReadToTheKnownEndNamesTheFileAndTheNextWholePassClearsIt)
{
    std::wstring path = ScratchFile("cut.mbox");
    WriteBytes(path, "From a\nSubject: 1\n\nFrom b\nSubject: 2\n\nFrom c\nSubject: 3\n");
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    EXPECT_EQ(CString(), reader.GetReadFailurePath()) << "the probe read what it needed";
    // The file ends before the length the reader knows, as when it was cut short or its drive went away.
    reader.m_nFileSize += 3 * 65536;
    RecordSink sink;
    RunListPassOnWorker(reader, sink);
    // Messages 1 and 2 are closed by the separators after them. Message 3 could only be closed by
    // the known end of the file, which the pass never reaches.
    EXPECT_EQ(sink.messages.size(), 2u) << "the open message is not reported";
    EXPECT_EQ(CString(path.c_str()), reader.GetReadFailurePath());
    EXPECT_FALSE(reader.GetErrorText().IsEmpty());

    // Makes the known length match the file again. The same reader runs on without a new open, so
    // the pass itself has to clear the failure.
    reader.m_nFileSize -= 3 * 65536;
    RecordSink again;
    RunListPassOnWorker(reader, again);
    EXPECT_EQ(again.messages.size(), 3u);
    EXPECT_EQ(CString(), reader.GetReadFailurePath());
}

TEST(MboxReader, ListModeHandsOverEveryRecordOnceInFileOrderInBoundedBatches)
{
    const int count = 5000;
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(WriteNumberedList("list-batches.mbox", count).c_str()));
    RecordSink sink;
    RunListPassOnWorker(reader, sink);
    ASSERT_EQ(static_cast<size_t>(count), sink.messages.size());
    int misplaced = 0;
    // Counts mismatches instead of checking record by record, so one lost record does not print
    // thousands of failures.
    for (size_t i = 0; i < sink.messages.size(); ++i)
        misplaced += sink.messages[i].subject != std::to_wstring(i + 1);
    EXPECT_EQ(0, misplaced);
    // Fewer batches would leave the upper bound below hardly tested.
    ASSERT_GE(sink.batchSizes.size(), 3u);
    size_t total = 0;
    for (size_t size : sink.batchSizes) {
        EXPECT_GE(size, 1u);
        EXPECT_LE(size, static_cast<size_t>(MboxReader::kListBatchRecords));
        total += size;
    }
    EXPECT_EQ(static_cast<size_t>(count), total);
    EXPECT_EQ(0u, reader.GetHeldListRecords());
}

TEST(MboxReader, StoppedListPassHandsOverNothingMoreAndFreesWhatItHeld)
{
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(WriteNumberedList("list-stop.mbox", 5000).c_str()));
    RecordSink sink;
    size_t heldInHandler = 0;
    sink.onBatch = [&](const MboxRecordBatch&) {
        // Read before the stop is set, while the batch is being handed over: the reader still
        // counts those records as held.
        heldInHandler = reader.GetHeldListRecords();
        reader.m_nRunState = kRunStateStop;
    };
    RunListPassOnWorker(reader, sink);
    ASSERT_EQ(1u, sink.batchSizes.size());
    // The batch in which the stop arrives is still taken whole; the stop applies to the batches
    // after it.
    EXPECT_EQ(sink.batchSizes[0], sink.messages.size());
    EXPECT_GE(heldInHandler, sink.batchSizes[0]);
    EXPECT_EQ(0u, reader.GetHeldListRecords());
}

TEST(MboxReader, StopSetBeforeAListPassStartsIsKept)
{
    // The pass takes the state it finds: whoever stopped it before its worker ran is not overruled.
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(WriteNumberedList("list-stopped-early.mbox", 50).c_str()));
    reader.m_nRunState = kRunStateStop;
    RecordSink sink;
    RunListPassOnWorker(reader, sink);
    EXPECT_EQ(0u, sink.messages.size());
    // The pass must not reset the state on its way out either, so that its owner still finds it
    // stopped.
    EXPECT_EQ(kRunStateStop, reader.m_nRunState.load());
    // Started again by its owner, the next pass lists everything.
    reader.m_nRunState = kRunStateRun;
    RecordSink next;
    RunListPassOnWorker(reader, next);
    EXPECT_EQ(50u, next.messages.size());
}

TEST(MboxReader, FileEndingBeforeItsKnownLengthEndsPassWithError)
{
    std::wstring path = ScratchFile("shrunk.mbox");
    WriteBytes(path, "From a\nSubject: 1\n\nFrom b\nSubject: 2\nbody\n");
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    // As if the file had been cut after it was opened: the open message is not reported.
    reader.m_nFileSize += 100000;
    RecordSink sink;
    auto messages = ExportAll(reader, sink);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].subject, L"1");
    EXPECT_FALSE(reader.GetErrorText().IsEmpty());
}

TEST(MboxReader, EveryPassStartsAgainFromOffsetZero)
{
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(Data("crlf-two-messages.mbox").c_str()));
    RecordSink sink;
    auto first = ExportAll(reader, sink);
    auto second = ExportAll(reader, sink);
    ASSERT_EQ(first.size(), 2u);
    // Two again, on the same reader: a pass that went on where the first one ended would find
    // nothing.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].nStart, first[1].nStart);
}

TEST(MboxReader, MailboxFileSharesReadingButRefusesWriters)
{
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(Data("crlf-two-messages.mbox").c_str()));
    HANDLE hReader = ::CreateFileW(Data("crlf-two-messages.mbox").c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(hReader, INVALID_HANDLE_VALUE);
    ::CloseHandle(hReader);
    // This open shares both reading and writing, so its own share mode cannot be the reason for a
    // refusal. What refuses it is the share mode of the handle the reader holds.
    HANDLE hWriter = ::CreateFileW(Data("crlf-two-messages.mbox").c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(hWriter, INVALID_HANDLE_VALUE);
    if (hWriter != INVALID_HANDLE_VALUE)
        ::CloseHandle(hWriter);
}

namespace {

// The subjects 1 to count, in order, once each: how many of the collected messages are not where they belong.
int MisplacedSubjects(const std::vector<Collected>& messages)
{
    // A lost record shifts all later ones: the subjects 1, 2, 4, 5 give 2. A missing tail or an
    // empty list gives 0, so callers check the number of messages first.
    int misplaced = 0;
    for (size_t i = 0; i < messages.size(); ++i)
        misplaced += messages[i].subject != std::to_wstring(i + 1);
    return misplaced;
}

} // namespace

TEST(MboxReader, ExportBatchesHandEveryRecordOnceInFileOrder)
{
    const int count = 3000;
    // The window takes every batch whole, or a few records of each at a time (the rest is handed over again).
    for (size_t takeAtMost : {size_t(0), size_t(7)}) {
        MboxReader reader;
        ASSERT_TRUE(reader.OpenMailbox(WriteNumberedList("export-batches.mbox", count).c_str()));
        RecordSink sink;
        // With 0 no callback is set and the sink takes whole batches. With 7 the reader must go on
        // from the first record not taken, neither skipping nor repeating one.
        if (takeAtMost > 0)
            sink.takeFromBatch = [&](const MboxRecordBatch&) { return takeAtMost; };
        RunExportBatchesOnWorker(reader, sink);
        ASSERT_EQ(static_cast<size_t>(count), sink.messages.size()) << takeAtMost;
        EXPECT_EQ(0, MisplacedSubjects(sink.messages)) << takeAtMost;
        EXPECT_EQ(sink.messages[0].wParam, kWParamExportBatch);
        EXPECT_EQ(sink.handlerThread, ::GetCurrentThreadId());
        ASSERT_GE(sink.batchSizes.size(), 2u);
        for (size_t size : sink.batchSizes) {
            EXPECT_GE(size, 1u);
            EXPECT_LE(size, static_cast<size_t>(MboxReader::kExportBatchRecords));
        }
        EXPECT_EQ(0u, reader.GetHeldListRecords());
        EXPECT_EQ(reader.m_hWndExport, nullptr);
    }
}

TEST(MboxReader, StopInAnExportBatchDropsTheRestAndHandsOverNothingMore)
{
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(WriteNumberedList("export-batches-stop.mbox", 3000).c_str()));
    RecordSink sink;
    // The window takes five records of the first batch and is stopped.
    sink.takeFromBatch = [&](const MboxRecordBatch&) {
        // The stop is set before the answer goes back, yet the five records named in the answer
        // still count as taken.
        reader.m_nRunState = kRunStateStop;
        return size_t(5);
    };
    RunExportBatchesOnWorker(reader, sink);
    EXPECT_EQ(1u, sink.batchSizes.size());
    ASSERT_EQ(5u, sink.messages.size());
    EXPECT_EQ(0, MisplacedSubjects(sink.messages));
    EXPECT_EQ(0u, reader.GetHeldListRecords());
}

TEST(MboxReader, PausedExportBatchIsHandedOverAgainWhenResumed)
{
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(WriteNumberedList("export-batches-pause.mbox", 1000).c_str()));
    RecordSink sink;
    // The stop question opens in the middle of a batch: the window takes nothing more while it is open, and
    // the answer No lets the export go on with no message lost.
    HANDLE resumer = nullptr;
    // The first call pauses the export and takes 3 records. Calls during the pause take 0, and
    // once the export runs again size_t(-1), more than a batch can hold, takes all that is
    // offered. The total must still be 1000.
    sink.takeFromBatch = [&](const MboxRecordBatch&) -> size_t {
        if (resumer != nullptr)
            return reader.m_nRunState == kRunStateRun ? size_t(-1) : 0;
        reader.m_nRunState = kRunStatePaused;
        resumer = ::CreateThread(nullptr, 0, ResumeAfterDelay, &reader, 0, nullptr);
        return 3;
    };
    RunExportBatchesOnWorker(reader, sink);
    ASSERT_NE(resumer, nullptr);
    ::WaitForSingleObject(resumer, INFINITE);
    ::CloseHandle(resumer);
    ASSERT_EQ(1000u, sink.messages.size());
    EXPECT_EQ(0, MisplacedSubjects(sink.messages));
}

TEST(MboxReader, ExportBatchesToAWindowThatDoesNotTakeThemEndThePass)
{
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(WriteNumberedList("export-batches-ignored.mbox", 600).c_str()));
    // A plain STATIC window has a procedure that knows nothing of the batch message, so it never
    // reports a record as taken.
    HWND plain = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // That this call returns is the main check: offering the same batch until it is taken would
    // never end. The pass runs on the thread that owns the window, so no message loop is needed.
    reader.ParseMailboxForExport(plain, true);
    ::DestroyWindow(plain);
    EXPECT_EQ(0u, reader.GetHeldListRecords());
    EXPECT_EQ(reader.m_hWndExport, nullptr);
}
