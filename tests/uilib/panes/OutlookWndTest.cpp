// The navigation pane in a bar docked in a real frame: large page buttons and the bottom row switching pages, the
// splitter moving buttons between the stack and the row, the options dialog, the narrow strip with its page popup,
// the layout and the picture of the pane.
#include "framework/Pch.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "tests/TestSurface.h"

#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/panes/NavigationPaneResources.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/OutlookOptionsDlg.h"
#include "uilib/panes/OutlookWnd.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/toolbars/PopupMenuBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

// Rectangles in failure messages as "(left, top, right, bottom)" (found by argument lookup, so outside the
// unnamed namespace).
void PrintTo(const CRect& rect, std::ostream* out);
void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace {

constexpr int kPageCount = 5;
constexpr UINT kFirstPageId = 0x6101;
const LPCTSTR kPageLabels[kPageCount] = {L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes"};

// A docking bar whose tab window is a navigation-pane window, in the navigation-pane form unless asked for the
// stacked one.
class NavigationBar : public CLxBaseTabbedBar, public CLxOutlookWndHost {
public:
    BOOL IsNavigationPaneModeOn() const override { return navigationForm; }
    BOOL navigationForm = TRUE;
    CLxOutlookWnd* Outlook() const
    {
        return tabWindow != nullptr ? static_cast<CLxOutlookWnd*>(tabWindow->GetPaneTabWnd()) : nullptr;
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        if (CLxBaseTabbedBar::OnCreate(cs) == -1)
            return -1;
        auto* window = new CLxOutlookWnd;
        if (!window->Create(CRect(0, 0, cs->cx, cs->cy), this, 101)) {
            delete window;
            return -1;
        }
        tabWindow = window;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NavigationBar, CLxBaseTabbedBar)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void PumpNavigation()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Runs once from the modal loop of a dialog opened after it was armed.
std::function<void()>& PendingDialogAction()
{
    static std::function<void()> action;
    return action;
}

// The action being run, which may arm itself again.
std::function<void()>& PendingDialogActionCopy()
{
    static std::function<void()> running;
    return running;
}

void CALLBACK RunPendingDialogAction(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    PendingDialogActionCopy() = PendingDialogAction();
    PendingDialogAction() = nullptr;
    if (PendingDialogActionCopy())
        PendingDialogActionCopy()();
}

class OutlookWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CLxFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"Navigation frame", WS_OVERLAPPEDWINDOW, CRect(30, 30, 730, 590)));
        frameHandle = frame->GetSafeHwnd();
        images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, kPageCount, 0);
        const COLORREF colors[kPageCount] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200), RGB(200, 160, 0),
                                             RGB(140, 0, 160)};
        for (COLORREF color : colors)
            AddColorImage(color);
        bar = std::make_unique<NavigationBar>();
        ASSERT_TRUE(bar->CreatePaneAtRect(L"Folders", frame, CRect(0, 0, 240, 480), TRUE, 0x5201,
                                          WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        bar->SetEnabledAlignment(kBarAlignAny);
        bar->SetOwner(frame);
        ASSERT_TRUE(bar->DockToFrameWindow(kBarAlignLeft));
        outlook = bar->Outlook();
        ASSERT_NE(nullptr, outlook);
        outlook->SetImageList(images);
        for (int i = 0; i < kPageCount; ++i) {
            auto page = std::make_unique<CStatic>();
            ASSERT_TRUE(
                page->Create(kPageLabels[i], WS_CHILD | SS_LEFT, CRect(0, 0, 10, 10), outlook, kFirstPageId + i));
            outlook->AddTab(page.get(), kPageLabels[i], i, FALSE);
            pages.push_back(std::move(page));
        }
        outlook->SetActiveTab(0);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->RecalcLayout();
        outlook->RecalcLayout();
        PumpNavigation();
    }
    void TearDown() override
    {
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        bar.reset();
        pages.clear();
        PumpNavigation();
        ImageList_Destroy(images);
    }

    void AddColorImage(COLORREF color)
    {
        HBITMAP bitmap = CreateFilled24BitDib(16, 16, {{{0, 0, 16, 16}, color}});
        ImageList_AddMasked(images, bitmap, RGB(255, 0, 255));
        ::DeleteObject(bitmap);
    }
    void Mouse(CWnd& window, UINT message, CPoint point, WPARAM keys = 0)
    {
        window.SendMessage(message, keys, MAKELPARAM(point.x, point.y));
    }
    void Click(CWnd& window, CPoint point)
    {
        Mouse(window, WM_MOUSEMOVE, point);
        Mouse(window, WM_LBUTTONDOWN, point, MK_LBUTTON);
        Mouse(window, WM_LBUTTONUP, point);
        PumpNavigation();
    }
    int LargeButtonCount() const
    {
        int count = 0;
        for (int i = 0; i < outlook->GetTabCount(); ++i)
            count += outlook->TabAt(i)->rect.IsRectEmpty() ? 0 : 1;
        return count;
    }
    int RowPageCount() const { return static_cast<int>(outlook->buttonRow.buttonPages.GetCount()); }
    std::vector<CString> Labels(CLxOutlookWnd* window = nullptr) const
    {
        window = window != nullptr ? window : outlook;
        std::vector<CString> labels;
        for (int i = 0; i < window->GetTabCount(); ++i)
            labels.push_back(window->TabAt(i)->label);
        return labels;
    }
    // The labels the dialog's list shows, top to bottom.
    static std::vector<CString> ListLabels(CLxOutlookOptionsDlg& dialog)
    {
        std::vector<CString> labels;
        for (int i = 0; i < dialog.pageList.GetCount(); ++i) {
            CString text;
            dialog.pageList.GetText(i, text);
            labels.push_back(text);
        }
        return labels;
    }
    // Opens the options dialog (of the fixture's window unless another is given) and lets the action drive it from
    // inside its modal loop.
    void RunOptionsDialog(const std::function<void(CLxOutlookOptionsDlg&)>& drive, CLxOutlookWnd* window = nullptr)
    {
        auto attempts = std::make_shared<int>(0);
        PendingDialogAction() = [drive, attempts]() {
            HWND handle = ::FindWindow(nullptr, L"Navigation Pane Options");
            auto* dialog = dynamic_cast<CLxOutlookOptionsDlg*>(CWnd::FromHandlePermanent(handle));
            if (dialog == nullptr) {
                // Not open yet: look again a little later.
                if (++*attempts < 40) {
                    PendingDialogAction() = PendingDialogActionCopy();
                    ::SetTimer(nullptr, 0, 50, RunPendingDialogAction);
                } else {
                    ADD_FAILURE() << "no options dialog";
                }
                return;
            }
            drive(*dialog);
            // A dialog the action left open is cancelled, so that the test never waits on it.
            ::PostMessage(handle, WM_COMMAND, IDCANCEL, 0);
        };
        ::SetTimer(nullptr, 0, 50, RunPendingDialogAction);
        (window != nullptr ? window : outlook)->SendMessage(WM_COMMAND, CLxOutlookWnd::kOptionsCommand, 0);
        PumpNavigation();
    }
    static void PressButton(CWnd& dialog, UINT id) { dialog.GetDlgItem(id)->SendMessage(BM_CLICK); }
    static void Key(CWnd& window, UINT key)
    {
        window.SendMessage(WM_KEYDOWN, key, 0);
        window.SendMessage(WM_KEYUP, key, 0xC0000000);
    }

    CLxFrameWnd* frame = nullptr;
    HWND frameHandle = nullptr;
    HIMAGELIST images = nullptr;
    std::unique_ptr<NavigationBar> bar;
    CLxOutlookWnd* outlook = nullptr;
    std::vector<std::unique_ptr<CStatic>> pages;
};

