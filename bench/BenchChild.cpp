#include "framework/Pch.h"
#include "BenchChild.h"

#include <psapi.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
        std::printf("the measurement \"%ls\" failed (exit code %lu)\n", static_cast<LPCWSTR>(arguments), code);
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
    return 1;
}

bool BenchUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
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
