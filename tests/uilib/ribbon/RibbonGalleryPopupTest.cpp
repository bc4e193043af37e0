// A gallery of forty items opened as its full popup and driven by real input: the popup resized by its gripper with
// the icons re-flowing, the wheel, the scroll bar and the arrow keys moving the icons by rows between the fixed items.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

#include <vector>

namespace {

constexpr int kItems = 40;
constexpr int kCell = 40; // a 32-pixel image and 4 pixels around it

COLORREF GalleryPopupColor(int index)
{
    return RGB(40 + index * 5, 220 - index * 4, 60 + (index * 37) % 160);
}

// Closes the popups that are still open (innermost first).
void CloseGalleryPopups()
{
    for (int i = 0; i < 8; ++i) {
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        if (menu == nullptr || !::IsWindow(menu->GetSafeHwnd()))
            break;
        menu->SendMessage(WM_CLOSE);
    }
}

// After a few seconds a popup still open is closed, also from inside a nested loop, and the test is told to fail.
BOOL g_galleryWatchdogFired = FALSE;

void CALLBACK GalleryPopupWatchdog(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    g_galleryWatchdogFired = TRUE;
    if (HWND capture = ::GetCapture())
        ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
    ::ReleaseCapture();
    CloseGalleryPopups();
}

class GalleryPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_galleryWatchdogFired = FALSE;
        watchdog = std::make_unique<NestedLoopWatchdog>([] { GalleryPopupWatchdog(nullptr, 0, 0, 0); });
        frame = new RibbonTestFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Gallery", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
        ASSERT_TRUE(frame->ribbon.Create(frame));
        frame->DockControlBar(&frame->ribbon);
        CLxRibbonPanel* panel = frame->ribbon.AddCategory(L"Home")->AddPanel(L"Styles");
        gallery = new CLxRibbonPaletteButton(kPasteCmd, L"Styles");
        FillStrip(gallery->images, 32, kItems, GalleryPopupColor);
        gallery->SetItems(kItems);
        gallery->SetColumns(4);
        gallery->menuResizable = TRUE;
        gallery->AddSubItem(new CLxRibbonButton(kCopyCmd, L"Top Item"), -1, TRUE);
        gallery->AddSubItem(new CLxRibbonButton(kCutCmd, L"Clear Style"));
        panel->Add(gallery);
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        frame->RecalcLayout(TRUE);
        PumpRibbon(60);
    }
    void TearDown() override
    {
        watchdog.reset();
        EXPECT_FALSE(g_galleryWatchdogFired);
        CloseGalleryPopups();
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow(); // the frame deletes itself
        PumpRibbon(20);
    }

    // Opens the popup by a real click on the gallery's menu button; the popup, or null.
    CLxRibbonPanelMenu* Open()
    {
        CLxBaseRibbonElement* more = gallery->elements[gallery->elements.GetSize() - 1];
        CPoint point = more->rect.CenterPoint();
        frame->ribbon.ClientToScreen(&point);
        ClickScreenPoint(point);
        PumpRibbon(60);
        menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, more->popupMenu);
        if (menu != nullptr) {
            popupPanel = menu->GetPanelMenuBar().GetPanel();
            for (int i = 0; i < popupPanel->GetCount(); ++i) {
                CLxBaseRibbonElement* element = popupPanel->GetElement(i);
                if (auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, element))
                    icons.push_back(icon);
                else if (element->galleryTopItem)
                    topItem = element;
                else
                    bottomItem = element;
            }
        }
        return menu;
    }

    // Drags the popup's gripper (its bottom-right corner) by the distance given, by real input.
    BOOL DragGripper(CSize by)
    {
        // The resize loop makes the popup as wide as the cursor's distance from its left edge plus its border and
        // shadow: a press there keeps the width.
        const CRect framed = menu->FramedArea();
        CPoint grip(framed.right - menu->GetBorderSize() - menu->GetShadowDepth(), framed.bottom + 6);
        menu->ClientToScreen(&grip);
        const BOOL done = DragThroughScreenPoints({grip, grip + CSize(by.cx / 2, by.cy / 2), grip + by});
        PumpRibbon(60);
        return done;
    }

    CRect Client()
    {
        CRect client;
        menu->GetPanelMenuBar().GetClientRect(client);
        return client;
    }

    CLxScrollBar& ScrollBar() { return menu->GetPanelMenuBar().verticalScrollBar; }

    // The icons move together: icon i sits where it sat in the first layout, moved up by the offset.
    void ExpectScrolledBy(const std::vector<CRect>& start, int offset, const char* what)
    {
        EXPECT_EQ(offset, popupPanel->scrollOffset) << what;
        EXPECT_EQ(offset, ScrollBar().GetScrollPos()) << what;
        for (int i : {0, 5, 17, 39})
            EXPECT_EQ(start[static_cast<size_t>(i)] - CPoint(0, offset), icons[static_cast<size_t>(i)]->rect)
                << what << ", icon " << i;
    }

    // Every shown icon lies across the icon area inside the client area, left of the scroll bar; icons inside the
    // scroll area, the top item and the bottom item do not overlap.
    void ExpectLayoutInside()
    {
        const CRect client = Client();
        const CRect area = popupPanel->GetGalleryScrollArea();
        const int scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
        std::vector<CRect> shown = {topItem->rect, bottomItem->rect};
        ExpectInside(topItem->rect, client, "top item");
        ExpectInside(bottomItem->rect, client, "bottom item");
        for (size_t i = 0; i < icons.size(); ++i) {
            const CRect r = icons[i]->rect;
            EXPECT_GE(r.left, client.left) << i;
            EXPECT_LE(r.right, client.right - scrollWidth) << i;
            if (r.top >= area.top && r.bottom <= area.bottom) {
                for (const CRect& other : shown)
                    EXPECT_FALSE(Overlap(r, other)) << "icon " << i;
                shown.push_back(r);
            }
        }
    }

    std::unique_ptr<NestedLoopWatchdog> watchdog;
    RibbonTestFrame* frame = nullptr;
    CLxRibbonPaletteButton* gallery = nullptr;
    CLxRibbonPanelMenu* menu = nullptr;
    CLxRibbonPanel* popupPanel = nullptr;
    std::vector<CLxRibbonPaletteIcon*> icons;
    CLxBaseRibbonElement* topItem = nullptr;
    CLxBaseRibbonElement* bottomItem = nullptr;
};

} // namespace