TEST_F(OutlookWndTest, LaysOutCaptionPageSplitterLargeButtonsAndRowInsideTheWindowWithoutOverlap)
{
    CRect client;
    outlook->GetClientRect(client);
    ASSERT_GT(client.Height(), 300);
    ASSERT_EQ(kPageCount, LargeButtonCount());
    std::vector<CRect> placed = {outlook->captionRect, outlook->pageRect, outlook->splitterRect};
    CClientDC dc(outlook);
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    for (int i = 0; i < kPageCount; ++i) {
        const CRect button = outlook->TabAt(i)->rect;
        SCOPED_TRACE(CStringA(kPageLabels[i]).GetString());
        // The button may reach one pixel past the working area on the right, as it is drawn.
        EXPECT_EQ(button, button & CRect(client.left, client.top, client.right + 1, client.bottom));
        EXPECT_GE(button.top, outlook->splitterRect.bottom);
        const CSize text = dc.GetTextExtent(kPageLabels[i]);
        EXPECT_LE(text.cx + 16 + 8 * 2, button.Width());
        EXPECT_GE(button.Height(), text.cy);
        placed.push_back(button);
    }
    dc.SelectObject(old);
    CRect row;
    outlook->buttonRow.GetWindowRect(row);
    outlook->ScreenToClient(row);
    EXPECT_EQ(row, row & client);
    placed.push_back(row);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(CRect().IntersectRect(placed[i], placed[j])) << i << " overlaps " << j;
    // The page window fills the page area; the caption sits above it.
    CRect page;
    pages[0]->GetWindowRect(page);
    outlook->ScreenToClient(page);
    EXPECT_EQ(outlook->pageRect, page);
    EXPECT_LE(outlook->captionRect.bottom, page.top);
    EXPECT_TRUE(pages[0]->IsWindowVisible());
    // With every page in the stack the row holds only its customize button.
    EXPECT_EQ(0, RowPageCount());
    EXPECT_EQ(1, outlook->buttonRow.GetCount());
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CLxOutlookCustomizeButton,
                                        outlook->buttonRow.GetButton(outlook->buttonRow.GetCount() - 1)));
}

