// The logo band of a popup menu is drawn by the frame the menu reports to, through the frame's logo hook.
#include "FrameFixture.h"
#include "MDIFrameTestResource.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManagerXP.h"
#include "tests/TestSupport.h"

#include <string>

namespace {

// What a frame's logo hook was given; the hook fills the band with its frame's colour.
struct LogoCall {
    int calls = 0;
    CLxPopupMenu* menu = nullptr;
    CRect band;
};

void DrawTestLogo(LogoCall& call, COLORREF color, CDC* dc, CLxPopupMenu* menu, const CRect& band)
{
    ++call.calls;
    call.menu = menu;
    call.band = band;
    dc->FillSolidRect(band, color);
}

constexpr COLORREF kSdiLogo = RGB(200, 40, 40);
constexpr COLORREF kMdiLogo = RGB(40, 200, 40);
constexpr COLORREF kInPlaceLogo = RGB(40, 40, 200);
constexpr COLORREF kDocInPlaceLogo = RGB(200, 200, 40);

// A frame of the given class that draws its menu logo band in the given colour and records the call.
template <class Frame, COLORREF Color>
class LogoFrameOf : public Frame {
public:
    void OnMenuNotifyHook(CDC* dc, CLxPopupMenu* menu, const CRect& band) override
    {
        DrawTestLogo(call, Color, dc, menu, band);
    }
    LogoCall call;
};

using LogoFrame = LogoFrameOf<CLxFrameWnd, kSdiLogo>;
using LogoMDIFrame = LogoFrameOf<CLxMDIFrameWnd, kMdiLogo>;
using LogoInPlaceFrame = LogoFrameOf<CLxOleIPFrameWnd, kInPlaceLogo>;
using LogoDocInPlaceFrame = LogoFrameOf<CLxOleDocIPFrameWnd, kDocInPlaceLogo>;

std::string RectText(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

// A menu with a logo on the left asks the frame in charge to draw it: its own frame (single or multiple document),
// or an in-place frame active meanwhile; the hook gets the menu, the band and the DC the menu paints on.
TEST(FrameMenuLogo, TheFrameInChargeDrawsTheLogoOfAPaintedMenu)
{
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    CLxPopupMenu::AnimationType = 0;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    auto* sdi = new LogoFrame;
    ASSERT_TRUE(sdi->Create(nullptr, L"Logo frame", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
    auto* mdi = new LogoMDIFrame;
    ASSERT_TRUE(mdi->LoadFrame(IDR_MDITEST_FRAME));
    // The in-place frames take over while they are active; their windows play no part.
    LogoInPlaceFrame inPlace;
    LogoDocInPlaceFrame docInPlace;
    struct Case {
        const char* name;
        CFrameWnd* owner;
        CFrameWnd* active; // the active in-place frame, or null
        LogoCall* call;    // the hook that is to draw
        COLORREF color;
    };
    const Case cases[] = {
        {"single-document frame", sdi, nullptr, &sdi->call, kSdiLogo},
        {"multiple-document frame", mdi, nullptr, &mdi->call, kMdiLogo},
        {"in-place frame", sdi, &inPlace, &inPlace.call, kInPlaceLogo},
        {"document in-place frame", mdi, &docInPlace, &docInPlace.call, kDocInPlaceLogo},
    };
    constexpr int kLogo = 26;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, ID_FILE_NEW, L"&New");
        ::AppendMenuW(items, MF_STRING, ID_FILE_OPEN, L"&Open");
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(c.owner, 200, 150, items));
        menu->SetLogo(kLogo, 0);
        for (LogoCall* call : {&sdi->call, &mdi->call, &inPlace.call, &docInPlace.call})
            *call = LogoCall();
        CRect client;
        menu->GetClientRect(client);
        const int depth = menu->GetShadowDepth();
        const int border = menu->GetBorderSize();
        CRect band(client.left, client.top, client.right - depth, client.bottom - depth);
        band.DeflateRect(border, border);
        band.right = band.left + border + kLogo;

        g_pTopLevelFrame = c.active;
        TestSurface surface(client.Width(), client.Height());
        menu->DrawFrame(&surface.Dc());
        g_pTopLevelFrame = nullptr;

        int calls = 0;
        for (LogoCall* call : {&sdi->call, &mdi->call, &inPlace.call, &docInPlace.call})
            calls += call->calls;
        EXPECT_EQ(1, calls);
        EXPECT_EQ(1, c.call->calls);
        EXPECT_EQ(menu, c.call->menu);
        EXPECT_EQ(RectText(band), RectText(c.call->band));
        const CPoint middle = band.CenterPoint();
        EXPECT_EQ(c.color, surface.Color(middle.x, middle.y));
        menu->SendMessage(WM_CLOSE);
        ::DestroyMenu(items);
    }
    mdi->DestroyWindow();
    sdi->DestroyWindow();
    CLxVisualManager::SetDefaultManager(nullptr);
}
