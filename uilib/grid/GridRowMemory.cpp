// The rows' own heap: made with the first block, destroyed with the last.
#include "framework/Pch.h"
#include "uilib/grid/GridRowMemory.h"

#include <new>

namespace {

struct RowHeap {
    RowHeap() { ::InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    HANDLE heap = nullptr;
    size_t blocks = 0;
};

RowHeap& TheRowHeap()
{
    // Never destroyed: rows of static objects may be freed after the other statics are gone.
    static RowHeap* heap = new RowHeap;
    return *heap;
}

} // namespace

namespace LxGridRowMemory {

void* Allocate(size_t size)
{
    RowHeap& rows = TheRowHeap();
    ::EnterCriticalSection(&rows.lock);
    if (rows.heap == nullptr)
        rows.heap = ::HeapCreate(0, 0, 0);
    void* block = rows.heap != nullptr ? ::HeapAlloc(rows.heap, 0, size != 0 ? size : 1) : nullptr;
    if (block != nullptr)
        ++rows.blocks;
    ::LeaveCriticalSection(&rows.lock);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void Free(void* block)
{
    if (block == nullptr)
        return;
    RowHeap& rows = TheRowHeap();
    ::EnterCriticalSection(&rows.lock);
    ::HeapFree(rows.heap, 0, block);
    if (--rows.blocks == 0) {
        ::HeapDestroy(rows.heap);
        rows.heap = nullptr;
    }
    ::LeaveCriticalSection(&rows.lock);
}

size_t BlocksInUse()
{
    RowHeap& rows = TheRowHeap();
    ::EnterCriticalSection(&rows.lock);
    const size_t blocks = rows.blocks;
    ::LeaveCriticalSection(&rows.lock);
    return blocks;
}

} // namespace LxGridRowMemory
