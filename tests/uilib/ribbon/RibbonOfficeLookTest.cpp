// The ribbon in the Office 2007 and 2010 looks: tabs, panels, buttons, key tips and the smaller parts drawn from
// the style's images and colours, the fallback from 2010 to 2007 to 2003, and pictures of the bar in each style.
#include "RibbonOfficeLookFixture.h"

#include "tests/TestSurface.h"
#include "tests/uilib/visual/RendererPixels.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonPanelButtons.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonQuickAccess.h"
#include "uilib/ribbon/RibbonSlider.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/visual/VisualManager2010.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using lxtest::RendererStatePixel;

COLORREF RibbonStripPixel(CLxToolBarImages& strip, int x, int y)
{
    return lxtest::StripPixel(strip, x, y);
}

// The colour in the middle of a state of a renderer's image.
COLORREF RibbonStateCentre(CLxControlRenderer& renderer, int state)
{
    const CRect image = renderer.GetParams().imageRect;
    return RendererStatePixel(renderer, state, image.Width() / 2, image.Height() / 2);
}

COLORREF RibbonDrawnColor(CLxControlRenderer& renderer, int state, const CRect& dest, int x, int y)
{
    return lxtest::RendererDrawnColor(renderer, state, dest, x, y);
}

// Whether two colours differ by at most a few steps per channel (the rounding of a stretched shading).
bool RibbonNear(COLORREF a, COLORREF b, int tolerance = 10)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

CPoint Centre(const CRect& rect)
{
    return rect.CenterPoint();
}

// Clears the interaction states of an element.
void Idle(CLxBaseRibbonElement& element)
{
    element.highlighted = element.focused = element.pressed = element.disabled = element.droppedDown = FALSE;
    element.checked = 0;
}

// The contrast ratio of two colours (relative luminances, 1 to 21).
double ContrastRatio(COLORREF a, COLORREF b)
{
    auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&channel](COLORREF c) {
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// How well a label reads on what lies behind it: the strongest contrast of a pixel of the area against the first
// pixel of its row, which lies left of the text.
double LabelContrast(TestSurface& surface, const CRect& area)
{
    double best = 1.0;
    for (int y = area.top; y < area.bottom; ++y) {
        const COLORREF back = surface.Color(area.left, y);
        for (int x = area.left + 1; x < area.right; ++x)
            best = std::max(best, ContrastRatio(surface.Color(x, y), back));
    }
    return best;
}

// The colour of a label's text: the pixel of the area that stands out most from the first pixel of its row.
COLORREF LabelInk(TestSurface& surface, const CRect& area)
{
    double best = 0.0;
    COLORREF ink = CLR_INVALID;
    for (int y = area.top; y < area.bottom; ++y) {
        const COLORREF back = surface.Color(area.left, y);
        for (int x = area.left + 1; x < area.right; ++x) {
            const double contrast = ContrastRatio(surface.Color(x, y), back);
            if (contrast > best) {
                best = contrast;
                ink = surface.Color(x, y);
            }
        }
    }
    return ink;
}
} // namespace

// ---- Office 2007: each element family from the style's images ----

TEST_F(RibbonOfficeLook, TabsTakeTheStateImageOfTheirStateAndTheirContextColour)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->CanDraw());
    ASSERT_TRUE(look->ribbonCategoryTabRenderer.IsValid());
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(900);
    CLxRibbonTab& tab = view->GetTab();
    CLxRibbonTab& contextTab = picture->GetTab();
    ASSERT_FALSE(contextTab.rect.IsRectEmpty());
    struct Case {
        CLxRibbonTab* tab;
        BOOL active;
        BOOL highlighted;
        BOOL focused;
        int state;
    } cases[] = {{&tab, FALSE, TRUE, FALSE, 1},        {&tab, FALSE, TRUE, TRUE, 2},
                 {&tab, TRUE, FALSE, FALSE, 3},        {&tab, TRUE, TRUE, FALSE, 4},
                 {&contextTab, TRUE, FALSE, FALSE, 3}, {&contextTab, FALSE, TRUE, FALSE, 1}};
    for (const Case& c : cases) {
        Idle(*c.tab);
        c.tab->highlighted = c.highlighted;
        c.tab->focused = c.focused;
        const CRect rect = c.tab->rect;
        TestSurface surface(rect.right + 4, rect.bottom + 4, RGB(1, 2, 3));
        const COLORREF text = look->DrawRibbonCategoryTab(&surface.Dc(), c.tab, c.active);
        CLxControlRenderer& renderer =
            c.tab == &contextTab ? look->ribbonContextCategories[3].tabRenderer : look->ribbonCategoryTabRenderer;
        EXPECT_EQ(surface.Color(Centre(rect).x, Centre(rect).y), RibbonStateCentre(renderer, c.state))
            << "state " << c.state;
        const COLORREF expectedText =
            c.active ? look->ribbonCategoryTabTextHighlightedColor : look->ribbonCategoryTabTextNormalColor;
        if (c.tab == &tab) {
            EXPECT_EQ(text, expectedText);
        }
        Idle(*c.tab);
    }
    // A plain tab shows what lies below it (its image is clear).
    TestSurface plain(tab.rect.right + 4, tab.rect.bottom + 4, RGB(1, 2, 3));
    look->DrawRibbonCategoryTab(&plain.Dc(), &tab, FALSE);
    EXPECT_EQ(plain.Color(Centre(tab.rect).x, Centre(tab.rect).y), RGB(1, 2, 3));
}

// On a minimised ribbon the tab whose page is open below it is drawn active; the other tabs are plain.
TEST_F(RibbonOfficeLook, MinimisedRibbonDrawsTheTabOfTheOpenPageActive)
{
    CLxRibbonTab& tab = view->GetTab();
    struct Case {
        bool look2010;
        int activeState;
    } cases[] = {{false, 3}, {true, 1}};
    for (const Case& c : cases) {
        if (c.look2010)
            Use2010(CLxVisualManager2010::Style2010Blue);
        else
            Use2007(CLxVisualManager2007::StyleBlue);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->CanDraw());
        const int saved = Bar().minimizeState;
        Bar().minimizeState = 1;
        for (BOOL open : {TRUE, FALSE}) {
            Idle(tab);
            tab.droppedDown = open;
            const CRect rect = tab.rect;
            TestSurface surface(rect.right + 4, rect.bottom + 4, RGB(1, 2, 3));
            look->DrawRibbonCategoryTab(&surface.Dc(), &tab, TRUE);
            const COLORREF expected =
                open ? RibbonStateCentre(look->ribbonCategoryTabRenderer, c.activeState) : RGB(1, 2, 3);
            EXPECT_EQ(surface.Color(Centre(rect).x, Centre(rect).y), expected)
                << (c.look2010 ? "2010" : "2007") << (open ? " open" : " closed");
        }
        Idle(tab);
        Bar().minimizeState = saved;
    }
}

// A context tab takes its context's tab image; a style without one leaves the tab undrawn rather than giving it
// the ordinary tab's image.
TEST_F(RibbonOfficeLook, Office2010ContextTabWithoutItsImageDrawsNoFace)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->CanDraw());
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(900);
    CLxRibbonTab& contextTab = picture->GetTab();
    const CRect rect = contextTab.rect;
    ASSERT_FALSE(rect.IsRectEmpty());
    ASSERT_TRUE(look->ribbonCategoryTabRenderer.IsValid());
    look->ribbonContextCategories[contextTab.tabColor - 1].tabRenderer.CleanUp();
    static_cast<CLxVisualManager2010*>(look)->contextImages[contextTab.tabColor - 1].tabGlow.CleanUp();
    Idle(contextTab);
    TestSurface surface(rect.right + 4, rect.bottom + 4, RGB(1, 2, 3));
    look->DrawRibbonCategoryTab(&surface.Dc(), &contextTab, TRUE);
    EXPECT_EQ(surface.Color(Centre(rect).x, Centre(rect).y), RGB(1, 2, 3));
}

TEST_F(RibbonOfficeLook, PanelsDrawTheirBodyAndCaptionStripInTheirState)
{
    CLxVisualManager2007* look = Look();
    CLxRibbonPanel* panel = home->GetPanel(1);
    const CRect rect = panel->rect;
    ASSERT_FALSE(rect.IsRectEmpty());
    const CRect caption(rect.left, rect.bottom - 17, rect.right, rect.bottom);
    for (int state = 0; state < 2; state++) {
        panel->isHighlighted = state == 1;
        TestSurface surface(rect.right + 2, rect.bottom + 2, RGB(1, 2, 3));
        const COLORREF text = look->DrawRibbonPanel(&surface.Dc(), panel, rect, caption);
        const CRect body(rect.left, rect.top, rect.right, caption.top);
        EXPECT_TRUE(
            RibbonNear(surface.Color(Centre(rect).x, rect.top + 20),
                       RibbonDrawnColor(look->ribbonPanelBackTopRenderer, state, body, Centre(rect).x, rect.top + 20)));
        EXPECT_TRUE(RibbonNear(
            surface.Color(Centre(rect).x, caption.top + 8),
            RibbonDrawnColor(look->ribbonPanelBackBottomRenderer, state, caption, Centre(rect).x, caption.top + 8)));
        // The blue style's panel text, not its caption's (18, 59, 125).
        EXPECT_EQ(text, RGB(21, 66, 139));
    }
    panel->isHighlighted = FALSE;
    // A panel of the context category takes the context panel images and text colours.
    CLxRibbonPanel* contextPanel = picture->GetPanel(0);
    contextPanel->rect = rect;
    TestSurface surface(rect.right + 2, rect.bottom + 2, RGB(1, 2, 3));
    const COLORREF text = look->DrawRibbonPanel(&surface.Dc(), contextPanel, rect, caption);
    EXPECT_TRUE(RibbonNear(surface.Color(Centre(rect).x, rect.top + 20),
                           RibbonDrawnColor(look->ribbonContextPanelBackTopRenderer, 0,
                                            CRect(rect.left, rect.top, rect.right, caption.top), Centre(rect).x,
                                            rect.top + 20)));
    EXPECT_EQ(text, look->ribbonContextPanelTextNormalColor);
    // The category behind the panels is the style's background.
    CRect back(0, 0, 200, 90);
    TestSurface category(200, 90, RGB(1, 2, 3));
    look->FillRibbonCategory(&category.Dc(), home, back);
    EXPECT_EQ(category.Color(100, 45), RibbonStateCentre(look->ribbonCategoryBackRenderer, 0));
}

// The bar decides whether its application button is a tab: while the backstage view is shown, or when the
// application chose the tab style, the Office 2007 look draws no panel body, only the line after the panel.
TEST_F(RibbonOfficeLook, PanelsFollowTheBarsTabStyleApplicationButton)
{
    CLxVisualManager2007* look = Look();
    ASSERT_FALSE(look->IsRibbonMainButtonTabStyle());
    CLxRibbonPanel* panel = home->GetPanel(1);
    const CRect rect = panel->rect;
    ASSERT_FALSE(rect.IsRectEmpty());
    const CRect caption(rect.left, rect.bottom - 17, rect.right, rect.bottom);
    struct Case {
        BOOL backstage, chosen, tab;
        BOOL bodyDrawn;
    } cases[] = {{FALSE, FALSE, FALSE, TRUE},
                 {TRUE, FALSE, FALSE, FALSE},
                 {FALSE, TRUE, TRUE, FALSE},
                 {FALSE, TRUE, FALSE, TRUE}};
    for (const Case& c : cases) {
        Bar().backstageShown = c.backstage;
        Bar().tabStyleMainButtonSet = c.chosen;
        Bar().tabStyleMainButton = c.tab;
        TestSurface surface(rect.right + 4, rect.bottom + 2, RGB(1, 2, 3));
        look->DrawRibbonPanel(&surface.Dc(), panel, rect, caption);
        const COLORREF body = surface.Color(Centre(rect).x, rect.top + 20);
        EXPECT_EQ(body != RGB(1, 2, 3), c.bodyDrawn) << c.backstage << c.chosen << c.tab;
        // The tab style's separator runs just right of the panel.
        EXPECT_EQ(surface.Color(rect.right, Centre(rect).y) != RGB(1, 2, 3), !c.bodyDrawn)
            << c.backstage << c.chosen << c.tab;
    }
    Bar().backstageShown = FALSE;
    Bar().tabStyleMainButtonSet = FALSE;
    Bar().tabStyleMainButton = FALSE;
}

