// Base look of tab windows: tab shapes by style, content bands, buttons, edges and colour answers.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/TabsLookAccess.h"

#include <vector>

namespace {


// A tab window stand-in: the window record and its tabs.
struct TestTabWnd
{
    // Filled in by a test before it calls the look. The services below copy it on each read, so a
    // change between two calls takes effect at once.
    LxTabWndLook look;
    // Four tabs with default facts, so a test can address indexes 0 to 2 without sizing the list
    // first.
    std::vector<LxTabLook> tabs = std::vector<LxTabLook>(4);
};

// The tab windows, read from the stand-ins.
class StandInTabs : public CLxTabWndLookServices {
public:
    // The pointer is a TestTabWnd in disguise, made by Base or Wnd, and From turns it back. A
    // pointer to anything else must not reach this class.
    BOOL ReadTabWnd(CLxBaseTabWnd* w, LxTabWndLook& look) override
    {
        look = From<TestTabWnd>(w).look;
        return TRUE;
    }
    BOOL ReadTab(CLxBaseTabWnd* w, int index, LxTabLook& look) override
    {
        const TestTabWnd& tabWnd = From<TestTabWnd>(w);
        // With the four default tabs, index 3 is answered and index 4 gives FALSE with look left
        // unchanged. The lower end is the caller's duty: index must be 0 or more.
        if (index >= static_cast<int>(tabWnd.tabs.size()))
            return FALSE;
        look = tabWnd.tabs[index];
        return TRUE;
    }
    CLxBaseTabWnd* BaseOfTabWnd(CLxTabWnd* w) override { return reinterpret_cast<CLxBaseTabWnd*>(w); }
    // The button pointer is really the address of a BOOL owned by the test, and that BOOL is the
    // answer.
    BOOL TabButtonPushedHot(CLxTabButton* b) override { return *reinterpret_cast<BOOL*>(b); }
};

class TabsLook : public LookTest
{
protected:
    void SetUp() override
    {
        // The manager's first construction reloads the system colours: make it before the palette goes in.
        CLxVisualManager::GetInstance();
        LookTest::SetUp();
        LxSetTabWndLookServices(&tabs);
        // One test below leaves tabDrawOptionA at 1. Setting both options here gives each test the
        // same start, whatever ran before it.
        Look()->tabDrawOptionA = 0;
        Look()->tabDrawOptionB = 1;
    }

    void TearDown() override
    {
        LookTest::TearDown();
    }
    StandInTabs tabs;
};

CLxBaseTabWnd* Base(TestTabWnd& w)
{
    return As<CLxBaseTabWnd>(w);
}

// The same disguise for methods that take the derived window type. The look gets from it to the
// base type through BaseOfTabWnd.
CLxTabWnd* Wnd(TestTabWnd& w)
{
    return As<CLxTabWnd>(w);
}

} // namespace

// The strip ends at x = 100 and the tab runs from 95 to 140, so 5 of its 45 pixels lie inside. The
// tab has a fill colour and a label, so that drawing it by mistake would leave a trace.
TEST_F(TabsLook, TabMostlyOutsideStripIsNotDrawn)
{
    TestTabWnd w;
    w.look.tabsRect = CRect(0, 0, 100, 20);
    w.look.tabsHeight = 20;
    w.tabs[0].bkColor = RGB(0, 200, 0);
    w.tabs[0].label = L"Tab";
    TestSurface surface(160, 30, kBack);
    Look()->DrawTab(&surface.Dc(), CRect(95, 0, 140, 20), 0, TRUE, Base(w));
    // The scan covers the whole surface, also right of the strip and below the tab. ASSERT ends
    // the test at the first wrong pixel instead of reporting thousands of them.
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 30; ++y)
            ASSERT_EQ(surface.Color(x, y), kBack) << x << "," << y;
    // The look holds the index of the tab it is drawing. It must be back at -1 after the call even
    // when the tab was skipped.
    EXPECT_EQ(Look()->currentTabIndex, -1);
}

