// CLxDockManager: the bar list of a frame and the queries on it.
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "uilib/docking/DockManager.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>
#include <vector>

namespace {

// The largest share, in percent, of the inner dock area that one docked rectangle may take.
constexpr int kMaxDockedSizePercent = 50;

// Every live manager with a frame; a manager leaves it in its destructor.
std::vector<CLxDockManager*>& Managers()
{
    static std::vector<CLxDockManager*> managers;
    return managers;
}

void RemoveFromList(CObList& list, CObject* object)
{
    POSITION pos = list.Find(object);
    if (pos != nullptr)
        list.RemoveAt(pos);
}

} // namespace

CLxDockManager::CLxDockManager() = default;

CLxDockManager::~CLxDockManager()
{
    auto& managers = Managers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

BOOL CLxDockManager::AttachFrame(CFrameWnd* frame)
{
    m_frame = frame;
    auto& managers = Managers();
    if (std::find(managers.begin(), managers.end(), this) == managers.end())
        managers.push_back(this);
    return TRUE;
}

CLxDockManager* CLxDockManager::FromWindow(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    for (CLxDockManager* manager : Managers()) {
        if (manager->m_frame == window)
            return manager;
    }
    if (window->IsKindOf(RUNTIME_CLASS(CDialog))) {
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->GetSafeHwnd() == window->GetSafeHwnd())
            g_globalUtils.mainWindowIsDialog = TRUE;
    }
    return nullptr;
}

void CLxDockManager::ForgetBarEverywhere(CLxBaseControlBar* bar)
{
    for (CLxDockManager* manager : Managers()) {
        RemoveFromList(manager->m_barList, bar);
        RemoveFromList(manager->m_sliderList, bar);
    }
}

BOOL CLxDockManager::IsListed(const CLxBaseControlBar* bar, BOOL sliderList) const
{
    const CObList& list = sliderList ? m_sliderList : m_barList;
    return list.Find(const_cast<CLxBaseControlBar*>(bar)) != nullptr;
}

BOOL CLxDockManager::AddControlBar(CLxBaseControlBar* bar, BOOL addToTail, BOOL toSliderList, BOOL beforeMovable)
{
    if (bar == nullptr)
        return FALSE;
    CObList& list = toSliderList ? m_sliderList : m_barList;
    if (list.Find(bar) != nullptr)
        return FALSE;
    if (addToTail) {
        list.AddTail(bar);
    } else if (beforeMovable) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            POSITION at = pos;
            auto* listed = static_cast<CLxBaseControlBar*>(list.GetNext(pos));
            if (listed->IsMovable()) {
                list.InsertBefore(at, bar);
                return TRUE;
            }
        }
        list.AddTail(bar);
    } else {
        list.AddHead(bar);
    }
    bar->SetDockSiteFrame(m_frame);
    return TRUE;
}

BOOL CLxDockManager::InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* anchor, BOOL after)
{
    if (bar == nullptr || m_barList.Find(bar) != nullptr)
        return FALSE;
    POSITION pos = m_barList.Find(anchor);
    if (pos == nullptr)
        return FALSE;
    if (after)
        m_barList.InsertAfter(pos, bar);
    else
        m_barList.InsertBefore(pos, bar);
    return TRUE;
}

void CLxDockManager::RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL relayout, BOOL fromSliderList,
                                      CLxBaseControlBar* replacement)
{
    CObList& list = fromSliderList ? m_sliderList : m_barList;
    POSITION pos = list.Find(bar);
    if (replacement != nullptr) {
        if (pos != nullptr)
            list.InsertAfter(pos, replacement);
        else
            list.AddTail(replacement);
    }
    if (pos == nullptr)
        return;
    list.RemoveAt(pos);
    if (destroy && bar->GetSafeHwnd() != nullptr)
        bar->DestroyWindow();
    if (relayout)
        AdjustDockingLayout(nullptr);
}

void CLxDockManager::DockControlBar(CLxBaseControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    if (m_barList.IsEmpty() || bar == nullptr)
        return;
    bar->UndockControlBar(TRUE);
    if (!bar->IsResizable() && !bar->CanFloat()) {
        AddControlBar(bar, TRUE, FALSE, FALSE);
        return;
    }
    // No dock bar is listed yet, so no dock bar can take the bar: it stays where it is.
    UNUSED(dockBarId);
    UNUSED(rect);
}

CLxBaseControlBar* CLxDockManager::ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact,
                                                       CRuntimeClass* barClass, BOOL visibleOnly,
                                                       CLxBaseControlBar* ignoreBar)
{
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        if (bar == ignoreBar || (barClass != nullptr && !bar->IsKindOf(barClass)))
            continue;
        if (bar->GetSafeHwnd() == nullptr || (visibleOnly && !(bar->GetStyle() & WS_VISIBLE)))
            continue;
        CRect rect;
        bar->GetWindowRect(rect);
        if (!exact)
            rect.InflateRect(sensitivity, sensitivity);
        if (rect.PtInRect(point))
            return bar;
    }
    return nullptr;
}

CLxBaseControlBar* CLxDockManager::FindBarById(UINT id, BOOL)
{
    for (POSITION pos = m_barList.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxBaseControlBar*>(m_barList.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

BOOL CLxDockManager::FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer)
{
    alignment = 0;
    if (m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return FALSE;
    const CRect* rects[2] = {&outerDockRect, &innerDockRect};
    for (int i = 0; i < 2; ++i) {
        CRect screen = *rects[i];
        m_frame->ClientToScreen(screen);
        outer = i == 0;
        if (g_globalUtils.FindDockingSide(point, screen, g_dockSensitivity, outer, alignment,
                                          enabledDockEdges))
            return TRUE;
    }
    return FALSE;
}

BOOL CLxDockManager::LimitDockedRect(CRect& rect, DWORD alignment)
{
    const int percent = kMaxDockedSizePercent;
    const int maxHeight = innerDockRect.Height() * percent / 100;
    const int maxWidth = innerDockRect.Width() * percent / 100;
    if ((alignment & (0x2000 | 0x8000)) && rect.Height() >= maxHeight) {
        if (alignment & 0x2000)
            rect.bottom = rect.top + maxHeight;
        else
            rect.top = rect.bottom - maxHeight;
        return TRUE;
    }
    if ((alignment & (0x1000 | 0x4000)) && rect.Width() >= maxWidth) {
        const BOOL rtl = m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr
                         && (m_frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const BOOL left = (alignment & 0x1000) != 0;
        if (left != rtl)
            rect.right = rect.left + maxWidth;
        else
            rect.left = rect.right - maxWidth;
        return TRUE;
    }
    return FALSE;
}

void CLxDockManager::AdjustDockingLayout(HDWP)
{
    if (!layoutEnabled || m_layoutInProgress || m_frame == nullptr || m_frame->GetSafeHwnd() == nullptr)
        return;
    // The layout of the listed bars comes with the dock bars; until then the whole client area is free.
    m_layoutInProgress = TRUE;
    m_frame->GetClientRect(innerDockRect);
    outerDockRect = innerDockRect;
    m_layoutInProgress = FALSE;
}
