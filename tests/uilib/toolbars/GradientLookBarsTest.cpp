// The gradient look on real bars: the status bar's themed background, tool-bar grippers, the customise button
// drawn as one strip and its menus' borders.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/visual/VisualManager2003.h"

#include <cstdlib>
#include <memory>

namespace {

// Fill colour of the test surfaces. A pixel that still has it was not painted, which lets the
// tests tell drawing from empty space.
constexpr COLORREF kGradientBack = RGB(0, 255, 0);
// Command id given to the customise button of the test bar.
constexpr UINT kGradientCustomizeId = 1234;

// Counts the pixels of the area in which a and b differ, leaving out those where b has the colour
// unlessBIs. The two surfaces are not interchangeable, as only b is tested for it: b is the
// expected drawing. Passing (COLORREF)-1 compares every pixel, since no RGB value equals it.
int PixelsDiffering(const TestSurface& a, const TestSurface& b, const CRect& area, COLORREF unlessBIs)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (b.Color(x, y) != unlessBIs && a.Color(x, y) != b.Color(x, y))
                ++count;
    return count;
}

// Puts the gradient look in force on a real tool bar for each test and takes it out again. Tests
// change colours and switches directly on the look object, then compare what the bar paints with
// what the look's own drawing calls give on a second surface.
class GradientBarsTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // Read before SetUp overwrites it with 32, so that TearDown can put the screen's real
        // depth back.
        m_savedDepth = g_globalUiData.bitsPerPixel;
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
        // The cast is unchecked and depends on the line above, which has just made this class the
        // default.
        look = static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance());
        g_globalUiData.bitsPerPixel = 32;
        // Comes after the depth is set to 32, so the colours are worked out for that depth
        // whatever the screen uses; the assertion below confirms that the gradient mode is on.
        look->RefreshColors();
        ASSERT_TRUE(CLxVisualManager::IsRichColor());
        // Menus are measured and drawn right after they open, so no animation may be under way.
        CLxPopupMenu::AnimationType = 0;
        ASSERT_TRUE(
            bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
        frame.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // A failed assertion leaves a test early and may leave its menu open. It is closed while
        // the look and the bar still exist.
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->SendMessage(WM_CLOSE);
        CLxPopupMenu::AnimationType = 999;
        g_globalUiData.bitsPerPixel = m_savedDepth;
        CLxVisualManager::SetDefaultManager(nullptr);
        ToolbarTest::TearDown();
    }
    // The bar with its customise button, as wide as all its buttons or the width given.
    CCustomizeButton* WithCustomizeButton(BOOL quickCustomize, int width = 0)
    {
        // Enabled before the layout is measured, so the full width includes the customise button.
        bar.EnableCustomizeButton(TRUE, kGradientCustomizeId, L"Customize...", quickCustomize);
        const CSize full = bar.CalcLayout(0x02);
        // A width below the full one, such as full.cx - 30, leaves too little room and forces
        // buttons into the customise button's menu. SWP_FRAMECHANGED makes the window work out its
        // non-client area anew.
        bar.SetWindowPos(nullptr, 0, 0, width > 0 ? width : full.cx, full.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        bar.AdjustLocations();
        // Gives null if the bar has no customise button or one of another class, and the tests
        // assert on that.
        return DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton());
    }
    // A dock bar along an edge of the frame (it deletes itself with its window).
    CLxDockBar* AddDockBar(DWORD alignment)
    {
        auto* dockBar = new CLxDockBar;
        if (!dockBar->CreateDockBar(WS_VISIBLE | alignment, CRect(), &frame, 0))
            return nullptr;
        return dockBar;
    }
    // The bar docked at the top left of a top dock bar.
    CLxDockBar* DockedAtTop()
    {
        CLxDockBar* dockBar = AddDockBar(0x2000);
        if (dockBar == nullptr)
            return nullptr;
        dockBar->SetWindowPos(nullptr, 0, 0, 500, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        // The bar must accept the dock bar's side before it is docked.
        bar.SetEnabledAlignment(0xF000);
        const CSize size = bar.CalcLayout(0x02);
        CRect place(0, 0, size.cx, size.cy);
        // The same rectangle is stored as the recent docked place and passed to the docking call,
        // so both sources of the position agree.
        bar.GetRecentDockInfo().GetRecentDockedRect(TRUE) = place;
        // The return value alone is not taken as proof; the bar must also name this dock bar as
        // its parent.
        if (!bar.DockToDockBar(dockBar, &place, DockMethodRect) || bar.GetParentDockBar() != dockBar)
            return nullptr;
        return dockBar;
    }
    // The bar's frame as its non-client painting draws it.
    std::unique_ptr<TestSurface> PrintedFrame()
    {
        // The surface has the size of the whole window, so its pixel (0, 0) is the window's corner
        // and not the client area's. Tests that mix in client rectangles have to shift them first.
        CRect window;
        bar.GetWindowRect(window);
        auto surface = std::make_unique<TestSurface>(window.Width(), window.Height(), kGradientBack);
        // PRF_NONCLIENT asks for the frame alone, without the client area or the buttons.
        bar.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface->Dc().GetSafeHdc()), PRF_NONCLIENT);
        return surface;
    }
    CLxPopupMenu* OpenChevron(CCustomizeButton* chevron)
    {
        // In the bar's client coordinates, as mouse messages expect. Press and release are sent
        // and not posted, so the menu, if one opens, exists by the time the pointer is returned.
        const CPoint at = chevron->m_rect.CenterPoint();
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        return chevron->GetPopupMenu();
    }

    CLxVisualManager2003* look = nullptr;
    CLxToolBar bar;

