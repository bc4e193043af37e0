// The GDI graphics manager's lines, rectangles, rounded rectangles, ellipses and arcs.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsGdiPenFrame.h"

#include <cmath>
#include <numbers>

namespace {

// Draws and fills lines, rectangles, ellipses and arcs on m_drawDC. Lines, ellipses and ellipse
// arcs that IsThinAntialiased accepts go to m_drawManager; other outlines are plain GDI calls made
// while a PenFrame keeps the pen selected, so the frame has to outlive those calls. Rounded and
// elliptic fills that are neither solid ellipses nor bevels paint a box through a clip region made
// from a geometry. Bevelled ones are two recursive fills, a rim and a smaller face on top. An arc
// given by its end points is first turned into an ellipse and two angles.
int RoundToInt(double v)
{
    // Adding a half before floor rounds halves upward on both sides of zero: 2.5 gives 3 and -2.5
    // gives -2. A bare cast would cut toward zero and shift negative coordinates the other way.
    return static_cast<int>(std::floor(v + 0.5));
}

// The point of the ellipse at the angle (degrees, counter-clockwise on the screen), rounded.
POINT EllipsePointAt(const CLxGraphicsEllipse& ellipse, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    // This is the polar form of the ellipse, so the angle is the true direction from the centre
    // and not the parametric angle. With radii 20 and 10 at 45 degrees, r is 200 / sqrt(50 + 200),
    // about 12.65, which puts the point about 8.94 right of and above the centre. Both radii must
    // be positive, or the division breaks down; DrawEllipseArc checks that first.
    const double r =
        rx * ry / std::sqrt((ry * std::cos(a)) * (ry * std::cos(a)) + (rx * std::sin(a)) * (rx * std::sin(a)));
    // The sine is subtracted because screen y grows downward while the angle runs
    // counter-clockwise.
    return POINT{RoundToInt(ellipse.center.x + r * std::cos(a)), RoundToInt(ellipse.center.y - r * std::sin(a))};
}

} // namespace

// Gives degrees counter-clockwise from the rightward direction, the convention EllipsePointAt
// expects. For centre (10, 10) and point (10, 4), dy is 6 and the result is 90.
double CLxGraphicsManagerGDI::AngleOfPoint(const CLxPoint& center, const CLxPoint& p)
{
    const double dy = center.y - p.y;
    // A level point is answered without atan2: directly left gives -180, where atan2 would give
    // +180, and a point equal to the centre gives 0.
    if (dy == 0.0)
        return p.x >= center.x ? 0.0 : -180.0;
    return std::atan2(dy, p.x - center.x) * 180.0 / std::numbers::pi;
}

void CLxGraphicsManagerGDI::DrawLine(const CLxPoint& from, const CLxPoint& to, const CLxBrush& brush, double width,
                                     const CLxStrokeStyle* style)
{
    if (!CanDraw(brush))
        return;
    // A line counts as straight when its ends differ by less than 0.1 in x or in y. With
    // m_crispStraightLines set, such a line takes the pen path below even when thin, while slanted
    // thin lines stay antialiased.
    const bool straight = std::fabs(from.x - to.x) < 0.1 || std::fabs(from.y - to.y) < 0.1;
    if (IsThinAntialiased(width) && (!m_crispStraightLines || !straight)) {
        m_drawManager->DrawLineAA(from.x, from.y, to.x, to.y, brush.GetColor1().ToColorRef(), PenStyleOf(style));
        return;
    }
    // The false leaves the brush of the DC alone, since LineTo fills nothing.
    PenFrame frame(*this, brush, style, width, false);
    if (!frame.Ok())
        return;
    ::MoveToEx(frame.Dc(), static_cast<int>(from.x), static_cast<int>(from.y), nullptr);
    ::LineTo(frame.Dc(), static_cast<int>(to.x), static_cast<int>(to.y));
}

void CLxGraphicsManagerGDI::DrawLines(const CLxPointsArray& points, const CLxBrush& brush, double width,
                                      const CLxStrokeStyle* style)
{
    // One point makes no segment, and points[0] is read below, so the size is tested before any
    // drawing.
    if (!CanDraw(brush) || points.GetSize() < 2)
        return;
    PenFrame frame(*this, brush, style, width, false);
    if (!frame.Ok())
        return;
    ::MoveToEx(frame.Dc(), static_cast<int>(points[0].x), static_cast<int>(points[0].y), nullptr);
    for (INT_PTR i = 1; i < points.GetSize(); ++i)
        ::LineTo(frame.Dc(), static_cast<int>(points[i].x), static_cast<int>(points[i].y));
}

