// Ribbon popups driven by real input: a button's sub-items opened as a menu column and an item chosen, the window
// list of an MDI frame shown in the popup and a window activated from it, and a gallery's full popup.
#include "RibbonBarFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/ShadowWnd.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <richedit.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kMenuOwnerCmd = 0x9350;
constexpr UINT kFirstItemCmd = 0x9351;

// Closes the open popup menus (innermost first).
void CloseOpenPopups()
{
    for (int i = 0; i < 8 && CLxPopupMenu::GetActiveMenu() != nullptr; ++i) {
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        if (!::IsWindow(menu->GetSafeHwnd()))
            break;
        menu->SendMessage(WM_CLOSE);
    }
}

// A popup that holds the test inside a nested message loop is closed (see NestedLoopWatchdog); Fired() then tells
// the test to fail. The popups a test left open close with the object.
class PopupWatchdog {
public:
    PopupWatchdog() = default;
    PopupWatchdog(const PopupWatchdog&) = delete;
    PopupWatchdog& operator=(const PopupWatchdog&) = delete;
    ~PopupWatchdog() { CloseOpenPopups(); }
    BOOL Fired() const { return m_watch.Fired() ? TRUE : FALSE; }

private:
    static void EndPopups()
    {
        if (HWND capture = ::GetCapture())
            ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
        ::ReleaseCapture();
        CloseOpenPopups();
    }
    NestedLoopWatchdog m_watch{&PopupWatchdog::EndPopups};
};

// Whether the element's popup is still the one the test opened: a popup that closed early has deleted itself and
// what it showed.
bool StillOpen(CLxBaseRibbonElement* owner, CLxPopupMenu* menu)
{
    return owner->popupMenu == menu && menu != nullptr && ::IsWindow(menu->GetSafeHwnd());
}

// Clicks a point of a popup's menu bar by real input and lets the messages run.
void ClickMenuBar(CLxRibbonPanelMenuBar& bar, CPoint client)
{
    bar.ClientToScreen(&client);
    ClickScreenPoint(client);
    PumpRibbon(60);
}

// Moves the pointer by real input to a point of a popup's menu bar.
void MovePointerTo(CLxRibbonPanelMenuBar& bar, CPoint client)
{
    bar.ClientToScreen(&client);
    INPUT move = ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, client);
    ::SendInput(1, &move, sizeof(INPUT));
}

// Rests the pointer on a menu item until its sub-menu opens (a bounded wait); the sub-menu, or null.
CLxRibbonPanelMenu* HoverUntilOpen(CLxRibbonPanelMenuBar& bar, CLxBaseRibbonElement* item)
{
    MovePointerTo(bar, item->rect.CenterPoint());
    PumpAppMessagesUntil([item] { return item->popupMenu != nullptr; });
    return DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, item->popupMenu);
}

// Every non-empty element lies inside the client rectangle, and no two of them overlap.
void ExpectInsideAndApart(CLxRibbonPanel* panel, const CRect& client)
{
    for (int i = 0; i < panel->GetCount(); ++i) {
        const CRect a = panel->GetElement(i)->rect;
        if (a.IsRectEmpty())
            continue;
        EXPECT_TRUE(a.left >= client.left && a.top >= client.top && a.right <= client.right &&
                    a.bottom <= client.bottom)
            << "element " << i;
        for (int j = i + 1; j < panel->GetCount(); ++j) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(a, panel->GetElement(j)->rect)) << i << " and " << j;
        }
    }
}

// Every text of the panel's elements fits beside the element's image column (the large image's width when the
// element shows its large image, the menu image column otherwise), in the bar's font.
void ExpectTextsFit(CLxRibbonPanelMenuBar& bar, CLxRibbonPanel* panel, int largeImageWidth)
{
    CClientDC dc(&bar);
    CFont* old = dc.SelectObject(bar.GetFont() != nullptr ? bar.GetFont() : &g_globalUiData.regularFont);
    const int menuColumn =
        CLxToolBar::GetMenuImageSize().cx + 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin();
    for (int i = 0; i < panel->GetCount(); ++i) {
        CLxBaseRibbonElement* element = panel->GetElement(i);
        if (element->IsSeparator() || element->rect.IsRectEmpty() || element->text.IsEmpty())
            continue;
        const int imageColumn = element->inButtonMenu ? menuColumn : largeImageWidth;
        const int textWidth = dc.GetTextExtent(LxRibbonRemoveMnemonics(element->text)).cx;
        EXPECT_LE(imageColumn + textWidth, element->rect.Width()) << static_cast<LPCTSTR>(element->text);
    }
    dc.SelectObject(old);
}

// Shows the frame in front and lets it lay out.
void ShowFrame(CFrameWnd* frame)
{
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->RecalcLayout(TRUE);
    PumpRibbon(60);
}

// Clicks an element of a ribbon bar by real input; the ribbon popup it opened, or null.
CLxRibbonPanelMenu* ClickOpens(CWnd& bar, CLxBaseRibbonElement* element)
{
    CPoint point = element->rect.CenterPoint();
    bar.ClientToScreen(&point);
    ClickScreenPoint(point);
    PumpRibbon(60);
    return DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, element->popupMenu);
}

// Creates the frame with a ribbon of one category holding one panel; the panel, or null.
CLxRibbonPanel* CreateOnePanelFrame(RibbonTestFrame* frame, LPCWSTR panelName)
{
    if (!frame->Create(nullptr, L"Menus", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)) || !frame->ribbon.Create(frame))
        return nullptr;
    frame->DockControlBar(&frame->ribbon);
    return frame->ribbon.AddCategory(L"Home")->AddPanel(panelName);
}

// A frame whose menu commands are recorded.
class MenuTestFrame : public RibbonTestFrame {
public:
    std::vector<UINT> menuCommands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0 && LOWORD(wParam) >= kMenuOwnerCmd && LOWORD(wParam) < kMenuOwnerCmd + 0x20) {
            menuCommands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return RibbonTestFrame::OnCommand(wParam, lParam);
    }
    // The menu commands have a handler here, as the command update of a menu asks.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (code == static_cast<int>(CN_COMMAND) && handlerInfo != nullptr && id >= kMenuOwnerCmd &&
            id < kMenuOwnerCmd + 0x20)
            return TRUE;
        return RibbonTestFrame::OnCmdMsg(id, code, extra, handlerInfo);
    }
};

// A sub-item that is never shown.
class HiddenButton : public CLxRibbonButton {
public:
    HiddenButton() : CLxRibbonButton(kMenuOwnerCmd, L"Ghost") {}
    BOOL IsHidden() override { return TRUE; }
};

// A frame with a ribbon of one category holding one panel, whose menu commands are recorded; the watchdog closes
// the popups a test left open, and the frame goes at the end.
class RibbonMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new MenuTestFrame;
        panel = CreateOnePanelFrame(frame, L"Menus");
        ASSERT_NE(nullptr, panel);
    }
    void TearDown() override
    {
        EXPECT_FALSE(watchdog.Fired());
        CloseOpenPopups();
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow(); // the frame deletes itself
        PumpRibbon(20);
    }
    // Adds a menu button of count items "Item 1".. (commands from kFirstItemCmd) and shows the frame.
    CLxRibbonButton* AddItemsMenu(UINT count)
    {
        auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
        owner->SetDefaultCommand(FALSE);
        for (UINT i = 0; i < count; ++i) {
            CString text;
            text.Format(L"Item %u", i + 1);
            owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + i, text));
        }
        panel->Add(owner);
        ShowFrame(frame);
        return owner;
    }
    // Adds a button whose menu is a plain menu of count items "Item 1".. (commands from kFirstItemCmd) and shows
    // the frame.
    CLxRibbonButton* AddPlainMenu(UINT count)
    {
        auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
        HMENU handle = ::CreatePopupMenu();
        for (UINT i = 0; i < count; ++i) {
            CString text;
            text.Format(L"Item %u", i + 1);
            ::AppendMenuW(handle, MF_STRING, kFirstItemCmd + i, text);
        }
        owner->SetMenu(handle, FALSE);
        panel->Add(owner);
        ShowFrame(frame);
        frame->ribbon.ForceRecalcLayout();
        PumpRibbon(30);
        return owner;
    }
    // Clicks a point of the ribbon bar's client area by real input.
    void ClickRibbon(CPoint client)
    {
        frame->ribbon.ClientToScreen(&client);
        ClickScreenPoint(client);
        PumpRibbon(60);
    }

    PopupWatchdog watchdog;
    MenuTestFrame* frame = nullptr;
    CLxRibbonPanel* panel = nullptr;
};

// The bar of three categories with a menu button added to the View category.
class RibbonBarMenuTest : public RibbonBarTest {
protected:
    void TearDown() override
    {
        EXPECT_FALSE(watchdog.Fired());
        RibbonBarTest::TearDown();
    }
    // Adds the button to the View category's second panel, shows the category and opens the button's menu by a
    // real click; the menu, or null.
    CLxRibbonPanelMenu* AddToViewAndOpen(CLxRibbonButton* owner)
    {
        view->GetPanel(1)->Add(owner);
        ClickBar(TabCentre(view));
        SetBarWidth(900);
        if (owner->rect.IsRectEmpty())
            return nullptr;
        ClickBar(owner->rect.CenterPoint());
        return DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    }

    PopupWatchdog watchdog;
};

// Records the host and line of the last separator drawn.
class SeparatorRecordingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(SeparatorRecordingLook)
public:
    void DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL vertical) override
    {
        lastBar = bar;
        auto* menuBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, bar);
        lastImageColumn = menuBar != nullptr && menuBar->HasImageGutter();
        lastLine = rect;
        lastVertical = vertical;
        ++count;
        CLxVisualManager::DrawSeparator(pDC, bar, rect, vertical);
    }
    static CLxBaseControlBar* lastBar;
    static CRect lastLine;
    static BOOL lastVertical;
    static BOOL lastImageColumn;
    static int count;
};
IMPLEMENT_DYNCREATE(SeparatorRecordingLook, CLxVisualManager)
CLxBaseControlBar* SeparatorRecordingLook::lastBar = nullptr;
CRect SeparatorRecordingLook::lastLine;
BOOL SeparatorRecordingLook::lastVertical = FALSE;
BOOL SeparatorRecordingLook::lastImageColumn = FALSE;
int SeparatorRecordingLook::count = 0;

struct SeparatorLookScope {
    SeparatorLookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(SeparatorRecordingLook)); }
    ~SeparatorLookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager)); }
};

} // namespace

// A separator among a button's drop-down items is drawn by the menu bar, its line starting after the image column
// (the look is told of the column even when the menu bar shows none); one not flagged as a drop-down item spans the
// whole element.
TEST_F(RibbonBarMenuTest, ADropDownSeparatorLineStartsAfterTheImageColumn)
{
    SeparatorLookScope look;
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kGridCmd, L"Bring to Front", 1));
    owner->AddSubItem(new CLxRibbonSeparator(TRUE));
    owner->AddSubItem(new CLxRibbonButton(kZoomCmd, L"Send to Back", 2));
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    ASSERT_NE(nullptr, column);
    auto* separator = DYNAMIC_DOWNCAST(CLxRibbonSeparator, column->GetElement(1));
    ASSERT_NE(nullptr, separator);
    ASSERT_FALSE(separator->rect.IsRectEmpty());
    const int indent = 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin() + 2;
    const struct {
        BOOL inButtonMenu;
        int left;
        BOOL noImageColumn;
        BOOL lookSeesImageColumn;
    } cases[] = {{TRUE, separator->rect.left + indent, FALSE, TRUE},
                 {TRUE, separator->rect.left + indent, TRUE, TRUE},
                 {FALSE, separator->rect.left, FALSE, TRUE},
                 {FALSE, separator->rect.left, TRUE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inButtonMenu ? "drop-down item" : "plain");
        SCOPED_TRACE(c.noImageColumn ? "bar without image column" : "bar with image column");
        separator->inButtonMenu = c.inButtonMenu;
        bar.SetNoImageColumn(c.noImageColumn);
        TestSurface surface(600, 600);
        SeparatorRecordingLook::count = 0;
        separator->Draw(&surface.Dc());
        ASSERT_EQ(1, SeparatorRecordingLook::count);
        EXPECT_EQ(static_cast<CLxBaseControlBar*>(&bar), SeparatorRecordingLook::lastBar);
        EXPECT_FALSE(SeparatorRecordingLook::lastVertical);
        EXPECT_EQ(c.left, SeparatorRecordingLook::lastLine.left);
        EXPECT_EQ(separator->rect.right, SeparatorRecordingLook::lastLine.right);
        EXPECT_EQ(separator->rect.CenterPoint().y, SeparatorRecordingLook::lastLine.top);
        EXPECT_EQ(c.lookSeesImageColumn, SeparatorRecordingLook::lastImageColumn);
        EXPECT_EQ(!c.noImageColumn, bar.HasImageGutter()) << "the bar's own setting is back";
    }
    bar.SetNoImageColumn(FALSE);
}

TEST_F(RibbonBarMenuTest, SubItemsOpenAsAMenuColumnAndAnItemReachesTheFrame)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kGridCmd, L"Bring to Front", 1));
    owner->AddSubItem(new CLxRibbonSeparator(TRUE));
    owner->AddSubItem(new CLxRibbonButton(kZoomCmd, L"Send to Back", 2));
    owner->AddSubItem(new CLxRibbonButton(kActualSizeCmd, L"Align", 3));
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(owner->IsDroppedDown());
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    ASSERT_NE(nullptr, column);
    ASSERT_EQ(4, column->GetCount());
    EXPECT_TRUE(column->menuMode);
    EXPECT_TRUE(column->GetElement(0)->IsMenuMode());
    // The bar is the popup's own item bar, a library popup menu bar.
    EXPECT_EQ(static_cast<CLxPopupMenuBar*>(&bar), menu->GetMenuBar());
    EXPECT_TRUE(bar.IsRibbonPanelMenuBar());
    EXPECT_EQ(menu, bar.GetPopupMenu());
    // Accessibility clients see the four items; a point on the third finds it.
    long count = 0;
    ASSERT_EQ(S_OK, bar.get_accChildCount(&count));
    EXPECT_EQ(4, count);
    CPoint third = column->GetElement(2)->rect.CenterPoint();
    bar.ClientToScreen(&third);
    VARIANT hit = {};
    ASSERT_EQ(S_OK, bar.accHitTest(third.x, third.y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(3, hit.lVal);
    ASSERT_TRUE(bar.SetAccDataForChild(3));
    EXPECT_EQ(CString(L"Send to Back"), bar.m_accData.name);
    // One item per line, the full width of the popup.
    CRect client;
    bar.GetClientRect(client);
    ExpectInsideAndApart(column, client);
    for (int i = 1; i < column->GetCount(); ++i)
        EXPECT_EQ(column->GetElement(i - 1)->rect.bottom, column->GetElement(i)->rect.top) << i;
    EXPECT_EQ(column->GetElement(0)->rect.Width(), column->GetElement(3)->rect.Width());
    // The popup opens under the button.
    CRect popup;
    menu->GetWindowRect(popup);
    CRect button = owner->rect;
    Bar().ClientToScreen(button);
    EXPECT_EQ(button.left, popup.left);
    EXPECT_GE(popup.top, button.bottom - 1);
    // A click on the third item sends its command to the frame's target and closes the popup.
    frame->commands.clear();
    ClickMenuBar(bar, column->GetElement(2)->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kZoomCmd}, frame->commands);
    EXPECT_EQ(nullptr, owner->popupMenu);
    EXPECT_FALSE(owner->IsDroppedDown());
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

// The items of a button's drop-down are classic menu items whose image the frame has the ribbon draw: the image of
// the ribbon's first element with the item's command, or the item's own with menuImageFromElement.
TEST_F(RibbonBarMenuTest, DropDownItemsAreMenuItemsShowingTheRibbonsImageOfTheirCommand)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kCutCmd, L"Cut Here", 2));
    auto* own = new CLxRibbonButton(kOutlineCmd, L"Own Image", 2);
    own->menuImageFromElement = TRUE;
    owner->AddSubItem(own);
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, column);
    ASSERT_EQ(2, column->GetCount());
    const CSize image = CLxToolBar::GetMenuImageSize();
    const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    const struct {
        LPCWSTR name;
        COLORREF shown;
    } cases[] = {{L"command's image", SmallImageColor(0)}, {L"own image", SmallImageColor(2)}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(CStringA(cases[i].name).GetString());
        CLxBaseRibbonElement* item = column->GetElement(i);
        ASSERT_FALSE(item->rect.IsRectEmpty());
        TestSurface surface(600, 600);
        surface.Dc().FillSolidRect(0, 0, 600, 600, RGB(255, 255, 255));
        item->Draw(&surface.Dc());
        // Count each image colour in the image column and right of it.
        const int columnRight = item->rect.left + 2 * margin + image.cx + 2;
        int inColumn[4] = {}, beside = 0;
        for (int y = item->rect.top; y < item->rect.bottom; ++y) {
            for (int x = item->rect.left; x < item->rect.right; ++x) {
                const COLORREF pixel = surface.Color(x, y);
                for (int k = 0; k < 4; ++k) {
                    if (pixel != SmallImageColor(k))
                        continue;
                    if (x < columnRight)
                        ++inColumn[k];
                    else
                        ++beside;
                }
            }
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(SmallImageColor(k) == cases[i].shown ? 16 * 16 : 0, inColumn[k]) << k;
        EXPECT_EQ(0, beside);
    }
}

