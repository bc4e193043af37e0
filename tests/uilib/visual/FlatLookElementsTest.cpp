// The flat look's bars, menus, captions, tabs, panes, controls, planner, grid and ribbon elements: the pixels
// that define each element, against the colour model computed from the test palette.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/GridColorData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/SmallControlsLookAccess.h"
#include "uilib/visual/TabsLookAccess.h"
#include "uilib/visual/VisualManagerXP.h"

#include <vector>

namespace {

// The tests paint flat-look elements on small test surfaces and compare chosen pixels, returned
// text colours and adjusted rectangles with the look's own colour fields and the test palette.
// Plain records take the place of controls: a test fills a record, casts its address to the
// pointer type that the look expects, and the service classes below cast it back and copy its look
// structure out. The fixture FlatElements owns and installs one service of each kind, so a test
// steers drawing through the record, the service fields or the look's colour fields. Such a
// pointer must reach the service that knows its record type, as nothing checks the cast.
struct FlatMenu
{
    LxPopupMenuLook look;
};

// Laid out like TestToolbarButton, so the fixture's toolbar services read its button record.
struct FlatMenuButton
{
    LxToolbarButtonLook look;
    FlatMenu* menu = nullptr;
};

// The vector holds four default tabs, which sets the range that ReadTab accepts. It does not feed
// look.visibleTabs, so a test that draws tabs sets that count to 4 itself.
struct FlatTabWnd
{
    LxTabWndLook look;
    std::vector<LxTabLook> tabs = std::vector<LxTabLook>(4);
};

struct FlatTabButton
{
    LxTabButtonLook look;
};

struct FlatRibbonElement
{
    LxRibbonElementLook look;
};

struct FlatRibbonPanel
{
    LxRibbonPanelLook look;
};

struct FlatProgress
{
    LxProgressLook look;
};

// All members read through the same FlatTabWnd or FlatTabButton address that the test passed in.
// The copies are made at the moment of the call, so a change to the record shows in the next
// drawing call.
class FlatTabs : public CLxTabWndLookServices {
public:
    BOOL ReadTabWnd(CLxBaseTabWnd* w, LxTabWndLook& look) override
    {
        look = From<FlatTabWnd>(w).look;
        return TRUE;
    }
    BOOL ReadTab(CLxBaseTabWnd* w, int index, LxTabLook& look) override
    {
        const FlatTabWnd& tabWnd = From<FlatTabWnd>(w);
        // With the default four tabs, indices 0 to 3 are copied and -1 or 4 return FALSE with the
        // caller's look left untouched.
        if (index < 0 || index >= static_cast<int>(tabWnd.tabs.size()))
            return FALSE;
        look = tabWnd.tabs[index];
        return TRUE;
    }
    BOOL ReadTabButton(CLxTabButton* b, LxTabButtonLook& look) override
    {
        look = From<FlatTabButton>(b).look;
        return TRUE;
    }
    // This cast and the next keep the address as it is, so converting a tab window either way and
    // back still reaches the same FlatTabWnd record.
    CLxBaseTabWnd* BaseOfTabWnd(CLxTabWnd* w) override { return reinterpret_cast<CLxBaseTabWnd*>(w); }
    CLxTabWnd* TabWndOf(CLxBaseTabWnd* w) override { return reinterpret_cast<CLxTabWnd*>(w); }
};

// Adds the scroll button to the fixture's docking services. The pointer keeps its address, so a
// test can pass a TestCaptionButton record as a scroll button and have it read as a caption
// button.
class FlatDocking : public TestDockingLook {
public:
    CLxCaptionButton* CaptionButtonOfScrollButton(CLxDockingBarScrollButton* b) override
    {
        return reinterpret_cast<CLxCaptionButton*>(b);
    }
};

// Makes the tool-bar state that is not part of a button or menu record settable from a test.
// GoogleTest builds a new fixture object for each test, so the fields start from these defaults
// every time.
class FlatToolbars : public TestToolbarLook
{
public:
    BOOL customize = FALSE;
    BOOL altDrag = FALSE;
    BOOL shadows = FALSE;
    // The separator test builds its start column of 16 + 3 + 1 on this width, so a new default
    // here has to be matched there.
    CSize menuImage = CSize(16, 16);
    BOOL CustomizeMode() override { return customize; }
    CSize MenuImageSize() override { return menuImage; }
    BOOL MenuShadows() override { return shadows; }
    BOOL AltDragActive() override { return altDrag; }
    BOOL ReadPopupMenu(CLxPopupMenu* menu, LxPopupMenuLook& look) override
    {
        look = From<FlatMenu>(menu).look;
        return TRUE;
    }
    // The address is unchanged, so the result is meaningful to OpenMenuOf only when the test
    // passed a FlatMenuButton.
    CLxToolbarMenuButton* MenuButtonOf(CLxToolbarButton* button) override
    {
        return reinterpret_cast<CLxToolbarMenuButton*>(button);
    }
    CLxPopupMenu* OpenMenuOf(CLxToolbarMenuButton* button) override
    {
        // Reads the menu member of the record, so the button must be a FlatMenuButton. A button
        // without a menu gives a null pointer.
        return reinterpret_cast<CLxPopupMenu*>(From<FlatMenuButton>(button).menu);
    }
};

class FlatRibbon : public CLxRibbonLookServices
{
public:
    BOOL ReadElement(CLxBaseRibbonElement* e, LxRibbonElementLook& look) override
    {
        look = From<FlatRibbonElement>(e).look;
        return TRUE;
    }
    BOOL ReadPanel(CLxRibbonPanel* p, LxRibbonPanelLook& look) override
    {
        look = From<FlatRibbonPanel>(p).look;
        return TRUE;
    }
};

// Unlike tabs and ribbon elements, a planner view has no wrapping record: the pointer is the
// address of an LxPlannerViewLook itself, and a test casts that structure directly.
class FlatPlanner : public CLxPlannerLookServices
{
public:
    BOOL ReadView(CLxPlannerView* v, LxPlannerViewLook& look) override
    {
        look = From<LxPlannerViewLook>(v);
        return TRUE;
    }
};

class FlatControls : public TestControlLook
{
public:
    // List-box items from disabledItem on are disabled.
    BOOL ListBoxItemEnabled(CLxListBox*, int item) override { return item < disabledItem; }
    // High enough that the items used here count as enabled until a test lowers it. With the value
    // 1, item 0 is enabled while item 1 and those after it are disabled.
    int disabledItem = 1000;
    BOOL ReadProgress(CLxProgressCtrl* control, LxProgressLook& look) override
    {
        look = From<FlatProgress>(control).look;
        return TRUE;
    }
};

// Task groups and tasks are read straight from their look structures, as planner views are, so the
// tests cast the address of an LxTasksGroupLook or LxTaskLook.
class FlatPanes : public CLxPanesLookServices
{
public:
    BOOL ReadTasksGroup(CLxTasksPaneTaskGroup* group, LxTasksGroupLook& look) override
    {
        look = From<LxTasksGroupLook>(group);
        return TRUE;
    }
    BOOL ReadTask(CLxTasksPaneTask* task, LxTaskLook& look) override
    {
        look = From<LxTaskLook>(task);
        return TRUE;
    }
};

// The services are members, so they live exactly as long as the fixture object, and the tests
// change their behaviour by writing to their public fields.
class FlatElements : public FlatLook
{
protected:
    void InstallServices() override
    {
        // The setters receive addresses of fixture members. They have to be replaced or cleared
        // before the fixture is destroyed, or the library would be left with pointers to dead
        // objects.
        LxSetDockingLookServices(&docking);
        LxSetTabWndLookServices(&tabs);
        LxSetToolbarLookServices(&toolbars);
        LxSetControlLookServices(&controls);
        LxSetRibbonLookServices(&ribbon);
        LxSetPlannerLookServices(&planner);
        LxSetPanesLookServices(&panes);
    }
    // Clears the ribbon, planner and panes services while the members behind them still exist,
    // then lets the base fixture finish its own clean-up.
    void TearDown() override
    {
        LxSetRibbonLookServices(nullptr);
        LxSetPlannerLookServices(nullptr);
        LxSetPanesLookServices(nullptr);
        FlatLook::TearDown();
    }

    FlatDocking docking;
    FlatTabs tabs;
    FlatToolbars toolbars;
    FlatControls controls;
    FlatRibbon ribbon;
    FlatPlanner planner;
    FlatPanes panes;
};

} // namespace

