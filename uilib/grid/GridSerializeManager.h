// CLxGridSerializeManager: the grid's transfer record of selected cell ranges or whole rows, written and placed.
#pragma once
#include "framework/FrameworkCore.h"
#include "uilib/grid/GridCtrl.h"

#include <vector>

class CLxGridItem;
class CLxGridRow;

// A range of rows that follows row insertions and removals.
class CMarkedGridRange {
public:
    CMarkedGridRange() = default;
    explicit CMarkedGridRange(const CLxGridRange& range) : m_range(range) {}

    CLxGridRange GetShiftedRange() const;
    void OnRowsInserted(int index, int count);
    void OnRowsRemoved(int index, int count);
    void SetRows(int first, int count, BOOL topAnchored);

    CLxGridRange m_range;
    int m_nShift = 0;
    BOOL m_bTopAnchored = FALSE;
};

class CLxGridSerializeManager : public CObject {
public:
    // Kinds of record: whole rows, cell ranges.
    static constexpr int formatRows = 1;
    static constexpr int formatRanges = 2;

    struct SerializedRange {
        CLxGridRange range; // relative to the origin: rows, column positions
        DWORD dwSize = 0;
        BYTE* pData = nullptr; // owned
    };

    explicit CLxGridSerializeManager(CLxGridCtrl* grid);
    ~CLxGridSerializeManager() override;
    CLxGridSerializeManager(const CLxGridSerializeManager&) = delete;
    CLxGridSerializeManager& operator=(const CLxGridSerializeManager&) = delete;

    // Bit 0x1 selects whole rows, else bit 0x2 cell ranges; FALSE (nothing changes) for neither.
    virtual BOOL SetFormatType(DWORD flags);
    virtual CLIPFORMAT GetClipboardFormat() const;
    virtual CString GetClipboardFormatName() const;
    // The union of the stored ranges moved by offset (row, column position), in column indexes.
    virtual BOOL GetBoundingRange(CLxGridRange& range, CLxGridItemID offset) const;
    virtual BOOL GetRange(int index, CLxGridRange& range) const;

    int GetFormatType() const { return m_nFormatType; }
    void ClearData();
    void ClearPendingRows();
    // Fills the stored ranges from the grid's selection; FALSE when nothing could be taken.
    BOOL CollectSelection();
    BOOL SaveToFile(CFile* file);
    // The record in a block of moveable global memory (the caller owns it); null when it cannot be written.
    HGLOBAL SaveToGlobalMemory();
    BOOL LoadFromFile(CFile* file);
    BOOL WriteTransfer(CArchive& ar);
    // Replaces the stored ranges by a record's; FALSE for a record of the other kind or a damaged one.
    BOOL ReadTransfer(CArchive& ar);
    BOOL TestDrop(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after);
    BOOL ApplyDrop(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after);
    BOOL TestPaste(CLxGridItemID target, BOOL move);
    BOOL ApplyPaste(CLxGridItemID target, BOOL move);
    int GetRangeCount() const { return static_cast<int>(m_ranges.size()); }
    const BYTE* GetRangeData(int index, DWORD& size) const;
    // Where a placement puts the stored origin: (row, column position).
    CLxGridItemID GetTargetOrigin(CLxGridItemID anchor, CLxGridItemID target) const;
    void InvalidateBoundingRange(CLxGridItemID offset);
    BOOL ClearSourceRanges(BOOL confirm);
    CLxGridItemID GetOrigin() const { return m_origin; }
    const CMarkedGridRange& GetInsertedRows() const { return m_insertedRows; }

protected:
    BOOL Place(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after, BOOL testOnly);
    BOOL PlaceRanges(CLxGridItemID target, CLxGridItemID anchor, BOOL move);
    BOOL PlaceRows(CLxGridItemID target, CLxGridItemID anchor, BOOL move, BOOL after);
    // The rows of the marked source ranges (a paste marks the stored ranges first).
    std::vector<CLxGridRow*> CollectMarkedRows();
    // Removes the rows a move took, held since before its copies went in; FALSE when none went.
    BOOL RemoveMarkedRows(const std::vector<CLxGridRow*>& sources);
    // Selects the rows where they are shown now, each run of neighbours as one range.
    void SelectShownRows(const std::vector<CLxGridRow*>& rows);
    BOOL WriteRangeBlock(CArchive& ar, const CLxGridRange& absolute);
    BOOL WriteRowsBlock(CArchive& ar, const CLxGridRange& absolute);
    // Reads a stored block onto the moved range (exceptions pass to the caller).
    BOOL ReadBlock(const SerializedRange& stored, const CLxGridRange& moved);
    BOOL ReadRangeBlock(CArchive& ar, CLxGridRange moved);
    BOOL ReadRowsBlock(CArchive& ar, const CLxGridRange& moved);
    // Column indexes of a range to positions among the visible columns, or back; FALSE when one has none.
    BOOL ConvertColumns(CLxGridRange& range, BOOL toPositions) const;
    BOOL ToPositions(CLxGridRange& range) const { return ConvertColumns(range, TRUE); }
    BOOL ToIndexes(CLxGridRange& range) const { return ConvertColumns(range, FALSE); }
    BOOL CheckDestination(const CLxGridItemID& origin);

private:
    int m_nFormatType = formatRanges;
    CLxGridItemID m_origin{0, 0};
    std::vector<SerializedRange> m_ranges;
    BOOL m_bTestOnly = FALSE;
    CLxGridCtrl* m_pGrid;
    BOOL m_bWholeRows = FALSE;
    BOOL m_bWholeColumns = FALSE;
    int m_nLastColumn = -1;
    int m_nLastRow = -1;
    CMarkedGridRange m_insertedRows;
    std::vector<CMarkedGridRange> m_markedSources;
    std::vector<CLxGridRow*> m_pendingRows;
};
