// Safe names and paths for exported files and folders.
#include "mailbox/FileSystemUtils.h"
#include "tests/mailbox/MailboxTestSupport.h"
#include <gtest/gtest.h>

using namespace mbtest;

namespace {

CString Scratch(const char* name)
{
    std::wstring path = ScratchFile(name);
    ::CreateDirectoryW(path.c_str(), nullptr);
    return CString(path.c_str());
}

} // namespace

TEST(FileSystemUtils, CleanFileName)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L"Re: a/b?*", L"Re ab"},
        {L"  <x>|\"y\"\\z  ", L"xyz"},
        {L"tab\there\r\n", L"tabhere"},
        {L"bell\x07" L"end", L"bellend"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CleanFileName(c.in), c.out) << c.in;
}

TEST(FileSystemUtils, MakeSafeNameHandlesDotsSpacesAndDevices)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    const Case cases[] = {
        {L".", L""},           {L"..", L""},          {L"name. . ", L"name"}, {L"CON", L"CON_"},
        {L"con.txt", L"con_.txt"}, {L"Lpt9", L"Lpt9_"}, {L"COM1 .x", L"COM1_ .x"}, {L"COM10", L"COM10"},
        {L"console", L"console"}, {L"nul", L"nul_"},   {L"a..b", L"a..b"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(MakeSafeName(c.in), c.out) << c.in;
}

TEST(FileSystemUtils, ExportFilePathNumbersTakenNames)
{
    CString folder = Scratch("export-unknown");
    CString base, extension = L"eml";
    CString first = MakeExportFilePath(folder, base, extension);
    EXPECT_STREQ(base, L"Unknown");
    EXPECT_STREQ(first, folder + L"\\Unknown.eml");
    WriteBytes(static_cast<const wchar_t*>(first), "x");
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
    const wchar_t* bases[] = {L"..", L".", L"...", L"CON", L"nul.eml", L"a\\..\\..\\b", L"name. ", L"x:\\y"};
    for (const wchar_t* b : bases) {
        CString base = b, extension = L".eml.";
        CString path = MakeExportFilePath(folder, base, extension);
        EXPECT_TRUE(IsPathInsideFolder(path, folder)) << b << " -> " << static_cast<const wchar_t*>(path);
        EXPECT_STREQ(extension, L"eml");
        EXPECT_NE(base.Right(1), L".");
        WriteBytes(static_cast<const wchar_t*>(path), "x");
        EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path))) << static_cast<const wchar_t*>(path);
    }
}

TEST(FileSystemUtils, LongSubjectIsCutNearLimit)
{
    CString folder = Scratch("export-long");
    CString base(L'a', 300), extension = L"eml";
    CString path = MakeExportFilePath(folder, base, extension);
    EXPECT_LE(path.GetLength(), 241);
    EXPECT_GE(path.GetLength(), 235);
}

TEST(FileSystemUtils, AbsoluteTargetsIncludeExtendedPaths)
{
    EXPECT_TRUE(IsAbsolutePath(L"C:\\out"));
    EXPECT_TRUE(IsAbsolutePath(L"\\\\server\\share\\out"));
    EXPECT_TRUE(IsAbsolutePath(L"\\\\?\\C:\\out"));
    EXPECT_FALSE(IsAbsolutePath(L"out"));
    EXPECT_FALSE(IsAbsolutePath(L"\\out"));
    CString folder = Scratch("export-extended");
    CString extended = L"\\\\?\\" + folder;
    CString base = L"mail", extension = L"eml";
    CString path = MakeExportFilePath(extended + L"\\sub", base, extension);
    EXPECT_STREQ(path, extended + L"\\sub\\mail.eml");
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(folder + L"\\sub")));
}

TEST(FileSystemUtils, MakeSafeSubFolderCutsLongPathAndStaysInside)
{
    CString parent = Scratch("sub-folder");
    CString name(L'n', 250 - parent.GetLength() - 1);
    CString path = MakeSafeSubFolder(parent, name);
    EXPECT_EQ(path.GetLength(), 240);
    EXPECT_STREQ(path, (parent + L"\\" + name).Left(240));
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path)));
    EXPECT_STREQ(MakeSafeSubFolder(parent, L".."), parent);
    EXPECT_STREQ(MakeSafeSubFolder(parent, L"AUX"), parent + L"\\AUX_");
}

TEST(FileSystemUtils, CreateSafeFolderPath)
{
    CString root = Scratch("create-path");
    EXPECT_STREQ(CreateSafeFolderPath(L"\\network\\x"), L"");
    EXPECT_STREQ(CreateSafeFolderPath(L"nolevel"), L"");
    CString path = CreateSafeFolderPath(root + L"\\a:b\\..\\c?");
    EXPECT_STREQ(path, root + L"\\ab\\c");
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(path)));
}

TEST(FileSystemUtils, CreateSafeLastFolderCleansOnlyLastLevel)
{
    CString root = Scratch("last-folder");
    EXPECT_STREQ(CreateSafeLastFolder(root + L"\\in*box\\"), root + L"\\inbox");
}

TEST(FileSystemUtils, DeleteFolderTree)
{
    CString root = Scratch("delete-tree");
    CString tree = CreateSafeFolderPath(root + L"\\t\\u\\v");
    WriteBytes(static_cast<const wchar_t*>(tree + L"\\f.txt"), "x");
    WriteBytes(static_cast<const wchar_t*>(root + L"\\t\\g.txt"), "x");
    DeleteFolderTree(root + L"\\t");
    EXPECT_FALSE(FileExists(static_cast<const wchar_t*>(root + L"\\t")));
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(root)));
    CreateSafeFolderPath(root + L"\\keep\\inner");
    DeleteSubFolderTree(root + L"\\keep\\inner", L"..");
    CString program = GetProgramFolder();
    CString above = program.Left(program.ReverseFind(L'\\'));
    ASSERT_EQ(root.Left(above.GetLength()), above);
    DeleteFolderTree(L"..\\" + root.Mid(above.GetLength() + 1) + L"\\keep");
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(root + L"\\keep\\inner")));
    DeleteFolderTree(L"Z:\\");
    DeleteFolderTree(L"\\\\server\\share");
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(root)));
    // A trailing backslash leaves the last name empty: nothing is deleted.
    DeleteFolderTree(root + L"\\keep\\");
    EXPECT_TRUE(FileExists(static_cast<const wchar_t*>(root + L"\\keep\\inner")));
}

TEST(FileSystemUtils, DeleteRelativeFolderUnderProgramFolder)
{
    CString name = L"mailbox-delete-test-" + MakeGuidText();
    CString created = MakeSafeSubFolder(GetProgramFolder(), name);
    ASSERT_TRUE(FileExists(static_cast<const wchar_t*>(created)));
    DeleteFolderTree(name);
    EXPECT_FALSE(FileExists(static_cast<const wchar_t*>(created)));
}

TEST(FileSystemUtils, FoldersAndTexts)
{
    CString guid = MakeGuidText();
    EXPECT_EQ(guid.GetLength(), 38);
    EXPECT_EQ(guid[0], L'{');
    EXPECT_NE(GetTempFolder().Right(1), L"\\");
    EXPECT_NE(GetProgramFolder().Right(1), L"\\");
    EXPECT_FALSE(FormatSystemErrorText(ERROR_FILE_NOT_FOUND).IsEmpty());
    EXPECT_TRUE(FormatSystemErrorText(0x2000ABCD).IsEmpty());
}
