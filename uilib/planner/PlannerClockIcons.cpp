// CLxPlannerClockIcons: composing the 288 icons from the dials (two per hour) and the minute hands (AND over the
// morning dials, OR over the afternoon ones); white is transparent.
#include "framework/Pch.h"
#include "uilib/planner/PlannerClockIcons.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/ToolBarImages.h"

IMPLEMENT_DYNCREATE(CLxPlannerClockIcons, CObject)

namespace {

constexpr UINT kClockFacesBitmap = 17060;
constexpr UINT kClockHandsBitmap = 17061;
constexpr int kClockFaceCount = 48;
constexpr int kClockIconCount = 288;
constexpr COLORREF kClockTransparent = RGB(255, 255, 255);

HBITMAP LoadClockBitmap(UINT id)
{
    CLxLocalResource scope;
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

} // namespace

BOOL CLxPlannerClockIcons::Initialize()
{
    if (built)
        return TRUE;
    CBitmap faces;
    CBitmap hands;
    if (!faces.Attach(LoadClockBitmap(kClockFacesBitmap)))
        return FALSE;
    BITMAP info = {};
    faces.GetBitmap(&info);
    iconWidth = info.bmWidth / kClockFaceCount;
    iconHeight = info.bmHeight;
    if (!hands.Attach(LoadClockBitmap(kClockHandsBitmap)) || iconWidth <= 0)
        return FALSE;

    // The faces and hands are composed straight from the two bitmaps, with the raster operations a pass through
    // image lists would use, and the icon list keeps 24-bit colour: the bitmaps are 24-bit, and an image list of the
    // platform's default depth (typically 4 bits) would map their dial and hand colours to the 16 standard colours.
    CClientDC screen(nullptr);
    CDC strip;
    CDC source;
    CBitmap composed;
    if (!strip.CreateCompatibleDC(&screen) || !source.CreateCompatibleDC(&screen) ||
        !composed.CreateCompatibleBitmap(&screen, iconWidth * kClockIconCount, iconHeight))
        return FALSE;
    CBitmap* oldStrip = strip.SelectObject(&composed);
    CBitmap* oldSource = source.SelectObject(&faces);
    for (int hour = 0; hour < 24; ++hour) {
        for (int step = 0; step < 12; ++step) {
            const int x = (hour * 12 + step) * iconWidth;
            const int face = hour * 2 + (step > 4 ? 1 : 0);
            source.SelectObject(&faces);
            strip.BitBlt(x, 0, iconWidth, iconHeight, &source, face * iconWidth, 0, SRCCOPY);
            source.SelectObject(&hands);
            const int hand = hour <= 11 ? step : 12 + step;
            strip.BitBlt(x, 0, iconWidth, iconHeight, &source, hand * iconWidth, 0, hour <= 11 ? SRCAND : SRCPAINT);
        }
    }
    source.SelectObject(oldSource);
    strip.SelectObject(oldStrip);

    if (scaleForDpi && g_globalUiData.dpiScalingEnabled && g_globalUiData.dpiScale != 1.0) {
        CLxToolBarImages images;
        images.SetImageSize(CSize(iconWidth, iconHeight));
        images.SetTransparentColor(kClockTransparent);
        if (images.AddImage(static_cast<HBITMAP>(composed.GetSafeHandle()), TRUE) >= 0) {
            if (images.GetBitsPerPixel() < 32)
                images.ConvertTo32Bits(kClockTransparent);
            g_globalUtils.ScaleImagesByDPI(images);
            if (images.ExportToImageList(icons)) {
                iconWidth = images.GetImageSize().cx;
                iconHeight = images.GetImageSize().cy;
            }
        }
    }
    if (!icons.GetSafeHandle()) {
        if (!icons.Create(iconWidth, iconHeight, ILC_COLOR24 | ILC_MASK, kClockIconCount, 0))
            return FALSE;
        icons.Add(&composed, kClockTransparent);
    }
    built = TRUE;
    return TRUE;
}

void CLxPlannerClockIcons::DrawIcon(CDC* pDC, const CPoint& point, int hour, int minute)
{
    Initialize();
    const int index = hour * 12 + minute / 5;
    if (!pDC || index < 0 || index >= GetIconCount())
        return;
    icons.Draw(pDC, index, point, ILD_NORMAL);
}

void CLxPlannerClockIcons::DrawTime(CDC* pDC, const CPoint& point, const COleDateTime& time)
{
    Initialize();
    if (!icons.GetSafeHandle() || !pDC || !pDC->GetSafeHdc())
        return;
    DrawIcon(pDC, point, time.GetHour(), time.GetMinute());
}

CSize CLxPlannerClockIcons::GetIconSize()
{
    Initialize();
    return CSize(iconWidth, iconHeight);
}
