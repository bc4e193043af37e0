// The application button and the application menu on a real frame, driven by real input: the button's place and
// look, the menu's columns, commands, recent files with pins, closing, key tips (the button's and the open menu's),
// the caption buttons and the command search box.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonRecentFiles.h"
#include "uilib/visual/VisualManager2007.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The index is ignored, so an image strip built with this callback is one flat colour. Tests can
// then find the button's image by counting pixels of exactly this colour.
COLORREF MainImageColor(int)
{
    return RGB(200, 40, 40);
}

// An application object with a registry key of its own and a recent-file list, removed when the test ends.
class ApplicationMenuApp : public CWinApp {
public:
    ApplicationMenuApp() : CWinApp(L"Tovrane")
    {
        // The process id in the key name keeps test processes that run at the same time from
        // sharing settings or deleting each other's key. Process 1234, for example, uses
        // LxRibbonApplicationTest-1234.
        m_key.Format(L"LxRibbonApplicationTest-%lu", ::GetCurrentProcessId());
        // MFC needs the application name to be set before this call, which is why the constructor
        // passes one to the base class. Profile data then goes under
        // HKEY_CURRENT_USER\Software\<key>, the branch the destructor deletes.
        SetRegistryKey(m_key);
        // The list holds up to 12 files and starts numbering at 0. CWinApp deletes it in its own
        // destructor, so this class must not.
        m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 12);
    }
    // Deletes the key with its whole subtree. The body runs before m_key is destroyed, so the path
    // can still be built from it.
    ~ApplicationMenuApp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + m_key); }

private:
    // Kept because the destructor has to rebuild the same path that the constructor registered.
    CString m_key;
};

// Closes any popup menu still open after a while, so a test that fails to close one never hangs.
void CALLBACK ClosePopupsWatchdog(HWND, UINT, UINT_PTR, DWORD)
{
    // The close is posted, not sent, so it is handled by whichever message loop is running at that
    // moment, including the nested loop a test may be stuck in. One call closes one menu, the
    // active one.
    if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
        menu->PostMessage(WM_CLOSE);
}

// Copies the text into a std::wstring so that tests compare and print it by value. Mnemonic marks
// stay in: "&Export" comes back with its ampersand. The element must not be null.
std::wstring TextOf(CLxBaseRibbonElement* element)
{
    return static_cast<LPCWSTR>(element->GetText());
}

// Puts an application button with a filled menu on the base fixture's bar. The menu has three
// commands at indexes 0 to 2, a recent-files list, and Options and Exit in the bottom row; tests
// rely on those indexes when they insert a fourth command at 3.
class RibbonApplicationTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the code below would go on to use a bar that may not exist.
        if (HasFatalFailure())
            return;
        // CRecentFileList::Add puts the newest file in front, so adding Gamma, Beta, Alpha gives
        // the order Alpha, Beta, Gamma.
        for (LPCWSTR file : {L"C:\\Mail\\Gamma.mbox", L"C:\\Mail\\Beta.mbox", L"C:\\Mail\\Alpha.mbox"})
            app.m_pRecentFileList->Add(file);
        // The button and the menu elements are handed to the bar and the panel as raw pointers,
        // and this fixture does not delete them. The member is kept so that tests can reach the
        // button and its popup.
        button = new CLxRibbonMainButton;
        FillStrip(button->images, 24, 1, MainImageColor);
        // This letter is what the tests type after F10; the bar's top-level tips are then F for
        // the button and H and W for the tabs.
        button->SetKeys(L"F");
        Bar().SetApplicationButton(button);
        panel = Bar().AddMainCategory(L"File");
        // Four large images, though the menu here uses indexes 0 to 2. Index 3 is for the Export
        // command that the sub-menu tests insert.
        FillStrip(Bar().GetMainCategory()->GetLargeImages(), 32, 4, LargeImageColor);
        // The last argument is the index in the large images and -1 stands for no small image. The
        // letters marked in these three texts, O, S and A, become the commands' key tips, so
        // changing a text changes what the key tip tests must type.
        panel->Add(new CLxRibbonButton(kFindCmd, L"&Open", -1, 0));
        panel->Add(new CLxRibbonButton(kReplaceCmd, L"&Save", -1, 1));
        panel->Add(new CLxRibbonButton(kSelectCmd, L"Save &As Another Name", -1, 2));
        panel->AddRecentFilesList(L"Recent Documents");
        // The order matters: the element added last ends up rightmost, so Exit stands to the right
        // of Options. Neither text marks a letter, and neither gets a key tip in the open menu.
        panel->AddToBottom(new CLxRibbonButton(kGridCmd, L"Options"));
        panel->AddToBottom(new CLxRibbonButton(kRulerCmd, L"Exit"));
        // Applied last, when the button and its category are already on the bar, because the tests
        // read button->rect straight after SetUp.
        SetBarWidth(900);
    }

    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its menu open, so it is closed here
        // before the base class takes the window down. The button is null when the base SetUp
        // failed.
        if (button != nullptr && button->popupMenu != nullptr)
            button->ClosePopupMenu();
        PumpRibbon(20);
        // A menu closed by the watchdog would let a later "menu is closed" check pass for the
        // wrong reason, so a watchdog that fired counts as a failure.
        EXPECT_FALSE(watchdog.Fired());
        RibbonBarTest::TearDown();
    }

    // Opens the menu by a real click on the button; its menu bar, or null.
    CLxRibbonPanelMenuBar* OpenMenu()
    {
        // The button's rectangle is in the bar's client coordinates, which is what ClickBar gets
        // here. Its centre lies inside the round button as well as inside the square around it.
        ClickBar(button->rect.CenterPoint());
        PumpRibbon(60);
        // The cast gives null both when the click opened nothing and when the popup is of another
        // class, so callers need just one null check.
        auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
        return menu != nullptr ? &menu->GetPanelMenuBar() : nullptr;
    }

    // Elements and rectangles of the open menu are looked up through this panel, not through the
    // fixture's panel member, which tests use to set the menu up before it opens.
    static CLxRibbonMainPanel* MenuPanel(CLxRibbonPanelMenuBar* bar)
    {
        return DYNAMIC_DOWNCAST(CLxRibbonMainPanel, bar->GetPanel());
    }

    // In the returned list, element 0 is the heading and the files follow from 1, so a file's
    // index equals the number shown before it. The bar must show the application menu, since the
    // panel is used unchecked.
    static CLxRibbonRecentFilesList* MenuList(CLxRibbonPanelMenuBar* bar)
    {
        return DYNAMIC_DOWNCAST(CLxRibbonRecentFilesList, MenuPanel(bar)->GetRecentFilesList());
    }

    // Takes a point in the bar's client coordinates, the same system as the elements' rectangles.
    // After a click that closes the menu, the bar and its elements may be gone, so tests that go
    // on call OpenMenu again and fetch new pointers.
    static void ClickMenuPoint(CLxRibbonPanelMenuBar* bar, CPoint point)
    {
        bar->ClientToScreen(&point);
        ClickScreenPoint(point);
        PumpRibbon(60);
    }

    // Reads the button's link to its popup, which is cleared when the application menu closes. It
    // returns BOOL, so wait conditions that need a bool compare it with FALSE or negate it.
    BOOL MenuOpen() const { return button->popupMenu != nullptr; }

    // Clicks into the search box of the open menu by real input; TRUE when its edit window took the focus.
    static BOOL ClickIntoBox(CLxRibbonSearchBox* box)
    {
        // The guard lets tests pass GetSearchBox() directly: a missing box or a box without its
        // edit window becomes a failed assertion, not a crash.
        if (box == nullptr || box->editWnd == nullptr)
            return FALSE;
        CRect edit;
        box->editWnd->GetWindowRect(edit);
        ClickScreenPoint(edit.CenterPoint());
        PumpRibbon(60);
        // ::GetFocus reports the focus of the calling thread, which is also the thread that owns
        // the edit window, so the handles can be compared directly.
        return ::GetFocus() == box->editWnd->GetSafeHwnd();
    }

    // Declared first and therefore destroyed last: the workspace and the watchdog are gone by the
    // time the destructor deletes the registry key.
    ApplicationMenuApp app;
    // Tests pin files here before opening the menu and read the pins back from here after a click.
    CLxWorkspace workspace;
    // Stays null until SetUp has got past the base class, and TearDown depends on that.
    CLxRibbonMainButton* button = nullptr;
    CLxRibbonMainPanel* panel = nullptr;
    // Declared last, so it is destroyed before the workspace and the application object. The
    // lambda adapts the callback, whose timer arguments are not used.
    NestedLoopWatchdog watchdog{[] { ClosePopupsWatchdog(nullptr, 0, 0, 0); }};
};

} // namespace

TEST_F(RibbonApplicationTest, ButtonSitsAtTheLeftOfTheTabRowAndTheTabsMoveRightOfIt)
{
    const CRect place = button->rect;
    ASSERT_FALSE(place.IsRectEmpty());
    EXPECT_LE(place.left, 4);
    EXPECT_GE(place.top, 0);
    EXPECT_LE(place.bottom, Bar().GetTabRowHeight());
    // Round in the base look: as wide as high, big enough for its 24-pixel image.
    EXPECT_EQ(place.Width(), place.Height());
    EXPECT_GE(place.Width(), 24);
    // The two categories come from the base fixture. Comparing both catches a button that pushes
    // the first tab aside but still covers a later one.
    for (CLxRibbonCategory* category : {home, view}) {
        const CRect tab = category->GetTab().rect;
        EXPECT_GT(tab.left, place.right) << TextOf(&category->GetTab());
        CRect common;
        EXPECT_FALSE(common.IntersectRect(tab, place));
    }
    // The hit test has to agree with the rectangle, because the other tests open the menu by
    // clicking this same point.
    EXPECT_EQ(button, Bar().HitTest(place.CenterPoint()));
}

