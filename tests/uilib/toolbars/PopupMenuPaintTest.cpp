// Popup menu painting on the screen, the opening animation steps and the drop-shadow window.
#include "MenuBarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/toolbars/TearOffIdManager.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"
#include "uilib/visual/VisualManagerXP.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

namespace {

// The plain sum of the channels, from 0 to 765. It is good enough to tell which of two pixels is
// darker, which is how the shadow checks use it.
int Brightness(COLORREF color)
{
    return GetRValue(color) + GetGValue(color) + GetBValue(color);
}

HMENU TwoItemMenu()
{
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_MB_CUT, L"Cu&t");
    ::AppendMenuW(menu, MF_STRING, ID_MB_COPY, L"&Copy");
    return menu;
}

// Restores the class-wide animation setting and the display depth a test changed.
struct AnimationScope
{
    // The values are read at construction, so the scope has to be declared before the test changes
    // either setting. The destructor also runs when an ASSERT leaves the test early.
    AnimationScope() : type(CLxPopupMenu::AnimationType), bits(g_globalUiData.bitsPerPixel) {}
    ~AnimationScope()
    {
        CLxPopupMenu::AnimationType = type;
        g_globalUiData.bitsPerPixel = bits;
    }
    // A copy would write the same old values back a second time, at the end of its own life, and
    // could undo a change made in between.
    AnimationScope(const AnimationScope&) = delete;
    AnimationScope& operator=(const AnimationScope&) = delete;
    int type;
    int bits;
};

// Red clearly outweighs the other channels, and darkening all three alike keeps that ratio.
// Halved, the colour is (110,30,20), which can still be told from the black of an unpainted
// surface.
constexpr COLORREF kUnderMenu = RGB(220, 60, 40);

// A menu on a stand-in screen: before the window shows, its place holds the colour under it; once shown, the
// window's own surface that nothing has painted yet (black), as Wine's desktop reads back.
class StandInScreenMenu : public CLxPopupMenu {
protected:
    void CopyFromScreen(HDC target, CPoint at, const CRect& screenRect) override
    {
        // Visibility is asked at the moment of the copy, so the colour records when the menu took
        // its picture of the screen: black in the result means the copy was made after the window
        // had been shown.
        const HBRUSH brush = ::CreateSolidBrush(IsWindowVisible() ? RGB(0, 0, 0) : kUnderMenu);
        const RECT area = {at.x, at.y, at.x + screenRect.Width(), at.y + screenRect.Height()};
        ::FillRect(target, &area, brush);
        ::DeleteObject(brush);
    }
};

// A menu on a stand-in screen that is red left of the menu window's middle column and blue right of it.
class SplitScreenMenu : public CLxPopupMenu {
protected:
    void CopyFromScreen(HDC target, CPoint at, const CRect& screenRect) override
    {
        CRect window;
        GetWindowRect(window);
        // The middle of the window is turned into a column of the target and kept within the
        // copied width. For a window from 250 to 350, a copy of 250 to 350 at 0 splits at 50; a
        // copy of 320 to 350 would give -20, becomes 0 and is blue throughout.
        const int split = at.x + std::clamp<int>(window.CenterPoint().x - screenRect.left, 0, screenRect.Width());
        const std::pair<RECT, COLORREF> halves[] = {
            {{at.x, at.y, split, at.y + screenRect.Height()}, RGB(255, 0, 0)},
            {{split, at.y, at.x + screenRect.Width(), at.y + screenRect.Height()}, RGB(0, 0, 255)}};
        // When the split falls on an edge of the copy, one half is empty and FillRect paints
        // nothing for it.
        for (const auto& half : halves) {
            const HBRUSH brush = ::CreateSolidBrush(half.second);
            ::FillRect(target, &half.first, brush);
            ::DeleteObject(brush);
        }
    }
};

// A menu-bar title whose drop-down is a StandInScreenMenu. With it the bar can open the menu in
// its usual way, by key or by click, and the test still controls what the menu sees of the screen.
class StandInScreenTitle : public CLxToolbarMenuButton {
public:
    using CLxToolbarMenuButton::CLxToolbarMenuButton;
    CLxPopupMenu* CreatePopupMenu() override { return new StandInScreenMenu; }
};

// Keeps what the last self-drawn shadow was told to leave as it is.
class ShadowRecordingLook : public CLxVisualManagerXP {
    // The manager is named by its runtime class and not handed over as an object, so the class has
    // to be creatable dynamically. For the same reason the records are static: the test has no
    // instance of its own to ask.
    DECLARE_DYNCREATE(ShadowRecordingLook)
public:
    // Records the call and draws no shadow. The other overrides record their rectangle and then
    // let the XP look draw as usual.
    void DrawPopupMenuShadow(CDC*, const CRect&, const CRect& excluded, int, int, int, CBitmap*, CBitmap*,
                             BOOL) override
    {
        lastExcluded = excluded;
        ++drawn;
    }
    void DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect) override
    {
        lastBorder = rect;
        CLxVisualManagerXP::DrawPopupMenuBorder(pDC, menu, rect);
    }
    void DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active) override
    {
        lastTearOff = rect;
        CLxVisualManagerXP::DrawPopupMenuTearOffBar(pDC, rect, active);
    }
    void DrawPopupMenuResizeBar(CDC* pDC, CRect rect, int gripMode) override
    {
        lastGripper = rect;
        CLxVisualManagerXP::DrawPopupMenuResizeBar(pDC, rect, gripMode);
    }
    // Each rectangle holds the last call's value, in the coordinates of the DC the menu drew on.
    // They outlive a menu and a manager, so a test has to clear what it wants to see set anew.
    static CRect lastExcluded;
    static CRect lastBorder;
    static CRect lastTearOff;
    static CRect lastGripper;
    // Tests set this to 0 right before DrawFrame. A 1 afterwards proves that lastExcluded comes
    // from that very call and not from an earlier menu.
    static int drawn;
};
IMPLEMENT_DYNCREATE(ShadowRecordingLook, CLxVisualManagerXP)
CRect ShadowRecordingLook::lastExcluded;
CRect ShadowRecordingLook::lastBorder;
CRect ShadowRecordingLook::lastTearOff;
CRect ShadowRecordingLook::lastGripper;
int ShadowRecordingLook::drawn = 0;

// The window whose paints are counted. Null switches the counting off while the hook stays
// installed.
HWND g_paintWatched = nullptr;
int g_paints = 0;

// A WH_CALLWNDPROC hook sees messages that are sent, such as the WM_PAINT of UpdateWindow. A
// WM_PAINT taken from the queue and dispatched does not pass here, so the count covers immediate
// repaints.
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The hook code is tested first, because lParam may be read as a CWPSTRUCT only for HC_ACTION.
    if (code == HC_ACTION && message->hwnd == g_paintWatched && message->message == WM_PAINT)
        ++g_paints;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// Opened from the keyboard (never animated) or by the mouse (with each animation), the shadow darkens what lay
// under the menu before it showed, not the menu's own surface.
TEST_F(MenuBarTest, PopupMenu_ShadowDarkensWhatLayUnderTheMenuHoweverItOpens)
{
    ASSERT_TRUE(WaitForFrameInput());
    const HMENU resource = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MENUBAR_TEST));
    ASSERT_NE(nullptr, resource);
    // The title works on a sub-menu handle that belongs to the loaded resource menu, which is
    // therefore destroyed only at the end of the test, after the last way of opening.
    auto* title = new StandInScreenTitle(0, ::GetSubMenu(resource, 0), -1, L"&File");
    ASSERT_TRUE(frame.menuBar.RemoveButton(0));
    ASSERT_EQ(0, frame.menuBar.InsertButton(title, 0));
    // The new title needs its access key before Alt+F can find it, and a laid-out rectangle before
    // TitleRect can say where to click.
    frame.menuBar.RebuildAccessKeys();
    frame.menuBar.AdjustLayout();
    struct Way {
        const char* name;
        BOOL keyboard;
        int animation;
    };
    // The animation types as the rows name them: 0 none, 1 unfolding, 2 sliding, 3 fading.
    const Way ways[] = {{"keyboard", TRUE, 3},
                        {"mouse", FALSE, 0},
                        {"mouse, unfolding", FALSE, 1},
                        {"mouse, sliding", FALSE, 2},
                        {"mouse, fading", FALSE, 3}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CLxPopupMenu::AnimationType = way.animation;
        if (way.keyboard)
            ASSERT_TRUE(AltPress('F'));
        else
            ASSERT_TRUE(ClickAt(TitleRect(0).CenterPoint()));
        CLxPopupMenu* menu = ActiveMenu();
        ASSERT_NE(nullptr, menu);
        ASSERT_EQ(title, menu->GetParentButton());
        // The wait is limited to 100 rounds, so an animation that does not finish fails the
        // assertion below instead of hanging the test.
        for (int i = 0; i < 100 && !menu->IsAnimationDone(); ++i)
            PumpMenuMessages(20);
        PumpMenuMessages(60);
        ASSERT_TRUE(menu->IsAnimationDone());
        const CRect window = WindowRect(menu);
        // The copy of the screen has to cover the whole window, shadow strips included, or part of
        // the shadow would have nothing to darken.
        EXPECT_EQ(window, menu->GetScreenUnderRect());
        const int depth = menu->GetShadowDepth();
        ASSERT_GT(depth, 0);
        TestSurface surface(window.Width(), window.Height());
        RenderMenu(surface, menu, window.TopLeft());
        // The darkest row and column of the shadow: the colour under the menu, darker, never near black.
        const CPoint spots[] = {{window.Width() / 2, window.Height() - depth},
                                {window.Width() - depth, window.Height() / 2}};
        // Both spots lie in the first line of a strip, right beside the border: with a height of
        // 104 and a depth of 4 the border ends at row 99 and the spot is in row 100.
        for (const CPoint& spot : spots) {
            const COLORREF shadow = surface.Color(spot.x, spot.y);
            // The three checks leave a band of valid values. A half-darkened (110,30,20) passes;
            // the bare colour fails the upper limit with its red of 220, and the black of the
            // menu's own surface fails the lower one.
            EXPECT_GT(GetRValue(shadow), 100) << spot.x << "," << spot.y;
            EXPECT_LT(GetRValue(shadow), GetRValue(kUnderMenu)) << spot.x << "," << spot.y;
            EXPECT_GT(GetRValue(shadow), 2 * GetGValue(shadow)) << spot.x << "," << spot.y;
        }
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        PumpMenuMessages(40);
    }
    CLxPopupMenu::AnimationType = 0;
    ::DestroyMenu(resource);
}

