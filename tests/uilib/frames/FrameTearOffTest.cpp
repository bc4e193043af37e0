// A popup menu torn off its button: a tool bar of its items floats in a mini frame that follows the cursor,
// and is dropped again when the drag is cancelled.
#include "FrameFixture.h"

#include "tests/HostWindow.h"
#include "tests/InputWait.h"
#include "tests/TestSupport.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2007.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kTornOffId = 0xE880;

// The message that ends the tear-off drag, posted from a timer inside the drag's loop to the window holding
// the capture, after a move of the cursor.
struct TearOffFinish {
    UINT message = 0;
    WPARAM param = 0;
};
TearOffFinish g_tearOffFinish;

void CALLBACK FinishTearOff(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND capture = ::GetCapture();
    if (capture == nullptr)
        return;
    ::KillTimer(nullptr, id);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::SetCursorPos(cursor.x + 40, cursor.y + 30);
    ::PostMessageW(capture, WM_MOUSEMOVE, 0, 0);
    ::PostMessageW(capture, g_tearOffFinish.message, g_tearOffFinish.param, 0);
}

class TearOffTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CLxPopupMenu::AnimationType = 0;
        CLxMenuBar::RecentlyUsedMenus = FALSE;
        items = NewItems();
        title.SetTearOffId(kTornOffId);
    }
    void TearDown() override
    {
        if (CLxPopupMenu* open = CLxPopupMenu::GetActiveMenu())
            open->SendMessage(WM_CLOSE);
        PumpThroughAppLoop();
        ::DestroyMenu(items);
        FrameTest::TearDown();
    }
    static HMENU NewItems()
    {
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, ID_FILE_NEW, L"&New");
        ::AppendMenuW(menu, MF_STRING, ID_FILE_OPEN, L"&Open");
        return menu;
    }
    // Opens the menu of the title button (owned by the test's frame unless another is given) and tears it off,
    // the drag ending with the message given.
    BOOL OpenAndTearOff(UINT finish, WPARAM param, CWnd* owner = nullptr)
    {
        auto* menu = new CLxPopupMenu;
        menu->SetParentButton(&title, 0);
        // A menu that cannot be made deletes its object.
        if (!menu->CreatePopup(owner != nullptr ? owner : frame, 200, 150, items)) {
            ADD_FAILURE() << "the menu was not made; active menu " << CLxPopupMenu::ActiveMenu;
            return FALSE;
        }
        g_tearOffFinish = {finish, param};
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, FinishTearOff);
        const BOOL torn = menu->TearOff(CPoint(20, 120));
        ::KillTimer(nullptr, timer);
        return torn;
    }
    // While an in-place frame of the kind is active, a menu of the test's frame is torn off: the bar is the
    // in-place frame's.
    template <class Frame>
    void ExpectTornOffIntoActiveInPlaceFrame(const char* name)
    {
        SCOPED_TRACE(name);
        // A menu torn off before went with its menu window.
        if (!::IsMenu(items))
            items = NewItems();
        lxtest::Restore<CFrameWnd*> holder(g_pTopLevelFrame);
        CWnd host;
        ASSERT_TRUE(CreatePopupOwner(host, CRect(480, 80, 780, 280), WS_VISIBLE));
        auto* inPlace = new Frame;
        ASSERT_TRUE(inPlace->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 290, 190), &host));
        inPlace->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        ASSERT_EQ(inPlace, g_pTopLevelFrame);
        EXPECT_TRUE(OpenAndTearOff(WM_LBUTTONUP, 0));
        const CObList& bars = inPlace->GetFrameImpl().tearOffBars;
        EXPECT_TRUE(frame->GetFrameImpl().tearOffBars.IsEmpty());
        ASSERT_EQ(1, bars.GetCount());
        auto* bar = static_cast<CLxToolBar*>(bars.GetHead());
        EXPECT_EQ(kTornOffId, static_cast<UINT>(bar->GetDlgCtrlID()));
        EXPECT_EQ(2, bar->GetCount());
        EXPECT_NE(nullptr, bar->GetParentMiniFrame());
        inPlace->DestroyWindow();
        host.DestroyWindow();
    }
    CLxToolBar* TornOffBar() const
    {
        const CObList& bars = frame->GetFrameImpl().tearOffBars;
        return bars.IsEmpty() ? nullptr : static_cast<CLxToolBar*>(bars.GetHead());
    }

    HMENU items = nullptr;
    CLxToolbarMenuButton title{0, nullptr, -1, L"&View"};
};

// A frame that answers whether a menu may be torn off as told, and records the bars it was asked about.
class TearOffPermissionFrame : public CLxFrameWnd {
public:
    BOOL AllowsMenuAction(CLxPopupMenu* menu, CLxToolBar* bar) override
    {
        askedMenus.push_back(menu);
        askedBars.push_back(bar);
        CString title;
        if (bar != nullptr)
            bar->GetWindowText(title);
        askedTitles.push_back(title);
        return allow;
    }
    BOOL allow = TRUE;
    std::vector<CLxPopupMenu*> askedMenus;
    std::vector<CLxToolBar*> askedBars;
    std::vector<CString> askedTitles;
};

