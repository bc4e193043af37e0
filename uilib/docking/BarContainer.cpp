// CLxBarContainer: the geometry of one node of a pane area's tree, its collapse and its saved record.
#include "framework/Pch.h"
#include "uilib/docking/BarContainer.h"

#include "framework/Archive.h"
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CLxBarContainer, CObject)

namespace {

// Nodes taken out of their trees; recent dock information may still point at them until the process ends.
class ReleasedContainers {
public:
    ~ReleasedContainers()
    {
        while (!list.IsEmpty())
            delete static_cast<CLxBarContainer*>(list.RemoveHead());
    }
    CObList list;
};

ReleasedContainers& Released()
{
    static ReleasedContainers released;
    return released;
}

int AxisExtent(const CRect& rect, BOOL horizontalSlider)
{
    return horizontalSlider ? rect.Height() : rect.Width();
}

int SizeAlong(const CSize& size, BOOL horizontalSlider)
{
    return horizontalSlider ? size.cy : size.cx;
}

BOOL PaneVisible(const CLxDockingControlBar* bar)
{
    return bar != nullptr && bar->GetSafeHwnd() != nullptr && (bar->GetStyle() & WS_VISIBLE) != 0;
}

// Grows a rectangle by the offset along one axis: at its far edge (right or bottom) or, moving its near
// edge back, at its near edge. A horizontal stretch moves a left or right edge, as the right-to-left negation of
// horizontal offsets and the lengthening of horizontal sliders at their ends assume.
void StretchEdge(CRect& rect, BOOL horizontal, BOOL farEdge, int offset)
{
    if (horizontal)
        (farEdge ? rect.right : rect.left) += farEdge ? offset : -offset;
    else
        (farEdge ? rect.bottom : rect.top) += farEdge ? offset : -offset;
}

void ToClient(CWnd* site, CRect& rect)
{
    if (site != nullptr && site->GetSafeHwnd() != nullptr)
        site->ScreenToClient(rect);
}

} // namespace

CLxBarContainer::CLxBarContainer(CLxBarContainerManager* manager, CLxDockingControlBar* leftBar,
                                 CLxDockingControlBar* rightBar, CLxSlider* slider)
    : m_leftBar(leftBar), m_rightBar(rightBar), m_slider(slider), m_containerManager(manager)
{
}

CLxBarContainer::~CLxBarContainer()
{
    Dispose();
}

void CLxBarContainer::Discard(CLxBarContainer* container)
{
    if (container == nullptr)
        return;
    if (container->m_refCount <= 0) {
        delete container;
        return;
    }
    // Recent dock information still points at the node: it stays, empty and disposed, until the process ends.
    container->Dispose();
    container->m_leftBar = container->m_rightBar = nullptr;
    container->m_parentContainer = nullptr;
    container->m_containerManager = nullptr;
    Released().list.AddTail(container);
}

void CLxBarContainer::Dispose()
{
    Discard(m_leftContainer);
    Discard(m_rightContainer);
    m_leftContainer = m_rightContainer = nullptr;
    if (m_slider != nullptr && !m_slider->IsDefaultSlider()) {
        if (m_containerManager != nullptr && m_slider->GetContainerManager() == m_containerManager) {
            if (POSITION pos = m_containerManager->m_containerSliderList.Find(m_slider))
                m_containerManager->m_containerSliderList.RemoveAt(pos);
        }
        m_slider->SetContainerManager(nullptr);
        if (m_slider->GetSafeHwnd() != nullptr)
            m_slider->DestroyWindow();
    }
    m_slider = nullptr;
    m_disposed = TRUE;
}

CWnd* CLxBarContainer::DockSite() const
{
    return m_containerManager != nullptr ? m_containerManager->GetDockSite() : nullptr;
}

BOOL CLxBarContainer::PartVisible(BOOL left) const
{
    if (m_containerManager != nullptr && m_containerManager->IsDefaultSliderAutoHide())
        return left ? (m_leftBar != nullptr || m_leftContainer != nullptr)
                    : (m_rightBar != nullptr || m_rightContainer != nullptr);
    CLxDockingControlBar* bar = left ? m_leftBar : m_rightBar;
    CLxBarContainer* container = left ? m_leftContainer : m_rightContainer;
    return PaneVisible(bar) || (container != nullptr && container->IsVisible());
}

void CLxBarContainer::GetWindowRect(CRect& rect, BOOL ignoreVisibility) const
{
    const BOOL autoHide = m_containerManager != nullptr && m_containerManager->IsDefaultSliderAutoHide();
    CRect parts[2];
    CLxDockingControlBar* bars[2] = {m_leftBar, m_rightBar};
    for (int i = 0; i < 2; ++i) {
        CLxDockingControlBar* bar = bars[i];
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr || !(ignoreVisibility || autoHide || PaneVisible(bar)))
            continue;
        CRect window;
        bar->GetWindowRect(window);
        const CSize minimum = bar->GetMinSize();
        if (window.Width() == 0)
            window.right = window.left + minimum.cx;
        if (window.Height() == 0)
            window.bottom = window.top + minimum.cy;
        // A pane floating alone shows no caption of its own; the part counts it: below the left part, above the
        // right part.
        if (!window.IsRectEmpty() && g_floatInPlace && bar->IsFloating()) {
            CLxVisualManager* look = CLxVisualManager::GetInstance();
            const int caption = look->GetCaptionButtonExtraSize().cy + look->GetDockingBarCaptionExtraHeight() +
                                bar->CalcCaptionHeight() + 2 * bar->GetBorderSize();
            if (i == 0)
                window.bottom += caption;
            else
                window.top -= caption;
        }
        if (!autoHide && bar->IsRestoreSize())
            window.SetRectEmpty();
        parts[i] = window;
    }
    rect.UnionRect(parts[0], parts[1]);
    CLxBarContainer* containers[2] = {m_leftContainer, m_rightContainer};
    for (CLxBarContainer* container : containers) {
        if (container == nullptr || !(ignoreVisibility || autoHide || container->IsVisible()))
            continue;
        CRect sub;
        container->GetWindowRect(sub, FALSE);
        rect.UnionRect(CRect(rect), sub);
    }
}

