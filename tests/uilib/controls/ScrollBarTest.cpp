// The library scroll bar: thumb geometry, notifications from presses and drags, and the custom-colour drawing.
#include "tests/TestSurface.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "tests/HostWindow.h"
#include "tests/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The bar's parent: keeps every WM_VSCROLL it is sent as (code, position).
class ScrollTarget : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL)
            notes.push_back({LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    struct Note {
        int code;
        int pos;
    };
    std::vector<Note> notes;
};

class ScrollBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreatePopupOwner(parent, CRect(0, 0, 100, 300)));
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 20, 220), &parent, 7));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
        bar.SetScrollInfo(&info, TRUE);
        colors.face = RGB(10, 10, 30);  // dark: the thumb is derived lighter
        bar.SetColors(&colors, FALSE);
        arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    }
    void TearDown() override { parent.DestroyWindow(); }

    void Click(CPoint point)
    {
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    ScrollTarget parent;
    CLxScrollBar bar;
    ScrollBarColorData colors;
    int arrow = 0;
};

} // namespace

TEST(ScrollBarGeometry, ThumbFollowsRangePageAndPosition)
{
    CLxScrollBar logic;
    logic.horizontal = FALSE;
    logic.barRect = CRect(0, 0, 20, 200);
    const int a = ::GetSystemMetrics(SM_CYVSCROLL);
    const int track = 200 - 2 * a;
    struct Case {
        int min, max, page, pos;
        int top, size;  // size 0: no thumb
    };
    const Case cases[] = {
        {0, 99, 10, 0, a, ::MulDiv(track, 10, 100)},
        {0, 99, 10, 90, a + track - ::MulDiv(track, 10, 100), ::MulDiv(track, 10, 100)},
        {0, 9, 20, 0, 0, 0},   // the range fits in the page
        {0, 99, 0, 99, a + ::MulDiv(track - a, 99, 100), a},  // no page: the arrow's size, end never reached
    };
    for (const Case& c : cases) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, c.min, c.max, static_cast<UINT>(c.page), c.pos, 0};
        const CRect thumb = logic.GetThumbRect(TRUE, &info);
        if (c.size == 0) {
            EXPECT_TRUE(thumb.IsRectEmpty()) << c.max << "/" << c.page;
            continue;
        }
        EXPECT_EQ(c.top, thumb.top) << c.pos << "/" << c.page;
        EXPECT_EQ(c.size, thumb.Height()) << c.pos << "/" << c.page;
    }
    logic.barRect = CRect(0, 0, 20, 2 * a - 2);  // shorter than two arrows: no thumb
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 0, 0};
    EXPECT_TRUE(logic.GetThumbRect(TRUE, &info).IsRectEmpty());
    EXPECT_TRUE(logic.GetThumbRect(FALSE, &info).IsRectEmpty());
}

TEST(ScrollBarGeometry, ThumbFillingTheTrackGivesTheMinimum)
{
    CLxScrollBar logic;
    logic.barRect = CRect(0, 0, 20, 200);
    const int a = ::GetSystemMetrics(SM_CYVSCROLL);
    logic.startThumbRect = CRect(0, a, 20, 200 - a);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 5, 50, 10, 5, 0};
    EXPECT_EQ(5, logic.PosFromThumb(40, info));
}

TEST_F(ScrollBarTest, SetColors_WithoutFaceChangesNothing_WithFaceSwitchesToStyleFour)
{
    CLxScrollBar other;
    ScrollBarColorData none;
    other.SetColors(&none, FALSE);
    EXPECT_EQ(1, other.style);
    EXPECT_EQ(4, bar.style);
    ASSERT_TRUE(CLxDrawManager::IsDarkColor(colors.face));
    EXPECT_TRUE(bar.IsLibraryDrawn());
    EXPECT_EQ(CLxDrawManager::ColorMakeLighter(colors.face, 0.3), bar.colors.thumbFace);
    other.StoreValueAndRedraw(0, FALSE);
    EXPECT_FALSE(other.IsLibraryDrawn());
}

