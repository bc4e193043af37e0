// A property sheet in the outlook-bar look: its pages as shortcut buttons of one page of an outlook bar beside
// the property page, a clicked button switching pages, and the active page's button marked.
#include "framework/Pch.h"
#include "tests/TestApp.h"

#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/PropSheetPane.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Builds real property sheets on live windows and checks the bar of buttons against the sheet's
// active page. A test creates an owner window, sets the look, adds pages and creates the sheet, in
// that order, then pumps messages so that queued work is done before anything is read. Clicks are
// sent straight to the pane holding the buttons, and the result is read back from the sheet's
// active index, the button styles, the scroll position or calls recorded by small derived classes.
// One fixture creates its sheet in SetUp; the other leaves that to the test, which may need
// several sheets with different settings.
constexpr UINT kSheetPages[] = {7101, 7102, 7103};

// The page of buttons in a sheet's navigation bar; null when the sheet has none.
CLxPropSheetPane* NavigationPageOf(CLxPropertySheet& sheet)
{
    // DYNAMIC_DOWNCAST gives null for a null pointer as well as for an object of another class, so
    // a missing bar and a bar of the wrong type both end in a null result. The buttons are looked
    // for in tab 0 alone.
    auto* bar = DYNAMIC_DOWNCAST(CLxOutlookBar, sheet.navigationOutlook);
    CLxBaseTabWnd* tabs = bar != nullptr ? bar->GetTabWindow() : nullptr;
    return tabs != nullptr ? DYNAMIC_DOWNCAST(CLxPropSheetPane, tabs->GetTabWnd(0)) : nullptr;
}

class PropSheetOutlookTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and makes GoogleTest skip the test body, yet TearDown still
    // runs. TearDown must therefore cope with a sheet that never got a window.
    void SetUp() override
    {
        // STATIC is a window class the system predefines, so the owner needs no class registration
        // of its own.
        ASSERT_TRUE(
            main.CreateEx(0, L"STATIC", L"Sheet owner", WS_POPUP | WS_VISIBLE, CRect(80, 80, 380, 280), nullptr, 0));
        for (UINT id : kSheetPages)
            pages.push_back(std::make_unique<CLxPropertyPage>(id));
        // The look is chosen before the pages are added and before Create, so the sheet already
        // knows it when it builds its windows.
        sheet.SetLook(CLxPropertySheet::LookOutlookBar, 120);
        for (auto& page : pages)
            sheet.AddPage(page.get());
        ASSERT_TRUE(sheet.Create(&main));
        // SetUp leaves no queued creation messages for the tests to trip over: they are handled
        // here, before a test reads styles or rectangles.
        PumpAppMessages(30);
    }
    void TearDown() override
    {
        // The sheet goes before its owner because Windows destroys owned windows together with
        // their owner. Destroying it explicitly keeps the teardown order fixed while the page
        // objects still exist.
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
        main.DestroyWindow();
        PumpAppMessages();
    }
    CLxPropSheetPane* NavigationPage() { return NavigationPageOf(sheet); }

    // Members are destroyed in reverse order: the sheet first, then the pages, then the owner. The
    // sheet is given raw page pointers while the vector keeps ownership, so the pages have to be
    // declared before the sheet to outlive it.
    CWnd main;
    std::vector<std::unique_ptr<CLxPropertyPage>> pages;
    CLxPropertySheet sheet;
};

