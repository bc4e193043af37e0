// CLxGridRow: one row of a grid or report control (its items, sub-rows, layout, drawing and hit testing).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/AccessibleObject.h"
#include "uilib/grid/GridRowMemory.h"

#include <vector>

class CLxGridCtrl;
class CLxGridItem;
class CLxGridRow;

typedef CList<CLxGridRow*, CLxGridRow*> CLxGridRowList;

class CLxGridRow : public CLxBaseAccessibleObject
{
    DECLARE_SERIAL(CLxGridRow)
public:
    // Rows, with their cells, live in the rows' own heap, given back whole once the last row or item is freed.
    static void* operator new(size_t size) { return LxGridRowMemory::Allocate(size); }
    static void operator delete(void* block, size_t size) { LxGridRowMemory::Free(block, size); }

    // Hit codes of HitTest.
    enum HitCode { HitExpandBox = 0, HitRow = 1, HitValue = 2, HitCheckBox = 4 };
    static constexpr DWORD FlagAutoGroup = 0x100;

    explicit CLxGridRow(int columns = 0, DWORD data = 0, int blockSize = 10);
    CLxGridRow(const CString& name, DWORD data = 0, int blockSize = 10);
    ~CLxGridRow() override;
    CLxGridRow(const CLxGridRow&) = delete;
    CLxGridRow& operator=(const CLxGridRow&) = delete;

    // ---- Items ----
    // The item of a column (made on first use for a deferred cell); null out of range.
    CLxGridItem* GetItem(int column) const;
    int GetItemCount() const { return m_nItems; }
    void AddItem(CLxGridItem* item);
    // Adds a column whose plain item is made when first asked for; till then the row keeps its value and image.
    void AddDeferredItem();
    // Room for this many columns in one block, for a row whose width is known before it is filled.
    void ReserveItems(int count);
    // Set a cell's value (the item's rule: refused over a non-empty value of another type) and image without making
    // its item, and without redrawing; a made item, or one of a column with an item class of its own, gets them
    // through SetValue and SetImage.
    void SetItemValue(int column, const VARIANT& value);
    void SetItemImage(int column, int image);
    // The cell's text when its value (kept or in its made item) is a text; the row keeps it. Makes no item.
    BOOL PeekItemText(int column, BSTR& text) const;
    // A shallow copy of the cell's value (kept or in its made item), to read only; makes no item. FALSE out of
    // range.
    BOOL PeekItemValue(int column, VARIANT& value) const;
    virtual CLxGridItem* CreateItem(int row, int column);
    virtual BOOL CanReplaceItem(int column, CLxGridItem* newItem);
    // Takes the new item over on success; the caller keeps it when this answers FALSE.
    virtual BOOL ReplaceItem(int column, CLxGridItem* newItem, BOOL redraw = TRUE, BOOL reposition = FALSE);
    virtual BOOL OnItemChanged(CLxGridItem* item, int row, int column);
    void AdjustButtonRects();
    CWnd* GetInPlaceEdit() const;
    CWnd* GetInPlaceCombo() const;
    CWnd* GetInPlaceSpin() const;

    // ---- In-place editing (the grid starts, forwards and ends it through the row) ----
    // Opens the editor of the item under the point, or of the grid's current item without one.
    virtual BOOL OnEdit(LPPOINT point);
    // Takes the edited text over; FALSE when the item refused it.
    virtual BOOL OnUpdateValue();
    virtual BOOL OnEndEdit();
    virtual void MarkEditCancelled() { m_nEditState = 2; }
    virtual BOOL OnValidateEdit();
    virtual BOOL OnClickValue(UINT message, CPoint point);
    virtual BOOL OnSetCursor(CPoint point, DWORD_PTR argument = 0) const;
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual BOOL OnChar(UINT ch);
    virtual BOOL OnKillFocus(CWnd* newWindow);
    virtual BOOL OnEditKillFocus();

