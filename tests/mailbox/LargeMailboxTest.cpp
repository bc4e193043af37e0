// A mailbox larger than 4 GB: offsets past the 32-bit range are listed and extracted exactly.
#include "tests/mailbox/MailboxTestSupport.h"
#include <gtest/gtest.h>
#include <winioctl.h>

using namespace mbtest;

namespace {

// A sparse file that is deleted when the test ends, whatever happens.
struct SparseFile
{
    explicit SparseFile(const std::wstring& p) : path(p) {}
    ~SparseFile() { ::DeleteFileW(path.c_str()); }

    // Moves the file pointer by a 64-bit offset, then writes. A short write counts as failure,
    // because n must match the whole length.
    bool WriteAt(HANDLE h, LONGLONG offset, const std::string& bytes)
    {
        LARGE_INTEGER li;
        li.QuadPart = offset;
        DWORD n = 0;
        return ::SetFilePointerEx(h, li, nullptr, FILE_BEGIN) &&
               ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) && n == bytes.size();
    }

    // Sets the full length first and writes only the two ends, so everything between head and tail
    // reads back as zeros. The handle is closed on success and failure alike, since its share mode
    // of 0 would keep the reader from opening the file.
    bool Create(LONGLONG size, LONGLONG tailOffset, const std::string& head, const std::string& tail)
    {
        HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        // Marked sparse before the length grows, so that the gap need not take up disk space. The
        // result is ignored, as a file that is not sparse has the same content.
        DWORD nReturned = 0;
        ::DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &nReturned, nullptr);
        LARGE_INTEGER li;
        li.QuadPart = size;
        bool ok = ::SetFilePointerEx(h, li, nullptr, FILE_BEGIN) && ::SetEndOfFile(h) && WriteAt(h, 0, head) &&
                  WriteAt(h, tailOffset, tail);
        ::CloseHandle(h);
        return ok;
    }

    std::wstring path;
};

} // namespace

TEST(MboxLarge, MailboxOver4GBListsAndExtractsMessagesBeforeAndAfterTheMark)
{
    const std::string a = "From a\nSubject: A\n\nbody a\n\n";
    const std::string b = "From b\nSubject: B\nbody b\n\n";
    // No blank line closes this message, so it runs on through the zero gap up to the tail.
    const std::string c = "From c\nSubject: C\n";
    const std::string tail = "\n\nFrom d\nSubject: D\nbody d\n\nFrom e\nSubject: E\nbody e\n";
    // 4LL keeps the shift in 64 bits. The tail starts at 4294971389 and "From d", two bytes into
    // it, at 4294971391.
    const LONGLONG tailOffset = (4LL << 30) + 4093;
    const LONGLONG size = tailOffset + static_cast<LONGLONG>(tail.size());
    // Declared before the reader, so when a failed ASSERT returns early the reader is destroyed
    // first and the delete comes after it.
    SparseFile file(ScratchFile("large-sparse.mbox"));
    ASSERT_TRUE(file.Create(size, tailOffset, a + b + c, tail));

    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(file.path.c_str())) << static_cast<const wchar_t*>(reader.GetErrorText());
    EXPECT_EQ(reader.m_nFileSize, size);
    RecordSink sink;
    auto messages = ExportAll(reader, sink);
    ASSERT_EQ(messages.size(), 5u);
    const LONGLONG d = tailOffset + static_cast<LONGLONG>(tail.find("From d"));
    const LONGLONG e = tailOffset + static_cast<LONGLONG>(tail.find("From e"));
    const LONGLONG starts[] = {0, static_cast<LONGLONG>(a.size()), static_cast<LONGLONG>(a.size() + b.size()), d, e};
    // Each end but the last is the next start minus 2, which leaves out the final newline and the
    // blank line: a is 27 bytes long and ends at 25. The last message has no follower and ends at
    // the file size.
    const LONGLONG ends[] = {static_cast<LONGLONG>(a.size()) - 2, static_cast<LONGLONG>(a.size() + b.size()) - 2,
                             tailOffset, e - 2, size};
    const wchar_t* subjects[] = {L"A", L"B", L"C", L"D", L"E"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(messages[i].nStart, starts[i]) << i;
        EXPECT_EQ(messages[i].nEnd, ends[i]) << i;
        EXPECT_EQ(messages[i].subject, subjects[i]) << i;
    }

    std::wstring target = ScratchFile("large-sparse.eml");
    ASSERT_TRUE(reader.ExtractMessageRange(messages[1].nStart, messages[1].nEnd, target.c_str()));
    // The range 27 to 51 stops before the newline after "body b", yet the extracted file must end
    // with exactly one line break.
    EXPECT_EQ(ReadBytes(target), LfToCrLf("From b\nSubject: B\nbody b\n"));
    ASSERT_TRUE(reader.ExtractMessageRange(messages[3].nStart, messages[3].nEnd, target.c_str()));
    EXPECT_EQ(ReadBytes(target), LfToCrLf("From d\nSubject: D\nbody d\n"));
    ASSERT_TRUE(reader.ExtractMessageRange(messages[4].nStart, messages[4].nEnd, target.c_str()));
    EXPECT_EQ(ReadBytes(target), LfToCrLf("From e\nSubject: E\nbody e\n"));
    ::DeleteFileW(target.c_str());
    reader.m_file.Close();
}
