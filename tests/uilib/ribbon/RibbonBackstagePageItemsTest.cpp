// The mini toolbar's name and its elements in the bar's lookups, the status bar hidden under the backstage view
// without telling the frame, and the watermark of a backstage page: its place and its drawing.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/controls/Static.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/visual/VisualManager.h"

#include <oleacc.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr UINT kPageTemplate = 9790; // the popup dialog test's template
constexpr COLORREF kWatermarkColor = RGB(201, 33, 77);

COLORREF WatermarkColor(int)
{
    return kWatermarkColor;
}

constexpr COLORREF kRibbonMarkColor = RGB(23, 140, 211);

COLORREF RibbonMarkColor(int)
{
    return kRibbonMarkColor;
}

// A page whose window is a plain child window of a set size, so that the page's full size is known.
class SizedPage : public CLxRibbonBackstageViewItemForm {
public:
    explicit SizedPage(CSize full) : full(full) {}
    CWnd* CreateFormWnd() override
    {
        auto* window = new CStatic;
        if (!window->Create(L"", WS_CHILD, CRect(CPoint(0, 0), full), GetParentWnd(), 0x7301)) {
            delete window;
            return nullptr;
        }
        regularSize = full;
        return window;
    }

private:
    CSize full;
};

// A dialog look that shows backstage watermarks.
class WatermarkLook : public CLxDialogLook {
public:
    BOOL IsBackstageWatermarkShown() override { return TRUE; }
};

// A look whose frames draw their own caption: a status bar shown or hidden tells the frame.
class OwnCaptionLook : public CLxVisualManager {
    DECLARE_DYNCREATE(OwnCaptionLook)
public:
    BOOL IsOwnerDrawnMainFrameCaption() override { return TRUE; }
};

IMPLEMENT_DYNCREATE(OwnCaptionLook, CLxVisualManager)

// The look's change messages posted to one window, seen as the thread takes them from its queue.
int g_lookChanges = 0;
HWND g_lookTarget = nullptr;

LRESULT CALLBACK CountLookChanges(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == g_lookTarget &&
        msg->message == CLxVisualManager::ChangeMessage())
        ++g_lookChanges;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class BackstagePageItemsTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* panel = new CLxRibbonBackstageViewPanel;
        auto* page = new CLxRibbonBackstageViewItemForm(kPageTemplate, RUNTIME_CLASS(CLxDialog));
        FillStrip(watermark, 24, 1, WatermarkColor);
        page->SetWatermark(watermark);
        panel->AddView(0, L"&Info", page);
        Bar().SetBackstagePanel(panel);
    }
    void TearDown() override
    {
        if (Bar().GetBackstageView() != nullptr)
            Bar().GetBackstageView()->SendMessage(WM_CLOSE);
        PumpRibbon(20);
        RibbonBarTest::TearDown();
    }

    CLxToolBarImages watermark;
};

} // namespace