    // ---- Hierarchy ----
    CLxGridRow* AllowSubItems(BOOL allow = TRUE);
    BOOL IsGroup() const { return m_bGroup; }
    BOOL AddSubItem(CLxGridRow* row, BOOL redraw = TRUE);
    BOOL InsertSubItem(CLxGridRow* row, BOOL first, BOOL redraw);
    int GetSubItemsCount(BOOL recursive = FALSE) const;
    CLxGridRow* GetSubItem(int index) const;
    void GetSubItems(CLxGridRowList& rows, BOOL recursive = FALSE) const;
    BOOL IsSubItem(const CLxGridRow* row) const;
    // Takes a direct sub-row out of the sub-row list (the row itself stays alive).
    void RemoveSubItem(CLxGridRow* row);
    // Every direct sub-row loses this row as its parent; the sub-row list is emptied.
    void ReleaseSubItems();
    // Records a row under this one without placing it in the grid (the grid's grouping pass does that).
    void AttachSubItem(CLxGridRow* row);
    CLxGridRow* FindSubItemByIndex(int index) const;
    virtual int GetHierarchyLevel() const;
    BOOL HasNextSibling() const;
    CLxGridRow* SetParent(CLxGridRow* parent);
    CLxGridRow* GetParent() const { return m_pParent; }
    void SetOwnerGrid(CLxGridCtrl* grid);
    CLxGridCtrl* GetOwnerList() const { return m_pWndList; }

    // ---- Expanding, visibility, filtering ----
    void Expand(BOOL expand = TRUE);
    BOOL IsExpanded() const { return m_bExpanded; }
    // Only the flag, for a row not laid out yet.
    void SetExpandedFlag(BOOL expanded) { m_bExpanded = expanded ? TRUE : FALSE; }
    virtual void OnExpand(BOOL expand) {}
    virtual BOOL HasExpandButton() const;
    BOOL AreParentsExpanded() const;
    virtual BOOL IsFilteredOut() const;
    BOOL HasUnfilteredSubItems() const;
    virtual BOOL IsVisible() const;

    // ---- Selection and check box ----
    BOOL IsSelected() const;
    void SetSelected(BOOL selected) { m_bSelected = selected; }
    virtual BOOL CanBeSelected() const { return TRUE; }
    virtual BOOL HasCheckBox() const;
    BOOL SetCheck(int state);
    int GetCheck() const { return m_nCheck; }
    void ToggleCheck();
    virtual BOOL HasItems() const { return TRUE; }
    // Hooks of the grid's mouse and selection handling, empty in the base row.
    virtual void OnClickRow(CPoint point) {}
    virtual void OnRightClickRow(CPoint point) {}
    virtual void OnRightClickItem(CPoint point, BOOL firstClick) {}
    virtual void OnSelectionGained(CLxGridRow* oldRow) {}
    virtual void OnSelectionLost(CLxGridRow* newRow) {}
    // Tells the grid's owner (LXM_GRID_ITEM_DBLCLICK) which item was double-clicked; TRUE when the owner took it
    // or the item stepped to its next option.
    virtual BOOL OnDblClick(CPoint point);
    // The text shown under a report row's items; empty for other rows.
    virtual CString GetPreviewText() const { return CString(); }

    // ---- Sorted insertion (the grid's row-by-row sort mode) ----
    // Inserts the row into the list of sorted rows before the first row that sorts after it, so behind the rows
    // it ties with. A row without items (a caption) is left out, its rectangle emptied.
    void InsertSorted(CLxGridRowList& list);
    // The same in a grouped grid: the row goes to the end of its group, and the automatic group rows it lacks are
    // made before it, the deepest of them becoming its parent.
    void InsertGrouped(CLxGridRowList& list);

    // ---- Layout ----
    void Reposition(int& y);
    // Places the row at y with the row index it has; y moves past it.
    void Place(int& y, BOOL printing);
    void Shift(int dx, int dy);
    void Redraw();
    virtual void CalcPreviewHeight(CRect& rect) {}
    // Empty hooks a derived row may override; the library calls the fourth and the seventh only.
    virtual void ReservedRowHookFirst() {}
    virtual void ReservedRowHookSecond() {}
    virtual void ReservedRowHookThird() {}
    virtual void ReservedRowHookFourth(CRect previous) {}
    virtual void ReservedRowHookFifth() {}
    virtual void ReservedRowHookSixth() {}
    virtual void ReservedRowHookSeventh(CRect& rect, CLxGridItem* item) {}