TEST_F(RibbonOfficeLook, ButtonsShowHotPressedCheckedAndSplitStates)
{
    CLxVisualManager2007* look = Look();
    CLxRibbonButton* small = Button(home, 0, 1); // Cut
    ASSERT_NE(small, nullptr);
    const CRect rect(10, 10, 60, 32);
    small->rect = rect;
    struct Case {
        BOOL highlighted;
        BOOL focused;
        int checked;
        int state; // -1: nothing drawn
    } cases[] = {
        {FALSE, FALSE, 0, -1}, {TRUE, FALSE, 0, 0}, {TRUE, TRUE, 0, 1}, {FALSE, FALSE, 1, 2}, {TRUE, FALSE, 1, 3}};
    for (const Case& c : cases) {
        Idle(*small);
        small->highlighted = c.highlighted;
        small->focused = c.focused;
        small->checked = c.checked;
        // The button lies on its panel's body.
        const COLORREF body = RibbonStateCentre(look->ribbonPanelBackTopRenderer, 0);
        TestSurface surface(80, 50, body);
        const COLORREF text = look->FillRibbonButton(&surface.Dc(), small);
        const COLORREF expected =
            c.state < 0 ? body : RibbonStateCentre(look->ribbonButtonNormalSmallRenderer, c.state);
        EXPECT_EQ(surface.Color(35, 21), expected) << "state " << c.state;
        EXPECT_EQ(text, c.state < 0 ? look->ribbonButtonTextNormalColor : look->ribbonButtonTextHighlightedColor);
    }
    // A tall button takes the large image.
    Idle(*small);
    small->highlighted = TRUE;
    small->rect = CRect(10, 10, 60, 76);
    TestSurface tall(80, 90, RGB(1, 2, 3));
    look->FillRibbonButton(&tall.Dc(), small);
    EXPECT_EQ(tall.Color(35, 43), RibbonStateCentre(look->ribbonButtonNormalBigRenderer, 0));
    // A split button: the command part hot, the menu part in its own image.
    small->rect = CRect(10, 10, 72, 32);
    small->commandRect = CRect(10, 10, 60, 32);
    small->menuRect = CRect(60, 10, 72, 32);
    small->commandPartHot = TRUE;
    TestSurface split(80, 50, RGB(1, 2, 3));
    look->FillRibbonButton(&split.Dc(), small);
    EXPECT_EQ(split.Color(35, 21), RibbonStateCentre(look->ribbonButtonMenuRenderers[0][0], 0));
    EXPECT_EQ(split.Color(66, 21), RibbonStateCentre(look->ribbonButtonMenuRenderers[0][1], 4));
    // In a group the first button takes the first-of-group image, hot.
    small->menuRect.SetRectEmpty();
    small->commandRect.SetRectEmpty();
    small->commandPartHot = FALSE;
    small->rect = rect;
    small->groupLocation = 2;
    TestSurface group(80, 50, RGB(1, 2, 3));
    EXPECT_EQ(look->FillRibbonButton(&group.Dc(), small), (COLORREF)-1);
    EXPECT_EQ(group.Color(35, 21), RibbonStateCentre(look->ribbonButtonGroupFirstRenderer, 1));
    small->groupLocation = 0;
    Idle(*small);
}

// A grouped split button whose menu is open shows its command part in the open image, or in the checked image
// when the button itself is checked; its menu part in the open image.
TEST_F(RibbonOfficeLook, OpenGroupedSplitButtonShowsItsOwnCheckOnTheCommandPart)
{
    CLxVisualManager2007* look = Look();
    ASSERT_GT(look->styleType, 19);
    CLxControlRenderer& command = look->ribbonButtonGroupMenuRenderers[0][0];
    CLxControlRenderer& menu = look->ribbonButtonGroupMenuRenderers[0][1];
    ASSERT_GE(command.GetStateCount(), 7);
    CLxRibbonButton* button = Button(home, 0, 1);
    ASSERT_NE(button, nullptr);
    struct Case {
        int checked;
        int commandState;
    } cases[] = {{0, 6}, {1, 3}};
    for (const Case& c : cases) {
        Idle(*button);
        button->rect = CRect(10, 10, 72, 32);
        button->commandRect = CRect(10, 10, 60, 32);
        button->menuRect = CRect(60, 10, 72, 32);
        button->groupLocation = 2;
        button->droppedDown = TRUE;
        button->checked = c.checked;
        TestSurface surface(80, 50, RGB(1, 2, 3));
        EXPECT_EQ(look->FillRibbonButton(&surface.Dc(), button), (COLORREF)-1);
        EXPECT_EQ(surface.Color(35, 21), RibbonDrawnColor(command, c.commandState, button->commandRect, 35, 21))
            << "checked " << c.checked;
        EXPECT_EQ(surface.Color(66, 21), RibbonDrawnColor(menu, 3, button->menuRect, 66, 21));
    }
    EXPECT_NE(RibbonDrawnColor(command, 6, CRect(10, 10, 60, 32), 35, 21),
              RibbonDrawnColor(command, 3, CRect(10, 10, 60, 32), 35, 21));
    button->menuRect.SetRectEmpty();
    button->commandRect.SetRectEmpty();
    button->groupLocation = 0;
    Idle(*button);
}

// A grouped split button under the mouse, not pressed, shows its hover face: the part under the mouse in its
// hot image, the other part in the image that goes with it.
TEST_F(RibbonOfficeLook, HoveredGroupedSplitButtonShowsItsHotParts)
{
    CLxVisualManager2007* look = Look();
    ASSERT_GT(look->styleType, 19);
    CLxControlRenderer& command = look->ribbonButtonGroupMenuRenderers[0][0];
    CLxControlRenderer& menu = look->ribbonButtonGroupMenuRenderers[0][1];
    ASSERT_GE(command.GetStateCount(), 7);
    ASSERT_GE(menu.GetStateCount(), 6);
    CLxRibbonButton* button = Button(home, 0, 1);
    ASSERT_NE(button, nullptr);
    const CRect commandRect(10, 10, 60, 32);
    const CRect menuRect(60, 10, 72, 32);
    struct Case {
        const char* name;
        BOOL commandHot;
        BOOL focused;
        int checked;
        int commandState;
        int menuState;
    } cases[] = {
        {"command part", TRUE, FALSE, 0, 1, 5},
        {"menu part", FALSE, FALSE, 0, 6, 1},
        {"command part, checked", TRUE, FALSE, 1, 4, 5},
        {"command part, focused", TRUE, TRUE, 0, 2, 5},
    };
    const int y = 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Idle(*button);
        button->rect = CRect(10, 10, 72, 32);
        button->commandRect = commandRect;
        button->menuRect = menuRect;
        button->groupLocation = 2;
        button->highlighted = TRUE;
        button->focused = c.focused;
        button->checked = c.checked;
        button->commandPartHot = c.commandHot;
        button->menuPartHot = !c.commandHot;
        TestSurface surface(80, 50, RGB(1, 2, 3));
        EXPECT_EQ(look->FillRibbonButton(&surface.Dc(), button), (COLORREF)-1);
        for (int x = commandRect.left; x < commandRect.right; x++)
            EXPECT_EQ(surface.Color(x, y), RibbonDrawnColor(command, c.commandState, commandRect, x, y))
                << "command x " << x;
        for (int x = menuRect.left; x < menuRect.right; x++)
            EXPECT_EQ(surface.Color(x, y), RibbonDrawnColor(menu, c.menuState, menuRect, x, y)) << "menu x " << x;
    }
    // The hot images are not the idle ones.
    EXPECT_NE(RibbonDrawnColor(command, 1, commandRect, 35, y), RibbonDrawnColor(command, 0, commandRect, 35, y));
    EXPECT_NE(RibbonDrawnColor(menu, 1, menuRect, 66, y), RibbonDrawnColor(menu, 0, menuRect, 66, y));
    button->menuRect.SetRectEmpty();
    button->commandRect.SetRectEmpty();
    button->commandPartHot = button->menuPartHot = FALSE;
    button->groupLocation = 0;
    Idle(*button);
}

// A grouped split button draws both its parts with the images of its place in the group: a button in the middle
// takes the middle images for its command part and for its menu part.
TEST_F(RibbonOfficeLook, GroupedSplitButtonDrawsThePartsOfItsPlace)
{
    CLxVisualManager2007* look = Look();
    ASSERT_GT(look->styleType, 19);
    CLxRibbonButton* button = Button(home, 0, 1);
    ASSERT_NE(button, nullptr);
    auto& renderers = look->ribbonButtonGroupMenuRenderers;
    const struct {
        int place;
        CLxControlRenderer& command;
        CLxControlRenderer& menu;
    } cases[] = {
        {1, renderers[0][0], renderers[2][1]},
        {2, renderers[0][0], renderers[0][1]},
        {3, renderers[2][0], renderers[2][1]},
        {4, renderers[1][0], renderers[1][1]},
    };
    const CRect commandRect(10, 10, 60, 32);
    const CRect menuRect(60, 10, 72, 32);
    const int y = 21;
    const COLORREF back = RGB(1, 2, 3);
    // Draws the open button at a place; whether its parts show the given images.
    auto check = [&](int place, CLxControlRenderer& command, CLxControlRenderer& menu) {
        Idle(*button);
        button->rect = CRect(10, 10, 72, 32);
        button->commandRect = commandRect;
        button->menuRect = menuRect;
        button->groupLocation = place;
        button->droppedDown = TRUE;
        TestSurface surface(80, 50, back);
        EXPECT_EQ(look->FillRibbonButton(&surface.Dc(), button), (COLORREF)-1);
        for (int x = commandRect.left; x < commandRect.right; x++)
            EXPECT_EQ(surface.Color(x, y), RibbonDrawnColor(command, 6, commandRect, x, y)) << "command x " << x;
        for (int x = menuRect.left; x < menuRect.right; x++) {
            const COLORREF expected = menu.IsValid() ? RibbonDrawnColor(menu, 3, menuRect, x, y) : back;
            EXPECT_EQ(surface.Color(x, y), expected) << "menu x " << x;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        check(c.place, c.command, c.menu);
    }
    // The styles give every place the same menu image: without the last one, only a last or lone button loses its
    // menu part.
    renderers[2][1].CleanUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        check(c.place, c.command, c.menu);
    }
    button->menuRect.SetRectEmpty();
    button->commandRect.SetRectEmpty();
    button->groupLocation = 0;
    Idle(*button);
}

// An item of another element's drop-down menu leaves its text in the menu's colour (-1) unless the look draws a
// face under it; disabled it still takes the disabled colour.
TEST_F(RibbonOfficeLook, MenuItemOfAnotherElementKeepsTheMenusTextColour)
{
    CLxVisualManager2007* look = Look();
    CLxRibbonButton* owner = Button(home, 0, 0);
    CLxRibbonButton* item = Button(home, 0, 1);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(item, nullptr);
    struct Case {
        BOOL highlighted;
        BOOL disabled;
        COLORREF text;
    } cases[] = {{FALSE, FALSE, (COLORREF)-1},
                 {TRUE, FALSE, look->ribbonButtonTextHighlightedColor},
                 {FALSE, TRUE, look->ribbonButtonTextDisabledColor}};
    item->SetMenuOwner(owner);
    for (const Case& c : cases) {
        Idle(*item);
        item->rect = CRect(10, 10, 60, 32);
        item->highlighted = c.highlighted;
        item->disabled = c.disabled;
        TestSurface surface(80, 50, RibbonStateCentre(look->ribbonPanelBackTopRenderer, 0));
        EXPECT_EQ(look->FillRibbonButton(&surface.Dc(), item), c.text)
            << "highlighted " << c.highlighted << " disabled " << c.disabled;
    }
    item->SetMenuOwner(nullptr);
    Idle(*item);
}

TEST_F(RibbonOfficeLook, KeyTipIsTheStyleBoxWithUpperCaseTextInItsColour)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->ribbonKeyTipRenderer.IsValid());
    CLxRibbonButton* button = Button(home, 0, 0);
    const CRect rect(4, 4, 40, 26);
    TestSurface surface(44, 30, RGB(1, 2, 3));
    look->DrawRibbonKeyTip(&surface.Dc(), button, rect, L"w");
    const COLORREF back = RibbonStateCentre(look->ribbonKeyTipRenderer, 0);
    EXPECT_EQ(surface.Color(8, 15), back);
    EXPECT_GT(surface.CountColor(rect, look->ribbonKeyTipTextColor), 5);
    // A disabled element's tip uses the disabled text colour.
    button->disabled = TRUE;
    TestSurface disabled(44, 30, RGB(1, 2, 3));
    look->DrawRibbonKeyTip(&disabled.Dc(), button, rect, L"w");
    EXPECT_EQ(disabled.CountColor(rect, look->ribbonKeyTipTextColor), 0);
    EXPECT_GT(disabled.CountColor(rect, look->ribbonKeyTipTextDisabledColor), 5);
    button->disabled = FALSE;
}

namespace {
// A status bar whose last panes make up an extended area.
class ExtendedAreaStatusBar : public CLxStatusBar {
public:
    BOOL GetExtendedArea(CRect& area) const override
    {
        area.SetRect(300, 0, 400, 22);
        return TRUE;
    }
};
} // namespace

// A status pane's border: none for the stretch pane of a bar with an extended area; the stretch pane of a bar
// without one and the other panes keep theirs.
TEST_F(RibbonOfficeLook, StretchPaneHasNoBorderOnABarWithAnExtendedArea)
{
    CLxVisualManager2007* look = Look();
    CLxStatusBar plain;
    ExtendedAreaStatusBar extended;
    struct Case {
        const char* name;
        CLxStatusBar* bar;
        UINT style;
        bool bordered;
    } cases[] = {{"stretch pane, extended area", &extended, kStatusPaneStretch, false},
                 {"other pane, extended area", &extended, 0, true},
                 {"stretch pane, no extended area", &plain, kStatusPaneStretch, true},
                 {"no-borders pane", &plain, kStatusPaneNoBorders, false}};
    const COLORREF back = RGB(1, 2, 3);
    for (const Case& c : cases) {
        TestSurface surface(50, 22, back);
        look->DrawStatusBarPaneBorder(&surface.Dc(), c.bar, CRect(0, 0, 40, 22), 0, c.style);
        // The border image stands at the pane's right edge, one pixel further right.
        EXPECT_EQ(surface.Color(40, 10) != back, c.bordered) << c.name;
        if (!c.bordered) {
            EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 50, 22), back), 0) << c.name;
        }
    }
}

