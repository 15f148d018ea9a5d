// Global operator new and delete that count: malloc and free, each allocation counted so the
// run report and the allocation tests can say how many allocations a steady frame makes.
// Only the programs that link the wingrun_counting_new object library replace the operators.
#include <cstdlib>
#include <new>

#include "platform/core/allocation_count.h"

namespace {
// Every replaced operator new ends in one of two allocators, Allocate for default alignment and
// AllocateAligned for an explicit one. Both take memory that free can release, so each delete form
// below is the same call. A request is counted once, before the first attempt: retries add
// nothing, and a request that fails is still counted. The nothrow forms use the same allocators
// through NoThrow.
void* Allocate(std::size_t size) {
    platform::CountAllocation();
    // malloc(0) may return null, which the loop would take for a failure, while operator new must
    // return a non-null pointer even for zero bytes.
    if (size == 0)
        size = 1;
    for (;;) {
        if (void* p = std::malloc(size))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        // The handler may free memory, throw or end the program. If it returns, the allocation is
        // tried again, so one that returns without helping keeps the loop going.
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    platform::CountAllocation();
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    for (;;) {
        // 20 bytes at alignment 16 arrive here as 32; 0 bytes round to 0 and take one alignment
        // unit, 16, instead.
        if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded))
            return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

// Only bad_alloc becomes null; a different exception, say from a new handler, meets noexcept and
// ends the program.
template <class F>
void* NoThrow(F&& allocate) noexcept {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([size] { return Allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return NoThrow([size] { return Allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NoThrow([size, align] { return AllocateAligned(size, align); });
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NoThrow([size, align] { return AllocateAligned(size, align); });
}

// free ignores null, so deleting a null pointer does nothing.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized and aligned forms drop their extra arguments, since free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
