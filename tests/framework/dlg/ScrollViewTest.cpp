// The scrolling view: its bars, position and DC origin; the form view as a scrolling view; the rich edit view.
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "DlgTestResource.h"
#include "framework/RichEditView.h"
#include "tests/HostWindow.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"

namespace {

// An empty OnDraw is enough to create the view: the tests look at bars, positions and child
// windows, not at a picture.
class CPlainScrollView : public CScrollView {
public:
    void OnDraw(CDC*) override {}
};

// A 200 x 100 scroll view in a popup owner.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 300, 200)));
        view = new CPlainScrollView;
        // The view has no bars yet, so its client area is the full 200 by 100 the tests reckon
        // with.
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner,
                                 AFX_IDW_PANE_FIRST, nullptr));
    }
    // The view deletes itself with its window.
    void TearDown() override { owner.DestroyWindow(); }

    // The visible size without the bars. It changes as bars come and go, so callers read it after
    // SetScrollSizes.
    CSize Client() const
    {
        CRect client;
        view->GetClientRect(&client);
        return client.Size();
    }
    BOOL HasBar(DWORD style) const { return (view->GetStyle() & style) != 0; }

    CWnd owner;
    CPlainScrollView* view = nullptr;
};

} // namespace

TEST_F(ScrollViewTest, ShowsTheBarsItsContentNeedsWithTheVisibleSizeAsPage)
{
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // Half a bar is used below as an overlap, which needs a bar wide enough for half of it to
    // count.
    ASSERT_GT(bar, 4);
    struct Case {
        const char* name;
        CSize total;
        BOOL horizontal;
        BOOL vertical;
    };
    // One bar can make the other necessary. With bars 17 wide, content 192 wide fits into 200 but
    // not into the 183 left beside a vertical bar, so it needs both. Content of exactly the
    // window's size needs none.
    const Case cases[] = {
        {"content fits", CSize(150, 80), FALSE, FALSE},
        {"exactly the window", CSize(200, 100), FALSE, FALSE},
        {"wider", CSize(400, 80), TRUE, FALSE},
        {"taller", CSize(150, 300), FALSE, TRUE},
        {"taller, and too wide beside the vertical bar", CSize(200 - bar / 2, 300), TRUE, TRUE},
        {"wider, and too tall above the horizontal bar", CSize(400, 100 - bar / 2), TRUE, TRUE},
    };
    for (const Case& c : cases) {
        // The same view serves all rows, so a bar the next content no longer needs has to
        // disappear as well.
        view->SetScrollSizes(MM_TEXT, c.total);
        EXPECT_EQ(c.horizontal, HasBar(WS_HSCROLL)) << c.name;
        EXPECT_EQ(c.vertical, HasBar(WS_VSCROLL)) << c.name;
        EXPECT_EQ(CSize(200 - (c.vertical ? bar : 0), 100 - (c.horizontal ? ::GetSystemMetrics(SM_CYHSCROLL) : 0)),
                  Client())
            << c.name;
        SCROLLINFO info = {};
        if (c.vertical) {
            ASSERT_TRUE(view->GetScrollInfo(SB_VERT, &info)) << c.name;
            // A bar's range includes its last value, so 300 rows end at 299. With a page of 100
            // the thumb then stops at 299 - 100 + 1 = 200, where the last row is at the bottom of
            // the view.
            EXPECT_EQ(c.total.cy - 1, info.nMax) << c.name;
            EXPECT_EQ(static_cast<UINT>(Client().cy), info.nPage) << c.name;
        }
        if (c.horizontal) {
            ASSERT_TRUE(view->GetScrollInfo(SB_HORZ, &info)) << c.name;
            EXPECT_EQ(c.total.cx - 1, info.nMax) << c.name;
            EXPECT_EQ(static_cast<UINT>(Client().cx), info.nPage) << c.name;
        }
    }
}

