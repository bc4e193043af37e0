// The windows navigator of a library MDI frame with three documents and one docking pane: opened with Ctrl+Tab
// and closed by releasing Ctrl, moved with Tab and the arrows, the chosen window activated, and its picture.
#include "SheetsTestSupport.h"
#include "tests/InputWait.h"
#include "tests/TestSurface.h"

#include "uilib/docking/DockingControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/sheets/WindowsNavigator.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager2007.h"

#include <memory>

namespace {

constexpr UINT kNavigatorFrameMenu = 7301;
const wchar_t* const kDocuments[] = {L"alpha", L"bravo", L"charlie"};

// Builds one keyboard event for SendInput. Clearing the structure first leaves the scan code, time
// and extra information at zero, so the system supplies the time stamp itself.
INPUT NavigatorKey(WORD key, BOOL up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Builds a fresh frame, pane and set of documents for each test. The tests open the navigator
// through the frame and look it up again with Navigator(), since closing it ends the life of the
// popup they were reading.
class WindowsNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Held as a plain pointer because an MFC frame deletes itself once its window is
        // destroyed; TearDown destroys the window and does not delete the object.
        frame = new CLxMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(kNavigatorFrameMenu, WS_OVERLAPPEDWINDOW));
        AfxGetApp()->m_pMainWnd = frame;
        // Kept apart from the object so that TearDown can ask whether the window still exists
        // without reading through a frame that may already be gone.
        frameHandle = frame->GetSafeHwnd();
        frame->SetWindowPos(nullptr, 40, 40, 700, 480, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
        frame->GetFrameImpl().navigatorEnabled = TRUE;
        pane = std::make_unique<CLxDockingControlBar>();
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Output", frame, CRect(0, 0, 160, 150), TRUE, 0x3101));
        pane->SetEnabledAlignment(0xF000);
        frame->DockControlBar(pane.get());
        // The tests rely on this order: children[0] is alpha, children[1] bravo and children[2]
        // charlie. The document created last is the active one, so they start with charlie active.
        for (const wchar_t* title : kDocuments) {
            auto* child = new CLxMDIChildWnd;
            ASSERT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      CFrameWnd::rectDefault, frame));
            children.push_back(child->GetSafeHwnd());
        }
        frame->RecalcLayout();
        frame->SetForegroundWindow();
        // Lets the messages from creation, layout and activation run before a test reads the
        // active document or opens the navigator.
        PumpSheetMessages(50);
    }
    void TearDown() override
    {
        // SendInput changes the keyboard state of the whole desktop. A test that stops between
        // pressing and releasing Ctrl or Shift would otherwise leave the key held for the tests
        // after it.
        for (const INPUT& key : {NavigatorKey(VK_CONTROL, TRUE), NavigatorKey(VK_SHIFT, TRUE)}) {
            INPUT copy = key;
            ::SendInput(1, &copy, sizeof(INPUT));
        }
        // Cleared before the frame is destroyed: the application must not keep a pointer to a
        // deleted window, and MFC can post a quit message when the window going away is still the
        // main window.
        AfxGetApp()->m_pMainWnd = nullptr;
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        // The pane objects are released after the frame's window, so they outlive the window they
        // are docked to. The second is null in tests that did not create it, and the reset then
        // does nothing.
        pane.reset();
        secondPane.reset();
        PumpSheetMessages(20);
    }
    // A handle rather than an object, so it compares directly with the entries of children; null
    // when no document is active.
    HWND Active() const { return frame->MDIGetActive() != nullptr ? frame->MDIGetActive()->GetSafeHwnd() : nullptr; }
    // Goes from the popup's handle to the dialog it hosts. FromHandlePermanent gives back only an
    // object already attached to the handle, never a temporary wrapper, and a null or an object of
    // another class ends as null. The result must be fetched again after the navigator closes and
    // reopens.
    CLxWindowsNavigator* Navigator() const
    {
        HWND popup = frame->GetFrameImpl().navigatorWnd;
        auto* window = popup != nullptr ? DYNAMIC_DOWNCAST(CLxPopupWindow, CWnd::FromHandlePermanent(popup)) : nullptr;
        return window != nullptr ? DYNAMIC_DOWNCAST(CLxWindowsNavigator, window->GetDialog()) : nullptr;
    }
    // A key as the frame hands it on while the navigator is open.
    void Key(UINT key)
    {
        // Sent, not posted, so the key has been handled when this returns and the selection can be
        // read at once. The first FALSE limits it to the popup's direct children; the second
        // includes windows that have no permanent MFC object.
        CWnd::SendMessageToDescendants(frame->GetFrameImpl().navigatorWnd, WM_KEYDOWN, key, 0, FALSE, FALSE);
    }
    // Without a navigator or a selection the answer is a placeholder, so a comparison fails with a
    // readable title instead of reading through null.
    CString SelectedTitle() const
    {
        CLxWindowsNavigator* navigator = Navigator();
        return navigator != nullptr && navigator->GetSelection() != nullptr ? navigator->GetSelection()->title
                                                                            : CString(L"(none)");
    }
    // Feeds keys through the system's input, unlike Key(), so the frame's own handling of Ctrl+Tab
    // is exercised. It stops at the first key the system does not accept and leaves the rest
    // unsent.
    BOOL Send(std::initializer_list<INPUT> keys)
    {
        for (INPUT input : keys) {
            if (::SendInput(1, &input, sizeof(INPUT)) != 1)
                return FALSE;
            // Messages run after each key, so it is handled before the next one changes the
            // keyboard state.
            PumpSheetMessages(20);
        }
        return TRUE;
    }

    CLxMDIFrameWnd* frame = nullptr;
    HWND frameHandle = nullptr;
    std::unique_ptr<CLxDockingControlBar> pane;
    // Belongs to the fixture rather than to the one test that fills it, so that it is still there
    // while TearDown destroys the frame.
    std::unique_ptr<CLxDockingControlBar> secondPane;
    std::vector<HWND> children;
};

} // namespace

