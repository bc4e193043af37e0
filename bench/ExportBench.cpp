// Export of a mailbox to .eml files against a plain split of the same mailbox into one file a message on
// the same disk, and the export's memory at two mailbox sizes. The export is timed both on one thread with
// nothing shown and as the program runs it: the export dialog itself, shown, from its Export button to its end
// message (the readers on its worker handing the messages over to the dialog, which writes them and shows the
// progress page). A second mailbox of the same size whose subjects repeat, as a user's do, times the names that
// clash: split and the export dialog again. A run where a window or the dialog could not be made, or an export or
// the split did not write every message, prints why, no figure, and exits with 1.
//   export_bench [size]        size in bytes, or with a K, M or G suffix; default 1G
//   export_bench --memory [size...]   peak memory of the export on one thread and in the dialog at each size
//                                     (default 240M and 960M; one child process each)
#include "framework/Pch.h"
#include "app/DlgExportMBOXItem.h"
#include "app/ExportJob.h"
#include "app/Resource.h"
#include "mailbox/FileSystemUtils.h"
#include "BenchChild.h"
#include "BenchMailbox.h"

#include <psapi.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

CWinApp benchApp(L"ExportBench");

// User and kernel time of this process so far, every thread.
double ProcessCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto value = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(value(kernel) + value(user)) / 1e7;
}

const wchar_t kJobWindowClass[] = L"ExportBenchJob";
LRESULT CALLBACK JobWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_MBOX_MESSAGE_FOUND && wParam == kWParamExport && lParam != 0) {
        auto* job = reinterpret_cast<CExportJob*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        job->HandleMessage(*reinterpret_cast<const MboxMessageRecord*>(lParam));
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

struct ExportRun {
    double seconds = 0;
    double cpuSeconds = 0; // the process's user and kernel time over the run, all threads
    int exported = 0;
    int failed = 0;
};

// Exports every message of the mailbox to .eml files in the folder on this thread, the reader handing each
// message to a window of this thread.
ExportRun ExportMailbox(const CString& mailbox, const CString& folder)
{
    ExportRun run;
    ::CreateDirectoryW(folder, nullptr);
    CExportJob job;
    job.targetId = kTargetEml;
    job.fileTarget.targetFolder = folder;
    job.fileTarget.hierarchyByFolderName = FALSE;
    HWND window = ::CreateWindowExW(0, kJobWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&job));
    CMailboxEntryList entries;
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_strDisplayName = L"Bench";
    entry->m_nExportSelected = 1;
    LARGE_INTEGER t0, t1;
    const double cpu0 = ProcessCpuSeconds();
    ::QueryPerformanceCounter(&t0);
    entries.AddTail(entry);
    if (entry->m_pReader->OpenMailbox(mailbox)) {
        job.SetRunState(kRunStateRun);
        CExportJobHost host;
        RunExportLoop(job, &entries, 1, window, host);
    }
    ::QueryPerformanceCounter(&t1);
    run.seconds = Seconds(t0, t1);
    run.cpuSeconds = ProcessCpuSeconds() - cpu0;
    run.exported = job.exportedCount;
    run.failed = job.failedCount;
    ::DestroyWindow(window);
    while (!entries.IsEmpty())
        delete entries.RemoveHead();
    DeleteFolderTree(folder);
    return run;
}

const UINT kStartExport = WM_APP + 99;

