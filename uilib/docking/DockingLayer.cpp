// Everything the docking layer installs in lower layers.
#include "framework/Pch.h"
#include "uilib/docking/DockingLayer.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// What the base look reads of a bar.
BOOL ReadBarLookOf(CLxBaseControlBar* bar, LxBarLook& look)
{
    look.hwnd = bar->GetSafeHwnd();
    look.kind = LxBarPlain;
    look.onGlass = bar->m_onGlass;
    look.dialogColors = bar->IsInDialog() && !bar->m_visualManagerStyle;
    look.barStyle = bar->GetBarStyle();
    look.floating = bar->IsFloating();
    look.canFloat = bar->CanFloat();
    look.alignment = bar->GetCurrentAlignment();
    return TRUE;
}

CLxBaseControlBar* BarOfWindow(CWnd* window)
{
    return DYNAMIC_DOWNCAST(CLxBaseControlBar, window);
}

} // namespace

void LxRegisterDockingLayer()
{
    LxBarLookAccess::read = ReadBarLookOf;
    LxBarLookAccess::fromWindow = BarOfWindow;
}