// ---- Bars, menus and tool-bar buttons ----

TEST_F(FlatElements, DisabledListBoxItemIsBarLightWithGrayText)
{
    CLxVisualManagerXP* f = Flat();
    // Item 1 becomes disabled and item 0 stays enabled, as ListBoxItemEnabled compares item < 1.
    controls.disabledItem = 1;
    // ListBoxItemEnabled ignores its list pointer, so the address of the service serves as a
    // non-null list with no record behind it.
    auto* list = reinterpret_cast<CLxListBox*>(&controls);
    for (const BOOL selected : {FALSE, TRUE}) {
        TestSurface surface(40, 16, kBack);
        EXPECT_EQ(f->DrawListBoxItemSelection(&surface.Dc(), list, 1, CRect(0, 0, 40, 16), TRUE, selected),
                  Palette::grayText);
        // Corner and centre have the same colour, so the fill reaches the edge of the item and no
        // frame is drawn around it.
        EXPECT_EQ(surface.Color(0, 0), Palette::barLight);
        EXPECT_EQ(surface.Color(20, 8), Palette::barLight);
    }
    // The counter-check: item 0 is enabled and selected, so it gets the pressed fill and normal
    // button text instead of the disabled colours.
    TestSurface enabled(40, 16, kBack);
    EXPECT_EQ(f->DrawListBoxItemSelection(&enabled.Dc(), list, 0, CRect(0, 0, 40, 16), TRUE, TRUE), Palette::btnText);
    EXPECT_EQ(enabled.Color(20, 8), f->pressedFillColor);
}

// Each case names one pixel of a 40 by 20 bar that tells its bar class apart. The background is
// chosen from the bar record alone, as the rectangle and the surface are the same for all of them.
TEST_F(FlatElements, BarBackgroundFollowsTheBarClass)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        const char* name;
        LxBarClass barClass;
        BOOL standalone;
        BOOL onGlass;
        int x, y;
        COLORREF color;
    };
    // The menu cases use a gutter 10 pixels wide: x = 5 lies in it and x = 30 in the body. At y =
    // 0 the gutter pixel still has the menu background, so the gutter's colour does not run to the
    // top edge. Being on glass overrides the tool-bar colour with black.
    const Case cases[] = {{"toolbar", LxBarClassToolBar, FALSE, FALSE, 20, 10, f->barBackgroundColor},
                          {"menu gutter", LxBarClassPopupMenuBar, FALSE, FALSE, 5, 10, f->barBackgroundColor},
                          {"menu gutter end", LxBarClassPopupMenuBar, FALSE, FALSE, 5, 0, f->menuBackgroundColor},
                          {"menu body", LxBarClassPopupMenuBar, FALSE, FALSE, 30, 10, f->menuBackgroundColor},
                          {"auto-hide", LxBarClassAutoHideDockBar, FALSE, FALSE, 20, 10, f->tabAreaColor},
                          {"calendar", LxBarClassCalendarBar, FALSE, FALSE, 20, 10, f->menuBackgroundColor},
                          {"colour bar", LxBarClassColorBar, TRUE, FALSE, 20, 10, f->barBackgroundColor},
                          {"colour palette", LxBarClassColorBar, FALSE, FALSE, 20, 10, f->menuBackgroundColor},
                          {"glass", LxBarClassToolBar, FALSE, TRUE, 20, 10, RGB(0, 0, 0)},
                          {"other", LxBarClassOther, FALSE, FALSE, 20, 10, Palette::barFace}};
    for (const Case& c : cases) {
        TestSurface surface(40, 20, kBack);
        TestBar bar;
        bar.look.barClass = c.barClass;
        // Only the pop-up menu gets a gutter; for the other classes a width of 0 keeps the gutter
        // out of the result.
        bar.look.gutterWidth = c.barClass == LxBarClassPopupMenuBar ? 10 : 0;
        bar.look.colorBarStandalone = c.standalone;
        bar.look.onGlass = c.onGlass;
        f->FillBarBackground(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 40, 20), CRect());
        EXPECT_EQ(surface.Color(c.x, c.y), c.color) << c.name;
    }
}

// The button covers x from 38 to 45 and the menu ends at x = 40, so the button sticks out into the
// strip at the menu's right where the shadow falls. That overlap must keep the button's colour.
TEST_F(FlatElements, PopupMenuShadowLeavesTheExcludedButtonUnshadowed)
{
    TestSurface surface(60, 60, RGB(255, 255, 255));
    // A saturated colour that differs from the white around it, so that even slight darkening by
    // the shadow would break the exact comparison below.
    surface.Dc().FillSolidRect(38, 10, 8, 10, RGB(0, 128, 255));
    const CRect button(38, 10, 46, 20);
    Flat()->DrawPopupMenuShadow(&surface.Dc(), CRect(5, 5, 40, 40), button, 6, 100, 75, nullptr, nullptr, FALSE);
    for (CPoint inside : {CPoint(41, 12), CPoint(44, 18)})
        EXPECT_EQ(RGB(0, 128, 255), surface.Color(inside.x, inside.y)) << inside.x << "," << inside.y;
    // This point is in the same strip as the button but below its last row 19. It shows that only
    // the button's area is left out and that the shadow goes on underneath it.
    EXPECT_LT(GetRValue(surface.Color(42, 30)), 255) << "the shadow below the button";
    // Left of the menu, where no shadow may fall.
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(2, 20));
}

// The rectangle is both input and output: each side that is drawn also moves the rectangle inwards
// by one pixel, so the caller can go on with the area that is left.
TEST_F(FlatElements, BarBorderDrawsTheAskedSidesInTheFace)
{
    TestSurface surface(40, 20, kBack);
    TestBar bar;
    // The checks below show the meaning of the two style bits: a border on the left and one on the
    // bottom. The top and right sides are not asked for and stay untouched.
    bar.look.barStyle = 0x100 | 0x800;
    CRect rect(0, 0, 40, 20);
    Flat()->DrawBarBorder(&surface.Dc(), As<CLxBaseControlBar>(bar), rect);
    EXPECT_EQ(surface.Color(0, 5), Palette::barFace);
    EXPECT_EQ(surface.Color(5, 19), Palette::barFace);
    EXPECT_EQ(surface.Color(39, 5), kBack);
    EXPECT_EQ(surface.Color(5, 0), kBack);
    // From (0, 0, 40, 20) the left border takes column 0 and the bottom border takes row 19.
    EXPECT_EQ(rect, CRect(1, 0, 40, 19));
}

// A menu that opens from a button above it leaves a gap in its top border, so that button and menu
// look like one shape. The gap is left out when the button is wider than the menu.
TEST_F(FlatElements, PopupMenuBorderOpensTowardsItsButton)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        const char* name;
        CRect button;
        COLORREF top;
    };
    // The narrow button spans x from 5 to 25, so the pixel at x = 10 falls in the gap and has the
    // bar colour, while x = 40 keeps the border. The second button reaches from -10 to 80 across a
    // menu 60 wide, so the border stays closed at x = 10 too.
    const Case cases[] = {{"narrow button", CRect(5, -20, 25, 0), f->barBackgroundColor},
                          {"button wider than menu", CRect(-10, -20, 80, 0), f->menuBorderColor}};
    for (const Case& c : cases) {
        TestSurface surface(60, 40, kBack);
        FlatMenu menu;
        menu.look.direction = 1;
        menu.look.hasParentButton = TRUE;
        menu.look.buttonRect = c.button;
        f->DrawPopupMenuBorder(&surface.Dc(), reinterpret_cast<CLxPopupMenu*>(&menu), CRect(0, 0, 60, 40));
        EXPECT_EQ(surface.Color(10, 0), c.top) << c.name;
        EXPECT_EQ(surface.Color(40, 0), f->menuBorderColor) << c.name;
        // Inside the border line comes a second line in the menu background, except on the left,
        // where column 1 takes the bar colour. The interior at (30, 20) is not painted.
        EXPECT_EQ(surface.Color(40, 1), f->menuBackgroundColor) << c.name;
        EXPECT_EQ(surface.Color(1, 20), f->barBackgroundColor) << c.name;
        EXPECT_EQ(surface.Color(30, 20), kBack) << c.name;
    }
}

