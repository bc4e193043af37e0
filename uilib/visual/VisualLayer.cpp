// Everything the visual area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/visual/VisualLayer.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/visual/ShadowRenderer.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"

namespace {

// The image strips ask the current look for their options; the record re-creates the chosen look after a
// power resume; drop shadows come from a shadow renderer.
class VisualServices : public CLxVisualServices {
public:
    BOOL ShadowHighlightedImages() override
    {
        return static_cast<BOOL>(CLxVisualManager::GetInstance()->shadowHighlightedImage);
    }
    BOOL EmbossDisabledImages() override
    {
        return static_cast<BOOL>(CLxVisualManager::GetInstance()->embossDisabledImage);
    }
    COLORREF ImageFadeBaseColor() override { return CLxVisualManager::GetInstance()->GetImageFadeBaseColor(); }
    double ImageLightness() override { return CLxVisualManager::GetInstance()->GetImageLightness(); }
    COLORREF ImageShadowColor() override { return CLxVisualManager::GetInstance()->GetImageShadowColor(); }
    void ReloadLooks() override
    {
        // The 2007 look's style module goes; the chosen look is made again with the styles it had.
        const int style2007 = CLxVisualManager2007::GetStyle();
        const int style2010 = CLxVisualManager2010::GetStyle();
        CLxVisualManager2007::CleanStyle();
        if (CRuntimeClass* chosen = CLxVisualManager::GetDefaultManagerClass()) {
            CLxVisualManager2007::SetStyle(style2007);
            CLxVisualManager2010::SetStyle(style2010);
            CLxVisualManager::SetDefaultManager(chosen);
        }
    }
    BOOL DrawShadowImage(HDC memDC, const CRect& area, int depth, COLORREF baseColor, int minPercent,
                         int maxPercent, BOOL mirror) override
    {
        return CLxShadowRenderer::DrawManagerShadow(memDC, area, depth, baseColor, minPercent, maxPercent, mirror);
    }
};

} // namespace

void LxRegisterVisualLayer()
{
    static VisualServices services;
    LxSetVisualServices(&services);
    LxMarkLayerRegistered("visual");
}
