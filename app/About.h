// CDlgAbout: the About box: product name, version and notice, the web and mail links, two lines.
#pragma once
#include "uilib/controls/Static.h"
#include "uilib/controls/URLLinkButton.h"
#include "uilib/dialogs/LxDialog.h"

class CDlgAbout : public CLxDialog {
public:
    explicit CDlgAbout(CWnd* parent = nullptr);
    ~CDlgAbout() override;

    // The y of the two lines in a client rectangle.
    static void LineRows(const CRect& client, int& top, int& bottom);

    CLxStatic m_wndName;
    CLxStatic m_wndVersion;
    CLxStatic m_wndNotice;
    CLxURLLinkButton m_wndWebLink;
    CLxURLLinkButton m_wndSupportLink;
    CLxURLLinkButton m_wndSalesLink;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

extern const wchar_t kAboutWebAddress[];
extern const wchar_t kAboutSupportMail[];
extern const wchar_t kAboutSalesMail[];
extern const COLORREF kAboutLinkColor;
extern const COLORREF kAboutLinkHoverColor;
