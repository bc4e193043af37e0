// The flat composite shapes of every graphics manager: pies, doughnuts, polygons, bevel fills, line markers and
// check and radio marks, built from the manager's primitive operations.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/graphics/Geometries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Callers pass angles in degrees while cos and sin take radians, so each conversion goes through
// this factor: 180 becomes pi.
constexpr double kDegToRad = std::numbers::pi / 180.0;

// The sine is subtracted because y grows downwards, so growing angles run counterclockwise on
// screen from the three o'clock point. With centre (100, 100) and radii 50 and 30, 0 degrees gives
// (150, 100) and 90 degrees gives (100, 70), above the centre.
CLxPoint PointAtAngle(const CLxPoint& c, double rx, double ry, double degrees)
{
    const double a = degrees * kDegToRad;
    return CLxPoint(c.x + rx * std::cos(a), c.y - ry * std::sin(a));
}

// The closed sector path of a pie or doughnut; the inner arc only when the inner radii are not 0.
void BuildSectorPath(CLxComplexGeometry& path, const CLxPoint& c, double rx, double ry, double irx, double iry,
                     double start, double finish)
{
    // A finish below the start means the sector runs against growing angles, which is clockwise on
    // screen.
    const BOOL clockwise = finish < start;
    // Two arcs of an ellipse can join the same two points, so the sweep picks the long one from
    // 180 degrees up: 30 to 270 sweeps 240 and takes the large arc.
    const BOOL large = std::fabs(finish - start) >= 180.0;
    const bool hasHole = irx != 0.0 && iry != 0.0;
    // The outline begins on the hole's edge or, without a hole, at the centre. In the second case
    // closing the path supplies the radial edge from the outer finish point back to the centre.
    path.SetStartPoint(hasHole ? PointAtAngle(c, irx, iry, start) : c);
    path.isClosed = TRUE;
    path.AddLine(PointAtAngle(c, rx, ry, start));
    path.AddArc(PointAtAngle(c, rx, ry, finish), rx, ry, clockwise, large);
    if (hasHole) {
        path.AddLine(PointAtAngle(c, irx, iry, finish));
        // The inner arc runs back the opposite way, so the outline goes once round the band and
        // ends exactly where it began.
        path.AddArc(path.startPoint, irx, iry, !clockwise, large);
    }
}

int RoundHalfUp(double v)
{
    // Halves go up towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round
    // would give -3.
    return static_cast<int>(std::floor(v + 0.5));
}

// The s by s square centred in the rectangle at integer coordinates, s the smaller extent; FALSE below 4.
BOOL GetMarkBox(const CLxGraphicsRect& rect, CLxGraphicsRect& box, double& lineWidth)
{
    // The cast cuts off the fraction, so an extent of 15.8 gives a side of 15 and the square stays
    // within the rectangle's size.
    const int s = static_cast<int>(std::min(rect.Width(), rect.Height()));
    if (s < 4)
        return FALSE;
    // The centred origin is cut to an integer too. In a rectangle 20 wide and 15 high at the
    // origin the side is 15, and a left of 2.5 becomes 2.
    box.left = static_cast<int>(rect.left + (rect.Width() - s) / 2.0);
    box.top = static_cast<int>(rect.top + (rect.Height() - s) / 2.0);
    box.right = box.left + s;
    box.bottom = box.top + s;
    // The line is a tenth of the side but at least 1: a side of 20 gives 2, a side of 8 gives 1.
    lineWidth = std::max(s / 10.0, 1.0);
    return TRUE;
}

// A negative distance grows the rectangle instead, which FillRectangleSpecialGradient uses to get
// back to its border.
CLxGraphicsRect Inset(const CLxGraphicsRect& rect, double d)
{
    return CLxGraphicsRect(rect.left + d, rect.top + d, rect.right - d, rect.bottom - d);
}

// The triangle (or, as a dart, the four-point arrow head) at the end of the line from start to end.
void BuildLineMarkerPath(CLxPolygonGeometry& path, const CLxPoint& lineStart, const CLxPoint& lineEnd, double size,
                         double angle, int kind, BOOL dart)
{
    // The angle goes straight into cos and sin and its sine is added, not subtracted, so unlike in
    // PointAtAngle it is used in the sense of the screen's downward y.
    const double lineAngle = CLxGraphicsManager::GetLineAngle(lineStart, lineEnd, FALSE);
    // Kind 1 pushes the tip half the size beyond the line's end and kind 2 the full size; other
    // kinds leave the tip on the end itself.
    const double advance = kind == 1 ? size / 2.0 : kind == 2 ? size : 0.0;
    const CLxPoint tip(lineEnd.x + advance * std::cos(lineAngle), lineEnd.y + advance * std::sin(lineAngle));
    const double w = angle * kDegToRad;
    // Dividing by the sine makes the size the distance of each wing from the line's axis. For size
    // 10 and angle 30 the wing is 20 long, ending 10 to the side and about 17.3 behind the tip.
    // The sine must not be 0, so an angle of 0 or 180 is not allowed.
    const double wing = size / std::sin(w);
    path.points.Add(tip);
    path.points.Add(CLxPoint(tip.x + wing * std::cos(lineAngle - w), tip.y + wing * std::sin(lineAngle - w)));
    // The dart's extra point lies on the axis, three quarters of the size behind the tip. For size
    // 10 and angle 30 that is 7.5 against the wings' 17.3, which gives the notch. It must be added
    // between the two wings or the outline would cross itself.
    if (dart)
        path.points.Add(CLxPoint(tip.x - 0.75 * size * std::cos(lineAngle), tip.y - 0.75 * size * std::sin(lineAngle)));
    path.points.Add(CLxPoint(tip.x + wing * std::cos(lineAngle + w), tip.y + wing * std::sin(lineAngle + w)));
}

