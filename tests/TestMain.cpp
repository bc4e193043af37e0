// Entry point of every test executable.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#ifndef LX_TEST_MAIN_WITHOUT_FRAMEWORK
#include "framework/OleInit.h"
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Set in the copy of the program that runs on its own desktop; set by hand ("shared"), the tests run on the
// desktop the program was started on.
const wchar_t kDesktopVariable[] = L"LX_TEST_DESKTOP";

bool RunningUnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Exit code of a copy on its own desktop that could make no window: the desktop was not ready when the copy first
// needed it, and the copy is started again.
constexpr DWORD kNoWindowExitCode = 0x4E4F574EUL;
// How long copies are started again while none can make a window.
constexpr ULONGLONG kDesktopReadyLimitMs = 300000;

// Whether this process can make a window; the error (0 when none was set) when it cannot. Under Wine a process
// whose desktop was not ready when it first needed it (the desktop's own process had not started within Wine's
// wait, as on a busy machine) makes no window for the rest of its life.
bool CanMakeWindow(DWORD& error)
{
    ::SetLastError(0);
    HWND probe = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    error = ::GetLastError();
    if (probe == nullptr)
        return false;
    ::DestroyWindow(probe);
    return true;
}

// What the copy of the program on its own desktop tells the program that started it: a count that grows as its tests
// start and end, and where it is.
struct CopyProgress {
    volatile LONG beats;
    char where[512];
};

std::wstring ProgressMappingName(const std::wstring& desktop)
{
    return desktop + L"-progress";
}

// A program that finishes no test for its limit ends with the name of the test it is in (or of the last one it
// finished), so that a run that waits for something that never comes names the test instead of meeting the
// runner's time limit silently; a slow run that still finishes tests goes on, however long it takes in all. In the
// program that runs its tests in a copy on a desktop of its own, the copy's tests count as progress, and the limit
// is a minute longer, so that the copy's own watch names a hung test first; this one ends a copy that hangs where
// its watch cannot see it (before its main, or as it ends) and the copy with it.
class StallWatch : public ::testing::EmptyTestEventListener {
public:
    static constexpr ULONGLONG kLimitMs = 600000;
    static constexpr ULONGLONG kCopyGraceMs = 60000;

    StallWatch() : m_state(new State)
    {
        State* state = m_state;
        // In a copy, the program that started it hears of its progress.
        wchar_t desktop[64] = {};
        if (::GetEnvironmentVariableW(kDesktopVariable, desktop, 64) > 0) {
            HANDLE mapping = ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, ProgressMappingName(desktop).c_str());
            if (mapping != nullptr)
                state->copy =
                    static_cast<CopyProgress*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(CopyProgress)));
        }
        Progress("before the first test");
        std::thread([state] {
            for (;;) {
                ::Sleep(1000);
                std::lock_guard<std::mutex> hold(state->lock);
                if (::GetTickCount64() - state->since > state->limit)
                    EndHere(*state);
            }
        }).detach();
    }
    // The tests run in copies of the program: their progress is watched, a minute longer.
    void WatchCopies()
    {
        std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->limit = kLimitMs + kCopyGraceMs;
        m_state->where = "before a copy on its own desktop reached its main";
        m_state->since = ::GetTickCount64();
    }
    // Progress made by a copy, where it is.
    void CopyMoved(const std::string& where)
    {
        std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->where = where + " (in the copy on its own desktop)";
        m_state->since = ::GetTickCount64();
    }
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        Progress(std::string("in ") + info.test_suite_name() + "." + info.name());
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        Progress(std::string("after ") + info.test_suite_name() + "." + info.name());
    }

private:
    // Never freed: gtest deletes its listeners while the program exits, and the thread still reads this then.
    struct State {
        std::mutex lock;
        std::string where;
        ULONGLONG since = ::GetTickCount64();
        ULONGLONG limit = kLimitMs;
        CopyProgress* copy = nullptr;
    };

    void Progress(const std::string& where)
    {
        std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->where = where;
        m_state->since = ::GetTickCount64();
        if (m_state->copy != nullptr) {
            std::snprintf(m_state->copy->where, sizeof(m_state->copy->where), "%s", where.c_str());
            ::InterlockedIncrement(&m_state->copy->beats);
        }
    }

    // Writes straight to the standard error handle: the test's own thread may hold the C library's stream locks.
    static void EndHere(const State& state)
    {
        char program[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, program, MAX_PATH);
        const char* name = std::strrchr(program, '\\');
        char text[1200];
        const int length =
            std::snprintf(text, sizeof(text), "%s: no test finished for %llu s, %s: the program ends here.\n",
                          name != nullptr ? name + 1 : program, state.limit / 1000, state.where.c_str());
        DWORD written = 0;
        ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length > 0 ? length : 0), &written,
                    nullptr);
        // The copies end with this process: their job kills them when its last handle closes.
        ::TerminateProcess(::GetCurrentProcess(), 3);
    }

    State* m_state;
};

