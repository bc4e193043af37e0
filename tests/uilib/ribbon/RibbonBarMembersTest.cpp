// Vertical categories, the panel menu bar's pointer guard and auto-repeat, the elements of the tab row, the
// additional element, the caption's clicks and the system menu, driven by real input where they are about input.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <memory>

namespace {

// A button that repeats while held and counts its repetitions.
class MembersRepeatButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(MembersRepeatButton)
public:
    // No command: releasing it leaves the menu open.
    MembersRepeatButton() : CLxRibbonButton(0, L"Repeat", 2, 2) {}
    BOOL IsAutoRepeat() override { return TRUE; }
    BOOL OnAutoRepeat() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(MembersRepeatButton, CLxRibbonButton)

// Real input in one batch: press at one screen point, move to another, release there.
void DragScreenBatch(CPoint from, CPoint to)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    auto absolute = [&](CPoint point, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65535, width);
        input.mi.dy = MulDiv(point.y, 65535, height);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
        return input;
    };
    INPUT inputs[] = {absolute(from, 0), absolute(from, MOUSEEVENTF_LEFTDOWN), absolute(to, 0),
                      absolute(to, MOUSEEVENTF_LEFTUP)};
    ::SendInput(4, inputs, sizeof(INPUT));
    PumpRibbon(200);
}

void MoveCursorBatch(CPoint screen)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, width);
    input.mi.dy = MulDiv(screen.y, 65535, height);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpRibbon(60);
}

} // namespace

// The layout refresh after a state load re-creates the library's fonts (a stale text height is measured again), and
// the bar's font, one of them, stays in use with its new handle.
TEST_F(RibbonBarTest, LayoutRefreshRecreatesTheLibraryFonts)
{
    const int saved = g_globalUiData.textHeight;
    g_globalUiData.textHeight = -7;
    Bar().ForceRecalcLayout();
    EXPECT_NE(-7, g_globalUiData.textHeight);
    EXPECT_GT(g_globalUiData.textHeight, 0);
    EXPECT_NE(nullptr, Bar().GetBarFont()->GetSafeHandle());
    g_globalUiData.textHeight = saved;
}

// The layout refresh also resets the panels of the category that the application button opens as the backstage.
TEST_F(RibbonBarTest, LayoutRefreshResetsTheBackstageCategorysPanels)
{
    auto* backstage = new TestCategory;
    CLxRibbonPanel* panel = backstage->AddPanel(L"Pages");
    Bar().backstageCategory = backstage;
    panel->collapseRequested = TRUE;
    Bar().ForceRecalcLayout();
    EXPECT_FALSE(panel->collapseRequested);
}

// Context captions are searched by command after the main and backstage categories and before the categories; when
// only visible elements are asked for, a caption that is not shown is passed over.
TEST_F(RibbonBarTest, ContextCaptionsAreFoundByCommandBeforeTheCategories)
{
    CLxRibbonContextCaption* caption = Bar().FindContextCaption(kPictureContext);
    ASSERT_NE(nullptr, caption);
    CLxBaseRibbonElement* italic = home->FindByID(kItalicCmd);
    ASSERT_NE(nullptr, italic);
    caption->id = kItalicCmd;
    for (BOOL shown : {TRUE, FALSE}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Bar().ShowContextCategories(kPictureContext, shown);
        Bar().RecalcLayout();
        ASSERT_EQ(shown, !caption->rect.IsRectEmpty());
        EXPECT_EQ(caption, Bar().FindByID(kItalicCmd, FALSE));
        EXPECT_EQ(shown ? caption : italic, Bar().FindByID(kItalicCmd, TRUE));
    }
    caption->id = 0;
}

namespace {

HWND g_ncPaintTarget = nullptr;
int g_ncPaints = 0;

LRESULT CALLBACK CountNcPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_ncPaintTarget && message->message == WM_NCPAINT)
        ++g_ncPaints;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// A new horizontal backstage scroll value redraws the frame's border at once (the look draws no composed frame); the
// same value again redraws nothing.
TEST_F(RibbonBarTest, BackstageScrollValueRedrawsTheFramesBorder)
{
    ASSERT_FALSE(CLxVisualManager::GetInstance()->IsDwmCompositionEnabled());
    g_ncPaintTarget = frame->GetSafeHwnd();
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountNcPaints, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    for (int value : {17, 17, 0}) {
        g_ncPaints = 0;
        const BOOL changed = value != Bar().backstageScrollH;
        Bar().SetBackstageScrollH(value);
        EXPECT_EQ(changed, g_ncPaints > 0) << value;
    }
    ::UnhookWindowsHookEx(hook);
}

// ---- Vertical categories ----

