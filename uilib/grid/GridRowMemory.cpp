// The rows' own memory. Blocks up to kLargestSmall bytes are cut from aligned chunks of kChunkSize bytes, one
// size class a chunk; a chunk goes back to the system as soon as its last block is freed, so emptying a long
// list gives its memory back in a few large steps. The system heap gives back the free space of a heap one
// piece at a time as blocks are freed in no particular order, at the cost of a remap for each piece (seconds
// for a list of a million rows). Larger blocks come from a heap of their own, destroyed with its last block.
#include "framework/Pch.h"
#include "uilib/grid/GridRowMemory.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr size_t kChunkSize = size_t(1) << 20;
constexpr size_t kCommitStep = size_t(256) << 10;
constexpr size_t kGranule = 16;
constexpr size_t kLargestSmall = 1024;
constexpr size_t kClasses = kLargestSmall / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// The head of a chunk; its blocks follow it.
struct Chunk {
    Chunk* prev; // chunks of the class with room for a block
    Chunk* next;
    FreeBlock* freeBlocks;
    size_t blockSize;
    size_t used;      // blocks taken
    size_t cut;       // bytes cut from the chunk so far, this head included
    size_t committed; // bytes committed from the chunk's start
    size_t sizeClass;
    bool listed;
};

constexpr size_t kHeadSize = (sizeof(Chunk) + kGranule - 1) / kGranule * kGranule;

struct RowMemory {
    RowMemory() { ::InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    Chunk* withRoom[kClasses] = {};
    HANDLE heap = nullptr; // the larger blocks
    size_t heapBlocks = 0;
    size_t blocks = 0;
    size_t bytes = 0;
    size_t limit = 0; // 0: none
};

// The byte length of the shared empty text, its null character, and room to align them as a BSTR's.
const DWORD kEmptyText[2] = {0, 0};

RowMemory& TheRowMemory()
{
    // Never destroyed: rows of static objects may be freed after the other statics are gone.
    static RowMemory* memory = new RowMemory;
    return *memory;
}

size_t SizeClass(size_t size)
{
    return (size != 0 ? size - 1 : 0) / kGranule;
}

// Address space of kChunkSize bytes starting at a multiple of kChunkSize, so that a block finds its chunk.
void* ReserveAlignedChunk()
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        void* probe = ::VirtualAlloc(nullptr, 2 * kChunkSize, MEM_RESERVE, PAGE_NOACCESS);
        if (probe == nullptr)
            return nullptr;
        const uintptr_t aligned = (reinterpret_cast<uintptr_t>(probe) + kChunkSize - 1) & ~(kChunkSize - 1);
        ::VirtualFree(probe, 0, MEM_RELEASE);
        // Another thread may take the space between the release and this reservation: then try again.
        if (void* chunk = ::VirtualAlloc(reinterpret_cast<void*>(aligned), kChunkSize, MEM_RESERVE, PAGE_NOACCESS))
            return chunk;
    }
    return nullptr;
}

void Unlist(RowMemory& memory, Chunk* chunk)
{
    if (!chunk->listed)
        return;
    if (chunk->prev != nullptr)
        chunk->prev->next = chunk->next;
    else
        memory.withRoom[chunk->sizeClass] = chunk->next;
    if (chunk->next != nullptr)
        chunk->next->prev = chunk->prev;
    chunk->prev = chunk->next = nullptr;
    chunk->listed = false;
}

void List(RowMemory& memory, Chunk* chunk)
{
    if (chunk->listed)
        return;
    chunk->prev = nullptr;
    chunk->next = memory.withRoom[chunk->sizeClass];
    if (chunk->next != nullptr)
        chunk->next->prev = chunk;
    memory.withRoom[chunk->sizeClass] = chunk;
    chunk->listed = true;
}