TEST_F(PropSheetOutlookTest, PagesAreShortcutButtonsBesideThePropertyPage)
{
    ASSERT_NE(nullptr, sheet.navigationOutlook);
    CLxPropSheetPane* navigation = NavigationPage();
    ASSERT_NE(nullptr, navigation);
    // The cast needs no null check here: NavigationPage makes the same cast and would have
    // returned null, stopping the test at the assertion above.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CLxOutlookBar, sheet.navigationOutlook)->GetTabWindow(), navigation->GetParent())
        << "the page is made in the bar's tab window";
    ASSERT_EQ(3, navigation->GetCount());
    // The labels stand in the order of kSheetPages, so button i is checked against the page added
    // as number i.
    const wchar_t* labels[] = {L"General", L"Filters", L"Export"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CString(labels[i]), navigation->GetButton(i)->m_strText) << i;
    // The mark is tested as a single bit because a style may carry other bits beside it, as
    // kButtonMarkedChecked does in a later test.
    EXPECT_TRUE(navigation->GetButtonStyle(0) & kButtonChecked) << "the active page's button";
    EXPECT_FALSE(navigation->GetButtonStyle(1) & kButtonChecked);

    CRect bar;
    // GetWindowRect gives screen coordinates for both windows, so their edges compare directly
    // although the windows have different parents or positions. Touching edges pass.
    sheet.navigationOutlook->GetWindowRect(bar);
    CRect page;
    sheet.GetActivePage()->GetWindowRect(page);
    EXPECT_LE(bar.right, page.left) << "the bar stands left of the page";
    EXPECT_GT(bar.Height(), 0);
}

TEST_F(PropSheetOutlookTest, ClickingAButtonShowsItsPage)
{
    CLxPropSheetPane* navigation = NavigationPage();
    ASSERT_NE(nullptr, navigation);
    // The button's rectangle and the mouse messages both use the pane's client coordinates, so the
    // centre goes into lParam without conversion.
    const CPoint point = navigation->GetButton(2)->m_rect.CenterPoint();
    // A move precedes the press, as with a real mouse. SendMessage returns after the handler has
    // run; whatever the handlers post is delivered by the pump that follows.
    navigation->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    navigation->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    navigation->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    PumpAppMessages(20);
    EXPECT_EQ(2, sheet.GetActiveIndex());
    EXPECT_TRUE(navigation->GetButtonStyle(2) & kButtonChecked);
    EXPECT_FALSE(navigation->GetButtonStyle(0) & kButtonChecked);

    // This switch comes from code instead of a click, so it shows that the mark follows the
    // sheet's state and not just the mouse.
    sheet.SetActivePage(1);
    PumpAppMessages(20);
    EXPECT_TRUE(navigation->GetButtonStyle(1) & kButtonChecked) << "the bar follows the sheet";
}

// The button of the page left gets style 0 at once; the new page's button is checked, through the pane's
// SetButtonStyle, when the message the sheet posts itself arrives. A caller's SetButtonStyle sets or clears the mark.
TEST_F(PropSheetOutlookTest, TheNewPagesButtonIsCheckedByThePostedMessageAndTheMarkObeysSetButtonStyle)
{
    CLxPropSheetPane* navigation = NavigationPage();
    ASSERT_NE(nullptr, navigation);
    ASSERT_EQ(kButtonChecked, navigation->GetButtonStyle(0) & kButtonChecked);
    // The calls clear the active page's button, mark button 1 although its page is not active,
    // then give button 0 two bits. Page 0 stays active throughout. These leftovers matter below:
    // button 0 has bits to lose, and button 1 has a mark that the sheet did not set.
    const struct {
        int button;
        UINT style;
    } calls[] = {{0, 0}, {1, kButtonChecked}, {0, kButtonChecked | kButtonMarkedChecked}};
    for (const auto& call : calls) {
        navigation->SetButtonStyle(call.button, call.style);
        EXPECT_EQ(call.style, navigation->GetButtonStyle(call.button)) << "button " << call.button;
    }

    // Nothing may pump messages between this call and the two style checks after the index check.
    // A pump would deliver the posted message and check button 2 too early for the test to see the
    // intermediate state.
    sheet.SetActivePage(2);
    ASSERT_EQ(2, sheet.GetActiveIndex());
    EXPECT_EQ(0u, navigation->GetButtonStyle(0)) << "the button left loses every bit at once";
    EXPECT_EQ(0u, navigation->GetButtonStyle(2) & kButtonChecked) << "checked only when the message arrives";
    PumpAppMessages(20);
    EXPECT_EQ(kButtonChecked, navigation->GetButtonStyle(2) & kButtonChecked);
    // Button 1 belongs neither to the page left (0) nor to the page entered (2), so its exact
    // style must survive the switch.
    EXPECT_EQ(kButtonChecked, navigation->GetButtonStyle(1)) << "a button the sheet did not check keeps its style";
}

