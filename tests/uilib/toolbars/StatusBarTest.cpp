// Status bar in a real frame: indicators following the key states, pane texts, icons, animation, progress,
// tooltips, size grip, accessibility and painting.
#include "framework/Pch.h"
#include "ToolbarFixture.h"
#include "StatusBarTestResource.h"
#include "tests/TestSurface.h"
#include "framework/Dialog.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/StatusBar.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const UINT kIndicators[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Counts the panes it draws.
class CountingStatusBar : public CLxStatusBar {
public:
    void DrawPane(CDC* pDC, LxStatusBarPane* pane) override
    {
        ++drawn;
        CLxStatusBar::DrawPane(pDC, pane);
    }
    int drawn = 0;
};

// A square icon of one colour (no transparent pixels); the caller destroys it.
HICON MakeIcon(int size, COLORREF color)
{
    CClientDC screen(nullptr);
    HDC memory = ::CreateCompatibleDC(screen.GetSafeHdc());
    HBITMAP colorBits = ::CreateCompatibleBitmap(screen.GetSafeHdc(), size, size);
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    HGDIOBJ old = ::SelectObject(memory, colorBits);
    HBRUSH brush = ::CreateSolidBrush(color);
    RECT all = {0, 0, size, size};
    ::FillRect(memory, &all, brush);
    ::SelectObject(memory, mask);
    ::PatBlt(memory, 0, 0, size, size, BLACKNESS);
    ::SelectObject(memory, old);
    ICONINFO info = {TRUE, 0, 0, mask, colorBits};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(brush);
    ::DeleteObject(colorBits);
    ::DeleteObject(mask);
    ::DeleteDC(memory);
    return icon;
}

// Sets the toggle bits of the three lock keys in the thread's key state.
void SetLockKeys(bool caps, bool num, bool scroll)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    state[VK_CAPITAL] = caps ? 1 : 0;
    state[VK_NUMLOCK] = num ? 1 : 0;
    state[VK_SCROLL] = scroll ? 1 : 0;
    ::SetKeyboardState(state);
}

class StatusBarTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ::GetKeyboardState(savedKeys);
        ASSERT_TRUE(bar.Create(&frame));
        ASSERT_TRUE(bar.SetIndicators(kIndicators, 4));
        Place();
    }
    void TearDown() override
    {
        ::SetKeyboardState(savedKeys);
        ToolbarTest::TearDown();
    }

    // Puts the bar along the frame's bottom edge at its own height.
    void Place()
    {
        CRect client;
        frame.GetClientRect(client);
        const int height = bar.CalcStretchSize(TRUE, TRUE).cy;
        bar.MoveWindow(0, client.bottom - height, client.Width(), height);
    }
    CRect PaneRect(int index) const
    {
        CRect rect;
        bar.GetItemRect(index, rect);
        return rect;
    }
    CSize ClientSize() const
    {
        CRect client;
        bar.GetClientRect(client);
        return client.Size();
    }
    void Paint(TestSurface& surface)
    {
        bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    }

    CountingStatusBar bar;
    BYTE savedKeys[256] = {};
};

} // namespace