private:
    int m_savedDepth = 0;
};

} // namespace

TEST_F(GradientBarsTest, StatusBarBackgroundIsTheThemesStatusBackground)
{
    // Without visual styles there is no theme to compare with, so the test is skipped and does not
    // fail.
    if (look->themeStatusBar == nullptr || look->drawThemeBackground == nullptr)
        GTEST_SKIP() << "no status-bar theme";
    CLxStatusBar status;
    ASSERT_TRUE(status.Create(&frame));
    const CRect area(0, 0, 300, 22);
    TestSurface themed(area.Width(), area.Height(), kGradientBack);
    // The reference is drawn by the theme function directly, with the same rectangle that the look
    // gets below.
    look->drawThemeBackground(look->themeStatusBar, themed.Dc().GetSafeHdc(), 0, 0, &area, nullptr);
    // Guards the comparison: if the theme painted nothing, two untouched surfaces would count as
    // equal.
    ASSERT_LT(themed.CountColor(area, kGradientBack), area.Width() * area.Height()) << "the theme draws nothing";
    TestSurface drawn(area.Width(), area.Height(), kGradientBack);
    look->FillBarBackground(&drawn.Dc(), &status, area, area, FALSE);
    EXPECT_EQ(0, PixelsDiffering(drawn, themed, area, (COLORREF)-1));
    // Switched off, the status bar keeps the gradient of the other bars.
    const int saved = CLxVisualManager2003::ThemedStatusBar;
    // The switch is a static shared by all tests. It is put back right after the drawing and
    // before the check, so a failed check cannot leave it off.
    CLxVisualManager2003::ThemedStatusBar = 0;
    TestSurface plain(area.Width(), area.Height(), kGradientBack);
    look->FillBarBackground(&plain.Dc(), &status, area, area, FALSE);
    CLxVisualManager2003::ThemedStatusBar = saved;
    EXPECT_GT(PixelsDiffering(plain, themed, area, (COLORREF)-1), 0);
    status.DestroyWindow();
}

