// Everything the sheets area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/sheets/SheetsLayer.h"

#include "uilib/controls/ControlServices.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/sheets/WindowsNavigator.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// The windows navigator, shown in a desktop alert that stays open until the navigator closes it.
class NavigatorServices : public CLxNavigatorServices {
public:
    HWND ShowWindowsNavigator(CLxFrameImpl* frameImpl, CWnd* owner) override
    {
        auto* popup = new CLxPopupWindow;
        popup->autoCloseTime = 0;
        popup->opacity = 255;
        // Kind 7 is none of the alert's growing or fading kinds: the alert completes on its first animation step.
        popup->animationType = 7;
        popup->smallCaption = FALSE;
        popup->largeCaptionFont = TRUE;
        popup->cornerRadius = 7;
        popup->shadow = TRUE;
        popup->showClose = FALSE;
        CLxLocalResource library;
        // A failed creation frees the alert with its window (or its posted close): it is not touched then.
        if (!popup->CreateWithDialogClass(owner, CLxWindowsNavigator::kTemplate, nullptr, CLxPopupWindow::kCentered,
                                          RUNTIME_CLASS(CLxWindowsNavigator), frameImpl))
            return nullptr;
        return popup->GetSafeHwnd();
    }
    BOOL IsPopupWindowBeingCreated(CWnd* window) override
    {
        auto* popup = window != nullptr ? DYNAMIC_DOWNCAST(CLxPopupWindow, window) : nullptr;
        return popup != nullptr && popup->creating;
    }
};

// What the looks read of the desktop alerts: the thin caption, the tail that the caption reaches into (the side
// strip) and the caption buttons as the library buttons they are. The caption-colour switch stays on.
class PopupWindowLookServices : public CLxPopupWindowLookServices {
public:
    BOOL ReadPopupWindow(CLxPopupWindow* window, LxPopupWindowLook& look) override
    {
        look.smallCaption = window->smallCaption;
        look.captionColors = TRUE;
        // While the alert opens it shows no tail (its window image is made without one).
        look.sideStripKind = window->animationDone ? window->tailPosition : 0;
        look.sideStripSize = window->tailSize;
        return TRUE;
    }
    CLxButton* ButtonOfPopupButton(CLxPopupWndButton* button) override { return button; }
};

// A page lays its controls out below its sheet's page header and beside the sheet's navigation. In looks other
// than the plain tabs the header's height comes off the bottom as well.
class SheetLayoutServices : public CLxLayoutHostServices {
public:
    BOOL AdjustLayoutHostRect(CWnd* host, CRect& rect) override
    {
        auto* page = DYNAMIC_DOWNCAST(CLxPropertyPage, host);
        if (page == nullptr)
            return FALSE;
        if (CLxPropertySheet* sheet = page->GetLibrarySheet()) {
            const int header = sheet->pageHeaderHeight;
            if (header > 0) {
                rect.top += header;
                if (sheet->GetLook() != CLxPropertySheet::LookTabs)
                    rect.bottom -= header;
            }
            rect.left += sheet->GetNavigationWidth();
        }
        rect.OffsetRect(-rect.TopLeft());
        return TRUE;
    }
};

// A list box of a sheet's navigation shows the sheet's page image in backstage mode.
class SheetControlServices : public CLxSheetControlServices {
public:
    void DrawPageImage(CWnd* owner, CDC* dc, CWnd* window) override
    {
        if (auto* sheet = DYNAMIC_DOWNCAST(CLxPropertySheet, owner))
            sheet->DrawPageImage(dc, window);
    }
};

// A library window on a page takes the page's visual-manager mode from its overridable query.
class SheetServices : public CLxSheetServices {
public:
    BOOL QueryPropertyPageVisualStyle(CWnd* window, BOOL* visualManagerStyle) override
    {
        auto* page = DYNAMIC_DOWNCAST(CLxPropertyPage, window);
        if (page == nullptr)
            return FALSE;
        *visualManagerStyle = page->IsVisualManagerMode();
        return TRUE;
    }
    BOOL ApplyPropertySheetPlacement(CWnd* window, WINDOWPLACEMENT& placement, BOOL* applied) override
    {
        auto* sheet = DYNAMIC_DOWNCAST(CLxPropertySheet, window);
        if (sheet == nullptr)
            return FALSE;
        *applied = sheet->ApplyWindowPlacement(placement);
        return TRUE;
    }
};

} // namespace

// A library sheet's stored placement goes through the sheet's own overridable placement operation; the frames get
// the windows navigator and the looks the desktop alerts from here.
void LxRegisterSheetsLayer()
{
    static NavigatorServices navigator;
    LxSetNavigatorServices(&navigator);
    static PopupWindowLookServices popupWindows;
    LxSetPopupWindowLookServices(&popupWindows);
    static SheetLayoutServices layouts;
    LxSetSheetLayoutServices(&layouts);
    static SheetControlServices controls;
    LxSetSheetControlServices(&controls);
    static SheetServices sheets;
    LxSetSheetServices(&sheets);
    LxMarkLayerRegistered("sheets");
}
