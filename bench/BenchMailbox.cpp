// A generated mailbox of realistic messages.
#include "framework/Pch.h"
#include "BenchMailbox.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Deterministic pseudo-random numbers, so every run writes the same mailbox.
struct Random
{
    unsigned int state = 12345;
    unsigned int Next()
    {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so 8 are dropped and 24 kept:
        // from the state 12345 the first call answers 13884438.
        return (state >> 8) & 0xFFFFFF;
    }
    // Answers 0 to n - 1; n must not be 0.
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
        // The bound is the number of entries in kWords and must change with it, like the 6 for
        // kNames, 7 for kDays and 12 for kMonths.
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

// The subjects of a mailbox whose subjects repeat: a new one now and then, else an earlier one answered,
// forwarded or sent again.
class SubjectPool {
public:
    std::string Next(Random& rnd)
    {
        // The first call must add a subject, since the draw from the pool below would divide by a
        // size of 0.
        if (m_subjects.empty() || rnd.Below(4) == 0) {
            m_subjects.push_back(Words(rnd, 2 + rnd.Below(5)));
            return m_subjects.back();
        }
        // Mail programs write the prefixes differently; a file system that ignores case takes them as one name.
        static const char* const kPrefixes[] = {
            "", "", "Re: ", "RE: ", "re: ", "Re: ", "RE: ", "Re: Re: ", "AW: ", "Fwd: ", "FW: ", "Fw: ", "FWD: "};
        const unsigned count = sizeof(kPrefixes) / sizeof(kPrefixes[0]);
        // The prefixed text is not put back in the pool, so prefixes do not pile up over a long
        // mailbox. Repeated entries weight the draw: 2 of the 13 leave the subject unchanged.
        return std::string(kPrefixes[rnd.Below(count)]) +
               m_subjects[rnd.Below(static_cast<unsigned>(m_subjects.size()))];
    }

private:
    std::vector<std::string> m_subjects;
};

// One message with a realistic header, a text body and sometimes a base64 attachment; the subject from the
// pool when one is given.
std::string MakeMessage(Random& rnd, int index, SubjectPool* subjects)
{
    char date[64];
    // Days stop at 28 so that each exists in every month; years run from 2010 to 2024 and zones
    // from +0000 to +0800.
    snprintf(date, sizeof(date), "%s, %u %s 20%02u %02u:%02u:%02u +0%u00", kDays[rnd.Below(7)], 1 + rnd.Below(28),
             kMonths[rnd.Below(12)], 10 + rnd.Below(15), rnd.Below(24), rnd.Below(60), rnd.Below(60), rnd.Below(9));
    // This separator is what the benchmarks count and split by. No other line may start with "From
    // " and a space: the header has a colon there, body words are lower case and base64 lines hold
    // no space.
    std::string m = "From sender@example.com " + std::string(date) + "\n";
    m += "Received: from mail.example.com (mail.example.com [192.0.2.1])\n\tby mx.example.net with ESMTP id " +
         std::to_string(rnd.Next()) + ";\n\t" + date + "\n";
    m += "From: " + Address(rnd) + "\n";
    m += "To: " + Address(rnd) + ",\n " + Address(rnd) + "\n";
    m += "Subject: " + (subjects != nullptr ? subjects->Next(rnd) : Words(rnd, 3 + rnd.Below(5))) + "\n";
    m += "Date: " + std::string(date) + "\n";
    m += "Message-ID: <" + std::to_string(index) + "." + std::to_string(rnd.Next()) + "@example.com>\n";
    m += "MIME-Version: 1.0\n";
    bool attach = rnd.Below(4) == 0;
    m += attach ? "Content-Type: multipart/mixed; boundary=\"b1\"\n\n--b1\nContent-Type: text/plain\n\n"
                : "Content-Type: text/plain; charset=us-ascii\n\n";
    // 20 to 419 lines of 6 to 11 words each.
    int lines = 20 + static_cast<int>(rnd.Below(400));
    for (int i = 0; i < lines; ++i)
        m += Words(rnd, 6 + rnd.Below(6)) + "\n";
    if (attach) {
        m += "\n--b1\nContent-Type: application/pdf\nContent-Transfer-Encoding: base64\n";
        m += "Content-Disposition: attachment; filename=\"" + std::string(kWords[rnd.Below(20)]) + ".pdf\"\n\n";
        // 100 to 1599 lines of 76 characters, each line standing for 57 decoded bytes. The content
        // is random, not a real PDF.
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

} // namespace

LONGLONG GenerateMailbox(const CString& path, LONGLONG size, long& messages, bool repeatedSubjects)
{
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    // A new generator for each call makes equal arguments give equal files; its state then runs on
    // from message to message.
    Random rnd;
    SubjectPool subjects;
    std::string buffer;
    LONGLONG written = 0;
    messages = 0;
    while (written < size) {
        buffer += MakeMessage(rnd, messages++, repeatedSubjects ? &subjects : nullptr);
        // Written in blocks of about 1 MiB. The second test flushes a smaller rest once it reaches
        // the size asked for, because the loop counts only written bytes and would otherwise go on
        // filling the block. Messages are never cut, so the file can end somewhat past the size.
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
    // Subtracting the integer counts first keeps the precision that large counter values would
    // lose as doubles.
    return double(to.QuadPart - from.QuadPart) / double(freq.QuadPart);
}

LONGLONG ParseSize(const char* text)
{
    char* end = nullptr;
    double value = strtod(text, &end);
    // The number may have a fraction and the suffix either case: "1.5k" gives 1536. Text after the
    // suffix letter is ignored, and text without a number gives 0.
    switch (end && *end ? toupper(*end) : 0) {
    case 'K': return static_cast<LONGLONG>(value * 1024);
    case 'M': return static_cast<LONGLONG>(value * 1024 * 1024);
    case 'G': return static_cast<LONGLONG>(value * 1024 * 1024 * 1024);
    default: return static_cast<LONGLONG>(value);
    }
}
