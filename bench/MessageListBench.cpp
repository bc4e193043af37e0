// Listing a mailbox into the message list under the list-loading dialog, at 20,000 and 100,000 messages (each
// size in its own process): messages per second into the list against the reader's own pass over the same
// mailbox, working set and private bytes added per row, the longest wait of the list's thread for a posted
// message while the list fills, and one sort and one grouping pass over the filled list (the program's own message
// list class, with its own comparisons) with the private bytes per row after them.
// Under Wine each measurement runs inside Wine's virtual desktop, as tools/run.sh runs the program: on a bare X
// server (no window manager) every hide of a shown top-level window waits 2 s for an answer that never comes,
// which is not the program's cost. Each measurement says which display it ran on, and one that could not list
// every message (no window, a mailbox not written or not read) prints why, no figure, and exits with 1.
//   message_list_bench [count [stop]]   one measurement (with stop: Stop set once half the rows are listed, as
//                                       choosing another folder sets it); without a count, 20,000 and 100,000
#include "framework/Pch.h"
#include "BenchChild.h"

#include "app/DlgItemProgress.h"
#include "app/MainFrmPanes.h"
#include "app/MessageRow.h"
#include "mailbox/MboxReader.h"
#include "uilib/grid/GridCtrl.h"

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

CWinApp benchApp(L"MessageListBench");

// The dialog's own closing pause, left out of the figures.
const double kClosingPauseSeconds = 0.4;
const UINT kProbeMessage = WM_APP + 7;
const wchar_t kProbeClass[] = L"MessageListBenchProbe";
const wchar_t kSinkClass[] = L"MessageListBenchSink";

std::string ListBenchMessage(int index)
{
    const std::string n = std::to_string(index);
    std::string m = "From sender" + n + "@example.com Tue Jun  1 10:00:00 2021\n";
    m += "From: \"Sender " + n + "\" <sender" + n + "@example.com>\n";
    m += "To: \"Team\" <team@example.org>\n";
    m += "Subject: Weekly report number " + n + "\n";
    m += "Date: Tue, " + std::to_string(1 + index % 28) + " Jun 2021 10:00:00 +0000\n";
    m += "Message-ID: <" + n + "@example.com>\n";
    if (index % 10 == 0)
        m += "Content-Disposition: attachment; filename=\"report" + n + ".pdf\"\n";
    m += "\nThe figures of this week are in the usual place.\nRegards\n\n";
    return m;
}

bool WriteListBenchMailbox(const CString& path, int count)
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::string chunk;
    bool ok = true;
    for (int i = 1; i <= count && ok; ++i) {
        chunk += ListBenchMessage(i);
        if (chunk.size() > 1 << 20 || i == count) {
            DWORD written = 0;
            ok = ::WriteFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr) != FALSE;
            chunk.clear();
        }
    }
    ::CloseHandle(file);
    return ok;
}

void ProcessMemory(SIZE_T& workingSet, SIZE_T& privateBytes)
{
    // PagefileUsage is the process's private commit; Wine leaves PrivateUsage at 0.
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    workingSet = pmc.WorkingSetSize;
    privateBytes = pmc.PagefileUsage;
}

LRESULT CALLBACK ListBenchSinkProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MBOX_MESSAGE_FOUND) {
        ++*reinterpret_cast<int*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// Messages a second of the reader's export pass on its own thread, its records going to a window that only
// counts them; records is how many it handed over.
double ReaderMessagesPerSecond(const CString& path, int& records)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ListBenchSinkProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kSinkClass;
    ::RegisterClassW(&wc);
    HWND sink = ::CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    records = 0;
    if (sink == nullptr)
        return 0;
    ::SetWindowLongPtrW(sink, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&records));
    MboxReader reader;
    const double start = BenchNow();
    if (reader.OpenMailbox(path))
        reader.ParseMailboxForExport(sink);
    const double seconds = BenchNow() - start;
    ::DestroyWindow(sink);
    return seconds > 0 ? records / seconds : 0;
}

