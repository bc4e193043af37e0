// The ribbon's quick access toolbar on a real frame: its place above or below the ribbon, copies that send the
// original's command, adding and removing by the bar's context menu, the customise menu, saved state; the bar's
// tooltips; and the context captions drawn over their tabs.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonSlider.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"

#include <string>
#include <utility>

// A button that notes how it was asked to look the last time it drew.
class DrawStateProbe : public CLxRibbonButton {
    DECLARE_DYNCREATE(DrawStateProbe)
public:
    DrawStateProbe() = default;
    DrawStateProbe(UINT commandId, LPCTSTR label) : CLxRibbonButton(commandId, label) {}
    void Draw(CDC* pDC) override
    {
        drawnDisabled = IsDisabled();
        drawnForcedLook = forcedDisabledLook;
        CLxRibbonButton::Draw(pDC);
    }
    BOOL drawnDisabled = -1;
    BOOL drawnForcedLook = -1;
};
IMPLEMENT_DYNCREATE(DrawStateProbe, CLxRibbonButton)

namespace {

BOOL QatRectsOverlap(const CRect& a, const CRect& b)
{
    CRect both;
    return both.IntersectRect(a, b);
}

void ExpectQatInside(const CRect& inner, const CRect& outer, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_FALSE(inner.IsRectEmpty());
    EXPECT_GE(inner.left, outer.left);
    EXPECT_GE(inner.top, outer.top);
    EXPECT_LE(inner.right, outer.right);
    EXPECT_LE(inner.bottom, outer.bottom);
}

// Closes whatever popup menu is left open, so that no test waits on one.
void CloseQatMenus()
{
    for (int i = 0; i < 4; ++i) {
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        if (menu == nullptr || menu->GetSafeHwnd() == nullptr)
            break;
        menu->DestroyWindow();
        PumpRibbon(20);
    }
}

// The item of the open popup menu with the text, or null.
CLxToolbarButton* QatMenuItem(const CString& text, CWnd*& barWnd)
{
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    if (menu == nullptr || menu->GetMenuBar() == nullptr)
        return nullptr;
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    barWnd = bar;
    for (int i = 0; i < bar->GetCount(); ++i) {
        CLxToolbarButton* item = bar->GetButton(i);
        if (item != nullptr && item->m_strText == text)
            return item;
    }
    return nullptr;
}

class RibbonQuickAccessTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        CLxRibbonQuickAccessDefaultState defaults;
        defaults.AddCommand(kPasteCmd);
        defaults.AddCommand(kCutCmd);
        defaults.AddCommand(kBoldCmd, FALSE);
        Bar().SetQuickAccessDefaultState(defaults);
        PumpRibbon(40);
    }
    void TearDown() override
    {
        CloseQatMenus();
        RibbonBarTest::TearDown();
    }

    CLxRibbonQuickAccessToolbar& Qat() { return Bar().GetQuickAccessToolbar(); }
    std::vector<UINT> QatCommands()
    {
        CArray<UINT, UINT> ids;
        Bar().GetQuickAccessCommands(ids);
        return std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize());
    }
    CLxBaseRibbonElement* HomeElement(UINT id) { return home->FindByID(id); }
    // Narrows the bar until the Home category's Editing panel collapses, and opens its popup.
    void OpenCollapsedEditingPanel(CLxRibbonPanelMenu*& popup)
    {
        SetBarWidth(285);
        CLxRibbonPanel* editing = home->GetPanel(3);
        ASSERT_TRUE(editing->IsCollapsed());
        popup = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, editing->ShowPopup());
        ASSERT_NE(nullptr, popup);
        PumpRibbon(60);
    }

    // Right-clicks a point of the bar by real input.
    void RightClickBar(CPoint point)
    {
        Bar().ClientToScreen(&point);
        ::SetCursorPos(point.x, point.y);
        PumpRibbon(30);
        INPUT inputs[2] = {ScreenMouseInput(MOUSEEVENTF_RIGHTDOWN), ScreenMouseInput(MOUSEEVENTF_RIGHTUP)};
        ::SendInput(2, inputs, sizeof(INPUT));
        PumpRibbon(150);
    }
    // Clicks the item of the open menu by real input; FALSE when the menu has no such item.
    BOOL ChooseMenuItem(const CString& text)
    {
        CWnd* barWnd = nullptr;
        CLxToolbarButton* item = QatMenuItem(text, barWnd);
        if (item == nullptr)
            return FALSE;
        CPoint centre = item->m_rect.CenterPoint();
        barWnd->ClientToScreen(&centre);
        // The menu highlights the item under the pointer first; the click then chooses it.
        ::SetCursorPos(centre.x - 2, centre.y);
        PumpRibbon(60);
        INPUT inputs[3] = {ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, centre),
                           ScreenMouseInput(MOUSEEVENTF_LEFTDOWN), ScreenMouseInput(MOUSEEVENTF_LEFTUP)};
        ::SendInput(1, &inputs[0], sizeof(INPUT));
        PumpRibbon(100);
        ::SendInput(2, &inputs[1], sizeof(INPUT));
        PumpRibbon(200);
        return TRUE;
    }
    void ExpectLaidOutApart()
    {
        CRect client;
        Bar().GetClientRect(client);
        ExpectQatInside(Qat().rect, client, "toolbar");
        for (int i = 0; i < Qat().GetCount(); ++i) {
            const CRect member = Qat().GetElement(i)->rect;
            if (member.IsRectEmpty())
                continue; // hidden for want of room
            ExpectQatInside(member, client, "member");
            EXPECT_FALSE(QatRectsOverlap(member, home->GetTab().rect)) << i;
            EXPECT_FALSE(QatRectsOverlap(member, view->GetTab().rect)) << i;
            EXPECT_FALSE(QatRectsOverlap(member, home->rect)) << i;
            for (int k = i + 1; k < Qat().GetCount(); ++k)
                EXPECT_FALSE(QatRectsOverlap(member, Qat().GetElement(k)->rect)) << i << " " << k;
        }
    }
};

} // namespace

