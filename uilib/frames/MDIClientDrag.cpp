// CLxMainClientAreaWnd: dragging tabs between tab groups and out of the frame; the drop-feedback rectangle and
// the window that carries dragged documents outside their frame.
#include "framework/Pch.h"
#include "uilib/frames/MDIClientArea.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

namespace {

// Follows a tab drag from mouse move to drop or cancellation. OnTabGroupMouseMove chooses between
// a feedback rectangle over a tab group and a picture window that follows the cursor elsewhere,
// and notes the proposed place in m_rectDropFeedback. OnMoveTabComplete reads that note and the
// picture's visibility to decide between another frame, a new group and an existing one;
// OnCancelTabMove just clears up. g_hwndFeedbackClient names the client area that showed feedback
// last, across frames. Both helper windows delete their objects when destroyed, so pointers to
// them must be cleared at the same time.
constexpr UINT kMoveTabCursor = 17047;
constexpr UINT kNoMoveTabCursor = 17048;
constexpr COLORREF kFeedbackColor = RGB(47, 103, 190);

// The drag window whose creation is under way: a creation that fails keeps the object, window-less, for its caller.
CLxMDIChildDragWnd* g_pCreatingDragWnd = nullptr;

// The library cursor, loaded once into the shared record, or the system's stand-in when the resource is missing.
HCURSOR TabCursor(UINT id)
{
    // A reference into the shared record, so the assignments below are what keeps the handle for
    // later calls. Slot 0 holds the move cursor, slot 1 the refusing one.
    HCURSOR& cursor = g_globalUiData.hcurTabGroup[id == kMoveTabCursor ? 0 : 1];
    if (cursor == nullptr) {
        CLxLocalResource library;
        cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    }
    // The system cursor goes into the same slot, so a resource that could not be loaded is not
    // looked up again on the next mouse move.
    if (cursor == nullptr)
        cursor = ::LoadCursorW(nullptr, id == kMoveTabCursor ? IDC_ARROW : IDC_NO);
    return cursor;
}

void ArrowCursor()
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

// Null for a handle whose window is gone, for a window without a permanent object and for one of
// another class, so a handle kept during the drag can be passed without a check.
CLxMainClientAreaWnd* AsClientArea(HWND window)
{
    return ::IsWindow(window) ? DYNAMIC_DOWNCAST(CLxMainClientAreaWnd, CWnd::FromHandlePermanent(window)) : nullptr;
}

CLxMDIFrameWnd* AsMDIFrameWindow(HWND window)
{
    return ::IsWindow(window) ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CWnd::FromHandlePermanent(window)) : nullptr;
}

// The object alone is not enough: the view counts as shown once it has a window. The frame must
// not be null.
BOOL ShowsBackstage(CLxMDIFrameWnd* frame)
{
    CWnd* view = frame->GetFrameImpl().backstageView;
    return view != nullptr && view->GetSafeHwnd() != nullptr;
}

} // namespace

// True from a successful CLxMDIChildDragWnd::Create until that window's PostNcDestroy. A drag
// whose picture window could not be made does not count.
BOOL CLxMainClientAreaWnd::IsDraggingChild()
{
    return g_hwndChildDragWnd != nullptr;
}

