// Menu bar layout and menu input: titles wrapping in a narrow frame, rows of image titles, auto-hide during
// customisation, menu switches without animation, shortcut texts and the popup menu's accessibility.
#include "HostedButtonFixture.h"
#include "MenuBarFixture.h"
#include "ToolbarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/HelpComboBoxButton.h"
#include "uilib/toolbars/KeyboardManager.h"

#include <oleacc.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Checks a live menu bar, and tool bars with menu buttons, by the geometry, menus and
// accessibility events they produce. Most tests start from the frame that the fixture has built,
// change its width, a bar setting or a library static, pump messages so that the change takes
// effect, and then read rectangles, open menus or recorded events. Focus events reach the tests
// through a global list, which RecordedAccessibility fills by replacing the library's notification
// entry point. Menus that a test opens have to be closed before it ends, because the fixture's
// teardown expects no live menu.
CRect ClientOf(CWnd& window)
{
    CRect rect;
    window.GetClientRect(rect);
    return rect;
}

// The width is that of the whole window with its borders, so the client area is narrower. The
// position is left alone, and the pumping lets the bar lay itself out before the caller measures
// it.
void ResizeFrame(CFrameWnd& frame, int width)
{
    frame.SetWindowPos(nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMenuMessages(40);
}

// Every title lies inside the bar and over no other title; the set of row tops.
std::set<int> CheckTitlesPlaced(CLxMenuBar& bar)
{
    const CRect client = ClientOf(bar);
    std::set<int> rows;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CRect rect = bar.GetButton(i)->m_rect;
        EXPECT_FALSE(rect.IsRectEmpty()) << i;
        EXPECT_GE(rect.left, client.left) << i;
        EXPECT_LE(rect.right, client.right) << i;
        EXPECT_GE(rect.top, client.top) << i;
        EXPECT_LE(rect.bottom, client.bottom) << i;
        // Comparing with the earlier titles alone is enough: title 2 is checked against 0 and 1,
        // so each pair is met once.
        for (int j = 0; j < i; ++j) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(rect, bar.GetButton(j)->m_rect)) << i << " over " << j;
        }
        // Titles of one row share their top edge, so the number of distinct tops is the number of
        // rows.
        rows.insert(rect.top);
    }
    return rows;
}

// Gives a readable text instead of a null access when the menu or the item is missing, so a failed
// comparison shows what happened.
CString ItemText(CLxPopupMenu* menu, int index)
{
    CLxToolbarButton* item = menu != nullptr ? menu->GetMenuBar()->GetButton(index) : nullptr;
    return item != nullptr ? item->m_strText : CString(L"<none>");
}

// Global because the notification callback has no parameter through which a test could pass its
// own list.
std::vector<std::pair<HWND, LONG>> g_menuFocusEvents;

void WINAPI RecordMenuFocus(DWORD event, HWND window, LONG object, LONG child)
{
    // Keeps focus events of client objects and drops the rest. The child number counts from 1, so
    // the item at index 2 is recorded as 3.
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT)
        g_menuFocusEvents.emplace_back(window, child);
}

// Accessibility on, focus events recorded, for the life of the object.
struct RecordedAccessibility {
    RecordedAccessibility()
        : savedEnabled(g_globalUiData.accessibilityEnabled), savedNotify(g_globalUiData.boundEntryPoints.notifyWinEvent)
    {
        g_globalUiData.accessibilityEnabled = TRUE;
        // From here on the library's notifications go to the recorder instead of the entry point
        // that was bound before.
        g_globalUiData.boundEntryPoints.notifyWinEvent = RecordMenuFocus;
        // Events left by an earlier test would otherwise pass for events of this one.
        g_menuFocusEvents.clear();
    }
    ~RecordedAccessibility()
    {
        g_globalUiData.accessibilityEnabled = savedEnabled;
        g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
    }
    // A copy would write the saved values back a second time, at the end of its own life.
    RecordedAccessibility(const RecordedAccessibility&) = delete;
    RecordedAccessibility& operator=(const RecordedAccessibility&) = delete;
    BOOL savedEnabled;
    BoundEntryPoints::NotifyWinEventFn savedNotify;
};

} // namespace

TEST_F(MenuBarTest, MenuBar_TitlesWrapOntoFurtherRowsInANarrowFrame)
{
    CLxMenuBar& bar = frame.menuBar;
    ASSERT_GE(bar.GetCount(), 3);
    EXPECT_EQ(1u, CheckTitlesPlaced(bar).size());
    // The height of a single row, the measure for the wrapped bar and for the return to one row.
    const int oneRow = ClientOf(bar).Height();

    ResizeFrame(frame, 120);
    const std::set<int> rows = CheckTitlesPlaced(bar);
    EXPECT_GE(rows.size(), 2u);
    const CRect client = ClientOf(bar);
    // The bar has to grow with its rows: with a single row 20 high, two rows need at least 40.
    EXPECT_GE(client.Height(), oneRow * static_cast<int>(rows.size()));
    CRect barWindow;
    bar.GetWindowRect(barWindow);
    // MenuFrame::OnSize moves the bar to the full client width, so wrapping must not leave it
    // narrower or wider.
    EXPECT_EQ(ClientOf(frame).Width(), barWindow.Width());

    // The picture: the titles of the lower rows are drawn too (text pixels below the first row).
    TestSurface surface(client.Width(), client.Height());
    PrintClientTree(surface.Dc().GetSafeHdc(), bar.GetSafeHwnd(), CPoint(0, 0));
    surface.SavePng("menubar_wrapped_narrow");
    const COLORREF text = g_globalUiData.barTextColor;
    const CRect lastTitle = bar.GetButton(bar.GetCount() - 1)->m_rect;
    // The set is ordered, so its first element is the top of the uppermost row; the last title has
    // to lie below it.
    EXPECT_GT(lastTitle.top, *rows.begin());
    EXPECT_GT(surface.CountColor(lastTitle, text), 0);

    // The width that SetUp gave the frame (100 to 600): the bar must return to one row and to its
    // first height.
    ResizeFrame(frame, 500);
    EXPECT_EQ(1u, CheckTitlesPlaced(bar).size());
    EXPECT_EQ(oneRow, ClientOf(bar).Height());
}

