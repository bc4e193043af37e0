// CLxMenuPage: the application menus shown on the menu bar while customising, reset from their resources, and
// the context menus opened as free-floating popups to customise and reset.
#include "framework/Pch.h"
#include "uilib/customize/MenuPage.h"

#include "framework/DataExchange.h"
#include "framework/DocTemplate.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolBar.h"

#include <set>
#include <vector>

namespace {

// The animation list's items and the option value of each.
constexpr struct {
    const wchar_t* text;
    int value;
} kAnimations[] = {{L"None", 0}, {L"Unfold", 1}, {L"Slide", 2}, {L"Fade", 3}, {L"[Default]", 999}};
constexpr int kDefaultAnimationItem = 4;

// Where context popups open: the top-left corner of the last one closed.
CPoint g_contextMenuPosition(100, 100);

void HidePageControl(CWnd& page, int id)
{
    if (CWnd* control = page.GetDlgItem(id)) {
        control->ShowWindow(SW_HIDE);
        control->EnableWindow(FALSE);
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CLxMenuPage, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxMenuPage, CLxPropertyPage)
    ON_CBN_SELCHANGE(IDC_LX_MENU_LIST, OnSelchangeMenuList)
    ON_BN_CLICKED(IDC_LX_MENU_RESET, OnResetFrameMenu)
    ON_CBN_SELCHANGE(IDC_LX_CONTEXT_LIST, OnSelchangeContextMenu)
    ON_BN_CLICKED(IDC_LX_CONTEXT_RESET, OnResetContextMenu)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLxMenuPage::CLxMenuPage(CFrameWnd* frame, BOOL fromMenus)
    : CLxPropertyPage(IDD_LX_MENU_PAGE), m_frame(frame), m_fromMenus(fromMenus),
      m_animationValue(CLxPopupMenu::AnimationType), m_shadows(CLxMenuBar::MenuShadows)
{
}

CLxMenuPage::~CLxMenuPage() = default;

// Bound by the first exchange, before the page's look takes the controls it finds unbound.
void CLxMenuPage::DoDataExchange(CDataExchange* exchange)
{
    CLxPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_ANIMATION_LABEL, m_animationLabel);
    DDX_Control(exchange, IDC_LX_ANIMATION_LIST, m_animation);
    DDX_Control(exchange, IDC_LX_MENU_SHADOWS, m_shadowsCheck);
    DDX_Control(exchange, IDC_LX_CONTEXT_GROUP, m_contextGroup);
    DDX_Control(exchange, IDC_LX_CONTEXT_HINT, m_contextHint);
    DDX_Control(exchange, IDC_LX_CONTEXT_RESET, m_contextReset);
    DDX_Control(exchange, IDC_LX_CONTEXT_LABEL, m_contextLabel);
    DDX_Control(exchange, IDC_LX_CONTEXT_LIST, m_contextMenus);
    DDX_Control(exchange, IDC_LX_MENU_ICON, m_menuIcon);
    DDX_Control(exchange, IDC_LX_MENU_LIST, m_menus);
}

BOOL CLxMenuPage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    // The option's value is looked up among the items, not used as an index: a stored value no item has (a
    // damaged "MenuAnimation") shows "[Default]" and, unless another item is chosen, is stored as 999 at closing.
    // As an index it would select nothing and be stored as -1, an animation that never ends.
    int animation = kDefaultAnimationItem;
    for (int i = 0; i < kDefaultAnimationItem + 1; ++i) {
        m_animation.AddString(kAnimations[i].text);
        if (kAnimations[i].value == m_animationValue)
            animation = i;
    }
    m_animation.SetCurSel(animation);
    CheckDlgButton(IDC_LX_MENU_SHADOWS, m_shadows != FALSE);

    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr && m_menuBar == nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(pos));
        if (bar->GetSafeHwnd() != nullptr && CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == bar)
            m_menuBar = DYNAMIC_DOWNCAST(CLxMenuBar, bar);
    }
    if (m_menuBar != nullptr) {
        m_menuBar->SetCustomizePage(this);
        m_originalMenu = m_menuBar->GetHMenu();
        m_menuBar->HighlightButton(-1);
        CLxMenuHash::Instance.SaveMenuBar(m_originalMenu, m_menuBar);
        int current = -1;
        // Templates of one menu resource are listed once.
        std::set<UINT> listed;
        const std::vector<CMultiDocTemplate*> templates =
            m_fromMenus ? CLxMenuBar::TemplatesWithMenus() : std::vector<CMultiDocTemplate*>();
        for (CMultiDocTemplate* multi : templates) {
            if (!listed.insert(multi->GetResourceId()).second)
                continue;
            CString name;
            multi->GetDocString(name, CDocTemplate::fileNewName);
            const int index = m_menus.AddString(name);
            m_menus.SetItemDataPtr(index, multi);
            if (multi->m_hMenuShared == m_originalMenu)
                current = index;
        }
        CString defaultMenu;
        defaultMenu.LoadString(IDS_LX_DEFAULT_MENU);
        const int defaultIndex = m_menus.AddString(defaultMenu);
        m_menus.SetItemDataPtr(defaultIndex, nullptr);
        if (current < 0)
            current = defaultIndex;
        m_selectedMenu = m_originalMenu;
        m_menus.SetCurSel(current);
        OnSelchangeMenuList();
    } else {
        m_menus.EnableWindow(FALSE);
        GetDlgItem(IDC_LX_MENU_RESET)->EnableWindow(FALSE);
        CString text;
        text.LoadString(IDS_LX_CANT_CUSTOMIZE_MENUS);
        SetDlgItemText(IDC_LX_MENU_DESCRIPTION, text);
    }
    InitContextMenus();
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    const UINT flags = sheet != nullptr ? sheet->GetFlags() : 0;
    if (!(flags & CLxToolbarCustomize::MenuShadows))
        HidePageControl(*this, IDC_LX_MENU_SHADOWS);
    if (!(flags & CLxToolbarCustomize::MenuAnimations)) {
        HidePageControl(*this, IDC_LX_ANIMATION_LABEL);
        HidePageControl(*this, IDC_LX_ANIMATION_LIST);
    }
    return TRUE;
}

