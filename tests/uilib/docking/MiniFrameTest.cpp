// Floating mini frames: a bar dragged off its dock bar floats, the frame's caption buttons, dragging the
// caption back to dock, Escape, the saved layout read back by a new frame, and the frame's picture.
#include "DockBarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/visual/VisualManager.h"

#include <commctrl.h>
#include <cstring>
#include <memory>

namespace {

// Handles the messages posted to the thread (the mini frames' empty checks).
void PumpPosted()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

CRect WindowRectOf(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(rect);
    return rect;
}

// The screen point at the centre of a caption button of a mini frame.
CPoint CaptionButtonPoint(CLxMiniFrameWnd& frame, UINT hitCode)
{
    const CLxCaptionButton* button = frame.FindCaptionButton(hitCode);
    EXPECT_NE(nullptr, button) << hitCode;
    if (button == nullptr)
        return CPoint();
    return button->GetRect().CenterPoint() + WindowRectOf(frame).TopLeft();
}

// The bar printed whole (its non-client area, then its client area) at its place in a window's picture.
void PrintBarAt(CWnd& bar, TestSurface& surface, CPoint windowOrigin)
{
    const HDC dc = surface.Dc().GetSafeHdc();
    CRect barWindow;
    bar.GetWindowRect(barWindow);
    POINT old = {};
    ::SetViewportOrgEx(dc, barWindow.left - windowOrigin.x, barWindow.top - windowOrigin.y, &old);
    bar.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    CPoint client(0, 0);
    bar.ClientToScreen(&client);
    ::SetViewportOrgEx(dc, client.x - windowOrigin.x, client.y - windowOrigin.y, nullptr);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

// What a timer does inside the tear-off drag's loop: moves the cursor, then ends the drag with a message.
struct TearOffScript {
    HWND bar = nullptr;
    CSize move;
    UINT finish = 0;
    WPARAM finishParam = 0;
};
TearOffScript g_tearOffScript;

void CALLBACK PlayTearOffScript(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    cursor += g_tearOffScript.move;
    ::SetCursorPos(cursor.x, cursor.y);
    ::PostMessageW(g_tearOffScript.bar, WM_MOUSEMOVE, 0, 0);
    ::PostMessageW(g_tearOffScript.bar, g_tearOffScript.finish, g_tearOffScript.finishParam, 0);
}

class MiniFrameTest : public DockBarTest {
protected:
    void TearDown() override { PumpPosted(); }
    // A bar in its own row of the top dock bar, that can be closed.
    void DockClosable(RowBar& bar, UINT id, DWORD extraAbilities = 0)
    {
        ASSERT_TRUE(bar.Create(&frame, id));
        bar.SetAbilityFlags(bar.GetAbilityFlags() | kBarAbilityClose | extraAbilities);
        bar.SetWindowText(L"Formatting");
        frame.dockManager.DockControlBar(&bar, 0xE81B, nullptr);
    }
    // Drags the docked bar down into the frame's client area: it floats in a mini frame.
    CLxMiniFrameWnd* DragOff(RowBar& bar)
    {
        CPoint press(50, 10);
        bar.ClientToScreen(&press);
        mouse.PressOn(bar, press);
        mouse.MoveBy(bar, CSize(0, 60));
        return bar.GetParentMiniFrame();
    }
    CLxMiniFrameWnd* Floated(RowBar& bar, const CRect& rect)
    {
        bar.FloatControlBar(rect, DockMethodDoubleClick, true);
        return bar.GetParentMiniFrame();
    }

    RoutedMouse mouse;
};

TEST_F(MiniFrameTest, DraggingABarOffItsRowFloatsItInAMiniFrameThatFollowsTheMouse)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = DragOff(a);
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_EQ(nullptr, a.GetParentDockBar());
    EXPECT_TRUE(Top().GetRows().IsEmpty());
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    EXPECT_TRUE(miniFrame->IsInDragMode());
    EXPECT_EQ(miniFrame->GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(&a, miniFrame->GetFirstBar());
    EXPECT_EQ(&a, CLxMiniFrameWnd::FindFloatingBarById(0xE810));
    CString title;
    miniFrame->GetWindowText(title);
    EXPECT_EQ(CString(L"Formatting"), title);
    // The client area is the bar's size; the caption and borders are around it.
    CRect client;
    miniFrame->GetClientRect(client);
    EXPECT_EQ(CSize(100, 20), client.Size());
    CRect borders;
    miniFrame->GetBorderSize(borders);
    EXPECT_EQ(CRect(4, 4, 4, 4), borders);
    EXPECT_EQ(CSize(100 + 8, 20 + 8 + miniFrame->GetCaptionHeight()), WindowRectOf(*miniFrame).Size());
    // The cursor keeps its hold on the frame while it moves (the first move after floating is skipped).
    const CSize hold = mouse.cursor - WindowRectOf(*miniFrame).TopLeft();
    mouse.MoveBy(a, CSize(10, 10));
    mouse.MoveBy(a, CSize(30, 20));
    EXPECT_EQ(hold, mouse.cursor - WindowRectOf(*miniFrame).TopLeft());
    mouse.Release(a);
    EXPECT_FALSE(miniFrame->IsInDragMode());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(miniFrame, a.GetParentMiniFrame());
}

// Torn off by the mouse, the bar keeps the point it was grabbed by under the cursor; a point that the floating frame
// no longer reaches across is taken to the middle of the caption.
TEST_F(MiniFrameTest, ABarTornOffKeepsTheGrabbedPointUnderTheCursor)
{
    // A bar that floats narrower than it lies in its row.
    class NarrowFloatingBar : public RowBar {
    public:
        NarrowFloatingBar() : RowBar(100, 20, 30) {}
        CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override
        {
            return IsFloating() ? CSize(40, 20) : RowBar::CalcStretchSize(stretch, horizontal);
        }
    };
    struct Case {
        CPoint press;
        bool keepsPoint;
    } cases[] = {{CPoint(30, 8), true}, {CPoint(80, 8), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.x);
        NarrowFloatingBar bar;
        DockClosable(bar, 0xE810);
        CPoint press = c.press;
        bar.ClientToScreen(&press);
        mouse.PressOn(bar, press);
        mouse.MoveBy(bar, CSize(0, 60));
        CLxMiniFrameWnd* miniFrame = bar.GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        const CRect window = WindowRectOf(*miniFrame);
        ASSERT_EQ(40 + 8, window.Width());
        if (c.keepsPoint) {
            CPoint grabbed = c.press;
            bar.ClientToScreen(&grabbed);
            EXPECT_EQ(mouse.cursor, grabbed);
        } else {
            EXPECT_EQ(CPoint(window.CenterPoint().x, window.top + miniFrame->GetCaptionHeight() / 2), mouse.cursor);
        }
        mouse.Release(bar);
    }
}

TEST_F(MiniFrameTest, DraggingTheCaptionOverTheTopEdgeDocksTheBarAgainAfterTheHoverDelay)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    const HWND frameWindow = miniFrame->GetSafeHwnd();
    CRect caption;
    miniFrame->GetCaptionRect(caption);
    const CPoint grip = WindowRectOf(*miniFrame).TopLeft() + CPoint(20, caption.CenterPoint().y);
    mouse.PressOn(*miniFrame, grip);
    ASSERT_TRUE(miniFrame->IsInDragMode());
    // Up to just above the top dock bar, inside the frame's own title bar.
    CPoint target(150, -4);
    Top().ClientToScreen(&target);
    mouse.MoveBy(*miniFrame, target - grip);
    EXPECT_EQ(frameWindow, a.GetParentMiniFrame()->GetSafeHwnd());
    frame.dockManager.pendingSince -= 250;
    mouse.MoveBy(*miniFrame, CSize(1, 0));
    EXPECT_EQ(&Top(), a.GetParentDockBar());
    EXPECT_EQ(nullptr, a.GetParentMiniFrame());
    // The drag goes on with the docked bar until the button comes up; the emptied frame then goes.
    EXPECT_EQ(a.GetSafeHwnd(), ::GetCapture());
    mouse.Release(a);
    PumpPosted();
    EXPECT_FALSE(::IsWindow(frameWindow));
    EXPECT_EQ(1, Top().GetRows().GetCount());
    EXPECT_EQ(nullptr, CLxMiniFrameWnd::FindFloatingBarById(0xE810));
}

TEST_F(MiniFrameTest, EscapeDuringTheDragDocksTheBarBackWhereItWas)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    const CRect docked = RectIn(a, Top());
    CLxMiniFrameWnd* miniFrame = DragOff(a);
    ASSERT_NE(nullptr, miniFrame);
    const HWND frameWindow = miniFrame->GetSafeHwnd();
    mouse.MoveBy(a, CSize(20, 20));
    CWnd::FromHandle(::GetCapture())->SendMessage(WM_CHAR, VK_ESCAPE, 1);
    PumpPosted();
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(&Top(), a.GetParentDockBar());
    EXPECT_EQ(docked, RectIn(a, Top()));
    EXPECT_FALSE(::IsWindow(frameWindow));
}

