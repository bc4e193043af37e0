// AddMboxRequest: what the Add step hands to the scan.
#pragma once
#include "framework/FrameworkCore.h"

struct AddMboxRequest {
    CString m_strFolder;        // folder mode: the folder to search
    CStringList m_listFiles;    // files mode: the chosen files, in order
    BOOL m_bFilesMode = FALSE;
    int m_nClientIndex = 0;     // 0 is Apple Mail
};
