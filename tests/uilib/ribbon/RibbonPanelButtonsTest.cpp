// A panel's launch button and collapsed-panel button on a real ribbon bar: key-tip place, accessibility, copies on
// the quick access toolbar and in menus; key tips of elements hidden in a collapsed panel; quick access copies of
// check-box and radio-style buttons; separators put into panels.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonQuickAccess.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/ribbon/RibbonUndoButton.h"
#include "uilib/toolbars/PopupMenu.h"

#include <memory>
#include <vector>

namespace {

constexpr UINT kReplaceMenuItemCmd = 0x9380;

void CloseOpenMenus()
{
    for (int i = 0; i < 4; ++i) {
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        if (menu == nullptr || menu->GetSafeHwnd() == nullptr)
            break;
        menu->DestroyWindow();
        PumpRibbon(20);
    }
}

// The panel shown by the open ribbon popup, or null.
CLxRibbonPanel* OpenPopupPanel()
{
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, CLxPopupMenu::GetActiveMenu());
    return menu != nullptr ? menu->GetPanelMenuBar().GetPanel() : nullptr;
}

class RibbonPanelButtonsTest : public RibbonBarTest {
protected:
    void TearDown() override
    {
        CloseOpenMenus();
        RibbonBarTest::TearDown();
    }
    CLxRibbonPanel* Panel(int index) { return home->GetPanel(index); }
    CLxRibbonPanel* Editing() { return Panel(3); }
};

// A collapsed-panel button that draws in the white-glyph look.
class WhiteGlyphPanelButton : public CLxRibbonDefaultPanelButton {
public:
    BOOL IsWhiteGlyphLook() override { return TRUE; }
};

// A strip of 32-bit images with alpha, each a solid opaque square of the colour given.
void FillAlphaStrip(CLxToolBarImages& strip, int side, COLORREF color)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<DWORD*>(bits);
    for (int i = 0; i < side * side; ++i)
        px[i] = 0xFF000000 | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    strip.SetImageSize(CSize(side, side));
    strip.AddImage(bitmap, TRUE);
    ::DeleteObject(bitmap);
}

} // namespace

TEST_F(RibbonPanelButtonsTest, LaunchButtonKeyTipHangsBelowItFlushWithThePanelsRightEdge)
{
    CLxRibbonPanel* font = Panel(1);
    CLxRibbonLaunchButton& launch = font->GetLaunchButton();
    ASSERT_FALSE(launch.rect.IsRectEmpty());
    launch.SetKeys(L"FN");
    CClientDC dc(&Bar());
    const CSize size = launch.GetKeyTipSize(&dc);
    ASSERT_NE(CSize(0, 0), size);
    EXPECT_EQ(CRect(font->rect.right - size.cx, launch.rect.bottom, font->rect.right, launch.rect.bottom + size.cy),
              launch.GetKeyTipRect(&dc, FALSE));
    // No keys, no place.
    launch.SetKeys(L"");
    Editing()->GetLaunchButton().SetKeys(L"");
    EXPECT_TRUE(launch.GetKeyTipRect(&dc, FALSE).IsRectEmpty());
}

TEST_F(RibbonPanelButtonsTest, LaunchButtonHasAPopupAndItsMenuCopyIsAPlainButtonNamedByItsTooltip)
{
    CLxRibbonLaunchButton& launch = Panel(1)->GetLaunchButton();
    launch.SetToolTipText(L"Font Settings");
    AccessibilityData data;
    ASSERT_TRUE(launch.SetAccData(&Bar(), data));
    EXPECT_NE(0, data.state & STATE_SYSTEM_HASPOPUP);

    std::unique_ptr<CLxBaseRibbonElement> copy(launch.CreateMenuItemCopy());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(RUNTIME_CLASS(CLxRibbonButton), copy->GetRuntimeClass());
    EXPECT_EQ(kFontLaunchCmd, copy->GetID());
    EXPECT_EQ(CString(L"Font Settings"), copy->GetText());
}