// Where the text of a button shows on the captured bar: the box of the pixels that stand out from the button's
// commonest colour (empty when there are none).
CRect InkBox(const TestSurface& shot, const CRect& rect)
{
    std::vector<COLORREF> colors;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            colors.push_back(shot.Color(x, y));
    std::sort(colors.begin(), colors.end());
    COLORREF back = 0;
    size_t best = 0;
    for (size_t i = 0; i < colors.size();) {
        size_t j = i;
        while (j < colors.size() && colors[j] == colors[i])
            ++j;
        if (j - i > best) {
            best = j - i;
            back = colors[i];
        }
        i = j;
    }
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF c = shot.Color(x, y);
            const int distance = std::abs(GetRValue(c) - GetRValue(back)) + std::abs(GetGValue(c) - GetGValue(back)) +
                                 std::abs(GetBValue(c) - GetBValue(back));
            if (distance < 150)
                continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return box.left == INT_MAX ? CRect() : box;
}

// The live tool bars that carry the control id.
int LiveToolBarsWithId(UINT id)
{
    int count = 0;
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(pos));
        if (::IsWindow(bar->GetSafeHwnd()) && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            ++count;
    }
    return count;
}

} // namespace

TEST_F(TearOffTest, ATornOffMenuFloatsAsAToolBarOfItsItemsInAMiniFrameUnderTheCursor)
{
    ASSERT_TRUE(OpenAndTearOff(WM_LBUTTONUP, 0));
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(nullptr, ::GetCapture());
    ASSERT_EQ(1, frame->GetFrameImpl().tearOffBars.GetCount());
    CLxToolBar* bar = TornOffBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(kTornOffId, static_cast<UINT>(bar->GetDlgCtrlID()));
    EXPECT_EQ(2, bar->GetCount());
    CString text;
    bar->GetWindowText(text);
    EXPECT_EQ(CString(L"View"), text);
    CLxMiniFrameWnd* miniFrame = bar->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
    // The frame followed the cursor, holding it at its top centre.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    miniFrame->GetWindowRect(window);
    EXPECT_EQ(CSize(window.Width() / 2, 5), cursor - window.TopLeft());
}

