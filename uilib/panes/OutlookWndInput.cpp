// CLxOutlookWnd input: page activation, the splitter drag, the cursor, scroll-button clicks, dragged outlook buttons
// and the page tooltips.
#include "framework/Pch.h"
#include "uilib/panes/OutlookWnd.h"

#include "framework/View.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <algorithm>

namespace {

constexpr UINT kNavInputToolTipKind = 4;

} // namespace

BOOL CLxOutlookWnd::SetActiveTab(int index)
{
    if (index < 0 || index >= tabCount)
        return FALSE;
    if (index == activeTab)
        return TRUE;
    if (FireChangingActiveTab(index))
        return FALSE;
    const int previous = activeTab;
    CWnd* oldWindow = GetActiveWnd();
    activeTab = index;
    CWnd* window = tabs[index]->window;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    if (oldWindow != nullptr && oldWindow->GetSafeHwnd() != nullptr)
        oldWindow->ShowWindow(SW_HIDE);
    RecalcLayout();
    if (!minimized) {
        window->ShowWindow(SW_SHOW);
        window->BringWindowToTop();
        const UINT flags = SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
        window->SetWindowPos(nullptr, 0, 0, pageRect.Width() + 1, pageRect.Height(), flags);
        window->SetWindowPos(nullptr, 0, 0, pageRect.Width(), pageRect.Height(), flags);
    }
    auto* bar = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, GetParent());
    if (bar != nullptr && bar->GetTabsOption()) {
        bar->SetWindowText(tabs[index]->label);
        CWnd* framed = bar->IsDocked() || bar->GetParent() == nullptr ? bar : bar->GetParent();
        framed->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (previous >= 0) {
        CView* view = DYNAMIC_DOWNCAST(CView, window);
        CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
        if (frame != nullptr && !dontActivateView)
            frame->SetActiveView(view);
        else if (!minimized)
            window->SetFocus();
    }
    return TRUE;
}

void CLxOutlookWnd::ActivateDefaultTab()
{
    if (activeTab >= 0 && activeTab == defaultActiveTab) {
        CWnd* window = tabs[activeTab]->window;
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->ShowWindow(SW_HIDE);
        activeTab = -1;
    }
    CLxBaseTabWnd::ActivateDefaultTab();
}

DWORD CLxOutlookWnd::OnDragOver(IDataObject* data, DWORD keyState, CPoint point)
{
    CLxToolbarButton* button = CLxToolbarButton::CreateFromOleData(data);
    if (button == nullptr)
        return DROPEFFECT_NONE;
    CRuntimeClass* outlookButton = CRuntimeClass::FromName("CLxOutlookButton");
    const BOOL accepted = outlookButton != nullptr && button->IsKindOf(outlookButton);
    delete button;
    if (!accepted)
        return DROPEFFECT_NONE;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->visible && tabs[i]->rect.PtInRect(point)) {
            SetActiveTab(i);
            return (keyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        }
    }
    return DROPEFFECT_NONE;
}

BOOL CLxOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CLxOutlookWndHost* host = GetHost();
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (host != nullptr && from != nullptr &&
        (from == scrollUpButton.GetSafeHwnd() || from == scrollDownButton.GetSafeHwnd())) {
        const BOOL down = from == scrollDownButton.GetSafeHwnd();
        host->OnScroll(down);
        if (!::IsWindowEnabled(from))
            SetFocus();
        return TRUE;
    }
    return CLxBaseTabWnd::OnCommand(wParam, lParam);
}

BOOL CLxOutlookWnd::PreTranslateMessage(MSG* msg)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr && IsToolTipRelayMessage(msg->message, TRUE))
        toolTip->RelayEvent(msg);
    return CLxBaseTabWnd::PreTranslateMessage(msg);
}

void CLxOutlookWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (splitterRect.PtInRect(point)) {
        splitterDragging = TRUE;
        SetCapture();
        return;
    }
    PressCaptionButton(point);
    CLxBaseTabWnd::OnLButtonDown(flags, point);
}

void CLxOutlookWnd::EndSplitterDrag()
{
    if (!splitterDragging)
        return;
    splitterDragging = FALSE;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
}

void CLxOutlookWnd::OnLButtonUp(UINT flags, CPoint point)
{
    EndSplitterDrag();
    ReleaseCaptionButtons(point);
    CLxBaseTabWnd::OnLButtonUp(flags, point);
}

void CLxOutlookWnd::DragSplitter(CPoint point)
{
    if (tabsHeight == 0 || requestedLargeButtons == -1)
        return;
    const int delta = (splitterRect.top - point.y) / tabsHeight;
    if (delta == 0)
        return;
    const int before = requestedLargeButtons;
    requestedLargeButtons = std::clamp(requestedLargeButtons + delta, 0, GetVisibleTabCount());
    if (requestedLargeButtons == before)
        return;
    RecalcLayoutByUser();
    CPoint cursor(point.x, splitterRect.CenterPoint().y);
    ClientToScreen(&cursor);
    ::SetCursorPos(cursor.x, cursor.y);
}

void CLxOutlookWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (splitterDragging) {
        DragSplitter(point);
        return;
    }
    TrackCaptionButtons(point, (flags & MK_LBUTTON) != 0);
    CLxBaseTabWnd::OnMouseMove(flags, point);
}

void CLxOutlookWnd::OnCancelMode()
{
    CLxBaseTabWnd::OnCancelMode();
    EndSplitterDrag();
    ResetCaptionButtons();
}

BOOL CLxOutlookWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (splitterRect.PtInRect(point)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->rect.PtInRect(point)) {
            ::SetCursor(g_globalUiData.GetHandCursor());
            return TRUE;
        }
    }
    return CLxWnd::OnSetCursor(window, hitTest, message);
}

void CLxOutlookWnd::AddToolTipTools()
{
    for (CLxTabInfo* info : tabs)
        AddTabTools(info);
    toolTip->AddTool(this, minimizeText, CRect(), kMinimizeToolId);
}

LRESULT CLxOutlookWnd::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & kNavInputToolTipKind) == 0)
        return 0;
    CreateToolTipCtrl(toolTip, this, kNavInputToolTipKind);
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        AddToolTipTools();
        RecalcLayout();
    }
    return 0;
}