TEST_F(ScrollBarTest, ArrowAndTrackPresses_NotifyTheParentAndEndTheScroll)
{
    Click(CPoint(10, 220 - 2));
    ASSERT_EQ(2u, parent.notes.size());
    EXPECT_EQ(SB_LINEDOWN, parent.notes[0].code);
    EXPECT_EQ(SB_ENDSCROLL, parent.notes[1].code);
    parent.notes.clear();
    Click(CPoint(10, 220 - arrow - 3));
    ASSERT_EQ(2u, parent.notes.size());
    EXPECT_EQ(SB_PAGEDOWN, parent.notes[0].code);
    parent.notes.clear();
    Click(CPoint(10, 2));
    EXPECT_EQ(SB_LINEUP, parent.notes[0].code);
    EXPECT_EQ(nullptr, ::GetCapture()) << "released with the button";
    EXPECT_EQ(0, bar.pressedPart);
}

// An arrow pressed before any plain move and released under the pointer is hot; once the pointer is away from the
// bar it is drawn plain again.
TEST_F(ScrollBarTest, ReleasedArrowLosesItsHotStateWhenThePointerIsAway)
{
    ::SetCursorPos(900, 700);
    const CPoint up(10, 2);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(up.x, up.y));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    EXPECT_EQ(CLxScrollBar::PartFirstArrow, bar.hotPart);
    const DWORD start = ::GetTickCount();
    while (bar.hotPart != CLxScrollBar::PartNone && ::GetTickCount() - start < 3000)
        PumpAppMessages(20);
    EXPECT_EQ(CLxScrollBar::PartNone, bar.hotPart) << "the arrow stays hot";
}

// A part lit by moves with the button held down since a press elsewhere (the bar holds no capture) is drawn plain
// again once the pointer is away; so is one lit by a plain move.
TEST_F(ScrollBarTest, PartLitByAMoveLosesItsHotStateWhenThePointerIsAway)
{
    for (const UINT keys : {0u, static_cast<UINT>(MK_LBUTTON)}) {
        SCOPED_TRACE(keys);
        ::SetCursorPos(900, 700);
        bar.SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(10, 2));
        EXPECT_EQ(CLxScrollBar::PartFirstArrow, bar.hotPart);
        const DWORD start = ::GetTickCount();
        while (bar.hotPart != CLxScrollBar::PartNone && ::GetTickCount() - start < 3000)
            PumpAppMessages(20);
        EXPECT_EQ(CLxScrollBar::PartNone, bar.hotPart) << "the arrow stays hot";
        EXPECT_EQ(CLxScrollBar::PartNone, bar.pressedPart);
    }
}

TEST_F(ScrollBarTest, ThumbDrag_TracksThePosition_SnapsBackFarAcross_AndWritesItOnRelease)
{
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    bar.GetScrollInfo(&info, SIF_ALL);
    bar.barRect = CRect(0, 0, 20, 220);
    const CRect thumb = bar.GetThumbRect(TRUE, &info);
    const CPoint grip(10, thumb.CenterPoint().y);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(grip.x, grip.y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    ASSERT_EQ(3, bar.pressedPart);
    const int track = 220 - 2 * arrow;
    const int travel = track - thumb.Height();
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, grip.y + travel / 2));
    const int expected = static_cast<int>(travel / 2 * 91.0 / travel + 0.5);
    EXPECT_EQ(SB_THUMBTRACK, parent.notes.back().code);
    EXPECT_EQ(expected, parent.notes.back().pos);
    SCROLLINFO tracked = {sizeof(SCROLLINFO), SIF_TRACKPOS};
    ::GetScrollInfo(bar.m_hWnd, SB_CTL, &tracked);
    EXPECT_EQ(expected, tracked.nTrackPos);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x + 200, grip.y + travel / 2));
    EXPECT_EQ(0, parent.notes.back().pos) << "150 pixels across puts the thumb back";
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, grip.y + travel));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x, grip.y + travel));
    ASSERT_GE(parent.notes.size(), 2u);
    EXPECT_EQ(SB_THUMBPOSITION, parent.notes[parent.notes.size() - 2].code);
    EXPECT_EQ(91, parent.notes[parent.notes.size() - 2].pos);
    EXPECT_EQ(SB_ENDSCROLL, parent.notes.back().code);
    EXPECT_EQ(91, bar.GetScrollPos());
}