// The closed band between the arc from the side point to the end point and the same arc moved down by depth.
void BuildWallBand(CLxComplexGeometry& band, const CLxPoint& side, const CLxPoint& end, double rx, double ry,
                   double depth, BOOL clockwise)
{
    // The path runs along the lowered arc, up to the end point and back along the upper arc;
    // closing it adds the vertical edge at the side point. Both arcs use the small-arc flag, so
    // callers must pass pieces of at most half the ellipse.
    band.SetStartPoint(CLxPoint(side.x, side.y + depth));
    band.isClosed = TRUE;
    band.AddArc(CLxPoint(end.x, end.y + depth), rx, ry, clockwise, FALSE);
    band.AddLine(end);
    band.AddArc(side, rx, ry, !clockwise, FALSE);
}

// The tube of a bevelled ring: its centre, the inner and outer ellipses of the ring and its thickness.
struct BevelTube {
    CLxPoint c;
    double innerX = 0.0;
    double innerY = 0.0;
    double outerX = 0.0;
    double outerY = 0.0;
    double thickness = 0.0;

    // The cross-section at the angle (radians): its centre, width and height.
    void Section(double a, CLxPoint& centre, double& width, double& height) const
    {
        // The tube looks thinner at the back and thicker at the front: a thickness of 12 becomes
        // 10 at 90 degrees and 14 at 270.
        const double apparent = thickness * (1.0 - std::sin(a) / 6.0);
        // The section is seen full face at 0 and 180 degrees and edge-on at 90 and 270, where its
        // width falls to 0.
        width = std::fabs(std::cos(a)) * apparent;
        // The height loses up to a quarter towards the back and the front: with thickness 12 it is
        // 12 at 0 degrees and 10.5 at 270.
        height = apparent - std::fabs(std::sin(a)) * apparent / 4.0;
        const double innerPointY = c.y - innerY * std::sin(a);
        const double outerPointY = c.y - outerY * std::sin(a);
        // Horizontally the section starts on the inner ellipse and extends outwards by its width;
        // vertically it is centred between the two ellipses.
        centre = CLxPoint(c.x + innerX * std::cos(a) + std::cos(a) * apparent / 2.0, (innerPointY + outerPointY) / 2.0);
    }

    // The tube's outer (or inner) edge at the angle (radians).
    CLxPoint Edge(double a, bool outer) const
    {
        CLxPoint centre;
        double width = 0.0;
        double height = 0.0;
        Section(a, centre, width, height);
        const double sign = outer ? 1.0 : -1.0;
        // Both edges stand one unit beyond the section. At 0 degrees with thickness 12 the section
        // is 12 wide, so the outer edge is 7 right of its centre and the inner edge 7 left.
        return CLxPoint(centre.x + sign * (width / 2.0 + 1.0) * std::cos(a),
                        centre.y - sign * (height / 2.0 + 1.0) * std::sin(a));
    }

    // Closes the slice's end at the angle from one edge to the other: half the cross-section when it is wider
    // than 2 pixels, else a straight line.
    void AddEnd(CLxComplexGeometry& path, double a, const CLxPoint& to) const
    {
        CLxPoint centre;
        double width = 0.0;
        double height = 0.0;
        Section(a, centre, width, height);
        // Near 90 and 270 degrees the width goes to 0, and an arc would have almost no horizontal
        // radius, so the end is closed with a line there.
        if (width > 2.0)
            path.AddArc(to, width / 2.0, height / 2.0, FALSE, FALSE);
        else
            path.AddLine(to);
    }

    // The closed piece of the tube between two angles (degrees), traced every 0.01 radian.
    void BuildSlice(CLxComplexGeometry& path, double fromDegrees, double toDegrees) const
    {
        // Sorting the angles gives the same tracing direction whichever one the caller passes
        // first, and both loops below depend on lo being the smaller.
        const double lo = std::min(fromDegrees, toDegrees) * kDegToRad;
        const double hi = std::max(fromDegrees, toDegrees) * kDegToRad;
        path.SetStartPoint(Edge(lo, true));
        path.isClosed = TRUE;
        // The start point already stands at lo, so the loop begins one step later. From 0 to 20
        // degrees (0.349 radian) it adds 34 points, and the exact end at hi is added after it.
        for (double a = lo + 0.01; a < hi; a += 0.01)
            path.AddLine(Edge(a, true));
        path.AddLine(Edge(hi, true));
        // The outline turns here from the outer edge to the inner one, then comes back to lo, so
        // that the second end cap finishes on the start point.
        AddEnd(path, hi, Edge(hi, false));
        for (double a = hi - 0.01; a > lo; a -= 0.01)
            path.AddLine(Edge(a, false));
        path.AddLine(Edge(lo, false));
        AddEnd(path, lo, path.startPoint);
    }
};