// In the stacked form a hidden page takes no room: the page buttons, the page and the two scroll buttons stand as
// they would without it, before or after the active page, and with the active page the last one shown.
TEST_F(OutlookWndTest, InTheStackedFormAHiddenPageLeavesTheButtonsAndScrollButtonsAsWithoutIt)
{
    bar->navigationForm = FALSE;
    outlook->EnableScrollButtons(TRUE, TRUE, TRUE);
    struct Layout {
        std::vector<CRect> buttons; // of the visible pages, in order
        CRect page;
        CRect up;
        CRect down;
    };
    const auto layOut = [this](int hidden, int active) {
        for (int i = 0; i < kPageCount; ++i)
            outlook->ShowTab(i, i != hidden, FALSE, FALSE);
        outlook->SetActiveTab(active);
        outlook->RecalcLayout();
        Layout layout;
        for (int i = 0; i < kPageCount; ++i) {
            if (i != hidden)
                layout.buttons.push_back(outlook->TabAt(i)->rect);
        }
        EXPECT_TRUE(outlook->TabAt(hidden)->rect.IsRectEmpty()) << hidden;
        layout.page = outlook->pageRect;
        outlook->scrollUpButton.GetWindowRect(layout.up);
        outlook->ScreenToClient(layout.up);
        outlook->scrollDownButton.GetWindowRect(layout.down);
        outlook->ScreenToClient(layout.down);
        return layout;
    };
    struct HiddenCase {
        int hidden;
        int active;
    };
    for (const HiddenCase& c :
         {HiddenCase{1, 2}, HiddenCase{0, 3}, HiddenCase{1, 4}, HiddenCase{3, 2}, HiddenCase{2, 3}, HiddenCase{4, 3}}) {
        // The same place among the shown pages, with only the last page hidden (which moves no other page).
        const int position = c.active - (c.hidden < c.active ? 1 : 0);
        const Layout expected = layOut(kPageCount - 1, position);
        const Layout layout = layOut(c.hidden, c.active);
        EXPECT_EQ(expected.buttons, layout.buttons) << c.hidden << " hidden, " << c.active << " active";
        EXPECT_EQ(expected.page, layout.page) << c.hidden << " hidden, " << c.active << " active";
        EXPECT_EQ(expected.up, layout.up) << c.hidden << " hidden, " << c.active << " active";
        EXPECT_EQ(expected.down, layout.down) << c.hidden << " hidden, " << c.active << " active";
    }
    // With the active page the last one shown, the down button takes the bottom-right square under the page, below
    // the up button on the active page's own button.
    const Layout last = layOut(1, 4);
    const int size = outlook->GetButtonHeight();
    EXPECT_EQ(CRect(last.buttons.back().right, last.buttons.back().top, last.buttons.back().right + size,
                    last.buttons.back().top + size),
              last.up);
    EXPECT_EQ(CRect(last.up.left, last.page.bottom + 1, last.up.right, last.page.bottom + 1 + size), last.down);
    // The strip of that square is painted in the face colour, also when the page after the active one is hidden.
    const Layout hiddenLast = layOut(kPageCount - 1, kPageCount - 2);
    CRect client;
    outlook->GetClientRect(client);
    TestSurface picture(client.Width(), client.Height());
    outlook->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc().GetSafeHdc()), PRF_CLIENT);
    const CRect strip(client.left, client.bottom - size, hiddenLast.down.left, client.bottom);
    EXPECT_EQ(0, picture.CountOtherThan(strip, g_globalUiData.barFaceColor));
}

TEST_F(OutlookWndTest, InNavigationPaneModeARestoredStateLeavesThePagesLabelsAndFlags)
{
    struct Page {
        CString label;
        COLORREF text, back;
        BOOL detachable;
        bool operator==(const Page& o) const
        {
            return label == o.label && text == o.text && back == o.back && detachable == o.detachable;
        }
    };
    auto read = [&]() {
        std::vector<Page> now;
        for (int i = 0; i < outlook->GetTabCount(); ++i) {
            const CLxTabInfo* tab = outlook->TabAt(i);
            now.push_back({tab->label, tab->textColor, tab->bkColor, tab->detachable});
        }
        return now;
    };
    auto write = [&](const std::vector<Page>& wanted) {
        for (int i = 0; i < outlook->GetTabCount(); ++i) {
            CLxTabInfo* tab = outlook->TabAt(i);
            tab->label = wanted[i].label;
            tab->textColor = wanted[i].text;
            tab->bkColor = wanted[i].back;
            tab->detachable = wanted[i].detachable;
        }
    };
    const std::vector<Page> live = read();
    ASSERT_EQ(static_cast<size_t>(kPageCount), live.size());
    std::vector<Page> saved;
    for (int i = 0; i < kPageCount; ++i) {
        CString label;
        label.Format(L"Saved %d", i);
        saved.push_back({label, RGB(10, 20, i), RGB(30, 40, i), !live[i].detachable});
    }
    struct Case {
        BOOL navigationForm;
        bool applied;
    };
    // Outside navigation-pane mode the saved labels, colours and flags come back; inside it the pages keep theirs.
    const Case cases[] = {{TRUE, false}, {FALSE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navigationForm);
        bar->navigationForm = c.navigationForm;
        EXPECT_EQ(c.applied, outlook->AllowsTabActivation() != FALSE);
        write(saved);
        CMemFile file;
        {
            CArchive store(&file, CArchive::store);
            outlook->Serialize(store);
        }
        write(live);
        file.SeekToBegin();
        {
            CArchive load(&file, CArchive::load);
            outlook->Serialize(load);
        }
        outlook->RestoreTabsState(FALSE);
        const std::vector<Page> now = read();
        for (int i = 0; i < kPageCount; ++i) {
            const Page& expected = c.applied ? saved[i] : live[i];
            EXPECT_TRUE(expected == now[i]) << i << " '" << CStringA(now[i].label).GetString() << "'";
        }
        write(live);
    }
    bar->navigationForm = TRUE;
}

TEST_F(OutlookWndTest, ClickOnALargeButtonActivatesItsPageAndHidesTheOthers)
{
    for (int target : {2, 4, 0}) {
        SCOPED_TRACE(target);
        Click(*outlook, outlook->TabAt(target)->rect.CenterPoint());
        EXPECT_EQ(target, outlook->GetActiveTab());
        for (int i = 0; i < kPageCount; ++i)
            EXPECT_EQ(i == target, pages[i]->IsWindowVisible() != FALSE) << i;
    }
}

