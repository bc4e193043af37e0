// Safe names and paths for exported files and folders.
#include "mailbox/FileSystemUtils.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"
#include "tests/mailbox/MailboxTestSupport.h"
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

using namespace mbtest;

namespace {

// Gives the path of a scratch folder and makes the folder if it is missing. The result of the
// creation is not looked at, so a folder that exists already is used with whatever it holds.
CString Scratch(const char* name)
{
    std::wstring path = ScratchFile(name);
    ::CreateDirectoryW(path.c_str(), nullptr);
    return CString(path.c_str());
}

bool UnderWine()
{
    // Wine's ntdll exports this function and the one of Windows does not, so finding it tells the
    // two apart.
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The path as Wine's Unix side names it; empty when there is none.
std::string UnixPath(const CString& path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // The function is an extension found only in Wine's kernel32, so it is looked up at run time;
    // linking to it would keep the tests from starting on Windows.
    const auto toUnix =
        reinterpret_cast<ToUnix>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char* name = toUnix != nullptr ? toUnix(path) : nullptr;
    // The name is copied before the buffer is freed. Wine allocates it on the process heap and
    // leaves the freeing to the caller.
    const std::string unixPath = name != nullptr ? name : "";
    if (name != nullptr)
        ::HeapFree(::GetProcessHeap(), 0, name);
    return unixPath;
}

// Starts a Unix program with the arguments: Wine runs a program that is no Windows one as it is, with no process
// handle to wait on. Whether it started, else why not.
::testing::AssertionResult StartUnixProgram(const char* program, std::initializer_list<std::string> arguments)
{
    using ToDos = WCHAR*(CDECL*)(const char*);
    // The counterpart of the lookup in UnixPath: it turns a Unix path into a Windows one, again in
    // a buffer that the caller frees from the process heap.
    const auto toDos =
        reinterpret_cast<ToDos>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name"));
    WCHAR* dosName = toDos != nullptr ? toDos(program) : nullptr;
    if (dosName == nullptr)
        return ::testing::AssertionFailure() << "Wine gives no Windows name for " << program;
    // The command line starts with the program's own name, as its first argument. The others are
    // put in quotes so that blanks do not split them, which requires that an argument holds no
    // quote itself.
    std::string line = program;
    for (const std::string& argument : arguments)
        line += " \"" + argument + "\"";
    // With a length of -1 the count includes the terminator. The vector has at least one element,
    // so even a failed conversion leaves a valid empty string.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wideLine(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, wideLine.data(), length);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write to the command line it is given, so it gets the vector's own buffer
    // and not a constant string.
    const BOOL started =
        ::CreateProcessW(dosName, wideLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    // The error is read at once, because HeapFree below could replace it.
    const DWORD error = ::GetLastError();
    ::HeapFree(::GetProcessHeap(), 0, dosName);
    if (!started)
        return ::testing::AssertionFailure() << "Wine did not start \"" << line << "\" (error " << error << ")";
    // Either handle may be missing for a Unix program. Closing those that exist does not wait for
    // the program to end, so a caller has to wait for the program's effect instead, as FolderLink
    // does with WaitFor.
    if (process.hThread != nullptr)
        ::CloseHandle(process.hThread);
    if (process.hProcess != nullptr)
        ::CloseHandle(process.hProcess);
    return ::testing::AssertionSuccess();
}

// Waits for the condition, for at most the state bound.
bool WaitFor(const std::function<bool()>& holds)
{
    // The condition is tested before the clock, so it is evaluated at least once, and once more
    // after the last sleep, before the wait is given up.
    for (const ULONGLONG until = ::GetTickCount64() + kStateWaitMs;; ::Sleep(10)) {
        if (holds())
            return true;
        if (::GetTickCount64() >= until)
            return false;
    }
}

// The folder lists the name.
bool Listed(const CString& path)
{
    WIN32_FIND_DATAW data;
    // The name is looked up among the folder's entries. The path must hold no wildcard, or another
    // entry could match.
    const HANDLE find = ::FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(find);
    return true;
}

// Both bits have to be set: a folder is 0x10 and a reparse point 0x400, so the mask is 0x410. A
// plain folder gives 0x10 and fails. INVALID_FILE_ATTRIBUTES has all bits set and would pass the
// mask test, so it is ruled out first.
bool IsFolderLink(DWORD attributes)
{
    const DWORD link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & link) == link;
}

// A link to a folder, made in the folder's place for the life of the object. Wine 8 answers CreateSymbolicLink
// with TRUE but makes no link, and refuses reparse points; it shows a Unix symbolic link to a folder as a folder
// link, which its Unix ln makes (and rm takes away: through Windows calls Wine reaches only the folder linked to).
class FolderLink {
public:
    // Tries the Windows call first and judges it by the attributes found at the path, not by the
    // call's answer. If no link appeared, Windows reports the failure, while under Wine the link
    // is made by ln. Whatever happens, m_made holds the outcome, which the test has to check
    // through Made before it relies on the link.
    FolderLink(const CString& link, const CString& target) : m_link(link)
    {
        // 0x2: SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE.
        const BOOL answer = ::CreateSymbolicLinkW(link, target, SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2);
        const DWORD error = ::GetLastError();
        if (IsFolderLink(::GetFileAttributesW(link))) {
            m_made = ::testing::AssertionSuccess();
            return;
        }
        if (!UnderWine()) {
            m_made = ::testing::AssertionFailure()
                     << "CreateSymbolicLink answered " << answer << " (error " << error << ") and made no link";
            return;
        }
        // Set before ln is started, so that the destructor also removes a link that turns up after
        // the wait below has been given up.
        m_unixLink = UnixPath(link);
        const std::string unixTarget = UnixPath(target);
        if (m_unixLink.empty() || unixTarget.empty()) {
            m_made = ::testing::AssertionFailure() << "Wine gives no Unix names for the link and its folder";
            return;
        }
        // -n -f: a link an earlier run left is replaced, not followed.
        m_made = StartUnixProgram("/bin/ln", {"-s", "-n", "-f", unixTarget, m_unixLink});
        // The started program gives no handle to wait on, so the link's appearance is the sign
        // that ln has finished.
        if (m_made && !WaitFor([&] { return IsFolderLink(::GetFileAttributesW(link)); }))
            m_made = ::testing::AssertionFailure()
                     << "ln -s made no link at " << m_unixLink << " in " << kStateWaitMs << " ms (attributes "
                     << std::hex << ::GetFileAttributesW(link) << ")";
    }
    // Removes a link that was made through ln; one made by Windows leaves m_unixLink empty and
    // stays where it is. The test may have deleted the link already, and rm -f accepts a missing
    // file. A failure is reported with EXPECT, since ASSERT cannot be used in a destructor.
    ~FolderLink()
    {
        if (m_unixLink.empty())
            return;
        // Also a link whose folder is gone (followed and emptied by a faulty delete), which Wine no longer lists.
        const ::testing::AssertionResult started = StartUnixProgram("/bin/rm", {"-f", m_unixLink});
        EXPECT_TRUE(started);
        if (started) {
            EXPECT_TRUE(WaitFor([&] { return !Listed(m_link); })) << "rm left the link " << m_unixLink;
        }
    }
    // A copy would run the same removal a second time, so copying is ruled out.
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;

    // Whether the link is there, else what was seen.
    const ::testing::AssertionResult& Made() const { return m_made; }

private:
    CString m_link;
    // Stays empty when the Windows call made the link, which tells the destructor that it has
    // nothing to remove.
    std::string m_unixLink;
    ::testing::AssertionResult m_made = ::testing::AssertionFailure();
};

} // namespace

// CleanFileName first trims blanks from both ends and then drops the characters that a file name
// must not show or hold. Dropped characters are not replaced by anything: "Re: a/b?*" becomes "Re
// ab".
TEST(FileSystemUtils, CleanFileName)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    // Tabs and line ends count as blanks for the trim, so "\t a \r\n" becomes "a". Other control
    // characters do not: in "a \x01" the trim stops at \x01, which is then dropped, and the blank
    // before it stays. "bell\x07" and "end" are separate literals because the "e" would otherwise
    // be read as a further hex digit.
    const Case cases[] = {
        {L"Re: a/b?*", L"Re ab"},
        {L"  <x>|\"y\"\\z  ", L"xyz"},
        {L"tab\there\r\n", L"tabhere"},
        {L"bell\x07"
         L"end",
         L"bellend"},
        // Bidirectional controls would show "invoice\u202Efdp.exe" as "invoiceexe.pdf".
        {L"invoice\u202Efdp.exe", L"invoicefdp.exe"},
        {L"a\u200Eb\u200Fc\u061Cd", L"abcd"},
        {L"\u202Aa\u202Bb\u202Cc\u202Dd\u202E", L"abcd"},
        {L"\u2066a\u2067b\u2068c\u2069", L"abc"},
        {L"\u202E  name \u202C", L"name"},
        // Control characters go after the trim, so blanks beside them stay.
        {L"\x01 lead", L" lead"},
        {L"a \x01", L"a "},
        {L"\t a \r\n", L"a"},
        // Neighbours of those ranges stay.
        {L"a\u200Db\u2060c\u2065d\u206A", L"a\u200Db\u2060c\u2065d\u206A"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CleanFileName(c.in), c.out) << c.in;
}

// Dots and blanks at the end go, so "." and ".." become empty. A device name gets an underscore
// behind its stem, whatever its case and extension, because Windows may take "con.txt" for the
// device as well.
TEST(FileSystemUtils, MakeSafeNameHandlesDotsSpacesAndDevices)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L".", L""},
        {L"..", L""},
        {L"name. . ", L"name"},
        {L"CON", L"CON_"},
        {L"con.txt", L"con_.txt"},
        {L"Lpt9", L"Lpt9_"},
        {L"COM1 .x", L"COM1_ .x"},
        {L"COM10", L"COM10"},
        {L"console", L"console"},
        {L"nul", L"nul_"},
        {L"a..b", L"a..b"},
        {L"COM0", L"COM0_"},
        {L"lpt0.eml", L"lpt0_.eml"},
        {L"COM\u00B9", L"COM\u00B9_"},
        {L"com\u00B2.txt", L"com\u00B2_.txt"},
        {L"COM\u00B3.a.b", L"COM\u00B3_.a.b"},
        {L"LPT\u00B9", L"LPT\u00B9_"},
        {L"lpt\u00B2.eml", L"lpt\u00B2_.eml"},
        {L"LPT\u00B3", L"LPT\u00B3_"},
        {L"COM\u2074", L"COM\u2074"},
        {L"LPT\u00B9\u00B9", L"LPT\u00B9\u00B9"},
        {L"COMa", L"COMa"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(MakeSafeName(c.in), c.out) << c.in;
}