TEST_F(GradientBarsTest, ToolBarGripperDotsSpanOnlyTheImages)
{
    const CSize cell = bar.GetButtonSize();
    const CSize image = bar.GetImageSize();
    // Gives an inset of at least 2 pixels at each end; with less, dots over the whole cell could
    // hardly be told from dots over the images.
    ASSERT_GE(cell.cy - image.cy, 4);
    for (BOOL horizontal : {TRUE, FALSE}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        const CRect rect = horizontal ? CRect(0, 0, 8, cell.cy) : CRect(0, 0, cell.cx, 8);
        TestSurface surface(rect.Width(), rect.Height(), kGradientBack);
        look->DrawBarGripper(&surface.Dc(), rect, horizontal, &bar);
        const int length = horizontal ? cell.cy : cell.cx;
        // The margin between the cell's edge and the image. A cell 22 high with an image 16 high
        // gives (22 - 16) / 2 = 3.
        const int inset = horizontal ? (cell.cy - image.cy) / 2 : (cell.cx - image.cx) / 2;
        // Start values outside the range: if no dot is found, first stays at length and last at
        // -1, and the checks below fail.
        int first = length, last = -1;
        for (int y = 0; y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x) {
                if (surface.Color(x, y) != look->gripperDotColor)
                    continue;
                // Dots are measured along the gripper: down for a horizontal bar, across for a
                // vertical one.
                const int along = horizontal ? y : x;
                first = std::min(first, along);
                last = std::max(last, along);
            }
        }
        // Dots of 2 pixels every 4, centred in the part the images take.
        const int dots = (length - 2 * inset - 4) / 4;
        // For a length of 22 and an inset of 3, dots is (22 - 6 - 4) / 4 = 3. The first dot begins
        // at 3 + (16 - 12) / 2 = 5, and the last ends at 5 + 8 + 1 = 14, inside the limit of 19.
        ASSERT_GT(dots, 0);
        EXPECT_EQ(inset + (length - 2 * inset - 4 * dots) / 2, first);
        EXPECT_EQ(first + 4 * (dots - 1) + 1, last);
        EXPECT_LT(last, length - inset);
    }
}

TEST_F(GradientBarsTest, CustomizeButtonIsOneStripToTheBarsEdgeWithItsGlyphsOnce)
{
    CCustomizeButton* chevron = WithCustomizeButton(FALSE);
    ASSERT_NE(nullptr, chevron);
    ASSERT_TRUE(chevron->IsStripShown());
    CRect client;
    bar.GetClientRect(client);
    CRect window;
    bar.GetWindowRect(window);
    // The window's rectangle is moved into client coordinates, where its bottom lies below the
    // client area by the thickness of the frame.
    bar.ScreenToClient(window);
    TestSurface painted(client.Width(), client.Height(), kGradientBack);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_TRUE(painted.SavePng("gradient_look_customize_button"));
    // What the look's customise drawing alone paints: a strip from the button down to the bar's edge and on by
    // the size the frame's painting gave the button, with the arrow of the customise command.
    CRect strip = chevron->m_rect;
    // The strip reaches beyond the button and even beyond the surface. A gradient depends on the
    // whole rectangle it is given, so a shorter strip would give other colours inside the button.
    strip.bottom = window.bottom + chevron->GetExtraSize().cy;
    TestSurface expected(client.Width(), client.Height(), kGradientBack);
    look->DrawCustomizeButton(&expected.Dc(), strip, TRUE, 0, TRUE, FALSE);
    // Requires the expected drawing to have painted more pixels than the button is wide, so that
    // the comparison does not run over an almost empty picture.
    ASSERT_GT(chevron->m_rect.Width() * chevron->m_rect.Height() - expected.CountColor(chevron->m_rect, kGradientBack),
              chevron->m_rect.Width());
    // Pixels the customise drawing leaves alone are not compared, because the painted bar shows
    // its own background there.
    EXPECT_EQ(0, PixelsDiffering(painted, expected, chevron->m_rect, kGradientBack));
    // Hot, it is drawn in the highlight colours and gets no frame of its own.
    TestSurface hot(client.Width(), client.Height(), kGradientBack);
    look->FillButtonBackground(&hot.Dc(), chevron, chevron->m_rect, ButtonsIsHighlighted);
    // Called after the fill on the same surface: if it drew a border of its own, the hot picture
    // would differ from the strip alone.
    look->DrawButtonBorder(&hot.Dc(), chevron, chevron->m_rect, ButtonsIsHighlighted);
    TestSurface hotExpected(client.Width(), client.Height(), kGradientBack);
    look->DrawCustomizeButton(&hotExpected.Dc(), strip, TRUE, ButtonsIsHighlighted, TRUE, FALSE);
    // Both surfaces start from the same fill and hold nothing but the button, so here every pixel
    // is compared, unpainted ones too.
    EXPECT_EQ(0, PixelsDiffering(hot, hotExpected, chevron->m_rect, (COLORREF)-1));
    bar.EnableCustomizeButton(FALSE, 0, nullptr);
}

