// The library's bars over a list box, an edit and a tree in a dialog: they follow the windows' scroll state,
// and clicks and drags on them scroll the windows; with the base look the windows keep the system's bars.
#include "ControlsDialog.h"
#include "ControlsTestResource.h"
#include "tests/TestSurface.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/controls/ListBox.h"
#include "uilib/controls/ListCtrl.h"
#include "uilib/controls/TreeCtrl.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

namespace {

// Puts the library's scroll bars on real list, edit and tree windows and compares what is painted
// with what the windows report. The test look gives each bar part a flat colour, so the thumb can
// be found by colour in a picture copied from a window's DC. The fixture sets the controls mask
// and the look before it creates the dialog, and resets them after destroying it. Tests scroll by
// message or posted mouse input, let Settle run the paints, then compare pixels, scroll
// information and the wrapper's records.
constexpr COLORREF kThumb = RGB(200, 30, 30);
constexpr COLORREF kPressedThumb = RGB(120, 0, 0);
constexpr COLORREF kTrack = RGB(30, 200, 30);
constexpr COLORREF kArrow = RGB(30, 30, 200);

// A look that draws scroll bars: each part one flat colour.
class CScrollTestLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CScrollTestLook)
public:
    // This answer is what brings the library's bars in: under the base look the wrapper clears its
    // records and leaves the system's bars.
    BOOL IsScrollBarOwnerDrawn() override { return TRUE; }
    void DrawScrollBarThumbFace(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL pressed, BOOL) override
    {
        ++thumbs;
        pDC->FillSolidRect(rect, pressed ? kPressedThumb : kThumb);
    }
    void DrawScrollBarButton(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kArrow);
    }
    void FillScrollBarTrack(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kTrack);
    }
    // Shared by the bars of all the windows, so a test zeroes it after things have settled and
    // then asks whether anything was redrawn at all.
    static int thumbs;
};
int CScrollTestLook::thumbs = 0;
IMPLEMENT_DYNCREATE(CScrollTestLook, CLxVisualManager)

using WrappedListBox = TLxInternalScrollBarWrapperWnd<CListBox>;
using WrappedEdit = TLxInternalScrollBarWrapperWnd<CEdit>;
using WrappedTree = TLxInternalScrollBarWrapperWnd<CTreeCtrl>;

class ScrollingDialog : public CDialog {
public:
    ScrollingDialog() : CDialog(IDD_FONTS_SCROLLING) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The template's controls already exist at this point, so they are attached to here, while
        // the library's own two are created further down.
        list.SubclassDlgItem(IDC_SCROLL_LIST, this);
        edit.SubclassDlgItem(IDC_SCROLL_EDIT, this);
        tree.SubclassDlgItem(IDC_SCROLL_TREE, this);
        CString text;
        for (int i = 0; i < 60; ++i) {
            const CString line = Line(i);
            list.AddString(line);
            tree.InsertItem(line);
            text += line + L"\r\n";
        }
        // A list box does not work out its horizontal range from its strings; without an extent
        // set by hand the horizontal bar would have nothing to scroll.
        list.SetHorizontalExtent(900);
        edit.SetWindowText(text);
        // Scrolling up by more than the 60 lines leaves the first line at the top wherever the
        // edit stood, and the tests count from there.
        edit.LineScroll(-100);
        // The library's own list box and edit under them, switched to the visual-manager mode by their dialog.
        const DWORD bars = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
        libraryList.Create(bars | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, CRect(10, 190, 170, 310), this, 95);
        libraryEdit.Create(bars | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(190, 190, 350, 310), this, 96);
        libraryList.SetFont(GetFont());
        libraryEdit.SetFont(GetFont());
        for (int i = 0; i < 60; ++i)
            libraryList.AddString(Line(i));
        libraryList.SetHorizontalExtent(900);
        libraryEdit.SetWindowText(text);
        libraryEdit.LineScroll(-100);
        for (CWnd* wnd : {static_cast<CWnd*>(&libraryList), static_cast<CWnd*>(&libraryEdit)})
            wnd->SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
        // SWP_FRAMECHANGED makes Windows recalculate the frame although neither size nor place
        // changes, so the client areas are laid out anew with the bars.
        for (CWnd* wnd : {static_cast<CWnd*>(&list), static_cast<CWnd*>(&edit), static_cast<CWnd*>(&tree),
                          static_cast<CWnd*>(&libraryList), static_cast<CWnd*>(&libraryEdit)})
            wnd->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        return TRUE;
    }
    static CString Line(int i)
    {
        CString line;
        line.Format(L"Line %d of the scrolled windows, long enough to need a horizontal bar", i);
        return line;
    }
    WrappedListBox list;
    WrappedEdit edit;
    WrappedTree tree;
    CLxListBox libraryList;
    CLxEdit libraryEdit;
};