namespace {

// What a drop-down item shows in its image column on the screen: the pixels of the look's check mark and whether
// the column is framed as pressed (the look's dark line right above and left of the image).
struct ItemMark {
    int checkInk = 0;
    CSize checkBox;
    BOOL framed = FALSE;
};

// The colour, pixel count and box of the look's check mark drawn alone.
struct CheckGlyph {
    COLORREF color = 0;
    int ink = 0;
    CSize box;
};

CheckGlyph LookCheckGlyph()
{
    TestSurface alone(40, 40);
    CLxToolbarMenuButton mark;
    CLxVisualManager::GetInstance()->DrawMenuCheckMark(&alone.Dc(), &mark, CRect(0, 0, 40, 40), FALSE, FALSE);
    CheckGlyph glyph;
    CRect box(40, 40, 0, 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (alone.Color(x, y) == RGB(255, 255, 255))
                continue;
            glyph.color = alone.Color(x, y);
            box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                        std::max<int>(box.bottom, y + 1));
        }
    }
    glyph.ink = alone.CountColor(CRect(0, 0, 40, 40), glyph.color);
    glyph.box = box.IsRectEmpty() ? CSize() : box.Size();
    return glyph;
}

ItemMark ReadItemMark(const TestSurface& shot, const CRect& item, const CheckGlyph& glyph)
{
    const int columnRight =
        item.left + 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin() + CLxToolBar::GetMenuImageSize().cx + 2;
    const CRect column(item.left, item.top, columnRight, item.bottom);
    ItemMark mark;
    CRect ink(column.right, column.bottom, column.left, column.top);
    CRect image = ink;
    for (int y = column.top; y < column.bottom; ++y) {
        for (int x = column.left; x < column.right; ++x) {
            const COLORREF pixel = shot.Color(x, y);
            CRect* box = nullptr;
            if (pixel == glyph.color) {
                ++mark.checkInk;
                box = &ink;
            }
            for (int k = 0; k < 4 && box == nullptr; ++k)
                box = pixel == SmallImageColor(k) ? &image : nullptr;
            if (box != nullptr)
                *box = CRect(std::min<int>(box->left, x), std::min<int>(box->top, y), std::max<int>(box->right, x + 1),
                             std::max<int>(box->bottom, y + 1));
        }
    }
    mark.checkBox = ink.IsRectEmpty() ? CSize() : ink.Size();
    if (image.IsRectEmpty())
        return mark;
    // A dark line at least as long as the image, in a row above it and in a column left of it.
    const COLORREF dark = g_globalUiData.barShadowColor;
    BOOL above = FALSE, left = FALSE;
    for (int y = column.top; y < image.top; ++y)
        above = above || shot.CountColor(CRect(column.left, y, column.right, y + 1), dark) >= image.Width();
    for (int x = column.left; x < image.left; ++x)
        left = left || shot.CountColor(CRect(x, column.top, x + 1, column.bottom), dark) >= image.Height();
    mark.framed = above && left;
    return mark;
}

} // namespace

// The items of a button's drop-down show the check their command update gives, an imageless item as the look's
// check mark, an item with an image as a pressed frame around it: when the menu opens, when it opens again, and
// while it stays open after an item that keeps it open ran its command.
TEST_F(RibbonBarMenuTest, DropDownItemsShowTheCheckTheirCommandUpdateGives)
{
    auto* owner = new CLxRibbonButton(0, L"Marks", 0, 0);
    owner->SetDefaultCommand(FALSE);
    auto* withImage = new CLxRibbonButton(kGridCmd, L"Gridlines", 2);
    auto* plain = new CLxRibbonButton(kOutlineCmd, L"Outline");
    withImage->keepMenuOpenOnClick = TRUE;
    plain->keepMenuOpenOnClick = TRUE;
    owner->AddSubItem(withImage);
    owner->AddSubItem(plain);
    frame->commandChecksItself = TRUE;
    frame->checkedCommand = kOutlineCmd;
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    const CheckGlyph glyph = LookCheckGlyph();
    ASSERT_GT(glyph.ink, 5);
    // Reads both items from the screen once the copies carry the expected check.
    auto readMarks = [&](CLxRibbonPanelMenu* open, UINT checked, ItemMark marks[2]) {
        CLxRibbonPanelMenuBar& bar = open->GetPanelMenuBar();
        CLxRibbonPanel* column = bar.GetPanel();
        ASSERT_NE(nullptr, column);
        ASSERT_EQ(2, column->GetCount());
        const bool arrived = PumpAppMessagesUntil([&] {
            return (column->GetElement(0)->IsChecked() != 0) == (checked == kGridCmd) &&
                   (column->GetElement(1)->IsChecked() != 0) == (checked == kOutlineCmd);
        });
        EXPECT_TRUE(arrived) << "the copies are checked " << column->GetElement(0)->IsChecked() << ", "
                             << column->GetElement(1)->IsChecked();
        PumpRibbon(30);
        ASSERT_TRUE(StillOpen(owner, open)) << "the menu closed";
        CRect client;
        bar.GetClientRect(client);
        TestSurface shot(client.Width(), client.Height());
        shot.CopyFromWindow(bar.GetSafeHwnd());
        for (int i = 0; i < 2; ++i)
            marks[i] = ReadItemMark(shot, column->GetElement(i)->rect, glyph);
    };
    auto expectMarks = [&](const char* when, const ItemMark marks[2], UINT checked) {
        SCOPED_TRACE(when);
        EXPECT_EQ(checked == kGridCmd, marks[0].framed != FALSE) << "the image item's frame";
        EXPECT_EQ(0, marks[0].checkInk) << "an image item shows no check mark";
        if (checked == kOutlineCmd) {
            EXPECT_EQ(glyph.ink, marks[1].checkInk);
            EXPECT_EQ(glyph.box, marks[1].checkBox);
        } else {
            EXPECT_EQ(0, marks[1].checkInk);
        }
    };
    ItemMark marks[2];
    readMarks(menu, kOutlineCmd, marks);
    expectMarks("at open", marks, kOutlineCmd);
    // Each item keeps the menu open; its command checks it and the other loses its check.
    for (const UINT chosen : {kGridCmd, kOutlineCmd}) {
        CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
        ClickMenuBar(menu->GetPanelMenuBar(), column->GetElement(chosen == kGridCmd ? 0 : 1)->rect.CenterPoint());
        ASSERT_EQ(chosen, frame->checkedCommand);
        readMarks(menu, chosen, marks);
        expectMarks(chosen == kGridCmd ? "after the image item" : "after the imageless item", marks, chosen);
    }
    // Opened again after the state changed while it was closed.
    CloseOpenPopups();
    PumpRibbon(30);
    frame->checkedCommand = kGridCmd;
    ClickBar(owner->rect.CenterPoint());
    menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    ASSERT_NE(nullptr, menu);
    readMarks(menu, kGridCmd, marks);
    expectMarks("opened again", marks, kGridCmd);
}

TEST_F(RibbonBarMenuTest, MenuColumnOfLargeAndSmallItemsStacksThemInsideThePopup)
{
    auto* owner = new CLxRibbonButton(0, L"Paste Options", 0, 0);
    owner->SetDefaultCommand(FALSE);
    // A picture-only item keeps its large image in the column; items with text show their small image.
    owner->AddSubItem(new CLxRibbonButton(kGridCmd, L"", 1, 1));
    owner->AddSubItem(new CLxRibbonButton(kZoomCmd, L"Paste", 2));
    owner->AddSubItem(new CLxRibbonSeparator(TRUE));
    owner->AddSubItem(new CLxRibbonButton(kActualSizeCmd, L"Merge Formatting With The Destination", 3, 3));
    owner->AddSubItem(new CLxRibbonButton(kRulerCmd, L"Keep Text Only And Drop The Pictures", 0));
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    ASSERT_EQ(5, column->GetCount());
    // The bar lies inside the popup's frame, the items inside the bar, one under the other without overlap.
    CRect popup;
    menu->GetWindowRect(popup);
    CRect barRect;
    bar.GetWindowRect(barRect);
    CRect common;
    EXPECT_TRUE(common.IntersectRect(popup, barRect) && common == barRect);
    CRect client;
    bar.GetClientRect(client);
    ExpectInsideAndApart(column, client);
    for (int i = 1; i < column->GetCount(); ++i)
        EXPECT_LE(column->GetElement(i - 1)->rect.bottom, column->GetElement(i)->rect.top) << i;
    // Items with a large image are taller than those with a small one; all take the column's width.
    CLxBaseRibbonElement* large = column->GetElement(0);
    CLxBaseRibbonElement* small = column->GetElement(1);
    EXPECT_FALSE(large->inButtonMenu);
    EXPECT_TRUE(small->inButtonMenu);
    EXPECT_GE(large->rect.Height(), 32);
    EXPECT_LT(small->rect.Height(), large->rect.Height());
    EXPECT_EQ(large->rect.Width(), small->rect.Width());
    EXPECT_EQ(large->rect.Width(), column->GetElement(4)->rect.Width());
    EXPECT_LE(column->GetElement(4)->rect.right, client.right);
    EXPECT_EQ(small->rect.Height(), column->GetElement(3)->rect.Height()) << "text beside the small image";
    ExpectTextsFit(bar, column, 32);
}

TEST_F(RibbonMenusTest, SubItemCommandReachesTheTargetAndHiddenItemsOpenNothing)
{
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    owner->SetDefaultCommand(FALSE);
    for (UINT i = 0; i < 3; ++i) {
        CString text;
        text.Format(L"Item %u", i + 1);
        owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + i, text));
    }
    panel->Add(owner);
    // A menu-only button whose sub-items are all hidden is hidden itself; a split one shows.
    auto* hiddenOnly = new CLxRibbonButton(0, L"Nothing", -1, -1);
    hiddenOnly->SetDefaultCommand(FALSE);
    hiddenOnly->AddSubItem(new HiddenButton);
    panel->Add(hiddenOnly);
    auto* hidden = new CLxRibbonButton(kFirstItemCmd + 8, L"Nothing", -1, -1);
    hidden->AddSubItem(new HiddenButton);
    panel->Add(hidden);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
    ASSERT_EQ(3, column->GetCount());
    // The copies lead back to the button's own items.
    EXPECT_EQ(owner->GetSubItem(1), column->GetElement(1)->original);
    ClickMenuBar(menu->GetPanelMenuBar(), column->GetElement(1)->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kFirstItemCmd + 1}, frame->menuCommands);
    EXPECT_EQ(nullptr, owner->popupMenu);
    // A button whose sub-items are all hidden opens nothing from its arrow.
    EXPECT_TRUE(hiddenOnly->rect.IsRectEmpty());
    ASSERT_FALSE(hidden->GetMenuRect().IsRectEmpty());
    ClickRibbon(hidden->GetMenuRect().CenterPoint());
    EXPECT_EQ(nullptr, hidden->popupMenu);
    EXPECT_TRUE(frame->menuCommands.size() == 1u);
}

TEST_F(RibbonMenusTest, ArrowKeysMoveThroughTheMenuAndEnterChoosesAnItem)
{
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"First"));
    owner->AddSubItem(new CLxRibbonSeparator(TRUE));
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 1, L"Second"));
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 2, L"Third"));
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
    // Down goes to the first item, then over the separator to the next one; Up comes back.
    TypeKey(VK_DOWN);
    ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
    EXPECT_EQ(column->GetElement(0), column->GetFocused());
    TypeKey(VK_DOWN);
    ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
    EXPECT_EQ(column->GetElement(2), column->GetFocused());
    TypeKey(VK_DOWN);
    TypeKey(VK_UP);
    ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
    EXPECT_EQ(column->GetElement(2), column->GetFocused());
    EXPECT_TRUE(frame->menuCommands.empty());
    // Enter chooses the focused item and closes the menu.
    TypeKey(VK_RETURN);
    PumpRibbon(60);
    EXPECT_EQ(std::vector<UINT>{kFirstItemCmd + 1}, frame->menuCommands);
    EXPECT_EQ(nullptr, owner->popupMenu);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

// An item that keeps the menu open sends its command and leaves the popup open, whether it is clicked or chosen by
// Enter; an ordinary item then closes it.
TEST_F(RibbonMenusTest, AnItemThatKeepsTheMenuOpenSendsItsCommandAndLeavesThePopupOpen)
{
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    owner->SetDefaultCommand(FALSE);
    auto* stays = new CLxRibbonButton(kFirstItemCmd, L"Stays");
    stays->keepMenuOpenOnClick = TRUE;
    owner->AddSubItem(stays);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 1, L"Closes"));
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
    ASSERT_EQ(2, column->GetCount());
    ClickMenuBar(menu->GetPanelMenuBar(), column->GetElement(0)->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kFirstItemCmd}, frame->menuCommands);
    ASSERT_TRUE(StillOpen(owner, menu)) << "a click closed the menu";
    // The same item chosen by the keyboard.
    column->SetFocusedElement(column->GetElement(0));
    TypeKey(VK_RETURN);
    PumpRibbon(60);
    EXPECT_EQ((std::vector<UINT>{kFirstItemCmd, kFirstItemCmd}), frame->menuCommands);
    ASSERT_TRUE(StillOpen(owner, menu)) << "Enter closed the menu";
    ClickMenuBar(menu->GetPanelMenuBar(), column->GetElement(1)->rect.CenterPoint());
    EXPECT_EQ((std::vector<UINT>{kFirstItemCmd, kFirstItemCmd, kFirstItemCmd + 1}), frame->menuCommands);
    EXPECT_EQ(nullptr, owner->popupMenu);
}