Chunk* NewChunk(RowMemory& memory, size_t sizeClass)
{
    void* space = ReserveAlignedChunk();
    if (space == nullptr || ::VirtualAlloc(space, kCommitStep, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        if (space != nullptr)
            ::VirtualFree(space, 0, MEM_RELEASE);
        return nullptr;
    }
    auto* chunk = static_cast<Chunk*>(space);
    chunk->prev = chunk->next = nullptr;
    chunk->freeBlocks = nullptr;
    chunk->blockSize = (sizeClass + 1) * kGranule;
    chunk->used = 0;
    chunk->cut = kHeadSize;
    chunk->committed = kCommitStep;
    chunk->sizeClass = sizeClass;
    chunk->listed = false;
    List(memory, chunk);
    return chunk;
}

bool HasRoom(const Chunk* chunk)
{
    return chunk->freeBlocks != nullptr || chunk->cut + chunk->blockSize <= kChunkSize;
}

// A block of the chunk, which has room; null when no more memory can be committed.
void* TakeBlock(Chunk* chunk)
{
    if (FreeBlock* block = chunk->freeBlocks) {
        chunk->freeBlocks = block->next;
        ++chunk->used;
        return block;
    }
    const size_t end = chunk->cut + chunk->blockSize;
    if (end > chunk->committed) {
        const size_t grow = chunk->committed + kCommitStep <= kChunkSize ? kCommitStep : kChunkSize - chunk->committed;
        if (::VirtualAlloc(reinterpret_cast<BYTE*>(chunk) + chunk->committed, grow, MEM_COMMIT, PAGE_READWRITE) ==
            nullptr)
            return nullptr;
        chunk->committed += grow;
    }
    void* block = reinterpret_cast<BYTE*>(chunk) + chunk->cut;
    chunk->cut = end;
    ++chunk->used;
    return block;
}

void* AllocateSmall(RowMemory& memory, size_t size)
{
    const size_t sizeClass = SizeClass(size);
    Chunk* chunk = memory.withRoom[sizeClass];
    if (chunk == nullptr && (chunk = NewChunk(memory, sizeClass)) == nullptr)
        return nullptr;
    void* block = TakeBlock(chunk);
    if (!HasRoom(chunk))
        Unlist(memory, chunk);
    return block;
}

void FreeSmall(RowMemory& memory, void* block)
{
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(kChunkSize - 1));
    if (--chunk->used == 0) {
        Unlist(memory, chunk);
        ::VirtualFree(chunk, 0, MEM_RELEASE);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = chunk->freeBlocks;
    chunk->freeBlocks = freed;
    List(memory, chunk);
}

} // namespace

namespace LxGridRowMemory {

void* Allocate(size_t size)
{
    RowMemory& memory = TheRowMemory();
    ::EnterCriticalSection(&memory.lock);
    void* block = nullptr;
    const bool overLimit = memory.limit != 0 && (size > memory.limit || memory.bytes > memory.limit - size);
    if (overLimit) {
        // Refused as the system refuses when it has no memory left.
    } else if (size <= kLargestSmall) {
        block = AllocateSmall(memory, size);
    } else {
        if (memory.heap == nullptr)
            memory.heap = ::HeapCreate(0, 0, 0);
        block = memory.heap != nullptr ? ::HeapAlloc(memory.heap, 0, size) : nullptr;
        if (block != nullptr)
            ++memory.heapBlocks;
    }
    if (block != nullptr) {
        ++memory.blocks;
        memory.bytes += size;
    }
    ::LeaveCriticalSection(&memory.lock);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void Free(void* block, size_t size)
{
    if (block == nullptr)
        return;
    RowMemory& memory = TheRowMemory();
    ::EnterCriticalSection(&memory.lock);
    if (size <= kLargestSmall) {
        FreeSmall(memory, block);
    } else {
        ::HeapFree(memory.heap, 0, block);
        if (--memory.heapBlocks == 0) {
            ::HeapDestroy(memory.heap);
            memory.heap = nullptr;
        }
    }
    --memory.blocks;
    memory.bytes -= size;
    ::LeaveCriticalSection(&memory.lock);
}

size_t BlocksInUse()
{
    RowMemory& memory = TheRowMemory();
    ::EnterCriticalSection(&memory.lock);
    const size_t blocks = memory.blocks;
    ::LeaveCriticalSection(&memory.lock);
    return blocks;
}

size_t BytesInUse()
{
    RowMemory& memory = TheRowMemory();
    ::EnterCriticalSection(&memory.lock);
    const size_t bytes = memory.bytes;
    ::LeaveCriticalSection(&memory.lock);
    return bytes;
}

void SetByteLimit(size_t bytes)
{
    RowMemory& memory = TheRowMemory();
    ::EnterCriticalSection(&memory.lock);
    memory.limit = bytes;
    ::LeaveCriticalSection(&memory.lock);
}

size_t ByteLimit()
{
    RowMemory& memory = TheRowMemory();
    ::EnterCriticalSection(&memory.lock);
    const size_t limit = memory.limit;
    ::LeaveCriticalSection(&memory.lock);
    return limit;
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
    if (text == nullptr || text == reinterpret_cast<const wchar_t*>(kEmptyText + 1))
        return;
    BYTE* block = reinterpret_cast<BYTE*>(text) - sizeof(DWORD);
    DWORD length = 0;
    std::memcpy(&length, block, sizeof(length));
    Free(block, sizeof(DWORD) + length + sizeof(wchar_t));
}

} // namespace LxGridRowMemory
