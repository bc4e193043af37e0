// Copying one message out as an .eml file.
#include "tests/mailbox/MailboxTestSupport.h"
#include "tests/TestSupport.h"
#include <gtest/gtest.h>

using namespace mbtest;

namespace {


// Writes the given bytes to a scratch file and opens a reader on it, keeping the bytes so that a
// test can work out ranges and expected output from them. The outcome of the open is stored
// because a gtest ASSERT cannot be used in a constructor; a test asserts opened before it uses the
// reader.
struct OpenedMailbox
{
    explicit OpenedMailbox(const std::string& name, const std::string& content) : bytes(content)
    {
        path = ScratchFile(name);
        WriteBytes(path, bytes);
        // The file has to be written before this call, since the reader opens it by name.
        opened = reader.OpenMailbox(path.c_str());
    }
    std::string bytes;
    std::wstring path;
    MboxReader reader;
    bool opened = false;
};

} // namespace

// The end of a range is exclusive, so 0 to 9 is nine bytes and 0 to 10 is ten, the shortest range
// tested here that is accepted.
TEST(Extract, RangeOfNineBytesIsRefusedAndTenIsWritten)
{
    OpenedMailbox box("ten.mbox", "From a\r\nSubject: x\r\n0123456789\r\n");
    ASSERT_TRUE(box.opened);
    // The target is deleted first, because a file already there would make the check after the
    // refused call fail although nothing had been written.
    std::wstring target = ScratchFile("ten.eml");
    ::DeleteFileW(target.c_str());
    EXPECT_FALSE(box.reader.ExtractMessageRange(0, 9, target.c_str()));
    EXPECT_FALSE(FileExists(target));
    EXPECT_TRUE(box.reader.ExtractMessageRange(0, 10, target.c_str()));
    // Ten bytes are "From a" (6), CR LF (2) and "Su" (2). The first line ends in CR LF, so the
    // bytes are copied as they are and no line end is added, although the range stops in the
    // middle of a line.
    EXPECT_EQ(ReadBytes(target), "From a\r\nSu");
}

TEST(Extract, RefusesBadRanges)
{
    OpenedMailbox box("bad-ranges.mbox", "From a\r\nSubject: x\r\n0123456789\r\n");
    ASSERT_TRUE(box.opened);
    std::wstring target = ScratchFile("bad.eml");
    LONGLONG size = static_cast<LONGLONG>(box.bytes.size());
    // The content is 8 + 12 + 12 = 32 bytes. The ranges are a negative start, an empty range, an
    // end before its start, a start at the end of the file (32 to 52) and an end one byte past it
    // (0 to 33).
    const LONGLONG ranges[][2] = {{-1, 20}, {0, 0}, {20, 10}, {size, size + 20}, {0, size + 1}};
    for (const auto& r : ranges)
        EXPECT_FALSE(box.reader.ExtractMessageRange(r[0], r[1], target.c_str())) << r[0] << "-" << r[1];
    // The range is the whole file and valid, so the empty target name alone causes this refusal.
    EXPECT_FALSE(box.reader.ExtractMessageRange(0, size, L""));
}

