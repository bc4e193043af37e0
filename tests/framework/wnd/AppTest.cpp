// The application object: profile values in the registry, the recent-file list, the command line, the printer.
#include "WndTestApp.h"
#include "tests/TestPrintView.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests the application object's registry profile, recent-file list, command-line parsing, printer
// selection and entry point. The tests share the application returned by TestApp(), so fixtures
// and tests put back or reset the members they change. Profile tests write through the application
// and read the registry directly to check where values land. Printer tests swap the application's
// device handles for their own and restore them afterwards.
const wchar_t kRegistryKey[] = L"LxWndTestsCompany";

// Runs the profile tests under a registry key of their own, which is passed to the base fixture.
class ProfileTest : public ProfileKeyTest {
protected:
    ProfileTest() : ProfileKeyTest(kRegistryKey) {}
    void TearDown() override
    {
        ProfileKeyTest::TearDown();
        CWinApp& app = TestApp();
        // LoadStdProfileSettings leaves a list in the shared application. It is deleted here so
        // the next test starts without one; deleting null does nothing.
        delete app.m_pRecentFileList;
        app.m_pRecentFileList = nullptr;
    }
    // Reads a string without going through the application. For "Section" the path is
    // Software\LxWndTestsCompany\LxWndTests\Section. The marker is returned for any failure: a
    // missing key or value, a type other than REG_SZ, or text too long for the buffer.
    static CString ReadRaw(LPCWSTR lpszSubKey, LPCWSTR lpszValue)
    {
        CString strPath;
        strPath.Format(L"Software\\%s\\LxWndTests\\%s", kRegistryKey, lpszSubKey);
        wchar_t szBuffer[512] = {};
        // The size is in bytes, not characters.
        DWORD cb = sizeof(szBuffer);
        if (::RegGetValueW(HKEY_CURRENT_USER, strPath, lpszValue, RRF_RT_REG_SZ, nullptr, szBuffer, &cb) !=
            ERROR_SUCCESS)
            return CString(L"<missing>");
        return CString(szBuffer);
    }
};

TEST_F(ProfileTest, ValuesRoundTripUnderTheApplicationKey)
{
    CWinApp& app = TestApp();
    EXPECT_TRUE(app.WriteProfileInt(L"Section", L"Number", -5));
    EXPECT_TRUE(app.WriteProfileString(L"Section", L"Text", L"caf\u00e9 \u4e2d"));
    // The zero bytes would expose code that treats the blob as a string and stops early.
    BYTE data[] = {0, 1, 2, 250, 255};
    EXPECT_TRUE(app.WriteProfileBinary(L"Section", L"Blob", data, sizeof(data)));

    // GetProfileInt returns a UINT, so -5 comes back as 4294967291 with the same bits. The default
    // of 3 would show that the value was not found.
    EXPECT_EQ(static_cast<UINT>(-5), app.GetProfileInt(L"Section", L"Number", 3));
    EXPECT_EQ(CString(L"caf\u00e9 \u4e2d"), app.GetProfileString(L"Section", L"Text"));
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary(L"Section", L"Blob", &pData, &nBytes));
    // Must hold before memcmp, which reads nBytes from both buffers.
    ASSERT_EQ(sizeof(data), nBytes);
    EXPECT_EQ(0, memcmp(data, pData, nBytes));
    // GetProfileBinary allocates the buffer with new[], and the caller owns it.
    delete[] pData;

    // Where it lives: HKCU\Software\<key>\<application>\<section>.
    EXPECT_EQ(CString(L"caf\u00e9 \u4e2d"), ReadRaw(L"Section", L"Text"));
}

TEST_F(ProfileTest, MissingValuesGiveTheDefaults)
{
    CWinApp& app = TestApp();
    EXPECT_EQ(12u, app.GetProfileInt(L"Nowhere", L"Number", 12));
    EXPECT_EQ(CString(L"dflt"), app.GetProfileString(L"Nowhere", L"Text", L"dflt"));
    // Both outputs start with wrong values, so the checks below prove that a failed read resets
    // them.
    LPBYTE pData = reinterpret_cast<LPBYTE>(1);
    UINT nBytes = 9;
    EXPECT_FALSE(app.GetProfileBinary(L"Nowhere", L"Blob", &pData, &nBytes));
    EXPECT_EQ(nullptr, pData);
    EXPECT_EQ(0u, nBytes);
    // A value of another type is not read as a number.
    app.WriteProfileString(L"Section", L"Number", L"12");
    // The stored text is "12", so getting 4 shows that the default was used and the text was not
    // converted.
    EXPECT_EQ(4u, app.GetProfileInt(L"Section", L"Number", 4));
}

