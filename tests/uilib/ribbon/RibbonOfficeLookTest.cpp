// The ribbon in the Office 2007 and 2010 looks: tabs, panels, buttons, key tips and the smaller parts drawn from
// the style's images and colours, the fallback from 2010 to 2007 to 2003, and pictures of the bar in each style.
#include "RibbonBarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/visual/VisualManager2010.h"

#include <string>
#include <vector>

namespace {

// The colour of a pixel of an image strip's bitmap.
COLORREF RibbonStripPixel(CLxToolBarImages& strip, int x, int y)
{
    HBITMAP well = strip.GetImageWell();
    BITMAP info = {};
    if (well == nullptr || ::GetObject(well, sizeof(info), &info) == 0 || x >= info.bmWidth || y >= info.bmHeight)
        return (COLORREF)-2;
    BITMAPINFO header = TopDown32BitInfo(info.bmWidth, info.bmHeight);
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, well, 0, info.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    const DWORD p = pixels[static_cast<size_t>(y) * info.bmWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The colour of a pixel of a state of a renderer's stacked image.
COLORREF RibbonStatePixel(CLxControlRenderer& renderer, int state, int x, int y)
{
    return RibbonStripPixel(renderer.GetImages(), x, state * renderer.GetParams().imageRect.Height() + y);
}

// The colour in the middle of a state of a renderer's image.
COLORREF RibbonStateCentre(CLxControlRenderer& renderer, int state)
{
    const CRect image = renderer.GetParams().imageRect;
    return RibbonStatePixel(renderer, state, image.Width() / 2, image.Height() / 2);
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

} // namespace

// The bar of the ribbon tests in an Office look; the base look again afterwards.
class RibbonOfficeLook : public RibbonBarTest {
protected:
    void SetUp() override
    {
        savedBits = g_globalUiData.bitsPerPixel;
        saved2007 = CLxVisualManager2007::GetStyle();
        saved2010 = CLxVisualManager2010::GetStyle();
        RibbonBarTest::SetUp();
        Use2007(CLxVisualManager2007::StyleBlue);
    }
    void TearDown() override
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        g_globalUiData.bitsPerPixel = savedBits;
        CLxVisualManager2007::SetStyle(saved2007);
        CLxVisualManager2010::SetStyle(saved2010);
        CLxVisualManager::GetInstance()->RefreshColors();
        RibbonBarTest::TearDown();
    }
    void Use(CRuntimeClass* look)
    {
        CLxVisualManager::SetDefaultManager(look);
        g_globalUiData.bitsPerPixel = 32;
        CLxVisualManager::GetInstance()->RefreshColors();
        SetBarWidth(900);
    }
    void Use2007(int style)
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxVisualManager2007::SetStyle(style);
        Use(RUNTIME_CLASS(CLxVisualManager2007));
    }
    void Use2010(int style)
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxVisualManager2010::SetStyle(style);
        Use(RUNTIME_CLASS(CLxVisualManager2010));
    }
    CLxVisualManager2007* Look() { return static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance()); }
    CLxRibbonButton* Button(CLxRibbonCategory* category, int panel, int index)
    {
        return DYNAMIC_DOWNCAST(CLxRibbonButton, category->GetPanel(panel)->GetElement(index));
    }

    int savedBits = 32;
    int saved2007 = 0;
    int saved2010 = 0;
};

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
        EXPECT_EQ(surface.Color(Centre(rect).x, rect.top + 20),
                  RibbonStateCentre(look->ribbonPanelBackTopRenderer, state));
        EXPECT_EQ(surface.Color(Centre(rect).x, caption.top + 8),
                  RibbonStateCentre(look->ribbonPanelBackBottomRenderer, state));
        EXPECT_EQ(text, state == 1 ? look->ribbonPanelTextHighlightedColor : look->ribbonPanelTextNormalColor);
    }
    panel->isHighlighted = FALSE;
    // A panel of the context category takes the context panel images and text colours.
    CLxRibbonPanel* contextPanel = picture->GetPanel(0);
    contextPanel->rect = rect;
    TestSurface surface(rect.right + 2, rect.bottom + 2, RGB(1, 2, 3));
    const COLORREF text = look->DrawRibbonPanel(&surface.Dc(), contextPanel, rect, caption);
    EXPECT_EQ(surface.Color(Centre(rect).x, rect.top + 20),
              RibbonStateCentre(look->ribbonContextPanelBackTopRenderer, 0));
    EXPECT_EQ(text, look->ribbonContextPanelTextNormalColor);
    // The category behind the panels is the style's background.
    CRect back(0, 0, 200, 90);
    TestSurface category(200, 90, RGB(1, 2, 3));
    look->FillRibbonCategory(&category.Dc(), home, back);
    EXPECT_EQ(category.Color(100, 45), RibbonStateCentre(look->ribbonCategoryBackRenderer, 0));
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
        TestSurface surface(80, 50, RGB(1, 2, 3));
        const COLORREF text = look->FillRibbonButton(&surface.Dc(), small);
        const COLORREF expected =
            c.state < 0 ? RGB(1, 2, 3) : RibbonStateCentre(look->ribbonButtonNormalSmallRenderer, c.state);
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
    EXPECT_EQ(launchSurface.Color(11, 11), RibbonStatePixel(look->ribbonLaunchButtonRenderer, 1, 1, 1));
    launch.highlighted = FALSE;
    // The check mark is the menu's check image; the radio mark the menu's radio image.
    TestSurface check(40, 40, RGB(1, 2, 3));
    look->DrawRibbonCheckBox(&check.Dc(), button, CRect(12, 12, 28, 28));
    TestSurface radio(40, 40, RGB(1, 2, 3));
    look->DrawRibbonRadioButton(&radio.Dc(), button, CRect(12, 12, 28, 28));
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
            EXPECT_EQ(surface.Color(3 + at, 3 + at), RibbonStatePixel(renderer, c.index, at, at))
                << "image " << c.index;
    }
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