// A docked bar stretches over its dock row, not over the whole of its frame: a row shorter than the frame's client
// area gives the bar its own length, along the top and down the left side.
TEST_F(MenuBarTest, MenuBar_ADockedBarStretchesOverItsDockRow)
{
    CLxMenuBar& bar = frame.menuBar;
    CRect bordered(0, 0, 0, 0);
    struct Case {
        DWORD alignment;
        CRect dockRect;
        DWORD mode;
    } const cases[] = {
        {0x2000, CRect(0, 0, 230, 40), 0x01 | 0x02 | 0x08},
        {0x1000, CRect(0, 0, 60, 170), 0x01 | 0x10},
    };
    for (const Case& c : cases) {
        CLxDockBar dockBar;
        ASSERT_TRUE(dockBar.CreateDockBar(WS_CHILD | c.alignment, CRect(0, 0, 0, 0), &frame, 0));
        dockBar.SetWindowPos(nullptr, c.dockRect.left, c.dockRect.top, c.dockRect.Width(), c.dockRect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
        // The alignment decides which side is the length: cx for the bar along the top, cy for the
        // one down the side.
        const BOOL horizontal = c.alignment == 0x2000;
        {
            // The row's thickness is the other side of the dock rectangle, 40 for the first case
            // and 60 for the second. The inner block ends the row's life before the dock bar's
            // window is destroyed.
            CLxDockBarRow row(&dockBar, 0, horizontal ? c.dockRect.Height() : c.dockRect.Width());
            bar.SetDockBarRow(&row);
            const CSize size = bar.CalcLayout(c.mode, -1);
            // The bar must let go of the row here, since the row is a local that ends with this
            // block.
            bar.SetDockBarRow(nullptr);
            bordered.SetRect(0, 0, 0, 0);
            // Deflating an empty rectangle leaves a negative size that holds the borders. If 3
            // pixels go on the left and the right, the width becomes -6, and the expected length
            // is 230 - (-3) = 233.
            bar.DeflateRectByBorders(bordered, horizontal);
            if (horizontal)
                EXPECT_EQ(c.dockRect.Width() - bordered.Width() / 2, size.cx) << "along the top";
            else
                EXPECT_EQ(c.dockRect.Height() - bordered.Height() / 2, size.cy) << "down the side";
        }
        dockBar.DestroyWindow();
    }
    // Without a row the owner's client area is the length.
    const CSize free = bar.CalcLayout(0x01 | 0x02 | 0x08, -1);
    bordered.SetRect(0, 0, 0, 0);
    bar.DeflateRectByBorders(bordered, TRUE);
    // The same border sum as above, with the frame's client width in place of the dock row's.
    EXPECT_EQ(ClientOf(frame).Width() - bordered.Width() / 2, free.cx);
    // The calculations above ran with other lengths, so the frame lays its bars out again.
    frame.RecalcLayout();
}

TEST_F(MenuBarTest, MenuBar_ImageTitlesTakeTheToolbarButtonSizeForRowsAndColumns)
{
    CLxMenuBar& bar = frame.menuBar;
    // Clearly larger than the menu button size from SetUp, so that the two sources of the row
    // height cannot be confused.
    CLxToolBar::SetSizes(CSize(40, 36), CSize(16, 15));
    bar.CalcLayout(0x03);
    // Text titles take the menu button's height less 2, but no less than the text height: a button
    // 22 high gives 20 unless the text is taller.
    const int textRow = std::max<int>(CLxToolBar::GetMenuButtonSize().cy - 2, g_globalUiData.textHeight);
    EXPECT_EQ(textRow, bar.GetRowHeight());
    EXPECT_EQ(CLxToolBar::GetMenuButtonSize().cx - 2, bar.GetColumnWidth());
    CLxToolbarButton* title = bar.GetButton(0);
    // One title with an image is enough to move the whole bar from the menu button size to the 40
    // by 36 toolbar button size.
    title->m_showImage = TRUE;
    title->m_imageIndex = 0;
    bar.CalcLayout(0x03);
    EXPECT_EQ(36, bar.GetRowHeight());
    EXPECT_EQ(40, bar.GetColumnWidth());
    title->m_showImage = FALSE;
    // Asked directly, without a layout in between: the maximum follows the title's current flag
    // and not the height stored by the last layout.
    EXPECT_EQ(textRow, bar.ComputeMaxButtonHeight());
}

TEST_F(MenuBarTest, MenuBar_HelpComboBoxEndsTheBarOnceAndTakesNoDropAfterIt)
{
    constexpr UINT kHelpCombo = 34390;
    CLxMenuBar& bar = frame.menuBar;
    const int titles = bar.GetCount();
    // Kept for the last check, where the bar must shrink back once the combo box is gone.
    const int titlesHeight = ClientOf(bar).Height();
    EXPECT_EQ(nullptr, bar.GetHelpComboBox());
    bar.SetHelpComboBox(kHelpCombo, 120, L"Type a question");
    PumpMenuMessages(20);
    // The help combo box is an ordinary button of the bar for counting and indexing, placed behind
    // the titles.
    ASSERT_EQ(titles + 1, bar.GetCount());
    auto* combo = DYNAMIC_DOWNCAST(CLxHelpComboBoxButton, bar.GetHelpComboBox());
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(bar.GetButton(titles), combo);
    EXPECT_EQ(CString(L"Type a question"), combo->GetPrompt());
    // At the right end of the bar, as wide as asked, after the last title and with its combo window shown.
    const CRect client = ClientOf(bar);
    const CRect rect = combo->GetRect();
    EXPECT_EQ(client.right, rect.right);
    EXPECT_EQ(120, rect.Width());
    EXPECT_GT(rect.Height(), 0);
    // Both rectangles are in the bar's client coordinates, so the edges compare directly.
    EXPECT_GE(rect.left, bar.GetButton(titles - 1)->GetRect().right);
    EXPECT_GE(rect.top, client.top);
    EXPECT_LE(rect.bottom, client.bottom);
    // In the flat look the edit part stands for the combo window.
    CWnd* control = CLxToolbarComboBoxButton::FlatLook ? static_cast<CWnd*>(combo->GetEditCtrl())
                                                       : static_cast<CWnd*>(combo->GetComboBox());
    ASSERT_NE(nullptr, control);
    EXPECT_TRUE(control->IsWindowVisible());
    CRect controlRect;
    control->GetWindowRect(controlRect);
    // The window rectangle comes in screen coordinates and the button's rectangle in those of the
    // bar, so one has to be converted first.
    bar.ScreenToClient(controlRect);
    EXPECT_GE(controlRect.left, rect.left);
    EXPECT_LE(controlRect.right, rect.right);
    // Rebuilding the titles from the menu and laying out again keep one help combo box.
    bar.CreateFromMenu(bar.GetHMenu(), FALSE, TRUE);
    bar.CalcLayout(0x03);
    // Counted by command and not by position, so a second copy would be found anywhere in the bar.
    int combos = 0;
    for (int i = 0; i < bar.GetCount(); ++i)
        combos += bar.GetButton(i)->m_nID == kHelpCombo ? 1 : 0;
    EXPECT_EQ(1, combos);
    // A button dropped over it goes before it.
    CRect marker;
    // The combo box is the last button, so its own index as the drop position means "before it"; a
    // drop behind it would give GetCount().
    const int comboIndex = bar.GetCount() - 1;
    EXPECT_EQ(comboIndex, bar.FindDropIndex(bar.GetButton(comboIndex)->GetRect().CenterPoint(), marker));
    // A point 2 pixels inside the right edge would be the natural place for a drop at the end, and
    // it still gives the combo box's index.
    EXPECT_EQ(comboIndex, bar.FindDropIndex(CPoint(client.right - 2, client.CenterPoint().y), marker));
    // Command 0 takes it off.
    bar.SetHelpComboBox(0, 0);
    EXPECT_EQ(titles, bar.GetCount());
    EXPECT_EQ(nullptr, bar.GetHelpComboBox());
    EXPECT_EQ(titlesHeight, ClientOf(bar).Height()) << "the row is as high as the titles again";
}

// On a bar whose titles fill the first row the help combo box keeps the row it was laid out on, at the right end,
// over no title.
TEST_F(MenuBarTest, MenuBar_HelpComboBoxKeepsItsRowBesideTheTitles)
{
    constexpr UINT kHelpCombo = 34390;
    constexpr int kWidth = 120;
    CLxMenuBar& bar = frame.menuBar;
    const int titles = bar.GetCount();
    bar.SetHelpComboBox(kHelpCombo, kWidth, L"Type a question");
    PumpMenuMessages(20);
    // With the frame at its first width everything fits on one row; the narrowing below starts
    // from that state.
    ASSERT_EQ(1u, CheckTitlesPlaced(bar).size());
    // Room for the titles and half the combo box: the combo box goes on to a row of its own.
    CRect frameWindow;
    frame.GetWindowRect(frameWindow);
    // Button positions are client coordinates while ResizeFrame takes a window width, so the
    // borders have to be added.
    const int borders = frameWindow.Width() - ClientOf(frame).Width();
    // If the last title ends at 200, the client area becomes 200 + 60 = 260 wide: the titles fit,
    // but the combo box of 120 does not fit beside them.
    ResizeFrame(frame, bar.GetButton(titles - 1)->GetRect().right + kWidth / 2 + borders);
    auto* combo = bar.GetHelpComboBox();
    ASSERT_NE(nullptr, combo);
    const CRect client = ClientOf(bar);
    const CRect rect = combo->GetRect();
    EXPECT_EQ(client.right, rect.right);
    EXPECT_EQ(kWidth, rect.Width());
    EXPECT_GT(rect.Height(), 0);
    EXPECT_GE(rect.top, client.top);
    EXPECT_LE(rect.bottom, client.bottom);
    // Stops before the combo box, which sits at index titles and would overlap itself.
    for (int i = 0; i < titles; ++i) {
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(rect, bar.GetButton(i)->GetRect())) << "over title " << i;
    }
    bar.SetHelpComboBox(0, 0);
    ResizeFrame(frame, 500);
}