TEST_F(RibbonBarTest, MiniToolbarNamesItselfAndItsElementsAreFoundById)
{
    CLxRibbonElementArray found;
    Bar().GetElementsByID(kBoldCmd, found, TRUE);
    ASSERT_EQ(1, found.GetSize()) << "the Bold button of the Font panel";
    auto* floaty = new CLxRibbonFloaty(home->GetPanel(1));
    CRect bar;
    Bar().GetWindowRect(bar);
    ASSERT_TRUE(floaty->ShowAt(frame, CPoint(bar.left + 300, bar.bottom + 120)));
    PutPointerBeside(floaty);
    PumpRibbon(60);
    ASSERT_EQ(floaty, CLxRibbonFloaty::currentFloaty);
    CLxRibbonPanel* copy = floaty->GetPanelMenuBar().GetPanel();
    // With the mini toolbar asked for, its copy of Bold comes too; without, not.
    Bar().GetElementsByID(kBoldCmd, found, TRUE);
    ASSERT_EQ(2, found.GetSize());
    EXPECT_TRUE(copy->FindByElement(found[1]));
    EXPECT_EQ(kBoldCmd, found[1]->GetID());
    Bar().GetElementsByID(kBoldCmd, found, FALSE);
    EXPECT_EQ(1, found.GetSize());
    // An accessibility client asking the toolbar's own window or its bar's gets its name; its elements keep theirs.
    for (HWND window : {floaty->GetSafeHwnd(), floaty->GetPanelMenuBar().GetSafeHwnd()}) {
        SCOPED_TRACE(window == floaty->GetSafeHwnd() ? "toolbar's window" : "bar's window");
        IAccessible* acc = nullptr;
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                     reinterpret_cast<void**>(&acc)));
        BSTR name = nullptr;
        EXPECT_EQ(S_OK, acc->get_accName(LongVariant(CHILDID_SELF), &name));
        EXPECT_STREQ(L"RibbonMiniToolbar", name);
        ::SysFreeString(name);
        name = nullptr;
        if (acc->get_accName(LongVariant(1), &name) == S_OK) {
            EXPECT_STRNE(L"RibbonMiniToolbar", name);
            ::SysFreeString(name);
        }
        acc->Release();
    }
    // An ordinary popup keeps its own name.
    floaty->SendMessage(WM_CLOSE);
    PumpRibbon(30);
    EXPECT_EQ(nullptr, CLxRibbonFloaty::currentFloaty);
    Bar().GetElementsByID(kBoldCmd, found, TRUE);
    EXPECT_EQ(1, found.GetSize()) << "a closed mini toolbar adds nothing";
}

TEST(RibbonBackstagePageItems, WatermarkSitsInTheBottomRightCornerOfThePagesFullSize)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 900, 700), nullptr, 0));
    struct Case {
        CSize mark;
        CSize full;
        CSize area;
        CRect expected;
    };
    const Case cases[] = {
        {{64, 64}, {500, 400}, {600, 300}, {536, 336, 600, 400}},
        {{32, 16}, {300, 200}, {200, 500}, {268, 484, 300, 500}},
        {{40, 40}, {300, 200}, {320, 240}, {280, 200, 320, 240}},
        {{0, 0}, {300, 200}, {320, 240}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SizedPage page(c.full);
        page.SetParentWnd(&host);
        page.watermarkSize = c.mark;
        page.rect = CRect(CPoint(10, 20), c.area);
        CClientDC dc(&host);
        page.OnBeforeLayout(&dc);
        ASSERT_NE(nullptr, page.GetFormWnd());
        EXPECT_EQ(c.expected, page.watermarkRect) << c.area.cx << "x" << c.area.cy;
    }
    host.DestroyWindow();
}

namespace {

// A 24 x 24 watermark: its left half in one colour, its right half in another.
void FillTwoToneMark(CLxToolBarImages& mark, COLORREF left, COLORREF right)
{
    HBITMAP bitmap = CreateFilled24BitDib(24, 24, {{RECT{0, 0, 12, 24}, left}, {RECT{12, 0, 24, 24}, right}});
    mark.SetImageSize(CSize(24, 24));
    mark.AddImage(bitmap);
    ::DeleteObject(bitmap);
}

// The mark the page shows, drawn on white: the colours in its left and right halves.
std::pair<COLORREF, COLORREF> ShownHalves(CLxRibbonBackstageViewItemForm& page)
{
    TestSurface surface(24, 24);
    CLxToolBarImages& image = page.GetShownWatermark();
    ImageDrawState state;
    if (image.PrepareDrawImage(state)) {
        image.Draw(&surface.Dc(), 0, 0, 0);
        image.EndDrawImage(state);
    }
    return {surface.Color(5, 12), surface.Color(18, 12)};
}

bool Bluish(COLORREF color)
{
    return GetBValue(color) > GetRValue(color) + 60 && GetBValue(color) > GetGValue(color) + 60;
}

} // namespace