TEST_F(RibbonQuickAccessTest, HoldsCopiesOfTheVisibleDefaultCommandsAndTheCustomiseButtonLast)
{
    EXPECT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd}), QatCommands());
    ASSERT_EQ(3, Qat().GetCount());
    CLxBaseRibbonElement* paste = Qat().GetElement(0);
    EXPECT_TRUE(paste->isQuickAccessCopy);
    EXPECT_EQ(HomeElement(kPasteCmd), paste->GetOriginal());
    EXPECT_EQ(CString(L"1"), paste->GetKeys());
    EXPECT_EQ(CString(L"2"), Qat().GetElement(1)->GetKeys());
    EXPECT_TRUE(Qat().GetElement(2)->IsKindOf(RUNTIME_CLASS(CLxRibbonQuickAccessCustomizeButton)));
    EXPECT_EQ(Qat().GetElement(2)->rect.left,
              Qat().commandsRect.right - CLxVisualManager::GetInstance()->GetRibbonQATLeftMargin());
}

TEST_F(RibbonQuickAccessTest, LiesAboveTheTabsOrBelowThePageInsideTheBar)
{
    ASSERT_TRUE(Bar().IsQuickAccessToolbarOnTop());
    ExpectLaidOutApart();
    EXPECT_LE(Qat().rect.bottom, home->GetTab().rect.top);
    EXPECT_EQ(Bar().GetCaptionRowRect().bottom, home->GetTab().rect.top);

    Bar().SetQuickAccessToolbarOnTop(FALSE);
    PumpRibbon(40);
    ExpectLaidOutApart();
    EXPECT_GE(Qat().rect.top, home->rect.bottom);
    // With no caption row the tabs go back to the top.
    EXPECT_EQ(0, home->GetTab().rect.top);

    Bar().SetQuickAccessToolbarOnTop(TRUE);
    PumpRibbon(40);
    ExpectLaidOutApart();
    EXPECT_LE(Qat().rect.bottom, home->GetTab().rect.top);
}

TEST_F(RibbonQuickAccessTest, ClickOnACopyReachesTheOriginalsTarget)
{
    frame->commands.clear();
    ClickBar(Qat().GetElement(1)->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kCutCmd}, frame->commands);
    Bar().SetQuickAccessToolbarOnTop(FALSE);
    PumpRibbon(40);
    ClickBar(Qat().GetElement(0)->rect.CenterPoint());
    EXPECT_EQ((std::vector<UINT>{kCutCmd, kPasteCmd}), frame->commands);
}

TEST_F(RibbonQuickAccessTest, ContextMenuAddsAnElementAndRemovesItsCopy)
{
    CLxBaseRibbonElement* bold = HomeElement(kBoldCmd);
    ASSERT_NE(nullptr, bold);
    RightClickBar(bold->rect.CenterPoint());
    ASSERT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    ASSERT_TRUE(ChooseMenuItem(L"Add to Quick Access Toolbar"));
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    ASSERT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd, kBoldCmd}), QatCommands());
    CLxBaseRibbonElement* copy = Qat().GetElement(2);
    EXPECT_EQ(bold, copy->GetOriginal());
    EXPECT_EQ(CString(L"3"), copy->GetKeys());
    ExpectLaidOutApart();

    // The element already on the toolbar offers no second copy.
    RightClickBar(bold->rect.CenterPoint());
    CWnd* barWnd = nullptr;
    CLxToolbarButton* add = QatMenuItem(L"Add to Quick Access Toolbar", barWnd);
    ASSERT_NE(nullptr, add);
    EXPECT_NE(0u, add->m_nStyle & kButtonDisabled);
    CloseQatMenus();

    RightClickBar(copy->rect.CenterPoint());
    ASSERT_TRUE(ChooseMenuItem(L"Remove from Quick Access Toolbar"));
    EXPECT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd}), QatCommands());
    // The original stays in its panel.
    EXPECT_EQ(bold, HomeElement(kBoldCmd));
}

TEST_F(RibbonQuickAccessTest, RightClickInACollapsedPanelsPopupAddsTheRibbonsOwnElement)
{
    CLxRibbonPanelMenu* popup = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCollapsedEditingPanel(popup));
    CLxRibbonPanelMenuBar& menuBar = popup->GetPanelMenuBar();
    CLxBaseRibbonElement* findCopy = menuBar.GetPanel()->GetElement(0);
    ASSERT_EQ(kFindCmd, findCopy->GetID());
    ASSERT_NE(HomeElement(kFindCmd), findCopy);
    CPoint at = findCopy->rect.CenterPoint();
    menuBar.ClientToScreen(&at);
    Bar().ScreenToClient(&at);
    RightClickBar(at);
    CLxPopupMenu* context = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, context);
    EXPECT_NE(static_cast<CLxPopupMenu*>(popup), context);
    ASSERT_TRUE(ChooseMenuItem(L"Add to Quick Access Toolbar"));
    ASSERT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd, kFindCmd}), QatCommands());
    EXPECT_EQ(HomeElement(kFindCmd), Qat().GetElement(2)->GetOriginal());
}

// The context menu shown over a ribbon popup goes alone when it closes without a command (the popup is the active
// menu again); a command chosen in it closes the popup too.
TEST_F(RibbonQuickAccessTest, AContextMenuOverARibbonPopupClosesAloneButItsCommandClosesThePopup)
{
    SetBarWidth(285);
    CLxRibbonPanel* editing = home->GetPanel(3);
    ASSERT_TRUE(editing->IsCollapsed());
    auto* popup = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, editing->ShowPopup());
    ASSERT_NE(nullptr, popup);
    PumpRibbon(60);
    const HWND popupWnd = popup->GetSafeHwnd();
    CLxRibbonPanelMenuBar& menuBar = popup->GetPanelMenuBar();
    CPoint at = menuBar.GetPanel()->GetElement(0)->rect.CenterPoint();
    menuBar.ClientToScreen(&at);
    Bar().ScreenToClient(&at);

    // Closed by itself (as a click outside it closes it) while the pointer rests on the popup.
    RightClickBar(at);
    CLxPopupMenu* context = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, context);
    ASSERT_NE(static_cast<CLxPopupMenu*>(popup), context);
    const HWND contextWnd = context->GetSafeHwnd();
    context->SendMessage(WM_CLOSE);
    PumpRibbon(60);
    EXPECT_FALSE(::IsWindow(contextWnd));
    ASSERT_TRUE(::IsWindow(popupWnd)) << "the popup closed with the context menu";
    EXPECT_EQ(static_cast<CLxPopupMenu*>(popup), CLxPopupMenu::GetActiveMenu());

    RightClickBar(at);
    ASSERT_NE(static_cast<CLxPopupMenu*>(popup), CLxPopupMenu::GetActiveMenu());
    ASSERT_TRUE(ChooseMenuItem(L"Add to Quick Access Toolbar"));
    PumpRibbon(60);
    EXPECT_FALSE(::IsWindow(popupWnd));
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd, kFindCmd}), QatCommands());
}

