// CLxGraphicsManager: the device-independent drawing interface, its creation options and its factory.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/graphics/GraphicsResources.h"
#include "uilib/graphics/GraphicsTypes.h"

class CLxGraphicsResource;
class CLxBrush;
class CLxImage;
class CLxStrokeStyle;
class CLxTextFormat;
class CLxGeometry;
class CPrintInfo;

// Creation options passed by CreateInstance to the back end (the GDI back end ignores them).
struct CLxGraphicsManagerParams {
    int useSoftwareRendering = 0;
    int usePremultipliedAlpha = 0;
    float dpiX = 0.0f; // 0: the default
    float dpiY = 0.0f;
};

// Draws with brushes, stroke styles, text formats and geometries in doubles of device pixels, angles in degrees
// counter-clockwise. Use: CreateInstance, BindDC, BeginDraw, drawing calls, EndDraw, BindDC(nullptr), delete.
// An empty brush makes every drawing call do nothing; a null stroke style is a solid line.
class CLxGraphicsManager : public CObject {
    DECLARE_DYNAMIC(CLxGraphicsManager)

public:
    enum Kind { KindDefault = 0, KindGdi = 1, KindDirect2D = 2 };

    // A new manager of the kind (0 is Direct2D) that the caller deletes, or null when the kind is unknown or
    // cannot be made here; a Direct2D request falls back to GDI when fallbackToGdi is set.
    static CLxGraphicsManager* CreateInstance(int type = KindDefault, BOOL fallbackToGdi = FALSE,
                                              const CLxGraphicsManagerParams* params = nullptr);

    ~CLxGraphicsManager() override;
    CLxGraphicsManager(const CLxGraphicsManager&) = delete;
    CLxGraphicsManager& operator=(const CLxGraphicsManager&) = delete;

    // A manager of the same kind drawing a picture of the rectangle's size into the image, drawing already begun;
    // null without a target or for an empty rectangle. The caller deletes it.
    virtual CLxGraphicsManager* CreateOffScreenManager(const CLxGraphicsRect& rect, CLxImage* image) = 0;
    virtual BOOL IsValid() const = 0;
    virtual void BindDCWithRect(CDC* dc, const CRect& rect) = 0;
    // A null context unbinds.
    virtual void BindDC(CDC* dc, BOOL doubleBuffer = TRUE) = 0;
    virtual BOOL BeginDraw() = 0;
    // Ends the pass, releases the clip and presents the picture.
    virtual void EndDraw() = 0;
    // Fills the whole target; the empty colour is the window background colour.
    virtual void Clear(const CLxGraphicsColor& color = CLxGraphicsColor()) = 0;