TEST_F(RibbonApplicationTest, ButtonDrawsARoundFrameAroundItsImageInTheBaseLook)
{
    // Paints at once, so the copy below shows the current state and not a frame from before the
    // button was added.
    Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpRibbon(30);
    CRect client;
    Bar().GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    surface.CopyFromWindow(Bar().GetSafeHwnd());
    const CRect place = button->rect;
    // Sampled near the right end of the tab row, 6 pixels from the edge and 2 from the top, far
    // from the button and the tabs.
    const COLORREF background = surface.Color(client.right - 6, 2);
    EXPECT_EQ(MainImageColor(0), surface.Color(place.CenterPoint().x, place.CenterPoint().y));
    // The corners stay background (a square would fill them); the circle's left and top edges are drawn.
    for (CPoint corner : {place.TopLeft(), CPoint(place.right - 3, place.top), CPoint(place.left, place.bottom - 3),
                          CPoint(place.right - 3, place.bottom - 3)}) {
        // The blocks are small enough to miss the circle. With a diameter of 24 the centre is 12
        // pixels in from both sides, so the block's inner corner at (3,3) is about 12.7 pixels
        // away, beyond the radius of 12.
        EXPECT_EQ(0, surface.CountOtherThan(CRect(corner, CSize(3, 3)), background)) << corner.x << "," << corner.y;
    }
    const CPoint mid = place.CenterPoint();
    // A strip 2 pixels wide and 4 high at the middle of the left side, where the circle comes
    // closest to the edge. The next check does the same at the top.
    EXPECT_GT(surface.CountOtherThan(CRect(place.left + 1, mid.y - 2, place.left + 3, mid.y + 2), background), 0);
    EXPECT_GT(surface.CountOtherThan(CRect(mid.x - 2, place.top + 1, mid.x + 2, place.top + 3), background), 0);
}

namespace {

// Records whether the label was drawn on glass.
class LabelLook : public CLxVisualManager {
    DECLARE_DYNCREATE(LabelLook)
public:
    // Draws nothing. It stores the rectangle and the glass state that holds during the call, which
    // the caller could not see afterwards.
    void DrawRibbonMainButtonLabel(CDC*, CLxBaseRibbonElement*, CRect rect, CString) override
    {
        labels.push_back({rect, CLxDrawOnGlass::IsDrawingOnGlass()});
    }
    // Static because the manager is created from its runtime class and the test holds no pointer
    // to the instance. It outlives one drawing, so tests clear it before each case.
    static std::vector<std::pair<CRect, BOOL>> labels;
};

// Run-time creation is needed because SetDefaultManager is given the class, not an object.
IMPLEMENT_DYNCREATE(LabelLook, CLxVisualManager)
std::vector<std::pair<CRect, BOOL>> LabelLook::labels;

// Differs from the image's red, the white and grey of the arrow and the label, so pixel counts of
// those colours cannot pick up the background.
const COLORREF kTabBackground = RGB(30, 60, 120);

} // namespace

TEST_F(RibbonApplicationTest, ImageDrawsIntoTheGivenRectangleWithFreshDerivedSets)
{
    const CRect given(100, 20, 140, 60);
    // If the two rectangles were equal, an image drawn into the button's own place would pass as
    // well.
    ASSERT_FALSE(given.EqualRect(button->rect));
    // Flipping all 24 colour bits gives a value that cannot equal the current face colour. The
    // image set then looks out of date, and the last check sees whether drawing brought it up to
    // date.
    button->images.SetRecordedFaceColor(g_globalUiData.btnFaceColor ^ 0xFFFFFF);
    TestSurface surface(200, 80, kTabBackground);
    button->DrawImage(&surface.Dc(), TRUE, given);
    // Centred in the given rectangle, nowhere else.
    const CRect image(108, 28, 132, 52);
    EXPECT_EQ(image.Width() * image.Height(), surface.CountColor(image, MainImageColor(0)));
    // The same count, 24 * 24 = 576, over the whole surface as inside the image's square means
    // that no image pixel fell outside it.
    EXPECT_EQ(image.Width() * image.Height(), surface.CountColor(CRect(0, 0, 200, 80), MainImageColor(0)));
    EXPECT_EQ(g_globalUiData.btnFaceColor, button->images.GetRecordedFaceColor());
}

TEST_F(RibbonApplicationTest, TabStyleImageMovesLeftForAWhiteDropDownArrowBesideIt)
{
    ASSERT_TRUE(MenuGlyphImages::Initialize());
    // The expected size follows the library's scale and is cut to whole pixels: 16 at scale 1, 20
    // at 1.25, 24 at 1.5.
    const int side = static_cast<int>(16 * (g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0));
    FillStrip(button->tabStyleImages, side, 1, MainImageColor);
    // The look depends on the pair: with tabStyleMainButtonSet on, tabStyleMainButton chooses the
    // tab style when TRUE and the standard look when FALSE. Setting both makes the test
    // independent of the look's own choice.
    Bar().tabStyleMainButtonSet = TRUE;
    Bar().tabStyleMainButton = TRUE;
    const CSize glyph = MenuGlyphImages::GetImageSize();
    const CRect given(100, 20, 160, 60);
    const CPoint centre = given.CenterPoint();
    CRect box(CPoint(centre.x - side / 2, centre.y - side / 2), CSize(side, side));
    // Must be worked out before the box is moved, since it starts from the centred box. With a
    // 16-pixel image and, say, a glyph 8 wide, the box is 122 to 138, the arrow 136 to 144 and the
    // moved box 118 to 134, which leaves a gap of 2 pixels.
    const CRect arrow(box.right - glyph.cx / 2 + 2, box.top, box.right - glyph.cx / 2 + 2 + glyph.cx, box.bottom + 1);
    box.OffsetRect(-glyph.cx / 2, 0);
    struct Case {
        BOOL disabled;
        COLORREF arrowColor;
    };
    for (const Case& c : {Case{FALSE, RGB(255, 255, 255)}, Case{TRUE, RGB(128, 128, 128)}}) {
        button->disabled = c.disabled;
        TestSurface surface(220, 80, kTabBackground);
        button->DrawImage(&surface.Dc(), TRUE, given);
        SCOPED_TRACE(c.disabled);
        // Only the enabled image can be counted by its plain colour; for the disabled button the
        // test checks just the arrow, expected in grey.
        if (!c.disabled) {
            // The image fills its box, moved left by half the arrow's width.
            EXPECT_EQ(side * side, surface.CountColor(box, MainImageColor(0)));
        }
        EXPECT_GT(surface.CountColor(arrow, c.arrowColor), 3);
        // The total less the count inside the arrow's rectangle is what was drawn elsewhere, which
        // has to be nothing.
        EXPECT_EQ(0, surface.CountColor(CRect(0, 0, 220, 80), c.arrowColor) - surface.CountColor(arrow, c.arrowColor));
    }
    button->disabled = FALSE;
    Bar().tabStyleMainButtonSet = FALSE;
    Bar().tabStyleMainButton = FALSE;
}

// A tab-style button without any image still shows its drop-down arrow; the standard look then draws nothing.
TEST_F(RibbonApplicationTest, TabStyleButtonWithoutImagesStillDrawsItsDropDownArrow)
{
    ASSERT_TRUE(MenuGlyphImages::Initialize());
    // Takes the standard image away, and the next line confirms that there is no tab-style image
    // either, so whatever is drawn must be the arrow.
    button->images.Clear();
    ASSERT_EQ(0, button->tabStyleImages.GetCount());
    const CRect given(100, 20, 160, 60);
    for (BOOL tabStyle : {TRUE, FALSE}) {
        SCOPED_TRACE(tabStyle);
        Bar().tabStyleMainButtonSet = TRUE;
        // The same button without images is drawn in both looks: the first pass must leave white
        // arrow pixels, the second must leave all 220 * 80 pixels at the background colour.
        Bar().tabStyleMainButton = tabStyle;
        TestSurface surface(220, 80, kTabBackground);
        button->DrawImage(&surface.Dc(), TRUE, given);
        const int white = surface.CountColor(CRect(0, 0, 220, 80), RGB(255, 255, 255));
        if (tabStyle)
            EXPECT_GT(white, 3);
        else
            EXPECT_EQ(220 * 80, surface.CountColor(CRect(0, 0, 220, 80), kTabBackground));
    }
    Bar().tabStyleMainButtonSet = FALSE;
    Bar().tabStyleMainButton = FALSE;
}

TEST_F(RibbonApplicationTest, TabStyleLabelGoesIntoTheGivenRectangleOnGlassOnlyWithBothGlassFlags)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(LabelLook));
    Bar().tabStyleMainButtonSet = TRUE;
    Bar().tabStyleMainButton = TRUE;
    // With a text set, the tab-style button draws a label through the visual manager, which is the
    // call LabelLook records.
    button->tabStyleText = L"File";
    const CRect given(100, 20, 160, 60);
    struct Case {
        BOOL first, second, glass;
    };
    // Glass drawing is expected when both flags are set; each of the other cases leaves one flag
    // out, so a check of a single flag would fail one of them.
    for (const Case& c : {Case{TRUE, TRUE, TRUE}, Case{TRUE, FALSE, FALSE}, Case{FALSE, TRUE, FALSE}}) {
        Bar().glassFlags[0] = c.first;
        Bar().glassFlags[1] = c.second;
        LabelLook::labels.clear();
        TestSurface surface(220, 80);
        {
            // Glass drawing is already on before the button draws. The cases that expect no glass
            // therefore show that DrawImage turns it off for the label, and the check after the
            // call shows that it puts the caller's state back.
            CLxDrawOnGlass glass(TRUE);
            button->DrawImage(&surface.Dc(), TRUE, given);
            EXPECT_TRUE(CLxDrawOnGlass::IsDrawingOnGlass());
        }
        ASSERT_EQ(1u, LabelLook::labels.size());
        // From the given (100,20,160,60) the label loses one pixel at the left and right, and its
        // top and bottom both move one pixel down.
        EXPECT_EQ(CRect(101, 21, 159, 61), LabelLook::labels[0].first);
        EXPECT_EQ(c.glass, LabelLook::labels[0].second) << c.first << c.second;
    }
    Bar().glassFlags[0] = Bar().glassFlags[1] = FALSE;
    button->tabStyleText.Empty();
    Bar().tabStyleMainButtonSet = FALSE;
    Bar().tabStyleMainButton = FALSE;
    // The default manager is global, so without this the tests that follow would draw with the
    // recording look.
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST_F(RibbonApplicationTest, AccessibleNameIsTheButtonTextAsWritten)
{
    struct Case {
        LPCWSTR text, name;
    };
    // An empty text falls back to a fixed name, while a text of its own is passed on unchanged
    // with its mnemonic mark.
    for (const Case& c : {Case{L"", L"Application menu"}, Case{L"&File", L"&File"}}) {
        button->SetText(c.text);
        AccessibilityData data;
        ASSERT_TRUE(button->SetAccData(&Bar(), data));
        EXPECT_EQ(CString(c.name), data.name);
    }
}