// A menu item that is always disabled; its copies in a popup are too.
class DisabledMenuItem : public CLxRibbonButton {
    DECLARE_DYNCREATE(DisabledMenuItem)
public:
    DisabledMenuItem() = default;
    DisabledMenuItem(UINT commandId, LPCTSTR label) : CLxRibbonButton(commandId, label) {}
    BOOL IsDisabled() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(DisabledMenuItem, CLxRibbonButton)

// A letter chooses the first item whose mnemonic it is; when that item is disabled nothing is chosen, even though a
// later item has the same letter. Home and End go to the first and last items that take the focus.
TEST_F(RibbonMenusTest, ALetterChoosesTheFirstItemWithThatMnemonicUnlessItIsDisabled)
{
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonSeparator(TRUE));
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"&Open"));
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 1, L"Save &As"));
    owner->AddSubItem(new DisabledMenuItem(kFirstItemCmd + 2, L"&Print"));
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 3, L"&Preview"));
    owner->AddSubItem(new CLxRibbonSeparator(TRUE));
    panel->Add(owner);
    ShowFrame(frame);
    const struct {
        WORD key;
        UINT chosen; // 0: nothing chosen, the menu stays open
    } cases[] = {{'A', kFirstItemCmd + 1}, {'O', kFirstItemCmd}, {'P', 0}, {'Z', 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.key));
        PumpRibbon(100);
        CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
        ASSERT_NE(nullptr, menu);
        CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
        ASSERT_EQ(6, column->GetCount());
        ASSERT_TRUE(column->GetElement(3)->IsDisabled());
        frame->menuCommands.clear();
        TypeKey(c.key);
        PumpRibbon(60);
        if (c.chosen != 0) {
            EXPECT_EQ(std::vector<UINT>{c.chosen}, frame->menuCommands);
            EXPECT_EQ(nullptr, owner->popupMenu);
            continue;
        }
        EXPECT_TRUE(frame->menuCommands.empty());
        ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
        TypeKey(VK_END);
        ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
        EXPECT_EQ(column->GetElement(4), column->GetFocused());
        TypeKey(VK_HOME);
        ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
        EXPECT_EQ(column->GetElement(1), column->GetFocused());
        menu->SendMessage(WM_CLOSE);
        PumpRibbon(40);
    }
}

// The key tip of a menu button opens its menu with the first item current, and the button keeps the focus meanwhile.
TEST_F(RibbonMenusTest, AMenuButtonsKeyTipOpensItsMenuAndTheButtonKeepsTheFocus)
{
    CLxRibbonButton* owner = AddItemsMenu(3);
    ASSERT_FALSE(owner->rect.IsRectEmpty());
    EXPECT_FALSE(owner->OnKeyTipPressed(FALSE));
    PumpRibbon(60);
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
    EXPECT_EQ(column->GetElement(0), column->GetFocused());
    EXPECT_EQ(static_cast<CLxBaseRibbonElement*>(owner), panel->GetFocused());
    EXPECT_TRUE(owner->IsFocused());
}

TEST_F(RibbonMenusTest, MenuColumnTallerThanTheScreenScrollsByTheWheel)
{
    auto* owner = new CLxRibbonButton(0, L"Many", -1, -1);
    owner->SetDefaultCommand(FALSE);
    const int count = ::GetSystemMetrics(SM_CYSCREEN) / 12 + 10;
    for (int i = 0; i < count; ++i) {
        CString text;
        text.Format(L"Entry %d", i + 1);
        owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + static_cast<UINT>(i % 16), text));
    }
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    ASSERT_EQ(count, column->GetCount());
    // The popup (without its shadow) fits the screen and its column is cut at the bottom.
    EXPECT_LE(menu->GetFinalSize().cy, ::GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(menu->IsScrollable());
    EXPECT_TRUE(menu->CanScrollDown());
    EXPECT_FALSE(menu->CanScrollUp());
    const int firstTop = column->GetElement(0)->rect.top;
    // Two wheel notches down show the column from its third element.
    menu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    PumpRibbon(30);
    EXPECT_EQ(2, bar.GetFirstVisibleRow());
    EXPECT_EQ(firstTop, column->GetElement(2)->rect.top);
    EXPECT_LE(column->GetElement(1)->rect.bottom, column->GetElement(2)->rect.top);
    EXPECT_LT(column->GetElement(1)->rect.top, 0);
    EXPECT_TRUE(menu->CanScrollUp());
    // Scrolled out above or cut at the bottom: out of the popup's view; the button on the ribbon never is.
    EXPECT_TRUE(column->GetElement(1)->IsOutOfParentView());
    EXPECT_FALSE(column->GetElement(2)->IsOutOfParentView());
    EXPECT_TRUE(column->GetElement(count - 1)->IsOutOfParentView());
    EXPECT_FALSE(owner->IsOutOfParentView());
    // One notch up shows the second element first; a click on it sends its command.
    menu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), 0);
    PumpRibbon(30);
    EXPECT_EQ(1, bar.GetFirstVisibleRow());
    EXPECT_EQ(firstTop, column->GetElement(1)->rect.top);
    ClickMenuBar(bar, column->GetElement(1)->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kFirstItemCmd + 1}, frame->menuCommands);
    EXPECT_EQ(nullptr, owner->popupMenu);
}

// The key tips shown for a scrolled menu column follow its elements; one scrolled out of view hides its tip.
TEST_F(RibbonMenusTest, KeyTipsOfAMenuColumnFollowItsScrolling)
{
    auto* owner = new CLxRibbonButton(0, L"Many", -1, -1);
    owner->SetDefaultCommand(FALSE);
    const int count = ::GetSystemMetrics(SM_CYSCREEN) / 12 + 10;
    for (int i = 0; i < count; ++i) {
        CString text;
        text.Format(L"Entry %d", i + 1);
        auto* entry = new CLxRibbonButton(kFirstItemCmd + static_cast<UINT>(i % 16), text);
        if (i < 4)
            entry->SetKeys(CString(static_cast<wchar_t>(L'A' + i)));
        owner->AddSubItem(entry);
    }
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    frame->ribbon.ShowKeyTips(column, FALSE);
    PumpRibbon(30);
    auto tipOf = [&](int index) -> CLxRibbonKeyTip* {
        const CLxRibbonKeyTipArray& tips = frame->ribbon.GetKeyTips();
        for (INT_PTR i = 0; i < tips.GetSize(); ++i) {
            if (tips[i]->GetElement() == column->GetElement(index))
                return tips[i];
        }
        return nullptr;
    };
    // Where a tip stands against its element, in screen coordinates.
    auto tipToElement = [&](int index) {
        CRect element = column->GetElement(index)->rect;
        bar.ClientToScreen(element);
        CRect tip;
        tipOf(index)->GetWindowRect(tip);
        return CPoint(tip.left - element.left, tip.top - element.top);
    };
    ASSERT_NE(nullptr, tipOf(1));
    ASSERT_NE(nullptr, tipOf(3));
    ASSERT_TRUE(tipOf(1)->IsWindowVisible());
    const CPoint before = tipToElement(3);
    menu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    PumpRibbon(30);
    ASSERT_EQ(2, bar.GetFirstVisibleRow());
    EXPECT_EQ(before, tipToElement(3)) << "the tip moved up with its element";
    EXPECT_TRUE(tipOf(3)->IsWindowVisible());
    EXPECT_FALSE(tipOf(1)->IsWindowVisible()) << "its element is scrolled out of view";
    frame->ribbon.DeactivateKeyboardMode(FALSE);
    menu->SendMessage(WM_CLOSE);
    PumpRibbon(30);
}

TEST(RibbonMenus, WindowListShowsTheChildrenAndActivatesOne)
{
    PopupWatchdog watchdog;
    auto* frame = new CLxMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Windows", WS_OVERLAPPEDWINDOW, CRect(30, 30, 730, 530)));
    const HWND frameHandle = frame->GetSafeHwnd();
    CLxRibbonBar ribbon;
    ASSERT_TRUE(ribbon.Create(frame));
    frame->DockControlBar(&ribbon);
    CLxRibbonCategory* view = ribbon.AddCategory(L"View");
    CLxRibbonPanel* panel = view->AddPanel(L"Window");
    auto* list = new CLxRibbonButton(0, L"Switch Windows", -1, -1);
    list->isWindowsList = TRUE;
    list->SetDefaultCommand(FALSE);
    // The list's own item comes first; the windows follow it after a separator.
    list->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"Arrange All"));
    panel->Add(list);
    std::vector<HWND> children;
    for (int i = 0; i < 3; ++i) {
        auto* child = new CLxMDIChildWnd;
        const CString title(("Document " + std::to_string(i + 1)).c_str());
        ASSERT_TRUE(
            child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
        children.push_back(child->GetSafeHwnd());
    }
    ShowFrame(frame);
    ASSERT_EQ(children.back(), frame->MDIGetActive()->GetSafeHwnd());
    ASSERT_FALSE(list->rect.IsRectEmpty());
    CLxRibbonPanelMenu* menu = ClickOpens(ribbon, list);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
    ASSERT_EQ(5, column->GetCount()) << "the list's item, a separator and three windows";
    EXPECT_TRUE(column->GetElement(1)->IsSeparator());
    EXPECT_EQ(5, list->GetSubItemCount());
    CRect client;
    menu->GetPanelMenuBar().GetClientRect(client);
    ExpectInsideAndApart(column, client);
    // The first document is not the active one: choosing it activates it.
    CLxBaseRibbonElement* first = nullptr;
    for (int i = 2; i < column->GetCount(); ++i) {
        if (reinterpret_cast<HWND>(column->GetElement(i)->data) == children[0])
            first = column->GetElement(i);
    }
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(CString(L"&"), first->text.Left(1));
    EXPECT_FALSE(first->IsChecked());
    ClickMenuBar(menu->GetPanelMenuBar(), first->rect.CenterPoint());
    EXPECT_EQ(nullptr, list->popupMenu);
    EXPECT_EQ(children[0], frame->MDIGetActive()->GetSafeHwnd());
    EXPECT_FALSE(watchdog.Fired());
    ::DestroyWindow(frameHandle);
    PumpRibbon(20);
}

TEST_F(RibbonMenusTest, SplitButtonArrowOpensTheMenuAndItsMainPartSendsTheCommand)
{
    auto* split = new CLxRibbonButton(kMenuOwnerCmd, L"Paste", -1, -1);
    split->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"Paste Special"));
    split->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 1, L"Paste as Text"));
    panel->Add(split);
    ShowFrame(frame);
    const CRect menuPart = split->GetMenuRect();
    const CRect commandPart = split->GetCommandRect();
    ASSERT_FALSE(menuPart.IsRectEmpty());
    ASSERT_FALSE(commandPart.IsRectEmpty());
    // The main part sends the button's own command and opens nothing.
    ClickRibbon(commandPart.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kMenuOwnerCmd}, frame->menuCommands);
    EXPECT_EQ(nullptr, split->popupMenu);
    // The arrow part opens the menu; its second item is chosen.
    ClickRibbon(menuPart.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, split->popupMenu);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(1u, frame->menuCommands.size()) << "opening the menu sends no command";
    CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
    ASSERT_EQ(2, column->GetCount());
    ClickMenuBar(menu->GetPanelMenuBar(), column->GetElement(1)->rect.CenterPoint());
    EXPECT_EQ((std::vector<UINT>{kMenuOwnerCmd, kFirstItemCmd + 1}), frame->menuCommands);
    EXPECT_EQ(nullptr, split->popupMenu);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

namespace {

// "Shapes", an item with its own sub-items Circle and Square.
CLxRibbonButton* ShapesItem()
{
    auto* shapes = new CLxRibbonButton(0, L"Shapes");
    shapes->SetDefaultCommand(FALSE);
    shapes->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 4, L"Circle"));
    shapes->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 5, L"Square"));
    return shapes;
}

} // namespace

TEST_F(RibbonMenusTest, AnItemWithItsOwnSubItemsOpensItsSubMenuUnderThePointer)
{
    auto* owner = new CLxRibbonButton(0, L"Insert", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"Picture"));
    auto* shapes = ShapesItem();
    owner->AddSubItem(shapes);
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    const HWND menuHandle = menu->GetSafeHwnd();
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxBaseRibbonElement* shapesCopy = bar.GetPanel()->GetElement(1);
    ASSERT_EQ(shapes, shapesCopy->original);
    // The pointer rests on the item: its sub-menu opens beside it after the menu delay.
    CLxRibbonPanelMenu* sub = HoverUntilOpen(bar, shapesCopy);
    ASSERT_NE(nullptr, sub);
    EXPECT_TRUE(shapesCopy->IsDroppedDown());
    // Resting on the neighbour closes it after the delay; coming back opens it again.
    MovePointerTo(bar, bar.GetPanel()->GetElement(0)->rect.CenterPoint());
    PumpAppMessagesUntil([shapesCopy] { return shapesCopy->popupMenu == nullptr; });
    ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
    EXPECT_EQ(nullptr, shapesCopy->popupMenu);
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    sub = HoverUntilOpen(bar, shapesCopy);
    ASSERT_NE(nullptr, sub);
    // Left closes the sub-menu; Right opens it again with its first item current.
    TypeKey(VK_LEFT);
    EXPECT_EQ(nullptr, shapesCopy->popupMenu);
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(shapesCopy, bar.GetPanel()->GetHighlighted());
    TypeKey(VK_RIGHT);
    sub = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, shapesCopy->popupMenu);
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(sub, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(sub->GetPanelMenuBar().GetPanel()->GetElement(0), sub->GetPanelMenuBar().GetPanel()->GetFocused());
    EXPECT_EQ(menu, sub->GetParentPopupMenu());
    EXPECT_EQ(&bar, sub->GetParentPanelMenuBar());
    ASSERT_TRUE(::IsWindow(menuHandle)) << "the first menu stays open";
    CRect item = shapesCopy->rect;
    bar.ClientToScreen(item);
    CRect subRect;
    sub->GetWindowRect(subRect);
    EXPECT_GE(subRect.left, item.right - 1) << "opens beside the item";
    EXPECT_LE(std::abs(subRect.top - item.top), 4);
    CLxRibbonPanel* subColumn = sub->GetPanelMenuBar().GetPanel();
    ASSERT_EQ(2, subColumn->GetCount());
    // A click on its second item sends the command and closes both menus.
    ClickMenuBar(sub->GetPanelMenuBar(), subColumn->GetElement(1)->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kFirstItemCmd + 5}, frame->menuCommands);
    EXPECT_EQ(nullptr, owner->popupMenu);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

namespace {

COLORREF PopupItemColor(int index)
{
    return RGB(30 + index * 11, 200 - index * 7, 90 + index * 5);
}

} // namespace

