// The About box's picture, and the preview's attachment list and message area as they show on the screen.
#include "framework/Pch.h"
#include "app/About.h"
#include "app/MainFrm.h"
#include "app/MainFrmPanes.h"
#include "app/Resource.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/LayoutCheck.h"
#include "tests/app/MainFrameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

bool IsBandBlue(COLORREF color)
{
    // A range instead of one exact value lets shades of the band pass: RGB(20, 110, 180) counts,
    // white fails on its red.
    return GetRValue(color) < 40 && GetGValue(color) >= 90 && GetBValue(color) >= 150;
}

class AboutPictureTest : public OwnerWindowTest {};

TEST_F(AboutPictureTest, TheTopShowsThePictureAndTheRestIsOnePlainColourWithoutBands)
{
    CDlgAbout about(&m_main);
    ASSERT_TRUE(about.Create(IDD_ABOUT, &m_main));
    about.SetWindowPos(&CWnd::wndTop, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // Gives the box time to paint before its pixels are copied.
    PumpAppMessages(50);
    CRect client;
    about.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    apptest::CopyClientPixels(about.GetSafeHwnd(), surface.Dc().GetSafeHdc());

    // Above the product name the picture's band fills the width.
    CRect name;
    about.GetDlgItem(IDC_ABOUT_NAME)->GetWindowRect(name);
    // The surface is indexed in client coordinates, so the label's screen rectangle has to be
    // converted.
    about.ScreenToClient(name);
    int band = 0;
    // Counts each sampled pixel, so the two-thirds limit follows the size of the box: of 18,000
    // pixels, more than 12,000 must be blue.
    int top = 0;
    for (int y = 0; y < name.top - 8; ++y) {
        for (int x = 0; x < client.Width(); ++x, ++top)
            band += IsBandBlue(surface.Color(x, y)) ? 1 : 0;
    }
    EXPECT_GT(band, top * 2 / 3) << "the top is the picture, not empty";

    // Down the left margin, below the band, one colour but the two lines: no band edges.
    int lineTop = 0;
    int lineBottom = 0;
    // The rows of the two lines come from the dialog's own layout function, so no positions are
    // fixed here.
    CDlgAbout::LineRows(client, lineTop, lineBottom);
    std::set<COLORREF> colors;
    for (int y = name.top; y < client.bottom - 2; ++y) {
        if (y == lineTop || y == lineBottom)
            continue;
        colors.insert(surface.Color(2, y));
    }
    // An empty set fails as well, so the check cannot pass without having sampled a row.
    EXPECT_EQ(1u, colors.size()) << "colours down the left margin";
    // The picture is written just when a check failed, for looking at afterwards.
    if (::testing::Test::HasFailure())
        surface.SavePng("about_picture");
    about.DestroyWindow();
}

// Turns down each request to add mailboxes. The dynamic-creation macros supply the runtime class
// that the fixture below returns from FrameClass.
class CPreviewTestFrame : public CAnsweringMainFrame {
    DECLARE_DYNCREATE(CPreviewTestFrame)

protected:
    bool ChooseAddRequest(AddMboxRequest&) override { return false; }
};
IMPLEMENT_DYNCREATE(CPreviewTestFrame, CAnsweringMainFrame)

class PreviewPaintTest : public MainFrameFixture {
protected:
    CRuntimeClass* FrameClass() const override { return RUNTIME_CLASS(CPreviewTestFrame); }
};

TEST_F(PreviewPaintTest, TheAttachmentListShowsOneWholeRowAndTheMessageAreaHasNoGhostOfIt)
{
    CDlgItemPriview& preview = mainFrame->GetPreviewView()->GetPreviewDialog();
    // First the template page without a header: the page starts near the top, where the list comes next.
    mainFrame->GetPreviewView()->ClearPreview();
    // This first navigation, before any header is set, puts the page where the list will stand
    // later. Without it there would be no old drawing for the last check to find.
    mainFrame->GetPreviewView()->Navigate(CString());
    PumpFrameMessages();
    PumpAppMessages(100);
    CStringList names;
    for (const wchar_t* name : {L"report.pdf", L"b c.doc", L"notes.txt", L"budget.xls", L"photo.jpg"})
        names.AddTail(name);
    mainFrame->GetPreviewView()->SetHeaderFields(L"Quarterly figures", L"Ann <ann@example.com>",
                                                 L"Bob <bob@example.com>", L"Tue, 01 Jun 2021 10:00:00", names);
    // Navigating again after the header and names are set brings up the layout that the checks
    // measure.
    mainFrame->GetPreviewView()->Navigate(CString());
    PumpFrameMessages();
    PumpAppMessages(100);

    CListCtrl& list = preview.m_wndAttachments;
    ASSERT_TRUE(list.IsWindowVisible());
    CRect client;
    list.GetClientRect(client);
    CRect row;
    // LVIR_BOUNDS gives the rectangle of the whole item, so the checks below cover icon and text
    // together.
    ASSERT_TRUE(list.GetItemRect(0, row, LVIR_BOUNDS));
    EXPECT_GE(row.top, client.top);
    EXPECT_LE(row.bottom, client.bottom) << "a whole row of names above the scroll bar";
    CRect second;
    ASSERT_TRUE(list.GetItemRect(1, second, LVIR_BOUNDS));
    EXPECT_EQ(row.top, second.top) << "the second name stands beside the first, in the list's one row";
    EXPECT_GT(second.left, row.left);
    // Both windows are measured in screen coordinates, which makes their edges comparable.
    CRect listRect;
    list.GetWindowRect(listRect);
    CRect browser;
    preview.m_wndBrowser.GetWindowRect(browser);
    EXPECT_LE(listRect.bottom, browser.top) << "the list stands above the message area";

    // The message area without a page shows the window colour, nothing of what was there before.
    CRect inside;
    preview.m_wndBrowser.GetClientRect(inside);
    // Magenta marks what the copy does not reach, so such pixels are not mistaken for the window
    // colour.
    TestSurface surface(inside.Width(), inside.Height(), RGB(255, 0, 255));
    // Reads the pixels already shown instead of asking the control to draw itself, which would
    // hide leftovers.
    CClientDC shown(&preview.m_wndBrowser);
    surface.Dc().BitBlt(0, 0, inside.Width(), inside.Height(), &shown, 0, 0, SRCCOPY);
    const CRect area(0, 0, inside.Width(), inside.Height());
    // Up to 2 percent may differ: in an area of 400 by 300, more than 117,600 of the 120,000
    // pixels must have the window colour.
    EXPECT_GT(surface.CountColor(area, ::GetSysColor(COLOR_WINDOW)), area.Width() * area.Height() * 98 / 100);
    if (::testing::Test::HasFailure())
        surface.SavePng("preview_message_area");
}

} // namespace
