// The palette fixture and the element hooks of the look tests.
#include "LookFixture.h"

namespace {

void SetBrush(CBrush& brush, COLORREF color)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

BOOL ReadBar(CLxBaseControlBar* bar, LxBarLook& look)
{
    look = From<TestBar>(bar).look;
    return TRUE;
}

BOOL ReadButton(CLxToolbarButton* button, LxToolbarButtonLook& look)
{
    look = From<TestToolbarButton>(button).look;
    return TRUE;
}

BOOL ReadCaptionButton(CLxCaptionButton* button, BOOL, BOOL, LxCaptionButtonLook& look)
{
    look = From<TestCaptionButton>(button).look;
    return TRUE;
}

HWND ButtonWindow(CLxButton* button)
{
    return From<TestButton>(button).hwnd;
}

BOOL ButtonPushedHot(CLxButton* button)
{
    return From<TestButton>(button).pushed && From<TestButton>(button).hot;
}

BOOL ButtonHot(CLxButton* button)
{
    return From<TestButton>(button).hot;
}

BOOL ButtonDefault(CLxButton* button)
{
    return From<TestButton>(button).isDefault;
}

} // namespace

void ApplyPalette()
{
    GlobalUiData& g = g_globalUiData;
    g.barFaceColor = Palette::barFace;
    g.barShadowColor = Palette::barShadow;
    g.barHighlightColor = Palette::barHighlight;
    g.barDarkShadowColor = Palette::barDarkShadow;
    g.barLightColor = Palette::barLight;
    g.barTextColor = Palette::barText;
    g.btnFaceColor = Palette::btnFace;
    g.btnShadowColor = Palette::btnShadow;
    g.btnHighlightColor = Palette::btnHighlight;
    g.btnTextColor = Palette::btnText;
    g.highlightColor = Palette::highlight;
    g.highlightTextColor = Palette::highlightText;
    g.grayTextColor = Palette::grayText;
    g.windowColor = Palette::window;
    g.windowTextColor = Palette::windowText;
    g.activeCaptionColor = Palette::activeCaption;
    g.inactiveCaptionColor = Palette::inactiveCaption;
    g.captionTextColor = Palette::captionText;
    g.inactiveCaptionTextColor = Palette::inactiveCaptionText;
    g.linkColor = Palette::link;
    g.linkAltColor = Palette::linkAlt;
    g.darkShadowColor = Palette::darkShadow;
    SetBrush(g.brBarFace, Palette::barFace);
    SetBrush(g.brBtnFace, Palette::btnFace);
    SetBrush(g.brHighlight, Palette::highlight);
    SetBrush(g.brWindow, Palette::window);
    SetBrush(g.brActiveCaption, Palette::activeCaption);
    SetBrush(g.brLight, Palette::barLight);
}

void InstallTestHooks()
{
    LxBarLookAccess::read = ReadBar;
    LxBarLookAccess::fromCaptionBar = [](CLxCaptionBar* bar) { return reinterpret_cast<CLxBaseControlBar*>(bar); };
    LxToolbarButtonAccess::read = ReadButton;
    LxToolbarButtonAccess::fromMenuButton = [](CLxToolbarMenuButton* b) { return reinterpret_cast<CLxToolbarButton*>(b); };
    LxCaptionButtonAccess::read = ReadCaptionButton;
    LxFrameLookAccess::miniFrame = [](CLxMiniFrameWnd* f, LxMiniFrameLook& look) -> BOOL {
        look = From<TestMiniFrame>(f).look;
        return TRUE;
    };
    LxFrameLookAccess::statusPane = [](LxStatusBarPane* p, LxStatusPaneLook& look) -> BOOL {
        look = From<TestStatusPane>(p).look;
        return TRUE;
    };
    LxThemedButtonAccess::window = ButtonWindow;
    LxThemedButtonAccess::pushedAndHighlighted = ButtonPushedHot;
    LxThemedButtonAccess::highlighted = ButtonHot;
    LxThemedButtonAccess::defaultDrawn = ButtonDefault;
    LxControlLookAccess::fromPopupButton = [](CLxPopupWndButton* b) { return reinterpret_cast<CLxButton*>(b); };
    LxControlLookAccess::popupWindow = [](CLxPopupWindow* w, LxPopupWindowLook& look) -> BOOL {
        look = From<TestPopupWindow>(w).look;
        return TRUE;
    };
    LxControlLookAccess::slider = [](CLxSliderCtrl* s, LxSliderLook& look) -> BOOL {
        look = From<TestSlider>(s).look;
        return TRUE;
    };
    LxControlLookAccess::group = [](CLxGroup* group, HWND& hwnd, BOOL& onGlass) -> BOOL {
        hwnd = From<TestGroup>(group).hwnd;
        onGlass = From<TestGroup>(group).onGlass;
        return TRUE;
    };
}

void ClearTestHooks()
{
    LxBarLookAccess::read = nullptr;
    LxBarLookAccess::fromCaptionBar = nullptr;
    LxToolbarButtonAccess::read = nullptr;
    LxToolbarButtonAccess::fromMenuButton = nullptr;
    LxCaptionButtonAccess::read = nullptr;
    LxFrameLookAccess::miniFrame = nullptr;
    LxFrameLookAccess::statusPane = nullptr;
    LxThemedButtonAccess::window = nullptr;
    LxThemedButtonAccess::pushedAndHighlighted = nullptr;
    LxThemedButtonAccess::highlighted = nullptr;
    LxThemedButtonAccess::defaultDrawn = nullptr;
    LxControlLookAccess::fromPopupButton = nullptr;
    LxControlLookAccess::popupWindow = nullptr;
    LxControlLookAccess::slider = nullptr;
    LxControlLookAccess::group = nullptr;
}

void LookTest::SetUp()
{
    Look(); // the first manager reloads the system colours: create it before the palette goes in
    savedBits = g_globalUiData.bitsPerPixel;
    g_globalUiData.bitsPerPixel = 32;
    g_globalUiData.isHighContrastBlack = FALSE;
    g_globalUiData.isHighContrastWhite = FALSE;
    ApplyPalette();
    InstallTestHooks();
    Look()->look2000 = 0;
    Look()->RefreshColors();
}

void LookTest::TearDown()
{
    g_globalUiData.bitsPerPixel = savedBits;
    g_globalUiData.isHighContrastBlack = FALSE;
    g_globalUiData.isHighContrastWhite = FALSE;
    g_globalUiData.UpdateSysColors();
    ClearTestHooks();
    Look()->look2000 = 0;
    Look()->RefreshColors();
}
