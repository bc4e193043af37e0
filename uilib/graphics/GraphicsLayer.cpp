// Everything the graphics area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsLayer.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"

namespace {

// What the foundation's clean-up asks of the graphics managers.
class GraphicsAreaServices : public CLxGraphicsServices {
public:
    // Only the Direct2D back end loads factories, and this build has none: nothing is held to release.
    void ReleaseDirect2D() override {}
};

} // namespace

void LxRegisterGraphicsLayer()
{
    static GraphicsAreaServices services;
    LxSetGraphicsServices(&services);
    LxMarkLayerRegistered("graphics");
}
