// CLxDockingControlBar: the tooltips of the caption buttons, wheel scrolling of the content and the close
// request that the frame may refuse.
#include "framework/Pch.h"
#include "uilib/docking/DockingControlBar.h"

#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/DockingResources.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/Workspace.h"

namespace {

// Registers one tooltip tool for each caption button and fetches its text only when the tooltip
// asks. A tool's number is the button's place in m_captionButtons counted from 1, and creation,
// rectangle update and text lookup all depend on that numbering. Wheel messages go through
// ScrollAndReframe, which redoes the frame only when the possible scroll directions change.
// Setting and look changes run ShowCaption again for a pane that has a caption.
constexpr UINT kPaneToolTipKind = 0x10;

CString PaneLibraryString(UINT id, LPCTSTR fallback)
{
    CLxLocalResource scope;
    CString text;
    // A string that cannot be loaded is replaced by the caller's English text, so the button still
    // gets a tip.
    if (!text.LoadString(id))
        text = fallback;
    return text;
}

BOOL PaneCtrlDown()
{
    // The high bit tells that the key is down; the low bit is only the toggle state and must be
    // masked out.
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

void CLxDockingControlBar::CreateCaptionToolTips()
{
    if (!CreateToolTipCtrl(m_toolTip, this, kPaneToolTipKind) || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    // Numbers start at 1 because the tooltip control takes tool 0 to mean the whole window. The
    // rectangles are empty until UpdateCaptionButtonToolRects fills them in.
    for (int i = 0; i < m_captionButtons.GetCount(); ++i)
        m_toolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(i + 1));
    UpdateCaptionButtonToolRects();
}

void CLxDockingControlBar::UpdateCaptionButtonToolRects()
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr || m_hWnd == nullptr)
        return;
    CRect window;
    GetWindowRect(window);
    CPoint origin = window.TopLeft();
    // Button rectangles count from the window's corner, tool rectangles from the client area's. If
    // the client area starts 4 right and 24 down, origin is (-4, -24) and a button at (80, 3) gets
    // its tool at (76, -21).
    ScreenToClient(&origin);
    UINT_PTR id = 1;
    // The number advances for hidden buttons too, so the later buttons keep their own tools.
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr; ++id) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        // An empty rectangle keeps a hidden button's tool from being hit.
        CRect rect = button->m_hidden ? CRect() : button->GetRect();
        if (!rect.IsRectEmpty())
            rect.OffsetRect(origin);
        m_toolTip->SetToolRect(this, id, rect);
    }
}

CString CLxDockingControlBar::GetCaptionButtonTip(UINT toolId) const
{
    switch (toolId) {
    case 1: return PaneLibraryString(IDS_LX_PANE_CLOSE, L"Close");
    case 2:
        // Ctrl is read when the text is requested, so the same button can show either tip.
        if (PaneCtrlDown() && IsAutoHideAllEnabled())
            return PaneLibraryString(IDS_LX_PANE_AUTO_HIDE_ALL, L"Auto Hide All");
        return PaneLibraryString(IDS_LX_PANE_AUTO_HIDE, L"Auto Hide");
    case 3: return PaneLibraryString(IDS_LX_PANE_WINDOW_POSITION, L"Window Position");
    default: return CString();
    }
}

BOOL CLxDockingControlBar::OnCaptionToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (m_toolTip == nullptr || header->hwndFrom != m_toolTip->GetSafeHwnd())
        return FALSE;
    // One text for every pane: the tooltip copies it before another request comes.
    static CString text;
    text = GetCaptionButtonTip(static_cast<UINT>(header->idFrom));
    if (text.IsEmpty())
        return FALSE;
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    return TRUE;
}

LRESULT CLxDockingControlBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Tested as a bit, so a message that names several tooltip kinds still rebuilds this one.
    if (wParam & kPaneToolTipKind)
        CreateCaptionToolTips();
    return 0;
}

void CLxDockingControlBar::RelayToCaptionToolTip(MSG* pMsg)
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    if (IsToolTipRelayMessage(pMsg->message, TRUE))
        m_toolTip->RelayEvent(pMsg);
}

BOOL CLxDockingControlBar::IsCaptionToolTipVisible() const
{
    return m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr && m_toolTip->IsWindowVisible();
}

void CLxDockingControlBar::DestroyCaptionToolTips()
{
    DeleteToolTipCtrl(m_toolTip);
}

// Returns TRUE only when the frame was redone. Leaving the top makes scrolling up possible, so the
// first pair of values differs; a step in the middle of the content changes nothing and returns
// FALSE.
BOOL CLxDockingControlBar::ScrollAndReframe(UINT code)
{
    const BOOL before[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    ScrollContent(code);
    const BOOL after[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    for (int i = 0; i < 4; ++i) {
        if (before[i] != after[i]) {
            // The scroll buttons come and go with what is left to scroll.
            ReframePane();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CLxDockingControlBar::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // TRUE swallows the wheel while a popup menu is open, so the pane does not scroll beneath it.
    if (LxToolbarServices().ActivePopupMenu() != nullptr)
        return TRUE;
    if (flags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    if (CanScrollVert(TRUE) || CanScrollVert(FALSE)) {
        // Only the sign of delta counts: 120 and 360 both lead to a single upward scroll.
        const BOOL up = delta > 0;
        if (CanScrollVert(up)) {
            ScrollAndReframe(up ? 0x00FF : 0x01FF);
            return TRUE;
        }
        // The content is at its end in this direction. The message stops here if the wheel goes to
        // the window under the cursor; otherwise the base class gets it.
        if (g_pWorkspace != nullptr && g_pWorkspace->wheelToWindowUnderCursor)
            return TRUE;
    }
    return CLxControlBar::OnMouseWheel(flags, delta, point);
}

BOOL CLxDockingControlBar::FrameAllowsClose()
{
    CFrameWnd* frame = LxTopLevelFrameOf(this);
    // A pane without a top-level frame has nobody to refuse, so it may close.
    return frame == nullptr || LxFrameDockingServices().CanCloseDockingPane(frame, this);
}

void CLxDockingControlBar::OnContextMenu(CWnd* window, CPoint point)
{
    if (m_floatPending)
        return;
    if (m_buttonsCaptured)
        StopCaptionButtonTracking();
    CLxControlBar::OnContextMenu(window, point);
}

void CLxDockingControlBar::OnSettingChange(UINT flags, LPCTSTR section)
{
    CLxControlBar::OnSettingChange(flags, section);
    // Zero height means no caption is showing, and ShowCaption(TRUE) would bring one up.
    if (m_captionHeight > 0)
        ShowCaption(TRUE);
}

LRESULT CLxDockingControlBar::OnChangeLook(WPARAM, LPARAM)
{
    // The caption's height follows the new look's fonts and button sizes.
    if (m_captionHeight > 0)
        ShowCaption(TRUE);
    return 0;
}
