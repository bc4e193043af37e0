// The services of the ribbon area that the frames call: the ribbon bar's share of the frame's keys.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

// Registered by the ribbon area. The defaults take no key.
class CLxFrameRibbonServices : public CLxLayerServices {
public:
    // A key-down the frame saw, offered to its ribbon bar; TRUE when the bar took it.
    virtual BOOL ProcessKeyTipKey(CWnd* ribbonBar, CFrameWnd* frame, UINT key, LPARAM flags);
    // A system key-up the frame saw, offered to its ribbon bar; TRUE when the bar took it.
    virtual BOOL ProcessSysKeyUp(CWnd* ribbonBar, CFrameWnd* frame, UINT key);
    // Keeps the open backstage view over the frame after the frame's layout changed.
    virtual void AdjustBackstageView(CWnd* view);
    // The MDI child whose caption buttons the ribbon bar shows (its maximised active child), or null for none.
    virtual void SetCaptionButtonsMDIChild(CWnd* ribbonBar, CWnd* child);
};

// The ribbon area's services, or the default while it has not registered. The setter takes the provider's object
// (kept, not owned; null: back to the default) and returns the previous one.
CLxFrameRibbonServices& LxFrameRibbonServices();
CLxFrameRibbonServices* LxSetFrameRibbonServices(CLxFrameRibbonServices* services);