// A sheet may hold framework pages beside library ones: every page has its button, and a button opens its own page.
TEST(PropSheetOutlook, AFrameworkPageHasItsButtonAndEveryButtonOpensItsOwnPage)
{
    CWnd main;
    ASSERT_TRUE(
        main.CreateEx(0, L"STATIC", L"Sheet owner", WS_POPUP | WS_VISIBLE, CRect(80, 80, 380, 280), nullptr, 0));
    // The pages are locals declared before the sheet, so they are destroyed after it. The
    // framework page sits in the middle on purpose: were it skipped, the count would be 2 and the
    // button after it would be shifted by one.
    CLxPropertyPage first(kSheetPages[0]);
    CPropertyPage framework(kSheetPages[1]);
    CLxPropertyPage last(kSheetPages[2]);
    CLxPropertySheet sheet;
    sheet.SetLook(CLxPropertySheet::LookOutlookBar, 120);
    sheet.AddPage(&first);
    sheet.AddPage(&framework);
    sheet.AddPage(&last);
    ASSERT_TRUE(sheet.Create(&main));
    PumpAppMessages(30);
    CLxPropSheetPane* navigation = NavigationPageOf(sheet);
    ASSERT_NE(nullptr, navigation);
    ASSERT_EQ(3, navigation->GetCount());
    const wchar_t* labels[] = {L"General", L"Filters", L"Export"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CString(labels[i]), navigation->GetButton(i)->m_strText) << i;
    // Page 0 is active at the start, so the order 2, 1, 0 makes each click a real change of page:
    // 0 to 2, 2 to 1, 1 to 0. Starting with 0 would let the first check pass without any switch.
    for (int button : {2, 1, 0}) {
        const CPoint point = navigation->GetButton(button)->m_rect.CenterPoint();
        navigation->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        navigation->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        navigation->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        PumpAppMessages(20);
        EXPECT_EQ(button, sheet.GetActiveIndex()) << "button " << button;
    }
    sheet.DestroyWindow();
    main.DestroyWindow();
    PumpAppMessages();
}

// A page that counts how often the sheet asks it to be left.
class CLeaveCountingPage : public CLxPropertyPage {
public:
    using CLxPropertyPage::CLxPropertyPage;
    // The count goes up before the base class decides, so an attempt to leave is counted even if
    // the base refuses it. Returning the base result leaves the page's behaviour unchanged.
    BOOL OnKillActive() override
    {
        ++leaves;
        return CLxPropertyPage::OnKillActive();
    }
    int leaves = 0;
};

TEST(PropSheetOutlook, ClickingTheActivePagesButtonDoesNothing)
{
    CWnd main;
    ASSERT_TRUE(
        main.CreateEx(0, L"STATIC", L"Sheet owner", WS_POPUP | WS_VISIBLE, CRect(80, 80, 380, 280), nullptr, 0));
    std::vector<std::unique_ptr<CLeaveCountingPage>> pages;
    CLxPropertySheet sheet;
    sheet.SetLook(CLxPropertySheet::LookOutlookBar, 120);
    for (UINT id : kSheetPages) {
        pages.push_back(std::make_unique<CLeaveCountingPage>(id));
        sheet.AddPage(pages.back().get());
    }
    ASSERT_TRUE(sheet.Create(&main));
    PumpAppMessages(30);
    CLxPropSheetPane* navigation = NavigationPageOf(sheet);
    ASSERT_NE(nullptr, navigation);
    // Fixes the starting point: the click below must land on the button of the page already shown,
    // or the count of leaves would prove nothing.
    ASSERT_EQ(0, sheet.GetActiveIndex());
    const CPoint point = navigation->GetButton(0)->m_rect.CenterPoint();
    navigation->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    navigation->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    navigation->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    PumpAppMessages(20);
    EXPECT_EQ(0, sheet.GetActiveIndex());
    // The index alone could not tell a click that was ignored from one that left page 0 and came
    // back to it. The counter can.
    EXPECT_EQ(0, pages[0]->leaves) << "the active page is not asked to be left";
    sheet.DestroyWindow();
    main.DestroyWindow();
    PumpAppMessages();
}

