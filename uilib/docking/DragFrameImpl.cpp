/*
 * Follows a drag of a bar or mini frame and previews where it would land: as a moving outline, as
 * a docked rectangle or as a tab of the pane under the cursor. BindToWindow comes first, since
 * MoveOutline gives up without a dragged window and its dock manager; MoveOutline then asks that
 * manager for the target and picks the preview, and FinishOutline takes it down and hands the
 * target over in finalTarget. A previewTabIndex of 0 or more is the shared sign that a tab preview
 * is up, and tabOutlineDrawn tells a drawn tab shape from a real placeholder tab. While smart
 * docking is active, its place markers replace the exclusive-or strokes.
 */
#include "framework/Pch.h"
#include "uilib/docking/DragFrameImpl.h"
#include "framework/Gdi.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <cstdlib>

int g_dragThresholdX = ::GetSystemMetrics(SM_CXDRAG);
int g_dragThresholdY = ::GetSystemMetrics(SM_CYDRAG);

IMPLEMENT_DYNAMIC(CLxDummyDockingControlBar, CLxDockingControlBar)

BEGIN_MESSAGE_MAP(CLxDummyDockingControlBar, CLxDockingControlBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CLxDragFrameImpl::~CLxDragFrameImpl()
{
    // The window is destroyed while the object is still whole, so messages sent during destruction
    // reach the derived class.
    if (placeholder != nullptr) {
        if (placeholder->GetSafeHwnd() != nullptr)
            placeholder->DestroyWindow();
        delete placeholder;
    }
}

BOOL CLxDragFrameImpl::CreatePlaceholder()
{
    // Creation is tried once per drag object: after a failure the windowless pane is kept and
    // later calls answer FALSE.
    if (placeholder != nullptr)
        return placeholder->GetSafeHwnd() != nullptr;
    CWnd* parent = g_pTopLevelFrame;
    if (parent == nullptr && dragged != nullptr)
        parent = dragged->GetTopLevelFrame();
    placeholder = new CLxDummyDockingControlBar;
    return parent != nullptr && placeholder->CreatePaneEx(0, L"", parent, CRect(0, 0, 0, 0), FALSE,
                                                          static_cast<UINT>(-2), WS_CHILD, 0x20, 0x0F);
}

BOOL CLxDragFrameImpl::TabStripShows(CLxBaseControlBar* pane)
{
    auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, pane);
    if (tabbed == nullptr)
        return FALSE;
    const int visible = tabbed->GetVisibleTabCount();
    // A strip that hides a single tab needs two visible tabs to show; with one visible tab it
    // answers FALSE, where any other strip answers TRUE.
    return tabbed->IsHideSingleTab() ? visible > 1 : visible > 0;
}

void CLxDragFrameImpl::InsertPreviewTab(CLxBaseTabbedBar* tabbed, BOOL first)
{
    if (previewTabIndex >= 0 || tabbed == nullptr)
        return;
    // previewTabIndex is still negative here, so FinishOutline erases the outline on screen
    // instead of recording a tab drop.
    if (!first)
        FinishOutline(FALSE);
    CString label;
    CWnd* named = dragged;
    // A multi-pane frame lends the text of its single visible bar; when it has none, the label
    // stays empty.
    if (auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, dragged))
        named = multi->GetSingleVisibleBar();
    if (named != nullptr && named->GetSafeHwnd() != nullptr)
        named->GetWindowText(label);
    // Giving up here leaves previewTabIndex at -1, so the next mouse move tries again.
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    if (tabs == nullptr || !CreatePlaceholder())
        return;
    tabs->AddTab(placeholder, label, -1, TRUE);
    // The flag is set only when the window was visible, so HideTabPreview brings back nothing that
    // was hidden before the preview.
    if (SmartDockingActive() && dragged->IsWindowVisible()) {
        dragged->ShowWindow(SW_HIDE);
        m_draggedHidden = TRUE;
    }
    previewTabIndex = tabs->FindTabByHwnd(placeholder->GetSafeHwnd());
    tabPreviewPane = tabbed;
}

