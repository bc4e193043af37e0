// Caption buttons: glyphs by hit-test code, size, hidden and disabled drawing, scroll buttons, the menu button.
#include "BarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

namespace {

// A pixel that still shows this green was not painted, which is how the tests prove that a hidden
// button, or a scroll button without a rectangle, drew nothing.
constexpr COLORREF kBackground = RGB(0, 255, 0);

// Pixels that differ between two surfaces inside a rectangle.
int CountDifferences(const TestSurface& a, const TestSurface& b, const CRect& rect)
{
    int count = 0;
    // The right and bottom edges are excluded, as in any CRect: a rectangle of (6, 6, 28, 28)
    // compares 22 by 22 pixels.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += a.Color(x, y) != b.Color(x, y) ? 1 : 0;
    return count;
}

// The glyph alone, as the base look places it on the bar face inside a button's rectangle.
void DrawExpectedGlyph(TestSurface& surface, const CRect& rect, int glyph, BOOL pressed)
{
    // The face is filled one pixel in from the button's edge, so the outermost ring of the
    // expected surface keeps the background colour. Comparisons must therefore leave the border
    // out.
    CRect face = rect;
    face.DeflateRect(1, 1);
    surface.Dc().FillSolidRect(&face, BarPalette::barFace);
    CRect glyphRect = rect;
    // A pressed button shifts its glyph one pixel right and down, while the face under it stays
    // where it was.
    if (pressed)
        glyphRect.OffsetRect(1, 1);
    MenuGlyphImages::DrawCentered(&surface.Dc(), glyph, glyphRect,
                                  MenuGlyphImages::GetVariantForBackground(BarPalette::barFace, TRUE));
}

// The popup menu a caption menu button opened, seen from a timer inside its loop.
struct MenuSeen {
    // In screen coordinates. It stays empty when the timer never found an open menu, and the
    // corner check then fails.
    CRect rect;
    BOOL buttonPushed = FALSE;
    BOOL choose = FALSE;
};
// A timer procedure takes no argument of the caller's, so the test and the callback share these
// two globals. They point to locals of one loop pass and must be set before the timer starts.
MenuSeen* g_menuSeen = nullptr;
CLxCaptionMenuButton* g_menuButton = nullptr;

// Runs while ShowMenu is still waiting on the open menu, since a menu's modal loop dispatches
// timer messages. It must also close the menu, otherwise ShowMenu would not return to the test.
void CALLBACK LookAtOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    // "#32768" is the window class of system popup menus. When none is visible yet the callback
    // returns with the timer still running and looks again at the next tick.
    const HWND menu = ::FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !::IsWindowVisible(menu))
        return;
    ::KillTimer(nullptr, id);
    ::GetWindowRect(menu, &g_menuSeen->rect);
    // Read while the menu is open, because the test expects both flags to be cleared once ShowMenu
    // has returned.
    g_menuSeen->buttonPushed = g_menuButton->m_pressed && g_menuButton->m_menuShown;
    // The keys are posted, not sent, so that the menu's own loop picks them up after this callback
    // returns: Down selects the first item and Return chooses it, giving 4101.
    if (g_menuSeen->choose) {
        // The first item chosen from the keyboard.
        ::PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    } else {
        ::EndMenu();
    }
}

} // namespace

using CaptionButtonTest = BarTest;

