// The draw manager's lines, rectangles, focus frames, anti-aliased ellipses and arcs, check marks and angles.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/DibCanvas.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ImageSwitches.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Draws lines, rectangles, ellipses and arcs by writing pixels into a DIB the size of the shape's
// bounding box and then bringing that box onto the target. ShapeBox carries this path: a method
// creates it, checks IsValid, sets pixels and finishes with Blend or Copy, without which nothing
// appears. Where alpha blending is unavailable, the box starts as a copy of the target so that
// untouched pixels keep the background. Ellipses and arcs share DrawEllipseGeometry, and angles
// are normalised to one turn before they are compared.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kEpsilon = 1.1920928955078125e-7;

// Decides how a box starts. When this is false, callers ask ShapeBox to copy the target in first,
// because a plain copy back would otherwise overwrite the background around the shape.
bool UseAlphaPath()
{
    return LxImageSwitches::AlphaBlendFn() != nullptr && !g_globalUiData.isWin9x;
}

DWORD Opaque(COLORREF color)
{
    // Alpha blending treats alpha 0 as transparent, so a solid pixel needs its top byte set.
    return ColorToDibPixel(color) | 0xFF000000;
}

// The colour at coverage c, premultiplied.
DWORD Coverage(COLORREF color, double c)
{
    // Colour bytes are scaled together with alpha, as AlphaBlend expects: channel 200 at coverage
    // 0.5 is stored as 100 with alpha 127.
    auto part = [c](int v) { return static_cast<DWORD>(static_cast<int>(v * c)); };
    return part(GetBValue(color)) | (part(GetGValue(color)) << 8) | (part(GetRValue(color)) << 16) |
           (part(255) << 24);
}

// The colour at coverage 1 - c, written as the full colour minus its part at coverage c.
DWORD Complement(COLORREF color, double c)
{
    // Subtracting the truncated part makes the two pixels of a pair add up to the full colour. At
    // 0.5, alpha 255 splits into 127 and 128, where truncating both would lose one.
    auto part = [c](int v) { return static_cast<DWORD>(v - static_cast<int>(v * c)); };
    return part(GetBValue(color)) | (part(GetGValue(color)) << 8) | (part(GetRValue(color)) << 16) |
           (part(255) << 24);
}

// A shape's bounding box as a DIB, brought onto the target by alpha blend or by copy.
class ShapeBox
{
public:
    ShapeBox(HDC target, const CRect& box, bool copyFromTarget)
        : m_target(target), m_box(box), m_dib(target, box.Width(), box.Height())
    {
        if (m_dib.IsValid() && copyFromTarget)
            m_dib.CopyFrom(target, box.left, box.top);
    }

    bool IsValid() const { return m_dib.IsValid(); }
    DibCanvas& Dib() { return m_dib; }

    // Device coordinates.
    void Set(int x, int y, DWORD value)
    {
        // Pixels outside the box are dropped, so callers may plot an edge's second pixel without
        // checking the bounds.
        int bx = x - m_box.left, by = y - m_box.top;
        if (m_dib.Contains(bx, by))
            m_dib.At(bx, by) = value;
    }

    // Box coordinates, rows counted from the bottom.
    void SetRow(int x, int row, DWORD value)
    {
        // Counting rows from the bottom makes y grow upwards, so the ellipse code can use ordinary
        // counterclockwise angles.
        if (x >= 0 && row >= 0 && x < m_dib.Width() && row < m_dib.Height())
            m_dib.AtRow(x, row) = value;
    }

    void Blend()
    {
        // GDI may still hold batched calls, and direct writes to the bits must not get out of step
        // with them.
        GdiFlush();
        DrawAlphaBitmap(m_target, m_box, m_dib.Dc(), RECT{0, 0, m_dib.Width(), m_dib.Height()}, 255);
    }

    void Copy() { m_dib.CopyTo(m_target, m_box.left, m_box.top); }

private:
    HDC m_target;
    CRect m_box;
    DibCanvas m_dib;
};

double Round(double v) { return std::floor(v + 0.5); }
double IPart(double v) { return std::trunc(v); }
double FPart(double v) { return v - std::trunc(v); }

} // namespace

BOOL IsPatternPixelOff(int pattern, int n)
{
    // The dashes repeat every 24 pixels, except pattern 2, which repeats every 5 with 2 on and 3
    // off. Pattern 1 is 18 on and 6 off; pattern 3 is 10 on, 5 off, 3 on, 6 off.
    int b = n % 24;
    switch (pattern) {
    case 1: return b >= 18;
    case 2: return n % 5 >= 2;
    case 3: return (b >= 10 && b < 15) || b >= 18;
    case 4: return (b >= 10 && b < 13) || (b >= 16 && b < 19) || b >= 21;
    default: return FALSE;
    }
}