namespace {

// Insert: Picture, Shapes (Circle, Square) and Text; the owner goes into the panel.
CLxRibbonButton* AddShapesMenu(CLxRibbonPanel* panel)
{
    auto* owner = new CLxRibbonButton(0, L"Insert", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"Picture"));
    auto* shapes = ShapesItem();
    owner->AddSubItem(shapes);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 1, L"Text"));
    panel->Add(owner);
    return owner;
}

} // namespace

// Each new highlight starts the delay before an open sub-menu closes again.
TEST_F(RibbonMenusTest, EachNewHighlightStartsTheSubMenusCloseDelayAgain)
{
    CLxRibbonButton* owner = AddShapesMenu(panel);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    CLxBaseRibbonElement* shapesCopy = column->GetElement(1);
    ASSERT_NE(nullptr, HoverUntilOpen(bar, shapesCopy));
    lxtest::Restore keep(CLxPopupMenuBar::MenuShowDelay);
    // On the first item the closing waits a minute; that wait is taken away.
    CLxPopupMenuBar::MenuShowDelay = 60000;
    MovePointerTo(bar, column->GetElement(0)->rect.CenterPoint());
    PumpAppMessagesUntil([&] { return bar.GetSubMenuToClose() == shapesCopy; });
    ASSERT_EQ(shapesCopy, bar.GetSubMenuToClose());
    ::KillTimer(bar.GetSafeHwnd(), 2);
    // The next item starts the wait again, now a short one, and the sub-menu closes when it ends.
    CLxPopupMenuBar::MenuShowDelay = 50;
    MovePointerTo(bar, column->GetElement(2)->rect.CenterPoint());
    PumpAppMessagesUntil([&] { return shapesCopy->popupMenu == nullptr; });
    EXPECT_EQ(nullptr, shapesCopy->popupMenu);
    EXPECT_TRUE(StillOpen(owner, menu));
}

// A sub-menu waiting to open keeps waiting while the pointer rests on an item without one; it does not open when
// the wait ends, the pointer having left its item.
TEST_F(RibbonMenusTest, APendingSubMenuOpensOnlyWhenItsItemIsStillHighlighted)
{
    lxtest::Restore keep(CLxPopupMenuBar::MenuShowDelay);
    CLxPopupMenuBar::MenuShowDelay = 60000;
    CLxRibbonButton* owner = AddShapesMenu(panel);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    CLxBaseRibbonElement* shapesCopy = column->GetElement(1);
    CLxBaseRibbonElement* textCopy = column->GetElement(2);
    MovePointerTo(bar, shapesCopy->rect.CenterPoint());
    PumpAppMessagesUntil([&] { return bar.GetSubMenuToOpen() == shapesCopy; });
    ASSERT_EQ(shapesCopy, bar.GetSubMenuToOpen());
    MovePointerTo(bar, textCopy->rect.CenterPoint());
    PumpAppMessagesUntil([&] { return column->GetHighlighted() == textCopy; });
    ASSERT_EQ(textCopy, column->GetHighlighted());
    EXPECT_EQ(shapesCopy, bar.GetSubMenuToOpen());
    bar.SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(nullptr, bar.GetSubMenuToOpen());
    EXPECT_EQ(nullptr, shapesCopy->popupMenu);
    EXPECT_TRUE(StillOpen(owner, menu));
}

// A click on the item whose sub-menu is open closes that sub-menu and nothing else: the click runs no command and
// the menu that shows the item stays open.
TEST_F(RibbonMenusTest, AClickOnTheItemOfAnOpenSubMenuClosesOnlyTheSubMenu)
{
    CLxRibbonButton* owner = AddShapesMenu(panel);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxBaseRibbonElement* shapesCopy = bar.GetPanel()->GetElement(1);
    CLxRibbonPanelMenu* sub = HoverUntilOpen(bar, shapesCopy);
    ASSERT_NE(nullptr, sub);
    ASSERT_EQ(sub, CLxPopupMenu::GetActiveMenu());
    const HWND subHandle = sub->GetSafeHwnd();
    ClickMenuBar(bar, shapesCopy->rect.CenterPoint());
    EXPECT_TRUE(PumpAppMessagesUntil([subHandle] { return !::IsWindow(subHandle); }));
    EXPECT_EQ(nullptr, shapesCopy->popupMenu);
    ASSERT_TRUE(StillOpen(owner, menu));
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    EXPECT_TRUE(frame->menuCommands.empty());
}

// The frame closes a ribbon popup's open sub-menu for a click inside the popup, unless the popup is in palette
// mode or shows the application menu's or the backstage view's panel.
TEST(RibbonPanelMenuBarClicks, AClickInsideClosesTheSubMenuUnlessInPaletteModeOrAMainPanel)
{
    CLxRibbonElementArray none;
    CLxRibbonPanelMenuBar items(nullptr, none, FALSE);
    CLxRibbonPanelMenuBar panelCopy(nullptr, new CLxRibbonPanel(L"Arrange"));
    CLxRibbonPanelMenuBar applicationMenu(nullptr, new CLxRibbonMainPanel);
    CLxRibbonBackstageViewPanel backstagePanel;
    CLxRibbonBackstageView backstage(nullptr, &backstagePanel);
    struct Case {
        const char* name;
        CLxRibbonPanelMenuBar* bar;
        BOOL palette;
        BOOL closes;
    };
    const Case cases[] = {{"menu of items", &items, FALSE, TRUE},
                          {"menu of items in palette mode", &items, TRUE, FALSE},
                          {"copy of a panel", &panelCopy, FALSE, TRUE},
                          {"application menu", &applicationMenu, FALSE, FALSE},
                          {"backstage view", &backstage, FALSE, FALSE}};
    for (const Case& c : cases) {
        const BOOL was = c.bar->ExchangePaletteMode(c.palette);
        EXPECT_EQ(c.closes, c.bar->QueryClickOption()) << c.name;
        EXPECT_TRUE(c.bar->IsRibbonPanelMenuBar()) << c.name;
        c.bar->ExchangePaletteMode(was);
    }
}

TEST_F(RibbonMenusTest, GalleryPopupOpensFromItsMenuButtonAndAnItemChosenReachesTheTarget)
{
    auto* gallery = new CLxRibbonPaletteButton(kPasteCmd, L"Styles");
    FillStrip(gallery->images, 32, 14, PopupItemColor);
    gallery->SetItems(14);
    gallery->SetColumns(4);
    gallery->AddSubItem(new CLxRibbonButton(kCutCmd, L"Clear Style"));
    gallery->AddSubItem(new CLxRibbonButton(kCopyCmd, L"Top Item"), -1, TRUE);
    panel->Add(gallery);
    ShowFrame(frame);
    ASSERT_FALSE(gallery->IsButtonMode());
    CLxBaseRibbonElement* more = gallery->elements[gallery->elements.GetSize() - 1];
    ASSERT_FALSE(more->rect.IsRectEmpty());
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, more);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* popupPanel = bar.GetPanel();
    ASSERT_EQ(gallery, popupPanel->galleryButton);
    ASSERT_EQ(2 + 14, popupPanel->GetCount()) << "two menu items and the items, without the scroll buttons";
    // The popup opens over the gallery.
    CRect popup;
    menu->GetWindowRect(popup);
    CRect anchor = gallery->rect;
    frame->ribbon.ClientToScreen(anchor);
    EXPECT_EQ(anchor.left, popup.left);
    // Layout: the top item, then four items per row, then the bottom item.
    CRect client;
    bar.GetClientRect(client);
    ExpectInsideAndApart(popupPanel, client);
    CLxBaseRibbonElement* top = nullptr;
    CLxBaseRibbonElement* bottom = nullptr;
    std::vector<CLxRibbonPaletteIcon*> icons;
    for (int i = 0; i < popupPanel->GetCount(); ++i) {
        CLxBaseRibbonElement* element = popupPanel->GetElement(i);
        if (auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, element))
            icons.push_back(icon);
        else if (element->galleryTopItem)
            top = element;
        else
            bottom = element;
    }
    ASSERT_EQ(14u, icons.size());
    ASSERT_TRUE(top != nullptr && bottom != nullptr);
    EXPECT_EQ(0, top->rect.top);
    EXPECT_LE(top->rect.bottom, icons[0]->rect.top);
    EXPECT_GE(bottom->rect.top, icons[13]->rect.bottom);
    EXPECT_EQ(icons[0]->rect.top, icons[3]->rect.top) << "four per row";
    EXPECT_EQ(icons[0]->rect.bottom, icons[4]->rect.top);
    EXPECT_EQ(icons[0]->rect.left, icons[4]->rect.left);
    EXPECT_TRUE(icons[0]->isFirstInRow && icons[0]->isFirstRow);
    EXPECT_TRUE(icons[3]->isLastInRow && !icons[3]->isLastRow);
    EXPECT_TRUE(icons[13]->isLastRow);
    ExpectTextsFit(bar, popupPanel, 0);
    // An item chosen by a click reaches the target with its number, and the popup closes.
    frame->commands.clear();
    ClickMenuBar(bar, icons[9]->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kPasteCmd}, frame->commands);
    EXPECT_EQ(9, gallery->GetSelectedItem());
    EXPECT_EQ(nullptr, more->popupMenu);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

// A gallery among a button's sub-items opens its popup as a sub-menu of the button's menu: Escape closes the popup
// alone and the menu takes the keys again; an item chosen in the popup sends the gallery's command and closes both.
TEST_F(RibbonMenusTest, AGalleryInAMenuOpensItsPopupAsASubMenuOfThatMenu)
{
    constexpr UINT kStylesCmd = kFirstItemCmd + 2;
    auto* owner = new CLxRibbonButton(0, L"Format", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"Picture"));
    auto* gallery = new CLxRibbonPaletteButton(kStylesCmd, L"Styles");
    FillStrip(gallery->images, 16, 6, PopupItemColor);
    gallery->SetItems(6);
    gallery->buttonMode = TRUE;
    owner->AddSubItem(gallery);
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxBaseRibbonElement* galleryCopy = bar.GetPanel()->GetElement(1);
    ASSERT_EQ(gallery, galleryCopy->original);
    CLxRibbonPanelMenu* popup = HoverUntilOpen(bar, galleryCopy);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(menu, popup->GetParentPopupMenu());
    EXPECT_EQ(&bar, popup->GetParentPanelMenuBar());
    EXPECT_EQ(popup, CLxPopupMenu::GetActiveMenu());
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(nullptr, galleryCopy->popupMenu);
    ASSERT_TRUE(StillOpen(owner, menu));
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    // Opened again, an item clicked sends the gallery's command and closes the popup and the menu.
    TypeKey(VK_RIGHT);
    popup = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, galleryCopy->popupMenu);
    ASSERT_NE(nullptr, popup);
    CLxRibbonPanel* icons = popup->GetPanelMenuBar().GetPanel();
    CLxBaseRibbonElement* third = nullptr;
    for (int i = 0, items = 0; i < icons->GetCount() && third == nullptr; ++i) {
        if (icons->GetElement(i)->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)) && items++ == 2)
            third = icons->GetElement(i);
    }
    ASSERT_NE(nullptr, third);
    ClickMenuBar(popup->GetPanelMenuBar(), third->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kStylesCmd}, frame->menuCommands);
    EXPECT_TRUE(PumpAppMessagesUntil([owner] { return owner->popupMenu == nullptr; }));
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

// Left in a menu's sub-menus, by real keys: on an icon of a one-column gallery popup it finds nowhere to go and the
// popup stays open; in a button's sub-items it closes them and the menu takes the keys again.
TEST_F(RibbonMenusTest, LeftKeepsAGalleryPopupOpenAndClosesAButtonsSubMenu)
{
    auto* owner = new CLxRibbonButton(0, L"Format", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"Picture"));
    auto* gallery = new CLxRibbonPaletteButton(kFirstItemCmd + 2, L"Styles");
    FillStrip(gallery->images, 16, 3, PopupItemColor);
    gallery->SetItems(3);
    gallery->buttonMode = TRUE;
    gallery->menuColumns = 1;
    owner->AddSubItem(gallery);
    auto* shapes = ShapesItem();
    owner->AddSubItem(shapes);
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxBaseRibbonElement* galleryCopy = bar.GetPanel()->GetElement(1);
    CLxBaseRibbonElement* shapesCopy = bar.GetPanel()->GetElement(2);
    ASSERT_EQ(gallery, galleryCopy->original);
    ASSERT_EQ(shapes, shapesCopy->original);

    CLxRibbonPanelMenu* popup = HoverUntilOpen(bar, galleryCopy);
    ASSERT_NE(nullptr, popup);
    ASSERT_EQ(menu, popup->GetParentPopupMenu());
    CLxRibbonPanel* icons = popup->GetPanelMenuBar().GetPanel();
    TypeKey(VK_DOWN);
    TypeKey(VK_DOWN);
    CLxBaseRibbonElement* second = icons->GetHighlighted();
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, second));
    TypeKey(VK_LEFT);
    ASSERT_TRUE(StillOpen(galleryCopy, popup)) << "Left closed the gallery popup";
    EXPECT_EQ(second, icons->GetHighlighted());
    EXPECT_EQ(popup, CLxPopupMenu::GetActiveMenu());
    TypeKey(VK_ESCAPE);
    ASSERT_TRUE(PumpAppMessagesUntil([galleryCopy] { return galleryCopy->popupMenu == nullptr; }));
    ASSERT_TRUE(StillOpen(owner, menu));

    CLxRibbonPanelMenu* sub = HoverUntilOpen(bar, shapesCopy);
    ASSERT_NE(nullptr, sub);
    TypeKey(VK_DOWN);
    ASSERT_EQ(sub->GetPanelMenuBar().GetPanel()->GetElement(0), sub->GetPanelMenuBar().GetPanel()->GetHighlighted());
    TypeKey(VK_LEFT);
    EXPECT_TRUE(PumpAppMessagesUntil([shapesCopy] { return shapesCopy->popupMenu == nullptr; }));
    ASSERT_TRUE(StillOpen(owner, menu));
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(shapesCopy, bar.GetPanel()->GetHighlighted());
}

TEST_F(RibbonMenusTest, ArrowsAndTabMoveThroughTheMenuAndVerticalNavigationKeepsToMenuLookItems)
{
    struct Case {
        BOOL vertical;
        std::vector<UINT> keys;
        std::vector<int> focusedAfterEach;
    };
    // Items 0 and 2 keep the ribbon look in the menu.
    const Case cases[] = {
        {TRUE, {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_UP}, {0, 2, 2, 0, 0}},
        {FALSE, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}, {0, 1, 2, 3, 0, 3}},
        {FALSE, {VK_TAB, VK_TAB, VK_TAB}, {0, 1, 2}}, // one item per Tab
    };
    CLxRibbonButton* owner = AddItemsMenu(4);
    for (const Case& c : cases) {
        CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
        ASSERT_NE(nullptr, menu) << c.vertical;
        CLxRibbonPanel* column = menu->GetPanelMenuBar().GetPanel();
        ASSERT_EQ(4, column->GetCount());
        column->verticalArrowNavigation = c.vertical;
        column->GetElement(0)->ribbonLookInMenu = TRUE;
        column->GetElement(2)->ribbonLookInMenu = TRUE;
        for (size_t k = 0; k < c.keys.size(); ++k) {
            TypeKey(c.keys[k]);
            ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early, vertical " << c.vertical << ", key " << k;
            EXPECT_EQ(column->GetElement(c.focusedAfterEach[k]), column->GetFocused())
                << "vertical " << c.vertical << ", key " << k;
        }
        EXPECT_TRUE(frame->menuCommands.empty());
        CloseOpenPopups();
        PumpRibbon(30);
        EXPECT_EQ(nullptr, owner->popupMenu);
    }
}

