// Geometries: rectangle, rounded rectangle, ellipse, polygon, spline and complex paths of segments.
#pragma once
#include "uilib/graphics/GraphicsResources.h"

// A shape that a manager outlines, fills, combines, measures and clips to; its native object is made on use.
class CLxGeometry : public CLxGraphicsResource {
    DECLARE_DYNAMIC(CLxGeometry)

public:
    CLxGeometry() = default;
    ~CLxGeometry() override;

    void Destroy(BOOL detach = TRUE) override;
    // The rectangle the geometry's manager measures; all 0 without a manager.
    virtual CLxGraphicsRect GetBoundingRect() const;
    // Drops the native object and scales the shape about the point (nothing for the base and complex paths).
    virtual void Scale(double sx, double sy, const CLxPoint& center);

    // 1: non-zero winding, 0: alternate.
    int isWinding = 1;
};

class CLxRectangleGeometry : public CLxGeometry {
    DECLARE_DYNAMIC(CLxRectangleGeometry)

public:
    explicit CLxRectangleGeometry(const CLxGraphicsRect& rectValue = CLxGraphicsRect()) : rect(rectValue) {}
    ~CLxRectangleGeometry() override;

    BOOL IsEmpty() const override;
    void Scale(double sx, double sy, const CLxPoint& center) override;

    CLxGraphicsRect rect;
};

class CLxRoundedRectangleGeometry : public CLxGeometry {
    DECLARE_DYNAMIC(CLxRoundedRectangleGeometry)

public:
    explicit CLxRoundedRectangleGeometry(const CLxGraphicsRoundedRect& rect = CLxGraphicsRoundedRect())
        : roundedRect(rect)
    {
    }
    ~CLxRoundedRectangleGeometry() override;

    BOOL IsEmpty() const override { return roundedRect.IsEmpty(); }
    void Scale(double sx, double sy, const CLxPoint& center) override;

    CLxGraphicsRoundedRect roundedRect;
};

class CLxEllipseGeometry : public CLxGeometry {
    DECLARE_DYNAMIC(CLxEllipseGeometry)

public:
    explicit CLxEllipseGeometry(const CLxGraphicsEllipse& ellipseValue = CLxGraphicsEllipse()) : ellipse(ellipseValue)
    {
    }
    ~CLxEllipseGeometry() override;

    BOOL IsEmpty() const override;
    void Scale(double sx, double sy, const CLxPoint& center) override;

    CLxGraphicsEllipse ellipse;
};

// Points joined by straight edges, or (curveType 1) a start point followed by groups of two control points and
// an end point of cubic Bezier pieces.
class CLxPolygonGeometry : public CLxGeometry {
    DECLARE_DYNAMIC(CLxPolygonGeometry)

public:
    CLxPolygonGeometry() = default;
    ~CLxPolygonGeometry() override;

    BOOL IsEmpty() const override;
    void Scale(double sx, double sy, const CLxPoint& center) override;
    void Clear();

    CLxPointsArray points;
    int isClosed = 1;
    int curveType = 0;
};

// A start point followed by groups of two control points and an end point of cubic Bezier pieces. It keeps the
// base's emptiness (no native object) and scaling (none), and has no Clear.
class CLxSplineGeometry : public CLxGeometry {
    DECLARE_DYNAMIC(CLxSplineGeometry)

public:
    CLxSplineGeometry() = default;
    ~CLxSplineGeometry() override;

    CLxPointsArray points;
    int isClosed = 1;
};

// The end of a straight piece of a path.
class CLxLineSegment : public CObject {
    DECLARE_DYNAMIC(CLxLineSegment)

public:
    explicit CLxLineSegment(const CLxPoint& pointValue = CLxPoint()) : point(pointValue) {}
    CLxPoint point;
};

// Two control points and the end point of a cubic Bezier piece.
class CLxBezierSegment : public CObject {
    DECLARE_DYNAMIC(CLxBezierSegment)

public:
    CLxBezierSegment(const CLxPoint& p1, const CLxPoint& p2, const CLxPoint& p3) : point1(p1), point2(p2), point3(p3) {}
    CLxPoint point1;
    CLxPoint point2;
    CLxPoint point3;
};

// An elliptic arc to the point with the radii, direction and size flags (the rotation is kept, not used by GDI).
class CLxArcSegment : public CObject {
    DECLARE_DYNAMIC(CLxArcSegment)

public:
    CLxArcSegment(const CLxPoint& end, const CLxGraphicsSize& radii, BOOL clockwise, BOOL largeArc,
                  double rotation = 0.0)
        : point(end), radius(radii), isClockwise(clockwise), isLargeArc(largeArc), rotationAngle(rotation)
    {
    }

    // The centre of the axis-aligned ellipse with the radii through the start and this end point. Radii too small
    // to reach both points grow to reach them (the centre is then the midpoint); non-positive radii give all 0.
    CLxPoint GetArcCenter(const CLxPoint& start, double& radiusX, double& radiusY, BOOL& largeArc) const;

    CLxPoint point;
    CLxGraphicsSize radius;
    int isClockwise = 0;
    int isLargeArc = 0;
    double rotationAngle = 0.0;
};

// A path of line, Bezier and arc segments from a start point; it owns its segments.
class CLxComplexGeometry : public CLxGeometry {
    DECLARE_DYNAMIC(CLxComplexGeometry)

public:
    CLxComplexGeometry() = default;
    explicit CLxComplexGeometry(const CLxPoint& start, BOOL closed = TRUE)
        : startPoint(start), isClosed(closed), startGiven(TRUE)
    {
    }
    ~CLxComplexGeometry() override;

    BOOL IsEmpty() const override;
    virtual BOOL IsSegmentListEmpty() const { return segments.IsEmpty(); }
    // (-1, -1) in startPoint means no start point, unless the point was given to the constructor or to
    // SetStartPoint: there it is a real point, so a path may start at (-1, -1).
    BOOL HasStartPoint() const { return startGiven || startPoint != CLxPoint(-1.0, -1.0); }
    void SetStartPoint(const CLxPoint& start)
    {
        startPoint = start;
        startGiven = TRUE;
    }

    // Appending does nothing before a start point is set.
    void AddLine(const CLxPoint& point);
    void AddBezier(const CLxPoint& point1, const CLxPoint& point2, const CLxPoint& point3);
    // Negative radii become 0.
    void AddArc(const CLxPoint& point, double radiusX, double radiusY, BOOL isClockwise, BOOL isLargeArc,
                double rotationAngle = 0.0);
    void Clear();

    INT_PTR GetSegmentCount() const { return segments.GetSize(); }
    CObject* GetSegment(INT_PTR index) const { return segments[index]; }

    CLxPoint startPoint = CLxPoint(-1.0, -1.0);
    int isClosed = 1;

private:
    void DeleteSegments();

    BOOL startGiven = FALSE;

    CArray<CObject*, CObject*> segments;
};
