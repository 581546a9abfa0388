#include "Tavro/Platform/MemoryPressure.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <malloc.h>

namespace tavro::MemoryPressure {

namespace {
// The main thread's heap, and one that the workers share: Tavro's threads wait far more than they
// allocate, and Qt's painting starts a worker for every core for a few fills, each of which would
// otherwise leave a heap behind.
constexpr int kHeaps = 2;
// The allocator's own starting bar, set so that it stays there.
constexpr int kMappedBlockSize = 128 * 1024;
} // namespace

void relieve()
{
    // glibc keeps the pages of freed blocks inside its heaps for later allocations.
    malloc_trim(0);
}

void relieveAfter(std::chrono::milliseconds delay)
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, &relieve);
    }
    timer->start(delay);
}

void setUpHeaps()
{
    mallopt(M_ARENA_MAX, kHeaps);
    mallopt(M_MMAP_THRESHOLD, kMappedBlockSize);
}

} // namespace tavro::MemoryPressure