// A panel that paints a mark into the frame of the popup that shows it.
class FramedMenuPanel : public CLxRibbonPanel {
    DECLARE_DYNCREATE(FramedMenuPanel)
public:
    void OnDrawMenuFrame(CDC* pDC, CLxRibbonPanelMenuBar* menuBar) override
    {
        ++framesDrawn;
        lastMenuBar = menuBar;
        pDC->FillSolidRect(0, 0, 3, 3, kMarkColor);
    }
    static constexpr COLORREF kMarkColor = RGB(250, 0, 250);
    static int framesDrawn;
    static CLxRibbonPanelMenuBar* lastMenuBar;
};

IMPLEMENT_DYNCREATE(FramedMenuPanel, CLxRibbonPanel)
int FramedMenuPanel::framesDrawn = 0;
CLxRibbonPanelMenuBar* FramedMenuPanel::lastMenuBar = nullptr;

TEST_F(RibbonMenusTest, PanelShownInAPopupDrawsOverThePopupsFrame)
{
    FramedMenuPanel source;
    source.Add(new CLxRibbonButton(kFirstItemCmd, L"Framed"));
    ShowFrame(frame);
    FramedMenuPanel::framesDrawn = 0;
    FramedMenuPanel::lastMenuBar = nullptr;
    auto* menu = new CLxRibbonPanelMenu(&source, nullptr);
    CPoint at(100, 100);
    frame->ClientToScreen(&at);
    ASSERT_TRUE(menu->ShowPanelPopup(&frame->ribbon, at));
    menu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    PumpRibbon(60);
    EXPECT_GT(FramedMenuPanel::framesDrawn, 0);
    EXPECT_EQ(&menu->GetPanelMenuBar(), FramedMenuPanel::lastMenuBar);
    // The mark lies on the popup's own frame, over the border the look drew.
    CClientDC dc(menu);
    EXPECT_EQ(FramedMenuPanel::kMarkColor, dc.GetPixel(1, 1));
    CloseOpenPopups();
    PumpRibbon(30);
}

// With menu animation on, a ribbon popup unfolds, slides or fades as any popup menu does, and once the animation has
// ended it shows what a full repaint of it shows: a button's menu column, a gallery's popup and a panel's popup.
TEST_F(RibbonMenusTest, PopupsAnimateAndEndShowingWhatAFullRepaintShows)
{
    lxtest::Restore<int> keepAnimation(CLxPopupMenu::AnimationType);
    auto* gallery = new CLxRibbonPaletteButton(kPasteCmd, L"Styles");
    FillStrip(gallery->images, 32, 14, PopupItemColor);
    gallery->SetItems(14);
    gallery->SetColumns(4);
    gallery->AddSubItem(new CLxRibbonButton(kCutCmd, L"Clear Style"));
    panel->Add(gallery);
    CLxRibbonButton* owner = AddItemsMenu(5);
    CLxRibbonPanel source;
    for (LPCWSTR text : {L"Bold", L"Italic", L"Underline"})
        source.Add(new CLxRibbonButton(kFirstItemCmd, text));
    enum Opener { ItemsMenu, GalleryPopup, PanelPopup };
    for (const int kind : {1, 2, 3}) {
        for (const Opener opener : {ItemsMenu, GalleryPopup, PanelPopup}) {
            SCOPED_TRACE(testing::Message() << "animation " << kind << ", opener " << opener);
            CLxPopupMenu::AnimationType = kind;
            CLxRibbonPanelMenu* menu = nullptr;
            if (opener == ItemsMenu) {
                menu = ClickOpens(frame->ribbon, owner);
            } else if (opener == GalleryPopup) {
                CLxBaseRibbonElement* more = gallery->IsButtonMode()
                                                 ? static_cast<CLxBaseRibbonElement*>(gallery)
                                                 : gallery->elements[gallery->elements.GetSize() - 1];
                ClickOpens(frame->ribbon, more);
                menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, gallery->popupMenu);
            } else {
                menu = new CLxRibbonPanelMenu(&source, nullptr);
                CPoint at(100, 120);
                frame->ClientToScreen(&at);
                if (!menu->ShowPanelPopup(&frame->ribbon, at))
                    menu = nullptr;
            }
            ASSERT_NE(nullptr, menu);
            EXPECT_EQ(kind, menu->GetAnimationKind());
            EXPECT_TRUE(PumpAppMessagesUntil([menu] { return menu->IsAnimationDone() != FALSE; }));
            CLxPopupMenu::AnimationType = 0;
            PumpRibbon(30);
            CRect client;
            menu->GetClientRect(client);
            ASSERT_FALSE(client.IsRectEmpty());
            TestSurface animated(client.Width(), client.Height());
            animated.CopyFromWindow(menu->GetSafeHwnd());
            menu->RedrawWindow(nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            PumpRibbon(30);
            TestSurface repainted(client.Width(), client.Height());
            repainted.CopyFromWindow(menu->GetSafeHwnd());
            EXPECT_EQ(0, animated.CountDifferences(repainted));
            EXPECT_GT(repainted.CountOtherThan(client, repainted.Color(client.Width() / 2, 1)), 0) << "a blank popup";
            if (HasFailure()) {
                animated.SavePng("ribbon_animated_" + std::to_string(kind) + "_" + std::to_string(opener));
                repainted.SavePng("ribbon_repainted_" + std::to_string(kind) + "_" + std::to_string(opener));
            }
            CloseOpenPopups();
            PumpRibbon(30);
        }
    }
}

// A double click on the popup's empty space is no press: the panel is not left pressed; one on an element is that
// element's double click.
TEST_F(RibbonMenusTest, ADoubleClickOnNoElementPressesNothing)
{
    CLxRibbonPanel source;
    for (LPCWSTR text : {L"Bold", L"Italic"})
        source.Add(new CLxRibbonButton(kFirstItemCmd, text));
    ShowFrame(frame);
    auto* menu = new CLxRibbonPanelMenu(&source, nullptr);
    CPoint at(100, 120);
    frame->ClientToScreen(&at);
    ASSERT_TRUE(menu->ShowPanelPopup(&frame->ribbon, at));
    PumpRibbon(30);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* shown = bar.GetPanel();
    ASSERT_NE(nullptr, shown);
    CRect client;
    bar.GetClientRect(client);
    CPoint empty(-1, -1);
    for (int y = client.bottom - 1; y >= client.top && empty.x < 0; --y)
        for (int x = client.right - 1; x >= client.left && empty.x < 0; --x)
            if (bar.HitTestElement(CPoint(x, y)) == nullptr)
                empty = CPoint(x, y);
    ASSERT_GE(empty.x, 0) << "no empty space in the popup";
    shown->mouseDown = FALSE;
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(empty.x, empty.y));
    EXPECT_FALSE(shown->mouseDown);
    EXPECT_TRUE(::IsWindow(menu->GetSafeHwnd()));
    CloseOpenPopups();
    PumpRibbon(30);
}

// Moving from one item to another takes the first item's tooltip away; it does not stay over the second.
TEST_F(RibbonMenusTest, MovingToAnotherItemTakesTheFirstItemsTooltipAway)
{
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    owner->SetDefaultCommand(FALSE);
    auto* first = new CLxRibbonButton(kFirstItemCmd, L"First");
    first->SetToolTipText(L"First item");
    first->loadToolTipFromResource = FALSE;
    owner->AddSubItem(first);
    auto* second = new CLxRibbonButton(kFirstItemCmd + 1, L"Second", 1); // the help line needs an image
    second->SetToolTipText(L"Second item");
    second->loadToolTipFromResource = FALSE;
    owner->AddSubItem(second);
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, menuBar.GetToolTip());
    ASSERT_NE(nullptr, tip);
    CLxBaseRibbonElement* item = menuBar.GetPanel()->GetElement(1);
    CLxBaseRibbonElement* other = menuBar.GetPanel()->GetElement(0);
    CPoint point = item->rect.CenterPoint();
    menuBar.ClientToScreen(&point);
    ::SetCursorPos(point.x - 3, point.y);
    PumpRibbon(30);
    MovePointerTo(menuBar, item->rect.CenterPoint());
    ASSERT_TRUE(PumpAppMessagesUntil([tip] { return tip->IsWindowVisible() != FALSE; }));
    ASSERT_EQ(item, tip->ribbonElement);
    MovePointerTo(menuBar, other->rect.CenterPoint());
    CLxRibbonPanel* column = menuBar.GetPanel();
    ASSERT_TRUE(PumpAppMessagesUntil([column, other] { return column->GetHighlighted() == other; }));
    EXPECT_TRUE(PumpAppMessagesUntil([tip, item] { return !tip->IsWindowVisible() || tip->ribbonElement != item; }));
}

TEST_F(RibbonMenusTest, ItemTooltipShowsTextDescriptionAndTheHelpTipAfterHovering)
{
    struct Case {
        const char* name;
        std::vector<UINT> helpTipIds;
        bool footer;
    };
    const Case cases[] = {
        {"every command", {}, true},
        {"its command listed", {kFirstItemCmd + 1}, true},
        {"another command listed", {kFirstItemCmd}, false},
    };
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd, L"First"));
    auto* second = new CLxRibbonButton(kFirstItemCmd + 1, L"Second", 1); // the help line needs an image
    second->SetToolTipText(L"Second item");
    second->SetDescription(L"Moves the selection behind the first");
    second->loadToolTipFromResource = FALSE;
    owner->AddSubItem(second);
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonBar& bar = frame->ribbon;
    bar.helpTipEnabled = TRUE;
    bar.helpTipText = L"Press F1 for more help.";
    for (const Case& c : cases) {
        bar.helpTipIds.RemoveAll();
        for (UINT id : c.helpTipIds)
            bar.helpTipIds.AddTail(id);
        CLxRibbonPanelMenu* menu = ClickOpens(bar, owner);
        ASSERT_NE(nullptr, menu) << c.name;
        CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
        auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, menuBar.GetToolTip());
        ASSERT_NE(nullptr, tip) << c.name;
        CLxBaseRibbonElement* item = menuBar.GetPanel()->GetElement(1);
        CPoint point = item->rect.CenterPoint();
        menuBar.ClientToScreen(&point);
        ::SetCursorPos(point.x - 3, point.y);
        PumpRibbon(30);
        MovePointerTo(menuBar, item->rect.CenterPoint());
        const HWND tipWnd = tip->GetSafeHwnd();
        PumpAppMessagesUntil([&] { return !StillOpen(owner, menu) || ::IsWindowVisible(tipWnd); });
        ASSERT_TRUE(StillOpen(owner, menu)) << c.name << ": the menu closed early";
        ASSERT_TRUE(tip->IsWindowVisible()) << c.name;
        EXPECT_EQ(CString(L"Second item"), tip->GetLabel()) << c.name;
        EXPECT_EQ(CString(L"Moves the selection behind the first"), tip->description) << c.name;
        EXPECT_EQ(item, tip->ribbonElement) << c.name;
        EXPECT_EQ(c.footer ? bar.helpTipText : CString(), tip->footerText) << c.name;
        EXPECT_EQ(c.footer ? kFirstItemCmd + 1 : 0u, bar.helpTipId) << c.name;
        // The tip hangs below the popup's bar, from the item's left edge.
        CRect tipRect, barRect;
        tip->GetWindowRect(tipRect);
        menuBar.GetWindowRect(barRect);
        EXPECT_GE(tipRect.top, barRect.bottom - 1) << c.name;
        CloseOpenPopups();
        PumpRibbon(30);
        EXPECT_EQ(0u, bar.helpTipId) << c.name << ": the menu's end forgets the element";
    }
}

// An item's tip without room under its popup goes right above the popup instead of over it.
TEST_F(RibbonMenusTest, ItemTooltipWithoutRoomBelowThePopupGoesRightAboveIt)
{
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    owner->SetDefaultCommand(FALSE);
    auto* first = new CLxRibbonButton(kFirstItemCmd, L"First");
    first->SetToolTipText(L"First item");
    CString words;
    for (int i = 0; i < 60; ++i)
        words += L"Moves the selection in front of the others. ";
    first->SetDescription(words);
    first->loadToolTipFromResource = FALSE;
    owner->AddSubItem(first);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 1, L"Second"));
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    auto* tip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, menuBar.GetToolTip());
    ASSERT_NE(nullptr, tip);
    CLxBaseRibbonElement* item = menuBar.GetPanel()->GetElement(0);
    CPoint point = item->rect.CenterPoint();
    menuBar.ClientToScreen(&point);
    ::SetCursorPos(point.x - 3, point.y);
    PumpRibbon(30);
    MovePointerTo(menuBar, item->rect.CenterPoint());
    const HWND tipWnd = tip->GetSafeHwnd();
    PumpAppMessagesUntil([&] { return !StillOpen(owner, menu) || ::IsWindowVisible(tipWnd); });
    ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
    ASSERT_TRUE(tip->IsWindowVisible());
    ASSERT_EQ(item, tip->ribbonElement);
    CRect tipRect, barRect;
    tip->GetWindowRect(tipRect);
    menuBar.GetWindowRect(barRect);
    MONITORINFO monitor = {sizeof(monitor)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(barRect.BottomRight(), MONITOR_DEFAULTTONEAREST), &monitor));
    ASSERT_GT(barRect.bottom + 2 + tipRect.Height(), monitor.rcWork.bottom) << "the tip would fit under the popup";
    EXPECT_EQ(barRect.top, tipRect.bottom);
}

TEST_F(RibbonBarMenuTest, MenuOpenedByAKeyTipShowsTheKeyTipsOfItsItems)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->SetKeys(L"A");
    auto* front = new CLxRibbonButton(kGridCmd, L"Bring to Front", 1);
    front->SetKeys(L"F");
    owner->AddSubItem(front);
    auto* back = new CLxRibbonButton(kZoomCmd, L"Send to Back", 2);
    back->SetKeys(L"K");
    owner->AddSubItem(back);
    view->GetPanel(1)->Add(owner);
    ClickBar(TabCentre(view));
    SetBarWidth(900);
    ASSERT_FALSE(owner->rect.IsRectEmpty());
    // A menu opened with the mouse is not in key-tip mode.
    ClickBar(owner->rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    ASSERT_NE(nullptr, menu);
    EXPECT_FALSE(menu->GetPanelMenuBar().keyTipModeAtOpen);
    EXPECT_FALSE(menu->GetPanelMenuBar().showKeyTipsOnUpdate);
    CloseOpenPopups();
    PumpRibbon(30);
    // F10, the tab's key and the button's key open the menu in key-tip mode.
    TypeKey(VK_F10);
    TypeKey('W');
    ASSERT_EQ(1, Bar().keyTipLevel);
    TypeKey('A');
    PumpRibbon(60);
    menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    EXPECT_TRUE(menuBar.keyTipModeAtOpen);
    // The next command update shows the items' key tips, once.
    menuBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpRibbon(30);
    EXPECT_FALSE(menuBar.showKeyTipsOnUpdate);
    EXPECT_EQ(menuBar.GetPanel(), Bar().keyTipLevelObject);
    std::vector<CString> keys;
    const CLxRibbonKeyTipArray& tips = Bar().GetKeyTips();
    for (INT_PTR i = 0; i < tips.GetSize(); i++)
        keys.push_back(tips[i]->GetElement()->GetKeys());
    EXPECT_EQ((std::vector<CString>{L"F", L"K"}), keys);
}