void CLxMenuPage::InitContextMenus()
{
    CString dashes;
    dashes.LoadString(IDS_LX_CONTEXT_MENU_NONE);
    m_contextMenus.AddString(dashes);
    m_contextMenus.SetCurSel(0);
    CLxContextMenuManager* manager = CLxContextMenuManager::Instance;
    if (manager == nullptr) {
        for (int id : {IDC_LX_CONTEXT_LABEL, IDC_LX_CONTEXT_LIST, IDC_LX_CONTEXT_HINT, IDC_LX_CONTEXT_GROUP,
                       IDC_LX_CONTEXT_RESET})
            HidePageControl(*this, id);
        return;
    }
    CStringList names;
    manager->GetMenuNames(names);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        m_contextMenus.AddString(names.GetNext(pos));
    // The dashes sort after the names: they go back to the top.
    const int dashesAt = m_contextMenus.FindStringExact(-1, dashes);
    if (dashesAt > 0) {
        m_contextMenus.DeleteString(dashesAt);
        m_contextMenus.InsertString(0, dashes);
    }
    m_contextMenus.SetCurSel(0);
    const BOOL choice = m_contextMenus.GetCount() > 1;
    GetDlgItem(IDC_LX_CONTEXT_LABEL)->EnableWindow(choice);
    m_contextMenus.EnableWindow(choice);
}

BOOL CLxMenuPage::SelectMenu(CDocTemplate* docTemplate, BOOL keepSelection)
{
    for (int i = 0; i < m_menus.GetCount(); ++i) {
        if (m_menus.GetItemDataPtr(i) != docTemplate)
            continue;
        if (!keepSelection)
            m_selectedMenu = nullptr;
        if (m_menuBar != nullptr)
            m_originalMenu = m_menuBar->GetHMenu();
        m_menus.SetCurSel(i);
        OnSelchangeMenuList();
        return TRUE;
    }
    return FALSE;
}

void CLxMenuPage::SaveSelectedMenu()
{
    if (m_menuBar != nullptr && m_selectedMenu != nullptr) {
        m_menuBar->HighlightButton(-1);
        CLxMenuHash::Instance.SaveMenuBar(m_selectedMenu, m_menuBar);
    }
}

