// Routine ownership: an unstarted or abandoned coroutine frame is destroyed with its handle.
#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace platform {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

namespace detail {
std::uint64_t CurrentFrame() {
    return Engine::Current().frameCount();
}
}  // namespace detail

}  // namespace platform
