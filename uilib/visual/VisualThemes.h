// Colour themes the looks give elements drawn through the graphics manager: brushes and colours of the graphics
// layer, each member numbered by its place in the record.
#pragma once
#include "uilib/graphics/GraphicsResources.h"
#include "uilib/graphics/GraphicsTypes.h"

// An edit: its frame, background and text.
struct EditVisualThemeRecord {
    CLxBrush frame;
    CLxBrush background;
    CLxBrush text;
};

// The thirteen brushes of a primary element.
struct PrimaryVisualThemeRecord {
    CLxBrush brushes[13];
};

// The ten brushes of a secondary element.
struct SecondaryVisualThemeRecord {
    CLxBrush brushes[10];
};

// A captioned element: four brushes and five colours in this order.
struct CaptionedVisualThemeRecord {
    CLxBrush brush1;
    CLxBrush brush2;
    CLxBrush brush3;
    CLxGraphicsColor color1;
    CLxGraphicsColor color2;
    CLxGraphicsColor color3;
    CLxBrush brush4;
    CLxGraphicsColor color4;
    CLxGraphicsColor color5;
};
