// Office 2010 look: backstage push buttons, list selection and separators, tree, list and grid colours, outlook
// tool-bar and message-bar buttons, planner captions and header cells, and the ribbon's panel spacing; each with
// and without a style document.
#include "Look2010Fixture.h"
#include "RenderSurface.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/visual/ButtonPlacementServices.h"
#include "uilib/visual/GridLookAccess.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualManager2010.h"
#include "uilib/visual/VisualThemes.h"

#include <cstdlib>
#include <set>

namespace {

// Push buttons, list boxes and windows in backstage mode are the ones the test names.
class Backstage2010Controls : public TestControlLook {
public:
    BOOL ButtonBackstageMode(CLxButton* button) override { return backstage.count(button) != 0; }
    BOOL WindowBackstageMode(CWnd* window) override { return backstage.count(window) != 0; }
    BOOL ListBoxBackstageHighlighting(CLxListBox* listBox) override { return backstage.count(listBox) != 0; }
    std::set<const void*> backstage;
};

struct TestGrid2010 {
    LxGridLook look;
};

class Grids2010 : public CLxGridLookServices {
public:
    BOOL ReadGrid(CLxGridCtrl* grid, LxGridLook& look) override
    {
        look = From<TestGrid2010>(grid).look;
        return TRUE;
    }
};

struct TestPlannerView2010 {
    LxPlannerViewLook look;
};

class Planners2010 : public CLxPlannerLookServices {
public:
    BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
    {
        look = From<TestPlannerView2010>(view).look;
        return TRUE;
    }
};

// A ribbon tab stand-in.
struct TestTab2010 {
    LxRibbonElementLook look;
};

class Tabs2010 : public CLxRibbonLookServices {
public:
    BOOL ReadElement(CLxBaseRibbonElement* e, LxRibbonElementLook& look) override
    {
        look = From<TestTab2010>(e).look;
        return TRUE;
    }
};

// Every tool-bar button sits on an outlook bar.
class OutlookPlacement2010 : public CLxButtonPlacementServices {
public:
    LxButtonBarKind BarKindOf(CLxToolbarButton*) override { return LxButtonOnOutlookBar; }
};

} // namespace

// The Office 2010 look in a chosen style, with the stand-in services above; the base look afterwards.
class Office2010Controls : public Office2010LookTest {
protected:
    void InstallServices() override
    {
        previousControls = LxSetControlLookServices(&controls);
        previousGrids = LxSetGridLookServices(&grids);
        previousPlanners = LxSetPlannerLookServices(&planners);
        previousFrames = LxSetFrameLookServices(&frames);
    }
    void RemoveServices() override
    {
        LxSetControlLookServices(previousControls);
        LxSetGridLookServices(previousGrids);
        LxSetPlannerLookServices(previousPlanners);
        LxSetFrameLookServices(previousFrames);
    }

    Backstage2010Controls controls;
    Grids2010 grids;
    Planners2010 planners;
    CaptionBarFrames2007 frames;

private:
    CLxControlLookServices* previousControls = nullptr;
    CLxGridLookServices* previousGrids = nullptr;
    CLxPlannerLookServices* previousPlanners = nullptr;
    CLxFrameLookServices* previousFrames = nullptr;
};

// ---- Push buttons ----

