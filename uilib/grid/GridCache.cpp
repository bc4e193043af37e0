// CLxGridCache: pages of virtual rows with second-chance eviction.
#include "framework/Pch.h"
#include "uilib/grid/GridVirtual.h"

#include "uilib/grid/GridRow.h"

#include <algorithm>

// Holds pointers to grid rows in pages, each covering a run of consecutive row indexes with one
// slot per row. A lookup or a store marks the page it touches as used. A store outside the present
// pages adds one at the head and then trims from the tail, where a used page gets one more lap.
// The cache owns its rows and deletes them on replacement, eviction and destruction.
CLxGridCache::~CLxGridCache()
{
    RemoveAll();
}

BOOL CLxGridCache::Lookup(int index, CLxGridRow*& row)
{
    row = nullptr;
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;) {
        CLxGridCachePageInfo* page = m_lstPages.GetNext(pos);
        if (index >= page->nFirstRow && index < page->nFirstRow + page->nCount) {
            page->bUsed = TRUE;
            // A page can cover an index whose row was never stored, so TRUE may come with a null
            // row.
            row = page->pRows[index - page->nFirstRow];
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CLxGridCache::Store(int index, CLxGridRow* row)
{
    if (index < 0)
        return FALSE;
    // The free gap round the index: from gapStart up to index + room, between the neighbouring pages.
    int gapStart = std::max(index - pageSize, 0);
    int room = pageSize;
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;) {
        CLxGridCachePageInfo* page = m_lstPages.GetNext(pos);
        const int end = page->nFirstRow + page->nCount;
        if (index >= page->nFirstRow && index < end) {
            page->bUsed = TRUE;
            CLxGridRow*& slot = page->pRows[index - page->nFirstRow];
            // Storing the pointer already held must not delete the row.
            if (slot != row)
                delete slot;
            slot = row;
            return TRUE;
        }
        if (end <= index)
            gapStart = std::max(gapStart, end);
        else if (page->nFirstRow > index && page->nFirstRow - index < room)
            room = page->nFirstRow - index;
    }
    // A page cut short by its next neighbour grows backwards instead. With pageSize 100, index 250
    // and pages ending at 200 and starting at 280, room is 30 and before is min(70, 50) = 50, so
    // the new page covers 200 to 279.
    const int before = room < pageSize && gapStart < index ? std::min(pageSize - room, index - gapStart) : 0;
    CLxGridCachePageInfo* page = AddPage(room + before, index - before);
    page->pRows[before] = row;
    Trim();
    return TRUE;
}

CLxGridCachePageInfo* CLxGridCache::AddPage(int count, int firstRow)
{
    auto* page = new CLxGridCachePageInfo;
    page->nFirstRow = firstRow;
    page->nCount = count;
    // The () nulls the slots, so FreePage can delete unfilled ones.
    page->pRows = new CLxGridRow*[count]();
    page->bUsed = TRUE;
    m_lstPages.AddHead(page);
    return page;
}

void CLxGridCache::FreePage(CLxGridCachePageInfo* page)
{
    for (int i = page->nCount - 1; i >= 0; --i)
        delete page->pRows[i];
    delete[] page->pRows;
    delete page;
}

void CLxGridCache::Trim()
{
    while (m_lstPages.GetCount() > maxPages) {
        CLxGridCachePageInfo* page = m_lstPages.RemoveTail();
        // If all pages are used, one lap clears their flags and the oldest is then freed; the page
        // just added survives.
        if (page->bUsed) {
            page->bUsed = FALSE;
            m_lstPages.AddHead(page);
        } else {
            FreePage(page);
        }
    }
}

void CLxGridCache::RemoveAll()
{
    while (!m_lstPages.IsEmpty())
        FreePage(m_lstPages.RemoveTail());
}

// The page number counts from the head of the list, so adding or trimming pages changes which page
// it means.
BOOL CLxGridCache::GetPageRange(int page, int& firstRow, int& count) const
{
    POSITION pos = m_lstPages.FindIndex(page);
    if (page < 0 || pos == nullptr)
        return FALSE;
    const CLxGridCachePageInfo* info = m_lstPages.GetAt(pos);
    firstRow = info->nFirstRow;
    count = info->nCount;
    return TRUE;
}

CLxGridRow* CLxGridCache::GetPageRow(int page, int slot) const
{
    POSITION pos = page >= 0 ? m_lstPages.FindIndex(page) : nullptr;
    if (pos == nullptr)
        return nullptr;
    const CLxGridCachePageInfo* info = m_lstPages.GetAt(pos);
    return slot >= 0 && slot < info->nCount ? info->pRows[slot] : nullptr;
}