TEST_F(FlatElements, GapRectGrowsTowardsTheOpenMenu)
{
    // bar: 0 a plain menu button, 1 a customise button on a horizontal bar, 2 on a vertical bar; the bar's
    // client origin is (100, 50) on the screen.
    struct Case
    {
        int bar;
        int direction;
        CRect menu;
        CRect expected;
    };
    const CRect big(0, 0, 100, 100);
    // A button 30 by 20 grows by 4 pixels on the side of the menu: direction 1 down, 2 up, 3
    // right, 4 left, and 0 not at all. A menu narrower than the button (20 against 30), or lower
    // than it when opening sideways (10 against 20), gives 1 pixel instead, so the bottom becomes
    // 21 or the right 31.
    const Case cases[] = {{0, 1, big, CRect(0, 0, 30, 24)},
                          {0, 2, big, CRect(0, -4, 30, 20)},
                          {0, 3, big, CRect(0, 0, 34, 20)},
                          {0, 4, big, CRect(-4, 0, 30, 20)},
                          {0, 0, big, CRect(0, 0, 30, 20)},
                          {0, 1, CRect(0, 0, 20, 100), CRect(0, 0, 30, 21)},
                          {0, 3, CRect(0, 0, 100, 10), CRect(0, 0, 31, 20)},
                          {1, 1, CRect(110, 70, 210, 170), CRect(0, 0, 30, 24)},
                          {1, 1, CRect(130, 70, 230, 170), CRect(0, 0, 30, 20)},
                          {2, 3, CRect(140, 70, 240, 170), CRect(0, 0, 34, 20)},
                          {2, 3, CRect(140, 71, 240, 171), CRect(0, 0, 30, 20)}};
    for (const Case& c : cases) {
        FlatMenu menu;
        // The handle is made from the number 1 and not from a created window, so it can serve only
        // as a non-null mark in the record.
        menu.look.hwnd = reinterpret_cast<HWND>(1);
        menu.look.direction = c.direction;
        menu.look.windowRect = c.menu;
        FlatMenuButton button;
        button.menu = &menu;
        button.look.isCustomizeButton = c.bar != 0;
        button.look.inBarWindow = c.bar != 0;
        button.look.barHorizontal = c.bar != 2;
        // Puts the button at (100, 50, 130, 70) on the screen for the customise cases. On the
        // horizontal bar a menu starting at x = 110 lies under the button and makes it grow, but
        // one starting at 130 does not. On the vertical bar a menu top of 70 still counts as
        // meeting the button and 71 does not.
        button.look.barScreenOrigin = CPoint(100, 50);
        CRect rect(0, 0, 30, 20);
        // The rectangle is changed in place, in the bar's client coordinates, whereas the menu's
        // window rectangle is in screen coordinates.
        Flat()->GetPopupMenuGapRect(reinterpret_cast<CLxToolbarMenuButton*>(&button), rect);
        EXPECT_EQ(rect, c.expected) << c.bar << " " << c.direction << " " << c.menu.top;
    }
}

// The menu opens downwards and is wider than the button, so the bottom edge moves from 22 to 22 +
// 4 = 26. The fill is therefore seen at row 24, the border on row 25, and row 26 is untouched.
TEST_F(FlatElements, DroppedDownButtonIsJoinedToItsMenu)
{
    CLxVisualManagerXP* f = Flat();
    TestSurface surface(30, 30, kBack);
    FlatMenu menu;
    menu.look.hwnd = reinterpret_cast<HWND>(1);
    menu.look.direction = 1;
    menu.look.windowRect = CRect(0, 0, 100, 100);
    menu.look.visibleOrFramed = TRUE;
    FlatMenuButton button;
    button.look.droppedDown = TRUE;
    button.menu = &menu;
    auto* tool = reinterpret_cast<CLxToolbarButton*>(&button);
    const CRect rect(2, 2, 28, 22);
    // The button is passed as highlighted, yet the expected fill is the bar background: being
    // joined to an open menu takes precedence over the highlight.
    f->FillButtonBackground(&surface.Dc(), tool, rect, ButtonsIsHighlighted);
    f->DrawButtonBorder(&surface.Dc(), tool, rect, ButtonsIsHighlighted);
    EXPECT_EQ(surface.Color(15, 12), f->barBackgroundColor);
    EXPECT_EQ(surface.Color(15, 24), f->barBackgroundColor);
    EXPECT_EQ(surface.Color(15, 25), f->menuBorderColor);
    EXPECT_EQ(surface.Color(2, 12), f->menuBorderColor);
    EXPECT_EQ(surface.Color(15, 26), kBack);
}

// The shadow under the button needs both menu shadows in the tool-bar services and a left-to-right
// menu. The border is checked in each case as well, to show that leaving out the shadow does not
// stop the rest of the drawing.
TEST_F(FlatElements, DroppedDownButtonCastsTheMenuShadowOnlyWhereAsked)
{
    struct Case
    {
        BOOL shadows, rightToLeft, shaded;
    };
    const Case cases[] = {{TRUE, FALSE, TRUE}, {FALSE, FALSE, FALSE}, {TRUE, TRUE, FALSE}};
    for (const Case& c : cases) {
        toolbars.shadows = c.shadows;
        TestSurface surface(40, 40, kWhite);
        FlatMenu menu;
        menu.look.hwnd = reinterpret_cast<HWND>(1);
        // The menu opens to the right, so the button grows sideways and its bottom stays at 20.
        // Row 21 is then outside the button, and on a white surface any change there comes from
        // the shadow.
        menu.look.direction = 3;
        menu.look.windowRect = CRect(0, 0, 100, 100);
        menu.look.visibleOrFramed = TRUE;
        menu.look.rightToLeft = c.rightToLeft;
        FlatMenuButton button;
        button.look.droppedDown = TRUE;
        button.menu = &menu;
        Flat()->DrawButtonBorder(&surface.Dc(), reinterpret_cast<CLxToolbarButton*>(&button), CRect(2, 2, 20, 20),
                                 ButtonsIsHighlighted);
        EXPECT_EQ(surface.Color(12, 21) != kWhite, c.shaded) << c.shadows << c.rightToLeft; // below the button
        EXPECT_EQ(surface.Color(12, 2), Flat()->menuBorderColor) << c.shadows << c.rightToLeft;
    }
    toolbars.shadows = FALSE;
}

// In customise mode the highlight fill is held back although the button is passed as highlighted.
// A locked button or an active Alt drag brings it back, and either one is enough.
TEST_F(FlatElements, CustomisationFillsOnlyLockedButtonsUnlessAltDragging)
{
    struct Case
    {
        BOOL locked, altDrag;
        COLORREF inside;
    };
    const Case cases[] = {{FALSE, FALSE, kBack}, {TRUE, FALSE, Flat()->highlightFillColor},
                          {FALSE, TRUE, Flat()->highlightFillColor}};
    toolbars.customize = TRUE;
    for (const Case& c : cases) {
        toolbars.altDrag = c.altDrag;
        TestSurface surface(30, 24, kBack);
        TestToolbarButton button;
        button.look.locked = c.locked;
        Flat()->FillButtonBackground(&surface.Dc(), As<CLxToolbarButton>(button), CRect(2, 2, 28, 22),
                                     ButtonsIsHighlighted);
        EXPECT_EQ(surface.Color(15, 12), c.inside) << c.locked << c.altDrag;
    }
    toolbars.customize = FALSE;
    toolbars.altDrag = FALSE;
}

// A gripper on a menu bar stands on the bar face and one on a tool bar on the look's bar
// background, so the colour between the stripes depends on the bar class.
TEST_F(FlatElements, GripperStripesAlternateOnTheBarBackground)
{
    struct Case
    {
        LxBarClass barClass;
        COLORREF back;
    };
    const Case cases[] = {{LxBarClassToolBar, Flat()->barBackgroundColor}, {LxBarClassMenuBar, Palette::barFace}};
    for (const Case& c : cases) {
        TestSurface surface(20, 30, kBack);
        TestBar bar;
        bar.look.barClass = c.barClass;
        Flat()->DrawBarGripper(&surface.Dc(), CRect(0, 0, 20, 30), TRUE, As<CLxBaseControlBar>(bar));
        // Two neighbouring rows must show one stripe and one background colour. Either order
        // passes, so the test does not depend on the row where the pattern starts.
        const COLORREF a = surface.Color(10, 10);
        const COLORREF b = surface.Color(10, 11);
        EXPECT_TRUE((a == Flat()->gripperColor && b == c.back) || (b == Flat()->gripperColor && a == c.back))
            << c.barClass;
        EXPECT_EQ(surface.Color(10, 3), kBack) << c.barClass;  // 5 pixels short at the top
        EXPECT_EQ(surface.Color(7, 15), kBack) << c.barClass;  // three pixels wide through the centre
    }
}

