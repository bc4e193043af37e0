#include "framework/Pch.h"
#include "BenchChild.h"

#include "launcher/OwnDesktop.h"

#include <psapi.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Set in a run made again on a desktop of its own: the desktop's name.
const wchar_t kDesktopVariable[] = L"LX_BENCH_DESKTOP";
// How long runs are made again while none can make a window (within the time tools/check-bench.sh gives a run).
constexpr ULONGLONG kDesktopReadyLimitMs = 150000;

// Ends the run at once with the fault and where it happened.
LONG WINAPI EndOnUnhandledFault(EXCEPTION_POINTERS* fault)
{
    BenchFailure("unhandled fault 0x%08lx at %p", fault->ExceptionRecord->ExceptionCode,
                 fault->ExceptionRecord->ExceptionAddress);
    ::TerminateProcess(::GetCurrentProcess(), 4);
    return EXCEPTION_EXECUTE_HANDLER;
}

CString ReportedEventName(const CString& desktop)
{
    return desktop + L"-reported";
}

// Hears whether each run on a desktop of its own said why it failed, and says it for a run that did not.
class ReportedListener : public lxdesk::CopyListener {
public:
    ~ReportedListener() override { Close(); }
    void Starting(const std::wstring& desktop) override
    {
        Close();
        m_reported = ::CreateEventW(nullptr, TRUE, FALSE, ReportedEventName(desktop.c_str()));
    }
    void Ended(const std::wstring& desktop, DWORD code) override
    {
        const bool said = m_reported != nullptr && ::WaitForSingleObject(m_reported, 0) == WAIT_OBJECT_0;
        Close();
        if (code != 0 && code != lxdesk::kNoWindowExitCode && !said)
            BenchFailure("the run on the desktop %ls ended with exit code %lu (0x%08lx) before it said why",
                         desktop.c_str(), code, code);
    }

private:
    void Close()
    {
        if (m_reported != nullptr)
            ::CloseHandle(m_reported);
        m_reported = nullptr;
    }
    HANDLE m_reported = nullptr;
};

// Makes the run again on new desktops of the interactive window station until one can make a window, for a bounded
// time; the run's exit code, with its reason printed when it ended without saying why.
int RunOnNewDesktops(DWORD firstError)
{
    std::printf("no window could be made here (error %lu): the run is made again on a new desktop\n", firstError);
    ReportedListener listener;
    const lxdesk::CopyOutcome outcome =
        lxdesk::RunOnNewDesktops(kDesktopVariable, L"lxbench", kDesktopReadyLimitMs, listener);
    switch (outcome.kind) {
    case lxdesk::CopyOutcome::Ran: return static_cast<int>(outcome.code);
    case lxdesk::CopyOutcome::NoDesktop:
    case lxdesk::CopyOutcome::NoNewDesktop:
        return BenchFailure("no new desktop could be made for the run (error %lu)", outcome.error);
    case lxdesk::CopyOutcome::NotStarted:
        return BenchFailure("the run could not be started on the desktop %ls (error %lu)", outcome.desktop.c_str(),
                            outcome.error);
    case lxdesk::CopyOutcome::NeverReady: break;
    }
    return BenchFailure("no window could be made on a new desktop in %llu s (%d tries)", outcome.spentMs / 1000,
                        outcome.tries);
}

} // namespace

bool BenchLaunch(bool windows, int& exitCode)
{
    // No error dialogs: a failure must come back as the run's result.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::SetUnhandledExceptionFilter(&EndOnUnhandledFault);
    DWORD error = 0;
    if (!windows || lxdesk::CanMakeWindow(error))
        return false;
    wchar_t desktop[64] = {};
    if (::GetEnvironmentVariableW(kDesktopVariable, desktop, 64) > 0) {
        // A copy on a desktop of its own: the process that started it makes the run again on a new one.
        exitCode = static_cast<int>(lxdesk::kNoWindowExitCode);
        return true;
    }
    if (!BenchUnderWine()) {
        exitCode = BenchFailure("no window can be made here (error %lu)", error);
        return true;
    }
    exitCode = RunOnNewDesktops(error);
    return true;
}

bool BenchMadeToFail()
{
    static const bool madeToFail = [] {
        wchar_t value[8] = {};
        return ::GetEnvironmentVariableW(L"LX_BENCH_MADE_TO_FAIL", value, 8) > 0 && std::wcscmp(value, L"1") == 0;
    }();
    return madeToFail;
}

