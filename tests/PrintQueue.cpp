/*
 * Sends test print jobs to a real print queue and reads back the PDFs it makes, through files in
 * the print-queue folder of the build directory. OpenPrintQueue comes first: it turns the status
 * file into a skip reason, an error or a printer name, and when the printer is listed it empties
 * the output folder, so that later counts start from nothing. While a QueuePrintSettings object
 * lives, it offers that printer and a page range to the framework, and QueuePrintView writes the
 * page number on each page. WaitForPdfs then runs messages until enough jobs are finished and
 * parses each PDF's companion files into a PrintedPdf.
 */
#include "tests/PrintQueue.h"
#include "TestPaths.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"

#include <winspool.h>

#include <algorithm>
#include <cstdlib>

namespace lxtest {

namespace {

// gs turns each job into a PDF in about a second; a loaded machine may take many.
constexpr DWORD kPdfWaitMs = 90000;

std::wstring QueuePath(const char* name)
{
    return WinPath(std::string(LX_BINARY_DIR) + "/print-queue/" + name);
}

// The whole file, or an empty string when it cannot be read.
std::string ReadFile(const std::wstring& path)
{
    // The full sharing lets the file be read while another process has it open for writing,
    // renaming or deletion.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        text.append(buffer, got);
    ::CloseHandle(file);
    return text;
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(CStringA(text.c_str()).GetString());
}

bool PrinterListed(const std::wstring& printer)
{
    DWORD needed = 0, count = 0;
    ::EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    // The call above just asks for the size. The extra byte keeps the buffer from being empty when
    // no printer is installed.
    std::vector<BYTE> buffer(needed + 1);
    if (!::EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed,
                         &count))
        return false;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (printer == info[i].pPrinterName)
            return true;
    }
    return false;
}

