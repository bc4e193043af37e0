// The base look drawing real ribbon elements through what the ribbon area tells it of them: gallery icons and list
// rows, the context caption's separator lines, the tab separators of squeezed tabs, the panel under the pointer and
// the popup of a collapsed panel.
#include "RibbonBarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonContextCaption.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

constexpr COLORREF kBaseLookBack = RGB(100, 100, 100);

int BaseLookLightness(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

// The base look at full colour; the colours as they were afterwards.
class BaseLookScope {
public:
    BaseLookScope() : savedBits(g_globalUiData.bitsPerPixel)
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        g_globalUiData.bitsPerPixel = 32;
        CLxVisualManager::GetInstance()->RefreshColors();
    }
    ~BaseLookScope()
    {
        g_globalUiData.bitsPerPixel = savedBits;
        CLxVisualManager::GetInstance()->RefreshColors();
    }
    CLxVisualManager* Look() { return CLxVisualManager::GetInstance(); }

private:
    int savedBits;
};

} // namespace

class RibbonBaseLook : public RibbonBarTest {
protected:
    BaseLookScope scope;
};

// A gallery in a host strip, in grid or list mode.
class RibbonBaseLookGallery : public ::testing::Test {
protected:
    void Make(BOOL listMode)
    {
        ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 760, 300)));
        CLxRibbonPanel* panel = category.AddPanel(L"Styles");
        gallery = new CLxRibbonPaletteButton(0x9701, L"Styles");
        FillStrip(gallery->images, 32, 8, SmallImageColor);
        gallery->SetItems(8);
        gallery->SetColumns(4);
        gallery->listMode = listMode;
        panel->Add(gallery);
        category.SetParentRibbonBar(&host.strip);
        host.strip.LayoutPanels({panel});
        PumpRibbon(20);
    }
    void TearDown() override { host.DestroyHost(); }
    CLxRibbonPaletteIcon* Icon(int number)
    {
        for (INT_PTR i = 0; i < gallery->elements.GetSize(); i++) {
            auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, gallery->elements[i]);
            if (icon != nullptr && icon->index == number)
                return icon;
        }
        return nullptr;
    }

    BaseLookScope scope;
    RibbonHostFrame host;
    TestCategory category;
    CLxRibbonPaletteButton* gallery = nullptr;
};

// A grid icon is a palette icon: its box is framed in the shadow colour, lightened while idle and filled with the
// window colour under the pointer, and it never gets a button's raised frame.
TEST_F(RibbonBaseLookGallery, GridIconGetsItsFramedColourBoxAndNoButtonFrame)
{
    Make(FALSE);
    CLxRibbonPaletteIcon* icon = Icon(1);
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->rect.IsRectEmpty());
    icon->lastImageRect = icon->rect;
    const LxRibbonElementLook look = ReadRibbonElement(icon);
    EXPECT_EQ(LxRibbonElementPaletteIcon, look.kind);
    EXPECT_EQ(icon->rect, look.boxRect);

    const CRect r = icon->rect;
    const CPoint middle = r.CenterPoint();
    for (BOOL hot : {FALSE, TRUE}) {
        SCOPED_TRACE(hot ? "highlighted" : "idle");
        icon->highlighted = hot;
        TestSurface surface(r.right + 10, r.bottom + 10, kBaseLookBack);
        EXPECT_EQ((COLORREF)-1, scope.Look()->FillRibbonButton(&surface.Dc(), icon));
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(r.left, middle.y));
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(middle.x, r.top));
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(r.right - 1, middle.y));
        const COLORREF inside = surface.Color(middle.x, middle.y);
        if (hot)
            EXPECT_EQ(g_globalUiData.windowColor, inside);
        else
            EXPECT_GT(BaseLookLightness(inside), BaseLookLightness(kBaseLookBack)); // lightened

        TestSurface border(r.right + 10, r.bottom + 10, kBaseLookBack);
        scope.Look()->DrawRibbonButtonBorder(&border.Dc(), icon);
        EXPECT_EQ(0, border.CountOtherThan(CRect(0, 0, border.Width(), border.Height()), kBaseLookBack));
    }
    icon->highlighted = FALSE;
}