// The alpha of the first pixel of a 32-bit strip bitmap; -1 when it cannot be read.
int FirstPixelAlpha(HBITMAP bitmap)
{
    // GetObject fills bmBits for a DIB section but leaves it null for a device-dependent bitmap,
    // whose pixels cannot be read this way. That case, a failed call and another colour depth all
    // give -1, which no alpha byte from 0 to 255 can equal.
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObject(bitmap, sizeof(info), &info) == 0 || info.bmBitsPixel != 32 ||
        info.bmBits == nullptr)
        return -1;
    // Bottom-up rows: the image's top-left pixel starts the last row in memory.
    const auto* row =
        static_cast<const BYTE*>(info.bmBits) + static_cast<size_t>(info.bmHeight - 1) * info.bmWidthBytes;
    // A 32-bit pixel lies in memory as blue, green, red, alpha, so byte 3 is the alpha. For a
    // strip 48 wide and 16 high, a row takes 192 bytes and the top row starts at 15 * 192 = 2880.
    return row[3];
}

TEST(PropSheetOutlook, IconsWithAlphaKeepItOnTheButtons)
{
    CWnd main;
    ASSERT_TRUE(
        main.CreateEx(0, L"STATIC", L"Sheet owner", WS_POPUP | WS_VISIBLE, CRect(80, 80, 380, 280), nullptr, 0));
    // Three 16 x 16 icons, every pixel half transparent.
    HIMAGELIST list = ::ImageList_Create(16, 16, ILC_COLOR32, 3, 0);
    // Describes one strip of three icons side by side, 3 * 16 = 48 pixels wide. The positive
    // height makes it bottom-up, and 32 bits per pixel leave room for the alpha byte.
    BITMAPINFO bits = {};
    bits.bmiHeader.biSize = sizeof(bits.bmiHeader);
    bits.bmiHeader.biWidth = 48;
    bits.bmiHeader.biHeight = 16;
    bits.bmiHeader.biPlanes = 1;
    bits.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    // The call puts the address of the bitmap's own memory into pixels. That memory belongs to the
    // bitmap, so the pointer must not be used after DeleteObject.
    HBITMAP strip = ::CreateDIBSection(nullptr, &bits, DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_NE(nullptr, strip);
    // Rows of 32-bit pixels have no padding, so the strip can be filled as one run of 768 values.
    // The top byte of each value, 0x80, is the alpha expected back at the end.
    for (int i = 0; i < 48 * 16; ++i)
        static_cast<DWORD*>(pixels)[i] = 0x80102030;
    ::ImageList_Add(list, strip, nullptr);
    ::DeleteObject(strip);
    std::vector<std::unique_ptr<CLxPropertyPage>> pages;
    CLxPropertySheet sheet;
    sheet.SetLook(CLxPropertySheet::LookOutlookBar, 120);
    // The test destroys the list right after this call and before Create, so the images checked
    // later must not depend on this handle.
    sheet.SetIconsList(list, FALSE);
    ::ImageList_Destroy(list);
    // Checked before Create: the flag has to be set by the time SetIconsList returns, not when the
    // buttons are built.
    ASSERT_TRUE(sheet.icons32Bit);
    for (UINT id : kSheetPages) {
        pages.push_back(std::make_unique<CLxPropertyPage>(id));
        sheet.AddPage(pages.back().get());
    }
    ASSERT_TRUE(sheet.Create(&main));
    PumpAppMessages(30);
    CLxPropSheetPane* navigation = NavigationPageOf(sheet);
    ASSERT_NE(nullptr, navigation);
    EXPECT_EQ(3, navigation->ButtonImages().GetCount());
    // Getting 0x80 back shows that the alpha survived the way from the list to the pane's images.
    // An image converted to a lower depth would give -1 instead.
    EXPECT_EQ(0x80, FirstPixelAlpha(navigation->ButtonImages().GetImageWell()));
    sheet.DestroyWindow();
    main.DestroyWindow();
    PumpAppMessages();
}

// A sheet that draws the second page's button image itself and records what the pane hands it.
class CImageDrawingSheet : public CLxPropertySheet {
public:
    // The image pointer is kept for comparing addresses; the test does not read through it.
    struct Call {
        int page;
        CLxToolBarImages* images;
        int image;
    };
    // The call is recorded before the page is looked at, so pages 0 and 2, which return FALSE
    // without drawing, appear in the record as well as page 1.
    BOOL OnDrawOutlookPaneItem(CDC* dc, int page, CLxToolBarImages* images, int image, const CRect& rect) override
    {
        calls.push_back({page, images, image});
        if (page != 1)
            return FALSE;
        dc->FillSolidRect(rect, RGB(0x12, 0x34, 0x56));
        return TRUE;
    }
    std::vector<Call> calls;
};

TEST(PropSheetOutlook, TheSheetIsHandedEachButtonsPageImagesAndImageIndexToDrawTheImage)
{
    CWnd main;
    ASSERT_TRUE(
        main.CreateEx(0, L"STATIC", L"Sheet owner", WS_POPUP | WS_VISIBLE, CRect(80, 80, 380, 280), nullptr, 0));
    // The strip is made without initial bits, so its pixels are undefined. That does no harm,
    // since this test compares indices and addresses, not colours. ImageList_Add works out the
    // number of images from the width: 48 / 16 = 3.
    HIMAGELIST list = ::ImageList_Create(16, 16, ILC_COLOR24, 3, 0);
    HBITMAP strip = ::CreateBitmap(48, 16, 1, 32, nullptr);
    ::ImageList_Add(list, strip, nullptr);
    ::DeleteObject(strip);
    std::vector<std::unique_ptr<CLxPropertyPage>> pages;
    CImageDrawingSheet sheet;
    sheet.SetLook(CLxPropertySheet::LookOutlookBar, 120);
    sheet.SetIconsList(list, FALSE);
    ::ImageList_Destroy(list);
    for (UINT id : kSheetPages) {
        pages.push_back(std::make_unique<CLxPropertyPage>(id));
        sheet.AddPage(pages.back().get());
    }
    ASSERT_TRUE(sheet.Create(&main));
    PumpAppMessages(30);
    CLxPropSheetPane* navigation = NavigationPageOf(sheet);
    ASSERT_NE(nullptr, navigation);
    // Drops the calls recorded while the sheet was being created and first painted, so the checks
    // see just the redraw below.
    sheet.calls.clear();
    // RDW_UPDATENOW paints before the call returns, so the record is filled without pumping
    // messages.
    navigation->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    std::vector<int> drawnPages;
    for (const CImageDrawingSheet::Call& call : sheet.calls) {
        drawnPages.push_back(call.page);
        EXPECT_EQ(&navigation->ButtonImages(), call.images) << call.page;
        EXPECT_EQ(call.page, call.image) << "each page's button shows the page's icon";
    }
    // A button may be painted more than once and in any order, so the pages are sorted and repeats
    // removed: 1, 0, 2, 1 becomes 0, 1, 2. Comparing with the full set also fails if nothing was
    // drawn, when the loop above would have checked nothing.
    std::sort(drawnPages.begin(), drawnPages.end());
    drawnPages.erase(std::unique(drawnPages.begin(), drawnPages.end()), drawnPages.end());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), drawnPages);
    sheet.DestroyWindow();
    main.DestroyWindow();
    PumpAppMessages();
}

