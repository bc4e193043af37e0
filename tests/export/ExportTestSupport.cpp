// Fixture of the export engine's tests.
#include "ExportTestSupport.h"
#include "tests/TestSupport.h"
#include "tests/standins/StandinFiles.h"

namespace exporttest {

StandinApi& Standin()
{
    static StandinApi api;
    static bool loaded = api.Load();
    (void)loaded;
    return api;
}

std::vector<std::wstring> CallLines()
{
    std::vector<std::wstring> lines;
    // The first call passes no buffer and only asks for the length; the second fills a buffer with
    // one extra place for the terminator.
    int length = Standin().CallLog(nullptr, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    Standin().CallLog(&text[0], length + 1);
    text.resize(wcslen(text.c_str()));
    size_t start = 0;
    // A final newline adds no empty line: "a\nb\n" gives "a" and "b", while "a\n\nb" keeps the
    // empty middle line.
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Returns the index of the first matching line at or after from, or -1. A from past the end also
// gives -1, but it must not be negative because it is cast to an unsigned index.
int FindCall(const std::vector<std::wstring>& lines, const std::wstring& text, int from)
{
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].find(text) != std::wstring::npos)
            return i;
    return -1;
}

bool HasCall(const std::wstring& text)
{
    return FindCall(CallLines(), text) >= 0;
}

int CountCalls(const std::wstring& text)
{
    // Counts matching lines, not occurrences, so a line holding the text twice adds one.
    int count = 0;
    for (const auto& line : CallLines())
        if (line.find(text) != std::wstring::npos)
            ++count;
    return count;
}

::testing::AssertionResult CallsInOrder(const std::vector<std::wstring>& texts)
{
    auto lines = CallLines();
    int at = 0;
    for (const auto& text : texts) {
        int found = FindCall(lines, text, at);
        if (found < 0) {
            std::wstring log;
            for (const auto& line : lines)
                log += line + L"\n";
            std::string narrow(log.begin(), log.end());
            std::string wanted(text.begin(), text.end());
            return ::testing::AssertionFailure() << "no call \"" << wanted << "\" after line " << at
                                                 << " of the log:\n" << narrow;
        }
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

// Replaces any existing file and hands the path back even if it could not be opened, so the call
// can be nested in another.
CString WriteFileBytes(const CString& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    return path;
}

int SavedMessageCount(const std::wstring& folderDir)
{
    int count = 0;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folderDir + L"\\m*.ini").c_str(), &data);
    // A missing folder and one without matches both count as 0.
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do
        ++count;
    while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
}

// Also true for a directory, since only the attributes are queried.
bool FileExists(const CString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileBytes(const CString& path)
{
    return standintest::ReadBytes(path.GetString());
}

// Each extra header must end with its own line break, or it would run into the Date header that
// follows. An empty string adds none.
std::string EmlText(const std::string& subject, const std::string& extraHeaders, const std::string& body)
{
    return "From: Ann Example <ann@example.com>\r\n"
           "To: Bob Example <bob@example.com>\r\n"
           "Subject: " + subject + "\r\n" + extraHeaders +
           "Date: Tue, 1 Jun 2021 10:00:00 +0000\r\n"
           "Content-Type: text/plain; charset=us-ascii\r\n"
           "\r\n" + body;
}

void StandinTest::SetUp()
{
    ASSERT_TRUE(Standin().module != nullptr) << "the stand-in server is not registered in this prefix";
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("export-") + info->test_suite_name() + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise act as folder
    // separators.
    for (char& c : name)
        if (c == '/')
            c = '-';
    // Wine reuses process ids, so a folder of an earlier run may be there: start empty.
    m_dir = lxtest::FreshScratchDir(name).c_str();
    Standin().Reset(m_dir);
}

void StandinTest::TearDown()
{
    // TearDown still runs after a fatal failure in SetUp, so the module is checked again before it
    // is used.
    if (Standin().module) {
        EXPECT_EQ(0, Standin().MalformedCount()) << "malformed calls reached the stand-in";
    }
}

CString StandinTest::PathIn(const wchar_t* name) const
{
    return m_dir + L"\\" + name;
}

std::wstring StandinTest::StoreTree(const CString& storeOrPst)
{
    int length = Standin().StoreTree(storeOrPst, nullptr, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    Standin().StoreTree(storeOrPst, &text[0], length + 1);
    text.resize(wcslen(text.c_str()));
    return text;
}

CString StandinTest::WriteEml(const wchar_t* name, const std::string& content)
{
    return WriteFileBytes(PathIn(name), content);
}

} // namespace exporttest
