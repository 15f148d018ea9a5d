// The process-wide count of heap allocations, raised by the replaced global operator new of
// the wingrun executable (operator_new.cpp) and read between frames by the run report.
// Programs that do not replace operator new (the tests) always read 0.
#pragma once

#include <cstdint>

namespace wingrun {

std::uint64_t AllocationCount();
void CountAllocation();

}  // namespace wingrun
