// The backstage view over the ribbon test frame: placement over the client area, page switching by clicks, the
// back button and Escape, the recent page's lists with their pins, and the recent files reaching the frame.
#include "RibbonBarFixture.h"

#include "framework/RecentFileList.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FullScreenImpl.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBackstagePage.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/visual/VisualManager2010.h"
#include "tests/TestSupport.h"

#include <oleacc.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kBackstageInfoTemplate = 9790; // the popup dialog test's template
constexpr UINT kBackstageFirstRecent = 0xE110;

const wchar_t* const kBackstageRecentFiles[] = {L"C:\\Docs\\gamma.txt", L"C:\\Docs\\beta.txt", L"C:\\Mail\\alpha.eml"};

// WM_COMMAND messages posted to one window, seen as the thread takes them from its queue.
std::vector<WPARAM> g_postedCommands;
HWND g_commandTarget = nullptr;

LRESULT CALLBACK RecordBackstagePostedCommand(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == g_commandTarget && msg->message == WM_COMMAND)
        g_postedCommands.push_back(msg->wParam);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The page area a page window may take: the window is one pixel taller than the area.
CRect BackstagePageArea(const CRect& pageRect)
{
    return CRect(pageRect.left, pageRect.top, pageRect.right, pageRect.bottom + 1);
}

CRect BackstageChildRect(CWnd* parent, CWnd* child)
{
    CRect rect;
    child->GetWindowRect(rect);
    parent->ScreenToClient(rect);
    return rect;
}

} // namespace

class RibbonBackstageTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        if (HasFatalFailure())
            return;
        app.m_pRecentFileList = new CRecentFileList(0, L"BackstageTest", L"File%d", 4);
        for (const wchar_t* path : kBackstageRecentFiles)
            app.m_pRecentFileList->Add(path);
        auto* panel = new CLxRibbonBackstageViewPanel;
        recentButton = panel->AddView(0, L"&Recent",
                                      new CLxRibbonBackstageViewItemForm(CLxRibbonBackstagePageRecent::templateId,
                                                                         RUNTIME_CLASS(CLxRibbonBackstagePageRecent)));
        infoButton = panel->AddView(
            0, L"&Info", new CLxRibbonBackstageViewItemForm(kBackstageInfoTemplate, RUNTIME_CLASS(CLxDialog)));
        panel->AddCommand(kFindCmd, L"Find");
        Bar().SetBackstagePanel(panel);
        other.Create(L"other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, 0x7123);
        hiddenBefore.Create(L"hidden", WS_CHILD, CRect(0, 0, 10, 10), frame, 0x7124);
    }

    void TearDown() override
    {
        if (hook != nullptr)
            ::UnhookWindowsHookEx(hook);
        RibbonBarTest::TearDown();
    }

    CLxRibbonBackstageView* OpenView()
    {
        if (!Bar().OpenBackstageView(Bar().GetBackstagePanel()))
            return nullptr;
        PumpRibbon(60);
        return Bar().GetBackstageView();
    }

    CLxRibbonBackstageViewPanel* Panel(CLxRibbonBackstageView* view) { return view->GetBackstagePanel(); }

    // The view's copy of a view button of the bar's panel, by its text.
    CLxBaseRibbonElement* ViewButton(CLxRibbonBackstageView* view, LPCTSTR text)
    {
        CLxRibbonElementArray all;
        Panel(view)->GetElements(all);
        for (INT_PTR i = 0; i < all.GetSize(); i++) {
            if (all[i]->text == text && !all[i]->rect.IsRectEmpty())
                return all[i];
        }
        return nullptr;
    }

    CWnd* PageWindow(CLxRibbonBackstageView* view, CLxBaseRibbonElement* button)
    {
        CLxRibbonBackstageViewItemForm* page = CLxRibbonBackstageViewPanel::GetPage(button);
        return page != nullptr ? page->GetFormWnd() : nullptr;
    }

    void ClickElement(CLxRibbonBackstageView* view, CLxBaseRibbonElement* element)
    {
        CPoint point = element->rect.CenterPoint();
        view->ClientToScreen(&point);
        ClickScreenPoint(point);
        PumpRibbon(60);
    }

    CLxRibbonBackstagePageRecent* RecentPage(CLxRibbonBackstageView* view)
    {
        return DYNAMIC_DOWNCAST(CLxRibbonBackstagePageRecent, PageWindow(view, ViewButton(view, L"&Recent")));
    }

    // Clicks the pin of a row by real input; FALSE when the point is not on that row's pin.
    static BOOL ClickPin(CLxRecentFilesListBox& list, int row)
    {
        CRect item;
        list.GetItemRect(row, item);
        CPoint pin(item.right - 8, item.CenterPoint().y);
        BOOL onPin = FALSE;
        if (list.HitTest(pin, &onPin) != row || !onPin)
            return FALSE;
        list.ClientToScreen(&pin);
        ClickScreenPoint(pin);
        return TRUE;
    }

    void RecordCommandsTo(HWND window)
    {
        g_postedCommands.clear();
        g_commandTarget = window;
        hook = ::SetWindowsHookExW(WH_GETMESSAGE, RecordBackstagePostedCommand, nullptr, ::GetCurrentThreadId());
    }

    // The application whose recent files the lists show (it deletes the list).
    CWinApp app{L"LxBackstageTest"};
    CLxRibbonButton* recentButton = nullptr;
    CLxRibbonButton* infoButton = nullptr;
    CStatic other;
    CStatic hiddenBefore;
    // Pages of a property-sheet page; they outlive the views that show them.
    CLxPropertyPage firstSheetPage{kBackstageInfoTemplate};
    CLxPropertyPage secondSheetPage{kBackstageInfoTemplate};
    HHOOK hook = nullptr;
};

TEST_F(RibbonBackstageTest, ViewCoversTheClientAreaAndEscapeRestoresTheFrame)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(Bar().backstageShown);
    EXPECT_EQ(view, frame->GetFrameImpl().backstageView);

    CRect client;
    frame->GetClientRect(client);
    const CRect barRect = BackstageChildRect(frame, &Bar());
    const CRect viewRect = BackstageChildRect(frame, view);
    EXPECT_EQ(CRect(client.left, barRect.top, client.right, client.bottom), viewRect);
    EXPECT_FALSE(other.IsWindowVisible());
    EXPECT_EQ(1, view->GetHiddenWindows().GetCount());

    // The command column on the left, the page on the right, together the whole view.
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    CRect viewClient;
    view->GetClientRect(viewClient);
    EXPECT_EQ(viewClient, panel->rect);
    EXPECT_EQ(panel->GetCommandsRect().right, panel->GetPageRect().left);
    EXPECT_EQ(viewClient.left, panel->GetCommandsRect().left);
    EXPECT_EQ(viewClient.right, panel->GetPageRect().right);
    CWnd* page = PageWindow(view, panel->GetSelected());
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->IsWindowVisible());
    ExpectInside(BackstageChildRect(view, page), BackstagePageArea(panel->GetPageRect()), "first page");
    EXPECT_EQ(CString(L"&Recent"), panel->GetSelected()->text);
    // The page fits: no scroll bar, and the wheel is left to others.
    EXPECT_FALSE(view->GetVertScrollBar().IsWindowVisible());
    EXPECT_FALSE(view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0));

    // A resized frame keeps the view over its client area.
    CRect window;
    frame->GetWindowRect(window);
    frame->SetWindowPos(nullptr, 0, 0, window.Width() - 120, window.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
    PumpRibbon(60);
    frame->GetClientRect(client);
    EXPECT_EQ(CRect(client.left, BackstageChildRect(frame, &Bar()).top, client.right, client.bottom),
              BackstageChildRect(frame, view));
    view->GetClientRect(viewClient);
    EXPECT_EQ(viewClient, panel->rect);

    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_FALSE(Bar().backstageShown);
    EXPECT_EQ(nullptr, frame->GetFrameImpl().backstageView);
    EXPECT_TRUE(other.IsWindowVisible());
    EXPECT_FALSE(hiddenBefore.IsWindowVisible());
}

// Opened over a hidden frame the view still lays the bar out for it: the application button becomes its tab.
TEST_F(RibbonBackstageTest, AViewOpenedOverAHiddenFrameLaysTheBarOut)
{
    auto* button = new CLxRibbonMainButton;
    Bar().SetApplicationButton(button);
    Bar().RecalcLayout();
    PumpRibbon(60);
    const CRect round = button->rect;
    ASSERT_FALSE(round.IsRectEmpty());
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    const CRect tab = button->rect;
    ASSERT_NE(round, tab) << "the open view shows the application button as a tab";
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    ASSERT_FALSE(Bar().IsBackstageViewOpen());
    ASSERT_EQ(round, button->rect);

    frame->ShowWindow(SW_HIDE);
    PumpRibbon(30);
    ASSERT_TRUE(Bar().OpenBackstageView(Bar().GetBackstagePanel()));
    EXPECT_EQ(tab, button->rect);
    Bar().GetBackstageView()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_EQ(round, button->rect);
}