void CLxBarContainer::PartMinSize(BOOL left, CSize& size) const
{
    size = CSize(0, 0);
    CLxDockingControlBar* bar = left ? m_leftBar : m_rightBar;
    CLxBarContainer* container = left ? m_leftContainer : m_rightContainer;
    const BOOL autoHide = m_containerManager != nullptr && m_containerManager->IsDefaultSliderAutoHide();
    if (bar != nullptr && (autoHide || PaneVisible(bar)))
        size = bar->GetMinSize();
    if (container != nullptr && (autoHide || container->IsVisible())) {
        CSize sub;
        container->GetMinSize(sub);
        size.cx = std::max(size.cx, sub.cx);
        size.cy = std::max(size.cy, sub.cy);
    }
}

void CLxBarContainer::GetMinSizeLeft(CSize& size) const
{
    PartMinSize(TRUE, size);
}

void CLxBarContainer::GetMinSizeRight(CSize& size) const
{
    PartMinSize(FALSE, size);
}

void CLxBarContainer::GetMinSize(CSize& size) const
{
    const BOOL autoHide = m_containerManager != nullptr && m_containerManager->IsDefaultSliderAutoHide();
    CSize sizes[4];
    const CLxDockingControlBar* bars[2] = {m_leftBar, m_rightBar};
    const CLxBarContainer* containers[2] = {m_leftContainer, m_rightContainer};
    for (int i = 0; i < 2; ++i) {
        if (bars[i] != nullptr && (autoHide || PaneVisible(bars[i])))
            sizes[i] = bars[i]->GetMinSize();
        if (containers[i] != nullptr && (autoHide || containers[i]->IsVisible()))
            containers[i]->GetMinSize(sizes[2 + i]);
    }
    const BOOL sliderShown =
        m_slider != nullptr && m_slider->GetSafeHwnd() != nullptr && (autoHide || (m_slider->GetStyle() & WS_VISIBLE));
    if (sliderShown) {
        const BOOL horizontal = m_slider->IsHorizontal();
        size = CSize(0, 0);
        for (const CSize& part : sizes) {
            if (horizontal) {
                size.cx = std::max(size.cx, part.cx);
                size.cy += part.cy;
            } else {
                size.cy = std::max(size.cy, part.cy);
                size.cx += part.cx;
            }
        }
        if (horizontal)
            size.cy += m_slider->GetThickness();
        else
            size.cx += m_slider->GetThickness();
        return;
    }
    size.cx = std::max(sizes[0].cx, sizes[1].cx);
    size.cy = std::max(sizes[0].cy, sizes[1].cy);
    if (containers[0] != nullptr && (autoHide || containers[0]->IsVisible()))
        size = sizes[2];
    if (containers[1] != nullptr && (autoHide || containers[1]->IsVisible()))
        size = sizes[3];
}

int CLxBarContainer::GetResizeStep() const
{
    int step = -1;
    if (m_leftBar != nullptr)
        step = std::max(step, m_leftBar->GetLayoutPriority());
    if (m_rightBar != nullptr)
        step = std::max(step, m_rightBar->GetLayoutPriority());
    if (m_leftContainer != nullptr)
        step = std::max(step, m_leftContainer->GetResizeStep());
    if (m_rightContainer != nullptr)
        step = std::max(step, m_rightContainer->GetResizeStep());
    return step;
}

void CLxBarContainer::OnShowControlBar(CLxDockingControlBar* bar, BOOL show)
{
    if (show)
        return;
    CRect rect;
    GetWindowRect(rect, TRUE);
    ToClient(DockSite(), rect);
    if (m_leftBar != nullptr && m_leftBar != bar) {
        m_leftBar->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_rightBar != nullptr && m_rightBar != bar) {
        m_rightBar->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_leftContainer != nullptr || m_rightContainer != nullptr) {
        HDWP none = nullptr;
        (m_leftContainer != nullptr ? m_leftContainer : m_rightContainer)->ResizeContainer(rect, none, TRUE);
    }
}

void CLxBarContainer::RemoveControlBar(CLxDockingControlBar* bar)
{
    if (CLxBarContainer* holder = FindSubContainer(bar, 0))
        holder->DeleteControlBar(bar, 0);
    else if (CLxBarContainer* right = FindSubContainer(bar, 1))
        right->DeleteControlBar(bar, 1);
}

void CLxBarContainer::DeleteControlBar(CLxDockingControlBar* bar, int side)
{
    CRect node;
    GetWindowRect(node, FALSE);
    CRect window;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr)
        bar->GetWindowRect(window);
    HDWP batch = ::BeginDeferWindowPos(10);
    CLxDockingControlBar*& own = side == 0 ? m_leftBar : m_rightBar;
    if (own == bar)
        own = nullptr;
    CLxDockingControlBar* otherBar = side == 0 ? m_rightBar : m_leftBar;
    CLxBarContainer* otherContainer = side == 0 ? m_rightContainer : m_leftContainer;
    if (otherBar != nullptr) {
        CRect whole = node;
        otherBar->AdjustSizeToMinimum(whole);
    } else if (otherContainer != nullptr && !otherContainer->IsEmpty()) {
        CRect client = node;
        ToClient(DockSite(), client);
        otherContainer->ResizeContainer(client, batch, FALSE);
    } else if (m_parentContainer != nullptr) {
        for (CLxBarContainer* ancestor = m_parentContainer; ancestor != nullptr;
             ancestor = ancestor->m_parentContainer) {
            if (ancestor->IsEmpty() || ancestor->m_slider == nullptr)
                continue;
            const int amount =
                2 * AxisExtent(window, ancestor->IsHorizontal()) + 2 + ancestor->m_slider->GetThickness();
            const BOOL stretchHorizontal = !ancestor->m_slider->IsHorizontal();
            if (ancestor->IsLeftPartEmpty(FALSE))
                ancestor->StretchContainer(-amount, stretchHorizontal, FALSE, TRUE, batch);
            else if (ancestor->IsRightPartEmpty(FALSE))
                ancestor->StretchContainer(amount, stretchHorizontal, TRUE, TRUE, batch);
            break;
        }
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
    if (m_slider == nullptr) {
        m_leftBar = m_rightBar = nullptr;
        m_leftContainer = m_rightContainer = nullptr;
    }
}

void CLxBarContainer::StoreRecentDockInfo(CLxDockingControlBar* bar)
{
    if (bar == nullptr)
        return;
    CLxSlider* slider = bar->GetDefaultSlider();
    if (slider != nullptr && slider->IsAutoHideMode() && bar->GetParentMiniFrame() == nullptr)
        return;
    bar->GetRecentDockInfo().SetInfo(this, nullptr);
}

