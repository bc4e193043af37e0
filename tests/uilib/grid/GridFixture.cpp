// The grid test fixture.
#include "GridFixture.h"

#include "tests/HostWindow.h"
#include "tests/TestSurface.h"
#include "tests/uilib/TestColors.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridLayer.h"
#include "uilib/visual/VisualManager.h"

// Gives each test a grid whose painted pixels can be traced to their source, with short ways to
// fill it, window it and take it down. SetUp writes the palette into the global UI data and the
// grid's own colour record before InitColors runs, and TearDown refreshes the globals because they
// outlive the fixture. The column and row helpers do not call AdjustLayout, so a test does that
// before it reads rectangles.
void GridTest::SetUp()
{
    using G = GlobalUiData;
    InstallTestColors({
        {&G::windowColor, GridPalette::window, &G::brWindow},
        {&G::windowTextColor, GridPalette::windowText},
        {&G::highlightColor, GridPalette::highlight, &G::brHighlight},
        {&G::highlightTextColor, GridPalette::highlightText},
        {&G::btnFaceColor, GridPalette::btnFace, &G::brBtnFace},
        {&G::btnTextColor, GridPalette::btnText},
        {&G::barFaceColor, GridPalette::barFace, &G::brBarFace},
        {&G::barShadowColor, GridPalette::barShadow},
        {&G::barTextColor, GridPalette::barText},
        {&G::linkColor, GridPalette::link},
        {&G::darkShadowColor, GridPalette::darkShadow, &G::brDarkShadow},
    });
    LxGridCtrlTestAccess::ColorData(grid).horzLine = GridPalette::hLine;
    LxGridCtrlTestAccess::ColorData(grid).vertLine = GridPalette::vLine;
    // No window exists yet to supply a layout, so the rectangles are set by hand: a 400 by 300
    // list with a 20 pixel header directly above y = 0.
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

CLxGridRow* GridTest::AddGroupWithOneRow(const CString& name, int columns)
{
    auto* group = new CLxGridRow(name);
    group->SetFlags(CLxGridRow::FlagAutoGroup);
    grid.AddRow(group, FALSE);
    group->AddSubItem(grid.CreateRow(columns), FALSE);
    return group;
}

CLxGridRow* GridTest::AddTextRow(int row, int columns)
{
    CLxGridRow* result = grid.CreateRow(columns);
    for (int c = 0; c < columns; ++c) {
        CString text;
        // The row argument only goes into the text, as in "r2c1" for row 2, column 1; it does not
        // choose where the row is added.
        text.Format(L"r%dc%d", row, c);
        result->GetItem(c)->SetValue(COleVariant(text), FALSE);
    }
    grid.AddRow(result, FALSE);
    return result;
}

BOOL OpenGridWindow(CWnd& owner, CLxGridCtrl& grid, const CRect& gridRect, const CRect& ownerRect, UINT id)
{
    LxRegisterGridLayer();
    // The owner comes first because the child needs a parent; if it fails, grid.Create is not
    // reached.
    return CreatePopupOwner(owner, ownerRect, 0, L"owner") && grid.Create(WS_CHILD | WS_VISIBLE, gridRect, &owner, id);
}

void CloseGridWindow(CWnd& owner, CLxGridCtrl& grid)
{
    // The child goes first, since destroying the owner would destroy its child windows too.
    grid.DestroyWindow();
    owner.DestroyWindow();
}

HCURSOR CursorSetAt(CWnd& window, CPoint clientPoint)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CPoint screen = clientPoint;
    window.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // Sending the message directly gets the answer before GetCursor runs, without waiting for
    // queued mouse input. The real pointer has been moved first, for a handler that reads its
    // position.
    window.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.GetSafeHwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
}
