#pragma once
// Stands for the malloc zones' pressure relief: the allocator hands the pages that only free
// blocks take up back to the system, so that a process waiting for work holds no more than it uses.

#include <chrono>

namespace tavro::MemoryPressure {

// Gives every page of the allocator's free memory back to the system; what is in use stays.
void relieve();
// Runs relieve() once `delay` has passed since the last call. GUI thread, with the application
// object.
void relieveAfter(std::chrono::milliseconds delay);

// Lets the threads allocate from two heaps between them, where the allocator would give a heap of
// its own to every thread that allocates while the others do (up to eight for each core) and keep
// each for the life of the process, with the pages it last used. Large blocks stay mappings of
// their own, which go back to the system when freed, however large a block freed before them: the
// allocator would otherwise raise its bar for a mapping to the largest block freed (a picture of a
// megabyte), and keep every block below it in a heap. Called before the first thread.
void setUpHeaps();

} // namespace tavro::MemoryPressure
