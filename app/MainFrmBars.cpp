// CMainFrame: the menu bar, the toolbar and the status bar.
#include "framework/Pch.h"
#include "app/MainFrm.h"

#include "app/Resource.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"

namespace {

// Control-bar style bits: docked at the top with a bottom border, docked at the bottom with a top border.
const DWORD kBarTop = 0x2000 | 0x0800;
const DWORD kBarBottom = 0x8000 | 0x0200;
const DWORD kBarGripper = 0x400000;
const DWORD kBarTooltips = 0x10;
const DWORD kBarFlyBy = 0x20;
const DWORD kBarSizeDynamic = 0x0004;
const DWORD kBarHideInPlace = 0x0008;
const UINT kMenuBarId = 0xE806;
const UINT kStatusBarId = 0xE801;

const UINT kBasicCommands[] = {ID_ADD_MBOX,  ID_EXPORT_ITEMS, ID_FILE_EXIT,     ID_ABOUT_MBOX,
                               ID_HELP_FILE, ID_HOME_PAGE,    ID_VIEW_STATUSBAR};
// CreateStatusBar takes the count with std::size, so an indicator can be added or removed here
// alone.
const UINT kStatusIndicators[] = {0, ID_INDICATOR_CAPS_KEY, ID_INDICATOR_NUM_KEY, ID_INDICATOR_SCRL_KEY};

struct ToolbarText {
    int index;
    const wchar_t* text;
};
// The indexes are button positions in the toolbar loaded from IDR_MAINFRAME, so they must follow
// that resource's order. Index 2 has no entry and gets no SetButtonDisplay call.
const ToolbarText kToolbarTexts[] = {{0, L"Add"}, {1, L"Export"}, {3, L"About"}, {4, L"Help"}};

const int kStatusHeight = 22;
const int kIndicatorWidth = 48;

} // namespace

// Returning -1 from here makes the creation of the window fail, so the frame never exists without
// one of its three bars. The toolbar class's shared settings come first, then the bars, then
// docking and button texts, which need finished bars.
int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CLxFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    CList<UINT, UINT> basic;
    for (UINT id : kBasicCommands)
        basic.AddTail(id);
    CLxToolBar::SetBasicCommands(basic);
    CLxToolBar::AltCustomization = TRUE;
    CLxToolbarComboBoxButton::FlatLook = TRUE;
    CLxToolBar::SetLook2000(TRUE);
    CLxToolBar::RegisterToolBarImages(IDR_MENU_IMAGES);
    if (!CreateMenuBar())
        return -1;
    CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    UINT hotImages = IDB_TOOLBAR_HOT;
    // At 8 bits per pixel the user is told and hotImages becomes 0, but the toolbar is still made;
    // at 16, 24 or 32 the hot images stay.
    if (ScreenColorDepth() < 16) {
        AfxMessageBox(L"You need to set the color quality to 16 bit or higher to see this demo properly", MB_OK);
        hotImages = 0;
    }
    if (!CreateToolBar(hotImages) || !CreateStatusBar())
        return -1;
    // The docking order is menu bar first, then toolbar.
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    // The buttons exist only since LoadToolBar ran in CreateToolBar, so their texts can't be set
    // earlier.
    for (const ToolbarText& button : kToolbarTexts)
        m_wndToolBar.SetButtonDisplay(button.index, button.text, TRUE, TRUE);
    return 0;
}

int CMainFrame::ScreenColorDepth()
{
    CClientDC dc(this);
    return dc.GetDeviceCaps(BITSPIXEL);
}

// The library's menu bar takes the frame's menu 128 (the frame builds the bar from it and drops the Windows menu).
BOOL CMainFrame::CreateMenuBar()
{
    const DWORD style = WS_CHILD | WS_VISIBLE | kBarTop | kBarGripper | kBarHideInPlace;
    if (!m_wndMenuBar.CreateBar(this, style, kMenuBarId))
        return FALSE;
    // The flag is added to the style the created bar reports, so the bits it already has are kept.
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | kBarSizeDynamic);
    return TRUE;
}

BOOL CMainFrame::CreateToolBar(UINT hotImages)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | kBarTop | kBarGripper | kBarTooltips | kBarFlyBy | kBarSizeDynamic;
    if (!m_wndToolBar.CreateBarEx(this, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR))
        return FALSE;
    // The load's result is the method's result: a bar whose resource fails to load also stops
    // OnCreate.
    return m_wndToolBar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, hotImages);
}

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | kBarBottom, kStatusBarId))
        return FALSE;
    return m_wndStatusBar.SetIndicators(kStatusIndicators, static_cast<int>(std::size(kStatusIndicators)));
}
