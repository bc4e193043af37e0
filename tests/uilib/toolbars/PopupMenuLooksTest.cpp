// An open popup menu with its sub-menu in every look: the border, the check mark, the disabled text and the image.
#include "MenuBarFixture.h"
#include "ToolbarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"
#include "uilib/visual/VisualManagerXP.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kCheckedItem = 33120;
constexpr UINT kDisabledItem = 33121;
constexpr UINT kPlainItem = 33122;
constexpr UINT kSubItem = 33123;
// Both the menu surface and the surface of the lone border start in this colour. A look that draws
// no border would leave it in both places and pass the equality check, so the test also demands
// that the border differs from it.
constexpr COLORREF kUnderMenus = RGB(255, 255, 255);

// One row of the test. The name ends up in the trace and in the picture's file name, so it has to
// be unique. A style of 0 or more also means that the test casts the manager to
// CLxVisualManager2007.
struct MenuLook {
    const char* name;
    CRuntimeClass* lookClass;
    int style; // the Office style, -1 for the looks without one
};

const MenuLook kMenuLooks[] = {
    {"base", RUNTIME_CLASS(CLxVisualManager), -1},
    {"xp", RUNTIME_CLASS(CLxVisualManagerXP), -1},
    {"2003", RUNTIME_CLASS(CLxVisualManager2003), -1},
    {"2007_blue", RUNTIME_CLASS(CLxVisualManager2007), CLxVisualManager2007::StyleBlue},
    {"2007_black", RUNTIME_CLASS(CLxVisualManager2007), CLxVisualManager2007::StyleBlack},
    {"2007_silver", RUNTIME_CLASS(CLxVisualManager2007), CLxVisualManager2007::StyleSilver},
    {"2007_aqua", RUNTIME_CLASS(CLxVisualManager2007), CLxVisualManager2007::StyleAqua},
    {"2010_blue", RUNTIME_CLASS(CLxVisualManager2010), CLxVisualManager2010::Style2010Blue},
    {"2010_black", RUNTIME_CLASS(CLxVisualManager2010), CLxVisualManager2010::Style2010Black},
    {"2010_silver", RUNTIME_CLASS(CLxVisualManager2010), CLxVisualManager2010::Style2010Silver},
};

// The default manager is cleared first because neighbouring rows can name the same class with
// another style. The style is set while no manager is named, and the class is named last, so the
// manager starts with its style and the 32-bit depth in place.
void UseMenuLook(const MenuLook& look)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    if (look.lookClass == RUNTIME_CLASS(CLxVisualManager2010))
        CLxVisualManager2010::SetStyle(look.style);
    else if (look.lookClass == RUNTIME_CLASS(CLxVisualManager2007))
        CLxVisualManager2007::SetStyle(look.style);
    g_globalUiData.bitsPerPixel = 32;
    CLxVisualManager::SetDefaultManager(look.lookClass);
}

// The sum of the three channel differences, from 0 for equal colours to 765 between black and
// white. RGB(200,10,10) against RGB(180,30,10) gives 20 + 20 + 0 = 40. The limits 120 and 150 in
// the test are on this scale.
int ColorDistance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The largest distance of any pixel of the rectangle from the colour.
int MaxContrast(const TestSurface& surface, const CRect& rect, COLORREF back)
{
    // An empty rectangle keeps this 0, so a misplaced text area fails the lower limit of the
    // disabled text instead of passing unseen.
    int most = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            most = std::max(most, ColorDistance(surface.Color(x, y), back));
    return most;
}

// An item's rectangle in the surface.
CRect MenuItemRect(CLxPopupMenu* menu, int index, CPoint origin)
{
    // Button rectangles are in the bar's client coordinates. They go to the screen first and then
    // back by the surface's origin: with the origin at (196,196), an item at (203,205) on the
    // screen starts at (7,9) in the surface.
    CRect rect = menu->GetMenuBar()->GetButton(index)->m_rect;
    menu->GetMenuBar()->ClientToScreen(rect);
    rect.OffsetRect(-origin);
    return rect;
}

