// Runs one measurement in a child process of the same program.
#pragma once
#include "framework/FrameworkCore.h"

// Starts this program again with the number as its argument and waits for it: memory one run freed stays
// committed to the heap and would hide the next run's growth.
void RunMeasurementChild(int argument);

// The process's private commit in bytes.
SIZE_T BenchPrivateBytes();

// When the program was started with a measurement's number, runs that measurement and answers true.
bool RanAsMeasurementChild(int argc, char** argv, void (*measure)(int));

// Seconds on the performance counter.
double BenchNow();
// The text of a message-list-like cell: subjects, senders, dates, sizes, folders and ids by column.
CString BenchCellText(int row, int column);