TEST(FileSystemUtils, ExportFilePathNumbersTakenNames)
{
    CString folder = Scratch("export-unknown");
    CString base, extension = L"eml";
    // The call looks for a free name and does not create the file. The test writes the file
    // itself, and only then is the name taken for the next call.
    CString first = MakeExportFilePath(folder, base, extension);
    EXPECT_STREQ(base, L"Unknown");
    EXPECT_STREQ(first, folder + L"\\Unknown.eml");
    WriteBytes(static_cast<const wchar_t*>(first), "x");
    // The call put "Unknown" into base, so base is emptied again to ask for a file without a name.
    base.Empty();
    CString second = MakeExportFilePath(folder, base, extension);
    EXPECT_STREQ(second, folder + L"\\Unknown (1).eml");
    WriteBytes(static_cast<const wchar_t*>(second), "x");
    base.Empty();
    EXPECT_STREQ(MakeExportFilePath(folder, base, extension), folder + L"\\Unknown (2).eml");
}

TEST(FileSystemUtils, ExportFilePathStaysInsideTargetFolder)
{
    CString folder = Scratch("export-inside");
    // These bases would climb out of the folder, name a device or name a drive if they were joined
    // to the path as they are. Without its backslashes, "a\\..\\..\\b" is the single name
    // "a....b", in which the dots have no special meaning.
    const wchar_t* bases[] = {L"..", L".", L"...", L"CON", L"nul.eml", L"a\\..\\..\\b", L"name. ", L"x:\\y"};
    for (const wchar_t* b : bases) {
        // Both strings are passed by reference and come back in the form used in the path; the
        // extension ".eml." returns as "eml".
        CString base = b, extension = L".eml.";
        CString path = MakeExportFilePath(folder, base, extension);
        EXPECT_TRUE(IsPathInsideFolder(path, folder)) << b << " -> " << static_cast<const wchar_t*>(path);
        EXPECT_STREQ(extension, L"eml");
        EXPECT_STREQ(path.Right(4), L".eml") << b;
        // Writing the file and finding it again shows that the path names a real file and not a
        // device.
        WriteBytes(static_cast<const wchar_t*>(path), "x");
        EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path))) << static_cast<const wchar_t*>(path);
    }
}

