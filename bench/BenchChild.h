// Child processes, failure reports and helpers the benchmarks share.
#pragma once
#include "framework/FrameworkCore.h"

#include <initializer_list>
#include <vector>

// Called first in main. A fault that nothing handles ends the run at once with its reason (Wine's debugger would wait
// without a display until the runner's time limit). With windows, makes sure that this process can make a window:
// under Wine a process whose desktop was not ready when it first needed it (the desktop's own process had not
// started within Wine's wait, as on a busy machine) makes none for the rest of its life, and the run is then made
// again on a new desktop, for a bounded time. Answers true when the run was made elsewhere (or could not be made
// anywhere): return exitCode then.
bool BenchLaunch(bool windows, int& exitCode);

// Whether the run is made to fail (LX_BENCH_MADE_TO_FAIL=1 in the environment, which its children inherit): each
// benchmark then leaves the last unit of its timed work undone (a message cut from its mailbox, a row or an
// appointment not added), so that its check of what was done must fail and say so.
bool BenchMadeToFail();
// The units a run made to fail leaves undone: 1 then, else 0.
inline int BenchShortfall()
{
    return BenchMadeToFail() ? 1 : 0;
}
// Cuts the last message ("From " at the start of a line, to the end) off a mailbox file; false when it holds none.
bool BenchCutLastMessage(const CString& mailbox);

// Starts this program again with "--child" and the arguments and waits for it; answers its exit code (1 when it
// could not start). Memory one run freed stays committed to the heap and would hide the next run's growth.
int RunMeasurementChild(const CString& arguments);
// Starts one child a count; answers 0 when every child succeeded, else the first failed child's exit code.
int RunMeasurementChildren(const std::vector<int>& counts);
inline int RunMeasurementChild(int argument)
{
    return RunMeasurementChildren({argument});
}

// When the program was started by RunMeasurementChild with a number, runs that measurement, keeps its exit code in
// result and answers true.
bool RanAsMeasurementChild(int argc, char** argv, int (*measure)(int), int& result);

// The numbers on the command line from argument first on, or the defaults when there are none. An argument that is
// not a number reads as 0, which the measurements refuse.
std::vector<int> BenchCounts(int argc, char** argv, int first, std::initializer_list<int> defaults);

// Prints that the run failed and why ("benchmark failed: ..."), without a figure; answers the exit code of a failed
// run.
int BenchFailure(const char* format, ...);

// The display this process's windows go to, as printed: the Windows desktop, Wine's virtual desktop on an X display,
// a bare X display, Wine's null display driver (windows made, nothing shown) or no display driver at all.
CString BenchDisplayText();
// Whether this process runs under Wine.
bool BenchUnderWine();
// The name of this thread's desktop ("Default" unless in a desktop of its own; empty when it cannot be read).
CString BenchDesktopName();

// The process's private commit in bytes.
SIZE_T BenchPrivateBytes();

// Seconds on the performance counter.
double BenchNow();
// The text of a message-list-like cell: subjects, senders, dates, sizes, folders and ids by column.
CString BenchCellText(int row, int column);