TEST_F(WindowsNavigatorTest, ListsThePaneAndTheDocumentsAndPicksTheNextDocument)
{
    // The expected order below depends on charlie being active, so the test stops here if it is
    // not.
    ASSERT_EQ(children.back(), Active());
    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    CLxWindowsNavigator* navigator = Navigator();
    ASSERT_NE(nullptr, navigator);
    ASSERT_EQ(1, navigator->panes.GetSize());
    EXPECT_EQ(CString(L"Output"), static_cast<CLxWindowsNavigatorObject*>(navigator->panes[0])->title);
    ASSERT_EQ(3, navigator->files.GetSize());
    // The files in z-order, the active one first; the first choice is the one after it.
    const wchar_t* const order[] = {L"charlie", L"bravo", L"alpha"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CString(order[i]), static_cast<CLxWindowsNavigatorObject*>(navigator->files[i])->title);
    EXPECT_EQ(CString(L"bravo"), SelectedTitle());
    CString caption;
    // The popup's caption has to name the selection too, not just the entry in the list.
    CWnd::FromHandle(frame->GetFrameImpl().navigatorWnd)->GetWindowText(caption);
    EXPECT_EQ(CString(L"bravo"), caption);

    // Entries lie inside their areas and apart; the lists inside the navigator.
    CRect client;
    navigator->GetClientRect(client);
    for (CPtrArray* list : {&navigator->panes, &navigator->files}) {
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            const CRect item = static_cast<CLxWindowsNavigatorObject*>((*list)[i])->itemRect;
            ASSERT_FALSE(item.IsRectEmpty());
            CRect inside;
            // The intersection equals the item only when the whole item lies in the client area,
            // so this one comparison covers all four edges.
            EXPECT_TRUE(inside.IntersectRect(item, client) && inside == item);
        }
    }
    const CRect paneItem = static_cast<CLxWindowsNavigatorObject*>(navigator->panes[0])->itemRect;
    for (INT_PTR i = 0; i < 3; ++i) {
        CRect both;
        // IntersectRect answers FALSE when the rectangles share no area, so the pane's entry must
        // not overlap a file's entry.
        EXPECT_FALSE(
            both.IntersectRect(paneItem, static_cast<CLxWindowsNavigatorObject*>(navigator->files[i])->itemRect));
    }
    // Escape closes without activating the selected bravo, which is why charlie is expected to be
    // active still.
    Key(VK_ESCAPE);
    PumpSheetMessages(20);
    EXPECT_EQ(nullptr, frame->GetFrameImpl().navigatorWnd);
    EXPECT_EQ(children.back(), Active());
}

