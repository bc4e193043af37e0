// Entry point of every test executable.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Set in the copy of the program that runs on its own desktop; set by hand ("shared"), the tests run on the
// desktop the program was started on.
const wchar_t kDesktopVariable[] = L"LX_TEST_DESKTOP";

bool RunningUnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine keeps the pointer position, the foreground window, the focus and the key state per desktop, and test
// programs run side by side in one prefix: each one runs on a desktop of its own, so that what one test sets
// is what it reads back. Runs this program again on a new desktop of the interactive window station (another
// station takes no input), with the same command line and standard handles, and answers its exit code; FALSE
// when the tests are to run here.
bool RunOnOwnDesktop(int& exitCode)
{
    wchar_t value[64] = {};
    if (!RunningUnderWine() || ::GetEnvironmentVariableW(kDesktopVariable, value, 64) > 0)
        return false;
    wchar_t name[64];
    swprintf(name, 64, L"lxtest-%lu", ::GetCurrentProcessId());
    HDESK desktop = ::CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (desktop == nullptr) {
        std::fprintf(stderr, "No desktop of its own (error %lu): the tests share the current one.\n", ::GetLastError());
        return false;
    }
    // Wine gives the threads that the copy starts later the desktop of this thread, not the copy's own: this
    // thread moves there first.
    if (!::SetThreadDesktop(desktop))
        std::fprintf(stderr, "The tests' other threads share the current desktop (error %lu).\n", ::GetLastError());
    ::SetEnvironmentVariableW(kDesktopVariable, name);
    // The copy sets this event when its tests have run: a copy killed on the way may still answer 0.
    HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, (std::wstring(name) + L"-finished").c_str());
    // The copy ends with this process, also when a time-out kills it.
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr)
        ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.lpDesktop = name;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = ::GetCommandLineW();
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                          &startup, &process)) {
        std::fprintf(stderr, "Could not start the tests on their own desktop (error %lu).\n", ::GetLastError());
        std::fflush(stderr);
        exitCode = 1;
    } else {
        if (job != nullptr)
            ::AssignProcessToJobObject(job, process.hProcess);
        ::ResumeThread(process.hThread);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 1;
        ::GetExitCodeProcess(process.hProcess, &code);
        exitCode = static_cast<int>(code);
        if (exitCode == 0 && finished != nullptr && ::WaitForSingleObject(finished, 0) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "The tests on their own desktop ended before they had all run.\n");
            exitCode = 1;
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    if (job != nullptr)
        ::CloseHandle(job);
    if (finished != nullptr)
        ::CloseHandle(finished);
    ::CloseDesktop(desktop);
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

// A test that runs far longer than any test takes ends the program with its name, so that a run that waits for
// something that never comes names the test rather than meeting the runner's time limit silently.
class RunawayWatch : public ::testing::EmptyTestEventListener {
public:
    static constexpr ULONGLONG kLimitMs = 400000;

    RunawayWatch()
    {
        std::thread([this] {
            for (;;) {
                ::Sleep(1000);
                std::lock_guard<std::mutex> hold(m_lock);
                if (!m_running.empty() && ::GetTickCount64() - m_started > kLimitMs) {
                    std::fprintf(stderr, "%s ran over %llu s: the program ends here.\n", m_running.c_str(),
                                 kLimitMs / 1000);
                    std::fflush(stderr);
                    std::fflush(stdout);
                    ::TerminateProcess(::GetCurrentProcess(), 3);
                }
            }
        }).detach();
    }
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_running = std::string(info.test_suite_name()) + "." + info.name();
        m_started = ::GetTickCount64();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_running.clear();
    }

private:
    std::mutex m_lock;
    std::string m_running;
    ULONGLONG m_started = 0;
};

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
    if (RunOnOwnDesktop(exitCode))
        return exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerParking);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunawayWatch);
    // No error dialogs under Wine: failures must come back as results.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::SetUnhandledExceptionFilter(&EndOnUnhandledFault);
    OleInitialize(nullptr);
    int rc = RUN_ALL_TESTS();
    OleUninitialize();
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
