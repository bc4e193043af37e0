// CLxGraphicsManagerD2D: the Direct2D back end of the graphics manager.
#pragma once
#include "uilib/graphics/Geometries.h"
#include "uilib/graphics/GraphicsManager.h"

struct ID2D1Factory;
struct ID2D1RenderTarget;
struct ID2D1DCRenderTarget;
struct ID2D1BitmapRenderTarget;
struct ID2D1Layer;
struct ID2D1Brush;
struct ID2D1Bitmap;
struct ID2D1Geometry;
struct ID2D1StrokeStyle;
struct IDWriteFactory;
struct IDWriteTextFormat;
struct IDWriteGdiInterop;
struct IWICImagingFactory;

// Draws through a Direct2D DC render target bound to a device context; text goes through DirectWrite and
// pictures through the imaging component. Direct2D and DirectWrite are loaded by name on first use; without
// Direct2D the manager is not valid and the factory falls back to GDI when asked to.
class CLxGraphicsManagerD2D : public CLxGraphicsManager {
    DECLARE_DYNCREATE(CLxGraphicsManagerD2D)

public:
    // With a DC the manager is bound and already in a pass.
    explicit CLxGraphicsManagerD2D(CDC* dc = nullptr, BOOL isWindow = TRUE,
                                   const CLxGraphicsManagerParams* params = nullptr);
    // An off-screen manager; CreateOffScreenManager begins its pass.
    CLxGraphicsManagerD2D(const CLxGraphicsRect& rect, CLxImage* image);
    ~CLxGraphicsManagerD2D() override;

    // Loads the process-wide libraries and factories once; TRUE when Direct2D is usable.
    static BOOL LoadDirect2DFactories(int factoryType = 0, int writeFactoryType = 1);
    static void ReleaseDirect2DFactories();
    // The library names loaded by LoadDirect2DFactories (taken before the first load; null keeps a name).
    static void SetLibraryNames(LPCWSTR direct2D, LPCWSTR directWrite);
    static ID2D1Factory* GetFactory();
    static IDWriteFactory* GetWriteFactory();
    static IWICImagingFactory* GetImagingFactory();
    // DirectWrite's GDI interop object, made on first use and kept with the factories; null without DirectWrite.
    static IDWriteGdiInterop* GetGdiInterop();

    // Process-wide rendering switches: software render targets when no options are given (off), text formats
    // derived from a LOGFONT through the GDI interop (off), nearly straight lines snapped to pixel centres (on).
    static void SetSoftwareRendering(BOOL enable);
    static BOOL IsSoftwareRendering();
    static void SetGdiCompatibleText(BOOL enable);
    static BOOL IsGdiCompatibleText();
    static void SetLineSnapping(BOOL enable);
    static BOOL IsLineSnapping();

    CLxGraphicsManager* CreateOffScreenManager(const CLxGraphicsRect& rect, CLxImage* image) override;
    // The factories are loaded and, for a drawing manager, its DC render target was made.
    BOOL IsValid() const override;
    void BindDCWithRect(CDC* dc, const CRect& rect) override;
    void BindDC(CDC* dc, BOOL isWindow = TRUE) override;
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

    void SetClipRect(const CLxGraphicsRect& rect, int mode) override;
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
    BOOL SetBrushOpacity(CLxBrush& brush) override;
    LPVOID CreateImage(CLxImage& image) override;
    BOOL DestroyImage(CLxImage& image) override;
    CLxGraphicsSize GetImageSize(CLxImage& image) override;
    BOOL CopyImagePart(const CLxImage& source, CLxImage& destination, const CLxGraphicsRect& rect) override;
    HBITMAP CreateBitmapFromImage(const CLxImage& image) override;
    LPVOID CreateStrokeStyle(CLxStrokeStyle& style) override;
    BOOL DestroyStrokeStyle(CLxStrokeStyle& style) override;

    void EnableAntialiasing(BOOL enable = TRUE) override;
    BOOL IsAntialiasingEnabled() const override;
    BOOL IsBindFailed() const override { return m_bindFailed; }
    BOOL IsDirect2D() const override { return TRUE; }
    void SetRotation(double angle, const CLxPoint& center) override;
    void FillGeometryPair(const CLxBrush& brush, const CLxGeometry& outer, const CLxGeometry& inner) override;

    // A Direct2D bitmap of the bitmap handle made with the DC render target (caller releases), or null.
    ID2D1Bitmap* BitmapFromHBITMAP(HBITMAP bitmap, BOOL ignoreAlpha);
    // A DirectWrite format of the font GDI would use for the LOGFONT (caller releases), or null.
    static IDWriteTextFormat* TextFormatFromLogFont(const LOGFONTW& font, LPCWSTR locale);
    // Whether a native object of the resource may be used here: no creator, or one of the same root.
    BOOL SharesRoot(const CLxGraphicsResource& resource) const;
    ID2D1RenderTarget* GetCurrentTarget() const { return m_current; }

protected:
    // Ends the current target's drawing and answers its result (a test may stand in a lost device here).
    virtual long EndTargetDraw();
    // The render-target type (a D2D1_RENDER_TARGET_TYPE) the drawing constructor asks for with these options.
    static int RenderTargetTypeFor(const CLxGraphicsManagerParams* params);

private:
    enum class Snap { None, Pixel };
    struct PointF;

    void Construct();
    CLxGraphicsManagerD2D* Root();
    // The brush whose native objects a call paints with: the default brush while the origin is used.
    const CLxBrush& PaintingBrush(const CLxBrush& brush) const;
    // The native brush for a call, with the gradient axis laid over the reference rectangle.
    ID2D1Brush* PrepareBrush(const CLxBrush& brush, const CLxGraphicsRect* reference);
    ID2D1Brush* PrepareLineBrush(const CLxBrush& brush, const CLxPoint& from, const CLxPoint& to);
    ID2D1StrokeStyle* ChooseStroke(const CLxStrokeStyle* style, double width);
    bool CanDraw(const CLxBrush& brush) const;
    ID2D1Geometry* NativeGeometry(const CLxGeometry& geometry);
    // Fills or outlines the geometry, the brush's axis laid over its bounds.
    void PaintGeometry(const CLxGeometry& geometry, const CLxBrush& brush, bool fill, double width,
                       const CLxStrokeStyle* style);
    void DrawArcPath(const CLxPoint& from, const CLxPoint& to, double rx, double ry, BOOL clockwise, BOOL large,
                     const CLxBrush& brush, double width, const CLxStrokeStyle* style);
    ID2D1Geometry* BuildGeometry(const CLxGeometry& geometry);
    // The native geometry's bounds without a transform (the description's where the platform measures none).
    CLxGraphicsRect NativeBounds(ID2D1Geometry* native, const CLxGeometry& geometry) const;
    float X(double x) const;
    float Y(double y) const;
    double SnapValue(double v) const;
    void ReleasePrintBuffer();
    void EndPrintPass();
    IDWriteTextFormat* NativeTextFormat(const CLxTextFormat& format);

    CDC* m_boundDC = nullptr;
    ID2D1DCRenderTarget* m_dcTarget = nullptr;
    ID2D1BitmapRenderTarget* m_bitmapTarget = nullptr;
    ID2D1RenderTarget* m_current = nullptr;
    ID2D1Layer* m_clipLayer = nullptr;
    CLxGraphicsRect m_clipRect;
    BOOL m_clipRectPushed = FALSE;
    CLxPolygonGeometry m_clipGeometry;
    CDC m_printDC;
    CBitmap m_printBitmap;
    HGDIOBJ m_previousBitmap = nullptr;
    BOOL m_bindFailed = FALSE;
};
