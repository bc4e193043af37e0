// Answers the looks' questions about tab windows; everything else goes to the docking area's answers.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/visual/LookServices.h"
#include "uilib/visual/TabsLookAccess.h"

namespace {

class TabWndLookServices : public CLxDockingLookServices {
public:
    CLxDockingLookServices* next = nullptr;

    BOOL ReadTabWnd(CLxBaseTabWnd* tabWnd, LxTabWndLook& look) override
    {
        if (tabWnd == nullptr)
            return FALSE;
        look.hwnd = tabWnd->GetSafeHwnd();
        if (auto* strip = DYNAMIC_DOWNCAST(CLxTabWnd, tabWnd)) {
            look.flatStyle = strip->IsFlatStyle();
            look.style4 = strip->IsStyle4();
            look.style5 = strip->IsStyle5();
            look.style6Or7 = strip->IsStyle6Or7();
            look.style8 = strip->IsStyle8();
            look.style10 = strip->IsStyle10();
            look.tabsRect = strip->GetTabsAreaRect();
        }
        look.location = tabWnd->location;
        look.tabsHeight = tabWnd->GetTabsHeight();
        look.noPrefix = tabWnd->labelNoPrefix;
        look.upperCase = tabWnd->upperCaseLabels;
        look.borderSize = tabWnd->borderSize;
        look.activeTab = tabWnd->activeTab;
        look.imageSize = tabWnd->GetImageSize();
        look.images = tabWnd->HasImageList();
        look.activeTabTextColor = tabWnd->GetActiveTabTextColor();
        look.inMDIClientArea = tabWnd->isMDITabs;
        look.closeButtonsOnTabs = tabWnd->HasCloseButtonOnTabs();
        look.rightToLeft = tabWnd->GetSafeHwnd() != nullptr && (tabWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        look.visibleTabs = tabWnd->GetVisibleTabCount();
        look.hasTabColors = tabWnd->HasTabColors();
        return TRUE;
    }

    BOOL ReadTabButton(CLxTabButton* button, LxTabButtonLook& look) override
    {
        if (button == nullptr)
            return FALSE;
        look.pushed = button->pushed;
        look.highlighted = button->hot;
        look.tabWnd = button->GetTabWnd();
        return TRUE;
    }

    BOOL ReadTab(CLxBaseTabWnd* tabWnd, int index, LxTabLook& look) override
    {
        CLxTabInfo* info = tabWnd != nullptr ? tabWnd->TabAt(index) : nullptr;
        if (info == nullptr)
            return FALSE;
        look.bkColor = tabWnd->GetTabBkColor(index);
        look.textColor = info->textColor;
        tabWnd->GetTabLabel(index, look.label);
        look.image = info->imageIndex;
        look.icon = info->icon;
        look.firstInTabOrder = tabWnd->IsFirstInTabOrder(index);
        look.firstInDisplayOrder = index == tabWnd->GetFirstVisibleTabFrom(0);
        look.closeRect = info->closeRect;
        look.closeHighlighted = info->closeHot;
        look.closePressed = info->closePressed;
        return TRUE;
    }

    CLxBaseTabWnd* BaseOfTabWnd(CLxTabWnd* tabWnd) override { return tabWnd; }
    CLxTabWnd* TabWndOf(CLxBaseTabWnd* tabWnd) override { return DYNAMIC_DOWNCAST(CLxTabWnd, tabWnd); }

    BOOL ReadBar(CLxBaseControlBar* bar, LxBarLook& look) override { return next->ReadBar(bar, look); }
    CLxBaseControlBar* BarFromWindow(CWnd* window) override { return next->BarFromWindow(window); }
    CLxBaseControlBar* BarOfCaptionBar(CLxCaptionBar* bar) override { return next->BarOfCaptionBar(bar); }
    CLxBaseControlBar* BarOfSlider(CLxSlider* slider) override { return next->BarOfSlider(slider); }
    HWND BarWindow(CLxBaseControlBar* bar) override { return next->BarWindow(bar); }
    BOOL BarIsFloating(CLxBaseControlBar* bar) override { return next->BarIsFloating(bar); }
    BOOL BarInMiniFrame(CLxBaseControlBar* bar) override { return next->BarInMiniFrame(bar); }
    BOOL BarIsDockBar(CLxBaseControlBar* bar) override { return next->BarIsDockBar(bar); }
    HWND BarOwnerFrame(CLxBaseControlBar* bar) override { return next->BarOwnerFrame(bar); }
    HWND TopLevelFrame() override { return next->TopLevelFrame(); }
    BOOL ReadCaptionButton(CLxCaptionButton* button, BOOL horizontal, BOOL maximised,
                           LxCaptionButtonLook& look) override
    {
        return next->ReadCaptionButton(button, horizontal, maximised, look);
    }
    CLxCaptionButton* CaptionButtonOfScrollButton(CLxDockingBarScrollButton* button) override
    {
        return next->CaptionButtonOfScrollButton(button);
    }
    BOOL TabButtonPushedHot(CLxTabButton* button) override
    {
        return button != nullptr && button->pushed && button->hot;
    }
    void RedrawAllMiniFrames() override { next->RedrawAllMiniFrames(); }
    void ResetTabbedBars() override { next->ResetTabbedBars(); }
    void ResetDockingSwitches() override { next->ResetDockingSwitches(); }
    void SetDefaultDockingMode(int mode) override { next->SetDefaultDockingMode(mode); }
};

} // namespace

void LxRegisterTabWndLook()
{
    static TabWndLookServices services;
    // Registered once; the docking area's answers stay behind it.
    if (&LxDockingLookServices() == &services)
        return;
    services.next = &LxDockingLookServices();
    LxSetDockingLookServices(&services);
}