TEST_F(ScrollBarTest, StyleFourDrawing_FillsTrackInFaceAndThumbInItsShade)
{
    TestSurface surface(20, 220, RGB(255, 255, 255));
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    bar.GetScrollInfo(&info, SIF_ALL);
    const CRect thumb = bar.GetThumbRect(TRUE, &info);
    EXPECT_EQ(bar.colors.thumbFace, surface.Color(10, thumb.CenterPoint().y));
    EXPECT_EQ(colors.face, surface.Color(10, thumb.bottom + 10)) << "the track after the thumb";
    EXPECT_NE(surface.Color(10, thumb.CenterPoint().y), surface.Color(10, thumb.bottom + 10));
    surface.SavePng("scrollbar_style4");

    SCROLLINFO fits = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 5, 10, 0, 0};
    bar.SetScrollInfo(&fits, TRUE);
    TestSurface disabled(20, 220, RGB(255, 255, 255));
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(disabled.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_EQ(colors.face, disabled.Color(10, thumb.CenterPoint().y)) << "a range inside one page shows no thumb";
}

// A gradient thumb shades from left to right in both orientations: a horizontal bar from its fill to the second
// colour, a vertical bar from the second colour to its fill; each column is one colour.
TEST(ScrollBarStyleFour, GradientThumbShadesAcrossX)
{
    struct Case {
        const char* name;
        DWORD style;
        CRect rect;
        bool fillOnLeft;
    } const cases[] = {{"horizontal", SBS_HORZ, CRect(0, 0, 220, 20), true},
                       {"vertical", SBS_VERT, CRect(0, 0, 20, 220), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd parent;
        ASSERT_TRUE(CreatePopupOwner(parent, CRect(0, 0, 300, 300)));
        CLxScrollBar bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | c.style, c.rect, &parent, 7));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 30, 0, 0};
        bar.SetScrollInfo(&info, TRUE);
        ScrollBarColorData colors;
        colors.face = RGB(10, 10, 30);
        colors.thumbFace = RGB(0, 0, 160);
        colors.gradient = TRUE;
        bar.SetColors(&colors, FALSE);
        TestSurface surface(c.rect.Width(), c.rect.Height(), RGB(255, 0, 255));
        bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        bar.GetScrollInfo(&info, SIF_ALL);
        const CRect thumb = bar.GetThumbRect(TRUE, &info);
        ASSERT_FALSE(thumb.IsRectEmpty());
        const COLORREF left = c.fillOnLeft ? colors.thumbFace : bar.colors.gradientColor;
        const COLORREF right = c.fillOnLeft ? bar.colors.gradientColor : colors.thumbFace;
        auto similar = [](COLORREF a, COLORREF b) {
            return std::abs(GetRValue(a) - GetRValue(b)) <= 6 && std::abs(GetGValue(a) - GetGValue(b)) <= 6 &&
                   std::abs(GetBValue(a) - GetBValue(b)) <= 6;
        };
        const int top = thumb.top + 1, bottom = thumb.bottom - 2;
        for (const int x : {thumb.left, thumb.right - 1})
            EXPECT_EQ(surface.Color(x, top), surface.Color(x, bottom)) << "column " << x;
        EXPECT_TRUE(similar(left, surface.Color(thumb.left, top)))
            << std::hex << left << " " << surface.Color(thumb.left, top);
        EXPECT_TRUE(similar(right, surface.Color(thumb.right - 1, top)))
            << std::hex << right << " " << surface.Color(thumb.right - 1, top);
        parent.DestroyWindow();
    }
}

// An arrow's glyph is white or black by the colour its arrow is filled with now: a hot arrow in a darker hot
// shade can take the white glyph where the plain arrow has the black one.
TEST_F(ScrollBarTest, StyleFourArrowGlyphFollowsTheHotFill)
{
    ScrollBarColorData light;
    light.face = RGB(10, 10, 30);
    light.thumbFace = RGB(184, 184, 184); // lightness just above 0.7
    light.hotShades = TRUE;
    bar.SetColors(&light, FALSE);
    ASSERT_NE(light.thumbFace, bar.colors.hotFace);
    bar.hotPart = CLxScrollBar::PartFirstArrow;
    TestSurface surface(20, 220, RGB(255, 0, 255));
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    const CRect first(0, 0, 20, arrow), second(0, 220 - arrow, 20, 220);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(bar.colors.hotFace, surface.Color(1, 1)) << "the hot arrow's fill";
    EXPECT_GT(surface.CountColor(first, white), 3) << "a white glyph on the darker hot fill";
    EXPECT_EQ(light.thumbFace, surface.Color(1, 220 - arrow + 1));
    EXPECT_EQ(0, surface.CountColor(second, white)) << "a dark glyph on the light plain fill";
}

