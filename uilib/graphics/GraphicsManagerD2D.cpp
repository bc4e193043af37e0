// The Direct2D graphics manager: loading the factories, binding, the drawing pass, off-screen pictures,
// clearing, anti-aliasing, rotation, geometries and clipping.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerD2D.h"

#include "framework/Platform.h"
#include "framework/View.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/graphics/GraphicsD2DSupport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

// Implements the drawing manager on top of a Direct2D DC render target. The libraries and
// factories are process-wide and loaded on first need; each manager that has no parent owns one DC
// target, which is bound to a window or printer context and drawn on between BeginDraw and EndDraw
// through m_current. Printing is drawn into a memory bitmap that EndDraw copies to the page, and
// an off-screen manager draws into a bitmap target made from its parent's and hands the bitmap to
// its image at EndDraw. Geometries become native objects on first use and stay bound to their
// descriptions. Clipping is kept as one pushed rectangle or one pushed layer, undone before the
// pass ends.
IMPLEMENT_DYNCREATE(CLxGraphicsManagerD2D, CLxGraphicsManager)

namespace {

// The imaging factory's class (the platform's value, kept here so no import library is needed).
const CLSID kWicFactoryClass = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};

using CreateD2DFactoryProc = HRESULT(WINAPI*)(D2D1_FACTORY_TYPE, REFIID, const D2D1_FACTORY_OPTIONS*, void**);
using CreateWriteFactoryProc = HRESULT(WINAPI*)(DWRITE_FACTORY_TYPE, REFIID, IUnknown**);

// The process-wide libraries and factories shared by every Direct2D manager.
struct D2DProcessState {
    // Set only when LoadDirect2DFactories reaches its end. The text and imaging factories can
    // still be null then, so their users have to test for it.
    BOOL loaded = FALSE;
    HMODULE direct2D = nullptr;
    HMODULE directWrite = nullptr;
    ID2D1Factory* factory = nullptr;
    // Replaced by the desktop's value at load; BindDCWithRect multiplies it by the manager's
    // scale.
    float dpiX = 96.0f;
    float dpiY = 96.0f;
    IDWriteFactory* writeFactory = nullptr;
    // Not made by the load but by the first GetGdiInterop call.
    IDWriteGdiInterop* gdiInterop = nullptr;
    IWICImagingFactory* imagingFactory = nullptr;
    // Settings of the library, kept across a release of the factories.
    BOOL softwareRendering = FALSE;
    BOOL gdiCompatibleText = FALSE;
    BOOL lineSnapping = TRUE;
    // Read only when the matching module handle is null, so a new name counts from the next real
    // load.
    CString direct2DName = L"D2D1.dll";
    CString directWriteName = L"DWrite.dll";
};

D2DProcessState& D2DState()
{
    // A function-local static is constructed on the first call, so the state is ready even for a
    // caller running during static initialisation.
    static D2DProcessState state;
    return state;
}

D2D1_COMBINE_MODE CombineModeOf(int mode)
{
    // RGN_OR and any other value, RGN_COPY included, end up as a union.
    switch (mode) {
    case RGN_AND: return D2D1_COMBINE_MODE_INTERSECT;
    case RGN_XOR: return D2D1_COMBINE_MODE_XOR;
    case RGN_DIFF: return D2D1_COMBINE_MODE_EXCLUDE;
    default: return D2D1_COMBINE_MODE_UNION;
    }
}

D2D1_POINT_2F ToD2DPoint(const CLxPoint& p, const CLxPoint& offset)
{
    // The offset is added in doubles and the sum narrowed once, which loses less than adding two
    // floats.
    return D2D1::Point2F(static_cast<float>(p.x + offset.x), static_cast<float>(p.y + offset.y));
}

enum class PointsFigure { Straight, Curved, Spline };

