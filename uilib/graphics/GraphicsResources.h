// Graphics resources: brushes, images, stroke styles and text formats, with the native objects a manager makes.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/graphics/GraphicsTypes.h"

class CLxGraphicsManager;

// A device-independent description plus the native object(s) that the manager which last drew it made.
// The binding is a cache: drawing a const resource may make it, so the binding members are mutable.
class CLxGraphicsResource : public CObject {
    DECLARE_DYNAMIC(CLxGraphicsResource)

public:
    CLxGraphicsResource() = default;
    CLxGraphicsResource(const CLxGraphicsResource&) = delete;
    CLxGraphicsResource& operator=(const CLxGraphicsResource&) = delete;

    virtual BOOL IsEmpty() const { return m_nativeHandle == nullptr; }
    // Releases the native objects through the manager; with detach, the manager forgets the resource first.
    virtual void Destroy(BOOL detach = TRUE) = 0;

    // Binds the native objects made by the manager (its parent for an off-screen one) and lists the resource
    // with it; all nulls unbind the resource and take it out of its manager's list.
    void Set(CLxGraphicsManager* manager, LPVOID native, LPVOID native2 = nullptr, LPVOID native3 = nullptr) const;

    LPVOID GetNativeHandle() const { return m_nativeHandle; }
    LPVOID GetNativeHandle2() const { return m_nativeHandle2; }
    LPVOID GetNativeHandle3() const { return m_nativeHandle3; }
    CLxGraphicsManager* GetManager() const { return m_manager; }
    BOOL IsDetached() const { return m_isDetached; }
    // A detached resource is never listed with a manager.
    void SetDetached(BOOL detached) { m_isDetached = detached; }

protected:
    // The manager that must release the native objects (null when unbound), after it forgot the resource when
    // detach is set (without detach the manager's list is emptied wholesale by its caller).
    CLxGraphicsManager* ManagerToRelease(BOOL detach) const;

private:
    mutable LPVOID m_nativeHandle = nullptr;
    mutable CLxGraphicsManager* m_manager = nullptr;
    mutable LPVOID m_nativeHandle2 = nullptr;
    mutable LPVOID m_nativeHandle3 = nullptr;
    int m_isDetached = 0;
};

// A picture from a resource, an icon, a bitmap or a file, with optional tint, lightness and size.
class CLxImage : public CLxGraphicsResource {
    DECLARE_DYNAMIC(CLxImage)

public:
    explicit CLxImage(UINT id = 0, LPCWSTR type = nullptr);
    CLxImage(const CLxImage& source);
    CLxImage& operator=(const CLxImage& source);
    ~CLxImage() override;

    void Destroy(BOOL detach = TRUE) override;
    // No resource id, icon or bitmap and no path.
    virtual BOOL IsSourceEmpty() const;

    // Copies the description; a source with a native picture gives this image a native copy of it.
    void Assign(const CLxImage& source);
    BOOL IsEqual(const CLxImage& other) const;
    // The manager given, else the image's own, measures it; (0, 0) without either.
    CLxGraphicsSize GetSize(CLxGraphicsManager* manager = nullptr) const;
    void Clear();
    BOOL HasEffects() const { return lightness != 1.0 || !colorize.IsEmpty(); }
    void ResetEffects();

    UINT resourceId = 0;
    LPCWSTR resourceType = nullptr;
    CString path;
    HICON hIcon = nullptr;
    CSize iconSize{0, 0};
    int iconAlpha = 0;
    HBITMAP hBitmap = nullptr;
    int ignoreAlpha = 0;
    double lightness = 1.0;
    int mapTo3DColors = 0;
    CLxGraphicsColor colorize;
    CLxGraphicsSize size;

    // Copies the description fields only; the binding stays as it is.
    void CopyDescription(const CLxImage& source);
};

// Colours, gradient kind, opacity or a pattern image to fill and outline with.
class CLxBrush : public CLxGraphicsResource {
    DECLARE_DYNAMIC(CLxBrush)

public:
    enum GradientType {
        Solid = 0,
        Vertical = 1,
        Horizontal = 2,
        DiagonalLeft = 3,
        DiagonalRight = 4,
        VerticalCenter = 5,
        HorizontalCenter = 6,
        RadialTop = 7,
        RadialCenter = 8,
        RadialBottom = 9,
        RadialLeft = 10,
        RadialRight = 11,
        RadialTopLeft = 12,
        RadialTopRight = 13,
        RadialBottomLeft = 14,
        RadialBottomRight = 15,
        Beveled = 16,
        HorizontalHighlight = 17,
        VerticalHighlight = 18,
    };

