// LxGridCtrlTestAccess: the grid's internal state, for tests that set it up or check it directly.
#pragma once
#include "uilib/grid/GridCtrl.h"

#include <string>
#include <utility>
#include <vector>

// Opens the grid's members to tests, as references into the live CLxGridCtrl rather than copies. A
// write through one changes that member alone: no setter, layout or repaint runs, so a test has to
// trigger those itself when it needs them. ReadSettings and ChangeEverySetting work as a pair, one
// turning the settings into named texts and the other altering them. Both walk the same private
// tables of member pointers, then deal by hand with the settings that fit no table, and those
// hand-written parts must be kept in step.
struct LxGridCtrlTestAccess {
    static void LoadIndicatorImages(CLxGridCtrl& grid) { grid.LoadIndicatorImages(); }
    // This is the grid's own list, so adding or removing an entry changes the selection without
    // any of the grid's selection code running.
    static CList<CLxGridRange*, CLxGridRange*>& SelRanges(CLxGridCtrl& grid) { return grid.m_lstSel; }
    // Const stops a test from adding or removing rows, but the elements are plain pointers, so the
    // rows themselves can still be changed through them.
    static const CArray<CLxGridRow*, CLxGridRow*>& Rows(CLxGridCtrl& grid) { return grid.m_arrRows; }
    static CLxToolBarImages& SortImages(CLxGridCtrl& grid) { return grid.m_SortImages; }
    static CLxToolBarImages& FilterBarImages(CLxGridCtrl& grid) { return grid.m_FilterBarImages; }
    static int& RowHeaderWidth(CLxGridCtrl& grid) { return grid.m_nRowHeaderWidth; }
    static BOOL& AccValueNames(CLxGridCtrl& grid) { return grid.m_bAccValueNames; }
    static BOOL& AllRowsFiltered(CLxGridCtrl& grid) { return grid.m_bAllRowsFiltered; }
    static BOOL& ClickPending(CLxGridCtrl& grid) { return grid.m_bClickPending; }
    static BOOL& ColumnResizing(CLxGridCtrl& grid) { return grid.m_bColumnResizing; }
    static BOOL& DeferRepaint(CLxGridCtrl& grid) { return grid.m_bDeferRepaint; }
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
    static BOOL& SelectionBorder(CLxGridCtrl& grid) { return grid.m_bSelectionBorder; }
    // Also listed in Flags as "selection fill three", so ChangeEverySetting flips the same member
    // that this reference shows.
    static BOOL& SelFillOptionThree(CLxGridCtrl& grid) { return grid.m_bSelFillOptionThree; }
    static BOOL& VisualManagerColors(CLxGridCtrl& grid) { return grid.m_bVisualManagerColors; }
    static COLORREF& PrintText(CLxGridCtrl& grid) { return grid.m_clrPrintText; }
    static double& PrintScaleX(CLxGridCtrl& grid) { return grid.m_dPrintScaleX; }
    static double& PrintScaleY(CLxGridCtrl& grid) { return grid.m_dPrintScaleY; }
    static double& Scale(CLxGridCtrl& grid) { return grid.m_dScale; }
    // A CFont cannot be copied, so a test works on the grid's own font object. Deleting or
    // recreating it here affects the grid at once.
    static CFont& ScaledFont(CLxGridCtrl& grid) { return grid.m_fontScaled; }
    static CLxGridItemID& LastSel(CLxGridCtrl& grid) { return grid.m_idLastSel; }
    static int& BottomMargin(CLxGridCtrl& grid) { return grid.m_nBottomMargin; }
    static int& TopMargin(CLxGridCtrl& grid) { return grid.m_nTopMargin; }
    static int& ButtonWidth(CLxGridCtrl& grid) { return grid.m_nButtonWidth; }
    static int& GroupByBoxHeight(CLxGridCtrl& grid) { return grid.m_nGroupByBoxHeight; }
    static int& GroupRowHeight(CLxGridCtrl& grid) { return grid.m_nGroupRowHeight; }
    static int& HorzScrollOffset(CLxGridCtrl& grid) { return grid.m_nHorzScrollOffset; }
    static int& PlainRowHeight(CLxGridCtrl& grid) { return grid.m_nPlainRowHeight; }
    static int& PressedColumn(CLxGridCtrl& grid) { return grid.m_nPressedColumn; }
    static int& RowHeight(CLxGridCtrl& grid) { return grid.m_nRowHeight; }
    // The offset is in pixels. The virtual-mode tests jump to a row by writing the row number
    // times the plain row height, capped at the largest offset; the write itself moves neither the
    // scroll bar nor the rows.
    static int& VertScrollOffset(CLxGridCtrl& grid) { return grid.m_nVertScrollOffset; }
    // A reference to the pointer, not to the window: a test can replace or clear it, but assigning
    // neither creates nor destroys a window, and the earlier pointer is lost unless the test saved
    // it.
    static CLxHeaderItemDragWnd*& HeaderDragWnd(CLxGridCtrl& grid) { return grid.m_pWndHeaderDrag; }
    static CLxHeaderItemDropWnd*& HeaderDropWnd(CLxGridCtrl& grid) { return grid.m_pWndHeaderDrop; }
    static CRect& DragAreaRect(CLxGridCtrl& grid) { return grid.m_rectDragArea; }
    static CRect& PaintClip(CLxGridCtrl& grid) { return grid.m_rectPaintClip; }
    static CRect& DropMarkerRect(CLxGridCtrl& grid) { return grid.m_rectDropMarker; }
    static CRect& HeaderRect(CLxGridCtrl& grid) { return grid.m_rectHeader; }
    static CRect& ListRect(CLxGridCtrl& grid) { return grid.m_rectList; }
    static CRect& PrintClipRect(CLxGridCtrl& grid) { return grid.m_rectPrintClip; }
    static CRect& PrintPageRect(CLxGridCtrl& grid) { return grid.m_rectPrintPage; }
    static CRect& SelBoundsRect(CLxGridCtrl& grid) { return grid.m_rectSelBounds; }
    static CRect& TrackerLineRect(CLxGridCtrl& grid) { return grid.m_rectTrackerLine; }
    static CRect& TrackerStartRect(CLxGridCtrl& grid) { return grid.m_rectTrackerStart; }
    static LxGridColorData& ColorData(CLxGridCtrl& grid) { return grid.m_ColorData; }