// A pane is chosen first when the focus is in a window inside it; the focus on the pane's own window is not inside
// it, and the navigator opens on the next document as it does from a document.
TEST_F(WindowsNavigatorTest, OpensOnThePaneWhoseWindowInsideHasTheFocus)
{
    // A child window in the pane makes the difference between focus inside the pane and focus on
    // the pane's own window.
    CEdit inside;
    ASSERT_TRUE(inside.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), pane.get(), 0x3102));
    // The cases move the focus themselves and read it back, so the frame has to have the input
    // first.
    ASSERT_TRUE(WaitForInputFocus(frameHandle));
    struct Case {
        const char* name;
        HWND focus;
        const wchar_t* selected;
        BOOL paneHadFocus;
    };
    const Case cases[] = {
        {"inside the pane", inside.GetSafeHwnd(), L"Output", TRUE},
        {"the pane itself", pane->GetSafeHwnd(), L"bravo", FALSE},
        {"a document", children.back(), L"bravo", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetFocus(c.focus);
        // A focus that did not arrive would make the case test something else, so the test ends
        // here instead of judging the selection.
        ASSERT_EQ(c.focus, ::GetFocus());
        ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
        CLxWindowsNavigator* navigator = Navigator();
        ASSERT_NE(nullptr, navigator);
        // The title is streamed as narrow text so that a failure message shows it readably.
        EXPECT_EQ(CString(c.selected), SelectedTitle()) << CStringA(SelectedTitle()).GetString();
        EXPECT_EQ(c.paneHadFocus, navigator->paneHadFocus);
        Key(VK_ESCAPE);
        // The next case opens a navigator of its own, so this one has to be gone first; the wait
        // returns as soon as the handle is cleared.
        EXPECT_TRUE(WaitForState([&] { return frame->GetFrameImpl().navigatorWnd == nullptr; }, kStateWaitMs));
    }
    // The edit is a local object, so its window is destroyed before the object ends and before
    // TearDown releases the parent pane.
    inside.DestroyWindow();
}

// Reads the popup twice: its settings right after opening, then its state once the animation has
// had time to step.
TEST_F(WindowsNavigatorTest, AlertOfAnimationKind7_ShowsTheNavigatorAfterItsFirstStep)
{
    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    auto* popup = DYNAMIC_DOWNCAST(CLxPopupWindow, CWnd::FromHandlePermanent(frame->GetFrameImpl().navigatorWnd));
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(7, popup->animationType);
    EXPECT_EQ(0, popup->autoCloseTime);
    // A full caption in the large font without a Close button, rounded corners and a shadow.
    EXPECT_FALSE(popup->smallCaption);
    EXPECT_TRUE(popup->largeCaptionFont);
    EXPECT_FALSE(popup->showClose);
    EXPECT_EQ(7, popup->cornerRadius);
    EXPECT_TRUE(popup->shadow);
    CRgn region;
    // GetWindowRgn copies into a region that already exists, so an empty one is created first. It
    // returns ERROR when the window has no region, which would mean square corners.
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(popup->GetSafeHwnd(), static_cast<HRGN>(region.GetSafeHandle())));
    EXPECT_FALSE(region.PtInRegion(0, 0)) << "the corner is cut off";
    // The middle of the top edge belongs to the window while the point (0, 0) does not, so the
    // corner is cut and the edge is whole.
    EXPECT_TRUE(region.PtInRegion(popup->finalSize.cx / 2, 0));
    // The shadow window is expected only where the layered window function was found on the
    // system.
    if (g_globalUiData.boundEntryPoints.setLayeredWindowAttributes != nullptr) {
        EXPECT_NE(nullptr, popup->shadowWnd);
    }
    // The wait is taken from the popup's own speed, so it grows with the animation instead of
    // being a fixed time.
    PumpSheetMessages(popup->animationSpeed * 4);
    // Checked before popup is read again, because the pointer would be stale if the popup had
    // closed in the meantime.
    ASSERT_TRUE(::IsWindow(frame->GetFrameImpl().navigatorWnd));
    // The step completed the alert at its full size with the navigator shown; it stays open.
    EXPECT_TRUE(popup->animationDone);
    EXPECT_EQ(popup->finalSize, popup->animatedSize);
    ASSERT_NE(nullptr, Navigator());
    EXPECT_TRUE(Navigator()->IsWindowVisible());
    Key(VK_ESCAPE);
    PumpSheetMessages(20);
    EXPECT_EQ(nullptr, frame->GetFrameImpl().navigatorWnd);
}

