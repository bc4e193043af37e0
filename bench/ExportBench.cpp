// Export of a mailbox to .eml files against a plain split of the same mailbox into one file a message on
// the same disk, and the export's memory at two mailbox sizes. The export is timed both on one thread with
// nothing shown and as the export dialog runs it: the readers on a worker handing the messages over to the
// window's thread, which writes them and shows the progress page.
//   export_bench [size]        size in bytes, or with a K, M or G suffix; default 1G
//   export_bench --memory      peak memory of the export at 256 MiB and 1 GiB (one child process each)
#include "framework/Pch.h"
#include "app/DlgExportProgress.h"
#include "app/ExportJob.h"
#include "app/Resource.h"
#include "mailbox/FileSystemUtils.h"
#include "BenchMailbox.h"

#include <psapi.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

CWinApp benchApp(L"ExportBench");

const wchar_t kJobWindowClass[] = L"ExportBenchJob";
const wchar_t kPathWindowClass[] = L"ExportBenchProgramPath";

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
    int exported = 0;
    int failed = 0;
};

// The export dialog's window as far as the export goes: it takes the messages handed over, sets up each
// source's target and hears of the end.
struct ProgramPath {
    CExportJob* job = nullptr;
    CDlgExportProgress* page = nullptr;
    bool finished = false;
};