// In the Office 2010 look with its style, a vertical separator of the backstage view is the 2007 look's two lines
// (the gradient separator's vertical form), not the ribbon's panel separator image.
TEST_F(RibbonBackstageTest, VerticalSeparatorOfTheViewIsTheTwoLineSeparatorIn2010Look)
{
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    const int savedStyle = CLxVisualManager2010::GetStyle();
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Blue);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2010));
    g_globalUiData.bitsPerPixel = 32;
    auto* look = static_cast<CLxVisualManager2010*>(CLxVisualManager::GetInstance());
    look->RefreshColors();
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    const CRect line(10, 4, 11, 60);
    TestSurface drawn(40, 70, RGB(255, 0, 255));
    look->DrawSeparator(&drawn.Dc(), view, line, TRUE);
    TestSurface expected(40, 70, RGB(255, 0, 255));
    look->CLxVisualManager2007::DrawStandardSeparator(&expected.Dc(), line, FALSE);
    EXPECT_GT(expected.CountOtherThan(CRect(0, 0, 40, 70), RGB(255, 0, 255)), 0);
    for (int y = 0; y < 70; y += 3)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(expected.Color(x, y), drawn.Color(x, y)) << x << "," << y;
    TypeKey(VK_ESCAPE);
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2010::SetStyle(savedStyle);
    CLxVisualManager::GetInstance()->RefreshColors();
}

TEST_F(RibbonBackstageTest, ApplicationButtonOpensTheViewWhenTheBarHasABackstagePanel)
{
    auto* button = new CLxRibbonMainButton;
    Bar().SetApplicationButton(button);
    Bar().RecalcLayout();
    PumpRibbon(60);
    ASSERT_FALSE(button->rect.IsRectEmpty());
    CPoint point = button->rect.CenterPoint();
    Bar().ClientToScreen(&point);
    ClickScreenPoint(point);
    PumpRibbon(60);
    ASSERT_TRUE(Bar().IsBackstageViewOpen());
    EXPECT_TRUE(Bar().backstageShown);
    EXPECT_EQ(nullptr, button->popupMenu);
    EXPECT_TRUE(button->IsDroppedDown()) << "the button shows the view open";
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_FALSE(Bar().backstageShown);
    EXPECT_FALSE(button->IsDroppedDown());
}

// A backstage panel first in the main category opens the backstage view from the application button.
TEST_F(RibbonBackstageTest, ABackstagePanelOfTheMainCategoryOpensTheViewFromTheApplicationButton)
{
    Bar().SetBackstagePanel(nullptr);
    auto* button = new CLxRibbonMainButton;
    Bar().SetApplicationButton(button);
    auto* main = new CLxRibbonCategory(L"File");
    auto* panel = new CLxRibbonBackstageViewPanel;
    panel->AddView(0, L"&Welcome",
                   new CLxRibbonBackstageViewItemForm(kBackstageInfoTemplate, RUNTIME_CLASS(CLxDialog)));
    main->panels.Add(panel);
    panel->parentCategory = main;
    main->SetParentRibbonBar(&Bar());
    Bar().mainCategory = main;
    Bar().RecalcLayout();
    PumpRibbon(60);
    ASSERT_FALSE(button->rect.IsRectEmpty());
    CPoint point = button->rect.CenterPoint();
    Bar().ClientToScreen(&point);
    ClickScreenPoint(point);
    PumpRibbon(60);
    ASSERT_TRUE(Bar().IsBackstageViewOpen()) << "the button opened nothing";
    EXPECT_EQ(nullptr, button->popupMenu);
    EXPECT_TRUE(button->IsDroppedDown());
    EXPECT_NE(nullptr, ViewButton(Bar().GetBackstageView(), L"&Welcome"));
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_FALSE(button->IsDroppedDown());
}

TEST_F(RibbonBackstageTest, BackButtonAndCommandsCloseTheView)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxBaseRibbonElement* back = Panel(view)->GetElement(0);
    ASSERT_TRUE(back->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageCloseButton)));
    ClickElement(view, back);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_TRUE(other.IsWindowVisible());

    view = OpenView();
    ASSERT_NE(nullptr, view);
    ClickElement(view, ViewButton(view, L"Find"));
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    ASSERT_EQ(1u, frame->commands.size());
    EXPECT_EQ(kFindCmd, frame->commands[0]);
}

namespace {

// An application's own backstage panel class.
class AppBackstagePanel : public CLxRibbonBackstageViewPanel {
    DECLARE_DYNCREATE(AppBackstagePanel)
};
IMPLEMENT_DYNCREATE(AppBackstagePanel, CLxRibbonBackstageViewPanel)

} // namespace

// The view shows its own copy of the bar's panel, of the panel's own class, with the back button (its text from the
// library's strings) on top; the bar's panel keeps just its own elements.
TEST_F(RibbonBackstageTest, TheViewShowsACopyOfThePanelsOwnClassWithTheBackButtonOnTop)
{
    auto* source = new AppBackstagePanel;
    source->AddView(0, L"&Info", new CLxRibbonBackstageViewItemForm(kBackstageInfoTemplate, RUNTIME_CLASS(CLxDialog)));
    source->AddCommand(kFindCmd, L"Find");
    Bar().SetBackstagePanel(source);
    const int ownCount = source->GetCount();

    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* shown = Panel(view);
    EXPECT_NE(source, shown);
    EXPECT_TRUE(shown->IsKindOf(RUNTIME_CLASS(AppBackstagePanel))) << shown->GetRuntimeClass()->m_lpszClassName;
    ASSERT_EQ(ownCount + 1, shown->GetCount());
    CLxBaseRibbonElement* back = shown->GetElement(0);
    ASSERT_TRUE(back->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageCloseButton)));
    CString expected;
    ASSERT_TRUE(expected.LoadString(17240)) << "the back button's text is one of the library's strings";
    EXPECT_EQ(CString(L"Back"), expected);
    EXPECT_EQ(expected, back->text);
    EXPECT_EQ(ownCount, source->GetCount());

    ClickElement(view, back);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    ASSERT_EQ(ownCount, source->GetCount());
    for (int i = 0; i < source->GetCount(); i++)
        EXPECT_FALSE(source->GetElement(i)->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageCloseButton)));
}

TEST_F(RibbonBackstageTest, OnlyACommandSentThatDoesNotKeepItOpenClosesTheView)
{
    struct Case {
        UINT id;
        BOOL keepOpen;
        BOOL closes;
        size_t commands;
    };
    const Case cases[] = {{kFindCmd, FALSE, TRUE, 1}, {kFindCmd, TRUE, FALSE, 1}, {0, FALSE, FALSE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " keep open " << c.keepOpen);
        const CString label = L"Extra";
        auto* panel = new CLxRibbonBackstageViewPanel;
        panel->AddCommand(c.id, label)->keepMenuOpenOnClick = c.keepOpen;
        Bar().SetBackstagePanel(panel);
        frame->commands.clear();
        // A view opening under a resting pointer ignores it until it moves: it starts away from the command.
        ::SetCursorPos(0, 0);
        CLxRibbonBackstageView* view = OpenView();
        ASSERT_NE(nullptr, view);
        CLxBaseRibbonElement* shown = ViewButton(view, label);
        ASSERT_NE(nullptr, shown);
        ClickElement(view, shown);
        EXPECT_EQ(!c.closes, Bar().IsBackstageViewOpen());
        EXPECT_EQ(c.commands, frame->commands.size());
        if (Bar().IsBackstageViewOpen()) {
            Bar().GetBackstageView()->SendMessage(WM_CLOSE);
            PumpRibbon(30);
        }
    }
}

namespace {

// A look that counts the backgrounds it fills for one window.
HWND g_countedBar = nullptr;
int g_barFills = 0;

class FillCountingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(FillCountingLook)
public:
    void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL ncArea) override
    {
        if (bar != nullptr && bar->GetSafeHwnd() == g_countedBar)
            ++g_barFills;
        CLxVisualManager::FillBarBackground(pDC, bar, client, clip, ncArea);
    }
};