    virtual void DrawLineXY(double x1, double y1, double x2, double y2, const CLxBrush& brush, double width = 1.0,
                            const CLxStrokeStyle* style = nullptr);
    virtual void DrawLine(const CLxPoint& from, const CLxPoint& to, const CLxBrush& brush, double width = 1.0,
                          const CLxStrokeStyle* style = nullptr) = 0;
    // A polyline through the points in order.
    virtual void DrawLines(const CLxPointsArray& points, const CLxBrush& brush, double width = 1.0,
                           const CLxStrokeStyle* style = nullptr) = 0;
    // A marker of the size at every point.
    virtual void DrawScatter(const CLxPointsArray& points, const CLxBrush& brush, double size, int reserved) = 0;
    virtual void DrawRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush, double width = 1.0,
                               const CLxStrokeStyle* style = nullptr) = 0;
    virtual void FillRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush) = 0;
    virtual void DrawRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush, double width = 1.0,
                                      const CLxStrokeStyle* style = nullptr) = 0;
    virtual void FillRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush) = 0;
    virtual void DrawEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush, double width = 1.0,
                             const CLxStrokeStyle* style = nullptr) = 0;
    virtual void FillEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush) = 0;
    // An elliptic arc from start to end with the radii, not rotated.
    virtual void DrawArc(const CLxPoint& start, const CLxPoint& end, CLxGraphicsSize radius, BOOL isClockwise,
                         BOOL isLargeArc, const CLxBrush& brush, double width = 1.0,
                         const CLxStrokeStyle* style = nullptr) = 0;
    // The part of the ellipse between the two angles.
    virtual void DrawEllipseArc(const CLxGraphicsEllipse& ellipse, double startAngle, double finishAngle,
                                BOOL isClockwise, const CLxBrush& brush, double width = 1.0,
                                const CLxStrokeStyle* style = nullptr) = 0;
    virtual void DrawGeometry(const CLxGeometry& geometry, const CLxBrush& brush, double width = 1.0,
                              const CLxStrokeStyle* style = nullptr) = 0;
    virtual void FillGeometry(const CLxGeometry& geometry, const CLxBrush& brush) = 0;
    // An empty size is the image's own, a negative one draws nothing; opacity is clamped to 0..1; interpolation
    // 0 is nearest-neighbour, 1 linear; an empty source rectangle is the whole image.
    virtual void DrawImage(const CLxImage& image, const CLxPoint& topLeft,
                           const CLxGraphicsSize& size = CLxGraphicsSize(), double opacity = 1.0, int interpolation = 1,
                           const CLxGraphicsRect& sourceRect = CLxGraphicsRect()) = 0;
    // The text laid out in the rectangle by the format's alignment, wrapping, clipping and angle.
    virtual void DrawText(const CString& text, const CLxGraphicsRect& rect, const CLxTextFormat& format,
                          const CLxBrush& brush) = 0;
    // The extent of the laid-out text (maxWidth 0: no limit); an angled format gets its rotated box.
    virtual CLxGraphicsSize GetTextSize(const CString& text, const CLxTextFormat& format, double maxWidth = 0.0,
                                        BOOL ignoreAngle = FALSE) = 0;

    // Composite shapes, built from the operations above for every back end.
    virtual void FillAndDrawPolygon(const CLxPointsArray& points, const CLxBrush& fillBrush,
                                    const CLxBrush& outlineBrush);
    virtual void FillRectangleSpecialGradient(const CLxGraphicsRect& rect, const CLxBrush& brush, int depth,
                                              BOOL drawBorder);
    // DrawDoughnut with no hole.
    virtual void DrawPie(const CLxGraphicsEllipse& ellipse, double startAngle, double finishAngle,
                         const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double offset);
    // Draw3DDoughnut with no hole.
    virtual void Draw3DPie(const CLxGraphicsEllipse& ellipse, double depth, double startAngle, double finishAngle,
                           const CLxBrush& topBrush, const CLxBrush& sideBrush, const CLxBrush& outlineBrush,
                           double offset, int flags);
    virtual void DrawDoughnut(const CLxGraphicsEllipse& ellipse, double hole, double startAngle, double finishAngle,
                              const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double offset);
    virtual void Draw3DDoughnut(const CLxGraphicsEllipse& ellipse, double hole, double depth, double startAngle,
                                double finishAngle, const CLxBrush& topBrush, const CLxBrush& sideBrush,
                                const CLxBrush& outlineBrush, double offset, int flags);
    virtual void DrawBeveledDoughnut(const CLxGraphicsEllipse& ellipse, double thickness, double startAngle,
                                     double finishAngle, const CLxBrush& fillBrush, const CLxBrush& capBrush,
                                     const CLxBrush& outlineBrush, double offset, int flags);
    // DrawFrustumWithBrush with no depth and no top.
    virtual void DrawFrustum(const CLxGraphicsRect& rect, double neckHeight, double neckWidth,
                             const CLxBrush& frontBrush, const CLxBrush& outlineBrush, double segmentTop,
                             double segmentBottom);
    virtual void DrawFrustumWithBrush(const CLxGraphicsRect& rect, double depth, double neckHeight, double neckWidth,
                                      const CLxBrush& frontBrush, const CLxBrush& outlineBrush, double segmentTop,
                                      double segmentBottom, BOOL reserved, const CLxBrush& topBrush);
    // DrawBoxWithBrushes with no depth, apex offset, cone, sides or base.
    virtual void DrawBox(const CLxGraphicsRect& rect, const CLxBrush& frontBrush, const CLxBrush& outlineBrush,
                         double segmentTop, double segmentBottom);
    virtual void DrawBoxWithBrushes(const CLxGraphicsRect& rect, double depth, const CLxBrush& frontBrush,
                                    const CLxBrush& sideBrush, const CLxBrush& outlineBrush, double apexOffset,
                                    double segmentTop, double segmentBottom, BOOL isCone, const CLxBrush& baseBrush);
    virtual void DrawLineMarker(const CLxPoint& lineStart, const CLxPoint& lineEnd, double size,
                                const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double angle, int kind);
    virtual void FillLineMarker(const CLxPoint& lineStart, const CLxPoint& lineEnd, double size,
                                const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double angle, int kind);
    virtual void DrawQuadrangle(const CLxPoint& p1, const CLxPoint& p2, const CLxPoint& p3, const CLxPoint& p4,
                                const CLxBrush& fillBrush, const CLxBrush& outlineBrush, double lineWidth = 1.0);
    virtual void DrawCheckMark(const CLxGraphicsRect& rect, int state, const CLxGraphicsColor& markColor,
                               const CLxBrush& backgroundBrush);
    virtual void DrawRadioMark(const CLxGraphicsRect& rect, BOOL checked, const CLxGraphicsColor& markColor,
                               const CLxBrush& backgroundBrush);

    // Clipping: the shape combined with the current clip by the mode (the region modes: 1 and, 2 or, 3 exclusive
    // or, 4 difference, 5 copy).
    virtual void SetClipRect(const CLxGraphicsRect& rect, int mode);
    virtual void SetClipEllipse(const CLxGraphicsEllipse& ellipse, int mode);
    virtual void SetClipRoundedRect(const CLxGraphicsRoundedRect& rect, int mode);
    virtual void SetClipGeometry(const CLxGeometry& geometry, int mode) = 0;
    virtual void ReleaseClipArea() = 0;

    // Native objects of resources, made on first use and registered with the manager that made them.
    virtual void CombineGeometry(CLxGeometry& result, const CLxGeometry& geometry1, const CLxGeometry& geometry2,
                                 int mode) = 0;
    virtual void GetGeometryBoundingRect(const CLxGeometry& geometry, CLxGraphicsRect& rect) = 0;
    virtual LPVOID CreateGeometry(CLxGeometry& geometry) = 0;
    virtual BOOL DestroyGeometry(CLxGeometry& geometry) = 0;
    virtual LPVOID CreateTextFormat(CLxTextFormat& format) = 0;
    virtual BOOL DestroyTextFormat(CLxTextFormat& format) = 0;
    virtual LPVOID CreateBrush(CLxBrush& brush) = 0;
    virtual BOOL DestroyBrush(CLxBrush& brush) = 0;
    virtual BOOL SetBrushOpacity(CLxBrush& brush) = 0;
    virtual LPVOID CreateImage(CLxImage& image) = 0;
    virtual BOOL DestroyImage(CLxImage& image) = 0;
    virtual CLxGraphicsSize GetImageSize(CLxImage& image) = 0;
    virtual BOOL CopyImagePart(const CLxImage& source, CLxImage& destination, const CLxGraphicsRect& rect) = 0;
    virtual HBITMAP CreateBitmapFromImage(const CLxImage& image) = 0;
    virtual LPVOID CreateStrokeStyle(CLxStrokeStyle& style) = 0;
    virtual BOOL DestroyStrokeStyle(CLxStrokeStyle& style) = 0;

    virtual void EnableAntialiasing(BOOL enable = TRUE) = 0;
    virtual BOOL IsAntialiasingEnabled() const = 0;
    virtual BOOL IsBindFailed() const { return FALSE; }
    virtual BOOL IsDirect2D() const { return FALSE; }
    // Rotates later drawing about the point (Direct2D only).
    virtual void SetRotation(double /*angle*/, const CLxPoint& /*center*/) {}
    // Fills the outer geometry with the dark-to-light bevel gradient and the inner one with the brush's.
    virtual void FillGeometryPair(const CLxBrush& brush, const CLxGeometry& outer, const CLxGeometry& inner);

    // Dark is the colour darker by 0.1, light the colour at lightness 0.97; returns 3, the inset in pixels of
    // the inner pass of a bevel fill.
    static int PrepareBevelColors(const CLxGraphicsColor& color, CLxGraphicsColor& dark, CLxGraphicsColor& light);

    // Releases the native objects of every listed resource (Destroy with detach) and empties the list.
    void ReleaseResources(BOOL detach = FALSE);
    // Takes the resource out of the list unless it is a detached one.
    void DetachResource(CLxGraphicsResource* resource);
    // Tints (colorize) and lightens the bitmap by the image's effects; FALSE when nothing could be applied.
    static BOOL ApplyImageEffects(const CLxImage& image, HBITMAP bitmap);
    // The angle of the line from p1 to p2 in radians, y growing upward (downward with flip).
    static double GetLineAngle(const CLxPoint& p1, const CLxPoint& p2, BOOL flip = FALSE);

    int GetType() const { return m_type; }
    CLxGraphicsManager* GetParentManager() const { return m_parentManager; }
    BOOL IsResourceListed(const CLxGraphicsResource* resource) const;
    INT_PTR GetResourceCount() const { return m_resourceList.GetCount(); }
    BOOL GetForceAlphaFill() const { return m_forceAlphaFill; }
    void SetForceAlphaFill(BOOL force) { m_forceAlphaFill = force; }
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    int GetCapabilities() const { return m_capabilities; }
    double GetOpacityOverride() const { return m_opacityOverride; }
    void SetOpacityOverride(double opacity) { m_opacityOverride = opacity; }
    const CLxGraphicsRect& GetGradientRect() const { return m_gradientRect; }
    void SetGradientRect(const CLxGraphicsRect& rect) { m_gradientRect = rect; }
    BOOL IsOffScreen() const { return m_parentManager != nullptr; }

protected:
    friend class CLxGraphicsResource;
    // The resource binding's bookkeeping (CLxGraphicsResource::Set).
    void ListResource(const CLxGraphicsResource* resource);
    void UnlistResource(const CLxGraphicsResource* resource);
    // Fills with the first brush and outlines (width 1) with the second, each unless blank.
    void FillAndOutline(const CLxGeometry& geometry, const CLxBrush& fillBrush, const CLxBrush& outlineBrush);

    CLxGraphicsManager();
    // An off-screen manager: its picture goes to the image at EndDraw.
    CLxGraphicsManager(const CLxGraphicsRect& rect, CLxImage* image);

    CPtrList m_resourceList{10};
    int m_capabilities = 0;
    int m_type = -1;
    CLxGraphicsRect m_gradientRect;
    CLxImage* m_offScreenImage = nullptr;
    CLxGraphicsRect m_offScreenRect;
    CLxGraphicsManager* m_parentManager = nullptr;
    int m_forceAlphaFill = 1;
    double m_scale = 0.0;
    CPrintInfo* m_printInfo = nullptr;
    int m_useOrigin = 0;
    CLxPoint m_origin{2.0, 2.0};
    double m_opacityOverride = -1.0;
    CLxBrush m_defaultBrush;
};
