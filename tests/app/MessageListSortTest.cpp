// The message list sorts its text columns by ranking the texts once, in exactly the order its comparisons give,
// and its Date/Time column by the messages' dates.
#include "framework/Pch.h"
#include "app/MainFrmPanes.h"
#include "app/MessageRow.h"
#include "mailbox/MboxMessageRecord.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// The message list that compares every column row by row through its comparison functions.
class CComparingItemList : public CSCItemList {
public:
    BOOL ComparesColumnByPlainText(int) const override { return FALSE; }
    BOOL GetCellSortValue(const CLxGridRow*, int, double&) const override { return FALSE; }
};

struct SortMessage {
    const wchar_t* subject;
    const wchar_t* from;
    const wchar_t* date; // shown text
    int day;             // 0: no valid date
};

const SortMessage kSortMessages[] = {
    {L"re: report", L"b@example.org", L"Mon", 4},          {L"Report", L"A@example.org", L"Tue", 2},
    {L"\u00e9t\u00e9 plans", L"a@example.org", L"Wed", 0}, {L"ete plans", L"c@example.org", L"Thu", 1},
    {L"Re: report", L"b@example.org", L"Fri", 3},          {L"", L"", L"Sat", 0},
    {L"report", L"\u00e4@example.org", L"Sun", 5},         {L"RE: Report", L"z@example.org", L"Aaa", 6},
};

// The messages' indices in the order the list shows them after sorting by the column (none: -1), grouped by the
// group column (none: -1); a group row shows as -100 - its number of sub-rows, and its caption is kept.
std::vector<int> SortedOrder(CSCItemList& list, int column, BOOL ascending, int groupColumn = -1,
                             std::vector<CString>* captions = nullptr)
{
    CWnd host;
    EXPECT_TRUE(host.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    EXPECT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1));
    InsertMessageListColumns(list);
    for (int i = 0; i < static_cast<int>(std::size(kSortMessages)); ++i) {
        const SortMessage& m = kSortMessages[i];
        MboxMessageRecord record;
        record.m_strSubject = m.subject;
        record.m_strFrom = m.from;
        record.m_strDate = m.date;
        record.m_nStart = i;
        record.m_bDateValid = m.day != 0;
        record.m_date = COleDateTime(2021, 6, m.day != 0 ? m.day : 1, 10, 0, 0);
        list.AddRow(CreateMessageRow(list, record), FALSE);
    }
    if (column >= 0)
        list.GetColumnsInfo().SetSortColumn(column, ascending, FALSE);
    if (groupColumn >= 0)
        list.GetColumnsInfo().InsertGroupColumn(0, groupColumn);
    list.ReposRows();
    std::vector<int> order;
    for (int p = 0; p < list.GetPositionCount(); ++p) {
        CLxGridRow* row = list.GetRowAtPosition(p);
        if (row->IsAutoGroup()) {
            order.push_back(-100 - row->GetSubItemsCount());
            if (captions != nullptr)
                captions->push_back(row->GetName());
            continue;
        }
        order.push_back(static_cast<int>(row->GetItem(kMsgColStartOffset)->GetValue().llVal));
    }
    list.DestroyWindow();
    host.DestroyWindow();
    return order;
}

} // namespace

TEST(MessageListSort, TextColumnsSortAsTheirComparisonsDo_DatesByDate)
{
    struct Case {
        const char* name;
        int column;
        BOOL ascending;
    };
    const Case cases[] = {
        {"subject ascending", kMsgColSubject, TRUE}, {"subject descending", kMsgColSubject, FALSE},
        {"from ascending", kMsgColFrom, TRUE},       {"date ascending", kMsgColDate, TRUE},
        {"date descending", kMsgColDate, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSCItemList list;
        CComparingItemList comparing;
        const std::vector<int> order = SortedOrder(list, c.column, c.ascending);
        EXPECT_EQ(SortedOrder(comparing, c.column, c.ascending), order);
        ASSERT_EQ(std::size(kSortMessages), order.size());
    }
    // Undated messages first, then by day; the shown texts would give another order.
    CSCItemList list;
    EXPECT_EQ((std::vector<int>{2, 5, 3, 1, 4, 0, 6, 7}), SortedOrder(list, kMsgColDate, TRUE));
}

TEST(MessageListSort, GroupsByDateAsItsComparisonsDo_InTheOrderOfTheDates)
{
    struct Case {
        const char* name;
        int sortColumn;
        BOOL ascending;
    };
    const Case cases[] = {
        {"grouped only", -1, TRUE},
        {"sorted by subject", kMsgColSubject, TRUE},
        {"sorted by date descending", kMsgColDate, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSCItemList list;
        CComparingItemList comparing;
        std::vector<CString> captions, comparedCaptions;
        const std::vector<int> order = SortedOrder(list, c.sortColumn, c.ascending, kMsgColDate, &captions);
        EXPECT_EQ(SortedOrder(comparing, c.sortColumn, c.ascending, kMsgColDate, &comparedCaptions), order);
        EXPECT_EQ(comparedCaptions, captions);
    }
    // The undated messages lead; then one group a day in the order of the days, captioned by the shown text.
    CSCItemList list;
    std::vector<CString> captions;
    EXPECT_EQ((std::vector<int>{-102, 2, 5, -101, 3, -101, 1, -101, 4, -101, 0, -101, 6, -101, 7}),
              SortedOrder(list, -1, TRUE, kMsgColDate, &captions));
    EXPECT_EQ((std::vector<CString>{L"Date/Time: Wed", L"Date/Time: Thu", L"Date/Time: Tue", L"Date/Time: Fri",
                                    L"Date/Time: Mon", L"Date/Time: Sun", L"Date/Time: Aaa"}),
              captions);
}
