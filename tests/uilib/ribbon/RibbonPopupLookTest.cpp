// The ribbon's popups in the Office 2007 and 2010 looks: the border of each kind of popup (the quick access
// toolbar's overflow, a minimised ribbon's category, the mini toolbar, a collapsed panel) and its width, the page
// fill behind a category's and a panel's popup, the ribbon's own separators, and a picture of each popup in every
// style.
#include "RibbonOfficeLookFixture.h"

#include "tests/TestSurface.h"
#include "tests/uilib/visual/RendererPixels.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonQuickAccess.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/toolbars/ToolBar.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

enum PopupKind {
    QuickAccessPopup,
    CategoryPopup,
    MiniToolbar,
    PanelPopup,
};

const char* const kKindNames[] = {"quick_access", "category", "mini_toolbar", "panel"};

bool Near(COLORREF a, COLORREF b, int tolerance = 8)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Paints the popup's frame and its item bar into the surface, the popup's top-left corner at the origin.
void RenderPopup(TestSurface& surface, CLxPopupMenu* menu)
{
    CDC& dc = surface.Dc();
    const int saved = dc.SaveDC();
    menu->DrawFrame(&dc);
    CRect window;
    CRect bar;
    menu->GetWindowRect(window);
    menu->GetMenuBar()->GetWindowRect(bar);
    dc.SetViewportOrg(bar.left - window.left, bar.top - window.top);
    menu->GetMenuBar()->PaintBar(&dc);
    dc.RestoreDC(saved);
}

constexpr COLORREF kUnderPopup = RGB(220, 60, 40);
constexpr COLORREF kUnpainted = RGB(1, 2, 3);

// A popup on a stand-in screen: before the window shows, its place holds the colour under it; once shown, the
// window's own surface that nothing has painted yet (black), as Wine's desktop reads back.
template <class Popup>
class StandInScreen : public Popup {
public:
    using Popup::Popup;

protected:
    void CopyFromScreen(HDC target, CPoint at, const CRect& screenRect) override
    {
        const HBRUSH brush = ::CreateSolidBrush(this->IsWindowVisible() ? RGB(0, 0, 0) : kUnderPopup);
        const RECT area = {at.x, at.y, at.x + screenRect.Width(), at.y + screenRect.Height()};
        ::FillRect(target, &area, brush);
        ::DeleteObject(brush);
    }
};

} // namespace