// The shadow of a drop-down leaves the menu-bar title that opened it as it is; a sub-menu's shadow falls on its
// parent menu, the item that opened it included.
TEST_F(MenuBarTest, PopupMenu_ShadowSparesTheTitleOfADropDownButNotTheItemOfASubMenu)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    // The recording look is made the default before any menu of this test exists, so the menus and
    // their depths are computed with it.
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(ShadowRecordingLook));
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_POPUP, reinterpret_cast<UINT_PTR>(TwoItemMenu()), L"&More");
    ::AppendMenuW(items, MF_STRING, ID_MB_CUT, L"Cu&t");
    auto* title = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(0));
    ASSERT_NE(nullptr, title);
    const CRect titleRect = TitleRect(0);
    auto* menu = new CLxPopupMenu;
    // The parent button is set before CreatePopup, which makes the menu a drop-down of that title
    // from the start.
    menu->SetParentButton(title, 1);
    ASSERT_TRUE(menu->CreatePopup(&frame.menuBar, titleRect.left, titleRect.bottom, items));
    // Without a shadow the look would not be asked to draw one, and the checks on the excluded
    // rectangle would have nothing to work on.
    ASSERT_GT(menu->GetShadowDepth(), 0);
    TestSurface surface(400, 400);
    ShadowRecordingLook::drawn = 0;
    menu->DrawFrame(&surface.Dc());
    ASSERT_EQ(1, ShadowRecordingLook::drawn);
    // The title less its last column and row.
    CRect expected(title->m_rect.left, title->m_rect.top, title->m_rect.right - 1, title->m_rect.bottom - 1);
    // The title's rectangle goes from the bar's coordinates to the menu's. It lies above the menu,
    // so its rows become negative: a title 40 wide and 20 high, with the menu exactly under it,
    // maps to (0,-20)-(39,-1) after losing its last column and row.
    frame.menuBar.MapWindowPoints(menu, expected);
    EXPECT_EQ(expected, ShadowRecordingLook::lastExcluded);
    auto* item = menu->GetMenuItem(0);
    ASSERT_NE(nullptr, item);
    CRect itemRect = item->m_rect;
    menu->GetMenuBar()->ClientToScreen(itemRect);
    // Both values stand for a sub-menu opened from an item, and neither may spare anything from
    // the shadow.
    for (int direction : {3, 4}) {
        auto* sub = new CLxPopupMenu;
        sub->SetParentButton(item, direction);
        ASSERT_TRUE(sub->CreatePopup(menu->GetMenuBar(), itemRect.right, itemRect.top, TwoItemMenu()));
        ASSERT_EQ(menu, sub->GetParentPopupMenu());
        ShadowRecordingLook::drawn = 0;
        sub->DrawFrame(&surface.Dc());
        // One recorded call shows that the empty rectangle below was really passed for this
        // sub-menu; otherwise the title's rectangle from the first menu would still be stored.
        ASSERT_EQ(1, ShadowRecordingLook::drawn);
        EXPECT_TRUE(ShadowRecordingLook::lastExcluded.IsRectEmpty()) << direction;
        sub->CloseMenu();
    }
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(20);
    CLxVisualManager::SetDefaultManager(nullptr);
}

// Opens a real chain of two menus through the menu bar and renders both into one surface, which is
// saved as a picture and then probed pixel by pixel. The positions come from the window
// rectangles, less the surface's origin.
TEST_F(MenuBarTest, PopupMenu_PictureOfAnOpenMenuWithItsSubMenuAndShadows)
{
    ASSERT_TRUE(WaitForFrameInput());
    ASSERT_TRUE(OpenRecentSubMenu());
    CLxPopupMenu* sub = ActiveMenu();
    ASSERT_NE(nullptr, sub);
    CLxPopupMenu* menu = sub->GetParentPopupMenu();
    ASSERT_NE(nullptr, menu);
    PumpMenuMessages(100);
    const CRect menuRect = WindowRect(menu);
    const CRect subRect = WindowRect(sub);
    CRect area;
    area.UnionRect(menuRect, subRect);
    // The margin on the right and at the bottom provides the pixels just outside the windows that
    // the shadow is compared with.
    area.InflateRect(0, 0, 10, 10);
    TestSurface surface(area.Width(), area.Height());
    RenderMenu(surface, menu, area.TopLeft());
    // The sub-menu comes second, so that it covers its parent where they overlap, as on the
    // screen.
    RenderMenu(surface, sub, area.TopLeft());
    EXPECT_TRUE(surface.SavePng("open_menu_with_submenu"));
    const GlobalUiData& g = g_globalUiData;
    const CPoint origin = area.TopLeft();
    // The look's border: its outer light edge at the top-left corner, the inner highlight one pixel in.
    EXPECT_EQ(g.barLightColor, surface.Color(menuRect.left - origin.x, menuRect.top - origin.y));
    EXPECT_EQ(g.barHighlightColor, surface.Color(menuRect.left - origin.x + 1, menuRect.top - origin.y + 1));
    // The item whose sub-menu is open is drawn highlighted.
    CRect recent = menu->GetMenuBar()->GetButton(3)->m_rect;
    menu->GetMenuBar()->ClientToScreen(recent);
    const int gutter = menu->GetMenuBar()->GetGutterWidth();
    EXPECT_EQ(g.highlightColor, surface.Color(recent.left + gutter + 4 - origin.x, recent.top + 1 - origin.y));
    // The sub-menu's first item is highlighted too, its second is not.
    CRect first = sub->GetMenuBar()->GetButton(0)->m_rect;
    sub->GetMenuBar()->ClientToScreen(first);
    EXPECT_EQ(g.highlightColor, surface.Color(first.right - 3 - origin.x, first.top + 1 - origin.y));
    // Shadows: the bottom strip of the menu and the right strip of the sub-menu are darker than what lies
    // beside them.
    const int depth = menu->GetShadowDepth();
    ASSERT_GT(depth, 0);
    // The row lies in the middle of the bottom strip: for a bottom of 300 and a depth of 4 the
    // strip is rows 296 to 299 and the probe is row 297, before the origin is taken off.
    const int shadowY = menuRect.bottom - depth / 2 - 1 - origin.y;
    // Twenty pixels in from the left edge, away from the corner, where the strip need not have its
    // full darkness.
    const int shadowX = menuRect.left + 20 - origin.x;
    const int below = menuRect.bottom + 3 - origin.y;
    EXPECT_LT(Brightness(surface.Color(shadowX, shadowY)), Brightness(surface.Color(shadowX, below)));
    // The same reckoning as for the bottom strip, turned to the right edge of the sub-menu and
    // taken at half its height.
    const int subShadowX = subRect.right - depth / 2 - 1 - origin.x;
    const int subMiddle = subRect.top + subRect.Height() / 2 - origin.y;
    EXPECT_LT(Brightness(surface.Color(subShadowX, subMiddle)),
              Brightness(surface.Color(subRect.right + 3 - origin.x, subMiddle)));
    // The sub-menu marker of the open item stands out of its highlight at the right end of the item.
    int markerPixels = 0;
    // Looks at the last 16 columns of the item except the very last one and counts what is not
    // highlight. The coordinates are screen coordinates until the origin is subtracted in the
    // lookup.
    for (int y = recent.top; y < recent.bottom; ++y) {
        for (int x = recent.right - 16; x < recent.right - 1; ++x) {
            if (surface.Color(x - origin.x, y - origin.y) != g.highlightColor)
                ++markerPixels;
        }
    }
    EXPECT_GT(markerPixels, 3);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
}