// Returns the proposed place in screen coordinates. It also sets m_bNewGroupVertical, even when
// the result is empty, and OnMoveTabComplete later passes that on to CreateNewTabGroup.
CRect CLxMainClientAreaWnd::DropFeedbackFor(CLxTabWnd* source, CLxTabWnd* target, CPoint screen)
{
    CRect r;
    target->GetWindowRect(r);
    // An existing arrangement fixes the direction; with none (0) the nearer edge decides. In a
    // group from (0,0) to (800,600), a cursor at (790,300) is 10 from the right and 300 from the
    // bottom, so the new group goes to the right.
    const BOOL sideBySide =
        m_nGroupOrientation == 1 || (m_nGroupOrientation == 0 && r.right - screen.x < r.bottom - screen.y);
    CRect zone = r;
    if (sideBySide)
        zone.left = r.right - m_nNewGroupZone;
    else
        zone.top = r.bottom - m_nNewGroupZone;
    // The narrow zone along the edge triggers the split, while the rectangle shown is the half the
    // new group would take: for a group 800 wide, its left side is at 400.
    CRect feedback = r;
    if (sideBySide)
        feedback.left = r.right - (r.right - r.left) / 2;
    else
        feedback.top = r.bottom - (r.bottom - r.top) / 2;
    m_bNewGroupVertical = sideBySide;
    // Outside the zone a drop can only join a group, and just through another group's tab strip.
    // The rest of the pages and the source itself propose nothing.
    if (!zone.PtInRect(screen)) {
        if (target == source)
            return CRect();
        CPoint client = screen;
        target->ScreenToClient(&client);
        if (!target->IsPtInTabsArea(client))
            return CRect();
        // The exact pages rectangle matters: OnMoveTabComplete compares it with the saved one to
        // tell joining this group from making a new one.
        CRect pages = target->GetPagesRect();
        target->ClientToScreen(pages);
        return pages;
    }
    // Splitting a group off its own only tab would leave the source empty and change nothing.
    if (target == source && source->GetTabCount() == 1)
        return CRect();
    return feedback;
}

// Handles one mouse move of the drag; lParam is the cursor in client coordinates of the tab window
// that holds the capture. Over the source's own strip it returns 0 and withdraws its feedback; it
// returns 1 when it proposes a drop in a group or carries the documents outside.
LRESULT CLxMainClientAreaWnd::OnTabGroupMouseMove(WPARAM, LPARAM lParam)
{
    auto* source = DYNAMIC_DOWNCAST(CLxTabWnd, CWnd::FromHandlePermanent(::GetCapture()));
    if (source == nullptr)
        return 0;
    m_bDetachOnly = FALSE;
    // The only tab of the only group has no other group to go to. What remains is taking it out of
    // the frame, and without detaching the move is ignored.
    if (m_lstTabGroups.size() == 1 && source->GetTabCount() == 1) {
        if (!m_bDetachingEnabled)
            return 0;
        m_bDetachOnly = TRUE;
    }
    // The drag object is made once, on the first move that has something to carry, and stays until
    // the drop or the cancellation.
    if (m_pChildDragWnd == nullptr && m_bDetachingEnabled) {
        std::vector<CLxMDIChildWnd*> children;
        std::vector<int> selected;
        // Without a selection the active tab is what is being dragged.
        if (source->GetSelectedTabs(selected) == 0 && source->GetActiveTab() >= 0)
            selected.push_back(source->GetActiveTab());
        for (int index : selected) {
            auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, source->GetTabWnd(index));
            // Tabs of other windows, and of library children that are not normal ones, stay out of
            // the carried list.
            if (child != nullptr && child->IsNormalChild())
                children.push_back(child);
        }
        if (!children.empty()) {
            // Kept without a window when it cannot be made: it still marks the frame under the cursor.
            m_pChildDragWnd = new CLxMDIChildDragWnd(GetSafeHwnd());
            m_pChildDragWnd->Create(children, source);
            // Marking this client area at once lets the strip test below succeed on this same
            // move, before any rectangle has been shown.
            g_hwndFeedbackClient = GetSafeHwnd();
        }
    }
    // With the mouse captured, coordinates can be negative, left of or above the tab window. The
    // cast to short keeps the sign: a low word of 0xFFF6 becomes -10, not 65526.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const BOOL dragWindow = m_pChildDragWnd != nullptr && m_pChildDragWnd->GetSafeHwnd() != nullptr;
    if (source->IsPtInTabsArea(point) && g_hwndFeedbackClient == GetSafeHwnd()) {
        ArrowCursor();
        ShowDropFeedback(nullptr);
        m_rectDropFeedback.SetRectEmpty();
        if (dragWindow)
            m_pChildDragWnd->ShowWindow(SW_HIDE);
        return 0;
    }
    CPoint screen = point;
    source->ClientToScreen(&screen);
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    // Another frame may lie over this client area. If the previous MoveToCursor chose that frame
    // and the cursor is still within it, the position counts as outside, or the feedback would
    // jump back to the window underneath.
    BOOL outside = !client.PtInRect(screen);
    if (!outside && m_pChildDragWnd != nullptr) {
        CLxMDIFrameWnd* target = AsMDIFrameWindow(m_pChildDragWnd->m_hwndTargetFrame);
        CRect targetRect;
        if (target != nullptr) {
            target->GetWindowRect(targetRect);
            outside = targetRect.PtInRect(screen);
        }
    }
    if (outside) {
        // The rectangle and the noted place go together: a place left behind would make a later
        // drop act on a proposal no longer shown.
        ShowDropFeedback(nullptr);
        m_rectDropFeedback.SetRectEmpty();
        if (m_pChildDragWnd != nullptr)
            m_pChildDragWnd->MoveToCursor();
        else
            ::SetCursor(TabCursor(kNoMoveTabCursor));
        return 1;
    }
    ::SetCursor(TabCursor(kMoveTabCursor));
    CLxTabWnd* target = TabGroupFromPoint(screen);
    if (target == nullptr) {
        ShowDropFeedback(nullptr);
        m_rectDropFeedback.SetRectEmpty();
        if (m_pChildDragWnd != nullptr)
            m_pChildDragWnd->MoveToCursor();
        return 0;
    }
    // A document that can only be detached gets no proposal inside its own frame.
    if (!m_bDetachOnly) {
        const CRect feedback = DropFeedbackFor(source, target, screen);
        // An empty rectangle still marks this client area as the one showing feedback: from the next move the
        // source's own strip is left to the tab window, which reorders its tabs.
        ShowDropFeedback(&feedback);
        m_rectDropFeedback = feedback;
    }
    // Hiding is more than looks: OnMoveTabComplete takes a visible picture window as a drop
    // outside and a hidden one as a drop among the groups.
    if (dragWindow)
        m_pChildDragWnd->ShowWindow(SW_HIDE);
    return 1;
}

