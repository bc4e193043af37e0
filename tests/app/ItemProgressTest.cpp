// The list-loading dialog and the message rows it makes: every column of a row, Apple Mail folders,
// progress, and a stop part-way that leaves a consistent list.
#include "framework/Pch.h"
#include "app/AddMboxSheet.h"
#include "app/AddWizardResource.h"
#include "app/DlgItemProgress.h"
#include "app/MessageRow.h"
#include "mailbox/MboxMessageRecord.h"
#include "mailbox/MboxReader.h"
#include "mailbox/FileLarge.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"
#include "tests/app/AppTestApp.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridRowMemory.h"
#include "tests/HostWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void WriteListFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// What one row of the message list holds.
struct RowValues {
    int icon;
    int attachmentIcon;
    std::wstring from, subject, date, to, attachments, emlx;
    LONGLONG start, end;
    bool operator==(const RowValues& o) const
    {
        return icon == o.icon && attachmentIcon == o.attachmentIcon && from == o.from && subject == o.subject &&
               date == o.date && to == o.to && attachments == o.attachments && emlx == o.emlx && start == o.start &&
               end == o.end;
    }
};

void PrintTo(const RowValues& v, std::ostream* os)
{
    *os << "{" << v.icon << "," << v.attachmentIcon << ",'" << CStringA(v.from.c_str()) << "','"
        << CStringA(v.subject.c_str()) << "','" << CStringA(v.date.c_str()) << "','" << CStringA(v.to.c_str()) << "','"
        << CStringA(v.attachments.c_str()) << "','" << CStringA(v.emlx.c_str()) << "'," << v.start << "," << v.end
        << "}";
}

LONGLONG CellOffset(const CLxGridRow* row, int column)
{
    const COleVariant& value = row->GetItem(column)->GetValue();
    EXPECT_EQ(VT_I8, value.vt) << column;
    return value.llVal;
}

RowValues ReadRow(const CLxGridRow* row)
{
    RowValues v;
    v.icon = row->GetItem(kMsgColIcon)->GetImage();
    v.attachmentIcon = row->GetItem(kMsgColAttachment)->GetImage();
    v.from = MessageCellText(row, kMsgColFrom);
    v.subject = MessageCellText(row, kMsgColSubject);
    v.date = MessageCellText(row, kMsgColDate);
    v.to = MessageCellText(row, kMsgColTo);
    v.attachments = MessageCellText(row, kMsgColAttachments);
    v.emlx = MessageCellText(row, kMsgColEmlxPath);
    v.start = CellOffset(row, kMsgColStartOffset);
    v.end = CellOffset(row, kMsgColEndOffset);
    for (int column : {kMsgColImportance, kMsgColIcon2, kMsgColIcon3})
        EXPECT_EQ(VT_EMPTY, row->GetItem(column)->GetValue().vt) << column;
    return v;
}

// The dialog with the stop question answered and the progress recorded at every message.
class ScriptedItemProgress : public CDlgItemProgress {
public:
    int stopAtCount = 0; // 0: never asks
    int answer = IDYES;
    int questions = 0;
    std::vector<int> positions;   // after each message
    std::vector<int> rowsAtCount; // rows in the list when each message is counted
    int shownPosition = -1;       // what the bar shows when the pass has ended
    CString countText;            // what the count shows when the pass has ended
    BOOL cancelEnabled = TRUE;
    // The system cannot start the worker; what the user is told then.
    bool failWorkerStart = false;
    std::vector<std::wstring> notStarted;

protected:
    CWinThread* BeginWorkerThread(AFX_THREADPROC proc) override
    {
        if (!failWorkerStart)
            return CDlgItemProgress::BeginWorkerThread(proc);
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void ShowWorkerNotStarted(const CString& text) override { notStarted.emplace_back(text); }
    int AskStopQuestion() override
    {
        ++questions;
        return answer;
    }
    void UpdateItemProgress() override
    {
        CDlgItemProgress::UpdateItemProgress();
        positions.push_back(m_progress.Position());
        rowsAtCount.push_back(m_pListToFill->GetRowCount());
        if (m_nCount == stopAtCount) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(IDCANCEL)->m_hWnd));
            cancelEnabled = GetDlgItem(IDCANCEL)->IsWindowEnabled();
        }
    }
    afx_msg LRESULT OnRecordedLoadFinished(WPARAM wParam, LPARAM lParam)
    {
        const LRESULT result = OnLoadFinished(wParam, lParam);
        shownPosition = m_wndProgress.GetPos();
        m_wndCount.GetWindowText(countText);
        return result;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ScriptedItemProgress, CDlgItemProgress)
    ON_MESSAGE(WM_MBOX_JOB_FINISHED, OnRecordedLoadFinished)
