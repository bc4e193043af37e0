// The message list's columns and the row that stands for one message of a mailbox.
#pragma once
#include "framework/FrameworkCore.h"
#include "uilib/grid/GridItem.h"

class CLxGridCtrl;
class CLxGridRow;
struct MboxMessageRecord;

// Columns of the message list, in order.
enum MessageListColumn {
    kMsgColImportance = 0,
    kMsgColIcon = 1,
    kMsgColAttachment = 2,
    kMsgColFrom = 3,
    kMsgColSubject = 4,
    kMsgColDate = 5,
    kMsgColTo = 6,
    kMsgColIcon2 = 7,
    kMsgColIcon3 = 8,
    kMsgColAttachments = 9,
    kMsgColStartOffset = 10,
    kMsgColEndOffset = 11,
    kMsgColEmlxPath = 12,
    kMessageListColumnCount = 13
};

// Item images of the message list's image list.
const int kMsgImageMessage = 0;
const int kMsgImageAttachment = 5;

// The Date/Time cell: shows the date text and sorts by the message's date value, messages without a valid date
// first.
class CMessageDateItem : public CLxGridItem {
    DECLARE_DYNCREATE(CMessageDateItem)
public:
    CMessageDateItem() = default;

    void SetDateKey(BOOL valid, DATE date);
    // -1, 0 or 1 as this cell's date comes before, with or after the other's.
    int CompareDate(const CMessageDateItem& other) const;
    // A number in the order of CompareDate: the date, or minus infinity without a valid date.
    double DateSortValue() const;

private:
    BOOL m_bDateValid = FALSE;
    DATE m_date = 0;
};

// Inserts the thirteen columns (captions, widths, header images) and fixes the widths of the image and
// hidden columns.
void InsertMessageListColumns(CLxGridCtrl& list);

// The From, Subject, To and attachment texts as the list shows them: encoded words decoded.
CString MessageDisplayText(const CString& headerText);

// A new row of the list (made by its row factory, not yet added) holding the message's values: texts as
// string variants, the offsets as 64-bit integers, the images of the icon columns.
CLxGridRow* CreateMessageRow(CLxGridCtrl& list, const MboxMessageRecord& record);
