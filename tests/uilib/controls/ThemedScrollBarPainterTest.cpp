// A system-drawn library scroll bar painted by the library: the same pixels as the system's own bar.
#include "tests/HostWindow.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ScrollBar.h"

#include <gtest/gtest.h>

namespace {

// Checks that scroll bars painted by the library match, pixel for pixel, the bars the system draws
// with the same settings. A table of cases drives the fixture: its tests make a library bar and a
// plain system bar on one parent, give both the same range, size and state, and count the
// differing pixels of their copies. Cases the painter declines are compared too. The last test
// compares no pixels and asks the painter whether it would paint under a given cursor and capture.
// This class only makes the painter reachable for those questions.
class PaintedBar : public CLxScrollBar {
public:
    using CLxScrollBar::themedPainter;
};

struct BarCase {
    const char* name;
    bool vertical;
    // The size along the bar in pixels; the size across comes from the system metrics.
    int length;
    int minimum, maximum, page, position;
    // 0: enabled; ESB_* flags; -1: the window disabled.
    int disable;
    // The library paints it (else the system does, as the painter cannot match it).
    bool paintedByLibrary;
};

// The bottom and right cases use the last position a bar can reach, maximum - page + 1: 20000 - 30
// + 1 = 19971, 100 - 80 + 1 = 21 and 100 - 30 + 1 = 71. The odd lengths 299 and 301 bring rounding
// into the comparison.
const BarCase barCases[] = {
    {"VerticalTopSmallThumb", true, 300, 0, 20000, 30, 0, 0, true},
    {"VerticalMiddleSmallThumb", true, 300, 0, 20000, 30, 10000, 0, true},
    {"VerticalBottomSmallThumb", true, 300, 0, 20000, 30, 19971, 0, true},
    {"VerticalTopLargeThumb", true, 300, 0, 100, 80, 0, 0, true},
    {"VerticalMiddleLargeThumb", true, 301, 0, 100, 80, 10, 0, true},
    {"VerticalBottomLargeThumb", true, 300, 0, 100, 80, 21, 0, true},
    {"VerticalNoPage", true, 300, 0, 100, 0, 50, 0, true},
    {"VerticalDisabled", true, 300, 0, 100, 30, 20, ESB_DISABLE_BOTH, true},
    {"VerticalWindowDisabled", true, 300, 0, 100, 30, 20, -1, true},
    {"HorizontalLeft", false, 300, 0, 20000, 30, 0, 0, true},
    {"HorizontalMiddle", false, 299, 0, 100, 30, 40, 0, true},
    {"HorizontalRight", false, 300, 0, 100, 30, 71, 0, true},
    {"HorizontalLargeThumb", false, 250, 0, 50, 45, 3, 0, true},
    {"HorizontalDisabled", false, 300, 0, 100, 30, 20, ESB_DISABLE_BOTH, true},
    // Pictures the system draws its own way: left to it.
    {"VerticalUpArrowDisabled", true, 300, 0, 100, 30, 0, ESB_DISABLE_UP, false},
    {"VerticalDownArrowDisabled", true, 300, 0, 100, 30, 20, ESB_DISABLE_DOWN, false},
    {"VerticalRangeFitsThePage", true, 300, 0, 100, 200, 0, 0, false},
    {"VerticalShorterThanTwoArrows", true, 30, 0, 100, 30, 0, 0, false},
};

class ThemedScrollBarPaint : public ::testing::TestWithParam<BarCase> {
protected:
    void SetUp() override
    {
        // The parent must be visible, as the children of a hidden window get no paint.
        ASSERT_TRUE(CreatePopupOwner(parent, CRect(0, 0, 700, 400), WS_VISIBLE));
        // The cursor away from both bars: a bar under the mouse shows hot parts.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Creates a bar of the case at this place: the library's when library is set, else a plain system bar.
    void Make(CWnd& bar, bool library, CPoint at)
    {
        const BarCase& c = GetParam();
        // A bar has the system's standard thickness, so only its length varies between the cases.
        const CSize size = c.vertical ? CSize(::GetSystemMetrics(SM_CXVSCROLL), c.length)
                                      : CSize(c.length, ::GetSystemMetrics(SM_CYHSCROLL));
        const DWORD style = WS_CHILD | WS_VISIBLE | (c.vertical ? SBS_VERT : SBS_HORZ);
        // The cast is valid only because callers that set library pass a CLxScrollBar. The library
        // bar is made by its own Create and the other straight from the system's window class.
        if (library)
            ASSERT_TRUE(static_cast<CLxScrollBar&>(bar).Create(style, CRect(at, size), &parent, 7));
        else
            ASSERT_TRUE(bar.CreateEx(0, L"ScrollBar", L"", style, CRect(at, size), &parent, 8));
        // The final 0 is the track position, which is ignored when values are set.
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, c.minimum, c.maximum, static_cast<UINT>(c.page), c.position, 0};
        ::SetScrollInfo(bar.GetSafeHwnd(), SB_CTL, &info, TRUE);
        // -1 is not an ESB_* value, so it is tested first. It disables the whole window, while the
        // flags disable arrows and 0 leaves the bar as it is.
        if (c.disable == -1)
            bar.EnableWindow(FALSE);
        else if (c.disable != 0)
            ::EnableScrollBar(bar.GetSafeHwnd(), SB_CTL, c.disable);
        // Painted at once, so the pixels can be copied and the painter has its kept pictures when
        // Make returns.
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    // Beside the library's bar at (3, 5), clear of it; x + y even as there, for the track's checked pattern.
    CPoint SystemBarPlace() const { return GetParam().vertical ? CPoint(40, 10) : CPoint(10, 40); }

    // Owns both bars as child windows, so it has to exist before Make is called.
    CWnd parent;
};

} // namespace

TEST_P(ThemedScrollBarPaint, DrawsTheSystemsPictureOfTheBar)
{
    const BarCase& c = GetParam();
    PaintedBar library;
    CWnd system;
    Make(library, true, CPoint(3, 5));
    Make(system, false, SystemBarPlace());
    // The painter is meant for bars in the system's look, so the comparison needs a bar the
    // library does not draw in its own.
    ASSERT_FALSE(library.IsLibraryDrawn());
    EXPECT_EQ(c.paintedByLibrary, library.themedPainter.CanPaint(library.GetSafeHwnd()) != FALSE);
    if (c.paintedByLibrary) {
        EXPECT_GT(library.themedPainter.GetKeptPictureCount(), 0u) << "arrows kept after a paint";
    }

    CRect client;
    library.GetClientRect(client);
    // Both surfaces start in the same colour, so a pixel that neither copy writes counts as equal.
    TestSurface painted(client.Width(), client.Height(), RGB(7, 7, 7));
    TestSurface expected(client.Width(), client.Height(), RGB(7, 7, 7));
    painted.CopyFromWindow(library.GetSafeHwnd());
    expected.CopyFromWindow(system.GetSafeHwnd());
    // This holds for the declined cases as well, where the system's own drawing must come through
    // unchanged.
    EXPECT_EQ(0, painted.CountDifferences(expected));
    // Painted again from the kept arrow pictures: still the same.
    library.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    painted.CopyFromWindow(library.GetSafeHwnd());
    EXPECT_EQ(0, painted.CountDifferences(expected));
}

TEST_P(ThemedScrollBarPaint, MovesTheThumbAsTheSystemDoes)
{
    const BarCase& c = GetParam();
    // The skip also leaves the test, so no windows are made for these cases.
    if (c.disable != 0)
        GTEST_SKIP() << "a disabled bar shows no thumb";
    PaintedBar library;
    CWnd system;
    Make(library, true, CPoint(3, 5));
    Make(system, false, SystemBarPlace());
    CRect client;
    library.GetClientRect(client);
    TestSurface painted(client.Width(), client.Height()), expected(client.Width(), client.Height());
    // The maximum lies past the last position when there is a page, and the bars then stop short
    // of it: with a maximum of 100 and a page of 30, asking for 100 gives 71. Both bars are asked
    // for the same value, so the clamping is compared as well.
    const int positions[] = {c.minimum, (c.minimum + c.maximum) / 2, c.maximum};
    for (int position : positions) {
        // The library's bar redraws through its own paint; the system's bar draws itself.
        library.SetScrollPos(position, TRUE);
        ::SetScrollPos(system.GetSafeHwnd(), SB_CTL, position, TRUE);
        painted.CopyFromWindow(library.GetSafeHwnd());
        expected.CopyFromWindow(system.GetSafeHwnd());
        EXPECT_EQ(0, painted.CountDifferences(expected)) << "at " << position;
    }
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(StatesAndShapes, ThemedScrollBarPaint, ::testing::ValuesIn(barCases),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// Uses no fixture, so it makes and destroys its own parent and sets the cursor itself.
TEST(ThemedScrollBarPainter, LeavesABarUnderTheMouseOrTrackingItToTheSystem)
{
    CWnd parent;
    ASSERT_TRUE(CreatePopupOwner(parent, CRect(0, 0, 200, 400), WS_VISIBLE));
    PaintedBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 27, 310), &parent, 7));
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 50, 0};
    bar.SetScrollInfo(&info, TRUE);
    CRect shown;
    // Screen coordinates, as SetCursorPos expects them.
    bar.GetWindowRect(shown);
    // The last case has the cursor at the same place as the first, so only the capture can make
    // the answer differ.
    struct Case {
        const char* name;
        CPoint cursor;
        bool capture;
        bool painted;
    } const cases[] = {
        {"away", CPoint(shown.right + 50, shown.bottom + 50), false, true},
        {"over the first arrow", CPoint(shown.left + 5, shown.top + 5), false, false},
        {"over the track", CPoint(shown.left + 5, shown.CenterPoint().y), false, false},
        {"away with the capture", CPoint(shown.right + 50, shown.bottom + 50), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetCursorPos(c.cursor.x, c.cursor.y);
        if (c.capture)
            bar.SetCapture();
        // The painter is asked directly, with no repaint and no pumping of messages after the
        // cursor moved.
        EXPECT_EQ(c.painted, bar.themedPainter.CanPaint(bar.GetSafeHwnd()) != FALSE);
        // Released in the same pass, or the capture would carry over to whatever runs next.
        if (c.capture)
            ::ReleaseCapture();
    }
    parent.DestroyWindow();
}