double NormalizeRadians(double x)
{
    // Whole turns are removed towards zero, which keeps the sign, so at most one turn has to be
    // added to reach the range from 0 up to 2 pi.
    if (std::abs(x) >= kTwoPi)
        x -= std::trunc(x / kTwoPi) * kTwoPi;
    return x < 0.0 ? x + kTwoPi : x;
}

double NormalizeDegrees(double x)
{
    // For -450, removing one whole turn leaves -90, and the last line makes it 270.
    if (std::abs(x) >= 360.0)
        x -= std::trunc(x / 360.0) * 360.0;
    return x < 0.0 ? x + 360.0 : x;
}

BOOL IsArcWithinSweep(double start, double finish, BOOL direction, double threshold)
{
    double s = NormalizeDegrees(start), e = NormalizeDegrees(finish);
    // Angles that differ as given but coincide once normalised, such as 0 and 360, describe a full
    // circle, which passes whatever the threshold.
    if (std::abs(s - e) < kEpsilon && std::abs(start - finish) > kEpsilon)
        return TRUE;
    // With direction set, the angle falls from start to finish, otherwise it rises. From 10 to 350
    // the sweep is therefore 20 degrees with direction set and 340 without.
    if (direction) {
        if (s < e)
            s += 360.0;
    } else if (s > e) {
        e += 360.0;
    }
    return std::max(s, e) - std::min(s, e) <= threshold;
}

void CLxDrawManager::DrawLine(int x1, int y1, int x2, int y2, COLORREF color, int pattern)
{
    if (color == (COLORREF)-1 || (x1 == x2 && y1 == y2))
        return;
    CRect box(x1, y1, x2, y2);
    box.NormalizeRect();
    // Both end points are drawn, while a CRect leaves out its right and bottom edges, so the box
    // grows by one.
    box.right++;
    box.bottom++;
    bool alpha = UseAlphaPath();
    ShapeBox shape(m_dc.GetSafeHdc(), box, !alpha);
    if (!shape.IsValid())
        return;
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = (x2 > x1) - (x2 < x1), sy = (y2 > y1) - (y2 < y1);
    bool steep = dx < dy;
    // After the swap dx is the longer distance whatever the slope, and steep remembers which axis
    // it belongs to. The loop makes one step along that axis per pixel, so dashes are counted in
    // those steps too.
    if (steep)
        std::swap(dx, dy);
    // Integer Bresenham: err reaches 0 when the line has drifted far enough to step sideways. From
    // (0, 0) to (4, 2) it plots (0,0), (1,1), (2,1), (3,2), (4,2).
    int err = 2 * dy - dx;
    int x = x1, y = y1;
    DWORD value = Opaque(color);
    for (int n = 0; n <= dx; ++n) {
        if (!IsPatternPixelOff(pattern, n))
            shape.Set(x, y, value);
        if (n == dx)
            break;
        while (err >= 0) {
            if (steep)
                x += sx;
            else
                y += sy;
            err -= 2 * dx;
        }
        if (steep)
            y += sy;
        else
            x += sx;
        err += 2 * dy;
    }
    shape.Blend();
}