// The sides are probed in mirrored pairs: in a width of 60, x = 3 and x = 56 are equally far from
// their edges. Both are outside the shape at row 3 and inside it at row 17, which shows that the
// narrow side is on top.
TEST_F(TabsLook, FlatTabAtTopIsTrapezoidWideAtBottom)
{
    TestTabWnd w;
    w.look.flatStyle = TRUE;
    w.look.location = kTabLocationTop;
    w.look.tabsRect = CRect(0, 0, 60, 20);
    w.look.tabsHeight = 20;
    w.tabs[0].bkColor = RGB(0, 200, 0);
    TestSurface surface(60, 24, kBack);
    Look()->DrawTab(&surface.Dc(), CRect(0, 0, 60, 20), 0, FALSE, Base(w));
    // The picture is for judging the shape by eye. No check reads it.
    surface.SavePng("tabs_flat_top");
    struct Probe
    {
        int x;
        int y;
        COLORREF expected;
    };
    const Probe probes[] = {
        {3, 3, kBack},              // outside the left slant near the top
        {56, 3, kBack},             // outside the right slant near the top
        {30, 10, RGB(0, 200, 0)},   // inside
        {3, 17, RGB(0, 200, 0)},    // the bottom side is the wide one
        {56, 17, RGB(0, 200, 0)},
        {30, 1, RGB(0, 0, 0)},      // outline in the DC's pen along the narrow top (moved down one pixel)
    };
    for (const Probe& p : probes)
        EXPECT_EQ(surface.Color(p.x, p.y), p.expected) << p.x << "," << p.y;
    // The outline was found on row 1, so row 0 must still show the background. Together the two
    // checks pin the one-pixel shift.
    EXPECT_EQ(surface.Color(30, 0), kBack);
}

// In 16-bit colour the outline shades are derived from the tab's own colour, at 120, 100 and 95
// percent. In 8-bit colour they come from the bar palette instead. The fill is the tab's own
// colour at both depths.
TEST_F(TabsLook, InactiveColouredTabOutlineFollowsColourDepth)
{
    const COLORREF color = RGB(100, 150, 200);
    struct Case
    {
        int bits;
        COLORREF light;
        COLORREF shadow;
        COLORREF dark;
    };
    const Case cases[] = {
        {16, CLxDrawManager::ScaleColor(color, 120), color, CLxDrawManager::ScaleColor(color, 95)},
        {8, Palette::barHighlight, Palette::barShadow, Palette::barDarkShadow},
    };
    for (const Case& c : cases) {
        // Set before DrawTab, because the choice between scaled and palette shades is made from
        // this depth while drawing.
        g_globalUiData.bitsPerPixel = c.bits;
        TestTabWnd w;
        w.look.tabsRect = CRect(0, 0, 100, 20);
        w.look.tabsHeight = 20;
        w.tabs[0].bkColor = color;
        TestSurface surface(100, 30, kBack);
        Look()->DrawTab(&surface.Dc(), CRect(10, 0, 60, 20), 0, FALSE, Base(w));
        EXPECT_EQ(surface.Color(10, 5), c.light) << c.bits;   // left side
        // The tab's rectangle ends before row 20, yet its base line lies on row 20. The inner
        // shadow is on row 19, the last row of the rectangle itself.
        EXPECT_EQ(surface.Color(30, 20), c.dark) << c.bits;   // base line
        EXPECT_EQ(surface.Color(30, 19), c.shadow) << c.bits; // inner shadow line
        EXPECT_EQ(surface.Color(30, 10), color) << c.bits;    // fill
    }
}

// The tab keeps its default colour, which the look takes as having none. Its inside then shows
// what was there before, unless tabDrawOptionA asks for the button face.
TEST_F(TabsLook, PlainTabWithoutColourIsNotFilledUnlessOptionA)
{
    for (int option : {0, 1}) {
        Look()->tabDrawOptionA = option;
        TestTabWnd w;
        w.look.tabsRect = CRect(0, 0, 100, 20);
        w.look.tabsHeight = 20;
        TestSurface surface(100, 30, kBack);
        Look()->DrawTab(&surface.Dc(), CRect(10, 0, 60, 20), 0, FALSE, Base(w));
        EXPECT_EQ(surface.Color(30, 10), option ? Palette::btnFace : kBack) << option;
    }
}

