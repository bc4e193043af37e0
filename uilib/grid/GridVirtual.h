// Virtual mode of the grid: the display-information record the owner fills, and the page cache of rows.
#pragma once
#include "framework/FrameworkCore.h"

#include <cstddef>

class CLxGridRow;

// WM_NOTIFY code of a virtual-mode request (the record below is its lParam).
constexpr UINT LXN_GRID_GETDISPINFO = static_cast<UINT>(-177);

// One request for a row (column -1) or a cell; the owner fills the value and the optional look.
struct DIRU_GRID_DISPINFO {
    NMHDR hdr; // filled only when the request goes out as WM_NOTIFY
    DWORD reserved;
    int nRow;
    int nColumn;
    VARIANT varValue; // emptied before each request
    int nImage;       // -1 none
    DWORD_PTR dwData;
    COLORREF clrBackground; // -1 the grid's colours
    COLORREF clrText;
    LOGFONTW lfFont; // zeroed; the base grid does not read it
};
#if !defined(_WIN64)
// The owner reads the fields at their 32-bit offsets: the font description at 56, ending at 148.
static_assert(offsetof(DIRU_GRID_DISPINFO, nRow) == 16 && offsetof(DIRU_GRID_DISPINFO, varValue) == 24 &&
                  offsetof(DIRU_GRID_DISPINFO, lfFont) == 56,
              "the 32-bit layout of the record");
#endif

// The owner's callback in place of WM_NOTIFY: non-zero when it filled the record.
typedef BOOL(CALLBACK* LX_GRID_VIRTUAL_CALLBACK)(DIRU_GRID_DISPINFO* info, LPARAM param);

// One page of cached rows: a run of row indexes, one slot each (a slot may be null).
class CLxGridCachePageInfo : public CObject {
public:
    int nFirstRow = 0;
    int nCount = 0;
    CLxGridRow** pRows = nullptr; // owned, nCount slots
    BOOL bUsed = FALSE;
};

// Pages of virtual rows, most recently made first; at most maxPages pages of pageSize rows. The cache owns
// its rows: a row handed out stays valid until its page is evicted or the cache is emptied.
class CLxGridCache : public CObject {
public:
    CLxGridCache() = default;
    ~CLxGridCache() override;
    CLxGridCache(const CLxGridCache&) = delete;
    CLxGridCache& operator=(const CLxGridCache&) = delete;

    // TRUE when a page holds the row index; row is its slot (null for a row refused before).
    BOOL Lookup(int index, CLxGridRow*& row);
    // Puts a row (null too) into its slot, making a page round it when none holds it; FALSE for index < 0.
    BOOL Store(int index, CLxGridRow* row);
    void RemoveAll();
    // A new empty page of count slots from firstRow, at the head.
    CLxGridCachePageInfo* AddPage(int count, int firstRow);
    // Deletes the page's rows, last slot first, and the page.
    void FreePage(CLxGridCachePageInfo* page);
    // Evicts pages beyond maxPages from the tail; a used page gets a second chance at the head.
    void Trim();

    int GetPageCount() const { return static_cast<int>(m_lstPages.GetCount()); }
    // The first row and the slot count of a page, counted from the head; FALSE past the last page.
    BOOL GetPageRange(int page, int& firstRow, int& count) const;
    // The row in a slot of a page, counted from the head, without marking the page used; null for an empty slot.
    CLxGridRow* GetPageRow(int page, int slot) const;
    // Calls visit(index, row) for every cached row that is not null, pages from the head.
    template <class Visit>
    void ForEachRow(Visit visit) const
    {
        int first = 0, count = 0;
        for (int page = 0; GetPageRange(page, first, count); ++page) {
            for (int slot = 0; slot < count; ++slot) {
                if (CLxGridRow* row = GetPageRow(page, slot))
                    visit(first + slot, row);
            }
        }
    }

    int pageSize = 150;
    int maxPages = 5;

private:
    CList<CLxGridCachePageInfo*, CLxGridCachePageInfo*> m_lstPages;
};
