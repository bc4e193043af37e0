// Drawing of menu items: check mark and radio dot in the image column, highlight, shortcut and sub-menu marker.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class MenuItemDrawTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING | MF_CHECKED, ID_FILE_NEW, L"&New\tCtrl+N");
        ::AppendMenuW(handle, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, ID_FILE_OPEN, L"&Open");
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_TOOL_ONE, L"One");
        ::AppendMenuW(handle, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
        menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(&frame, 100, 100, handle));
    }
    void TearDown() override
    {
        if (::IsWindow(menu->GetSafeHwnd()))
            menu->SendMessage(WM_CLOSE);
        ToolbarTest::TearDown();
    }
    // Draws one item at the surface's origin; the item's own rectangle size is kept.
    CRect DrawItem(TestSurface& surface, int index, BOOL highlighted)
    {
        auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(index));
        const CRect rect(CPoint(0, 0), item->m_rect.Size());
        surface.Fill(kWhite);
        CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
        item->DrawMenuItem(&surface.Dc(), rect, nullptr, FALSE, highlighted, TRUE);
        surface.Dc().SelectObject(old);
        return rect;
    }

    CLxPopupMenu* menu = nullptr;
};

} // namespace

TEST_F(MenuItemDrawTest, CheckedItemsShowTheirMarkInTheImageColumnOnly)
{
    TestSurface surface(200, 30);
    const CRect rect = DrawItem(surface, 0, FALSE);
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    const CRect column(0, 0, item->GetImageRect().right - item->m_rect.left, rect.bottom);
    const CRect checkMarkArea(column.left + 2, 2, column.right - 2, rect.bottom - 2);
    EXPECT_GT(surface.CountOtherThan(checkMarkArea, kWhite), 8);
    surface.SavePng("menu_item_checked");
    TestSurface radio(200, 30);
    DrawItem(radio, 1, FALSE);
    int differences = 0;
    for (int y = checkMarkArea.top; y < checkMarkArea.bottom; ++y) {
        for (int x = checkMarkArea.left; x < checkMarkArea.right; ++x)
            differences += surface.Color(x, y) != radio.Color(x, y);
    }
    EXPECT_GT(differences, 4) << "the radio dot and the check mark look alike";
}

TEST_F(MenuItemDrawTest, AHighlightedItemIsFilledAndTheShortcutStandsAtTheRight)
{
    TestSurface surface(200, 30);
    const CRect rect = DrawItem(surface, 0, TRUE);
    const GlobalUiData& g = g_globalUiData;
    EXPECT_EQ(g.highlightColor, surface.Color(rect.right - 3, rect.top + 2));
    // The shortcut text sits in the right half, clear of the sub-menu marker's place.
    const CRect rightHalf(rect.Width() / 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    EXPECT_GT(surface.CountOtherThan(rightHalf, g.highlightColor), 10);
    TestSurface plain(200, 30);
    DrawItem(plain, 0, FALSE);
    EXPECT_EQ(kWhite, plain.Color(rect.right - 3, rect.top + 2));
}

TEST_F(MenuItemDrawTest, ASubMenuItemShowsItsMarkerAtTheRightEnd)
{
    TestSurface surface(200, 30);
    const CRect rect = DrawItem(surface, 2, FALSE);
    const CRect marker(rect.right - 16, rect.top + 2, rect.right - 1, rect.bottom - 2);
    EXPECT_GT(surface.CountOtherThan(marker, kWhite), 3);
    TestSurface command(200, 30);
    DrawItem(command, 1, FALSE);
    EXPECT_EQ(0, command.CountOtherThan(marker, kWhite));
    surface.SavePng("menu_item_submenu");
}