TEST_F(ScrollViewTest, ScrollToPositionStaysInsideTheContent)
{
    view->SetScrollSizes(MM_TEXT, CSize(400, 300));
    // The furthest position shows the content's last pixel at the view's edge. Both bars are
    // there, so with bars 17 wide the view is 183 by 83 and the limit is 217 in both directions.
    const CSize limit = CSize(400, 300) - Client();
    struct Case {
        CPoint asked;
        CPoint expected;
    };
    // Each direction is limited by itself: in the last case x stays 5 while 900 is cut down to the
    // limit.
    for (const Case& c :
         {Case{CPoint(30, 40), CPoint(30, 40)}, Case{CPoint(-10, -5), CPoint(0, 0)},
          Case{CPoint(1000, 1000), CPoint(limit.cx, limit.cy)}, Case{CPoint(5, 900), CPoint(5, limit.cy)}}) {
        view->ScrollToPosition(c.asked);
        EXPECT_EQ(c.expected, view->GetScrollPosition()) << c.asked.x << "," << c.asked.y;
        // In MM_TEXT a logical unit is a pixel, so both positions are equal.
        EXPECT_EQ(c.expected, view->GetDeviceScrollPosition()) << c.asked.x << "," << c.asked.y;
        EXPECT_EQ(c.expected.x, view->GetScrollPos(SB_HORZ)) << c.asked.x << "," << c.asked.y;
        EXPECT_EQ(c.expected.y, view->GetScrollPos(SB_VERT)) << c.asked.x << "," << c.asked.y;
    }
}

TEST_F(ScrollViewTest, PrepareDCPutsTheViewportAtMinusTheScrollPositionOnTheScreenOnly)
{
    view->SetScrollSizes(MM_TEXT, CSize(400, 300));
    view->ScrollToPosition(CPoint(50, 120));
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    // With the origin at (-50, -120), the content's point (50, 120) falls on the view's top left
    // corner.
    EXPECT_EQ(CPoint(-50, -120), dc.GetViewportOrg());
    EXPECT_EQ(MM_TEXT, ::GetMapMode(dc.GetSafeHdc()));

    // A printed page starts at the content's top-left.
    CClientDC printDC(view);
    CPrintInfo info;
    // The print information is what tells printing from the screen. The view is still scrolled to
    // (50, 120), and the page must not take that over.
    view->OnPrepareDC(&printDC, &info);
    EXPECT_EQ(CPoint(0, 0), printDC.GetViewportOrg());
}