// The program's export dialog, its .EML target filled in and Export pressed once it shows; timed from that press
// to its end message, which the user answers by pressing Finish.
class TimedExportDialog : public CDlgExportMBOXItem {
public:
    TimedExportDialog(CMailboxSet& mailboxes, CTreeCtrl* folders, const CString& target, CWnd* parent)
        : CDlgExportMBOXItem(mailboxes, nullptr, folders, parent), m_target(target)
    {
    }
    LARGE_INTEGER pressed = {};
    LARGE_INTEGER ended = {};
    CString outcome;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CDlgExportMBOXItem::OnInitDialog();
        PostMessage(kStartExport);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kStartExport)
            return CDlgExportMBOXItem::WindowProc(message, wParam, lParam);
        Press(IDC_TARGET_EML);
        m_fileTargetPage.SetDlgItemText(IDC_TARGET_FOLDER, m_target);
        m_fileTargetPage.CheckDlgButton(IDC_BY_FOLDER_NAME, BST_UNCHECKED);
        m_fileTargetPage.CheckDlgButton(IDC_BY_MESSAGE_DATE, BST_UNCHECKED);
        UpdateWindow();
        ::QueryPerformanceCounter(&pressed);
        Press(IDOK);
        return 0;
    }
    void ShowOutcome(const CString& text, UINT) override
    {
        ::QueryPerformanceCounter(&ended);
        outcome = text;
        if (m_nFinished == 1)
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        else
            PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

private:
    void Press(int id)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->GetSafeHwnd()));
    }
    CString m_target;
};

// The main window's folder pane as far as the export dialog reads it: the scan's root with the mailbox below it,
// the root selected so that the dialog checks both.
struct ProgramWindow {
    CWnd frame;
    CTreeCtrl folders;
    ProgramWindow()
    {
        frame.CreateEx(0, L"Static", L"Export bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 200), nullptr,
                       0);
        benchApp.m_pMainWnd = &frame;
        folders.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 300, 200), &frame, 100);
    }
    ~ProgramWindow()
    {
        folders.DestroyWindow();
        benchApp.m_pMainWnd = nullptr;
        frame.DestroyWindow();
    }
};

// Exports every message of the mailbox to .eml files in the folder as the program does: its export dialog, shown.
ExportRun ExportMailboxInDialog(ProgramWindow& program, const CString& mailbox, const CString& folder)
{
    ExportRun run;
    ::CreateDirectoryW(folder, nullptr);
    CMailboxEntryList entries;
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_strDisplayName = L"Bench";
    entries.AddTail(entry);
    program.folders.DeleteAllItems();
    HTREEITEM root = program.folders.InsertItem(L"C:\\bench", 0, 0);
    entry->m_hTreeItem = program.folders.InsertItem(entry->m_strDisplayName, 1, 1, root);
    program.folders.SelectItem(root);
    if (entry->m_pReader->OpenMailbox(mailbox)) {
        CMailboxSet set{&entries, 0};
        TimedExportDialog dialog(set, &program.folders, folder, &program.frame);
        const double cpu0 = ProcessCpuSeconds();
        dialog.DoModal();
        run.cpuSeconds = ProcessCpuSeconds() - cpu0;
        run.seconds = dialog.ended.QuadPart != 0 ? Seconds(dialog.pressed, dialog.ended) : -1;
        run.exported = dialog.m_job.exportedCount;
        run.failed = dialog.m_job.failedCount;
        if (dialog.outcome != L"Process completed successfully.")
            std::printf("the export dialog ended with \"%ls\"\n", static_cast<const wchar_t*>(dialog.outcome));
    }
    while (!entries.IsEmpty())
        delete entries.RemoveHead();
    DeleteFolderTree(folder);
    return run;
}