TEST_F(CaptionButtonTest, EachHitCodeShowsItsGlyphForOrientationAndMaximisedState)
{
    // A row holds the hit code, the two arguments and the glyph expected for them. Code 8 gives 9,
    // 1, 13 or 7 depending on both arguments; -1 means the code has no glyph, as for 0, 21 and 28.
    struct Case {
        UINT code;
        BOOL horizontal, maximized;
        int glyph;
    } cases[] = {
        {8, TRUE, TRUE, 9},     {8, TRUE, FALSE, 1},    {8, FALSE, TRUE, 13},   {8, FALSE, FALSE, 7},
        {9, FALSE, TRUE, 15},   {9, TRUE, FALSE, 16},   {19, FALSE, FALSE, 5},  {20, TRUE, TRUE, 5},
        {23, FALSE, FALSE, 27}, {24, FALSE, FALSE, 28}, {25, TRUE, TRUE, 13},   {26, FALSE, FALSE, 6},
        {27, FALSE, FALSE, 4},  {28, FALSE, FALSE, -1}, {29, FALSE, FALSE, 24}, {30, FALSE, FALSE, 13},
        {31, FALSE, FALSE, 17}, {32, FALSE, FALSE, 14}, {0, FALSE, FALSE, -1},  {21, FALSE, FALSE, -1},
    };
    for (const Case& c : cases) {
        CLxCaptionButton button(c.code);
        EXPECT_EQ(c.glyph, button.GetIconId(c.horizontal, c.maximized)) << c.code << " " << c.horizontal << c.maximized;
    }
    // Scroll buttons answer from their code whatever they are asked.
    CLxDockingBarScrollButton up(kHitScrollUpButton);
    EXPECT_EQ(GlyphTriangleUpLarge, up.GetIconId(TRUE, TRUE));
}

