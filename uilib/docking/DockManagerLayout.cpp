// CLxDockManager: the docking layout that cuts each listed bar's strip off the frame's client area.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "framework/Preview.h"
#include "framework/View.h"
#include "uilib/docking/DockManager.h"

#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUtils.h"

namespace {

constexpr UINT kFrameChangedOnly = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

BOOL IsShown(const CWnd* window)
{
    return window->GetSafeHwnd() != nullptr && (window->GetStyle() & WS_VISIBLE) != 0;
}

// Gives the rectangle the bar's thickness across its side, keeping the edge that faces the side.
void ApplyThickness(CRect& rect, CSize size, DWORD alignment, BOOL horizontal)
{
    if (horizontal) {
        if (alignment & kBarAlignTop)
            rect.bottom = rect.top + size.cy;
        else
            rect.top = rect.bottom - size.cy;
    } else if (alignment & kBarAlignLeft) {
        rect.right = rect.left + size.cx;
    } else {
        rect.left = rect.right - size.cx;
    }
}

// Takes the strip of a placed rectangle off the remaining area.
void CutStrip(CRect& remaining, const CRect& placed, DWORD alignment)
{
    if (alignment & kBarAlignTop)
        remaining.top += placed.Height();
    else if (alignment & kBarAlignBottom)
        remaining.bottom -= placed.Height();
    else if (alignment & kBarAlignLeft)
        remaining.left += placed.Width();
    else
        remaining.right -= placed.Width();
}

CRect ParentClientRect(const CWnd* window, CRect screen)
{
    if (CWnd* parent = window->GetParent())
        parent->ScreenToClient(screen);
    return screen;
}

} // namespace

BOOL CLxDockManager::IsFramePrintPreview() const
{
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return FALSE;
    // The framework's preview takes the place of the view it previews: the frame's active view, or its first pane
    // while the preview is being set up. On closing it steps aside (taking AFX_IDW_PANE_SAVE) before the frame
    // leaves the preview, while it is still the active view.
    const auto previewing = [](CWnd* window) {
        return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CPreviewView)) &&
               window->GetDlgCtrlID() != AFX_IDW_PANE_SAVE;
    };
    return previewing(m_frame->GetActiveView()) ||
           previewing(CWnd::FromHandlePermanent(::GetDlgItem(m_frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST)));
}

BOOL CLxDockManager::IsLaidOut(CLxBaseControlBar* bar) const
{
    // An element without a window has nothing to place. A listed bar that is also held by a dock bar's row, a tab
    // window or a mini frame (a torn-off menu floats while it stays listed) is placed by its holder: moved here, it
    // would be put at a frame edge in its holder's coordinates.
    if (bar->GetSafeHwnd() == nullptr || bar->GetParentDockBar() != nullptr || bar->IsInTabWindow() ||
        bar->GetParentMiniFrame() != nullptr)
        return FALSE;
    const BOOL dockBar = bar->IsKindOf(RUNTIME_CLASS(CLxDockBar));
    if (!IsShown(bar)) {
        if (bar->IsKindOf(RUNTIME_CLASS(CLxControlBar)) || bar->IsKindOf(RUNTIME_CLASS(CLxSlider)))
            return FALSE;
        if (dockBar && (previewMode || IsFramePrintPreview() || allBarsHidden))
            return FALSE;
    }
    if (bar->IsDockingPane() && static_cast<CLxDockingControlBar*>(bar)->GetDefaultSlider() != nullptr)
        return FALSE;
    return TRUE;
}

POSITION CLxDockManager::FindRecordingPosition() const
{
    // The element after the last dock bar; the head itself is never examined.
    POSITION pos = m_barList.GetTailPosition();
    while (pos != nullptr && pos != m_barList.GetHeadPosition()) {
        POSITION at = pos;
        CObject* object = m_barList.GetPrev(pos);
        if (object->IsKindOf(RUNTIME_CLASS(CLxDockBar))) {
            m_barList.GetNext(at);
            return at;
        }
    }
    return nullptr;
}

HDWP CLxDockManager::PlaceElement(CLxBaseControlBar* bar, CRect& remaining, HDWP batch)
{
    CRect rect;
    bar->GetWindowRect(rect);
    const CRect old = rect;
    const DWORD alignment = bar->GetCurrentAlignment() & kBarAlignAny;
    const BOOL horizontal = bar->IsHorizontal();
    ApplyThickness(rect, bar->CalcStretchSize(FALSE, horizontal), alignment, horizontal);
    AlignRectToEdge(remaining, rect, alignment, horizontal, bar->DocksToFrameEdge());
    const CRect placed = rect;
    CLxDockBar* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, bar);
    if (dockBar != nullptr && (horizontal ? rect.Width() > 0 : rect.Height() > 0)) {
        CRect own = rect;
        dockBar->ScreenToClient(own);
        dockBar->AdjustRectToDockBar(own);
    }
    if (CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, bar)) {
        batch = slider->RepositionPaneArea(rect, batch);
    } else {
        const CRect client = ParentClientRect(bar, rect);
        batch = bar->SetBarWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE, batch);
        if (dockBar != nullptr && m_frame->GetSafeHwnd() != nullptr) {
            CPoint offset(old.left - rect.left, old.top - rect.top);
            m_frame->SendMessage(LXM_ON_MOVE_DOCK_BAR, reinterpret_cast<WPARAM>(dockBar),
                                 reinterpret_cast<LPARAM>(&offset));
        }
    }
    CutStrip(remaining, placed, alignment);
    return batch;
}