// The first line end in the message decides how the whole message is copied. After a CR LF the
// bytes stay as they are, bare LFs included. After a bare LF, or with no line end at all, each
// bare LF becomes CR LF and a missing final line end is supplied.
TEST(Extract, LineEndsFollowTheFirstLine)
{
    struct Case
    {
        const char* name;
        std::string message;
        std::string expected;
    };
    // In "lone-cr" a CR without an LF behind it is ordinary text: "still" keeps the CR before it,
    // and "end\r" does not count as ended, so CR LF is added and the result is "end\r\r\n".
    const Case cases[] = {
        {"lf", "From a\nSubject: x\nbody", "From a\r\nSubject: x\r\nbody\r\n"},
        {"lf-ended", "From a\nSubject: x\nbody\n", "From a\r\nSubject: x\r\nbody\r\n"},
        {"crlf", "From a\r\nSubject: x\r\nbody\r\n", "From a\r\nSubject: x\r\nbody\r\n"},
        {"crlf-then-lf", "From a\r\nSubject: x\nbody\n", "From a\r\nSubject: x\nbody\n"},
        {"lone-cr", "From a\nSubject: x\rstill\nend\r", "From a\r\nSubject: x\rstill\r\nend\r\r\n"},
        {"no-line-end", "From a Subject x body", "From a Subject x body\r\n"},
    };
    for (const Case& c : cases) {
        // More bytes follow the message, so the copy has to stop at the end of the range. For
        // "lone-cr" the next byte in the file is an LF; taking it as the partner of the final CR
        // would give "end\r\n" instead of the expected "end\r\r\n".
        OpenedMailbox box(std::string("ends-") + c.name + ".mbox", c.message + "\nFrom: f@x\n");
        ASSERT_TRUE(box.opened) << c.name;
        std::wstring target = ScratchFile(std::string("ends-") + c.name + ".eml");
        ASSERT_TRUE(box.reader.ExtractMessageRange(0, c.message.size(), target.c_str())) << c.name;
        EXPECT_EQ(ReadBytes(target), c.expected) << c.name;
    }
}

TEST(Extract, LargeMessageCopiedInChunksByteForByte)
{
    std::string body;
    for (int i = 0; body.size() < 300000; ++i)
        body += "line " + std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    // A CR LF pair cut by the copy chunk boundary must stay one line end.
    std::string message = "From a\nSubject: big\n";
    // The two header lines take 7 + 13 = 20 bytes, so 65536 - 20 - 1 = 65515 letters follow. The
    // CR then lies at offset 65535, the last byte of the first 65536, and its LF at offset 65536,
    // the first byte of the next block.
    message += std::string(65536 - message.size() - 1, 'z') + "\r\n" + body;
    OpenedMailbox box("big-message.mbox", message + "\nFrom b\nSubject: next\nx\n");
    ASSERT_TRUE(box.opened);
    std::wstring target = ScratchFile("big-message.eml");
    ASSERT_TRUE(box.reader.ExtractMessageRange(0, message.size(), target.c_str()));
    // The first line ends in a bare LF, so this is the converting copy: it has to lengthen the
    // bare LFs without adding a second CR to the pairs that are complete already.
    EXPECT_EQ(ReadBytes(target), lxtest::WithCrLf(message));
}

TEST(Extract, IgnoresRunState)
{
    OpenedMailbox box("run-state.mbox", "From a\nSubject: x\nbody\n\nFrom b\nSubject: y\nz\n");
    ASSERT_TRUE(box.opened);
    // The probe leaves the run state at 1 (stop); a pause must not hang the copy either.
    for (LONG state : {static_cast<LONG>(kRunStateStop), static_cast<LONG>(kRunStatePaused)}) {
        // The state is set on the reader directly, with no pass running, so a copy that obeyed it
        // would stop early or wait for a resume that does not come.
        box.reader.m_nRunState = state;
        std::wstring target = ScratchFile("run-state.eml");
        // The range ends after "body\n": 7 + 11 + 5 = 23 bytes. The blank line before "From b" is
        // left out.
        ASSERT_TRUE(box.reader.ExtractMessageRange(0, 23, target.c_str())) << state;
        EXPECT_EQ(ReadBytes(target), "From a\r\nSubject: x\r\nbody\r\n") << state;
    }
}

