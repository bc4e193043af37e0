#include "launcher/OwnDesktop.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace lxdesk {

bool UnderWine()
{
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

namespace {

DWORD WINAPI ProbeWindow(void* error)
{
    ::SetLastError(0);
    HWND probe = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    *static_cast<DWORD*>(error) = ::GetLastError();
    if (probe == nullptr)
        return 0;
    ::DestroyWindow(probe);
    return 1;
}

// Starts this program on the desktop in the job and waits for it, telling the listener while it runs; false when it
// could not be started (error then holds why).
bool RunCopy(const std::wstring& desktop, HANDLE job, CopyListener& listener, DWORD& code, DWORD& error)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.lpDesktop = const_cast<wchar_t*>(desktop.c_str());
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = ::GetCommandLineW();
    PROCESS_INFORMATION process = {};
    std::fflush(stdout);
    std::fflush(stderr);
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                          &startup, &process)) {
        error = ::GetLastError();
        return false;
    }
    if (job != nullptr)
        ::AssignProcessToJobObject(job, process.hProcess);
    ::ResumeThread(process.hThread);
    while (::WaitForSingleObject(process.hProcess, 1000) == WAIT_TIMEOUT)
        listener.Waiting();
    code = 1;
    if (!::GetExitCodeProcess(process.hProcess, &code))
        code = 1;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace

bool CanMakeWindow(DWORD& error)
{
    error = 0;
    HANDLE thread = ::CreateThread(nullptr, 0, &ProbeWindow, &error, 0, nullptr);
    if (thread == nullptr)
        return ProbeWindow(&error) != 0;
    ::WaitForSingleObject(thread, INFINITE);
    DWORD made = 0;
    ::GetExitCodeThread(thread, &made);
    ::CloseHandle(thread);
    return made != 0;
}

CopyOutcome RunOnNewDesktops(const wchar_t* variable, const wchar_t* namePrefix, ULONGLONG readyLimitMs,
                             CopyListener& listener)
{
    // The copies end with this process, also when a time limit kills it.
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr)
        ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    std::vector<HDESK> desktops;
    const ULONGLONG start = ::GetTickCount64();
    CopyOutcome outcome;
    for (int tries = 1;; ++tries) {
        outcome.tries = tries;
        wchar_t name[64];
        std::swprintf(name, 64, L"%ls-%lu-%d", namePrefix, ::GetCurrentProcessId(), tries);
        HDESK desktop = ::CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (desktop == nullptr) {
            outcome.kind = tries == 1 ? CopyOutcome::NoDesktop : CopyOutcome::NoNewDesktop;
            outcome.error = ::GetLastError();
            break;
        }
        desktops.push_back(desktop);
        outcome.desktop = name;
        // Wine gives the threads that the copy starts later the desktop of this thread, not the copy's own: this
        // thread moves there first.
        if (!::SetThreadDesktop(desktop))
            std::fprintf(stderr, "The copy's other threads share the current desktop (error %lu).\n", ::GetLastError());
        ::SetEnvironmentVariableW(variable, name);
        listener.Starting(name);
        DWORD code = 1;
        // Wine on a busy machine may also fail to start a process now and then (an internal error): that copy is
        // tried again like one that made no window.
        const bool started = RunCopy(name, job, listener, code, outcome.error);
        if (started) {
            listener.Ended(name, code);
            if (code != kNoWindowExitCode) {
                outcome.kind = CopyOutcome::Ran;
                outcome.code = code;
                break;
            }
        }
        // Under Wine a desktop's own process starts when a program first needs the desktop, and a program that
        // waited for it in vain makes no window. A new desktop on a machine less busy with starting the session
        // usually comes in time.
        outcome.spentMs = ::GetTickCount64() - start;
        if (outcome.spentMs >= readyLimitMs) {
            outcome.kind = started ? CopyOutcome::NeverReady : CopyOutcome::NotStarted;
            break;
        }
        ::Sleep(2000);
    }
    if (job != nullptr)
        ::CloseHandle(job);
    for (HDESK desktop : desktops)
        ::CloseDesktop(desktop);
    return outcome;
}

} // namespace lxdesk
