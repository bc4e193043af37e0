// CLxFrameImpl: the frame filter that runs before a frame lets the framework translate a message, and
// keyboard cycling through the view and the docking panes.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "framework/Splitter.h"
#include "framework/View.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/frames/SplitterWnd.h"
#include "uilib/toolbars/ToolBar.h"

namespace {

// Screen point of a mouse message: client messages carry client coordinates of their window.
CPoint MessageScreenPoint(const MSG* msg, BOOL clientCoordinates)
{
    CPoint point(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
    if (clientCoordinates && msg->hwnd != nullptr && CWnd::FromHandlePermanent(msg->hwnd) != nullptr)
        ::ClientToScreen(msg->hwnd, &point);
    return point;
}

BOOL IsClientClick(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP ||
           message == WM_MBUTTONDOWN || message == WM_MBUTTONUP;
}

BOOL IsNonClientClick(UINT message)
{
    return message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP || message == WM_NCRBUTTONDOWN ||
           message == WM_NCRBUTTONUP || message == WM_NCMBUTTONDOWN || message == WM_NCMBUTTONUP;
}

void ShowKeyboardCues()
{
    GlobalUiData& g = g_globalUiData;
    if (g.showKeyboardCues[0] != 0 || g.showKeyboardCues[1] != 0)
        return;
    g.showKeyboardCues[0] = 1;
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr)
            LxFrameMenuLink().RedrawUnderlines(bar);
    }
}

CLxSplitterWnd* LibrarySplitterOf(CWnd* window)
{
    CWnd* parent = window != nullptr ? window->GetParent() : nullptr;
    return parent != nullptr ? DYNAMIC_DOWNCAST(CLxSplitterWnd, parent) : nullptr;
}

// Activates the first or last view of the splitter, going down into the library splitters nested in it.
void ActivateEdgePane(CLxSplitterWnd* splitter, BOOL last)
{
    for (int depth = 0; splitter != nullptr && depth < 16; ++depth) {
        const int row = last ? splitter->GetRowCount() - 1 : 0;
        const int col = last ? splitter->GetColumnCount() - 1 : 0;
        auto* nested = DYNAMIC_DOWNCAST(CLxSplitterWnd, splitter->GetPane(row, col));
        if (nested == nullptr) {
            // The frame's active view is a pane of this splitter once it has the focus.
            if (!(last ? splitter->ActivateLastPane() : splitter->ActivateFirstPane()))
                splitter->SetActivePane(row, col);
            return;
        }
        splitter = nested;
    }
}

// The pane index next to the child in the splitter (-1 past either end).
int NeighbourPane(CLxSplitterWnd* splitter, CWnd* child, BOOL backwards)
{
    int row = 0;
    int col = 0;
    if (!splitter->IsChildPane(child, &row, &col))
        return -1;
    const int index = row * splitter->GetColumnCount() + col + (backwards ? -1 : 1);
    return index >= 0 && index < splitter->GetRowCount() * splitter->GetColumnCount() ? index : -1;
}

// Moves the focus from the view to the next (previous) view of the library splitters holding it, leaving a
// nested splitter through its parent and entering one at its near end; FALSE when the view is the last
// (first) of the outermost splitter. The frame moves the focus itself: the framework has no next-pane command
// that would move it within a splitter, so declining here would leave F6 doing nothing inside one. Nested
// splitters are walked as one for the same reason: stopping at the view's own splitter would leave the outer
// splitter's other views out of reach of F6.
BOOL MoveWithinSplitters(CWnd* view, BOOL backwards)
{
    CWnd* child = view;
    for (CLxSplitterWnd* splitter = LibrarySplitterOf(view); splitter != nullptr;
         child = splitter, splitter = LibrarySplitterOf(splitter)) {
        splitter->m_bCycleWrap = FALSE;
        if (child == view && !splitter->CanActivateNext(backwards))
            continue;
        const int index = NeighbourPane(splitter, child, backwards);
        if (index < 0)
            continue;
        const int row = index / splitter->GetColumnCount();
        const int col = index % splitter->GetColumnCount();
        if (auto* nested = DYNAMIC_DOWNCAST(CLxSplitterWnd, splitter->GetPane(row, col)))
            ActivateEdgePane(nested, backwards);
        else
            splitter->SetActivePane(row, col);
        return TRUE;
    }
    return FALSE;
}

BOOL HoldsFocus(HWND window, HWND focus)
{
    return window != nullptr && focus != nullptr && (window == focus || ::IsChild(window, focus));
}

} // namespace

