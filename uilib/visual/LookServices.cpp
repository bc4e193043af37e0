// Default bodies and slots of the services the looks call.
#include "framework/Pch.h"
#include "uilib/visual/LookServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include "uilib/visual/PlannerLookAccess.h"

// The defaults for controls describe a plain button without a window: not pushed, highlighted,
// checked or default. They do not read their argument, so the pointer may be null here.
HWND CLxControlLookServices::ButtonWindow(CLxButton*) { return nullptr; }
BOOL CLxControlLookServices::ButtonPushedAndHighlighted(CLxButton*) { return FALSE; }
BOOL CLxControlLookServices::ButtonPushed(CLxButton*)
{
    return FALSE;
}
BOOL CLxControlLookServices::ButtonHighlighted(CLxButton*) { return FALSE; }
BOOL CLxControlLookServices::ButtonChecked(CLxButton*)
{
    return FALSE;
}
BOOL CLxControlLookServices::ButtonDefaultDrawn(CLxButton*) { return FALSE; }
void CLxControlLookServices::UpdateAllToolTips() {}
void CLxControlLookServices::DrawButtonParentBackground(CLxButton*, CDC*, CRect) {}
// FALSE means that the record was not filled. It keeps what the caller put there, so the result
// has to be tested before the fields are used.
BOOL CLxControlLookServices::ReadProgress(CLxProgressCtrl*, LxProgressLook&) { return FALSE; }
BOOL CLxControlLookServices::EditOnGlass(CLxEdit*) { return FALSE; }
// Neither the window handle nor the flag is written, so the caller has to initialise both before
// the call.
BOOL CLxControlLookServices::ReadGroup(CLxGroup*, HWND&, BOOL&) { return FALSE; }
BOOL CLxControlLookServices::ReadSlider(CLxSliderCtrl*, LxSliderLook&) { return FALSE; }
// Passes the question on to the popup window services current at the time of the call. An
// implementation set there therefore answers here too, as long as the control services in use do
// not override this method.
BOOL CLxControlLookServices::ReadPopupWindow(CLxPopupWindow* window, LxPopupWindowLook& look)
{
    return LxPopupWindowLookServices().ReadPopupWindow(window, look);
}
// Takes the same route as ReadPopupWindow; with both defaults in place the result is null.
CLxButton* CLxControlLookServices::ButtonOfPopupButton(CLxPopupWndButton* button)
{
    return LxPopupWindowLookServices().ButtonOfPopupButton(button);
}
BOOL CLxControlLookServices::ReadHeader(CLxHeaderCtrl*, LxHeaderLook&) { return FALSE; }
CWnd* CLxControlLookServices::EditListParent(CLxEditListBase*) { return nullptr; }
BOOL CLxControlLookServices::EditVisualManagerMode(CLxEdit*) { return FALSE; }
HWND CLxControlLookServices::EditWindow(CLxEdit*)
{
    return nullptr;
}
HWND CLxControlLookServices::SpinWindow(CLxSpinButtonCtrl*)
{
    return nullptr;
}
// The int and the BOOL stay as the caller set them.
BOOL CLxControlLookServices::ReadScrollBar(CWnd*, int&, BOOL&)
{
    return FALSE;
}
// TRUE, unlike the state flags around it: without a list box implementation, items count as
// enabled rather than being shown as disabled.
BOOL CLxControlLookServices::ListBoxItemEnabled(CLxListBox*, int)
{
    return TRUE;
}
BOOL CLxControlLookServices::ButtonBackstageMode(CLxButton*)
{
    return FALSE;
}
BOOL CLxControlLookServices::WindowBackstageMode(CWnd*)
{
    return FALSE;
}
BOOL CLxControlLookServices::WindowVisualManagerMode(CWnd*)
{
    return FALSE;
}
BOOL CLxControlLookServices::ListBoxBackstageHighlighting(CLxListBox*)
{
    return FALSE;
}

// A null bar is a normal answer. Passed on to ReadColorsBar below, it is not dereferenced by the
// default, which just returns FALSE.
CLxBaseControlBar* CLxColorsLookServices::CalculatorBar(CLxCalculator*)
{
    return nullptr;
}
BOOL CLxColorsLookServices::ReadColorsBar(CLxBaseControlBar*, LxBarLook&)
{
    return FALSE;
}
// Calendar windows do not count as having the dialog look unless other services say so.
BOOL CLxCalendarLookServices::CalendarDialogLook(CWnd*)
{
    return FALSE;
}
BOOL CLxCalendarLookServices::ReadCalendarBar(CLxBaseControlBar*, LxBarLook&)
{
    return FALSE;
}

