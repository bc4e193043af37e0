// CLxPropSheetPane and the outlook-bar navigation of a property sheet: a bar of one page of buttons.
#include "framework/Pch.h"
#include "uilib/panes/PropSheetPane.h"

#include "uilib/frames/TabWnd.h"
#include "uilib/panes/OutlookBar.h"
#include "uilib/panes/OutlookButton.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/sheets/SheetOutlookServices.h"
#include "uilib/toolbars/ToolbarButton.h"

IMPLEMENT_DYNCREATE(CLxPropSheetPane, CLxOutlookBarPane)

BOOL CLxPropSheetPane::OnButtonClick(CLxToolbarButton* button)
{
    const int index = ButtonToIndex(button);
    if (sheet == nullptr || index < 0 || index == sheet->GetActiveIndex())
        return TRUE;
    if (sheet->TransitionsApply()) {
        sheet->SetActivePageWithTransition(index);
        // The page changes when the transition ends; the button does not stay pressed meanwhile.
        OnCancelMode();
    } else {
        sheet->ActivatePageDirect(index);
    }
    return TRUE;
}

BOOL CLxPropSheetPane::OnDrawButtonImage(CDC* pDC, CLxOutlookButton* button, CLxToolBarImages* images, int image,
                                         const CRect& rect)
{
    return sheet != nullptr && sheet->OnDrawOutlookPaneItem(pDC, ButtonToIndex(button), images, image, rect);
}

void CLxPropSheetPane::ScrollToButton(int index)
{
    if (GetSafeHwnd() == nullptr || GetButton(index) == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    // A button taller than the pane never shows whole: the pane stays where it is.
    if (GetButton(index)->m_rect.Height() > client.Height())
        return;
    for (int guard = GetCount(); guard > 0; --guard) {
        const CRect rect = GetButton(index)->m_rect;
        if (rect.top < client.top && GetFirstVisible() > 0)
            ScrollUp();
        else if (rect.bottom > client.bottom && CanScrollDown() && GetFirstVisible() < index)
            ScrollDown();
        else
            break;
    }
}

void CLxPropSheetPane::ResetLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    scrollOffset = 0;
    firstVisible = 0;
    AdjustLocations();
    RedrawWindow();
}

namespace {

constexpr UINT kSheetOutlookBarId = 0xE800;
constexpr DWORD kSheetOutlookBarStyle = 0x50001000;

// The sheet's bar and its one page; deleted with the navigation.
class SheetOutlookBar : public CLxOutlookBar {
public:
    CLxPropSheetPane page;
};

SheetOutlookBar* SheetBarOf(CWnd* navigation)
{
    return static_cast<SheetOutlookBar*>(navigation);
}

class SheetOutlookNavigation : public CLxSheetOutlookServices {
public:
    CWnd* CreateNavigation(CLxPropertySheet* sheet) override
    {
        auto* bar = new SheetOutlookBar;
        if (!bar->Create(L"", sheet, CRect(0, 0, 100, 100), kSheetOutlookBarId, kSheetOutlookBarStyle, 0)) {
            delete bar;
            return nullptr;
        }
        CLxBaseTabWnd* tabs = bar->GetTabWindow();
        bar->page.sheet = sheet;
        bar->page.UsePrivateImageList(TRUE);
        // The page is made in the bar's tab window, which lays its pages out in its own client area.
        if (tabs == nullptr || !bar->page.CreatePane(tabs, 0x50402808, 1, 0)) {
            bar->DestroyWindow();
            delete bar;
            return nullptr;
        }
        tabs->HideSingleTab(TRUE);
        bar->page.EnableTextLabels(TRUE);
        // Added straight as the bar's one tab, unlabelled and fixed: the pane is made in the tab window already.
        tabs->AddTab(&bar->page, L"", -1, FALSE);
        bar->page.SetOwner(sheet);
        return bar;
    }
    void AddItem(CWnd* navigation, HICON icon, LPCTSTR label, BOOL alpha) override
    {
        SheetBarOf(navigation)->page.AddButton(icon, label, 0, -1, alpha);
    }
    void SetItemStyle(CWnd* navigation, int index, UINT style) override
    {
        CLxPropSheetPane& page = SheetBarOf(navigation)->page;
        page.SetButtonStyle(index, style);
        page.Invalidate();
    }
    void ScrollItemIntoView(CWnd* navigation, int index) override
    {
        SheetBarOf(navigation)->page.ScrollToButton(index);
    }
    void ResetLayout(CWnd* navigation) override { SheetBarOf(navigation)->page.ResetLayout(); }
    BOOL IsEmptySpot(CWnd* navigation, HWND window, CPoint point) override
    {
        CLxPropSheetPane& page = SheetBarOf(navigation)->page;
        return window != nullptr && window == page.GetSafeHwnd() && page.HitTest(point) < 0;
    }
    void DestroyNavigation(CWnd* navigation) override
    {
        SheetOutlookBar* bar = SheetBarOf(navigation);
        if (bar->page.GetSafeHwnd() != nullptr)
            bar->page.DestroyWindow();
        if (bar->GetSafeHwnd() != nullptr)
            bar->DestroyWindow();
        delete bar;
    }
};

} // namespace

void LxRegisterSheetOutlookNavigation()
{
    static SheetOutlookNavigation navigation;
    LxSetSheetOutlookServices(&navigation);
}