// The active tab paints rows 20 and 21, below its own rectangle, in the bar face. Row 20 is where
// an inactive tab has its dark base line, so covering it lets tab and page run into each other.
// Row 22 is the first one left alone.
TEST_F(TabsLook, ActiveTopTabJoinsItsPage)
{
    TestTabWnd w;
    w.look.location = kTabLocationTop;
    w.look.tabsRect = CRect(0, 0, 100, 20);
    w.look.tabsHeight = 20;
    TestSurface surface(100, 30, kBack);
    Look()->DrawTab(&surface.Dc(), CRect(10, 0, 60, 20), 0, TRUE, Base(w));
    EXPECT_EQ(surface.Color(30, 20), Palette::barFace);
    EXPECT_EQ(surface.Color(30, 21), Palette::barFace);
    EXPECT_EQ(surface.Color(30, 22), kBack);
    EXPECT_EQ(surface.Color(30, 0), Palette::barHighlight); // top edge in the light pen
}

// The stepped shape takes its fill from the active flag: window colour when active, button face
// when not. The outline and the cut corner are the same in both states, so the same probes serve
// both cases.
TEST_F(TabsLook, SteppedTabFillsInsideItsOutline)
{
    struct Case
    {
        BOOL active;
        COLORREF fill;
    };
    const Case cases[] = {{FALSE, Palette::btnFace}, {TRUE, Palette::window}};
    for (const Case& c : cases) {
        TestTabWnd w;
        w.look.style6Or7 = TRUE;
        w.look.tabsRect = CRect(0, 0, 100, 20);
        w.look.tabsHeight = 20;
        TestSurface surface(100, 24, kBack);
        Look()->DrawTab(&surface.Dc(), CRect(10, 0, 60, 20), 0, c.active, Base(w));
        if (c.active)
            surface.SavePng("tabs_stepped_active");
        EXPECT_EQ(surface.Color(35, 10), c.fill) << c.active;
        EXPECT_EQ(surface.Color(10, 1), Palette::barShadow) << c.active;
        EXPECT_EQ(surface.Color(11, 19), kBack) << c.active; // the lower corner is cut
        // x = 5 is left of the tab, which begins at 10, so nothing may spill over there.
        EXPECT_EQ(surface.Color(5, 10), kBack) << c.active;
    }
}

// Rows band - 1 and band are probed, the last coloured one and the first free one, which fixes the
// height exactly. A tab 12 high has its band on rows 0 to 2, a tab 30 high on rows 0 to 4.
TEST_F(TabsLook, ColourBandHeightFollowsTabHeight)
{
    struct Case
    {
        int height;
        int band;
    };
    const Case cases[] = {{12, 3}, {30, 5}};
    for (const Case& c : cases) {
        TestTabWnd w;
        w.look.style8 = TRUE;
        w.look.location = kTabLocationTop;
        // The colour sits on tab 1 and the call below asks for tab 1. A look that read tab 0 by
        // mistake would find no colour and draw no band.
        w.tabs[1].bkColor = RGB(0, 200, 0);
        TestSurface surface(40, 40, kBack);
        Look()->DrawTabContent(&surface.Dc(), CRect(0, 0, 40, c.height), 1, FALSE, Base(w), (COLORREF)-1);
        EXPECT_EQ(surface.Color(10, c.band - 1), RGB(0, 200, 0)) << c.height;
        EXPECT_EQ(surface.Color(10, c.band), kBack) << c.height;
        EXPECT_EQ(surface.Color(1, 0), kBack) << c.height; // two pixels in from the side
        EXPECT_EQ(surface.Color(2, 0), RGB(0, 200, 0)) << c.height;
        // Drawing the content alone must also leave no current tab behind.
        EXPECT_EQ(Look()->currentTabIndex, -1);
    }
}

// The call draws the border and shrinks the caller's rectangle to the space left for the glyph. A
// raised border takes 2 pixels from each side. A sunk one moves the top left corner on to 4 while
// the lower right stays at 18, so the glyph shifts with the button.
TEST_F(TabsLook, ScrollButtonBorderSinksWhenPushed)
{
    struct Case
    {
        BOOL pushedHot;
        UINT state;
        COLORREF topLeft;
        CRect after;
    };
    // Either sign of a push is enough by itself: the answer of TabButtonPushedHot in the second
    // case, ODS_SELECTED in the third.
    const Case cases[] = {
        {FALSE, 0, Palette::barHighlight, CRect(2, 2, 18, 18)},
        {TRUE, 0, Palette::barDarkShadow, CRect(4, 4, 18, 18)},
        {FALSE, ODS_SELECTED, Palette::barDarkShadow, CRect(4, 4, 18, 18)},
    };
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        // A local copy whose address is passed as the button. StandInTabs reads the value back
        // through that address.
        BOOL pushed = c.pushedHot;
        CRect rect(0, 0, 20, 20);
        Look()->DrawTabScrollButtonBorder(&surface.Dc(), rect, reinterpret_cast<CLxTabButton*>(&pushed), c.state,
                                          nullptr);
        // The expression &c - cases is the index of the case, printed so that a failure names its
        // row in the table.
        EXPECT_EQ(surface.Color(0, 10), c.topLeft) << &c - cases;
        EXPECT_EQ(rect, c.after) << &c - cases;
    }
}