// The window as it shows on screen, frame included.
struct WindowPicture {
    // The window DC has its origin at the window's corner, not the client area's, so the picture
    // shares its coordinates with barRect and cornerRect.
    explicit WindowPicture(CWnd& wnd) : surface(Width(wnd), Height(wnd))
    {
        HDC dc = ::GetWindowDC(wnd.m_hWnd);
        ::BitBlt(surface.Dc().GetSafeHdc(), 0, 0, surface.Width(), surface.Height(), dc, 0, 0, SRCCOPY);
        ::ReleaseDC(wnd.m_hWnd, dc);
    }
    static int Width(CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(r);
        return r.Width();
    }
    static int Height(CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(r);
        return r.Height();
    }
    // The span [first, last] of thumb pixels along the bar's middle line; (-1, -1) when none.
    std::pair<int, int> ThumbSpan(const RECT& bar, BOOL horizontal) const
    {
        // The start is set at the first hit and the end moves with each later one, so pixels 20 to
        // 39 give (20, 39). A gap inside the thumb would not show in the result.
        std::pair<int, int> span(-1, -1);
        const int across = horizontal ? (bar.top + bar.bottom) / 2 : (bar.left + bar.right) / 2;
        const int from = horizontal ? bar.left : bar.top;
        const int to = horizontal ? bar.right : bar.bottom;
        for (int along = from; along < to; ++along) {
            const COLORREF c = horizontal ? surface.Color(along, across) : surface.Color(across, along);
            // A thumb still drawn as pressed counts too, so the span does not depend on the
            // button's state.
            if (c != kThumb && c != kPressedThumb)
                continue;
            if (span.first < 0)
                span.first = along;
            span.second = along;
        }
        return span;
    }
    TestSurface surface;
};

class InternalScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedMask = g_globalUiData.vistaControlsMask;
        g_globalUiData.vistaControlsMask = 0xFFFF;
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CScrollTestLook));
        ASSERT_TRUE(dlg.Create(IDD_FONTS_SCROLLING));
        dlg.ShowWindow(SW_SHOWNOACTIVATE);
        // The tests use the real cursor and copy pixels from the window, so the dialog is kept
        // above other windows.
        dlg.SetWindowPos(&CWnd::wndTopMost, 340, 180, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        Settle();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        CLxVisualManager::SetDefaultManager(nullptr);
        g_globalUiData.vistaControlsMask = savedMask;
    }
    // Runs several rounds because one paint may take in the change of one bar only, and the other
    // bar then needs a further paint.
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            dlg.UpdateWindow();
            PumpMessages(dlg.m_hWnd);
        }
    }
    // The painted thumb of a bar lies where the window's scroll information puts it.
    void ExpectThumbFollowsInfo(CWnd& wnd, CLxInternalScrollBarWrapper& wrapper, int bar)
    {
        // The expected place comes from the bar's own GetThumbRect, fed with the window's live
        // scroll information, so the check ties the pixels, the window and the wrapper's stored
        // copy together.
        CLxScrollBarImpl& logic = bar == SB_HORZ ? wrapper.horzBar : wrapper.vertBar;
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
        ASSERT_TRUE(::GetScrollInfo(wnd.m_hWnd, bar, &info));
        const CRect expected = logic.GetThumbRect(TRUE, &info);
        // An empty rectangle would leave nothing to compare with the picture.
        ASSERT_FALSE(expected.IsRectEmpty());
        const WindowPicture picture(wnd);
        const auto span = picture.ThumbSpan(logic.barRect, bar == SB_HORZ);
        const int first = bar == SB_HORZ ? expected.left : expected.top;
        // The rectangle's far side is exclusive while the span holds the last pixel itself: a
        // thumb from 20 to 40 ends at pixel 39.
        const int last = (bar == SB_HORZ ? expected.right : expected.bottom) - 1;
        EXPECT_EQ(first, span.first) << "thumb start at position " << info.nPos;
        EXPECT_EQ(last, span.second) << "thumb end at position " << info.nPos;
        // The wrapper's records hold the horizontal bar at index 0 and the vertical one at index
        // 1.
        EXPECT_EQ(info.nPos, wrapper.lastInfo[bar == SB_HORZ ? 0 : 1].nPos);
    }
    // A screen point at a window-coordinate point of a window.
    static CPoint ToScreen(CWnd& wnd, CPoint windowPoint)
    {
        CRect r;
        wnd.GetWindowRect(r);
        return windowPoint + r.TopLeft();
    }
    // The point is taken by value because ScreenToClient overwrites it. On a bar right of or below
    // the client area the result lies outside the client rectangle, as it does for a window
    // holding the capture.
    static LPARAM ClientParam(CWnd& wnd, CPoint screen)
    {
        ::ScreenToClient(wnd.m_hWnd, &screen);
        return MAKELPARAM(screen.x, screen.y);
    }
    // Presses on the bar at a window point, moves to another (same point: none) and releases there.
    void Drag(CWnd& wnd, CPoint from, CPoint to)
    {
        // The real cursor is moved along with the posted messages, so code that asks for the
        // cursor position gets the same answer as code that reads the message.
        const CPoint down = ToScreen(wnd, from);
        const CPoint up = ToScreen(wnd, to);
        ::SetCursorPos(down.x, down.y);
        // The window's own hit test must name a scroll bar; the same code then goes into the
        // non-client messages, as Windows itself would send it.
        const LRESULT hit = wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(down.x, down.y));
        // A fatal failure leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(hit == HTVSCROLL || hit == HTHSCROLL) << hit;
        ::PostMessageW(wnd.m_hWnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(down.x, down.y));
        ::PostMessageW(wnd.m_hWnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(down.x, down.y));
        // The press has to be handled before the cursor moves on, or a handler reading the cursor
        // would see the end point as the start of the drag.
        PumpMessages(dlg.m_hWnd);
        if (to != from) {
            ::SetCursorPos(up.x, up.y);
            ::PostMessageW(wnd.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(wnd, up));
            PumpMessages(dlg.m_hWnd);
        }
        ::PostMessageW(wnd.m_hWnd, WM_LBUTTONUP, 0, ClientParam(wnd, up));
        Settle();
    }

    ScrollingDialog dlg;
    int savedMask = 0;
};

int ScrollPos(CWnd& wnd, int bar)
{
    return ::GetScrollPos(wnd.m_hWnd, bar);
}

} // namespace

TEST_F(InternalScrollBarTest, BarsFollowTheWindowsScrollingBothWays)
{
    // Both pointers lead to the same object through two of its base classes: one to send messages
    // and read scroll state, the other to reach the bar records.
    struct Target {
        const char* name;
        CWnd* wnd;
        CLxInternalScrollBarWrapper* wrapper;
        int bar;
    };
    const Target targets[] = {
        {"list vertical", &dlg.list, &dlg.list, SB_VERT},
        {"list horizontal", &dlg.list, &dlg.list, SB_HORZ},
        {"edit vertical", &dlg.edit, &dlg.edit, SB_VERT},
        {"tree vertical", &dlg.tree, &dlg.tree, SB_VERT},
    };
    // The downward steps come first so that the upward ones have room. With a page of P and no end
    // reached, the sum is 3P + 1 - 1 - 2P = P, so the position stays above 0 and a step that fails
    // to move is noticed.
    const WORD steps[] = {SB_PAGEDOWN, SB_PAGEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP, SB_PAGEUP};
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(WS_HSCROLL | WS_VSCROLL, t.wrapper->scrollStyles & (WS_HSCROLL | WS_VSCROLL))
            << "both bars shown";
        ExpectThumbFollowsInfo(*t.wnd, *t.wrapper, t.bar);
        int previous = ScrollPos(*t.wnd, t.bar);
        for (const WORD step : steps) {
            t.wnd->SendMessage(t.bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, step, 0);
            Settle();
            const int pos = ScrollPos(*t.wnd, t.bar);
            const BOOL forward = step == SB_PAGEDOWN || step == SB_LINEDOWN;
            EXPECT_TRUE(forward ? pos > previous : pos < previous) << "step " << step << " " << previous << "->" << pos;
            previous = pos;
            ExpectThumbFollowsInfo(*t.wnd, *t.wrapper, t.bar);
        }
    }
    WindowPicture picture(dlg.list);
    picture.surface.SavePng("internalscrollbar_list");
    EXPECT_EQ(g_globalUiData.barFaceColor, picture.surface.Color(dlg.list.cornerRect.left + 2,
                                                                   dlg.list.cornerRect.top + 2))
        << "the corner between the bars";
}

