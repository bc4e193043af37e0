// Key tips of the ribbon bar driven by real input: Alt held shows the tabs' tips after the delay, a tab's tip opens
// its category's tips, an element's tip sends its command, two-letter tips narrow by their first letter, Escape goes
// back a level and leaves, the tip windows paint their element's keys and stay inside the work area; a menu opened
// by its tip shows its items' tips (none for items scrolled out of it) and Escape brings back the category's.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonKeyTip.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

#include <string>

namespace {

class RibbonKeyTipTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        const struct {
            UINT id;
            LPCWSTR keys;
        } keys[] = {{kPasteCmd, L"V"}, {kFindCmd, L"FD"}, {kReplaceCmd, L"FR"}, {kZoomCmd, L"Z"}, {kRulerCmd, L"R"}};
        for (const auto& entry : keys) {
            CLxBaseRibbonElement* element = Bar().FindByID(entry.id, FALSE);
            ASSERT_NE(nullptr, element);
            element->SetKeys(entry.keys);
        }
    }

    // The shown tips: element and screen rectangle.
    std::vector<std::pair<CLxBaseRibbonElement*, CRect>> ShownTips()
    {
        std::vector<std::pair<CLxBaseRibbonElement*, CRect>> shown;
        for (CLxRibbonKeyTip* tip : VisibleKeyTips(Bar())) {
            CRect rect;
            tip->GetWindowRect(rect);
            shown.emplace_back(tip->GetElement(), rect);
        }
        return shown;
    }

    std::vector<CString> ShownKeys()
    {
        std::vector<CString> keys;
        for (const auto& tip : ShownTips())
            keys.push_back(tip.first->GetKeys());
        return keys;
    }

    // A menu button "More" with the key tip M at the end of the Editing panel, holding the items given.
    CLxRibbonButton* AddMoreButton(const std::vector<std::pair<UINT, CString>>& items)
    {
        auto* more = new CLxRibbonButton(0, L"More", -1, 0);
        more->SetKeys(L"M");
        for (const auto& item : items)
            more->AddSubItem(new CLxRibbonButton(item.first, item.second));
        home->GetPanel(3)->Add(more);
        SetBarWidth(1100);
        return more;
    }

    // F10, the Home tab's tip, then the More button's tip.
    static void OpenMoreByKeyTips()
    {
        TypeKey(VK_F10);
        TypeKey('H');
        TypeKey('M');
        PumpRibbon(60);
    }

    CRect ScreenRect(CLxBaseRibbonElement* element)
    {
        CRect rect = element->rect;
        Bar().ClientToScreen(rect);
        return rect;
    }
};

// Closes a popup menu that holds the test inside a nested message loop, so that a test that fails to close one
// never hangs.
struct KeyTipMenuWatchdog {
    static void Close()
    {
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->PostMessage(WM_CLOSE);
    }
    NestedLoopWatchdog watch{&KeyTipMenuWatchdog::Close};
};

bool KeyTipRectsOverlap(const CRect& a, const CRect& b)
{
    CRect common;
    return common.IntersectRect(a, b) != FALSE;
}

} // namespace

TEST_F(RibbonKeyTipTest, AltHeldShowsTheTabTipsUnderTheirTabsAfterTheDelay)
{
    Bar().keyTipDelay = 150;
    INPUT down = KeyInput(VK_MENU, FALSE);
    ::SendInput(1, &down, sizeof(INPUT));
    for (int i = 0; i < 100 && ShownTips().empty(); ++i)
        PumpRibbon(20);
    const auto tips = ShownTips();
    ASSERT_EQ(2u, tips.size());
    EXPECT_EQ(&home->GetTab(), tips[0].first);
    EXPECT_EQ(&view->GetTab(), tips[1].first);
    EXPECT_FALSE(KeyTipRectsOverlap(tips[0].second, tips[1].second));
    for (const auto& tip : tips) {
        const CRect tab = ScreenRect(tip.first);
        EXPECT_NEAR(tab.CenterPoint().x, tip.second.CenterPoint().x, 3);
        // Under the tab's text: the tip's top lies inside the tab's lower half.
        EXPECT_GT(tip.second.top, tab.CenterPoint().y - 2);
        EXPECT_LT(tip.second.top, tab.bottom);
        EXPECT_GT(tip.second.Width(), 0);
    }
    INPUT up = KeyInput(VK_MENU, TRUE);
    ::SendInput(1, &up, sizeof(INPUT));
    PumpRibbon(40);
    // Released, the tips stay and the bar has the keyboard.
    EXPECT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ((std::vector<CString>{L"H", L"W"}), ShownKeys());
    EXPECT_EQ(0, Bar().keyTipLevel);
}