void CLxBarContainer::Move(CPoint point)
{
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    CRect leftRect;
    PartRect(TRUE, leftRect);
    if (m_leftBar != nullptr)
        m_leftBar->SetBarWindowPos(nullptr, point.x, point.y, 0, 0, flags);
    if (m_leftContainer != nullptr)
        m_leftContainer->Move(point);
    int dx = leftRect.Width();
    int dy = leftRect.Height();
    if (m_slider != nullptr) {
        if (!m_slider->IsHorizontal()) {
            m_slider->SetBarWindowPos(nullptr, point.x + leftRect.Width(), point.y, 0, 0, flags);
            dx = leftRect.Width() + m_slider->GetThickness();
            dy = 0;
        } else {
            m_slider->SetBarWindowPos(nullptr, point.x, point.y + leftRect.Height(), 0, 0, flags);
            dy = leftRect.Height() + m_slider->GetThickness();
            dx = 0;
        }
    }
    const CPoint right(point.x + dx, point.y + dy);
    if (m_rightBar != nullptr)
        m_rightBar->SetBarWindowPos(nullptr, right.x, right.y, 0, 0, flags);
    if (m_rightContainer != nullptr)
        m_rightContainer->Move(right);
}

CSize CLxBarContainer::CalcAvailableStretchSize(CSize size, BOOL leftPart)
{
    CRect rect;
    GetWindowRect(rect, FALSE);
    const CRect current = rect;
    if (leftPart) {
        rect.right += size.cx;
        rect.bottom += size.cy;
    } else {
        rect.left -= size.cx;
        rect.top -= size.cy;
    }
    CSize minimum;
    GetMinSize(minimum);
    CSize available = size;
    if (rect.Width() < minimum.cx) {
        const int room = std::max<LONG>(0, current.Width() - minimum.cx);
        available.cx = size.cx < 0 ? -room : room;
    }
    if (rect.Height() < minimum.cy) {
        const int room = std::max<LONG>(0, current.Height() - minimum.cy);
        available.cy = size.cy < 0 ? -room : room;
    }
    return available;
}

int CLxBarContainer::CalcAvailableSpace(int offset, CLxDockingControlBar* bar, CLxBarContainer* container,
                                        BOOL leftPart)
{
    const BOOL horizontal = IsHorizontal();
    if (container != nullptr) {
        const CSize request = horizontal ? CSize(0, offset) : CSize(offset, 0);
        return SizeAlong(container->CalcAvailableStretchSize(request, leftPart), horizontal);
    }
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return 0;
    CRect window;
    bar->GetWindowRect(window);
    if (!horizontal) {
        if (leftPart)
            window.right += offset;
        else
            window.left += offset;
    } else {
        if (leftPart)
            window.bottom += offset;
        else
            window.top += offset;
    }
    return SizeAlong(bar->AdjustFloatingRect(window), horizontal);
}

void CLxBarContainer::StretchBar(int offset, CLxDockingControlBar* bar, CLxBarContainer* container, BOOL horizontal,
                                 BOOL leftPart, HDWP batch)
{
    if (container != nullptr) {
        container->StretchContainer(offset, horizontal, leftPart, TRUE, batch);
        return;
    }
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    CRect window;
    bar->GetWindowRect(window);
    StretchEdge(window, horizontal, leftPart, offset);
    bar->AdjustSizeToMinimum(window);
}

int CLxBarContainer::StretchContainer(int offset, BOOL horizontal, BOOL leftPart, BOOL moveSlider, HDWP batch)
{
    CWnd* mainWindow = AfxGetMainWnd();
    if (horizontal && mainWindow != nullptr && mainWindow->GetSafeHwnd() != nullptr &&
        (mainWindow->GetExStyle() & WS_EX_LAYOUTRTL))
        offset = -offset;
    const int sign = offset >= 0 ? 1 : -1;
    const CSize request = horizontal ? CSize(offset, 0) : CSize(0, offset);
    const CSize available = CalcAvailableStretchSize(request, leftPart);
    const int availableAmount = horizontal ? available.cx : available.cy;
    const int applied = sign * std::min(std::abs(offset), std::abs(availableAmount));
    if (applied == 0)
        return 0;
    const BOOL sliderHorizontal = m_slider != nullptr && m_slider->IsHorizontal();
    if (m_slider == nullptr || (sliderHorizontal && horizontal) || (!sliderHorizontal && !horizontal)) {
        StretchBar(applied, m_leftBar, m_leftContainer, horizontal, leftPart, batch);
        StretchBar(applied, m_rightBar, m_rightContainer, horizontal, leftPart, batch);
        if (moveSlider && m_slider != nullptr && m_slider->GetSafeHwnd() != nullptr) {
            CRect rect;
            m_slider->GetWindowRect(rect);
            StretchEdge(rect, sliderHorizontal, leftPart, applied);
            ToClient(m_slider->GetParent(), rect);
            if (m_slider->GetStyle() & WS_VISIBLE)
                batch = m_slider->MoveBar(rect, TRUE, batch);
        }
        return applied;
    }
    const int a = CalcAvailableSpace(offset, m_leftBar, m_leftContainer, TRUE);
    const int b = CalcAvailableSpace(offset, m_rightBar, m_rightContainer, FALSE);
    const int move = std::abs(a) == std::abs(b) ? (std::abs(a) / 2 + 1) * sign : applied;
    if (moveSlider)
        m_slider->MoveSlider(horizontal ? CSize(move, 0) : CSize(0, move));
    if (!leftPart)
        StretchBar(applied, m_leftBar, m_leftContainer, horizontal, leftPart, batch);
    else
        StretchBar(applied, m_rightBar, m_rightContainer, horizontal, leftPart, batch);
    return applied;
}

void CLxBarContainer::PartRect(BOOL left, CRect& rect, BOOL measuring) const
{
    rect.SetRectEmpty();
    CLxDockingControlBar* bar = left ? m_leftBar : m_rightBar;
    CLxBarContainer* container = left ? m_leftContainer : m_rightContainer;
    if (container != nullptr) {
        container->GetWindowRect(rect, FALSE);
        return;
    }
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    const BOOL autoHide = m_containerManager != nullptr && m_containerManager->IsDefaultSliderAutoHide();
    if (measuring && !autoHide && bar->IsRestoreSize())
        return;
    bar->GetWindowRect(rect);
}

