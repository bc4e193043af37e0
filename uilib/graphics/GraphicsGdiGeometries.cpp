// The GDI graphics manager's geometries: regions, flattening, outlines, fills, combining and measuring.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsGdiPenFrame.h"

#include <cmath>
#include <numbers>

namespace {

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2. A shape moved by whole
// pixels therefore keeps its rounded form.
int RoundCoordinate(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

POINT RoundedPoint(const CLxPoint& p)
{
    return POINT{RoundCoordinate(p.x), RoundCoordinate(p.y)};
}

// Drops a point just when it equals the one before it; a later return to the same pixel is kept.
// Flattening takes steps of about a pixel, so several in a row can round to one point.
void AppendUnlessLast(CArray<POINT, POINT>& points, POINT p)
{
    if (!points.IsEmpty()) {
        const POINT& last = points[points.GetSize() - 1];
        if (last.x == p.x && last.y == p.y)
            return;
    }
    points.Add(p);
}

// Radians of a point seen from the centre, brought into 0..2 pi.
double RadiansOfPoint(const CLxPoint& center, const CLxPoint& p)
{
    // Screen y grows downwards, so it is turned round here and angles grow counterclockwise.
    const double dy = center.y - p.y;
    const double a = dy == 0.0 ? (p.x >= center.x ? 0.0 : -std::numbers::pi) : std::atan2(dy, p.x - center.x);
    return NormalizeRadians(a);
}

// Appends the flattened arc from the current point to the segment's end; FALSE when its radii come out 0.
bool FlattenArc(const CLxPoint& current, const CLxArcSegment& arc, CArray<POINT, POINT>& points)
{
    // GetArcCenter fills in the radii, and a radius of 0 is how an arc without a usable ellipse is
    // recognised.
    double rx = 0.0;
    double ry = 0.0;
    BOOL large = FALSE;
    const CLxPoint c = arc.GetArcCenter(current, rx, ry, large);
    if (rx == 0.0 || ry == 0.0)
        return false;
    double a0 = RadiansOfPoint(c, current);
    double a1 = RadiansOfPoint(c, arc.point);
    // The end angle must lie ahead in the direction of travel, or the arc would run the wrong way
    // round. Counterclockwise from 350 to 10 degrees becomes 350 to 370; clockwise from 10 to 350
    // becomes 370 down to 350.
    if (!arc.isClockwise && a1 < a0)
        a1 += 2.0 * std::numbers::pi;
    if (arc.isClockwise && a0 < a1)
        a0 += 2.0 * std::numbers::pi;
    // About one step per pixel of the whole ellipse's outline, however short the arc is: radii of
    // 10 and 10 give 62 steps. A tiny ellipse gives 0 steps, and just the end point is added.
    const int n = static_cast<int>((rx + ry) * std::numbers::pi);
    const double step = n > 0 ? (a1 - a0) / n : 0.0;
    for (int k = 1; k <= n - 2; ++k) {
        const double a = a0 + k * step;
        // The distance from the centre to the ellipse in direction a. With radii 20 and 10 it is
        // 20 at 0 degrees and 10 at 90.
        const double r =
            rx * ry / std::sqrt((ry * std::cos(a)) * (ry * std::cos(a)) + (rx * std::sin(a)) * (rx * std::sin(a)));
        AppendUnlessLast(points, POINT{RoundCoordinate(c.x + r * std::cos(a)), RoundCoordinate(c.y - r * std::sin(a))});
    }
    // The exact end closes the arc, so rounding in the steps cannot leave a gap before the next
    // segment.
    AppendUnlessLast(points, RoundedPoint(arc.point));
    return true;
}

// The flattened outline of a complex path; FALSE when an arc of it is degenerate.
bool FlattenComplex(const CLxComplexGeometry& path, CArray<POINT, POINT>& points)
{
    // The start point is put in first because the line and arc branches add just the points after
    // current.
    points.Add(POINT{static_cast<int>(path.startPoint.x), static_cast<int>(path.startPoint.y)});
    CLxPoint current = path.startPoint;
    CArray<POINT, POINT> piece;
    for (INT_PTR i = 0; i < path.GetSegmentCount(); ++i) {
        CObject* segment = path.GetSegment(i);
        if (auto* line = DYNAMIC_DOWNCAST(CLxLineSegment, segment)) {
            points.Add(POINT{static_cast<int>(line->point.x), static_cast<int>(line->point.y)});
            current = line->point;
        } else if (auto* bezier = DYNAMIC_DOWNCAST(CLxBezierSegment, segment)) {
            // FlattenBezier empties its output array, so each curve goes into piece and is then
            // appended; passing points itself would lose the outline so far.
            CLxGraphicsManagerGDI::FlattenBezier(current, *bezier, piece);
            points.Append(piece);
            current = bezier->point3;
        } else if (auto* arc = DYNAMIC_DOWNCAST(CLxArcSegment, segment)) {
            if (!FlattenArc(current, *arc, points))
                return false;
            current = arc->point;
        }
    }
    return true;
}

// CreatePolygonRgn joins the last point to the first by itself, so callers need not repeat the
// start. No points give no region.
HRGN PolygonRegion(const CArray<POINT, POINT>& points, int isWinding)
{
    if (points.IsEmpty())
        return nullptr;
    return ::CreatePolygonRgn(points.GetData(), static_cast<int>(points.GetSize()), isWinding ? WINDING : ALTERNATE);
}

// The points are a start followed by three for each curve, and each curve starts at the end of the
// one before. 7 points give (7 - 1) / 3 = 2 curves, from 0 to 3 and from 3 to 6; left over points
// are ignored. An open spline encloses nothing and gives null.
HRGN SplineRegion(const CLxSplineGeometry& spline)
{
    const INT_PTR n = spline.points.GetSize();
    if (!spline.isClosed || n < 4)
        return nullptr;
    CArray<POINT, POINT> all;
    CArray<POINT, POINT> piece;
    for (INT_PTR i = 0; i < (n - 1) / 3; ++i) {
        const CLxBezierSegment bezier(spline.points[3 * i + 1], spline.points[3 * i + 2], spline.points[3 * i + 3]);
        CLxGraphicsManagerGDI::FlattenBezier(spline.points[3 * i], bezier, piece);
        all.Append(piece);
    }
    return PolygonRegion(all, spline.isWinding);
}

} // namespace

// Replaces the contents of points with the curve as a chain of pixels, both ends included. The
// curve is never longer than the line through its control points, so that length serves as the
// number of steps and keeps them about a pixel apart on average.
void CLxGraphicsManagerGDI::FlattenBezier(const CLxPoint& p0, const CLxBezierSegment& segment,
                                          CArray<POINT, POINT>& points)
{
    points.RemoveAll();
    const CLxPoint& p1 = segment.point1;
    const CLxPoint& p2 = segment.point2;
    const CLxPoint& p3 = segment.point3;
    const double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                          std::hypot(p3.x - p2.x, p3.y - p2.y);
    points.Add(RoundedPoint(p0));
    // A curve this short gets just its rounded ends, which may be a single point.
    if (length > 1.0) {
        // The curve as a cubic in t, with the coefficients of t cubed, t squared and t. At t = 1
        // they add up with p0 to p3.
        const double ax = p3.x - 3 * p2.x + 3 * p1.x - p0.x;
        const double ay = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
        const double bx = 3 * (p0.x - 2 * p1.x + p2.x);
        const double by = 3 * (p0.y - 2 * p1.y + p2.y);
        const double cx = 3 * (p1.x - p0.x);
        const double cy = 3 * (p1.y - p0.y);
        const double dt = 1.0 / length;
        const int steps = static_cast<int>(length);
        // Stops short of the end, which is added exactly below: a length of 10.5 gives t = 1 /
        // 10.5 up to 9 / 10.5, then p3.
        for (int i = 1; i < steps; ++i) {
            const double t = i * dt;
            const double x = ((ax * t + bx) * t + cx) * t + p0.x;
            const double y = ((ay * t + by) * t + cy) * t + p0.y;
            AppendUnlessLast(points, POINT{RoundCoordinate(x), RoundCoordinate(y)});
        }
    }
    AppendUnlessLast(points, RoundedPoint(p3));
}

// Makes a new region that the caller owns and does not store it; CreateGeometry does the storing.
// Null comes back for an unknown kind of geometry, an open polygon or spline, an empty path and a
// path with a degenerate arc.
HRGN CLxGraphicsManagerGDI::MakeRegion(const CLxGeometry& geometry) const
{
    if (auto* rect = DYNAMIC_DOWNCAST(CLxRectangleGeometry, const_cast<CLxGeometry*>(&geometry))) {
        const RECT r = {RoundCoordinate(rect->rect.left), RoundCoordinate(rect->rect.top),
                        RoundCoordinate(rect->rect.right), RoundCoordinate(rect->rect.bottom)};
        return ::CreateRectRgnIndirect(&r);
    }
    if (auto* ellipse = DYNAMIC_DOWNCAST(CLxEllipseGeometry, const_cast<CLxGeometry*>(&geometry))) {
        const CRect r = ellipse->ellipse.GetBoundingRect().ToCRect();
        return ::CreateEllipticRgnIndirect(&r);
    }
    if (auto* rounded = DYNAMIC_DOWNCAST(CLxRoundedRectangleGeometry, const_cast<CLxGeometry*>(&geometry))) {
        const CLxGraphicsRoundedRect& rr = rounded->roundedRect;
        // CreateRoundRectRgn wants the full width and height of the corner ellipse, hence the
        // doubled radii: a radius of 5 is passed as 10.
        return ::CreateRoundRectRgn(RoundCoordinate(rr.rect.left), RoundCoordinate(rr.rect.top),
                                    RoundCoordinate(rr.rect.right), RoundCoordinate(rr.rect.bottom),
                                    RoundCoordinate(rr.radiusX * 2.0), RoundCoordinate(rr.radiusY * 2.0));
    }
    if (auto* spline = DYNAMIC_DOWNCAST(CLxSplineGeometry, const_cast<CLxGeometry*>(&geometry)))
        return SplineRegion(*spline);
    if (auto* polygon = DYNAMIC_DOWNCAST(CLxPolygonGeometry, const_cast<CLxGeometry*>(&geometry))) {
        if (!polygon->isClosed || polygon->points.IsEmpty())
            return nullptr;
        CArray<POINT, POINT> points;
        for (INT_PTR i = 0; i < polygon->points.GetSize(); ++i)
            points.Add(RoundedPoint(polygon->points[i]));
        return PolygonRegion(points, polygon->isWinding);
    }
    if (auto* path = DYNAMIC_DOWNCAST(CLxComplexGeometry, const_cast<CLxGeometry*>(&geometry))) {
        CArray<POINT, POINT> points;
        if (path->IsSegmentListEmpty() || !FlattenComplex(*path, points))
            return nullptr;
        return PolygonRegion(points, path->isWinding);
    }
    return nullptr;
}

// Returns the region kept in the geometry, making it on first use. The geometry owns it, so
// callers must not delete it. A kept region is not compared with the geometry's coordinates: after
// they change, DestroyGeometry has to run before a new one is built. A failure is not remembered,
// so the next call tries again.
LPVOID CLxGraphicsManagerGDI::CreateGeometry(CLxGeometry& geometry)
{
    if (geometry.GetNativeHandle() != nullptr)
        return OwnsNative(geometry) ? geometry.GetNativeHandle() : nullptr;
    if (!OwnsNative(geometry))
        return nullptr;
    HRGN region = MakeRegion(geometry);
    if (region != nullptr)
        geometry.Set(this, region);
    return region;
}

BOOL CLxGraphicsManagerGDI::DestroyGeometry(CLxGeometry& geometry)
{
    return ReleaseGdiHandle(geometry);
}

// Clearing the handle after the deletion makes a second call harmless. Ownership is not tested
// here, so the handle must be a GDI one.
BOOL CLxGraphicsManagerGDI::ReleaseGdiHandle(CLxGraphicsResource& resource)
{
    if (resource.GetNativeHandle() != nullptr)
        ::DeleteObject(static_cast<HGDIOBJ>(resource.GetNativeHandle()));
    resource.Set(nullptr, nullptr);
    return TRUE;
}

// mode goes to CombineRgn unchanged and must be one of its RGN_ values. The operands keep the
// regions made for them here.
void CLxGraphicsManagerGDI::CombineGeometry(CLxGeometry& result, const CLxGeometry& geometry1,
                                            const CLxGeometry& geometry2, int mode)
{
    HRGN region1 = static_cast<HRGN>(CreateGeometry(const_cast<CLxGeometry&>(geometry1)));
    HRGN region2 = static_cast<HRGN>(CreateGeometry(const_cast<CLxGeometry&>(geometry2)));
    // CombineRgn needs an existing region as its target; the size of this one does not matter, as
    // it is overwritten.
    HRGN combined = ::CreateRectRgn(0, 0, 1, 1);
    const int answer = ::CombineRgn(combined, region1, region2, mode);
    // An empty result is stored as no region at all, the same as a failure, for instance a union
    // with an open polygon that has no region.
    if (answer == NULLREGION || answer == ERROR) {
        ::DeleteObject(combined);
        combined = nullptr;
    }
    // The old region of result goes just after the combining, so result may be the same object as
    // geometry1 or geometry2.
    DestroyGeometry(result);
    result.Set(this, combined);
}

// The box is that of the rounded region, so it is in whole pixels. A geometry without a region
// leaves rect empty. The region stays stored in the geometry for later calls.
void CLxGraphicsManagerGDI::GetGeometryBoundingRect(const CLxGeometry& geometry, CLxGraphicsRect& rect)
{
    rect.SetRectEmpty();
    HRGN region = static_cast<HRGN>(CreateGeometry(const_cast<CLxGeometry&>(geometry)));
    RECT box = {};
    if (region != nullptr && ::GetRgnBox(region, &box) != ERROR)
        rect = CLxGraphicsRect(box);
}

// points must hold a start and three more for each curve, as PolyBezier demands.
void CLxGraphicsManagerGDI::DrawPolyBezier(CArray<POINT, POINT>& points, BOOL closeBack, const CLxBrush& brush,
                                           double width, const CLxStrokeStyle* style)
{
    PenFrame frame(*this, brush, style, width, false);
    if (!frame.Ok())
        return;
    const int count = static_cast<int>(points.GetSize());
    ::PolyBezier(frame.Dc(), points.GetData(), static_cast<DWORD>(count));
    // PolyBezier does not move the current position, so the closing line has to set its own start.
    if (closeBack) {
        ::MoveToEx(frame.Dc(), points[count - 1].x, points[count - 1].y, nullptr);
        ::LineTo(frame.Dc(), points[0].x, points[0].y);
    }
}

// Callers must pass at least two points, since the closing steps read the first and last;
// DrawGeometry checks this. For curved outlines the points are Bezier points, not corners.
void CLxGraphicsManagerGDI::DrawPolygonOutline(const CLxPointsArray& points, BOOL isClosed, BOOL curved,
                                               const CLxBrush& brush, double width, const CLxStrokeStyle* style)
{
    const INT_PTR count = points.GetSize();
    if (IsThinAntialiased(width) && !curved) {
        // The flag is off just while the edges are drawn one by one through DrawLine, and on again
        // before returning.
        m_crispStraightLines = FALSE;
        for (INT_PTR i = 1; i < count; ++i)
            DrawLine(points[i - 1], points[i], brush, width, style);
        if (isClosed)
            DrawLine(points[count - 1], points[0], brush, width, style);
        m_crispStraightLines = TRUE;
        return;
    }
    CArray<POINT, POINT> rounded;
    for (INT_PTR i = 0; i < count; ++i)
        rounded.Add(RoundedPoint(points[i]));
    if (curved) {
        // The closing line is left out when the curve already ends where it began.
        DrawPolyBezier(rounded, isClosed && points[count - 1] != points[0], brush, width, style);
        return;
    }
    // Polyline does not close a figure, so the first point is repeated at the end.
    if (isClosed)
        rounded.Add(rounded[0]);
    PenFrame frame(*this, brush, style, width, false);
    if (frame.Ok())
        ::Polyline(frame.Dc(), rounded.GetData(), static_cast<int>(rounded.GetSize()));
}

// Walks the segments with current as the pen position, drawing each in its own call. Segments of
// an unknown kind are passed over and leave current where it was.
void CLxGraphicsManagerGDI::DrawComplexOutline(const CLxComplexGeometry& path, const CLxBrush& brush, double width,
                                               const CLxStrokeStyle* style)
{
    CLxPoint current = path.startPoint;
    // Arcs are drawn with this separate brush of color1 at opacity 1.0, while lines and curves use
    // the caller's brush.
    const CLxBrush arcBrush(brush.GetColor1(), 1.0);
    for (INT_PTR i = 0; i < path.GetSegmentCount(); ++i) {
        CObject* segment = path.GetSegment(i);
        if (auto* line = DYNAMIC_DOWNCAST(CLxLineSegment, segment)) {
            DrawLine(current, line->point, brush, width, style);
            current = line->point;
        } else if (auto* bezier = DYNAMIC_DOWNCAST(CLxBezierSegment, segment)) {
            CArray<POINT, POINT> points;
            for (const CLxPoint* p : {&current, &bezier->point1, &bezier->point2, &bezier->point3})
                points.Add(RoundedPoint(*p));
            DrawPolyBezier(points, FALSE, brush, width, style);
            current = bezier->point3;
        } else if (auto* arc = DYNAMIC_DOWNCAST(CLxArcSegment, segment)) {
            double rx = 0.0;
            double ry = 0.0;
            BOOL large = FALSE;
            const CLxPoint c = arc->GetArcCenter(current, rx, ry, large);
            // A degenerate arc ends the walk: later segments are not drawn, but a closed path
            // still gets its closing line from the last point reached. FlattenComplex, in
            // contrast, gives up the whole region.
            if (rx == 0.0 || ry == 0.0)
                break;
            DrawEllipseArc(CLxGraphicsEllipse(c, rx, ry), AngleOfPoint(c, current), AngleOfPoint(c, arc->point),
                           arc->isClockwise, arcBrush, width, style);
            current = arc->point;
        }
    }
    if (path.isClosed && current != path.startPoint)
        DrawLine(current, path.startPoint, brush, width, style);
}

// Chooses between following the outline with a pen and framing a region. Polygons, splines, open
// paths and thin closed paths or ellipses are followed; the rest, such as rectangles and thick
// ellipses, are framed.
void CLxGraphicsManagerGDI::DrawGeometry(const CLxGeometry& geometry, const CLxBrush& brush, double width,
                                         const CLxStrokeStyle* style)
{
    if (!CanDraw(brush))
        return;
    const bool thin = width <= 1.5;
    if (auto* polygon = DYNAMIC_DOWNCAST(CLxPolygonGeometry, const_cast<CLxGeometry*>(&geometry))) {
        // Fewer than two points make no line; a spline needs four for its first curve.
        if (polygon->points.GetSize() >= 2)
            DrawPolygonOutline(polygon->points, polygon->isClosed, polygon->curveType == 1, brush, width, style);
        return;
    }
    if (auto* spline = DYNAMIC_DOWNCAST(CLxSplineGeometry, const_cast<CLxGeometry*>(&geometry))) {
        if (spline->points.GetSize() >= 4)
            DrawPolygonOutline(spline->points, spline->isClosed, TRUE, brush, width, style);
        return;
    }
    auto* path = DYNAMIC_DOWNCAST(CLxComplexGeometry, const_cast<CLxGeometry*>(&geometry));
    if (path != nullptr && (!path->isClosed || thin)) {
        DrawComplexOutline(*path, brush, width, style);
        return;
    }
    auto* ellipse = DYNAMIC_DOWNCAST(CLxEllipseGeometry, const_cast<CLxGeometry*>(&geometry));
    if (ellipse != nullptr && thin) {
        DrawEllipse(ellipse->ellipse, brush, width, style);
        return;
    }
    HRGN region = static_cast<HRGN>(CreateGeometry(const_cast<CLxGeometry&>(geometry)));
    HBRUSH solid = region != nullptr ? static_cast<HBRUSH>(CreateBrush(const_cast<CLxBrush&>(brush))) : nullptr;
    // FrameRgn paints inside the region's edge with a solid brush, so the dash style has no effect
    // here. The width loses its fraction: 2.7 frames with 2 pixels.
    if (solid != nullptr)
        ::FrameRgn(m_drawDC->GetSafeHdc(), region, solid, static_cast<int>(width), static_cast<int>(width));
}

// Measures the geometry's region and passes its box to FillClipped. Open polygons and geometries
// without a region are not filled.
void CLxGraphicsManagerGDI::FillGeometry(const CLxGeometry& geometry, const CLxBrush& brush)
{
    if (!CanDraw(brush))
        return;
    auto* polygon = DYNAMIC_DOWNCAST(CLxPolygonGeometry, const_cast<CLxGeometry*>(&geometry));
    if (polygon != nullptr && !polygon->isClosed)
        return;
    HRGN region = static_cast<HRGN>(CreateGeometry(const_cast<CLxGeometry&>(geometry)));
    RECT box = {};
    if (region == nullptr || ::GetRgnBox(region, &box) == ERROR)
        return;
    // The last argument is false for a Beveled brush alone.
    FillClipped(geometry, CRect(box), brush, brush.GetGradientType() != CLxBrush::Beveled);
}