TEST_F(FlatElements, SeparatorsAreSingleLinesAndMenuSeparatorsSkipTheImageColumn)
{
    CLxVisualManagerXP* f = Flat();
    {
        TestSurface surface(20, 20, kBack);
        // No bar is needed for this separator. The line runs down the middle of a rectangle 8
        // pixels wide, at x = 4, and stops short of the last row.
        f->DrawSeparator(&surface.Dc(), nullptr, CRect(0, 0, 8, 20), TRUE);
        EXPECT_EQ(surface.Color(4, 5), f->separatorColor);
        EXPECT_EQ(surface.Color(3, 5), kBack);
        EXPECT_EQ(surface.Color(4, 19), kBack);
    }
    // After the toolbars' 16-pixel menu image column and its 3-pixel margin.
    const int start = 16 + 3 + 1;
    struct Case
    {
        COLORREF own;
        COLORREF line;
    };
    // A menu separator colour of -1 means that none is set and the general separator colour is
    // used; any other value replaces it.
    const Case cases[] = {{(COLORREF)-1, f->separatorColor}, {RGB(9, 99, 9), RGB(9, 99, 9)}};
    for (const Case& c : cases) {
        TestSurface surface(200, 10, kBack);
        TestBar bar;
        // The bar class is what makes this a menu separator, with the image column skipped and the
        // line ended by clientRight. The line covers x from 20 to 194.
        bar.look.barClass = LxBarClassPopupMenuBar;
        bar.look.gutterWidth = 20;
        bar.look.clientRight = 200;
        f->menuSeparatorColor = c.own;
        f->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 200, 10), FALSE);
        EXPECT_EQ(surface.Color(start - 1, 5), kBack);
        EXPECT_EQ(surface.Color(start, 5), c.line);
        EXPECT_EQ(surface.Color(194, 5), c.line);
        EXPECT_EQ(surface.Color(195, 5), kBack); // ends 5 pixels before the client edge
    }
    // Puts back the value that stands for no separate menu colour, so the look leaves the test
    // without an override.
    f->menuSeparatorColor = (COLORREF)-1;
}

// The menu's image column is as wide as the toolbars' menu images (not the look's menu glyphs): the separators
// start after it, the text area and the rarely-used items paint it, and the tear-off stripe is twice as wide.
TEST_F(FlatElements, MenuImageColumnIsAsWideAsTheToolbarsMenuImages)
{
    CLxVisualManagerXP* f = Flat();
    // The offsets below are built on a margin of 3, so the test stops here if the look reports
    // another one instead of failing at every pixel.
    ASSERT_EQ(3, f->GetMenuImageMargin());
    for (const int image : {16, 24}) {
        SCOPED_TRACE(image);
        toolbars.menuImage = CSize(image, image);
        // Gives 19 for the 16-pixel images and 27 for the 24-pixel ones. Two sizes are tried so
        // that a fixed width could not pass both.
        const int column = image + 3;
        {
            TestSurface surface(200, 10, kBack);
            TestBar bar;
            bar.look.barClass = LxBarClassPopupMenuBar;
            // Deliberately not equal to the column: for 16-pixel images the gutter is 38 while the
            // line must start at x = 20. The start thus follows the image size and not the gutter
            // width.
            bar.look.gutterWidth = 2 * column;
            bar.look.clientRight = 200;
            f->DrawSeparator(&surface.Dc(), As<CLxBaseControlBar>(bar), CRect(0, 0, 200, 10), FALSE);
            EXPECT_EQ(kBack, surface.Color(column, 5));
            EXPECT_EQ(f->separatorColor, surface.Color(column + 1, 5));
        }
        {
            TestSurface surface(100, 10, kBack);
            f->FillButtonTextArea(&surface.Dc(), CRect(10, 0, 100, 10), FALSE);
            // The area starts at x = 10, so with 16-pixel images the last pixel in the bar colour
            // is x = 30 and the menu background starts at 31. With 24-pixel images the change
            // comes between 38 and 39.
            EXPECT_EQ(f->barBackgroundColor, surface.Color(10 + column + 1, 5));
            EXPECT_EQ(f->menuBackgroundColor, surface.Color(10 + column + 2, 5));
        }
        {
            TestSurface surface(100, 10, kBack);
            f->DrawRarelyUsedMenuItemsBackground(&surface.Dc(), CRect(10, 0, 100, 10));
            // One past the painted area: 9 + 19 + 5 = 33 for 16-pixel images and 41 for 24-pixel
            // ones. The -1 is there because the fill also begins one pixel left of the rectangle,
            // at x = 9.
            const int right = 10 - 1 + column + 3 + 2;
            EXPECT_EQ(f->menuRarelyUsedColor, surface.Color(9, 5));
            EXPECT_EQ(f->menuRarelyUsedColor, surface.Color(right - 1, 5));
            EXPECT_EQ(kBack, surface.Color(right, 5));
        }
        {
            // The stripe is centred in the bar shrunk by one pixel, (1, 1, 119, 11): from 60 - image to 60 + image.
            TestSurface surface(120, 12, kBack);
            f->DrawPopupMenuTearOffBar(&surface.Dc(), CRect(0, 0, 120, 12), FALSE);
            int first = -1;
            int last = -1;
            for (int x = 0; x < 120; x++) {
                // Looks for the stripe colour in any row of a column, so the first and last
                // columns are found whatever rows the stripe covers. For 16-pixel images they are
                // 44 and 75, a width of 32. If the colour is missing both stay -1 and the checks
                // fail.
                if (surface.CountColor(CRect(x, 0, x + 1, 12), Palette::barShadow) > 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
            EXPECT_EQ(60 - image, first);
            EXPECT_EQ(60 + image - 1, last);
        }
    }
}

// A docking bar's gripper caption is drawn on the bar's face, whatever background colour the DC had before.
TEST_F(FlatElements, DockingBarGripperCaptionStandsOnTheBarFace)
{
    // The bar record gets the handle of a real window here, with a title, because this gripper
    // draws a caption.
    HWND window = ::CreateWindowExW(0, L"STATIC", L"Pane", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    // Destroys the window on every way out of the test. It is created after the null check, so it
    // only ever holds a valid handle.
    struct Owner {
        HWND hwnd;
        ~Owner() { ::DestroyWindow(hwnd); }
    } owner{window};
    TestSurface surface(120, 24, kBack);
    // A background colour that occurs nowhere else in the test: if the caption took over the DC's
    // colour instead of setting its own, red pixels would appear behind the text.
    surface.Dc().SetBkColor(RGB(200, 10, 10));
    TestBar bar;
    bar.look.barClass = LxBarClassDockingControlBar;
    bar.look.hwnd = window;
    Flat()->DrawBarGripper(&surface.Dc(), CRect(0, 0, 120, 24), FALSE, As<CLxBaseControlBar>(bar));
    // The caption's leading space: an opaque cell in the bar face at the left edge.
    EXPECT_EQ(Palette::barFace, surface.Color(1, 12));
    EXPECT_EQ(0, surface.CountColor(CRect(0, 0, 120, 24), RGB(200, 10, 10)));
    // The colour that the DC had before must also be restored, so the drawing call leaves no trace
    // for whatever is painted next.
    EXPECT_EQ(RGB(200, 10, 10), surface.Dc().GetBkColor());
}

TEST_F(FlatElements, MenuButtonArrowLineContrastsWithTheHighlight)
{
    TestSurface surface(40, 20, kBack);
    Flat()->DrawMenuButtonArrow(&surface.Dc(), CRect(0, 0, 40, 20), FALSE);
    // The dividing line stands one pixel to the left of the area as wide as a menu glyph at the
    // button's right edge, so its position follows the glyph size.
    const int x = 40 - MenuGlyphImages::GetImageSize().cx - 1;
    EXPECT_EQ(surface.Color(x, 10), RGB(0, 0, 0)); // the palette's highlight fill is light
    // The line does not reach the top of the button, so row 1 keeps the background.
    EXPECT_EQ(surface.Color(x, 1), kBack);
}

// ---- Captions, frames, tabs and panes ----

TEST_F(FlatElements, CaptionButtonStates)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        BOOL pushed, hot, disabled;
        COLORREF fill, frame;
    };
    // Pushed wins over hot, and disabled wins over both: the third button is pushed and hot, yet
    // gets neither fill nor frame.
    const Case cases[] = {{TRUE, TRUE, FALSE, f->pressedFillColor, Palette::barDarkShadow},
                          {FALSE, TRUE, FALSE, f->highlightFillColor, Palette::barDarkShadow},
                          {TRUE, TRUE, TRUE, kBack, kBack},
                          {FALSE, FALSE, FALSE, kBack, kBack}};
    for (const Case& c : cases) {
        TestSurface surface(16, 16, kBack);
        TestCaptionButton button;
        button.look.rect = CRect(0, 0, 16, 16);
        button.look.pushed = c.pushed;
        button.look.hot = c.hot;
        // No glyph is asked for, so the centre pixel shows the plain fill.
        button.look.glyph = -1;
        f->DrawCaptionButton(&surface.Dc(), As<CLxCaptionButton>(button), TRUE, FALSE, FALSE, c.disabled);
        EXPECT_EQ(surface.Color(8, 8), c.fill) << c.pushed << c.hot << c.disabled;
        EXPECT_EQ(surface.Color(0, 8), c.frame) << c.pushed << c.hot << c.disabled;
    }
}

TEST_F(FlatElements, StatusPaneAndDockingScrollButtonFrames)
{
    CLxVisualManagerXP* f = Flat();
    {
        TestSurface surface(20, 20, kBack);
        f->DrawStatusBarPaneBorder(&surface.Dc(), nullptr, CRect(0, 0, 20, 20), 0, 0);
        // Drawn inside the first pane on purpose: with the no-borders style nothing may appear, so
        // the pixel at (5, 10), where its left border would be, keeps the background.
        f->DrawStatusBarPaneBorder(&surface.Dc(), nullptr, CRect(5, 5, 15, 15), 0, kSbpsNoBorders);
        EXPECT_EQ(surface.Color(0, 10), f->paneBorderColor);
        EXPECT_EQ(surface.Color(19, 10), f->paneBorderColor);
        EXPECT_EQ(surface.Color(5, 10), kBack);
    }
    struct Case
    {
        BOOL hot;
        COLORREF fill, frame;
    };
    const Case cases[] = {{FALSE, f->scrollButtonFaceColor, f->scrollButtonBorderColor},
                          {TRUE, f->highlightFillColor, f->highlightBorderColor}};
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        // A caption button record passed as a scroll button.
        // FlatDocking::CaptionButtonOfScrollButton keeps the address, so the same rectangle and
        // hot state are found.
        TestCaptionButton button;
        button.look.rect = CRect(0, 0, 20, 20);
        button.look.hot = c.hot;
        button.look.glyph = -1;
        f->DrawDockingBarScrollButton(&surface.Dc(), reinterpret_cast<CLxDockingBarScrollButton*>(&button));
        EXPECT_EQ(surface.Color(2, 2), c.fill) << c.hot;
        EXPECT_EQ(surface.Color(0, 10), c.frame) << c.hot;
    }
}