TEST_F(MiniFrameTest, TheFrameABarWasDockedOutOfGoesWhenTheDragOfItsNextFrameEnds)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* first = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, first);
    const HWND left = first->GetSafeHwnd();
    // Docked by the mouse: the emptied frame only hides, for the drag may take the bar on.
    ASSERT_TRUE(a.DockToDockBar(&Top(), nullptr, DockMethodMouse));
    PumpPosted();
    ASSERT_TRUE(::IsWindow(left));
    a.FloatControlBar(CRect(300, 150, 400, 200), DockMethodMouse, true);
    CLxMiniFrameWnd* second = a.GetParentMiniFrame();
    ASSERT_NE(nullptr, second);
    ASSERT_NE(left, second->GetSafeHwnd());
    second->EnterDragMode(nullptr);
    second->SendMessage(WM_LBUTTONUP);
    PumpPosted();
    EXPECT_FALSE(::IsWindow(left));
    EXPECT_EQ(second, a.GetParentMiniFrame());
    EXPECT_TRUE(::IsWindow(second->GetSafeHwnd()));
}

TEST_F(MiniFrameTest, CaptionButtonsLightUnderTheMouseAndCloseAndPinTheFrame)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810, kBarAbilityRollUp);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    // Close and, for a bar that rolls up, the pin; right to left in that order, inside the caption.
    EXPECT_EQ(kMiniFrameCloseButton | kMiniFramePinButton, miniFrame->GetCaptionButtonFlags());
    CRect caption;
    miniFrame->GetCaptionRect(caption);
    const CRect close = miniFrame->FindCaptionButton(kHitMiniFrameCloseButton)->GetRect();
    const CRect pin = miniFrame->FindCaptionButton(kHitPinButton)->GetRect();
    EXPECT_EQ(caption.right, close.right);
    EXPECT_EQ(close.left - 4, pin.right);
    EXPECT_TRUE(caption.PtInRect(close.TopLeft()) && caption.PtInRect(pin.TopLeft()));

    mouse.HoverOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitPinButton));
    EXPECT_EQ(kHitPinButton, miniFrame->m_hotCaptionButton);
    EXPECT_TRUE(miniFrame->FindCaptionButton(kHitPinButton)->m_highlighted);
    EXPECT_EQ(miniFrame->GetSafeHwnd(), ::GetCapture());
    // Off the buttons: nothing hot, the capture goes.
    mouse.HoverOn(*miniFrame, WindowRectOf(*miniFrame).TopLeft() + CPoint(10, caption.CenterPoint().y));
    EXPECT_EQ(0u, miniFrame->m_hotCaptionButton);
    EXPECT_EQ(nullptr, ::GetCapture());

    mouse.ClickOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitPinButton));
    EXPECT_TRUE(miniFrame->IsPinned());
    // Pressed on one button and released over another: nothing runs.
    mouse.HoverOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitPinButton));
    mouse.PressOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitPinButton));
    EXPECT_TRUE(miniFrame->FindCaptionButton(kHitPinButton)->m_pressed);
    mouse.HoverOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitMiniFrameCloseButton));
    EXPECT_EQ(kHitMiniFrameCloseButton, miniFrame->m_hotCaptionButton);
    mouse.Release(*miniFrame);
    EXPECT_TRUE(miniFrame->IsPinned());
    EXPECT_TRUE(miniFrame->IsWindowVisible());

    mouse.ClickOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitMiniFrameCloseButton));
    EXPECT_FALSE(miniFrame->IsWindowVisible());
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_EQ(nullptr, ::GetCapture());
}