// A copy of the caller's fill brush as a gradient of the type from its first colour made darker to its second
// (the first for a solid brush) made nearly white; image and blank brushes are copied as they are. A solid brush's
// second colour is the empty one, which lightening leaves empty: GDI would paint that end black and Direct2D
// transparent, leaving the tube without its lit side.
void MakeBevelTubeBrush(CLxBrush& copy, int gradientType)
{
    if (copy.HasImage() || copy.IsBlank())
        return;
    CLxGraphicsColor dark = copy.GetColor1();
    dark.MakeDarker(0.1);
    CLxGraphicsColor light = copy.GetColor2().IsEmpty() ? copy.GetColor1() : copy.GetColor2();
    // The lightness is set to a fixed value, not raised by a step, so dark and bright brushes end
    // in an equally pale colour.
    light.SetLightness(0.97);
    copy.SetColors(dark, light, gradientType, 1.0);
}

// A sector moves outwards along its middle angle. For 0 to 90 degrees and an offset of 10 the
// centre moves by about 7.07 right and 7.07 up. The plain average fits the sweep as given: 350 to
// 10 runs clockwise through 340 degrees and its middle is 180.
CLxPoint OffsetCenter(const CLxPoint& center, double offset, double startAngle, double finishAngle)
{
    if (offset == 0.0)
        return center;
    const double middle = (startAngle + finishAngle) / 2.0 * kDegToRad;
    return CLxPoint(center.x + offset * std::cos(middle), center.y - offset * std::sin(middle));
}

} // namespace

// Draws the ring as a round tube: BevelTube supplies the cross-sections, the body is filled in
// slices or in one piece, then the ends are capped. In flags, 2 or 4 lets the body of an open ring
// show, 8 its start cap and 16 its finish cap; a full ring is drawn whatever the flags are.
void CLxGraphicsManager::DrawBeveledDoughnut(const CLxGraphicsEllipse& ellipse, double thickness, double startAngle,
                                             double finishAngle, const CLxBrush& fillBrush, const CLxBrush& capBrush,
                                             const CLxBrush& outlineBrush, double offset, int flags)
{
    const double rx = ellipse.radiusX;
    if (rx < 1.0 || ellipse.radiusY < 1.0)
        return;
    // A tube this thin has no room for shading, so a flat ring with a hole of half the radius
    // takes its place, with the caller's own brushes.
    if (thickness <= 2.0) {
        DrawDoughnut(ellipse, 0.5, startAngle, finishAngle, fillBrush, outlineBrush, offset);
        return;
    }
    const double s = startAngle;
    const double f = finishAngle;
    const bool full = IsArcWithinSweep(s, f, TRUE, 0.1);
    // This capability bit chooses between one-degree slices, each filled by itself so that the
    // shading can follow the ring, and a single shape with one gradient.
    const bool fineSlices = (m_capabilities & 8) != 0;
    const double step = fineSlices ? 1.0 : 20.0;

    // The brushes are copied because MakeBevelTubeBrush rewrites its argument and the caller's
    // brushes must stay as they are.
    CLxBrush fill(fillBrush);
    MakeBevelTubeBrush(fill, CLxBrush::DiagonalLeft);
    CLxBrush cap(capBrush);
    MakeBevelTubeBrush(cap, CLxBrush::DiagonalRight);
    CLxBrush edge;
    if (!outlineBrush.IsBlank()) {
        CLxGraphicsColor color = outlineBrush.GetColor1();
        // The edge lines keep the outline's colour but at a fixed, rather pale lightness.
        color.SetLightness(0.7);
        edge.SetColor(color, 1.0);
    }

    // The ring is kept flattened, its height at most three quarters of its width: radii of 100 by
    // 100 become 100 by 75.
    const double ry = std::min(ellipse.radiusY, 0.75 * rx);
    // The tube may take at most half of rx and three quarters of ry, which keeps the hole open.
    // With radii 100 and 60, a thickness of 30 stays and one of 80 becomes 45.
    const double t = std::min(thickness, std::min(0.75 * ry, rx / 2.0));
    const double tx = t * rx / ry;
    // The middle line of the tube, from which the inner and outer ellipses are measured. With
    // radii 100 and 60 and t of 30, tx is 50 and the middle radii are 83.3 and 45. The inner
    // ellipse is then about 67.1 by 30 and the outer one 99.5 by 60.
    const double midX = rx - (rx - tx) / 3.0;
    const double midY = ry - (ry - t) / 2.0;
    BevelTube tube;
    tube.c = OffsetCenter(ellipse.center, offset, s, f);
    tube.innerX = midX - t * midY / midX;
    tube.innerY = midY - t / 2.0;
    tube.outerX = midX + t * midY / midX;
    tube.outerY = midY + t / 2.0;
    tube.thickness = t;

    if (full) {
        if (fineSlices) {
            for (double a = 0.0; a < 360.0; a += step) {
                CLxComplexGeometry slice;
                // Every slice covers three degrees while the loop moves on by one, so neighbours
                // overlap and no seam shows between them. The last one, 359 to 362, runs over the
                // first slices and closes the ring.
                tube.BuildSlice(slice, a, a + step + 2.0);
                if (!fill.IsBlank())
                    FillGeometry(slice, fill);
            }
            return;
        }
        const CLxGraphicsEllipse outer(tube.c, tube.outerX, tube.outerY);
        const CLxGraphicsEllipse inner(tube.c, tube.innerX, tube.innerY);
        CLxEllipseGeometry outerGeometry(outer);
        CLxEllipseGeometry innerGeometry(inner);
        CLxComplexGeometry ring;
        // The inner ellipse lies within the outer one, so exclusive-or leaves just the band
        // between them.
        CombineGeometry(ring, outerGeometry, innerGeometry, RGN_XOR);
        if (!fill.HasImage()) {
            CLxGraphicsRect bounds = ellipse.GetBoundingRect();
            // The gradient rectangle is stretched upwards by half its height, so the ring shows
            // only the lower two thirds of the gradient's vertical run. For a height of 120 the
            // rectangle becomes 180 high.
            bounds.top -= bounds.Height() / 2.0;
            m_gradientRect = bounds;
        }
        if (!fill.IsBlank())
            FillGeometry(ring, fill);
        if (!edge.IsBlank()) {
            DrawEllipse(outer, edge, 1.0);
            DrawEllipse(inner, edge, 1.0);
        }
        // The gradient rectangle is a member and outlives this call; left set, it would also
        // govern the gradients of later fills.
        m_gradientRect.SetRectEmpty();
        return;
    }

    if ((flags & 6) != 0 && !fill.IsBlank()) {
        if (fineSlices) {
            // The sign lets one loop walk from start to finish in either direction, with the tests
            // multiplied by it.
            const double direction = f > s ? 1.0 : -1.0;
            for (double a = s; direction * (f - a) > 0.0; a += direction * step) {
                const double next = a + direction * step;
                const bool last = direction * (next - f) >= 0.0;
                CLxComplexGeometry slice;
                // Slices before the last reach one degree into the next one to hide the seams, and
                // the last ends at the finish angle. From 10 to 12 degrees the slices are 10 to 12
                // and 11 to 12.
                tube.BuildSlice(slice, a, last ? f : next + direction);
                FillGeometry(slice, fill);
            }
        } else {
            CLxComplexGeometry slice;
            tube.BuildSlice(slice, s, f);
            FillGeometry(slice, fill);
        }
    }

    // The end caps: the start one seen right of the centre, the finish one left of it.
    const double ends[2] = {s, f};
    for (int i = 0; i < 2; ++i) {
        const double a = ends[i] * kDegToRad;
        CLxPoint centre;
        double width = 0.0;
        double height = 0.0;
        tube.Section(a, centre, width, height);
        // The margin of 2 leaves out caps near the top and bottom of the ring, where the section
        // is seen almost edge-on. With the centre at x 100, a start cap at 150 is drawn and one at
        // 101 is not.
        const bool visible = i == 0 ? centre.x > tube.c.x + 2.0 : centre.x < tube.c.x - 2.0;
        if ((flags & (i == 0 ? 8 : 16)) != 0 && visible) {
            const CLxGraphicsEllipse section(centre, width / 2.0, height / 2.0);
            if (!cap.IsBlank())
                FillEllipse(section, cap);
            if (!outlineBrush.IsBlank())
                DrawEllipse(section, outlineBrush);
        }
        // The front (lower) half of the cross-section's outline, from the outer edge to the inner one.
        if (!edge.IsBlank() && width > 0.0)
            DrawArc(tube.Edge(a, true), tube.Edge(a, false), CLxGraphicsSize(width / 2.0, height / 2.0),
                    std::cos(a) >= 0.0, FALSE, edge);
    }
}

