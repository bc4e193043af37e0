// CLxBarContainerManager: adding, inserting, removing and replacing the panes of an area, its sliders, drag
// limits, docking hit tests and its saved record.
#include "framework/Pch.h"
#include "uilib/docking/BarContainerManager.h"

#include "framework/Archive.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>

// Keeps the panes of one docking area in two forms at once: a binary tree of nodes, which fixes
// the layout, and flat lists of panes and sliders, used for lookup, hit tests and visibility.
// Create makes the empty root. A pane or a whole foreign tree then enters beside a target: the
// target's rectangle is split, a slider is made for the gap, and a new node with both parts goes
// into the tree. Code that changes one form has to bring the other along, because lookups start
// from either. Slider drags and resizes run from the root down through the nodes, and the saved
// record holds the tree first and the pane list after it.
IMPLEMENT_DYNCREATE(CLxBarContainerManager, CObject)

namespace {

// Reads the window's own WS_VISIBLE style instead of asking whether it can be seen, so a shown
// pane inside a hidden parent still counts as visible. A null pointer or a window without a handle
// counts as hidden.
BOOL WindowVisible(const CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr && (window->GetStyle() & WS_VISIBLE) != 0;
}

// Gives the rectangle in the site's client coordinates; without a live site it stays in screen
// coordinates.
CRect ScreenRectIn(CWnd* site, const CWnd* window)
{
    CRect rect;
    window->GetWindowRect(rect);
    if (site != nullptr && site->GetSafeHwnd() != nullptr)
        site->ScreenToClient(rect);
    return rect;
}

// Moves windows under a new parent keeping their screen rectangles (visible windows only). They are not parked
// outside the parent's corner: AddContainer measures a moved tree from its panes' window rectangles, so parked
// panes, piled on one another, would give the tree a wrong size.
void MoveUnderParent(const CObList& windows, CWnd* parent)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return;
    for (POSITION pos = windows.GetHeadPosition(); pos != nullptr;) {
        auto* window = static_cast<CWnd*>(windows.GetNext(pos));
        // Hidden windows stay under their old parent, matching AddControlBarsToList, which does
        // not collect them either.
        if (!WindowVisible(window) || window->GetParent() == parent)
            continue;
        CRect rect;
        // The screen rectangle has to be read before SetParent: a child keeps its client
        // coordinates when its parent changes, so afterwards it would already be at another place
        // on the screen.
        window->GetWindowRect(rect);
        window->SetParent(parent);
        parent->ScreenToClient(rect);
        window->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Cuts a band extent deep off the container's outer edge for the new bar (direction points inwards), then the
// slider's thickness between the bar and what is left of the container.
void CutDockBand(CRect& containerRect, CRect& newRect, CRect& sliderRect, int extent, LONG RECT::*outer,
                 LONG RECT::*inner, int direction)
{
    // With a container from 0 to 400, an extent of 100 and a slider 4 thick, docking left gives
    // the bar 0 to 100, the slider 100 to 104 and the container 104 to 400. Docking right runs
    // with direction -1: bar 300 to 400, slider 296 to 300, container 0 to 296.
    newRect.*outer = containerRect.*outer;
    newRect.*inner = newRect.*outer + direction * extent;
    containerRect.*outer = newRect.*inner + direction * g_sliderThickness;
    sliderRect.*inner = containerRect.*outer;
    sliderRect.*outer = newRect.*inner;
}

} // namespace

CLxBarContainerManager::CLxBarContainerManager() = default;

// The tree is discarded only while this manager owns it; after AddContainerManagerToBar has handed
// the root to another manager, m_destroyRoot is FALSE and just the pointers are dropped. The
// sliders forget the manager before the nodes go, so none of them refers to a manager that is
// being destroyed.
CLxBarContainerManager::~CLxBarContainerManager()
{
    if (m_destroyRoot) {
        for (POSITION pos = m_containerSliderList.GetHeadPosition(); pos != nullptr;)
            static_cast<CLxSlider*>(m_containerSliderList.GetNext(pos))->SetContainerManager(nullptr);
        m_containerSliderList.RemoveAll();
        CLxBarContainer::Discard(m_rootContainer);
    }
    m_rootContainer = nullptr;
    m_controlBarList.RemoveAll();
    m_containerSliderList.RemoveAll();
}

CLxDockingControlBar* CLxBarContainerManager::BarAt(POSITION pos) const
{
    return static_cast<CLxDockingControlBar*>(m_controlBarList.GetAt(pos));
}

// Makes a node of the class given to Create, or a plain CLxBarContainer when there is no such
// class or its object is not a container.
CLxBarContainer* CLxBarContainerManager::NewContainer(CLxDockingControlBar* left, CLxDockingControlBar* right,
                                                      CLxSlider* slider)
{
    if (m_containerClass != nullptr) {
        CObject* object = m_containerClass->CreateObject();
        if (auto* container = DYNAMIC_DOWNCAST(CLxBarContainer, object)) {
            // CreateObject runs the default constructor, so what the other path passes as
            // constructor arguments is set here one by one. The manager is set without going deep,
            // as the node has no subtree yet.
            container->SetManager(this, FALSE);
            container->SetBar(left, TRUE);
            container->SetBar(right, FALSE);
            container->SetSlider(slider);
            return container;
        }
        delete object;
    }
    return new CLxBarContainer(this, left, right, slider);
}

// The root starts with no parts and no slider. The other methods test for a null root, so calling
// them before Create does nothing useful but does not crash on the root.
BOOL CLxBarContainerManager::Create(CWnd* dockSite, CLxSlider* defaultSlider, CRuntimeClass* containerClass)
{
    m_dockSite = dockSite;
    m_defaultSlider = defaultSlider;
    m_containerClass = containerClass;
    m_rootContainer = NewContainer(nullptr, nullptr, nullptr);
    return TRUE;
}

// Touches the list only, not the tree, and does not look for duplicates as AddSliderToList does;
// the caller has to know that the bar is not listed yet.
void CLxBarContainerManager::AddBarToList(CLxDockingControlBar* bar)
{
    m_controlBarList.AddTail(bar);
}

void CLxBarContainerManager::AddSliderToList(CLxSlider* slider)
{
    if (m_containerSliderList.Find(slider) == nullptr)
        m_containerSliderList.AddTail(slider);
}

// Puts the bar directly into the root's left part, with no slider and no new rectangles. That fits
// the first pane of an area; a pane that goes beside another one needs InsertControlBar, which
// builds a node with a slider for the two.
void CLxBarContainerManager::AddControlBar(CLxDockingControlBar* bar)
{
    if (m_rootContainer == nullptr || bar == nullptr)
        return;
    m_rootContainer->SetBar(bar, TRUE);
    m_controlBarList.AddTail(bar);
}

BOOL CLxBarContainerManager::IsRightToLeft() const
{
    return m_dockSite != nullptr && m_dockSite->GetSafeHwnd() != nullptr &&
           (m_dockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// Splits containerRect between what is already there and the new pane or tree. On entry both
// rectangles must be in the same coordinates; on return containerRect has shrunk, newRect is the
// cut band and sliderRect fills the gap between them.
void CLxBarContainerManager::CalcDockRects(CRect& containerRect, CRect& newRect, CRect& sliderRect, DWORD& sliderStyle,
                                           DWORD alignment, CSize minExisting, CSize minNew)
{
    UNUSED(minExisting);
    // The new part's minimum is applied before the cap of half the container, so the cap wins: a
    // part 80 wide with a minimum of 200, docked at the side of a container 300 wide, is first
    // raised to 200 and then cut to 150.
    if (newRect.Width() < minNew.cx)
        newRect.right = newRect.left + minNew.cx;
    if (newRect.Height() < minNew.cy)
        newRect.bottom = newRect.top + minNew.cy;
    int extent = 0;
    if (!(alignment & (kBarAlignTop | kBarAlignBottom))) {
        newRect.top = sliderRect.top = containerRect.top;
        newRect.bottom = sliderRect.bottom = containerRect.bottom;
        extent = std::min(containerRect.Width() / 2, newRect.Width());
        // Style 2 goes with parts side by side and style 1 with parts one above the other. The
        // caller passes it on to CreateSlider.
        sliderStyle = 2;
    } else {
        newRect.left = sliderRect.left = containerRect.left;
        newRect.right = sliderRect.right = containerRect.right;
        extent = std::min(containerRect.Height() / 2, newRect.Height());
        sliderStyle = 1;
    }
    // Exactly one side must be set. With none or several the default case leaves the rectangles
    // uncut along the docking direction.
    switch (alignment & kBarAlignAny) {
    case kBarAlignRight: CutDockBand(containerRect, newRect, sliderRect, extent, &RECT::right, &RECT::left, -1); break;
    case kBarAlignLeft: CutDockBand(containerRect, newRect, sliderRect, extent, &RECT::left, &RECT::right, 1); break;
    case kBarAlignTop: CutDockBand(containerRect, newRect, sliderRect, extent, &RECT::top, &RECT::bottom, 1); break;
    case kBarAlignBottom: CutDockBand(containerRect, newRect, sliderRect, extent, &RECT::bottom, &RECT::top, -1); break;
    default: break;
    }
}

// Makes, registers and shows an inner slider. An id of -1 asks for a fresh one; any other id is
// kept if no listed slider has it. Returns null on failure, with nothing added to the list, so
// callers have to test the result.
CLxSlider* CLxBarContainerManager::CreateSlider(const CRect& rect, DWORD style, int id)
{
    CObject* object = g_sliderClass != nullptr ? g_sliderClass->CreateObject() : new CLxSlider;
    auto* slider = DYNAMIC_DOWNCAST(CLxSlider, object);
    if (slider == nullptr) {
        delete object;
        return nullptr;
    }
    slider->InitSlider(FALSE, nullptr);
    // A given id at or above the counter pushes the counter past it: with the counter at 1000, id
    // 1005 makes the next fresh id 1006, so later sliders do not run into it.
    if (id == -1)
        id = g_nextSliderId++;
    else if (id >= g_nextSliderId)
        g_nextSliderId = id + 1;
    // The new slider is not in the list yet, so a match here is a different slider, and the new
    // one takes the next id from the counter.
    for (POSITION pos = m_containerSliderList.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CLxSlider*>(m_containerSliderList.GetNext(pos))->GetControlId() == id)
            id = g_nextSliderId++;
    }
    if (!slider->CreateEx(0, style, rect, m_dockSite, static_cast<UINT>(id))) {
        delete slider;
        return nullptr;
    }
    slider->ShowWindow(SW_SHOW);
    // Linked and listed only once the window exists, so a failed creation leaves no trace in the
    // manager.
    slider->SetContainerManager(this);
    m_containerSliderList.AddTail(slider);
    return slider;
}

// Docks a single bar beside a listed target. The list is changed first, then both windows are
// placed, then the slider and the node for the pair are made.
BOOL CLxBarContainerManager::InsertControlBarAt(CLxDockingControlBar* target, CLxDockingControlBar* bar,
                                                POSITION position, DWORD alignment)
{
    if (m_rootContainer == nullptr)
        return FALSE;
    // The masked value is compared for equality, so a combination of sides is refused before
    // anything has been changed.
    alignment &= kBarAlignAny;
    if (alignment == kBarAlignRight || alignment == kBarAlignBottom)
        m_controlBarList.InsertAfter(position, bar);
    else if (alignment == kBarAlignLeft || alignment == kBarAlignTop)
        m_controlBarList.InsertBefore(position, bar);
    else
        return FALSE;
    // The list keeps the side that was asked for, while rectangles and tree parts use the mirrored
    // one in a right-to-left site. Docking left there inserts the bar before the target in the
    // list but cuts its band from the right edge and makes it the node's right part.
    const BOOL rtl = IsRightToLeft();
    DWORD geometry = alignment;
    if (rtl && alignment == kBarAlignLeft)
        geometry = kBarAlignRight;
    else if (rtl && alignment == kBarAlignRight)
        geometry = kBarAlignLeft;
    CRect targetRect = ScreenRectIn(m_dockSite, target);
    CRect newRect = ScreenRectIn(m_dockSite, bar);
    CRect sliderRect;
    DWORD sliderStyle = 0;
    // Both rectangles are in the dock site's client coordinates at this point. The call shrinks
    // targetRect, so the target has to be moved as well as the new bar.
    CalcDockRects(targetRect, newRect, sliderRect, sliderStyle, geometry, target->GetMinSize(), bar->GetMinSize());
    target->SetBarWindowPos(nullptr, targetRect.left, targetRect.top, targetRect.Width(), targetRect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    bar->SetBarWindowPos(nullptr, newRect.left, newRect.top, newRect.Width(), newRect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
    CLxSlider* slider = CreateSlider(sliderRect, sliderStyle, -1);
    const BOOL newIsLeft = geometry == kBarAlignLeft || geometry == kBarAlignTop;
    CLxBarContainer* container = nullptr;
    if (slider != nullptr) {
        container = newIsLeft ? NewContainer(bar, target, slider) : NewContainer(target, bar, slider);
        // The second argument names the side of the new node that holds the target. When the call
        // succeeds the tree has taken the node over, so it must not be deleted here.
        if (m_rootContainer->AddSubContainer(container, !newIsLeft))
            return TRUE;
    }
    // Reached when there is no slider, with container still null and the delete doing nothing, or
    // when the tree did not accept the node.
    delete container;
    // A failed insertion leaves the bar out of the list too.
    if (POSITION listed = m_controlBarList.Find(bar))
        m_controlBarList.RemoveAt(listed);
    return FALSE;
}

// The target has to be in the pane list already, because its position there decides where the new
// bar is listed.
BOOL CLxBarContainerManager::InsertControlBar(CLxDockingControlBar* bar, CLxDockingControlBar* target, DWORD alignment)
{
    POSITION position = m_controlBarList.Find(target);
    if (position == nullptr)
        return FALSE;
    return InsertControlBarAt(target, bar, position, alignment);
}

// The counterpart of InsertControlBarAt for a whole subtree. It changes the tree and the
// rectangles only; putting the subtree's panes and sliders into this manager's lists is left to
// the caller.
BOOL CLxBarContainerManager::AddContainer(CLxDockingControlBar* target, CLxBarContainer* container, DWORD alignment)
{
    if (m_rootContainer == nullptr || target == nullptr || container == nullptr)
        return FALSE;
    alignment &= kBarAlignAny;
    CRect targetRect = ScreenRectIn(m_dockSite, target);
    CRect subtree;
    // The subtree's size comes from the screen rectangles of its visible panes, which is why the
    // caller moves the windows under the dock site, with their places kept, before this call.
    container->GetWindowRect(subtree, FALSE);
    if (m_dockSite != nullptr)
        m_dockSite->ScreenToClient(subtree);
    CSize subtreeMin;
    container->GetMinSize(subtreeMin);
    CRect sliderRect;
    DWORD sliderStyle = 0;
    CalcDockRects(targetRect, subtree, sliderRect, sliderStyle, alignment, target->GetMinSize(), subtreeMin);
    target->MoveBar(targetRect, TRUE, nullptr);
    HDWP none = nullptr;
    container->ResizeContainer(subtree, none, FALSE);
    container->Move(subtree.TopLeft());
    CLxSlider* slider = CreateSlider(sliderRect, sliderStyle, -1);
    if (slider == nullptr)
        return FALSE;
    CLxBarContainer* node = NewContainer(nullptr, nullptr, slider);
    // The target is the left part when the newcomer docks at its right or bottom. A right-to-left
    // site swaps this for left and right only; top and bottom are not affected by mirroring.
    BOOL targetLeft = alignment == kBarAlignRight || alignment == kBarAlignBottom;
    if (IsRightToLeft() && (alignment == kBarAlignLeft || alignment == kBarAlignRight))
        targetLeft = alignment == kBarAlignLeft;
    node->SetBar(target, targetLeft);
    node->SetContainer(container, !targetLeft);
    // Brings the slider to the top of the sibling order without moving or activating it, so that
    // neighbouring panes do not cover it.
    slider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return m_rootContainer->AddSubContainer(node, targetLeft);
}

// Appends the visible panes and sliders to the given lists without clearing them first. Either
// list may be null when the caller needs just the other.
void CLxBarContainerManager::AddControlBarsToList(CObList* bars, CObList* sliders) const
{
    if (bars != nullptr) {
        for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
            CObject* bar = m_controlBarList.GetNext(pos);
            if (WindowVisible(static_cast<CWnd*>(bar)))
                bars->AddTail(bar);
        }
    }
    if (sliders != nullptr) {
        for (POSITION pos = m_containerSliderList.GetHeadPosition(); pos != nullptr;) {
            CObject* slider = m_containerSliderList.GetNext(pos);
            if (WindowVisible(static_cast<CWnd*>(slider)))
                sliders->AddTail(slider);
        }
    }
}

// Completes a move begun with AddControlBarsToList, which must run first: afterwards only the
// hidden entries are left here, and the visible ones could no longer be collected.
void CLxBarContainerManager::RemoveVisibleFromLists()
{
    CObList* lists[2] = {&m_controlBarList, &m_containerSliderList};
    for (CObList* list : lists) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            // GetNext moves pos on before the removal, so the loop never continues from a position
            // that has just been deleted.
            POSITION at = pos;
            if (WindowVisible(static_cast<CWnd*>(list->GetNext(pos))))
                list->RemoveAt(at);
        }
    }
}

// Docks the content of another manager beside a target pane. With copy, just the visible part
// moves into a new node and the source keeps its hidden panes; without it, the source's root
// itself becomes part of this tree and changes owner.
BOOL CLxBarContainerManager::AddContainerManagerToBar(CLxDockingControlBar* target, DWORD alignment,
                                                      CLxBarContainerManager* source, BOOL copy)
{
    if (source == nullptr || m_rootContainer == nullptr || source->m_rootContainer == nullptr)
        return FALSE;
    CObList bars;
    CObList sliders;
    source->AddControlBarsToList(&bars, &sliders);
    BOOL left = FALSE;
    POSITION targetPos = m_controlBarList.Find(target);
    // Both lookups come before any window or tree is changed: the target must be in the tree, to
    // be split, and in the list, to give the position for the new panes.
    if (FindContainer(target, left) == nullptr || targetPos == nullptr)
        return FALSE;
    CLxBarContainer* subtree = nullptr;
    if (copy) {
        subtree = source->m_rootContainer->Copy(m_rootContainer);
        subtree->SetManager(this, TRUE);
        source->RemoveVisibleFromLists();
    } else {
        subtree = source->m_rootContainer;
    }
    // Has to come before AddContainer, which measures and places the subtree's windows in this
    // dock site.
    MoveUnderParent(bars, m_dockSite);
    MoveUnderParent(sliders, m_dockSite);
    // When the tree does not accept the subtree, the collected windows return to the source's dock
    // site.
    if (!AddContainer(target, subtree, alignment)) {
        MoveUnderParent(bars, source->m_dockSite);
        MoveUnderParent(sliders, source->m_dockSite);
        return FALSE;
    }
    alignment &= kBarAlignAny;
    const BOOL after = alignment == kBarAlignRight || alignment == kBarAlignBottom;
    // Both ways keep the source's order. Panes A and B docked after T each go behind the one just
    // inserted, giving T, A, B; docked before T each goes directly in front of it, giving A, B, T.
    POSITION at = targetPos;
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        CObject* bar = bars.GetNext(pos);
        if (after)
            at = m_controlBarList.InsertAfter(at, bar);
        else
            m_controlBarList.InsertBefore(targetPos, bar);
    }
    for (POSITION pos = sliders.GetHeadPosition(); pos != nullptr;) {
        auto* slider = static_cast<CLxSlider*>(sliders.GetNext(pos));
        AddSliderToList(slider);
        slider->SetContainerManager(this);
    }
    if (!copy) {
        // Ownership passes only after AddContainer has succeeded; from here on the source's
        // destructor leaves the nodes alone. Without this both managers would discard the same
        // tree.
        source->m_destroyRoot = FALSE;
        subtree->SetManager(this, TRUE);
    }
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* bar = BarAt(pos);
        m_controlBarList.GetNext(pos);
        bar->ShowCaption(TRUE);
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // Slider visibility is settled first, so the remembered shares are calculated once the merged
    // layout is in place.
    m_rootContainer->CheckSliderVisibility();
    m_rootContainer->CalcRecentPercents();
    return TRUE;
}