bool BenchCutLastMessage(const CString& mailbox)
{
    HANDLE file = ::CreateFileW(mailbox, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    static char block[65536];
    LONGLONG offset = 0;
    LONGLONG last = -1; // where the last line starting with "From " starts
    LONGLONG lineStart = 0;
    int matched = 0; // bytes of "From " matched at the start of the line; -1 when it starts otherwise
    DWORD read = 0;
    while (::ReadFile(file, block, sizeof(block), &read, nullptr) && read > 0) {
        for (DWORD i = 0; i < read; ++i) {
            if (matched >= 0 && matched < 5)
                matched = block[i] == "From "[matched] ? matched + 1 : -1;
            if (matched == 5) {
                last = lineStart;
                matched = -1;
            }
            if (block[i] == '\n') {
                matched = 0;
                lineStart = offset + i + 1;
            }
        }
        offset += read;
    }
    LARGE_INTEGER at;
    at.QuadPart = last;
    const bool cut = last >= 0 && ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    ::CloseHandle(file);
    return cut;
}

int RunMeasurementChild(const CString& arguments)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString command;
    command.Format(L"\"%s\" --child %s", path, static_cast<LPCWSTR>(arguments));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::fflush(stdout);
    if (!::CreateProcessW(nullptr, command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        command.ReleaseBuffer();
        return BenchFailure("could not start the measurement \"%ls\" (error %lu)", static_cast<LPCWSTR>(arguments),
                            ::GetLastError());
    }
    command.ReleaseBuffer();
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    if (!::GetExitCodeProcess(process.hProcess, &code))
        code = 1;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (code != 0)
        BenchFailure("the measurement \"%ls\" ended with exit code %lu", static_cast<LPCWSTR>(arguments), code);
    return static_cast<int>(code);
}

int RunMeasurementChildren(const std::vector<int>& counts)
{
    int result = 0;
    for (int count : counts) {
        CString argument;
        argument.Format(L"%d", count);
        const int code = RunMeasurementChild(argument);
        if (result == 0)
            result = code;
    }
    return result;
}

bool RanAsMeasurementChild(int argc, char** argv, int (*measure)(int), int& result)
{
    if (argc < 3 || std::strcmp(argv[1], "--child") != 0)
        return false;
    result = measure(std::atoi(argv[2]));
    std::fflush(stdout);
    return true;
}

std::vector<int> BenchCounts(int argc, char** argv, int first, std::initializer_list<int> defaults)
{
    std::vector<int> counts;
    for (int i = first; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts.assign(defaults.begin(), defaults.end());
    return counts;
}

int BenchFailure(const char* format, ...)
{
    char text[1024] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    std::printf("benchmark failed: %s\n", text);
    std::fflush(stdout);
    // Tells the process that made this run on a desktop of its own that the run said why it failed.
    wchar_t desktop[64] = {};
    if (::GetEnvironmentVariableW(kDesktopVariable, desktop, 64) > 0) {
        HANDLE reported = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, ReportedEventName(desktop));
        if (reported != nullptr) {
            ::SetEvent(reported);
            ::CloseHandle(reported);
        }
    }
    return 1;
}

bool BenchUnderWine()
{
    return lxdesk::UnderWine();
}

CString BenchDesktopName()
{
    wchar_t name[256] = {};
    DWORD needed = 0;
    if (!::GetUserObjectInformationW(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, name, sizeof(name), &needed))
        return CString();
    return name;
}

namespace {

// Wine's display driver of this desktop as its desktop process recorded it: "winex11.drv", "null", or empty when it
// could load none (then it recorded the reason instead).
CString WineGraphicsDriver()
{
    // Wine's desktop process names its display device on the desktop window, and the device's key its driver.
    const ATOM device =
        static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(::GetPropW(::GetDesktopWindow(), L"__wine_display_device_guid")));
    wchar_t guid[64] = {};
    if (device == 0 || ::GlobalGetAtomNameW(device, guid, 64) == 0)
        return CString();
    const CString key = L"System\\CurrentControlSet\\Control\\Video\\{" + CString(guid) + L"}\\0000";
    wchar_t driver[MAX_PATH] = {};
    DWORD size = sizeof(driver);
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key, L"GraphicsDriver", RRF_RT_REG_SZ, nullptr, driver, &size) !=
        ERROR_SUCCESS)
        return CString();
    return driver;
}

} // namespace

CString BenchDisplayText()
{
    if (!BenchUnderWine())
        return L"on the Windows desktop";
    const CString driver = WineGraphicsDriver();
    const CString desktop = BenchDesktopName();
    const bool ownDesktop = !desktop.IsEmpty() && desktop.CompareNoCase(L"Default") != 0;
    if (driver.IsEmpty())
        return L"on no display (Wine loaded no display driver: no window can be made)";
    if (driver.CompareNoCase(L"null") == 0)
        return L"on no display (Wine's null display driver: windows are made, nothing is shown)";
    CString display = driver.Find(L"x11") >= 0 ? L"an X display" : L"a display";
    if (ownDesktop)
        return L"inside Wine's virtual desktop \"" + desktop + L"\" on " + display + L" (driver " + driver + L")";
    return L"bare, on " + display + L" without a virtual desktop (driver " + driver +
           L"; under an X server without a window manager each hide of a shown window waits 2 s)";
}

SIZE_T BenchPrivateBytes()
{
    // PagefileUsage is the process's private commit; Wine leaves PrivateUsage at 0.
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.PagefileUsage;
}

double BenchNow()
{
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0)
        ::QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

CString BenchCellText(int row, int column)
{
    static const wchar_t* const shapes[] = {
        L"Re: quarterly figures for the northern region %d", L"Someone Sender <sender%d@example.org>",
        L"12/03/2019 14:%02d", L"%d KB", L"Inbox/Archive/2019/%d", L"%d", L"attachment-%d.pdf",
        L"<%d@mail.example.org>",
    };
    CString text;
    text.Format(shapes[column % 8], row % 100000);
    return text;
}