TEST(Extract, FailureLeavesNoTargetFile)
{
    OpenedMailbox box("fail.mbox", "From a\nSubject: x\n" + std::string(70000, 'b') + "\n\nFrom b\nSubject: y\nz\n");
    ASSERT_TRUE(box.opened);
    // The range is valid, so the failure comes from the target, whose folder does not exist.
    EXPECT_FALSE(box.reader.ExtractMessageRange(0, 20, ScratchFile("no-such-folder\\x.eml").c_str()));
    // A read that ends short of the range: the partial target is removed.
    std::wstring target = ScratchFile("short-read.eml");
    LONGLONG size = static_cast<LONGLONG>(box.bytes.size());
    // The reader checks ranges against this field, so raising it lets a range beyond the real end
    // through. The file has 70040 bytes, the range ends at 160040 and the claimed size is 170040;
    // the failure therefore comes from the read, after part of the message could already have been
    // copied.
    box.reader.m_nFileSize = size + 100000;
    EXPECT_FALSE(box.reader.ExtractMessageRange(0, size + 90000, target.c_str()));
    EXPECT_FALSE(FileExists(target));
}

// The reader is asked for a copy from inside its own export callback. The copy has to leave the
// pass's file position and buffers as they were, so a second pass with extractions is compared
// with an undisturbed one.
TEST(Extract, DuringExportPassLeavesThePassUnchanged)
{
    std::string content;
    // Forty messages of a little over 3000 bytes make about 121000 bytes, so the pass has to read
    // on between callbacks. The body letter repeats after 26 messages, but the numbers in the From
    // and Subject lines keep the messages apart.
    for (int i = 0; i < 40; ++i)
        content += "From m" + std::to_string(i) + "\nSubject: s" + std::to_string(i) + "\n" +
                   std::string(3000, static_cast<char>('a' + i % 26)) + "\n\n";
    OpenedMailbox box("extract-during-pass.mbox", content);
    ASSERT_TRUE(box.opened);
    RecordSink plain;
    auto expected = ExportAll(box.reader, plain);
    RecordSink sink;
    int extracted = 0;
    sink.onRecord = [&](const MboxMessageRecord& r) {
        std::wstring target = ScratchFile("during-pass.eml");
        // A copy counts when it succeeded and its bytes match the record's range with CR LF line
        // ends, so the total of 40 below covers both.
        if (box.reader.ExtractMessageRange(r.m_nStart, r.m_nEnd, target.c_str()) &&
            ReadBytes(target) == lxtest::WithCrLf(Slice(box.bytes, r.m_nStart, r.m_nEnd)))
            ++extracted;
    };
    auto messages = ExportAll(box.reader, sink);
    ASSERT_EQ(expected.size(), 40u);
    // The sizes are asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(messages.size(), expected.size());
    EXPECT_EQ(extracted, 40);
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].nStart, expected[i].nStart) << i;
        EXPECT_EQ(messages[i].subject, expected[i].subject) << i;
    }
}