TEST_F(CaptionButtonTest, EveryButtonIsTheGlyphWithItsMarginsAndAHiddenOneIsAPoint)
{
    CLxCaptionButton button(kHitPinButton, TRUE);
    EXPECT_TRUE(button.m_leftAligned);
    EXPECT_EQ(4, CLxCaptionButton::s_marginX);
    EXPECT_EQ(4, CLxCaptionButton::s_marginY);
    const CSize glyph = MenuGlyphImages::GetImageSize();
    const CSize extra = CLxVisualManager::GetInstance()->GetCaptionButtonExtraSize();
    const CSize size = CLxCaptionButton::GetSize();
    // The 8 is the margin of 4 on both sides: a glyph 9 wide with no extra size from the visual
    // manager gives a button 17 wide.
    EXPECT_EQ(glyph.cx + 8 + extra.cx, size.cx);
    EXPECT_EQ(glyph.cy + 8 + extra.cy, size.cy);
    button.m_position = CPoint(30, 5);
    EXPECT_EQ(CRect(CPoint(30, 5), size), button.GetRect());
    // Hiding empties the rectangle but keeps its place, so the button takes no room and its
    // position is still there when it is shown again.
    button.m_hidden = TRUE;
    EXPECT_EQ(CRect(30, 5, 30, 5), button.GetRect());

    TestSurface surface(60, 40, kBackground);
    button.Draw(&surface.Dc(), TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(60 * 40, surface.CountColor(CRect(0, 0, 60, 40), kBackground));
}

TEST_F(CaptionButtonTest, ButtonsDrawTheirGlyphFramedOrPressedAndDisabledOnesWithoutAFrame)
{
    struct Case {
        UINT code;
        // Being pushed does not give the pressed look by itself: the pin row sets just that flag
        // and expects the raised frame, while pushed with highlighted, or with droppedDown,
        // expects the pressed one.
        BOOL pushed, highlighted, droppedDown, enabled, disabledArgument;
        BOOL framed;
        BOOL pressedLook;
        int glyph;
    } cases[] = {
        {kHitMiniFrameCloseButton, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, GlyphClose},
        {kHitMaxButton, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE, TRUE, GlyphMaximize},
        {kHitMinButton, TRUE, FALSE, TRUE, TRUE, FALSE, TRUE, TRUE, GlyphRestore},
        {kHitPinButton, TRUE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, GlyphPinOn},
        // A disabled button has no frame, also when the owner passes FALSE.
        {kHitMiniFrameCloseButton, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, GlyphClose},
        {kHitMenuButton, FALSE, TRUE, FALSE, TRUE, TRUE, FALSE, FALSE, GlyphTriangleDownLarge},
    };
    const CSize size = CLxCaptionButton::GetSize();
    for (const Case& c : cases) {
        CLxCaptionButton button(c.code);
        button.m_position = CPoint(5, 5);
        button.m_pressed = c.pushed;
        button.m_highlighted = c.highlighted;
        button.m_droppedDown = c.droppedDown;
        button.m_enabled = c.enabled;
        TestSurface drawn(size.cx + 10, size.cy + 10, kBackground);
        button.Draw(&drawn.Dc(), TRUE, FALSE, FALSE, c.disabledArgument);
        const CRect rect = button.GetRect();
        // The top left pixel tells the frame apart: background for none, dark shadow for pressed,
        // light for raised.
        const COLORREF corner = drawn.Color(rect.left, rect.top);
        if (!c.framed)
            EXPECT_EQ(kBackground, corner) << c.code;
        else if (c.pressedLook)
            EXPECT_EQ(BarPalette::barDarkShadow, corner) << c.code;
        else
            EXPECT_EQ(BarPalette::barLight, corner) << c.code;

        // Inside the frames only the glyph stands on the face; a disabled glyph is grey, not the active one.
        TestSurface expected(size.cx + 10, size.cy + 10, kBackground);
        DrawExpectedGlyph(expected, rect, c.glyph, c.pressedLook);
        CRect inner = rect;
        // Two pixels go on each side, because the expected surface has no frame to compare there.
        inner.DeflateRect(2, 2);
        if (c.framed)
            EXPECT_EQ(0, CountDifferences(drawn, expected, inner)) << c.code;
        else
            EXPECT_GT(CountDifferences(drawn, expected, inner), 0) << c.code;
    }
}

TEST_F(CaptionButtonTest, AScrollButtonIsDrawnInItsRectangleOnlyWhenItHasOne)
{
    CLxDockingBarScrollButton button(kHitScrollDownButton);
    TestSurface surface(40, 40, kBackground);
    button.Draw(&surface.Dc(), TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(40 * 40, surface.CountColor(CRect(0, 0, 40, 40), kBackground));

    // A rectangle is not enough: the hidden flag still suppresses the drawing, and clearing it
    // below is what makes the button appear.
    button.SetRect(CRect(4, 4, 30, 30));
    button.m_hidden = TRUE;
    button.Draw(&surface.Dc(), TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(40 * 40, surface.CountColor(CRect(0, 0, 40, 40), kBackground));

    button.m_hidden = FALSE;
    button.Draw(&surface.Dc(), TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(BarPalette::barLight, surface.Color(4, 4));
    TestSurface expected(40, 40, kBackground);
    DrawExpectedGlyph(expected, CRect(4, 4, 30, 30), GlyphTriangleDownLarge, FALSE);
    EXPECT_EQ(0, CountDifferences(surface, expected, CRect(6, 6, 28, 28)));
}

TEST_F(CaptionButtonTest, TheMenuOpensAtTheButtonsBottomRightAndKeepsTheChosenCommand)
{
    // Ending the menu without a choice must leave command 0; choosing the first item must leave
    // its identifier.
    struct Case {
        BOOL choose;
        int command;
    } cases[] = {{FALSE, 0}, {TRUE, 4101}};
    for (const Case& c : cases) {
        CLxCaptionMenuButton button(kHitMenuButton);
        button.m_position = CPoint(40, 3);
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 4101, L"First");
        ::AppendMenuW(menu, MF_STRING, 4102, L"Second");
        MenuSeen seen;
        seen.choose = c.choose;
        g_menuSeen = &seen;
        g_menuButton = &button;
        // A timer without a window gets its identifier from the system, and the callback receives
        // that same value to stop it. The second KillTimer after ShowMenu covers a menu that never
        // appeared.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, LookAtOpenMenu);
        button.ShowMenu(menu, &frame);
        ::KillTimer(nullptr, timer);
        ::DestroyMenu(menu);

        CRect window;
        frame.GetWindowRect(&window);
        // The button's position counts from the frame's window corner, not its client area. With
        // the window at (100, 100) and a button 17 by 17, the menu belongs at (157, 120).
        const CPoint corner = window.TopLeft() + button.m_position + CLxCaptionButton::GetSize();
        EXPECT_EQ(corner, seen.rect.TopLeft()) << c.choose;
        EXPECT_TRUE(seen.buttonPushed) << c.choose;
        EXPECT_EQ(c.command, button.m_chosenCommand) << c.choose;
        EXPECT_FALSE(button.m_pressed) << c.choose;
        EXPECT_FALSE(button.m_menuShown) << c.choose;
    }
}