TEST_F(GradientBarsTest, TheBottomLineStopsWhereTheCustomizeButtonBegins)
{
    ASSERT_NE(nullptr, DockedAtTop());
    CCustomizeButton* chevron = WithCustomizeButton(FALSE);
    ASSERT_NE(nullptr, chevron);
    // The line must end this far before the window's right edge, so the width also sets the range
    // checked below.
    const int width = chevron->m_rect.Width();
    ASSERT_GT(width, 4);
    // The line alone: the button's strip, which the frame draws over the line's end, is switched off.
    chevron->SetExtraSizeSwitch(FALSE);
    CRect window;
    bar.GetWindowRect(window);
    TestSurface surface(window.Width(), window.Height(), kGradientBack);
    bar.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_NONCLIENT);
    // Switched on again before the checks, so that a failure does not leave the button changed.
    chevron->SetExtraSizeSwitch(TRUE);
    const int bottom = window.Height() - 1;
    const int end = window.Width() - width;
    // Read at x = 2, clear of the rounded corner. In a window 200 wide with a button 12 wide, end
    // is 188: the line covers pixel 187 and is absent from 188 to 199.
    EXPECT_EQ(look->toolbarBottomLineColor, surface.Color(2, bottom));
    EXPECT_EQ(look->toolbarBottomLineColor, surface.Color(end - 1, bottom));
    for (int x = end; x < window.Width(); ++x)
        EXPECT_NE(look->toolbarBottomLineColor, surface.Color(x, bottom)) << x;
    bar.EnableCustomizeButton(FALSE, 0, nullptr);
}