// With the docking defaults no bar can be described: the record stays as it came in, and the
// lookups below find no bar for a window, caption bar, slider or pane.
BOOL CLxDockingLookServices::ReadBar(CLxBaseControlBar*, LxBarLook&) { return FALSE; }
CLxBaseControlBar* CLxDockingLookServices::BarFromWindow(CWnd*) { return nullptr; }
CLxBaseControlBar* CLxDockingLookServices::BarOfCaptionBar(CLxCaptionBar*) { return nullptr; }
CLxBaseControlBar* CLxDockingLookServices::BarOfSlider(CLxSlider*) { return nullptr; }
CLxBaseControlBar* CLxDockingLookServices::BarOfPane(CLxDockingControlBar*)
{
    return nullptr;
}
// Accepts the null that the lookups above return, so a chain such as BarFromWindow followed by
// BarWindow ends in a null handle.
HWND CLxDockingLookServices::BarWindow(CLxBaseControlBar*) { return nullptr; }
BOOL CLxDockingLookServices::BarIsFloating(CLxBaseControlBar*) { return FALSE; }
BOOL CLxDockingLookServices::BarInMiniFrame(CLxBaseControlBar*) { return FALSE; }
BOOL CLxDockingLookServices::BarIsDockBar(CLxBaseControlBar*) { return FALSE; }
HWND CLxDockingLookServices::BarOwnerFrame(CLxBaseControlBar*) { return nullptr; }
HWND CLxDockingLookServices::TopLevelFrame() { return nullptr; }
// The button's record is left unwritten, whatever the two flags ask for.
BOOL CLxDockingLookServices::ReadCaptionButton(CLxCaptionButton*, BOOL, BOOL, LxCaptionButtonLook&) { return FALSE; }
CLxCaptionButton* CLxDockingLookServices::CaptionButtonOfScrollButton(CLxDockingBarScrollButton*)
{
    return nullptr;
}
// The orientation has no neutral answer, so an auto-hide button counts as horizontal by default.
BOOL CLxDockingLookServices::AutoHideButtonHorizontal(CLxAutoHideButton*)
{
    return TRUE;
}
BOOL CLxDockingLookServices::AutoHideButtonWasActiveTab(CLxAutoHideButton*)
{
    return FALSE;
}
// These three requests are silently dropped, with no result to tell the caller that nothing was
// redrawn or reset.
void CLxDockingLookServices::RedrawAllMiniFrames() {}
void CLxDockingLookServices::ResetTabbedBars() {}
void CLxDockingLookServices::ResetDockingSwitches() {}

// As with the other readers, FALSE leaves the record alone; ReadTab below does so for whatever
// index it is given, without a range check.
BOOL CLxTabWndLookServices::ReadTabWnd(CLxBaseTabWnd*, LxTabWndLook&)
{
    return FALSE;
}
BOOL CLxTabWndLookServices::ReadTab(CLxBaseTabWnd*, int, LxTabLook&)
{
    return FALSE;
}
// This and TabWndOf convert between the two tab window types in opposite directions. Both defaults
// give null, so a caller has to check before going on with the converted pointer.
CLxBaseTabWnd* CLxTabWndLookServices::BaseOfTabWnd(CLxTabWnd*)
{
    return nullptr;
}
BOOL CLxTabWndLookServices::TabButtonPushedHot(CLxTabButton*)
{
    return FALSE;
}
BOOL CLxTabWndLookServices::ReadTabButton(CLxTabButton*, LxTabButtonLook&)
{
    return FALSE;
}
CLxTabWnd* CLxTabWndLookServices::TabWndOf(CLxBaseTabWnd*)
{
    return nullptr;
}