TEST_F(FlatElements, CaptionBarButtonsOfAMessageBar)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        BOOL highlighted, disabled, close;
        int frameX; // the highlighted item is one pixel narrower at each side
        COLORREF fill, frame, text;
    };
    // Besides painting, the call returns the text colour. The close button is left bare when idle,
    // whereas another idle button gets a fill and frame. A disabled button is not painted even
    // when highlighted, and -1 says that the look names no text colour.
    const Case cases[] = {{TRUE, FALSE, FALSE, 1, f->highlightFillColor, f->highlightBorderColor, RGB(0, 0, 0)},
                          {FALSE, FALSE, FALSE, 0, f->menuBackgroundColor, f->highlightBorderColor, Palette::barText},
                          {FALSE, FALSE, TRUE, 0, kBack, kBack, Palette::barText},
                          {TRUE, TRUE, FALSE, 0, kBack, kBack, (COLORREF)-1}};
    for (const Case& c : cases) {
        TestSurface surface(30, 20, kBack);
        TestBar bar;
        // The expected fills and frames are those of a caption bar in message-bar mode, so the
        // flag has to be set before the call.
        bar.look.messageBarMode = TRUE;
        const COLORREF text = f->FillCaptionBarButton(&surface.Dc(), reinterpret_cast<CLxCaptionBar*>(&bar),
                                                      CRect(0, 0, 30, 20), FALSE, c.highlighted, c.disabled, FALSE,
                                                      c.close);
        EXPECT_EQ(surface.Color(15, 10), c.fill) << c.highlighted << c.disabled << c.close;
        EXPECT_EQ(surface.Color(c.frameX, 10), c.frame) << c.highlighted << c.disabled << c.close;
        EXPECT_EQ(text, c.text) << c.highlighted << c.disabled << c.close;
    }
}

// Along the left side the outer band has the caption colour and the inner one the light bar
// colour. At (2, 2) the caption colour shows instead, so the inner band does not run into the
// corner. The inside of the frame is left alone.
TEST_F(FlatElements, TasksPaneMiniFrameHasTheTwoBandBorder)
{
    TestSurface surface(40, 30, kBack);
    TestMiniFrame frame;
    frame.look.tasksPane = TRUE;
    Flat()->DrawMiniFrameBorder(&surface.Dc(), As<CLxMiniFrameWnd>(frame), CRect(0, 0, 40, 30), CRect(4, 4, 4, 4));
    EXPECT_EQ(surface.Color(0, 15), Flat()->floatingCaptionColor);
    EXPECT_EQ(surface.Color(2, 15), Palette::barLight);
    EXPECT_EQ(surface.Color(2, 2), Flat()->floatingCaptionColor);
    EXPECT_EQ(surface.Color(20, 15), kBack);
}

TEST_F(FlatElements, TabsShowSeparatorsAndOnlyTheActiveTabIsFilled)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        const char* name;
        int tab, activeTab;
        int afterLast;
        COLORREF inside, right, top;
    };
    // The tab ends at x = 50, where its separator is drawn. Tab 0 has none when tab 1 is active,
    // as the active tab brings its own edge. Tab 3 is the last of four, so separatorAfterLastTab
    // decides. The active tab is filled and has a highlight line on top and a text-coloured right
    // edge.
    const Case cases[] = {
        {"inactive", 1, 0, 1, kBack, Palette::barShadow, kBack},
        {"before the active one", 0, 1, 1, kBack, kBack, kBack},
        {"last without switch", 3, 0, 0, kBack, kBack, kBack},
        {"last with switch", 3, 0, 1, kBack, Palette::barShadow, kBack},
        {"active", 1, 1, 1, Palette::barFace, Palette::barText, Palette::barHighlight},
    };
    for (const Case& c : cases) {
        TestSurface surface(60, 24, kBack);
        FlatTabWnd tabWnd;
        tabWnd.look.location = kTabLocationTop;
        // Tells the look that index 3 is the last tab, on which the two cases about the last
        // separator depend.
        tabWnd.look.visibleTabs = 4;
        tabWnd.look.activeTab = c.activeTab;
        f->separatorAfterLastTab = c.afterLast;
        f->DrawTab(&surface.Dc(), CRect(10, 0, 50, 20), c.tab, c.tab == c.activeTab,
                   reinterpret_cast<CLxBaseTabWnd*>(&tabWnd));
        EXPECT_EQ(surface.Color(30, 10), c.inside) << c.name;
        EXPECT_EQ(surface.Color(50, 10), c.right) << c.name;
        EXPECT_EQ(surface.Color(30, 0), c.top) << c.name;
    }
    // The switch belongs to the look and not to the tab record, so it is set back once the cases
    // are done.
    f->separatorAfterLastTab = 1;
}

