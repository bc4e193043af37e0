// AfxReportCaughtError: one trace for every error that a handler catches and does not pass on.
#pragma once
#include <windows.h>

#include <string>
#include <utility>

// Call inside a catch block that ends the error there: writes "where: what" to the debug output
// (OutputDebugString) and the framework's trace; what is the exception's message (a CException's, a
// std::exception's) or "unknown exception". Keeps the text for AfxLastCaughtError().
void AfxReportCaughtError(const char* where);
// Reports an error where it is handled without an exception: writes "where: what" to the debug output and the
// framework's trace, as AfxReportCaughtError does, and keeps the text for AfxLastCaughtError().
void AfxReportError(const char* where, const char* what);
// The last text reported on any thread, caught or not (empty before the first), and how many were reported.
std::string AfxLastCaughtError();
int AfxCaughtErrorCount();

class CException;
// Deletes a framework exception caught by pointer (CException::Delete), from code that cannot see its class.
void AfxDeleteCaughtException(CException* e);

// Runs body and ends there any error it throws, reported under where: for hook and timer procedures, which nothing
// above can catch for, and for work whose failure the caller only needs as an answer. False when body threw.
template <class Body>
bool AfxCatchAndReport(const char* where, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (CException* e) {
        AfxReportCaughtError(where);
        AfxDeleteCaughtException(e);
    } catch (...) {
        AfxReportCaughtError(where);
    }
    return false;
}