// A polygon's figure: straight edges, or (curved) cubic pieces three points at a time, the last point repeated for
// a short tail; a spline takes only whole pieces. The first point falls on a pixel centre.
void AddPointsFigure(ID2D1GeometrySink* sink, const CLxPointsArray& points, BOOL isClosed, PointsFigure kind,
                     const CLxPoint& offset)
{
    const INT_PTR count = points.GetSize();
    // Only the first point is snapped, for example (10.8, 4.2) to (10.5, 4.5); the others keep
    // their fractions. With no points the negated offset cancels the one ToD2DPoint adds, so the
    // figure starts at (0, 0).
    const CLxPoint first = count > 0 ? CLxPoint(std::trunc(points[0].x) + 0.5, std::trunc(points[0].y) + 0.5)
                                     : CLxPoint(-offset.x, -offset.y);
    sink->BeginFigure(ToD2DPoint(first, offset), D2D1_FIGURE_BEGIN_FILLED);
    if (kind == PointsFigure::Spline) {
        // Eight points give 7 / 3 = 2 pieces from points 1 to 6, and point 7 is dropped. An empty
        // array gives -1 / 3 = 0 pieces.
        for (INT_PTR k = 0; k < (count - 1) / 3; ++k)
            sink->AddBezier(D2D1::BezierSegment(ToD2DPoint(points[3 * k + 1], offset),
                                                ToD2DPoint(points[3 * k + 2], offset),
                                                ToD2DPoint(points[3 * k + 3], offset)));
    } else if (kind == PointsFigure::Curved) {
        // The index advances inside the inner loop, and the clamp repeats the last point: six
        // points give the pieces 1, 2, 3 and 4, 5, 5, after which i is 7 and the loop ends.
        for (INT_PTR i = 1; i < count;) {
            D2D1_POINT_2F p[3];
            for (D2D1_POINT_2F& point : p)
                point = ToD2DPoint(points[std::min(i++, count - 1)], offset);
            sink->AddBezier(D2D1::BezierSegment(p[0], p[1], p[2]));
        }
    } else {
        for (INT_PTR i = 1; i < count; ++i)
            sink->AddLine(ToD2DPoint(points[i], offset));
    }
    // An open end only leaves out the closing edge of the outline; when filled, the figure is
    // still treated as closed.
    sink->EndFigure(isClosed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
}

// The figure of a polygon or spline geometry; false for any other kind.
bool AddPointsGeometryFigure(ID2D1GeometrySink* sink, CObject* object, const CLxPoint& offset)
{
    if (auto* polygon = DYNAMIC_DOWNCAST(CLxPolygonGeometry, object)) {
        AddPointsFigure(sink, polygon->points, polygon->isClosed,
                        polygon->curveType == 1 ? PointsFigure::Curved : PointsFigure::Straight, offset);
        return true;
    }
    if (auto* spline = DYNAMIC_DOWNCAST(CLxSplineGeometry, object)) {
        AddPointsFigure(sink, spline->points, spline->isClosed, PointsFigure::Spline, offset);
        return true;
    }
    return false;
}

// Wine's Direct2D draws an arc segment as a straight line: there arcs go in as cubic curves.
bool PlatformDrawsArcsStraight()
{
    return AfxRunningUnderWine() != FALSE;
}

// The arc from start as cubic curves of at most a quarter turn each, about the centre the GDI back end finds.
void AddArcAsCurves(ID2D1GeometrySink* sink, const CLxPoint& start, const CLxArcSegment& arc, const CLxPoint& offset)
{
    // The radii are outputs of GetArcCenter, and everything below uses them instead of the
    // segment's own radius.
    double rx = 0.0;
    double ry = 0.0;
    BOOL large = FALSE;
    const CLxPoint c = arc.GetArcCenter(start, rx, ry, large);
    // Without a usable ellipse the divisions below would fail, so a straight line keeps the path
    // connected up to the arc's end.
    if (rx <= 0.0 || ry <= 0.0) {
        sink->AddLine(ToD2DPoint(arc.point, offset));
        return;
    }
    // Angles with y down: a clockwise sweep on the screen grows the angle.
    const double t1 = std::atan2((start.y - c.y) / ry, (start.x - c.x) / rx);
    // Dividing by the radii maps the ellipse to a unit circle, so the angles are the parameters
    // that the lambda at() expects, not the geometric angles of the ellipse.
    const double t2 = std::atan2((arc.point.y - c.y) / ry, (arc.point.x - c.x) / rx);
    const double turn = 2.0 * std::numbers::pi;
    double sweep = t2 - t1;
    // A whole turn is added or taken until the sign fits the direction. Going clockwise from 135
    // to -135 degrees, the difference of -270 becomes 90. Equal angles become a full turn, not an
    // empty arc.
    if (arc.isClockwise) {
        while (sweep <= 0.0)
            sweep += turn;
    } else {
        while (sweep >= 0.0)
            sweep -= turn;
    }
    // The small tolerance keeps rounding noise from adding a piece: a half turn computed as
    // 2.0000000001 quarters still gives 2. An arc of 100 degrees is 1.11 quarters and gives two
    // pieces of 50 degrees.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2.0) - 1e-9)));
    const double step = sweep / pieces;
    // The usual handle length for a cubic that approximates a circular arc, about 0.5523 for a
    // quarter turn. It is negative for a counter-clockwise sweep, which turns the handles round
    // without a separate case.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    auto at = [&](double t) { return CLxPoint(c.x + rx * std::cos(t), c.y + ry * std::sin(t)); };
    for (int i = 0; i < pieces; ++i) {
        const double a = t1 + i * step;
        const double b = a + step;
        const CLxPoint pa = at(a);
        // The last piece ends on the given point itself, so rounding in the sine and cosine leaves
        // no gap before the next segment.
        const CLxPoint pb = i == pieces - 1 ? arc.point : at(b);
        // The tangent at angle t is (-rx sin t, ry cos t): the first handle goes forward along it
        // from pa, the second backward from pb.
        const CLxPoint c1(pa.x - k * rx * std::sin(a), pa.y + k * ry * std::cos(a));
        const CLxPoint c2(pb.x + k * rx * std::sin(b), pb.y - k * ry * std::cos(b));
        sink->AddBezier(D2D1::BezierSegment(ToD2DPoint(c1, offset), ToD2DPoint(c2, offset), ToD2DPoint(pb, offset)));
    }
}

// Writes the path as a single figure. The end of the last segment is tracked in current because
// AddArcAsCurves needs the arc's start, which the sink does not give back. A segment of another
// class adds nothing and leaves current where it was.
void AddComplexFigure(ID2D1GeometrySink* sink, const CLxComplexGeometry& path, const CLxPoint& offset)
{
    CLxPoint current = path.startPoint;
    sink->BeginFigure(ToD2DPoint(path.startPoint, offset), D2D1_FIGURE_BEGIN_FILLED);
    for (INT_PTR i = 0; i < path.GetSegmentCount(); ++i) {
        CObject* segment = path.GetSegment(i);
        if (auto* line = DYNAMIC_DOWNCAST(CLxLineSegment, segment)) {
            sink->AddLine(ToD2DPoint(line->point, offset));
            current = line->point;
        } else if (auto* bezier = DYNAMIC_DOWNCAST(CLxBezierSegment, segment)) {
            sink->AddBezier(D2D1::BezierSegment(ToD2DPoint(bezier->point1, offset), ToD2DPoint(bezier->point2, offset),
                                                ToD2DPoint(bezier->point3, offset)));
            current = bezier->point3;
        } else if (auto* arc = DYNAMIC_DOWNCAST(CLxArcSegment, segment)) {
            // AddArcAsCurves knows no rotation, so a rotated arc goes to the native call even
            // under Wine.
            if (PlatformDrawsArcsStraight() && arc->rotationAngle == 0.0)
                AddArcAsCurves(sink, current, *arc, offset);
            else
                sink->AddArc(D2D1::ArcSegment(
                    ToD2DPoint(arc->point, offset),
                    D2D1::SizeF(static_cast<float>(arc->radius.cx), static_cast<float>(arc->radius.cy)),
                    static_cast<float>(arc->rotationAngle),
                    arc->isClockwise ? D2D1_SWEEP_DIRECTION_CLOCKWISE : D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE,
                    arc->isLargeArc ? D2D1_ARC_SIZE_LARGE : D2D1_ARC_SIZE_SMALL));
            current = arc->point;
        }
    }
    sink->EndFigure(path.isClosed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
}

// The geometry's outline as figures of the sink; false for a class with no description of its own.
bool AddFigures(ID2D1GeometrySink* sink, const CLxGeometry& geometry, const CLxPoint& offset)
{
    // DYNAMIC_DOWNCAST wants a non-const object; the geometry is only read here.
    CObject* object = const_cast<CLxGeometry*>(&geometry);
    auto closedOutline = [&](const CLxPoint& start, std::initializer_list<CLxPoint> corners) {
        sink->BeginFigure(ToD2DPoint(start, offset), D2D1_FIGURE_BEGIN_FILLED);
        for (const CLxPoint& p : corners)
            sink->AddLine(ToD2DPoint(p, offset));
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    };
    if (auto* r = DYNAMIC_DOWNCAST(CLxRectangleGeometry, object)) {
        const CLxGraphicsRect& g = r->rect;
        closedOutline(CLxPoint(g.left, g.top),
                      {CLxPoint(g.right, g.top), CLxPoint(g.right, g.bottom), CLxPoint(g.left, g.bottom)});
    } else if (auto* e = DYNAMIC_DOWNCAST(CLxEllipseGeometry, object)) {
        const CLxGraphicsEllipse& g = e->ellipse;
        // One arc whose ends coincide cannot describe a full ellipse, so two half turns are used:
        // with centre (50, 40) and horizontal radius 30, from (80, 40) to (20, 40) and back. Going
        // through AddComplexFigure also gives the ellipse the curve replacement under Wine.
        CLxComplexGeometry path(CLxPoint(g.center.x + g.radiusX, g.center.y), TRUE);
        path.AddArc(CLxPoint(g.center.x - g.radiusX, g.center.y), g.radiusX, g.radiusY, TRUE, FALSE);
        path.AddArc(path.startPoint, g.radiusX, g.radiusY, TRUE, FALSE);
        AddComplexFigure(sink, path, offset);
    } else if (auto* polygon = DYNAMIC_DOWNCAST(CLxPolygonGeometry, object)) {
        // Without points AddPointsFigure would still open a figure at the origin. Returning false
        // makes CombineGeometry keep its first result instead.
        if (polygon->points.IsEmpty())
            return false;
        AddPointsGeometryFigure(sink, object, offset);
    } else if (auto* spline = DYNAMIC_DOWNCAST(CLxSplineGeometry, object)) {
        if (spline->points.IsEmpty())
            return false;
        AddPointsGeometryFigure(sink, object, offset);
    } else if (auto* complex = DYNAMIC_DOWNCAST(CLxComplexGeometry, object)) {
        if (complex->IsSegmentListEmpty())
            return false;
        AddComplexFigure(sink, *complex, offset);
    } else {
        return false;
    }
    return true;
}

} // namespace

// Loads in stages. Direct2D and its factory are required; DirectWrite and the imaging factory are
// optional, and their failure leaves a null pointer while the call still returns TRUE. A failed
// attempt leaves loaded unset, so the next call tries again and reuses a module handle it already
// has. The two type arguments matter only in the call that really creates the factories.
BOOL CLxGraphicsManagerD2D::LoadDirect2DFactories(int factoryType, int writeFactoryType)
{
    D2DProcessState& state = D2DState();
    if (state.loaded)
        return TRUE;
    // The imaging factory below is made through COM. A thread where COM is already initialised in
    // the same mode returns S_FALSE, which passes; one in the multithreaded apartment returns
    // RPC_E_CHANGED_MODE, and the load fails.
    if (!g_globalUiData.taskbarList.comInitialized) {
        if (FAILED(::CoInitialize(nullptr)))
            return FALSE;
        g_globalUiData.taskbarList.comInitialized = TRUE;
    }
    if (state.direct2D == nullptr)
        state.direct2D = ::LoadLibraryW(state.direct2DName);
    if (state.direct2D == nullptr)
        return FALSE;
    // Looking the entry point up at run time lets the program start where the library is absent;
    // the load then just returns FALSE.
    auto createFactory = reinterpret_cast<CreateD2DFactoryProc>(::GetProcAddress(state.direct2D, "D2D1CreateFactory"));
    if (createFactory == nullptr)
        return FALSE;
    if (FAILED(createFactory(static_cast<D2D1_FACTORY_TYPE>(factoryType), __uuidof(ID2D1Factory), nullptr,
                             reinterpret_cast<void**>(&state.factory)))) {
        state.factory = nullptr;
        return FALSE;
    }
    state.factory->GetDesktopDpi(&state.dpiX, &state.dpiY);
    if (state.directWrite == nullptr)
        state.directWrite = ::LoadLibraryW(state.directWriteName);
    if (state.directWrite != nullptr) {
        auto createWrite =
            reinterpret_cast<CreateWriteFactoryProc>(::GetProcAddress(state.directWrite, "DWriteCreateFactory"));
        // A missing entry point and a failed creation end the same way: no text factory, but
        // drawing still available.
        if (createWrite == nullptr ||
            FAILED(createWrite(static_cast<DWRITE_FACTORY_TYPE>(writeFactoryType), __uuidof(IDWriteFactory),
                               reinterpret_cast<IUnknown**>(&state.writeFactory))))
            state.writeFactory = nullptr;
    }
    if (FAILED(::CoCreateInstance(kWicFactoryClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                  reinterpret_cast<void**>(&state.imagingFactory))))
        state.imagingFactory = nullptr;
    state.loaded = TRUE;
    return TRUE;
}

// Makes a later load possible from the start, for instance under new library names. The COM
// objects go before the libraries, because their Release runs code inside those modules. COM
// itself stays initialised.
void CLxGraphicsManagerD2D::ReleaseDirect2DFactories()
{
    D2DProcessState& state = D2DState();
    if (!state.loaded)
        return;
    LxReleaseCom(state.factory);
    LxReleaseCom(state.gdiInterop);
    LxReleaseCom(state.writeFactory);
    LxReleaseCom(state.imagingFactory);
    if (state.direct2D != nullptr)
        ::FreeLibrary(state.direct2D);
    if (state.directWrite != nullptr)
        ::FreeLibrary(state.directWrite);
    state.direct2D = nullptr;
    state.directWrite = nullptr;
    state.loaded = FALSE;
}

// A null name leaves the current one unchanged. Call it before the first load or after
// ReleaseDirect2DFactories, since a library already loaded is not replaced.
void CLxGraphicsManagerD2D::SetLibraryNames(LPCWSTR direct2D, LPCWSTR directWrite)
{
    if (direct2D != nullptr)
        D2DState().direct2DName = direct2D;
    if (directWrite != nullptr)
        D2DState().directWriteName = directWrite;
}

// Does not load anything: the result is null until LoadDirect2DFactories has succeeded. The
// pointer is borrowed from the process state, so the caller must not release it.
ID2D1Factory* CLxGraphicsManagerD2D::GetFactory()
{
    return D2DState().factory;
}

IDWriteFactory* CLxGraphicsManagerD2D::GetWriteFactory()
{
    return D2DState().writeFactory;
}

IWICImagingFactory* CLxGraphicsManagerD2D::GetImagingFactory()
{
    return D2DState().imagingFactory;
}

// Created on the first request and then kept until the factories are released. It is null without
// DirectWrite, and a failed creation is tried again on the next call.
IDWriteGdiInterop* CLxGraphicsManagerD2D::GetGdiInterop()
{
    D2DProcessState& state = D2DState();
    if (state.gdiInterop == nullptr && state.writeFactory != nullptr &&
        FAILED(state.writeFactory->GetGdiInterop(&state.gdiInterop)))
        state.gdiInterop = nullptr;
    return state.gdiInterop;
}

// Read when a manager is constructed without parameters; a render target that already exists keeps
// its type.
void CLxGraphicsManagerD2D::SetSoftwareRendering(BOOL enable)
{
    D2DState().softwareRendering = enable;
}

BOOL CLxGraphicsManagerD2D::IsSoftwareRendering()
{
    return D2DState().softwareRendering;
}

void CLxGraphicsManagerD2D::SetGdiCompatibleText(BOOL enable)
{
    D2DState().gdiCompatibleText = enable;
}

BOOL CLxGraphicsManagerD2D::IsGdiCompatibleText()
{
    return D2DState().gdiCompatibleText;
}

void CLxGraphicsManagerD2D::SetLineSnapping(BOOL enable)
{
    D2DState().lineSnapping = enable;
}

BOOL CLxGraphicsManagerD2D::IsLineSnapping()
{
    return D2DState().lineSnapping;
}

// Parameters, when given, win even with their zero default: useSoftwareRendering 0 gives the
// default type although SetSoftwareRendering(TRUE) was called.
int CLxGraphicsManagerD2D::RenderTargetTypeFor(const CLxGraphicsManagerParams* params)
{
    const BOOL software = params != nullptr ? params->useSoftwareRendering : D2DState().softwareRendering;
    return software ? D2D1_RENDER_TARGET_TYPE_SOFTWARE : D2D1_RENDER_TARGET_TYPE_DEFAULT;
}

// Creates the render target once; later contexts are only bound to it. A failed load or creation
// raises no error here and shows up in IsValid. With a context and a target the drawing pass is
// already begun, so the caller can draw at once and finish with EndDraw or by deleting the
// manager.
CLxGraphicsManagerD2D::CLxGraphicsManagerD2D(CDC* dc, BOOL isWindow, const CLxGraphicsManagerParams* params)
{
    Construct();
    if (LoadDirect2DFactories(0, 1)) {
        m_capabilities = 63;
        // A DC render target takes this format with alpha either ignored or premultiplied; ignored
        // is the choice unless the parameters ask for the other.
        D2D1_RENDER_TARGET_PROPERTIES props =
            D2D1::RenderTargetProperties(static_cast<D2D1_RENDER_TARGET_TYPE>(RenderTargetTypeFor(params)),
                                         D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE));
        if (params != nullptr) {
            if (params->usePremultipliedAlpha)
                props.pixelFormat.alphaMode = D2D1_ALPHA_MODE_PREMULTIPLIED;
            props.dpiX = params->dpiX;
            props.dpiY = params->dpiY;
        }
        if (FAILED(GetFactory()->CreateDCRenderTarget(&props, &m_dcTarget)))
            m_dcTarget = nullptr;
    }
    // Runs for a null context too, which clears the failure flag and records that nothing is
    // bound.
    BindDC(dc, isWindow);
    if (dc != nullptr && m_dcTarget != nullptr)
        BeginDraw();
}