// An idle button leaves the surface untouched. A highlighted one gets a raised frame, and pressing
// it swaps the light and the dark edge, which makes it look sunk.
TEST_F(TabsLook, GlyphButtonFramesOnlyWhenHighlighted)
{
    struct Case
    {
        BOOL highlighted;
        BOOL pressed;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    const Case cases[] = {
        {FALSE, FALSE, kBack, kBack},
        {TRUE, FALSE, Palette::barHighlight, Palette::barDarkShadow},
        {TRUE, TRUE, Palette::barDarkShadow, Palette::barHighlight},
    };
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        // No button object is needed, as the state comes in through the flags.
        Look()->DrawTabCloseButton(&surface.Dc(), CRect(0, 0, 20, 20), nullptr, c.highlighted, c.pressed, FALSE);
        EXPECT_EQ(surface.Color(0, 10), c.topLeft) << &c - cases;
        EXPECT_EQ(surface.Color(19, 10), c.bottomRight) << &c - cases;
    }
}

// Each case after the first switches on one flag, so its difference from the first row is the
// effect of that flag. dialogColors moves the answers to the button palette, style5 puts the
// shadow in place of the highlight, and style4 takes the active tab's own colour as the face.
TEST_F(TabsLook, TabColoursByPlacement)
{
    struct Case
    {
        BOOL dialogColors;
        BOOL style4;
        BOOL style5;
        COLORREF face;
        COLORREF dark;
        COLORREF highlight;
        COLORREF light;
        CBrush* faceBrush;
    };
    const COLORREF own = RGB(0, 200, 0);
    // In the style4 row the face is the tab's own colour while the brush is still the bar-face
    // brush. Code that wants the tab's colour there must use the face value and not the brush.
    const Case cases[] = {
        {FALSE, FALSE, FALSE, Palette::barFace, Palette::barShadow, Palette::barHighlight, Palette::barLight,
         &g_globalUiData.brBarFace},
        {TRUE, FALSE, FALSE, Palette::btnFace, Palette::btnShadow, Palette::btnHighlight, g_globalUiData.lightColor,
         &g_globalUiData.brBtnFace},
        {FALSE, FALSE, TRUE, Palette::barFace, Palette::barShadow, Palette::barShadow, Palette::barLight,
         &g_globalUiData.brBarFace},
        {FALSE, TRUE, FALSE, own, Palette::barShadow, Palette::barHighlight, Palette::barLight,
         &g_globalUiData.brBarFace},
    };
    for (const Case& c : cases) {
        TestTabWnd w;
        w.look.dialogColors = c.dialogColors;
        w.look.style4 = c.style4;
        w.look.style5 = c.style5;
        // Tab 2 is active and coloured in all four cases, yet its colour shows up in the answers
        // under style4 alone.
        w.look.activeTab = 2;
        w.tabs[2].bkColor = own;
        COLORREF dark = 0, text = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
        CBrush* faceBrush = nullptr;
        CBrush* blackBrush = nullptr;
        Look()->GetTabColors(Wnd(w), dark, text, highlight, face, darkShadow, light, faceBrush, blackBrush);
        EXPECT_EQ(face, c.face) << &c - cases;
        EXPECT_EQ(dark, c.dark) << &c - cases;
        EXPECT_EQ(highlight, c.highlight) << &c - cases;
        EXPECT_EQ(light, c.light) << &c - cases;
        EXPECT_EQ(faceBrush, c.faceBrush) << &c - cases;
        // The last brush is the dark-shadow brush whichever flags are set.
        EXPECT_EQ(blackBrush, &g_globalUiData.brDarkShadow);
    }
}

