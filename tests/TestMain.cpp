// Entry point of every test executable.
#include "launcher/OwnDesktop.h"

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

// How long copies are started again while none can make a window.
constexpr ULONGLONG kDesktopReadyLimitMs = 300000;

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
        if (::GetEnvironmentVariableW(kDesktopVariable, desktop, 64) > 0 && std::wstring(desktop) != L"shared") {
            // The view keeps the mapping open; the handle is not needed after it.
            HANDLE mapping = ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, ProgressMappingName(desktop).c_str());
            if (mapping != nullptr) {
                state->copy =
                    static_cast<CopyProgress*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(CopyProgress)));
                ::CloseHandle(mapping);
            }
            if (state->copy == nullptr)
                std::fprintf(stderr,
                             "The tests on their own desktop cannot tell their progress (error %lu): only their own "
                             "watch ends a test that hangs.\n",
                             ::GetLastError());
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
    // A copy whose progress cannot be heard: only its own watch ends it, so that a healthy copy is not ended.
    void CopyUnheard()
    {
        std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->limit = ~0ULL;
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

// Passes the progress of each copy on its own desktop to the watch, and hears whether its tests all ran.
class CopyProgressListener : public lxdesk::CopyListener {
public:
    explicit CopyProgressListener(StallWatch& watch) : m_watch(watch) {}
    ~CopyProgressListener() override { Close(); }
    CopyProgressListener(const CopyProgressListener&) = delete;
    CopyProgressListener& operator=(const CopyProgressListener&) = delete;

    void Starting(const std::wstring& desktop) override
    {
        Close();
        // The copy sets this event when its tests have run: a copy killed on the way may still answer 0.
        m_finished = ::CreateEventW(nullptr, TRUE, FALSE, (desktop + L"-finished").c_str());
        m_watch.WatchCopies();
        // The copy's watch counts its tests here (see StallWatch).
        m_mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(CopyProgress),
                                         ProgressMappingName(desktop).c_str());
        if (m_mapping != nullptr)
            m_progress =
                static_cast<const CopyProgress*>(::MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, sizeof(CopyProgress)));
        if (m_progress == nullptr) {
            std::fprintf(stderr,
                         "The progress of the tests on their own desktop cannot be followed (error %lu): only their "
                         "own watch ends a test that hangs.\n",
                         ::GetLastError());
            std::fflush(stderr);
            m_watch.CopyUnheard();
        }
        m_beats = 0;
    }
    void Waiting() override
    {
        if (m_progress == nullptr || m_progress->beats == m_beats)
            return;
        m_beats = m_progress->beats;
        char where[sizeof(m_progress->where)];
        std::memcpy(where, m_progress->where, sizeof(where));
        where[sizeof(where) - 1] = 0;
        m_watch.CopyMoved(where);
    }
    void Ended(const std::wstring&, DWORD) override
    {
        allRan = m_finished == nullptr || ::WaitForSingleObject(m_finished, 0) == WAIT_OBJECT_0;
        Close();
    }

    bool allRan = true;

private:
    void Close()
    {
        if (m_progress != nullptr)
            ::UnmapViewOfFile(m_progress);
        if (m_mapping != nullptr)
            ::CloseHandle(m_mapping);
        if (m_finished != nullptr)
            ::CloseHandle(m_finished);
        m_progress = nullptr;
        m_mapping = nullptr;
        m_finished = nullptr;
    }

    StallWatch& m_watch;
    HANDLE m_finished = nullptr;
    HANDLE m_mapping = nullptr;
    const CopyProgress* m_progress = nullptr;
    LONG m_beats = 0;
};

// Wine keeps the pointer position, the foreground window, the focus and the key state per desktop, and test
// programs run side by side in one prefix: each one runs on a desktop of its own, so that what one test sets
// is what it reads back. Runs this program again on a new desktop (see lxdesk::RunOnNewDesktops) and answers its
// exit code; FALSE when the tests are to run here. A copy that could make no window is started again on a new
// desktop, for a bounded time; then the program fails once, with the reason.
bool RunOnOwnDesktop(int& exitCode, StallWatch& watch)
{
    wchar_t value[64] = {};
    if (!lxdesk::UnderWine() || ::GetEnvironmentVariableW(kDesktopVariable, value, 64) > 0)
        return false;
    CopyProgressListener listener(watch);
    const lxdesk::CopyOutcome outcome =
        lxdesk::RunOnNewDesktops(kDesktopVariable, L"lxtest", kDesktopReadyLimitMs, listener);
    exitCode = 1;
    switch (outcome.kind) {
    case lxdesk::CopyOutcome::NoDesktop:
        std::fprintf(stderr, "No desktop of its own (error %lu): the tests share the current one.\n", outcome.error);
        return false;
    case lxdesk::CopyOutcome::NoNewDesktop:
        std::fprintf(stderr, "No new desktop for the tests (error %lu).\n", outcome.error);
        break;
    case lxdesk::CopyOutcome::NotStarted:
        std::fprintf(stderr, "Could not start the tests on their own desktop (error %lu).\n", outcome.error);
        break;
    case lxdesk::CopyOutcome::NeverReady:
        std::fprintf(stderr,
                     "No window could be made on a desktop of the tests' own in %llu s (%d tries): the tests do "
                     "not run.\n",
                     outcome.spentMs / 1000, outcome.tries);
        break;
    case lxdesk::CopyOutcome::Ran:
        exitCode = static_cast<int>(outcome.code);
        // A copy that ends early says why only when it got as far as a test: the code tells the rest.
        if (!listener.allRan) {
            std::fprintf(stderr, "The tests on their own desktop ended with code 0x%08lx before they had all run.\n",
                         static_cast<unsigned long>(outcome.code));
            if (exitCode == 0)
                exitCode = 1;
        }
        break;
    }
    std::fflush(stderr);
    return true;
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
    if (!lxdesk::CanMakeWindow(windowError)) {
        wchar_t desktopName[64] = {};
        const bool copy = lxdesk::UnderWine() && ::GetEnvironmentVariableW(kDesktopVariable, desktopName, 64) > 0 &&
                          std::wstring(desktopName) != L"shared";
        if (copy)
            return static_cast<int>(lxdesk::kNoWindowExitCode);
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