namespace {

// A menu bar whose caption-button size a test can spoil.
class ProbeMenuBar : public CLxMenuBar {
public:
    // A size far from a real caption button, so that a later match with the expected size shows a
    // new measurement.
    void SpoilCaptionButtonSize() { m_captionButtonSize = CSize(1, 1); }
};

// The caption-button size the system's metrics give.
CSize SystemCaptionButtonSize()
{
    const int side = ::GetSystemMetrics(SM_CXMENUSIZE);
    CRect square(0, 0, side, side);
    CClientDC screen(nullptr);
    CDC memory;
    CBitmap bitmap;
    if (memory.CreateCompatibleDC(&screen) && bitmap.CreateCompatibleBitmap(&screen, side, side)) {
        CBitmap* old = memory.SelectObject(&bitmap);
        ::DrawFrameControl(memory.GetSafeHdc(), square, DFC_CAPTION, DFCS_ADJUSTRECT);
        // The bitmap is declared after the DC and so destroyed before it; it must no longer be
        // selected by then.
        memory.SelectObject(old);
    }
    return square.Size();
}

} // namespace

TEST_F(MenuBarTest, MenuBar_CaptionButtonSizeIsMeasuredAtCreationAndOnSettingChanges)
{
    const CSize expected = SystemCaptionButtonSize();
    // An empty expected size would make the comparisons below say nothing.
    ASSERT_GT(expected.cx, 0);
    ProbeMenuBar probe;
    ASSERT_TRUE(probe.CreateBar(&frame, WS_CHILD | 0x2000, 0xE807));
    EXPECT_EQ(expected, probe.GetCaptionButtonSize()) << "measured when the window is made";
    probe.SpoilCaptionButtonSize();
    // Sent and not posted, so the bar has handled the change before the next line looks at the
    // size.
    probe.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    EXPECT_EQ(expected, probe.GetCaptionButtonSize()) << "measured again after a setting change";
    probe.DestroyWindow();
}

