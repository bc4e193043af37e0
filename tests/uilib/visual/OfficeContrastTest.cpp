// Office 2007 and 2010 looks: text and glyphs that a look draws on its own fills (planner captions, navigation
// pane buttons, caption buttons, push buttons) stand out from them in every colour style.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"

#include <set>
#include <string>

namespace {

struct TestPlannerViewContrast {
    LxPlannerViewLook look;
};

class PlannersContrast : public CLxPlannerLookServices {
public:
    BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
    {
        look = From<TestPlannerViewContrast>(view).look;
        return TRUE;
    }
};

// Every push button the test draws is a backstage one (the 2010 look's own face; the 2007 look ignores it).
class BackstageButtons : public TestControlLook {
public:
    BOOL ButtonBackstageMode(CLxButton*) override { return TRUE; }
};

// A short label centred in the rectangle, in the colour given.
void Label(CDC& dc, CRect rect, COLORREF color)
{
    dc.SetBkMode(TRANSPARENT);
    const COLORREF old = dc.SetTextColor(color);
    dc.DrawText(L"Mail", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(old);
}

constexpr double kReadable = 3.0;

} // namespace

class OfficeContrast : public Office2007LookTest {
protected:
    void InstallServices() override
    {
        previousPlanners = LxSetPlannerLookServices(&planners);
        previousControls = LxSetControlLookServices(&controls);
    }
    void RemoveServices() override
    {
        LxSetPlannerLookServices(previousPlanners);
        LxSetControlLookServices(previousControls);
    }
    void TearDown() override
    {
        CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Silver);
        look = UseOfficeStyle(kOfficeStyles[0]);
        Office2007LookTest::TearDown();
    }

    PlannersContrast planners;
    BackstageButtons controls;
    CLxPlannerLookServices* previousPlanners = nullptr;
    CLxControlLookServices* previousControls = nullptr;
};

// A day caption and today's caption, with the colour the caption answers and with the time bar's text colour
// (the colour a view hands on for its captions), read on the caption's fill.
TEST_F(OfficeContrast, PlannerDayCaptionsReadInEveryStyle)
{
    TestPlannerViewContrast day;
    day.look.dayView = TRUE;
    CLxPlannerView* view = As<CLxPlannerView>(day);
    for (const OfficeStyle& style : kOfficeStyles) {
        look = UseOfficeStyle(style);
        ASSERT_TRUE(look->CanDraw()) << style.name;
        for (BOOL today : {FALSE, TRUE}) {
            TestSurface probe(10, 10);
            COLORREF line = 0;
            const COLORREF timeBarText = look->FillPlannerTimeBar(&probe.Dc(), view, CRect(0, 0, 10, 10), line, FALSE);
            for (int which = 0; which < 2; ++which) {
                TestSurface surface(160, 24, kWhite);
                surface.Dc().SetBkMode(TRANSPARENT); // as the views draw
                const CRect caption(0, 0, 160, 24);
                look->FillPlannerHeader(&surface.Dc(), view, caption);
                const COLORREF answer =
                    look->DrawPlannerCaption(&surface.Dc(), view, caption, today, FALSE, FALSE, TRUE, FALSE);
                look->DrawPlannerCaptionText(&surface.Dc(), view, caption, L"Monday 14",
                                             which == 0 ? answer : timeBarText, DT_CENTER, FALSE, FALSE);
                EXPECT_GE(MarkContrast(surface, CRect(30, 4, 130, 20), CPoint(6, 6)), kReadable)
                    << style.name << (today ? " today" : " day") << (which == 0 ? ", its own colour" : ", time bar's");
                surface.SavePng(std::string("contrast_planner_") + style.name + (today ? "_today" : "_day") +
                                std::to_string(which));
            }
        }
    }
}

// The navigation pane's page buttons, plain, hot, pressed and both.
TEST_F(OfficeContrast, NavigationPaneButtonsReadInEveryStyle)
{
    for (const OfficeStyle& style : kOfficeStyles) {
        look = UseOfficeStyle(style);
        for (int state = 0; state < 4; ++state) {
            TestSurface surface(120, 30, kBack);
            CRect rect(0, 0, 120, 30);
            COLORREF text = 0;
            look->FillOutlookPageButton(&surface.Dc(), rect, (state & 1) != 0, (state & 2) != 0, text);
            Label(surface.Dc(), CRect(0, 0, 120, 30), text);
            EXPECT_GE(MarkContrast(surface, CRect(40, 6, 80, 24), CPoint(10, 15)), kReadable)
                << style.name << " state " << state;
        }
    }
}

// The frame's caption buttons: the glyph on the hot and the pressed back.
TEST_F(OfficeContrast, CaptionButtonGlyphsReadOnTheirHotAndPressedBacksInEveryStyle)
{
    for (const OfficeStyle& style : kOfficeStyles) {
        look = UseOfficeStyle(style);
        const CSize size = look->GetFrameCaptionButtonSize(FALSE);
        ASSERT_GT(size.cx, 8) << style.name;
        for (UINT command : {(UINT)SC_CLOSE, (UINT)SC_MINIMIZE, (UINT)SC_MAXIMIZE}) {
            for (int state : {1, 2}) {
                TestSurface surface(size.cx, size.cy, look->captionActiveStartColor);
                look->DrawCaptionSystemButton(&surface.Dc(), CRect(CPoint(0, 0), size), command, state, FALSE, TRUE,
                                              FALSE, TRUE);
                const CRect middle(size.cx / 4, size.cy / 4, size.cx * 3 / 4, size.cy * 3 / 4);
                EXPECT_GE(MarkContrast(surface, middle, CPoint(3, size.cy / 2)), kReadable)
                    << style.name << " command " << command << (state == 2 ? " hot" : " pressed");
                if (command == SC_CLOSE && state == 2)
                    surface.SavePng(std::string("contrast_close_hot_") + style.name);
            }
        }
    }
}

// Push buttons (the ribbon's, and the backstage's in the 2010 look), plain and hot.
TEST_F(OfficeContrast, PushButtonLabelsReadInEveryStyle)
{
    for (const OfficeStyle& style : kOfficeStyles) {
        look = UseOfficeStyle(style);
        for (BOOL hot : {FALSE, TRUE}) {
            TestButton button;
            button.hot = hot;
            TestSurface surface(100, 26, kWhite);
            COLORREF text = 0;
            ASSERT_TRUE(look->DrawButtonFace(&surface.Dc(), CRect(0, 0, 100, 26), As<CLxButton>(button), text))
                << style.name;
            Label(surface.Dc(), CRect(0, 0, 100, 26), text);
            EXPECT_GE(MarkContrast(surface, CRect(30, 5, 70, 21), CPoint(8, 13)), kReadable)
                << style.name << (hot ? " hot" : " plain");
            surface.SavePng(std::string("contrast_push_") + style.name + (hot ? "_hot" : "_plain"));
        }
    }
}
