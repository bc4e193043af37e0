// The ribbon category: its name and key-tip keys, panel access, copies, image strips, control notifications and the
// repaints of its layout and scroll buttons.
#include "RibbonBarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

namespace {

// Counts the WM_PAINT messages a window receives while it lives.
class PaintCounter {
public:
    explicit PaintCounter(HWND window) : hwnd(window)
    {
        current = this;
        previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintCounter::Proc)));
    }
    ~PaintCounter()
    {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        current = nullptr;
    }
    int paints = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT)
            current->paints++;
        return ::CallWindowProcW(current->previous, window, message, wParam, lParam);
    }
    HWND hwnd;
    WNDPROC previous = nullptr;
    static PaintCounter* current;
};
PaintCounter* PaintCounter::current = nullptr;

// A category whose pale strips the test can reach.
class StripsCategory : public TestCategory {
public:
    CLxToolBarImages& SmallDisabled() { return smallDisabledImages; }
    CLxToolBarImages& LargeDisabled() { return largeDisabledImages; }
};

// An element that handles one control notification.
class NotifiedElement : public CLxRibbonButton {
public:
    explicit NotifiedElement(LPARAM handled) : CLxRibbonButton(kPasteCmd, L"Paste"), handledCode(handled) {}
    BOOL OnControlNotify(LPARAM notification) override
    {
        received.push_back(notification);
        return notification == handledCode;
    }
    LPARAM handledCode;
    std::vector<LPARAM> received;
};

} // namespace

TEST(RibbonCategoryTest, NameLosesItsMarkersAndGivesTheTabItsKeys)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* name;
        const wchar_t* keys;
    };
    // Marked letters are the keys unless a line feed brings keys of their own, markers removed there too.
    const Case cases[] = {
        {L"&Home", L"Home", L"H"},
        {L"Home\nX", L"Home", L"X"},
        {L"Ho&me\nA&&B", L"Home", L"A&B"},
        {L"&Home\n", L"Home", L""},
        {L"A&&B", L"A&B", L"&"},
        {L"Plain", L"Plain", L""},
        {L"&Insert &Table", L"Insert Table", L"IT"},
    };
    for (const Case& c : cases) {
        CLxRibbonCategory category(c.text);
        EXPECT_STREQ(c.name, category.GetName()) << c.text;
        EXPECT_STREQ(c.keys, category.GetKeys()) << c.text;
    }
    // A later rename takes the marked letters alone; a line feed stays in the name.
    const Case renames[] = {
        {L"&Insert", L"Insert", L"I"},
        {L"Home\nX", L"Home\nX", L""},
        {L"&Home\nX", L"Home\nX", L"H"},
    };
    for (const Case& c : renames) {
        CLxRibbonCategory category(L"View\nV");
        category.SetName(c.text);
        EXPECT_STREQ(c.name, category.GetName()) << c.text;
        EXPECT_STREQ(c.keys, category.GetKeys()) << c.text;
    }
}

