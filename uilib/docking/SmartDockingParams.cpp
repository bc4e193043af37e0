// CLxSmartDockingParams: the defaults of the smart-docking parameters.
#include "framework/Pch.h"
#include "uilib/docking/SmartDockingParams.h"

// Defines the one shared parameter object and the marker style, both starting at "not set" values
// for colours and image ids, so the look and the built-in pictures decide until a program assigns
// its own.
CLxSmartDockingParams g_smartDockingParams;
int g_smartDockingMarkerStyle = 0;

CLxSmartDockingParams::CLxSmartDockingParams()
    : markerSize{93, 93}, markerMargin(5), transparentColor(RGB(255, 0, 255)), markerColor(static_cast<COLORREF>(-1)),
      markerHotColor(static_cast<COLORREF>(-1)), markerImageIds{}, markerHotImageIds{}, centralGroupImageId(0),
      centralGroupColor(static_cast<COLORREF>(-1)), centralGroupHotColor(static_cast<COLORREF>(-1)), markerOption(0),
      useCustomImages(FALSE), managerRuntimeClass(nullptr)
{
}