END_MESSAGE_MAP()

class ItemProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = lxtest::FreshScratchDir(std::string("itemprogress-") + info->name());
        ASSERT_TRUE(CreatePopupOwner(m_main, CRect(0, 0, 600, 400), 0, L"main"));
        AppTestApp().m_pMainWnd = &m_main;
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_main, 1));
        InsertMessageListColumns(m_list);
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        AppTestApp().m_pMainWnd = nullptr;
        m_main.DestroyWindow();
    }

    // Starts a listing as the main frame does: the reader's run state set to run before the dialog opens.
    INT_PTR Load(ScriptedItemProgress& dialog, MboxReader* reader, bool withList = true)
    {
        if (reader != nullptr)
            reader->m_nRunState = kRunStateRun;
        dialog.m_pReaderToLoad = reader;
        dialog.m_pListToFill = withList ? &m_list : nullptr;
        return dialog.DoModal();
    }

    std::vector<RowValues> Rows()
    {
        std::vector<RowValues> rows;
        for (int i = 0; i < m_list.GetRowCount(); ++i)
            rows.push_back(ReadRow(m_list.GetRow(i)));
        return rows;
    }

    // A mailbox of numbered messages; the offsets of each message's separator and end.
    std::wstring WriteNumbered(int count, std::vector<std::pair<LONGLONG, LONGLONG>>& offsets)
    {
        std::string bytes;
        for (int i = 1; i <= count; ++i) {
            if (i > 1)
                offsets.back().second = static_cast<LONGLONG>(bytes.size()) - 2;
            offsets.emplace_back(static_cast<LONGLONG>(bytes.size()), 0);
            bytes += "From n" + std::to_string(i) + " Tue Jun  1 10:00:00 2021\nSubject: message " + std::to_string(i) +
                     "\n\nbody\n\n";
        }
        offsets.back().second = static_cast<LONGLONG>(bytes.size());
        const std::wstring path = m_dir + L"\\numbered.mbox";
        WriteListFile(path, bytes);
        return path;
    }

    std::wstring m_dir;
    CWnd m_main;
    CLxGridCtrl m_list;
};

TEST_F(ItemProgressTest, MessageRowHoldsEveryColumnOfTheRecord)
{
    struct Case {
        const wchar_t* attachments;
        const wchar_t* emlx;
        LONGLONG start, end;
        int attachmentIcon;
    };
    const Case cases[] = {
        {L"", L"", 0, 120, -1},
        {L"\"a.pdf\" , \"b.txt\"", L"", 5000000000LL, 5000000400LL, kMsgImageAttachment},
        {L"", L"C:\\mail\\1.emlx", 0, 63, -1},
    };
    EXPECT_EQ(kMessageListColumnCount, m_list.GetColumnCount());
    for (const Case& c : cases) {
        MboxMessageRecord record;
        record.m_strFrom = L"Ann<ann@example.com>";
        record.m_strSubject = L"Hello";
        record.m_strDate = L"sometime";
        record.m_strTo = L"bob@example.com";
        record.m_strAttachments = c.attachments;
        record.m_strEmlxPath = c.emlx;
        record.m_nStart = c.start;
        record.m_nEnd = c.end;
        CLxGridRow* row = CreateMessageRow(m_list, record);
        ASSERT_EQ(kMessageListColumnCount, row->GetItemCount());
        const RowValues expected{kMsgImageMessage,
                                 c.attachmentIcon,
                                 L"Ann<ann@example.com>",
                                 L"Hello",
                                 L"sometime",
                                 L"bob@example.com",
                                 c.attachments,
                                 c.emlx,
                                 c.start,
                                 c.end};
        EXPECT_EQ(expected, ReadRow(row)) << c.start;
        delete row;
    }
}