TEST_F(GalleryPopupTest, ResizedPopupScrollsByRowsAndItsIconsReflow)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_EQ(static_cast<size_t>(kItems), icons.size());
    ASSERT_TRUE(topItem != nullptr && bottomItem != nullptr);
    ASSERT_TRUE(menu->IsPopupResizable());
    ASSERT_NE(nullptr, ScrollBar().GetSafeHwnd());
    EXPECT_EQ(&ScrollBar(), popupPanel->scrollBar);
    // At first the popup shows all rows, four icons to a row, with nothing to scroll.
    CRect client = Client();
    const int scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(4 * kCell + scrollWidth, client.Width());
    EXPECT_EQ(kCell, icons[0]->rect.Width());
    EXPECT_EQ(icons[0]->rect.top, icons[3]->rect.top);
    EXPECT_EQ(icons[0]->rect.bottom, icons[4]->rect.top);
    EXPECT_LE(icons[39]->rect.bottom, bottomItem->rect.top);
    EXPECT_EQ(client.bottom, bottomItem->rect.bottom);
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(ScrollBar().GetScrollInfo(&info, SIF_ALL));
    if (icons[39]->rect.bottom <= bottomItem->rect.top - 4) {
        EXPECT_LE(info.nMax, static_cast<int>(info.nPage)) << "nothing to scroll";
    }
    ExpectLayoutInside();

    // The gripper dragged up makes the popup lower: the items stay at its top and bottom, the icons scroll.
    ASSERT_TRUE(DragGripper(CSize(0, -6 * kCell)));
    ASSERT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    client = Client();
    EXPECT_LT(client.Height(), 10 * kCell) << "the popup is lower";
    EXPECT_EQ(4 * kCell + scrollWidth, client.Width()) << "and as wide";
    EXPECT_EQ(0, topItem->rect.top);
    EXPECT_EQ(client.bottom, bottomItem->rect.bottom);
    const CRect area = popupPanel->GetGalleryScrollArea();
    EXPECT_EQ(topItem->rect.bottom, area.top);
    EXPECT_EQ(bottomItem->rect.top, area.bottom);
    ASSERT_TRUE(ScrollBar().GetScrollInfo(&info, SIF_ALL));
    EXPECT_EQ(icons[39]->rect.bottom - area.top, info.nMax) << "the range covers all rows";
    EXPECT_EQ(bottomItem->rect.top - 4 - area.top, static_cast<int>(info.nPage)) << "the page is the icon area";
    EXPECT_EQ(0, info.nPos);
    CRect bar;
    ScrollBar().GetWindowRect(bar);
    menu->GetPanelMenuBar().ScreenToClient(bar);
    EXPECT_EQ(client.right, bar.right);
    EXPECT_EQ(scrollWidth, bar.Width());
    EXPECT_GT(bar.top, topItem->rect.bottom);
    EXPECT_LT(bar.bottom, bottomItem->rect.top);
    ExpectLayoutInside();
    std::vector<CRect> start;
    for (CLxRibbonPaletteIcon* icon : icons)
        start.push_back(icon->rect);
    const CRect topPlace = topItem->rect;
    const CRect bottomPlace = bottomItem->rect;

    // The wheel moves the icons by whole rows; the items stay.
    CPoint over = icons[1]->rect.CenterPoint();
    menu->GetPanelMenuBar().ClientToScreen(&over);
    struct Notch {
        int delta;
        int offset;
    };
    for (const Notch& notch :
         {Notch{-WHEEL_DELTA, kCell}, Notch{-WHEEL_DELTA, 2 * kCell}, Notch{WHEEL_DELTA, kCell},
          Notch{-2 * WHEEL_DELTA, 3 * kCell}, Notch{WHEEL_DELTA / 2, 3 * kCell}, Notch{WHEEL_DELTA / 2, 2 * kCell},
          Notch{-WHEEL_DELTA / 3, 2 * kCell}, Notch{-WHEEL_DELTA / 3, 2 * kCell}, Notch{-WHEEL_DELTA / 3, 3 * kCell}}) {
        ::SetCursorPos(over.x, over.y);
        PumpRibbon(30);
        INPUT wheel = ScreenMouseInput(MOUSEEVENTF_WHEEL);
        wheel.mi.mouseData = static_cast<DWORD>(notch.delta);
        ::SendInput(1, &wheel, sizeof(INPUT));
        PumpRibbon(60);
        ExpectScrolledBy(start, notch.offset, "wheel");
    }
    EXPECT_EQ(topPlace, topItem->rect);
    EXPECT_EQ(bottomPlace, bottomItem->rect);

    // The scroll bar's arrows move by a row, a click below the thumb by a page.
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    ScrollBar().GetWindowRect(bar);
    ClickScreenPoint(CPoint(bar.CenterPoint().x, bar.bottom - arrow / 2));
    ExpectScrolledBy(start, 4 * kCell, "down arrow");
    ClickScreenPoint(CPoint(bar.CenterPoint().x, bar.top + arrow / 2));
    ClickScreenPoint(CPoint(bar.CenterPoint().x, bar.top + arrow / 2));
    ExpectScrolledBy(start, 2 * kCell, "up arrow");
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu()) << "the popup stays open";

    // Down keys walk a column of icons; each one focused is scrolled into the area and the scroll bar follows.
    CRect frameClient;
    frame->GetClientRect(frameClient);
    CPoint away(frameClient.right - 20, frameClient.bottom - 20);
    frame->ClientToScreen(&away);
    ::SetCursorPos(away.x, away.y);
    PumpRibbon(60);
    // The first Down focuses an icon (the top item first when no icon is current).
    TypeKey(VK_DOWN);
    if (popupPanel->GetFocused() == topItem)
        TypeKey(VK_DOWN);
    int first = -1;
    int visited = 0;
    for (int step = 0; first < 0 || first + 4 * step < kItems; ++step) {
        if (step > 0)
            TypeKey(VK_DOWN);
        auto* focused = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, popupPanel->GetFocused());
        ASSERT_NE(nullptr, focused) << "step " << step;
        if (first < 0)
            first = focused->index;
        EXPECT_EQ(first + 4 * step, focused->index) << "a row down each time";
        EXPECT_GE(focused->rect.top, popupPanel->GetGalleryScrollArea().top) << "step " << step;
        EXPECT_LE(focused->rect.bottom, popupPanel->GetGalleryScrollArea().bottom) << "step " << step;
        EXPECT_EQ(popupPanel->scrollOffset, ScrollBar().GetScrollPos()) << "step " << step;
        EXPECT_EQ(start[static_cast<size_t>(focused->index)] - CPoint(0, popupPanel->scrollOffset), focused->rect);
        ++visited;
    }
    EXPECT_GE(visited, 3);
    EXPECT_GT(popupPanel->scrollOffset, 4 * kCell) << "the last rows were scrolled in";
    // Up keys walk back to the first row, which scrolls back in.
    for (int step = 1; step < visited + first / 4; ++step)
        TypeKey(VK_UP);
    auto* back = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, popupPanel->GetFocused());
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(first % 4, back->index);
    EXPECT_GE(back->rect.top, popupPanel->GetGalleryScrollArea().top) << "the first row scrolled back in";
    EXPECT_LE(popupPanel->scrollOffset, 4);
    EXPECT_EQ(popupPanel->scrollOffset, ScrollBar().GetScrollPos());

    // The gripper dragged right and down makes the popup wider and taller: six icons to a row, back from the top.
    ASSERT_TRUE(DragGripper(CSize(2 * kCell + 10, kCell)));
    client = Client();
    const int iconArea = client.Width() - scrollWidth;
    ASSERT_GE(iconArea, 6 * kCell);
    ASSERT_LT(iconArea, 7 * kCell);
    EXPECT_EQ(0, popupPanel->scrollOffset);
    EXPECT_EQ(client.right, topItem->rect.right) << "the items take the new width";
    EXPECT_EQ(client.bottom, bottomItem->rect.bottom);
    const CPoint origin = icons[0]->rect.TopLeft();
    EXPECT_EQ(topItem->rect.bottom + 4, origin.y);
    struct Place {
        int icon;
        int column;
        int row;
    };
    for (const Place& place : {Place{0, 0, 0}, Place{5, 5, 0}, Place{6, 0, 1}, Place{13, 1, 2}, Place{23, 5, 3},
                               Place{36, 0, 6}, Place{39, 3, 6}}) {
        const CRect expected(origin + CPoint(place.column * kCell, place.row * kCell), CSize(kCell, kCell));
        EXPECT_EQ(expected, icons[static_cast<size_t>(place.icon)]->rect) << "icon " << place.icon;
    }
    EXPECT_TRUE(icons[5]->isLastInRow && icons[6]->isFirstInRow);
    ExpectLayoutInside();

    // Scrolled to its end, the popup's icons show their own colours; none shows through the fixed items.
    menu->GetPanelMenuBar().SendMessage(WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(ScrollBar().GetSafeHwnd()));
    PumpRibbon(60);
    ASSERT_GT(popupPanel->scrollOffset, 0);
    TestSurface surface(client.Width(), client.Height());
    surface.Dc().SelectObject(&g_globalUiData.regularFont);
    surface.Dc().SetBkMode(TRANSPARENT);
    popupPanel->Draw(&surface.Dc());
    const CRect shownArea = popupPanel->GetGalleryScrollArea();
    for (CLxRibbonPaletteIcon* icon : icons) {
        const CPoint middle = icon->rect.CenterPoint();
        if (shownArea.PtInRect(middle)) {
            EXPECT_EQ(GalleryPopupColor(icon->index), surface.Color(middle.x, middle.y)) << "icon " << icon->index;
        } else if (icon->rect.bottom > 0) {
            EXPECT_NE(GalleryPopupColor(icon->index), surface.Color(middle.x, topItem->rect.CenterPoint().y))
                << "icon " << icon->index << " hidden under the top item";
        }
    }
    menu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    PumpRibbon(60);
    CRect window;
    menu->GetClientRect(window);
    TestSurface shot(window.Width(), window.Height());
    // The popup's frame and gripper, then its item bar and the scroll bar over them, each from its own window.
    shot.CopyFromWindow(menu->GetSafeHwnd());
    for (CWnd* part : {static_cast<CWnd*>(&menu->GetPanelMenuBar()), static_cast<CWnd*>(&ScrollBar())}) {
        CRect placed;
        part->GetWindowRect(placed);
        menu->ScreenToClient(placed);
        HDC source = ::GetDC(part->GetSafeHwnd());
        ::BitBlt(shot.Dc().GetSafeHdc(), placed.left, placed.top, placed.Width(), placed.Height(), source, 0, 0,
                 SRCCOPY);
        ::ReleaseDC(part->GetSafeHwnd(), source);
    }
    EXPECT_TRUE(shot.SavePng("gallery_popup_resized_scrolled"));
}

