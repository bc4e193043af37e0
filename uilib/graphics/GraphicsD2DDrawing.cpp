// The Direct2D graphics manager: brushes, stroke styles, gradient axes and the drawing of lines, rectangles,
// ellipses, arcs and geometries.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerD2D.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/graphics/GraphicsD2DSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Paints lines, shapes and geometries on a Direct2D target with brushes and stroke styles that are
// made on first use and kept in the caller's objects. A drawing call usually checks CanDraw, gets
// the native brush, lays its gradient over the shape, opens an opacity scope and then draws on
// m_current. While m_useOrigin is set, the default brush replaces the caller's, so questions about
// the gradient type go through PaintingBrush. A manager with a parent leaves the making of brushes
// and stroke styles to that parent.
bool IsLinearType(int type)
{
    return (type >= 1 && type <= 6) || type == 17 || type == 18;
}

// The nine types accepted here match the nine rows of kOffsets in LayAxis, which is indexed by
// type - 7. Widening the range needs more rows there.
bool IsRadialType(int type)
{
    return type >= 7 && type <= 15;
}

// Translates the two brush colours into stops along the axis that LayAxis lays later. The caller
// owns the returned collection and must release it; a failure gives null.
ID2D1GradientStopCollection* MakeStops(ID2D1RenderTarget* target, const CLxBrush& brush)
{
    const int type = brush.GetGradientType();
    const D2D1_COLOR_F c1 = LxD2DColor(brush.GetColor1());
    const D2D1_COLOR_F c2 = LxD2DColor(brush.GetColor2());
    D2D1_GRADIENT_STOP stops[3];
    UINT count = 2;
    // The second colour stands at both ends and the first in the middle, so the gradient is
    // symmetric.
    if (type == 5 || type == 6) {
        stops[0] = {0.0f, c2};
        stops[1] = {0.5f, c1};
        stops[2] = {1.0f, c2};
        count = 3;
    } else if (type == 17 || type == 18) {
        CLxGraphicsColor highlight = brush.GetColor2();
        // A white second colour is replaced by a lighter shade of the first, so the highlight
        // keeps the brush's tint.
        if (highlight.ToColorRef() == RGB(255, 255, 255)) {
            highlight = brush.GetColor1();
            highlight.MakeLighter(0.5);
        }
        stops[0] = {0.0f, c1};
        // Type 17 runs from right to left, so its peak at 0.7 lies 30 units from the left edge of
        // a rectangle 100 wide. Type 18 runs downwards with its peak at 0.3, which is 30 percent
        // from the top.
        stops[1] = {type == 17 ? 0.7f : 0.3f, LxD2DColor(highlight)};
        stops[2] = {1.0f, c1};
        count = 3;
    } else {
        // The second colour comes first: a type 1 brush shows colour 2 at the top and colour 1 at
        // the bottom.
        stops[0] = {0.0f, c2};
        stops[1] = {1.0f, c1};
    }
    ID2D1GradientStopCollection* collection = nullptr;
    if (FAILED(target->CreateGradientStopCollection(stops, count, D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP, &collection)))
        return nullptr;
    return collection;
}

