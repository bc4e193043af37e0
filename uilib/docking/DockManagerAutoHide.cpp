// CLxDockManager: the auto-hide strips' corners, the sliders of auto-hidden panes and the Z order of bars.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "uilib/docking/DockManager.h"

#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUtils.h"

namespace {

// Where two perpendicular auto-hide strips meet: for the strip being updated (its alignment) and a
// neighbour (its alignment), two tests of touching edges, each setting one offset to the other's thickness.
enum StripEdge
{
    EdgeLeft,
    EdgeTop,
    EdgeRight,
    EdgeBottom,
};
enum StripOffset
{
    NeighbourStart,
    NeighbourEnd,
    OwnStart,
    OwnEnd,
};
struct CornerTest
{
    StripEdge ownEdge;
    StripEdge neighbourEdge;
    StripOffset offset;
};
struct CornerRule
{
    DWORD own;
    DWORD neighbour;
    CornerTest tests[2];
};
const CornerRule kCornerRules[] = {
    {kBarAlignLeft, kBarAlignTop, {{EdgeTop, EdgeBottom, NeighbourStart}, {EdgeRight, EdgeLeft, OwnStart}}},
    {kBarAlignTop, kBarAlignRight, {{EdgeRight, EdgeLeft, NeighbourStart}, {EdgeBottom, EdgeTop, OwnEnd}}},
    {kBarAlignRight, kBarAlignBottom, {{EdgeBottom, EdgeTop, NeighbourEnd}, {EdgeLeft, EdgeRight, OwnEnd}}},
    {kBarAlignLeft, kBarAlignBottom, {{EdgeBottom, EdgeTop, NeighbourStart}, {EdgeRight, EdgeLeft, OwnEnd}}},
};

int EdgeOf(const CRect& rect, StripEdge edge)
{
    switch (edge) {
    case EdgeLeft:
        return rect.left;
    case EdgeTop:
        return rect.top;
    case EdgeRight:
        return rect.right;
    default:
        return rect.bottom;
    }
}

// The thickness of a strip: its width when it stands at a side, its height at the top or bottom.
int Thickness(const CRect& rect, DWORD alignment)
{
    return (alignment & (kBarAlignLeft | kBarAlignRight)) ? rect.Width() : rect.Height();
}

void ApplyCornerRule(const CornerRule& rule, CLxAutoHideDockBar* own, const CRect& ownRect,
                     CLxAutoHideDockBar* neighbour, const CRect& neighbourRect)
{
    for (const CornerTest& test : rule.tests) {
        if (EdgeOf(ownRect, test.ownEdge) != EdgeOf(neighbourRect, test.neighbourEdge))
            continue;
        const BOOL forNeighbour = test.offset == NeighbourStart || test.offset == NeighbourEnd;
        CLxAutoHideDockBar* target = forNeighbour ? neighbour : own;
        const int value = forNeighbour ? Thickness(ownRect, rule.own) : Thickness(neighbourRect, rule.neighbour);
        if (test.offset == NeighbourStart || test.offset == OwnStart)
            target->startOffset = value;
        else
            target->endOffset = value;
    }
}

} // namespace

void CLxDockManager::UpdateAutoHideCornerOffsets(CLxAutoHideDockBar* dockBar)
{
    if (dockBar == nullptr || dockBar->GetSafeHwnd() == nullptr)
        return;
    CRect ownRect;
    dockBar->GetWindowRect(ownRect);
    const DWORD own = dockBar->GetCurrentAlignment() & kBarAlignAny;
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        CLxAutoHideDockBar* other = DYNAMIC_DOWNCAST(CLxAutoHideDockBar, m_barList.GetNext(pos));
        if (other == nullptr || other == dockBar || other->GetSafeHwnd() == nullptr
            || other->IsHorizontal() == dockBar->IsHorizontal())
            continue;
        CRect otherRect;
        other->GetWindowRect(otherRect);
        if (otherRect.IsRectEmpty())
            continue;
        const DWORD neighbour = other->GetCurrentAlignment() & kBarAlignAny;
        for (const CornerRule& rule : kCornerRules) {
            if (rule.own == own && rule.neighbour == neighbour) {
                ApplyCornerRule(rule, dockBar, ownRect, other, otherRect);
                break;
            }
        }
    }
}