// Ends the drag; wParam is the source tab window and lParam the cursor in its client coordinates.
// Carried documents are tried first, and if none was handled the drop is treated as a move between
// groups.
LRESULT CLxMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam)
{
    // Copied before the clearing below, since this rectangle decides what the group part does.
    const CRect saved = m_rectDropFeedback;
    ShowDropFeedback(nullptr);
    m_rectDropFeedback.SetRectEmpty();
    g_hwndFeedbackClient = nullptr;
    ArrowCursor();
    if (m_pChildDragWnd != nullptr) {
        CLxMDIChildDragWnd* drag = m_pChildDragWnd;
        // The member is cleared first because the object deletes itself when its window is
        // destroyed further down.
        m_pChildDragWnd = nullptr;
        int handled = 0;
        if (drag->GetSafeHwnd() != nullptr && drag->IsWindowVisible()) {
            CLxMDIFrameWnd* frame = GetMDIFrame();
            CLxMDIFrameWnd* target = AsMDIFrameWindow(drag->m_hwndTargetFrame);
            // A frame that shows its backstage takes no documents; they then get a new frame as if
            // dropped on the desktop.
            if (target != nullptr && ShowsBackstage(target))
                target = nullptr;
            if (target != nullptr) {
                target->GetClientArea().ShowDropFeedback(nullptr);
                // Windows keeps one locked window at a time, so a single call with null after the
                // loop releases whichever frame was locked here.
                target->LockWindowUpdate();
            }
            CRect rect;
            drag->GetWindowRect(rect);
            // The picture is the size of a document, and the new frame needs its caption and
            // borders around that. With a caption of 23 and borders of 4, (100,100)-(500,400)
            // becomes (96,73)-(504,404).
            rect.top -= ::GetSystemMetrics(SM_CYCAPTION);
            rect.InflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
            // A copy, so the loop does not depend on the drag object while frames are made and
            // children change places.
            const std::vector<CLxMDIChildWnd*> children = drag->m_lstChildren;
            for (CLxMDIChildWnd* child : children) {
                if (child == nullptr || frame == nullptr)
                    continue;
                if (target != nullptr) {
                    target->OnMoveChildToOtherFrame(child);
                } else {
                    // The first document creates the frame and the assignment makes it the target,
                    // so the following documents join it instead of each getting a frame.
                    target = frame->CreateDetachedFrame(child, rect);
                    if (target != nullptr)
                        target->LockWindowUpdate();
                }
                // Counts the documents passed on, whether or not a frame came of it, so that such
                // a drop is not also taken as a move between groups.
                ++handled;
            }
            ::LockWindowUpdate(nullptr);
            if (target != nullptr)
                target->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        // Destroying the window also deletes the object; without a window nothing else would.
        if (drag->GetSafeHwnd() != nullptr)
            drag->DestroyWindow();
        else
            delete drag;
        if (handled > 0)
            return 0;
    }
    auto* source = DYNAMIC_DOWNCAST(CLxTabWnd, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
    if (m_bDetachOnly || source == nullptr)
        return 0;
    CPoint screen(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    source->ClientToScreen(&screen);
    CLxTabWnd* target = TabGroupFromPoint(screen);
    if (target == nullptr)
        return 0;
    BOOL allowed = TRUE;
    // No place was proposed, so a menu is offered at the cursor if any command applies. A TRUE
    // answer, or no menu at all, ends the drop below without a move; FALSE goes on and moves the
    // tab to the group under the cursor.
    if (saved.IsRectEmpty()) {
        const DWORD flags = GetTabMenuFlags();
        CLxMDIFrameWnd* frame = GetMDIFrame();
        if (flags != 0 && frame != nullptr) {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            allowed = frame->ShowTabbedDocumentMenu(cursor.x, cursor.y, flags, TRUE);
        }
    }
    CRect pages = target->GetPagesRect();
    target->ClientToScreen(pages);
    CLxTabWnd* destination = target;
    if (allowed) {
        if (saved.IsRectEmpty())
            return 0;
        // A saved rectangle equal to the target's pages means joining that group. Another one is
        // the half proposed for a new group, which is made there in the direction noted with the
        // feedback.
        if (saved != pages)
            destination = CreateNewTabGroup(target, saved, m_bNewGroupVertical);
    } else if (target == source) {
        // Dropped on its own group, the tab can only be split off, and that needs another tab to
        // stay behind.
        if (source->GetTabCount() < 2)
            return 0;
        // Without an arrangement yet, the new group goes beside the old one. Pages from 0 to 800
        // give it 400 to 800.
        const BOOL below = m_nGroupOrientation == 2;
        CRect half = pages;
        if (below)
            half.top = pages.bottom - pages.Height() / 2;
        else
            half.left = pages.right - pages.Width() / 2;
        destination = CreateNewTabGroup(target, half, !below);
    }
    // The destination is null when the new group could not be made, and the tabs then stay where
    // they are. The index -1 stands for the selected tabs, or the active one.
    if (destination != nullptr)
        MoveTabToGroup(source, destination, -1);
    return 0;
}

// Undoes what the moves have shown without moving a document. Deleting the drag object also takes
// the feedback off the frame it had marked, through its destructor.
LRESULT CLxMainClientAreaWnd::OnCancelTabMove(WPARAM, LPARAM)
{
    if (m_pChildDragWnd != nullptr) {
        if (m_pChildDragWnd->GetSafeHwnd() != nullptr)
            m_pChildDragWnd->DestroyWindow();
        else
            delete m_pChildDragWnd; // window-less: no window deletes it
        m_pChildDragWnd = nullptr;
    }
    ShowDropFeedback(nullptr);
    m_rectDropFeedback.SetRectEmpty();
    g_hwndFeedbackClient = nullptr;
    return 0;
}

// Shows the rectangle, given in screen coordinates, or removes it for null. The window is made on
// the first call and just moved afterwards. Removing it leaves g_hwndFeedbackClient as it is; the
// drop and cancel handlers reset that themselves.
void CLxMainClientAreaWnd::ShowDropFeedback(const CRect* rect)
{
    if (rect == nullptr) {
        // The object is not deleted here: DestroyWindow ends in its PostNcDestroy, which does it,
        // so the pointer is dropped right after.
        if (m_pDragRectWnd != nullptr && m_pDragRectWnd->GetSafeHwnd() != nullptr)
            m_pDragRectWnd->DestroyWindow();
        m_pDragRectWnd = nullptr;
        return;
    }
    // Brings the frame in front of others that overlap it, without activating it, so the proposed
    // place can be seen.
    if (CWnd* frame = GetParent())
        frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // One client area shows feedback at a time. The call with null returns before it reaches this
    // test, so two client areas cannot call each other in turn.
    if (g_hwndFeedbackClient != GetSafeHwnd()) {
        if (CLxMainClientAreaWnd* other = AsClientArea(g_hwndFeedbackClient))
            other->ShowDropFeedback(nullptr);
    }
    g_hwndFeedbackClient = GetSafeHwnd();
    if (m_pDragRectWnd != nullptr && m_pDragRectWnd->GetSafeHwnd() != nullptr) {
        m_pDragRectWnd->SetWindowPos(nullptr, rect->left, rect->top, rect->Width(), rect->Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    m_pDragRectWnd = new CLxDragRectWnd;
    // A window that could not be made has deleted its object already (its PostNcDestroy runs on every failure).
    if (!m_pDragRectWnd->Create(*rect, this))
        m_pDragRectWnd = nullptr;
}

// Marks this whole client area as the target for documents from another frame, or unmarks it when
// the child is null. MoveToCursor calls it for the frames other than the source's; the child is
// just tested, not used.
void CLxMainClientAreaWnd::ShowFrameDropTarget(CLxMDIChildWnd* child)
{
    CLxMDIFrameWnd* frame = GetMDIFrame();
    if (child == nullptr || (frame != nullptr && ShowsBackstage(frame))) {
        ShowDropFeedback(nullptr);
        return;
    }
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    ShowDropFeedback(&client);
    m_rectDropFeedback = client;
    ::SetCursor(TabCursor(kMoveTabCursor));
}

BEGIN_MESSAGE_MAP(CLxDragRectWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CLxDragRectWnd::Create(const CRect& rect, CWnd* owner)
{
    // Whether the system offers layered windows decides both the style here and the way OnPaint
    // draws.
    const BOOL layered = g_globalUiData.boundEntryPoints.setLayeredWindowAttributes != nullptr;
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | (layered ? WS_EX_LAYERED : 0);
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUTrackingWnd");
    CWnd* parent = owner != nullptr ? owner : AfxGetMainWnd();
    if (!CreateEx(exStyle, className, L"", 0x80000100, rect.left, rect.top, rect.Width(), rect.Height(),
                  parent != nullptr ? parent->GetSafeHwnd() : nullptr, nullptr, nullptr))
        return FALSE;
    // An alpha of 127 out of 255 lets about half of what lies beneath show through.
    if (layered)
        g_globalUiData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, 127, LWA_ALPHA);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// The last call a window makes on its object, so deleting here is in order, provided the object
// was made with new.
void CLxDragRectWnd::PostNcDestroy()
{
    delete this;
}

// Reporting the background as erased leaves the pixels alone. The inverting branch of OnPaint
// needs what is already on the screen.
BOOL CLxDragRectWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// A layered window is filled with a plain colour and the system blends it. Without layering, or
// with 8 bits per pixel or fewer, the pixels beneath are combined with a pattern so that they stay
// recognisable.
void CLxDragRectWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    const BOOL layered = (GetExStyle() & WS_EX_LAYERED) != 0;
    if (layered && g_globalUiData.bitsPerPixel > 8) {
        CBrush brush(CLxDrawManager::ScaleColor(kFeedbackColor, 105));
        dc.FillRect(client, &brush);
        return;
    }
    // Each channel is taken from 255, so (47,103,190) gives (208,152,65). PATINVERT then combines
    // the scaled result with the screen by exclusive or.
    const COLORREF inverted =
        RGB(255 - GetRValue(kFeedbackColor), 255 - GetGValue(kFeedbackColor), 255 - GetBValue(kFeedbackColor));
    CBrush brush(CLxDrawManager::ScaleColor(inverted, 50));
    CBrush* old = dc.SelectObject(&brush);
    dc.PatBlt(client.left, client.top, client.Width(), client.Height(), PATINVERT);
    // The brush must be out of the device context before its destructor deletes it.
    dc.SelectObject(old);
}

BEGIN_MESSAGE_MAP(CLxMDIChildDragWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLxMDIChildDragWnd::CLxMDIChildDragWnd(HWND sourceClient)
    : m_hwndSourceClient(sourceClient), m_hwndTargetFrame(nullptr), m_pSourceGroup(nullptr)
{
}

// However the drag ends, the frame marked last loses its rectangle here. The handle is checked
// again because that frame may have closed meanwhile.
CLxMDIChildDragWnd::~CLxMDIChildDragWnd()
{
    if (CLxMDIFrameWnd* target = AsMDIFrameWindow(m_hwndTargetFrame))
        target->GetClientArea().ShowDropFeedback(nullptr);
}

// Makes the picture window over the active document, extended by the tab strip's height. On FALSE
// the object stays usable without a window, so the caller keeps it and must delete it itself.
BOOL CLxMDIChildDragWnd::Create(const std::vector<CLxMDIChildWnd*>& children, CLxTabWnd* sourceGroup)
{
    // Filled before any check can fail, since MoveToCursor needs the first child even when there
    // is no window.
    m_lstChildren.insert(m_lstChildren.end(), children.begin(), children.end());
    auto* active = sourceGroup != nullptr ? DYNAMIC_DOWNCAST(CLxMDIChildWnd, sourceGroup->GetActiveWnd()) : nullptr;
    if (m_lstChildren.empty() || active == nullptr)
        return FALSE;
    if (CLxWorkspace* workspace = GetWorkspace())
        workspace->TakeWindowSnapshot(m_bmpSnapshot, active);
    m_pSourceGroup = sourceGroup;
    CRect rect;
    // The group cannot be null from here on, because the active child was obtained through it.
    active->GetClientRect(rect);
    active->ClientToScreen(rect);
    rect.bottom += sourceGroup->GetTabsHeight();
    const CString className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // A failing CreateEx runs PostNcDestroy too; this mark keeps that from deleting the object
    // that is still executing. It has to be cleared on success as well, or the window would later
    // go without its object.
    g_pCreatingDragWnd = this;
    const BOOL created = CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, L"", WS_POPUP | WS_DISABLED, rect.left,
                                  rect.top, rect.Width(), rect.Height(), nullptr, nullptr, nullptr);
    g_pCreatingDragWnd = nullptr;
    if (created)
        g_hwndChildDragWnd = GetSafeHwnd();
    return created;
}

// Moves the picture along and finds the frame under the cursor. The list of children must not be
// empty: its first entry is handed to the target frame.
void CLxMDIChildDragWnd::MoveToCursor()
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Without a window (it could not be made) only the frame under the cursor is marked.
    if (GetSafeHwnd() != nullptr) {
        CRect window;
        GetWindowRect(window);
        // The grip is the point of the picture that stays under the cursor. It starts as the
        // middle of the top edge, half a caption down.
        CSize grip(window.Width() / 2, ::GetSystemMetrics(SM_CYCAPTION) / 2);
        const int index =
            m_pSourceGroup != nullptr && m_pSourceGroup->GetSafeHwnd() != nullptr && !m_lstChildren.empty()
                ? m_pSourceGroup->FindTabByHwnd(m_lstChildren.front()->GetSafeHwnd())
                : -1;
        CRect tab;
        if (index >= 0 && m_pSourceGroup->GetTabRect(index, tab)) {
            // With a known tab rectangle the picture hangs by the middle of its first tab.
            // Location 0 has the strip at the bottom: a picture 300 high with a tab of 20 gives
            // 300 + 10 - 20 = 290, the middle of the tab above the lower edge.
            grip = CSize(tab.Width() / 2, tab.Height() / 2);
            if (m_pSourceGroup->location == 0)
                grip.cy = window.Height() + tab.Height() / 2 - tab.Height();
        }
        SetWindowPos(&CWnd::wndTop, cursor.x - grip.cx, cursor.y - grip.cy, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Found afresh on each move, so leaving a frame also removes it as the target of a drop.
    m_hwndTargetFrame = nullptr;
    CLxMainClientAreaWnd* source = AsClientArea(m_hwndSourceClient);
    CWnd* sourceFrame = source != nullptr ? source->GetParent() : nullptr;
    POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition();
    while (pos != nullptr) {
        auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
        if (frame == nullptr || frame->GetSafeHwnd() == nullptr || frame == sourceFrame)
            continue;
        CRect rect;
        frame->GetWindowRect(rect);
        // The first frame in list order that contains the cursor wins. The others are told to drop
        // their feedback, which also clears a frame the cursor has just left.
        if (rect.PtInRect(cursor) && m_hwndTargetFrame == nullptr) {
            frame->GetClientArea().ShowFrameDropTarget(m_lstChildren.front());
            m_hwndTargetFrame = frame->GetSafeHwnd();
        } else {
            frame->GetClientArea().ShowFrameDropTarget(nullptr);
        }
    }
    // Over a target, ShowFrameDropTarget has set the cursor already.
    if (m_hwndTargetFrame == nullptr)
        ArrowCursor();
}

BOOL CLxMDIChildDragWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Draws a small copy of the document with its tabs: the strip on the group's side, the snapshot in
// the rest and a border last, so that nothing covers it.
void CLxMDIChildDragWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillRect(client, &g_globalUiData.brBarFace);
    // The group may have lost its window during the drag; the snapshot then gets the whole area.
    const int strip =
        m_pSourceGroup != nullptr && m_pSourceGroup->GetSafeHwnd() != nullptr ? m_pSourceGroup->GetTabsHeight() : 0;
    const BOOL top = m_pSourceGroup != nullptr && m_pSourceGroup->location == 1;
    int x = 5;
    if (strip > 0) {
        dc.SetBkMode(TRANSPARENT);
        // The tabs are drawn as the group's active tab, bold when its active labels are and it uses the library's
        // fonts.
        const BOOL bold =
            m_pSourceGroup->m_bBoldActiveTab && m_pSourceGroup->ownFont == nullptr && !m_pSourceGroup->largeFont;
        CFont* oldFont =
            dc.SelectObject(bold ? &g_globalUiData.boldFont : CFont::FromHandle(m_pSourceGroup->GetTabFont()));
        COLORREF shadow = 0, text = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
        CBrush* faceBrush = nullptr;
        CBrush* blackBrush = nullptr;
        CLxVisualManager::GetInstance()->GetTabColors(m_pSourceGroup, shadow, text, highlight, face, darkShadow, light,
                                                      faceBrush, blackBrush);
        CPen pen(PS_SOLID, 1, shadow);
        CPen* oldPen = dc.SelectObject(&pen);
        for (CLxMDIChildWnd* child : m_lstChildren) {
            const int index = m_pSourceGroup->FindTabByHwnd(child->GetSafeHwnd());
            // A child that has left the group meanwhile has no record here and is passed over.
            CLxTabInfo* info = m_pSourceGroup->TabAt(index);
            if (info == nullptr)
                continue;
            // The record's rectangles move along for drawing and are restored afterwards.
            const CRect saved = info->rect;
            const CRect savedClose = info->closeRect;
            CRect rect = saved;
            // Tabs are lined up from x = 5, each starting where the one before ended: widths of 80
            // and 60 put them at 5 and 85.
            rect.MoveToXY(x, top ? 3 : client.Height() - strip - 2);
            info->rect = rect;
            // The close button moves by the same distance as its tab; an empty rectangle means
            // there is none to move.
            if (!savedClose.IsRectEmpty())
                info->closeRect.OffsetRect(rect.left - saved.left, rect.top - saved.top);
            CLxVisualManager::GetInstance()->DrawTab(&dc, rect, index, TRUE, m_pSourceGroup);
            info->rect = saved;
            info->closeRect = savedClose;
            x += rect.Width();
        }
        // The local pen must be deselected before it is destroyed at the end of this block.
        dc.SelectObject(oldPen);
        dc.SelectObject(oldFont);
    }
    if (m_bmpSnapshot.GetSafeHandle() != nullptr) {
        CRect picture = client;
        if (top)
            picture.top += strip;
        else
            picture.bottom -= strip;
        dc.DrawState(picture.TopLeft(), picture.Size(), &m_bmpSnapshot, DST_BITMAP);
    }
    CBrush frame(g_globalUiData.barShadowColor);
    dc.FrameRect(client, &frame);
}

// Clearing the handle ends IsDraggingChild.
void CLxMDIChildDragWnd::PostNcDestroy()
{
    g_hwndChildDragWnd = nullptr;
    // Not while its window is being made: the client area keeps the object, window-less, for the rest of the drag.
    if (this != g_pCreatingDragWnd)
        delete this;
}
