// The graphics manager's factory, shared data and the operations expressed through others.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManager.h"
#include "uilib/graphics/GraphicsLayer.h"
#include "uilib/graphics/GraphicsManagerD2D.h"

#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/TransferFunction.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include <cmath>
#include <numbers>

// Chooses and creates a back end, tracks the resources bound to a manager, and reduces convenience
// calls to more general drawing and clipping operations. The resource list holds plain pointers:
// resources are entered and removed through ListResource and UnlistResource, and ReleaseResources
// destroys those still listed. Both constructors make sure the graphics layer is registered before
// a manager is used.
IMPLEMENT_DYNAMIC(CLxGraphicsManager, CObject)

namespace {

// The back ends of this build: GDI only; a Direct2D request answers null (or GDI with the fallback).
CLxGraphicsManager* NewGdiGraphicsManager(const CLxGraphicsManagerParams* params)
{
    return new CLxGraphicsManagerGDI(nullptr, TRUE, params);
}

CLxGraphicsManager* NewDirect2DGraphicsManager(const CLxGraphicsManagerParams* params)
{
    return new CLxGraphicsManagerD2D(nullptr, TRUE, params);
}

} // namespace

// The caller owns the result and must be ready for null: an unknown type gives null even with
// fallbackToGdi set, since the fallback applies to a failed Direct2D manager alone.
CLxGraphicsManager* CLxGraphicsManager::CreateInstance(int type, BOOL fallbackToGdi,
                                                       const CLxGraphicsManagerParams* params)
{
    if (type == KindDefault)
        type = KindDirect2D;
    if (type == KindGdi)
        return NewGdiGraphicsManager(params);
    if (type != KindDirect2D)
        return nullptr;
    CLxGraphicsManager* manager = NewDirect2DGraphicsManager(params);
    // Construction can succeed while the back end is unusable, so IsValid decides. A rejected
    // manager is deleted before the fallback is made.
    if (manager != nullptr && manager->IsValid())
        return manager;
    delete manager;
    return fallbackToGdi ? NewGdiGraphicsManager(params) : nullptr;
}

CLxGraphicsManager::CLxGraphicsManager()
{
    LxEnsureGraphicsLayer();
}

CLxGraphicsManager::CLxGraphicsManager(const CLxGraphicsRect& rect, CLxImage* image)
    : m_offScreenImage(image), m_offScreenRect(rect)
{
    LxEnsureGraphicsLayer();
}

CLxGraphicsManager::~CLxGraphicsManager() = default;

void CLxGraphicsManager::ListResource(const CLxGraphicsResource* resource)
{
    // Entries are kept unique because UnlistResource removes a single one; a duplicate would leave
    // a stale pointer behind.
    if (m_resourceList.Find(const_cast<CLxGraphicsResource*>(resource)) == nullptr)
        m_resourceList.AddTail(const_cast<CLxGraphicsResource*>(resource));
}

void CLxGraphicsManager::UnlistResource(const CLxGraphicsResource* resource)
{
    POSITION pos = m_resourceList.Find(const_cast<CLxGraphicsResource*>(resource));
    // Removing a resource that is not listed does nothing, so repeated calls do no harm.
    if (pos != nullptr)
        m_resourceList.RemoveAt(pos);
}

BOOL CLxGraphicsManager::IsResourceListed(const CLxGraphicsResource* resource) const
{
    return m_resourceList.Find(const_cast<CLxGraphicsResource*>(resource)) != nullptr;
}