class RibbonPopupLook : public RibbonOfficeLook {
protected:
    // A popup of the kind, not shown; the caller owns it.
    CLxRibbonPanelMenu* Make(PopupKind kind)
    {
        switch (kind) {
        case QuickAccessPopup: {
            CLxRibbonElementArray elements;
            elements.Add(home->FindByID(kBoldCmd));
            auto* menu = new CLxRibbonPanelMenu(&Bar(), elements, FALSE, nullptr);
            menu->GetPanelMenuBar().isOverflowMenu = TRUE;
            return menu;
        }
        case CategoryPopup: return new CLxRibbonPanelMenu(home, 520, nullptr);
        case MiniToolbar: return new CLxRibbonFloaty(home->GetPanel(1));
        case PanelPopup: return new CLxRibbonPanelMenu(home->GetPanel(1), nullptr);
        }
        return nullptr;
    }
    // A popup of the kind on a stand-in screen, not shown (not the quick access toolbar's, which opens by a click).
    CLxRibbonPanelMenu* MakeOnStandInScreen(PopupKind kind)
    {
        switch (kind) {
        case CategoryPopup: return new StandInScreen<CLxRibbonPanelMenu>(home, 520, nullptr);
        case MiniToolbar: return new StandInScreen<CLxRibbonFloaty>(home->GetPanel(1));
        case PanelPopup: return new StandInScreen<CLxRibbonPanelMenu>(home->GetPanel(1), nullptr);
        default: return nullptr;
        }
    }
    // A popup of the kind shown below the bar; it deletes itself when closed.
    CLxRibbonPanelMenu* Open(PopupKind kind)
    {
        if (kind == QuickAccessPopup)
            return OpenOverflow();
        CRect bar;
        Bar().GetWindowRect(bar);
        CLxRibbonPanelMenu* menu = Make(kind);
        if (!menu->ShowPanelPopup(&Bar(), CPoint(bar.left + 40, bar.bottom + 20)))
            return nullptr;
        const HWND window = menu->GetSafeHwnd();
        PumpRibbon(60);
        // A popup that closed early has deleted itself.
        return ::IsWindow(window) ? menu : nullptr;
    }
    // The quick access toolbar's commands that do not fit beside a context caption on a narrow bar, opened by a
    // click on its customise button.
    CLxRibbonPanelMenu* OpenOverflow()
    {
        if (Bar().GetQuickAccessToolbar().GetCustomizeButton() == nullptr) {
            CLxRibbonQuickAccessDefaultState defaults;
            for (UINT id :
                 {kPasteCmd, kCutCmd, kBoldCmd, kItalicCmd, kUnderlineCmd, kGrowCmd, kShrinkCmd, kFindCmd, kReplaceCmd})
                defaults.AddCommand(id);
            Bar().SetQuickAccessDefaultState(defaults);
            PumpRibbon(40);
        }
        Bar().ShowContextCategories(kPictureContext);
        SetBarWidth(420);
        CLxRibbonQuickAccessCustomizeButton* button = Bar().GetQuickAccessToolbar().GetCustomizeButton();
        if (button == nullptr || button->hiddenElements.GetSize() < 2)
            return nullptr;
        ClickBar(button->rect.CenterPoint());
        return DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, CLxPopupMenu::GetActiveMenu());
    }
    // Closes the popup and gives the bar its usual width and categories again.
    void Close(CLxRibbonPanelMenu* menu)
    {
        menu->SendMessage(WM_CLOSE);
        PumpRibbon(30);
        Bar().ShowContextCategories(kPictureContext, FALSE);
        SetBarWidth(900);
    }
    // The renderer whose frame the popup shows, and the border width the look gives the popup (a minimised
    // ribbon's category popup has neither).
    CLxControlRenderer& ExpectedBorder(PopupKind kind)
    {
        CLxVisualManager2007* look = Look();
        switch (kind) {
        case QuickAccessPopup: return look->ribbonQatBorderRenderer;
        case MiniToolbar: return look->ribbonFloatyBorderRenderer;
        default: break;
        }
        return look->ribbonPanelBorderRenderer;
    }
    int ExpectedWidth(PopupKind kind)
    {
        CLxVisualManager2007* look = Look();
        switch (kind) {
        case QuickAccessPopup: return look->ribbonQatBorderRenderer.GetParams().sideSizes.left;
        case CategoryPopup: return 0;
        case MiniToolbar: return look->ribbonFloatyBorderRenderer.GetParams().sideSizes.left;
        case PanelPopup: break;
        }
        return look->ribbonPanelBorderRenderer.GetParams().sideSizes.left;
    }
};