    CLxBrush() = default;
    explicit CLxBrush(const CLxGraphicsColor& color, double opacity = 1.0);
    CLxBrush(const CLxGraphicsColor& color1, const CLxGraphicsColor& color2, int gradientType, double opacity = 1.0);
    CLxBrush(const CLxBrush& source);
    CLxBrush& operator=(const CLxBrush& source);
    ~CLxBrush() override;

    void Destroy(BOOL detach = TRUE) override;

    void SetColor(const CLxGraphicsColor& color, double opacity = 1.0);
    // Changing colours or type releases the native objects; changing only the opacity of an image brush keeps
    // them; new colours on an image brush drop the image.
    void SetColors(const CLxGraphicsColor& color1, const CLxGraphicsColor& color2, int gradientType,
                   double opacity = 1.0);
    void SetOpacity(double opacity);
    // The GDI manager's key of the pen held in the native handle.
    void SetPenCache(int width, int style) const;
    BOOL IsEqual(const CLxBrush& other) const;
    // Both colours empty and no image: every drawing call does nothing with it.
    BOOL IsBlank() const { return color1.IsEmpty() && color2.IsEmpty() && image.IsSourceEmpty(); }
    BOOL HasImage() const { return !image.IsSourceEmpty(); }

    double GetOpacity() const { return opacity; }
    const CLxGraphicsColor& GetColor1() const { return color1; }
    const CLxGraphicsColor& GetColor2() const { return color2; }
    int GetGradientType() const { return gradientType; }
    int GetPenWidth() const { return penWidth; }
    int GetPenStyle() const { return penStyle; }
    CLxToolBarImages& GetGradientCache() const { return gradientCache; }

    int specialParam = -1;
    CLxImage image;
    int imageFixed = 0;

private:
    void CopyDescription(const CLxBrush& source);

    double opacity = 1.0;
    CLxGraphicsColor color1;
    CLxGraphicsColor color2;
    int gradientType = 0;
    mutable int penWidth = 0;
    mutable int penStyle = 0;
    mutable CLxToolBarImages gradientCache;
};

// Caps, join and dashes of outlines (Direct2D's values; GDI reads only the dash style).
class CLxStrokeStyle : public CLxGraphicsResource {
    DECLARE_DYNAMIC(CLxStrokeStyle)

public:
    enum DashStyle { DashSolid = 0, DashDash = 1, DashDot = 2, DashDashDot = 3, DashDashDotDot = 4, DashCustom = 5 };

    // A dot style without a dash cap gets a flat-ended cap of 1.
    CLxStrokeStyle(int startCap = 0, int endCap = 0, int dashCap = 0, int lineJoin = 0, float miterLimit = 10.0f,
                   int dashStyle = 0, float dashOffset = 0.0f);
    ~CLxStrokeStyle() override;

    void Destroy(BOOL detach = TRUE) override;
    // The seven scalar fields (the custom dashes are not compared).
    BOOL IsEqual(const CLxStrokeStyle& other) const;
    BOOL IsDefault() const;

    int startCap = 0;
    int endCap = 0;
    int dashCap = 0;
    int lineJoin = 0;
    float miterLimit = 10.0f;
    int dashStyle = 0;
    float dashOffset = 0.0f;
    CArray<float, float> dashes;
};

// Font and layout of drawn text.
class CLxTextFormat : public CLxGraphicsResource {
    DECLARE_DYNAMIC(CLxTextFormat)

public:
    CLxTextFormat() = default;
    ~CLxTextFormat() override;

    void Destroy(BOOL detach = TRUE) override;
    // Stores the font description, releasing any native font; answers TRUE.
    BOOL Create(const CString& family, float size, int weight = FW_REGULAR, int style = 0, LPCWSTR locale = nullptr,
                double scale = 1.0);
    BOOL CreateFromLogFont(const LOGFONTW& font);
    void ExportToLogFont(LOGFONTW& font) const;

    CString family;
    float size = 0.0f;
    int underline = 0;
    int strikeOut = 0;
    int endEllipsis = 0;
    float scaledSize = 0.0f;
    int weight = FW_REGULAR;
    int style = 0;
    CString locale;
    int textAlignment = 0;
    int verticalAlignment = 0;
    int wordWrap = 0;
    int clipText = 0;
    double drawingAngle = 0.0;
    int needsRecreate = 0;
};

// The locale name of a GDI character set ("en-US" for 0), empty for sets without one.
CString CharsetToLocaleName(int charset);
// The GDI character set of a locale name; 1 (the default set) when unknown.
int LocaleNameToCharset(const CString& locale);
// The extent of the axis-aligned box around a w by h box turned by the angle (degrees).
void GetRotatedTextSize(double angle, CLxGraphicsSize& size);