TEST_F(Office2010Controls, BackstagePushButtonTakesTheBackstageImageByState)
{
    ASSERT_TRUE(look->CanDraw());
    ASSERT_TRUE(look->backstagePushButton.IsValid());
    struct Case {
        BOOL hot, pushed, isDefault;
        int image;
        COLORREF text;
    } cases[] = {
        {FALSE, FALSE, FALSE, 0, g_globalUiData.barTextColor},
        {TRUE, FALSE, FALSE, 1, look->toolbarTextHighlightedColor},
        {TRUE, TRUE, FALSE, 2, look->toolbarTextHighlightedColor},
        {FALSE, FALSE, TRUE, 5, g_globalUiData.barTextColor},
    };
    // The states are read of a button that has a window.
    const HWND window =
        ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP, 0, 0, 40, 24, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        TestButton button;
        button.hwnd = window;
        button.hot = c.hot;
        button.pushed = c.pushed;
        button.isDefault = c.isDefault;
        controls.backstage = {&button};
        RenderSurface surface(40, 24, kBack);
        COLORREF text = (COLORREF)-1;
        EXPECT_TRUE(look->DrawButtonFace(surface.DcPtr(), CRect(0, 0, 40, 24), As<CLxButton>(button), text));
        EXPECT_EQ(text, c.text) << c.image;
        EXPECT_EQ(surface.Color(20, 12), StateImageColor(look->backstagePushButton, c.image, 10, 10)) << c.image;
        // Outside backstage mode the 2007 look's push button image.
        controls.backstage.clear();
        RenderSurface plain(40, 24, kBack);
        look->DrawButtonFace(plain.DcPtr(), CRect(0, 0, 40, 24), As<CLxButton>(button), text);
        EXPECT_EQ(plain.Color(20, 12), StateImageColor(look->ribbonPushButtonRenderer, c.image, 10, 10)) << c.image;
        EXPECT_NE(plain.Color(20, 12), surface.Color(20, 12)) << c.image;
    }
    ::DestroyWindow(window);
}

// ---- Backstage lists and separators ----

TEST_F(Office2010Controls, BackstageListMarksItsSelectedItemAtTheRight)
{
    int listStandIn = 0;
    CLxListBox* list = As<CLxListBox>(listStandIn);
    const CSize icon = look->backstageListIcons.GetImageSize();
    ASSERT_EQ(icon, CSize(5, 9));
    struct Case {
        BOOL highlighting, selected;
        bool marked;
    } cases[] = {{TRUE, TRUE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}};
    for (const Case& c : cases) {
        controls.backstage.clear();
        if (c.highlighting)
            controls.backstage.insert(list);
        RenderSurface drawn(80, 24, kBack);
        RenderSurface older(80, 24, kBack);
        const COLORREF text =
            look->DrawListBoxItemSelection(drawn.DcPtr(), list, 0, CRect(0, 0, 80, 24), TRUE, c.selected);
        EXPECT_EQ(text, look->CLxVisualManager2007::DrawListBoxItemSelection(older.DcPtr(), list, 0,
                                                                             CRect(0, 0, 80, 24), TRUE, c.selected));
        // The icon: right-aligned, centred in the item less one pixel at top and bottom (rows 1 to 22).
        const int top = 1 + (22 - icon.cy) / 2;
        const int differences = drawn.CountDifferences(older);
        if (!c.marked) {
            EXPECT_EQ(differences, 0) << c.highlighting << c.selected;
            continue;
        }
        EXPECT_GT(differences, 0);
        EXPECT_EQ(drawn.Color(80 - icon.cx + 2, top + icon.cy / 2),
                  ImageWellPixel(look->backstageListIcons, 2, icon.cy / 2));
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 80 - icon.cx; x++)
                ASSERT_EQ(drawn.Color(x, y), older.Color(x, y)) << "only the icon differs: " << x << "," << y;
    }
}

