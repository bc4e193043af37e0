// Helpers shared by the tests.
#include "tests/TestSupport.h"
#include "TestPaths.h"
#include <windows.h>
#include <shlobj.h>
#include <algorithm>
#include <cwchar>
#include <stdexcept>

namespace lxtest {

std::wstring WinPath(const std::string& unixPath)
{
    // "/tmp/a" becomes "Z:\tmp\a". The cast through unsigned char below keeps a byte above 0x7F
    // from being sign-extended into a different wide character.
    std::wstring out = L"Z:";
    for (char c : unixPath)
        out += (c == '/') ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::wstring DataPath(const std::string& relative)
{
    std::string path(LX_SOURCE_DIR);
    path.append("/tests/data/").append(relative);
    return WinPath(path);
}

std::wstring OutputPath(const std::string& relative)
{
    std::string output(LX_BINARY_DIR);
    output.append("/test-output");
    std::wstring dir = WinPath(output);
    CreateDirectoryW(dir.c_str(), nullptr);
    // WinPath is used here just to turn the slashes; substr(2) drops the drive it puts in front.
    // Subfolders named in the relative path are not created.
    return dir + L"\\" + WinPath(relative).substr(2);
}

std::wstring ScratchDir(const std::string& name)
{
    std::wstring dir = OutputPath("scratch");
    CreateDirectoryW(dir.c_str(), nullptr);
    // The process id keeps test programs running at the same time apart: "grid" in process 120
    // gives scratch\grid-120.
    dir += L"\\" + WinPath(name).substr(2) + L"-" + std::to_wstring(GetCurrentProcessId());
    // Unlike CreateDirectoryW, this also creates missing levels in between, which a name with
    // slashes needs.
    SHCreateDirectoryExW(nullptr, dir.c_str(), nullptr);
    return dir;
}

bool IsBelowScratchRoot(const std::wstring& path)
{
    // The closing backslash matters: without it a sibling such as "scratch2" would match the
    // prefix.
    std::wstring root = OutputPath("scratch") + L"\\";
    if (path.size() <= root.size() || _wcsnicmp(path.c_str(), root.c_str(), root.size()) != 0)
        return false;
    // The added separator closes the last level too, so the loop checks it like the others. For
    // "a\..\b" it sees "a", then ".." and refuses the path.
    std::wstring rest = path.substr(root.size()) + L"\\";
    for (size_t start = 0, slash; (slash = rest.find_first_of(L"\\/", start)) != std::wstring::npos;
         start = slash + 1) {
        std::wstring level = rest.substr(start, slash - start);
        // An empty level comes from a doubled or trailing separator. Wildcards and colons are
        // refused as well, so the path can only mean one plain entry.
        if (level.empty() || level == L"." || level == L".." || level.find_first_of(L"*?:") != std::wstring::npos)
            return false;
    }
    return true;
}

namespace {

// Deletes a folder's content; links to folders are removed, never followed.
void DeleteContent(const std::wstring& dir)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
    // A folder that is missing or cannot be listed leaves nothing to do.
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        std::wstring path = dir + L"\\" + name;
        // Each entry is checked again before it is touched, so the recursion does not rely on its
        // caller's check.
        if (!IsBelowScratchRoot(path))
            continue;
        bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (folder && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
            DeleteContent(path);
        // RemoveDirectoryW fails on a folder that still has content, hence the recursion before
        // it. For a link, it removes the link and leaves the target alone.
        if (folder)
            RemoveDirectoryW(path.c_str());
        else
            DeleteFileW(path.c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

} // namespace

std::vector<std::wstring> FolderNames(const std::wstring& dir)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            name += L"\\";
        names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // The order in which Windows lists a folder depends on the file system, so tests need a fixed
    // one. Comparison is by character code: "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::wstring FreshScratchDir(const std::string& name)
{
    std::wstring dir = ScratchDir(name);
    // If the check refuses the folder, it is returned with its content untouched.
    if (IsBelowScratchRoot(dir))
        DeleteContent(dir);
    return dir;
}

namespace {

// The order follows SYSTEMTIME's wDayOfWeek, where Sunday is 0.
const wchar_t* const kDayNames[] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
const wchar_t* const kMonthNames[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                      L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};

std::wstring ListDateText(const SYSTEMTIME& t)
{
    wchar_t text[64] = {};
    // (wMonth + 11) % 12 turns January's 1 into index 0 and December's 12 into 11; a month of 0
    // still stays inside the table.
    swprintf(text, 64, L"%ls,%02u %ls %04u %02u:%02u:%02u", kDayNames[t.wDayOfWeek % 7], t.wDay,
             kMonthNames[(t.wMonth + 11) % 12], t.wYear, t.wHour, t.wMinute, t.wSecond);
    return text;
}

} // namespace

std::wstring LocalDateText(const std::wstring& utcText)
{
    // "Ddd,DD Mon YYYY HH:MM:SS"
    if (utcText.size() != 24)
        return utcText;
    // std::stoi throws when it finds no digits; the handler below then hands the text back
    // unchanged.
    auto number = [&utcText](size_t at, size_t length) {
        return static_cast<WORD>(std::stoi(utcText.substr(at, length)));
    };
    SYSTEMTIME utc = {};
    try {
        utc.wDay = number(4, 2);
        utc.wYear = number(11, 4);
        utc.wHour = number(16, 2);
        utc.wMinute = number(19, 2);
        utc.wSecond = number(22, 2);
    } catch (const std::exception&) {
        return utcText;
    }
    // An unknown month name leaves wMonth at 0, which SystemTimeToFileTime rejects further down.
    for (WORD i = 0; i < 12; ++i) {
        if (utcText.compare(7, 3, kMonthNames[i]) == 0)
            utc.wMonth = static_cast<WORD>(i + 1);
    }
    FILETIME at = {}, local = {};
    SYSTEMTIME shown = {};
    // The weekday is not parsed. Converting the instant back into utc fills it in, and comparing
    // the rebuilt text with the input rejects a wrong weekday or loosely written numbers.
    if (!::SystemTimeToFileTime(&utc, &at) || !::FileTimeToLocalFileTime(&at, &local) ||
        !::FileTimeToSystemTime(&local, &shown) || !::FileTimeToSystemTime(&at, &utc) || ListDateText(utc) != utcText)
        return utcText;
    return ListDateText(shown);
}

int LocalZoneMinutes()
{
    // FileTimeToLocalFileTime applies the zone's present offset whatever the date, so a fixed
    // instant serves.
    const SYSTEMTIME noon = {2001, 1, 1, 1, 12, 0, 0, 0};
    FILETIME at = {}, local = {};
    ::SystemTimeToFileTime(&noon, &at);
    ::FileTimeToLocalFileTime(&at, &local);
    ULARGE_INTEGER a, b;
    a.LowPart = at.dwLowDateTime;
    a.HighPart = at.dwHighDateTime;
    b.LowPart = local.dwLowDateTime;
    b.HighPart = local.dwHighDateTime;
    // FILETIME counts 100 ns units, 600,000,000 to a minute: two hours ahead gives 120. The
    // operands are made signed first because the difference is negative west of Greenwich.
    return static_cast<int>((static_cast<LONGLONG>(b.QuadPart) - static_cast<LONGLONG>(a.QuadPart)) / 600000000LL);
}

std::string WithCrLf(const std::string& s)
{
    std::string out;
    char prev = 0;
    for (char ch : s) {
        // A line feed that already follows a carriage return is left alone, so "a\r\nb\n" becomes
        // "a\r\nb\r\n".
        if (ch == '\n' && prev != '\r')
            out += '\r';
        out += ch;
        prev = ch;
    }
    // prev is still 0 for an empty string, so that gives a single CR LF.
    if (prev != '\n')
        out += "\r\n";
    return out;
}

std::string ByteString(std::initializer_list<int> values)
{
    std::string s;
    // Appending one char at a time keeps zero bytes, which a C string would end at.
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

} // namespace lxtest
