// CLxMenuButton: a library button that drops down a menu (tracked by the system) or a library dialog in a popup
// frame; a split variant opens it only from its arrow part.
#pragma once
#include "uilib/controls/Button.h"

class CLxMenuButton : public CLxButton {
    DECLARE_DYNAMIC(CLxMenuButton)
public:
    CLxMenuButton();
    ~CLxMenuButton() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize SizeToContent(BOOL calcOnly = FALSE) override;
    void OnDraw(CDC* dc, const CRect& rect, UINT state) override;
    // Opens the menu below the button (right of it with rightArrow); a chosen command is reported as a click.
    // With a popup dialog class the dialog opens instead, or closes when it is open.
    virtual void OnShowMenu();
    // Called with the popup dialog object before its popup and window are made.
    virtual void OnBeforeShowPopupDialog(CWnd*) {}

    // The arrow part at the right end of the client area.
    CRect GetArrowRect() const;
    // The dialog opened as the button's popup closed (accepted: OK); closes its popup frame and repaints.
    virtual void OnClosePopupDialog(BOOL accepted, LPARAM value);

    BOOL rightArrow = FALSE;
    HMENU menu = nullptr;
    int menuResult = 0;
    BOOL stayPressed = FALSE;
    BOOL useSystemMenu = TRUE;
    BOOL splitButton = FALSE;
    BOOL menuShown = FALSE;
    BOOL menuPress = FALSE;
    // A library dialog of this class and template opens in place of the menu (its frame resizable, aligned at
    // the button's right edge).
    CRuntimeClass* popupDialogClass = nullptr;
    UINT popupDialogId = 0;
    // The dialog opened in place of the menu, while it is open; its popup frame owns it.
    CWnd* popupDialog = nullptr;
    BOOL popupResizable = FALSE;
    BOOL popupRightAlign = FALSE;

protected:
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void ShowPopupDialog(CPoint anchor);
};