TEST_F(ScrollViewTest, ScrollMessagesMoveByLinePageAndToTheEnds)
{
    // A line is 4 wide and 7 high. The page size is given as zero, and the rows below expect a
    // page to be the visible height.
    view->SetScrollSizes(MM_TEXT, CSize(400, 1000), CSize(0, 0), CSize(4, 7));
    const int page = Client().cy;
    const int bottom = 1000 - page;
    struct Case {
        const char* name;
        UINT message;
        UINT code;
        CPoint expected;
    };
    // The rows build on one another. With a visible height of 83 the vertical positions are 7, 90,
    // 83, 917, 917 and 834; then x moves to 4, the jump to the top leaves x alone, and a line up
    // at the top changes nothing.
    const Case cases[] = {
        {"line down", WM_VSCROLL, SB_LINEDOWN, CPoint(0, 7)},
        {"page down", WM_VSCROLL, SB_PAGEDOWN, CPoint(0, 7 + page)},
        {"line up", WM_VSCROLL, SB_LINEUP, CPoint(0, page)},
        {"bottom", WM_VSCROLL, SB_BOTTOM, CPoint(0, bottom)},
        {"line down at the bottom", WM_VSCROLL, SB_LINEDOWN, CPoint(0, bottom)},
        {"page up", WM_VSCROLL, SB_PAGEUP, CPoint(0, bottom - page)},
        {"line right", WM_HSCROLL, SB_LINEDOWN, CPoint(4, bottom - page)},
        {"top", WM_VSCROLL, SB_TOP, CPoint(4, 0)},
        {"line left", WM_HSCROLL, SB_LINEUP, CPoint(0, 0)},
        {"line up at the top", WM_VSCROLL, SB_LINEUP, CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        view->SendMessage(c.message, MAKEWPARAM(c.code, 0), 0);
        EXPECT_EQ(c.expected, view->GetScrollPosition()) << c.name;
        EXPECT_EQ(c.expected.y, view->GetScrollPos(SB_VERT)) << c.name;
    }
    // The thumb takes the content to its position.
    EXPECT_TRUE(view->OnScroll(MAKEWORD(0xFF, SB_THUMBTRACK), 333));
    EXPECT_EQ(CPoint(0, 333), view->GetScrollPosition());
    // OnScroll takes the horizontal code in the low byte and the vertical one in the high byte;
    // 0xFF matches no scroll code, so x stays. The content is already at 333, so the answer is
    // FALSE.
    EXPECT_FALSE(view->OnScroll(MAKEWORD(0xFF, SB_THUMBTRACK), 333));
    // Asked without scrolling, the answer says whether it would move and nothing moves.
    EXPECT_TRUE(view->OnScroll(MAKEWORD(0xFF, SB_TOP), 0, FALSE));
    EXPECT_EQ(CPoint(0, 333), view->GetScrollPosition());
}

TEST_F(ScrollViewTest, TheWheelScrollsByTheUsersLinesPerNotchToBothEnds)
{
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The expected positions multiply lines by line height. WHEEL_PAGESCROLL stands for a page and
    // not for a count, and with 0 the wheel would not scroll.
    ASSERT_NE(lines, static_cast<UINT>(WHEEL_PAGESCROLL));
    ASSERT_GT(lines, 0u);
    const int step = 7 * static_cast<int>(lines);
    // The wheel's distance is a signed number in the high word. Casting to WORD keeps its bits,
    // and 200 notches are 24000, which still fits into 16 signed bits.
    const auto wheel = [](int notches) { return MAKEWPARAM(0, static_cast<WORD>(notches * WHEEL_DELTA)); };
    struct Case {
        const char* name;
        CSize total;
        WPARAM wParam;
        CPoint expected;
    };
    const CSize tall(400, 1000);
    // Only 40 high, so it fits even above a horizontal bar and the wheel has just the sideways
    // direction left.
    const CSize wide(4000, 40);
    view->SetScrollSizes(MM_TEXT, tall, CSize(0, 0), CSize(4, 7));
    // Valid for the tall content, whose horizontal bar already takes its share of the height; so
    // it is read after the sizes are set.
    const int bottom = 1000 - Client().cy;
    // With three lines a step is 21: the positions are 21, 63, still 63 after half a notch, and 42
    // after the next full one. That half and the full notch together move one step, because a part
    // of a notch doesn't scroll. The 200 notches run past both ends and must stop there.
    const Case cases[] = {
        {"a notch down", tall, wheel(-1), CPoint(0, step)},
        {"two more", tall, wheel(-2), CPoint(0, 3 * step)},
        {"half a notch", tall, MAKEWPARAM(0, WHEEL_DELTA / 2), CPoint(0, 3 * step)},
        {"a notch up", tall, wheel(1), CPoint(0, 2 * step)},
        {"far down", tall, wheel(-200), CPoint(0, bottom)},
        {"far up", tall, wheel(200), CPoint(0, 0)},
        {"sideways when the height fits", wide, wheel(-1), CPoint(4 * static_cast<int>(lines), 0)},
        {"and back", wide, wheel(1), CPoint(0, 0)},
    };
    for (const Case& c : cases) {
        // Sizes are set again just when the content changes, so that the other rows start where
        // the one before ended.
        if (view->GetTotalSize() != c.total)
            view->SetScrollSizes(MM_TEXT, c.total, CSize(0, 0), CSize(4, 7));
        view->SendMessage(WM_MOUSEWHEEL, c.wParam, 0);
        EXPECT_EQ(c.expected, view->GetScrollPosition()) << c.name;
    }
}

// A precision touchpad's wheel: thirds of a notch from real input add up to whole notches of the user's lines, and
// a page a notch when that is the user's setting.
TEST_F(ScrollViewTest, RealPartNotchesOfTheWheelScrollByTheUsersSetting)
{
    // Narrower than the view even beside its bar, so the content scrolls vertically and nothing
    // else.
    view->SetScrollSizes(MM_TEXT, CSize(150, 2000), CSize(0, 0), CSize(4, 7));
    owner.ShowWindow(SW_SHOW);
    ASSERT_TRUE(WaitForInputFocus(owner.GetSafeHwnd()));
    // Depending on a Windows setting, the wheel goes to the window with the focus or to the one
    // under the pointer. The view is made both.
    view->SetFocus();
    CRect screen;
    view->GetWindowRect(&screen);
    ASSERT_TRUE(MovePointerTo(screen.CenterPoint()));
    const auto turn = [](int delta) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        // Wheel data is signed although the field is a DWORD; a turn towards the user is negative
        // and keeps its bits in the cast.
        input.mi.mouseData = static_cast<DWORD>(delta);
        ::SendInput(1, &input, sizeof(INPUT));
        EXPECT_TRUE(PumpUntilInputHandled());
    };
    const int page = Client().cy;
    struct Case {
        const char* name;
        UINT lines;
        int delta;
        int expected; // the vertical position after the turn
    };
    // Three turns of -40 add up to -120, one notch of five lines: 5 * 7 = 35. Two halves take it
    // back to 0. With the page setting, two halves move by the visible height.
    const Case cases[] = {
        {"a third of a notch", 5, -WHEEL_DELTA / 3, 0},
        {"two thirds", 5, -WHEEL_DELTA / 3, 0},
        {"the third that makes a notch", 5, -WHEEL_DELTA / 3, 5 * 7},
        {"half a notch back", 5, WHEEL_DELTA / 2, 5 * 7},
        {"and the other half", 5, WHEEL_DELTA / 2, 0},
        {"a page a notch, by halves", WHEEL_PAGESCROLL, -WHEEL_DELTA / 2, 0},
        {"the second half", WHEEL_PAGESCROLL, -WHEEL_DELTA / 2, page},
    };
    for (const Case& c : cases) {
        // Lasts for one turn, while the part of a notch collected so far has to live on in the
        // view until the next.
        const lxtest::WheelLinesSetting lines(c.lines);
        turn(c.delta);
        // The turn's input was pumped above, so a row that expects no movement is checked after
        // its message arrived and not before.
        EXPECT_TRUE(PumpAppMessagesUntil([&] { return view->GetScrollPosition().y == c.expected; }))
            << c.name << ": at " << view->GetScrollPosition().y << ", expected " << c.expected;
    }
}

