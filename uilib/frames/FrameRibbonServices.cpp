// The slot of the ribbon area's frame services.
#include "framework/Pch.h"
#include "uilib/frames/FrameRibbonServices.h"

// Gives the frames a ribbon object they can call without a null test, whether or not a ribbon
// provider is registered. The base class is itself the fallback: its methods do nothing or answer
// FALSE or 0, which callers read as "not taken" or "none". A single slot holds the current object;
// the getter asks the slot on each call, so a provider set later takes effect for callers that do
// not keep the reference.
BOOL CLxFrameRibbonServices::ProcessKeyTipKey(CWnd*, CFrameWnd*, UINT, LPARAM)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::ProcessAccessKey(CWnd*, UINT)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::IsModal(CWnd*)
{
    return FALSE;
}

void CLxFrameRibbonServices::DeactivateKeyboardMode(CWnd*, BOOL) {}

void CLxFrameRibbonServices::RecalcLayout(CWnd*) {}

void CLxFrameRibbonServices::ForceRecalcLayout(CWnd*) {}

BOOL CLxFrameRibbonServices::IsPrintPreviewToolBar(CWnd*)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::DrawMenuImage(CWnd*, CDC*, CLxToolbarMenuButton*, const CRect&)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::WantsBackstageAtStart(CWnd*)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::ShowBackstageView(CWnd*)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::ToggleMinimize(CWnd*)
{
    return FALSE;
}

int CLxFrameRibbonServices::BackstageClickTarget(CWnd*, CPoint)
{
    return 0;
}

UINT CLxFrameRibbonServices::CurrentHelpCommand(CWnd*)
{
    return 0;
}

void CLxFrameRibbonServices::NotifyChildWindow(CWnd*) {}

BOOL CLxFrameRibbonServices::IsPrintPreviewView(CWnd*)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::ProcessSysKeyUp(CWnd*, CFrameWnd*, UINT)
{
    return FALSE;
}

void CLxFrameRibbonServices::AdjustBackstageView(CWnd*) {}

void CLxFrameRibbonServices::SetCaptionButtonsMDIChild(CWnd*, CWnd*) {}

BOOL CLxFrameRibbonServices::ReplacesCaption(CWnd*)
{
    return FALSE;
}

BOOL CLxFrameRibbonServices::LetsSystemHitTestCaption(CWnd*)
{
    return FALSE;
}

void CLxFrameRibbonServices::SetActiveFrameState(CWnd*, BOOL) {}

void CLxFrameRibbonServices::FrameSized(CWnd*, int, int) {}

BOOL CLxFrameRibbonServices::LookChanged(CWnd*)
{
    return FALSE;
}

void CLxFrameRibbonServices::CompositionChanged(CWnd*) {}

int CLxFrameRibbonServices::RibbonBarRole(CWnd*)
{
    return 0;
}

BOOL CLxFrameRibbonServices::SetStatusBarInBorder(CWnd*, BOOL)
{
    return FALSE;
}

void CLxFrameRibbonServices::SetInputMode(CWnd*, int) {}

namespace {

// Function-local statics are built on first use, so a call from another file's static initialiser
// still finds a working slot. defaults comes first because the slot's constructor takes it.
CLxServicesSlot& FrameRibbonServicesSlot()
{
    static CLxFrameRibbonServices defaults;
    static CLxServicesSlot slot("ribbon", "CLxFrameRibbonServices", defaults);
    return slot;
}

// Every slot of a linked file is listed from this file's static initialisation at the latest.
bool ListFrameRibbonSlot()
{
    FrameRibbonServicesSlot();
    return true;
}

// Exists for the side effect of its initialiser; nothing reads the value.
[[maybe_unused]] const bool g_frameRibbonSlotListed = ListFrameRibbonSlot();

} // namespace

CLxFrameRibbonServices& LxFrameRibbonServices()
{
    // The cast is unchecked, so the slot must hold objects of this class; the default and the
    // setter's parameter both have that type.
    return static_cast<CLxFrameRibbonServices&>(FrameRibbonServicesSlot().Current());
}

CLxFrameRibbonServices* LxSetFrameRibbonServices(CLxFrameRibbonServices* services)
{
    return static_cast<CLxFrameRibbonServices*>(FrameRibbonServicesSlot().Set(services));
}