// In the MDI client area both options must be on for the highlight colour. The last two cases each
// leave out one of them and get the bar shadow.
TEST_F(TabsLook, AreaIndicatorIsShadowOnlyForPlainMdiTabs)
{
    struct Case
    {
        BOOL mdi;
        BOOL optionA;
        BOOL optionB;
        COLORREF fill;
    };
    const Case cases[] = {
        {FALSE, FALSE, FALSE, Palette::highlight},
        {TRUE, TRUE, TRUE, Palette::highlight},
        {TRUE, FALSE, TRUE, Palette::barShadow},
        {TRUE, TRUE, FALSE, Palette::barShadow},
    };
    for (const Case& c : cases) {
        TestTabWnd w;
        w.look.inMDIClientArea = c.mdi;
        w.look.styleOptionA = c.optionA;
        w.look.styleOptionB = c.optionB;
        TestSurface surface(10, 10, kBack);
        Look()->DrawTabAreaIndicator(&surface.Dc(), Base(w), CRect(0, 0, 10, 10));
        EXPECT_EQ(surface.Color(5, 5), c.fill) << &c - cases;
    }
}

// Frame and line have different colours, red and green, so a single pixel tells which of them lies
// on top. With a border of 5 and no option A the line leaves x = 3 free but covers x = 20. With
// option A it covers both, and under style4 there is no line at all.
TEST_F(TabsLook, WindowBorderLineShortenedByBorderWithoutOptionA)
{
    struct Case
    {
        BOOL style4;
        BOOL optionA;
        COLORREF atX3;
    };
    // Where the line stops, the frame shows.
    const Case cases[] = {{FALSE, TRUE, RGB(0, 200, 0)}, {FALSE, FALSE, RGB(200, 0, 0)}, {TRUE, TRUE, RGB(200, 0, 0)}};
    for (const Case& c : cases) {
        TestTabWnd w;
        w.look.style4 = c.style4;
        w.look.tabOptionA = c.optionA;
        w.look.borderSize = 5;
        w.look.location = kTabLocationTop;
        TestSurface surface(40, 40, kBack);
        CPen pen(PS_SOLID, 1, RGB(0, 200, 0));
        Look()->DrawTabWndBorder(&surface.Dc(), Wnd(w), CRect(0, 0, 40, 40), RGB(200, 0, 0), &pen);
        EXPECT_EQ(surface.Color(0, 20), RGB(200, 0, 0)) << &c - cases;
        EXPECT_EQ(surface.Color(3, 0), c.atX3) << &c - cases;
        EXPECT_EQ(surface.Color(20, 0), c.style4 ? RGB(200, 0, 0) : RGB(0, 200, 0)) << &c - cases;
    }
}

// Without a colour of its own the tab is painted in the highlight or the shadow colour, depending
// on the state. With its own colour the centre looks the same in both states, and the state shows
// at the edge: highlight when set, background when not.
TEST_F(TabsLook, HighlightUsesTabColourAndState)
{
    struct Case
    {
        BOOL state;
        COLORREF tabColor;
        COLORREF centre;
        COLORREF edge; // the pixel one in from the left at the middle
    };
    const COLORREF own = RGB(0, 200, 0);
    const Case cases[] = {
        {TRUE, (COLORREF)-1, Palette::highlight, Palette::highlight},
        {FALSE, (COLORREF)-1, Palette::barShadow, Palette::barShadow},
        {TRUE, own, own, Palette::highlight},
        {FALSE, own, own, kBack},
    };
    for (const Case& c : cases) {
        TestTabWnd w;
        w.tabs[0].bkColor = c.tabColor;
        TestSurface surface(20, 20, kBack);
        CRect rect(0, 0, 20, 20);
        Look()->DrawTabHighlight(&surface.Dc(), Wnd(w), 1, &rect, 0, c.state, FALSE);
        EXPECT_EQ(surface.Color(10, 10), c.centre) << &c - cases;
        EXPECT_EQ(surface.Color(0, 10), c.edge) << &c - cases;
    }
}

