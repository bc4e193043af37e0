// Ribbon popups driven by real input: a gallery's full popup opened from its menu button and an item chosen in it.
#include "RibbonBarFixture.h"

#include "tests/TestApp.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

namespace {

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

} // namespace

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
