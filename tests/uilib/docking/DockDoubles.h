// Docking-layout fixture: a frame that lays out through its dock manager, bars of a fixed thickness, and
// stand-ins for the dock bars, sliders, panes, mini frames and smart docking the manager drives.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "BarFixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

// A frame whose size handling and RecalcLayout run its dock manager's layout and then put its view in
// the inner dock rectangle, as the library's frames do.
class LayoutFrame : public CTestHostFrame {
public:
    ~LayoutFrame() override { DestroyHost(); }
    BOOL CreateLayoutFrame(int width, int height);
    void RecalcLayout(BOOL notify = TRUE) override;
    void PlaceView();
    // Lays out the bars, then the view, as a library frame does when a bar or dock bar asks it to.
    void LayOutDocking();

    CLxDockManager dockManager;
    CWnd view;
    std::vector<std::pair<WPARAM, CPoint>> dockBarMoves;
    // Where each announced dock bar stood (frame client coordinates) when it was announced.
    std::vector<CRect> dockBarRectsAtMove;
    // Runs a layout from inside the dock-bar notification, as a frame reacting to it might.
    BOOL layoutOnDockBarMove = FALSE;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnMoveDockBar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// While it lives, a layout frame is laid out as the library's frames lay out theirs when one of its bars or dock
// bars asks for a re-layout; other frames are left to the services it stands in for.
class LayoutFrameServices : public CLxFrameServices {
public:
    LayoutFrameServices() : m_previous(LxSetFrameServices(this)) {}
    ~LayoutFrameServices() override { LxSetFrameServices(m_previous); }
    LayoutFrameServices(const LayoutFrameServices&) = delete;
    LayoutFrameServices& operator=(const LayoutFrameServices&) = delete;
    BOOL AdjustDockingLayout(CFrameWnd* frame) override
    {
        auto* layoutFrame = dynamic_cast<LayoutFrame*>(frame);
        if (layoutFrame == nullptr)
            return m_previous != nullptr && m_previous->AdjustDockingLayout(frame);
        layoutFrame->LayOutDocking();
        return TRUE;
    }

private:
    CLxFrameServices* m_previous;
};

// A control bar with a fixed thickness across its edge.
class LayoutBar : public TestBar
{
public:
    explicit LayoutBar(int thick = 20) : thickness(thick) {}
    CSize CalcStretchSize(BOOL, BOOL horizontal) override
    {
        return horizontal ? CSize(0, thickness) : CSize(thickness, 0);
    }
    int OnDragMove(int, CLxBaseControlBar*& target) override
    {
        target = dragTarget;
        return dragCode;
    }

    int thickness;
    int dragCode = 0;
    CLxBaseControlBar* dragTarget = nullptr;
};

class DockBarDouble : public CLxDockBar
{
public:
    explicit DockBarDouble(int thick = 30) : thickness(thick) {}
    BOOL CreateIn(CWnd* parent, UINT id, DWORD alignment, BOOL atHead = TRUE);
    UINT GetDockBarID() const override { return id; }
    BOOL CanAcceptBar(const CLxBaseControlBar* bar) const override { return accepts && bar != nullptr; }
    BOOL DockControlBar(CLxControlBar* bar, int method, LPCRECT rect) override;
    void RemoveControlBar(CLxBaseControlBar* bar) override;
    void AdjustRectToDockBar(const CRect& rect) override { adjusted.push_back(rect); }
    void RecalcRows() override { ++recalcs; }
    void GetHeldBars(CObList& bars) const override;
    using CLxDockBar::ShowControlBar;
    BOOL ShowControlBar(CLxBaseControlBar* bar, BOOL show, BOOL, BOOL) override
    {
        shown.emplace_back(bar, show);
        return TRUE;
    }
    // The test owns the object.
    void PostNcDestroy() override {}
    CLxBaseControlBar* FindHeldBarById(UINT barId) override;
    CSize CalcStretchSize(BOOL, BOOL horizontal) override
    {
        return horizontal ? CSize(0, thickness) : CSize(thickness, 0);
    }

