// CLxGridCtrl: the grid window, its members, its overridable operations, rows and layout.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/InplaceToolTipCtrl.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/grid/GridColors.h"
#include "uilib/grid/GridColumnsInfo.h"
#include "uilib/grid/GridDropTarget.h"
#include "uilib/grid/GridVirtual.h"

#include <vector>

class CLxGridItem;
class CLxGridRow;
class CLxGridFilter;
class CLxGridFilterEdit;
struct DIRU_FILTER_COLUMN_INFO;
class CLxGridSerializeManager;
class CLxHeaderItemDragWnd;
class CLxHeaderItemDropWnd;
class COleDataObject;
class CPrintInfo;
class CLxGridPage;
struct GridFindParams;
struct LxGridTextSortKeys;
struct LxGridPaintBuffer;
struct LxGridPrintJob;

// Frees a grid's off-screen picture kept between paints; null is fine.
void LxFreeGridPaintBuffer(LxGridPaintBuffer*& buffer);
// Frees a grid's print job; null is fine.
void LxFreeGridPrintJob(LxGridPrintJob*& job);

extern const UINT LXM_GRID_ITEM_CHANGED;
extern const UINT LXM_GRID_ITEM_BEGININPLACEEDIT;
extern const UINT LXM_GRID_ITEM_ENDINPLACEEDIT;
extern const UINT LXM_GRID_SEL_CHANGED;
extern const UINT LXM_GRID_ITEM_DBLCLICK;
extern const UINT LXM_GRID_ON_HIDE_COLUMNCHOOSER;
extern const UINT LXM_GRID_BEGINDRAG;
extern const UINT LXM_GRID_COLUMN_CLICK;
extern const UINT LXM_GRID_ROW_CHECKBOX_CLICK;
extern const UINT LXM_GRID_HEADERCHECKBOX_CLICK;
extern const UINT LXM_GRID_ADJUST_LAYOUT;
extern const UINT LXM_GRID_FIND_RESULT;
extern const UINT LXM_GRID_COLUMN_BTN_CLICK;
extern const UINT LXM_GRID_SCALE_CHANGED;
// Posted to the owner when a sort or a grouping ran out of memory and was given up (the rows stay, every one of them,
// in the order kept): wParam what was given up (CLxGridCtrl::orderGroupingGivenUp, orderSortGivenUp), lParam the
// grid's window.
extern const UINT LXM_GRID_ORDER_OUT_OF_MEMORY;

// The (row index, column) of a cell; (-1, -1) is no cell.
struct CLxGridItemID
{
    int m_nRow = -1;
    int m_nColumn = -1;
    CLxGridItemID() = default;
    CLxGridItemID(int row, int column) : m_nRow(row), m_nColumn(column) {}
    bool operator==(const CLxGridItemID& other) const { return m_nRow == other.m_nRow && m_nColumn == other.m_nColumn; }
    BOOL IsNull() const { return m_nRow == -1 && m_nColumn == -1; }
    // (-2, -2) stands for everything; any other pair with both parts negative for no cell.
    BOOL IsAll() const { return m_nRow == -2 && m_nColumn == -2; }
    BOOL IsNoCell() const { return m_nRow < 0 && m_nColumn < 0 && !IsAll(); }
    BOOL IsRow() const { return m_nRow >= 0 && m_nColumn < 0; }
    BOOL IsColumn() const { return m_nRow < 0 && m_nColumn >= 0; }
};

// A rectangle of cells: columns left and right, rows top and bottom.
struct CLxGridRange
{
    int m_nLeft = -1;
    int m_nTop = -1;
    int m_nRight = -1;
    int m_nBottom = -1;
    CLxGridRange() = default;
    CLxGridRange(int left, int top, int right, int bottom) : m_nLeft(left), m_nTop(top), m_nRight(right),
                                                             m_nBottom(bottom) {}
    bool operator==(const CLxGridRange& o) const
    {
        return m_nLeft == o.m_nLeft && m_nTop == o.m_nTop && m_nRight == o.m_nRight && m_nBottom == o.m_nBottom;
    }
    // Puts the smaller of each pair first.
    void Normalize();
};

// Mode bits of CLxGridCtrl::SetCurSel.
constexpr DWORD DIRU_GRID_SEL_ALL = 0x1;      // select everything
constexpr DWORD DIRU_GRID_SEL_ROWS = 0x2;     // a new or extended range spans all columns
constexpr DWORD DIRU_GRID_SEL_COLUMNS = 0x4;  // a new or extended range spans all rows
constexpr DWORD DIRU_GRID_SEL_SELECT = 0x8;   // by program or keyboard
constexpr DWORD DIRU_GRID_SEL_FOCUS = 0x10;   // only move the focused cell inside the selection
constexpr DWORD DIRU_GRID_SEL_CLICK = 0x20;   // by mouse click
constexpr DWORD DIRU_GRID_SEL_DRAG = 0x40;    // extend by dragging
constexpr DWORD DIRU_GRID_SEL_NEW = 0x80;     // drop the selection, start one new range
constexpr DWORD DIRU_GRID_SEL_EXTEND = 0x100; // the last range spans from the focused cell to the target
constexpr DWORD DIRU_GRID_SEL_ADD = 0x200;    // add a range, keep the others
constexpr DWORD DIRU_GRID_SEL_TOGGLE = 0x400; // cut an already selected target out

// WM_NOTIFY record (codes -100 before, -101 after) for a range being selected or deselected.
struct DIRU_GRID_SELRANGE_NOTIFY
{
    NMHDR hdr;
    int nTop;
    int nLeft;
    int nBottom;
    int nRight;
    BOOL bSelected;
};

// The row filter callback: a non-zero answer hides the row (wParam, a CLxGridRow*).
typedef LRESULT(CALLBACK* LX_GRID_FILTER_CALLBACK)(WPARAM row, LPARAM param);

// One filter-bar text: the column and the text looked for (lower-cased when the grid ignores case).
struct DIRU_GRID_FILTER_PARAM {
    int nColumn = -1;
    CString strText;
    BOOL IsEmpty() const { return nColumn == -1 || strText.IsEmpty(); }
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

    // WM_NOTIFY codes of DIRU_GRID_SELRANGE_NOTIFY: a range is about to change, a range changed.
    static constexpr UINT selRangeChangingCode = static_cast<UINT>(-100);
    static constexpr UINT selRangeChangedCode = static_cast<UINT>(-101);
    // End-edit reasons: vertical scrolling (the value is taken over); horizontal scrolling, resizing or zooming.
    static constexpr DWORD endEditByVertScroll = 0x40004;
    static constexpr DWORD endEditByLayoutChange = 0x40002;
    // End-edit reasons: the focus left the grid, a click outside the editor, Escape (the edit is cancelled).
    static constexpr DWORD endEditByFocusLoss = 0x10004;
    static constexpr DWORD endEditByOutsideClick = 0x20004;
    static constexpr DWORD endEditByEscape = 0x402;
    // Begin-edit reasons: a click on the value, a double click on the row, a typed character, a value set by the
    // program while its editor was open.
    static constexpr DWORD beginEditByClick = 0x8000;
    static constexpr DWORD beginEditByDblClick = 0x18000;
    static constexpr DWORD beginEditByChar = 0x20000;
    static constexpr DWORD beginEditByValueSet = 0x4000;
    // Control id of an item's in-place combo box, whose notifications reach the grid.
    static constexpr UINT inplaceComboId = 32766;
    // The kind of the grid's header tooltip in the library's tooltip factory.
    static constexpr UINT gridToolTipKind = 8192;
    // The library's PNG strip of the default icon-set indicators, 14 x 14 each.
    static constexpr UINT indicatorImagesId = 17303;
    // Header flags (EnableHeader): columns move by dragging their header item, a header item dragged out of the
    // header hides its column, a click on a header item sorts, a click selects the column; all set by default.
    static constexpr DWORD headerDragMovesColumn = 0x1;
    static constexpr DWORD headerDragOutHides = 0x2;
    static constexpr DWORD headerClickSorts = 0x4;
    static constexpr DWORD headerClickSelects = 0x8;
    static constexpr DWORD headerAllFlags = 0xFFFFFFFF;
    // Row header flags: a press on a row selected as a whole drags the selected rows, a click selects the row.
    static constexpr DWORD rowHeaderDragsSelection = 0x1;
    static constexpr DWORD rowHeaderClickSelects = 0x8;
    // Export and copy flags: item text and background colours as HTML styles; a first line of column names.
    static constexpr DWORD exportQuoted = 0x1;
    static constexpr DWORD exportTabs = 0x2;
    static constexpr DWORD exportHtml = 0x10;
    static constexpr DWORD exportTextColorStyle = 0x100;
    static constexpr DWORD exportBackColorStyle = 0x200;
    static constexpr DWORD exportColumnNames = 0x1000;
    // Bits added to an edit reason while Shift or Ctrl is down.
    static constexpr DWORD editReasonShift = 0x1000;
    static constexpr DWORD editReasonCtrl = 0x2000;

    // ==== The overridable operations, in their declared order ====

    // Row header and zoom.
    virtual void SetRowHeaderWidth();
    virtual void OnScaleChanged(double oldScale);

    // Filter bar and column filters.
    virtual CLxGridFilter* CreateFilter();
    // The column's distinct cell texts (ordinal order when sorted); answers their number.
    virtual int GetColumnValueList(int column, CStringList& values, BOOL sorted = TRUE, BOOL visibleOnly = FALSE);
    virtual void SetColumnFilterText(int column, LPCTSTR text);
    virtual void ClearFilterBar();
    virtual void SetFilterBarFocusColumn(int column);
    virtual void MoveFilterBarFocus(BOOL backward);

    // Sorting.
    virtual void SetSortColumn(int column, BOOL ascending = TRUE, BOOL add = FALSE);
    virtual void ToggleColumnSort(int column);
    BOOL RemoveSortColumn(int column);
    BOOL IsMultipleSort() const { return m_Columns.IsMultipleSort(); }
    void EnableMultipleSort(BOOL enable) { m_Columns.EnableMultipleSort(enable); }
    int InsertGroupColumn(int position, int column);
    BOOL RemoveGroupColumn(int column);
    virtual BOOL IsSorted() const { return m_Columns.GetSortColumnCount() > 0; }
    virtual BOOL IsMarkSortedColumn() const { return m_bMarkSortedColumn; }
    // Sort modes: the rows are sorted as an array and then grouped (the default), or each row in turn inserts
    // itself at its sorted place under the group rows it needs (CLxGridRow::InsertSorted, InsertGrouped).
    static constexpr int sortModeArray = 0;
    static constexpr int sortModeRowByRow = 1;
    // Takes effect at the next layout, which sorts the rows again; an unknown mode is the default.
    void SetSortMode(int mode);
    int GetSortMode() const { return m_nSortMode; }
    // What a sort pass that ran out of memory gave up; the grid's sort and group columns no longer name it.
    static constexpr UINT orderGroupingGivenUp = 0x1;
    static constexpr UINT orderSortGivenUp = 0x2;
    // An automatic group row of the given grouping level for the row's value in the column, expanded as the group
    // row of the previous pass that held the row at that level was (with levelsUp of 0 or more: the one that many
    // levels above the group row that held the row itself); the grid owns it until the next grouping.
    CLxGridRow* MakeAutoGroupRow(CLxGridRow* row, int column, int level, int levelsUp = -1);

    // Columns, rows and the current cell.
    virtual CLxGridColumnsInfo& GetColumnsInfo() { return m_Columns; }
    virtual const CLxGridColumnsInfo& GetColumnsInfoConst() const { return m_Columns; }
    virtual void RemoveAll();
    // Changes the selection by the mode bits (DIRU_GRID_SEL_*); FALSE when the request did nothing.
    virtual BOOL SetCurSel(CLxGridItemID id, DWORD flags = 0, BOOL redraw = TRUE);
    virtual void EnsureVisible(CLxGridRow* row, BOOL expandParents = FALSE);
    // The colour popup of the focused colour cell reports its choice and its closing here.
    virtual void OnCloseColorPopup();
    virtual void UpdateColorItem(COLORREF color);
    virtual void DeleteAllColumns();
    virtual LRESULT OnItemChanged(CLxGridItem* item, int row, int column);
    virtual BOOL OnBeginDrag(int x, int y);
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Row and item factories.
    virtual CLxGridRow* CreateGroupRow(LPCTSTR caption);
    virtual CLxGridRow* CreateRow(int columnCount);
    virtual CLxGridRow* CreateRowObject();
    virtual CLxGridRow* CreateCaptionRow(LPCTSTR caption);
    virtual CLxGridRow* CreateMultiLineRow(int lineCount);
    virtual CLxGridItem* CreateItem(int row, int column);
    virtual BOOL CanReplaceItem(int row, int column, CRuntimeClass* newItemClass) { return TRUE; }

