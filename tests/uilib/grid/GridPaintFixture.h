// A real grid window painted through WM_PRINTCLIENT into a test surface, with pixel helpers.
#pragma once
#include "GridFixture.h"

#include "tests/TestSurface.h"

inline constexpr COLORREF kPaintBack = RGB(7, 7, 7);

class GridPaint : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 300, 140), CRect(0, 0, 400, 300)));
        LxGridCtrlTestAccess::ColorData(grid).horzLine = GridPalette::hLine;
        LxGridCtrlTestAccess::ColorData(grid).vertLine = GridPalette::vLine;
        grid.InitColors();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }

    void Fill(int rows)
    {
        AddColumns(3, 80);
        for (int i = 0; i < rows; ++i)
            AddTextRow(i, 3);
        grid.AdjustLayout();
    }

    // The client area as the window paints it.
    void Render(TestSurface& s)
    {
        grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
    }

    static bool Contains(const TestSurface& s, const CRect& rect, COLORREF color)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (s.Color(x, y) == color)
                    return true;
        return false;
    }

    // The column's right edge line: the cells draw it at their right edge, the list one pixel left of it.
    static bool VLineAt(const TestSurface& s, int x, int y)
    {
        return s.Color(x - 1, y) == GridPalette::vLine || s.Color(x, y) == GridPalette::vLine;
    }

    CRect HeaderItem(int column)
    {
        CRect rect;
        grid.GetColumnsInfo().GetColumnRect(column, rect);
        return rect;
    }

    CWnd owner;
};

