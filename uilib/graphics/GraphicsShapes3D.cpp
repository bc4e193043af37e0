// The 3-D composite shapes of every graphics manager: pyramid and cone segments and funnels, built from the
// manager's primitive operations and painted back to front.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManager.h"

#include "uilib/graphics/Geometries.h"

#include <algorithm>
#include <cmath>

namespace {

// One level of a pyramid or cone segment: its corners and its front and back vertices.
struct BoxLevel {
    CLxPoint left;
    CLxPoint right;
    CLxPoint front;
    CLxPoint back;
    // The depth left at this level; it shrinks in a straight line from the base to 0 at the apex.
    double depth = 0.0;
};

// The box body's geometry: body rectangle, depth and apex offset after their limits.
struct BoxBody {
    CLxGraphicsRect body;
    double depth = 0.0;
    double apexOffset = 0.0;

    // Gives the cross-section at height y. In a body from 0 to 100 both ways with depth 20 and no
    // apex offset, y of 50 gives t of 0.5 and a depth of 10. The sides are then at (25, 45) and
    // (75, 45), the front at (50, 50) and the back at (50, 40).
    BoxLevel At(double y) const
    {
        const double w = body.Width();
        const double cx = (body.left + body.right) / 2.0;
        const double span = body.bottom - body.top;
        // The fraction is 0 at the base and 1 at the apex. A body without height counts as base,
        // which avoids dividing by 0.
        const double t = span != 0.0 ? (body.bottom - y) / span : 0.0;
        BoxLevel level;
        level.depth = depth * (1.0 - t);
        level.left = CLxPoint(body.left + t * w / 2.0, y - level.depth / 2.0);
        level.right = CLxPoint(body.right - t * w / 2.0, y - level.depth / 2.0);
        level.front = CLxPoint(cx + apexOffset * (1.0 - t), y);
        level.back = CLxPoint(cx - apexOffset * (1.0 - t), y - level.depth);
        return level;
    }
};

void AddPoints(CLxPointsArray& points, std::initializer_list<CLxPoint> list)
{
    // The old points are dropped first, so one array can serve for one face after another.
    points.RemoveAll();
    for (const CLxPoint& p : list)
        points.Add(p);
}

// Returns one of its arguments by reference, so both brushes must outlive the use of the result.
const CLxBrush& OrBrush(const CLxBrush& preferred, const CLxBrush& other)
{
    return preferred.IsBlank() ? other : preferred;
}

} // namespace

