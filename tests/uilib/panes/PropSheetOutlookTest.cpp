// A property sheet in the outlook-bar look: its pages as shortcut buttons of one page of an outlook bar beside
// the property page, a clicked button switching pages, and the active page's button marked.
#include "framework/Pch.h"
#include "tests/TestApp.h"

#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/PropSheetPane.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr UINT kSheetPages[] = {7101, 7102, 7103};

class PropSheetOutlookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            main.CreateEx(0, L"STATIC", L"Sheet owner", WS_POPUP | WS_VISIBLE, CRect(80, 80, 380, 280), nullptr, 0));
        for (UINT id : kSheetPages)
            pages.push_back(std::make_unique<CLxPropertyPage>(id));
        sheet.SetLook(CLxPropertySheet::LookOutlookBar, 120);
        for (auto& page : pages)
            sheet.AddPage(page.get());
        ASSERT_TRUE(sheet.Create(&main));
        PumpAppMessages(30);
    }
    void TearDown() override
    {
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
        main.DestroyWindow();
        PumpAppMessages();
    }
    CLxPropSheetPane* NavigationPage()
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxOutlookBar, sheet.navigationOutlook);
        CLxBaseTabWnd* tabs = bar != nullptr ? bar->GetTabWindow() : nullptr;
        return tabs != nullptr ? DYNAMIC_DOWNCAST(CLxPropSheetPane, tabs->GetTabWnd(0)) : nullptr;
    }

    CWnd main;
    std::vector<std::unique_ptr<CLxPropertyPage>> pages;
    CLxPropertySheet sheet;
};

TEST_F(PropSheetOutlookTest, PagesAreShortcutButtonsBesideThePropertyPage)
{
    ASSERT_NE(nullptr, sheet.navigationOutlook);
    CLxPropSheetPane* navigation = NavigationPage();
    ASSERT_NE(nullptr, navigation);
    ASSERT_EQ(3, navigation->GetCount());
    const wchar_t* labels[] = {L"General", L"Filters", L"Export"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CString(labels[i]), navigation->GetButton(i)->m_strText) << i;
    EXPECT_TRUE(navigation->GetButtonStyle(0) & kButtonChecked) << "the active page's button";
    EXPECT_FALSE(navigation->GetButtonStyle(1) & kButtonChecked);

    CRect bar;
    sheet.navigationOutlook->GetWindowRect(bar);
    CRect page;
    sheet.GetActivePage()->GetWindowRect(page);
    EXPECT_LE(bar.right, page.left) << "the bar stands left of the page";
    EXPECT_GT(bar.Height(), 0);
}

TEST_F(PropSheetOutlookTest, ClickingAButtonShowsItsPage)
{
    CLxPropSheetPane* navigation = NavigationPage();
    ASSERT_NE(nullptr, navigation);
    const CPoint point = navigation->GetButton(2)->m_rect.CenterPoint();
    navigation->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    navigation->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    navigation->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    PumpAppMessages(20);
    EXPECT_EQ(2, sheet.GetActiveIndex());
    EXPECT_TRUE(navigation->GetButtonStyle(2) & kButtonChecked);
    EXPECT_FALSE(navigation->GetButtonStyle(0) & kButtonChecked);

    sheet.SetActivePage(1);
    PumpAppMessages(20);
    EXPECT_TRUE(navigation->GetButtonStyle(1) & kButtonChecked) << "the bar follows the sheet";
}

} // namespace