// Dots at the end of a base are kept when an extension follows, because they are then inside the
// file name and not at its end, where Windows drops them. Without an extension the base is the end
// of the name and loses them.
TEST(FileSystemUtils, ExportBaseKeepsItsDotsBeforeAnExtension)
{
    struct Case {
        const wchar_t* base;
        const wchar_t* extension;
        const wchar_t* name;
    };
    // In "Re: why?. " the colon, the question mark and the final blank go and the dot stays, so
    // ".eml" follows a dot. "CON." gets its underscore before the dot, which gives "CON_..eml".
    const Case cases[] = {
        {L"Lunch at 12 p.m.", L"eml", L"Lunch at 12 p.m..eml"},
        {L"Re: why?. ", L"eml", L"Re why..eml"},
        {L"CON.", L"eml", L"CON_..eml"},
        // A name without an extension ends in no dot or blank.
        {L"Lunch at 12 p.m.", L"", L"Lunch at 12 p.m"},
        {L"notes . ", L"", L"notes"},
    };
    CString folder = Scratch("export-dots");
    for (const Case& c : cases) {
        CString base = c.base, extension = c.extension;
        CString path = MakeExportFilePath(folder, base, extension);
        EXPECT_STREQ(path, folder + L"\\" + c.name) << c.base;
        WriteBytes(static_cast<const wchar_t*>(path), "x");
        EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path))) << static_cast<const wchar_t*>(path);
    }
}

TEST(FileSystemUtils, LongSubjectIsCutNearLimit)
{
    CString folder = Scratch("export-long");
    CString base(L'a', 300), extension = L"eml";
    CString path = MakeExportFilePath(folder, base, extension);
    // The name is shortened until the whole path has at most 241 characters. With a folder of 40,
    // for example, 196 characters remain for the base: 40 + 1 + 196 + 4 = 241. The lower bound
    // below shows that no more is cut than needed.
    EXPECT_LE(path.GetLength(), 241);
    EXPECT_GE(path.GetLength(), 235);
}

TEST(FileSystemUtils, AbsoluteTargetsIncludeExtendedPaths)
{
    EXPECT_TRUE(IsAbsolutePath(L"C:\\out"));
    EXPECT_TRUE(IsAbsolutePath(L"\\\\server\\share\\out"));
    EXPECT_TRUE(IsAbsolutePath(L"\\\\?\\C:\\out"));
    EXPECT_FALSE(IsAbsolutePath(L"out"));
    // A path with one leading backslash depends on the current drive, so it does not count as
    // absolute.
    EXPECT_FALSE(IsAbsolutePath(L"\\out"));
    CString folder = Scratch("export-extended");
    CString extended = L"\\\\?\\" + folder;
    CString base = L"mail", extension = L"eml";
    // The folder "sub" does not exist yet; the call makes it and keeps the extended prefix in the
    // path it returns.
    CString path = MakeExportFilePath(extended + L"\\sub", base, extension);
    EXPECT_STREQ(path, extended + L"\\sub\\mail.eml");
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(folder + L"\\sub")));
}

TEST(FileSystemUtils, MakeSafeSubFolderNeverCutsAndStaysInside)
{
    CString parent = Scratch("sub-folder");
    // Parent, backslash and name together have exactly 240 characters, which is still accepted.
    CString fits(L'n', 240 - parent.GetLength() - 1);
    CString path = MakeSafeSubFolder(parent, fits);
    EXPECT_STREQ(path, parent + L"\\" + fits);
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path)));
    // This path would have 250 characters. The answer is an empty string, not a shortened folder.
    CString tooLong(L'm', 250 - parent.GetLength() - 1);
    EXPECT_STREQ(MakeSafeSubFolder(parent, tooLong), L"");
    // Had the path been cut, the folder would be found under its first 240 characters.
    EXPECT_FALSE(FileExists(static_cast<const wchar_t*>((parent + L"\\" + tooLong).Left(240))));
    // Nothing is left of ".." as a name, so the answer is the parent itself and not the folder
    // above it.
    EXPECT_STREQ(MakeSafeSubFolder(parent, L".."), parent);
    EXPECT_STREQ(MakeSafeSubFolder(parent, L"AUX"), parent + L"\\AUX_");
}

// A folder path that is too long has to be refused as a whole. Shortening it would put files into
// a different folder from the one chosen, so each function is called with such a path and the
// parent is then checked for leftovers.
TEST(FileSystemUtils, TooLongFolderIsRefusedBeforeAnythingIsWritten)
{
    CString parent = Scratch("export-too-long");
    // The backslash and the name bring the path to 250 characters, whatever the length of the
    // scratch folder.
    CString chosen = parent + L"\\" + CString(L'f', 250 - parent.GetLength() - 1);
    CString base = L"subject", extension = L"eml", error;
    EXPECT_STREQ(MakeExportFilePath(chosen, base, extension, error), L"");
    EXPECT_NE(error.Find(L"too long"), -1);
    EXPECT_NE(error.Find(chosen), -1);
    CString fileName = L"store.pst";
    EXPECT_STREQ(MakeExportFileName(chosen, fileName, error), L"");
    // A refusal leaves the caller's file name as it was.
    EXPECT_STREQ(fileName, L"store.pst");
    EXPECT_FALSE(error.IsEmpty());
    // The limit also holds for a relative folder.
    CString relative(L'r', 250);
    EXPECT_STREQ(MakeExportFilePath(relative, base, extension, error), L"");
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_STREQ(CreateSafeLastFolder(chosen), L"");
    EXPECT_STREQ(CreateSafeFolderPath(chosen + L"\\inner"), L"");
    // Nothing was created: no cut sibling of the chosen folder, no file.
    WIN32_FIND_DATAW data;
    HANDLE hFind = ::FindFirstFileW(parent + L"\\*", &data);
    // A listing of a folder includes "." and "..", which are not counted, so zero means that the
    // parent is empty.
    int entries = 0;
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            if (std::wcscmp(data.cFileName, L".") != 0 && std::wcscmp(data.cFileName, L"..") != 0)
                ++entries;
        } while (::FindNextFileW(hFind, &data));
        ::FindClose(hFind);
    }
    EXPECT_EQ(entries, 0);
}