// Fills an empty area with the visible content of another manager and registers each pane with the
// dock manager of this site. An area that already has content is refused; AddContainerManagerToBar
// serves that case.
BOOL CLxBarContainerManager::AddContainerManager(CLxBarContainerManager* source, BOOL outerEdge)
{
    if (source == nullptr || m_rootContainer == nullptr || !m_rootContainer->IsEmpty() ||
        source->m_rootContainer == nullptr)
        return FALSE;
    CLxDockManager* dockManager = CLxDockManager::FromWindow(m_dockSite);
    if (dockManager == nullptr)
        return FALSE;
    m_controlBarList.RemoveAll();
    m_containerSliderList.RemoveAll();
    // The order matters: the visible entries are collected into this manager's own lists before
    // the source drops them from its lists.
    source->AddControlBarsToList(&m_controlBarList, &m_containerSliderList);
    source->RemoveVisibleFromLists();
    CLxBarContainer* copy = source->m_rootContainer->Copy(m_rootContainer);
    m_rootContainer->SetContainer(copy, TRUE);
    copy->SetManager(this, TRUE);
    MoveUnderParent(m_controlBarList, m_dockSite);
    MoveUnderParent(m_containerSliderList, m_dockSite);
    for (POSITION pos = m_containerSliderList.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxSlider*>(m_containerSliderList.GetNext(pos))->SetContainerManager(this);
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* bar = BarAt(pos);
        m_controlBarList.GetNext(pos);
        // Panes take over the handle and the side of the area's default slider. An area without
        // one leaves both as they were.
        if (m_defaultSlider != nullptr) {
            bar->SetDefaultSlider(m_defaultSlider->GetSafeHwnd());
            bar->SetCurrentAlignment(m_defaultSlider->GetCurrentAlignment());
        }
        dockManager->AddControlBar(bar, !outerEdge, FALSE, outerEdge);
        bar->ShowCaption(TRUE);
    }
    m_rootContainer->CheckSliderVisibility();
    m_rootContainer->CalcRecentPercents();
    return TRUE;
}

