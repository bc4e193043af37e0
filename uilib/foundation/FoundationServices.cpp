// Default bodies and slots of the services the foundation calls.
#include "framework/Pch.h"
#include "uilib/foundation/FoundationServices.h"

#include "framework/FrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"

// Supplies the fallback behaviour of eight service interfaces and the slots through which calls
// reach either that fallback or a registered provider. A caller fetches an interface through its
// LxXxxServices accessor, which asks the area's slot for the current object; the matching setter
// puts a provider's object into the same slot. Each slot is built together with its default object
// on first use, so accessors and setters work during static initialisation too. Foundation code
// can therefore call a service without testing whether its area has registered, but it must cope
// with the neutral answers given here.
BOOL CLxVisualServices::ShadowHighlightedImages() { return FALSE; }
BOOL CLxVisualServices::EmbossDisabledImages() { return TRUE; }
// Read from the global record on each call, so a changed bar face colour shows at once; a caller
// that stores the result loses that.
COLORREF CLxVisualServices::ImageFadeBaseColor() { return g_globalUiData.barFaceColor; }
double CLxVisualServices::ImageLightness() { return 1.0; }
// (COLORREF)-1 is 0xFFFFFFFF. RGB() leaves the top byte zero, so this marker cannot equal a colour
// built with it, black (0) included. Compare with it before drawing.
COLORREF CLxVisualServices::ImageShadowColor() { return (COLORREF)-1; }
void CLxVisualServices::ReloadLooks() {}
BOOL CLxVisualServices::DrawShadowImage(HDC, const CRect&, int, COLORREF, int, int, BOOL) { return FALSE; }

// The output flag is left unwritten along with the FALSE answer, so a caller must test the result
// before it reads the flag, or set the flag beforehand.
BOOL CLxDialogServices::QueryParentVisualStyle(CWnd*, BOOL*) { return FALSE; }
BOOL CLxDialogServices::HasLibraryCaption(CWnd*)
{
    return FALSE;
}

BOOL CLxSheetServices::QueryPropertyPageVisualStyle(CWnd*, BOOL*)
{
    return FALSE;
}

// Neither the placement nor the applied flag is touched here; FALSE leaves the whole placement to
// the caller.
BOOL CLxSheetServices::ApplyPropertySheetPlacement(CWnd*, WINDOWPLACEMENT&, BOOL*)
{
    return FALSE;
}

void CLxToolbarServices::FontsChanged() {}
BOOL CLxToolbarServices::AnyLiveToolBar()
{
    return FALSE;
}
void CLxToolbarServices::LoadToolBarParameters(LPCTSTR) {}
void CLxToolbarServices::SaveToolBarParameters(LPCTSTR) {}
void CLxToolbarServices::ResetToolBarImages(CLxFrameImpl*) {}
void CLxToolbarServices::SaveUserImages() {}
void CLxToolbarServices::SetRecordImages(BOOL) {}
BOOL CLxToolbarServices::ShowContextPopupMenu(UINT, CPoint, CWnd*) { return FALSE; }
BOOL CLxToolbarServices::MenuOrCustomizeActive() { return FALSE; }
CWnd* CLxToolbarServices::ActivePopupMenu()
{
    return nullptr;
}
void CLxToolbarServices::UpdateMenuShadows() {}
BOOL CLxToolbarServices::CreateKeyboardManager(BOOL& made)
{
    // The output is cleared although the call fails, so a caller that later deletes the manager
    // only if it made it can rely on the flag in either case.
    made = FALSE;
    return FALSE;
}
void CLxToolbarServices::DeleteKeyboardManager() {}

void CLxDockingServices::ColorsChanged() {}
BOOL CLxDockingServices::IsThemelessParent(CWnd*) { return FALSE; }
CFrameWnd* CLxDockingServices::DockSiteOf(CObject*)
{
    return nullptr;
}
BOOL CLxDockingServices::QueryDialogBarVisualStyle(CWnd*, BOOL*)
{
    return FALSE;
}
// The owner reference keeps whatever the caller had in it. Only a TRUE answer gives it a meaning,
// and even then it may be null.
BOOL CLxDockingServices::MiniFrameOwner(CWnd*, CWnd*&)
{
    return FALSE;
}