TEST_F(RibbonPanelButtonsTest, CollapsedPanelButtonDescribesAGroupOrADropDownGrid)
{
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    AccessibilityData data;
    ASSERT_TRUE(button.SetAccData(&Bar(), data));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.role);
    EXPECT_EQ(CString(L"group"), data.value);
    EXPECT_EQ(0, data.state);
    EXPECT_TRUE(data.defaultAction.IsEmpty());
    CRect screen = Editing()->rect;
    Bar().ClientToScreen(&screen);
    EXPECT_EQ(screen, CRect(data.location));

    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    ASSERT_TRUE(button.SetAccData(&Bar(), data));
    EXPECT_EQ(ROLE_SYSTEM_BUTTONDROPDOWNGRID, data.role);
    EXPECT_NE(0, data.state & STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(0, data.state & STATE_SYSTEM_PRESSED);
    EXPECT_EQ(CString(L"Open"), data.defaultAction);

    ASSERT_NE(nullptr, Editing()->ShowPopup());
    PumpRibbon(40);
    ASSERT_TRUE(button.IsDroppedDown());
    ASSERT_TRUE(button.SetAccData(&Bar(), data));
    EXPECT_NE(0, data.state & STATE_SYSTEM_PRESSED);
    EXPECT_EQ(CString(L"Close"), data.defaultAction);
}

TEST_F(RibbonPanelButtonsTest, APanelDescribesItselfAsAGroupWhetherExpandedOrCollapsed)
{
    const struct {
        int barWidth;
        bool collapsed;
    } cases[] = {{900, false}, {285, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.barWidth);
        SetBarWidth(c.barWidth);
        ASSERT_EQ(c.collapsed, Editing()->IsCollapsed() != FALSE);
        AccessibilityData data;
        ASSERT_TRUE(Editing()->SetAccData(&Bar(), data));
        EXPECT_EQ(CString(L"Editing"), data.name);
        EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.role);
        EXPECT_EQ(CString(L"Group"), data.value);
        EXPECT_EQ(0, data.state);
        EXPECT_TRUE(data.defaultAction.IsEmpty());
        CRect screen = Editing()->rect;
        Bar().ClientToScreen(&screen);
        EXPECT_EQ(screen, CRect(data.location));
    }
}

// A button of a ribbon popup that ends its work there (a popup dialog applied or closed) closes the popup, and sends
// its command when asked.
TEST_F(RibbonPanelButtonsTest, AButtonFinishingItsWorkInARibbonPopupClosesThePopup)
{
    const struct {
        BOOL notify;
        std::vector<UINT> commands;
    } cases[] = {{FALSE, {}}, {TRUE, {kFindCmd}}};
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notify);
        CLxPopupMenu* popup = Editing()->ShowPopup();
        ASSERT_NE(nullptr, popup);
        PumpRibbon(40);
        const HWND popupHandle = popup->GetSafeHwnd();
        auto* find = DYNAMIC_DOWNCAST(CLxRibbonButton, OpenPopupPanel()->GetElement(0));
        ASSERT_NE(nullptr, find);
        ASSERT_EQ(kFindCmd, find->GetID());
        frame->commands.clear();
        find->OnClickInMenu(c.notify);
        PumpRibbon(60);
        EXPECT_FALSE(::IsWindow(popupHandle));
        EXPECT_EQ(c.commands, frame->commands);
        CloseOpenMenus();
    }
    // In the ribbon itself the button only redraws.
    SetBarWidth(900);
    auto* find = DYNAMIC_DOWNCAST(CLxRibbonButton, Editing()->GetElement(0));
    ASSERT_NE(nullptr, find);
    frame->commands.clear();
    find->OnClickInMenu(FALSE);
    PumpRibbon(20);
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_TRUE(Bar().IsWindowVisible());
}