TEST(FileSystemUtils, FolderMustLeaveRoomForOneCharacterOfTheName)
{
    // The name is cut to 239 - (extension) - (folder) characters, never the folder; a folder
    // that leaves no character for the name is refused.
    struct Case
    {
        int folderLength;
        int nameLength;  // 0: refused
    };
    // With the three-letter extension, 239 - 3 = 236 characters are shared by the folder and the
    // name. A folder of 200 leaves 36, one of 235 leaves 1, and one of 236 leaves none and is
    // refused.
    const Case cases[] = {{200, 36}, {234, 2}, {235, 1}, {236, 0}, {240, 0}};
    CString parent = Scratch("export-room");
    for (const Case& c : cases) {
        // The folder name is filled up so that the whole path has the length wanted. The scratch
        // folder has to be shorter than the smallest case, which the assertion below would
        // otherwise show.
        CString folder = parent + L"\\" + CString(static_cast<wchar_t>(L'a' + c.folderLength % 26),
                                                    c.folderLength - parent.GetLength() - 1);
        ASSERT_EQ(folder.GetLength(), c.folderLength);
        CString base(L'b', 300), extension = L"eml", error;
        CString path = MakeExportFilePath(folder, base, extension, error);
        if (c.nameLength == 0) {
            EXPECT_STREQ(path, L"") << c.folderLength;
            EXPECT_FALSE(error.IsEmpty()) << c.folderLength;
            // The refusal has to come before the folder is made; in the accepted cases the call
            // makes it, as the last check of the loop shows.
            EXPECT_FALSE(FileExists(static_cast<const wchar_t*>(folder))) << c.folderLength;
            continue;
        }
        EXPECT_TRUE(error.IsEmpty()) << c.folderLength;
        // The base returns in its cut form, so its length shows directly how much room the folder
        // left.
        EXPECT_EQ(base.GetLength(), c.nameLength) << c.folderLength;
        EXPECT_STREQ(path, folder + L"\\" + base + L".eml") << c.folderLength;
        EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(folder))) << c.folderLength;
    }
}

TEST(FileSystemUtils, CreateSafeFolderPath)
{
    CString root = Scratch("create-path");
    // This path names neither a drive nor a share, and the next has no folder level at all; both
    // give an empty string.
    EXPECT_STREQ(CreateSafeFolderPath(L"\\network\\x"), L"");
    EXPECT_STREQ(CreateSafeFolderPath(L"nolevel"), L"");
    // The levels are treated one by one: "a:b" becomes "ab", ".." becomes empty and is left out
    // without going up a level, and "c?" becomes "c".
    CString path = CreateSafeFolderPath(root + L"\\a:b\\..\\c?");
    EXPECT_STREQ(path, root + L"\\ab\\c");
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path)));
}

TEST(FileSystemUtils, CreateSafeLastFolderCleansOnlyLastLevel)
{
    CString root = Scratch("last-folder");
    // The final backslash is accepted and does not count as an empty last level, so "in*box" is
    // still the level that is changed.
    EXPECT_STREQ(CreateSafeLastFolder(root + L"\\in*box\\"), root + L"\\inbox");
}

TEST(FileSystemUtils, DeleteFolderTree)
{
    CString root = Scratch("delete-tree");
    // The tree gets files at two depths, so the delete has to empty folders below the top as well
    // as the top itself.
    CString tree = CreateSafeFolderPath(root + L"\\t\\u\\v");
    WriteBytes(static_cast<const wchar_t*>(tree + L"\\f.txt"), "x");
    WriteBytes(static_cast<const wchar_t*>(root + L"\\t\\g.txt"), "x");
    DeleteFolderTree(root + L"\\t");
    EXPECT_FALSE(FileExists(static_cast<const wchar_t*>(root + L"\\t")));
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(root)));
    // Refused forms, each naming a folder inside this test's scratch folder.
    CreateSafeFolderPath(root + L"\\keep\\inner");
    // Each of the five calls from here on would remove "keep" if its path were resolved:
    // "keep\\inner" with ".." is "keep", and so are the forms with a final backslash, with a
    // slash, and with "..\\..\\keep" from the inner folder. One check after them, that "inner"
    // still exists, covers all five.
    DeleteSubFolderTree(root + L"\\keep\\inner", L"..");
    DeleteFolderTree(root + L"\\keep\\inner\\..");
    DeleteFolderTree(root + L"\\keep\\");
    DeleteFolderTree(root + L"/keep");
    EXPECT_FALSE(DeleteFileInFolder(root + L"\\keep\\inner", L"..\\..\\keep"));
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(root + L"\\keep\\inner")));
    WriteBytes(static_cast<const wchar_t*>(root + L"\\keep\\f.txt"), "x");
    // A final backslash on the folder is accepted here, unlike in DeleteFolderTree, since it is
    // the file name that decides what is deleted.
    EXPECT_TRUE(DeleteFileInFolder(root + L"\\keep\\", L"f.txt"));
    EXPECT_FALSE(FileExists(static_cast<const wchar_t*>(root + L"\\keep\\f.txt")));
}

// A path may be deleted when it is absolute and names something below a drive's root or a network
// share, in exactly the spelling the system would use. Forms that the system would resolve to
// another path are refused, because the folder deleted could differ from the one that was checked.
TEST(FileSystemUtils, DeletableFolderPaths)
{
    struct Case
    {
        const wchar_t* path;
        bool deletable;
    };
    // Windows drops a final dot or blank, so "C:\\out\\x." would mean "C:\\out\\x". A wildcard
    // could match other entries, and a colon after the drive names a stream. For a share, server
    // and share together are the root, so a third level is needed. Dots at the start of or inside
    // a name, as in ".hidden" and "a..b", are ordinary characters.
    const Case cases[] = {
        {L"", false},
        {L"C:", false},
        {L"C:\\", false},
        {L"Z:\\", false},
        {L"z:\\", false},
        {L"C:\\\\", false},
        {L"C:\\.", false},
        {L"C:\\..", false},
        {L"C:\\ ", false},
        {L"C:x", false},
        {L"C:/", false},
        {L"C:/x", false},
        {L"1:\\x", false},
        {L"\\\\server", false},
        {L"\\\\server\\share", false},
        {L"\\\\server\\share\\", false},
        {L"\\\\server\\\\x", false},
        {L"\\\\.\\C:\\x", false},
        {L"\\\\?\\C:", false},
        {L"\\\\?\\C:\\", false},
        {L"\\\\?\\UNC\\server\\share", false},
        {L"\\\\?\\UNC\\server\\share\\", false},
        {L"\\\\?\\Volume{0}\\x", false},
        {L"\\\\?\\GLOBALROOT\\Device\\x", false},
        {L"\\\\..\\share\\x", false},
        {L"out", false},
        {L"out\\x", false},
        {L"\\out", false},
        {L".\\out", false},
        {L"..\\out", false},
        {L"C:\\out\\..", false},
        {L"C:\\out\\..\\..", false},
        {L"C:\\out\\.\\x", false},
        {L"C:\\out\\...", false},
        {L"C:\\out\\x.", false},
        {L"C:\\out\\x ", false},
        {L"C:\\out\\", false},
        {L"C:\\out\\\\", false},
        {L"C:\\out\\*", false},
        {L"C:\\out\\a?b", false},
        {L"C:\\out\\x:stream", false},
        {L"C:\\out\\a\tb", false},
        {L" C:\\out", false},
        {L"C:\\out", true},
        {L"c:\\out\\sub folder\\x.y", true},
        {L"Z:\\tmp\\scratch", true},
        {L"\\\\server\\share\\out", true},
        {L"\\\\?\\C:\\out", true},
        {L"\\\\?\\UNC\\server\\share\\out", true},
        {L"C:\\.hidden", true},
        {L"C:\\a..b", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDeletableFolderPath(c.path), c.deletable) << c.path;
}

// An absolute path is taken as it is and a relative one is placed below the program folder, after
// blanks at both ends are trimmed. An empty result means that nothing may be deleted. Climbing is
// refused even where it would end inside the program folder's drive.
TEST(FileSystemUtils, FolderTreeToDeleteTakesRelativePathsBelowProgramFolder)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* target;
    };
    // The rule is stricter than that of IsDeletableFolderPath: "D:\\export" passes there but is
    // refused here, with and without the extended prefix. "\\\\server\\share\\old" is allowed,
    // since it is a folder below the share.
    const Case cases[] = {
        {L"", L""},
        {L"   ", L""},
        {L"Z:\\", L""},
        {L"\\\\server\\share", L""},
        {L"..", L""},
        {L"..\\x", L""},
        {L"x\\..\\..", L""},
        {L"x\\", L""},
        {L"\\x", L""},
        {L"C:x", L""},
        {L".", L""},
        {L"preview", L"C:\\prog\\preview"},
        {L" a\\b ", L"C:\\prog\\a\\b"},
        {L"D:\\export\\old", L"D:\\export\\old"},
        // A folder right below a drive's root stays, as the root does.
        {L"D:\\export", L""},
        {L"\\\\?\\D:\\export", L""},
        {L"\\\\?\\D:\\export\\old", L"\\\\?\\D:\\export\\old"},
        {L"\\\\server\\share\\old", L"\\\\server\\share\\old"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FolderTreeToDelete(c.path, L"C:\\prog\\"), c.target) << c.path;
}