// Paints from back to front so that nearer parts cover farther ones: end faces, inner wall, outer
// wall and last the top. In flags, 1 stands for the top, 2 and 4 for the outer wall, 8 and 16 for
// the start and finish faces, and 32 for the inner wall. The hole is a fraction of the radii, 0
// giving a pie.
void CLxGraphicsManager::Draw3DDoughnut(const CLxGraphicsEllipse& ellipse, double hole, double depth, double startAngle,
                                        double finishAngle, const CLxBrush& topBrush, const CLxBrush& sideBrush,
                                        const CLxBrush& outlineBrush, double offset, int flags)
{
    // A bevel top: its outer and inner fills, and the sides in the side colour's bevel gradient.
    const bool bevel = topBrush.GetGradientType() == CLxBrush::Beveled;
    CLxBrush bevelOuter;
    CLxBrush bevelInner;
    CLxBrush bevelSide;
    if (bevel) {
        const double opacity = topBrush.GetOpacity();
        CLxGraphicsColor dark;
        CLxGraphicsColor light;
        PrepareBevelColors(topBrush.GetColor1(), dark, light);
        bevelOuter.SetColors(dark, light, CLxBrush::DiagonalLeft, opacity);
        bevelInner.SetColors(topBrush.GetColor1(), light, CLxBrush::Vertical, opacity);
        PrepareBevelColors(sideBrush.GetColor1(), dark, light);
        // The bevelled sides take their colour from the side brush but their opacity from the top
        // brush, so walls and top are equally translucent.
        bevelSide.SetColors(dark, light, CLxBrush::DiagonalLeft, opacity);
    }
    const CLxBrush& side = bevel ? bevelSide : sideBrush;
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    const double s = startAngle;
    const double f = finishAngle;
    const double height = depth + 0.5;
    // With the half unit added above, a depth up to 1.5 counts as flat and is drawn as a plain
    // doughnut.
    if (height <= 2.0) {
        DrawDoughnut(ellipse, hole, s, f, topBrush, outlineBrush, offset);
        return;
    }
    const bool full = IsArcWithinSweep(s, f, TRUE, 0.1);
    // A sweep under a tenth of a degree draws nothing, unless it was given as a full ring with
    // equal angles.
    if (!full && std::fabs(s - f) < 0.1)
        return;
    const CLxPoint c = OffsetCenter(ellipse.center, offset, s, f);
    const double irx = rx * hole;
    const double iry = ry * hole;
    const double sweep = std::fabs(f - s);
    auto lowered = [&](const CLxPoint& p) { return CLxPoint(p.x, p.y + height); };
    const CLxPoint outerS = PointAtAngle(c, rx, ry, s);
    const CLxPoint outerF = PointAtAngle(c, rx, ry, f);
    const CLxPoint left(c.x - rx, c.y);
    const CLxPoint right(c.x + rx, c.y);

    // End faces, the higher one first.
    struct EndFace {
        CLxPointsArray points;
        double y = 0.0;
        bool shown = false;
    } ends[2];
    const double endAngles[2] = {s, f};
    for (int i = 0; i < 2; ++i) {
        const CLxPoint outer = i == 0 ? outerS : outerF;
        // Without a hole the face reaches in to the centre, so a pie's end face runs from the axis
        // to the rim.
        const CLxPoint inner = hole > 0.0 ? PointAtAngle(c, irx, iry, endAngles[i]) : c;
        ends[i].y = outer.y;
        // A face whose rim point lies within 2 of the centre's x is seen almost edge-on and is
        // left out.
        ends[i].shown = (flags & (i == 0 ? 8 : 16)) != 0 && std::fabs(outer.x - c.x) > 2.0;
        for (const CLxPoint& p : {inner, outer, lowered(outer), lowered(inner)})
            ends[i].points.Add(p);
    }
    // The smaller y is higher on screen and so farther away. That face goes first and the nearer
    // one may cover it.
    const int firstEnd = ends[0].y <= ends[1].y ? 0 : 1;
    for (int i : {firstEnd, 1 - firstEnd})
        if (ends[i].shown)
            FillAndDrawPolygon(ends[i].points, side, outlineBrush);

    const CLxPoint innerS = PointAtAngle(c, irx, iry, s);
    const CLxPoint innerF = PointAtAngle(c, irx, iry, f);
    // A full ring given with equal angles sweeps 0 degrees: its inner wall still shows, as for any full ring,
    // rather than leaving the hole open to the background.
    if ((flags & 32) != 0 && hole > 0.0 && (innerS.y < c.y || innerF.y < c.y || sweep >= 180.0 || full)) {
        // When both ends lie in the lower half and the sweep is large, the whole back half of the
        // hole shows, so the wall runs from its right extreme to its left one. A full ring does
        // the same; otherwise the wall runs between the sector's own ends.
        const bool bothLower = innerS.y >= c.y && innerF.y >= c.y;
        const CLxPoint e1 = bothLower || full ? CLxPoint(c.x + irx, c.y) : innerS;
        const CLxPoint e2 = bothLower || full ? CLxPoint(c.x - irx, c.y) : innerF;
        // The half wall between the two extremes needs no large arc. The flag matters just when
        // the wall follows the sector's own ends over 180 degrees or more.
        const BOOL largeArc = sweep >= 180.0 && !bothLower && !full;
        CLxComplexGeometry wall(e1, TRUE);
        wall.AddArc(e2, irx, iry, FALSE, largeArc);
        wall.AddLine(lowered(e2));
        wall.AddArc(lowered(e1), irx, iry, TRUE, largeArc);
        // The gradient is laid over the whole ellipse, not the wall's own bounds, so that its run
        // matches that of the outer wall across the ring. It is cleared again once the wall is
        // painted.
        if (!side.HasImage())
            m_gradientRect = ellipse.GetBoundingRect();
        if (!side.IsBlank())
            FillGeometry(wall, side);
        if (!outlineBrush.IsBlank())
            DrawArc(lowered(e2), lowered(e1), CLxGraphicsSize(irx, iry), TRUE, largeArc, outlineBrush);
        m_gradientRect.SetRectEmpty();
        // The wall has just been painted over the end faces. Those with their rim point in the
        // lower half stand in front of it, so they are painted a second time.
        for (const EndFace& end : ends)
            if (end.shown && end.y >= c.y)
                FillAndDrawPolygon(end.points, side, outlineBrush);
    }

    // Outer wall bands: only the lower half of the ellipse shows.
    CLxComplexGeometry bands[2];
    const bool lowerS = outerS.y >= c.y;
    const bool lowerF = outerF.y >= c.y;
    // Two low ends with a sweep under 180 degrees, such as 200 to 340, show one band from end to
    // end.
    if (lowerS && lowerF && sweep < 180.0 && !full) {
        if ((flags & 2) != 0)
            BuildWallBand(bands[0], outerS, outerF, rx, ry, height, f < s);
    } else if (full || (!lowerS && !lowerF && sweep >= 180.0)) {
        if ((flags & 2) != 0)
            BuildWallBand(bands[0], left, right, rx, ry, height, FALSE);
    } else {
        // Otherwise a low end gets its own band, reaching to the extreme where the sector passes
        // into the upper half. From 300 to 600 degrees the start band covers 300 to 360 and the
        // finish band the stretch from 180 to 240. With both ends high and a small sweep there is
        // no band.
        if ((flags & 2) != 0 && lowerS) {
            const bool toRight = s < f;
            BuildWallBand(bands[0], toRight ? right : left, outerS, rx, ry, height, toRight);
        }
        if ((flags & 4) != 0 && lowerF) {
            const bool toRight = s >= f;
            BuildWallBand(bands[1], toRight ? right : left, outerF, rx, ry, height, toRight);
        }
    }
    // The walls' gradient spans the whole ellipse across, as the inner wall's does, also for a moved sector.
    if (!side.HasImage())
        m_gradientRect = CLxGraphicsRect(ellipse.center.x - rx, c.y, ellipse.center.x + rx, c.y + height);
    // A band that was not wanted or not visible still has no segments and is skipped.
    for (const CLxComplexGeometry& band : bands)
        if (!band.IsSegmentListEmpty())
            FillAndOutline(band, side, outlineBrush);
    m_gradientRect.SetRectEmpty();

    if ((flags & 1) == 0)
        return;
    if (!bevel && full) {
        // The centre c already holds the offset, so 0 is passed here; otherwise the top would be
        // moved off its walls.
        DrawDoughnut(CLxGraphicsEllipse(c, rx, ry), hole, s, f, topBrush, outlineBrush, 0.0);
        return;
    }
    // A sector's top is filled over its own bounds: no gradient rectangle is laid for it.
    if (!bevel) {
        CLxComplexGeometry sector;
        BuildSectorPath(sector, c, rx, ry, irx, iry, s, f);
        FillAndOutline(sector, topBrush, outlineBrush);
        return;
    }
    const CLxGraphicsEllipse top(c, rx, ry);
    // The bevel's inner part is 4 percent smaller, leaving a narrow rim of the outer fill in view:
    // radii of 100 and 60 become 96 and 57.6.
    const CLxGraphicsEllipse inset(c, rx * 0.96, ry * 0.96);
    if (full) {
        if (irx == 0.0 || iry == 0.0) {
            FillEllipse(top, bevelOuter);
            FillEllipse(inset, bevelInner);
        } else {
            CLxEllipseGeometry outerGeometry(top);
            CLxEllipseGeometry innerGeometry(CLxGraphicsEllipse(c, irx, iry));
            CLxEllipseGeometry insetGeometry(inset);
            CLxComplexGeometry ring;
            CombineGeometry(ring, outerGeometry, innerGeometry, RGN_XOR);
            CLxComplexGeometry part;
            // Cutting the smaller ellipse with the ring keeps the second fill out of the hole.
            CombineGeometry(part, insetGeometry, ring, RGN_AND);
            FillGeometryPair(topBrush, ring, part);
            if (!outlineBrush.IsBlank())
                DrawEllipse(CLxGraphicsEllipse(c, irx, iry), outlineBrush);
        }
        if (!outlineBrush.IsBlank())
            DrawEllipse(top, outlineBrush);
        return;
    }
    CLxComplexGeometry sector;
    BuildSectorPath(sector, c, rx, ry, irx, iry, s, f);
    CLxComplexGeometry insetSector;
    // The angles and the hole stay the same, so the rim of the first fill shows along the outer
    // arc alone.
    BuildSectorPath(insetSector, c, inset.radiusX, inset.radiusY, irx, iry, s, f);
    FillGeometryPair(topBrush, sector, insetSector);
    if (!outlineBrush.IsBlank())
        DrawGeometry(sector, outlineBrush);
}