// Turns the source's visible panes into tabs of the target instead of splitting its rectangle.
// Hidden panes are not collected, and the sliders are not asked for, since tabs need none.
BOOL CLxBarContainerManager::AddContainerManagerToTabbedBar(CLxDockingControlBar* target,
                                                            CLxBarContainerManager* source)
{
    BOOL left = FALSE;
    if (source == nullptr || FindContainer(target, left) == nullptr || m_controlBarList.Find(target) == nullptr)
        return FALSE;
    CObList bars;
    source->AddControlBarsToList(&bars, nullptr);
    CLxDockingControlBar* tabbed = target->IsTabbedPane() ? target : nullptr;
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxDockingControlBar*>(bars.GetNext(pos));
        CLxDockingControlBar* made = nullptr;
        // If the target T is a plain pane, attaching the first pane A yields a tabbed pane,
        // returned in made, and the next pane B is attached to that one. If T is tabbed already,
        // both A and B go into it.
        bar->AttachToTabbedPane(tabbed != nullptr ? tabbed : target, DockMethodMouse, TRUE, &made);
        if (tabbed == nullptr)
            tabbed = made;
    }
    return TRUE;
}

// Puts a returning bar back near its old place in the list, using the pane order recorded when it
// was removed. Docked and floating areas have separate records, chosen here by whether the site is
// a mini frame.
void CLxBarContainerManager::RelistBar(CLxDockingControlBar* bar)
{
    const BOOL docked = m_dockSite == nullptr || !m_dockSite->IsKindOf(RUNTIME_CLASS(CLxMiniFrameWnd));
    CObList& recorded = bar->GetRecentDockInfo().GetRecentListOfBars(docked);
    POSITION self = recorded.Find(bar);
    POSITION anchor = nullptr;
    // Walks back from the bar's recorded place to the nearest earlier pane that is still listed.
    // With A, B, C recorded, C returning and B gone, C goes after A. A bar with no such neighbour,
    // or not in the record at all, goes to the head.
    for (POSITION pos = self; pos != nullptr && anchor == nullptr;) {
        recorded.GetPrev(pos);
        if (pos != nullptr)
            anchor = m_controlBarList.Find(recorded.GetAt(pos));
    }
    if (anchor != nullptr)
        m_controlBarList.InsertAfter(anchor, bar);
    else
        m_controlBarList.AddHead(bar);
}