// Lays the gradient axis of the type over the rectangle on the native brush.
void LayAxis(ID2D1Brush* native, int type, const CLxGraphicsRect& r)
{
    const float left = static_cast<float>(r.left);
    const float right = static_cast<float>(r.right);
    const float top = static_cast<float>(r.top);
    const float bottom = static_cast<float>(r.bottom);
    const float cx = (left + right) / 2.0f;
    const float cy = (top + bottom) / 2.0f;
    // The casts below trust the type, so it must be the one the native brush was made with, or
    // another of the same family. For a type that is neither linear nor radial nothing happens.
    if (IsLinearType(type)) {
        auto* linear = static_cast<ID2D1LinearGradientBrush*>(native);
        // The vertical axis is the starting choice and serves types 1, 5 and 18; the branches
        // below replace it for the horizontal and diagonal types.
        D2D1_POINT_2F from{cx, top};
        D2D1_POINT_2F to{cx, bottom};
        if (type == 2 || type == 6 || type == 17) {
            from = {right, cy};
            to = {left, cy};
        } else if (type == 3) {
            from = {left, top};
            to = {right, bottom};
        } else if (type == 4) {
            from = {right, top};
            to = {left, bottom};
        }
        linear->SetStartPoint(from);
        linear->SetEndPoint(to);
    } else if (IsRadialType(type)) {
        auto* radial = static_cast<ID2D1RadialGradientBrush*>(native);
        const float w = right - left;
        const float h = bottom - top;
        const float o = w / 4.0f;
        const float v = h / 4.0f;
        // Each row gives the direction in which the gradient's origin moves away from the centre,
        // in quarters of the rectangle's size. Type 7 on a 200 x 100 rectangle moves it by (0,
        // -25), and type 8 leaves it in the centre.
        static const int kOffsets[9][2] = {{0, -1},  {0, 0},  {0, 1},  {-1, 0}, {1, 0},
                                           {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        radial->SetCenter(D2D1::Point2F(cx, cy));
        // Two thirds of the size reach beyond the edges: for a width of 300 the radius is 200,
        // while the edge is 150 away. The last colour is therefore not yet reached in the middle
        // of a side.
        radial->SetRadiusX(2.0f * w / 3.0f);
        radial->SetRadiusY(2.0f * h / 3.0f);
        radial->SetGradientOriginOffset(D2D1::Point2F(kOffsets[type - 7][0] * o, kOffsets[type - 7][1] * v));
    }
}

} // namespace

// Brushes.

LPVOID CLxGraphicsManagerD2D::CreateBrush(CLxBrush& brushIn)
{
    // A child manager makes nothing itself, so the brush becomes bound to the parent.
    if (m_parentManager != nullptr)
        return m_parentManager->CreateBrush(brushIn);
    // Direct2D brushes belong to a render target, so without one none can be made and callers skip
    // their drawing.
    if (m_dcTarget == nullptr)
        return nullptr;
    CLxBrush& brush = m_useOrigin ? m_defaultBrush : brushIn;
    // A brush that already has a native object is reused, but only by managers of the same root.
    // For a foreign one the result is null, because Direct2D resources of one target cannot be
    // used on an unrelated one.
    if (brush.GetNativeHandle() != nullptr)
        return SharesRoot(brush) ? brush.GetNativeHandle() : nullptr;
    const D2D1_BRUSH_PROPERTIES props = D2D1::BrushProperties(static_cast<float>(brush.GetOpacity()));
    // When the image or its bitmap brush cannot be made, control falls through to the colour and
    // gradient code below, so the shape is still painted.
    if (brush.HasImage()) {
        auto* bitmap = static_cast<ID2D1Bitmap*>(CreateImage(brush.image));
        ID2D1BitmapBrush* native = nullptr;
        const D2D1_BITMAP_BRUSH_PROPERTIES bitmapProps = D2D1::BitmapBrushProperties(
            D2D1_EXTEND_MODE_WRAP, D2D1_EXTEND_MODE_WRAP, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR);
        if (bitmap != nullptr && SUCCEEDED(m_dcTarget->CreateBitmapBrush(bitmap, &bitmapProps, &props, &native))) {
            // The pointer is stored as ID2D1Brush* because it is kept as a void pointer and cast
            // back to that same type elsewhere.
            brush.Set(this, static_cast<ID2D1Brush*>(native));
            return static_cast<ID2D1Brush*>(native);
        }
    }
    const int type = brush.GetGradientType();
    ID2D1Brush* native = nullptr;
    if (type == CLxBrush::Solid) {
        ID2D1SolidColorBrush* solid = nullptr;
        const D2D1_COLOR_F color = LxD2DColor(brush.GetColor1());
        if (SUCCEEDED(m_dcTarget->CreateSolidColorBrush(&color, &props, &solid)))
            native = solid;
    } else if (type == CLxBrush::Beveled) {
        // A bevel needs three native brushes made by calling this method for three temporary
        // brushes: white to the main colour, the main colour to dark, and a light to dark
        // diagonal. They end up in the brush's three handles.
        CLxGraphicsColor dark;
        CLxGraphicsColor light;
        PrepareBevelColors(brush.GetColor1(), dark, light);
        CLxBrush parts[3] = {CLxBrush(brush.GetColor1(), CLxGraphicsColor(1.0, 1.0, 1.0, 1.0), 1, brush.GetOpacity()),
                             CLxBrush(dark, brush.GetColor1(), 1, brush.GetOpacity()),
                             CLxBrush(dark, light, 3, brush.GetOpacity())};
        LPVOID natives[3];
        for (int i = 0; i < 3; ++i) {
            natives[i] = CreateBrush(parts[i]);
            // Each temporary part holds its own reference, so a further one is taken for the brush
            // that outlives the parts.
            if (natives[i] != nullptr)
                static_cast<ID2D1Brush*>(natives[i])->AddRef();
        }
        // All three or none: if one is missing, the extra references of the others are given back
        // and the brush stays without handles.
        if (natives[0] == nullptr || natives[1] == nullptr || natives[2] == nullptr) {
            for (LPVOID n : natives)
                if (n != nullptr)
                    static_cast<ID2D1Brush*>(n)->Release();
            return nullptr;
        }
        brush.Set(this, natives[0], natives[1], natives[2]);
        return natives[0];
    } else if (IsLinearType(type) || IsRadialType(type)) {
        ID2D1GradientStopCollection* stops = MakeStops(m_dcTarget, brush);
        if (stops == nullptr)
            return nullptr;
        if (IsLinearType(type)) {
            ID2D1LinearGradientBrush* linear = nullptr;
            // The axis has no length yet, because the shape to paint is known only at drawing
            // time. LayAxis or PrepareLineBrush sets it then.
            const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES axis =
                D2D1::LinearGradientBrushProperties(D2D1::Point2F(), D2D1::Point2F());
            if (SUCCEEDED(m_dcTarget->CreateLinearGradientBrush(&axis, &props, stops, &linear)))
                native = linear;
        } else {
            ID2D1RadialGradientBrush* radial = nullptr;
            const D2D1_RADIAL_GRADIENT_BRUSH_PROPERTIES geometry =
                D2D1::RadialGradientBrushProperties(D2D1::Point2F(), D2D1::Point2F(), 10.0f, 10.0f);
            if (SUCCEEDED(m_dcTarget->CreateRadialGradientBrush(&geometry, &props, stops, &radial)))
                native = radial;
        }
        // The native brush keeps its own reference to the stops, so this one is released whether
        // or not the brush was made.
        stops->Release();
    }
    // After a failure the brush keeps no handle, so the next call tries again.
    if (native != nullptr)
        brush.Set(this, native);
    return native;
}

BOOL CLxGraphicsManagerD2D::DestroyBrush(CLxBrush& brush)
{
    // A beveled brush holds a reference in each of its three handles, so all three are released.
    // Without a factory the handles are only forgotten.
    if (GetFactory() != nullptr) {
        for (LPVOID native : {brush.GetNativeHandle(), brush.GetNativeHandle2(), brush.GetNativeHandle3()})
            if (native != nullptr)
                static_cast<ID2D1Brush*>(native)->Release();
    }
    brush.Set(nullptr, nullptr);
    return TRUE;
}

BOOL CLxGraphicsManagerD2D::SetBrushOpacity(CLxBrush& brush)
{
    if (GetFactory() == nullptr)
        return TRUE;
    // The native opacity was fixed when the brush was made, so a changed value is written into
    // each existing handle rather than building the brush again.
    for (LPVOID native : {brush.GetNativeHandle(), brush.GetNativeHandle2(), brush.GetNativeHandle3()})
        if (native != nullptr)
            static_cast<ID2D1Brush*>(native)->SetOpacity(static_cast<float>(brush.GetOpacity()));
    return TRUE;
}

bool CLxGraphicsManagerD2D::CanDraw(const CLxBrush& brush) const
{
    // Checked before any native object is made, so a blank brush or a missing target costs
    // nothing.
    return m_current != nullptr && !brush.IsBlank();
}

const CLxBrush& CLxGraphicsManagerD2D::PaintingBrush(const CLxBrush& brush) const
{
    // This is the same choice that CreateBrush makes. Asking the caller's brush for its type
    // instead could lead to a cast that does not fit the native object.
    return m_useOrigin ? m_defaultBrush : brush;
}

ID2D1Brush* CLxGraphicsManagerD2D::PrepareBrush(const CLxBrush& brushIn, const CLxGraphicsRect* reference)
{
    auto* native = static_cast<ID2D1Brush*>(CreateBrush(const_cast<CLxBrush&>(brushIn)));
    if (native == nullptr || reference == nullptr)
        return native;
    const CLxBrush& brush = PaintingBrush(brushIn);
    // A gradient rectangle that is not empty wins over the shape's own, so several shapes can
    // share one continuous gradient.
    const CLxGraphicsRect& r = m_gradientRect.IsEmpty() ? *reference : m_gradientRect;
    if (brush.HasImage()) {
        // The tiles start at the rectangle's corner, so the image moves with the shape. A fixed
        // image keeps the transform it has.
        if (!brush.imageFixed) {
            const D2D1_MATRIX_3X2_F move =
                D2D1::Matrix3x2F::Translation(static_cast<float>(r.left), static_cast<float>(r.top));
            native->SetTransform(&move);
        }
    } else if (!m_useOrigin) {
        LayAxis(native, brush.GetGradientType(), r);
    }
    return native;
}

ID2D1Brush* CLxGraphicsManagerD2D::PrepareLineBrush(const CLxBrush& brushIn, const CLxPoint& from, const CLxPoint& to)
{
    auto* native = static_cast<ID2D1Brush*>(CreateBrush(const_cast<CLxBrush&>(brushIn)));
    if (native == nullptr)
        return nullptr;
    // The native brush is the default brush's under the origin: its own type decides what may be laid on it.
    const CLxBrush& brush = PaintingBrush(brushIn);
    if (brush.HasImage()) {
        if (!brush.imageFixed) {
            const D2D1_MATRIX_3X2_F move =
                D2D1::Matrix3x2F::Translation(static_cast<float>(from.x), static_cast<float>(from.y));
            native->SetTransform(&move);
        }
    } else if (IsLinearType(brush.GetGradientType())) {
        // The gradient runs along the line itself. For the two-colour types the second colour is
        // at the start and the first at the end. Radial brushes are not touched here.
        auto* linear = static_cast<ID2D1LinearGradientBrush*>(native);
        linear->SetStartPoint(D2D1::Point2F(X(from.x), Y(from.y)));
        linear->SetEndPoint(D2D1::Point2F(X(to.x), Y(to.y)));
    }
    return native;
}

// Stroke styles.

LPVOID CLxGraphicsManagerD2D::CreateStrokeStyle(CLxStrokeStyle& style)
{
    if (m_parentManager != nullptr)
        return m_parentManager->CreateStrokeStyle(style);
    // Stroke styles come from the factory and not from a render target, so they can be made
    // without a target.
    if (GetFactory() == nullptr)
        return nullptr;
    if (style.GetNativeHandle() != nullptr)
        return SharesRoot(style) ? style.GetNativeHandle() : nullptr;
    // The enum values are cast straight across, so the numbers in CLxStrokeStyle must stay equal
    // to Direct2D's.
    const D2D1_STROKE_STYLE_PROPERTIES props = D2D1::StrokeStyleProperties(
        static_cast<D2D1_CAP_STYLE>(style.startCap), static_cast<D2D1_CAP_STYLE>(style.endCap),
        static_cast<D2D1_CAP_STYLE>(style.dashCap), static_cast<D2D1_LINE_JOIN>(style.lineJoin), style.miterLimit,
        static_cast<D2D1_DASH_STYLE>(style.dashStyle), style.dashOffset);
    ID2D1StrokeStyle* native = nullptr;
    const UINT count = static_cast<UINT>(style.dashes.GetSize());
    // An empty dash list goes in as a null pointer with count 0.
    if (FAILED(GetFactory()->CreateStrokeStyle(&props, count > 0 ? style.dashes.GetData() : nullptr, count, &native)))
        return nullptr;
    style.Set(this, native);
    return native;
}

BOOL CLxGraphicsManagerD2D::DestroyStrokeStyle(CLxStrokeStyle& style)
{
    if (GetFactory() != nullptr && style.GetNativeHandle() != nullptr)
        static_cast<ID2D1StrokeStyle*>(style.GetNativeHandle())->Release();
    style.Set(nullptr, nullptr);
    return TRUE;
}

ID2D1StrokeStyle* CLxGraphicsManagerD2D::ChooseStroke(const CLxStrokeStyle* style, double width)
{
    // Null makes Direct2D draw its plain solid stroke. At a width of 2 a solid style is ignored,
    // caps and joins included, while a dashed one is used; at a width of 3 a solid style that is
    // not the default is used as well.
    if (style == nullptr || style->IsDefault() || (width <= 2.5 && style->dashStyle == CLxStrokeStyle::DashSolid))
        return nullptr;
    return static_cast<ID2D1StrokeStyle*>(CreateStrokeStyle(const_cast<CLxStrokeStyle&>(*style)));
}

// Lines and shapes.

void CLxGraphicsManagerD2D::DrawLine(const CLxPoint& from, const CLxPoint& to, const CLxBrush& brush, double width,
                                     const CLxStrokeStyle* style)
{
    if (!CanDraw(brush))
        return;
    ID2D1Brush* native = PrepareLineBrush(brush, from, to);
    if (native == nullptr)
        return;
    // The scope opens after the native brush exists and lasts until the method returns, so it
    // spans the drawing call.
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    CLxPoint a = from;
    CLxPoint b = to;
    // Nearly straight lines fall on pixel centres so one-pixel lines stay crisp.
    if (IsLineSnapping() && (std::fabs(a.x - b.x) < 0.1 || std::fabs(a.y - b.y) < 0.1)) {
        // Both coordinates of both ends are snapped, not only the nearly equal pair. The gradient
        // axis was laid before this and keeps the exact points.
        a = CLxPoint(SnapValue(a.x), SnapValue(a.y));
        b = CLxPoint(SnapValue(b.x), SnapValue(b.y));
    }
    m_current->DrawLine(D2D1::Point2F(X(a.x), Y(a.y)), D2D1::Point2F(X(b.x), Y(b.y)), native, static_cast<float>(width),
                        ChooseStroke(style, width));
}

void CLxGraphicsManagerD2D::DrawLines(const CLxPointsArray& points, const CLxBrush& brush, double width,
                                      const CLxStrokeStyle* style)
{
    // A single point makes no segment, so there is nothing to draw.
    if (!CanDraw(brush) || points.GetSize() < 2)
        return;
    auto* native = static_cast<ID2D1Brush*>(CreateBrush(const_cast<CLxBrush&>(brush)));
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    ID2D1StrokeStyle* stroke = ChooseStroke(style, width);
    // Each pair of neighbours is drawn as a line of its own, so four points give three lines. The
    // style's line join has no effect between them, and a dash pattern begins again at each point.
    for (INT_PTR i = 1; i < points.GetSize(); ++i)
        m_current->DrawLine(D2D1::Point2F(X(points[i - 1].x), Y(points[i - 1].y)),
                            D2D1::Point2F(X(points[i].x), Y(points[i].y)), native, static_cast<float>(width), stroke);
}

void CLxGraphicsManagerD2D::DrawScatter(const CLxPointsArray& points, const CLxBrush& brush, double size,
                                        int /*reserved*/)
{
    if (!CanDraw(brush))
        return;
    auto* native = static_cast<ID2D1Brush*>(CreateBrush(const_cast<CLxBrush&>(brush)));
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    const float width = static_cast<float>(std::max(1.0, size / 4.0));
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        const CLxPoint& p = points[i];
        // Each point becomes a cross whose arms reach size to every side, so it is twice size wide
        // and high.
        m_current->DrawLine(D2D1::Point2F(X(p.x - size), Y(p.y)), D2D1::Point2F(X(p.x + size), Y(p.y)), native, width);
        m_current->DrawLine(D2D1::Point2F(X(p.x), Y(p.y - size)), D2D1::Point2F(X(p.x), Y(p.y + size)), native, width);
    }
}

