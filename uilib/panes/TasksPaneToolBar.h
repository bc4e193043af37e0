// CLxTasksPaneToolBar and its buttons: the tasks pane's navigation toolbar (back, forward, home, pages menu).
#pragma once
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

class CLxTasksPane;

// Back, forward, home and close: plain buttons the toolbar recognises by class.
class CLxTasksPaneNavigateButton : public CLxToolbarButton {
    DECLARE_SERIAL(CLxTasksPaneNavigateButton)
public:
    CLxTasksPaneNavigateButton() : CLxToolbarButton(0, -1, nullptr, FALSE, TRUE) {}
    CLxTasksPaneNavigateButton(UINT id, int image, LPCTSTR text) : CLxToolbarButton(id, image, text, FALSE, TRUE) {}
};

// Back or forward as a split button whose menu lists the pages of that side of the history.
class CLxTasksPaneHistoryButton : public CLxToolbarMenuButton {
    DECLARE_SERIAL(CLxTasksPaneHistoryButton)
public:
    CLxTasksPaneHistoryButton();
    CLxTasksPaneHistoryButton(UINT id, int image, LPCTSTR text, BOOL userImage);

    void SetParentWindow(CWnd* parent) override;
    // Rebuilds the menu from the pane's history (nothing without a pane).
    void UpdateMenu();
    BOOL IsArrowClicked() const { return m_arrowClicked; }

    CLxTasksPane* pane = nullptr;
    CStringList pageNames{10};
};

// The button that opens the menu of the pane's pages; its text is the shown page's name.
class CLxTasksPaneMenuButton : public CLxToolbarMenuButton {
    DECLARE_SERIAL(CLxTasksPaneMenuButton)
public:
    CLxTasksPaneMenuButton() : CLxToolbarMenuButton((UINT)-1, nullptr, -1) {}
    CLxTasksPaneMenuButton(HMENU menu) : CLxToolbarMenuButton((UINT)-1, menu, -1) {}

    void SetParentWindow(CWnd* parent) override;
    HMENU CreateMenu() const override;
    CLxPopupMenu* CreatePopupMenu() override;

    CLxTasksPane* pane = nullptr;
};

class CLxTasksPaneToolBar : public CLxToolBar {
    DECLARE_SERIAL(CLxTasksPaneToolBar)
public:
    void AdjustLayout() override;
    BOOL IsListedInBarMenu() const override { return FALSE; }
    BOOL AllowsExtraButtonSize() const override { return FALSE; }
    void AdjustLocations() override;
    BOOL GetButtonToolTipText(CLxToolbarButton* button, CString& text) override;
    BOOL IsListedInCustomize() const override { return FALSE; }

    // Off: the buttons' commands go to the owner (the pane) rather than to the frame.
    void SetRouteCommandsViaFrame(BOOL on) { m_commandsToFrame = on; }
    // Every pages button shows the text.
    void SetPagesButtonText(LPCTSTR text);
    // Every history button rebuilds its menu.
    void UpdateHistoryButtons();

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