// The two mappings between frame window and implementation object both end in null here, so a
// caller has to test the result before it goes on to the frame.
CWnd* CLxFrameServices::FrameWindowOf(CLxFrameImpl*) { return nullptr; }
CLxFrameImpl* CLxFrameServices::FrameImplOf(CFrameWnd*) { return nullptr; }
BOOL CLxFrameServices::LoadFrameState(CLxWorkspace&, CLxFrameImpl*, LPCTSTR) { return FALSE; }
BOOL CLxFrameServices::AdjustDockingLayout(CFrameWnd*)
{
    return FALSE;
}
void CLxFrameServices::SaveFrameState(CLxWorkspace&, CLxFrameImpl*, LPCTSTR) {}
void CLxFrameServices::LoadManagers(LPCTSTR, CLxFrameImpl*) {}
void CLxFrameServices::SaveManagers(LPCTSTR, CLxFrameImpl*) {}
BOOL CLxFrameServices::ExecuteViewDoubleClick(CWnd*, int) { return FALSE; }
CFrameWnd* CLxFrameServices::ActiveInPlaceFrame()
{
    return nullptr;
}
void CLxFrameServices::RestoreActiveMDIFrame() {}
CWnd* CLxFrameServices::ActiveMDIFrameWindow()
{
    return nullptr;
}
// -1 is non-zero and would pass as true in a plain condition. Compare with 0 and 1 explicitly to
// keep "no library frame" apart from "may show".
int CLxFrameServices::ShowPopupMenu(CFrameWnd*, CWnd*) { return -1; }
void CLxFrameServices::ClosePopupMenu(CFrameWnd*, CWnd*) {}
void CLxFrameServices::DrawMenuLogo(CFrameWnd*, CDC*, CWnd*, const CRect&) {}
BOOL CLxFrameServices::MenuBarCreated(CWnd*, CWnd*) { return FALSE; }

BOOL CLxFrameServices::IsUserToolBar(CFrameWnd*, CWnd*)
{
    return FALSE;
}
BOOL CLxFrameServices::FindTearOffBar(CFrameWnd*, UINT, CWnd*& bar)
{
    // Cleared even though the answer is FALSE, so the caller does not go on with a stale bar
    // pointer.
    bar = nullptr;
    return FALSE;
}
void CLxFrameServices::AddTearOffBar(CFrameWnd*, CWnd*) {}
void CLxFrameServices::RemoveTearOffBar(CFrameWnd*, CWnd*) {}
BOOL CLxFrameServices::AllowsTearOff(CFrameWnd*, CWnd*, CWnd*)
{
    // Refusing is the exception: without a provider to object, the tear-off goes ahead, unlike the
    // FALSE that most queries here give.
    return TRUE;
}
// This default does real work: it writes the handle straight into the frame window, so the menu
// takes effect without a frames provider. An override replaces this step and must store the handle
// itself if the frame still needs it.
void CLxFrameServices::SetDefaultMenu(CFrameWnd* frame, HMENU menu)
{
    // A menu bar without a frame is accepted and changes nothing.
    if (frame != nullptr)
        frame->m_hMenuDefault = menu;
}

BOOL CLxFrameServices::IsMDIChildFrame(CWnd*)
{
    return FALSE;
}

BOOL CLxFrameServices::DrawMenuImage(CFrameWnd*, CDC*, CLxToolbarMenuButton*, const CRect&)
{
    return FALSE;
}

BOOL CLxCalendarServices::IsPopupCalendar(CWnd*)
{
    return FALSE;
}

void CLxGraphicsServices::ReleaseDirect2D() {}