TEST_F(InternalScrollBarTest, ClicksAndDragsOnTheBarsScrollTheWindow)
{
    WrappedListBox& list = dlg.list;
    const CRect vert(list.vertBar.barRect);
    // Length of an arrow button along the bar. Half of it in from the bar's end is the middle of
    // the arrow, which is where the clicks below land.
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    ASSERT_EQ(0, ScrollPos(list, SB_VERT));

    // Equal start and end points make Drag a plain click.
    Drag(list, CPoint(vert.CenterPoint().x, vert.bottom - arrow / 2), CPoint(vert.CenterPoint().x, vert.bottom - arrow / 2));
    EXPECT_EQ(1, list.GetTopIndex()) << "the down arrow scrolls one line";
    EXPECT_EQ(1, ScrollPos(list, SB_VERT));
    ExpectThumbFollowsInfo(list, list, SB_VERT);

    Drag(list, CPoint(vert.CenterPoint().x, vert.top + arrow / 2), CPoint(vert.CenterPoint().x, vert.top + arrow / 2));
    EXPECT_EQ(0, list.GetTopIndex()) << "the up arrow scrolls back";

    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    ::GetScrollInfo(list.m_hWnd, SB_VERT, &info);
    CRect thumb = list.vertBar.GetThumbRect(TRUE, &info);
    // Three pixels past the thumb lands on the track between it and the down arrow. From the top,
    // one page down puts the line numbered nPage first.
    Drag(list, CPoint(vert.CenterPoint().x, thumb.bottom + 3), CPoint(vert.CenterPoint().x, thumb.bottom + 3));
    EXPECT_EQ(static_cast<int>(info.nPage), list.GetTopIndex()) << "the track below the thumb pages down";
    ExpectThumbFollowsInfo(list, list, SB_VERT);

    // The thumb dragged down 30 pixels and then back to the top.
    ::GetScrollInfo(list.m_hWnd, SB_VERT, &info);
    thumb = list.vertBar.GetThumbRect(TRUE, &info);
    // The expected position is worked out before the drag by the bar's own conversion. It takes
    // the thumb's offset from the end of the up arrow, so a thumb 40 pixels past the arrow and
    // moved by 30 is asked for 70. No drag is under way yet, so startThumbRect is filled in by
    // hand.
    const int start = thumb.top - vert.top - arrow;
    const CPoint grip(vert.CenterPoint().x, thumb.CenterPoint().y);
    list.vertBar.startThumbRect = thumb;
    const int expected = list.vertBar.PosFromThumb(start + 30, info);
    Drag(list, grip, grip + CPoint(0, 30));
    // The list already stands at nPage from the click on the track, so the target must lie beyond
    // it, or a drag that did nothing could pass.
    EXPECT_GT(expected, static_cast<int>(info.nPage));
    EXPECT_EQ(expected, ScrollPos(list, SB_VERT));
    EXPECT_EQ(expected, list.GetTopIndex());
    ExpectThumbFollowsInfo(list, list, SB_VERT);

    ::GetScrollInfo(list.m_hWnd, SB_VERT, &info);
    thumb = list.vertBar.GetThumbRect(TRUE, &info);
    const CPoint grip2(vert.CenterPoint().x, thumb.CenterPoint().y);
    // The pointer ends at the top of the arrow, higher than the thumb can go, so this also checks
    // that the position stops at 0.
    Drag(list, grip2, CPoint(grip2.x, vert.top));
    EXPECT_EQ(0, ScrollPos(list, SB_VERT)) << "dragged to the top";
    EXPECT_EQ(0, list.GetTopIndex());
    ExpectThumbFollowsInfo(list, list, SB_VERT);

    const CRect horz(list.horzBar.barRect);
    Drag(list, CPoint(horz.right - arrow / 2, horz.CenterPoint().y), CPoint(horz.right - arrow / 2, horz.CenterPoint().y));
    EXPECT_GT(ScrollPos(list, SB_HORZ), 0) << "the right arrow scrolls the list sideways";
    ExpectThumbFollowsInfo(list, list, SB_HORZ);
    EXPECT_EQ(nullptr, ::GetCapture()) << "the capture is given back";
}