    int thickness;
    UINT id = 0;
    BOOL accepts = TRUE;
    int recalcs = 0;
    std::vector<CRect> adjusted;
    std::vector<CLxBaseControlBar*> held;
    std::vector<int> methods;
    std::vector<std::pair<CLxBaseControlBar*, BOOL>> shown;
};

class AutoHideDockBarDouble : public CLxAutoHideDockBar
{
public:
    BOOL CreateIn(CWnd* parent, DWORD alignment, const CRect& rect);
    UINT GetDockBarID() const override { return 0; }
    BOOL DockControlBar(CLxControlBar* bar, int, LPCRECT) override
    {
        strips.push_back(bar);
        return TRUE;
    }
    void RemoveControlBar(CLxBaseControlBar*) override {}
    void AdjustRectToDockBar(const CRect&) override {}
    void RecalcRows() override {}
    void GetHeldBars(CObList&) const override {}
    using CLxDockBar::ShowControlBar;
    BOOL ShowControlBar(CLxBaseControlBar*, BOOL, BOOL, BOOL) override { return TRUE; }
    CSize CalcStretchSize(BOOL, BOOL horizontal) override { return horizontal ? CSize(0, 10) : CSize(10, 0); }
    void PostNcDestroy() override {}

    std::vector<CLxControlBar*> strips;
};

class AutoHideToolBarDouble : public CLxAutoHideToolBar
{
    DECLARE_DYNCREATE(AutoHideToolBarDouble)
public:
    CLxAutoHideButton* AddPaneButton(CLxDockingControlBar* pane, DWORD alignment) override
    {
        buttons.emplace_back(pane, alignment);
        return nullptr;
    }
    BOOL ShowPaneButton(CLxDockingControlBar* pane, BOOL show) override
    {
        buttonShows.emplace_back(pane, show);
        return TRUE;
    }
    // The strips the manager makes delete themselves with their windows.
    void PostNcDestroy() override { delete this; }

    std::vector<std::pair<CLxDockingControlBar*, DWORD>> buttons;
    std::vector<std::pair<CLxDockingControlBar*, BOOL>> buttonShows;
};

class SliderDouble : public CLxSlider
{
public:
    BOOL CreateIn(CWnd* parent, DWORD alignment, int thick);
    BOOL IsDefaultSlider() const override { return TRUE; }
    void InitSlider(BOOL, CWnd*) override {}
    BOOL AnyBarCanFloat() const override { return firstBar != nullptr && firstBar->CanFloat(); }
    CLxDockingControlBar* GetFirstControlBar() const override
    {
        return DYNAMIC_DOWNCAST(CLxDockingControlBar, firstBar);
    }
    // The test owns the object.
    void PostNcDestroy() override {}
    HDWP RepositionPaneArea(const CRect& screenRect, HDWP batch) override;
    CSize CalcStretchSize(BOOL, BOOL horizontal) override
    {
        return horizontal ? CSize(0, thickness) : CSize(thickness, 0);
    }

    int thickness = 0;
    CLxBaseControlBar* firstBar = nullptr;
    std::vector<CRect> placed;
};

class PaneDouble : public CLxDockingControlBar
{
public:
    BOOL CreateIn(CWnd* parent, UINT id, DWORD alignment, DWORD enabled = 0xF000);
    CLxSlider* GetDefaultSlider() const override { return slider; }
    int GetDockingStatus(CPoint, int) override { return hitCode; }
    BOOL ShowAutoHidden(BOOL show, BOOL animate) override
    {
        shows.emplace_back(show, animate);
        return TRUE;
    }
    void GetAutoHideGroupValues(int& first, int& last, int& linked) const override
    {
        if (strip != nullptr)
            strip->GetGroupValues(first, last, linked);
        else
            CLxDockingControlBar::GetAutoHideGroupValues(first, last, linked);
    }
    CLxAutoHideToolBar* SetAutoHideMode(BOOL on, DWORD alignment, CLxAutoHideToolBar* = nullptr, BOOL = TRUE) override
    {
        autoHideModes.emplace_back(on, alignment);
        return on ? strip : nullptr;
    }
    void SetDefaultSlider(HWND) override {}
    // The double stays in the manager's list when it is docked again.
    void UndockControlBar(BOOL) override {}
    BOOL DockToFrameWindow(DWORD alignment, LPCRECT rect, DWORD, CLxBaseControlBar*, int, BOOL) override
    {
        frameDocks.emplace_back(alignment, rect != nullptr ? CRect(*rect) : CRect());
        return TRUE;
    }