TEST_F(GradientBarsTest, TheCustomizeButtonsMenuKeepsItsBorderClosed)
{
    const CSize full = bar.CalcLayout(0x02);
    // The full width was measured without the customise button, and 30 pixels are taken off, so
    // some buttons no longer fit and go into the menu.
    CCustomizeButton* chevron = WithCustomizeButton(FALSE, full.cx - 30);
    ASSERT_NE(nullptr, chevron);
    ASSERT_TRUE(chevron->HasHiddenButtons());
    CLxPopupMenu* menu = OpenChevron(chevron);
    ASSERT_NE(nullptr, menu);
    // Placed with its left edge under the button's, so that the button lies along the menu's top side.
    CRect button = chevron->m_rect;
    bar.ClientToScreen(button);
    CRect window;
    menu->GetWindowRect(window);
    // One pixel further left than the button, which puts the button's left edge inside the menu's
    // border and not on its corner.
    menu->SetWindowPos(nullptr, button.left - 1, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    menu->GetClientRect(client);
    // The menu must be wider than the button at both ends, or an opening in its border would reach
    // a corner and the case would be another one.
    ASSERT_GT(client.Width() - menu->GetShadowDepth(), button.Width() + 2);
    // The border runs around the menu without its shadow, which takes the right and bottom margins
    // of the client area.
    const CRect rect(0, 0, client.right - menu->GetShadowDepth(), client.bottom - menu->GetShadowDepth());
    // The gradient look's border, and the flat look's with and without the opening towards the button.
    TestSurface drawn(client.Width(), client.Height(), kGradientBack);
    look->DrawPopupMenuBorder(&drawn.Dc(), menu, rect);
    TestSurface opened(client.Width(), client.Height(), kGradientBack);
    // The class name in front of the call bypasses the gradient look's override and runs the flat
    // look's border on the same object and menu.
    look->CLxVisualManagerXP::DrawPopupMenuBorder(&opened.Dc(), menu, rect);
    look->connectMenuToButton = FALSE;
    TestSurface closed(client.Width(), client.Height(), kGradientBack);
    look->CLxVisualManagerXP::DrawPopupMenuBorder(&closed.Dc(), menu, rect);
    // Restored after the closed drawing; the border under test was drawn earlier, with the switch
    // on, so its closed shape does not come from the switch.
    look->connectMenuToButton = TRUE;
    // Shows that the menu's position would really open the border. Without that difference the
    // next check would prove nothing.
    EXPECT_GT(PixelsDiffering(opened, closed, client, (COLORREF)-1), 0) << "the flat look opens this border";
    EXPECT_EQ(0, PixelsDiffering(drawn, closed, client, (COLORREF)-1));
    menu->SendMessage(WM_CLOSE);
    bar.EnableCustomizeButton(FALSE, 0, nullptr);
}

TEST_F(GradientBarsTest, TheAddOrRemoveButtonsMenuOpensItsBorderBesideItsFirstItem)
{
    const CSize full = bar.CalcLayout(0x02);
    // TRUE for quick customising adds the item that adds or removes buttons, which the test
    // expects in last place.
    CCustomizeButton* chevron = WithCustomizeButton(TRUE, full.cx - 30);
    ASSERT_NE(nullptr, chevron);
    CLxPopupMenu* menu = OpenChevron(chevron);
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar& items = *menu->GetMenuBar();
    const int last = items.GetCount() - 1;
    ASSERT_GT(last, 0);
    auto* addRemove = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, items.GetButton(last));
    ASSERT_NE(nullptr, addRemove);
    ASSERT_TRUE(addRemove->m_addRemoveItem);
    // Pointed at, then opened with the right arrow key.
    const CPoint at = addRemove->m_rect.CenterPoint();
    // The cursor needs screen coordinates, the mouse messages below the menu bar's client
    // coordinates, so both forms of the point are kept.
    CPoint screen = at;
    items.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    items.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    items.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    // The key acts on the highlighted item, so the highlight has to be on the last one before it
    // is sent.
    ASSERT_EQ(last, items.GetHighlightedIndex());
    menu->SendMessage(WM_KEYDOWN, VK_RIGHT);
    CLxPopupMenu* sub = addRemove->GetPopupMenu();
    ASSERT_NE(nullptr, sub);
    CRect client;
    sub->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), kGradientBack);
    sub->DrawFrame(&surface.Dc());
    CRect outer = client;
    // The shadow's margin is cut off, so that outer.right - 1 and outer.bottom - 1 are the
    // border's own pixels.
    outer.right -= sub->GetShadowDepth();
    outer.bottom -= sub->GetShadowDepth();
    CRect parentRect, subRect;
    menu->GetWindowRect(parentRect);
    sub->GetWindowRect(subRect);
    CRect first = sub->GetMenuBar()->GetButton(0)->m_rect;
    // The item's rectangle belongs to the inner menu bar; it is mapped to the popup's client area,
    // where the frame was drawn.
    sub->GetMenuBar()->MapWindowPoints(sub, first);
    // The border column on the parent menu's side takes the bar background along the first item's height.
    const int x = parentRect.left > subRect.left ? outer.right - 1 : outer.left;
    // A submenu whose top is level with the parent's or lower has its opening at the top, beside
    // the first item. One that begins higher is checked at its bottom end instead.
    const BOOL fromTop = parentRect.top <= subRect.top;
    // With outer 100 high and an item 20 high, the bottom case checks rows 79 to 98 and leaves out
    // row 99, the border's own bottom line.
    const int top = fromTop ? 1 : outer.bottom - 1 - first.Height();
    const int bottom = fromTop ? first.bottom : outer.bottom - 1;
    for (int y = top; y < bottom; ++y)
        EXPECT_EQ(look->barBackgroundColor, surface.Color(x, y)) << y;
    // A row near the opposite end, where the border must still be closed. It keeps a frame with no
    // side border at all from passing.
    const int beyond = fromTop ? outer.bottom - 2 : 2;
    EXPECT_EQ(look->menuBorderColor, surface.Color(x, beyond));
    // The submenu is closed before the menu it was opened from.
    sub->SendMessage(WM_CLOSE);
    menu->SendMessage(WM_CLOSE);
    bar.EnableCustomizeButton(FALSE, 0, nullptr);
}