void CLxDragFrameImpl::BindToWindow(CWnd* window)
{
    dragged = window;
    // Cleared first, so that a null window, or one that is neither a bar nor a mini frame, does
    // not keep the manager of the previous drag.
    dockManager = nullptr;
    if (window == nullptr)
        return;
    if (CLxBaseControlBar* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, window)) {
        // A mini frame is a popup: its parent window is its owner, not always its dock site.
        CLxMiniFrameWnd* miniFrame = bar->GetParentMiniFrame();
        dockManager = miniFrame != nullptr ? CLxDockManager::FromWindow(miniFrame->GetDockSite())
                                           : CLxDockManager::FromWindow(bar->GetDockSiteFrame());
    } else if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, window)) {
        dockManager = CLxDockManager::FromWindow(miniFrame->GetDockSite());
    }
}

BOOL CLxDragFrameImpl::SmartDockingActive() const
{
    return dockManager != nullptr && dockManager->IsSmartDockingActive();
}

// Only fields are reset: no stroke is erased, no placeholder tab removed and no update lock
// released, so a preview on screen has to be taken down with FinishOutline first.
void CLxDragFrameImpl::ClearDragState()
{
    hotPoint = CPoint(-1, -1);
    outlineRect.SetRectEmpty();
    dockPreviewRect.SetRectEmpty();
    finalTarget = nullptr;
    tabPreviewPane = nullptr;
    dockAsTab = FALSE;
    outlineShown = FALSE;
    previewTabIndex = -1;
}

void CLxDragFrameImpl::DrawOutline(const CRect& previous, const CRect& next, BOOL first, int width, int previousWidth)
{
    // Smart docking shows its place marker instead of an outline.
    if (SmartDockingActive()) {
        dockManager->GetSmartDockingManager()->ShowPlaceMarker(next);
        return;
    }
    CWnd* desktop = CWnd::GetDesktopWindow();
    // DCX_LOCKWINDOWUPDATE lets the strokes through while window updates are locked; the desktop's
    // window DC takes screen coordinates.
    CDC* dc = desktop->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (dc == nullptr)
        return;
    DrawOutlineOn(*dc, previous, next, first, width, previousWidth);
    desktop->ReleaseDC(dc);
}

void CLxDragFrameImpl::DrawOutlineOn(CDC& dc, const CRect& previous, const CRect& next, BOOL first, int width,
                                     int previousWidth)
{
    // Erasing is a second exclusive-or pass, so the previous rectangle and width must be exactly
    // those last drawn, or remnants stay on screen.
    dc.DrawDragRect(next, CSize(width, width), first ? nullptr : static_cast<LPCRECT>(previous),
                    CSize(previousWidth, previousWidth));
}

