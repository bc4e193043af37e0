// The ribbon bar in a frame: tabs and pages laid out inside the bar, context tabs shown and coloured, clicks and
// the wheel on the tabs, panels collapsing as the frame narrows, scrolling, and pictures at three widths.
#include "RibbonBarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/visual/VisualManager.h"

#include <string>

namespace {

std::string Narrow(const CString& text)
{
    return std::string(CT2A(text));
}

// Draws the bar into a surface of its client size.
void PaintInto(CLxRibbonBar& bar, TestSurface& surface)
{
    bar.PaintBar(&surface.Dc());
}

} // namespace

TEST_F(RibbonBarTest, TabsAndPanelsLieInsideTheBarApartAndTheirTextsFit)
{
    CRect client;
    Bar().GetClientRect(client);
    ASSERT_GT(client.Height(), Bar().GetTabRowHeight());
    CClientDC dc(&Bar());
    CFont* old = dc.SelectObject(Bar().GetBarFont());
    const CLxRibbonCategory* tabs[] = {home, view};
    for (size_t i = 0; i < 2; ++i) {
        CLxRibbonCategory* category = const_cast<CLxRibbonCategory*>(tabs[i]);
        const CRect tab = category->GetTab().rect;
        ExpectInside(tab, client, Narrow(category->GetName()));
        EXPECT_LE(tab.bottom, Bar().GetTabRowHeight());
        EXPECT_GE(tab.Width(), category->GetTab().GetTextWidth(&dc) + 8) << Narrow(category->GetName());
    }
    dc.SelectObject(old);
    EXPECT_FALSE(Overlap(home->GetTab().rect, view->GetTab().rect));
    EXPECT_LT(home->GetTab().rect.left, view->GetTab().rect.left);
    // The context category stays hidden until its context is shown.
    EXPECT_TRUE(picture->GetTab().rect.IsRectEmpty());
    ExpectInside(home->rect, client, "page");
    EXPECT_EQ(Bar().GetTabRowHeight(), home->rect.top);
    for (int i = 0; i < home->GetPanelCount(); ++i) {
        CLxRibbonPanel* panel = home->GetPanel(i);
        ExpectInside(panel->rect, home->rect, Narrow(panel->name));
        for (int k = i + 1; k < home->GetPanelCount(); ++k)
            EXPECT_FALSE(Overlap(panel->rect, home->GetPanel(k)->rect)) << i << " " << k;
        for (int e = 0; e < panel->GetCount(); ++e)
            ExpectInside(panel->GetElement(e)->rect, panel->rect, Narrow(panel->GetElement(e)->GetText()));
    }
    // The inactive category lays nothing out.
    EXPECT_TRUE(view->rect.IsRectEmpty());
}

TEST_F(RibbonBarTest, ContextTabAppearsAfterTheOthersAndDrawsInItsColour)
{
    Bar().ShowContextCategories(kPictureContext);
    PumpRibbon(30);
    const CRect tab = picture->GetTab().rect;
    ASSERT_FALSE(tab.IsRectEmpty());
    EXPECT_GE(tab.left, view->GetTab().rect.right);
    ASSERT_TRUE(Bar().ActivateContextCategory(kPictureContext));
    EXPECT_EQ(picture, Bar().GetActiveCategory());
    CRect client;
    Bar().GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    PaintInto(Bar(), surface);
    const COLORREF context = CLxVisualManager::GetInstance()->GetRibbonContextColor(4);
    // The selected context tab is outlined in its context colour; an ordinary tab is not.
    EXPECT_GT(surface.CountColor(CRect(tab.left, tab.top, tab.right, tab.bottom), context), tab.Height());
    const CRect plain = home->GetTab().rect;
    EXPECT_EQ(0, surface.CountColor(CRect(plain.left, plain.top, plain.right, plain.bottom - 1), context));
    // Hiding the context again goes back to a visible category.
    Bar().ShowContextCategories(kPictureContext, FALSE);
    EXPECT_TRUE(picture->GetTab().rect.IsRectEmpty());
    EXPECT_EQ(home, Bar().GetActiveCategory());
}