TEST_F(GradientBarsTest, ADockedBarsTopCornersShowItsDockBarsGradient)
{
    CLxDockBar* dockBar = DockedAtTop();
    ASSERT_NE(nullptr, dockBar);
    // Two strong, different colours make the dock bar's gradient change along its width, so a
    // corner filled from the wrong position would be noticed.
    look->barGradientStartColor = RGB(255, 0, 0);
    look->barGradientEndColor = RGB(0, 0, 255);
    CRect window;
    bar.GetWindowRect(window);
    CPoint origin = window.TopLeft();
    // The bar's corner in the dock bar's client coordinates; it turns a column of the printed bar
    // into the matching one of the dock bar's picture.
    dockBar->ScreenToClient(&origin);
    CRect dockClient;
    dockBar->GetClientRect(dockClient);
    TestSurface behind(dockClient.Width(), dockClient.Height(), kGradientBack);
    look->FillBarBackground(&behind.Dc(), dockBar, dockClient, dockClient, FALSE);
    const std::unique_ptr<TestSurface> printed = PrintedFrame();
    // The first and last pixel of the top row are the two rounded corners.
    for (int x : {0, window.Width() - 1}) {
        SCOPED_TRACE(x);
        // The corner must have been painted at all; this gives a clearer failure than the colour
        // comparison alone.
        EXPECT_NE(kGradientBack, printed->Color(x, 0));
        EXPECT_EQ(behind.Color(origin.x + x, origin.y), printed->Color(x, 0));
    }
    // Under the corners the bar's own gradient begins.
    EXPECT_EQ(look->toolbarGradientLightColor, printed->Color(1, 0));
}