namespace {

// Stands in for the toolbars' answer whether toolbar customisation is on, for as long as it lives.
class CustomizeModeDouble : public CLxToolbarDialogServices {
public:
    CustomizeModeDouble() : previous(LxSetToolbarDialogServices(this)) {}
    ~CustomizeModeDouble() override { LxSetToolbarDialogServices(previous); }
    BOOL CustomizeModeActive() override { return active; }

    BOOL active = FALSE;
    CLxToolbarDialogServices* previous;
};

} // namespace

TEST_F(MiniFrameTest, CaptionButtonsGreyedWhileCustomisingAnswerTheMouseAgainAfterwards)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810, kBarAbilityRollUp);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    CLxCaptionButton* pin = miniFrame->FindCaptionButton(kHitPinButton);
    CLxCaptionButton* close = miniFrame->FindCaptionButton(kHitMiniFrameCloseButton);
    ASSERT_NE(nullptr, pin);
    ASSERT_NE(nullptr, close);
    TestSurface surface(300, 200);
    {
        CustomizeModeDouble customizing;
        customizing.active = TRUE;
        miniFrame->DrawCaptionButtons(&surface.Dc());
        EXPECT_FALSE(pin->m_enabled);
        EXPECT_TRUE(close->m_enabled);
        customizing.active = FALSE;
        miniFrame->DrawCaptionButtons(&surface.Dc());
    }
    EXPECT_TRUE(pin->m_enabled);
    mouse.HoverOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitPinButton));
    EXPECT_EQ(kHitPinButton, miniFrame->m_hotCaptionButton);
    mouse.ClickOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitPinButton));
    EXPECT_TRUE(miniFrame->IsPinned());
}

TEST_F(MiniFrameTest, AnOutlineDragMovesTheFrameOnlyWhenReleasedWhereNothingDocks)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    a.SetDockingMode(DockingModeOutline);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    const CRect start = WindowRectOf(*miniFrame);
    CRect caption;
    miniFrame->GetCaptionRect(caption);
    mouse.PressOn(*miniFrame, start.TopLeft() + CPoint(20, caption.CenterPoint().y));
    mouse.MoveBy(*miniFrame, CSize(30, 40));
    mouse.MoveBy(*miniFrame, CSize(30, 40));
    // The outline follows the cursor; the frame itself stays until the button comes up.
    EXPECT_EQ(start, WindowRectOf(*miniFrame));
    EXPECT_EQ(start + CPoint(60, 80), miniFrame->GetDragFrame().outlineRect);
    mouse.Release(*miniFrame);
    EXPECT_EQ(start + CPoint(60, 80), WindowRectOf(*miniFrame));
    EXPECT_FALSE(miniFrame->GetDragFrame().outlineShown);
    EXPECT_EQ(miniFrame, a.GetParentMiniFrame());
}

namespace {

// A pane that counts the menus it is asked to show instead of showing them.
class MenuCountingPane : public CLxDockingControlBar {
public:
    BOOL ShowPaneMenu(CPoint) override
    {
        ++menus;
        return TRUE;
    }
    int menus = 0;
};

} // namespace

