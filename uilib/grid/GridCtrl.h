// CLxGridCtrl and CLxReportCtrl: the members of the grid window that its items, rows and columns use.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/grid/GridColors.h"
#include "uilib/grid/GridColumnsInfo.h"

class CLxGridItem;
class CLxGridRow;
class CLxToolBarImages;

extern const UINT LXM_GRID_ITEM_CHANGED;
extern const UINT LXM_GRID_ADJUST_LAYOUT;

// The (row index, column) of a cell; (-1, -1) is no cell.
struct CLxGridItemID
{
    int m_nRow = -1;
    int m_nColumn = -1;
    CLxGridItemID() = default;
    CLxGridItemID(int row, int column) : m_nRow(row), m_nColumn(column) {}
    bool operator==(const CLxGridItemID& other) const { return m_nRow == other.m_nRow && m_nColumn == other.m_nColumn; }
    BOOL IsNull() const { return m_nRow == -1 && m_nColumn == -1; }
};

// The grid's notification record: item, row index, column, reason.
struct LX_GRID_ITEM_INFO
{
    CLxGridItem* pItem = nullptr;
    int nRow = -1;
    int nColumn = -1;
    DWORD dwReason = 0;
};

class CLxGridCtrl : public CLxWnd
{
    DECLARE_DYNCREATE(CLxGridCtrl)
public:
    CLxGridCtrl();
    ~CLxGridCtrl() override;

    // ---- Columns ----
    virtual CLxGridColumnsInfo& GetColumnsInfo() { return m_Columns; }
    virtual const CLxGridColumnsInfo& GetColumnsInfoConst() const { return m_Columns; }
    int GetColumnCount() const { return m_Columns.GetColumnCount(); }
    // Format bits of a column: 1 right, 2 centre.
    DWORD GetColumnFormat(int column) const;
    int InsertColumn(int index, LPCTSTR caption, int width, int image = -1, BOOL hideCaptionWithImage = FALSE);
    BOOL SetColumnFixedWidth(int column, BOOL fixed) { return m_Columns.SetColumnFixedWidth(column, fixed); }
    virtual int GetColumnMinWidth(int column) const { return m_nRowHeight; }
    virtual int GetFilterIcon(int column) const { return -1; }
    virtual void GetColumnButtonRect(CRect& rect, const CRect& itemRect, int column) const { rect.SetRectEmpty(); }
    virtual BOOL IsFilterCallbackSet(int column) const { return FALSE; }
    virtual void OnFillHeaderItem(CDC* pDC, CRect rect, int column);
    virtual void OnDrawColumnButton(CDC* pDC, CRect rect, int column, BOOL arrowsAllowed) {}
    virtual void OnDrawColumnSortArrow(CDC* pDC, CRect rect, BOOL ascending);
    virtual COLORREF GetTextColor(BOOL selected, BOOL outsideHeader, int column, int reserved) const;
    virtual BOOL IsColumnInSelection(int column, BOOL wholeColumnsOnly) const { return FALSE; }
    virtual BOOL IsAllSelected() const { return FALSE; }
    BOOL MoveColumn(int column, int width);
    virtual const DIRU_GRID_COLOR_DATA::ColorData* GetColumnDataBarColors(int column) const { return nullptr; }
    virtual CLxToolBarImages* GetColumnIconSet(int column, DWORD& options) const { return nullptr; }

    // ---- Rows ----
    virtual CLxGridRow* CreateRowObject();
    virtual CLxGridItem* CreateItem(int row, int column);
    virtual CLxGridRow* CreateRow(int columnCount);
    CLxGridRow* CreateMultiLineRow(int lineCount);
    virtual CLxGridRow* CreateGroupRow(LPCTSTR caption);
    virtual BOOL CanReplaceItem(int row, int column, CRuntimeClass* newItemClass) { return TRUE; }
    // The grid owns the row from here on; answers its index.
    int AddRow(CLxGridRow* row, BOOL postLayout = TRUE);
    int InsertRowAfter(int position, CLxGridRow* row, BOOL redraw);
    int GetRowCount() const { return static_cast<int>(m_arrRows.GetSize()); }
    virtual CLxGridRow* GetRow(int index) const;
    void RemoveAll();
    virtual BOOL IsRowFilteredOut(CLxGridRow* row) const { return FALSE; }
    virtual int GetRowIndent(const CLxGridRow* row) const;
    virtual int GetTreeColumnIndent() const;
    virtual int GetGroupingIndent() const;
    virtual int GetHierarchyLevelOffset() const { return m_nRowHeight; }
    virtual int GetRowHeight() const { return m_nRowHeight; }
    virtual BOOL GetGroupRowText(const CLxGridRow* row, CString& text) const { return FALSE; }
    virtual COLORREF GetGroupTextColor(BOOL selected);
    // Positions every row from the top of the rows area (sorting, grouping and scroll bars are not here).
    virtual void AdjustLayout();

