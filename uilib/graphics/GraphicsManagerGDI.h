// CLxGraphicsManagerGDI: the GDI back end of the graphics manager.
#pragma once
#include "uilib/graphics/GraphicsManager.h"

class CLxDrawManager;
class CLxMemDC;
class CLxPolygonGeometry;
class CLxBezierSegment;

// Draws into a CDC with GDI pens, brushes, regions and fonts; thin anti-aliased shapes and two-colour gradients go
// to the draw manager. A window DC is drawn through a double buffer; an off-screen manager draws into a 32-bit
// bitmap that becomes its image at EndDraw.
class CLxGraphicsManagerGDI : public CLxGraphicsManager {
    DECLARE_DYNCREATE(CLxGraphicsManagerGDI)

public:
    // With a DC the manager is bound and already in a pass.
    explicit CLxGraphicsManagerGDI(CDC* dc = nullptr, BOOL doubleBuffer = TRUE,
                                   const CLxGraphicsManagerParams* params = nullptr);
    // An off-screen manager; CreateOffScreenManager begins its pass.
    CLxGraphicsManagerGDI(const CLxGraphicsRect& rect, CLxImage* image);
    ~CLxGraphicsManagerGDI() override;

    CLxGraphicsManager* CreateOffScreenManager(const CLxGraphicsRect& rect, CLxImage* image) override;
    BOOL IsValid() const override { return TRUE; }
    void BindDCWithRect(CDC* dc, const CRect& rect) override;
    void BindDC(CDC* dc, BOOL doubleBuffer = TRUE) override;
    BOOL BeginDraw() override;
    void EndDraw() override;
    void Clear(const CLxGraphicsColor& color = CLxGraphicsColor()) override;

    void DrawLine(const CLxPoint& from, const CLxPoint& to, const CLxBrush& brush, double width = 1.0,
                  const CLxStrokeStyle* style = nullptr) override;
    void DrawLines(const CLxPointsArray& points, const CLxBrush& brush, double width = 1.0,
                   const CLxStrokeStyle* style = nullptr) override;
    void DrawScatter(const CLxPointsArray& points, const CLxBrush& brush, double size, int reserved) override;
    void DrawRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush, double width = 1.0,
                       const CLxStrokeStyle* style = nullptr) override;
    void FillRectangle(const CLxGraphicsRect& rect, const CLxBrush& brush) override;
    void DrawRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush, double width = 1.0,
                              const CLxStrokeStyle* style = nullptr) override;
    void FillRoundedRectangle(const CLxGraphicsRoundedRect& rect, const CLxBrush& brush) override;
    void DrawEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush, double width = 1.0,
                     const CLxStrokeStyle* style = nullptr) override;
    void FillEllipse(const CLxGraphicsEllipse& ellipse, const CLxBrush& brush) override;
    void DrawArc(const CLxPoint& start, const CLxPoint& end, CLxGraphicsSize radius, BOOL isClockwise, BOOL isLargeArc,
                 const CLxBrush& brush, double width = 1.0, const CLxStrokeStyle* style = nullptr) override;
    void DrawEllipseArc(const CLxGraphicsEllipse& ellipse, double startAngle, double finishAngle, BOOL isClockwise,
                        const CLxBrush& brush, double width = 1.0, const CLxStrokeStyle* style = nullptr) override;
    void DrawGeometry(const CLxGeometry& geometry, const CLxBrush& brush, double width = 1.0,
                      const CLxStrokeStyle* style = nullptr) override;
    void FillGeometry(const CLxGeometry& geometry, const CLxBrush& brush) override;
    void DrawImage(const CLxImage& image, const CLxPoint& topLeft, const CLxGraphicsSize& size = CLxGraphicsSize(),
                   double opacity = 1.0, int interpolation = 1,
                   const CLxGraphicsRect& sourceRect = CLxGraphicsRect()) override;
    void DrawText(const CString& text, const CLxGraphicsRect& rect, const CLxTextFormat& format,
                  const CLxBrush& brush) override;
    CLxGraphicsSize GetTextSize(const CString& text, const CLxTextFormat& format, double maxWidth = 0.0,
                                BOOL ignoreAngle = FALSE) override;

    void SetClipGeometry(const CLxGeometry& geometry, int mode) override;
    void ReleaseClipArea() override;

    void CombineGeometry(CLxGeometry& result, const CLxGeometry& geometry1, const CLxGeometry& geometry2,
                         int mode) override;
    void GetGeometryBoundingRect(const CLxGeometry& geometry, CLxGraphicsRect& rect) override;
    LPVOID CreateGeometry(CLxGeometry& geometry) override;
    BOOL DestroyGeometry(CLxGeometry& geometry) override;
    LPVOID CreateTextFormat(CLxTextFormat& format) override;
    BOOL DestroyTextFormat(CLxTextFormat& format) override;
    LPVOID CreateBrush(CLxBrush& brush) override;
    BOOL DestroyBrush(CLxBrush& brush) override;
    BOOL SetBrushOpacity(CLxBrush&) override { return TRUE; }
    LPVOID CreateImage(CLxImage& image) override;
    BOOL DestroyImage(CLxImage& image) override;
    CLxGraphicsSize GetImageSize(CLxImage& image) override;
    BOOL CopyImagePart(const CLxImage& source, CLxImage& destination, const CLxGraphicsRect& rect) override;
    HBITMAP CreateBitmapFromImage(const CLxImage&) override { return nullptr; }
    LPVOID CreateStrokeStyle(CLxStrokeStyle&) override { return nullptr; }
    BOOL DestroyStrokeStyle(CLxStrokeStyle&) override { return FALSE; }

    void EnableAntialiasing(BOOL enable = TRUE) override { m_antialiasing = enable; }
    BOOL IsAntialiasingEnabled() const override { return m_antialiasing; }

    // The brush's pen (its native handle), made or reused by width (rounded) and the stroke style's dash style.
    HPEN CreatePenFromBrush(const CLxBrush& brush, const CLxStrokeStyle* style, double width);
    // Fills the integer rectangle of the drawing DC with the brush: solid, gradient, tiled image or alpha picture.
    void FillBrushRect(const CRect& rect, const CLxBrush& brush);
    BOOL FillWithGradientCache(const CRect& rect, const CLxBrush& brush);
    // Renders the brush's gradient once as a premultiplied 32-bit picture into its gradient cache.
    void RenderGradientCache(const CLxBrush& brush);
    // An 8-bit bottom-up DIB section (caller owns it); null on failure.
    static HBITMAP CreateIndexBitmap(int width, int height, BYTE** bits);
    // DrawText flags for the format and text.
    static UINT GetDrawTextFlags(const CLxTextFormat& format, const CString& text);
    // Appends the flattened Bezier from start through the segment to the array (emptied first).
    static void FlattenBezier(const CLxPoint& start, const CLxBezierSegment& segment, CArray<POINT, POINT>& points);
    // Makes the strip's single image exactly the size (truncated); TRUE also when nothing had to change.
    static BOOL ScaleImageStrip(CLxToolBarImages& strip, const CLxGraphicsSize& size);
    // The angle in degrees of a point seen from a centre, counter-clockwise on the screen; a point level with the
    // centre is at 0 on its right and -180 on its left.
    static double AngleOfPoint(const CLxPoint& center, const CLxPoint& p);
    // The GDI pen style of a stroke style (PS_SOLID for none).
    static int PenStyleOf(const CLxStrokeStyle* style);

    CDC* GetDrawDC() const { return m_drawDC; }
    BOOL IsDoubleBuffered() const { return m_doubleBuffered; }
    BOOL IsInPass() const { return m_drawManager != nullptr; }