// Marks each point with a cross whose arms reach size units from it, so a cross spans twice the
// size. The last parameter is ignored.
void CLxGraphicsManagerGDI::DrawScatter(const CLxPointsArray& points, const CLxBrush& brush, double size, int)
{
    if (!CanDraw(brush) || points.IsEmpty())
        return;
    // The pen is a quarter of the size cut to whole units, but at least 1: size 10 gives 2, size 3
    // gives 1.
    const double penWidth = size / 4.0 < 1.0 ? 1.0 : static_cast<int>(size / 4.0);
    PenFrame frame(*this, brush, nullptr, penWidth, false);
    if (!frame.Ok())
        return;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        ::MoveToEx(frame.Dc(), static_cast<int>(x - size), static_cast<int>(y), nullptr);
        ::LineTo(frame.Dc(), static_cast<int>(x + size), static_cast<int>(y));
        ::MoveToEx(frame.Dc(), static_cast<int>(x), static_cast<int>(y - size), nullptr);
        ::LineTo(frame.Dc(), static_cast<int>(x), static_cast<int>(y + size));
    }
}

void CLxGraphicsManagerGDI::DrawRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush, double width,
                                          const CLxStrokeStyle* style)
{
    if (m_drawDC == nullptr || brush.IsBlank())
        return;
    // The true selects the null brush, without which Rectangle would also paint the interior.
    PenFrame frame(*this, brush, style, width, true);
    if (!frame.Ok())
        return;
    const CRect r = rect.ToCRect();
    ::Rectangle(frame.Dc(), r.left, r.top, r.right, r.bottom);
}

void CLxGraphicsManagerGDI::FillRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush)
{
    // A bevel is built from several areas, so it is diverted before FillBrushRect.
    if (brush.GetGradientType() == CLxBrush::Beveled) {
        FillRectangleSpecialGradient(rect, brush, brush.specialParam, FALSE);
        return;
    }
    FillBrushRect(rect.ToCRect(), brush);
}

void CLxGraphicsManagerGDI::DrawRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush,
                                                 double width, const CLxStrokeStyle* style)
{
    if (m_drawDC == nullptr || brush.IsBlank())
        return;
    PenFrame frame(*this, brush, style, width, true);
    if (!frame.Ok())
        return;
    // RoundRect wants the full width and height of the corner ellipse, hence the doubled radii: a
    // radius of 5 is passed as 10.
    const CRect r = rect.rect.ToCRect();
    ::RoundRect(frame.Dc(), r.left, r.top, r.right, r.bottom, static_cast<int>(rect.radiusX * 2.0),
                static_cast<int>(rect.radiusY * 2.0));
}

// Fills any geometry by clipping to it and painting its box. With asFillRectangle set the paint
// goes through FillRectangle, which also handles bevelled brushes; otherwise it goes straight to
// FillBrushRect.
void CLxGraphicsManagerGDI::FillClipped(const CLxGeometry& geometry, const CRect& box, const CLxBrush& brush,
                                        BOOL asFillRectangle)
{
    // The saved state holds the caller's clip region. RGN_AND narrows that region rather than
    // replacing it, and RestoreDC at the end brings it back.
    const int saved = m_drawDC->SaveDC();
    SetClipGeometry(geometry, RGN_AND);
    if (asFillRectangle)
        FillRectangle(CLxGraphicsRect(box), brush);
    else
        FillBrushRect(box, brush);
    ReleaseClipArea();
    m_drawDC->RestoreDC(saved);
}

void CLxGraphicsManagerGDI::FillRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush)
{
    if (!CanDraw(brush))
        return;
    if (brush.GetGradientType() == CLxBrush::Beveled) {
        CLxGraphicsColor dark;
        CLxGraphicsColor light;
        const double inset = PrepareBevelColors(brush.GetColor1(), dark, light);
        // The recursion stops after one level, because neither this brush nor the vertical one
        // below is bevelled. The order matters: the inner fill covers all but the rim of this one.
        FillRoundedRectangle(rect, CLxBrush(dark, light, CLxBrush::DiagonalLeft, brush.GetOpacity()));
        CLxGraphicsRoundedRect inner = rect;
        inner.rect = CLxGraphicsRect(rect.rect.left + inset, rect.rect.top + inset, rect.rect.right - inset,
                                     rect.rect.bottom - inset);
        // The corners shrink by half the inset. With an inset of 3, a radius of 10 becomes 8.5.
        inner.radiusX -= inset / 2.0;
        inner.radiusY -= inset / 2.0;
        FillRoundedRectangle(inner, CLxBrush(brush.GetColor1(), light, CLxBrush::Vertical, brush.GetOpacity()));
        return;
    }
    CLxRoundedRectangleGeometry shape(rect);
    FillClipped(shape, rect.rect.ToCRect(), brush, FALSE);
}

