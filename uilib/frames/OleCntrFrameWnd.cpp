// CLxOleCntrFrameWnd: the container's frame with the server's bars docked on it, laid out in the border space the
// container grants.
#include "framework/Pch.h"
#include "uilib/frames/OleFrameWnd.h"

#include "framework/OleServerDoc.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/toolbars/ToolBar.h"

#include <vector>

namespace {

// The server's windows among the container frame's children: the library's bars of this module.
BOOL IsServerBarWindow(HWND window)
{
    // The permanent map holds the windows this module has objects for, so a window of the
    // container's own gives null here and is left alone. The lookup makes no temporary object.
    CWnd* object = CWnd::FromHandlePermanent(window);
    return object != nullptr && object->IsKindOf(RUNTIME_CLASS(CLxBaseControlBar));
}

// Sends the idle update to the window first and then, by recursion, to its children at each depth,
// so controls nested inside a bar refresh their state too.
void SendIdleUpdateToTree(HWND window)
{
    ::SendMessageW(window, WM_IDLEUPDATECMDUI, TRUE, 0);
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        SendIdleUpdateToTree(child);
}

} // namespace

IMPLEMENT_DYNAMIC(CLxOleCntrFrameWnd, COleCntrFrameWnd)

BEGIN_MESSAGE_MAP(CLxOleCntrFrameWnd, COleCntrFrameWnd)
    ON_WM_SIZE()
    ON_WM_SIZING()
END_MESSAGE_MAP()

CLxOleCntrFrameWnd::CLxOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame)
    : COleCntrFrameWnd(pInPlaceFrame), CLxDockSite(m_dockManager)
{
}