TEST_F(RibbonOfficeLook, StatusPanesMarksLaunchButtonsEditsAndGalleriesFromTheStyle)
{
    CLxVisualManager2007* look = Look();
    CLxRibbonButton* button = Button(home, 0, 1);
    Idle(*button);
    const CRect rect(10, 10, 60, 32);
    button->rect = rect;
    // A checked status-bar pane: the pane image, index 1.
    button->checked = 1;
    TestSurface pane(80, 50, RGB(1, 2, 3));
    EXPECT_EQ(look->DrawRibbonStatusBarPane(&pane.Dc(), nullptr, button), look->statusBarTextNormalColor);
    EXPECT_EQ(pane.Color(35, 21), RibbonStateCentre(look->ribbonStatusPaneButtonRenderer, 1));
    Idle(*button);
    // The hot launch button.
    CLxRibbonLaunchButton& launch = home->GetPanel(1)->GetLaunchButton();
    launch.rect = CRect(10, 10, 24, 24);
    launch.highlighted = TRUE;
    TestSurface launchSurface(40, 40, RGB(1, 2, 3));
    look->DrawRibbonLaunchButton(&launchSurface.Dc(), &launch, home->GetPanel(1));
    EXPECT_EQ(launchSurface.Color(11, 11), RendererStatePixel(look->ribbonLaunchButtonRenderer, 1, 1, 1));
    launch.highlighted = FALSE;
    // The check mark is the menu's check image; the radio mark the menu's radio image.
    TestSurface check(40, 40, RGB(1, 2, 3));
    look->DrawRibbonCheckBox(&check.Dc(), button, CRect(12, 12, 28, 28), FALSE, FALSE);
    TestSurface radio(40, 40, RGB(1, 2, 3));
    look->DrawRibbonRadioButton(&radio.Dc(), button, CRect(12, 12, 28, 28), FALSE, FALSE);
    EXPECT_EQ(radio.Color(20, 20), RibbonStripPixel(look->menuItemRadioImages, 8, 8));
    EXPECT_GT(check.CountOtherThan(CRect(12, 12, 28, 28), RGB(1, 2, 3)), 5);
    EXPECT_NE(check.CountDifferences(radio), 0);
    // The edit box of a ribbon edit is filled in the edit colours.
    CLxRibbonEdit edit(0x9399, 60);
    edit.rect = CRect(10, 10, 70, 32);
    edit.commandRect = CRect(30, 10, 70, 32);
    TestSurface editSurface(80, 50, RGB(1, 2, 3));
    look->FillRibbonButton(&editSurface.Dc(), &edit);
    EXPECT_EQ(editSurface.Color(50, 21), look->ribbonEditNormalColor);
    EXPECT_EQ(editSurface.Color(20, 21), RGB(1, 2, 3));
    look->DrawRibbonButtonBorder(&editSurface.Dc(), &edit);
    EXPECT_EQ(editSurface.Color(30, 21), look->ribbonEditBorderNormalColor);
    // The gallery's frame less five pixels on the right.
    TestSurface gallery(80, 50, RGB(1, 2, 3));
    look->DrawRibbonPaletteBorder(&gallery.Dc(), nullptr, CRect(10, 10, 70, 40));
    EXPECT_EQ(gallery.Color(10, 20), look->ribbonEditBorderNormalColor);
    EXPECT_EQ(gallery.Color(64, 20), look->ribbonEditBorderNormalColor);
    EXPECT_EQ(gallery.Color(40, 20), look->ribbonEditNormalColor);
}

// A ribbon edit with a list on the bar: its drop button in a customisation-list row takes the ribbon edit's image,
// else its gradient and border, never the combo box's.
TEST_F(RibbonOfficeLook, RibbonEditDropButtonTakesTheRibbonEditSet)
{
    CLxVisualManager2007* look = Look();
    auto* edit = new CLxRibbonEdit(0x939A, 80, L"Font");
    edit->hasDropDown = TRUE;
    home->GetPanel(0)->Add(edit);
    Bar().ForceRecalcLayout();
    // The row's box is (157, 1)..(199, 21); its drop part starts 15 pixels before the box's right edge.
    const CRect row(0, 0, 200, 22);
    const CRect drop(184, 1, 199, 21);
    const COLORREF back = RGB(1, 2, 3);

    // The styles give both the same image: without the combo's, only the ribbon edit's set shows one.
    ASSERT_TRUE(look->ribbonEditButtonRenderer.IsValid());
    look->comboButtonRenderer.CleanUp();
    look->comboButtonGradientStartNormalColor = look->comboButtonGradientFinishNormalColor = RGB(130, 130, 10);
    TestSurface withImage(200, 22, back);
    edit->DrawOnList(&withImage.Dc(), L"Font", 20, row, FALSE, FALSE);
    EXPECT_TRUE(RibbonNear(withImage.Color(drop.left + 3, drop.top + 3),
                           RibbonDrawnColor(look->ribbonEditButtonRenderer, 0, drop, drop.left + 3, drop.top + 3)));

    look->ribbonEditButtonRenderer.CleanUp();
    look->ribbonEditButtonGradientStartNormalColor = RGB(200, 40, 40);
    look->ribbonEditButtonGradientFinishNormalColor = RGB(40, 40, 200);
    look->ribbonEditButtonBorderNormalColor = RGB(10, 130, 10);
    look->comboButtonBorderNormalColor = RGB(130, 130, 10);
    TestSurface gradient(200, 22, back);
    edit->DrawOnList(&gradient.Dc(), L"Font", 20, row, FALSE, FALSE);
    EXPECT_EQ(gradient.Color(drop.right, 10), look->ribbonEditButtonBorderNormalColor);
    EXPECT_EQ(gradient.Color(drop.left + 4, drop.top - 1), look->ribbonEditButtonBorderNormalColor);
    const COLORREF top = gradient.Color(drop.left + 4, drop.top);
    EXPECT_GT(GetBValue(top), GetRValue(top)) << "the fill runs from the edit's finish colour at the top";
    gradient.SavePng("ribbon_edit_list_row_drop_button_2007");
}

TEST_F(RibbonOfficeLook, LibraryCheckBoxesAndRadiosTakeTheirStateImages)
{
    CLxVisualManager2007* look = Look();
    ASSERT_EQ(look->ribbonCheckBoxRenderer.GetStateCount(), 12);
    struct Case {
        bool radio;
        int state;
        BOOL highlighted;
        BOOL enabled;
        BOOL pressed;
        int index;
    } cases[] = {{false, 0, FALSE, TRUE, FALSE, 0},   {false, 1, TRUE, TRUE, FALSE, 5}, {false, 1, TRUE, TRUE, TRUE, 6},
                 {false, 2, FALSE, FALSE, FALSE, 11}, {true, 1, FALSE, TRUE, TRUE, 4},  {true, 0, TRUE, TRUE, FALSE, 1},
                 {true, 1, TRUE, FALSE, FALSE, 7}};
    for (const Case& c : cases) {
        TestSurface surface(20, 20, RGB(1, 2, 3));
        // The image's interior, centred in a 15-pixel box: image pixel (x, y) of a 13-pixel image lands at
        // (3 + x, 3 + y).
        const CRect box(2, 2, 17, 17);
        CLxControlRenderer& renderer = c.radio ? look->ribbonRadioButtonRenderer : look->ribbonCheckBoxRenderer;
        if (c.radio)
            EXPECT_TRUE(look->DrawThemedRadioButton(&surface.Dc(), box, c.highlighted, c.state, c.enabled, c.pressed));
        else
            EXPECT_TRUE(look->DrawThemedCheckBox(&surface.Dc(), box, c.highlighted, c.state, c.enabled, c.pressed));
        for (int at : {5, 6, 7})
            EXPECT_EQ(surface.Color(3 + at, 3 + at), RendererStatePixel(renderer, c.index, at, at))
                << "image " << c.index;
    }
}

// A library check box or radio button shows the interior of its state image (the image less its corners): centred,
// the radio button also in a rectangle smaller than its image; the check box stretched into a smaller one.
TEST_F(RibbonOfficeLook, LibraryCheckBoxesAndRadiosShowTheInteriorOfTheirImage)
{
    CLxVisualManager2007* look = Look();
    struct Case {
        bool radio;
        CRect box;
        CRect interior; // set on the renderer for the case; empty: the style's own
        bool stretched;
    } cases[] = {{false, CRect(2, 2, 17, 17), CRect(2, 2, 11, 11), false},
                 {true, CRect(2, 2, 17, 17), CRect(2, 2, 11, 11), false},
                 {true, CRect(2, 2, 11, 11), CRect(), false},
                 {true, CRect(2, 2, 9, 16), CRect(3, 1, 10, 12), false},
                 {false, CRect(2, 2, 11, 11), CRect(), true}};
    for (const Case& c : cases) {
        CLxControlRenderer& renderer = c.radio ? look->ribbonRadioButtonRenderer : look->ribbonCheckBoxRenderer;
        const CRect styleInterior = renderer.GetParams().interiorRect;
        if (!c.interior.IsRectEmpty())
            renderer.GetParams().interiorRect = c.interior;
        TestSurface surface(20, 20, RGB(1, 2, 3));
        TestSurface expected(20, 20, RGB(1, 2, 3));
        if (c.radio)
            look->DrawThemedRadioButton(&surface.Dc(), c.box, FALSE, TRUE, TRUE, FALSE);
        else
            look->DrawThemedCheckBox(&surface.Dc(), c.box, FALSE, 1, TRUE, FALSE);
        if (c.stretched)
            renderer.FillInteriorStretched(&expected.Dc(), c.box, 4);
        else
            renderer.FillInterior(&expected.Dc(), c.box, ImageAlignHorzCenter, ImageAlignVertCenter, 4);
        renderer.GetParams().interiorRect = styleInterior;
        int differing = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x)
                differing += surface.Color(x, y) != expected.Color(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << (c.radio ? "radio" : "check") << " in " << c.box.Width() << "x" << c.box.Height()
                                << " interior " << c.interior.left << "," << c.interior.top;
    }
}

// A check box and a radio button show their box in every style, not a bare mark: the image lands whole, its frame
// stands out from the box's fill, and a checked box's tick (a checked radio's disc) from the unchecked box.
TEST_F(RibbonOfficeLook, CheckBoxesAndRadiosShowTheirBoxInEveryStyle)
{
    struct Style {
        bool look2010;
        int style;
    } styles[] = {{false, CLxVisualManager2007::StyleBlue},    {false, CLxVisualManager2007::StyleBlack},
                  {false, CLxVisualManager2007::StyleAqua},    {false, CLxVisualManager2007::StyleSilver},
                  {true, CLxVisualManager2010::Style2010Blue}, {true, CLxVisualManager2010::Style2010Silver},
                  {true, CLxVisualManager2010::Style2010Black}};
    for (const Style& style : styles) {
        if (style.look2010)
            Use2010(style.style);
        else
            Use2007(style.style);
        CLxVisualManager2007* look = Look();
        for (bool radio : {false, true}) {
            const std::string name = std::string(style.look2010 ? "2010 style " : "2007 style ") +
                                     std::to_string(style.style) + (radio ? " radio" : " check");
            CLxControlRenderer& renderer = radio ? look->ribbonRadioButtonRenderer : look->ribbonCheckBoxRenderer;
            ASSERT_TRUE(renderer.IsValid());
            const CSize image = renderer.GetParams().imageRect.Size();
            TestSurface surface(image.cx + 8, image.cy + 8, RGB(1, 2, 3));
            TestSurface unchecked(image.cx + 8, image.cy + 8, RGB(1, 2, 3));
            const CRect box(2, 2, image.cx + 4, image.cy + 4); // one pixel round the image
            if (radio) {
                look->DrawThemedRadioButton(&surface.Dc(), box, FALSE, TRUE, TRUE, FALSE);
                look->DrawThemedRadioButton(&unchecked.Dc(), box, FALSE, FALSE, TRUE, FALSE);
            } else {
                look->DrawThemedCheckBox(&surface.Dc(), box, FALSE, 1, TRUE, FALSE);
                look->DrawThemedCheckBox(&unchecked.Dc(), box, FALSE, 0, TRUE, FALSE);
            }
            const int index = 4; // checked, normal: the first image of the second row for both
            // Image pixel (x, y) lands at (3 + x, 3 + y).
            auto drawn = [](TestSurface& s, int x, int y) { return s.Color(3 + x, 3 + y); };
            const int mx = image.cx / 2;
            const int my = image.cy / 2;
            for (const CPoint at :
                 {CPoint(1, my), CPoint(image.cx - 2, my), CPoint(mx, 1), CPoint(mx, image.cy - 2), CPoint(mx, my)}) {
                const COLORREF expected = RendererStatePixel(renderer, index, at.x, at.y);
                EXPECT_NE(drawn(surface, at.x, at.y), RGB(1, 2, 3)) << name << " at " << at.x << "," << at.y;
                EXPECT_TRUE(RibbonNear(drawn(surface, at.x, at.y), expected, 8))
                    << name << " at " << at.x << "," << at.y;
            }
            // The frame: the outermost opaque ring of the box (the disc's second ring, its first is smoothed).
            const int edge = radio ? 1 : 0;
            const COLORREF fill = drawn(unchecked, mx, my);
            for (const CPoint at : {CPoint(edge, my), CPoint(image.cx - 1 - edge, my), CPoint(mx, edge),
                                    CPoint(mx, image.cy - 1 - edge)}) {
                EXPECT_GE(ContrastRatio(drawn(unchecked, at.x, at.y), fill), 1.8)
                    << name << ": frame at " << at.x << "," << at.y;
            }
            // The mark: a tick of pixels standing out from the unchecked box, or a disc of another colour.
            int mark = 0;
            for (int y = 2; y < image.cy - 2; ++y) {
                for (int x = 2; x < image.cx - 2; ++x)
                    mark += ContrastRatio(drawn(surface, x, y), drawn(unchecked, x, y)) >= (radio ? 1.3 : 3.0) ? 1 : 0;
            }
            EXPECT_GE(mark, radio ? (image.cx - 4) * (image.cy - 4) / 2 : 6) << name << ": mark";
        }
    }
}