// The tests' own cleanup deletes what this check lets through, so a wrong answer could remove
// files outside the scratch folder.
TEST(FileSystemUtils, TestCleanupDeletesOnlyBelowScratchRoot)
{
    std::wstring root = lxtest::OutputPath("scratch");
    struct Case
    {
        std::wstring path;
        bool allowed;
    };
    // Comparing the start of the path is not enough. The root followed by "x" is a sibling folder
    // with the same beginning, and "\\a\\..\\..\\x" begins below the root but ends outside it. The
    // root itself is refused too, as are empty levels, wildcards and a drive inside the path.
    const Case cases[] = {
        {L"", false},
        {L"Z:\\", false},
        {L"C:\\", false},
        {root, false},
        {root + L"\\", false},
        {root + L"x", false},
        {root + L"\\..", false},
        {root + L"\\a\\..\\..\\x", false},
        {root + L"\\.\\a", false},
        {root + L"\\a\\\\b", false},
        {root + L"\\a\\", false},
        {root + L"\\*", false},
        {root + L"\\a\\C:", false},
        {root.substr(0, root.size() - 1), false},
        {root + L"\\mailbox-12", true},
        {root + L"\\export-a\\b c\\f.txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lxtest::IsBelowScratchRoot(c.path), c.allowed) << std::string(c.path.begin(), c.path.end());
}

TEST(FileSystemUtils, FoldersAndTexts)
{
    CString guid = MakeGuidText();
    // A GUID in braces has 32 hex digits, 4 hyphens and 2 braces, which makes 38 characters.
    EXPECT_EQ(guid.GetLength(), 38);
    EXPECT_EQ(guid[0], L'{');
    // Both folders come without a final backslash, so a caller adds one before a file name.
    EXPECT_NE(GetTempFolder().Right(1), L"\\");
    EXPECT_NE(GetProgramFolder().Right(1), L"\\");
    EXPECT_FALSE(FormatSystemErrorText(ERROR_FILE_NOT_FOUND).IsEmpty());
    // For a code without a system text this function answers with an empty string, whereas
    // FormatErrorText gives "Unknown Error" for the same code.
    EXPECT_TRUE(FormatSystemErrorText(0x2000ABCD).IsEmpty());
}

// The tree to be deleted holds a link to a folder outside it. The delete has to remove the link
// itself; going through it would delete keep.txt in the target, which serves as the witness.
TEST(FileSystemUtils, DeleteRemovesFolderLinksWithoutFollowingThem)
{
    CString root = Scratch("delete-link");
    CString target = CreateSafeFolderPath(root + L"\\target");
    WriteBytes(static_cast<const wchar_t*>(target + L"\\keep.txt"), "x");
    CString tree = CreateSafeFolderPath(root + L"\\tree");
    // The object lives until the end of the test, so its own removal of the link runs after the
    // delete and the checks.
    const FolderLink link(tree + L"\\link", target);
    // Only on Windows is a missing link a reason to skip, since making one can need a right that
    // the user lacks. Under Wine the ln route is expected to work, so there a missing link fails
    // the test.
    if (!link.Made() && !UnderWine())
        GTEST_SKIP() << "Windows lets this user make no folder links: " << link.Made().message();
    ASSERT_TRUE(link.Made());
    // Without this check the test would pass with a link that leads nowhere, as there would be
    // nothing to follow.
    ASSERT_TRUE(FileExists(static_cast<const wchar_t*>(tree + L"\\link\\keep.txt"))) << "the link leads to the folder";
    DeleteFolderTree(tree);
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(target + L"\\keep.txt")));
}