// Takes down what the server put on the container's window while m_dockManager, a member, still
// exists: first the floating mini frames, then the bars, then the toolbar list entries left
// without a window.
CLxOleCntrFrameWnd::~CLxOleCntrFrameWnd()
{
    // The mini frames are copied out first because destroying one may change the manager's list
    // during the walk.
    std::vector<CWnd*> miniFrames;
    for (POSITION pos = m_dockManager.GetMiniFrameList().GetHeadPosition(); pos != nullptr;)
        miniFrames.push_back(static_cast<CWnd*>(m_dockManager.GetMiniFrameList().GetNext(pos)));
    for (CWnd* miniFrame : miniFrames) {
        if (miniFrame->GetSafeHwnd() != nullptr)
            miniFrame->DestroyWindow();
    }
    // The window is the container's: only the server's bars on it go, never the container's own children.
    std::vector<HWND> children;
    // With no window attached this is null, GetWindow finds no child and the loops do nothing.
    const HWND self = GetSafeHwnd();
    for (HWND child = ::GetWindow(self, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // Destroying one bar can destroy or move another, so each handle is checked again: still a
    // window, still a direct child, still a library bar.
    for (HWND child : children) {
        if (::IsWindow(child) && ::GetParent(child) == self && IsServerBarWindow(child))
            ::DestroyWindow(child);
    }
    // This list is shared by the toolbars of the module, so entries whose window has no object any
    // more must not stay behind. A toolbar with no window at all fails the same test and is
    // removed too.
    CObList& toolBars = CLxToolBar::AllToolBars;
    for (POSITION pos = toolBars.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the removal, so taking out the current entry leaves the walk
        // intact.
        const POSITION current = pos;
        auto* bar = static_cast<CLxToolBar*>(toolBars.GetNext(pos));
        if (CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == nullptr)
            toolBars.RemoveAt(current);
    }
    lxframedock::Forget(m_dockManager);
}

BOOL CLxOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // This runs only when the framework creates the window. A frame that is attached to an
    // existing window skips it and needs AttachFrame from whoever attaches it, as
    // CLxOleInPlaceFrame::OnCreateControlBars does.
    m_dockManager.AttachFrame(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

BOOL CLxOleCntrFrameWnd::ShowAllBars(BOOL show)
{
    // The answer is taken before the layout and returned as it is; the new border negotiation does
    // not affect it.
    const BOOL answer = lxframedock::HideAllBars(m_dockManager, show);
    AdjustDockingLayout(nullptr);
    return answer;
}

void CLxOleCntrFrameWnd::AdjustDockingLayout(HDWP)
{
    // The server document negotiates the border again; that lays the bars out (LayOutServerBars).
    if (m_bAskingBorder || m_pInPlaceFrame == nullptr)
        return;
    auto* doc = DYNAMIC_DOWNCAST(COleServerDoc, m_pInPlaceFrame->GetActiveDocument());
    if (doc == nullptr)
        return;
    // The negotiation can come back into this method through a resize or a layout of the frame.
    // The flag turns such a nested call into a no-op instead of an endless recursion.
    m_bAskingBorder = TRUE;
    // The null rectangle means no border size is given beforehand, and TRUE says that the window
    // is the container's frame and not its document window.
    doc->OnResizeBorder(nullptr, m_pInPlaceFrame->m_lpFrame, TRUE);
    m_bAskingBorder = FALSE;
}

// Lays the bars out inside the offered rectangle and reports how much they took on each side. The
// result is four thicknesses, not a rectangle. With available (0, 0, 800, 600) and an inner
// rectangle of (0, 50, 780, 580), widths becomes left 0, top 50, right 20, bottom 20. An inner
// edge outside the offered space gives 0, never a negative width.
void CLxOleCntrFrameWnd::LayOutServerBars(const CRect& available, CRect& widths)
{
    m_dockManager.fixedLayoutRect = available;
    m_dockManager.AdjustDockingLayout(nullptr);
    const CRect& inner = m_dockManager.innerDockRect;
    widths.SetRect((std::max)(0L, inner.left - available.left), (std::max)(0L, inner.top - available.top),
                   (std::max)(0L, available.right - inner.right), (std::max)(0L, available.bottom - inner.bottom));
}

void CLxOleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    AdjustDockingLayout(nullptr);
    // No m_dockManager.AdjustDockingLayout first: its RecalcLayout ends with one, so the bars are laid out here
    // with or without a server document, and a call before it would lay them out twice.
    m_dockManager.RecalcLayout();
    // The preview view takes the rectangle the bars leave free, so it is placed after they are
    // laid out; the in-place frame follows last.
    LxPlacePrintPreviewView(this, m_dockManager);
    if (m_pInPlaceFrame != nullptr && m_pInPlaceFrame->GetSafeHwnd() != nullptr)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}

void CLxOleCntrFrameWnd::RemoveControlBarFromDockManager(CLxBaseControlBar* bar, BOOL destroy, BOOL adjustLayout,
                                                         BOOL autoHide, CLxBaseControlBar* replacement)
{
    // The border is negotiated again after the base has removed the bar, whatever adjustLayout
    // says, so the container can take back the space.
    CLxDockSite::RemoveControlBarFromDockManager(bar, destroy, adjustLayout, autoHide, replacement);
    AdjustDockingLayout(nullptr);
}

void CLxOleCntrFrameWnd::DockControlBar(CLxBaseControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    CLxDockSite::DockControlBar(bar, dockBarId, rect);
    AdjustDockingLayout(nullptr);
}

void CLxOleCntrFrameWnd::OnSize(UINT type, int cx, int cy)
{
    COleCntrFrameWnd::OnSize(type, cx, cy);
    // A minimised frame has no room to share out, so the bars keep their layout until it is
    // restored.
    if (type != SIZE_MINIMIZED)
        AdjustDockingLayout(nullptr);
}

void CLxOleCntrFrameWnd::OnSizing(UINT side, LPRECT rect)
{
    Default();
    UNUSED(side);
    CRect current;
    GetWindowRect(current);
    // Only a change of size matters, not of position. For a window of 400 by 300, a proposed 420
    // by 300 negotiates the border again, while the same size at another place does not.
    if (rect != nullptr &&
        (rect->right - rect->left != current.Width() || rect->bottom - rect->top != current.Height()))
        AdjustDockingLayout(nullptr);
}

LRESULT CLxOleCntrFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = COleCntrFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    lxframedock::SendMessageToMiniFrames(m_dockManager, WM_IDLEUPDATECMDUI, wParam, lParam);
    // The bars are walked through the manager's list and not as children of the window, so the
    // container's own children get no update from here. Bars without a window are passed over.
    for (POSITION pos = m_dockManager.GetBarList().GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CWnd*>(m_dockManager.GetBarList().GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr)
            SendIdleUpdateToTree(bar->GetSafeHwnd());
    }
    return result;
}