// With scaled marks (a library button drawn to a larger scale) boxes are stretched over their rectangle and a
// checked box is the empty box with a check mark of the scale's pen drawn in its middle third.
TEST_F(RibbonOfficeLook, ScaledMarksStretchTheBoxAndDrawTheCheckMarkByHand)
{
    CLxVisualManager2007* look = Look();
    const CSize image = look->ribbonCheckBoxRenderer.GetParams().imageRect.Size();
    const CRect box(2, 2, 2 + image.cx * 3, 2 + image.cy * 3);
    CRect mark = box;
    mark.DeflateRect(box.Width() / 3, box.Height() / 3);
    CRect markPen = mark; // the mark with its two-pixel pen's reach
    markPen.InflateRect(2, 2);
    struct Case {
        bool radio;
        BOOL enabled;
        int index;     // the state image stretched over the box
        COLORREF mark; // the hand-drawn mark's colour, CLR_INVALID none
    } cases[] = {{false, TRUE, 0, look->ribbonButtonTextNormalColor},
                 {false, FALSE, 3, g_globalUiData.grayTextColor},
                 {true, TRUE, 4, CLR_INVALID}};
    look->scaledCheckMark = 1;
    look->checkMarkScale = 2.0;
    for (const Case& c : cases) {
        CLxControlRenderer& renderer = c.radio ? look->ribbonRadioButtonRenderer : look->ribbonCheckBoxRenderer;
        TestSurface surface(box.right + 2, box.bottom + 2, RGB(1, 2, 3));
        TestSurface expected(box.right + 2, box.bottom + 2, RGB(1, 2, 3));
        if (c.radio)
            look->DrawThemedRadioButton(&surface.Dc(), box, FALSE, TRUE, c.enabled, FALSE);
        else
            look->DrawThemedCheckBox(&surface.Dc(), box, FALSE, 1, c.enabled, FALSE);
        renderer.Draw(&expected.Dc(), box, c.index);
        int outside = 0;
        for (int y = 0; y < box.bottom + 2; ++y) {
            for (int x = 0; x < box.right + 2; ++x) {
                if (c.mark == CLR_INVALID || !markPen.PtInRect(CPoint(x, y)))
                    outside += surface.Color(x, y) != expected.Color(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << (c.radio ? "radio" : "check") << " enabled " << c.enabled;
        if (c.mark != CLR_INVALID) {
            EXPECT_GT(surface.CountColor(mark, c.mark), expected.CountColor(mark, c.mark) + mark.Width())
                << "enabled " << c.enabled;
        }
    }
    look->scaledCheckMark = 0;
    look->checkMarkScale = 1.0;
}

TEST_F(RibbonOfficeLook, ApplicationButtonAndMenuWithAStandInElement)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->ribbonMainButtonRenderer.IsValid());
    // A plain button stands for the application button, which draws through the same hook.
    CLxRibbonButton standIn(0x9398, L"File");
    standIn.rect = CRect(4, 4, 50, 50);
    for (int state = 0; state < 3; state++) {
        Idle(standIn);
        standIn.highlighted = state > 0;
        standIn.focused = state == 2;
        TestSurface surface(60, 60, RGB(1, 2, 3));
        look->DrawRibbonMainButton(&surface.Dc(), &standIn);
        EXPECT_EQ(surface.Color(28, 26), RibbonStateCentre(look->ribbonMainButtonRenderer, state)) << state;
    }
    TestSurface menu(100, 60, RGB(1, 2, 3));
    look->FillRibbonMainPanel(&menu.Dc(), nullptr, CRect(0, 0, 60, 60));
    look->FillRibbonMainPanelButtonsArea(&menu.Dc(), nullptr, CRect(60, 0, 98, 60));
    EXPECT_EQ(menu.Color(30, 30), look->menuBackgroundColor);
    EXPECT_EQ(menu.Color(80, 30), look->ribbonMainBackColor);
}

// A hot caption button of an MDI child takes the ribbon's small-button back; the frame's own the caption's.
TEST_F(RibbonOfficeLook, HotCaptionButtonOfAnMdiChildTakesTheRibbonButtonBack)
{
    CLxVisualManager2007* look = Look();
    ASSERT_GT(look->styleType, 19);
    const CRect rect(0, 0, 25, 20);
    const COLORREF ribbonBack = RibbonDrawnColor(look->ribbonButtonNormalSmallRenderer, 0, rect, 4, 2);
    const COLORREF captionBack = RibbonDrawnColor(look->captionButtonRenderers[0][0], 0, rect, 4, 2);
    ASSERT_NE(ribbonBack, captionBack);
    for (HWND child : {HWND(nullptr), Bar().GetSafeHwnd()}) {
        CLxRibbonCaptionButton button(SC_CLOSE, child);
        button.rect = rect;
        button.highlighted = TRUE;
        button.frameActive = TRUE;
        TestSurface surface(25, 20, RGB(1, 2, 3));
        look->DrawRibbonCaptionButton(&surface.Dc(), &button);
        EXPECT_EQ(surface.Color(4, 2), child != nullptr ? ribbonBack : captionBack)
            << std::hex << ribbonBack << " " << captionBack << (child != nullptr ? " MDI child" : " frame");
    }
}

// In the four 2007 styles the application button is the style's round image, whole, over the caption and tab
// rows, with the button's 24-pixel image whole in its middle; the caption's icon and toolbar keep right of it.
TEST_F(RibbonOfficeLook, ApplicationButtonIsTheStylesRoundImageWithItsOwnImageWhole)
{
    auto* button = new CLxRibbonMainButton;
    const COLORREF imageColor = RGB(200, 40, 40);
    FillStrip(button->images, 24, 1, [](int) { return RGB(200, 40, 40); });
    Bar().SetApplicationButton(button);
    for (int style : {CLxVisualManager2007::StyleBlue, CLxVisualManager2007::StyleBlack,
                      CLxVisualManager2007::StyleAqua, CLxVisualManager2007::StyleSilver}) {
        Use2007(style);
        SetBarWidth(900);
        CLxControlRenderer& orb = Look()->ribbonMainButtonRenderer;
        ASSERT_TRUE(orb.IsValid());
        const CSize orbSize = orb.GetParams().imageRect.Size();
        const CRect place = button->rect;
        EXPECT_GE(place.Width(), orbSize.cx) << "style " << style;
        EXPECT_GE(place.Height(), orbSize.cy) << "style " << style;
        EXPECT_EQ(button, Bar().HitTest(place.CenterPoint())) << "style " << style;
        CRect client;
        Bar().GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        Bar().PaintBar(&surface.Dc());
        surface.SavePng("application_button_2007_" + std::to_string(style));
        // The image whole: all of its 24 x 24 pixels show.
        EXPECT_EQ(24 * 24, surface.CountColor(place, imageColor)) << "style " << style;
        // The round image's top middle (the image is drawn one pixel right and one up), not its cut interior.
        const CPoint top(place.left + 1 + orbSize.cx / 2, place.top - 1 + 4);
        const COLORREF expected = RendererStatePixel(orb, 0, orbSize.cx / 2, 4);
        EXPECT_TRUE(RibbonNear(surface.Color(top.x, top.y), expected, 12))
            << "style " << style << ": " << std::hex << surface.Color(top.x, top.y) << " for " << expected;
        if (!Bar().GetQuickAccessToolbar().rect.IsRectEmpty()) {
            EXPECT_GE(Bar().GetQuickAccessToolbar().rect.left, place.right) << "style " << style;
        }
    }
}

TEST_F(RibbonOfficeLook, CaptionBackgroundTitleAndHyperlinkColours)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->captionBorderRenderer.IsValid());
    // The caption image of the frame's activation state fills the bar; the title is written over it.
    const COLORREF active = RibbonStateCentre(look->captionBorderRenderer, 0);
    const COLORREF inactive = RibbonStateCentre(look->captionBorderRenderer, 1);
    ASSERT_NE(active, inactive);
    CWnd* frame = Bar().GetParent();
    ASSERT_NE(nullptr, frame);
    // The frame's stay-active flag would keep it recorded active: the state recorded is the one the message gives.
    const DWORD savedFlags = frame->GetWndFlags();
    frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, 0);
    for (const BOOL isActive : {FALSE, TRUE}) {
        look->OnFrameNcActivate(frame, isActive);
        TestSurface surface(600, 40, RGB(1, 2, 3));
        look->DrawRibbonCaption(&surface.Dc(), &Bar(), CRect(0, 0, 600, 30), CRect(100, 0, 500, 30));
        const COLORREF back = surface.Color(560, 15);
        EXPECT_EQ(isActive ? active : inactive, back) << std::hex << back << " active " << isActive;
        EXPECT_GT(surface.CountOtherThan(CRect(100, 0, 500, 30), back), 20);
    }
    frame->ModifyWndFlags(0, savedFlags & CWnd::WF_STAYACTIVE);
    // Hyperlinks: the style's colours, the status-bar ones on a status bar.
    CLxRibbonButton* link = Button(home, 0, 1);
    Idle(*link);
    EXPECT_EQ(look->GetRibbonHyperlinkColor(link), look->ribbonHyperlinkInactiveColor);
    link->highlighted = TRUE;
    EXPECT_EQ(look->GetRibbonHyperlinkColor(link), look->ribbonHyperlinkActiveColor);
    link->onStatusBar = TRUE;
    EXPECT_EQ(look->GetRibbonHyperlinkColor(link), look->ribbonStatusHyperlinkActiveColor);
    link->onStatusBar = FALSE;
    Idle(*link);
}

// ---- Office 2010 ----

TEST_F(RibbonOfficeLook, Office2010ApplicationButtonAndGroupedButtons)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    auto* look = static_cast<CLxVisualManager2010*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->CanDraw());
    // The application button: the whole rectangle in the image of its state (hot 1, hot and pressed 2).
    CLxRibbonButton standIn(0x9398, L"File");
    standIn.rect = CRect(4, 4, 50, 30);
    struct MainCase {
        BOOL highlighted;
        BOOL pressed;
        int state;
    } mainCases[] = {{FALSE, FALSE, 0}, {TRUE, FALSE, 1}, {TRUE, TRUE, 2}};
    for (const MainCase& c : mainCases) {
        Idle(standIn);
        standIn.highlighted = c.highlighted;
        standIn.pressed = c.pressed;
        TestSurface surface(60, 40, RGB(1, 2, 3));
        look->DrawRibbonMainButton(&surface.Dc(), &standIn);
        EXPECT_TRUE(RibbonNear(surface.Color(27, 17),
                               RibbonDrawnColor(look->ribbonMainButtonRenderer, c.state, standIn.rect, 27, 17)))
            << c.state;
    }
    // A grouped button shown in its group is drawn as if alone: the single-button image whatever its place.
    CLxRibbonButton* button = Button(home, 0, 1);
    Idle(*button);
    button->rect = CRect(10, 10, 60, 32);
    button->highlighted = TRUE;
    button->shownInGroup = TRUE;
    for (int place : {2, 3, 4}) {
        button->groupLocation = place;
        TestSurface surface(80, 50, RGB(1, 2, 3));
        EXPECT_EQ(look->FillRibbonButton(&surface.Dc(), button), (COLORREF)-1);
        EXPECT_EQ(surface.Color(35, 21), RibbonStateCentre(look->ribbonButtonGroupSingleRenderer, 1)) << place;
        // The single image's cut corner, where the middle image (which the 2007 look takes) has its edge.
        EXPECT_EQ(surface.Color(10, 10), RGB(1, 2, 3)) << place;
    }
    // A grouped split button: the first command part and the last menu part.
    button->rect = CRect(10, 10, 72, 32);
    button->commandRect = CRect(10, 10, 60, 32);
    button->menuRect = CRect(60, 10, 72, 32);
    button->groupLocation = 4;
    TestSurface split(80, 50, RGB(1, 2, 3));
    look->FillRibbonButton(&split.Dc(), button);
    EXPECT_EQ(split.Color(35, 21), RibbonStateCentre(look->ribbonButtonGroupMenuRenderers[0][0], 0));
    EXPECT_EQ(split.Color(66, 21), RibbonStateCentre(look->ribbonButtonGroupMenuRenderers[2][1], 0));
    button->menuRect.SetRectEmpty();
    button->commandRect.SetRectEmpty();
    button->groupLocation = 0;
    button->shownInGroup = FALSE;
    Idle(*button);
}

