// The memory of grid rows, their cells and their items: a heap of their own, given back whole to the system once
// none of them is left (as when a long list is emptied). Freed small blocks of the common heap stay with the
// process, pinned by whatever else lives among them.
#pragma once
#include <cstddef>

namespace LxGridRowMemory {

// A block of the rows' heap; throws std::bad_alloc when there is no memory.
void* Allocate(size_t size);
// Gives a block back (null: nothing); the last one gives the heap back.
void Free(void* block);
// Blocks taken and not given back.
size_t BlocksInUse();

} // namespace LxGridRowMemory
