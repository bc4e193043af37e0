// Dock-bar fixture: a frame with a dock bar on each edge and bars of a fixed length and thickness.
#pragma once

#include "DockDoubles.h"

#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockingGlobals.h"

#include <initializer_list>

// A bar of a fixed full length and thickness that shrinks down to a minimum length.
class RowBar : public TestBar {
public:
    RowBar(int fullLength, int thick, int minLength) : length(fullLength), thickness(thick)
    {
        SetMinSize(CSize(minLength, minLength));
    }
    CSize CalcStretchSize(BOOL, BOOL horizontal) override
    {
        return horizontal ? CSize(length, thickness) : CSize(thickness, length);
    }
    // A bar with a fill colour paints its client area in it, so that a picture shows where it is.
    void PaintBar(CDC* pDC) override
    {
        if (fill == CLR_NONE) {
            TestBar::PaintBar(pDC);
            return;
        }
        CRect client;
        GetClientRect(client);
        pDC->FillSolidRect(client, fill);
    }

    void SetGroup(BOOL first, BOOL last)
    {
        m_rowFlags[0] = first;
        m_rowFlags[1] = last;
    }

    COLORREF fill = CLR_NONE;
    BOOL Create(CWnd* frame, UINT id)
    {
        if (!CreateIn(frame, CRect(0, 0, length, thickness), id, kBarAlignTop, kBarAbilityFloat))
            return FALSE;
        SetEnabledAlignment(0xF000);
        SetDockingMode(DockingModeImmediate);
        // Docked without a place, the bar starts at its row's start.
        GetRecentDockInfo().GetRecentDockedRect(TRUE).SetRectEmpty();
        return TRUE;
    }

    int length;
    int thickness;
};

inline CRect RectIn(CWnd& window, CWnd& parent)
{
    CRect rect;
    window.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

// Where three bars of one row stand at a frame client width.
struct RowAtWidth {
    int width;
    CRect a;
    CRect b;
    CRect c;
};

class DockBarTest : public DockLayoutTest, protected BarMouse {
protected:
    void SetUp() override
    {
        DockLayoutTest::SetUp();
        AddDockBars(frame, dockBars);
    }
    // Shows the frame with a dock bar on each edge (they delete themselves with their windows).
    static void AddDockBars(LayoutFrame& host, std::vector<CLxDockBar*>& created)
    {
        host.ShowWindow(SW_SHOWNOACTIVATE);
        for (DWORD alignment : {kBarAlignTop, kBarAlignBottom, kBarAlignLeft, kBarAlignRight}) {
            auto* dockBar = new CLxDockBar;
            ASSERT_TRUE(dockBar->CreateDockBar(WS_VISIBLE | alignment, CRect(), &host, 0));
            created.push_back(dockBar);
        }
        host.ResizeClient(500, 300);
    }
    // A second frame with a dock bar on each edge, as after a restart.
    static void CreateSecondFrame(LayoutFrame& second, std::vector<CLxDockBar*>& created)
    {
        ASSERT_TRUE(second.CreateLayoutFrame(500, 300));
        AddDockBars(second, created);
    }
    CLxDockBar& Top() { return *dockBars[0]; }
    CLxDockBar& Left() { return *dockBars[2]; }
    // Docks into the dock bar at a place given in its client coordinates (the bar's recent docked place).
    void DockAt(RowBar& bar, CLxDockBar& dockBar, const CRect& place)
    {
        bar.GetRecentDockInfo().GetRecentDockedRect(TRUE) = place;
        ASSERT_TRUE(bar.DockToDockBar(&dockBar, &place, DockMethodRect));
    }
    // Creates the bar and docks it into the top dock bar at the place.
    void DockPlaced(RowBar& bar, UINT id, const CRect& place)
    {
        ASSERT_TRUE(bar.Create(&frame, id));
        DockAt(bar, Top(), place);
    }
    CLxDockBarRow* RowOf(CLxControlBar& bar) { return bar.GetDockBarRow(); }
    // Resizes the frame to each width in turn and checks where the three bars of the top row stand.
    void ExpectRowAtWidths(CWnd& a, CWnd& b, CWnd& c, std::initializer_list<RowAtWidth> widths)
    {
        for (const RowAtWidth& k : widths) {
            frame.ResizeClient(k.width, 300);
            ASSERT_EQ(k.width, RectIn(Top(), frame).Width());
            EXPECT_EQ(k.a, RectIn(a, Top())) << k.width;
            EXPECT_EQ(k.b, RectIn(b, Top())) << k.width;
            EXPECT_EQ(k.c, RectIn(c, Top())) << k.width;
        }
    }
    // Creates the bars and docks each into a new row of the top dock bar.
    void DockInRows(std::initializer_list<RowBar*> bars)
    {
        UINT id = 1;
        for (RowBar* bar : bars) {
            ASSERT_TRUE(bar->Create(&frame, id++));
            frame.dockManager.DockControlBar(bar, 0xE81B, nullptr);
        }
    }
    void Drag(CLxControlBar& bar, CPoint pressAt, std::initializer_list<CSize> steps)
    {
        Press(bar, pressAt);
        for (const CSize& step : steps)
            MoveBy(bar, step);
        Release(bar);
    }

    // The frames lay out their docking when a dock bar asks, as the library's frames do.
    LayoutFrameServices layoutServices;
    std::vector<CLxDockBar*> dockBars;
};