IMPLEMENT_DYNCREATE(FillCountingLook, CLxVisualManager)

} // namespace

TEST_F(RibbonBackstageTest, CancelModeRepaintsTheWholeViewAtOnce)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(FillCountingLook));
    struct BaseLookAfter {
        ~BaseLookAfter() { CLxVisualManager::SetDefaultManager(nullptr); }
    } baseLookAfter;
    ::SetCursorPos(0, 0);
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    // Nothing is highlighted or pressed, and the view is painted.
    Panel(view)->CancelMode();
    view->UpdateWindow();
    g_countedBar = view->GetSafeHwnd();
    g_barFills = 0;
    view->SendMessage(WM_CANCELMODE);
    g_countedBar = nullptr;
    // Nothing was highlighted, and still the whole view is painted again before the message returns.
    EXPECT_LT(0, g_barFills);
    view->SendMessage(WM_CLOSE);
    PumpRibbon(30);
}

TEST_F(RibbonBackstageTest, ClicksSwitchPagesWithAndWithoutTransition)
{
    for (int effect : {static_cast<int>(PageTransitionNone), static_cast<int>(PageTransitionSlide)}) {
        SCOPED_TRACE(effect);
        Bar().backstageTransitionEffect = effect;
        Bar().backstageTransitionDuration = 100;
        CLxRibbonBackstageView* view = OpenView();
        ASSERT_NE(nullptr, view);
        CLxBaseRibbonElement* recent = ViewButton(view, L"&Recent");
        CLxBaseRibbonElement* info = ViewButton(view, L"&Info");
        ASSERT_NE(nullptr, info);
        ClickElement(view, info);
        PumpRibbon(300);
        CLxRibbonBackstageViewPanel* panel = Panel(view);
        EXPECT_EQ(info, panel->GetSelected());
        EXPECT_EQ(nullptr, panel->nextItem);
        EXPECT_TRUE(panel->pagesRect.IsRectEmpty());
        EXPECT_EQ(1, info->IsChecked());
        EXPECT_EQ(0, recent->IsChecked());
        ASSERT_NE(nullptr, PageWindow(view, info));
        EXPECT_TRUE(PageWindow(view, info)->IsWindowVisible());
        EXPECT_FALSE(PageWindow(view, recent)->IsWindowVisible());
        ExpectInside(BackstageChildRect(view, PageWindow(view, info)), BackstagePageArea(panel->GetPageRect()),
                     "second page");

        ClickElement(view, recent);
        PumpRibbon(300);
        EXPECT_EQ(recent, panel->GetSelected());
        EXPECT_TRUE(PageWindow(view, recent)->IsWindowVisible());
        EXPECT_FALSE(PageWindow(view, info)->IsWindowVisible());
        TypeKey(VK_ESCAPE);
        PumpRibbon(60);
        ASSERT_FALSE(Bar().IsBackstageViewOpen());
    }
}

// Leaving the view's keyboard state asks the bar to take the focus back and ends the keyboard cues it showed.
TEST_F(RibbonBackstageTest, DeactivatingTheViewHandsTheFocusBackAndEndsTheKeyboardCues)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    Bar().backstageFocusHandBack = FALSE;
    const int saved[2] = {g_globalUiData.showKeyboardCues[0], g_globalUiData.showKeyboardCues[1]};
    g_globalUiData.showKeyboardCues[0] = TRUE;
    g_globalUiData.showKeyboardCues[1] = FALSE;
    view->Deactivate();
    EXPECT_TRUE(Bar().backstageFocusHandBack);
    EXPECT_FALSE(g_globalUiData.showKeyboardCues[0]);
    g_globalUiData.showKeyboardCues[0] = saved[0];
    g_globalUiData.showKeyboardCues[1] = saved[1];
    view->SendMessage(WM_CLOSE);
    PumpRibbon(30);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
}

TEST_F(RibbonBackstageTest, WheelScrollsWholeNotchesOfATallPage)
{
    CRect window;
    frame->GetWindowRect(window);
    frame->SetWindowPos(nullptr, 0, 0, window.Width(), 180, SWP_NOMOVE | SWP_NOZORDER);
    PumpRibbon(60);
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    ASSERT_TRUE(view->GetVertScrollBar().IsWindowVisible());
    const int line = g_globalUiData.textHeight > 0 ? g_globalUiData.textHeight : 16;
    struct Case {
        int delta;
        int lines; // scrolled down from the top
    };
    // A part of a notch is kept for the next turn, and dropped by a turn the other way.
    const Case cases[] = {{119, 0}, {-119, 0}, {-240, 2}, {240, 0}, {-40, 0}, {-40, 0},
                          {-40, 1}, {100, 0},  {-100, 0}, {-20, 1}, {-360, 3}};
    CLxBaseRibbonElement* first = panel->GetElement(0);
    const int firstTop = first->rect.top;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        panel->scrollOffset = 0;
        view->SendMessage(WM_SIZE);
        const LRESULT handled = view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_TRUE(handled);
        EXPECT_EQ(c.lines * line, panel->scrollOffset);
    }
    // The page and the commands move up with the offset.
    const CRect page = BackstageChildRect(view, PageWindow(view, panel->GetSelected()));
    EXPECT_EQ(-3 * line, page.top);
    EXPECT_EQ(panel->GetCommandsRect().right, page.left);
    EXPECT_EQ(firstTop - 3 * line, first->rect.top);
    EXPECT_FALSE(Bar().backstageScrollV);
    EXPECT_TRUE(panel->cornerRect.IsRectEmpty());

    // Narrower than the column and the page: both bars, the corner between them filled.
    frame->SetWindowPos(nullptr, 0, 0, 300, 180, SWP_NOMOVE | SWP_NOZORDER);
    PumpRibbon(60);
    EXPECT_TRUE(view->GetHorzScrollBar().IsWindowVisible());
    EXPECT_TRUE(view->GetVertScrollBar().IsWindowVisible());
    EXPECT_TRUE(Bar().backstageScrollV);
    EXPECT_FALSE(panel->cornerRect.IsRectEmpty());
    EXPECT_EQ(panel->rect.bottom - ::GetSystemMetrics(SM_CYHSCROLL), panel->GetPageRect().bottom);
}