// A menu opened from an item of another ribbon menu still belongs to the ribbon: in key-tip mode it shows the key
// tips of its own items, and an item's classic menu opens under the item.
TEST_F(RibbonBarMenuTest, ASubMenuOfAMenuBelongsToTheRibbonAndShowsItsKeyTips)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->SetKeys(L"A");
    auto* more = new CLxRibbonButton(0, L"More", 1);
    more->SetDefaultCommand(FALSE);
    more->SetKeys(L"M");
    auto* front = new CLxRibbonButton(kGridCmd, L"Bring to Front", 1);
    front->SetKeys(L"F");
    more->AddSubItem(front);
    auto* back = new CLxRibbonButton(kZoomCmd, L"Send to Back", 2);
    back->SetKeys(L"K");
    more->AddSubItem(back);
    owner->AddSubItem(more);
    auto* classic = new CLxRibbonButton(0, L"Classic", 2);
    classic->SetKeys(L"C");
    HMENU handle = ::CreatePopupMenu();
    ::AppendMenuW(handle, MF_STRING, kGridCmd, L"Grid");
    classic->SetMenu(handle, FALSE);
    owner->AddSubItem(classic);
    view->GetPanel(1)->Add(owner);
    ClickBar(TabCentre(view));
    SetBarWidth(900);
    ASSERT_FALSE(owner->rect.IsRectEmpty());
    TypeKey(VK_F10);
    TypeKey('W');
    TypeKey('A');
    PumpRibbon(60);
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& menuBar = menu->GetPanelMenuBar();
    menuBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpRibbon(30);
    ASSERT_EQ(menuBar.GetPanel(), Bar().keyTipLevelObject);
    // The copy of "More" is shown by the menu's bar and belongs to the ribbon.
    CLxBaseRibbonElement* moreCopy = menuBar.FindByOriginal(more);
    ASSERT_NE(nullptr, moreCopy);
    EXPECT_EQ(menuBar.GetPanel()->GetElement(0), moreCopy);
    EXPECT_EQ(nullptr, menuBar.FindByOriginal(front));
    EXPECT_EQ(static_cast<CWnd*>(&menuBar), moreCopy->GetParentWnd());
    EXPECT_EQ(static_cast<CWnd*>(&Bar()), moreCopy->GetOwnerBarWnd());
    TypeKey('M');
    PumpRibbon(60);
    auto* sub = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, moreCopy->popupMenu);
    ASSERT_NE(nullptr, sub);
    CLxRibbonPanelMenuBar& subBar = sub->GetPanelMenuBar();
    EXPECT_EQ(&Bar(), subBar.GetRibbonBar());
    EXPECT_TRUE(subBar.keyTipModeAtOpen);
    subBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpRibbon(30);
    EXPECT_EQ(subBar.GetPanel(), Bar().keyTipLevelObject);
    std::vector<CString> keys;
    const CLxRibbonKeyTipArray& tips = Bar().GetKeyTips();
    for (INT_PTR i = 0; i < tips.GetSize(); i++)
        keys.push_back(tips[i]->GetElement()->GetKeys());
    EXPECT_EQ((std::vector<CString>{L"F", L"K"}), keys);
    CloseOpenPopups();
    PumpRibbon(30);
    // An item's classic menu opens at the item's bottom-left corner on the screen.
    ClickBar(owner->rect.CenterPoint());
    menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    ASSERT_NE(nullptr, menu);
    CLxBaseRibbonElement* classicCopy = menu->GetPanelMenuBar().FindByOriginal(classic);
    ASSERT_NE(nullptr, classicCopy);
    classicCopy->NotifyBeforeShowMenu();
    PumpRibbon(30);
    CLxPopupMenu* opened = classicCopy->popupMenu;
    ASSERT_NE(nullptr, opened);
    CRect item = classicCopy->rect;
    menu->GetPanelMenuBar().ClientToScreen(&item);
    CRect shown;
    opened->GetWindowRect(&shown);
    EXPECT_NEAR(item.left, shown.left, 4);
    EXPECT_NEAR(item.bottom, shown.top, 4);
    CloseOpenPopups();
    PumpRibbon(30);
    classic->SetMenu(nullptr, FALSE);
    ::DestroyMenu(handle);
}

// A ribbon edit that may be in command-search mode and counts the presses reported outside it.
class PopupTestEdit : public CLxRibbonEdit {
    DECLARE_DYNCREATE(PopupTestEdit)
public:
    PopupTestEdit() = default;
    PopupTestEdit(UINT id, int boxWidth, LPCTSTR label) : CLxRibbonEdit(id, boxWidth, label) {}
    BOOL IsSearchMode() override { return searchMode; }
    BOOL ProcessClickOutside(int x, int y) override
    {
        ++pressesOutside;
        return CLxRibbonEdit::ProcessClickOutside(x, y);
    }
    static BOOL searchMode;
    static int pressesOutside;
};

IMPLEMENT_DYNCREATE(PopupTestEdit, CLxRibbonEdit)
BOOL PopupTestEdit::searchMode = FALSE;
int PopupTestEdit::pressesOutside = 0;

TEST_F(RibbonMenusTest, PressOutsideAnEditInAPopupEndsItsEditingUnlessItSearches)
{
    struct Case {
        const char* name;
        BOOL searchMode;
    };
    const Case cases[] = {{"plain edit", FALSE}, {"search box", TRUE}};
    ShowFrame(frame);
    for (const Case& c : cases) {
        PopupTestEdit::searchMode = c.searchMode;
        PopupTestEdit::pressesOutside = 0;
        CLxRibbonPanel source;
        source.Add(new PopupTestEdit(kFirstItemCmd + 4, 80, L"Find"));
        auto* go = new CLxRibbonButton(kFirstItemCmd + 5, L"Go");
        go->commandTarget = frame;
        source.Add(go);
        frame->menuCommands.clear();
        auto* menu = new CLxRibbonPanelMenu(&source, nullptr);
        CPoint at(100, 100);
        frame->ClientToScreen(&at);
        ASSERT_TRUE(menu->ShowPanelPopup(&frame->ribbon, at)) << c.name;
        PumpRibbon(60);
        CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
        auto* edit = DYNAMIC_DOWNCAST(CLxRibbonEdit, bar.GetPanel()->GetElement(0));
        CLxBaseRibbonElement* button = bar.GetPanel()->GetElement(1);
        ASSERT_TRUE(edit != nullptr && edit->editWnd != nullptr && edit->editWnd->IsWindowVisible()) << c.name;
        edit->editWnd->SetFocus();
        PumpRibbon(30);
        ASSERT_TRUE(edit->isEditing) << c.name;
        const HWND popup = menu->GetSafeHwnd();
        ClickMenuBar(bar, button->rect.CenterPoint());
        if (c.searchMode) {
            // The press is swallowed: the box keeps editing and the popup stays.
            EXPECT_EQ(0, PopupTestEdit::pressesOutside) << c.name;
            EXPECT_TRUE(::IsWindow(popup)) << c.name;
            EXPECT_TRUE(edit->isEditing) << c.name;
            EXPECT_TRUE(frame->menuCommands.empty()) << c.name;
        } else {
            // The edit hears of the press first, then the button sends its command and the popup closes.
            EXPECT_EQ(1, PopupTestEdit::pressesOutside) << c.name;
            EXPECT_EQ(std::vector<UINT>{kFirstItemCmd + 5}, frame->menuCommands) << c.name;
            EXPECT_FALSE(::IsWindow(popup)) << c.name;
        }
        CloseOpenPopups();
        PumpRibbon(30);
    }
}

// Watches an edit's context menu from inside the menu's own loop: once a menu other than the one holding the edit
// is active, notes its items and the edit's state, then presses a key by real input.
class EditMenuScript {
public:
    EditMenuScript(CLxRibbonEdit* edit, CLxPopupMenu* holder, WORD key) : edit(edit), holder(holder), key(key)
    {
        Current = this;
        timer = ::SetTimer(nullptr, 0, 20, &EditMenuScript::Tick);
    }
    ~EditMenuScript()
    {
        ::KillTimer(nullptr, timer);
        Current = nullptr;
    }
    EditMenuScript(const EditMenuScript&) = delete;
    EditMenuScript& operator=(const EditMenuScript&) = delete;

    BOOL acted = FALSE;
    std::vector<std::wstring> enabledItems;
    std::vector<std::wstring> disabledItems;
    BOOL inContextMenu = FALSE;
    BOOL holderOpen = FALSE;
    BOOL keepOpenMark = FALSE;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        EditMenuScript* script = Current;
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        if (script == nullptr || script->acted || menu == nullptr || menu == script->holder)
            return;
        script->acted = TRUE;
        for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
            CLxToolbarMenuButton* item = menu->GetMenuItem(i);
            if (item == nullptr || item->m_strText.IsEmpty())
                continue;
            auto& list = (item->m_nStyle & 0x40000) != 0 ? script->disabledItems : script->enabledItems;
            list.push_back(item->m_strText.GetString());
        }
        script->inContextMenu = script->edit->editWnd->inContextMenu;
        script->keepOpenMark = CLxContextMenuManager::Instance->keepActiveMenuOpen;
        script->holderOpen = script->holder == nullptr || ::IsWindow(script->holder->GetSafeHwnd());
        INPUT keys[] = {KeyInput(script->key, FALSE), KeyInput(script->key, TRUE)};
        ::SendInput(2, keys, sizeof(INPUT));
    }

    static EditMenuScript* Current;
    CLxRibbonEdit* edit;
    CLxPopupMenu* holder;
    WORD key;
    UINT_PTR timer = 0;
};

EditMenuScript* EditMenuScript::Current = nullptr;

// A right click in an edit's box shows the edit's own menu (not the bar's), whose items follow the selection; an
// item acts on the edit; a popup that holds the edit stays open beneath it and takes the keyboard again, the
// context-menu manager marked to keep it open while the edit's menu shows.
TEST_F(RibbonMenusTest, RightClickInAnEditShowsItsEditMenuAndKeepsThePopupThatHoldsIt)
{
    CLxContextMenuManager manager;
    auto* onBar = new CLxRibbonEdit(kFirstItemCmd + 6, 80, L"Name");
    panel->Add(onBar);
    auto* owner = new CLxRibbonButton(0, L"Find", -1, -1);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonEdit(kFirstItemCmd + 4, 80, L"Find"));
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 5, L"Go"));
    panel->Add(owner);
    ShowFrame(frame);
    const std::vector<std::wstring> selectionItems = {L"Cu&t", L"&Copy", L"&Delete"};
    struct Case {
        const char* name;
        BOOL inPopup;
        const wchar_t* text;
        WORD key;
        BOOL selectionItemsEnabled;
        const wchar_t* textAfter;
    };
    const Case cases[] = {
        {"selected text in a popup, cut", TRUE, L"Hello", 'T', TRUE, L""},
        {"empty box in a popup, escape", TRUE, L"", VK_ESCAPE, FALSE, L""},
        {"selected text on the bar, cut", FALSE, L"Hello", 'T', TRUE, L""},
    };
    for (const Case& c : cases) {
        CLxRibbonPanelMenu* menu = nullptr;
        CLxRibbonEdit* edit = onBar;
        if (c.inPopup) {
            ClickRibbon(owner->rect.CenterPoint());
            menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
            ASSERT_TRUE(StillOpen(owner, menu)) << c.name;
            edit = DYNAMIC_DOWNCAST(CLxRibbonEdit, menu->GetPanelMenuBar().GetPanel()->GetElement(0));
        }
        ASSERT_TRUE(edit != nullptr && edit->editWnd != nullptr && edit->editWnd->IsWindowVisible()) << c.name;
        edit->SetEditText(c.text);
        edit->editWnd->SetFocus();
        edit->editWnd->SetSel(0, -1);
        PumpRibbon(30);
        CRect box;
        edit->editWnd->GetWindowRect(box);
        ASSERT_TRUE(MovePointerTo(box.CenterPoint())) << c.name;
        EditMenuScript script(edit, menu, c.key);
        INPUT click[] = {ScreenMouseInput(MOUSEEVENTF_RIGHTDOWN), ScreenMouseInput(MOUSEEVENTF_RIGHTUP)};
        ::SendInput(2, click, sizeof(INPUT));
        ASSERT_TRUE(PumpAppMessagesUntil([&] {
            return script.acted && CLxPopupMenu::GetActiveMenu() == static_cast<CLxPopupMenu*>(menu) &&
                   !edit->editWnd->inContextMenu;
        })) << c.name
            << ": the menu showed " << (script.acted ? "and" : "not, or") << " did not close";
        PumpRibbon(30);
        EXPECT_TRUE(script.inContextMenu) << c.name;
        EXPECT_TRUE(script.holderOpen) << c.name;
        EXPECT_EQ(c.inPopup, script.keepOpenMark) << c.name;
        EXPECT_FALSE(manager.keepActiveMenuOpen) << c.name << ": the mark is cleared afterwards";
        const std::vector<std::wstring>& withSelection =
            c.selectionItemsEnabled ? script.enabledItems : script.disabledItems;
        for (const std::wstring& item : selectionItems)
            EXPECT_NE(withSelection.end(), std::find(withSelection.begin(), withSelection.end(), item))
                << c.name << ": " << std::string(item.begin(), item.end());
        const std::vector<std::wstring>& withText = c.text[0] != 0 ? script.enabledItems : script.disabledItems;
        EXPECT_NE(withText.end(), std::find(withText.begin(), withText.end(), std::wstring(L"Select &All"))) << c.name;
        EXPECT_EQ(CString(c.textAfter), edit->editText) << c.name;
        if (menu != nullptr) {
            EXPECT_TRUE(::IsWindow(menu->GetSafeHwnd())) << c.name << ": the popup closed";
            CloseOpenPopups();
        }
        frame->SetFocus();
        PumpRibbon(30);
    }
}

TEST_F(RibbonMenusTest, TabInAnEditOfAPopupMovesToTheNextElement)
{
    ShowFrame(frame);
    PopupTestEdit::searchMode = FALSE;
    CLxRibbonPanel source;
    source.Add(new PopupTestEdit(kFirstItemCmd + 4, 80, L"Find"));
    source.Add(new CLxRibbonButton(kFirstItemCmd + 5, L"Go"));
    auto* menu = new CLxRibbonPanelMenu(&source, nullptr);
    CPoint at(100, 100);
    frame->ClientToScreen(&at);
    ASSERT_TRUE(menu->ShowPanelPopup(&frame->ribbon, at));
    PumpRibbon(60);
    CLxRibbonPanel* shown = menu->GetPanelMenuBar().GetPanel();
    auto* edit = DYNAMIC_DOWNCAST(CLxRibbonEdit, shown->GetElement(0));
    ASSERT_TRUE(edit != nullptr && edit->editWnd != nullptr);
    shown->SetFocusedElement(edit);
    edit->editWnd->SetFocus();
    PumpRibbon(30);
    ASSERT_EQ(edit->editWnd->GetSafeHwnd(), ::GetFocus());
    TypeKey(VK_TAB);
    EXPECT_EQ(shown->GetElement(1), shown->GetFocused());
    CString typed;
    edit->editWnd->GetWindowText(typed);
    EXPECT_TRUE(typed.IsEmpty()) << "the edit gets no tab character";
    CloseOpenPopups();
    PumpRibbon(30);
}