TEST_F(Office2010Controls, StyledSeparatorOfABackstageWindowIsTheBackstageStrip)
{
    CWnd window; // no handle: nothing is filled first
    controls.backstage = {&window};
    RenderSurface vertical(9, 40, kBack);
    look->DrawStyledSeparator(vertical.DcPtr(), &window, CRect(0, 0, 9, 40), FALSE, 0, 0);
    // The middle column holds the vertical strip stretched over the height; the rest is untouched.
    EXPECT_EQ(vertical.CountOtherThan(CRect(0, 0, 4, 40), kBack), 0);
    EXPECT_EQ(vertical.CountOtherThan(CRect(5, 0, 9, 40), kBack), 0);
    EXPECT_EQ(vertical.Color(4, 20), ImageWellPixel(look->backstageSeparatorVert, 0, 16));
    RenderSurface horizontal(80, 9, kBack);
    look->DrawStyledSeparator(horizontal.DcPtr(), &window, CRect(0, 0, 80, 9), TRUE, 0, 0);
    EXPECT_EQ(horizontal.CountOtherThan(CRect(0, 0, 80, 4), kBack), 0);
    EXPECT_EQ(horizontal.CountOtherThan(CRect(0, 5, 80, 9), kBack), 0);
    for (int x : {0, 20, 33, 70})
        EXPECT_EQ(horizontal.Color(x, 4), ImageWellPixel(look->backstageSeparatorHorz, x % 32, 0)) << x;
    // A window with a handle is filled white first.
    CWnd real;
    ASSERT_TRUE(real.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    controls.backstage = {&real};
    RenderSurface white(9, 40, kBack);
    look->DrawStyledSeparator(white.DcPtr(), &real, CRect(0, 0, 9, 40), FALSE, 0, 0);
    EXPECT_EQ(white.Color(1, 20), RGB(255, 255, 255));
    real.DestroyWindow();
    // Outside backstage mode: the 2007 look's two lines.
    controls.backstage.clear();
    RenderSurface lines(9, 40, kBack);
    RenderSurface lines2007(9, 40, kBack);
    look->DrawStyledSeparator(lines.DcPtr(), &window, CRect(0, 0, 9, 40), FALSE, 0, 0);
    look->CLxVisualManager2007::DrawStyledSeparator(lines2007.DcPtr(), &window, CRect(0, 0, 9, 40), FALSE, 0, 0);
    EXPECT_EQ(lines.CountDifferences(lines2007), 0);
    EXPECT_GT(lines.CountOtherThan(CRect(0, 0, 9, 40), kBack), 0);
}

// ---- Colours of trees, lists and grids ----

TEST_F(Office2010Controls, TreeAndListColours)
{
    // The style loads the tool bar's light colour into the bars' light colour too: a colour of its own tells the
    // two apart.
    look->toolbarGradientLightColor = RGB(7, 8, 9);
    const COLORREF light = look->toolbarGradientLightColor;
    const COLORREF selected = look->ribbonEditButtonGradientStartHighlightedColor;
    ASSERT_NE(light, g_globalUiData.barLightColor);
    struct Case {
        BOOL selected, focused;
        COLORREF back, text;
    } cases[] = {
        {FALSE, FALSE, light, g_globalUiData.barTextColor},
        {FALSE, TRUE, light, g_globalUiData.barTextColor},
        {TRUE, TRUE, selected, look->toolbarTextHighlightedColor},
        {TRUE, FALSE, g_globalUiData.barFaceColor, g_globalUiData.barTextColor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(look->GetTreeBackgroundColor(nullptr, c.selected, c.focused), c.back) << c.selected << c.focused;
        EXPECT_EQ(look->GetTreeTextColor(nullptr, c.selected, c.focused), c.text) << c.selected << c.focused;
    }
    EXPECT_EQ(look->GetListItemBackgroundColor(nullptr, TRUE), selected);
    EXPECT_EQ(look->GetListItemBackgroundColor(nullptr, FALSE), light);
}

TEST_F(Office2010Controls, GridSelectionAnswersTheMenuBarTextInBarColours)
{
    look->menuBarTextNormalColor = RGB(9, 8, 7); // apart from the bars' text colour the style also sets
    struct Case {
        BOOL focused, inFrame;
        bool menuBarText;
    } cases[] = {{FALSE, TRUE, true}, {TRUE, TRUE, false}, {FALSE, FALSE, false}};
    for (const Case& c : cases) {
        TestGrid2010 grid;
        grid.look.focused = c.focused;
        grid.look.inFrame = c.inFrame;
        CLxGridCtrl* g = As<CLxGridCtrl>(grid);
        RenderSurface drawn(30, 12, kBack);
        RenderSurface base(30, 12, kBack);
        const COLORREF text = look->FillGridItemSelection(g, drawn.DcPtr(), CRect(0, 0, 30, 12), TRUE, FALSE, FALSE);
        const COLORREF baseText =
            look->CLxVisualManager::FillGridItemSelection(g, base.DcPtr(), CRect(0, 0, 30, 12), TRUE, FALSE, FALSE);
        EXPECT_EQ(drawn.CountDifferences(base), 0);
        EXPECT_EQ(text, c.menuBarText ? look->menuBarTextNormalColor : baseText) << c.focused << c.inFrame;
        // The base look answers no bars' text colour for report rows: its answer stands, the face the same.
        RenderSurface row(30, 12, kBack);
        RenderSurface baseRow(30, 12, kBack);
        const COLORREF rowText = look->FillReportRowSelection(g, row.DcPtr(), CRect(0, 0, 30, 12), TRUE, FALSE);
        const COLORREF baseRowText =
            look->CLxVisualManager::FillReportRowSelection(g, baseRow.DcPtr(), CRect(0, 0, 30, 12), TRUE, FALSE);
        EXPECT_EQ(row.CountDifferences(baseRow), 0);
        EXPECT_EQ(rowText, baseRowText) << c.focused << c.inFrame;
        EXPECT_EQ(rowText, c.focused ? g_globalUiData.highlightTextColor : look->reportSelectionColor);
    }
}

TEST_F(Office2010Controls, GridLineColourByStyle)
{
    struct Case {
        int style;
    } cases[] = {{CLxVisualManager2010::Style2010Blue},
                 {CLxVisualManager2010::Style2010Silver},
                 {CLxVisualManager2010::Style2010Black}};
    for (const Case& c : cases) {
        ASSERT_TRUE(CLxVisualManager2010::SetStyle(c.style));
        // A colour of its own, so that the 2007 look's answer stands apart from every style's.
        look->gridColors.horzLine = RGB(3, 2, 1);
        TestGrid2010 grid;
        CLxGridCtrl* g = As<CLxGridCtrl>(grid);
        const COLORREF older = look->CLxVisualManager2007::GetGridLineColor(g);
        const COLORREF expected = c.style == CLxVisualManager2010::Style2010Silver  ? g_globalUiData.barShadowColor
                                  : c.style == CLxVisualManager2010::Style2010Black ? look->toolbarGradientDarkColor
                                                                                    : older;
        EXPECT_EQ(look->GetGridLineColor(g), expected) << c.style;
        // A grid without its lines keeps the 2007 look's colour.
        grid.look.gridLines = FALSE;
        EXPECT_EQ(look->GetGridLineColor(g), older) << c.style;
    }
}

// ---- Outlook tool bars and message bars ----

TEST_F(Office2010Controls, OutlookToolBarButtonsFromThePageButtonImage)
{
    OwnedBitmap strip{MakePieceStrip(5, true)};
    DIRU_RENDERER_PARAMS params(L"", CRect(0, 0, 9, 9), CRect(3, 3, 3, 3));
    params.bitmap = strip.handle;
    ASSERT_TRUE(look->outlookPageButtonRenderer.Create(params));
    OutlookPlacement2010 outlook;
    CLxButtonPlacementServices* previous = LxSetButtonPlacementServices(&outlook);
    struct Case {
        UINT style;
        ButtonDrawState state;
        int image; // -1: nothing drawn
    } cases[] = {{0, ButtonsIsRegular, -1},
                 {0, ButtonsIsHighlighted, 1},
                 {kTbbsPressed, ButtonsIsHighlighted, 4},
                 {kTbbsChecked, ButtonsIsRegular, 3},
                 {kTbbsChecked | kTbbsPressed, ButtonsIsHighlighted, 3}};
    for (const Case& c : cases) {
        TestToolbarButton button;
        button.look.style = c.style;
        RenderSurface surface(30, 30, kBack);
        look->FillButtonBackground(surface.DcPtr(), As<CLxToolbarButton>(button), CRect(2, 2, 28, 28), c.state);
        if (c.image < 0) {
            EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 30, 30), kBack), 0);
            continue;
        }
        // Two pixels off at the top and bottom.
        EXPECT_EQ(surface.Color(15, 3), kBack) << c.image;
        EXPECT_EQ(surface.Color(15, 4), PieceColor(T, c.image)) << c.image;
        EXPECT_EQ(surface.Color(15, 15), PieceColor(C, c.image)) << c.image;
        EXPECT_EQ(surface.Color(15, 25), PieceColor(B, c.image)) << c.image;
        EXPECT_EQ(surface.Color(15, 26), kBack) << c.image;
    }
    LxSetButtonPlacementServices(previous);
}