TEST_F(ScrollViewTest, ScrollingMovesChildWindowsAndGrowingTheViewBringsTheContentBack)
{
    // Gives a child's place in the view's client coordinates, which is what scrolling changes.
    auto childRect = [this](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        return rect;
    };
    // Repeated with the owner hidden, since the children have to move even when nothing is on the
    // screen.
    for (BOOL shown : {TRUE, FALSE}) {
        owner.ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
        view->SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        view->SetScrollSizes(MM_TEXT, CSize(150, 400));
        CWnd child;
        ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 150, 40, 170), view, 5));
        view->ScrollToPosition(CPoint(0, 120));
        // Created at 150 and scrolled by 120, the child's top is at 30.
        EXPECT_EQ(CRect(10, 30, 40, 50), childRect(child)) << (shown ? "shown" : "hidden");

        // Taller than the content: no bar, the content at the top again, the child back in its place.
        view->SetWindowPos(nullptr, 0, 0, 200, 450, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        // 450 is more than the content's 400, so the scroll position of 120 is no longer possible
        // and must be taken back, along with the child's offset.
        EXPECT_FALSE(HasBar(WS_VSCROLL)) << (shown ? "shown" : "hidden");
        EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition()) << (shown ? "shown" : "hidden");
        EXPECT_EQ(CRect(10, 150, 40, 170), childRect(child)) << (shown ? "shown" : "hidden");

        // Shorter again: the bar comes back at the top.
        view->SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        EXPECT_TRUE(HasBar(WS_VSCROLL)) << (shown ? "shown" : "hidden");
        EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition()) << (shown ? "shown" : "hidden");
        // The child object ends with this round, and the next one creates another with the same
        // id.
        child.DestroyWindow();
    }
}

