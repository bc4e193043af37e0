#include "framework/Pch.h"
#include "BenchChild.h"

#include <cstdio>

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
