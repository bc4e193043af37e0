// The rows' own heap: made with the first block, destroyed with the last.
#include "framework/Pch.h"
#include "uilib/grid/GridRowMemory.h"

#include <cstring>
#include <new>

namespace {

struct RowHeap {
    RowHeap() { ::InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    HANDLE heap = nullptr;
    size_t blocks = 0;
};

// The byte length of the shared empty text, its null character, and room to align them as a BSTR's.
const DWORD kEmptyText[2] = {0, 0};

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

wchar_t* AllocateText(const void* bytes, unsigned int byteLength)
{
    if (byteLength == 0)
        return const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(kEmptyText + 1));
    auto* block = static_cast<BYTE*>(Allocate(sizeof(DWORD) + byteLength + sizeof(wchar_t)));
    const DWORD length = byteLength;
    std::memcpy(block, &length, sizeof(length));
    std::memcpy(block + sizeof(DWORD), bytes, byteLength);
    std::memset(block + sizeof(DWORD) + byteLength, 0, sizeof(wchar_t));
    return reinterpret_cast<wchar_t*>(block + sizeof(DWORD));
}

void FreeText(wchar_t* text)
{
    if (text != nullptr && text != reinterpret_cast<const wchar_t*>(kEmptyText + 1))
        Free(reinterpret_cast<BYTE*>(text) - sizeof(DWORD));
}

} // namespace LxGridRowMemory
