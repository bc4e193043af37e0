/*
 * Sets the system wait cursor on construction and, on destruction, the previous cursor or, if
 * there was none, the arrow.
 */
#include "framework/WaitCursor.h"

namespace {

HCURSOR WaitCursorHandle()
{
    return ::LoadCursorW(nullptr, IDC_WAIT);
}

} // namespace

CWaitCursor::CWaitCursor()
    : m_hOldCursor(::SetCursor(WaitCursorHandle()))
{
}

CWaitCursor::~CWaitCursor()
{
    ::SetCursor(m_hOldCursor != nullptr ? m_hOldCursor : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CWaitCursor::Restore()
{
    ::SetCursor(WaitCursorHandle());
}