// The finished PDFs in the output folder (each has its ".done" mark), by job number.
std::vector<std::wstring> FinishedPdfs()
{
    std::vector<std::pair<long, std::wstring>> found;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((QueuePath("out") + L"\\*.pdf.done").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return {};
    do {
        std::wstring name = data.cFileName;
        // Cuts the five characters of ".done": job_12.pdf.done becomes job_12.pdf.
        name.resize(name.size() - 5);
        const size_t job = name.rfind(L"job_");
        // The digits after the last "job_" are compared as a number, so job 9 sorts before job 10,
        // which a sort by name would reverse. A name without "job_" gets 0 and comes first.
        found.emplace_back(job == std::wstring::npos ? 0 : std::wcstol(name.c_str() + job + 4, nullptr, 10), name);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    std::sort(found.begin(), found.end());
    std::vector<std::wstring> names;
    for (const auto& entry : found)
        names.push_back(entry.second);
    return names;
}

// A value of pdfinfo's output ("Pages:           2"), or an empty string.
std::string InfoValue(const std::string& info, const std::string& key)
{
    for (size_t line = 0; line < info.size();) {
        size_t end = info.find('\n', line);
        if (end == std::string::npos)
            end = info.size();
        // The colon is part of the match, so a key does not match a longer one that begins with
        // it.
        if (info.compare(line, key.size() + 1, key + ":") == 0) {
            const size_t value = info.find_first_not_of(' ', line + key.size() + 1);
            // For a key with nothing but blanks after it, the search stops at the line end or
            // beyond, and the result is empty rather than text from the next line.
            return value < end ? info.substr(value, end - value) : std::string();
        }
        line = end + 1;
    }
    return std::string();
}

PrintedPdf ReadPdf(const std::wstring& name)
{
    const std::wstring path = QueuePath("out") + L"\\" + name;
    PrintedPdf pdf;
    pdf.name = Narrow(name);
    const std::string info = ReadFile(path + L".info");
    // A missing or unreadable .info file gives empty values, which become 0 pages and a size of 0
    // by 0 instead of an error.
    pdf.pages = std::atoi(InfoValue(info, "Pages").c_str());
    // "595 x 842 pts (A4)"
    const std::string size = InfoValue(info, "Page size");
    // atof stops at the first character that is not part of a number: "595 x 842 pts (A4)" gives
    // 595 here, and 842 from three characters past the " x " found at 3.
    pdf.width = std::atof(size.c_str());
    const size_t by = size.find(" x ");
    if (by != std::string::npos)
        pdf.height = std::atof(size.c_str() + by + 3);
    pdf.text = ReadFile(path + L".txt");
    return pdf;
}

} // namespace

PrintQueueState OpenPrintQueue()
{
    PrintQueueState state;
    const std::string status = Trimmed(ReadFile(QueuePath("status")));
    if (status.empty() || status == "stopped") {
        state.skipReason = "no print queue runs: ctest starts it for these tests (its print_queue_start entry)";
        return state;
    }
    if (status.rfind("unavailable:", 0) == 0) {
        state.skipReason = "no print queue here: " + status.substr(13);
        return state;
    }
    // Trimming has removed trailing blanks, so "ready" without a printer name fails this test and
    // is reported as an error; past it, substr(6) is not empty.
    if (status.rfind("ready ", 0) != 0) {
        state.error = "the print queue did not start: " + status;
        return state;
    }
    state.printer = std::wstring(CStringW(status.substr(6).c_str()).GetString());
    if (!PrinterListed(state.printer)) {
        state.error = "the print queue " + status.substr(6) + " runs, but Wine does not list its printer";
        return state;
    }
    // PDFs left by earlier jobs would otherwise count as finished in WaitForPdfs.
    WIN32_FIND_DATAW data;
    const std::wstring out = QueuePath("out");
    HANDLE find = ::FindFirstFileW((out + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ::DeleteFileW((out + L"\\" + data.cFileName).c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    return state;
}

bool WaitForPdfs(size_t count, std::vector<PrintedPdf>& pdfs, std::string& error)
{
    pdfs.clear();
    const bool done = PumpAppMessagesUntil([&] { return FinishedPdfs().size() >= count; }, kPdfWaitMs);
    const std::vector<std::wstring> names = FinishedPdfs();
    // At most count PDFs are returned, lowest job numbers first. After a timeout, pdfs still holds
    // those that were finished, for the caller to look at.
    for (size_t i = 0; i < names.size() && i < count; ++i)
        pdfs.push_back(ReadPdf(names[i]));
    if (done)
        return true;
    std::string log = ReadFile(QueuePath("log") + L"\\error_log");
    // Keeps the last 1500 bytes, where the newest entries are.
    if (log.size() > 1500)
        log = log.substr(log.size() - 1500);
    error = "the queue wrote " + std::to_string(names.size()) + " of " + std::to_string(count) +
            " PDFs; its error log ends:\n" + log;
    return false;
}

SIZE PrinterPagePoints(const std::wstring& printer)
{
    SIZE size = {};
    HDC dc = ::CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr);
    if (dc == nullptr)
        return size;
    // Device pixels become points, 72 to the inch: 4960 pixels at 600 per inch give 595. Without a
    // DC the size stays 0 by 0.
    size.cx = ::MulDiv(::GetDeviceCaps(dc, PHYSICALWIDTH), 72, ::GetDeviceCaps(dc, LOGPIXELSX));
    size.cy = ::MulDiv(::GetDeviceCaps(dc, PHYSICALHEIGHT), 72, ::GetDeviceCaps(dc, LOGPIXELSY));
    ::DeleteDC(dc);
    return size;
}

HGLOBAL PrinterDevNames(const std::wstring& printer)
{
    // Wine sends a job to the output the DC names, so the printer's own port, as the print dialog gives it.
    std::wstring port;
    // When the printer cannot be opened or queried, the port stays empty and the names are built
    // all the same.
    HANDLE handle = nullptr;
    if (::OpenPrinterW(const_cast<LPWSTR>(printer.c_str()), &handle, nullptr)) {
        DWORD needed = 0;
        ::GetPrinterW(handle, 2, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed + 1);
        if (::GetPrinterW(handle, 2, buffer.data(), needed, &needed))
            port = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->pPortName;
        ::ClosePrinter(handle);
    }
    return MakeDevNames(L"winspool", printer.c_str(), port.c_str());
}

QueuePrintSettings::QueuePrintSettings(const std::wstring& printer, WORD from, WORD to)
    : m_printer(printer), m_from(from), m_to(to), m_previous(AfxSetPrintSettingsServices(this))
{
}

// Puts back the services found at construction, so nested objects must end in the reverse order of
// their creation.
QueuePrintSettings::~QueuePrintSettings()
{
    AfxSetPrintSettingsServices(m_previous);
}

BOOL QueuePrintSettings::TakePendingSettings(CPendingPrintSettings& settings)
{
    // The settings are given out once per object; a second print job under the same object is
    // refused here.
    if (taken++ > 0)
        return FALSE;
    settings = CPendingPrintSettings();
    settings.hDevNames = PrinterDevNames(m_printer);
    // A from page of 0 means no range: the flags stay as constructed and the to page is ignored.
    if (m_from != 0) {
        settings.flags = PD_PAGENUMS;
        settings.fromPage = m_from;
        settings.toPage = m_to;
    }
    return TRUE;
}

BOOL QueuePrintView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Set before DoPreparePrinting, which takes the page limits from pInfo.
    pInfo->SetMaxPage(m_nPageCount);
    return DoPreparePrinting(pInfo);
}

void QueuePrintView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CTestPrintView::OnPrint(pDC, pInfo);
    CFont font;
    // The size is in tenths of a point, so 240 is 24 points, scaled to the resolution of pDC.
    font.CreatePointFont(240, L"Tahoma", pDC);
    CFont* old = pDC->SelectObject(&font);
    CString line;
    line.Format(L"Queue page %u", pInfo->m_nCurPage);
    pDC->TextOut(400, 100, line);
    // The font must leave the DC before its object is destroyed at the end of this function.
    pDC->SelectObject(old);
}

} // namespace lxtest
