// A grid with known colours and columns, and a popup owner to give it a window, for the grid tests.
#pragma once
#include "framework/Pch.h"
#include "tests/TestApp.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "tests/uilib/grid/GridTestAccess.h"
#include "uilib/grid/ReportCtrl.h"

#include <gtest/gtest.h>

#include <vector>

// Distinct colours for what the grid's drawing reads, so that a pixel names its source.
struct GridPalette
{
    static constexpr COLORREF window = RGB(255, 250, 240);
    static constexpr COLORREF windowText = RGB(1, 2, 3);
    static constexpr COLORREF highlight = RGB(0, 0, 200);
    static constexpr COLORREF highlightText = RGB(240, 240, 240);
    static constexpr COLORREF btnFace = RGB(190, 180, 170);
    static constexpr COLORREF btnText = RGB(20, 40, 60);
    static constexpr COLORREF barFace = RGB(200, 200, 200);
    static constexpr COLORREF barShadow = RGB(128, 0, 0);
    static constexpr COLORREF barText = RGB(10, 20, 30);
    static constexpr COLORREF link = RGB(0, 0, 255);
    static constexpr COLORREF darkShadow = RGB(50, 50, 50);
    static constexpr COLORREF hLine = RGB(0, 160, 0);
    static constexpr COLORREF vLine = RGB(160, 0, 160);
};

// Installs the palette and the grid layer; puts the system colours back afterwards.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // n columns of the given width, inserted through the grid.
    void AddColumns(int count, int width);
    // A row of string items "r<row>c<column>", added to the grid.
    CLxGridRow* AddTextRow(int row, int columns);
    // An automatic group row of the name, added to the grid, with one row of the given column count under it.
    CLxGridRow* AddGroupWithOneRow(const CString& name, int columns);

    CLxGridCtrl grid;
};

// Registers the grid layer and creates the grid as a child of a new popup owner; FALSE when either fails.
BOOL OpenGridWindow(CWnd& owner, CLxGridCtrl& grid, const CRect& gridRect = CRect(0, 0, 400, 300),
                    const CRect& ownerRect = CRect(0, 0, 600, 500), UINT id = 100);
// Destroys the grid window, then its owner.
void CloseGridWindow(CWnd& owner, CLxGridCtrl& grid);
// The cursor a window sets with the mouse at a client point (the arrow before it is asked).
HCURSOR CursorSetAt(CWnd& window, CPoint clientPoint);

// Holds keys down in the thread's keyboard state, as the grid reads them while it handles a message.
class HeldKeys
{
public:
    explicit HeldKeys(const std::vector<int>& keys)
    {
        ::GetKeyboardState(saved_);
        BYTE state[256];
        ::GetKeyboardState(state);
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256] = {};
};