TEST_F(FlatElements, ActiveTabTakesTheTabWindowsOwnColours)
{
    struct Case
    {
        BOOL dialog;
        COLORREF face, separator;
    };
    // The dialogColors flag of the tab window swaps the bar colours for the button colours, both
    // for the active tab's face and for the separators of its inactive neighbours.
    const Case cases[] = {{FALSE, Palette::barFace, Palette::barShadow}, {TRUE, Palette::btnFace, Palette::btnShadow}};
    for (const Case& c : cases) {
        FlatTabWnd tabWnd;
        tabWnd.look.location = kTabLocationTop;
        tabWnd.look.visibleTabs = 4;
        tabWnd.look.activeTab = 1;
        tabWnd.look.dialogColors = c.dialog;
        auto* w = reinterpret_cast<CLxBaseTabWnd*>(&tabWnd);
        TestSurface surface(60, 24, kBack);
        Flat()->DrawTab(&surface.Dc(), CRect(10, 0, 50, 20), 1, TRUE, w);
        // An inactive tab right beside the active one, there only for its separator. It ends at x
        // = 58, which still lies on the surface of width 60.
        Flat()->DrawTab(&surface.Dc(), CRect(50, 0, 58, 20), 2, FALSE, w);
        EXPECT_EQ(surface.Color(30, 10), c.face) << c.dialog;
        EXPECT_EQ(surface.Color(58, 10), c.separator) << c.dialog;
    }
}

TEST_F(FlatElements, TabAreaAndIndicatorColours)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        const char* name;
        BOOL flat, propertySheet, mdi;
        COLORREF area, indicator;
    };
    // The flat style and a property sheet each change only the tab area, while the MDI case
    // changes only the indicator.
    const Case cases[] = {{"plain", FALSE, FALSE, FALSE, f->tabAreaColor, f->pressedFillColor},
                          {"flat", TRUE, FALSE, FALSE, Palette::barFace, f->pressedFillColor},
                          {"property sheet", FALSE, TRUE, FALSE, Palette::btnFace, f->pressedFillColor},
                          {"mdi", FALSE, FALSE, TRUE, f->tabAreaColor, Palette::barShadow}};
    for (const Case& c : cases) {
        FlatTabWnd tabWnd;
        tabWnd.look.flatStyle = c.flat;
        tabWnd.look.propertySheet = c.propertySheet;
        tabWnd.look.inMDIClientArea = c.mdi;
        // Set for every case but the MDI one, so the indicator in barShadow is expected for a
        // window in the MDI client area without this option.
        tabWnd.look.styleOptionA = !c.mdi;
        auto* w = reinterpret_cast<CLxBaseTabWnd*>(&tabWnd);
        TestSurface surface(20, 20, kBack);
        // The upper ten rows take the area and the lower ten the indicator, so the two calls do
        // not paint over each other and one surface serves both checks.
        f->FillTabArea(&surface.Dc(), CRect(0, 0, 20, 10), w);
        f->DrawTabAreaIndicator(&surface.Dc(), w, CRect(0, 10, 20, 20));
        EXPECT_EQ(surface.Color(5, 5), c.area) << c.name;
        EXPECT_EQ(surface.Color(5, 15), c.indicator) << c.name;
    }
}

TEST_F(FlatElements, FlatTabScrollButtonStates)
{
    CLxVisualManagerXP* f = Flat();
    FlatTabWnd tabWnd;
    tabWnd.look.flatStyle = TRUE;
    struct Case
    {
        BOOL pushed, hot;
        COLORREF fill, frame;
    };
    // The idle button has fill and frame in the bar face, so it merges with the area of a flat tab
    // window. Pushed wins over hot, as with caption buttons.
    const Case cases[] = {{TRUE, TRUE, f->pressedFillColor, Palette::barDarkShadow},
                          {FALSE, TRUE, f->highlightFillColor, Palette::barDarkShadow},
                          {FALSE, FALSE, Palette::barFace, Palette::barFace}};
    auto* w = reinterpret_cast<CLxBaseTabWnd*>(&tabWnd);
    for (const Case& c : cases) {
        // The tab window comes from the button, or from the caller when the button names none.
        for (const BOOL passed : {FALSE, TRUE}) {
            TestSurface surface(20, 20, kBack);
            FlatTabButton button;
            // The values go in by position: pushed, hot, tab window. When the caller passes the
            // window, the button holds null, so each round has just one source for the flat style.
            button.look = {c.pushed, c.hot, passed ? nullptr : w};
            auto* b = reinterpret_cast<CLxTabButton*>(&button);
            CRect rect(0, 0, 20, 20);
            f->FillTabScrollButton(&surface.Dc(), rect, b, passed ? w : nullptr);
            f->DrawTabScrollButtonBorder(&surface.Dc(), rect, b, 0, passed ? w : nullptr);
            EXPECT_EQ(surface.Color(10, 10), c.fill) << c.pushed << c.hot << passed;
            EXPECT_EQ(surface.Color(0, 10), c.frame) << c.pushed << c.hot << passed;
        }
    }
}

TEST_F(FlatElements, TasksPaneSeparatorTaskAndHotCollapseCorner)
{
    CLxVisualManagerXP* f = Flat();
    {
        TestSurface surface(40, 20, kBack);
        LxTaskLook task;
        task.rect = CRect(0, 0, 40, 20);
        task.separator = TRUE;
        f->DrawTasksPaneTask(&surface.Dc(), reinterpret_cast<CLxTasksPaneTask*>(&task), nullptr, FALSE, FALSE);
        // The separator is a single line at half the task's height: row 10 of 20 is painted and
        // row 9 above it is not.
        EXPECT_EQ(surface.Color(20, 10), PenColor(g_globalUiData.penBarShadow));
        EXPECT_EQ(surface.Color(20, 9), kBack);
    }
    TestSurface surface(120, 30, kBack);
    LxTasksGroupLook group;
    group.caption = CRect(0, 0, 120, 30);
    group.name = L"G";
    f->DrawTasksPaneGroupCaption(&surface.Dc(), reinterpret_cast<CLxTasksPaneTaskGroup*>(&group), TRUE, FALSE,
                                 TRUE);
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // The mark for the hot collapse corner is as wide as a menu glyph and sits at the right end of
    // the last row. The two checks lie just inside and just outside its left end.
    EXPECT_EQ(surface.Color(120 - glyph.cx + 1, 29), PenColor(g_globalUiData.penHighlight)); // the corner's pen
    EXPECT_EQ(surface.Color(120 - glyph.cx - 1, 29), kBack);
}

TEST_F(FlatElements, ToolBoxGroupShowsItsIconAndAddsTheCaptionOffset)
{
    CLxVisualManagerXP* f = Flat();
    const COLORREF red = RGB(200, 0, 0);
    HBITMAP colour = CreateFilled24BitDib(16, 16, {{RECT{0, 0, 16, 16}, red}});
    // In an icon's mask a cleared bit means opaque, so with all bits cleared the whole 16 by 16
    // square is drawn in red and its edges can be found by colour.
    const WORD clearMask[16] = {};
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, clearMask);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    // CreateIconIndirect copies both bitmaps, so they can be deleted straight away; the icon
    // itself is needed until the loop is over.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    ASSERT_NE(nullptr, icon);
    for (BOOL collapsible : {FALSE, TRUE}) {
        LxTasksGroupLook group;
        group.caption = CRect(0, 0, 100, 40);
        group.toolBoxMode = TRUE;
        group.icon = icon;
        group.iconSize = CSize(16, 16);
        // Pushes the icon down by half of this value, because it is centred in the height that
        // remains: without the offset it would start at row 12, with it at row 14. Being
        // collapsible must not change this.
        group.pane.captionOffsetY = 4;
        TestSurface surface(100, 40, kBack);
        f->DrawTasksPaneGroupCaption(&surface.Dc(), reinterpret_cast<CLxTasksPaneTaskGroup*>(&group), FALSE, FALSE,
                                     collapsible);
        // Drawn 5 pixels from the left, its rows from 4 + (36 - 16) / 2 = 14.
        EXPECT_EQ(red, surface.Color(20, 14)) << collapsible;
        EXPECT_EQ(red, surface.Color(20, 29)) << collapsible;
        // The icon covers x from 5 to 20, so this column is the first one after it.
        EXPECT_NE(red, surface.Color(21, 14)) << collapsible;
    }
    ::DestroyIcon(icon);

    // Without an icon the text of a collapsible tool-box group starts 6 pixels after the expand box plus the
    // pane's horizontal offset.
    LxTasksGroupLook group;
    group.caption = CRect(0, 0, 120, 30);
    group.toolBoxMode = TRUE;
    group.name = L"WWW";
    group.pane.captionOffsetX = 20;
    TestSurface surface(120, 30, kBack);
    f->DrawTasksPaneGroupCaption(&surface.Dc(), reinterpret_cast<CLxTasksPaneTaskGroup*>(&group), FALSE, FALSE, TRUE);
    // The right edge of the expand box, whose size of 9 is scaled with the screen's DPI. Without
    // scaling it is 7 + 9 = 16, which puts the text start at 16 + 6 + 20 = 42.
    const int boxRight = 7 + g_globalUtils.ScaleByDPI(9);
    int textLeft = -1;
    // Scans column by column from the left, starting beyond the expand box so that the box cannot
    // be taken for text. The first pixel in the text colour ends both loops. If none is found
    // textLeft stays -1 and the next check fails.
    for (int x = boxRight + 1; x < 120 && textLeft < 0; ++x)
        for (int y = 0; y < 30 && textLeft < 0; ++y)
            if (surface.Color(x, y) == g_globalUiData.windowColor)
                textLeft = x;
    EXPECT_GE(textLeft, boxRight + 6 + 20);
    // The four pixels of tolerance allow for the blank space that a font leaves before its first
    // letter.
    EXPECT_LT(textLeft, boxRight + 6 + 20 + 4);
}