TEST_F(ItemProgressTest, AttachmentNamesAreListedWithoutBidirectionalControls)
{
    struct Case {
        const wchar_t* attachments;
        const wchar_t* listed;
    };
    // "invoice" U+202E "fdp.exe" would show as "invoiceexe.pdf".
    const Case cases[] = {
        {L"\"invoice\u202Efdp.exe\"", L"\"invoicefdp.exe\""},
        // Encoded words that decode to such characters.
        {L"=?UTF-8?B?aW52b2ljZeKArmZkcC5leGU=?=", L"invoicefdp.exe"},
        {L"a.txt , =?UTF-8?B?cmVwb3J04oGnLnBkZg==?=", L"a.txt , report.pdf"},
        {L"\u200Ea\u200F.txt , b\u061C\u2066\u2069.txt", L"a.txt , b.txt"},
    };
    for (const Case& c : cases) {
        MboxMessageRecord record;
        record.m_strSubject = L"Hello";
        record.m_strAttachments = c.attachments;
        record.m_nStart = 0;
        record.m_nEnd = 100;
        CLxGridRow* row = CreateMessageRow(m_list, record);
        EXPECT_EQ(std::wstring(c.listed), std::wstring(MessageCellText(row, kMsgColAttachments)))
            << CStringA(c.attachments).GetString();
        EXPECT_EQ(kMsgImageAttachment, row->GetItem(kMsgColAttachment)->GetImage());
        delete row;
    }
}

TEST_F(ItemProgressTest, MailboxMessagesBecomeRowsWithTheirFieldsAndOffsets)
{
    const std::string first =
        "From a@example.com Tue Jun  1 10:00:00 2021\nFrom: ann@example.com\nTo: bob@example.com\n"
        "Subject: first\nDate: sometime\n\nbody one\n\n";
    const std::string second = "From b@example.com Tue Jun  1 10:00:00 2021\nFrom: cy@example.com\nSubject: second\n"
                               "Content-Disposition: attachment; filename=\"a.pdf\"\n\nbody two\n\n";
    const std::string third = "From c@example.com Tue Jun  1 10:00:00 2021\nFrom: dee@example.com\nSubject: third\n\n"
                              "body three\n";
    const std::wstring path = m_dir + L"\\three.mbox";
    WriteListFile(path, first + second + third);
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));

    ScriptedItemProgress dialog;
    EXPECT_EQ(IDOK, Load(dialog, &reader));
    const LONGLONG b = static_cast<LONGLONG>(first.size()), c = b + static_cast<LONGLONG>(second.size());
    const std::vector<RowValues> expected = {
        {0, -1, L"ann@example.com", L"first", L"sometime", L"bob@example.com", L"", L"", 0, b - 2},
        {0, kMsgImageAttachment, L"cy@example.com", L"second", L"", L"", L"\"a.pdf\"", L"", b, c - 2},
        {0, -1, L"dee@example.com", L"third", L"", L"", L"", L"", c, c + static_cast<LONGLONG>(third.size())},
    };
    EXPECT_EQ(expected, Rows());
    EXPECT_EQ(3, dialog.m_nCount);
    EXPECT_EQ(CString(L"3"), dialog.countText);
    EXPECT_EQ(0, dialog.questions);
    // The mailbox stays open for the next pass.
    EXPECT_TRUE(reader.m_file.IsOpen());
}