TEST_F(OutlookWndTest, ClickOnARowButtonActivatesItsPageAndTheIdleUpdateChecksIt)
{
    outlook->requestedLargeButtons = 2;
    outlook->RecalcLayout();
    ASSERT_EQ(2, LargeButtonCount());
    ASSERT_EQ(3, RowPageCount());
    // Row buttons stand from the right edge leftwards in page order: the first row button is the rightmost page one.
    int pageOfButton = -1;
    CLxToolbarButton* button = nullptr;
    for (int i = 0; i < outlook->buttonRow.GetCount(); ++i) {
        if (outlook->buttonRow.PageOfButton(i) == 3) {
            button = outlook->buttonRow.GetButton(i);
            pageOfButton = 3;
        }
    }
    ASSERT_NE(nullptr, button);
    ASSERT_FALSE(button->GetRect().IsRectEmpty());
    Click(outlook->buttonRow, button->GetRect().CenterPoint());
    EXPECT_EQ(pageOfButton, outlook->GetActiveTab());
    EXPECT_TRUE(pages[3]->IsWindowVisible());
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    outlook->buttonRow.UpdateCommandUI(nullptr, FALSE);
    for (int i = 0; i < outlook->buttonRow.GetCount(); ++i) {
        const int page = outlook->buttonRow.PageOfButton(i);
        if (page >= 0) {
            EXPECT_EQ(page == 3, (outlook->buttonRow.GetButtonStyle(i) & kButtonChecked) != 0) << page;
            // Every page button becomes a check box, whether or not its check changed.
            EXPECT_NE(0u, outlook->buttonRow.GetButtonStyle(i) & 0x0002u) << page;
        }
    }
}

TEST_F(OutlookWndTest, ARowPageWithoutAnIconLeavesTheImagesOfThePagesAfterItToThem)
{
    outlook->TabAt(1)->imageIndex = -1;
    outlook->requestedLargeButtons = 0;
    outlook->RecalcLayout();
    CLxOutlookBarToolBar& row = outlook->buttonRow;
    ASSERT_EQ(kPageCount, RowPageCount());
    EXPECT_EQ(kPageCount - 1, row.GetLockedImages().GetCount());
    // Pages 0, 2, 3 and 4 have the images 0 to 3 of the row, in that order; page 1 has none.
    const int expected[kPageCount] = {0, -1, 1, 2, 3};
    for (int i = 0; i < row.GetCount(); ++i) {
        const int page = row.PageOfButton(i);
        if (page >= 0) {
            EXPECT_EQ(expected[page], row.GetButton(i)->GetImage()) << page;
        }
    }
}

TEST_F(OutlookWndTest, TheRowsChevronOpensItsMenuBesideItselfAndIsNoStripToTheRowsEdge)
{
    auto* chevron = DYNAMIC_DOWNCAST(CLxOutlookCustomizeButton, outlook->buttonRow.GetCustomizeButton());
    ASSERT_NE(nullptr, chevron);
    EXPECT_TRUE(chevron->m_sidePopup);
    EXPECT_FALSE(chevron->IsStripShown());
    CLxPopupMenu* menu = chevron->CreatePopupMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_FALSE(menu->IsRightAligned());
    delete menu;
}

// Drawing the chevron sets the customise button's glyph mark, as the base drawing does; the button's own visible
// flag, which the row's layout reads, stays as it was.
TEST_F(OutlookWndTest, DrawingTheRowsChevronLeavesItsVisibleFlagAlone)
{
    auto* chevron = DYNAMIC_DOWNCAST(CLxOutlookCustomizeButton, outlook->buttonRow.GetCustomizeButton());
    ASSERT_NE(nullptr, chevron);
    chevron->m_visible = FALSE;
    TestSurface surface(40, 40);
    chevron->Draw(&surface.Dc(), CRect(0, 0, 26, 26), nullptr);
    EXPECT_FALSE(chevron->m_visible);
    chevron->m_visible = TRUE;
}

TEST_F(OutlookWndTest, DraggingTheSplitterMovesButtonsBetweenTheStackAndTheRow)
{
    struct Case {
        int start;
        double buttonHeights; // upwards
        int expectedLarge;
    };
    const Case cases[] = {{3, 1.5, 4}, {2, 2.5, 4}, {3, -1.2, 2}, {3, 0.6, 3}, {3, 9.0, 5}, {3, -9.0, 0}};
    const int height = outlook->GetButtonHeight();
    ASSERT_GT(height, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " moved by " << c.buttonHeights);
        outlook->requestedLargeButtons = c.start;
        outlook->RecalcLayout();
        ASSERT_EQ(c.start, LargeButtonCount());
        const CPoint press = outlook->splitterRect.CenterPoint();
        const CPoint to(press.x, outlook->splitterRect.top - static_cast<int>(c.buttonHeights * height));
        Mouse(*outlook, WM_LBUTTONDOWN, press, MK_LBUTTON);
        EXPECT_TRUE(outlook->splitterDragging);
        Mouse(*outlook, WM_MOUSEMOVE, to, MK_LBUTTON);
        Mouse(*outlook, WM_LBUTTONUP, to);
        PumpNavigation();
        EXPECT_FALSE(outlook->splitterDragging);
        EXPECT_EQ(c.expectedLarge, outlook->requestedLargeButtons);
        EXPECT_EQ(c.expectedLarge, LargeButtonCount());
        EXPECT_EQ(kPageCount - c.expectedLarge, RowPageCount());
    }
}

