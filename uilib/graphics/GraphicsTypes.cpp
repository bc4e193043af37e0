// Operations of the graphics value types.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsTypes.h"

#include "uilib/foundation/DrawManager.h"

#include <cmath>

namespace {

// One colour component (0..1) as a byte: rounded to the nearest, halves up, and clamped.
BYTE GraphicsComponentToByte(double component)
{
    // Adding 0.5 before the floor gives the halves-up rounding: 0.5 scales to 127.5, then 128.0,
    // and yields 128; 0.25 reaches 64.25 and yields 64.
    const double scaled = std::floor(component * 255.0 + 0.5);
    if (!(scaled > 0.0))
        return 0; // also NaN
    return scaled >= 255.0 ? BYTE(255) : static_cast<BYTE>(scaled);
}

} // namespace

CRect CLxGraphicsRect::ToCRect() const
{
    // A conversion to int truncates toward zero.
    return CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
}

void CLxGraphicsRect::Scale(double sx, double sy, const CLxPoint& p)
{
    // Both extents are read before left and top change, since they are computed from those sides.
    // With left 10, right 30, p.x 0 and sx 2, left becomes 20 and right 20 + 2 * 20 = 60.
    const double width = Width();
    const double height = Height();
    left = p.x + (left - p.x) * sx;
    top = p.y + (top - p.y) * sy;
    right = left + sx * width;
    bottom = top + sy * height;
}

void CLxGraphicsColor::FromColorRef(COLORREF color, double alpha)
{
    // A COLORREF holds red in its lowest byte, then green, then blue, so 0x000080FF gives r 1.0, g
    // 128/255 and b 0.
    r = (color & 0xFF) / 255.0;
    g = ((color >> 8) & 0xFF) / 255.0;
    b = ((color >> 16) & 0xFF) / 255.0;
    a = alpha;
}

COLORREF CLxGraphicsColor::ToColorRef() const
{
    return RGB(GraphicsComponentToByte(r), GraphicsComponentToByte(g), GraphicsComponentToByte(b));
}

void CLxGraphicsColor::MakeLighter(double factor)
{
    ShiftLightness(factor, true);
}

void CLxGraphicsColor::MakeDarker(double factor)
{
    ShiftLightness(factor, false);
}

void CLxGraphicsColor::ShiftLightness(double factor, bool lighter)
{
    // The empty colour means no colour, and lightening it as black could turn it into a real one.
    // Black with alpha 0 counts as empty too.
    if (IsEmpty())
        return;
    // A negative factor goes the other way.
    if (factor < 0.0) {
        factor = -factor;
        lighter = !lighter;
    }
    const COLORREF color = ToColorRef();
    FromColorRef(lighter ? CLxDrawManager::ColorMakeLighter(color, factor, FALSE)
                         : CLxDrawManager::ColorMakeDarker(color, factor, FALSE),
                 a);
}

void CLxGraphicsColor::SetLightness(double lightness)
{
    if (IsEmpty())
        return;
    FromColorRef(CLxDrawManager::SetColorLightness(ToColorRef(), lightness), a);
}

void CLxGraphicsEllipse::FromRect(const CLxGraphicsRect& rect)
{
    center = rect.CenterPoint();
    radiusX = rect.Width() / 2.0;
    radiusY = rect.Height() / 2.0;
}

CLxGraphicsRect CLxGraphicsEllipse::GetBoundingRect() const
{
    return CLxGraphicsRect(center.x - radiusX, center.y - radiusY, center.x + radiusX, center.y + radiusY);
}

void CLxGraphicsEllipse::Scale(double sx, double sy, const CLxPoint& p)
{
    center.x = p.x + (center.x - p.x) * sx;
    center.y = p.y + (center.y - p.y) * sy;
    radiusX *= sx;
    radiusY *= sy;
}

void CLxPointsArray::Scale(const CLxPoint& p, double sx, double sy, double sz)
{
    for (INT_PTR i = 0; i < GetSize(); i++) {
        // p may refer to a point of this array: its offset from itself is 0, so with finite
        // factors it stays put for the points that follow.
        CLxPoint& q = ElementAt(i);
        q.x = p.x + (q.x - p.x) * sx;
        q.y = p.y + (q.y - p.y) * sy;
        q.z = p.z + (q.z - p.z) * sz;
    }
}