// The watermark's base colour takes the look's colour, other colours stay; under a right-to-left parent the mark
// is mirrored once and recoloured again, also when the page's window was made before its first layout (as the
// panel makes it for an animated switch), and the page is then found by its window.
TEST(RibbonBackstagePageItems, WatermarkTakesTheLooksColourAndMirrorsForRightToLeft)
{
    const COLORREF base = RGB(200, 30, 30), other = RGB(30, 160, 30);
    // The look's colour for the test, given back at the end.
    struct RenderOptionScope {
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        const int saved = look->renderOption;
        RenderOptionScope() { look->renderOption = static_cast<int>(RGB(40, 60, 220)); }
        ~RenderOptionScope() { look->renderOption = saved; }
    } option;
    CLxToolBarImages mark;
    FillTwoToneMark(mark, base, other);
    struct Case {
        BOOL rtl;
        BOOL madeBefore;
    };
    for (const Case& c : {Case{FALSE, FALSE}, Case{TRUE, FALSE}, Case{FALSE, TRUE}, Case{TRUE, TRUE}}) {
        const BOOL rtl = c.rtl;
        SCOPED_TRACE(::testing::Message() << "rtl " << rtl << ", made before " << c.madeBefore);
        CWnd host;
        ASSERT_TRUE(host.CreateEx(rtl ? WS_EX_LAYOUTRTL : 0, AfxRegisterWndClass(0), L"host", WS_POPUP,
                                  CRect(0, 0, 600, 500), nullptr, 0));
        {
            SizedPage page(CSize(300, 200));
            page.SetWatermark(mark, base);
            const auto [left, right] = ShownHalves(page);
            EXPECT_TRUE(Bluish(left)) << "the base colour is recoloured";
            EXPECT_EQ(other, right) << "another colour stays";
            page.SetParentWnd(&host);
            if (c.madeBefore) {
                page.formWnd = page.CreateFormWnd();
                ASSERT_NE(nullptr, page.GetFormWnd());
            }
            page.rect = CRect(10, 20, 410, 320);
            CClientDC dc(&host);
            page.OnBeforeLayout(&dc);
            ASSERT_NE(nullptr, page.GetFormWnd());
            EXPECT_EQ(&page, CLxRibbonBackstageViewItemForm::FromFormWnd(page.GetFormWnd()));
            EXPECT_EQ(rtl, page.watermarkMirrored);
            const auto [laidLeft, laidRight] = ShownHalves(page);
            EXPECT_EQ(rtl ? other : left, laidLeft);
            EXPECT_TRUE(Bluish(laidRight) == (rtl != FALSE));
            // A second layout leaves the mark as it is.
            page.OnBeforeLayout(&dc);
            EXPECT_EQ(rtl, page.watermarkMirrored);
            EXPECT_EQ(rtl ? other : left, ShownHalves(page).first);
        }
        host.DestroyWindow();
    }
}

// The page's watermark is the dialog's decoration: drawn whatever the look, but not in high contrast.
TEST_F(BackstagePageItemsTest, WatermarkIsDrawnInThePageUnlessInHighContrast)
{
    struct Case {
        BOOL shown;
        BOOL highContrast;
        BOOL expectMark;
    };
    lxtest::Restore keepHighContrast(g_globalUiData.isHighContrastBlack);
    for (const Case& c : {Case{FALSE, FALSE, TRUE}, Case{TRUE, FALSE, TRUE}, Case{FALSE, TRUE, FALSE}}) {
        g_globalUiData.isHighContrastBlack = c.highContrast;
        WatermarkLook look;
        CLxDialogLook* previous = c.shown ? CLxDialogLook::Install(&look) : nullptr;
        ASSERT_TRUE(Bar().OpenBackstageView(Bar().GetBackstagePanel()));
        PumpRibbon(80);
        CLxRibbonBackstageView* view = Bar().GetBackstageView();
        ASSERT_NE(nullptr, view);
        CLxRibbonBackstageViewPanel* panel = view->GetBackstagePanel();
        CLxRibbonBackstageViewItemForm* page = CLxRibbonBackstageViewPanel::GetPage(panel->GetSelected());
        ASSERT_NE(nullptr, page);
        CWnd* dialog = page->GetFormWnd();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(page, CLxRibbonBackstageViewItemForm::FromFormWnd(dialog));
        CRect client;
        dialog->GetClientRect(client);
        const CRect mark = page->watermarkRect;
        ASSERT_EQ(CSize(24, 24), mark.Size());
        EXPECT_EQ(std::max<int>(page->regularSize.cx, client.Width()), mark.right);
        TestSurface surface(client.Width(), client.Height());
        dialog->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        if (mark.right <= client.right && mark.bottom <= client.bottom) {
            const CPoint middle = mark.CenterPoint();
            EXPECT_EQ(c.expectMark, surface.Color(middle.x, middle.y) == kWatermarkColor)
                << "shown " << c.shown << ", high contrast " << c.highContrast;
            EXPECT_NE(kWatermarkColor, surface.Color(mark.left - 2, middle.y)) << "only the watermark's square";
            if (c.shown) {
                EXPECT_TRUE(surface.SavePng("backstage_page_watermark"));
            }
        }
        view->SendMessage(WM_CLOSE);
        PumpRibbon(40);
        if (c.shown)
            CLxDialogLook::Install(previous);
    }
}