    // Notifications, in-place editing and row geometry.
    virtual void OnLayoutChanged() {}
    virtual void OnSelChanged(const CLxGridRow* newRow, const CLxGridRow* oldRow) {}
    // Opens the editor of the row's focused item (with a point: the item under it); FALSE when none opened.
    virtual BOOL EditItem(CLxGridRow* row, LPPOINT point = nullptr);
    virtual void DoClickValue(CPoint point);
    // Ends in-place editing; without an open editor there is nothing to end and the answer is TRUE.
    virtual BOOL EndEditItem(BOOL takeValue = TRUE);
    virtual BOOL ValidateItemData(CLxGridRow* row) { return TRUE; }
    // Paints one row; FALSE when it lies below the part being repainted.
    virtual BOOL OnDrawRow(CDC* pDC, CLxGridRow* row);
    // Adds the height of all rows to rect.top, stores it as rect.bottom and answers it.
    virtual int GetTotalItemsHeight(CRect& rect);
    virtual void AdjustLayout();
    // The layout of AdjustLayout for a list that has only had rows added at its end since its last layout (as
    // a listing fills it): the rows measured then keep their tops and only the added ones are walked. A sorted,
    // grouped or filtered list, and one changed otherwise meanwhile, is walked whole. TRUE when only the added
    // rows were walked.
    BOOL AdjustLayoutForAddedRows();
    virtual BOOL IsReportStyle() const { return FALSE; }
    // TRUE for a report control (with or without its preview style): its rows are one line, its header
    // captions show a selection only with the whole grid selected, and its cells print without frames.
    BOOL IsReportControl() const;
    virtual CRect GetRowPreviewRect(CLxGridRow* row) const { return CRect(); }
    virtual int GetTreeColumnIndent() const;
    virtual int GetGroupingIndent() const;
    virtual int GetHierarchyLevelOffset() const { return m_nRowHeight; }
    virtual int GetRowHeight() const { return m_nRowHeight; }
    virtual void OnHookFirst(DWORD, DWORD) {}
    virtual void OnHookSecond(DWORD, DWORD) {}
    virtual BOOL ReservedQueryReturnsTrue(DWORD = 0, DWORD = 0) { return TRUE; }

    // Printing (GridPrint.cpp), driven by the framework's sequence: OnBeginPrinting, CreatePrinterFonts,
    // OnPreparePrintPages, then OnPrint once per page, DeletePrinterFonts.
    virtual BOOL CreatePrinterFonts(CDC* pDC, CPrintInfo* info);
    virtual void DeletePrinterFonts(CDC* pDC, CPrintInfo* info);
    virtual void OnPrint(CDC* pDC, CPrintInfo* info);
    virtual void ReservePrintHeader(CDC* pDC, CPrintInfo* info);
    virtual void ReservePrintFooter(CDC* pDC, CPrintInfo* info);
    // Half an inch on every side.
    virtual CRect GetPrintMargins(CDC* pDC, CPrintInfo* info);
    virtual void OnBeginPrinting(CPrintInfo* info, int firstRow, int lastRow);
    // Lays the grid out on the page; answers the number of pages.
    virtual int OnPreparePrintPages(CDC* pDC, CPrintInfo* info);
    virtual void OnPreparePrintPage(CDC* pDC, CPrintInfo* info);
    virtual int CalcPrintPages(CDC* pDC, CPrintInfo* info);
    // Appends the pages of one row band cut into column bands; answers how many.
    virtual int CalcPrintPage(const CLxGridPage& page, const CRect& rect);
    virtual BOOL IsPrintPageBreakBefore(int column) const { return FALSE; }
    virtual BOOL CanSplitColumnAcrossPages(int column) const { return m_bSplitColumnsAcrossPages; }
    // FALSE when the row lies below the page.
    virtual BOOL OnPrintRow(CDC* pDC, CPrintInfo* info, CLxGridRow* row);

    // Column header dragging.
    virtual BOOL HideColumnWhenGrouped(int column) const { return FALSE; }
    virtual BOOL CanHideColumnByDrag(int column) const { return (m_dwHeaderFlags & headerDragOutHides) != 0; }
    virtual BOOL CanMoveColumnTo(int column, int position) const { return TRUE; }
    virtual BOOL CanDragColumn(int column) const { return TRUE; }

    // Clipboard and drag data, items dragging and state.
    // Archive hooks of the transfer record (GridDragDrop.cpp): a row or item read from the archive, owned by the
    // caller, or null; the replace and add hooks delete the item they read unless they keep it.
    virtual CLxGridRow* LoadRowFromArchive(CArchive& ar, int index);
    virtual CLxGridItem* LoadItemFromArchive(CArchive& ar, int row, int column);
    virtual BOOL ReplaceItemFromArchive(CArchive& ar, CLxGridRow* row, int column, BOOL testOnly);
    virtual BOOL AddItemFromArchive(CArchive& ar, CLxGridRow* row, int column, BOOL testOnly);
    virtual BOOL CreateSerializeManager();
    // The drop target's notifications: the drop effect the grid answers (0 none, 1 copy, 2 move).
    virtual DWORD BeginDragItems(COleDataObject* data, DWORD keys, CPoint point);
    virtual void EndDragItems();
    virtual DWORD DragItems(COleDataObject* data, DWORD keys, CPoint point);
    virtual BOOL DropItems(COleDataObject* data, DWORD effect, CPoint point);
    // Scrolls one line when the point is within a row height of an edge of the list (GridDragDrop.cpp);
    // answers the drop effect, always none.
    virtual DWORD DragScroll(DWORD keys, CPoint point);
    // Saved state (GridState.cpp): the key of one grid's state below the workspace, empty without one.
    virtual CString GetRegistrySection(LPCTSTR profile, int index);
    virtual BOOL LoadState(LPCTSTR profile = nullptr, int index = -1);
    virtual BOOL SaveState(LPCTSTR profile = nullptr, int index = -1);
    virtual BOOL ReservedQueryReturnsTrueSecond() { return TRUE; }

    // Export and clipboard commands.
    // The range (column indexes, rows of the list in use) appended as an HTML table or as delimited text.
    virtual void ExportRangeToHtml(CString& html, const CLxGridRange& range, DWORD flags);
    virtual void ExportAllToHtml(CString& html, DWORD flags);
    virtual void ExportRowToHtml(CLxGridRow* row, CString& html, DWORD flags);
    virtual void EscapeHtmlText(CString& text) const;
    virtual void ExportAllToText(CString& text, DWORD flags);
    virtual void ExportRangeToText(CString& text, const CLxGridRange& range, DWORD flags);
    virtual void QuoteTextForExport(CString& text, DWORD flags) const;
    virtual void GetExportSeparator(CString& separator, DWORD flags) const;
    // Clipboard commands; each answers whether it did its work.
    virtual BOOL Cut(DWORD flags = (DWORD)-1);
    virtual BOOL Copy(DWORD flags = (DWORD)-1);
    virtual BOOL Paste();
    virtual BOOL ClearSelectedItems(BOOL confirm = TRUE);
    virtual BOOL DeleteSelectedRows();
    virtual BOOL CanPaste();
    virtual BOOL CanCopy();
    virtual BOOL IsClipboardFormatAvailable();
    virtual BOOL CanClear() { return CanClearConst(); }
    virtual BOOL CanClearConst() const { return !m_bReadOnly && !m_idActive.IsNoCell(); }
    // Ask the user (OK and Cancel) about the cells, the first holding a value given; TRUE for OK.
    virtual BOOL ConfirmClearItems(CLxGridItem* item);
    virtual BOOL ConfirmReplaceItems(CLxGridItem* item);
    virtual BOOL CopyHtmlToClipboard();
    virtual BOOL CopyTextToClipboard();

    // Find (GridFind.cpp): flags are the find dialog's (FR_DOWN, FR_WHOLEWORD, FR_MATCHCASE), mode 0x1 by
    // columns, 0x2 whole cell, 0xF0 scope (0x10 cells, 0x20 preview texts).
    virtual BOOL OpenFindDialog(BOOL findOnly = TRUE);
    virtual void CloseFindDialog();
    virtual BOOL Find(LPCTSTR text, DWORD flags, DWORD mode);
    virtual void OnPrepareFindText(CString& text) {}
    virtual LRESULT OnFindResult(LPCTSTR text);
    virtual LRESULT SelectFoundItem(LPCTSTR text, int row, int column);
    CWnd* GetFindDialog() const { return m_pFindDialog; }

    // Set-up, colours and row height.
    virtual int UpdateItemsState();
    virtual BOOL IsLayoutSuspended() const { return FALSE; }
    virtual void InitDefaults();
    virtual void InitControl();
    virtual void InitColors();
    virtual void CleanUpColors();
    virtual void SetRowHeight();

    // Painting.
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnFillSelItem(CDC* pDC, CRect rect, CLxGridItem* item);
    virtual void OnFillLeftOffset(CDC* pDC, CRect rect, CLxGridRow* row, BOOL drawBorder = TRUE);
    virtual BOOL IsOddRow(const CLxGridItemID& id) const { return (id.m_nRow % 2) == 0; }
    // The whole control in one buffered pass; each area has its own painter.
    virtual void OnDraw(CDC* pDC);
    virtual void OnDrawList(CDC* pDC);
    virtual void OnDrawGroupByBox(CDC* pDC, CRect rect);
    virtual void OnDrawHeader(CDC* pDC);
    virtual void OnDrawSortGlyph(CDC* pDC, CRect rect, BOOL ascending);
    virtual void OnFillHeaderBackground(CDC* pDC, CRect rect);
    virtual void OnDrawHeaderItemFace(CDC* pDC, CRect rect, int column);
    // -1 keeps the current colour.
    virtual COLORREF GetHeaderTextColor(BOOL selected, BOOL outsideHeader, int column,
                                        const DIRU_GRID_HEADER_PARAMS* params) const;
    virtual void OnFillRowHeaderBackground(CDC* pDC, CRect rect);
    virtual void OnDrawRowHeaderItem(CDC* pDC, CLxGridRow* row);
    virtual void OnDrawSelectAllArea(CDC* pDC);
    virtual void OnDrawLineNumber(CDC* pDC, CLxGridRow* row, CRect rect, BOOL selected, BOOL pressed);
    virtual void OnDrawTreeLine(CDC* pDC, CLxGridRow* row, CRect rect);
    virtual void OnDrawFilterBar(CDC* pDC);
    // Each fills its strip (GetTopMarginRect, GetBottomMarginRect).
    virtual void OnFillTopMargin(CDC* pDC);
    virtual void OnFillBottomMargin(CDC* pDC);
    virtual void OnDrawSelectionBorder(CDC* pDC);
    virtual void OnDrawDropMarker(CDC* pDC);
    virtual void OnDrawDragArea(CDC* pDC);
    // Draws a check box aligned in the rectangle and writes the box drawn back into it.
    virtual void DrawCheckBox(CDC* pDC, CRect& rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled,
                              int horzAlign = 0, int vertAlign = 0x20);
    // A whole header item from its parameter record, on the screen and on the printer.
    virtual void OnDrawHeaderItem(CDC* pDC, CRect rect, DIRU_GRID_HEADER_PARAMS* params);
    virtual void OnPrintHeaderItemEx(CDC* pDC, CRect rect, CRect clip, DIRU_GRID_HEADER_PARAMS* params);
    virtual void OnDrawHeaderAreaCell(CDC* pDC, DIRU_GRID_HEADER_CELL& cell);
    virtual void OnDrawHeaderAreaBorder(CDC* pDC, DIRU_GRID_HEADER_CELL& cell);
    virtual void GetGridLineOffsets(CRect& borderOffsets, CRect& clipOffsets,
                                    const DIRU_GRID_HEADER_CELL& cell) const;
    virtual CRect GetSelectionBounds();

    // Area rectangles.
    virtual BOOL GetPrintHeaderRect(CDC* pDC, CPrintInfo* info, CRect& rect) { return FALSE; }
    virtual BOOL GetPrintFooterRect(CDC* pDC, CPrintInfo* info, CRect& rect) { return FALSE; }
    virtual CRect GetGroupByBoxRect(CDC* pDC, const CRect& client);
    virtual CRect GetHeaderRect(CDC* pDC, const CRect& client);
    virtual CRect GetFilterBarRect(CDC* pDC, const CRect& client);
    virtual CRect GetRowHeaderRect(CDC* pDC, const CRect& client);
    virtual CRect GetSelectAllAreaRect(CDC* pDC, const CRect& client);
    virtual CRect GetListRect(CDC* pDC, const CRect& client);