namespace {

// Windows painted while the hook is set, in order.
std::vector<HWND> g_painted;

// A WH_CALLWNDPROC hook sees messages that are sent to a window. A WM_PAINT sent by an immediate
// update passes through it, but one taken from the queue does not, so a window recorded here was
// painted during the call itself.
LRESULT CALLBACK RecordPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && msg->message == WM_PAINT)
        g_painted.push_back(msg->hwnd);
    // Passing the call on keeps other hooks of the chain working.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A popup menu whose answer to the stays-open query the test sets.
class StayingPopup : public CLxPopupMenu {
public:
    BOOL StaysOpenOnAppDeactivate() const override { return staying; }
    // Changed by the test between two close attempts on the same popup.
    BOOL staying = TRUE;
};

} // namespace

TEST_F(RibbonApplicationTest, AMenuItemRedrawsInItsMenuAndGivesTheMenuBackTheKeyboardWhenItsOwnMenuCloses)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxBaseRibbonElement* item = MenuPanel(menuBar)->FindByID(kFindCmd);
    ASSERT_NE(nullptr, item);
    ASSERT_EQ(menuBar, item->parentMenuBar);
    ASSERT_FALSE(item->rect.IsRectEmpty());
    // Even with a host window of its own, the item is drawn where it is shown.
    CWnd* savedHost = item->parentWnd;
    // Gives the item a second, wrong candidate to redraw. The checks below need the menu bar among
    // the painted windows and the ribbon bar absent.
    item->parentWnd = &Bar();
    g_painted.clear();
    // The hook is limited to this thread, so no module handle is needed and paints of other
    // threads are not recorded.
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordPaints, nullptr, ::GetCurrentThreadId());
    item->Redraw();
    ::UnhookWindowsHookEx(hook);
    // Put back before the checks, so the menu closes later with the host it was opened with.
    item->parentWnd = savedHost;
    EXPECT_NE(g_painted.end(), std::find(g_painted.begin(), g_painted.end(), menuBar->GetSafeHwnd()));
    EXPECT_EQ(g_painted.end(), std::find(g_painted.begin(), g_painted.end(), Bar().GetSafeHwnd()));
    // The item's own menu closed: the menu that shows it is the active one again.
    CLxPopupMenu* menu = button->popupMenu;
    // Imitates the moment after the item's own sub-menu has closed, when no menu is active.
    // Dropping the link with a null popup has to make the application menu active again.
    CLxPopupMenu::ActiveMenu = nullptr;
    item->SetDroppedDown(nullptr);
    EXPECT_EQ(menu, CLxPopupMenu::ActiveMenu);
    // Set whatever the check found, because closing the menu in TearDown should start from the
    // normal state.
    CLxPopupMenu::ActiveMenu = menu;
}

TEST_F(RibbonApplicationTest, AMenuItemToldItsMenuClosedClosesTheMenuThatShowsIt)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxBaseRibbonElement* item = MenuPanel(menuBar)->FindByID(kReplaceCmd);
    ASSERT_NE(nullptr, item);
    item->OnMenuClosed();
    // The closing may finish only after messages have been handled, so the test waits for it and
    // does not look straight after the call.
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return !MenuOpen(); }));
}

TEST_F(RibbonApplicationTest, ClosingFromTheButtonLeavesAMenuThatStaysOpen)
{
    CMenu items;
    ASSERT_TRUE(items.CreatePopupMenu());
    items.AppendMenuW(MF_STRING, kGridCmd, L"Grid");
    // Stands in for the application menu because its stays-open answer can be switched. It is a
    // plain popup built from a menu handle.
    auto* popup = new StayingPopup;
    CPoint at = button->rect.BottomRight();
    Bar().ClientToScreen(&at);
    ASSERT_TRUE(popup->CreatePopup(&Bar(), at.x, at.y, items.GetSafeHmenu()));
    // The handle is saved because the popup object may be gone once its window is destroyed, while
    // ::IsWindow can still be asked about the handle.
    const HWND window = popup->GetSafeHwnd();
    // Makes the link by hand, so that ClosePopupMenu on the button has this popup to deal with.
    button->SetDroppedDown(popup);
    button->ClosePopupMenu();
    PumpRibbon(20);
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(popup, button->popupMenu);
    // The same call now has to close the window, which shows that the first attempt was held back
    // by the popup's answer alone.
    popup->staying = FALSE;
    button->ClosePopupMenu();
    EXPECT_TRUE(PumpAppMessagesUntil([window] { return !::IsWindow(window); }));
    // The popup does not know the button: the link is dropped by hand.
    button->SetDroppedDown(nullptr);
}

TEST_F(RibbonApplicationTest, RealClickOpensTheMenuAndACommandClickReachesTheFrame)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    EXPECT_TRUE(button->IsDroppedDown());
    CLxRibbonMainPanel* shown = MenuPanel(menuBar);
    ASSERT_NE(nullptr, shown);
    // The menu opens at the button's left edge, from its vertical centre.
    CRect popup;
    button->popupMenu->GetWindowRect(popup);
    CRect screen = button->rect;
    Bar().ClientToScreen(&screen);
    EXPECT_NEAR(screen.left, popup.left, 2);
    // The popup's top is compared with the middle of the button, so the lower half of the button
    // reaches over the menu. The tests on the menu's frame depend on this overlap.
    EXPECT_NEAR(screen.CenterPoint().y, popup.top, 2);
    CLxBaseRibbonElement* save = shown->FindByID(kReplaceCmd);
    ASSERT_NE(nullptr, save);
    ClickMenuPoint(menuBar, save->rect.CenterPoint());
    // Comparing the whole vector also shows that the command arrived once and that no other came
    // with it.
    EXPECT_EQ(std::vector<UINT>{kReplaceCmd}, frame->commands);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(button->IsDroppedDown());
}

TEST_F(RibbonApplicationTest, MenuLaysOutCommandsListAndBottomRowInsideThePopupApart)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonMainPanel* shown = MenuPanel(menuBar);
    CRect client;
    menuBar->GetClientRect(client);
    const CRect commands = shown->commandsRect;
    CLxBaseRibbonElement* list = shown->GetRecentFilesList();
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(client.PtInRect(commands.TopLeft()));
    // Allows the list to share one pixel column with the command area's right edge.
    EXPECT_GE(list->rect.left, commands.right - 1);
    EXPECT_LE(list->rect.right, client.right);
    EXPECT_EQ(shown->GetCommandsRect().right, list->rect.right);
    CClientDC dc(menuBar);
    // Text widths are measured with the bar's own font; the context's default font would give
    // other numbers and make the fit checks meaningless.
    CFont* old = dc.SelectObject(Bar().GetBarFont());
    for (int i = 0; i < shown->GetCount(); ++i) {
        const CRect a = shown->GetElement(i)->rect;
        ASSERT_FALSE(a.IsRectEmpty()) << i;
        EXPECT_TRUE(a.left >= client.left && a.top >= client.top && a.right <= client.right &&
                    a.bottom <= client.bottom)
            << i;
        // Starting at i + 1 compares each pair of elements once and no element with itself.
        for (int j = i + 1; j < shown->GetCount(); ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(a, shown->GetElement(j)->rect)) << i << " and " << j;
        }
        // The commands come first in the panel, so an index below this count is a command; what
        // follows is the recent-files list and the bottom row.
        if (i < shown->GetMenuElementsCount()) {
            // Commands: in the column, their text beside a large image fits.
            EXPECT_TRUE(commands.PtInRect(a.TopLeft()) && a.right <= commands.right) << i;
            // The ampersand is not drawn and must not be counted in the width. The 32 added below
            // is the width of the large image beside the text.
            const CSize text = dc.GetTextExtent(LxRibbonRemoveMnemonics(shown->GetElement(i)->GetText()));
            EXPECT_LE(text.cx + 32, a.Width()) << i;
        } else if (shown->GetElement(i) != list) {
            // Bottom buttons: under the commands and the list, right-aligned, texts fit.
            EXPECT_GE(a.top, commands.bottom) << i;
            const CSize text = dc.GetTextExtent(shown->GetElement(i)->GetText());
            EXPECT_LE(text.cx, a.Width()) << i;
        }
    }
    // The font goes back before the device context is released at the end of the test.
    dc.SelectObject(old);
    // The bottom row keeps the order of adding from the right: "Exit" is the rightmost.
    EXPECT_GT(shown->FindByID(kRulerCmd)->rect.left, shown->FindByID(kGridCmd)->rect.left);
}