TEST_F(StatusBarTest, IndicatorsShowTheirTextsAndTheMessagePaneStretches)
{
    ASSERT_EQ(4, bar.GetCount());
    EXPECT_EQ(kStatusPaneNoBorders | kStatusPaneStretch, bar.GetPaneStyle(0));
    const wchar_t* texts[] = {L"", L"CAP", L"NUM", L"SCRL"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(texts[i], bar.GetPaneText(i)) << i;
        EXPECT_EQ(static_cast<int>(i), bar.CommandToIndex(kIndicators[i])) << i;
    }
    // The panes follow one another two pixels apart; the grip of the sizable frame ends the row.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(PaneRect(i - 1).right + 2, PaneRect(i).left) << i;
    EXPECT_EQ(4, PaneRect(0).left);
    const CRect grip = bar.GetSizeGripRect();
    ASSERT_FALSE(grip.IsRectEmpty());
    EXPECT_EQ(grip.left, PaneRect(3).right);
    CRect client;
    bar.GetClientRect(client);
    // Inside the borders (as high as the panes) the grip is a scroll bar wide, at most square.
    const int inside = PaneRect(0).Height();
    const int scroll = ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    EXPECT_EQ(client.right, grip.right);
    EXPECT_EQ(scroll < inside ? scroll : inside, grip.Width());
    // Widening the frame widens only the message pane.
    const int messageWidth = PaneRect(0).Width();
    const int capsWidth = PaneRect(1).Width();
    frame.SetWindowPos(nullptr, 0, 0, 800, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Place();
    EXPECT_EQ(messageWidth + 200, PaneRect(0).Width());
    EXPECT_EQ(capsWidth, PaneRect(1).Width());
    EXPECT_EQ(0xE801, bar.GetDlgCtrlID());
}

TEST_F(StatusBarTest, MissingStringFailsAndIndex255NamesTheStretchPane)
{
    EXPECT_EQ(bar.GetPane(0), bar.GetPane(255));
    const UINT ids[] = {ID_INDICATOR_CAPS, IDS_STATUS_MISSING, ID_INDICATOR_NUM};
    EXPECT_FALSE(bar.SetIndicators(ids, 3));
    EXPECT_STREQ(L"CAP", bar.GetPaneText(0));
    EXPECT_EQ(nullptr, bar.GetPane(255)); // no stretch pane now
    EXPECT_EQ(IDS_STATUS_MISSING, bar.GetItemID(1)) << "the pane whose string is missing keeps its id";
    // The loop stopped there: the pane after it was never set up and has id 0 and no text.
    EXPECT_EQ(2, bar.CommandToIndex(0));
    EXPECT_EQ(0u, bar.GetPaneStyle(2));
    EXPECT_EQ(0, bar.SendMessage(WM_GETTEXTLENGTH));
    EXPECT_EQ(0, bar.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept")));
    EXPECT_STREQ(L"kept", bar.GetPaneText(2));
}

TEST_F(StatusBarTest, WithoutAPaneOfIdZeroTheWindowTextCannotBeSet)
{
    const UINT ids[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    EXPECT_TRUE(bar.SetIndicators(ids, 2));
    EXPECT_EQ(-1, bar.CommandToIndex(0));
    EXPECT_EQ(-1, bar.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"lost")));
    EXPECT_EQ(0, bar.SendMessage(WM_GETTEXTLENGTH));
}

TEST_F(StatusBarTest, KeyIndicatorsFollowTheKeyStates)
{
    struct Case {
        bool caps, num, scroll;
    };
    const Case cases[] = {{true, false, true}, {false, true, false}, {false, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SetLockKeys(c.caps, c.num, c.scroll);
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        const bool on[] = {c.caps, c.num, c.scroll};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(!on[i], (bar.GetPaneStyle(i + 1) & kStatusPaneDisabled) != 0)
                << "pane " << i + 1 << " caps " << c.caps << " num " << c.num << " scroll " << c.scroll;
        }
        // The message pane has no handler but keeps its look.
        EXPECT_EQ(kStatusPaneNoBorders | kStatusPaneStretch, bar.GetPaneStyle(0) & ~kStatusPaneDisabled);
    }
}

TEST_F(StatusBarTest, MessagePaneTextThroughWindowMessagesAndTheFrame)
{
    EXPECT_EQ(0, bar.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Reading mailbox")));
    EXPECT_STREQ(L"Reading mailbox", bar.GetPaneText(0));
    EXPECT_EQ(15, bar.SendMessage(WM_GETTEXTLENGTH));
    wchar_t buffer[8] = {};
    EXPECT_EQ(8, bar.SendMessage(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ(L"Reading", buffer);
    EXPECT_EQ(0, bar.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)));
    frame.SetMessageText(L"Ready");
    EXPECT_STREQ(L"Ready", bar.GetPaneText(0));
    EXPECT_TRUE(bar.SetPaneText(255, nullptr));
    EXPECT_STREQ(L"", bar.GetPaneText(0));
    EXPECT_FALSE(bar.SetPaneText(9, L"none"));
}

TEST_F(StatusBarTest, SettingTheSameTextTwiceRepaintsOnce)
{
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    frame.UpdateWindow();
    bar.drawn = 0;
    EXPECT_TRUE(bar.SetPaneText(1, L"OVR"));
    const int afterFirst = bar.drawn;
    EXPECT_GE(afterFirst, 1);
    EXPECT_TRUE(bar.SetPaneText(1, L"OVR"));
    EXPECT_EQ(afterFirst, bar.drawn);
    // A style change repaints, the same style does not.
    bar.SetPaneStyle(1, bar.GetPaneStyle(1) | kStatusPanePopout);
    const int afterStyle = bar.drawn;
    EXPECT_GT(afterStyle, afterFirst);
    bar.SetPaneStyle(1, bar.GetPaneStyle(1));
    EXPECT_EQ(afterStyle, bar.drawn);
    frame.ShowWindow(SW_HIDE);
}

TEST_F(StatusBarTest, IconWidensItsPaneAndIsDrawnAtItsLeftEdge)
{
    const UINT ids[] = {0, ID_STATUS_MAILBOX, ID_INDICATOR_CAPS};
    ASSERT_TRUE(bar.SetIndicators(ids, 3));
    const int before = PaneRect(1).Width();
    HICON icon = MakeIcon(16, RGB(0, 90, 200));
    bar.SetPaneIcon(1, icon);
    ::DestroyIcon(icon);
    EXPECT_EQ(before + 16 + 4, PaneRect(1).Width());
    const CSize size = ClientSize();
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    EXPECT_TRUE(surface.SavePng("statusbar_icon"));
    const CRect pane = PaneRect(1);
    const int iconTop = pane.top + 1 + std::max(0, (pane.Height() - 2 - 16) / 2);
    EXPECT_EQ(RGB(0, 90, 200), surface.Color(pane.left + 2, iconTop + 8));
    EXPECT_EQ(RGB(0, 90, 200), surface.Color(pane.left + 2 + 15, iconTop + 8));
    EXPECT_NE(RGB(0, 90, 200), surface.Color(pane.left + 2 + 17, iconTop + 8));
    // A null icon takes it away.
    bar.SetPaneIcon(1, nullptr);
    TestSurface plain(size.cx, size.cy, RGB(0, 255, 0));
    Paint(plain);
    EXPECT_EQ(0, plain.CountColor(pane, RGB(0, 90, 200)));
}

TEST_F(StatusBarTest, AnimationStepsThroughItsFramesOnTheTimerAndWraps)
{
    const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};
    HIMAGELIST list = ImageList_Create(12, 12, ILC_COLOR32 | ILC_MASK, 3, 0);
    for (COLORREF color : colors) {
        HICON icon = MakeIcon(12, color);
        ImageList_AddIcon(list, icon);
        ::DestroyIcon(icon);
    }
    bar.SetPaneAnimation(1, list, 10000);
    ImageList_Destroy(list); // the bar keeps its own copy
    const CRect pane = PaneRect(1);
    const CSize size = ClientSize();
    for (int step = 0; step < 4; ++step) {
        TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
        Paint(surface);
        const int top = pane.top + 1 + std::max(0, (pane.Height() - 2 - 12) / 2);
        EXPECT_EQ(colors[step % 3], surface.Color(pane.left + 2 + 6, top + 6)) << step;
        bar.SendMessage(WM_TIMER, ID_INDICATOR_CAPS);
    }
    // Replacing the animation by a still icon stops the timer's effect.
    HICON still = MakeIcon(12, RGB(90, 90, 0));
    bar.SetPaneIcon(1, still);
    ::DestroyIcon(still);
    bar.SendMessage(WM_TIMER, ID_INDICATOR_CAPS);
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    const int top = pane.top + 1 + std::max(0, (pane.Height() - 2 - 12) / 2);
    EXPECT_EQ(RGB(90, 90, 0), surface.Color(pane.left + 2 + 6, top + 6));
}

// A menu on a stand-in screen that shows the window owning the menu, whose picture of what lies under it (which
// its shadow darkens) can be read.
class UnderPictureMenu : public CLxPopupMenu {
public:
    COLORREF PictureAt(CPoint screenPoint)
    {
        CRect window;
        GetWindowRect(window);
        TestSurface picture(window.Width(), window.Height(), RGB(0, 0, 0));
        CopyScreenUnder(picture.Dc().GetSafeHdc());
        return picture.Color(screenPoint.x - window.left, screenPoint.y - window.top);
    }

protected:
    void CopyFromScreen(HDC target, CPoint at, const CRect& screenRect) override
    {
        CWnd* owner = GetTopLevelOwnerWindow();
        CPoint origin(0, 0);
        owner->ClientToScreen(&origin);
        const int saved = ::SaveDC(target);
        ::IntersectClipRect(target, at.x, at.y, at.x + screenRect.Width(), at.y + screenRect.Height());
        PrintClientTree(target, owner->GetSafeHwnd(), at + origin - screenRect.TopLeft());
        ::RestoreDC(target, saved);
    }
};

// While a menu's shadow lies over an animated pane, each step of the animation reaches the shadow's picture.
TEST_F(StatusBarTest, AnimationStepRefreshesTheShadowOfAnOpenMenuOverTheIcon)
{
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    CLxPopupMenu::AnimationType = 0;
    const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 160, 0)};
    HIMAGELIST list = ImageList_Create(12, 12, ILC_COLOR32 | ILC_MASK, 2, 0);
    for (COLORREF color : colors) {
        HICON icon = MakeIcon(12, color);
        ImageList_AddIcon(list, icon);
        ::DestroyIcon(icon);
    }
    bar.SetPaneAnimation(1, list, 100000);
    ImageList_Destroy(list);
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    frame.UpdateWindow();
    const CRect pane = PaneRect(1);
    CPoint icon(pane.left + 2 + 6, pane.top + 1 + std::max(0, (pane.Height() - 2 - 12) / 2) + 6);
    bar.ClientToScreen(&icon);
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, 1001, L"One");
    ::AppendMenuW(items, MF_STRING, 1002, L"Two");
    // A first menu tells the size; the second one ends with its bottom shadow across the icon.
    auto* probe = new CLxPopupMenu;
    probe->SetDestroyMenu(FALSE);
    ASSERT_TRUE(probe->CreatePopup(&frame, 100, 100, items));
    CRect probed;
    probe->GetWindowRect(probed);
    const int depth = probe->GetShadowDepth();
    probe->SendMessage(WM_CLOSE);
    ASSERT_GT(depth, 1);
    auto* menu = new UnderPictureMenu;
    ASSERT_TRUE(menu->CreatePopup(&frame, icon.x - 20, icon.y - (probed.Height() - 1 - depth / 2), items));
    CLxPopupMenu::ActiveMenu = menu;
    CRect window;
    menu->GetWindowRect(window);
    ASSERT_EQ(window, menu->GetScreenUnderRect());
    ASSERT_TRUE(window.PtInRect(icon));
    ASSERT_GE(icon.y, window.bottom - depth);
    EXPECT_EQ(colors[0], menu->PictureAt(icon));
    bar.SendMessage(WM_TIMER, ID_INDICATOR_CAPS);
    EXPECT_EQ(colors[1], menu->PictureAt(icon));
    CLxPopupMenu::ActiveMenu = nullptr;
    menu->SendMessage(WM_CLOSE);
}