TEST_F(WindowsNavigatorTest, TabAndArrowsMoveTheSelectionAndEnterActivatesIt)
{
    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    ASSERT_NE(nullptr, Navigator());
    struct Step {
        UINT key;
        const wchar_t* selected;
    };
    // The steps form one chain, each starting where the one before ended, so a step put in or
    // taken out changes what the later ones expect. The files are listed charlie, bravo, alpha and
    // the navigator opens on bravo: the first Tab reaches alpha at the end and the second wraps to
    // charlie.
    const Step steps[] = {
        {VK_TAB, L"alpha"},    // forward within the files
        {VK_TAB, L"charlie"},  // wrapping round
        {VK_DOWN, L"bravo"},   // down the list
        {VK_DOWN, L"alpha"},   //
        {VK_DOWN, L"Output"},  // past the last file into the tool windows
        {VK_TAB, L"Output"},   // one pane: Tab stays
        {VK_UP, L"alpha"},     // up out of the tool windows to the last file
        {VK_HOME, L"charlie"}, //
        {VK_END, L"alpha"},    //
        {VK_UP, L"bravo"},     //
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.selected);
        Key(step.key);
        EXPECT_EQ(CString(step.selected), SelectedTitle());
    }
    // The last step left the selection on bravo, so Enter has to close the navigator and activate
    // children[1].
    Key(VK_RETURN);
    PumpSheetMessages(20);
    EXPECT_EQ(nullptr, frame->GetFrameImpl().navigatorWnd);
    EXPECT_EQ(children[1], Active());
}

TEST_F(WindowsNavigatorTest, CtrlTabOpensItAndReleasingCtrlActivatesTheChoice)
{
    // This test uses real key input, which goes to the window that has the keyboard focus, so the
    // frame must have it before the first key.
    ASSERT_TRUE(WaitForInputFocus(frameHandle));
    ::SetFocus(children.back());
    // Tab is pressed and released but Ctrl stays down, and that keeps the navigator open for the
    // checks that follow.
    ASSERT_TRUE(Send({NavigatorKey(VK_CONTROL, FALSE), NavigatorKey(VK_TAB, FALSE), NavigatorKey(VK_TAB, TRUE)}));
    ASSERT_NE(nullptr, Navigator());
    EXPECT_EQ(CString(L"bravo"), SelectedTitle());
    // A second Tab with Ctrl still held moves on; Ctrl+Shift+Tab moves back.
    ASSERT_TRUE(Send({NavigatorKey(VK_TAB, FALSE), NavigatorKey(VK_TAB, TRUE)}));
    EXPECT_EQ(CString(L"alpha"), SelectedTitle());
    // Shift is let go again within this call, so Ctrl is the one key still held and its release
    // below is what ends the choice.
    ASSERT_TRUE(Send({NavigatorKey(VK_SHIFT, FALSE), NavigatorKey(VK_TAB, FALSE), NavigatorKey(VK_TAB, TRUE),
                      NavigatorKey(VK_SHIFT, TRUE)}));
    EXPECT_EQ(CString(L"bravo"), SelectedTitle());
    ASSERT_TRUE(Send({NavigatorKey(VK_CONTROL, TRUE)}));
    // Closing may take several rounds of messages, so the test waits for the handle to clear
    // before it reads the active document.
    EXPECT_TRUE(WaitForState([&] { return frame->GetFrameImpl().navigatorWnd == nullptr; }, kStateWaitMs));
    EXPECT_EQ(children[1], Active());
}