// Each kind of ribbon popup is framed by its own image of the style, the item bar inside the frame's width; the
// pixels checked lie in the middle of the left and top edges, where the ordinary menu border differs. The aqua style
// has no quick access border: its quick access popup's items start at its edge.
TEST_F(RibbonPopupLook, EachPopupIsFramedByItsOwnImageInEveryStyle)
{
    for (const OfficeStyle& style : kOfficeStyles) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->CanDraw()) << style.name;
        for (PopupKind kind : {QuickAccessPopup, MiniToolbar, PanelPopup}) {
            const std::string what = std::string(style.name) + " " + kKindNames[kind];
            CLxControlRenderer& border = ExpectedBorder(kind);
            // The 2007 styles have no panel border, aqua no quick access border: those popups have no frame.
            const bool unframed =
                !style.look2010 &&
                (kind == PanelPopup || (kind == QuickAccessPopup && style.style == CLxVisualManager2007::StyleAqua));
            if (unframed) {
                EXPECT_FALSE(border.IsValid()) << what;
                CLxRibbonPanelMenu* menu = Open(kind);
                ASSERT_NE(nullptr, menu) << what;
                CRect window;
                CRect bar;
                menu->GetWindowRect(window);
                menu->GetPanelMenuBar().GetWindowRect(bar);
                EXPECT_EQ(bar.left, window.left) << what;
                EXPECT_EQ(bar.top, window.top) << what;
                TestSurface surface(window.Width(), window.Height(), RGB(1, 2, 3));
                RenderPopup(surface, menu);
                EXPECT_TRUE(surface.SavePng("popup_" + std::string(kKindNames[kind]) + "_" + style.name));
                Close(menu);
                continue;
            }
            ASSERT_TRUE(border.IsValid()) << what;
            CLxRibbonPanelMenu* menu = Open(kind);
            ASSERT_NE(nullptr, menu) << what;
            CRect window;
            CRect bar;
            menu->GetWindowRect(window);
            menu->GetPanelMenuBar().GetWindowRect(bar);
            const int width = ExpectedWidth(kind);
            EXPECT_GT(width, 0) << what;
            EXPECT_EQ(width, bar.left - window.left) << what;
            EXPECT_EQ(width, bar.top - window.top) << what;
            // A popup without a shadow window of its own draws its shadow right and below the frame.
            const int shadow = menu->GetShadowDepth();
            EXPECT_EQ(width, window.right - shadow - bar.right) << what;
            EXPECT_EQ(width, window.bottom - shadow - bar.bottom) << what;
            // The popup ends below its lowest element (and a panel's caption), not at the bottom of the screen.
            if (CLxRibbonPanel* shown = menu->GetPanelMenuBar().GetPanel()) {
                CPoint lowest(0, 0);
                for (int i = 0; i < shown->GetCount(); i++)
                    lowest.y = std::max<int>(lowest.y, shown->GetElement(i)->rect.bottom);
                menu->GetPanelMenuBar().ClientToScreen(&lowest);
                EXPECT_LE(bar.bottom - lowest.y, shown->verticalMargin + 24) << what;
            }
            TestSurface surface(window.Width(), window.Height(), RGB(1, 2, 3));
            RenderPopup(surface, menu);
            EXPECT_TRUE(surface.SavePng("popup_" + std::string(kKindNames[kind]) + "_" + style.name));
            const CRect frame(0, 0, window.Width() - shadow, window.Height() - shadow);
            const CPoint points[] = {{0, frame.Height() / 2}, {width - 1, frame.Height() / 2}, {frame.Width() / 2, 0}};
            int distinct = 0;
            for (const CPoint& p : points) {
                const COLORREF expected = lxtest::RendererDrawnColor(border, 0, frame, p.x, p.y);
                EXPECT_TRUE(Near(surface.Color(p.x, p.y), expected))
                    << what << " at " << p.x << "," << p.y << ": " << std::hex << surface.Color(p.x, p.y) << " not "
                    << expected;
                if (!Near(expected, lxtest::RendererDrawnColor(look->popupBarBorderRenderer, 0, frame, p.x, p.y)))
                    distinct++;
            }
            EXPECT_GT(distinct, 0) << what << ": the menu border would pass as well";
            Close(menu);
        }
    }
}

// The rounded corners of a ribbon popup's frame are partly transparent: there the popup shows its frame over what
// lay under it before it opened, in every style that frames it, with a shadow of its own or a shadow window.
TEST_F(RibbonPopupLook, FrameCornersShowWhatLayUnderThePopupInEveryStyle)
{
    for (const OfficeStyle& style : kOfficeStyles) {
        UseStyle(style);
        for (PopupKind kind : {MiniToolbar, PanelPopup}) {
            const std::string what = std::string(style.name) + " " + kKindNames[kind];
            // A popup without a frame (a collapsed panel's in the 2007 styles) has no corners to show through.
            if (!ExpectedBorder(kind).IsValid())
                continue;
            CLxRibbonPanelMenu* menu = MakeOnStandInScreen(kind);
            ASSERT_NE(nullptr, menu) << what;
            CRect bar;
            Bar().GetWindowRect(bar);
            ASSERT_TRUE(menu->ShowPanelPopup(&Bar(), CPoint(bar.left + 40, bar.bottom + 20))) << what;
            const HWND popupWnd = menu->GetSafeHwnd();
            PumpRibbon(60);
            ASSERT_TRUE(::IsWindow(popupWnd)) << what << ": the popup closed early and deleted itself";
            CRect window;
            menu->GetWindowRect(window);
            const int shadow = menu->GetShadowDepth();
            const CRect frame(0, 0, window.Width() - shadow, window.Height() - shadow);
            CLxControlRenderer& border = ExpectedBorder(kind);
            // The frame over what lay under the popup, and over a colour that nothing under the popup has.
            TestSurface skin(frame.Width(), frame.Height(), kUnderPopup);
            border.DrawFrame(&skin.Dc(), frame, 0, 255);
            TestSurface bare(frame.Width(), frame.Height(), kUnpainted);
            border.DrawFrame(&bare.Dc(), frame, 0, 255);
            TestSurface surface(window.Width(), window.Height(), kUnpainted);
            RenderPopup(surface, menu);
            const CPoint corners[] = {
                {0, 0}, {frame.right - 1, 0}, {0, frame.bottom - 1}, {frame.right - 1, frame.bottom - 1}};
            int open = 0;
            for (const CPoint& corner : corners) {
                const COLORREF expected = skin.Color(corner.x, corner.y);
                if (expected == bare.Color(corner.x, corner.y))
                    continue;
                open++;
                EXPECT_EQ(expected, surface.Color(corner.x, corner.y))
                    << what << " at " << corner.x << "," << corner.y << std::hex << ": "
                    << surface.Color(corner.x, corner.y) << " not " << expected;
            }
            // The panel's own frame is square.
            if (kind != PanelPopup) {
                EXPECT_GT(open, 0) << what << ": the frame covers all its corners";
            }
            menu->SendMessage(WM_CLOSE);
            PumpRibbon(30);
        }
    }
}