TEST_F(GradientBarsTest, ABarOutsideADockBarIsNotRounded)
{
    // Neither floating nor in a dock bar: square corners and no line along the open edge.
    const CSize full = bar.CalcLayout(0x02);
    bar.SetWindowPos(nullptr, 0, 0, full.cx, full.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CRect window;
    bar.GetWindowRect(window);
    const std::unique_ptr<TestSurface> printed = PrintedFrame();
    // The same corner pixels that show the dock bar when docked must hold the bar's own first
    // gradient colour here.
    EXPECT_EQ(look->toolbarGradientLightColor, printed->Color(0, 0));
    EXPECT_EQ(look->toolbarGradientLightColor, printed->Color(window.Width() - 1, 0));
    EXPECT_NE(look->toolbarBottomLineColor, printed->Color(2, window.Height() - 1));
}

TEST_F(GradientBarsTest, ADockedBarsClientAreaContinuesItsFramesGradient)
{
    ASSERT_NE(nullptr, DockedAtTop());
    CRect window;
    bar.GetWindowRect(window);
    CRect client;
    bar.GetClientRect(client);
    CPoint inset(0, 0);
    bar.ClientToScreen(&inset);
    // The distance from the window's corner to the client area's, both in screen coordinates; it
    // links a client pixel to its place in the frame's picture.
    inset -= window.TopLeft();
    // Without a non-client part the two rectangles would be the same, and the comparison would say
    // nothing about continuing a gradient.
    ASSERT_GT(window.Height() - client.Height(), 0);
    const CRect frameRect(0, 0, window.Width(), window.Height());
    TestSurface around(frameRect.Width(), frameRect.Height(), kGradientBack);
    // The whole window is filled here and just the client area below. The two have to agree where
    // they overlap, or a seam would show between frame and buttons.
    look->FillBarBackground(&around.Dc(), &bar, frameRect, CRect(), TRUE);
    TestSurface inside(client.Width(), client.Height(), kGradientBack);
    look->FillBarBackground(&inside.Dc(), &bar, client, client, FALSE);
    // One column in the middle is enough for a gradient that runs from top to bottom, and it stays
    // clear of the rounded corners.
    const int x = client.Width() / 2;
    for (int y = 0; y < client.Height(); ++y)
        EXPECT_EQ(around.Color(inset.x + x, inset.y + y), inside.Color(x, y)) << y;
}

TEST_F(GradientBarsTest, ABarOnTheRightEdgeHasTheTopBarsColourAtTheSameScreenX)
{
    look->barGradientStartColor = RGB(255, 0, 0);
    look->barGradientEndColor = RGB(0, 0, 255);
    CLxDockBar* top = AddDockBar(0x2000);
    CLxDockBar* right = AddDockBar(0x4000);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, right);
    CRect frameClient;
    frame.GetClientRect(frameClient);
    top->SetWindowPos(nullptr, 0, 0, frameClient.Width(), 30, SWP_NOZORDER | SWP_NOACTIVATE);
    // Against the right edge and directly under the top bar, which is 30 high, so both bars cover
    // the same screen columns.
    right->SetWindowPos(nullptr, frameClient.Width() - 100, 30, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    CWinApp app(L"Tovrane");
    // Makes the frame the application's main window while the two bars are filled.
    app.m_pMainWnd = &frame;
    CRect topClient(0, 0, frameClient.Width(), 30);
    TestSurface topSurface(topClient.Width(), topClient.Height(), kGradientBack);
    look->FillBarBackground(&topSurface.Dc(), top, topClient, topClient, FALSE);
    CRect rightClient(0, 0, 100, 100);
    TestSurface rightSurface(100, 100, kGradientBack);
    look->FillBarBackground(&rightSurface.Dc(), right, rightClient, rightClient, FALSE);
    // Cleared before the application object ends, because the frame belongs to the fixture and
    // outlives it.
    app.m_pMainWnd = nullptr;
    CRect placed;
    right->GetWindowRect(placed);
    frame.ScreenToClient(placed);
    ASSERT_GT(placed.left, 100);
    // Keeps placed.left + 99, the last column compared, inside the top bar's picture. With a
    // client width of 600 the bar starts at 500 and that column is 599.
    ASSERT_LE(placed.right, topClient.right);
    for (int x : {0, 50, 99})
        EXPECT_EQ(topSurface.Color(placed.left + x, 0), rightSurface.Color(x, 50)) << x;
}

TEST_F(GradientBarsTest, TheCustomizeButtonContinuesThroughTheFrameOfADockedBar)
{
    ASSERT_NE(nullptr, DockedAtTop());
    CCustomizeButton* chevron = WithCustomizeButton(FALSE);
    ASSERT_NE(nullptr, chevron);
    ASSERT_TRUE(chevron->IsStripShown());
    CRect window;
    bar.GetWindowRect(window);
    CRect own = chevron->m_rect;
    bar.ClientToScreen(own);
    CRect client;
    bar.GetClientRect(client);
    bar.ClientToScreen(client);
    // Now relative to the window's corner, like the printed surface, so it can be used below to
    // leave out the client area.
    client.OffsetRect(-window.left, -window.top);
    // There must be frame below the button, or there is nothing for the strip to continue into.
    ASSERT_GT(window.bottom, own.bottom);
    // Normal, then hot: the hot button takes the highlight colours in the frame as well.
    for (BOOL hot : {FALSE, TRUE}) {
        SCOPED_TRACE(hot ? "hot" : "normal");
        if (hot) {
            const CPoint centre = chevron->m_rect.CenterPoint();
            bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
            // The customise button is the last one of the bar, hence the index. The highlight must
            // be there before the frame is printed.
            ASSERT_TRUE(bar.IsButtonHighlighted(bar.GetCount() - 1));
        }
        // Cleared each time round, so the value checked afterwards was set by this printing and
        // not by an earlier one.
        chevron->SetExtraSize(CSize(0, 0));
        const std::unique_ptr<TestSurface> printed = PrintedFrame();
        // The frame's painting gives the button the height from its bottom edge to the window's; a
        // button ending at 24 in a window ending at 27 gets 3.
        EXPECT_EQ(CSize(0, window.bottom - own.bottom), chevron->GetExtraSize());
        // The strip runs from the button's left edge over the bar's whole thickness.
        const CRect strip(own.left - window.left, 0, window.Width(), window.Height());
        TestSurface expected(window.Width(), window.Height(), kGradientBack);
        look->DrawCustomizeButton(&expected.Dc(), strip, TRUE, hot ? 2 : 0, TRUE, FALSE);
        int compared = 0;
        for (int y = 0; y < window.Height(); ++y)
            for (int x = strip.left; x < strip.right; ++x)
                if (!client.PtInRect(CPoint(x, y)) && expected.Color(x, y) != kGradientBack) {
                    // Counted because the condition may leave out every pixel; the total checked
                    // after the loops makes sure that some were compared.
                    ++compared;
                    EXPECT_EQ(expected.Color(x, y), printed->Color(x, y)) << x << "," << y;
                }
        EXPECT_GT(compared, strip.Width());
    }
    bar.EnableCustomizeButton(FALSE, 0, nullptr);
}

TEST_F(GradientBarsTest, AHighlightedButtonOfAVerticalBarTakesItsGradientFromLeftToRight)
{
    look->schemeRecognized = TRUE;
    // Red and blue alone differ between the two ends, which makes the direction of the gradient
    // easy to read from two pixels.
    look->highlightGradientTopColor = RGB(250, 0, 0);
    look->highlightGradientBottomColor = RGB(0, 0, 250);
    CLxToolbarButton* button = bar.GetButton(0);
    ASSERT_NE(nullptr, button);
    const CRect area(0, 0, 30, 30);
    struct Case {
        BOOL horizontal;
        CPoint light;
        // The points lie in the middle of opposite edges: top and bottom for a horizontal bar,
        // left and right for a vertical one. A gradient in the wrong direction would give both
        // points the same mixed colour.
        CPoint dark;
    } cases[] = {{TRUE, CPoint(15, 0), CPoint(15, 29)}, {FALSE, CPoint(0, 15), CPoint(29, 15)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        // Set on the button itself, without turning the bar; the look is given the button and has
        // to take the direction from it.
        button->m_horizontal = c.horizontal;
        TestSurface surface(area.Width(), area.Height(), kGradientBack);
        look->FillHighlightedArea(&surface.Dc(), area, &look->brHighlightFill, button);
        // Each end within a gradient step of its colour.
        const auto distance = [](COLORREF a, COLORREF b) {
            // Sum of the channel differences. Over 30 pixels red and blue each change by about 250
            // / 29, or 8.6, per pixel, so one step comes to about 17 and a limit of 20 allows one
            // step but not two.
            return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                   std::abs(GetBValue(a) - GetBValue(b));
        };
        EXPECT_LE(distance(look->highlightGradientTopColor, surface.Color(c.light.x, c.light.y)), 20);
        EXPECT_LE(distance(look->highlightGradientBottomColor, surface.Color(c.dark.x, c.dark.y)), 20);
    }
    // Put back because the button belongs to the bar, which is still horizontal.
    button->m_horizontal = TRUE;
}