    CLxSlider* slider = nullptr;
    CLxAutoHideToolBar* strip = nullptr;
    int hitCode = 2;
    std::vector<std::pair<BOOL, BOOL>> shows;
    std::vector<std::pair<DWORD, CRect>> frameDocks;
    std::vector<std::pair<BOOL, DWORD>> autoHideModes;
};

// A tabbed pane whose tab window saves one value.
class TabbedPaneDouble : public PaneDouble
{
public:
    BOOL IsTabbedPane() const override { return TRUE; }
    int GetTabCount() const override { return tabs; }
    void SerializeTabs(CArchive& ar) override;
    void RestoreTabsState(int stage) override { restores.push_back(stage); }

    int tabs = 2;
    int tabData = 0;
    std::vector<int> restores;
};

class MiniFrameDouble : public CLxMiniFrameWnd
{
public:
    ~MiniFrameDouble() override;
    // The test owns the object.
    void PostNcDestroy() override {}
    BOOL CreateAt(CWnd* owner, const CRect& screen, BOOL multi = FALSE);
    CLxBaseControlBar* GetFirstBar() const override { return bar; }
    CLxBaseControlBar* HitTestBar(CPoint point, int sensitivity, BOOL visibleOnly) override;
    int GetCaptionHeight() const override { return 18; }
    void SetDockTimer(UINT delay) override { timers.push_back(delay); }
    void KillDockTimer() override { ++timerKills; }
    BOOL DockOnTarget(int kind, CLxBaseControlBar* target) override
    {
        docks.emplace_back(kind, target);
        return dockAnswer;
    }
    int RemoveControlBar(CLxBaseControlBar* removed, BOOL, BOOL) override
    {
        if (removed == bar)
            bar = nullptr;
        return bar != nullptr ? 1 : 0;
    }
    BOOL IsMultiPaneFrame() const override { return multiPane; }
    BOOL SaveState(LPCTSTR, UINT id) override
    {
        stateIds.emplace_back(FALSE, id);
        return TRUE;
    }
    BOOL LoadState(LPCTSTR, UINT id) override
    {
        stateIds.emplace_back(TRUE, id);
        return TRUE;
    }
    BOOL DockMiniFrame(CLxMiniFrameWnd* dragged) override
    {
        merged.push_back(dragged);
        return FALSE;
    }

    CLxBaseControlBar* bar = nullptr;
    BOOL multiPane = FALSE;
    BOOL dockAnswer = TRUE;
    std::vector<UINT> timers;
    int timerKills = 0;
    std::vector<std::pair<int, CLxBaseControlBar*>> docks;
    std::vector<CLxMiniFrameWnd*> merged;
    std::vector<std::pair<BOOL, UINT>> stateIds;
};

class SmartDockingDouble : public CLxSmartDockingManager
{
public:
    BOOL IsActive() const override { return active; }
    int GetHighlightedMarker() const override { return marker; }

    BOOL active = FALSE;
    int marker = -1;
};

// A registry path of this process, removed with everything under it at the end.
// Rectangles in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

class DockStatePath {
public:
    DockStatePath()
    {
        m_root.Format(L"SOFTWARE\\LxDockStateTest-%lu", ::GetCurrentProcessId());
        m_profile = m_root + L"\\";
    }
    ~DockStatePath() { ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root); }
    LPCTSTR Profile() const { return m_profile; }
    CString LayoutKey() const { return m_profile + L"DIRUDockManager-0"; }

private:
    CString m_root;
    CString m_profile;
};

class DockLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override;

    LayoutFrame frame;
};
