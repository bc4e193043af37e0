// The planner tests' shared fixture (a popup owner with a planner control in it) and a fake view of equal day
// columns for tests that place appointments themselves.
#pragma once
#include "PlannerTestSupport.h"
#include "tests/HostWindow.h"

#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"

#include <gtest/gtest.h>

#include <utility>

namespace plannertest {

// Owner is the popup owner's class (a CWnd or a NotifyOwner), Planner the control's; both windows are destroyed
// after each test, the planner first. A fixture with more to put back does so in its own TearDown, then calls this.
template <class Owner = CWnd, class Planner = CLxPlannerManagerCtrl>
class PlannerFixture : public ::testing::Test {
protected:
    template <class... Args>
    explicit PlannerFixture(Args&&... args) : planner(std::forward<Args>(args)...)
    {
    }

    void TearDown() override
    {
        planner.DestroyWindow();
        owner.DestroyWindow();
    }
    // Makes the owner at ownerRect on the screen (shown when visible).
    BOOL CreateOwner(const CRect& ownerRect, BOOL visible)
    {
        return CreatePopupOwner(owner, ownerRect, visible ? WS_VISIBLE : 0);
    }
    // Makes the planner control at rect in the owner's client area.
    BOOL CreatePlanner(const CRect& rect) { return planner.Create(WS_CHILD | WS_VISIBLE, rect, &owner, 100); }
    // The shown appointment with that description, or null.
    CLxAppointment* Shown(LPCWSTR text) { return FindShown(planner.GetQueryedAppointments(), text); }
    // A point of the planner's client area on the screen.
    CPoint Screen(CPoint client)
    {
        planner.ClientToScreen(&client);
        return client;
    }

    Owner owner;
    Planner planner;
};

// A fake view of columns day columns, each width pixels wide and height pixels high, from the date that
// CalcStartDate gives (the day itself unless a view says otherwise); it does not scroll and takes no keys. Tests
// place the appointments in AdjustAppointments.
class CFakeColumnsView : public CLxPlannerView {
public:
    CFakeColumnsView(int columns, int width, int height)
        : columnCount(columns), columnWidth(width), columnHeight(height)
    {
    }
    COleDateTime CalcStartDate(const COleDateTime& date) const override { return PlannerDateOnly(date); }
    void SetDate(const COleDateTime& date) override
    {
        firstDate = CalcStartDate(date);
        lastDate = PlannerAddDays(firstDate, columnCount - 1) + COleDateTimeSpan(0, 23, 59, 59);
        CLxPlannerView::SetDate(date);
    }
    void GetCaptionFormatStrings(CStringArray& formats) override { formats.Add(L"d"); }
    void AdjustRects(CDC*, const CRect&) override {}
    void AdjustDayRects() override
    {
        for (int i = 0; i < columnCount; ++i)
            dayRects.Add(CRect(i * columnWidth, 0, (i + 1) * columnWidth, columnHeight));
    }
    BOOL OnKeyDown(UINT, UINT, UINT) override { return FALSE; }
    BOOL CanScroll(BOOL) const override { return FALSE; }

protected:
    int columnCount;
    int columnWidth;
    int columnHeight;
};

// A planner control whose every view is a View.
template <class View>
class CFakeViewPlanner : public CLxPlannerManagerCtrl {
public:
    CLxPlannerView* CreateView(int) override { return new View; }
};

} // namespace plannertest
