// CLxPopupDlg: the dialog shown inside a desktop alert, either derived by the caller or built from
// AlertContentParams (an icon, a text and a link laid out automatically).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/URLLinkButton.h"
#include "uilib/dialogs/LxDialog.h"

class CLxPopupWindow;

// What a default alert dialog shows.
struct AlertContentParams
{
    HICON icon = nullptr;
    CString text;
    CString linkText;
    int linkCommand = 0;
    // TRUE: a click opens the link text through the shell; FALSE: the link sends its command.
    BOOL openLink = FALSE;
    int horzMargin = 10;
    int vertMargin = 10;
};

class CLxPopupDlg : public CLxDialog {
    DECLARE_DYNCREATE(CLxPopupDlg)
public:
    // The library's template of a default alert dialog: a child dialog without controls.
    static constexpr UINT kDefaultTemplate = 17058;

    CLxPopupDlg();
    ~CLxPopupDlg() override;

    virtual void OnDrawBackground(CDC* dc);
    virtual void GetOptimalSize(CSize& size) { size = CSize(0, 0); }
    // TRUE: the alert refuses to show the dialog.
    virtual BOOL IsEmpty() { return FALSE; }

    BOOL CreateFromParams(const AlertContentParams& params, CLxPopupWindow* owner);
    CSize GetContentSize() const { return builtFromParams ? contentSize : CSize(0, 0); }
    void BuildContent();
    CSize GetOptimalTextSize(const CString& text);
    // Keeps the alert open while the user works in the dialog.
    BOOL HasFocus() const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CLxPopupWindow* ownerAlert = nullptr;
    BOOL builtFromParams = FALSE;
    AlertContentParams params;
    void* creatorData = nullptr;
    CStatic iconStatic;
    CStatic textStatic;
    CLxURLLinkButton link;
    CSize contentSize;
    BOOL creating = FALSE;
    BOOL ownerMenuOpen = FALSE;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceIcon(int mx, int my, int& iconWidth, int& iconHeight);
    int PlaceText(int x, int y, int width, int height);
    int PlaceLink(int x, int y, int width, int height);
    void ApplyLinkColors(CLxURLLinkButton& button);
};