// Create and SetIndicators are plain members: a derived bar's functions of the same name hide them and are not
// reached through the base.
class HidingStatusBar : public CLxStatusBar {
public:
    BOOL Create(CWnd*, DWORD = 0, UINT = 0)
    {
        ++calls;
        return FALSE;
    }
    BOOL SetIndicators(const UINT*, int)
    {
        ++calls;
        return FALSE;
    }
    int calls = 0;
};

TEST_F(StatusBarTest, CreateAndSetIndicatorsAreNotOverridable)
{
    HidingStatusBar derived;
    CLxStatusBar& base = derived;
    ASSERT_TRUE(base.Create(&frame, WS_CHILD | 0x8000, 0xE802));
    EXPECT_TRUE(base.SetIndicators(kIndicators, 4));
    EXPECT_EQ(0, derived.calls);
    EXPECT_EQ(4, base.GetCount());
}

TEST_F(StatusBarTest, ProgressFillsItsShareOfThePaneWithinTheLimits)
{
    const UINT ids[] = {0, ID_STATUS_PROGRESS};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    const COLORREF fill = RGB(30, 160, 90);
    bar.EnablePaneProgressBar(1, 200, FALSE, fill);
    const CRect pane = PaneRect(1);
    CRect content(pane);
    content.DeflateRect(2, 1);
    const int width = content.Width();
    const CSize size = ClientSize();
    struct Case {
        long set;
        long expected;
    };
    const Case cases[] = {{0, 0}, {50, 50}, {100, 100}, {200, 200}, {350, 200}, {-5, 0}};
    for (const Case& c : cases) {
        bar.SetPaneProgress(1, c.set);
        EXPECT_EQ(c.expected, bar.GetPaneProgress(1)) << c.set;
        TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
        Paint(surface);
        const int done = width * c.expected / 200;
        const int y = content.top + content.Height() / 2;
        EXPECT_EQ(done, surface.CountColor(CRect(content.left, y, content.right, y + 1), fill)) << c.set;
        if (done > 0) {
            EXPECT_EQ(fill, surface.Color(content.left, y)) << c.set;
        }
        if (c.set == 100) {
            EXPECT_TRUE(surface.SavePng("statusbar_progress"));
        }
    }
    // Total 0 takes the bar away and the pane shows its text again.
    bar.EnablePaneProgressBar(1, 0);
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    EXPECT_EQ(0, surface.CountColor(content, fill));
    EXPECT_GT(surface.CountColor(content, ToolbarPalette::btnText), 0);
}

