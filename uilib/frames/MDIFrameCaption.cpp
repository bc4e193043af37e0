// CLxMDIFrameWnd: the non-client messages, offered to the frame implementation's caption first, and the caption
// following the text the system gives the frame for its active document.
#include "framework/Pch.h"
#include "uilib/frames/MDIFrameWnd.h"

const UINT CLxMDIFrameWnd::LXM_FOLLOW_TITLE = ::RegisterWindowMessageW(L"LXM_MDI_FOLLOW_TITLE");

LRESULT CLxMDIFrameWnd::OnNcPaintMessage(WPARAM, LPARAM)
{
    if (m_frameImpl.caption.OnNcPaint())
        return 0;
    return Default();
}

LRESULT CLxMDIFrameWnd::OnNcHitTestMessage(WPARAM, LPARAM lParam)
{
    const CPoint screen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const UINT hit = m_frameImpl.caption.OnNcHitTest(screen);
    return hit != 0 ? static_cast<LRESULT>(hit) : Default();
}

LRESULT CLxMDIFrameWnd::OnNcCalcSizeMessage(WPARAM wParam, LPARAM lParam)
{
    const int answer =
        m_frameImpl.caption.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
    return answer != 0 ? answer : Default();
}

void CLxMDIFrameWnd::OnNcMouseMove(UINT hitTest, CPoint point)
{
    m_frameImpl.caption.OnNcMouseMove(hitTest, point);
    Default();
}

void CLxMDIFrameWnd::OnMouseMove(UINT, CPoint point)
{
    m_frameImpl.caption.OnMouseMove(point);
    Default();
}

void CLxMDIFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    m_frameImpl.caption.OnLButtonUp(point);
    Default();
}

void CLxMDIFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    m_frameImpl.caption.OnLButtonDown(point);
    Default();
}

void CLxMDIFrameWnd::OnSysCommand(UINT command, LPARAM lParam)
{
    m_frameImpl.caption.OnSysCommand(command, lParam);
    Default();
}

int CLxMDIFrameWnd::OnSetText(LPCTSTR text)
{
    const int result = static_cast<int>(Default());
    GetWindowText(m_strShownTitle);
    m_frameImpl.caption.OnSetText(text);
    return result;
}

void CLxMDIFrameWnd::FollowActiveDocumentTitle()
{
    // The system's MDI code retitles the frame for a maximised document ("[name]") without sending it WM_SETTEXT:
    // once the activation is over, the frame's drawn caption follows a text that changed behind its back.
    if (GetSafeHwnd() != nullptr && !m_bTitleCheckPosted)
        m_bTitleCheckPosted = PostMessage(LXM_FOLLOW_TITLE);
}

LRESULT CLxMDIFrameWnd::OnFollowTitle(WPARAM, LPARAM)
{
    m_bTitleCheckPosted = FALSE;
    NameActiveDocumentInGroups();
    CString text;
    GetWindowText(text);
    if (text != m_strShownTitle) {
        m_strShownTitle = text;
        m_frameImpl.caption.OnSetText(text);
    }
    return 0;
}

void CLxMDIFrameWnd::NameActiveDocumentInGroups()
{
    // No document is maximised in tab groups, so the system never adds "[name]" to the frame's text as it does with
    // the one tab strip: the frame names its active document itself, the same way (a frame that adds the document's
    // title itself already names it). Issue 114: with tab groups the caption never named the active document.
    if (GetSafeHwnd() == nullptr || (GetStyle() & FWS_ADDTOTITLE) != 0)
        return;
    CString current;
    GetWindowText(current);
    CString wanted;
    if (m_clientArea.IsTabGroupsMode()) {
        wanted = m_strTitle;
        CMDIChildWnd* child = MDIGetActive();
        CString name;
        if (child != nullptr && child->IsWindowVisible())
            child->GetWindowText(name);
        if (!name.IsEmpty())
            wanted += L" - [" + name + L"]";
    } else if (!m_strGroupsTitle.IsEmpty() && current == m_strGroupsTitle) {
        // Out of tab groups the text the frame gave itself goes; the system names a maximised document again.
        wanted = m_strTitle;
    } else {
        return;
    }
    m_strGroupsTitle = m_clientArea.IsTabGroupsMode() ? wanted : CString();
    if (current != wanted)
        SetWindowText(wanted);
}