void CLxBarContainer::PlacePart(BOOL left, const CRect& rect, HDWP& batch, BOOL repaint)
{
    CLxDockingControlBar* bar = left ? m_leftBar : m_rightBar;
    CLxBarContainer* container = left ? m_leftContainer : m_rightContainer;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
        batch = bar->MoveBar(rect, repaint, batch);
        // The move may still wait in the batch; whoever records the layout learns where the pane goes.
        if (m_containerManager != nullptr && m_containerManager->m_placements != nullptr)
            m_containerManager->m_placements->emplace_back(bar, rect);
    }
    if (container != nullptr)
        container->ResizeContainer(rect, batch, repaint);
}

int CLxBarContainer::RememberedPercent(BOOL left, BOOL zeroAndFullAsHalf) const
{
    CLxDockingControlBar* bar = left ? m_leftBar : m_rightBar;
    CLxBarContainer* container = left ? m_leftContainer : m_rightContainer;
    int percent = 50;
    if (bar != nullptr)
        percent = bar->GetLastPercent();
    else if (container != nullptr)
        percent = container->m_percent;
    if (zeroAndFullAsHalf && (percent == 0 || percent == 100))
        percent = 50;
    return percent;
}

void CLxBarContainer::SetPartPercent(BOOL left, int percent)
{
    CLxDockingControlBar* bar = left ? m_leftBar : m_rightBar;
    CLxBarContainer* container = left ? m_leftContainer : m_rightContainer;
    if (bar != nullptr)
        bar->SetLastPercent(percent);
    if (container != nullptr)
        container->m_percent = percent;
}

int CLxBarContainer::NewPartLeftExtent(int extent, int leftExtent, int rightExtent, BOOL leftEmpty, BOOL rightEmpty,
                                       BOOL zeroAndFullAsHalf, int& share) const
{
    share = -1;
    if (leftExtent + rightExtent <= extent && !leftEmpty && !rightEmpty)
        return leftExtent;
    if (leftExtent == extent) {
        const int p = RememberedPercent(FALSE, zeroAndFullAsHalf);
        share = 100 - p;
        return extent - extent * p / 100;
    }
    if (rightExtent == extent) {
        const int p = RememberedPercent(TRUE, zeroAndFullAsHalf);
        share = p;
        return extent * p / 100;
    }
    return leftExtent;
}

int CLxBarContainer::MeasureLeftExtent(BOOL horizontal, BOOL zeroAndFullAsHalf, int& extent, int& share) const
{
    CRect node;
    GetWindowRect(node, FALSE);
    CRect leftRect;
    CRect rightRect;
    PartRect(TRUE, leftRect, TRUE);
    PartRect(FALSE, rightRect, TRUE);
    extent = AxisExtent(node, horizontal);
    return NewPartLeftExtent(extent, AxisExtent(leftRect, horizontal), AxisExtent(rightRect, horizontal),
                             leftRect.IsRectEmpty(), rightRect.IsRectEmpty(), zeroAndFullAsHalf, share);
}

void CLxBarContainer::ResizeContainer(CRect rect, HDWP& batch, BOOL repaint)
{
    const BOOL autoHide = m_containerManager != nullptr && m_containerManager->IsDefaultSliderAutoHide();
    const BOOL leftEmpty = IsLeftPartEmpty(!autoHide);
    const BOOL rightEmpty = IsRightPartEmpty(!autoHide);
    if (leftEmpty && rightEmpty)
        return;
    if (rightEmpty || m_slider == nullptr || leftEmpty) {
        const BOOL left = !leftEmpty;
        CLxDockingControlBar* bar = left ? m_leftBar : m_rightBar;
        if (g_paneMinSizeEnabled && bar != nullptr) {
            const CSize minimum = bar->GetMinSize();
            rect.right = std::max<LONG>(rect.right, rect.left + minimum.cx);
            rect.bottom = std::max<LONG>(rect.bottom, rect.top + minimum.cy);
        }
        PlacePart(left, rect, batch, repaint);
        return;
    }
    const BOOL horizontal = m_slider->IsHorizontal();
    int extent = 0;
    int share = -1;
    int leftExtent = MeasureLeftExtent(horizontal, TRUE, extent, share);
    double q = extent > 0 ? 100.0 * leftExtent / extent : 50.0;
    if (q == 0.0 || q == 100.0)
        q = 50.0;
    const int growth = AxisExtent(rect, horizontal) - extent;
    if (growth > 0)
        leftExtent += static_cast<int>(growth * (100.0 - q) / 100.0);
    else if (growth < 0)
        leftExtent += static_cast<int>(growth * q / 100.0);
    else if (share >= 0)
        q = share;
    CRect newLeft = rect;
    CRect newSlider = rect;
    CRect newRight = rect;
    const int thickness = m_slider->GetThickness();
    if (horizontal) {
        newLeft.bottom = rect.top + leftExtent;
        newSlider.top = newLeft.bottom;
        newSlider.bottom = newSlider.top + thickness;
        newRight.top = newSlider.bottom;
    } else {
        newLeft.right = rect.left + leftExtent;
        newSlider.left = newLeft.right;
        newSlider.right = newSlider.left + thickness;
        newRight.left = newSlider.right;
    }
    if (g_paneMinSizeEnabled)
        KeepPartMinimums(rect, horizontal, newLeft, newSlider, newRight, q);
    const int leftPercent = static_cast<int>(q);
    const int rightPercent = static_cast<int>(100.0 - q);
    PlacePart(TRUE, newLeft, batch, repaint);
    SetPartPercent(TRUE, leftPercent);
    PlacePart(FALSE, newRight, batch, repaint);
    SetPartPercent(FALSE, rightPercent);
    if (m_slider->GetSafeHwnd() != nullptr && (m_slider->GetStyle() & WS_VISIBLE))
        batch = m_slider->MoveBar(newSlider, repaint, batch);
}

