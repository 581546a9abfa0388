#include "Tavro/Platform/MemoryPressure.h"

#include <malloc.h>

namespace tavro::MemoryPressure {

namespace {
// The main thread's heap, and one that the workers share: Tavro's threads wait far more than they
// allocate, and Qt's painting starts a worker for every core for a few fills, each of which would
// otherwise leave a heap behind.
constexpr int kHeaps = 2;
} // namespace

void relieve()
{
    // glibc keeps the pages of freed blocks inside its heaps for later allocations.
    malloc_trim(0);
}

void shareHeaps()
{
    mallopt(M_ARENA_MAX, kHeaps);
}

} // namespace tavro::MemoryPressure