// CreateExportFile has to arrive at the name that MakeExportFilePath finds by looking, but by
// trying to create the file. No other program can then take the name between the check and the
// creation.
TEST(FileSystemUtils, ExportFileIsCreatedUnderTheFirstFreeNumberedName)
{
    // The names MakeExportFilePath would choose, found by creating instead of looking up.
    CString parent = Scratch("export-create");
    // The longest base a path in the folder "\cNN" takes: the path then has 241 characters.
    const CString cut(L'c', 236 - (parent.GetLength() + 4));
    struct Case {
        std::wstring base;
        std::vector<std::wstring> existing; // a name ending in "\" is a folder
        std::wstring chosen;
    };
    // The added "tail" exceeds the room exactly from its first letter on, so the chosen name must
    // end where cut ends.
    const std::wstring longBase = static_cast<const wchar_t*>(cut + L"tail");
    const std::wstring cutName = static_cast<const wchar_t*>(cut);
    // The plain name is tried first, so a taken "Hello (1).eml" does not matter while "Hello.eml"
    // is free. Letter case does not make a name free, and a folder takes a name as a file does.
    // For the longest base the number is added to the cut name without cutting it further.
    const Case cases[] = {
        {L"Hello", {}, L"Hello.eml"},
        {L"Hello", {L"Hello.eml"}, L"Hello (1).eml"},
        {L"Hello", {L"Hello.eml", L"Hello (1).eml"}, L"Hello (2).eml"},
        {L"Hello", {L"Hello (1).eml"}, L"Hello.eml"},
        {L"Hello", {L"hello.EML"}, L"Hello (1).eml"},
        {L"Hello", {L"Hello.eml\\"}, L"Hello (1).eml"},
        {L"", {L"Unknown.eml"}, L"Unknown (1).eml"},
        {L"a: b?", {L"a b.eml"}, L"a b (1).eml"},
        {longBase, {}, cutName + L".eml"},
        {longBase, {cutName + L".eml"}, cutName + L" (1).eml"},
        {longBase, {cutName + L".eml", cutName + L" (1).eml"}, cutName + L" (2).eml"},
    };
    int index = 0;
    // Each case gets a folder of its own, so files made by one case take no names from the next.
    for (const Case& c : cases) {
        CString folder;
        folder.Format(L"%s\\c%02d", static_cast<const wchar_t*>(parent), index++);
        ::CreateDirectoryW(folder, nullptr);
        for (const std::wstring& name : c.existing) {
            if (name.back() == L'\\')
                ::CreateDirectoryW(folder + L"\\" + name.substr(0, name.size() - 1).c_str(), nullptr);
            else
                WriteBytes(static_cast<const wchar_t*>(folder + L"\\" + name.c_str()), "old");
        }
        CString looked = c.base.c_str(), lookedExtension = L"eml";
        // The lookup has to run before the creation; afterwards the name would be taken and the
        // lookup would answer with the next number.
        const CString expected = MakeExportFilePath(folder, looked, lookedExtension);
        CString base = c.base.c_str(), extension = L"eml", path, error;
        // The file comes back open for writing and belongs to the caller, who has to close it. The
        // name chosen is returned in path and also, with its number, in base.
        HANDLE file = CreateExportFile(folder, base, extension, path, error);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.chosen << ": " << static_cast<const wchar_t*>(error);
        DWORD written = 0;
        EXPECT_TRUE(::WriteFile(file, "new", 3, &written, nullptr));
        ::CloseHandle(file);
        EXPECT_STREQ(path, folder + L"\\" + c.chosen.c_str());
        EXPECT_STREQ(path, expected) << c.chosen;
        EXPECT_STREQ(base + L"." + extension, c.chosen.c_str());
        EXPECT_EQ(ReadBytes(static_cast<const wchar_t*>(path)), "new") << c.chosen;
        // One entry more than before shows that nothing existing was replaced and that no failed
        // attempt left a file behind.
        EXPECT_EQ(lxtest::FolderNames(static_cast<const wchar_t*>(folder)).size(), c.existing.size() + 1) << c.chosen;
    }
}

TEST(FileSystemUtils, ExportFileWithANameTooLongForTheFileSystemIsShortened)
{
    // 205 u-umlauts are 410 bytes of UTF-8: more than a file name may hold under Wine.
    CString folder = Scratch("export-long-name");
    const CString subject(L'\u00fc', 205);
    // The second name keeps its " (1)" too: its base is cut a little more when that is what fits.
    const wchar_t* const tails[] = {L".eml", L" (1).eml"};
    // The order matters: the first round takes the plain name, so the second, with the same
    // subject, has to use number 1.
    for (const wchar_t* tail : tails) {
        CString base = subject, extension = L"eml", path, error;
        HANDLE file = CreateExportFile(folder, base, extension, path, error);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << static_cast<const wchar_t*>(error);
        ::CloseHandle(file);
        EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path)));
        const CString name = path.Mid(folder.GetLength() + 1);
        EXPECT_STREQ(path, folder + L"\\" + name);
        const int stem = name.GetLength() - static_cast<int>(std::wcslen(tail));
        // The stem is what remains of the name without the expected tail. It must be positive
        // before it is used as a position below.
        ASSERT_GT(stem, 0) << tail;
        EXPECT_STREQ(name.Mid(stem), tail);
        // The subject may be shortened only at its end, so the stem has to be its beginning. With
        // ".eml" at most 125 characters fit: 125 * 2 + 4 = 254 bytes.
        EXPECT_STREQ(name.Left(stem), subject.Left(stem)) << tail;
        EXPECT_LE(::WideCharToMultiByte(CP_UTF8, 0, name, name.GetLength(), nullptr, 0, nullptr, nullptr), 255);
    }
    EXPECT_EQ(lxtest::FolderNames(static_cast<const wchar_t*>(folder)).size(), 2u);
}