// Makes no target of its own: BeginDraw creates one from the parent's, so CreateOffScreenManager
// has to set the parent before it begins the pass.
CLxGraphicsManagerD2D::CLxGraphicsManagerD2D(const CLxGraphicsRect& rect, CLxImage* image)
    : CLxGraphicsManager(rect, image)
{
    Construct();
}

void CLxGraphicsManagerD2D::Construct()
{
    m_type = KindDirect2D;
    m_clipGeometry.isClosed = TRUE;
}

// EndDraw comes first, as presenting the picture still needs the targets, the clip and the print
// buffer that are released afterwards.
CLxGraphicsManagerD2D::~CLxGraphicsManagerD2D()
{
    EndDraw();
    // Geometries made through an off-screen manager are bound to its parent, so only a manager
    // without a parent empties its list. An off-screen one takes just its clip geometry out of the
    // parent's list, which would otherwise point at a member about to disappear.
    if (m_parentManager == nullptr) {
        ReleaseResources(FALSE);
    } else if (!m_clipGeometry.IsEmpty()) {
        m_parentManager->DetachResource(&m_clipGeometry);
        m_clipGeometry.Set(nullptr, nullptr);
    }
    // Once the factories are released their libraries are unloaded as well, and a Release call
    // would then jump into code that is gone.
    if (GetFactory() != nullptr) {
        LxReleaseCom(m_dcTarget);
        LxReleaseCom(m_bitmapTarget);
    }
    ReleasePrintBuffer();
}