// The value 999 stands for following the system. Then menuAnimation decides first: at 0 the type
// is 0 whatever menuFade says; at 1 the type is 3 with fading and 2 without it.
TEST(PopupMenuAnimation, TheSystemSettingDecidesWhenTheTypeFollowsIt)
{
    AnimationScope scope;
    GlobalUiData& g = g_globalUiData;
    // AnimationScope does not cover these two settings, so they are saved by hand. The loop uses
    // EXPECT and not ASSERT, so that a failing case still reaches the lines that put them back.
    const int animation = g.menuAnimation;
    const int fade = g.menuFade;
    struct Case
    {
        int animation;
        int fade;
        int expected;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 2}, {1, 1, 3}};
    CLxPopupMenu::AnimationType = 999;
    for (const Case& c : cases) {
        g.menuAnimation = c.animation;
        g.menuFade = c.fade;
        EXPECT_EQ(c.expected, CLxPopupMenu::ResolvedAnimationType()) << c.animation << c.fade;
    }
    g.menuAnimation = animation;
    g.menuFade = fade;
}

// The constructor alone makes the change: at 8 bits per pixel it turns the class-wide type from 3
// to 0, before any window exists.
TEST(PopupMenuAnimation, FadeOnAPaletteDisplayIsSwitchedOffByTheFirstMenu)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 3;
    g_globalUiData.bitsPerPixel = 8;
    CLxPopupMenu* menu = new CLxPopupMenu;
    EXPECT_EQ(0, CLxPopupMenu::AnimationType);
    EXPECT_TRUE(menu->IsAnimationDone());
    // No window was ever created for this menu, so there is no WM_CLOSE to end it with, and the
    // test deletes the object itself.
    delete menu;
}

// The test calls AnimationStep itself with the time that is said to have passed. It pumps no
// messages between the steps, so a timer message cannot slip in a step of its own and shift the
// percentages.
TEST_F(MenuBarTest, PopupMenu_FadeStepsAndALongPauseEndsTheAnimation)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 3;
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 300, TwoItemMenu()));
    ASSERT_FALSE(menu->IsAnimationDone());
    // The items' window stays hidden while the menu fades in and is shown when the animation ends,
    // as the last checks confirm.
    EXPECT_FALSE(menu->GetMenuBar()->IsWindowVisible());
    menu->AnimationStep(CLxPopupMenu::AnimationSpeed);
    EXPECT_EQ(10, menu->GetFadePercentage());
    EXPECT_FALSE(menu->IsAnimationDone());
    // A step sooner than half an interval still fades by a tenth.
    menu->AnimationStep(0);
    EXPECT_EQ(20, menu->GetFadePercentage());
    menu->AnimationStep(CLxPopupMenu::AnimationSpeed * 20);
    // Twenty intervals at a tenth each would lead far beyond the end. The value stops at 101, just
    // over 100, which goes with the finished state.
    EXPECT_EQ(101, menu->GetFadePercentage());
    EXPECT_TRUE(menu->IsAnimationDone());
    EXPECT_TRUE(menu->GetMenuBar()->IsWindowVisible());
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
}

// The animation starts with the height of one row. One interval adds one row, and further steps
// follow until the menu reports that it is done.
TEST_F(MenuBarTest, PopupMenu_UnfoldGrowsByRowsAndColumnsUntilTheFinalSize)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 1;
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 300, TwoItemMenu()));
    ASSERT_FALSE(menu->IsAnimationDone());
    const CSize start = menu->GetAnimationSize();
    EXPECT_EQ(menu->GetRowHeight(), start.cy);
    menu->AnimationStep(CLxPopupMenu::AnimationSpeed);
    EXPECT_EQ(start.cy + menu->GetRowHeight(), menu->GetAnimationSize().cy);
    // Bounded, so that a size that stops growing shows up as a failed check and not as an endless
    // loop.
    for (int i = 0; i < 100 && !menu->IsAnimationDone(); ++i)
        menu->AnimationStep(CLxPopupMenu::AnimationSpeed);
    EXPECT_TRUE(menu->IsAnimationDone());
    const int depth = menu->GetShadowDepth();
    // The final size leaves the shadow out while the animated size includes it, hence the depth in
    // both directions.
    EXPECT_EQ(menu->GetFinalSize() + CSize(depth, depth), menu->GetAnimationSize());
    menu->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
}

// A step adds as many rows (and, unfolding, columns) as whole intervals passed since the last one, rounded.
TEST_F(MenuBarTest, PopupMenu_UnfoldAndSlideGrowByTheRoundedNumberOfIntervals)
{
    AnimationScope scope;
    const int speed = static_cast<int>(CLxPopupMenu::AnimationSpeed);
    // The cases are built from speed / 2 - 1. At a speed of 1 that is -1, which as a DWORD would
    // be an enormous time; at 2 or 3 it is 0 and merely repeats the first case.
    ASSERT_GE(speed, 4);
    struct Case {
        int type;
        DWORD elapsed;
        int intervals;
    };
    // Example for a speed of 30: 14 ms round to 0 intervals, 30 ms to 1, 74 ms (2.47 intervals) to
    // 2, and 60 ms to 2.
    const Case cases[] = {
        {1, 0, 0},
        {1, static_cast<DWORD>(speed / 2 - 1), 0},
        {1, static_cast<DWORD>(speed), 1},
        {1, static_cast<DWORD>(2 * speed + speed / 2 - 1), 2},
        {2, static_cast<DWORD>(speed / 2 - 1), 0},
        {2, static_cast<DWORD>(2 * speed), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " after " + std::to_string(c.elapsed) + " ms");
        CLxPopupMenu::AnimationType = c.type;
        auto* menu = new CLxPopupMenu;
        HMENU handle = ::CreatePopupMenu();
        // Ten items leave room to grow: after two more rows the menu must still be unfinished, or
        // its size would be the final one and say nothing about the step.
        for (UINT i = 0; i < 10; ++i)
            ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
        ASSERT_TRUE(menu->CreatePopup(&frame, 300, 150, handle));
        ::DestroyMenu(handle);
        ASSERT_FALSE(menu->IsAnimationDone());
        const CSize start = menu->GetAnimationSize();
        menu->AnimationStep(c.elapsed);
        ASSERT_FALSE(menu->IsAnimationDone());
        // Unfolding widens the menu by one column per interval, sliding leaves the width as it is.
        // Two intervals therefore add two columns and two rows for type 1, but only two rows for
        // type 2.
        const int columns = c.type == 1 ? c.intervals * menu->GetMenuBar()->GetColumnWidth() : 0;
        EXPECT_EQ(start + CSize(columns, c.intervals * menu->GetRowHeight()), menu->GetAnimationSize());
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
}

namespace {

// Gives the test access to the two bitmaps of the animation. GetSafeHandle returns null for a
// bitmap that was not made, which is how the test sees that there is no copy of the screen.
class AnimationImageMenu : public CLxPopupMenu {
public:
    HBITMAP MenuImage() const { return static_cast<HBITMAP>(m_menuImage.GetSafeHandle()); }
    HBITMAP ScreenImage() const { return static_cast<HBITMAP>(m_screenImage.GetSafeHandle()); }
};

} // namespace

// Deeper displays unfold and slide a 32-bit picture laid over a copy of the screen; a palette display one bitmap
// in the display's own format.
TEST_F(MenuBarTest, PopupMenu_APaletteDisplayUnfoldsAndSlidesOneBitmapOfItsOwnFormat)
{
    AnimationScope scope;
    struct Case {
        int type;
        int bits;
        BOOL dibs;
    };
    const Case cases[] = {{1, 32, TRUE}, {2, 32, TRUE}, {1, 8, FALSE}, {2, 8, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.bits) + " bits");
        CLxPopupMenu::AnimationType = c.type;
        // The depth is set before the menu is constructed, because the constructor already looks
        // at it, as the test of fading on a palette display shows.
        g_globalUiData.bitsPerPixel = c.bits;
        auto* menu = new AnimationImageMenu;
        ASSERT_TRUE(menu->CreatePopup(&frame, 300, 300, TwoItemMenu()));
        ASSERT_FALSE(menu->IsAnimationDone());
        {
            // One frame is drawn by hand, so that the check of the images does not have to wait
            // for a paint message. The block releases the client DC before the menu is closed.
            CClientDC dc(menu);
            menu->DrawAnimationFrame(&dc);
        }
        ASSERT_NE(nullptr, menu->MenuImage());
        DIBSECTION section = {};
        // The size of the answer tells the two kinds apart: given a buffer this large, GetObject
        // fills a whole DIBSECTION for a DIB section and only a BITMAP for a device-dependent
        // bitmap.
        const int answer = ::GetObjectW(menu->MenuImage(), sizeof(section), &section);
        EXPECT_EQ(c.dibs ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP)), answer);
        EXPECT_EQ(c.dibs, menu->ScreenImage() != nullptr);
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
}

