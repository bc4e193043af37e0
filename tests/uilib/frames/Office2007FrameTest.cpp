// The single-document frame switched to the Office 2007 look while it is open: its caption is then painted
// from the style's caption image, and switching back gives the system caption again.
#include "FrameFixture.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2007.h"

#include <vector>

namespace {

// The colour the frame shows at a point of its window (non-client area included).
COLORREF WindowPixel(HWND window, CPoint point)
{
    HDC dc = ::GetWindowDC(window);
    const COLORREF color = ::GetPixel(dc, point.x, point.y);
    ::ReleaseDC(window, dc);
    return color;
}

// The centre colour of a stacked state of a renderer's image.
COLORREF RendererStateCentre(CLxControlRenderer& renderer, int state)
{
    const CRect image = renderer.GetParams().imageRect;
    BITMAP info = {};
    HBITMAP bitmap = renderer.GetImages().GetImageWell();
    if (bitmap == nullptr || !::GetObject(bitmap, sizeof(info), &info) || info.bmBitsPixel != 32)
        return (COLORREF)-2;
    const int y = state * image.Height() + image.Height() / 2;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const COLORREF color = ::GetPixel(dc, image.Width() / 2, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return color;
}

class Office2007FrameTest : public FrameTest {
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        CLxVisualManager::SetDefaultManager(nullptr);
    }
    void Repaint()
    {
        // The application's frame keeps no Windows menu (its menu bar shows the menu), so the look draws it.
        ::SetMenu(frameHandle, nullptr);
        frame->GetFrameImpl().hasWindowsMenu = FALSE;
        frame->SendMessage(CLxVisualManager::ChangeMessage());
        frame->SetWindowPos(nullptr, 40, 40, 640, 480, SWP_NOZORDER | SWP_FRAMECHANGED);
        frame->ShowWindow(SW_SHOWNORMAL);
        ::RedrawWindow(frameHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // A point of the caption line clear of the icon, the centred title and the buttons.
    CPoint CaptionPoint() const
    {
        const CSize borders(::GetSystemMetrics(SM_CXSIZEFRAME), ::GetSystemMetrics(SM_CYSIZEFRAME));
        return CPoint(120, borders.cy + ::GetSystemMetrics(SM_CYCAPTION) / 2);
    }
};

} // namespace

TEST_F(Office2007FrameTest, OpenFrameSwitchesToTheLookAndBack)
{
    Repaint();
    const COLORREF before = WindowPixel(frameHandle, CaptionPoint());

    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    if (!look->IsOwnerDrawnFrame())
        GTEST_SKIP() << "desktop composition or a low-colour screen: the look leaves the frame to the system";
    Repaint();
    const COLORREF active = RendererStateCentre(look->captionAppBorderRenderer, 0);
    const COLORREF inactive = RendererStateCentre(look->captionAppBorderRenderer, 1);
    const COLORREF shown = WindowPixel(frameHandle, CaptionPoint());
    EXPECT_TRUE(shown == active || shown == inactive) << std::hex << shown << " " << active << " " << inactive;

    // Another colour style repaints the open frame in its own caption colours.
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlack));
    Repaint();
    const COLORREF black = WindowPixel(frameHandle, CaptionPoint());
    EXPECT_TRUE(black == RendererStateCentre(look->captionAppBorderRenderer, 0) ||
                black == RendererStateCentre(look->captionAppBorderRenderer, 1));
    EXPECT_NE(black, shown);

    CLxVisualManager::SetDefaultManager(nullptr);
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
    Repaint();
    EXPECT_EQ(WindowPixel(frameHandle, CaptionPoint()), before);
}