// The cast holds because CreateOffScreenManager gives a child the same class as its parent.
CLxGraphicsManagerD2D* CLxGraphicsManagerD2D::Root()
{
    CLxGraphicsManager* root = this;
    while (root->GetParentManager() != nullptr)
        root = root->GetParentManager();
    return static_cast<CLxGraphicsManagerD2D*>(root);
}

// Two managers belong together when their parent chains end at the same manager. A resource not
// bound to any manager counts as shared.
BOOL CLxGraphicsManagerD2D::SharesRoot(const CLxGraphicsResource& resource) const
{
    CLxGraphicsManager* creator = resource.GetManager();
    if (creator == nullptr)
        return TRUE;
    while (creator->GetParentManager() != nullptr)
        creator = creator->GetParentManager();
    return creator == const_cast<CLxGraphicsManagerD2D*>(this)->Root();
}

// Asking can itself load the libraries. An off-screen manager has no DC target and is judged by
// having a parent.
BOOL CLxGraphicsManagerD2D::IsValid() const
{
    // A drawing manager without its DC render target would draw nothing (Wine without a display refuses the
    // target with DXGI_ERROR_UNSUPPORTED): the factory then falls back as for a missing library.
    return LoadDirect2DFactories(0, 1) && (m_parentManager != nullptr || m_dcTarget != nullptr);
}