TEST_F(RibbonQuickAccessTest, AppsKeyInARibbonPopupOffersTheMenuForTheFocusedElement)
{
    CLxRibbonPanelMenu* popup = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCollapsedEditingPanel(popup));
    popup->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    PumpRibbon(20);
    CLxBaseRibbonElement* focused = popup->GetPanelMenuBar().GetFocusedElement();
    ASSERT_NE(nullptr, focused);
    ASSERT_NE(nullptr, focused->GetOriginal());
    const UINT focusedId = focused->GetID();
    popup->SendMessage(WM_KEYDOWN, VK_APPS, 0);
    PumpRibbon(100);
    CLxPopupMenu* context = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, context);
    ASSERT_NE(static_cast<CLxPopupMenu*>(popup), context);
    CWnd* barWnd = nullptr;
    CLxToolbarButton* add = QatMenuItem(L"Add to Quick Access Toolbar", barWnd);
    ASSERT_NE(nullptr, add);
    EXPECT_EQ(0u, add->m_nStyle & kButtonDisabled);
    ASSERT_TRUE(ChooseMenuItem(L"Add to Quick Access Toolbar"));
    ASSERT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd, focusedId}), QatCommands());
    EXPECT_EQ(HomeElement(focusedId), Qat().GetElement(2)->GetOriginal());
}

// Without a focused element the Apps key opens the menu at the ribbon bar's corner (5 pixels into its client area),
// for no element, not under the pointer.
TEST_F(RibbonQuickAccessTest, AppsKeyInARibbonPopupWithoutAFocusedElementOpensAtTheRibbonsCorner)
{
    CLxRibbonPanelMenu* popup = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCollapsedEditingPanel(popup));
    CLxRibbonPanelMenuBar& menuBar = popup->GetPanelMenuBar();
    CPoint at = menuBar.GetPanel()->GetElement(0)->rect.CenterPoint();
    menuBar.ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
    PumpRibbon(30);
    ASSERT_EQ(nullptr, menuBar.GetFocusedElement());
    popup->SendMessage(WM_KEYDOWN, VK_APPS, 0);
    PumpRibbon(100);
    CLxPopupMenu* context = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, context);
    ASSERT_NE(static_cast<CLxPopupMenu*>(popup), context);
    CWnd* barWnd = nullptr;
    EXPECT_EQ(nullptr, QatMenuItem(L"Add to Quick Access Toolbar", barWnd));
    CPoint corner(5, 5);
    Bar().ClientToScreen(&corner);
    CRect shown;
    context->GetWindowRect(&shown);
    EXPECT_EQ(corner, shown.TopLeft());
}

TEST_F(RibbonQuickAccessTest, ContextMenuMovesTheToolbarBelowTheRibbonAndBack)
{
    RightClickBar(HomeElement(kFindCmd)->rect.CenterPoint());
    ASSERT_TRUE(ChooseMenuItem(L"Show Quick Access Toolbar below the Ribbon"));
    EXPECT_FALSE(Bar().IsQuickAccessToolbarOnTop());
    EXPECT_GE(Qat().rect.top, home->rect.bottom);
    RightClickBar(TabCentre(view));
    ASSERT_TRUE(ChooseMenuItem(L"Show Quick Access Toolbar above the Ribbon"));
    EXPECT_TRUE(Bar().IsQuickAccessToolbarOnTop());
    EXPECT_LE(Qat().rect.bottom, home->GetTab().rect.top);
}

TEST_F(RibbonQuickAccessTest, CustomiseMenuListsTheDefaultCommandsCheckedWhileOnTheToolbar)
{
    struct Case {
        const wchar_t* text;
        BOOL checked;
    };
    const Case cases[] = {{L"Paste", TRUE}, {L"Cut", TRUE}, {L"Bold", FALSE}};
    CLxBaseRibbonElement* button = Qat().GetCustomizeButton();
    ClickBar(button->rect.CenterPoint());
    ASSERT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_TRUE(button->IsDroppedDown());
    for (const Case& c : cases) {
        CWnd* barWnd = nullptr;
        CLxToolbarButton* item = QatMenuItem(c.text, barWnd);
        ASSERT_NE(nullptr, item) << static_cast<const char*>(CT2A(c.text));
        EXPECT_EQ(c.checked, (item->m_nStyle & kButtonChecked) != 0) << static_cast<const char*>(CT2A(c.text));
    }
    // Closed without a choice, the menu lets the button go.
    CloseQatMenus();
    EXPECT_FALSE(button->IsDroppedDown());
    Bar().ShowQuickAccessCustomizeMenu(CPoint(200, 200), button);
    PumpRibbon(60);
    ASSERT_NE(nullptr, CLxPopupMenu::GetActiveMenu());
    EXPECT_TRUE(button->IsDroppedDown());
    // Choosing an unchecked command puts it on the toolbar; a checked one takes it off.
    ASSERT_TRUE(ChooseMenuItem(L"Bold"));
    EXPECT_FALSE(button->IsDroppedDown());
    EXPECT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd, kBoldCmd}), QatCommands());
    ClickBar(Qat().GetCustomizeButton()->rect.CenterPoint());
    ASSERT_TRUE(ChooseMenuItem(L"Paste"));
    EXPECT_EQ((std::vector<UINT>{kCutCmd, kBoldCmd}), QatCommands());
    ClickBar(Qat().GetCustomizeButton()->rect.CenterPoint());
    ASSERT_TRUE(ChooseMenuItem(L"Show Quick Access Toolbar below the Ribbon"));
    EXPECT_FALSE(Bar().IsQuickAccessToolbarOnTop());
}

