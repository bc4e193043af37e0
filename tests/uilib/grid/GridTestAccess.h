// LxGridCtrlTestAccess: the grid's internal state, for tests that set it up or check it directly.
#pragma once
#include "uilib/grid/GridCtrl.h"

struct LxGridCtrlTestAccess {
    static void LoadIndicatorImages(CLxGridCtrl& grid) { grid.LoadIndicatorImages(); }
    static CList<CLxGridRange*, CLxGridRange*>& SelRanges(CLxGridCtrl& grid) { return grid.m_lstSel; }
    static CLxToolBarImages& SortImages(CLxGridCtrl& grid) { return grid.m_SortImages; }
    static BOOL& AllRowsFiltered(CLxGridCtrl& grid) { return grid.m_bAllRowsFiltered; }
    static BOOL& ClickPending(CLxGridCtrl& grid) { return grid.m_bClickPending; }
    static BOOL& ColumnResizing(CLxGridCtrl& grid) { return grid.m_bColumnResizing; }
    static BOOL& DragPending(CLxGridCtrl& grid) { return grid.m_bDragPending; }
    static BOOL& DragSelectedItems(CLxGridCtrl& grid) { return grid.m_bDragSelectedItems; }
    static BOOL& DragOverGrid(CLxGridCtrl& grid) { return grid.m_bDragOverGrid; }
    static BOOL& DragSourceActive(CLxGridCtrl& grid) { return grid.m_bDragSourceActive; }
    static BOOL& EnterEndsEdit(CLxGridCtrl& grid) { return grid.m_bEnterEndsEdit; }
    static BOOL& HasFocus(CLxGridCtrl& grid) { return grid.m_bHasFocus; }
    static BOOL& HeaderDragAllowed(CLxGridCtrl& grid) { return grid.m_bHeaderDragAllowed; }
    static BOOL& HeaderDragSelect(CLxGridCtrl& grid) { return grid.m_bHeaderDragSelect; }
    static BOOL& LayoutPosted(CLxGridCtrl& grid) { return grid.m_bLayoutPosted; }
    static BOOL& MouseTracking(CLxGridCtrl& grid) { return grid.m_bMouseTracking; }
    static BOOL& PressFromColumnChooser(CLxGridCtrl& grid) { return grid.m_bPressFromColumnChooser; }
    static BOOL& PressFromGroupByBox(CLxGridCtrl& grid) { return grid.m_bPressFromGroupByBox; }
    static BOOL& Printing(CLxGridCtrl& grid) { return grid.m_bPrinting; }
    static BOOL& VisualManagerColors(CLxGridCtrl& grid) { return grid.m_bVisualManagerColors; }
    static COLORREF& PrintText(CLxGridCtrl& grid) { return grid.m_clrPrintText; }
    static double& Scale(CLxGridCtrl& grid) { return grid.m_dScale; }
    static CFont& ScaledFont(CLxGridCtrl& grid) { return grid.m_fontScaled; }
    static CLxGridItemID& LastSel(CLxGridCtrl& grid) { return grid.m_idLastSel; }
    static int& BottomMargin(CLxGridCtrl& grid) { return grid.m_nBottomMargin; }
    static int& GroupByBoxHeight(CLxGridCtrl& grid) { return grid.m_nGroupByBoxHeight; }
    static int& GroupRowHeight(CLxGridCtrl& grid) { return grid.m_nGroupRowHeight; }
    static int& HorzScrollOffset(CLxGridCtrl& grid) { return grid.m_nHorzScrollOffset; }
    static int& PlainRowHeight(CLxGridCtrl& grid) { return grid.m_nPlainRowHeight; }
    static int& PressedColumn(CLxGridCtrl& grid) { return grid.m_nPressedColumn; }
    static int& RowHeight(CLxGridCtrl& grid) { return grid.m_nRowHeight; }
    static int& VertScrollOffset(CLxGridCtrl& grid) { return grid.m_nVertScrollOffset; }
    static CLxHeaderItemDragWnd*& HeaderDragWnd(CLxGridCtrl& grid) { return grid.m_pWndHeaderDrag; }
    static CLxHeaderItemDropWnd*& HeaderDropWnd(CLxGridCtrl& grid) { return grid.m_pWndHeaderDrop; }
    static CRect& DragAreaRect(CLxGridCtrl& grid) { return grid.m_rectDragArea; }
    static CRect& PaintClip(CLxGridCtrl& grid) { return grid.m_rectPaintClip; }
    static CRect& DropMarkerRect(CLxGridCtrl& grid) { return grid.m_rectDropMarker; }
    static CRect& HeaderRect(CLxGridCtrl& grid) { return grid.m_rectHeader; }
    static CRect& ListRect(CLxGridCtrl& grid) { return grid.m_rectList; }
    static CRect& PrintClipRect(CLxGridCtrl& grid) { return grid.m_rectPrintClip; }
    static CRect& SelBoundsRect(CLxGridCtrl& grid) { return grid.m_rectSelBounds; }
    static CRect& TrackerLineRect(CLxGridCtrl& grid) { return grid.m_rectTrackerLine; }
    static CRect& TrackerStartRect(CLxGridCtrl& grid) { return grid.m_rectTrackerStart; }
    static LxGridColorData& ColorData(CLxGridCtrl& grid) { return grid.m_ColorData; }

    // Saved state.
    static CRect& StateChooserRect(CLxGridCtrl& grid) { return grid.m_rectColumnChooser; }
    static BOOL& StateChooserVisible(CLxGridCtrl& grid) { return grid.m_bColumnChooserVisible; }
};