void CLxGraphicsManagerD2D::DrawRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush, double width,
                                          const CLxStrokeStyle* style)
{
    if (!CanDraw(brush))
        return;
    ID2D1Brush* native = PrepareBrush(brush, &rect);
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    // The outline is snapped to keep thin edges crisp, whereas FillRectangle uses the exact edges.
    const D2D1_RECT_F r = D2D1::RectF(X(SnapValue(rect.left)), Y(SnapValue(rect.top)), X(SnapValue(rect.right)),
                                      Y(SnapValue(rect.bottom)));
    m_current->DrawRectangle(&r, native, static_cast<float>(width), ChooseStroke(style, width));
}

void CLxGraphicsManagerD2D::FillRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush)
{
    if (!CanDraw(brush))
        return;
    // A bevel is made of several fills, so it is passed on whole before a single native brush is
    // prepared.
    if (brush.GetGradientType() == CLxBrush::Beveled) {
        FillRectangleSpecialGradient(rect, brush, brush.specialParam, FALSE);
        return;
    }
    ID2D1Brush* native = PrepareBrush(brush, &rect);
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    const D2D1_RECT_F r = D2D1::RectF(X(rect.left), Y(rect.top), X(rect.right), Y(rect.bottom));
    m_current->FillRectangle(&r, native);
}

