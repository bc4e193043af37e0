// CLxDockManager: the bar-visibility menu, hiding bars for print preview and on command, hiding mini frames,
// broadcasts to bars and mini frames, the list of all bars and the process-wide docking mode.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "framework/MDIFrameWnd.h"
#include "uilib/docking/DockManager.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/docking/ReBar.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/SmartDockingParams.h"
#include "uilib/docking/TabbedControlBar.h"

#include <algorithm>

namespace {

// Gathers a frame's docked, auto-hidden and floating bars into one flat list, from which a menu
// that toggles single bars is built and all bars are hidden at once. Building the menu records id
// and bar pairs in m_barMenuCommands, and a later command or update query is resolved through
// these pairs, not through the menu. Hiding for preview, on command, for mini frames and for the
// backstage each keep their own record, and showing again brings back only what that record holds.
// The flags previewMode and allBarsHidden also steer AdjustDockingLayout, so they must be set
// before the layout runs.
void AppendFiltered(CObList& list, CObject* object, CRuntimeClass* barClass)
{
    // The class must match exactly: an object of a class derived from barClass is left out. A null
    // barClass lets every object through. Duplicates are not checked.
    if (object != nullptr && (barClass == nullptr || object->GetRuntimeClass() == barClass))
        list.AddTail(object);
}

// Tool bars live in a higher layer; they are known by their class name.
BOOL IsToolBarClassObject(const CObject* object)
{
    // Looked up once, on the first call, and the result is kept, a null one too. While it is null
    // no object counts as a tool bar.
    static CRuntimeClass* toolBarClass = CRuntimeClass::FromName("CLxToolBar");
    return toolBarClass != nullptr && object != nullptr && object->IsKindOf(toolBarClass);
}

// The bar of a handle kept in a list, or null when the window went or is no bar any more.
CLxBaseControlBar* BarOfHandle(HWND handle)
{
    // Handles are kept instead of pointers because a bar may be destroyed while its entry is still
    // in the list.
    if (!::IsWindow(handle))
        return nullptr;
    // The permanent map yields only an object already attached to the window and creates no
    // temporary wrapper. The cast then drops a handle that now belongs to some other kind of
    // window.
    return DYNAMIC_DOWNCAST(CLxBaseControlBar, CWnd::FromHandlePermanent(handle));
}

// A bar the menu may list: a control bar with a window that agrees to be listed and closed.
CLxControlBar* ListableBar(CObject* object)
{
    // Gives null for a null object or one of another class, so callers can pass list elements
    // straight in.
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, object);
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || !bar->IsListedInBarMenu() || !bar->CanBeClosed())
        return nullptr;
    return bar;
}

// A tabbed pane lists its tabs in the bar menu; an outlook bar stands for itself.
BOOL IsTabbedPaneOfMenu(const CObject* bar)
{
    // When no class of this name is registered, every CLxBaseTabbedBar counts as a tabbed pane.
    static CRuntimeClass* outlookClass = CRuntimeClass::FromName("CLxOutlookBar");
    return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxBaseTabbedBar)) &&
           (outlookClass == nullptr || !bar->IsKindOf(outlookClass));
}

// Sets the two globals that keep layouts and slides quiet while many bars change; restores them on leaving.
class QuietBarChanges {
public:
    // The old value is read in the initializer, before the body overwrites it.
    QuietBarChanges() : m_hideInAutoHide(CLxDockingControlBar::hideInAutoHideMode)
    {
        CLxDockingControlBar::hideInAutoHideMode = TRUE;
        g_dockLayoutSuspended = TRUE;
    }
    ~QuietBarChanges()
    {
        // Layout must be possible again before AdjustDockingLayout is called, as that returns at
        // once while this flag is set. Callers therefore end this object's scope first.
        g_dockLayoutSuspended = FALSE;
        CLxDockingControlBar::hideInAutoHideMode = m_hideInAutoHide;
    }
    // A copy would run the destructor a second time and lift the suspension while the first object
    // still needs it.
    QuietBarChanges(const QuietBarChanges&) = delete;
    QuietBarChanges& operator=(const QuietBarChanges&) = delete;

private:
    BOOL m_hideInAutoHide;
};

} // namespace