TEST_F(RibbonQuickAccessTest, CommandsAndPlaceAreSavedAndReadBackInANewFrame)
{
    CString profile;
    profile.Format(L"SOFTWARE\\LxRibbonQatTest-%lu\\", ::GetCurrentProcessId());
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(HomeElement(kFindCmd)));
    Bar().SetQuickAccessToolbarOnTop(FALSE);
    ASSERT_TRUE(Bar().SaveState(profile));

    // A restart: a new frame with the default toolbar reads the saved list.
    TearDown();
    SetUp();
    ASSERT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd}), QatCommands());
    ASSERT_TRUE(Bar().LoadState(profile));
    EXPECT_EQ((std::vector<UINT>{kPasteCmd, kCutCmd, kFindCmd}), QatCommands());
    EXPECT_FALSE(Bar().IsQuickAccessToolbarOnTop());
    EXPECT_EQ(HomeElement(kFindCmd), Qat().GetElement(2)->GetOriginal());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, profile);
}

TEST_F(RibbonQuickAccessTest, TooltipShowsTheElementsTextDescriptionAndImageAfterHovering)
{
    CLxBaseRibbonElement* italic = HomeElement(kItalicCmd);
    ASSERT_NE(nullptr, italic);
    italic->SetToolTipText(L"Italic");
    italic->SetDescription(L"Slants the selected text");
    Bar().helpTipEnabled = TRUE;
    auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, Bar().GetToolTip());
    ASSERT_NE(nullptr, tip);
    ASSERT_FALSE(tip->IsWindowVisible());
    CPoint point = italic->rect.CenterPoint();
    Bar().ClientToScreen(&point);
    ::SetCursorPos(point.x - 3, point.y);
    PumpRibbon(30);
    INPUT move = ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point);
    ::SendInput(1, &move, sizeof(INPUT));
    PumpAppMessagesUntil([tip] { return tip->IsWindowVisible() != FALSE; });
    ASSERT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(CString(L"Italic"), tip->GetLabel());
    EXPECT_EQ(CString(L"Slants the selected text"), tip->description);
    EXPECT_EQ(italic, tip->ribbonElement);
    EXPECT_EQ(static_cast<UINT>(kItalicCmd), Bar().helpTipId);

    // The tip shows the element's image as the element lays it out, drawn by the element itself.
    EXPECT_NE(CSize(0, 0), tip->iconSize);
    EXPECT_EQ(italic->GetImageSize(tip->largeImage), tip->iconSize);
    const COLORREF fill = RGB(250, 250, 210);
    DIRU_TOOLTIP_SETTINGS solid = tip->GetParams();
    solid.colorFill = fill;
    tip->SetParams(&solid);
    CRect client;
    tip->GetClientRect(client);
    TestSurface shown(client.Width(), client.Height());
    tip->DrawContent(shown.Dc(), client);
    RECT controlMargin = {};
    tip->SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&controlMargin));
    const CPoint at(controlMargin.left + tip->margin.cx, controlMargin.top + tip->margin.cy);
    TestSurface alone(tip->iconSize.cx, tip->iconSize.cy, fill);
    italic->DrawImage(&alone.Dc(), tip->largeImage, CRect(CPoint(0, 0), tip->iconSize));
    int ink = 0, differing = 0;
    for (int y = 0; y < tip->iconSize.cy; ++y) {
        for (int x = 0; x < tip->iconSize.cx; ++x) {
            ink += alone.Color(x, y) != fill;
            differing += alone.Color(x, y) != shown.Color(at.x + x, at.y + y);
        }
    }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(0, differing);

    // Leaving the element takes the tip away, and the bar forgets the element the help command would name.
    Bar().HideToolTip();
    PumpRibbon(60);
    EXPECT_FALSE(tip->IsWindowVisible());
    EXPECT_EQ(0u, Bar().helpTipId);
}

// The help line goes under the tip of an element whose image (the large one while it shows that) has an index
// other than 0 and -1, whatever its command.
TEST_F(RibbonQuickAccessTest, TooltipHelpLineNeedsAnElementWithAnImage)
{
    struct Case {
        UINT command;
        int smallImage;
        int largeImage;
        BOOL showsLarge;
        bool footer;
    };
    const Case cases[] = {
        {kItalicCmd, 2, -1, FALSE, true},   {0, 2, -1, FALSE, true},          {(UINT)-1, 3, 0, FALSE, true},
        {kItalicCmd, -1, -1, FALSE, false}, {kItalicCmd, 0, 3, FALSE, false}, {kItalicCmd, 0, 4, TRUE, true},
        {kItalicCmd, 5, 0, TRUE, false},    {kItalicCmd, 5, -1, TRUE, false},
    };
    CLxToolTipCtrl tip;
    for (const Case& c : cases) {
        CLxRibbonButton element(c.command, L"Element", c.smallImage, c.largeImage);
        element.isLargeImage = c.showsLarge;
        tip.SetRibbonElement(&element, L"Press F1 for more help.");
        EXPECT_EQ(c.footer ? CString(L"Press F1 for more help.") : CString(), tip.footerText)
            << c.command << " " << c.smallImage << " " << c.largeImage << " " << c.showsLarge;
        EXPECT_EQ(&element, tip.ribbonElement);
    }
    tip.SetRibbonElement(nullptr, L"Press F1 for more help.");
    EXPECT_EQ(CString(), tip.footerText);
    // A tip whose element is destroyed forgets it, so neither its paint nor its pop reaches the element.
    {
        CLxRibbonButton element(kItalicCmd, L"Element");
        tip.SetRibbonElement(&element, CString());
    }
    EXPECT_EQ(nullptr, tip.ribbonElement);
}