void CLxGraphicsManagerD2D::DrawRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush,
                                                 double width, const CLxStrokeStyle* style)
{
    if (!CanDraw(brush))
        return;
    ID2D1Brush* native = PrepareBrush(brush, nullptr);
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    const D2D1_ROUNDED_RECT r =
        D2D1::RoundedRect(D2D1::RectF(X(rect.rect.left), Y(rect.rect.top), X(rect.rect.right), Y(rect.rect.bottom)),
                          static_cast<float>(rect.radiusX), static_cast<float>(rect.radiusY));
    m_current->DrawRoundedRectangle(&r, native, static_cast<float>(width), ChooseStroke(style, width));
}

void CLxGraphicsManagerD2D::FillRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush)
{
    if (!CanDraw(brush))
        return;
    const CLxBrush& paint = PaintingBrush(brush);
    // An image wins over the bevel, as it does in CreateBrush.
    const bool bevel = paint.GetGradientType() == CLxBrush::Beveled && !paint.HasImage();
    ID2D1Brush* native =
        bevel ? static_cast<ID2D1Brush*>(CreateBrush(const_cast<CLxBrush&>(brush))) : PrepareBrush(brush, &rect.rect);
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    const D2D1_ROUNDED_RECT r =
        D2D1::RoundedRect(D2D1::RectF(X(rect.rect.left), Y(rect.rect.top), X(rect.rect.right), Y(rect.rect.bottom)),
                          static_cast<float>(rect.radiusX), static_cast<float>(rect.radiusY));
    // Type 1 fits here because the first handle of a beveled brush is a linear gradient.
    if (bevel) {
        // The outer fill gets the vertical axis over its own rectangle, so it never paints from a stale axis.
        LayAxis(native, 1, rect.rect);
    }
    m_current->FillRoundedRectangle(&r, native);
    // The handle is read after CreateBrush, which is the call that fills it.
    auto* inner = static_cast<ID2D1Brush*>(paint.GetNativeHandle3());
    if (!bevel || inner == nullptr)
        return;
    // The inner fill lies 3 inside each edge: (0, 0, 100, 40) becomes (3, 3, 97, 37). Its corner
    // radii are smaller by 1.5, and the outer fill stays visible as a rim.
    const CLxGraphicsRect shrunk(rect.rect.left + 3, rect.rect.top + 3, rect.rect.right - 3, rect.rect.bottom - 3);
    LayAxis(inner, 1, shrunk);
    const D2D1_ROUNDED_RECT s =
        D2D1::RoundedRect(D2D1::RectF(X(shrunk.left), Y(shrunk.top), X(shrunk.right), Y(shrunk.bottom)),
                          static_cast<float>(rect.radiusX - 1.5), static_cast<float>(rect.radiusY - 1.5));
    m_current->FillRoundedRectangle(&s, inner);
}

