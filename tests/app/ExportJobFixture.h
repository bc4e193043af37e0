// Fixture of the export job tests: mailboxes of known messages, a window that hands each found message
// to the job, and the stand-in store of the export tests.
#pragma once
#include "app/ExportJob.h"
#include "tests/export/ExportTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

// One message of a test mailbox.
struct TestMessage {
    std::string subject;
    std::string from = "Ann Example <ann@example.com>";
    std::string to = "Bob Example <bob@example.com>";
    std::string date = "Tue, 1 Jun 2021 10:00:00 +0000";
};

// The MBOX text of the messages (LF line ends).
std::string MboxText(const std::vector<TestMessage>& messages);

// A window that gives every message of an export pass to the job, keeping the offsets it saw.
class JobWindow {
public:
    explicit JobWindow(CExportJob& job);
    ~JobWindow();
    JobWindow(const JobWindow&) = delete;
    JobWindow& operator=(const JobWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    CExportJob& job;
    std::vector<std::pair<LONGLONG, LONGLONG>> ranges;
    // Stops the job once this many messages were handled (0: never).
    int stopAfter = 0;
    // Pauses the job (as the open stop question does) once this many were handled, then calls onPause.
    int pauseAfter = 0;
    std::function<void()> onPause;
    // Called when a message reaches the window, before the job handles it.
    std::function<void()> beforeMessage;
    // Called after each message was handled.
    std::function<void()> afterMessage;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd;
};

class ExportJobTest : public exporttest::StandinTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a mailbox file in the scratch folder and adds an export-selected entry shown under the name.
    ST_ADD_FILE_MBOX_INFO* AddMailbox(const wchar_t* fileName, const wchar_t* displayName,
                                      const std::vector<TestMessage>& messages);
    // Adds an export-selected Apple Mail entry, "Apple", for a folder of .emlx files.
    ST_ADD_FILE_MBOX_INFO* AddAppleMailFolder(const CString& folder);
    // Writes count .emlx files 1.emlx, 2.emlx, ... (subjects m1, m2, ...) in a new folder of the scratch folder.
    std::vector<CString> WriteEmlxFolder(const CString& folder, int count);
    // Runs the loop over every entry on this thread; the window gets the messages.
    void RunJob(CExportJob& job, JobWindow& window);
    // File names (not paths) directly in a folder, sorted; folders end with "\".
    std::vector<std::wstring> Listing(const CString& folder);
    // Number of .eml files in the user's temp folder.
    int TempEmlCount();

    CMailboxEntryList m_entries;
    std::vector<std::string> m_texts;
};

} // namespace apptest