void CLxDockManager::AdjustDockingLayout(HDWP batch)
{
    if (g_dockLayoutSuspended || m_layoutInProgress || m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return;
    // A minimised frame keeps both rectangles of its last layout.
    CFrameWnd* topLevel = m_frame->GetTopLevelFrame();
    if ((topLevel != nullptr ? topLevel : m_frame)->IsIconic())
        return;
    CRect client;
    m_frame->GetClientRect(client);
    if (!fixedLayoutRect.IsRectEmpty())
        client = fixedLayoutRect;
    // The view follows the frame also while the bars are not laid out.
    innerDockRect = client;
    if (!layoutEnabled)
        return;
    if (m_barList.IsEmpty()) {
        // The outer rectangle too: one left from bars that are gone would offer frame edges where none are now.
        outerDockRect = client;
        return;
    }
    m_layoutInProgress = TRUE;
    const CRect previousOuter = outerDockRect;
    // In preview mode the bars are moved one by one, as they are placed.
    const BOOL ownBatch = batch == nullptr && !previewMode;
    if (ownBatch)
        batch = ::BeginDeferWindowPos(static_cast<int>(m_barList.GetCount()));

    CRect remaining = client;
    m_frame->ClientToScreen(remaining);
    CRect outer;
    const POSITION recording = FindRecordingPosition();
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        if (pos == recording)
            outer = remaining;
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        if (IsLaidOut(bar))
            batch = PlaceElement(bar, remaining, batch);
    }
    if (outer.IsRectEmpty() || IsFramePrintPreview())
        outer = remaining;
    m_frame->ScreenToClient(remaining);
    m_frame->ScreenToClient(outer);
    innerDockRect = remaining;
    outerDockRect = outer;

    if (outerDockRect != previousOuter)
        SlideInAutoHidePanes(nullptr, TRUE);
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        if (CLxAutoHideDockBar* strip = DYNAMIC_DOWNCAST(CLxAutoHideDockBar, m_barList.GetNext(pos))) {
            strip->startOffset = 0;
            strip->endOffset = 0;
            UpdateAutoHideCornerOffsets(strip);
        }
    }
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CLxDockBar* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, m_barList.GetNext(pos));
        if (dockBar != nullptr && dockBar->GetSafeHwnd() != nullptr
            && dockBar->GetCurrentAlignment() == kBarAlignRight)
            dockBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    if (ownBatch && batch != nullptr)
        ::EndDeferWindowPos(batch);
    if (IsFramePrintPreview())
        m_frame->RecalcLayout(TRUE);
    m_layoutInProgress = FALSE;
}

void CLxDockManager::RecalcLayout()
{
    if (g_dockLayoutSuspended || m_recalcInProgress || frameSizing || !layoutEnabled)
        return;
    m_recalcInProgress = TRUE;
    const BOOL preview = IsFramePrintPreview();
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        if (!preview || IsShown(bar))
            bar->AdjustLayout();
    }
    if (!preview) {
        for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;)
            static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos))->OnBarLayoutChanged();
    }
    AdjustDockingLayout(nullptr);
    m_recalcInProgress = FALSE;
}

void CLxDockManager::RecalcDockBars()
{
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        if (CLxDockBar* dockBar = DYNAMIC_DOWNCAST(CLxDockBar, m_barList.GetNext(pos)))
            dockBar->RecalcRows();
    }
    AdjustDockingLayout(nullptr);
}

void CLxDockManager::RefreshFrames()
{
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr)
            bar->SetBarWindowPos(nullptr, -1, -1, -1, -1, kFrameChangedOnly, nullptr);
    }
    for (POSITION pos = m_miniFrameList.GetHeadPosition(); pos != nullptr;) {
        auto* frame = static_cast<CLxMiniFrameWnd*>(m_miniFrameList.GetNext(pos));
        if (frame->GetSafeHwnd() == nullptr)
            continue;
        frame->SetWindowPos(nullptr, -1, -1, -1, -1, kFrameChangedOnly);
        frame->RefreshBarFrames();
    }
}

void CLxDockManager::AlignRectToEdge(const CRect& bounds, CRect& rect, DWORD alignment, BOOL horizontal,
                                     BOOL frameEdgeBar)
{
    const int w = rect.Width();
    const int h = rect.Height();
    switch (alignment & kBarAlignAny) {
    case kBarAlignRight:
        rect.SetRect(bounds.right - w, bounds.top, bounds.right, bounds.bottom);
        break;
    case kBarAlignLeft:
        rect.SetRect(bounds.left, bounds.top, bounds.left + w, bounds.bottom);
        break;
    case kBarAlignTop:
        rect.SetRect(bounds.left, bounds.top, bounds.right, bounds.top + h);
        break;
    case kBarAlignBottom:
        rect.SetRect(bounds.left, bounds.bottom - h, bounds.right, bounds.bottom);
        break;
    default:
        break;
    }
    if (!horizontal) {
        rect.bottom += bounds.Height() - rect.Height();
        const int excess = rect.Width() - bounds.Width();
        if (excess > 0 && frameEdgeBar) {
            if (alignment & kBarAlignLeft)
                rect.right -= excess;
            else if (alignment & kBarAlignRight)
                rect.left += excess;
        }
    } else {
        rect.right += bounds.Width() - rect.Width();
        const int excess = rect.Height() - bounds.Height();
        if (excess > 0 && frameEdgeBar) {
            if (alignment & kBarAlignTop)
                rect.bottom -= excess;
            else if (alignment & kBarAlignBottom)
                rect.top += excess;
        }
    }
}