TEST_F(OutlookWndTest, MoreAndFewerCommandsFollowTheRoomLeftForLargeButtons)
{
    // Shrink the bar so that only three large buttons fit.
    const int height = outlook->GetButtonHeight();
    CRect client;
    outlook->GetClientRect(client);
    const int rowHeight = 16 + g_globalUtils.ScaleByDPI(12);
    outlook->SetWindowPos(nullptr, 0, 0, client.Width(), 2 + height + rowHeight + 2 * height * 3 + height / 2,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpNavigation();
    EXPECT_EQ(3, outlook->maxLargeButtons);
    EXPECT_EQ(kPageCount, outlook->requestedLargeButtons);
    EXPECT_EQ(3, LargeButtonCount());
    EXPECT_EQ(2, RowPageCount());
    EXPECT_FALSE(outlook->CanShowMorePageButtons());
    EXPECT_TRUE(outlook->CanShowFewerPageButtons());
    // The stack shrinks only after the request came down below the room: 5, 4, 3, then 2.
    for (int expected : {3, 3, 2}) {
        outlook->SendMessage(WM_COMMAND, CLxOutlookWnd::kShowFewerCommand, 0);
        EXPECT_EQ(expected, LargeButtonCount());
    }
    EXPECT_TRUE(outlook->CanShowMorePageButtons());
    outlook->SendMessage(WM_COMMAND, CLxOutlookWnd::kShowMoreCommand, 0);
    EXPECT_EQ(3, LargeButtonCount());
}

TEST_F(OutlookWndTest, APageAddedLaterShowsEveryPageAsALargeButtonAtOnce)
{
    outlook->requestedLargeButtons = 2;
    outlook->RecalcLayout();
    ASSERT_EQ(2, LargeButtonCount());
    auto page = std::make_unique<CStatic>();
    ASSERT_TRUE(page->Create(L"Extra", WS_CHILD | SS_LEFT, CRect(0, 0, 10, 10), outlook, kFirstPageId + kPageCount));
    outlook->AddTab(page.get(), L"Extra", -1, FALSE);
    pages.push_back(std::move(page));
    // The insertion's own layout already counts the new page.
    EXPECT_EQ(kPageCount + 1, outlook->requestedLargeButtons);
    EXPECT_EQ(std::min(kPageCount + 1, outlook->maxLargeButtons), LargeButtonCount());
}

TEST_F(OutlookWndTest, OptionsDialogReordersAndHidesPagesOnOkAndCancelChangesNothing)
{
    struct Case {
        UINT closeWith;
        std::vector<CString> expectedOrder;
        BOOL lastShown;
    };
    const Case cases[] = {
        {IDCANCEL, {L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes"}, TRUE},
        {IDOK, {L"Calendar", L"Mail", L"Contacts", L"Tasks", L"Notes"}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeWith);
        BOOL upDisabledAtTop = FALSE;
        BOOL downDisabledAtBottom = FALSE;
        RunOptionsDialog([&](CLxOutlookOptionsDlg& dialog) {
            CLxCheckListBox& list = dialog.pageList;
            upDisabledAtTop = !dialog.GetDlgItem(IDC_LX_NAVPANE_UP)->IsWindowEnabled();
            // "Mail" one down, then the last item unchecked by the space key.
            PressButton(dialog, IDC_LX_NAVPANE_DOWN);
            for (int i = 0; i < kPageCount; ++i)
                Key(list, VK_DOWN);
            downDisabledAtBottom = !dialog.GetDlgItem(IDC_LX_NAVPANE_DOWN)->IsWindowEnabled();
            Key(list, VK_SPACE);
            PressButton(dialog, c.closeWith);
        });
        EXPECT_TRUE(upDisabledAtTop);
        EXPECT_TRUE(downDisabledAtBottom);
        EXPECT_EQ(c.expectedOrder, Labels());
        EXPECT_EQ(c.lastShown, outlook->IsTabVisible(kPageCount - 1));
        EXPECT_EQ(c.lastShown ? kPageCount : kPageCount - 1, LargeButtonCount());
    }
}

// The fixture's window lives in a tabbed bar that is no outlook bar: there is no remembered order, so no Reset.
TEST_F(OutlookWndTest, OptionsDialogKeepsOneCheckedPageAndOffersNoResetOutsideAnOutlookBar)
{
    BOOL okWithNone = TRUE;
    BOOL okWithOne = FALSE;
    BOOL okWithNoneAgain = TRUE;
    BOOL resetShown = TRUE;
    BOOL resetEnabled = TRUE;
    std::vector<CString> listAfterReset;
    RunOptionsDialog([&](CLxOutlookOptionsDlg& dialog) {
        CLxCheckListBox& list = dialog.pageList;
        // The dialog itself may not be shown yet: the button's own style says whether it is hidden.
        resetShown = (dialog.GetDlgItem(IDC_LX_NAVPANE_RESET)->GetStyle() & WS_VISIBLE) != 0;
        resetEnabled = dialog.GetDlgItem(IDC_LX_NAVPANE_RESET)->IsWindowEnabled();
        PressButton(dialog, IDC_LX_NAVPANE_DOWN); // Mail below Calendar
        for (int i = 0; i < kPageCount; ++i) {
            list.SetCurSel(i);
            Key(list, VK_SPACE);
        }
        okWithNone = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
        Key(list, VK_SPACE);
        okWithOne = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
        Key(list, VK_SPACE); // none checked again
        okWithNoneAgain = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_NAVPANE_RESET, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_LX_NAVPANE_RESET)->GetSafeHwnd()));
        listAfterReset = ListLabels(dialog);
        PressButton(dialog, IDCANCEL);
    });
    EXPECT_FALSE(resetShown);
    EXPECT_FALSE(resetEnabled);
    EXPECT_FALSE(okWithNone);
    EXPECT_TRUE(okWithOne);
    EXPECT_FALSE(okWithNoneAgain);
    EXPECT_EQ((std::vector<CString>{L"Calendar", L"Mail", L"Contacts", L"Tasks", L"Notes"}), listAfterReset)
        << "a reset asked for all the same changes nothing";
    EXPECT_EQ((std::vector<CString>{L"Mail", L"Calendar", L"Contacts", L"Tasks", L"Notes"}), Labels());
    EXPECT_EQ(kPageCount, outlook->GetVisibleTabCount());
}