void CLxBarContainer::KeepPartMinimums(const CRect& rect, BOOL horizontal, CRect& left, CRect& slider, CRect& right,
                                       double& q) const
{
    CSize leftMinimum;
    CSize rightMinimum;
    GetMinSizeLeft(leftMinimum);
    GetMinSizeRight(rightMinimum);
    const int leftMin = SizeAlong(leftMinimum, horizontal);
    const int rightMin = SizeAlong(rightMinimum, horizontal);
    const int start = horizontal ? rect.top : rect.left;
    const int end = horizontal ? rect.bottom : rect.right;
    const int thickness = AxisExtent(slider, horizontal);
    int leftEnd = horizontal ? left.bottom : left.right;
    int rightEnd = end;
    const BOOL leftShort = leftEnd - start < leftMin;
    const BOOL rightShort = end - (leftEnd + thickness) < rightMin;
    if (leftShort && rightShort) {
        leftEnd = start + leftMin;
        rightEnd = leftEnd + thickness + rightMin;
    } else if (leftShort) {
        leftEnd = start + leftMin;
        rightEnd = std::max(end, leftEnd + thickness + rightMin);
    } else if (rightShort) {
        leftEnd = std::max(end - thickness - rightMin, start + leftMin);
    }
    const int extent = end - start;
    q = extent > 0 ? 100.0 * (leftEnd - start) / extent : 50.0;
    // Across the axis the parts are at least as wide as the left part's minimum.
    const int acrossMin = horizontal ? leftMinimum.cx : leftMinimum.cy;
    if (horizontal) {
        left.bottom = leftEnd;
        slider.top = leftEnd;
        slider.bottom = leftEnd + thickness;
        right.top = slider.bottom;
        right.bottom = rightEnd;
        if (rect.Width() < acrossMin)
            left.right = right.right = rect.left + acrossMin;
    } else {
        left.right = leftEnd;
        slider.left = leftEnd;
        slider.right = leftEnd + thickness;
        right.left = slider.right;
        right.right = rightEnd;
        if (rect.Height() < acrossMin)
            left.bottom = right.bottom = rect.top + acrossMin;
    }
}

int CLxBarContainer::OnMoveSlider(int offset, HDWP batch)
{
    if (m_slider == nullptr)
        return offset;
    const BOOL horizontal = m_slider->IsHorizontal();
    CWnd* parent = m_slider->GetParent();
    CRect leftRect;
    CRect rightRect;
    PartRect(TRUE, leftRect);
    PartRect(FALSE, rightRect);
    ToClient(parent, leftRect);
    ToClient(parent, rightRect);
    CSize leftMin;
    CSize rightMin;
    GetMinSizeLeft(leftMin);
    GetMinSizeRight(rightMin);
    if (!leftRect.IsRectEmpty()) {
        if (horizontal)
            leftRect.bottom = std::max(leftRect.bottom + offset, leftRect.top + leftMin.cy);
        else
            leftRect.right = std::max(leftRect.right + offset, leftRect.left + leftMin.cx);
    }
    if (!rightRect.IsRectEmpty()) {
        if (horizontal)
            rightRect.top = std::min(rightRect.top + offset, rightRect.bottom - rightMin.cy);
        else
            rightRect.left = std::min(rightRect.left + offset, rightRect.right - rightMin.cx);
    }
    HDWP work = batch;
    // A part with an empty rectangle is left alone: placed at it, it would not change.
    if (!leftRect.IsRectEmpty())
        PlacePart(TRUE, leftRect, work, TRUE);
    if (!rightRect.IsRectEmpty())
        PlacePart(FALSE, rightRect, work, TRUE);
    return offset;
}

void CLxBarContainer::ResizePartOfContainer(int offset, BOOL leftPart, HDWP& batch)
{
    if (m_slider == nullptr)
        return;
    CLxBarContainer* container = leftPart ? m_leftContainer : m_rightContainer;
    CLxDockingControlBar* bar = leftPart ? m_leftBar : m_rightBar;
    if (container == nullptr && bar == nullptr)
        return;
    CRect rect;
    PartRect(leftPart, rect);
    CSize minimum;
    PartMinSize(leftPart, minimum);
    const BOOL horizontal = m_slider->IsHorizontal();
    if (leftPart) {
        if (horizontal)
            rect.bottom = std::max(rect.bottom + offset, rect.top + minimum.cy);
        else
            rect.right = std::max(rect.right + offset, rect.left + minimum.cx);
    } else {
        if (horizontal)
            rect.top = std::min(rect.top + offset, rect.bottom - minimum.cy);
        else
            rect.left = std::min(rect.left + offset, rect.right - minimum.cx);
    }
    ToClient(DockSite(), rect);
    PlacePart(leftPart, rect, batch, TRUE);
}

CLxBarContainer* CLxBarContainer::Copy(CLxBarContainer* newParent)
{
    CLxBarContainer* copy = m_containerManager != nullptr ? m_containerManager->NewContainer(nullptr, nullptr, nullptr)
                                                          : new CLxBarContainer;
    if (PaneVisible(m_leftBar)) {
        copy->m_leftBar = m_leftBar;
        m_leftBar = nullptr;
    }
    if (PaneVisible(m_rightBar)) {
        copy->m_rightBar = m_rightBar;
        m_rightBar = nullptr;
    }
    if (m_leftContainer != nullptr)
        copy->SetContainer(m_leftContainer->Copy(copy), TRUE);
    if (m_rightContainer != nullptr)
        copy->SetContainer(m_rightContainer->Copy(copy), FALSE);
    if (m_slider != nullptr && m_slider->GetSafeHwnd() != nullptr && (m_slider->GetStyle() & WS_VISIBLE)) {
        copy->m_slider = m_slider;
        m_savedSliderStyle = m_slider->GetSliderStyle();
        m_slider->GetClientRect(m_savedSliderRect);
        m_savedSliderHorizontal = m_slider->IsHorizontal();
        m_slider = nullptr;
    }
    copy->m_parentContainer = newParent;
    return copy;
}

BOOL CLxBarContainer::IsEmpty() const
{
    return m_leftBar == nullptr && m_rightBar == nullptr &&
           (m_leftContainer == nullptr || m_leftContainer->IsEmpty()) &&
           (m_rightContainer == nullptr || m_rightContainer->IsEmpty());
}

BOOL CLxBarContainer::IsLeftPartEmpty(BOOL checkVisibility) const
{
    const BOOL noBar = m_leftBar == nullptr || (checkVisibility && !PaneVisible(m_leftBar));
    const BOOL noContainer =
        m_leftContainer == nullptr || m_leftContainer->IsEmpty() || (checkVisibility && !m_leftContainer->IsVisible());
    return noBar && noContainer;
}

BOOL CLxBarContainer::IsRightPartEmpty(BOOL checkVisibility) const
{
    const BOOL noBar = m_rightBar == nullptr || (checkVisibility && !PaneVisible(m_rightBar));
    const BOOL noContainer = m_rightContainer == nullptr || m_rightContainer->IsEmpty() ||
                             (checkVisibility && !m_rightContainer->IsVisible());
    return noBar && noContainer;
}