LRESULT CALLBACK PathWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* path = reinterpret_cast<ProgramPath*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (path != nullptr) {
        if (uMsg == WM_MBOX_MESSAGE_FOUND)
            return TakeExportMessages(*path->job, *path->page, wParam, lParam);
        if (uMsg == WM_EXPORT_SETUP_SOURCE) {
            SetupTargetForSource(*path->job);
            return 0;
        }
        if (uMsg == WM_MBOX_JOB_FINISHED) {
            path->finished = true;
            return 0;
        }
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

struct PathWorker {
    CExportJob* job;
    CMailboxEntryList* entries;
    HWND window;
    CExportJobHost* host;
};

DWORD WINAPI PathWorkerProc(LPVOID parameter)
{
    auto* worker = static_cast<PathWorker*>(parameter);
    RunExportLoop(*worker->job, worker->entries, 1, worker->window, *worker->host);
    ::PostMessageW(worker->window, WM_MBOX_JOB_FINISHED, 0, 0);
    return 0;
}

// Exports every message of the mailbox to .eml files in the folder: on this thread, or (with a progress page) as
// the export dialog does, the reader on a worker and the messages written on this thread, which shows the
// progress page and answers its messages meanwhile.
ExportRun ExportMailbox(const CString& mailbox, const CString& folder, CDlgExportProgress* page = nullptr)
{
    ExportRun run;
    ::CreateDirectoryW(folder, nullptr);
    CExportJob job;
    job.targetId = kTargetEml;
    job.fileTarget.targetFolder = folder;
    job.fileTarget.hierarchyByFolderName = FALSE;
    ProgramPath path;
    path.job = &job;
    path.page = page;
    HWND window = ::CreateWindowExW(0, page != nullptr ? kPathWindowClass : kJobWindowClass, L"", 0, 0, 0, 0, 0,
                                    HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window, GWLP_USERDATA,
                        page != nullptr ? reinterpret_cast<LONG_PTR>(&path) : reinterpret_cast<LONG_PTR>(&job));
    CMailboxEntryList entries;
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    entry->m_strDisplayName = L"Bench";
    entry->m_nExportSelected = 1;
    LARGE_INTEGER t0, t1;
    ::QueryPerformanceCounter(&t0);
    entries.AddTail(entry);
    if (entry->m_pReader->OpenMailbox(mailbox)) {
        job.SetRunState(kRunStateRun);
        if (page == nullptr) {
            CExportJobHost host;
            RunExportLoop(job, &entries, 1, window, host);
        } else {
            CExportProgressHost host(*page, window);
            PathWorker worker = {&job, &entries, window, &host};
            HANDLE thread = ::CreateThread(nullptr, 0, &PathWorkerProc, &worker, 0, nullptr);
            MSG msg;
            while (!path.finished && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::WaitForSingleObject(thread, INFINITE);
            ::CloseHandle(thread);
            // The end of the job as the dialog shows it.
            page->ShowMessageProgress(job.exportedCount, job.readCount, true);
            page->m_wndMessageBar.SetPos(100);
            page->m_wndSourceBar.SetPos(100);
            page->UpdateWindow();
        }
    }
    ::QueryPerformanceCounter(&t1);
    run.seconds = Seconds(t0, t1);
    run.exported = job.exportedCount;
    run.failed = job.failedCount;
    ::DestroyWindow(window);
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
// CreateFileW, WriteFile and CloseHandle and 64 KiB blocks.
double SplitSeconds(const CString& mailbox, const std::vector<LONGLONG>& starts, const CString& folder)
{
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
    }
    if (source != INVALID_HANDLE_VALUE)
        ::CloseHandle(source);
    ::QueryPerformanceCounter(&t1);
    DeleteFolderTree(folder);
    return copied ? Seconds(t0, t1) : -1;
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

// A shown window holding the export dialog's progress page, as the dialog shows it during an export.
struct ProgressWindow {
    CWnd frame;
    CDlgExportProgress page;
    ProgressWindow()
    {
        frame.CreateEx(0, L"Static", L"Export bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 200), nullptr,
                       0);
        benchApp.m_pMainWnd = &frame;
        page.Create(IDD_EXPORT_PROGRESS, &frame);
        page.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        page.ShowWindow(SW_SHOW);
        page.ResetProgress();
        frame.UpdateWindow();
    }
    ~ProgressWindow()
    {
        page.DestroyWindow();
        benchApp.m_pMainWnd = nullptr;
        frame.DestroyWindow();
    }
};

// One export of a mailbox of the size, printing its peak working set; as the dialog runs it with a second
// argument.
int MeasureMemory(LONGLONG size, bool programPath)
{
    const CString folder = ScratchFolder();
    long messages = 0;
    const CString mailbox = folder + L"\\bench.mbox";
    if (GenerateMailbox(mailbox, size, messages) < 0)
        return 1;
    std::unique_ptr<ProgressWindow> shown;
    if (programPath)
        shown.reset(new ProgressWindow);
    const SIZE_T before = PeakWorkingSet();
    const ExportRun run = ExportMailbox(mailbox, folder + L"\\out", programPath ? &shown->page : nullptr);
    std::printf("export of %.0f MiB (%ld messages, %d written) %s: peak working set %.1f MiB (%.1f MiB before "
                "the export)\n",
                double(size) / (1 << 20), messages, run.exported,
                programPath ? "as the dialog runs it" : "on one thread", double(PeakWorkingSet()) / (1 << 20),
                double(before) / (1 << 20));
    shown.reset();
    DeleteFolderTree(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = JobWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kJobWindowClass;
    ::RegisterClassW(&wc);
    wc.lpfnWndProc = PathWindowProc;
    wc.lpszClassName = kPathWindowClass;
    ::RegisterClassW(&wc);

    if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
        // Each size and way in its own process: a heap keeps what one run freed and would hide the next one's
        // growth.
        const wchar_t* runs[] = {L"256M", L"1G", L"256M dialog", L"1G dialog"};
        for (const wchar_t* one : runs) {
            wchar_t path[MAX_PATH] = {};
            ::GetModuleFileNameW(nullptr, path, MAX_PATH);
            CString command;
            command.Format(L"\"%s\" --one %s", path, one);
            STARTUPINFOW startup = {};
            startup.cb = sizeof(startup);
            PROCESS_INFORMATION process = {};
            if (::CreateProcessW(nullptr, command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process)) {
                ::WaitForSingleObject(process.hProcess, INFINITE);
                ::CloseHandle(process.hThread);
                ::CloseHandle(process.hProcess);
            }
            command.ReleaseBuffer();
        }
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--one") == 0)
        return MeasureMemory(ParseSize(argv[2]), argc > 3 && std::strcmp(argv[3], "dialog") == 0);

    const LONGLONG size = argc > 1 ? ParseSize(argv[1]) : (1LL << 30);
    const CString folder = ScratchFolder();
    const CString mailbox = folder + L"\\bench.mbox";
    long messages = 0;
    const LONGLONG written = GenerateMailbox(mailbox, size, messages);
    if (written < 0) {
        std::printf("cannot write %ls\n", static_cast<const wchar_t*>(mailbox));
        return 1;
    }
    const double mib = double(written) / (1 << 20);
    std::printf("mailbox: %.1f MiB, %ld messages\n", mib, messages);
    const std::vector<LONGLONG> starts = MessageStarts(mailbox);
    ProgressWindow shown;
    // Best of two of each, alternating, so all three see the same cache.
    double splitBest = 1e30;
    double exportBest = 1e30;
    double pathBest = 1e30;
    ExportRun last;
    ExportRun lastPath;
    for (int round = 0; round < 2; ++round) {
        const double split = SplitSeconds(mailbox, starts, folder + L"\\split");
        if (split > 0 && split < splitBest)
            splitBest = split;
        last = ExportMailbox(mailbox, folder + L"\\out");
        if (last.seconds < exportBest)
            exportBest = last.seconds;
        lastPath = ExportMailbox(mailbox, folder + L"\\out", &shown.page);
        if (lastPath.seconds < pathBest)
            pathBest = lastPath.seconds;
    }
    DeleteFolderTree(folder);
    std::printf("plain split into %ld files: %.2f s, %.1f MiB/s\n", static_cast<long>(starts.size()) - 1, splitBest,
                mib / splitBest);
    std::printf("export to .eml: %d written, %d failed, %.2f s, %.1f MiB/s, %.0f messages/s\n", last.exported,
                last.failed, exportBest, mib / exportBest, last.exported / exportBest);
    std::printf("export to .eml as the dialog runs it (worker, hand-over, progress page): %d written, %d failed, "
                "%.2f s, %.1f MiB/s, %.0f messages/s\n",
                lastPath.exported, lastPath.failed, pathBest, mib / pathBest, lastPath.exported / pathBest);
    std::printf("export/split time ratio: %.2f (at most 1.5 wanted)\n", exportBest / splitBest);
    std::printf("export (program's path)/split time ratio: %.2f (at most 1.5 wanted)\n", pathBest / splitBest);
    std::printf("export (program's path)/export (one thread) time ratio: %.2f\n", pathBest / exportBest);
    return 0;
}