// Returns a pane to the node it last lived in, provided that node is still in this tree; otherwise
// the result is null and the caller has to dock the pane another way.
CLxDockingControlBar* CLxBarContainerManager::AddControlBarToRecentContainer(CLxDockingControlBar* bar,
                                                                             CLxBarContainer* recent)
{
    if (m_rootContainer == nullptr || bar == nullptr || recent == nullptr ||
        m_rootContainer->FindSubContainer(recent, 3) == nullptr)
        return nullptr;
    auto restoreSlider = [this](CLxBarContainer* node) {
        // Only a slider that Copy took away comes back: a saved style of 0 means the node lost none, and a slider
        // made from it would have no direction.
        if (node->GetSlider() != nullptr || node->GetSavedSliderStyle() == 0)
            return;
        node->SetSlider(CreateSlider(node->GetSavedSliderRect(), node->GetSavedSliderStyle(), -1));
    };
    // A node that still has content is about to divide two parts again, so it needs its slider
    // back before the pane is added.
    if (!recent->IsEmpty()) {
        restoreSlider(recent);
    } else {
        // Only the ancestors: the node gets its own slider when a second pane comes back into it.
        for (CLxBarContainer* node = recent->GetParentContainer(); node != nullptr && node != m_rootContainer;
             node = node->GetParentContainer())
            restoreSlider(node);
    }
    CLxDockingControlBar* placed = recent->AddRecentBar(bar);
    // AddRecentBar may hand back a pane other than the one passed in. Only the bar itself needs
    // listing, and the Find keeps it from being listed twice.
    if (placed == bar) {
        m_rootContainer->CheckSliderVisibility();
        if (m_controlBarList.Find(bar) == nullptr)
            RelistBar(bar);
    }
    return placed;
}