// Draws a whole pyramid or cone, or a slice of one. The segment limits are distances from the
// body's top: a top of 0 or less brings the apex in, and a negative bottom means down to the base.
void CLxGraphicsManager::DrawBoxWithBrushes(const CLxGraphicsRect& rect, double depth, const CLxBrush& frontBrush,
                                            const CLxBrush& sideBrush, const CLxBrush& outlineBrush, double apexOffset,
                                            double segmentTop, double segmentBottom, BOOL isCone,
                                            const CLxBrush& baseBrush)
{
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return;
    const bool translucent = frontBrush.GetOpacity() < 1.0 && depth > 0.0;
    BoxBody box;
    box.depth = std::min(depth, std::min(rect.Height() / 2.0 - 1.0, rect.Width() / 2.0 - 1.0));
    // A depth of 4 or less is too small to show and becomes 0, which gives a flat shape. This also
    // catches the negative limits that a very small rectangle produces above.
    if (box.depth <= 4.0)
        box.depth = 0.0;
    box.body = CLxGraphicsRect(rect.left + box.depth, rect.top, rect.right - box.depth, rect.bottom - box.depth);
    const double cx = (box.body.left + box.body.right) / 2.0;
    const double halfWidth = box.body.Width() / 2.0;
    box.apexOffset = std::clamp(apexOffset, -halfWidth, halfWidth);
    // Moving the front corner sideways makes the pyramid look flatter: with a half width of 50, an
    // offset of 20 and a depth of 10, 6 remain. The body has to be laid out before this, as its
    // margins use the full depth.
    if (!isCone && box.apexOffset != 0.0 && halfWidth != 0.0)
        box.depth *= (halfWidth - std::fabs(box.apexOffset)) / halfWidth;

    const double bottomY = segmentBottom < 0.0 ? box.body.bottom : box.body.top + segmentBottom;
    const bool whole = segmentTop <= 0.0;
    const BoxLevel bottom = box.At(bottomY);
    const BoxLevel top = box.At(whole ? box.body.top : box.body.top + segmentTop);
    const CLxPoint apex(cx, box.body.top);
    // Edges behind the faces are drawn with a fifth of the outline's opacity.
    const CLxBrush hidden(outlineBrush.GetColor1(), outlineBrush.GetOpacity() / 5.0);

    if (isCone) {
        const double gdiGrow = m_type == 1 ? 1.0 : 0.0;
        CLxComplexGeometry cone(whole ? apex : bottom.left, TRUE);
        if (whole) {
            cone.AddLine(bottom.left);
            if (bottom.depth == 0.0)
                cone.AddLine(bottom.right);
            else
                cone.AddArc(bottom.right, std::fabs(cx - bottom.left.x), bottom.depth / 2.0 + gdiGrow, FALSE, FALSE);
        } else {
            cone.AddArc(bottom.right, std::fabs(cx - bottom.left.x), bottom.depth / 2.0 + gdiGrow, FALSE, FALSE);
            cone.AddLine(top.right);
            // Drawn from right to left with the opposite direction flag, this arc also bulges
            // downwards, in parallel with the base. The limit at 0 keeps its radius from going
            // negative near the apex.
            cone.AddArc(top.left, std::fabs(cx - top.left.x), std::max(top.depth / 2.0 - gdiGrow, 0.0), TRUE, FALSE);
        }
        FillAndOutline(cone, frontBrush, outlineBrush);
        if (!whole) {
            // The cap covers the cut face, including its back half, which the cone's outline
            // leaves out. It must follow the body so that it lies on top.
            const CLxGraphicsEllipse cap(CLxPoint(cx, top.left.y + 0.5), std::fabs(cx - top.left.x) - 0.5,
                                         top.depth / 2.0 - 0.5);
            FillEllipse(cap, OrBrush(baseBrush, frontBrush));
            DrawEllipse(cap, outlineBrush);
        }
        // Through a translucent cone the far rim of the base is visible, so the full ellipse is
        // drawn over the body.
        if (translucent)
            DrawEllipse(CLxGraphicsEllipse(CLxPoint(cx, bottom.left.y + 0.5), std::fabs(cx - bottom.left.x) - 0.5,
                                           bottom.depth / 2.0 - 0.5),
                        outlineBrush);
        return;
    }

    CLxPointsArray face;
    if (whole) {
        // Without a side brush one face spans the full width; with one, two faces meet at the
        // front edge.
        if (sideBrush.IsBlank()) {
            AddPoints(face, {apex, bottom.left, bottom.right});
            FillAndDrawPolygon(face, frontBrush, outlineBrush);
        } else {
            AddPoints(face, {apex, bottom.left, bottom.front});
            FillAndDrawPolygon(face, frontBrush, outlineBrush);
            AddPoints(face, {apex, bottom.right, bottom.front});
            FillAndDrawPolygon(face, sideBrush, outlineBrush);
        }
    } else {
        if (sideBrush.IsBlank()) {
            AddPoints(face, {top.left, bottom.left, bottom.right, top.right});
            FillAndDrawPolygon(face, frontBrush, outlineBrush);
        } else {
            AddPoints(face, {top.front, top.left, bottom.left, bottom.front});
            FillAndDrawPolygon(face, frontBrush, outlineBrush);
            AddPoints(face, {top.front, top.right, bottom.right, bottom.front});
            FillAndDrawPolygon(face, sideBrush, outlineBrush);
        }
        // A cut pyramid shows its top as a four-cornered face, which would have no area without
        // depth.
        if (top.depth > 0.0) {
            AddPoints(face, {top.back, top.left, top.front, top.right});
            FillAndDrawPolygon(face, OrBrush(baseBrush, frontBrush), outlineBrush);
        }
    }
    // The three edges that meet at the back corner of the base are added last, as faint lines over
    // the faces.
    if (translucent) {
        const CLxPoint hiddenBack = whole ? CLxPoint(cx, bottomY - bottom.depth) : bottom.back;
        DrawLine(hiddenBack, bottom.left, hidden, 1.0);
        DrawLine(hiddenBack, whole ? apex : top.back, hidden, 1.0);
        DrawLine(hiddenBack, bottom.right, hidden, 1.0);
    }
}