TEST_F(ScrollViewTest, MetricMappingModeScrollsInItsLogicalUnits)
{
    const CSize total(1000, 2000); // tenths of a millimetre
    view->SetScrollSizes(MM_LOMETRIC, total);
    // The device size of the content, as the screen's metric mode gives it.
    HDC screen = ::CreateCompatibleDC(nullptr);
    ::SetMapMode(screen, MM_LOMETRIC);
    // In MM_LOMETRIC y grows upwards, so the bottom of the content is at minus its height.
    // Converted to pixels this gives a positive size.
    POINT corner = {total.cx, -total.cy};
    ::LPtoDP(screen, &corner, 1);
    ::DeleteDC(screen);
    int mode = 0;
    SIZE device = {}, page = {}, line = {};
    view->GetDeviceScrollSizes(mode, device, page, line);
    EXPECT_EQ(MM_LOMETRIC, mode);
    EXPECT_EQ(CSize(corner.x, corner.y), CSize(device));
    EXPECT_EQ(total, view->GetTotalSize());

    // Logical y grows upwards: the content below the top is at negative y.
    view->ScrollToPosition(CPoint(0, -500));
    const CPoint position = view->GetScrollPosition();
    EXPECT_EQ(0, position.x);
    // Positions are kept in whole pixels. At 96 dots per inch a pixel is about 2.6 tenths of a
    // millimetre, so the position may come back up to 3 units off.
    EXPECT_NEAR(-500, position.y, 3);
    const CPoint devicePosition = view->GetDeviceScrollPosition();
    EXPECT_GT(devicePosition.y, 0);
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    EXPECT_EQ(MM_LOMETRIC, ::GetMapMode(dc.GetSafeHdc()));
    // The viewport origin is in pixels in any mapping mode, so it is the negated device position
    // and not the logical one.
    EXPECT_EQ(CPoint(0, -devicePosition.y), dc.GetViewportOrg());
}

TEST(FormViewScrollTest, FormViewScrollsOverItsTemplate)
{
    CWnd owner;
    ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 600, 500)));
    struct FormView : CFormView {
        FormView() : CFormView(IDD_PAGE_FIRST) {}
    };
    struct Case {
        const char* name;
        CSize window;
        BOOL bars;
    };
    // The small window is below the template's size in both directions and needs both bars, the
    // large one needs neither. The template's pixel size depends on the dialog font, so it is
    // checked against 60 and 40 and not against fixed values.
    for (const Case& c : {Case{"smaller than its template", CSize(60, 40), TRUE},
                          Case{"larger than its template", CSize(580, 480), FALSE}}) {
        auto* form = new FormView;
        ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), c.window), &owner,
                                 AFX_IDW_PANE_FIRST, nullptr))
            << c.name;
        EXPECT_TRUE(form->IsKindOf(RUNTIME_CLASS(CScrollView))) << c.name;
        const CSize total = form->GetTotalSize();
        EXPECT_GT(total.cx, 60) << c.name;
        EXPECT_GT(total.cy, 40) << c.name;
        EXPECT_EQ(c.bars, (form->GetStyle() & WS_HSCROLL) != 0) << c.name;
        EXPECT_EQ(c.bars, (form->GetStyle() & WS_VSCROLL) != 0) << c.name;
        form->DestroyWindow();
    }
    owner.DestroyWindow();
}

TEST(RichEditViewTest, TheControlCoversTheViewAndTakesItsFocus)
{
    CWnd owner;
    ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 300, 200)));
    auto* view = new CRichEditView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, AFX_IDW_PANE_FIRST,
                             nullptr));
    CRichEditCtrl& edit = view->GetRichEditCtrl();
    ASSERT_NE(nullptr, edit.GetSafeHwnd());
    EXPECT_EQ(view, edit.GetParent());
    wchar_t className[32] = {};
    ::GetClassNameW(edit.GetSafeHwnd(), className, 32);
    // The Unicode window class of the rich edit control, which shows that a plain edit control
    // wasn't created.
    EXPECT_STREQ(L"RichEdit20W", className);
    // The first size is the one the view was created with, so the control has to fill it from the
    // start; the second shows that it follows a resize.
    for (CSize size : {CSize(200, 100), CSize(150, 80)}) {
        view->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        CRect rect;
        edit.GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        EXPECT_EQ(CRect(CPoint(0, 0), size), rect) << size.cx << "x" << size.cy;
    }
    owner.SetForegroundWindow();
    view->SetFocus();
    // Focus given to the view has to be passed on to the control, where the typing goes.
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    // The control object belongs to the view and is gone after the owner is destroyed, so its
    // handle is copied first.
    const HWND control = edit.GetSafeHwnd();
    owner.DestroyWindow();
    EXPECT_FALSE(::IsWindow(control));
}