TEST(HelpComboBoxButton, RecordKeepsTheCommandWidthAndPrompt)
{
    CLxHelpComboBoxButton combo(34390, 120, L"Type a question");
    EXPECT_EQ(CString(L"Type a question"), combo.GetPrompt());
    EXPECT_EQ(120, combo.GetWidth());
    // Starts without command, width and prompt from the test, so the values checked below can come
    // from nowhere but the record.
    CLxHelpComboBoxButton copy;
    ReadArchiveRecord(copy, ArchiveRecord(combo));
    EXPECT_EQ(34390u, copy.m_nID);
    EXPECT_EQ(120, copy.GetWidth());
    EXPECT_EQ(CString(L"Type a question"), copy.GetPrompt());
}

TEST_F(MenuBarTest, MenuBar_HidesWhileAnItemIsActiveInPlace)
{
    // Masks a single style bit, so the other styles of the bar have no influence on the result.
    EXPECT_EQ(0x0008u, frame.menuBar.GetBarStyle() & 0x0008u);
}

TEST_F(MenuBarTest, MenuBar_AutoHiddenBarShowsWhileCustomisingAndHidesAfter)
{
    CLxMenuBar& bar = frame.menuBar;
    struct Case {
        BOOL autoHide;
    } const cases[] = {{TRUE}, {FALSE}};
    // The case without auto-hide comes last and so also leaves the bar visible again.
    for (const Case& c : cases) {
        bar.SetAutoHide(c.autoHide);
        EXPECT_EQ(!c.autoHide, bar.IsWindowVisible()) << c.autoHide;
        // The mode is a static of the toolbar class and outlasts this bar, so each pass has to
        // switch it off again.
        ASSERT_TRUE(CLxToolBar::SetCustomizeMode(TRUE));
        EXPECT_TRUE(bar.IsWindowVisible()) << c.autoHide;
        EXPECT_FALSE(bar.IsAutoHidden()) << c.autoHide;
        ASSERT_TRUE(CLxToolBar::SetCustomizeMode(FALSE));
        // Customising suspends the hiding but keeps the setting: a bar that was hidden before is
        // hidden again, and one that was visible stays visible.
        EXPECT_EQ(c.autoHide, bar.IsAutoHidden()) << c.autoHide;
        EXPECT_EQ(!c.autoHide, bar.IsWindowVisible()) << c.autoHide;
    }
}