TEST_F(RibbonBarTest, VerticalCategoryStacksItsPanelsAtTheFullWidth)
{
    home->SetVerticalLayout(TRUE);
    CClientDC dc(&Bar());
    CFont* old = dc.SelectObject(Bar().GetBarFont());
    const int offset = CLxVisualManager::GetInstance()->GetRibbonCategoryTopOffset();
    const int reserve = g_globalUtils.ScaleByDPI(16);
    home->rect = CRect(10, 0, 170, 2000);
    home->RecalcLayout(&dc);
    const CRect content(14, 2 * offset, 166, 1992);
    struct Row {
        const wchar_t* name;
    };
    const Row rows[] = {{L"Clipboard"}, {L"Font"}, {L"Paragraph"}, {L"Editing"}};
    int y = content.top;
    for (int i = 0; i < 4; ++i) {
        CLxRibbonPanel* panel = home->GetPanel(i);
        SCOPED_TRACE(::testing::Message() << static_cast<LPCWSTR>(panel->name));
        EXPECT_EQ(CString(rows[i].name), panel->name);
        const CRect expected(content.left, y, content.right, y + panel->GetHeight(&dc) + reserve);
        EXPECT_EQ(expected, panel->rect);
        // A stacked panel is never collapsed, and its elements lie inside it.
        EXPECT_FALSE(panel->IsCollapsed());
        for (int k = 0; k < panel->GetCount(); ++k) {
            if (!panel->GetElement(k)->rect.IsRectEmpty())
                ExpectInside(panel->GetElement(k)->rect, panel->rect, "element");
        }
        y = panel->rect.bottom + 8;
    }
    EXPECT_EQ(y - content.top + reserve, home->contentHeight);
    // Everything fits: neither scroll button shows, and the category does not scroll sideways.
    EXPECT_TRUE(home->GetScrollLeft().rect.IsRectEmpty());
    EXPECT_TRUE(home->GetScrollRight().rect.IsRectEmpty());
    EXPECT_FALSE(home->ScrollHorizontal(FALSE, 0));
    dc.SelectObject(old);
}

TEST_F(RibbonBarTest, VerticalCategoryScrollsByItsButtonsInsideItsRange)
{
    home->SetVerticalLayout(TRUE);
    Bar().RecalcLayout();
    PumpRibbon(30);
    const CRect page = home->rect;
    ASSERT_FALSE(page.IsRectEmpty());
    ASSERT_GT(home->contentHeight, page.Height());
    const int last = home->contentHeight - page.Height();
    const int h16 = g_globalUtils.ScaleByDPI(16);
    EXPECT_TRUE(home->GetScrollLeft().rect.IsRectEmpty());
    EXPECT_EQ(CRect(page.left, page.bottom - h16, page.right, page.bottom), home->GetScrollRight().rect);
    // Each click on the lower button scrolls 50 pixels down, never past the end; the upper one comes back.
    const BOOL downs[] = {TRUE, TRUE, FALSE};
    int expected = 0;
    for (BOOL down : downs) {
        CLxRibbonCategoryScroll& button = down ? home->GetScrollRight() : home->GetScrollLeft();
        ASSERT_FALSE(button.rect.IsRectEmpty());
        expected = std::max(0, std::min(last, expected + (down ? 50 : -50)));
        ClickBar(button.rect.CenterPoint());
        EXPECT_EQ(expected, home->scrollOffset) << down;
    }
    EXPECT_FALSE(home->GetScrollLeft().rect.IsRectEmpty());
    EXPECT_FALSE(home->ScrollVertical(TRUE, 100000) && home->scrollOffset != 0);
    EXPECT_EQ(0, home->scrollOffset);
    EXPECT_FALSE(home->ScrollVertical(TRUE, 0));
}

TEST_F(RibbonBarTest, VerticalCategoryLaidOutAgainWhileScrolledKeepsItsPlaceAndItsWholeRange)
{
    home->SetVerticalLayout(TRUE);
    Bar().RecalcLayout();
    PumpRibbon(30);
    const CRect page = home->rect;
    const int height = home->contentHeight;
    ASSERT_GT(height - page.Height(), 100);
    ASSERT_TRUE(home->ScrollVertical(FALSE, 0));
    ASSERT_TRUE(home->ScrollVertical(FALSE, 0));
    ASSERT_EQ(100, home->scrollOffset);
    std::vector<CRect> scrolled;
    for (int i = 0; i < home->GetPanelCount(); ++i)
        scrolled.push_back(home->GetPanel(i)->rect);
    // A layout of the bar at the same size, as after a context change: the page stays where the user scrolled it,
    // and its height is still measured whole.
    for (int pass = 0; pass < 2; ++pass) {
        Bar().RecalcLayout();
        EXPECT_EQ(page, home->rect);
        EXPECT_EQ(100, home->scrollOffset);
        EXPECT_EQ(height, home->contentHeight);
        for (int i = 0; i < home->GetPanelCount(); ++i)
            EXPECT_EQ(scrolled[i], home->GetPanel(i)->rect) << i;
    }
    EXPECT_FALSE(home->GetScrollLeft().rect.IsRectEmpty());
    // The whole range is still there to scroll through.
    int steps = 0;
    while (home->ScrollVertical(FALSE, 0) && steps < 100)
        ++steps;
    EXPECT_EQ(height - page.Height(), home->scrollOffset);
    // At the end of the range, a layout keeps the page at its end.
    Bar().RecalcLayout();
    EXPECT_EQ(height - page.Height(), home->scrollOffset);
    EXPECT_EQ(height, home->contentHeight);
}

// ---- Category and panel lookups ----

TEST_F(RibbonBarTest, CategoryFindsThePanelOfAnElementAndItsMainPanel)
{
    CLxRibbonPanel* font = home->GetPanel(1);
    EXPECT_EQ(font, home->FindPanelWithElement(home->FindByID(kItalicCmd)));
    EXPECT_EQ(nullptr, home->FindPanelWithElement(view->FindByID(kZoomCmd)));
    EXPECT_EQ(nullptr, home->GetMainPanel());
    CLxRibbonMainPanel* mainPanel = Bar().AddMainCategory(L"File");
    ASSERT_NE(nullptr, Bar().GetMainCategory());
    EXPECT_EQ(mainPanel, Bar().GetMainCategory()->GetMainPanel());
}

