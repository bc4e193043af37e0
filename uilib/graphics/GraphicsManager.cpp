// The graphics manager's factory, shared data and the operations expressed through others.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManager.h"

IMPLEMENT_DYNAMIC(CLxGraphicsManager, CObject)

namespace {

// The back ends of this build. Neither is built yet: a request for either kind answers null.
CLxGraphicsManager* NewGdiGraphicsManager(const CLxGraphicsManagerParams* /*params*/)
{
    return nullptr;
}

CLxGraphicsManager* NewDirect2DGraphicsManager(const CLxGraphicsManagerParams* /*params*/)
{
    return nullptr;
}

} // namespace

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
    if (manager != nullptr && manager->IsValid())
        return manager;
    delete manager;
    return fallbackToGdi ? NewGdiGraphicsManager(params) : nullptr;
}

CLxGraphicsManager::CLxGraphicsManager() = default;

CLxGraphicsManager::CLxGraphicsManager(const CLxGraphicsRect& rect, CLxImage* image)
    : m_offScreenImage(image), m_offScreenRect(rect)
{
}

CLxGraphicsManager::~CLxGraphicsManager() = default;

void CLxGraphicsManager::DrawLineXY(double x1, double y1, double x2, double y2, const CLxBrush& brush, double width,
                                    const CLxStrokeStyle* style)
{
    DrawLine(CLxPoint(x1, y1), CLxPoint(x2, y2), brush, width, style);
}

void CLxGraphicsManager::DrawPie(const CLxGraphicsEllipse& ellipse, double startAngle, double finishAngle,
                                 const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double offset)
{
    DrawDoughnut(ellipse, 0.0, startAngle, finishAngle, fillBrush, outlineBrush, offset);
}

void CLxGraphicsManager::Draw3DPie(const CLxGraphicsEllipse& ellipse, double depth, double startAngle,
                                   double finishAngle, const CLxBrush& topBrush, const CLxBrush& sideBrush,
                                   const CLxBrush& outlineBrush, double offset, int flags)
{
    Draw3DDoughnut(ellipse, 0.0, depth, startAngle, finishAngle, topBrush, sideBrush, outlineBrush, offset, flags);
}

int CLxGraphicsManager::PrepareBevelColors(const CLxGraphicsColor& color, CLxGraphicsColor& dark,
                                           CLxGraphicsColor& light)
{
    dark = color;
    dark.MakeDarker(0.1);
    light = color;
    light.SetLightness(0.97);
    return 3;
}
