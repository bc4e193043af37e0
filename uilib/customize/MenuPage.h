// CLxMenuPage: the Menu page of the customisation sheet: the menu the menu bar shows while customising, its
// reset, and the menu animation and shadow options.
#pragma once
#include "uilib/sheets/PropertyPage.h"

class CDocTemplate;
class CLxMenuBar;

class CLxMenuPage : public CLxPropertyPage {
    DECLARE_DYNAMIC(CLxMenuPage)
public:
    explicit CLxMenuPage(CFrameWnd* frame = nullptr, BOOL fromMenus = FALSE);
    ~CLxMenuPage() override;

    // Selects the item of the template (null: the default menu); FALSE when it is not listed.
    BOOL SelectMenu(CDocTemplate* docTemplate, BOOL keepSelection = TRUE);
    CComboBox& GetMenuList() { return m_menus; }
    CComboBox& GetAnimationList() { return m_animation; }
    CLxMenuBar* GetMenuBar() const { return m_menuBar; }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnSelchangeMenuList();
    afx_msg void OnResetFrameMenu();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SaveSelectedMenu();

    CFrameWnd* m_frame;
    BOOL m_fromMenus;
    CComboBox m_menus;
    CComboBox m_animation;
    CLxMenuBar* m_menuBar = nullptr;
    HMENU m_originalMenu = nullptr;
    HMENU m_selectedMenu = nullptr;
    BOOL m_defaultMenuCurrent = FALSE;
};
