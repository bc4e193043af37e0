// CLxOptionsPage: every check box changes its library-wide option at once.
#include "framework/Pch.h"
#include "uilib/customize/OptionsPage.h"

#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

// Mirrors static options of the toolbar and menu bar classes, and one of the visual manager, in
// check boxes. The constructor copies the options into members, the first exchange puts them into
// the boxes, and a box's click handler reads the boxes back with UpdateData before it writes its
// own option. OnInitDialog hides what the sheet's flags or a missing menu bar leave without use.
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

// The check values are the options as they stand when the page is made.
CLxOptionsPage::CLxOptionsPage(BOOL hasMenuBar)
    : CLxPropertyPage(IDD_LX_OPTIONS_PAGE), m_tooltipsOn(CLxToolBar::ShowTooltips != FALSE),
      m_shortcutKeysOn(CLxToolBar::ShowShortcutKeys != FALSE), m_recentlyUsedOn(CLxMenuBar::RecentlyUsedMenus != FALSE),
      m_showAllAfterDelayOn(CLxMenuBar::ShowAllMenusAfterDelay != FALSE),
      m_largeIconsOn(CLxToolBar::LargeIcons != FALSE), m_hasMenuBar(hasMenuBar)
{
    // Without a visual manager the member keeps FALSE from its initialiser.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    m_look2000On = look != nullptr && look->look2000 != 0;
}

CLxOptionsPage::~CLxOptionsPage() = default;

void CLxOptionsPage::ShowOption(int id, BOOL show)
{
    if (CWnd* control = GetDlgItem(id)) {
        // A hidden control is disabled as well, so its access key cannot reach it.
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
    // These lines run both ways: UpdateData(FALSE) sets the boxes from the members,
    // UpdateData(TRUE) reads the boxes back, hidden ones included.
    DDX_Check(exchange, IDC_LX_SHOW_TOOLTIPS, m_tooltipsOn);
    DDX_Check(exchange, IDC_LX_SHOW_SHORTCUTS, m_shortcutKeysOn);
    DDX_Check(exchange, IDC_LX_RECENT_MENUS, m_recentlyUsedOn);
    DDX_Check(exchange, IDC_LX_SHOW_FULL_MENUS, m_showAllAfterDelayOn);
    DDX_Check(exchange, IDC_LX_LARGE_ICONS, m_largeIconsOn);
    DDX_Check(exchange, IDC_LX_LOOK2000, m_look2000On);
}

BOOL CLxOptionsPage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    // Outside a CLxToolbarCustomize sheet the flags count as 0: the 2000 look box is hidden and
    // the large icons box stays.
    const UINT flags = sheet != nullptr ? sheet->GetFlags() : 0;
    // Each of these two boxes refines another one and is usable only while that one is checked;
    // the click handlers of the other two keep this up.
    GetDlgItem(IDC_LX_SHOW_SHORTCUTS)->EnableWindow(m_tooltipsOn);
    GetDlgItem(IDC_LX_SHOW_FULL_MENUS)->EnableWindow(m_recentlyUsedOn);
    // Personalised menus need both a menu bar and a list of basic commands. This comes after the
    // enabling above, which would otherwise enable a box just hidden.
    if (CLxToolBar::BasicCommands.IsEmpty() || !m_hasMenuBar) {
        for (int id : {IDC_LX_RECENT_MENUS, IDC_LX_RESET_USAGE, IDC_LX_PERSONALIZED_HEADING, IDC_LX_PERSONALIZED_LINE,
                       IDC_LX_SHOW_FULL_MENUS})
            ShowOption(id, FALSE);
    }
    // The sheet's constructor drops this flag when the look does not support the option, so the
    // box goes in that case too.
    if (!(flags & CLxToolbarCustomize::Look2000))
        ShowOption(IDC_LX_LOOK2000, FALSE);
    if (flags & CLxToolbarCustomize::NoLargeIcons) {
        ShowOption(IDC_LX_LARGE_ICONS, FALSE);
        // Member and box are cleared together, so a later exchange in either direction finds them
        // equal. CLxToolBar::LargeIcons is not changed here.
        m_largeIconsOn = FALSE;
        CheckDlgButton(IDC_LX_LARGE_ICONS, BST_UNCHECKED);
    }
    ShowOption(IDC_LX_VISUALIZATIONS, FALSE);
    return TRUE;
}

void CLxOptionsPage::OnShowTooltips()
{
    UpdateData(TRUE);
    CLxToolBar::ShowTooltips = m_tooltipsOn;
    // Shortcut keys are shown inside the tips, so their box follows this one; its check value is
    // kept while it is disabled.
    GetDlgItem(IDC_LX_SHOW_SHORTCUTS)->EnableWindow(m_tooltipsOn);
}

void CLxOptionsPage::OnShowShortcutKeys()
{
    UpdateData(TRUE);
    CLxToolBar::ShowShortcutKeys = m_shortcutKeysOn;
}

void CLxOptionsPage::OnLargeIcons()
{
    UpdateData(TRUE);
    CLxToolBar::SetLargeIcons(m_largeIconsOn);
}

void CLxOptionsPage::OnLook2000()
{
    UpdateData(TRUE);
    if (CLxVisualManager* look = CLxVisualManager::GetInstance())
        look->SetLook2000(m_look2000On);
    // The look has changed for the whole library, so the main window is marked for repainting,
    // background included.
    if (CWnd* main = AfxGetMainWnd())
        main->Invalidate(TRUE);
}

void CLxOptionsPage::OnRecentlyUsedMenus()
{
    UpdateData(TRUE);
    // Only the box is disabled: ShowAllMenusAfterDelay keeps its value for when recently used
    // menus are turned on again.
    GetDlgItem(IDC_LX_SHOW_FULL_MENUS)->EnableWindow(m_recentlyUsedOn);
    CLxMenuBar::RecentlyUsedMenus = m_recentlyUsedOn;
}

void CLxOptionsPage::OnShowAllMenusAfterDelay()
{
    UpdateData(TRUE);
    CLxMenuBar::ShowAllMenusAfterDelay = m_showAllAfterDelayOn;
}

void CLxOptionsPage::OnResetUsageData()
{
    CString text;
    // The counts are cleared only on a Yes; with any other answer they stay as they are.
    text.LoadString(IDS_LX_RESET_USAGE_QUESTION);
    // The page's own box: the application's name as caption, no icon.
    if (MessageBox(text, nullptr, MB_YESNO) == IDYES)
        CCmdUsageCount::Instance.Reset();
}