// In a view smaller than the commands and the page, the two bars move the command column and the page together,
// to the far end and back, and the far end shows the content's last pixels at the view's edge.
TEST_F(RibbonBackstageTest, ScrollBarsMoveTheCommandsAndThePageTogether)
{
    for (int i = 0; i < 12; i++) {
        CString text;
        text.Format(L"Command %d", i + 1);
        Bar().GetBackstagePanel()->AddCommand(kFindCmd, text);
    }
    frame->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    PumpRibbon(60);
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    ASSERT_TRUE(view->GetHorzScrollBar().IsWindowVisible());
    ASSERT_TRUE(view->GetVertScrollBar().IsWindowVisible());
    CWnd* page = PageWindow(view, panel->GetSelected());
    ASSERT_NE(nullptr, page);
    CLxBaseRibbonElement* last = panel->GetElement(panel->GetCount() - 1);
    // The last command starts out below the view.
    EXPECT_GT(last->rect.bottom, panel->rect.bottom);

    std::vector<CRect> start;
    for (int i = 0; i < panel->GetCount(); i++)
        start.push_back(panel->GetElement(i)->rect);
    const CRect startPage = BackstageChildRect(view, page);
    const CRect startColumn = panel->GetCommandsRect();
    // Every command and the page sit where they started, moved by the two offsets.
    auto expectMovedBy = [&](int dx, int dy) {
        for (int i = 0; i < panel->GetCount(); i++) {
            SCOPED_TRACE(i);
            CRect moved = start[static_cast<size_t>(i)];
            moved.OffsetRect(-dx, -dy);
            EXPECT_EQ(moved, panel->GetElement(i)->rect);
        }
        EXPECT_EQ(startColumn.left - dx, panel->GetCommandsRect().left);
        const CRect now = BackstageChildRect(view, page);
        EXPECT_EQ(startPage.left - dx, now.left);
        EXPECT_EQ(startPage.top - dy, now.top);
    };
    auto scroll = [&](UINT message, UINT code, int position) {
        view->SendMessage(message, MAKEWPARAM(code, position), 0);
        PumpRibbon(10);
    };
    // The bar's last position.
    auto farEnd = [](CScrollBar& bar) {
        SCROLLINFO info = {sizeof(info), SIF_ALL};
        bar.GetScrollInfo(&info);
        return info.nMax - info.nMin + 1 - static_cast<int>(info.nPage);
    };
    const int line = g_globalUiData.textHeight > 0 ? g_globalUiData.textHeight : 16;

    struct Step {
        UINT message;
        UINT code;
        int position;
        const char* name;
    };
    const Step steps[] = {
        {WM_HSCROLL, SB_LINEDOWN, 0, "right by a line"},
        {WM_HSCROLL, SB_THUMBPOSITION, 30, "right by the thumb"},
        {WM_HSCROLL, SB_BOTTOM, 0, "right end"},
        {WM_VSCROLL, SB_LINEDOWN, 0, "down by a line"},
        {WM_VSCROLL, SB_BOTTOM, 0, "bottom"},
        {WM_HSCROLL, SB_TOP, 0, "left end"},
        {WM_VSCROLL, SB_LINEUP, 0, "up by a line"},
        {WM_VSCROLL, SB_TOP, 0, "top"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        scroll(step.message, step.code, step.position);
        expectMovedBy(panel->horizontalScrollOffset, panel->scrollOffset);
        EXPECT_EQ(panel->horizontalScrollOffset, view->GetHorzScrollBar().GetScrollPos());
        EXPECT_EQ(panel->horizontalScrollOffset, Bar().backstageScrollH);
    }
    EXPECT_EQ(0, panel->horizontalScrollOffset);
    EXPECT_EQ(0, panel->scrollOffset);

    // The far ends: the last command in view above the bottom, the page's right edge at the view's right edge.
    scroll(WM_VSCROLL, SB_BOTTOM, 0);
    scroll(WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(farEnd(view->GetVertScrollBar()), panel->scrollOffset);
    EXPECT_EQ(farEnd(view->GetHorzScrollBar()), panel->horizontalScrollOffset);
    EXPECT_GT(panel->horizontalScrollOffset, line);
    EXPECT_LE(last->rect.bottom, panel->rect.bottom);
    EXPECT_GT(last->rect.top, panel->rect.top);
    EXPECT_EQ(panel->rect.right, panel->GetPageRect().left + panel->pageSize.cx);
    // A line past the end moves nothing.
    const int endH = panel->horizontalScrollOffset;
    scroll(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(endH, panel->horizontalScrollOffset);

    // A wider view keeps the far end at its right edge: no empty band beyond the page.
    frame->SetWindowPos(nullptr, 0, 0, 340, 200, SWP_NOMOVE | SWP_NOZORDER);
    PumpRibbon(60);
    ASSERT_TRUE(view->GetHorzScrollBar().IsWindowVisible());
    EXPECT_EQ(farEnd(view->GetHorzScrollBar()), panel->horizontalScrollOffset);
    EXPECT_EQ(panel->rect.right, panel->GetPageRect().left + panel->pageSize.cx);
}

TEST_F(RibbonBackstageTest, StartPageFollowsTheBarAndFallsBackToTheFirstView)
{
    Bar().backstageStartPage = 1;
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(CString(L"&Info"), Panel(view)->GetSelected()->text);
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);

    Bar().backstageStartPage = 5; // beyond the view buttons: the first one
    view = OpenView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(CString(L"&Recent"), Panel(view)->GetSelected()->text);
}

TEST_F(RibbonBackstageTest, RecentPageListsTheFilesAndTheirFolders)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstagePageRecent* page = RecentPage(view);
    ASSERT_NE(nullptr, page);
    CLxRecentFilesListBox& documents = page->documentsList;
    ASSERT_EQ(3, documents.GetCount());
    const wchar_t* const expected[] = {L"C:\\Mail\\alpha.eml", L"C:\\Docs\\beta.txt", L"C:\\Docs\\gamma.txt"};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CString(expected[i]), documents.GetItemPath(i));
        EXPECT_EQ(kBackstageFirstRecent + i, documents.GetItemData(i));
        EXPECT_FALSE(documents.IsItemPinned(i));
    }
    CString text;
    documents.GetText(0, text);
    EXPECT_EQ(CString(L"alpha.eml\nC:\\Mail\\"), text);
    // Two files share a folder: the places list shows it once.
    CLxRecentFilesListBox& places = page->placesList;
    ASSERT_EQ(2, places.GetCount());
    places.GetText(0, text);
    EXPECT_EQ(CString(L"Mail\nC:\\Mail"), text);
    EXPECT_EQ(CString(L"C:\\Docs"), places.GetItemPath(1));
    EXPECT_GE(documents.GetItemHeight(0), CLxRecentFilesListBox::RowHeight());
    EXPECT_GE(CLxRecentFilesListBox::RowHeight(), 36);
    // Asked through the list-box base, the list answers as the recent files list; a plain list box does not.
    const CLxListBox& asListBox = documents;
    EXPECT_TRUE(asListBox.IsRecentFilesList());
    const CLxListBox plain;
    EXPECT_FALSE(plain.IsRecentFilesList());
}

TEST_F(RibbonBackstageTest, PinClickTogglesThePinAndKeepsTheOrder)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRecentFilesListBox& documents = RecentPage(view)->documentsList;
    ASSERT_EQ(3, documents.GetCount());
    EXPECT_EQ(0, documents.GetItemImage(1));
    ASSERT_TRUE(ClickPin(documents, 1));
    EXPECT_TRUE(documents.IsItemPinned(1));
    EXPECT_FALSE(documents.IsItemPinned(0));
    // The pinned state is the row's image too.
    EXPECT_EQ(1, documents.GetItemImage(1));
    EXPECT_EQ(0, documents.GetItemImage(0));
    EXPECT_EQ(CString(L"C:\\Docs\\beta.txt"), documents.GetItemPath(1));
    EXPECT_TRUE(Bar().IsBackstageViewOpen());
    // A second click within the double-click time would be a double click.
    PumpRibbon(::GetDoubleClickTime() + 50);
    ASSERT_TRUE(ClickPin(documents, 1));
    EXPECT_FALSE(documents.IsItemPinned(1));
    EXPECT_EQ(0, documents.GetItemImage(1));
    EXPECT_EQ(3, documents.GetCount());
}

TEST_F(RibbonBackstageTest, PinWithAWorkspaceMovesTheFileToThePinnedBlock)
{
    ASSERT_EQ(nullptr, g_pWorkspace);
    CLxWorkspace workspace;
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRecentFilesListBox& documents = RecentPage(view)->documentsList;
    ASSERT_EQ(3, documents.GetCount());
    ASSERT_TRUE(ClickPin(documents, 2));
    ASSERT_EQ(1, workspace.pinnedFiles.GetSize());
    EXPECT_EQ(CString(L"C:\\Docs\\gamma.txt"), workspace.pinnedFiles[0]);
    // The pinned row, a separator, then the other recent files in their order; the pinned row stays selected.
    ASSERT_EQ(4, documents.GetCount());
    EXPECT_TRUE(documents.IsItemPinned(0));
    EXPECT_EQ(1, documents.GetItemImage(0));
    EXPECT_EQ(0, documents.GetItemImage(2));
    EXPECT_EQ(0u, documents.GetItemData(0));
    EXPECT_TRUE(documents.IsCaptionItem(1));
    EXPECT_EQ(CString(L"C:\\Mail\\alpha.eml"), documents.GetItemPath(2));
    EXPECT_EQ(CString(L"C:\\Docs\\beta.txt"), documents.GetItemPath(3));
    EXPECT_EQ(0, documents.GetCurSel());
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
}

