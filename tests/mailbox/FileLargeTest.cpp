// The large-file reader: errors, sharing and 64-bit positions.
#include "tests/mailbox/MailboxTestSupport.h"
#include <gtest/gtest.h>

using namespace mbtest;

TEST(FileLarge, OpenOfMissingFileFailsWithSystemTextCutAtCarriageReturn)
{
    CFileLarge file;
    EXPECT_FALSE(file.Open(ScratchFile("missing-large.bin").c_str()));
    EXPECT_EQ(file.GetErrorText(), FormatErrorText(ERROR_FILE_NOT_FOUND));
    // Two empty texts would also be equal, so the text is checked for content too. System messages
    // end in CR LF, which is why the next check looks for a CR; Find answers -1 when there is
    // none.
    EXPECT_FALSE(file.GetErrorText().IsEmpty());
    EXPECT_LT(file.GetErrorText().Find(L'\r'), 0);
}

TEST(FileLarge, OpenFailsWhileAnotherHandleWrites)
{
    std::wstring path = ScratchFile("held-for-writing.bin");
    WriteBytes(path, "From a\nSubject: x\n");
    // The writer shares both reading and writing, so the refusal comes from the reader's own open,
    // which does not share the file with a writer.
    HANDLE hWriter = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hWriter, INVALID_HANDLE_VALUE);
    CFileLarge file;
    EXPECT_FALSE(file.Open(path.c_str()));
    EXPECT_EQ(file.GetErrorText(), FormatErrorText(ERROR_SHARING_VIOLATION));
    ::CloseHandle(hWriter);
    // The same object opens the file once the writer is gone, so a failed open leaves it usable.
    EXPECT_TRUE(file.Open(path.c_str()));
}

TEST(FileLarge, OpenSucceedsBesideAnotherReader)
{
    std::wstring path = ScratchFile("shared-reading.bin");
    WriteBytes(path, "0123456789");
    // The other handle shares reading only, so the open succeeds only if it asks for no write
    // access.
    HANDLE hOther = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hOther, INVALID_HANDLE_VALUE);
    CFileLarge file;
    EXPECT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.GetLength(), 10);
    ::CloseHandle(hOther);
}

TEST(FileLarge, SeekAndPositionKeepHighHalf)
{
    std::wstring path = ScratchFile("seek.bin");
    WriteBytes(path, "0123456789");
    CFileLarge file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // 5000000000 needs more than 32 bits; without its high half it would come back as 705032704. A
    // position beyond the end of this ten-byte file is allowed.
    EXPECT_EQ(file.Seek(5000000000LL), 5000000000LL);
    EXPECT_EQ(file.GetPosition(), 5000000000LL);
    // Going back to a small position must also reset the high half.
    EXPECT_EQ(file.Seek(3), 3);
    // Four zeroed bytes leave a terminator behind the three that are read.
    char buf[4] = {};
    DWORD n = 0;
    EXPECT_TRUE(file.ReadChecked(buf, 3, n));
    EXPECT_EQ(n, 3u);
    EXPECT_STREQ(buf, "345");
}

TEST(FileLarge, EmptyFileHasLengthZero)
{
    std::wstring path = ScratchFile("empty.bin");
    WriteBytes(path, "");
    CFileLarge file;
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.GetLength(), 0);
    // The length is asked for twice because zero is a proper answer and has to stay the same on a
    // repeated call.
    EXPECT_EQ(file.GetLength(), 0);
}

TEST(FileLarge, CloseReleasesHandleAndOperationsWithoutFileFail)
{
    std::wstring path = ScratchFile("close.bin");
    WriteBytes(path, "abc");
    CFileLarge file;
    ASSERT_TRUE(file.Open(path.c_str()));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // Without a file, Seek reports failure with -1 while GetPosition answers 0.
    EXPECT_EQ(file.Seek(1), -1);
    EXPECT_EQ(file.GetPosition(), 0);
    // A share mode of 0 is granted only when no other handle is open on the file, so this open
    // proves that Close gave the handle back.
    HANDLE hWriter = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(hWriter, INVALID_HANDLE_VALUE);
    ::CloseHandle(hWriter);
}

TEST(FileLarge, UnknownCodeGivesUnknownError)
{
    EXPECT_STREQ(FormatErrorText(0x2000ABCD), L"Unknown Error");
}