void CLxDrawManager::DrawLineAA(double x1, double y1, double x2, double y2, COLORREF color, int pattern)
{
    if (color == (COLORREF)-1 || (x2 - x1 == 0.0 && y2 - y1 == 0.0))
        return;
    // From here x means the longer axis, whichever that is. Together with the ordering below, this
    // keeps the gradient between -1 and 1 and its divisor above 0, since the two points differ.
    bool steep = std::abs(y2 - y1) >= std::abs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    double gradient = (y2 - y1) / (x2 - x1);
    double xend1 = Round(x1), yend1 = y1 + gradient * (xend1 - x1);
    // The end pixels are weighted by how much of them the line spans; an end on a whole coordinate
    // gets 0.5.
    double xgap1 = 1.0 - FPart(x1 + 0.5), ypxl1 = IPart(yend1);
    double intery = yend1 + gradient;
    double xend2 = Round(x2), yend2 = y2 + gradient * (xend2 - x2);
    double xgap2 = FPart(x2 + 0.5), ypxl2 = IPart(yend2);

    // Undoes the axis swap, so the rest can work in swapped coordinates.
    auto device = [steep](double a, double b) {
        return steep ? POINT{static_cast<int>(b), static_cast<int>(a)} : POINT{static_cast<int>(a), static_cast<int>(b)};
    };
    POINT p1 = device(xend1, ypxl1), p2 = device(xend2, ypxl2);
    CRect box(p1.x, p1.y, p2.x, p2.y);
    box.NormalizeRect();
    box.right++;
    box.bottom++;
    // Each step colours two neighbouring pixels across the line, so the box needs one more on that
    // side.
    if (steep)
        box.right++;
    else
        box.bottom++;
    if (box.IsRectEmpty())
        return;
    bool alpha = UseAlphaPath();
    ShapeBox shape(m_dc.GetSafeHdc(), box, !alpha);
    if (!shape.IsValid())
        return;
    auto plot = [&](double a, double b, DWORD value) {
        POINT p = device(a, b);
        shape.Set(p.x, p.y, value);
    };
    // The weighted end pixels belong to solid lines; a dashed line leaves them out and starts its
    // pattern at the first inner pixel.
    if (pattern == 0) {
        plot(xend1, ypxl1, Coverage(color, xgap1 * (1.0 - FPart(yend1))));
        plot(xend1, ypxl1 + 1, Coverage(color, xgap1 * FPart(yend1)));
        plot(xend2, ypxl2, Coverage(color, xgap2 * (1.0 - FPart(yend2))));
        plot(xend2, ypxl2 + 1, Coverage(color, xgap2 * FPart(yend2)));
    }
    int n = 0;
    // Position and dash count advance in the loop header, so a skipped pixel still moves both on.
    for (double x = xend1 + 1; x <= xend2 - 1; x += 1.0, ++n, intery += gradient) {
        if (IsPatternPixelOff(pattern, n))
            continue;
        // The fraction splits the colour between two pixels: at 0.25 the nearer one gets about
        // three quarters and the next one a quarter.
        double f = FPart(intery);
        plot(x, IPart(intery), Complement(color, f));
        plot(x, IPart(intery) + 1, Coverage(color, f));
    }
    shape.Blend();
}

void CLxDrawManager::DrawRect(const CRect& rectIn, COLORREF fillColor, COLORREF lineColor)
{
    bool hasFill = fillColor != (COLORREF)-1, hasLine = lineColor != (COLORREF)-1;
    if (!hasFill && !hasLine)
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    if (rect.Width() == 0 || rect.Height() == 0)
        return;
    bool alpha = UseAlphaPath();
    // A fill overwrites the whole box, so the background is needed just for an outline drawn
    // without alpha blending.
    ShapeBox shape(m_dc.GetSafeHdc(), rect, !hasFill && !alpha);
    if (!shape.IsValid())
        return;
    DibCanvas& dib = shape.Dib();
    int w = dib.Width(), h = dib.Height();
    DWORD line = Opaque(lineColor), fill = Opaque(fillColor);
    for (int row = 0; row < h; ++row) {
        bool edgeRow = row == 0 || row == h - 1;
        for (int x = 0; x < w; ++x) {
            // With a height of 1 or 2 the edge rows already cover the rectangle, so the side
            // columns matter from height 3 on.
            bool onLine = hasLine && (edgeRow || (h > 2 && (x == 0 || (x == w - 1 && w > 1))));
            if (onLine)
                dib.AtRow(x, row) = line;
            else if (hasFill)
                dib.AtRow(x, row) = fill;
        }
    }
    // A filled box is opaque throughout and can be copied; an outline alone must let the
    // background through.
    if (hasFill)
        shape.Copy();
    else
        shape.Blend();
}

void CLxDrawManager::DrawFocusRect(const CRect& rectIn, COLORREF color)
{
    CRect rect = rectIn;
    rect.NormalizeRect();
    if (rect.Width() == 0 || rect.Height() == 0)
        return;
    bool alpha = UseAlphaPath();
    ShapeBox shape(m_dc.GetSafeHdc(), rect, !alpha);
    if (!shape.IsValid())
        return;
    int w = rect.Width(), h = rect.Height();
    DWORD value = Opaque(color);
    // Dots sit on odd offsets, so a width of 6 gets dots at 1, 3 and 5 on both horizontal edges.
    for (int x = 1; x < w; x += 2) {
        shape.SetRow(x, 0, value);
        shape.SetRow(x, h - 1, value);
    }
    // The side dots skip the top and bottom rows, which the first loop has drawn.
    if (h > 2) {
        for (int row = 1; row <= h - 2; row += 2) {
            shape.SetRow(0, row, value);
            shape.SetRow(w - 1, row, value);
        }
    }
    shape.Blend();
}