// No toolbar button is described by default, and the conversions to and from menu buttons give
// null.
BOOL CLxToolbarLookServices::ReadToolbarButton(CLxToolbarButton*, LxToolbarButtonLook&) { return FALSE; }
CLxToolbarButton* CLxToolbarLookServices::ButtonOfMenuButton(CLxToolbarMenuButton*) { return nullptr; }
BOOL CLxToolbarLookServices::CustomizeMode() { return FALSE; }
// Read from the global data at each call, so a changed button text colour shows at the next paint
// without any notice to this class. Hot text then looks like normal button text.
COLORREF CLxToolbarLookServices::HotTextColor()
{
    return g_globalUiData.btnTextColor;
}
// The callback is not called even once, so a caller must not count on it for work that has to
// happen.
void CLxToolbarLookServices::ForEachToolBar(void (*)(HWND)) {}
void CLxToolbarLookServices::UpdateToolbarRegions() {}
BOOL CLxToolbarLookServices::ReadToolbarBar(CLxBaseControlBar*, LxBarLook&) { return FALSE; }
BOOL CLxToolbarLookServices::ReadPopupMenu(CLxPopupMenu*, LxPopupMenuLook&) { return FALSE; }
CLxToolbarMenuButton* CLxToolbarLookServices::MenuButtonOf(CLxToolbarButton*) { return nullptr; }
CLxPopupMenu* CLxToolbarLookServices::OpenMenuOf(CLxToolbarMenuButton*) { return nullptr; }
// The base size of 16 by 15 pixels is scaled for the DPI at each call and not kept here, so
// callers should ask again rather than hold on to an old size.
CSize CLxToolbarLookServices::MenuImageSize()
{
    return g_globalUtils.ScaleSizeByDPI(CSize(16, 15));
}
BOOL CLxToolbarLookServices::MenuShadows() { return FALSE; }
BOOL CLxToolbarLookServices::LargeIcons()
{
    return FALSE;
}
BOOL CLxToolbarLookServices::ToolBarIsMenuBar(CLxToolBar*)
{
    return FALSE;
}
BOOL CLxToolbarLookServices::IsPopupMenu(CWnd*)
{
    return FALSE;
}
// Neither call has an effect: the button is left unchanged and the extra size is not stored.
void CLxToolbarLookServices::SkipCustomizeGlyphs(CLxToolbarButton*) {}
void CLxToolbarLookServices::SetCustomizeExtraSize(CLxToolbarButton*, CSize) {}
BOOL CLxToolbarLookServices::AltDragActive() { return FALSE; }
BOOL CLxToolbarLookServices::ComboButtonIsControl(CLxToolbarComboBoxButton*) { return FALSE; }
BOOL CLxToolbarLookServices::ComboButtonIsRibbonEdit(CLxToolbarComboBoxButton*) { return FALSE; }
// TRUE, unlike the two combo button questions before it: edit boxes are drawn flat unless other
// services decide otherwise.
BOOL CLxToolbarLookServices::EditBoxesFlat() { return TRUE; }
BOOL CLxToolbarLookServices::StatusBarExtendedArea(CLxStatusBar*, CRect& area)
{
    // The area is emptied even though the answer is FALSE, unlike the readers that leave their
    // record alone. A caller that uses the rectangle without testing the result gets an empty one
    // instead of stale values.
    area.SetRectEmpty();
    return FALSE;
}

BOOL CLxFrameLookServices::ReadMiniFrame(CLxMiniFrameWnd*, LxMiniFrameLook&) { return FALSE; }
BOOL CLxFrameLookServices::ReadStatusPane(LxStatusBarPane*, LxStatusPaneLook&) { return FALSE; }
// The window handle and both flags keep the caller's values; only the result tells that no ribbon
// was found.
BOOL CLxFrameLookServices::FrameRibbon(CWnd*, HWND&, BOOL&, BOOL&) { return FALSE; }
BOOL CLxFrameLookServices::FrameDrawsOwnCaption(CWnd*) { return FALSE; }
BOOL CLxFrameLookServices::IsAppBarWindow(CWnd*)
{
    return FALSE;
}
// Visits no frame, as ForEachToolBar visits no toolbar.
void CLxFrameLookServices::ForEachFrame(void (*)(HWND)) {}
BOOL CLxFrameLookServices::ReadCaptionBar(CLxCaptionBar*, LxBarLook&)
{
    return FALSE;
}
BOOL CLxFrameLookServices::ReadCaptionBarFields(CLxBaseControlBar*, LxBarLook&)
{
    return FALSE;
}

// The grid's record keeps its initial values, which describe an unfocused grid without colours of
// its own.
BOOL CLxGridLookServices::ReadGrid(CLxGridCtrl*, LxGridLook&)
{
    return FALSE;
}