// Posts a probe to a window of the list's thread every 10 ms, the next only once the last was handled, and
// keeps the longest time a probe waited (the tick count of its posting travels in wParam).
struct LatencyProbe {
    HWND window = nullptr;
    std::atomic<bool> running{true};
    std::atomic<bool> pending{false};
    DWORD longestWait = 0;
    int probes = 0;
    int longWaits = 0; // over 100 ms
    // Stop as the folder pane sets it, once the list holds this many rows (0: never), and when it was set.
    CLxGridCtrl* list = nullptr;
    MboxReader* reader = nullptr;
    int stopAtRows = 0;
    double stoppedAt = 0;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != kProbeMessage)
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        auto* probe = reinterpret_cast<LatencyProbe*>(lParam);
        const DWORD wait = ::GetTickCount() - static_cast<DWORD>(wParam);
        if (wait > probe->longestWait)
            probe->longestWait = wait;
        ++probe->probes;
        probe->longWaits += wait > 100 ? 1 : 0;
        if (probe->stopAtRows > 0 && probe->stoppedAt == 0 && probe->list->GetRowCount() >= probe->stopAtRows) {
            probe->reader->m_nRunState = kRunStateStop;
            probe->stoppedAt = BenchNow();
        }
        probe->pending = false;
        return 0;
    }
    static DWORD WINAPI ThreadProc(LPVOID parameter)
    {
        auto* probe = static_cast<LatencyProbe*>(parameter);
        while (probe->running) {
            ::Sleep(10);
            if (probe->pending)
                continue;
            probe->pending = true;
            ::PostMessageW(probe->window, kProbeMessage, ::GetTickCount(), reinterpret_cast<LPARAM>(probe));
        }
        return 0;
    }
};

const wchar_t kBenchDesktop[] = L"MessageListBench";
const wchar_t kBenchDesktopSize[] = L"1280x1024";

// Starts one measurement inside Wine's virtual desktop through explorer.exe, its output written to a file and
// its end and success told by events; answers its exit code, or -1 when it could not start there.
int RunMeasurementInDesktop(int count)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString output;
    output.Format(L"%smessage-list-bench-%lu-%d.txt", temp, ::GetCurrentProcessId(), count);
    CString started;
    started.Format(L"MessageListBenchStarted%lu", ::GetCurrentProcessId());
    CString done;
    done.Format(L"MessageListBenchDone%lu", ::GetCurrentProcessId());
    CString succeeded;
    succeeded.Format(L"MessageListBenchSucceeded%lu", ::GetCurrentProcessId());
    HANDLE startedEvent = ::CreateEventW(nullptr, TRUE, FALSE, started);
    HANDLE doneEvent = ::CreateEventW(nullptr, TRUE, FALSE, done);
    HANDLE succeededEvent = ::CreateEventW(nullptr, TRUE, FALSE, succeeded);
    CString command;
    command.Format(L"explorer.exe /desktop=%s,%s \"%s\" %d --report \"%s\" %s %s %s", kBenchDesktop, kBenchDesktopSize,
                   self, count, static_cast<LPCWSTR>(output), static_cast<LPCWSTR>(started), static_cast<LPCWSTR>(done),
                   static_cast<LPCWSTR>(succeeded));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    bool ran = false;
    if (::CreateProcessW(nullptr, command.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process)) {
        command.ReleaseBuffer();
        ::CloseHandle(process.hThread);
        // A desktop that cannot be made (no display) starts nothing.
        if (::WaitForSingleObject(startedEvent, 20000) == WAIT_OBJECT_0) {
            ::WaitForSingleObject(doneEvent, INFINITE);
            ran = true;
        }
        ::WaitForSingleObject(process.hProcess, 10000);
        ::CloseHandle(process.hProcess);
    }
    if (ran) {
        FILE* report = _wfopen(output, L"r");
        char line[1024];
        while (report != nullptr && std::fgets(line, sizeof(line), report) != nullptr)
            std::fputs(line, stdout);
        if (report != nullptr)
            std::fclose(report);
    }
    ::DeleteFileW(output);
    const bool succeededThere = ::WaitForSingleObject(succeededEvent, 0) == WAIT_OBJECT_0;
    ::CloseHandle(startedEvent);
    ::CloseHandle(doneEvent);
    ::CloseHandle(succeededEvent);
    if (!ran)
        return -1;
    if (!succeededThere)
        return BenchFailure("the measurement of %d messages in the virtual desktop did not succeed", count);
    return 0;
}