// In an outlook bar Reset returns the list to the bar's remembered order with every page checked, and OK applies it.
TEST_F(OutlookWndTest, OptionsDialogInAnOutlookBarResetsToTheRememberedOrder)
{
    auto outlookBar = std::make_unique<CLxOutlookBar>();
    outlookBar->navigationPaneMode = TRUE;
    ASSERT_TRUE(outlookBar->Create(L"Shortcuts", frame, CRect(300, 0, 500, 420), 0x5202, WS_CHILD | WS_VISIBLE));
    outlookBar->SetOwner(frame);
    auto* window = DYNAMIC_DOWNCAST(CLxOutlookWnd, outlookBar->GetTabWindow());
    ASSERT_NE(nullptr, window);
    std::vector<std::unique_ptr<CStatic>> own;
    const LPCTSTR labels[3] = {L"Inbox", L"Drafts", L"Sent"};
    for (int i = 0; i < 3; ++i) {
        auto page = std::make_unique<CStatic>();
        ASSERT_TRUE(page->Create(labels[i], WS_CHILD | SS_LEFT, CRect(0, 0, 10, 10), window, kFirstPageId + 20 + i));
        window->AddTab(page.get(), labels[i], i, FALSE);
        own.push_back(std::move(page));
    }
    window->SetActiveTab(0);
    PumpNavigation();
    BOOL resetShown = FALSE;
    BOOL okWithNone = TRUE;
    BOOL okAfterReset = FALSE;
    std::vector<CString> listBeforeReset;
    std::vector<CString> listAfterReset;
    RunOptionsDialog(
        [&](CLxOutlookOptionsDlg& dialog) {
            CLxCheckListBox& list = dialog.pageList;
            resetShown = (dialog.GetDlgItem(IDC_LX_NAVPANE_RESET)->GetStyle() & WS_VISIBLE) != 0;
            PressButton(dialog, IDC_LX_NAVPANE_DOWN); // Inbox below Drafts
            for (int i = 0; i < list.GetCount(); ++i) {
                list.SetCurSel(i);
                Key(list, VK_SPACE);
            }
            okWithNone = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
            listBeforeReset = ListLabels(dialog);
            PressButton(dialog, IDC_LX_NAVPANE_RESET);
            okAfterReset = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
            listAfterReset = ListLabels(dialog);
            EXPECT_EQ(list.GetCheckedCount(), 3);
            PressButton(dialog, IDOK);
        },
        window);
    EXPECT_TRUE(resetShown);
    EXPECT_FALSE(okWithNone);
    EXPECT_EQ((std::vector<CString>{L"Drafts", L"Inbox", L"Sent"}), listBeforeReset);
    EXPECT_EQ((std::vector<CString>{L"Inbox", L"Drafts", L"Sent"}), listAfterReset);
    EXPECT_TRUE(okAfterReset) << "every page is checked after the reset";
    EXPECT_EQ((std::vector<CString>{L"Inbox", L"Drafts", L"Sent"}), Labels(window));
    EXPECT_EQ(3, window->GetVisibleTabCount());
    outlookBar->DestroyWindow();
    PumpNavigation();
}

