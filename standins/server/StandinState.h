// Process-wide state of the stand-in server: store root, call log, failure rules, options, counters.
#pragma once
#include <windows.h>
#include <string>

namespace standin {

// Holds the one lock of the stand-in's state for its lifetime.
class StateLock
{
public:
    StateLock();
    ~StateLock();
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;
};

struct FailureRule
{
    std::wstring kind;
    std::wstring member;
    int mode = 0;
    bool hasDescription = false;
    std::wstring description;
    int remaining = 0; // 0: every call
    std::wstring argContains;
};

std::wstring CurrentRoot();
void ResetState(const wchar_t* rootDir);

void AppendCallLog(const std::wstring& line);
std::wstring CallLogText();
void ClearCallLog();
void CountMalformed();
int MalformedCount();

void AddFailure(const FailureRule& rule);
void ClearFailures();
// The rule that applies to this call (consuming one use of a counted rule); false when none.
bool TakeFailure(const std::wstring& kind, const std::wstring& member, const std::wstring& args, FailureRule& rule);

std::wstring OutlookVersion();
void SetOutlookVersion(const wchar_t* version);
bool OptionOn(const wchar_t* name);
void SetOption(const wchar_t* name, const wchar_t* value);

void ObjectCreated();
void ObjectDestroyed();
int LiveObjects();

} // namespace standin