// F1 over an element whose tooltip offers the help tip asks the frame for that command's help, and the tip goes.
TEST_F(RibbonQuickAccessTest, HelpCommandAsksForTheHelpOfTheElementWhoseTooltipOffersIt)
{
    struct Case {
        const char* name;
        BOOL helpTips;
        std::vector<UINT> helpTipIds;
        std::vector<LPARAM> requests;
    };
    const Case cases[] = {
        {"help tips off", FALSE, {}, {}},
        {"every command", TRUE, {}, {0x10000 + kItalicCmd}},
        {"its command listed", TRUE, {kItalicCmd}, {0x10000 + kItalicCmd}},
        {"another command listed", TRUE, {kBoldCmd}, {}},
    };
    CLxBaseRibbonElement* italic = HomeElement(kItalicCmd);
    ASSERT_NE(nullptr, italic);
    italic->SetToolTipText(L"Italic");
    auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, Bar().GetToolTip());
    ASSERT_NE(nullptr, tip);
    CPoint point = italic->rect.CenterPoint();
    Bar().ClientToScreen(&point);
    for (const Case& c : cases) {
        Bar().helpTipEnabled = c.helpTips;
        Bar().helpTipIds.RemoveAll();
        for (UINT id : c.helpTipIds)
            Bar().helpTipIds.AddTail(id);
        Bar().HideToolTip();
        ::SetCursorPos(point.x - 3, point.y);
        PumpRibbon(30);
        INPUT move = ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point);
        ::SendInput(1, &move, sizeof(INPUT));
        ASSERT_TRUE(PumpAppMessagesUntil([tip] { return tip->IsWindowVisible() != FALSE; })) << c.name;
        frame->helpRequests.clear();
        frame->SendMessage(WM_COMMAND, ID_HELP);
        PumpRibbon(30);
        EXPECT_EQ(c.requests, frame->helpRequests) << c.name;
        EXPECT_EQ(c.requests.empty(), tip->IsWindowVisible() != FALSE) << c.name << ": the tip stays unless help came";
    }
}

TEST_F(RibbonQuickAccessTest, ContextCaptionIsABandInItsColourOverExactlyItsTabs)
{
    Bar().ShowContextCategories(kPictureContext);
    PumpRibbon(40);
    CLxRibbonContextCaption* caption = Bar().FindContextCaption(kPictureContext);
    ASSERT_NE(nullptr, caption);
    const CRect tab = picture->GetTab().rect;
    ASSERT_FALSE(tab.IsRectEmpty());
    const CRect band = caption->rect;
    EXPECT_EQ(tab.left, band.left);
    EXPECT_EQ(tab.right, band.right);
    EXPECT_EQ(tab.top, band.bottom);
    EXPECT_EQ(Bar().GetCaptionRowRect().top, band.top);
    EXPECT_FALSE(QatRectsOverlap(band, Qat().rect));
    CArray<CLxRibbonContextCaption*, CLxRibbonContextCaption*> visible;
    Bar().GetVisibleContextCaptions(visible);
    ASSERT_EQ(1, visible.GetSize());
    EXPECT_EQ(caption, visible[0]);

    CRect client;
    Bar().GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    Bar().PaintBar(&surface.Dc());
    const COLORREF context = CLxVisualManager::GetInstance()->GetRibbonContextColor(4);
    // The band's lowest row is the context colour from the tab's left edge to its right edge, and no further.
    const int y = band.bottom - 1;
    EXPECT_EQ(band.Width(), surface.CountColor(CRect(band.left, y, band.right, y + 1), context));
    EXPECT_NE(context, surface.Color(band.left - 1, y));
    EXPECT_NE(context, surface.Color(band.right, y));
    // Over the other tabs the caption row keeps the bar's face.
    EXPECT_EQ(0,
              surface.CountColor(CRect(home->GetTab().rect.left, 0, view->GetTab().rect.right, band.bottom), context));

    // Hidden with its context, the band goes too.
    Bar().ShowContextCategories(kPictureContext, FALSE);
    PumpRibbon(40);
    EXPECT_TRUE(caption->rect.IsRectEmpty());
}

TEST_F(RibbonQuickAccessTest, KeyTipsNumberTheCommandsAndATypedNumberSendsTheCommand)
{
    TypeKey(VK_F10);
    TypeKey('2');
    EXPECT_EQ(std::vector<UINT>{kCutCmd}, frame->commands);
    EXPECT_EQ(-1, Bar().keyTipLevel);

    struct Case {
        int position;
        const wchar_t* keys;
    };
    const Case cases[] = {{0, L"1"}, {8, L"9"}, {9, L"09"}, {17, L"01"}, {18, L"0a"}, {43, L"0z"}, {44, L""}};
    Bar().SetQuickAccessCommands(CArray<UINT, UINT>());
    for (int i = 0; i < 45; ++i)
        Qat().Add(HomeElement(kPasteCmd));
    ASSERT_EQ(45, Qat().GetCommandCount());
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.keys), Qat().GetElement(c.position)->GetKeys()) << c.position;
}

TEST_F(RibbonQuickAccessTest, CommandsThatDoNotFitGoToTheOverflowMenu)
{
    for (UINT id : {kBoldCmd, kItalicCmd, kUnderlineCmd, kGrowCmd, kShrinkCmd, kFindCmd, kReplaceCmd, kSelectCmd})
        Bar().AddToQuickAccessToolbar(HomeElement(id));
    // Tabs of a context leave the toolbar the caption row's width up to their caption.
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(420);
    CLxRibbonQuickAccessCustomizeButton* button = Qat().GetCustomizeButton();
    const INT_PTR hidden = button->hiddenElements.GetSize();
    ASSERT_GE(hidden, 2);
    EXPECT_EQ(static_cast<CLxBaseRibbonElement*>(button), button->hiddenElements[hidden - 1]);
    EXPECT_TRUE(button->hiddenElements[0]->rect.IsRectEmpty());
    EXPECT_EQ(CString(L"More Buttons"), button->GetToolTipText());
    ExpectLaidOutApart();
    ClickBar(button->rect.CenterPoint());
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->IsKindOf(RUNTIME_CLASS(CLxRibbonPanelMenu)));
    EXPECT_TRUE(button->IsDroppedDown());
    // The hidden commands lie in one row; the menu takes the size of the panel laid out at its first width.
    CLxRibbonPanelMenuBar& menuBar = static_cast<CLxRibbonPanelMenu*>(menu)->GetPanelMenuBar();
    CLxRibbonPanel* panel = menuBar.GetPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_GT(panel->widths.GetSize(), 0);
    EXPECT_EQ(panel->rect.Size(), menuBar.GetPanelSize());
    // The overflow is an element list in list mode: each copy is sized as in a list, rows a little apart.
    EXPECT_TRUE(panel->listMode);
    EXPECT_EQ(g_globalUtils.ScaleByDPI(4), panel->verticalMargin);
    for (int i = 0; i < panel->GetCount(); i++)
        EXPECT_TRUE(panel->GetElement(i)->listModeLayout) << i;
    CRect client;
    menuBar.GetClientRect(client);
    for (int i = 0; i < panel->GetCount(); i++) {
        const CRect shown = panel->GetElement(i)->rect;
        ASSERT_FALSE(shown.IsRectEmpty()) << i;
        EXPECT_EQ(panel->GetElement(0)->rect.top, shown.top) << i;
        if (i > 0) {
            EXPECT_GE(shown.left, panel->GetElement(i - 1)->rect.right) << i;
        }
        ExpectInside(shown, client, "overflow command");
    }
    CloseQatMenus();
    // Without the caption and wide again, everything fits and the button is the plain customise button.
    Bar().ShowContextCategories(kPictureContext, FALSE);
    SetBarWidth(900);
    EXPECT_EQ(0, button->hiddenElements.GetSize());
    EXPECT_NE(CString(L"More Buttons"), button->GetToolTipText());
}

