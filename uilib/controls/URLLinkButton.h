// CLxURLLinkButton: a hyperlink button that opens its target with the shell.
#pragma once
#include "uilib/controls/Button.h"

// Opens link targets. Default: ShellExecuteW with no owner, default verb, SW_HIDE; tests put their own in place.
class CLxLinkOpener {
public:
    virtual ~CLxLinkOpener() = default;
    virtual void Open(const CString& target);
};

class CLxURLLinkButton : public CLxButton {
    DECLARE_DYNCREATE(CLxURLLinkButton)
public:
    CLxURLLinkButton();
    ~CLxURLLinkButton() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDrawFocusRect(CDC* dc, const CRect& rect) override;
    void OnDraw(CDC* dc, const CRect& rect, UINT state) override;
    void OnFontChanged() override;
    // Resizes the link to its underlined text (grown by 3 on every side), keeping the centre as asked.
    virtual CSize SizeToText(BOOL vertCentre = FALSE, BOOL horzCentre = FALSE);

    void SetURL(LPCTSTR text);
    void SetURLPrefix(LPCTSTR text) { urlPrefix = text; }
    void SetCustomColors(COLORREF link, COLORREF hover);
    // The string handed to the shell: the prefix, then the URL or (when empty) the window text.
    CString GetTarget() const;

    // The opener every link uses (kept, not owned; null: the default); returns the previous one (null: default).
    static CLxLinkOpener* SetLinkOpener(CLxLinkOpener* opener);

    BOOL multiLine = FALSE;
    BOOL alwaysUnderline = TRUE;
    BOOL notifyOnly = FALSE;
    CString url;
    CString urlPrefix;
    COLORREF linkColor = (COLORREF)-1;
    COLORREF hoverColor = (COLORREF)-1;
    CFont linkFont;

protected:
    void OpenTarget();
    // `linkFont` once a font was set, else the library's underlined GUI font.
    HGDIOBJ UnderlineFont();
    afx_msg BOOL OnClicked();
    DECLARE_MESSAGE_MAP()
};