BOOL CLxRibbonLookServices::ReadElement(CLxBaseRibbonElement*, LxRibbonElementLook&) { return FALSE; }
BOOL CLxRibbonLookServices::ReadCategory(CLxRibbonCategory*, LxRibbonCategoryLook&) { return FALSE; }
BOOL CLxRibbonLookServices::ReadPanel(CLxRibbonPanel*, LxRibbonPanelLook&) { return FALSE; }
CLxRibbonCategory* CLxRibbonLookServices::PopupCategory(CLxRibbonPanelMenuBar*, BOOL) { return nullptr; }
// Draws nothing, while DrawText below does draw: with these defaults a ribbon element shows its
// label but not its image.
void CLxRibbonLookServices::DrawImage(CLxBaseRibbonElement*, CDC*, CPoint) {}
void CLxRibbonLookServices::DrawText(CLxBaseRibbonElement*, CDC* pDC, const CString& text, CRect rect, UINT format,
                                     COLORREF color)
{
    // The text uses the font and background mode already selected in the DC; only the text colour
    // is changed and put back. The rectangle is a copy, so a size measured with DT_CALCRECT would
    // not reach the caller.
    const COLORREF previous = pDC->SetTextColor(color);
    pDC->DrawText(text, rect, format);
    pDC->SetTextColor(previous);
}
BOOL CLxRibbonLookServices::ReadRibbonControlBar(CLxBaseControlBar*, LxBarLook&)
{
    return FALSE;
}
BOOL CLxRibbonLookServices::ReadPanelMenuBar(CLxBaseControlBar*, LxRibbonPanelMenuBarLook&)
{
    return FALSE;
}
BOOL CLxRibbonLookServices::ReadBar(CWnd*, LxRibbonBarLook&)
{
    return FALSE;
}

BOOL CLxPlannerLookServices::ReadView(CLxPlannerView*, LxPlannerViewLook&) { return FALSE; }
// Answers with the planner's no-colour value, which callers have to tell apart from a colour
// before drawing with it.
COLORREF CLxPlannerLookServices::AppointmentBackground(CLxAppointment*) { return kPlannerNoColor; }
COLORREF CLxPlannerLookServices::AppointmentDuration(CLxAppointment*)
{
    return kPlannerNoColor;
}
// The colour array is not touched, so its entries must hold usable values before the call.
void CLxPlannerLookServices::PlannerColors(COLORREF, COLORREF*) {}

BOOL CLxPanesLookServices::ReadTasksGroup(CLxTasksPaneTaskGroup*, LxTasksGroupLook&) { return FALSE; }
BOOL CLxPanesLookServices::ReadTask(CLxTasksPaneTask*, LxTaskLook&) { return FALSE; }
// Both TRUE: tasks panes and the like take bar colours, and property items count as enabled, until
// other services answer.
BOOL CLxPanesLookServices::BarColors(CWnd*) { return TRUE; }
BOOL CLxPanesLookServices::ItemEnabled(CLxPropertyItem*) { return TRUE; }

// The end of the route that starts in the control services' ReadPopupWindow. This default must not
// call back there, or the two would call each other without end.
BOOL CLxPopupWindowLookServices::ReadPopupWindow(CLxPopupWindow*, LxPopupWindowLook&)
{
    return FALSE;
}
CLxButton* CLxPopupWindowLookServices::ButtonOfPopupButton(CLxPopupWndButton*)
{
    return nullptr;
}

