// CMailboxSet: the main window's added mailboxes and how many of them an export selected.
#pragma once
#include "mailbox/MailboxEntry.h"

struct CMailboxSet {
    CMailboxEntryList* m_pList = nullptr;
    int m_nExportSelected = 0;
};
