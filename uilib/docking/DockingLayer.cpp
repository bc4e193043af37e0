// Everything the docking area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/docking/DockingLayer.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DialogBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// What the looks read of a bar.
class DockingLookServices : public CLxDockingLookServices {
public:
    BOOL ReadBar(CLxBaseControlBar* bar, LxBarLook& look) override
    {
        look.hwnd = bar->GetSafeHwnd();
        look.kind = LxBarPlain;
        look.onGlass = bar->onGlass;
        look.dialogColors = bar->IsInDialog() && !bar->visualManagerMode;
        look.barStyle = bar->GetBarStyle();
        look.floating = bar->IsFloating();
        look.canFloat = bar->CanFloat();
        look.alignment = bar->GetCurrentAlignment();
        look.dialogParent = bar->IsInDialog();
        if (bar->IsKindOf(RUNTIME_CLASS(CLxDockingControlBar)))
            look.barClass = LxBarClassDockingControlBar;
        else if (bar->IsKindOf(RUNTIME_CLASS(CLxAutoHideDockBar)))
            look.barClass = LxBarClassAutoHideDockBar;
        return TRUE;
    }
    CLxBaseControlBar* BarFromWindow(CWnd* window) override { return DYNAMIC_DOWNCAST(CLxBaseControlBar, window); }
    CLxBaseControlBar* BarOfSlider(CLxSlider* slider) override { return slider; }
    // The tab windows of tabbed panes take the new look.
    void ResetTabbedBars() override { CLxTabbedControlBar::ResetTabs(); }
    BOOL ReadCaptionButton(CLxCaptionButton* button, BOOL horizontal, BOOL maximised,
                           LxCaptionButtonLook& look) override
    {
        look.rect = button->GetRect();
        look.pushed = button->m_pressed;
        look.hot = button->m_highlighted;
        look.droppedDown = button->m_droppedDown;
        look.glyph = button->GetIconId(horizontal, maximised);
        look.textColor = button->m_textColor;
        return TRUE;
    }
    CLxCaptionButton* CaptionButtonOfScrollButton(CLxDockingBarScrollButton* button) override { return button; }
};

class DockingServices : public CLxDockingServices {
public:
    // A dialog bar's children paint its own background, not a themed one.
    BOOL IsThemelessParent(CWnd* parent) override
    {
        return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxDialogBar));
    }
    CFrameWnd* DockSiteOf(CObject* object) override
    {
        auto* manager = DYNAMIC_DOWNCAST(CLxDockManager, object);
        return manager != nullptr ? manager->GetDockSite() : nullptr;
    }
    // The markers take their colours when they are made: every dock manager makes its own again.
    void ColorsChanged() override { CLxDockManager::recreateSmartDocking = TRUE; }
};

} // namespace

void LxRegisterDockingLayer()
{
    static DockingLookServices look;
    static DockingServices services;
    LxSetDockingLookServices(&look);
    LxSetDockingServices(&services);
    LxMarkLayerRegistered("docking");
}
