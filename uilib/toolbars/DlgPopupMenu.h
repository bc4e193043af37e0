// CLxDlgPopupMenu: a popup menu that hosts a library dialog instead of items, opened by an edit's browse button or a
// menu button; CLxDlgPopupMenuBar is its empty item bar, as wide as the dialog.
#pragma once
#include "uilib/toolbars/PopupMenu.h"

class CLxClosePopupDialogImpl;
class CLxDialog;
class CLxEdit;
class CLxMenuButton;

class CLxDlgPopupMenuBar : public CLxPopupMenuBar {
    DECLARE_DYNAMIC(CLxDlgPopupMenuBar)
public:
    using CLxPopupMenuBar::CalcDynamicSize;
    CSize CalcDynamicSize(BOOL vertical) override;
    CSize GetEmptyMenuSize() const override { return CSize(0, 0); }

    int dialogWidth = 0;
};

class CLxDlgPopupMenu : public CLxPopupMenu {
    DECLARE_DYNAMIC(CLxDlgPopupMenu)
public:
    // The dialog of the run-time class (a CLxDialog) is made from the template when the window is created.
    CLxDlgPopupMenu(CLxEdit* edit, CRuntimeClass* dialogClass, UINT templateId);
    CLxDlgPopupMenu(CLxMenuButton* button, CRuntimeClass* dialogClass, UINT templateId);
    // For any other owner: parentLink places the popup and hears it go, dialogLink is handed to the dialog (both
    // owned by the popup).
    CLxDlgPopupMenu(CLxClosePopupDialogImpl* parentLink, CLxClosePopupDialogImpl* dialogLink,
                    CRuntimeClass* dialogClass, UINT templateId);
    ~CLxDlgPopupMenu() override;

    CLxPopupMenuBar* GetMenuBar() override { return &m_dialogBar; }
    CWnd* GetParentButtonRect(CRect& rect) const override;
    BOOL HasActiveChildPopup() const override;
    void RecalcLayout(BOOL notify = TRUE) override;

    CLxDialog* GetDialog() const { return m_dialog; }
    UINT GetTemplateId() const { return m_templateId; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanging(WINDOWPOS* position);
    DECLARE_MESSAGE_MAP()

private:
    void Init(CRuntimeClass* dialogClass, UINT templateId);
    // A new link to the control that opened the menu, or the link handed over once (the caller owns it).
    CLxClosePopupDialogImpl* MakeLink();

    CLxClosePopupDialogImpl* m_parentLink = nullptr;
    CLxDlgPopupMenuBar m_dialogBar;
    CLxDialog* m_dialog = nullptr;
    UINT m_templateId = 0;
    CLxEdit* m_edit = nullptr;
    CLxMenuButton* m_menuButton = nullptr;
    CLxClosePopupDialogImpl* m_dialogLink = nullptr;
};