// Draws a flat ring, sector or pie. The full ring is drawn around the ellipse's own centre and
// ignores the offset, since it has no middle angle to move along; a sector is moved by
// OffsetCenter.
void CLxGraphicsManager::DrawDoughnut(const CLxGraphicsEllipse& ellipse, double hole, double startAngle,
                                      double finishAngle, const CLxBrush& fillBrush, const CLxBrush& outlineBrush,
                                      double offset)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    const double irx = rx * hole;
    const double iry = ry * hole;
    const CLxGraphicsEllipse inner(ellipse.center, irx, iry);
    if (IsArcWithinSweep(startAngle, finishAngle, TRUE, 0.1)) {
        // Without a hole there is no inner ellipse to cut out or outline, so the plain ellipse is
        // enough.
        if (irx == 0.0 || iry == 0.0) {
            if (!fillBrush.IsBlank())
                FillEllipse(ellipse, fillBrush);
        } else {
            CLxEllipseGeometry outerGeometry(ellipse);
            CLxEllipseGeometry innerGeometry(inner);
            CLxComplexGeometry ring;
            CombineGeometry(ring, outerGeometry, innerGeometry, RGN_XOR);
            if (fillBrush.GetGradientType() == CLxBrush::Beveled && !fillBrush.IsBlank()) {
                CLxEllipseGeometry band(CLxGraphicsEllipse(ellipse.center, rx * 0.96, ry * 0.96));
                CLxComplexGeometry part;
                CombineGeometry(part, band, ring, RGN_AND);
                FillGeometryPair(fillBrush, ring, part);
            } else if (!fillBrush.IsBlank()) {
                FillGeometry(ring, fillBrush);
            }
            // The two rims are drawn as separate ellipses, the inner one here and the outer one
            // after the fill in both cases.
            if (!outlineBrush.IsBlank())
                DrawEllipse(inner, outlineBrush);
        }
        if (!outlineBrush.IsBlank())
            DrawEllipse(ellipse, outlineBrush);
        return;
    }
    if (std::fabs(startAngle - finishAngle) < 0.1)
        return;
    const CLxPoint c = OffsetCenter(ellipse.center, offset, startAngle, finishAngle);
    CLxComplexGeometry sector;
    BuildSectorPath(sector, c, rx, ry, irx, iry, startAngle, finishAngle);
    // The rectangle comes from the ellipse before the offset, so sectors of one pie share a single
    // gradient run even when one of them is pulled out.
    if (!fillBrush.HasImage())
        m_gradientRect = ellipse.GetBoundingRect();
    if (fillBrush.GetGradientType() == CLxBrush::Beveled && !fillBrush.IsBlank()) {
        // The rim has the same width along both axes, 4 percent of the smaller radius: for radii
        // 100 and 60 it is 2.4, giving 97.6 and 57.6.
        const double inset = 0.04 * std::min(rx, ry);
        CLxComplexGeometry insetSector;
        BuildSectorPath(insetSector, c, rx - inset, ry - inset, irx, iry, startAngle, finishAngle);
        FillGeometryPair(fillBrush, sector, insetSector);
    } else if (!fillBrush.IsBlank()) {
        FillGeometry(sector, fillBrush);
    }
    if (!outlineBrush.IsBlank())
        DrawGeometry(sector, outlineBrush);
    m_gradientRect.SetRectEmpty();
}

