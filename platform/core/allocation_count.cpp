// The allocation counter. Relaxed atomics: the count is read between frames on the main thread,
// and other threads (audio, drivers) only ever add to it.
#include "platform/core/allocation_count.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

std::uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
