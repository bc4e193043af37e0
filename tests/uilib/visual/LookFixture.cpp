// The palette fixture and the element services of the look tests.
#include "LookFixture.h"
#include "RendererPixels.h"
#include "RenderSurface.h"

#include "tests/TestSurface.h"
#include "tests/uilib/TestColors.h"

#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"
#include "uilib/visual/VisualManagerXP.h"

// Supplies the common ground of the look tests: fixtures that make one look current over a fixed
// palette, and services that answer the look's questions about library elements. A test passes the
// address of a plain record as an element pointer; the look hands it to the registered service,
// which casts it back and copies the record out. Each fixture creates its manager before the
// palette goes in and refreshes the look's colours afterwards. The derived fixtures drop their
// manager before the base TearDown reloads the system colours and clears the services.
void ApplyPalette()
{
    using G = GlobalUiData;
    SetTestColors({
        {&G::barFaceColor, Palette::barFace, &G::brBarFace},
        {&G::barShadowColor, Palette::barShadow},
        {&G::barHighlightColor, Palette::barHighlight},
        {&G::barDarkShadowColor, Palette::barDarkShadow},
        {&G::barLightColor, Palette::barLight, &G::brLight},
        {&G::barTextColor, Palette::barText},
        {&G::btnFaceColor, Palette::btnFace, &G::brBtnFace},
        {&G::btnShadowColor, Palette::btnShadow},
        {&G::btnHighlightColor, Palette::btnHighlight},
        {&G::btnTextColor, Palette::btnText},
        {&G::highlightColor, Palette::highlight, &G::brHighlight},
        {&G::highlightTextColor, Palette::highlightText},
        {&G::grayTextColor, Palette::grayText},
        {&G::windowColor, Palette::window, &G::brWindow},
        {&G::windowTextColor, Palette::windowText},
        {&G::activeCaptionColor, Palette::activeCaption, &G::brActiveCaption},
        {&G::inactiveCaptionColor, Palette::inactiveCaption},
        {&G::captionTextColor, Palette::captionText},
        {&G::inactiveCaptionTextColor, Palette::inactiveCaptionText},
        {&G::linkColor, Palette::link},
        {&G::linkAltColor, Palette::linkAlt},
        {&G::darkShadowColor, Palette::darkShadow},
    });
}

BOOL TestDockingLook::ReadBar(CLxBaseControlBar* bar, LxBarLook& look)
{
    // The pointer has to be the address of a TestBar made with As, since the cast checks nothing.
    look = From<TestBar>(bar).look;
    return TRUE;
}

CLxBaseControlBar* TestDockingLook::BarOfCaptionBar(CLxCaptionBar* bar)
{
    // Only the type changes, not the address, so a record read through ReadBar afterwards has to
    // begin with an LxBarLook.
    return reinterpret_cast<CLxBaseControlBar*>(bar);
}

CLxBaseControlBar* TestDockingLook::BarOfPane(CLxDockingControlBar* pane)
{
    return reinterpret_cast<CLxBaseControlBar*>(pane);
}

BOOL TestDockingLook::ReadCaptionButton(CLxCaptionButton* button, BOOL, BOOL, LxCaptionButtonLook& look)
{
    look = From<TestCaptionButton>(button).look;
    return TRUE;
}

BOOL TestToolbarLook::ReadToolbarButton(CLxToolbarButton* button, LxToolbarButtonLook& look)
{
    look = From<TestToolbarButton>(button).look;
    return TRUE;
}

CLxToolbarButton* TestToolbarLook::ButtonOfMenuButton(CLxToolbarMenuButton* button)
{
    return reinterpret_cast<CLxToolbarButton*>(button);
}

BOOL TestFrameLook::ReadMiniFrame(CLxMiniFrameWnd* frame, LxMiniFrameLook& look)
{
    look = From<TestMiniFrame>(frame).look;
    return TRUE;
}

