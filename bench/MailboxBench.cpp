// Throughput and memory of the mailbox reader's export pass against a plain "From " line scan (best of three
// runs of each, alternating). A run whose mailbox holds no message, or whose scan or reader did not find every
// message, prints why, no figure, and exits with 1.
//   mailbox_bench [size]   size in bytes, or with a K, M or G suffix; default 1G
#include "mailbox/FileSystemUtils.h"
#include "mailbox/MboxReader.h"
#include "BenchChild.h"
#include "BenchMailbox.h"
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const wchar_t kSinkClass[] = L"MailboxBenchSink";

// Counts line starts that begin with "From ", reading 64 KiB blocks.
long PlainScan(const CString& path)
{
    // Opened for reading and shared for reading only. A failed open answers -1, which cannot equal
    // the message count in main, because that is above zero by then.
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    std::unique_ptr<char[]> block(new char[65536]);
    long count = 0;
    // Starts at 0 because the first byte of the file also begins a line. It lives outside the read
    // loop so that a prefix split between two blocks still counts: a block ending in "Fr" leaves
    // 2, and "om " at the start of the next brings it to 5.
    int matched = 0;  // bytes of "From " matched at the current line start; -1 = not at a line start
    DWORD n = 0;
    while (::ReadFile(h, block.get(), 65536, &n, nullptr) && n > 0) {
        const char* p = block.get();
        const char* end = p + n;
        while (p < end) {
            if (matched >= 0) {
                // The limit on matched also keeps the terminating zero of the literal out of the
                // comparison; otherwise a zero byte after "From " would raise matched to 6 and the
                // line would not be counted.
                while (p < end && matched < 5 && *p == "From "[matched]) {
                    ++matched;
                    ++p;
                }
                if (matched == 5)
                    ++count;
                // The block ended inside a possible prefix, so matched is kept for the next block
                // instead of being dropped as a mismatch.
                if (p == end && matched < 5)
                    break;
                matched = -1;
            }
            // The search starts at the byte that failed to match, so the line feed of an empty
            // line is found too.
            const char* lf = static_cast<const char*>(memchr(p, '\n', end - p));
            // The line runs on into the next block; matched stays -1, so that block is first
            // searched for the line feed.
            if (lf == nullptr) {
                p = end;
                break;
            }
            p = lf + 1;
            matched = 0;
        }
    }
    ::CloseHandle(h);
    return count;
}

// Filled by SinkProc during a pass and by main after it. The two maxima run over all rounds, while
// main sets records back to 0 before each reader pass.
struct PassMemory
{
    SIZE_T maxPrivate = 0;
    SIZE_T maxWorkingSet = 0;
    long records = 0;

    void Sample()
    {
        PROCESS_MEMORY_COUNTERS pmc = {};
        pmc.cb = sizeof(pmc);
        if (::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc))) {
            if (pmc.PagefileUsage > maxPrivate)
                maxPrivate = pmc.PagefileUsage;
            if (pmc.WorkingSetSize > maxWorkingSet)
                maxWorkingSet = pmc.WorkingSetSize;
        }
    }
};

LRESULT CALLBACK SinkProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_MBOX_MESSAGE_FOUND) {
        // main stores this pointer only after the window exists; messages that arrive during
        // creation take the default branch below and never touch it.
        auto* memory = reinterpret_cast<PassMemory*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // Samples at messages 1024, 2048 and so on, so that the memory query adds little to the
        // timed pass.
        if ((++memory->records & 1023) == 0)
            memory->Sample();
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// Answers 0 if the query fails, since the structure is zeroed first.
SIZE_T Private()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.PagefileUsage;
}

} // namespace