TEST_F(RibbonQuickAccessTest, ToolbarAnswersAccessibilityClientsForItsMembers)
{
    long count = 0;
    ASSERT_EQ(S_OK, Qat().get_accChildCount(&count));
    EXPECT_EQ(3, count);
    CPoint point = Qat().GetElement(1)->rect.CenterPoint();
    Bar().ClientToScreen(&point);
    VARIANT child;
    ::VariantInit(&child);
    ASSERT_EQ(S_OK, Qat().accHitTest(point.x, point.y, &child));
    EXPECT_EQ(VT_I4, child.vt);
    EXPECT_EQ(2, child.lVal);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, Qat().accLocation(&left, &top, &width, &height, LongVariant(2)));
    CRect expected = Qat().GetElement(1)->rect;
    Bar().ClientToScreen(&expected);
    EXPECT_EQ(expected, CRect(CPoint(left, top), CSize(width, height)));
    // A child past the members reads the emptied record; a negative one leaves the outputs alone.
    left = top = width = height = 7;
    ASSERT_EQ(S_OK, Qat().accLocation(&left, &top, &width, &height, LongVariant(9)));
    EXPECT_EQ(CRect(0, 0, 0, 0), CRect(CPoint(left, top), CSize(width, height)));
    left = top = width = height = 7;
    ASSERT_EQ(S_OK, Qat().accLocation(&left, &top, &width, &height, LongVariant(-1)));
    EXPECT_EQ(CRect(7, 7, 14, 14), CRect(CPoint(left, top), CSize(width, height)));

    frame->commands.clear();
    EXPECT_EQ(S_OK, Qat().accDoDefaultAction(LongVariant(1)));
    PumpRibbon(40);
    EXPECT_EQ(std::vector<UINT>{kPasteCmd}, frame->commands);
    EXPECT_EQ(S_FALSE, Qat().accDoDefaultAction(LongVariant(0)));
    EXPECT_EQ(E_INVALIDARG, Qat().accDoDefaultAction(LongVariant(4)));

    AccessibilityData data;
    ASSERT_TRUE(Qat().SetAccData(&Bar(), data));
    EXPECT_EQ(CString(L"Quick Access Toolbar"), data.name);
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.role);
}

// The toolbar above the tabs sits in the caption row the bar draws, whether that row is the frame's caption and
// whatever the caption flags say: it is one pixel higher than the group and wider by the look's left margin. Below
// the ribbon the toolbar is 3 pixels higher and its customise button moves 6 pixels right. Above or below, its
// members keep 2 pixels at its top unless the bar draws its frame's caption on glass.
TEST_F(RibbonQuickAccessTest, ToolbarAboveTheTabsTakesTheCaptionsSizesAndPlaces)
{
    struct Case {
        BOOL onGlass;
        BOOL shown;
        BOOL below;
    };
    const Case cases[] = {{FALSE, FALSE, FALSE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE},
                          {TRUE, TRUE, FALSE},   {FALSE, FALSE, TRUE}, {TRUE, TRUE, TRUE}};
    ASSERT_GT(Qat().GetCommandCount(), 0);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int margin = look->GetRibbonQATLeftMargin();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "glass " << c.onGlass << ", shown " << c.shown << ", below " << c.below);
        Bar().SetQuickAccessToolbarOnTop(!c.below);
        Bar().captionOnGlass = c.onGlass;
        Bar().captionShown = c.shown;
        const BOOL inCaption = !c.below;
        EXPECT_EQ(inCaption, Bar().IsQuickAccessInCaption());
        ASSERT_FALSE(Qat().rect.IsRectEmpty());
        CClientDC dc(&Bar());
        const CSize group = Qat().CLxRibbonButtonsGroup::GetRegularSize(&dc);
        const int wider = inCaption ? (margin > 5 ? margin : 6) : 0;
        EXPECT_EQ(CSize(group.cx + wider, group.cy + (inCaption ? 1 : 3)), Qat().GetRegularSize(&dc));
        Qat().CLxRibbonButtonsGroup::OnBeforeLayout(&dc);
        const CRect placed = Qat().GetCustomizeButton()->rect;
        Qat().OnBeforeLayout(&dc);
        const CRect moved = Qat().GetCustomizeButton()->rect;
        if (inCaption) {
            EXPECT_EQ(placed.left + (Bar().IsTabStyleMainButton() ? 0 : margin), moved.left);
        } else {
            ASSERT_LT(placed.right, Qat().rect.right - 6);
            EXPECT_EQ(placed.left + 6, moved.left);
            EXPECT_EQ(placed.bottom + 1, moved.bottom);
        }
        // The customise button keeps the group's top; the members are 2 pixels lower unless the caption is on glass.
        EXPECT_EQ(Qat().rect.top, placed.top);
        const BOOL onGlassCaption = c.onGlass && c.shown;
        const int marginY = g_globalUtils.ScaleSizeByDPI(look->GetRibbonButtonsGroupMargin()).cy;
        EXPECT_EQ(0, Qat().GetCustomizeButton()->hiddenElements.GetSize());
        for (int i = 0; i < Qat().GetCommandCount(); i++) {
            const CRect member = Qat().GetElement(i)->rect;
            ASSERT_FALSE(member.IsRectEmpty()) << "member " << i;
            EXPECT_EQ(Qat().rect.top + (onGlassCaption ? 0 : 2), member.top) << "member " << i;
            EXPECT_EQ(Qat().rect.bottom - 1 - marginY, member.bottom) << "member " << i;
        }
        Bar().captionOnGlass = Bar().captionShown = FALSE;
        Bar().UpdateCaptionShown();
    }
    Bar().SetQuickAccessToolbarOnTop(TRUE);
}