TEST_F(StatusBarTest, TooltipsBelongToTheirPanes)
{
    EXPECT_EQ(0u, bar.GetBarStyle() & kStatusBarTooltips);
    bar.SetTipText(2, L"Num Lock");
    EXPECT_NE(0u, bar.GetBarStyle() & kStatusBarTooltips);
    EXPECT_STREQ(L"Num Lock", bar.GetTipText(2));
    ASSERT_NE(nullptr, bar.GetToolTip());
    EXPECT_EQ(1, ::SendMessageW(bar.GetToolTip(), TTM_GETTOOLCOUNT, 0, 0));
    wchar_t text[64] = {};
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.lpszText = text;
    ASSERT_TRUE(::SendMessageW(bar.GetToolTip(), TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_STREQ(L"Num Lock", text);
    EXPECT_EQ(PaneRect(2), CRect(tool.rect));
    // The hit test names the pane and hands out a copy of its tooltip.
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(static_cast<INT_PTR>(ID_INDICATOR_NUM), bar.OnToolHitTest(PaneRect(2).CenterPoint(), &info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Num Lock", info.lpszText);
    ::free(info.lpszText);
    EXPECT_EQ(-1, bar.OnToolHitTest(PaneRect(1).CenterPoint(), nullptr));
    // After a re-layout the tool follows its pane.
    frame.SetWindowPos(nullptr, 0, 0, 700, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Place();
    ASSERT_TRUE(::SendMessageW(bar.GetToolTip(), TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(PaneRect(2), CRect(tool.rect));
}

TEST_F(StatusBarTest, SizeGripSizesTheFrameOnlyWhenItShows)
{
    CRect client;
    bar.GetClientRect(client);
    CPoint corner(client.right - 2, client.bottom - 2);
    bar.ClientToScreen(&corner);
    CPoint middle = PaneRect(0).CenterPoint();
    bar.ClientToScreen(&middle);
    EXPECT_EQ(HTBOTTOMRIGHT, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)));
    EXPECT_NE(HTBOTTOMRIGHT, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)));
    // A frame without a sizing border shows no grip: the panes take its place.
    frame.ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    Place();
    bar.RecalcPlacement();
    EXPECT_TRUE(bar.GetSizeGripRect().IsRectEmpty());
    bar.GetClientRect(client);
    EXPECT_EQ(client.right, PaneRect(3).right);
    EXPECT_NE(HTBOTTOMRIGHT, bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)));
}

TEST_F(StatusBarTest, BottomBarWithOnlyATopBorderLosesItsBorderBits)
{
    struct Case {
        DWORD style;
        bool sizableFrame;
        DWORD borderBits; // what the bar style keeps of 0x0F80
        int paneLeft;
        int paneTop;
        int paneBottom;
    } cases[] = {
        {0x8200, true, 0, 4, 2, 30}, // the standard bottom style: no top border line
        {0x8200, false, 0, 4, 2, 30},
        {0x8000, true, 0, 4, 2, 30},       // the grip added for the sizable frame is no left border
        {0x8A00, true, 0x0A00, 4, 3, 29},  // a bottom border too: both are kept
        {0x8100, false, 0x0100, 5, 2, 30}, // a grip bit the caller gave stays in the bar style
    };
    for (const Case& c : cases) {
        frame.ModifyStyle(c.sizableFrame ? 0 : WS_THICKFRAME, c.sizableFrame ? WS_THICKFRAME : 0, SWP_FRAMECHANGED);
        CLxStatusBar other;
        ASSERT_TRUE(other.Create(&frame, WS_CHILD | WS_VISIBLE | c.style, 0xE802));
        ASSERT_TRUE(other.SetIndicators(kIndicators, 4));
        other.MoveWindow(0, 0, 500, 30);
        other.RecalcPlacement();
        CRect pane;
        other.GetItemRect(0, pane);
        EXPECT_EQ(c.borderBits, other.GetBarStyle() & 0x0F80) << std::hex << c.style << " " << c.sizableFrame;
        EXPECT_EQ(0x8000u, other.GetBarStyle() & 0xF000) << std::hex << c.style;
        EXPECT_EQ(c.paneLeft, pane.left) << std::hex << c.style << " " << c.sizableFrame;
        EXPECT_EQ(c.paneTop, pane.top) << std::hex << c.style << " " << c.sizableFrame;
        EXPECT_EQ(c.paneBottom, pane.bottom) << std::hex << c.style;
        other.DestroyWindow();
    }
    frame.ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
}

TEST_F(StatusBarTest, RightToLeftLayoutSetAtRunTimeReachesTheBar)
{
    lxtest::Restore<BOOL> rtl(g_globalUiData.isRTL);
    for (const BOOL on : {TRUE, FALSE}) {
        g_globalUiData.isRTL = !on;
        bar.ModifyStyleEx(on ? 0 : WS_EX_LAYOUTRTL, on ? WS_EX_LAYOUTRTL : 0);
        EXPECT_EQ(on, g_globalUiData.isRTL) << on;
    }
}

TEST_F(StatusBarTest, AccessibilityNamesThePanes)
{
    bar.SetTipText(1, L"Caps Lock");
    long count = 0;
    EXPECT_EQ(S_OK, bar.get_accChildCount(&count));
    EXPECT_EQ(4, count);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT child = self;
    BSTR text = nullptr;
    EXPECT_EQ(S_OK, bar.get_accName(self, &text));
    EXPECT_STREQ(L"StatusBar", text);
    ::SysFreeString(text);
    // The bar's window text is its message pane's.
    bar.SetPaneText(0, L"Ready");
    EXPECT_EQ(S_OK, bar.get_accName(self, &text));
    EXPECT_STREQ(L"Ready", text);
    ::SysFreeString(text);
    struct Case {
        long child;
        const wchar_t* name;
        const wchar_t* description;
    };
    const Case cases[] = {{1, L"Ready", nullptr}, {2, L"CAP", L"Caps Lock"}, {4, L"SCRL", nullptr}};
    for (const Case& c : cases) {
        child.lVal = c.child;
        text = nullptr;
        EXPECT_EQ(S_OK, bar.get_accName(child, &text)) << c.child;
        EXPECT_STREQ(c.name, text) << c.child;
        ::SysFreeString(text);
        text = nullptr;
        EXPECT_EQ(c.description ? S_OK : S_FALSE, bar.get_accDescription(child, &text)) << c.child;
        if (c.description) {
            EXPECT_STREQ(c.description, text) << c.child;
        }
        ::SysFreeString(text);
        VARIANT role = {};
        EXPECT_EQ(S_OK, bar.get_accRole(child, &role));
        EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, role.lVal);
    }
    child.lVal = 9;
    EXPECT_EQ(S_FALSE, bar.get_accName(child, &text));
    VARIANT role = {};
    EXPECT_EQ(S_OK, bar.get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_STATUSBAR, role.lVal);
    // Location and hit test agree on the third pane.
    child.lVal = 3;
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(S_OK, bar.accLocation(&left, &top, &width, &height, child));
    CRect pane = PaneRect(2);
    bar.ClientToScreen(pane);
    EXPECT_EQ(pane, CRect(left, top, left + width, top + height));
    VARIANT hit = {};
    EXPECT_EQ(S_OK, bar.accHitTest(pane.CenterPoint().x, pane.CenterPoint().y, &hit));
    EXPECT_EQ(3, hit.lVal);
}

