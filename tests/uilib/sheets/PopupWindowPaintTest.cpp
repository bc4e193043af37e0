#include "SheetsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kAlertBody = RGB(10, 120, 200);
constexpr COLORREF kAlertBorder = RGB(200, 0, 0);
constexpr COLORREF kAlertText = RGB(255, 255, 0);

// A finished alert with custom colours and a bottom tail, painted into a surface.
class AlertPaintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_alert = new CLxPopupWindow;
        m_alert->autoCloseTime = 0;
        m_alert->customColors = TRUE;
        m_alert->backgroundColor = kAlertBody;
        m_alert->borderColor = kAlertBorder;
        m_alert->textColor = kAlertText;
        m_alert->tailPosition = 7;
        m_alert->tailSize = 10;
        AlertContentParams params;
        params.text = L"Painted";
        ASSERT_TRUE(m_alert->CreateWithParams(nullptr, &params, nullptr, CPoint(400, 400)));
        m_window = m_alert->GetSafeHwnd();
    }
    void TearDown() override
    {
        if (::IsWindow(m_window))
            ::DestroyWindow(m_window);
    }

    CLxPopupWindow* m_alert = nullptr;
    HWND m_window = nullptr;
};

TEST_F(AlertPaintFixture, PopupWindow_CustomColoursPaintBorderCaptionAndTail)
{
    const CSize size = m_alert->finalSize;
    TestSurface surface(size.cx, size.cy, RGB(255, 255, 255));
    m_alert->OnDraw(&surface.Dc());
    PrintClientTree(surface.Dc().GetSafeHdc(), m_alert->GetDialog()->GetSafeHwnd(), CPoint(1, m_alert->GetCaptionHeight() + 1));
    surface.SavePng("alert_custom_colours");

    const int t = m_alert->tailSize;
    const CRect border(0, 0, size.cx, size.cy - t);
    // The border line in its colour on the top and left edges, open where the tail joins the bottom.
    EXPECT_EQ(surface.Color(size.cx / 3, 0), kAlertBorder);
    EXPECT_EQ(surface.Color(0, border.bottom / 2), kAlertBorder);
    EXPECT_EQ(surface.Color(size.cx / 2, border.bottom - 1), surface.Color(size.cx / 2, border.bottom - 3));
    // The tail's tip and its sides in the border colour.
    POINT points[3] = {};
    m_alert->GetTailPoints(points, TRUE);
    EXPECT_EQ(surface.Color(points[1].x - 1, points[1].y - 1), kAlertBorder);
    EXPECT_EQ(surface.Color(points[1].x + 1, points[1].y - 1), kAlertBorder);
    // The caption strip and the dialog's background in the body colour.
    const CRect caption = m_alert->GetCaptionRect();
    EXPECT_EQ(surface.Color(caption.left + 1, caption.top + 1), kAlertBody);
    EXPECT_EQ(surface.Color(3, caption.bottom + 3), kAlertBody);
    // The window region keeps the tail and drops the strip beside it below the body.
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(m_window, static_cast<HRGN>(region.GetSafeHandle())), ERROR);
    EXPECT_FALSE(region.PtInRegion(1, size.cy - 2));
    EXPECT_TRUE(region.PtInRegion(points[1].x, points[1].y - 2));
    // The small caption's gripper squares in the text colour.
    EXPECT_GT(surface.CountColor(caption, kAlertText), 0);
}