TEST_F(MenuBarTest, PopupMenu_AMenuWithAScrollBarUnfoldsAndSlidesFromItsFullSize)
{
    AnimationScope scope;
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        CLxPopupMenu::AnimationType = type;
        auto* menu = new CLxPopupMenu;
        // The mode and the height limit are set before creation. Twenty items do not fit into 120
        // pixels, so the menu needs its scroll bar.
        menu->SetScrollBarMode(TRUE);
        menu->SetMaxHeight(120);
        HMENU handle = ::CreatePopupMenu();
        for (UINT i = 0; i < 20; ++i)
            ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
        ASSERT_TRUE(menu->CreatePopup(&frame, 300, 150, handle));
        ASSERT_NE(nullptr, menu->GetScrollBar().GetSafeHwnd());
        ASSERT_FALSE(menu->IsAnimationDone());
        const int depth = menu->GetShadowDepth();
        // Unlike a plain menu, which starts to unfold from a single row, this one has its full
        // size, shadow included, from the first frame, although the animation is still running.
        EXPECT_EQ(menu->GetFinalSize() + CSize(depth, depth), menu->GetAnimationSize());
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
}

TEST_F(MenuBarTest, PopupMenu_ARightToLeftParentNeverAnimates)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 2;
    CWnd parent;
    // The parent itself is mirrored. The menu takes the layout over from it, as the check of its
    // extended style shows.
    ASSERT_TRUE(parent.CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), L"rtl", WS_POPUP | WS_VISIBLE,
                                CRect(200, 200, 300, 300), &frame, 0));
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(&parent, 250, 250, TwoItemMenu()));
    // The class-wide type still asks for sliding, yet the menu is finished as soon as it has been
    // created.
    EXPECT_TRUE(menu->IsAnimationDone());
    EXPECT_TRUE(menu->GetExStyle() & WS_EX_LAYOUTRTL);
    // The menu is closed before its parent window is destroyed, so that it goes through its own
    // closing and not through the parent's.
    menu->SendMessage(WM_CLOSE);
    parent.DestroyWindow();
    PumpMenuMessages(10);
}

// Before a menu builds its shadow, the title that opened it is painted afresh where the shadow will fall on it;
// a shadow that falls elsewhere repaints nothing.
TEST_F(MenuBarTest, PopupMenu_TitleUnderTheShadowIsPaintedAfreshBeforeTheShadowIsBuilt)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    auto* title = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame.menuBar.GetButton(0));
    ASSERT_NE(nullptr, title);
    const CRect titleRect = TitleRect(0);
    CSize size;
    {
        // This menu serves only to measure the window with its shadow. It opens 200 pixels below
        // the title and is closed again before the counting begins.
        auto* probe = new CLxPopupMenu;
        ASSERT_TRUE(probe->CreatePopup(&frame, titleRect.left, titleRect.bottom + 200, TwoItemMenu()));
        size = WindowRect(probe).Size();
        probe->SendMessage(WM_CLOSE);
        PumpMenuMessages(20);
    }
    // In the first case the bottom of the window comes to title top + 2 - height + height, two
    // rows into the title, so the bottom shadow strip falls on it. In the second the menu opens
    // 200 pixels lower and touches nothing of the title.
    struct Case {
        const char* name;
        int top;
        int paints;
    } cases[] = {{"bottom shadow over the title", titleRect.top + 2 - size.cy, 1},
                 {"shadow well below the title", titleRect.bottom + 200, 0}};
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountPaints, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paints that are already due are done now, before the counter is cleared, so that the
        // count holds only what the opening of the menu causes.
        frame.menuBar.UpdateWindow();
        g_paintWatched = frame.menuBar.GetSafeHwnd();
        g_paints = 0;
        auto* menu = new CLxPopupMenu;
        menu->SetParentButton(title, 2);
        const BOOL created = menu->CreatePopup(&frame.menuBar, titleRect.left, c.top, TwoItemMenu());
        // The count is taken, and the watch switched off, right after CreatePopup. Paints caused
        // by closing the menu stay out of it.
        const int paints = g_paints;
        g_paintWatched = nullptr;
        EXPECT_TRUE(created);
        // Goes on to the next case instead of leaving the test, because the hook is removed after
        // the loop.
        if (!created)
            continue;
        EXPECT_GT(menu->GetShadowDepth(), 0);
        // What matters is whether the title was repainted, not how often, so two or more paints
        // count as one.
        EXPECT_EQ(c.paints, std::min(paints, 1));
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(20);
    }
    ::UnhookWindowsHookEx(hook);
}

// Left to right and right to left, the items lie inside the border the frame draws beside its shadow, and the
// shadow's side strip is where the frame left room for it.
TEST_F(MenuBarTest, PopupMenu_ItemsLieInsideTheBorderInEitherLayout)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(ShadowRecordingLook));
    // The same menu is opened under an ordinary and under a mirrored owner. The frame is drawn
    // into a surface to learn the border rectangle from the recording look, and that rectangle is
    // compared with the place of the real item window.
    for (const DWORD layout : {DWORD(0), DWORD(WS_EX_LAYOUTRTL)}) {
        SCOPED_TRACE(layout != 0 ? "right to left" : "left to right");
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(layout, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE,
                                    CRect(200, 200, 300, 300), &frame, 0));
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(&parent, 250, 250, TwoItemMenu()));
        const int depth = menu->GetShadowDepth();
        ASSERT_GT(depth, 0);
        TestSurface surface(400, 400);
        menu->DrawFrame(&surface.Dc());
        CRect inside = ShadowRecordingLook::lastBorder;
        const int border = menu->GetBorderSize();
        inside.DeflateRect(border, border);
        CRect bar;
        menu->GetMenuBar()->GetWindowRect(bar);
        // For a mirrored window MFC's rectangle conversion also exchanges left and right, so the
        // result is well-formed and can be compared directly in either layout.
        menu->ScreenToClient(bar);
        EXPECT_EQ(inside, bar);
        CRect client;
        menu->GetClientRect(client);
        const CRect outside = ShadowRecordingLook::lastBorder;
        // The strip is found from the drawing itself: if the border begins right of the client's
        // left edge, the frame left room there; otherwise the strip is at the right edge. The
        // point lies one pixel inside, at half the height.
        const CPoint sideStrip(outside.left > client.left ? client.left + 1 : client.right - 1, client.Height() / 2);
        CPoint onScreen = sideStrip;
        menu->ClientToScreen(&onScreen);
        // HitTest takes a screen point, and 1 is its answer for the shadow.
        EXPECT_EQ(1, menu->HitTest(onScreen));
        menu->SendMessage(WM_CLOSE);
        parent.DestroyWindow();
        PumpMenuMessages(10);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

// The tear-off band and the resize gripper span the inside of the border in either layout; in right to left the
// shadow's strip lies on the other side, and neither reaches into it.
TEST_F(MenuBarTest, PopupMenu_TearOffBandAndGripperLieInsideTheBorderInEitherLayout)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(ShadowRecordingLook));
    // The menu gets its tear-off band because its parent button carries an id from this manager.
    // The manager is declared outside the loop and outlives both menus.
    std::unique_ptr<TearOffIdManager> manager(TearOffIdManager::Create(34390, 34399));
    for (const DWORD layout : {DWORD(0), DWORD(WS_EX_LAYOUTRTL)}) {
        SCOPED_TRACE(layout != 0 ? "right to left" : "left to right");
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(layout, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE,
                                    CRect(200, 200, 300, 300), &frame, 0));
        // The title lives on the stack and serves the menu as its parent button, so it has to
        // outlast it: the menu is closed at the end of the round, before the title goes out of
        // scope.
        CLxToolbarMenuButton title((UINT)-1, nullptr, -1, L"Edit");
        title.SetTearOffId(manager->GetFreeTearOffId());
        auto* menu = new CLxPopupMenu;
        menu->SetParentButton(&title, 0);
        // Resizing is switched on before creation; the gripper checked below comes from it.
        menu->EnableResize(80, 40);
        ASSERT_TRUE(menu->CreatePopup(&parent, 250, 250, TwoItemMenu()));
        ASSERT_GT(menu->GetShadowDepth(), 0);
        // Cleared for each layout, so that a rectangle left by the previous round cannot stand in
        // for a band or gripper that was not drawn this time.
        ShadowRecordingLook::lastTearOff.SetRectEmpty();
        ShadowRecordingLook::lastGripper.SetRectEmpty();
        TestSurface surface(400, 400);
        menu->DrawFrame(&surface.Dc());
        CRect inside = ShadowRecordingLook::lastBorder;
        const int border = menu->GetBorderSize();
        inside.DeflateRect(border, border);
        const CRect band = ShadowRecordingLook::lastTearOff;
        const CRect gripper = ShadowRecordingLook::lastGripper;
        ASSERT_FALSE(band.IsRectEmpty());
        ASSERT_FALSE(gripper.IsRectEmpty());
        EXPECT_EQ(band, menu->GetTearOffRect());
        EXPECT_EQ(inside.left, band.left);
        EXPECT_EQ(inside.right, band.right);
        EXPECT_EQ(inside.top, band.top);
        EXPECT_EQ(inside.left, gripper.left);
        EXPECT_EQ(inside.right, gripper.right);
        EXPECT_EQ(inside.bottom, gripper.bottom);
        // The band answers a press at either end of its width.
        for (const int x : {inside.left, inside.right - 1}) {
            CPoint point(x, band.CenterPoint().y);
            menu->ClientToScreen(&point);
            // The answer 5 stands for the tear-off band. The right edge of a rectangle lies
            // outside it, so the last column tried is right - 1.
            EXPECT_EQ(5, menu->HitTest(point)) << x;
        }
        menu->SendMessage(WM_CLOSE);
        parent.DestroyWindow();
        PumpMenuMessages(10);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