    // ---- Rectangles, hit testing, drawing ----
    virtual CRect GetTreeAreaRect(int indent) const;
    virtual CRect GetCaptionRect(int indent) const;
    virtual CRect GetExpandBoxRect(int indent) const;
    virtual CRect GetCheckBoxRect(int indent) const;
    virtual CRect GetTextRect() const;
    CLxGridRow* HitTest(CPoint point, int& column, CLxGridItem*& item, int* hit = nullptr);
    virtual void OnFillBackground(CDC* pDC, CRect rect, BOOL withUnderline = FALSE);
    virtual void OnDrawCaption(CDC* pDC, CRect rect);
    virtual void OnDrawPreview(CDC* pDC, CRect rect) {}
    virtual void OnDrawItems(CDC* pDC, CRect paintRect);
    virtual void OnDrawExpandBox(CDC* pDC, CRect rect);
    virtual void OnDrawRowMarker(CDC* pDC, CRect rect);
    virtual void OnPrintCaption(CDC* pDC, CRect rect);
    virtual void OnPrintItems(CDC* pDC, CRect rect);
    virtual HBRUSH GetColorInfo(CDC* pDC, DWORD_PTR argument);
    virtual CString GetToolTipText();
    virtual CString GetName();
    // Empty here; a derived row may describe itself.
    virtual CString GetDescription() const { return CString(); }
    // The row's own text as exported and shown by the in-place tooltip: its name here.
    virtual CString GetExportText();
    virtual void SetName(const CString& name) {}