TEST_F(MenuBarTest, MenuBar_SwitchingToTheNextMenuOpensItWithoutAnimation)
{
    // The clicks and keys below go through the system's input queue and reach the window that has
    // the foreground and the focus.
    ASSERT_TRUE(WaitForFrameInput());
    CLxPopupMenu::AnimationType = 2;
    ASSERT_TRUE(ClickAt(TitleRect(0).CenterPoint()));
    ASSERT_NE(nullptr, ActiveMenu());
    // The first menu is opened from a closed bar and takes the library-wide kind; the menus
    // reached by switching must show 0 instead.
    EXPECT_EQ(2, ActiveMenu()->GetAnimationKind());
    // The mouse over the next title, the Right key and an access key each open a menu at once.
    ::SetCursorPos(TitleRect(1).CenterPoint().x, TitleRect(1).CenterPoint().y);
    PumpMenuMessages(60);
    ASSERT_EQ(frame.menuBar.GetButton(1), frame.menuBar.GetDroppedDownMenu());
    EXPECT_EQ(0, ActiveMenu()->GetAnimationKind());
    ::SetCursorPos(TitleRect(1).left, TitleRect(1).bottom + 200);
    // The pointer was moved 200 pixels below the title first, so that hovering over a title cannot
    // be what changes the menu.
    ASSERT_TRUE(Press(VK_RIGHT));
    ASSERT_EQ(frame.menuBar.GetButton(2), frame.menuBar.GetDroppedDownMenu());
    EXPECT_EQ(0, ActiveMenu()->GetAnimationKind());
    // Closes the menu that the Right key opened, so the one found after Alt+F is the one the
    // access key opened.
    ASSERT_TRUE(Press(VK_ESCAPE));
    ASSERT_TRUE(Press(VK_ESCAPE));
    PumpMenuMessages(60);
    ASSERT_TRUE(AltPress('F'));
    ASSERT_NE(nullptr, ActiveMenu());
    EXPECT_EQ(0, ActiveMenu()->GetAnimationKind());
    // The animation is left out per menu; the library-wide setting must come through the switches
    // unchanged.
    EXPECT_EQ(2, CLxPopupMenu::AnimationType);
    ASSERT_TRUE(Press(VK_ESCAPE));
    ASSERT_TRUE(Press(VK_ESCAPE));
    CLxPopupMenu::AnimationType = 0;
}

TEST_F(MenuBarTest, ToolBar_MenuDroppedByKeysSelectsItsFirstItemWithoutAnimation)
{
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD | WS_VISIBLE | 0x2000, 0xE8F0));
    // The test creates both menus itself and destroys them at the end, after the bar whose buttons
    // use them.
    HMENU first = ::CreatePopupMenu();
    ::AppendMenuW(first, MF_STRING, ID_MB_CUT, L"Cu&t");
    ::AppendMenuW(first, MF_STRING, ID_MB_COPY, L"&Copy");
    HMENU second = ::CreatePopupMenu();
    ::AppendMenuW(second, MF_STRING, ID_MB_UNDO, L"&Undo");
    for (auto [menu, text] : {std::pair{first, L"&Go"}, std::pair{second, L"&Run"}}) {
        CLxToolbarMenuButton button(0, menu, -1, text);
        button.m_showText = TRUE;
        button.m_showImage = FALSE;
        // The button is a local of this loop pass, so the bar works with its own copy; later lines
        // fetch that copy through GetButton.
        bar.InsertButtonCopy(button);
    }
    bar.SetWindowPos(nullptr, 0, 60, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLayout();
    // The access keys come from the buttons' texts, so they are collected after the buttons are in
    // and before OnAccessKey is called.
    bar.RebuildAccessKeys();
    CLxPopupMenu::AnimationType = 2;
    // Called directly instead of through SendInput, so the test does not depend on the frame
    // having the foreground.
    ASSERT_TRUE(bar.OnAccessKey('G'));
    auto* go = static_cast<CLxToolbarMenuButton*>(bar.GetButton(0));
    ASSERT_NE(nullptr, go->GetPopupMenu());
    EXPECT_EQ(0, go->GetPopupMenu()->GetMenuBar()->GetHighlightedIndex());
    EXPECT_EQ(0, go->GetPopupMenu()->GetAnimationKind());
    ASSERT_TRUE(bar.DropDownNextMenu());
    PumpMenuMessages(30);
    auto* run = static_cast<CLxToolbarMenuButton*>(bar.GetButton(1));
    ASSERT_NE(nullptr, run->GetPopupMenu());
    // Moving on to the next menu closes the one before; the first button no longer has a popup.
    EXPECT_EQ(nullptr, go->GetPopupMenu());
    EXPECT_EQ(0, run->GetPopupMenu()->GetMenuBar()->GetHighlightedIndex());
    EXPECT_EQ(0, run->GetPopupMenu()->GetAnimationKind());
    EXPECT_EQ(2, CLxPopupMenu::AnimationType);
    CLxPopupMenu::AnimationType = 0;
    // Closes the open menu while the bar and its button still exist; the messages it leaves are
    // pumped before the bar goes.
    run->OnCancelMode();
    PumpMenuMessages(30);
    bar.DestroyWindow();
    ::DestroyMenu(first);
    ::DestroyMenu(second);
}

