// Ribbon popups driven by real input: a button's sub-items opened as a menu column and an item chosen, the window
// list of an MDI frame shown in the popup and a window activated from it, and a gallery's full popup.
#include "RibbonBarFixture.h"

#include "tests/TestApp.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonSeparator.h"

#include <string>

namespace {

constexpr UINT kMenuOwnerCmd = 0x9350;
constexpr UINT kFirstItemCmd = 0x9351;

// Clicks a point of a popup's menu bar by real input and lets the messages run.
void ClickMenuBar(CLxRibbonPanelMenuBar& bar, CPoint client)
{
    bar.ClientToScreen(&client);
    ClickScreenPoint(client);
    PumpRibbon(60);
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

// Shows the frame in front and lets it lay out.
void ShowFrame(CFrameWnd* frame)
{
    ShowFrame(frame);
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
    if (!frame->Create(nullptr, L"Menus", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)) ||
        !frame->ribbon.Create(frame))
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
};

// A sub-item that is never shown.
class HiddenButton : public CLxRibbonButton {
public:
    HiddenButton() : CLxRibbonButton(kMenuOwnerCmd, L"Ghost") {}
    BOOL IsHidden() override { return TRUE; }
};

} // namespace

TEST_F(RibbonBarTest, SubItemsOpenAsAMenuColumnAndAnItemReachesTheFrame)
{
    auto* owner = new CLxRibbonButton(0, L"Arrange", 0, 0);
    owner->AddSubItem(new CLxRibbonButton(kGridCmd, L"Bring to Front", 1));
    owner->AddSubItem(new CLxRibbonSeparator(TRUE));
    owner->AddSubItem(new CLxRibbonButton(kZoomCmd, L"Send to Back", 2));
    owner->AddSubItem(new CLxRibbonButton(kActualSizeCmd, L"Align", 3));
    view->GetPanel(1)->Add(owner);
    ClickBar(TabCentre(view));
    SetBarWidth(900);
    ASSERT_FALSE(owner->rect.IsRectEmpty());
    ClickBar(owner->rect.CenterPoint());
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, owner->popupMenu);
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(owner->IsDroppedDown());
    CLxRibbonPanelMenuBar& bar = menu->GetPanelMenuBar();
    CLxRibbonPanel* column = bar.GetPanel();
    ASSERT_NE(nullptr, column);
    ASSERT_EQ(4, column->GetCount());
    EXPECT_TRUE(column->menuMode);
    EXPECT_TRUE(column->GetElement(0)->IsMenuMode());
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

TEST(RibbonMenus, SubItemCommandReachesTheTargetAndHiddenItemsOpenNothing)
{
    auto* frame = new MenuTestFrame;
    CLxRibbonPanel* panel = CreateOnePanelFrame(frame, L"Arrange");
    ASSERT_NE(nullptr, panel);
    auto* owner = new CLxRibbonButton(0, L"Order", -1, -1);
    for (UINT i = 0; i < 3; ++i) {
        CString text;
        text.Format(L"Item %u", i + 1);
        owner->AddSubItem(new CLxRibbonButton(kFirstItemCmd + i, text));
    }
    panel->Add(owner);
    auto* hidden = new CLxRibbonButton(0, L"Nothing", -1, -1);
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
    // A button whose sub-items are all hidden opens nothing.
    ASSERT_FALSE(hidden->rect.IsRectEmpty());
    EXPECT_EQ(nullptr, ClickOpens(frame->ribbon, hidden));
    EXPECT_TRUE(frame->menuCommands.size() == 1u);
    frame->DestroyWindow();
    PumpRibbon(20);
}

TEST(RibbonMenus, WindowListShowsTheChildrenAndActivatesOne)
{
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
    ASSERT_EQ(4, column->GetCount()) << "a separator and three windows";
    EXPECT_TRUE(column->GetElement(0)->IsSeparator());
    CRect client;
    menu->GetPanelMenuBar().GetClientRect(client);
    ExpectInsideAndApart(column, client);
    // The first document is not the active one: choosing it activates it.
    CLxBaseRibbonElement* first = nullptr;
    for (int i = 1; i < column->GetCount(); ++i) {
        if (reinterpret_cast<HWND>(column->GetElement(i)->data) == children[0])
            first = column->GetElement(i);
    }
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(CString(L"&"), first->text.Left(1));
    EXPECT_FALSE(first->IsChecked());
    ClickMenuBar(menu->GetPanelMenuBar(), first->rect.CenterPoint());
    EXPECT_EQ(nullptr, list->popupMenu);
    EXPECT_EQ(children[0], frame->MDIGetActive()->GetSafeHwnd());
    ::DestroyWindow(frameHandle);
    PumpRibbon(20);
}

namespace {

COLORREF PopupItemColor(int index)
{
    return RGB(30 + index * 11, 200 - index * 7, 90 + index * 5);
}

} // namespace

TEST(RibbonMenus, GalleryPopupOpensFromItsMenuButtonAndAnItemChosenReachesTheTarget)
{
    auto* frame = new RibbonTestFrame;
    CLxRibbonPanel* panel = CreateOnePanelFrame(frame, L"Styles");
    ASSERT_NE(nullptr, panel);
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
    // An item chosen by a click reaches the target with its number, and the popup closes.
    frame->commands.clear();
    ClickMenuBar(bar, icons[9]->rect.CenterPoint());
    EXPECT_EQ(std::vector<UINT>{kPasteCmd}, frame->commands);
    EXPECT_EQ(9, gallery->GetSelectedItem());
    EXPECT_EQ(nullptr, more->popupMenu);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    frame->DestroyWindow();
    PumpRibbon(20);
}