// Starts this program again on the desktop with the same command line and standard handles, in the job, and
// waits for it, passing its progress to the watch; its exit code.
DWORD RunCopy(const wchar_t* desktopName, HANDLE job, StallWatch& watch)
{
    // The copy's watch counts its tests here (see StallWatch).
    HANDLE mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(CopyProgress),
                                          ProgressMappingName(desktopName).c_str());
    auto* progress =
        mapping != nullptr
            ? static_cast<const CopyProgress*>(::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(CopyProgress)))
            : nullptr;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.lpDesktop = const_cast<wchar_t*>(desktopName);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = ::GetCommandLineW();
    PROCESS_INFORMATION process = {};
    DWORD code = 1;
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "Could not start the tests on their own desktop (error %lu).\n", ::GetLastError());
        std::fflush(stderr);
        if (progress != nullptr)
            ::UnmapViewOfFile(progress);
        if (mapping != nullptr)
            ::CloseHandle(mapping);
        return code;
    }
    if (job != nullptr)
        ::AssignProcessToJobObject(job, process.hProcess);
    ::ResumeThread(process.hThread);
    LONG beats = 0;
    while (::WaitForSingleObject(process.hProcess, 1000) == WAIT_TIMEOUT) {
        if (progress != nullptr && progress->beats != beats) {
            beats = progress->beats;
            char where[sizeof(progress->where)];
            std::memcpy(where, progress->where, sizeof(where));
            where[sizeof(where) - 1] = 0;
            watch.CopyMoved(where);
        }
    }
    if (progress != nullptr)
        ::UnmapViewOfFile(progress);
    if (mapping != nullptr)
        ::CloseHandle(mapping);
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

// Wine keeps the pointer position, the foreground window, the focus and the key state per desktop, and test
// programs run side by side in one prefix: each one runs on a desktop of its own, so that what one test sets
// is what it reads back. Runs this program again on a new desktop of the interactive window station (another
// station takes no input), with the same command line and standard handles, and answers its exit code; FALSE
// when the tests are to run here. A copy that could make no window is started again on a new desktop, for a
// bounded time; then the program fails once, with the reason.
bool RunOnOwnDesktop(int& exitCode, StallWatch& watch)
{
    wchar_t value[64] = {};
    if (!RunningUnderWine() || ::GetEnvironmentVariableW(kDesktopVariable, value, 64) > 0)
        return false;
    // The copies end with this process, also when a time-out kills it.
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr)
        ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    std::vector<HDESK> desktops;
    const ULONGLONG start = ::GetTickCount64();
    bool ran = false;
    for (int tries = 1;; ++tries) {
        wchar_t name[64];
        swprintf(name, 64, L"lxtest-%lu-%d", ::GetCurrentProcessId(), tries);
        HDESK desktop = ::CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (desktop == nullptr) {
            if (tries == 1) {
                std::fprintf(stderr, "No desktop of its own (error %lu): the tests share the current one.\n",
                             ::GetLastError());
                break;
            }
            std::fprintf(stderr, "No new desktop for the tests (error %lu).\n", ::GetLastError());
            exitCode = 1;
            ran = true;
            break;
        }
        desktops.push_back(desktop);
        // Wine gives the threads that the copy starts later the desktop of this thread, not the copy's own: this
        // thread moves there first.
        if (!::SetThreadDesktop(desktop))
            std::fprintf(stderr, "The tests' other threads share the current desktop (error %lu).\n", ::GetLastError());
        ::SetEnvironmentVariableW(kDesktopVariable, name);
        // The copy sets this event when its tests have run: a copy killed on the way may still answer 0.
        HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, (std::wstring(name) + L"-finished").c_str());
        watch.WatchCopies();
        const DWORD code = RunCopy(name, job, watch);
        const bool allRan = finished == nullptr || ::WaitForSingleObject(finished, 0) == WAIT_OBJECT_0;
        if (finished != nullptr)
            ::CloseHandle(finished);
        ran = true;
        exitCode = static_cast<int>(code);
        if (code != kNoWindowExitCode) {
            if (exitCode == 0 && !allRan) {
                std::fprintf(stderr, "The tests on their own desktop ended before they had all run.\n");
                exitCode = 1;
            }
            break;
        }
        // Under Wine a desktop's own process starts when a program first needs the desktop, and a program that
        // waited for it in vain makes no window. A new desktop on a machine less busy with starting the session
        // usually comes in time.
        const ULONGLONG spent = ::GetTickCount64() - start;
        if (spent >= kDesktopReadyLimitMs) {
            std::fprintf(stderr,
                         "No window could be made on a desktop of the tests' own in %llu s (%d tries): the tests do "
                         "not run.\n",
                         spent / 1000, tries);
            std::fflush(stderr);
            exitCode = 1;
            break;
        }
        ::Sleep(2000);
    }
    if (job != nullptr)
        ::CloseHandle(job);
    for (HDESK desktop : desktops)
        ::CloseDesktop(desktop);
    return ran;
}

