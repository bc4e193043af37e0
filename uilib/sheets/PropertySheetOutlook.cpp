// CLxPropertySheet: the outlook-bar navigation, made and driven through the panes area's services.
#include "framework/Pch.h"
#include "uilib/sheets/PropertySheet.h"

#include "uilib/sheets/SheetOutlookServices.h"

// Links a property sheet to a replaceable provider of its outlook bar. The provider sits in a slot
// that starts with do-nothing defaults, and the sheet asks the slot for the current one at each
// call. The sheet keeps the bar's window pointer and hands it back to the provider when adding
// items and destroying the bar. With the defaults, creation gives null and the sheet goes no
// further.
CWnd* CLxSheetOutlookServices::CreateNavigation(CLxPropertySheet*)
{
    return nullptr;
}

void CLxSheetOutlookServices::AddItem(CWnd*, HICON, LPCTSTR, BOOL) {}

void CLxSheetOutlookServices::SetItemStyle(CWnd*, int, UINT) {}

void CLxSheetOutlookServices::ScrollItemIntoView(CWnd*, int) {}

void CLxSheetOutlookServices::ResetLayout(CWnd*) {}

BOOL CLxSheetOutlookServices::IsEmptySpot(CWnd*, HWND, CPoint)
{
    return FALSE;
}

void CLxSheetOutlookServices::DestroyNavigation(CWnd*) {}

namespace {

CLxServicesSlot& SheetOutlookServicesSlot()
{
    // Both objects are made on the first call, so this also works during another file's static
    // initialisation.
    static CLxSheetOutlookServices defaults;
    static CLxServicesSlot slot("panes", "CLxSheetOutlookServices", defaults);
    return slot;
}

// Every slot of a linked file is listed from this file's static initialisation at the latest.
bool ListSheetOutlookSlot()
{
    SheetOutlookServicesSlot();
    return true;
}

[[maybe_unused]] const bool g_sheetOutlookSlotListed = ListSheetOutlookSlot();

} // namespace

CLxSheetOutlookServices& LxSheetOutlookServices()
{
    return static_cast<CLxSheetOutlookServices&>(SheetOutlookServicesSlot().Current());
}

CLxSheetOutlookServices* LxSetSheetOutlookServices(CLxSheetOutlookServices* services)
{
    return static_cast<CLxSheetOutlookServices*>(SheetOutlookServicesSlot().Set(services));
}

CWnd* CLxPropertySheet::CreateOutlookNavigation()
{
    if (navigationOutlook == nullptr)
        navigationOutlook = LxSheetOutlookServices().CreateNavigation(this);
    if (navigationOutlook == nullptr)
        return nullptr;
    // Items are appended, so adding them in page order makes button i stand for page i.
    for (int i = 0; i < GetPageCount(); ++i)
        AddNavigationItem(i);
    // The first page became active before the bar existed: its button is checked as after an activation.
    checkedPaneButton = GetActiveIndex();
    if (GetSafeHwnd() != nullptr)
        PostMessage(LXSHEET_SYNCNAVIGATION);
    return navigationOutlook;
}

void CLxPropertySheet::AddOutlookItem(int index, LPCTSTR label)
{
    // ImageList_GetIcon makes a new icon that the caller must destroy; the provider copies it, so
    // it can go right after AddItem.
    HICON icon =
        icons.GetSafeHandle() != nullptr ? ::ImageList_GetIcon(icons.GetSafeHandle(), index, ILD_NORMAL) : nullptr;
    LxSheetOutlookServices().AddItem(navigationOutlook, icon, label, icons32Bit);
    if (icon != nullptr)
        ::DestroyIcon(icon);
}

void CLxPropertySheet::DestroyOutlookNavigation()
{
    if (navigationOutlook == nullptr)
        return;
    LxSheetOutlookServices().DestroyNavigation(navigationOutlook);
    // The null pointer lets a later CreateOutlookNavigation make a new bar.
    navigationOutlook = nullptr;
    checkedPaneButton = -1;
}