TEST_F(OutlookWndTest, MinimisingShrinksToAStripWhosePopupOpensBesideItAndEscapeReturnsThePage)
{
    outlook->EnableMinimize(TRUE);
    outlook->RecalcLayout();
    ASSERT_EQ(2u, outlook->popupButtons.size());
    CRect before;
    outlook->GetWindowRect(before);
    const int expanded = before.Width();
    Click(*outlook, outlook->popupButtons[0]->rect.CenterPoint());
    frame->RecalcLayout();
    PumpNavigation();
    CRect strip;
    outlook->GetWindowRect(strip);
    EXPECT_TRUE(outlook->minimized);
    EXPECT_LE(strip.Width(), outlook->GetMinimizedWidth() + 10);
    EXPECT_EQ(expanded, outlook->expandedWidth);
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    const CRect label = outlook->popupButtons[1]->rect;
    ASSERT_FALSE(label.IsRectEmpty());
    EXPECT_EQ(CString(L"Mail"), outlook->popupButtons[1]->text);

    Click(*outlook, label.CenterPoint());
    ASSERT_TRUE(outlook->popupOpen);
    CWnd* popup = pages[0]->GetParent();
    ASSERT_NE(outlook, popup);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    EXPECT_EQ(strip.right, popupRect.left);
    EXPECT_EQ(outlook->expandedWidth, popupRect.Width());
    EXPECT_EQ(strip.Height(), popupRect.Height());
    EXPECT_TRUE(pages[0]->IsWindowVisible());

    MSG escape = {popup->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(popup->PreTranslateMessage(&escape));
    PumpNavigation();
    EXPECT_FALSE(outlook->popupOpen);
    EXPECT_EQ(outlook, pages[0]->GetParent());
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    outlook->RecalcLayout();
    EXPECT_FALSE(pages[0]->IsWindowVisible());

    // The toggle widens the bar again and the page comes back.
    Click(*outlook, outlook->popupButtons[0]->rect.CenterPoint());
    frame->RecalcLayout();
    PumpNavigation();
    EXPECT_FALSE(outlook->minimized);
    CRect after;
    outlook->GetWindowRect(after);
    // The slider moves the bar's container to the remembered width; the bar's own frame takes a few pixels of it.
    EXPECT_NEAR(expanded, after.Width(), 8);
    EXPECT_TRUE(pages[0]->IsWindowVisible());
}

// Every page's tooltip area is its button: also while the pane is minimised, and for a page added then.
TEST_F(OutlookWndTest, EachPagesTooltipAreaIsItsButtonAlsoWhileMinimised)
{
    ASSERT_NE(nullptr, outlook->toolTip);
    auto expectToolsOnButtons = [this](const char* when) {
        for (int i = 0; i < outlook->GetTabCount(); ++i) {
            TOOLINFOW info = {};
            info.cbSize = sizeof(info);
            info.hwnd = outlook->GetSafeHwnd();
            info.uId = outlook->TabAt(i)->id;
            ASSERT_TRUE(outlook->toolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)))
                << when << ", page " << i;
            EXPECT_EQ(outlook->TabAt(i)->rect, CRect(info.rect)) << when << ", page " << i;
        }
    };
    outlook->EnableMinimize(TRUE);
    outlook->RecalcLayout();
    expectToolsOnButtons("expanded");
    Click(*outlook, outlook->popupButtons[0]->rect.CenterPoint());
    frame->RecalcLayout();
    PumpNavigation();
    ASSERT_TRUE(outlook->minimized);
    expectToolsOnButtons("minimised");
    auto page = std::make_unique<CStatic>();
    ASSERT_TRUE(page->Create(L"Extra", WS_CHILD | SS_LEFT, CRect(0, 0, 10, 10), outlook, kFirstPageId + kPageCount));
    outlook->AddTab(page.get(), L"Extra", -1, FALSE);
    pages.push_back(std::move(page));
    ASSERT_FALSE(outlook->TabAt(kPageCount)->rect.IsRectEmpty()) << "the new page has a button";
    expectToolsOnButtons("a page added while minimised");
}