BOOL CLxBarContainer::IsVisible() const
{
    return PartVisible(TRUE) || PartVisible(FALSE);
}

BOOL CLxBarContainer::IsHorizontal() const
{
    return m_slider != nullptr ? m_slider->IsHorizontal() : m_savedSliderHorizontal;
}

void CLxBarContainer::SetBar(CLxDockingControlBar* bar, BOOL left)
{
    (left ? m_leftBar : m_rightBar) = bar;
}

void CLxBarContainer::SetContainer(CLxBarContainer* container, BOOL left)
{
    (left ? m_leftContainer : m_rightContainer) = container;
    if (container != nullptr)
        container->m_parentContainer = this;
}

CLxBarContainer* CLxBarContainer::FindSubContainer(const CObject* object, int kind)
{
    if (object == nullptr)
        return nullptr;
    switch (kind) {
    case 0:
        if (reinterpret_cast<const CObject*>(m_leftBar) == object)
            return this;
        break;
    case 1:
        if (reinterpret_cast<const CObject*>(m_rightBar) == object)
            return this;
        break;
    case 2:
        if (reinterpret_cast<const CObject*>(m_slider) == object)
            return this;
        break;
    default:
        if (object == this)
            return this;
        break;
    }
    if (m_leftContainer != nullptr) {
        if (CLxBarContainer* found = m_leftContainer->FindSubContainer(object, kind))
            return found;
    }
    return m_rightContainer != nullptr ? m_rightContainer->FindSubContainer(object, kind) : nullptr;
}

BOOL CLxBarContainer::AddSubContainer(CLxBarContainer* container, BOOL left)
{
    CLxDockingControlBar* key = left ? container->m_leftBar : container->m_rightBar;
    CLxBarContainer* holder = FindSubContainer(key, 0);
    if (holder == nullptr)
        holder = FindSubContainer(key, 1);
    if (holder == nullptr)
        return FALSE;
    holder->ReplaceBarWithContainer(container);
    return TRUE;
}

void CLxBarContainer::ReplaceBarWithContainer(CLxBarContainer* container)
{
    if (m_leftBar != nullptr && (m_leftBar == container->m_leftBar || m_leftBar == container->m_rightBar)) {
        m_leftBar = nullptr;
        SetContainer(container, TRUE);
    } else {
        m_rightBar = nullptr;
        SetContainer(container, FALSE);
    }
}

int CLxBarContainer::Release()
{
    --m_refCount;
    if (m_refCount <= 0) {
        ReleaseEmptyContainer();
        return 0;
    }
    return m_refCount;
}

void CLxBarContainer::ReleaseEmptyContainer()
{
    const int parts =
        (m_leftBar != nullptr) + (m_rightBar != nullptr) + (m_leftContainer != nullptr) + (m_rightContainer != nullptr);
    if (parts > 1 || m_refCount > 0 || m_disposed)
        return;
    CLxBarContainer* root = m_containerManager != nullptr ? m_containerManager->GetRootContainer() : nullptr;
    if ((m_slider != nullptr && m_slider->IsDefaultSlider()) || m_parentContainer == nullptr ||
        m_parentContainer == root) {
        if (m_containerManager != nullptr)
            m_containerManager->CheckDefaultSlider();
        return;
    }
    CLxBarContainer* parent = m_parentContainer;
    const BOOL wasLeft = parent->m_leftContainer == this;
    (wasLeft ? parent->m_leftContainer : parent->m_rightContainer) = nullptr;
    if (m_leftBar != nullptr)
        parent->SetBar(m_leftBar, wasLeft);
    else if (m_rightBar != nullptr)
        parent->SetBar(m_rightBar, wasLeft);
    else if (m_leftContainer != nullptr)
        parent->SetContainer(m_leftContainer, wasLeft);
    else if (m_rightContainer != nullptr)
        parent->SetContainer(m_rightContainer, wasLeft);
    m_leftBar = m_rightBar = nullptr;
    m_leftContainer = m_rightContainer = nullptr;
    if (m_slider != nullptr) {
        if (m_containerManager != nullptr)
            m_containerManager->RemoveSlider(m_slider);
        if (m_slider->GetSafeHwnd() != nullptr)
            m_slider->DestroyWindow();
        m_slider = nullptr;
    }
    m_parentContainer = nullptr;
    m_disposed = TRUE;
    Released().list.AddTail(this);
}

void CLxBarContainer::ReleaseEmptyContainers()
{
    if (m_leftContainer != nullptr)
        m_leftContainer->ReleaseEmptyContainers();
    if (m_rightContainer != nullptr)
        m_rightContainer->ReleaseEmptyContainers();
    CLxBarContainer* root = m_containerManager != nullptr ? m_containerManager->GetRootContainer() : nullptr;
    if (m_parentContainer != root || m_parentContainer == nullptr)
        ReleaseEmptyContainer();
}

void CLxBarContainer::CheckSliderVisibility()
{
    if (m_leftContainer != nullptr)
        m_leftContainer->CheckSliderVisibility();
    if (m_rightContainer != nullptr)
        m_rightContainer->CheckSliderVisibility();
    if (m_slider == nullptr || m_slider->GetSafeHwnd() == nullptr)
        return;
    const int visible = PaneVisible(m_leftBar) + PaneVisible(m_rightBar) +
                        (m_leftContainer != nullptr && m_leftContainer->IsVisible()) +
                        (m_rightContainer != nullptr && m_rightContainer->IsVisible());
    m_slider->ShowWindow(visible >= 2 ? SW_SHOW : SW_HIDE);
}

void CLxBarContainer::CalcRecentPercents()
{
    if (m_leftContainer != nullptr)
        m_leftContainer->CalcRecentPercents();
    if (m_rightContainer != nullptr)
        m_rightContainer->CalcRecentPercents();
    const BOOL leftUsed = m_leftBar != nullptr || m_leftContainer != nullptr;
    const BOOL rightUsed = m_rightBar != nullptr || m_rightContainer != nullptr;
    if (leftUsed && !rightUsed) {
        SetPartPercent(TRUE, 100);
        return;
    }
    if (rightUsed && !leftUsed) {
        SetPartPercent(FALSE, 100);
        return;
    }
    if (!leftUsed)
        return;
    const BOOL horizontal = IsHorizontal();
    int extent = 0;
    int share = -1;
    const int leftExtent = MeasureLeftExtent(horizontal, FALSE, extent, share);
    const double q = share >= 0 ? share : (extent > 0 ? 100.0 * leftExtent / extent : 50.0);
    SetPartPercent(TRUE, static_cast<int>(q));
    SetPartPercent(FALSE, static_cast<int>(100.0 - q));
}