// ---- Fallback: 2010, then 2007, then 2003 ----

TEST_F(RibbonOfficeLook, EachLevelDrawsTheRibbonElementsItOwns)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    auto* look = static_cast<CLxVisualManager2010*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->CanDraw());
    CLxRibbonTab& tab = home->GetTab();
    const CRect rect = tab.rect;
    const CSize size(rect.right + 4, rect.bottom + 4);
    // The 2010 look's own: the active tab takes image 1 of its tab strip, where the 2007 look takes image 3.
    {
        TestSurface drawn(size.cx, size.cy, RGB(1, 2, 3));
        TestSurface older(size.cx, size.cy, RGB(1, 2, 3));
        look->DrawRibbonCategoryTab(&drawn.Dc(), &tab, TRUE);
        look->CLxVisualManager2007::DrawRibbonCategoryTab(&older.Dc(), &tab, TRUE);
        EXPECT_EQ(drawn.Color(Centre(rect).x, Centre(rect).y), RibbonStateCentre(look->ribbonCategoryTabRenderer, 1));
        EXPECT_NE(drawn.CountDifferences(older), 0);
    }
    // The 2007 look's: a panel caption in the style's caption colour.
    CLxRibbonPanel* panel = home->GetPanel(1);
    const CRect caption(0, 0, 120, 18);
    {
        TestSurface drawn(120, 18, RGB(255, 255, 255));
        TestSurface look2007(120, 18, RGB(255, 255, 255));
        TestSurface look2003(120, 18, RGB(255, 255, 255));
        look->DrawRibbonPanelCaption(&drawn.Dc(), panel, caption);
        look->CLxVisualManager2007::DrawRibbonPanelCaption(&look2007.Dc(), panel, caption);
        look->CLxVisualManager2003::DrawRibbonPanelCaption(&look2003.Dc(), panel, caption);
        EXPECT_EQ(drawn.CountDifferences(look2007), 0);
        EXPECT_NE(drawn.CountDifferences(look2003), 0);
        EXPECT_GT(drawn.CountColor(caption, look->ribbonPanelCaptionTextNormalColor), 5);
    }
    // The 2003 look's: a ribbon separator.
    {
        TestSurface drawn(20, 40, RGB(1, 2, 3));
        TestSurface look2003(20, 40, RGB(1, 2, 3));
        TestSurface base(20, 40, RGB(1, 2, 3));
        look->DrawRibbonSeparator(&drawn.Dc(), nullptr, CRect(5, 2, 15, 38));
        look->CLxVisualManager2003::DrawRibbonSeparator(&look2003.Dc(), nullptr, CRect(5, 2, 15, 38));
        look->CLxVisualManagerXP::DrawRibbonSeparator(&base.Dc(), nullptr, CRect(5, 2, 15, 38));
        EXPECT_EQ(drawn.CountDifferences(look2003), 0);
        EXPECT_NE(drawn.CountDifferences(base), 0);
    }
}

TEST_F(RibbonOfficeLook, WithoutAStyleTheRibbonIsThe2003Look)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    g_globalUiData.bitsPerPixel = 8;
    CLxVisualManager2007* look = Look();
    look->RefreshColors();
    ASSERT_FALSE(look->CanDraw());
    CLxRibbonTab& tab = view->GetTab();
    tab.highlighted = TRUE;
    const CSize size(tab.rect.right + 4, tab.rect.bottom + 4);
    TestSurface drawn(size.cx, size.cy, RGB(1, 2, 3));
    TestSurface parent(size.cx, size.cy, RGB(1, 2, 3));
    EXPECT_EQ(look->DrawRibbonCategoryTab(&drawn.Dc(), &tab, FALSE),
              look->CLxVisualManager2003::DrawRibbonCategoryTab(&parent.Dc(), &tab, FALSE));
    EXPECT_EQ(drawn.CountDifferences(parent), 0);
    TestSurface tip(44, 30, RGB(1, 2, 3));
    TestSurface baseTip(44, 30, RGB(1, 2, 3));
    look->DrawRibbonKeyTip(&tip.Dc(), &tab, CRect(4, 4, 40, 26), L"h");
    look->CLxVisualManager::DrawRibbonKeyTip(&baseTip.Dc(), &tab, CRect(4, 4, 40, 26), L"h");
    EXPECT_EQ(tip.CountDifferences(baseTip), 0);
    tab.highlighted = FALSE;
}

// ---- Pictures ----

TEST_F(RibbonOfficeLook, PicturesOfTheBarInEachStyle)
{
    for (const OfficeStyle& picture : kOfficeStyles) {
        UseStyle(picture);
        Bar().ShowContextCategories(kPictureContext);
        SetBarWidth(900);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->CanDraw()) << picture.name;
        CRect client;
        Bar().GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        Bar().PaintBar(&surface.Dc());
        EXPECT_TRUE(surface.SavePng(std::string("ribbon_") + picture.name));
        // The active tab shows its style's active image near its top left corner.
        const CRect tab = home->GetTab().rect;
        const int activeState = picture.look2010 ? 1 : 3;
        EXPECT_TRUE(
            RibbonNear(surface.Color(tab.left + 4, tab.top + 5),
                       RibbonDrawnColor(look->ribbonCategoryTabRenderer, activeState, tab, tab.left + 4, tab.top + 5)))
            << picture.name;
        // The first panel's body shows the panel image (2007) or the full panel image (2010).
        const CRect panel = home->GetPanel(0)->rect;
        ASSERT_FALSE(panel.IsRectEmpty());
        CLxControlRenderer& body =
            picture.look2010 ? static_cast<CLxVisualManager2010*>(look)->panelBack : look->ribbonPanelBackTopRenderer;
        EXPECT_TRUE(RibbonNear(surface.Color(panel.left + 3, panel.top + 3), RendererStatePixel(body, 0, 3, 3)))
            << picture.name;
    }
}

// Every label reads on what lies behind it in every style: the tabs (active and not), the context caption, the
// panels' captions, large and small buttons and check boxes.
TEST_F(RibbonOfficeLook, LabelsContrastWithWhatLiesBehindThemInEveryStyle)
{
    auto* statusBarBox = new CLxRibbonCheckBox(kGridCmd + 100, L"Status Bar");
    view->GetPanel(0)->Add(statusBarBox);
    struct Style {
        bool look2010;
        int style;
        const char* name;
    } styles[] = {{false, CLxVisualManager2007::StyleBlue, "2007 blue"},
                  {false, CLxVisualManager2007::StyleBlack, "2007 black"},
                  {false, CLxVisualManager2007::StyleAqua, "2007 aqua"},
                  {false, CLxVisualManager2007::StyleSilver, "2007 silver"},
                  {true, CLxVisualManager2010::Style2010Blue, "2010 blue"},
                  {true, CLxVisualManager2010::Style2010Silver, "2010 silver"},
                  {true, CLxVisualManager2010::Style2010Black, "2010 black"}};
    const double kReadable = 3.0;
    for (const Style& style : styles) {
        if (style.look2010)
            Use2010(style.style);
        else
            Use2007(style.style);
        Bar().ShowContextCategories(kPictureContext);
        for (CLxRibbonCategory* category : {home, view}) {
            Bar().SetActiveCategory(category);
            SetBarWidth(900);
            CRect client;
            Bar().GetClientRect(client);
            TestSurface surface(client.Width(), client.Height());
            Bar().PaintBar(&surface.Dc());
            const int textHeight = g_globalUiData.textHeight;
            std::vector<std::pair<std::string, CRect>> labels;
            // The tabs' labels lie in their middle.
            for (CLxRibbonCategory* tab : {home, view}) {
                CRect area = tab->GetTab().rect;
                area.DeflateRect(5, 5);
                labels.emplace_back(tab == category ? "active tab" : "inactive tab", area);
            }
            if (CLxRibbonContextCaption* caption = Bar().FindContextCaption(kPictureContext)) {
                CRect area = caption->rect;
                area.DeflateRect(3, 3);
                labels.emplace_back("context caption", area);
            }
            CRect panelCaption = category->GetPanel(0)->captionRect;
            panelCaption.DeflateRect(3, 2);
            labels.emplace_back("panel caption", panelCaption);
            if (category == home) {
                const CRect paste = Button(home, 0, 0)->rect;
                // Under the 32-pixel image.
                labels.emplace_back("large button",
                                    CRect(paste.left + 2, paste.top + 36, paste.right - 2,
                                          std::min<int>(paste.bottom - 1, paste.top + 40 + textHeight)));
                const CRect cut = Button(home, 0, 1)->rect;
                labels.emplace_back("small button", CRect(cut.left + 20, cut.top + 2, cut.right - 1, cut.bottom - 2));
                // A column of three small buttons on the panel's shaded body: each label reads, and all three
                // take one colour, the lowest as well as the top one.
                COLORREF columnInk = CLR_INVALID;
                for (int row = 0; row < 3; ++row) {
                    const CRect small = Button(home, 1, row)->rect;
                    const CRect area(small.left + 20, small.top + 2, small.right - 1, small.bottom - 2);
                    labels.emplace_back("small button " + std::to_string(row + 1) + " of a column", area);
                    const COLORREF ink = LabelInk(surface, area);
                    if (row == 0)
                        columnInk = ink;
                    else
                        EXPECT_EQ(ink, columnInk) << style.name << ": small button " << row + 1 << " of a column";
                }
            } else {
                const CRect box = statusBarBox->rect;
                const int mark = Look()->GetCheckBoxSize().cx;
                labels.emplace_back("check box",
                                    CRect(box.left + mark + 2, box.top + 2, box.right - 1, box.bottom - 2));
            }
            for (const auto& label : labels) {
                ASSERT_FALSE(label.second.IsRectEmpty()) << style.name << ": " << label.first;
                EXPECT_GE(LabelContrast(surface, label.second), kReadable) << style.name << ": " << label.first;
            }
            surface.SavePng(std::string("labels_") + (style.look2010 ? "2010_" : "2007_") +
                            std::to_string(style.style) + (category == home ? "_home" : "_view"));
        }
    }
}

// ---- The caption with its quick access box, tab separators, progress bars ----

namespace {

// The colour of a one-pixel pen.
COLORREF RibbonPenColor(CPen& pen)
{
    LOGPEN info = {};
    pen.GetLogPen(&info);
    return info.lopnColor;
}

} // namespace

class RibbonOfficeCaption : public RibbonOfficeLook {
protected:
    void SetUp() override
    {
        RibbonOfficeLook::SetUp();
        frame->SetWindowText(L"Inbox - Mailbox Converter");
    }
    void TearDown() override
    {
        Look()->OnFrameNcActivate(frame, TRUE);
        RibbonOfficeLook::TearDown();
    }
    // The toolbar with its customise button alone, above the ribbon.
    void EmptyToolbar()
    {
        CLxRibbonQuickAccessDefaultState defaults;
        defaults.AddCommand(kPasteCmd, FALSE);
        Bar().SetQuickAccessDefaultState(defaults);
        Bar().SetQuickAccessToolbarOnTop(TRUE);
        ASSERT_EQ(Toolbar().GetCount(), 1);
    }
    // Two commands on the toolbar above the ribbon, laid out at the bar's width.
    void TwoCommandsOnTop()
    {
        ASSERT_NO_FATAL_FAILURE(EmptyToolbar());
        ASSERT_TRUE(Bar().AddToQuickAccessToolbar(home->FindByID(kCutCmd)));
        ASSERT_TRUE(Bar().AddToQuickAccessToolbar(home->FindByID(kCopyCmd)));
        SetBarWidth(900);
        ASSERT_FALSE(Toolbar().rect.IsRectEmpty());
    }
    CLxRibbonQuickAccessToolbar& Toolbar() { return Bar().GetQuickAccessToolbar(); }
    int ToolbarRight() { return Toolbar().GetElement(Toolbar().GetCount() - 1)->rect.right; }
    // The caption drawn over the caption row; the title starts right of the toolbar.
    void DrawCaption(TestSurface& surface)
    {
        const CRect row = Bar().GetCaptionRowRect();
        const CRect text(ToolbarRight() + 30, row.top, row.right - 60, row.bottom);
        Look()->DrawRibbonCaption(&surface.Dc(), &Bar(), row, text);
    }
    CSize BarSize()
    {
        CRect client;
        Bar().GetClientRect(client);
        return client.Size();
    }
};