// A long range: a step of one leaves the thumb on its pixels, and the bar is not drawn again for it; a step that
// moves the thumb draws the bar as a full redraw does. Both for the system-drawn bar and the library-drawn one.
TEST(ScrollBarRedraw, ANewPositionRedrawsTheBarOnlyWhenTheThumbMoves)
{
    struct Case {
        const char* name;
        bool libraryDrawn;
    } const cases[] = {{"system-drawn", false}, {"library-drawn", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 300), nullptr, 0));
        CLxScrollBar bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 20, 240), &parent, 7));
        if (c.libraryDrawn) {
            ScrollBarColorData colors;
            colors.face = RGB(10, 10, 30);
            bar.SetColors(&colors, FALSE);
        }
        ASSERT_EQ(c.libraryDrawn, bar.IsLibraryDrawn() != FALSE);
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 1000000, 20, 500000, 0};
        bar.SetScrollInfo(&info, TRUE);
        bar.UpdateWindow();
        const CPoint mark(10, ::GetSystemMetrics(SM_CYVSCROLL) + 3); // on the track, far above the thumb
        const COLORREF magenta = RGB(255, 0, 255);
        HDC dc = ::GetDC(bar.GetSafeHwnd());
        ::SetPixel(dc, mark.x, mark.y, magenta);
        ::ReleaseDC(bar.GetSafeHwnd(), dc);
        TestSurface shown(20, 240), redrawn(20, 240);

        bar.SetScrollPos(500001, TRUE);
        EXPECT_EQ(500001, bar.GetScrollPos());
        shown.CopyFromWindow(bar.GetSafeHwnd());
        EXPECT_EQ(magenta, shown.Color(mark.x, mark.y)) << "the thumb stayed: no redraw";

        bar.SetScrollPos(900000, TRUE);
        shown.CopyFromWindow(bar.GetSafeHwnd());
        EXPECT_NE(magenta, shown.Color(mark.x, mark.y)) << "the thumb moved: redrawn";
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        redrawn.CopyFromWindow(bar.GetSafeHwnd());
        EXPECT_EQ(0, shown.CountDifferences(redrawn));

        // A new range through the scroll information moves the thumb too.
        SCROLLINFO shorter = {sizeof(SCROLLINFO), SIF_RANGE, 0, 1000, 0, 0, 0};
        bar.SetScrollInfo(&shorter, TRUE);
        shown.CopyFromWindow(bar.GetSafeHwnd());
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        redrawn.CopyFromWindow(bar.GetSafeHwnd());
        EXPECT_EQ(0, shown.CountDifferences(redrawn));
        parent.DestroyWindow();
    }
}

// A parent laid out again moves and widens, and moves its bar back to the same place on screen: the bar is
// painted anew there (its old place showed the parent's moved picture), for a system-drawn bar and a library one.
TEST(ScrollBarRedraw, ABarMovedInItsParentIsPaintedWhereItLands)
{
    for (const bool libraryDrawn : {false, true}) {
        SCOPED_TRACE(libraryDrawn ? "library-drawn" : "system-drawn");
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(100, 0, 200, 300), nullptr, 0));
        CLxScrollBar bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(80, 0, 100, 240), &parent, 7));
        if (libraryDrawn) {
            ScrollBarColorData colors;
            colors.face = RGB(10, 10, 30);
            bar.SetColors(&colors, FALSE);
        }
        ASSERT_EQ(libraryDrawn, bar.IsLibraryDrawn() != FALSE);
        parent.UpdateWindow();
        bar.UpdateWindow();
        CRect update;
        ASSERT_FALSE(bar.GetUpdateRect(update, FALSE));

        parent.SetWindowPos(nullptr, 60, 0, 140, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.SetWindowPos(nullptr, 120, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect client;
        bar.GetClientRect(client);
        EXPECT_TRUE(bar.GetUpdateRect(update, FALSE));
        EXPECT_EQ(client, update) << "the bar is not painted where it landed";
        parent.DestroyWindow();
    }
}
