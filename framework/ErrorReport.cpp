// Reports of errors caught and not passed on.
#include "framework/Pch.h"
#include "framework/ErrorReport.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>

namespace {

// Guards g_lastReport; the counter is atomic and is read without the lock.
std::mutex g_reportLock;
char g_lastReport[512] = {};
std::atomic<int> g_reportCount{0};

// The message of the exception being handled.
void DescribeCurrentError(char* text, size_t size)
{
    try {
        // Rethrowing lets the catch clauses sort the active exception by type. With none active,
        // this statement would end the program, so the caller checks std::current_exception first.
        throw;
    } catch (CException* e) {
        wchar_t message[256] = {};
        // A null pointer or an exception without text gets the fixed wording.
        if (e == nullptr || !e->GetErrorMessage(message, 256))
            std::snprintf(text, size, "%s", "framework exception");
        else
            std::snprintf(text, size, "%ls", message);
    } catch (const std::exception& e) {
        std::snprintf(text, size, "%s", e.what());
    } catch (...) {
        std::snprintf(text, size, "%s", "unknown exception");
    }
}

} // namespace

void AfxReportCaughtError(const char* where)
{
    char what[384] = {};
    if (std::current_exception() != nullptr)
        DescribeCurrentError(what, sizeof(what));
    else
        std::snprintf(what, sizeof(what), "%s", "no exception");
    AfxReportError(where, what);
}

void AfxReportError(const char* where, const char* what)
{
    char text[512];
    // Null arguments print as "?", and text beyond 511 characters is cut.
    std::snprintf(text, sizeof(text), "%s: %s\n", where != nullptr ? where : "?", what != nullptr ? what : "?");
    ::OutputDebugStringA(text);
    TRACE("%s", text);
    // Taken only after the output calls, so other threads wait just for the copy.
    std::lock_guard<std::mutex> hold(g_reportLock);
    std::snprintf(g_lastReport, sizeof(g_lastReport), "%s", text);
    ++g_reportCount;
}

std::string AfxLastCaughtError()
{
    std::lock_guard<std::mutex> hold(g_reportLock);
    // The returned string is built while the lock is held, so a concurrent report cannot mix into
    // it.
    return g_lastReport;
}

int AfxCaughtErrorCount()
{
    return g_reportCount;
}

void AfxDeleteCaughtException(CException* e)
{
    if (e != nullptr)
        e->Delete();
}
