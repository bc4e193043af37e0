// The saved record of an auto-hidden pane.
#include "framework/Pch.h"
#include "uilib/docking/AutoHideSaveInfo.h"

#include "framework/Archive.h"
#include "uilib/docking/DockingControlBar.h"

namespace {

// More sibling ids than any frame holds bars: the record is damaged.
constexpr int kMaxSiblingIds = 4096;

// Stores the fields in the order in which the loading branch of Serialize reads them back. The
// literal 0 stands where loading expects the sibling count, so a stored record has no ids between
// that count and the rectangle.
void StorePaneRecord(CArchive& ar, CLxDockingControlBar& pane)
{
    CRect rect;
    pane.GetWindowRect(rect);
    if (rect.IsRectEmpty())
        rect = pane.GetRestoredRect();
    const BOOL visible = !CLxDockingControlBar::hideInAutoHideMode ? TRUE : pane.IsVisible();
    int first = 1, last = 1, linked = 1;
    pane.GetAutoHideGroupValues(first, last, linked);
    ar << pane.GetDlgCtrlID() << pane.GetCurrentAlignment() << visible << 0;
    ar.Write(static_cast<LPCRECT>(rect), sizeof(RECT));
    ar << first << last << linked;
}

} // namespace

void DIRU_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (pane == nullptr)
            AfxThrowArchiveException(CArchiveException::genericException);
        StorePaneRecord(ar, *pane);
        return;
    }
    int count = 0;
    ar >> paneId >> alignment >> visible >> count;
    // The count is checked before it drives the loop: -1 or 4097 throws here, with siblingIds
    // still untouched.
    if (count < 0 || count > kMaxSiblingIds)
        AfxThrowArchiveException(CArchiveException::badIndex);
    siblingIds.clear();
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        // An id of -1 is read but not kept: a count of 3 with 5, -1, 7 leaves 5 and 7.
        if (id != -1)
            siblingIds.push_back(static_cast<UINT>(id));
    }
    RECT raw = {};
    ar.EnsureRead(&raw, sizeof(raw));
    rect = raw;
    ar >> groupFlag1 >> groupFlag2 >> groupFlag3;
}
