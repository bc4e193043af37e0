// Fixture of the export job tests.
#include "framework/Pch.h"
#include "tests/app/ExportJobFixture.h"

#include "mailbox/FileSystemUtils.h"
#include "tests/TestSupport.h"
#include "tests/app/AppTestApp.h"

namespace apptest {

// Builds mailboxes with known content and runs an export job over them without the export dialog.
// AddMailbox writes the text from MboxText to disk and opens it as an entry, while
// AddAppleMailFolder points an entry at a folder instead. RunJob passes the entries to
// RunExportLoop with the handle of a JobWindow, whose window procedure gives each found message to
// the job and may pause or stop it. The fixture owns the entries, so pointers to them are valid
// only until TearDown.
std::string MboxText(const std::vector<TestMessage>& messages)
{
    std::string text;
    for (const TestMessage& m : messages) {
        text += "From ann@example.com Tue Jun  1 10:00:00 2021\n";
        text += "From: " + m.from + "\n";
        text += "To: " + m.to + "\n";
        text += "Subject: " + m.subject + "\n";
        if (!m.date.empty())
            text += "Date: " + m.date + "\n";
        // The empty line after Content-Type ends the headers, and the one after the body separates
        // it from the next "From " line.
        text += "Content-Type: text/plain; charset=us-ascii\n\nBody of " + m.subject + ".\n\n";
    }
    return text;
}

JobWindow::JobWindow(CExportJob& job) : job(job)
{
    // A message-only window is enough, as it is never shown. The object pointer is stored before
    // the procedure is replaced, so WindowProc can find its object from the first message on.
    m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&JobWindow::WindowProc));
}

JobWindow::~JobWindow()
{
    ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK JobWindow::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<JobWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (uMsg == WM_MBOX_MESSAGE_FOUND && wParam == kWParamExport && lParam != 0 && self != nullptr) {
        const auto* record = reinterpret_cast<const MboxMessageRecord*>(lParam);
        self->ranges.emplace_back(record->m_nStart, record->m_nEnd);
        if (self->beforeMessage)
            self->beforeMessage();
        self->job.HandleMessage(*record);
        // The equality makes the pause happen at one count only, whereas the stop below holds from
        // its count onwards. With both set to 2, onPause runs first and the state then becomes
        // stop.
        if (self->pauseAfter > 0 && self->job.readCount == self->pauseAfter) {
            self->job.SetRunState(kRunStatePaused);
            if (self->onPause)
                self->onPause();
        }
        if (self->stopAfter > 0 && self->job.readCount >= self->stopAfter)
            self->job.SetRunState(kRunStateStop);
        if (self->afterMessage)
            self->afterMessage();
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

void ExportJobTest::SetUp()
{
    exporttest::StandinTest::SetUp();
    AppTestApp().m_messages.clear();
}

void ExportJobTest::TearDown()
{
    while (!m_entries.IsEmpty())
        delete m_entries.RemoveHead();
    exporttest::StandinTest::TearDown();
}

ST_ADD_FILE_MBOX_INFO* ExportJobTest::AddMailbox(const wchar_t* fileName, const wchar_t* displayName,
                                                 const std::vector<TestMessage>& messages)
{
    m_texts.push_back(MboxText(messages));
    const CString path = exporttest::WriteFileBytes(PathIn(fileName), m_texts.back());
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_strPath = path;
    entry->m_strDisplayName = displayName;
    entry->m_nExportSelected = 1;
    // A failed open marks the test as failed but does not end it; the entry is still listed, and
    // so still deleted.
    EXPECT_TRUE(entry->m_pReader->OpenMailbox(path));
    m_entries.AddTail(entry);
    return entry;
}

ST_ADD_FILE_MBOX_INFO* ExportJobTest::AddAppleMailFolder(const CString& folder)
{
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_strDisplayName = L"Apple";
    entry->m_nExportSelected = 1;
    entry->m_pReader->m_bEmlxMode = 1;
    entry->m_pReader->SetEmlxFolder(folder);
    m_entries.AddTail(entry);
    return entry;
}

std::vector<CString> ExportJobTest::WriteEmlxFolder(const CString& folder, int count)
{
    EXPECT_TRUE(::CreateDirectoryW(folder, nullptr));
    std::vector<CString> files;
    for (int i = 1; i <= count; ++i) {
        const std::string message = "From: Ann <ann@example.com>\nSubject: m" + std::to_string(i) + "\n\nbody\n";
        CString name;
        name.Format(L"%s\\%d.emlx", static_cast<LPCWSTR>(folder), i);
        // An .emlx file starts with the byte count of its message on a line of its own. For 1.emlx
        // that is 46.
        exporttest::WriteFileBytes(name, std::to_string(message.size()) + "\n" + message);
        files.push_back(name);
    }
    return files;
}

void ExportJobTest::RunJob(CExportJob& job, JobWindow& window)
{
    // Set on each run, because a window may have left the job paused or stopped in an earlier one.
    job.SetRunState(kRunStateRun);
    CExportJobHost host;
    RunExportLoop(job, &m_entries, static_cast<int>(m_entries.GetCount()), window.Handle(), host);
}

std::vector<std::wstring> ExportJobTest::Listing(const CString& folder)
{
    return lxtest::FolderNames(static_cast<const wchar_t*>(folder));
}

int ExportJobTest::TempEmlCount()
{
    int count = 0;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(GetTempFolder() + L"\\*.eml", &data);
    // No match at all gives an invalid handle, so zero is returned here. Otherwise the first file
    // is already found, hence the do loop.
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do
        ++count;
    while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return count;
}

} // namespace apptest