void CLxGraphicsManagerD2D::DrawEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush, double width,
                                        const CLxStrokeStyle* style)
{
    // An ellipse without extent in either direction is skipped before any brush is made.
    if (!CanDraw(brush) || ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    const CLxGraphicsRect bounds = ellipse.GetBoundingRect();
    ID2D1Brush* native = PrepareBrush(brush, &bounds);
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    const D2D1_ELLIPSE e = D2D1::Ellipse(D2D1::Point2F(X(ellipse.center.x), Y(ellipse.center.y)),
                                         static_cast<float>(ellipse.radiusX), static_cast<float>(ellipse.radiusY));
    m_current->DrawEllipse(&e, native, static_cast<float>(width), ChooseStroke(style, width));
}

void CLxGraphicsManagerD2D::FillEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush)
{
    if (!CanDraw(brush) || ellipse.radiusX <= 0.0 || ellipse.radiusY <= 0.0)
        return;
    const CLxGraphicsRect bounds = ellipse.GetBoundingRect();
    const CLxBrush& paint = PaintingBrush(brush);
    const bool bevel = paint.GetGradientType() == CLxBrush::Beveled && !paint.HasImage();
    ID2D1Brush* native =
        bevel ? static_cast<ID2D1Brush*>(CreateBrush(const_cast<CLxBrush&>(brush))) : PrepareBrush(brush, &bounds);
    if (native == nullptr)
        return;
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    auto fill = [this](const CLxGraphicsEllipse& e, ID2D1Brush* with) {
        const D2D1_ELLIPSE d = D2D1::Ellipse(D2D1::Point2F(X(e.center.x), Y(e.center.y)), static_cast<float>(e.radiusX),
                                             static_cast<float>(e.radiusY));
        m_current->FillEllipse(&d, with);
    };
    // The roles are the reverse of the rounded rectangle: the third handle paints the whole
    // ellipse as the rim, and the main brush paints the smaller one over it.
    auto* outer = static_cast<ID2D1Brush*>(paint.GetNativeHandle3());
    if (!bevel || outer == nullptr) {
        fill(ellipse, native);
        return;
    }
    LayAxis(outer, 1, bounds);
    fill(ellipse, outer);
    // The rim is 5 percent of the smaller radius and equal in both directions: radii 100 and 40
    // give an inset of 2 and an inner ellipse of 98 and 38.
    const double inset = 0.05 * std::min(ellipse.radiusX, ellipse.radiusY);
    const CLxGraphicsEllipse smaller(ellipse.center, ellipse.radiusX - inset, ellipse.radiusY - inset);
    LayAxis(native, 1, smaller.GetBoundingRect());
    fill(smaller, native);
}