// Cancel mode stops the delay that Alt started: the top-level key tips do not come afterwards.
// A tooltip shown when the key tips come keeps its place above every one of them.
TEST_F(RibbonKeyTipTest, AShownTooltipStaysAboveTheKeyTips)
{
    CToolTipCtrl* tip = Bar().GetToolTip();
    ASSERT_NE(nullptr, tip);
    ASSERT_NE(nullptr, tip->GetSafeHwnd());
    const CRect tab = ScreenRect(&home->GetTab());
    tip->SetWindowPos(&CWnd::wndTopMost, tab.left, tab.top, 120, 60, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(tip->IsWindowVisible());
    Bar().ShowKeyTips(nullptr, TRUE);
    const auto tips = VisibleKeyTips(Bar());
    ASSERT_EQ(2u, tips.size());
    ASSERT_TRUE(tip->IsWindowVisible());
    for (CLxRibbonKeyTip* keyTip : tips) {
        BOOL below = FALSE;
        for (HWND w = ::GetWindow(tip->m_hWnd, GW_HWNDNEXT); w != nullptr && !below; w = ::GetWindow(w, GW_HWNDNEXT))
            below = w == keyTip->m_hWnd;
        EXPECT_TRUE(below) << CStringA(keyTip->GetKeys()).GetString();
    }
    tip->ShowWindow(SW_HIDE);
    Bar().DeactivateKeyboardMode(TRUE);
}

TEST_F(RibbonKeyTipTest, CancelModeStopsTheKeyTipDelay)
{
    Bar().keyTipDelay = 5000;
    ASSERT_FALSE(Bar().ProcessKeyTipKey(frame, VK_MENU, 0));
    ASSERT_TRUE(Bar().keyTipTimerOn);
    Bar().keyTipsShown = TRUE;
    Bar().SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(Bar().keyTipTimerOn);
    EXPECT_FALSE(Bar().keyTipsShown);
    EXPECT_FALSE(Bar().KillTimer(2)) << "the delay timer no longer runs";
}

TEST_F(RibbonKeyTipTest, TabTipShowsItsCategoryTipsAndAnElementTipSendsTheCommand)
{
    TypeKey(VK_F10);
    ASSERT_EQ((std::vector<CString>{L"H", L"W"}), ShownKeys());
    TypeKey('W');
    EXPECT_EQ(view, Bar().GetActiveCategory());
    EXPECT_EQ(1, Bar().keyTipLevel);
    ASSERT_EQ((std::vector<CString>{L"R", L"Z"}), ShownKeys());
    const auto tips = ShownTips();
    for (size_t i = 0; i < tips.size(); ++i) {
        // Each tip hangs from its element.
        CRect around = ScreenRect(tips[i].first);
        around.InflateRect(tips[i].second.Width(), tips[i].second.Height());
        EXPECT_TRUE(around.PtInRect(tips[i].second.CenterPoint()));
        for (size_t j = i + 1; j < tips.size(); ++j)
            EXPECT_FALSE(KeyTipRectsOverlap(tips[i].second, tips[j].second));
    }
    TypeKey('Z');
    PumpRibbon(30);
    EXPECT_EQ(std::vector<UINT>{kZoomCmd}, frame->commands);
    EXPECT_EQ(-1, Bar().keyTipLevel);
    EXPECT_TRUE(Bar().GetKeyTips().IsEmpty());
    EXPECT_NE(Bar().GetSafeHwnd(), ::GetFocus());
}

// A gallery whose icons move while the category's tips show takes the tips away: they would point at old places.
TEST_F(RibbonKeyTipTest, GalleryScrolledWhileTheTipsShowHidesThem)
{
    auto* gallery = new CLxRibbonPaletteButton(0x9380, L"Styles");
    FillStrip(gallery->images, 32, 40, LargeImageColor);
    gallery->SetItems(40);
    gallery->SetColumns(4);
    gallery->SetKeys(L"G");
    home->AddPanel(L"Styles")->Add(gallery);
    SetBarWidth(1800);
    ASSERT_FALSE(gallery->IsButtonMode());
    ASSERT_GT(gallery->scrollRowsMax, 0);
    CLxRibbonPaletteIcon* down = nullptr;
    for (INT_PTR i = 0; i < gallery->elements.GetSize(); ++i) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, gallery->elements[i]);
        if (icon != nullptr && icon->index == CLxRibbonPaletteIcon::ScrollDown)
            down = icon;
    }
    ASSERT_NE(nullptr, down);
    TypeKey(VK_F10);
    TypeKey('H');
    PumpRibbon(30);
    ASSERT_EQ(1, Bar().keyTipLevel);
    ASSERT_FALSE(ShownTips().empty());
    gallery->OnClickIcon(down);
    PumpRibbon(30);
    EXPECT_EQ(1, gallery->scrollRow);
    EXPECT_TRUE(ShownTips().empty());
    EXPECT_FALSE(Bar().keyTipsShown);
    TypeKey(VK_ESCAPE);
    TypeKey(VK_ESCAPE);
}