// Draws one segment of a funnel: sloping sides down to the neck, then straight ones. The segment
// limits are distances from the funnel's top.
void CLxGraphicsManager::DrawFrustumWithBrush(const CLxGraphicsRect& rect, double depth, double neckHeight,
                                              double neckWidth, const CLxBrush& frontBrush,
                                              const CLxBrush& outlineBrush, double segmentTop, double segmentBottom,
                                              BOOL /*reserved*/, const CLxBrush& topBrush)
{
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return;
    neckWidth = std::min(neckWidth, rect.Width());
    neckHeight = std::min(neckHeight, rect.Height());
    double topRadius = 5.0;
    double bottomRadius = 5.0;
    CLxGraphicsRect body = rect;
    if (depth > 1.0) {
        const double h = depth / 2.0;
        const double oldHeight = body.Height();
        body.top += h;
        body.bottom -= h;
        // The body gives up half the depth at each end to make room for the curved rims, and the
        // lengths shrink with it. With a height of 200 and a depth of 40 the body is 160 high, k
        // is 0.8 and a limit of 100 becomes 80.
        const double k = body.Height() / oldHeight;
        neckHeight *= k;
        segmentTop *= k;
        segmentBottom *= k;
        if (body.Height() > 0.0) {
            // The rims get rounder further down, but at least 5 high: with h of 20, a limit of 80
            // in a body of 160 gives a radius of 10.
            topRadius = std::max(5.0, h * segmentTop / body.Height());
            bottomRadius = std::max(5.0, h * segmentBottom / body.Height());
        }
    }
    const double cx = (body.left + body.right) / 2.0;
    const double halfWidth = body.Width() / 2.0;
    const double neckTop = body.bottom - neckHeight;
    const double neckHalf = neckWidth / 2.0;
    // The half width is constant in the neck and grows evenly above it. With half widths of 100 at
    // the top and 20 at the neck, 80 lower, it is 60 halfway. The second test avoids dividing by 0
    // when the neck takes the full height.
    auto halfWidthAt = [&](double y) {
        if (y >= neckTop || neckTop == body.top)
            return neckHalf;
        return neckHalf + (neckTop - y) * (halfWidth - neckHalf) / (neckTop - body.top);
    };
    const double top = body.top + segmentTop;
    const double bottom = body.top + segmentBottom;
    const double topHalf = halfWidthAt(top);
    const double bottomHalf = halfWidthAt(bottom);
    // A segment that contains the neck's upper edge needs an extra corner on each side, or its
    // sides would run straight past the bend.
    const bool crossesNeck = top < neckTop && bottom > neckTop;
    const bool curved = depth >= 1.0;

    CLxComplexGeometry path(CLxPoint(cx - topHalf, top), TRUE);
    if (curved)
        path.AddArc(CLxPoint(cx + topHalf, top), topHalf, topRadius, FALSE, FALSE);
    else
        path.AddLine(CLxPoint(cx + topHalf, top));
    if (crossesNeck)
        path.AddLine(CLxPoint(cx + neckHalf, neckTop));
    path.AddLine(CLxPoint(cx + bottomHalf, bottom));
    // Both rims bulge downwards, since this one is drawn from right to left with the direction
    // reversed.
    if (curved)
        path.AddArc(CLxPoint(cx - bottomHalf, bottom), bottomHalf, bottomRadius, TRUE, FALSE);
    else
        path.AddLine(CLxPoint(cx - bottomHalf, bottom));
    if (crossesNeck)
        path.AddLine(CLxPoint(cx - neckHalf, neckTop));
    FillGeometry(path, frontBrush);
    DrawGeometry(path, outlineBrush);
    if (curved) {
        // The ellipse closes the opening above the downward top arc and is painted last so that it
        // covers the body's upper edge.
        const CLxGraphicsEllipse cap(CLxPoint(cx, top + 1.0), topHalf, topRadius);
        FillEllipse(cap, OrBrush(topBrush, frontBrush));
        DrawEllipse(cap, outlineBrush);
    }
}
