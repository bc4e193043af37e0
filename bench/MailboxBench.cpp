// Throughput and memory of the mailbox reader's export pass against a plain "From " line scan.
//   mailbox_bench [size]   size in bytes, or with a K, M or G suffix; default 1G
#include "mailbox/FileSystemUtils.h"
#include "mailbox/MboxReader.h"
#include <psapi.h>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const wchar_t kSinkClass[] = L"MailboxBenchSink";

// Deterministic pseudo-random numbers, so every run writes the same mailbox.
struct Random
{
    unsigned int state = 12345;
    unsigned int Next()
    {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xFFFFFF;
    }
    unsigned int Below(unsigned int n) { return Next() % n; }
};

const char* const kWords[] = {"meeting", "invoice", "project", "report", "update", "schedule", "budget",
                              "review",  "client",  "release", "team",   "quarter", "proposal", "draft",
                              "travel",  "order",   "account", "summary", "agenda", "contract"};
const char* const kNames[] = {"Ann Baker", "Bob Carter", "Cy Dunn", "Dana Ellis", "Eve Ford", "Finn Gray"};
const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Words(Random& rnd, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        if (i)
            s += ' ';
        s += kWords[rnd.Below(20)];
    }
    return s;
}

std::string Address(Random& rnd)
{
    std::string name = kNames[rnd.Below(6)];
    std::string user = name.substr(0, name.find(' '));
    for (char& ch : user)
        ch = static_cast<char>(tolower(ch));
    return "\"" + name + "\" <" + user + std::to_string(rnd.Below(100)) + "@example.com>";
}

// One message with a realistic header, a text body and sometimes a base64 attachment.
std::string MakeMessage(Random& rnd, int index)
{
    char date[64];
    snprintf(date, sizeof(date), "%s, %u %s 20%02u %02u:%02u:%02u +0%u00", kDays[rnd.Below(7)], 1 + rnd.Below(28),
             kMonths[rnd.Below(12)], 10 + rnd.Below(15), rnd.Below(24), rnd.Below(60), rnd.Below(60), rnd.Below(9));
    std::string m = "From sender@example.com " + std::string(date) + "\n";
    m += "Received: from mail.example.com (mail.example.com [192.0.2.1])\n\tby mx.example.net with ESMTP id " +
         std::to_string(rnd.Next()) + ";\n\t" + date + "\n";
    m += "From: " + Address(rnd) + "\n";
    m += "To: " + Address(rnd) + ",\n " + Address(rnd) + "\n";
    m += "Subject: " + Words(rnd, 3 + rnd.Below(5)) + "\n";
    m += "Date: " + std::string(date) + "\n";
    m += "Message-ID: <" + std::to_string(index) + "." + std::to_string(rnd.Next()) + "@example.com>\n";
    m += "MIME-Version: 1.0\n";
    bool attach = rnd.Below(4) == 0;
    m += attach ? "Content-Type: multipart/mixed; boundary=\"b1\"\n\n--b1\nContent-Type: text/plain\n\n"
                : "Content-Type: text/plain; charset=us-ascii\n\n";
    int lines = 20 + static_cast<int>(rnd.Below(400));
    for (int i = 0; i < lines; ++i)
        m += Words(rnd, 6 + rnd.Below(6)) + "\n";
    if (attach) {
        m += "\n--b1\nContent-Type: application/pdf\nContent-Transfer-Encoding: base64\n";
        m += "Content-Disposition: attachment; filename=\"" + std::string(kWords[rnd.Below(20)]) + ".pdf\"\n\n";
        int b64 = 100 + static_cast<int>(rnd.Below(1500));
        for (int i = 0; i < b64; ++i) {
            std::string line(76, 'A');
            for (char& ch : line)
                ch = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[rnd.Below(64)];
            m += line + "\n";
        }
        m += "--b1--\n";
    }
    m += "\n";
    return m;
}