TEST_F(TabsLook, AreaEdgeIsOneLineWithoutButton)
{
    TestTabWnd w;
    TestSurface surface(60, 20, kBack);
    CRect strip(0, 0, 60, 20);
    // With a size of 10 the line lies on row 5, and the row below it stays free. Passing no button
    // is what selects the single line here.
    Look()->DrawTabAreaEdge(&surface.Dc(), Wnd(w), &strip, 10, nullptr);
    EXPECT_EQ(surface.Color(30, 5), Palette::barShadow);
    EXPECT_EQ(surface.Color(30, 6), kBack);
}

// The answers a derived look starts from. An answer of -1 gives no value of the look's own, so the
// window keeps its metric or colour, and 0 adds nothing to it.
TEST_F(TabsLook, BaseLookColoursOnlyStyle8TabsAndLeavesTabMetricsToTheWindow)
{
    TestTabWnd w;
    w.tabs[1].bkColor = RGB(0, 200, 0);
    // Tab 1 has a colour but style8 is still off, so it does not count as coloured. The same call
    // succeeds two lines further down, after the record has changed.
    EXPECT_FALSE(Look()->IsTabColored(Base(w), 1));
    w.look.style8 = TRUE;
    EXPECT_TRUE(Look()->IsTabColored(Base(w), 1));
    EXPECT_FALSE(Look()->IsTabColored(Base(w), 0));
    EXPECT_EQ(Look()->GetTabFrameColor(Base(w)), Palette::barShadow);
    EXPECT_EQ(Look()->GetTabAreaColor(Base(w)), (COLORREF)-1);
    EXPECT_EQ(Look()->GetTabTextColor(Base(w), 0, TRUE), (COLORREF)-1);
    EXPECT_EQ(Look()->GetMDITabsDefaultStyle(), -1);
    EXPECT_EQ(Look()->GetTabbedBarBorderSize(), -1);
    EXPECT_EQ(Look()->GetTabAreaInset(Wnd(w), FALSE), -1);
    EXPECT_EQ(Look()->GetTabExtraHeight(Wnd(w)), 0);
    EXPECT_EQ(Look()->GetTabExtraOffset(Base(w)), 0);
    EXPECT_TRUE(Look()->IsBottomFlatTabAreaFramed());
    EXPECT_TRUE(Look()->GetTabbedBarTabOption());
    EXPECT_FALSE(Look()->IsTabHotTrackingEnabled());
    EXPECT_FALSE(Look()->IsPaneCaptionUpperCase());
    EXPECT_FALSE(Look()->IsTopLevelTextUpperCase());
    // FillTabOwnColor goes by the active tab. Tab 1 has a colour, so the area is filled and the
    // answer is TRUE. Tab 0 has none, so the answer is FALSE and the fill is left to the caller.
    w.look.activeTab = 1;
    TestSurface surface(10, 10, kBack);
    EXPECT_TRUE(Look()->FillTabOwnColor(&surface.Dc(), CRect(0, 0, 10, 10), Base(w)));
    EXPECT_EQ(surface.Color(5, 5), RGB(0, 200, 0));
    w.look.activeTab = 0;
    EXPECT_FALSE(Look()->FillTabOwnColor(&surface.Dc(), CRect(0, 0, 10, 10), Base(w)));
}

// The tab's rectangle runs from x = 10 to 80. The point (13, 3) is inside that rectangle but above
// the slant, so it stays free. x = 85 is beyond the right end.
TEST_F(TabsLook, OneNoteTabFillsItsSlantedShape)
{
    struct Case
    {
        BOOL active;
        COLORREF fill;
    };
    const Case cases[] = {{FALSE, Palette::btnFace}, {TRUE, Palette::window}};
    for (const Case& c : cases) {
        TestTabWnd w;
        w.look.style4 = TRUE;
        w.look.location = kTabLocationTop;
        w.look.tabsRect = CRect(0, 0, 100, 20);
        w.look.tabsHeight = 20;
        w.tabs[0].firstInTabOrder = TRUE;
        TestSurface surface(100, 24, kBack);
        Look()->DrawTab(&surface.Dc(), CRect(10, 0, 80, 20), 0, c.active, Base(w));
        if (c.active)
            surface.SavePng("tabs_onenote_active");
        EXPECT_EQ(surface.Color(60, 10), c.fill) << c.active;
        EXPECT_EQ(surface.Color(13, 3), kBack) << c.active; // outside the slanted side
        EXPECT_EQ(surface.Color(85, 10), kBack) << c.active;
        EXPECT_EQ(Look()->currentTabIndex, -1);
    }
}

