// CWaitCursor: shows the hourglass cursor for the life of the object.
#pragma once
#include <windows.h>

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the hourglass again (after a message box or dialog changed the cursor).
    void Restore();

private:
    HCURSOR m_hOldCursor;
};
