// CLxMessageBox: the library's message box drawn by the current look, with an instruction line, custom buttons,
// a check box and copying of its contents with Ctrl+C.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/Button.h"
#include "uilib/dialogs/LxDialog.h"

// The parameters of a message box. The first ten fields follow the system's message-box record; a text field
// holds a string or, at most 0xFFFF, the id of a string in the record's module.
struct DIRU_MSGBOXPARAMS {
    UINT cbSize = 40;
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCTSTR lpszText = nullptr;
    LPCTSTR lpszCaption = nullptr;
    DWORD dwStyle = 0;
    LPCTSTR lpszIcon = nullptr;
    DWORD_PTR dwContextHelpId = 0;
    MSGBOXCALLBACK lpfnMsgBoxCallback = nullptr;
    DWORD dwLanguageId = 0;
    BOOL nativeLook = FALSE;
    BOOL nativeFrame = FALSE;
    BOOL shadeButtonBand = TRUE;
    BOOL checkBox = FALSE;
    BOOL checkBoxChecked = FALSE;
    BOOL separator = FALSE;
    LPCTSTR checkBoxText = nullptr;
    int* checkBoxResult = nullptr;
    HFONT messageFont = nullptr;
    HFONT buttonFont = nullptr;
    LPCTSTR instruction = nullptr;
    BOOL noStandardButtons = FALSE;
    int centring = 1; // 0 none, 1 the framework's rule, 2 over the owner
    BOOL wrapInstruction = TRUE;
    BOOL wrapText = TRUE;
    LPCTSTR customCaptions[4] = {};
    UINT customIds[4] = {};
};

// A message-box button: the dialog's default-button marking follows its focus.
class CLxMessageBoxAccessible;

class CLxButtonMB : public CLxButton {
    DECLARE_DYNCREATE(CLxButtonMB)
protected:
    afx_msg void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()
};

class CLxMessageBox : public CLxDialog {
public:
    explicit CLxMessageBox(const DIRU_MSGBOXPARAMS* params);
    ~CLxMessageBox() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    virtual void OnDrawInstructionText(CDC* dc);
    virtual void OnDrawMessageText(CDC* dc);

    // The box's contents as Ctrl+C puts them on the clipboard.
    CString GetClipboardText() const;
    BOOL CopyToClipboard() const;
    int GetButtonCount() const { return static_cast<int>(m_buttons.GetSize()); }
    CLxButtonMB* GetButton(int index) const { return m_buttons[index]; }
    BOOL IsCancelAllowed() const { return m_cancelAllowed; }
    HICON GetIcon() const { return m_icon; }
    const CRect& GetTextRect() const { return m_textRect; }
    const CRect& GetInstructionRect() const { return m_instructionRect; }
    const CRect& GetButtonBand() const { return m_buttonBand; }
    const CString& GetText() const { return m_text; }
    const CString& GetInstruction() const { return m_instruction; }
    // The box's accessible object (made on first use, owned by the box).
    CLxMessageBoxAccessible* GetAccessible();

    // Library-wide switches.
    static BOOL NoDefaultIcon;
    static BOOL NativeLookDefault;
    static BOOL NativeFrameDefault;
    static BOOL ShowAtOnce;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg LRESULT OnGetDefId(WPARAM, LPARAM);
    afx_msg LRESULT OnSetDefId(WPARAM id, LPARAM);
    afx_msg void OnButton(UINT id);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LoadBoxIcon(DWORD style);
    void ResolveTexts();
    void Layout();
    void CreateFonts();
    void ConvertUnits();
    void AddButton(UINT id, LPCTSTR caption, BOOL callerCaption);
    void CreateButtons();
    CRect MeasureWidth(CDC& dc, const CString& text, int start, int maxWidth, UINT format, int ratio, int top) const;
    void LayoutTexts(CDC& dc, int maxTextWidth);
    void PlaceCheckBox(int& y);
    void PlaceButtons(int y);
    void ApplyWindowStyles();
    BOOL IsBandShaded() const;

    DIRU_MSGBOXPARAMS m_params;
    HWND m_owner = nullptr;
    DWORD m_style = 0;
    HICON m_icon = nullptr;
    BOOL m_ownsIcon = FALSE;
    CString m_caption, m_instruction, m_text, m_checkText;
    CFont m_instructionFont, m_messageFont, m_buttonFont;
    int m_defaultButton = 0;
    CArray<CLxButtonMB*, CLxButtonMB*> m_buttons;
    CLxButton m_checkBox;
    BOOL m_cancelAllowed = FALSE;
    UINT m_textFormat = 0;
    CRect m_buttonBand, m_iconRect, m_instructionRect, m_textRect;
    int m_separatorLine = -1;
    int m_buttonsWidth = 0;
    BOOL m_rightAligned = FALSE;
    CRect m_margins{7, 7, 7, 7};
    CRect m_bandMargins{7, 7, 4, 4};
    int m_iconGap = 7, m_buttonWidth = 50, m_buttonHeight = 14, m_checkHeight = 10, m_checkGap = 9;
    int m_buttonSpacing = 4;
    int m_contentWidth = 0, m_contentHeight = 0;
    CLxMessageBoxAccessible* m_accessible = nullptr;
};

int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption = nullptr, UINT style = MB_OK,
                   LPCTSTR checkBoxText = nullptr, int* checkBoxState = nullptr, LPCTSTR instruction = nullptr);
int ShowMessageBoxEx(HWND owner, LPCTSTR text, LPCTSTR caption, UINT style, WORD languageId,
                     LPCTSTR checkBoxText = nullptr, int* checkBoxState = nullptr, LPCTSTR instruction = nullptr);
int ShowMessageBoxIndirect(const DIRU_MSGBOXPARAMS* params);