    // ---- Items ----
    virtual CLxGridItem* GetCurSelItem() const { return m_pFocusedItem; }
    virtual CLxGridRow* GetCurSelRow() const { return m_pFocusedRow; }
    void GetCurrentCellId(CLxGridItemID& id) const { id = m_idActive; }
    // Makes the cell current (row and item may be null).
    void SetFocusedCell(CLxGridRow* row, CLxGridItem* item);
    virtual BOOL IsEditable() const { return !m_bReadOnly; }
    virtual BOOL IsEditOnClickEnabled() const { return m_bEditOnClick; }
    virtual BOOL EditItem(CLxGridRow* row, LPPOINT point = nullptr) { return FALSE; }
    BOOL SetBeginEditReason(DWORD reason, BOOL shift = FALSE, BOOL ctrl = FALSE);
    virtual DWORD GetItemChangeFlags(const CLxGridItem* item, DWORD reason) const;
    virtual void OnItemChangedNotify(DWORD selectionMode) {}
    virtual LRESULT OnItemChanged(CLxGridItem* item, int row, int column);
    // Draws a cell text; TRUE when it did not fit.
    virtual BOOL DrawItemText(CDC* pDC, CString text, CRect rect, UINT format, LPCRECT clip = nullptr,
                              BOOL flag = FALSE);
    virtual CRect OnDrawCheckBox(CDC* pDC, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled,
                                 int horzAlign = 0, int vertAlign = 0x20);
    virtual COLORREF OnFillSelectedCell(CDC* pDC, CRect rect, CLxGridItem* item);
    virtual BOOL IsOddRow(const CLxGridItemID& id) const { return (id.m_nRow % 2) == 0; }
    virtual BOOL IsWholeRowSelection() const { return m_bWholeRowSel; }
    virtual BOOL IsGrouping() const { return m_Columns.GetGroupColumnCount() > 0; }
    virtual void RedrawMergedRect(const CRect& rect, CLxGridItem* item);
    virtual void QueueMergedItem(CLxGridItem* item);
    static void EscapeHtmlText(CString& text);
    CFont* GetDefaultFont() const;
    CFont* GetBoldFont(BOOL scaled = TRUE);
    int GetSquareSize() const { return m_nRowHeight; }

    // ---- Defaults a derived list overrides ----
    virtual BOOL IsSorted() const { return m_Columns.GetSortColumnCount() > 0; }
    virtual BOOL IsMarkSortedColumn() const { return m_bMarkSortedColumn; }
    virtual BOOL ValidateItemData(CLxGridRow* row) { return TRUE; }
    virtual BOOL ReservedQueryReturnsTrue() { return TRUE; }
    virtual BOOL IsColumnDragLocked() const { return FALSE; }
    virtual BOOL CanHideColumnByDrag(int column) const { return (m_dwHeaderFlags & 2) != 0; }
    virtual BOOL CanMoveColumnTo(int column, int position) const { return TRUE; }
    virtual BOOL CanDragColumn(int column) const { return TRUE; }
    virtual BOOL IsLayoutSuspended() const { return FALSE; }
    virtual BOOL CanGroupByColumn(int column) { return TRUE; }
    virtual int GetGroupByValueIndex(CLxGridRow* row, int column) { return -1; }
    virtual void GetGroupCaption(int valueIndex, int column, CString& text) { text.Empty(); }
    virtual BOOL CanResizeColumnsOutsideHeader() const { return TRUE; }
    virtual BOOL IsReportStyle() const { return FALSE; }
    virtual BOOL IsPreviewEnabled() const { return FALSE; }
    BOOL UsesOwnAccessibleObject() override { return TRUE; }
    void SetScrollBarsStyle(int style);
    int GetScrollBarsStyle() const { return m_nScrollBarsStyle; }