// A gallery in the ribbon has one tip of its own among its category's tips, none for its icons.
TEST_F(RibbonKeyTipTest, GalleryShowsOneTipOfItsOwnAmongTheCategorysTips)
{
    auto* gallery = new CLxRibbonPaletteButton(0x9380, L"Styles");
    FillStrip(gallery->images, 32, 40, LargeImageColor);
    gallery->SetItems(40);
    gallery->SetColumns(4);
    gallery->SetKeys(L"G");
    home->AddPanel(L"Styles")->Add(gallery);
    SetBarWidth(1800);
    ASSERT_FALSE(gallery->IsButtonMode());
    TypeKey(VK_F10);
    TypeKey('H');
    PumpRibbon(30);
    ASSERT_EQ(1, Bar().keyTipLevel);
    int galleryTips = 0;
    int iconTips = 0;
    for (const auto& tip : ShownTips()) {
        galleryTips += tip.first == gallery ? 1 : 0;
        iconTips += tip.first->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) ? 1 : 0;
    }
    EXPECT_EQ(1, galleryTips);
    EXPECT_EQ(0, iconTips);
    TypeKey(VK_ESCAPE);
    TypeKey(VK_ESCAPE);
}

// The tips of a category's elements stay off the panels' captions, so the panel names stay readable.
TEST_F(RibbonKeyTipTest, ElementTipsLeaveThePanelCaptionsUncovered)
{
    TypeKey(VK_F10);
    TypeKey('H');
    ASSERT_EQ(home, Bar().GetActiveCategory());
    const auto tips = ShownTips();
    ASSERT_FALSE(tips.empty());
    for (int i = 0; i < home->GetPanelCount(); ++i) {
        CRect caption = home->GetPanel(i)->captionRect;
        if (caption.IsRectEmpty())
            continue;
        Bar().ClientToScreen(caption);
        for (const auto& tip : tips)
            EXPECT_FALSE(KeyTipRectsOverlap(tip.second, caption))
                << "a tip of " << CStringA(tip.first->GetKeys()).GetString() << " covers caption " << i;
    }
    TypeKey(VK_ESCAPE);
    TypeKey(VK_ESCAPE);
}

TEST_F(RibbonKeyTipTest, TwoLetterTipsNarrowByTheirFirstLetter)
{
    TypeKey(VK_F10);
    TypeKey('H');
    ASSERT_EQ((std::vector<CString>{L"V", L"FD", L"FR"}), ShownKeys());
    TypeKey('F');
    EXPECT_EQ((std::vector<CString>{L"FD", L"FR"}), ShownKeys());
    EXPECT_TRUE(frame->commands.empty());
    TypeKey('R');
    PumpRibbon(30);
    EXPECT_EQ(std::vector<UINT>{kReplaceCmd}, frame->commands);
    EXPECT_TRUE(ShownTips().empty());
}