// A page over the whole width paints the ribbon's backstage watermark where the look shows it: image 0 at the top
// right of the ribbon's client rectangle as the page sees it, cut to the page's height below the ribbon's top.
TEST_F(BackstagePageItemsTest, FullWidthPageShowsTheRibbonsWatermarkFromTheRibbonsTopRight)
{
    Bar().GetBackstagePanel()->fullWidthPages = TRUE;
    for (BOOL shown : {FALSE, TRUE}) {
        WatermarkLook look;
        CLxDialogLook* previous = shown ? CLxDialogLook::Install(&look) : nullptr;
        ASSERT_TRUE(Bar().OpenBackstageView(Bar().GetBackstagePanel()));
        PumpRibbon(80);
        CLxRibbonBackstageView* view = Bar().GetBackstageView();
        ASSERT_NE(nullptr, view);
        CLxRibbonBackstageViewItemForm* page =
            CLxRibbonBackstageViewPanel::GetPage(view->GetBackstagePanel()->GetSelected());
        ASSERT_NE(nullptr, page);
        auto* dialog = DYNAMIC_DOWNCAST(CLxDialog, page->GetFormWnd());
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(dialog->m_backstageWatermark);
        CRect client;
        dialog->GetClientRect(client);
        CRect ribbon;
        Bar().GetClientRect(ribbon);
        Bar().MapWindowPoints(dialog, ribbon);
        // An image taller than the part of the page it may cover, so that the cut shows.
        const int side = client.Height() - ribbon.top + 20;
        ASSERT_GT(ribbon.Width(), side + 4) << "the image's left edge lies inside the ribbon";
        FillStrip(Bar().backstageWatermark, side, 1, RibbonMarkColor);
        const CRect cut(ribbon.right - side, ribbon.top, ribbon.right, ribbon.top + client.Height());
        CRect seen;
        seen.IntersectRect(cut, client);
        ASSERT_GT(seen.Height(), 4) << "the image reaches into the page";
        ASSERT_GT(seen.left, client.left + 2);
        TestSurface surface(client.Width(), client.Height());
        dialog->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        const CPoint middle = seen.CenterPoint();
        const auto marked = [&](int x, int y) { return surface.Color(x, y) == kRibbonMarkColor; };
        EXPECT_EQ(shown, marked(middle.x, middle.y)) << "shown " << shown;
        EXPECT_EQ(shown, marked(seen.right - 1, seen.top)) << "the top right corner, shown " << shown;
        EXPECT_EQ(shown, marked(seen.left, seen.bottom - 1)) << "the bottom left corner, shown " << shown;
        EXPECT_FALSE(marked(seen.left - 2, middle.y)) << "left of the image";
        if (shown) {
            EXPECT_TRUE(surface.SavePng("backstage_ribbon_watermark"));
        }
        // Asked for a rectangle half the page's height, the image stops at the ribbon's top plus that height.
        const int cutAt = ribbon.top + client.Height() / 2;
        ASSERT_GT(cutAt, client.top + 2);
        ASSERT_LT(cutAt, client.bottom - 2);
        TestSurface half(client.Width(), client.Height(), RGB(255, 255, 255));
        dialog->OnDrawBackstageWatermark(&half.Dc(), CRect(0, 0, client.Width(), client.Height() / 2));
        EXPECT_EQ(shown, half.Color(middle.x, cutAt - 1) == kRibbonMarkColor) << "above the cut, shown " << shown;
        EXPECT_NE(kRibbonMarkColor, half.Color(middle.x, cutAt + 1)) << "below the cut";
        view->SendMessage(WM_CLOSE);
        PumpRibbon(40);
        if (shown)
            CLxDialogLook::Install(previous);
    }
}