TEST(RibbonCategoryTest, PanelIndexOutsideTheListIsAnInvalidArgument)
{
    TestCategory category;
    CLxRibbonPanel* first = category.AddPanel(L"First");
    EXPECT_EQ(first, category.GetPanel(0));
    for (int index : {-1, 1, 7}) {
        bool thrown = false;
        try {
            category.GetPanel(index);
        } catch (CInvalidArgException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << index;
    }
}

TEST(RibbonCategoryTest, CopyTakesThePaleStripsAlong)
{
    StripsCategory source;
    ASSERT_TRUE(source.GetSmallImages().CopyTo(source.SmallDisabled()));
    ASSERT_TRUE(source.GetLargeImages().CopyTo(source.LargeDisabled()));
    StripsCategory copy;
    copy.CopyFrom(source);
    EXPECT_EQ(4, copy.SmallDisabled().GetCount());
    EXPECT_EQ(4, copy.LargeDisabled().GetCount());
    EXPECT_EQ(CSize(32, 32), copy.LargeDisabled().GetImageSize());
}

// With the bar's pale option the pale strips are made when the category is initialised, from the strips it has then.
TEST_F(RibbonBarTest, InitialisationMakesThePaleStripsWhenTheBarAsksForThem)
{
    struct Case {
        BOOL pale;
        int count;
    };
    const Case cases[] = {{FALSE, 0}, {TRUE, 4}};
    for (const Case& c : cases) {
        StripsCategory category;
        Bar().paleDisabledImages = c.pale;
        category.CommonInit(&Bar(), L"Pale", 0, 0, CSize(0, 0), CSize(0, 0));
        EXPECT_EQ(c.count, category.SmallDisabled().GetCount()) << c.pale;
        EXPECT_EQ(c.count, category.LargeDisabled().GetCount()) << c.pale;
        if (c.count > 0) {
            EXPECT_EQ(CSize(32, 32), category.LargeDisabled().GetImageSize());
        }
    }
    Bar().paleDisabledImages = FALSE;
}

// A category's image sizes are those of its strips, given before any image is loaded.
TEST_F(RibbonBarTest, ImageSizesAreTheStripsSizesEvenWhileTheyAreEmpty)
{
    CLxRibbonCategory loose(L"Loose");
    struct SizeCase {
        CLxRibbonCategory* category;
        CSize small;
        CSize large;
    };
    const SizeCase cases[] = {
        {Bar().AddCategory(L"Standard"), CSize(16, 16), CSize(32, 32)},
        {Bar().AddCategory(L"Own sizes", 0, 0, CSize(20, 18), CSize(40, 36)), CSize(20, 18), CSize(40, 36)},
        {&loose, CSize(16, 15), CSize(16, 15)},
        {home, CSize(16, 16), CSize(32, 32)},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(c.small, c.category->GetImageSize(FALSE)) << std::string(CT2A(c.category->GetName()));
        EXPECT_EQ(c.large, c.category->GetImageSize(TRUE)) << std::string(CT2A(c.category->GetName()));
    }
    EXPECT_EQ(0, cases[0].category->GetImageCount(TRUE));
}

TEST(RibbonCategoryTest, DrawingAnImageRenewsTheStripsSetsForTheCurrentFaceColour)
{
    TestCategory category;
    CLxToolBarImages& strip = category.GetSmallImages();
    strip.SetRecordedFaceColor(g_globalUiData.btnFaceColor ^ 0x00FFFFFF);
    CLxRibbonButton button(kPasteCmd, L"Paste", 0);
    button.SetParentCategory(&category);
    TestSurface surface(16, 16);
    ASSERT_TRUE(category.DrawElementImage(&surface.Dc(), CRect(0, 0, 16, 16), &button, FALSE, 0, FALSE));
    EXPECT_EQ(g_globalUiData.btnFaceColor, strip.GetRecordedFaceColor());
}

TEST(RibbonCategoryTest, ControlNotificationGoesToThePanelsUntilOneHandlesIt)
{
    TestCategory category;
    auto* first = new NotifiedElement(5);
    auto* second = new NotifiedElement(6);
    category.AddPanel(L"One")->Add(first);
    category.AddPanel(L"Two")->Add(second);
    EXPECT_TRUE(category.OnControlNotify(5));
    EXPECT_EQ(std::vector<LPARAM>{5}, first->received);
    EXPECT_TRUE(second->received.empty()) << "the first panel handled it";
    EXPECT_TRUE(category.OnControlNotify(6));
    EXPECT_FALSE(category.OnControlNotify(9));
    EXPECT_EQ((std::vector<LPARAM>{6, 9}), second->received);
}

// A new choice of panel sizes that shows a scroll button repaints the page at once.
TEST_F(RibbonBarTest, NewPanelSizesWithAScrollButtonRepaintThePageAtOnce)
{
    SetBarWidth(120);
    ASSERT_FALSE(home->GetScrollRight().rect.IsRectEmpty());
    CClientDC dc(&Bar());
    CFont* old = dc.SelectObject(Bar().GetBarFont());
    ::ValidateRect(Bar().GetSafeHwnd(), nullptr);
    home->lastLayoutWidth = -1;
    {
        PaintCounter counter(Bar().GetSafeHwnd());
        home->RecalcLayout(&dc);
        EXPECT_GE(counter.paints, 1);
    }
    EXPECT_FALSE(::GetUpdateRect(Bar().GetSafeHwnd(), nullptr, FALSE));
    dc.SelectObject(old);
}

// The right scroll button that disappears with its page is repainted away.
TEST_F(RibbonBarTest, ScrollButtonGoneWithItsPageIsRepaintedAway)
{
    SetBarWidth(120);
    ASSERT_FALSE(home->GetScrollRight().rect.IsRectEmpty());
    ::ValidateRect(Bar().GetSafeHwnd(), nullptr);
    home->rect.SetRectEmpty();
    PaintCounter counter(Bar().GetSafeHwnd());
    home->UpdateScrollButtons();
    EXPECT_TRUE(home->GetScrollRight().rect.IsRectEmpty());
    EXPECT_TRUE(home->GetScrollLeft().rect.IsRectEmpty());
    EXPECT_GE(counter.paints, 1);
}

// Scrolling lays the panels out again even while the category is shown by no window.
TEST(RibbonCategoryTest, ScrollWithoutAWindowMovesThePanels)
{
    TestCategory category;
    CLxRibbonPanel* panel = category.AddPanel(L"Clipboard");
    panel->Add(new CLxRibbonButton(kPasteCmd, L"Paste", 0, 0));
    category.rect = CRect(0, 0, 600, 120);
    TestSurface surface(600, 120);
    CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
    category.RecalcLayout(&surface.Dc());
    surface.Dc().SelectObject(old);
    const CRect before = panel->rect;
    ASSERT_FALSE(before.IsRectEmpty());
    EXPECT_TRUE(category.ScrollHorizontal(FALSE, 10));
    EXPECT_EQ(10, category.scrollOffset);
    EXPECT_EQ(before - CPoint(10, 0), panel->rect);
}

// The copy of a page that a popup shows still belongs to the bar: the bar's mode hides its panels and the user's
// names name them.
TEST_F(RibbonBarTest, PageShownInAPopupKeepsTheBarsModesAndNames)
{
    CLxRibbonPanel* show = view->GetPanel(0);
    show->visibilityMask = 0x1;
    Bar().currentModeMask = 0x2;
    view->categoryId = 12;
    show->panelId = 3;
    Bar().customState.panelNames[static_cast<UINT>(RibbonCustomState::GetPanelKey(show))] = L"Display";
    {
        CLxRibbonPanelMenuBar popup(view, 300);
        CLxRibbonCategory* page = popup.GetCategory();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(&Bar(), page->GetRibbonBar());
        EXPECT_TRUE(page->GetPanel(0)->IsHidden());
        EXPECT_EQ(CString(L"Display"), page->GetPanel(0)->GetDisplayName());
    }
    Bar().customState.panelNames.RemoveAll();
    Bar().currentModeMask = 0xFFFFFFFF;
    show->visibilityMask = 0xFFFFFFFF;
}

namespace {

// A category that counts the popup frames it is asked to draw on.
class FramedCategory : public CLxRibbonCategory {
    DECLARE_DYNCREATE(FramedCategory)
public:
    static int frames;
    static CWnd* lastMenu;
    void OnDrawMenuFrame(CDC*, CWnd* menuWindow) override
    {
        ++frames;
        lastMenu = menuWindow;
    }
};

int FramedCategory::frames = 0;
CWnd* FramedCategory::lastMenu = nullptr;
IMPLEMENT_DYNCREATE(FramedCategory, CLxRibbonCategory)

} // namespace

// A page shown in a popup is a copy of its own class, and draws the popup's extra frame parts.
TEST_F(RibbonBarTest, APageInAPopupDrawsThePopupsExtraFrame)
{
    CLxRibbonCategory* framed =
        Bar().AddCategory(L"Framed", 0, 0, CSize(16, 16), CSize(32, 32), -1, RUNTIME_CLASS(FramedCategory));
    ASSERT_NE(nullptr, framed);
    framed->AddPanel(L"Only")->Add(new CLxRibbonButton(kZoomCmd, L"Zoom"));
    CLxRibbonPanelMenuBar popup(framed, 300);
    ASSERT_NE(nullptr, popup.GetCategory());
    EXPECT_TRUE(popup.GetCategory()->IsKindOf(RUNTIME_CLASS(FramedCategory)));
    FramedCategory::frames = 0;
    FramedCategory::lastMenu = nullptr;
    TestSurface surface(40, 40);
    popup.OnDrawMenuFrame(&surface.Dc());
    EXPECT_EQ(1, FramedCategory::frames);
    EXPECT_EQ(&popup, FramedCategory::lastMenu);
}

// Categories and panels answer the bar's tab-style question; without a bar or category they answer FALSE.
TEST_F(RibbonBarTest, CategoriesAndPanelsAnswerWhetherTheApplicationButtonIsATab)
{
    CLxRibbonPanel* first = home->GetPanel(0);
    Bar().tabStyleMainButtonSet = TRUE;
    for (BOOL tabStyle : {TRUE, FALSE}) {
        Bar().tabStyleMainButton = tabStyle;
        EXPECT_EQ(tabStyle, home->IsTabStyleMainButton());
        EXPECT_EQ(tabStyle, first->IsTabStyleMainButton());
    }
    Bar().tabStyleMainButton = TRUE;
    CLxRibbonCategory alone;
    CLxRibbonPanel loose;
    EXPECT_FALSE(alone.IsTabStyleMainButton());
    EXPECT_FALSE(loose.IsTabStyleMainButton());
    Bar().tabStyleMainButtonSet = FALSE;
    Bar().tabStyleMainButton = FALSE;
}

// The search of the ribbon lists an item of a button's menu once.
TEST_F(RibbonBarTest, SearchListsAMenuItemOnce)
{
    auto* menu = new CLxRibbonButton(kBrightnessCmd, L"Colour menu");
    menu->AddSubItem(new CLxRibbonButton(kContrastCmd, L"Gamma settings"));
    home->GetPanel(0)->Add(menu);
    CLxRibbonElementArray found;
    Bar().GetElementsByText(L"gamma", found);
    ASSERT_EQ(1, found.GetSize());
    EXPECT_EQ(kContrastCmd, found[0]->GetID());
}
