// Declares MboxMessageRecord, one message found in a mailbox.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/OleDate.h"

// Offsets and header fields of one message; the reader fills it and reports its address.
struct MboxMessageRecord
{
    MboxMessageRecord();
    // Back to "no message open": start -1, end 0, texts empty, date now and not valid.
    void Reset();

    LONGLONG m_nStart;
    LONGLONG m_nEnd;
    CString m_strFrom;
    CString m_strDate;
    CString m_strSubject;
    CString m_strTo;
    CString m_strAttachments;
    CString m_strMessageId;
    CString m_strEmlxPath;
    // Export pass: why the message's .emlx file could not be read; the record then names only that file.
    CString m_strReadError;
    // Export pass: the message's .emlx file was listed but is not there any more; the record then names only
    // that file.
    bool m_bSourceGone;
    COleDateTime m_date;
    BYTE m_bDateValid;
};
