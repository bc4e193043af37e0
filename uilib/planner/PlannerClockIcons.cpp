// CLxPlannerClockIcons: composing the 288 icons from the dials (two per hour) and the minute hands (AND over the
// morning dials, OR over the afternoon ones) through image lists of the default depth; white is transparent.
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
constexpr int kClockHandCount = 24;
constexpr int kClockIconCount = 288;
constexpr COLORREF kClockTransparent = RGB(255, 255, 255);

HBITMAP LoadClockBitmap(UINT id)
{
    CLxLocalResource scope;
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Draws an image of a list at (x, 0) with the style and raster operation given, in the default colours.
void DrawListImage(CImageList& list, int index, CDC& dc, int x, UINT style, DWORD rop)
{
    IMAGELISTDRAWPARAMS params = {};
    params.cbSize = sizeof(params);
    params.himl = list.GetSafeHandle();
    params.i = index;
    params.hdcDst = dc.GetSafeHdc();
    params.x = x;
    params.rgbBk = CLR_DEFAULT;
    params.rgbFg = CLR_DEFAULT;
    params.fStyle = style;
    params.dwRop = rop;
    list.DrawIndirect(&params);
}

} // namespace

BOOL CLxPlannerClockIcons::Initialize()
{
    if (built)
        return icons.GetSafeHandle() != nullptr;
    CBitmap faces;
    if (!faces.Attach(LoadClockBitmap(kClockFacesBitmap)))
        return FALSE;
    BITMAP info = {};
    faces.GetBitmap(&info);
    iconWidth = info.bmWidth / kClockFaceCount;
    iconHeight = info.bmHeight;
    if (iconWidth <= 0)
        return FALSE;
    // The lists have the default depth (4 bits); the bitmaps keep to the 16 standard colours, which it holds exactly.
    CImageList faceList;
    if (!faceList.Create(iconWidth, iconHeight, ILC_COLOR, kClockFaceCount, 0))
        return FALSE;
    faceList.Add(&faces, static_cast<CBitmap*>(nullptr));
    CBitmap hands;
    if (!hands.Attach(LoadClockBitmap(kClockHandsBitmap)))
        return FALSE;
    CImageList handList;
    if (!handList.Create(iconWidth, iconHeight, ILC_COLOR, kClockHandCount, 0))
        return FALSE;
    handList.Add(&hands, static_cast<CBitmap*>(nullptr));

    CClientDC screen(nullptr);
    CDC strip;
    CBitmap composed;
    if (!strip.CreateCompatibleDC(&screen) ||
        !composed.CreateCompatibleBitmap(&screen, iconWidth * kClockIconCount, iconHeight))
        return FALSE;
    CBitmap* oldStrip = strip.SelectObject(&composed);
    for (int hour = 0; hour < 24; ++hour) {
        for (int step = 0; step < 12; ++step) {
            const int x = (hour * 12 + step) * iconWidth;
            DrawListImage(faceList, hour * 2 + (step > 4 ? 1 : 0), strip, x, ILD_IMAGE, 0);
            if (hour <= 11)
                DrawListImage(handList, step, strip, x, ILD_ROP | ILD_IMAGE, SRCAND);
            else
                DrawListImage(handList, 12 + step, strip, x, ILD_ROP | ILD_IMAGE, SRCPAINT);
        }
    }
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
    if (!icons.GetSafeHandle() && icons.Create(iconWidth, iconHeight, ILC_MASK, kClockIconCount, 0))
        icons.Add(&composed, kClockTransparent);
    // Built even when the icon list could not be made, so drawing does not try again each time; the answer says
    // whether the icons exist.
    built = TRUE;
    return icons.GetSafeHandle() != nullptr;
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
