// Process-wide state of the stand-in server: store root, call log, failure rules, options, counters.
#include "standins/server/StandinState.h"

#include <map>
#include <vector>

#include "standins/model/StoreModel.h"

namespace standin {

namespace {

// The critical section can be entered again by the thread that holds it, so a function under the
// lock may call another that takes it. The objects count is kept by interlocked operations
// instead.
struct State
{
    CRITICAL_SECTION lock;
    std::wstring root;
    std::wstring log;
    int malformed = 0;
    std::vector<FailureRule> failures;
    std::wstring version;
    bool versionSet = false;
    std::map<std::wstring, bool> options;
    LONG objects = 0;

    State() { InitializeCriticalSection(&lock); }
    ~State() { DeleteCriticalSection(&lock); }
};

// Built on the first call, so the critical section is initialised before any StateLock enters it,
// whatever the order of other statics.
State& TheState()
{
    static State state;
    return state;
}

std::wstring DefaultRoot()
{
    wchar_t buf[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"LX_STANDIN_ROOT", buf, MAX_PATH);
    // For a value that does not fit, the call returns the size it needs, so n >= MAX_PATH means
    // that buf holds no usable path and the temp folder is taken instead.
    if (n > 0 && n < MAX_PATH)
        return buf;
    n = GetTempPathW(MAX_PATH, buf);
    std::wstring temp = (n > 0 && n < MAX_PATH) ? std::wstring(buf, n) : L"C:\\";
    return JoinPath(temp, L"rdostandin");
}

// Settings for runs outside a test process: root\control.ini, read whenever the root is chosen.
//   [Control] OutlookVersion=<text>, ArchiveByKey / PublicByKey / RelatedPublic = 0|1
//   [Fail]    Kind.Member=<description>   (every call raises)
void LoadControlFile(State& s)
{
    std::wstring file = JoinPath(s.root, L"control.ini");
    if (!FileExists(file))
        return;
    wchar_t probe[2] = {};
    // The default \x1 marks an absent key. A key that is present but empty returns 0 characters
    // and still counts as set, which gives an empty version rather than the built-in one.
    if (GetPrivateProfileStringW(L"Control", L"OutlookVersion", L"\x1", probe, 2, file.c_str()) == 0 || probe[0] != 1) {
        s.versionSet = true;
        s.version = IniRead(file, L"Control", L"OutlookVersion");
    }
    for (const wchar_t* option : {L"ArchiveByKey", L"PublicByKey", L"RelatedPublic"})
        s.options[option] = IniReadInt(file, L"Control", option, 1) != 0;
    std::wstring section(32768, L'\0');
    DWORD n = GetPrivateProfileSectionW(L"Fail", &section[0], static_cast<DWORD>(section.size()), file.c_str());
    // Each entry ends in a null, so c_str() + at reads one entry and the + 1 steps over its null.
    for (size_t at = 0; at < n;) {
        std::wstring entry = section.c_str() + at;
        at += entry.size() + 1;
        size_t dot = entry.find(L'.'), eq = entry.find(L'=');
        // For Store.Open=Denied, dot is 5 and eq is 10, which gives kind Store, member Open and
        // description Denied. A first dot after the equals sign belongs to the description, so
        // that entry is skipped.
        if (dot == std::wstring::npos || eq == std::wstring::npos || dot > eq)
            continue;
        FailureRule rule;
        rule.kind = entry.substr(0, dot);
        rule.member = entry.substr(dot + 1, eq - dot - 1);
        rule.hasDescription = true;
        rule.description = entry.substr(eq + 1);
        if (rule.description.size() >= 2 && rule.description.front() == L'"' && rule.description.back() == L'"')
            rule.description = rule.description.substr(1, rule.description.size() - 2);
        s.failures.push_back(rule);
    }
}

} // namespace

StateLock::StateLock()
{
    EnterCriticalSection(&TheState().lock);
}

StateLock::~StateLock()
{
    LeaveCriticalSection(&TheState().lock);
}

std::wstring CurrentRoot()
{
    StateLock hold;
    State& s = TheState();
    // An empty root means that none has been chosen yet; later calls return the same one until
    // ResetState replaces it.
    if (s.root.empty()) {
        s.root = DefaultRoot();
        MakeDirs(s.root);
        LoadControlFile(s);
    }
    return s.root;
}

void ResetState(const wchar_t* rootDir)
{
    StateLock hold;
    State& s = TheState();
    s.root = (rootDir && *rootDir) ? rootDir : DefaultRoot();
    MakeDirs(s.root);
    s.log.clear();
    s.malformed = 0;
    s.failures.clear();
    s.version.clear();
    s.versionSet = false;
    s.options.clear();
    // Loaded after the clearing, so that the file's version, options and rules are in force again
    // after a reset. The count of live objects is not reset.
    LoadControlFile(s);
}

void AppendCallLog(const std::wstring& line)
{
    std::wstring root = CurrentRoot();
    StateLock hold;
    TheState().log += line + L"\n";
    // The same line goes to calls.log under the root, for runs outside a test process.
    HANDLE h = CreateFileW(JoinPath(root, L"calls.log").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The lock is still held, so this process's lines reach the file in the order of the in-memory
    // log. When the file cannot be opened, the line stays in memory alone.
    if (h != INVALID_HANDLE_VALUE) {
        std::string bytes = WideToUtf8(line + L"\r\n");
        DWORD put = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
        CloseHandle(h);
    }
}

std::wstring CallLogText()
{
    StateLock hold;
    return TheState().log;
}

void ClearCallLog()
{
    StateLock hold;
    TheState().log.clear();
}

void CountMalformed()
{
    StateLock hold;
    ++TheState().malformed;
}

int MalformedCount()
{
    StateLock hold;
    return TheState().malformed;
}

void AddFailure(const FailureRule& rule)
{
    StateLock hold;
    TheState().failures.push_back(rule);
}

void ClearFailures()
{
    StateLock hold;
    TheState().failures.clear();
}

bool TakeFailure(const std::wstring& kind, const std::wstring& member, const std::wstring& args, FailureRule& rule)
{
    StateLock hold;
    auto& rules = TheState().failures;
    // Rules are tried in the order they were added and the first match wins, so a general rule
    // hides a narrower one added after it.
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        if (it->kind != kind || it->member != member)
            continue;
        if (!it->argContains.empty() && args.find(it->argContains) == std::wstring::npos)
            continue;
        // Copied first, since the erase below ends the life of the element. With remaining at 2,
        // the first match leaves 1 and the second removes the rule; a rule that starts at 0 stays.
        rule = *it;
        if (it->remaining > 0 && --it->remaining == 0)
            rules.erase(it);
        return true;
    }
    return false;
}

std::wstring OutlookVersion()
{
    StateLock hold;
    return TheState().versionSet ? TheState().version : L"16.0.0.0";
}

void SetOutlookVersion(const wchar_t* version)
{
    StateLock hold;
    TheState().versionSet = version != nullptr;
    TheState().version = version ? version : L"";
}

bool OptionOn(const wchar_t* name)
{
    StateLock hold;
    auto& options = TheState().options;
    auto it = options.find(name);
    return it == options.end() || it->second;
}

void SetOption(const wchar_t* name, const wchar_t* value)
{
    StateLock hold;
    // The exact text "0" turns an option off; null, an empty text or "00" turns it on, as does
    // having no entry at all (see OptionOn).
    TheState().options[name] = !(value && wcscmp(value, L"0") == 0);
}

void ObjectCreated()
{
    InterlockedIncrement(&TheState().objects);
}

void ObjectDestroyed()
{
    InterlockedDecrement(&TheState().objects);
}

int LiveObjects()
{
    return static_cast<int>(TheState().objects);
}

} // namespace standin
