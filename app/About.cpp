// CDlgAbout: texts, links, the background picture and the two lines.
#include "framework/Pch.h"
#include "app/About.h"

#include "app/App.h"
#include "app/Banner.h"
#include "app/Resource.h"
#include "framework/DataExchange.h"
#include "uilib/foundation/GlobalUiData.h"

const wchar_t kAboutWebAddress[] = L"https://www.qlxmboxtrevolan.example/";
const wchar_t kAboutSupportMail[] = L"support@qlxmboxtrevolan.example";
const wchar_t kAboutSalesMail[] = L"sales@qlxmboxtrevolan.example";
const COLORREF kAboutLinkColor = RGB(0, 0, 160);
const COLORREF kAboutLinkHoverColor = RGB(0, 0, 255);

namespace {

const wchar_t kAboutVersion[] = L"Version 1.0";
const wchar_t kAboutNotice[] = L"Copyright (C) Qlx Software. All rights reserved.";

} // namespace

BEGIN_MESSAGE_MAP(CDlgAbout, CLxDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgAbout::CDlgAbout(CWnd* parent) : CLxDialog(IDD_ABOUT, parent)
{
    EnableVisualManagerMode(TRUE, FALSE, nullptr);
}

CDlgAbout::~CDlgAbout() = default;

void CDlgAbout::DoDataExchange(CDataExchange* pDX)
{
    CLxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_NAME, m_wndName);
    DDX_Control(pDX, IDC_ABOUT_VERSION, m_wndVersion);
    DDX_Control(pDX, IDC_ABOUT_NOTICE, m_wndNotice);
    DDX_Control(pDX, IDC_ABOUT_WEB, m_wndWebLink);
    DDX_Control(pDX, IDC_ABOUT_SUPPORT, m_wndSupportLink);
    DDX_Control(pDX, IDC_ABOUT_SALES, m_wndSalesLink);
}

BOOL CDlgAbout::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    SetWindowText(L"About " + TovraneAppTitle());
    struct Link {
        CLxURLLinkButton& button;
        const wchar_t* address;
        bool mail;
    };
    const Link links[] = {{m_wndWebLink, kAboutWebAddress, false},
                          {m_wndSupportLink, kAboutSupportMail, true},
                          {m_wndSalesLink, kAboutSalesMail, true}};
    for (const Link& link : links) {
        // The theme's link colour can be a light grey; on the light picture the links need dark blue (issue 37,
        // item 12, which also widened the link buttons in the template).
        link.button.SetCustomColors(kAboutLinkColor, kAboutLinkHoverColor);
        link.button.SetWindowText(link.address);
        link.button.SetURL(link.address);
        if (link.mail)
            link.button.SetURLPrefix(L"mailto:");
    }
    struct Text {
        CLxStatic& label;
        CString text;
    };
    const Text texts[] = {{m_wndName, TovraneAppTitle()}, {m_wndVersion, kAboutVersion}, {m_wndNotice, kAboutNotice}};
    for (const Text& text : texts) {
        text.label.SetWindowText(text.text);
        text.label.SetFont(&g_globalUiData.boldFont);
        text.label.RedrawWindow();
    }
    SetBackgroundImage(IDB_ABOUT_BACKGROUND, 0, TRUE);
    // The dialog manager gives the focus to the first control in the tab order, the web link.
    return TRUE;
}

void CDlgAbout::LineRows(const CRect& client, int& top, int& bottom)
{
    top = client.Height() / 2 + 10;
    bottom = client.bottom - 50;
}

void CDlgAbout::OnPaint()
{
    Default();
    DrawRowLines(*this, &CDlgAbout::LineRows);
}
