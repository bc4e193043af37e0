// Fixture of the export engine's tests: a fresh stand-in store root per test, call-log helpers, .eml files.
#pragma once
#include "framework/Framework.h"
#include "export/PstTargetEngine.h"
#include "standins/StandinControl.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace exporttest {

// The stand-in's control functions, loaded once per process.
StandinApi& Standin();

// The call log as lines.
std::vector<std::wstring> CallLines();

// Index of the first log line at or after 'from' that contains the text; -1 when none.
int FindCall(const std::vector<std::wstring>& lines, const std::wstring& text, int from = 0);

// Whether the log holds a line containing the text.
bool HasCall(const std::wstring& text);

// Number of log lines containing the text.
int CountCalls(const std::wstring& text);

// Checks that log lines containing each text appear in this order (other lines may come between).
::testing::AssertionResult CallsInOrder(const std::vector<std::wstring>& texts);

// Writes bytes to a file; the path is returned as given.
CString WriteFileBytes(const CString& path, const std::string& bytes);

bool FileExists(const CString& path);
std::string ReadFileBytes(const CString& path);

// Number of messages saved in a stand-in folder directory (its m*.ini files).
int SavedMessageCount(const std::wstring& folderDir);

// A small .eml message with a subject and optional extra header lines (each ending in "\r\n").
std::string EmlText(const std::string& subject, const std::string& extraHeaders = "",
                    const std::string& body = "Hello there.\r\n");

// A PST engine whose targets (a .msg, the PST) lie on a volume with the free space the test gives.
class SpaceReportingStore : public CPstTargetEngine {
public:
    explicit SpaceReportingStore(ULONGLONG freeBytes) : m_freeBytes(freeBytes) {}
    ULONGLONG FreeBytesForTarget(const CString&) const override { return m_freeBytes; }

private:
    ULONGLONG m_freeBytes;
};

class StandinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh scratch folder of this test.
    CString Dir() const { return m_dir; }
    CString PathIn(const wchar_t* name) const;
    // The folder tree of a store directory or PST path, as the stand-in prints it.
    std::wstring StoreTree(const CString& storeOrPst);
    // Writes an .eml file into the scratch folder and returns its path.
    CString WriteEml(const wchar_t* name, const std::string& content);

    CString m_dir;
};

} // namespace exporttest
