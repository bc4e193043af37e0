// Running a program again on a desktop of its own, for the test programs and the benchmarks.
#pragma once
#include <windows.h>

#include <string>

namespace lxdesk {

// Exit code of a copy on its own desktop that could make no window: the copy is started again on a new desktop.
constexpr DWORD kNoWindowExitCode = 0x4E4F574EUL;

// Whether this process runs under Wine.
bool UnderWine();

// Whether this process can make a window; the error (0 when none was set) when it cannot. Under Wine a process
// whose desktop was not ready when it first needed it (the desktop's own process had not started within Wine's
// wait, as on a busy machine) makes no window for the rest of its life. The probe runs on a thread of its own,
// which ends with its window: Wine refuses SetThreadDesktop to a thread that has had one.
bool CanMakeWindow(DWORD& error);

// What the caller hears of each copy: before it starts, about once a second while it runs, and when it ended.
class CopyListener {
public:
    virtual ~CopyListener() = default;
    virtual void Starting(const std::wstring& /*desktop*/) {}
    virtual void Waiting() {}
    virtual void Ended(const std::wstring& /*desktop*/, DWORD /*code*/) {}
};

// How a run on new desktops ended.
struct CopyOutcome {
    enum Kind {
        Ran,          // a copy ran to its end: code is its exit code
        NoDesktop,    // the first desktop could not be made: error
        NoNewDesktop, // a later desktop could not be made: error
        NotStarted,   // no copy could be started within the limit: error (of the last try)
        NeverReady,   // no copy could make a window within the limit: tries, spentMs
    };
    Kind kind = Ran;
    std::wstring desktop; // the last desktop made
    DWORD code = 1;
    DWORD error = 0;
    int tries = 0;
    ULONGLONG spentMs = 0;
};

// Starts this program again, with the same command line and standard handles, on a new desktop of the interactive
// window station (another station takes no input), with the environment variable naming that desktop, and waits
// for it. A copy that ends with kNoWindowExitCode is started again on another new desktop, every 2 s, until
// readyLimitMs have passed. The copies run in a job that ends them with this process.
CopyOutcome RunOnNewDesktops(const wchar_t* variable, const wchar_t* namePrefix, ULONGLONG readyLimitMs,
                             CopyListener& listener);

} // namespace lxdesk
