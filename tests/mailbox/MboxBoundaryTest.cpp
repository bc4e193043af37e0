// The reader scans the file as one stream: nothing depends on where a 65,536-byte block ends.
#include "tests/mailbox/MailboxTestSupport.h"
#include <gtest/gtest.h>

using namespace mbtest;

namespace {

const size_t kBlock = MboxReader::kBlockSize;

// Appends filler lines so that the text ends exactly at the given size.
void FillTo(std::string& s, size_t size, const std::string& eol)
{
    // size must not lie below s.size(), as the unsigned difference would wrap. Lines of 80 bytes,
    // line end included, are added until at most 80 bytes are left.
    while (size - s.size() > 80)
        s += std::string(80 - eol.size(), 'y') + eol;
    size_t rest = size - s.size();
    // With CR LF a single remaining byte has no room for a line end, so the text then ends in a
    // lone y.
    if (rest >= eol.size())
        s += std::string(rest - eol.size(), 'y') + eol;
    else
        s += std::string(rest, 'y');
}

// Leaves out up to two CR or LF bytes before the separator: y CR LF and y LF LF both end right
// after the y.
LONGLONG ExpectedEnd(const std::string& s, size_t separator)
{
    size_t end = separator;
    if (end > 0 && (s[end - 1] == '\r' || s[end - 1] == '\n')) {
        --end;
        if (end > 0 && (s[end - 1] == '\r' || s[end - 1] == '\n'))
            --end;
    }
    return static_cast<LONGLONG>(end);
}

} // namespace

TEST(MboxBoundary, SeparatorAtEveryPlaceAroundBlockEnd)
{
    for (const std::string eol : {"\n", "\r\n"}) {
        // The starts at kBlock - 4 to kBlock - 1 split the five bytes of "From " between two
        // blocks.
        for (size_t at = kBlock - 7; at <= kBlock + 3; ++at) {
            std::string s = "From a" + eol + "Subject: one" + eol;
            FillTo(s, at, eol);
            // A "From " that does not begin a line is no separator, so such a place proves nothing
            // here.
            if (s.back() != '\n')
                continue;
            s += "From b" + eol + "Subject: two" + eol + "body" + eol;
            std::wstring path = ScratchFile("boundary.mbox");
            WriteBytes(path, s);
            auto messages = ExportFile(path);
            ASSERT_EQ(messages.size(), 2u) << "separator at " << at << " eol " << eol.size();
            EXPECT_EQ(messages[0].nEnd, ExpectedEnd(s, at)) << at;
            EXPECT_EQ(messages[1].nStart, static_cast<LONGLONG>(at)) << at;
            EXPECT_EQ(messages[1].subject, L"two") << at;
            // The last message keeps its final line end: only a following separator trims it.
            EXPECT_EQ(messages[1].nEnd, static_cast<LONGLONG>(s.size())) << at;
        }
    }
}

TEST(MboxBoundary, HeaderLineAcrossBlockEndIsParsed)
{
    // The block ends after "Subject: cro", after the blank, twice inside the field name, and right
    // before the line.
    for (size_t at = kBlock - 12; at <= kBlock; at += 3) {
        std::string s = "From a\nX-Filler: 1\n";
        FillTo(s, at, "\n");
        s += "Subject: crossing\nbody\n";
        std::wstring path = ScratchFile("header-across.mbox");
        WriteBytes(path, s);
        auto messages = ExportFile(path);
        ASSERT_EQ(messages.size(), 1u) << at;
        EXPECT_EQ(messages[0].subject, L"crossing") << at;
    }
}

TEST(MboxBoundary, FromInsideLineAtBlockStartIsNotSeparator)
{
    std::string s = "From a\nSubject: one\n";
    FillTo(s, kBlock - 4, "\n");
    s += "abcdFrom here on\nmore\n";
    // Guards the set-up: if the text were not exactly at the block start, the test would pass
    // without trying the case.
    ASSERT_EQ(s.compare(kBlock, 5, "From "), 0);
    std::wstring path = ScratchFile("from-mid-line.mbox");
    WriteBytes(path, s);
    auto messages = ExportFile(path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].nEnd, static_cast<LONGLONG>(s.size()));
}

TEST(MboxBoundary, LinesLongerThanBlockKeepTheStreamRight)
{
    std::string s = "From a\nSubject: " + std::string(100000, 's') + "\n";
    s += std::string(200000, 'b') + "\n\n";
    size_t second = s.size();
    s += "From b\nSubject: two\nbody\n";
    std::wstring path = ScratchFile("long-lines.mbox");
    WriteBytes(path, s);
    auto messages = ExportFile(path);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].subject.substr(0, 10), L"ssssssssss");
    // The length kept of an overlong field is left open; only its start and an upper limit are
    // fixed.
    EXPECT_LE(messages[0].subject.size(), kBlock);
    EXPECT_EQ(messages[1].nStart, static_cast<LONGLONG>(second));
    EXPECT_EQ(messages[0].nEnd, static_cast<LONGLONG>(second) - 2);
}

TEST(MboxBoundary, CommaJoinedHeaderAcrossBlockEnd)
{
    std::string s = "From a\nSubject: s\n";
    FillTo(s, kBlock - 10, "\n");
    // "To: first@" is 10 bytes, so the block ends inside the first address and the folded line
    // lies wholly in the next block.
    s += "To: first@example.com,\n second@example.com\nbody\n";
    std::wstring path = ScratchFile("joined-across.mbox");
    WriteBytes(path, s);
    auto messages = ExportFile(path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].to, L"first@example.com, second@example.com");
}
