#pragma once
// Stands for the malloc zones' pressure relief: the allocator hands the pages that only free
// blocks take up back to the system, so that a process waiting for work holds no more than it uses.

namespace tavro::MemoryPressure {

// Gives every page of the allocator's free memory back to the system; what is in use stays.
void relieve();

// Lets the threads allocate from two heaps between them, where the allocator would give a heap of
// its own to every thread that allocates while the others do (up to eight for each core) and keep
// each for the life of the process, with the pages it last used. Called before the first thread.
void shareHeaps();

} // namespace tavro::MemoryPressure