// Start offsets of the messages of a generated mailbox (a "From " at the start of a line), and its size last.
std::vector<LONGLONG> MessageStarts(const CString& mailbox)
{
    std::vector<LONGLONG> starts;
    HANDLE source = ::CreateFileW(mailbox, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return starts;
    static char block[65536];
    LONGLONG offset = 0;
    LONGLONG lineStart = 0;
    int matched = 0; // bytes of "From " matched at the start of the line; -1 when it starts otherwise
    DWORD read = 0;
    while (::ReadFile(source, block, sizeof(block), &read, nullptr) && read > 0) {
        for (DWORD i = 0; i < read; ++i) {
            if (matched >= 0 && matched < 5)
                matched = block[i] == "From "[matched] ? matched + 1 : -1;
            if (matched == 5) {
                starts.push_back(lineStart);
                matched = -1;
            }
            if (block[i] == '\n') {
                matched = 0;
                lineStart = offset + i + 1;
            }
        }
        offset += read;
    }
    ::CloseHandle(source);
    starts.push_back(offset);
    return starts;
}

// The limit of an .eml export: the mailbox split into one new file a message in one folder, with plain
// CreateFileW, WriteFile and CloseHandle and 64 KiB blocks; -1 when a file could not be written whole. The files
// written whole in written.
double SplitSeconds(const CString& mailbox, const std::vector<LONGLONG>& starts, const CString& folder, long& written)
{
    written = 0;
    ::CreateDirectoryW(folder, nullptr);
    LARGE_INTEGER t0, t1;
    ::QueryPerformanceCounter(&t0);
    HANDLE source = ::CreateFileW(mailbox, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    bool copied = source != INVALID_HANDLE_VALUE;
    static char block[65536];
    CString name;
    for (size_t i = 0; copied && i + 1 < starts.size(); ++i) {
        name.Format(L"%s\\%d.eml", static_cast<const wchar_t*>(folder), static_cast<int>(i));
        HANDLE target = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        copied = target != INVALID_HANDLE_VALUE;
        for (LONGLONG left = starts[i + 1] - starts[i]; copied && left > 0;) {
            DWORD want = static_cast<DWORD>(left < LONGLONG(sizeof(block)) ? left : LONGLONG(sizeof(block)));
            DWORD read = 0;
            DWORD written = 0;
            copied = ::ReadFile(source, block, want, &read, nullptr) && read == want &&
                     ::WriteFile(target, block, read, &written, nullptr) && written == read;
            left -= read;
        }
        if (target != INVALID_HANDLE_VALUE)
            copied = ::CloseHandle(target) && copied;
        if (copied)
            ++written;
    }
    if (source != INVALID_HANDLE_VALUE)
        ::CloseHandle(source);
    ::QueryPerformanceCounter(&t1);
    DeleteFolderTree(folder);
    return copied ? Seconds(t0, t1) : -1;
}

// Answers whether the export wrote every message and was timed; prints why not.
bool ExportDone(const ExportRun& run, long messages, const char* way)
{
    if (run.seconds <= 0) {
        BenchFailure("the export %s did not run to its end", way);
        return false;
    }
    if (run.exported != messages || run.failed != 0) {
        BenchFailure("the export %s wrote %d of %ld messages (%d failed)", way, run.exported, messages, run.failed);
        return false;
    }
    return true;
}

SIZE_T PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.PeakWorkingSetSize;
}

CString ScratchFolder()
{
    CString folder = GetTempFolder() + L"\\export-bench-" + MakeGuidText();
    ::CreateDirectoryW(folder, nullptr);
    return folder;
}

// One export of a mailbox of the size, printing its peak working set; as the dialog runs it with a second
// argument.
int MeasureMemory(LONGLONG size, bool programPath)
{
    const CString folder = ScratchFolder();
    long messages = 0;
    const CString mailbox = folder + L"\\bench.mbox";
    if (GenerateMailbox(mailbox, size, messages) < 0 || messages == 0) {
        DeleteFolderTree(folder);
        return BenchFailure("no mailbox of messages could be written (size %lld asked)", size);
    }
    std::unique_ptr<ProgramWindow> program;
    if (programPath)
        program.reset(new ProgramWindow);
    if (programPath && program->folders.GetSafeHwnd() == nullptr) {
        DeleteFolderTree(folder);
        return BenchFailure("the program's window could not be made (error %lu)", ::GetLastError());
    }
    const SIZE_T before = PeakWorkingSet();
    const ExportRun run = programPath ? ExportMailboxInDialog(*program, mailbox, folder + L"\\out")
                                      : ExportMailbox(mailbox, folder + L"\\out");
    if (!ExportDone(run, messages, programPath ? "in the export dialog" : "on one thread")) {
        program.reset();
        DeleteFolderTree(folder);
        return 1;
    }
    std::printf("export of %.0f MiB (%ld messages, %d written) %s: peak working set %.1f MiB (%.1f MiB before "
                "the export)\n",
                double(size) / (1 << 20), messages, run.exported,
                programPath ? "in the export dialog" : "on one thread", double(PeakWorkingSet()) / (1 << 20),
                double(before) / (1 << 20));
    program.reset();
    DeleteFolderTree(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int launched = 0;
    if (BenchLaunch(true, launched))
        return launched;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = JobWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kJobWindowClass;
    ::RegisterClassW(&wc);

    if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
        // Each size and way in its own process: a heap keeps what one run freed and would hide the next one's
        // growth.
        std::vector<CString> runs;
        std::vector<CString> sizes;
        for (int i = 2; i < argc; ++i)
            sizes.push_back(CString(argv[i]));
        if (sizes.empty())
            sizes = {L"240M", L"960M"};
        for (const CString& size : sizes)
            runs.push_back(size);
        for (const CString& size : sizes)
            runs.push_back(size + L" dialog");
        int result = 0;
        for (const CString& one : runs) {
            const int code = RunMeasurementChild(one);
            if (result == 0)
                result = code;
        }
        return result;
    }
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return MeasureMemory(ParseSize(argv[2]), argc > 3 && std::strcmp(argv[3], "dialog") == 0);

    const LONGLONG size = argc > 1 ? ParseSize(argv[1]) : (1LL << 30);
    const CString folder = ScratchFolder();
    const CString mailbox = folder + L"\\bench.mbox";
    long messages = 0;
    LONGLONG written = GenerateMailbox(mailbox, size, messages);
    if (written >= 0 && messages > 0 && BenchMadeToFail() && !BenchCutLastMessage(mailbox))
        written = -1;
    if (written < 0)
        return BenchFailure("cannot write %ls", static_cast<const wchar_t*>(mailbox));
    const double mib = double(written) / (1 << 20);
    std::printf("mailbox: %.1f MiB, %ld messages; run %ls\n", mib, messages,
                static_cast<const wchar_t*>(BenchDisplayText()));
    if (messages == 0) {
        DeleteFolderTree(folder);
        return BenchFailure("the mailbox holds no messages (size \"%s\" asked)", argc > 1 ? argv[1] : "");
    }
    const std::vector<LONGLONG> starts = MessageStarts(mailbox);
    ProgramWindow program;
    if (program.folders.GetSafeHwnd() == nullptr) {
        DeleteFolderTree(folder);
        return BenchFailure("the program's window could not be made (error %lu)", ::GetLastError());
    }
    // Best of two of each, alternating, so all three see the same cache.
    double splitBest = 1e30;
    double exportBest = 1e30;
    double pathBest = 1e30;
    ExportRun last;
    ExportRun lastPath;
    for (int round = 0; round < 2; ++round) {
        long splitFiles = 0;
        const double split = SplitSeconds(mailbox, starts, folder + L"\\split", splitFiles);
        if (split > 0 && split < splitBest)
            splitBest = split;
        last = ExportMailbox(mailbox, folder + L"\\out");
        if (last.seconds < exportBest)
            exportBest = last.seconds;
        lastPath = ExportMailboxInDialog(program, mailbox, folder + L"\\out");
        if (lastPath.seconds > 0 && lastPath.seconds < pathBest)
            pathBest = lastPath.seconds;
        // What was timed must have been done: every message split and exported both ways.
        if (split <= 0 || splitFiles != messages) {
            DeleteFolderTree(folder);
            return BenchFailure("the plain split wrote %ld of %ld messages", splitFiles, messages);
        }
        if (!ExportDone(last, messages, "on one thread") || !ExportDone(lastPath, messages, "in the export dialog")) {
            DeleteFolderTree(folder);
            return 1;
        }
    }
    // A mailbox of the same size whose subjects repeat, as a user's do: many messages clash on their name.
    const CString repeated = folder + L"\\repeated.mbox";
    long repeatedMessages = 0;
    const LONGLONG repeatedWritten = GenerateMailbox(repeated, size, repeatedMessages, true);
    if (repeatedWritten <= 0 || repeatedMessages <= 0) {
        DeleteFolderTree(folder);
        return BenchFailure("cannot write %ls", static_cast<const wchar_t*>(repeated));
    }
    const double repeatedMib = double(repeatedWritten) / (1 << 20);
    const std::vector<LONGLONG> repeatedStarts = MessageStarts(repeated);
    double repeatedSplitBest = 1e30;
    double repeatedPathBest = 1e30;
    ExportRun lastRepeated;
    for (int round = 0; round < 2; ++round) {
        long splitFiles = 0;
        const double split = SplitSeconds(repeated, repeatedStarts, folder + L"\\split", splitFiles);
        if (split > 0 && split < repeatedSplitBest)
            repeatedSplitBest = split;
        lastRepeated = ExportMailboxInDialog(program, repeated, folder + L"\\out");
        if (lastRepeated.seconds > 0 && lastRepeated.seconds < repeatedPathBest)
            repeatedPathBest = lastRepeated.seconds;
        if (split <= 0 || splitFiles != repeatedMessages) {
            DeleteFolderTree(folder);
            return BenchFailure("the plain split of the repeated subjects wrote %ld of %ld messages", splitFiles,
                                repeatedMessages);
        }
        if (!ExportDone(lastRepeated, repeatedMessages, "of the repeated subjects in the export dialog")) {
            DeleteFolderTree(folder);
            return 1;
        }
    }
    DeleteFolderTree(folder);
    std::printf("plain split into %ld files: %.2f s, %.1f MiB/s\n", static_cast<long>(starts.size()) - 1, splitBest,
                mib / splitBest);
    std::printf("export to .eml: %d written, %d failed, %.2f s, %.1f MiB/s, %.0f messages/s\n", last.exported,
                last.failed, exportBest, mib / exportBest, last.exported / exportBest);
    std::printf("export to .eml in the program's export dialog (worker, hand-over, progress page): %d written, %d "
                "failed, "
                "%.2f s, %.1f MiB/s, %.0f messages/s\n",
                lastPath.exported, lastPath.failed, pathBest, mib / pathBest, lastPath.exported / pathBest);
    std::printf("processor time of the last run of each export (all threads): %.2f s on one thread, %.2f s in the "
                "export dialog\n",
                last.cpuSeconds, lastPath.cpuSeconds);
    std::printf("export/split time ratio: %.2f (at most 1.5 wanted)\n", exportBest / splitBest);
    std::printf("export (program's path)/split time ratio: %.2f (at most 1.5 wanted)\n", pathBest / splitBest);
    std::printf("mailbox with repeated subjects: %.1f MiB, %ld messages; plain split into %ld files: %.2f s; export "
                "to .eml in the program's export dialog: %d written, %d failed, %.2f s, %.0f messages/s\n",
                repeatedMib, repeatedMessages, static_cast<long>(repeatedStarts.size()) - 1, repeatedSplitBest,
                lastRepeated.exported, lastRepeated.failed, repeatedPathBest, lastRepeated.exported / repeatedPathBest);
    std::printf("export (program's path, repeated subjects)/split time ratio: %.2f (at most 1.5 wanted)\n",
                repeatedPathBest / repeatedSplitBest);
    std::printf("export (program's path)/export (one thread) time ratio: %.2f\n", pathBest / exportBest);
    std::printf("peak working set of this run (mailbox scan, splits, both exports, the dialog): %.1f MiB\n",
                double(PeakWorkingSet()) / (1 << 20));
    return 0;
}