// A pin click goes by the row's image, whatever its pin flag says, and the workspace keeps its pinned list: a path
// already pinned is not added again, and unpinning removes its first entry only.
TEST_F(RibbonBackstageTest, PinClickFollowsTheRowsImageAndTheWorkspacesPinnedList)
{
    const struct {
        const char* name;
        std::vector<const wchar_t*> pinnedBefore;
        int row;
        int image;
        std::vector<const wchar_t*> pinnedAfter;
    } cases[] = {
        {"image pinned, flag not: unpins", {}, 1, 1, {}},
        {"image not, flag pinned: pins once", {L"C:\\Docs\\gamma.txt"}, 0, 0, {L"C:\\Docs\\gamma.txt"}},
        {"unpins the first entry", {L"C:\\Docs\\gamma.txt", L"c:\\docs\\GAMMA.TXT"}, 0, 1, {L"c:\\docs\\GAMMA.TXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(nullptr, g_pWorkspace);
        CLxWorkspace workspace;
        for (const wchar_t* path : c.pinnedBefore)
            workspace.pinnedFiles.Add(path);
        CLxRibbonBackstageView* view = OpenView();
        ASSERT_NE(nullptr, view);
        CLxRecentFilesListBox& documents = RecentPage(view)->documentsList;
        ASSERT_EQ(c.pinnedBefore.empty() ? FALSE : TRUE, documents.IsItemPinned(c.row));
        documents.SetItemImage(c.row, c.image);
        ASSERT_TRUE(ClickPin(documents, c.row));
        CString expected;
        for (const wchar_t* path : c.pinnedAfter)
            expected += CString(path) + L"|";
        CString pinned;
        for (INT_PTR i = 0; i < workspace.pinnedFiles.GetSize(); i++)
            pinned += workspace.pinnedFiles[i] + L"|";
        EXPECT_EQ(std::wstring(expected), std::wstring(pinned));
        TypeKey(VK_ESCAPE);
        PumpRibbon(::GetDoubleClickTime() + 50);
    }
}

// A pinned folder shows and opens as itself, takes the place of its recent row and loses its pin on a second click.
TEST_F(RibbonBackstageTest, APinnedFolderKeepsItsNameAndItsPinCanBeRemoved)
{
    ASSERT_EQ(nullptr, g_pWorkspace);
    CLxWorkspace workspace;
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRecentFilesListBox& places = RecentPage(view)->placesList;
    ASSERT_EQ(2, places.GetCount());
    ASSERT_EQ(CString(L"C:\\Docs"), places.GetItemPath(1));
    ASSERT_TRUE(ClickPin(places, 1));
    ASSERT_EQ(1, workspace.pinnedFolders.GetSize());
    EXPECT_EQ(CString(L"C:\\Docs"), workspace.pinnedFolders[0]);
    // The pinned folder, a separator, the other folder.
    ASSERT_EQ(3, places.GetCount());
    CString text;
    places.GetText(0, text);
    EXPECT_EQ(CString(L"Docs\nC:\\Docs"), text);
    EXPECT_TRUE(places.IsItemPinned(0));
    EXPECT_EQ(CString(L"C:\\Docs"), places.GetItemPath(0));
    EXPECT_TRUE(places.IsCaptionItem(1));
    EXPECT_EQ(CString(L"C:\\Mail"), places.GetItemPath(2));
    PumpRibbon(::GetDoubleClickTime() + 50);
    ASSERT_TRUE(ClickPin(places, 0));
    EXPECT_EQ(0, workspace.pinnedFolders.GetSize()) << "the pin stayed";
    EXPECT_EQ(2, places.GetCount());
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
}

TEST_F(RibbonBackstageTest, ClickOnARecentFilePostsItsCommandToTheFrameAndCloses)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRecentFilesListBox& documents = RecentPage(view)->documentsList;
    ASSERT_EQ(3, documents.GetCount());
    CRect item;
    documents.GetItemRect(1, item);
    CPoint point(item.left + 20, item.CenterPoint().y);
    documents.ClientToScreen(&point);
    RecordCommandsTo(frame->GetSafeHwnd());
    ClickScreenPoint(point);
    PumpRibbon(60);
    ASSERT_EQ(1u, g_postedCommands.size());
    EXPECT_EQ(kBackstageFirstRecent + 1, g_postedCommands[0]);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_TRUE(other.IsWindowVisible());
}

namespace {

// Owners of the dialogs the thread starts to create, which are refused so that none blocks.
std::vector<HWND> g_dialogOwners;

LRESULT CALLBACK RefuseDialogsRecordingOwners(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        wchar_t className[16] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16);
        if (wcscmp(className, L"#32770") == 0) {
            g_dialogOwners.push_back(reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent);
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sets the frame that the library takes for every window's top-level frame, and clears it again.
struct TopLevelFrameSet {
    explicit TopLevelFrameSet(CFrameWnd* frame) { g_pTopLevelFrame = frame; }
    ~TopLevelFrameSet() { g_pTopLevelFrame = nullptr; }
};

} // namespace

// A list inside the ribbon frame posts its commands to, and opens its folder dialog over, the frame that the
// application set as every window's top-level frame.
TEST_F(RibbonBackstageTest, CommandsAndTheFolderDialogGoToTheTopLevelFrameSet)
{
    CFrameWnd chosen;
    ASSERT_TRUE(chosen.Create(nullptr, L"Chosen", WS_OVERLAPPEDWINDOW, CRect(60, 60, 360, 260)));
    CLxRecentFilesListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 280, 180), frame, 0x7125));
    {
        TopLevelFrameSet set(&chosen);
        RecordCommandsTo(chosen.GetSafeHwnd());
        list.ExecuteCommand(kBackstageFirstRecent + 1);
        EXPECT_TRUE(PumpAppMessagesUntil([] { return !g_postedCommands.empty(); }));
        EXPECT_EQ(std::vector<WPARAM>{kBackstageFirstRecent + 1}, g_postedCommands);

        g_dialogOwners.clear();
        HHOOK refuse = ::SetWindowsHookExW(WH_CBT, RefuseDialogsRecordingOwners, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(nullptr, refuse);
        list.OpenFolder(L"C:\\Docs");
        ::UnhookWindowsHookEx(refuse);
        EXPECT_EQ(std::vector<HWND>{chosen.GetSafeHwnd()}, g_dialogOwners);
    }
    list.DestroyWindow();
    chosen.DestroyWindow();
}

// While a row or its pin is pressed, moves over other rows leave the hot row as it was.
// While a pin is held the hot row stays; a row held elsewhere lets the hot row follow the pointer.
TEST(RibbonRecentFilesList, MovesDuringAPinPressKeepTheHotRow)
{
    CWnd popup;
    ASSERT_TRUE(CreatePopupOwner(popup, CRect(0, 0, 300, 200)));
    CLxRecentFilesListBox list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 280, 180), &popup, 1));
    list.EnablePins(TRUE);
    for (const wchar_t* path : kBackstageRecentFiles)
        list.AddItem(path, 0, FALSE);
    CRect first;
    list.GetItemRect(0, first);
    CRect row;
    list.GetItemRect(1, row);
    const CPoint over(row.left + 20, row.CenterPoint().y);
    struct Case {
        CPoint press;
        int hot;
    };
    const CPoint pin(first.right - 8, first.CenterPoint().y);
    BOOL onPin = FALSE;
    ASSERT_EQ(0, list.HitTest(pin, &onPin));
    ASSERT_TRUE(onPin);
    for (const Case& c : {Case{pin, 0}, Case{CPoint(first.left + 20, first.CenterPoint().y), 1}}) {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.press.x, c.press.y));
        ASSERT_EQ(0, list.pressedItem);
        list.hotItem = 0;
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over.x, over.y));
        EXPECT_EQ(c.hot, list.hotItem) << "pressed at " << c.press.x;
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(over.x, over.y));
        ::ReleaseCapture();
    }
    list.pressedItem = -1;
    list.DestroyWindow();
    popup.DestroyWindow();
}

TEST_F(RibbonBackstageTest, LayoutKeepsItemsInsideAndTextsFit)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    CClientDC dc(view);
    CFont* old = dc.SelectObject(Bar().GetBarFont());
    std::vector<CRect> placed;
    for (int i = 0; i < panel->GetCount(); i++) {
        CLxBaseRibbonElement* element = panel->GetElement(i);
        SCOPED_TRACE(std::string(CT2A(element->text)));
        ExpectInside(element->rect, panel->GetCommandsRect(), "command");
        EXPECT_GE(element->rect.Width(), dc.GetTextExtent(LxRibbonRemoveMnemonics(element->text)).cx);
        for (const CRect& earlier : placed)
            EXPECT_FALSE(Overlap(element->rect, earlier));
        placed.push_back(element->rect);
    }
    dc.SelectObject(old);

    CLxRibbonBackstagePageRecent* page = RecentPage(view);
    ASSERT_NE(nullptr, page);
    CRect pageClient;
    page->GetClientRect(pageClient);
    const CRect documents = BackstageChildRect(page, &page->documentsList);
    const CRect places = BackstageChildRect(page, &page->placesList);
    ExpectInside(documents, pageClient, "documents");
    ExpectInside(places, pageClient, "places");
    EXPECT_FALSE(Overlap(documents, places));
    EXPECT_LT(documents.right, places.left);
    // The headings' texts fit in the large font they are drawn in.
    CClientDC pageDc(page);
    CFont* oldFont = pageDc.SelectObject(&g_globalUiData.largeFont);
    for (UINT id : {17231u, 17232u}) {
        CWnd* heading = page->GetDlgItem(id);
        ASSERT_NE(nullptr, heading);
        CString title;
        heading->GetWindowText(title);
        EXPECT_LE(pageDc.GetTextExtent(title).cx, BackstageChildRect(page, heading).Width()) << id;
    }
    pageDc.SelectObject(oldFont);
    // The lists share the width the page gained over its template.
    EXPECT_GT(documents.Width(), 0);
    EXPECT_LE(std::abs(documents.Width() - places.Width()), 4);
}