// A press on the client area of a bar floating alone moves its mini frame, whether the bar is a tool bar in a
// plain mini frame or a docking pane in a frame of several panes.
TEST_F(MiniFrameTest, APressOnABarFloatingAloneDragsItsMiniFrame)
{
    RowBar bar(100, 40, 30);
    DockClosable(bar, 0xE810);
    MenuCountingPane pane;
    // The 0x40 bar style floats the pane in a frame that can take several panes.
    ASSERT_TRUE(pane.CreatePaneAtRect(L"Pane", &frame, CRect(0, 0, 120, 90), TRUE, 0xE811,
                                      WS_CHILD | WS_VISIBLE | kBarAlignLeft | 0x40, 0x20, 0x0F));
    pane.SetEnabledAlignment(kBarAlignAny);
    ASSERT_TRUE(pane.DockToFrameWindow(kBarAlignLeft));
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    const CPoint place = client.CenterPoint() - CSize(60, 60);
    const struct {
        CLxControlBar* floated;
        BOOL multiPane;
    } cases[] = {{&bar, FALSE}, {&pane, TRUE}};
    for (const auto& c : cases) {
        CLxControlBar* floated = c.floated;
        floated->SetDockingMode(DockingModeOutline);
        floated->FloatControlBar(CRect(place, CSize(120, 90)), DockMethodDoubleClick, true);
        CLxMiniFrameWnd* miniFrame = floated->GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame) << floated->GetDlgCtrlID();
        ASSERT_EQ(1, miniFrame->GetControlBarCount());
        ASSERT_EQ(c.multiPane, miniFrame->IsMultiPaneFrame());
        const CRect start = WindowRectOf(*miniFrame);
        CPoint press(20, 15);
        floated->ClientToScreen(&press);
        mouse.PressOn(*floated, press);
        EXPECT_TRUE(miniFrame->IsInDragMode()) << floated->GetDlgCtrlID();
        EXPECT_FALSE(floated->IsDragging());
        mouse.MoveBy(*miniFrame, CSize(30, 20));
        mouse.MoveBy(*miniFrame, CSize(30, 20));
        mouse.Release(*miniFrame);
        EXPECT_EQ(start + CPoint(60, 40), WindowRectOf(*miniFrame)) << floated->GetDlgCtrlID();
        EXPECT_EQ(miniFrame, floated->GetParentMiniFrame());
        EXPECT_EQ(nullptr, ::GetCapture());
        // The pane is left with no drag of its own: a right click on it still asks for its menu.
        if (floated == &pane) {
            floated->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(floated->GetSafeHwnd()),
                                 MAKELPARAM(press.x, press.y));
            EXPECT_EQ(1, pane.menus);
        }
    }
    // The pane's frame goes before the pane.
    frame.DestroyWindow();
    PumpPosted();
}

TEST_F(MiniFrameTest, AFrameRollsUpToItsCaptionWhileTheCursorIsAwayUnlessPinned)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810, kBarAbilityRollUp);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    const CRect full = WindowRectOf(*miniFrame);
    CRect client;
    miniFrame->GetClientRect(client);
    struct Case {
        BOOL pinned;
        CPoint cursor;
        BOOL rolledUp;
    } cases[] = {
        {FALSE, full.BottomRight() + CPoint(40, 40), TRUE},
        {FALSE, full.TopLeft() + CPoint(20, 8), FALSE},
        {TRUE, full.BottomRight() + CPoint(40, 40), FALSE},
    };
    for (const Case& c : cases) {
        miniFrame->SetPinned(c.pinned);
        mouse.MoveCursor(c.cursor);
        miniFrame->SendMessage(WM_TIMER, kMiniFrameRollUpTimer);
        EXPECT_EQ(c.rolledUp, miniFrame->IsRolledUp()) << c.pinned;
        EXPECT_EQ(c.rolledUp ? full.Height() - client.Height() : full.Height(), WindowRectOf(*miniFrame).Height())
            << c.pinned;
    }
}

TEST_F(MiniFrameTest, AFrameMovedOffTheWorkAreaKeepsItsCaptionOnIt)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(::MonitorFromWindow(miniFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &info);
    const CRect work = info.rcWork;
    const int margin = miniFrame->GetCaptionHeight();
    const CSize size = WindowRectOf(*miniFrame).Size();
    struct Case {
        CPoint to;
        CPoint kept;
    } cases[] = {
        {CPoint(work.right + 50, 200), CPoint(work.right - margin, 200)},
        {CPoint(200, work.bottom + 50), CPoint(200, work.bottom - margin)},
        {CPoint(work.left - size.cx - 50, 200), CPoint(work.left + margin - size.cx, 200)},
        {CPoint(200, 300), CPoint(200, 300)},
    };
    for (const Case& c : cases) {
        miniFrame->SetWindowPos(nullptr, c.to.x, c.to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(c.kept, WindowRectOf(*miniFrame).TopLeft()) << c.to.x << "," << c.to.y;
    }
}

TEST_F(MiniFrameTest, AFloatingBarBelongsToTheFrameItWasDockedInWhateverTheMiniFramesOwner)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    CWnd* owner = nullptr;
    ASSERT_TRUE(LxDockingServices().MiniFrameOwner(miniFrame, owner));
    EXPECT_EQ(&frame, owner);
    EXPECT_FALSE(LxDockingServices().MiniFrameOwner(&a, owner));
    EXPECT_EQ(&frame, GetOwnerFrameWnd(&a));
    // A popup that now owns the mini frame does not change the frame the bar belongs to.
    HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    ::SetWindowLongPtrW(miniFrame->GetSafeHwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(other));
    ASSERT_EQ(other, ::GetParent(miniFrame->GetSafeHwnd()));
    EXPECT_EQ(&frame, GetOwnerFrameWnd(&a));
    EXPECT_EQ(&frame, GetOwnerFrameWnd(miniFrame));
    ::SetWindowLongPtrW(miniFrame->GetSafeHwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(frame.GetSafeHwnd()));
    ::DestroyWindow(other);
}

