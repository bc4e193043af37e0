// The message list's columns and the row made for one message.
#include "framework/Pch.h"
#include "app/MessageRow.h"

#include "mailbox/MboxMessageRecord.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

namespace {

struct MessageColumnDef {
    const wchar_t* caption;
    int width;
    int headerImage;
    bool fixedWidth;
};

const MessageColumnDef kMessageColumns[kMessageListColumnCount] = {
    {L"Importance", 20, 1, true},     {L"Icon", 20, 0, true},         {L"Attachment", 20, 2, true},
    {L"From", 200, -1, false},        {L"Subject", 200, -1, false},   {L"Date/Time", 200, -1, false},
    {L"To", 200, -1, false},          {L"Icon", 0, -1, true},         {L"Icon", 0, -1, true},
    {L"Attachments", 200, -1, false}, {L"Start Offset", 0, -1, true}, {L"END Offset", 0, -1, true},
    {L"EMLX File Name", 0, -1, true},
};

void SetMessageValue(CLxGridRow* row, int column, const COleVariant& value)
{
    if (CLxGridItem* item = row->GetItem(column))
        item->SetValue(value, FALSE);
}

void SetMessageImage(CLxGridRow* row, int column, int image)
{
    if (CLxGridItem* item = row->GetItem(column))
        item->SetImage(image, FALSE);
}

} // namespace

void InsertMessageListColumns(CLxGridCtrl& list)
{
    for (int i = 0; i < kMessageListColumnCount; ++i) {
        const MessageColumnDef& def = kMessageColumns[i];
        list.InsertColumn(i, def.caption, def.width, def.headerImage, TRUE);
        if (def.fixedWidth)
            list.SetColumnFixedWidth(i, TRUE);
    }
}

CLxGridRow* CreateMessageRow(CLxGridCtrl& list, const MboxMessageRecord& record)
{
    // The row is not in the list yet, so nothing is redrawn while it is filled.
    CLxGridRow* row = list.CreateRow(list.GetColumnCount());
    SetMessageImage(row, kMsgColIcon, kMsgImageMessage);
    if (!record.m_strAttachments.IsEmpty())
        SetMessageImage(row, kMsgColAttachment, kMsgImageAttachment);
    SetMessageValue(row, kMsgColFrom, COleVariant(record.m_strFrom));
    SetMessageValue(row, kMsgColSubject, COleVariant(record.m_strSubject));
    SetMessageValue(row, kMsgColDate, COleVariant(record.m_strDate));
    SetMessageValue(row, kMsgColTo, COleVariant(record.m_strTo));
    if (!record.m_strAttachments.IsEmpty())
        SetMessageValue(row, kMsgColAttachments, COleVariant(record.m_strAttachments));
    SetMessageValue(row, kMsgColStartOffset, COleVariant(record.m_nStart));
    SetMessageValue(row, kMsgColEndOffset, COleVariant(record.m_nEnd));
    SetMessageValue(row, kMsgColEmlxPath, COleVariant(record.m_strEmlxPath));
    return row;
}