TEST_F(InternalScrollBarTest, UnchangedScrollStateDoesNotRepaintTheBars)
{
    // A paint stores the information of the first bar found changed; one more takes in the other.
    dlg.list.InvalidateRect(nullptr, FALSE);
    Settle();
    // Zeroed only after the first round has brought the stored information up to date; a thumb
    // drawn from here on means a repaint without a change.
    CScrollTestLook::thumbs = 0;
    dlg.list.InvalidateRect(nullptr, FALSE);
    Settle();
    EXPECT_EQ(0, CScrollTestLook::thumbs) << "a paint with the same information";
    dlg.list.SetTopIndex(5);
    Settle();
    EXPECT_GT(CScrollTestLook::thumbs, 0) << "a paint after scrolling";
}

TEST_F(InternalScrollBarTest, BarGeometryAndClientAreaBySide)
{
    struct Case {
        DWORD style;
        DWORD exStyle;
        BOOL barOnLeft;   // in the client-area calculation
        BOOL corner;
    };
    // Either extended style alone moves the vertical bar to the left, and the two together cancel
    // out, which puts it back on the right. A corner exists only where both bars do.
    const Case cases[] = {
        {WS_VSCROLL, 0, FALSE, FALSE},
        {WS_VSCROLL | WS_HSCROLL, 0, FALSE, TRUE},
        {WS_VSCROLL, WS_EX_LEFTSCROLLBAR, TRUE, FALSE},
        {WS_VSCROLL, WS_EX_LAYOUTRTL, TRUE, FALSE},
        {WS_VSCROLL | WS_HSCROLL, WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR, FALSE, TRUE},
    };
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.style << " " << c.exStyle);
        WrappedListBox box;
        // The box stays empty, so LBS_DISABLENOSCROLL is needed: without it a list box hides its
        // vertical bar when there is nothing to scroll.
        ASSERT_TRUE(box.CreateEx(c.exStyle, L"ListBox", L"", WS_CHILD | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL | c.style,
                                 CRect(0, 0, 120, 100), &dlg, 90));
        EXPECT_EQ(c.style & (WS_HSCROLL | WS_VSCROLL), box.scrollStyles);
        RECT proposed = {0, 0, 120, 100};
        // With FALSE as wParam, lParam points to a plain rectangle that goes in as the window and
        // comes back as the client area. With bars 17 wide, 0 to 120 becomes 0 to 103, or 17 to
        // 120 with the bar on the left, and a horizontal bar cuts the bottom from 100 to 83.
        box.SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&proposed));
        EXPECT_EQ(c.barOnLeft ? cx : 0, proposed.left);
        EXPECT_EQ(c.barOnLeft ? 120 : 120 - cx, proposed.right);
        EXPECT_EQ((c.style & WS_HSCROLL) ? 100 - cy : 100, proposed.bottom);
        // No DC is passed; the checks that follow read the rectangles, not pixels.
        box.DrawNcScrollBars(nullptr, -1);
        EXPECT_EQ(c.corner, !::IsRectEmpty(&box.cornerRect));
        if (c.corner) {
            EXPECT_EQ(100 - cy, box.vertBar.barRect.bottom) << "the vertical bar ends above the corner";
            EXPECT_EQ(cx * cy, CRect(box.cornerRect).Width() * CRect(box.cornerRect).Height());
        }
        box.DestroyWindow();
    }
}

TEST_F(InternalScrollBarTest, BaseLookLeavesTheSystemBars)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    // Only this list box is told of the change, so the checks below keep to it.
    dlg.list.SendMessage(CLxVisualManager::ChangeMessage());
    EXPECT_EQ(0u, dlg.list.scrollStyles) << "a look without scroll bars clears the records";
    EXPECT_TRUE(::IsRectEmpty(&dlg.list.vertBar.barRect));
    const UINT messages[] = {WM_NCPAINT, WM_NCHITTEST, WM_NCLBUTTONDOWN, WM_MOUSEMOVE, WM_SIZE};
    for (const UINT message : messages) {
        // Set to TRUE beforehand, so that FALSE afterwards shows ProcessMessage itself declined
        // the message and left it to the system.
        BOOL handled = TRUE;
        dlg.list.ProcessMessage(message, message == WM_NCLBUTTONDOWN ? HTVSCROLL : 1, 0, &handled);
        EXPECT_FALSE(handled) << message;
    }
    CRect client, window;
    dlg.list.GetClientRect(client);
    dlg.list.GetWindowRect(window);
    // The + 1 turns the comparison into at most: a window 160 wide with a 17-pixel bar may have a
    // client area of 143 but not 144.
    EXPECT_LT(client.Width(), window.Width() - ::GetSystemMetrics(SM_CXVSCROLL) + 1)
        << "the system still reserves its own bar";
}