namespace {

// A frame that hands out a copy of the application icon for each recent file it is asked about.
class CIconFrame : public CLxFrameWnd {
public:
    HICON GetRecentFileIcon(int index, LPCTSTR path, CSize) override
    {
        asked.emplace_back(index, CString(path));
        return ::CopyIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    }
    std::vector<std::pair<int, CString>> asked;
};

class CIconRecentList : public CLxRecentFilesListBox {
public:
    HICON IconOf(int row) const { return row < icons.GetSize() ? icons[row] : nullptr; }
};

} // namespace

// A recent file's row icon comes from the frame set as every window's top-level frame when there is one.
TEST(RibbonRecentFilesList, RowIconsComeFromTheTopLevelFrameSet)
{
    CWnd popup;
    ASSERT_TRUE(CreatePopupOwner(popup, CRect(0, 0, 300, 200)));
    CIconFrame chosen;
    const CString path = L"C:\\Mail\\alpha.eml";
    for (const BOOL set : {TRUE, FALSE}) {
        SCOPED_TRACE(set ? "set" : "not set");
        chosen.asked.clear();
        CIconRecentList list;
        ASSERT_TRUE(
            list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 280, 180), &popup, 1));
        g_pTopLevelFrame = set ? &chosen : nullptr;
        const int row = list.AddItem(path, 0xE110, FALSE);
        g_pTopLevelFrame = nullptr;
        ASSERT_EQ(0, row);
        if (set) {
            ASSERT_EQ(1u, chosen.asked.size());
            EXPECT_EQ(0, chosen.asked[0].first);
            EXPECT_STREQ(path.GetString(), chosen.asked[0].second.GetString());
            EXPECT_NE(nullptr, list.IconOf(0));
        } else {
            EXPECT_TRUE(chosen.asked.empty());
        }
        list.DestroyWindow();
    }
    popup.DestroyWindow();
}

TEST(RibbonBackstagePageOptions, OptionsChooseColumnsAndPins)
{
    struct Case {
        int options;
        BOOL placesShown;
        BOOL pins;
    };
    const Case cases[] = {{3, TRUE, TRUE}, {0xFFFF, TRUE, TRUE}, {2, FALSE, TRUE}, {1, TRUE, FALSE}};
    RibbonHostFrame host;
    ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 640, 440)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        CLxRibbonBackstagePageRecent page;
        page.SetOptions(c.options);
        ASSERT_TRUE(page.Create(CLxRibbonBackstagePageRecent::templateId, &host));
        EXPECT_EQ(c.placesShown, (page.placesList.GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(c.placesShown, page.GetDlgItem(17232)->IsWindowEnabled());
        // A row's right end is its pin when the lists show pins, in each list shown.
        std::vector<CLxRecentFilesListBox*> lists{&page.documentsList};
        if (c.placesShown)
            lists.push_back(&page.placesList);
        for (CLxRecentFilesListBox* list : lists) {
            const int row = list->AddItem(L"C:\\Mail\\pinned.eml", 0xE110, FALSE);
            ASSERT_GE(row, 0);
            CRect item;
            ASSERT_NE(LB_ERR, list->GetItemRect(row, item));
            BOOL onPin = !c.pins;
            EXPECT_EQ(row, list->HitTest(CPoint(item.right - 3, item.CenterPoint().y), &onPin));
            EXPECT_EQ(c.pins, onPin) << (list == &page.documentsList ? "documents" : "places");
        }
        if (!c.placesShown) {
            // One column reaches the right edge of the places column.
            CRect documents;
            page.documentsList.GetWindowRect(documents);
            CRect places;
            page.placesList.GetWindowRect(places);
            EXPECT_EQ(places.right, documents.right);
        }
        page.DestroyWindow();
    }
}

TEST(RibbonBackstagePageOptions, TheFocusGivenToThePageReachesItsLists)
{
    RibbonHostFrame host;
    ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 640, 440)));
    host.ShowWindow(SW_SHOW);
    ASSERT_TRUE(WaitForInputFocus(host.m_hWnd));
    CLxRibbonBackstagePageRecent page;
    ASSERT_TRUE(page.Create(CLxRibbonBackstagePageRecent::templateId, &host));
    page.ShowWindow(SW_SHOW);
    // The backstage panel hands the keyboard to the page with Tab or Right.
    page.SetFocus();
    EXPECT_EQ(page.documentsList.m_hWnd, ::GetFocus()) << DescribeWindow(::GetFocus());
    EXPECT_EQ(page.placesList.m_hWnd, ::GetNextDlgTabItem(page.m_hWnd, page.documentsList.m_hWnd, FALSE));
    page.DestroyWindow();
}

TEST_F(RibbonBackstageTest, DrawsTheColumnAndMarksTheSelectedViewButton)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CRect client;
    view->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    surface.CopyFromWindow(view->GetSafeHwnd());
    EXPECT_TRUE(surface.SavePng("backstage_recent"));
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    const COLORREF face = g_globalUiData.btnFaceColor;
    const CRect column = panel->GetCommandsRect();
    CLxBaseRibbonElement* last = panel->GetElement(panel->GetCount() - 1);
    const CRect below(column.left + 4, last->rect.bottom + 4, column.right - 4, panel->rect.bottom - 4);
    EXPECT_EQ(below.Width() * below.Height(), surface.CountColor(below, face));
    // The selected view button is marked, the other one shows the column's fill.
    CRect selected = ViewButton(view, L"&Recent")->rect;
    selected.DeflateRect(3, 3);
    CRect other = ViewButton(view, L"&Info")->rect;
    other.DeflateRect(3, 3);
    EXPECT_LT(surface.CountColor(selected, face), selected.Width() * selected.Height() / 2);
    EXPECT_GT(surface.CountColor(other, face), other.Width() * other.Height() / 2);
}

// In the 2010 black style the view button not shown keeps readable text on the column's light grey.
TEST_F(RibbonBackstageTest, AViewButtonNotShownHasReadableTextInThe2010BlackStyle)
{
    const int saved = CLxVisualManager2010::GetStyle();
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Black);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2010));
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CRect client;
    view->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    surface.CopyFromWindow(view->GetSafeHwnd());
    CRect other = ViewButton(view, L"&Info")->rect;
    other.DeflateRect(2, 2);
    EXPECT_GE(TextContrast(surface, other), 3.0);
    view->SendMessage(WM_CLOSE);
    PumpRibbon(20);
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2010::SetStyle(saved);
}

TEST_F(RibbonBackstageTest, ArrowsMoveTheHighlightAndReturnShowsThePage)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    CLxBaseRibbonElement* recent = ViewButton(view, L"&Recent");
    CLxBaseRibbonElement* info = ViewButton(view, L"&Info");
    ASSERT_EQ(recent, panel->GetHighlighted());
    TypeKey(VK_DOWN);
    EXPECT_EQ(info, panel->GetHighlighted());
    EXPECT_EQ(recent, panel->GetSelected());
    TypeKey(VK_RETURN);
    EXPECT_EQ(info, panel->GetSelected());
    ASSERT_NE(nullptr, PageWindow(view, info));
    EXPECT_TRUE(PageWindow(view, info)->IsWindowVisible());
    EXPECT_TRUE(Bar().IsBackstageViewOpen());
}