// ShortenedExportBase cuts a base so that it and its tail stay within 255 UTF-16 units and 255
// UTF-8 bytes. A base that fits already is cut to half, so every case here returns something
// shorter, down to an empty string.
TEST(FileSystemUtils, ShortenedExportBaseFitsTheNameLimits)
{
    struct Case {
        CString base;
        const wchar_t* tail;
        int length;
    };
    // The tail ".eml" leaves 251 bytes: 251 / 2 gives 125 characters, 251 / 3 gives 83, and for
    // one-byte letters all 251 are used. " (12).eml" takes 9 bytes, so 246 / 2 gives 123. The base
    // of 40 fits and is halved to 20, and that of one letter to 0.
    const Case cases[] = {
        {CString(L'\u00fc', 205), L".eml", 125}, // 2 UTF-8 bytes a character
        {CString(L'\u00fc', 205), L" (12).eml", 123},
        {CString(L'a', 300), L".eml", 251},     // 255 UTF-16 units
        {CString(L'a', 40), L".eml", 20},       // fits already: half
        {CString(L'\u4f60', 100), L".eml", 83}, // 3 UTF-8 bytes a character
        {CString(L'a', 1), L".eml", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenedExportBase(c.base, c.tail).GetLength(), c.length) << c.tail << " " << c.base.GetLength();
    // A surrogate pair is never cut in two.
    CString pairs;
    // A character outside the basic plane takes two UTF-16 units, so 100 of them make a string of
    // length 200.
    for (int i = 0; i < 100; ++i)
        pairs += L"\U0001F600";
    CString shortened = ShortenedExportBase(pairs, L".eml");
    EXPECT_EQ(shortened.GetLength() % 2, 0);
    // Each pair takes 4 bytes in UTF-8, and 251 / 4 gives 62 whole pairs, or 124 units. The 3
    // bytes left over stay unused, since half a pair is no character.
    EXPECT_EQ(shortened.GetLength(), 2 * 62);
}

namespace {

int Utf8Bytes(const CString& text)
{
    // Without an output buffer the function returns the size needed. The length is passed
    // explicitly, so no terminator is counted.
    return ::WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
}

} // namespace

TEST(FileSystemUtils, LongSubjectsOfWideCharactersGetNamesThatFitTwiceInOneFolder)
{
    // Names the file systems under Wine take only up to 255 UTF-8 bytes; Wine cuts a longer one and makes
    // the file under the cut name, without its extension.
    struct Case {
        const wchar_t* character;
        int bytes;
    };
    // The third character is a surrogate pair: it adds two units to a CString's length and four
    // bytes to the UTF-8 form, so units and characters must not be confused below.
    const Case characters[] = {{L"\u00fc", 2}, {L"\u65e5", 3}, {L"\U00020000", 4}};
    // The lengths from 83 to 86 lie around the limit for three-byte characters: 83 * 3 + 4 = 253
    // fits and 84 * 3 + 4 = 256 does not. With " (1).eml" 82 is the most, as 83 * 3 + 8 = 257. For
    // two bytes the limit of 125 lies between 100 and 130; for four bytes it is 62, so all these
    // lengths are cut.
    const int lengths[] = {80, 83, 84, 85, 86, 100, 130};
    CString parent = Scratch("export-wide-names");
    int index = 0;
    for (const Case& c : characters) {
        for (int length : lengths) {
            CString subject;
            for (int i = 0; i < length; ++i)
                subject += c.character;
            CString folder;
            folder.Format(L"%s\\w%02d", static_cast<const wchar_t*>(parent), index++);
            ::CreateDirectoryW(folder, nullptr);
            // The same subject is used twice in one folder, so the second file needs the number
            // and has four bytes less for its base.
            const wchar_t* const tails[] = {L".eml", L" (1).eml"};
            for (const wchar_t* tail : tails) {
                const std::string what =
                    std::to_string(c.bytes) + "-byte x" + std::to_string(length) + " " + std::string(CStringA(tail));
                CString base = subject, extension = L"eml", path, error;
                HANDLE file = CreateExportFile(folder, base, extension, path, error);
                ASSERT_NE(file, INVALID_HANDLE_VALUE) << what << ": " << CStringA(error).GetString();
                ::CloseHandle(file);
                const CString name = path.Mid(folder.GetLength() + 1);
                // The base returned has to be the one in the path, number included, so that a
                // caller can rely on it for the name.
                EXPECT_STREQ(name, base + L"." + extension) << what;
                EXPECT_LE(name.GetLength(), 255) << what;
                EXPECT_LE(Utf8Bytes(name), 255) << what;
                const int stem = name.GetLength() - static_cast<int>(std::wcslen(tail));
                ASSERT_GT(stem, 0) << what;
                EXPECT_STREQ(name.Mid(stem), tail) << what;
                EXPECT_STREQ(name.Left(stem), subject.Left(stem)) << what;
                // As long as the limits allow: one more character would not fit.
                if (stem < subject.GetLength()) {
                    EXPECT_GT(Utf8Bytes(name) + c.bytes, 255) << what;
                }
                EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path))) << what;
            }
            // Two files for two calls: no attempt left an extra file under a cut name.
            EXPECT_EQ(lxtest::FolderNames(static_cast<const wchar_t*>(folder)).size(), 2u) << length;
        }
    }
}

TEST(FileSystemUtils, NumberingEndsWithAReasonWhenEveryNumberIsTaken)
{
    CString folder = Scratch("export-no-free-name");
    for (const wchar_t* name : {L"Hello.eml", L"Hello (1).eml", L"Hello (2).eml"})
        WriteBytes(static_cast<const wchar_t*>(folder + L"\\" + name), "old");
    CString base = L"Hello", extension = L"eml", path, error;
    // The last argument is the highest number that may be tried. With 2, the names are
    // "Hello.eml", "Hello (1).eml" and "Hello (2).eml", and all three exist.
    HANDLE file = CreateExportFile(folder, base, extension, path, error, 2);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(path.IsEmpty());
    // A failure leaves base without a number, so the next call can use the same variable and still
    // ask for "Hello".
    EXPECT_STREQ(base, L"Hello");
    EXPECT_STREQ(error, L"There is no free file name for Hello.eml in " + folder +
                            L": the names up to Hello (2).eml are taken.");
    EXPECT_EQ(lxtest::FolderNames(static_cast<const wchar_t*>(folder)).size(), 3u);
    // One more number free: that one is taken.
    file = CreateExportFile(folder, base, extension, path, error, 3);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    EXPECT_STREQ(path, folder + L"\\Hello (3).eml");
    // An extension of 270 UTF-8 bytes leaves no name that fits.
    CString wide = L"Hello", wideExtension(L'\u65e5', 90);
    file = CreateExportFile(folder, wide, wideExtension, path, error);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(error, L"There is no free file name for Hello." + wideExtension + L" in " + folder +
                            L": no name with its number and extension fits within 255 characters.");
    // The three files from the start and "Hello (3).eml": the refused call has created nothing.
    EXPECT_EQ(lxtest::FolderNames(static_cast<const wchar_t*>(folder)).size(), 4u);
}