// A sheet that records the window moves a click asks for instead of starting them.
class CMoveRecordingSheet : public CLxPropertySheet {
public:
    int moves = 0;

protected:
    // Passing a caption press on to the default handling would start the system's move loop, which
    // holds the thread until the button is released. The press is counted and answered here
    // instead; other messages go to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            ++moves;
            return 0;
        }
        return CLxPropertySheet::WindowProc(message, wParam, lParam);
    }
};

// SetUp makes only the owner and the pages. A test calls CreateSheet itself, as often as it needs,
// and the same page objects serve one sheet after another.
class PropSheetOutlookLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            main.CreateEx(0, L"STATIC", L"Sheet owner", WS_POPUP | WS_VISIBLE, CRect(80, 80, 380, 280), nullptr, 0));
        for (UINT id : kSheetPages)
            pages.push_back(std::make_unique<CLxPropertyPage>(id));
    }
    void TearDown() override
    {
        // The pointer is still null if a test ended before CreateSheet, so it is tested before the
        // window handle.
        if (sheet && sheet->GetSafeHwnd() != nullptr)
            sheet->DestroyWindow();
        sheet.reset();
        main.DestroyWindow();
        PumpAppMessages();
    }
    void CreateSheet(BOOL visualManager)
    {
        // The previous sheet's window must be gone before its pages are added to another sheet.
        // The assignment below then deletes the old sheet object.
        if (sheet && sheet->GetSafeHwnd() != nullptr)
            sheet->DestroyWindow();
        sheet = std::make_unique<CMoveRecordingSheet>();
        sheet->SetLook(CLxPropertySheet::LookOutlookBar, 120);
        // The mode is set before Create, so the bar's first layout already uses it.
        sheet->EnableVisualManagerMode(visualManager);
        for (auto& page : pages)
            sheet->AddPage(page.get());
        ASSERT_TRUE(sheet->Create(&main));
        PumpAppMessages(30);
        ASSERT_NE(nullptr, sheet->navigationOutlook);
    }
    CLxPropSheetPane* NavigationPage() { return NavigationPageOf(*sheet); }
    // A left-button press on the navigation page as the message loop hands it to the sheet.
    BOOL PressOnPage(CPoint point)
    {
        // The message is built by hand and given to PreTranslateMessage directly, because
        // SendMessage would bypass that step. The point is in the navigation page's client
        // coordinates, and a nonzero result means the sheet has used up the press.
        MSG msg = {};
        msg.hwnd = NavigationPage()->GetSafeHwnd();
        msg.message = WM_LBUTTONDOWN;
        msg.wParam = MK_LBUTTON;
        msg.lParam = MAKELPARAM(point.x, point.y);
        return sheet->PreTranslateMessage(&msg);
    }

    CWnd main;
    std::vector<std::unique_ptr<CLxPropertyPage>> pages;
    std::unique_ptr<CMoveRecordingSheet> sheet;
};