TEST_F(RibbonBarTest, PanelShownInAPopupKnowsTheElementThatOpenedIt)
{
    SetBarWidth(200);
    CLxRibbonPanel* clipboard = home->GetPanel(0);
    ASSERT_TRUE(clipboard->IsCollapsed());
    EXPECT_EQ(nullptr, clipboard->GetPopupMenuOwner());
    CLxRibbonDefaultPanelButton& button = clipboard->GetDefaultButton();
    ClickBar(button.rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(&button, menu->GetPanelMenuBar().GetPanel()->GetPopupMenuOwner());
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(30);

    Bar().ToggleMinimizeState();
    PumpRibbon(30);
    ClickBar(TabCentre(view));
    auto* page = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, view->GetTab().popupMenu);
    ASSERT_NE(nullptr, page);
    CLxRibbonPanelMenuBar& pageBar = page->GetPanelMenuBar();
    ASSERT_NE(nullptr, pageBar.GetCategory());
    EXPECT_EQ(&view->GetTab(), pageBar.GetCategory()->GetPopupMenuOwner());
    // The page takes the bar's width and the category's height.
    CRect client;
    Bar().GetClientRect(client);
    CRect pageClient;
    pageBar.GetClientRect(pageClient);
    EXPECT_EQ(client.Width(), pageBar.categoryPopupSize.cx);
    EXPECT_EQ(pageClient.Size(), pageBar.categoryPopupSize);
    page->SendMessage(WM_CLOSE);
    PumpRibbon(30);
}

// ---- Panel menu bar ----

class RibbonPopupGuardTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        held = view->AddPanel(L"Held");
        held->Add(new CLxRibbonButton(kActualSizeCmd + 0x30, L"Ruler", 1, 1));
        held->Add(new MembersRepeatButton);
    }
    // Opens a popup of the panel's copy with its top-left corner at a screen point.
    CLxRibbonPanelMenu* OpenPopup(CPoint corner)
    {
        auto* menu = new CLxRibbonPanelMenu(held, nullptr);
        if (!menu->ShowPanelPopup(&Bar(), corner))
            return nullptr;
        PumpRibbon(60);
        return menu;
    }
    CLxRibbonPanel* held = nullptr;
};