TEST_F(MiniFrameTest, ATornOffBarsFrameFollowsTheCursorUntilReleasedAndTheBarGoesWhenCancelled)
{
    struct Case {
        UINT finish;
        WPARAM param;
        BOOL accepted;
    } cases[] = {{WM_LBUTTONUP, 0, TRUE}, {WM_KEYDOWN, VK_ESCAPE, FALSE}, {WM_RBUTTONDOWN, 0, FALSE}};
    UINT id = 0xE810;
    for (const Case& c : cases) {
        // A cancelled drag deletes the bar.
        std::unique_ptr<RowBar> kept(new RowBar(100, 20, 30));
        RowBar& a = *kept;
        DockClosable(a, id++);
        CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
        ASSERT_NE(nullptr, miniFrame);
        if (!c.accepted)
            kept.release();
        g_tearOffScript = {a.GetSafeHwnd(), CSize(30, 20), c.finish, c.param};
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, PlayTearOffScript);
        const BOOL accepted = miniFrame->DragFromTearOffMenu(nullptr);
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(c.accepted, accepted) << c.finish;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.finish;
        if (!c.accepted) {
            EXPECT_FALSE(::IsWindow(g_tearOffScript.bar)) << c.finish;
            continue;
        }
        // The frame kept the cursor at its top centre, 5 pixels down, as it moved.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        const CRect window = WindowRectOf(*miniFrame);
        EXPECT_EQ(CSize(window.Width() / 2, 5), cursor - window.TopLeft());
        EXPECT_EQ(&a, miniFrame->GetFirstBar());
    }
    PumpPosted();
}

TEST_F(MiniFrameTest, AnAcceptedTearOffDragFocusesTheLibrarysTopLevelFrameWhenOneIsSet)
{
    LayoutFrame top;
    std::vector<CLxDockBar*> topBars;
    CreateSecondFrame(top, topBars);
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    frame.SetFocus();
    ASSERT_EQ(frame.GetSafeHwnd(), ::GetFocus());
    g_pTopLevelFrame = &top;
    g_tearOffScript = {a.GetSafeHwnd(), CSize(30, 20), WM_LBUTTONUP, 0};
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, PlayTearOffScript);
    const BOOL accepted = miniFrame->DragFromTearOffMenu(nullptr);
    ::KillTimer(nullptr, timer);
    g_pTopLevelFrame = nullptr;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(top.GetSafeHwnd(), ::GetFocus());
    top.DestroyWindow();
    PumpPosted();
}

TEST_F(MiniFrameTest, ACaptionButtonsTooltipNamesItsCommand)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810, kBarAbilityRollUp);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_NE(nullptr, miniFrame->GetToolTip());
    EXPECT_EQ(2, miniFrame->GetToolTip()->GetToolCount());
    struct Case {
        UINT_PTR id;
        LPCWSTR text;
    } cases[] = {{1, L"Auto Hide"}, {2, L"Close"}, {3, nullptr}, {0, nullptr}};
    for (const Case& c : cases) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = miniFrame->GetToolTip()->GetSafeHwnd();
        info.hdr.idFrom = c.id;
        info.hdr.code = TTN_GETDISPINFOW;
        miniFrame->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&info));
        if (c.text == nullptr)
            EXPECT_EQ(nullptr, info.lpszText) << c.id;
        else
            EXPECT_STREQ(c.text, info.lpszText) << c.id;
    }
}

TEST_F(MiniFrameTest, TheMaximiseButtonFillsTheWorkAreaAndTheRestoreButtonBringsTheFrameBack)
{
    frame.dockManager.floatingMaximize = TRUE;
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_NE(nullptr, miniFrame->FindCaptionButton(kHitMaxButton));
    const CRect normal = WindowRectOf(*miniFrame);
    mouse.ClickOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitMaxButton));
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(::MonitorFromPoint(normal.TopLeft(), MONITOR_DEFAULTTONEAREST), &info);
    EXPECT_EQ(CRect(info.rcWork), WindowRectOf(*miniFrame));
    EXPECT_TRUE(miniFrame->IsMaximized());
    CRect borders;
    miniFrame->GetBorderSize(borders);
    EXPECT_TRUE(borders.IsRectNull());
    mouse.ClickOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitMinButton));
    EXPECT_EQ(normal, WindowRectOf(*miniFrame));
    EXPECT_FALSE(miniFrame->IsMaximized());
    EXPECT_NE(nullptr, miniFrame->FindCaptionButton(kHitMaxButton));
}

TEST_F(MiniFrameTest, ABarDockedAgainByTheProgramFloatsBackWhereItFloatedBefore)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    const CPoint floated = WindowRectOf(*miniFrame).TopLeft();
    frame.dockManager.DockControlBar(&a, 0xE81B, nullptr);
    PumpPosted();
    ASSERT_EQ(nullptr, a.GetParentMiniFrame());
    // A double click on the docked bar floats it at its recent floating rectangle.
    a.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 10));
    CLxMiniFrameWnd* again = a.GetParentMiniFrame();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(floated, WindowRectOf(*again).TopLeft());
}

