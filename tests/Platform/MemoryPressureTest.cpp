#include "Tavro/Platform/MemoryPressure.h"
#include "Tavro/Async/SerialQueue.h"
#include "tests/Support/ResidentMemory.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <malloc.h>
#include <thread>
#include <utility>
#include <vector>

using namespace tavro;

namespace {

// The heaps the C library's allocator has made in this process so far, as it reports them.
int allocatorHeaps()
{
    char* report = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&report, &size);
    malloc_info(0, stream);
    std::fclose(stream);
    int heaps = 0;
    for (const char* at = report; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at)
        ++heaps;
    std::free(report);
    return heaps;
}

TEST(MemoryPressureTest, FreedBlocksBetweenBlocksInUseLeaveTheProcess)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator, not the C library's, holds this process's heap";
#endif
    // Small blocks come from the heap, not from mappings of their own. One block in use in every
    // 32 KiB keeps the freed ones apart, as a long-running process leaves its heap: the allocator
    // gives back only a free run at the heap's end, or one of 64 KiB and more, by itself.
    constexpr int kBlocks = 16384;
    constexpr int kKeptEvery = 64;
    constexpr size_t kBlockSize = 512;
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlockSize));
        std::memset(blocks.back(), 1, kBlockSize);
    }
    for (int i = 0; i < kBlocks; ++i) {
        if (i % kKeptEvery != 0)
            std::free(std::exchange(blocks[i], nullptr));
    }

    const double before = test::heldAnonymousKiB();
    MemoryPressure::relieve();
    const double after = test::heldAnonymousKiB();
    for (void* block : blocks)
        std::free(block);
    EXPECT_GT(before - after, double(kBlocks * kBlockSize / 1024 / 2)) << before << " KiB, then " << after << " KiB";
}

TEST(MemoryPressureTest, ThreadsAllocatingAtOnceMakeNoHeapsBeyondTwo)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator, not the C library's, holds this process's heap";
#endif
    // The C library settles its limit once, when a thread wants a heap beyond the eighth.
    const int before = allocatorHeaps();
    if (before >= 8)
        GTEST_SKIP() << "threads of earlier tests in this process made " << before << " heaps already";
    MemoryPressure::setUpHeaps();

    // Each thread holds its block until all have one, so that none can take over a heap that
    // another thread left.
    constexpr int kThreads = 8;
    std::latch allAllocated(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&allAllocated] {
            void* block = std::malloc(4096);
            std::memset(block, 1, 4096);
            allAllocated.arrive_and_wait();
            std::free(block);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(allocatorHeaps(), std::max(before, 2));
}

// Work that went a megabyte deep into its thread's stack, as filling a font database can.
[[gnu::noinline]] void goDeep()
{
    char frame[1024 * 1024];
    std::memset(frame, 1, sizeof frame);
    asm volatile("" : : "r"(frame) : "memory");
}

TEST(MemoryPressureTest, AQueuesThreadGivesBackTheStackItsDeepestWorkTouched)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps the frames of its own";
#endif
    const SerialQueue queue(QStringLiteral("tavro.test-deep"));
    double during = 0;
    queue.sync([&during] {
        goDeep();
        during = test::heldAnonymousKiB();
    });
    // Given back once the work is done, which its waiter may hear of a moment before.
    double after = during;
    EXPECT_TRUE(QTest::qWaitFor([&] { return during - (after = test::heldAnonymousKiB()) > 512; }, 5000))
        << during << " KiB, then " << after << " KiB";
}

// A block of a few hundred KiB freed after a picture of more than a megabyte was: with the
// allocator's bar for a mapping raised to the picture's size, the block would come from the heap
// and stay there when freed.
TEST(MemoryPressureTest, ABlockFreedAfterALargerOneLeavesTheProcess)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator, not the C library's, holds this process's heap";
#endif
    // In a process of its own: in this one, the blocks that earlier tests freed could serve the
    // block from the heap whatever the bar.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MemoryPressure::setUpHeaps();
            constexpr size_t kPicture = 1200 * 1024;
            constexpr size_t kBlock = 400 * 1024;
            void* picture = std::malloc(kPicture);
            std::memset(picture, 1, kPicture);
            std::free(picture);
            void* block = std::malloc(kBlock);
            std::memset(block, 1, kBlock);
            const double before = test::heldAnonymousKiB();
            std::free(block);
            const double after = test::heldAnonymousKiB();
            std::fprintf(stderr, "%.0f KiB, then %.0f KiB\n", before, after);
            std::_Exit(before - after > double(kBlock / 1024 / 2) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