    // ---- Settings and state (read and written by rows, items and columns) ----
    CString m_strTrueText = L"True";
    CString m_strFalseText = L"False";
    wchar_t m_chListSeparator = L',';
    int m_nRowHeight = 20;
    int m_nLargeRowHeight = 20;
    int m_nGroupRowHeight = 20;
    int m_nButtonWidth = 20;
    int m_nCheckBoxSize = 16;
    CImageList* m_pImageList = nullptr;
    CImageList* m_pHeaderImageList = nullptr;
    HFONT m_hGridFont = nullptr;
    CFont m_fontBold;
    BOOL m_bValueTakeOver = TRUE;
    DWORD m_dwBeginEditReason = 0;
    BOOL m_bEditOnClick = TRUE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bVisualManagerColors = FALSE;
    BOOL m_bGridLines = TRUE;
    BOOL m_bHighlightFocusedCell = FALSE;  // the focused cell is filled as selected too
    BOOL m_bFocusFrame = FALSE;
    BOOL m_bWholeRowSel = FALSE;
    BOOL m_bSingleColumnLayoutOff = FALSE; // one of the layout options that turn the single-column mode off
    BOOL m_bSelFillOptionTwo = TRUE;
    BOOL m_bSelFillOptionThree = TRUE;
    BOOL m_bAlternateRows = TRUE;
    BOOL m_bMarkSortedColumn = FALSE;
    BOOL m_bUseBarColors = FALSE;
    BOOL m_bTrimText = TRUE;
    BOOL m_bTrimHeaderText = TRUE;
    BOOL m_bDeferRepaint = FALSE;          // selection change in progress: items only invalidate
    int m_nHorzScrollOffset = 0;
    CRect m_rectList;
    CRect m_rectHeader;
    CRect m_rectRowHeader;
    CRect m_rectFilterBar;
    BOOL m_bRowHeader = FALSE;
    BOOL m_bFilterBar = FALSE;
    int m_nNextRowIndex = -1;
    int m_nPrintNextRowIndex = -1;
    int m_nExtraTextLines = 0;
    BOOL m_bLayoutDirty = TRUE;
    BOOL m_bLayoutPosted = FALSE;
    BOOL m_bNoRedraw = FALSE;
    BOOL m_bVirtualMode = FALSE;
    CLxGridItem* m_pFocusedItem = nullptr;
    CLxGridRow* m_pFocusedRow = nullptr;
    CLxGridItemID m_idActive;
    int m_nPressedColumn = -1;
    BOOL m_bHeaderDragging = FALSE;
    BOOL m_bHeaderDragSecond = FALSE;
    double m_dScale = 1.0;
    BOOL m_bPrinting = FALSE;
    CDC* m_pPrinterDC = nullptr;
    CRect m_rectPrintPage;
    double m_dPrintScaleX = 1.0;
    double m_dPrintScaleY = 1.0;
    CRect m_rectPrintClip;
    int m_nPrintFirstColumn = 0;
    int m_nPrintLastColumn = 0;
    COLORREF m_clrPrintText = RGB(0, 0, 0);
    int m_nPrintRowHeight = 20;
    int m_nPrintGroupRowHeight = 20;
    BOOL m_bWaitCursor = TRUE;
    BOOL m_bShowExpandButtons = TRUE;
    BOOL m_bRowCheckBoxes = FALSE;
    int m_nTreeColumn = -1;
    BOOL m_bItemBorders = TRUE;
    BOOL m_bUnderlineGroupRows = FALSE;
    BOOL m_bFixedGroupCaptions = FALSE;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bRowNumbers = FALSE;
    BOOL m_bAccValueNames = FALSE;
    DWORD m_dwHeaderFlags = 0xFFFFFFFF;
    int m_nScrollBarsStyle = 0;
    COLORREF m_clrBackground = (COLORREF)-1;
    LxGridColorData m_ColorData;
    CBrush m_brBackground;
    CBrush m_brGroup;
    CBrush m_brSelection;
    CPen m_penHLine;
    CPen m_penVLine;

    // Builds the brushes and pens from the colour set (unset colours make no brush).
    virtual void InitColors();

protected:
    CLxGridColumnsInfo m_Columns;
    CArray<CLxGridRow*, CLxGridRow*> m_arrRows;   // the flat row list in display order; owned
    CList<CLxGridItem*, CLxGridItem*> m_lstMergedItems;
};

// The report control: a grid that never edits and answers its report settings.
class CLxReportCtrl : public CLxGridCtrl
{
    DECLARE_DYNCREATE(CLxReportCtrl)
public:
    CLxReportCtrl();

    int GetTreeColumnIndent() const override { return 0; }
    BOOL IsLayoutSuspended() const override { return FALSE; }
    BOOL CanResizeColumnsOutsideHeader() const override { return FALSE; }
    BOOL IsEditable() const override { return FALSE; }
    BOOL IsWholeRowSelection() const override { return FALSE; }
    BOOL IsReportStyle() const override { return TRUE; }
    BOOL IsPreviewEnabled() const override { return TRUE; }
    int GetGroupingIndent() const override;
};