namespace {

// WM_PAINT messages sent to one window.
HWND g_paintedWindow = nullptr;
int g_paints = 0;

LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == g_paintedWindow && sent->message == WM_PAINT)
        ++g_paints;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// An item checked in the popup is checked and repainted in the ribbon too.
TEST_F(GalleryPopupTest, AnItemCheckedInThePopupIsRedrawnInTheRibbon)
{
    gallery->checkBoxes = TRUE;
    ASSERT_NE(nullptr, Open());
    ASSERT_FALSE(icons.empty());
    auto* shownInRibbon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, icons[0]->GetOriginal());
    ASSERT_NE(nullptr, shownInRibbon);
    ASSERT_FALSE(shownInRibbon->rect.IsRectEmpty());
    frame->ribbon.UpdateWindow();
    g_paintedWindow = frame->ribbon.GetSafeHwnd();
    g_paints = 0;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountPaints, nullptr, ::GetCurrentThreadId());
    icons[0]->SetItemChecked(TRUE, TRUE);
    ::UnhookWindowsHookEx(hook);
    g_paintedWindow = nullptr;
    EXPECT_TRUE(shownInRibbon->isItemChecked);
    EXPECT_LT(0, g_paints) << "the ribbon's icon is painted again at once";
}

// A thumb message scrolls to the scroll bar's own position, not to the 16-bit position the message carries.
// A gallery's popup is never narrower than its smallest size allows, scroll bar aside: a long menu item below the
// icons widens the popup of four narrow columns so that the item is not cut.
TEST_F(GalleryPopupTest, ALongMenuItemWidensThePopupOfNarrowColumns)
{
    const CString text = L"Save the selection as a new quick style";
    gallery->GetSubItem(1)->SetText(text);
    ASSERT_NE(nullptr, Open());
    ASSERT_NE(nullptr, bottomItem);
    CClientDC dc(&frame->ribbon);
    CFont* old = dc.SelectObject(frame->ribbon.GetBarFont());
    const int textWidth = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    const int minimum = popupPanel->GetGalleryPopupMinSize().cx - ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_GE(Client().Width(), minimum);
    EXPECT_GE(bottomItem->rect.Width(), textWidth);
}

