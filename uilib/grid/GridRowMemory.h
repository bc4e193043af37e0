// The memory of grid rows, their cells, items and texts: memory of their own, given back to the system as their
// blocks are freed (as when a long list is emptied). Freed small blocks of the common heap stay with the process,
// pinned by whatever else lives among them.
#pragma once
#include <cstddef>

namespace LxGridRowMemory {

// Every block starts on a multiple of this: the system heap's own alignment (8 bytes in a 32-bit process, 16 in a
// 64-bit one), which is all that rows, items, cells and texts need.
constexpr size_t kAlignment = 2 * sizeof(void*);

// A block of the rows' heap, aligned to kAlignment; throws std::bad_alloc when there is no memory.
void* Allocate(size_t size);
// Gives a block of the given size back (null: nothing).
void Free(void* block, size_t size);
// Blocks taken and not given back, and their bytes (as asked for).
size_t BlocksInUse();
size_t BytesInUse();
// A cap on the bytes in use (0: none): a block past it is refused with std::bad_alloc, as when the system has no
// memory left. Tests set it to make the rows run out of memory at a count of their choosing.
void SetByteLimit(size_t bytes);
size_t ByteLimit();

// A text of the rows' heap laid out as a BSTR (its byte length before it, a null character after it), so that it
// reads as one; it is given back only through FreeText, never SysFreeString. Every empty text is one shared block
// outside the heap. Throws std::bad_alloc when there is no memory.
wchar_t* AllocateText(const void* bytes, unsigned int byteLength);
// Gives a text of AllocateText back (null: nothing).
void FreeText(wchar_t* text);

} // namespace LxGridRowMemory