    // Printing of the areas.
    virtual void InitPrintColors();
    virtual void OnPrintHeader(CDC* pDC, CPrintInfo* info);
    virtual void OnPrintRowHeaderItem(CDC* pDC, CPrintInfo* info, CLxGridRow* row);
    virtual void OnPrintSelectAllArea(CDC* pDC, CPrintInfo* info);
    virtual void OnPrintLineNumber(CDC* pDC, CPrintInfo* info, CLxGridRow* row, CRect rect);
    virtual void OnPrintList(CDC* pDC, CPrintInfo* info);

    // Header and row header input.
    // Clipboard and editing keys as messages to the open editor; TRUE when one was sent.
    virtual BOOL SendCharToInplaceEditor(UINT key);
    virtual BOOL CanResizeColumnsOutsideHeader() const { return TRUE; }
    virtual void OnRowCheckBoxClick(CLxGridRow* row);
    virtual void OnHeaderCheckBoxClick(int column);
    virtual void OnHeaderColumnDblClick(int column) {}
    virtual void OnHeaderColumnClick(int column);
    virtual void OnHeaderColumnRightClick(int column) {}
    virtual void GetHeaderTooltip(int column, CPoint point, CString& text) const;
    virtual BOOL IsRowFilteredOut(CLxGridRow* row) const;
    virtual BOOL HasColumnFilterButton(int column) const { return m_bFilterEnabled; }
    // The sort image of a column (0 none, 1 ascending, 2 descending) or -1 when the strip lacks it.
    virtual int GetHeaderSortImage(int column, BOOL showSort) const;
    // A column button (framed sort image) or, without images, the sort glyph.
    virtual void OnDrawSortArrow(CDC* pDC, CRect rect, int column, BOOL showSort);
    // A press on a column's filter button: tells the owner, then opens the filter drop-down when it is enabled.
    virtual void OnHeaderContextMenu(int column, CRect buttonRect);
    // The filter button at the right end of a header item; empty for a column without one.
    virtual void GetColumnButtonRect(CRect& rect, const CRect& itemRect, int column) const;
    virtual CString GetColumnButtonTooltip(int column) const { return CString(); }
    virtual BOOL OnSelectAllAreaClick();
    // A press on a column header item; area as the header hit test gives it.
    virtual void OnClickHeader(int column, CPoint point, int area);
    virtual BOOL OnClickRowHeader(CLxGridRow* row, CPoint point, CRect rect);
    virtual BOOL OnSelectRowHeader(CLxGridRow* row, CPoint point, CRect rect);
    virtual void OnRowHeaderClicked(CLxGridRow* row, CRect rect) {}
    virtual void OnRowHeaderDblClick(CLxGridRow* row, CPoint point, CRect rect);

    // Sorting and grouping rules.
    virtual int CompareItems(const CLxGridItem* first, const CLxGridItem* second) const;
    virtual int CompareRows(const CLxGridRow* first, const CLxGridRow* second, int column) const;
    virtual int CompareRowsByGroup(const CLxGridRow* first, const CLxGridRow* second, int column) const;
    virtual int CompareRowsBySortKeys(const CLxGridRow* first, const CLxGridRow* second) const;
    virtual BOOL CanGroupByColumn(int column) { return TRUE; }
    virtual CString GetGroupItemCaption(int column, CLxGridItem* item);
    virtual int GetGroupByValueIndex(CLxGridRow* row, int column) { return -1; }
    virtual CString GetGroupCaption(int valueIndex, int column) { return CString(); }
    // An automatic group row's caption (its first item's formatted value); FALSE for other rows or an empty caption.
    virtual BOOL GetGroupRowText(const CLxGridRow* row, CString& text) const;
    virtual CString GetRowNumberText(const CLxGridRow* row) const;

    // Editing policy and scroll hooks.
    virtual BOOL ReleaseMouseCapture() { return ::ReleaseCapture(); }
    virtual BOOL IsEditOnClickEnabled() const { return m_bEditOnClick; }
    virtual BOOL IsEditable() const { return !m_bReadOnly; }
    virtual void OnVScrollStarting(int newOffset, int oldOffset) {}
    virtual void OnHScrollStarting(int newOffset, int oldOffset) {}
    virtual void OnVScrolled(int newOffset, int oldOffset) {}
    virtual void OnHScrolled(int newOffset, int oldOffset) {}

    // In-place editing.
    virtual void OnBeginInplaceEdit(CLxGridItem* item);
    virtual void OnEndInplaceEdit(CLxGridItem* item);
    virtual void OnInplaceEditorCreated(CLxGridItem* item, CWnd* editor) {}
    // Ctrl+')' and Shift or Ctrl with Space: chords that select and never start editing.
    virtual BOOL IsCheckKey(UINT ch, UINT repeat, UINT flags) const;
    virtual BOOL CanBeginInplaceEditOnChar(UINT ch, UINT repeat, UINT flags) const;
    virtual BOOL IsNavigationKey(UINT key, UINT repeat, UINT flags) const;
    // A WM_KEYDOWN for the row being edited; TRUE when handled.
    virtual BOOL OnKeyDownInplaceEdit(CLxGridRow* row, MSG* pMsg);
    virtual DWORD GetEditSelectionFlags(CLxGridItem* item, DWORD reason) const;
    // Applies selection flags to the in-place edit of the focused row.
    virtual void SetEditSelection(DWORD flags);
    // The MoveFocus word for an end-edit reason of a navigation key; 0 for others.
    virtual DWORD GetNavigationAfterEdit(CLxGridItem* item, DWORD reason) const;
    // Gives an item without a value an empty text before its editor opens; FALSE: no editor.
    virtual BOOL GetEmptyValue(int rowIndex, int column, CLxGridItem* item) const;

    // Selection hooks, columns and filter bar.
    virtual void OnCurSelChanging(const CLxGridItemID& id, DWORD flags) {}
    // Tell the owner (WM_NOTIFY, codes -100 and -101) that a range is being selected or deselected.
    virtual BOOL OnSelRangeChanging(const CLxGridRange& range, BOOL select);
    virtual void OnSelRangeChanged(const CLxGridRange& range, BOOL select);
    void NotifySelRange(UINT code, const CLxGridRange& range, BOOL select);
    virtual void OnColumnsChanged() {}
    virtual void OnHideColumnChooser();
    virtual int GetColumnMinWidth(int column) const { return m_nRowHeight; }
    virtual int GetCustomColumnWidth(int column) const { return -1; }
    virtual BOOL IsRowHiddenByFilterBar(CLxGridRow* row) const;
    // TRUE when the item's label does NOT contain the filter text (the row is to be hidden).
    virtual BOOL MatchFilterText(CLxGridItem* item, int column, const CString& filterText) const;
    virtual void ApplyFilterBar(int column);
    // A new filter-bar edit for the column (the caller stores it with the column).
    virtual CLxGridFilterEdit* CreateFilterBarEdit(int column, LPCTSTR prompt);
    virtual void RepositionFilterBarEdits();
    virtual void UpdateFilterBarFonts();
    virtual void UpdateFilterBarColors();

    // Find, accessibility and hit tests.
    virtual BOOL FindNext(CLxGridItemID& found, int startRow, int startColumn, const GridFindParams& params);
    virtual CLxGridItem* FindInRow(CLxGridRow* row, int& column, int startColumn, const GridFindParams& params);
    virtual CLxGridItem* FindInRows(int column, int& row, int startRow, const GridFindParams& params);
    virtual BOOL IsItemTextMatch(CLxGridItem* item, const GridFindParams& params);
    virtual BOOL IsPreviewTextMatch(CLxGridRow* row, int& position, int start, const GridFindParams& params);
    virtual GridFindParams& MakeFindParams(GridFindParams& params, DWORD flags, DWORD mode);
    // Raises EVENT_OBJECT_FOCUS for the focused row or cell when accessibility support is on.
    virtual void NotifyAccessibleFocus(CLxGridRow* row, CLxGridItem* item);
    virtual int HitTestGroupByBoxItem(CPoint point, CRect* rect = nullptr);
    virtual int GetGroupByBoxDropIndex(CPoint point, CPoint* marker = nullptr);
    virtual CLxGridRow* HitTestRowHeader(CPoint point, CRect* rect = nullptr);
    virtual BOOL HitTestDragFrame(CPoint point) const;

    // Drawing support, column width and row positions.
    virtual BOOL IsSelectionBorderEnabled() const { return m_bSelectionBorder && !m_bWholeRowSel; }
    // Draws a cell text; TRUE when it did not fit.
    virtual BOOL DrawItemText(CDC* pDC, CString text, CRect rect, UINT format, LPCRECT clip = nullptr,
                              BOOL flag = FALSE);
    virtual CFont* SelectDefaultFont(CDC* pDC);
    // Follows a column resize at client x; a negative x ends the tracking.
    virtual void OnInvertTracker(int x);
    virtual BOOL SetColumnWidth(int column, int width);
    virtual BOOL UpdateInplaceToolTip(CPoint point);
    virtual void UpdateRowPositions();
    // The part of UpdateRowPositions that puts the rows in order after a change (sorting and grouping them),
    // without placing them. An order that runs out of memory is given up (OnOrderOutOfMemory), never half made.
    void OrderRows();
    virtual void OffsetRows(int dx, int dy);
    virtual void ReposRows();

    // Fonts and edit margins.
    virtual void CreateBoldFont();
    virtual void CreateFonts();
    virtual void CleanUpFonts();
    virtual void CalcInplaceEditMargins();

    // Header drag, drag selection, drop and drag scrolling.
    virtual BOOL StartHeaderDrag(int column, CRect itemRect, BOOL fromGroupByBox, BOOL fromChooser);
    virtual BOOL OnHeaderDragMove(CPoint screenPoint);
    virtual BOOL OnHeaderDragEnd(CPoint point, BOOL apply);
    virtual BOOL StartDragSelection(CPoint point);
    virtual BOOL OnDragSelectionTimer(CPoint point);
    virtual void StopDragSelection();
    // Forgets the drag area without repainting; a scroll moves the cells it covered.
    virtual void ClearDropMarker() { m_rectDragArea.SetRectEmpty(); }
    // Whether the data may land at the point; stores the target cell, the effect and the insert side.
    virtual BOOL OnDragOver(COleDataObject* data, DWORD keys, CPoint point);
    virtual BOOL OnDrop(COleDataObject* data, DWORD effect, CPoint point);
    // Captures the mouse for drag selection; FALSE when the primary button is not down.
    virtual BOOL StartDragScroll();
    virtual BOOL OnDragScrollTimer(CPoint point);
    virtual void StopDragScroll();

    // Virtual mode (GridVirtualRows.cpp).
    // Fills the request through the callback or WM_NOTIFY to the owner; non-zero when the record was filled.
    virtual BOOL OnVirtualItemRequest(DIRU_GRID_DISPINFO* info);
    // A new row with its items as the owner describes it, or null; the caller owns it.
    virtual CLxGridRow* GetVirtualRow(int index);
    virtual CLxGridRow* CreateVirtualRow(DIRU_GRID_DISPINFO* info);
    virtual CLxGridItem* CreateVirtualItem(DIRU_GRID_DISPINFO* info);

    // ==== Overridables added after the grid's own interface, so that its slots keep their order ====
    // Whether rows compare by the column's text exactly as the grid itself compares them: the sort may then rank
    // the texts once instead of comparing row by row. The grid and the report control answer TRUE; a derived class
    // answers FALSE unless it says so for its columns (it may compare its own way).
    virtual BOOL ComparesColumnByPlainText(int column) const;
    // For a column that does not compare by plain text: a number for the row's cell that orders the cells as
    // CompareItems does (equal numbers for cells that compare equal), so that the sort ranks the cells once.
    // FALSE when the column has none; the sort then compares row by row.
    virtual BOOL GetCellSortValue(const CLxGridRow* row, int column, double& value) const { return FALSE; }
    // A click on the value of the focused item: may begin editing; TRUE when the click was taken.
    virtual BOOL OnClickValue(CLxGridItem* item, UINT message, CPoint point, BOOL firstClick, BOOL onButton);
    // A sort or grouping was given up for want of memory (orderGroupingGivenUp, orderSortGivenUp); the rows are
    // whole and in the order kept. Posts LXM_GRID_ORDER_OUT_OF_MEMORY to the owner.
    virtual void OnOrderOutOfMemory(UINT givenUp);
    // Refreshes the column chooser's list of hidden columns (when the chooser exists); called after a header drag
    // changes a column's visibility.
    virtual void UpdateColumnChooser();