BOOL CLxFrameImpl::PreTranslateRibbonKey(MSG* msg)
{
    if (ribbonBar == nullptr || ribbonBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // System key-downs only: plain ones neither start nor cancel the key-tip delay. Alt and F10 released reach the
    // bar through ProcessSysKeyUp.
    if (msg->message == WM_SYSKEYDOWN)
        return LxFrameRibbonServices().ProcessKeyTipKey(ribbonBar, frame, static_cast<UINT>(msg->wParam), msg->lParam);
    return FALSE;
}

BOOL CLxFrameImpl::PreTranslateFrameMessage(MSG* msg, BOOL& skipFramework)
{
    skipFramework = FALSE;
    const UINT message = msg->message;
    if (PreTranslateRibbonKey(msg))
        return TRUE;
    // Alt+F4 with the ribbon bar in its modal mode is the framework's alone.
    if (message == WM_SYSKEYDOWN && msg->wParam == VK_F4 && ribbonBar != nullptr &&
        ribbonBar->GetSafeHwnd() != nullptr && LxFrameRibbonServices().IsModal(ribbonBar))
        return FALSE;
    CLxFrameMenuLink& link = LxFrameMenuLink();
    if (message == WM_SYSKEYDOWN || message == WM_CONTEXTMENU) {
        const int key = message == WM_SYSKEYDOWN ? static_cast<int>(msg->wParam) : 0;
        if (message == WM_SYSKEYDOWN && link.GetActiveMenu() == nullptr)
            CancelToolbarButtons();
        ShowKeyboardCues();
        CWnd* menu = link.GetActiveMenu();
        if (menu != nullptr && (key == VK_MENU || key == VK_F10)) {
            menu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        return ProcessKeyboard(key);
    }
    if (message == WM_SYSKEYUP)
        return ProcessSysKeyUp(msg->wParam, msg->lParam);
    if (message == WM_KEYDOWN)
        return PreTranslateKeyDown(msg, skipFramework);
    if (IsClientClick(message)) {
        const HWND window = msg->hwnd;
        if (ProcessMouseClick(message, MessageScreenPoint(msg, TRUE), window))
            return TRUE;
        return window != nullptr && !::IsWindow(window);
    }
    if (IsNonClientClick(message))
        return ProcessMouseClick(message, MessageScreenPoint(msg, FALSE), msg->hwnd);
    if (message == WM_MOUSEMOVE)
        return ProcessMouseMove(MessageScreenPoint(msg, TRUE));
    if (message == WM_MOUSEWHEEL)
        return ProcessMouseWheel(msg->wParam, msg->lParam);
    return FALSE;
}

BOOL CLxFrameImpl::PreTranslateKeyDown(MSG* msg, BOOL& skipFramework)
{
    BOOL passOn = TRUE;
    if (!IsHelpKey(msg) && ProcessKeyboard(static_cast<int>(msg->wParam), &passOn))
        return TRUE;
    if (msg->wParam == VK_ESCAPE) {
        if (fullScreen.m_bFullScreen && !IsPrintPreview()) {
            LeaveFullScreenOnEscape();
            return TRUE;
        }
        if (dockManager != nullptr && lxframedock::SmartDragInProgress(*dockManager))
            lxframedock::CancelSmartDrag(*dockManager);
        // A slider being dragged stops where it started.
        CWnd* capture = CWnd::FromHandlePermanent(::GetCapture());
        if (capture != nullptr && capture->IsKindOf(RUNTIME_CLASS(CLxSlider))) {
            capture->SendMessage(WM_CANCELMODE);
            return TRUE;
        }
    }
    // The key goes to the focused toolbar button's window without the framework's accelerators.
    skipFramework = !passOn;
    return FALSE;
}

void CLxFrameImpl::BuildPaneCycle(CPtrArray& cycle, BOOL backwards, BOOL& handledBySplitter, CFrameWnd* start)
{
    handledBySplitter = FALSE;
    const HWND focus = ::GetFocus();
    CView* view = start->GetSafeHwnd() != nullptr ? start->GetActiveView() : nullptr;
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
        if (HoldsFocus(view->GetSafeHwnd(), focus) && MoveWithinSplitters(view, backwards)) {
            handledBySplitter = TRUE;
            return;
        }
        cycle.Add(view);
    } else if (start->GetSafeHwnd() != nullptr) {
        cycle.Add(start);
    }
    CObList panes;
    lxframedock::GetDockingPanes(*dockManager, panes);
    for (POSITION pos = panes.GetHeadPosition(); pos != nullptr;)
        cycle.Add(panes.GetNext(pos));
}

BOOL CLxFrameImpl::ActivateNextPane(BOOL backwards, CFrameWnd* start)
{
    if (backstageView != nullptr && backstageView->GetSafeHwnd() != nullptr)
        return TRUE;
    const HWND focus = ::GetFocus();
    if (dockManager == nullptr || focus == nullptr)
        return FALSE;
    CPtrArray cycle;
    BOOL handledBySplitter = FALSE;
    // The cycle starts at the given frame's view (an MDI frame's active child), else at this frame's.
    BuildPaneCycle(cycle, backwards, handledBySplitter,
                   start != nullptr && start->GetSafeHwnd() != nullptr ? start : frame);
    if (handledBySplitter)
        return TRUE;
    if (cycle.GetSize() < 2)
        return FALSE;
    const INT_PTR count = cycle.GetSize();
    INT_PTR current = -1;
    for (INT_PTR i = 0; i < count && current < 0; ++i) {
        if (HoldsFocus(static_cast<CWnd*>(cycle[i])->GetSafeHwnd(), focus))
            current = i;
    }
    if (current < 0)
        return FALSE;
    const INT_PTR next = backwards ? (current + count - 1) % count : (current + 1) % count;
    auto* target = static_cast<CWnd*>(cycle[next]);
    target->SetFocus();
    if (target->IsKindOf(RUNTIME_CLASS(CView))) {
        // The outermost library splitter holding the view.
        CLxSplitterWnd* splitter = LibrarySplitterOf(target);
        while (splitter != nullptr && LibrarySplitterOf(splitter) != nullptr)
            splitter = LibrarySplitterOf(splitter);
        ActivateEdgePane(splitter, backwards);
    }
    return TRUE;
}