CLxAutoHideToolBar* CLxDockManager::AutoHidePane(CLxDockingControlBar* pane, CLxAutoHideToolBar* toolBar)
{
    if (pane == nullptr || m_frame == nullptr)
        return nullptr;
    CLxAutoHideDockBar* dockBar = DYNAMIC_DOWNCAST(CLxAutoHideDockBar, FindDockBar(pane->GetCurrentAlignment(), FALSE));
    if (dockBar == nullptr)
        return nullptr;
    const BOOL created = toolBar == nullptr;
    if (created) {
        CObject* object = g_autoHideToolBarClass != nullptr ? g_autoHideToolBarClass->CreateObject() : nullptr;
        toolBar = DYNAMIC_DOWNCAST(CLxAutoHideToolBar, object);
        if (toolBar == nullptr) {
            delete object;
            return nullptr;
        }
        // Control id 1, and no ability flags: a strip that could float would start a drag of itself at every press
        // on a pane's button (the strip passes the press on to the control bar) and could be pulled off its edge
        // into a floating frame, away from the panes it stands for.
        // A failed creation has already run the strip's PostNcDestroy, which deleted it: after WM_NCDESTROY, or
        // from the window creation itself when it refused or never made a window. Deleting it here would free it
        // twice.
        if (!toolBar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_frame, 1, 0))
            return nullptr;
    }
    toolBar->SetEnabledAlignment(kBarAlignAny);
    CLxSlider* slider = pane->GetDefaultSlider();
    toolBar->AddPaneButton(pane, pane->GetCurrentAlignment());
    if (created) {
        if (!(toolBar->GetStyle() & WS_VISIBLE))
            toolBar->ShowWindow(SW_SHOWNOACTIVATE);
        if (!toolBar->DockToDockBar(dockBar, nullptr, DockMethodRect)) {
            // The strip deletes itself with its window.
            toolBar->DestroyWindow();
            return nullptr;
        }
    }
    AdjustDockingLayout(nullptr);
    if (slider != nullptr) {
        AddControlBar(slider, TRUE, TRUE);
        AlignAutoHideSlider(slider, TRUE);
    }
    pane->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (slider != nullptr)
        slider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return toolBar;
}

void CLxDockManager::AlignAutoHideSlider(CLxSlider* slider, BOOL initial)
{
    if (slider == nullptr || slider->GetSafeHwnd() == nullptr || m_frame == nullptr)
        return;
    const DWORD alignment = slider->GetCurrentAlignment() & kBarAlignAny;
    const BOOL horizontal = slider->IsHorizontal();
    CRect outer = outerDockRect;
    m_frame->ClientToScreen(outer);
    if (initial) {
        CRect rect;
        slider->GetWindowRect(rect);
        const CSize size = slider->CalcStretchSize(FALSE, horizontal);
        if (horizontal)
            rect.bottom = rect.top + size.cy;
        else
            rect.right = rect.left + size.cx;
        AlignRectToEdge(outer, rect, alignment, horizontal, TRUE);
        slider->RepositionPaneArea(rect, nullptr);
        return;
    }
    CLxBaseControlBar* pane = slider->GetFirstControlBar();
    CRect sliderRect;
    slider->GetWindowRect(sliderRect);
    CRect paneRect;
    if (pane != nullptr)
        pane->GetWindowRect(paneRect);
    if (horizontal) {
        sliderRect.left = paneRect.left = outer.left;
        sliderRect.right = paneRect.right = outer.right;
    } else {
        sliderRect.top = paneRect.top = outer.top;
        sliderRect.bottom = paneRect.bottom = outer.bottom;
    }
    // Screen rectangles are not mirrored in a right-to-left frame, so a side here is the side the layout put it on.
    CSize shift(0, 0);
    if (alignment == kBarAlignRight)
        shift.cx = outer.right - sliderRect.right;
    else if (alignment == kBarAlignLeft)
        shift.cx = outer.left - sliderRect.left;
    else if (alignment == kBarAlignTop)
        shift.cy = outer.top - sliderRect.top;
    else if (alignment == kBarAlignBottom)
        shift.cy = outer.bottom - sliderRect.bottom;
    sliderRect.OffsetRect(shift);
    paneRect.OffsetRect(shift);
    auto place = [](CWnd* window, CRect rect) {
        if (CWnd* parent = window->GetParent())
            parent->ScreenToClient(rect);
        window->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(slider, sliderRect);
    if (pane != nullptr && pane->GetSafeHwnd() != nullptr) {
        place(pane, paneRect);
        pane->RecalcPlacement();
    }
}

void CLxDockManager::SlideInAutoHidePanes(CLxDockingControlBar* keep, BOOL immediately)
{
    for (POSITION pos = m_sliderList.GetHeadPosition(); pos != nullptr;) {
        CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, m_sliderList.GetNext(pos));
        CLxDockingControlBar* pane =
            slider != nullptr ? DYNAMIC_DOWNCAST(CLxDockingControlBar, slider->GetFirstControlBar()) : nullptr;
        if (pane != nullptr && pane != keep && pane->GetSafeHwnd() != nullptr && (pane->GetStyle() & WS_VISIBLE))
            pane->ShowAutoHidden(FALSE, !immediately);
    }
}

void CLxDockManager::BringBarsToTop(DWORD alignment, BOOL skipLeadingBars)
{
    const DWORD wanted = alignment & kBarAlignAny;
    for (POSITION pos = m_barList.GetTailPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetPrev(pos));
        if (skipLeadingBars) {
            if (bar->IsKindOf(RUNTIME_CLASS(CLxControlBar)) || bar->IsKindOf(RUNTIME_CLASS(CLxSlider)))
                continue;
            skipLeadingBars = FALSE;
        }
        if (bar->GetSafeHwnd() != nullptr && (wanted == 0 || (bar->GetCurrentAlignment() & kBarAlignAny) == wanted))
            bar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