TEST_F(Office2010Controls, MessageBarButtonsInTheBarsOwnColour)
{
    TestCaptionBar2007 bar;
    bar.look.messageBarMode = TRUE;
    bar.look.backColor = RGB(120, 160, 60);
    CLxCaptionBar* b = As<CLxCaptionBar>(bar);
    const COLORREF border = CLxDrawManager::ScaleColor(RGB(120, 160, 60), 80);
    // A close button that is not highlighted only answers the border colour.
    RenderSurface close(40, 20, kBack);
    EXPECT_EQ(look->FillCaptionBarButton(close.DcPtr(), b, CRect(0, 0, 40, 20), FALSE, FALSE, FALSE, FALSE, TRUE),
              border);
    EXPECT_EQ(close.CountOtherThan(CRect(0, 0, 40, 20), kBack), 0);
    // A hot button: a light gradient of the colour inside a round frame in the border colour.
    RenderSurface hot(40, 20, kBack);
    // The bar has no text colour of its own: the label keeps the colour the bar draws its text in.
    EXPECT_EQ(look->FillCaptionBarButton(hot.DcPtr(), b, CRect(0, 0, 40, 20), FALSE, TRUE, FALSE, FALSE, FALSE),
              (COLORREF)-1);
    EXPECT_EQ(hot.Color(20, 0), border);
    EXPECT_EQ(hot.Color(0, 10), border);
    EXPECT_EQ(hot.Color(39, 10), border);
    EXPECT_EQ(hot.Color(0, 0), kBack) << "the rounded corner";
    const COLORREF light = CLxDrawManager::ScaleColor(RGB(120, 160, 60), 170);
    const COLORREF dim = CLxDrawManager::ScaleColor(RGB(120, 160, 60), 105);
    EXPECT_TRUE(NearRgb(hot.Color(20, 2), light, 20) || NearRgb(hot.Color(20, 2), dim, 20));
    EXPECT_FALSE(NearRgb(hot.Color(20, 2), hot.Color(20, 17), 20)) << "a gradient from top to bottom";
    // A plain button only gets its frame; disabled it keeps the text colour; a hot close button answers 0.
    RenderSurface plain(40, 20, kBack);
    EXPECT_EQ(look->FillCaptionBarButton(plain.DcPtr(), b, CRect(0, 0, 40, 20), FALSE, FALSE, TRUE, FALSE, FALSE),
              (COLORREF)-1);
    EXPECT_EQ(plain.Color(20, 10), kBack);
    EXPECT_EQ(plain.Color(20, 0), border);
    EXPECT_EQ(look->FillCaptionBarButton(plain.DcPtr(), b, CRect(0, 0, 40, 20), FALSE, TRUE, FALSE, FALSE, TRUE), 0u);
    // An enabled button's label takes the bar's own text colour, when the bar has one.
    bar.look.textColor = RGB(30, 60, 90);
    EXPECT_EQ(look->FillCaptionBarButton(plain.DcPtr(), b, CRect(0, 0, 40, 20), FALSE, TRUE, FALSE, FALSE, FALSE),
              RGB(30, 60, 90));
    bar.look.textColor = (COLORREF)-1;
    // Without its own colour: the 2007 look.
    bar.look.backColor = (COLORREF)-1;
    RenderSurface own(40, 20, kBack);
    RenderSurface older(40, 20, kBack);
    look->FillCaptionBarButton(own.DcPtr(), b, CRect(0, 0, 40, 20), FALSE, TRUE, FALSE, FALSE, FALSE);
    look->CLxVisualManager2007::FillCaptionBarButton(older.DcPtr(), b, CRect(0, 0, 40, 20), FALSE, TRUE, FALSE, FALSE,
                                                     FALSE);
    EXPECT_EQ(own.CountDifferences(older), 0);
}

