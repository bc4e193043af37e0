// CLxSmartDockingParams: the process-wide parameters of the smart-docking markers, and the marker style.
#pragma once
#include "framework/FrameworkCore.h"

class CLxSmartDockingParams : public CObject {
public:
    CLxSmartDockingParams();

    // Size of the central group; built-in pictures overwrite it with their style's size.
    SIZE markerSize;
    // Offset of the central group's markers; built-in pictures overwrite it too.
    int markerMargin;
    // The colour cut out of the marker pictures.
    COLORREF transparentColor;
    // Tone source and destination when custom pictures are recoloured (-1: none).
    COLORREF markerColor;
    COLORREF markerHotColor;
    // Bitmap resources of the five markers (left, right, top, bottom, centre) and of their lit forms;
    // 0 takes the built-in picture. A left picture makes every marker custom (style 0).
    UINT markerImageIds[5];
    UINT markerHotImageIds[5];
    UINT centralGroupImageId;
    // Fill and border of the drawn central group (-1: the look's colours).
    COLORREF centralGroupColor;
    COLORREF centralGroupHotColor;
    // Non-zero: the place marker paints in the active caption colour.
    int markerOption;
    // The marker pictures carry an alpha channel.
    BOOL useCustomImages;
    // The class of the manager a dock manager creates; null for CLxSmartDockingManager.
    CRuntimeClass* managerRuntimeClass;
};

extern CLxSmartDockingParams g_smartDockingParams;
// Style of the markers: 0 takes the look's style.
extern int g_smartDockingMarkerStyle;
