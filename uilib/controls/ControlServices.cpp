// Default bodies and slots of the services the controls call.
#include "framework/Pch.h"
#include "uilib/controls/ControlServices.h"

#include "uilib/controls/FontComboBox.h"

// Provides fallback behaviour for the services that controls request from higher areas, and the
// slots through which a real provider replaces it. A control calls an accessor such as
// LxToolbarControlServices(), which takes the area's slot and returns the object current in it.
// The matching setter changes that object, so controls need no link-time dependency on the
// providing area. Most fallbacks report that nothing was found, opened or drawn, while a few do
// plain work, such as listing screen fonts or showing a message box. Each slot is built on first
// use, or at the latest during this file's static initialisation.
CLxToolBar* CLxToolbarControlServices::ToolBarFromWindow(CWnd*) { return nullptr; }
BOOL CLxToolbarControlServices::IsToolBarWindow(CWnd*)
{
    return FALSE;
}
HWND CLxToolbarControlServices::ActivePopupMenuWindow() { return nullptr; }
BOOL CLxToolbarControlServices::ToolbarCombosFlat() { return TRUE; }
CLxToolbarComboBoxButton* CLxToolbarControlServices::ComboBoxDropButton()
{
    return nullptr;
}
CLxDropDownListWindow* CLxToolbarControlServices::OpenDropDownList(CLxDropDownList*, CPoint, CWnd*)
{
    return nullptr;
}
CWnd* CLxToolbarControlServices::OpenEditPopupDialog(CLxEdit*, CRuntimeClass*, UINT, BOOL, BOOL, CPoint)
{
    return nullptr;
}
CWnd* CLxToolbarControlServices::OpenMenuButtonPopupDialog(CLxMenuButton*, CRuntimeClass*, UINT, BOOL, BOOL, CPoint)
{
    return nullptr;
}

CLxToolbarButton* CLxToolbarControlServices::ToolTipButton(CLxToolBar*, CPoint, CLxToolBarImages*& images)
{
    // The output is cleared too, so a caller that reuses its variable does not keep the strip of
    // an earlier button.
    images = nullptr;
    return nullptr;
}
int CLxToolbarControlServices::ToolTipButtonImage(CLxToolbarButton*)
{
    // Zero would name the first image of a strip, so "no image" has to be negative.
    return -1;
}
BOOL CLxToolbarControlServices::DrawToolTipButtonImage(CLxToolBar*, CLxToolbarButton*, CLxToolBarImages*, CDC*,
                                                       const CRect&)
{
    return FALSE;
}

void CLxToolbarControlServices::ListToolbarFonts(int fontTypes, BYTE charset, BYTE pitchAndFamily, CObArray& fonts)
{
    CLxFontDesc::EnumerateScreenFonts(fontTypes, charset, pitchAndFamily, fonts);
}

CWnd* CLxColorsControlServices::OpenCalculatorPopup(CLxEdit*, double, const CStringList&, const CList<UINT, UINT>&,
                                                    const CString&, CPoint, BOOL)
{
    return nullptr;
}

int CLxDialogControlServices::ShowMessageBox(CWnd* owner, LPCTSTR text, UINT style)
{
    // The call goes through owner, so it must be a valid window object; there is no ownerless
    // fallback for null.
    return owner->MessageBox(text, nullptr, style);
}

void CLxSheetControlServices::DrawPageImage(CWnd*, CDC*, CWnd*) {}

CSize CLxRibbonControlServices::TipImageSize(CLxBaseRibbonElement*, BOOL& large)
{
    // Set together with the empty size, so the caller never reads an uninitialised flag.
    large = FALSE;
    return CSize(0, 0);
}
void CLxRibbonControlServices::DrawTipImage(CLxBaseRibbonElement*, CDC*, const CRect&, BOOL) {}
int CLxRibbonControlServices::ElementImageIndex(CLxBaseRibbonElement*)
{
    return -1;
}
CWnd* CLxRibbonControlServices::ElementBarWindow(CLxBaseRibbonElement*)
{
    return nullptr;
}
void CLxRibbonControlServices::ElementTipHidden(CLxBaseRibbonElement*) {}