void CLxGraphicsManagerGDI::DrawEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush, double width,
                                        const CLxStrokeStyle* style)
{
    if (!CanDraw(brush))
        return;
    const CRect r = ellipse.GetBoundingRect().ToCRect();
    if (IsThinAntialiased(width)) {
        // The colour value -1 stands for no fill here; FillEllipse passes it as the border colour
        // instead.
        m_drawManager->DrawEllipse(r, (COLORREF)-1, brush.GetColor1().ToColorRef(), PenStyleOf(style));
        return;
    }
    PenFrame frame(*this, brush, style, width, true);
    if (frame.Ok())
        ::Ellipse(frame.Dc(), r.left, r.top, r.right, r.bottom);
}

void CLxGraphicsManagerGDI::FillEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush)
{
    if (!CanDraw(brush))
        return;
    const CRect r = ellipse.GetBoundingRect().ToCRect();
    const int type = brush.GetGradientType();
    if (!brush.HasImage() && type == CLxBrush::Solid) {
        m_drawManager->DrawEllipse(r, brush.GetColor1().ToColorRef(), (COLORREF)-1, 0);
        return;
    }
    // An image wins over the gradient type, so the bevel code below is reached only by a bevelled
    // brush without an image.
    if (brush.HasImage() || type != CLxBrush::Beveled) {
        CLxEllipseGeometry shape(ellipse);
        FillClipped(shape, r, brush, FALSE);
        return;
    }
    CLxGraphicsColor dark;
    CLxGraphicsColor light;
    const double inset = PrepareBevelColors(brush.GetColor1(), dark, light);
    FillEllipse(ellipse, CLxBrush(dark, light, CLxBrush::DiagonalLeft, brush.GetOpacity()));
    const CLxGraphicsEllipse inner(ellipse.center, ellipse.radiusX - inset, ellipse.radiusY - inset);
    FillEllipse(inner, CLxBrush(brush.GetColor1(), light, CLxBrush::Vertical, brush.GetOpacity()));
}

void CLxGraphicsManagerGDI::DrawEllipseArc(const CLxGraphicsEllipse& ellipse, double startAngle, double finishAngle,
                                           BOOL isClockwise, const CLxBrush& brush, double width,
                                           const CLxStrokeStyle* style)
{
    // Radii of zero or less are refused here because EllipsePointAt divides by a term built from
    // them.
    if (!CanDraw(brush) || ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    const CRect r = ellipse.GetBoundingRect().ToCRect();
    if (IsThinAntialiased(width)) {
        m_drawManager->DrawArc(r, startAngle, finishAngle, isClockwise, brush.GetColor1().ToColorRef(),
                               PenStyleOf(style));
        return;
    }
    // Arc uses these points only as directions from the centre of the box, so rounding them to
    // pixels turns the ends slightly but never moves the curve off its ellipse.
    const POINT start = EllipsePointAt(ellipse, startAngle);
    const POINT finish = EllipsePointAt(ellipse, finishAngle);
    PenFrame frame(*this, brush, style, width, false);
    if (!frame.Ok())
        return;
    ::SetArcDirection(frame.Dc(), isClockwise ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
    ::Arc(frame.Dc(), r.left, r.top, r.right, r.bottom, start.x, start.y, finish.x, finish.y);
}

void CLxGraphicsManagerGDI::DrawArc(const CLxPoint& start, const CLxPoint& end, CLxGraphicsSize radius,
                                    BOOL isClockwise, BOOL isLargeArc, const CLxBrush& brush, double width,
                                    const CLxStrokeStyle* style)
{
    // Equal end points do not determine a centre, so nothing is drawn.
    if (!CanDraw(brush) || start == end)
        return;
    const CLxArcSegment segment(end, radius, isClockwise, isLargeArc, 0.0);
    double rx = 0.0;
    double ry = 0.0;
    BOOL large = FALSE;
    // GetArcCenter also fills rx and ry, and the ellipse is built from those values rather than
    // from the radius passed in.
    const CLxPoint center = segment.GetArcCenter(start, rx, ry, large);
    DrawEllipseArc(CLxGraphicsEllipse(center, rx, ry), AngleOfPoint(center, start), AngleOfPoint(center, end),
                   isClockwise, brush, width, style);
}