// The shadow darkens what lies under each of its own pixels on the screen, also where the menu's surface is laid out
// right to left.
TEST_F(MenuBarTest, PopupMenu_ShadowDarkensWhatLiesUnderItInEitherLayout)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    // The menu sees a screen that is red on the left and blue on the right. If the copy under the
    // shadow were taken mirrored, the two colours would change places in the strip.
    for (const DWORD layout : {DWORD(0), DWORD(WS_EX_LAYOUTRTL)}) {
        SCOPED_TRACE(layout != 0 ? "right to left" : "left to right");
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(layout, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE,
                                    CRect(200, 200, 300, 300), &frame, 0));
        auto* menu = new SplitScreenMenu;
        ASSERT_TRUE(menu->CreatePopup(&parent, 250, 250, TwoItemMenu()));
        const int depth = menu->GetShadowDepth();
        ASSERT_GT(depth, 0);
        CRect client;
        menu->GetClientRect(client);
        // Drawn as the window paints: into a surface laid out as the window is.
        TestSurface surface(client.Width(), client.Height());
        ::SetLayout(surface.Dc().GetSafeHdc(), layout != 0 ? LAYOUT_RTL : 0);
        // The surface is mirrored for this call alone. It is set back before the colours are read,
        // so that the columns below count from the left in both layouts.
        menu->DrawFrame(&surface.Dc());
        ::SetLayout(surface.Dc().GetSafeHdc(), 0);
        // The bottom strip: red under the window's left half, blue under its right half, darkened.
        const int row = client.Height() - depth / 2 - 1;
        // The quarter points stay well away from the middle, where the colours meet. For a height
        // of 104 and a depth of 4 the row is 101, inside the strip of rows 100 to 103.
        const COLORREF left = surface.Color(client.Width() / 4, row);
        const COLORREF right = surface.Color(client.Width() * 3 / 4, row);
        // Darkening lowers the brightness but not the order of the channels, so the stronger
        // channel still tells which half of the screen lay underneath.
        EXPECT_GT(GetRValue(left), GetBValue(left)) << std::hex << left;
        EXPECT_GT(GetBValue(right), GetRValue(right)) << std::hex << right;
        menu->SendMessage(WM_CLOSE);
        parent.DestroyWindow();
        PumpMenuMessages(10);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST_F(MenuBarTest, ShadowWnd_LiesBesideItsOwnerAndRendersOncePerTransparency)
{
    if (g_globalUiData.boundEntryPoints.updateLayeredWindow == nullptr || g_globalUiData.bitsPerPixel <= 8)
        GTEST_SKIP() << "no layered windows";
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, CRect(300, 300, 400, 380),
                               &frame, 0));
    // The sign of the depth does not move the shadow the other way: a depth of -6 shifts it by 6
    // to the right and down, just as 4 shifts it by 4.
    struct Case
    {
        int depth;
        int offset;
    } cases[] = {{4, 4}, {-6, 6}};
    for (const Case& c : cases) {
        CLxShadowWnd shadow(&owner, c.depth);
        ASSERT_TRUE(shadow.CreateShadow()) << c.depth;
        EXPECT_TRUE(shadow.GetExStyle() & WS_EX_LAYERED);
        EXPECT_EQ(255, shadow.GetAlpha());
        shadow.Reposition();
        // The shadow has the size of its owner and is only displaced: with an offset of 6, the
        // owner at (300,300)-(400,380) gets its shadow at (306,306)-(406,386).
        EXPECT_EQ(CRect(300 + c.offset, 300 + c.offset, 400 + c.offset, 380 + c.offset), WindowRect(&shadow));
        EXPECT_TRUE(shadow.IsWindowVisible());
        const int renders = shadow.GetRenderCount();
        // The first call changes the value from 255 to 128 and renders. The second brings the same
        // value and must not render again, hence exactly one more.
        shadow.SetTransparency(128);
        shadow.SetTransparency(128);
        EXPECT_EQ(renders + 1, shadow.GetRenderCount());
        shadow.DestroyWindow();
    }
    owner.DestroyWindow();
}

// A shadow window is made only where layered windows can be given their transparency and their picture: without
// either entry there is none.
TEST_F(MenuBarTest, ShadowWnd_IsMadeOnlyWithBothLayeredWindowEntries)
{
    BoundEntryPoints& bound = g_globalUiData.boundEntryPoints;
    if (bound.setLayeredWindowAttributes == nullptr || bound.updateLayeredWindow == nullptr ||
        g_globalUiData.bitsPerPixel <= 8)
        GTEST_SKIP() << "no layered windows";
    // The two guards put the entries back when the test ends, also after a failed ASSERT, so that
    // later tests find layered windows working again.
    lxtest::Restore<BoundEntryPoints::SetLayeredWindowAttributesFn> attributes(bound.setLayeredWindowAttributes);
    lxtest::Restore<BoundEntryPoints::UpdateLayeredWindowFn> update(bound.updateLayeredWindow);
    // Kept apart from the guards, because the loop clears the entries and has to fill them in
    // again from row to row.
    const BoundEntryPoints::SetLayeredWindowAttributesFn realAttributes = bound.setLayeredWindowAttributes;
    const BoundEntryPoints::UpdateLayeredWindowFn realUpdate = bound.updateLayeredWindow;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, CRect(300, 300, 400, 380),
                               &frame, 0));
    const struct {
        BOOL attributesBound;
        BOOL updateBound;
        BOOL made;
    } cases[] = {{TRUE, TRUE, TRUE}, {FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE}};
    for (const auto& c : cases) {
        bound.setLayeredWindowAttributes = c.attributesBound ? realAttributes : nullptr;
        bound.updateLayeredWindow = c.updateBound ? realUpdate : nullptr;
        CLxShadowWnd shadow(&owner, 4);
        EXPECT_EQ(c.made, shadow.CreateShadow()) << c.attributesBound << c.updateBound;
        // The return value and the window have to agree: a refused shadow must not leave a window
        // behind.
        EXPECT_EQ(c.made, shadow.GetSafeHwnd() != nullptr) << c.attributesBound << c.updateBound;
        if (shadow.GetSafeHwnd() != nullptr)
            shadow.DestroyWindow();
    }
    // Without an owner there is nothing to cast the shadow.
    CLxShadowWnd orphan(nullptr, 4);
    EXPECT_FALSE(orphan.CreateShadow());
    owner.DestroyWindow();
}

// The bar is painted twice into surfaces of the same size, with the menu closed and open, and the
// two are compared pixel by pixel. Differences are credited to the title they fall into; those
// outside both titles are ignored.
TEST_F(MenuBarTest, MenuBar_TheTitleOfTheOpenMenuIsDrawnPressedAndTheOthersFlat)
{
    CRect client;
    frame.menuBar.GetClientRect(client);
    TestSurface closed(client.Width(), client.Height());
    frame.menuBar.PaintBar(&closed.Dc());
    ASSERT_TRUE(frame.menuBar.DropDownMenu(0, FALSE));
    TestSurface open(client.Width(), client.Height());
    frame.menuBar.PaintBar(&open.Dc());
    open.SavePng("menu_bar_open_title");
    const CRect file = frame.menuBar.GetButton(0)->m_rect;
    const CRect edit = frame.menuBar.GetButton(1)->m_rect;
    int changedInFile = 0;
    int changedInEdit = 0;
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            if (open.Color(x, y) == closed.Color(x, y))
                continue;
            if (file.PtInRect(CPoint(x, y)))
                ++changedInFile;
            else if (edit.PtInRect(CPoint(x, y)))
                ++changedInEdit;
        }
    }
    // More changed pixels than the title is wide, so a single changed line is not enough to count
    // as a pressed title.
    EXPECT_GT(changedInFile, file.Width());
    EXPECT_EQ(0, changedInEdit);
    // Closes the menu first and then ends the bar's active state, so that the fixture gets the bar
    // back at rest.
    frame.menuBar.GetDroppedDownMenu()->OnCancelMode();
    frame.menuBar.Deactivate();
}