TEST_F(RibbonOfficeCaption, Office2007CaptionDrawsTheQuickAccessBoxInTheFrameState)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->ribbonCaptionQatRenderer.IsValid());
    ASSERT_NO_FATAL_FAILURE(TwoCommandsOnTop());
    const CRect toolbar = Toolbar().rect;
    const CRect row = Bar().GetCaptionRowRect();
    const CPoint inBox((toolbar.left + ToolbarRight()) / 2, toolbar.CenterPoint().y);
    const CPoint pastBox(ToolbarRight() + look->GetRibbonQATExtraWidth() + 4, toolbar.CenterPoint().y);
    const CPoint onCaption(row.right - 30, row.CenterPoint().y);
    for (int index : {0, 1}) {
        ASSERT_NE(RibbonStateCentre(look->ribbonCaptionQatRenderer, index),
                  RibbonStateCentre(look->captionBorderRenderer, index));
        // An active frame keeps the stay-active flag, which the look records as active: clear it.
        frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, 0);
        look->OnFrameNcActivate(frame, index == 0);
        TestSurface surface(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
        DrawCaption(surface);
        EXPECT_EQ(surface.Color(onCaption.x, onCaption.y), RibbonStateCentre(look->captionBorderRenderer, index));
        EXPECT_EQ(surface.Color(inBox.x, inBox.y), RibbonStateCentre(look->ribbonCaptionQatRenderer, index))
            << "state " << index;
        EXPECT_EQ(surface.Color(pastBox.x, pastBox.y), RibbonStateCentre(look->captionBorderRenderer, index));
    }
    look->OnFrameNcActivate(frame, TRUE);
    // On the caption the toolbar's own group box is left out; below the ribbon the group draws it.
    TestSurface group(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    EXPECT_EQ(look->DrawRibbonButtonsGroup(&group.Dc(), &Toolbar(), toolbar, 0, 0, 0), (COLORREF)-1);
    EXPECT_EQ(group.CountOtherThan(toolbar, RGB(1, 2, 3)), 0);
    const CRect text(ToolbarRight() + 30, row.top, row.right - 60, row.bottom);
    Bar().SetQuickAccessToolbarOnTop(FALSE);
    SetBarWidth(900);
    TestSurface below(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    look->DrawRibbonCaption(&below.Dc(), &Bar(), row, text);
    EXPECT_EQ(below.Color(inBox.x, inBox.y), RibbonStateCentre(look->captionBorderRenderer, 0));
    const CRect under = Toolbar().rect;
    ASSERT_FALSE(under.IsRectEmpty());
    TestSurface groupBelow(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    look->DrawRibbonButtonsGroup(&groupBelow.Dc(), &Toolbar(), under, 0, 0, 0);
    EXPECT_EQ(groupBelow.Color(under.CenterPoint().x, under.CenterPoint().y),
              RibbonStateCentre(look->ribbonQatPanelRenderer, 0));
}

// Whether the caption lies on glass is the bar's to say: a glass switch left set by other drawing keeps the
// caption's background.
TEST_F(RibbonOfficeCaption, Office2007CaptionOnGlassOnlyWhenTheBarSaysSo)
{
    CLxVisualManager2007* look = Look();
    ASSERT_NO_FATAL_FAILURE(TwoCommandsOnTop());
    const CRect row = Bar().GetCaptionRowRect();
    const CPoint onCaption(row.right - 30, row.CenterPoint().y);
    for (BOOL barOnGlass : {FALSE, TRUE}) {
        Bar().captionOnGlass = Bar().captionShown = barOnGlass;
        TestSurface surface(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
        {
            CLxDrawOnGlass glass(TRUE);
            DrawCaption(surface);
        }
        Bar().captionOnGlass = Bar().captionShown = FALSE;
        EXPECT_EQ(surface.Color(onCaption.x, onCaption.y),
                  barOnGlass ? RGB(1, 2, 3) : RibbonStateCentre(look->captionBorderRenderer, 0))
            << "bar on glass " << barOnGlass;
    }
}

TEST_F(RibbonOfficeCaption, Office2007CaptionLeavesOutTheBoxOfAToolbarWithOnlyItsCustomiseButton)
{
    CLxVisualManager2007* look = Look();
    ASSERT_NO_FATAL_FAILURE(EmptyToolbar());
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(home->FindByID(kCutCmd)));
    SetBarWidth(900);
    const CRect toolbar = Toolbar().rect;
    const CPoint inBox((toolbar.left + ToolbarRight()) / 2, toolbar.CenterPoint().y);
    ASSERT_TRUE(Bar().RemoveFromQuickAccessToolbar(home->FindByID(kCutCmd)));
    ASSERT_EQ(Toolbar().GetCount(), 1);
    SetBarWidth(900);
    TestSurface surface(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    const CRect row = Bar().GetCaptionRowRect();
    look->DrawRibbonCaption(&surface.Dc(), &Bar(), row, CRect(row.right - 300, row.top, row.right, row.bottom));
    // The caption shows through: the same colour as the caption's own row beside the title.
    EXPECT_EQ(surface.Color(inBox.x, inBox.y), surface.Color(row.right - 30, inBox.y));
    EXPECT_TRUE(RibbonNear(surface.Color(inBox.x, inBox.y), RibbonStateCentre(look->captionBorderRenderer, 0), 40));
}

// With the tab-style button the toolbar gets a line on each side in place of its box; a style without the box's
// image draws neither.
TEST_F(RibbonOfficeCaption, Office2007TabStyleButtonPutsLinesBesideTheToolbarInsteadOfTheBox)
{
    CLxVisualManager2007* look = Look();
    ASSERT_NO_FATAL_FAILURE(TwoCommandsOnTop());
    const CRect toolbar = Toolbar().rect;
    const CRect row = Bar().GetCaptionRowRect();
    const CRect text(ToolbarRight() + 30, row.top, row.right - 60, row.bottom);
    const int y = toolbar.CenterPoint().y;
    const COLORREF caption = RibbonStateCentre(look->captionBorderRenderer, 0);
    const COLORREF line = RibbonPenColor(look->toolbarBottomLineLightPen);
    for (const BOOL boxImage : {TRUE, FALSE}) {
        SCOPED_TRACE(boxImage ? "with the box's image" : "without the box's image");
        if (!boxImage)
            look->ribbonCaptionQatRenderer.CleanUp();
        ASSERT_EQ(boxImage, look->ribbonCaptionQatRenderer.IsValid());
        Bar().tabStyleMainButtonSet = TRUE;
        Bar().tabStyleMainButton = TRUE;
        TestSurface surface(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
        look->DrawRibbonCaption(&surface.Dc(), &Bar(), row, text);
        Bar().tabStyleMainButtonSet = FALSE;
        Bar().tabStyleMainButton = FALSE;
        // The caption as a plain button leaves it where there is no box: what shows where the lines would go.
        TestSurface plain(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
        look->DrawRibbonCaption(&plain.Dc(), &Bar(), row, text);
        EXPECT_EQ(surface.Color((toolbar.left + ToolbarRight()) / 2, y), caption);
        // Each line is the light bottom-line colour with white beside it.
        const struct {
            int x;
            COLORREF drawn;
        } points[] = {{toolbar.left - 2, line},
                      {toolbar.left - 1, RGB(255, 255, 255)},
                      {text.left - 6, line},
                      {text.left - 5, RGB(255, 255, 255)}};
        for (const auto& p : points)
            EXPECT_EQ(surface.Color(p.x, y), boxImage ? p.drawn : plain.Color(p.x, y)) << p.x;
        // The lines stop short of the toolbar's top and bottom.
        EXPECT_EQ(surface.Color(toolbar.left - 2, toolbar.top + 1), surface.Color(row.right - 30, toolbar.top + 1));
    }
}

TEST_F(RibbonOfficeCaption, Office2010CaptionAndQuickAccessBoxWithAPicture)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    auto* look = static_cast<CLxVisualManager2010*>(Look());
    ASSERT_TRUE(look->CanDraw());
    ASSERT_TRUE(look->ribbonCaptionQatRenderer.IsValid());
    ASSERT_NO_FATAL_FAILURE(TwoCommandsOnTop());
    const CRect toolbar = Toolbar().rect;
    const CRect row = Bar().GetCaptionRowRect();
    const CPoint inBox((toolbar.left + toolbar.right) / 2, toolbar.CenterPoint().y);
    for (int index : {0, 1}) {
        frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, 0);
        look->OnFrameNcActivate(frame, index == 0);
        TestSurface surface(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
        TestSurface older(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
        DrawCaption(surface);
        const CRect text(ToolbarRight() + 30, row.top, row.right - 60, row.bottom);
        look->CLxVisualManager2007::DrawRibbonCaption(&older.Dc(), &Bar(), row, text);
        EXPECT_EQ(surface.Color(inBox.x, inBox.y), RibbonStateCentre(look->ribbonCaptionQatRenderer, index));
        EXPECT_EQ(surface.Color(row.right - 30, row.CenterPoint().y),
                  RibbonStateCentre(look->captionBorderRenderer, index));
        // The box ends one pixel past the toolbar; the 2007 look draws no box beside a tab-style button.
        EXPECT_NE(surface.Color(toolbar.right, inBox.y), RibbonStateCentre(look->captionBorderRenderer, index));
        EXPECT_EQ(surface.Color(toolbar.right + 2, inBox.y), RibbonStateCentre(look->captionBorderRenderer, index));
        EXPECT_EQ(older.Color(inBox.x, inBox.y), RibbonStateCentre(look->captionBorderRenderer, index));
        // The title is written right of the box.
        EXPECT_GT(surface.CountOtherThan(text, RibbonStateCentre(look->captionBorderRenderer, index)), 20);
    }
    look->OnFrameNcActivate(frame, TRUE);
    // The picture: the bar with its caption row drawn as the caption, the toolbar over it.
    TestSurface picture(BarSize().cx, BarSize().cy);
    Bar().PaintBar(&picture.Dc());
    TestSurface caption(BarSize().cx, row.Height());
    DrawCaption(caption);
    Toolbar().Draw(&caption.Dc());
    picture.Dc().BitBlt(0, 0, row.Width(), row.Height(), &caption.Dc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(picture.SavePng("ribbon_office2010_caption"));
    for (int i = 0; i + 1 < Toolbar().GetCount(); i++)
        ExpectInside(Toolbar().GetElement(i)->rect, row, "toolbar member");
}

// A bar whose caption lies on glass: the caption row is left to the glass, and the extra element draws the tab
// frame along its bottom instead of the inactive caption's fill.
TEST_F(RibbonOfficeCaption, Office2010CaptionOnGlassLeavesTheGlassAndFramesTheTabs)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    ASSERT_NO_FATAL_FAILURE(TwoCommandsOnTop());
    auto* look = static_cast<CLxVisualManager2010*>(Look());
    ASSERT_TRUE(look->CanDraw());
    ASSERT_TRUE(look->categoryTabFrame.IsValid());
    const CRect row = Bar().GetCaptionRowRect();
    const CRect rect(4, 4, 60, 30);
    const int band = look->categoryTabFrame.GetParams().imageRect.Height();
    ASSERT_LT(band, rect.Height());
    const DWORD stayActive = frame->GetWndFlags() & CWnd::WF_STAYACTIVE;
    frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, 0);
    look->OnFrameNcActivate(frame, FALSE);
    Bar().captionOnGlass = Bar().captionShown = TRUE;
    TestSurface caption(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    DrawCaption(caption);
    TestSurface extra(64, 34, RGB(1, 2, 3));
    look->DrawExtraElement(&extra.Dc(), &home->GetTab(), rect, 0, 0, 0);
    Bar().captionOnGlass = Bar().captionShown = FALSE;
    look->OnFrameNcActivate(frame, TRUE);
    frame->ModifyWndFlags(0, stayActive);
    EXPECT_EQ(caption.Color(row.right - 30, row.CenterPoint().y), RGB(1, 2, 3));
    EXPECT_EQ(extra.Color(rect.CenterPoint().x, rect.top + 1), RGB(1, 2, 3));
    EXPECT_GT(extra.CountOtherThan(CRect(rect.left, rect.bottom - band, rect.right, rect.bottom), RGB(1, 2, 3)), 0);
}

TEST_F(RibbonOfficeCaption, Office2010WithoutAStyleCaptionIsThe2007Fallback)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    ASSERT_NO_FATAL_FAILURE(TwoCommandsOnTop());
    g_globalUiData.bitsPerPixel = 8;
    auto* look = static_cast<CLxVisualManager2010*>(Look());
    look->RefreshColors();
    ASSERT_FALSE(look->CanDraw());
    TestSurface drawn(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    TestSurface parent(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    TestSurface base(BarSize().cx, BarSize().cy, RGB(1, 2, 3));
    const CRect row = Bar().GetCaptionRowRect();
    const CRect text(row.left + 200, row.top, row.right, row.bottom);
    look->DrawRibbonCaption(&drawn.Dc(), &Bar(), row, text);
    look->CLxVisualManager2007::DrawRibbonCaption(&parent.Dc(), &Bar(), row, text);
    look->CLxVisualManager::DrawRibbonCaption(&base.Dc(), &Bar(), row, text);
    EXPECT_EQ(drawn.CountDifferences(parent), 0);
    EXPECT_EQ(drawn.CountDifferences(base), 0);
    EXPECT_GT(drawn.CountOtherThan(CRect(0, 0, BarSize().cx, BarSize().cy), RGB(1, 2, 3)), 0);
}

TEST_F(RibbonOfficeLook, SqueezedTabsShowSeparatorsOfTheBarsStrength)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->ribbonCategoryTabSeparatorRenderer.IsValid());
    EXPECT_EQ(Bar().tabSeparatorPercent, 0);
    CLxRibbonTab& tab = home->GetTab();
    // Room for the tabs: no line right of a tab.
    {
        TestSurface surface(tab.rect.right + 8, tab.rect.bottom + 4, RGB(1, 2, 3));
        look->DrawRibbonCategoryTab(&surface.Dc(), &tab, FALSE);
        EXPECT_EQ(surface.Color(tab.rect.right, tab.rect.CenterPoint().y), RGB(1, 2, 3));
    }
    // Narrower, the tabs lose their padding and the lines grow stronger.
    int width = 600;
    while (width > 40 && !tab.showsNameTip && Bar().tabSeparatorPercent == 0) {
        width -= 10;
        SetBarWidth(width);
    }
    ASSERT_GT(Bar().tabSeparatorPercent, 0) << width;
    EXPECT_LT(Bar().tabSeparatorPercent, 100) << width;
    struct Case {
        bool look2010;
        int style;
        int lineWidth; // 0: no line
    } cases[] = {{false, CLxVisualManager2007::StyleBlue, 1},
                 {false, CLxVisualManager2007::StyleAqua, 0},
                 {true, CLxVisualManager2010::Style2010Blue, -1}};
    for (const Case& c : cases) {
        if (c.look2010)
            Use2010(c.style);
        else
            Use2007(c.style);
        SetBarWidth(width);
        // At full strength the line is the separator image itself.
        Bar().tabSeparatorPercent = 100;
        const CRect rect = tab.rect;
        const CRect line(rect.right, rect.top, rect.right + 1, rect.bottom);
        CLxVisualManager2007* current = Look();
        CLxControlRenderer& separator = current->ribbonCategoryTabSeparatorRenderer;
        const int width = c.lineWidth < 0 ? separator.GetParams().imageRect.Width() : c.lineWidth;
        TestSurface surface(rect.right + 8, rect.bottom + 4, RGB(1, 2, 3));
        TestSurface expected(rect.right + 8, rect.bottom + 4, RGB(1, 2, 3));
        current->DrawRibbonCategoryTab(&surface.Dc(), &tab, FALSE);
        // The 2007 look draws the tab, and so the line beside it, one pixel taller than the tab's rectangle; the
        // 2010 look's line runs from the tab's top to its bottom edge.
        const int lineBottom = c.look2010 ? rect.bottom : rect.bottom + 1;
        if (width > 0)
            separator.Draw(&expected.Dc(), CRect(rect.right, rect.top, rect.right + width, lineBottom), 0);
        const CRect column(line.left, line.top, line.left + std::max(width, 1), line.bottom);
        int differences = 0;
        for (int y = column.top; y < column.bottom; y++) {
            for (int x = column.left; x < column.right; x++)
                differences += surface.Color(x, y) != expected.Color(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differences, 0) << c.style;
        if (width > 0) {
            EXPECT_GT(surface.CountOtherThan(column, RGB(1, 2, 3)), 0) << c.style;
        }
    }
}

TEST_F(RibbonOfficeLook, ProgressBarFillsItsTrackFromTheStyle)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->ribbonProgressBackRenderer.IsValid());
    ASSERT_EQ(look->ribbonProgressInfinityRenderer.GetStateCount(), 4);
    CLxRibbonProgressBar progress(0x9400, 100);
    progress.SetRange(0, 100);
    progress.SetPos(50, FALSE);
    const CRect bar(10, 10, 110, 24);
    const CRect corners = look->ribbonProgressBackRenderer.GetParams().cornerSizes;
    CRect inner = bar;
    inner.DeflateRect(corners.left, corners.top, corners.right, corners.bottom);
    CRect filled;
    progress.CalcChunkRect(bar, filled);
    const int y = inner.CenterPoint().y;
    {
        TestSurface surface(120, 34, RGB(1, 2, 3));
        look->DrawRibbonProgressBar(&surface.Dc(), &progress, bar, filled, FALSE);
        // Within the rounding of a shading stretched to the track's height.
        EXPECT_TRUE(
            RibbonNear(surface.Color(inner.left + 5, y), RibbonStateCentre(look->ribbonProgressNormalRenderer, 0), 16));
        EXPECT_TRUE(RibbonNear(surface.Color(filled.right - 1, y),
                               RibbonStateCentre(look->ribbonProgressNormalRenderer, 0), 16));
        EXPECT_TRUE(RibbonNear(surface.Color(filled.right + 1, y),
                               RibbonStateCentre(look->ribbonProgressNormalExtRenderer, 0), 16));
        EXPECT_TRUE(
            RibbonNear(surface.Color(inner.right - 3, y), RibbonStateCentre(look->ribbonProgressBackRenderer, 0), 16));
        // Nothing leaves the track.
        EXPECT_EQ(surface.Color(bar.left - 1, y), RGB(1, 2, 3));
    }
    // Marquee frames by position: four frames over 0 to 100; an empty range shows the track alone.
    struct Case {
        int minimum;
        int maximum;
        int position;
        int frame; // -1: the track
    } cases[] = {{0, 100, 0, 0}, {0, 100, 50, 1}, {0, 100, 99, 3}, {0, 100, 100, 3}, {20, 20, 20, -1}};
    for (const Case& c : cases) {
        progress.SetRange(c.minimum, c.maximum);
        progress.position = c.position;
        TestSurface surface(120, 34, RGB(1, 2, 3));
        look->DrawRibbonProgressBar(&surface.Dc(), &progress, bar, CRect(), TRUE);
        const COLORREF expected = c.frame < 0 ? RibbonStateCentre(look->ribbonProgressBackRenderer, 0)
                                              : RibbonStateCentre(look->ribbonProgressInfinityRenderer, c.frame);
        EXPECT_EQ(surface.Color(inner.CenterPoint().x, y), expected) << c.position;
    }
    // Vertical: the parts are the horizontal ones turned; the fill rises from the bottom with its end on top.
    ASSERT_TRUE(look->ribbonProgressBackVertRenderer.IsValid());
    EXPECT_EQ(look->ribbonProgressNormalExtVertRenderer.GetParams().imageRect.Size(),
              CSize(look->ribbonProgressNormalExtRenderer.GetParams().imageRect.Height(),
                    look->ribbonProgressNormalExtRenderer.GetParams().imageRect.Width()));
    CLxRibbonProgressBar upright(0x9401, 14, 100, TRUE);
    upright.SetRange(0, 100);
    upright.SetPos(50, FALSE);
    const CRect column(10, 10, 24, 110);
    CRect rising;
    upright.CalcChunkRect(column, rising);
    TestSurface surface(34, 120, RGB(1, 2, 3));
    look->DrawRibbonProgressBar(&surface.Dc(), &upright, column, rising, FALSE);
    const int x = column.CenterPoint().x;
    EXPECT_EQ(surface.Color(x, rising.bottom - 5), RibbonStateCentre(look->ribbonProgressNormalRenderer, 0));
    EXPECT_EQ(surface.Color(x, rising.top - 2), RibbonStateCentre(look->ribbonProgressNormalExtRenderer, 0));
    EXPECT_EQ(surface.Color(x, column.top + 5), RibbonStateCentre(look->ribbonProgressBackRenderer, 0));
    // The element draws itself through the look.
    progress.SetRange(0, 100);
    progress.SetPos(50, FALSE);
    progress.rect = CRect(0, 0, 120, 34);
    TestSurface own(120, 34, RGB(1, 2, 3));
    progress.Draw(&own.Dc());
    EXPECT_GT(own.CountColor(CRect(0, 0, 120, 34), RibbonStateCentre(look->ribbonProgressNormalRenderer, 0)), 50);
    // At 8 bits the 2003 look draws it.
    g_globalUiData.bitsPerPixel = 8;
    look->RefreshColors();
    TestSurface fallback(120, 34, RGB(1, 2, 3));
    TestSurface parent(120, 34, RGB(1, 2, 3));
    look->DrawRibbonProgressBar(&fallback.Dc(), &progress, bar, filled, FALSE);
    look->CLxVisualManager2003::DrawRibbonProgressBar(&parent.Dc(), &progress, bar, filled, FALSE);
    EXPECT_EQ(fallback.CountDifferences(parent), 0);
    EXPECT_GT(fallback.CountOtherThan(CRect(0, 0, 120, 34), RGB(1, 2, 3)), 0);
}

TEST_F(RibbonOfficeLook, Office2010ExtraElementListEditAndBackstageCategory)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    auto* look = static_cast<CLxVisualManager2010*>(Look());
    ASSERT_TRUE(look->CanDraw());
    // The extra element: the inactive caption's fill stretched over the rectangle; nothing while active.
    CLxRibbonTab& tab = home->GetTab();
    const CRect rect(4, 4, 60, 30);
    // The active frame keeps the stay-active flag, which the look would record as active: the activation has
    // gone elsewhere.
    const DWORD stayActive = frame->GetWndFlags() & CWnd::WF_STAYACTIVE;
    frame->ModifyWndFlags(CWnd::WF_STAYACTIVE, 0);
    look->OnFrameNcActivate(frame, FALSE);
    frame->ModifyWndFlags(0, stayActive);
    TestSurface inactive(64, 34, RGB(1, 2, 3));
    look->DrawExtraElement(&inactive.Dc(), &tab, rect, 0, 0, 0);
    look->OnFrameNcActivate(frame, TRUE);
    EXPECT_EQ(inactive.Color(rect.CenterPoint().x, rect.CenterPoint().y),
              RibbonStateCentre(look->captionBorderRenderer, 1));
    TestSurface active(64, 34, RGB(1, 2, 3));
    look->DrawExtraElement(&active.Dc(), &tab, rect, 0, 0, 0);
    EXPECT_EQ(active.CountOtherThan(CRect(0, 0, 64, 34), RGB(1, 2, 3)), 0);
    // A list-mode edit takes the window colours; any other edit the style's edit colours.
    CLxRibbonEdit edit(0x9399, 60);
    struct Case {
        BOOL listMode;
        BOOL disabled;
        COLORREF expected;
    } cases[] = {{TRUE, FALSE, g_globalUiData.windowColor},
                 {TRUE, TRUE, g_globalUiData.btnFaceColor},
                 {FALSE, FALSE, look->ribbonEditNormalColor},
                 {FALSE, TRUE, look->ribbonEditDisabledColor}};
    for (const Case& c : cases) {
        edit.listModeLayout = c.listMode;
        EXPECT_EQ(look->GetRibbonEditBackgroundColor(&edit, FALSE, FALSE, c.disabled), c.expected)
            << c.listMode << c.disabled;
    }
    ASSERT_NE(look->ribbonEditDisabledColor, g_globalUiData.btnFaceColor);
    // Drawn: the disabled list-mode edit box in the button face colour.
    edit.listModeLayout = TRUE;
    edit.disabled = TRUE;
    edit.rect = CRect(10, 10, 70, 32);
    edit.commandRect = CRect(30, 10, 70, 32);
    TestSurface editSurface(80, 50, RGB(1, 2, 3));
    look->FillRibbonButton(&editSurface.Dc(), &edit);
    EXPECT_EQ(editSurface.Color(50, 21), g_globalUiData.btnFaceColor);
    // A category shown in the backstage view is not filled; elsewhere it is.
    CLxRibbonBackstageView backstage(&Bar(), nullptr);
    CLxRibbonPanelMenuBar* savedBar = view->popupMenuBar;
    TestSurface plain(200, 90, RGB(1, 2, 3));
    look->FillRibbonCategory(&plain.Dc(), view, CRect(0, 0, 200, 90));
    view->popupMenuBar = &backstage;
    TestSurface inBackstage(200, 90, RGB(1, 2, 3));
    look->FillRibbonCategory(&inBackstage.Dc(), view, CRect(0, 0, 200, 90));
    view->popupMenuBar = savedBar;
    EXPECT_GT(plain.CountOtherThan(CRect(0, 0, 200, 90), RGB(1, 2, 3)), 1000);
    EXPECT_EQ(inBackstage.CountOtherThan(CRect(0, 0, 200, 90), RGB(1, 2, 3)), 0);
}

TEST_F(RibbonOfficeLook, Office2010PanelInACategoryPopupHasItsBodyButAPanelPopupHasNone)
{
    Use2010(CLxVisualManager2010::Style2010Blue);
    auto* look = static_cast<CLxVisualManager2010*>(Look());
    ASSERT_TRUE(look->panelBack.IsValid());
    const CRect rect(2, 2, 120, 92);
    const CRect caption(2, 75, 120, 92);
    CLxRibbonPanelMenuBar panelPopup(home->GetPanel(1));
    CLxRibbonPanelMenuBar categoryPopup(home, 600);
    ASSERT_NE(panelPopup.GetPanel(), nullptr);
    ASSERT_NE(categoryPopup.GetCategory(), nullptr);
    struct Case {
        CLxRibbonPanel* panel;
        bool drawn;
    } cases[] = {
        {home->GetPanel(1), true}, {categoryPopup.GetCategory()->GetPanel(1), true}, {panelPopup.GetPanel(), false}};
    for (const Case& c : cases) {
        c.panel->isHighlighted = FALSE;
        TestSurface surface(124, 96, RGB(1, 2, 3));
        look->DrawRibbonPanel(&surface.Dc(), c.panel, rect, caption);
        EXPECT_TRUE(RibbonNear(surface.Color(rect.left + 3, rect.top + 3),
                               c.drawn ? RendererStatePixel(look->panelBack, 0, 3, 3) : RGB(1, 2, 3), c.drawn ? 10 : 0))
            << c.drawn;
    }
}

// A minimised ribbon's category popup: a page fill that reaches past the popup's top or left edge is the bars'
// gradient alone; inside the popup the page is drawn as on the bar. The popup has no border to reach under.
TEST_F(RibbonOfficeLook, CategoryInAPopupFillsPastItsEdgesWithTheBarsGradient)
{
    CLxRibbonPanelMenuBar categoryPopup(home, 600);
    CLxRibbonCategory* shown = categoryPopup.GetCategory();
    ASSERT_NE(shown, nullptr);
    const struct {
        CRect rect;
        bool gradient;
    } cases[] = {{CRect(20, 20, 220, 120), false}, {CRect(-3, 20, 220, 120), true}, {CRect(20, -3, 220, 120), true}};
    for (int style : {CLxVisualManager2007::StyleAqua, CLxVisualManager2007::StyleBlue}) {
        Use2007(style);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->ribbonCategoryBackRenderer.IsValid());
        for (const auto& c : cases) {
            TestSurface surface(240, 140, RGB(1, 2, 3));
            TestSurface expected(240, 140, RGB(1, 2, 3));
            look->FillRibbonCategory(&surface.Dc(), shown, c.rect);
            if (c.gradient)
                CLxDrawManager(expected.Dc())
                    .FillGradient(c.rect, look->barGradientStartColor, look->barGradientEndColor, TRUE);
            else
                look->FillRibbonCategory(&expected.Dc(), home, c.rect);
            EXPECT_EQ(surface.CountDifferences(expected), 0) << "style " << style << " left " << c.rect.left;
            EXPECT_GT(surface.CountOtherThan(CRect(20, 20, 220, 120), RGB(1, 2, 3)), 0) << "style " << style;
        }
    }
}

// In the Office 2010 look two buttons groups side by side in a panel are parted by the style's group separator,
// drawn in the margin right of the first; the Office 2007 look draws none there.
TEST_F(RibbonOfficeLook, Office2010PartsButtonsGroupsInARowWithTheGroupSeparator)
{
    // Four groups of two buttons: the panel lays them out two to a row.
    CLxRibbonPanel* panel = view->AddPanel(L"Groups");
    std::vector<CLxRibbonButtonsGroup*> groups;
    UINT id = 0x9500;
    for (int g = 0; g < 4; g++) {
        auto* group = new CLxRibbonButtonsGroup;
        for (LPCWSTR text : {L"A", L"B"}) {
            group->AddElement(new CLxRibbonButton(id, text, static_cast<int>(id % 4)));
            id++;
        }
        panel->Add(group);
        groups.push_back(group);
    }
    Bar().SetActiveCategory(view);
    for (BOOL look2010 : {TRUE, FALSE}) {
        if (look2010)
            Use2010(CLxVisualManager2010::Style2010Blue);
        else
            Use2007(CLxVisualManager2007::StyleBlue);
        Bar().ForceRecalcLayout();
        PumpRibbon(20);
        const char* what = look2010 ? "2010" : "2007";
        // The first group followed by another in its row.
        CLxRibbonButtonsGroup* first = nullptr;
        CLxRibbonButtonsGroup* next = nullptr;
        for (size_t g = 0; g + 1 < groups.size() && first == nullptr; g++) {
            if (!groups[g]->rect.IsRectEmpty() && groups[g]->panelColumn == groups[g + 1]->panelColumn) {
                first = groups[g];
                next = groups[g + 1];
            }
        }
        ASSERT_NE(nullptr, first) << what << ": no two groups share a row";
        CRect client;
        Bar().GetClientRect(client);
        TestSurface drawn(client.Width(), client.Height(), RGB(1, 2, 3));
        Bar().PaintBar(&drawn.Dc());
        // The same bar without the separator: the next group counted in another row while painting.
        const int column = next->panelColumn;
        next->panelColumn = column + 100;
        TestSurface without(client.Width(), client.Height(), RGB(1, 2, 3));
        Bar().PaintBar(&without.Dc());
        TestSurface expected(client.Width(), client.Height(), RGB(1, 2, 3));
        Bar().PaintBar(&expected.Dc());
        next->panelColumn = column;
        const CRect strip(first->rect.right, first->rect.top, first->rect.right + Look()->GetRibbonPanelExtraMargin(),
                          first->rect.bottom);
        if (look2010) {
            auto* look = static_cast<CLxVisualManager2010*>(Look());
            ASSERT_TRUE(look->buttonsGroupSeparator.IsValid());
            ASSERT_GT(strip.Width(), 0);
            look->buttonsGroupSeparator.Draw(&expected.Dc(), strip, 0);
            EXPECT_GT(drawn.CountDifferences(without), strip.Height() / 2) << what << ": no separator seen";
        } else {
            EXPECT_EQ(0, drawn.CountDifferences(without)) << what;
        }
        int differing = 0;
        for (int y = strip.top; y < strip.bottom; y++)
            for (int x = first->rect.right - 2; x < first->rect.right + 6; x++)
                differing += drawn.Color(x, y) != expected.Color(x, y) ? 1 : 0;
        EXPECT_EQ(0, differing) << what;
    }
    Bar().SetActiveCategory(home);
}

// The menu arrow slot (the mark of an auto-hide button without an icon) is the style's default button image of the
// state; the default image of a ribbon element without one stays the base look's mark.
TEST_F(RibbonOfficeLook, MenuArrowIsTheStylesImageOfTheStateAndTheDefaultImageTheBaseMark)
{
    CLxVisualManager2007* look = Look();
    ASSERT_EQ(look->ribbonDefaultButtonImages.GetCount(), 2);
    const CSize image = look->ribbonDefaultButtonImages.GetImageSize();
    const CRect rect(10, 10, 31, 24);
    // The image's top middle pixel lands at the centred image's top middle.
    const CPoint at(rect.left + (rect.Width() - image.cx) / 2 + image.cx / 2,
                    rect.top + (rect.Height() - image.cy) / 2);
    for (BOOL disabled : {FALSE, TRUE}) {
        TestSurface surface(40, 34, RGB(1, 2, 3));
        look->DrawRibbonMenuArrow(&surface.Dc(), rect, disabled, FALSE, FALSE);
        EXPECT_EQ(surface.Color(at.x, at.y),
                  RibbonStripPixel(look->ribbonDefaultButtonImages, (disabled ? image.cx : 0) + image.cx / 2, 0))
            << disabled;
        EXPECT_EQ(surface.Color(rect.left + 1, rect.top + 1), RGB(1, 2, 3));
        TestSurface mark(40, 34, RGB(1, 2, 3));
        TestSurface baseMark(40, 34, RGB(1, 2, 3));
        look->DrawDefaultRibbonImage(&mark.Dc(), rect, disabled, FALSE, FALSE);
        look->CLxVisualManager::DrawDefaultRibbonImage(&baseMark.Dc(), rect, disabled, FALSE, FALSE);
        EXPECT_EQ(mark.CountDifferences(baseMark), 0) << disabled;
        EXPECT_GT(mark.CountDifferences(surface), 0) << disabled;
    }
    // Without a style the arrow is the base look's mark too.
    g_globalUiData.bitsPerPixel = 8;
    look->RefreshColors();
    TestSurface base(40, 34, RGB(1, 2, 3));
    look->CLxVisualManager::DrawDefaultRibbonImage(&base.Dc(), rect, FALSE, FALSE, FALSE);
    EXPECT_GT(base.CountOtherThan(CRect(0, 0, 40, 34), RGB(1, 2, 3)), 10);
    TestSurface drawn(40, 34, RGB(1, 2, 3));
    look->DrawRibbonMenuArrow(&drawn.Dc(), rect, FALSE, FALSE, FALSE);
    EXPECT_EQ(drawn.CountDifferences(base), 0);
}

// A collapsed panel's button in its push form (keeping its ribbon look in a menu, as a search result does) is the
// push button's face in its state, with neither the collapsed-button face nor the icon frame; the button fill
// leaves such a button to the ordinary button faces.
TEST_F(RibbonOfficeLook, CollapsedPanelButtonInItsPushFormIsThePushButtonFace)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->ribbonPushButtonRenderer.IsValid());
    CLxRibbonDefaultPanelButton& button = home->GetPanel(0)->GetDefaultButton();
    const CRect rect(10, 10, 110, 90);
    const CPoint probe(rect.right - 6, rect.top + 30); // clear of the image and the name
    button.rect = rect;
    button.ribbonLookInMenu = TRUE;
    struct Case {
        BOOL highlighted;
        BOOL focused;
        int state;
    } cases[] = {{FALSE, FALSE, 0}, {TRUE, FALSE, 1}, {FALSE, TRUE, 2}, {TRUE, TRUE, 1}};
    for (const Case& c : cases) {
        Idle(button);
        button.highlighted = c.highlighted;
        button.focused = c.focused;
        TestSurface surface(130, 110, RGB(1, 2, 3));
        look->DrawRibbonDefaultPanelButton(&surface.Dc(), &button);
        EXPECT_EQ(surface.Color(probe.x, probe.y),
                  RibbonDrawnColor(look->ribbonPushButtonRenderer, c.state, rect, probe.x, probe.y))
            << "highlighted " << c.highlighted << " focused " << c.focused;
    }
    Idle(button);
    button.highlighted = TRUE;
    TestSurface fill(130, 110, RGB(1, 2, 3));
    look->FillRibbonButton(&fill.Dc(), &button);
    const CPoint centre = Centre(rect);
    for (const CPoint p : {centre, CPoint(centre.x, rect.top + 1), CPoint(rect.left + 1, centre.y),
                           CPoint(centre.x, rect.bottom - 2), CPoint(rect.left + 2, rect.top + 2)}) {
        EXPECT_EQ(fill.Color(p.x, p.y), RibbonDrawnColor(look->ribbonButtonNormalBigRenderer, 0, rect, p.x, p.y))
            << p.x << "," << p.y;
    }
    Idle(button);
    button.ribbonLookInMenu = FALSE;
    button.rect.SetRectEmpty();
}