TEST_F(OutlookWndTest, DrawsTheActivePageButtonApartAndSavesPicturesOfBothForms)
{
    outlook->requestedLargeButtons = 3;
    outlook->RecalcLayout();
    CRect page;
    pages[0]->GetWindowRect(page);
    outlook->ScreenToClient(page);
    EXPECT_EQ(outlook->pageRect, page);
    CRect client;
    outlook->GetClientRect(client);
    TestSurface normal(client.Width(), client.Height());
    PrintClientTree(normal.Dc().GetSafeHdc(), outlook->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(normal.SavePng("navigation_pane"));
    // The active page's large button has the pressed border (dark outer bottom edge), the others do not.
    const CRect active = outlook->TabAt(0)->rect;
    const CRect other = outlook->TabAt(1)->rect;
    EXPECT_EQ(g_globalUiData.barDarkShadowColor, normal.Color(active.CenterPoint().x, active.bottom - 1));
    EXPECT_EQ(g_globalUiData.barFaceColor, normal.Color(other.CenterPoint().x, other.bottom - 1));
    // The label is drawn inside its button.
    const CRect labelArea(other.left + 16 + 8, other.top + 2, other.right - 2, other.bottom - 2);
    const COLORREF background = normal.Color(other.right - 3, other.top + 3);
    EXPECT_GT(normal.CountOtherThan(labelArea, background), 10);

    outlook->EnableMinimize(TRUE);
    outlook->RecalcLayout();
    Click(*outlook, outlook->popupButtons[0]->rect.CenterPoint());
    frame->RecalcLayout();
    PumpNavigation();
    ASSERT_TRUE(outlook->minimized);
    outlook->GetClientRect(client);
    TestSurface narrow(client.Width(), client.Height());
    PrintClientTree(narrow.Dc().GetSafeHdc(), outlook->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(narrow.SavePng("navigation_pane_minimized"));
    // The vertical label shows text pixels inside its button.
    const CRect label = outlook->popupButtons[1]->rect;
    ASSERT_FALSE(label.IsRectEmpty());
    const COLORREF labelFace = narrow.Color(label.left + 1, label.top + 1);
    EXPECT_GT(narrow.CountOtherThan(CRect(label.left + 2, label.top + 2, label.right - 2, label.bottom - 2), labelFace),
              20);
}

// A label with an ampersand reads the same in the caption and on its page button: the ampersand marks the
// mnemonic in both and is not drawn.
TEST_F(OutlookWndTest, TheCaptionAndThePageButtonDrawAnAmpersandInALabelTheSameWay)
{
    ASSERT_TRUE(outlook->SetTabLabel(0, L"R&D"));
    outlook->RecalcLayout();
    ASSERT_FALSE(outlook->captionRect.IsRectEmpty());
    CRect client;
    outlook->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    PrintClientTree(surface.Dc().GetSafeHdc(), outlook->GetSafeHwnd(), CPoint(0, 0));
    EXPECT_TRUE(surface.SavePng("navigation_pane_ampersand"));
    // The width of the ink in an area: from its first to its last column holding a pixel unlike its row's last one
    // (the faces may shade from top to bottom).
    auto inkWidth = [&](const CRect& area) {
        int first = -1;
        int last = -1;
        for (int x = area.left; x < area.right - 1; ++x) {
            for (int y = area.top + 2; y < area.bottom - 2; ++y) {
                if (surface.Color(x, y) != surface.Color(area.right - 1, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    auto extent = [](CFont* font, LPCTSTR text) {
        CWindowDC dc(nullptr);
        CFont* old = dc.SelectObject(font);
        const int width = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return width;
    };
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CFont* captionFont = look->UseLargeFontForPaneCaptions() ? &g_globalUiData.largeFont : &g_globalUiData.regularFont;
    CRect caption = outlook->captionRect;
    caption.DeflateRect(4, 0);
    const CRect button = outlook->TabAt(0)->rect;
    const CRect label(button.left + 16 + 8, button.top, button.right - 4, button.bottom);
    const struct {
        const char* name;
        CRect area;
        CFont* font;
    } cases[] = {{"caption", caption, captionFont}, {"button", label, &g_globalUiData.regularFont}};
    for (const auto& c : cases) {
        const int ink = inkWidth(c.area);
        EXPECT_GT(ink, 0) << c.name;
        EXPECT_LE(ink, extent(c.font, L"RD") + 1) << c.name;
        EXPECT_LT(ink, extent(c.font, L"R&D") - 2) << c.name;
    }
}

TEST_F(OutlookWndTest, ANarrowRowPutsItsFirstPagesIntoTheCustomizeMenuAboveTheThreeCommands)
{
    outlook->requestedLargeButtons = 0;
    outlook->RecalcLayout();
    ASSERT_EQ(kPageCount, RowPageCount());
    CLxOutlookBarToolBar& row = outlook->buttonRow;
    CRect rect;
    row.GetWindowRect(rect);
    row.SetWindowPos(nullptr, 0, 0, 100, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    auto* chevron = DYNAMIC_DOWNCAST(CLxOutlookCustomizeButton, row.GetCustomizeButton());
    ASSERT_NE(nullptr, chevron);
    // Buttons 26 wide overlapping by 2: (100 - 26 + 2) / 24 = 3 page buttons stay, the first two pages go.
    ASSERT_EQ(2, chevron->GetHiddenButtons().GetCount());
    std::vector<int> shownPages;
    for (int i = 0; i < row.GetCount(); ++i) {
        CLxToolbarButton* button = row.GetButton(i);
        if (button != chevron && !button->GetRect().IsRectEmpty())
            shownPages.push_back(row.PageOfButton(i));
    }
    EXPECT_EQ((std::vector<int>{2, 3, 4}), shownPages);
    CLxPopupMenu* menu = chevron->CreatePopupMenu();
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* items = menu->GetMenuBar();
    ASSERT_EQ(6, items->GetCount());
    // Each page that does not fit goes to the head of the list: the later one comes first.
    EXPECT_STREQ("Calendar", CStringA(items->GetButton(0)->m_strText).GetString());
    EXPECT_STREQ("Mail", CStringA(items->GetButton(1)->m_strText).GetString());
    EXPECT_NE(0u, items->GetButton(2)->m_nStyle & kButtonSeparator);
    const std::pair<UINT, LPCTSTR> commands[] = {{CLxOutlookWnd::kShowMoreCommand, L"Show More Buttons"},
                                                 {CLxOutlookWnd::kShowFewerCommand, L"Show Fewer Buttons"},
                                                 {CLxOutlookWnd::kOptionsCommand, L"Navigation Pane Options..."}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(commands[i].first, items->GetButton(3 + i)->m_nID);
        EXPECT_STREQ(CStringA(commands[i].second).GetString(),
                     CStringA(items->GetButton(3 + i)->m_strText).GetString());
    }
    delete menu;
}

TEST_F(OutlookWndTest, APopupDestroyedUnderTheUserHandsThePageBackAsItLosesTheActivation)
{
    outlook->EnableMinimize(TRUE);
    Click(*outlook, outlook->popupButtons[0]->rect.CenterPoint());
    frame->RecalcLayout();
    PumpNavigation();
    ASSERT_TRUE(outlook->minimized);
    Click(*outlook, outlook->popupButtons[1]->rect.CenterPoint());
    ASSERT_TRUE(outlook->popupOpen);
    CWnd* popup = pages[0]->GetParent();
    ASSERT_NE(outlook, popup);
    // As when the application closes under the open popup: the lost activation closes it first.
    popup->DestroyWindow();
    PumpNavigation();
    ASSERT_TRUE(::IsWindow(pages[0]->GetSafeHwnd()));
    EXPECT_EQ(outlook, pages[0]->GetParent());
    EXPECT_FALSE(outlook->popupOpen);
}

} // namespace