TEST_F(PropSheetOutlookLayoutTest, BarEndsTwoPixelsHigherInVisualManagerMode)
{
    struct Case {
        BOOL visualManager;
        int gap; // between the bar's bottom and the tab control's
    };
    // With the tab control's bottom at 500, the bar ends at 499 without the mode and at 497 with
    // it. The top edge is the same in both cases, one pixel below the sheet's client top.
    const Case cases[] = {{FALSE, 1}, {TRUE, 3}};
    for (const Case& c : cases) {
        CreateSheet(c.visualManager);
        CRect bar, tabs;
        sheet->navigationOutlook->GetWindowRect(&bar);
        ::GetWindowRect(sheet->GetTabControl(), &tabs);
        EXPECT_EQ(tabs.bottom - c.gap, bar.bottom) << "visual manager " << c.visualManager;
        CRect client;
        sheet->GetClientRect(&client);
        // The client rectangle starts at 0, 0 and has to be moved to screen coordinates to be
        // compared with the bar's window rectangle.
        sheet->ClientToScreen(&client);
        EXPECT_EQ(client.top + 1, bar.top) << "visual manager " << c.visualManager;
    }
}

TEST_F(PropSheetOutlookLayoutTest, PressOnEmptyPartOfTheBarMovesTheSheetWhenAsked)
{
    CreateSheet(FALSE);
    CLxPropSheetPane* navigation = NavigationPage();
    ASSERT_NE(nullptr, navigation);
    CRect client;
    navigation->GetClientRect(&client);
    // A point three pixels in from the bottom left corner, below the buttons. The assertion after
    // it makes sure that no button is there, since the cases rely on that.
    const CPoint empty(client.left + 3, client.bottom - 3);
    ASSERT_LT(navigation->HitTest(empty), 0);
    const CPoint button = navigation->GetButton(1)->m_rect.CenterPoint();
    ASSERT_EQ(1, navigation->HitTest(button));
    struct Case {
        BOOL drag;
        CPoint point;
        int moves;
    };
    // A move needs both conditions: dragging switched on and a press off the buttons. The other
    // two cases drop one condition each and expect no move.
    const Case cases[] = {{TRUE, empty, 1}, {FALSE, empty, 0}, {TRUE, button, 0}};
    for (const Case& c : cases) {
        sheet->m_impl.EnableDragClientArea(c.drag);
        sheet->moves = 0;
        const BOOL consumed = PressOnPage(c.point);
        // The count is read before messages are pumped, so the move has to be asked for during
        // PreTranslateMessage itself.
        EXPECT_EQ(c.moves, sheet->moves) << "drag " << c.drag << " at " << c.point.x << "," << c.point.y;
        if (c.moves > 0) {
            EXPECT_TRUE(consumed);
        }
        // A press the sheet lets through reaches the bar; let it go again.
        navigation->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.point.x, c.point.y));
        ::ReleaseCapture();
        PumpAppMessages();
    }
}