// Each of the seven marks is the ellipse inscribed in its square: at three times the size the square's corners stay
// in the caption colour while its centre and the middles of its sides are filled (at 96 DPI the 3 x 3 dot fills its
// square).
TEST_F(AlertPaintFixture, PopupWindow_SmallCaptionGripperIsARowOfSevenDots)
{
    struct ScaleScope {
        double scale = g_globalUiData.dpiScale;
        BOOL enabled = g_globalUiData.dpiScalingEnabled;
        ~ScaleScope()
        {
            g_globalUiData.dpiScale = scale;
            g_globalUiData.dpiScalingEnabled = enabled;
        }
    } restore;
    g_globalUiData.dpiScale = 3.0;
    g_globalUiData.dpiScalingEnabled = TRUE;
    // Wide enough for the seven at that size.
    m_alert->SetWindowPos(nullptr, 0, 0, 240, m_alert->finalSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    m_alert->GetClientRect(&client);
    TestSurface surface(client.Width(), client.Height(), RGB(255, 255, 255));
    m_alert->OnDraw(&surface.Dc());
    surface.SavePng("alert_gripper");
    const CRect caption = m_alert->GetCaptionRect();
    const int h = caption.Height();
    ASSERT_EQ(21, h);
    const int middle = caption.CenterPoint().x;
    for (int i = -3; i <= 3; ++i) {
        CRect square(middle + i * h, caption.top, middle + (i + 1) * h, caption.bottom);
        square.DeflateRect(2, 2);
        const CPoint centre((square.left + square.right - 1) / 2, (square.top + square.bottom - 1) / 2);
        EXPECT_EQ(kAlertText, surface.Color(centre.x, centre.y)) << "dot " << i;
        EXPECT_EQ(kAlertText, surface.Color(centre.x, square.top + 1)) << "dot " << i;
        EXPECT_EQ(kAlertText, surface.Color(centre.x, square.bottom - 2)) << "dot " << i;
        EXPECT_EQ(kAlertText, surface.Color(square.left + 1, centre.y)) << "dot " << i;
        EXPECT_EQ(kAlertText, surface.Color(square.right - 2, centre.y)) << "dot " << i;
        for (const CPoint corner :
             {CPoint(square.left, square.top), CPoint(square.right - 1, square.top),
              CPoint(square.left, square.bottom - 1), CPoint(square.right - 1, square.bottom - 1)})
            EXPECT_EQ(kAlertBody, surface.Color(corner.x, corner.y)) << "dot " << i << " corner " << corner.x;
        // The gap to the next dot in the caption colour.
        EXPECT_EQ(kAlertBody, surface.Color(square.right + 1, centre.y)) << "dot " << i;
    }
    EXPECT_EQ(kAlertBody, surface.Color(middle - 3 * h - 1, caption.top + h / 2)) << "nothing left of the row";
}

TEST_F(AlertPaintFixture, PopupWindow_CustomBackgroundWithoutCustomColoursOnlyPaintsCaption)
{
    m_alert->customColors = FALSE;
    m_alert->borderColor = (COLORREF)-1;
    const CSize size = m_alert->finalSize;
    TestSurface surface(size.cx, size.cy, RGB(255, 255, 255));
    m_alert->OnDraw(&surface.Dc());
    const CRect caption = m_alert->GetCaptionRect();
    EXPECT_EQ(surface.Color(caption.left + 1, caption.top + 1), kAlertBody);
    TestSurface dialog(40, 20, RGB(255, 255, 255));
    EXPECT_FALSE(m_alert->OnFillDialogBackground(&dialog.Dc(), m_alert->GetDialog(), CRect(0, 0, 40, 20)));
}

TEST_F(AlertPaintFixture, PopupWindow_BaseLookCaptionTakesInATopTail)
{
    m_alert->customColors = FALSE;
    m_alert->backgroundColor = (COLORREF)-1;
    m_alert->borderColor = (COLORREF)-1;
    m_alert->tailPosition = 4;
    const CSize size = m_alert->finalSize;
    TestSurface surface(size.cx, size.cy, RGB(255, 255, 255));
    m_alert->OnDraw(&surface.Dc());
    surface.SavePng("alert_base_top_tail");
    const CRect caption = m_alert->GetCaptionRect();
    const int t = m_alert->tailSize;
    ASSERT_EQ(1 + t, caption.top) << "the caption starts below the tail";
    const COLORREF captionColor = ::GetSysColor(COLOR_ACTIVECAPTION);
    EXPECT_EQ(captionColor, surface.Color(caption.left + 2, caption.top + 1));
    EXPECT_EQ(captionColor, surface.Color(caption.left + 2, caption.top - t / 2))
        << "the caption reaches into the tail";
}

TEST(PopupWindowButtonLook, PopupWindow_BaseLookButtonBorderSinksOnlyWhilePushedAndHot)
{
    CLxPopupWndButton button;
    struct Case {
        BOOL pushed;
        BOOL hot;
        COLORREF topLeft;
    };
    const GlobalUiData& g = g_globalUiData;
    const Case cases[] = {{FALSE, FALSE, g.barLightColor},
                          {TRUE, FALSE, g.barLightColor},
                          {FALSE, TRUE, g.barLightColor},
                          {TRUE, TRUE, g.barDarkShadowColor}};
    for (const Case& c : cases) {
        button.pushed = c.pushed;
        button.hot = c.hot;
        TestSurface surface(20, 20, RGB(255, 255, 255));
        CLxVisualManager::GetInstance()->DrawPopupWindowButtonBorder(&surface.Dc(), CRect(0, 0, 20, 20), &button);
        EXPECT_EQ(c.topLeft, surface.Color(0, 0)) << c.pushed << c.hot;
    }
}

} // namespace
