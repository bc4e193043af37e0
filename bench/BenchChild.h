// Child processes, failure reports and helpers the benchmarks share.
#pragma once
#include "framework/FrameworkCore.h"

#include <initializer_list>
#include <vector>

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

// Prints that the run failed and why, without a figure; answers the exit code of a failed run.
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