// The width the look gives a ribbon popup's border follows the kind of popup; a button's menu keeps the menu's
// border, and so does any popup while the look cannot draw.
TEST_F(RibbonPopupLook, BorderWidthFollowsTheKindOfPopup)
{
    for (const OfficeStyle& style : {kOfficeStyles[0], kOfficeStyles[4]}) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        const int menuBorder = look->GetPopupMenuBorderSize();
        struct Case {
            const char* name;
            PopupKind kind;
            bool plainList;
            int expected;
        } cases[] = {
            {"quick access", QuickAccessPopup, false, look->ribbonQatBorderRenderer.GetParams().sideSizes.left},
            {"category", CategoryPopup, false, 0},
            {"mini toolbar", MiniToolbar, false, look->ribbonFloatyBorderRenderer.GetParams().sideSizes.left},
            {"panel", PanelPopup, false,
             look->ribbonPanelBorderRenderer.IsValid() ? look->ribbonPanelBorderRenderer.GetParams().sideSizes.left
                                                       : 0},
            {"button menu", QuickAccessPopup, true, menuBorder},
        };
        for (const Case& c : cases) {
            std::unique_ptr<CLxRibbonPanelMenu> menu(Make(c.kind));
            if (c.plainList)
                menu->GetPanelMenuBar().isOverflowMenu = FALSE;
            EXPECT_EQ(c.expected, look->GetRibbonPanelMenuBorderSize(menu.get())) << style.name << " " << c.name;
            EXPECT_EQ(c.expected, menu->GetBorderSize()) << style.name << " " << c.name;
        }
        EXPECT_NE(menuBorder, cases[0].expected) << style.name << ": the case would not tell the kinds apart";
        std::unique_ptr<CLxRibbonPanelMenu> quickAccess(Make(QuickAccessPopup));
        g_globalUiData.bitsPerPixel = 8;
        EXPECT_EQ(look->CLxVisualManager::GetRibbonPanelMenuBorderSize(nullptr),
                  look->GetRibbonPanelMenuBorderSize(quickAccess.get()))
            << style.name;
        g_globalUiData.bitsPerPixel = 32;
    }
}