    // ==== Overridables that rows, items and columns reach the grid through ====
    virtual CLxGridRow* GetRow(int index) const;
    virtual int GetRowIndent(const CLxGridRow* row) const;
    // The focused item and row; a cell of a merged block answers the block's main item and its row.
    virtual CLxGridItem* GetCurSelItem() const;
    virtual CLxGridRow* GetCurSelRow() const;
    virtual int GetFilterIcon(int column) const { return -1; }
    virtual BOOL IsFilterCallbackSet(int column) const { return FALSE; }
    virtual void OnDrawColumnButton(CDC* pDC, CRect rect, int column, BOOL arrowsAllowed)
    {
        OnDrawSortArrow(pDC, rect, column, arrowsAllowed);
    }
    virtual BOOL IsColumnInSelection(int column, BOOL wholeColumnsOnly) const { return IsColumnSelected(column, wholeColumnsOnly); }
    virtual BOOL IsAllSelected() const;
    // The per-column data-bar colours and icon sets: nothing can add an entry to either table, so no table is kept
    // and both lookups answer none; a derived grid may answer its own.
    virtual const DIRU_GRID_COLOR_DATA::ColorData* GetColumnDataBarColors(int column) const { return nullptr; }
    virtual CLxToolBarImages* GetColumnIconSet(int column, DWORD& options) const { return nullptr; }
    // The grid's own icon-set indicators, from low to high value.
    CLxToolBarImages& GetIndicatorImages() { return m_IndicatorImages; }
    virtual COLORREF GetGroupTextColor(BOOL selected);
    // The text colour the colour set's group records give a group row, -1 when they give none.
    COLORREF GetGroupRecordTextColor(BOOL selected) const;
    virtual DWORD GetItemChangeFlags(const CLxGridItem* item, DWORD reason) const;
    // Applies an editor selection (GetItemChangeFlags) to the edit of the row being edited.
    virtual void OnItemChangedNotify(DWORD selectionMode);
    // What the cells' focus frame asks; selection, painting and the clipboard read the setting
    // (GetWholeRowSelection), so a grid may answer here without changing how it selects.
    virtual BOOL IsWholeRowSelection() const { return m_bWholeRowSel; }
    virtual BOOL IsGrouping() const { return m_Columns.GetGroupColumnCount() > 0; }
    virtual void RedrawMergedRect(const CRect& rect, CLxGridItem* item);
    virtual void QueueMergedItem(CLxGridItem* item);
    // Puts back the clip region the grid paints its rows with (after a cell clipped to itself).
    void ResetPaintClip(CDC* pDC);
    virtual BOOL IsColumnDragLocked() const { return FALSE; }
    virtual BOOL IsPreviewEnabled() const { return FALSE; }
    BOOL UsesOwnAccessibleObject() override { return TRUE; }
    // Accessibility: the grid is a table whose children are its rows; ids above 500000 name the announced
    // focused row or cell.
    BOOL SetAccDataForChild(long id) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    // Passed on to the system's standard accessible object of the window.
    HRESULT accSelect(long flags, VARIANT child) override;
    CScrollBar* GetScrollBarCtrl(int bar) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ==== Rows (plain operations) ====
    // The grid owns the row from here on; answers its index.
    int AddRow(CLxGridRow* row, BOOL postLayout = TRUE);
    // For a caller about to add count rows: the row list then grows by at least its own size at a time
    // (on its own by at most 1,024 slots), so that adding many rows stays linear.
    void ReserveRows(int count);
    int InsertRowBefore(int position, CLxGridRow* row, BOOL postLayout = TRUE);
    int InsertRowAfter(int position, CLxGridRow* row, BOOL postLayout = TRUE);
    // Removes the row at a position of the list in use with its descendants; answers how many went.
    int RemoveRow(int index, BOOL postLayout = TRUE);
    // Removes the rows added last: those of the row list from the given index on (in the order they were added,
    // whatever the display order); answers how many went.
    int RemoveRowsFrom(int index, BOOL postLayout = TRUE);
    // Removes the given rows with their descendants, whatever list is in use; automatic group rows are left to the
    // next layout, with the rows under them. Answers how many went.
    int RemoveRows(const std::vector<CLxGridRow*>& rows, BOOL postLayout = TRUE);
    int RemoveSelectedRows(BOOL redraw = TRUE);
    int GetRowCount(BOOL withGroupRows = FALSE) const;
    BOOL IsEmpty() const;
    // The row and item under a client point (in the list area unless forced).
    CLxGridRow* HitTest(CPoint point, CLxGridItemID& id, CLxGridItem*& item, int* area = nullptr,
                        BOOL force = FALSE);
    // Brings a row's rectangles up to the current scroll offsets and OffsetRows moves (rows off screen are moved
    // only when read).
    void SyncRowPosition(CLxGridRow* row);
    // Places a row that the last layout left out of view at its place in the list.
    void PlaceRowNow(CLxGridRow* row);
    int GetVisibleRowCount(BOOL visibleOnly);
    int GetGroupRowCount(BOOL visibleOnly) const;
    int GetPreviewHeight() const;
    int GetFirstVisibleRow() const { return m_nFirstVisibleRow; }
    // The row at a position of the list in use (the display list while sorted or grouped).
    CLxGridRow* GetRowAtPosition(int position) const;
    int GetPositionCount() const;
    // Sets both scroll bars from the rows and columns.
    void SetScrollSizes();

    // ==== Columns (plain operations) ====
    int GetColumnCount() const { return m_Columns.GetColumnCount(); }
    // Format bits of a column: 1 right, 2 centre.
    DWORD GetColumnFormat(int column) const;
    int InsertColumn(int index, LPCTSTR caption, int width, int image = -1, BOOL hideCaptionWithImage = FALSE);
    CString GetColumnName(int column) const { return m_Columns.GetColumnName(column); }
    BOOL IsColumnTextHidden(int column) const { return m_Columns.IsTextHidden(column); }
    int GetColumnAlign(int column) const { return m_Columns.GetColumnAlign(column); }
    BOOL SetColumnFixedWidth(int column, BOOL fixed) { return m_Columns.SetColumnFixedWidth(column, fixed); }
    int GetColumnOrderArray(int* columns, int count = -1) const { return m_Columns.GetColumnOrderArray(columns, count); }
    BOOL MoveColumn(int column, int width);
    void SetColumnItemClass(int column, CRuntimeClass* itemClass);
    // TRUE when the column's items are made of a class of their own (the column's or the default one).
    BOOL HasItemClass(int column) const;
    void SetDefaultItemClass(CRuntimeClass* itemClass) { m_pDefaultItemClass = itemClass; }
    void ShowColumnChooser(BOOL show = TRUE, BOOL themed = FALSE);
    BOOL IsColumnChooserVisible() const;

    // ==== Keyboard navigation ====
    // Moves the focused cell by sending the grid its own navigation keys; TRUE when the focused item changed.
    BOOL MoveFocus(DWORD flags);
    // The rows now on screen from a list position: their count, the first and last positions (-1 without).
    int GetVisibleRowRange(int& first, int& last, int fromPosition);
    // The position of the count-th visible row from a position (itself included), forwards or backwards.
    int StepNavigableRows(int position, int count, BOOL forward) const;
    BOOL IsRowNavigable(const CLxGridRow* row) const;
    int CountRowsBetween(int from, int to, BOOL onlyVisible);
    int CountGroupRowsBetween(int from, int to, BOOL onlyVisible) const;
    void EnsureColumnVisible(int column);

    // ==== Selection queries and range operations ====
    int GetSelectionCount() const { return static_cast<int>(m_lstSel.GetCount()); }
    BOOL GetSelection(int index, CLxGridRange& range) const;
    BOOL IsValidItemID(const CLxGridItemID& id) const;
    BOOL RangeToDisplayOrder(CLxGridRange& range) const;
    CRect GetRangeRect(const CLxGridRange& range, BOOL withRowParts) const;
    void InvalidateRange(const CLxGridRange& range);
    BOOL NormalizeSelection();
    BOOL ClearRange(const CLxGridRange& range, BOOL updateWindow, BOOL ask, BOOL* changed = nullptr);
    BOOL CheckRangeReplace(const CLxGridRange& range, BOOL ask, BOOL* changed, int value);
    // Adds a selected range (owned by the grid); the selection model itself is SetCurSel's.
    void AddSelectedRange(const CLxGridRange& range);
    void ClearSelectedRanges();

    // ==== Selection ====
    BOOL SelectRow(int row, BOOL redraw = TRUE);
    BOOL SelectColumn(int column, BOOL redraw = TRUE);
    BOOL SelectAll(BOOL redraw = TRUE);
    // Selects the row as a whole; null clears the selection.
    void SetCurSelRow(CLxGridRow* row, BOOL redraw = TRUE);
    CLxGridItemID GetCurSelItemID() const { return m_idActive; }
    BOOL IsItemSelected(const CLxGridItemID& id) const;
    BOOL IsRowSelected(int row, BOOL wholeRowOnly = FALSE) const;
    BOOL IsColumnSelected(int column, BOOL wholeColumnOnly = FALSE) const;

