// Geometries: emptiness, scaling, path building and the centre of an arc segment.
#include "framework/Pch.h"
#include "uilib/graphics/Geometries.h"

#include "uilib/graphics/GraphicsManager.h"

#include <cmath>

// Implements the shapes that a graphics manager turns into native objects, and the path segments
// of complex geometries. The public numbers of a shape describe it, while the native object is a
// copy built from them, so Scale and Clear drop the native object along with changing the numbers.
// A complex geometry collects segments after its start point and owns them. GetArcCenter is plain
// arithmetic and needs no manager.
IMPLEMENT_DYNAMIC(CLxGeometry, CLxGraphicsResource)
IMPLEMENT_DYNAMIC(CLxRectangleGeometry, CLxGeometry)
IMPLEMENT_DYNAMIC(CLxRoundedRectangleGeometry, CLxGeometry)
IMPLEMENT_DYNAMIC(CLxEllipseGeometry, CLxGeometry)
IMPLEMENT_DYNAMIC(CLxPolygonGeometry, CLxGeometry)
IMPLEMENT_DYNAMIC(CLxSplineGeometry, CLxGeometry)
IMPLEMENT_DYNAMIC(CLxComplexGeometry, CLxGeometry)
IMPLEMENT_DYNAMIC(CLxLineSegment, CObject)
IMPLEMENT_DYNAMIC(CLxBezierSegment, CObject)
IMPLEMENT_DYNAMIC(CLxArcSegment, CObject)

CLxGeometry::~CLxGeometry()
{
    // For the derived kinds this is a second call, after their own destructors have already
    // released the native object.
    Destroy(TRUE);
}

void CLxGeometry::Destroy(BOOL detach)
{
    // ManagerToRelease decides whether there is anything to release; a null result ends the call
    // with nothing done.
    if (CLxGraphicsManager* manager = ManagerToRelease(detach))
        manager->DestroyGeometry(*this);
}

CLxGraphicsRect CLxGeometry::GetBoundingRect() const
{
    CLxGraphicsRect rect;
    if (GetManager() != nullptr)
        GetManager()->GetGeometryBoundingRect(*this, rect);
    return rect;
}

void CLxGeometry::Scale(double, double, const CLxPoint&) {}

// Each kind's destructor releases while its own class is still whole (the manager looks at the class).
CLxRectangleGeometry::~CLxRectangleGeometry()
{
    Destroy(TRUE);
}

BOOL CLxRectangleGeometry::IsEmpty() const
{
    // Only four zero edges count as empty. A rectangle with no area at (5, 5, 5, 5) is not empty,
    // nor is one that still has a native object.
    return rect.left == 0.0 && rect.right == 0.0 && rect.top == 0.0 && rect.bottom == 0.0 &&
           GetNativeHandle() == nullptr;
}

void CLxRectangleGeometry::Scale(double sx, double sy, const CLxPoint& center)
{
    // The native object shows the old numbers, so it goes first and the next use builds one from
    // the scaled rectangle.
    Destroy(TRUE);
    rect.Scale(sx, sy, center);
}

CLxRoundedRectangleGeometry::~CLxRoundedRectangleGeometry()
{
    Destroy(TRUE);
}

void CLxRoundedRectangleGeometry::Scale(double sx, double sy, const CLxPoint& center)
{
    Destroy(TRUE);
    roundedRect.rect.Scale(sx, sy, center);
    // Radii are lengths, so they are multiplied without regard to the centre: a radiusX of 4 with
    // sx 2 becomes 8.
    roundedRect.radiusX *= sx;
    roundedRect.radiusY *= sy;
}

CLxEllipseGeometry::~CLxEllipseGeometry()
{
    Destroy(TRUE);
}

BOOL CLxEllipseGeometry::IsEmpty() const
{
    return (ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0) && GetNativeHandle() == nullptr;
}

void CLxEllipseGeometry::Scale(double sx, double sy, const CLxPoint& center)
{
    Destroy(TRUE);
    ellipse.Scale(sx, sy, center);
}

CLxPolygonGeometry::~CLxPolygonGeometry()
{
    Destroy(TRUE);
}

BOOL CLxPolygonGeometry::IsEmpty() const
{
    return points.IsEmpty() && GetNativeHandle() == nullptr;
}

void CLxPolygonGeometry::Scale(double sx, double sy, const CLxPoint& center)
{
    Destroy(TRUE);
    points.Scale(center, sx, sy, 1.0);
}

void CLxPolygonGeometry::Clear()
{
    // Back to the defaults of a new polygon, closed with straight edges; isWinding keeps its
    // value.
    isClosed = 1;
    curveType = 0;
    points.RemoveAll();
    // Unbound as well, so no pointer to a manager that may later die stays behind.
    if (GetManager() != nullptr)
        GetManager()->DestroyGeometry(*this);
}

CLxSplineGeometry::~CLxSplineGeometry()
{
    Destroy(TRUE);
}