TEST_F(RibbonOfficeLook, CaptionBackgroundTitleAndHyperlinkColours)
{
    CLxVisualManager2007* look = Look();
    ASSERT_TRUE(look->captionBorderRenderer.IsValid());
    TestSurface surface(600, 40, RGB(1, 2, 3));
    look->DrawRibbonCaption(&surface.Dc(), &Bar(), CRect(0, 0, 600, 30), CRect(100, 0, 500, 30));
    // The caption image of the frame's state fills the bar; the title is written over it.
    const COLORREF active = RibbonStateCentre(look->captionBorderRenderer, 0);
    const COLORREF inactive = RibbonStateCentre(look->captionBorderRenderer, 1);
    const COLORREF back = surface.Color(560, 15);
    EXPECT_TRUE(back == active || back == inactive) << back;
    EXPECT_GT(surface.CountOtherThan(CRect(100, 0, 500, 30), back), 20);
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
        EXPECT_EQ(surface.Color(27, 17), RibbonStateCentre(look->ribbonMainButtonRenderer, c.state)) << c.state;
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
    struct Picture {
        bool look2010;
        int style;
        const char* name;
    } pictures[] = {{false, CLxVisualManager2007::StyleBlue, "office2007_blue"},
                    {false, CLxVisualManager2007::StyleBlack, "office2007_black"},
                    {false, CLxVisualManager2007::StyleAqua, "office2007_aqua"},
                    {false, CLxVisualManager2007::StyleSilver, "office2007_silver"},
                    {true, CLxVisualManager2010::Style2010Blue, "office2010_blue"},
                    {true, CLxVisualManager2010::Style2010Silver, "office2010_silver"},
                    {true, CLxVisualManager2010::Style2010Black, "office2010_black"}};
    for (const Picture& picture : pictures) {
        if (picture.look2010)
            Use2010(picture.style);
        else
            Use2007(picture.style);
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
        EXPECT_EQ(surface.Color(tab.left + 4, tab.top + 5),
                  RibbonStateCentre(look->ribbonCategoryTabRenderer, activeState))
            << picture.name;
        // The first panel's body shows the panel image (2007) or the full panel image (2010).
        const CRect panel = home->GetPanel(0)->rect;
        ASSERT_FALSE(panel.IsRectEmpty());
        CLxControlRenderer& body =
            picture.look2010 ? static_cast<CLxVisualManager2010*>(look)->panelBack : look->ribbonPanelBackTopRenderer;
        EXPECT_EQ(surface.Color(panel.left + 3, panel.top + 3), RibbonStateCentre(body, 0)) << picture.name;
    }
}