// A button's menu and a gallery's drop-down are framed like a menu in every style: the panel's frame, which the
// 2007 styles lack, would leave their border unpainted.
TEST_F(RibbonPopupLook, AButtonsMenuAndAGalleryDropDownTakeTheMenuBorder)
{
    CLxRibbonPaletteButton gallery(kPasteCmd, L"Styles");
    FillStrip(gallery.images, 16, 8, [](int) { return RGB(40, 90, 160); });
    gallery.SetItems(8);
    gallery.SetColumns(4);
    const CRect frame(0, 0, 60, 40);
    for (const OfficeStyle& style : kOfficeStyles) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->CanDraw()) << style.name;
        std::unique_ptr<CLxRibbonPanelMenu> buttonMenu(Make(QuickAccessPopup));
        buttonMenu->GetPanelMenuBar().isOverflowMenu = FALSE;
        std::unique_ptr<CLxRibbonPanelMenu> galleryMenu(new CLxRibbonPanelMenu(&gallery, nullptr));
        CLxControlRenderer& border = look->popupBarBorderRenderer;
        ASSERT_TRUE(border.IsValid()) << style.name;
        {
            // A picture of an open button menu, for a person to look at.
            CLxRibbonPanelMenu* shown = Make(QuickAccessPopup);
            shown->GetPanelMenuBar().isOverflowMenu = FALSE;
            CRect bar;
            Bar().GetWindowRect(bar);
            if (shown->ShowPanelPopup(&Bar(), CPoint(bar.left + 40, bar.bottom + 20))) {
                PumpRibbon(60);
                CRect window;
                shown->GetWindowRect(window);
                TestSurface picture(window.Width(), window.Height(), kUnpainted);
                RenderPopup(picture, shown);
                EXPECT_TRUE(picture.SavePng("popup_button_menu_" + std::string(style.name)));
                EXPECT_NE(picture.Color(0, window.Height() / 2), kUnpainted) << style.name << ": border unpainted";
                Close(shown);
            }
        }
        for (CLxRibbonPanelMenu* menu : {buttonMenu.get(), galleryMenu.get()}) {
            const std::string what =
                std::string(style.name) + (menu == buttonMenu.get() ? " button menu" : " gallery drop-down");
            ASSERT_NE(nullptr, menu->GetPanelMenuBar().GetPanel()) << what;
            TestSurface surface(frame.Width(), frame.Height(), kUnpainted);
            look->DrawPopupMenuBorder(&surface.Dc(), menu, frame);
            for (const CPoint& p : {CPoint(0, frame.Height() / 2), CPoint(frame.Width() / 2, 0)}) {
                const COLORREF expected = lxtest::RendererDrawnColor(border, 0, frame, p.x, p.y);
                EXPECT_TRUE(Near(surface.Color(p.x, p.y), expected))
                    << what << " at " << p.x << "," << p.y << ": " << std::hex << surface.Color(p.x, p.y) << " not "
                    << expected;
            }
        }
    }
}

// A gallery's drop-down takes none of the special ribbon borders, whatever other switch its item bar has: it is
// framed like a menu, as wide as the border the look gives it.
TEST_F(RibbonPopupLook, AGalleryDropDownDrawsNoSpecialBorderWhateverItsSwitches)
{
    CLxRibbonPaletteButton gallery(kPasteCmd, L"Styles");
    FillStrip(gallery.images, 16, 8, [](int) { return RGB(40, 90, 160); });
    gallery.SetItems(8);
    gallery.SetColumns(4);
    const CRect frame(0, 0, 60, 40);
    enum Switch { QuickAccessSwitch, MiniToolbarSwitch };
    const char* const switchNames[] = {"quick access", "mini toolbar"};
    for (const OfficeStyle& style : kOfficeStyles) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->CanDraw()) << style.name;
        CLxControlRenderer& menuBorder = look->popupBarBorderRenderer;
        ASSERT_TRUE(menuBorder.IsValid()) << style.name;
        for (Switch on : {QuickAccessSwitch, MiniToolbarSwitch}) {
            const std::string what = std::string(style.name) + " " + switchNames[on];
            std::unique_ptr<CLxRibbonPanelMenu> menu(new CLxRibbonPanelMenu(&gallery, nullptr));
            ASSERT_NE(nullptr, menu->GetPanelMenuBar().GetGalleryButton()) << what;
            if (on == QuickAccessSwitch)
                menu->GetPanelMenuBar().isOverflowMenu = TRUE;
            else
                menu->GetPanelMenuBar().isFloaty = TRUE;
            EXPECT_EQ(look->GetPopupMenuBorderSize(), look->GetRibbonPanelMenuBorderSize(menu.get())) << what;
            TestSurface surface(frame.Width(), frame.Height(), kUnpainted);
            look->DrawPopupMenuBorder(&surface.Dc(), menu.get(), frame);
            TestSurface expected(frame.Width(), frame.Height(), kUnpainted);
            menuBorder.DrawFrame(&expected.Dc(), frame, 0, 255);
            EXPECT_EQ(0, surface.CountDifferences(expected)) << what;
        }
    }
}