TEST_F(WindowsNavigatorTest, PictureHighlightsTheSelection)
{
    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    CLxWindowsNavigator* navigator = Navigator();
    ASSERT_NE(nullptr, navigator);
    // The popup as it paints itself: its caption strip, then the navigator (the labels, static controls, do not
    // print themselves here).
    auto* popup = DYNAMIC_DOWNCAST(CLxPopupWindow, CWnd::FromHandle(frame->GetFrameImpl().navigatorWnd));
    ASSERT_NE(nullptr, popup);
    CRect window;
    popup->GetWindowRect(window);
    // The unusual background colour makes places that nothing painted easy to tell in the saved
    // picture.
    TestSurface surface(window.Width(), window.Height(), RGB(1, 2, 3));
    popup->OnDraw(&surface.Dc());
    // Mapping to a null window gives screen coordinates, and subtracting the popup's corner turns
    // them into a place in the picture. With the popup at (100, 80) and the navigator's client
    // area at (103, 110), origin becomes (3, 30).
    CPoint origin(0, 0);
    ::MapWindowPoints(navigator->GetSafeHwnd(), nullptr, &origin, 1);
    origin -= window.TopLeft();
    PrintClientTree(surface.Dc().GetSafeHdc(), navigator->GetSafeHwnd(), origin);
    EXPECT_TRUE(surface.SavePng("windows_navigator"));
    // Takes the rectangle by value, so the entry's own itemRect stays in client coordinates.
    auto inPicture = [&](CRect rect) {
        rect.OffsetRect(origin);
        return rect;
    };
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    auto* selected = navigator->GetSelection();
    ASSERT_NE(nullptr, selected);
    const CRect item = inPicture(selected->itemRect);
    // Samples the fill near the right end of the row: for an item of (10, 20, 110, 40) the pixel
    // is (107, 21).
    EXPECT_EQ(highlight, surface.Color(item.right - 3, item.top + 1));
    for (INT_PTR i = 0; i < navigator->files.GetSize(); ++i) {
        auto* entry = static_cast<CLxWindowsNavigatorObject*>(navigator->files[i]);
        if (entry != selected) {
            const CRect other = inPicture(entry->itemRect);
            // The same spot in the other rows must differ, or a highlight painted over the whole
            // list would pass.
            EXPECT_NE(highlight, surface.Color(other.right - 3, other.top + 1));
        }
    }
    // The title of the selection is drawn: its row holds pixels of the highlighted text colour.
    EXPECT_GT(surface.CountColor(item, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
}

TEST_F(WindowsNavigatorTest, AClickOnAnEntryActivatesItAndAClickOutsideOnlyCloses)
{
    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    CLxWindowsNavigator* navigator = Navigator();
    ASSERT_NE(nullptr, navigator);
    // The files are in z-order with charlie first, so alpha, the document created first, is at
    // index 2.
    auto* alpha = static_cast<CLxWindowsNavigatorObject*>(navigator->files[2]);
    ASSERT_EQ(CString(L"alpha"), alpha->title);
    // Both itemRect and the position in a mouse message are in the navigator's client coordinates,
    // so the point needs no conversion.
    const CPoint point = alpha->itemRect.CenterPoint();
    const HWND handle = navigator->GetSafeHwnd();
    // The navigator holds the capture: the clicks come to it and go through its pre-translation.
    ::PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    PumpSheetMessages(20);
    // The press only moves the selection; the release that follows closes the navigator and
    // activates the document.
    EXPECT_EQ(CString(L"alpha"), SelectedTitle());
    ::PostMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    PumpSheetMessages(20);
    EXPECT_EQ(nullptr, frame->GetFrameImpl().navigatorWnd);
    EXPECT_EQ(children[0], Active());

    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    // The first navigator closed with the click, so the pointer is fetched again for the second
    // one.
    navigator = Navigator();
    ASSERT_NE(nullptr, navigator);
    CRect host;
    ::GetWindowRect(frame->GetFrameImpl().navigatorWnd, &host);
    // Lies 20 pixels beyond the popup's lower right corner on the screen. It is then converted to
    // client coordinates, because that is what the posted message carries.
    CPoint outside(host.right + 20, host.bottom + 20);
    navigator->ScreenToClient(&outside);
    ::PostMessageW(navigator->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(outside.x, outside.y));
    PumpSheetMessages(20);
    EXPECT_EQ(nullptr, frame->GetFrameImpl().navigatorWnd);
    // Alpha was activated by the first half of the test and has to stay active, since a click
    // outside chooses nothing.
    EXPECT_EQ(children[0], Active());
}

TEST_F(WindowsNavigatorTest, ManyDocumentsWidenTheFileListByColumns)
{
    // Twelve documents on top of the fixture's three make the fifteen files expected below. Their
    // handles are not added to children, as no check here needs them.
    for (int i = 0; i < 12; ++i) {
        auto* child = new CLxMDIChildWnd;
        CString title;
        title.Format(L"extra %d", i);
        ASSERT_TRUE(
            child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
    }
    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    CLxWindowsNavigator* navigator = Navigator();
    ASSERT_NE(nullptr, navigator);
    ASSERT_EQ(15, navigator->files.GetSize());
    EXPECT_GT(navigator->fileColumns, 1);
    EXPECT_LE(navigator->fileColumns, CLxWindowsNavigator::kMaxFileColumns);
    CRect toolArea;
    navigator->toolWindowsArea.GetWindowRect(toolArea);
    // One column is part of the navigator's normal width and each further one adds the width of
    // the tool window area: three columns add two such widths.
    EXPECT_EQ(toolArea.Width() * (navigator->fileColumns - 1), navigator->extraSize.cx);
    CRect fileArea;
    navigator->filesArea.GetWindowRect(fileArea);
    // GetWindowRect answers in screen coordinates while itemRect is in client coordinates, so the
    // area is converted before the two are compared.
    navigator->ScreenToClient(fileArea);
    // Every document shows, inside the file area, no two on the same place.
    for (INT_PTR i = 0; i < navigator->files.GetSize(); ++i) {
        const CRect item = static_cast<CLxWindowsNavigatorObject*>(navigator->files[i])->itemRect;
        ASSERT_FALSE(item.IsRectEmpty()) << i;
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(item, fileArea) && inside == item) << i;
        // Comparing with the earlier entries only still covers every pair once, 105 pairs for
        // fifteen files.
        for (INT_PTR j = 0; j < i; ++j) {
            CRect both;
            EXPECT_FALSE(
                both.IntersectRect(item, static_cast<CLxWindowsNavigatorObject*>(navigator->files[j])->itemRect))
                << i << " " << j;
        }
    }
    // Right moves one column over at the same height.
    const CRect before = navigator->GetSelection()->itemRect;
    Key(VK_RIGHT);
    const CRect after = navigator->GetSelection()->itemRect;
    EXPECT_EQ(before.top, after.top);
    // A column is as wide as the tool window area, so the entry in the next column starts exactly
    // that much further right.
    EXPECT_EQ(before.left + toolArea.Width(), after.left);
    Key(VK_ESCAPE);
}

TEST_F(WindowsNavigatorTest, PanesGroupedAsTabsAreListedEach)
{
    secondPane = std::make_unique<CLxDockingControlBar>();
    // The id must differ from that of the Output pane, which the fixture docked to the same frame.
    ASSERT_TRUE(secondPane->CreatePaneAtRect(L"Watch", frame, CRect(0, 0, 160, 150), TRUE, 0x3102));
    secondPane->SetEnabledAlignment(0xF000);
    frame->DockControlBar(secondPane.get());
    // The second pane is docked by itself first and then joined to the first, which puts both into
    // one tab group.
    ASSERT_EQ(secondPane.get(), secondPane->AttachToTabbedPane(pane.get(), DockMethodMouse, TRUE, nullptr));
    frame->RecalcLayout();
    PumpSheetMessages(20);
    ASSERT_TRUE(frame->GetFrameImpl().ShowWindowsNavigator(FALSE));
    CLxWindowsNavigator* navigator = Navigator();
    ASSERT_NE(nullptr, navigator);
    std::vector<CString> titles;
    // Titles are collected in list order, so the comparison also checks that Output comes before
    // Watch and that the group itself adds no entry.
    for (INT_PTR i = 0; i < navigator->panes.GetSize(); ++i)
        titles.push_back(static_cast<CLxWindowsNavigatorObject*>(navigator->panes[i])->title);
    EXPECT_EQ((std::vector<CString>{L"Output", L"Watch"}), titles);
    Key(VK_ESCAPE);
    PumpSheetMessages(20);
}

TEST(WindowsNavigatorEntry, ScrollMarksDrawTheLargeUpAndDownTriangles)
{
    const CRect rect(0, 0, 120, 24);
    struct Case {
        int mark;
        MenuGlyphId glyph;
    };
    for (const Case& c : {Case{-1, GlyphTriangleUpLarge}, Case{1, GlyphTriangleDownLarge}}) {
        SCOPED_TRACE(c.mark);
        // The entry is drawn without a navigator, so the test depends on its itemRect and
        // scrollMark alone: -1 stands for the up triangle and 1 for the down triangle.
        CLxWindowsNavigatorObject entry(FALSE, L"more", nullptr, FALSE, nullptr, L"");
        entry.itemRect = rect;
        entry.scrollMark = c.mark;
        TestSurface drawn(rect.Width(), rect.Height());
        // The text colour matches the black given to GetVariantForBackground for the expected
        // picture, so both sides ask for the same glyph variant.
        drawn.Dc().SetTextColor(RGB(0, 0, 0));
        entry.Draw(&drawn.Dc(), FALSE, nullptr);
        TestSurface expected(rect.Width(), rect.Height());
        MenuGlyphImages::DrawCentered(&expected.Dc(), c.glyph, rect,
                                      MenuGlyphImages::GetVariantForBackground(RGB(0, 0, 0), FALSE));
        // Guards the comparison below: if the glyph drew nothing, two empty pictures would count
        // as equal.
        EXPECT_GT(expected.CountOtherThan(rect, RGB(255, 255, 255)), 0);
        EXPECT_EQ(0, drawn.CountDifferences(expected));
    }
}

namespace {

// The 2007 look with a highlight that fills its whole rectangle.
class SolidHighlight2007 : public CLxVisualManager2007 {
    // SetDefaultManager is given a runtime class, so the manager must be creatable from one.
    DECLARE_DYNCREATE(SolidHighlight2007)
public:
    static constexpr COLORREF kHighlight = RGB(200, 0, 0);
    // A plain fill reaches the corners by itself, so a corner in another colour can only come from
    // the entry's own rounding.
    void DrawHighlightedMenuItem(CDC* pDC, CLxToolbarMenuButton*, CRect rect, CRect&, int, int) override
    {
        pDC->FillSolidRect(rect, kHighlight);
    }
};
IMPLEMENT_DYNCREATE(SolidHighlight2007, CLxVisualManager2007)

} // namespace

TEST(WindowsNavigatorEntry, TheAquaStyleOf2007RoundsTheHighlightsCorners)
{
    const CRect rect(0, 0, 120, 24);
    const COLORREF paper = RGB(1, 2, 3);
    struct Case {
        int style;
        BOOL rounded;
    };
    for (const Case& c : {Case{CLxVisualManager2007::StyleAqua, TRUE}, Case{CLxVisualManager2007::StyleBlue, FALSE}}) {
        SCOPED_TRACE(c.style);
        CLxVisualManager2007::SetStyle(c.style);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(SolidHighlight2007));
        // The style is read back after the manager has been replaced, to be sure that the drawing
        // below uses the one under test.
        ASSERT_EQ(c.style, CLxVisualManager2007::GetStyle());
        TestSurface drawn(rect.Width(), rect.Height(), paper);
        CLxWindowsNavigatorObject entry(FALSE, L"", nullptr, FALSE, nullptr, L"");
        entry.itemRect = rect;
        entry.Draw(&drawn.Dc(), TRUE, nullptr);
        // The manager and the style are shared by the whole program, so both are put back before
        // the pixels are judged.
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
        // A rounded corner shows the paper under the highlight, a square one the highlight itself.
        const COLORREF corner = c.rounded ? paper : SolidHighlight2007::kHighlight;
        // CRect leaves out its right and bottom edges, so the last pixel of the entry is (119,
        // 23).
        for (const CPoint p : {rect.TopLeft(), CPoint(rect.right - 1, rect.bottom - 1)})
            EXPECT_EQ(corner, drawn.Color(p.x, p.y));
        // The middles of the top and left edges stay highlighted in both styles, so only the
        // corners may be cut.
        EXPECT_EQ(SolidHighlight2007::kHighlight, drawn.Color(rect.CenterPoint().x, 0));
        EXPECT_EQ(SolidHighlight2007::kHighlight, drawn.Color(0, rect.CenterPoint().y));
    }
}