// A row of a gallery shown as a list is filled with the highlight under the pointer and drawn in its text colour.
TEST_F(RibbonBaseLookGallery, ListRowUnderThePointerIsFilledWithTheHighlight)
{
    Make(TRUE);
    CLxRibbonPaletteIcon* icon = Icon(0);
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->rect.IsRectEmpty());
    EXPECT_EQ(LxRibbonElementGalleryItem, ReadRibbonElement(icon).kind);
    const CRect r = icon->rect;
    icon->highlighted = TRUE;
    TestSurface surface(r.right + 10, r.bottom + 10, kBaseLookBack);
    EXPECT_EQ(g_globalUiData.highlightTextColor, scope.Look()->FillRibbonButton(&surface.Dc(), icon));
    EXPECT_EQ(r.Width() * r.Height(), surface.CountColor(r, g_globalUiData.highlightColor));
    icon->highlighted = FALSE;
    TestSurface idle(r.right + 10, r.bottom + 10, kBaseLookBack);
    EXPECT_EQ((COLORREF)-1, scope.Look()->FillRibbonButton(&idle.Dc(), icon));
    EXPECT_EQ(0, idle.CountOtherThan(CRect(0, 0, idle.Width(), idle.Height()), kBaseLookBack));
}

// While a context category is the shown page, its caption carries separator lines at both ends; other captions and
// other pages do not.
TEST_F(RibbonBaseLook, ContextCaptionOfTheShownContextDrawsItsSeparatorLines)
{
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(900);
    CLxRibbonContextCaption* caption = Bar().FindContextCaption(kPictureContext);
    ASSERT_NE(caption, nullptr);
    for (BOOL shown : {TRUE, FALSE}) {
        SCOPED_TRACE(shown ? "context page shown" : "home page shown");
        ASSERT_TRUE(Bar().SetActiveCategory(shown ? picture : home));
        PumpRibbon(20);
        const CRect r = caption->rect;
        ASSERT_GT(r.Height(), 6);
        const LxRibbonElementLook look = ReadRibbonElement(caption);
        EXPECT_EQ(shown ? r.right : 0, look.separatorWidth);
        EXPECT_EQ(shown ? picture->rect : CRect(), look.contextTabRect);

        TestSurface surface(r.right + 10, r.bottom + 10, kBaseLookBack);
        scope.Look()->DrawRibbonContextCaption(&surface.Dc(), caption);
        const COLORREF context = scope.Look()->GetRibbonContextColor(caption->GetColor());
        const int y = r.top + 2;
        EXPECT_EQ(context, surface.Color(r.left + 2, y));
        for (int x : {static_cast<int>(r.left), static_cast<int>(r.right) - 1}) {
            if (shown)
                EXPECT_NE(context, surface.Color(x, y)) << x;
            else
                EXPECT_EQ(context, surface.Color(x, y)) << x;
        }
        // Below the top two thirds the edges keep the fill.
        EXPECT_EQ(context, surface.Color(r.left, r.bottom - 1));
    }
}

// Squeezed tabs are set apart by a line at their right edge, darker than the face.
TEST_F(RibbonBaseLook, SqueezedTabsGetASeparatorLine)
{
    CLxRibbonTab& tab = view->GetTab();
    int width = 600;
    while (width > 40 && !tab.showsNameTip && Bar().tabSeparatorPercent == 0) {
        width -= 10;
        SetBarWidth(width);
    }
    ASSERT_GT(Bar().tabSeparatorPercent, 0) << width;
    const LxRibbonElementLook look = ReadRibbonElement(&tab);
    EXPECT_EQ(std::min(255, Bar().tabSeparatorPercent * 255 / 100), look.tabSpacing);
    const CRect r = tab.rect;
    ASSERT_GT(r.Height(), 6);
    const COLORREF face = g_globalUiData.barFaceColor;
    TestSurface surface(r.right + 10, r.bottom + 10, face);
    scope.Look()->DrawRibbonCategoryTab(&surface.Dc(), &tab, FALSE);
    const COLORREF line = surface.Color(r.right - 1, r.top + 5);
    EXPECT_LT(BaseLookLightness(line), BaseLookLightness(face));
    EXPECT_EQ(face, surface.Color(r.right - 2, r.top + 5));

    SetBarWidth(900);
    ASSERT_EQ(0, Bar().tabSeparatorPercent);
    const CRect wide = tab.rect;
    TestSurface spaced(wide.right + 10, wide.bottom + 10, face);
    scope.Look()->DrawRibbonCategoryTab(&spaced.Dc(), &tab, FALSE);
    EXPECT_EQ(0, spaced.CountOtherThan(CRect(0, 0, spaced.Width(), spaced.Height()), face));
}