TEST_F(RibbonPopupGuardTest, PopupUnderARestingPointerHighlightsNothingUntilItMovesTenPixels)
{
    CRect bar;
    Bar().GetWindowRect(bar);
    const CPoint corner(bar.left + 100, bar.bottom + 20);
    MoveCursorBatch(CPoint(corner.x - 60, corner.y - 40));
    CLxRibbonPanelMenu* menu = OpenPopup(corner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CRect target = menuBar.GetPanel()->GetElement(0)->rect;
    ASSERT_GE(target.Width(), 20);
    menuBar.ClientToScreen(target);
    const CPoint start(target.left + 4, target.CenterPoint().y);
    // Opened away from the pointer: a move onto an element highlights it.
    MoveCursorBatch(start);
    EXPECT_NE(nullptr, menuBar.GetPanel()->GetHighlighted());
    EXPECT_EQ(CPoint(-1, -1), menuBar.openCursorPos);
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(30);

    // Opened under the pointer: moves of less than 10 pixels are ignored, a longer one is not.
    menu = OpenPopup(corner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& again = menu->GetPanelMenuBar();
    EXPECT_EQ(start, again.openCursorPos);
    struct Move {
        int dx;
        BOOL highlighted;
    };
    const Move moves[] = {{3, FALSE}, {9, FALSE}, {13, TRUE}};
    for (const Move& move : moves) {
        MoveCursorBatch(CPoint(start.x + move.dx, start.y));
        EXPECT_EQ(move.highlighted, again.GetPanel()->GetHighlighted() != nullptr) << move.dx;
    }
    EXPECT_EQ(CPoint(-1, -1), again.openCursorPos);
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(30);
}

TEST_F(RibbonPopupGuardTest, HeldRepeatingElementRunsTimerThreeUntilReleased)
{
    CRect bar;
    Bar().GetWindowRect(bar);
    MoveCursorBatch(CPoint(bar.left + 20, bar.bottom + 200));
    CLxRibbonPanelMenu* menu = OpenPopup(CPoint(bar.left + 100, bar.bottom + 20));
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CRect held = menuBar.GetPanel()->GetElement(1)->rect;
    menuBar.ClientToScreen(held);
    MoveCursorBatch(held.CenterPoint());
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpRibbon(60);
    EXPECT_TRUE(menuBar.isAutoRepeating);
    // Held while the pointer leaves the element: the next tick ends the repeat.
    CRect other = menuBar.GetPanel()->GetElement(0)->rect;
    menuBar.ClientToScreen(other);
    MoveCursorBatch(other.CenterPoint());
    PumpRibbon(Bar().autoRepeatDelay + 200);
    EXPECT_FALSE(menuBar.isAutoRepeating);
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpRibbon(60);
    if (CLxPopupMenu* open = CLxPopupMenu::GetActiveMenu())
        open->SendMessage(WM_CLOSE);
    PumpRibbon(30);
}

TEST_F(RibbonPopupGuardTest, FocusedElementOfTheMenu)
{
    CRect bar;
    Bar().GetWindowRect(bar);
    CLxRibbonPanelMenu* menu = OpenPopup(CPoint(bar.left + 100, bar.bottom + 20));
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    EXPECT_EQ(nullptr, menuBar.GetFocusedElement());
    menuBar.GetPanel()->SetFocusedElement(menuBar.GetPanel()->GetElement(1));
    EXPECT_EQ(menuBar.GetPanel()->GetElement(1), menuBar.GetFocusedElement());
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(30);
}

TEST(RibbonPanelMenuTest, OnlyAMiniToolbarPassesTheClosingClickToTheView)
{
    struct Case {
        BOOL floaty;
        BOOL overflow;
        BOOL passes;
    };
    const Case cases[] = {{FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE}, {TRUE, FALSE, TRUE}, {TRUE, TRUE, FALSE}};
    for (const Case& c : cases) {
        CLxRibbonElementArray none;
        // Never shown: the menu is deleted here rather than by its window.
        std::unique_ptr<CLxRibbonPanelMenu> menu(new CLxRibbonPanelMenu(nullptr, none, FALSE, nullptr));
        menu->GetPanelMenuBar().isFloaty = c.floaty;
        menu->GetPanelMenuBar().isOverflowMenu = c.overflow;
        EXPECT_EQ(c.passes, menu->QueryPopupOption()) << c.floaty << c.overflow;
    }
}

// ---- The tab row's elements and the additional element ----

TEST_F(RibbonBarTest, TabRowElementSitsRightOfTheTabsAndSendsItsCommand)
{
    auto* grid = new CLxRibbonButton(kGridCmd, L"Grid\nG");
    Bar().AddToTabs(grid);
    Bar().RecalcLayout();
    Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpRibbon(30);
    CRect client;
    Bar().GetClientRect(client);
    ASSERT_FALSE(grid->rect.IsRectEmpty());
    ExpectInside(grid->rect, Bar().GetTabRowRect(), "tab row element");
    ExpectInside(grid->rect, client, "tab row element");
    for (CLxRibbonCategory* category : {home, view}) {
        EXPECT_FALSE(Overlap(grid->rect, category->GetTab().rect));
        EXPECT_LT(category->GetTab().rect.right, grid->rect.left);
    }
    // Searched before the categories unless skipped; the frame gets its command from a real click.
    EXPECT_EQ(grid, Bar().FindByID(kGridCmd));
    EXPECT_EQ(view->FindByID(kGridCmd), Bar().FindByID(kGridCmd, TRUE, TRUE));
    CLxRibbonElementArray found;
    Bar().GetElementsByID(kGridCmd, found);
    EXPECT_EQ(2, found.GetSize());
    ClickBar(grid->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kGridCmd}, frame->commands);
    EXPECT_FALSE(grid->IsPressed());
    // It has a key tip at the top level.
    Bar().ShowKeyTips(nullptr);
    PumpRibbon(30);
    BOOL tipped = FALSE;
    for (CLxRibbonKeyTip* tip : VisibleKeyTips(Bar()))
        tipped = tipped || tip->GetElement() == grid;
    EXPECT_TRUE(tipped);
    Bar().DeactivateKeyboardMode();
}

// The top level collects a key tip for a shown context caption, none for a hidden one.
TEST_F(RibbonBarTest, TopLevelKeyTipsIncludeShownContextCaptions)
{
    for (BOOL shown : {TRUE, FALSE}) {
        Bar().ShowContextCategories(kPictureContext, shown);
        Bar().RecalcLayout();
        PumpRibbon(30);
        CLxRibbonContextCaption* caption = Bar().FindContextCaption(kPictureContext);
        ASSERT_NE(caption, nullptr);
        ASSERT_EQ(shown, !caption->rect.IsRectEmpty());
        Bar().ShowKeyTips(nullptr);
        PumpRibbon(30);
        int tips = 0;
        const CLxRibbonKeyTipArray& all = Bar().GetKeyTips();
        for (INT_PTR i = 0; i < all.GetSize(); i++)
            tips += all[i]->GetElement() == caption ? 1 : 0;
        EXPECT_EQ(shown ? 1 : 0, tips);
        EXPECT_EQ(Bar().keyTipLevel, 0);
        Bar().DeactivateKeyboardMode();
    }
}

TEST_F(RibbonBarTest, AdditionalElementIsFoundByItsCommand)
{
    auto* extra = new CLxRibbonButton(kContrastCmd + 0x40, L"Extra");
    Bar().SetAdditionalElement(extra);
    EXPECT_EQ(extra, Bar().FindByID(kContrastCmd + 0x40));
    CLxRibbonElementArray found;
    Bar().GetElementsByID(kContrastCmd + 0x40, found);
    ASSERT_EQ(1, found.GetSize());
    EXPECT_EQ(extra, found[0]);
    Bar().SetAdditionalElement(nullptr);
    EXPECT_EQ(nullptr, Bar().FindByID(kContrastCmd + 0x40));
}

TEST_F(RibbonBarTest, DisabledCommandsLeaveTheSearchResultsOnlyWhenTheBarAsks)
{
    CLxBaseRibbonElement* replace = home->FindByID(kReplaceCmd);
    replace->disabled = TRUE;
    CStringArray words;
    words.Add(L"replace");
    struct Case {
        BOOL hide;
        INT_PTR found;
    };
    for (const Case& c : {Case{FALSE, 1}, Case{TRUE, 0}}) {
        Bar().hideDisabledInSearch = c.hide;
        CLxRibbonElementArray results;
        replace->AddToSearchResults(words, results, 10, FALSE, FALSE);
        EXPECT_EQ(c.found, results.GetSize()) << c.hide;
    }
}

// ---- Caption ----

namespace {

// The caption presses the frame receives (WM_NCLBUTTONDOWN with HTCAPTION), by their screen points.
std::vector<CPoint> g_captionPresses;
HWND g_captionFrame = nullptr;

LRESULT CALLBACK RecordCaptionPress(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_captionFrame && message->message == WM_NCLBUTTONDOWN &&
        message->wParam == HTCAPTION)
        g_captionPresses.push_back(CPoint(GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST_F(RibbonBarTest, CaptionPressGoesToTheFrameExceptInItsNoClickPart)
{
    Bar().ShowContextCategories(kPictureContext);
    Bar().captionOnGlass = Bar().captionShown = TRUE;
    Bar().RecalcLayout();
    PumpRibbon(30);
    ASSERT_FALSE(Bar().captionRect.IsRectEmpty());
    EXPECT_EQ(Bar().GetCaptionRowRect(), Bar().captionRect);
    const CPoint press(Bar().captionRect.left + 40, Bar().captionRect.CenterPoint().y);
    ASSERT_EQ(nullptr, Bar().HitTest(press));
    CPoint screen = press;
    Bar().ClientToScreen(&screen);
    g_captionFrame = frame->GetSafeHwnd();
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, RecordCaptionPress, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    // The frame gets the press as a caption press (so the system drags it), unless it lands in the no-click part
    // or the bar draws no caption.
    struct Case {
        BOOL shown;
        CRect noClick;
        size_t presses;
    };
    const Case cases[] = {
        {TRUE, CRect(0, 0, 80, Bar().captionRect.bottom), 0}, {TRUE, CRect(), 1}, {FALSE, CRect(), 0}};
    CPoint at = screen;
    for (const Case& c : cases) {
        Bar().captionShown = c.shown;
        Bar().captionNoClickRect = c.noClick;
        Bar().RecalcLayout();
        g_captionPresses.clear();
        // Each press a few pixels from the last, so that no two make a double click.
        at.x += 6;
        DragScreenBatch(at, at);
        EXPECT_EQ(c.presses, g_captionPresses.size()) << c.shown << c.noClick.Width();
        if (g_captionPresses.size() == 1) {
            EXPECT_EQ(at, g_captionPresses[0]);
        }
    }
    ::UnhookWindowsHookEx(hook);
    EXPECT_TRUE(Bar().captionRect.IsRectEmpty());
    Bar().captionOnGlass = FALSE;
}

namespace {

class MembersSysMenuRibbon : public CLxRibbonBar {
public:
    void ShowSysMenu(CPoint screen) override { shownAt.push_back(screen); }
    std::vector<CPoint> shownAt;
};

class MembersSysMenuFrame : public CLxFrameWnd {
public:
    MembersSysMenuRibbon ribbon;
};

} // namespace

TEST(RibbonCaptionTest, SystemIconSquareOpensTheSystemMenuWithATabStyleApplicationButton)
{
    auto* frame = new MembersSysMenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Caption", WS_OVERLAPPEDWINDOW, CRect(40, 40, 700, 400)));
    ASSERT_TRUE(frame->ribbon.Create(frame));
    frame->DockControlBar(&frame->ribbon);
    CLxRibbonBar& bar = frame->ribbon;
    CLxRibbonCategory* home = bar.AddCategory(L"Home");
    home->AddPanel(L"Clipboard")->Add(new CLxRibbonButton(kPasteCmd, L"Paste"));
    CLxRibbonCategory* tools = bar.AddContextCategory(L"Tools", L"Tools", 3, 2);
    tools->AddPanel(L"Adjust")->Add(new CLxRibbonButton(kBrightnessCmd, L"Brightness"));
    bar.ShowContextCategories(3);
    bar.captionOnGlass = bar.captionShown = TRUE;
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->SetFocus();
    frame->RecalcLayout(TRUE);
    bar.RecalcLayout();
    PumpRibbon(40);
    ASSERT_FALSE(bar.GetSysIconRect().IsRectEmpty());
    EXPECT_EQ(bar.captionRect.Height(), bar.GetSysIconRect().Width());
    // The regular application button leaves the square alone; a tab-style one or a bar showing no category opens
    // the menu at the square's bottom-left corner.
    struct Case {
        BOOL tabStyle;
        BOOL noCategory;
        BOOL opens;
    };
    const Case cases[] = {{FALSE, FALSE, FALSE}, {TRUE, FALSE, TRUE}, {FALSE, TRUE, TRUE}};
    int shift = -6;
    for (const Case& c : cases) {
        frame->ribbon.shownAt.clear();
        bar.tabStyleMainButtonSet = TRUE;
        bar.tabStyleMainButton = c.tabStyle;
        bar.SetActiveCategory(c.noCategory ? nullptr : home);
        bar.RecalcLayout();
        ASSERT_EQ(c.noCategory ? 2 : 0, bar.minimizeState & 2);
        PumpRibbon(30);
        const CRect square = bar.GetSysIconRect();
        ASSERT_FALSE(square.IsRectEmpty());
        // One batch: a press on the caption outside the square starts the frame's move loop, which needs the release
        // already queued.
        CPoint middle = square.CenterPoint() + CSize(shift, 0);
        shift += 6;
        bar.ClientToScreen(&middle);
        DragScreenBatch(middle, middle);
        CPoint corner(square.left, square.bottom);
        bar.ClientToScreen(&corner);
        EXPECT_EQ(c.opens ? std::vector<CPoint>{corner} : std::vector<CPoint>{}, frame->ribbon.shownAt)
            << c.tabStyle << c.noCategory;
    }
    bar.SetActiveCategory(home);
    frame->DestroyWindow();
    PumpRibbon(10);
}

TEST(RibbonCaptionTest, SystemMenuFollowsTheFramesStateAndStyle)
{
    constexpr UINT kEnabled = MF_ENABLED;
    constexpr UINT kGreyed = MF_GRAYED;
    constexpr UINT kGone = 0xFFFFFFFF;
    struct Case {
        const char* name;
        DWORD style;
        UINT restore, move, size, minimize, maximize;
    };
    const Case cases[] = {
        {"normal", WS_OVERLAPPEDWINDOW, kGreyed, kEnabled, kEnabled, kEnabled, kEnabled},
        {"maximised", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, kEnabled, kGreyed, kGreyed, kEnabled, kGreyed},
        {"fixed size", WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME, kGreyed, kEnabled, kGreyed, kEnabled, kEnabled},
        {"no maximise box", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, kGone, kEnabled, kEnabled, kEnabled, kGone},
        {"no minimise box", WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, kGreyed, kEnabled, kEnabled, kGone, kEnabled},
    };
    auto state = [](CMenu* menu, UINT command) {
        const UINT flags = menu->GetMenuState(command, MF_BYCOMMAND);
        return flags == 0xFFFFFFFF ? flags : (flags & (MF_GRAYED | MF_DISABLED)) != 0 ? MF_GRAYED : MF_ENABLED;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"Menu", c.style, CRect(0, 0, 300, 200), nullptr, 0));
        CMenu* menu = window.GetSystemMenu(FALSE);
        ASSERT_NE(nullptr, menu);
        CLxRibbonBar::PrepareSysMenu(menu, &window);
        EXPECT_EQ(static_cast<UINT>(SC_CLOSE), ::GetMenuDefaultItem(menu->GetSafeHmenu(), FALSE, 0));
        EXPECT_EQ(c.restore, state(menu, SC_RESTORE));
        EXPECT_EQ(c.move, state(menu, SC_MOVE));
        EXPECT_EQ(c.size, state(menu, SC_SIZE));
        EXPECT_EQ(c.minimize, state(menu, SC_MINIMIZE));
        EXPECT_EQ(c.maximize, state(menu, SC_MAXIMIZE));
        window.DestroyWindow();
    }
}

TEST_F(RibbonBarTest, EditTextFieldIsOpaqueOnGlassOnlyWhereTheBarsFlagsSaySo)
{
    struct Case {
        BOOL quickAccessCopy, accessibleChild, captionOnGlass, captionShown, glass0, glass1, onGlass;
    };
    const Case cases[] = {
        {TRUE, FALSE, TRUE, TRUE, TRUE, FALSE, TRUE},   {TRUE, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE},
        {TRUE, FALSE, TRUE, FALSE, TRUE, FALSE, FALSE}, {FALSE, FALSE, TRUE, TRUE, TRUE, TRUE, FALSE},
        {FALSE, TRUE, FALSE, FALSE, TRUE, TRUE, TRUE},  {FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE},
        {FALSE, TRUE, TRUE, TRUE, FALSE, TRUE, FALSE},
    };
    CLxRibbonEdit edit(kFindCmd, 80, L"Find");
    edit.SetParentWnd(&Bar());
    for (const Case& c : cases) {
        edit.isQuickAccessCopy = c.quickAccessCopy;
        edit.accessibleChild = c.accessibleChild;
        Bar().captionOnGlass = c.captionOnGlass;
        Bar().captionShown = c.captionShown;
        Bar().glassFlags[0] = c.glass0;
        Bar().glassFlags[1] = c.glass1;
        EXPECT_EQ(c.onGlass, edit.IsTextFieldOnGlass())
            << c.quickAccessCopy << c.accessibleChild << c.captionOnGlass << c.captionShown << c.glass0 << c.glass1;
    }
    Bar().captionOnGlass = Bar().captionShown = FALSE;
}

// The shown flag decides; off glass too (a look drawing the frame's caption without composition).
TEST_F(RibbonBarTest, CaptionShowsTheFramesTitleOnlyWithTheShownFlag)
{
    frame->SetWindowText(L"MMMMMMMMMM");
    Bar().ShowContextCategories(kPictureContext);
    const COLORREF title = CLxVisualManager::GetInstance()->GetRibbonCaptionTextColor(frame, TRUE);
    struct Case {
        BOOL onGlass;
        BOOL shown;
        BOOL drawn;
    };
    const Case cases[] = {{TRUE, TRUE, TRUE}, {FALSE, FALSE, FALSE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, TRUE}};
    CRect textRect;
    for (const Case& c : cases) {
        Bar().captionOnGlass = c.onGlass;
        Bar().captionShown = c.shown;
        Bar().RecalcLayout();
        if (c.drawn) {
            textRect = Bar().GetCaptionTextRect();
            ASSERT_FALSE(textRect.IsRectEmpty());
            ExpectInside(textRect, Bar().GetCaptionRowRect(), "title");
            for (CLxRibbonContextCaption* caption : {Bar().FindContextCaption(kPictureContext)})
                EXPECT_FALSE(Overlap(textRect, caption->rect));
        }
        CRect client;
        Bar().GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        Bar().PaintBar(&surface.Dc());
        const int titlePixels = surface.CountColor(textRect, title);
        if (c.drawn)
            EXPECT_GT(titlePixels, 20);
        else
            EXPECT_EQ(0, titlePixels) << c.onGlass << c.shown;
    }
    Bar().captionOnGlass = Bar().captionShown = FALSE;
}

// ---- Menu images and finding by command ----

TEST_F(RibbonBarTest, MenuImageOfACommandIsItsSmallImageCentredInTheMenusState)
{
    // A command of an edit's context menu stands for the clipboard command of the ribbon.
    auto* clipboardCommand = new CLxRibbonButton(0xE123, L"Clipboard", 2);
    home->GetPanel(3)->Add(clipboardCommand);
    CLxBaseRibbonElement* cut = home->FindByID(kCutCmd);
    ASSERT_NE(nullptr, cut);
    const COLORREF back = RGB(255, 255, 255);
    struct Case {
        UINT id;
        UINT style;
        CRect rect;
        BOOL drawn;
        COLORREF centre;
    };
    const Case cases[] = {
        {kCutCmd, 0, CRect(0, 0, 24, 24), TRUE, SmallImageColor(0)},
        {static_cast<UINT>(-10002), 0, CRect(0, 0, 24, 24), TRUE, SmallImageColor(2)},
        {kCutCmd, 0, CRect(0, 0, 15, 24), FALSE, back}, // narrower than the image
        {0, 0, CRect(0, 0, 24, 24), FALSE, back},
        {0xFFFFFFFF, 0, CRect(0, 0, 24, 24), FALSE, back},
        {0x9399, 0, CRect(0, 0, 24, 24), FALSE, back}, // no element carries it
    };
    for (const Case& c : cases) {
        CLxToolbarMenuButton item(c.id, nullptr, -1, L"Item");
        item.m_nStyle = c.style;
        TestSurface surface(24, 24);
        surface.Dc().FillSolidRect(0, 0, 24, 24, back);
        EXPECT_EQ(c.drawn, Bar().DrawMenuImage(&surface.Dc(), &item, c.rect)) << c.id;
        EXPECT_EQ(c.centre, surface.Color(12, 12)) << c.id;
        if (c.drawn) {
            // 16 x 16, centred in the 24 x 24 square.
            EXPECT_EQ(c.centre, surface.Color(4, 4)) << c.id;
            EXPECT_EQ(back, surface.Color(3, 12)) << c.id;
            EXPECT_EQ(back, surface.Color(20, 12)) << c.id;
        }
    }
    // An item that names its element shows that element's image, whatever its command finds.
    for (const UINT id : {static_cast<UINT>(kCutCmd), 0x9399u}) {
        CLxToolbarMenuButton named(id, nullptr, -1, L"Named");
        named.m_imageElement = clipboardCommand;
        TestSurface surface(24, 24);
        surface.Dc().FillSolidRect(0, 0, 24, 24, back);
        EXPECT_TRUE(Bar().DrawMenuImage(&surface.Dc(), &named, CRect(0, 0, 24, 24))) << id;
        EXPECT_EQ(SmallImageColor(2), surface.Color(12, 12)) << id;
    }
    // A disabled menu item draws the image disabled; the element keeps its own state.
    CLxToolbarMenuButton item(kCutCmd, nullptr, -1, L"Cut");
    item.m_nStyle = kButtonDisabled | kButtonChecked;
    TestSurface surface(24, 24);
    surface.Dc().FillSolidRect(0, 0, 24, 24, back);
    EXPECT_TRUE(Bar().DrawMenuImage(&surface.Dc(), &item, CRect(0, 0, 24, 24)));
    EXPECT_NE(SmallImageColor(0), surface.Color(12, 12));
    EXPECT_FALSE(cut->IsDisabled());
    EXPECT_FALSE(cut->IsChecked());
    EXPECT_FALSE(cut->menuImageLook);
}

TEST_F(RibbonBarTest, AMenuItemOfTheFrameWithoutAnImageShowsTheRibbonsImageOfItsCommand)
{
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, kCutCmd, L"Cu&t");
    ::AppendMenuW(handle, MF_STRING, 0x9399, L"Other");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(frame, 100, 100, handle));
    const COLORREF back = RGB(255, 255, 255);
    struct Case {
        UINT id;
        BOOL byFrame;
    };
    const Case cases[] = {{kCutCmd, TRUE}, {0x9399, FALSE}};
    for (const Case& c : cases) {
        CLxPopupMenuBar* items = menu->GetMenuBar();
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, items->GetButton(items->CommandToIndex(c.id)));
        ASSERT_NE(nullptr, item) << c.id;
        const CRect rect(CPoint(0, 0), item->m_rect.Size());
        TestSurface surface(rect.Width(), rect.Height());
        surface.Fill(back);
        item->DrawMenuItem(&surface.Dc(), rect, nullptr, FALSE, FALSE, TRUE);
        EXPECT_EQ(c.byFrame, item->m_imageByFrame) << c.id;
        // The image column: the ribbon's 16 x 16 image of the command sits in its middle.
        CRect column = item->GetImageRect();
        column.OffsetRect(-item->m_rect.TopLeft());
        const CRect image(column.CenterPoint() - CSize(4, 4), CSize(8, 8));
        EXPECT_EQ(c.byFrame ? 64 : 0, surface.CountColor(image, SmallImageColor(0))) << c.id;
    }
    menu->SendMessage(WM_CLOSE);
}

