// CLxGridColumnsItem and CLxGridColumnsInfo: the column collection of a grid or report control.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxGridCtrl;

class CLxGridRow;

// One cell of the header areas, built for every cell the header, row header and select-all painters draw.
struct DIRU_GRID_HEADER_CELL
{
    int kind = 1;          // 1 column header item, 2 row header cell, 3 select-all corner
    int state = 1;         // 1 normal, 2 highlighted, 3 pressed
    BOOL selected = FALSE;
    CRect rect;
    CRect borderOffsets;   // handed to the look with the cell
    CRect clipOffsets;     // the cell's clip is its rectangle grown by these
    int column = 0;        // kind 1
    CLxGridRow* row = nullptr; // kind 2; none for the filter bar's row header part
};

// What a whole header item painter is asked to draw.
struct DIRU_GRID_HEADER_PARAMS
{
    CString text;
    int image = -1;             // in the header image list; -1 none
    UINT alignment = 0;         // 2 centre (tested first), 1 right, else left
    BOOL multiLine = FALSE;
    int column = -1;            // outside the column range: no sort, button or column state
    int textMargin = 0;
    int arrowMargin = 0;
    int indent = 0;             // moves the content right (header only)
    BOOL outsideHeader = FALSE;
    BOOL imageFixedLeft = FALSE;
    BOOL honourHiddenText = FALSE;
    BOOL noImage = FALSE;
    BOOL noSortArrow = FALSE;
    BOOL noButton = FALSE;
    BOOL noColumnState = FALSE;
    BOOL textCut = FALSE;       // out: the caption did not fit
};

// One column description.
class CLxGridColumnsItem : public CObject
{
public:
    CLxGridColumnsItem() = default;
    ~CLxGridColumnsItem() override;

    BOOL m_bShownWidth = TRUE;      // the stored width is the natural width
    int m_nWidth = 0;               // unscaled pixels
    CString m_strName;
    BOOL m_bHideNameWithImage = FALSE;
    DWORD m_dwAlign = 0;            // cells: 0 left, 1 right, 2 centre
    DWORD m_dwHeaderAlign = 0;      // header: as above, 0x1000 image right of the caption
    BOOL m_bVisible = TRUE;
    int m_nImage = -1;
    BOOL m_bFixedWidth = FALSE;
    BOOL m_bPreviewStart = TRUE;
    BOOL m_bHeaderMultiLine = FALSE;
    BOOL m_bHeaderTruncated = FALSE;
    DWORD m_dwReserved = 0;
    int m_nStretchedWidth = 0;
    CWnd* m_pFilterEdit = nullptr;  // owned: its window is destroyed and the object deleted with the column
};

class CLxGridColumnsInfo : public CObject
{
public:
    CLxGridColumnsInfo() = default;
    ~CLxGridColumnsInfo() override;
    CLxGridColumnsInfo(const CLxGridColumnsInfo&) = delete;
    CLxGridColumnsInfo& operator=(const CLxGridColumnsInfo&) = delete;

    void SetOwnerGrid(CLxGridCtrl* grid) { m_pGrid = grid; }
    CLxGridCtrl* GetOwnerGrid() const { return m_pGrid; }

    // Columns. InsertColumn answers the index, or -1 for an index outside 0..count.
    int InsertColumn(int index, LPCTSTR name, int width, int image = -1, BOOL hideNameWithImage = FALSE);
    void DeleteAllColumns();
    int GetColumnCount(BOOL visibleOnly = FALSE) const;
    LPCTSTR GetColumnName(int column) const;
    int GetColumnImage(int column) const;
    BOOL IsTextHidden(int column) const;
    int GetColumnAlign(int column) const;
    int GetHeaderAlign(int column) const;
    BOOL IsHeaderMultiLine(int column) const;
    BOOL IsHeaderTextTruncated(int column) const;
    BOOL IsColumnVisible(int column) const;
    BOOL IsColumnFixedWidth(int column) const;
    BOOL IsColumnResizable(int column) const { return !IsColumnFixedWidth(column); }
    BOOL IsPreviewStartColumn(int column) const;
    CWnd* GetColumnFilterEdit(int column) const;
    BOOL SetHeaderTextTruncated(int column, BOOL truncated);
    BOOL SetColumnFixedWidth(int column, BOOL fixed);
    BOOL SetColumnVisible(int column, BOOL visible);
    // Direct access to a description; null for an index out of range.
    CLxGridColumnsItem* GetColumn(int column) const;