TEST(Extract, AWriteCutShortIsNamedWithTheBytesWritten)
{
    // Two blocks of CR LF lines: the first fills the pipe, the second finds it full.
    std::string content = "From a\r\nSubject: x\r\n\r\n";
    // The opening takes 22 bytes and each line adds 100, so the loop ends at 70022. With blocks of
    // 65536 that leaves 4486 bytes for the second write.
    while (content.size() < 70000)
        content += std::string(98, 'b') + "\r\n";
    OpenedMailbox box("cut-short.mbox", content);
    ASSERT_TRUE(box.opened);
    // A pipe that nobody reads, in no-wait mode: a write that does not fit returns at once, having written
    // less than it was given, and the system sets no error.
    CString name;
    // The process id keeps the pipe names of test processes running side by side apart.
    name.Format(L"\\\\.\\pipe\\lx-extract-cut-short-%lu", ::GetCurrentProcessId());
    // The server end only receives, allows one instance and asks for a 65536-byte input buffer. It
    // stays open and unread for the whole copy, so the bytes accepted remain there to be counted.
    CFileHandle server(
        ::CreateNamedPipeW(name, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 0, 65536, 0, nullptr));
    ASSERT_TRUE(server.IsOpen()) << ::GetLastError();
    CFileHandle client(::CreateFileW(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(client.IsOpen()) << ::GetLastError();
    // The wait mode belongs to each handle, and CreateFileW opens a client in blocking mode.
    // Without this change the write that does not fit would wait for a reader.
    DWORD mode = PIPE_NOWAIT;
    ASSERT_TRUE(::SetNamedPipeHandleState(client.Get(), &mode, nullptr, nullptr));

    EXPECT_FALSE(box.reader.ExtractMessageRangeTo(0, static_cast<LONGLONG>(content.size()), client.Get()));
    DWORD inPipe = 0;
    // Peeking counts the waiting bytes without taking them out. That gives a figure independent of
    // the reader's own count, against which the error text is checked.
    ASSERT_TRUE(::PeekNamedPipe(server.Get(), nullptr, 0, nullptr, &inPipe, nullptr));
    ASSERT_LT(inPipe, content.size());
    CString expected;
    expected.Format(L"The message could not be written: the write was cut short after %lu bytes.", inPipe);
    EXPECT_STREQ(expected, box.reader.GetExtractErrorText());
    // An empty source means that the mailbox was not at fault: the failure was on the writing
    // side.
    EXPECT_TRUE(box.reader.GetExtractFailedSource().IsEmpty());
}

TEST(Extract, AFailedCopyNamesTheSystemsReasonAndTheSideThatFailed)
{
    OpenedMailbox box("reasons.mbox", "From a\nSubject: x\nbody\n");
    ASSERT_TRUE(box.opened);
    const LONGLONG size = static_cast<LONGLONG>(box.bytes.size());
    // A full disk: the system's device whose every write fails so.
    CFileHandle full(::CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(full.IsOpen()) << ::GetLastError();
    EXPECT_FALSE(box.reader.ExtractMessageRangeTo(0, size, full.Get()));
    EXPECT_STREQ(L"The message could not be written: " + FormatErrorText(ERROR_DISK_FULL),
                 box.reader.GetExtractErrorText());
    EXPECT_TRUE(box.reader.GetExtractFailedSource().IsEmpty());

    const std::wstring target = ScratchFile("reasons.eml");
    // This handle belongs to the test and serves several calls below. The copy writes to it but
    // must not close it, or the successful copy further down would fail.
    CFileHandle file(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file.IsOpen());
    // A mailbox that ends before the message does: its side is named.
    box.reader.m_nFileSize = size + 100000;
    EXPECT_FALSE(box.reader.ExtractMessageRangeTo(0, size + 90000, file.Get()));
    EXPECT_STREQ(L"The message could not be read from the mailbox: " + FormatErrorText(ERROR_HANDLE_EOF),
                 box.reader.GetExtractErrorText());
    EXPECT_STREQ(box.path.c_str(), box.reader.GetExtractFailedSource());
    // With the true size back, a range one byte too long is refused by the range check itself and
    // gets its own sentence instead of a system text.
    box.reader.m_nFileSize = size;
    // A place outside the file is a sentence of its own.
    EXPECT_FALSE(box.reader.ExtractMessageRangeTo(0, size + 1, file.Get()));
    EXPECT_STREQ(L"The message's place in the mailbox is not within the file.", box.reader.GetExtractErrorText());
    EXPECT_STREQ(box.path.c_str(), box.reader.GetExtractFailedSource());
    // A copy that works leaves no reason behind.
    EXPECT_TRUE(box.reader.ExtractMessageRangeTo(0, size, file.Get()));
    // The call before this one failed and left a text, so an empty text here shows that a
    // successful copy clears it.
    EXPECT_TRUE(box.reader.GetExtractErrorText().IsEmpty());

    // An .emlx file that went before it was copied.
    const std::wstring gone = ScratchFile("gone.emlx");
    ::DeleteFileW(gone.c_str());
    // The source named afterwards is the .emlx path given here, not the mailbox that the reader
    // has open.
    EXPECT_FALSE(box.reader.ExtractEmlxFileTo(gone.c_str(), file.Get()));
    EXPECT_STREQ(L"The message file could not be opened: " + FormatErrorText(ERROR_FILE_NOT_FOUND),
                 box.reader.GetExtractErrorText());
    EXPECT_STREQ(gone.c_str(), box.reader.GetExtractFailedSource());
}