// An inner slider moves the border inside its own node and returns that node's result. The default
// slider borders the whole area, so dragging it resizes the root and returns 0.
int CLxBarContainerManager::OnMoveSlider(CLxSlider* slider, int offset, HDWP batch)
{
    if (slider == nullptr || m_rootContainer == nullptr)
        return 0;
    if (slider != m_defaultSlider) {
        CLxBarContainer* node = m_rootContainer->FindSubContainer(slider, 2);
        return node != nullptr ? node->OnMoveSlider(offset, batch) : 0;
    }
    CRect rect;
    GetWindowRect(rect);
    if (m_dockSite != nullptr)
        m_dockSite->ScreenToClient(rect);
    CSize minimum;
    GetMinSize(minimum);
    const BOOL rtl = IsRightToLeft();
    switch (slider->GetCurrentAlignment() & kBarAlignAny) {
    // Only the edge next to the slider moves, and the minimum is restored on that side in a
    // left-to-right site. An area from 0 to 200 with a minimum of 100 and an offset of -150 first
    // ends at 50 and is then set back to 100.
    case kBarAlignLeft:
        (rtl ? rect.left : rect.right) += offset;
        if (rect.Width() < minimum.cx)
            rect.right = rect.left + minimum.cx;
        break;
    // For an area at the right the opposite edge moves, so the minimum is restored by shifting the
    // left edge while the right one stays.
    case kBarAlignRight:
        (rtl ? rect.right : rect.left) += offset;
        if (rect.Width() < minimum.cx)
            rect.left = rect.right - minimum.cx;
        break;
    case kBarAlignTop:
        rect.bottom += offset;
        if (rect.Height() < minimum.cy)
            rect.bottom = rect.top + minimum.cy;
        break;
    case kBarAlignBottom:
        rect.top += offset;
        if (rect.Height() < minimum.cy)
            rect.top = rect.bottom - minimum.cy;
        break;
    default: break;
    }
    HDWP work = batch;
    ResizeBarContainers(rect, work);
    return 0;
}

// The result is in screen coordinates and covers the visible parts only; it is empty when there is
// no root.
void CLxBarContainerManager::GetWindowRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_rootContainer != nullptr)
        m_rootContainer->GetWindowRect(rect, FALSE);
}

// Finds the strip of the area that no pane or slider window covers, in screen coordinates. Listed
// windows count even when hidden, as long as they have a handle.
void CLxBarContainerManager::GetFreeRect(CRect& rect) const
{
    GetWindowRect(rect);
    CRect used;
    CObList* lists[2] = {const_cast<CObList*>(&m_controlBarList), const_cast<CObList*>(&m_containerSliderList)};
    for (CObList* list : lists) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* window = static_cast<CWnd*>(list->GetNext(pos));
            if (window->GetSafeHwnd() == nullptr)
                continue;
            CRect one;
            window->GetWindowRect(one);
            used.UnionRect(CRect(used), one);
        }
    }
    // SubtractRect takes something away only if the used rectangle spans the area completely in
    // one direction. For an area 300 wide with windows filling 0 to 220 at full height, 220 to 300
    // is left; if neither direction is fully spanned, the whole area is returned.
    rect.SubtractRect(CRect(rect), used);
}

// Takes the bar out of the tree and the list without destroying its window.
BOOL CLxBarContainerManager::RemoveControlBarFromContainer(CLxDockingControlBar* bar)
{
    if (m_rootContainer == nullptr)
        return FALSE;
    BOOL left = FALSE;
    CLxBarContainer* node = FindContainer(bar, left);
    if (node == nullptr)
        return FALSE;
    node->DeleteControlBar(bar, left ? 0 : 1);
    m_rootContainer->CheckSliderVisibility();
    // The node has lost one of its parts, so its slider has nothing left to divide. It is hidden,
    // not destroyed, and stays with the node.
    if (CLxSlider* slider = node->GetSlider())
        slider->ShowWindow(SW_HIDE);
    if (POSITION pos = m_controlBarList.Find(bar)) {
        const BOOL docked = m_dockSite == nullptr || !m_dockSite->IsKindOf(RUNTIME_CLASS(CLxMiniFrameWnd));
        // The order is recorded while the bar is still listed, because RelistBar looks for the bar
        // itself in the record to find its former neighbours.
        bar->GetRecentDockInfo().SetRecentListOfBars(m_controlBarList, docked);
        m_controlBarList.RemoveAt(pos);
    }
    return TRUE;
}