// A collapsed panel is one button the panel's height: framed as the panels beside it from top to bottom, its name
// under its image and a drop-down mark under the name.
TEST_F(RibbonPanelButtonsTest, ACollapsedPanelIsOneButtonThePanelsHeightWithItsNameAndADropDownMark)
{
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    const CRect rect = button.rect;
    ASSERT_EQ(Editing()->rect, rect);
    ASSERT_GT(rect.Height(), 60);
    CRect client;
    Bar().GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    Bar().PaintBar(&surface.Dc());
    // The etched frame of a panel on the button's left edge, near its top and near its bottom.
    for (int y : {rect.top + 6, rect.bottom - 6})
        EXPECT_EQ(g_globalUiData.barShadowColor, surface.Color(rect.left - 1, y)) << "no frame at " << y;
    // The mark: text-coloured pixels centred under the name.
    CClientDC dc(&Bar());
    CFont* old = dc.SelectObject(Bar().GetBarFont());
    const int nameBottom = rect.top + 5 + 16 + 20 + 2 + dc.GetTextExtent(L"Ag", 2).cy;
    dc.SelectObject(old);
    const CRect under(rect.CenterPoint().x - 6, nameBottom + 1, rect.CenterPoint().x + 6, nameBottom + 12);
    EXPECT_GT(surface.CountColor(under, g_globalUiData.barTextColor), 2) << "no drop-down mark under the name";
    // The name lies below the image.
    const CRect name(rect.left + 2, rect.top + 43, rect.right - 2, nameBottom);
    EXPECT_GT(surface.CountColor(name, g_globalUiData.barTextColor), 10) << "no name under the image";
}

// The popup of a collapsed panel shows each command's state as it opens: the checked command is checked, and after
// the state changed the next popup shows the new one.
TEST_F(RibbonPanelButtonsTest, ACollapsedPanelsPopupShowsTheCurrentCheckStates)
{
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    // Clicks a few pixels apart: two at one point would make a double click.
    int offset = 0;
    for (UINT checked : {kFindCmd, kReplaceCmd}) {
        SCOPED_TRACE(checked);
        frame->checkedCommand = checked;
        ClickBar(button.rect.CenterPoint() + CSize(0, offset));
        offset += 12;
        CLxRibbonPanel* shown = nullptr;
        for (int i = 0; i < 50 && shown == nullptr; ++i) {
            PumpRibbon(20);
            shown = OpenPopupPanel();
        }
        ASSERT_NE(nullptr, shown) << "no popup";
        for (UINT id : {kFindCmd, kReplaceCmd}) {
            CLxBaseRibbonElement* copy = shown->FindByID(id);
            ASSERT_NE(nullptr, copy) << id;
            EXPECT_EQ(id == checked ? 1 : 0, copy->IsChecked()) << id;
        }
        CloseOpenMenus();
    }
}

TEST_F(RibbonPanelButtonsTest, CollapsedGroupGoesOnTheQuickAccessToolbarAndOpensFromThere)
{
    CLxRibbonQuickAccessDefaultState defaults;
    defaults.AddCommand(kPasteCmd);
    Bar().SetQuickAccessDefaultState(defaults);
    SetBarWidth(285);
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    ASSERT_TRUE(button.CanBeAddedToQuickAccessToolbar());
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(&button));
    PumpRibbon(40);
    CLxRibbonQuickAccessToolbar& qat = Bar().GetQuickAccessToolbar();
    CLxBaseRibbonElement* copy = qat.FindCommand(&button);
    ASSERT_NE(nullptr, copy);
    auto* copyButton = DYNAMIC_DOWNCAST(CLxRibbonDefaultPanelButton, copy);
    ASSERT_NE(nullptr, copyButton);
    EXPECT_EQ(Editing(), copyButton->GetParentPanel());
    EXPECT_EQ(Editing()->GetDisplayName(), copyButton->toolTip);
    ASSERT_FALSE(copy->rect.IsRectEmpty());

    // A click on the copy opens the panel's popup with the panel's elements.
    ClickBar(copy->rect.CenterPoint());
    PumpRibbon(100);
    CLxRibbonPanel* shown = OpenPopupPanel();
    ASSERT_NE(nullptr, shown);
    ASSERT_EQ(Editing()->GetCount(), shown->GetCount());
    EXPECT_EQ(Editing()->GetElement(0), shown->GetElement(0)->GetOriginal());
    CloseOpenMenus();

    // Its key tip opens the same popup, also while the panel is expanded.
    SetBarWidth(900);
    ASSERT_FALSE(Editing()->IsCollapsed());
    copy->OnKeyTipPressed(FALSE);
    PumpRibbon(60);
    shown = OpenPopupPanel();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(Editing()->GetElement(0), shown->GetElement(0)->GetOriginal());
}