TEST_F(GalleryPopupTest, ThumbMessagesScrollToTheScrollBarsPosition)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(DragGripper(CSize(0, -6 * kCell)));
    ASSERT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(ScrollBar().GetScrollInfo(&info, SIF_ALL));
    ASSERT_GT(info.nMax - static_cast<int>(info.nPage), 3 * kCell) << "the icons can scroll";
    for (UINT code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
        menu->GetPanelMenuBar().SendMessage(WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(ScrollBar().GetSafeHwnd()));
        ASSERT_EQ(0, popupPanel->scrollOffset);
        ScrollBar().SetScrollPos(2 * kCell, FALSE);
        menu->GetPanelMenuBar().SendMessage(WM_VSCROLL, MAKEWPARAM(code, kCell),
                                            reinterpret_cast<LPARAM>(ScrollBar().GetSafeHwnd()));
        EXPECT_EQ(2 * kCell, popupPanel->scrollOffset) << code;
        EXPECT_EQ(2 * kCell, ScrollBar().GetScrollPos()) << code;
    }
}

// With nothing current, Down focuses the first tab stop and Up the last: the items above the icons come first,
// then the icons; the items below the icons come last although the popup lists its items before its icons.
TEST_F(GalleryPopupTest, ArrowWithNothingCurrentFocusesTheGallerysFirstOrLastTabStop)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(topItem != nullptr && bottomItem != nullptr);
    ASSERT_EQ(static_cast<size_t>(kItems), icons.size());
    CRect frameClient;
    frame->GetClientRect(frameClient);
    CPoint away(frameClient.right - 20, frameClient.bottom - 20);
    frame->ClientToScreen(&away);
    ::SetCursorPos(away.x, away.y);
    PumpRibbon(60);
    CLxBaseRibbonElement* firstIcon = icons[0];
    struct Case {
        const char* name;
        BOOL topItemAbove;
        WORD key;
        CLxBaseRibbonElement* expected;
    } cases[] = {
        {"down, an item above", TRUE, VK_DOWN, topItem},
        {"up, an item above", TRUE, VK_UP, bottomItem},
        {"down, all items below", FALSE, VK_DOWN, firstIcon},
        {"up, all items below", FALSE, VK_UP, bottomItem},
    };
    for (const Case& c : cases) {
        topItem->galleryTopItem = c.topItemAbove;
        popupPanel->CancelMode();
        ASSERT_EQ(nullptr, popupPanel->GetFocused()) << c.name;
        TypeKey(c.key);
        EXPECT_EQ(c.expected, popupPanel->GetFocused()) << c.name;
    }
    topItem->galleryTopItem = TRUE;
}

