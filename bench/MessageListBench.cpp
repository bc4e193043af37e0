// Listing a mailbox into the message list under the list-loading dialog: messages per second at 10,000
// and 100,000 messages, each size in its own process.
//   message_list_bench [count]   one measurement; without a count, 10,000 and 100,000
#include "framework/Pch.h"
#include "BenchChild.h"

#include "app/DlgItemProgress.h"
#include "app/MessageRow.h"
#include "mailbox/MboxReader.h"
#include "uilib/grid/GridCtrl.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

CWinApp benchApp(L"MessageListBench");

// The dialog's own closing pause, left out of the figures.
const double kClosingPauseSeconds = 0.4;

std::string ListBenchMessage(int index)
{
    const std::string n = std::to_string(index);
    std::string m = "From sender" + n + "@example.com Tue Jun  1 10:00:00 2021\n";
    m += "From: \"Sender " + n + "\" <sender" + n + "@example.com>\n";
    m += "To: \"Team\" <team@example.org>\n";
    m += "Subject: Weekly report number " + n + "\n";
    m += "Date: Tue, 1 Jun 2021 10:00:00 +0000\n";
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

int Measure(int count)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString path;
    path.Format(L"%smessage-list-bench-%d.mbox", temp, count);
    if (!WriteListBenchMailbox(path, count)) {
        std::printf("could not write the mailbox\n");
        return 1;
    }
    CWnd main;
    main.CreateEx(0, L"Static", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
    benchApp.m_pMainWnd = &main;
    CLxGridCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &main, 1);
    InsertMessageListColumns(list);
    MboxReader reader;
    if (!reader.OpenMailbox(path)) {
        std::printf("could not open the mailbox\n");
        return 1;
    }
    CDlgItemProgress dialog;
    dialog.m_pReaderToLoad = &reader;
    dialog.m_pListToFill = &list;
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    dialog.DoModal();
    ::QueryPerformanceCounter(&end);
    const double seconds =
        static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) -
        kClosingPauseSeconds;
    std::printf("%7d messages: %7d rows in %6.2f s, %8.0f messages per second\n", count, list.GetRowCount(), seconds,
                count / seconds);
    reader.m_file.Close();
    list.DestroyWindow();
    benchApp.m_pMainWnd = nullptr;
    main.DestroyWindow();
    ::DeleteFileW(path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        return Measure(std::atoi(argv[1]));
    for (int count : {10000, 100000}) {
        std::fflush(stdout);
        RunMeasurementChild(count);
    }
    return 0;
}
