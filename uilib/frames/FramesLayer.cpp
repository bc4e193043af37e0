// Everything the frames area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/frames/FramesLayer.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/frames/FrameCaption.h"
#include "uilib/visual/LookServices.h"

namespace {

// The frame classes answer here as they come; until then the defaults serve.
class FrameServices : public CLxFrameServices {};
class FrameLookServices : public CLxFrameLookServices {
public:
    BOOL FrameDrawsOwnCaption(CWnd* frame) override
    {
        CLxFrameCaption* caption = CLxFrameCaption::FromFrame(frame != nullptr ? frame->GetSafeHwnd() : nullptr);
        return caption != nullptr && (caption->IsOwnerDrawCaption() || caption->HasRibbonCaption());
    }
};

} // namespace

void LxRegisterFramesLayer()
{
    static FrameServices services;
    static FrameLookServices look;
    LxSetFrameServices(&services);
    LxSetFrameLookServices(&look);
    LxMarkLayerRegistered("frames");
}