// The view is the menu bar of its panel: keys the frame hands it move through the panel, the command update of idle
// time reaches its commands, accessibility clients see its elements and its tooltip names the element under the
// pointer.
TEST_F(RibbonBackstageTest, TheViewAnswersAsTheMenuBarOfItsPanel)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    CLxBaseRibbonElement* recent = ViewButton(view, L"&Recent");
    CLxBaseRibbonElement* info = ViewButton(view, L"&Info");
    CLxBaseRibbonElement* find = ViewButton(view, L"Find");
    ASSERT_NE(nullptr, find);

    // The frame's key pre-processing gives a key to the view's tool bar part.
    ASSERT_EQ(recent, panel->GetHighlighted());
    EXPECT_TRUE(static_cast<CLxToolBar*>(view)->OnKey(VK_DOWN));
    EXPECT_EQ(info, panel->GetHighlighted()) << "the key moved nothing";

    // Idle-time command update.
    EXPECT_FALSE(find->IsDisabled());
    frame->disabledCommand = kFindCmd;
    view->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(find->IsDisabled()) << "the idle update did not reach the view's commands";
    frame->disabledCommand = 0;
    view->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(find->IsDisabled());

    // Accessibility: the back button, the two view buttons and the command.
    IAccessible* acc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(view->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc)));
    long count = 0;
    EXPECT_EQ(S_OK, acc->get_accChildCount(&count));
    EXPECT_EQ(4, count);
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, acc->get_accName(LongVariant(4), &name));
    EXPECT_STREQ(L"Find", name);
    ::SysFreeString(name);
    acc->Release();

    // The tooltip: the text of the element under the pointer.
    find->SetToolTipText(L"Find a message");
    CToolTipCtrl* tip = view->GetToolTip();
    ASSERT_TRUE(tip != nullptr && tip->GetSafeHwnd() != nullptr) << "the view made no tooltip";
    CPoint over = find->rect.CenterPoint();
    view->ClientToScreen(&over);
    ASSERT_TRUE(MovePointerTo(over));
    NMTTDISPINFOW request = {};
    request.hdr.hwndFrom = tip->GetSafeHwnd();
    request.hdr.idFrom = static_cast<UINT_PTR>(view->GetDlgCtrlID());
    request.hdr.code = TTN_NEEDTEXTW;
    view->SendMessage(WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request));
    ASSERT_NE(nullptr, request.lpszText) << "no tooltip text";
    EXPECT_STREQ(L"Find a message", request.lpszText);

    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
}

namespace {

// The tooltip class an application chose for ribbon popups.
class BackstageChosenTip : public CLxToolTipCtrl {
    DECLARE_DYNCREATE(BackstageChosenTip)
};
IMPLEMENT_DYNCREATE(BackstageChosenTip, CLxToolTipCtrl)

// The class chosen after a change of the settings.
class BackstageNewTip : public CLxToolTipCtrl {
    DECLARE_DYNCREATE(BackstageNewTip)
};
IMPLEMENT_DYNCREATE(BackstageNewTip, CLxToolTipCtrl)

} // namespace

// With the application's tooltip choices installed, the view's tooltip is the one chosen for ribbon popups, and it
// is made anew when those settings change.
TEST_F(RibbonBackstageTest, TheViewsTooltipIsTheKindChosenForRibbonPopups)
{
    ToolTipManager manager;
    manager.classes[ToolTipKindIndex(0x200)] = RUNTIME_CLASS(BackstageChosenTip);
    ToolTipManager::instance = &manager;
    struct ManagerReset {
        ~ManagerReset() { ToolTipManager::instance = nullptr; }
    } reset;
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CToolTipCtrl* tip = view->GetToolTip();
    ASSERT_NE(nullptr, tip);
    EXPECT_TRUE(tip->IsKindOf(RUNTIME_CLASS(BackstageChosenTip)));
    EXPECT_NE(nullptr, manager.owners.Find(view->GetSafeHwnd())) << "the view is not told of setting changes";
    manager.classes[ToolTipKindIndex(0x200)] = RUNTIME_CLASS(BackstageNewTip);
    manager.UpdateAllToolTips();
    ASSERT_NE(nullptr, view->GetToolTip());
    EXPECT_TRUE(view->GetToolTip()->IsKindOf(RUNTIME_CLASS(BackstageNewTip))) << "the tooltip was not made anew";
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
}

// The pointer passing over a view button only highlights it; the panel's highlight hook, called by a press, a key or
// its caller, shows the button's page.
TEST_F(RibbonBackstageTest, ThePanelsHighlightHookShowsThePageAndThePointerPassingOverDoesNot)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    CLxBaseRibbonElement* recent = ViewButton(view, L"&Recent");
    CLxBaseRibbonElement* info = ViewButton(view, L"&Info");
    ASSERT_NE(nullptr, info);
    ASSERT_EQ(recent, panel->GetSelected());
    CPoint over = info->rect.CenterPoint();
    view->ClientToScreen(&over);
    ASSERT_TRUE(MovePointerTo(over));
    ASSERT_TRUE(PumpAppMessagesUntil([panel, info] { return panel->GetHighlighted() == info; }));
    EXPECT_EQ(recent, panel->GetSelected()) << "the pointer switched the page";
    panel->OnHighlightElement(info);
    PumpRibbon(60);
    EXPECT_EQ(info, panel->GetSelected());
    ASSERT_NE(nullptr, PageWindow(view, info));
    EXPECT_TRUE(PageWindow(view, info)->IsWindowVisible());
    EXPECT_FALSE(PageWindow(view, recent)->IsWindowVisible());
}

TEST_F(RibbonBackstageTest, AViewButtonsKeyTipShowsItsPageAndTheViewStaysOpen)
{
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    CLxBaseRibbonElement* recent = ViewButton(view, L"&Recent");
    CLxBaseRibbonElement* info = ViewButton(view, L"&Info");
    ASSERT_NE(nullptr, info);
    ASSERT_EQ(recent, panel->GetSelected());
    EXPECT_TRUE(info->OnKeyTipPressed(FALSE));
    PumpRibbon(60);
    ASSERT_TRUE(Bar().IsBackstageViewOpen());
    EXPECT_EQ(info, panel->GetSelected());
    ASSERT_NE(nullptr, PageWindow(view, info));
    EXPECT_TRUE(PageWindow(view, info)->IsWindowVisible());
    EXPECT_FALSE(PageWindow(view, recent)->IsWindowVisible());
}

TEST_F(RibbonBackstageTest, PageCaptionsShowTheButtonTextAboveThePage)
{
    infoButton->SetText(L"Save && &Send");
    Bar().backstagePageCaptions = TRUE;
    Bar().backstageStartPage = 1;
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = Panel(view);
    CLxRibbonBackstageViewItemForm* page = CLxRibbonBackstageViewPanel::GetPage(panel->GetSelected());
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(CString(L"Save & Send"), page->text) << std::string(CT2A(page->text));
    const CRect title = page->GetTitleRect();
    EXPECT_EQ(panel->GetPageRect().top, title.top);
    EXPECT_EQ(page->GetCaptionHeight(), title.Height());
    const CRect window = BackstageChildRect(view, page->GetFormWnd());
    EXPECT_EQ(title.bottom, window.top);
    ExpectInside(window, BackstagePageArea(panel->GetPageRect()), "page under its title");
    // Painting only the title band (as its redraw does) draws the title there.
    {
        const COLORREF paper = RGB(255, 0, 255);
        CRect client;
        view->GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), paper);
        CRgn clip;
        clip.CreateRectRgnIndirect(title);
        surface.Dc().SelectClipRgn(&clip);
        CFont* old = surface.Dc().SelectObject(Bar().GetBarFont());
        panel->Draw(&surface.Dc());
        surface.Dc().SelectObject(old);
        surface.Dc().SelectClipRgn(nullptr);
        const COLORREF band = surface.Color(title.left + 2, title.top + 2);
        EXPECT_NE(paper, band);
        EXPECT_GT(surface.CountOtherThan(title, band), 20);
    }
    // Without captions the title band goes.
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    Bar().backstagePageCaptions = FALSE;
    view = OpenView();
    ASSERT_NE(nullptr, view);
    page = CLxRibbonBackstageViewPanel::GetPage(Panel(view)->GetSelected());
    EXPECT_TRUE(page->text.IsEmpty());
    EXPECT_TRUE(page->GetTitleRect().IsRectEmpty());
}

TEST_F(RibbonBackstageTest, PropertySheetPageHostsItsPagesWithListNavigation)
{
    auto* panel = new CLxRibbonBackstageViewPanel;
    auto* sheetItem = new CLxRibbonBackstageViewItemPropertySheet;
    sheetItem->AddGroup(L"General");
    sheetItem->AddPage(&firstSheetPage);
    sheetItem->AddPage(&secondSheetPage);
    sheetItem->showPageHeaders = TRUE;
    panel->AddView(0, L"&Recent",
                   new CLxRibbonBackstageViewItemForm(CLxRibbonBackstagePageRecent::templateId,
                                                      RUNTIME_CLASS(CLxRibbonBackstagePageRecent)));
    panel->AddView(0, L"&Options", sheetItem);
    Bar().SetBackstagePanel(panel);
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    CLxBaseRibbonElement* options = ViewButton(view, L"&Options");
    ASSERT_NE(nullptr, options);
    ClickElement(view, options);
    auto* sheet = DYNAMIC_DOWNCAST(CLxBackstagePropertySheetCtrl, PageWindow(view, options));
    ASSERT_NE(nullptr, sheet);
    EXPECT_TRUE(sheet->IsWindowVisible());
    EXPECT_EQ(2, sheet->GetPageCount());
    EXPECT_TRUE(sheet->backstage);
    EXPECT_EQ(CLxPropertySheet::LookList, sheet->GetLook());
    ExpectInside(BackstageChildRect(view, sheet), BackstagePageArea(Panel(view)->GetPageRect()), "sheet");
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_EQ(nullptr, firstSheetPage.GetSafeHwnd());
}

