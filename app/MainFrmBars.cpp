// CMainFrame: the menu, the toolbar and the status bar.
#include "framework/Pch.h"
#include "app/MainFrm.h"

#include "app/Resource.h"
#include "uilib/foundation/GlobalUiData.h"

namespace {

// Control-bar style bits.
const DWORD kBarTop = 0x2000;
const DWORD kBarBottom = 0x8000;
const DWORD kBarGripper = 0x400000;
const DWORD kBarTooltips = 0x10;
const DWORD kBarFlyBy = 0x20;
const DWORD kBarSizeDynamic = 0x400;

const UINT kBasicCommands[] = {ID_ADD_MBOX,  ID_EXPORT_ITEMS, ID_FILE_EXIT,     ID_ABOUT_MBOX,
                               ID_HELP_FILE, ID_HOME_PAGE,    ID_VIEW_STATUSBAR};
const UINT kStatusIndicators[] = {0, ID_INDICATOR_CAPS_KEY, ID_INDICATOR_NUM_KEY, ID_INDICATOR_SCRL_KEY};

struct ToolbarText {
    int index;
    const wchar_t* text;
};
const ToolbarText kToolbarTexts[] = {{0, L"Add"}, {1, L"Export"}, {3, L"About"}, {4, L"Help"}};

const int kStatusHeight = 22;
const int kIndicatorWidth = 48;

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CLxFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    CList<UINT, UINT> basic;
    for (UINT id : kBasicCommands)
        basic.AddTail(id);
    CLxToolBar::SetBasicCommands(basic);
    CLxToolBar::AltCustomization = TRUE;
    CLxToolBar::SetLook2000(TRUE);
    CLxToolBar::RegisterToolBarImages(IDR_MENU_IMAGES);
    if (!CreateMenuBar())
        return -1;
    CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    UINT hotImages = IDB_TOOLBAR_HOT;
    if (ScreenColorDepth() < 16) {
        AfxMessageBox(L"You need to set the color quality to 16 bit or higher to see this demo properly", MB_OK);
        hotImages = 0;
    }
    if (!CreateToolBar(hotImages) || !CreateStatusBar())
        return -1;
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndStatusBar);
    for (const ToolbarText& button : kToolbarTexts)
        m_wndToolBar.SetButtonDisplay(button.index, button.text, TRUE, TRUE);
    RecalcLayout(TRUE);
    return 0;
}

int CMainFrame::ScreenColorDepth()
{
    CClientDC dc(this);
    return dc.GetDeviceCaps(BITSPIXEL);
}

// The frame keeps the Win32 menu of its resource until the library's menu bar takes over.
BOOL CMainFrame::CreateMenuBar()
{
    return ::GetMenu(GetSafeHwnd()) != nullptr;
}

BOOL CMainFrame::CreateToolBar(UINT hotImages)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | kBarTop | kBarGripper | kBarTooltips | kBarFlyBy | kBarSizeDynamic;
    if (!m_wndToolBar.CreateBarEx(this, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR))
        return FALSE;
    return m_wndToolBar.LoadToolBar(IDR_MAINFRAME, 0, 0, FALSE, 0, 0, hotImages);
}

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | kBarBottom, AFX_IDW_STATUS_BAR))
        return FALSE;
    return m_wndStatusBar.SetIndicators(kStatusIndicators, static_cast<int>(std::size(kStatusIndicators)));
}

IMPLEMENT_DYNCREATE(CMainStatusBar, CLxControlBar)

BEGIN_MESSAGE_MAP(CMainStatusBar, CLxControlBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMainStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CreateControlBar(nullptr, style, CRect(0, 0, 0, 0), parent, id, 0))
        return FALSE;
    SetCurrentAlignment(kBarBottom);
    return TRUE;
}

BOOL CMainStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_indicators.RemoveAll();
    for (int i = 0; i < count; ++i)
        m_indicators.Add(ids[i]);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

CString CMainStatusBar::GetIndicatorText(int index) const
{
    switch (m_indicators[index]) {
    case ID_INDICATOR_CAPS_KEY: return L"CAP";
    case ID_INDICATOR_NUM_KEY: return L"NUM";
    case ID_INDICATOR_SCRL_KEY: return L"SCRL";
    default: return L"Ready";
    }
}

BOOL CMainStatusBar::IsIndicatorOn(int index) const
{
    switch (m_indicators[index]) {
    case ID_INDICATOR_CAPS_KEY: return (::GetKeyState(VK_CAPITAL) & 1) != 0;
    case ID_INDICATOR_NUM_KEY: return (::GetKeyState(VK_NUMLOCK) & 1) != 0;
    case ID_INDICATOR_SCRL_KEY: return (::GetKeyState(VK_SCROLL) & 1) != 0;
    default: return TRUE;
    }
}

CSize CMainStatusBar::CalcStretchSize(BOOL, BOOL horizontal)
{
    return CSize(horizontal ? 32767 : kStatusHeight, kStatusHeight);
}

void CMainStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
    CFont* oldFont = dc.SelectObject(&g_globalUiData.regularFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const int count = GetIndicatorCount();
    CRect pane(client.right - (count - 1) * kIndicatorWidth, client.top + 2, client.right, client.bottom - 2);
    for (int i = count - 1; i >= 0; --i) {
        CRect cell = i == 0 ? CRect(client.left + 2, pane.top, pane.left - 2, pane.bottom)
                            : CRect(pane.left + (i - 1) * kIndicatorWidth, pane.top,
                                    pane.left + i * kIndicatorWidth - 2, pane.bottom);
        dc.Draw3dRect(cell, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect text = cell;
        text.DeflateRect(4, 0);
        if (IsIndicatorOn(i))
            dc.DrawText(GetIndicatorText(i), text, DT_SINGLELINE | DT_VCENTER | (i == 0 ? DT_LEFT : DT_CENTER));
    }
    dc.SelectObject(oldFont);
}