BOOL TestFrameLook::ReadStatusPane(LxStatusBarPane* pane, LxStatusPaneLook& look)
{
    look = From<TestStatusPane>(pane).look;
    return TRUE;
}

HWND TestControlLook::ButtonWindow(CLxButton* button)
{
    return From<TestButton>(button).hwnd;
}

BOOL TestControlLook::ButtonPushedAndHighlighted(CLxButton* button)
{
    return From<TestButton>(button).pushed && From<TestButton>(button).hot;
}

BOOL TestControlLook::ButtonPushed(CLxButton* button)
{
    return From<TestButton>(button).pushed;
}

BOOL TestControlLook::ButtonHighlighted(CLxButton* button)
{
    return From<TestButton>(button).hot;
}

BOOL TestControlLook::ButtonChecked(CLxButton* button)
{
    return From<TestButton>(button).checked;
}

BOOL TestControlLook::ButtonDefaultDrawn(CLxButton* button)
{
    return From<TestButton>(button).isDefault;
}

CLxButton* TestControlLook::ButtonOfPopupButton(CLxPopupWndButton* button)
{
    return reinterpret_cast<CLxButton*>(button);
}

BOOL TestControlLook::ReadPopupWindow(CLxPopupWindow* window, LxPopupWindowLook& look)
{
    look = From<TestPopupWindow>(window).look;
    return TRUE;
}

BOOL TestControlLook::ReadSlider(CLxSliderCtrl* slider, LxSliderLook& look)
{
    look = From<TestSlider>(slider).look;
    return TRUE;
}

BOOL TestControlLook::ReadGroup(CLxGroup* group, HWND& hwnd, BOOL& onGlass)
{
    hwnd = From<TestGroup>(group).hwnd;
    onGlass = From<TestGroup>(group).onGlass;
    return TRUE;
}

void InstallTestHooks()
{
    // Statics outlive the tests, so the registered pointers stay valid from one test to the next.
    static TestDockingLook docking;
    static TestToolbarLook toolbars;
    static TestFrameLook frames;
    static TestControlLook controls;
    LxSetDockingLookServices(&docking);
    LxSetToolbarLookServices(&toolbars);
    LxSetFrameLookServices(&frames);
    LxSetControlLookServices(&controls);
}

void ClearTestHooks()
{
    LxSetDockingLookServices(nullptr);
    // InstallTestHooks does not set these; they are cleared for tests that register their own.
    LxSetTabWndLookServices(nullptr);
    LxSetToolbarLookServices(nullptr);
    LxSetFrameLookServices(nullptr);
    LxSetControlLookServices(nullptr);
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
    // Replaces the test palette by the system's colours and so has to come before RefreshColors,
    // which would otherwise work from the palette once more.
    g_globalUiData.UpdateSysColors();
    ClearTestHooks();
    Look()->look2000 = 0;
    Look()->RefreshColors();
}

COLORREF PenColor(CPen& pen)
{
    // Zeroed, so that a pen without a handle gives colour 0 (black) and not a stray value.
    LOGPEN logPen = {};
    ::GetObject(pen.GetSafeHandle(), sizeof(logPen), &logPen);
    return logPen.lopnColor;
}

namespace {

// A single slot: a second window that opens takes the place of the first. It is null while none is
// open.
HWND g_liveLookWindow = nullptr;

struct LiveLookFrames : CLxFrameLookServices {
    void ForEachFrame(void (*visit)(HWND)) override
    {
        if (g_liveLookWindow != nullptr)
            visit(g_liveLookWindow);
    }
};

LiveLookFrames g_liveLookFrames;

} // namespace

