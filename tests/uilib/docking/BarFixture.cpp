// The bar test fixture.
#include "BarFixture.h"

#include "tests/TestSurface.h"
#include "tests/uilib/TestColors.h"

#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace {

// The system assigns a registered message its number at run time, so it is held in a variable and
// mapped through ON_REGISTERED_MESSAGE; ON_MESSAGE is for constant numbers.
const UINT kPopupMenuMessage = ::RegisterWindowMessage(L"LXTOOLBAR_POPUPMENU");

} // namespace

void InstallBarPalette()
{
    using G = GlobalUiData;
    InstallTestColors({
        {&G::barFaceColor, BarPalette::barFace, &G::brBarFace},
        {&G::barHighlightColor, BarPalette::barHighlight},
        {&G::barShadowColor, BarPalette::barShadow},
        {&G::barDarkShadowColor, BarPalette::barDarkShadow},
        {&G::barLightColor, BarPalette::barLight},
        {&G::barTextColor, BarPalette::barText},
        {&G::btnFaceColor, BarPalette::btnFace, &G::brBtnFace},
        {&G::btnHighlightColor, BarPalette::btnHighlight},
        {&G::btnShadowColor, BarPalette::btnShadow},
        {&G::btnTextColor, BarPalette::btnText},
        {&G::grayTextColor, BarPalette::grayText},
    });
}

void RestoreSystemColors()
{
    g_globalUiData.UpdateSysColors();
}

BEGIN_MESSAGE_MAP(TestFrame, CTestHostFrame)
    ON_REGISTERED_MESSAGE(kPopupMenuMessage, OnBarMenuRequest)
END_MESSAGE_MAP()

BOOL TestFrame::CreateTestFrame(int width, int height)
{
    dockManager.AttachFrame(this);
    return CreateHost(L"Bars", CRect(40, 40, 40 + width, 40 + height));
}

BOOL TestFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The whole wParam is kept, notification code in the high word included, so tests take LOWORD
    // for the id. TRUE ends the command here, before any base class routing.
    commands.push_back(wParam);
    return TRUE;
}

LRESULT TestFrame::OnBarMenuRequest(WPARAM wParam, LPARAM lParam)
{
    barMenuRequests.emplace_back(wParam, lParam);
    return barMenuAnswer;
}

BEGIN_MESSAGE_MAP(TestBar, CLxControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

BOOL TestBar::CreateIn(CWnd* parent, const CRect& rect, UINT id, DWORD style, DWORD abilities)
{
    return CreateControlBarEx(0, nullptr, WS_CHILD | WS_VISIBLE | style, rect, parent, id, abilities);
}

void TestBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    // When the first argument is FALSE the system passes a plain RECT, which lies where rgrc[0]
    // would be, so this one path serves both forms of the message.
    CRect rect(params->rgrc[0]);
    impl.CalcNcSize(rect);
    params->rgrc[0] = rect;
}

void TestBar::OnNcPaint()
{
    impl.DrawNcArea();
}

void BarTest::SetUp()
{
    LxRegisterDockingLayer();
    InstallBarPalette();
    // A fatal failure here makes the framework skip the test body but still run TearDown, so the
    // palette does not outlive the test.
    ASSERT_TRUE(frame.CreateTestFrame());
}

void BarTest::TearDown()
{
    RestoreSystemColors();
}