TEST_F(RibbonBackstageTest, StartupCategorysBackstagePanelIsTheOneShown)
{
    auto* startup = new CLxRibbonCategory(L"Start");
    auto* panel = new CLxRibbonBackstageViewPanel;
    panel->AddView(0, L"&Welcome",
                   new CLxRibbonBackstageViewItemForm(kBackstageInfoTemplate, RUNTIME_CLASS(CLxDialog)));
    startup->panels.Add(panel);
    panel->parentCategory = startup;
    Bar().SetStartupBackstageCategory(startup);
    Bar().SetApplicationButton(new CLxRibbonMainButton);
    ASSERT_NE(nullptr, Bar().GetApplicationButton());
    ASSERT_TRUE(Bar().ShowBackstageView());
    PumpRibbon(60);
    CLxRibbonBackstageView* view = Bar().GetBackstageView();
    ASSERT_NE(nullptr, view);
    EXPECT_NE(nullptr, ViewButton(view, L"&Welcome"));
    EXPECT_EQ(nullptr, ViewButton(view, L"&Recent"));
    // The panel shown gets the application button.
    EXPECT_EQ(Bar().GetApplicationButton(), panel->mainButton);
    EXPECT_EQ(Bar().GetApplicationButton(), Panel(view)->mainButton);
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());

    // A start-up category whose first panel is no backstage panel opens nothing.
    auto* plain = new CLxRibbonCategory(L"Plain");
    plain->AddPanel(L"Ordinary");
    Bar().SetStartupBackstageCategory(plain);
    EXPECT_FALSE(Bar().ShowBackstageView());
    EXPECT_FALSE(Bar().backstageShown);
}

// Without a start-up backstage category the frame's call opens nothing, though the bar has a panel of its own (the
// application button opens that one: ApplicationButtonOpensTheViewWhenTheBarHasABackstagePanel).
TEST_F(RibbonBackstageTest, ShowBackstageViewOpensOnlyTheStartupCategorysPanel)
{
    ASSERT_NE(nullptr, Bar().GetBackstagePanel());
    ASSERT_EQ(nullptr, Bar().startupBackstageCategory);
    EXPECT_FALSE(Bar().ShowBackstageView());
    PumpRibbon(30);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    EXPECT_FALSE(Bar().backstageShown);

    // A start-up category without panels opens nothing either.
    Bar().SetStartupBackstageCategory(new CLxRibbonCategory(L"Empty"));
    EXPECT_FALSE(Bar().ShowBackstageView());
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
    Bar().SetStartupBackstageCategory(nullptr);
}

TEST_F(RibbonBackstageTest, OpeningTheViewTakesTheFrameOutOfFullScreenModeFirst)
{
    CLxFullScreenImpl& fullScreen = frame->GetFrameImpl().fullScreen;
    CRect before;
    frame->GetWindowRect(before);
    fullScreen.EnableFullScreenMode(kRulerCmd);
    fullScreen.EnterFullScreen(frame);
    PumpRibbon(60);
    ASSERT_TRUE(fullScreen.IsFullScreen());
    CLxRibbonBackstageView* view = OpenView();
    ASSERT_NE(nullptr, view);
    EXPECT_FALSE(fullScreen.IsFullScreen());
    CRect after;
    frame->GetWindowRect(after);
    EXPECT_EQ(before, after) << "the frame is back in its place";
    // The view covers the restored frame's client area below the bar's top.
    CRect client;
    frame->GetClientRect(client);
    EXPECT_EQ(client.bottom, BackstageChildRect(frame, view).bottom);
    TypeKey(VK_ESCAPE);
    PumpRibbon(60);
    EXPECT_FALSE(Bar().IsBackstageViewOpen());
}

namespace {

// A left press the frame's message filter sees on the ribbon bar at a point of its client area.
BOOL PressOnBar(CFrameWnd* frame, CWnd& bar, CPoint client)
{
    MSG msg = {};
    msg.hwnd = bar.GetSafeHwnd();
    msg.message = WM_LBUTTONDOWN;
    msg.wParam = MK_LBUTTON;
    msg.lParam = MAKELPARAM(client.x, client.y);
    return frame->PreTranslateMessage(&msg);
}

} // namespace

TEST_F(RibbonBackstageTest, AClickOnARibbonElementClosesTheViewAndOnTheApplicationButtonIsConsumed)
{
    auto* button = new CLxRibbonMainButton;
    Bar().SetApplicationButton(button);
    Bar().RecalcLayout();
    PumpRibbon(60);
    ASSERT_FALSE(button->rect.IsRectEmpty());
    const struct {
        const char* name;
        CPoint point;
        BOOL consumed;
    } cases[] = {
        {"a category tab", TabCentre(home), FALSE},
        {"the application button", button->rect.CenterPoint(), TRUE},
    };
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, OpenView()) << c.name;
        EXPECT_EQ(c.consumed, PressOnBar(frame, Bar(), c.point)) << c.name;
        PumpRibbon(60);
        EXPECT_FALSE(Bar().IsBackstageViewOpen()) << c.name;
        EXPECT_EQ(nullptr, frame->GetFrameImpl().backstageView) << c.name;
    }
    // A click on no element leaves the view open.
    ASSERT_NE(nullptr, OpenView());
    CRect client;
    Bar().GetClientRect(client);
    CPoint empty(client.right - 3, client.bottom - 3);
    ASSERT_EQ(nullptr, Bar().HitTest(empty));
    EXPECT_FALSE(PressOnBar(frame, Bar(), empty));
    PumpRibbon(60);
    EXPECT_TRUE(Bar().IsBackstageViewOpen());
}

namespace {

// A frame whose ribbon bar, made while the frame loads, asks for a start-up backstage view.
class StartupBackstageFrame : public CLxFrameWnd {
public:
    CLxRibbonBar ribbon;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override
    {
        if (!ribbon.Create(this))
            return FALSE;
        DockControlBar(&ribbon);
        auto* startup = new CLxRibbonCategory(L"Start");
        auto* panel = new CLxRibbonBackstageViewPanel;
        panel->AddView(0, L"&Welcome",
                       new CLxRibbonBackstageViewItemForm(kBackstageInfoTemplate, RUNTIME_CLASS(CLxDialog)));
        startup->panels.Add(panel);
        panel->parentCategory = startup;
        ribbon.SetStartupBackstageCategory(startup);
        return TRUE;
    }
};

} // namespace

TEST_F(RibbonBackstageTest, LoadingAFrameOpensTheStartupBackstageView)
{
    auto* loaded = new StartupBackstageFrame;
    ASSERT_TRUE(loaded->LoadFrame(0x7E51, WS_OVERLAPPEDWINDOW));
    PumpRibbon(60);
    EXPECT_TRUE(loaded->IsWindowVisible()) << "the hidden frame is shown for its backstage view";
    EXPECT_TRUE(loaded->ribbon.IsBackstageViewOpen());
    EXPECT_NE(nullptr, loaded->GetFrameImpl().backstageView);
    loaded->DestroyWindow(); // the frame deletes itself
}

// A full-width page's dialog paints the backstage watermark and left band; its band width goes to the bar.
TEST_F(RibbonBackstageTest, AFullWidthPageDialogPaintsTheBackstageBand)
{
    struct Case {
        BOOL fullWidth;
        BOOL painted;
    };
    for (const Case& c : {Case{FALSE, FALSE}, Case{TRUE, TRUE}}) {
        Bar().GetBackstagePanel()->fullWidthPages = c.fullWidth;
        Bar().backstageStartPage = 1;
        Bar().backstageLeftBandWidth = -1;
        CLxRibbonBackstageView* view = OpenView();
        ASSERT_NE(nullptr, view);
        auto* dialog = DYNAMIC_DOWNCAST(CLxDialog, PageWindow(view, Panel(view)->GetSelected()));
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(c.painted, dialog->m_backstageWatermark) << c.fullWidth;
        EXPECT_EQ(c.painted ? dialog->GetLeftBandWidth() : -1, Bar().backstageLeftBandWidth) << c.fullWidth;
        TypeKey(VK_ESCAPE);
        PumpRibbon(60);
    }
}