void CLxMenuPage::OnSelchangeMenuList()
{
    if (m_menuBar == nullptr)
        return;
    SaveSelectedMenu();
    const int selected = m_menus.GetCurSel();
    if (selected < 0) {
        SetDlgItemText(IDC_LX_MENU_DESCRIPTION, L"");
        SendDlgItemMessage(IDC_LX_MENU_ICON, STM_SETICON, 0);
        m_selectedMenu = nullptr;
        return;
    }
    CString description;
    HICON icon = nullptr;
    HMENU menu = nullptr;
    if (auto* multi = static_cast<CMultiDocTemplate*>(m_menus.GetItemDataPtr(selected))) {
        multi->GetDocString(description, CDocTemplate::regFileTypeName);
        icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(multi->m_nIDResource));
        if (icon == nullptr)
            icon = ::LoadIconW(nullptr, IDI_APPLICATION);
        menu = multi->m_hMenuShared;
    } else {
        description.LoadString(IDS_LX_DEFAULT_MENU_DESCRIPTION);
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->GetSafeHwnd() != nullptr)
            icon = reinterpret_cast<HICON>(::GetClassLongPtrW(main->GetSafeHwnd(), GCLP_HICON));
        menu = m_menuBar->GetDefaultMenu();
    }
    m_menuBar->CreateFromMenu(menu, FALSE, FALSE);
    SendDlgItemMessage(IDC_LX_MENU_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon));
    m_selectedMenu = menu;
    SetDlgItemText(IDC_LX_MENU_DESCRIPTION, description);
}

void CLxMenuPage::OnResetFrameMenu()
{
    const int selected = m_menus.GetCurSel();
    if (m_menuBar == nullptr || selected < 0)
        return;
    CString name;
    m_menus.GetLBText(selected, name);
    CString format;
    format.LoadString(IDS_LX_RESET_MENU);
    CString text;
    text.Format(format, static_cast<LPCTSTR>(name));
    if (!LxAskCustomizeQuestion(*this, text))
        return;
    HMENU oldMenu = nullptr;
    HMENU newMenu = nullptr;
    UINT resource = 0;
    auto* multi = static_cast<CMultiDocTemplate*>(m_menus.GetItemDataPtr(selected));
    if (multi != nullptr) {
        resource = multi->m_nIDResource;
        oldMenu = multi->m_hMenuShared;
        newMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resource));
        if (newMenu == nullptr)
            return;
        multi->m_hMenuShared = newMenu;
        m_menuBar->CreateFromMenu(newMenu, FALSE, FALSE);
        ApplyTemplateMenuToChildFrames(multi);
    } else {
        resource = m_menuBar->GetDefaultMenuResId();
        if (resource == 0)
            return;
        oldMenu = m_menuBar->GetDefaultMenu();
        newMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resource));
        if (newMenu == nullptr)
            return;
        m_menuBar->OnDefaultMenuLoaded(newMenu);
        m_menuBar->CreateFromMenu(newMenu, TRUE, FALSE);
    }
    // The frame hears of the reset while its default menu is still the old one.
    if (m_frame != nullptr && m_frame->SendMessage(LXTOOLBAR_RESETMENU, resource, 0) != 0)
        m_menuBar->AdjustLayout();
    if (multi == nullptr && m_frame != nullptr)
        m_frame->m_hMenuDefault = newMenu;
    CLxMenuHash::Instance.SaveMenuBar(newMenu, m_menuBar);
    // The handle is compared rather than asking whether the default item was current at opening: that is also
    // so when the opening menu belongs to a template left out of the list, which must come back at closing.
    if (oldMenu == m_originalMenu)
        m_originalMenu = newMenu;
    // The old handle is destroyed below: the selection follows to the reloaded menu, whose buttons are saved again
    // at the next change or at closing.
    m_selectedMenu = newMenu;
    if (m_frame != nullptr)
        m_frame->OnUpdateFrameMenu(m_originalMenu);
    if (oldMenu != nullptr) {
        CLxMenuHash::Instance.RemoveMenu(oldMenu);
        ::DestroyMenu(oldMenu);
    }
    m_menuBar->RedrawWindow();
}

CPoint CLxMenuPage::GetContextMenuPosition()
{
    return g_contextMenuPosition;
}