BOOL CLxDockManager::recreateSmartDocking = FALSE;

void CLxDockManager::SetDefaultDockingMode(int mode, int markerStyle)
{
    g_defaultDockingMode = mode;
    // Only the plain smart value is widened to include the immediate mode; any other value is
    // stored as given.
    if (mode == DockingModeSmart)
        g_defaultDockingMode = DockingModeSmart | DockingModeImmediate;
    g_smartDockingMarkerStyle = markerStyle;
}

// ---- The list of all bars ----

void CLxDockManager::GetControlBarList(CObList& list, BOOL withAutoHidden, CRuntimeClass* barClass, BOOL expandTabbed)
{
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        CObList held;
        if (auto* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, bar))
            dockBar->GetHeldBars(held);
        else if (auto* rebar = DYNAMIC_DOWNCAST(CLxReBar, bar))
            rebar->GetBars(held);
        // Without expandTabbed a tabbed bar stands in the list for all its tabs.
        if (expandTabbed && bar->IsKindOf(RUNTIME_CLASS(CLxTabbedControlBar)))
            static_cast<CLxBaseTabbedBar*>(bar)->GetTabPanes(held, nullptr);
        for (POSITION each = held.GetHeadPosition(); each != nullptr;)
            AppendFiltered(list, held.GetNext(each), barClass);
        AppendFiltered(list, bar, barClass);
    }
    if (withAutoHidden) {
        // Only the first bar of each slider is taken.
        for (POSITION pos = m_sliderList.GetHeadPosition(); pos != nullptr;) {
            CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, m_sliderList.GetNext(pos));
            if (slider != nullptr)
                AppendFiltered(list, slider->GetFirstControlBar(), barClass);
        }
    }
    CLxMiniFrameWnd::GetFloatingBars(list, barClass, expandTabbed);
}

void CLxDockManager::AddTabbedDocumentBar(CLxDockingControlBar* pane)
{
    // Stores the handle, so the pane needs its window by now; a pane without one is ignored.
    if (pane != nullptr && pane->GetSafeHwnd() != nullptr)
        m_tabbedDocumentBars.push_back(pane->GetSafeHwnd());
}

void CLxDockManager::RemoveTabbedDocumentBar(CLxDockingControlBar* pane)
{
    if (pane == nullptr)
        return;
    // The search is by handle, so it must run while the pane still has its window. Afterwards the
    // handle is null, which is never stored, and nothing is found.
    auto found = std::find(m_tabbedDocumentBars.begin(), m_tabbedDocumentBars.end(), pane->GetSafeHwnd());
    if (found != m_tabbedDocumentBars.end())
        m_tabbedDocumentBars.erase(found);
}

// ---- Bar-visibility menu ----

void CLxDockManager::AppendBarMenuItem(HMENU menu, CLxBaseControlBar* bar)
{
    auto* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, bar);
    if (controlBar == nullptr)
        return;
    const UINT id = static_cast<UINT>(controlBar->GetDlgCtrlID());
    // The control id is the key: the first bar with an id gets the item, and later ones are
    // skipped. This also removes the doubles that GetControlBarList and the expanding of rebars
    // and tabbed panes produce.
    for (const auto& entry : m_barMenuCommands) {
        if (entry.first == id)
            return;
    }
    ::AppendMenuW(menu, MF_STRING, id, controlBar->GetBarName());
    m_barMenuCommands.emplace_back(id, controlBar);
}

