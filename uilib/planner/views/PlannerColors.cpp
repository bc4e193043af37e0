// The planner colour set: lightness steps of the base colour's hue and mixes of its light tint toward greys.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerColors.h"

#include "uilib/foundation/DrawManager.h"

namespace {

// The lightness the tint keeps at least.
constexpr double kMinimumLightness = 0.85;
// Mixing factors kept in single precision.
constexpr float kBlackMix = 0.85f;
constexpr float kDarkGreyMix = 0.8f;

} // namespace

void GetPlannerColors(COLORREF base, COLORREF* colors)
{
    if (!colors)
        return;
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;
    CLxDrawManager::RGBtoHSL(base, &hue, &saturation, &lightness);
    const double light = lightness > kMinimumLightness ? lightness : kMinimumLightness;
    const COLORREF tint = CLxDrawManager::HLStoRGB(hue, light, saturation);
    colors[1] = tint;
    colors[2] = CLxDrawManager::HLStoRGB(hue, light - 0.05, saturation);
    colors[3] = CLxDrawManager::HLStoRGB(hue, light - 0.5, saturation);
    colors[5] = CLxDrawManager::HLStoRGB(hue, light - 0.2, saturation);
    colors[8] = CLxDrawManager::InterpolateColor(tint, RGB(0, 0, 0), kBlackMix);
    colors[6] = CLxDrawManager::InterpolateColor(tint, RGB(0xC0, 0xC0, 0xC0), 0.75);
    colors[7] = CLxDrawManager::InterpolateColor(tint, RGB(0x40, 0x40, 0x40), 0.75);
    colors[9] = CLxDrawManager::InterpolateColor(tint, RGB(0x20, 0x20, 0x20), kDarkGreyMix);
}