void CLxMenuPage::SaveContextMenuState()
{
    if (m_contextPopup == nullptr || m_contextPopup->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_contextPopup->GetWindowRect(rect);
    g_contextMenuPosition = rect.TopLeft();
    CLxMenuHash::Instance.SaveMenuBar(m_contextPopup->GetHMenu(), m_contextPopup->GetMenuBar());
}

void CLxMenuPage::CloseContextMenu(CLxPopupMenu* popup)
{
    if (m_contextPopup == nullptr || popup != m_contextPopup)
        return;
    SaveContextMenuState();
    m_contextPopup = nullptr;
    if (m_contextMenus.GetSafeHwnd() != nullptr) {
        m_contextMenus.SetCurSel(0);
        GetDlgItem(IDC_LX_CONTEXT_RESET)->EnableWindow(FALSE);
    }
    m_contextId = 0;
}

void CLxMenuPage::OnSelchangeContextMenu()
{
    GetDlgItem(IDC_LX_CONTEXT_RESET)->EnableWindow(FALSE);
    CLxContextMenuManager* manager = CLxContextMenuManager::Instance;
    if (manager == nullptr)
        return;
    m_contextId = 0;
    if (CLxPopupMenu* open = m_contextPopup) {
        SaveContextMenuState();
        m_contextPopup = nullptr;
        open->SendMessage(WM_CLOSE);
    }
    const int selected = m_contextMenus.GetCurSel();
    if (selected <= 0)
        return;
    m_contextMenus.GetLBText(selected, m_contextName);
    // The manager keeps each context menu as the first sub-menu of its resource: the items themselves.
    HMENU items = manager->GetMenuByName(m_contextName, &m_contextId);
    if (items == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The popup shows a caption, so that it can be moved while commands are dropped into it.
    auto* popup = new CLxPopupMenu(static_cast<CWnd*>(this), m_contextName);
    if (!g_globalUiData.isWinNT4)
        popup->SetDestroyMenu(FALSE);
    if (!popup->CreatePopup(GetTopLevelFrame(), g_contextMenuPosition.x, g_contextMenuPosition.y, items)) {
        AfxMessageBox(L"Can't create context menu!", MB_OK);
        return;
    }
    m_contextPopup = popup;
    GetDlgItem(IDC_LX_CONTEXT_RESET)->EnableWindow(TRUE);
}

void CLxMenuPage::OnResetContextMenu()
{
    CLxContextMenuManager* manager = CLxContextMenuManager::Instance;
    if (manager == nullptr)
        return;
    CString format;
    format.LoadString(IDS_LX_RESET_MENU);
    CString text;
    text.Format(format, static_cast<LPCTSTR>(m_contextName));
    if (!LxAskCustomizeQuestion(*this, text))
        return;
    HMENU menu = manager->GetMenuByName(m_contextName);
    if (menu == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (m_contextPopup != nullptr) {
        m_contextPopup->GetMenuBar()->ImportFromMenu(menu, FALSE);
        if (m_frame != nullptr)
            m_frame->SendMessage(LXTOOLBAR_RESETCONTEXTMENU, m_contextId, reinterpret_cast<LPARAM>(m_contextPopup));
    }
    OnSelchangeContextMenu();
    if (m_contextPopup != nullptr) {
        m_contextPopup->RecalcLayout(TRUE);
        m_contextPopup->GetMenuBar()->RedrawWindow();
    }
}

void CLxMenuPage::OnDestroy()
{
    const int animation = m_animation.GetCurSel();
    if (animation >= 0 && animation <= kDefaultAnimationItem)
        CLxPopupMenu::AnimationType = kAnimations[animation].value;
    // A page opened on the bar after this one stays linked, so it still hears of a reset of all menus.
    if (m_menuBar != nullptr && m_menuBar->GetCustomizePage() == this)
        m_menuBar->SetCustomizePage(nullptr);
    if (m_menuBar != nullptr && m_menuBar->GetSafeHwnd() != nullptr) {
        SaveSelectedMenu();
        if (m_originalMenu != nullptr)
            m_menuBar->CreateFromMenu(m_originalMenu, FALSE, FALSE);
    }
    if (CLxPopupMenu* open = m_contextPopup) {
        open->GetMenuBar()->SendMessage(WM_CANCELMODE);
        SaveContextMenuState();
        m_contextPopup = nullptr;
        open->SendMessage(WM_CLOSE);
    }
    // Also a hidden check box gives its value: the one the page was made with.
    CLxMenuBar::MenuShadows = IsDlgButtonChecked(IDC_LX_MENU_SHADOWS) != 0;
    CLxPropertyPage::OnDestroy();
}