// The colour of the menu's own border at the middle of its left edge, drawn alone by the current look.
COLORREF LookBorderColor(CLxPopupMenu* menu, const CSize& size)
{
    TestSurface alone(size.cx, size.cy, kUnderMenus);
    CLxVisualManager::GetInstance()->DrawPopupMenuBorder(&alone.Dc(), menu, CRect(CPoint(0, 0), size));
    return alone.Color(0, size.cy / 2);
}

class PopupMenuLooks : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        g_globalUiData.UpdateSysColors();
        // With MFC's automatic enabling on, commands without a handler would be greyed when the
        // menu updates, and the plain item could no longer serve as the enabled one.
        frame.m_bAutoMenuEnable = FALSE;
        ASSERT_TRUE(CLxToolBar::RegisterToolBarImages(IDR_TOOLS));
        CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
        // The setting is shared by all popup menus, so it is kept here before it is set to 0 and
        // put back in TearDown. Without animation the menu has its final size as soon as it is
        // created.
        previousAnimation = CLxPopupMenu::AnimationType;
        CLxPopupMenu::AnimationType = 0;
    }
    void TearDown() override
    {
        CLxPopupMenu::AnimationType = previousAnimation;
        CLxVisualManager::SetDefaultManager(nullptr);
        ToolbarTest::TearDown();
    }

    // An image item, a checked and a disabled one, a separator and a sub-menu.
    static HMENU BuildMenu()
    {
        // The test addresses the items by position: 0 image, 1 checked, 2 disabled, 3 plain, 4
        // separator, 5 sub-menu. The sub-menu has to stay last because the End key is used to
        // reach it.
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, ID_TOOL_ONE, L"&Open Mailbox");
        ::AppendMenuW(menu, MF_STRING | MF_CHECKED, kCheckedItem, L"&Checked");
        ::AppendMenuW(menu, MF_STRING | MF_GRAYED, kDisabledItem, L"&Disabled");
        ::AppendMenuW(menu, MF_STRING, kPlainItem, L"&Plain");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_TOOL_TWO, L"&Second image");
        ::AppendMenuW(sub, MF_STRING, kSubItem, L"&Text only");
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
        return menu;
    }

    int previousAnimation = 0;
};

} // namespace