// The image column of a resizable menu (a resize bar below or above it) runs the bar's full height in each
// look that draws one; a plain menu's column leaves one pixel of menu background at its top and bottom. The
// Office 2007 look then draws its column separator inside the column instead of right of it.
TEST_F(MenuBarTest, PopupMenu_ImageColumnRunsTheFullHeightBesideAResizeBar)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    struct Look {
        const char* name;
        CRuntimeClass* lookClass;
    };
    const Look looks[] = {{"XP", RUNTIME_CLASS(CLxVisualManagerXP)},
                          {"2003", RUNTIME_CLASS(CLxVisualManager2003)},
                          {"2007", RUNTIME_CLASS(CLxVisualManager2007)}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        CLxVisualManager::SetDefaultManager(look.lookClass);
        const BOOL office2007 = look.lookClass == RUNTIME_CLASS(CLxVisualManager2007);
        if (office2007) {
            ASSERT_TRUE(static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance())->IsStyleLoaded());
        }
        for (const BOOL resizable : {FALSE, TRUE}) {
            SCOPED_TRACE(resizable ? "resizable" : "plain");
            auto* menu = new CLxPopupMenu;
            // Set before creation, so that the menu is laid out with its resize bar from the
            // start.
            if (resizable)
                menu->EnableResize(120, 60);
            ASSERT_TRUE(menu->CreatePopup(&frame, 300, 300, TwoItemMenu()));
            PumpMenuMessages(20);
            CLxPopupMenuBar* bar = menu->GetMenuBar();
            const int gutter = bar->GetGutterWidth();
            ASSERT_GT(gutter, 4);
            CRect client;
            bar->GetClientRect(client);
            TestSurface surface(client.Width(), client.Height());
            // The look fills the background directly into the surface. No item is drawn over it,
            // so the pixels read below belong to the column or the menu body and not to text or
            // images.
            CLxVisualManager::GetInstance()->FillBarBackground(&surface.Dc(), bar, client, client, FALSE);
            const int x = gutter / 2;
            const int middle = client.Height() / 2;
            const COLORREF column = surface.Color(x, middle);
            const COLORREF body = surface.Color(gutter + 8, middle);
            // If column and body had the same colour, the comparisons below would hold whatever
            // the look draws.
            ASSERT_NE(column, body);
            // In a plain menu row 0 and the last row show the body, and the column runs from row 1
            // to the last but one. Beside a resize bar the column takes those two rows as well.
            EXPECT_EQ(resizable ? column : body, surface.Color(x, 0));
            EXPECT_EQ(resizable ? column : body, surface.Color(x, client.Height() - 1));
            EXPECT_EQ(column, surface.Color(x, 1));
            EXPECT_EQ(column, surface.Color(x, client.Height() - 2));
            if (office2007) {
                // The separator's two pixels: the column's last two beside a resize bar, else the two after it.
                EXPECT_EQ(resizable, surface.Color(gutter - 1, middle) != column);
                // In a resizable menu gutter - 1 belongs to the separator and gutter + 1 is plain
                // body. In a plain menu both are reversed: gutter - 1 is still column and gutter +
                // 1 is separator.
                EXPECT_EQ(resizable, surface.Color(gutter + 1, middle) == body);
            }
            menu->SendMessage(WM_CLOSE);
            PumpMenuMessages(10);
        }
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

namespace {

// The XP look with a popup menu border three pixels wide.
class WideMenuBorderLook : public CLxVisualManagerXP {
    DECLARE_DYNCREATE(WideMenuBorderLook)
public:
    // A width of three makes the strip in the test below four pixels high. This shows that its
    // height follows the look's border and is not a fixed number.
    int GetPopupMenuBorderSize() override { return 3; }
};
IMPLEMENT_DYNCREATE(WideMenuBorderLook, CLxVisualManagerXP)

} // namespace

// Over the down button of a scrolling menu a strip from the bar's last row on, border + 1 high, takes the bar's
// background (the button itself covers the strip's last row in these looks).
TEST_F(MenuBarTest, PopupMenu_StripAboveTheDownButtonContinuesTheBarsBackground)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    struct Look {
        const char* name;
        CRuntimeClass* lookClass;
    };
    const Look looks[] = {{"XP", RUNTIME_CLASS(CLxVisualManagerXP)},
                          {"2003", RUNTIME_CLASS(CLxVisualManager2003)},
                          {"2007", RUNTIME_CLASS(CLxVisualManager2007)},
                          {"2010", RUNTIME_CLASS(CLxVisualManager2010)},
                          {"XP with a wider border", RUNTIME_CLASS(WideMenuBorderLook)}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        CLxVisualManager::SetDefaultManager(look.lookClass);
        auto* menu = new CLxPopupMenu;
        // Twenty items need far more than 120 pixels. Scroll bar mode is left alone here, so the
        // menu scrolls with its up and down buttons.
        menu->SetMaxHeight(120);
        HMENU handle = ::CreatePopupMenu();
        for (UINT i = 0; i < 20; ++i)
            ::AppendMenuW(handle, MF_STRING, ID_MB_LONG_FIRST + i, L"Item");
        ASSERT_TRUE(menu->CreatePopup(&frame, 300, 150, handle));
        ::DestroyMenu(handle);
        PumpMenuMessages(20);
        ASSERT_TRUE(menu->CanScrollDown());
        const CRect down = menu->GetScrollDownRect();
        ASSERT_FALSE(down.IsRectEmpty());
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        CRect barClient;
        bar->GetClientRect(barClient);
        TestSurface barSurface(barClient.Width(), barClient.Height());
        // The bar's background is drawn alone to learn the colour that the strip has to continue.
        // It is read near the right edge, outside the image column.
        CLxVisualManager::GetInstance()->FillBarBackground(&barSurface.Dc(), bar, barClient, barClient, FALSE);
        const COLORREF background = barSurface.Color(barClient.right - 4, barClient.Height() / 2);
        // The strip must be distinguishable from the ordinary bar face; otherwise a strip that is
        // not drawn at all could pass.
        ASSERT_NE(background, g_globalUiData.barFaceColor);

        CRect client;
        menu->GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        menu->DrawFrame(&surface.Dc());
        // With the button at row 110 and a border of 3 the strip begins at row 106. Rows 106 to
        // 108 are checked, row 109 is covered by the button, and row 105 must not have the colour
        // any more.
        const int top = down.top - menu->GetBorderSize() - 1;
        const int x = down.right - 4;
        for (int y = top; y < down.top - 1; ++y)
            EXPECT_EQ(background, surface.Color(x, y)) << "row " << y - top;
        EXPECT_NE(background, surface.Color(x, top - 1));
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

// In the Office 2007 look every menu of a chain that starts at a menu-bar title keeps the border of the look
// below, which joins the first menu to its title; a context menu, dropped from no bar, gets the skinned border.
TEST_F(MenuBarTest, PopupMenu_Office2007SkinsTheBorderOnlyOfMenusNotDroppedFromABar)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    ASSERT_TRUE(look->popupBarBorderRenderer.IsValid());
    // The border the look draws for the menu against the two candidates, as counts of differing pixels.
    auto compare = [look](CLxPopupMenu* menu, int& fromLookBelow, int& fromSkin) {
        // The border goes around the menu without its shadow, so the depth is taken off on the
        // right and at the bottom.
        CRect client;
        menu->GetClientRect(client);
        client.right -= menu->GetShadowDepth();
        client.bottom -= menu->GetShadowDepth();
        // All three surfaces start in the same colour. Pixels that no border touches are therefore
        // equal and do not count as differences.
        TestSurface drawn(client.Width(), client.Height(), RGB(1, 2, 3));
        TestSurface below(client.Width(), client.Height(), RGB(1, 2, 3));
        TestSurface skin(client.Width(), client.Height(), RGB(1, 2, 3));
        look->DrawPopupMenuBorder(&drawn.Dc(), menu, client);
        // The qualified name bypasses the override and calls the 2003 look's own method on the
        // same object, which gives the border of the look below with the current settings.
        look->CLxVisualManager2003::DrawPopupMenuBorder(&below.Dc(), menu, client);
        look->popupBarBorderRenderer.DrawFrame(&skin.Dc(), client, 0, 255);
        fromLookBelow = drawn.CountDifferences(below);
        fromSkin = drawn.CountDifferences(skin);
    };
    int fromLookBelow = 0;
    int fromSkin = 0;
    auto* context = new CLxPopupMenu;
    ASSERT_TRUE(context->CreatePopup(&frame, 300, 300, TwoItemMenu()));
    PumpMenuMessages(20);
    // The menu was created without a parent button, which makes it a context menu: it has to match
    // the skin in every pixel and differ from the look below.
    compare(context, fromLookBelow, fromSkin);
    EXPECT_EQ(0, fromSkin) << "context menu";
    EXPECT_GT(fromLookBelow, 0) << "context menu";
    context->SendMessage(WM_CLOSE);
    PumpMenuMessages(10);
    const ::testing::AssertionResult input = WaitForFrameInput();
    // Handled by hand and not with ASSERT_TRUE, so that the default look is cleared before the
    // test is left.
    if (!input) {
        CLxVisualManager::SetDefaultManager(nullptr);
        FAIL() << input.message();
    }
    ASSERT_TRUE(OpenRecentSubMenu());
    CLxPopupMenu* sub = ActiveMenu();
    ASSERT_NE(nullptr, sub);
    CLxPopupMenu* first = sub->GetParentPopupMenu();
    ASSERT_NE(nullptr, first);
    // Both menus of the chain are checked, since the sub-menu has to follow the first menu
    // although its own parent button is an item and not a title.
    for (CLxPopupMenu* menu : {first, sub}) {
        compare(menu, fromLookBelow, fromSkin);
        EXPECT_EQ(0, fromLookBelow) << (menu == sub ? "sub-menu" : "first menu");
        EXPECT_GT(fromSkin, 0) << (menu == sub ? "sub-menu" : "first menu");
    }
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    PumpMenuMessages(20);
    CLxVisualManager::SetDefaultManager(nullptr);
}