TEST_F(MenuBarTest, ToolBar_LeftAndRightInItsMenuOpenTheNeighbourMenusWrappingRound)
{
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD | WS_VISIBLE | 0x2000, 0xE8F0));
    std::vector<HMENU> menus;
    // Three buttons with the same items, so that wrapping round in either direction differs from
    // going back one step.
    for (const wchar_t* text : {L"&Go", L"&Run", L"&Tools"}) {
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, ID_MB_CUT, L"Cu&t");
        ::AppendMenuW(menu, MF_STRING, ID_MB_COPY, L"&Copy");
        menus.push_back(menu);
        CLxToolbarMenuButton button(0, menu, -1, text);
        button.m_showText = TRUE;
        button.m_showImage = FALSE;
        bar.InsertButtonCopy(button);
    }
    bar.SetWindowPos(nullptr, 0, 60, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLayout();
    bar.RebuildAccessKeys();
    ASSERT_TRUE(bar.OnAccessKey('G'));
    // Looks the popup up afresh on each call, since a button's popup comes and goes with the menu;
    // null means closed.
    auto openMenu = [&](int index) { return static_cast<CLxToolbarMenuButton*>(bar.GetButton(index))->GetPopupMenu(); };
    struct Step {
        UINT key;
        int opened;
    };
    int current = 0;
    // Starting at 0, Right goes to 1 and 2 and wraps to 0; Left then wraps back to 2 and goes on
    // to 1.
    for (const Step step :
         {Step{VK_RIGHT, 1}, Step{VK_RIGHT, 2}, Step{VK_RIGHT, 0}, Step{VK_LEFT, 2}, Step{VK_LEFT, 1}}) {
        CLxPopupMenu* menu = openMenu(current);
        ASSERT_NE(nullptr, menu) << current;
        // The key goes straight to the popup that is open now, so the keyboard focus does not
        // matter.
        menu->SendMessage(WM_KEYDOWN, step.key);
        PumpMenuMessages(30);
        // Checks the three buttons together: the expected menu is open and the other two are
        // closed.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == step.opened, openMenu(i) != nullptr) << "key " << step.key << " from " << current;
        ASSERT_NE(nullptr, openMenu(step.opened));
        EXPECT_EQ(0, openMenu(step.opened)->GetMenuBar()->GetHighlightedIndex());
        current = step.opened;
    }
    // The walk ends with the menu of button 1 open; it has to be closed before the bar is
    // destroyed.
    static_cast<CLxToolbarMenuButton*>(bar.GetButton(current))->OnCancelMode();
    PumpMenuMessages(30);
    bar.DestroyWindow();
    for (HMENU menu : menus)
        ::DestroyMenu(menu);
}

TEST_F(MenuBarTest, ToolBar_LeavesItsMenuModeWhenItsLastMenuCloses)
{
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD | WS_VISIBLE | 0x2000, 0xE8F0));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_MB_CUT, L"Cu&t");
    CLxToolbarMenuButton button(0, menu, -1, L"&Go");
    button.m_showText = TRUE;
    button.m_showImage = FALSE;
    bar.InsertButtonCopy(button);
    bar.SetWindowPos(nullptr, 0, 60, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLayout();
    bar.RebuildAccessKeys();
    ASSERT_TRUE(bar.OnAccessKey('G'));
    CLxPopupMenu* popup = static_cast<CLxToolbarMenuButton*>(bar.GetButton(0))->GetPopupMenu();
    ASSERT_NE(nullptr, popup);
    // The highlighted button shows that the bar is in its menu mode; without this the -1 at the
    // end would prove nothing.
    ASSERT_EQ(0, bar.GetHighlightedIndex());
    frame.SetFocus();
    // Closes the popup from its own window, without a key or the button taking part, so the bar
    // has to notice the closing by itself.
    popup->SendMessage(WM_CLOSE);
    PumpMenuMessages(30);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(-1, bar.GetHighlightedIndex());
    bar.DestroyWindow();
    ::DestroyMenu(menu);
}

TEST_F(MenuBarTest, PopupMenu_ItemsShowTheShortcutOfTheKeyboardManagersTable)
{
    ACCEL accel = {FVIRTKEY | FCONTROL, 'N', ID_MB_NEW};
    // The frame has its table before the menu opens, because the shortcut is expected in the item
    // texts of the opened menu.
    frame.m_hAccelTable = ::CreateAcceleratorTableW(&accel, 1);
    CLxKeyboardManager manager;
    ASSERT_TRUE(frame.menuBar.DropDownMenu(0, FALSE));
    // The text after the tab is built by the helper and not written out, so the check does not
    // hang on how the keys are named.
    EXPECT_EQ(CString(L"&New\t") + ShortcutTextOf(FVIRTKEY | FCONTROL, 'N'), ItemText(ActiveMenu(), 0));
    // This command is not in the table, so its text stays without a tab and shortcut.
    EXPECT_EQ(CString(L"&Open..."), ItemText(ActiveMenu(), 1));
    // Closes the menu so that the next one is opened anew and picks up the changed table.
    frame.menuBar.GetDroppedDownMenu()->OnCancelMode();
    PumpMenuMessages(30);

    // The user gives the command another key: the menu shows it.
    ACCEL changed = {FVIRTKEY | FCONTROL, 'K', ID_MB_NEW};
    // The new table has one entry and replaces the old one, so Ctrl+K must take the place of
    // Ctrl+N in the text.
    ASSERT_TRUE(manager.UpdateAcceleratorTable(&changed, 1, &frame));
    ASSERT_TRUE(frame.menuBar.DropDownMenu(0, FALSE));
    EXPECT_EQ(CString(L"&New\t") + ShortcutTextOf(FVIRTKEY | FCONTROL, 'K'), ItemText(ActiveMenu(), 0));
    frame.menuBar.GetDroppedDownMenu()->OnCancelMode();
    PumpMenuMessages(30);
}