// The longest of a few page-downs from the middle of the list, each painted.
double LongestMiddlePageMs(CLxGridCtrl& list)
{
    if (list.GetRowCount() < 2)
        return 0;
    list.EnsureVisible(list.GetRow(list.GetRowCount() / 2));
    list.UpdateWindow();
    double longest = 0;
    for (int i = 0; i < 10; ++i) {
        const double start = BenchNow();
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(i % 2 == 0 ? SB_PAGEDOWN : SB_PAGEUP, 0),
                         reinterpret_cast<LPARAM>(list.GetVertScrollBar().GetSafeHwnd()));
        list.UpdateWindow();
        longest = std::max(longest, (BenchNow() - start) * 1000);
    }
    return longest;
}

// Deletes the scratch mailbox however the measurement ends.
struct ScratchFile {
    CString path;
    ~ScratchFile()
    {
        if (!path.IsEmpty())
            ::DeleteFileW(path);
    }
};

// The difference of two byte counts per row, signed: memory handed back reads as less, never as a huge count.
double BytesPerRow(SIZE_T after, SIZE_T before, int rows)
{
    return (static_cast<double>(after) - static_cast<double>(before)) / rows;
}

int Measure(int count, bool stopHalfWay)
{
    std::printf("%7d messages: run %ls\n", count, static_cast<LPCWSTR>(BenchDisplayText()));
    if (count <= 0)
        return BenchFailure("no messages to list (count %d)", count);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    ScratchFile mailbox;
    mailbox.path.Format(L"%smessage-list-bench-%lu-%d.mbox", temp, ::GetCurrentProcessId(), count);
    const CString& path = mailbox.path;
    if (!WriteListBenchMailbox(path, count) || (BenchMadeToFail() && !BenchCutLastMessage(path)))
        return BenchFailure("could not write the mailbox %ls", static_cast<LPCWSTR>(path));
    int readerRecords = 0;
    const double readerRate = ReaderMessagesPerSecond(path, readerRecords);
    if (readerRecords != count)
        return BenchFailure("the reader alone handed over %d of %d messages", readerRecords, count);
    CWnd main;
    if (!main.CreateEx(0, L"Static", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0))
        return BenchFailure("the main window could not be made (error %lu)", ::GetLastError());
    benchApp.m_pMainWnd = &main;
    CSCItemList list;
    if (!list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &main, 1))
        return BenchFailure("the message list could not be made (error %lu)", ::GetLastError());
    InsertMessageListColumns(list);
    MboxReader reader;
    if (!reader.OpenMailbox(path))
        return BenchFailure("could not open the mailbox %ls", static_cast<LPCWSTR>(path));
    WNDCLASSW wc = {};
    wc.lpfnWndProc = LatencyProbe::WindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kProbeClass;
    ::RegisterClassW(&wc);
    LatencyProbe probe;
    probe.list = &list;
    probe.reader = &reader;
    probe.stopAtRows = stopHalfWay ? count / 2 : 0;
    probe.window = ::CreateWindowExW(0, kProbeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (probe.window == nullptr)
        return BenchFailure("the probe window could not be made (error %lu)", ::GetLastError());

    SIZE_T workingBefore = 0, privateBefore = 0, workingAfter = 0, privateAfter = 0;
    ProcessMemory(workingBefore, privateBefore);
    CDlgItemProgress dialog;
    dialog.m_pReaderToLoad = &reader;
    dialog.m_pListToFill = &list;
    HANDLE prober = ::CreateThread(nullptr, 0, &LatencyProbe::ThreadProc, &probe, 0, nullptr);
    const double start = BenchNow();
    const INT_PTR shown = dialog.DoModal();
    const double end = BenchNow();
    const double seconds = end - start - kClosingPauseSeconds;
    probe.running = false;
    if (prober != nullptr) {
        ::WaitForSingleObject(prober, INFINITE);
        ::CloseHandle(prober);
    }
    ProcessMemory(workingAfter, privateAfter);
    const int rows = list.GetRowCount();
    // What was timed must have been done: every message listed (with a stop, half of them and no more).
    if (shown == -1)
        return BenchFailure("the list-loading dialog could not be shown (error %lu)", ::GetLastError());
    if (stopHalfWay ? (probe.stoppedAt == 0 || rows < count / 2 || rows > count) : rows != count)
        return BenchFailure("the list holds %d rows of %d messages", rows, count);
    if (seconds <= 0)
        return BenchFailure("the listing took %.2f s, less than the dialog's own closing pause",
                            seconds + kClosingPauseSeconds);
    std::printf("%d messages: %d rows in %.2f s, %.0f messages per second, %.0f private bytes per row\n", count, rows,
                seconds, rows / seconds, BytesPerRow(privateAfter, privateBefore, rows));
    std::printf("%d messages: reader alone %.0f messages per second, %.0f bytes of working set per row, longest wait "
                "of the list's thread %lu ms (%d of %d waits over 100 ms)\n",
                count, readerRate, BytesPerRow(workingAfter, workingBefore, rows),
                static_cast<unsigned long>(probe.longestWait), probe.longWaits, probe.probes);
    if (stopHalfWay) {
        std::printf("%d messages: stopped at %d rows, the listing ended %.0f ms after the stop\n", count,
                    list.GetRowCount(), (end - probe.stoppedAt - kClosingPauseSeconds) * 1000);
    }
    const double layoutStart = BenchNow();
    list.AdjustLayout();
    std::printf("%d rows: one layout of the filled list in %.0f ms\n", rows, (BenchNow() - layoutStart) * 1000);
    // As a header click and a column dropped on the group-by box do it: the pass and the layout after it.
    double sortStart = BenchNow();
    list.SetSortColumn(kMsgColSubject, TRUE, FALSE);
    const double sortSeconds = BenchNow() - sortStart;
    list.RemoveSortColumn(kMsgColSubject);
    const double groupStart = BenchNow();
    list.InsertGroupColumn(0, kMsgColDate);
    const double groupSeconds = BenchNow() - groupStart;
    std::printf("%d rows: sorted by subject in %.0f ms, grouped by date in %.0f ms\n", rows, sortSeconds * 1000,
                groupSeconds * 1000);
    SIZE_T workingSorted = 0, privateSorted = 0;
    ProcessMemory(workingSorted, privateSorted);
    std::printf("after sort and group: %.0f private bytes per row\n", BytesPerRow(privateSorted, privateBefore, rows));
    std::printf("%d rows: a page down or up from the middle in at most %.1f ms\n", rows, LongestMiddlePageMs(list));
    // As choosing another folder empties the list.
    const double emptyStart = BenchNow();
    list.RemoveAll();
    const double emptySeconds = BenchNow() - emptyStart;
    SIZE_T workingEmptied = 0, privateEmptied = 0;
    ProcessMemory(workingEmptied, privateEmptied);
    std::printf("list emptied in %.0f ms: %.1f MB private above the start (%.1f MB when full)\n", emptySeconds * 1000,
                (static_cast<double>(privateEmptied) - static_cast<double>(privateBefore)) / 1048576.0,
                (static_cast<double>(privateAfter) - static_cast<double>(privateBefore)) / 1048576.0);
    ::DestroyWindow(probe.window);
    reader.m_file.Close();
    list.DestroyWindow();
    benchApp.m_pMainWnd = nullptr;
    main.DestroyWindow();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 6 && std::strcmp(argv[2], "--report") == 0) {
        // One measurement inside the virtual desktop: its output goes to the file, the events tell the start, the
        // end and a success.
        HANDLE started = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[4]);
        HANDLE done = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[5]);
        HANDLE succeeded = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[6]);
        int launched = 0;
        BenchLaunch(false, launched);
        if (started != nullptr)
            ::SetEvent(started);
        int result = 1;
        if (std::freopen(argv[3], "w", stdout) != nullptr) {
            result = Measure(std::atoi(argv[1]), false);
            std::fflush(stdout);
            std::fclose(stdout);
        }
        if (result == 0 && succeeded != nullptr)
            ::SetEvent(succeeded);
        if (done != nullptr)
            ::SetEvent(done);
        return result;
    }
    int launched = 0;
    if (BenchLaunch(true, launched))
        return launched;
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return Measure(std::atoi(argv[2]), false);
    if (argc > 1)
        return Measure(std::atoi(argv[1]), argc > 2 && std::string(argv[2]) == "stop");
    const CString desktop = BenchDesktopName();
    const bool inDesktop = !desktop.IsEmpty() && desktop.CompareNoCase(L"Default") != 0;
    int result = 0;
    for (int count : {20000, 100000}) {
        std::fflush(stdout);
        int code = BenchUnderWine() && !inDesktop ? RunMeasurementInDesktop(count) : -1;
        if (code < 0)
            code = RunMeasurementChild(count);
        if (result == 0)
            result = code;
    }
    return result;
}