// Two entries are needed to tell the cases apart: B must survive the deletion of A and disappear
// with the section.
TEST_F(ProfileTest, NullValueDeletesEntryNullEntryDeletesSection)
{
    CWinApp& app = TestApp();
    app.WriteProfileString(L"Section", L"A", L"1");
    app.WriteProfileString(L"Section", L"B", L"2");
    EXPECT_TRUE(app.WriteProfileString(L"Section", L"A", nullptr));
    EXPECT_EQ(CString(L"<missing>"), ReadRaw(L"Section", L"A"));
    EXPECT_EQ(CString(L"2"), ReadRaw(L"Section", L"B"));
    EXPECT_TRUE(app.WriteProfileString(L"Section", nullptr, nullptr));
    EXPECT_EQ(CString(L"<missing>"), ReadRaw(L"Section", L"B"));
}

// The list holds three names. The adds give one; two, one; ONE, two; three, ONE, two; and finally
// four, three, ONE, with two dropped. The re-added file takes the new spelling.
TEST_F(ProfileTest, RecentFileListKeepsNewestFirstWithoutDuplicates)
{
    CRecentFileList list(0, L"Recent File List", L"File%d", 3);
    list.Add(L"C:\\data\\one.mbox");
    list.Add(L"C:\\data\\two.mbox");
    list.Add(L"C:\\DATA\\ONE.MBOX"); // the same file: moves to the top
    list.Add(L"C:\\data\\three.mbox");
    list.Add(L"C:\\data\\four.mbox"); // the oldest falls off
    ASSERT_EQ(3, list.GetSize());
    EXPECT_EQ(CString(L"C:\\data\\four.mbox"), list[0]);
    EXPECT_EQ(CString(L"C:\\data\\three.mbox"), list[1]);
    EXPECT_EQ(CString(L"C:\\DATA\\ONE.MBOX"), list[2]);
    // Removing "three" moves the entry below it up and leaves the last slot empty.
    list.Remove(1);
    EXPECT_EQ(CString(L"C:\\DATA\\ONE.MBOX"), list[1]);
    EXPECT_TRUE(list[2].IsEmpty());
}

TEST_F(ProfileTest, RecentFileListIsStoredAsNumberedEntries)
{
    CWinApp& app = TestApp();
    app.LoadStdProfileSettings(4);
    ASSERT_NE(nullptr, app.m_pRecentFileList);
    // Nothing has been saved under the test key yet, so the list loads empty.
    EXPECT_TRUE((*app.m_pRecentFileList)[0].IsEmpty());
    app.AddToRecentFileList(L"C:\\mail\\a.mbox");
    app.AddToRecentFileList(L"C:\\mail\\b.mbox");
    app.SaveStdProfileSettings();
    // File1 is the newest entry. The list has room for four, but the unused File3 must not appear
    // in the registry.
    EXPECT_EQ(CString(L"C:\\mail\\b.mbox"), ReadRaw(L"Recent File List", L"File1"));
    EXPECT_EQ(CString(L"C:\\mail\\a.mbox"), ReadRaw(L"Recent File List", L"File2"));
    EXPECT_EQ(CString(L"<missing>"), ReadRaw(L"Recent File List", L"File3"));

    app.LoadStdProfileSettings(4); // a new list read back from the registry
    EXPECT_EQ(CString(L"C:\\mail\\b.mbox"), (*app.m_pRecentFileList)[0]);
    EXPECT_EQ(CString(L"C:\\mail\\a.mbox"), (*app.m_pRecentFileList)[1]);
}

// The menu starts with one placeholder and an Exit item. UpdateMenu replaces the placeholder with
// one item per file, so two files give three items in total.
TEST_F(ProfileTest, RecentFileListFillsTheMenu)
{
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    list.Add(L"C:\\mail\\first & last.mbox");
    list.Add(L"C:\\mail\\second.mbox");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, L"Exit");
    // UpdateMenu finds its place through these fields: the menu, the position of the placeholder
    // and its command ID.
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndex = 0;
    state.m_nID = ID_FILE_MRU_FILE1;
    list.UpdateMenu(&state);
    ASSERT_EQ(3, menu.GetMenuItemCount());
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(CString(L"&1 C:\\mail\\second.mbox"), text);
    menu.GetMenuString(1, text, MF_BYPOSITION);
    // The ampersand in the file name is doubled so that the menu shows it instead of underlining
    // the next character. The one before the number is the real access key.
    EXPECT_EQ(CString(L"&2 C:\\mail\\first && last.mbox"), text);
    EXPECT_EQ(static_cast<UINT>(ID_FILE_MRU_FILE2), menu.GetMenuItemID(1));
}