int main(int argc, char** argv)
{
    int launched = 0;
    if (BenchLaunch(false, launched))
        return launched;
    LONGLONG size = argc > 1 ? ParseSize(argv[1]) : (1LL << 30);
    // The GUID gives each run a folder of its own. RemoveDirectoryW removes only an empty folder,
    // so the file is deleted first wherever both are cleaned up.
    CString folder = GetTempFolder() + L"\\mailbox-bench-" + MakeGuidText();
    ::CreateDirectoryW(folder, nullptr);
    CString path = folder + L"\\bench.mbox";
    long generated = 0;
    LONGLONG written = GenerateMailbox(path, size, generated);
    // generated is left as it was, so the checks after the rounds still expect the count from
    // before the cut.
    if (written >= 0 && generated > 0 && BenchMadeToFail() && !BenchCutLastMessage(path))
        written = -1;
    if (written < 0)
        return BenchFailure("cannot write %ls", static_cast<const wchar_t*>(path));
    // With zero messages expected, passes that found nothing would agree with the count.
    if (generated == 0 || written == 0) {
        ::DeleteFileW(path);
        ::RemoveDirectoryW(folder);
        return BenchFailure("the mailbox holds no messages (size \"%s\" asked)", argc > 1 ? argv[1] : "");
    }
    const double mib = double(written) / (1024.0 * 1024.0);
    printf("mailbox: %.1f MiB, %ld messages\n", mib, generated);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kSinkClass;
    ::RegisterClassW(&wc);
    // A message-only window: it is never shown and receives no broadcasts.
    HWND hSink = ::CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (hSink == nullptr) {
        ::DeleteFileW(path);
        ::RemoveDirectoryW(folder);
        return BenchFailure("the window that counts the reader's messages could not be made (error %lu)",
                            ::GetLastError());
    }
    PassMemory memory;
    ::SetWindowLongPtrW(hSink, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&memory));
    SIZE_T privateBefore = Private();
    // Best of three of each, alternating, so that both see the same cache and a busy machine slows neither alone.
    const int kRounds = 3;
    double plainSeconds = 1e30;
    double readerSeconds = 1e30;
    long plainCount = 0;
    int records = 0;
    for (int round = 0; round < kRounds; ++round) {
        LARGE_INTEGER t0, t1, t2, t3;
        ::QueryPerformanceCounter(&t0);
        plainCount = PlainScan(path);
        ::QueryPerformanceCounter(&t1);
        plainSeconds = std::min(plainSeconds, Seconds(t0, t1));
        memory.records = 0;
        {
            // The inner scope keeps the reader alive for the last memory sample and leaves its
            // construction and destruction outside the timed span.
            MboxReader reader;
            ::QueryPerformanceCounter(&t2);
            if (reader.OpenMailbox(path))
                reader.ParseMailboxForExport(hSink);
            ::QueryPerformanceCounter(&t3);
            // No message loop runs here, so this covers what reached SinkProc before the export
            // call returned. A mailbox that did not open leaves 0.
            records = memory.records;
            // Gives a pass of fewer than 1024 messages at least one sample.
            memory.Sample();
        }
        readerSeconds = std::min(readerSeconds, Seconds(t2, t3));
    }
    ::DestroyWindow(hSink);
    ::DeleteFileW(path);
    ::RemoveDirectoryW(folder);
    // What was timed must have been done: every message found by both.
    if (plainCount != generated)
        return BenchFailure("the plain scan found %ld of %ld messages", plainCount, generated);
    if (records != generated)
        return BenchFailure("the reader handed over %d of %ld messages", records, generated);
    // Both times are divisors below.
    if (plainSeconds <= 0 || readerSeconds <= 0)
        return BenchFailure("a pass was timed at 0 s");

    double plainRate = mib / plainSeconds;
    double readerRate = mib / readerSeconds;
    printf("best of %d runs of each, alternating\n", kRounds);
    printf("plain \"From \" scan: %ld line starts in %.2f s, %.1f MiB/s\n", plainCount, plainSeconds, plainRate);
    printf("reader export pass: %d records in %.2f s, %.1f MiB/s, %.0f messages/s\n", records, readerSeconds,
           readerRate, records / readerSeconds);
    // Below 1 the reader is slower: 1024 MiB scanned in 0.5 s and read in 2 s give 2048 and 512
    // MiB/s, printed as 0.25.
    printf("ratio reader/plain: %.2f\n", readerRate / plainRate);
    printf("private bytes: %.1f MiB before the pass, at most %.1f MiB during it (working set at most %.1f MiB)\n",
           privateBefore / 1048576.0, memory.maxPrivate / 1048576.0, memory.maxWorkingSet / 1048576.0);
    return 0;
}
