// CLxPlannerManagerCtrl: the more-appointments icons of a control and the planner icons all controls share
// (recurrence, exception and the appointments' images).
#include "framework/Pch.h"
#include "uilib/planner/PlannerManagerCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/ToolBarImages.h"

namespace {

// Loads strips of icons from bitmap resources into image lists, scaled to the screen's DPI where
// asked, and hands out or draws single images from them. The up and down icons belong to one
// control and are loaded when they are set. The planner icons sit in a single list shared by the
// controls, and the methods that measure or draw them load that list first, so no separate setup
// call is needed.
constexpr UINT kUpDownIconsBitmap = 17059;
constexpr UINT kPlannerIconsBitmap = 17062;
constexpr COLORREF kIconTransparent = RGB(255, 0, 255);
constexpr int kPlannerIconWidth = 16;

struct XSharedPlannerIcons {
    CImageList list;
    CSize size = CSize(0, 0);
};

XSharedPlannerIcons& SharedPlannerIcons()
{
    static XSharedPlannerIcons icons;
    return icons;
}

// Loads a strip of images of the given width (0: half the bitmap) into list; returns the image size or 0 x 0.
CSize LoadIconStrip(UINT id, COLORREF transparent, int imageWidth, BOOL scale, CImageList& list)
{
    CLxToolBarImages images;
    {
        CLxLocalResource scope;
        if (!images.LoadById(id))
            return CSize(0, 0);
    }
    BITMAP info = {};
    if (!images.GetImageWell() || ::GetObjectW(images.GetImageWell(), sizeof(info), &info) == 0)
        return CSize(0, 0);
    // With no width given the strip is taken as two images side by side: a bitmap 32 wide and 16
    // high gives two images of 16 x 16.
    const int width = imageWidth > 0 ? imageWidth : info.bmWidth / 2;
    if (width <= 0 || info.bmHeight <= 0)
        return CSize(0, 0);
    images.SetImageSize(CSize(width, info.bmHeight));
    images.SetTransparentColor(transparent);
    images.UpdateCount();
    if (scale && g_globalUiData.dpiScale != 1.0) {
        if (images.GetImageSize().cx < 32)
            images.ConvertTo32Bits(transparent);
        g_globalUtils.ScaleImagesByDPI(images);
    }
    if (!images.ExportToImageList(list))
        return CSize(0, 0);
    return images.GetImageSize();
}

} // namespace

BOOL CLxPlannerManagerCtrl::SetUpDownIcons(UINT bitmapId, COLORREF transparent, BOOL scale)
{
    // Id 0 selects the built-in strip, and the caller's transparent colour is then replaced by the
    // one that goes with it.
    if (bitmapId == 0) {
        bitmapId = kUpDownIconsBitmap;
        transparent = kIconTransparent;
    }
    const CSize size = LoadIconStrip(bitmapId, transparent, 0, scale, upDownIcons);
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    // Set only after a successful load, so a failed one leaves the former size in place.
    upDownIconSize = size;
    return TRUE;
}

HICON CLxPlannerManagerCtrl::GetUpDownIcon(int index) const
{
    if (!upDownIcons.GetSafeHandle() || index < 0 || index >= upDownIcons.GetImageCount())
        return nullptr;
    // ImageList_GetIcon creates a new icon on each call; the caller owns it and must free it with
    // DestroyIcon.
    return ImageList_GetIcon(upDownIcons.GetSafeHandle(), index, ILD_NORMAL);
}

void CLxPlannerManagerCtrl::LoadPlannerIcons()
{
    XSharedPlannerIcons& icons = SharedPlannerIcons();
    // A size other than 0 x 0 marks the shared list as loaded. A failed load leaves 0 x 0, so the
    // next call tries again.
    if (icons.size.cx != 0 || icons.size.cy != 0)
        return;
    icons.size = LoadIconStrip(kPlannerIconsBitmap, kIconTransparent, kPlannerIconWidth, TRUE, icons.list);
}

CSize CLxPlannerManagerCtrl::GetPlannerIconSize()
{
    LoadPlannerIcons();
    return SharedPlannerIcons().size;
}

int CLxPlannerManagerCtrl::GetPlannerIconHeight()
{
    return GetPlannerIconSize().cy;
}

void CLxPlannerManagerCtrl::DrawPlannerIcon(CDC* pDC, const CPoint& point, int index)
{
    LoadPlannerIcons();
    CImageList& list = SharedPlannerIcons().list;
    // The load above may have failed, so the list's handle is checked as well as the index.
    if (!pDC || !pDC->GetSafeHdc() || !list.GetSafeHandle() || index < 0 || index >= list.GetImageCount())
        return;
    list.Draw(pDC, index, point, ILD_NORMAL);
}