TEST_F(ItemProgressTest, AppleMailFolderRowsCarryTheirEmlxPaths)
{
    const std::wstring folder = lxtest::DataPath("mailbox/emlx-folder");
    MboxReader reader;
    reader.m_bEmlxMode = 1;
    reader.SetEmlxFolder(folder.c_str());
    ScriptedItemProgress dialog;
    EXPECT_EQ(IDOK, Load(dialog, &reader));
    const std::vector<RowValues> rows = Rows();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(folder + L"\\1.emlx", rows[0].emlx);
    EXPECT_EQ(L"first", rows[0].subject);
    EXPECT_EQ(L"z@example.com", rows[0].to);
    for (const RowValues& row : rows) {
        EXPECT_EQ(0, row.start);
        EXPECT_GT(row.end, 0);
        EXPECT_EQ(0u, row.emlx.find(folder + L"\\")) << CStringA(row.emlx.c_str());
    }
}

TEST_F(ItemProgressTest, ProgressClimbsByFiveAndStartsAgainAtTwo)
{
    std::vector<std::pair<LONGLONG, LONGLONG>> offsets;
    const std::wstring path = WriteNumbered(21, offsets);
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    ScriptedItemProgress dialog;
    EXPECT_EQ(IDOK, Load(dialog, &reader));
    ASSERT_EQ(21u, dialog.positions.size());
    struct Case {
        int count;
        int position;
    };
    for (const Case& c : {Case{1, 5}, Case{19, 95}, Case{20, 2}, Case{21, 7}})
        EXPECT_EQ(c.position, dialog.positions[static_cast<size_t>(c.count) - 1]) << c.count;
    EXPECT_EQ(7, dialog.shownPosition);
    EXPECT_EQ(CString(L"21"), dialog.countText);
    EXPECT_EQ(21, m_list.GetRowCount());
}

TEST_F(ItemProgressTest, StopPartWayKeepsEveryRowFoundSoFarAndNoOther)
{
    std::vector<std::pair<LONGLONG, LONGLONG>> offsets;
    const std::wstring path = WriteNumbered(60, offsets);
    struct Case {
        int answer;
        int rows;
    };
    for (const Case& c : {Case{IDYES, 10}, Case{IDNO, 60}}) {
        m_list.RemoveAll();
        MboxReader reader;
        ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
        ScriptedItemProgress dialog;
        dialog.stopAtCount = 10;
        dialog.answer = c.answer;
        EXPECT_EQ(IDOK, Load(dialog, &reader));
        EXPECT_EQ(1, dialog.questions);
        EXPECT_EQ(c.answer != IDYES, dialog.cancelEnabled != FALSE);
        EXPECT_EQ(c.rows, dialog.m_nCount) << c.answer;
        const std::vector<RowValues> rows = Rows();
        ASSERT_EQ(static_cast<size_t>(c.rows), rows.size()) << c.answer;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(L"message " + std::to_wstring(i + 1), rows[i].subject);
            EXPECT_EQ(offsets[i].first, rows[i].start) << i;
            EXPECT_EQ(offsets[i].second, rows[i].end) << i;
        }
    }
}

// Rows whose subject or offsets are not those of the message at their place, and the first of them (-1: none).
struct OrderCheck {
    int wrong = 0;
    int first = -1;
};

OrderCheck CheckNumberedRows(const CLxGridCtrl& list, const std::vector<std::pair<LONGLONG, LONGLONG>>& offsets)
{
    OrderCheck check;
    for (int i = 0; i < list.GetRowCount(); ++i) {
        const CLxGridRow* row = list.GetRow(i);
        const size_t at = static_cast<size_t>(i);
        const bool right = row != nullptr &&
                           MessageCellText(row, kMsgColSubject) == L"message " + std::to_wstring(i + 1) &&
                           CellOffset(row, kMsgColStartOffset) == offsets[at].first &&
                           CellOffset(row, kMsgColEndOffset) == offsets[at].second;
        if (!right && check.wrong++ == 0)
            check.first = i;
    }
    return check;
}