namespace {

struct EllipseFrame
{
    double rx, ry, R;
};

DWORD InnerValue(COLORREF line, COLORREF fill, double f)
{
    // Without a fill, the inner edge pixel fades into the background through its alpha. With one,
    // it is mixed with the fill colour and stays opaque, so no background shines through between
    // outline and interior.
    if (fill == (COLORREF)-1)
        return Coverage(line, f);
    auto ch = [f](int fc, int lc) {
        return static_cast<DWORD>(static_cast<int>(fc * (1.0 - f) + static_cast<int>(lc * f)));
    };
    return ch(GetBValue(fill), GetBValue(line)) | (ch(GetGValue(fill), GetGValue(line)) << 8) |
           (ch(GetRValue(fill), GetRValue(line)) << 16) | 0xFF000000;
}

double PixelAngle(double a, double b)
{
    // On the horizontal axis the sign of b alone decides between 0 and pi, which also makes 0.0
    // and -0.0 give the same angle.
    if (a == 0.0)
        return NormalizeRadians(b < 0.0 ? -std::numbers::pi : 0.0);
    return NormalizeRadians(std::atan2(a, b));
}

} // namespace

void CLxDrawManager::DrawEllipseGeometry(const CRect& rect, COLORREF fillColor, COLORREF lineColor, int pattern,
                                         BOOL arc, double lo, double hi)
{
    bool alpha = UseAlphaPath();
    ShapeBox shape(m_dc.GetSafeHdc(), rect, !alpha);
    if (!shape.IsValid())
        return;
    // Half-axes run between pixel centres, hence the minus one. They are divisors below, so the
    // rectangle must be more than one pixel wide and high; both callers turn away sizes of 2 or
    // less.
    double rx = (rect.Width() - 1) / 2.0, ry = (rect.Height() - 1) / 2.0;
    double R = std::sqrt(rx * rx + ry * ry);
    // The fill goes in first so that the outline pixels can replace its rim. Each row's half width
    // comes from the ellipse equation, and an arc has no interior to fill.
    if (fillColor != (COLORREF)-1 && !arc) {
        DWORD fill = Opaque(fillColor);
        for (int j = 0; j <= static_cast<int>(std::floor(2 * ry)); ++j) {
            double u = 1.0 - ((j - ry) / ry) * ((j - ry) / ry);
            if (u < 0.0)
                continue;
            double half = std::sqrt(u) * rx;
            for (int x = static_cast<int>(std::ceil(rx - half)); x <= static_cast<int>(std::floor(rx + half)); ++x)
                shape.SetRow(x, j, fill);
        }
    }
    // The upper bound can exceed a full turn, so the angle is also tried one turn later: for an
    // arc from 350 to 380 degrees, a pixel at 10 is accepted as 370.
    auto allowed = [&](double theta) {
        return !arc || (lo <= theta && theta <= hi) || (lo <= theta + kTwoPi && theta + kTwoPi <= hi);
    };
    int n = 0;
    // rx * rx / R is where the outline's slope reaches 45 degrees. This pass steps through x over
    // the flatter top and bottom, and the next steps through y over the steep sides, so neither
    // leaves gaps. A box of 21 by 21 gives x from 2 to 18.
    int xFirst = static_cast<int>(std::floor(rx - rx * rx / R)), xLast = static_cast<int>(std::ceil(rx + rx * rx / R));
    for (int x = xFirst; x <= xLast; ++x, ++n) {
        double u = 1.0 - ((x - rx) / rx) * ((x - rx) / rx);
        if (u < 0.0 || IsPatternPixelOff(pattern, n))
            continue;
        double hy = std::sqrt(u) * ry;
        if (allowed(PixelAngle(hy, x - rx))) {
            // The curve lies between two pixels and the colour is shared by distance. A curve at
            // 14.3 gives y = 15 and f = 0.7, so the outer pixel gets about 0.3 and the inner one
            // 0.7.
            int y = static_cast<int>(std::ceil(ry + hy));
            double f = y - ry - hy;
            shape.SetRow(x, y, Complement(lineColor, f));
            shape.SetRow(x, y - 1, InnerValue(lineColor, fillColor, f));
        }
        if (allowed(PixelAngle(-hy, x - rx))) {
            int y = static_cast<int>(std::floor(ry - hy));
            double f = ry - hy - y;
            shape.SetRow(x, y, Complement(lineColor, f));
            shape.SetRow(x, y + 1, InnerValue(lineColor, fillColor, f));
        }
    }
    // Rounding inwards here, against outwards in the first pass, keeps the overlap of the two
    // small. The dash counter n carries on from the first pass.
    int yFirst = static_cast<int>(std::ceil(ry - ry * ry / R)), yLast = static_cast<int>(std::floor(ry + ry * ry / R));
    for (int y = yFirst; y <= yLast; ++y, ++n) {
        double u = 1.0 - ((y - ry) / ry) * ((y - ry) / ry);
        if (u < 0.0 || IsPatternPixelOff(pattern, n))
            continue;
        double hx = std::sqrt(u) * rx;
        if (allowed(PixelAngle(y - ry, -hx))) {
            int x = static_cast<int>(std::floor(rx - hx));
            double f = rx - hx - x;
            shape.SetRow(x, y, Complement(lineColor, f));
            shape.SetRow(x + 1, y, InnerValue(lineColor, fillColor, f));
        }
        if (allowed(PixelAngle(y - ry, hx))) {
            int x = static_cast<int>(std::ceil(rx + hx));
            double f = x - rx - hx;
            shape.SetRow(x, y, Complement(lineColor, f));
            shape.SetRow(x - 1, y, InnerValue(lineColor, fillColor, f));
        }
    }
    shape.Blend();
}

