// Runs one measurement in a child process of the same program.
#pragma once

// Starts this program again with the number as its argument and waits for it: memory one run freed stays
// committed to the heap and would hide the next run's growth.
void RunMeasurementChild(int argument);