// A name wider than its tab starts 4 pixels in from the tab's left edge; its end is cut off, not both ends.
TEST_F(RibbonBarTest, ATabNameWiderThanTheTabStartsAtTheLeftInset)
{
    CLxRibbonTab& tab = view->GetTab();
    const CRect saved = tab.rect;
    const CString savedName = view->GetName();
    tab.rect = CRect(20, 0, 60, 24);
    // Both names overflow the tab; they differ only in their first and last letters.
    const auto draw = [&](LPCTSTR name, TestSurface& surface) {
        view->SetName(name);
        tab.Draw(&surface.Dc());
    };
    TestSurface marked(80, 24);
    TestSurface blank(80, 24);
    draw(L"X                                        X", marked);
    draw(L"                                          ", blank);
    tab.rect = saved;
    view->SetName(savedName);
    int first = -1;
    for (int x = 0; x < 80 && first < 0; x++) {
        for (int y = 0; y < 24; y++) {
            if (marked.Color(x, y) != blank.Color(x, y)) {
                first = x;
                break;
            }
        }
    }
    ASSERT_GE(first, 0) << "the first letter is not shown";
    EXPECT_GE(first, 24);
    EXPECT_LT(first, 32);
}

TEST_F(RibbonBarTest, ClickOnATabActivatesItsCategory)
{
    ClickBar(TabCentre(view));
    ASSERT_EQ(view, Bar().GetActiveCategory());
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(home->IsActive());
    EXPECT_FALSE(view->rect.IsRectEmpty());
    EXPECT_TRUE(home->rect.IsRectEmpty());
    EXPECT_FALSE(view->GetPanel(0)->GetElement(0)->rect.IsRectEmpty());
    ClickBar(TabCentre(home));
    EXPECT_EQ(home, Bar().GetActiveCategory());
}

TEST_F(RibbonBarTest, WheelOverTheTabsStepsThroughTheCategories)
{
    const CPoint overTabs(home->GetTab().rect.left + 2, Bar().GetTabRowHeight() / 2);
    WheelOverBar(overTabs, -WHEEL_DELTA);
    EXPECT_EQ(view, Bar().GetActiveCategory());
    // The last visible tab is the end: the hidden context category is not reached.
    WheelOverBar(overTabs, -WHEEL_DELTA);
    EXPECT_EQ(view, Bar().GetActiveCategory());
    WheelOverBar(overTabs, WHEEL_DELTA);
    EXPECT_EQ(home, Bar().GetActiveCategory());
    // Over the page the wheel leaves the category alone.
    WheelOverBar(CPoint(home->rect.CenterPoint()), -WHEEL_DELTA);
    EXPECT_EQ(home, Bar().GetActiveCategory());
}

TEST_F(RibbonBarTest, NarrowingTheFrameCollapsesPanels)
{
    struct Case {
        int width;
        std::vector<std::wstring> collapsed;
    };
    // The panels step their elements down first; the later of equally reducible panels goes first.
    const Case cases[] = {
        {900, {}},
        {330, {}},
        {310, {L"Editing"}},
        {285, {L"Paragraph", L"Editing"}},
        {260, {L"Font", L"Paragraph", L"Editing"}},
        {235, {L"Clipboard", L"Font", L"Paragraph", L"Editing"}},
    };
    for (const Case& c : cases) {
        SetBarWidth(c.width);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(c.collapsed, CollapsedPanels());
        for (int i = 0; i < home->GetPanelCount(); ++i) {
            CLxRibbonPanel* panel = home->GetPanel(i);
            if (panel->IsCollapsed()) {
                EXPECT_FALSE(panel->GetDefaultButton().rect.IsRectEmpty());
            }
            for (int k = i + 1; k < home->GetPanelCount(); ++k)
                EXPECT_FALSE(Overlap(panel->rect, home->GetPanel(k)->rect)) << i << " " << k;
        }
    }
}