TEST_F(RibbonBarTest, FindingByCommandAmongVisibleCategoriesLeavesOutOnesTheUserHid)
{
    view->categoryId = 12;
    Bar().customState.hiddenCategories.Add(12);
    EXPECT_EQ(nullptr, Bar().FindByID(kZoomCmd, TRUE));
    EXPECT_EQ(view->FindByID(kZoomCmd), Bar().FindByID(kZoomCmd, FALSE));
    Bar().customState.hiddenCategories.RemoveAll();
    EXPECT_EQ(view->FindByID(kZoomCmd), Bar().FindByID(kZoomCmd, TRUE));
    // An element that a category keeps off its panels is found unless such elements are skipped.
    auto* offPanel = new CLxRibbonButton(0x939A, L"Off the panels");
    home->hiddenElements.Add(offPanel);
    EXPECT_EQ(offPanel, Bar().FindByID(0x939A, TRUE));
    EXPECT_EQ(nullptr, Bar().FindByID(0x939A, TRUE, FALSE, TRUE));
}

TEST_F(RibbonBarTest, FindingByCommandAmongVisibleCategoriesPassesOverCopiesTheUserAdded)
{
    // A copy of the zoom command that a customisation put on the first panel of the first category.
    CLxBaseRibbonElement* original = view->FindByID(kZoomCmd);
    ASSERT_NE(nullptr, original);
    auto* copy = new CLxRibbonButton(kZoomCmd, L"Zoom copy");
    copy->MarkAsCustom();
    home->GetPanel(0)->Add(copy);
    EXPECT_EQ(original, Bar().FindByID(kZoomCmd, TRUE));
    EXPECT_EQ(copy, Bar().FindByID(kZoomCmd, FALSE));
}