TEST_F(MiniFrameTest, AFloatingBarSavesWhereItsMiniFrameStandsAsItsRecentFloatingPlace)
{
    DockStatePath path;
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    // Moved since it floated, without a drag that would have noted the place.
    miniFrame->SetWindowPos(nullptr, 320, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect moved = WindowRectOf(*miniFrame);
    ASSERT_NE(moved, a.GetRecentDockInfo().recentFloatingRect);
    ASSERT_TRUE(a.SaveState(path.Profile()));
    a.GetRecentDockInfo().recentFloatingRect = CRect(1, 1, 2, 2);
    ASSERT_TRUE(a.LoadState(path.Profile()));
    EXPECT_EQ(moved, a.GetRecentDockInfo().recentFloatingRect);
}

TEST_F(MiniFrameTest, AFloatingBarComesBackInItsMiniFrameInANewFrame)
{
    DockStatePath path;
    CRect floated;
    {
        RowBar a(100, 20, 30);
        RowBar b(100, 20, 30);
        DockClosable(a, 0xE810, kBarAbilityRollUp);
        DockClosable(b, 0xE811);
        CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
        ASSERT_NE(nullptr, miniFrame);
        miniFrame->SetPinned(TRUE);
        floated = WindowRectOf(*miniFrame);
        ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
        frame.DestroyWindow();
        PumpPosted();
    }
    LayoutFrame second;
    std::vector<CLxDockBar*> secondBars;
    CreateSecondFrame(second, secondBars);
    RowBar a(100, 20, 30);
    RowBar b(100, 20, 30);
    ASSERT_TRUE(a.Create(&second, 0xE810));
    ASSERT_TRUE(b.Create(&second, 0xE811));
    ASSERT_TRUE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    PumpPosted();
    CLxMiniFrameWnd* miniFrame = a.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_EQ(floated, WindowRectOf(*miniFrame));
    EXPECT_TRUE(miniFrame->IsPinned());
    EXPECT_EQ(kMiniFrameCloseButton | kMiniFramePinButton, miniFrame->GetCaptionButtonFlags());
    EXPECT_EQ(secondBars[0], b.GetParentDockBar());
    EXPECT_EQ(1, CLxMiniFrameWnd::GetMiniFrameCount());
    second.DestroyWindow();
    PumpPosted();
    EXPECT_EQ(0, CLxMiniFrameWnd::GetMiniFrameCount());
}

TEST_F(MiniFrameTest, ABarReadBackIntoItsMiniFrameIsSizedForTheFramesClientHeight)
{
    // Records the lengths it is asked to size itself for, as a wrapping bar would.
    struct WrappingBar : RowBar {
        WrappingBar() : RowBar(100, 20, 30) {}
        CSize CalcBarSize(int length, BOOL wrapToHeight) override
        {
            asked.emplace_back(length, wrapToHeight);
            return CSize(0, 0);
        }
        using RowBar::CalcBarSize;
        std::vector<std::pair<int, BOOL>> asked;
    };
    DockStatePath path;
    int savedClientHeight = 0;
    {
        RowBar a(100, 20, 30);
        DockClosable(a, 0xE810);
        CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 230));
        ASSERT_NE(nullptr, miniFrame);
        CRect client;
        miniFrame->GetClientRect(client);
        savedClientHeight = client.Height();
        ASSERT_GT(savedClientHeight, 0);
        ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
        frame.DestroyWindow();
        PumpPosted();
    }
    LayoutFrame second;
    std::vector<CLxDockBar*> secondBars;
    CreateSecondFrame(second, secondBars);
    WrappingBar a;
    ASSERT_TRUE(a.Create(&second, 0xE810));
    a.asked.clear();
    ASSERT_TRUE(second.dockManager.LoadState(path.Profile(), 0));
    second.dockManager.ApplyLoadedLayout();
    PumpPosted();
    ASSERT_NE(nullptr, a.GetParentMiniFrame());
    ASSERT_EQ(1u, a.asked.size());
    EXPECT_EQ(savedClientHeight, a.asked[0].first);
    EXPECT_TRUE(a.asked[0].second);
    second.DestroyWindow();
    PumpPosted();
}

TEST_F(MiniFrameTest, ADamagedMiniFrameRecordIsIgnoredAndLeavesNoFrameBehind)
{
    DockStatePath path;
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    ASSERT_NE(nullptr, Floated(a, CRect(150, 150, 250, 200)));
    ASSERT_TRUE(frame.dockManager.SaveState(path.Profile(), 0));
    std::vector<BYTE> bytes;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        ASSERT_TRUE(registry.OpenKey(path.LayoutKey()));
        BYTE* data = nullptr;
        UINT length = 0;
        ASSERT_TRUE(registry.ReadBinary(L"DockingCBAndSliders", data, length));
        bytes.assign(data, data + length);
        delete[] data;
    }
    struct Case {
        size_t cut;
    } cases[] = {{8}, {12}, {24}};
    for (const Case& c : cases) {
        ASSERT_GT(bytes.size(), c.cut);
        {
            RegistryHolder holder;
            CLxRegistry& registry = holder.Create(FALSE, FALSE);
            ASSERT_TRUE(registry.CreateKey(path.LayoutKey()));
            ASSERT_TRUE(
                registry.WriteBinary(L"DockingCBAndSliders", bytes.data(), static_cast<UINT>(bytes.size() - c.cut)));
        }
        EXPECT_FALSE(frame.dockManager.LoadState(path.Profile(), 0)) << c.cut;
        frame.dockManager.ApplyLoadedLayout();
        PumpPosted();
        EXPECT_EQ(1, CLxMiniFrameWnd::GetMiniFrameCount()) << c.cut;
        EXPECT_NE(nullptr, a.GetParentMiniFrame()) << c.cut;
    }
}

namespace {

// Reads a saved mini frame into the given object for the dock site: the archive exception's cause, or -1 when none
// was thrown. The object is the caller's to delete.
int ReadSavedMiniFrame(CLxMiniFrameWnd* read, BYTE* bytes, UINT length, CFrameWnd* site)
{
    CMemFile in(bytes, length);
    CArchive ar(&in, CArchive::load);
    CLxMiniFrameWnd::loadingDockSite = site;
    int cause = -1;
    try {
        read->Serialize(ar);
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    CLxMiniFrameWnd::loadingDockSite = nullptr;
    return cause;
}

} // namespace

TEST_F(MiniFrameTest, AMiniFrameRecordThatCannotBeReadOrMadeFailsWithItsArchiveCause)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        miniFrame->Serialize(ar);
    }
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* bytes = file.Detach();
    // A frame without a dock manager cannot hold a mini frame; it deletes itself with its window.
    auto* plain = new CFrameWnd;
    ASSERT_TRUE(plain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW));
    struct Case {
        UINT length;
        CFrameWnd* site;
        int cause;
    } cases[] = {{4 + 8, &frame, CArchiveException::endOfFile}, {length, plain, CArchiveException::none}};
    for (const Case& c : cases) {
        auto* read = new CLxMiniFrameWnd;
        const int cause = ReadSavedMiniFrame(read, bytes, c.length, c.site);
        delete read;
        EXPECT_EQ(c.cause, cause) << c.length;
    }
    free(bytes);
    plain->DestroyWindow();
}

