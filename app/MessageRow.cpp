// The message list's columns and the row made for one message.
#include "framework/Pch.h"
#include "app/MessageRow.h"

#include "mailbox/EncodedWords.h"
#include "mailbox/MboxMessageRecord.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <cmath>

namespace {

// Sets up the message list's columns from one table and turns a mailbox record into a filled row
// that the caller still has to add. Header texts are decoded before they become cell values, while
// the date cell gets both the record's date text and a separate numeric key for sorting.
// InsertMessageListColumns has to run before CreateMessageRow, which sizes the row by the list's
// column count and relies on the Date/Time column's item class for the key.
struct MessageColumnDef {
    const wchar_t* caption;
    int width;
    int headerImage;
    bool fixedWidth;
};

// An entry's position is its MessageListColumn value, so the enum and this table must change
// together: entry 5, Date/Time, is kMsgColDate. Text columns and zero-width columns have no header
// image, written as -1.
const MessageColumnDef kMessageColumns[kMessageListColumnCount] = {
    {L"Importance", 20, 1, true},     {L"Icon", 20, 0, true},         {L"Attachment", 20, 2, true},
    {L"From", 200, -1, false},        {L"Subject", 200, -1, false},   {L"Date/Time", 200, -1, false},
    {L"To", 200, -1, false},          {L"Icon", 0, -1, true},         {L"Icon", 0, -1, true},
    {L"Attachments", 200, -1, false}, {L"Start Offset", 0, -1, true}, {L"END Offset", 0, -1, true},
    {L"EMLX File Name", 0, -1, true},
};

// Through the row, so that a plain cell gets no item object until it is shown or read.
void SetMessageValue(CLxGridRow* row, int column, const COleVariant& value)
{
    row->SetItemValue(column, value);
}

void SetMessageImage(CLxGridRow* row, int column, int image)
{
    row->SetItemImage(column, image);
}

// The date column's sort key: the record's date value when it is valid.
void SetMessageDateKey(CLxGridRow* row, const MboxMessageRecord& record)
{
    // The cast gives null for a cell of another item class, which then simply gets no key.
    if (auto* item = DYNAMIC_DOWNCAST(CMessageDateItem, row->GetItem(kMsgColDate)))
        item->SetDateKey(record.m_bDateValid != 0 && record.m_date.GetStatus() == COleDateTime::valid,
                         static_cast<DATE>(record.m_date));
}

} // namespace

IMPLEMENT_DYNCREATE(CMessageDateItem, CLxGridItem)

void CMessageDateItem::SetDateKey(BOOL valid, DATE date)
{
    m_bDateValid = valid;
    m_date = valid ? date : 0;
}

int CMessageDateItem::CompareDate(const CMessageDateItem& other) const
{
    // A valid date ranks above a missing one. The flags are compared as numbers, so SetDateKey
    // must be given exactly TRUE or FALSE.
    if (m_bDateValid != other.m_bDateValid)
        return m_bDateValid ? 1 : -1;
    if (!m_bDateValid || m_date == other.m_date)
        return 0;
    return m_date < other.m_date ? -1 : 1;
}

double CMessageDateItem::DateSortValue() const
{
    // Minus infinity lies below every finite date, so a valid date of 0 or less still sorts after
    // a missing one.
    return m_bDateValid ? static_cast<double>(m_date) : -HUGE_VAL;
}

CString MessageDisplayText(const CString& headerText)
{
    return DecodeEncodedWords(headerText);
}

void InsertMessageListColumns(CLxGridCtrl& list)
{
    for (int i = 0; i < kMessageListColumnCount; ++i) {
        const MessageColumnDef& def = kMessageColumns[i];
        list.InsertColumn(i, def.caption, def.width, def.headerImage, TRUE);
        if (def.fixedWidth)
            list.SetColumnFixedWidth(i, TRUE);
    }
    list.SetColumnItemClass(kMsgColDate, RUNTIME_CLASS(CMessageDateItem));
}

CLxGridRow* CreateMessageRow(CLxGridCtrl& list, const MboxMessageRecord& record)
{
    // The row is not in the list yet, so nothing is redrawn while it is filled.
    CLxGridRow* row = list.CreateRow(list.GetColumnCount());
    SetMessageImage(row, kMsgColIcon, kMsgImageMessage);
    if (!record.m_strAttachments.IsEmpty())
        SetMessageImage(row, kMsgColAttachment, kMsgImageAttachment);
    SetMessageValue(row, kMsgColFrom, COleVariant(MessageDisplayText(record.m_strFrom)));
    SetMessageValue(row, kMsgColSubject, COleVariant(MessageDisplayText(record.m_strSubject)));
    SetMessageValue(row, kMsgColDate, COleVariant(record.m_strDate));
    SetMessageDateKey(row, record);
    SetMessageValue(row, kMsgColTo, COleVariant(MessageDisplayText(record.m_strTo)));
    // Decoding comes first so that WithoutHiddenCharacters also sees characters that were spelled
    // out as encoded words.
    if (!record.m_strAttachments.IsEmpty())
        SetMessageValue(row, kMsgColAttachments,
                        COleVariant(WithoutHiddenCharacters(MessageDisplayText(record.m_strAttachments))));
    SetMessageValue(row, kMsgColStartOffset, COleVariant(record.m_nStart));
    SetMessageValue(row, kMsgColEndOffset, COleVariant(record.m_nEnd));
    SetMessageValue(row, kMsgColEmlxPath, COleVariant(record.m_strEmlxPath));
    return row;
}