// The batch is passed by reference since deferring a window move can return a different handle;
// the caller has to go on with the updated value.
void CLxBarContainerManager::ResizeBarContainers(const CRect& rect, HDWP& batch)
{
    if (m_rootContainer != nullptr)
        m_rootContainer->ResizeContainer(rect, batch, FALSE);
}

void CLxBarContainerManager::StretchBarContainers(int edge, BOOL positive, int offset, HDWP batch)
{
    // Edges 1 and 2 stretch horizontally, others vertically, and a FALSE positive flag reverses
    // the offset: edge 3 with an offset of 10 and positive FALSE becomes a vertical stretch by
    // -10.
    if (m_rootContainer != nullptr)
        m_rootContainer->StretchContainer(positive ? offset : -offset, edge == 1 || edge == 2, TRUE, TRUE, batch);
}

// Lets newBar take the place of oldBar in its node and at the same list position. If oldBar is not
// listed, newBar is merely appended to the list and the tree stays as it is. The result is TRUE in
// each case, so it does not tell which one occurred.
BOOL CLxBarContainerManager::ReplaceControlBar(CLxDockingControlBar* oldBar, CLxDockingControlBar* newBar)
{
    POSITION pos = m_controlBarList.Find(oldBar);
    if (pos == nullptr) {
        m_controlBarList.AddTail(newBar);
        return TRUE;
    }
    BOOL left = FALSE;
    CLxBarContainer* node = FindContainer(oldBar, left);
    if (node == nullptr)
        return TRUE;
    node->SetBar(newBar, left);
    m_controlBarList.InsertAfter(pos, newBar);
    m_controlBarList.RemoveAt(pos);
    return TRUE;
}

// Gives the drag range as offsets from the slider's present position, in screen pixels. When no
// range can be found both limits stay 0 and the step stays -1.
void CLxBarContainerManager::GetMinMaxOffset(CLxSlider* slider, int& minOffset, int& maxOffset, int& step)
{
    minOffset = maxOffset = 0;
    step = -1;
    if (slider == nullptr || m_rootContainer == nullptr)
        return;
    CRect sliderRect;
    slider->GetWindowRect(sliderRect);
    if (!slider->IsDefaultSlider()) {
        CLxBarContainer* node = m_rootContainer->FindSubContainer(slider, 2);
        if (node == nullptr)
            return;
        CRect rect;
        node->GetWindowRect(rect, FALSE);
        CSize leftMin;
        CSize rightMin;
        node->GetMinSizeLeft(leftMin);
        node->GetMinSizeRight(rightMin);
        if (!slider->IsHorizontal()) {
            // For a node from 0 to 500, a slider from 200 to 204 and minimum widths of 50 and 100,
            // the slider may move from -150 (0 - 200 + 50) to 195 (500 - 204 - 100 - 1).
            minOffset = rect.left - sliderRect.left + leftMin.cx;
            maxOffset = rect.right - sliderRect.right - rightMin.cx - 1;
        } else {
            minOffset = rect.top - sliderRect.top + 1 + leftMin.cy;
            maxOffset = rect.bottom - sliderRect.bottom - rightMin.cy - 1;
        }
        step = node->GetResizeStep();
        return;
    }
    CLxDockManager* dockManager = CLxDockManager::FromWindow(slider->GetDockSiteFrame());
    if (dockManager == nullptr || dockManager->GetDockSite() == nullptr)
        return;
    CRect tree;
    GetWindowRect(tree);
    CSize minimum;
    GetMinSize(minimum);
    // Moves each edge inwards by the minimum size, so an edge now marks how far the slider may
    // come towards it. Only the edge away from the slider is read below, so it does not matter if
    // a small area turns inside out here.
    tree.DeflateRect(minimum.cx, minimum.cy);
    CRect outer = dockManager->outerDockRect;
    // The outer dock rectangle is in the dock site's client coordinates and must become a screen
    // rectangle to be compared with the slider's. The margin then keeps the slider away from the
    // frame's edges.
    dockManager->GetDockSite()->ClientToScreen(outer);
    outer.DeflateRect(g_defaultSliderEdgeMargin, g_defaultSliderEdgeMargin);
    // One limit comes from the area, which may not shrink below its minimum, the other from the
    // outer rectangle, which bounds its growth. For a left area starting at 0 with a minimum of
    // 100 and the slider at 300, the lower limit is 100 - 300 + 1 = -199.
    switch (slider->GetCurrentAlignment() & kBarAlignAny) {
    case kBarAlignLeft:
        minOffset = tree.left - sliderRect.left + 1;
        maxOffset = outer.right - sliderRect.right - 1;
        break;
    case kBarAlignTop:
        minOffset = tree.top - sliderRect.top + 1;
        maxOffset = outer.bottom - sliderRect.bottom - 1;
        break;
    case kBarAlignRight:
        minOffset = outer.left - sliderRect.left + 1;
        maxOffset = tree.right - sliderRect.right - 1;
        break;
    case kBarAlignBottom:
        minOffset = outer.top - sliderRect.top + 1;
        maxOffset = tree.bottom - sliderRect.bottom - 1;
        break;
    default: break;
    }
    step = m_rootContainer->GetResizeStep();
}

// Neither argument is used: slider visibility is worked out anew for the whole tree, and the
// result tells the caller whether anything in the area is still visible.
BOOL CLxBarContainerManager::OnShowControlBar(CLxDockingControlBar*, BOOL)
{
    if (m_rootContainer != nullptr)
        m_rootContainer->CheckSliderVisibility();
    return IsRootContainerVisible();
}

BOOL CLxBarContainerManager::IsRootContainerVisible() const
{
    return m_rootContainer != nullptr && m_rootContainer->IsVisible();
}

void CLxBarContainerManager::GetMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (m_rootContainer != nullptr)
        m_rootContainer->GetMinSize(size);
}

int CLxBarContainerManager::GetVisibleBarCount() const
{
    int count = 0;
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;)
        count += WindowVisible(static_cast<CWnd*>(m_controlBarList.GetNext(pos))) ? 1 : 0;
    return count;
}

void CLxBarContainerManager::ShowPaneCaptions(BOOL show)
{
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxDockingControlBar*>(m_controlBarList.GetNext(pos))->ShowCaption(show);
}