LONGLONG GenerateMailbox(const CString& path, LONGLONG size, long& messages)
{
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    Random rnd;
    std::string buffer;
    LONGLONG written = 0;
    messages = 0;
    while (written < size) {
        buffer += MakeMessage(rnd, messages++);
        if (buffer.size() >= (1u << 20) || written + static_cast<LONGLONG>(buffer.size()) >= size) {
            DWORD n = 0;
            ::WriteFile(h, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr);
            written += n;
            buffer.clear();
        }
    }
    ::CloseHandle(h);
    return written;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    return double(to.QuadPart - from.QuadPart) / double(freq.QuadPart);
}

// Counts line starts that begin with "From ", reading 64 KiB blocks.
long PlainScan(const CString& path)
{
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    std::unique_ptr<char[]> block(new char[65536]);
    long count = 0;
    int matched = 0;  // bytes of "From " matched at the current line start; -1 = not at a line start
    DWORD n = 0;
    while (::ReadFile(h, block.get(), 65536, &n, nullptr) && n > 0) {
        const char* p = block.get();
        const char* end = p + n;
        while (p < end) {
            if (matched >= 0) {
                while (p < end && matched < 5 && *p == "From "[matched]) {
                    ++matched;
                    ++p;
                }
                if (matched == 5)
                    ++count;
                if (p == end && matched < 5)
                    break;
                matched = -1;
            }
            const char* lf = static_cast<const char*>(memchr(p, '\n', end - p));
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
        auto* memory = reinterpret_cast<PassMemory*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if ((++memory->records & 1023) == 0)
            memory->Sample();
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

LONGLONG ParseSize(const char* text)
{
    char* end = nullptr;
    double value = strtod(text, &end);
    switch (end && *end ? toupper(*end) : 0) {
    case 'K': return static_cast<LONGLONG>(value * 1024);
    case 'M': return static_cast<LONGLONG>(value * 1024 * 1024);
    case 'G': return static_cast<LONGLONG>(value * 1024 * 1024 * 1024);
    default: return static_cast<LONGLONG>(value);
    }
}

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
    LONGLONG size = argc > 1 ? ParseSize(argv[1]) : (1LL << 30);
    CString folder = GetTempFolder() + L"\\mailbox-bench-" + MakeGuidText();
    ::CreateDirectoryW(folder, nullptr);
    CString path = folder + L"\\bench.mbox";
    long generated = 0;
    LONGLONG written = GenerateMailbox(path, size, generated);
    if (written < 0) {
        printf("cannot write %ls\n", static_cast<const wchar_t*>(path));
        return 1;
    }
    const double mib = double(written) / (1024.0 * 1024.0);
    printf("mailbox: %.1f MiB, %ld messages\n", mib, generated);

    LARGE_INTEGER t0, t1, t2, t3;
    ::QueryPerformanceCounter(&t0);
    long plainCount = PlainScan(path);
    ::QueryPerformanceCounter(&t1);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kSinkClass;
    ::RegisterClassW(&wc);
    HWND hSink = ::CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    PassMemory memory;
    ::SetWindowLongPtrW(hSink, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&memory));
    SIZE_T privateBefore = Private();
    int records = 0;
    {
        MboxReader reader;
        ::QueryPerformanceCounter(&t2);
        if (reader.OpenMailbox(path)) {
            reader.ParseMailboxForExport(hSink);
            records = memory.records;
        }
        ::QueryPerformanceCounter(&t3);
        memory.Sample();
    }
    ::DestroyWindow(hSink);
    ::DeleteFileW(path);
    ::RemoveDirectoryW(folder);

    double plainSeconds = Seconds(t0, t1);
    double readerSeconds = Seconds(t2, t3);
    double plainRate = mib / plainSeconds;
    double readerRate = mib / readerSeconds;
    printf("plain \"From \" scan: %ld line starts in %.2f s, %.1f MiB/s\n", plainCount, plainSeconds, plainRate);
    printf("reader export pass: %d records in %.2f s, %.1f MiB/s, %.0f messages/s\n", records, readerSeconds,
           readerRate, records / readerSeconds);
    printf("ratio reader/plain: %.2f\n", readerRate / plainRate);
    printf("private bytes: %.1f MiB before the pass, at most %.1f MiB during it (working set at most %.1f MiB)\n",
           privateBefore / 1048576.0, memory.maxPrivate / 1048576.0, memory.maxWorkingSet / 1048576.0);
    return records == generated && plainCount == generated ? 0 : 2;
}
