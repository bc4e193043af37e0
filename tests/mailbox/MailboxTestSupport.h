// Helpers of the mailbox tests: files of given bytes and a window that collects reported messages.
#pragma once
#include "mailbox/MboxReader.h"
#include <functional>
#include <string>
#include <vector>

namespace mbtest {

// One reported message, copied while the record was valid.
struct Collected
{
    WPARAM wParam = 0;
    LONGLONG nStart = 0;
    LONGLONG nEnd = 0;
    std::wstring from, date, subject, to, attachments, messageId, emlxPath;
    std::wstring readError; // an .emlx file that could not be read: why
    bool bDateValid = false;
};

// A plain window whose handler of message 1042 copies every record it receives: one per message in export
// mode, the records of a batch in list mode, those it takes of a batch in export mode by batches.
class RecordSink
{
public:
    RecordSink();
    ~RecordSink();
    RecordSink(const RecordSink&) = delete;
    RecordSink& operator=(const RecordSink&) = delete;

    HWND Handle() const { return m_hWnd; }
    std::vector<Collected> messages;
    // Called inside the handler with the live record (for extraction during a pass).
    std::function<void(const MboxMessageRecord&)> onRecord;
    DWORD handlerThread = 0;
    // List mode: the number of records of each batch received, and a call inside the handler for each batch.
    std::vector<size_t> batchSizes;
    std::function<void(const MboxRecordBatch&)> onBatch;
    // Export batches: how many of the batch's first records the window takes (all without it); only those taken
    // are collected.
    std::function<size_t(const MboxRecordBatch&)> takeFromBatch;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd;
};

void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// A scratch file path for one test (folder created once per process).
std::wstring ScratchFile(const std::string& name);

// Runs an export pass on a reader already opened and returns what the sink received.
std::vector<Collected> ExportAll(MboxReader& reader, RecordSink& sink);
// Opens a file and exports all its messages.
std::vector<Collected> ExportFile(const std::wstring& path, bool* pOpened = nullptr);

// s with every LF written as CR LF.
std::string LfToCrLf(const std::string& s);

// The bytes [start, end) of a string.
inline std::string Slice(const std::string& s, LONGLONG start, LONGLONG end)
{
    return s.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

} // namespace mbtest