// A collapsed panel's button on the quick access toolbar, in a style without BUTTON_DEFAULT_QAT (aqua), has the icon
// frame at the bottom at the image's height, or at half its own height when it is lower than the image.
TEST_F(RibbonOfficeLook, QuickAccessCollapsedPanelButtonHasTheIconFrameOfTheImagesHeight)
{
    Use2007(CLxVisualManager2007::StyleAqua);
    CLxVisualManager2007* look = Look();
    ASSERT_FALSE(look->ribbonDefaultQatButtonRenderer.IsValid());
    ASSERT_TRUE(look->ribbonDefaultQatButtonIconRenderer.IsValid());
    const int image = look->ribbonDefaultQatButtonIconRenderer.GetParams().imageRect.Height();
    ASSERT_EQ(image, 11);
    CLxRibbonDefaultPanelButton& button = home->GetPanel(0)->GetDefaultButton();
    button.isQuickAccessCopy = TRUE;
    Idle(button);
    const COLORREF back = RGB(1, 2, 3);
    struct Case {
        int height;
        int frame;
    } cases[] = {{16, 11}, {12, 11}, {11, 11}, {10, 5}, {8, 4}};
    for (const Case& c : cases) {
        const CRect rect(10, 10, 50, 10 + c.height);
        button.rect = rect;
        TestSurface surface(60, rect.bottom, back);
        look->DrawRibbonDefaultPanelButton(&surface.Dc(), &button);
        const int x = rect.left + 5; // left of the image, inside the frame
        int top = rect.bottom;
        for (int y = rect.top; y < rect.bottom && top == rect.bottom; y++)
            if (surface.Color(x, y) != back)
                top = y;
        EXPECT_EQ(rect.bottom - top, c.frame) << "button height " << c.height;
    }
    button.isQuickAccessCopy = FALSE;
    button.rect.SetRectEmpty();
}