void CLxGraphicsManager::FillAndDrawPolygon(const CLxPointsArray& points, const CLxBrush& fillBrush,
                                            const CLxBrush& outlineBrush)
{
    const INT_PTR count = points.GetSize();
    // With fewer than three points there is no area, and nothing is drawn, not even a line.
    if (count < 3)
        return;
    if (!fillBrush.IsBlank()) {
        CLxPolygonGeometry polygon;
        polygon.points.Copy(points);
        FillGeometry(polygon, fillBrush);
    }
    if (outlineBrush.IsBlank())
        return;
    // The remainder wraps the last index to 0 and so closes the outline: with four points the last
    // line joins point 3 to point 0.
    for (INT_PTR i = 0; i < count; ++i)
        DrawLine(points[i], points[(i + 1) % count], outlineBrush, 1.0);
}

// The corners must come in order round the shape, since they are joined in the order given. It
// works as FillAndDrawPolygon does, but with the caller's line width.
void CLxGraphicsManager::DrawQuadrangle(const CLxPoint& p1, const CLxPoint& p2, const CLxPoint& p3, const CLxPoint& p4,
                                        const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double lineWidth)
{
    const CLxPoint corners[4] = {p1, p2, p3, p4};
    if (!fillBrush.IsBlank()) {
        CLxPolygonGeometry polygon;
        for (const CLxPoint& p : corners)
            polygon.points.Add(p);
        FillGeometry(polygon, fillBrush);
    }
    if (outlineBrush.IsBlank())
        return;
    for (int i = 0; i < 4; ++i)
        DrawLine(corners[i], corners[(i + 1) % 4], outlineBrush, lineWidth);
}