TEST_F(TearOffTest, EscapeDuringTheDragDropsTheBarAndLeavesTheMenuOpen)
{
    EXPECT_FALSE(OpenAndTearOff(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_TRUE(frame->GetFrameImpl().tearOffBars.IsEmpty());
    EXPECT_EQ(nullptr, ::GetCapture());
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->IsWindowVisible());
}

TEST_F(TearOffTest, ADragThatCannotStartWhileAnotherWindowHoldsTheCaptureLeavesTheBarFloating)
{
    frame->SetCapture();
    ASSERT_EQ(frame->GetSafeHwnd(), ::GetCapture());
    EXPECT_FALSE(OpenAndTearOff(WM_LBUTTONUP, 0));
    EXPECT_EQ(frame->GetSafeHwnd(), ::GetCapture());
    ::ReleaseCapture();
    ASSERT_EQ(1, frame->GetFrameImpl().tearOffBars.GetCount());
    CLxToolBar* bar = TornOffBar();
    ASSERT_TRUE(::IsWindow(bar->GetSafeHwnd()));
    EXPECT_EQ(kTornOffId, static_cast<UINT>(bar->GetDlgCtrlID()));
    CLxMiniFrameWnd* miniFrame = bar->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    EXPECT_TRUE(miniFrame->IsWindowVisible());
}

TEST_F(TearOffTest, AMenuWithoutATearOffIdStaysWhereItIs)
{
    title.SetTearOffId(0);
    EXPECT_FALSE(OpenAndTearOff(WM_LBUTTONUP, 0));
    EXPECT_TRUE(frame->GetFrameImpl().tearOffBars.IsEmpty());
    EXPECT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
}

TEST_F(TearOffTest, AMenuTornOffWhileAnInPlaceFrameIsActiveBecomesThatFramesBar)
{
    ExpectTornOffIntoActiveInPlaceFrame<CLxOleIPFrameWnd>("in-place frame");
    ExpectTornOffIntoActiveInPlaceFrame<CLxOleDocIPFrameWnd>("document in-place frame");
}

TEST_F(TearOffTest, TheFrameDecidesWhetherAMenuIsTornOff)
{
    struct Case {
        const char* name;
        BOOL allowFirst;
        BOOL allowSecond; // -1: no second tear-off
        int barsLeft;
    };
    const Case cases[] = {
        {"allowed", TRUE, -1, 1},
        {"refused", FALSE, -1, 0},
        // A bar torn off before goes with its floating frame when the next tear-off is refused.
        {"refused after an allowed one", TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!::IsMenu(items))
            items = NewItems();
        auto* owner = new TearOffPermissionFrame;
        ASSERT_TRUE(owner->Create(nullptr, L"Permission", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(480, 80, 880, 380)));
        const CObList& bars = owner->GetFrameImpl().tearOffBars;
        owner->allow = c.allowFirst;
        EXPECT_EQ(c.allowFirst, OpenAndTearOff(WM_LBUTTONUP, 0, owner));
        ASSERT_EQ(1u, owner->askedBars.size());
        EXPECT_NE(nullptr, owner->askedMenus[0]);
        EXPECT_EQ(CString(L"View"), owner->askedTitles[0]);
        HWND firstFloating = nullptr;
        if (c.allowFirst) {
            ASSERT_EQ(1, bars.GetCount());
            EXPECT_EQ(owner->askedBars[0], bars.GetHead());
            ASSERT_NE(nullptr, owner->askedBars[0]->GetParentMiniFrame());
            firstFloating = owner->askedBars[0]->GetParentMiniFrame()->GetSafeHwnd();
        } else {
            // A refused menu stays open.
            EXPECT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
        }
        if (c.allowSecond != -1) {
            if (CLxPopupMenu* open = CLxPopupMenu::GetActiveMenu())
                open->SendMessage(WM_CLOSE);
            if (!::IsMenu(items))
                items = NewItems();
            owner->allow = c.allowSecond;
            EXPECT_EQ(c.allowSecond, OpenAndTearOff(WM_LBUTTONUP, 0, owner));
            ASSERT_EQ(2u, owner->askedBars.size());
            // The bar torn off before is the one asked about again.
            EXPECT_EQ(owner->askedBars[0], owner->askedBars[1]);
        }
        PumpThroughAppLoop();
        EXPECT_EQ(c.barsLeft, bars.GetCount());
        EXPECT_EQ(c.barsLeft, LiveToolBarsWithId(kTornOffId));
        if (firstFloating != nullptr && c.barsLeft == 0) {
            EXPECT_FALSE(::IsWindow(firstFloating));
        }
        if (CLxPopupMenu* open = CLxPopupMenu::GetActiveMenu())
            open->SendMessage(WM_CLOSE);
        owner->DestroyWindow();
        PumpThroughAppLoop();
    }
}

// Commands without images come off the menu as buttons that show their text, in the base look and in the Office
// 2007 one: the ink of each button is a line of text as wide as its label.
TEST_F(TearOffTest, ATornOffCommandWithoutAnImageShowsItsText)
{
    constexpr UINT kRulerCmd = 0x9861;
    constexpr UINT kGridCmd = 0x9862;
    struct Case {
        const char* name;
        CRuntimeClass* look;
    };
    const Case cases[] = {{"base look", nullptr}, {"2007 blue", RUNTIME_CLASS(CLxVisualManager2007)}};
    UINT tearOffId = kTornOffId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        title.SetTearOffId(++tearOffId);
        CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
        CLxVisualManager::SetDefaultManager(c.look);
        ::DestroyMenu(items);
        items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, kRulerCmd, L"&Ruler");
        ::AppendMenuW(items, MF_STRING, kGridCmd, L"&Grid lines");
        ASSERT_TRUE(OpenAndTearOff(WM_LBUTTONUP, 0));
        const CObList& bars = frame->GetFrameImpl().tearOffBars;
        ASSERT_FALSE(bars.IsEmpty());
        auto* bar = static_cast<CLxToolBar*>(bars.GetTail());
        ASSERT_EQ(tearOffId, static_cast<UINT>(bar->GetDlgCtrlID()));
        ASSERT_EQ(2, bar->GetCount());
        PumpAppMessagesUntil([bar] { return bar->IsWindowVisible() != FALSE; });
        // The bar lies in its floating frame, and the frame's own layout leaves it there.
        frame->RecalcLayout();
        CRect barRect, floating;
        bar->GetWindowRect(barRect);
        bar->GetParentMiniFrame()->GetWindowRect(floating);
        CRect common;
        EXPECT_TRUE(common.IntersectRect(barRect, floating) && common == barRect);
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect client;
        bar->GetClientRect(client);
        TestSurface shot(client.Width(), client.Height());
        shot.CopyFromWindow(bar->GetSafeHwnd());
        CClientDC dc(bar);
        CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
        for (int i = 0; i < bar->GetCount(); ++i) {
            CLxToolbarButton* button = bar->GetButton(i);
            const CString label = button->GetLabel();
            SCOPED_TRACE(CStringA(label).GetString());
            EXPECT_FALSE(button->m_showImage);
            const CRect ink = InkBox(shot, button->m_rect);
            const int width = dc.GetTextExtent(label).cx;
            ASSERT_FALSE(ink.IsRectEmpty()) << "nothing shows in the button " << button->m_rect.Width() << " wide";
            EXPECT_GE(ink.Width(), width * 3 / 4);
            EXPECT_LE(ink.Width(), width + 2);
            EXPECT_GE(ink.Height(), 5);
            EXPECT_LT(ink.Height(), button->m_rect.Height());
        }
        dc.SelectObject(old);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}