// Clears the visible style of panes and sliders alike, so methods that pick visible entries, such
// as AddControlBarsToList, pass over them afterwards.
void CLxBarContainerManager::HideAll()
{
    const CObList* lists[2] = {&m_controlBarList, &m_containerSliderList};
    for (const CObList* list : lists) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* window = static_cast<CWnd*>(list->GetNext(pos));
            if (window->GetSafeHwnd() != nullptr)
                window->ShowWindow(SW_HIDE);
        }
    }
}

// One pane that can float is enough; an empty area cannot float.
BOOL CLxBarContainerManager::CanFloat() const
{
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CLxDockingControlBar*>(m_controlBarList.GetNext(pos))->CanFloat())
            return TRUE;
    }
    return FALSE;
}

// As with CanFloat, a single movable pane decides, and an empty area gives FALSE.
BOOL CLxBarContainerManager::IsMovable() const
{
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CLxDockingControlBar*>(m_controlBarList.GetNext(pos))->IsMovable())
            return TRUE;
    }
    return FALSE;
}

// Finds the pane to dock at for a screen point. Within each visible pane the tab areas are tested
// first, then the caption, then the body. The two flags are not cleared here, so the caller must
// set them to FALSE before the call.
CLxDockingControlBar* CLxBarContainerManager::ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact,
                                                                  BOOL& tabArea, BOOL& caption)
{
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* bar = BarAt(pos);
        m_controlBarList.GetNext(pos);
        if (!WindowVisible(bar))
            continue;
        CRect top;
        CRect bottom;
        bar->GetTabArea(top, bottom);
        if (top.PtInRect(point) || bottom.PtInRect(point)) {
            tabArea = TRUE;
            return bar;
        }
        if (bar->HitTest(point, TRUE) == 2) {
            caption = TRUE;
            return bar;
        }
        CRect rect;
        bar->GetWindowRect(rect);
        // What remains is the body: the window without its caption and without the tab area at the
        // bottom, both of which were tested above.
        rect.top += bar->GetCaptionHeight();
        rect.bottom -= bottom.Height();
        if (!rect.PtInRect(point))
            continue;
        // The frame's manager, also for a pane that floats in a multi-pane mini frame.
        CLxDockManager* dockManager = bar->GetDockManager();
        // While smart docking is active the highlighted marker decides instead of the distance to
        // an edge, so the pane is returned wherever in its body the point lies. Markers 4 to 7
        // clear the caption flag, 8 sets it, and others leave it unchanged.
        if (dockManager != nullptr && dockManager->IsSmartDockingActive()) {
            const int marker = dockManager->GetSmartDockingManager()->GetHighlightedMarker();
            if (marker >= 4 && marker <= 8)
                caption = marker == 8;
            return bar;
        }
        // Only a border zone of the body counts as a hit: with a sensitivity of 20 and a body 200
        // wide and high, a point 10 from the left edge hits, while one in the centre does not. A
        // sensitivity of 0 accepts the whole body.
        rect.DeflateRect(sensitivity, sensitivity);
        if (!rect.PtInRect(point) || sensitivity == 0)
            return bar;
    }
    // The second pass widens each window by the sensitivity, which catches points just outside a
    // pane and also those in the middle that the first pass refused. Where widened panes overlap,
    // the one listed first wins.
    if (!exact) {
        for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
            CLxDockingControlBar* bar = BarAt(pos);
            m_controlBarList.GetNext(pos);
            if (!WindowVisible(bar))
                continue;
            CRect rect;
            bar->GetWindowRect(rect);
            rect.InflateRect(sensitivity, sensitivity);
            if (rect.PtInRect(point))
                return bar;
        }
    }
    return nullptr;
}

// In a multi-pane mini frame with fewer than two visible panes the frame's caption stands for the
// pane's own, so a point on it is taken as a hit on that pane.
BOOL CLxBarContainerManager::ControlBarFromCaptionPoint(CPoint point, CLxDockingControlBar*& bar)
{
    bar = nullptr;
    auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, m_dockSite);
    if (miniFrame == nullptr || !miniFrame->IsMultiPaneFrame() || GetVisibleBarCount() >= 2)
        return FALSE;
    // The point in the frame's window coordinates, tested against the frame's own caption rectangle.
    CPoint local = point;
    miniFrame->ScreenToClient(&local);
    CRect borders;
    miniFrame->GetBorderSize(borders);
    // Client coordinates start below the border and the caption, so both are added back. With a
    // top border of 4 and a caption of 20, a point 10 below the window's top has the client y -14,
    // which becomes 10 again.
    local.Offset(borders.left, borders.top + miniFrame->GetCaptionHeight());
    CRect caption;
    miniFrame->GetCaptionRect(caption);
    if (!caption.PtInRect(local))
        return FALSE;
    // With no visible pane at all the count test above still passes, and the null found here turns
    // the result into FALSE.
    bar = GetFirstVisibleBar();
    return bar != nullptr;
}

// Takes the head of the list even if that pane is hidden; GetFirstVisibleBar skips such panes.
CLxDockingControlBar* CLxBarContainerManager::GetFirstControlBar() const
{
    return m_controlBarList.IsEmpty() ? nullptr : static_cast<CLxDockingControlBar*>(m_controlBarList.GetHead());
}

CLxDockingControlBar* CLxBarContainerManager::GetFirstVisibleBar() const
{
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxDockingControlBar*>(m_controlBarList.GetNext(pos));
        if (WindowVisible(bar))
            return bar;
    }
    return nullptr;
}

// Unlike CanFloat this asks for every pane, hidden ones included, and an empty area gives TRUE.
BOOL CLxBarContainerManager::CanAllBarsBeTabbed() const
{
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
        if (!static_cast<CLxDockingControlBar*>(m_controlBarList.GetNext(pos))->CanBeTabbed())
            return FALSE;
    }
    return TRUE;
}

void CLxBarContainerManager::NotifyTracking(BOOL tracking)
{
    for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxDockingControlBar*>(m_controlBarList.GetNext(pos))->SetBlockSlideIn(tracking);
}