TEST_F(RibbonBarTest, TooNarrowARowScrollsInFiftyPixelSteps)
{
    SetBarWidth(120);
    CLxRibbonCategoryScroll& right = home->GetScrollRight();
    ASSERT_FALSE(right.rect.IsRectEmpty());
    EXPECT_TRUE(home->GetScrollLeft().rect.IsRectEmpty());
    const int before = home->GetPanel(1)->rect.left;
    ClickBar(right.rect.CenterPoint());
    EXPECT_EQ(50, home->scrollOffset);
    EXPECT_FALSE(home->GetScrollLeft().rect.IsRectEmpty());
    if (!home->GetPanel(1)->rect.IsRectEmpty() && before != 0) {
        EXPECT_EQ(before - 50, home->GetPanel(1)->rect.left);
    }
    ClickBar(home->GetScrollLeft().rect.CenterPoint());
    EXPECT_EQ(0, home->scrollOffset);
    EXPECT_TRUE(home->GetScrollLeft().rect.IsRectEmpty());
}

TEST_F(RibbonBarTest, PicturesAtThreeWidths)
{
    Bar().ShowContextCategories(kPictureContext);
    const int widths[] = {900, 450, 250};
    for (int width : widths) {
        SetBarWidth(width);
        CRect client;
        Bar().GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        PaintInto(Bar(), surface);
        // Every shown panel leaves a mark of the look inside its rectangle.
        for (int i = 0; i < home->GetPanelCount(); ++i) {
            const CRect panel = home->GetPanel(i)->rect;
            if (!panel.IsRectEmpty()) {
                EXPECT_GT(surface.CountOtherThan(panel, surface.Color(panel.left + 1, panel.bottom - 1)), 0);
            }
        }
        EXPECT_TRUE(surface.SavePng("bar_" + std::to_string(width)));
    }
}

TEST_F(RibbonBarTest, DisabledImagesArePaleWhenTheBarAsksAndTheToneFactorLightensOrDarkens)
{
    // The first small image is solid RGB(200, 30, 30).
    struct Case {
        const char* name;
        BOOL pale;
        double tone;
        BOOL disabled;
    };
    const Case cases[] = {
        {"plain", FALSE, 1.0, FALSE},        {"disabled", FALSE, 1.0, TRUE},
        {"disabled, pale", TRUE, 1.0, TRUE}, {"pale option, enabled", TRUE, 1.0, FALSE},
        {"lighter", FALSE, 1.4, FALSE},      {"darker", FALSE, 0.6, FALSE},
    };
    std::vector<COLORREF> drawn;
    for (const Case& c : cases) {
        TestCategory category;
        // Disabled images of 32 bits are drawn faded (24-bit ones greyed, pale or not).
        ASSERT_TRUE(category.GetSmallImages().ConvertTo32Bits());
        category.SetParentRibbonBar(&Bar());
        Bar().paleDisabledImages = c.pale;
        Bar().imageToneFactor = c.tone;
        EXPECT_EQ(c.pale, category.GetDisabledImageMode()) << c.name;
        CLxRibbonButton button(kPasteCmd, L"Paste", 0);
        button.SetParentCategory(&category);
        button.disabled = c.disabled;
        TestSurface surface(16, 16);
        EXPECT_TRUE(category.DrawElementImage(&surface.Dc(), CRect(0, 0, 16, 16), &button, FALSE, 0, FALSE)) << c.name;
        drawn.push_back(surface.Color(8, 8));
    }
    Bar().paleDisabledImages = FALSE;
    Bar().imageToneFactor = 1.0;
    const auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    EXPECT_EQ(RGB(200, 30, 30), drawn[0]);
    EXPECT_EQ(RGB(200, 30, 30), drawn[3]) << "the pale option leaves enabled images alone";
    // Pale: a light grey instead of the strip's own faded red.
    EXPECT_GT(GetRValue(drawn[1]), GetGValue(drawn[1]));
    EXPECT_NE(drawn[1], drawn[2]);
    EXPECT_GT(sum(drawn[2]), sum(drawn[0]));
    EXPECT_EQ(GetRValue(drawn[2]), GetGValue(drawn[2]));
    EXPECT_EQ(GetRValue(drawn[2]), GetBValue(drawn[2]));
    // Toned: lighter above 1, darker below, the hue kept.
    EXPECT_GT(sum(drawn[4]), sum(drawn[0]));
    EXPECT_LT(sum(drawn[5]), sum(drawn[0]));
    EXPECT_GT(GetRValue(drawn[4]), GetGValue(drawn[4]));
    EXPECT_GT(GetRValue(drawn[5]), GetGValue(drawn[5]));
}

