#include "SheetsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class LayoutFixture : public SheetHostFixture {
protected:
    void SetUp() override
    {
        SheetHostFixture::SetUp();
        const UINT templates[] = {kSheetPageFirst, kSheetPageSecond, kSheetPageThird};
        for (UINT id : templates)
            m_pages.push_back(std::make_unique<CLxPropertyPage>(id));
    }
    void TearDown() override
    {
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        SheetHostFixture::TearDown();
    }

    void CreateSheet()
    {
        for (auto& page : m_pages)
            m_sheet.AddPage(page.get());
        ASSERT_TRUE(m_sheet.Create(&m_main));
        PumpSheetMessages();
    }

    CRect ChildRect(CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(&rect);
        m_sheet.ScreenToClient(&rect);
        return rect;
    }

    std::vector<std::unique_ptr<CLxPropertyPage>> m_pages;
    CLxPropertySheet m_sheet;
};

TEST_F(LayoutFixture, PropertySheet_HiddenHelpAndApplyLoseTheirMnemonicOnly)
{
    CreateSheet();
    CWnd* apply = m_sheet.GetDlgItem(ID_APPLY_NOW);
    CWnd* help = m_sheet.GetDlgItem(IDHELP);
    ASSERT_NE(apply, nullptr);
    apply->SetWindowText(L"&Apply");
    const CRect applyBefore = ChildRect(*apply);
    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_sheet.RepositionButtons(FALSE);
    CString text;
    apply->GetWindowText(text);
    EXPECT_EQ(text, L"Apply");
    EXPECT_EQ(ChildRect(*apply), applyBefore);
    if (help != nullptr) {
        help->GetWindowText(text);
        EXPECT_EQ(text.Find(L'&'), -1);
    }
}

TEST_F(LayoutFixture, PropertySheet_ButtonsEndAtTheRightMarginAboveTheBottomMargin)
{
    CreateSheet();
    CRect client;
    m_sheet.GetClientRect(&client);
    m_sheet.RepositionButtons(FALSE);
    const int margin = g_globalUtils.ScaleByDPI(5);
    const CRect cancel = ChildRect(*m_sheet.GetDlgItem(IDCANCEL));
    const CRect ok = ChildRect(*m_sheet.GetDlgItem(IDOK));
    EXPECT_EQ(cancel.bottom, client.bottom - margin);
    EXPECT_EQ(ok.bottom, client.bottom - margin);
    EXPECT_LT(ok.right, cancel.left);
    int rightmost = 0;
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        CWnd* button = m_sheet.GetDlgItem(id);
        if (button != nullptr)
            rightmost = std::max(rightmost, static_cast<int>(ChildRect(*button).right));
    }
    EXPECT_EQ(rightmost, client.right - margin);
}

TEST_F(LayoutFixture, PropertySheet_WizardWithCaptionStripPlacesPageAndBackButton)
{
    m_sheet.SetLook(CLxPropertySheet::LookAeroWizard);
    EXPECT_EQ(m_sheet.captionStripHeight, g_globalUiData.textHeight * 3 / 2);
    CreateSheet();
    EXPECT_FALSE(::IsWindowVisible(m_sheet.GetTabControl()));
    const CRect page = ChildRect(*m_pages[0]);
    EXPECT_EQ(page.top, m_sheet.captionStripHeight);
    ASSERT_NE(m_sheet.backButton.GetSafeHwnd(), nullptr);
    const CRect back = ChildRect(m_sheet.backButton);
    const int size = g_globalUiData.textHeight;
    EXPECT_EQ(back, CRect(size / 4, (m_sheet.captionStripHeight - size) / 2, size / 4 + size,
                          (m_sheet.captionStripHeight - size) / 2 + size));
    EXPECT_NE(m_sheet.backButton.GetStyle() & BS_OWNERDRAW, 0u);

    // Outside visual-manager mode the strip has the button face with a shadow line along its bottom.
    CRect client;
    m_sheet.GetClientRect(&client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    m_sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
    surface.SavePng("sheet_caption_strip");
    const int strip = m_sheet.captionStripHeight;
    EXPECT_EQ(surface.Color(client.Width() / 2, strip / 2), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(surface.Color(client.Width() / 2, strip - 1), g_globalUiData.btnShadowColor);
    EXPECT_EQ(surface.Color(client.Width() / 2, strip), g_globalUiData.btnHighlightColor);
    // The area above the separator under the page is white.
    EXPECT_EQ(surface.Color(2, strip + 4), RGB(255, 255, 255));
}

TEST_F(LayoutFixture, PropertyPage_HeaderOfOnePixelMovesNoChild)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetLook(CLxPropertySheet::LookWizard);
    CreateSheet();
    EXPECT_EQ(m_sheet.pageHeaderHeight, 1);
    CWnd* edit = m_pages[0]->GetDlgItem(100);
    ASSERT_NE(edit, nullptr);
    CRect rect;
    edit->GetWindowRect(&rect);
    m_pages[0]->ScreenToClient(&rect);
    CRect expected(7, 7, 87, 19);
    m_pages[0]->MapDialogRect(&expected);
    EXPECT_EQ(rect.TopLeft(), expected.TopLeft());
}

TEST_F(LayoutFixture, PropertyPage_InPlainFrameworkSheetBehavesAsFrameworkPage)
{
    CPropertySheet plain(L"Plain");
    plain.AddPage(m_pages[0].get());
    plain.AddPage(m_pages[1].get());
    ASSERT_TRUE(plain.Create(&m_main));
    PumpSheetMessages();
    EXPECT_EQ(m_pages[0]->GetLibrarySheet(), nullptr);
    EXPECT_FALSE(m_pages[0]->underCaptionStrip);
    EXPECT_TRUE(m_pages[0]->headerRect.IsRectEmpty());
    ASSERT_TRUE(plain.SetActivePage(1));
    EXPECT_EQ(plain.GetActiveIndex(), 1);
    plain.DestroyWindow();
}

} // namespace

namespace {

struct BackButtonCase
{
    BOOL vector;
};

class BackButtonLooks : public LayoutFixture, public ::testing::WithParamInterface<BackButtonCase> {};

TEST_P(BackButtonLooks, PropertySheet_CaptionStripIsHalfAgainTheBackButton)
{
    const BOOL vector = GetParam().vector;
    m_sheet.SetLook(CLxPropertySheet::LookAeroWizard, 100, TRUE, vector);
    const CSize button = vector ? CSize(g_globalUiData.textHeight, g_globalUiData.textHeight)
                                : m_sheet.backImages.GetImageSize();
    if (vector)
        EXPECT_EQ(m_sheet.backImages.GetCount(), 0);
    else
        EXPECT_EQ(button, g_globalUiData.dpiScale >= 1.2 ? CSize(32, 32) : CSize(25, 25));
    EXPECT_EQ(m_sheet.captionStripHeight, button.cy * 3 / 2);
    CreateSheet();
    const CRect back = ChildRect(m_sheet.backButton);
    EXPECT_EQ(back.Size(), button);
    EXPECT_EQ(back.left, button.cx / 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BackButtonLooks, ::testing::Values(BackButtonCase{TRUE}, BackButtonCase{FALSE}));

} // namespace