// Unhooks a slider from the list, from its manager link and from its node, but does not destroy
// it. The slider must not be null.
void CLxBarContainerManager::RemoveSlider(CLxSlider* slider)
{
    if (POSITION pos = m_containerSliderList.Find(slider))
        m_containerSliderList.RemoveAt(pos);
    // A slider that has already passed to another manager keeps its link to that one.
    if (slider->GetContainerManager() == this)
        slider->SetContainerManager(nullptr);
    if (m_rootContainer != nullptr) {
        if (CLxBarContainer* node = m_rootContainer->FindSubContainer(slider, 2))
            node->SetSlider(nullptr);
    }
}

void CLxBarContainerManager::StoreRecentDockInfo(CLxDockingControlBar* bar)
{
    BOOL left = FALSE;
    if (CLxBarContainer* node = FindContainer(bar, left))
        node->StoreRecentDockInfo(bar);
}

// Finds the node that holds the bar directly, trying left parts first and right parts second.
// FALSE in left also goes with a null result, so the pointer has to be tested before the flag is
// used.
CLxBarContainer* CLxBarContainerManager::FindContainer(CLxDockingControlBar* bar, BOOL& left) const
{
    left = FALSE;
    if (m_rootContainer == nullptr || bar == nullptr)
        return nullptr;
    if (CLxBarContainer* node = m_rootContainer->FindSubContainer(bar, 0)) {
        left = TRUE;
        return node;
    }
    return m_rootContainer->FindSubContainer(bar, 1);
}

BOOL CLxBarContainerManager::IsDefaultSliderAutoHide() const
{
    return m_defaultSlider != nullptr && m_defaultSlider->IsAutoHideMode();
}

CLxDockingControlBar* CLxBarContainerManager::FindTabbedBar(UINT firstTabId) const
{
    return m_rootContainer != nullptr ? m_rootContainer->FindTabbedBar(firstTabId) : nullptr;
}

int CLxBarContainerManager::GetContainerCount() const
{
    return m_rootContainer != nullptr ? m_rootContainer->CountNodes() : 0;
}

int CLxBarContainerManager::GetTotalRefCount() const
{
    return m_rootContainer != nullptr ? m_rootContainer->GetTotalRefCount() : 0;
}

void CLxBarContainerManager::CheckDefaultSlider()
{
    if (m_defaultSlider != nullptr)
        m_defaultSlider->DestroyIfEmpty();
}

void CLxBarContainerManager::RemoveNonValidBars()
{
    if (m_rootContainer != nullptr)
        m_rootContainer->RemoveNonValidBars();
}

// Tells whether a pane can still be used: its window must exist and have a control id, or, as a
// tabbed pane may have the id -1, it must be tabbed with at least one tab. A pane that fails is
// dropped from the list only; its place in the tree is not touched here.
BOOL CLxBarContainerManager::CheckControlBar(CLxDockingControlBar* bar)
{
    if (bar != nullptr && ::IsWindow(bar->GetSafeHwnd()) &&
        (bar->GetDlgCtrlID() != -1 || (bar->IsTabbedPane() && bar->GetTabCount() > 0)))
        return TRUE;
    if (POSITION pos = m_controlBarList.Find(bar))
        m_controlBarList.RemoveAt(pos);
    return FALSE;
}

// Leads to the window whose dock manager knows the panes. For a floating area that is the dock
// site behind the mini frame, otherwise the default slider's frame, and the area's own site when
// there is no default slider.
CWnd* CLxBarContainerManager::DockSiteFrameOrSite() const
{
    if (auto* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, m_dockSite))
        return miniFrame->GetDockSite();
    return m_defaultSlider != nullptr ? static_cast<CWnd*>(m_defaultSlider->GetDockSiteFrame()) : m_dockSite;
}

// Writes or reads the tree and then the pane list, whose order cannot be taken from the tree
// alone. Panes are stored by id and looked up again on loading.
void CLxBarContainerManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_rootContainer != nullptr) {
            // Nodes left without content are released before writing, so they do not get into the
            // record.
            m_rootContainer->ReleaseEmptyContainers();
            m_rootContainer->Serialize(ar);
        }
        ar << static_cast<int>(m_controlBarList.GetCount());
        for (POSITION pos = m_controlBarList.GetHeadPosition(); pos != nullptr;) {
            auto* bar = static_cast<CLxDockingControlBar*>(m_controlBarList.GetNext(pos));
            const int id = bar->GetSafeHwnd() != nullptr ? bar->GetDlgCtrlID() : -1;
            ar << id;
            // A tabbed pane is found again by the id of its first tab. Every -1 is followed by a tab id, also for a
            // pane that is not tabbed or has no first tab (-1 then): the reader always takes one after -1, and a lone
            // -1 would make it read the next entry's id as a tab id and lose the rest of the record.
            if (id == -1)
                ar << bar->GetFirstTabId();
        }
        return;
    }
    if (m_rootContainer == nullptr)
        m_rootContainer = NewContainer(nullptr, nullptr, nullptr);
    // The tree has to be read before the list: tabbed panes are created while their nodes load,
    // and the list entries below look them up there.
    m_rootContainer->Serialize(ar);
    CLxDockManager* dockManager = CLxDockManager::FromWindow(DockSiteFrameOrSite());
    if (dockManager == nullptr)
        AfxThrowArchiveException(CArchiveException::none);
    int count = 0;
    ar >> count;
    // A negative count is a damaged record: reading on would take these entries for the records that follow.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        if (id == -1) {
            int tabId = 0;
            ar >> tabId;
            // The tab id has been consumed by now, so an entry whose tabbed pane is not found can
            // be skipped without disturbing the ones after it.
            if (CLxDockingControlBar* tabbed = FindTabbedBar(static_cast<UINT>(tabId)))
                m_controlBarList.AddTail(tabbed);
            continue;
        }
        auto* bar = DYNAMIC_DOWNCAST(CLxDockingControlBar, dockManager->FindBarById(static_cast<UINT>(id), TRUE));
        // An id the dock manager does not know is passed over, and the remaining panes still load
        // in their saved order.
        if (bar == nullptr)
            continue;
        m_controlBarList.AddTail(bar);
        // An ordinary pane already exists outside the tree and is handed over here by its id.
        // Tabbed panes do not need this step, as they were found in the tree itself.
        m_rootContainer->SetUpByID(static_cast<UINT>(id), bar);
    }
}