// An edit in a popup is a tool of the popup's tooltip, and leaving it gives the focus to the popup window.
TEST_F(RibbonMenusTest, AnEditInAPopupHasTheMenusTooltipAndHandsTheFocusToThePopup)
{
    ShowFrame(frame);
    PopupTestEdit::searchMode = FALSE;
    CLxRibbonPanel source;
    source.Add(new PopupTestEdit(kFirstItemCmd + 4, 80, L"Find"));
    source.Add(new CLxRibbonButton(kFirstItemCmd + 5, L"Go"));
    auto* menu = new CLxRibbonPanelMenu(&source, nullptr);
    CPoint at(100, 100);
    frame->ClientToScreen(&at);
    ASSERT_TRUE(menu->ShowPanelPopup(&frame->ribbon, at));
    PumpRibbon(60);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    auto* edit = DYNAMIC_DOWNCAST(CLxRibbonEdit, bar.GetPanel()->GetElement(0));
    ASSERT_TRUE(edit != nullptr && edit->editWnd != nullptr);
    CToolTipCtrl* tip = bar.GetToolTip();
    ASSERT_TRUE(tip != nullptr && tip->GetSafeHwnd() != nullptr);
    TOOLINFOW info = {sizeof(info), TTF_IDISHWND, bar.GetSafeHwnd(),
                      reinterpret_cast<UINT_PTR>(edit->editWnd->GetSafeHwnd())};
    EXPECT_TRUE(tip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    edit->editWnd->SetFocus();
    PumpRibbon(30);
    ASSERT_TRUE(edit->isEditing);
    edit->OnSetFocus(FALSE);
    EXPECT_EQ(menu->GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(edit->isEditing);
    CloseOpenPopups();
    PumpRibbon(30);
}

namespace {

// A popup whose keyboard focus lies in a window of its own, as a drop-down list's popup's does.
class FocusHoldingPopup : public CLxPopupMenu {
public:
    BOOL HasFocusInside() const override { return TRUE; }
};

} // namespace

// A ribbon popup opened from another popup answers the list-mode and focus questions as that popup does; on its
// own it answers with its own list mode and without focus inside.
TEST_F(RibbonMenusTest, PopupOpenedFromAnotherAnswersListModeAndFocusAsItsParent)
{
    ShowFrame(frame);
    struct Case {
        BOOL parentListMode;
        BOOL parentHoldsFocus;
    };
    const Case cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.parentListMode << ", focus " << c.parentHoldsFocus);
        CLxPopupMenu* parent = c.parentHoldsFocus ? new FocusHoldingPopup : new CLxPopupMenu;
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, kFirstItemCmd + 9, L"Parent item");
        CPoint at(60, 60);
        frame->ClientToScreen(&at);
        ASSERT_TRUE(parent->CreatePopup(frame, at.x, at.y, items));
        parent->GetMenuBar()->SetListMode(c.parentListMode);
        const HWND parentWnd = parent->GetSafeHwnd();
        CLxRibbonElementArray elements;
        CLxRibbonButton item(kFirstItemCmd, L"Child item");
        elements.Add(&item);
        auto* child = new CLxRibbonPanelMenu(frame, elements, FALSE, nullptr);
        child->SetParentPopupMenu(parent);
        ASSERT_TRUE(child->ShowPanelPopup(frame, at + CPoint(120, 20)));
        PumpRibbon(30);
        ASSERT_TRUE(::IsWindow(parentWnd));
        ASSERT_EQ(parent, child->GetParentPopupMenu());
        EXPECT_EQ(c.parentListMode, child->IsListMode());
        EXPECT_EQ(c.parentHoldsFocus, child->HasFocusInside());
        CloseOpenPopups();
        PumpRibbon(30);
    }
    // Without a parent popup: the menu's own list mode, and no focus inside.
    for (const BOOL ownListMode : {FALSE, TRUE}) {
        SCOPED_TRACE(ownListMode);
        CLxRibbonElementArray elements;
        CLxRibbonButton item(kFirstItemCmd, L"Alone");
        elements.Add(&item);
        auto* menu = new CLxRibbonPanelMenu(frame, elements, FALSE, nullptr);
        CPoint at(80, 80);
        frame->ClientToScreen(&at);
        ASSERT_TRUE(menu->ShowPanelPopup(frame, at));
        menu->GetMenuBar()->SetListMode(ownListMode);
        EXPECT_EQ(ownListMode, menu->IsListMode());
        EXPECT_FALSE(menu->HasFocusInside());
        CloseOpenPopups();
        PumpRibbon(30);
    }
}

namespace {

// Records which background fill a popup's paint used last.
class FillRecordingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(FillRecordingLook)
public:
    void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL nonClient) override
    {
        fills += "bar;";
        CLxVisualManager::FillBarBackground(pDC, bar, client, clip, nonClient);
    }
    COLORREF FillRibbonBackground(CDC* pDC, CRect rect) override
    {
        fills += "ribbon;";
        return CLxVisualManager::FillRibbonBackground(pDC, rect);
    }
    void FillRibbonCategoryInMenu(CDC* pDC, CLxRibbonPanelMenuBar* popupBar, CRect rect) override
    {
        fills += "category in menu;";
        CLxVisualManager::FillRibbonCategoryInMenu(pDC, popupBar, rect);
    }
    static std::string fills;
};
IMPLEMENT_DYNCREATE(FillRecordingLook, CLxVisualManager)
std::string FillRecordingLook::fills;

} // namespace

// A menu of sub-items is filled like any popup menu; a collapsed panel's popup like its category's page.
TEST_F(RibbonBarMenuTest, PopupBackgroundFollowsWhatThePopupShows)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kGridCmd, L"Bring to Front", 1));
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(FillRecordingLook));
    TestSurface surface(600, 600);
    FillRecordingLook::fills.clear();
    static_cast<CLxToolBar&>(menu->GetPanelMenuBar()).PaintBar(&surface.Dc());
    EXPECT_EQ("bar;", FillRecordingLook::fills.substr(0, 4)) << FillRecordingLook::fills;
    CloseOpenPopups();
    CLxPopupMenu* panelPopup = view->GetPanel(0)->ShowPopup();
    auto* panelMenu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, panelPopup);
    if (panelMenu != nullptr) {
        FillRecordingLook::fills.clear();
        static_cast<CLxToolBar&>(panelMenu->GetPanelMenuBar()).PaintBar(&surface.Dc());
        // The ribbon background first, so a look whose category fill leaves the popup open shows no black.
        EXPECT_EQ(0u, FillRecordingLook::fills.find("ribbon;category in menu;")) << FillRecordingLook::fills;
    }
    CloseOpenPopups();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager));
    ASSERT_NE(nullptr, panelMenu);
}

namespace {

std::vector<LONG> g_menuFocusChildren;

void WINAPI RecordMenuFocus(DWORD event, HWND, LONG object, LONG child)
{
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT)
        g_menuFocusChildren.push_back(child);
}

} // namespace

// A move that the resting-pointer guard ignores for the highlight still tells accessibility clients which element
// lies under the pointer.
TEST_F(RibbonBarMenuTest, AMoveNearTheOpeningPointStillAnnouncesTheElementUnderIt)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kGridCmd, L"Bring to Front", 1));
    owner->AddSubItem(new CLxRibbonButton(kZoomCmd, L"Send to Back", 2));
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxBaseRibbonElement* second = bar.GetPanel()->GetElement(1);
    const CPoint point = second->rect.CenterPoint();
    CPoint screen = point;
    bar.ClientToScreen(&screen);
    const BOOL savedEnabled = g_globalUiData.accessibilityEnabled;
    const auto savedNotify = g_globalUiData.boundEntryPoints.notifyWinEvent;
    g_globalUiData.accessibilityEnabled = TRUE;
    g_globalUiData.boundEntryPoints.notifyWinEvent = RecordMenuFocus;
    g_menuFocusChildren.clear();
    // The pointer comes to rest on the element as if the popup had opened under it there.
    bar.openCursorPos = screen;
    const BOOL moved = MovePointerTo(screen);
    const BOOL highlighted = second->IsHighlighted();
    const bool announced = PumpAppMessagesUntil([] { return !g_menuFocusChildren.empty(); });
    g_globalUiData.accessibilityEnabled = savedEnabled;
    g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
    ASSERT_TRUE(moved);
    EXPECT_FALSE(highlighted) << "the guard lets the resting pointer highlight nothing";
    ASSERT_TRUE(announced);
    EXPECT_EQ(2, g_menuFocusChildren[0]);
}

// A press closes an open sub-menu even on the item that opened it.
TEST_F(RibbonBarMenuTest, APressClosesTheOpenSubMenuEvenOnItsOwnItem)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    auto* nested = new CLxRibbonButton(0, L"Align", 1);
    nested->SetDefaultCommand(FALSE);
    nested->AddSubItem(new CLxRibbonButton(kGridCmd, L"Left", 2));
    owner->AddSubItem(nested);
    owner->AddSubItem(new CLxRibbonButton(kZoomCmd, L"Send to Back", 3));
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    bar.openCursorPos = CPoint(-1, -1);
    CLxBaseRibbonElement* item = bar.GetPanel()->GetElement(0);
    const CPoint point = item->rect.CenterPoint();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    ASSERT_TRUE(item->IsHighlighted());
    item->NotifyBeforeShowMenu();
    ASSERT_TRUE(PumpAppMessagesUntil([item] { return item->IsDroppedDown() != FALSE; }));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    EXPECT_TRUE(PumpAppMessagesUntil([item] { return item->IsDroppedDown() == FALSE; }));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    CloseOpenPopups();
}

// An arrow key that moves the focus in a menu tells accessibility clients which item took it.
TEST_F(RibbonBarMenuTest, KeyboardFocusInAMenuIsAnnounced)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->SetDefaultCommand(FALSE);
    owner->AddSubItem(new CLxRibbonButton(kGridCmd, L"Bring to Front", 1));
    owner->AddSubItem(new CLxRibbonButton(kZoomCmd, L"Send to Back", 2));
    CLxRibbonPanelMenu* menu = AddToViewAndOpen(owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    const BOOL savedEnabled = g_globalUiData.accessibilityEnabled;
    const auto savedNotify = g_globalUiData.boundEntryPoints.notifyWinEvent;
    g_globalUiData.accessibilityEnabled = TRUE;
    g_globalUiData.boundEntryPoints.notifyWinEvent = RecordMenuFocus;
    g_menuFocusChildren.clear();
    column->SetFocusedElement(nullptr);
    const BOOL first = column->OnKey(VK_DOWN);
    const BOOL second = column->OnKey(VK_DOWN);
    const std::vector<LONG> children = g_menuFocusChildren;
    g_globalUiData.accessibilityEnabled = savedEnabled;
    g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(column->GetElement(1), column->GetHighlighted());
    EXPECT_EQ((std::vector<LONG>{1, 2}), children);
}

// A panel that was never measured measures itself before its popup opens: the popup shows all of it.
TEST_F(RibbonBarMenuTest, APanelNeverMeasuredMeasuresItselfForItsPopup)
{
    CLxRibbonPanel* panel = home->GetPanel(0);
    ASSERT_NE(nullptr, panel);
    ASSERT_GT(panel->GetCount(), 0);
    panel->widths.RemoveAll();
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, panel->ShowPopup());
    ASSERT_NE(nullptr, menu);
    EXPECT_GT(panel->GetWidths().GetSize(), 0);
    CLxRibbonPanel* copy = menu->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, copy);
    CRect client;
    menu->GetPanelMenuBar().GetClientRect(client);
    EXPECT_GT(client.Width(), 20);
    EXPECT_GT(client.Height(), 20);
    CloseOpenPopups();
}

// A popup listing copies of elements in list mode is laid out at the second of its candidate widths when it has
// three or more (here two rows of nine), four margins wide beyond it, and measures the box of its elements with
// the margins around.
TEST_F(RibbonBarMenuTest, AListPopupTakesItsSecondCandidateWidthAndTheBoxOfItsElements)
{
    std::vector<std::unique_ptr<CLxRibbonButton>> sources;
    CLxRibbonElementArray items;
    for (UINT i = 0; i < 9; ++i) {
        CString text;
        text.Format(L"Item %u", i + 1);
        sources.push_back(std::make_unique<CLxRibbonButton>(kFirstItemCmd + i, text));
        items.Add(sources.back().get());
    }
    CLxRibbonPanelMenuBar menuBar(&Bar(), items, TRUE);
    const CSize size = menuBar.RecalcPanelLayout();
    CLxRibbonPanel* panel = menuBar.GetPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_GE(panel->widths.GetSize(), 3);
    CRect bounds;
    std::vector<LONG> tops;
    for (int i = 0; i < panel->GetCount(); ++i) {
        const CRect rect = panel->GetElement(i)->rect;
        ASSERT_FALSE(rect.IsRectEmpty()) << i;
        bounds.UnionRect(bounds, rect);
        if (std::find(tops.begin(), tops.end(), rect.top) == tops.end())
            tops.push_back(rect.top);
    }
    EXPECT_EQ(2u, tops.size());
    EXPECT_LE(bounds.right, panel->widths[1] + 4 * panel->horizontalMargin);
    EXPECT_EQ(CSize(bounds.Width() + 2 * panel->horizontalMargin, bounds.Height() + 2 * panel->verticalMargin), size);
}