// The application button opens the bar's backstage panel only outside print preview and when the bar allows it.
TEST_F(BackstagePageItemsTest, ApplicationButtonOpensTheBarsPanelOnlyWhereTheBarAllows)
{
    auto* button = new CLxRibbonMainButton;
    Bar().SetApplicationButton(button);
    struct Case {
        BOOL preview;
        BOOL refused;
        BOOL opens;
    };
    for (const Case& c : {Case{TRUE, FALSE, FALSE}, Case{FALSE, TRUE, FALSE}, Case{FALSE, FALSE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.preview << c.refused);
        Bar().printPreviewMode = c.preview;
        frame->ribbon.refusesBackstageView = c.refused;
        EXPECT_EQ(c.opens, button->ShowMainMenu());
        EXPECT_EQ(c.opens, Bar().IsBackstageViewOpen());
    }
    Bar().printPreviewMode = FALSE;
    frame->ribbon.refusesBackstageView = FALSE;
}

TEST_F(BackstagePageItemsTest, StatusBarHiddenUnderTheViewDoesNotTellTheFrame)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(OwnCaptionLook));
    CLxStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    const UINT indicators[] = {0};
    status.SetIndicators(indicators, 1);
    frame->RecalcLayout(TRUE);
    PumpRibbon(60);
    ASSERT_TRUE(status.IsWindowVisible());
    g_lookChanges = 0;
    g_lookTarget = frame->GetSafeHwnd();
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, CountLookChanges, nullptr, ::GetCurrentThreadId());
    // The view hides the status bar for the while it is open: no notice.
    ASSERT_TRUE(Bar().OpenBackstageView(Bar().GetBackstagePanel()));
    PumpRibbon(80);
    EXPECT_FALSE(status.IsWindowVisible());
    EXPECT_FALSE(status.temporaryHide);
    EXPECT_EQ(0, g_lookChanges);
    // Shown again when the view closes, the frame hears of it; so it does of any other hide.
    Bar().GetBackstageView()->SendMessage(WM_CLOSE);
    PumpRibbon(80);
    EXPECT_TRUE(status.IsWindowVisible());
    EXPECT_EQ(1, g_lookChanges);
    status.ShowWindow(SW_HIDE);
    PumpRibbon(40);
    EXPECT_EQ(2, g_lookChanges);
    ::UnhookWindowsHookEx(hook);
    status.DestroyWindow();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager));
}