// Finds the rectangle to bind: the page for a printer, the client area for a window. A memory
// context belongs to no window and fails here, so it has to be bound with BindDCWithRect and an
// explicit rectangle. After a failure BeginDraw refuses to start.
void CLxGraphicsManagerD2D::BindDC(CDC* dc, BOOL /*isWindow*/)
{
    m_bindFailed = FALSE;
    m_boundDC = dc;
    if (dc == nullptr)
        return;
    CRect rect;
    if (dc->IsPrinting()) {
        if (m_printInfo != nullptr) {
            // Only the size is taken, since the target is a buffer starting at (0, 0). A drawing
            // rectangle from (100, 50) to (700, 850) gives a 600 by 800 buffer, which EndPrintPass
            // places at (100, 50).
            rect.SetRect(0, 0, m_printInfo->m_rectDraw.Width(), m_printInfo->m_rectDraw.Height());
        } else {
            // In print preview the output context is the screen while the attribute context
            // describes the printer, so the page size is asked of the latter.
            const HDC attrib = dc->m_hAttribDC != nullptr ? dc->m_hAttribDC : dc->GetSafeHdc();
            rect.SetRect(0, 0, ::GetDeviceCaps(attrib, HORZRES), ::GetDeviceCaps(attrib, VERTRES));
        }
    } else {
        // Any window will do, the framework's own or not.
        CWnd* window = CWnd::FromHandle(::WindowFromDC(dc->GetSafeHdc()));
        if (window == nullptr || window->GetSafeHwnd() == nullptr) {
            m_bindFailed = TRUE;
            return;
        }
        window->GetClientRect(&rect);
    }
    BindDCWithRect(dc, rect);
}

void CLxGraphicsManagerD2D::BindDCWithRect(CDC* dc, const CRect& rect)
{
    m_bindFailed = FALSE;
    // An off-screen pass is running on its own bitmap and must not be redirected.
    if (m_bitmapTarget != nullptr)
        return;
    m_boundDC = dc;
    if (m_dcTarget == nullptr || dc == nullptr)
        return;
    // Scale 0 leaves the resolution alone and 1 restores the default. With 1.5 on a 96 dpi desktop
    // the target gets 144 dpi, so 100 units cover 150 pixels.
    if (m_scale > 0.0) {
        const D2DProcessState& state = D2DState();
        if (m_scale == 1.0)
            m_dcTarget->SetDpi(0.0f, 0.0f);
        else
            m_dcTarget->SetDpi(static_cast<float>(m_scale * state.dpiX), static_cast<float>(m_scale * state.dpiY));
    }
    // Starting from failure means that a memory context or bitmap that cannot be made is reported
    // just like a refused bind.
    HRESULT hr = E_FAIL;
    if (dc->IsPrinting()) {
        ReleasePrintBuffer();
        if (m_printDC.CreateCompatibleDC(nullptr)) {
            m_printBitmap.Attach(CreateDIB32(CSize(rect.Width(), rect.Height())));
            if (m_printBitmap.GetSafeHandle() != nullptr) {
                // The bitmap must be selected before the bind so that the target draws into it;
                // the previous one is remembered for ReleasePrintBuffer.
                m_previousBitmap = ::SelectObject(m_printDC.GetSafeHdc(), m_printBitmap.GetSafeHandle());
                hr = m_dcTarget->BindDC(m_printDC.GetSafeHdc(), &rect);
            }
        }
    } else {
        hr = m_dcTarget->BindDC(dc->GetSafeHdc(), &rect);
    }
    if (FAILED(hr)) {
        m_bindFailed = TRUE;
        ReleasePrintBuffer();
    }
}

// A bitmap cannot be deleted while selected into a context, hence the order: restore the old one,
// delete the context, delete the bitmap. Without a buffer there is nothing to undo, so it can be
// called at any time.
void CLxGraphicsManagerD2D::ReleasePrintBuffer()
{
    if (m_printDC.GetSafeHdc() != nullptr) {
        if (m_previousBitmap != nullptr)
            ::SelectObject(m_printDC.GetSafeHdc(), m_previousBitmap);
        m_printDC.DeleteDC();
    }
    m_previousBitmap = nullptr;
    m_printBitmap.DeleteObject();
}

// Chooses the target of the pass and stores it in m_current, which the drawing, clipping and
// clearing calls here test before doing anything. FALSE means that no pass was started.
BOOL CLxGraphicsManagerD2D::BeginDraw()
{
    if (m_bindFailed)
        return FALSE;
    if (m_offScreenImage != nullptr && m_parentManager != nullptr) {
        auto* parent = static_cast<CLxGraphicsManagerD2D*>(m_parentManager);
        if (parent->m_dcTarget == nullptr)
            return FALSE;
        const D2D1_SIZE_F size =
            D2D1::SizeF(static_cast<float>(m_offScreenRect.Width()), static_cast<float>(m_offScreenRect.Height()));
        // Premultiplied alpha lets unpainted parts of the picture stay transparent, whatever alpha
        // mode the parent's target has.
        const D2D1_PIXEL_FORMAT format = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
        if (FAILED(parent->m_dcTarget->CreateCompatibleRenderTarget(
                &size, nullptr, &format, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_GDI_COMPATIBLE, &m_bitmapTarget)) ||
            m_bitmapTarget == nullptr) {
            m_bitmapTarget = nullptr;
            return FALSE;
        }
        // A plain copy without a reference of its own, so EndDraw has to reset it when it releases
        // the bitmap target.
        m_current = m_bitmapTarget;
    } else {
        m_current = m_dcTarget;
    }
    if (m_current == nullptr)
        return FALSE;
    m_current->BeginDraw();
    return TRUE;
}

long CLxGraphicsManagerD2D::EndTargetDraw()
{
    return m_current->EndDraw();
}

