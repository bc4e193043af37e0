// The grid test fixture.
#include "GridFixture.h"

#include "tests/HostWindow.h"
#include "tests/TestSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/visual/VisualManager.h"

void GridTest::SetUp()
{
    CLxVisualManager::GetInstance(); // created before the palette, which its creation would reset
    GlobalUiData& g = g_globalUiData;
    g.isHighContrastBlack = FALSE;
    g.isHighContrastWhite = FALSE;
    g.windowColor = GridPalette::window;
    g.windowTextColor = GridPalette::windowText;
    g.highlightColor = GridPalette::highlight;
    g.highlightTextColor = GridPalette::highlightText;
    g.btnFaceColor = GridPalette::btnFace;
    g.btnTextColor = GridPalette::btnText;
    g.barFaceColor = GridPalette::barFace;
    g.barShadowColor = GridPalette::barShadow;
    g.barTextColor = GridPalette::barText;
    g.linkColor = GridPalette::link;
    g.darkShadowColor = GridPalette::darkShadow;
    ResetSolidBrush(g.brWindow, GridPalette::window);
    ResetSolidBrush(g.brHighlight, GridPalette::highlight);
    ResetSolidBrush(g.brBtnFace, GridPalette::btnFace);
    ResetSolidBrush(g.brBarFace, GridPalette::barFace);
    ResetSolidBrush(g.brDarkShadow, GridPalette::darkShadow);
    LxGridCtrlTestAccess::ColorData(grid).horzLine = GridPalette::hLine;
    LxGridCtrlTestAccess::ColorData(grid).vertLine = GridPalette::vLine;
    LxGridCtrlTestAccess::ListRect(grid) = CRect(0, 0, 400, 300);
    LxGridCtrlTestAccess::HeaderRect(grid) = CRect(0, -20, 400, 0);
    grid.InitColors();
}

void GridTest::TearDown()
{
    g_globalUiData.UpdateSysColors();
}

void GridTest::AddColumns(int count, int width)
{
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format(L"Column %d", i);
        grid.InsertColumn(i, name, width);
    }
}

CLxGridRow* GridTest::AddTextRow(int row, int columns)
{
    CLxGridRow* result = grid.CreateRow(columns);
    for (int c = 0; c < columns; ++c) {
        CString text;
        text.Format(L"r%dc%d", row, c);
        result->GetItem(c)->SetValue(COleVariant(text), FALSE);
    }
    grid.AddRow(result, FALSE);
    return result;
}

BOOL OpenGridWindow(CWnd& owner, CLxGridCtrl& grid, const CRect& gridRect, const CRect& ownerRect, UINT id)
{
    LxRegisterGridLayer();
    return CreatePopupOwner(owner, ownerRect, 0, L"owner") && grid.Create(WS_CHILD | WS_VISIBLE, gridRect, &owner, id);
}

void CloseGridWindow(CWnd& owner, CLxGridCtrl& grid)
{
    grid.DestroyWindow();
    owner.DestroyWindow();
}

HCURSOR CursorSetAt(CWnd& window, CPoint clientPoint)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CPoint screen = clientPoint;
    window.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    window.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.GetSafeHwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
}