// In the tab-style look the commands start the caption's extra height less one pixel below the menu's margin: one
// pixel into the margin when there is no extra height.
TEST_F(RibbonApplicationTest, TabStyleMenuCommandsStartAtTheCaptionsExtraHeightLessOne)
{
    Bar().tabStyleMainButtonSet = TRUE;
    Bar().tabStyleMainButton = TRUE;
    // Indexed by the extra height itself, which is why the loop runs over exactly 0, 1 and 2.
    int firstTop[3] = {};
    for (int extra : {0, 1, 2}) {
        SCOPED_TRACE(extra);
        Bar().captionHeightExtra = extra;
        ASSERT_TRUE(button->ShowMainMenu());
        PumpRibbon(60);
        auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
        ASSERT_NE(nullptr, menu);
        CLxRibbonMainPanel* shown = MenuPanel(&menu->GetPanelMenuBar());
        ASSERT_NE(nullptr, shown);
        // The offsets are -1, 0 and 1 for the three heights. The tops are then compared with each
        // other, so the check does not depend on how large the menu's margin is.
        EXPECT_EQ(extra - 1, shown->topOffset);
        firstTop[extra] = shown->GetElement(0)->rect.top;
        EXPECT_GE(firstTop[extra], shown->rect.top);
        // The menu has to be closed and opened again for each height, because the positions are
        // read from a newly laid out menu.
        button->ClosePopupMenu();
        PumpRibbon(20);
    }
    EXPECT_EQ(firstTop[0] + 1, firstTop[1]);
    EXPECT_EQ(firstTop[1] + 1, firstTop[2]);
    Bar().captionHeightExtra = 0;
    Bar().tabStyleMainButtonSet = FALSE;
    Bar().tabStyleMainButton = FALSE;
}

// In the 2007 black style the recent files list's header keeps readable text on the list's column.
TEST_F(RibbonApplicationTest, TheRecentListHeaderIsReadableInThe2007BlackStyle)
{
    // The style is a global setting, so the old one is kept and put back at the end.
    const int saved = CLxVisualManager2007::GetStyle();
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlack);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonRecentFilesList* list = MenuList(menuBar);
    ASSERT_TRUE(list != nullptr && list->GetCount() > 0);
    CRect header = list->GetElement(0)->rect;
    // Leaves out the line under the heading and the outermost pixels. Otherwise the contrast could
    // come from the line and hide unreadable text.
    header.bottom -= 2;
    header.DeflateRect(1, 1);
    CRect client;
    menuBar->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    surface.CopyFromWindow(menuBar->GetSafeHwnd());
    EXPECT_GE(TextContrast(surface, header), 3.0);
    button->ClosePopupMenu();
    PumpRibbon(20);
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2007::SetStyle(saved);
}

TEST_F(RibbonApplicationTest, ASubMenuOfACommandOpensOverTheRecentFilesColumn)
{
    auto* exportAs = new CLxRibbonButton(0, L"&Export", -1, 3);
    // With id 0 and no default command the element has nothing of its own to send; it serves only
    // to open its sub-menu.
    exportAs->SetDefaultCommand(FALSE);
    exportAs->AddSubItem(new CLxRibbonButton(kGrowCmd, L"Mailbox"));
    exportAs->AddSubItem(new CLxRibbonButton(kShrinkCmd, L"Folder"));
    // Index 3 puts it right after the three commands of the fixture, and the opened menu is
    // expected to show it at the same index.
    ASSERT_TRUE(panel->Insert(exportAs, 3));
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonMainPanel* shown = MenuPanel(menuBar);
    CLxBaseRibbonElement* copy = shown->GetElement(3);
    ASSERT_EQ(CString(L"&Export"), copy->GetText());
    CRect files;
    ASSERT_TRUE(shown->GetRecentFilesRect(files));
    menuBar->ClientToScreen(&files);
    CRect item = copy->rect;
    menuBar->ClientToScreen(&item);
    // The item must lie clearly lower than the top of the files column. Otherwise a sub-menu
    // opened level with its item would pass the check for one opened at the column's top.
    ASSERT_GT(item.top, files.top + 10);
    // Opens the sub-menu directly, without waiting for the mouse to rest on the item.
    copy->NotifyBeforeShowMenu();
    PumpRibbon(60);
    auto* sub = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, copy->popupMenu);
    ASSERT_NE(nullptr, sub);
    CRect subRect;
    sub->GetWindowRect(subRect);
    EXPECT_NEAR(files.left, subRect.left, 2);
    EXPECT_NEAR(files.top, subRect.top, 2);
    EXPECT_FALSE(sub->GetPanelMenuBar().GetPanel()->menuImageColumn);
    // Sent so that the sub-menu is closed before TearDown closes the menu that shows its item.
    sub->SendMessage(WM_CLOSE);
    PumpRibbon(20);
}

// Unlike other ribbon popups, the application menu keeps a command's open sub-menu when that command is clicked.
TEST_F(RibbonApplicationTest, AClickOnACommandWhoseSubMenuIsOpenKeepsTheSubMenu)
{
    auto* exportAs = new CLxRibbonButton(0, L"&Export", -1, 3);
    exportAs->SetDefaultCommand(FALSE);
    exportAs->AddSubItem(new CLxRibbonButton(kGrowCmd, L"Mailbox"));
    ASSERT_TRUE(panel->Insert(exportAs, 3));
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxBaseRibbonElement* copy = MenuPanel(menuBar)->GetElement(3);
    ASSERT_EQ(CString(L"&Export"), copy->GetText());
    copy->NotifyBeforeShowMenu();
    PumpRibbon(60);
    auto* sub = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, copy->popupMenu);
    ASSERT_NE(nullptr, sub);
    // If the click wrongly closes the sub-menu, the object behind sub may be gone; the handle can
    // still be tested, and it also guards the close at the end.
    const HWND subHandle = sub->GetSafeHwnd();
    // Emptied just before the click, so a command found afterwards can only come from it.
    frame->commands.clear();
    ClickMenuPoint(menuBar, copy->rect.CenterPoint());
    EXPECT_TRUE(::IsWindow(subHandle));
    EXPECT_EQ(sub, copy->popupMenu);
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(frame->commands.empty());
    if (::IsWindow(subHandle))
        sub->SendMessage(WM_CLOSE);
    PumpRibbon(20);
}

TEST_F(RibbonApplicationTest, RecentListShowsNumberedFilesWithPinnedFilesFirstAndOnce)
{
    // Gamma is the oldest of the three files, so finding it first shows that the pin, not its age,
    // put it there.
    workspace.SetPinned(TRUE, L"C:\\Mail\\Gamma.mbox", TRUE);
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonRecentFilesList* list = MenuList(menuBar);
    ASSERT_NE(nullptr, list);
    // The heading and three files. A pinned file listed a second time among the recent ones would
    // make it five.
    ASSERT_EQ(4, list->GetCount());
    EXPECT_TRUE(list->GetElement(0)->IsKindOf(RUNTIME_CLASS(CLxRecentFileLabel)));
    EXPECT_EQ(L"Recent Documents", TextOf(list->GetElement(0)));
    struct Entry {
        LPCWSTR text;
        UINT id;
        BOOL pinned;
    };
    // Pinned entries carry the id -2, while the others keep the command of their place in the
    // recent list. Alpha is shown as number 2 but is still the newest file, so it has 0xE110 and
    // Beta 0xE111.
    const Entry expected[] = {{L"&1 C:\\Mail\\Gamma.mbox", static_cast<UINT>(-2), TRUE},
                              {L"&2 Alpha.mbox", 0xE110, FALSE},
                              {L"&3 Beta.mbox", 0xE111, FALSE}};
    for (int i = 0; i < 3; ++i) {
        auto* entry = DYNAMIC_DOWNCAST(CLxRecentFileButton, list->GetElement(i + 1));
        ASSERT_NE(nullptr, entry) << i;
        // Adding 3 skips the number, such as "&2 ", so only the file name is searched for,
        // whatever part of the path is shown before it. The number is compared on its own in the
        // next check.
        EXPECT_NE(std::wstring::npos, TextOf(entry).find(expected[i].text + 3)) << i;
        EXPECT_EQ(std::wstring(expected[i].text).substr(0, 3), TextOf(entry).substr(0, 3)) << i;
        EXPECT_EQ(expected[i].id, entry->GetID()) << i;
        EXPECT_EQ(expected[i].pinned, entry->isPinned) << i;
        EXPECT_TRUE(entry->hasPin) << i;
    }
}

