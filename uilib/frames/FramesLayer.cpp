// Everything the frames area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/frames/FramesLayer.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// The frame classes answer here as they come; until then the defaults serve.
class FrameServices : public CLxFrameServices {
public:
    // The keyboard manager's tables go under the workspace's section path.
    void LoadManagers(LPCTSTR section, CLxFrameImpl* frame) override
    {
        if (CLxKeyboardManager::Instance != nullptr)
            CLxKeyboardManager::Instance->LoadState(section, FrameOfImpl(frame));
    }
    void SaveManagers(LPCTSTR section, CLxFrameImpl* frame) override
    {
        if (CLxKeyboardManager::Instance != nullptr)
            CLxKeyboardManager::Instance->SaveState(section, FrameOfImpl(frame));
    }

private:
    CFrameWnd* FrameOfImpl(CLxFrameImpl* frame)
    {
        CWnd* window = frame != nullptr ? FrameWindowOf(frame) : nullptr;
        return window != nullptr && window->IsFrameWnd() ? static_cast<CFrameWnd*>(window) : nullptr;
    }
};
class FrameLookServices : public CLxFrameLookServices {
public:
    BOOL ReadStatusPane(LxStatusBarPane* pane, LxStatusPaneLook& look) override
    {
        look.style = pane->style;
        look.textColor = pane->textColor;
        return TRUE;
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
