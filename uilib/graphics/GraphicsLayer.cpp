// Everything the graphics area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsLayer.h"

#include "uilib/graphics/GraphicsManagerD2D.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"

namespace {

// What the foundation's clean-up asks of the graphics managers.
class GraphicsAreaServices : public CLxGraphicsServices {
public:
    void ReleaseDirect2D() override { CLxGraphicsManagerD2D::ReleaseDirect2DFactories(); }
};

} // namespace

void LxRegisterGraphicsLayer()
{
    static GraphicsAreaServices services;
    LxSetGraphicsServices(&services);
    LxMarkLayerRegistered("graphics");
}