void CLxGraphicsManagerD2D::DrawArcPath(const CLxPoint& from, const CLxPoint& to, double rx, double ry, BOOL clockwise,
                                        BOOL large, const CLxBrush& brush, double width, const CLxStrokeStyle* style)
{
    if (GetFactory() == nullptr)
        return;
    // The path is open, so only the arc is stroked and not the chord between its ends.
    CLxComplexGeometry arc(from, FALSE);
    arc.AddArc(to, rx, ry, clockwise, large);
    auto* path = BuildGeometry(arc);
    if (path == nullptr)
        return;
    // The holder has no creator, so any manager may draw it; DrawGeometry lets go of it under the origin.
    CLxComplexGeometry holder;
    // Two references are needed from here on: one for the holder, which DrawGeometry may release,
    // and one for this method.
    path->AddRef();
    holder.Set(nullptr, path);
    DrawGeometry(holder, brush, width, style);
    // A handle that is still set shows that DrawGeometry did not release the holder's reference,
    // so it is released here. Doing this in both cases would release the path once too often.
    if (holder.GetNativeHandle() != nullptr)
        path->Release();
    // The holder is emptied before it goes out of scope, so it does not keep a pointer to the path
    // released next.
    holder.Set(nullptr, nullptr);
    path->Release();
}

