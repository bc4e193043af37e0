// CFile, CStdioFile, CMemFile, CSharedFile and CFileFind on scratch files.
#include "framework/Pch.h"
#include "framework/FileHandle.h"
#include "tests/TestSupport.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

CString Scratch(const char* name)
{
    // The directory is fetched on the first call and then shared by all tests here, so each test
    // uses file names of its own.
    static std::wstring dir = lxtest::ScratchDir("file-test");
    return CString(dir.c_str()) + L"\\" + CString(name);
}

} // namespace

namespace {

HANDLE OpenExclusive(const CString& path)
{
    // Share mode 0 blocks every other open until the handle is closed, and OPEN_ALWAYS creates the
    // file on first use. A later success therefore proves that the earlier handle is gone.
    return ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Windows may reuse the value of a closed handle, so call this before anything else opens a new
// one.
bool HandleIsOpen(HANDLE h)
{
    DWORD flags = 0;
    return ::GetHandleInformation(h, &flags) != FALSE;
}

} // namespace

TEST(FileHandle_Ownership, DestructionResetAndCloseCloseTheHandle)
{
    const CString path = Scratch("owned.bin");
    HANDLE first = OpenExclusive(path);
    ASSERT_NE(INVALID_HANDLE_VALUE, first);
    HANDLE second = INVALID_HANDLE_VALUE;
    {
        // The wrapper takes over the handle and closes it at the end of the scope at the latest.
        CFileHandle file(first);
        EXPECT_TRUE(file.IsOpen());
        EXPECT_EQ(first, file.Get());
        // Opened without sharing: a second open fails while the owner holds the file.
        EXPECT_EQ(INVALID_HANDLE_VALUE, OpenExclusive(path));
        file.Reset();
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(HandleIsOpen(first));
        second = OpenExclusive(path);
        ASSERT_NE(INVALID_HANDLE_VALUE, second);
        // Reset with an argument adopts the new handle, which the end of this scope then closes.
        file.Reset(second);
        EXPECT_TRUE(HandleIsOpen(second));
    }
    EXPECT_FALSE(HandleIsOpen(second));
    CFileHandle third(OpenExclusive(path));
    EXPECT_TRUE(third.IsOpen());
    EXPECT_TRUE(third.Close());
    // The first Close gives the handle up, so the second finds nothing to close and reports false.
    EXPECT_FALSE(third.Close());
    EXPECT_FALSE(CFileHandle(nullptr).IsOpen());
    EXPECT_FALSE(CFileHandle().IsOpen());
    ::DeleteFileW(path);
}

TEST(File, WritesSeeksAndReadsBack)
{
    CString path = Scratch("plain.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite);
        file.Write("0123456789", 10);
        EXPECT_EQ(10u, file.GetLength());
        // Seek returns the new absolute position. Reading three bytes from offset 4 gives "456",
        // and the fourth byte of the zeroed buffer terminates it.
        EXPECT_EQ(4u, file.Seek(4, CFile::begin));
        char buf[4] = {};
        EXPECT_EQ(3u, file.Read(buf, 3));
        EXPECT_STREQ("456", buf);
        // One byte before the end of ten bytes is offset 9.
        EXPECT_EQ(9u, file.Seek(-1, CFile::end));
        // The file is cut to five bytes while the position is still at 9, so the end is sought
        // again afterwards.
        file.SetLength(5);
        EXPECT_EQ(5u, file.SeekToEnd());
        EXPECT_STREQ(L"plain.bin", file.GetFileName());
        EXPECT_STREQ(L"plain", file.GetFileTitle());
        EXPECT_STREQ(path, file.GetFilePath());
        CFileStatus status;
        EXPECT_TRUE(file.GetStatus(status));
        EXPECT_EQ(5u, status.m_size);
    }
    CFileStatus status;
    // The static form looks the file up by path, without an open CFile; the member form above asks
    // the open file.
    EXPECT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(5u, status.m_size);
}

TEST(File, SeeksWithSixtyFourBitPositions)
{
    CFile file(Scratch("distant.bin"), CFile::modeCreate | CFile::modeReadWrite);
    // The offset is 4 GiB plus 16 and needs more than 32 bits. Cut to 32 bits it would come back
    // as 0x10.
    const ULONGLONG distant = 0x100000010ULL;
    EXPECT_EQ(distant, file.Seek(LONGLONG(distant), CFile::begin));
    EXPECT_EQ(distant, file.GetPosition());
    EXPECT_EQ(distant - 0x10, file.Seek(-0x10, CFile::current));
    EXPECT_EQ(0u, file.GetLength()); // seeking alone does not extend the file
}

TEST(File, KeepsContentWithNoTruncate)
{
    CString path = Scratch("keep.txt");
    {
        // The scope closes the file before it is opened again with other flags.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("abc", 3);
    }
    // modeCreate alone would empty an existing file; modeNoTruncate keeps its three bytes.
    CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(3u, file.GetLength());
}

TEST(File, OpenReportsCauseWithoutThrowing)
{
    CFile file;
    CFileException error;
    // With an exception object passed in, Open returns FALSE and fills in the cause and system
    // error instead of throwing. The file object stays closed.
    EXPECT_FALSE(file.Open(Scratch("missing.bin"), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, error.m_lOsError);
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
}

TEST(File, ConstructorThrowsFileExceptionByPointer)
{
    CString path = Scratch("no-such-dir\\x.bin");
    try {
        CFile file(path, CFile::modeRead);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        // The missing directory gives badPath, whereas a missing file in an existing directory
        // gives fileNotFound.
        EXPECT_EQ(CFileException::badPath, e->m_cause);
        EXPECT_STREQ(path, e->m_strFileName);
        e->Delete();
    }
}

TEST(File, SharingViolationIsReported)
{
    CString path = Scratch("locked.bin");
    CFile owner(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CFile other;
    CFileException error;
    // The second open denies nothing itself; it fails because the owner shares nothing.
    EXPECT_FALSE(other.Open(path, CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
}

TEST(File, RenamesAndRemoves)
{
    CString from = Scratch("from.bin");
    CString to = Scratch("to.bin");
    // The temporary creates an empty file and closes it at once, so that no open handle stands in
    // the way of the rename.
    CFile(from, CFile::modeCreate | CFile::modeWrite).Close();
    CFile::Rename(from, to);
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(from, status));
    EXPECT_TRUE(CFile::GetStatus(to, status));
    CFile::Remove(to);
    EXPECT_FALSE(CFile::GetStatus(to, status));
    try {
        // Removing a file that is already gone throws, and the exception carries the cause
        // fileNotFound.
        CFile::Remove(to);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        e->Delete();
    }
}

TEST(StdioFile, ReadsAndWritesTextLines)
{
    CString path = Scratch("lines.txt");
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString(L"first\nsecond\n");
        file.WriteString(L"third");
    }
    CFile raw(path, CFile::modeRead);
    // The bytes are 5 + 2 for "first", 6 + 2 for "second" and 5 for "third", one per character, 20
    // in all.
    EXPECT_EQ(20u, raw.GetLength()); // CRLF line ends in text mode
    raw.Close();

    CStdioFile file(path, CFile::modeRead | CFile::typeText);
    CString line;
    const wchar_t* expected[] = {L"first", L"second", L"third"};
    for (const wchar_t* text : expected) {
        // ReadString drops the line end. The last line has none and still counts as a line; only
        // the call after it returns false.
        EXPECT_TRUE(file.ReadString(line));
        EXPECT_STREQ(text, line);
    }
    EXPECT_FALSE(file.ReadString(line));
}

TEST(StdioFile, BinaryModeKeepsWideCharacters)
{
    CString path = Scratch("wide.txt");
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        // Binary mode writes each wide character as two bytes and does not expand the line feed:
        // three characters make 6 bytes, and the first line with its line feed ends at 4.
        file.WriteString(L"\x20AC\n2");
    }
    CStdioFile file(path, CFile::modeRead | CFile::typeBinary);
    EXPECT_EQ(6u, file.GetLength());
    CString line;
    EXPECT_TRUE(file.ReadString(line));
    EXPECT_STREQ(L"\x20AC", line);
    EXPECT_EQ(4u, file.GetPosition());
}

TEST(MemFile, GrowsReadsAndSeeks)
{
    CMemFile file(16);
    for (int i = 0; i < 100; ++i)
        file.Write(&i, 1);
    EXPECT_EQ(100u, file.GetLength());
    file.Seek(10, CFile::begin);
    BYTE b = 0;
    EXPECT_EQ(1u, file.Read(&b, 1));
    EXPECT_EQ(10, b);
    file.SeekToEnd();
    EXPECT_EQ(0u, file.Read(&b, 1));
    // Shrinking below the current position of 100 pulls the position back to the new end.
    file.SetLength(3);
    EXPECT_EQ(3u, file.GetPosition());
    // Detach passes the buffer to the caller, who releases it with free, and leaves the file
    // empty.
    BYTE* data = file.Detach();
    EXPECT_EQ(2, data[2]);
    free(data);
    EXPECT_EQ(0u, file.GetLength());
}

TEST(MemFile, AttachedBufferWithoutGrowthIsTheContent)
{
    BYTE buffer[4] = {1, 2, 3, 4};
    // Without a growth step the file works directly on the caller's four bytes, so a write at
    // offset 0 shows up in the array.
    CMemFile file(buffer, 4);
    EXPECT_EQ(4u, file.GetLength());
    BYTE b = 0;
    file.Seek(3, CFile::begin);
    file.Read(&b, 1);
    EXPECT_EQ(4, b);
    file.SeekToBegin();
    file.Write("\x09", 1);
    EXPECT_EQ(9, buffer[0]);
    file.SeekToEnd();
    // The buffer is not the file's own and cannot grow, so writing past its end throws. The thrown
    // memory exception is static and needs no Delete().
    EXPECT_THROW(file.Write("x", 1), CMemoryException*);
    // Detach returns the same array, which is on the stack here and must not be freed.
    EXPECT_EQ(buffer, file.Detach());
}

TEST(SharedFile, DetachHandsOverGlobalMemory)
{
    CSharedFile file;
    file.Write("clipboard", 9);
    HGLOBAL h = file.Detach();
    ASSERT_NE(nullptr, h);
    // The block is exactly as large as the nine bytes written, with no spare growth left visible.
    EXPECT_EQ(9u, GlobalSize(h));
    const char* p = static_cast<const char*>(GlobalLock(h));
    EXPECT_EQ(0, memcmp(p, "clipboard", 9));
    GlobalUnlock(h);

    CSharedFile reader;
    // FALSE forbids growth, so the reader cannot reallocate the block it was lent.
    reader.SetHandle(h, FALSE);
    char buf[10] = {};
    EXPECT_EQ(9u, reader.Read(buf, 9));
    EXPECT_STREQ("clipboard", buf);
    reader.Close();
    // GlobalFree returns null on success, which shows that closing the reader did not free the
    // block.
    EXPECT_EQ(nullptr, GlobalFree(h)); // still the caller's block
}

TEST(FileFind, ListsMatchesWithPathsAndDots)
{
    CString dir = Scratch("find");
    CreateDirectoryW(dir, nullptr);
    CFile(dir + L"\\a.eml", CFile::modeCreate | CFile::modeWrite).Write("12345", 5);
    CFile(dir + L"\\b.eml", CFile::modeCreate | CFile::modeWrite).Close();
    CreateDirectoryW(dir + L"\\sub", nullptr);

    CFileFind finder;
    std::set<std::wstring> names;
    int dots = 0;
    BOOL more = finder.FindFile(dir + L"\\*.*");
    EXPECT_TRUE(more);
    while (more) {
        // FindNextFile loads the next entry, and its result says whether more follow. The entry
        // just loaded is valid even when the result is FALSE, so the body runs before the loop
        // condition is tested again.
        more = finder.FindNextFile();
        if (finder.IsDots()) {
            ++dots;
            continue;
        }
        names.insert(finder.GetFileName().GetString());
        EXPECT_STREQ(dir + L"\\" + finder.GetFileName(), finder.GetFilePath());
        if (finder.GetFileName() == L"a.eml") {
            EXPECT_EQ(5u, finder.GetLength());
            EXPECT_STREQ(L"a", finder.GetFileTitle());
        }
        EXPECT_EQ(finder.GetFileName() == L"sub", finder.IsDirectory() != FALSE);
    }
    EXPECT_EQ(2, dots);
    // The directory order is not fixed, so the names are compared as a set.
    EXPECT_EQ((std::set<std::wstring>{L"a.eml", L"b.eml", L"sub"}), names);
    EXPECT_FALSE(finder.FindFile(dir + L"\\*.none"));
}

TEST(StdioFile, ReadsLinesLongerThanItsBuffer)
{
    CString path = Scratch("long-lines.txt");
    CString longLine(L'q', 10000);
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite);
        // The first line is 10000 characters long. The second takes exactly 4096 bytes with its
        // CRLF, so its end falls on a round size.
        file.WriteString(longLine + L"\n" + CString(L'r', 4094) + L"\nend");
    }
    CStdioFile file(path, CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(10000, line.GetLength());
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(4094, line.GetLength());
    // The position counts the lines handed out, including both CRLF pairs, and not what was read
    // ahead: 14098.
    EXPECT_EQ(10000u + 2 + 4094 + 2, file.GetPosition());
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_STREQ(L"end", line);
    EXPECT_FALSE(file.ReadString(line));
}