// ---- Planner ----

TEST_F(Office2010Controls, PlannerCaptionsAndHeaderCells)
{
    TestPlannerView2010 day;
    day.look.dayView = TRUE;
    day.look.backgroundColor = RGB(80, 130, 200);
    TestPlannerView2010 multi = day;
    multi.look.multiView = TRUE;
    TestPlannerView2010 month;
    month.look.monthView = TRUE;
    month.look.backgroundColor = RGB(80, 130, 200);
    // Other captions: a flat hour colour, moved in by view, never framed.
    const COLORREF hour = look->GetPlannerHourColor(As<CLxPlannerView>(day), FALSE, FALSE);
    struct Case {
        TestPlannerView2010* view;
        CRect filled;
    } cases[] = {{&day, CRect(1, 0, 40, 20)}, {&multi, CRect(1, 1, 40, 20)}, {&month, CRect(0, 0, 40, 19)}};
    for (const Case& k : cases) {
        RenderSurface surface(40, 20, kBack);
        EXPECT_EQ(look->DrawPlannerCaption(surface.DcPtr(), As<CLxPlannerView>(*k.view), CRect(0, 0, 40, 20), FALSE,
                                           FALSE, FALSE, TRUE, FALSE),
                  0u);
        EXPECT_EQ(surface.CountOtherThan(k.filled, hour), 0) << k.filled.left << k.filled.top;
        EXPECT_EQ(surface.CountColor(CRect(0, 0, 40, 20), hour), k.filled.Width() * k.filled.Height());
    }
    // Today: two halves from the caption colours, top and bottom with the vertical flag (the one after the no-border
    // flag), framed one wider at each side outside the month view.
    RenderSurface today(42, 40, kBack);
    look->DrawPlannerCaption(today.DcPtr(), As<CLxPlannerView>(day), CRect(1, 0, 41, 40), TRUE, FALSE, FALSE, TRUE,
                             FALSE);
    EXPECT_EQ(today.Color(0, 20), look->plannerTodayBorderColor);
    EXPECT_EQ(today.Color(41, 20), look->plannerTodayBorderColor);
    EXPECT_EQ(today.Color(20, 0), look->plannerTodayBorderColor);
    EXPECT_TRUE(NearRgb(today.Color(3, 10), look->plannerTodayCaption1StartColor, 12) ||
                NearRgb(today.Color(3, 10), look->plannerTodayCaption1FinishColor, 12));
    EXPECT_TRUE(NearRgb(today.Color(3, 30), look->plannerTodayCaption2StartColor, 12) ||
                NearRgb(today.Color(3, 30), look->plannerTodayCaption2FinishColor, 12));
    RenderSurface open(42, 40, kBack);
    look->DrawPlannerCaption(open.DcPtr(), As<CLxPlannerView>(day), CRect(1, 0, 41, 40), TRUE, FALSE, TRUE, TRUE,
                             FALSE);
    EXPECT_EQ(open.Color(0, 20), kBack) << "no frame with the no-border flag";
    // Header cells: the separator colour (month: the non-client colour); a day view's cell at the left edge gets
    // a first column in the hour colour.
    RenderSurface cell(30, 20, kBack);
    look->DrawPlannerHeaderCell(cell.DcPtr(), As<CLxPlannerView>(multi), CRect(0, 0, 30, 20));
    const COLORREF separator = look->GetPlannerSeparatorColor(As<CLxPlannerView>(multi));
    EXPECT_EQ(cell.CountOtherThan(CRect(1, 0, 30, 20), separator), 0);
    EXPECT_EQ(cell.Color(0, 0), separator) << "one lower in the multi-resource view";
    EXPECT_EQ(cell.CountOtherThan(CRect(0, 1, 1, 20), hour), 0);
    RenderSurface inner(30, 20, kBack);
    look->DrawPlannerHeaderCell(inner.DcPtr(), As<CLxPlannerView>(day), CRect(5, 0, 30, 20));
    EXPECT_EQ(inner.CountOtherThan(CRect(5, 0, 30, 20), separator), 0);
    // The left edge is the view's, after its time bar: a cell there gets the column, one at 0 does not.
    TestPlannerView2010 laidOut = day;
    laidOut.look.viewLeft = 40;
    RenderSurface atEdge(70, 20, kBack);
    look->DrawPlannerHeaderCell(atEdge.DcPtr(), As<CLxPlannerView>(laidOut), CRect(40, 0, 70, 20));
    EXPECT_EQ(atEdge.CountOtherThan(CRect(40, 0, 41, 20), hour), 0);
    EXPECT_EQ(atEdge.CountOtherThan(CRect(41, 0, 70, 20), separator), 0);
    RenderSurface atZero(30, 20, kBack);
    look->DrawPlannerHeaderCell(atZero.DcPtr(), As<CLxPlannerView>(laidOut), CRect(0, 0, 30, 20));
    EXPECT_EQ(atZero.CountOtherThan(CRect(0, 0, 30, 20), separator), 0);
    look->DrawPlannerHeaderCell(inner.DcPtr(), As<CLxPlannerView>(month), CRect(5, 0, 30, 20));
    EXPECT_EQ(inner.CountOtherThan(CRect(5, 0, 30, 20), look->plannerNcAreaColor), 0);
}