void CLxDockManager::BuildBarMenu(HMENU menu, BOOL toolbarsOnly)
{
    // Cleared even for a null menu, so no pairs from an earlier menu can answer a command.
    m_barMenuCommands.clear();
    if (menu == nullptr)
        return;
    CObList candidates;
    // Tabs are not expanded here, because the loop below expands a tabbed pane itself, after
    // checking that the pane may be listed.
    GetControlBarList(candidates, TRUE, nullptr, FALSE);
    // Pass 0 takes the tool bars and pass 1 all other bars, so tool bars come first. With
    // toolbarsOnly only pass 0 runs.
    for (int pass = 0; pass < (toolbarsOnly ? 1 : 2); ++pass) {
        BOOL first = TRUE;
        for (POSITION pos = candidates.GetHeadPosition(); pos != nullptr;) {
            CLxControlBar* bar = ListableBar(candidates.GetNext(pos));
            if (bar == nullptr || IsToolBarClassObject(bar) != (pass == 0))
                continue;
            // The separator goes in once, before the first bar of pass 1, and only if the menu
            // already has items. With no tool bars and an empty menu there is none.
            if (pass == 1 && first && ::GetMenuItemCount(menu) > 0)
                ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            first = FALSE;
            // The holder itself gets no item when it is a rebar or a tabbed pane; its parts do,
            // and each must pass ListableBar on its own.
            CObList parts;
            if (auto* rebar = DYNAMIC_DOWNCAST(CLxReBar, bar))
                rebar->GetBars(parts);
            else if (IsTabbedPaneOfMenu(bar))
                static_cast<CLxBaseTabbedBar*>(bar)->GetTabPanes(parts, nullptr);
            else
                parts.AddTail(bar);
            for (POSITION part = parts.GetHeadPosition(); part != nullptr;) {
                if (CLxControlBar* held = ListableBar(parts.GetNext(part)))
                    AppendBarMenuItem(menu, held);
            }
        }
    }
    // Panes become tabbed documents only in an MDI frame.
    if (!toolbarsOnly && m_frame != nullptr && m_frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        CObList documents;
        LxPaneTabServices().GetTabbedDocumentPanes(m_frame, documents);
        for (POSITION pos = documents.GetHeadPosition(); pos != nullptr;) {
            if (CLxControlBar* pane = ListableBar(documents.GetNext(pos)))
                AppendBarMenuItem(menu, pane);
        }
        // Handles whose window has gone yield null from BarOfHandle, which ListableBar turns down.
        for (HWND handle : m_tabbedDocumentBars) {
            if (CLxControlBar* pane = ListableBar(BarOfHandle(handle)))
                AppendBarMenuItem(menu, pane);
        }
    }
    // This item is not recorded in m_barMenuCommands, so OnBarMenuCommand does not claim it on its
    // account.
    if (barMenuExtraCommand != 0) {
        if (::GetMenuItemCount(menu) > 0)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, barMenuExtraCommand, barMenuExtraText);
    }
}

BOOL CLxDockManager::ShowBarMenu(CPoint point)
{
    CFrameWnd* top = m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr ? m_frame->GetTopLevelFrame() : nullptr;
    if (!barMenuEnabled || top == nullptr)
        return FALSE;
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return FALSE;
    BuildBarMenu(menu, barMenuToolbarsOnly);
    // The menu handle is destroyed right after this call, while the pairs in m_barMenuCommands
    // stay for the command that follows.
    const BOOL shown = LxToolbarDockingServices().ShowBarMenu(top, point, menu);
    ::DestroyMenu(menu);
    // Only a popup that opened reports its end (EndBarMenu); one that failed would leave update queries claimed.
    barMenuShown = shown;
    return shown;
}