namespace {

CLxServicesSlot& VisualServicesSlot()
{
    // The order of the two statics matters. The default object is built before the slot that
    // receives it and, as statics are destroyed in reverse, outlives the slot at exit. The other
    // slot functions follow the same pattern.
    static CLxVisualServices defaults;
    static CLxServicesSlot slot("visual", "CLxVisualServices", defaults);
    return slot;
}

CLxServicesSlot& DialogServicesSlot()
{
    static CLxDialogServices defaults;
    static CLxServicesSlot slot("dialogs", "CLxDialogServices", defaults);
    return slot;
}

CLxServicesSlot& SheetServicesSlot()
{
    static CLxSheetServices defaults;
    static CLxServicesSlot slot("sheets", "CLxSheetServices", defaults);
    return slot;
}

CLxServicesSlot& ToolbarServicesSlot()
{
    // The default must have the area's own interface type, because the accessor casts the slot's
    // current object to that type without a check.
    static CLxToolbarServices defaults;
    static CLxServicesSlot slot("toolbars", "CLxToolbarServices", defaults);
    return slot;
}

CLxServicesSlot& DockingServicesSlot()
{
    static CLxDockingServices defaults;
    static CLxServicesSlot slot("docking", "CLxDockingServices", defaults);
    return slot;
}

CLxServicesSlot& FrameServicesSlot()
{
    static CLxFrameServices defaults;
    static CLxServicesSlot slot("frames", "CLxFrameServices", defaults);
    return slot;
}

CLxServicesSlot& CalendarServicesSlot()
{
    static CLxCalendarServices defaults;
    static CLxServicesSlot slot("calendar", "CLxCalendarServices", defaults);
    return slot;
}

CLxServicesSlot& GraphicsServicesSlot()
{
    static CLxGraphicsServices defaults;
    static CLxServicesSlot slot("graphics", "CLxGraphicsServices", defaults);
    return slot;
}

// The slots exist from their first use, which may come from another file's static initialisation, and at the
// latest from this file's: every slot of a linked file is listed.
bool ListSlots()
{
    // Each call has no effect but to build the slot if it does not exist yet. A new service area
    // needs its line here, or its slot appears only when somebody first uses it.
    VisualServicesSlot();
    DialogServicesSlot();
    SheetServicesSlot();
    ToolbarServicesSlot();
    DockingServicesSlot();
    FrameServicesSlot();
    CalendarServicesSlot();
    GraphicsServicesSlot();
    return true;
}

// The initialiser is the purpose of this constant: it runs ListSlots during static initialisation.
// Nothing reads the value, hence the attribute against the unused warning.
[[maybe_unused]] const bool g_slotsListed = ListSlots();

} // namespace

// The unchecked downcast holds because the setter below accepts only this interface type and the
// default has it too. Fetch the reference anew for each use: a later registration may put another
// object in the slot.
CLxVisualServices& LxVisualServices()
{
    return static_cast<CLxVisualServices&>(VisualServicesSlot().Current());
}

// Casting the previous object back to its interface lets a provider keep it and register it again
// later; a null pointer stays null through the cast.
CLxVisualServices* LxSetVisualServices(CLxVisualServices* services)
{
    return static_cast<CLxVisualServices*>(VisualServicesSlot().Set(services));
}

CLxDialogServices& LxDialogServices()
{
    return static_cast<CLxDialogServices&>(DialogServicesSlot().Current());
}

CLxDialogServices* LxSetDialogServices(CLxDialogServices* services)
{
    return static_cast<CLxDialogServices*>(DialogServicesSlot().Set(services));
}

CLxSheetServices& LxSheetServices()
{
    return static_cast<CLxSheetServices&>(SheetServicesSlot().Current());
}

CLxSheetServices* LxSetSheetServices(CLxSheetServices* services)
{
    return static_cast<CLxSheetServices*>(SheetServicesSlot().Set(services));
}

CLxToolbarServices& LxToolbarServices()
{
    return static_cast<CLxToolbarServices&>(ToolbarServicesSlot().Current());
}

CLxToolbarServices* LxSetToolbarServices(CLxToolbarServices* services)
{
    return static_cast<CLxToolbarServices*>(ToolbarServicesSlot().Set(services));
}

CLxDockingServices& LxDockingServices()
{
    return static_cast<CLxDockingServices&>(DockingServicesSlot().Current());
}

// The slot does not own the object, so a provider must take it out again, by setting null or the
// previous one, before destroying it.
CLxDockingServices* LxSetDockingServices(CLxDockingServices* services)
{
    return static_cast<CLxDockingServices*>(DockingServicesSlot().Set(services));
}

CLxFrameServices& LxFrameServices()
{
    return static_cast<CLxFrameServices&>(FrameServicesSlot().Current());
}

CLxFrameServices* LxSetFrameServices(CLxFrameServices* services)
{
    return static_cast<CLxFrameServices*>(FrameServicesSlot().Set(services));
}

CLxCalendarServices& LxCalendarServices()
{
    return static_cast<CLxCalendarServices&>(CalendarServicesSlot().Current());
}

CLxCalendarServices* LxSetCalendarServices(CLxCalendarServices* services)
{
    return static_cast<CLxCalendarServices*>(CalendarServicesSlot().Set(services));
}

// Before the graphics area registers, a release request made through this reference ends in the
// empty default, so shutdown code need not ask whether Direct2D was used.
CLxGraphicsServices& LxGraphicsServices()
{
    return static_cast<CLxGraphicsServices&>(GraphicsServicesSlot().Current());
}

CLxGraphicsServices* LxSetGraphicsServices(CLxGraphicsServices* services)
{
    return static_cast<CLxGraphicsServices*>(GraphicsServicesSlot().Set(services));
}