// ---- Ribbon ----

TEST_F(Office2010Controls, PanelSpacingIsNoneWithoutACategory)
{
    int categoryStandIn = 0;
    EXPECT_EQ(look->GetRibbonPanelSpacing(nullptr), 0);
    EXPECT_EQ(look->GetRibbonPanelSpacing(As<CLxRibbonCategory>(categoryStandIn)), 2);
    EXPECT_EQ(look->CLxVisualManager::GetRibbonPanelSpacing(nullptr), 2);
}

// ---- Colour themes ----

TEST_F(Office2010Controls, CaptionedThemeTakesTheToolBarGradientColours)
{
    for (int style : {CLxVisualManager2010::Style2010Blue, CLxVisualManager2010::Style2010Black}) {
        ASSERT_TRUE(CLxVisualManager2010::SetStyle(style));
        look->toolbarGradientLightColor = RGB(7, 8, 9); // apart from the bars' light colour the 2007 look takes
        CaptionedVisualThemeRecord theme;
        CaptionedVisualThemeRecord older;
        look->GetCaptionedVisualTheme(theme);
        look->CLxVisualManager2007::GetCaptionedVisualTheme(older);
        const bool black = style == CLxVisualManager2010::Style2010Black;
        EXPECT_EQ(theme.brush1.GetColor1().ToColorRef(),
                  black ? look->toolbarGradientDarkColor : look->toolbarGradientLightColor);
        EXPECT_EQ(theme.brush2.GetColor1().ToColorRef(),
                  black ? look->toolbarGradientLightColor : older.brush2.GetColor1().ToColorRef());
        EXPECT_EQ(theme.brush1.GetColor1().a, 1.0);
        EXPECT_EQ(theme.color1.ToColorRef(), older.color1.ToColorRef()) << "the rest is the 2007 look's";
        EXPECT_NE(theme.brush1.GetColor1().ToColorRef(), older.brush1.GetColor1().ToColorRef());
    }
}