// Each test starts with the pointer where no test puts a window, at the screen's bottom right corner, and not
// wherever the test before left it.
class PointerParking : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
};

// The reasons the tests that skipped gave, each once, in the order they came.
class SkipReasons : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.skipped())
            return;
        std::string reason = result.message();
        for (char& c : reason)
            if (c == '\n' || c == '\r')
                c = ' ';
        for (const std::string& known : reasons)
            if (known == reason)
                return;
        reasons.push_back(reason);
    }
    std::vector<std::string> reasons;
};

// The exit code that --lx_all_skipped_exit_code=N asks for when every test that ran skipped (0: none asked).
int AllSkippedExitCode(int argc, char** argv)
{
    const std::string flag = "--lx_all_skipped_exit_code=";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind(flag, 0) == 0)
            return std::atoi(argv[i] + flag.size());
    }
    return 0;
}

// A fault that nothing handles ends the program at once, naming the test: Wine would start its debugger for it,
// which waits without a display until the runner's time limit.
LONG WINAPI EndOnUnhandledFault(EXCEPTION_POINTERS* fault)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "Unhandled fault 0x%08lx at %p in %s%s%s: the program ends here.\n",
                 fault->ExceptionRecord->ExceptionCode, fault->ExceptionRecord->ExceptionAddress,
                 test != nullptr ? test->test_suite_name() : "no test", test != nullptr ? "." : "",
                 test != nullptr ? test->name() : "");
    std::fflush(stderr);
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 4);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    // Watches the tests here, or those of the copies on their own desktops.
    auto* stallWatch = new StallWatch;
    if (RunOnOwnDesktop(exitCode, *stallWatch))
        return exitCode;
    DWORD windowError = 0;
    if (!CanMakeWindow(windowError)) {
        wchar_t desktopName[64] = {};
        const bool copy = RunningUnderWine() && ::GetEnvironmentVariableW(kDesktopVariable, desktopName, 64) > 0 &&
                          std::wstring(desktopName) != L"shared";
        if (copy)
            return static_cast<int>(kNoWindowExitCode);
        std::fprintf(stderr, "No window can be made here (error %lu): the tests do not run.\n", windowError);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerParking);
    ::testing::UnitTest::GetInstance()->listeners().Append(stallWatch);
    // gtest owns it from here and deletes it as the program exits.
    auto* skipReasons = new SkipReasons;
    ::testing::UnitTest::GetInstance()->listeners().Append(skipReasons);
    const int allSkippedExitCode = AllSkippedExitCode(argc, argv);
    // No error dialogs under Wine: failures must come back as results.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::SetUnhandledExceptionFilter(&EndOnUnhandledFault);
#ifndef LX_TEST_MAIN_WITHOUT_FRAMEWORK
    // As a program of the library's users does it: drag and drop asks whether AfxOleInit succeeded.
    AfxOleInit();
    int rc = RUN_ALL_TESTS();
    AfxOleTerm();
#else
    OleInitialize(nullptr);
    int rc = RUN_ALL_TESTS();
    OleUninitialize();
#endif
    // A run whose every test skipped says so apart from one that passed: its runner shows it skipped, with why.
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (rc == 0 && allSkippedExitCode != 0 && unit.test_to_run_count() > 0 &&
        unit.skipped_test_count() == unit.test_to_run_count()) {
        std::string why;
        for (const std::string& reason : skipReasons->reasons)
            why += (why.empty() ? "" : "; ") + reason;
        std::printf("Every test skipped (%d): %s\n", unit.test_to_run_count(),
                    why.empty() ? "no reason given" : why.c_str());
        std::fflush(stdout);
        rc = allSkippedExitCode;
    }
    // Tells the process that started this one on its desktop that the tests have run.
    wchar_t desktopName[64] = {};
    if (::GetEnvironmentVariableW(kDesktopVariable, desktopName, 64) > 0) {
        HANDLE finished = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, (std::wstring(desktopName) + L"-finished").c_str());
        if (finished != nullptr) {
            ::SetEvent(finished);
            ::CloseHandle(finished);
        }
    }
    return rc;
}