namespace {

// A mini frame whose window is always refused. It lives in one fixed block, wiped when deleted, so that a use after
// its deletion reads zeros (and a second delete finds no virtual table) instead of passing unseen.
class RefusedMiniFrame : public CLxMiniFrameWnd {
public:
    static void* operator new(size_t size)
    {
        EXPECT_LE(size, sizeof(block));
        return block;
    }
    static void operator delete(void* object)
    {
        ++deletes;
        memset(object, 0, sizeof(block));
    }
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }

    static int deletes;
    alignas(16) static unsigned char block[8192];
};
int RefusedMiniFrame::deletes = 0;
alignas(16) unsigned char RefusedMiniFrame::block[8192];

} // namespace

TEST_F(MiniFrameTest, AMiniFrameWhoseWindowIsRefusedIsDeletedOnceAndTheBarStaysDocked)
{
    RowBar a(100, 20, 30);
    DockClosable(a, 0xE810);
    RefusedMiniFrame::deletes = 0;
    EXPECT_EQ(nullptr, a.CreateMiniFrame(new RefusedMiniFrame, CRect(150, 150, 250, 200)));
    EXPECT_EQ(1, RefusedMiniFrame::deletes);
    EXPECT_EQ(nullptr, a.GetParentMiniFrame());

    // A saved frame read back into a refused window: the reader keeps the object and deletes it once.
    CMemFile file;
    {
        CLxMiniFrameWnd* floating = Floated(a, CRect(150, 150, 250, 200));
        ASSERT_NE(nullptr, floating);
        CArchive ar(&file, CArchive::store);
        floating->Serialize(ar);
    }
    const UINT length = static_cast<UINT>(file.GetLength());
    BYTE* bytes = file.Detach();
    RefusedMiniFrame::deletes = 0;
    {
        CLxMiniFrameWnd* read = new RefusedMiniFrame;
        const int cause = ReadSavedMiniFrame(read, bytes, length, &frame);
        EXPECT_EQ(0, RefusedMiniFrame::deletes);
        delete read;
        EXPECT_EQ(CArchiveException::none, cause);
    }
    EXPECT_EQ(1, RefusedMiniFrame::deletes);
    free(bytes);
}

TEST_F(MiniFrameTest, RemovingABarAnswersTheBarsStillHeld)
{
    RowBar a(100, 20, 30);
    RowBar other(100, 20, 30);
    DockClosable(a, 0xE810);
    DockClosable(other, 0xE811);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    const HWND frameWindow = miniFrame->GetSafeHwnd();

    // A bar the frame does not hold leaves the held one there.
    EXPECT_EQ(1, miniFrame->RemoveControlBar(&other, FALSE, FALSE));
    EXPECT_EQ(&a, miniFrame->GetFirstBar());

    // The emptied frame goes once the bar's own message handling is done.
    EXPECT_EQ(0, miniFrame->RemoveControlBar(&a, FALSE, FALSE));
    EXPECT_TRUE(::IsWindow(frameWindow));
    PumpPosted();
    EXPECT_FALSE(::IsWindow(frameWindow));
}

// A bar that notes the calls of its reserved hooks: the mini frame of each hook 129 call, and whether the bar was
// still registered as floating then.
class HookedBar : public RowBar {
public:
    HookedBar() : RowBar(100, 20, 30) {}
    void OnReservedHook120() override { ++hook120Calls; }
    void OnReservedHook124() override { ++hook124Calls; }
    void OnReservedHook129(CLxMiniFrameWnd* miniFrame) override
    {
        hook129Frames.push_back(miniFrame);
        registeredAtHook129.push_back(CLxMiniFrameWnd::FindFloatingBarById(GetDlgCtrlID()) != nullptr);
    }

    int hook120Calls = 0;
    int hook124Calls = 0;
    std::vector<CLxMiniFrameWnd*> hook129Frames;
    std::vector<bool> registeredAtHook129;
};

TEST_F(MiniFrameTest, AMiniFrameLettingABarGoCallsItsHookWithItselfOnceTheBarLeftTheFloatingBars)
{
    HookedBar bar;
    RowBar other(100, 20, 30);
    DockClosable(bar, 0xE810);
    DockClosable(other, 0xE811);
    CLxMiniFrameWnd* miniFrame = Floated(bar, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_TRUE(bar.hook129Frames.empty());

    // Letting go a bar it does not hold calls that bar's hook, not the held one's.
    miniFrame->RemoveControlBar(&other, FALSE, FALSE);
    EXPECT_TRUE(bar.hook129Frames.empty());

    // Docked again by the program, the bar leaves its frame through the same road.
    const CRect place(0, 0, 100, 20);
    ASSERT_TRUE(bar.DockToDockBar(&Top(), &place, DockMethodRect));
    ASSERT_EQ(1u, bar.hook129Frames.size());
    EXPECT_EQ(miniFrame, bar.hook129Frames[0]);
    EXPECT_FALSE(bar.registeredAtHook129[0]);

    // The other hooks are called by no one in the library; a derived bar's own are reached through the base.
    CLxBaseControlBar& base = bar;
    base.OnReservedHook120();
    base.OnReservedHook124();
    EXPECT_EQ(1, bar.hook120Calls);
    EXPECT_EQ(1, bar.hook124Calls);
    EXPECT_EQ(1u, bar.hook129Frames.size());
}

// After its own border and caption the frame's non-client painting lets the system draw what the window's style asks:
// a frame given a thin system border shows it at its outer edge.
TEST_F(MiniFrameTest, TheSystemDrawsTheBorderAMiniFramesStyleAsksOverItsOwn)
{
    RowBar a(120, 24, 30);
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 270, 200));
    ASSERT_NE(nullptr, miniFrame);
    miniFrame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    miniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    PumpPosted();
    const CRect window = WindowRectOf(*miniFrame);
    CWindowDC dc(miniFrame);
    const COLORREF systemBorder = ::GetSysColor(COLOR_WINDOWFRAME);
    for (const CPoint edge : {CPoint(0, window.Height() / 2), CPoint(window.Width() / 2, window.Height() - 1)})
        EXPECT_EQ(systemBorder, dc.GetPixel(edge)) << edge.x << "," << edge.y;
}