// The key tip of a collapsed group opens its popup as a click does: once, while no popup of it is open.
TEST_F(RibbonPanelButtonsTest, ACollapsedGroupsKeyTipOpensOnlyOnePopup)
{
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    button.OnKeyTipPressed(FALSE);
    PumpRibbon(60);
    CLxPopupMenu* first = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(button.IsDroppedDown());
    const HWND firstWnd = first->GetSafeHwnd();
    button.OnKeyTipPressed(FALSE);
    PumpRibbon(60);
    ASSERT_TRUE(::IsWindow(firstWnd));
    CLxPopupMenu* active = CLxPopupMenu::GetActiveMenu();
    EXPECT_EQ(firstWnd, active != nullptr ? active->GetSafeHwnd() : nullptr) << "a second popup opened";
    EXPECT_TRUE(button.IsDroppedDown());
}

// The collapsed group's copy in the quick access toolbar's overflow menu opens the group's popup under its own window,
// the overflow menu, also when it has no window of its own there; a command chosen in the popup reaches the frame.
TEST_F(RibbonPanelButtonsTest, ACollapsedGroupInTheOverflowMenuOpensUnderItAndItsCommandsReachTheFrame)
{
    CLxRibbonQuickAccessDefaultState defaults;
    defaults.AddCommand(kPasteCmd);
    Bar().SetQuickAccessDefaultState(defaults);
    for (UINT id : {kBoldCmd, kItalicCmd, kUnderlineCmd, kGrowCmd, kShrinkCmd})
        ASSERT_TRUE(Bar().AddToQuickAccessToolbar(home->FindByID(id)));
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(&button));
    // Tabs of a context leave the toolbar the caption row's width up to their caption.
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    CLxRibbonQuickAccessCustomizeButton* more = Bar().GetQuickAccessToolbar().GetCustomizeButton();
    ASSERT_GE(more->hiddenElements.GetSize(), 2) << "the group's copy does not overflow";
    for (bool ownWindow : {true, false}) {
        SCOPED_TRACE(ownWindow ? "the copy's window is the menu's" : "the copy has no window of its own");
        ClickBar(more->rect.CenterPoint());
        auto* overflow = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, CLxPopupMenu::GetActiveMenu());
        ASSERT_NE(nullptr, overflow);
        CLxRibbonPanelMenuBar& overflowBar = overflow->GetPanelMenuBar();
        CLxBaseRibbonElement* group = nullptr;
        for (int i = 0; i < overflowBar.GetPanel()->GetCount() && group == nullptr; ++i) {
            CLxBaseRibbonElement* element = overflowBar.GetPanel()->GetElement(i);
            if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonDefaultPanelButton)))
                group = element;
        }
        ASSERT_NE(nullptr, group) << "no group in the overflow menu";
        // Without a window of its own the copy is in the menu's all the same; its owner bar is the ribbon's.
        if (!ownWindow)
            group->SetParentWnd(nullptr);
        ASSERT_EQ(static_cast<CWnd*>(&overflowBar), group->GetParentWnd());
        CPoint at = group->rect.CenterPoint();
        overflowBar.ClientToScreen(&at);
        ClickScreenPoint(at);
        CLxRibbonPanelMenu* popup = nullptr;
        for (int i = 0; i < 50 && (popup == nullptr || popup == overflow); ++i) {
            PumpRibbon(20);
            popup = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, CLxPopupMenu::GetActiveMenu());
        }
        ASSERT_NE(nullptr, popup);
        ASSERT_NE(overflow, popup) << "no popup of the group";
        EXPECT_EQ(static_cast<CLxPopupMenu*>(popup), group->popupMenu);
        EXPECT_EQ(static_cast<CWnd*>(&overflowBar), popup->GetMenuBar()->GetOwner()) << "not under the overflow menu";
        CLxBaseRibbonElement* find = popup->GetPanelMenuBar().GetPanel()->FindByID(kFindCmd);
        ASSERT_NE(nullptr, find);
        CPoint findAt = find->rect.CenterPoint();
        popup->GetPanelMenuBar().ClientToScreen(&findAt);
        frame->commands.clear();
        ClickScreenPoint(findAt);
        for (int i = 0; i < 50 && frame->commands.empty(); ++i)
            PumpRibbon(20);
        EXPECT_EQ(std::vector<UINT>{kFindCmd}, frame->commands);
        CloseOpenMenus();
    }
}