// A context category's page and tab take its context set's images alone: without them nothing is drawn, not the
// ordinary page and tab.
TEST_F(RibbonOfficeLook, ContextCategoryWithoutItsContextImagesDrawsNoPageOrTab)
{
    CLxVisualManager2007* look = Look();
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(900);
    CLxRibbonTab& contextTab = picture->GetTab();
    const CRect tabRect = contextTab.rect;
    ASSERT_FALSE(tabRect.IsRectEmpty());
    ASSERT_GE(contextTab.tabColor, 1);
    ASSERT_TRUE(look->ribbonCategoryTabRenderer.IsValid());
    ASSERT_TRUE(look->ribbonCategoryBackRenderer.IsValid());
    look->ribbonContextCategories[contextTab.tabColor - 1].tabRenderer.CleanUp();
    look->ribbonContextCategories[contextTab.tabColor - 1].backRenderer.CleanUp();
    Idle(contextTab);
    const COLORREF back = RGB(1, 2, 3);
    TestSurface tab(tabRect.right + 4, tabRect.bottom + 4, back);
    look->DrawRibbonCategoryTab(&tab.Dc(), &contextTab, TRUE);
    EXPECT_EQ(tab.Color(Centre(tabRect).x, Centre(tabRect).y), back);
    const CRect page(0, 0, 200, 90);
    TestSurface pageSurface(200, 90, back);
    look->FillRibbonCategory(&pageSurface.Dc(), picture, page);
    EXPECT_EQ(pageSurface.Color(100, 45), back);
}