    // Widths (zoomed on reading, unzoomed on storing).
    int GetColumnWidth(int column) const;
    int GetDefaultColumnWidth(int column) const;
    int GetColumnMinWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    BOOL ClampResizeWidth(int column, int& width) const;
    BOOL GetResizeRange(int column, int& minWidth, int& maxWidth) const;
    void RecalcColumnWidths(int availableWidth, int anchorColumn = -1);
    void RecalcFrozenWidth();
    BOOL IsFrozenColumn(int column) const;
    int GetPreviewStartOffset() const;
    int GetTotalWidth() const { return m_nTotalWidth; }
    void SetStretchMode(BOOL stretch) { m_bStretch = stretch; }
    BOOL IsStretchMode() const { return m_bStretch; }
    void SetFrozenColumnCount(int count) { m_nFrozenCount = count; }
    int GetFrozenColumnCount() const { return m_nFrozenCount; }
    BOOL HasFrozenColumns() const { return m_nFrozenCount > 0; }
    int GetFrozenWidth() const { return m_nFrozenWidth; }

    // Display order of the visible columns.
    int GetOrderEnd() const;
    int GetNextVisibleColumn(int& pos) const;
    int GetColumnPosition(int column) const;
    int GetColumnAtPosition(int position) const;
    int GetFirstVisibleColumn() const;
    int GetLastVisibleColumn() const;
    int GetColumnOrderArray(int* columns, int count = -1) const;
    BOOL ChangeColumnOrder(int newPosition, int column);

    // Sorting and grouping.
    void SetSortColumn(int column, BOOL ascending = TRUE, BOOL add = FALSE);
    // TRUE when the column had a direction.
    BOOL RemoveSortColumn(int column);
    int GetColumnSortState(int column) const;
    int GetSortColumn() const;
    int GetSortColumnCount() const;
    int GetSortKeys(int* keys, int count = -1) const;
    void EnableMultipleSort(BOOL enable) { m_bMultipleSort = enable; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    int InsertGroupColumn(int position, int column);
    BOOL RemoveGroupColumn(int column);
    int GetGroupColumnCount() const { return static_cast<int>(m_lstGroupColumns.GetCount()); }
    int GetGroupColumn(int position) const;
    int GetGroupColumnPos(int column) const;
    BOOL IsGroupColumn(int column) const { return GetGroupColumnPos(column) >= 0; }
    CArray<int, int>& SortPriority() { return m_arrSortPriority; }
    // The collections that a grid's saved state holds.
    CArray<int, int>& ColumnOrder() { return m_arrOrder; }
    CList<int, int>& GroupColumns() { return m_lstGroupColumns; }
    CMap<int, int, int, int>& SortColumns() { return m_mapSortColumns; }

    // Header.
    void EnableHeaderCheckBox(BOOL enable) { m_bHeaderCheckBox = enable; }
    BOOL IsHeaderCheckBox() const { return m_bHeaderCheckBox; }
    void SetHeaderCheckState(int state);
    int GetHeaderCheckState() const { return m_nHeaderCheckState; }
    void GetColumnRect(int column, RECT& rect) const;
    int HitTestColumn(int x, int y, BOOL bordersOnly = FALSE, int tolerance = 2, int* hit = nullptr) const;
    virtual void DrawColumn(CDC* pDC, int column, CRect rect, int textMargin, int arrowMargin, BOOL printing,
                            BOOL noSortArrow, BOOL outsideHeader);
    virtual void PrintColumn(CDC* pDC, int column, CRect rect, CRect clip);
    virtual void GetHeaderTooltip(int column, CPoint point, CString& text) const;
    virtual void OnColumnsChanged() {}

    BOOL m_bImagesInDrag = FALSE;
    int m_nHotColumn = -1;
    int m_nHotButtonColumn = -1;
    BOOL m_bHeaderDrawn = TRUE;

private:
    double Zoom() const;
    int NaturalWidth(const CLxGridColumnsItem* item, int column) const;
    int Indents() const;
    void RenumberFrom(int index);
    void ResetOrder();
    void StretchToMinimum(int anchorPos);
    void StretchByRatio(int room, int natural, int fixed, int anchorPos);
    int DrawColumnImage(CDC* pDC, int column, CRect& rect, int arrowRoom, int textMargin, BOOL outsideHeader);
    // The size of the image an item of the column draws; empty when it draws none.
    CSize ColumnImageSize(int column, BOOL outsideHeader) const;
    // The sort glyph above the image of a column too narrow for the image beside a whole arrow square.
    void DrawNarrowSortGlyph(CDC* pDC, const CRect& itemRect, int imageHeight, BOOL ascending);
    void DrawColumnCaption(CDC* pDC, int column, const CRect& rect, int textMargin, BOOL outsideHeader,
                           BOOL printing);

    CArray<CLxGridColumnsItem*, CLxGridColumnsItem*> m_arrColumns;
    CMap<int, int, int, int> m_mapSortColumns;
    CList<int, int> m_lstGroupColumns;
    CArray<int, int> m_arrOrder;
    CArray<int, int> m_arrSortPriority;
    BOOL m_bHeaderCheckBox = FALSE;
    int m_nHeaderCheckState = 0;
    BOOL m_bStretch = FALSE;
    int m_nTotalWidth = 0;
    BOOL m_bMultipleSort = FALSE;
    int m_nFrozenCount = -1;
    int m_nFrozenWidth = 0;
    CLxGridCtrl* m_pGrid = nullptr;
};