// ---- Controls, popup windows, planner and grid ----

TEST_F(FlatElements, SpinButtonPressedAndHotParts)
{
    CLxVisualManagerXP* f = Flat();
    TestSurface surface(16, 20, kBack);
    // The two flags together give a pressed upper half and a highlighted lower half of the
    // 20-pixel button. The halves are drawn independently, each in its own colours.
    f->DrawSpinButton(&surface.Dc(), CRect(0, 0, 16, 20), 0x1 | 0x8, FALSE, nullptr);
    EXPECT_EQ(surface.Color(0, 2), f->pressedFillColor);    // part 0 pressed, not framed
    EXPECT_EQ(surface.Color(1, 12), f->highlightFillColor); // part 1 highlighted
    EXPECT_EQ(surface.Color(0, 12), f->highlightBorderColor);
    EXPECT_EQ(surface.Color(15, 19), f->highlightBorderColor);

    TestSurface disabled(16, 20, kBack);
    // A disabled button is not left blank: it gets the button face, with a highlight line along
    // its left edge.
    f->DrawSpinButton(&disabled.Dc(), CRect(0, 0, 16, 20), 0x10, FALSE, nullptr);
    EXPECT_EQ(disabled.Color(1, 1), Palette::btnFace);
    EXPECT_EQ(disabled.Color(0, 1), Palette::barHighlight);
}

TEST_F(FlatElements, ComboDropButtonStates)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        BOOL disabled, pressed, hot;
        COLORREF fill, left, right;
    };
    // A pressed or hot button has a border line only on its left, so its right column shows the
    // fill. The idle one has the bar window colour on both sides. Disabled wins over hot and
    // leaves the plain face right to the edges.
    const Case cases[] = {{FALSE, TRUE, FALSE, f->pressedFillColor, f->highlightBorderColor, f->pressedFillColor},
                          {FALSE, FALSE, TRUE, f->highlightFillColor, f->highlightBorderColor, f->highlightFillColor},
                          {FALSE, FALSE, FALSE, Palette::barFace, g_globalUiData.barWindowColor,
                           g_globalUiData.barWindowColor},
                          {TRUE, FALSE, TRUE, Palette::barFace, Palette::barFace, Palette::barFace}};
    for (const Case& c : cases) {
        TestSurface surface(16, 20, kBack);
        f->DrawComboDropButtonFace(&surface.Dc(), CRect(0, 0, 16, 20), c.disabled, c.pressed, c.hot, nullptr);
        EXPECT_EQ(surface.Color(2, 2), c.fill) << c.disabled << c.pressed << c.hot;
        EXPECT_EQ(surface.Color(0, 10), c.left) << c.disabled << c.pressed << c.hot;
        EXPECT_EQ(surface.Color(15, 10), c.right) << c.disabled << c.pressed << c.hot;
    }
}

TEST_F(FlatElements, ProgressBarOfTheLookIsDarkShadow)
{
    struct Case
    {
        BOOL vmStyle;
        COLORREF own, fill;
    };
    // A bar colour of -1 means that the control sets none, so the look uses its dark shadow; a
    // colour of its own is used as given. Without the visual manager style the system highlight
    // colour is expected instead.
    const Case cases[] = {{TRUE, (COLORREF)-1, Palette::barDarkShadow},
                          {TRUE, RGB(0, 128, 0), RGB(0, 128, 0)},
                          {FALSE, (COLORREF)-1, ::GetSysColor(COLOR_HIGHLIGHT)}};
    for (const Case& c : cases) {
        TestSurface surface(20, 10, kBack);
        FlatProgress progress;
        progress.look.visualManagerStyle = c.vmStyle;
        progress.look.barColor = c.own;
        Flat()->FillProgressBar(&surface.Dc(), reinterpret_cast<CLxProgressCtrl*>(&progress), CRect(0, 0, 20, 10),
                                0);
        EXPECT_EQ(surface.Color(10, 5), c.fill) << c.vmStyle << c.own;
    }
}

TEST_F(FlatElements, PopupWindowBorderAndButtons)
{
    CLxVisualManagerXP* f = Flat();
    {
        // The border is two pixels thick, an outer line in the border colour and an inner one in
        // the menu background. Column 2 is already content and must not be painted.
        TestSurface surface(20, 20, kBack);
        f->DrawPopupWindowBorder(&surface.Dc(), CRect(0, 0, 20, 20));
        EXPECT_EQ(surface.Color(0, 10), f->menuBorderColor);
        EXPECT_EQ(surface.Color(1, 10), f->menuBackgroundColor);
        EXPECT_EQ(surface.Color(2, 10), kBack);
    }
    struct Case
    {
        BOOL pushed, hot;
        COLORREF fill, frame;
    };
    const Case cases[] = {{TRUE, TRUE, f->pressedFillColor, f->highlightBorderColor},
                          {FALSE, TRUE, f->highlightFillColor, f->highlightBorderColor},
                          {FALSE, FALSE, kBack, kBack}};
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        TestButton button;
        button.pushed = c.pushed;
        button.hot = c.hot;
        auto* b = reinterpret_cast<CLxPopupWndButton*>(&button);
        // Fill and border are separate calls that read the same button record. For an idle button
        // neither of them may paint anything.
        f->FillPopupWindowButton(&surface.Dc(), CRect(0, 0, 20, 20), b);
        f->DrawPopupWindowButtonBorder(&surface.Dc(), CRect(0, 0, 20, 20), b);
        EXPECT_EQ(surface.Color(10, 10), c.fill) << c.pushed << c.hot;
        EXPECT_EQ(surface.Color(0, 10), c.frame) << c.pushed << c.hot;
    }
}

TEST_F(FlatElements, PlannerTodayCaptionAndCurrentTime)
{
    CLxVisualManagerXP* f = Flat();
    TestSurface surface(40, 20, kBack);
    LxPlannerViewLook view;
    auto* v = reinterpret_cast<CLxPlannerView*>(&view);
    // Only the first flag after the rectangle is set, the one for today's caption. The call paints
    // the highlight and returns the text colour to be used on it.
    EXPECT_EQ(f->DrawPlannerCaption(&surface.Dc(), v, CRect(0, 0, 40, 20), TRUE, FALSE, FALSE, FALSE, FALSE),
              Palette::btnText);
    EXPECT_EQ(surface.Color(20, 5), f->highlightFillColor);
    // The bottom row carries a line in the border colour, while column 0 is left out of the fill.
    EXPECT_EQ(surface.Color(20, 19), f->highlightBorderColor);
    EXPECT_EQ(surface.Color(0, 5), kBack);

    struct Case
    {
        BOOL schedule;
        int x, y;
    };
    // The current-time line lies just outside the rectangle (0, 0, 19, 9): in the schedule view at
    // x = 19 on its right, otherwise at y = 9 below it. The surface is larger than the rectangle
    // so that this line can be seen.
    const Case cases[] = {{TRUE, 19, 5}, {FALSE, 5, 9}};
    for (const Case& c : cases) {
        TestSurface bar(30, 20, kBack);
        // The cast pointer v refers to this same structure, so changing the field is enough to
        // switch the view for the next call.
        view.scheduleView = c.schedule;
        f->DrawPlannerTimeBarCurrent(&bar.Dc(), v, CRect(0, 0, 19, 9));
        EXPECT_EQ(bar.Color(2, 2), f->highlightFillColor) << c.schedule;
        EXPECT_EQ(bar.Color(c.x, c.y), f->separatorColor) << c.schedule;
    }
}

