// A gallery shown by a gallery control in a plain window: owner-drawn items drawn by the control, checked by their
// pixels, and a real click on an item selecting it and sending the gallery's command to the window.
#include "RibbonBarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/ribbon/RibbonGalleryCtrl.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kControlStylesCmd = 0x9420;
constexpr int kControlItems = 12;

COLORREF ControlItemColor(int index)
{
    return RGB(30 + index * 17, 200 - index * 11, 90 + (index * 29) % 150);
}

// Fills each item with its own colour and records what it was asked to draw.
class ColourGalleryCtrl : public CLxRibbonGalleryCtrl {
public:
    using CLxRibbonGalleryCtrl::CLxRibbonGalleryCtrl;
    void OnDrawGalleryItem(CDC* pDC, CRect rect, int imageIndex, CLxRibbonPaletteIcon* icon, COLORREF) override
    {
        drawn.push_back(imageIndex);
        icons.push_back(icon);
        pDC->FillSolidRect(rect, ControlItemColor(imageIndex));
    }
    std::vector<int> drawn;
    std::vector<CLxRibbonPaletteIcon*> icons;
};

class GalleryCommandHost : public CTestHostFrame {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kControlStylesCmd)
            commands.push_back(LOWORD(wParam));
        return CTestHostFrame::OnCommand(wParam, lParam);
    }
};

// The control's item icons that are shown, by their image index.
std::vector<CLxRibbonPaletteIcon*> ControlShownIcons(CLxRibbonGalleryCtrl& ctrl)
{
    std::vector<CLxRibbonPaletteIcon*> shown;
    CLxRibbonPanel* panel = ctrl.GetPanel();
    for (int i = 0; i < panel->GetCount(); ++i) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, panel->GetElement(i));
        if (icon != nullptr && icon->imageIndex >= 0 && !icon->rect.IsRectEmpty())
            shown.push_back(icon);
    }
    return shown;
}

} // namespace

TEST(RibbonGalleryCtrlTest, OwnerDrawnItemsAreDrawnByTheControlAndAClickSelectsOne)
{
    GalleryCommandHost host;
    ASSERT_TRUE(host.CreateHost(L"Gallery control", CRect(60, 60, 460, 360)));
    CLxRibbonPaletteButton gallery(kControlStylesCmd, L"Styles");
    FillStrip(gallery.images, 32, kControlItems, ControlItemColor);
    gallery.SetItems(kControlItems);
    gallery.SetColumns(4);
    gallery.ownerDraw = TRUE;
    {
        ColourGalleryCtrl ctrl(&gallery);
        ASSERT_TRUE(ctrl.Create(&host, CRect(10, 10, 10 + 4 * 40 + 30, 10 + 3 * 40 + 8), 101));
        EXPECT_EQ(&ctrl, gallery.hostWnd);
        host.ShowForInput();
        ctrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpRibbon(60);

        const std::vector<CLxRibbonPaletteIcon*> shown = ControlShownIcons(ctrl);
        ASSERT_GE(shown.size(), 8u);
        CRect client;
        ctrl.GetClientRect(client);
        for (CLxRibbonPaletteIcon* icon : shown)
            ExpectInside(icon->rect, client, "icon");
        // Every shown item was handed to the control, and its middle shows the colour the control drew.
        TestSurface surface(client.Width(), client.Height());
        surface.CopyFromWindow(ctrl.GetSafeHwnd());
        for (CLxRibbonPaletteIcon* icon : shown) {
            SCOPED_TRACE(icon->imageIndex);
            EXPECT_NE(ctrl.drawn.end(), std::find(ctrl.drawn.begin(), ctrl.drawn.end(), icon->imageIndex));
            const CPoint middle = icon->rect.CenterPoint();
            EXPECT_EQ(ControlItemColor(icon->imageIndex), surface.Color(middle.x, middle.y));
        }
        surface.SavePng("gallery_control");

        CLxRibbonPaletteIcon* third = shown[2];
        ClickClient(ctrl, third->rect.CenterPoint());
        EXPECT_EQ(third->imageIndex, gallery.GetSelectedItem());
        EXPECT_EQ(std::vector<UINT>{kControlStylesCmd}, host.commands);
        ctrl.DestroyWindow();
    }
    EXPECT_EQ(nullptr, gallery.hostWnd);
    host.DestroyHost();
    PumpRibbon(20);
}