namespace {

// First visible line of an edit or a list box. Whatever is not an edit is cast to a list box
// unchecked, so callers must pass one of the two.
int FirstLine(CWnd& wnd)
{
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, &wnd))
        return edit->GetFirstVisibleLine();
    return static_cast<CListBox&>(wnd).GetTopIndex();
}

} // namespace

// The library's list box and multi-line edit carry the library's bars: drawn in their frames, and a click on the
// down arrow, a drag of the thumb and the wheel scroll them, the painted thumb following.
TEST_F(InternalScrollBarTest, LibraryListBoxAndEditScrollByTheirBarsAndTheWheel)
{
    struct Case {
        const char* name;
        CWnd* wnd;
        CLxInternalScrollBarWrapper* wrapper;
    };
    const Case cases[] = {{"list box", &dlg.libraryList, &dlg.libraryList},
                          {"edit", &dlg.libraryEdit, &dlg.libraryEdit}};
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd& wnd = *c.wnd;
        CLxInternalScrollBarWrapper& bars = *c.wrapper;
        ASSERT_TRUE(bars.IsInternalScrollBarEnabled());
        EXPECT_EQ(static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL), bars.scrollStyles);
        const CRect vert(bars.vertBar.barRect);
        ASSERT_FALSE(vert.IsRectEmpty()) << "the library's vertical bar is laid out";
        {
            const WindowPicture picture(wnd);
            EXPECT_GT(picture.surface.CountColor(vert, kArrow), 10) << "the arrows drawn by the look";
            EXPECT_GT(picture.surface.CountColor(vert, kThumb), 10) << "the thumb drawn by the look";
        }
        ASSERT_EQ(0, FirstLine(wnd));
        const CPoint down(vert.CenterPoint().x, vert.bottom - arrow / 2);
        Drag(wnd, down, down);
        EXPECT_EQ(1, FirstLine(wnd)) << "the down arrow scrolls one line";
        ExpectThumbFollowsInfo(wnd, bars, SB_VERT);

        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
        ::GetScrollInfo(wnd.m_hWnd, SB_VERT, &info);
        const CRect thumb = bars.vertBar.GetThumbRect(TRUE, &info);
        const CPoint grip(vert.CenterPoint().x, thumb.CenterPoint().y);
        Drag(wnd, grip, grip + CPoint(0, 25));
        const int dragged = FirstLine(wnd);
        EXPECT_GT(dragged, 3) << "the thumb dragged down";
        EXPECT_EQ(dragged, ScrollPos(wnd, SB_VERT));
        ExpectThumbFollowsInfo(wnd, bars, SB_VERT);

        CRect window;
        wnd.GetWindowRect(window);
        // A wheel message carries screen coordinates, unlike the other mouse messages, so the
        // point is not converted to the client area. A negative delta turns the wheel towards the
        // user, which scrolls down.
        const CPoint centre = window.CenterPoint();
        ::SetCursorPos(centre.x, centre.y);
        ::PostMessageW(wnd.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
        Settle();
        EXPECT_GT(FirstLine(wnd), dragged) << "the wheel scrolls down";
        ExpectThumbFollowsInfo(wnd, bars, SB_VERT);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

// A multi-line edit's browse button sits right of its client area: beside the library's bar, which keeps to the
// window's edge, but past the system's bar, which the system puts next to the client area.
TEST_F(InternalScrollBarTest, EditBrowseButtonKeepsClearOfTheVerticalBar)
{
    CLxEdit& edit = dlg.libraryEdit;
    edit.EnableBrowseButton(TRUE, L"...");
    struct Case {
        int mask;
        int shift;
    };
    const int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    // With the mask at 0 the system's bar stands between the client area and the button, so a
    // client area ending at 130 and a 17-pixel bar put the button at 147. With the library's bar
    // the button starts at 130 itself.
    for (const Case& c : {Case{0xFFFF, 0}, Case{0, barWidth}}) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask);
        // The mask has to change before the frame is recalculated, because the client area is laid
        // out from it.
        g_globalUiData.vistaControlsMask = c.mask;
        edit.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        {
            CWindowDC dc(&edit);
            edit.DrawNonClient(&dc, FALSE);
        }
        CRect client;
        edit.GetClientRect(client);
        EXPECT_EQ(client.right + c.shift, edit.buttonRect.left);
        if (c.mask != 0) {
            // buttonRect is in client coordinates and barRect in window coordinates. Going through
            // the screen and taking off the window's left edge makes the two comparable.
            CRect button = edit.buttonRect;
            edit.ClientToScreen(button);
            CRect window;
            edit.GetWindowRect(window);
            EXPECT_EQ(edit.vertBar.barRect.left, button.right - window.left) << "the button ends where the bar begins";
        }
    }
}