// The order matters. The clip is popped first, because Direct2D reports an error for a pass ended
// with a push still open. The bitmap is fetched after the target has finished drawing and before
// it is released, and the print buffer is copied last. Outside a pass the call returns at once, so
// it may be repeated.
void CLxGraphicsManagerD2D::EndDraw()
{
    if (m_current == nullptr)
        return;
    ReleaseClipArea();
    // A lost device invalidates every native object made from the target: drop them, they come back on use.
    if (EndTargetDraw() == static_cast<long>(D2DERR_RECREATE_TARGET)) {
        // The walk uses a copy because unbinding a resource edits m_resourceList.
        CPtrList resources;
        resources.AddTail(&m_resourceList);
        for (POSITION pos = resources.GetHeadPosition(); pos != nullptr;)
            static_cast<CLxGraphicsResource*>(resources.GetNext(pos))->Destroy(FALSE);
        m_resourceList.RemoveAll();
    }
    if (m_bitmapTarget != nullptr && m_offScreenImage != nullptr) {
        // The image's earlier native object goes before the new one is bound. GetBitmap adds a
        // reference, so the bitmap survives the release of its target below.
        DestroyImage(*m_offScreenImage);
        ID2D1Bitmap* bitmap = nullptr;
        m_bitmapTarget->GetBitmap(&bitmap);
        m_offScreenImage->Set(this, bitmap);
    }
    LxReleaseCom(m_bitmapTarget);
    m_current = nullptr;
    EndPrintPass();
}

// Copies the finished buffer to the printer, and only when the bound context is printing and a
// buffer exists. The buffer is released in either case, so each printing pass needs a new bind.
void CLxGraphicsManagerD2D::EndPrintPass()
{
    if (m_printBitmap.GetSafeHandle() != nullptr && m_boundDC != nullptr && m_boundDC->IsPrinting() &&
        m_printDC.GetSafeHdc() != nullptr) {
        BITMAP info{};
        m_printBitmap.GetObject(sizeof(info), &info);
        CPoint origin(0, 0);
        if (m_printInfo != nullptr)
            origin = m_printInfo->m_rectDraw.TopLeft();
        SetBitmapRectAlpha(CRect(origin, CSize(info.bmWidth, info.bmHeight)), m_printBitmap, 255);
        const int oldMode = m_boundDC->SetStretchBltMode(HALFTONE);
        m_boundDC->BitBlt(origin.x, origin.y, info.bmWidth, info.bmHeight, &m_printDC, 0, 0, SRCCOPY);
        m_boundDC->SetStretchBltMode(oldMode);
    }
    ReleasePrintBuffer();
}

// Direct2D limits a clear to a pushed axis-aligned clip, so after SetClipRect with RGN_COPY only
// that rectangle is filled.
void CLxGraphicsManagerD2D::Clear(const CLxGraphicsColor& color)
{
    if (m_current == nullptr)
        return;
    const CLxGraphicsColor fill = color.IsEmpty() ? CLxGraphicsColor(g_globalUiData.barWindowColor) : color;
    const D2D1_COLOR_F value = LxD2DColor(fill);
    m_current->Clear(&value);
}

// The parent must outlive the new manager, which uses it to create its target and geometries and
// again in its destructor.
CLxGraphicsManager* CLxGraphicsManagerD2D::CreateOffScreenManager(const CLxGraphicsRect& rect, CLxImage* image)
{
    if (m_dcTarget == nullptr || rect.IsEmpty())
        return nullptr;
    auto* manager = new CLxGraphicsManagerD2D(rect, image);
    manager->m_capabilities = m_capabilities;
    // Needed before BeginDraw, which tells an off-screen pass by the parent and builds the bitmap
    // target from it.
    manager->m_parentManager = this;
    manager->EnableAntialiasing(IsAntialiasingEnabled());
    manager->m_forceAlphaFill = m_forceAlphaFill;
    manager->BeginDraw();
    return manager;
}

void CLxGraphicsManagerD2D::EnableAntialiasing(BOOL enable)
{
    if (m_current != nullptr)
        m_current->SetAntialiasMode(enable ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED);
}

BOOL CLxGraphicsManagerD2D::IsAntialiasingEnabled() const
{
    return m_current != nullptr && m_current->GetAntialiasMode() == D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
}

// The angle is negated because y grows downward, and the translation keeps the centre in place.
// With 90 degrees about (10, 10), c is 0 and s is -1, and the point (20, 10) moves to (10, 0),
// straight above the centre. Each call replaces the previous transform, so angle 0 switches the
// rotation off.
void CLxGraphicsManagerD2D::SetRotation(double angle, const CLxPoint& center)
{
    if (m_current == nullptr)
        return;
    const double radians = -angle * std::numbers::pi / 180.0;
    double c = std::cos(radians);
    double s = std::sin(radians);
    // The cosine of 90 degrees comes out as a tiny non-zero number; rounding to whole values keeps
    // quarter turns exactly aligned with the pixels.
    if (std::fmod(angle, 90.0) == 0.0) {
        c = std::floor(c + 0.5);
        s = std::floor(s + 0.5);
    }
    const D2D1_MATRIX_3X2_F matrix =
        D2D1::Matrix3x2F(static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s), static_cast<float>(c),
                         static_cast<float>(center.x - (c * center.x - s * center.y)),
                         static_cast<float>(center.y - (s * center.x + c * center.y)));
    m_current->SetTransform(&matrix);
}

// Positions go through X and Y, while lengths such as radii are cast directly, since the origin
// shift must not change a size.
float CLxGraphicsManagerD2D::X(double x) const
{
    return static_cast<float>(m_useOrigin ? x + m_origin.x : x);
}

float CLxGraphicsManagerD2D::Y(double y) const
{
    return static_cast<float>(m_useOrigin ? y + m_origin.y : y);
}

double CLxGraphicsManagerD2D::SnapValue(double v) const
{
    // Moves a coordinate to the centre of its pixel: 10.8 becomes 10.5, where a line one pixel
    // wide covers exactly 10 to 11. Truncation goes toward zero, so -0.3 becomes 0.5.
    return std::trunc(v) + 0.5;
}

// Geometries.

LPVOID CLxGraphicsManagerD2D::CreateGeometry(CLxGeometry& geometry)
{
    // The native object is bound to the parent and so does not depend on the life of an off-screen
    // manager.
    if (m_parentManager != nullptr)
        return m_parentManager->CreateGeometry(geometry);
    // An object already built is reused as it is, so a changed description takes effect only after
    // DestroyGeometry. A manager with another root gets null instead of a foreign object.
    if (geometry.GetNativeHandle() != nullptr)
        return SharesRoot(geometry) ? geometry.GetNativeHandle() : nullptr;
    if (GetFactory() == nullptr)
        return nullptr;
    ID2D1Geometry* native = BuildGeometry(geometry);
    // The geometry now holds the only reference; callers get a borrowed pointer and must call
    // AddRef to keep it longer.
    if (native != nullptr)
        geometry.Set(this, native);
    return native;
}

