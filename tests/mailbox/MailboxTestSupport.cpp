/*
 * Collects what a mailbox reader reports during an export, and supplies the file helpers the
 * mailbox tests share. A hidden window receives the reader's messages, and its window procedure
 * copies each record into plain strings, so tests can compare them after the reader has moved on.
 * Optional callbacks on the sink let a test step in while a message is being handled. The export
 * helpers join the two: they start the parse with the sink's window as target and return what has
 * been gathered by the time it ends.
 */
#include "tests/mailbox/MailboxTestSupport.h"

#include <algorithm>
#include "tests/TestSupport.h"
#include "mailbox/FileSystemUtils.h"
#include <fstream>
#include <sstream>

namespace mbtest {

namespace {

const wchar_t kSinkClass[] = L"MailboxTestRecordSink";

// The length is passed explicitly, so a null character inside the string does not cut the copy
// short.
std::wstring Text(const CString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), s.GetLength());
}

} // namespace

RecordSink::RecordSink()
{
    // The class stays registered after a sink is gone. Later registrations then fail, which does
    // no harm because the window is created from the existing class.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kSinkClass;
    ::RegisterClassW(&wc);
    m_hWnd = ::CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordSink::~RecordSink()
{
    ::DestroyWindow(m_hWnd);
}

static Collected CollectRecord(WPARAM wParam, const MboxMessageRecord& record)
{
    Collected c;
    c.wParam = wParam;
    c.nStart = record.m_nStart;
    c.nEnd = record.m_nEnd;
    c.from = Text(record.m_strFrom);
    c.date = Text(record.m_strDate);
    c.subject = Text(record.m_strSubject);
    c.to = Text(record.m_strTo);
    c.attachments = Text(record.m_strAttachments);
    c.messageId = Text(record.m_strMessageId);
    c.emlxPath = Text(record.m_strEmlxPath);
    c.readError = Text(record.m_strReadError);
    c.bDateValid = record.m_bDateValid != 0;
    return c;
}

LRESULT CALLBACK RecordSink::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until the constructor has stored the pointer, so messages sent during window creation
    // take the default path.
    auto* pSink = reinterpret_cast<RecordSink*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (uMsg != WM_MBOX_MESSAGE_FOUND || pSink == nullptr)
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    pSink->handlerThread = ::GetCurrentThreadId();
    if (wParam == kWParamExportBatch) {
        auto* pBatch = reinterpret_cast<MboxRecordBatch*>(lParam);
        pSink->batchSizes.push_back(pBatch->records.size());
        pBatch->received = true;
        // The callback decides how many records are accepted, capped at the batch size: for 3
        // records, an answer of 2 takes two and an answer of 10 takes three. Without a callback
        // all are taken. The count goes back to the sender as the result, while batchSizes keeps
        // the full size.
        const size_t taken = std::min(pBatch->records.size(),
                                      pSink->takeFromBatch ? pSink->takeFromBatch(*pBatch) : pBatch->records.size());
        for (size_t i = 0; i < taken; ++i)
            pSink->messages.push_back(CollectRecord(wParam, pBatch->records[i]));
        return static_cast<LRESULT>(taken);
    }
    if (wParam != kWParamExport) {
        const auto* pBatch = reinterpret_cast<const MboxRecordBatch*>(lParam);
        // A null batch is still logged, as size 0, so a test can see that the message arrived.
        pSink->batchSizes.push_back(pBatch != nullptr ? pBatch->records.size() : 0);
        if (pBatch == nullptr)
            return 0;
        for (const MboxMessageRecord& record : pBatch->records)
            pSink->messages.push_back(CollectRecord(wParam, record));
        if (pSink->onBatch)
            pSink->onBatch(*pBatch);
        return 0;
    }
    const auto* pRecord = reinterpret_cast<const MboxMessageRecord*>(lParam);
    // A null record leaves an entry with only wParam filled in, and onRecord is not called for it.
    pSink->messages.push_back(pRecord != nullptr ? CollectRecord(wParam, *pRecord) : Collected{wParam});
    if (pSink->onRecord && pRecord != nullptr)
        pSink->onRecord(*pRecord);
    return 0;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    if (!bytes.empty())
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    ::CloseHandle(h);
}

// A file that cannot be opened gives an empty string, just like an empty file; use FileExists to
// tell a missing one apart.
std::string ReadBytes(const std::wstring& path)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::string out;
    char buf[65536];
    DWORD n = 0;
    while (::ReadFile(h, buf, sizeof(buf), &n, nullptr) && n > 0)
        out.append(buf, n);
    ::CloseHandle(h);
    return out;
}

// Expects input with bare LF: "a\nb" becomes "a\r\nb", but an existing CRLF would gain a second
// CR.
std::string LfToCrLf(const std::string& s)
{
    std::string out;
    for (char ch : s) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The folder is set up once per process, so the same name gives the same path in every test. Names
// are widened char by char and should be plain ASCII.
std::wstring ScratchFile(const std::string& name)
{
    // Process ids repeat under Wine, so a scratch folder may hold files of an earlier run.
    static std::wstring dir = lxtest::FreshScratchDir("mailbox");
    return dir + L"\\" + std::wstring(name.begin(), name.end());
}

// The reader must already be open. Old messages are dropped first, but batchSizes carries over
// when a sink is reused.
std::vector<Collected> ExportAll(MboxReader& reader, RecordSink& sink)
{
    sink.messages.clear();
    reader.m_nRunState = kRunStateRun;
    reader.ParseMailboxForExport(sink.Handle());
    return sink.messages;
}

// An empty result can mean a failed open or a mailbox without messages; pOpened, which may be
// null, tells them apart.
std::vector<Collected> ExportFile(const std::wstring& path, bool* pOpened)
{
    MboxReader reader;
    bool bOpened = reader.OpenMailbox(path.c_str());
    if (pOpened != nullptr)
        *pOpened = bOpened;
    if (!bOpened)
        return {};
    RecordSink sink;
    return ExportAll(reader, sink);
}

} // namespace mbtest