void CLxGraphicsManagerD2D::DrawArc(const CLxPoint& start, const CLxPoint& end, CLxGraphicsSize radius,
                                    BOOL isClockwise, BOOL isLargeArc, const CLxBrush& brush, double width,
                                    const CLxStrokeStyle* style)
{
    // A blank brush is caught here, before a path is built only to be thrown away.
    if (!CanDraw(brush))
        return;
    DrawArcPath(start, end, radius.cx, radius.cy, isClockwise, isLargeArc, brush, width, style);
}

void CLxGraphicsManagerD2D::DrawEllipseArc(const CLxGraphicsEllipse& ellipse, double startAngle, double finishAngle,
                                           BOOL isClockwise, const CLxBrush& brush, double width,
                                           const CLxStrokeStyle* style)
{
    const double rx = ellipse.radiusX;
    const double ry = ellipse.radiusY;
    if (!CanDraw(brush) || rx <= 0.0 || ry <= 0.0)
        return;
    // With both angles in one turn, comparing them is enough to find the sweep in either
    // direction.
    const double a = NormalizeDegrees(startAngle);
    const double b = NormalizeDegrees(finishAngle);
    bool large;
    if (b > a)
        large = isClockwise ? a + (360.0 - b) > 180.0 : b - a > 180.0;
    else
        large = isClockwise ? b + 360.0 - a < 180.0 : a - b < 180.0;
    auto pointAt = [&](double degrees) {
        const double t = degrees * std::numbers::pi / 180.0;
        // This is the distance from the centre to the ellipse in the given direction, so the angle
        // is the one seen on screen and not the ellipse's parameter. Radii 4 and 2 give 4 at 0
        // degrees and 2 at 90.
        const double r = rx * ry / std::sqrt(std::pow(ry * std::cos(t), 2) + std::pow(rx * std::sin(t), 2));
        // The vertical part is subtracted because y grows downwards, which puts 90 degrees at the
        // top.
        return CLxPoint(ellipse.center.x + r * std::cos(t), ellipse.center.y - r * std::sin(t));
    };
    DrawArcPath(pointAt(a), pointAt(b), rx, ry, isClockwise, large, brush, width, style);
}