TEST_F(RibbonPanelButtonsTest, CollapsedPanelButtonListsItselfUnlessItStandsForAMenuPanel)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 200, 100), frame, 1));
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    const int index = button.AddToListBox(&list, FALSE);
    ASSERT_GE(index, 0);
    EXPECT_EQ(&button, list.GetItemDataPtr(index));

    CLxRibbonMainPanel menuPanel;
    CLxRibbonDefaultPanelButton menuButton(&menuPanel);
    menuButton.SetText(L"Menu");
    EXPECT_EQ(-1, menuButton.AddToListBox(&list, FALSE));
    EXPECT_EQ(1, list.GetCount());
}

TEST_F(RibbonPanelButtonsTest, CollapsedPanelButtonDrawsItsNameRightOfTheImageColumnEnabled)
{
    CLxRibbonDefaultPanelButton& button = Editing()->GetDefaultButton();
    button.disabled = TRUE;
    TestSurface surface(200, 24);
    CFont* old = surface.Dc().SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    surface.Dc().SetTextColor(RGB(0, 0, 0));
    surface.Dc().SetBkMode(TRANSPARENT);
    button.DrawOnList(&surface.Dc(), L"Editing", 30, CRect(0, 0, 200, 24), FALSE, FALSE);
    surface.Dc().SelectObject(old);
    EXPECT_TRUE(button.IsDisabled());
    // The name stands after the image column and its 3-pixel gap, vertically centred.
    EXPECT_GT(surface.CountColor(CRect(33, 0, 200, 24), RGB(0, 0, 0)), 10);
    EXPECT_EQ(0, surface.CountColor(CRect(30, 0, 33, 24), RGB(0, 0, 0)));
}

TEST_F(RibbonPanelButtonsTest, WhiteGlyphLookDrawsTheStripImageInWhite)
{
    CLxToolBarImages strip;
    FillAlphaStrip(strip, 16, RGB(40, 80, 160));
    ASSERT_EQ(1, strip.GetCount());
    WhiteGlyphPanelButton button;
    button.imageList = &strip;
    button.smallImageIndex = 0;
    TestSurface surface(32, 32, RGB(0, 0, 0));
    button.DrawImage(&surface.Dc(), FALSE, CRect(8, 8, 24, 24));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(16, 16));
    EXPECT_EQ(0, surface.CountColor(CRect(0, 0, 32, 32), RGB(40, 80, 160)));

    // The ordinary look draws the image as it is.
    CLxRibbonDefaultPanelButton plain;
    plain.imageList = &strip;
    plain.smallImageIndex = 0;
    TestSurface ordinary(32, 32, RGB(0, 0, 0));
    plain.DrawImage(&ordinary.Dc(), FALSE, CRect(8, 8, 24, 24));
    EXPECT_EQ(RGB(40, 80, 160), ordinary.Color(16, 16));
}