namespace {

// A look that styles list boxes and, when told, separators: it records each styled separator it draws and paints
// it in its own colour.
constexpr COLORREF kStyledLineColor = RGB(12, 150, 40);

class HeaderLineLook : public CLxVisualManager {
    DECLARE_DYNCREATE(HeaderLineLook)
public:
    struct Line {
        CRect rect;
        BOOL horizontal;
        BOOL backstage;
    };
    BOOL IsListBoxStyled(CLxListBox*) override { return TRUE; }
    BOOL IsSeparatorStyled(CWnd*) override { return styled; }
    void DrawStyledSeparator(CDC* pDC, CWnd* window, CRect rect, BOOL horizontal, int, int) override
    {
        auto* line = DYNAMIC_DOWNCAST(CLxStatic, window);
        lines.push_back({rect, horizontal, line != nullptr && line->backstageMode});
        pDC->FillSolidRect(rect, kStyledLineColor);
    }
    static BOOL styled;
    static std::vector<Line> lines;
};

IMPLEMENT_DYNCREATE(HeaderLineLook, CLxVisualManager)
BOOL HeaderLineLook::styled = FALSE;
std::vector<HeaderLineLook::Line> HeaderLineLook::lines;

// A backstage view whose one page is a property sheet of two pages, with a watermark.
class BackstageSheetTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* panel = new CLxRibbonBackstageViewPanel;
        auto* item = new CLxRibbonBackstageViewItemPropertySheet;
        item->AddPage(&firstPage);
        item->AddPage(&secondPage);
        item->showPageHeaders = TRUE;
        FillStrip(watermark, 24, 1, WatermarkColor);
        item->SetWatermark(watermark);
        panel->AddView(0, L"&Options", item);
        Bar().SetBackstagePanel(panel);
    }
    void TearDown() override
    {
        if (Bar().GetBackstageView() != nullptr)
            Bar().GetBackstageView()->SendMessage(WM_CLOSE);
        PumpRibbon(20);
        RibbonBarTest::TearDown();
    }
    // Opens the view; the sheet item it shows, or null.
    CLxRibbonBackstageViewItemPropertySheet* OpenSheet()
    {
        if (!Bar().OpenBackstageView(Bar().GetBackstagePanel()))
            return nullptr;
        PumpRibbon(80);
        CLxRibbonBackstageView* view = Bar().GetBackstageView();
        CLxRibbonBackstageViewPanel* panel = view != nullptr ? view->GetBackstagePanel() : nullptr;
        return panel != nullptr ? DYNAMIC_DOWNCAST(CLxRibbonBackstageViewItemPropertySheet,
                                                   CLxRibbonBackstageViewPanel::GetPage(panel->GetSelected()))
                                : nullptr;
    }

    CLxPropertyPage firstPage{kPageTemplate};
    CLxPropertyPage secondPage{kPageTemplate};
    CLxToolBarImages watermark;
};

} // namespace

// The sheet's pages paint the item's watermark at their own place for it, as a backstage dialog does.
TEST_F(BackstageSheetTest, SheetPagesShowTheWatermarkWhenTheLookShowsIt)
{
    for (BOOL shown : {FALSE, TRUE}) {
        WatermarkLook look;
        CLxDialogLook* previous = shown ? CLxDialogLook::Install(&look) : nullptr;
        CLxRibbonBackstageViewItemPropertySheet* item = OpenSheet();
        ASSERT_NE(nullptr, item);
        auto* sheet = DYNAMIC_DOWNCAST(CLxPropertySheet, item->GetFormWnd());
        ASSERT_NE(nullptr, sheet);
        CPropertyPage* page = sheet->GetActivePage();
        ASSERT_TRUE(page != nullptr && page->GetSafeHwnd() != nullptr);
        const CRect mark = item->GetPageWatermarkRect(page);
        ASSERT_EQ(CSize(24, 24), mark.Size());
        CRect client;
        page->GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        page->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        const CPoint middle = mark.CenterPoint();
        ASSERT_TRUE(client.PtInRect(middle)) << "the mark lies in the page";
        EXPECT_EQ(shown, surface.Color(middle.x, middle.y) == kWatermarkColor) << "shown " << shown;
        EXPECT_NE(kWatermarkColor, surface.Color(mark.left - 2, middle.y)) << "only the watermark's square";
        Bar().GetBackstageView()->SendMessage(WM_CLOSE);
        PumpRibbon(40);
        if (shown)
            CLxDialogLook::Install(previous);
    }
}