namespace {

// The slot is reached through this function rather than a global, so code running in another
// file's static initialisation still gets a constructed one.
CLxServicesSlot& ToolbarControlServicesSlot()
{
    // Declared before the slot because the slot's constructor takes a reference to it. Statics are
    // destroyed in reverse order, so the defaults also outlive the slot.
    static CLxToolbarControlServices defaults;
    static CLxServicesSlot slot("toolbars", "CLxToolbarControlServices", defaults);
    return slot;
}

// Follows the toolbar slot's pattern. The type of defaults must stay the interface that this
// area's accessor casts to, as the compiler does not check that downcast.
CLxServicesSlot& ColorsControlServicesSlot()
{
    static CLxColorsControlServices defaults;
    static CLxServicesSlot slot("colors", "CLxColorsControlServices", defaults);
    return slot;
}

CLxServicesSlot& DialogControlServicesSlot()
{
    static CLxDialogControlServices defaults;
    static CLxServicesSlot slot("dialogs", "CLxDialogControlServices", defaults);
    return slot;
}

CLxServicesSlot& SheetControlServicesSlot()
{
    static CLxSheetControlServices defaults;
    static CLxServicesSlot slot("sheets", "CLxSheetControlServices", defaults);
    return slot;
}

CLxServicesSlot& RibbonControlServicesSlot()
{
    static CLxRibbonControlServices defaults;
    static CLxServicesSlot slot("ribbon", "CLxRibbonControlServices", defaults);
    return slot;
}

// The slots exist from their first use, which may come from another file's static initialisation, and at the
// latest from this file's: every slot of a linked file is listed.
bool ListSlots()
{
    // The returned references are dropped; the call alone builds the slot. A slot function added
    // for a new area needs its line here, or its slot stays unlisted until something first uses
    // it.
    ToolbarControlServicesSlot();
    ColorsControlServicesSlot();
    DialogControlServicesSlot();
    SheetControlServicesSlot();
    RibbonControlServicesSlot();
    return true;
}

// Exists only for the side effect of its initialiser, which runs ListSlots during static
// initialisation. The value is never read, hence the attribute against an unused-variable warning.
[[maybe_unused]] const bool g_slotsListed = ListSlots();

} // namespace

// Fetch the services for each use instead of keeping the reference: after a later
// LxSetToolbarControlServices, a kept reference still names the earlier object.
CLxToolbarControlServices& LxToolbarControlServices()
{
    // The downcast holds because the slot starts with a CLxToolbarControlServices default and the
    // typed setter below accepts only that interface.
    return static_cast<CLxToolbarControlServices&>(ToolbarControlServicesSlot().Current());
}

CLxToolbarControlServices* LxSetToolbarControlServices(CLxToolbarControlServices* services)
{
    // Set returns the object that was in place before, so a temporary provider can keep this
    // result and pass it back to restore the earlier state. The object stays the provider's and
    // must live as long as it is registered.
    return static_cast<CLxToolbarControlServices*>(ToolbarControlServicesSlot().Set(services));
}

CLxColorsControlServices& LxColorsControlServices()
{
    return static_cast<CLxColorsControlServices&>(ColorsControlServicesSlot().Current());
}

CLxColorsControlServices* LxSetColorsControlServices(CLxColorsControlServices* services)
{
    return static_cast<CLxColorsControlServices*>(ColorsControlServicesSlot().Set(services));
}

CLxDialogControlServices& LxDialogControlServices()
{
    return static_cast<CLxDialogControlServices&>(DialogControlServicesSlot().Current());
}

CLxDialogControlServices* LxSetDialogControlServices(CLxDialogControlServices* services)
{
    // With a provider set here, ShowMessageBox calls made through LxDialogControlServices() go to
    // its override; until then they use the owner's MessageBox.
    return static_cast<CLxDialogControlServices*>(DialogControlServicesSlot().Set(services));
}

CLxSheetControlServices& LxSheetControlServices()
{
    return static_cast<CLxSheetControlServices&>(SheetControlServicesSlot().Current());
}

CLxSheetControlServices* LxSetSheetControlServices(CLxSheetControlServices* services)
{
    return static_cast<CLxSheetControlServices*>(SheetControlServicesSlot().Set(services));
}

CLxRibbonControlServices& LxRibbonControlServices()
{
    return static_cast<CLxRibbonControlServices&>(RibbonControlServicesSlot().Current());
}

CLxRibbonControlServices* LxSetRibbonControlServices(CLxRibbonControlServices* services)
{
    return static_cast<CLxRibbonControlServices*>(RibbonControlServicesSlot().Set(services));
}