// A separate small icon is the collapsed-panel button's image before its strip image and its `icon`; without one,
// the strip image, then `icon`.
TEST_F(RibbonPanelButtonsTest, CollapsedPanelButtonDrawsItsSmallIconBeforeItsStripImageAndIcon)
{
    const COLORREF stripColor = RGB(40, 80, 160);
    const COLORREF iconColor = RGB(200, 40, 40);
    const COLORREF smallColor = RGB(30, 170, 60);
    CLxToolBarImages strip;
    FillAlphaStrip(strip, 16, stripColor);
    CLxToolBarImages iconStrip;
    FillAlphaStrip(iconStrip, 16, iconColor);
    CLxToolBarImages smallStrip;
    FillAlphaStrip(smallStrip, 16, smallColor);
    HICON bigIcon = iconStrip.ExtractIcon(0);
    HICON small = smallStrip.ExtractIcon(0);
    ASSERT_NE(nullptr, bigIcon);
    ASSERT_NE(nullptr, small);
    struct Case {
        bool withStrip;
        bool withIcon;
        bool withSmall;
        COLORREF drawn;
    };
    const Case cases[] = {
        {true, true, true, smallColor},  {false, true, true, smallColor}, {true, false, true, smallColor},
        {true, true, false, stripColor}, {false, true, false, iconColor},
    };
    for (const Case& c : cases) {
        CLxRibbonDefaultPanelButton button;
        button.imageList = c.withStrip ? &strip : nullptr;
        button.smallImageIndex = c.withStrip ? 0 : -1;
        button.icon = c.withIcon ? bigIcon : nullptr;
        button.smallIcon = c.withSmall ? small : nullptr;
        TestSurface surface(32, 32, RGB(0, 0, 0));
        button.DrawImage(&surface.Dc(), FALSE, CRect(8, 8, 24, 24));
        EXPECT_EQ(c.drawn, surface.Color(16, 16)) << c.withStrip << c.withIcon << c.withSmall;
        button.icon = nullptr;
        button.smallIcon = nullptr;
    }
    ::DestroyIcon(bigIcon);
    ::DestroyIcon(small);
}

TEST_F(RibbonPanelButtonsTest, KeyTipOfAnElementHiddenInACollapsedPanelActsThroughThePanel)
{
    auto* replace = DYNAMIC_DOWNCAST(CLxRibbonButton, Editing()->GetElement(1));
    ASSERT_NE(nullptr, replace);
    replace->AddSubItem(new CLxRibbonButton(kReplaceMenuItemCmd, L"Replace All"));
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    CLxBaseRibbonElement* find = Editing()->GetElement(0);
    ASSERT_TRUE(find->rect.IsRectEmpty());

    // Without a menu the command goes out.
    frame->commands.clear();
    EXPECT_TRUE(find->OnKeyTipPressed(FALSE));
    PumpRibbon(40);
    EXPECT_EQ(std::vector<UINT>{kFindCmd}, frame->commands);

    // With one, the panel's popup opens and the element's copy there opens its menu.
    ASSERT_TRUE(replace->rect.IsRectEmpty());
    replace->OnKeyTipPressed(FALSE);
    PumpRibbon(100);
    auto* popup = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, Editing()->GetDefaultButton().popupMenu);
    ASSERT_NE(nullptr, popup);
    CLxRibbonPanel* shown = popup->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, shown);
    CLxBaseRibbonElement* copy = shown->GetElement(1);
    ASSERT_EQ(replace, copy->GetOriginal());
    EXPECT_TRUE(copy->IsDroppedDown());

    // An expanded panel's hidden element does nothing.
    CloseOpenMenus();
    SetBarWidth(900);
    find->rect.SetRectEmpty();
    frame->commands.clear();
    EXPECT_FALSE(find->OnKeyTipPressed(FALSE));
    PumpRibbon(20);
    EXPECT_TRUE(frame->commands.empty());
}

// In a collapsed panel's popup, a button's own menu opens under the button's copy there, not under the place the
// button would have on the ribbon bar.
TEST_F(RibbonPanelButtonsTest, AMenuOfAButtonInACollapsedPanelsPopupOpensUnderTheButton)
{
    auto* replace = DYNAMIC_DOWNCAST(CLxRibbonButton, Editing()->GetElement(1));
    ASSERT_NE(nullptr, replace);
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, kReplaceMenuItemCmd, L"Replace All");
    replace->SetMenu(items, TRUE);
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    CLxPopupMenu* popup = Editing()->ShowPopup();
    ASSERT_NE(nullptr, popup);
    PumpRibbon(40);
    CLxRibbonPanel* shown = OpenPopupPanel();
    ASSERT_NE(nullptr, shown);
    auto* copy = DYNAMIC_DOWNCAST(CLxRibbonButton, shown->GetElement(1));
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(replace, copy->GetOriginal());
    CWnd* host = copy->GetParentWnd();
    ASSERT_NE(nullptr, host);
    copy->NotifyBeforeShowMenu();
    PumpRibbon(40);
    ASSERT_TRUE(copy->IsDroppedDown());
    CLxPopupMenu* menu = copy->popupMenu;
    ASSERT_NE(nullptr, menu);
    CRect menuRect;
    menu->GetWindowRect(menuRect);
    CRect buttonScreen = copy->rect;
    host->ClientToScreen(buttonScreen);
    EXPECT_NEAR(buttonScreen.left, menuRect.left, 2) << "the menu opens at the button's left edge";
    EXPECT_NEAR(buttonScreen.bottom, menuRect.top, 2) << "the menu opens under the button";
    CloseOpenMenus();
    replace->SetMenu(nullptr);
    ::DestroyMenu(items);
}