TEST_F(RibbonKeyTipTest, EscapeGoesBackALevelThenLeaves)
{
    TypeKey(VK_F10);
    TypeKey('H');
    ASSERT_EQ(1, Bar().keyTipLevel);
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(0, Bar().keyTipLevel);
    EXPECT_EQ((std::vector<CString>{L"H", L"W"}), ShownKeys());
    EXPECT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(-1, Bar().keyTipLevel);
    EXPECT_TRUE(ShownTips().empty());
    EXPECT_NE(Bar().GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonKeyTipTest, TipWindowPaintsItsElementsKeys)
{
    TypeKey(VK_F10);
    TypeKey('H');
    PumpRibbon(40);
    const CLxRibbonKeyTipArray& tips = Bar().GetKeyTips();
    CLxRibbonKeyTip* paste = nullptr;
    for (INT_PTR i = 0; i < tips.GetSize(); i++) {
        if (tips[i]->GetElement()->GetID() == kPasteCmd)
            paste = tips[i];
    }
    ASSERT_NE(nullptr, paste);
    CRect client;
    paste->GetClientRect(client);
    TestSurface shown(client.Width(), client.Height());
    shown.CopyFromWindow(paste->GetSafeHwnd());

    // The same tip drawn with the element's keys, and with other keys, in the bar's font.
    HFONT barFont = reinterpret_cast<HFONT>(Bar().SendMessage(WM_GETFONT));
    CFont* font = barFont != nullptr ? CFont::FromHandle(barFont) : &g_globalUiData.regularFont;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    auto drawn = [&](LPCWSTR keys, TestSurface& surface) {
        CFont* old = surface.Dc().SelectObject(font);
        surface.Dc().SetBkMode(TRANSPARENT);
        CLxVisualManager::GetInstance()->DrawRibbonKeyTip(&surface.Dc(), paste->GetElement(), client, keys);
        surface.Dc().SelectObject(old);
    };
    TestSurface own(client.Width(), client.Height(), face);
    drawn(L"V", own);
    // The letter reads on the tip's own fill, whatever the system's info text colour.
    EXPECT_GE(MarkContrast(own, CRect(2, 2, client.right - 2, client.bottom - 2), CPoint(2, client.Height() / 2)), 3.0);
    TestSurface other(client.Width(), client.Height(), face);
    drawn(L"X", other);
    EXPECT_EQ(0, shown.CountDifferences(own));
    EXPECT_GT(shown.CountDifferences(other), 0);
    EXPECT_GT(own.CountDifferences(other), 0);

    // The bar with its tips over it, as a person sees them.
    CRect bar;
    Bar().GetClientRect(bar);
    TestSurface picture(bar.Width(), bar.Height());
    picture.CopyFromWindow(Bar().GetSafeHwnd());
    for (const auto& tip : ShownTips()) {
        CRect place = tip.second;
        Bar().ScreenToClient(place);
        for (INT_PTR i = 0; i < tips.GetSize(); i++) {
            if (tips[i]->GetElement() != tip.first || !tips[i]->IsWindowVisible())
                continue;
            TestSurface one(place.Width(), place.Height());
            one.CopyFromWindow(tips[i]->GetSafeHwnd());
            ::BitBlt(picture.Dc().GetSafeHdc(), place.left, place.top, place.Width(), place.Height(),
                     one.Dc().GetSafeHdc(), 0, 0, SRCCOPY);
        }
    }
    EXPECT_TRUE(picture.SavePng("keytips_home"));
}

namespace {

// A button that says whether it lies outside its parent's view as the test sets it.
class ViewProbeButton : public CLxRibbonButton {
public:
    ViewProbeButton() : CLxRibbonButton(0x93F0, L"Probe\nQ") {}
    BOOL IsOutOfParentView() override { return outOfView; }
    BOOL outOfView = FALSE;
};

} // namespace

// The tip asks its element whether it lies outside its parent's view; one that does is hidden, not moved.
TEST_F(RibbonKeyTipTest, TipOfAnElementOutsideItsParentsViewIsHidden)
{
    auto* probe = new ViewProbeButton;
    home->GetPanel(0)->Add(probe);
    Bar().ForceRecalcLayout();
    PumpRibbon(40);
    ASSERT_FALSE(probe->rect.IsRectEmpty());
    CLxRibbonKeyTip tip(probe, FALSE);
    ASSERT_TRUE(tip.Show(TRUE));
    EXPECT_TRUE(tip.IsWindowVisible());
    probe->outOfView = TRUE;
    EXPECT_TRUE(tip.Show(TRUE));
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.DestroyWindow();
}

TEST_F(RibbonKeyTipTest, TipPastTheWorkAreaIsMovedBackInside)
{
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The frame runs off the right edge: the Home tab lies partly outside.
    frame->SetWindowPos(nullptr, work.right - 40, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpRibbon(40);
    TypeKey(VK_F10);
    const auto tips = ShownTips();
    ASSERT_FALSE(tips.empty());
    ASSERT_EQ(&home->GetTab(), tips[0].first);
    const CRect tip = tips[0].second;
    EXPECT_EQ(work.right, tip.right);
    EXPECT_GE(tip.top, work.top);
}

TEST_F(RibbonKeyTipTest, MenuOpenedByItsTipShowsItsItemsTipsAndEscapeGoesBackToTheCategory)
{
    // A menu button in the Editing panel; its items take their tips from their mnemonics.
    CLxRibbonButton* more = AddMoreButton({{kLeftCmd, L"Align &Left"}, {kRightCmd, L"Align &Right"}});
    ASSERT_FALSE(more->rect.IsRectEmpty());
    KeyTipMenuWatchdog watchdog;
    OpenMoreByKeyTips();
    ASSERT_NE(nullptr, more->popupMenu);
    EXPECT_EQ(1, Bar().keyTipLevel);
    EXPECT_EQ((std::vector<CString>{L"L", L"R"}), ShownKeys());
    // Each tip hangs from its item inside the open menu.
    CRect popup;
    more->popupMenu->GetWindowRect(popup);
    for (const auto& tip : ShownTips())
        EXPECT_TRUE(popup.PtInRect(tip.second.TopLeft())) << static_cast<LPCWSTR>(tip.first->GetText());

    // Escape closes the menu and brings back the category's tips.
    TypeKey(VK_ESCAPE);
    PumpRibbon(40);
    EXPECT_EQ(nullptr, more->popupMenu);
    EXPECT_EQ(1, Bar().keyTipLevel);
    EXPECT_EQ(home, Bar().keyTipLevelObject);
    EXPECT_EQ((std::vector<CString>{L"V", L"FD", L"FR", L"M"}), ShownKeys());

    // Opened again, an item's tip sends its command and ends keyboard mode.
    TypeKey('M');
    PumpRibbon(60);
    ASSERT_NE(nullptr, more->popupMenu);
    TypeKey('R');
    PumpRibbon(40);
    EXPECT_EQ(std::vector<UINT>{kRightCmd}, frame->commands);
    EXPECT_EQ(nullptr, more->popupMenu);
    EXPECT_EQ(-1, Bar().keyTipLevel);
    EXPECT_TRUE(ShownTips().empty());
}

TEST_F(RibbonKeyTipTest, TipsOfItemsBelowTheEndOfATallMenuStayHidden)
{
    std::vector<std::pair<UINT, CString>> items;
    for (int i = 0; i < 60; ++i)
        items.emplace_back(
            kLeftCmd,
            CString(("Item &" + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i)).c_str()));
    CLxRibbonButton* more = AddMoreButton(items);
    KeyTipMenuWatchdog watchdog;
    OpenMoreByKeyTips();
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, more->popupMenu);
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(menu->CanScrollDown()) << "the column is taller than its popup";
    CRect client;
    menu->GetPanelMenuBar().GetClientRect(client);
    const auto tips = ShownTips();
    ASSERT_FALSE(tips.empty());
    EXPECT_LT(tips.size(), 60u);
    for (const auto& tip : tips) {
        const CRect item = tip.first->rect;
        EXPECT_TRUE(item.top >= client.top && item.bottom <= client.bottom)
            << static_cast<LPCWSTR>(tip.first->GetText());
    }
    TypeKey(VK_ESCAPE);
    PumpRibbon(40);
    EXPECT_EQ(nullptr, more->popupMenu);
}