// In every colour style of the Office 2007 and 2010 looks the rounded corners of a context menu's skinned border
// are partly transparent; there the menu shows the skin over what lay under it before it opened, with a shadow or
// without one.
TEST_F(MenuBarTest, PopupMenu_Office2007RoundedCornersShowWhatLayUnderTheMenu)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    g_globalUiData.bitsPerPixel = 32;
    lxtest::Restore keepMenuShadows(CLxMenuBar::MenuShadows);
    struct Style {
        const char* name;
        bool look2010;
        int style;
    };
    const Style styles[] = {{"2007 blue", false, CLxVisualManager2007::StyleBlue},
                            {"2007 black", false, CLxVisualManager2007::StyleBlack},
                            {"2007 aqua", false, CLxVisualManager2007::StyleAqua},
                            {"2007 silver", false, CLxVisualManager2007::StyleSilver},
                            {"2010 blue", true, CLxVisualManager2010::Style2010Blue},
                            {"2010 silver", true, CLxVisualManager2010::Style2010Silver},
                            {"2010 black", true, CLxVisualManager2010::Style2010Black}};
    constexpr COLORREF kUnpainted = RGB(1, 2, 3);
    for (const Style& style : styles) {
        // The same order for all styles: no default manager, then the style, then the class, so
        // that a row starts with a manager made for its style even when the class stays the same.
        CLxVisualManager::SetDefaultManager(nullptr);
        if (style.look2010)
            CLxVisualManager2010::SetStyle(style.style);
        else
            CLxVisualManager2007::SetStyle(style.style);
        CLxVisualManager::SetDefaultManager(style.look2010 ? RUNTIME_CLASS(CLxVisualManager2010)
                                                           : RUNTIME_CLASS(CLxVisualManager2007));
        auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
        ASSERT_TRUE(look->CanDraw()) << style.name;
        for (const BOOL shadow : {TRUE, FALSE}) {
            // Set before the menu is created, because the menu takes its depth from it; the check
            // of the depth below confirms that the setting took effect.
            CLxMenuBar::MenuShadows = shadow;
            const std::string what = std::string(style.name) + (shadow ? ", shadow" : ", no shadow");
            auto* menu = new StandInScreenMenu;
            ASSERT_TRUE(menu->CreatePopup(&frame, 300, 300, TwoItemMenu())) << what;
            PumpMenuMessages(20);
            const int depth = menu->GetShadowDepth();
            EXPECT_EQ(shadow, depth > 0) << what;
            CRect client;
            menu->GetClientRect(client);
            const CRect border(0, 0, client.Width() - depth, client.Height() - depth);
            // The skin over what lay under the menu, and over a colour that nothing under the menu has.
            TestSurface skin(border.Width(), border.Height(), kUnderMenu);
            // Two references of the same skin on different grounds. Where the skin is opaque they
            // agree; where it lets something through they differ, and the first one shows what a
            // correct corner looks like.
            look->popupBarBorderRenderer.DrawFrame(&skin.Dc(), border, 0, 255);
            TestSurface bare(border.Width(), border.Height(), kUnpainted);
            look->popupBarBorderRenderer.DrawFrame(&bare.Dc(), border, 0, 255);
            // The surface starts in a colour that occurs nowhere under the menu. A menu that
            // paints nothing beneath its corners would end up like the second reference and fail.
            TestSurface surface(client.Width(), client.Height(), kUnpainted);
            menu->DrawFrame(&surface.Dc());
            const CPoint corners[] = {
                {0, 0}, {border.right - 1, 0}, {0, border.bottom - 1}, {border.right - 1, border.bottom - 1}};
            for (const CPoint& corner : corners) {
                // Makes sure that the corner is really translucent in this style, since the
                // comparison after it would otherwise prove nothing about what lies below.
                EXPECT_NE(skin.Color(corner.x, corner.y), bare.Color(corner.x, corner.y))
                    << what << ": the skin covers its corner " << corner.x << "," << corner.y;
                EXPECT_EQ(skin.Color(corner.x, corner.y), surface.Color(corner.x, corner.y))
                    << what << " at " << corner.x << "," << corner.y << std::hex << ": "
                    << surface.Color(corner.x, corner.y) << " not " << skin.Color(corner.x, corner.y);
            }
            // Between the corners the edges are the skin's.
            const CPoint edges[] = {{0, border.Height() / 2}, {border.Width() / 2, 0}, {1, 1}};
            for (const CPoint& edge : edges)
                EXPECT_EQ(skin.Color(edge.x, edge.y), surface.Color(edge.x, edge.y))
                    << what << " at " << edge.x << "," << edge.y;
            menu->SendMessage(WM_CLOSE);
            PumpMenuMessages(10);
        }
    }
    CLxVisualManager::SetDefaultManager(nullptr);
    // The styles are class-wide and the last rows changed them, so both are set to fixed values
    // for the tests that follow.
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Silver);
}