TEST_F(RibbonApplicationTest, ChoosingRecentAndPinnedFilesSendsTheirCommandAndOpensThePath)
{
    workspace.SetPinned(TRUE, L"C:\\Mail\\Gamma.mbox", TRUE);
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxBaseRibbonElement* alpha = MenuList(menuBar)->GetElement(2);
    // 20 pixels from the left edge lies on the entry's text. A click in its pin part would switch
    // the pin and leave the menu open.
    ClickMenuPoint(menuBar, CPoint(alpha->rect.left + 20, alpha->rect.CenterPoint().y));
    EXPECT_EQ(std::vector<UINT>{0xE110}, frame->recentFileCommands);
    EXPECT_FALSE(MenuOpen());
    // The first choice closed the menu, so the bar pointer is fetched again before it is used.
    menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxBaseRibbonElement* gamma = MenuList(menuBar)->GetElement(1);
    ClickMenuPoint(menuBar, CPoint(gamma->rect.left + 20, gamma->rect.CenterPoint().y));
    // A pinned file is opened by its path and is recorded in pinnedOpened, not as a recent-file
    // command like Alpha above.
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\Mail\\Gamma.mbox"}, frame->pinnedOpened);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(RibbonApplicationTest, PinClickTogglesThePinKeepsTheMenuOpenAndIsSavedAndReloaded)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    auto* beta = DYNAMIC_DOWNCAST(CLxRecentFileButton, MenuList(menuBar)->GetElement(2));
    ASSERT_NE(nullptr, beta);
    ASSERT_EQ(L"C:\\Mail\\Beta.mbox", std::wstring(beta->GetPath()));
    ASSERT_FALSE(beta->GetMenuRect().IsRectEmpty());
    // GetMenuRect is the part of the entry that holds the pin; a click there must switch the pin
    // without choosing the file.
    ClickMenuPoint(menuBar, beta->GetMenuRect().CenterPoint());
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(beta->isPinned);
    EXPECT_TRUE(workspace.IsPinned(TRUE, L"C:\\Mail\\Beta.mbox"));
    EXPECT_TRUE(frame->recentFileCommands.empty());
    TypeKey(VK_ESCAPE);
    PumpRibbon(40);
    ASSERT_FALSE(MenuOpen());

    // Saved with the workspace and read back by a new one, the pinned file leads the list.
    ASSERT_TRUE(workspace.SaveState());
    // Unpins the file in the old workspace after saving. If the menu now shows the pin, it can
    // come only from the saved state.
    workspace.SetPinned(TRUE, L"C:\\Mail\\Beta.mbox", FALSE);
    {
        // While this second workspace exists, the menu takes its pins from it, as the unpinning
        // below shows. The menu is closed before the end of the block so that it does not outlive
        // the workspace.
        CLxWorkspace reloaded;
        ASSERT_TRUE(reloaded.LoadState());
        ASSERT_TRUE(reloaded.IsPinned(TRUE, L"C:\\Mail\\Beta.mbox"));
        menuBar = OpenMenu();
        ASSERT_NE(nullptr, menuBar);
        CLxRibbonRecentFilesList* list = MenuList(menuBar);
        ASSERT_EQ(4, list->GetCount());
        auto* first = DYNAMIC_DOWNCAST(CLxRecentFileButton, list->GetElement(1));
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(L"C:\\Mail\\Beta.mbox", std::wstring(first->GetPath()));
        EXPECT_TRUE(first->isPinned);
        // Unpinned by a click on its pin, it is no longer kept.
        ClickMenuPoint(menuBar, first->GetMenuRect().CenterPoint());
        EXPECT_FALSE(first->isPinned);
        EXPECT_FALSE(reloaded.IsPinned(TRUE, L"C:\\Mail\\Beta.mbox"));
        button->ClosePopupMenu();
        PumpRibbon(30);
    }
}

// Without a workspace only the entry keeps a pin; working out the menu's widths again leaves the list as it is.
TEST_F(RibbonApplicationTest, APinToggledWithoutAWorkspaceOutlivesTheWidthsPass)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    struct NoWorkspace {
        // The local object puts the global pointer back in its destructor, so it is restored even
        // when a failed ASSERT leaves the test early. The menu was opened before this point, while
        // the workspace was still set.
        CLxWorkspace* saved = g_pWorkspace;
        NoWorkspace() { g_pWorkspace = nullptr; }
        ~NoWorkspace() { g_pWorkspace = saved; }
    } noWorkspace;
    CLxRibbonRecentFilesList* list = MenuList(menuBar);
    auto* beta = DYNAMIC_DOWNCAST(CLxRecentFileButton, list->GetElement(2));
    ASSERT_NE(nullptr, beta);
    ClickMenuPoint(menuBar, beta->GetMenuRect().CenterPoint());
    EXPECT_TRUE(beta->isPinned);
    const int count = list->GetCount();
    {
        CClientDC dc(menuBar);
        // A second widths pass must not build the list anew: with no workspace to ask, a rebuilt
        // entry would have lost its pin.
        MenuPanel(menuBar)->RecalcWidths(&dc, 0x7FFF);
    }
    ASSERT_EQ(count, list->GetCount());
    auto* entry = DYNAMIC_DOWNCAST(CLxRecentFileButton, list->GetElement(2));
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(L"C:\\Mail\\Beta.mbox", std::wstring(entry->GetPath()));
    EXPECT_TRUE(entry->isPinned);
    // The fixture's workspace still exists but was out of reach during the click, so it must not
    // know the pin.
    EXPECT_FALSE(workspace.IsPinned(TRUE, L"C:\\Mail\\Beta.mbox"));
}

TEST_F(RibbonApplicationTest, EscapeClosesTheMenu)
{
    ASSERT_NE(nullptr, OpenMenu());
    TypeKey(VK_ESCAPE);
    PumpRibbon(40);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(button->IsDroppedDown());
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonApplicationTest, AClickOutsideClosesTheMenu)
{
    ASSERT_NE(nullptr, OpenMenu());
    CRect client;
    frame->GetClientRect(client);
    // A point 20 pixels in from the frame's bottom right corner, away from the menu, which hangs
    // from the button at the top left.
    CPoint outside(client.right - 20, client.bottom - 20);
    frame->ClientToScreen(&outside);
    ClickScreenPoint(outside);
    PumpRibbon(60);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(button->IsDroppedDown());
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonApplicationTest, ButtonKeyTipOpensTheMenuWithItsFirstCommandSelected)
{
    TypeKey(VK_F10);
    // Level 0 means that the bar's top tips are shown, 1 that a menu's tips are shown, and -1 that
    // there are none.
    ASSERT_EQ(0, Bar().keyTipLevel);
    std::vector<CString> keys;
    for (INT_PTR i = 0; i < Bar().GetKeyTips().GetSize(); ++i)
        keys.push_back(Bar().GetKeyTips()[i]->GetKeys());
    // The order is checked too: the application button comes before the tabs.
    EXPECT_EQ((std::vector<CString>{L"F", L"H", L"W"}), keys);
    TypeKey('F');
    PumpRibbon(40);
    ASSERT_TRUE(MenuOpen());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxBaseRibbonElement* selected = menu->GetPanelMenuBar().GetPanel()->GetHighlighted();
    ASSERT_NE(nullptr, selected);
    EXPECT_EQ(kFindCmd, selected->GetID());
}

// On a minimised bar the top-level key tips give the application button the keyboard: Right goes on to the first
// tab, Escape leaves it unfocused, and Enter opens its menu.
TEST_F(RibbonApplicationTest, OnAMinimisedBarF10FocusesTheButtonWhichTheKeysMoveOpenAndRelease)
{
    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    ASSERT_TRUE(Bar().IsMinimized());
    TypeKey(VK_F10);
    ASSERT_EQ(0, Bar().keyTipLevel);
    EXPECT_TRUE(button->IsFocused());
    EXPECT_EQ(button, Bar().GetFocused());
    EXPECT_FALSE(home->GetTab().IsFocused());
    TypeKey(VK_RIGHT);
    EXPECT_FALSE(button->IsFocused());
    EXPECT_TRUE(home->GetTab().IsFocused());
    TypeKey(VK_ESCAPE);
    // Leaving key tip mode is waited for, since the level may change only after further messages
    // have been handled.
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return Bar().keyTipLevel == -1; }));
    EXPECT_EQ(nullptr, Bar().GetFocused());

    TypeKey(VK_F10);
    ASSERT_TRUE(button->IsFocused());
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return Bar().keyTipLevel == -1; }));
    // The second round presses Escape while the button itself has the focus; the first round had
    // moved on to a tab before leaving.
    EXPECT_FALSE(button->IsFocused()) << "the button would stay highlighted";
    EXPECT_EQ(nullptr, Bar().GetFocused());

    TypeKey(VK_F10);
    ASSERT_TRUE(button->IsFocused());
    TypeKey(VK_RETURN);
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return MenuOpen() != FALSE; })) << "Enter opened no menu";
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonApplicationTest, CaptionButtonsOfAMaximisedChildSitRightOfTheTabsAndPostToTheChild)
{
    // Records system commands and swallows them. Passed on to CWnd, SC_CLOSE would close the child
    // in the middle of the test.
    struct Recorder : CWnd {
        std::vector<WPARAM> commands;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SYSCOMMAND) {
                commands.push_back(wParam);
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"Child", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    Bar().SetCaptionButtonsMDIChild(&child);
    PumpRibbon(30);
    const CLxRibbonElementArray& captions = Bar().GetCaptionButtons();
    ASSERT_EQ(3, captions.GetSize());
    CRect client;
    Bar().GetClientRect(client);
    // The expected order from left to right; the check on neighbouring edges below also requires
    // the buttons to touch without a gap.
    const UINT order[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
    for (int i = 0; i < 3; ++i) {
        const CRect place = captions[i]->rect;
        EXPECT_EQ(order[i], captions[i]->GetID());
        EXPECT_TRUE(place.right <= client.right && place.bottom <= Bar().GetTabRowHeight()) << i;
        for (CLxRibbonCategory* category : {home, view}) {
            EXPECT_LT(category->GetTab().rect.right, place.left) << i;
        }
        if (i > 0) {
            EXPECT_EQ(captions[i - 1]->rect.right, place.left);
        }
    }
    // Released away from the button: nothing; released on it: the child gets the command, the frame stays.
    ClickBar(captions[2]->rect.CenterPoint());
    PumpRibbon(30);
    EXPECT_EQ(std::vector<WPARAM>{SC_CLOSE}, child.commands);
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));

    // Detached before the child is destroyed, so the bar does not keep a window that no longer
    // exists. The buttons stay in the array with empty rectangles.
    Bar().SetCaptionButtonsMDIChild(nullptr);
    EXPECT_TRUE(captions[0]->rect.IsRectEmpty());
    child.DestroyWindow();
}