// Both menus of a look are rendered into one surface whose origin is a screen point, and
// everything after that is checked by reading pixels at positions taken from the live windows.
TEST_F(PopupMenuLooks, AnOpenMenuWithItsSubMenuInEveryLook)
{
    for (const MenuLook& look : kMenuLooks) {
        SCOPED_TRACE(look.name);
        UseMenuLook(look);
        if (look.style >= 0) {
            ASSERT_TRUE(static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance())->CanDraw());
        }
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(&frame, 200, 200, BuildMenu()));
        PumpAppMessages(20);
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        ASSERT_EQ(6, bar->GetCount());
        menu->SendMessage(WM_KEYDOWN, VK_END);
        menu->SendMessage(WM_KEYDOWN, VK_RIGHT);
        PumpAppMessages(40);
        CLxPopupMenu* sub = CLxPopupMenu::GetActiveMenu();
        ASSERT_NE(nullptr, sub);
        ASSERT_NE(menu, sub);
        PumpAppMessages(40);

        CRect menuRect;
        menu->GetWindowRect(menuRect);
        CRect subRect;
        sub->GetWindowRect(subRect);
        CRect area;
        area.UnionRect(menuRect, subRect);
        // The margin keeps untouched white around both menus. A union of (200,200)-(400,350) grows
        // to (196,196)-(412,362), which gives a surface of 216 by 166 with its origin at
        // (196,196).
        area.InflateRect(4, 4, 12, 12);
        const CPoint origin = area.TopLeft();
        TestSurface surface(area.Width(), area.Height(), kUnderMenus);
        // The parent is drawn first, so that the sub-menu covers it where the two overlap.
        RenderMenu(surface, menu, origin);
        RenderMenu(surface, sub, origin);
        EXPECT_TRUE(surface.SavePng(std::string("popup_menu_") + look.name));

        // The border is the look's own, on both menus.
        const int depth = menu->GetShadowDepth();
        // The window includes the shadow strips at the right and the bottom, the border does not.
        // A window of 154 by 104 with a depth of 4 has a border of 150 by 100.
        const CSize menuSize(menuRect.Width() - depth, menuRect.Height() - depth);
        const COLORREF border = LookBorderColor(menu, menuSize);
        EXPECT_EQ(border, surface.Color(menuRect.left - origin.x, menuRect.top + menuSize.cy / 2 - origin.y));
        EXPECT_NE(kUnderMenus, border);

        const CRect image = MenuItemRect(menu, 0, origin);
        const CRect checked = MenuItemRect(menu, 1, origin);
        const CRect disabled = MenuItemRect(menu, 2, origin);
        const CRect plain = MenuItemRect(menu, 3, origin);
        const int gutter = bar->GetGutterWidth();
        // The item's image: its own blue in the image column.
        const CRect imageColumn(image.left, image.top, image.left + gutter, image.bottom);
        EXPECT_GT(surface.CountColor(imageColumn, FixtureColors::tools[0]), 10);
        // The check mark stands out of the image column: many pixels far from the column's colour there.
        const COLORREF columnBack = surface.Color(plain.left + gutter / 2, plain.top + 2);
        // The two pixels left out on each side keep the edges of the item and of the column out of
        // the count.
        const CRect markArea(checked.left + 2, checked.top + 2, checked.left + gutter - 2, checked.bottom - 2);
        int markPixels = 0;
        for (int y = markArea.top; y < markArea.bottom; ++y)
            for (int x = markArea.left; x < markArea.right; ++x)
                markPixels += ColorDistance(surface.Color(x, y), columnBack) > 150;
        EXPECT_GT(markPixels, 8);
        // Disabled text is readable but weaker than the text of an enabled item.
        const COLORREF itemBack = surface.Color(plain.right - 4, plain.top + plain.Height() / 2);
        const CRect disabledText(disabled.left + gutter + 2, disabled.top + 2, disabled.right - 4, disabled.bottom - 2);
        const CRect plainText(plain.left + gutter + 2, plain.top + 2, plain.right - 4, plain.bottom - 2);
        const int weak = MaxContrast(surface, disabledText, itemBack);
        const int strong = MaxContrast(surface, plainText, itemBack);
        EXPECT_GT(weak, 120) << "disabled text too faint";
        EXPECT_LT(weak, strong) << "disabled text as strong as enabled text";
        // The separator is a line across the text column, not a mark in its middle.
        const CRect separator = MenuItemRect(menu, 4, origin);
        // The longest row decides, not the total: with a width of 150 and a gutter of 24, one row
        // needs more than 63 drawn pixels, which a small mark in the middle cannot reach.
        int longestRow = 0;
        for (int y = separator.top; y < separator.bottom; ++y) {
            int drawn = 0;
            for (int x = separator.left + gutter; x < separator.right; ++x)
                drawn += surface.Color(x, y) != itemBack;
            longestRow = std::max(longestRow, drawn);
        }
        EXPECT_GT(longestRow, (separator.Width() - gutter) / 2) << "separator";
        // The item whose sub-menu is open is drawn highlighted: its face differs from the plain item's.
        const CRect more = MenuItemRect(menu, 5, origin);
        EXPECT_NE(itemBack, surface.Color(more.right - 20, more.top + more.Height() / 2));

        sub->SendMessage(WM_CLOSE);
        if (::IsWindow(menu->GetSafeHwnd()))
            menu->SendMessage(WM_CLOSE);
        PumpAppMessages(20);
    }
}