// The image is a plain square in a colour used nowhere else, so its first column can be found by
// searching one row. The position shows whether the content was shifted.
TEST_F(TabsLook, ActiveStyle5TabShiftsItsContentForAListImageAsForAnIcon)
{
    const COLORREF mark = RGB(0, 0, 250);
    // Without ILC_MASK the image is drawn as a full square. At 24 bits its colour survives
    // unchanged and can be compared for equality.
    HIMAGELIST list = ::ImageList_Create(8, 8, ILC_COLOR24, 1, 0);
    TestSurface strip(8, 8, mark);
    CBitmap image;
    // Made compatible with the surface's DC on purpose. A fresh memory DC holds a monochrome
    // bitmap, and one made compatible with that would lose the marker colour.
    image.CreateCompatibleBitmap(&strip.Dc(), 8, 8);
    {
        CDC dc;
        dc.CreateCompatibleDC(&strip.Dc());
        CBitmap* old = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, 8, 8, mark);
        // A bitmap can be selected into one DC at a time, so it has to be released before the
        // image list reads it. The DC also gets its first bitmap back before it is destroyed.
        dc.SelectObject(old);
    }
    // Index 0 is the number the tab gives for its image below, so the test cannot go on without
    // it.
    ASSERT_EQ(::ImageList_Add(list, static_cast<HBITMAP>(image.GetSafeHandle()), nullptr), 0);
    TestTabWnd w;
    w.look.style5 = TRUE;
    w.look.location = kTabLocationTop;
    w.look.tabsRect = CRect(0, 0, 200, 20);
    w.look.tabsHeight = 20;
    w.look.imageSize = CSize(8, 8);
    w.look.images = list;
    w.tabs[0].firstInTabOrder = TRUE;
    w.tabs[0].image = 0;
    TestSurface surface(200, 24, kBack);
    Look()->DrawTab(&surface.Dc(), CRect(0, 0, 100, 20), 0, TRUE, Base(w));
    ::ImageList_Destroy(list);
    // A value of -1 after the loop means that no image was drawn, and the comparison then fails.
    // The loop ends at the first hit because left is no longer negative.
    int left = -1;
    for (int x = 0; x < 100 && left < 0; ++x) {
        if (surface.Color(x, 10) == mark)
            left = x;
    }
    // The content starts three quarters of the height in, moves by the tab margin, and the image sits one
    // margin inside it.
    const int margin = g_globalUtils.ScaleByDPI(4);
    // With a margin of 4 this is 15 + 4 + 4 = 23.
    EXPECT_EQ(left, 20 * 3 / 4 + margin + margin);
}

// An inactive tab takes the given colour, or the DC's when it is given -1. An active tab prefers
// activeTabTextColor, unless that equals the normal window text colour. In that case it counts as
// not set and the given colour is used.
TEST_F(TabsLook, ContentTextUsesGivenOrActiveColour)
{
    struct Case
    {
        BOOL active;
        COLORREF activeColor;
        COLORREF given;
        COLORREF expected;
    };
    const COLORREF dcColor = RGB(0, 0, 0);
    const Case cases[] = {
        {FALSE, RGB(0, 200, 0), (COLORREF)-1, dcColor},
        {FALSE, RGB(0, 200, 0), RGB(200, 0, 0), RGB(200, 0, 0)},
        {TRUE, RGB(0, 200, 0), RGB(200, 0, 0), RGB(0, 200, 0)},
        {TRUE, Palette::windowText, RGB(200, 0, 0), RGB(200, 0, 0)},
    };
    for (const Case& c : cases) {
        TestTabWnd w;
        w.look.activeTabTextColor = c.activeColor;
        w.tabs[0].label = L"MMMM";
        TestSurface surface(80, 20, kBack);
        // In the opaque mode text output would also fill the background of the letters.
        surface.Dc().SetBkMode(TRANSPARENT);
        Look()->DrawTabContent(&surface.Dc(), CRect(0, 0, 80, 20), 0, c.active, Base(w), c.given);
        // The edges of letters may be blended with the background, so the test asks for some
        // pixels in the exact colour and not for a given number or place.
        int ink = 0;
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 20; ++y)
                ink += surface.Color(x, y) == c.expected ? 1 : 0;
        EXPECT_GT(ink, 0) << &c - cases;
    }
}