    // ---- Accessibility: child 0 the row, then the row-header cell (when shown) and the items ----
    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& data) override;
    BOOL SetAccDataForChild(long child) override;
    // The items' texts joined by the grid's list separator.
    virtual CString GetAccValueText();
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

    // ---- Archive ----
    void Serialize(CArchive& ar) override;
    virtual void WriteToArchive(CArchive& ar);
    virtual void ReadFromArchive(CArchive& ar, BOOL skip);

    // ---- Plain state ----
    int GetRowId() const { return m_nIdRow; }
    void SetRowId(int index) { m_nIdRow = index; }
    // The row argument the grid's factory gets for this row's items, made now or when first read: the row count when
    // the grid made the row (-1: the row's index when the item is made).
    int GetItemsRowArgument() const { return m_nItemsRow >= 0 ? m_nItemsRow : m_nIdRow; }
    void SetItemsRowArgument(int row) { m_nItemsRow = row; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    // A value of the caller's, wide enough for a pointer.
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR data) { m_dwData = data; }
    int GetLinesNumber() const { return m_nLines; }
    // A bound row gives its grid (and its parent) the change in extra lines.
    void SetLinesNumber(int lines);
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD flags) { m_dwFlags = flags; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void Enable(BOOL enable) { m_bEnabled = enable; }
    BOOL IsEditable() const { return m_bAllowEdit; }
    void AllowEdit(BOOL allow) { m_bAllowEdit = allow; }
    BOOL IsNameTruncated() const { return m_bNameIsTruncated; }
    int GetMultiLineChildCount() const { return m_nMultiLineChildren; }
    BOOL IsAutoGroup() const { return m_bGroup && (m_dwFlags & FlagAutoGroup) != 0; }

    int m_nEditState = 0;
    int m_nPosScrollX = 0;  // the grid's scroll offsets that the rectangles were computed at
    int m_nPosScrollY = 0;  // kNotPlaced: not placed since the last layout
    static constexpr int kNotPlaced = -0x7FFFFFFF - 1;
    BOOL m_bInPlaceEdit = FALSE;
    BOOL m_bOwnsSubItems = FALSE;

protected:
    void InitState(DWORD data, int blockSize);
    CLxGridRowList& SubItems();
    CRect CommonRect() const;
    int AccHeaderChildren() const;
    CLxGridItem* AccItem(long child) const;
    BOOL IsAccHeaderChild(const VARIANT& child) const;
    // The grid's current item when it belongs to this row.
    CLxGridItem* CurrentItemOfRow() const;
    int ExpandRoom() const;
    void DrawItem(CDC* pDC, CLxGridItem* item, const CRect& paintRect, int frozenRight);
    void LayoutItems(int y, int height, BOOL printing);
    // Walks the visible columns in the order the row places its cells.
    struct CellWalk {
        int pos;
        int x0;
        int x1;
        int counted;
        double scaleX;
        int printerDpi;
        int screenDpi;
    };
    CellWalk BeginCellWalk(BOOL printing) const;
    // The next visible column of the row (-1 at the end) and its cell's rectangle; room is FALSE for no width.
    int NextCell(CellWalk& walk, int y, int height, BOOL printing, CRect& rect, BOOL& room) const;
    // A deferred cell of a column without an item class: drawn without making it while the factories give it a
    // plain item.
    BOOL IsDrawnDeferred(int column) const;
    // Asks the factories for a deferred cell's item: a kind of their own is made and answered; a plain one (or
    // none) is not kept, and the answer is null.
    CLxGridItem* MakeOwnKindItem(int column);
    // The rectangles the deferred plain cells would have as made items (empty for the others); passing stands in
    // for their items.
    void PlaceDeferredCells(CLxGridItem& passing, std::vector<CRect>& rects);
    // Draws a deferred plain cell through the passing item, which borrows the kept value; the cell stays deferred.
    void DrawDeferredCell(CDC* pDC, CLxGridItem& passing, int column, const CRect& rect, const CRect& paintRect,
                          int frozenRight);
    void ClearItemRects();
    // Makes the automatic group rows this row lacks, below the group row of the matched level that holds the
    // matched row (all levels when there is none), before position (at the end when null); position moves back
    // over the group rows of the row before which they go that are not the matched row's. Answers the deepest
    // group row that holds this row now, null when there is none.
    CLxGridRow* CreateGroupRows(CLxGridRowList& list, POSITION& position, const CLxGridRow* matched, int matchedLevel);

    // One column: its item once made; till then the value (VARIANT type and its 8-byte payload, a text being a
    // block of the rows' heap) and the image.
    struct Cell {
        union {
            CLxGridItem* item; // when made
            LONGLONG payload;  // till then
        };
        VARTYPE vt;
        BYTE made;
        BYTE truncated : 1; // the deferred value did not fit when last drawn
        BYTE plainKind : 1; // the factories, asked while drawing, gave a plain item: not asked again
        int image;
    };
    // The item when it has been made (makes none).
    CLxGridItem* PeekItem(int column) const { return m_pCells[column].made ? m_pCells[column].item : nullptr; }
    // Makes a deferred cell's item from the kept value (made: the factories' item, when already asked for); places
    // it when the row has been laid out.
    CLxGridItem* MakeItem(int column, BOOL place, CLxGridItem* made = nullptr) const;
    void GrowCells();
    void SetCellCapacity(int capacity);
    int ItemsHeight(BOOL printing) const;

    Cell* m_pCells = nullptr; // owned, one per column
    int m_nItems = 0;
    int m_nItemsCapacity = 0;
    CLxGridCtrl* m_pWndList = nullptr;
    DWORD_PTR m_dwData = 0;
    CRect m_rect;
    BOOL m_bGroup = FALSE;
    BOOL m_bExpanded = TRUE;
    BOOL m_bSelected = FALSE;
    int m_nCheck = 0;
    BOOL m_bEnabled = TRUE;
    BOOL m_bAllowEdit = TRUE;
    DWORD m_dwFlags = 0;
    BOOL m_bNameIsTruncated = FALSE;
    CLxGridRow* m_pParent = nullptr;
    CLxGridRowList* m_pSubItems = nullptr;  // made on the first sub-row
    int m_nBlockSize = 10;
    int m_nMultiLineChildren = 0;
    int m_nIdRow = -1;
    int m_nLines = 1;
    int m_nItemsRow = -1;
};

// Asks the processor for a row that a walk over a long list reads a few places later: the rows lie far apart,
// and a walk that fetches each only when it reads it waits mostly on memory.
inline void PrefetchGridRow(const CLxGridRow* row)
{
    for (size_t at = 0; at < sizeof(CLxGridRow); at += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(row) + at);
}
const size_t kGridRowsFetchedAhead = 8;

// The screen's logical pixels per inch; printing scales by it.
int LxGridScreenDpi();