TEST(FileSystemUtils, ExportFileMakerNamesStayByTheRulesWhenOthersChangeTheFolderAfterItsNamesWereLearnt)
{
    // The maker learns the folder's names at the first clash; afterwards other handles make and remove files
    // there without its knowledge. Every file it makes gets the first name not known to be taken, from the number
    // remembered for the subject on (a name learnt from the folder or this run counts as taken even if its file
    // has gone since), and no file of anyone else is ever replaced.
    const CString folder = Scratch("export-learnt-names");
    // The system ignores letter case and a final dot in a folder's name, so this is the same
    // folder under another spelling.
    CString upperFolder = folder + L".";
    upperFolder.MakeUpper();
    enum Action { kMake, kOutsideFile, kOutsideFolder, kRemove };
    // One step in a script: either the maker creates a file, or the test changes the folder behind
    // its back through the system.
    struct Step {
        Action action;
        const wchar_t* name;   // the subject made, or the name given to the system
        const wchar_t* result; // the name that the maker chose, that the system made, or that went
        const char* what;
        bool otherSpelling = false; // the folder named in upper case and with a final dot
        const wchar_t* extension = L"eml";
    };
    // The steps build on one another and cannot be reordered. For the subject Hello, 1 is taken by
    // the maker, 2 by an outside file, 3 by the maker, 4 by an outside file and 5 by the maker;
    // the outside files 6 and 7 push the next to 8, and 9 follows. Number 10 is chosen although
    // "Hello (2).eml" has gone by then, because counting goes on from the remembered number.
    const Step steps[] = {
        {kMake, L"Hello", L"Hello (1).eml", "the first clash learns the names"},
        {kOutsideFile, L"Hello (2).eml", L"Hello (2).eml", "the next name, made by another handle"},
        {kMake, L"Hello", L"Hello (3).eml", "the remembered number is taken by a file the list lacks"},
        {kOutsideFile, L"HELLO (4).EML", L"HELLO (4).EML", "a name of the subject in other letters"},
        {kMake, L"hello", L"hello (5).eml", "a subject in other letters passes over all of them"},
        {kOutsideFile, L"Hello (6).eml.", L"Hello (6).eml", "a final dot, which the system drops"},
        {kOutsideFile, L"Hello (7).eml ", L"Hello (7).eml", "a final blank, which the system drops"},
        {kMake, L"Hello ", L"Hello (8).eml", "a subject with a final blank is the same subject"},
        {kMake, L"Hello.", L"Hello..eml", "a final dot stays before the extension: another name"},
        {kMake, L"HELLO", L"HELLO (9).eml", "the folder spelt otherwise keeps its names", true},
        {kOutsideFolder, L"Plan.eml", L"Plan.eml\\", "a folder of the name"},
        {kMake, L"plan", L"plan (1).eml", "a folder takes the name"},
        {kRemove, L"Memo.eml", L"Memo.eml", "a file that the list holds goes"},
        {kMake, L"Memo", L"Memo (1).eml", "its name stays passed over"},
        {kRemove, L"Hello (2).eml", L"Hello (2).eml", "a file found at a clash goes"},
        {kMake, L"Hello", L"Hello (10).eml", "no number below the remembered one is tried again"},
        {kOutsideFile, L"Note.eml", L"Note.eml", "a file the maker never met"},
        {kRemove, L"note.EML", L"Note.eml", "goes again"},
        {kMake, L"Note", L"Note.eml", "its name is free"},
        {kMake, L"memo ", L"memo (2).eml", "a subject in other letters with a final blank"},
        {kMake, L"Ext", L"Ext.eml", "an extension asked with a final blank and dot", false, L"eml ."},
        {kMake, L"Ext", L"Ext (1).eml", "the same in the open folder, where a file is made by name alone", false,
         L"eml ."},
        {kOutsideFile, L"Ext (2).eml .", L"Ext (2).eml", "the next name with a final blank and dot"},
        {kMake, L"EXT", L"EXT (3).eml", "that name is taken too", false, L"eml. "},
    };
    // What the folder holds: each file's bytes by its name (folders with an empty text and a final "\").
    std::map<std::wstring, std::string> held;
    // Both files exist before the maker's first call, so asking for Hello clashes at once and Memo
    // is learnt along with it, before it is ever asked for.
    for (const wchar_t* name : {L"Hello.eml", L"Memo.eml"}) {
        WriteBytes(static_cast<const wchar_t*>(folder + L"\\" + name), "before");
        held[name] = "before";
    }
    // One maker serves all the steps, because the test is about what it remembers between calls.
    CExportFileMaker maker;
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The bytes differ from step to step, so a file that had been replaced by a later step
        // would show it.
        const std::string bytes = "step " + std::to_string(++index);
        const CString given = folder + L"\\" + step.name;
        switch (step.action) {
        case kMake: {
            CString base = step.name, extension = step.extension, path, error;
            const HANDLE file = maker.Create(step.otherSpelling ? upperFolder : folder, base, extension, path, error);
            ASSERT_NE(INVALID_HANDLE_VALUE, file) << CStringA(error).GetString();
            DWORD written = 0;
            EXPECT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
            ::CloseHandle(file);
            EXPECT_STREQ(step.result, base + L"." + extension);
            // The comparison ignores case because the maker may have been given the upper-case
            // folder. It still requires that the folder's final dot is absent from the returned
            // path.
            EXPECT_EQ(0, path.CompareNoCase(folder + L"\\" + step.result)) << CStringA(path).GetString();
            held[step.result] = bytes;
            break;
        }
        case kOutsideFile: {
            const HANDLE file =
                ::CreateFileW(given, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, file) << ::GetLastError();
            DWORD written = 0;
            EXPECT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
            ::CloseHandle(file);
            // Recorded under result and not under the name given, since the system drops a final
            // dot or blank when it creates the file.
            held[step.result] = bytes;
            break;
        }
        case kOutsideFolder:
            ASSERT_TRUE(::CreateDirectoryW(given, nullptr)) << ::GetLastError();
            held[step.result] = std::string();
            break;
        case kRemove:
            ASSERT_TRUE(::DeleteFileW(given)) << ::GetLastError();
            // The entry is erased by the spelling on disk: "note.EML" is the name given to the
            // system, but the file is held as "Note.eml".
            held.erase(step.result);
            break;
        }
        // Nothing else changed: the folder holds what was made, each file with its own bytes.
        std::vector<std::wstring> names;
        for (const auto& entry : held)
            names.push_back(entry.first);
        // The whole folder is compared after each step, so a wrong name is reported at the step
        // that made it. The test stops there, since the later steps depend on this state.
        ASSERT_EQ(names, lxtest::FolderNames(static_cast<const wchar_t*>(folder)));
        for (const auto& entry : held) {
            // A final backslash marks a folder, which has no bytes to compare.
            if (entry.first.back() != L'\\') {
                EXPECT_EQ(entry.second, ReadBytes(static_cast<const wchar_t*>(folder + L"\\" + entry.first.c_str())))
                    << CStringA(entry.first.c_str()).GetString();
            }
        }
    }
}

// MakeExportFilePath, which only looks names up, has to respect the same byte limit as the
// functions that create the file.
TEST(FileSystemUtils, LookedUpExportNamesFitTheNameLimitsToo)
{
    CString folder = Scratch("export-wide-lookup");
    CString base(L'\u65e5', 100), extension = L"pst";
    const CString path = MakeExportFilePath(folder, base, extension);
    ASSERT_FALSE(path.IsEmpty());
    // The tail ".pst" leaves 251 bytes, and 251 / 3 gives 83 characters: 83 * 3 + 4 = 253. One
    // more would make 256. The base comes back cut, so the path can be rebuilt from it.
    EXPECT_EQ(base.GetLength(), 83);
    EXPECT_STREQ(path, folder + L"\\" + base + L".pst");
    EXPECT_LE(Utf8Bytes(base + L".pst"), 255);
}
