// Everything the docking area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/docking/DockingLayer.h"

#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DialogBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/ReBar.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// A rebar, or a bar in one of its bands.
BOOL InReBar(CLxBaseControlBar* bar)
{
    if (bar->IsKindOf(RUNTIME_CLASS(CLxReBar)))
        return TRUE;
    HWND hwnd = bar->GetSafeHwnd();
    CWnd* parent = hwnd != nullptr ? CWnd::FromHandlePermanent(::GetParent(hwnd)) : nullptr;
    return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxReBar));
}

// What the looks read of a bar.
class DockingLookServices : public CLxDockingLookServices {
public:
    BOOL ReadBar(CLxBaseControlBar* bar, LxBarLook& look) override
    {
        look.hwnd = bar->GetSafeHwnd();
        look.kind = InReBar(bar) ? LxBarInReBar : LxBarPlain;
        look.onGlass = bar->onGlass;
        look.dialogColors = bar->IsInDialog() && !bar->visualManagerMode;
        look.barStyle = bar->GetBarStyle();
        look.floating = bar->IsFloating();
        look.canFloat = bar->CanFloat();
        look.alignment = bar->GetCurrentAlignment();
        look.dialogParent = bar->IsInDialog();
        look.dialogBar = bar->IsKindOf(RUNTIME_CLASS(CLxDialogBar));
        if (bar->IsKindOf(RUNTIME_CLASS(CLxDockingControlBar)))
            look.barClass = LxBarClassDockingControlBar;
        else if (bar->IsKindOf(RUNTIME_CLASS(CLxAutoHideDockBar)))
            look.barClass = LxBarClassAutoHideDockBar;
        look.dockedInDockBar = bar->IsDocked() && bar->GetParentDockBar() != nullptr;
        if (look.hwnd != nullptr)
            look.parentBar = DYNAMIC_DOWNCAST(CLxBaseControlBar, CWnd::FromHandlePermanent(::GetParent(look.hwnd)));
        if (look.hwnd != nullptr &&
            (bar->IsKindOf(RUNTIME_CLASS(CLxDockBar)) || bar->IsKindOf(RUNTIME_CLASS(CLxAutoHideToolBar)))) {
            // The in-place frame active in a container stands for the main frame.
            CWnd* frame = LxFrameServices().ActiveInPlaceFrame();
            if (frame == nullptr)
                frame = AfxGetMainWnd();
            if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd())) {
                ::GetClientRect(frame->GetSafeHwnd(), &look.mainFrameClient);
                ::MapWindowPoints(frame->GetSafeHwnd(), look.hwnd, reinterpret_cast<POINT*>(&look.mainFrameClient), 2);
            }
        }
        return TRUE;
    }
    CLxBaseControlBar* BarFromWindow(CWnd* window) override { return DYNAMIC_DOWNCAST(CLxBaseControlBar, window); }
    CLxBaseControlBar* BarOfSlider(CLxSlider* slider) override { return slider; }
    CLxBaseControlBar* BarOfPane(CLxDockingControlBar* pane) override { return pane; }
    // A caption bar is a control bar of the frames area; its object begins with its CObject part.
    CLxBaseControlBar* BarOfCaptionBar(CLxCaptionBar* bar) override
    {
        return DYNAMIC_DOWNCAST(CLxBaseControlBar, reinterpret_cast<CObject*>(bar));
    }
    HWND BarWindow(CLxBaseControlBar* bar) override { return bar->GetSafeHwnd(); }
    BOOL BarIsFloating(CLxBaseControlBar* bar) override { return bar->IsFloating(); }
    BOOL BarInMiniFrame(CLxBaseControlBar* bar) override { return bar->GetParentMiniFrame() != nullptr; }
    BOOL BarIsDockBar(CLxBaseControlBar* bar) override { return bar->IsKindOf(RUNTIME_CLASS(CLxDockBar)); }
    HWND BarOwnerFrame(CLxBaseControlBar* bar) override
    {
        CFrameWnd* frame = GetOwnerFrameWnd(bar);
        return frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    }
    // The in-place frame active in a container stands for the top-level frame.
    HWND TopLevelFrame() override
    {
        CFrameWnd* frame = LxFrameServices().ActiveInPlaceFrame();
        return frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    }
    void RedrawAllMiniFrames() override { CLxMiniFrameWnd::RedrawAllMiniFrames(); }
    // Every look starts with new smart-docking markers and without the panes' menu buttons; the auto-hide
    // buttons always show their icons.
    void ResetDockingSwitches() override
    {
        CLxDockManager::recreateSmartDocking = TRUE;
        g_showPaneMenuButton = FALSE;
    }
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
    BOOL AutoHideButtonHorizontal(CLxAutoHideButton* button) override
    {
        return button == nullptr || button->IsHorizontal();
    }
    BOOL AutoHideButtonWasActiveTab(CLxAutoHideButton* button) override
    {
        return button != nullptr && button->GetPane() != nullptr && button->GetPane()->IsActiveTabMarked();
    }
};

class DockingServices : public CLxDockingServices {
public:
    // A dialog bar's children paint its own background, not a themed one.
    BOOL IsThemelessParent(CWnd* parent) override
    {
        return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CLxDialogBar));
    }
    BOOL QueryDialogBarVisualStyle(CWnd* window, BOOL* visualManagerStyle) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxDialogBar, window);
        if (bar == nullptr)
            return FALSE;
        *visualManagerStyle = bar->GetDlgImpl().m_visualManagerMode;
        return TRUE;
    }
    CFrameWnd* DockSiteOf(CObject* object) override
    {
        auto* manager = DYNAMIC_DOWNCAST(CLxDockManager, object);
        return manager != nullptr ? manager->GetDockSite() : nullptr;
    }
    // The markers take their colours when they are made: every dock manager makes its own again.
    void ColorsChanged() override { CLxDockManager::recreateSmartDocking = TRUE; }
    BOOL MiniFrameOwner(CWnd* window, CWnd*& owner) override
    {
        auto* frame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, window);
        if (frame == nullptr)
            return FALSE;
        owner = frame->GetDockSite();
        return TRUE;
    }
};

} // namespace

namespace {

// A dialog bar lays its controls out over its whole scrolled content, which starts at minus the scroll offset.
class DockingLayoutServices : public CLxLayoutHostServices {
public:
    BOOL AdjustLayoutHostRect(CWnd* host, CRect& rect) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxDialogBar, host);
        if (bar == nullptr)
            return FALSE;
        const CSize offset = bar->GetScrollOffset();
        rect.right += offset.cx;
        rect.bottom += offset.cy;
        rect.OffsetRect(-offset.cx, -offset.cy);
        return TRUE;
    }
};

} // namespace

void LxRegisterDockingLayer()
{
    static DockingLayoutServices layouts;
    LxSetDockingLayoutServices(&layouts);
    static DockingLookServices look;
    static DockingServices services;
    LxSetDockingLookServices(&look);
    LxSetDockingServices(&services);
    LxMarkLayerRegistered("docking");
}