void CLxDrawManager::DrawEllipse(const CRect& rectIn, COLORREF fillColor, COLORREF lineColor, int pattern)
{
    if (fillColor == (COLORREF)-1 && lineColor == (COLORREF)-1)
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    // Smaller boxes would make a half-axis too short for the geometry, so nothing is drawn.
    if (rect.Width() <= 2 || rect.Height() <= 2)
        return;
    // A fill without a line colour borrows the fill for its outline, which gives the shape a
    // smooth edge.
    if (lineColor == (COLORREF)-1)
        lineColor = fillColor;
    DrawEllipseGeometry(rect, fillColor, lineColor, pattern, FALSE, 0.0, 0.0);
}

void CLxDrawManager::DrawArc(const CRect& rectIn, double startAngle, double finishAngle, BOOL direction,
                             COLORREF lineColor, int pattern)
{
    if (lineColor == (COLORREF)-1)
        return;
    CRect rect = rectIn;
    rect.NormalizeRect();
    int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // A box too thin for a curve becomes a straight line through its middle, and the angles play
    // no part.
    if (w <= 2 || h <= 2) {
        if (w > 2) {
            int y = (rect.top + rect.bottom) / 2;
            DrawLine(rect.left, y, rect.right, y, lineColor, pattern);
        } else {
            int x = (rect.left + rect.right) / 2;
            DrawLine(x, rect.top, x, rect.bottom, lineColor, pattern);
        }
        return;
    }
    double s = NormalizeRadians(startAngle * std::numbers::pi / 180.0);
    double f = NormalizeRadians(finishAngle * std::numbers::pi / 180.0);
    // One bound is moved up a turn so that the range between them is the wanted sweep. Without
    // direction, 350 to 20 becomes 350 to 380; with it, a start of 20 and finish of 350 becomes
    // 380 down to 350.
    if (!direction) {
        if (s > f)
            f += kTwoPi;
    } else if (s < f) {
        s += kTwoPi;
    }
    DrawEllipseGeometry(rect, (COLORREF)-1, lineColor, pattern, TRUE, std::min(s, f), std::max(s, f));
}

void CLxDrawManager::DrawCheckMark(const CRect& rect, COLORREF color, int penWidth)
{
    // GDI pens leave alpha at 0, which glass shows as transparent, so the mark is built from
    // DrawLine calls that write opaque pixels. Thickness comes from repeating the strokes penWidth
    // times, shifted by a pixel.
    if (LxImageSwitches::DrawingOnGlass()) {
        CRect r = rect;
        for (int i = 0; i < penWidth; ++i) {
            int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
            DrawLine(r.left + i, my - i, mx + i - 1, r.bottom - i - 1, color, 0);
            DrawLine(mx, r.bottom, r.right, r.top, color, 0);
            r.OffsetRect(1, 1);
        }
        return;
    }
    // A geometric pen takes its colour from a brush description, not from a plain colour argument.
    LOGBRUSH lb = {BS_SOLID, color, 0};
    CPen pen;
    pen.Attach(ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND | PS_SOLID, penWidth, &lb, 0, nullptr));
    // Declared after the pen, so it is destroyed first, while the pen still exists.
    PenSelector selector(m_dc, &pen);
    int mx = (rect.left + rect.right) / 2, my = (rect.top + rect.bottom) / 2;
    // The stroke runs from the middle of the left edge down to the bottom centre and up to the top
    // right corner.
    POINT pts[3] = {{rect.left, my}, {mx, rect.bottom}, {rect.right, rect.top}};
    Polyline(m_dc.GetSafeHdc(), pts, 3);
}