LiveLookWindow::~LiveLookWindow()
{
    // The services go back before the window is destroyed, so no visit reaches a dead handle. Only
    // a successful Open sets the flag.
    if (registered) {
        LxSetFrameLookServices(previousFrames);
        g_liveLookWindow = nullptr;
    }
    // Done while the object is still a LiveLookWindow; from the base destructor the overridden
    // WindowProc would no longer be reached.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL LiveLookWindow::Open(const wchar_t* title)
{
    if (!CreateEx(WS_EX_TOPMOST, nullptr, title, WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0))
        return FALSE;
    g_liveLookWindow = GetSafeHwnd();
    previousFrames = LxSetFrameLookServices(&g_liveLookFrames);
    registered = true;
    return TRUE;
}

LRESULT LiveLookWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CWnd::WindowProc(message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(GetSafeHwnd(), &ps);
    paintFn(CDC::FromHandle(hdc));
    // Read before EndPaint releases the DC. A probe point outside the painted region gives
    // CLR_INVALID, the same value as the initial (COLORREF)-1.
    painted = ::GetPixel(hdc, probePoint.x, probePoint.y);
    ::EndPaint(GetSafeHwnd(), &ps);
    return 0;
}

void FlatLook::SetUp()
{
    LookTest::SetUp();
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    Flat(); // the new look reloads the system colours: create it before the palette goes in
    g_globalUiData.bitsPerPixel = 32;
    ApplyPalette();
    // After the base SetUp, whose InstallTestHooks would replace services that were registered
    // earlier.
    InstallServices();
    Flat()->RefreshColors();
}

void FlatLook::TearDown()
{
    CLxVisualManager::SetDefaultManager(nullptr);
    LookTest::TearDown();
}

CLxVisualManagerXP* FlatLook::Flat()
{
    return static_cast<CLxVisualManagerXP*>(CLxVisualManager::GetInstance());
}

BOOL LoadStyleDocumentText(CLxVisualManager2007* look, int styleType, const CString& text)
{
    look->CleanUpStyle();
    look->styleType = styleType;
    CLxTagManager reader(text);
    CString style;
    // The reader is pointed at the content of the STYLE element, so ParseStyleXml starts inside
    // it. Without that element nothing is parsed and the flag stays as CleanUpStyle left it.
    if (reader.ExcludeTag(L"STYLE", style)) {
        reader.SetBuffer(style);
        look->styleLoaded = look->ParseStyleXml(reader);
    }
    return look->styleLoaded;
}

BOOL CaptionBarFrames2007::ReadCaptionBar(CLxCaptionBar* bar, LxBarLook& look)
{
    look = From<TestCaptionBar2007>(bar).look;
    return TRUE;
}

COLORREF StateImageColor(CLxControlRenderer& renderer, int state, int x, int y)
{
    return lxtest::RendererStatePixel(renderer, state, x, y);
}

COLORREF DrawnStateColor(CLxControlRenderer& renderer, int state, const CRect& dest, int x, int y)
{
    return lxtest::RendererDrawnColor(renderer, state, dest, x, y);
}

CLxVisualManager2007* UseOfficeStyle(const OfficeStyle& style)
{
    // A new manager, the style chosen before it exists; it reloads the system colours, so the palette goes in after.
    CLxVisualManager::SetDefaultManager(nullptr);
    if (style.look2010) {
        CLxVisualManager2010::SetStyle(style.style);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2010));
    } else {
        CLxVisualManager2007::SetStyle(style.style);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    }
    CLxVisualManager* current = CLxVisualManager::GetInstance();
    g_globalUiData.bitsPerPixel = 32;
    ApplyPalette();
    // Holds in both branches only as long as the 2010 manager derives from the 2007 one.
    auto* look = static_cast<CLxVisualManager2007*>(current);
    look->RefreshColors();
    return look;
}

void Office2007LookTest::SetUp()
{
    LookTest::SetUp();
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    look = static_cast<CLxVisualManager2007*>(Look());
    g_globalUiData.bitsPerPixel = 32;
    ApplyPalette();
    InstallServices();
    look->RefreshColors();
    // A fatal failure in SetUp keeps the test body from running, so no test compares images of a
    // style that did not load.
    ASSERT_TRUE(look->CanDraw());
}

void Office2007LookTest::TearDown()
{
    RemoveServices();
    CLxVisualManager::SetDefaultManager(nullptr);
    LookTest::TearDown();
}