void CLxDragFrameImpl::MoveOutline(BOOL force)
{
    finalTarget = nullptr;
    if (dragged == nullptr || dragged->GetSafeHwnd() == nullptr || dockManager == nullptr)
        return;
    CreatePlaceholder();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    const CSize offset = cursor - hotPoint;
    // The threshold counts only until the first outline: with thresholds of 4, a move of (3, 3)
    // shows nothing and (4, 0) starts the drag. Afterwards outlineRect is filled and the smallest
    // move counts.
    if (std::abs(offset.cx) < g_dragThresholdX && std::abs(offset.cy) < g_dragThresholdY && outlineRect.IsRectEmpty() &&
        !force)
        return;
    outlineShown = TRUE;
    // Anything painted over the strokes would spoil their erasing, hence the lock; outside smart
    // docking FinishOutline releases it.
    dockManager->LockUpdate(TRUE);
    // What is on screen now, read before the rectangles below change, so that it can be erased.
    const CRect previous = dockPreviewRect.IsRectEmpty() ? outlineRect : dockPreviewRect;
    BOOL first = FALSE;
    CLxControlBar* bar = DYNAMIC_DOWNCAST(CLxControlBar, dragged);
    if (outlineRect.IsRectEmpty()) {
        dragged->GetWindowRect(outlineRect);
        // A docked bar is outlined in the size of its last floating rectangle, the size it would
        // have if dropped free.
        if (bar != nullptr && bar->GetParentMiniFrame() == nullptr) {
            const CRect floating = bar->GetRecentDockInfo().recentFloatingRect;
            outlineRect.right = outlineRect.left + floating.Width();
            outlineRect.bottom = outlineRect.top + floating.Height();
        }
        // The smaller floating size may leave the press point outside: with left 100 and
        // hotPoint.x 500 the outline shifts by 395, so its left edge lies 5 pixels before the
        // point.
        if (bar != nullptr && !outlineRect.PtInRect(hotPoint))
            outlineRect.OffsetRect(hotPoint.x - 5 - outlineRect.left, 0);
        first = TRUE;
    }
    CRect preview;
    BOOL drawTab = FALSE;
    CLxBaseControlBar* previousTarget = target;
    dockManager->CalcExpectedDockedRect(dragged, cursor, preview, drawTab, target);
    // A tab preview lasts only while the target stays the same and still wants a tab. Once it is
    // removed nothing is left to erase, hence first.
    if (previewTabIndex >= 0 && tabPreviewPane != nullptr && (previousTarget != target || !drawTab)) {
        HideTabPreview(tabPreviewPane);
        first = TRUE;
    }
    const BOOL tabbable = dragged->IsKindOf(RUNTIME_CLASS(CLxMiniFrameWnd)) || (bar != nullptr && bar->CanBeTabbed());
    // Both tab branches return without touching outlineRect or hotPoint, so when the cursor leaves
    // the tab, the next offset covers the whole way travelled meanwhile.
    if (target != nullptr && tabbable && drawTab && TabStripShows(target)) {
        InsertPreviewTab(static_cast<CLxBaseTabbedBar*>(target), first);
        return;
    }
    if (target != nullptr && tabbable && drawTab) {
        // Drawing the same exclusive-or shape again would erase it, so a preview already up is
        // left alone.
        if (previewTabIndex >= 0)
            return;
        if (!first)
            FinishOutline(FALSE);
        DrawTabOutline(target, FALSE);
        // Remembered so that a change of target and the end of the drag find the pane and erase its tab outline.
        tabPreviewPane = target;
        // Just a mark that a preview is up, not a tab position; with tabOutlineDrawn set,
        // HideTabPreview does not use it as an index.
        previewTabIndex = 1;
        return;
    }
    outlineRect.OffsetRect(offset);
    hotPoint = cursor;
    dockPreviewRect = preview;
    const int width = g_globalUiData.dragFrameWidths[preview.IsRectEmpty() ? 0 : 1];
    CRect next = dockPreviewRect;
    if (next.IsRectEmpty()) {
        // A free outline that lost the cursor is centred under it, its top 5 pixels above: a width
        // of 200 and a cursor at (600, 300) give left 500 and top 295.
        if (!outlineRect.PtInRect(cursor))
            outlineRect.OffsetRect(cursor.x - (outlineRect.left + outlineRect.Width() / 2),
                                   cursor.y - (outlineRect.top + 5));
        next = outlineRect;
    }
    if (SmartDockingActive() && dockPreviewRect.IsRectEmpty())
        return;
    // The free and the docked outline may differ in width, so the old one is erased with the width
    // it was drawn in.
    DrawOutline(previous, next, first, width, lastOutlineWidth);
    lastOutlineWidth = width;
}

void CLxDragFrameImpl::FinishOutline(BOOL clear)
{
    if (dockManager == nullptr)
        return;
    if (SmartDockingActive())
        dockManager->GetSmartDockingManager()->HidePlaceMarker();
    const CRect shown = dockPreviewRect.IsRectEmpty() ? outlineRect : dockPreviewRect;
    // Has to come before HideTabPreview, which resets previewTabIndex. Without a tab preview,
    // drawing the shown rectangle once more erases it.
    if (previewTabIndex >= 0)
        dockAsTab = TRUE;
    else if (!SmartDockingActive())
        DrawOutline(CRect(), shown, TRUE, lastOutlineWidth, 4);
    if (clear) {
        HideTabPreview(nullptr);
        outlineRect.SetRectEmpty();
        dockPreviewRect.SetRectEmpty();
        // The target is handed over for the drop; the next MoveOutline clears finalTarget again.
        finalTarget = target;
        target = nullptr;
    }
    outlineShown = FALSE;
    if (!SmartDockingActive())
        dockManager->LockUpdate(FALSE);
}

void CLxDragFrameImpl::ShowTabPreview(CLxBaseControlBar* pane)
{
    if (TabStripShows(pane)) {
        target = pane;
        InsertPreviewTab(static_cast<CLxBaseTabbedBar*>(pane), TRUE);
        return;
    }
    // A pane without a visible strip gets the drawn tab shape, unless a preview is already up.
    if (previewTabIndex >= 0 || pane == nullptr || !pane->IsKindOf(RUNTIME_CLASS(CLxDockingControlBar)))
        return;
    DrawTabOutline(pane, FALSE);
    target = pane;
    tabPreviewPane = pane;
    previewTabIndex = 1;
}