namespace {

// Builds the slot on first use. The defaults are constructed before the slot that receives them
// and, as function statics are destroyed in reverse order, outlive it. The language also makes the
// first call safe when several threads arrive at once. The other slot functions below follow the
// same pattern.
CLxServicesSlot& ControlLookServicesSlot()
{
    static CLxControlLookServices defaults;
    static CLxServicesSlot slot("controls", "CLxControlLookServices", defaults);
    return slot;
}

CLxServicesSlot& DockingLookServicesSlot()
{
    static CLxDockingLookServices defaults;
    static CLxServicesSlot slot("docking", "CLxDockingLookServices", defaults);
    return slot;
}

// The area "frames" is shared with the frame services further down, so only the class name tells
// the two slots apart.
CLxServicesSlot& TabWndLookServicesSlot()
{
    static CLxTabWndLookServices defaults;
    static CLxServicesSlot slot("frames", "CLxTabWndLookServices", defaults);
    return slot;
}

CLxServicesSlot& ToolbarLookServicesSlot()
{
    static CLxToolbarLookServices defaults;
    static CLxServicesSlot slot("toolbars", "CLxToolbarLookServices", defaults);
    return slot;
}

// Second slot of the area "frames"; its class name has to stay different from that of the tab
// window slot.
CLxServicesSlot& FrameLookServicesSlot()
{
    static CLxFrameLookServices defaults;
    static CLxServicesSlot slot("frames", "CLxFrameLookServices", defaults);
    return slot;
}

CLxServicesSlot& GridLookServicesSlot()
{
    static CLxGridLookServices defaults;
    static CLxServicesSlot slot("grid", "CLxGridLookServices", defaults);
    return slot;
}

CLxServicesSlot& RibbonLookServicesSlot()
{
    static CLxRibbonLookServices defaults;
    static CLxServicesSlot slot("ribbon", "CLxRibbonLookServices", defaults);
    return slot;
}

CLxServicesSlot& PlannerLookServicesSlot()
{
    static CLxPlannerLookServices defaults;
    static CLxServicesSlot slot("planner", "CLxPlannerLookServices", defaults);
    return slot;
}

CLxServicesSlot& PanesLookServicesSlot()
{
    static CLxPanesLookServices defaults;
    static CLxServicesSlot slot("panes", "CLxPanesLookServices", defaults);
    return slot;
}

// Reached directly and also through the control services' defaults, which forward their popup
// questions to it.
CLxServicesSlot& PopupWindowLookServicesSlot()
{
    static CLxPopupWindowLookServices defaults;
    static CLxServicesSlot slot("sheets", "CLxPopupWindowLookServices", defaults);
    return slot;
}

CLxServicesSlot& ColorsLookServicesSlot()
{
    static CLxColorsLookServices defaults;
    static CLxServicesSlot slot("colors", "CLxColorsLookServices", defaults);
    return slot;
}

CLxServicesSlot& CalendarLookServicesSlot()
{
    static CLxCalendarLookServices defaults;
    static CLxServicesSlot slot("calendar", "CLxCalendarLookServices", defaults);
    return slot;
}

// The slots exist from their first use, which may come from another file's static initialisation, and at the
// latest from this file's: every slot of a linked file is listed.
bool ListSlots()
{
    // A new slot function needs a line here as well; without it the slot would not exist before
    // its first use.
    ControlLookServicesSlot();
    DockingLookServicesSlot();
    TabWndLookServicesSlot();
    ToolbarLookServicesSlot();
    FrameLookServicesSlot();
    GridLookServicesSlot();
    RibbonLookServicesSlot();
    PlannerLookServicesSlot();
    PanesLookServicesSlot();
    PopupWindowLookServicesSlot();
    ColorsLookServicesSlot();
    CalendarLookServicesSlot();
    return true;
}

// Exists for its initialiser: the value is not read, but setting it runs ListSlots during this
// file's static initialisation.
[[maybe_unused]] const bool g_slotsListed = ListSlots();

} // namespace

// The downcast is unchecked. It holds because the slot starts with defaults of this very type and
// the setter below accepts no other; the accessors that follow rely on the same pairing of slot
// and type.
CLxControlLookServices& LxControlLookServices()
{
    return static_cast<CLxControlLookServices&>(ControlLookServicesSlot().Current());
}

// Hands the pointer to the slot and returns what the slot gives back, cast to the type of this
// pair. Nothing is deleted here, so the object's lifetime stays the business of whoever made it.
CLxControlLookServices* LxSetControlLookServices(CLxControlLookServices* services)
{
    return static_cast<CLxControlLookServices*>(ControlLookServicesSlot().Set(services));
}

// Ask for the services anew at each use: a reference kept from an earlier call may name an object
// that has since been replaced.
CLxDockingLookServices& LxDockingLookServices()
{
    return static_cast<CLxDockingLookServices&>(DockingLookServicesSlot().Current());
}

CLxDockingLookServices* LxSetDockingLookServices(CLxDockingLookServices* services)
{
    return static_cast<CLxDockingLookServices*>(DockingLookServicesSlot().Set(services));
}

