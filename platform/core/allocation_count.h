// The process-wide count of heap allocations. Programs that link the counting operator new
// (platform/counting_new: the wingrun executable and the engine tests) raise it on every
// allocation; the run report and the allocation tests read it between frames. In programs
// without it, it stays 0.
#pragma once

#include <cstdint>

namespace platform {

std::uint64_t AllocationCount();
void CountAllocation();

}  // namespace platform