TEST_F(RibbonKeyTipTest, AClickTheFrameSeesLeavesKeyTipMode)
{
    TypeKey(VK_F10);
    ASSERT_EQ(0, Bar().keyTipLevel);
    ASSERT_FALSE(ShownTips().empty());
    // A press on the frame itself, outside the bar, as the frame's message filter sees it.
    CRect client;
    frame->GetClientRect(client);
    MSG msg = {};
    msg.hwnd = frame->GetSafeHwnd();
    msg.message = WM_LBUTTONDOWN;
    msg.wParam = MK_LBUTTON;
    msg.lParam = MAKELPARAM(client.CenterPoint().x, client.bottom - 5);
    EXPECT_FALSE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(-1, Bar().keyTipLevel);
    EXPECT_TRUE(ShownTips().empty());
}

// Alt+letter of a tab's tip opens that category's tips at once; a letter no top-level tip starts with changes nothing.
TEST_F(RibbonKeyTipTest, AltWithATabsLetterOpensItsCategoryTips)
{
    struct Case {
        const char* name;
        WORD key;
        CLxRibbonCategory* active;
        int level;
        std::vector<CString> keys;
        BOOL locked;
    };
    const Case cases[] = {
        {"tab's letter", 'W', view, 1, {L"R", L"Z"}, FALSE},
        {"no tip's letter", 'Q', home, -1, {}, FALSE},
        {"locked (modal) bar", 'W', home, -1, {}, TRUE},
    };
    // The tips of Alt held alone do not come while the letter is typed.
    Bar().keyTipDelay = 60000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar().SetActiveCategory(home);
        Bar().isLocked = c.locked;
        EXPECT_EQ(c.locked, LxFrameRibbonServices().IsModal(&Bar()));
        frame->SetFocus();
        PumpRibbon(30);
        const HWND focus = ::GetFocus();
        INPUT down[] = {KeyInput(VK_MENU, FALSE), KeyInput(c.key, FALSE)};
        ::SendInput(2, down, sizeof(INPUT));
        PumpRibbon(60);
        INPUT up[] = {KeyInput(c.key, TRUE), KeyInput(VK_MENU, TRUE)};
        ::SendInput(2, up, sizeof(INPUT));
        PumpRibbon(60);
        EXPECT_EQ(c.active, Bar().GetActiveCategory());
        EXPECT_EQ(c.level, Bar().keyTipLevel);
        EXPECT_EQ(c.keys, ShownKeys());
        if (c.level < 0)
            EXPECT_EQ(focus, ::GetFocus());
        else
            EXPECT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
        Bar().DeactivateKeyboardMode(TRUE);
        Bar().isLocked = FALSE;
    }
    EXPECT_TRUE(frame->commands.empty());
}

// A press that reaches the bar itself (no frame's pre-processing saw it) ends keyboard mode and gives the keyboard
// back to the frame.
TEST_F(RibbonKeyTipTest, AClickInKeyboardModeGivesTheFocusBackToTheFrame)
{
    TypeKey(VK_F10);
    ASSERT_EQ(0, Bar().keyTipLevel);
    ASSERT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
    const CPoint tab = TabCentre(view);
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.x, tab.y));
    Bar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(tab.x, tab.y));
    PumpRibbon(30);
    EXPECT_EQ(-1, Bar().keyTipLevel);
    EXPECT_TRUE(ShownTips().empty());
    EXPECT_EQ(frame->GetSafeHwnd(), ::GetFocus()) << "the bar kept the keyboard";
}
