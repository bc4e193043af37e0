// CLxOptionsPage: every check box changes its library-wide option at once.
#include "framework/Pch.h"
#include "uilib/customize/OptionsPage.h"

#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNAMIC(CLxOptionsPage, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxOptionsPage, CLxPropertyPage)
    ON_BN_CLICKED(IDC_LX_SHOW_TOOLTIPS, OnShowTooltips)
    ON_BN_CLICKED(IDC_LX_SHOW_SHORTCUTS, OnShowShortcutKeys)
    ON_BN_CLICKED(IDC_LX_LARGE_ICONS, OnLargeIcons)
    ON_BN_CLICKED(IDC_LX_LOOK2000, OnLook2000)
    ON_BN_CLICKED(IDC_LX_RECENT_MENUS, OnRecentlyUsedMenus)
    ON_BN_CLICKED(IDC_LX_SHOW_FULL_MENUS, OnShowAllMenusAfterDelay)
    ON_BN_CLICKED(IDC_LX_RESET_USAGE, OnResetUsageData)
END_MESSAGE_MAP()

CLxOptionsPage::CLxOptionsPage(BOOL hasMenuBar) : CLxPropertyPage(IDD_LX_OPTIONS_PAGE), m_hasMenuBar(hasMenuBar) {}

CLxOptionsPage::~CLxOptionsPage() = default;

void CLxOptionsPage::ShowOption(int id, BOOL show)
{
    if (CWnd* control = GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
        control->EnableWindow(show);
    }
}

// Bound by the first exchange, before the page's look takes the controls it finds unbound.
void CLxOptionsPage::DoDataExchange(CDataExchange* exchange)
{
    CLxPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_VISUALIZATIONS, m_visualizations);
    DDX_Control(exchange, IDC_LX_LOOK2000, m_look2000);
    DDX_Control(exchange, IDC_LX_LARGE_ICONS, m_largeIcons);
    DDX_Control(exchange, IDC_LX_RECENT_MENUS, m_recentMenus);
    DDX_Control(exchange, IDC_LX_RESET_USAGE, m_resetUsage);
    DDX_Control(exchange, IDC_LX_SHOW_FULL_MENUS, m_fullMenus);
    DDX_Control(exchange, IDC_LX_SHOW_SHORTCUTS, m_shortcutKeys);
    DDX_Control(exchange, IDC_LX_PERSONALIZED_HEADING, m_personalizedHeading);
    DDX_Control(exchange, IDC_LX_PERSONALIZED_LINE, m_personalizedLine);
}

BOOL CLxOptionsPage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    const UINT flags = sheet != nullptr ? sheet->GetFlags() : 0;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CheckDlgButton(IDC_LX_SHOW_TOOLTIPS, CLxToolBar::ShowTooltips != FALSE);
    CheckDlgButton(IDC_LX_SHOW_SHORTCUTS, CLxToolBar::ShowShortcutKeys != FALSE);
    CheckDlgButton(IDC_LX_RECENT_MENUS, CLxMenuBar::RecentlyUsedMenus != FALSE);
    CheckDlgButton(IDC_LX_SHOW_FULL_MENUS, CLxMenuBar::ShowAllMenusAfterDelay != FALSE);
    CheckDlgButton(IDC_LX_LARGE_ICONS, CLxToolBar::LargeIcons && !(flags & CLxToolbarCustomize::NoLargeIcons));
    CheckDlgButton(IDC_LX_LOOK2000, look != nullptr && look->look2000 != 0);
    GetDlgItem(IDC_LX_SHOW_SHORTCUTS)->EnableWindow(CLxToolBar::ShowTooltips);
    GetDlgItem(IDC_LX_SHOW_FULL_MENUS)->EnableWindow(CLxMenuBar::RecentlyUsedMenus);
    if (CLxToolBar::BasicCommands.IsEmpty() || !m_hasMenuBar) {
        for (int id : {IDC_LX_RECENT_MENUS, IDC_LX_RESET_USAGE, IDC_LX_PERSONALIZED_HEADING, IDC_LX_PERSONALIZED_LINE,
                       IDC_LX_SHOW_FULL_MENUS})
            ShowOption(id, FALSE);
    }
    if (!(flags & CLxToolbarCustomize::Look2000))
        ShowOption(IDC_LX_LOOK2000, FALSE);
    if (flags & CLxToolbarCustomize::NoLargeIcons)
        ShowOption(IDC_LX_LARGE_ICONS, FALSE);
    ShowOption(IDC_LX_VISUALIZATIONS, FALSE);
    return TRUE;
}

void CLxOptionsPage::OnShowTooltips()
{
    CLxToolBar::ShowTooltips = IsChecked(IDC_LX_SHOW_TOOLTIPS);
    GetDlgItem(IDC_LX_SHOW_SHORTCUTS)->EnableWindow(CLxToolBar::ShowTooltips);
}

void CLxOptionsPage::OnShowShortcutKeys()
{
    CLxToolBar::ShowShortcutKeys = IsChecked(IDC_LX_SHOW_SHORTCUTS);
}

void CLxOptionsPage::OnLargeIcons()
{
    CLxToolBar::SetLargeIcons(IsChecked(IDC_LX_LARGE_ICONS));
}

void CLxOptionsPage::OnLook2000()
{
    if (CLxVisualManager* look = CLxVisualManager::GetInstance())
        look->SetLook2000(IsChecked(IDC_LX_LOOK2000));
    if (CWnd* main = AfxGetMainWnd())
        main->Invalidate(TRUE);
}

void CLxOptionsPage::OnRecentlyUsedMenus()
{
    CLxMenuBar::RecentlyUsedMenus = IsChecked(IDC_LX_RECENT_MENUS);
    GetDlgItem(IDC_LX_SHOW_FULL_MENUS)->EnableWindow(CLxMenuBar::RecentlyUsedMenus);
}

void CLxOptionsPage::OnShowAllMenusAfterDelay()
{
    CLxMenuBar::ShowAllMenusAfterDelay = IsChecked(IDC_LX_SHOW_FULL_MENUS);
}

void CLxOptionsPage::OnResetUsageData()
{
    CString text;
    text.LoadString(IDS_LX_RESET_USAGE_QUESTION);
    // The page's own box: the application's name as caption, no icon.
    if (MessageBox(text, nullptr, MB_YESNO) == IDYES)
        CCmdUsageCount::Instance.Reset();
}