namespace {

// The keys and screen rectangles of the bar's shown key tips.
std::vector<std::pair<CString, CRect>> MenuShownKeyTips(CLxRibbonBar& bar)
{
    // Keys and rectangle are stored as copies, so the result stays usable after the tip windows
    // have closed.
    std::vector<std::pair<CString, CRect>> shown;
    for (CLxRibbonKeyTip* tip : VisibleKeyTips(bar)) {
        CRect rect;
        tip->GetWindowRect(rect);
        shown.emplace_back(tip->GetKeys(), rect);
    }
    return shown;
}

// Drops the rectangles so that a test can compare just the letters and their order.
std::vector<CString> MenuTipKeys(const std::vector<std::pair<CString, CRect>>& tips)
{
    std::vector<CString> keys;
    for (const auto& tip : tips)
        keys.push_back(tip.first);
    return keys;
}

// Copies what a window shows into the surface with the window's top-left corner at the point given.
void CopyWindowInto(TestSurface& surface, HWND window, CPoint at)
{
    CRect client;
    ::GetClientRect(window, &client);
    // This context covers the client area alone, which matches the size taken from GetClientRect.
    HDC dc = ::GetDC(window);
    ::BitBlt(surface.Dc().GetSafeHdc(), at.x, at.y, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, dc);
}

} // namespace

TEST_F(RibbonApplicationTest, OpenMenuShowsItsItemsKeyTipsAndALetterRunsTheCommand)
{
    TypeKey(VK_F10);
    TypeKey('F');
    PumpRibbon(80);
    ASSERT_TRUE(MenuOpen());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
    ASSERT_NE(nullptr, menu);
    // The key tips now belong to the menu's panel, one level below the bar's own tips.
    EXPECT_EQ(menu->GetPanelMenuBar().GetPanel(), Bar().keyTipLevelObject);
    EXPECT_EQ(1, Bar().keyTipLevel);
    // The commands take their mnemonics, the recent files their numbers.
    const auto tips = MenuShownKeyTips(Bar());
    // Commands first, then the files. Options and Exit have no marked letter and do not appear.
    EXPECT_EQ((std::vector<CString>{L"O", L"S", L"A", L"1", L"2", L"3"}), MenuTipKeys(tips));
    CRect popup;
    menu->GetWindowRect(popup);
    for (size_t i = 0; i < tips.size(); ++i) {
        EXPECT_TRUE(popup.PtInRect(tips[i].second.TopLeft())) << i;
        for (size_t j = i + 1; j < tips.size(); ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(tips[i].second, tips[j].second)) << i << " and " << j;
        }
    }
    // The menu with its tips laid over it at their places: each tip paints its keys (more than one colour)
    // and differs from the menu under it.
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CRect barRect;
    menuBar.GetWindowRect(barRect);
    TestSurface plain(barRect.Width(), barRect.Height());
    plain.CopyFromWindow(menuBar.GetSafeHwnd());
    // A second copy of the same menu. The tips are drawn into this one, while the plain copy stays
    // as it was for the comparison.
    TestSurface shown(barRect.Width(), barRect.Height());
    shown.CopyFromWindow(menuBar.GetSafeHwnd());
    const std::vector<CLxRibbonKeyTip*> windows = VisibleKeyTips(Bar());
    for (size_t i = 0; i < windows.size(); i++) {
        CRect place;
        windows[i]->GetWindowRect(place);
        // Both rectangles are in screen coordinates; subtracting the bar's origin gives the place
        // on the surface.
        place.OffsetRect(-barRect.left, -barRect.top);
        CopyWindowInto(shown, windows[i]->GetSafeHwnd(), place.TopLeft());
        // Cuts the tip to the surface, so the pixel loops below stay inside it, and fails when
        // nothing of the tip is left.
        ASSERT_TRUE(place.IntersectRect(place, CRect(0, 0, shown.Width(), shown.Height()))) << i;
        // One pixel under the middle of the top edge, taken as the tip's background; a pixel of
        // another colour then stands for its text or frame.
        const COLORREF face = shown.Color(place.left + place.Width() / 2, place.top + 1);
        EXPECT_GT(shown.CountOtherThan(place, face), 0) << i;
        int changed = 0;
        for (int y = place.top; y < place.bottom; ++y) {
            for (int x = place.left; x < place.right; ++x)
                changed += shown.Color(x, y) != plain.Color(x, y) ? 1 : 0;
        }
        // More than a quarter of the tip's pixels must differ from the menu below, so a stray line
        // or a few changed dots are not enough.
        EXPECT_GT(changed, place.Width() * place.Height() / 4) << i;
    }
    EXPECT_TRUE(shown.SavePng("application_menu_key_tips"));

    TypeKey('S');
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kReplaceCmd}, frame->commands);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(-1, Bar().keyTipLevel);
    EXPECT_TRUE(MenuShownKeyTips(Bar()).empty());
}

// A recent file's tip sits over its number, within its own line: the file's name and path stay readable.
TEST_F(RibbonApplicationTest, RecentFileKeyTipsCoverTheirNumbersNotTheirPaths)
{
    TypeKey(VK_F10);
    TypeKey('F');
    PumpRibbon(80);
    ASSERT_TRUE(MenuOpen());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CLxRibbonRecentFilesList* list = MenuList(&menuBar);
    ASSERT_NE(nullptr, list);
    HFONT menuFont = reinterpret_cast<HFONT>(menuBar.SendMessage(WM_GETFONT));
    CClientDC dc(&menuBar);
    // A window may answer WM_GETFONT with null, in which case the library's regular font is used
    // for measuring.
    CFont* old = dc.SelectObject(menuFont != nullptr ? CFont::FromHandle(menuFont) : &g_globalUiData.regularFont);
    const auto tips = MenuShownKeyTips(Bar());
    int checked = 0;
    for (const auto& tip : tips) {
        // _wtoi gives 0 for a letter, so the tips O, S and A are skipped and only the numbers 1 to
        // 3 go on.
        const int number = _wtoi(tip.first);
        if (number < 1 || number > 3)
            continue;
        ++checked;
        // The tip's number can be used as the index because element 0 is the heading.
        CRect entry = list->GetElement(number)->rect;
        menuBar.ClientToScreen(entry);
        // The name starts after the frame, the text inset (8 or 10 pixels) and the number with its space.
        CString prefix;
        prefix.Format(L"%d ", number);
        const int nameLeft = entry.left + 10 + dc.GetTextExtent(prefix).cx;
        EXPECT_LE(tip.second.right, nameLeft) << "tip " << number << " covers the path";
        EXPECT_GE(tip.second.top, entry.top - 2) << "tip " << number;
        EXPECT_LE(tip.second.bottom, entry.bottom + 2) << "tip " << number << " hangs over the next file";
    }
    dc.SelectObject(old);
    // Without this count the test would also pass if no numbered tip had been shown.
    EXPECT_EQ(3, checked);
    // The first Escape goes back from the menu to the bar's tips, the second leaves key tip mode.
    TypeKey(VK_ESCAPE);
    TypeKey(VK_ESCAPE);
    PumpRibbon(40);
}

TEST_F(RibbonApplicationTest, EscapeInTheKeyTipMenuGoesBackToTheTopTipsThenLeaves)
{
    TypeKey(VK_F10);
    TypeKey('F');
    ASSERT_TRUE(PumpAppMessagesUntil([this] { return MenuOpen() != FALSE; })) << "F10 F opened no menu";
    TypeKey(VK_ESCAPE);
    // Waits for both changes together, since the menu can be gone before the bar's own tips are
    // back.
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return !MenuOpen() && Bar().keyTipLevel == 0; }))
        << "after Escape: menu " << (MenuOpen() ? "open" : "closed") << ", key tip level " << Bar().keyTipLevel;
    EXPECT_EQ((std::vector<CString>{L"F", L"H", L"W"}), MenuTipKeys(MenuShownKeyTips(Bar())));
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return Bar().keyTipLevel == -1; }))
        << "after a second Escape the key tip level is " << Bar().keyTipLevel;
    EXPECT_TRUE(MenuShownKeyTips(Bar()).empty());
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonApplicationTest, AltThenTheButtonsTipThenARecentFilesNumberOpensThatFile)
{
    // Shortens the wait between pressing Alt and the tips appearing.
    Bar().keyTipDelay = 100;
    INPUT down = KeyInput(VK_MENU, FALSE);
    ::SendInput(1, &down, sizeof(INPUT));
    // Holds Alt down until the tips appear, for at most 100 rounds, so a bar that shows none fails
    // the test and does not hang it.
    for (int i = 0; i < 100 && MenuShownKeyTips(Bar()).empty(); ++i)
        PumpRibbon(20);
    // The release must follow, because an Alt key left down would change the meaning of the keys
    // typed after it.
    INPUT up = KeyInput(VK_MENU, TRUE);
    ::SendInput(1, &up, sizeof(INPUT));
    PumpRibbon(40);
    ASSERT_EQ(0, Bar().keyTipLevel);
    TypeKey('F');
    PumpRibbon(80);
    ASSERT_TRUE(MenuOpen());
    ASSERT_FALSE(MenuShownKeyTips(Bar()).empty());
    // "&2" is the second most recent file, Beta.
    TypeKey('2');
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{0xE111}, frame->recentFileCommands);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(-1, Bar().keyTipLevel);
}