// A minimised ribbon's category popup has no border: nothing frames it, and the page fill that reaches past its
// edges is the bars' gradient. The back of a collapsed panel's popup is the page fill, reaching under the panel
// border in the newer styles and the page's inside alone in the older ones.
TEST_F(RibbonPopupLook, CategoryPopupHasNoBorderAndAPanelPopupStandsOnThePageFill)
{
    const CRect area(0, 0, 160, 90);
    const CRect page(-3, -3, 163, 93);
    for (const OfficeStyle& style : kOfficeStyles) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->CanDraw()) << style.name;
        ASSERT_NE(10, look->styleType) << style.name;
        std::unique_ptr<CLxRibbonPanelMenu> category(Make(CategoryPopup));
        EXPECT_EQ(0, look->GetRibbonPanelMenuBorderSize(category.get())) << style.name;
        TestSurface frame(area.Width(), area.Height(), kUnpainted);
        look->DrawPopupMenuBorder(&frame.Dc(), category.get(), area);
        EXPECT_EQ(area.Width() * area.Height(), frame.CountColor(area, kUnpainted)) << style.name;
        TestSurface categoryBack(area.Width(), area.Height(), kUnpainted);
        look->FillRibbonCategory(&categoryBack.Dc(), category->GetPanelMenuBar().GetCategory(), page);
        TestSurface gradient(area.Width(), area.Height(), kUnpainted);
        CLxDrawManager(gradient.Dc()).FillGradient(page, look->barGradientStartColor, look->barGradientEndColor, TRUE);
        EXPECT_EQ(0, categoryBack.CountDifferences(gradient)) << style.name;
        // Shown, its item bar fills the popup's frame.
        CLxRibbonPanelMenu* shown = Open(CategoryPopup);
        ASSERT_NE(nullptr, shown) << style.name;
        CRect window;
        CRect bar;
        shown->GetWindowRect(window);
        shown->GetPanelMenuBar().GetWindowRect(bar);
        EXPECT_EQ(window.TopLeft(), bar.TopLeft()) << style.name;
        TestSurface picture(window.Width(), window.Height(), kUnpainted);
        RenderPopup(picture, shown);
        EXPECT_TRUE(picture.SavePng("popup_category_" + std::string(style.name)));
        Close(shown);

        std::unique_ptr<CLxRibbonPanelMenu> panel(Make(PanelPopup));
        // Only the 2010 styles frame a collapsed panel's popup.
        ASSERT_EQ(look->ribbonPanelBorderRenderer.IsValid(), style.look2010) << style.name;
        const CRect sides = style.look2010 ? look->ribbonPanelBorderRenderer.GetParams().sideSizes : CRect(0, 0, 0, 0);
        if (style.look2010) {
            ASSERT_GT(sides.left, 0) << style.name;
        }
        TestSurface panelBack(area.Width(), area.Height(), kUnpainted);
        look->FillRibbonCategoryInMenu(&panelBack.Dc(), &panel->GetPanelMenuBar(), page);
        TestSurface pageFill(area.Width(), area.Height(), kUnpainted);
        if (look->styleType < 20) {
            look->ribbonCategoryBackRenderer.FillInteriorStretched(&pageFill.Dc(), page, 0);
        } else {
            CRect wide = page;
            wide.InflateRect(&sides);
            look->FillRibbonCategory(&pageFill.Dc(), home, wide);
        }
        EXPECT_EQ(0, panelBack.CountDifferences(pageFill)) << style.name;
    }
}

// A separator between elements, on the ribbon bar and in a ribbon popup, is the style's panel separator image,
// centred on the line.
TEST_F(RibbonPopupLook, SeparatorsBetweenElementsShowThePanelSeparatorImage)
{
    for (const OfficeStyle& style : {kOfficeStyles[0], kOfficeStyles[1], kOfficeStyles[4], kOfficeStyles[6]}) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        CLxToolBarImages& image = look->ribbonPanelSeparatorImages;
        ASSERT_GT(image.GetCount(), 0) << style.name;
        const CSize size = image.GetImageSize();
        CLxRibbonPanelMenu* menu = Open(PanelPopup);
        ASSERT_NE(nullptr, menu) << style.name;
        struct Host {
            const char* name;
            CLxBaseControlBar* bar;
        } hosts[] = {{"ribbon bar", &Bar()}, {"panel popup", &menu->GetPanelMenuBar()}};
        for (const Host& host : hosts) {
            TestSurface surface(40, size.cy + 20, RGB(1, 2, 3));
            // A one-pixel line at x = 20, as a separator element gives it.
            const CRect line(20, 10, 21, 10 + size.cy);
            look->DrawSeparator(&surface.Dc(), host.bar, line, TRUE);
            const int left = line.right - size.cx;
            for (int y : {size.cy / 3, size.cy / 2, 2 * size.cy / 3})
                for (int x = 0; x < size.cx; x++)
                    EXPECT_TRUE(Near(surface.Color(left + x, line.top + y), lxtest::StripPixel(image, x, y), 4))
                        << style.name << " " << host.name << " at " << x << "," << y;
        }
        menu->SendMessage(WM_CLOSE);
        PumpRibbon(30);
    }
}

