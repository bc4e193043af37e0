// Colour arithmetic of the draw manager: scaling, mixing, HLS and HSV models, lightness variants.
#include "framework/Pch.h"
#include "uilib/foundation/DrawManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Computes colours one channel at a time or by way of a hue model, and holds no state. Scaling and
// mixing split a colour by byte position, work in integers or doubles and repack it with clamping.
// The lightness functions convert to hue, saturation and lightness, change those numbers and
// convert back. Two hue scales are in use: RGBtoHSL and HLStoRGB count hue from 0 to 1, while the
// HSV pair and HLStoRGBDegrees count it in degrees, so values from one must not be passed to the
// other.
constexpr double kOneThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;

int ClampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Truncates a non-negative double to a channel byte.
int ToChannel(double v)
{
    // Fractions are dropped, so callers that want rounding add 0.5 first. The HLS conversions
    // don't, which turns lightness 0.5 into 127.
    if (v <= 0.0)
        return 0;
    return v >= 255.0 ? 255 : static_cast<int>(v);
}

// Channels are named by byte position because the same code serves COLORREF values and DIB pixels,
// whose red and blue are exchanged.
int Low(COLORREF c) { return static_cast<int>(c & 0xFF); }
int Mid(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int High(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

COLORREF Pack(int low, int mid, int high)
{
    // Clamping comes before the shifts, since a channel above 255 or below 0 would spill into its
    // neighbours. The top byte comes out 0, so a DIB pixel loses its alpha here.
    return static_cast<COLORREF>(ClampByte(low) | (ClampByte(mid) << 8) | (ClampByte(high) << 16));
}

} // namespace

int ScaleColorChannel(int channel, double factor)
{
    // Multiplying leaves 0 at 0, so a zero channel is raised by the part of the factor above 1
    // instead: factor 1.2 turns 0 into 51, and 100 into 120.
    double v = (channel == 0 && factor > 1.0) ? (factor - 1.0) * 255.0 + 0.5 : channel * factor + 0.5;
    return ToChannel(v);
}

double HueToRgbComponent(double m1, double m2, double hue)
{
    // One wrap is enough because callers shift a hue of 0 to 1 by at most a third.
    if (hue < 0.0)
        hue += 1.0;
    if (hue > 1.0)
        hue -= 1.0;
    // The channel rises from m1 to m2 over the first sixth of the circle, stays at m2 up to a
    // half, falls back by two thirds and rests at m1. The tests rely on this order, as each
    // assumes the earlier ones failed.
    if (6.0 * hue < 1.0)
        return m1 + (m2 - m1) * 6.0 * hue;
    if (2.0 * hue < 1.0)
        return m2;
    if (3.0 * hue < 2.0)
        return m1 + (m2 - m1) * (kTwoThirds - hue) * 6.0;
    return m1;
}

BYTE HueToRgbComponentDegrees(float m1, float m2, float hue)
{
    // Same curve as HueToRgbComponent with 60 degrees per sixth. It corrects by a single turn, so
    // the hue may lie at most 360 degrees outside the range.
    if (hue > 360.0f)
        hue -= 360.0f;
    else if (hue < 0.0f)
        hue += 360.0f;
    float v;
    if (hue < 60.0f)
        v = m1 + (m2 - m1) * hue / 60.0f;
    else if (hue < 180.0f)
        v = m2;
    else if (hue < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    else
        v = m1;
    return static_cast<BYTE>(ToChannel(static_cast<double>(v) * 255.0));
}

double PositiveFraction(double x)
{
    // Truncation goes towards zero, so a negative input leaves a negative fraction that needs one
    // added: -0.25 gives 0.75.
    double f = x - std::trunc(x);
    return f < 0.0 ? f + 1.0 : f;
}

COLORREF CLxDrawManager::ScaleColor(COLORREF color, int percentage)
{
    // Integer arithmetic truncates, and channels saturate separately, so strong scaling can shift
    // the hue: at 150 percent, 200 becomes 300 and is cut to 255 while 100 becomes 150.
    auto scale = [percentage](int v) { return std::min(v * percentage / 100, 255); };
    return Pack(scale(Low(color)), scale(Mid(color)), scale(High(color)));
}

COLORREF CLxDrawManager::ScaleColorChannels(COLORREF color, double f1, double f2, double f3)
{
    return Pack(ScaleColorChannel(Low(color), f1), ScaleColorChannel(Mid(color), f2),
                ScaleColorChannel(High(color), f3));
}

COLORREF CLxDrawManager::MixColors(COLORREF c1, COLORREF c2, int p)
{
    // p is the share of the first colour: with p = 25, channels 200 and 100 give (5000 + 7500) /
    // 100 = 125.
    auto mix = [p](int a, int b) { return (p * a + (100 - p) * b) / 100; };
    return Pack(mix(Low(c1), Low(c2)), mix(Mid(c1), Mid(c2)), mix(High(c1), High(c2)));
}

COLORREF CLxDrawManager::InterpolateColor(COLORREF c1, COLORREF c2, double t)
{
    auto lerp = [t](int a, int b) { return ToChannel(a + (b - a) * t); };
    return Pack(lerp(Low(c1), Low(c2)), lerp(Mid(c1), Mid(c2)), lerp(High(c1), High(c2)));
}

COLORREF CLxDrawManager::MixColorsHSV(COLORREF c1, COLORREF c2, double factor, int w1, int w2)
{
    // Weights that cancel out would divide by zero below, so they yield black.
    int total = w1 + w2;
    if (total == 0)
        return 0;
    auto mix = [=](int a, int b) { return std::min((w1 * a + w2 * b) / total, 255); };
    COLORREF m = Pack(mix(Low(c1), Low(c2)), mix(Mid(c1), Mid(c2)), mix(High(c1), High(c2)));
    double h1, s1, v1, h2, s2, v2;
    RGBtoHSV(m, &h1, &s1, &v1);
    RGBtoHSV(c2, &h2, &s2, &v2);
    // Hue comes from the weighted RGB mix, brightness from the second colour alone, and saturation
    // is the weighted mean of the mix's and the second colour's.
    COLORREF result = HSVtoRGB(h1, (w1 * s1 + w2 * s2) / total, v2);
    if (factor != 1.0) {
        double h, s, l;
        RGBtoHSL(result, &h, &s, &l);
        result = HLStoRGB(h, std::min(l * factor, 1.0), s);
    }
    return result;
}

void CLxDrawManager::RGBtoHSL(COLORREF color, double* hue, double* saturation, double* lightness)
{
    double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double l = (mx + mn) / 2.0, s = 0.0, h = 0.0;
    if (mx != mn) {
        double d = mx - mn;
        // The divisor is the largest spread possible at this lightness, which keeps saturation
        // between 0 and 1.
        s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g != mx)
            h = (r - g) / d + 4.0;
        else
            h = (b - r) / d + 2.0;
        // The sector number from -1 to 5 becomes a fraction of the circle. Reds that lean to blue
        // come out negative and wrap to just below 1.
        h /= 6.0;
        if (h < 0.0)
            h += 1.0;
    }
    *hue = h;
    *saturation = s;
    *lightness = l;
}

COLORREF CLxDrawManager::HLStoRGB(double h, double l, double s)
{
    if (s == 0.0) {
        int grey = ToChannel(l * 255.0);
        return RGB(grey, grey, grey);
    }
    // m2 and m1 are the highest and lowest channel levels, and their mean is the lightness. Pure
    // red (0, 0.5, 1) gives m2 = 1 and m1 = 0.
    double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    double m1 = 2.0 * l - m2;
    return RGB(ToChannel(HueToRgbComponent(m1, m2, h + kOneThird) * 255.0),
               ToChannel(HueToRgbComponent(m1, m2, h) * 255.0),
               ToChannel(HueToRgbComponent(m1, m2, h - kOneThird) * 255.0));
}

COLORREF CLxDrawManager::HLStoRGBDegrees(double h, double l, double s)
{
    if (s == 0.0) {
        int grey = ToChannel(l * 255.0);
        return RGB(grey, grey, grey);
    }
    float fl = static_cast<float>(l), fs = static_cast<float>(s), fh = static_cast<float>(h);
    float m2 = fl <= 0.5f ? fl * (1.0f + fs) : fl + fs - fl * fs;
    float m1 = 2.0f * fl - m2;
    return RGB(HueToRgbComponentDegrees(m1, m2, fh + 120.0f), HueToRgbComponentDegrees(m1, m2, fh),
               HueToRgbComponentDegrees(m1, m2, fh - 120.0f));
}

void CLxDrawManager::RGBtoHSV(COLORREF color, double* hue, double* saturation, double* value)
{
    double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    *value = mx;
    // Black has no hue and would divide by zero, so it reports hue -1. Greys report 60 further
    // down; with saturation 0, HSVtoRGB ignores the hue in both cases.
    if (mx == 0.0) {
        *saturation = 0.0;
        *hue = -1.0;
        return;
    }
    *saturation = (mx - mn) / mx;
    if (mx == mn) {
        *hue = 60.0;
        return;
    }
    double d = mx - mn, h;
    if (r == mx)
        h = (g - b) / d;
    else if (g == mx)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    h *= 60.0;
    if (h < 0.0)
        h += 360.0;
    *hue = h;
}

COLORREF CLxDrawManager::HSVtoRGB(double h, double s, double v)
{
    auto byte = [](double x) { return ToChannel(x * 255.0 + 0.5); };
    if (s == 0.0)
        return RGB(byte(v), byte(v), byte(v));
    double hh = h / 60.0;
    // The sector picks which channels get the top value v, the bottom value p and the ramp. Hue 90
    // at full saturation and value gives sector 1 with f = 0.5, hence RGB(128, 255, 0).
    int i = static_cast<int>(std::floor(hh));
    double f = hh - i;
    double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    double r, g, b;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return RGB(byte(r), byte(g), byte(b));
}

namespace {

double Lightness(COLORREF color)
{
    double h, s, l;
    CLxDrawManager::RGBtoHSL(color, &h, &s, &l);
    return l;
}

} // namespace

BOOL CLxDrawManager::IsDarkColor(COLORREF color)
{
    // Lightness from 0.3 up to 0.7 is neither dark nor light, so this is not the opposite of
    // IsLightColor.
    return color == 0 || Lightness(color) < 0.3;
}

BOOL CLxDrawManager::IsLightColor(COLORREF color)
{
    return color != 0 && Lightness(color) >= 0.7;
}

BOOL CLxDrawManager::IsVeryLightColor(COLORREF color)
{
    return color != 0 && Lightness(color) >= 0.9;
}

COLORREF CLxDrawManager::ColorMakeLighter(COLORREF color, double factor, BOOL keepSaturation)
{
    // Black has lightness 0, which no factor can raise, so the default step gets a fixed dark
    // grey.
    if (color == 0 && factor == 0.1)
        return RGB(50, 50, 50);
    double h, s, l;
    RGBtoHSL(color, &h, &s, &l);
    // Near-black greys, up to RGB(2, 2, 2), also barely react to a factor. They take a grey of
    // factor * 255, so a factor of 0.2 gives 51.
    if (h < 0.01 && s < 0.01 && l < 0.01) {
        int grey = ClampByte(static_cast<int>(std::floor(factor * 255.0 + 0.5)));
        return RGB(grey, grey, grey);
    }
    double k = factor + 1.0;
    double newS = keepSaturation ? s : std::min(s * k, 1.0);
    return HLStoRGB(h, std::min(l * k, 1.0), newS);
}

COLORREF CLxDrawManager::ColorMakeDarker(COLORREF color, double factor, BOOL keepSaturation)
{
    // A factor of 1 or more stops at 0 and gives black instead of a negative lightness.
    double k = std::max(1.0 - factor, 0.0);
    double h, s, l;
    RGBtoHSL(color, &h, &s, &l);
    double newS = keepSaturation ? s : std::min(s * k, 1.0);
    return HLStoRGB(h, std::min(l * k, 1.0), newS);
}

COLORREF CLxDrawManager::SetColorLightness(COLORREF color, double lightness)
{
    double h, s, l;
    RGBtoHSL(color, &h, &s, &l);
    return HLStoRGB(h, lightness, s);
}