TEST_F(RibbonApplicationTest, SearchBoxTypedIntoShowsMatchingCommandsAndEnterSendsTheChosenOne)
{
    // The box is added before the menu opens, since the open menu shows what the panel held at
    // that time.
    ASSERT_NE(nullptr, panel->AddSearchBox(L"Find a command"));
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonMainPanel* shown = MenuPanel(menuBar);
    CLxRibbonSearchBox* box = shown->GetSearchBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"Find a command", std::wstring(box->prompt));
    // The box leads the row under the commands, left of the bottom buttons, inside the menu.
    CRect client;
    menuBar->GetClientRect(client);
    ExpectInside(box->rect, client, "search box");
    EXPECT_GE(box->rect.top, shown->commandsRect.bottom);
    EXPECT_NEAR(shown->commandsRect.left, box->rect.left, 4);
    for (UINT id : {kGridCmd, kRulerCmd}) {
        EXPECT_FALSE(Overlap(box->rect, shown->FindByID(id)->rect)) << id;
    }
    ASSERT_TRUE(ClickIntoBox(box));

    // One character keeps the commands; two search the ribbon ("gn": the two Align commands).
    TypeKey('G');
    PumpRibbon(30);
    EXPECT_EQ(0, shown->GetSearchResultCount());
    EXPECT_FALSE(shown->FindByID(kFindCmd)->rect.IsRectEmpty());
    TypeKey('N');
    PumpRibbon(30);
    ASSERT_EQ(2, shown->GetSearchResultCount());
    ASSERT_TRUE(shown->IsShowingSearchResults());
    // Results are appended after the other elements, so the two of them are the last two.
    const int first = shown->GetCount() - 2;
    EXPECT_EQ(L"Align Left", TextOf(shown->GetElement(first)));
    EXPECT_EQ(L"Align Right", TextOf(shown->GetElement(first + 1)));
    for (int i = 0; i < shown->GetMenuElementsCount(); ++i) {
        // The commands stay in the panel during a search and are hidden by empty rectangles, which
        // is why their indexes do not change.
        EXPECT_TRUE(shown->GetElement(i)->rect.IsRectEmpty()) << i;
    }
    for (int i = first; i < shown->GetCount(); ++i) {
        ExpectInside(shown->GetElement(i)->rect, shown->commandsRect, "result");
    }
    EXPECT_FALSE(Overlap(shown->GetElement(first)->rect, shown->GetElement(first + 1)->rect));
    EXPECT_EQ(shown->GetElement(first), shown->GetHighlighted());

    // Down moves to the second result; Enter sends its command and closes the menu.
    TypeKey(VK_DOWN);
    PumpRibbon(30);
    EXPECT_EQ(shown->GetElement(first + 1), shown->GetHighlighted());
    TypeKey(VK_RETURN);
    PumpRibbon(60);
    // Align Right is the second result, so this also shows that Enter follows the highlight and
    // not the first match.
    EXPECT_EQ(std::vector<UINT>{kRightCmd}, frame->commands);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(RibbonApplicationTest, SearchLeavesOutDisabledCommandsOnlyWhenAsked)
{
    ASSERT_NE(nullptr, panel->AddSearchBox(L"Find a command"));
    frame->disabledCommand = kLeftCmd;
    const struct {
        BOOL skipDisabled;
        std::vector<std::wstring> results;
    } cases[] = {
        {FALSE, {L"Align Left", L"Align Right"}},
        {TRUE, {L"Align Right"}},
    };
    for (const auto& c : cases) {
        // Set on the fixture's panel before the menu opens, because each opening has to pick up
        // the setting anew.
        panel->searchSkipsDisabled = c.skipDisabled;
        CLxRibbonPanelMenuBar* menuBar = OpenMenu();
        ASSERT_NE(nullptr, menuBar);
        CLxRibbonMainPanel* shown = MenuPanel(menuBar);
        ASSERT_TRUE(ClickIntoBox(shown->GetSearchBox()));
        for (WORD key : {WORD('G'), WORD('N')})
            TypeKey(key);
        PumpRibbon(30);
        std::vector<std::wstring> results;
        // The results are the last elements of the panel, so counting back from the end finds them
        // however many there are.
        for (int i = shown->GetCount() - shown->GetSearchResultCount(); i < shown->GetCount(); ++i)
            results.push_back(TextOf(shown->GetElement(i)));
        EXPECT_EQ(c.results, results) << c.skipDisabled;
        TypeKey(VK_ESCAPE);
        PumpRibbon(30);
        // One Escape may leave the menu open, so a second is typed only if it is still there.
        // Typed without need, it would go to whatever has the focus.
        if (MenuOpen()) {
            TypeKey(VK_ESCAPE);
            PumpRibbon(30);
        }
        ASSERT_FALSE(MenuOpen());
    }
}

TEST_F(RibbonApplicationTest, SearchListsOnlyTheElementsTheBarAccepts)
{
    ASSERT_NE(nullptr, panel->AddSearchBox(L"Find a command"));
    // The test's bar asks this function about the elements that match; refusing one id leaves the
    // other Align command as the single result.
    frame->ribbon.refusedInSearch = [](CLxBaseRibbonElement* element) { return element->GetID() == kLeftCmd; };
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonMainPanel* shown = MenuPanel(menuBar);
    ASSERT_TRUE(ClickIntoBox(shown->GetSearchBox()));
    for (WORD key : {WORD('G'), WORD('N')})
        TypeKey(key);
    PumpRibbon(30);
    // "Align Left" matches too, but the bar refuses it.
    ASSERT_EQ(1, shown->GetSearchResultCount());
    EXPECT_TRUE(TextOf(shown->GetElement(shown->GetCount() - 1)) == L"Align Right");
    frame->ribbon.refusedInSearch = nullptr;
}

TEST_F(RibbonApplicationTest, ErasingTheSearchBringsTheCommandsBack)
{
    ASSERT_NE(nullptr, panel->AddSearchBox(L"Find a command"));
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonMainPanel* shown = MenuPanel(menuBar);
    ASSERT_TRUE(ClickIntoBox(shown->GetSearchBox()));
    for (WORD key : {WORD('Z'), WORD('O')})
        TypeKey(key);
    PumpRibbon(30);
    std::vector<std::wstring> results;
    for (int i = shown->GetCount() - shown->GetSearchResultCount(); i < shown->GetCount(); ++i)
        results.push_back(TextOf(shown->GetElement(i)));
    ASSERT_EQ(std::vector<std::wstring>{L"Zoom"}, results);
    // Leaves the single letter Z. That is too short for a search, so the commands come back
    // although the box is not empty.
    TypeKey(VK_BACK);
    PumpRibbon(30);
    EXPECT_EQ(0, shown->GetSearchResultCount());
    EXPECT_FALSE(shown->IsShowingSearchResults());
    EXPECT_FALSE(shown->FindByID(kFindCmd)->rect.IsRectEmpty());
    EXPECT_TRUE(frame->commands.empty());
}

// The bar's search takes the application menu, the categories and then the quick access toolbar: a command on the
// toolbar is found twice, the page's element first and its quick access copy last.
TEST_F(RibbonApplicationTest, SearchCoversTheApplicationMenuAndTheQuickAccessToolbar)
{
    CArray<UINT, UINT> quick;
    quick.Add(kPasteCmd);
    Bar().SetQuickAccessCommands(quick);
    // Confirms that the toolbar holds the command; otherwise the expected second match for "paste"
    // could not appear.
    ASSERT_NE(nullptr, Bar().GetQuickAccessToolbar().FindCommandByID(kPasteCmd));
    struct Case {
        LPCWSTR text;
        std::vector<UINT> ids;
        std::vector<BOOL> copies;
    };
    const Case cases[] = {
        {L"sa", {kReplaceCmd, kSelectCmd}, {FALSE, FALSE}}, // the application menu's commands
        {L"exit", {kRulerCmd}, {FALSE}},                    // and its bottom row
        {L"paste", {kPasteCmd, kPasteCmd}, {FALSE, TRUE}},  // the page's element, then its quick access copy
    };
    // The texts are in small letters and without ampersands: "sa" must find both "&Save" and "Save
    // &As Another Name", so neither case nor the mnemonic mark may matter.
    for (const Case& c : cases) {
        CLxRibbonElementArray found;
        Bar().GetElementsByText(c.text, found);
        std::vector<UINT> ids;
        std::vector<BOOL> copies;
        for (INT_PTR i = 0; i < found.GetSize(); ++i) {
            ids.push_back(found[i]->GetID());
            // Reduced to TRUE or FALSE so that the vectors can be compared element by element.
            copies.push_back(found[i]->isQuickAccessCopy ? TRUE : FALSE);
        }
        EXPECT_EQ(c.ids, ids) << c.text;
        EXPECT_EQ(c.copies, copies) << c.text;
    }
}

TEST(RibbonRecentFiles, EntryTextsNumberTheFirstTenEntries)
{
    struct Case {
        int k;
        LPCWSTR expected;
    };
    // The index counts from 0. Index 9 becomes "1&0", shown as 10 with 0 as its key, and from
    // index 10 on the name stands alone because no single digit is left.
    const Case cases[] = {{0, L"&1 a.mbox"}, {8, L"&9 a.mbox"}, {9, L"1&0 a.mbox"}, {10, L"a.mbox"}, {25, L"a.mbox"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.expected, CLxRibbonRecentFilesList::EntryText(c.k, L"a.mbox")) << c.k;
    }
}

// Results are laid out from the column's top, and Up and Down move among them without leaving them or wrapping.
TEST_F(RibbonApplicationTest, SearchResultsStartAtTheColumnsTopAndTheArrowsStayAmongThem)
{
    ASSERT_NE(nullptr, panel->AddSearchBox(L"Find a command"));
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonMainPanel* shown = MenuPanel(menuBar);
    ASSERT_TRUE(ClickIntoBox(shown->GetSearchBox()));
    for (WORD key : {WORD('G'), WORD('N')})
        TypeKey(key);
    PumpRibbon(30);
    ASSERT_EQ(2, shown->GetSearchResultCount());
    CLxBaseRibbonElement* first = shown->GetElement(shown->GetCount() - 2);
    CLxBaseRibbonElement* second = shown->GetElement(shown->GetCount() - 1);
    EXPECT_EQ(shown->rect.top + shown->commandsRect.top + shown->verticalMargin, first->rect.top);
    EXPECT_EQ(first->rect.bottom, second->rect.top);
    // The content height comes from the two results alone; the hidden commands must not add to it.
    EXPECT_EQ(shown->commandsRect.top + first->rect.Height() + second->rect.Height(), shown->contentHeight);
    ASSERT_EQ(first, shown->GetHighlighted());
    // Each key is pressed twice: the second Down must stay on the last result and the second Up on
    // the first.
    const struct {
        WORD key;
        CLxBaseRibbonElement* highlighted;
    } steps[] = {{VK_DOWN, second}, {VK_DOWN, second}, {VK_UP, first}, {VK_UP, first}};
    for (const auto& step : steps) {
        TypeKey(step.key);
        PumpRibbon(30);
        EXPECT_EQ(step.highlighted, shown->GetHighlighted()) << (step.key == VK_DOWN ? "down" : "up");
    }
}