TEST_F(RibbonQuickAccessTest, CopiesOfSlidersAndEditsFollowTheSameCommandAcrossTheBar)
{
    constexpr UINT kLevelCmd = 0x93A0;
    constexpr UINT kAmountCmd = 0x93A1;
    auto* slider = new CLxRibbonSlider(kLevelCmd, 100);
    auto* edit = new CLxRibbonEdit(kAmountCmd, 60);
    home->GetPanel(3)->Add(slider);
    home->GetPanel(3)->Add(edit);
    // A slider of the same command on another page.
    auto* twin = new CLxRibbonSlider(kLevelCmd, 80);
    view->GetPanel(0)->Add(twin);
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(slider));
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(edit));
    Bar().ForceRecalcLayout();
    PumpRibbon(40);
    auto* sliderCopy = DYNAMIC_DOWNCAST(CLxRibbonSlider, Qat().FindCommandByID(kLevelCmd));
    auto* editCopy = DYNAMIC_DOWNCAST(CLxRibbonEdit, Qat().FindCommandByID(kAmountCmd));
    ASSERT_NE(nullptr, sliderCopy);
    ASSERT_NE(nullptr, editCopy);

    struct Case {
        CLxRibbonSlider* moved;
        int position;
    };
    for (const Case& c : {Case{slider, 40}, Case{sliderCopy, 70}, Case{twin, 25}}) {
        c.moved->SetPos(c.position, TRUE);
        for (CLxRibbonSlider* each : {slider, sliderCopy, twin}) {
            EXPECT_EQ(c.position, each->position) << c.position;
            EXPECT_FALSE(each->isSyncing) << c.position;
        }
    }
    edit->SetEditText(L"12");
    EXPECT_EQ(CString(L"12"), editCopy->editText);
    editCopy->SetEditText(L"34");
    EXPECT_EQ(CString(L"34"), edit->editText);
    EXPECT_FALSE(edit->isSyncing);
    EXPECT_FALSE(editCopy->isSyncing);
}

// Text typed into an edit and committed by Enter reaches every edit of the same command that the bar holds: on
// another page, in the application menu and on the quick access toolbar, each once and with the same commit reason,
// also when it is typed into the copy in the open application menu. An edit of another command keeps its text.
TEST_F(RibbonQuickAccessTest, TypedTextReachesEveryEditOfTheCommandOnTheBar)
{
    constexpr UINT kAmountCmd = 0x93A1;
    constexpr UINT kOtherCmd = 0x93A3;
    auto* onHome = new CLxRibbonEdit(kAmountCmd, 60);
    auto* other = new CLxRibbonEdit(kOtherCmd, 60);
    auto* onView = new CLxRibbonEdit(kAmountCmd, 60);
    auto* inMenu = new CLxRibbonEdit(kAmountCmd, 80, L"Amount");
    home->GetPanel(3)->Add(onHome);
    home->GetPanel(3)->Add(other);
    view->GetPanel(0)->Add(onView);
    auto* button = new CLxRibbonMainButton;
    FillStrip(button->images, 24, 1, LargeImageColor);
    Bar().SetApplicationButton(button);
    Bar().AddMainCategory(L"File")->Add(inMenu);
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(onHome));
    Bar().ForceRecalcLayout();
    PumpRibbon(40);
    auto* onQat = DYNAMIC_DOWNCAST(CLxRibbonEdit, Qat().FindCommandByID(kAmountCmd));
    ASSERT_NE(nullptr, onQat);
    other->SetEditText(L"7");
    const std::pair<const char*, CLxRibbonEdit*> same[] = {
        {"home", onHome}, {"view", onView}, {"menu", inMenu}, {"quick access", onQat}};

    // The copy of the menu's edit in the application menu, opened by a click on the button.
    auto openMenuCopy = [&]() -> CLxRibbonEdit* {
        ClickBar(button->rect.CenterPoint());
        PumpRibbon(60);
        auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button->popupMenu);
        if (menu == nullptr)
            return nullptr;
        CLxRibbonPanel* panel = menu->GetPanelMenuBar().GetPanel();
        for (int i = 0; i < panel->GetCount(); ++i) {
            auto* edit = DYNAMIC_DOWNCAST(CLxRibbonEdit, panel->GetElement(i));
            if (edit != nullptr && edit->id == kAmountCmd)
                return edit;
        }
        return nullptr;
    };
    struct Case {
        const char* where;
        CLxRibbonEdit* typedInto; // null: the copy in the open application menu
        const wchar_t* typed;
    };
    for (const Case& c :
         {Case{"home", onHome, L"42"}, Case{"quick access", onQat, L"9"}, Case{"application menu", nullptr, L"315"}}) {
        SCOPED_TRACE(c.where);
        onHome->SetEditText(L"");
        for (const auto& [name, edit] : same)
            edit->lastCommitReason = 0;
        CLxRibbonEdit* typedInto = c.typedInto != nullptr ? c.typedInto : openMenuCopy();
        ASSERT_NE(nullptr, typedInto);
        ASSERT_TRUE(PumpAppMessagesUntil(
            [typedInto] { return typedInto->editWnd != nullptr && typedInto->editWnd->IsWindowVisible(); }));
        CRect box;
        typedInto->editWnd->GetWindowRect(box);
        ClickScreenPoint(box.CenterPoint());
        for (const wchar_t* key = c.typed; *key != 0; ++key)
            TypeKey(static_cast<WORD>(*key));
        TypeKey(VK_RETURN);
        ASSERT_TRUE(PumpAppMessagesUntil([typedInto] { return typedInto->lastCommitReason == 1; })) << "Enter commits";
        PumpRibbon(30);
        for (const auto& [name, edit] : same) {
            EXPECT_EQ(CString(c.typed), edit->editText) << name;
            EXPECT_EQ(1, edit->lastCommitReason) << name;
            EXPECT_FALSE(edit->isSyncing) << name;
            if (edit->editWnd != nullptr && edit->editWnd->GetSafeHwnd() != nullptr) {
                CString shown;
                edit->editWnd->GetWindowText(shown);
                EXPECT_EQ(CString(c.typed), shown) << name << ": its box shows the text";
            }
        }
        EXPECT_EQ(CString(L"7"), other->editText);
        CloseQatMenus();
    }
}