void CLxGraphicsManager::ReleaseResources(BOOL detach)
{
    // Each Destroy unbinds its resource and so changes the list: walk a copy.
    CPtrList resources;
    resources.AddTail(&m_resourceList);
    // GetNext moves pos on before Destroy runs, and pos belongs to the copy, so changes to
    // m_resourceList cannot disturb the walk.
    for (POSITION pos = resources.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxGraphicsResource*>(resources.GetNext(pos))->Destroy(detach);
    // Drops entries that are still listed after their Destroy.
    m_resourceList.RemoveAll();
}

void CLxGraphicsManager::DetachResource(CLxGraphicsResource* resource)
{
    if (resource != nullptr && !resource->IsDetached())
        UnlistResource(resource);
}

// Changes the bitmap in place and returns TRUE only if something was applied. FALSE can mean no
// effect was due or that a step failed, and a failed lightness step may follow a colorize already
// done.
BOOL CLxGraphicsManager::ApplyImageEffects(const CLxImage& image, HBITMAP bitmap)
{
    if (image.IsSourceEmpty() || bitmap == nullptr)
        return FALSE;
    BOOL applied = FALSE;
    if (!image.colorize.IsEmpty()) {
        ColorMapTable table;
        // The alpha of the colour serves as the strength in percent: 0.25 becomes 25.
        table.Colorize(image.colorize.ToColorRef(), static_cast<int>(image.colorize.a * 100.0));
        if (!ApplyColorTable(bitmap, (COLORREF)-1, image.ignoreAlpha, table, TRUE))
            return FALSE;
        applied = TRUE;
    }
    // Lightness 1.0 is neutral, and values from 2.0 up are skipped: 0.5 and 1.5 are applied, 2.0
    // is not.
    if (image.lightness != 1.0 && image.lightness < 2.0) {
        if (!BlendBitmapToBlackOrWhite(bitmap, (COLORREF)-1, image.ignoreAlpha, image.lightness))
            return FALSE;
        applied = TRUE;
    }
    return applied;
}

// The result is in radians. With flip, screen coordinates give counter-clockwise angles: from (0,
// 0) to (0, -5) dy is 5 and the angle is pi / 2.
double CLxGraphicsManager::GetLineAngle(const CLxPoint& p1, const CLxPoint& p2, BOOL flip)
{
    const double dy = flip ? p1.y - p2.y : p2.y - p1.y;
    const double dx = p2.x - p1.x;
    // A level line to the left gives -pi, where atan2 would give +pi, and two equal points give 0.
    if (dy == 0.0)
        return dx < 0.0 ? -std::numbers::pi : 0.0;
    return std::atan2(dy, dx);
}

void CLxGraphicsManager::DrawLineXY(double x1, double y1, double x2, double y2, const CLxBrush& brush, double width,
                                    const CLxStrokeStyle* style)
{
    DrawLine(CLxPoint(x1, y1), CLxPoint(x2, y2), brush, width, style);
}

void CLxGraphicsManager::DrawPie(const CLxGraphicsEllipse& ellipse, double startAngle, double finishAngle,
                                 const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double offset)
{
    // A pie is drawn as a doughnut whose hole has zero size, so both share one implementation;
    // Draw3DPie does the same.
    DrawDoughnut(ellipse, 0.0, startAngle, finishAngle, fillBrush, outlineBrush, offset);
}

void CLxGraphicsManager::Draw3DPie(const CLxGraphicsEllipse& ellipse, double depth, double startAngle,
                                   double finishAngle, const CLxBrush& topBrush, const CLxBrush& sideBrush,
                                   const CLxBrush& outlineBrush, double offset, int flags)
{
    Draw3DDoughnut(ellipse, 0.0, depth, startAngle, finishAngle, topBrush, sideBrush, outlineBrush, offset, flags);
}

void CLxGraphicsManager::DrawFrustum(const CLxGraphicsRect& rect, double neckHeight, double neckWidth,
                                     const CLxBrush& frontBrush, const CLxBrush& outlineBrush, double segmentTop,
                                     double segmentBottom)
{
    DrawFrustumWithBrush(rect, 0.0, neckHeight, neckWidth, frontBrush, outlineBrush, segmentTop, segmentBottom, TRUE,
                         CLxBrush());
}

void CLxGraphicsManager::DrawBox(const CLxGraphicsRect& rect, const CLxBrush& frontBrush, const CLxBrush& outlineBrush,
                                 double segmentTop, double segmentBottom)
{
    DrawBoxWithBrushes(rect, 0.0, frontBrush, CLxBrush(), outlineBrush, 0.0, segmentTop, segmentBottom, FALSE,
                       CLxBrush());
}

void CLxGraphicsManager::SetClipRect(const CLxGraphicsRect& rect, int mode)
{
    CLxRectangleGeometry geometry(rect);
    SetClipGeometry(geometry, mode);
    // The geometry is a local object, so it is destroyed as soon as the clip is set, before its
    // address goes out of scope. The two methods below follow the same order.
    geometry.Destroy(TRUE);
}

void CLxGraphicsManager::SetClipEllipse(const CLxGraphicsEllipse& ellipse, int mode)
{
    CLxEllipseGeometry geometry(ellipse);
    SetClipGeometry(geometry, mode);
    geometry.Destroy(TRUE);
}

void CLxGraphicsManager::SetClipRoundedRect(const CLxGraphicsRoundedRect& rect, int mode)
{
    CLxRoundedRectangleGeometry geometry(rect);
    SetClipGeometry(geometry, mode);
    geometry.Destroy(TRUE);
}

// Returns the inset of 3 by which the bevelled fills shrink their inner face.
int CLxGraphicsManager::PrepareBevelColors(const CLxGraphicsColor& color, CLxGraphicsColor& dark,
                                           CLxGraphicsColor& light)
{
    dark = color;
    // The dark shade is relative to the colour, while the light one is set to a fixed lightness of
    // 0.97, so even a dark colour gets a nearly white highlight. Both calls change their object,
    // hence the copies.
    dark.MakeDarker(0.1);
    light = color;
    light.SetLightness(0.97);
    return 3;
}