// The undo list opened in a collapsed panel's popup and linked to it: its "Cancel" label closes the list alone, the
// popup stays.
TEST_F(RibbonPanelButtonsTest, TheUndoListsLabelInACollapsedPanelsPopupClosesOnlyTheList)
{
    auto* undo = new CLxRibbonUndoButton(kOutlineCmd, L"Undo", 0, 0);
    for (LPCWSTR action : {L"Typing", L"Bold", L"Paste", L"Delete", L"Indent"})
        undo->AddUndoAction(action);
    Editing()->Add(undo);
    SetBarWidth(285);
    ASSERT_TRUE(Editing()->IsCollapsed());
    CLxPopupMenu* popup = Editing()->ShowPopup();
    ASSERT_NE(nullptr, popup);
    const HWND popupHandle = popup->GetSafeHwnd();
    PumpRibbon(40);
    CLxRibbonPanel* shown = OpenPopupPanel();
    ASSERT_NE(nullptr, shown);
    CLxRibbonUndoButton* copy = nullptr;
    for (int i = 0; i < shown->GetCount(); ++i) {
        if (shown->GetElement(i)->GetOriginal() == undo)
            copy = DYNAMIC_DOWNCAST(CLxRibbonUndoButton, shown->GetElement(i));
    }
    ASSERT_NE(nullptr, copy);
    CWnd* host = copy->GetParentWnd();
    ASSERT_NE(nullptr, host);
    CPoint arrow = (copy->GetMenuRect().IsRectEmpty() ? copy->rect : copy->GetMenuRect()).CenterPoint();
    host->ClientToScreen(&arrow);
    ClickScreenPoint(arrow);
    PumpAppMessagesUntil([copy] { return copy->popupMenu != nullptr; });
    auto* list = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, copy->popupMenu);
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(::IsWindow(popupHandle));
    // Linked to the popup it opened from, as a sub-menu is: a sub-menu that closes by itself takes its parent along.
    list->SetParentPopupMenu(popup);
    CLxRibbonPanel* rows = list->GetPanelMenuBar().GetPanel();
    CLxBaseRibbonElement* label = nullptr;
    for (int i = 0; i < rows->GetCount(); ++i) {
        if (DYNAMIC_DOWNCAST(CLxRibbonUndoLabel, rows->GetElement(i)) != nullptr)
            label = rows->GetElement(i);
    }
    ASSERT_NE(nullptr, label);
    CPoint cancel = label->rect.CenterPoint();
    list->GetPanelMenuBar().ClientToScreen(&cancel);
    frame->commands.clear();
    ClickScreenPoint(cancel);
    EXPECT_TRUE(PumpAppMessagesUntil([copy] { return copy->popupMenu == nullptr; }));
    PumpRibbon(60);
    EXPECT_TRUE(::IsWindow(popupHandle)) << "the panel's popup stays open";
    EXPECT_EQ(popup, CLxPopupMenu::GetActiveMenu());
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonPanelButtonsTest, QuickAccessCopiesOfCheckAndRadioKindsAreCheckBoxesAndRadioButtons)
{
    struct Case {
        int kind;
        CRuntimeClass* expected; // null: no copy
    };
    const Case cases[] = {
        {0, RUNTIME_CLASS(CLxRibbonButton)},
        {1, RUNTIME_CLASS(CLxRibbonCheckBox)},
        {2, RUNTIME_CLASS(CLxRibbonRadioButton)},
        {3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CLxRibbonButton button(kRulerCmd, L"Ruler");
        button.quickAccessKind = c.kind;
        std::unique_ptr<CLxBaseRibbonElement> copy(button.CreateQuickAccessCopy());
        if (c.expected == nullptr) {
            EXPECT_EQ(nullptr, copy);
            continue;
        }
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(c.expected, copy->GetRuntimeClass());
        EXPECT_EQ(&button, copy->GetOriginal());
        EXPECT_TRUE(copy->isQuickAccessCopy);
        EXPECT_EQ(kRulerCmd, copy->GetID());
        EXPECT_EQ(CString(L"Ruler"), copy->GetText());
    }
}

// A check box or radio button copy of a window-list item is linked to nothing: not to the item's original, not to
// the item, and its sub-items not to the item's.
TEST_F(RibbonPanelButtonsTest, QuickAccessCheckAndRadioCopiesOfAWindowListItemHaveNoOriginal)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        CLxRibbonButton origin(kRulerCmd, L"Ruler");
        CLxRibbonButton item(kRulerCmd, L"Ruler");
        item.quickAccessKind = kind;
        item.isWindowListItem = TRUE;
        item.AddSubItem(new CLxRibbonButton(kRulerCmd + 1, L"Window 1"));
        std::unique_ptr<CLxBaseRibbonElement> alone(item.CreateQuickAccessCopy());
        ASSERT_NE(nullptr, alone);
        EXPECT_EQ(nullptr, alone->GetOriginal());
        auto* copy = DYNAMIC_DOWNCAST(CLxRibbonButton, alone.get());
        ASSERT_NE(nullptr, copy);
        ASSERT_EQ(1, copy->GetSubItemCount());
        EXPECT_EQ(nullptr, copy->GetSubItem(0)->GetOriginal());
        item.SetOriginal(&origin);
        ASSERT_EQ(&origin, item.GetOriginal());
        std::unique_ptr<CLxBaseRibbonElement> linked(item.CreateQuickAccessCopy());
        ASSERT_NE(nullptr, linked);
        EXPECT_EQ(nullptr, linked->GetOriginal());
        EXPECT_TRUE(linked->isQuickAccessCopy);
    }
}

