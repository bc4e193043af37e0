// CLxTaskPaneMiniFrameWnd: the mini frame of the tasks pane; its caption carries the pane's page navigation.
#include "framework/Pch.h"
#include "uilib/docking/TaskPaneMiniFrameWnd.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockingResources.h"
#include "uilib/docking/TaskPaneHost.h"
#include "uilib/foundation/LocalResource.h"

// Puts Back, Forward and page-menu buttons into the caption of a floating tasks pane. The buttons
// live in the base frame's caption list, and clicks on them are passed to the pane through the
// CLxTaskPaneHost interface. Each non-client paint first reads the pane's page count and history
// again and sets the buttons' hidden and enabled state from them. While the page menu is open, a
// flag holds off hover handling and the end of button tracking. Tooltip requests are matched to
// buttons by their position in the same list.
IMPLEMENT_SERIAL(CLxTaskPaneMiniFrameWnd, CLxMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

// Caption-button flags of the three navigation buttons.
constexpr DWORD kTaskPaneNavigationFlags = 0x70;

// Gives the button's text from the resources, or the English fallback when the string cannot be
// loaded. Other hit codes give an empty string, which OnNavigationToolTipText takes as the sign to
// use the base class's text.
CString NavigationTip(UINT hitCode)
{
    UINT id = 0;
    LPCTSTR fallback = nullptr;
    switch (hitCode) {
    case kHitBackButton:
        id = IDS_LX_TASKS_BACK;
        fallback = L"Back";
        break;
    case kHitForwardButton:
        id = IDS_LX_TASKS_FORWARD;
        fallback = L"Forward";
        break;
    case kHitMenuButton:
        id = IDS_LX_TASKS_OTHER_PANE;
        fallback = L"Other Tasks Pane";
        break;
    default: return CString();
    }
    CLxLocalResource scope;
    CString text;
    if (!text.LoadString(id))
        text = fallback;
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxTaskPaneMiniFrameWnd, CLxMiniFrameWnd)
    ON_WM_NCPAINT()
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, OnNavigationToolTipText)
END_MESSAGE_MAP()

CLxTaskPaneHost* CLxTaskPaneMiniFrameWnd::GetTaskPane() const
{
    // A cross-cast: the bar and the host interface are sibling bases of the pane, so only
    // dynamic_cast can get from one to the other. It gives null for a bar that is no tasks pane.
    return dynamic_cast<CLxTaskPaneHost*>(GetFirstBar());
}

void CLxTaskPaneMiniFrameWnd::SetCaptionButtons(DWORD flags)
{
    flags = ResetCaptionButtons(flags);
    // New buttons go in at the head, so adding Back, Forward and Menu in this order makes the list
    // begin with Menu, Forward, Back.
    AddCaptionButton(kHitBackButton);
    AddCaptionButton(kHitForwardButton);
    AddCaptionButton(kHitMenuButton);
    ApplyCaptionButtons(flags | kTaskPaneNavigationFlags);
}

void CLxTaskPaneMiniFrameWnd::AddCaptionButton(UINT hitCode)
{
    // Keeps one button per hit code, so repeated SetCaptionButtons calls cannot add duplicates.
    if (FindCaptionButton(hitCode) != nullptr)
        return;
    CLxCaptionButton* button = nullptr;
    switch (hitCode) {
    case kHitBackButton:
    case kHitForwardButton: button = new CLxCaptionButton(hitCode, TRUE); break;
    case kHitMenuButton: {
        auto* menuButton = new CLxCaptionMenuButton(hitCode);
        menuButton->m_usePlainPopup = FALSE;
        button = menuButton;
        break;
    }
    default: CLxMiniFrameWnd::AddCaptionButton(hitCode); return;
    }
    button->m_miniFrameButton = TRUE;
    m_captionButtons.AddHead(button);
}

void CLxTaskPaneMiniFrameWnd::GetBorderSize(CRect& rect) const
{
    rect.SetRect(3, 3, 3, 3);
}

void CLxTaskPaneMiniFrameWnd::DrawCaptionButtons(CDC* pDC)
{
    for (POSITION pos = m_captionButtons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxCaptionButton*>(m_captionButtons.GetNext(pos));
        // FALSE only for the pin button of a pinned frame; all other buttons draw with TRUE.
        const BOOL glyphState = button->GetHitCode() == kHitPinButton && m_pinned ? FALSE : TRUE;
        button->Draw(pDC, FALSE, TRUE, glyphState, FALSE);
        // Back to "no colour" after each drawing, so a text colour set for one paint does not
        // carry over to the next.
        button->m_textColor = (COLORREF)-1;
    }
}

