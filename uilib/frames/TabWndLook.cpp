// Answers the looks' questions about tab windows.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/visual/LookServices.h"
#include "uilib/visual/TabsLookAccess.h"

namespace {

// Copies the state of tab windows, their buttons and their single tabs into plain look structures,
// so that drawing code can ask for it through the service interface. Each Read method takes a
// source and a structure, returns FALSE without touching the structure when the source is missing,
// and otherwise fills it from the source's fields and getters. The object holds no state of its
// own. LxRegisterTabWndLook must run before the service can answer.
class TabWndLookServices : public CLxTabWndLookServices {
public:
    BOOL ReadTabWnd(CLxBaseTabWnd* tabWnd, LxTabWndLook& look) override
    {
        if (tabWnd == nullptr)
            return FALSE;
        look.hwnd = tabWnd->GetSafeHwnd();
        // Only a CLxTabWnd has these style flags and a tabs area. For another kind of base tab
        // window the fields in this block keep what the caller put there.
        if (auto* strip = DYNAMIC_DOWNCAST(CLxTabWnd, tabWnd)) {
            look.flatStyle = strip->IsFlatStyle();
            look.style4 = strip->IsStyle4();
            look.style5 = strip->IsStyle5();
            look.style6Or7 = strip->IsStyle6Or7();
            look.style8 = strip->IsStyle8();
            look.style10 = strip->IsStyle10();
            look.tabsRect = strip->GetTabsAreaRect();
            look.tabOptionA = strip->m_bFillBorder;
        }
        look.location = tabWnd->location;
        look.tabsHeight = tabWnd->GetTabsHeight();
        look.noPrefix = tabWnd->labelNoPrefix;
        look.upperCase = tabWnd->upperCaseLabels;
        look.borderSize = tabWnd->borderSize;
        look.activeTab = tabWnd->GetActiveTab();
        look.imageSize = tabWnd->GetImageSize();
        look.images = tabWnd->HasImageList();
        look.activeTabTextColor = tabWnd->GetActiveTabTextColor();
        look.inMDIClientArea = tabWnd->isMDITabs;
        // An MDI tab group: whether it is the active group, and whether the groups hold the focus.
        look.styleOptionA = tabWnd->GetStyleOption58();
        look.styleOptionB = tabWnd->GetStyleOption59();
        look.closeButtonsOnTabs = tabWnd->HasCloseButtonOnTabs();
        // The handle is tested first, so the extended style is asked only of a window that exists;
        // without one the answer is left to right.
        look.rightToLeft = tabWnd->GetSafeHwnd() != nullptr && (tabWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        look.visibleTabs = tabWnd->GetVisibleTabCount();
        look.hasTabColors = tabWnd->HasTabColors();
        look.hotTab = tabWnd->hotTab;
        look.propertySheet = tabWnd->IsDialogControl();
        look.visualManagerMode = tabWnd->visualManagerMode;
        // A dialog control in visual manager mode sets propertySheet but not dialogColors; both
        // are set only when that mode is off.
        look.dialogColors = tabWnd->IsDialogControl() && !tabWnd->visualManagerMode;
        look.iconAtImageSize = tabWnd->iconAtImageSize;
        look.areaFill = tabWnd->areaFill;
        return TRUE;
    }

    BOOL ReadTabButton(CLxTabButton* button, LxTabButtonLook& look) override
    {
        if (button == nullptr)
            return FALSE;
        look.pushed = button->pushed;
        look.highlighted = button->hot;
        look.tabWnd = button->GetTabWnd();
        look.hwnd = button->GetSafeHwnd();
        return TRUE;
    }

    BOOL ReadTab(CLxBaseTabWnd* tabWnd, int index, LxTabLook& look) override
    {
        // A null window and an index without a tab both end as a null info, so one test covers
        // them and tabWnd can be used freely below it.
        CLxTabInfo* info = tabWnd != nullptr ? tabWnd->TabAt(index) : nullptr;
        if (info == nullptr)
            return FALSE;
        look.bkColor = tabWnd->GetTabBkColor(index);
        look.textColor = tabWnd->GetTabTextColor(index);
        tabWnd->GetTabLabel(index, look.label);
        look.image = info->imageIndex;
        look.icon = info->icon;
        look.firstInTabOrder = tabWnd->IsFirstInTabOrder(index);
        // Asked of the window, which may keep its own order of tabs.
        look.firstInDisplayOrder = index == tabWnd->GetFirstTabInOrder();
        look.closeRect = info->closeRect;
        look.closeHighlighted = info->closeHot;
        look.closePressed = info->closePressed;
        return TRUE;
    }

    CLxBaseTabWnd* BaseOfTabWnd(CLxTabWnd* tabWnd) override { return tabWnd; }
    // The run-time class decides: a null pointer or a tab window of another kind gives null, so
    // callers must test the result.
    CLxTabWnd* TabWndOf(CLxBaseTabWnd* tabWnd) override { return DYNAMIC_DOWNCAST(CLxTabWnd, tabWnd); }

    BOOL TabButtonPushedHot(CLxTabButton* button) override
    {
        return button != nullptr && button->pushed && button->hot;
    }
};

} // namespace

void LxRegisterTabWndLook()
{
    // The static object is made on the first call and lives until the program ends, so the
    // registered pointer stays valid. A repeated call registers the same object again.
    static TabWndLookServices services;
    LxSetTabWndLookServices(&services);
}