private:
    // Selects the pen (and, for outlines, the null brush) into the drawing DC for one call.
    class PenFrame;

    void Construct();
    BOOL BeginOffScreen();
    void EndOffScreen();
    bool CanDraw(const CLxBrush& brush) const;
    // Thin shapes (width at most 1.5) go to the draw manager's anti-aliased routines while the switch is on.
    bool IsThinAntialiased(double width) const { return width <= 1.5 && m_antialiasing; }
    // Clips to the geometry and fills its bounding box with the brush (or the brush's rectangle fill).
    void FillClipped(const CLxGeometry& geometry, const CRect& box, const CLxBrush& brush, BOOL asFillRectangle);
    void FillBevelPair(const CLxBrush& brush, const CLxGeometry& outer, const CLxGeometry& inner);
    // Straight edges, or (curved) a start point and cubic pieces three points at a time.
    void DrawPolygonOutline(const CLxPointsArray& points, BOOL isClosed, BOOL curved, const CLxBrush& brush,
                            double width, const CLxStrokeStyle* style);
    void DrawComplexOutline(const class CLxComplexGeometry& path, const CLxBrush& brush, double width,
                            const CLxStrokeStyle* style);
    void DrawPolyBezier(CArray<POINT, POINT>& points, BOOL closeBack, const CLxBrush& brush, double width,
                        const CLxStrokeStyle* style);
    HRGN MakeRegion(const CLxGeometry& geometry) const;
    CLxToolBarImages* GetImageStrip(const CLxImage& image);
    BOOL OwnsNative(const CLxGraphicsResource& resource) const;
    // Deletes the resource's GDI handle (a region or a font) and unbinds it.
    static BOOL ReleaseGdiHandle(CLxGraphicsResource& resource);

    CDC* m_targetDC = nullptr;
    CDC* m_drawDC = nullptr;
    CLxMemDC* m_bufferDC = nullptr;
    CLxDrawManager* m_drawManager = nullptr;
    BOOL m_doubleBuffered = FALSE;
    CBitmap m_offScreenBitmap;
    CGdiObject* m_savedBitmap = nullptr;
    CDC m_offScreenDC;
    BOOL m_antialiasing = TRUE;
    BOOL m_crispStraightLines = TRUE;
};