TEST_F(PropSheetOutlookLayoutTest, ChangeOfLookScrollsTheBarBackToItsFirstButton)
{
    CreateSheet(FALSE);
    CLxPropSheetPane* navigation = NavigationPage();
    ASSERT_NE(nullptr, navigation);
    // A bar lower than its buttons, scrolled down by one button.
    CRect bar;
    sheet->navigationOutlook->GetWindowRect(&bar);
    const int buttonHeight = navigation->GetButton(0)->m_rect.Height();
    // Twice a button's height leaves room for two of the three buttons, so one is left to scroll
    // to. SWP_NOMOVE makes the zero position count for nothing, and the width is kept.
    sheet->navigationOutlook->SetWindowPos(nullptr, 0, 0, bar.Width(), buttonHeight * 2,
                                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpAppMessages();
    ASSERT_TRUE(navigation->CanScrollDown());
    navigation->ScrollDown();
    // The pixel offset and the index of the first visible button are separate values. Both must be
    // off zero here, or the reset checked below would pass without doing anything.
    ASSERT_GT(navigation->GetScrollOffset(), 0);
    ASSERT_GT(navigation->GetFirstVisible(), 0);

    // Registering the same name yields the same message number throughout the session, so the
    // string must stay exactly as it is to reach the handler. SendMessage returns after handling,
    // so no pump is needed before the checks.
    sheet->SendMessage(::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ"));
    EXPECT_EQ(0, navigation->GetScrollOffset());
    EXPECT_EQ(0, navigation->GetFirstVisible());
    CRect client;
    navigation->GetClientRect(&client);
    EXPECT_GE(navigation->GetButton(0)->m_rect.top, client.top) << "the first button shows again";
}

TEST_F(PropSheetOutlookLayoutTest, ActivePagesButtonScrollsIntoViewUnlessTallerThanTheBar)
{
    struct Case {
        int heightPercent; // of one button
        BOOL scrolls;
    };
    // If a button is 60 high, the bar is 120 or 30 high. At 120, the third button lies below the
    // visible part and fits once scrolled to. At 30, no button fits whole, and the offset must
    // stay 0.
    const Case cases[] = {{200, TRUE}, {50, FALSE}};
    for (const Case& c : cases) {
        // A new sheet for each case keeps the scroll offset of the first from carrying over into
        // the second.
        CreateSheet(FALSE);
        CLxPropSheetPane* navigation = NavigationPage();
        ASSERT_NE(nullptr, navigation);
        CRect bar;
        sheet->navigationOutlook->GetWindowRect(&bar);
        const int buttonHeight = navigation->GetButton(0)->m_rect.Height();
        sheet->navigationOutlook->SetWindowPos(nullptr, 0, 0, bar.Width(), buttonHeight * c.heightPercent / 100,
                                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpAppMessages();
        // Shows that the resize alone did not scroll the bar, so an offset found later comes from
        // the change of page.
        ASSERT_EQ(0, navigation->GetScrollOffset());
        sheet->SetActivePage(2);
        PumpAppMessages(20);
        EXPECT_EQ(c.scrolls, navigation->GetScrollOffset() > 0) << "bar of " << c.heightPercent << "% of a button";
    }
}

} // namespace