void CLxDragFrameImpl::HideTabPreview(CLxBaseControlBar* pane)
{
    if (pane == nullptr)
        pane = tabPreviewPane;
    if (pane == nullptr || previewTabIndex < 0)
        return;
    auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, pane);
    // Only a real placeholder tab is taken out of the strip; a drawn shape is erased in the else
    // branch.
    if (tabbed != nullptr && !tabOutlineDrawn && placeholder != nullptr && placeholder->GetSafeHwnd() != nullptr) {
        placeholder->ShowWindow(SW_HIDE);
        // The tab strip repaints without the placeholder: updates are let through around the removal.
        const BOOL locked = !SmartDockingActive() && dockManager != nullptr;
        if (locked)
            dockManager->LockUpdate(FALSE);
        CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
        // The index is checked against the placeholder, so a strip that changed meanwhile does not
        // lose another pane's tab.
        if (tabs != nullptr && previewTabIndex < tabs->GetTabCount() && tabs->GetTabWnd(previewTabIndex) == placeholder)
            tabs->RemoveTab(previewTabIndex, TRUE);
        if (locked)
            dockManager->LockUpdate(TRUE);
    } else {
        DrawTabOutline(pane, TRUE);
    }
    // The dragged window comes back when the preview hid it, also when smart docking stopped meanwhile: it would
    // otherwise stay hidden after the drag.
    if (m_draggedHidden && dragged != nullptr && dragged->GetSafeHwnd() != nullptr)
        dragged->ShowWindow(SW_SHOW);
    m_draggedHidden = FALSE;
    previewTabIndex = -1;
    tabPreviewPane = nullptr;
}

// For a pane (0, 0, 300, 200), width 4 and tab height 20 at the bottom, the body is (0, 0, 300,
// 180), the tab (10, 180, 50, 200) and the seam (14, 176, 46, 184).
void CLxDragFrameImpl::CalcTabOutline(const CRect& pane, int width, int tabHeight, BOOL onTop, CRect& tab, CRect& body,
                                      CRect& seam)
{
    body = pane;
    int joint;
    if (onTop) {
        tab = CRect(pane.left, pane.top, pane.right, pane.top + tabHeight);
        body.top += tabHeight;
        joint = body.top;
    } else {
        tab = CRect(pane.left, pane.bottom - tabHeight, pane.right, pane.bottom);
        body.bottom -= tabHeight;
        joint = body.bottom;
    }
    tab.left = body.left + 10;
    tab.right = tab.left + 40;
    // On a narrow pane the tab ends short of the body's right edge: a pane from 0 to 40 with width
    // 4 gives a tab from 10 to 32.
    if (tab.right >= body.right)
        tab.right = body.right - width - 4;
    // The seam is twice the stroke width high, so its strokes fill it and cancel the body's and
    // the tab's edges between them, which joins the two shapes.
    seam = CRect(tab.left + width, joint - width, tab.right - width, joint + width);
}

void CLxDragFrameImpl::DrawTabOutline(CLxBaseControlBar* pane, BOOL erase)
{
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    const int width = g_globalUiData.dragFrameWidths[1];
    CRect window;
    pane->GetWindowRect(window);
    CRect tab, body, seam;
    CalcTabOutline(window, width, g_globalUiData.textHeight, CLxTabbedControlBar::tabsOnTop, tab, body, seam);
    if (SmartDockingActive()) {
        CLxSmartDockingManager* smart = dockManager->GetSmartDockingManager();
        if (erase)
            smart->HidePlaceMarker();
        else
            smart->ShowTabbedPlaceMarker(body, tab.left - body.left, tab.Width(), tab.Height());
        // Kept for the tabbed marker too: HideTabPreview then hides it rather than look for a placeholder tab that
        // a tabbed pane never got, which would leave the marker shown.
        tabOutlineDrawn = !erase;
        return;
    }
    // Drawing and erasing are the same exclusive-or strokes.
    for (const CRect& part : {tab, body, seam})
        DrawOutline(CRect(), part, TRUE, width, width);
    tabOutlineDrawn = !erase;
}