BOOL CLxDockManager::OnBarMenuCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*)
{
    // FALSE means the id is not claimed and the caller may route it on.
    if (!barMenuEnabled || m_barMenuCommands.empty())
        return FALSE;
    if (static_cast<UINT>(code) == CN_UPDATE_COMMAND_UI && !barMenuShown)
        return FALSE;
    CLxBaseControlBar* bar = nullptr;
    for (const auto& entry : m_barMenuCommands) {
        if (entry.first == id)
            bar = entry.second;
    }
    if (bar == nullptr)
        return FALSE;
    if (static_cast<UINT>(code) == CN_UPDATE_COMMAND_UI) {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        if (cmdUI == nullptr)
            return FALSE;
        cmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
        return TRUE;
    }
    // The high word of the code may carry the message. Only 0 or WM_COMMAND without extra data
    // toggles the bar; anything else for a known id is claimed with no effect.
    const int kind = HIWORD(static_cast<UINT>(code));
    if ((kind != 0 && kind != WM_COMMAND) || extra != nullptr)
        return TRUE;
    bar->ShowControlBar(!bar->IsVisible(), FALSE, TRUE);
    CFrameWnd* top = m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr ? m_frame->GetTopLevelFrame() : nullptr;
    if (top != nullptr)
        top->RecalcLayout(TRUE);
    else
        RecalcLayout();
    // The pairs hold raw bar pointers and serve one command; a further one needs a newly built
    // menu.
    m_barMenuCommands.clear();
    return TRUE;
}

// ---- Print preview and hiding all bars ----

void CLxDockManager::HideBarsForPreview(const CObList& list)
{
    // Only bars visible now are recorded, so a bar the user had already hidden stays hidden after
    // the preview.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, list.GetNext(pos));
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr || !bar->IsVisible() || !bar->HideInPrintPreview())
            continue;
        bar->ShowControlBar(FALSE, TRUE, FALSE);
        m_previewHiddenBars.AddTail(bar);
    }
    // SetPreviewMode calls this twice, once per list. The second run finds the mini frames already
    // invisible and does not record them again.
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* miniFrame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        if (miniFrame->GetSafeHwnd() == nullptr || !miniFrame->IsWindowVisible())
            continue;
        miniFrame->ShowWindow(SW_HIDE);
        m_previewHiddenBars.AddTail(miniFrame);
    }
}

void CLxDockManager::SetPreviewMode(BOOL preview)
{
    if (!preview) {
        // Bars return only once the preview view has stepped aside.
        if (previewMode && !IsFramePrintPreview()) {
            for (POSITION pos = m_previewHiddenBars.GetHeadPosition(); pos != nullptr;) {
                CObject* object = m_previewHiddenBars.GetNext(pos);
                // Bars and mini frames that went while the preview was up are no longer listed anywhere.
                if (auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, object)) {
                    if (bar->GetSafeHwnd() != nullptr)
                        bar->ShowControlBar(TRUE, TRUE, FALSE);
                } else if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, object)) {
                    if (miniFrame->GetSafeHwnd() != nullptr)
                        miniFrame->ShowWindow(SW_SHOWNOACTIVATE);
                }
            }
            m_previewHiddenBars.RemoveAll();
        }
        previewMode = FALSE;
        return;
    }
    if (!previewMode && !IsFramePrintPreview()) {
        m_previewHiddenBars.RemoveAll();
        HideBarsForPreview(m_sliderList);
        HideBarsForPreview(m_barList);
    }
    previewMode = TRUE;
}

BOOL CLxDockManager::HideAllBars(BOOL show)
{
    BOOL done = FALSE;
    // Acts only on a change of state; a second hide would otherwise overwrite the record with an
    // empty one.
    if (!show && !allBarsHidden) {
        m_hiddenBars.clear();
        CObList candidates;
        GetControlBarList(candidates, TRUE, nullptr, TRUE);
        {
            QuietBarChanges quiet;
            for (POSITION pos = candidates.GetHeadPosition(); pos != nullptr;) {
                auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, candidates.GetNext(pos));
                if (bar == nullptr || bar->GetSafeHwnd() == nullptr || !(bar->GetBarStyle() & kBarHideInPlace))
                    continue;
                // An auto-hidden pane may be out of sight at the moment and still has to be hidden
                // and recorded.
                if (!bar->IsVisible() && !bar->IsAutoHideMode())
                    continue;
                bar->ShowControlBar(FALSE, TRUE, FALSE);
                m_hiddenBars.push_back(bar->GetSafeHwnd());
            }
        }
        // Set before the layout below, since IsLaidOut skips hidden dock bars while this is TRUE.
        allBarsHidden = TRUE;
        done = TRUE;
    } else if (show && allBarsHidden) {
        {
            QuietBarChanges quiet;
            for (HWND handle : m_hiddenBars) {
                if (CLxBaseControlBar* bar = BarOfHandle(handle))
                    bar->ShowControlBar(TRUE, TRUE, FALSE);
            }
        }
        allBarsHidden = FALSE;
        done = TRUE;
    }
    if (done)
        AdjustDockingLayout(nullptr);
    return FALSE;
}