// An edit on the bar: its key tip hides the bar's key tips and gives it the focus; leaving it hands the focus back
// to the bar with the bar's hand-back flag set; its clear button draws on glass only in the quick access copy on a
// caption drawn on glass.
TEST_F(RibbonQuickAccessTest, AnEditOnTheBarTakesItsKeyTipHandsTheFocusBackAndClearsOnGlassInItsCopy)
{
    constexpr UINT kAmountCmd = 0x93A1;
    auto* edit = new CLxRibbonEdit(kAmountCmd, 60);
    edit->hasClearButton = TRUE;
    home->GetPanel(3)->Add(edit);
    Bar().captionOnGlass = Bar().captionShown = Bar().glassFlags[0] = TRUE;
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(edit));
    Bar().ForceRecalcLayout();
    PumpRibbon(40);
    Bar().captionOnGlass = Bar().captionShown = Bar().glassFlags[0] = FALSE;
    auto* copy = DYNAMIC_DOWNCAST(CLxRibbonEdit, Qat().FindCommandByID(kAmountCmd));
    ASSERT_NE(nullptr, copy);
    ASSERT_TRUE(copy->clearButton != nullptr && edit->clearButton != nullptr && edit->editWnd != nullptr);
    EXPECT_TRUE(copy->clearButton->onGlass);
    EXPECT_FALSE(edit->clearButton->onGlass);

    Bar().ShowKeyTips(nullptr);
    PumpRibbon(30);
    ASSERT_TRUE(Bar().keyTipsShown);
    Bar().backstageFocusHandBack = FALSE;
    EXPECT_TRUE(edit->OnKeyTipPressed(FALSE));
    EXPECT_FALSE(Bar().keyTipsShown);
    EXPECT_EQ(edit->editWnd->GetSafeHwnd(), ::GetFocus());
    edit->OnSetFocus(FALSE);
    EXPECT_EQ(Bar().GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(Bar().backstageFocusHandBack);
    Bar().backstageFocusHandBack = FALSE;
    Bar().DeactivateKeyboardMode(TRUE);
    PumpRibbon(20);
}

// Adding an item of a gallery adds the whole gallery.
TEST_F(RibbonQuickAccessTest, AddingAGalleryItemAddsTheGallery)
{
    constexpr UINT kStylesCmd = 0x93A2;
    auto* gallery = new CLxRibbonPaletteButton(kStylesCmd, L"Styles");
    FillStrip(gallery->images, 32, 8, LargeImageColor);
    gallery->SetItems(8);
    home->GetPanel(3)->Add(gallery);
    Bar().ForceRecalcLayout();
    PumpRibbon(40);
    CLxRibbonPaletteIcon* item = gallery->GetItemIcon(2);
    ASSERT_NE(nullptr, item);
    const int before = Qat().GetCommandCount();
    EXPECT_TRUE(item->AddToQuickAccessToolbar(&Qat()));
    ASSERT_EQ(before + 1, Qat().GetCommandCount());
    CLxBaseRibbonElement* added = Qat().GetElement(Qat().GetCommandCount() - 1);
    EXPECT_TRUE(added->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteButton)));
    EXPECT_EQ(kStylesCmd, added->GetID());
}

TEST_F(RibbonQuickAccessTest, MembersDrawDisabledOnlyWhileTheBarIsLocked)
{
    constexpr UINT kProbeCmd = 0x93A2;
    auto* probe = new DrawStateProbe(kProbeCmd, L"Probe");
    home->GetPanel(3)->Add(probe);
    ASSERT_TRUE(Bar().AddToQuickAccessToolbar(probe));
    Bar().ForceRecalcLayout();
    PumpRibbon(40);
    auto* copy = DYNAMIC_DOWNCAST(DrawStateProbe, Qat().FindCommandByID(kProbeCmd));
    ASSERT_NE(nullptr, copy);
    ASSERT_FALSE(copy->rect.IsRectEmpty());
    for (BOOL locked : {TRUE, FALSE}) {
        Bar().isLocked = locked;
        CClientDC dc(&Bar());
        Qat().Draw(&dc);
        EXPECT_EQ(locked, copy->drawnDisabled) << locked;
        EXPECT_EQ(locked, copy->drawnForcedLook) << locked;
        // The member's own state is back after the draw.
        EXPECT_FALSE(copy->IsDisabled()) << locked;
        EXPECT_FALSE(copy->forcedDisabledLook) << locked;
    }
    // The probe itself, on its page, is not the toolbar's.
    Bar().isLocked = TRUE;
    CClientDC dc(&Bar());
    probe->Draw(&dc);
    EXPECT_FALSE(probe->drawnDisabled);
    Bar().isLocked = FALSE;
}

// A group locked with the bar draws disabled, while the bar is locked, those members whose window is the bar; a member
// that only reaches the bar through its page's category is drawn as it is.
TEST_F(RibbonQuickAccessTest, AGroupLockedWithTheBarDrawsDisabledTheMembersWhoseWindowIsTheBar)
{
    constexpr UINT kProbeCmd = 0x93A3;
    auto* group = new CLxRibbonButtonsGroup;
    auto* probe = new DrawStateProbe(kProbeCmd, L"Probe");
    group->AddElement(probe);
    group->lockedWithBar = TRUE;
    home->GetPanel(3)->Add(group);
    Bar().ForceRecalcLayout();
    PumpRibbon(40);
    ASSERT_FALSE(probe->rect.IsRectEmpty());
    ASSERT_EQ(&Bar(), probe->GetParentWnd()) << "through its category";
    struct Case {
        CWnd* window;
        BOOL locked;
        BOOL drawnDisabled;
    };
    const Case cases[] = {{nullptr, TRUE, FALSE}, {&Bar(), TRUE, TRUE}, {&Bar(), FALSE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << (c.window != nullptr) << ", locked " << c.locked);
        probe->parentWnd = c.window;
        Bar().isLocked = c.locked;
        CClientDC dc(&Bar());
        group->Draw(&dc);
        EXPECT_EQ(c.drawnDisabled, probe->drawnDisabled);
        EXPECT_EQ(c.drawnDisabled, probe->drawnForcedLook);
        EXPECT_FALSE(probe->IsDisabled());
    }
    probe->parentWnd = nullptr;
    Bar().isLocked = FALSE;
}