TEST_F(MiniFrameTest, AFloatingMiniFrameDrawsItsBorderCaptionTitleAndButtons)
{
    InstallBarPalette();
    CLxVisualManager::SetDefaultManager(nullptr);
    RowBar a(120, 24, 30);
    DockClosable(a, 0xE810, kBarAbilityRollUp);
    a.fill = RGB(60, 120, 200);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 270, 200));
    ASSERT_NE(nullptr, miniFrame);
    miniFrame->SetPinned(TRUE);
    const CRect window = WindowRectOf(*miniFrame);
    TestSurface surface(window.Width(), window.Height(), RGB(0, 255, 0));
    miniFrame->PaintNonClient(surface.Dc());
    CRect client;
    miniFrame->GetClientRect(client);
    miniFrame->ClientToScreen(client);
    PrintBarAt(a, surface, window.TopLeft());
    surface.SavePng("floating_mini_frame");

    CRect caption;
    miniFrame->GetCaptionRect(caption);
    const COLORREF captionFill = surface.Color(caption.left + 2, caption.top + 1);
    // Border, caption and client each drawn: nothing left of the background, and the bar inside.
    EXPECT_EQ(0, surface.CountColor(CRect(0, 0, window.Width(), window.Height()), RGB(0, 255, 0)));
    const CPoint middle = client.CenterPoint() - window.TopLeft();
    EXPECT_EQ(RGB(60, 120, 200), surface.Color(middle.x, middle.y));
    EXPECT_NE(captionFill, RGB(60, 120, 200));
    // The title is drawn in the caption left of the buttons, the buttons at their places.
    const CRect pin = miniFrame->FindCaptionButton(kHitPinButton)->GetRect();
    CRect title(caption.left + 2, caption.top, pin.left - 2, caption.bottom);
    EXPECT_LT(surface.CountColor(title, captionFill), title.Width() * title.Height());
    for (UINT code : {kHitPinButton, kHitMiniFrameCloseButton}) {
        CLxCaptionButton* button = miniFrame->FindCaptionButton(code);
        TestSurface alone(window.Width(), window.Height(), captionFill);
        button->Draw(&alone.Dc(), FALSE, TRUE, code == kHitPinButton ? FALSE : TRUE, FALSE);
        const CRect rect = button->GetRect();
        int differences = 0;
        for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
            for (int x = rect.left + 2; x < rect.right - 2; ++x)
                differences += alone.Color(x, y) != surface.Color(x, y) ? 1 : 0;
        EXPECT_EQ(0, differences) << code;
    }
    RestoreSystemColors();
}

} // namespace

namespace {

// A bar that can be left pointing at a dock bar it no longer sits in.
class StaleDockBarBar : public RowBar {
public:
    StaleDockBarBar() : RowBar(100, 20, 30) {}
    void PointAt(CLxDockBar* dockBar) { m_parentDockBar = dockBar; }
};

} // namespace

TEST_F(MiniFrameTest, HidingAFloatingBarHidesItsMiniFrameWhateverDockBarItNames)
{
    StaleDockBarBar a;
    DockClosable(a, 0xE810);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    ASSERT_TRUE(miniFrame->IsWindowVisible());
    a.PointAt(&Top());
    a.ShowControlBar(FALSE, FALSE, FALSE);
    a.PointAt(nullptr);
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_FALSE(miniFrame->IsWindowVisible());
}

TEST_F(MiniFrameTest, TheSavedMaximisedFlagIsWhatTheHoldingMiniFrameShows)
{
    DockStatePath path;
    frame.dockManager.floatingMaximize = TRUE;
    RowBar a(100, 20, 30);
    RowBar b(100, 20, 30);
    DockClosable(a, 0xE810);
    DockClosable(b, 0xE811);
    CLxMiniFrameWnd* miniFrame = Floated(a, CRect(150, 150, 250, 200));
    ASSERT_NE(nullptr, miniFrame);
    auto savedMaximized = [&](RowBar& bar) {
        EXPECT_TRUE(bar.SaveState(path.Profile()));
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, TRUE);
        CString key;
        key.Format(L"%sDIRUControlBar-%d", path.Profile(), bar.GetDlgCtrlID());
        int value = -1;
        if (!registry.OpenKey(key) || !registry.ReadInt(L"IsMaximized", value))
            return -1;
        return value;
    };
    EXPECT_EQ(0, savedMaximized(a));
    mouse.ClickOn(*miniFrame, CaptionButtonPoint(*miniFrame, kHitMaxButton));
    ASSERT_TRUE(miniFrame->IsMaximized());
    EXPECT_EQ(1, savedMaximized(a));
    // A docked bar has no mini frame to be maximised in, whatever it read before.
    b.SetMaximizedState(TRUE);
    EXPECT_EQ(0, savedMaximized(b));
}