// Which library windows take the bars: list boxes by their switch bit, edits by theirs when multi-line, both only
// in the visual-manager mode.
TEST_F(InternalScrollBarTest, LibraryListBoxAndEditTakeTheBarsByTheirSwitches)
{
    CLxEdit single;
    ASSERT_TRUE(single.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 80, 20), &dlg, 97));
    // The single-line edit gets the mode once and keeps it through the cases, so its FALSE in the
    // table comes from being single-line, not from a missing mode.
    single.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    struct Case {
        int mask;
        BOOL mode;
        BOOL list, edit, singleLine;
    };
    // Bit 0x08 governs the list box and 0x10 the edit. The middle rows show that neither bit
    // affects the other window, and the last row that both bits together do nothing without the
    // mode.
    const Case cases[] = {
        {0x08 | 0x10, TRUE, TRUE, TRUE, FALSE},
        {0x08, TRUE, TRUE, FALSE, FALSE},
        {0x10, TRUE, FALSE, TRUE, FALSE},
        {0x08 | 0x10, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " mode " << c.mode);
        g_globalUiData.vistaControlsMask = c.mask;
        dlg.libraryList.SendMessage(LXM_ONSETCONTROLVMMODE, c.mode);
        dlg.libraryEdit.SendMessage(LXM_ONSETCONTROLVMMODE, c.mode);
        EXPECT_EQ(c.list, dlg.libraryList.IsInternalScrollBarEnabled());
        EXPECT_EQ(c.edit, dlg.libraryEdit.IsInternalScrollBarEnabled());
        EXPECT_EQ(c.singleLine, single.IsInternalScrollBarEnabled());
    }
    single.DestroyWindow();
}

namespace {

// The first visible line of a list view or tree.
int TopLine(CWnd& wnd)
{
    if (auto* list = DYNAMIC_DOWNCAST(CListCtrl, &wnd))
        return list->GetTopIndex();
    // Walks the root items until it meets the first visible one, so the count is a line number
    // only in a flat tree like the one below. With a child item at the top the walk would run to
    // the end and return the number of root items.
    auto& tree = static_cast<CTreeCtrl&>(wnd);
    int line = 0;
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr && item != tree.GetFirstVisibleItem();
         item = tree.GetNextSiblingItem(item))
        ++line;
    return line;
}

} // namespace