// Rectangles, ellipses and rounded rectangles have native classes of their own; polygons, splines
// and segment paths are written into a path geometry. The caller owns the returned reference and
// must have checked that the factory exists.
ID2D1Geometry* CLxGraphicsManagerD2D::BuildGeometry(const CLxGeometry& geometry)
{
    ID2D1Factory* factory = GetFactory();
    CObject* object = const_cast<CLxGeometry*>(&geometry);
    if (auto* r = DYNAMIC_DOWNCAST(CLxRectangleGeometry, object)) {
        ID2D1RectangleGeometry* native = nullptr;
        const D2D1_RECT_F rect = D2D1::RectF(X(r->rect.left), Y(r->rect.top), X(r->rect.right), Y(r->rect.bottom));
        return SUCCEEDED(factory->CreateRectangleGeometry(&rect, &native)) ? native : nullptr;
    }
    if (auto* e = DYNAMIC_DOWNCAST(CLxEllipseGeometry, object)) {
        ID2D1EllipseGeometry* native = nullptr;
        const D2D1_ELLIPSE ellipse =
            D2D1::Ellipse(D2D1::Point2F(X(e->ellipse.center.x), Y(e->ellipse.center.y)),
                          static_cast<float>(e->ellipse.radiusX), static_cast<float>(e->ellipse.radiusY));
        return SUCCEEDED(factory->CreateEllipseGeometry(&ellipse, &native)) ? native : nullptr;
    }
    if (auto* rr = DYNAMIC_DOWNCAST(CLxRoundedRectangleGeometry, object)) {
        ID2D1RoundedRectangleGeometry* native = nullptr;
        const CLxGraphicsRoundedRect& g = rr->roundedRect;
        const D2D1_ROUNDED_RECT rounded =
            D2D1::RoundedRect(D2D1::RectF(X(g.rect.left), Y(g.rect.top), X(g.rect.right), Y(g.rect.bottom)),
                              static_cast<float>(g.radiusX), static_cast<float>(g.radiusY));
        return SUCCEEDED(factory->CreateRoundedRectangleGeometry(&rounded, &native)) ? native : nullptr;
    }
    ID2D1PathGeometry* path = nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (FAILED(factory->CreatePathGeometry(&path)))
        return nullptr;
    if (FAILED(path->Open(&sink))) {
        path->Release();
        return nullptr;
    }
    // Direct2D accepts the fill mode only before the first figure is begun.
    sink->SetFillMode(geometry.isWinding ? D2D1_FILL_MODE_WINDING : D2D1_FILL_MODE_ALTERNATE);
    const CLxPoint offset = m_useOrigin ? m_origin : CLxPoint(0.0, 0.0);
    bool built = AddPointsGeometryFigure(sink, object, offset);
    if (!built) {
        auto* complex = DYNAMIC_DOWNCAST(CLxComplexGeometry, object);
        if (complex != nullptr)
            AddComplexFigure(sink, *complex, offset);
        built = complex != nullptr;
    }
    // A path geometry can be used only after its sink is closed.
    sink->Close();
    sink->Release();
    // A class with no figure yields null and not an empty path; this relies on LxReleaseCom
    // resetting the pointer it is given.
    if (!built)
        LxReleaseCom(path);
    return path;
}

// After the factories are gone the native pointer is only forgotten, not released. The geometry is
// unbound in both cases and can be built again later.
BOOL CLxGraphicsManagerD2D::DestroyGeometry(CLxGeometry& geometry)
{
    if (GetFactory() != nullptr) {
        auto* native = static_cast<ID2D1Geometry*>(geometry.GetNativeHandle());
        if (native != nullptr)
            native->Release();
    }
    geometry.Set(nullptr, nullptr);
    return TRUE;
}

// The const is cast away because building binds the native object to the geometry; the described
// shape does not change.
ID2D1Geometry* CLxGraphicsManagerD2D::NativeGeometry(const CLxGeometry& geometry)
{
    return static_cast<ID2D1Geometry*>(CreateGeometry(const_cast<CLxGeometry&>(geometry)));
}

void CLxGraphicsManagerD2D::CombineGeometry(CLxGeometry& result, const CLxGeometry& geometry1,
                                            const CLxGeometry& geometry2, int mode)
{
    if (m_current == nullptr || GetFactory() == nullptr)
        return;
    ID2D1Geometry* first = NativeGeometry(geometry1);
    ID2D1Geometry* second = NativeGeometry(geometry2);
    if (first == nullptr || second == nullptr)
        return;
    ID2D1PathGeometry* path = nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (FAILED(GetFactory()->CreatePathGeometry(&path)))
        return;
    if (FAILED(path->Open(&sink))) {
        path->Release();
        return;
    }
    // Curves are flattened to within 0.25 of a unit. The order of operands counts for the exclude
    // mode, which keeps what lies in the first but not in the second.
    const HRESULT combined = first->CombineWithGeometry(second, CombineModeOf(mode), nullptr, 0.25f, sink);
    sink->Close();
    sink->Release();
    // An empty result is legitimate for an intersection or a difference, so the fallback below is
    // limited to the other two modes.
    UINT32 figures = 0;
    path->GetFigureCount(&figures);
    ID2D1Geometry* native = path;
    const D2D1_COMBINE_MODE combineMode = CombineModeOf(mode);
    // Wine's Direct2D combines nothing: an exclusive or, or a union, of two described shapes is also the path
    // of both outlines filled alternately, or by winding.
    if ((FAILED(combined) || figures == 0) &&
        (combineMode == D2D1_COMBINE_MODE_XOR || combineMode == D2D1_COMBINE_MODE_UNION)) {
        ID2D1PathGeometry* both = nullptr;
        ID2D1GeometrySink* bothSink = nullptr;
        const CLxPoint offset = m_useOrigin ? m_origin : CLxPoint(0.0, 0.0);
        if (SUCCEEDED(GetFactory()->CreatePathGeometry(&both)) && SUCCEEDED(both->Open(&bothSink))) {
            // An overlap is enclosed twice. Alternate filling treats two as outside, which is the
            // exclusive or; winding adds two outlines of the same direction to 2, which is not
            // zero and stays filled. The rectangle and ellipse outlines of AddFigures both run
            // clockwise.
            bothSink->SetFillMode(combineMode == D2D1_COMBINE_MODE_XOR ? D2D1_FILL_MODE_ALTERNATE
                                                                       : D2D1_FILL_MODE_WINDING);
            const bool described = AddFigures(bothSink, geometry1, offset) && AddFigures(bothSink, geometry2, offset);
            bothSink->Close();
            bothSink->Release();
            // Ownership moves to native, and clearing both keeps the release below from dropping
            // it. If either shape has no description, the first path stays the result.
            if (described) {
                path->Release();
                native = both;
                both = nullptr;
            }
        }
        LxReleaseCom(both);
    }
    // The result may also be an operand, as when SetClipGeometry combines the clip with itself as
    // target, so its old native object must last until the combination is finished.
    DestroyGeometry(result);
    result.Set(this, native);
}