TEST_F(FlatElements, GridColoursAndSelectAllTriangle)
{
    CLxVisualManagerXP* f = Flat();
    DIRU_GRID_COLOR_DATA colors;
    // An arbitrary value set beforehand. GetGridColors fills in only some of the fields, and the
    // check at the end shows that it keeps the caller's value in this one.
    colors.horzLine = RGB(1, 2, 3);
    EXPECT_TRUE(f->GetGridColors(nullptr, colors));
    EXPECT_EQ(colors.evenColors.fill, f->barBackgroundColor);
    EXPECT_EQ(colors.oddColors.fill, f->menuBackgroundColor);
    EXPECT_EQ(colors.oddColors.text, Palette::barText);
    EXPECT_EQ(colors.selColors.fill, f->highlightFillColor);
    EXPECT_EQ(colors.selColors.border, f->highlightBorderColor);
    EXPECT_EQ(colors.horzLine, RGB(1, 2, 3)); // the rest stays as it was

    struct Case
    {
        BOOL active;
        COLORREF fill;
    };
    const Case cases[] = {{TRUE, f->pressedFillColor}, {FALSE, Palette::barShadow}};
    for (const Case& c : cases) {
        TestSurface surface(20, 20, kBack);
        f->DrawGridSelectAllTriangle(nullptr, &surface.Dc(), CRect(0, 0, 20, 20), 20, c.active);
        // The triangle sits in the lower right corner, so (17, 17) is inside it and (2, 2) in the
        // opposite corner stays clear. Only its colour depends on the active state.
        EXPECT_EQ(surface.Color(17, 17), c.fill) << c.active;
        EXPECT_EQ(surface.Color(2, 2), kBack) << c.active;
    }
}

// ---- Ribbon ----

TEST_F(FlatElements, SplitRibbonButtonFillsItsPartsDifferently)
{
    CLxVisualManagerXP* f = Flat();
    FlatRibbonElement button;
    button.look.rect = CRect(0, 0, 40, 20);
    button.look.commandRect = CRect(0, 0, 28, 20);
    button.look.menuRect = CRect(28, 0, 40, 20);
    button.look.highlighted = TRUE;
    button.look.focused = TRUE;
    button.look.menuAreaHighlighted = TRUE; // the mouse is over the menu part
    auto* e = reinterpret_cast<CLxBaseRibbonElement*>(&button);
    TestSurface surface(40, 20, kBack);
    f->FillRibbonButton(&surface.Dc(), e);
    f->DrawRibbonButtonBorder(&surface.Dc(), e);
    EXPECT_EQ(surface.Color(34, 10), f->pressedFillColor);
    const COLORREF command = surface.Color(14, 10);
    // The exact colour of the command part is not fixed here, only that it is painted and can be
    // told from the menu part.
    EXPECT_NE(command, f->pressedFillColor);
    EXPECT_NE(command, kBack);
    EXPECT_EQ(surface.Color(28, 10), f->highlightBorderColor); // the dividing line
    EXPECT_EQ(surface.Color(0, 10), f->highlightBorderColor);

    // The same states without a menu rectangle: the button is not split, so the pressed fill
    // covers its whole width, including the place where the menu part was before.
    FlatRibbonElement plain;
    plain.look.rect = CRect(0, 0, 40, 20);
    plain.look.highlighted = TRUE;
    plain.look.focused = TRUE;
    TestSurface whole(40, 20, kBack);
    f->FillRibbonButton(&whole.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&plain));
    EXPECT_EQ(whole.Color(14, 10), f->pressedFillColor);
    EXPECT_EQ(whole.Color(34, 10), f->pressedFillColor);
}

TEST_F(FlatElements, CheckedIdleRibbonButtonFillsOnlyItsCommandPart)
{
    CLxVisualManagerXP* f = Flat();
    FlatRibbonElement button;
    button.look.rect = CRect(0, 0, 40, 20);
    // Limits the fill: a checked button that is not highlighted is filled from x = 0 to 27,
    // although its full rectangle reaches 40.
    button.look.commandRect = CRect(0, 0, 28, 20);
    button.look.checked = TRUE;
    TestSurface surface(40, 20, kBack);
    f->FillRibbonButton(&surface.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&button));
    EXPECT_EQ(surface.Color(14, 10), f->checkedFillColor);
    EXPECT_EQ(surface.Color(34, 10), kBack);
}

TEST_F(FlatElements, RibbonScrollPanelAndStatusPane)
{
    CLxVisualManagerXP* f = Flat();
    {
        FlatRibbonElement scroll;
        // One row higher than the part that gets painted, so that the untouched last row 20 can be
        // checked.
        scroll.look.rect = CRect(0, 0, 20, 21);
        scroll.look.highlighted = TRUE;
        TestSurface surface(20, 21, kBack);
        f->DrawRibbonCategoryScroll(&surface.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&scroll));
        EXPECT_EQ(surface.Color(2, 2), f->highlightFillColor);
        EXPECT_EQ(surface.Color(0, 10), f->highlightBorderColor);
        EXPECT_EQ(surface.Color(10, 20), kBack);
    }
    {
        FlatRibbonPanel panel;
        panel.look.collapsedButtonPressed = TRUE;
        TestSurface surface(30, 30, kBack);
        // The rectangle starts at (1, 1) because the pressed panel's edge is drawn one pixel
        // outside it on the left: the shadow appears at x = 0 and the highlight at the last
        // column, 29. The returned black is the text colour for the panel.
        EXPECT_EQ(f->DrawRibbonPanel(&surface.Dc(), reinterpret_cast<CLxRibbonPanel*>(&panel), CRect(1, 1, 30, 30),
                                     CRect()),
                  RGB(0, 0, 0));
        EXPECT_EQ(surface.Color(15, 15), f->highlightFillColor);
        EXPECT_EQ(surface.Color(29, 15), Palette::barHighlight);
        EXPECT_EQ(surface.Color(0, 15), Palette::barShadow);
    }
    {
        FlatRibbonElement pane;
        pane.look.rect = CRect(0, 0, 20, 20);
        pane.look.highlighted = TRUE;
        pane.look.focused = TRUE;
        TestSurface surface(20, 20, kBack);
        // The pane is painted one pixel in from its left edge, so its border is at x = 1 and x = 0
        // keeps the background. The result -1 means that the look gives no text colour of its own.
        EXPECT_EQ(f->DrawRibbonStatusBarPane(&surface.Dc(), nullptr, reinterpret_cast<CLxBaseRibbonElement*>(&pane)),
                  (COLORREF)-1);
        EXPECT_EQ(surface.Color(10, 10), f->pressedFillColor);
        EXPECT_EQ(surface.Color(1, 10), f->highlightBorderColor);
        EXPECT_EQ(surface.Color(0, 10), kBack);
    }
}

TEST_F(FlatElements, RibbonMenuItemHighlightsTheHoveredPart)
{
    CLxVisualManagerXP* f = Flat();
    struct Case
    {
        BOOL overCommand, overMenu;
        COLORREF command, menu;
    };
    // The mouse over the command part lights up the whole item, menu part included, but over the
    // menu part it lights up only that one, from x = 28 on.
    const Case cases[] = {{TRUE, FALSE, f->highlightFillColor, f->highlightFillColor},
                          {FALSE, TRUE, kBack, f->highlightFillColor},
                          {FALSE, FALSE, kBack, kBack}};
    for (const Case& c : cases) {
        FlatRibbonElement item;
        item.look.rect = CRect(0, 0, 40, 20);
        item.look.menuRect = CRect(28, 0, 40, 20);
        item.look.commandAreaHighlighted = c.overCommand;
        item.look.menuAreaHighlighted = c.overMenu;
        TestSurface surface(40, 20, kBack);
        // Starts as FALSE so that the call itself has to set it. It must be TRUE even for the item
        // without a highlight, where nothing is painted.
        BOOL handled = FALSE;
        f->FillRibbonMenuItem(&surface.Dc(), reinterpret_cast<CLxBaseRibbonElement*>(&item), handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(surface.Color(14, 10), c.command) << c.overCommand << c.overMenu;
        EXPECT_EQ(surface.Color(34, 10), c.menu) << c.overCommand << c.overMenu;
    }
}
