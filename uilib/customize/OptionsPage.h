// CLxOptionsPage: the Options page of the customisation sheet (toolbar tips, large icons, personalised menus).
#pragma once
#include "uilib/controls/Button.h"
#include "uilib/controls/Static.h"
#include "uilib/sheets/PropertyPage.h"

// Holds a copy of each option it offers beside the controls that show it; the copies are taken at
// construction, so an option changed elsewhere while the page is open is not picked up.
class CLxOptionsPage : public CLxPropertyPage {
    DECLARE_DYNAMIC(CLxOptionsPage)
public:
    explicit CLxOptionsPage(BOOL hasMenuBar = FALSE);
    ~CLxOptionsPage() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    afx_msg void OnShowTooltips();
    afx_msg void OnShowShortcutKeys();
    afx_msg void OnLargeIcons();
    afx_msg void OnLook2000();
    afx_msg void OnRecentlyUsedMenus();
    afx_msg void OnShowAllMenusAfterDelay();
    afx_msg void OnResetUsageData();
    DECLARE_MESSAGE_MAP()

private:
    void ShowOption(int id, BOOL show);

    // The controls are bound by the first DoDataExchange and have no window before it.
    CLxButton m_visualizations;
    CLxButton m_look2000;
    CLxButton m_largeIcons;
    CLxButton m_recentMenus;
    CLxButton m_resetUsage;
    CLxButton m_fullMenus;
    CLxButton m_shortcutKeys;
    CLxStatic m_personalizedHeading;
    CLxStatic m_personalizedLine;
    // Check values, exchanged with the six check boxes.
    int m_tooltipsOn;
    // These are int because DDX_Check exchanges an int; the constructor turns each option into 0
    // or 1.
    int m_shortcutKeysOn;
    int m_recentlyUsedOn;
    int m_showAllAfterDelayOn;
    int m_largeIconsOn;
    // Has a default because the constructor sets it only when it finds a visual manager.
    int m_look2000On = FALSE;
    // FALSE makes OnInitDialog hide the personalised menu controls.
    BOOL m_hasMenuBar;
};