// Gives the bevel its two tones. The inner geometry must lie within the outer one and is filled
// second, leaving a rim of the diagonal gradient in view. Of the brush just the first colour and
// the opacity are used.
void CLxGraphicsManager::FillGeometryPair(const CLxBrush& brush, const CLxGeometry& outer, const CLxGeometry& inner)
{
    CLxGraphicsColor dark;
    CLxGraphicsColor light;
    PrepareBevelColors(brush.GetColor1(), dark, light);
    FillGeometry(outer, CLxBrush(dark, light, CLxBrush::DiagonalLeft, brush.GetOpacity()));
    FillGeometry(inner, CLxBrush(brush.GetColor1(), light, CLxBrush::Vertical, brush.GetOpacity()));
}

// Paints a raised panel: a vertical gradient in the middle and around it a frame of one-unit
// strips, light at the top and dark at the bottom.
void CLxGraphicsManager::FillRectangleSpecialGradient(const CLxGraphicsRect& rectIn, const CLxBrush& brush, int depth,
                                                      BOOL drawBorder)
{
    if (brush.IsBlank())
        return;
    const CRect r = rectIn.ToCRect();
    CLxGraphicsRect rect(r.left, r.top, r.right, r.bottom);
    const int s = static_cast<int>(std::min(rectIn.Width(), rectIn.Height()));
    // A negative depth asks for an automatic one, a fifteenth of the smaller extent held between 3
    // and 10: 30 gives 3, 90 gives 6 and 300 gives 10. A given depth is limited to half the extent
    // so that the frame cannot outgrow the panel.
    if (depth < 0)
        depth = std::clamp(s / 15, 3, 10);
    else
        depth = std::min(depth, s / 2);
    // The border takes one unit of the depth, so the inner area stays where it would be without
    // it: depth 6 becomes 1 for the border and 5 for the frame.
    if (drawBorder) {
        rect = Inset(rect, 1.0);
        --depth;
    }
    CLxGraphicsColor base = brush.GetColor1();
    // The colours are made opaque here because the brush's opacity is handed to each new brush
    // separately.
    base.a = 1.0;
    CLxGraphicsColor light = base;
    light.MakeLighter(0.23);
    CLxGraphicsColor dark = base;
    dark.MakeDarker(0.2);
    const double opacity = brush.GetOpacity();
    const CLxGraphicsRect inner = Inset(rect, depth);
    FillRectangle(inner, CLxBrush(dark, light, CLxBrush::Vertical, opacity));

    CLxGraphicsColor topColor = light;
    topColor.MakeLighter(0.23);
    CLxGraphicsColor bottomColor = dark;
    bottomColor.MakeDarker(0.1);
    CLxGraphicsColor sideDark = dark;
    sideDark.MakeDarker(0.2 / 3.0);
    CLxGraphicsColor sideLight = light;
    sideLight.MakeDarker(0.2 / 3.0);
    const CLxBrush topBrush(topColor, opacity);
    const CLxBrush bottomBrush(bottomColor, opacity);
    const CLxBrush sideBrush(sideDark, sideLight, CLxBrush::Vertical, opacity);
    const double l = inner.left;
    const double t = inner.top;
    const double rr = inner.right;
    const double b = inner.bottom;
    // The frame grows outwards from the inner area, one unit per pass. The side strips come last
    // and cover the corner squares of their pass, so the corners step outwards diagonally. With
    // inner.left at 10 the first left strip spans 9 to 10.
    for (int i = 1; i <= depth; ++i) {
        FillRectangle(CLxGraphicsRect(l - i, t - i, rr + i, t - i + 1), topBrush);
        FillRectangle(CLxGraphicsRect(l - i, b + i - 1, rr + i, b + i), bottomBrush);
        FillRectangle(CLxGraphicsRect(l - i, t - i, l - i + 1, b + i), sideBrush);
        FillRectangle(CLxGraphicsRect(rr + i - 1, t - i, rr + i, b + i), sideBrush);
    }
    if (drawBorder) {
        // Undoes the inset made above, so the border runs along the panel's outer edge.
        CLxGraphicsRect border = Inset(rect, -1.0);
        if (m_type == KindDirect2D) {
            border.right -= 1.0;
            border.bottom -= 1.0;
        }
        CLxGraphicsColor borderColor = dark;
        borderColor.MakeDarker(0.2);
        DrawRectangle(border, CLxBrush(borderColor, opacity), 1.0);
    }
}