// A command update reaches the popup's child controls, but leaves its scroll bar enabled: the bar's control id is
// no command and has no handler.
TEST_F(GalleryPopupTest, CommandUpdateReachesChildControlsButLeavesTheScrollBarEnabled)
{
    ASSERT_NE(nullptr, Open());
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    ASSERT_NE(nullptr, ScrollBar().GetSafeHwnd());
    // Made lower than its contents, the popup has something to scroll: its scroll bar takes input.
    ASSERT_TRUE(DragGripper(CSize(0, -6 * kCell)));
    ASSERT_TRUE(ScrollBar().IsWindowEnabled());
    constexpr UINT kUnhandledCmd = 0x9F31;
    CWnd field;
    ASSERT_TRUE(field.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 20, 10), &bar, kUnhandledCmd));
    bar.UpdateCommandUI(frame, TRUE);
    EXPECT_FALSE(field.IsWindowEnabled()) << "a control without a handler is disabled";
    EXPECT_TRUE(ScrollBar().IsWindowEnabled());
    field.DestroyWindow();
}

// The popup makes its tooltip anew when the library's ribbon-popup tooltips change, and only then; it stays the
// library tooltip with one tool over the client area.
TEST_F(GalleryPopupTest, TooltipIsMadeAnewWhenRibbonPopupTooltipsChange)
{
    ASSERT_NE(nullptr, Open());
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    struct Case {
        WPARAM kinds;
        bool anew;
    } cases[] = {{0x200, true}, {0x2, false}, {0xFFFF, true}};
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, bar.GetToolTip());
        const HWND before = bar.GetToolTip()->GetSafeHwnd();
        bar.SendMessage(LXM_UPDATETOOLTIPS, c.kinds);
        CToolTipCtrl* after = bar.GetToolTip();
        ASSERT_NE(nullptr, after) << c.kinds;
        EXPECT_EQ(c.anew, after->GetSafeHwnd() != before) << c.kinds;
        EXPECT_EQ(!c.anew, ::IsWindow(before) != FALSE) << c.kinds;
        EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CLxToolTipCtrl, after)) << c.kinds;
        EXPECT_EQ(1, after->GetToolCount()) << c.kinds;
        EXPECT_EQ(640, static_cast<int>(after->SendMessage(TTM_GETMAXTIPWIDTH))) << c.kinds;
    }
}