TEST_F(MenuBarTest, PopupMenu_AnswersAccessibilityClientsAndRaisesFocusEvents)
{
    // Declared before the menu opens, so that accessibility is already on while the menu comes up.
    RecordedAccessibility recorded;
    ASSERT_TRUE(frame.menuBar.DropDownMenu(1, FALSE));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    IAccessible* acc = nullptr;
    // Asks through the system as a screen reader does, so the bar's own answer to the request is
    // tested; the reference gained here is released below.
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(bar->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc)));
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, acc->get_accName(LongVariant(CHILDID_SELF), &name));
    EXPECT_STREQ(L"Edit", name);
    ::SysFreeString(name);
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, acc->get_accRole(LongVariant(CHILDID_SELF), &role));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal);
    long count = 0;
    ASSERT_EQ(S_OK, acc->get_accChildCount(&count));
    EXPECT_EQ(3, count);
    name = nullptr;
    // Child numbers count from 1: child 3 is the item at index 2, the last of the three.
    ASSERT_EQ(S_OK, acc->get_accName(LongVariant(3), &name));
    EXPECT_STREQ(L"Disabled", name);
    ::SysFreeString(name);
    VARIANT state;
    ::VariantInit(&state);
    ASSERT_EQ(S_OK, acc->get_accState(LongVariant(3), &state));
    // Tests one bit of the state, since an item can carry further states at the same time.
    EXPECT_NE(0, state.lVal & STATE_SYSTEM_UNAVAILABLE);
    acc->Release();

    // A key move announces the new item; so does the pointer resting on an item (timer 20).
    g_menuFocusEvents.clear();
    menu->SendMessage(WM_KEYDOWN, VK_DOWN);
    ASSERT_FALSE(g_menuFocusEvents.empty());
    EXPECT_EQ(bar->GetSafeHwnd(), g_menuFocusEvents.back().first);
    // The expected child is taken from the bar's highlight, so the event has to name the item that
    // the key really reached.
    EXPECT_EQ(bar->GetHighlightedIndex() + 1, g_menuFocusEvents.back().second);
    g_menuFocusEvents.clear();
    CRect item = bar->GetButton(2)->m_rect;
    bar->ClientToScreen(item);
    ::SetCursorPos(item.CenterPoint().x, item.CenterPoint().y);
    // The message needs client coordinates, while item is now in screen coordinates. With the item
    // at 302 on the screen and 2 in the bar, a centre of 352 gives 352 - 302 + 2 = 52.
    bar->SendMessage(WM_MOUSEMOVE, 0,
                     MAKELPARAM(item.CenterPoint().x - item.left + bar->GetButton(2)->m_rect.left,
                                bar->GetButton(2)->m_rect.CenterPoint().y));
    // The event comes from a timer once the pointer has rested, so the wait has to outlast that
    // delay.
    PumpMenuMessages(700);
    ASSERT_FALSE(g_menuFocusEvents.empty());
    EXPECT_EQ(bar->GetSafeHwnd(), g_menuFocusEvents.back().first);
    EXPECT_EQ(3, g_menuFocusEvents.back().second);
    frame.menuBar.GetDroppedDownMenu()->OnCancelMode();
    PumpMenuMessages(30);
}

// Moving the menu bar's highlight moves the accessibility focus to the title it reaches.
TEST_F(MenuBarTest, MenuBar_TheAccessibilityFocusFollowsTheHighlightedTitle)
{
    RecordedAccessibility recorded;
    CLxMenuBar& bar = frame.menuBar;
    for (int index : {1, 2}) {
        // Cleared in each pass, so that the event of title 1 cannot satisfy the check for title 2.
        g_menuFocusEvents.clear();
        bar.HighlightButton(index);
        ASSERT_FALSE(g_menuFocusEvents.empty()) << index;
        EXPECT_EQ(bar.GetSafeHwnd(), g_menuFocusEvents.back().first) << index;
        EXPECT_EQ(index + 1, g_menuFocusEvents.back().second) << index;
        // Asked again, as the frame asks when a menu closes, the bar names the title it was last told of.
        g_menuFocusEvents.clear();
        bar.NotifyAccessibleFocus();
        // One request must give exactly one event, even though the highlight has not moved since
        // the last one.
        ASSERT_EQ(1u, g_menuFocusEvents.size()) << index;
        EXPECT_EQ(index + 1, g_menuFocusEvents.back().second) << index;
    }
    bar.HighlightButton(-1);
    // Removing the highlight may itself raise an event; clearing afterwards leaves just what the
    // next call does.
    g_menuFocusEvents.clear();
    bar.NotifyAccessibleFocus();
    EXPECT_TRUE(g_menuFocusEvents.empty());
}