CLxDockingControlBar* CLxBarContainer::AddRecentBar(CLxDockingControlBar* bar)
{
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* site = DockSite();
    const BOOL docked = site == nullptr || !site->IsKindOf(RUNTIME_CLASS(CLxMiniFrameWnd));
    CLxRecentDockInfo& info = bar->GetRecentDockInfo();
    CRect recent = info.GetRecentDockedRect(docked);
    int percent = info.GetRecentPercent(docked);
    if (percent == 0 || percent == 100)
        percent = 50;
    const BOOL asLeft = info.IsRecentFirstBar(docked);

    const BOOL wasEmpty = IsEmpty();
    CRect node;
    GetWindowRect(node, FALSE);
    if (wasEmpty) {
        for (CLxBarContainer* ancestor = m_parentContainer; ancestor != nullptr;
             ancestor = ancestor->m_parentContainer) {
            if (!ancestor->IsEmpty()) {
                ancestor->GetWindowRect(node, FALSE);
                break;
            }
        }
    }
    ToClient(site, node);
    if (node.Width() == 0)
        node.right = node.left + recent.Width();
    if (node.Height() == 0)
        node.bottom = node.top + recent.Height();
    const CSize minimum = bar->GetMinSize();
    node.right = std::max(node.right, node.left + static_cast<LONG>(minimum.cx));
    node.bottom = std::max(node.bottom, node.top + static_cast<LONG>(minimum.cy));

    CRect paneRect = node;
    const int thickness = m_slider != nullptr ? m_slider->GetThickness() : 0;
    const BOOL horizontal = IsHorizontal();
    if (!wasEmpty && m_slider != nullptr) {
        const int extent = AxisExtent(node, horizontal);
        if (asLeft) {
            const int size = extent * percent / 100;
            (horizontal ? paneRect.bottom : paneRect.right) = (horizontal ? node.top : node.left) + size;
        } else {
            const int size = extent - (100 - percent) * extent / 100 - thickness;
            (horizontal ? paneRect.top : paneRect.left) = (horizontal ? node.bottom : node.right) - size;
        }
    }
    HDWP batch = ::BeginDeferWindowPos(10);
    batch = bar->MoveBar(paneRect, TRUE, batch);
    CLxDockingControlBar* result = bar;
    CLxBarContainer* sideContainer = asLeft ? m_leftContainer : m_rightContainer;
    CLxDockingControlBar* sideBar = asLeft ? m_leftBar : m_rightBar;
    if (sideContainer != nullptr) {
        if (batch != nullptr)
            ::EndDeferWindowPos(batch);
        return sideContainer->AddRecentBar(bar);
    }
    if (sideBar != nullptr && sideBar != bar) {
        if (batch != nullptr)
            ::EndDeferWindowPos(batch);
        CLxDockingControlBar* tabbed = nullptr;
        bar->AttachToTabbedPane(sideBar, DockMethodDoubleClick, TRUE, &tabbed);
        if (tabbed == nullptr)
            return nullptr;
        if (m_containerManager != nullptr)
            m_containerManager->ReplaceControlBar(sideBar, tabbed);
        return tabbed;
    }
    SetBar(bar, asLeft);
    if (m_slider != nullptr && m_slider->GetSafeHwnd() != nullptr) {
        CRect sliderRect = paneRect;
        CRect otherRect = node;
        if (horizontal) {
            if (asLeft) {
                sliderRect.top = paneRect.bottom;
                sliderRect.bottom = sliderRect.top + thickness;
                otherRect.top = sliderRect.bottom;
            } else {
                sliderRect.bottom = paneRect.top;
                sliderRect.top = sliderRect.bottom - thickness;
                otherRect.bottom = sliderRect.top;
            }
        } else {
            if (asLeft) {
                sliderRect.left = paneRect.right;
                sliderRect.right = sliderRect.left + thickness;
                otherRect.left = sliderRect.right;
            } else {
                sliderRect.right = paneRect.left;
                sliderRect.left = sliderRect.right - thickness;
                otherRect.right = sliderRect.left;
            }
        }
        const BOOL otherUsed = asLeft ? (m_rightBar != nullptr || m_rightContainer != nullptr)
                                      : (m_leftBar != nullptr || m_leftContainer != nullptr);
        if (otherUsed) {
            batch = m_slider->MoveBar(sliderRect, TRUE, batch);
            PlacePart(!asLeft, otherRect, batch, TRUE);
        } else {
            m_slider->ShowWindow(SW_HIDE);
        }
    }
    if (wasEmpty) {
        // Only the other part is shrunk here, and the ancestor is looked for after this node was filled: every
        // caller lays the whole area out again at once (the dock site's or the multi-pane frame's layout), which
        // puts each slider against its parts, so neither is ever seen.
        for (CLxBarContainer *child = this, *ancestor = m_parentContainer; ancestor != nullptr;
             child = ancestor, ancestor = ancestor->m_parentContainer) {
            if (ancestor->IsEmpty() || ancestor->m_slider == nullptr)
                continue;
            const BOOL childIsLeft = ancestor->m_leftContainer == child;
            const int amount = AxisExtent(paneRect, ancestor->IsHorizontal()) + ancestor->m_slider->GetThickness();
            ancestor->ResizePartOfContainer(childIsLeft ? amount : -amount, !childIsLeft, batch);
            break;
        }
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
    return result;
}

void CLxBarContainer::SetManager(CLxBarContainerManager* manager, BOOL deep)
{
    m_containerManager = manager;
    if (!deep)
        return;
    if (m_leftContainer != nullptr)
        m_leftContainer->SetManager(manager, TRUE);
    if (m_rightContainer != nullptr)
        m_rightContainer->SetManager(manager, TRUE);
}

int CLxBarContainer::CountNodes() const
{
    return 1 + (m_leftContainer != nullptr ? m_leftContainer->CountNodes() : 0) +
           (m_rightContainer != nullptr ? m_rightContainer->CountNodes() : 0);
}

int CLxBarContainer::GetTotalRefCount() const
{
    return m_refCount + (m_leftContainer != nullptr ? m_leftContainer->GetTotalRefCount() : 0) +
           (m_rightContainer != nullptr ? m_rightContainer->GetTotalRefCount() : 0);
}

void CLxBarContainer::RemoveNonValidBars()
{
    if (m_containerManager != nullptr) {
        if (m_leftBar != nullptr && !m_containerManager->CheckControlBar(m_leftBar))
            m_leftBar = nullptr;
        if (m_rightBar != nullptr && !m_containerManager->CheckControlBar(m_rightBar))
            m_rightBar = nullptr;
    }
    if (m_leftContainer != nullptr)
        m_leftContainer->RemoveNonValidBars();
    if (m_rightContainer != nullptr)
        m_rightContainer->RemoveNonValidBars();
}

BOOL CLxBarContainer::SetUpByID(UINT id, CLxDockingControlBar* bar)
{
    if (m_savedLeftBarId == static_cast<int>(id)) {
        m_leftBar = bar;
        return TRUE;
    }
    if (m_savedRightBarId == static_cast<int>(id)) {
        m_rightBar = bar;
        return TRUE;
    }
    if (m_leftContainer != nullptr && m_leftContainer->SetUpByID(id, bar))
        return TRUE;
    return m_rightContainer != nullptr && m_rightContainer->SetUpByID(id, bar);
}

CLxDockingControlBar* CLxBarContainer::FindTabbedBar(UINT firstTabId)
{
    if (m_leftTabIdList.Find(firstTabId) != nullptr)
        return m_leftBar;
    if (m_rightTabIdList.Find(firstTabId) != nullptr)
        return m_rightBar;
    if (m_leftContainer != nullptr) {
        if (CLxDockingControlBar* found = m_leftContainer->FindTabbedBar(firstTabId))
            return found;
    }
    return m_rightContainer != nullptr ? m_rightContainer->FindTabbedBar(firstTabId) : nullptr;
}

CList<UINT, UINT>* CLxBarContainer::GetListOfIDs(const CLxDockingControlBar* bar)
{
    if (bar != nullptr && bar == m_leftBar)
        return &m_leftTabIdList;
    if (bar != nullptr && bar == m_rightBar)
        return &m_rightTabIdList;
    return nullptr;
}

void CLxBarContainer::SerializeBar(CArchive& ar, BOOL left)
{
    CLxDockingControlBar*& bar = left ? m_leftBar : m_rightBar;
    int& savedId = left ? m_savedLeftBarId : m_savedRightBarId;
    if (ar.IsStoring()) {
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr) {
            ar << 0;
            return;
        }
        auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, bar);
        if (bar->GetDlgCtrlID() != -1) {
            ar << bar->GetDlgCtrlID();
            return;
        }
        // Without a tab there is no record to follow the -1, so the side is written as empty.
        if (tabbed == nullptr || tabbed->GetTabCount() == 0) {
            ar << 0;
            return;
        }
        ar << -1;
        tabbed->SaveTabIds(ar);
        ar.WriteObject(tabbed);
        ar << static_cast<DWORD>(tabbed->GetStyle());
        tabbed->SerializeTabWnd(ar);
        return;
    }
    ar >> savedId;
    if (savedId == -1)
        LoadTabbedBar(ar, left);
}