// Where the application button meets the open menu, the menu's frame draws the button over itself.
TEST_F(RibbonApplicationTest, MenuFrameDrawsTheApplicationButtonWhereTheyMeet)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CWnd* popup = menuBar->GetParent();
    ASSERT_NE(nullptr, popup);
    CRect place = button->rect;
    Bar().ClientToScreen(&place);
    // Goes by way of the screen, because the button belongs to the bar and the frame is drawn in
    // the popup's client coordinates.
    popup->ScreenToClient(&place);
    CRect window;
    popup->GetClientRect(window);
    // Without an overlap there would be nothing for the frame to draw, and the colour count would
    // test nothing.
    ASSERT_GT(place.bottom, window.top) << "the button reaches into the menu";
    TestSurface surface(window.Width(), window.Height(), RGB(255, 255, 255));
    menuBar->OnDrawMenuFrame(&surface.Dc());
    // The frame is drawn on a white surface, so the image's red can only come from the button
    // drawn over it.
    EXPECT_GT(surface.CountColor(CRect(0, 0, window.Width(), window.Height()), MainImageColor(0)), 0);
}

namespace {

// A look whose pushed-in pin is narrower than the loose one, and that records the bar a separator is drawn for.
class PinLook : public CLxVisualManager {
    DECLARE_DYNCREATE(PinLook)
public:
    // The two widths differ on purpose, so a width taken from the current pin's state would change
    // when the pin is switched.
    CSize GetPinSize(BOOL pinned) override { return pinned ? CSize(10, 10) : CSize(20, 10); }
    void DrawSeparator(CDC*, CLxBaseControlBar* bar, CRect, BOOL) override { separatorBars.push_back(bar); }
    // Static for the same reason as in LabelLook: the instance is made from its runtime class.
    static std::vector<CLxBaseControlBar*> separatorBars;
};
IMPLEMENT_DYNCREATE(PinLook, CLxVisualManager)
std::vector<CLxBaseControlBar*> PinLook::separatorBars;

} // namespace

TEST(RibbonRecentFiles, PinTipsComeFromTheLibrarysStrings)
{
    CString pinTip;
    CString unpinTip;
    ASSERT_TRUE(pinTip.LoadString(17238));
    ASSERT_TRUE(unpinTip.LoadString(17239));
    CLxRecentFileButton entry;
    entry.SetToolTipText(L"C:\\Mail\\Alpha.mbox");
    entry.hasPin = TRUE;
    entry.highlighted = TRUE;
    // The mouse is now on the pin part of a highlighted entry, and only then does the tip speak of
    // the pin; further on, with this flag off, the entry gives its own text again.
    entry.menuPartHot = TRUE;
    EXPECT_EQ(pinTip, entry.GetToolTipText());
    entry.isPinned = TRUE;
    EXPECT_EQ(unpinTip, entry.GetToolTipText());
    entry.menuPartHot = FALSE;
    EXPECT_EQ(CString(L"C:\\Mail\\Alpha.mbox"), entry.GetToolTipText());
}

TEST(RibbonRecentFiles, PinPartKeepsItsWidthAndTheHeadingsLineIsDrawnForItsMenu)
{
    CLxRecentFileButton entry;
    entry.hasPin = TRUE;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(PinLook));
    for (BOOL pinned : {TRUE, FALSE}) {
        entry.isPinned = pinned;
        // The same 18 for both states although the pins are 10 and 20 wide, so the room left for
        // the file name does not jump when a pin is switched.
        EXPECT_EQ(18, entry.GetDropDownImageWidth()) << pinned;
    }
    // The heading's line under it is drawn for the menu that shows it.
    CLxRecentFileLabel label(L"Recent Documents");
    label.rect = CRect(0, 0, 200, 20);
    // Has no window of its own; the label needs it only as the menu to name when it draws the
    // line.
    CLxRibbonPanelMenuBar menuBar(nullptr, 100);
    label.SetParentMenu(&menuBar);
    TestSurface surface(200, 20);
    PinLook::separatorBars.clear();
    label.Draw(&surface.Dc());
    EXPECT_EQ(std::vector<CLxBaseControlBar*>{&menuBar}, PinLook::separatorBars);
    CLxVisualManager::SetDefaultManager(nullptr);
}

// A press on the application button where it is drawn over the menu's own frame closes the menu too.
TEST_F(RibbonApplicationTest, APressOnTheButtonOverTheMenusFrameClosesTheMenu)
{
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
    ASSERT_NE(nullptr, menu);
    CRect place = button->rect;
    Bar().ClientToScreen(place);
    menu->ScreenToClient(place);
    CRect barRect;
    menuBar->GetWindowRect(barRect);
    menu->ScreenToClient(barRect);
    CRect client;
    menu->GetClientRect(client);
    // A point of the popup's own area (not its item bar) that lies on the button.
    CPoint press(-1, -1);
    // Searches from the button's lowest row upwards, because the lower part reaches into the menu.
    // The inner break leaves one row only; the test on press.y ends the outer loop once a point is
    // found.
    for (int y = place.bottom - 1; y >= place.top && press.y < 0; --y) {
        for (int x = place.left; x < place.right; ++x) {
            if (client.PtInRect(CPoint(x, y)) && !barRect.PtInRect(CPoint(x, y))) {
                press = CPoint(x, y);
                break;
            }
        }
    }
    ASSERT_NE(CPoint(-1, -1), press) << "the button lies over the menu's frame";
    // Sent straight to the popup in its own client coordinates, since the point belongs to the
    // frame and not to the item bar inside it.
    menu->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    EXPECT_TRUE(PumpAppMessagesUntil([this] { return !MenuOpen(); }));
    EXPECT_TRUE(frame->commands.empty());
}

// In the 2007 look the line under the recent files' heading ends at the frame around the list.
TEST_F(RibbonApplicationTest, TheRecentListHeadingsLineEndsAtTheListsFrameIn2007)
{
    // Setting the look in a local object restores the default even when a failed ASSERT ends the
    // test early.
    struct Look {
        Look() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007)); }
        ~Look() { CLxVisualManager::SetDefaultManager(nullptr); }
    } look;
    CLxRibbonPanelMenuBar* menuBar = OpenMenu();
    ASSERT_NE(nullptr, menuBar);
    CLxRibbonRecentFilesList* list = MenuList(menuBar);
    ASSERT_TRUE(list != nullptr && list->GetCount() > 0);
    const CRect heading = list->GetElement(0)->rect;
    CRect client;
    menuBar->GetClientRect(client);
    // There must be room to the right of the list's frame, or the last count would look at an
    // empty strip.
    ASSERT_GT(client.right, list->rect.right + 2);
    TestSurface surface(client.Width(), client.Height());
    surface.CopyFromWindow(menuBar->GetSafeHwnd());
    surface.SavePng("recent_heading_2007");
    // The line is there under the heading's text, in the colour of its first row.
    const int y = heading.bottom - 2;
    // Taken on the line itself and then compared with a pixel near the heading's top. If the two
    // were equal there would be no visible line, and its colour would prove nothing further right.
    const COLORREF line = surface.Color(heading.CenterPoint().x, y);
    EXPECT_NE(line, surface.Color(heading.CenterPoint().x, heading.top + 2));
    // Nothing of it lies right of the list's frame.
    EXPECT_EQ(0, surface.CountColor(CRect(list->rect.right, y, client.right, y + 1), line));
    button->ClosePopupMenu();
    PumpRibbon(20);
}

namespace {

BOOL CALLBACK CountShownPopupMenu(HWND window, LPARAM count)
{
    // FromHandlePermanent returns just windows that already have an object and creates no
    // temporary ones. For other windows it gives null, which the cast passes on, so they are not
    // counted.
    if (::IsWindowVisible(window) && DYNAMIC_DOWNCAST(CLxPopupMenu, CWnd::FromHandlePermanent(window)) != nullptr)
        ++*reinterpret_cast<int*>(count);
    // A return of TRUE makes the enumeration go on to the next window of the thread.
    return TRUE;
}

} // namespace

// The application button sends the element's notice before its menu and opens nothing but the application menu, even
// with a menu handle of its own.
TEST_F(RibbonApplicationTest, TheButtonOpensOnlyTheApplicationMenu)
{
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, kOutlineCmd, L"Outline");
    // The button now has a menu of its own that an ordinary ribbon button could show, so a second
    // popup would turn up in the count.
    button->SetMenu(handle, FALSE);
    CLxRibbonPanelMenuBar* bar = OpenMenu();
    ASSERT_NE(nullptr, bar);
    int shown = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountShownPopupMenu, reinterpret_cast<LPARAM>(&shown));
    // Counts the visible popup menus of the thread; the next check makes sure that the one found
    // is the button's.
    EXPECT_EQ(1, shown) << "popup menus shown";
    EXPECT_EQ(CLxPopupMenu::GetActiveMenu(), button->popupMenu);
    button->ClosePopupMenu();
    PumpRibbon(30);
    for (int i = 0; i < 2; ++i)
        TypeKey(VK_ESCAPE);
    PumpRibbon(30);
    // Takes the handle off the button before it is destroyed, so the button is not left holding a
    // dead menu.
    button->SetMenu(nullptr, FALSE);
    ::DestroyMenu(handle);
}