// ---- Mini frames ----

void CLxDockManager::HideMiniFrameList(BOOL show, BOOL toolBarsOnly, std::vector<HWND>& hidden)
{
    if (m_frame == nullptr)
        return;
    if (!show) {
        for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
            auto* miniFrame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
            if (miniFrame->GetSafeHwnd() == nullptr || !miniFrame->IsWindowVisible())
                continue;
            if (toolBarsOnly && !IsToolBarClassObject(miniFrame->GetFirstBar()))
                continue;
            miniFrame->ShowWindow(SW_HIDE);
            // Repeated hides add to the same record, so a frame already in it is not entered
            // twice.
            if (std::find(hidden.begin(), hidden.end(), miniFrame->GetSafeHwnd()) == hidden.end())
                hidden.push_back(miniFrame->GetSafeHwnd());
        }
        return;
    }
    for (HWND handle : hidden) {
        if (!::IsWindow(handle))
            continue;
        auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, CWnd::FromHandlePermanent(handle));
        // A mini frame that has lost its last bar meanwhile stays hidden.
        if (miniFrame != nullptr && miniFrame->GetFirstBar() != nullptr)
            miniFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    hidden.clear();
}

void CLxDockManager::HideMiniFrames(BOOL show)
{
    // In an MDI child frame all mini frames are affected, elsewhere only those whose first bar is
    // a tool bar.
    const BOOL mdiChild =
        m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr && (m_frame->GetExStyle() & WS_EX_MDICHILD) != 0;
    HideMiniFrameList(show, !mdiChild, m_hiddenMiniFrames);
}

void CLxDockManager::HideMiniFramesForBackstage(BOOL show)
{
    // The separate record keeps both kinds of hiding apart: a frame already hidden by
    // HideMiniFrames is not visible, so it is not recorded here and closing the backstage does not
    // show it.
    HideMiniFrameList(show, FALSE, m_backstageHiddenMiniFrames);
}

// ---- Broadcasts ----

BOOL CLxDockManager::SendMessageToMiniFrames(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* miniFrame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        if (miniFrame->GetSafeHwnd() != nullptr)
            miniFrame->SendMessage(message, wParam, lParam);
    }
    return TRUE;
}

namespace {

BOOL CALLBACK SendToDescendant(HWND window, LPARAM context)
{
    // The MSG lives on the sender's stack, which works because EnumChildWindows returns only after
    // the last callback.
    const MSG* msg = reinterpret_cast<const MSG*>(context);
    ::SendMessage(window, msg->message, msg->wParam, msg->lParam);
    return TRUE;
}

void SendToBarAndDescendants(CLxBaseControlBar* bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    bar->SendMessage(message, wParam, 0);
    MSG msg = {};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    ::EnumChildWindows(bar->GetSafeHwnd(), SendToDescendant, reinterpret_cast<LPARAM>(&msg));
}

} // namespace

// Floating bars are not reached through their mini frames here; SendMessageToMiniFrames addresses
// those frames.
BOOL CLxDockManager::SendMessageToBars(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;)
        SendToBarAndDescendants(static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos)), message, wParam, lParam);
    for (POSITION pos = m_sliderList.GetHeadPosition(); pos != nullptr;) {
        CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, m_sliderList.GetNext(pos));
        if (slider != nullptr)
            SendToBarAndDescendants(slider->GetFirstControlBar(), message, wParam, lParam);
    }
    return TRUE;
}

void CLxDockManager::RedrawMiniFrames()
{
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* miniFrame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        if (miniFrame->GetSafeHwnd() != nullptr && miniFrame->IsWindowVisible())
            miniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
}