void CLxTaskPaneMiniFrameWnd::OnCaptionButtonCommand(UINT hitCode)
{
    if (CLxTaskPaneHost* pane = GetTaskPane()) {
        switch (hitCode) {
        case kHitBackButton: pane->GoBack(); break;
        case kHitForwardButton: pane->GoForward(); break;
        case kHitMenuButton:
            if (auto* button = DYNAMIC_DOWNCAST(CLxCaptionMenuButton, FindCaptionButton(kHitMenuButton))) {
                // The flag must cover the whole menu call: OnCaptionButtonHover and
                // StopCaptionButtonTracking do nothing while it is set, which leaves the menu
                // button's state alone.
                m_menuShowing = TRUE;
                pane->OnPageMenuCommand(button, this);
                m_menuShowing = FALSE;
            }
            break;
        default: break;
        }
    }
    // The base class sees every hit code, the three navigation codes included, after the pane has
    // acted.
    CLxMiniFrameWnd::OnCaptionButtonCommand(hitCode);
}

void CLxTaskPaneMiniFrameWnd::OnCaptionButtonHover(CPoint screenPoint)
{
    if (!m_menuShowing)
        CLxMiniFrameWnd::OnCaptionButtonHover(screenPoint);
}

void CLxTaskPaneMiniFrameWnd::StopCaptionButtonTracking()
{
    if (!m_menuShowing)
        CLxMiniFrameWnd::StopCaptionButtonTracking();
}

void CLxTaskPaneMiniFrameWnd::UpdateNavigationButtons()
{
    CLxTaskPaneHost* pane = GetTaskPane();
    // With a single page there is nowhere to navigate to, so the buttons are hidden, as they are
    // when the pane opts out.
    const BOOL shown = pane != nullptr && pane->GetPageCount() > 1 && !pane->HidesCaptionNavigation();
    const UINT codes[] = {kHitBackButton, kHitForwardButton, kHitMenuButton};
    for (UINT code : codes) {
        if (CLxCaptionButton* button = FindCaptionButton(code))
            button->m_hidden = !shown;
    }
    if (pane == nullptr)
        return;
    // Positions count from 0. With a history of 3, position 0 enables only Forward (0 < 2),
    // position 1 enables both and position 2 only Back. A length of 0 at position 0 disables both,
    // because 0 < -1 fails.
    if (CLxCaptionButton* back = FindCaptionButton(kHitBackButton))
        back->m_enabled = pane->GetHistoryPosition() > 0;
    if (CLxCaptionButton* forward = FindCaptionButton(kHitForwardButton))
        forward->m_enabled = pane->GetHistoryPosition() < pane->GetHistoryLength() - 1;
}

void CLxTaskPaneMiniFrameWnd::OnNcPaint()
{
    // The button state is refreshed before the tooltip rectangles and the painting, so both work
    // from the pane's current pages and history.
    UpdateNavigationButtons();
    UpdateToolTipRects();
    CLxMiniFrameWnd::OnNcPaint();
}

BOOL CLxTaskPaneMiniFrameWnd::OnNavigationToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (m_toolTip == nullptr || header->hwndFrom != m_toolTip->GetSafeHwnd())
        return OnToolTipText(id, header, result);
    // Tool ids are list positions counted from 1: id 1 is the head button at index 0, and id 0
    // matches no button.
    const int index = static_cast<int>(header->idFrom);
    POSITION pos = index > 0 ? m_captionButtons.FindIndex(index - 1) : nullptr;
    auto* button = pos != nullptr ? static_cast<CLxCaptionButton*>(m_captionButtons.GetAt(pos)) : nullptr;
    // One text for every frame, kept for the life of the process.
    static CString text;
    text = button != nullptr ? NavigationTip(button->GetHitCode()) : CString();
    if (text.IsEmpty())
        return OnToolTipText(id, header, result);
    // The tooltip control reads this pointer after the handler has returned, so it may not point
    // into a local string; the static one stays valid until the next request overwrites it.
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    return TRUE;
}
