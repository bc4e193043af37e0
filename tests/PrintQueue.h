// The PDF print queue that ctest starts for the printing tests (tools/print-queue.sh), and the PDFs it writes.
#pragma once
#include "framework/Pch.h"
#include "framework/PrintSettings.h"
#include "tests/TestPrintView.h"

#include <string>
#include <vector>

namespace lxtest {

// What the queue's status file says; a test skips with skipReason, fails with error, else prints to printer.
struct PrintQueueState {
    std::wstring printer;
    std::string skipReason;
    std::string error;
};

// Reads the queue's status, checks that Wine lists its printer and removes the PDFs of earlier jobs.
PrintQueueState OpenPrintQueue();

// One PDF the queue wrote, as pdfinfo and pdftotext read it.
struct PrintedPdf {
    std::string name;
    int pages = 0;
    double width = 0; // page size in points
    double height = 0;
    std::string text;
    bool Has(const char* needle) const { return text.find(needle) != std::string::npos; }
};

// Waits (bounded, running the messages) until the queue has written count PDFs since OpenPrintQueue, in the
// order of their jobs; false with what it saw in error otherwise.
bool WaitForPdfs(size_t count, std::vector<PrintedPdf>& pdfs, std::string& error);

// The page size of the printer's default paper in points, as a PDF gives it.
SIZE PrinterPagePoints(const std::wstring& printer);

// The queue's printer as a print dialog names it (DEVNAMES in a movable block the caller owns).
HGLOBAL PrinterDevNames(const std::wstring& printer);

// Hands the queue's printer to the next print command in place of the print dialog, once, while it lives.
class QueuePrintSettings : public CPrintSettingsServices {
public:
    explicit QueuePrintSettings(const std::wstring& printer, WORD from = 0, WORD to = 0);
    QueuePrintSettings(const QueuePrintSettings&) = delete;
    QueuePrintSettings& operator=(const QueuePrintSettings&) = delete;
    ~QueuePrintSettings() override;
    BOOL TakePendingSettings(CPendingPrintSettings& settings) override;
    int taken = 0;

private:
    std::wstring m_printer;
    WORD m_from;
    WORD m_to;
    CPrintSettingsServices* m_previous;
};

// The test view printed the framework's way (the print dialog's answer, or the default printer for a preview):
// each page also holds the line "Queue page N".
class QueuePrintView : public CTestPrintView {
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
};

} // namespace lxtest