    // The settings that InitDefaults puts back, each as a name and its value in words.
    using Settings = std::vector<std::pair<std::string, std::wstring>>;
    // Entries come out in the same order on each call, tables first and single settings after
    // them. Two results can therefore be compared as a whole, and an entry that differs carries
    // the name of its setting.
    static Settings ReadSettings(CLxGridCtrl& g)
    {
        Settings out;
        // The second half of each pair is a pointer to member, so g.*flag.second reads that field
        // of this grid. A BOOL is an int, so TRUE is written as 1 and FALSE as 0.
        for (const auto& flag : Flags())
            out.emplace_back(flag.first, std::to_wstring(g.*flag.second));
        for (const auto& number : Numbers())
            out.emplace_back(number.first, std::to_wstring(g.*number.second));
        // The brackets around g.*text.second are needed, since otherwise GetString would be looked
        // up on the member pointer. The added quotes keep an empty text visible and show spaces at
        // either end.
        for (const auto& text : Texts())
            out.emplace_back(text.first, std::wstring(L"\"") + (g.*text.second).GetString() + L"\"");
        out.emplace_back("header flags", std::to_wstring(g.m_dwHeaderFlags));
        out.emplace_back("row header flags", std::to_wstring(g.m_dwRowHeaderFlags));
        out.emplace_back("copy flags", std::to_wstring(g.m_dwCopyFlags));
        out.emplace_back("text copy flags", std::to_wstring(g.m_dwTextCopyFlags));
        // Builds a string of one character. Passing the separator to to_wstring would give its
        // code instead, 59 for a semicolon.
        out.emplace_back("list separator", std::wstring(1, g.m_chListSeparator));
        // Both ends share one entry, written with six decimals: a range of 0.5 to 2.0 reads
        // 0.500000..2.000000. A smaller difference than that does not show.
        out.emplace_back("scale range", std::to_wstring(g.m_dMinScale) + L".." + std::to_wstring(g.m_dMaxScale));
        // Two digits, the header's list first: 10 means that only the header has an image list.
        // Just the presence is recorded, so exchanging one list for another leaves the entry
        // unchanged.
        out.emplace_back("image lists",
                         std::to_wstring(g.m_pHeaderImageList != nullptr) + std::to_wstring(g.m_pImageList != nullptr));
        // The last digit tells whether a default class is set, and what stands before it is the
        // number of mapped classes: one mapped class plus a default reads 11.
        out.emplace_back("item classes", std::to_wstring(g.m_mapItemClasses.GetCount()) +
                                             std::to_wstring(g.m_pDefaultItemClass != nullptr));
        out.emplace_back("sort mode", std::to_wstring(g.m_nSortMode));
        out.emplace_back("scroll bars style", std::to_wstring(g.m_nScrollBarsStyle));
        return out;
    }
    // Gives every setting of ReadSettings another value than its default.
    static void ChangeEverySetting(CLxGridCtrl& g, CImageList* images)
    {
        // Flipping needs no knowledge of the default, but it undoes itself: a second call on the
        // same grid would bring the flags back to where they began.
        for (const auto& flag : Flags())
            g.*flag.second = !(g.*flag.second);
        // Adding to the present value makes a change whatever the default is: 0 becomes 7 and -1
        // becomes 6.
        for (const auto& number : Numbers())
            g.*number.second += 7;
        // Appending changes an empty text as well, which becomes a single exclamation mark.
        for (const auto& text : Texts())
            g.*text.second += L"!";
        // From here on the values are fixed, so each one counts as a change only while the default
        // is something else. When a default changes, compare it with the value used here.
        g.m_dwHeaderFlags = 1;
        g.m_dwRowHeaderFlags = 2;
        g.m_dwCopyFlags = 0;
        g.m_dwTextCopyFlags = 0;
        g.m_chListSeparator = L';';
        // The remaining settings go through the grid's public setters, so whatever else those do
        // happens too, unlike the direct writes above.
        g.SetScaleRange(0.5, 2.0);
        // The images pointer must not be null: ReadSettings notes only whether a list is present,
        // so a null would not show as a change.
        g.SetHeaderImageList(images);
        g.SetImageList(images);
        // This call and the next are aimed at the two parts of the "item classes" entry, the
        // number of mapped classes and the default-class digit.
        g.SetColumnItemClass(0, RUNTIME_CLASS(CLxGridItem));
        g.SetDefaultItemClass(RUNTIME_CLASS(CLxGridItem));
        g.SetSortMode(CLxGridCtrl::sortModeRowByRow);
        g.SetScrollBarsStyle(1);
    }

private:
    // A pointer to member names a field without naming a grid, so one table serves any
    // CLxGridCtrl. The vector is built anew for each call, and a range-based for keeps it alive
    // until its loop ends.
    static std::vector<std::pair<std::string, BOOL CLxGridCtrl::*>> Flags()
    {
        using G = CLxGridCtrl;
        // A new BOOL setting needs one line here to be both read and changed. List a member once
        // only: a second entry would make ChangeEverySetting flip it back. The texts are labels
        // for test output and need not match the member's name.
        return {{"header", &G::m_bHeader},
                {"select-all triangle", &G::m_bSelectAllTriangle},
                {"row header", &G::m_bRowHeader},
                {"group-by box", &G::m_bGroupByBox},
                {"vertical scroll bar", &G::m_bVertScrollEnabled},
                {"horizontal scroll bar", &G::m_bHorzScrollEnabled},
                {"horizontal scroll bar always", &G::m_bHorzScrollAlways},
                {"fixed group captions", &G::m_bFixedGroupCaptions},
                {"trim text", &G::m_bTrimText},
                {"trim header text", &G::m_bTrimHeaderText},
                {"preview option", &G::m_bPreviewOption},
                {"value take-over", &G::m_bValueTakeOver},
                {"Enter ends editing", &G::m_bEnterEndsEdit},
                {"read-only", &G::m_bReadOnly},
                {"selection border", &G::m_bSelectionBorder},
                {"edit on click", &G::m_bEditOnClick},
                {"group rows span", &G::m_bGroupRowsSpan},
                {"bar colours", &G::m_bUseBarColors},
                {"greyed", &G::m_bGreyed},
                {"live column resize", &G::m_bLiveColumnResize},
                {"single selection", &G::m_bSingleSel},
                {"whole-row selection", &G::m_bWholeRowSel},
                {"Ctrl-click deselects", &G::m_bCtrlClickDeselects},
                {"click on empty clears", &G::m_bClickEmptyClears},
                {"check-box click selects", &G::m_bCheckBoxClickSelects},
                {"mark sorted column", &G::m_bMarkSortedColumn},
                {"focus frame", &G::m_bFocusFrame},
                {"in-place tooltips", &G::m_bInplaceToolTips},
                {"row marker", &G::m_bRowMarker},
                {"row numbers", &G::m_bRowNumbers},
                {"fill indent", &G::m_bFillIndent},
                {"selection fill one", &G::m_bHighlightFocusedCell},
                {"selection fill two", &G::m_bSelFillOptionTwo},
                {"grid lines to cells", &G::m_bGridLinesToCells},
                {"sort rows", &G::m_bSortRows},
                {"grid lines", &G::m_bGridLines},
                {"tree lines", &G::m_bTreeLines},
                {"expand buttons", &G::m_bShowExpandButtons},
                {"row check boxes", &G::m_bRowCheckBoxes},
                {"alternate rows", &G::m_bAlternateRows},
                {"selection fill three", &G::m_bSelFillOptionThree},
                {"item borders", &G::m_bItemBorders},
                {"underline group rows", &G::m_bUnderlineGroupRows},
                {"split columns across pages", &G::m_bSplitColumnsAcrossPages},
                {"header dragging", &G::m_bHeaderDragAllowed},
                {"column chooser themed", &G::m_bColumnChooserThemed},
                {"wait cursor", &G::m_bWaitCursor},
                {"drag selected items", &G::m_bDragSelectedItems},
                {"drag by border", &G::m_bDragByBorder},
                {"filter menu", &G::m_bFilterMenu},
                {"filter bar", &G::m_bFilterBar},
                {"filter ignores case", &G::m_bFilterIgnoreCase},
                {"accessible value names", &G::m_bAccValueNames}};
    }
    // Takes int members only. A pointer to a member of another type, such as DWORD or double, does
    // not convert to this one, which is why such settings are handled singly in both methods.
    static std::vector<std::pair<std::string, int CLxGridCtrl::*>> Numbers()
    {
        using G = CLxGridCtrl;
        // ChangeEverySetting writes these directly and adds 7 without any range check, so the grid
        // may hold a tree column or command id that matches nothing until the values are put back.
        return {{"wheel line limit", &G::m_nWheelLineLimit},
                {"top margin", &G::m_nTopMargin},
                {"bottom margin", &G::m_nBottomMargin},
                {"tree column", &G::m_nTreeColumn},
                {"list block size", &G::m_nListBlockSize},
                {"filter menu id", &G::m_nFilterMenuId},
                {"filter applied command", &G::m_nFilterAppliedCommand}};
    }
    // The same scheme for CString members. ReadSettings quotes their values and ChangeEverySetting
    // lengthens them.
    static std::vector<std::pair<std::string, CString CLxGridCtrl::*>> Texts()
    {
        using G = CLxGridCtrl;
        return {{"true text", &G::m_strTrueText},
                {"false text", &G::m_strFalseText},
                {"empty message", &G::m_strEmptyMessage},
                {"column chooser empty text", &G::m_strColumnChooserEmpty},
                {"filtered-out message", &G::m_strFilteredOutMessage},
                {"export separator", &G::m_strExportSeparator}};
    }

public:
    // Saved state.
    static CRect& StateChooserRect(CLxGridCtrl& grid) { return grid.m_rectColumnChooser; }
    // Only the recorded state: setting it neither shows nor hides a column chooser window.
    static BOOL& StateChooserVisible(CLxGridCtrl& grid) { return grid.m_bColumnChooserVisible; }
};