TEST(RecentFileList_Abbreviate, KeepsRootAndNameWithinTheLimit)
{
    struct Case {
        const wchar_t* path;
        int nMax;
        const wchar_t* expected;
    };
    // The limit includes the last character: the third result has exactly 16 characters and the
    // fifth exactly 28. In the second, adding "\three" to the 21 characters would give 27, over
    // the limit of 24. In the fourth, the name alone exceeds 10 but is returned whole, because the
    // last argument is TRUE.
    const Case cases[] = {
        {L"C:\\short.mbox", 30, L"C:\\short.mbox"},
        {L"C:\\one\\two\\three\\four\\file.mbox", 24, L"C:\\...\\four\\file.mbox"},
        {L"C:\\one\\two\\three\\four\\file.mbox", 16, L"C:\\...\\file.mbox"},
        {L"C:\\one\\two\\averyveryverylongname.mbox", 10, L"averyveryverylongname.mbox"},
        {L"\\\\server\\share\\dir\\deeper\\file.mbox", 28, L"\\\\server\\share\\...\\file.mbox"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), AfxAbbreviateFileName(c.path, c.nMax, TRUE)) << c.path;
}

TEST(CommandLineInfo_Parse, ArgumentsSetTheShellCommand)
{
    struct Case {
        std::vector<std::pair<const wchar_t*, BOOL>> args;
        int nCommand;
        const wchar_t* fileName;
    };
    // The first case parses nothing, so it checks the state set by the constructor. Switches are
    // given without their leading character, and the BOOL marks them as switches.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, L""},
        {{{L"C:\\mail.mbox", FALSE}}, CCommandLineInfo::FileOpen, L"C:\\mail.mbox"},
        {{{L"p", TRUE}, {L"doc.mbox", FALSE}}, CCommandLineInfo::FilePrint, L"doc.mbox"},
        {{{L"Unregserver", TRUE}}, CCommandLineInfo::AppUnregister, L""},
        {{{L"Embedding", TRUE}}, CCommandLineInfo::FileNew, L""},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        // The last argument is true for the final parameter alone.
        for (size_t i = 0; i < c.args.size(); i++)
            info.ParseParam(c.args[i].first, c.args[i].second, i + 1 == c.args.size());
        EXPECT_EQ(c.nCommand, static_cast<int>(info.m_nShellCommand)) << c.args.size();
        EXPECT_EQ(CString(c.fileName), info.m_strFileName);
    }
    // Embedding leaves the shell command at FileNew, so its effect has to be checked through these
    // two flags.
    CCommandLineInfo embedded;
    embedded.ParseParam(L"Embedding", TRUE, TRUE);
    EXPECT_TRUE(embedded.m_bRunEmbedded);
    EXPECT_FALSE(embedded.m_bShowSplash);
}

TEST(WinApp_ProcessShellCommand, NothingToDoSucceedsRegistrationEnds)
{
    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(TestApp().ProcessShellCommand(nothing));
    CCommandLineInfo reg;
    reg.m_nShellCommand = CCommandLineInfo::AppRegister;
    // FALSE tells the caller to end the program, here because registering was the whole job.
    EXPECT_FALSE(TestApp().ProcessShellCommand(reg));
}

// The device name of a DEVNAMES or of a DEVMODE.
CString DeviceOf(HGLOBAL handle, bool devMode)
{
    const void* data = handle ? ::GlobalLock(handle) : nullptr;
    if (data == nullptr)
        return CString(L"<none>");
    // DEVNAMES offsets count characters from the start of the structure, so the base is cast to
    // wchar_t* before the offset is added.
    const auto* names = static_cast<const DEVNAMES*>(data);
    CString device = devMode ? CString(static_cast<const DEVMODEW*>(data)->dmDeviceName)
                             : CString(reinterpret_cast<const wchar_t*>(data) + names->wDeviceOffset);
    ::GlobalUnlock(handle);
    // The text was copied while the memory was locked, so it stays valid after the unlock.
    return device;
}