// Under a page header the line is the look's styled backstage separator when the look styles separators, else a
// plain line in the shadow colour; both run from the indented title to the right edge.
TEST_F(BackstageSheetTest, PageHeaderLineIsTheLooksStyledSeparatorWhenItStylesThem)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(HeaderLineLook));
    CLxRibbonBackstageViewItemPropertySheet* item = OpenSheet();
    ASSERT_NE(nullptr, item);
    auto* sheet = DYNAMIC_DOWNCAST(CLxBackstagePropertySheetCtrl, item->GetFormWnd());
    ASSERT_NE(nullptr, sheet);
    const CRect header(0, 0, 300, 40);
    // The title is drawn one pixel down; the line sits under it, by the moved header's middle.
    CPropertyPage* active = sheet->GetActivePage();
    ASSERT_NE(nullptr, active);
    CString title;
    active->GetWindowText(title);
    TestSurface measure(header.Width(), header.Height());
    CFont* oldFont = measure.Dc().SelectObject(&g_globalUiData.largeFont);
    CRect moved = header;
    moved.OffsetRect(0, 1);
    const int textHeight = measure.Dc().DrawText(title, moved, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
    measure.Dc().SelectObject(oldFont);
    const int lineY = (moved.top + moved.bottom) / 2 + textHeight / 2;
    for (BOOL styled : {TRUE, FALSE}) {
        HeaderLineLook::styled = styled;
        HeaderLineLook::lines.clear();
        // The line may fall below the header's bottom: the text's height counts from the header's top.
        const int height = 2 * header.Height();
        TestSurface surface(header.Width(), height, RGB(255, 255, 255));
        sheet->OnDrawPageHeader(&surface.Dc(), sheet->GetActiveIndex(), header);
        int plainRows = 0;
        for (int y = 0; y < height; ++y)
            plainRows += surface.Color(header.right - 2, y) == g_globalUiData.btnShadowColor ? 1 : 0;
        if (styled) {
            ASSERT_EQ(1u, HeaderLineLook::lines.size());
            const HeaderLineLook::Line& line = HeaderLineLook::lines[0];
            EXPECT_TRUE(line.horizontal);
            EXPECT_TRUE(line.backstage);
            EXPECT_EQ(1, line.rect.Height());
            EXPECT_EQ(header.right, line.rect.right);
            EXPECT_GT(line.rect.left, header.left) << "the line starts at the indented title";
            ASSERT_LT(line.rect.top, height);
            EXPECT_EQ(lineY, line.rect.top);
            EXPECT_EQ(kStyledLineColor, surface.Color(header.right - 2, line.rect.top));
            EXPECT_EQ(0, plainRows);
        } else {
            EXPECT_TRUE(HeaderLineLook::lines.empty());
            EXPECT_EQ(1, plainRows) << "one plain line in the shadow colour";
            EXPECT_EQ(g_globalUiData.btnShadowColor, surface.Color(header.right - 2, lineY));
        }
    }
    Bar().GetBackstageView()->SendMessage(WM_CLOSE);
    PumpRibbon(40);
    CLxVisualManager::SetDefaultManager(nullptr);
}

// Every page of a backstage sheet colours its static children alike: the page shown when the sheet opens as the
// pages shown later, each with the background its own initialisation chose (no white outside a caption strip).
TEST_F(BackstageSheetTest, EveryPageGivesItsStaticsTheSameBackground)
{
    ASSERT_TRUE(CLxDialogLook::Get().IsBackstageBackgroundWhite()) << "a look with a white backstage";
    ASSERT_FALSE(CLxDialogLook::Get().IsDarkLook());
    CLxRibbonBackstageViewItemPropertySheet* item = OpenSheet();
    ASSERT_NE(nullptr, item);
    auto* sheet = DYNAMIC_DOWNCAST(CLxPropertySheet, item->GetFormWnd());
    ASSERT_NE(nullptr, sheet);
    std::vector<HBRUSH> brushes;
    for (int index : {0, 1}) {
        sheet->SetActivePage(index);
        ASSERT_TRUE(PumpAppMessagesUntil([&] {
            CPropertyPage* page = sheet->GetActivePage();
            return sheet->GetActiveIndex() == index && page != nullptr && page->GetSafeHwnd() != nullptr;
        })) << index;
        CPropertyPage* page = sheet->GetActivePage();
        CWnd label;
        ASSERT_TRUE(
            label.Create(L"STATIC", L"Label", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 40, 12), page, 4001));
        TestSurface surface(40, 12);
        brushes.push_back(reinterpret_cast<HBRUSH>(
            page->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()),
                              reinterpret_cast<LPARAM>(label.GetSafeHwnd()))));
        label.DestroyWindow();
    }
    EXPECT_EQ(brushes[0], brushes[1]) << "the first page as the second";
    EXPECT_NE(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), brushes[0]);
}