// ---- Without a style document: the 2007 look, which hands over to the 2003 look ----

TEST_F(Office2010Controls, WithoutADocumentTheOlderLooksDraw)
{
    MakeCurrent(3);
    ASSERT_FALSE(look->IsStyleLoaded());
    TestButton button;
    controls.backstage = {&button};
    RenderSurface face(40, 24, kBack);
    RenderSurface face2003(40, 24, kBack);
    COLORREF text = 0;
    COLORREF text2003 = 0;
    look->DrawButtonFace(face.DcPtr(), CRect(0, 0, 40, 24), As<CLxButton>(button), text);
    look->CLxVisualManagerXP::DrawButtonFace(face2003.DcPtr(), CRect(0, 0, 40, 24), As<CLxButton>(button), text2003);
    EXPECT_EQ(face.CountDifferences(face2003), 0);
    EXPECT_EQ(text, text2003);

    TestPlannerView2010 day;
    day.look.dayView = TRUE;
    RenderSurface caption(40, 20, kBack);
    RenderSurface caption2003(40, 20, kBack);
    look->DrawPlannerCaption(caption.DcPtr(), As<CLxPlannerView>(day), CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, TRUE,
                             FALSE);
    look->CLxVisualManager2003::DrawPlannerCaption(caption2003.DcPtr(), As<CLxPlannerView>(day), CRect(0, 0, 40, 20),
                                                   TRUE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(caption.CountDifferences(caption2003), 0);
    RenderSurface cell(30, 20, kBack);
    RenderSurface cellBase(30, 20, kBack);
    look->DrawPlannerHeaderCell(cell.DcPtr(), As<CLxPlannerView>(day), CRect(0, 0, 30, 20));
    look->CLxVisualManager::DrawPlannerHeaderCell(cellBase.DcPtr(), As<CLxPlannerView>(day), CRect(0, 0, 30, 20));
    EXPECT_EQ(cell.CountDifferences(cellBase), 0);

    EXPECT_EQ(look->GetTreeBackgroundColor(nullptr, FALSE, FALSE),
              look->CLxVisualManager2003::GetTreeBackgroundColor(nullptr, FALSE, FALSE));
    EXPECT_EQ(look->GetListItemBackgroundColor(nullptr, TRUE),
              look->CLxVisualManagerXP::GetListItemBackgroundColor(nullptr, TRUE));
    TestGrid2010 grid;
    grid.look.inFrame = TRUE;
    RenderSurface selection(30, 12, kBack);
    EXPECT_EQ(
        look->FillGridItemSelection(As<CLxGridCtrl>(grid), selection.DcPtr(), CRect(0, 0, 30, 12), TRUE, FALSE, FALSE),
        g_globalUiData.barTextColor);
    EXPECT_EQ(look->GetGridLineColor(As<CLxGridCtrl>(grid)),
              look->CLxVisualManager2003::GetGridLineColor(As<CLxGridCtrl>(grid)));

    CWnd window;
    RenderSurface separator(9, 40, kBack);
    look->DrawStyledSeparator(separator.DcPtr(), &window, CRect(0, 0, 9, 40), FALSE, 0, 0);
    EXPECT_EQ(separator.CountOtherThan(CRect(0, 0, 9, 40), kBack), 0) << "the 2007 look draws none without images";
    EXPECT_EQ(look->GetRibbonPanelSpacing(nullptr), 0) << "a constant answer in every mode";
}

// ---- Ribbon tabs ----

// The separator right of a tab runs from the tab's top to its bottom edge, not to the tab's face made one taller.
TEST_F(Office2010Controls, TabSeparatorRunsFromTheTabsTopToItsBottomEdge)
{
    ASSERT_TRUE(look->CanDraw());
    ASSERT_TRUE(look->ribbonCategoryTabSeparatorRenderer.IsValid());
    Tabs2010 tabs;
    CLxRibbonLookServices* previous = LxSetRibbonLookServices(&tabs);
    TestTab2010 tab;
    tab.look.rect = CRect(10, 5, 50, 25);
    tab.look.tabSeparatorPercent = 100;
    RenderSurface surface(70, 40, kBack);
    look->DrawRibbonCategoryTab(surface.DcPtr(), As<CLxBaseRibbonElement>(tab), FALSE);
    LxSetRibbonLookServices(previous);
    const int width = look->ribbonCategoryTabSeparatorRenderer.GetParams().imageRect.Width();
    ASSERT_GT(width, 0);
    EXPECT_GT(surface.CountOtherThan(CRect(50, 24, 50 + width, 25), kBack), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(50, 25, 50 + width, 40), kBack), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 70, 5), kBack), 0);
}