// Gives the application a printer for the test and its own back afterwards.
class PrinterSelectionTest : public ::testing::Test {
protected:
    // Clearing the members keeps SelectPrinter from freeing the application's own handles during a
    // test.
    void SetUp() override
    {
        CWinApp& app = TestApp();
        savedNames = app.m_hDevNames;
        savedMode = app.m_hDevMode;
        app.m_hDevNames = nullptr;
        app.m_hDevMode = nullptr;
    }
    void TearDown() override
    {
        CWinApp& app = TestApp();
        // Frees the handles that the test selected. This must come before the saved ones are put
        // back, or those would be freed instead.
        app.SelectPrinter(nullptr, nullptr, TRUE);
        app.m_hDevNames = savedNames;
        app.m_hDevMode = savedMode;
    }
    // The names of the printers Wine reports.
    static std::vector<CString> Printers()
    {
        std::vector<CString> names;
        // The first call has no buffer and reports the number of bytes needed; the second fills
        // the buffer. Zero bytes means there are no printers.
        DWORD needed = 0, count = 0;
        ::EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
        if (needed == 0)
            return names;
        std::vector<BYTE> buffer(needed);
        if (!::EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed,
                             &count))
            return names;
        const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
        // The name pointers lead into the buffer, so the names are copied before it goes away.
        for (DWORD i = 0; i < count; ++i)
            names.emplace_back(info[i].pPrinterName);
        return names;
    }

    HGLOBAL savedNames = nullptr;
    HGLOBAL savedMode = nullptr;
};

// A printer that cannot be asked for its defaults keeps its DEVMODE, and another printer's name changes nothing:
// neither is replaced by the default printer.
TEST_F(PrinterSelectionTest, DevModeChangeKeepsAPrinterThatCannotBeAsked)
{
    CWinApp& app = TestApp();
    HGLOBAL names = MakeDevNames(L"winspool", L"Lx Made-up Printer", L"LPT9:");
    HGLOBAL mode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
    // The application takes over both handles, so the test does not free them.
    app.SelectPrinter(names, mode, TRUE);
    for (const wchar_t* name : {L"Lx Made-up Printer", L"Lx Other Printer"}) {
        CString device = name;
        // DevModeChange takes a writable string, hence GetBuffer and the matching ReleaseBuffer.
        app.DevModeChange(device.GetBuffer());
        device.ReleaseBuffer();
        // Comparing handles shows that the memory was not replaced; the device name checked below
        // shows that its content did not change either.
        EXPECT_EQ(app.m_hDevNames, names) << CW2A(name);
        EXPECT_EQ(app.m_hDevMode, mode) << CW2A(name);
        EXPECT_EQ(DeviceOf(app.m_hDevNames, false), CString(L"Lx Made-up Printer"));
    }
}

// Each printer Wine reports, selected without a DEVMODE, gets its own default DEVMODE and stays selected.
TEST_F(PrinterSelectionTest, DevModeChangeTakesTheNamedPrintersDefaults)
{
    CWinApp& app = TestApp();
    const std::vector<CString> printers = Printers();
    if (printers.empty())
        GTEST_SKIP() << "no printers";
    for (const CString& printer : printers) {
        // Passing TRUE frees the handles selected in the previous round.
        app.SelectPrinter(MakeDevNames(L"winspool", printer, L""), nullptr, TRUE);
        CString device = printer;
        app.DevModeChange(device.GetBuffer());
        device.ReleaseBuffer();
        EXPECT_EQ(DeviceOf(app.m_hDevNames, false), printer);
        // dmDeviceName is a fixed array of CCHDEVICENAME (32) characters with the terminator, so a
        // longer printer name is compared by its first 31.
        EXPECT_EQ(DeviceOf(app.m_hDevMode, true), printer.Left(CCHDEVICENAME - 1));
    }
}

// Runs the entry point twice on the shared application, first with a working InitInstance and then
// with a failing one. ExitInstance must run in both cases, so both counters go from 1 to 2.
TEST(WinApp_Entry, InitInstanceThenRunOrExitInstanceWhenItFails)
{
    CWndTestApp& app = TestApp();
    app.m_nInitCalls = app.m_nExitCalls = 0;
    // Without a main window the loop ends at once with the quit code 0.
    EXPECT_EQ(0, AfxWinMain(::GetModuleHandle(nullptr), nullptr, const_cast<LPTSTR>(L"-x"), SW_HIDE));
    EXPECT_EQ(1, app.m_nInitCalls);
    EXPECT_EQ(1, app.m_nExitCalls);
    EXPECT_STREQ(L"-x", app.m_lpCmdLine);
    EXPECT_NE(nullptr, app.m_pszExeName);

    app.m_bFailInit = TRUE;
    EXPECT_EQ(3, AfxWinMain(::GetModuleHandle(nullptr), nullptr, const_cast<LPTSTR>(L""), SW_HIDE));
    // Reset at once, because later tests use the same application object.
    app.m_bFailInit = FALSE;
    EXPECT_EQ(2, app.m_nInitCalls);
    EXPECT_EQ(2, app.m_nExitCalls);
    // Drops the pointer to this test's command line from the shared application.
    app.m_lpCmdLine = nullptr;
}

} // namespace
