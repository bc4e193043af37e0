// CLxMenuPage: the Menu page of the customisation sheet: the menu the menu bar shows while customising, its
// reset, the context menus customised in a free-floating popup, and the menu animation and shadow options.
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Group.h"
#include "uilib/controls/Static.h"
#include "uilib/sheets/PropertyPage.h"

class CDocTemplate;
class CLxMenuBar;
class CLxPopupMenu;

class CLxMenuPage : public CLxPropertyPage {
    DECLARE_DYNAMIC(CLxMenuPage)
public:
    explicit CLxMenuPage(CFrameWnd* frame = nullptr, BOOL fromMenus = FALSE);
    ~CLxMenuPage() override;

    // Selects the item of the template (null: the default menu); FALSE when it is not listed.
    BOOL SelectMenu(CDocTemplate* docTemplate, BOOL keepSelection = TRUE);
    // The context popup is being destroyed: its state is kept and the page forgets it.
    void CloseContextMenu(CLxPopupMenu* popup);
    CLxPopupMenu* GetContextMenu() const { return m_contextPopup; }
    UINT GetContextMenuId() const { return m_contextId; }
    CComboBox& GetContextMenuList() { return m_contextMenus; }
    // Where the next context popup opens (screen coordinates): where the last one was closed.
    static CPoint GetContextMenuPosition();
    CComboBox& GetMenuList() { return m_menus; }
    CComboBox& GetAnimationList() { return m_animation; }
    CLxMenuBar* GetMenuBar() const { return m_menuBar; }

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnSelchangeMenuList();
    afx_msg void OnResetFrameMenu();
    afx_msg void OnSelchangeContextMenu();
    afx_msg void OnResetContextMenu();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SaveSelectedMenu();
    void SaveContextMenuState();
    void InitContextMenus();

    CFrameWnd* m_frame;
    BOOL m_fromMenus;
    CLxStatic m_animationLabel;
    CLxComboBox m_animation;
    CLxButton m_shadowsCheck;
    CLxGroup m_contextGroup;
    CLxStatic m_contextHint;
    CLxButton m_contextReset;
    CLxStatic m_contextLabel;
    CLxComboBox m_contextMenus;
    CLxStatic m_menuIcon;
    CLxComboBox m_menus;
    CString m_contextName;
    CLxPopupMenu* m_contextPopup = nullptr;
    UINT m_contextId = 0;
    CLxMenuBar* m_menuBar = nullptr;
    HMENU m_originalMenu = nullptr;
    HMENU m_selectedMenu = nullptr;
    // The two options as they were when the page was made.
    int m_animationValue;
    BOOL m_shadows;
};