namespace {

// The menu whose position changes are counted; null stops the counting.
HWND g_watchedMenu = nullptr;
int g_menuMoves = 0;

LRESULT CALLBACK CountMenuMoves(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // A refresh of the shadow is recognised by the WM_WINDOWPOSCHANGED it causes for the menu
    // window.
    if (code == HC_ACTION && message->hwnd == g_watchedMenu && message->message == WM_WINDOWPOSCHANGED)
        ++g_menuMoves;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST_F(MenuBarTest, PopupMenu_ShadowRefreshOfAMenuOutsideItsOwnerNeedsTheForcedShadow)
{
    lxtest::Restore keepShadows(CLxMenuBar::MenuShadows);
    lxtest::Restore keepForce(CLxPopupMenu::ForceShadow);
    CLxMenuBar::MenuShadows = TRUE;
    CRect frameRect;
    frame.GetWindowRect(frameRect);
    struct Case {
        BOOL inside;
        BOOL force;
        BOOL refreshed;
    } cases[] = {{TRUE, FALSE, TRUE}, {FALSE, TRUE, TRUE}, {FALSE, FALSE, FALSE}};
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountMenuMoves, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    // The hook is removed by the destructor, so an ASSERT that leaves the loop cannot leave it
    // installed. HHOOK is itself a pointer, so its pointed-to type is what unique_ptr has to be
    // given.
    std::unique_ptr<std::remove_pointer_t<HHOOK>, decltype(&::UnhookWindowsHookEx)> unhook(hook,
                                                                                           &::UnhookWindowsHookEx);
    for (const Case& c : cases) {
        // Forced on for the creation in all cases, so that a menu outside the frame has a shadow
        // to refresh as well. The case's own value follows only before UpdateShadow.
        CLxPopupMenu::ForceShadow = TRUE;
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING, ID_MB_CUT, L"Cu&t");
        auto* menu = new CLxPopupMenu;
        // The outside menu starts ten pixels before the frame's right edge and sticks out over it;
        // the inside one opens 20 pixels in from the top-left corner.
        const CPoint at =
            c.inside ? frameRect.TopLeft() + CPoint(20, 20) : CPoint(frameRect.right - 10, frameRect.top + 20);
        ASSERT_TRUE(menu->CreatePopup(&frame, at.x, at.y, handle));
        PumpMenuMessages(30);
        // The shadows are forced on: a menu without one is a fault, not a look without shadows.
        EXPECT_GT(menu->GetShadowDepth(), 0) << c.inside << c.force;
        CLxPopupMenu::ForceShadow = c.force;
        g_watchedMenu = menu->GetSafeHwnd();
        // Cleared after the messages of the opening have been pumped, so that only the call to
        // UpdateShadow can raise it.
        g_menuMoves = 0;
        menu->UpdateShadow(nullptr);
        EXPECT_EQ(c.refreshed, g_menuMoves > 0) << c.inside << c.force;
        // The watch ends before the menu closes, since closing can change the window's position
        // state too.
        g_watchedMenu = nullptr;
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
}

namespace {

// A menu that keeps the band its logo is to be drawn into, and draws nothing there.
class LogoMenu : public CLxPopupMenu {
public:
    BOOL DrawLogo(CDC*, const CRect& band) override
    {
        lastBand = band;
        return TRUE;
    }
    // The gripper's rectangle and side are protected members of the menu; the test needs them to
    // work out where the band may begin.
    CRect Gripper() const { return m_gripperRect; }
    BOOL GripperOnTop() const { return m_gripperOnTop; }
    CRect lastBand;
};

// Comparing text makes a failed check print the four edges, which the test framework would not do
// for a CRect on its own.
std::string RectText(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

// The logo band is as wide as the border and the logo together, keeps clear of a resize gripper on its side and,
// with the logo in the image column, lets the column run on through it without touching the border beyond.
TEST_F(MenuBarTest, PopupMenu_LogoBandTakesTheBorderLeavesTheGripperAndContinuesTheImageColumn)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    constexpr int kLogo = 30;
    struct Case {
        const char* name;
        int location;
        BOOL inColumn;
        BOOL resizable;
        BOOL nearBottom; // opened at the work area's bottom: a gripper goes on top
    };
    const Case cases[] = {
        {"left", 0, FALSE, FALSE, FALSE},
        {"right", 1, FALSE, FALSE, FALSE},
        {"top", 2, FALSE, FALSE, FALSE},
        {"top below a gripper on top", 2, FALSE, TRUE, TRUE},
        {"bottom above a gripper at the bottom", 3, FALSE, TRUE, FALSE},
        {"top in the image column", 2, TRUE, FALSE, FALSE},
        {"bottom in the image column of a resizable menu", 3, TRUE, TRUE, FALSE},
    };
    const CRect work = WorkArea();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = new LogoMenu;
        if (c.resizable)
            menu->EnableResize(120, 60);
        // Twenty pixels above the end of the work area there is no room for the menu below the
        // point. It opens upwards, and its gripper moves to the top.
        const int y = c.nearBottom ? work.bottom - 20 : work.top + 100;
        ASSERT_TRUE(menu->CreatePopup(&frame, work.left + 200, y, TwoItemMenu()));
        menu->SetLogo(kLogo, c.location, c.inColumn);
        PumpMenuMessages(20);
        ASSERT_EQ(c.nearBottom, menu->GripperOnTop());
        // The gripper exists exactly in the resizable cases; its edges are used for the expected
        // band below.
        ASSERT_EQ(c.resizable, !menu->Gripper().IsRectEmpty());
        CRect client;
        menu->GetClientRect(client);
        const int depth = menu->GetShadowDepth();
        const int border = menu->GetBorderSize();
        CRect inner(client.left, client.top, client.right - depth, client.bottom - depth);
        inner.DeflateRect(border, border);
        // The band includes a border's width besides the logo: with a border of 1 and the logo of
        // 30 it is 31 pixels wide, or high at the top and the bottom.
        const int extent = border + kLogo;
        CRect expected = inner;
        // The band begins at the inner edge of its own side and reaches 'extent' inwards. At the
        // top it starts below a gripper that lies there, and at the bottom it ends above one.
        switch (c.location) {
        case 0: expected.right = inner.left + extent; break;
        case 1: expected.left = inner.right - extent; break;
        case 2:
            expected.top = c.nearBottom ? menu->Gripper().bottom : inner.top;
            expected.bottom = expected.top + extent;
            break;
        default:
            expected.bottom = c.resizable ? menu->Gripper().top : inner.bottom;
            expected.top = expected.bottom - extent;
            break;
        }
        const int gutter = menu->GetMenuBar()->GetGutterWidth();
        ASSERT_GT(gutter, 4);
        // The column is left to run through the band, so the part for the logo starts right of the
        // gutter: with a gutter of 24 it begins 24 pixels after the inner edge.
        if (c.inColumn)
            expected.left += gutter;

        const CRect window = WindowRect(menu);
        TestSurface surface(window.Width(), window.Height());
        // Rendering is what asks for the logo and fills lastBand, so it has to come before the
        // comparison.
        RenderMenu(surface, menu, window.TopLeft());
        EXPECT_EQ(RectText(expected), RectText(menu->lastBand));
        if (c.inColumn) {
            // The row of the band away from the bar, and its middle, take the column's colour; the rest of the
            // band is left to the logo (the menu's background here).
            CLxPopupMenuBar* bar = menu->GetMenuBar();
            CRect barClient;
            bar->GetClientRect(barClient);
            TestSurface barSurface(barClient.Width(), barClient.Height());
            CLxVisualManager::GetInstance()->FillBarBackground(&barSurface.Dc(), bar, barClient, barClient, FALSE);
            const COLORREF column = barSurface.Color(gutter / 2, barClient.Height() / 2);
            const int x = inner.left + gutter / 2;
            // The row farthest from the items: the first one for a band at the top, the last one
            // for a band at the bottom. A column that stops short of the band's end would miss it.
            const int outerRow = c.location == 2 ? expected.top : expected.bottom - 1;
            const int middle = (expected.top + expected.bottom) / 2;
            EXPECT_EQ(column, surface.Color(x, outerRow));
            EXPECT_EQ(column, surface.Color(x, middle));
            EXPECT_NE(column, surface.Color(expected.left + 4, middle));
            if (c.location == 2) {
                // The border line above keeps its colour over the column.
                EXPECT_EQ(surface.Color(inner.right - 2, inner.top - 1), surface.Color(x, inner.top - 1));
            }
        }
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

namespace {

// A colour of its own for the logo; the test makes sure that the bar face differs from it, so that
// the two outcomes cannot be confused.
constexpr COLORREF kFrameLogo = RGB(30, 170, 90);

// Frames that draw a solid logo into the band they are given, recording who asked; an in-place frame may be named.
class LogoDrawingFrames : public CLxFrameServices {
public:
    CFrameWnd* ActiveInPlaceFrame() override { return inPlace; }
    // The call is recorded together with the frame, the menu and the band, and the whole band is
    // filled, so that a single pixel shows whether the drawing reached the menu's surface.
    void DrawMenuLogo(CFrameWnd* frame, CDC* dc, CWnd* menu, const CRect& band) override
    {
        ++asked;
        askedFrame = frame;
        askedMenu = menu;
        lastBand = band;
        dc->FillSolidRect(band, kFrameLogo);
    }

    // Null means that no in-place frame is active.
    CFrameWnd* inPlace = nullptr;
    int asked = 0;
    CFrameWnd* askedFrame = nullptr;
    CWnd* askedMenu = nullptr;
    CRect lastBand;
};

// Registers the frame services for the length of a scope.
class ScopedFrames {
public:
    // Registering returns the services that were in force before, and the destructor registers
    // those again, so scopes can be nested. The services object has to outlive the scope.
    explicit ScopedFrames(CLxFrameServices& services) : m_previous(LxSetFrameServices(&services)) {}
    ~ScopedFrames() { LxSetFrameServices(m_previous); }
    ScopedFrames(const ScopedFrames&) = delete;
    ScopedFrames& operator=(const ScopedFrames&) = delete;

private:
    CLxFrameServices* m_previous;
};

} // namespace

// The frame in charge draws the logo on the menu's DC (an active in-place frame before the menu's own); without
// any frame the band takes the bar face.
TEST_F(MenuBarTest, PopupMenu_TheFrameInChargeDrawsTheLogoAndWithoutOneTheBandTakesTheBarFace)
{
    AnimationScope scope;
    CLxPopupMenu::AnimationType = 0;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    constexpr int kLogo = 24;
    // This frame has no window. It serves as an identity that the menu has to pass on to
    // DrawMenuLogo, and nothing else is asked of it.
    CFrameWnd inPlace;
    struct Case {
        const char* name;
        BOOL ownFrame;   // the menu is opened on the test frame
        BOOL inPlaceSet; // an in-place frame is active
    };
    const Case cases[] = {
        {"the menu's frame", TRUE, FALSE},
        {"an active in-place frame", TRUE, TRUE},
        {"an in-place frame for a menu without a frame", FALSE, TRUE},
        {"no frame at all", FALSE, FALSE},
    };
    const CRect work = WorkArea();
    CBrush& face = g_globalUiData.brBarFace;
    LOGBRUSH faceBrush = {};
    // The colour of the bar face is read from the brush itself, since it is what the band must
    // show when no frame can be asked.
    ASSERT_NE(0, face.GetLogBrush(&faceBrush));
    ASSERT_NE(kFrameLogo, faceBrush.lbColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(c.ownFrame ? &frame : nullptr, work.left + 200, work.top + 100, TwoItemMenu()));
        menu->SetLogo(kLogo, 0);
        PumpMenuMessages(20);
        // A menu of no frame is its own top-level frame.
        ASSERT_EQ(c.ownFrame ? static_cast<CFrameWnd*>(&frame) : menu, menu->GetTopLevelFrame());
        CRect client;
        menu->GetClientRect(client);
        const int depth = menu->GetShadowDepth();
        const int border = menu->GetBorderSize();
        CRect band(client.left, client.top, client.right - depth, client.bottom - depth);
        band.DeflateRect(border, border);
        // Location 0 is the left side, as in the test above: the band covers the border's width
        // and the 24 pixels of the logo from the inner left edge.
        band.right = band.left + border + kLogo;

        const CRect window = WindowRect(menu);
        TestSurface surface(window.Width(), window.Height());
        LogoDrawingFrames frames;
        {
            // The window-less in-place frame is named only while the menu paints.
            frames.inPlace = c.inPlaceSet ? &inPlace : nullptr;
            // The services are registered for the rendering alone. The checks and the closing of
            // the menu run with the previous ones again.
            ScopedFrames scoped(frames);
            RenderMenu(surface, menu, window.TopLeft());
        }
        const CPoint middle = band.CenterPoint();
        // Any frame is enough, the menu's own or the in-place one. If both exist the in-place
        // frame is asked, and in either case there is exactly one call.
        if (c.ownFrame || c.inPlaceSet) {
            EXPECT_EQ(1, frames.asked);
            EXPECT_EQ(c.inPlaceSet ? &inPlace : static_cast<CFrameWnd*>(&frame), frames.askedFrame);
            EXPECT_EQ(menu, frames.askedMenu);
            EXPECT_EQ(RectText(band), RectText(frames.lastBand));
            // Drawn on the menu's own DC, and left as the frame drew it.
            EXPECT_EQ(kFrameLogo, surface.Color(middle.x, middle.y));
        } else {
            EXPECT_EQ(0, frames.asked);
            EXPECT_EQ(faceBrush.lbColor, surface.Color(middle.x, middle.y));
        }
        menu->SendMessage(WM_CLOSE);
        PumpMenuMessages(10);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}
