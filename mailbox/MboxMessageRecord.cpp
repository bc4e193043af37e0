/*
 * Gives a record its empty state, at construction and again before reuse.
 */
#include "mailbox/MboxMessageRecord.h"

MboxMessageRecord::MboxMessageRecord()
{
    Reset();
}

void MboxMessageRecord::Reset()
{
    m_nStart = -1;
    // With a start set, zero means the message's end is not found yet.
    m_nEnd = 0;
    m_strFrom.Empty();
    m_strDate.Empty();
    m_strSubject.Empty();
    m_strTo.Empty();
    m_strAttachments.Empty();
    m_strMessageId.Empty();
    m_strEmlxPath.Empty();
    m_strReadError.Empty();
    m_bSourceGone = false;
    m_date = COleDateTime::GetCurrentTime();
    m_bDateValid = 0;
}