// The panel under the pointer is the active one: lightened with an active caption; on a bar that highlights panels
// it is filled with the highlight.
TEST_F(RibbonBaseLook, PanelUnderThePointerIsActive)
{
    CLxRibbonPanel* panel = home->GetPanel(1);
    ASSERT_FALSE(panel->rect.IsRectEmpty());
    const CRect r = panel->rect;
    const CPoint inside(r.left + 6, r.top + 6);
    struct Case {
        BOOL pointer, barHighlights;
        COLORREF text;
    };
    const Case cases[] = {{FALSE, FALSE, g_globalUiData.barTextColor},
                          {TRUE, FALSE, g_globalUiData.barTextColor},
                          {TRUE, TRUE, g_globalUiData.highlightTextColor},
                          {FALSE, TRUE, g_globalUiData.barTextColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer << ", bar highlights " << c.barHighlights);
        panel->isHighlighted = c.pointer;
        Bar().highlightsPanels = c.barHighlights;
        const LxRibbonPanelLook look = ReadRibbonPanel(panel);
        EXPECT_EQ(c.pointer, look.active);
        EXPECT_EQ(c.barHighlights, look.ribbonHighlightsPanels);
        TestSurface surface(r.right + 10, r.bottom + 10, kBaseLookBack);
        EXPECT_EQ(c.text, scope.Look()->DrawRibbonPanel(&surface.Dc(), panel, r, panel->captionRect));
        const COLORREF fill = surface.Color(inside.x, inside.y);
        if (c.pointer && c.barHighlights)
            EXPECT_EQ(g_globalUiData.highlightColor, fill);
        else if (c.pointer)
            EXPECT_GT(BaseLookLightness(fill), BaseLookLightness(kBaseLookBack));
        else
            EXPECT_EQ(kBaseLookBack, fill);
        TestSurface caption(r.right + 10, r.bottom + 10, kBaseLookBack);
        scope.Look()->FillRibbonPanelCaption(&caption.Dc(), panel, CRect(0, 0, 20, 10));
        EXPECT_EQ(c.pointer ? g_globalUiData.activeCaptionColor : g_globalUiData.inactiveCaptionColor,
                  caption.Color(5, 5));
    }
    panel->isHighlighted = FALSE;
    Bar().highlightsPanels = FALSE;
}

// The popup of a collapsed panel is filled as its category's page (the category's frame), and the panel copy it
// shows fills the popup instead of drawing a panel frame.
TEST_F(RibbonBaseLook, CollapsedPanelPopupIsFilledAsItsCategorysPage)
{
    SetBarWidth(265);
    CLxRibbonPanel* collapsed = nullptr;
    for (int i = 0; i < home->GetPanelCount() && collapsed == nullptr; i++) {
        if (home->GetPanel(i)->IsCollapsed())
            collapsed = home->GetPanel(i);
    }
    ASSERT_NE(collapsed, nullptr);
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, collapsed->ShowPopup(nullptr));
    ASSERT_NE(menu, nullptr);
    PumpRibbon(40);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    CLxRibbonPanel* copy = menuBar.GetPanel();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(home, copy->parentCategory);
    const LxRibbonPanelLook look = ReadRibbonPanel(copy);
    CRect client;
    menuBar.GetClientRect(client);
    EXPECT_TRUE(look.collapsedInPopup);
    EXPECT_EQ(client, look.popupRect);
    // A panel on the page is not one.
    EXPECT_FALSE(ReadRibbonPanel(home->GetPanel(0)).collapsedInPopup);

    const CRect page(0, 0, 120, 70);
    TestSurface surface(140, 90, kBaseLookBack);
    scope.Look()->FillRibbonCategoryInMenu(&surface.Dc(), &menuBar, page);
    EXPECT_EQ(g_globalUiData.barFaceColor, surface.Color(60, 30));
    EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(60, page.bottom - 3)); // the page's bottom edge
    EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(page.right - 3, 30));  // its right edge
    // The category's own setting is back.
    EXPECT_EQ(nullptr, home->popupMenuBar);

    TestSurface panelSurface(client.Width() + 10, client.Height() + 10, kBaseLookBack);
    EXPECT_EQ(g_globalUiData.barTextColor,
              scope.Look()->DrawRibbonPanel(&panelSurface.Dc(), copy, copy->rect, copy->captionRect));
    EXPECT_EQ(client.Width() * client.Height(), panelSurface.CountColor(client, g_globalUiData.barFaceColor));
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(30);
}