// The window that shows an element and the window of the ribbon it belongs to: an element that only a popup's
// menu bar holds is shown by that menu bar and belongs to the ribbon the popup came from, whose frame hears of it.
TEST_F(RibbonMenusTest, AnElementOfAPopupBelongsToTheRibbonThePopupCameFrom)
{
    CLxRibbonElementArray none;
    CLxRibbonPanelMenuBar menuBar(&frame->ribbon, none, FALSE);
    CLxRibbonCategory* category = panel->parentCategory;
    ASSERT_NE(nullptr, category);
    CWnd host;
    const struct {
        const char* name;
        CWnd* parentWnd;
        CLxRibbonCategory* category;
        CLxRibbonPanelMenuBar* menuBar;
        CWnd* shownBy;
        CWnd* owner;
    } cases[] = {
        {"own window", &host, category, &menuBar, &host, &host},
        {"category", nullptr, category, nullptr, &frame->ribbon, &frame->ribbon},
        {"popup of a category", nullptr, category, &menuBar, &menuBar, &frame->ribbon},
        {"popup only", nullptr, nullptr, &menuBar, &menuBar, &frame->ribbon},
        {"nothing", nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        CLxRibbonButton button(kFirstItemCmd, L"Go");
        button.parentWnd = c.parentWnd;
        button.parentCategory = c.category;
        button.parentMenuBar = c.menuBar;
        EXPECT_EQ(c.shownBy, button.GetParentWnd()) << c.name;
        EXPECT_EQ(c.owner, button.GetOwnerBarWnd()) << c.name;
    }
    // Its notifications go to the ribbon's frame.
    ShowFrame(frame);
    CLxRibbonButton button(kFirstItemCmd, L"Go");
    button.parentMenuBar = &menuBar;
    EXPECT_EQ(static_cast<CWnd*>(frame), button.GetNotifyWindow());
}

namespace {

// The dialog template of the ribbon tests' resources that a button shows in a popup.
constexpr UINT kMenuPopupDialogTemplate = 9790;

class MenuItemPopupDialog : public CLxDialog {
    DECLARE_DYNCREATE(MenuItemPopupDialog)
public:
    MenuItemPopupDialog() : CLxDialog(kMenuPopupDialogTemplate) {}
};

IMPLEMENT_DYNCREATE(MenuItemPopupDialog, CLxDialog)

} // namespace

// The pointer resting on a menu item whose drop-down is a dialog opens nothing: the dialog opens only on a click.
TEST_F(RibbonMenusTest, RestingOnAnItemWithAPopupDialogOpensNoDialog)
{
    auto* owner = new CLxRibbonButton(0, L"Layout", -1, -1);
    owner->SetDefaultCommand(FALSE);
    auto* columns = new CLxRibbonButton(kFirstItemCmd, L"Columns");
    columns->popupDialogClass = RUNTIME_CLASS(MenuItemPopupDialog);
    columns->popupDialogTemplate = kMenuPopupDialogTemplate;
    columns->SetDefaultCommand(FALSE);
    owner->AddSubItem(columns);
    owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + 1, L"Margins"));
    panel->Add(owner);
    ShowFrame(frame);
    CLxRibbonPanelMenu* menu = ClickOpens(frame->ribbon, owner);
    ASSERT_NE(nullptr, menu);
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    auto* copy = DYNAMIC_DOWNCAST(CLxRibbonButton, bar.GetPanel()->GetElement(0));
    ASSERT_NE(nullptr, copy);
    ASSERT_TRUE(copy->HasMenu());
    bar.openCursorPos = CPoint(-1, -1);
    MovePointerTo(bar, copy->rect.CenterPoint());
    ASSERT_TRUE(PumpAppMessagesUntil([copy] { return copy->IsHighlighted() != FALSE; }));
    // The delayed opening has run once nothing waits for it any more.
    ASSERT_TRUE(PumpAppMessagesUntil([&bar] { return bar.GetSubMenuToOpen() == nullptr; }));
    PumpRibbon(20);
    ASSERT_TRUE(StillOpen(owner, menu)) << "the menu closed early";
    EXPECT_TRUE(copy->IsHighlighted());
    EXPECT_EQ(nullptr, copy->popupDialog);
    EXPECT_FALSE(copy->IsDroppedDown());
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
}

namespace {

// A popup of copied elements that records what its panel tells it of the pointer.
class HighlightRecordingMenu : public CLxRibbonPanelMenu {
public:
    HighlightRecordingMenu(CWnd* owner, const CLxRibbonElementArray& elements)
        : CLxRibbonPanelMenu(owner, elements, FALSE, nullptr)
    {
    }
    void OnChangeHighlight(BOOL highlighted) override { heard->push_back(highlighted); }
    std::vector<BOOL>* heard = nullptr;
};

} // namespace

// A list-mode panel in a popup tells the popup when it gains and loses the pointer; a panel of a menu column does not.
TEST_F(RibbonMenusTest, AListModePanelTellsItsPopupWhenThePointerComesAndGoes)
{
    ShowFrame(frame);
    CLxRibbonButton first(kFirstItemCmd, L"First");
    CLxRibbonButton second(kFirstItemCmd + 1, L"Second");
    CLxRibbonElementArray elements;
    elements.Add(&first);
    elements.Add(&second);
    struct Case {
        BOOL listMode;
        std::vector<BOOL> heard;
    } cases[] = {{TRUE, {TRUE, FALSE}}, {FALSE, {}}};
    for (const Case& c : cases) {
        std::vector<BOOL> heard;
        auto* menu = new HighlightRecordingMenu(&frame->ribbon, elements);
        menu->heard = &heard;
        CRect ribbon;
        frame->ribbon.GetWindowRect(ribbon);
        ASSERT_TRUE(menu->ShowPanelPopup(&frame->ribbon, ribbon.CenterPoint()));
        PumpRibbon(20);
        CLxRibbonPanel* shown = menu->GetPanelMenuBar().GetPanel();
        shown->listMode = c.listMode;
        const CPoint inside = shown->GetElement(1)->rect.CenterPoint();
        shown->Highlight(TRUE, inside);
        shown->Highlight(TRUE, shown->GetElement(0)->rect.CenterPoint());
        shown->Highlight(FALSE, CPoint(-1, -1));
        EXPECT_EQ(c.heard, heard) << "list mode " << c.listMode;
        menu->heard = nullptr;
        CloseOpenPopups();
        PumpRibbon(20);
    }
}

namespace {

HWND g_shadowWatched = nullptr;
int g_shadowResizes = 0;

LRESULT CALLBACK CountShadowResizes(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == g_shadowWatched && message->message == WM_WINDOWPOSCHANGING)
        ++g_shadowResizes;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// A ribbon popup opened in key-tip mode from another refreshes the shadows of the menus left open when it goes.
TEST_F(RibbonMenusTest, APopupOpenedInKeyTipModeRefreshesTheShadowsLeftOpenWhenItGoes)
{
    lxtest::Restore keepShadows(CLxMenuBar::MenuShadows);
    lxtest::Restore keepForce(CLxPopupMenu::ForceShadow);
    CLxMenuBar::MenuShadows = TRUE;
    CLxPopupMenu::ForceShadow = TRUE;
    ShowFrame(frame);
    // A popup no element opened draws its shadow itself.
    CLxRibbonButton first(kFirstItemCmd, L"First");
    CLxRibbonButton second(kFirstItemCmd + 1, L"Second");
    CLxRibbonElementArray items;
    items.Add(&first);
    items.Add(&second);
    auto* menu = new CLxRibbonPanelMenu(&frame->ribbon, items, FALSE, nullptr);
    CPoint at(100, 100);
    frame->ClientToScreen(&at);
    ASSERT_TRUE(menu->ShowPanelPopup(&frame->ribbon, at));
    const HWND menuWindow = menu->GetSafeHwnd();
    PumpRibbon(30);
    // The shadows are forced on: a menu without one is a fault, not a look without shadows.
    ASSERT_GT(menu->GetShadowDepth(), 0);
    CLxRibbonButton circle(kFirstItemCmd + 4, L"Circle");
    CLxRibbonElementArray elements;
    elements.Add(&circle);
    // The bar is in key-tip mode while the second popup opens; that popup shows no key tips of its own.
    auto* sub = new CLxRibbonPanelMenu(&frame->ribbon, elements, FALSE, nullptr);
    sub->SetParentPopupMenu(menu);
    CRect item = menu->GetPanelMenuBar().GetPanel()->GetElement(1)->rect;
    menu->GetPanelMenuBar().ClientToScreen(item);
    frame->ribbon.keyTipLevel = 0;
    const BOOL shown = sub->ShowPanelPopup(&menu->GetPanelMenuBar(), CPoint(item.right, item.top));
    frame->ribbon.keyTipLevel = -1;
    ASSERT_TRUE(shown);
    const HWND subWindow = sub->GetSafeHwnd();
    ASSERT_TRUE(sub->GetPanelMenuBar().keyTipModeAtOpen);
    sub->GetPanelMenuBar().showKeyTipsOnUpdate = FALSE;
    EXPECT_EQ(menu, sub->GetParentPopupMenu());
    PumpRibbon(30);
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountShadowResizes, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    g_shadowWatched = menu->GetSafeHwnd();
    g_shadowResizes = 0;
    // It goes alone, as a sub-menu left for its parent does.
    sub->SetCloseParentOnDestroy(FALSE);
    sub->SendMessage(WM_CLOSE);
    const bool closed = PumpAppMessagesUntil([subWindow] { return !::IsWindow(subWindow); });
    const int resizes = g_shadowResizes;
    g_shadowWatched = nullptr;
    ::UnhookWindowsHookEx(hook);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(::IsWindow(menuWindow));
    EXPECT_GT(resizes, 0) << "the open menu's shadow was taken again";
}

namespace {

// The accessible name that the element's text and tooltip give, case by case.
struct ElementNameCase {
    LPCWSTR text;
    LPCWSTR tip;
    LPCWSTR name;
};

void ExpectNamesFollowTheElement(CLxRibbonButton* owner, IAccessible* acc, std::initializer_list<ElementNameCase> cases)
{
    for (const ElementNameCase& c : cases) {
        owner->SetText(c.text);
        owner->SetToolTipText(c.tip);
        BSTR name = nullptr;
        EXPECT_EQ(S_OK, acc->get_accName(LongVariant(CHILDID_SELF), &name)) << c.name;
        EXPECT_STREQ(c.name, name);
        ::SysFreeString(name);
    }
}

} // namespace

// A ribbon element's menu casts its shadow through a shadow window beside it, as a mini toolbar does; a popup
// no element opened draws its own.
TEST_F(RibbonMenusTest, AnElementsMenuCastsItsShadowThroughAShadowWindow)
{
    if (g_globalUiData.boundEntryPoints.updateLayeredWindow == nullptr || g_globalUiData.bitsPerPixel <= 8)
        GTEST_SKIP() << "no layered windows";
    lxtest::Restore keepShadows(CLxMenuBar::MenuShadows);
    CLxMenuBar::MenuShadows = TRUE;
    // The column of a button's sub-items and a button's plain menu.
    CLxRibbonButton* owners[] = {AddItemsMenu(2), AddPlainMenu(2)};
    for (CLxRibbonButton* owner : owners) {
        SCOPED_TRACE(owner->GetMenu() != nullptr ? "plain menu" : "sub-items");
        ClickOpens(frame->ribbon, owner);
        PumpAppMessagesUntil([owner] { return owner->popupMenu != nullptr; });
        CLxPopupMenu* menu = owner->popupMenu;
        ASSERT_NE(nullptr, menu);
        ASSERT_TRUE(menu->BelongsToRibbonElement());
        EXPECT_EQ(0, menu->GetShadowDepth());
        ASSERT_NE(nullptr, menu->GetShadowWnd());
        EXPECT_TRUE(menu->GetShadowWnd()->GetExStyle() & WS_EX_LAYERED);
        // The shadow window lies beside the menu, moved right and down by the same amount.
        CRect menuRect;
        CRect shadowRect;
        menu->GetWindowRect(menuRect);
        menu->GetShadowWnd()->GetWindowRect(shadowRect);
        EXPECT_EQ(menuRect.Width(), shadowRect.Width());
        EXPECT_EQ(menuRect.Height(), shadowRect.Height());
        EXPECT_GT(shadowRect.left, menuRect.left);
        EXPECT_EQ(shadowRect.left - menuRect.left, shadowRect.top - menuRect.top);
        // Placement lines the menu up with the element's rectangle on the screen.
        CRect element = owner->rect;
        frame->ribbon.ClientToScreen(&element);
        CRect placedBy;
        EXPECT_TRUE(menu->GetRibbonElementRect(placedBy));
        EXPECT_EQ(element, placedBy);
        CloseOpenPopups();
        PumpAppMessagesUntil([owner] { return owner->popupMenu == nullptr; });
    }
    CLxRibbonButton item(kFirstItemCmd, L"Alone");
    CLxRibbonElementArray elements;
    elements.Add(&item);
    auto* plain = new CLxRibbonPanelMenu(&frame->ribbon, elements, FALSE, nullptr);
    CPoint at(100, 100);
    frame->ClientToScreen(&at);
    ASSERT_TRUE(plain->ShowPanelPopup(&frame->ribbon, at));
    PumpRibbon(30);
    EXPECT_FALSE(plain->BelongsToRibbonElement());
    EXPECT_EQ(nullptr, plain->GetShadowWnd());
    EXPECT_GT(plain->GetShadowDepth(), 0);
    CloseOpenPopups();
    PumpRibbon(20);
}

// Screen readers name an element's menu after the element: its text, else its tooltip, else the plain name.
TEST_F(RibbonMenusTest, AnElementsMenuIsNamedAfterTheElementForScreenReaders)
{
    lxtest::Restore keepAccessibility(g_globalUiData.accessibilityEnabled);
    g_globalUiData.accessibilityEnabled = TRUE;
    // The column of a button's sub-items and a button's plain menu.
    CLxRibbonButton* owners[] = {AddItemsMenu(2), AddPlainMenu(2)};
    for (CLxRibbonButton* owner : owners) {
        SCOPED_TRACE(owner->GetMenu() != nullptr ? "plain menu" : "sub-items");
        owner->SetText(L"&Order");
        owner->SetToolTipText(L"Sort the list");
        ClickOpens(frame->ribbon, owner);
        PumpAppMessagesUntil([owner] { return owner->popupMenu != nullptr; });
        CLxPopupMenu* menu = owner->popupMenu;
        ASSERT_NE(nullptr, menu);
        IAccessible* acc = nullptr;
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(menu->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                     IID_IAccessible, reinterpret_cast<void**>(&acc)));
        ExpectNamesFollowTheElement(owner, acc,
                                    {{L"&Order", L"Sort the list", L"Order"},
                                     {L"", L"Sort the list", L"Sort the list"},
                                     {L"", L"", L"PopupMenu"}});
        acc->Release();
        CloseOpenPopups();
        PumpAppMessagesUntil([owner] { return owner->popupMenu == nullptr; });
    }
}

// The item bar of an element's plain menu takes the element's name too: its text, its tooltip where the text is
// blank, without ampersands and with underscores for spaces.
TEST_F(RibbonMenusTest, TheItemBarOfAnElementsMenuIsNamedAfterTheElement)
{
    lxtest::Restore keepAccessibility(g_globalUiData.accessibilityEnabled);
    g_globalUiData.accessibilityEnabled = TRUE;
    CLxRibbonButton* owner = AddPlainMenu(2);
    ClickOpens(frame->ribbon, owner);
    PumpAppMessagesUntil([owner] { return owner->popupMenu != nullptr; });
    CLxPopupMenu* menu = owner->popupMenu;
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(nullptr, menu->GetParentButton());
    IAccessible* acc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(menu->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc)));
    IDispatch* child = nullptr;
    ASSERT_EQ(S_OK, acc->get_accChild(LongVariant(1), &child));
    ASSERT_NE(nullptr, child);
    IAccessible* bar = nullptr;
    ASSERT_EQ(S_OK, child->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&bar)));
    ExpectNamesFollowTheElement(owner, bar,
                                {{L"&Sort Now", L"Sort the list", L"Sort_Now"},
                                 {L"  ", L"Sort the list", L"Sort_the_list"},
                                 {L"", L"By &date", L"By_date"}});
    bar->Release();
    child->Release();
    acc->Release();
    CloseOpenPopups();
    PumpAppMessagesUntil([owner] { return owner->popupMenu == nullptr; });
}