TEST_F(ItemProgressTest, LargeMailboxListsEveryMessageInFileOrderOrExactlyThoseCountedBeforeAStop)
{
    // Many more messages than one hand-over batch holds, over many read blocks; one reader for every pass.
    const int count = 25000;
    std::vector<std::pair<LONGLONG, LONGLONG>> offsets;
    const std::wstring path = WriteNumbered(count, offsets);
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    for (int stopAt : {0, 1, 3001, 0}) {
        m_list.RemoveAll();
        ScriptedItemProgress dialog;
        dialog.stopAtCount = stopAt;
        EXPECT_EQ(IDOK, Load(dialog, &reader));
        const int rows = stopAt != 0 ? stopAt : count;
        EXPECT_EQ(rows, dialog.m_nCount) << stopAt;
        ASSERT_EQ(rows, m_list.GetRowCount()) << stopAt;
        EXPECT_EQ(CString(std::to_wstring(rows).c_str()), dialog.countText) << stopAt;
        const OrderCheck check = CheckNumberedRows(m_list, offsets);
        EXPECT_EQ(0, check.wrong) << stopAt << ": first wrong row " << check.first;
        // Every message was counted with its row already in the list.
        ASSERT_EQ(static_cast<size_t>(rows), dialog.rowsAtCount.size()) << stopAt;
        for (int i : {0, 2047, 2048, rows - 1}) {
            if (i < rows) {
                EXPECT_EQ(i + 1, dialog.rowsAtCount[static_cast<size_t>(i)]) << stopAt << " " << i;
            }
        }
        // What the reader had found past a stop is freed with the pass.
        EXPECT_EQ(0u, reader.GetHeldListRecords()) << stopAt;
    }
}

TEST_F(ItemProgressTest, PastTheListsMemoryTheFirstMessagesAreListedAndEveryOneIsCounted)
{
    const int count = 3000;
    std::vector<std::pair<LONGLONG, LONGLONG>> offsets;
    const std::wstring path = WriteNumbered(count, offsets);
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    // What a row takes of the rows' memory, from a listing of them all, which says nothing of memory.
    const size_t empty = LxGridRowMemory::BytesInUse();
    {
        ScriptedItemProgress whole;
        EXPECT_EQ(IDOK, Load(whole, &reader));
        EXPECT_EQ(CString(), whole.MemoryNote());
    }
    ASSERT_EQ(count, m_list.GetRowCount());
    const size_t perRow = (LxGridRowMemory::BytesInUse() - empty) / count;
    m_list.RemoveAll();

    // Room for about a third of the rows.
    LxGridRowMemory::SetByteLimit(empty + perRow * (count / 3));
    ScriptedItemProgress dialog;
    const INT_PTR result = Load(dialog, &reader);
    const size_t room = LxGridRowMemory::ByteLimit() - LxGridRowMemory::BytesInUse();
    LxGridRowMemory::SetByteLimit(0);
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(dialog.m_bListOutOfMemory);
    EXPECT_FALSE(dialog.m_bReadOutOfMemory);
    // Every message is counted; the first ones are listed, in file order, a thirty-second fewer than fitted.
    EXPECT_EQ(count, dialog.m_nCount);
    EXPECT_EQ(CString(std::to_wstring(count).c_str()), dialog.countText);
    const int listed = m_list.GetRowCount();
    EXPECT_EQ(listed, dialog.m_nListed);
    EXPECT_GE(listed, count / 3 - count / 16);
    EXPECT_LT(listed, count / 3 + count / 100);
    EXPECT_GE(room, perRow * (count / 3 / 32) / 2);
    const OrderCheck check = CheckNumberedRows(m_list, offsets);
    EXPECT_EQ(0, check.wrong) << "first wrong row " << check.first;
    EXPECT_EQ(L"There is not enough memory to list all the messages of this folder: " + std::to_wstring(listed) +
                  L" of " + std::to_wstring(count) + L" are listed.",
              std::wstring(dialog.MemoryNote()));
    EXPECT_EQ(0u, reader.GetHeldListRecords());
}