TEST_F(InternalScrollBarTest, LibraryListViewAndTreeFollowTheDraggedThumb)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    // Both windows take the same place in the dialog, so the loop shows one and hides the other
    // before it uses the mouse.
    const CRect place(360, 190, 490, 310);
    CLxListCtrl list;
    ASSERT_TRUE(list.Create(style | LVS_REPORT | LVS_NOSORTHEADER, place, &dlg, 98));
    // A report view shows its items in columns, so without one there would be no lines to scroll.
    list.InsertColumn(0, L"Line", LVCFMT_LEFT, 100);
    CLxTreeCtrl tree;
    ASSERT_TRUE(tree.Create(style | TVS_HASLINES, place, &dlg, 99));
    for (int i = 0; i < 60; ++i) {
        list.InsertItem(i, ScrollingDialog::Line(i));
        tree.InsertItem(ScrollingDialog::Line(i));
    }
    struct Case {
        const char* name;
        CWnd* wnd;
        CLxInternalScrollBarWrapper* bars;
    };
    for (const Case& c : {Case{"list view", &list, &list}, Case{"tree", &tree, &tree}}) {
        SCOPED_TRACE(c.name);
        CWnd& wnd = *c.wnd;
        list.ShowWindow(c.wnd == &list ? SW_SHOWNA : SW_HIDE);
        tree.ShowWindow(c.wnd == &tree ? SW_SHOWNA : SW_HIDE);
        wnd.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
        wnd.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOACTIVATE);
        Settle();
        ASSERT_TRUE(c.bars->IsInternalScrollBarEnabled());
        const CRect vert(c.bars->vertBar.barRect);
        ASSERT_FALSE(vert.IsRectEmpty()) << "the library's vertical bar is laid out";
        ASSERT_EQ(0, TopLine(wnd));
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
        ::GetScrollInfo(wnd.m_hWnd, SB_VERT, &info);
        const CRect thumb = c.bars->vertBar.GetThumbRect(TRUE, &info);
        // The drag is spelled out here rather than left to Drag, because the window has to be
        // looked at between the move and the release.
        const CPoint grip = ToScreen(wnd, CPoint(vert.CenterPoint().x, thumb.CenterPoint().y));
        const CPoint moved = grip + CPoint(0, 30);
        ::SetCursorPos(grip.x, grip.y);
        ::PostMessageW(wnd.m_hWnd, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(grip.x, grip.y));
        ::PostMessageW(wnd.m_hWnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(grip.x, grip.y));
        PumpMessages(dlg.m_hWnd);
        ::SetCursorPos(moved.x, moved.y);
        ::PostMessageW(wnd.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(wnd, moved));
        PumpMessages(dlg.m_hWnd);
        const int whileDragging = TopLine(wnd);
        EXPECT_GT(whileDragging, 3) << "the window follows the thumb while it is dragged";
        EXPECT_EQ(whileDragging, ScrollPos(wnd, SB_VERT));
        ::PostMessageW(wnd.m_hWnd, WM_LBUTTONUP, 0, ClientParam(wnd, moved));
        Settle();
        EXPECT_EQ(whileDragging, TopLine(wnd)) << "the release keeps the place";
        EXPECT_EQ(nullptr, ::GetCapture());
    }
}

namespace {

// A tree that keeps its extended style itself: this comctl32 drops TVS_EX_DOUBLEBUFFER.
class CExtendedStyleTree : public CLxTreeCtrl {
public:
    DWORD extendedStyle = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TVM_SETEXTENDEDSTYLE) {
            // wParam selects the bits to change and lParam gives their new values; the rest stay.
            // For example, 0x05 with mask 0x04 and value 0 becomes 0x01.
            extendedStyle = (extendedStyle & ~static_cast<DWORD>(wParam)) | (static_cast<DWORD>(lParam) & wParam);
            return 0;
        }
        if (message == TVM_GETEXTENDEDSTYLE)
            return extendedStyle;
        return CLxTreeCtrl::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST_F(InternalScrollBarTest, DoubleBufferedListViewsAndTreesRepaintTheBarsOnKeys)
{
    CLxListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 80, 80), &dlg, 98));
    CExtendedStyleTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 80, 80), &dlg, 99));
    struct Case {
        UINT message;
        BOOL buffered;
        BOOL redraw;
    };
    // Painting and the wheel call for a redraw of the bars even without double buffering, and the
    // key messages only with it. A button press does not call for one even when buffered.
    const Case cases[] = {
        {WM_PAINT, FALSE, TRUE}, {WM_MOUSEWHEEL, FALSE, TRUE}, {WM_KEYDOWN, FALSE, FALSE},    {WM_KEYDOWN, TRUE, TRUE},
        {WM_CHAR, TRUE, TRUE},   {WM_SYSKEYUP, TRUE, TRUE},    {WM_LBUTTONDOWN, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "message " << c.message << " buffered " << c.buffered);
        list.SetExtendedStyle(c.buffered ? LVS_EX_DOUBLEBUFFER : 0);
        // The list call replaces its whole extended style, while this one names a mask, so the
        // FALSE cases clear just the double-buffer bit.
        tree.SendMessage(TVM_SETEXTENDEDSTYLE, TVS_EX_DOUBLEBUFFER, c.buffered ? TVS_EX_DOUBLEBUFFER : 0);
        // The question is put to the windows directly; the message itself is not sent, so hidden
        // windows without items will do.
        EXPECT_EQ(c.redraw, list.IsRedrawMessage(c.message, 0, 0));
        EXPECT_EQ(c.redraw, tree.IsRedrawMessage(c.message, 0, 0));
    }
}