void CLxBarContainer::LoadTabbedBar(CArchive& ar, BOOL left)
{
    CList<UINT, UINT>& ids = left ? m_leftTabIdList : m_rightTabIdList;
    CLxBaseTabbedBar::LoadTabIds(ar, ids);
    CObject* object = ar.ReadObject(RUNTIME_CLASS(CLxBaseTabbedBar));
    auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, object);
    DWORD style = 0;
    ar >> style;
    // Made at the docked rectangle it was saved with, not at the rectangle a freshly read object restores to: that
    // is empty for the library's own tabbed panes, and the layout, which shares the area out by the sizes of its
    // parts, would bring the pane back a pixel wide instead of at the size it was saved with.
    CRect rect = tabbed != nullptr ? tabbed->GetLoadedDockedRect() : CRect();
    if (rect.IsRectEmpty())
        rect.SetRect(0, 0, 200, 200);
    CWnd* site = DockSite();
    if (tabbed == nullptr || site == nullptr ||
        !tabbed->CreatePaneAtRect(L"", site, rect, TRUE, (UINT)-1, style, tabbed->GetAbilityFlags(), 0x0F, nullptr)) {
        ids.RemoveAll();
        if (tabbed == nullptr || tabbed->GetSafeHwnd() == nullptr)
            delete object;
        // The tab window's record that follows cannot be read without the pane: the rest would go out of step.
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    tabbed->SerializeTabWnd(ar);
    (left ? m_leftBar : m_rightBar) = tabbed;
}

void CLxBarContainer::Serialize(CArchive& ar)
{
    SerializeBar(ar, TRUE);
    SerializeBar(ar, FALSE);
    if (ar.IsStoring()) {
        if (m_slider == nullptr || m_slider->GetSafeHwnd() == nullptr) {
            ar << 0;
        } else {
            ar << m_slider->GetControlId();
            m_slider->Serialize(ar);
        }
        ar << static_cast<int>(m_leftContainer != nullptr);
        if (m_leftContainer != nullptr)
            m_leftContainer->Serialize(ar);
        ar << static_cast<int>(m_rightContainer != nullptr);
        if (m_rightContainer != nullptr)
            m_rightContainer->Serialize(ar);
        return;
    }
    ar >> m_savedSliderId;
    if (m_savedSliderId != 0) {
        CObject* object = g_sliderClass != nullptr ? g_sliderClass->CreateObject() : nullptr;
        auto* slider = DYNAMIC_DOWNCAST(CLxSlider, object);
        if (slider == nullptr) {
            delete object;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        slider->InitSlider(FALSE, DockSite());
        try {
            slider->Serialize(ar);
        } catch (...) {
            if (slider->GetSafeHwnd() != nullptr)
                slider->DestroyWindow();
            else
                delete slider;
            throw;
        }
        m_slider = slider;
        slider->SetContainerManager(m_containerManager);
        if (m_containerManager != nullptr)
            m_containerManager->AddSliderToList(slider);
    }
    for (int side = 0; side < 2; ++side) {
        int present = 0;
        ar >> present;
        if (present == 0)
            continue;
        CLxBarContainer* sub = m_containerManager != nullptr
                                   ? m_containerManager->NewContainer(nullptr, nullptr, nullptr)
                                   : new CLxBarContainer;
        SetContainer(sub, side == 0);
        sub->Serialize(ar);
    }
}