void CLxGraphicsManagerD2D::DrawGeometry(const CLxGeometry& geometry, const CLxBrush& brush, double width,
                                         const CLxStrokeStyle* style)
{
    PaintGeometry(geometry, brush, false, width, style);
}

void CLxGraphicsManagerD2D::FillGeometry(const CLxGeometry& geometry, const CLxBrush& brush)
{
    // The width and the style are not used when filling.
    PaintGeometry(geometry, brush, true, 1.0, nullptr);
}

void CLxGraphicsManagerD2D::PaintGeometry(const CLxGeometry& geometry, const CLxBrush& brush, bool fill, double width,
                                          const CLxStrokeStyle* style)
{
    if (!CanDraw(brush))
        return;
    ID2D1Geometry* native = NativeGeometry(geometry);
    if (native == nullptr)
        return;
    // The bounds of the native geometry serve as the gradient's rectangle, so one path covers
    // every kind of geometry.
    const CLxGraphicsRect reference = NativeBounds(native, geometry);
    ID2D1Brush* nativeBrush = PrepareBrush(brush, &reference);
    // A missing brush skips the painting but does not return, because the geometry may still have
    // to be dropped below.
    if (nativeBrush != nullptr) {
        const CLxOpacityScope opacity(brush, m_opacityOverride);
        if (fill)
            m_current->FillGeometry(native, nativeBrush, nullptr);
        else
            m_current->DrawGeometry(native, nativeBrush, static_cast<float>(width), ChooseStroke(style, width));
    }
    // A geometry made under the origin is made again for later drawing without it.
    if (m_useOrigin)
        DestroyGeometry(const_cast<CLxGeometry&>(geometry));
}

void CLxGraphicsManagerD2D::FillGeometryPair(const CLxBrush& brush, const CLxGeometry& outer, const CLxGeometry& inner)
{
    if (m_current == nullptr)
        return;
    // This call must come before the third handle is read on the next line, since it is what
    // creates the handles.
    auto* main = static_cast<ID2D1Brush*>(CreateBrush(const_cast<CLxBrush&>(brush)));
    auto* bevel = static_cast<ID2D1Brush*>(PaintingBrush(brush).GetNativeHandle3());
    ID2D1Geometry* first = NativeGeometry(outer);
    ID2D1Geometry* second = NativeGeometry(inner);
    // One missing piece stops the pair, so the outer shape is not left painted without its inner
    // one.
    if (main == nullptr || bevel == nullptr || first == nullptr || second == nullptr)
        return;
    // The outer shape goes first with the bevel brush; the inner one then covers its middle and
    // leaves the rim. Each brush gets its axis from the bounds of the shape it fills.
    LayAxis(bevel, 1, NativeBounds(first, outer));
    m_current->FillGeometry(first, bevel, nullptr);
    LayAxis(main, 1, NativeBounds(second, inner));
    m_current->FillGeometry(second, main, nullptr);
}