    // ==== Current cell, editing state, settings ====
    void GetCurrentCellId(CLxGridItemID& id) const { id = m_idActive; }
    // Makes the cell current (row and item may be null).
    void SetFocusedCell(CLxGridRow* row, CLxGridItem* item);
    BOOL SetBeginEditReason(DWORD reason, BOOL shift = FALSE, BOOL ctrl = FALSE);
    void ClearBeginEditReason() { m_dwBeginEditReason = 0; }
    BOOL SetEndEditReason(DWORD reason, BOOL shift = FALSE, BOOL ctrl = FALSE);
    void ClearEndEditReason() { m_dwEndEditReason = 0; }
    void EnableHeader(BOOL show = TRUE, DWORD flags = (DWORD)-1);
    void SetHeaderImageList(CImageList* images) { m_pHeaderImageList = images; }
    void SetImageList(CImageList* images) { m_pImageList = images; }
    void SetScrollBarsStyle(int style);
    // Highlights the cells of the sorted column; with redraw the control is repainted at once.
    void EnableMarkSortedColumn(BOOL mark = TRUE, BOOL redraw = TRUE);
    int GetScrollBarsStyle() const { return m_nScrollBarsStyle; }
    void SetScale(double scale, BOOL notify = TRUE, int x = 0, int y = 0);
    double GetScale() const { return m_dScale; }
    void SetScaleRange(double minimum, double maximum) { m_dMinScale = minimum; m_dMaxScale = maximum; }
    void SetVisualManagerColorTheme(BOOL use, BOOL redraw = TRUE, BOOL follow = TRUE, BOOL setStyle = TRUE);
    void SetColorTheme(const LxGridColorData& colors, BOOL redraw = TRUE, BOOL copyByFields = TRUE);
    CFont* GetDefaultFont() const;
    CFont* GetBoldFont(BOOL scaled = TRUE);
    CFont* GetUnderlineFont(BOOL scaled = TRUE);
    HFONT GetGridFont() const;
    int GetSquareSize() const { return m_nRowHeight; }
    CLxScrollBar& GetVertScrollBar() { return m_wndScrollVert; }
    CLxScrollBar& GetHorzScrollBar() { return m_wndScrollHorz; }
    CLxInplaceToolTipCtrl& GetInplaceToolTip() { return m_wndInplaceToolTip; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CRect GetTopMarginRect() const;
    CRect GetBottomMarginRect() const;
    int GetGroupByItemRect(int position, CRect& rect, CDC* pDC);
    BOOL IsInsidePopupMenu() const;
    void GetInplaceToolTipText(CLxGridRow* row, CLxGridItem* item, CPoint point, CString& text, CRect& rect);
    static BOOL useGuiFont;

    // ==== Settings and layout state for rows, items, columns and the program ====
    // The setters only store: a change that moves areas shows after the next AdjustLayout.
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL value) { m_bReadOnly = value; }
    BOOL IsRowHeaderEnabled() const { return m_bRowHeader; }
    void EnableRowHeader(BOOL value) { m_bRowHeader = value; }
    BOOL GetWholeRowSelection() const { return m_bWholeRowSel; }
    void SetWholeRowSelection(BOOL value) { m_bWholeRowSel = value; }
    BOOL IsRowCheckBoxesEnabled() const { return m_bRowCheckBoxes; }
    void EnableRowCheckBoxes(BOOL value) { m_bRowCheckBoxes = value; }
    BOOL IsSingleSelection() const { return m_bSingleSel; }
    void SetSingleSelection(BOOL value) { m_bSingleSel = value; }
    DWORD GetHeaderFlags() const { return m_dwHeaderFlags; }
    void SetHeaderFlags(DWORD value) { m_dwHeaderFlags = value; }
    BOOL IsGroupByBoxEnabled() const { return m_bGroupByBox; }
    void EnableGroupByBox(BOOL value) { m_bGroupByBox = value; }
    BOOL IsFilterBarEnabled() const { return m_bFilterBar; }
    void EnableFilterBar(BOOL value) { m_bFilterBar = value; }
    BOOL IsFixedGroupCaptions() const { return m_bFixedGroupCaptions; }
    void SetFixedGroupCaptions(BOOL value) { m_bFixedGroupCaptions = value; }
    BOOL IsFocusFrameEnabled() const { return m_bFocusFrame; }
    void EnableFocusFrame(BOOL value) { m_bFocusFrame = value; }
    BOOL IsGridLinesEnabled() const { return m_bGridLines; }
    void EnableGridLines(BOOL value) { m_bGridLines = value; }
    BOOL IsGridLinesToCells() const { return m_bGridLinesToCells; }
    void SetGridLinesToCells(BOOL value) { m_bGridLinesToCells = value; }
    BOOL IsItemBordersEnabled() const { return m_bItemBorders; }
    void EnableItemBorders(BOOL value) { m_bItemBorders = value; }
    BOOL IsAlternateRows() const { return m_bAlternateRows; }
    void SetAlternateRows(BOOL value) { m_bAlternateRows = value; }
    BOOL IsShowExpandButtons() const { return m_bShowExpandButtons; }
    void SetShowExpandButtons(BOOL value) { m_bShowExpandButtons = value; }
    BOOL IsTreeLinesEnabled() const { return m_bTreeLines; }
    void EnableTreeLines(BOOL value) { m_bTreeLines = value; }
    BOOL IsUseBarColors() const { return m_bUseBarColors; }
    void SetUseBarColors(BOOL value) { m_bUseBarColors = value; }
    // Greyed rows: the looks draw row text in the face set's shadow colour (off by default).
    BOOL IsGreyed() const { return m_bGreyed; }
    void SetGreyed(BOOL value) { m_bGreyed = value; }
    BOOL IsPreviewOption() const { return m_bPreviewOption; }
    void SetPreviewOption(BOOL value) { m_bPreviewOption = value; }
    BOOL IsCheckBoxClickSelects() const { return m_bCheckBoxClickSelects; }
    void SetCheckBoxClickSelects(BOOL value) { m_bCheckBoxClickSelects = value; }
    BOOL IsClickEmptyClears() const { return m_bClickEmptyClears; }
    void SetClickEmptyClears(BOOL value) { m_bClickEmptyClears = value; }
    BOOL IsCtrlClickDeselects() const { return m_bCtrlClickDeselects; }
    void SetCtrlClickDeselects(BOOL value) { m_bCtrlClickDeselects = value; }
    BOOL IsLiveColumnResize() const { return m_bLiveColumnResize; }
    void SetLiveColumnResize(BOOL value) { m_bLiveColumnResize = value; }
    BOOL IsSelectAllTriangle() const { return m_bSelectAllTriangle; }
    void SetSelectAllTriangle(BOOL value) { m_bSelectAllTriangle = value; }
    BOOL IsHorzScrollAlways() const { return m_bHorzScrollAlways; }
    void SetHorzScrollAlways(BOOL value) { m_bHorzScrollAlways = value; }
    int GetWheelLineLimit() const { return m_nWheelLineLimit; }
    void SetWheelLineLimit(int value) { m_nWheelLineLimit = value; }
    const CString& GetEmptyMessage() const { return m_strEmptyMessage; }
    void SetEmptyMessage(LPCTSTR value) { m_strEmptyMessage = value; }
    const CString& GetTrueText() const { return m_strTrueText; }
    void SetTrueText(LPCTSTR value) { m_strTrueText = value; }
    const CString& GetFalseText() const { return m_strFalseText; }
    void SetFalseText(LPCTSTR value) { m_strFalseText = value; }
    BOOL IsRowNumbersEnabled() const { return m_bRowNumbers; }
    void EnableRowNumbers(BOOL value) { m_bRowNumbers = value; }
    BOOL IsLayoutDirty() const { return m_bLayoutDirty; }
    void SetLayoutDirty(BOOL value) { m_bLayoutDirty = value; }
    int GetGroupRowHeight() const { return m_nGroupRowHeight; }
    int GetPrintGroupRowHeight() const { return m_nPrintGroupRowHeight; }
    const LxGridColorData& GetColorTheme() const { return m_ColorData; }
    BOOL IsGroupRowsSpan() const { return m_bGroupRowsSpan; }
    BOOL IsAccValueNames() const { return m_bAccValueNames; }
    BOOL IsRepaintDeferred() const { return m_bDeferRepaint; }
    BOOL IsEnterEndsEdit() const { return m_bEnterEndsEdit; }
    BOOL IsHeaderDragSecond() const { return m_bHeaderDragSecond; }
    BOOL IsHeaderDragging() const { return m_bHeaderDragging; }
    BOOL IsHighlightFocusedCell() const { return m_bHighlightFocusedCell; }
    BOOL IsNoRedraw() const { return m_bNoRedraw; }
    BOOL IsPrinting() const { return m_bPrinting; }
    BOOL IsSelFillOptionTwo() const { return m_bSelFillOptionTwo; }
    BOOL IsSelFillOptionThree() const { return m_bSelFillOptionThree; }
    // A lone visible column highlights only behind its text while none of these is on.
    BOOL IsSingleColumnLayoutOff() const { return m_bSelFillOptionThree || m_bWholeRowSel || m_bSelectionBorder; }
    BOOL IsTrimHeaderText() const { return m_bTrimHeaderText; }
    BOOL IsTrimText() const { return m_bTrimText; }
    BOOL IsUnderlineGroupRows() const { return m_bUnderlineGroupRows; }
    BOOL IsValueTakeOver() const { return m_bValueTakeOver; }
    BOOL IsVirtualMode() const { return m_bVirtualMode; }
    BOOL IsVisualManagerColorTheme() const { return m_bVisualManagerColors; }
    BOOL IsWaitCursor() const { return m_bWaitCursor; }
    BOOL IsFocused() const { return m_bHasFocus; }
    CBrush* GetBackgroundBrush() const { return const_cast<CBrush*>(&m_brBackground); }
    CBrush* GetGroupBrush() const { return const_cast<CBrush*>(&m_brGroup); }
    CPen* GetHorzLinePen() const { return const_cast<CPen*>(&m_penHLine); }
    CPen* GetVertLinePen() const { return const_cast<CPen*>(&m_penVLine); }
    wchar_t GetListSeparator() const { return m_chListSeparator; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    COLORREF GetPrintTextColor() const { return m_clrPrintText; }
    double GetPrintScaleX() const { return m_dPrintScaleX; }
    double GetPrintScaleY() const { return m_dPrintScaleY; }
    DWORD GetBeginEditReason() const { return m_dwBeginEditReason; }
    DWORD GetEndEditReason() const { return m_dwEndEditReason; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    int GetCheckBoxSize() const { return m_nCheckBoxSize; }
    // While printing: how far a printed cell's marks stay inside the cell (one screen pixel on the printer), and the
    // width of the column a printed check box takes (the printer button width).
    CSize GetPrintCellMargins() const
    {
        return CSize(static_cast<int>(m_dPrintScaleX), static_cast<int>(m_dPrintScaleY));
    }
    int GetPrintCheckBoxWidth() const { return m_nPrintButtonWidth; }
    int GetEditLeftMargin() const { return m_nEditLeftMargin; }
    int GetEditRightMargin() const { return m_nEditRightMargin; }
    int GetEditTopOffset() const { return m_nEditTopOffset; }
    int GetExtraTextLines() const { return m_nExtraTextLines; }
    int GetPlainRowHeight() const { return m_nPlainRowHeight; }
    int GetPrintRowHeight() const { return m_nPrintRowHeight; }
    int GetHorzScrollOffset() const { return m_nHorzScrollOffset; }
    int GetVertScrollOffset() const { return m_nVertScrollOffset; }
    int GetVertScrollTotal() const { return m_nVertScrollTotal; }
    int GetVertScrollPage() const { return m_nVertScrollPage; }
    int GetPressedColumn() const { return m_nPressedColumn; }
    int GetPrintFirstColumn() const { return m_nPrintFirstColumn; }
    int GetPrintLastColumn() const { return m_nPrintLastColumn; }
    int GetTreeColumn() const { return m_nTreeColumn; }
    CImageList* GetHeaderImageList() const { return m_pHeaderImageList; }
    CImageList* GetImageList() const { return m_pImageList; }
    CDC* GetPrinterDC() const { return m_pPrinterDC; }
    const CRect& GetListArea() const { return m_rectList; }
    const CRect& GetHeaderArea() const { return m_rectHeader; }
    const CRect& GetRowHeaderArea() const { return m_rectRowHeader; }
    const CRect& GetFilterBarArea() const { return m_rectFilterBar; }
    const CRect& GetSelectAllArea() const { return m_rectSelectAll; }
    const CRect& GetPrintClipRect() const { return m_rectPrintClip; }
    const CRect& GetPrintPageRect() const { return m_rectPrintPage; }
    // The font WM_SETFONT gave the grid (null: the default grid font).
    HFONT GetAssignedFont() const { return m_hGridFont; }
    // A row replaced old with item: the selection's item pointers follow without any other change.
    void ReplaceSelItem(const CLxGridItem* old, CLxGridItem* item)
    {
        if (m_pFocusedItem == old)
            m_pFocusedItem = item;
        if (m_pLastSelItem == old)
            m_pLastSelItem = item;
        if (m_pClickedItem == old)
            m_pClickedItem = item;
    }
    // The row counter that numbers rows while they are laid out: the next index handed out, and the hand-out.
    void SetNextRowIndex(int index) { m_nNextRowIndex = index; }
    int TakeNextRowIndex(BOOL printing) { return printing ? m_nPrintNextRowIndex++ : m_nNextRowIndex++; }
    // A row placed at a position since the last walk of the rows; a layout of added rows places these again.
    void NoteRowPlaced(int position)
    {
        if (position < 0)
            return;
        m_nPlacedFirst = position < m_nPlacedFirst ? position : m_nPlacedFirst;
        m_nPlacedLast = position > m_nPlacedLast ? position : m_nPlacedLast;
    }
    // The text lines that rows show beyond their first one.
    void AddExtraTextLines(int count) { m_nExtraTextLines += count; }
    friend struct LxGridCtrlTestAccess; // tests set up and check the internal state

    // ==== Row filters: filter bar and column filter ====
    // Command ids the grid handles itself: the filter bar's clear button, and filtering the rows again.
    static constexpr UINT clearFilterBarCommand = 101;
    static constexpr UINT refilterCommand = 102;
    // Shows the filter bar (one edit per column with the prompt, and the clear button) or removes it.
    void ShowFilterBar(BOOL show = TRUE, LPCTSTR prompt = nullptr);
    // Turns the row filter on or off; without a callback the grid's default column filter decides.
    void EnableColumnFilter(BOOL enable, LX_GRID_FILTER_CALLBACK callback = nullptr, LPARAM param = 0);
    BOOL IsColumnFilterEnabled() const { return m_bFilterEnabled; }
    // Lets the filter buttons open the drop-down, with the first submenu of a menu resource (0: none) above its
    // value list; command 0 sends refilterCommand when the list is applied.
    void EnableFilterMenu(BOOL enable, UINT menuId = 0, UINT appliedCommand = 0);
    // Opens the filter drop-down of a column (at the lower-left corner of its filter button when x and y are both
    // -1); a null record is the column filter's own, an empty list the column's values. FALSE when none opened.
    BOOL ShowFilterPopupMenu(HMENU menu, UINT command, int column, DIRU_FILTER_COLUMN_INFO* info,
                             const CStringList& values, int x = -1, int y = -1);
    CLxGridFilter* GetColumnFilter() const { return m_pColumnFilter; }
    void SetFilterIgnoreCase(BOOL ignore) { m_bFilterIgnoreCase = ignore; }
    int GetFilterBarFocusColumn() const { return m_nFilterBarFocusColumn; }
    int GetFilterBarTextCount() const;
    CWnd* GetClearFilterButton() const { return m_pClearFilterButton; }
    void SetFilterBarFocus(int column);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ==== Export, clipboard data and range walks ====
    using LxGridRowCallback = void (*)(CLxGridRow* row, const CLxGridRange& range, void* data);
    using LxGridItemCallback = void (*)(CLxGridItem* item, const CLxGridRange& range, void* data);
    using LxGridColumnCallback = void (*)(int column, const CLxGridRange& range, void* data);
    // Visits the shown rows of a range and, in each, the items of its visible columns in display order.
    void WalkRangeCells(const CLxGridRange& range, LxGridRowCallback beforeRow, void* beforeData,
                        LxGridRowCallback afterRow, void* afterData, LxGridItemCallback itemCallback, void* itemData);
    // Visits the visible columns in display order from the first edge column of the range met to the other.
    void WalkRangeColumns(const CLxGridRange& range, LxGridColumnCallback callback, void* data);
    // Every visible column and every row of the list in use.
    CLxGridRange GetAllCellsRange() const;
    CLxGridSerializeManager* GetSerializeManager() const { return m_pSerializeManager; }
    // The clipboard must be open: each sets one format and answers its memory (null on failure).
    HGLOBAL SetHtmlClipboardData(LPCWSTR html, int length);
    HGLOBAL SetUnicodeClipboardText(LPCWSTR text, int length);
    HGLOBAL SetGridClipboardData(BOOL cut);
    // Pastes the grid's own format of a data object at (row, column); FALSE leaves the grid unchanged or
    // keeps what a failing placement already did.
    BOOL PasteFromDataObject(IDataObject* data, int row, int column, BOOL redraw);
    void SetCopyFlags(DWORD flags) { m_dwCopyFlags = flags; }
    void SetTextCopyFlags(DWORD flags) { m_dwTextCopyFlags = flags; }
    void SetExportSeparator(LPCTSTR separator) { m_strExportSeparator = separator; }
    CList<int, int>& GetExportSkipColumns() { return m_lstExportSkipColumns; }

    // ==== Merged cells ====
    // Joins the cells of a range (column indexes, rows of the list in use) into one; FALSE when a cell is
    // missing or already merged. Unmerging removes every merged range the range touches.
    BOOL MergeRange(const CLxGridRange& range, BOOL redraw = TRUE);
    BOOL UnmergeRange(const CLxGridRange& range, BOOL redraw = TRUE);
    // Adds the cells of every merged range met inside the range (no duplicates); answers the list's count.
    int CollectMergedRanges(const CLxGridRange& range, CList<CLxGridRange, const CLxGridRange&>& ranges);
    // Grows the range over every merged range it touches, directly or through another; TRUE when it grew.
    BOOL ExtendRangeToMergedCells(CLxGridRange& range);
    // The cells of the merged range of a cell in out (and out's address), or null.
    CLxGridRange* GetMergedCellsAt(int row, int column, CLxGridItem* item, CLxGridRange& out);
    // previous: the item's rectangle before this positioning, handed to its position hook by LayoutMergedRanges.
    void RegisterMergedItem(const CRect& rect, CLxGridItem* item, const CRect& previous = CRect());
    void LayoutMergedRanges();
    void DrawMergedItems(CDC* pDC);
    int HasRowPreview() const;

    // ==== Column chooser ====
    CWnd* GetColumnChooser() const { return m_pColumnChooser; }
    const CString& GetColumnChooserEmptyText() const;
    void SetColumnChooserEmptyText(LPCTSTR text);
    // The chooser reports its closing (hidden, or its object going) and its new place (screen).
    void OnColumnChooserClosed(CWnd* chooser, BOOL destroyed);
    void OnColumnChooserMoved(const CRect& rect);
    void SetPressPoint(CPoint point) { m_ptClick = point; }

protected:
    // Row heights and colours that a derived control sets in its own set-up.
    void SetGroupRowHeight(int value) { m_nGroupRowHeight = value; }
    void SetPrintGroupRowHeight(int value) { m_nPrintGroupRowHeight = value; }
    LxGridColorData& ColorData() { return m_ColorData; }

    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClientMsg(WPARAM wParam, LPARAM lParam);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnAdjustLayoutMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMModeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLookChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* window, UINT controlType);
    afx_msg void OnSelectCombo();
    afx_msg void OnCloseCombo();
    afx_msg void OnComboKillFocus();
    afx_msg void OnEditKillFocus();
    afx_msg void OnDateTimeKillFocus();
    afx_msg void OnDateTimePickerKillFocus(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnUpdateToolTipsMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindReplaceMsg(WPARAM wParam, LPARAM lParam);
    friend class CLxGridFindDlg;
    DECLARE_MESSAGE_MAP()

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void CleanUp();
    void WithdrawEndEditNotices();
    void PostLayout(BOOL post);
    void MarkRowsRemoved();
    void CollectRowsToRemove(int index, std::vector<int>& positions, std::vector<CLxGridRow*>& rows) const;
    int RemoveCollected(std::vector<int>& positions, std::vector<CLxGridRow*>& rows);
    void RemoveRowAt(int position);
    void FreeGroupRows();
    void FreeOldGroupRows();
    void PlaceScrollBars(const CRect& client, int v, int h);
    void SetVertScrollBar();
    void SetHorzScrollBar();
    int ClampVertOffset(int offset, int page) const;
    void ScrollVertTo(int offset);
    // The rows area with the row header: what a vertical scroll moves.
    CRect GetRowsScrollArea() const;
    // Whether a vertical scroll by dy pixels may move the painted rows instead of repainting them all.
    BOOL CanMoveRowsPicture(int dy) const;
    // Moves the painted rows by dy and invalidates only what came into view.
    void MoveRowsPicture(int dy);
    void ScrollHorzTo(int offset);
    void WheelStep(BOOL forward, int lines);
    BOOL ScrollingBlocked() const;
    // The first position shown when the rows follow the vertical offset given (the scroll offset when none is).
    int FindFirstVisiblePosition(int offset) const;
    int FindFirstVisiblePosition() const { return FindFirstVisiblePosition(m_nVertScrollOffset); }
    // TRUE when a row's height is known without placing it (no preview areas, no merged cells): rows out of
    // view are then placed when first read.
    BOOL RowsPlacedWhenRead() const;
    // The start of a walk of the rows: ordered, no row index taken yet.
    void BeginRowWalk();
    // Gives every row its index and unscrolled top without placing it, and counts the visible rows, group rows
    // and extra text lines for the scroll sizes of the same layout. With addedRowsOnly, and when the last walk
    // still holds for the rows it walked, only the rows added since are walked.
    void MeasureRows(BOOL addedRowsOnly = FALSE);
    BOOL CanMeasureAddedRowsOnly(int rowHeight, int lineHeight, int groupHeight) const;
    // Every row in the row list's order, none filtered: a walk of such a list can be taken up at its end.
    BOOL IsRowOrderPlain() const;
    // Places the rows in view at their measured tops.
    void PlaceRowsInView();
    void MoveFocusedButtons();
    double ScaleDim(int value) const;
    // Paint pass helpers.
    void ClipPaintTo(CDC* pDC, const CRect& rect);
    void FillScrollCorner(CDC* pDC, const CRect& client);
    void DrawRowsArea(CDC* pDC);
    BOOL DrawListMessage(CDC* pDC);
    void DrawVerticalGridLines(CDC* pDC);
    CRect DrawRowIndent(CDC* pDC, CLxGridRow* row, int indent, int treeRight, BOOL caption);
    // The tree area of a row widened by its check box.
    CRect RowIndentRect(CLxGridRow* row, int indent) const;
    // The right edge of a row's indent that the next row's drawing reads (0 after a caption row).
    int RowIndentEdge(CLxGridRow* row);
    void DrawRowParts(CDC* pDC, CLxGridRow* row, int indent, const CRect& indentRect, int treeRight, BOOL caption);
    void DrawRowBody(CDC* pDC, CLxGridRow* row, int indent, const CRect& indentRect, BOOL caption, BOOL captionStyle);
    int ScaledRowHeaderWidth() const;
    // Header areas painting helpers.
    CRect SelectionCornerRect(int column, int rowIndex, BOOL first, BOOL& hasItem);
    BOOL IsHeaderColumnSelected(int column) const;
    void DrawHeaderAreaCellClipped(CDC* pDC, DIRU_GRID_HEADER_CELL& cell, const CRect& clip);
    void DrawGroupByItems(CDC* pDC, const CRect& box, COLORREF textColor);
    void DrawGroupByHint(CDC* pDC, const CRect& box);
    // n pixels scaled for the screen (DPI) or, while printing, by the printer-to-screen resolution.
    int PaintScaled(CDC* pDC, int value, BOOL vertical) const;
    void DrawHeaderItemImage(CDC* pDC, CRect& rect, const DIRU_GRID_HEADER_PARAMS& params, BOOL valid, int sort,
                             BOOL caption);
    // Selection model helpers.
    BOOL RangeContains(const CLxGridRange& range, const CLxGridItemID& id) const;
    void SelectRange(const CLxGridRange& range, BOOL select, BOOL redraw);
    void DeselectAllRanges(BOOL redraw);
    CLxGridRange MakeSelRange(const CLxGridItemID& id, DWORD mode, CLxGridItem* mergedWith) const;
    void NewSelRange(const CLxGridItemID& id, DWORD mode);
    void ExtendSelRange(const CLxGridItemID& id, DWORD mode, BOOL redraw);
    void CutFromSelection(const CLxGridItemID& id, DWORD mode);
    void ResolveSelPointers();
    // The item of a cell of a virtual grid, as the focused item resolves ((-2, -2) is the first cell); from the row
    // cache, fetching the row only when asked. Virtual mode keeps no item pointers.
    CLxGridItem* VirtualSelItem(const CLxGridItemID& id, BOOL fetch);
    void FinishSelChange(CLxGridRow* oldRow, CLxGridItem* oldItem, const CLxGridItemID& oldActive,
                         const CRect& oldBounds, BOOL redraw);
    // SetCurSel with the clicked item set around it; the repaint waits for the next paint unless told otherwise.
    BOOL SelectByClick(const CLxGridItemID& id, DWORD mode, CLxGridItem* clicked, BOOL deferRepaint = TRUE);
    // The selection mode of a click by Shift and Ctrl; a click on a cell (not a header) may cut the cell out with
    // Ctrl in single selection too.
    DWORD ClickSelMode(BOOL onCell = FALSE) const;
    // In-place editing helpers.
    // The focused row and item that editing acts on; a virtual grid reads them from the row cache without fetching.
    CLxGridRow* EditFocusedRow() const;
    CLxGridItem* EditFocusedItem() const;
    void FillEditInfo(CLxGridItem* item, DWORD reason);
    BOOL EndEditByKey(DWORD reason);
    BOOL PreTranslateAltKey(MSG* pMsg);
    BOOL PreTranslateEditorMouse(MSG* pMsg);
    void EndEditOnFocusLoss(CWnd* keepFocus);
    // Keyboard helpers.
    BOOL HandleNavigationKey(UINT key);
    // The clipboard keys; TRUE when the key was one of them.
    BOOL HandleClipboardKey(UINT key);
    BOOL IsExtendingByKey() const;
    int NavigableRowCount() const;
    // A row's rectangle at the current scroll offsets (a virtual row's from its index).
    CRect KeyRowRect(CLxGridRow* row, int index);
    // The row under a point a key move probes, wherever it lies; null when none is there.
    CLxGridRow* KeyProbeRow(CPoint point, int& index);
    // Scrolls one line towards a probe that lies past the list area by no more than the step, moving the probe
    // with the rows; FALSE when nothing scrolled.
    BOOL ScrollProbeIntoList(CPoint& probe, BOOL down, int step);
    // Where a key move starts: the active cell, or the far end of the selection while Shift extends it.
    struct KeyStart {
        BOOL extending = FALSE;
        CLxGridItemID id;
        CLxGridRow* row = nullptr;
        CLxGridItem* item = nullptr;
    };
    KeyStart MoveStart() const;
    // The focused row and item keys and clicks act on; a virtual grid keeps no row pointers and fetches them.
    CLxGridRow* KeyFocusedRow();
    CLxGridItem* KeyFocusedItem();
    BOOL SelectByKey(const CLxGridItemID& id, BOOL extending, CLxGridItem* target);
    void ScrollByKey(BOOL vertical, UINT code);
    void KeyVertical(UINT key);
    void KeyHorizontal(UINT key);
    BOOL KeyLeftRight(UINT key, CLxGridRow* row);
    void KeyPage(UINT key);
    // The row a page key lands on: the one under the point a page from the start row; -1 when none is there.
    int PageProbeRow(CLxGridRow* start, int index, BOOL down);
    void KeyHomeEnd(UINT key);
    BOOL KeySpace();
    BOOL KeyExpand(UINT key, CLxGridRow* row);
    BOOL KeyEdit(UINT key, CLxGridRow* row);
    BOOL KeyTab();
    // Mouse helpers.
    BOOL IsShiftDown() const;
    BOOL IsCtrlDown() const;
    BOOL IsHeaderDragActive() const { return m_nDraggedColumn >= 0; }
    BOOL IsHeaderDraggingAllowed() const;
    BOOL DropHeaderItemOnHeader(CPoint point, BOOL dragged);
    BOOL EndHeaderDrag(CPoint point, BOOL apply);
    void LoadIndicatorImages();
    BOOL IsOverColumnChooser(CPoint point) const;
    BOOL DropHeaderItemOnColumnChooser();
    BOOL DropHeaderItemInGroupByBox(CPoint point, BOOL dragged);
    BOOL DropHeaderItemElsewhere();
    // The drag window and the drop marker of a header item drag; FALSE when the drag window cannot be made.
    BOOL TrackHeaderDragWindows(CPoint screenPoint);
    void ShowHeaderDropMarker(BOOL show, CPoint clientPoint);
    BOOL IsHeaderDropMarkerShown() const;
    HCURSOR HeaderDragCursor(BOOL over, BOOL refused, BOOL overChooser, BOOL overBox) const;
    void DestroyHeaderDragWindows();
    friend class CLxHeaderItemDragWnd;
    // Places the sorted rows; levels, when given, holds for each row the first grouping level at which it differs
    // from the row before it (the number of grouping levels when it differs at none).
    void BuildGroupedDisplay(const std::vector<CLxGridRow*>& rows, const std::vector<int>* levels = nullptr);
    void MakeTextSortKeys(const std::vector<CLxGridRow*>& rows, LxGridTextSortKeys& textKeys) const;
    // Sorts plain rows by ranking each key's cells once, without making their items; rows of equal keys keep the
    // order they were added in. FALSE (rows untouched) when the rows or the cells are of another shape.
    BOOL SortRowsByRankedKeys(std::vector<CLxGridRow*>& rows, const int* keys, int count, int groups,
                              std::vector<int>& levels) const;
    // The ranks of the rows' cells in the column (equal cells share one, a lower one sorts first) and the number
    // of ranks; FALSE when the cells cannot be ranked.
    BOOL RankColumnCells(const std::vector<CLxGridRow*>& rows, int column, std::vector<UINT>& ranks,
                         UINT& rankCount) const;
    void OpenGroupRows(CLxGridRow* row, int firstLevel, std::vector<CLxGridRow*>& heads);
    // Grouping rows of a tree: whether any row holds or may hold sub-rows, and the order that keeps each row's
    // sub-rows after it.
    static BOOL HoldsTree(const std::vector<CLxGridRow*>& rows);
    void ArrangeGroupedTree(std::vector<CLxGridRow*>& rows) const;
    void AppendTreeRow(CLxGridRow* row, std::vector<CLxGridRow*>& ordered) const;
    void SortSiblings(std::vector<CLxGridRow*>& rows, int firstKey) const;
    // The sort keys from..to-1 of the pass in force, the grouping keys by group.
    int CompareKeys(const CLxGridRow* first, const CLxGridRow* second, int from, int to) const;
    // The sort mode that inserts the rows one by one: rows of a tree follow their parent, its sub-rows in sorted order.
    void InsertRowsOneByOne(const std::vector<CLxGridRow*>& rows);
    void AddSortedSubRows(CLxGridRow* parent);
    // The comparisons' state for one sort pass, and its end.
    void BeginSortPass(const int* keys, int count, int groups);
    void EndSortPass();
    // ReposRows; FALSE when it ran out of memory, with what it had made undone (no display list, no group rows).
    BOOL TryReposRows();
    // ReposRows, giving up the grouping, then the sort, while the rows cannot be put in order within memory.
    void OrderRowsWithinMemory();
    BOOL PreviousGroupExpanded(const CLxGridRow* row, int level, int levelsUp) const;
    int SortDirection(int column) const;
    BOOL IsPrimaryButtonDown() const;
    BOOL HitDivider(CPoint point, int& column) const;
    int ColumnLeftEdge(int column) const;
    void EndColumnResize(CPoint point, BOOL apply);
    void CancelPendingClick();
    void ReleaseItemDrag(CPoint point);
    // Performs the click held back since the press (at the press point) and hands the item the release.
    void PerformHeldClick(CLxGridItem* item, CPoint release);
    BOOL ListPress(CPoint point);
    void UpdateHotColumns(CPoint point);
    BOOL ResetHotColumns();

    CLxGridColumnsInfo m_Columns;
    CArray<CLxGridRow*, CLxGridRow*> m_arrRows;     // every row, insertion order; owned
    CArray<CLxGridRow*, CLxGridRow*> m_arrDisplay;  // sorted and grouped order; not owning
    BOOL m_bSortRows = TRUE; // FALSE: the display list keeps the rows' order and only groups them
    CList<CLxGridRow*, CLxGridRow*> m_lstGroupRows; // automatic group rows; owned
    CList<CLxGridRow*, CLxGridRow*> m_lstOldGroupRows;
    CList<CLxGridRange*, CLxGridRange*> m_lstSel; // owned
    CMap<int, int, CRuntimeClass*, CRuntimeClass*> m_mapItemClasses;
    CRuntimeClass* m_pDefaultItemClass = nullptr;
    CList<CLxGridItem*, CLxGridItem*> m_lstMergedItems;
    struct MergedLayoutItem {
        CLxGridItem* item = nullptr;
        CRect previous; // the item's rectangle before it was positioned
    };
    CList<MergedLayoutItem, const MergedLayoutItem&> m_lstMergedItemsPainted;
    std::vector<int> m_rowTops; // unscrolled top of each walked row, and the total at the end
    // The counts of the last MeasureRows, read by the scroll sizes until the layout that made them ends.
    struct RowMeasures {
        BOOL fresh = FALSE;
        int rows = 0;
        int groups = 0;
        int extraLines = 0;
    } m_rowMeasures;
    // What the last walk of the rows measured: the rows it walked, their counts, the heights it used and its last
    // row (count -1: none that a later walk can go on from).
    struct MeasuredRows {
        int count = -1;
        RowMeasures totals;
        int rowHeight = 0;
        int lineHeight = 0;
        int groupHeight = 0;
        const CLxGridRow* last = nullptr;
    } m_measured;
    // Positions of the rows placed since the last walk (first above last: none).
    int m_nPlacedFirst = 0x7FFFFFFF;
    int m_nPlacedLast = -1;
    BOOL m_bLayoutForAddedRows = FALSE;
    BOOL m_bWalkedAddedRowsOnly = FALSE;
    CLxInplaceToolTipCtrl m_wndInplaceToolTip;
    CToolTipCtrl* m_pToolTip = nullptr;
    CLxScrollBar m_wndScrollVert;
    CLxScrollBar m_wndScrollHorz;
    BOOL m_bCreating = FALSE;

private:
    BOOL m_bHeader = TRUE;
    DWORD m_dwHeaderFlags = headerAllFlags;
    BOOL m_bSelectAllTriangle = TRUE;
    BOOL m_bRowHeader = FALSE;
    DWORD m_dwRowHeaderFlags = headerAllFlags;
    BOOL m_bGroupByBox = FALSE;
    BOOL m_bVirtualMode = FALSE;
    int m_nVirtualRows = 0;
    int m_nExtraTextLines = 0;
    CString m_strTrueText = L"True";
    CString m_strFalseText = L"False";
    wchar_t m_chListSeparator = L',';
    CString m_strEmptyMessage;
    BOOL m_bVertScrollEnabled = TRUE;
    BOOL m_bHorzScrollEnabled = TRUE;
    BOOL m_bHorzScrollAlways = FALSE;
    float m_fWheelRemainder = 0.0f;
    int m_nWheelLineLimit = 50;
    BOOL m_bFixedGroupCaptions = FALSE;
    HFONT m_hGridFont = nullptr;          // from WM_SETFONT; not owned
    CFont m_fontScaled;
    CFont m_fontScaledBold;
    CFont m_fontBold;
    CFont m_fontScaledUnderline;
    CFont m_fontUnderline;
    double m_dScale = 1.0;
    double m_dMinScale = 1.0;
    double m_dMaxScale = 1.0;
    int m_nEditLeftMargin = 0;
    int m_nEditRightMargin = 0;
    int m_nEditTopOffset = 0;
    BOOL m_bTrimText = TRUE;
    BOOL m_bTrimHeaderText = TRUE;
    int m_nPrevIndentEdge = 0;
    CImageList* m_pHeaderImageList = nullptr;
    CImageList* m_pImageList = nullptr;
    CLxToolBarImages* m_pCustomSortImages = nullptr;
    CLxToolBarImages m_SortImages;        // 0 no sort, 1 ascending, 2 descending
    CLxToolBarImages m_FilterBarImages;   // image 0 marks the filter bar's row header part
    CLxToolBarImages m_IndicatorImages;   // the cells' icon-set indicators where a column has none of its own
    int m_nGroupByBoxHeight = 0;
    CRect m_rectList;
    CRect m_rectPaintClip;
    CRect m_rectHeader;
    CRect m_rectRowHeader;
    CRect m_rectSelectAll;
    CRect m_rectFilterBar;
    // The row heights and the button width stay 0 until the window measures its font.
    int m_nRowHeight = 0;
    int m_nPlainRowHeight = 0;
    int m_nGroupRowHeight = 0;
    BOOL m_bPreviewOption = FALSE;
    int m_nRowHeaderWidth = 0;
    int m_nButtonWidth = 0;
    int m_nTopMargin = 0;
    int m_nBottomMargin = 0;
    int m_nTreeColumn = -1;
    int m_nVertScrollOffset = 0;
    int m_nVertScrollTotal = 0;
    int m_nVertScrollPage = 0;
    int m_nHorzScrollOffset = 0;
    int m_nHorzScrollTotal = 0;
    int m_nHorzScrollPage = 0;
    int m_nFirstVisibleRow = -1;
    // How far calls of OffsetRows moved the rows beyond what the scroll offsets give; none after a layout.
    CSize m_sizeRowsMoved = CSize(0, 0);
    CRect m_rectTrackerLine;
    CRect m_rectTrackerStart;
    BOOL m_bColumnResizing = FALSE;
    int m_nResizedColumn = 0;
    BOOL m_bMouseLeaveRequested = FALSE;
    BOOL m_bValueTakeOver = TRUE;
    // The editors are closing: their focus-loss notices are ignored. The focused editor destroyed inside
    // OnEndEdit sends one with no window focused; handled, it would end the edit again taking the text over,
    // even after Escape.
    BOOL m_bEndingEdit = FALSE;
    CString m_strHeaderTip; // the header tooltip's text while the tooltip shows it
    BOOL m_bEnterEndsEdit = TRUE;
    DWORD m_dwBeginEditReason = 0;
    DWORD m_dwEndEditReason = 0;
    LX_GRID_ITEM_INFO m_editInfo;
    int m_nListBlockSize = 10;
    CLxGridItemID m_idActive;             // the focused cell
    CLxGridItemID m_idLastSel;
    CLxGridRow* m_pFocusedRow = nullptr;
    CLxGridItem* m_pFocusedItem = nullptr;
    CLxGridRow* m_pLastSelRow = nullptr;
    CLxGridItem* m_pLastSelItem = nullptr;
    CRect m_rectSelBounds;
    CRect m_rectSelBoundsWork;
    CLxGridItem* m_pClickedItem = nullptr;
    BOOL m_bMouseTracking = FALSE;
    BOOL m_bScrollStepRunning = FALSE;
    BOOL m_bClickPending = FALSE;
    CPoint m_ptClick;
    BOOL m_bFirstClick = FALSE;
    BOOL m_bClickOnButton = FALSE;
    BOOL m_bHeaderDragSelect = FALSE;
    BOOL m_bRowHeaderDragSelect = FALSE;
    BOOL m_bDragPending = FALSE;          // a press inside the selection that may become an item drag
    BOOL m_bLayoutDirty = TRUE;
    BOOL m_bDeferRepaint = FALSE;
    BOOL m_bInLayout = FALSE;
    BOOL m_bLayoutPosted = FALSE;
    BOOL m_bIgnoreShift = FALSE;
    BOOL m_bIgnoreCtrl = FALSE;
    BOOL m_bHasFocus = FALSE;
    COLORREF m_clrGroup = (COLORREF)-1;
    COLORREF m_clrBackground = (COLORREF)-1;
    int m_nScrollBarsStyle = 0;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bSelectionBorder = TRUE;
    BOOL m_bEditOnClick = TRUE;
    BOOL m_bGroupRowsSpan = FALSE;
    BOOL m_bUseBarColors = FALSE;
    BOOL m_bGreyed = FALSE;
    BOOL m_bLiveColumnResize = TRUE;
    BOOL m_bSingleSel = FALSE;
    BOOL m_bWholeRowSel = FALSE;
    BOOL m_bCtrlClickDeselects = FALSE;
    BOOL m_bClickEmptyClears = TRUE;
    BOOL m_bCheckBoxClickSelects = TRUE;
    BOOL m_bMarkSortedColumn = FALSE;
    BOOL m_bFocusFrame = FALSE;
    BOOL m_bInplaceToolTips = TRUE;
    BOOL m_bRowMarker = TRUE;
    BOOL m_bRowNumbers = FALSE;
    BOOL m_bFillIndent = TRUE;
    BOOL m_bHighlightFocusedCell = FALSE;  // selection fill option one
    BOOL m_bSelFillOptionTwo = TRUE;
    BOOL m_bGridLinesToCells = TRUE;
    int m_nSortMode = sortModeArray;
    BOOL m_bGridLines = TRUE;
    BOOL m_bTreeLines = FALSE;
    BOOL m_bShowExpandButtons = TRUE;
    BOOL m_bRowCheckBoxes = FALSE;
    BOOL m_bAlternateRows = TRUE;
    BOOL m_bSelFillOptionThree = TRUE;
    BOOL m_bItemBorders = TRUE;
    BOOL m_bUnderlineGroupRows = FALSE;
    BOOL m_bNoRedraw = FALSE;
    LxGridColorData m_ColorData;
    BOOL m_bVisualManagerColors = FALSE;
    BOOL m_bFollowLook = FALSE;
    CBrush m_brBackground;
    CBrush m_brGroup;
    CBrush m_brSelection;
    CPen m_penHLine;
    CPen m_penVLine;
    CPen m_penTreeLine;
    BOOL m_bPrinting = FALSE;
    CDC* m_pPrinterDC = nullptr;
    BOOL m_bSplitColumnsAcrossPages = TRUE;
    CRect m_rectPrintPage;
    double m_dPrintScaleX = 1.0;
    double m_dPrintScaleY = 1.0;
    CRect m_rectPrintClip;
    int m_nPrintFirstColumn = 0;
    int m_nPrintLastColumn = 0;
    COLORREF m_clrPrintText = RGB(0, 0, 0);
    COLORREF m_clrPrintHeaderBack = (COLORREF)-1;
    COLORREF m_clrPrintHeaderLine = (COLORREF)-1;
    int m_nPrintRowHeight = 20;
    int m_nPrintGroupRowHeight = 20;
    int m_nPrintButtonWidth = 20;
    int m_nPrintRowHeaderWidth = 0;
    BOOL m_bHeaderDragAllowed = TRUE;
    int m_nDraggedColumn = -1;
    int m_nPressedColumn = -1;
    BOOL m_bPressFromGroupByBox = FALSE;  // the pressed header column's item came from the group-by box
    BOOL m_bPressFromColumnChooser = FALSE;
    BOOL m_bHeaderDragging = FALSE;
    BOOL m_bHeaderDragSecond = FALSE;
    CRect m_rectDragItem;                 // the tracked header item, screen coordinates
    BOOL m_bHeaderAutoScroll = FALSE;     // the last drag move scrolled the grid: no drop meanwhile
    CWnd* m_pColumnChooser = nullptr;     // owned
    CLxHeaderItemDragWnd* m_pWndHeaderDrag = nullptr; // deletes itself with its window
    CLxHeaderItemDropWnd* m_pWndHeaderDrop = nullptr; // deletes itself with its window
    CRect m_rectColumnChooser;
    BOOL m_bColumnChooserVisible = FALSE;
    CString m_strColumnChooserEmpty;
    BOOL m_bColumnChooserThemed = FALSE;
    BOOL m_bWaitCursor = TRUE;
    BOOL m_bDragSelectedItems = FALSE;
    BOOL m_bDragByBorder = FALSE;
    int m_nDropEffect = 0;
    int m_nDropInsertSide = 2;
    CRect m_rectDragArea;
    CRect m_rectDropMarker;
    CPen m_penDropMarker;
    BOOL m_bCutMarker = FALSE;
    CLxGridSerializeManager* m_pSerializeManager = nullptr;
    BOOL m_bFilterEnabled = FALSE;
    CLxGridFilter* m_pColumnFilter = nullptr;
    BOOL m_bFilterMenu = FALSE;
    int m_nFilterMenuId = 0;
    int m_nFilterAppliedCommand = 0;
    BOOL m_bFilterBar = FALSE;
    BOOL m_bFilterIgnoreCase = TRUE;
    BOOL m_bFilterBarClearing = FALSE;
    int m_nFilterBarFocusColumn = -1;
    BOOL m_bAllRowsFiltered = FALSE;
    CString m_strFilteredOutMessage;
    CWnd* m_pFindDialog = nullptr;
    CString m_strExportSeparator = L";";
    DWORD m_dwCopyFlags = exportTextColorStyle | exportBackColorStyle;
    DWORD m_dwTextCopyFlags = exportColumnNames;
    CList<int, int> m_lstExportSkipColumns;
    CLxGridRow* m_pLastFocusedRow = nullptr;
    CLxGridItem* m_pLastFocusedItem = nullptr;
    int m_nLastFocusChild = -1;
    BOOL m_bAccValueNames = FALSE;
    int m_nNextRowIndex = -1;
    int m_nNextRowIndexEnd = -1;
    int m_nPrintNextRowIndex = -1;
    // Each row's index is its position in the row list: kept by AddRow and a walk of that list, lost when rows move
    // or are numbered by the display list.
    BOOL m_bRowIdsArePositions = TRUE;
    int m_nCheckBoxSize = 16;
    const int* m_pSortKeys = nullptr;
    int m_nSortKeys = 0;
    int m_nSortGroupKeys = 0;
    std::vector<int> m_sortDirections;    // direction of each column while a sort runs
    LxGridTextSortKeys* m_pTextSortKeys = nullptr; // the text cells' locale keys while a sort runs

    // ---- Virtual mode ----
public:
    // Turns virtual mode on (existing rows are removed); without a callback the owner answers WM_NOTIFY.
    void EnableVirtualMode(LX_GRID_VIRTUAL_CALLBACK callback = nullptr, LPARAM param = 0);
    void DisableVirtualMode();
    // Sets the number of virtual rows; the cached rows are dropped and asked for again when needed.
    void SetVirtualRows(int count);
    int GetVirtualRowCount() const { return m_nVirtualRows; }
    // The row from the cache, asked of the owner on first use; valid until its cache page is evicted.
    CLxGridRow* GetCachedVirtualRow(int index);
    // The cached row, without asking the owner; null when it is not cached.
    CLxGridRow* PeekCachedVirtualRow(int index);
    // Places every cached row again at its row number's place in the list.
    void PlaceCachedVirtualRows();
    CRect GetVirtualRowRect(int index) const;
    // The cell under a client point; column -1 off the columns, (-1, -1) off the rows. Area 1 row, 2 cell.
    CLxGridItemID HitTestVirtual(CPoint point, int* area = nullptr) const;
    CLxGridCache& GetRowCache() { return m_RowCache; }

private:
    LX_GRID_VIRTUAL_CALLBACK m_pfnVirtualCallback = nullptr;
    LPARAM m_lVirtualCallbackParam = 0;
    CLxGridCache m_RowCache;
    // ---- Drop feedback (GridDragDrop.cpp) ----
public:
    // The band where dropped rows would go: along the target row's top (side 0) or bottom (side 1) edge.
    void UpdateDropMarker(CLxGridRow* target, int side);
    void EraseDropMarker();
    void EraseDragArea();
    BOOL IsDragOverGrid() const { return m_bDragOverGrid; }
    BOOL IsDragSourceActive() const { return m_bDragSourceActive; }
    int GetDropEffect() const { return m_nDropEffect; }
    int GetDropSide() const { return m_nDropInsertSide; }
    CLxGridItemID GetDropTargetCell() const { return m_idDropTarget; }
    const CRect& GetDropMarkerRect() const { return m_rectDropMarker; }
    const CRect& GetDragAreaRect() const { return m_rectDragArea; }
    CLxGridCtrlDropTarget& GetDropTarget() { return m_dropTarget; }

private:
    // 0 insert before the row under the point, 1 after it; 2 for cell-range data.
    int GetDropInsertSide(int x, int y, int targetRow, int targetColumn, CLxGridRow* rowUnder) const;
    void UpdateDragArea();
    // Redraws the whole window at once, as the drag feedback needs while OLE's loop runs.
    void RedrawDragFeedback();
    // Clears the drag source and drop target state: flags, anchor and target cells, effect and insert side.
    void ResetDragState();
    // Builds the data source of an item drag and runs OLE's drag loop; FALSE when no drag could start.
    BOOL RunItemDrag();

    BOOL m_bDragOverGrid = FALSE;
    BOOL m_bDragSourceActive = FALSE; // this grid is the source of the running OLE drag
    BOOL m_bRowHeaderDrag = FALSE;    // the item drag began on a row header
    CLxGridItemID m_idDragAnchor;     // where the item drag began; (-1, -1) for data from elsewhere
    CLxGridItemID m_idDropTarget;     // the cell under the pointer at the last drag-over that hit a row
    CLxGridCtrlDropTarget m_dropTarget;
    CRect m_rectPrintList;      // the rows area on the printed page
    int m_nPrintVertOffset = 0; // the vertical offset of the printed page's first row

    // ---- Printing ----
public:
    // The print job's pages and layout; null before the first OnBeginPrinting.
    LxGridPrintJob* GetPrintJob() const { return m_pPrintJob; }
    void SetPrinting(BOOL printing, CDC* printerDC)
    {
        m_bPrinting = printing;
        m_pPrinterDC = printerDC;
    }
    void SetPrinterFonts(HFONT font, HFONT boldFont)
    {
        m_hPrintFont = font;
        m_hPrintBoldFont = boldFont;
    }
    HFONT GetPrinterFont() const { return m_hPrintFont; }
    COLORREF GetPrintColor(int index) const { return index >= 0 && index < 9 ? m_clrPrint[index] : (COLORREF)-1; }

private:
    void PrintPositionRows(int first, int last, int top);
    // The printer row height (and group row height and button width) measured on the printer DC.
    void SetPrintRowHeight(CDC* pDC);
    void PrintCalcAreas(CDC* pDC, const CRect& page);
    int PrinterWidth(int column, int treeColumn) const;
    void PrintFrame(CDC* pDC, const CRect& rect, COLORREF fill, COLORREF line);
    LxGridPrintJob* m_pPrintJob = nullptr; // owned
    HFONT m_hPrintFont = nullptr;
    HFONT m_hPrintBoldFont = nullptr;
    CFont m_fontPrintMade;
    CFont m_fontPrintBoldMade;
    COLORREF m_clrPrint[9] = {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1,
                              (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1};

    // ---- Off-screen picture kept between paints (made by the first paint, freed with the window) ----
    LxGridPaintBuffer* m_pPaintBuffer = nullptr;

    // Frees the filters, the serialise manager and their windows (the destructor).
    void CleanUpPeripherals();
    // Marks the layout dirty and, with a window, lays the grid out again (and repaints it).
    void RelayoutAll(BOOL redraw);

    // ---- Row filters ----
    void DestroyFilterBarWindows();
    LX_GRID_FILTER_CALLBACK m_pfnFilterCallback = nullptr;
    LPARAM m_lFilterCallbackParam = 0;
    CArray<DIRU_GRID_FILTER_PARAM, const DIRU_GRID_FILTER_PARAM&> m_arrFilterBarTexts;
    CWnd* m_pClearFilterButton = nullptr; // owned

    // ---- Export ----
    void AppendHtmlCell(CString& line, CLxGridItem* item, const CLxGridRange& exported, DWORD flags, int& cells,
                        BOOL& covered);
    BOOL IsFocusedRowEditing() const;
    BOOL OpenAndEmptyClipboard();

    // ---- Merged cells ----
    int CollectMergedRangesCount(const CLxGridRange& range);
    // The walk of ClearRange and CheckRangeReplace over the range's shown cells: asks once, clears them when
    // clear is set; TRUE when every cell could take the change.
    BOOL WalkRangeForChange(const CLxGridRange& range, BOOL clear, BOOL ask, BOOL* changed, int value);
    CRect CalcMergedRect(const CRect& first, const CLxGridRange& cells, int row, int column) const;
    void DrawMergedOnScreen(CDC* pDC, CLxGridItem* main, const CRect& rect, const CLxGridRange& cells, int frozenEdge);
};
