// The toolbar test fixture.
#include "ToolbarFixture.h"

#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "uilib/visual/VisualManager.h"

namespace {

void SetBrush(CBrush& brush, COLORREF color)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

void InstallPalette()
{
    CLxVisualManager::GetInstance(); // created before the palette, which its creation would reset
    GlobalUiData& g = g_globalUiData;
    g.isHighContrastBlack = FALSE;
    g.isHighContrastWhite = FALSE;
    g.barFaceColor = ToolbarPalette::barFace;
    g.barHighlightColor = ToolbarPalette::barHighlight;
    g.barShadowColor = ToolbarPalette::barShadow;
    g.barTextColor = ToolbarPalette::barText;
    g.grayTextColor = ToolbarPalette::grayText;
    g.btnFaceColor = ToolbarPalette::btnFace;
    g.btnHighlightColor = ToolbarPalette::btnHighlight;
    g.btnShadowColor = ToolbarPalette::btnShadow;
    g.btnTextColor = ToolbarPalette::btnText;
    SetBrush(g.brBarFace, ToolbarPalette::barFace);
    SetBrush(g.brBtnFace, ToolbarPalette::btnFace);
}

} // namespace

BEGIN_MESSAGE_MAP(ToolbarFrame, CFrameWnd)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_RESETTOOLBAR, OnResetToolbar)
END_MESSAGE_MAP()

ToolbarFrame::ToolbarFrame() = default;

ToolbarFrame::~ToolbarFrame()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL ToolbarFrame::CreateFrame()
{
    dockManager.AttachFrame(this);
    return Create(nullptr, L"Toolbars", WS_OVERLAPPEDWINDOW, CRect(40, 40, 640, 400));
}

LRESULT ToolbarFrame::OnResetToolbar(WPARAM wParam, LPARAM)
{
    resets.push_back(wParam);
    return 0;
}

void InstallToolbarPalette()
{
    InstallPalette();
}

void ResetToolBarStatics()
{
    for (CLxToolBarImages* strip : {&CLxToolBar::Images, &CLxToolBar::ColdImages, &CLxToolBar::MenuImages,
                                    &CLxToolBar::DisabledImages, &CLxToolBar::DisabledMenuImages,
                                    &CLxToolBar::LargeImages, &CLxToolBar::LargeColdImages,
                                    &CLxToolBar::LargeDisabledImages}) {
        strip->Clear();
        strip->SetTransparentColor((COLORREF)-1);
    }
    CLxToolBar::DefaultImages.RemoveAll();
    CLxToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    CLxToolBar::MenuImageSize = CSize(-1, -1);
    CLxToolBar::MenuButtonSize = CSize(-1, -1);
    CLxToolBar::CustomizeModeActive = FALSE;
    CLxToolBar::NonPermittedCommands.RemoveAll();
    CLxToolBar::BasicCommands.RemoveAll();
}

std::vector<UINT> BarCommands(const CLxToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids.push_back(bar.GetButton(i)->m_nID);
    return ids;
}

void ToolbarTest::SetUp()
{
    LxRegisterDockingLayer();
    LxRegisterToolbarsLayer();
    InstallPalette();
    ResetToolBarStatics();
    ASSERT_TRUE(frame.CreateFrame());
}

void ToolbarTest::TearDown()
{
    ResetToolBarStatics();
    g_globalUiData.UpdateSysColors();
}
