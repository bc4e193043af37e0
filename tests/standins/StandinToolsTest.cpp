// The companion library's answers and the storetree tool.
#include "tests/standins/StandinDispids.h"
#include "tests/standins/StandinTestSupport.h"

#include "standins/QuillmarOutlook.h"

using namespace standintest;

namespace {

// Gives the directory of the running test program, where the tests expect the companion library
// and storetree.exe to lie beside it. One test loads the library and asks it directly; the other
// builds a store through COM and then compares what the separate tool prints about it.
std::wstring ExeDir()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir = path;
    return dir.substr(0, dir.find_last_of(L'\\'));
}

// Runs a program and returns what it wrote to its standard output.
std::string RunAndCapture(const std::wstring& commandLine, DWORD& exitCode)
{
    // Makes both pipe ends inheritable. The next call but one takes that off the read end, so the
    // child gets only the end it writes to.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &sa, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into its command line, so it gets a copy that can be changed.
    std::wstring cmd = commandLine;
    std::string output;
    // Stays 999 when the program could not be started, which no test expects as an exit code.
    exitCode = 999;
    if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        // The parent's copy must go before reading starts. While it stays open, ReadFile would
        // wait for more data even after the child has ended.
        CloseHandle(writeEnd);
        char buf[4096];
        DWORD got = 0;
        // Reads to the end before waiting for the process. A child that fills the pipe would block
        // in its write and never exit if the wait came first.
        while (ReadFile(readEnd, buf, sizeof(buf), &got, nullptr) && got > 0)
            output.append(buf, got);
        WaitForSingleObject(pi.hProcess, 30000);
        GetExitCodeProcess(pi.hProcess, &exitCode);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    } else {
        CloseHandle(writeEnd);
    }
    CloseHandle(readEnd);
    return output;
}

class StandinToolsTest : public StandinTest
{
};

// Asks the same loaded library three times: with the variable unset, set and unset again. The
// answer has to follow the environment at each call, not the state at load time.
TEST_F(StandinToolsTest, CheckOutlook_UsableWhenRegistered_ElseConfiguredReason)
{
    HMODULE dll = LoadLibraryW((ExeDir() + L"\\" QUILLMAR_OUTLOOK_DLL_NAME).c_str());
    ASSERT_NE(dll, nullptr);
    auto check = reinterpret_cast<QuillmarCheckOutlookFn>(GetProcAddress(dll, "CheckOutlook"));
    auto error = reinterpret_cast<QuillmarGetErrorFn>(GetProcAddress(dll, "GetError"));
    ASSERT_NE(check, nullptr);
    ASSERT_NE(error, nullptr);
    QuillmarErrorText reason;
    EXPECT_NE(check(), 0);
    error(&reason);
    EXPECT_STREQ(reason.text, L"");

    SetEnvironmentVariableW(QUILLMAR_UNUSABLE_ENV, L"Outlook 2000 is too old.");
    EXPECT_EQ(check(), 0);
    error(&reason);
    EXPECT_STREQ(reason.text, L"Outlook 2000 is too old.");
    // A null value removes the variable, so tests that run later in this process find the library
    // usable again.
    SetEnvironmentVariableW(QUILLMAR_UNUSABLE_ENV, nullptr);
    EXPECT_NE(check(), 0);
    FreeLibrary(dll);
}

TEST_F(StandinToolsTest, StoreTree_PrintsFoldersCountsAndSubjects)
{
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    std::wstring pst = Root() + L"\\tree.pst";
    Disp store = CallObj(session.get(), id::OpenPstFile, {Str(pst.c_str()), Int(3), Str(L"Tree"), Str(L""), Int(0)});
    Disp top = GetObj(store.get(), id::MessageRootFolder);
    Disp subs = GetObj(top.get(), id::Subfolders);
    Disp folder = CallObj(subs.get(), id::FoldersAdd, {Str(L"Caf\u00e9"), Str(L"IPF.Note")});
    ASSERT_TRUE(folder);

    DWORD exitCode = 0;
    std::string out = RunAndCapture(L"\"" + ExeDir() + L"\\storetree.exe\" \"" + pst + L"\"", exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(out, "Store \"Tree\" (Kind 0)\n"
                   "  Root [IPF.Note] (0 messages)\n"
                   "    Top of Personal Folders [IPF.Note] (0 messages)\n"
                   "      Deleted Items [IPF.Note] (0 messages)\n"
                   "      Caf\xc3\xa9 [IPF.Note] (0 messages)\n");
    // A path with no store behind it must end in exit code 1; the output of this run is ignored.
    RunAndCapture(L"\"" + ExeDir() + L"\\storetree.exe\" \"" + Root() + L"\\nothing.pst\"", exitCode);
    EXPECT_EQ(exitCode, 1u);
}

} // namespace