TEST_F(StatusBarTest, PaintsSunkenIndicatorsTextsAndTheGrip)
{
    bar.SetPaneText(0, L"Ready");
    bar.SetPaneStyle(3, bar.GetPaneStyle(3) | kStatusPanePopout);
    const CSize size = ClientSize();
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    EXPECT_TRUE(surface.SavePng("statusbar_indicators"));
    // The background is the bar face; sunken panes are shadowed top-left, the pop-out pane lit top-left.
    EXPECT_EQ(ToolbarPalette::barFace, surface.Color(1, 1));
    for (int i = 1; i <= 3; ++i) {
        const CRect pane = PaneRect(i);
        const bool popout = i == 3;
        const COLORREF topLeft = popout ? ToolbarPalette::barHighlight : ToolbarPalette::barShadow;
        const COLORREF bottomRight = popout ? ToolbarPalette::barShadow : ToolbarPalette::barHighlight;
        EXPECT_EQ(topLeft, surface.Color(pane.left, pane.top + 2)) << i;
        EXPECT_EQ(topLeft, surface.Color(pane.left + 3, pane.top)) << i;
        EXPECT_EQ(bottomRight, surface.Color(pane.right - 1, pane.top + 2)) << i;
        EXPECT_EQ(bottomRight, surface.Color(pane.left + 3, pane.bottom - 1)) << i;
        CRect inside(pane);
        inside.DeflateRect(2, 1);
        EXPECT_GT(surface.CountColor(inside, ToolbarPalette::btnText), 0) << i;
    }
    // The message pane has no border: its text and the face only.
    const CRect message = PaneRect(0);
    EXPECT_EQ(0, surface.CountColor(message, ToolbarPalette::barShadow));
    EXPECT_GT(surface.CountColor(message, ToolbarPalette::btnText), 0);
    // The grip glyph (smoothed shadow-coloured stripes) marks its corner, which is otherwise plain face.
    const CRect grip = bar.GetSizeGripRect();
    const int face = surface.CountColor(grip, ToolbarPalette::barFace);
    EXPECT_GT(grip.Width() * grip.Height() - face, 4);
}

