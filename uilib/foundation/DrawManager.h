// The draw manager: colour arithmetic, 32-bit DIBs, region effects, gradients, lines and shapes.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Pixel-level drawing on one device context. Construct on the stack over the DC being painted.
// Colour value -1 means "no colour" throughout.
class CLxDrawManager : public CObject
{
public:
    explicit CLxDrawManager(CDC& dc);
    ~CLxDrawManager() override;

    CLxDrawManager(const CLxDrawManager&) = delete;
    CLxDrawManager& operator=(const CLxDrawManager&) = delete;

    // Colour arithmetic. Per-channel functions keep the byte order, so they work on DIB pixels too.
    static COLORREF ScaleColor(COLORREF color, int percentage);
    static COLORREF ScaleColorChannels(COLORREF color, double lowFactor, double midFactor, double highFactor);
    static COLORREF MixColors(COLORREF color1, COLORREF color2, int percentage1);
    static COLORREF InterpolateColor(COLORREF color1, COLORREF color2, double factor);
    static COLORREF MixColorsHSV(COLORREF color1, COLORREF color2, double lightnessFactor, int weight1, int weight2);
    static void RGBtoHSL(COLORREF color, double* hue, double* saturation, double* lightness);
    static COLORREF HLStoRGB(double hue, double lightness, double saturation);
    static COLORREF HLStoRGBDegrees(double hueDegrees, double lightness, double saturation);
    static void RGBtoHSV(COLORREF color, double* hue, double* saturation, double* value);
    static COLORREF HSVtoRGB(double hue, double saturation, double value);
    static BOOL IsDarkColor(COLORREF color);
    static BOOL IsLightColor(COLORREF color);
    static BOOL IsVeryLightColor(COLORREF color);
    static COLORREF ColorMakeLighter(COLORREF color, double factor = 0.1, BOOL keepSaturation = FALSE);
    static COLORREF ColorMakeDarker(COLORREF color, double factor = 0.1, BOOL keepSaturation = FALSE);
    static COLORREF SetColorLightness(COLORREF color, double lightness);

    // Region effects on what is already drawn.
    BOOL HighlightRect(CRect rect, int percentage = -1, COLORREF transparent = (COLORREF)-1,
                       int tolerance = 0, COLORREF blend = (COLORREF)-1);
    BOOL GrayRect(CRect rect, int percentage = -1, COLORREF transparent = (COLORREF)-1,
                  COLORREF disabled = (COLORREF)-1);
    void MirrorRect(CRect rect, BOOL horizontal = TRUE);
    void FillAlpha(const CRect& rect, BYTE alpha = 255);

    // Gradients of 64 solid bands.
    void FillGradient(CRect rect, COLORREF start, COLORREF finish, BOOL horizontal = TRUE,
                      int startFlatPercentage = 0, int endFlatPercentage = 0);
    void FillGradientByAngle(CRect rect, COLORREF start, COLORREF finish, int angle);
    void FillSplitGradient(CRect rect, COLORREF start1, COLORREF finish1, COLORREF start2, COLORREF finish2,
                           BOOL horizontal = TRUE, int splitPercentage = 50);

    // Lines and shapes drawn through a DIB of their bounding box.
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF color, int pattern = 0);
    void DrawLineAA(double x1, double y1, double x2, double y2, COLORREF color, int pattern = 0);
    void DrawRect(const CRect& rect, COLORREF fillColor, COLORREF lineColor);
    void DrawFocusRect(const CRect& rect, COLORREF color);
    void DrawEllipse(const CRect& rect, COLORREF fillColor, COLORREF lineColor, int pattern = 0);
    void DrawArc(const CRect& rect, double startAngle, double finishAngle, BOOL direction,
                 COLORREF lineColor, int pattern = 0);
    void DrawCheckMark(const CRect& rect, COLORREF color, int penWidth);

    // A drop shadow of the given depth to the right (or left) of and below the rectangle, through the visual
    // area's shadow renderer where layered windows work, else per pixel. Filled bitmap objects are drawn back
    // instead; empty ones receive the finished strips (the caller owns them).
    BOOL DrawShadow(CRect rect, int depth, int outerBrightness = 100, int innerBrightness = 75,
                    CBitmap* bottomBitmap = nullptr, CBitmap* sideBitmap = nullptr, COLORREF baseColor = (COLORREF)-1,
                    BOOL rightShadow = TRUE);

    CDC& GetDC() const { return m_dc; }

private:
    void FillGradientBands(CRect rect, COLORREF start, COLORREF finish, BOOL horizontal,
                           int startFlatPercentage, int endFlatPercentage);
    void DrawEllipseGeometry(const CRect& rect, COLORREF fillColor, COLORREF lineColor, int pattern,
                             BOOL arc, double lowBound, double highBound);

    CDC& m_dc;
};

// Channel scaling with the rule that lets black be lightened.
int ScaleColorChannel(int channel, double factor);
double HueToRgbComponent(double m1, double m2, double hue);
BYTE HueToRgbComponentDegrees(float m1, float m2, float hueDegrees);
double PositiveFraction(double x);

// 32-bit DIB section (bottom-up for a positive height); null for cx <= 0 or cy == 0. Caller owns it.
HBITMAP CreateDIB32(SIZE size, void** bits = nullptr);
HBITMAP CreateDIB24(SIZE size, void** bits = nullptr);
// A new 32-bit DIB copy of any bitmap; pixels of the transparent colour become fully transparent.
HBITMAP CopyBitmapTo32(HBITMAP bitmap, COLORREF transparent = (COLORREF)-1);
// Alpha-blends premultiplied source pixels when AlphaBlend is bound, else copies or stretches.
void DrawAlphaBitmap(CDC& target, const CRect& targetRect, CDC& source, const CRect& sourceRect, BYTE alpha = 255);
void DrawAlphaBitmap(HDC target, const RECT& targetRect, HDC source, const RECT& sourceRect, BYTE alpha);
void SetBitmapRectAlpha(const CRect& rect, HBITMAP bitmap, BYTE alpha);
void ClearBitmapRectColor(const CRect& rect, HBITMAP bitmap, COLORREF color);

void DrawTwoPartGradientFrame(CDC& dc, const CRect& rect, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4);
void FillTwoPartGradient(CDC& dc, const CRect& rect, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4);

// Dash patterns 1-4 of the line and shape operations; any other pattern draws every pixel.
BOOL IsPatternPixelOff(int pattern, int position);
double NormalizeRadians(double angle);
double NormalizeDegrees(double angle);
// Whether an arc sweeps at most the threshold (a full circle counts as within).
BOOL IsArcWithinSweep(double startAngle, double finishAngle, BOOL direction, double threshold);

// The DIB form of a colour: red and blue exchanged, top byte 0.
inline DWORD ColorToDibPixel(COLORREF color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