// The fill comes first so that the outline lies on top of it; a blank brush leaves out its own
// step.
void CLxGraphicsManager::FillAndOutline(const CLxGeometry& geometry, const CLxBrush& fillBrush,
                                        const CLxBrush& outlineBrush)
{
    if (!fillBrush.IsBlank())
        FillGeometry(geometry, fillBrush);
    if (!outlineBrush.IsBlank())
        DrawGeometry(geometry, outlineBrush);
}

// Builds the three-point triangle, then fills and outlines it, each with its own brush.
void CLxGraphicsManager::DrawLineMarker(const CLxPoint& lineStart, const CLxPoint& lineEnd, double size,
                                        const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double angle, int kind)
{
    CLxPolygonGeometry path;
    BuildLineMarkerPath(path, lineStart, lineEnd, size, angle, kind, FALSE);
    FillAndOutline(path, fillBrush, outlineBrush);
}

// Differs from DrawLineMarker in the notched, four-point shape, not in the painting: this one is
// outlined as well.
void CLxGraphicsManager::FillLineMarker(const CLxPoint& lineStart, const CLxPoint& lineEnd, double size,
                                        const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double angle, int kind)
{
    CLxPolygonGeometry path;
    BuildLineMarkerPath(path, lineStart, lineEnd, size, angle, kind, TRUE);
    FillAndOutline(path, fillBrush, outlineBrush);
}

// Only state 1 gets the tick; other states show the empty box. Nothing is drawn when GetMarkBox
// finds the rectangle too small.
void CLxGraphicsManager::DrawCheckMark(const CLxGraphicsRect& rect, int state, const CLxGraphicsColor& markColor,
                                       const CLxBrush& backgroundBrush)
{
    CLxGraphicsRect box;
    double width = 1.0;
    if (!GetMarkBox(rect, box, width))
        return;
    if (!backgroundBrush.IsBlank())
        FillRectangle(box, backgroundBrush);
    const CLxBrush markBrush(markColor, 1.0);
    if (state == 1) {
        // The tick keeps two and a half line widths away from the box. With a side of 20 the line
        // is 2 wide, the inset 5 and the tick's area 10 by 10.
        const CLxGraphicsRect mark = Inset(box, RoundHalfUp(width * 2.5));
        CLxPointsArray points;
        // The tick runs from the middle of the left side down to the middle of the bottom and up
        // to the top right corner.
        points.Add(CLxPoint(mark.left, (mark.top + mark.bottom) / 2.0));
        points.Add(CLxPoint((mark.left + mark.right) / 2.0, mark.bottom));
        points.Add(CLxPoint(mark.right, mark.top));
        const CLxStrokeStyle round(2, 2, 2, 2, 10.0f, 0, 0.0f);
        DrawLines(points, markBrush, width, &round);
    }
    DrawRectangle(box, markBrush, width);
}

void CLxGraphicsManager::DrawRadioMark(const CLxGraphicsRect& rect, BOOL checked, const CLxGraphicsColor& markColor,
                                       const CLxBrush& backgroundBrush)
{
    CLxGraphicsRect box;
    double width = 1.0;
    if (!GetMarkBox(rect, box, width))
        return;
    const CLxGraphicsEllipse circle(box);
    if (!backgroundBrush.IsBlank())
        FillEllipse(circle, backgroundBrush);
    const CLxBrush markBrush(markColor, 1.0);
    // The dot keeps two line widths away from the circle's bounds: with a side of 20 the inset is
    // 4 and the dot 12 across. The ring is drawn after it in the same colour.
    if (checked)
        FillEllipse(CLxGraphicsEllipse(Inset(box, RoundHalfUp(width * 2.0))), markBrush);
    DrawEllipse(circle, markBrush, width);
}