void CLxGraphicsManagerD2D::GetGeometryBoundingRect(const CLxGeometry& geometry, CLxGraphicsRect& rect)
{
    rect = CLxGraphicsRect();
    ID2D1Geometry* native = NativeGeometry(geometry);
    if (native != nullptr)
        rect = NativeBounds(native, geometry);
}

CLxGraphicsRect CLxGraphicsManagerD2D::NativeBounds(ID2D1Geometry* native, const CLxGeometry& geometry) const
{
    D2D1_RECT_F bounds{};
    if (SUCCEEDED(native->GetBounds(nullptr, &bounds)))
        return CLxGraphicsRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    // Wine measures no ellipse or rounded rectangle (GetBounds is a stub there): the description tells.
    CObject* object = const_cast<CLxGeometry*>(&geometry);
    CLxGraphicsRect described;
    if (auto* e = DYNAMIC_DOWNCAST(CLxEllipseGeometry, object))
        described = e->ellipse.GetBoundingRect();
    else if (auto* rr = DYNAMIC_DOWNCAST(CLxRoundedRectangleGeometry, object))
        described = rr->roundedRect.rect;
    else if (auto* r = DYNAMIC_DOWNCAST(CLxRectangleGeometry, object))
        described = r->rect;
    else
        return CLxGraphicsRect();
    // The native object was built with the origin shift, so the described bounds need the same
    // shift to agree with measured ones.
    return CLxGraphicsRect(X(described.left), Y(described.top), X(described.right), Y(described.bottom));
}

// Clipping.

void CLxGraphicsManagerD2D::SetClipRect(const CLxGraphicsRect& rect, int mode)
{
    if (m_current == nullptr)
        return;
    if (m_clipRectPushed) {
        m_current->PopAxisAlignedClip();
        m_clipRectPushed = FALSE;
    }
    m_clipRect = CLxGraphicsRect();
    // A plain rectangle needs no layer, which is the costlier way to clip. ReleaseClipArea first
    // pops a layer that may still be pushed, keeping pushes and pops balanced.
    if (mode == RGN_COPY) {
        ReleaseClipArea();
        const D2D1_RECT_F clip = D2D1::RectF(X(rect.left), Y(rect.top), X(rect.right), Y(rect.bottom));
        m_current->PushAxisAlignedClip(&clip, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
        m_clipRect = rect;
        m_clipRectPushed = TRUE;
        return;
    }
    CLxRectangleGeometry geometry(rect);
    SetClipGeometry(geometry, mode);
    // The local geometry can give up its native object here, because the clip holds its own
    // reference or a newly combined path.
    DestroyGeometry(geometry);
}

void CLxGraphicsManagerD2D::SetClipGeometry(const CLxGeometry& geometry, int mode)
{
    if (m_current == nullptr)
        return;
    // A pushed layer cannot change its mask, so it is popped and a new one pushed with the new
    // region. A non-null m_clipLayer means there is a push still to be undone.
    if (m_clipLayer != nullptr) {
        m_current->PopLayer();
        LxReleaseCom(m_clipLayer);
    }
    if (m_clipRectPushed) {
        m_current->PopAxisAlignedClip();
        m_clipRectPushed = FALSE;
    }
    m_clipRect = CLxGraphicsRect();
    if (m_clipGeometry.IsEmpty() || mode == RGN_COPY) {
        ReleaseClipArea();
        m_clipGeometry.Clear();
        m_clipGeometry.isClosed = TRUE;
        m_clipGeometry.curveType = 0;
        // The union of the empty clip and the geometry is the geometry itself: take its shape as it is.
        auto* shape = NativeGeometry(geometry);
        if (shape != nullptr) {
            // The shape belongs to the caller's geometry, which may be destroyed right after this
            // call, as SetClipRect does with its local one.
            shape->AddRef();
            m_clipGeometry.Set(this, shape);
        }
    } else {
        CombineGeometry(m_clipGeometry, geometry, m_clipGeometry, mode);
    }
    if (m_clipLayer == nullptr && FAILED(m_current->CreateLayer(nullptr, &m_clipLayer))) {
        m_clipLayer = nullptr;
        return;
    }
    // The content bounds are practically unlimited, so the geometry mask alone decides what is
    // visible.
    const D2D1_LAYER_PARAMETERS params = D2D1::LayerParameters(
        D2D1::RectF(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX),
        static_cast<ID2D1Geometry*>(m_clipGeometry.GetNativeHandle()), D2D1_ANTIALIAS_MODE_PER_PRIMITIVE,
        D2D1::IdentityMatrix(), 1.0f, nullptr, D2D1_LAYER_OPTIONS_NONE);
    m_current->PushLayer(&params, m_clipLayer);
}

// Undoes whichever push is active and forgets the region, so the next clip starts afresh. It can
// be called with nothing set, and without a target it only clears the records.
void CLxGraphicsManagerD2D::ReleaseClipArea()
{
    if (m_clipLayer != nullptr) {
        if (m_current != nullptr)
            m_current->PopLayer();
        LxReleaseCom(m_clipLayer);
    }
    if (m_clipRectPushed && m_current != nullptr)
        m_current->PopAxisAlignedClip();
    m_clipRectPushed = FALSE;
    m_clipRect = CLxGraphicsRect();
    DestroyGeometry(m_clipGeometry);
}
