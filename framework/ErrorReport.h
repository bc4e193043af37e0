// AfxReportCaughtError: one trace for every error that a handler catches and does not pass on.
#pragma once
#include <windows.h>

#include <string>

// Call inside a catch block that ends the error there: writes "where: what" to the debug output
// (OutputDebugString) and the framework's trace; what is the exception's message (a CException's, a
// std::exception's) or "unknown exception". Keeps the text for AfxLastCaughtError().
void AfxReportCaughtError(const char* where);
// The last text reported on any thread (empty before the first) and how many were reported.
std::string AfxLastCaughtError();
int AfxCaughtErrorCount();