namespace {

int DifferencesIn(const TestSurface& a, const TestSurface& b, const CRect& area)
{
    int count = 0;
    for (int y = std::max(0L, area.top); y < std::min<long>(area.bottom, a.Height()); y++)
        for (int x = std::max(0L, area.left); x < std::min<long>(area.right, a.Width()); x++)
            count += a.Color(x, y) != b.Color(x, y) ? 1 : 0;
    return count;
}

// The parts of a bar's picture where a separator element draws: the picture with the element, and the picture
// without it with the panel separator image put where the look draws it, centred on the element's line.
void ExpectSeparatorImageWhereTheElementDraws(CLxBaseRibbonElement* separator, CLxToolBarImages& image,
                                              const std::function<void(CDC&)>& paint, const CSize& size,
                                              const std::string& what)
{
    TestSurface drawn(size.cx, size.cy, RGB(1, 2, 3));
    paint(drawn.Dc());
    const CRect element = separator->rect;
    ASSERT_FALSE(element.IsRectEmpty()) << what;
    separator->rect.SetRectEmpty();
    TestSurface expected(size.cx, size.cy, RGB(1, 2, 3));
    paint(expected.Dc());
    TestSurface bare(size.cx, size.cy, RGB(1, 2, 3));
    paint(bare.Dc());
    separator->rect = element;
    CRect line(element.CenterPoint().x, element.top + 5, element.CenterPoint().x + 1, element.bottom - 5);
    line.left = line.right - image.GetImageSize().cx;
    image.DrawInRect(&expected.Dc(), line, 0, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(), 255);
    CRect area = element;
    area.InflateRect(image.GetImageSize().cx, 0);
    EXPECT_EQ(0, DifferencesIn(drawn, expected, area)) << what;
    EXPECT_GT(DifferencesIn(drawn, bare, area), image.GetImageSize().cy / 2) << what << ": no separator seen";
}

} // namespace

// A separator element between the buttons of a panel, on the ribbon and in the panel's popup, is drawn with the
// style's panel separator image.
TEST_F(RibbonPopupLook, ASeparatorElementShowsThePanelSeparatorImageOnTheBarAndInItsPopup)
{
    CLxRibbonPanel* font = home->GetPanel(1);
    ASSERT_TRUE(font->InsertSeparator(2));
    for (const OfficeStyle& style : {kOfficeStyles[0], kOfficeStyles[2], kOfficeStyles[4], kOfficeStyles[6]}) {
        UseStyle(style);
        Bar().ForceRecalcLayout();
        PumpRibbon(20);
        CLxVisualManager2007* look = Look();
        ASSERT_GT(look->ribbonPanelSeparatorImages.GetCount(), 0) << style.name;
        CRect client;
        Bar().GetClientRect(client);
        ExpectSeparatorImageWhereTheElementDraws(
            font->GetElement(2), look->ribbonPanelSeparatorImages, [this](CDC& dc) { Bar().PaintBar(&dc); },
            client.Size(), std::string(style.name) + " bar");
        CLxRibbonPanelMenu* menu = Open(PanelPopup);
        ASSERT_NE(nullptr, menu) << style.name;
        CLxRibbonPanelMenuBar& popupBar = menu->GetPanelMenuBar();
        CLxRibbonPanel* shown = popupBar.GetPanel();
        ASSERT_NE(nullptr, shown);
        CLxBaseRibbonElement* copy = nullptr;
        for (int i = 0; i < shown->GetCount(); i++)
            if (shown->GetElement(i)->IsKindOf(RUNTIME_CLASS(CLxRibbonSeparator)))
                copy = shown->GetElement(i);
        ASSERT_NE(nullptr, copy) << style.name;
        popupBar.GetClientRect(client);
        ExpectSeparatorImageWhereTheElementDraws(
            copy, look->ribbonPanelSeparatorImages, [menu](CDC& dc) { menu->GetMenuBar()->PaintBar(&dc); },
            client.Size(), std::string(style.name) + " popup");
        menu->SendMessage(WM_CLOSE);
        PumpRibbon(30);
    }
}

