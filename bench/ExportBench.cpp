// Export of a mailbox to .eml files against a plain split of the same mailbox into one file a message on
// the same disk, and the export's memory at two mailbox sizes.
//   export_bench [size]        size in bytes, or with a K, M or G suffix; default 1G
//   export_bench --memory      peak memory of the export at 256 MiB and 1 GiB (one child process each)
#include "framework/Pch.h"
#include "app/ExportJob.h"
#include "mailbox/FileSystemUtils.h"
#include "BenchMailbox.h"

#include <psapi.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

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
    int exported = 0;
    int failed = 0;
};

// Exports every message of the mailbox to .eml files in the folder, on this thread.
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
    ::QueryPerformanceCounter(&t0);
    entries.AddTail(entry);
    if (entry->m_pReader->OpenMailbox(mailbox)) {
        job.SetRunState(kRunStateRun);
        CExportJobHost host;
        RunExportLoop(job, &entries, 1, window, host);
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

// One export of a mailbox of the size, printing its peak working set.
int MeasureMemory(LONGLONG size)
{
    const CString folder = ScratchFolder();
    long messages = 0;
    const CString mailbox = folder + L"\\bench.mbox";
    if (GenerateMailbox(mailbox, size, messages) < 0)
        return 1;
    const SIZE_T before = PeakWorkingSet();
    const ExportRun run = ExportMailbox(mailbox, folder + L"\\out");
    std::printf("export of %.0f MiB (%ld messages, %d written): peak working set %.1f MiB (%.1f MiB before the export)\n",
                double(size) / (1 << 20), messages, run.exported, double(PeakWorkingSet()) / (1 << 20),
                double(before) / (1 << 20));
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

    if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
        // Each size in its own process: a heap keeps what one run freed and would hide the next one's growth.
        const wchar_t* sizes[] = { L"256M", L"1G" };
        for (const wchar_t* size : sizes) {
            wchar_t path[MAX_PATH] = {};
            ::GetModuleFileNameW(nullptr, path, MAX_PATH);
            CString command;
            command.Format(L"\"%s\" --one %s", path, size);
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
        return MeasureMemory(ParseSize(argv[2]));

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
    // Best of two of each, alternating, so both see the same cache.
    double splitBest = 1e30;
    double exportBest = 1e30;
    ExportRun last;
    for (int round = 0; round < 2; ++round) {
        const double split = SplitSeconds(mailbox, starts, folder + L"\\split");
        if (split > 0 && split < splitBest)
            splitBest = split;
        last = ExportMailbox(mailbox, folder + L"\\out");
        if (last.seconds < exportBest)
            exportBest = last.seconds;
    }
    DeleteFolderTree(folder);
    std::printf("plain split into %ld files: %.2f s, %.1f MiB/s\n", static_cast<long>(starts.size()) - 1, splitBest,
                mib / splitBest);
    std::printf("export to .eml: %d written, %d failed, %.2f s, %.1f MiB/s, %.0f messages/s\n", last.exported,
                last.failed, exportBest, mib / exportBest, last.exported / exportBest);
    std::printf("export/split time ratio: %.2f (at most 1.5 wanted)\n", exportBest / splitBest);
    return 0;
}