// Independent of the frame services although both slots name the same area; setting one leaves the
// other as it was.
CLxTabWndLookServices& LxTabWndLookServices()
{
    return static_cast<CLxTabWndLookServices&>(TabWndLookServicesSlot().Current());
}

CLxTabWndLookServices* LxSetTabWndLookServices(CLxTabWndLookServices* services)
{
    return static_cast<CLxTabWndLookServices*>(TabWndLookServicesSlot().Set(services));
}

CLxToolbarLookServices& LxToolbarLookServices()
{
    return static_cast<CLxToolbarLookServices&>(ToolbarLookServicesSlot().Current());
}

// Services that override only part of the class keep the defaults for the rest, for instance the
// scaled 16 by 15 menu image size.
CLxToolbarLookServices* LxSetToolbarLookServices(CLxToolbarLookServices* services)
{
    return static_cast<CLxToolbarLookServices*>(ToolbarLookServicesSlot().Set(services));
}

CLxFrameLookServices& LxFrameLookServices()
{
    return static_cast<CLxFrameLookServices&>(FrameLookServicesSlot().Current());
}

CLxFrameLookServices* LxSetFrameLookServices(CLxFrameLookServices* services)
{
    return static_cast<CLxFrameLookServices*>(FrameLookServicesSlot().Set(services));
}

CLxGridLookServices& LxGridLookServices()
{
    return static_cast<CLxGridLookServices&>(GridLookServicesSlot().Current());
}

CLxGridLookServices* LxSetGridLookServices(CLxGridLookServices* services)
{
    return static_cast<CLxGridLookServices*>(GridLookServicesSlot().Set(services));
}

CLxRibbonLookServices& LxRibbonLookServices()
{
    return static_cast<CLxRibbonLookServices&>(RibbonLookServicesSlot().Current());
}

// Services that supply ribbon images have to override DrawImage; DrawText already works through
// the inherited default.
CLxRibbonLookServices* LxSetRibbonLookServices(CLxRibbonLookServices* services)
{
    return static_cast<CLxRibbonLookServices*>(RibbonLookServicesSlot().Set(services));
}

CLxPlannerLookServices& LxPlannerLookServices()
{
    return static_cast<CLxPlannerLookServices&>(PlannerLookServicesSlot().Current());
}

CLxPlannerLookServices* LxSetPlannerLookServices(CLxPlannerLookServices* services)
{
    return static_cast<CLxPlannerLookServices*>(PlannerLookServicesSlot().Set(services));
}

CLxPanesLookServices& LxPanesLookServices()
{
    return static_cast<CLxPanesLookServices&>(PanesLookServicesSlot().Current());
}

CLxPanesLookServices* LxSetPanesLookServices(CLxPanesLookServices* services)
{
    return static_cast<CLxPanesLookServices*>(PanesLookServicesSlot().Set(services));
}

// The control defaults call this during their own popup calls, so it may run nested inside a
// control services call.
CLxPopupWindowLookServices& LxPopupWindowLookServices()
{
    return static_cast<CLxPopupWindowLookServices&>(PopupWindowLookServicesSlot().Current());
}

// Also changes what the default control services report about popup windows, with no call to
// LxSetControlLookServices needed.
CLxPopupWindowLookServices* LxSetPopupWindowLookServices(CLxPopupWindowLookServices* services)
{
    return static_cast<CLxPopupWindowLookServices*>(PopupWindowLookServicesSlot().Set(services));
}

// The colour bars have a slot of their own, so their ReadColorsBar can be supplied without
// replacing the docking or toolbar services.
CLxColorsLookServices& LxColorsLookServices()
{
    return static_cast<CLxColorsLookServices&>(ColorsLookServicesSlot().Current());
}

CLxColorsLookServices* LxSetColorsLookServices(CLxColorsLookServices* services)
{
    return static_cast<CLxColorsLookServices*>(ColorsLookServicesSlot().Set(services));
}

CLxCalendarLookServices& LxCalendarLookServices()
{
    return static_cast<CLxCalendarLookServices&>(CalendarLookServicesSlot().Current());
}

// Setting calendar services affects only this slot; CalendarDialogLook and ReadCalendarBar then
// come from the same object.
CLxCalendarLookServices* LxSetCalendarLookServices(CLxCalendarLookServices* services)
{
    return static_cast<CLxCalendarLookServices*>(CalendarLookServicesSlot().Set(services));
}