// The quick access toolbar's commands that do not fit stand on the inside of the style's quick access border image,
// not on the ribbon's background.
TEST_F(RibbonPopupLook, QuickAccessOverflowStandsOnTheInsideOfItsBorderImage)
{
    for (const OfficeStyle& style : {kOfficeStyles[0], kOfficeStyles[1], kOfficeStyles[4]}) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        ASSERT_TRUE(look->ribbonQatBorderRenderer.IsValid()) << style.name;
        CLxRibbonPanelMenu* menu = Open(QuickAccessPopup);
        ASSERT_NE(nullptr, menu) << style.name;
        CLxRibbonPanelMenuBar& popupBar = menu->GetPanelMenuBar();
        CRect client;
        popupBar.GetClientRect(client);
        TestSurface drawn(client.Width(), client.Height(), RGB(1, 2, 3));
        menu->GetMenuBar()->PaintBar(&drawn.Dc());
        TestSurface inside(client.Width(), client.Height(), RGB(1, 2, 3));
        look->ribbonQatBorderRenderer.FillInteriorStretched(&inside.Dc(), client, 0);
        TestSurface ribbon(client.Width(), client.Height(), RGB(1, 2, 3));
        look->FillRibbonBackground(&ribbon.Dc(), client);
        // The margin below the last command and left of the first.
        const CPoint points[] = {{1, client.bottom - 2}, {client.right / 2, client.bottom - 1}, {1, client.bottom / 2}};
        int distinct = 0;
        for (const CPoint& p : points) {
            EXPECT_EQ(inside.Color(p.x, p.y), drawn.Color(p.x, p.y))
                << style.name << " at " << p.x << "," << p.y << std::hex << ": " << drawn.Color(p.x, p.y);
            distinct += inside.Color(p.x, p.y) != ribbon.Color(p.x, p.y) ? 1 : 0;
        }
        EXPECT_GT(distinct, 0) << style.name << ": the ribbon's background would pass as well";
        Close(menu);
    }
}

// In a ribbon popup a horizontal separator starts after the menu's image column only while the popup's panel is
// in menu mode (a button's menu); otherwise it runs from the line's own start.
TEST_F(RibbonPopupLook, PopupSeparatorsLeaveTheImageColumnOnlyInMenuMode)
{
    for (const OfficeStyle& style : {kOfficeStyles[0], kOfficeStyles[1]}) {
        UseStyle(style);
        CLxVisualManager2007* look = Look();
        CLxRibbonPanelMenu* menu = Open(PanelPopup);
        ASSERT_NE(nullptr, menu) << style.name;
        CLxRibbonPanel* panel = menu->GetPanelMenuBar().GetPanel();
        ASSERT_NE(nullptr, panel);
        ASSERT_GT(menu->GetPanelMenuBar().GetGutterWidth(), 0);
        const int column = CLxToolBar::GetMenuImageSize().cx + look->GetMenuImageMargin() + 1;
        for (BOOL menuMode : {FALSE, TRUE}) {
            panel->menuMode = menuMode;
            TestSurface surface(200, 40, RGB(1, 2, 3));
            look->DrawSeparator(&surface.Dc(), &menu->GetPanelMenuBar(), CRect(4, 20, 120, 21), FALSE);
            const CRect start(4, 15, column, 25);
            const CRect middle(column + 4, 15, 110, 25);
            EXPECT_GT(surface.CountOtherThan(middle, RGB(1, 2, 3)), 0) << style.name << " " << menuMode;
            EXPECT_EQ(menuMode ? 0 : 1, surface.CountOtherThan(start, RGB(1, 2, 3)) > 0 ? 1 : 0)
                << style.name << " menu mode " << menuMode;
        }
        menu->SendMessage(WM_CLOSE);
        PumpRibbon(30);
    }
}
