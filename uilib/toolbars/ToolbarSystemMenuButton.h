// The buttons a menu bar shows for a maximised MDI child: CLxToolbarSystemMenuButton (the child's icon, opening
// its system menu) and CLxToolbarMenuButtonsButton (its minimise, restore and close buttons).
#pragma once
#include "uilib/toolbars/ToolbarMenuButton.h"

class CLxToolbarMenuButtonsButton : public CLxToolbarButton {
    DECLARE_DYNCREATE(CLxToolbarMenuButtonsButton)
public:
    CLxToolbarMenuButtonsButton() = default;
    explicit CLxToolbarMenuButtonsButton(UINT systemCommand) : m_systemCommand(systemCommand) {}

    void Serialize(CArchive&) override {}
    void CopyFrom(const CLxToolbarButton& source) override;
    // The system's menu-bar button size (SM_CXMENUSIZE by SM_CYMENUSIZE).
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HasHighlightBorder() const override { return FALSE; }

    UINT m_systemCommand = 0;
};

class CLxToolbarSystemMenuButton : public CLxToolbarMenuButton {
    DECLARE_SERIAL(CLxToolbarSystemMenuButton)
public:
    CLxToolbarSystemMenuButton() = default;
    // The items come from the live system menu; without an icon the application's icon is shown.
    CLxToolbarSystemMenuButton(HMENU systemMenu, HICON icon);

    void Serialize(CArchive&) override {}
    void CopyFrom(const CLxToolbarButton& source) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    // Closes the active child unless its system menu greys the close command.
    void OnDblClick(CWnd* window) override;
    BOOL CanBeStored() const override { return FALSE; }
    void OnCancelMode() override;
    int CreateFromMenu(HMENU menu) override;
    // The child's icon is no tab of its system menu: the menu keeps a closed border.
    BOOL OpensMenuBorder() const override { return FALSE; }
    // The sub-items' menu with each item's check and enable state read from the live system menu.
    HMENU CreateMenu() const override;
    void OnAfterCreatePopupMenu() override;
    BOOL IsRegularMenuButton() const override { return FALSE; }

    HICON GetIcon() const { return m_icon; }
    HMENU GetSystemMenu() const { return m_systemMenu; }

private:
    HICON m_icon = nullptr;
    HMENU m_systemMenu = nullptr;
};