TEST_F(RibbonBarTest, EnterInAnEditOfACollapsedPanelsPopupSendsItsCommandAndClosesThePopup)
{
    // A command the frame records; its button is on another page.
    constexpr UINT kAmountCmd = kGridCmd;
    CLxRibbonPanel* editing = home->GetPanel(3);
    editing->Add(new CLxRibbonEdit(kAmountCmd, 60, L"Amount"));
    SetBarWidth(200);
    ASSERT_TRUE(editing->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = editing->GetDefaultButton();
    ClickBar(button.rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanel* shown = menu->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, shown);
    auto* copy = DYNAMIC_DOWNCAST(CLxRibbonEdit, shown->FindByID(kAmountCmd));
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(nullptr, copy->editWnd);
    const HWND menuWnd = menu->GetSafeHwnd();
    CRect box;
    copy->editWnd->GetWindowRect(box);
    ClickScreenPoint(box.CenterPoint());
    PumpRibbon(30);
    ASSERT_TRUE(::IsWindow(menuWnd));
    TypeKey('7');
    TypeKey(VK_RETURN);
    PumpAppMessagesUntil([menuWnd] { return !::IsWindow(menuWnd); });
    EXPECT_FALSE(::IsWindow(menuWnd)) << "Enter closes the popup";
    EXPECT_EQ(1, std::count(frame->commands.begin(), frame->commands.end(), kAmountCmd));
    auto* original = DYNAMIC_DOWNCAST(CLxRibbonEdit, editing->FindByID(kAmountCmd));
    ASSERT_NE(nullptr, original);
    EXPECT_EQ(CString(L"7"), original->editText);
}

// A panel is hidden outside the bar's modes that its own mask names, and shows the name the user gave it.
TEST_F(RibbonBarTest, PanelFollowsItsModeMaskAndTheUsersName)
{
    CLxRibbonPanel* show = view->GetPanel(0);
    const struct {
        DWORD panelMask;
        DWORD barMask;
        BOOL hidden;
    } cases[] = {{0xFFFFFFFF, 0xFFFFFFFF, FALSE}, {0x1, 0x2, TRUE}, {0x3, 0x2, FALSE}};
    for (const auto& c : cases) {
        show->visibilityMask = c.panelMask;
        Bar().currentModeMask = c.barMask;
        EXPECT_EQ(c.hidden, show->IsHidden()) << c.panelMask << " in mode " << c.barMask;
    }
    show->visibilityMask = 0xFFFFFFFF;
    Bar().currentModeMask = 0xFFFFFFFF;

    EXPECT_EQ(CString(L"Show"), show->GetDisplayName());
    view->categoryId = 12;
    show->panelId = 3;
    Bar().customState.panelNames[static_cast<UINT>(RibbonCustomState::GetPanelKey(show))] = L"Display";
    EXPECT_EQ(CString(L"Display"), show->GetDisplayName());
    Bar().customState.panelNames.RemoveAll();
    EXPECT_EQ(CString(L"Show"), show->GetDisplayName());
}