namespace {

// The base look, reporting desktop composition.
class ComposedLook : public CLxVisualManager {
    DECLARE_DYNCREATE(ComposedLook)
public:
    BOOL IsDwmCompositionEnabled() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(ComposedLook, CLxVisualManager)

} // namespace

// A bar whose categories are all inactive shows no category at all: no page, no key tips, no minimising; making a
// category active ends that state.
TEST_F(RibbonBarTest, BarWithoutAnActiveCategoryShowsNoCategoryUntilOneIsActive)
{
    ASSERT_EQ(0, Bar().minimizeState);
    Bar().SetActiveCategory(nullptr);
    PumpRibbon(20);
    EXPECT_EQ(2, Bar().minimizeState);
    EXPECT_TRUE(home->rect.IsRectEmpty());
    EXPECT_FALSE(Bar().CanMinimize());
    Bar().ToggleMinimizeState();
    EXPECT_EQ(2, Bar().minimizeState);
    EXPECT_TRUE(frame->minimizeNotices.empty());
    Bar().ShowKeyTips();
    PumpRibbon(20);
    EXPECT_TRUE(VisibleKeyTips(Bar()).empty());
    Bar().DeactivateKeyboardMode();

    ASSERT_TRUE(Bar().SetActiveCategory(view));
    PumpRibbon(20);
    EXPECT_EQ(0, Bar().minimizeState);
    EXPECT_FALSE(view->rect.IsRectEmpty());
    EXPECT_FALSE(view->GetPanel(0)->GetElement(0)->rect.IsRectEmpty());
    EXPECT_TRUE(Bar().CanMinimize());
}

// Activating a category shows its panels first, which ends the no-category state, unless the bar has print preview
// on glass; a minimised bar only marks the category active.
TEST_F(RibbonBarTest, ActivatingACategoryShowsThePanelsUnlessMinimisedOrPreviewOnGlass)
{
    struct Case {
        const char* name;
        int state;
        BOOL previewEnabled;
        BOOL composed;
        int stateAfter;
    };
    const Case cases[] = {
        {"no category", 2, TRUE, FALSE, 0},
        {"no category, no print preview, glass", 2, FALSE, TRUE, 0},
        {"no category, print preview on glass", 2, TRUE, TRUE, 2},
        {"minimised", 1, TRUE, FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(home, Bar().GetActiveCategory());
        ASSERT_FALSE(view->IsActive());
        if (c.composed)
            CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(ComposedLook));
        Bar().printPreviewEnabled = c.previewEnabled;
        Bar().minimizeState = c.state;
        view->SetActive(TRUE);
        EXPECT_TRUE(view->IsActive());
        EXPECT_EQ(c.stateAfter, Bar().minimizeState);
        if (c.composed)
            CLxVisualManager::SetDefaultManager(nullptr);
        Bar().printPreviewEnabled = TRUE;
        Bar().minimizeState = 0;
        view->SetActive(FALSE);
        Bar().RecalcLayout();
        PumpRibbon(20);
    }
}