// A menu title is customised as a menu item: it shows its text and offers no choice of image or text.
TEST_F(MenuBarTest, MenuBar_ATitleOffersNoImageOrTextChoiceWhenCustomised)
{
    CLxMenuBar& bar = frame.menuBar;
    CLxToolbarButton* title = bar.GetButton(0);
    // Makes sure that the button is a menu button, the kind for which the choices are expected to
    // be off.
    ASSERT_TRUE(title != nullptr && title->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton)));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    const UINT choices[] = {kCustomizeImageCommand, kCustomizeTextCommand, kCustomizeImageAndTextCommand};
    for (UINT command : choices)
        menu.AppendMenu(MF_STRING, command, L"choice");
    // The bar edits the menu it is given, so the three commands are put in enabled beforehand and
    // must come back greyed.
    ASSERT_TRUE(bar.PrepareCustomizeMenu(title, &menu));
    for (UINT command : choices)
        EXPECT_TRUE(menu.GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED) << command;
}

TEST_F(MenuBarTest, MenuBar_AnEmptyBarStretchesToOneButtonSize)
{
    CLxMenuBar bar;
    // A bar that was given no menu has no buttons, and the size calculation has nothing to
    // measure.
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD, 0xE882));
    ASSERT_EQ(0, bar.GetCount());
    // The result has to fall back to the size of one button instead of an empty size.
    EXPECT_EQ(bar.GetButtonSize(), bar.CalcStretchSize(FALSE, TRUE));
    bar.DestroyWindow();
}

// The menu window itself is a menu popup named after its title, with the item bar as its one child.
TEST_F(MenuBarTest, PopupMenu_TheMenuWindowIsAMenuPopupNamedAfterItsTitle)
{
    RecordedAccessibility recorded;
    ASSERT_TRUE(frame.menuBar.DropDownMenu(1, FALSE));
    CLxPopupMenu* menu = ActiveMenu();
    ASSERT_NE(nullptr, menu);
    IAccessible* acc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(menu->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc)));
    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, acc->get_accRole(LongVariant(CHILDID_SELF), &role));
    EXPECT_EQ(ROLE_SYSTEM_MENUPOPUP, role.lVal);
    VARIANT state;
    ::VariantInit(&state);
    ASSERT_EQ(S_OK, acc->get_accState(LongVariant(CHILDID_SELF), &state));
    // Compared as a whole and not by mask: any further state bit on the menu window would fail the
    // test.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED, state.lVal);
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, acc->get_accName(LongVariant(CHILDID_SELF), &name));
    EXPECT_STREQ(L"Edit", name);
    ::SysFreeString(name);
    long count = 0;
    ASSERT_EQ(S_OK, acc->get_accChildCount(&count));
    EXPECT_EQ(1, count);
    IDispatch* child = nullptr;
    // The child comes as a plain IDispatch and has to be asked for IAccessible; both references
    // are released separately.
    ASSERT_EQ(S_OK, acc->get_accChild(LongVariant(1), &child));
    ASSERT_NE(nullptr, child);
    IAccessible* barObject = nullptr;
    ASSERT_EQ(S_OK, child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&barObject)));
    ::VariantInit(&role);
    ASSERT_EQ(S_OK, barObject->get_accRole(LongVariant(CHILDID_SELF), &role));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal) << "the item bar";
    ::VariantInit(&state);
    ASSERT_EQ(S_OK, barObject->get_accState(LongVariant(CHILDID_SELF), &state));
    EXPECT_EQ(VT_I4, state.vt);
    EXPECT_EQ(STATE_SYSTEM_DEFAULT, state.lVal) << "the item bar";
    barObject->Release();
    child->Release();
    HWND window = nullptr;
    // Leads from the object back to its window and so tells the menu's own object from that of the
    // item bar inside it.
    EXPECT_EQ(S_OK, ::WindowFromAccessibleObject(acc, &window));
    EXPECT_EQ(menu->GetSafeHwnd(), window) << "the object belongs to the menu's window";
    acc->Release();
    frame.menuBar.GetDroppedDownMenu()->OnCancelMode();
    PumpMenuMessages(30);

    // A menu no button opened has the plain name.
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, ID_MB_NEW, L"&New");
    // Made with new and not deleted here; the message that closes its window below ends its use,
    // and the teardown's count of live menus would show one left over.
    auto* plain = new CLxPopupMenu;
    ASSERT_TRUE(plain->CreatePopup(&frame, 100, 100, handle));
    // Taken now so that the lines below work with the window alone and do not need the pointer
    // while the menu is closing.
    const HWND plainWindow = plain->GetSafeHwnd();
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(plainWindow, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc)));
    name = nullptr;
    ASSERT_EQ(S_OK, acc->get_accName(LongVariant(CHILDID_SELF), &name));
    EXPECT_STREQ(L"PopupMenu", name);
    ::SysFreeString(name);
    acc->Release();
    ::SendMessageW(plainWindow, WM_CLOSE, 0, 0);
    PumpMenuMessages(30);
}