TEST_F(ItemProgressTest, WithoutReaderOrListTheDialogClosesAtOnce)
{
    std::vector<std::pair<LONGLONG, LONGLONG>> offsets;
    const std::wstring path = WriteNumbered(2, offsets);
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    struct Case {
        bool reader;
        bool list;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        ScriptedItemProgress dialog;
        EXPECT_EQ(IDOK, Load(dialog, c.reader ? &reader : nullptr, c.list));
        EXPECT_EQ(0, dialog.m_nCount);
        EXPECT_EQ(0, m_list.GetRowCount());
    }
}

TEST_F(ItemProgressTest, AWorkerThatCannotStartIsToldAndTheDialogCloses)
{
    std::vector<std::pair<LONGLONG, LONGLONG>> offsets;
    const std::wstring path = WriteNumbered(3, offsets);
    MboxReader reader;
    ASSERT_TRUE(reader.OpenMailbox(path.c_str()));
    ScriptedItemProgress dialog;
    dialog.failWorkerStart = true;
    // Without an end the dialog would wait for the worker's message for ever.
    NestedLoopWatchdog watchdog([&] { dialog.EndDialog(IDABORT); });
    EXPECT_EQ(IDCANCEL, Load(dialog, &reader));
    EXPECT_FALSE(watchdog.Fired()) << "the dialog waited for a worker that never started";
    EXPECT_EQ((std::vector<std::wstring>{L"The messages of \"" + path +
                                         L"\" could not be listed: the program could not start the work for it. " +
                                         std::wstring(FormatErrorText(ERROR_NOT_ENOUGH_MEMORY).Trim())}),
              dialog.notStarted);
    EXPECT_EQ(0, m_list.GetRowCount());
    // The reader is as it was: a later listing lists every message.
    ScriptedItemProgress again;
    EXPECT_EQ(IDOK, Load(again, &reader));
    EXPECT_EQ(3, m_list.GetRowCount());
}

TEST(ItemProgressLayout, TheListIsLaidOutAgainWhileTheLayoutStaysShort)
{
    // The budget of one layout is 40 ms; one that kept to it is tried again after half a second. A layout that
    // walked only the added rows comes at the quarter and every half second, whatever it took.
    struct Case {
        int rowsAtLayout;
        int rowsSince;
        double lastLayoutMs;
        ULONGLONG msSince;
        bool addedRowsOnly;
        bool due;
    };
    const Case cases[] = {
        {0, 0, 0.0, 0, false, false},      // nothing new
        {0, 1, 0.0, 0, false, true},       // the first rows
        {100, 24, 1.0, 900, false, false}, // fewer than a quarter new
        {100, 25, 1.0, 0, false, true},    // a quarter new
        {1, 400, 12.0, 0, false, true},    // a first layout of one row is mostly painting: it says little about 401
        {1, 400, 25.0, 0, false, false},   // twice a slow one is over the budget
        {1, 400, 25.0, 499, false, false},
        {1, 400, 25.0, 500, false, true}, // a slow one within the budget is measured again
        {5000, 1250, 30.0, 0, false, true},
        {5000, 1250, 33.0, 0, false, false},
        {20000, 20000, 19.0, 0, false, true},
        {5000, 1250, 41.0, 5000, false, false}, // one over the budget is not tried again
        {0, 0, 0.0, 5000, true, false},         // walking the added rows only: nothing new
        {100, 24, 1.0, 499, true, false},       // fewer than a quarter, within half a second
        {100, 25, 90.0, 0, true, true},         // a quarter new, after a slow one
        {2000000, 30000, 120.0, 499, true, false},
        {2000000, 30000, 120.0, 500, true, true}, // half a second on, whatever the last one took
        {5000, 1250, 41.0, 5000, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.due, CDlgItemProgress::IsLayoutDue(c.rowsAtLayout, c.rowsSince, c.lastLayoutMs, c.msSince,
                                                       c.addedRowsOnly))
            << c.rowsAtLayout << " + " << c.rowsSince << " after " << c.lastLayoutMs << " ms, " << c.msSince
            << " ms ago" << (c.addedRowsOnly ? ", added rows only" : "");
}

} // namespace
