#include "framework/Pch.h"
#include "BenchChild.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>

void RunMeasurementChild(int argument)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString command;
    command.Format(L"\"%s\" %d", path, argument);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        std::printf("could not start the measurement for %d\n", argument);
        return;
    }
    command.ReleaseBuffer();
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

bool RanAsMeasurementChild(int argc, char** argv, void (*measure)(int))
{
    if (argc < 2)
        return false;
    measure(std::atoi(argv[1]));
    return true;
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
