// Value types of the graphics managers: points, sizes, rectangles, colours, ellipses, rounded rectangles, point arrays.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// A point in device pixels; z is 0 for all plane drawing.
class CLxPoint {
public:
    CLxPoint() = default;
    CLxPoint(double xValue, double yValue, double zValue = 0.0) : x(xValue), y(yValue), z(zValue) {}
    explicit CLxPoint(const POINT& pt) : x(pt.x), y(pt.y) {}

    bool operator==(const CLxPoint& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator!=(const CLxPoint& other) const { return !(*this == other); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// An image size or a pair of radii; empty when either extent is 0.
class CLxGraphicsSize {
public:
    CLxGraphicsSize() = default;
    CLxGraphicsSize(double width, double height) : cx(width), cy(height) {}
    explicit CLxGraphicsSize(const SIZE& size) : cx(size.cx), cy(size.cy) {}

    bool IsEmpty() const { return cx == 0.0 || cy == 0.0; }
    bool operator==(const CLxGraphicsSize& other) const { return cx == other.cx && cy == other.cy; }

    double cx = 0.0;
    double cy = 0.0;
};

// A rectangle stored x extent first (left, right), then y extent (top, bottom). It is never normalised:
// the width is right minus left and may be negative.
class CLxGraphicsRect {
public:
    CLxGraphicsRect() = default;
    CLxGraphicsRect(double leftValue, double topValue, double rightValue, double bottomValue)
        : left(leftValue), right(rightValue), top(topValue), bottom(bottomValue)
    {
    }
    explicit CLxGraphicsRect(const RECT& rect) : left(rect.left), right(rect.right), top(rect.top), bottom(rect.bottom)
    {
    }

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool IsEmpty() const { return left == right || top == bottom; }
    void SetRectEmpty() { left = right = top = bottom = 0.0; }
    CLxPoint CenterPoint() const { return CLxPoint((left + right) / 2.0, (top + bottom) / 2.0); }
    // Each side truncated toward zero.
    CRect ToCRect() const;
    // Scales about p: the top-left corner moves away from p by the factors, the extents grow by them.
    void Scale(double sx, double sy, const CLxPoint& p);

    bool operator==(const CLxGraphicsRect& other) const
    {
        return left == other.left && right == other.right && top == other.top && bottom == other.bottom;
    }

    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

// A colour with components in 0..1. All four exactly 0 is the empty colour: no colour where one is optional.
class CLxGraphicsColor {
public:
    CLxGraphicsColor() = default;
    CLxGraphicsColor(double red, double green, double blue, double alpha = 1.0) : r(red), g(green), b(blue), a(alpha) {}
    explicit CLxGraphicsColor(COLORREF color, double alpha = 1.0) { FromColorRef(color, alpha); }

    bool IsEmpty() const { return r == 0.0 && g == 0.0 && b == 0.0 && a == 0.0; }
    void SetEmpty() { r = g = b = a = 0.0; }
    void FromColorRef(COLORREF color, double alpha = 1.0);
    // r, g and b rounded to 0..255 (halves up); the alpha is dropped.
    COLORREF ToColorRef() const;
    // The draw manager's colour operations through COLORREF, so the result has 8 bits a channel; the alpha stays.
    void MakeLighter(double factor = 0.1);
    void MakeDarker(double factor = 0.1);
    void SetLightness(double lightness);

    bool operator==(const CLxGraphicsColor& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }

    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;

private:
    void ShiftLightness(double factor, bool lighter);
};

class CLxGraphicsEllipse {
public:
    CLxGraphicsEllipse() = default;
    CLxGraphicsEllipse(const CLxPoint& centerPoint, double rx, double ry)
        : center(centerPoint), radiusX(rx), radiusY(ry)
    {
    }
    explicit CLxGraphicsEllipse(const CLxGraphicsRect& rect) { FromRect(rect); }

    // Centre of the rectangle and half its width and height (signed, as the rectangle's).
    void FromRect(const CLxGraphicsRect& rect);
    CLxGraphicsRect GetBoundingRect() const;
    // Scales the centre about p (z keeps its distance) and the radii by the factors.
    void Scale(double sx, double sy, const CLxPoint& p);

    CLxPoint center;
    double radiusX = 0.0;
    double radiusY = 0.0;
};

class CLxGraphicsRoundedRect {
public:
    CLxGraphicsRoundedRect() = default;
    CLxGraphicsRoundedRect(const CLxGraphicsRect& rectValue, double rx, double ry)
        : rect(rectValue), radiusX(rx), radiusY(ry)
    {
    }

    // Empty as a shape when the rectangle is empty or either radius is 0.
    bool IsEmpty() const { return rect.IsEmpty() || radiusX == 0.0 || radiusY == 0.0; }

    CLxGraphicsRect rect;
    double radiusX = 0.0;
    double radiusY = 0.0;
};

// A growable array of points with a bounding rectangle that its owner fills (empty at construction).
class CLxPointsArray : public CArray<CLxPoint, const CLxPoint&> {
public:
    // Every point q becomes p + (q - p) scaled per axis.
    void Scale(const CLxPoint& p, double sx, double sy, double sz = 1.0);

    CLxGraphicsRect boundsRect;
};