CLxComplexGeometry::~CLxComplexGeometry()
{
    Destroy(TRUE);
    DeleteSegments();
}

BOOL CLxComplexGeometry::IsEmpty() const
{
    return segments.IsEmpty() && GetNativeHandle() == nullptr;
}

void CLxComplexGeometry::AddLine(const CLxPoint& point)
{
    // Without a start point the segment is dropped silently, and no object is allocated.
    if (HasStartPoint())
        segments.Add(new CLxLineSegment(point));
}

void CLxComplexGeometry::AddBezier(const CLxPoint& point1, const CLxPoint& point2, const CLxPoint& point3)
{
    if (HasStartPoint())
        segments.Add(new CLxBezierSegment(point1, point2, point3));
}

void CLxComplexGeometry::AddArc(const CLxPoint& point, double radiusX, double radiusY, BOOL isClockwise,
                                BOOL isLargeArc, double rotationAngle)
{
    if (!HasStartPoint())
        return;
    const CLxGraphicsSize radii(std::max(radiusX, 0.0), std::max(radiusY, 0.0));
    segments.Add(new CLxArcSegment(point, radii, isClockwise, isLargeArc, rotationAngle));
}

void CLxComplexGeometry::DeleteSegments()
{
    // The array holds bare pointers, so the segments are deleted before the entries are removed.
    for (INT_PTR i = 0; i < segments.GetSize(); ++i)
        delete segments[i];
    segments.RemoveAll();
}

void CLxComplexGeometry::Clear()
{
    // HasStartPoint accepts either the flag or a point other than (-1, -1), so both must be reset
    // to make the path startless.
    startPoint = CLxPoint(-1.0, -1.0);
    startGiven = FALSE;
    isClosed = 1;
    DeleteSegments();
    // Unbound as well, so no pointer to a manager that may later die stays behind.
    if (GetManager() != nullptr)
        GetManager()->DestroyGeometry(*this);
}

CLxPoint CLxArcSegment::GetArcCenter(const CLxPoint& start, double& radiusX, double& radiusY, BOOL& largeArc) const
{
    const double x1 = start.x;
    const double y1 = start.y;
    const double x2 = point.x;
    double y2 = point.y;
    // End points at almost the same height are made equal, so that the test for n below catches
    // them instead of dividing by a tiny number.
    if (std::fabs(y2 - y1) < 1.1920929e-7)
        y2 = y1;
    radiusX = radius.cx;
    radiusY = radius.cy;
    largeArc = isLargeArc;
    if (radiusX <= 0.0 || radiusY <= 0.0) {
        radiusX = radiusY = 0.0;
        return CLxPoint();
    }
    const double e = radiusX * radiusX;
    const double h = radiusY * radiusY;
    const double m = h / e;
    // A level chord would need a vertical line of centres. Dividing by 0.01 gives a very steep one
    // instead: from (0, 0) to (2, 0) with equal radii it is y = 200x - 200, which still passes
    // through the midpoint (1, 0).
    const double n = y1 == y2 ? 0.01 : y1 - y2;
    // Subtracting the ellipse equations of the two points leaves the line y = s * x + w, on which
    // the centre must lie. Putting it back into the first equation gives the quadratic a, b and d
    // for the centre's x.
    const double s = (x2 - x1) * m / n;
    const double w = ((x1 * x1 - x2 * x2) * m + y1 * y1 - y2 * y2) / (2.0 * n);
    const double a = e * s * s + h;
    const double b = 2.0 * (e * s * (w - y1) - h * x1);
    const double d = b * b - 4.0 * a * (h * x1 * x1 + e * (w - y1) * (w - y1) - e * h);
    if (d >= 0.0) {
        double r = std::sqrt(d);
        // Two centres fit, one on each side of the chord, and the flags pick one. From (1, 0) to
        // (0, 1) with radii 1, a is 2, b is -2 and d is 4: the small clockwise arc takes r = -2
        // and centre (0, 0), the small counter-clockwise one r = 2 and centre (1, 1).
        if (y1 >= y2)
            r = -r;
        if ((isClockwise != 0) != (isLargeArc != 0))
            r = -r;
        const double cx = (r - b) / (2.0 * a);
        return CLxPoint(cx, s * cx + w);
    }
    // No ellipse of these radii reaches both points. The radii grow in their old ratio: from (0,
    // 0) to (10, 0), radii 2 and 1 become 5 and 2.5 about (5, 0). The arc is then half an ellipse,
    // so it is not a large one.
    const CLxPoint center((x1 + x2) / 2.0, (y1 + y2) / 2.0);
    const double q = radiusY / radiusX;
    radiusX = std::sqrt(((y1 - center.y) / q) * ((y1 - center.y) / q) + (x1 - center.x) * (x1 - center.x));
    radiusY = q * radiusX;
    largeArc = FALSE;
    return center;
}
