// CLxFrameWnd: laying out the bars and the client pane, and the size and position messages that ask for it.
#include "framework/Pch.h"
#include "uilib/frames/FrameWnd.h"

#include "framework/FrameBorder.h"
#include "framework/OleClientItem.h"
#include "framework/View.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/visual/VisualManager.h"

void CLxFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || GetSafeHwnd() == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    const BOOL wasInPlaceActive = m_frameImpl.inPlaceActive;
    NoteInPlaceActiveItem();
    if (!IsIconic()) {
        if (!m_frameImpl.IsPrintPreview() && m_pNotifyHook == nullptr) {
            LayOutBarsAndClient(bNotify);
        } else if (CView* preview = LxActivePrintPreviewView(this)) {
            // The library's preview view covers what the bars leave; the framework's layout knows no bars.
            LxFitPrintPreviewView(preview, m_dockManager);
        } else if (bNotify && m_pNotifyHook != nullptr) {
            // The active item lays its tools out in the border it negotiates with this frame.
            m_pNotifyHook->OnRecalcLayout();
            AdjustClientArea();
        } else {
            m_bInRecalcLayout = FALSE;
            CFrameWnd::RecalcLayout(bNotify);
            AdjustClientArea();
        }
    }
    m_frameImpl.FollowInPlaceState(wasInPlaceActive);
    m_bInRecalcLayout = FALSE;
    m_frameImpl.AdjustBackstageViewPos();
}

void CLxFrameWnd::NoteInPlaceActiveItem()
{
    m_frameImpl.NoteInPlaceActiveItem(OnActiveDocumentQuery());
}

CObject* CLxFrameWnd::OnActiveDocumentQuery()
{
    return m_frameImpl.InPlaceActiveItem();
}

// Every bar and floating frame lays its content out again before the bars are placed.
void CLxFrameWnd::LayOutBarsAndClient(BOOL)
{
    m_dockManager.RecalcLayout();
    AdjustClientArea();
}

void CLxFrameWnd::AdjustDockingLayout(HDWP batch)
{
    if (LayOutBarsAndClientArea(batch) && m_pNotifyHook != nullptr)
        RecalcLayout(TRUE);
}

void CLxFrameWnd::AdjustClientArea()
{
    CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    CRect client = AfxInsideBorderSpace(m_dockManager.innerDockRect, m_rectBorder);
    pane->CalcWindowRect(client, CWnd::adjustBorder);
    SetClientPaneClipping(*pane);
    pane->SetWindowPos(&CWnd::wndBottom, client.left, client.top, client.Width(), client.Height(), SWP_NOACTIVATE);
}

void CLxFrameWnd::OnSizing(UINT side, LPRECT rect)
{
    Default();
    UNUSED(side);
    UNUSED(rect);
    AdjustDockingLayout(nullptr);
}

void CLxFrameWnd::OnSize(UINT type, int cx, int cy)
{
    m_bMinimized = type == SIZE_MINIMIZED;
    m_frameImpl.OnFrameSized(TRUE);
    m_frameImpl.caption.UpdateCaptionButtons();
    lxframedock::HideMiniFrames(m_dockManager, m_bMinimized);
    if (type == SIZE_MINIMIZED || type == SIZE_MAXIMIZED || m_bWasMaximized) {
        // The framework's size handling lays out again except when minimised.
        CWnd::OnSize(type, cx, cy);
        if (type == SIZE_MAXIMIZED || (type == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = type == SIZE_MAXIMIZED;
        return;
    }
    m_dockManager.frameSizing = TRUE;
    CFrameWnd::OnSize(type, cx, cy);
    AdjustDockingLayout(nullptr);
    m_dockManager.frameSizing = FALSE;
}

void CLxFrameWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    if (pos->flags & SWP_FRAMECHANGED)
        m_frameImpl.caption.OnWindowPosChanged(pos);
    else
        m_frameImpl.caption.OnMaximizedFrameMoved(pos);
    Default();
    if (CLxShadowManager* shadow = m_frameImpl.GetShadow())
        shadow->Reposition();
}

void CLxFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    CFrameWnd* top = LxTopLevelFrameOf(this);
    auto* topFrame = top != nullptr ? DYNAMIC_DOWNCAST(CLxFrameWnd, top) : nullptr;
    // A top-level frame previewing itself records itself too: a close then ends the preview first.
    if (topFrame != nullptr)
        topFrame->m_pPreviewWnd = bPreview ? this : nullptr;
    lxframedock::SetPreviewMode(m_dockManager, bPreview);
    CLxShadowManager* shadow = m_frameImpl.GetShadow();
    if (shadow != nullptr)
        shadow->Show(FALSE);
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (shadow != nullptr)
        shadow->Show(TRUE);
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
    if (m_frameImpl.RibbonReplacesCaption())
        PostMessage(LXM_POSTSETPREVIEWFRAME, bPreview);
}