TEST_F(RibbonPanelButtonsTest, UserMadeButtonHasAnImageOnlyWithoutAnOwnerBar)
{
    CLxRibbonButton button(kRulerCmd, L"Ruler", 0, 0);
    button.MarkAsCustom();
    EXPECT_TRUE(button.HasImage(FALSE));
    EXPECT_TRUE(button.HasImage(TRUE));
    button.SetParentCategory(home);
    EXPECT_FALSE(button.HasImage(FALSE));
    EXPECT_FALSE(button.HasImage(TRUE));
}

TEST_F(RibbonPanelButtonsTest, SeparatorsGoIntoPanelsVerticalOrHorizontalByThePanelsKind)
{
    CLxRibbonPanel panel(L"Plain");
    panel.parentCategory = home;
    panel.Add(new CLxRibbonButton(kRulerCmd, L"Ruler"));
    EXPECT_FALSE(panel.InsertSeparator(-1));
    EXPECT_FALSE(panel.InsertSeparator(2));
    EXPECT_EQ(1, panel.GetCount());
    ASSERT_TRUE(panel.InsertSeparator(0));
    panel.AddSeparator();
    ASSERT_EQ(3, panel.GetCount());
    for (int i : {0, 2}) {
        auto* separator = DYNAMIC_DOWNCAST(CLxRibbonSeparator, panel.GetElement(i));
        ASSERT_NE(nullptr, separator) << i;
        EXPECT_FALSE(separator->isHorizontal);
        EXPECT_EQ(home, separator->GetParentCategory());
    }

    CLxRibbonMainPanel menuPanel;
    menuPanel.AddSeparator();
    EXPECT_FALSE(menuPanel.InsertSeparator(5));
    ASSERT_TRUE(menuPanel.InsertSeparator(0));
    ASSERT_EQ(2, menuPanel.GetCount());
    for (int i : {0, 1}) {
        auto* separator = DYNAMIC_DOWNCAST(CLxRibbonSeparator, menuPanel.GetElement(i));
        ASSERT_NE(nullptr, separator) << i;
        EXPECT_TRUE(separator->isHorizontal);
    }
}