namespace {

// Status bars made in dialogs on a framework thread of their own, whose main window each case sets: whether each
// creation marked the control bars as living in the main dialog.
struct MainDialogRun {
    struct Case {
        const char* name;
        bool ownedByFrame;
        bool isMain;
    };
    std::vector<Case> cases;
    std::vector<BOOL> created;
    std::vector<BOOL> marked;

    static UINT Run(LPVOID param)
    {
        auto* run = static_cast<MainDialogRun*>(param);
        CWinThread* thread = AfxGetThread();
        for (const Case& c : run->cases) {
            auto* owner = new CFrameWnd; // deletes itself with its window
            if (!owner->Create(nullptr, L"Owner", WS_OVERLAPPEDWINDOW)) {
                delete owner;
                return 1;
            }
            CDialog dialog;
            const HWND hwnd =
                ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200,
                                  c.ownedByFrame ? owner->GetSafeHwnd() : nullptr, nullptr, nullptr, nullptr);
            dialog.Attach(hwnd);
            thread->m_pMainWnd = c.isMain ? &dialog : nullptr;
            g_globalUtils.mainWindowIsDialog = FALSE;
            {
                CLxStatusBar status;
                run->created.push_back(status.Create(&dialog));
                run->marked.push_back(g_globalUtils.mainWindowIsDialog);
            }
            thread->m_pMainWnd = nullptr;
            dialog.Detach();
            ::DestroyWindow(hwnd);
            owner->DestroyWindow();
        }
        return 0;
    }
};

} // namespace

// Creating a status bar in the application's main dialog marks the library's control bars as living in the main
// dialog (the bar's window creation asks the dialog for its dock manager), also when a frame owns that dialog; in a
// dialog that is not the main window the mark is left alone.
TEST_F(StatusBarTest, CreatedInTheMainDialogItMarksBarsAsLivingInTheMainDialog)
{
    lxtest::Restore keepMark(g_globalUtils.mainWindowIsDialog);
    MainDialogRun run;
    run.cases = {
        {"main dialog", false, true}, {"main dialog owned by a frame", true, true}, {"other dialog", false, false}};
    const BOOL expected[] = {TRUE, TRUE, FALSE};
    CWinThread thread(&MainDialogRun::Run, &run);
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread.m_hThread, 10000));
    ASSERT_EQ(run.cases.size(), run.marked.size());
    for (size_t i = 0; i < run.cases.size(); ++i) {
        SCOPED_TRACE(run.cases[i].name);
        EXPECT_TRUE(run.created[i]);
        EXPECT_EQ(expected[i], run.marked[i]);
    }
}
